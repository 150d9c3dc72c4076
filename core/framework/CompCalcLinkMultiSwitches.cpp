#include "core/framework/CompCalcLinkMultiSwitches.h"

#include "base/forms/YRKComCtrls.h"
#include "base/hostedservice/Fluvon.SaaS.Configuration.h"
#include "base/rtl/IntConvert.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/KeptClassAnswers.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace CompCalcLink;

namespace {

constinit const TResourceFormat<QString> rsRenamedValue{
    {u"rsRenamedValue", u"Do you have renamed \"%s\" ?"}};
constinit const TResourceFormat<QString> rsChooseNewName{
    {u"rsChooseNewName", u"Choose new name of \"%s\""}};

CompCalcLink::TChooseMSItemHook& ChooserHook() {
    static CompCalcLink::TChooseMSItemHook hook;
    return hook;
}

// A.Text() == B.Text(), mostly without making either text: texts of other
// lengths differ, and equal lines with equal line breaks give equal texts.
bool SameText(const TStringList& A, const TStringList& B) {
    const auto length = [](const TStringList& List) {
        qsizetype result = qsizetype(List.Count()) * List.LineBreak().size();
        for (int i = 0; i < List.Count(); ++i)
            result += List[i].size();
        return result;
    };
    if (length(A) != length(B)) return false;
    if (A.LineBreak() == B.LineBreak() && A.Count() == B.Count()) {
        int i = 0;
        while (i < A.Count() && A[i] == B[i])
            ++i;
        if (i == A.Count()) return true;
    }
    // Lines that hold a line break, or other line breaks, may still give equal texts.
    return A.Text() == B.Text();
}

QString NamePart(const QString& Entry) {
    const qsizetype bar = Entry.indexOf(u'|');
    return bar < 0 ? QString() : Entry.left(bar);
}

int32_t IndexPart(const QString& Entry) {
    const qsizetype bar = Entry.indexOf(u'|');
    return bar < 0 ? -1 : Rtl::StrToInt(Entry.mid(bar + 1));
}

QString Entry(const QString& Name, int32_t Index) {
    return Name + u'|' + QString::number(Index);
}

void AddOnce(TStringList& List, const QString& Entry) {
    if (List.IndexOf(Entry) < 0) List.Add(Entry);
}

void DeleteIfPresent(TStringList& List, const QString& Entry) {
    const int i = List.IndexOf(Entry);
    if (i >= 0) List.Delete(i);
}

// The module's connector of that name, or nullptr.
TCalcConnector* FindConnector(const TCalcModule* Module, const QString& Name) {
    try {
        return Module->ConnectorByName(Name);
    } catch (const Exception&) {
        return nullptr;
    }
}

} // namespace

namespace CompCalcLink {

bool ChooseMSItem(const QString& Header, const QStringList& Items, int32_t& Index) {
    // A copy: the chooser may replace itself while it runs.
    const TChooseMSItemHook hook = ChooserHook();
    return hook && hook(Header, Items, Index);
}

TChooseMSItemHook SetChooseMSItemHook(TChooseMSItemHook Hook) {
    return std::exchange(ChooserHook(), std::move(Hook));
}

} // namespace CompCalcLink

// ---- TCustomCalcMultiSwitch -----------------------------------------------------------

TCustomCalcMultiSwitch::TCustomCalcMultiSwitch(QObject* AOwner) : tCustomCalcSwitch(AOwner) {}

TCustomCalcMultiSwitch::~TCustomCalcMultiSwitch() {
    PrepareDestruction();
    // Without events: the module is about to lose the switch anyway.
    FRadioItemNameList.Clear();
    fValueList.Clear();
}

const TClassInfo* TCustomCalcMultiSwitch::ClassInfo() {
    static const TClassInfo info =
        ItemClassInfo<TCustomCalcMultiSwitch>(tCustomCalcSwitch::ClassInfo());
    return &info;
}

void TCustomCalcMultiSwitch::TakeLines(TStringList& List, const TStringList& Source) {
    if (&List == &Source) return;
    List.BeginUpdate();
    List.Clear();
    List.AddStrings(Source);
    List.EndUpdate();
}

void TCustomCalcMultiSwitch::Assign(const QObject* Source) {
    tCustomCalcSwitch::Assign(Source);
    const auto* source = qobject_cast<const TCustomCalcMultiSwitch*>(Source);
    if (!source) return;
    if (GetValueList()->Text() != source->GetValueList()->Text())
        TakeLines(*GetValueList(), *source->GetValueList());
    if (FRadioItemNameList.Text() != source->FRadioItemNameList.Text())
        TakeLines(FRadioItemNameList, source->FRadioItemNameList);
    SetText(source->GetText());
}

// ---- values ---------------------------------------------------------------------------

void TCustomCalcMultiSwitch::SetSorted(bool Value) {
    if (TCustomCalcMultiSwitch* source = SourceSwitch()) {
        source->SetSorted(Value);
        return;
    }
    GetTranslatedValueList()->SetSorted(Value);
}

bool TCustomCalcMultiSwitch::GetSorted() const {
    return GetTranslatedValueList()->Sorted();
}

QString TCustomCalcMultiSwitch::GetSelectedValue() const {
    if (const TCustomCalcMultiSwitch* source = SourceSwitch()) return source->GetSelectedValue();
    const int32_t status = GetSwitchStatus();
    if (status < 0) return fText;
    if (status < GetValueCount()) return GetValueOfIndex(status);
    return QString();
}

TStringList* TCustomCalcMultiSwitch::GetValueList() const {
    if (const TCustomCalcMultiSwitch* source = SourceSwitch()) return source->GetValueList();
    return &fValueList;
}

TStringList* TCustomCalcMultiSwitch::GetTranslatedValueList() const {
    // A target shows the values as its source shows them.
    if (const TCustomCalcMultiSwitch* source = SourceSwitch())
        return source->GetTranslatedValueList();
    return GetValueList();
}

void TCustomCalcMultiSwitch::SetValueList(const TStringList* Value) {
    if (TCustomCalcMultiSwitch* source = SourceSwitch()) {
        source->SetValueList(Value);
        return;
    }
    if (Value) TakeLines(fValueList, *Value);
}

QString TCustomCalcMultiSwitch::GetValueOfIndex(int32_t Index) const {
    const TStringList* list = GetTranslatedValueList();
    return Index >= 0 && Index < list->Count() ? (*list)[Index] : QString();
}

int32_t TCustomCalcMultiSwitch::GetFirstIndex() const {
    return 0;
}

int32_t TCustomCalcMultiSwitch::GetLastIndex() const {
    return GetValueCount() - 1;
}

int32_t TCustomCalcMultiSwitch::GetNext(int32_t i, int32_t Offset) const {
    int32_t result = i + Offset;
    if (result > GetLastIndex()) result = GetLastIndex();
    if (result < GetFirstIndex()) result = GetFirstIndex();
    return result;
}

int32_t TCustomCalcMultiSwitch::IndexOfText(const QString& InpText) const {
    if (InpText.isEmpty()) return -1;
    const int32_t index = GetTranslatedValueList()->IndexOf(InpText);
    // A value a file or client names by its dictionary entry ("Druck_").
    if (index < 0 && InpText.size() > 1 && InpText.endsWith(u'_'))
        return GetTranslatedValueList()->IndexOf(InpText.chopped(1));
    return index;
}

void TCustomCalcMultiSwitch::ClearValues() {
    GetValueList()->Clear();
}

void TCustomCalcMultiSwitch::RemoveAllValues() {
    GetValueList()->Clear();
    DoAfterSetParameter();
}

void TCustomCalcMultiSwitch::AddValue(const QString& Value) {
    AddOnce(*GetValueList(), Value);
}

void TCustomCalcMultiSwitch::RemoveValue(const QString& Value) {
    DeleteIfPresent(*GetValueList(), Value);
    DoAfterSetParameter();
}

void TCustomCalcMultiSwitch::AssignValues(const TStringList& Source) {
    TakeLines(*GetValueList(), Source);
}

void TCustomCalcMultiSwitch::AssignValues(const QString& Source) {
    TStringList lines;
    lines.SetText(Source);
    TCustomCalcMultiSwitch::AssignValues(lines);
}

void TCustomCalcMultiSwitch::AssignValues(const TCustomCalcMultiSwitch* Source) {
    if (Source) AssignValues(*Source->GetValueList());
}

// ---- state ----------------------------------------------------------------------------

int32_t TCustomCalcMultiSwitch::GetSwitchStatus() const {
    if (const TCustomCalcMultiSwitch* source = SourceSwitch()) return source->GetSwitchStatus();
    return fSwitchStatus;
}

void TCustomCalcMultiSwitch::SetSwitchStatus(int32_t Value) {
    if (TCustomCalcMultiSwitch* source = SourceSwitch()) {
        source->SetSwitchStatus(Value);
        return;
    }
    SetLocalSwitchStatus(Value);
}

void TCustomCalcMultiSwitch::SetOptimizedIndex(int32_t Value) {
    if (Value != GetSwitchStatus()) SetSwitchStatus(Value);
}

namespace {
// The switch whose change event is being sent after it handed its new
// status to its targets, which told their modules themselves.
thread_local const TCalcItem* tTargetsTold = nullptr;
} // namespace

bool TCustomCalcMultiSwitch::ToldBySource(const TCalcItem* Source, const TCalcItem* Target) {
    if (!Source || Source != tTargetsTold) return false;
    const auto* target = ItemCast<TCustomCalcMultiSwitch>(Target);
    return target && target->fToldModule;
}

void TCustomCalcMultiSwitch::SetLocalSwitchStatus(int32_t Value) {
    if (Value == fSwitchStatus) {
        if (fText.isEmpty() && Value >= 0 && GetValueCount() > 0) fText = GetSelectedValue();
        return;
    }
    if (HasLiveModule()) fCalcModule->CalcEvent(ceBeforeFieldChange, this);
    fSwitchStatus = Value;
    // The text first: the modules of the targets calculate while they are
    // told, and read the text through their target.
    fText = GetSelectedValue();
    // By index: targets steer their own connectors and items.
    for (std::size_t i = 0; i < fTargetCalcItems.size(); ++i)
        if (auto* target = ItemCast<TCustomCalcMultiSwitch>(fTargetCalcItems[i])) {
            target->fToldModule = false;
            target->SetLocalSwitchStatus(Value);
        }
    if (!HasLiveModule()) return;

    // The modules on both sides of every active connector keep a bracket
    // open until all connectors are switched: they refresh once, at the end.
    std::vector<TCalcConnector*> bracketed;
    if (fCalcModule->GetActive())
        for (int i = 0; i < fConnectorNameList.Count(); ++i) {
            TCalcConnector* connector =
                FindConnector(fCalcModule, GetConnectorName(fConnectorNameList[i]));
            if (connector && connector->GetActive()) {
                connector->BeginUpdate();
                bracketed.push_back(connector);
            }
        }
    TryFinally(
        [&] {
            // Disabling first, so a connector named for several indexes ends
            // enabled when any of them is chosen.
            for (const bool enable : {false, true})
                for (int i = 0; i < fConnectorNameList.Count(); ++i) {
                    try {
                        const QString& entry = fConnectorNameList[i];
                        if ((GetValueNoFromConnector(entry) == Value) != enable) continue;
                        if (TCalcConnector* connector =
                                FindConnector(fCalcModule, GetConnectorName(entry)))
                            connector->SetEnabled(enable);
                    } catch (const Exception&) {
                        // A failing entry does not stop the others.
                    }
                }
            HandleWinControls();
            fToldModule = true;
            const TCalcItem* told = std::exchange(tTargetsTold, this);
            const auto restore = qScopeGuard([&] { tTargetsTold = told; });
            DoAfterSetValueParameter();
        },
        [&] {
            for (TCalcConnector* connector : bracketed)
                connector->EndUpdate(true);
        });
}

void TCustomCalcMultiSwitch::HandleWinControls() {
    if (!HasLiveModule()) return;
    const int32_t status = GetSwitchStatus();
    const bool enabled = GetEnabled();
    const auto setItem = [&](const QString& Entry, bool Value) {
        if (TCalcItem* item = fCalcModule->CalcItemByName(GetParameterName(Entry)))
            item->SetEnabled(Value);
    };
    // Disabling first, so an item named for several indexes ends enabled
    // when any of them is chosen.
    for (int i = 0; i < fParameterNameList.Count(); ++i)
        if (!enabled || GetValueNoFromParameter(fParameterNameList[i]) != status)
            setItem(fParameterNameList[i], false);
    if (!enabled) return;
    for (int i = 0; i < fParameterNameList.Count(); ++i)
        if (GetValueNoFromParameter(fParameterNameList[i]) == status)
            setItem(fParameterNameList[i], true);
}

void TCustomCalcMultiSwitch::SetText(const QString& InpText) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetText(InpText);
        return;
    }
    if (InpText == fText) return;
    TModuleUpdateScope bracket(fCalcModule, true);
    fText = InpText;
    if (HasLiveModule() && fCalcModule->GetTranslating()) {
        DoAfterSetValueParameter();
        return;
    }
    const int32_t before = GetSwitchStatus();
    SetSwitchStatus(IndexOfText(InpText));
    if (GetSwitchStatus() == before) DoAfterSetValueParameter();
}

void TCustomCalcMultiSwitch::SetEnabled(bool Value) {
    if (fSourceCalcItem) {
        fSourceCalcItem->SetEnabled(Value);
        return;
    }
    if (Value == GetEnabled()) return;
    tCustomCalcSwitch::SetEnabled(Value);
    HandleWinControls();
}

TEDetailLevel TCustomCalcMultiSwitch::GetDetailLevel() const {
    const TEDetailLevel level = tCustomCalcSwitch::GetDetailLevel();
    if (level == dlHigh && (GetOverruled() || GetModified())) return dlLow;
    return level;
}

void TCustomCalcMultiSwitch::StoreField() {
    fEnabledStore = GetEnabled();
    fSwitchStatusStore = GetSwitchStatus();
}

void TCustomCalcMultiSwitch::RestoreField() {
    SetEnabled(fEnabledStore);
    SetSwitchStatus(fSwitchStatusStore);
}

void TCustomCalcMultiSwitch::CallEventIfNecessary() {
    // A switch just linked to a source applies the source's status to its
    // own connectors and items.
    const int32_t status = GetSwitchStatus();
    if (status != fSwitchStatusStore) SetLocalSwitchStatus(status);
}

void TCustomCalcMultiSwitch::DoAfterSetValueParameter() {
    NotifyModule(ceValueFieldChange);
}

void TCustomCalcMultiSwitch::CheckSaasAvailability(int32_t StdValue, int32_t ResValue,
                                                   TECustomRestrictions SaasRestriction) {
    if (Fluvon::SaaS::Configuration::SaaSConfiguration().RestrictionSetting(SaasRestriction)) {
        SetSwitchStatus(StdValue);
        return;
    }
    SetSwitchStatus(ResValue);
    SetReadOnly(true);
    SetEnabled(false);
    SetDetailLevel(dlInvisible);
}

// ---- name lists -----------------------------------------------------------------------

QString TCustomCalcMultiSwitch::GetConnectorName(const QString& Entry) const {
    return NamePart(Entry);
}

QString TCustomCalcMultiSwitch::GetParameterName(const QString& Entry) const {
    return NamePart(Entry);
}

int32_t TCustomCalcMultiSwitch::GetValueNoFromConnector(const QString& Entry) const {
    return IndexPart(Entry);
}

int32_t TCustomCalcMultiSwitch::GetValueNoFromParameter(const QString& Entry) const {
    return IndexPart(Entry);
}

QString TCustomCalcMultiSwitch::ParameterEntry(const QString& ParameterName, int32_t Index) const {
    return Entry(ParameterName, Index);
}

QString TCustomCalcMultiSwitch::ConnectorEntry(const QString& ConnectorName, int32_t Index) const {
    return Entry(ConnectorName, Index);
}

void TCustomCalcMultiSwitch::AddConnector(TCalcConnector* CalcConnector, int32_t Index) {
    if (CalcConnector)
        AddOnce(fConnectorNameList, ConnectorEntry(CalcConnector->objectName(), Index));
}

void TCustomCalcMultiSwitch::AddParameter(TCalcItem* CalcItem, int32_t Index) {
    if (CalcItem) AddOnce(fParameterNameList, ParameterEntry(CalcItem->Name(), Index));
}

void TCustomCalcMultiSwitch::DeleteParameter(TCalcItem* CalcItem, int32_t Index) {
    if (CalcItem) DeleteIfPresent(fParameterNameList, ParameterEntry(CalcItem->Name(), Index));
}

void TCustomCalcMultiSwitch::AddRadioItem(TCalcItem* CalcItem, int32_t Index) {
    if (CalcItem) AddOnce(FRadioItemNameList, ParameterEntry(CalcItem->Name(), Index));
}

void TCustomCalcMultiSwitch::DeleteRadioItem(TCalcItem* CalcItem, int32_t Index) {
    if (CalcItem) DeleteIfPresent(FRadioItemNameList, ParameterEntry(CalcItem->Name(), Index));
}

void TCustomCalcMultiSwitch::RemoveAllRadioItems() {
    FRadioItemNameList.Clear();
    DoAfterSetParameter();
}

void TCustomCalcMultiSwitch::RemoveRadioItem(const QString& CalcParameterName) {
    DeleteIfPresent(FRadioItemNameList, CalcParameterName);
    DoAfterSetParameter();
}

bool TCustomCalcMultiSwitch::HasRadioItem(const QString& CalcParameterName) const {
    const QString name = CalcParameterName.toLower();
    for (int i = 0; i < FRadioItemNameList.Count(); ++i)
        if (FRadioItemNameList[i].toLower().contains(name)) return true;
    return false;
}

int32_t TCustomCalcMultiSwitch::StateOfRadioItem(const QString& CalcItemName) const {
    for (int i = 0; i < FRadioItemNameList.Count(); ++i) {
        const QString& entry = FRadioItemNameList[i];
        if (GetParameterName(entry).compare(CalcItemName, Qt::CaseInsensitive) == 0)
            return GetValueNoFromParameter(entry);
    }
    return -1;
}

void TCustomCalcMultiSwitch::SetRadioItemNameList(const TStringList* Value) {
    if (Value) TakeLines(FRadioItemNameList, *Value);
}

void TCustomCalcMultiSwitch::ExamineItemNos(const TStringList& OldList,
                                            const TStringList& NewList) {
    const int oldCount = OldList.Count();
    // The new position of every old value; -1 while it has none.
    std::vector<int32_t> newPosition(static_cast<std::size_t>(oldCount));
    for (int i = 0; i < oldCount; ++i)
        newPosition[i] = NewList.IndexOf(OldList[i]);

    const auto askFor = [&](int OldIndex) {
        const QString& oldValue = OldList[OldIndex];
        if (YRKComCtrls::YRKMessageDlg(rsRenamedValue(oldValue), mtConfirmation, mbYesNo, 0) !=
            mrYes)
            return;
        QStringList candidates;
        std::vector<int32_t> positions;
        for (int j = 0; j < NewList.Count(); ++j)
            if (std::find(newPosition.begin(), newPosition.end(), j) == newPosition.end()) {
                candidates.append(NewList[j]);
                positions.push_back(j);
            }
        // Yes with nothing left to choose counts as No.
        if (candidates.isEmpty()) return;
        int32_t chosen = 0;
        if (candidates.size() > 1 &&
            (!ChooseMSItem(rsChooseNewName(oldValue), candidates, chosen) || chosen < 0 ||
             chosen >= candidates.size()))
            return;
        newPosition[OldIndex] = positions[chosen];
    };

    struct TNameList {
        TStringList* List;
        bool IsConnectorList;
    };
    const TNameList lists[] = {
        {&fParameterNameList, false}, {&fConnectorNameList, true}, {&FRadioItemNameList, false}};
    for (const TNameList& named : lists) {
        TStringList& list = *named.List;
        const auto valueNo = [&](const QString& Entry) {
            return named.IsConnectorList ? GetValueNoFromConnector(Entry)
                                         : GetValueNoFromParameter(Entry);
        };
        for (int k = 0; k < list.Count(); ++k) {
            const int32_t index = valueNo(list[k]);
            if (index >= 0 && index < oldCount && newPosition[index] < 0) askFor(index);
        }
        TStringList rebuilt;
        for (int k = 0; k < list.Count(); ++k) {
            const QString& entry = list[k];
            const int32_t index = valueNo(entry);
            if (index < 0 || index >= oldCount || newPosition[index] < 0) continue;
            rebuilt.Add(named.IsConnectorList
                            ? ConnectorEntry(GetConnectorName(entry), newPosition[index])
                            : ParameterEntry(GetParameterName(entry), newPosition[index]));
        }
        if (rebuilt.Text() != list.Text()) TakeLines(list, rebuilt);
    }
}

// ---- TXCalcMultiSwitch ----------------------------------------------------------------

TXCalcMultiSwitch::TXCalcMultiSwitch(QObject* AOwner) : TCustomCalcMultiSwitch(AOwner) {}

TXCalcMultiSwitch::~TXCalcMultiSwitch() = default;

const TClassInfo* TXCalcMultiSwitch::ClassInfo() {
    static const TClassInfo info =
        ItemClassInfo<TXCalcMultiSwitch>(TCustomCalcMultiSwitch::ClassInfo());
    return &info;
}

void TXCalcMultiSwitch::Storno() {
    TCustomCalcMultiSwitch::Storno();
    SetSwitchStatus(0);
}

// ---- TXCalcListSwitch -----------------------------------------------------------------

namespace {

// The same lines, searched alike: the same text, and the same place of any line in both.
bool SameLines(const TStringList& A, const TStringList& B) {
    if (&A == &B) return true;
    if (A.Count() != B.Count() || A.Sorted() != B.Sorted() ||
        A.CaseSensitive() != B.CaseSensitive() || A.LineBreak() != B.LineBreak())
        return false;
    for (int i = 0; i < A.Count(); ++i)
        if (A[i] != B[i]) return false;
    return true;
}

} // namespace


TXCalcListSwitch::TXCalcListSwitch(QObject* AOwner) : TXCalcMultiSwitch(AOwner) {}

TXCalcListSwitch::~TXCalcListSwitch() {
    // Targets read the translations and visible indexes.
    PrepareDestruction();
}

const TClassInfo* TXCalcListSwitch::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TXCalcListSwitch>(TXCalcMultiSwitch::ClassInfo());
    return &info;
}

void TXCalcListSwitch::Assign(const QObject* Source) {
    TXCalcMultiSwitch::Assign(Source);
    TStringList* translated = GetTranslatedValueList();
    if (const auto* source = qobject_cast<const TXCalcListSwitch*>(Source)) {
        if (translated->Text() != source->GetTranslatedValueList()->Text())
            TakeLines(*translated, *source->GetTranslatedValueList());
        SetVisibleIndexes(source->GetVisibleIndexes());
        fShownOrder = source->ShownOrder();
    } else {
        if (translated->Text() != GetValueList()->Text()) TakeLines(*translated, *GetValueList());
        SetVisibleIndexes(TVisibleSwitchIndexes());
    }
    // The text was set before the translations came: let it select its value.
    const int32_t index = IndexOfText(GetText());
    if (index >= 0 && index != GetSwitchStatus()) SetSwitchStatus(index);
}

void TXCalcListSwitch::PumpData(const QString& Text, bool Utilized, bool Used, bool Modified,
                                bool Overruled) {
    // The own list and the text's place in it serve the data targets only:
    // most switches pump to none, and then they are not read.
    const TStringList* translated = nullptr;
    int32_t position = -1;
    if (!fDataTargetCalcItems.empty()) {
        translated = GetTranslatedValueList();
        position = IndexOfText(Text);
    }
    // By index: a receiver may unlink itself while it is told.
    for (std::size_t i = 0; i < fDataTargetCalcItems.size(); ++i) {
        TCalcItem* item = fDataTargetCalcItems[i];
        auto* target = ItemCast<TXCalcListSwitch>(item);
        if (!target) {
            item->SetIsUsed(Used);
            item->SetModified(Modified);
            item->SetOverruled(Overruled);
            item->SetText(Text);
            continue;
        }
        target->SetVisibleIndexes(GetVisibleIndexes());
        TStringList* theirs = target->GetTranslatedValueList();
        bool same = SameLines(*theirs, *translated);
        if (!same && theirs->Text() != translated->Text()) {
            theirs->SetText(translated->Text());
            same = SameLines(*theirs, *translated);
        }
        // Equal lists find the text at the same place.
        if ((same ? position : target->IndexOfText(Text)) == position) {
            target->SetUtilized(Utilized);
            target->SetIsUsed(Used);
            target->SetModified(Modified);
            target->SetOverruled(Overruled);
            target->SetSwitchStatus(position);
        } else {
            target->DoAfterSetValueParameter();
        }
    }
    for (std::size_t i = 0; i < fTargetCalcItems.size(); ++i)
        fTargetCalcItems[i]->PumpData(Text, Utilized, Used, Modified, Overruled);
}

tDisplayState TXCalcListSwitch::GetDisplayState() const {
    const tDisplayState state = TXCalcMultiSwitch::GetDisplayState();
    return state == dsNormal && GetNoOfVisibleIndexes() <= 1 ? dsReadOnly : state;
}

bool TXCalcListSwitch::GetReadOnly() const {
    return GetNoOfVisibleIndexes() <= 1 || TXCalcMultiSwitch::GetReadOnly();
}

TXCalcListSwitch* TXCalcListSwitch::SourceListSwitch() const {
    return ItemCast<TXCalcListSwitch>(fSourceCalcItem);
}

void TXCalcListSwitch::DoTranslate() {
    if (TXCalcListSwitch* source = SourceListSwitch()) source->DoAfterTranslate();
    RebuildTranslations();
}

void TXCalcListSwitch::DoAfterTranslate() {
    const int32_t status = GetSwitchStatus();
    // Without a choice a switch may still show a text (taking a choice back
    // leaves its text). A change of language keeps it, a value's text in the
    // new language and any other text as it is; outside one (a file just
    // read) the switch shows the text of its status.
    const QString text = status < 0 ? GetText() : QString();
    const int32_t named = text.isEmpty() ? -1 : IndexOfText(text);
    DoTranslate();
    if (!text.isEmpty() && HasLiveModule() && fCalcModule->GetTranslating())
        SetText(named >= 0 ? GetValueOfIndex(named) : text);
    else
        SetText(GetValueOfIndex(status));
    TXCalcMultiSwitch::DoAfterTranslate();
}

void TXCalcListSwitch::RebuildTranslations() {
    // A target shows its source's translations.
    if (TXCalcListSwitch* source = SourceListSwitch()) {
        source->RebuildTranslations();
        return;
    }
    const TStringList* values = GetValueList();
    fTranslatedValueList.BeginUpdate();
    fTranslatedValueList.Clear();
    fTranslatedValueList.Reserve(values->Count());
    for (int i = 0; i < values->Count(); ++i)
        fTranslatedValueList.AddObject(TranslateString((*values)[i]), values->Objects(i));
    fTranslatedValueList.EndUpdate();
}

void TXCalcListSwitch::UpdateStateIfReadOnlyChanged(bool WasReadOnly) {
    if (GetReadOnly() != WasReadOnly && HasLiveModule()) fCalcModule->UpdateState(this);
}

void TXCalcListSwitch::SetSorted(bool /*Value*/) {
    TXCalcMultiSwitch::SetSorted(false);
}

TStringList* TXCalcListSwitch::GetTranslatedValueList() const {
    if (const TCustomCalcMultiSwitch* source = SourceSwitch())
        return source->GetTranslatedValueList();
    return &fTranslatedValueList;
}

int32_t TXCalcListSwitch::GetFirstIndex() const {
    const TVisibleSwitchIndexes& visible = GetVisibleIndexes();
    if (visible.IsEmpty()) return 0;
    int32_t i = 0;
    while (!visible.Contains(i))
        ++i;
    return i;
}

int32_t TXCalcListSwitch::GetLastIndex() const {
    const TVisibleSwitchIndexes& visible = GetVisibleIndexes();
    int32_t i = GetValueCount() - 1;
    if (visible.IsEmpty()) return i;
    while (i > 0 && !visible.Contains(i))
        --i;
    return std::max(i, 0);
}

int32_t TXCalcListSwitch::GetNext(int32_t i, int32_t Offset) const {
    const TVisibleSwitchIndexes& visible = GetVisibleIndexes();
    const int32_t count = GetValueCount();
    const auto shown = [&](int32_t Index) {
        return Index >= 0 && Index < count && (visible.IsEmpty() || visible.Contains(Index));
    };
    if (!ShownOrder().empty()) {
        // Steps go through the values as they are shown, not by their indexes.
        const std::vector<int32_t> order = ShownIndexes();
        const auto at = std::find(order.begin(), order.end(), i);
        if (at == order.end() || Offset == 0) return TXCalcMultiSwitch::GetNext(i, Offset);
        const int32_t step = Offset > 0 ? 1 : -1;
        int32_t position = int32_t(at - order.begin());
        for (int32_t moved = 0; moved != Offset;) {
            int32_t next = position + step;
            while (next >= 0 && next < int32_t(order.size()) && !shown(order[size_t(next)]))
                next += step;
            if (next < 0 || next >= int32_t(order.size())) break;
            position = next;
            moved += step;
        }
        return order[size_t(position)];
    }
    int32_t result = TXCalcMultiSwitch::GetNext(i, Offset);
    if (visible.IsEmpty()) return result;
    if (shown(result)) return result;
    // Without a direction, or without a visible value that way, stay.
    if (Offset == 0) return i;
    const int32_t step = Offset > 0 ? 1 : -1;
    while (!shown(result)) {
        result += step;
        if (result < 0 || result >= count) return i;
    }
    return result;
}

void TXCalcListSwitch::SetShownOrder(std::vector<int32_t> Order) {
    fShownOrder = std::move(Order);
}

const std::vector<int32_t>& TXCalcListSwitch::ShownOrder() const {
    if (const TXCalcListSwitch* source = SourceListSwitch()) return source->ShownOrder();
    return fShownOrder;
}

std::vector<int32_t> TXCalcListSwitch::ShownIndexes() const {
    const int32_t count = GetValueCount();
    std::vector<int32_t> result;
    result.reserve(size_t(std::max(count, 0)));
    std::vector<bool> taken(size_t(std::max(count, 0)), false);
    for (const int32_t index : ShownOrder())
        if (index >= 0 && index < count && !taken[size_t(index)]) {
            taken[size_t(index)] = true;
            result.push_back(index);
        }
    for (int32_t index = 0; index < count; ++index)
        if (!taken[size_t(index)]) result.push_back(index);
    return result;
}

void TXCalcListSwitch::ClearValues() {
    GetValueList()->Clear();
    GetTranslatedValueList()->Clear();
}

void TXCalcListSwitch::RemoveAllValues() {
    const bool wasReadOnly = GetReadOnly();
    GetValueList()->Clear();
    GetTranslatedValueList()->Clear();
    DoAfterSetParameter();
    UpdateStateIfReadOnlyChanged(wasReadOnly);
}

void TXCalcListSwitch::AddValue(const QString& Value) {
    GetTranslatedValueList()->Add(TranslateString(Value));
    GetValueList()->Add(Value);
}

void TXCalcListSwitch::RemoveValue(const QString& Value) {
    TXCalcMultiSwitch::RemoveValue(Value);
    RebuildTranslations();
    CheckVisibleIndexes(0);
}

void TXCalcListSwitch::AssignValues(const TStringList& Source) {
    if (SameText(Source, *GetValueList())) return;
    const bool wasReadOnly = GetReadOnly();
    TakeLines(*GetValueList(), Source);
    RebuildTranslations();
    CheckVisibleIndexes(0);
    UpdateStateIfReadOnlyChanged(wasReadOnly);
}

void TXCalcListSwitch::AssignValues(const QString& Source) {
    TStringList lines;
    lines.SetText(Source);
    TXCalcListSwitch::AssignValues(lines);
}

void TXCalcListSwitch::RenameValue(int32_t Index, const QString& Value) {
    TStringList* values = GetValueList();
    TStringList* translated = GetTranslatedValueList();
    if (Index >= 0 && Index < values->Count()) values->Put(Index, Value);
    if (Index >= 0 && Index < translated->Count()) translated->Put(Index, TranslateString(Value));
}

const TVisibleSwitchIndexes& TXCalcListSwitch::GetVisibleIndexes() const {
    if (const TXCalcListSwitch* source = SourceListSwitch()) return source->GetVisibleIndexes();
    return FVisibleIndexes;
}

void TXCalcListSwitch::SetVisibleIndexes(const TVisibleSwitchIndexes& Value) {
    if (TXCalcListSwitch* source = SourceListSwitch()) {
        source->SetVisibleIndexes(Value);
        return;
    }
    if (Value == FVisibleIndexes) return;
    FVisibleIndexes = Value;
    if (HasLiveModule()) fCalcModule->UpdateState(this);
}

int32_t TXCalcListSwitch::GetNoOfVisibleIndexes() const {
    const TStringList* translated = GetTranslatedValueList();
    const TVisibleSwitchIndexes& visible = GetVisibleIndexes();
    int32_t result = translated->Count();
    if (visible.IsEmpty()) return result;
    for (int i = 0; i < translated->Count(); ++i)
        if (!visible.Contains(i)) --result;
    return result;
}

void TXCalcListSwitch::CheckVisibleIndexes(int32_t DefaultIndex) {
    const TVisibleSwitchIndexes& visible = GetVisibleIndexes();
    const int32_t count = GetValueCount();
    // A visible index without a value would select nothing.
    const auto shown = [&](int32_t Index) { return Index < count && visible.Contains(Index); };
    if (!visible.IsEmpty() && !shown(GetSwitchStatus()) && count > 0) {
        if (shown(DefaultIndex)) {
            SetSwitchStatus(DefaultIndex);
        } else {
            int32_t lowest = 0;
            while (lowest < count && !visible.Contains(lowest))
                ++lowest;
            // No visible value below the count: the status stays as it is.
            if (lowest >= count) return;
            SetSwitchStatus(lowest);
        }
    }
    const int32_t status = GetSwitchStatus();
    SetText(status == -1 && DefaultIndex < count ? GetValueOfIndex(DefaultIndex)
                                                 : GetValueOfIndex(status));
}

TStringList* TXCalcListSwitch::CreateVisibleValueList() const {
    auto result = std::make_unique<TStringList>();
    const TStringList* translated = GetTranslatedValueList();
    const TVisibleSwitchIndexes& visible = GetVisibleIndexes();
    for (int i = 0; i < translated->Count(); ++i)
        if (visible.IsEmpty() || visible.Contains(i))
            result->AddObject((*translated)[i], translated->Objects(i));
    return result.release();
}

// ---- TCalcListSwitch ------------------------------------------------------------------

TCalcListSwitch::TCalcListSwitch(QObject* AOwner) : TXCalcListSwitch(AOwner) {}

TCalcListSwitch::~TCalcListSwitch() = default;

const TClassInfo* TCalcListSwitch::ClassInfo() {
    static const TClassInfo info = ItemClassInfo<TCalcListSwitch>(TXCalcListSwitch::ClassInfo());
    return &info;
}
