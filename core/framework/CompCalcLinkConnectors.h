// Module connectors: join the items of two modules by name, as full links
// (the target shows and edits the source's value) or data pumps (the target
// gets a copy of the source's text), in both directions.
#pragma once

#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/CompCalcLinkSwitches.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class TCalcConnector;
class TCalcItem;
class TCalcModule;

enum tTargetNotificationType : uint8_t { tnIsNowTarget, tnIsNoMoreTarget };

// One entry: source item name, "|", target item name.
class TConnectionItem : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Connection READ Connection WRITE SetConnection)

public:
    explicit TConnectionItem(QObject* AOwner = nullptr) : QObject(AOwner) {}
    const QString& Connection() const { return fConnection; }
    void SetConnection(const QString& Value) { fConnection = Value; }
    // Both empty without "|".
    QString GetSourceName() const;
    QString GetTargetName() const;
    void SetSourceName(const QString& Value);
    void SetTargetName(const QString& Value);

private:
    QString fConnection;
};

// One list of entries of a connector, found ignoring case.
class TConnections : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList ConnectionList READ ConnectionList WRITE SetConnectionList)

public:
    explicit TConnections(TCalcConnector* AOwner);
    TCalcConnector* CalcConnector() const { return fCalcConnector; }
    const QStringList& ConnectionList() const { return fConnectionList; }
    void SetConnectionList(const QStringList& Value) {
        fConnectionList = Value;
        fStamp = CompCalcLink::NextChangeStamp();
    }
    // Changes whenever the list changes.
    uint64_t Stamp() const { return fStamp; }
    // -1 when present; otherwise the new index. An enabled connector is
    // disabled and enabled again around the change, so the links are rebuilt.
    int32_t AddConnection(const QString& AConnection);
    bool DeleteConnection(const QString& AConnection);
    void ClearAllConnections();
    // Only another connection list; anything else raises ECompCalcLink.
    void Assign(const QObject* Source);
    int32_t IndexOf(const QString& AConnection) const;

private:
    template <class Change> void Rebuilding(Change change);

    TCalcConnector* fCalcConnector;
    QStringList fConnectionList;
    uint64_t fStamp = CompCalcLink::NextChangeStamp();
};

namespace CompCalcLink {
// Counts every change of any connector's items and of any source's
// connectors; what is worked out from them stands while it stays.
uint64_t ConnectorItemsStamp();
void ConnectorItemsChanged();
} // namespace CompCalcLink

// A connector's handler of one kind of change. Setting one advances the
// connector item stamp, so that a source works out again which kinds of
// handler its connectors have before it passes an event over all of them.
class TConnectorHandler : public tCalcChangeEvent {
public:
    TConnectorHandler() = default;
    TConnectorHandler(const TConnectorHandler&) = delete;
    TConnectorHandler& operator=(const TConnectorHandler& Other) {
        Set(static_cast<const tCalcChangeEvent&>(Other));
        return *this;
    }
    template <class F> TConnectorHandler& operator=(F&& Handler) {
        if constexpr (!std::is_base_of_v<tCalcChangeEvent, std::decay_t<F>>)
            Set(std::forward<F>(Handler));
        else if constexpr (std::is_lvalue_reference_v<F>)
            Set(static_cast<const tCalcChangeEvent&>(Handler));
        else
            Set(static_cast<tCalcChangeEvent&&>(Handler));
        return *this;
    }
    TConnectorHandler& operator=(std::nullptr_t) {
        Set(nullptr);
        return *this;
    }

private:
    template <class F> void Set(F&& Handler) {
        tCalcChangeEvent::operator=(std::forward<F>(Handler));
        CompCalcLink::ConnectorItemsChanged();
    }
};

class TCalcConnector : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ GetEnabled WRITE SetEnabled)
    Q_PROPERTY(TConnections* InDataPump READ InDataPump)
    Q_PROPERTY(TConnections* InConnections READ InConnections)
    Q_PROPERTY(TConnections* OutDataPump READ OutDataPump)
    Q_PROPERTY(TConnections* OutConnections READ OutConnections)

public:
    explicit TCalcConnector(QObject* AOwner = nullptr);
    ~TCalcConnector() override;

    // Raises on a circle of links (nothing while NoCircleCheck); true otherwise.
    virtual bool CheckCircles();
    // Active exactly when both sources are set and both have a module.
    virtual void UpdateState(TCalcItem* Info);
    virtual bool CheckConnectedModules(TCalcSource* /*Source*/, TCalcSource* /*Target*/) {
        return true;
    }
    TCalcSource* GetCalcSource() const { return fCalcSource; }
    TCalcSource* GetCalcTarget() const { return fCalcTarget; }
    virtual void SetCalcSource(TCalcSource* Value);
    virtual void SetCalcTarget(TCalcSource* Value);
    // Used by the calculation sources when they attach or detach the connector.
    void StoreCalcSource(TCalcSource* Value) { fCalcSource = Value; }
    void StoreCalcTarget(TCalcSource* Value) { fCalcTarget = Value; }

    TConnections* InDataPump() const { return fInDataPump; }
    TConnections* InConnections() const { return fInConnections; }
    TConnections* OutDataPump() const { return fOutDataPump; }
    TConnections* OutConnections() const { return fOutConnections; }
    virtual void SetInDataPump(const TConnections* Value);
    virtual void SetInConnections(const TConnections* Value);
    virtual void SetOutDataPump(const TConnections* Value);
    virtual void SetOutConnections(const TConnections* Value);

    virtual bool GetActive() const { return fIsActive && !fDestroying; }
    virtual bool GetEnabled() const { return fEnabled; }
    virtual void SetActive(bool Value);
    virtual void SetEnabled(bool Value);
    virtual void ActiveChanged() { UpdateFields(); }
    virtual void CalcEvent(tCalcEvent Event, TCalcItem* Info);
    // CalcEvent for an item the connector is known to hold: the sources'
    // index of the held items has answered already, and is not asked again.
    void CalcEventOfHeldItem(tCalcEvent Event, TCalcItem* Info);
    // The kind of handler (one bit each) that takes Event, 0 for an event no
    // handler takes (ceUpdateState among them: the connector updates its
    // state itself).
    static constexpr uint8_t cDataHandler = 1, cNotesHandler = 2, cCommentsHandler = 4;
    static constexpr uint8_t HandlerKindOf(tCalcEvent Event) {
        switch (Event) {
        case ceNotesChange:
            return cNotesHandler;
        case ceCommentsChange:
            return cCommentsHandler;
        case ceFieldChange:
        case ceValueFieldChange:
        case ceInputStateChange:
        case ceParametersChange:
            return cDataHandler;
        default:
            return 0;
        }
    }
    // The handler that takes Event, nullptr for an event no handler takes.
    const tCalcChangeEvent* HandlerOf(tCalcEvent Event) const {
        switch (HandlerKindOf(Event)) {
        case cNotesHandler:
            return &OnNotesChange;
        case cCommentsHandler:
            return &OnCommentsChange;
        case cDataHandler:
            return &OnDataChange;
        default:
            return nullptr;
        }
    }
    // False when CalcEvent would do nothing with Event whatever the item:
    // a change for which no handler is set.
    bool TakesEvent(tCalcEvent Event) const {
        if (Event == ceUpdateState) return true;
        const tCalcChangeEvent* handler = HandlerOf(Event);
        return handler && *handler;
    }
    // Every switch of the modules of both sides gets Notification with the connector.
    virtual void NotifyAllCalcSwitches(TOperation Operation);
    virtual void AddCalcItem(TCalcItem* Item);
    virtual void RemoveCalcItem(TCalcItem* Item);
    virtual void RemoveAllCalcItems();
    virtual void BuildParameterList();
    virtual bool IsAttached(TCalcItem* Item) const;
    virtual void UpdateFields();
    virtual void NotifyTargetCalcParameters(tTargetNotificationType TargetNotification);

    // Brackets of the modules linked to both sides.
    void BeginUpdate();
    void EndUpdate(bool WithRefresh = true);

    const std::vector<TCalcItem*>& CalcItemList() const { return fCalcItemList; }
    // Changes with every change of the item list; no two connectors, nor two
    // states of one, share a value.
    uint64_t CalcItemListVersion() const { return fCalcItemListVersion; }
    bool NoCircleCheck = false;

    TConnectorHandler OnDataChange, OnNotesChange, OnCommentsChange;
    TCalcNotifyEvent OnUpdateState;

private:
    // Held: the item is known to be one of the connector's, and IsAttached is not asked.
    void Tell(tCalcEvent Event, TCalcItem* Info, bool Held);

    // The entries of the four lists with their items looked up, kept while
    // neither the lists nor the name lists of both modules change: the circle
    // check runs on every state change of an attached item.
    struct TResolvedEntry {
        int Kind;
        TCalcItem* Source;
        TCalcItem* Target;
        bool TargetKnown;
    };
    const std::vector<TResolvedEntry>& ResolvedEntries() const;
    // What the resolved entries stand on: both modules with the stamps of
    // their name lists and the stamps of the four lists.
    std::array<uint64_t, 8> ResolvedKey() const;
    mutable std::vector<TResolvedEntry> fResolvedEntries;
    mutable std::array<uint64_t, 8> fResolvedKey{};
    // Counts the rebuilds of fResolvedEntries.
    mutable uint64_t fResolvedGeneration = 0;
    // The last check that found no circle: its entries and the item links
    // it walked. Nothing else decides the outcome, so it stands while both stay.
    bool fCircleFreeValid = false;
    uint64_t fCircleFreeGeneration = 0;
    uint64_t fCircleFreeLinks = 0;

    TCalcSource* fCalcSource = nullptr;
    TCalcSource* fCalcTarget = nullptr;
    bool fIsActive = false;
    bool fEnabled = false;
    bool fDestroying = false;
    TConnections* fInDataPump;
    TConnections* fInConnections;
    TConnections* fOutDataPump;
    TConnections* fOutConnections;
    std::vector<TCalcItem*> fCalcItemList;
    // The item list as a hash table (open addressing, empty slots null),
    // made again after a change: every event of every item of a source asks
    // each of its connectors whether the item is theirs.
    mutable std::vector<TCalcItem*> fAttachedSlots;
    mutable bool fAttachedSlotsValid = false;
    uint64_t fCalcItemListVersion = CompCalcLink::NextChangeStamp();
};
