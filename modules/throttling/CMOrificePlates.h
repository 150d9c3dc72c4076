// The throttle step modules: the common base of the throttles that a
// multi-stage resistor can stand behind, and the orifice model of the
// restriction-orifice document, which brings an orifice-plate engine into a
// document: its items are copied into the engine on every calculation, the
// results written back, the items used and shown by approach, target and
// phase, and problems posted as numbered calculation messages.
#pragma once

#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/throttling/uOrificePlates.h"

#include <cstdint>
#include <memory>

class tControlValve;

// A throttle: an orifice or a control valve. The items Phase, T1, P1 and Kv
// are created by each derived module.
class TCMThrottle : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TInputParameter* T1 READ T1 WRITE SetT1)
    Q_PROPERTY(TInOutParameter* P1 READ P1 WRITE SetP1)
    Q_PROPERTY(TInOutParameter* Kv READ Kv WRITE SetKv)

public:
    explicit TCMThrottle(QObject* AOwner = nullptr);
    ~TCMThrottle() override;

    // The resistor module asks whether the throttle is a stand-alone orifice.
    bool StandAloneOrifice() const { return fStandAloneOrifice; }
    // The outlet pipe size as shown; the base raises EAbstractError.
    Extended DN2Value() { return GetDN2Value(); }
    virtual Extended GetDN2Value();
    // Prepares a control-valve engine to stand for the throttle; the base
    // raises EAbstractError.
    virtual void Initialize(tControlValve* ControlValve);

    TCalcListSwitch* Phase() const { return fPhase; }
    void SetPhase(TCalcListSwitch* Value) { fPhase = Value; }
    TInputParameter* T1() const { return fT1; }
    void SetT1(TInputParameter* Value) { fT1 = Value; }
    TInOutParameter* P1() const { return fP1; }
    void SetP1(TInOutParameter* Value) { fP1 = Value; }
    TInOutParameter* Kv() const { return fKv; }
    void SetKv(TInOutParameter* Value) { fKv = Value; }

protected:
    bool fStandAloneOrifice = false;
    TCalcListSwitch* fPhase = nullptr;
    TInputParameter* fT1 = nullptr;
    TInOutParameter* fP1 = nullptr;
    TInOutParameter* fKv = nullptr;
};

// The orifice model: single-hole restriction orifices and multi-hole
// (silencer) plates after the three approaches of the engine. Units are
// those of the engine; every item holds its value in them.
class TCMOrificePlates : public TCMThrottle {
    Q_OBJECT
    // Switches
    Q_PROPERTY(TCalcSwitch* UseResistors READ UseResistors WRITE SetUseResistors)
    Q_PROPERTY(TCalcSwitch* SafetyRelevant READ SafetyRelevant WRITE SetSafetyRelevant)
    Q_PROPERTY(TCalcSwitch* TheoreticalDpc READ TheoreticalDpc WRITE SetTheoreticalDpc)
    Q_PROPERTY(TCalcSwitch* AlphaKnown READ AlphaKnown WRITE SetAlphaKnown)
    Q_PROPERTY(TCalcSwitch* CKnown READ CKnown WRITE SetCKnown)
    Q_PROPERTY(TCalcSwitch* Drainhole READ Drainhole WRITE SetDrainhole)
    Q_PROPERTY(TCalcListSwitch* FlowType READ FlowType WRITE SetFlowType)
    Q_PROPERTY(TCalcListSwitch* FlowState READ FlowState WRITE SetFlowState)
    Q_PROPERTY(TCalcListSwitch* BoreType READ BoreType WRITE SetBoreType)
    Q_PROPERTY(TCalcListSwitch* DwOrDp READ DwOrDp WRITE SetDwOrDp)
    Q_PROPERTY(TCalcListSwitch* OPType READ OPType WRITE SetOPType)
    Q_PROPERTY(TCalcListSwitch* Approach READ Approach WRITE SetApproach)
    Q_PROPERTY(TCalcListSwitch* Taps READ Taps WRITE SetTaps)
    Q_PROPERTY(TCalcListSwitch* Regime READ Regime WRITE SetRegime)
    Q_PROPERTY(TCalcListSwitch* WhatToCalculate READ WhatToCalculate WRITE SetWhatToCalculate)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No READ EN13480No WRITE SetEN13480No)
    // Inputs
    Q_PROPERTY(TInputParameter* Eta1 READ Eta1 WRITE SetEta1)
    Q_PROPERTY(TInputParameter* Pv1 READ Pv1 WRITE SetPv1)
    Q_PROPERTY(TInputParameter* pc READ pc WRITE Setpc)
    Q_PROPERTY(TInputParameter* pl1 READ pl1 WRITE Setpl1)
    Q_PROPERTY(TInputParameter* Rho1 READ Rho1 WRITE SetRho1)
    Q_PROPERTY(TInputParameter* Rho2 READ Rho2 WRITE SetRho2)
    Q_PROPERTY(TInputParameter* Kappa1 READ Kappa1 WRITE SetKappa1)
    Q_PROPERTY(TInputParameter* Z1 READ Z1 WRITE SetZ1)
    Q_PROPERTY(TInputParameter* CStar READ CStar WRITE SetCStar)
    Q_PROPERTY(TInputParameter* cf1 READ cf1 WRITE Setcf1)
    Q_PROPERTY(TInputParameter* DiP READ DiP WRITE SetDiP)
    Q_PROPERTY(TInputParameter* tP READ tP WRITE SettP)
    Q_PROPERTY(TInputParameter* dpMax READ dpMax WRITE SetdpMax)
    Q_PROPERTY(TInputParameter* eCyl READ eCyl WRITE SeteCyl)
    Q_PROPERTY(TInputParameter* EPlate READ EPlate WRITE SetEPlate)
    Q_PROPERTY(TInputParameter* dk READ dk WRITE Setdk)
    Q_PROPERTY(TInputParameter* P READ P WRITE SetP)
    Q_PROPERTY(TInputParameter* La READ La WRITE SetLa)
    // Inputs or results, by the target
    Q_PROPERTY(TInOutParameter* D READ D WRITE SetD)
    Q_PROPERTY(TInOutParameter* Dp READ Dp WRITE SetDp)
    Q_PROPERTY(TInOutParameter* dw READ dw WRITE Setdw)
    Q_PROPERTY(TInOutParameter* Qm READ Qm WRITE SetQm)
    Q_PROPERTY(TInOutParameter* nBores READ nBores WRITE SetnBores)
    Q_PROPERTY(TInOutParameter* AlphaO READ AlphaO WRITE SetAlphaO)
    Q_PROPERTY(TInOutParameter* C READ C WRITE SetC)
    // Values the user may change
    Q_PROPERTY(TModifyParameter* Alpha READ Alpha WRITE SetAlpha)
    Q_PROPERTY(TModifyParameter* AlphaRes READ AlphaRes WRITE SetAlphaRes)
    Q_PROPERTY(TModifyParameter* rw READ rw WRITE Setrw)
    Q_PROPERTY(TModifyParameter* Stp READ Stp WRITE SetStp)
    Q_PROPERTY(TModifyParameter* Aeta READ Aeta WRITE SetAeta)
    Q_PROPERTY(TModifyParameter* AEtaL READ AEtaL WRITE SetAEtaL)
    Q_PROPERTY(TModifyParameter* Rp02 READ Rp02 WRITE SetRp02)
    Q_PROPERTY(TModifyParameter* Rp10 READ Rp10 WRITE SetRp10)
    Q_PROPERTY(TModifyParameter* EM READ EM WRITE SetEM)
    Q_PROPERTY(TModifyParameter* StMax READ StMax WRITE SetStMax)
    // Results the user may overrule
    Q_PROPERTY(TOverruleParameter* FdV READ FdV WRITE SetFdV)
    Q_PROPERTY(TOverruleParameter* Z READ Z WRITE SetZ)
    Q_PROPERTY(TOverruleParameter* Fl2 READ Fl2 WRITE SetFl2)
    Q_PROPERTY(TOverruleParameter* XT READ XT WRITE SetXT)
    Q_PROPERTY(TOverruleParameter* XTV READ XTV WRITE SetXTV)
    Q_PROPERTY(TOverruleParameter* aRes READ aRes WRITE SetaRes)
    // Results
    Q_PROPERTY(TOutputParameter* Dpc READ Dpc WRITE SetDpc)
    Q_PROPERTY(TOutputParameter* qmc READ qmc WRITE Setqmc)
    Q_PROPERTY(TOutputParameter* Re READ Re WRITE SetRe)
    Q_PROPERTY(TOutputParameter* ReD READ ReD WRITE SetReD)
    Q_PROPERTY(TOutputParameter* FR READ FR WRITE SetFR)
    Q_PROPERTY(TOutputParameter* Epsilon READ Epsilon WRITE SetEpsilon)
    Q_PROPERTY(TOutputParameter* Dt READ Dt WRITE SetDt)
    Q_PROPERTY(TOutputParameter* sMin READ sMin WRITE SetsMin)
    Q_PROPERTY(TOutputParameter* sMinAct READ sMinAct WRITE SetsMinAct)
    Q_PROPERTY(TOutputParameter* D0 READ D0 WRITE SetD0)
    Q_PROPERTY(TOutputParameter* Dit READ Dit WRITE SetDit)
    Q_PROPERTY(TOutputParameter* DNRes READ DNRes WRITE SetDNRes)
    Q_PROPERTY(TOutputParameter* betaT READ betaT WRITE SetbetaT)
    Q_PROPERTY(TOutputParameter* uo READ uo WRITE Setuo)

public:
    Q_INVOKABLE explicit TCMOrificePlates(QObject* AOwner = nullptr);
    ~TCMOrificePlates() override;

    tOrificePlate* OrificePlate() const { return fOrificePlate.get(); }

    // The display value of DiP.
    Extended GetDN2Value() override;
    void Initialize(tControlValve* ControlValve) override;
    // Taps back to pipe taps, DwOrDp and SafetyRelevant following Approach
    // and TheoreticalDpc, and the bounds of D following OPType; then the
    // inherited handling.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // Only while active. A calculation asked for while one runs (the
    // module's own results changing its items) runs once this one is done.
    void Calculate() override;

    // The geometry and plausibility messages of an orifice or resistor
    // stage, posted through Module; the items carry the values to check.
    static void CheckGeometry(TCalcItem* TargetItem, tOPBoreType BoreType, tOPDoCalcRest Target,
                              TEOPType OPType, TEOPApproach Approach, TCalcParameter* aRes,
                              TCalcParameter* nBores, TCalcParameter* DNRes, TCalcParameter* DiP,
                              TCalcParameter* D, TCalcParameter* AlphaO, TCalcParameter* C,
                              TCalcParameter* EPlate, TCalcParameter* eCyl, TCalcParameter* sMinAct,
                              TCalcParameter* sMin, TCalcParameter* Fl2, TCalcParameter* XT,
                              TCalcParameter* Rp02, TCalcParameter* Rp10, TCalcParameter* StMax,
                              TCalcSwitch* SafetyRelevant, bool CheckPipe, TCalcModule* Module);

    // clang-format off
    TCalcSwitch* UseResistors() const { return fUseResistors; }
    void SetUseResistors(TCalcSwitch* Value) { fUseResistors = Value; }
    TCalcSwitch* SafetyRelevant() const { return fSafetyRelevant; }
    void SetSafetyRelevant(TCalcSwitch* Value) { fSafetyRelevant = Value; }
    TCalcSwitch* TheoreticalDpc() const { return fTheoreticalDpc; }
    void SetTheoreticalDpc(TCalcSwitch* Value) { fTheoreticalDpc = Value; }
    TCalcSwitch* AlphaKnown() const { return fAlphaKnown; }
    void SetAlphaKnown(TCalcSwitch* Value) { fAlphaKnown = Value; }
    TCalcSwitch* CKnown() const { return fCKnown; }
    void SetCKnown(TCalcSwitch* Value) { fCKnown = Value; }
    TCalcSwitch* Drainhole() const { return fDrainhole; }
    void SetDrainhole(TCalcSwitch* Value) { fDrainhole = Value; }
    TCalcListSwitch* FlowType() const { return fFlowType; }
    void SetFlowType(TCalcListSwitch* Value) { fFlowType = Value; }
    TCalcListSwitch* FlowState() const { return fFlowState; }
    void SetFlowState(TCalcListSwitch* Value) { fFlowState = Value; }
    TCalcListSwitch* BoreType() const { return fBoreType; }
    void SetBoreType(TCalcListSwitch* Value) { fBoreType = Value; }
    TCalcListSwitch* DwOrDp() const { return fDwOrDp; }
    void SetDwOrDp(TCalcListSwitch* Value) { fDwOrDp = Value; }
    TCalcListSwitch* OPType() const { return fOPType; }
    void SetOPType(TCalcListSwitch* Value) { fOPType = Value; }
    TCalcListSwitch* Approach() const { return fApproach; }
    void SetApproach(TCalcListSwitch* Value) { fApproach = Value; }
    TCalcListSwitch* Taps() const { return fTaps; }
    void SetTaps(TCalcListSwitch* Value) { fTaps = Value; }
    TCalcListSwitch* Regime() const { return fRegime; }
    void SetRegime(TCalcListSwitch* Value) { fRegime = Value; }
    TCalcListSwitch* WhatToCalculate() const { return fWhatToCalculate; }
    void SetWhatToCalculate(TCalcListSwitch* Value) { fWhatToCalculate = Value; }
    TMatDataMultiSwitch* EN13480No() const { return fEN13480No; }
    void SetEN13480No(TMatDataMultiSwitch* Value) { fEN13480No = Value; }
    TInputParameter* Eta1() const { return fEta1; }
    void SetEta1(TInputParameter* Value) { fEta1 = Value; }
    TInputParameter* Pv1() const { return fPv1; }
    void SetPv1(TInputParameter* Value) { fPv1 = Value; }
    TInputParameter* pc() const { return fpc; }
    void Setpc(TInputParameter* Value) { fpc = Value; }
    TInputParameter* pl1() const { return fpl1; }
    void Setpl1(TInputParameter* Value) { fpl1 = Value; }
    TInputParameter* Rho1() const { return fRho1; }
    void SetRho1(TInputParameter* Value) { fRho1 = Value; }
    TInputParameter* Rho2() const { return fRho2; }
    void SetRho2(TInputParameter* Value) { fRho2 = Value; }
    TInputParameter* Kappa1() const { return fKappa1; }
    void SetKappa1(TInputParameter* Value) { fKappa1 = Value; }
    TInputParameter* Z1() const { return fZ1; }
    void SetZ1(TInputParameter* Value) { fZ1 = Value; }
    TInputParameter* CStar() const { return fCStar; }
    void SetCStar(TInputParameter* Value) { fCStar = Value; }
    TInputParameter* cf1() const { return fcf1; }
    void Setcf1(TInputParameter* Value) { fcf1 = Value; }
    TInputParameter* DiP() const { return fDiP; }
    void SetDiP(TInputParameter* Value) { fDiP = Value; }
    TInputParameter* tP() const { return ftP; }
    void SettP(TInputParameter* Value) { ftP = Value; }
    TInputParameter* dpMax() const { return fdpMax; }
    void SetdpMax(TInputParameter* Value) { fdpMax = Value; }
    TInputParameter* eCyl() const { return feCyl; }
    void SeteCyl(TInputParameter* Value) { feCyl = Value; }
    TInputParameter* EPlate() const { return fEPlate; }
    void SetEPlate(TInputParameter* Value) { fEPlate = Value; }
    TInputParameter* dk() const { return fdk; }
    void Setdk(TInputParameter* Value) { fdk = Value; }
    TInputParameter* P() const { return fP; }
    void SetP(TInputParameter* Value) { fP = Value; }
    TInputParameter* La() const { return fLa; }
    void SetLa(TInputParameter* Value) { fLa = Value; }
    TInOutParameter* D() const { return fD; }
    void SetD(TInOutParameter* Value) { fD = Value; }
    TInOutParameter* Dp() const { return fDp; }
    void SetDp(TInOutParameter* Value) { fDp = Value; }
    TInOutParameter* dw() const { return fdw; }
    void Setdw(TInOutParameter* Value) { fdw = Value; }
    TInOutParameter* Qm() const { return fQm; }
    void SetQm(TInOutParameter* Value) { fQm = Value; }
    TInOutParameter* nBores() const { return fnBores; }
    void SetnBores(TInOutParameter* Value) { fnBores = Value; }
    TInOutParameter* AlphaO() const { return fAlphaO; }
    void SetAlphaO(TInOutParameter* Value) { fAlphaO = Value; }
    TInOutParameter* C() const { return fC; }
    void SetC(TInOutParameter* Value) { fC = Value; }
    TModifyParameter* Alpha() const { return fAlpha; }
    void SetAlpha(TModifyParameter* Value) { fAlpha = Value; }
    TModifyParameter* AlphaRes() const { return fAlphaRes; }
    void SetAlphaRes(TModifyParameter* Value) { fAlphaRes = Value; }
    TModifyParameter* rw() const { return frw; }
    void Setrw(TModifyParameter* Value) { frw = Value; }
    TModifyParameter* Stp() const { return fStp; }
    void SetStp(TModifyParameter* Value) { fStp = Value; }
    TModifyParameter* Aeta() const { return fAeta; }
    void SetAeta(TModifyParameter* Value) { fAeta = Value; }
    TModifyParameter* AEtaL() const { return fAEtaL; }
    void SetAEtaL(TModifyParameter* Value) { fAEtaL = Value; }
    TModifyParameter* Rp02() const { return fRp02; }
    void SetRp02(TModifyParameter* Value) { fRp02 = Value; }
    TModifyParameter* Rp10() const { return fRp10; }
    void SetRp10(TModifyParameter* Value) { fRp10 = Value; }
    TModifyParameter* EM() const { return fEM; }
    void SetEM(TModifyParameter* Value) { fEM = Value; }
    TModifyParameter* StMax() const { return fStMax; }
    void SetStMax(TModifyParameter* Value) { fStMax = Value; }
    TOverruleParameter* FdV() const { return fFdV; }
    void SetFdV(TOverruleParameter* Value) { fFdV = Value; }
    TOverruleParameter* Z() const { return fZ; }
    void SetZ(TOverruleParameter* Value) { fZ = Value; }
    TOverruleParameter* Fl2() const { return fFl2; }
    void SetFl2(TOverruleParameter* Value) { fFl2 = Value; }
    TOverruleParameter* XT() const { return fXT; }
    void SetXT(TOverruleParameter* Value) { fXT = Value; }
    TOverruleParameter* XTV() const { return fXTV; }
    void SetXTV(TOverruleParameter* Value) { fXTV = Value; }
    TOverruleParameter* aRes() const { return faRes; }
    void SetaRes(TOverruleParameter* Value) { faRes = Value; }
    TOutputParameter* Dpc() const { return fDpc; }
    void SetDpc(TOutputParameter* Value) { fDpc = Value; }
    TOutputParameter* qmc() const { return fqmc; }
    void Setqmc(TOutputParameter* Value) { fqmc = Value; }
    TOutputParameter* Re() const { return fRe; }
    void SetRe(TOutputParameter* Value) { fRe = Value; }
    TOutputParameter* ReD() const { return fReD; }
    void SetReD(TOutputParameter* Value) { fReD = Value; }
    TOutputParameter* FR() const { return fFR; }
    void SetFR(TOutputParameter* Value) { fFR = Value; }
    TOutputParameter* Epsilon() const { return fEpsilon; }
    void SetEpsilon(TOutputParameter* Value) { fEpsilon = Value; }
    TOutputParameter* Dt() const { return fDt; }
    void SetDt(TOutputParameter* Value) { fDt = Value; }
    TOutputParameter* sMin() const { return fsMin; }
    void SetsMin(TOutputParameter* Value) { fsMin = Value; }
    TOutputParameter* sMinAct() const { return fsMinAct; }
    void SetsMinAct(TOutputParameter* Value) { fsMinAct = Value; }
    TOutputParameter* D0() const { return fD0; }
    void SetD0(TOutputParameter* Value) { fD0 = Value; }
    TOutputParameter* Dit() const { return fDit; }
    void SetDit(TOutputParameter* Value) { fDit = Value; }
    TOutputParameter* DNRes() const { return fDNRes; }
    void SetDNRes(TOutputParameter* Value) { fDNRes = Value; }
    TOutputParameter* betaT() const { return fbetaT; }
    void SetbetaT(TOutputParameter* Value) { fbetaT = Value; }
    TOutputParameter* uo() const { return fuo; }
    void Setuo(TOutputParameter* Value) { fuo = Value; }
    // clang-format on

protected:
    // Messages 913, 914, 911 and 912 of a transient, laminar, plug or
    // damaging flow on the target item and on FlowType, which shows in the
    // reduced view exactly then.
    void CheckFlowType(TECVFlowType FlowType, TCalcItem* TargetItem);

private:
    // One pass of the calculation.
    void CalculateOnce();
    // Into the engine: the inputs that are not what it solves for.
    void PassTargetInputs(tOPDoCalcRest Target);
    // The parameter of the target: D, Dp, Qm or nBores.
    TCalcParameter* TargetParameter(tOPDoCalcRest Target) const;
    // Rp02, Rp10 and StMax are all missing: the plate thicknesses are estimates.
    bool NoStrength() const;

    std::unique_ptr<tOrificePlate> fOrificePlate;
    bool fCalculating = false;
    bool fRecalculate = false;

    TCalcSwitch* fUseResistors;
    TCalcSwitch* fSafetyRelevant;
    TCalcSwitch* fTheoreticalDpc;
    TCalcSwitch* fAlphaKnown;
    TCalcSwitch* fCKnown;
    TCalcSwitch* fDrainhole;
    TCalcListSwitch* fFlowType;
    TCalcListSwitch* fFlowState;
    TCalcListSwitch* fBoreType;
    TCalcListSwitch* fDwOrDp;
    TCalcListSwitch* fOPType;
    TCalcListSwitch* fApproach;
    TCalcListSwitch* fTaps;
    TCalcListSwitch* fRegime;
    TCalcListSwitch* fWhatToCalculate;
    TMatDataMultiSwitch* fEN13480No;
    TInputParameter *fEta1, *fPv1, *fpc, *fpl1, *fRho1, *fRho2, *fKappa1, *fZ1, *fCStar, *fcf1;
    TInputParameter *fDiP, *ftP, *fdpMax, *feCyl, *fEPlate, *fdk, *fP, *fLa;
    TInOutParameter *fD, *fDp, *fdw, *fQm, *fnBores, *fAlphaO, *fC;
    TModifyParameter *fAlpha, *fAlphaRes, *frw, *fStp, *fAeta, *fAEtaL, *fRp02, *fRp10, *fEM,
        *fStMax;
    TOverruleParameter *fFdV, *fZ, *fFl2, *fXT, *fXTV, *faRes;
    TOutputParameter *fDpc, *fqmc, *fRe, *fReD, *fFR, *fEpsilon, *fDt, *fsMin, *fsMinAct, *fD0,
        *fDit, *fDNRes, *fbetaT, *fuo;
};
