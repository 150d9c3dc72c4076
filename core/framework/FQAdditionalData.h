// User-defined additional data of a calculation document: the field kinds
// (texts, numbers, dates, yes/no marks, memos, parameters, separator lines and
// headings) with their values, captions and formulas, the links to the
// controls that show them, the list that holds the fields of a document, and
// the schemes: reusable field sets kept as "adt" files in the template folders.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/ComponentStream.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"
#include "core/document/UFQFormula.h"
#include "core/document/UValRec.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class TExpressionParser;
class TFQAdditionalData;
class TFQAdditionalDatas;
class TFQAddDataControlList;
class TFQFile;
class TQorBinaryTag;
class TStringList;
class TSuperCalcModule;
class QWidget;
enum TEDlgTriState : uint8_t;

// The class reference of a field kind: created, copied, stored and compared
// by it. The values are the kind's class operations.
struct TFQAddDataClassInfo : TClassInfo {
    // GetTypeName: the translated type name; none for the abstract levels.
    QString (*TypeName)() = nullptr;
    // GetControlType: class name of the edit control.
    const char* ControlType = "";
    // WantLabel: the panel puts its own labels before the control.
    bool WantLabel = false;
    // HasFormula: the value may come from a formula.
    bool HasFormula = false;
};
using TFQAdditionalDataClass = const TFQAddDataClassInfo*;
using TFQAddDataCaptionsClass = const TFQAddDataClassInfo*;

// Lines of text with an object each: controls, fields.
using TAddDataControlLines = std::vector<std::pair<QString, QObject*>>;
using TAddDataLines = std::vector<std::pair<QString, TFQAdditionalData*>>;

// The box a panel gives a field's control and the space before and after it.
struct TRControlDimensions {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t SpcBefore = 0;
    int32_t SpcAfter = 0;
};

// One control that shows a field, with the labels that caption it (not owned).
class TFQAddDataControl {
public:
    TFQAddDataControl(TFQAddDataControlList* AList, QObject* AControl)
        : FControl(AControl), FList(AList) {}

    void AddLabel(QObject* ALabel);
    void DeleteLabel(QObject* ALabel);
    bool IsLabelOfControl(const QObject* ALabel) const;
    QObject* Labels(int32_t Index) const { return FLabelList.at(static_cast<size_t>(Index)); }
    int32_t LabelCount() const { return static_cast<int32_t>(FLabelList.size()); }
    QObject* Control() const { return FControl; }
    TFQAddDataControlList* List() const { return FList; }

private:
    QObject* FControl;
    std::vector<QObject*> FLabelList;
    TFQAddDataControlList* FList;
};

// The controls that show one field. A destroyed control or label leaves the
// list by itself.
class TFQAddDataControlList {
public:
    explicit TFQAddDataControlList(TFQAdditionalData* AParent) : FParent(AParent) {}
    ~TFQAddDataControlList();
    TFQAddDataControlList(const TFQAddDataControlList&) = delete;
    TFQAddDataControlList& operator=(const TFQAddDataControlList&) = delete;

    TFQAddDataControl* Add(QObject* AControl);
    TFQAddDataControl* Insert(int32_t Index, QObject* AControl);
    // Frees the link, not the control.
    void Delete(int32_t Index);
    void Delete(QObject* AControl);
    void Clear();
    // -1 when absent.
    int32_t IndexOf(const TFQAddDataControl* AData) const;
    int32_t IndexOf(const QObject* AControl) const;
    bool IsInList(const QObject* AControl) const { return IndexOf(AControl) >= 0; }
    TFQAddDataControl* DataOfControl(const QObject* AControl) const;
    TFQAddDataControl* DataControlOfLabel(const QObject* ALabel) const;
    bool LabelIsInList(const QObject* ALabel) const { return DataControlOfLabel(ALabel); }
    void DeleteLabel(QObject* ALabel);
    // The earliest link whose control has that parent.
    TFQAddDataControl* FQControlOfParent(const QObject* AParent) const;
    QObject* ControlOfParent(const QObject* AParent) const;
    // The field's value into every linked control, in list order.
    void WriteValue();
    // The field's value from the control; nothing without one.
    void ReadValue(QObject* AControl);

    TFQAddDataControl* Item(int32_t Index) const;
    QObject* Control(int32_t Index) const { return Item(Index)->Control(); }
    int32_t Count() const { return static_cast<int32_t>(FList.size()); }
    TFQAdditionalData* Parent() const { return FParent; }

private:
    // Removal notifications of controls and labels.
    void Watch(QObject* AObject);
    void Dropped(QObject* AObject);

    std::vector<std::unique_ptr<TFQAddDataControl>> FList;
    TFQAdditionalData* FParent;
    std::vector<QMetaObject::Connection> FWatches;
};

// One field of additional data. A field is created by its list or by the
// dialogs; right after construction it holds its kind's reset value.
class TFQAdditionalData : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString Note READ GetNote WRITE SetNote)
    Q_PROPERTY(bool WantSaveValue READ WantSaveValue WRITE SetWantSaveValue)
    Q_PROPERTY(TStoredVisibility PermanentlyVisible READ StoredVisibility WRITE SetStoredVisibility)

public:
    // The members of TCheckBoxState by the names component streams store them under.
    enum class TStoredVisibility : uint8_t { cbUnchecked, cbChecked, cbGrayed };
    Q_ENUM(TStoredVisibility)

    explicit TFQAdditionalData(QObject* AOwner = nullptr);
    ~TFQAdditionalData() override;

    static TFQAdditionalDataClass ClassInfo();
    virtual TFQAdditionalDataClass ClassType() const { return ClassInfo(); }
    // A new field of the kind owned by AOwner, holding its reset value.
    static TFQAdditionalData* CreateOfClass(TFQAdditionalDataClass AClass, QObject* AOwner);

    const QString& Name() const { return FName; }
    // In a list the list decides the stored name (unique, ignoring case).
    void SetName(const QString& Value);
    virtual QString GetNote() const { return FNote; }
    virtual void SetNote(const QString& Value);
    bool WantSaveValue() const { return FWantSaveValue; }
    void SetWantSaveValue(bool Value) { FWantSaveValue = Value; }
    TCheckBoxState PermanentlyVisible() const { return FPermanentlyVisible; }
    void SetPermanentlyVisible(TCheckBoxState Value) { FPermanentlyVisible = Value; }
    TStoredVisibility StoredVisibility() const {
        return static_cast<TStoredVisibility>(FPermanentlyVisible);
    }
    void SetStoredVisibility(TStoredVisibility Value) {
        SetPermanentlyVisible(static_cast<TCheckBoxState>(Value));
    }
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& Value);
    bool CanRefreshControlVal() const { return FCanRefreshControlVal; }
    void SetCanRefreshControlVal(bool Value);
    bool CanRefreshControlDef() const { return FCanRefreshControlDef; }
    void SetCanRefreshControlDef(bool Value);
    TFQAddDataControlList* Controls() const { return FControlList.get(); }
    TEventList* OnBeforeDataChange() const { return FOnBeforeDataChange.get(); }
    TEventList* OnAfterDataChange() const { return FOnAfterDataChange.get(); }
    // The owner when it is a list.
    TFQAdditionalDatas* List() const;

    // Class operations, answered by the kind.
    QString GetTypeName() const;
    QString TypeName() const { return GetTypeName(); }
    const char* GetControlType() const { return ClassType()->ControlType; }
    bool WantLabel() const { return ClassType()->WantLabel; }
    bool HasFormula() const { return ClassType()->HasFormula; }
    static QString GetTypeName(TFQAdditionalDataClass AClass);

    virtual bool GetCanContainData() const { return true; }
    bool CanContainData() const { return GetCanContainData(); }
    // The text trimmed of blanks is empty (never for lines and headings).
    virtual bool GetIsEmpty() const;
    bool IsEmpty() const { return GetIsEmpty(); }
    // The untrimmed text is not empty.
    bool ContainsData() const;
    // The value as text; setting it converts (see the kinds).
    virtual QString GetDataStr() const;
    virtual void SetDataStr(const QString& Value);
    QString DataStr() const { return GetDataStr(); }

    // A field: copies the definition (and the value from the same kind) with
    // the notifications held back; anything else raises EConvertError.
    void Assign(const QObject* Source);
    virtual bool IsIdenticalDef(const TFQAdditionalData* Other) const;
    // Sets the reset value, with the value-change notifications.
    virtual void Storno();
    // Hidden on a panel (a formula that does not apply to the document's kind).
    virtual bool WantHideParameter() const;
    // The calculation-file form; "Tag not Assigned!" for no tag, reading no tag does nothing.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);

    // Control links.
    // When locked the write waits for the last unlock.
    void WriteToControls();
    virtual void RefreshControl() { WriteToControls(); }
    void LockWriteToControl() { ++FWriteToControlLock; }
    // An unlock without lock raises "TFQAdditionalData.UnlockWriteToControl underflow!".
    void UnlockWriteToControl();
    void AddLabel(QObject* AControl, QObject* ALabel);
    // Every linked control with an empty text.
    void GetAnyConnectedWinControls(TAddDataControlLines& AList) const;
    // The value into one control and back, through the control's user
    // property; only controls of the kind's control class take part.
    virtual void InternalWriteToControl(QObject* AControl);
    virtual void ReadFromControl(QObject* AControl);
    virtual void DoMouseEnter(QObject* /*Sender*/) {}
    virtual void DoMouseExit(QObject* /*Sender*/) {}

    // Edit controls of the kind.
    // A new control of the kind's control class with parent AParent (AOwner
    // without one) at L, T, W wide and H high where those are above 0 (its own
    // size otherwise); linked to the field and initialised. EFQInternal for a
    // kind without control class.
    QWidget* CreateControl(QWidget* AOwner, QWidget* AParent, int32_t L, int32_t T, int32_t W,
                           int32_t H);
    // InitAnyControl, the read-only state, and the control's change event
    // into ReadFromControl; a heading writes its caption.
    virtual void InitControl(QWidget* AControl);
    // The box a panel gives the field's control: a separator line takes the
    // width of the panel's parent, 10 high, with 8 before it.
    virtual void GetControlDimensions(const QWidget* APanel, TRControlDimensions& Dims) const;
    // Class operations. Prepares any control of the kind's control class
    // (number formats, scroll bars, shape, font, height).
    static void InitAnyControl(TFQAdditionalDataClass AClass, QWidget* AControl);
    // Frees the control; a numeric field control of the parameter kind first
    // loses the module and source it carries, unless a field owns them.
    static void FreeControl(TFQAdditionalDataClass AClass, QWidget* AControl);
    // A new control of the kind's control class on AParent; none for a kind
    // without one.
    static QWidget* NewControl(TFQAdditionalDataClass AClass, QWidget* AParent);

    // The kind's inputs of the field settings dialog, placed on APanel from
    // the vertical position Y on (Y moves below them), AEditWidth wide. An
    // input is found on the panel by its name and made there when missing.
    static void SpecialPanel(TFQAdditionalDataClass AClass, QWidget* APanel, int32_t& Y,
                             int32_t AEditWidth);
    // The field's captions (and the parameter's quantity) into the inputs
    // that lie on APanel, and back; inputs that are missing are left out.
    virtual void WriteToPanel(QWidget* APanel) const;
    virtual void ReadFromPanel(QWidget* APanel);

    // The value-change protocol (called by the kinds' setters).
    virtual void BeforeDataChange();
    virtual void AfterDataChange();
    virtual void DataChange();
    virtual void EditingChange();

protected:
    // Runs once the object is complete: the kind's reset value.
    virtual void AfterConstruction() { Storno(); }
    virtual void DoAssign(const TFQAdditionalData* Source);
    // The control can take this kind's value.
    bool IsOwnControl(const QObject* AControl) const;
    // Sets the value between the read lock and the pending write of every control.
    template <class TSet> void ReadLocked(TSet&& Set);
    // Before, store, DataChange, and After also on failure.
    template <class TStore> void ChangeData(TStore&& Store);
    // "Hint" of the control when it has that property.
    void WriteHint(QObject* AControl) const;

    template <class T> friend QObject* CreateAddData(QObject* AOwner);

    QString FName;
    QString FNote;
    std::unique_ptr<TFQAddDataControlList> FControlList;
    bool FCanRefreshControlVal = true;
    bool FCanRefreshControlDef = true;
    int32_t FWriteToControlLock = 0;
    bool FWantWriteToControl = false;
    TCheckBoxState FPermanentlyVisible = cbGrayed;
    bool FVisible = false;
    QString FHint;
    std::unique_ptr<TEventList> FOnBeforeDataChange;
    std::unique_ptr<TEventList> FOnAfterDataChange;
    bool FWantSaveValue = false;
};

template <class TSet> inline void TFQAdditionalData::ReadLocked(TSet&& Set) {
    LockWriteToControl();
    CompCalcLink::TryFinally(Set, [&] {
        // Every control, the source included, shows the stored value afterwards.
        FWantWriteToControl = true;
        UnlockWriteToControl();
    });
}

template <class TStore> inline void TFQAdditionalData::ChangeData(TStore&& Store) {
    BeforeDataChange();
    CompCalcLink::TryFinally(
        [&] {
            Store();
            DataChange();
        },
        [&] { AfterDataChange(); });
}

// A field with a long caption.
class TFQAddDataLongCaption : public TFQAdditionalData {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    using TFQAdditionalData::TFQAdditionalData;
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& Value);
    bool IsIdenticalDef(const TFQAdditionalData* Other) const override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    void DoAssign(const TFQAdditionalData* Source) override;

    QString FCaption;
};

// A field with a short caption and a formula; the value kinds derive from it.
class TFQAddDataCaptions : public TFQAddDataLongCaption {
    Q_OBJECT
    Q_PROPERTY(QString ShortCaption READ ShortCaption WRITE SetShortCaption)
    Q_PROPERTY(TFQFormula* Formula READ Formula WRITE SetFormula)

public:
    explicit TFQAddDataCaptions(QObject* AOwner = nullptr);
    ~TFQAddDataCaptions() override;
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    const QString& ShortCaption() const { return FShortCaption; }
    void SetShortCaption(const QString& Value);
    // Never nullptr.
    TFQFormula* Formula() const { return FFormula.get(); }
    // A copy into the field's own formula; nullptr empties its name and text.
    void SetFormula(const TFQFormula* Value);
    // The formula text is not empty.
    bool HasFormulaText() const;
    const TValRec& ValRec() const { return FValRec; }

    // Evaluates the formula over the list's document (nothing with
    // WantSaveValue); a failure becomes the value "Fehler: <message>".
    void CalcFormula();
    // Stores the result record and takes the kind's value from it.
    virtual void SetValRec(const TValRec& Value);
    virtual void InitFormulaParser(TExpressionParser* /*AParser*/) {}
    // Controls become read-only (or disabled) while a formula gives the value.
    void CheckReadOnly();

    bool IsIdenticalDef(const TFQAdditionalData* Other) const override;
    bool WantHideParameter() const override;
    void InternalWriteToControl(QObject* AControl) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    void DoAssign(const TFQAdditionalData* Source) override;

    QString FShortCaption;
    std::unique_ptr<TFQFormula> FFormula;
    TValRec FValRec;
};

// A whole number.
class TFQAddDataInt : public TFQAddDataCaptions {
    Q_OBJECT
    // Scheme files carry the value of a whole number and of a yes/no mark
    // also when it is the new field's.
    Q_CLASSINFO("nodefault:Data", "")
    Q_PROPERTY(int Data READ Data WRITE SetData)

public:
    Q_INVOKABLE explicit TFQAddDataInt(QObject* AOwner = nullptr) : TFQAddDataCaptions(AOwner) {}
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    int32_t Data() const { return FData; }
    void SetData(int32_t Value);
    QString GetDataStr() const override;
    // An unparsable text keeps the value.
    void SetDataStr(const QString& Value) override;
    void Storno() override;
    // The nearest integer (halves to even); an undefined number gives 0.
    void SetValRec(const TValRec& Value) override;
    void InternalWriteToControl(QObject* AControl) override;
    void ReadFromControl(QObject* AControl) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    void DoAssign(const TFQAdditionalData* Source) override;

    int32_t FData = 0;
};

// A floating-point number.
class TFQAddDataFloat : public TFQAddDataCaptions {
    Q_OBJECT
    Q_PROPERTY(long double Data READ Data WRITE SetData)

public:
    Q_INVOKABLE explicit TFQAddDataFloat(QObject* AOwner = nullptr) : TFQAddDataCaptions(AOwner) {}
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    Extended Data() const { return FData; }
    void SetData(Extended Value);
    // Empty for the undefined value.
    QString GetDataStr() const override;
    // EConvertError for a text that is no number; an empty text is undefined.
    void SetDataStr(const QString& Value) override;
    void Storno() override;
    void SetValRec(const TValRec& Value) override;
    void InternalWriteToControl(QObject* AControl) override;
    void ReadFromControl(QObject* AControl) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    void DoAssign(const TFQAdditionalData* Source) override;

    Extended FData = 0;
};

// A date; 0 is no date.
class TFQAddDataDate : public TFQAddDataCaptions {
    Q_OBJECT
    Q_PROPERTY(double Data READ Data WRITE SetData)

public:
    Q_INVOKABLE explicit TFQAddDataDate(QObject* AOwner = nullptr) : TFQAddDataCaptions(AOwner) {}
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    TDateTime Data() const { return FData; }
    void SetData(TDateTime Value);
    // The short date text; empty for no date.
    QString GetDataStr() const override;
    // EConvertError for a text that is no date; an empty text is no date.
    void SetDataStr(const QString& Value) override;
    void Storno() override;
    void SetValRec(const TValRec& Value) override;
    // "yyyy-mm-dd" by its shape only.
    static bool IsIsoDate(const QString& Value);
    // Other texts are ignored; EConvertError for an impossible date.
    void SetIsoDate(const QString& Value);
    void InternalWriteToControl(QObject* AControl) override;
    void ReadFromControl(QObject* AControl) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    void DoAssign(const TFQAdditionalData* Source) override;

    TDateTime FData = 0;
};

// A yes/no mark shown as a check box captioned with the long caption.
class TFQAddDataBool : public TFQAddDataCaptions {
    Q_OBJECT
    Q_CLASSINFO("nodefault:Data", "")
    Q_PROPERTY(bool Data READ Data WRITE SetData)

public:
    Q_INVOKABLE explicit TFQAddDataBool(QObject* AOwner = nullptr) : TFQAddDataCaptions(AOwner) {}
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    bool Data() const { return FData; }
    void SetData(bool Value);
    // The translated "ja" or "nein".
    QString GetDataStr() const override;
    // False for a text beginning with F or N (either case) and for an empty text.
    void SetDataStr(const QString& Value) override;
    void Storno() override;
    void SetValRec(const TValRec& Value) override;
    void InternalWriteToControl(QObject* AControl) override;
    void ReadFromControl(QObject* AControl) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    void DoAssign(const TFQAdditionalData* Source) override;

    bool FData = false;
};

// One line of text.
class TFQAddDataStr : public TFQAddDataCaptions {
    Q_OBJECT
    Q_PROPERTY(QString Data READ Data WRITE SetData)

public:
    Q_INVOKABLE explicit TFQAddDataStr(QObject* AOwner = nullptr) : TFQAddDataCaptions(AOwner) {}
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    const QString& Data() const { return FData; }
    void SetData(const QString& Value);
    QString GetDataStr() const override { return FData; }
    void SetDataStr(const QString& Value) override { SetData(Value); }
    void Storno() override;
    // The text, or the message when the text is empty.
    void SetValRec(const TValRec& Value) override;
    void InternalWriteToControl(QObject* AControl) override;
    void ReadFromControl(QObject* AControl) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    void DoAssign(const TFQAdditionalData* Source) override;

    QString FData;
};

// Lines of text.
class TFQAddDataMemo : public TFQAddDataCaptions {
    Q_OBJECT
    Q_PROPERTY(TStringList* Data READ Data WRITE SetData)

public:
    Q_INVOKABLE explicit TFQAddDataMemo(QObject* AOwner = nullptr);
    ~TFQAddDataMemo() override;
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    TStringList* Data() const { return FData.get(); }
    // The lines of Value; nothing when the joined text is the same.
    void SetData(const TStringList* Value);
    // The lines joined with CR LF, without trailing line breaks.
    QString GetDataStr() const override;
    void SetDataStr(const QString& Value) override;
    void Storno() override;
    // The lines of the text (or the message), without value-change notifications.
    void SetValRec(const TValRec& Value) override;
    void InternalWriteToControl(QObject* AControl) override;
    void ReadFromControl(QObject* AControl) override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;

protected:
    void DoAssign(const TFQAdditionalData* Source) override;
    // Replaces the lines and signals a value change even for the same text.
    void ReplaceLines(const QString& Text);

    std::unique_ptr<TStringList> FData;
};

// A separator line: no value.
class TFQAddDataLine : public TFQAdditionalData {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFQAddDataLine(QObject* AOwner = nullptr) : TFQAdditionalData(AOwner) {}
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    bool GetCanContainData() const override { return false; }
    bool GetIsEmpty() const override { return false; }
    QString GetDataStr() const override { return QString(); }
    void SetDataStr(const QString&) override {}
    void Storno() override {}
    void InternalWriteToControl(QObject*) override {}
    void ReadFromControl(QObject*) override {}
};

// A heading shown in its long caption: no value.
class TFQAddDataHeader : public TFQAddDataLongCaption {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TFQAddDataHeader(QObject* AOwner = nullptr)
        : TFQAddDataLongCaption(AOwner) {}
    static TFQAdditionalDataClass ClassInfo();
    TFQAdditionalDataClass ClassType() const override { return ClassInfo(); }

    bool GetCanContainData() const override { return false; }
    bool GetIsEmpty() const override { return false; }
    QString GetDataStr() const override { return QString(); }
    void SetDataStr(const QString&) override {}
    void Storno() override {}
    // The long caption into a label.
    void InternalWriteToControl(QObject* AControl) override;
    void ReadFromControl(QObject*) override {}
};

// The mode of a running search of the list.
enum TEFindMode : uint8_t { fmName, fmCaption, fmShortCaption, fmIdentical };

// One listener of a list: the registering control is the key.
struct TControlMsg {
    QObject* FControl = nullptr;
    TNotifyEvent FDataChange;
    TNotifyEvent FEditingChange;
};

// How a scheme merges into a list. The two questions are declared only: the
// merge never asks.
enum TEADMergeOption : uint8_t {
    admoDubs,
    admoDubsAsk,
    admoDubNamesAsk,
    admoDubNames,
    admoLeaveCaptions
};
using TADMergeOptions = TEnumSet<TEADMergeOption>;

// A handler that receives a list (the scheme designer's apply action).
using TApplyAddDataChangeProc = std::function<void(TFQAdditionalDatas* AList)>;

// The fields of a document (or a free-standing list of the scheme designer):
// owned, uniquely named without regard to case, with two nested change
// brackets that batch the notifications and evaluate the formulas.
class TFQAdditionalDatas : public QObject, public IStreamPersistent {
    Q_OBJECT
    // The fields go into component streams through "Items" only.
    Q_CLASSINFO("StreamChildren", "false")

public:
    explicit TFQAdditionalDatas(QObject* AOwner = nullptr);
    ~TFQAdditionalDatas() override;

    // Structure; each runs inside one definition change.
    TFQAdditionalData* Add(TFQAdditionalDataClass AClass);
    // The edit width is not used.
    TFQAdditionalData* AddNewItem(TFQAdditionalDataClass AClass, const QString& AName,
                                  const QString& ACaption, const QString& AShortCaption,
                                  QObject* APanel, int32_t AEditWidth);
    // An index out of range appends.
    TFQAdditionalData* Insert(TFQAdditionalDataClass AClass, int32_t Index);
    void Delete(int32_t Index);
    void Clear();
    // False when either index is out of range.
    bool Move(int32_t Source, int32_t Dest);
    // Keeps what both kinds carry; the value only for the same kind.
    bool ChangeType(int32_t Index, TFQAdditionalDataClass ANewClass);
    void Assign(const TFQAdditionalDatas* Source);

    TFQAdditionalData* Items(int32_t Index) const;
    void SetItems(int32_t Index, TFQAdditionalData* Value);
    int32_t Count() const { return static_cast<int32_t>(FList.size()); }
    bool IsEmpty() const { return FList.empty(); }
    int32_t CountNotEmpty() const;
    bool ContainsData() const;
    int32_t CountElements(bool WantEmpty, bool OnlyVisible) const;
    // nullptr beyond the counted fields.
    TFQAdditionalData* GetElement(int32_t Index, bool WantEmpty, bool OnlyVisible) const;

    // The name a field gets: the old one for an empty name, else the name or,
    // when another field bears it (ignoring case), the name with the lowest
    // number from 0 that makes it unique.
    QString ValidateName(const QString& OldName, const QString& NewName) const;
    // -1 for none and for an empty name.
    int32_t FindName(const QString& AName);
    int32_t Find(const TFQAdditionalData* AItem);
    int32_t FindCaption(const QString& ACaption);
    int32_t FindShortCaption(const QString& AShortCaption);
    int32_t FindNext();
    // From the end; without CaseSensitive ASCII letters match either case.
    int32_t IndexOfName(const QString& AName, bool CaseSensitive) const;
    int32_t IndexOfControl(const QObject* AControl) const;
    TFQAdditionalData* AddDataOfControl(const QObject* AControl) const;

    // Inside one data change: every field without WantSaveValue, all with AResetAll.
    void Storno(bool AResetAll);
    // Every captions field with a formula text, in list order.
    void CalcFormulas();

    void AddControlMsg(QObject* AControl, TNotifyEvent ADataChange, TNotifyEvent AEditingChange);
    void DelControlMsg(QObject* AControl);
    int32_t ControlMsgIndexOfControl(const QObject* AControl) const;
    // The data-change handler of every listener, with the list as sender.
    void DataChange();
    // Held back while a definition change is open; see the source.
    void EditingChange();

    // The brackets. The data-change bracket evaluates the formulas when it closes.
    void BeforeDataChange(QObject* Sender);
    void AfterDataChange(QObject* Sender);
    void BeforeDefChange();
    void AfterDefChange();

    // The fields' captions or names with the fields as objects (see the source).
    void GetAsStringList(TAddDataLines& AStrings, const QString& AFilter, TEParamListKind AKind,
                         bool ASorted, const QString& AFilterSeparator) const;

    // Below the child "Items" of the tag, one tag per field named after it.
    // Writing to no tag raises "Tag not Assigned!"; reading no tag (or one
    // without "Items") leaves the list empty. An unregistered field class
    // raises EClassNotFound. Without a file the tag's own file is used.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    void SaveToTag(TQorBinaryTag* ATag) { SaveToTag(nullptr, ATag); }
    void LoadFromTag(TQorBinaryTag* ATag) { LoadFromTag(nullptr, ATag); }

    // The component-stream form (undo states, snapshots, backups, schemes):
    // the property "Items", a list of the field count and the field objects.
    // Reading replaces the fields; an object that cannot be read (a class
    // that is no field kind, a bad property) is passed over.
    void DefineProperties(TFiler& Filer) override;
    void WriteItems(TWriter& Writer) const;
    void ReadItems(TReader& Reader);

    // Schemes by name in the private or the public template folder
    // (FQAdditionalData::SchemeFileName). A missing scheme answers false.
    // Loading replaces the fields, keeping the scheme's values.
    bool LoadScheme(const QString& AName, bool APrivate);
    bool MergeScheme(const QString& AName, bool APrivate, TADMergeOptions AOptions,
                     bool ADelValues);
    // Writes a copy whose fields without WantSaveValue hold their reset value.
    // An existing scheme: dtNo answers false, dtDlg asks first. Under the
    // automation server nothing is asked: dtDlg counts as dtNo and dtYes overwrites.
    bool SaveScheme(const QString& AName, bool APrivate, TEDlgTriState AOverwrite);
    // False also when the file cannot be deleted.
    bool DeleteScheme(const QString& AName, bool APrivate);

    // The scheme file replaces the fields only when it was read whole;
    // otherwise it raises (EFOpenError, EReadError) and the fields stay.
    // ADelValues resets the fields without WantSaveValue.
    bool LoadFromFile(const QString& AFileName, bool ADelValues);
    // Asks before overwriting an existing file (under the automation server it
    // answers false instead); the file is replaced only when written whole.
    bool SaveToFile(const QString& AFileName);
    bool MergeFile(const QString& AFileName, TADMergeOptions AOptions, bool ADelValues);
    // Adds the fields of AOther that this list lacks at their positions and
    // moves matched fields there, giving them AOther's kind and captions;
    // fields AOther lacks end up behind. False without AOther.
    bool Merge(const TFQAdditionalDatas* AOther, TADMergeOptions AOptions);
    // Clears the list and, for the list of a document, loads the default
    // scheme of the document's class; nothing while read from a stream.
    void ResetToDefaultScheme();

    // The fields whose names the scheme also has, those it lacks, and those it
    // lacks that hold data: long captions of captions fields, "<name>" of the
    // others, joined by ", ". By name, a missing scheme gives an empty text.
    QString OverlappedFields(const QString& AName, bool APrivate);
    QString OverlappedFields(const QString& AFileName);
    QString UniqueFields(const QString& AName, bool APrivate);
    QString UniqueFields(const QString& AFileName);
    QString UniqueFieldsWithData(const QString& AName, bool APrivate);
    QString UniqueFieldsWithData(const QString& AFileName);
    // Deletes, from the end, every field whose name the scheme lacks.
    void DeleteUniqueFields(const QString& AName, bool APrivate);
    void DeleteUniqueFields(const QString& AFileName);

    // The owner when it is a calculation document.
    TSuperCalcModule* SuperCalcModule() const;
    const QString& CalculationFileName() const { return FCalculationFileName; }
    // Stores the name and evaluates the formulas.
    void SetCalculationFileName(const QString& Value);
    int32_t ControlWidth() const { return FControlWidth; }
    void SetControlWidth(int32_t Value) { FControlWidth = Value; }
    bool AfterDataChangeProcessing() const { return FAfterDataChangeProcessing; }

    TEventList* OnBeforeDataChange() const { return FOnBeforeDataChange.get(); }
    TEventList* OnAfterDataChange() const { return FOnAfterDataChange.get(); }
    TEventList* OnBeforeDefChange() const { return FOnBeforeDefChange.get(); }
    TEventList* OnAfterDefChange() const { return FOnAfterDefChange.get(); }

private:
    // Body inside BeforeDefChange ... AfterDefChange (closed also on failure).
    template <class TBody> auto InDefChange(TBody&& Body);
    bool Matches(int32_t Index) const;
    // Which fields of this list the listings and deletions of a scheme take.
    enum TSchemeFieldSelection : uint8_t { sfsOverlapped, sfsUnique, sfsUniqueWithData };
    QString SchemeFields(const QString& AFileName, TSchemeFieldSelection ASelection);
    // The fields of the other list replace this list's fields.
    void TakeFields(TFQAdditionalDatas& AOther);
    // Writes without asking.
    void WriteSchemeFile(const QString& AFileName);

    std::vector<TFQAdditionalData*> FList;
    TEFindMode FFindMode = fmName;
    int32_t FFindIndex = -1;
    std::unique_ptr<TFQAdditionalData> FFindItem;
    QString FFindText;
    std::vector<std::unique_ptr<TControlMsg>> FControlMsgList;
    int32_t FControlWidth = 260;
    bool FWantEditingChange = false;
    bool FAfterDataChangeProcessing = false;
    QString FCalculationFileName;
    int32_t FDataChangeCounter = 0;
    int32_t FDefChangeCounter = 0;
    // Formula evaluation in progress, and a further pass asked for meanwhile.
    bool FCalculatingFormulas = false;
    bool FFormulasAgain = false;
    // Reading the fields from a component stream.
    bool FStreamLoading = false;
    std::unique_ptr<TEventList> FOnBeforeDataChange;
    std::unique_ptr<TEventList> FOnAfterDataChange;
    std::unique_ptr<TEventList> FOnBeforeDefChange;
    std::unique_ptr<TEventList> FOnAfterDefChange;
};

template <class TBody> inline auto TFQAdditionalDatas::InDefChange(TBody&& Body) {
    BeforeDefChange();
    using TResult = decltype(Body());
    if constexpr (std::is_void_v<TResult>) {
        CompCalcLink::TryFinally(Body, [&] { AfterDefChange(); });
    } else {
        TResult result{};
        CompCalcLink::TryFinally([&] { result = Body(); }, [&] { AfterDefChange(); });
        return result;
    }
}

// The factory of a kind's class reference: the new field holds its reset value.
template <class T> QObject* CreateAddData(QObject* AOwner) {
    T* field = new T(AOwner);
    static_cast<TFQAdditionalData*>(field)->AfterConstruction();
    return field;
}

namespace FQAdditionalData {

// Appends the kind to the registry and registers its class by name.
void RegisterAddDataType(TFQAdditionalDataClass AClass);
// The registered kinds in registry order.
const std::vector<TFQAdditionalDataClass>& AddDataTypes();
// Clears the list; one line per kind (its type name), in registry order.
void GetAddDataTypes(QStringList& AStrings, std::vector<TFQAdditionalDataClass>& AKinds);
// The kind of that registered class name; nullptr for none.
TFQAdditionalDataClass AddDataTypeOfName(const QString& AClassName);

// The file of a scheme. A name with "/" is a file name, given "adt" unless it
// ends in it; any other name is a file of the private or public template
// folder, read in the current language's variant (".code" added) when there
// is one. Empty when the file is missing and AllowMissing is false, and under
// the automation server for any name that is not plain (no "/", "\", "..").
QString SchemeFileName(const QString& AName, bool APrivate, bool AllowMissing);
bool AddDataSchemeExists(const QString& AName, bool APrivate);
// The schemes of the template folders as identifiers with the marker kind's
// scope markers; the text is not used.
void GetAddDataSchemeList(TStringList& AStrings, TEPrivateMarker AMarkerKind, TETempScope AScope,
                          const QString& AUnused);

} // namespace FQAdditionalData
