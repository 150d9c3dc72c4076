// The formula editor "Formel bearbeiten": name, the kinds of calculation a
// formula applies to and its text in a coloured code editor, evaluated
// against the current document while the engineer types, with the result and
// the parameters the formula reads.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Classes.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QAction;
class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStandardItemModel;
class QTableWidget;
class QToolBar;
class QWidget;
class TAdvFQFormulaMemoStyler;
class TFQFormula;
class TSuperCalcModule;

// A combo box of checkable entries; the closed box shows the short texts of
// the checked entries joined by ", ". A click on an entry goes to OnClickEntry
// and leaves the list open.
class TFQCheckComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TFQCheckComboBox(QWidget* AParent = nullptr);

    // AData: the class name the entry stands for.
    void AddEntry(const QString& AText, const QString& AData, bool AChecked);
    void ClearEntries();
    bool Checked(int32_t AIndex) const;
    void SetChecked(int32_t AIndex, bool AValue);
    QString EntryData(int32_t AIndex) const;
    // The texts of the checked entries joined by ", ".
    QString CheckedText() const;

    std::function<void(int32_t AIndex)> OnClickEntry;

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QStandardItemModel* FModel;
};

// The code editor: Ctrl with the keypad's plus and minus changes the font
// size, "(" and "." offer the parameter hints.
class TFQFormulaMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TFQFormulaMemo(QWidget* AParent = nullptr);

    static constexpr int32_t cMinFontSize = 8;
    static constexpr int32_t cMaxFontSize = 36;
    QCompleter* Completer() const { return FCompleter; }
    // The hint shown below the code; empty when none.
    const QString& CurrentHint() const { return FCurrentHint; }

protected:
    void keyPressEvent(QKeyEvent* AEvent) override;

private:
    void ShowHints(QChar ATrigger);
    void InsertHint(const QString& AHint);

    QCompleter* FCompleter;
    QString FCurrentHint;
};

class TFormEditFormula : public TFormMinMax {
    Q_OBJECT

public:
    static constexpr int32_t cHelpContext = 107002;
    static constexpr int32_t cImageError = 6;
    static constexpr int32_t cImageResult = 9;

    explicit TFormEditFormula(QWidget* AOwner = nullptr);
    ~TFormEditFormula() override;

    // The editor's own formula; setting copies Value (Assign) and refills the controls.
    TFQFormula* Formula() const { return FFormula.get(); }
    void SetFormula(const TFQFormula* Value);
    bool HasChanged() const { return FHasChanged; }
    void SetHasChanged(bool Value);
    // Not owned; setting evaluates the text again.
    TSuperCalcModule* SCM() const { return FSCM.data(); }
    void SetSCM(TSuperCalcModule* Value);
    const QString& CalculationFileName() const { return FCalculationFileName; }
    void SetCalculationFileName(const QString& Value);
    TStringList* UsedParams() const { return FUsedParams.get(); }
    void SetUsedParams(const TStringList* Value);

    // Evaluates the editor's text and shows the result and the used parameters.
    void Evaluate();
    // A click on entry AIndex of the module box, with its rules.
    void ClickModuleEntry(int32_t AIndex);
    // Writes the controls into the formula and closes with OK.
    void AcceptFormula();
    // The bare formula text of a file (its byte-order mark, else Windows-1252);
    // false when the file cannot be read.
    bool OpenFile(const QString& AFileName);
    // The editor's text as UTF-8 with byte-order mark; false when not written.
    bool SaveFile(const QString& AFileName);
    // The image the result icon shows (cImageError or cImageResult).
    int32_t ResultImageIndex() const { return FResultImageIndex; }

    QLineEdit* EditName() const { return FEditName; }
    TFQCheckComboBox* CheckComboBoxModules() const { return FCheckComboBoxModules; }
    TFQFormulaMemo* MemoFormula() const { return FMemoFormula; }
    TAdvFQFormulaMemoStyler* Styler() const { return FStyler; }
    QLabel* LabelCalcResult() const { return FLabelCalcResult; }
    QLabel* ImageError() const { return FImageError; }
    QTableWidget* ParamList() const { return FsgParamList; }
    QWidget* PanelParamList() const { return FPanelParamList; }
    QToolBar* ToolBar() const { return FToolBar; }
    QToolBar* ToolBarEdit() const { return FToolBarEdit; }
    QPushButton* ButtonOK() const { return FButtonOK; }
    QPushButton* ButtonCancel() const { return FButtonCancel; }
    QPushButton* ButtonHelp() const { return FButtonHelp; }
    QAction* ActionOpen() const { return FActionOpen; }
    QAction* ActionSave() const { return FActionSave; }
    QAction* ActionCut() const { return FActionCut; }
    QAction* ActionCopy() const { return FActionCopy; }
    QAction* ActionPaste() const { return FActionPaste; }
    QAction* ActionDelete() const { return FActionDelete; }
    QAction* ActionUndo() const { return FActionUndo; }
    QAction* ActionRedo() const { return FActionRedo; }
    QAction* ActionToggleParamList() const { return FActionToggleParamList; }

protected:
    void changeEvent(QEvent* Event) override;

private:
    void FillModules();
    // Width of the window and of the parameter list for what they show.
    void FitToContents();
    void FillControls();
    void FillParamList();
    void RefreshChanged();
    void RefreshEditColors();
    void FocusChanged(QWidget* ANew);
    // The class names of the checked module entries, in the box's order.
    QStringList CheckedModules() const;
    void SetResult(const QString& AText, const QString& AHint, int32_t AImage);
    // Every caption from its German source, translated.
    void ApplyTexts();
    void DoOpen();
    void DoSave();
    // The focused edit field of the window when it is the code editor or a line edit.
    QWidget* ActiveEdit() const;

    std::unique_ptr<TFQFormula> FFormula;
    TAdvFQFormulaMemoStyler* FStyler;
    bool FHasChanged = false;
    QPointer<TSuperCalcModule> FSCM;
    QString FCalculationFileName;
    std::unique_ptr<TStringList> FUsedParams;
    int32_t FResultImageIndex = cImageResult;
    // Filling the controls from the formula changes no state.
    bool FFilling = false;

    QLabel* FLabelName;
    QLabel* FLabelModules;
    QLineEdit* FEditName;
    TFQCheckComboBox* FCheckComboBoxModules;
    TFQFormulaMemo* FMemoFormula;
    QWidget* FPanelWarning;
    QLabel* FImageError;
    QLabel* FLabelCalcResult;
    QSplitter* FSplitterRight;
    QWidget* FPanelParamList;
    QLabel* FLabelParamList;
    QTableWidget* FsgParamList;
    QToolBar* FToolBar;
    QToolBar* FToolBarEdit;
    QPushButton* FButtonOK;
    QPushButton* FButtonCancel;
    QPushButton* FButtonHelp;
    QAction* FActionOpen;
    QAction* FActionSave;
    QAction* FActionCut;
    QAction* FActionCopy;
    QAction* FActionPaste;
    QAction* FActionDelete;
    QAction* FActionUndo;
    QAction* FActionRedo;
    QAction* FActionToggleParamList;
    QString FFileFilter;
    QMetaObject::Connection FFocusConnection;
};
