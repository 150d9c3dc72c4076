// The small dialogs of the help project editor: the non-modal find dialog,
// the text input, the note display, the compile confirmation, the
// confirmation of file-list changes and the choice of the window whose
// controls are imported; and the file name dialog of new help files.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/rtl/Dialogs.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// "Suchen": stays open and on top; every "Weitersuchen" fires OnSearch.
namespace FHelpEditorDialogs {
// A row of buttons at the right of a help-editor dialog, in the order given.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> AButtons);
} // namespace FHelpEditorDialogs

class TFormFindDialog : public QDialog {
    Q_OBJECT

public:
    explicit TFormFindDialog(QWidget* AOwner = nullptr);

    QString SearchString() const;
    void SetSearchString(const QString& Value);
    bool WantCase() const;
    void SetWantCase(bool Value);
    // True while "Vorwaerts" is selected.
    bool GoForeward() const;
    void SetGoForeward(bool Value);
    bool FindTitle() const;
    void SetFindTitle(bool Value);
    bool FindCalcItemName() const;
    void SetFindCalcItemName(bool Value);
    bool FindFileName() const;
    void SetFindFileName(bool Value);
    bool FindControlName() const;
    void SetFindControlName(bool Value);

    TNotifyEvent OnSearch;

    QLineEdit* EditSearch = nullptr;
    QCheckBox* CheckBoxCase = nullptr;
    QRadioButton* RadioForeward = nullptr;
    QRadioButton* RadioBackward = nullptr;
    QCheckBox* CheckBoxTitle = nullptr;
    QCheckBox* CheckBoxCalcItemName = nullptr;
    QCheckBox* CheckBoxFileName = nullptr;
    QCheckBox* CheckBoxControlName = nullptr;
    QPushButton* ButtonSearch = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;
};

// One line of text; without AllowEmpty OK waits for a text.
class TFormInput : public QDialog {
    Q_OBJECT

public:
    explicit TFormInput(QWidget* AOwner = nullptr);

    QLineEdit* Edit() const { return FEdit; }
    bool AllowEmpty() const { return FAllowEmpty; }
    void SetAllowEmpty(bool Value);

    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void CheckOK();

    QLineEdit* FEdit = nullptr;
    bool FAllowEmpty = false;
};

// "Info": lines to read, such as the messages of a compile run.
class TFormInfoNote : public QDialog {
    Q_OBJECT

public:
    explicit TFormInfoNote(QWidget* AOwner = nullptr);

    QStringList Note() const;
    void SetNote(const QStringList& Value);

    QPlainTextEdit* MemoNote = nullptr;
    QPushButton* ButtonOK = nullptr;

    void reject() override;
};

// "Moechten Sie das Projekt kompilieren?": Yes (mrYes) or No (mrNo).
class TFormConfirmCompile : public QDialog {
    Q_OBJECT

public:
    explicit TFormConfirmCompile(QWidget* AOwner = nullptr);

    bool WantCleanFileList() const;
    void SetWantCleanFileList(bool Value);
    bool WantMarkModifications() const;
    void SetWantMarkModifications(bool Value);

    QCheckBox* CheckBoxCleanFileList = nullptr;
    QCheckBox* CheckBoxMarkModifications = nullptr;
    QPushButton* ButtonYes = nullptr;
    QPushButton* ButtonNo = nullptr;

    // Escape answers No.
    void reject() override;
};

// The files the project no longer needs and the files it lacks.
class TFormConfirmFileListChange : public QDialog {
    Q_OBJECT

public:
    explicit TFormConfirmFileListChange(QWidget* AOwner = nullptr);

    QListWidget* ListBoxRemoved = nullptr;
    QListWidget* ListBoxMissing = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // Shows the dialog; with both lists empty only the message "Es sind
    // keine Aenderungen notwendig!" and mrNone.
    TModalResult Execute();
};

// The open windows of the program but this one and its owner, as
// "Caption [Class]", each entry with its window.
class TFormSelectImportForm : public QDialog {
    Q_OBJECT

public:
    explicit TFormSelectImportForm(QWidget* AOwner = nullptr);

    // The window of the selected entry; nullptr without one (or when it
    // has gone meanwhile).
    QWidget* SelectedForm() const;

    QListWidget* ListBoxForms = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    QList<QPointer<QWidget>> FForms;
};

// "Dateiname": a file name with its default extension.
class TFormFileName : public QDialog {
    Q_OBJECT

public:
    explicit TFormFileName(QWidget* AOwner = nullptr);

    // Stored with a leading "." (empty stays empty).
    void SetDefaultExtension(const QString& Value);
    const QString& DefaultExtension() const { return FDefaultExtension; }
    // The text with the default extension appended unless it ends with it.
    QString GetFileName() const;
    void SetFileName(const QString& Value);
    bool WantCommon() const;
    void SetWantCommon(bool Value);

    QLineEdit* EditFileName = nullptr;
    QCheckBox* CheckBoxCommon = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

private:
    QString FDefaultExtension;
};
