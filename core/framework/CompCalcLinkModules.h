// Calculation modules: the components that own the calculation items, turn
// their change notifications into calculations inside an update bracket and
// post calculation messages about them.
//
// So far only the part the items rely on: the update bracket, the states
// they ask for and the calls through which they notify their module.
#pragma once

#include "core/framework/CompCalcLinkDecl.h"

#include <QObject>
#include <cstdint>
#include <span>
#include <vector>

class TCalcItem;
class TCalcMessageContainer;

// Common base of modules and documents.
class TAncestorCalcModule : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)

public:
    explicit TAncestorCalcModule(QObject* AOwner = nullptr);
    // Frees the items it owns; they notify nobody while it is being destroyed.
    ~TAncestorCalcModule() override;

    // Set at the start of destruction: items then stop notifying the module.
    bool IsDestroying() const { return fDestroying; }

    virtual bool GetActive() const = 0;
    virtual void SetActive(bool Value) = 0;
    // A module is always enabled.
    virtual bool GetEnabled() const { return true; }
    bool GetReadOnly() const { return fReadOnly; }
    virtual void SetReadOnly(bool Value) { fReadOnly = Value; }
    bool GetNoOptimization() const { return fNoOptimization; }
    virtual void SetNoOptimization(bool Value) { fNoOptimization = Value; }
    // Loading a calculation file or a history state, itself or an owning module.
    virtual bool GetIsLoading() const;

    virtual TCalcMessageContainer* GetCalcMessages() const { return fCalcMessageContainer; }
    virtual void SetCalcMessages(TCalcMessageContainer* Value) = 0;

    virtual void AddCalcItem(TCalcItem* Item) = 0;
    virtual void RemoveCalcItem(TCalcItem* Item) = 0;

    virtual void Calculate() {}

    // The update bracket: only the outermost close does the expensive work.
    virtual void BeginUpdate() { ++fUpdateCounter; }
    virtual void EndUpdate(bool WithRefresh = true, bool Initializing = false);
    // The nesting depth as the module sees it (a main module: its document's too).
    virtual int32_t GetUpdateCounter() const { return fUpdateCounter; }
    // The module's own depth, whatever its document's is.
    int32_t OwnUpdateCounter() const { return fUpdateCounter; }

protected:
    bool fReadOnly = false;
    int32_t fUpdateCounter = 0;
    bool fIsFileLoading = false;
    TCalcMessageContainer* fCalcMessageContainer = nullptr;
    bool fNoOptimization = false;
    bool fDestroying = false;
};

// A step module: owns items, calculates some of them from others.
class TCalcModule : public TAncestorCalcModule {
    Q_OBJECT

public:
    explicit TCalcModule(QObject* AOwner = nullptr);
    ~TCalcModule() override;

    // The window's detail level; items of a lower level are not shown.
    TEDetailLevel GetDetailLevel() const { return fDetailLevel; }
    virtual void SetDetailLevel(TEDetailLevel Value);

    // An item tells the module of a change; Info is the item or nullptr.
    virtual void CalcEvent(tCalcEvent Event, TCalcItem* Info) = 0;
    virtual void UpdateState(TCalcItem* Info) { CalcEvent(ceUpdateState, Info); }

    // Removes the messages of this module about the items (MessageNo -1:
    // all); with OnlyIfNotEmpty only those of items with an empty text.
    virtual void RemoveMessagesOf(std::span<TCalcItem* const> Items, bool OnlyIfNotEmpty,
                                  int32_t MessageNo) = 0;
    // A message of the catalogue about the items.
    virtual void CreateMessage(int32_t MessageNo, std::span<TCalcItem* const> Items,
                               int8_t Importance) = 0;
    virtual int32_t GetMessageCount() const = 0;
    // Appends the item of every message of this module.
    virtual void GetTroubleMakers(std::vector<TCalcItem*>& List) const = 0;

protected:
    TEDetailLevel fDetailLevel = dlInvisible;
};

// An update bracket of a module over a scope: BeginUpdate now, EndUpdate
// with or without refresh when the scope is left, also by an exception.
// Nothing happens for a missing module or one being destroyed.
class TModuleUpdateScope {
public:
    TModuleUpdateScope(TAncestorCalcModule* Module, bool WithRefresh);
    ~TModuleUpdateScope() noexcept(false);
    TModuleUpdateScope(const TModuleUpdateScope&) = delete;
    TModuleUpdateScope& operator=(const TModuleUpdateScope&) = delete;

private:
    TAncestorCalcModule* fModule;
    bool fWithRefresh;
    int fUncaught;
};

// The main module of a document.
class TMainCalcModule : public TCalcModule {
    Q_OBJECT

public:
    explicit TMainCalcModule(QObject* AOwner = nullptr);
    ~TMainCalcModule() override;
};
