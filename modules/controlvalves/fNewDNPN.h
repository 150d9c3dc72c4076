// The dialogs "Ventilnennweite nicht gefunden" and "Nenndruckstufe nicht
// gefunden". In conversion mode a conversion presets the text and value of a
// nominal size or pressure rating its table lacks; the user adds the entry,
// picks an existing one or stops the conversion, and the caller reads the id
// and the text. In editor mode the database editors maintain the tables:
// delete entries, edit them in the grid and undo every change.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Extended.h"

#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class TClientDataSet;
class TDBGridModel;
class TFQNumEdit;

// What the two dialogs share: the bound table with its save points, the
// grid over it, the three actions, the modes and the in-grid editing.
class TFormNewEntryBase : public TFormMinMax {
    Q_OBJECT

public:
    ~TFormNewEntryBase() override;

    // The modal result of a run (mrOk, mrCancel); without a screen and
    // without a hook it answers Cancel.
    int32_t Execute();

    void SetEditFromValveDbEditor(bool Value);
    bool EditFromValveDbEditor() const { return fEditorMode; }
    // Maker mode: every entry may be deleted and edited.
    bool ParKelvo() const { return fParKelvo; }
    void SetParKelvo(bool Value) { fParKelvo = Value; }
    // The bound table belongs to another database: the valve database is left alone.
    bool IgnoreVDB() const { return fIgnoreVDB; }
    void SetIgnoreVDB(bool Value) { fIgnoreVDB = Value; }
    // Discards every change made through the dialog since it was created
    // or the table bound.
    void UndoChanges();

    // ---- The actions, for the editors and the tests.
    // Takes the grid's current entry (conversion mode) and closes with OK.
    void TakeCurrent();
    void AddEntry();
    void DeleteCurrent();
    void EditCurrent();
    void DiscardEdit();
    bool Editing() const { return fEditing; }

    TClientDataSet* Table() const { return fTable; }
    QTableView* Grid() const { return fGrid; }
    TDBGridModel* GridModel() const { return fModel; }
    QPushButton* ButtonAdd() const { return fButtonAdd; }
    QPushButton* ButtonTake() const { return fButtonTake; }
    QPushButton* ButtonCancel() const { return fButtonCancel; }
    QPushButton* ButtonOK() const { return fButtonOK; }
    QAction* ActionDelete() const { return fActionDelete; }
    QAction* ActionEdit() const { return fActionEdit; }
    QAction* ActionUndo() const { return fActionUndo; }

protected:
    TFormNewEntryBase(QWidget* AOwner, const char* IdField, const char* ValueField);

    // Built by the derived constructor, in this order.
    void BuildTop(const QString& Text);
    QGroupBox* BuildNewGroup(const QString& Caption);
    void BuildGridGroup(const QString& Caption, const QString& TakeHint);
    void BuildCancelGroup();
    void BuildActions(const QString& Delete, const QString& DeleteHint, const QString& Edit,
                      const QString& EditHint);
    void Finish();

    void BindTable(TClientDataSet* Value);
    // The valve database's own table of the kind.
    virtual TClientDataSet* DefaultTable() const = 0;
    virtual QString EditorCaption() const = 0;
    virtual QString EditorGridCaption() const = 0;
    // The entry of the edits checked against Table with Allowed duplicates;
    // the message of the first failing test.
    virtual bool DoCheckValidity(TClientDataSet& Table, int Allowed, QString& Message) const = 0;
    // The edits' entry as a new row of Table with Id.
    virtual void InsertEntry(TClientDataSet& Table, int32_t Id) const = 0;
    virtual int32_t NextId(TClientDataSet& Table) const = 0;
    // Fills the edits from the current row (editor double-click).
    virtual void TakeRowIntoEdits() = 0;
    // The names and value of the current row into the result.
    virtual void TakeRowAsResult() = 0;
    // Whether a valve uses the entry.
    virtual bool FoundInDB(int32_t Id) const = 0;
    // The validation of the edited row (its names trimmed first) with itself allowed.
    virtual bool CheckRow(TClientDataSet& Table, QString& Message) const = 0;
    virtual QString InUseDeleteText() const = 0;
    virtual QString InUseEditText() const = 0;
    virtual QString DeleteQuestion() const = 0;
    virtual void UpdateAdd() = 0;
    // Editor mode for the derived dialog's own parts.
    virtual void EditorModeChanged() {}
    // The caption of a grid column (the message parameter).
    QString ColumnCaption(const char* Field) const;

    void SetEditing(bool Value);
    void CheckValidity();
    int32_t CurrentId() const;
    void UpdateTake();
    void Error(const QString& Text) const;

    const char* fIdField;
    const char* fValueField;
    TClientDataSet* fTable = nullptr;
    QString fIndexFieldNamesStore;
    QString fFilterStore;
    bool fFilteredStore = false;
    int fSavePoint = 0;
    bool fLogChangesStore = true;
    int fEditSavePoint = 0;
    bool fEditing = false;
    int32_t fEditId = -1;
    int32_t fId = -1;
    bool fParKelvo = false;
    bool fIgnoreVDB = false;
    bool fEditorMode = false;
    bool fChecking = false;

    QLabel* fTopText = nullptr;
    QGroupBox* fGroupNew = nullptr;
    QGroupBox* fGroupGrid = nullptr;
    QGroupBox* fGroupCancel = nullptr;
    QLabel* fCancelLabel = nullptr;
    QTableView* fGrid = nullptr;
    TDBGridModel* fModel = nullptr;
    QToolBar* fToolBar = nullptr;
    QPushButton* fButtonAdd = nullptr;
    QPushButton* fButtonTake = nullptr;
    QPushButton* fButtonCancel = nullptr;
    QPushButton* fButtonOK = nullptr;
    QAction* fActionDelete = nullptr;
    QAction* fActionEdit = nullptr;
    QAction* fActionUndo = nullptr;
};

class TFormNewDN : public TFormNewEntryBase {
    Q_OBJECT

public:
    explicit TFormNewDN(QWidget* AOwner = nullptr);
    ~TFormNewDN() override;

    // Texts without leading and trailing blanks.
    QString DNText() const;
    void SetDNText(const QString& Value);
    // Millimetres.
    Extended DNValue() const;
    void SetDNValue(Extended Value);
    QString ANSIDNText() const;
    void SetANSIDNText(const QString& Value);
    // Millimetres at 8 significant digits, from the inches of the edit.
    Extended ANSIDNValue() const;
    // Inches, shown at 8 significant digits.
    void SetANSIDNValue(Extended Value);
    int32_t DNID() const { return fId; }
    TClientDataSet* DNClientDataSet() const { return fTable; }
    void SetDNClientDataSet(TClientDataSet* Value) { BindTable(Value); }

    // Takes the existing entry Id of the table: its DIN name and value; false
    // when the table has no such row.
    bool Choose(int32_t Id);

    QLineEdit* EditDNName() const { return fEditDNName; }
    TFQNumEdit* EditDNValue() const { return fEditDNValue; }
    QLineEdit* EditANSIName() const { return fEditANSIName; }
    TFQNumEdit* EditANSIValue() const { return fEditANSIValue; }

    // Answers in place of the user (tests, automation); null restores the
    // dialog. Returns the previous hook.
    using THook = std::function<int32_t(TFormNewDN& Dialog)>;
    static THook SetHook(THook Hook);

    // Whether a valve refers to the size (in maker mode never; an id below 1 always).
    bool DNFoundInDB(int32_t Id) const { return FoundInDB(Id); }

protected:
    TClientDataSet* DefaultTable() const override;
    QString EditorCaption() const override;
    QString EditorGridCaption() const override;
    bool DoCheckValidity(TClientDataSet& Table, int Allowed, QString& Message) const override;
    void InsertEntry(TClientDataSet& Table, int32_t Id) const override;
    int32_t NextId(TClientDataSet& Table) const override;
    void TakeRowIntoEdits() override;
    void TakeRowAsResult() override;
    bool FoundInDB(int32_t Id) const override;
    bool CheckRow(TClientDataSet& Table, QString& Message) const override;
    QString InUseDeleteText() const override;
    QString InUseEditText() const override;
    QString DeleteQuestion() const override;
    void UpdateAdd() override;

private:
    friend class TFormNewEntryBase;
    static bool Check(TClientDataSet& Table, int Allowed, const QString& DINName, Extended DINValue,
                      const QString& ANSIName, Extended ANSIValue, const QString& DINNameCaption,
                      const QString& DINValueCaption, const QString& ANSINameCaption,
                      const QString& ANSIValueCaption, QString& Message);

    QLineEdit* fEditDNName = nullptr;
    TFQNumEdit* fEditDNValue = nullptr;
    QLineEdit* fEditANSIName = nullptr;
    TFQNumEdit* fEditANSIValue = nullptr;
};

class TFormNewPN : public TFormNewEntryBase {
    Q_OBJECT

public:
    explicit TFormNewPN(QWidget* AOwner = nullptr);
    ~TFormNewPN() override;

    QString PNText() const;
    void SetPNText(const QString& Value);
    Extended PNValue() const;
    void SetPNValue(Extended Value);
    // 1 PN, 2 class; filters the table to the standard.
    int32_t PNStandardID() const { return fPNStandardID; }
    void SetPNStandardID(int32_t Value);
    int32_t PNID() const { return fId; }
    TClientDataSet* PNClientDataSet() const { return fTable; }
    void SetPNClientDataSet(TClientDataSet* Value);

    bool Choose(int32_t Id);

    QLineEdit* EditPNName() const { return fEditPNName; }
    TFQNumEdit* EditPNValue() const { return fEditPNValue; }
    QButtonGroup* StandardGroup() const { return fStandard; }

    using THook = std::function<int32_t(TFormNewPN& Dialog)>;
    static THook SetHook(THook Hook);

    bool PNFoundInDB(int32_t Id) const { return FoundInDB(Id); }

protected:
    TClientDataSet* DefaultTable() const override;
    QString EditorCaption() const override;
    QString EditorGridCaption() const override;
    bool DoCheckValidity(TClientDataSet& Table, int Allowed, QString& Message) const override;
    void InsertEntry(TClientDataSet& Table, int32_t Id) const override;
    int32_t NextId(TClientDataSet& Table) const override;
    void TakeRowIntoEdits() override;
    void TakeRowAsResult() override;
    bool FoundInDB(int32_t Id) const override;
    bool CheckRow(TClientDataSet& Table, QString& Message) const override;
    QString InUseDeleteText() const override;
    QString InUseEditText() const override;
    QString DeleteQuestion() const override;
    void UpdateAdd() override;
    void EditorModeChanged() override;

private:
    friend class TFormNewEntryBase;
    static bool Check(TClientDataSet& Table, int Allowed, const QString& Name, Extended Value,
                      int32_t Standard, const QString& NameCaption, const QString& ValueCaption,
                      QString& Message);
    void ShowStandard();

    int32_t fPNStandardID = 0;
    QLineEdit* fEditPNName = nullptr;
    TFQNumEdit* fEditPNValue = nullptr;
    QButtonGroup* fStandard = nullptr;
    QWidget* fStandardBox = nullptr;
};
