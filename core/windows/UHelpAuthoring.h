// The help authoring tools the module windows reach: the name dialog of a new info template and the info
// template processor.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QObject;
class QTextBrowser;
class QWidget;
class TCalcItem;
class THelpProject;

// The help project window of the authoring tools: the project, its compiled
// file, the pages it covers and the control whose topic is being edited.
class TFormHelpProject : public QDialog {
    Q_OBJECT

public:
    explicit TFormHelpProject(QWidget* AOwner = nullptr);

    THelpProject* HelpProject() const { return FHelpProject; }
    void SetHelpProject(THelpProject* Value);
    const QString& HelpFileName() const { return FHelpFileName; }
    void SetHelpFileName(const QString& Value);
    QWidget* RootControl() const { return FRootControl.data(); }
    void SetRootControl(QWidget* Value) { FRootControl = Value; }
    QWidget* ActiveControl() const { return FActiveControl.data(); }
    void SetActiveControl(QWidget* Value);

private:
    void Refresh();

    THelpProject* FHelpProject = nullptr;
    QString FHelpFileName;
    QPointer<QWidget> FRootControl;
    QPointer<QWidget> FActiveControl;
    QLabel* FLabel = nullptr;
};

// "Name fuer die Vorlage eingeben".
class TFormEditInfoTemplateName : public QDialog {
    Q_OBJECT

public:
    explicit TFormEditInfoTemplateName(QWidget* AOwner = nullptr);
    QString TemplateName() const;
    void SetTemplateName(const QString& Value);
    QLineEdit* Edit() const { return FEdit; }

private:
    QLineEdit* FEdit = nullptr;
};

// Renders an info template for a component: the template's text goes to the
// temporary file, which the browser shows.
class TInfoTemplCalcModule {
public:
    TInfoTemplCalcModule(QObject* AObject, QTextBrowser* ABrowser, const QString& ATemplateFile,
                         const QString& ATempFile, const QString& AInfoImageFile,
                         QWidget* AWindow);

    // A text equal to ALastText is not shown again; ALastText takes the text
    // shown. False when the template cannot be read or the file not written.
    bool Process(QString& ALastText, const QString& AProgramTemplateDir, bool AllowPrint);
    // Made on first use in the temporary folder when none was given.
    const QString& TempFile() const { return FTempFile; }

private:
    QPointer<QObject> FObject;
    QPointer<QTextBrowser> FBrowser;
    QString FTemplateFile;
    QString FTempFile;
    QString FInfoImageFile;
    QPointer<QWidget> FWindow;
};
