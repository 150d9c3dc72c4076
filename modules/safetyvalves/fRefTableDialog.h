// The block of the reference-table dialogs of the device databases: one
// table of named values per standard (pressure classes, nominal sizes) in a
// grid, a new entry from a name and a value box, and two modes. In
// conversion mode an imported value the database lacks is added or replaced
// by an existing entry, or the conversion is aborted; in editor mode the
// list of one standard is edited: add, delete, change in place, discard a
// change. Every change is undone through the table's save points: the one
// taken when the dialog was bound (UndoChanges) and the one taken when a
// change in place began (a changed entry that fails its test).
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Extended.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class QWidget;
class TClientDataSet;
class TDBGridModel;

class TFormRefTableDialog : public TFormMinMax {
    Q_OBJECT

public:
    // A grid column: the field, its caption (translated when shown) and
    // whether its numbers are edited in a spin box.
    struct TColumnSpec {
        const char* Field = nullptr;
        const char16_t* Caption = nullptr;
        bool Spin = false;
    };

    // What sets one table's dialog apart: its fields, texts and rules.
    struct TConfig {
        const char* ObjectName;
        // Fields of the table and of the valves referring to it.
        const char* IdField;
        const char* NameField;
        const char* ValueField;
        const char* ValveField1;
        const char* ValveField2;
        // Texts, translated when shown.
        const char16_t* Caption;
        const char16_t* Explanation;
        const char16_t* NewGroup;
        const char16_t* ValueLabel;
        const char16_t* NameHint;
        const char16_t* ValueHint;
        const char16_t* DBGroup;
        const char16_t* DBOkHint;
        const char16_t* ValueColumn;
        const char16_t* Standard1;
        const char16_t* Standard2;
        const char16_t* EditorCaption;
        const char16_t* EditorGroup;
        const char16_t* DeleteAction;
        const char16_t* DeleteHint;
        const char16_t* EditAction;
        const char16_t* EditHint;
        const char16_t* CannotDelete;
        const char16_t* DeleteQuery;
        const char16_t* CannotEdit;
        // A name is unique across every standard (else within its own).
        bool NameUniqueAcrossStandards;
        // "Hinzufuegen" needs a name as well as a value above 0.
        bool AddNeedsName;
        // "Hinzufuegen" keeps the table's filter as it was.
        bool KeepFilterOnAdd;
        // The in-use test switches the table's filter on again.
        bool FilterOnAfterUseTest;
        // Tables of several names and values: the label of the name box,
        // the grid's columns (none: name and value), whether entries belong
        // to a standard chosen in the dialog, whether the table is ordered
        // by the value meanwhile, and whether a change can be discarded.
        const char16_t* NameLabel = u"Name:";
        std::array<TColumnSpec, 4> Columns{};
        bool HasStandard = true;
        bool OrderByValue = true;
        bool ShowDiscard = true;
        // The row of the entry grid that holds the value box.
        int ValueRow = 1;
    };

    TFormRefTableDialog(const TConfig& Config, TClientDataSet* Table, QWidget* AOwner);
    // The table's order is restored.
    ~TFormRefTableDialog() override;

    // Binds the dialog to another table of the same fields: its order is
    // remembered and set to the value, and its present save point becomes
    // the one UndoChanges returns to.
    void SetClientDataSet(TClientDataSet* Table);
    TClientDataSet* ClientDataSet() const { return fTable; }
    // Returns the table to the save point taken when it was bound.
    void UndoChanges();

    // The trimmed text of the name box.
    QString Text() const;
    void SetText(const QString& Value);
    // The number in the value box (current format); 0 when it holds none.
    Extended Value() const;
    void SetValue(Extended Value);
    // The entry chosen or added; -1 before.
    int32_t ID() const { return fID; }
    int32_t StandardID() const { return fStandardID; }
    bool ParKelvo() const { return fParKelvo; }
    void SetParKelvo(bool Value) { fParKelvo = Value; }
    // True switches to editor mode; false does nothing.
    void SetEditFromValveDbEditor(bool Value);
    bool EditorMode() const { return fEditorMode; }
    bool Editing() const { return fEditing; }

    // The validity test of a name and value: the message of the first test
    // that fails (empty name, value not above 0, more than AllowedCount
    // other entries of that name or of a value less than 0.0001 away),
    // empty when valid. The table's filter is as before afterwards.
    bool DoCheckValidity(const QString& Name, Extended Value, int AllowedCount, QString& Msg);
    // Inserts an entry of the dialog's standard with the next free
    // identifier and the value rounded to 8 significant digits; its identifier.
    int32_t InsertInTable(const QString& Name, Extended Value);
    // Whether the current entry is used by a valve (never in maker mode;
    // always for an identifier of 0 or below); Id receives its identifier.
    bool FoundInDB(int32_t& Id);

    // The user's operations.
    void ButtonNewClick();
    void ButtonDBClick();
    void GridDoubleClick();
    void ActionDeleteExecute();
    void ActionEditExecute();
    void ActionDiscardExecute();

    // ---- Screen ----
    QLabel* Explanation() const { return fExplanation; }
    QLineEdit* EditName() const { return fEditName; }
    QLineEdit* EditValue() const { return fEditValue; }
    QPushButton* ButtonNew() const { return fButtonNew; }
    QComboBox* StandardSelector() const { return fStandard; }
    QGroupBox* GroupDB() const { return fGroupDB; }
    QTableView* Grid() const { return fGrid; }
    TDBGridModel* Model() const { return fModel; }
    QWidget* PanelDB() const { return fPanelDB; }
    QPushButton* ButtonDB() const { return fButtonDB; }
    QToolBar* ToolBar() const { return fToolBar; }
    QGroupBox* GroupCancel() const { return fGroupCancel; }
    QLabel* LabelCancel() const { return fLabelCancel; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QAction* ActionDelete() const { return fActionDelete; }
    QAction* ActionEdit() const { return fActionEdit; }
    QAction* ActionDiscard() const { return fActionDiscard; }

protected:
    // The next free identifier of the table, filter aside.
    virtual int32_t NextID() = 0;
    // Hooks of dialogs with other boxes than one name and one value.
    // Whether the boxes make a new entry worth trying.
    virtual bool CanAdd() const;
    // The validity test of the boxes for a new entry.
    virtual bool CheckNewEntry(QString& Msg);
    // Inserts the boxes' entry; its identifier.
    virtual int32_t InsertNewEntry();
    // The current row, changed in place: its names trimmed and posted, then tested.
    virtual bool CheckChangedRow(QString& Msg);
    // Copies the current row into the boxes.
    virtual void CopyRowToBoxes();
    // Whether the current row can be taken ("OK" of the grid).
    virtual bool RowChosen();
    // Whether a row of the referring table uses the entry Id.
    virtual bool ReferredTo(int32_t Id);
    void UpdateNewButton();
    // The entry boxes' grid (rows 0 and 1 are the name and the value).
    QGridLayout* EntryGrid() const { return fEntryGrid; }
    // A number box's value in the current format; the undefined value when
    // it holds none.
    static Extended BoxValue(const QLineEdit* Box);
    static void SetBoxValue(QLineEdit* Box, Extended Value);
    // Filters Table (switched on, start-up number format) on Field equal to
    // Text, case aside, or on Field within 0.0001 of Value; the rows left.
    static int CountEqual(TClientDataSet* Table, const QString& Field, const QString& Text);
    static int CountNear(TClientDataSet* Table, const QString& Field, Extended Value);
    // Shows the standard in the selector (signals blocked).
    void ShowStandard(int Index);
    void StoreStandardID(int32_t Value) { fStandardID = Value; }
    // Called when the selector changes: the standard at position Index.
    virtual void StandardSelected(int Index) = 0;
    // The valves whose two fields refer to the entries; none: nothing is in use.
    virtual TClientDataSet* ValveTable() = 0;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    class TTableLink;
    void CreateControls();
    void GridDataChange();
    void SetEditing(bool Value);
    void CheckValidity();
    void MoveToGridRow(int Row);
    void ShowCurrentRow();
    bool LocateId(int32_t Id);

    TConfig fConfig;
    TClientDataSet* fTable = nullptr;
    std::unique_ptr<TTableLink> fLink;
    bool fEditing = false;
    bool fParKelvo = false;
    bool fEditorMode = false;
    int32_t fID = -1;
    int32_t fStandardID = -1;
    QString fIndexFieldNamesStore;
    int32_t fEditID = -1;
    int32_t fEditSavePoint = 0;
    int32_t fSavePoint = 0;
    // While the dialog changes the table itself: its notices are no news.
    bool fBusy = false;
    bool fEndPending = false;
    // The table went into edit state since the change in place began.
    bool fSawEdit = false;
    // A discarded change needs no check.
    bool fSkipCheck = false;

    QLabel* fExplanation = nullptr;
    QGroupBox* fGroupNew = nullptr;
    QGridLayout* fEntryGrid = nullptr;
    QLineEdit* fEditName = nullptr;
    QLineEdit* fEditValue = nullptr;
    QPushButton* fButtonNew = nullptr;
    QComboBox* fStandard = nullptr;
    QGroupBox* fGroupDB = nullptr;
    QTableView* fGrid = nullptr;
    TDBGridModel* fModel = nullptr;
    QWidget* fPanelDB = nullptr;
    QPushButton* fButtonDB = nullptr;
    QToolBar* fToolBar = nullptr;
    QGroupBox* fGroupCancel = nullptr;
    QLabel* fLabelCancel = nullptr;
    QPushButton* fButtonCancel = nullptr;
    QPushButton* fButtonOK = nullptr;
    QAction* fActionDelete = nullptr;
    QAction* fActionEdit = nullptr;
    QAction* fActionDiscard = nullptr;
};
