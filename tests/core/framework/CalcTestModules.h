// Modules for the item tests: they record what their items tell them, the
// depth of the update bracket at that moment, the calculations and the
// messages asked for.
#pragma once

#include "core/framework/CompCalcLink.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <span>
#include <vector>

struct TRecordedEvent {
    tCalcEvent Event;
    TCalcItem* Item;
    int32_t Depth;
};

struct TRecordedMessage {
    int32_t No;
    TCalcItem* Item;
    int8_t Importance;
};

struct TRecordedRemoval {
    TCalcItem* Item;
    int32_t No;
};

// A value change calculates, as a real step module does.
template <class TBase> class TRecordingModule : public TBase {
public:
    explicit TRecordingModule(QObject* AOwner = nullptr) : TBase(AOwner) {}

    using TBase::CreateMessage;

    bool GetActive() const override { return fActive && !this->IsDestroying(); }
    void SetActive(bool Value) override { fActive = Value; }
    void SetCalcMessages(TCalcMessageContainer* Value) override {
        this->fCalcMessageContainer = Value;
    }
    void AddCalcItem(TCalcItem* Item) override { Items.push_back(Item); }
    void RemoveCalcItem(TCalcItem* Item) override {
        Items.erase(std::remove(Items.begin(), Items.end(), Item), Items.end());
    }
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override {
        Events.push_back({Event, Info, this->fUpdateCounter});
        if (Event == ceValueFieldChange && Info && GetActive() && !Info->GetReadOnly()) Calculate();
    }
    void Calculate() override {
        ++Calculations;
        if (OnCalculate) OnCalculate();
    }
    void RemoveMessagesOf(std::span<TCalcItem* const> Items, bool, int32_t MessageNo) override {
        for (TCalcItem* item : Items)
            Removals.push_back({item, MessageNo});
    }
    void CreateMessage(int32_t MessageNo, std::span<TCalcItem* const> Items,
                       int8_t Importance) override {
        Messages.push_back({MessageNo, Items.empty() ? nullptr : Items[0], Importance});
    }
    int32_t GetMessageCount() const override { return static_cast<int32_t>(Messages.size()); }
    void GetTroubleMakers(std::vector<TCalcItem*>& List) const override {
        for (const TRecordedMessage& m : Messages)
            List.push_back(m.Item);
    }

    // Events of one kind about one item (any item when nullptr).
    int Count(tCalcEvent Event, const TCalcItem* Item = nullptr) const {
        return static_cast<int>(std::count_if(Events.begin(), Events.end(), [&](const auto& e) {
            return e.Event == Event && (!Item || e.Item == Item);
        }));
    }
    void Forget() {
        Events.clear();
        Messages.clear();
        Removals.clear();
        Calculations = 0;
    }

    bool fActive = true;
    std::vector<TCalcItem*> Items;
    std::vector<TRecordedEvent> Events;
    std::vector<TRecordedMessage> Messages;
    std::vector<TRecordedRemoval> Removals;
    int Calculations = 0;
    std::function<void()> OnCalculate;
};

using TTestModule = TRecordingModule<TCalcModule>;
using TTestMainModule = TRecordingModule<TMainCalcModule>;

// A compound that keeps the message container it is given.
struct TTestCompoundModule : TCompoundCalcModule {
    using TCompoundCalcModule::TCompoundCalcModule;
    void SetCalcMessageContainer(TCalcMessageContainer* Value) override { Container = Value; }
    TCalcMessageContainer* GetCalcMessageContainer() const override { return Container; }
    TCalcMessageContainer* Container = nullptr;
};

// A module that publishes parameters, as module classes do, for streaming;
// a fresh one gives the defaults that the writer leaves out.
class TStreamTestModule : public TTestModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* Length READ Length)
    Q_PROPERTY(tSoundOutputParameter* Sound READ Sound)
    Q_PROPERTY(tVarQuantityParameter* Chosen READ Chosen)

public:
    Q_INVOKABLE explicit TStreamTestModule(QObject* AOwner = nullptr)
        : TTestModule(AOwner), fLength(new TInputParameter(this, qLengthM)),
          fSound(new tSoundOutputParameter(this)), fChosen(new tVarQuantityParameter(this)) {}

    TInputParameter* Length() const { return fLength; }
    tSoundOutputParameter* Sound() const { return fSound; }
    tVarQuantityParameter* Chosen() const { return fChosen; }

private:
    TInputParameter* fLength;
    tSoundOutputParameter* fSound;
    tVarQuantityParameter* fChosen;
};
