// The two-phase control-valve document: a control-valve document whose flow
// is a liquid with its own vapour or with a gas. Two complete hidden
// control-valve documents size the valve for the liquid and for the vapour
// part, and one correction step per operating point combines their results
// into the two-phase Kv value, noise level, power and outlet state. Links by
// item name carry the values between the main module, the hidden documents
// and the correction steps.
#pragma once

// This header's moc run reads the parameter table for the class below.
#ifdef Q_MOC_RUN
#define CVD_TABLE_IN_DERIVED
#define MP_TABLE_IN_DOCUMENT
#endif
#include "modules/controlvalves/MCMCvMixPhase.h"
#include "modules/controlvalves/SCMControlValves.h"

class TCMMixedPhaseCorr;

namespace MixPhaseLinks {
enum TEditedLink : uint8_t;
}

Q_MOC_INCLUDE("modules/controlvalves/CMMixedPhaseCorr.h")

class TSCMCVMixPhase : public TCustomSCM3ControlValves {
    Q_OBJECT
    Q_PROPERTY(bool UseStoredValveData READ GetUseStoredValveData WRITE SetUseStoredValveData)
    // Every item of the control-valve document, those the two-phase
    // calculation does not use among them: a copy, an undo step and a file
    // carry what the user set there as well.
#define CVD_OWN(Name, Class, Stored, MainName)                                                     \
    Q_PROPERTY(Class* Name READ Get##Name WRITE Set##Name STORED Stored)
#define CVD_BASE(Name, Class, Accessor) Q_PROPERTY(Class* Name READ Accessor WRITE Set##Accessor)
#include "modules/controlvalves/SCMControlValvesParams.h"
#undef CVD_OWN
#undef CVD_BASE
#define MP_ITEM(Name, Kind, ...) Q_PROPERTY(FQMP_CLASS_##Kind* Name READ Get##Name WRITE Set##Name)
#define MP_ITEM_MODULE(...)
#include "modules/controlvalves/MCMCvMixPhaseItems.h"
#undef MP_ITEM_MODULE
#undef MP_ITEM

public:
    // The control-valve parts with the two-phase main module, the liquid
    // and the vapour document, per point the correction step with its source
    // and link, then the wiring.
    Q_INVOKABLE explicit TSCMCVMixPhase(QObject* AOwner = nullptr);
    ~TSCMCVMixPhase() override;

    static const TClassInfo* ClassInfo();

    QString GetModuleId() const override;
    QString FileExtension() const override;
    QString Fq4FileName() const override;
    QString HelpFileName() const override;
    QString ModuleDescription() const override;

    void CreateMainCalcModule() override;
    // The control-valve wiring, the links to the hidden documents and the
    // correction steps, then InitMixPhase.
    void DoInit() override;
    // Adapts the control-valve wiring to two-phase flow; run again by the
    // main module when Phase turns two-phase while the liquid link is off.
    void InitMixPhase();
    // A new two-phase calculation.
    void Storno() override;
    // Files written before 10.0.0.0 entered the vapour mass fraction; a
    // document with outlet resistors on opens with them off.
    void Loaded() override;
    // The calculation cycle of the document and of both hidden documents;
    // the watchdog keeps at least 3 digits while it runs.
    void DoBeforeFirstCalculate() override;
    void DoAfterLastCalculate(bool Initializing) override;
    // The control-valve work, then the correction step of the point.
    void SetCMContainer(int Op, TCalcMessageContainer* Container) override;
    // The controlled quantity of the liquid document.
    tControlQuantity GetControlQuantity() const override;
    // The document's own work, then that of both phase documents.
    void SetApxParametersUsed(bool Value) override;
    void StornoOp2() override;
    void StornoOp3() override;
    void CopyOp2() override;
    void CopyOp3() override;

    TMCMCvMixPhase* MCMCvMixPhase() const;
    TSCM3ControlValves* SCMLiquid() const {
        return fSCMLiquid;
    }
    TSCM3ControlValves* SCMVapour() const {
        return fSCMVapour;
    }
    // The links to the hidden documents and the correction steps are made.
    bool GetWired() const {
        return fWired;
    }
    TCMMixedPhaseCorr* CMMixedPhaseCorr(int Op) const {
        return FCMMixedPhaseCorr[Op];
    }
    TCalcConnector* CalcConnectorLiquid() const {
        return fCalcConnectorLiquid;
    }
    TCalcConnector* CalcConnectorVapour() const {
        return fCalcConnectorVapour;
    }
    TCalcConnector* CalcConnectorGas() const {
        return fCalcConnectorGas;
    }
    TCalcConnector* CalcConnectorCMMixedPhaseCorr(int Op) const {
        return fCalcConnectorCMMixedPhaseCorr[Op];
    }
    TCalcConnector* CCRho2v() const {
        return fCCRho2v;
    }
    TCalcConnector* CCRho2r() const {
        return fCCRho2r;
    }

    // The published two-phase items: each reads and replaces the main
    // module's item of its name.
#ifndef Q_MOC_RUN
#define MP_ITEM(Name, Kind, ...)                                                                   \
    FQMP_CLASS_##Kind* Get##Name() const;                                                          \
    void Set##Name(FQMP_CLASS_##Kind* Value);
#define MP_ITEM_MODULE(...)
#include "modules/controlvalves/MCMCvMixPhaseItems.h"
#undef MP_ITEM_MODULE
#undef MP_ITEM
#endif

    // The link of the single-phase wiring that an edit of InitMixPhase
    // changes at point Op; null where the document has none.
    TCalcConnector* EditedLink(MixPhaseLinks::TEditedLink Link, int Op) const;

protected:
    // The step modules that join the messages calculate once more; what
    // they say about the fluid name is the two-phase calculation's to judge,
    // as after each of its calculations.
    void ApplyPointStates() override;

private:
    // The main module's resistor switch steers nothing (InitMixPhase).
    void CutResistorSwitch();
    void CopyTwoPhaseOp(const char* Suffix);
    void StornoTwoPhaseOp(const char* Suffix);

    TPerPoint<TCMMixedPhaseCorr> FCMMixedPhaseCorr{};
    TPerPoint<TCalcSource> fCalcSourceCMMixedPhaseCorr{};
    TPerPoint<TCalcConnector> fCalcConnectorCMMixedPhaseCorr{};
    TSCM3ControlValves* fSCMLiquid = nullptr;
    TCalcConnector* fCalcConnectorLiquid = nullptr;
    TCalcSource* fCalcSourceLiquid = nullptr;
    TSCM3ControlValves* fSCMVapour = nullptr;
    TCalcConnector* fCalcConnectorVapour = nullptr;
    TCalcConnector* fCalcConnectorGas = nullptr;
    TCalcSource* fCalcSourceVapour = nullptr;
    bool fWired = false;
};
