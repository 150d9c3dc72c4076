// The batch export wizard ("Mehrere Dateien verarbeiten"): one export
// template run over a chosen list of calculation files, the results saved
// into a chosen folder.
#pragma once

#include "base/units/CalcTypes.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFormExportWizard : public QDialog {
    Q_OBJECT

public:
    // Source: the module window whose calculation kind's templates are
    // offered; its current calculation is the proposed first file.
    TFormExportWizard(QWidget* Source, TECalcKind Kind, const QString& CurrentFile = QString());

    QString TemplateFile() const;
    void SetTemplateFile(const QString& Value);
    QStringList Files() const;
    void AddFiles(const QStringList& Value);
    QString TargetFolder() const;
    void SetTargetFolder(const QString& Value);
    // OK is possible: a template, at least one file and a folder.
    bool CanRun() const;
    // Runs the template over the files and saves the results into the
    // folder; false (after the template's error box) when the run failed.
    bool Run();

private:
    void RefreshButtons();

    QWidget* FSource;
    TECalcKind FKind;
    QComboBox* FTemplate;
    QListWidget* FFiles;
    QLineEdit* FFolder;
    QPushButton* FOk;
};
