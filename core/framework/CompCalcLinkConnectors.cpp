#include "core/framework/CompCalcLinkConnectors.h"

#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/ConnectorItemsStampValue.h"
#include "core/framework/SameTextAids.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <cstdint>

using namespace CompCalcLink;

namespace {

constinit const TResourceFormat<QString, QString> rsConnectorCircle{
    {u"rsConnectorCircle", u"CalcConnector %s hat zirkulaere Verweise: (%s)"}};
constinit const TResourceString rsWrongConnectionType{u"rsWrongConnectionType",
                                                      u"Falscher Typ: TConnection.Assign"};

// Kinds of list, in the order the item list and the circle check walk them.
enum : int { kInDataPump, kInConnections, kOutDataPump, kOutConnections };

TCalcModule* ModuleOf(const TCalcSource* Source) {
    return Source ? Source->GetCalcModule() : nullptr;
}

TCalcItem* Lookup(const TCalcModule* Module, QStringView Name) {
    return Module && !Name.isEmpty() ? Module->CalcItemByNameView(Name) : nullptr;
}

// The source and target names of an entry, as TConnectionItem gives them:
// both empty without "|". Views into the entry: the look-ups of every entry
// of every list made two strings each time the links were checked.
void SplitEntry(const QString& Entry, QStringView& SourceName, QStringView& TargetName) {
    const qsizetype bar = Entry.indexOf(u'|');
    if (bar < 0) {
        SourceName = QStringView();
        TargetName = QStringView();
        return;
    }
    SourceName = QStringView(Entry).left(bar);
    TargetName = QStringView(Entry).mid(bar + 1);
}

// The home slot of an item in a table of Capacity slots (a power of two).
std::size_t ItemSlot(const TCalcItem* Item, std::size_t Capacity) {
    auto key = reinterpret_cast<std::uintptr_t>(Item);
    key ^= key >> 17;
    key *= 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(key >> 20) & (Capacity - 1);
}

// Puts the item into a table of items (open addressing, a power of two of
// slots, empty slots null); false when it was there already.
bool SlotInsert(std::vector<TCalcItem*>& Slots, TCalcItem* Item) {
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t i = ItemSlot(Item, Slots.size());; i = (i + 1) & mask) {
        if (Slots[i] == Item) return false;
        if (!Slots[i]) {
            Slots[i] = Item;
            return true;
        }
    }
}

bool SlotContains(const std::vector<TCalcItem*>& Slots, const TCalcItem* Item) {
    const std::size_t mask = Slots.size() - 1;
    for (std::size_t i = ItemSlot(Item, Slots.size());; i = (i + 1) & mask) {
        if (Slots[i] == Item) return true;
        if (!Slots[i]) return false;
    }
}

// The smallest power of two of at least Minimum slots that keeps Count items
// at most half full.
std::size_t SlotCapacity(std::size_t Minimum, std::size_t Count) {
    std::size_t capacity = Minimum;
    while (capacity < Count * 2)
        capacity *= 2;
    return capacity;
}

// The blocks of a kind of item set, kept between the sets: a slot belongs to
// the set of its round, so a new set starts empty without clearing them.
struct TItemSlots {
    struct TSlot {
        TCalcItem* Item = nullptr;
        uint64_t Round = 0;
    };
    std::vector<TSlot> Slots;
    uint64_t Round = 0;
};

// A set of items in one block: the circle check fills two of them on every
// state change of an attached item, and a node-based set spent most of that
// time allocating, a set of its own block most of it clearing.
class TItemSet {
public:
    TItemSet(TItemSlots& Slots, std::size_t Expected) : fSlots(Slots) {
        ++fSlots.Round;
        const std::size_t capacity = SlotCapacity(64, Expected);
        if (fSlots.Slots.size() < capacity) fSlots.Slots.assign(capacity, {});
    }
    TItemSet(const TItemSet&) = delete;
    TItemSet& operator=(const TItemSet&) = delete;
    // False when the item was in the set already.
    bool Insert(TCalcItem* Item) {
        if ((fCount + 1) * 2 > fSlots.Slots.size()) Grow();
        if (!Put(Item)) return false;
        ++fCount;
        return true;
    }
    bool Contains(const TCalcItem* Item) const {
        const std::size_t mask = fSlots.Slots.size() - 1;
        for (std::size_t i = ItemSlot(Item, fSlots.Slots.size());; i = (i + 1) & mask) {
            const TItemSlots::TSlot& slot = fSlots.Slots[i];
            if (slot.Round != fSlots.Round) return false;
            if (slot.Item == Item) return true;
        }
    }

private:
    bool Put(TCalcItem* Item) {
        const std::size_t mask = fSlots.Slots.size() - 1;
        for (std::size_t i = ItemSlot(Item, fSlots.Slots.size());; i = (i + 1) & mask) {
            TItemSlots::TSlot& slot = fSlots.Slots[i];
            if (slot.Round != fSlots.Round) {
                slot = {Item, fSlots.Round};
                return true;
            }
            if (slot.Item == Item) return false;
        }
    }
    void Grow() {
        std::vector<TItemSlots::TSlot> old(fSlots.Slots.size() * 2);
        old.swap(fSlots.Slots);
        for (const TItemSlots::TSlot& slot : old)
            if (slot.Round == fSlots.Round) Put(slot.Item);
    }

    TItemSlots& fSlots;
    std::size_t fCount = 0;
};

// The item and every target below it, each once.
void CollectDownstream(TItemSet& Set, TCalcItem* Item) {
    if (!Item || !Set.Insert(Item)) return;
    for (TCalcItem* target : Item->TargetCalcItems())
        CollectDownstream(Set, target);
}

} // namespace

std::atomic<uint64_t> CompCalcLink::ConnectorItemsCounter::gStamp{1};

uint64_t CompCalcLink::ConnectorItemsStamp() {
    return ConnectorItemsCounter::Read();
}

void CompCalcLink::ConnectorItemsChanged() {
    ConnectorItemsCounter::Advance();
}

// ---- TConnectionItem ------------------------------------------------------------------

QString TConnectionItem::GetSourceName() const {
    const qsizetype bar = fConnection.indexOf(u'|');
    return bar < 0 ? QString() : fConnection.left(bar);
}

QString TConnectionItem::GetTargetName() const {
    const qsizetype bar = fConnection.indexOf(u'|');
    return bar < 0 ? QString() : fConnection.mid(bar + 1);
}

void TConnectionItem::SetSourceName(const QString& Value) {
    fConnection = Value + u'|' + GetTargetName();
}

void TConnectionItem::SetTargetName(const QString& Value) {
    fConnection = GetSourceName() + u'|' + Value;
}

// ---- TConnections ---------------------------------------------------------------------

TConnections::TConnections(TCalcConnector* AOwner) : QObject(AOwner), fCalcConnector(AOwner) {}

template <class Change> void TConnections::Rebuilding(Change change) {
    TCalcConnector* connector = fCalcConnector;
    const bool enabled = connector && connector->GetEnabled();
    if (enabled) connector->SetEnabled(false);
    change();
    if (enabled) connector->SetEnabled(true);
}

int32_t TConnections::IndexOf(const QString& AConnection) const {
    // Case folding keeps the length of a text, so only entries of its length
    // can equal it.
    for (qsizetype i = 0; i < fConnectionList.size(); ++i)
        if (SameTextAids::SameTextIgnoringCase(fConnectionList[i], AConnection))
            return static_cast<int32_t>(i);
    return -1;
}

int32_t TConnections::AddConnection(const QString& AConnection) {
    if (IndexOf(AConnection) >= 0) return -1;
    int32_t index = -1;
    Rebuilding([&] {
        fConnectionList.append(AConnection);
        fStamp = NextChangeStamp();
        index = static_cast<int32_t>(fConnectionList.size() - 1);
    });
    return index;
}

bool TConnections::DeleteConnection(const QString& AConnection) {
    const int32_t index = IndexOf(AConnection);
    if (index < 0) return false;
    Rebuilding([&] {
        fConnectionList.removeAt(index);
        fStamp = NextChangeStamp();
    });
    return true;
}

void TConnections::ClearAllConnections() {
    Rebuilding([&] {
        fConnectionList.clear();
        fStamp = NextChangeStamp();
    });
}

void TConnections::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const TConnections*>(Source);
    if (!source) throw ECompCalcLink(rsFatalError() + rsWrongConnectionType());
    fConnectionList = source->fConnectionList;
    fStamp = NextChangeStamp();
}

// ---- TCalcConnector -------------------------------------------------------------------

TCalcConnector::TCalcConnector(QObject* AOwner)
    : QObject(AOwner), fInDataPump(new TConnections(this)), fInConnections(new TConnections(this)),
      fOutDataPump(new TConnections(this)), fOutConnections(new TConnections(this)) {}

TCalcConnector::~TCalcConnector() {
    fDestroying = true;
    try {
        SetEnabled(false);
    } catch (...) {
        // A failing module does not keep the switches from forgetting the connector.
    }
    NotifyAllCalcSwitches(opRemove);
    try {
        RemoveAllCalcItems();
        SetCalcSource(nullptr);
        SetCalcTarget(nullptr);
    } catch (...) {
        // Leave both sources whatever their modules answer.
        if (fCalcSource) fCalcSource->RemoveConnector(this);
        if (fCalcTarget) fCalcTarget->RemoveConnector(this);
    }
}

void TCalcConnector::NotifyAllCalcSwitches(TOperation Operation) {
    for (TCalcSource* side : {fCalcSource, fCalcTarget}) {
        TCalcModule* module = ModuleOf(side);
        // A module being destroyed may already have freed its items.
        if (!module || module->IsDestroying()) continue;
        std::vector<TCalcItemEntry> switches;
        module->GetParameters(switches, &tCustomCalcSwitch::staticMetaObject, true, qsComplete);
        for (const TCalcItemEntry& entry : switches)
            static_cast<tCustomCalcSwitch*>(entry.Item)->Notification(this, Operation);
    }
}

std::array<uint64_t, 8> TCalcConnector::ResolvedKey() const {
    TCalcModule* sourceSide = ModuleOf(fCalcSource);
    TCalcModule* targetSide = ModuleOf(fCalcTarget);
    return {reinterpret_cast<uintptr_t>(sourceSide),
            sourceSide ? sourceSide->CalcItemListStamp() : 0,
            reinterpret_cast<uintptr_t>(targetSide),
            targetSide ? targetSide->CalcItemListStamp() : 0,
            fInDataPump->Stamp(),
            fInConnections->Stamp(),
            fOutDataPump->Stamp(),
            fOutConnections->Stamp()};
}

const std::vector<TCalcConnector::TResolvedEntry>& TCalcConnector::ResolvedEntries() const {
    const std::array<uint64_t, 8> key = ResolvedKey();
    if (key == fResolvedKey) return fResolvedEntries;
    // An entry's items stand on its text and on the name lists of both
    // modules alone. While both modules and their name lists stay, a list
    // that kept its stamp keeps the items its entries were found as, and
    // only the lists that changed are looked up again: a connector is filled
    // an entry at a time, and each entry had every list looked up anew.
    const bool sameModules = std::equal(key.begin(), key.begin() + 4, fResolvedKey.begin());
    // Not entered again while it runs: the look-ups call nothing outside.
    thread_local std::vector<TResolvedEntry> previous;
    previous.clear();
    if (sameModules) previous.swap(fResolvedEntries);
    fResolvedEntries.clear();
    // Matches no state until the rebuild ends (stamps start at 1): a rebuild
    // cut short by an error must not be taken over list by list next time.
    const std::array<uint64_t, 8> old = fResolvedKey;
    fResolvedKey = {};
    TCalcModule* sourceSide = ModuleOf(fCalcSource);
    TCalcModule* targetSide = ModuleOf(fCalcTarget);
    const TConnections* lists[] = {fInDataPump, fInConnections, fOutDataPump, fOutConnections};
    // The entries were made list by list in this order of the kinds.
    std::size_t first = 0;
    for (int kind = kInDataPump; kind <= kOutConnections; ++kind) {
        std::size_t last = first;
        while (last < previous.size() && previous[last].Kind == kind)
            ++last;
        if (sameModules && key[4 + std::size_t(kind)] == old[4 + std::size_t(kind)]) {
            fResolvedEntries.insert(fResolvedEntries.end(),
                                    previous.begin() + std::ptrdiff_t(first),
                                    previous.begin() + std::ptrdiff_t(last));
            first = last;
            continue;
        }
        first = last;
        const bool inward = kind == kInDataPump || kind == kInConnections;
        TCalcModule* from = inward ? sourceSide : targetSide;
        TCalcModule* to = inward ? targetSide : sourceSide;
        QStringView sourceName, targetName;
        for (const QString& entry : lists[kind]->ConnectionList()) {
            SplitEntry(entry, sourceName, targetName);
            try {
                TCalcItem* source = Lookup(from, sourceName);
                TCalcItem* target = Lookup(to, targetName);
                // A target found by its name is known; only an empty name
                // (never looked up) is asked for.
                const bool known =
                    to && (target || (targetName.isEmpty() && to->HasCalcItemView(targetName)));
                fResolvedEntries.push_back({kind, source, target, known});
            } catch (const ECompCalcLink&) {
                // Ends this entry only.
            } catch (const ECalcItemNotFound&) {
            }
        }
    }
    previous.clear();
    fResolvedKey = key;
    ++fResolvedGeneration;
    return fResolvedEntries;
}

bool TCalcConnector::CheckCircles() {
    if (NoCircleCheck) return true;
    // Own lists: the item list of an active connector must stay as built.
    const std::vector<TResolvedEntry>& entries = ResolvedEntries();
    const uint64_t links = TCalcItem::LinksStamp();
    if (fCircleFreeValid && fCircleFreeGeneration == fResolvedGeneration &&
        fCircleFreeLinks == links)
        return true;
    // While a document is taken apart its links change at every step, and a
    // circle found then could only end the program from a destructor.
    for (const TCalcSource* side : {fCalcSource, fCalcTarget})
        if (const TCalcModule* module = ModuleOf(side))
            if (const TSuperCalcModule* document = module->GetOwnerSuperCalcModule();
                document && document->IsDestroying())
                return true;
    // The check is not entered again while it runs: its blocks are kept.
    thread_local std::vector<TCalcItem*> upstream;
    thread_local TItemSlots upstreamSlots, downstreamSlots;
    upstream.clear();
    TItemSet upstreamSet(upstreamSlots, entries.size());
    TItemSet downstream(downstreamSlots, entries.size() * 2);
    for (const TResolvedEntry& entry : entries) {
        if (entry.Kind != kInConnections || entry.TargetKnown)
            for (TCalcItem* item = entry.Source; item; item = item->GetSourceCalcItem()) {
                if (!upstreamSet.Insert(item)) break;
                upstream.push_back(item);
            }
        CollectDownstream(downstream, entry.Target);
    }
    for (TCalcItem* item : upstream)
        if (downstream.Contains(item))
            throw ECompCalcLink(rsFatalError() + rsConnectorCircle(objectName(), item->Name()));
    fCircleFreeValid = true;
    fCircleFreeGeneration = fResolvedGeneration;
    fCircleFreeLinks = links;
    return true;
}

void TCalcConnector::UpdateState(TCalcItem* /*Info*/) {
    SetActive(fCalcSource && fCalcTarget && fCalcSource->GetCalcModule() &&
              fCalcTarget->GetCalcModule());
}

void TCalcConnector::SetCalcSource(TCalcSource* Value) {
    if (Value == fCalcSource || !CheckConnectedModules(Value, fCalcTarget)) return;
    if (fCalcSource) fCalcSource->RemoveConnector(this);
    fCalcSource = nullptr;
    if (Value) Value->AddSourceConnector(this);
}

void TCalcConnector::SetCalcTarget(TCalcSource* Value) {
    if (Value == fCalcTarget || !CheckConnectedModules(fCalcSource, Value)) return;
    if (fCalcTarget) fCalcTarget->RemoveConnector(this);
    fCalcTarget = nullptr;
    if (Value) Value->AddTargetConnector(this);
}

void TCalcConnector::SetInDataPump(const TConnections* Value) {
    fInDataPump->Assign(Value);
    UpdateFields();
}

void TCalcConnector::SetInConnections(const TConnections* Value) {
    fInConnections->Assign(Value);
    UpdateFields();
}

void TCalcConnector::SetOutDataPump(const TConnections* Value) {
    fOutDataPump->Assign(Value);
    UpdateFields();
}

void TCalcConnector::SetOutConnections(const TConnections* Value) {
    fOutConnections->Assign(Value);
    UpdateFields();
}

void TCalcConnector::BeginUpdate() {
    for (TCalcSource* side : {fCalcSource, fCalcTarget})
        if (TAncestorCalcModule* m = side ? side->GetLinkedCalcModule() : nullptr;
            m && !m->IsDestroying())
            m->BeginUpdate();
}

void TCalcConnector::EndUpdate(bool WithRefresh) {
    for (TCalcSource* side : {fCalcSource, fCalcTarget})
        if (TAncestorCalcModule* m = side ? side->GetLinkedCalcModule() : nullptr;
            m && !m->IsDestroying())
            m->EndUpdate(WithRefresh, false);
}

void TCalcConnector::SetEnabled(bool Value) {
    // The check guards the links a change is about to make; a connector that
    // stays as it is makes none.
    if (Value == fEnabled) return;
    if (Value && GetActive()) CheckCircles();
    // The sides as the bracket opened: the closing must reach the same modules.
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            fEnabled = Value;
            UpdateFields();
            if (GetActive()) {
                if (Value) {
                    NotifyTargetCalcParameters(tnIsNowTarget);
                } else {
                    NotifyTargetCalcParameters(tnIsNoMoreTarget);
                    if (TCalcModule* m = ModuleOf(fCalcSource)) m->RemoveMessages();
                    if (TCalcModule* m = ModuleOf(fCalcTarget)) m->RemoveMessages();
                }
            }
        },
        [&] { EndUpdate(true); });
}

void TCalcConnector::SetActive(bool Value) {
    // Asked on every state event of an item the connector holds, and mostly
    // answered at once: the switch is out of line, and the answer needs no frame.
    struct TSwitch {
        [[gnu::noinline]] static void To(TCalcConnector& C, bool Active) {
            if (Active && C.fEnabled) C.CheckCircles();
            C.BeginUpdate();
            CompCalcLink::TryFinally(
                [&] {
                    C.fIsActive = Active;
                    C.ActiveChanged();
                    if (C.fEnabled)
                        C.NotifyTargetCalcParameters(Active ? tnIsNowTarget : tnIsNoMoreTarget);
                },
                [&] { C.EndUpdate(true); });
        }
    };
    const bool active = Value && !fDestroying;
    if (active != fIsActive) TSwitch::To(*this, active);
}

void TCalcConnector::UpdateFields() {
    if (OnUpdateState) OnUpdateState(this);
    if (fEnabled && GetActive() &&
        !(fInDataPump->ConnectionList().isEmpty() && fInConnections->ConnectionList().isEmpty() &&
          fOutDataPump->ConnectionList().isEmpty() && fOutConnections->ConnectionList().isEmpty()))
        BuildParameterList();
}

void TCalcConnector::BuildParameterList() {
    fCalcItemList.clear();
    fAttachedSlotsValid = false;
    fCalcItemListVersion = NextChangeStamp();
    ConnectorItemsCounter::Advance();
    for (const TResolvedEntry& entry : ResolvedEntries()) {
        if (entry.Kind != kInConnections || entry.TargetKnown) AddCalcItem(entry.Source);
        AddCalcItem(entry.Target);
    }
}

void TCalcConnector::NotifyTargetCalcParameters(tTargetNotificationType TargetNotification) {
    if (fDestroying) return;
    TCalcModule* sourceSide = ModuleOf(fCalcSource);
    TCalcModule* targetSide = ModuleOf(fCalcTarget);
    const bool now = TargetNotification == tnIsNowTarget;
    struct TList {
        const TConnections* Connections;
        bool Inward;
        bool DataPump;
        int Kind;
    };
    // The entries' items as the circle check looked them up, while neither
    // the lists nor the name lists of both sides change; they are walked here
    // in another order of the lists, so each list starts at its own place.
    const std::vector<TResolvedEntry>& resolved = ResolvedEntries();
    const std::array<uint64_t, 8> key = fResolvedKey;
    const std::size_t firstOf[] = {
        0, std::size_t(fInDataPump->ConnectionList().size()),
        std::size_t(fInDataPump->ConnectionList().size() + fInConnections->ConnectionList().size()),
        std::size_t(fInDataPump->ConnectionList().size() + fInConnections->ConnectionList().size() +
                    fOutDataPump->ConnectionList().size())};
    const TList lists[] = {{fOutConnections, false, false, kOutConnections},
                           {fInConnections, true, false, kInConnections},
                           {fOutDataPump, false, true, kOutDataPump},
                           {fInDataPump, true, true, kInDataPump}};
    for (const TList& list : lists) {
        TCalcModule* from = list.Inward ? sourceSide : targetSide;
        TCalcModule* to = list.Inward ? targetSide : sourceSide;
        const QStringList& entries = list.Connections->ConnectionList();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            try {
                TCalcItem* source;
                TCalcItem* target;
                // A change made by an earlier entry (a receiver that relinks
                // or renames) sends the rest to the look-up by name.
                if (ResolvedKey() == key) {
                    const TResolvedEntry& e = resolved[firstOf[list.Kind] + std::size_t(i)];
                    source = e.Source;
                    target = e.Target;
                } else {
                    QStringView sourceName, targetName;
                    SplitEntry(entries[i], sourceName, targetName);
                    source = Lookup(from, sourceName);
                    target = Lookup(to, targetName);
                }
                if (!target) continue;
                if (list.DataPump) {
                    if (target->GetIsTarget()) target = target->GetRootCalcItem();
                    target->SetDataSourceCalcItem(now ? source : nullptr);
                } else if (now) {
                    target->SetSourceCalcItem(source);
                } else if (list.Inward || target->GetSourceCalcItem() == source) {
                    target->SetSourceCalcItem(nullptr);
                }
            } catch (const ECompCalcLink&) {
                // Ends this entry only.
            } catch (const ECalcItemNotFound&) {
            }
        }
    }
}

void TCalcConnector::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    Tell(Event, Info, false);
}

void TCalcConnector::CalcEventOfHeldItem(tCalcEvent Event, TCalcItem* Info) {
    Tell(Event, Info, true);
}

void TCalcConnector::Tell(tCalcEvent Event, TCalcItem* Info, bool Held) {
    if (Event == ceUpdateState) {
        if (Info && !Held && !IsAttached(Info)) return;
        UpdateState(Info);
        return;
    }
    if (!GetActive() || !fEnabled) return;
    // Every change of every item passes here, and most connectors handle
    // none: whether the connector holds the item is asked only when there
    // is someone to tell.
    const tCalcChangeEvent* handler = HandlerOf(Event);
    if (!handler || !*handler) return;
    if (Info && !Held && !IsAttached(Info)) return;
    (*handler)(this, Event == ceParametersChange ? nullptr : Info);
}

void TCalcConnector::AddCalcItem(TCalcItem* Item) {
    if (!Item) return;
    fCalcItemList.push_back(Item);
    fAttachedSlotsValid = false;
    fCalcItemListVersion = NextChangeStamp();
    ConnectorItemsCounter::Advance();
}

void TCalcConnector::RemoveCalcItem(TCalcItem* Item) {
    auto it = std::find(fCalcItemList.begin(), fCalcItemList.end(), Item);
    if (it == fCalcItemList.end()) return;
    fCalcItemList.erase(it);
    fAttachedSlotsValid = false;
    fCalcItemListVersion = NextChangeStamp();
    ConnectorItemsCounter::Advance();
}

void TCalcConnector::RemoveAllCalcItems() {
    // The list holds plain pointers and nothing is told per item: one clear
    // instead of erasing from the front, which moved the rest every time.
    fCalcItemList.clear();
    fAttachedSlotsValid = false;
    fCalcItemListVersion = NextChangeStamp();
    ConnectorItemsCounter::Advance();
}

bool TCalcConnector::IsAttached(TCalcItem* Item) const {
    if (!Item) return false;
    if (!fAttachedSlotsValid) {
        fAttachedSlots.assign(SlotCapacity(16, fCalcItemList.size()), nullptr);
        for (TCalcItem* item : fCalcItemList)
            SlotInsert(fAttachedSlots, item);
        fAttachedSlotsValid = true;
    }
    return SlotContains(fAttachedSlots, Item);
}
