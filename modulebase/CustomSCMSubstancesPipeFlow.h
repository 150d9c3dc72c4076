// The substance and pipe document base with the flow compound module; it
// converts the gas flows of documents of old builds when they are loaded.
#pragma once

#include "modulebase/CustomMCMSubstancesPipeFlow.h"
#include "modulebase/CustomSCMSubstancesPipe.h"

class TCCMAllFlow;

Q_MOC_INCLUDE("modulebase/CCMAllFLOW.h")

class TCustomSCMSubstancesPipeFlow : public TCustomSCMSubstancesPipe {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* QmOrQv READ QmOrQv WRITE SetQmOrQv)
    Q_PROPERTY(TCalcListSwitch* QmOrQvMoist READ QmOrQvMoist WRITE SetQmOrQvMoist)
    Q_PROPERTY(TInOutParameter* Qm READ Qm WRITE SetQm)
    Q_PROPERTY(TInOutParameter* Qv READ Qv WRITE SetQv)
    Q_PROPERTY(TInOutParameter* Qn READ Qn WRITE SetQn)
    Q_PROPERTY(TInOutParameter* QnTr READ QnTr WRITE SetQnTr)
    Q_PROPERTY(TInOutParameter* QnF READ QnF WRITE SetQnF)

public:
    explicit TCustomSCMSubstancesPipeFlow(QObject* AOwner = nullptr);
    ~TCustomSCMSubstancesPipeFlow() override;

    // The pipe wiring, the flow compound module and the flow-input switches.
    void Init() override;
    void Storno() override;
    // A gas of an old document given at normal conditions without its normal
    // property: with a mass flow the gas is taken at operating conditions,
    // otherwise its normal density is derived from the operating density.
    void Loaded() override;

    TCustomMCMSubstancesPipeFlow* GetMCMSubstancesPipeFow() const;
    TCCMAllFlow* CCMFlow1() const { return fCCMFlow1; }
    bool CCMFlowActive() const;
    void SetCCMFlowActive(bool Value);

    TCalcListSwitch* QmOrQv() const;
    void SetQmOrQv(TCalcListSwitch* Value);
    TCalcListSwitch* QmOrQvMoist() const;
    void SetQmOrQvMoist(TCalcListSwitch* Value);
    TInOutParameter* Qm() const;
    void SetQm(TInOutParameter* Value);
    TInOutParameter* Qv() const;
    void SetQv(TInOutParameter* Value);
    TInOutParameter* Qn() const;
    void SetQn(TInOutParameter* Value);
    TInOutParameter* QnTr() const;
    void SetQnTr(TInOutParameter* Value);
    TInOutParameter* QnF() const;
    void SetQnF(TInOutParameter* Value);

protected:
    TCCMAllFlow* fCCMFlow1 = nullptr;
};

// The ready substance, pipe and flow document (without file kind).
class TSCMSubstancesPipeFlow : public TCustomSCMSubstancesPipeFlow {
    Q_OBJECT

public:
    // The parts, the main module "fMCMSubstances1", Init and AfterCreate.
    explicit TSCMSubstancesPipeFlow(QObject* AOwner = nullptr);
};
