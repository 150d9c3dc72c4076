#include "core/framework/CompCalcLinkSources.h"

#include "base/declarations/BasicClasses.h"
#include "core/controls/ExtCalcControls.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/ConnectorItemsStampValue.h"

#include <QVariant>
#include <algorithm>
#include <exception>
#include <iterator>

using namespace CompCalcLink;

namespace {

constinit const TResourceFormat<QString> rsSourceWithoutModule{
    {u"rsSourceWithoutModule", u"CalcSource %s ist nicht mit einem Calcmodule verbunden (Edit)"}};

// Sought from the newest end: an item told of again inside a bracket was
// mostly kept shortly before (the list and its order are the same either way).
template <class T> void AppendOnce(std::vector<T*>& List, T* Item) {
    if (std::find(List.rbegin(), List.rend(), Item) == List.rend()) List.push_back(Item);
}
template <class T> void RemoveFrom(std::vector<T*>& List, T* Item) {
    auto it = std::find(List.begin(), List.end(), Item);
    if (it != List.end()) List.erase(it);
}

} // namespace

// ---- TCalcSource ----------------------------------------------------------------------

TCalcSource::TCalcSource(QObject* AOwner)
    : QObject(AOwner), FOnBeforeCalcModuleChange(std::make_unique<TEventList>()),
      FOnAfterCalcModuleChange(std::make_unique<TEventList>()),
      FOnBeforeRefresh(std::make_unique<TEventList>()),
      FOnAfterRefresh(std::make_unique<TEventList>()), FOnFree(std::make_unique<TEventList>()) {}

TCalcSource::~TCalcSource() {
    FOnFree->Fire(this);
    fDestroying = true;
    try {
        SetLinkedCalcModule(nullptr);
        SetCalcModule(nullptr);
    } catch (...) {
        // A source must go even when its module refuses.
    }
    fMindListUpdateState.clear();
    fMindListUpdateField.clear();
    fMindListUpdateNotes.clear();
    fMindListUpdateComments.clear();
    while (!fCalcLinkList.empty())
        RemoveCalcLink(fCalcLinkList.back());
    while (!fConnectorList.empty()) {
        TCalcConnector* connector = fConnectorList.back();
        // A link within one module has this source on both of its sides, and
        // removing it forgets only the source side. Its items were unlinked
        // when the module left above; the target side goes as well, so that
        // the link never reaches the freed source.
        if (connector->GetCalcSource() == this && connector->GetCalcTarget() == this)
            connector->StoreCalcTarget(nullptr);
        RemoveConnector(connector);
    }
}

void TCalcSource::SetLinkedCalcModule(TAncestorCalcModule* M) {
    if (!qobject_cast<TSuperCalcModule*>(fLinkedCalcModule)) fLinkedCalcModule = M;
    if (auto* document = qobject_cast<TSuperCalcModule*>(M))
        SetCalcModule(document->GetMainCalcModule());
    else
        SetCalcModule(qobject_cast<TCalcModule*>(M));
    fLinkedCalcModule = M;
}

void TCalcSource::SetCalcModule(TCalcModule* M) {
    if (M == fCalcModule) return;
    FOnBeforeCalcModuleChange->Fire(this);
    try {
        DeactivateConnectors();
        if (fCalcModule) fCalcModule->RemoveCalcSource(this);
        fCalcModule = nullptr;
        if (M) M->AddCalcSource(this);
        ActivateConnectors();
    } catch (...) {
        fCalcModule = nullptr;
        FOnAfterCalcModuleChange->Fire(this);
        throw;
    }
    FOnAfterCalcModuleChange->Fire(this);
}

void TCalcSource::AddCalcLink(TFieldCalcLink* L) {
    if (!L) return;
    AppendOnce(fCalcLinkList, L);
    L->StoreCalcSource(this);
    L->UpdateState();
}

void TCalcSource::RemoveCalcLink(TFieldCalcLink* L) {
    if (!L) return;
    RemoveFrom(fCalcLinkList, L);
    L->StoreCalcSource(nullptr);
    L->UpdateState();
}

void TCalcSource::AddSourceConnector(TCalcConnector* C) {
    if (!C) return;
    AppendOnce(fConnectorList, C);
    ConnectorItemsCounter::Advance();
    C->StoreCalcSource(this);
    C->UpdateState(nullptr);
}

void TCalcSource::AddTargetConnector(TCalcConnector* C) {
    if (!C) return;
    AppendOnce(fConnectorList, C);
    ConnectorItemsCounter::Advance();
    C->StoreCalcTarget(this);
    C->UpdateState(nullptr);
}

void TCalcSource::RemoveConnector(TCalcConnector* C) {
    if (!C) return;
    if (C->GetCalcSource() == this && C->GetCalcTarget() == this) {
        RemoveFrom(fConnectorList, C);
        ConnectorItemsCounter::Advance();
        C->StoreCalcSource(nullptr);
        return;
    }
    CompCalcLink::TryFinally(
        [&] {
            C->SetActive(false);
            if (C->GetCalcTarget() == this) C->StoreCalcTarget(nullptr);
            if (C->GetCalcSource() == this) C->StoreCalcSource(nullptr);
            C->UpdateState(nullptr);
        },
        [&] {
            RemoveFrom(fConnectorList, C);
            ConnectorItemsCounter::Advance();
        });
}

void TCalcSource::CalcEvent(tCalcEvent Event, TCalcItem* Item) {
    if (!fActive) return;
    if (Event == ceUpdateState) {
        UpdateState(Item);
        return;
    }
    if (fFireEvents && Event <= ceUpdateParameters) {
        switch (Event) {
        case ceBeforeFieldChange:
            if (OnBeforeDataChange) OnBeforeDataChange(this, Item);
            break;
        case ceNotesChange:
            if (OnNotesChange) OnNotesChange(this, Item);
            break;
        case ceCommentsChange:
            if (OnCommentsChange) OnCommentsChange(this, Item);
            break;
        case ceParametersChange:
            if (OnAfterDataChange) OnAfterDataChange(this, nullptr);
            break;
        case ceUpdateParameters:
            if (OnUpdateData) OnUpdateData(this);
            break;
        default:
            if (OnAfterDataChange) OnAfterDataChange(this, Item);
            break;
        }
    }
    PassOnToLinks(Event, Item);
}

std::size_t TCalcSource::AttachedSlotOf(const TCalcItem* Item) const {
    auto key = reinterpret_cast<std::uintptr_t>(Item);
    key ^= key >> 17;
    key *= 0x9E3779B97F4A7C15ULL;
    const std::size_t mask = fAttachedSlots.size() - 1;
    for (std::size_t i = std::size_t(key >> 20) & mask;; i = (i + 1) & mask)
        if (fAttachedSlots[i].Item == Item || !fAttachedSlots[i].Item) return i;
}

void TCalcSource::BuildAttachedIndex() {
    fIndexedConnectors.clear();
    fIndexedItems.resize(fConnectorList.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < fConnectorList.size(); ++i) {
        const TCalcConnector* connector = fConnectorList[i];
        fIndexedConnectors.emplace_back(connector, connector->CalcItemListVersion());
        fIndexedItems[i].assign(connector->CalcItemList().begin(), connector->CalcItemList().end());
        count += connector->CalcItemList().size();
    }
    std::size_t capacity = 16;
    while (capacity < count * 2)
        capacity *= 2;
    fAttachedSlots.assign(capacity, TAttachedSlot());
    fAttachedNodes.clear();
    fFreeAttachedNodes.clear();
    fAttachedItemCount = 0;
    for (std::size_t i = 0; i < fConnectorList.size(); ++i)
        for (const TCalcItem* item : fConnectorList[i]->CalcItemList()) {
            TAttachedSlot& slot = fAttachedSlots[AttachedSlotOf(item)];
            if (!slot.Item) ++fAttachedItemCount;
            slot.Item = item;
            if (slot.Last >= 0 && fAttachedNodes[std::size_t(slot.Last)].Position == i) continue;
            const auto node = static_cast<int32_t>(fAttachedNodes.size());
            fAttachedNodes.push_back({static_cast<uint32_t>(i), -1});
            if (slot.First < 0)
                slot.First = node;
            else
                fAttachedNodes[std::size_t(slot.Last)].Next = node;
            slot.Last = node;
        }
    fAttachedIndexStamp = ConnectorItemsCounter::Read();
}

void TCalcSource::UnindexPosition(const TCalcItem* Item, uint32_t Position) {
    TAttachedSlot& slot = fAttachedSlots[AttachedSlotOf(Item)];
    if (!slot.Item) return;
    int32_t previous = -1;
    int32_t node = slot.First;
    while (node >= 0 && fAttachedNodes[std::size_t(node)].Position != Position) {
        previous = node;
        node = fAttachedNodes[std::size_t(node)].Next;
    }
    if (node < 0) return;
    const int32_t next = fAttachedNodes[std::size_t(node)].Next;
    if (previous < 0)
        slot.First = next;
    else
        fAttachedNodes[std::size_t(previous)].Next = next;
    if (slot.Last == node) slot.Last = previous;
    fFreeAttachedNodes.push_back(node);
}

bool TCalcSource::IndexPosition(const TCalcItem* Item, uint32_t Position) {
    TAttachedSlot& slot = fAttachedSlots[AttachedSlotOf(Item)];
    if (!slot.Item) {
        // Kept at most half full, so that a search ends soon at an empty slot.
        if ((fAttachedItemCount + 1) * 2 > fAttachedSlots.size()) return false;
        slot.Item = Item;
        ++fAttachedItemCount;
    }
    // The chain stays ascending, each position once.
    int32_t previous = -1;
    int32_t node = slot.First;
    while (node >= 0 && fAttachedNodes[std::size_t(node)].Position < Position) {
        previous = node;
        node = fAttachedNodes[std::size_t(node)].Next;
    }
    if (node >= 0 && fAttachedNodes[std::size_t(node)].Position == Position) return true;
    int32_t added;
    if (!fFreeAttachedNodes.empty()) {
        added = fFreeAttachedNodes.back();
        fFreeAttachedNodes.pop_back();
        fAttachedNodes[std::size_t(added)] = {Position, node};
    } else {
        added = static_cast<int32_t>(fAttachedNodes.size());
        fAttachedNodes.push_back({Position, node});
    }
    if (previous < 0)
        slot.First = added;
    else
        fAttachedNodes[std::size_t(previous)].Next = added;
    if (node < 0) slot.Last = added;
    return true;
}

bool TCalcSource::UpdateAttachedIndex() {
    if (fAttachedSlots.empty()) return false;
    const std::size_t kept = std::min(fIndexedConnectors.size(), fConnectorList.size());
    for (std::size_t i = 0; i < kept; ++i)
        if (fIndexedConnectors[i].first != fConnectorList[i]) return false;
    // Connectors gone from the end, as a source that goes lets them go.
    while (fIndexedConnectors.size() > kept) {
        const std::size_t last = fIndexedConnectors.size() - 1;
        for (const TCalcItem* item : fIndexedItems[last])
            UnindexPosition(item, static_cast<uint32_t>(last));
        fIndexedConnectors.pop_back();
        fIndexedItems.pop_back();
    }
    for (std::size_t i = 0; i < fConnectorList.size(); ++i) {
        const TCalcConnector* connector = fConnectorList[i];
        const uint64_t version = connector->CalcItemListVersion();
        if (i < fIndexedConnectors.size() && fIndexedConnectors[i].second == version) continue;
        if (i == fIndexedConnectors.size()) {
            fIndexedConnectors.emplace_back(connector, version);
            fIndexedItems.resize(fIndexedConnectors.size());
            fIndexedItems[i].clear();
        }
        const auto position = static_cast<uint32_t>(i);
        const std::vector<TCalcItem*>& items = connector->CalcItemList();
        std::vector<const TCalcItem*>& indexed = fIndexedItems[i];
        // A list made again with the same items, or grown at its end only
        // (a connector's items are made anew whenever its state or lists
        // change), keeps its indexed items: only the items behind the old
        // end are put in. Otherwise the old items are taken out and all put in.
        std::size_t from = 0;
        if (items.size() >= indexed.size() &&
            std::equal(indexed.begin(), indexed.end(), items.begin()))
            from = indexed.size();
        else
            for (const TCalcItem* item : indexed)
                UnindexPosition(item, position);
        for (std::size_t k = from; k < items.size(); ++k)
            if (!IndexPosition(items[k], position)) return false;
        indexed.assign(items.begin(), items.end());
        fIndexedConnectors[i].second = version;
    }
    fAttachedIndexStamp = ConnectorItemsCounter::Read();
    return true;
}

[[gnu::noinline]] void TCalcSource::CollectHandlerKinds() {
    // Read before the walk: a handler set meanwhile (on another thread)
    // leaves the kinds to be collected again.
    fHandlerKindsStamp = ConnectorItemsCounter::Read();
    uint8_t kinds = 0;
    for (const TCalcConnector* connector : fConnectorList) {
        if (connector->OnDataChange) kinds |= TCalcConnector::cDataHandler;
        if (connector->OnNotesChange) kinds |= TCalcConnector::cNotesHandler;
        if (connector->OnCommentsChange) kinds |= TCalcConnector::cCommentsHandler;
    }
    fHandlerKinds = kinds;
}

// Inlined into the event paths: for most events it is a few checks.
[[gnu::always_inline]] inline void TCalcSource::NotifyConnectors(tCalcEvent Event,
                                                                 TCalcItem* Item) {
    if (fConnectorList.empty()) return;
    // Which handler takes an event depends on the event alone: one that no
    // connector has a handler for (a connector's own state aside) would pass
    // over every one of them, as every change announced before it is made
    // does, and every change at all where no connector has handlers.
    if (Event != ceUpdateState) {
        const uint8_t kind = TCalcConnector::HandlerKindOf(Event);
        if (!kind) return;
        if (fHandlerKindsStamp != ConnectorItemsCounter::Read()) CollectHandlerKinds();
        if (!(fHandlerKinds & kind)) return;
    }
    TellConnectors(Event, Item);
}

// Out of line: most events end at the checks of NotifyConnectors, which
// then pay for no frame of this walk.
[[gnu::noinline]] void TCalcSource::TellConnectors(tCalcEvent Event, TCalcItem* Item) {
    std::size_t next = 0;
    const uint64_t stamp = ConnectorItemsCounter::Read();
    if (Item) {
        if (fAttachedIndexStamp != stamp) {
            // Another source's connectors changed, or these: brought up to
            // date only where these changed, and made anew only when
            // connectors went or moved.
            if (!UpdateAttachedIndex()) BuildAttachedIndex();
        }
        const TAttachedSlot& slot = fAttachedSlots[AttachedSlotOf(Item)];
        // Only the connectors holding the item, in list order; should a
        // receiver change any connector's items or this list, the rest is
        // walked as before from the next position on (and the index, which
        // a receiver may have remade, is not read again).
        for (int32_t node = slot.Item ? slot.First : -1; node >= 0;
             node = fAttachedNodes[std::size_t(node)].Next) {
            const std::size_t i = fAttachedNodes[std::size_t(node)].Position;
            // A connector without a handler for the event would do nothing
            // with it, and so could change no list either.
            TCalcConnector* connector = fConnectorList[i];
            // A held item's state event only updates the connector's state.
            if (Event == ceUpdateState)
                connector->UpdateState(Item);
            else if (connector->TakesEvent(Event))
                connector->CalcEventOfHeldItem(Event, Item);
            else
                continue;
            if (ConnectorItemsCounter::Read() != stamp) {
                next = i + 1;
                break;
            }
        }
        if (next == 0) return;
    }
    // By index: a receiver may attach or detach while it is told.
    for (std::size_t i = next; i < fConnectorList.size(); ++i)
        if (fConnectorList[i]->TakesEvent(Event)) fConnectorList[i]->CalcEvent(Event, Item);
}

// Inline in CalcEvent, which every event of every module passes: a call of
// the exported NotifyCalcLinks would go through the library's table.
[[gnu::always_inline]] inline void TCalcSource::PassOnToLinks(tCalcEvent Event, TCalcItem* Item) {
    NotifyConnectors(Event, Item);
    if (fXUpdateCounter > 0) {
        KeepInMind(Event, Item);
        return;
    }
    for (std::size_t i = 0; i < fCalcLinkList.size(); ++i)
        fCalcLinkList[i]->CalcEvent(Event, Item);
}

void TCalcSource::NotifyCalcLinks(tCalcEvent Event, TCalcItem* Item) {
    PassOnToLinks(Event, Item);
}

void TCalcSource::KeepInMind(tCalcEvent Event, TCalcItem* Item) {
    switch (Event) {
    case ceNotesChange:
        AppendOnce(fMindListUpdateNotes, Item);
        break;
    case ceCommentsChange:
        AppendOnce(fMindListUpdateComments, Item);
        break;
    case ceUpdateState:
        AppendOnce(fMindListUpdateState, Item);
        break;
    case ceBeforeCalculate:
    case ceAfterCalculate:
        fEventPool.Include(Event);
        break;
    default:
        AppendOnce(fMindListUpdateField, Item);
        break;
    }
}

void TCalcSource::EndUpdate(bool WithRefresh) {
    if (fXUpdateCounter > 0) --fXUpdateCounter;
    if (WithRefresh && fXUpdateCounter == 0) Refresh();
}

bool TCalcSource::KeepsEmptyBracketUnseen() const {
    if (fXUpdateCounter > 0) return true;
    if (FOnBeforeRefresh->Count() != 0) return false;
    // Inactive, the refresh stops after its first event.
    if (!fActive) return true;
    return FOnAfterRefresh->Count() == 0 && fEventPool.IsEmpty() && fMindListUpdateState.empty() &&
           fMindListUpdateField.empty() && fMindListUpdateNotes.empty() &&
           fMindListUpdateComments.empty();
}

void TCalcSource::Replay(std::vector<TCalcItem*>& List, tCalcEvent Event) {
    // Newest first; a receiver may add to the list while it is told. Each
    // item is in the list once, so it is sought from the end, where it stays
    // unless receivers added others behind it.
    while (!List.empty()) {
        TCalcItem* item = List.back();
        NotifyCalcLinks(Event, item);
        const auto it = std::find(List.rbegin(), List.rend(), item);
        if (it != List.rend()) List.erase(std::next(it).base());
    }
}

void TCalcSource::Refresh() {
    FOnBeforeRefresh->Fire(this);
    fXUpdateCounter = 0;
    if (!fActive) return;
    if (fEventPool.Contains(ceBeforeCalculate)) DoBeforeCalculate();
    // Most refreshes have nothing kept: an empty list is not handed over.
    // A list is looked at when its turn comes, as a replay may fill the next.
    if (!fMindListUpdateState.empty()) Replay(fMindListUpdateState, ceUpdateState);
    if (!fMindListUpdateField.empty()) Replay(fMindListUpdateField, ceFieldChange);
    if (!fMindListUpdateNotes.empty()) Replay(fMindListUpdateNotes, ceNotesChange);
    if (!fMindListUpdateComments.empty()) Replay(fMindListUpdateComments, ceCommentsChange);
    if (fEventPool.Contains(ceAfterCalculate)) DoAfterCalculate();
    fEventPool = {};
    FOnAfterRefresh->Fire(this);
}

void TCalcSource::ReplayKept() {
    if (!fActive || fXUpdateCounter == 0) return;
    if (fMindListUpdateState.empty() && fMindListUpdateField.empty() &&
        fMindListUpdateNotes.empty() && fMindListUpdateComments.empty())
        return;
    // Told outside the bracket, so that what the links do reaches them at
    // once; those who follow refreshes (the grids) settle once, after it.
    FOnBeforeRefresh->Fire(this);
    const int32_t counter = fXUpdateCounter;
    fXUpdateCounter = 0;
    CompCalcLink::TryFinally(
        [&] {
            if (!fMindListUpdateState.empty()) Replay(fMindListUpdateState, ceUpdateState);
            if (!fMindListUpdateField.empty()) Replay(fMindListUpdateField, ceFieldChange);
            if (!fMindListUpdateNotes.empty()) Replay(fMindListUpdateNotes, ceNotesChange);
            if (!fMindListUpdateComments.empty())
                Replay(fMindListUpdateComments, ceCommentsChange);
        },
        [&] {
            fXUpdateCounter += counter;
            FOnAfterRefresh->Fire(this);
        });
}

void TCalcSource::SetActive(bool Value) {
    if (Value == fActive) return;
    fActive = Value;
    if (Value && fXUpdateCounter == 0) Refresh();
}

void TCalcSource::DoBeforeCalculate() {
    if (!OnBeforeCalculate) return;
    if (fXUpdateCounter > 0)
        fEventPool.Include(ceBeforeCalculate);
    else
        OnBeforeCalculate(this);
}

void TCalcSource::DoAfterCalculate() {
    if (!OnAfterCalculate) return;
    if (fXUpdateCounter > 0)
        fEventPool.Include(ceAfterCalculate);
    else
        OnAfterCalculate(this);
}

void TCalcSource::DoBeforeSave(QString& FileName, bool& CanDo) {
    if (OnBeforeSave) OnBeforeSave(this, CanDo, FileName);
}

void TCalcSource::DoAfterSave(const QString& FileName) {
    if (OnAfterSave) OnAfterSave(this, FileName);
}

void TCalcSource::DoBeforeOpen(QString& FileName, bool& CanDo) {
    if (OnBeforeOpen) OnBeforeOpen(this, CanDo, FileName);
}

void TCalcSource::DoAfterOpen(const QString& FileName, bool /*Silent*/) {
    if (OnAfterOpen) OnAfterOpen(this, FileName);
}

void TCalcSource::DoBeforeClose() {
    if (OnBeforeClose) OnBeforeClose(this);
}

void TCalcSource::Edit() {
    if (!fCalcModule) throw ECompCalcLink(rsFatalError() + rsSourceWithoutModule(objectName()));
    fCalcModule->Edit();
}

void TCalcSource::GetAnyConnectedWinControls(TControlList& List, TCalcItem* Item) const {
    if (!Item) return;
    for (TFieldCalcLink* link : fCalcLinkList) {
        TCalcItem* item = link->GetCalcItem();
        QObject* control = link->WinControl();
        if (!item || !control || item->Name().compare(Item->Name(), Qt::CaseInsensitive) != 0)
            continue;
        if (std::any_of(List.begin(), List.end(),
                        [control](const auto& e) { return e.second == control; }))
            continue;
        const QVariant invisible = control->property("Invisible");
        if (invisible.isValid() && invisible.toBool()) continue;
        List.emplace_back(item->GetHint(ahAuto), control);
    }
}

void TCalcSource::GetFocusableConnectedWinControls(TControlList& List, TCalcItem* Item) const {
    if (!Item) return;
    for (TFieldCalcLink* link : fCalcLinkList) {
        TCalcItem* item = link->GetCalcItem();
        QObject* control = link->WinControl();
        if (!item || !control || item->Name().compare(Item->Name(), Qt::CaseInsensitive) != 0)
            continue;
        if (!ExtCalcControls::MakeControlVisible(control, false, false)) continue;
        if (std::any_of(List.begin(), List.end(),
                        [control](const auto& e) { return e.second == control; }))
            continue;
        List.emplace_back(item->GetHint(ahAuto), control);
    }
}

void TCalcSource::DeactivateConnectors() {
    for (std::size_t i = 0; i < fConnectorList.size(); ++i)
        fConnectorList[i]->SetActive(false);
}

void TCalcSource::ActivateConnectors() {
    for (std::size_t i = 0; i < fConnectorList.size(); ++i)
        fConnectorList[i]->UpdateState(nullptr);
}

// ---- TFieldCalcLink -------------------------------------------------------------------

namespace {
// The link whose report of the editing state ran last on this thread, and
// nothing after it that reported another's (see UpdateState).
thread_local const TFieldCalcLink* tLastEditingReport = nullptr;
} // namespace

TFieldCalcLink::TFieldCalcLink(QObject* AOwner) : QObject(AOwner) {}

TFieldCalcLink::~TFieldCalcLink() {
    fDestroying = true;
    OnNotesChange = nullptr;
    OnCommentsChange = nullptr;
    OnDataChange = nullptr;
    OnEditingChange = nullptr;
    OnUpdateData = nullptr;
    fActive = false;
    SetCalcItem(nullptr);
    if (fCalcSource) fCalcSource->RemoveCalcLink(this);
}

void TFieldCalcLink::NotesChanged(TCalcItem* Item) {
    if ((!Item || Item == fCalcItem) && OnNotesChange) OnNotesChange(this);
}

void TFieldCalcLink::CommentsChanged(TCalcItem* Item) {
    if ((!Item || Item == fCalcItem) && OnCommentsChange) OnCommentsChange(this);
}

void TFieldCalcLink::ParametersChanged(TCalcItem* Item) {
    if ((!Item || Item == fCalcItem) && OnDataChange) OnDataChange(this);
}

void TFieldCalcLink::UpdateField() {
    SetCalcItem(nullptr);
    if (!fActive || fCalcItemName.isEmpty()) return;
    TCalcModule* module = GetCalcModule();
    SetCalcItem(module ? module->CalcItemByName(fCalcItemName) : nullptr);
}

bool TFieldCalcLink::GetCanModify() const {
    return fCalcItem && fCalcItem->GetCanModify();
}

TCalcModule* TFieldCalcLink::GetCalcModule() const {
    return fCalcSource ? fCalcSource->GetCalcModule() : nullptr;
}

void TFieldCalcLink::SetCalcItem(TCalcItem* Item) {
    if (Item == fCalcItem) return;
    if (fCalcItem) fCalcItem->SetXTimesInUse(fCalcItem->GetXTimesInUse() - 1);
    fCalcItem = Item;
    if (Item) {
        fReadOnly = Item->GetReadOnly();
        Item->SetXTimesInUse(Item->GetXTimesInUse() + 1);
    } else {
        fReadOnly = true;
    }
    if (fDestroying) return;
    EditingChanged();
    ParametersChanged(nullptr);
}

void TFieldCalcLink::SetCalcItemName(const QString& Name) {
    if (Name == fCalcItemName) return;
    fCalcItemName = Name;
    try {
        UpdateField();
    } catch (...) {
        fCalcItemName.clear();
        throw;
    }
}

void TFieldCalcLink::SetCalcSource(TCalcSource* S) {
    if (S == fCalcSource) return;
    if (fCalcSource) fCalcSource->RemoveCalcLink(this);
    if (S) S->AddCalcLink(this);
}

void TFieldCalcLink::SetActive(bool Value) {
    if (Value == fActive) return;
    fActive = Value;
    ActiveChanged();
}

void TFieldCalcLink::SetDisplayState(tDisplayState S) {
    if (S == fDisplayState) return;
    fDisplayState = S;
    if (OnEditingChange) OnEditingChange(this);
}

void TFieldCalcLink::UpdateState() {
    if (fDestroying) return;
    // A link that turns active binds its item, and binding reports the
    // editing state: reported once more straight after, the control would
    // only redo the same work (every field of a window did so as it was bound).
    tLastEditingReport = nullptr;
    SetActive(fCalcSource && fCalcSource->GetCalcModule());
    if (tLastEditingReport != this) EditingChanged();
}

void TFieldCalcLink::EditingChanged() {
    fDisplayState = fCalcItem ? fCalcItem->GetControlDisplayState() : dsCutOff;
    if (OnEditingChange) OnEditingChange(this);
    tLastEditingReport = this;
}

void TFieldCalcLink::UpdateData() {
    if (fCalcItem && OnUpdateData) OnUpdateData(this);
}

void TFieldCalcLink::Edit() {
    if (fCalcSource) fCalcSource->Edit();
}

void TFieldCalcLink::CalcEvent(tCalcEvent Event, TCalcItem* Item) {
    if (Item && Item != fCalcItem) return;
    if (Event == ceUpdateState) {
        UpdateState();
        return;
    }
    if (!fActive) return;
    switch (Event) {
    case ceNotesChange:
        NotesChanged(fCalcItem);
        break;
    case ceCommentsChange:
        CommentsChanged(fCalcItem);
        break;
    case ceUpdateParameters:
        UpdateData();
        break;
    case ceFieldChange:
    case ceValueFieldChange:
    case ceInputStateChange:
    case ceParametersChange:
        ParametersChanged(fCalcItem);
        break;
    default:
        break;
    }
}
