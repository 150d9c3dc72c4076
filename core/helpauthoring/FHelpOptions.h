// "Optionen" of the help author: the HTML editor that opens help files, the
// edit states a help file can have, the look of the notes, and after how
// many days a changed file is no longer marked.
#pragma once

#include "base/forms/GraphicProc.h"
#include "core/print/FOptionsDlg.h"

#include <QStringList>
#include <memory>

class QComboBox;
class QFileDialog;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class THelpOptions;
class TFrameSingleList;

class TFormHelpOptions : public TFormOptionsDlg {
    Q_OBJECT

public:
    explicit TFormHelpOptions(QWidget* AOwner = nullptr);
    ~TFormHelpOptions() override;

    // The editors every list starts with, in this order; never stored.
    static QStringList FixedEditors();

    // Copies the options into the dialog's own object and fills the controls.
    void SetOptions(const THelpOptions& Value);
    // The controls written back into the dialog's own object. Raises
    // EConvertError when the day field holds no number.
    THelpOptions& GetOptions();
    THelpOptions& Options() const { return *FOptions; }

    // The file dialog of "...", starting at the editor list's text; its
    // first filter offers executable files, the second every file.
    std::unique_ptr<QFileDialog> CreateEditorDialog();
    void ChooseEditor();
    void ChooseFont();
    void ChooseColor();

    QWidget* TabSheetEditor = nullptr;
    QWidget* TabSheetNotes = nullptr;
    QWidget* TabSheetMore = nullptr;
    QComboBox* ComboBoxEditor = nullptr;
    QPushButton* ButtonEditor = nullptr;
    QPlainTextEdit* MemoSample = nullptr;
    QPushButton* ButtonFont = nullptr;
    QPushButton* ButtonColor = nullptr;
    TFrameSingleList* FrameStates = nullptr;
    QLineEdit* EditDays = nullptr;

    // Keeps the dialog open with the conversion's message while the day
    // field holds no number.
    void accept() override;

private:
    void SetSampleColor(TColor AColor);

    std::unique_ptr<THelpOptions> FOptions;
    TColor FNoteBgColor = GraphicProc::clWindow;
};
