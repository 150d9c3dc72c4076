// The pipe steps of the safety-valve document: the inlet pipe and the
// sections of the outlet pipe. Each hands its items to its pipe engine,
// writes the engine's results back and posts the pipe's messages. The
// outlet step counts its assignments, because the document recalculates
// valve and outlet pipe alternately until the built-up back pressure
// settles, and tells when that alternation must be taken as failed.
#pragma once

#include "core/framework/CompCalcLink.h"

#include <cstdint>
#include <initializer_list>

class tCustomSVPipe;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

class TCustomCMSVPipe : public TCalcModule {
    Q_OBJECT
#define PIPE_ITEM(Name, Class, Quantity) Q_PROPERTY(Class* Name READ Name WRITE Set##Name)
#include "modules/safetyvalves/CMSVPipeItems.h"
#undef PIPE_ITEM

public:
    ~TCustomCMSVPipe() override;

    // Assigns, checks and posts; messages stay posted when the engine
    // fails. Only while active.
    void Calculate() override;

    tCustomSVPipe* SVPipe() const {
        return fSVPipe;
    }

#define PIPE_ITEM(Name, Class, Quantity)                                                           \
    Class* Name() const {                                                                          \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(Class* Value) {                                                                 \
        f##Name = Value;                                                                           \
    }
#include "modules/safetyvalves/CMSVPipeItems.h"
#undef PIPE_ITEM

protected:
    // Derived constructors call Init once their engine exists.
    explicit TCustomCMSVPipe(QObject* AOwner);
    void Init(tCustomSVPipe* Pipe);

    // The items into the engine and its results back.
    virtual void AssignValues() = 0;

    void Post(int32_t No, std::initializer_list<TCalcItem*> Items);
    // Whether this module posted No about Item in the current pass.
    bool Posted(int32_t No, const TCalcItem* Item) const;
    // The engine's temperature downstream: t2 while known, else t1i.
    Extended DownstreamTemperature() const;
    // Message 904 about Item when it is above Limit, both known.
    void CheckAbove(TCalcParameter* Item, TCalcParameter* Limit, bool PositiveLimit);

#define PIPE_ITEM(Name, Class, Quantity) Class* f##Name = nullptr;
#include "modules/safetyvalves/CMSVPipeItems.h"
#undef PIPE_ITEM

private:
    void CommonChecks();

    tCustomSVPipe* fSVPipe = nullptr;
    bool fCalculating = false;
};

class TCMFeedingPipe : public TCustomCMSVPipe {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMFeedingPipe(QObject* AOwner = nullptr);

protected:
    void AssignValues() override;
};

class TCMDischargePipe : public TCustomCMSVPipe {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TCMDischargePipe(QObject* AOwner = nullptr);

    // Assignments since the last Reset; a flip of the medium between
    // changing and keeping its phase counts 10.
    int32_t Getn() const { return fn; }
    // Before the document starts a calculation.
    void Reset() { fn = 0; }
    // The alternation of valve and outlet pipe has not settled: after 10
    // assignments while the upstream pressure is not below the limit of
    // GetP1PipeMax, always after 1000.
    bool GetIterationFailed() const;
    bool IterationFailed() const { return GetIterationFailed(); }

    // The upper limit of the pressure upstream of the outlet pipe: p1 for a
    // liquid; else the critical pressure of p1 and, when p2, deltap and
    // maxdp2 are known, the larger of it and (deltap/maxdp2·75 + p2)·1.1.
    static Extended GetP1PipeMax(teCalculatedPhase Phase, Extended p1, Extended p2, Extended deltap,
                                 Extended maxdp2, Extended kappa1);

protected:
    void AssignValues() override;

private:
    void PostMessages(bool Flashing);
    // The item the messages about the loss are attached to: the first that
    // takes its value from dp, else dp itself.
    TCalcItem* LossItem() const;

    int32_t fn = 0;
    bool fPhaseChangeSeen = false;
};
