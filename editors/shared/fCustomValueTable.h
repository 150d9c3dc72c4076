// The value table dialog of the solution and the material editors: one
// property table of a record as an x row over value rows (one per z value),
// with a unit selector per axis, the copy buffer of the main window, the
// clipboard and the export of the value grid. The dialog edits the two grid
// tables of the record editor; it neither reads nor writes the database.
#pragma once

#include "base/forms/FMinMax.h"

#include <QString>

#include <array>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolBar;
class TCalcUnits;
class TClientDataSet;
class TDBGridModel;

// The table copied last, kept by the main window for the life of the
// program (CopyPropNo -1 while empty).
struct TValueTableBuffer {
    int CopyPropNo = -1;
    TClientDataSet* CDS1Copy = nullptr;
    TClientDataSet* CDS2Copy = nullptr;
};

class TFormCustomValueTable : public TFormMinMax {
    Q_OBJECT

public:
    enum TAxis { axX, axY, axZ };
    enum TKind { vtSubstance, vtMaterial };

    TFormCustomValueTable(TKind Kind, TValueTableBuffer& Buffer, TClientDataSet* CDS1,
                    TClientDataSet* CDS2, QWidget* AOwner = nullptr);
    ~TFormCustomValueTable() override;

    int PT() const { return fPT; }
    void SetPT(int Value) { fPT = Value; }
    bool SaveOK() const { return fSaveOK; }
    void SetSaveOK(bool Value);
    // Columns, unit selectors and commands for PT.
    void InitValueTable();

    // The unit number shown on an axis; -1 for an axis without unit.
    int ShownUnit(TAxis Axis) const;
    // Shows the axis in unit N, converting its values.
    void SetShownUnit(TAxis Axis, int N);

    void CopyTable();
    void PasteTable();
    // The rows of a grid as TAB-separated text, and into the clipboard.
    QString GridText(bool XRow) const;
    void CopyToClipboard(bool XRow);
    // The value grid appends a row per line; the x row takes the first line.
    void PasteFromClipboard(bool XRow);
    // The caption made a valid file name.
    QString ProposedFileName() const;
    // Writes the value grid in the format the extension names; empty when
    // the extension is not supported (after the error message).
    QString ExportTo(const QString& FileName);
    void UpdateActions();

    QLabel* Labelx = nullptr;
    QLabel* Labely = nullptr;
    QComboBox* ComboX = nullptr;
    QComboBox* ComboY = nullptr;
    QComboBox* ComboZ = nullptr;
    QTableView* GridX = nullptr;
    QTableView* GridY = nullptr;
    QPushButton* ButtonOk = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QToolBar* BarEdit = nullptr;

    QAction* ActionSaveAndClose = nullptr;
    QAction* ActionInsert = nullptr;
    QAction* ActionDelete = nullptr;
    QAction* ActionCopy = nullptr;
    QAction* ActionPaste = nullptr;
    QAction* ActionCopyToClipboard = nullptr;
    QAction* ActionPasteFromClipboard = nullptr;
    QAction* ActionSaveAs = nullptr;
    // The solution dialog's clipboard commands of the x row (nullptr in the
    // material dialog, whose pair serves the grid that has the focus).
    QAction* ActionCopyToClipboard2 = nullptr;
    QAction* ActionPasteFromClipboard2 = nullptr;

    // OK closes only what may be saved.
    void done(int Result) override;

protected:
    // The main window's remembered unit of an axis; nullptr for none.
    virtual int* Remembered(TAxis Axis) const = 0;

private:
    void CreateLayout();
    void FillUnits(TAxis Axis);
    void Convert(TAxis Axis, int From, int To);
    bool XRowFocused() const;
    void FitColumns();

    TKind fKind;
    TValueTableBuffer& fState;
    TClientDataSet* fCDS1;
    TClientDataSet* fCDS2;
    TDBGridModel* fModelX = nullptr;
    TDBGridModel* fModelY = nullptr;
    int fPT = 0;
    bool fSaveOK = true;
    bool fLoading = true;
    std::array<std::unique_ptr<TCalcUnits>, 3> fUnits;
    std::array<int, 3> fShown{-1, -1, -1};
};
