// Calculation items: every value a module shows, takes from the user, looks
// up or computes. An item keeps its text, captions, notes and comments, who
// set it, whether a control may edit it, its detail level and its links to
// other items, and tells its module of every change. Also the text items.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/hostedservice/Fluvon.SaaS.Decl.h"
#include "base/rtl/Classes.h"
#include "core/framework/CompCalcLinkDecl.h"

#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>
#include <cstdint>
#include <utility>
#include <vector>

class TCalcModule;
class TFQFile;
class TOutputParameter;
class TXCalcListSwitch;
class TQorBinaryTag;
struct TClassInfo;

namespace CompCalcLink {
template <class T> T* ItemCast(TCalcItem* Item);
template <class T> const T* ItemCast(const TCalcItem* Item);
} // namespace CompCalcLink

// Base of all items. A target (an item whose source item is set) has no
// value of its own: it shows and edits the text, the states and the flags of
// its root item, but keeps its own name, captions, notes and counts. A data
// target gets a copy of its data source's text whenever that changes.
class TCalcItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(TStringList* NotesList READ GetStringListNotes WRITE SetStringListNotes)
    Q_PROPERTY(TStringList* CommentsList READ GetStringListComments WRITE SetStringListComments)
    Q_PROPERTY(bool OutDated READ GetOutDated WRITE SetOutDated)

public:
    // The owner becomes the module; it must be a TCalcModule or nullptr
    // (anything else raises EFQInternal).
    explicit TCalcItem(QObject* AOwner = nullptr);
    ~TCalcItem() override;

    static const TClassInfo* ClassInfo();

    // The item as a parameter: what qobject_cast<TCalcParameter*> answers for
    // it at this moment (also while a parameter's part is made or taken
    // down), without the walk of the class chain; the calculations ask the
    // parameter cast more than any other. See CompCalcLink::ParameterCast.
    // Asked through CompCalcLink::ItemCast, which gives the changeable item
    // back for a changeable one.
    virtual const TCalcParameter* AsCalcParameter() const { return nullptr; }
    // The same for the switch and result classes that the steps, the links
    // and the events ask for on every calculation.
    virtual const TCalcSwitch* AsCalcSwitch() const { return nullptr; }
    virtual const TCustomCalcMultiSwitch* AsMultiSwitch() const { return nullptr; }
    virtual const TXCalcListSwitch* AsListSwitch() const { return nullptr; }
    virtual const TOutputParameter* AsOutputParameter() const { return nullptr; }

    // Captions, flags, input state, notes and comments of another item.
    virtual void Assign(const QObject* Source);

    // Names and texts.
    const QString& Name() const { return fName; }
    virtual void SetName(const QString& Value);
    // Translated when the item has a name.
    virtual QString GetCaption() const;
    virtual void SetCaption(const QString& Value);
    virtual QString GetShortCaption() const;
    virtual void SetShortCaption(const QString& Value);
    virtual void AssignCaptions(const TCalcItem* Source);
    virtual QString TranslateString(const QString& Text) const;
    virtual QString GetHint(TEAutoHint AutoHint) const;
    virtual QString GetText() const;
    // No read-only test here: editing controls ask GetCanModify.
    virtual void SetText(const QString& InpText);
    // What a control shows.
    virtual QString GetDisplayText() const;

    TCalcModule* CalcModule() const { return fCalcModule; }
    // Set when the item's destruction has begun.
    bool GetWillSoonBeDestroyed() const { return fWillSoonBeDestroyed; }
    // Replaces the reference only.
    virtual void SetCalcModule(TCalcModule* Value);

    // Input state and flags; a target answers and sets those of its source.
    virtual tInputState GetInputState() const;
    virtual void SetInputState(tInputState Value);
    virtual bool GetOverruled() const;
    // Overruling makes a calculated value a user value; withdrawing it makes
    // it calculated again and recalculates.
    virtual void SetOverruled(bool Value);
    virtual bool GetSetByProgram() const;
    virtual void SetSetByProgram(bool Value);
    virtual bool GetCanBeOverruled() const;
    virtual void SetCanBeOverruled(bool Value);
    // Withdraws a user's overruling before the item stops being overrulable.
    virtual void SetAndCheckCanBeOverruled(bool Value);
    virtual bool GetModified() const;
    // Modifying makes a database value a user value; withdrawing it makes it
    // a database value again and recalculates.
    virtual void SetModified(bool Value);
    virtual bool GetCanBeModified() const;
    virtual void SetCanBeModified(bool Value);
    // Also true while the module is read-only.
    virtual bool GetReadOnly() const;
    virtual void SetReadOnly(bool Value);
    virtual bool GetEnabled() const;
    virtual void SetEnabled(bool Value);
    // Whether the item takes part in the current calculation variant.
    virtual bool GetUtilized() const;
    virtual void SetUtilized(bool Value);
    virtual bool GetShowAlways() const;
    virtual void SetShowAlways(bool Value);
    // The item's row keeps its place on a page while the item is not used:
    // whether it is used follows from what was typed (the medium's state),
    // and a row that came and went would move the fields below it.
    bool GetHoldsPlace() const;
    void SetHoldsPlace(bool Value);
    bool GetImportant() const;
    void SetImportant(bool Value);
    bool GetUseInGraphics() const;
    void SetUseInGraphics(bool Value);
    bool GetOutDated() const;
    // An outdated item with a text gets message 925.
    void SetOutDated(bool Value);
    virtual TEDetailLevel GetDetailLevel() const;
    virtual void SetDetailLevel(TEDetailLevel Value);

    // Derived states.
    virtual tDisplayState GetDisplayState() const;
    // The state its controls show: the display state, but an item that holds
    // its place shows disabled and empty where it would be hidden.
    tDisplayState GetControlDisplayState() const;
    // The detail level its controls are shown at: an item that holds its
    // place is shown in the view with few details too, whatever the state
    // lets its own level be.
    TEDetailLevel GetPlaceDetailLevel() const;
    virtual bool GetCanModify() const;
    // True for a data target and for a user value: not the calculation's to set.
    bool GetDoNotCalculate() const;

    // Use count: how many calculations read the item.
    virtual bool GetIsUsed() const;
    virtual void SetIsUsed(bool Value);
    virtual bool CheckWhetherUsedOrNot() const;
    virtual int32_t GetXTimesInUse() const { return fXTimesInUse; }
    virtual void SetXTimesInUse(int32_t Value) { fXTimesInUse = Value; }
    // Trouble-maker count, kept by the message container.
    int32_t GetXTroubleMaker() const { return fXTroubleMaker; }
    virtual void SetXTroublemaker(int32_t Value);
    virtual bool GetTroubleMaker() const { return fXTroubleMaker > 0; }
    virtual tCalcMessageType GetTroubleType() const;
    virtual QString GetCalcMessage() const;
    // A text is there and, unless MinType is cmCalculationError, the trouble
    // type is MinType or milder.
    bool IsAvailable(tCalcMessageType MinType) const;
    // The items the user should look at when this one shows a problem.
    void GetTroubleMakers(std::vector<TCalcItem*>& List);
    // The root of a chain and every target below it that is in use.
    void GetDirectAccessableCalcItems(std::vector<TCalcItem*>& List);
    // The controls showing this item through the calculation sources of its
    // module, in source order, as hint/control pairs; nothing without a module.
    void GetAnyConnectedWinControls(std::vector<std::pair<QString, QObject*>>& List);
    // Only those that can be made visible.
    void GetFocusableConnectedWinControls(std::vector<std::pair<QString, QObject*>>& List);
    virtual void ClearMessages();

    // Notes (own) and comments (the root's).
    TStringList* GetStringListNotes() const { return &fStringListNotes; }
    virtual void SetStringListNotes(TStringList* Value);
    TStringList* GetStringListComments() const;
    virtual void SetStringListComments(TStringList* Value);
    virtual void AssignNotes(const TStringList& Value);
    virtual void AssignComments(const TStringList& Value);
    virtual void AssignComments(const QString& Value);
    virtual void ClearNotes();
    virtual void ClearComments();
    virtual bool GetHasNotes() const;
    virtual bool GetHasComments() const;

    // Links.
    TCalcItem* GetSourceCalcItem() const { return fSourceCalcItem; }
    // Raises ECompCalcLink when the two items would name each other.
    virtual void SetSourceCalcItem(TCalcItem* Item);
    TCalcItem* GetDataSourceCalcItem() const { return fDataSourceCalcItem; }
    virtual void SetDataSourceCalcItem(TCalcItem* Item);
    // The end of the chain of sources, the item itself without one. No item
    // class answers it itself, and the flags kept at the root read it often.
    TCalcItem* GetRootCalcItem() const {
        const TCalcItem* item = this;
        while (item->fSourceCalcItem)
            item = item->fSourceCalcItem;
        return const_cast<TCalcItem*>(item);
    }
    virtual bool GetIsTarget() const { return fSourceCalcItem != nullptr; }
    virtual bool GetIsSource() const { return !fTargetCalcItems.empty(); }
    virtual bool GetIsDataTarget() const { return fDataSourceCalcItem != nullptr; }
    virtual bool GetIsDataSource() const { return !fDataTargetCalcItems.empty(); }
    const std::vector<TCalcItem*>& TargetCalcItems() const { return fTargetCalcItems; }
    const std::vector<TCalcItem*>& DataTargetCalcItems() const { return fDataTargetCalcItems; }
    virtual bool HasTargetCalcItem(const TCalcItem* Value) const;
    // Changes whenever any item anywhere gains or loses a source or a target:
    // what is worked out from the links may be kept while it stays.
    static uint64_t LinksStamp();
    virtual void AddTarget(TCalcItem* Item);
    virtual void RemoveTarget(TCalcItem* Item);
    virtual void AddDataTarget(TCalcItem* Item);
    virtual void RemoveDataTarget(TCalcItem* Item);
    // Keep what the item shows while it is relinked.
    virtual void StoreField();
    virtual void RestoreField();
    virtual void CallEventIfNecessary();

    // Notifications of the module, each inside an update bracket of it.
    virtual void DoAfterSetParameter();
    virtual void DoAfterSetValueParameter();
    virtual void DoAfterChangeInputState();
    virtual void DoAfterSetNotes();
    virtual void DoAfterSetComments();
    virtual void DoAfterTranslate();
    virtual void RefreshControls(tCalcEvent ACalcEvent);
    // Passes a value on to the data targets and the targets.
    virtual void PumpData(const QString& Text, bool Utilized, bool Used, bool Modified,
                          bool Overruled);

    // State changes used by the modules.
    virtual void IsNotLongerCalculated();
    void IsLookedUpAgain(bool DenyModification);
    virtual void IsCalculatedAgain();
    virtual void StornoDataValue();
    virtual void Storno();
    // A text and the input state it comes with (a database lookup, a result).
    virtual void SetValuesParallel(const QString& Value, tInputState Initiator);
    // The item's attributes in its own tag of a calculation file; raises
    // "Tag not Assigned!" without a tag. Loading without a tag does nothing.
    virtual void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag);
    virtual void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag);
    // The text StdValue when the hosted configuration allows the restriction,
    // else ResValue on a read-only, disabled and invisible item.
    virtual void CheckSaasAvailability(const QString& StdValue, const QString& ResValue,
                                       TECustomRestrictions SaasRestriction);

protected:
    // The module exists and is not being destroyed.
    bool HasLiveModule() const;
    // The input-state rules of a parallel set: applies the value through Apply
    // where the current state allows it; false when the value was refused.
    bool ApplyParallel(bool ValueChanged, bool SameState, tInputState Initiator,
                       const std::function<void()>& Apply);
    // PumpData with the item's state, then Event on the module, in a bracket.
    void NotifyModule(tCalcEvent Event);
    // Unlinks the item from its sources and targets; called by the
    // destructors of the classes whose state targets read.
    void PrepareDestruction();
    // The module's calculation after an overruling or modification was withdrawn.
    void Recalculate();
    // Raises ECompCalcLink when Item is this item or has this item as its source.
    void CheckSourceCircle(const TCalcItem* Item) const;
    // Takes Item as the source once the old one let go of this item: marks
    // the links changed, joins Item's targets (none: the own field comes
    // back) and tells the module.
    void AttachSourceCalcItem(TCalcItem* Item);

    QString fName;
    QString fCaption;
    QString fShortCaption;
    QString fText;
    QString fTextStore;
    bool fEnabledStore = false;
    TCalcModule* fCalcModule = nullptr;
    bool fWillSoonBeDestroyed = false;
    tInputState fInputState = isUser;
    bool fOverruled = false;
    bool fSetByProgram = false;
    bool fCanBeOverruled = false;
    bool fModified = false;
    bool fCanBeModified = true;
    bool fReadOnly = false;
    bool fEnabled = true;
    // A target copies its source's answer when asked.
    mutable bool fUtilized = true;
    bool fShowAlways = false;
    bool fHoldsPlace = false;
    bool fImportant = false;
    int32_t fXTimesInUse = 0;
    int32_t fXTroubleMaker = 0;
    TEDetailLevel fDetailLevel = dlLow;
    bool fUseInGraphics = true;
    // Every change of fSourceCalcItem or fTargetCalcItems calls LinksChanged.
    static void LinksChanged();
    TCalcItem* fSourceCalcItem = nullptr;
    // The source as a T, for items that read their source at every read of
    // their own: the cast found is kept in Kept while the links stay as they
    // were (a source loses its targets before it is taken apart, and every
    // change of a source moves the stamp); a failed cast is not kept.
    template <class T> T* SourceAs(T*& Kept, uint64_t& KeptStamp) const {
        if (!fSourceCalcItem) return nullptr;
        const uint64_t links = LinksStamp();
        if (!Kept || KeptStamp != links || static_cast<TCalcItem*>(Kept) != fSourceCalcItem) {
            Kept = CompCalcLink::ItemCast<T>(fSourceCalcItem);
            KeptStamp = links;
        }
        return Kept;
    }
    std::vector<TCalcItem*> fTargetCalcItems;
    TCalcItem* fDataSourceCalcItem = nullptr;
    std::vector<TCalcItem*> fDataTargetCalcItems;
    // Published as lists that readers fill in place.
    mutable TStringList fStringListNotes;
    mutable TStringList fStringListComments;
    bool fOutDated = false;
};

// A plain text value.
class tCalcString : public TCalcItem {
    Q_OBJECT
    Q_PROPERTY(bool Overruled READ GetOverruled WRITE SetOverruled)
    Q_PROPERTY(bool Modified READ GetModified WRITE SetModified)
    Q_PROPERTY(QString Text READ GetText WRITE SetText)

public:
    explicit tCalcString(QObject* AOwner = nullptr);
    ~tCalcString() override;

    static const TClassInfo* ClassInfo();

    void Assign(const QObject* Source) override;
    void Storno() override;
    void SaveToTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
};

// A text of the document header: raises no change events.
class THeaderString : public tCalcString {
    Q_OBJECT

public:
    explicit THeaderString(QObject* AOwner = nullptr);
    ~THeaderString() override;

    static const TClassInfo* ClassInfo();

    void DoAfterSetParameter() override;
};

// A text whose change makes the module calculate.
class TCalcRelevantString : public tCalcString {
    Q_OBJECT

public:
    explicit TCalcRelevantString(QObject* AOwner = nullptr);
    ~TCalcRelevantString() override;

    static const TClassInfo* ClassInfo();

    void DoAfterSetValueParameter() override;
    void LoadFromTag(TFQFile* AFile, TQorBinaryTag* ATag) override;
};

namespace CompCalcLink {

// qobject_cast<T*>(Item), by the item's own answer where it has one (also
// while it is made or taken down), else by qobject_cast.
template <class T> const T* ItemCast(const TCalcItem* Item) {
    if (!Item) return nullptr;
    if constexpr (std::is_same_v<T, TCalcParameter>)
        return Item->AsCalcParameter();
    else if constexpr (std::is_same_v<T, TCalcSwitch>)
        return Item->AsCalcSwitch();
    else if constexpr (std::is_same_v<T, TCustomCalcMultiSwitch>)
        return Item->AsMultiSwitch();
    else if constexpr (std::is_same_v<T, TXCalcListSwitch>)
        return Item->AsListSwitch();
    else if constexpr (std::is_same_v<T, TOutputParameter>)
        return Item->AsOutputParameter();
    else
        return qobject_cast<const T*>(Item);
}
template <class T> T* ItemCast(TCalcItem* Item) {
    return const_cast<T*>(ItemCast<T>(static_cast<const TCalcItem*>(Item)));
}

// The parameter cast, the one the calculations ask most.
inline TCalcParameter* ParameterCast(TCalcItem* Item) {
    return ItemCast<TCalcParameter>(Item);
}
inline const TCalcParameter* ParameterCast(const TCalcItem* Item) {
    return ItemCast<TCalcParameter>(Item);
}

// The name of the item's module, as messages name it; empty without a module.
QString ModuleNameOf(const TCalcItem* Item);

} // namespace CompCalcLink
