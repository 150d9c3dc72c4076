/*
 * Keeps the status, text and value list of several multi-switches in step and, for lookup
 * switches, a key list paired with the values by position. A lookup switch with a lookup source
 * reads and writes the keys of that source, so a chain of targets shares one key list. Setters
 * change the fields first and then run the after-set hooks or the sync handler, which read the
 * finished state. Data switches let the text stand apart from the status and match the two again
 * on refresh. The pipe-class switch maps fixed list positions to standards, so the order in which
 * its list is filled matters.
 */
#include "core/framework/CompCalcLinkLookupSwitches.h"

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkParameters.h"

#include <utility>
#include <vector>

using namespace CompCalcLink;

namespace {

// The two placeholders take the switch's name and then its module's name. Being constinit, the
// messages are ready before any dynamic initialization runs.
constinit const TResourceFormat<QString, QString> rsLookUpAssignStrings{
    {u"rsLookUpAssignStrings",
     u"AssignValues(Source: tStringList) is not allowed with TLookUpMultiSwitch %s (%s)"}};
constinit const TResourceFormat<QString, QString> rsLookUpAssignText{
    {u"rsLookUpAssignText",
     u"AssignValues(Source: string) is not allowed with TLookUpMultiSwitch %s (%s)"}};

QString PipeClassText(tPipeClass PipeClass) {
    return QString::fromUtf16(BasicDecl::cPipeClassText[PipeClass]);
}

} // namespace

// ---- TLookUpMultiSwitch ---------------------------------------------------------------

TLookUpMultiSwitch::TLookUpMultiSwitch(QObject* AOwner) : TCalcListSwitch(AOwner) {}

// This has to run here and not in a base destructor: by then fValueKeyList would be gone, while a
// target still reaches it through GetValueKeyList.
TLookUpMultiSwitch::~TLookUpMultiSwitch() {
    // Targets read the keys.
    PrepareDestruction();
}

// The static is built on the first call and its address stays the same afterwards. Asking the
// parent for its info first links the chain upwards.
const TClassInfo* TLookUpMultiSwitch::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TLookUpMultiSwitch>(TCalcListSwitch::ClassInfo());
    return &info;
}

// The inherited part comes first, then the keys, then the chosen key, since SetValueKey can only
// find a position in a list that is already there. A source that is not a lookup switch gives only
// the inherited part.
void TLookUpMultiSwitch::Assign(const QObject* Source) {
    TCalcListSwitch::Assign(Source);
    const auto* source = qobject_cast<const TLookUpMultiSwitch*>(Source);
    if (!source) return;
    if (GetValueKeyList()->Text() != source->GetValueKeyList()->Text())
        TakeLines(*GetValueKeyList(), *source->GetValueKeyList());
    SetValueKey(source->GetValueKey());
}

// Recurses through the sources to the switch at the head of the chain. It hands out a writable
// list from a const method, which is why fValueKeyList is mutable.
TStringList* TLookUpMultiSwitch::GetValueKeyList() const {
    if (const TLookUpMultiSwitch* source = SourceLookUp()) return source->GetValueKeyList();
    return &fValueKeyList;
}

void TLookUpMultiSwitch::SetValueKeyList(const TStringList* Value) {
    if (TLookUpMultiSwitch* source = SourceLookUp()) {
        source->SetValueKeyList(Value);
        return;
    }
    // A null list leaves the present keys as they are.
    if (Value) TakeLines(fValueKeyList, *Value);
}

// The check lets callers pass a status directly: with no choice the status is -1 and the answer is
// an empty key.
QString TLookUpMultiSwitch::GetValueKeyOfIndex(int32_t Index) const {
    const TStringList* keys = GetValueKeyList();
    return Index >= 0 && Index < keys->Count() ? (*keys)[Index] : QString();
}

int32_t TLookUpMultiSwitch::IndexOfValueKey(const QString& InpText) const {
    return GetValueKeyList()->IndexOf(InpText);
}

// With keys "10" and "20", status 1 answers "20" and status -1 answers an empty string. fValueKey
// counts only while the key list is empty.
QString TLookUpMultiSwitch::GetValueKey() const {
    if (const TLookUpMultiSwitch* source = SourceLookUp()) return source->GetValueKey();
    const TStringList* keys = GetValueKeyList();
    if (keys->Count() == 0) return fValueKey;
    return GetValueKeyOfIndex(GetSwitchStatus());
}

// A key is turned into a status where possible. With keys "A" and "B", setting "B" selects status
// 1, while setting "C" leaves the status alone and makes "C" the text.
void TLookUpMultiSwitch::SetValueKey(const QString& Value) {
    if (TLookUpMultiSwitch* source = SourceLookUp()) {
        source->SetValueKey(Value);
        return;
    }
    fValueKey = Value;
    if (GetValueKey() == Value) return;
    TModuleUpdateScope bracket(fCalcModule, true);
    const TStringList* keys = GetValueKeyList();
    // An empty key is let through on purpose: when it is not among the keys, IndexOf gives -1 and
    // the choice is withdrawn below. This branch sets fText directly because SetText would ignore
    // a text that is not among the values, so it must also run the hooks itself.
    if (keys->Count() == 0 || (!Value.isEmpty() && keys->IndexOf(Value) < 0)) {
        fText = Value;
        DoAfterSetValueParameter();
        DoSyncObject();
        return;
    }
    const int32_t before = GetSwitchStatus();
    SetSwitchStatus(keys->IndexOf(Value));
    // The stored key is new even when the status stays the same, so the after-set step is run here
    // for that case.
    if (GetSwitchStatus() == before) DoAfterSetValueParameter();
}

void TLookUpMultiSwitch::SetLinkedObject(QObject* Value) {
    if (Value == fLinkedObject) return;
    fLinkedObject = Value;
    DoSyncObject();
}

// The handler runs at once if an object is linked, so a handler set late still brings the object
// up to date.
void TLookUpMultiSwitch::SetOnSyncObject(tSyncObject Value) {
    fOnSyncObject = std::move(Value);
    DoSyncObject();
}

// Passing an empty handler returns the switch to the inherited translation.
void TLookUpMultiSwitch::SetOnTranslateString(tTranslateString Value) {
    FOnTranslateString = std::move(Value);
    DoTranslate();
}

// fLinkedObject is a QPointer and turns null when the object is destroyed, so the test also covers
// an object that has gone in the meantime. The switch does not own it.
void TLookUpMultiSwitch::DoSyncObject() {
    if (fOnSyncObject && fLinkedObject) fOnSyncObject(this, fLinkedObject);
}

// Value and key belong together only by position, so a value added through the one-argument form
// has no key at its index unless one is added too.
void TLookUpMultiSwitch::AddValue(const QString& Value, const QString& ValueKey) {
    TCalcListSwitch::AddValue(Value);
    GetValueKeyList()->Add(ValueKey);
}

void TLookUpMultiSwitch::AssignValues(const TStringList& Values, const TStringList& Keys) {
    AssignValuesAndKeys(Values, Keys);
}

void TLookUpMultiSwitch::AssignValuesAndKeys(const TStringList& Values, const TStringList& Keys) {
    // The keys first: assigning values may choose one, and the module and the
    // linked object then read the key of the choice.
    const bool keysChanged = Keys.Text() != GetValueKeyList()->Text();
    TakeLines(*GetValueKeyList(), Keys);
    // The qualified call is needed: the one-list AssignValues of this class throws.
    TCalcListSwitch::AssignValues(Values);
    // New keys can change the key of an unchanged status, and the linked object has to hear of
    // that too. The comparison had to be made before the old keys were overwritten.
    if (keysChanged) DoSyncObject();
}

// A single list would leave the old keys paired by position with new values, so the call throws
// before anything changes.
void TLookUpMultiSwitch::AssignValues(const TStringList& /*Source*/) {
    throw ECompCalcLink(rsFatalError() + rsLookUpAssignStrings(Name(), ModuleNameOf(this)));
}

void TLookUpMultiSwitch::AssignValues(const QString& /*Source*/) {
    throw ECompCalcLink(rsFatalError() + rsLookUpAssignText(Name(), ModuleNameOf(this)));
}

// A null source changes nothing. A source that is not a lookup switch has no keys to give, so its
// values arrive with an empty key list and the old keys are dropped.
void TLookUpMultiSwitch::AssignValues(const TCustomCalcMultiSwitch* Source) {
    if (!Source) return;
    const auto* source = qobject_cast<const TLookUpMultiSwitch*>(Source);
    const TStringList noKeys;
    AssignValuesAndKeys(*Source->GetValueList(), source ? *source->GetValueKeyList() : noKeys);
}

// fValueKey is not cleared. In a switch without a lookup source, GetValueKey answers it again once
// the key list is empty.
void TLookUpMultiSwitch::ClearValues() {
    TCalcListSwitch::ClearValues();
    GetValueKeyList()->Clear();
}

void TLookUpMultiSwitch::RemoveAllValues() {
    GetValueKeyList()->Clear();
    TCalcListSwitch::RemoveAllValues();
}

// The position must be looked up before the value is removed. Removing "B" from A, B, C with keys
// 1, 2, 3 deletes key 2 as well, so C keeps key 3. The bound on the key count allows for a key
// list shorter than the values.
void TLookUpMultiSwitch::RemoveValue(const QString& Value) {
    const int position = GetValueList()->IndexOf(Value);
    TStringList* keys = GetValueKeyList();
    if (position >= 0 && position < keys->Count()) keys->Delete(position);
    TCalcListSwitch::RemoveValue(Value);
}

// Other texts are dropped silently, without an exception. The empty text must pass because
// SetLocalSwitchStatus uses it to clear the text.
void TLookUpMultiSwitch::SetText(const QString& InpText) {
    if (InpText.isEmpty() || IndexOfText(InpText) >= 0) TCalcListSwitch::SetText(InpText);
}

QString TLookUpMultiSwitch::GetText() const {
    const QString text = TCalcListSwitch::GetText();
    return text.isEmpty() ? GetValueKey() : text;
}

QString TLookUpMultiSwitch::GetDisplayText() const {
    const QString text = TCalcListSwitch::GetDisplayText();
    return text.isEmpty() ? GetValueKey() : text;
}

QString TLookUpMultiSwitch::TranslateString(const QString& Text) const {
    return FOnTranslateString ? FOnTranslateString(Text) : TCalcListSwitch::TranslateString(Text);
}

// Status changes that arrive while the module is translating are ignored, so refilling the lists
// does not disturb the choice. HasLiveModule must be tested first, as fCalcModule is dereferenced
// after it.
void TLookUpMultiSwitch::SetLocalSwitchStatus(int32_t Value) {
    if (HasLiveModule() && fCalcModule->GetTranslating()) return;
    TCalcListSwitch::SetLocalSwitchStatus(Value);
    // Without a choice, a text left over from an unknown key must not remain.
    if (Value == -1) SetText(QString());
    DoSyncObject();
}

// ---- TLookUpEmptyMultiSwitch ----------------------------------------------------------

TLookUpEmptyMultiSwitch::TLookUpEmptyMultiSwitch(QObject* AOwner) : TLookUpMultiSwitch(AOwner) {}

TLookUpEmptyMultiSwitch::~TLookUpEmptyMultiSwitch() = default;

const TClassInfo* TLookUpEmptyMultiSwitch::ClassInfo() {
    static const TClassInfo info =
        ItemClassInfo<TLookUpEmptyMultiSwitch>(TLookUpMultiSwitch::ClassInfo());
    return &info;
}

// The -1 comes last so that it replaces whatever status the inherited reset chose.
void TLookUpEmptyMultiSwitch::Storno() {
    TLookUpMultiSwitch::Storno();
    SetSwitchStatus(-1);
}

// ---- TDataMultiSwitch -----------------------------------------------------------------

TDataMultiSwitch::TDataMultiSwitch(QObject* AOwner) : TCustomCalcMultiSwitch(AOwner) {}

TDataMultiSwitch::~TDataMultiSwitch() = default;

const TClassInfo* TDataMultiSwitch::ClassInfo() {
    static const TClassInfo info =
        ItemClassInfo<TDataMultiSwitch>(TCustomCalcMultiSwitch::ClassInfo());
    return &info;
}

// Moves this switch from one source to another; null detaches it. The circle check comes before
// any change. The shown values are copied because the list may belong to the old source, which is
// left before the copy is used. Showing "x" and "y" and attaching to an empty data switch gives
// that switch "x" and "y"; a new source with values of its own keeps them.
void TDataMultiSwitch::SetSourceCalcItem(TCalcItem* Item) {
    if (Item == fSourceCalcItem) return;
    CheckSourceCircle(Item);
    StoreField();
    // The values shown so far: the previous source's when there was one.
    QStringList values;
    const TStringList* current = GetValueList();
    for (int i = 0; i < current->Count(); ++i)
        values.append((*current)[i]);
    if (fSourceCalcItem) fSourceCalcItem->RemoveTarget(this);
    if (auto* data = qobject_cast<TDataMultiSwitch*>(Item);
        data && data->GetValueList()->Count() == 0 && !values.isEmpty()) {
        // The update scope is that of the new source's module, since it is the source's list that
        // changes here.
        TModuleUpdateScope bracket(data->CalcModule(), true);
        data->GetValueList()->AddStrings(values);
    }
    AttachSourceCalcItem(Item);
}

// Passes the text along a chain of data switches until one without a source stores it. A source of
// another kind has no text-only form and gets a plain SetText.
void TDataMultiSwitch::SetTextOnly(const QString& InpText) {
    if (fSourceCalcItem) {
        if (auto* source = qobject_cast<TDataMultiSwitch*>(fSourceCalcItem))
            source->SetTextOnly(InpText);
        else
            fSourceCalcItem->SetText(InpText);
        return;
    }
    if (InpText == fText) return;
    TModuleUpdateScope bracket(fCalcModule, true);
    fText = InpText;
    DoAfterSetParameter();
}

// With values "a" and "b", text "b" and status -1, the status becomes 1. An empty or unmatched
// text leaves the status as it is, so a free text survives.
void TDataMultiSwitch::CheckValue() {
    const QString text = GetText();
    if (text.isEmpty()) return;
    const int position = GetValueList()->IndexOf(text);
    if (position >= 0 && position != GetSwitchStatus()) SetSwitchStatus(position);
}

// The status is matched to the text first, so the controls are refreshed with the right entry.
// With a source, the refresh is left to the source.
void TDataMultiSwitch::RefreshControls(tCalcEvent ACalcEvent) {
    CheckValue();
    if (fSourceCalcItem)
        fSourceCalcItem->RefreshControls(ACalcEvent);
    else
        TCustomCalcMultiSwitch::RefreshControls(ACalcEvent);
}

// Only a multi-switch source has a list to empty; with a source of another kind the switch empties
// its own.
void TDataMultiSwitch::RemoveAllValues() {
    if (fSourceCalcItem) {
        if (auto* source = qobject_cast<TCustomCalcMultiSwitch*>(fSourceCalcItem)) {
            source->RemoveAllValues();
            return;
        }
    }
    fValueList.Clear();
    DoAfterSetParameter();
}

// The text is cleared separately because it can differ from all values.
void TDataMultiSwitch::Storno() {
    TCustomCalcMultiSwitch::Storno();
    SetText(QString());
}

// ---- TDataListSwitch ------------------------------------------------------------------

TDataListSwitch::TDataListSwitch(QObject* AOwner) : TDataMultiSwitch(AOwner) {}

TDataListSwitch::~TDataListSwitch() = default;

const TClassInfo* TDataListSwitch::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TDataListSwitch>(TDataMultiSwitch::ClassInfo());
    return &info;
}

// No values means read-only in either mode. One value is read-only unless fOneValueSettable is
// set. From two values on, the inherited answer decides.
bool TDataListSwitch::GetReadOnly() const {
    const int32_t count = GetValueList()->Count();
    return count < (fOneValueSettable ? 1 : 2) || TDataMultiSwitch::GetReadOnly();
}

// The read-only state is computed, not stored, so it has to be read before the change to see
// whether it flips. The other methods that alter the list do the same.
void TDataListSwitch::SetOneValueSettable(bool Value) {
    const bool wasReadOnly = GetReadOnly();
    fOneValueSettable = Value;
    UpdateStateIfReadOnlyChanged(wasReadOnly);
}

void TDataListSwitch::UpdateStateIfReadOnlyChanged(bool WasReadOnly) {
    if (GetReadOnly() != WasReadOnly && HasLiveModule()) fCalcModule->UpdateState(this);
}

void TDataListSwitch::AssignValues(const TStringList& Source) {
    if (Source.Text() == GetValueList()->Text()) return;
    const bool wasReadOnly = GetReadOnly();
    TDataMultiSwitch::AssignValues(Source);
    UpdateStateIfReadOnlyChanged(wasReadOnly);
}

// The text is split into lines, one value each, and then goes through the same comparison and
// read-only update as a list.
void TDataListSwitch::AssignValues(const QString& Source) {
    TStringList lines;
    lines.SetText(Source);
    TDataListSwitch::AssignValues(lines);
}

void TDataListSwitch::RemoveAllValues() {
    const bool wasReadOnly = GetReadOnly();
    TDataMultiSwitch::RemoveAllValues();
    UpdateStateIfReadOnlyChanged(wasReadOnly);
}

// A status below -1 leaves the text untouched.
void TDataListSwitch::CheckVisibleIndexes() {
    const int32_t status = GetSwitchStatus();
    if (status >= -1) SetText(GetValueOfIndex(status));
}

void TDataListSwitch::SetModified(bool Value) {
    if (Value == GetModified()) return;
    TDataMultiSwitch::SetModified(Value);
    // Runs only once the modified flag is really off. Status -1 has no value, so
    // CheckVisibleIndexes empties the unmatched text; a text backed by a chosen value stays.
    if (GetSwitchStatus() == -1 && !GetText().isEmpty() && !GetModified()) CheckVisibleIndexes();
}

// ---- TActuatorDataListSwitch ----------------------------------------------------------

TActuatorDataListSwitch::TActuatorDataListSwitch(QObject* AOwner) : TDataListSwitch(AOwner) {}

TActuatorDataListSwitch::~TActuatorDataListSwitch() = default;

// Its own class info is what sets this class apart; the behaviour is inherited from
// TDataListSwitch unchanged.
const TClassInfo* TActuatorDataListSwitch::ClassInfo() {
    static const TClassInfo info =
        ItemClassInfo<TActuatorDataListSwitch>(TDataListSwitch::ClassInfo());
    return &info;
}

// ---- TPipeClassSwitch -----------------------------------------------------------------

TPipeClassSwitch::TPipeClassSwitch(QObject* AOwner) : TXCalcListSwitch(AOwner) {
    // During construction the call resolves to this class's own version, which fills in the three
    // standards.
    ClearValues();
}

TPipeClassSwitch::~TPipeClassSwitch() = default;

const TClassInfo* TPipeClassSwitch::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TPipeClassSwitch>(TXCalcListSwitch::ClassInfo());
    return &info;
}

// Clearing never leaves the list empty. The order here fixes the indexes 0, 1 and 2 that
// GetStandardId and SetStandardId rely on, so all three must change together.
void TPipeClassSwitch::ClearValues() {
    TXCalcListSwitch::ClearValues();
    for (tPipeClass pipeClass : {pcANSI, pcDIN, pcEN1092})
        AddValue(PipeClassText(pipeClass));
}

tPipeClass TPipeClassSwitch::GetStandardId() const {
    switch (const int32_t status = GetSwitchStatus()) {
    case 0:
        return pcANSI;
    case 1:
        return pcDIN;
    case 2:
        return pcEN1092;
    default:
        // The offset mirrors the one in SetStandardId: status -1 gives 0, and SetStandardId turns
        // 0 back into -1.
        return static_cast<tPipeClass>(status + 1);
    }
}

void TPipeClassSwitch::SetStandardId(tPipeClass Value) {
    switch (Value) {
    case pcDIN:
        SetSwitchStatus(1);
        break;
    case pcANSI:
        SetSwitchStatus(0);
        break;
    case pcEN1092:
        SetSwitchStatus(2);
        break;
    default:
        SetSwitchStatus(static_cast<int32_t>(Value) - 1);
        break;
    }
}

// Choosing a standard can change the units the diameters are shown in, so the units are noted
// before the choice and put back after it. Null entries in the list are skipped.
void TPipeClassSwitch::SetDefaultStandardId(tPipeClass Value,
                                            std::initializer_list<TCalcParameter*> Diameters) {
    std::vector<std::pair<TCalcParameter*, int32_t>> units;
    for (TCalcParameter* p : Diameters)
        if (p) units.emplace_back(p, p->GetCalcUnitNo());
    SetStandardId(Value);
    for (const auto& [p, unit] : units)
        p->SetCalcUnitNo(unit);
}

void TPipeClassSwitch::SetText(const QString& InpText) {
    if (InpText == GetText()) return;
    QString text = InpText;
    // The match is exact, including case. The alias becomes the translated text, because that is
    // what the value list is searched for.
    if (text == u"DIN")
        text = TranslateString(PipeClassText(pcDIN));
    else if (text == u"ANSI")
        text = TranslateString(PipeClassText(pcANSI));
    // The language may have changed since the values were translated.
    if (!text.isEmpty() && IndexOfText(text) < 0) DoTranslate();
    // By now the aliases are resolved and, if a text was not found, the values have been
    // translated again. An empty text arrives here without that step.
    TXCalcListSwitch::SetText(text);
}

// Selects index 2 directly and does not run the inherited reset.
void TPipeClassSwitch::Storno() {
    SetStandardId(pcEN1092);
}
