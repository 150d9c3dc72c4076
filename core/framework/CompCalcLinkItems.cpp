/*
 * Implements the items of a calculation: values with a text, an input state and flags, which
 * report their changes to the module that owns them. An item linked to a source keeps hardly any
 * state of its own: getters and setters follow the link to the item at the root, while notes stay
 * with each item. A data link copies instead: on a notification PumpData writes text and flags
 * into the data targets. A setter compares, stores, then notifies through DoAfterSetParameter or
 * DoAfterSetValueParameter, and NotifyModule pumps the data before it raises the module's event.
 * Links must be undone before an item goes, which PrepareDestruction does from both ends.
 */
#include "core/framework/CompCalcLinkItems.h"

#include "base/declarations/FQExceptions.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/ClassRegistry.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/KeptClassAnswers.h"

#include <algorithm>
#include <atomic>

using namespace CompCalcLink;

namespace {

// Whether an item is in use asks it of the module of every target.
bool IsMainModule(const TCalcModule* Module) {
    // A null module counts as not being a main module, so in CheckWhetherUsedOrNot a target
    // without module makes its source count as used.
    return Module && InheritsKept<TMainCalcModule>(Module);
}

// The item and, depth first, every item below it in the target lists that is in use.
void CollectItemsInUse(TCalcItem* Item, std::vector<TCalcItem*>& List) {
    // An item not in use is left out, yet the walk goes on below it, so its used targets are still
    // found. The recursion carries no mark of visited items and relies on target lists that form
    // no circle.
    if (Item->GetXTimesInUse() > 0 && std::find(List.begin(), List.end(), Item) == List.end())
        List.push_back(Item);
    for (TCalcItem* target : Item->TargetCalcItems())
        CollectItemsInUse(target, List);
}

ECompCalcLink CircularReference(const TCalcItem* A, const TCalcItem* B) {
    return ECompCalcLink(rsFatalError() + rsCircularReference(A->Name(), ModuleNameOf(A), B->Name(),
                                                              ModuleNameOf(B)));
}

void RemoveFrom(std::vector<TCalcItem*>& List, TCalcItem* Item, bool& Found) {
    const auto it = std::find(List.begin(), List.end(), Item);
    Found = it != List.end();
    if (Found) List.erase(it);
}

} // namespace

// ---- TCalcItem ------------------------------------------------------------------------

TCalcItem::TCalcItem(QObject* AOwner) : QObject(AOwner) {
    // An item may live without owner and then notifies nobody. Any other owner must be a module;
    // the throw leaves the constructor, so the destructor does not run for such an item.
    if (AOwner) {
        fCalcModule = CastKept<TCalcModule>(AOwner);
        if (!fCalcModule)
            throw EFQInternal(QStringLiteral("Das CalcItem braucht ein CalcModule als Besitzer"));
    }
}

TCalcItem::~TCalcItem() {
    // Links go first, while the module still knows the item; the module then drops it from its
    // list. A module that is itself being destroyed is not called any more.
    PrepareDestruction();
    if (HasLiveModule()) fCalcModule->RemoveCalcItem(this);
}

void TCalcItem::PrepareDestruction() {
    // The flag makes a second call do nothing and must be set before the links are cut: the link
    // setters read it and then skip restoring values into an item that is about to go.
    if (fWillSoonBeDestroyed) return;
    fWillSoonBeDestroyed = true;
    SetSourceCalcItem(nullptr);
    SetDataSourceCalcItem(nullptr);
    // Each call makes the target call RemoveTarget on this item, which shortens the list and so
    // ends the loop. The target is not dying itself: it stores the text it still reads through the
    // link and keeps it as its own. Going from the back avoids moving the remaining entries.
    while (!fTargetCalcItems.empty())
        fTargetCalcItems.back()->SetSourceCalcItem(nullptr);
    while (!fDataTargetCalcItems.empty())
        fDataTargetCalcItems.back()->SetDataSourceCalcItem(nullptr);
}

const TClassInfo* TCalcItem::ClassInfo() {
    // Built at the first call and kept for the run. Derived classes hand over the info of their
    // base here, so the chain follows the inheritance and must be kept in step with it.
    static const TClassInfo info = ItemClassInfo<TCalcItem>(nullptr);
    return &info;
}

// Asked before events are sent: a module in destruction may have given up what its event handling
// needs, though the pointer is still set.
bool TCalcItem::HasLiveModule() const {
    return fCalcModule && !fCalcModule->IsDestroying();
}

void TCalcItem::NotifyModule(tCalcEvent Event) {
    if (!HasLiveModule()) return;
    TModuleUpdateScope bracket(fCalcModule, true);
    // The data targets receive the values before the event, so whatever the module does in answer
    // to it already meets the copies in their new state.
    PumpData(GetText(), GetUtilized(), GetIsUsed(), GetModified(), GetOverruled());
    fCalcModule->CalcEvent(Event, this);
}

void TCalcItem::Recalculate() {
    // In a main module the event names the item that changed; another module is calculated
    // directly, without being told which item was the cause.
    if (IsMainModule(fCalcModule))
        fCalcModule->CalcEvent(ceValueFieldChange, this);
    else
        fCalcModule->Calculate();
}

void TCalcItem::Assign(const QObject* Source) {
    // An object that is no item is ignored, and so is null. The text is not copied here;
    // tCalcString adds it in its own Assign.
    const auto* source = qobject_cast<const TCalcItem*>(Source);
    if (!source) return;
    AssignCaptions(source);
    SetOverruled(source->GetOverruled());
    SetModified(source->GetModified());
    SetCanBeOverruled(source->GetCanBeOverruled());
    SetCanBeModified(source->GetCanBeModified());
    // Must follow the overruled and modified flags, since their setters change the input state
    // themselves. With a source in isUser that is not overruled and a target that is,
    // SetOverruled(false) first leaves isCalculated, and this line then brings isUser.
    SetInputState(source->GetInputState());
    SetReadOnly(source->GetReadOnly());
    SetEnabled(source->GetEnabled());
    SetUtilized(source->GetUtilized());
    // Notes come from the source's own field, comments through its getter, because comments may
    // belong to the item it is linked to.
    AssignNotes(source->fStringListNotes);
    AssignComments(*source->GetStringListComments());
}

// ---- names and texts ------------------------------------------------------------------

void TCalcItem::SetName(const QString& Value) {
    fName = Value;
}

QString TCalcItem::GetCaption() const {
    // The field holds the untranslated text and translation happens at each read. An item without
    // a name shows its caption exactly as stored.
    return fName.isEmpty() ? fCaption : TranslateString(fCaption);
}

void TCalcItem::SetCaption(const QString& Value) {
    if (Value == fCaption) return;
    fCaption = Value;
    DoAfterSetParameter();
}

QString TCalcItem::GetShortCaption() const {
    return fName.isEmpty() ? fShortCaption : TranslateString(fShortCaption);
}

void TCalcItem::SetShortCaption(const QString& Value) {
    if (Value == fShortCaption) return;
    fShortCaption = Value;
    DoAfterSetParameter();
}

void TCalcItem::AssignCaptions(const TCalcItem* Source) {
    if (!Source) return;
    // Copies the stored texts, not the results of the getters; otherwise a translated caption
    // would be kept and later sent through translation again.
    SetCaption(Source->fCaption);
    SetShortCaption(Source->fShortCaption);
}

QString TCalcItem::TranslateString(const QString& Text) const {
    return Rtl::Translate(Text);
}

QString TCalcItem::GetHint(TEAutoHint AutoHint) const {
    const QString caption = GetCaption();
    switch (AutoHint) {
    case ahNo:
        return QString();
    case ahShort: {
        const QString shortCaption = GetShortCaption();
        return shortCaption.isEmpty() ? caption : shortCaption;
    }
    case ahLong:
        return caption;
    case ahLongShort:
        return caption + QStringLiteral(" - ") + GetShortCaption();
    case ahAuto: {
        const QString shortCaption = GetShortCaption();
        // The short caption is added only where it tells more: "Length" with "L" gives "Length -
        // L", "Length" with "Length" gives "Length", and an empty caption with "L" gives "L". The
        // ahLongShort case above joins both without this test.
        if (shortCaption != caption && !shortCaption.isEmpty())
            return caption.isEmpty() ? shortCaption
                                     : caption + QStringLiteral(" - ") + shortCaption;
        return caption;
    }
    }
    return caption;
}

QString TCalcItem::GetText() const {
    return fSourceCalcItem ? fSourceCalcItem->GetText() : fText;
}

void TCalcItem::SetText(const QString& InpText) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetText(InpText);
        return;
    }
    const bool changed = InpText != fText;
    // Sent while fText still holds the old text, so the module can react to the state before the
    // change. Moving it below the assignment would take that state away.
    if (changed && HasLiveModule()) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fText = InpText;
    // Goes through the value notification and not the plain one, because classes such as
    // TCalcRelevantString raise a different event for a changed value.
    if (changed) DoAfterSetValueParameter();
}

QString TCalcItem::GetDisplayText() const {
    if (fSourceCalcItem) return fSourceCalcItem->GetDisplayText();
    const tDisplayState state = GetDisplayState();
    // A disabled or cut-off item shows a translated word for its state in place of the value. Code
    // that needs the value itself has to use GetText.
    if (state == dsDisabled || state == dsCutOff)
        return Rtl::Translate(QString::fromUtf16(cDisplayState[state]));
    return GetText();
}

void TCalcItem::SetCalcModule(TCalcModule* Value) {
    // Changes the pointer alone: neither the old nor the new module is told, and no item list is
    // altered here.
    fCalcModule = Value;
}

// ---- input state and flags ------------------------------------------------------------

tInputState TCalcItem::GetInputState() const {
    return fSourceCalcItem ? fSourceCalcItem->GetInputState() : fInputState;
}

void TCalcItem::SetInputState(tInputState Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetInputState(Value);
        return;
    }
    if (Value == fInputState) return;
    fInputState = Value;
    // The module updates its view of the item before the two notifications, and each of them is
    // sent only on a real change of state.
    if (HasLiveModule()) fCalcModule->UpdateState(this);
    DoAfterChangeInputState();
    DoAfterSetParameter();
}

bool TCalcItem::GetOverruled() const {
    return fSourceCalcItem ? fSourceCalcItem->GetOverruled() : fOverruled;
}

void TCalcItem::SetOverruled(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetOverruled(Value);
        return;
    }
    if (Value == fOverruled) return;
    fOverruled = Value;
    // Without a live module the flag changes alone and the input state stays as it was.
    if (HasLiveModule()) {
        TModuleUpdateScope bracket(fCalcModule, false);
        if (Value) {
            SetInputState(isUser);
            // Needed although SetInputState updates too: if the state was isUser already, that
            // call returns early and the changed flag would not reach the module.
            fCalcModule->UpdateState(this);
        } else {
            SetInputState(isCalculated);
            // Withdrawing an override makes the value a calculated one again, so the user's number
            // must be replaced by a fresh result. An inactive or disabled module is not
            // calculated.
            if (fCalcModule->GetActive() && fCalcModule->GetEnabled()) Recalculate();
        }
    }
    DoAfterSetParameter();
}

bool TCalcItem::GetSetByProgram() const {
    return fSourceCalcItem ? fSourceCalcItem->GetSetByProgram() : fSetByProgram;
}

void TCalcItem::SetSetByProgram(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetSetByProgram(Value);
        return;
    }
    if (Value == fSetByProgram) return;
    fSetByProgram = Value;
    // Only giving the item back sets off a calculation; setting the flag passes silently.
    if (!Value && HasLiveModule() && fCalcModule->GetEnabled()) Recalculate();
}

bool TCalcItem::GetCanBeOverruled() const {
    return fSourceCalcItem ? fSourceCalcItem->GetCanBeOverruled() : fCanBeOverruled;
}

void TCalcItem::SetCanBeOverruled(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetCanBeOverruled(Value);
        return;
    }
    if (Value == fCanBeOverruled) return;
    fCanBeOverruled = Value;
    if (HasLiveModule()) fCalcModule->UpdateState(this);
}

void TCalcItem::SetAndCheckCanBeOverruled(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetAndCheckCanBeOverruled(Value);
        return;
    }
    if (Value == fCanBeOverruled) return;
    // Unlike SetCanBeOverruled, this withdraws an existing override together with the permission,
    // unless the program set the value. The override is lifted first, while the permission still
    // stands.
    if (!Value && fOverruled && !fSetByProgram) SetOverruled(false);
    fCanBeOverruled = Value;
    if (HasLiveModule()) fCalcModule->UpdateState(this);
}

bool TCalcItem::GetModified() const {
    return fSourceCalcItem ? fSourceCalcItem->GetModified() : fModified;
}

void TCalcItem::SetModified(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetModified(Value);
        return;
    }
    if (Value == fModified) return;
    fModified = Value;
    if (HasLiveModule()) {
        TModuleUpdateScope bracket(fCalcModule, true);
        if (Value) {
            SetInputState(isUser);
            fCalcModule->UpdateState(this);
        } else {
            // The counterpart of SetOverruled for database values: lifting the modification
            // returns to isDataBase, where lifting an override returns to isCalculated. Callers
            // that want another state have to set it afterwards.
            SetInputState(isDataBase);
            if (fCalcModule->GetActive() && fCalcModule->GetEnabled()) Recalculate();
        }
    }
    DoAfterSetParameter();
}

bool TCalcItem::GetCanBeModified() const {
    return fSourceCalcItem ? fSourceCalcItem->GetCanBeModified() : fCanBeModified;
}

void TCalcItem::SetCanBeModified(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetCanBeModified(Value);
        return;
    }
    if (Value == fCanBeModified) return;
    fCanBeModified = Value;
    if (HasLiveModule()) fCalcModule->UpdateState(this);
}

bool TCalcItem::GetReadOnly() const {
    // The item's own module is asked at each step of the link, so a read-only module anywhere
    // between this item and the root locks it, as does the flag of the root.
    const bool moduleReadOnly = fCalcModule && fCalcModule->GetReadOnly();
    if (fSourceCalcItem) return moduleReadOnly || fSourceCalcItem->GetReadOnly();
    return moduleReadOnly || fReadOnly;
}

void TCalcItem::SetReadOnly(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetReadOnly(Value);
        return;
    }
    if (Value == fReadOnly) return;
    fReadOnly = Value;
    if (HasLiveModule()) fCalcModule->UpdateState(this);
}

bool TCalcItem::GetEnabled() const {
    // No item class answers it itself: the root of the links keeps it.
    return GetRootCalcItem()->fEnabled;
}

void TCalcItem::SetEnabled(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetEnabled(Value);
    } else if (Value != fEnabled) {
        // Unchanged, nothing the windows show would change either.
        fEnabled = Value;
        if (HasLiveModule()) fCalcModule->UpdateState(this);
    }
    // The own count first: most items are marked by no message.
    if (GetTroubleMaker() && HasLiveModule() && !GetEnabled()) {
        TCalcItem* const items[] = {this};
        fCalcModule->RemoveMessagesOf(items, false, -1);
    }
}

bool TCalcItem::GetUtilized() const {
    // No item class answers it itself: every item on the way to the root of
    // the links takes over the root's flag.
    if (!fSourceCalcItem) return fUtilized;
    const TCalcItem* root = fSourceCalcItem->GetRootCalcItem();
    const bool value = root->fUtilized;
    // Writes in a getter on purpose: with A linked to B and B to C, reading A stores C's flag in A
    // and B. An item that is unlinked later goes on with the flag last read, since RestoreField
    // brings back just text and enabled state.
    for (const TCalcItem* item = this; item != root; item = item->fSourceCalcItem)
        item->fUtilized = value;
    return value;
}

void TCalcItem::SetUtilized(bool Value) {
    // As the show-always flag: the root of the links keeps it and tells it.
    TCalcItem* root = GetRootCalcItem();
    if (Value == root->fUtilized) return;
    root->fUtilized = Value;
    if (!root->HasLiveModule()) return;
    // An item no longer utilized must not keep messages, so they are removed before the module
    // updates its state.
    if (!Value && root->GetTroubleMaker()) {
        TCalcItem* const items[] = {root};
        root->fCalcModule->RemoveMessagesOf(items, false, -1);
    }
    root->fCalcModule->UpdateState(root);
    // Switched on outside an update of the module, the item counts as a changed value, which can
    // lead to a calculation for classes that raise ceValueFieldChange. Within an update, or when
    // switched off, the plain notification is enough.
    if (Value && root->fCalcModule->OwnUpdateCounter() < 1)
        root->DoAfterSetValueParameter();
    else
        root->DoAfterSetParameter();
}

bool TCalcItem::GetShowAlways() const {
    // Notes of any item down to the root, or the root's own flags (no item
    // class answers them itself, so they are read from the fields).
    const TCalcItem* item = this;
    for (; item->fSourceCalcItem; item = item->fSourceCalcItem)
        if (item->fStringListNotes.Count() > 0) return true;
    // An override counts only while overruling is permitted, whereas a modification counts without
    // that question.
    return item->fStringListNotes.Count() > 0 || (item->fOverruled && item->fCanBeOverruled) ||
           item->fModified || item->fShowAlways;
}

void TCalcItem::SetShowAlways(bool Value) {
    // A target passes the flag on to its source, and no item class takes it
    // itself: the root of the links keeps it.
    TCalcItem* root = GetRootCalcItem();
    // Compared with the field and not with GetShowAlways, which is also true because of notes or
    // an override; the flag itself could then not be set.
    if (Value == root->fShowAlways) return;
    root->fShowAlways = Value;
    root->DoAfterSetParameter();
}

bool TCalcItem::GetHoldsPlace() const {
    return GetRootCalcItem()->fHoldsPlace;
}

void TCalcItem::SetHoldsPlace(bool Value) {
    // As the show-always flag: the root of the links keeps it.
    TCalcItem* root = GetRootCalcItem();
    if (Value == root->fHoldsPlace) return;
    root->fHoldsPlace = Value;
    if (root->HasLiveModule()) root->fCalcModule->UpdateState(root);
}

bool TCalcItem::GetImportant() const {
    return fSourceCalcItem ? fSourceCalcItem->GetImportant() : fImportant;
}

void TCalcItem::SetImportant(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetImportant(Value);
        return;
    }
    if (Value == fImportant) return;
    fImportant = Value;
    DoAfterSetParameter();
}

bool TCalcItem::GetUseInGraphics() const {
    return fSourceCalcItem ? fSourceCalcItem->GetUseInGraphics() : fUseInGraphics;
}

void TCalcItem::SetUseInGraphics(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetUseInGraphics(Value);
        return;
    }
    if (Value == fUseInGraphics) return;
    fUseInGraphics = Value;
    DoAfterSetParameter();
}

bool TCalcItem::GetOutDated() const {
    return fSourceCalcItem ? fSourceCalcItem->GetOutDated() : fOutDated;
}

void TCalcItem::SetOutDated(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetOutDated(Value);
        return;
    }
    if (Value != fOutDated) {
        // The message goes before the flag and its notification, so receivers do not find an item
        // that is up to date and still carries it.
        if (!Value && HasLiveModule()) {
            TCalcItem* const items[] = {this};
            fCalcModule->RemoveMessagesOf(items, false, 925);
        }
        fOutDated = Value;
        DoAfterSetParameter();
    }
    // Stands outside the test for a change: a repeated true asks for the message again. An item
    // that was empty when first marked thus gets its message when it is marked once more with a
    // text. An empty item gets none.
    if (Value && HasLiveModule() && !GetText().isEmpty()) {
        TCalcItem* const items[] = {this};
        fCalcModule->CreateMessage(925, items, cNegligible - 3);
    }
}

TEDetailLevel TCalcItem::GetDetailLevel() const {
    return fSourceCalcItem ? fSourceCalcItem->GetDetailLevel() : fDetailLevel;
}

void TCalcItem::SetDetailLevel(TEDetailLevel Value) {
    // As the show-always flag: the root of the links keeps the level.
    TCalcItem* root = GetRootCalcItem();
    if (Value == root->fDetailLevel) return;
    root->fDetailLevel = Value;
    if (root->HasLiveModule()) root->fCalcModule->UpdateState(root);
}

// ---- derived states -------------------------------------------------------------------

tDisplayState TCalcItem::GetDisplayState() const {
    // The root answers, and so it is the detail level of the root's module that decides, not that
    // of the module this item belongs to.
    if (fSourceCalcItem) return fSourceCalcItem->GetDisplayState();
    // The order of the tests is the rank of the states: not utilized or below the module's detail
    // level hides the item, even if it is disabled as well; disabled in turn ranks before
    // read-only. Without a module there is no level to fall short of.
    if (!GetUtilized()) return dsInvisible;
    const TEDetailLevel level = GetDetailLevel();
    const bool visible =
        level != dlInvisible && (!fCalcModule || level >= fCalcModule->GetDetailLevel());
    if (!visible) return dsInvisible;
    if (!GetEnabled()) return dsDisabled;
    return GetCanModify() ? dsNormal : dsReadOnly;
}

tDisplayState TCalcItem::GetControlDisplayState() const {
    const tDisplayState state = GetDisplayState();
    // A hidden item that holds its place appears as disabled, so the controls around it need not
    // move. The other states pass unchanged.
    return state == dsInvisible && GetHoldsPlace() ? dsDisabled : state;
}

TEDetailLevel TCalcItem::GetPlaceDetailLevel() const {
    return GetHoldsPlace() ? dlLow : GetDetailLevel();
}

bool TCalcItem::GetCanModify() const {
    if (GetReadOnly() || !GetUtilized()) return false;
    const tInputState state = GetInputState();
    if (state == isCalculated && !GetCanBeOverruled()) return false;
    if (state == isDataBase && !GetCanBeModified()) return false;
    // Catches an override whose permission was taken away later. SetOverruled(true) leaves the
    // state isUser, so after SetCanBeOverruled(false) the two tests above let the item pass and
    // this one refuses it.
    if (GetOverruled() && !GetCanBeOverruled()) return false;
    return true;
}

bool TCalcItem::GetDoNotCalculate() const {
    if (fSourceCalcItem) return fSourceCalcItem->GetDoNotCalculate();
    // An overruled or modified item is covered by isUser, because both setters put it into that
    // state.
    return GetIsDataTarget() || fInputState == isUser;
}

// ---- use and trouble-maker counts -----------------------------------------------------

bool TCalcItem::GetIsUsed() const {
    // A linked item asks its source, which then looks at all its targets. An item can therefore
    // count as used because of a sibling on the same source.
    return fSourceCalcItem ? fSourceCalcItem->GetIsUsed() : CheckWhetherUsedOrNot();
}

void TCalcItem::SetIsUsed(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetIsUsed(Value);
        return;
    }
    if (Value) {
        // Keeps a count that is already positive: 3 stays 3 on true and becomes 0 on false, while
        // 0 becomes 1 on true.
        if (fXTimesInUse <= 0) fXTimesInUse = 1;
    } else if (fXTimesInUse > 0) {
        fXTimesInUse = 0;
    }
}

bool TCalcItem::CheckWhetherUsedOrNot() const {
    bool result = fXTimesInUse > 0;
    if (!fCalcModule) return result;
    // With optimization switched off everything counts as used; the walk over the targets is
    // spared.
    if (fCalcModule->GetNoOptimization()) return true;
    for (const TCalcItem* target : fTargetCalcItems) {
        if (result) break;
        // A target in a module other than a main module is a use in itself. One in a main module
        // may be a mere relay, so it counts only if it is used in turn. The data targets below
        // follow the same rule.
        result = !IsMainModule(target->fCalcModule) || target->CheckWhetherUsedOrNot();
    }
    for (const TCalcItem* target : fDataTargetCalcItems) {
        if (result) break;
        result = !IsMainModule(target->fCalcModule) || target->CheckWhetherUsedOrNot();
    }
    return result;
}

void TCalcItem::SetXTroublemaker(int32_t Value) {
    if (Value == fXTroubleMaker) return;
    fXTroubleMaker = Value;
    DoAfterSetParameter();
    if (fXTroubleMaker < 0) fXTroubleMaker = 0;
}

tCalcMessageType TCalcItem::GetTroubleType() const {
    if (!GetTroubleMaker() || !fCalcModule || !fCalcModule->GetCalcMessages()) return cmNoError;
    return fCalcModule->GetCalcMessages()->GetMessageTypeOf(this);
}

QString TCalcItem::GetCalcMessage() const {
    if (!GetTroubleMaker() || !fCalcModule || !fCalcModule->GetCalcMessages()) return QString();
    return fCalcModule->GetCalcMessages()->GetMessageOf(this);
}

bool TCalcItem::IsAvailable(tCalcMessageType MinType) const {
    if (GetText().isEmpty()) return false;
    // With cmCalculationError any text that is not empty will do and no message is looked up;
    // other values are compared with the item's trouble type.
    return MinType == cmCalculationError || GetTroubleType() >= MinType;
}

void TCalcItem::GetTroubleMakers(std::vector<TCalcItem*>& List) {
    if (!fCalcModule) return;
    // A plain linked item has its value from the source, so the search goes on there. The item
    // itself is listed too if the user can change it, since an entry at this place would help as
    // well.
    if (fSourceCalcItem && !GetOverruled() && !GetModified()) {
        if (GetCanModify()) List.push_back(this);
        fSourceCalcItem->GetTroubleMakers(List);
        return;
    }
    if (GetInputState() == isCalculated) {
        // A calculated value cannot be corrected directly; the items to blame are those the module
        // names.
        if (fCalcModule->GetMessageCount() > 0 && fCalcModule->GetCalcMessages()) {
            std::vector<TCalcItem*> makers;
            fCalcModule->GetTroubleMakers(makers);
            for (TCalcItem* item : makers) {
                if (item->GetDisplayState() == dsInvisible) continue;
                const bool otherModule = item->GetRootCalcItem()->fCalcModule != fCalcModule;
                const bool plainTarget =
                    item->GetIsTarget() && !item->GetOverruled() && !item->GetModified();
                // Items whose root lies in another module are kept in any case. Within the own
                // module a plain target or a calculated item is dropped, as neither is a place for
                // an entry, while an input of the user is kept.
                if (otherModule || (!plainTarget && item->GetInputState() != isCalculated))
                    List.push_back(item);
            }
        }
        return;
    }
    if (GetCanModify() && fXTimesInUse > 0) List.push_back(this);
}

void TCalcItem::GetDirectAccessableCalcItems(std::vector<TCalcItem*>& List) {
    if (fSourceCalcItem)
        fSourceCalcItem->GetDirectAccessableCalcItems(List);
    else
        CollectItemsInUse(this, List);
}

void TCalcItem::GetAnyConnectedWinControls(std::vector<std::pair<QString, QObject*>>& List) {
    if (!fCalcModule) return;
    for (TCalcSource* source : fCalcModule->CalcSources())
        source->GetAnyConnectedWinControls(List, this);
}

void TCalcItem::GetFocusableConnectedWinControls(std::vector<std::pair<QString, QObject*>>& List) {
    if (!fCalcModule) return;
    for (TCalcSource* source : fCalcModule->CalcSources())
        source->GetFocusableConnectedWinControls(List, this);
}

void TCalcItem::ClearMessages() {
    if (fSourceCalcItem) {
        fSourceCalcItem->ClearMessages();
        return;
    }
    if (GetTroubleMaker() && fCalcModule && fCalcModule->GetCalcMessages())
        fCalcModule->GetCalcMessages()->RemoveMessagesOf(fCalcModule, this, -1);
}

// ---- notes and comments ---------------------------------------------------------------

void TCalcItem::SetStringListNotes(TStringList* Value) {
    if (Value) AssignNotes(*Value);
}

TStringList* TCalcItem::GetStringListComments() const {
    // Linked items share the list of the root, in contrast to the notes. The events for changed
    // comments come from AssignComments and ClearComments, so changes should go through these and
    // not through the pointer.
    return fSourceCalcItem ? fSourceCalcItem->GetStringListComments() : &fStringListComments;
}

void TCalcItem::SetStringListComments(TStringList* Value) {
    if (Value) AssignComments(*Value);
}

void TCalcItem::AssignNotes(const TStringList& Value) {
    // The test for the same list is more than a shortcut: Clear would empty the source before it
    // is copied. Equal texts raise no event.
    if (&Value == &fStringListNotes || Value.Text() == fStringListNotes.Text()) return;
    fStringListNotes.Clear();
    fStringListNotes.AddStrings(Value);
    DoAfterSetNotes();
}

void TCalcItem::AssignComments(const TStringList& Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->AssignComments(Value);
        return;
    }
    if (&Value == &fStringListComments || Value.Text() == fStringListComments.Text()) return;
    fStringListComments.Clear();
    fStringListComments.AddStrings(Value);
    DoAfterSetComments();
}

void TCalcItem::AssignComments(const QString& Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->AssignComments(Value);
        return;
    }
    const QString current = fStringListComments.Text();
    // The text of the list may end with a line break the given string lacks. "abc" against a
    // stored "abc\r\n" thus counts as unchanged and raises no event.
    if (current == Value || current == Value + QStringLiteral("\r\n")) return;
    fStringListComments.SetText(Value);
    DoAfterSetComments();
}

void TCalcItem::ClearNotes() {
    if (fStringListNotes.IsEmpty()) return;
    fStringListNotes.Clear();
    DoAfterSetNotes();
}

void TCalcItem::ClearComments() {
    if (fSourceCalcItem) {
        fSourceCalcItem->ClearComments();
        return;
    }
    if (fStringListComments.IsEmpty()) return;
    fStringListComments.Clear();
    DoAfterSetComments();
}

bool TCalcItem::GetHasNotes() const {
    return fStringListNotes.Count() > 0;
}

bool TCalcItem::GetHasComments() const {
    return GetStringListComments()->Count() > 0;
}

// ---- links ----------------------------------------------------------------------------

namespace {
std::atomic<uint64_t> gLinksStamp{CompCalcLink::NextChangeStamp()};
} // namespace

uint64_t TCalcItem::LinksStamp() {
    // One stamp serves the links of all items. Relaxed order is enough to compare stamps, but it
    // makes no other data visible to the reading thread.
    return gLinksStamp.load(std::memory_order_relaxed);
}

void TCalcItem::LinksChanged() {
    gLinksStamp.store(CompCalcLink::NextChangeStamp(), std::memory_order_relaxed);
}

void TCalcItem::SetSourceCalcItem(TCalcItem* Item) {
    if (Item == fSourceCalcItem) return;
    // Checked before anything is touched, so the throw leaves the old link intact.
    CheckSourceCircle(Item);
    // Has to run while the old link still stands, because the getters read through it. On
    // unlinking from a source with the text "7" this keeps "7" for RestoreField; on a first link
    // it keeps the item's own text for the comparison in CallEventIfNecessary.
    StoreField();
    if (fSourceCalcItem) fSourceCalcItem->RemoveTarget(this);
    AttachSourceCalcItem(Item);
}

void TCalcItem::AttachSourceCalcItem(TCalcItem* Item) {
    // Set before AddTarget and RestoreField. The event of AddTarget should already find the new
    // source, and the setters of RestoreField would write into the old source if the pointer were
    // still there. The caller must have checked the circle and stored the fields before.
    fSourceCalcItem = Item;
    // The place held by an item marked before it was linked stays held.
    if (Item && fHoldsPlace) Item->GetRootCalcItem()->fHoldsPlace = true;
    LinksChanged();
    if (!fWillSoonBeDestroyed) {
        if (Item)
            Item->AddTarget(this);
        else
            RestoreField();
    }
    if (HasLiveModule()) {
        fCalcModule->CalcEvent(ceUpdateState, this);
        CallEventIfNecessary();
    }
}

void TCalcItem::CheckSourceCircle(const TCalcItem* Item) const {
    // An item that is its own source would ask itself for ever.
    if (Item && (Item == this || Item->fSourceCalcItem == this))
        throw CircularReference(this, Item);
}

void TCalcItem::SetDataSourceCalcItem(TCalcItem* Item) {
    if (Item == fDataSourceCalcItem) return;
    if (Item && (Item == this || Item->fDataSourceCalcItem == this))
        throw CircularReference(this, Item);
    if (fDataSourceCalcItem) fDataSourceCalcItem->RemoveDataTarget(this);
    fDataSourceCalcItem = Item;
    // An item about to be destroyed needs no cleaned flags, and resetting them could start a
    // calculation.
    if (fWillSoonBeDestroyed) return;
    if (Item) {
        Item->AddDataTarget(this);
    } else {
        // The flags were pumped in by the source and make no sense without it. The text is not
        // cleared here, but lifting a flag may have it calculated anew.
        SetOverruled(false);
        SetModified(false);
    }
}

bool TCalcItem::HasTargetCalcItem(const TCalcItem* Value) const {
    return std::find(fTargetCalcItems.begin(), fTargetCalcItems.end(), Value) !=
           fTargetCalcItems.end();
}

void TCalcItem::AddTarget(TCalcItem* Item) {
    // Most items with targets have one; of the others most have a few, and
    // links are made one target at a time: room for four at the first spares
    // the steps of one, two and four.
    if (fTargetCalcItems.capacity() == 0) fTargetCalcItems.reserve(4);
    fTargetCalcItems.push_back(Item);
    LinksChanged();
    if (HasLiveModule()) fCalcModule->CalcEvent(ceUpdateState, Item);
}

void TCalcItem::RemoveTarget(TCalcItem* Item) {
    bool found = false;
    RemoveFrom(fTargetCalcItems, Item, found);
    if (found) LinksChanged();
    if (found && HasLiveModule()) fCalcModule->CalcEvent(ceUpdateState, Item);
}

void TCalcItem::AddDataTarget(TCalcItem* Item) {
    fDataTargetCalcItems.push_back(Item);
    // Gives the new target its text at once; the flags follow with the next PumpData.
    Item->SetText(GetText());
}

void TCalcItem::RemoveDataTarget(TCalcItem* Item) {
    bool found = false;
    RemoveFrom(fDataTargetCalcItems, Item, found);
}

void TCalcItem::StoreField() {
    fTextStore = GetText();
    fEnabledStore = GetEnabled();
}

void TCalcItem::RestoreField() {
    SetEnabled(fEnabledStore);
    SetText(fTextStore);
}

void TCalcItem::CallEventIfNecessary() {
    // After linking an item with "5" to a source with "7", the stored "5" differs and receivers
    // are told; with "5" in the source nothing they show has changed.
    if (GetText() != fTextStore) DoAfterSetParameter();
}

// ---- notifications --------------------------------------------------------------------

void TCalcItem::DoAfterSetParameter() {
    NotifyModule(ceFieldChange);
}

void TCalcItem::DoAfterSetValueParameter() {
    // By default a new value is treated like any other changed parameter. A class whose value
    // should set off a calculation overrides this, as TCalcRelevantString does.
    DoAfterSetParameter();
}

void TCalcItem::DoAfterChangeInputState() {
    if (!HasLiveModule()) return;
    TModuleUpdateScope bracket(fCalcModule, true);
    fCalcModule->CalcEvent(ceInputStateChange, this);
}

void TCalcItem::DoAfterSetNotes() {
    if (!HasLiveModule()) return;
    // The bracket joins both events into one update of the module: the general change and the one
    // that names the notes.
    TModuleUpdateScope bracket(fCalcModule, true);
    fCalcModule->CalcEvent(ceFieldChange, this);
    fCalcModule->CalcEvent(ceNotesChange, this);
}

void TCalcItem::DoAfterSetComments() {
    if (!HasLiveModule()) return;
    TModuleUpdateScope bracket(fCalcModule, true);
    fCalcModule->CalcEvent(ceFieldChange, this);
    fCalcModule->CalcEvent(ceCommentsChange, this);
}

void TCalcItem::DoAfterTranslate() {
    DoAfterSetParameter();
}

void TCalcItem::RefreshControls(tCalcEvent ACalcEvent) {
    if (HasLiveModule()) fCalcModule->CalcEvent(ACalcEvent, this);
}

void TCalcItem::PumpData(const QString& Text, bool Utilized, bool Used, bool Modified,
                         bool Overruled) {
    // By index: a receiver may unlink itself while it is told.
    for (std::size_t i = 0; i < fDataTargetCalcItems.size(); ++i) {
        TCalcItem* target = fDataTargetCalcItems[i];
        target->SetIsUsed(Used);
        target->SetModified(Modified);
        target->SetOverruled(Overruled);
        // Text comes last because lifting the flags above may start a calculation in the target's
        // module; the pumped value has to have the last word.
        target->SetText(Text);
    }
    for (std::size_t i = 0; i < fTargetCalcItems.size(); ++i)
        fTargetCalcItems[i]->PumpData(Text, Utilized, Used, Modified, Overruled);
}

// ---- state changes --------------------------------------------------------------------

void TCalcItem::IsNotLongerCalculated() {
    SetModified(false);
    if (GetInputState() == isUser) return;
    // A linked item would change the state of its root, so this is done only if the root belongs
    // to a main module.
    if (!GetIsTarget() || IsMainModule(GetRootCalcItem()->fCalcModule)) SetInputState(isUser);
}

void TCalcItem::IsLookedUpAgain(bool DenyModification) {
    SetModified(false);
    SetOverruled(false);
    if (DenyModification) SetCanBeModified(false);
    // Last on purpose: SetOverruled(false) may have left isCalculated. IsCalculatedAgain ends with
    // its state for the same reason, as SetModified(false) may leave isDataBase.
    SetInputState(isDataBase);
}

void TCalcItem::IsCalculatedAgain() {
    SetModified(false);
    SetOverruled(false);
    SetInputState(isCalculated);
}

void TCalcItem::StornoDataValue() {
    // What the user entered is kept; a calculated or looked-up text is removed and the item is
    // open for an entry.
    if (GetInputState() == isUser) return;
    SetInputState(isUser);
    SetText(QString());
}

void TCalcItem::Storno() {
    SetOverruled(false);
    SetModified(false);
    SetShowAlways(false);
    // The setter above reaches only the root. For a linked item the own field is cleared as well,
    // or an old flag would return once the item is unlinked.
    fShowAlways = false;
    ClearNotes();
    ClearComments();
}

bool TCalcItem::ApplyParallel(bool ValueChanged, bool SameState, tInputState Initiator,
                              const std::function<void()>& Apply) {
    // Equal states need no permission, so the value is simply taken over.
    if (SameState) {
        Apply();
    } else if (Initiator == isUser || Initiator == isDataBase) {
        if (fInputState == isDataBase) {
            if (GetCanBeModified() && ValueChanged) {
                SetModified(true);
                Apply();
            } else {
                ValueChanged = false;
            }
        } else if (fInputState == isCalculated) {
            if (GetCanBeOverruled() && ValueChanged) {
                // Goes before Apply, since it sets the state to isUser and Apply then sets that of
                // the initiator. For a calculated "5" and a user's "7", the item becomes
                // overruled, takes "7" and true is returned; without permission "5" stays and
                // false is returned.
                SetOverruled(true);
                Apply();
            } else {
                ValueChanged = false;
            }
        }
        // A user's own value is never replaced by a database value here.
    } else if (!GetOverruled()) {
        Apply();
    }
    return ValueChanged;
}

void TCalcItem::SetValuesParallel(const QString& Value, tInputState Initiator) {
    if (fSourceCalcItem) {
        TModuleUpdateScope bracket(fCalcModule, true);
        fSourceCalcItem->SetValuesParallel(Value, Initiator);
        return;
    }
    if (GetReadOnly()) return;
    bool valueChanged = Value != fText;
    const bool sameState = fInputState == Initiator;
    // An equal value in another state goes on, because the state alone may have to change.
    if (!valueChanged && sameState) return;
    {
        TModuleUpdateScope bracket(fCalcModule, true);
        auto apply = [&] {
            SetInputState(Initiator);
            SetText(Value);
        };
        valueChanged = ApplyParallel(valueChanged, sameState, Initiator, apply);
    }
    // Reached after the bracket has closed. If the value was refused or only the state differed,
    // receivers are still told, so a control that shows the rejected entry can return to the text
    // of the item.
    if (HasLiveModule() && !valueChanged && !sameState) DoAfterSetParameter();
}

void TCalcItem::CheckSaasAvailability(const QString& StdValue, const QString& ResValue,
                                      TECustomRestrictions SaasRestriction) {
    if (Fluvon::SaaS::Configuration::SaaSConfiguration().RestrictionSetting(SaasRestriction)) {
        // With the setting on, only the text is set. Otherwise the item gets the other value and
        // is locked, disabled and hidden, so the user cannot alter it.
        SetText(StdValue);
        return;
    }
    SetText(ResValue);
    SetReadOnly(true);
    SetEnabled(false);
    SetDetailLevel(dlInvisible);
}

// ---- text items -----------------------------------------------------------------------

tCalcString::tCalcString(QObject* AOwner) : TCalcItem(AOwner) {}

tCalcString::~tCalcString() = default;

const TClassInfo* tCalcString::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<tCalcString>(TCalcItem::ClassInfo());
    return &info;
}

void tCalcString::Assign(const QObject* Source) {
    TCalcItem::Assign(Source);
    // Follows the base class, whose flag setters may start a calculation that would replace the
    // text. Any kind of item can serve as source, not just a text item.
    if (const auto* source = qobject_cast<const TCalcItem*>(Source)) SetText(source->GetText());
}

void tCalcString::Storno() {
    // The flags are reset before the text, so the empty text is what remains after a calculation
    // they may start.
    TCalcItem::Storno();
    SetText(QString());
}

THeaderString::THeaderString(QObject* AOwner) : tCalcString(AOwner) {}

THeaderString::~THeaderString() = default;

const TClassInfo* THeaderString::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<THeaderString>(tCalcString::ClassInfo());
    return &info;
}

// Left empty so that a changed header text neither pumps data nor raises ceFieldChange. The event
// before the change in SetText and those for notes and comments do not pass through here and still
// reach the module.
void THeaderString::DoAfterSetParameter() {}

TCalcRelevantString::TCalcRelevantString(QObject* AOwner) : tCalcString(AOwner) {}

TCalcRelevantString::~TCalcRelevantString() = default;

const TClassInfo* TCalcRelevantString::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TCalcRelevantString>(tCalcString::ClassInfo());
    return &info;
}

void TCalcRelevantString::DoAfterSetValueParameter() {
    // Replaces the ceFieldChange of the base class for changed values; captions and flags still go
    // through DoAfterSetParameter.
    NotifyModule(ceValueFieldChange);
}

QString CompCalcLink::ModuleNameOf(const TCalcItem* Item) {
    // An item without module gives an empty name, so the text for a circular reference can be
    // built for it too. The item itself must not be null.
    return Item->CalcModule() ? Item->CalcModule()->objectName() : QString();
}
