// The resistor step module: designs and recalculates the chain of resistor
// stages behind a throttle (the orifice of a restriction-orifice document, or
// the control valve of an operating point), exposes the chain's inputs and
// results as items, writes one record per stage into LARes and posts the
// chain's calculation messages.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/throttling/uResistor.h"

#include <cstdint>
#include <memory>
#include <vector>

class TCMSubstances;
class TCustomSCMSubstances;
class TCMThrottle;
class tDesignResistorStore;
class tIterationController;
class tPressureEstimation;
class tRecalculateStore;
class tResistor;
class tResistorStructure;

// Behind a valve the chain outlet p2 is given and the inlet p1 calculated;
// for a stand-alone orifice the other way round (pSet and pCalc say which).
class TCMResistor : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* t1 READ t1 WRITE Sett1)
    Q_PROPERTY(TInOutParameter* t2 READ t2 WRITE Sett2)
    Q_PROPERTY(TInputParameter* h1 READ h1 WRITE Seth1)
    Q_PROPERTY(TInputParameter* DN2 READ DN2 WRITE SetDN2)
    Q_PROPERTY(TInputParameter* DNV READ DNV WRITE SetDNV)
    Q_PROPERTY(TInputParameter* xConc READ xConc WRITE SetxConc)
    Q_PROPERTY(TInputParameter* phiRel READ phiRel WRITE SetphiRel)
    Q_PROPERTY(TOutputParameter* kv READ kv WRITE Setkv)
    Q_PROPERTY(TInputParameter* qm READ qm WRITE Setqm)
    Q_PROPERTY(TInputParameter* u1 READ u1 WRITE Setu1)
    Q_PROPERTY(TOverruleParameter* p1 READ p1 WRITE Setp1)
    Q_PROPERTY(TInputParameter* dpl READ dpl WRITE Setdpl)
    Q_PROPERTY(TInputParameter* q1 READ q1 WRITE Setq1)
    Q_PROPERTY(TInputParameter* p2 READ p2 WRITE Setp2)
    Q_PROPERTY(TCalcSwitch* fl2func READ fl2func WRITE Setfl2func)
    Q_PROPERTY(TCalcSwitch* zyfunc READ zyfunc WRITE Setzyfunc)
    Q_PROPERTY(TCalcSwitch* xtfunc READ xtfunc WRITE Setxtfunc)
    Q_PROPERTY(TCalcSwitch* fdfunc READ fdfunc WRITE Setfdfunc)
    Q_PROPERTY(TOverruleParameter* fl2 READ fl2 WRITE Setfl2)
    Q_PROPERTY(TOverruleParameter* zy READ zy WRITE Setzy)
    Q_PROPERTY(TOverruleParameter* xt READ xt WRITE Setxt)
    Q_PROPERTY(TOverruleParameter* fd READ fd WRITE Setfd)
    Q_PROPERTY(TInputParameter* pv1 READ pv1 WRITE Setpv1)
    Q_PROPERTY(TInputParameter* rho1 READ rho1 WRITE Setrho1)
    Q_PROPERTY(TInputParameter* rho1Valve READ rho1Valve WRITE Setrho1Valve)
    Q_PROPERTY(TInputParameter* eta1 READ eta1 WRITE Seteta1)
    Q_PROPERTY(TInputParameter* kappa1 READ kappa1 WRITE Setkappa1)
    Q_PROPERTY(TInputParameter* Z1 READ Z1 WRITE SetZ1)
    Q_PROPERTY(TInputParameter* kappa2 READ kappa2 WRITE Setkappa2)
    Q_PROPERTY(TInputParameter* pc READ pc WRITE Setpc)
    Q_PROPERTY(TCalcListSwitch* Phase READ Phase WRITE SetPhase)
    Q_PROPERTY(TCalcListSwitch* SubstanceType READ SubstanceType WRITE SetSubstanceType)
    Q_PROPERTY(TCalcListSwitch* FlowState READ FlowState WRITE SetFlowState)
    Q_PROPERTY(TCalcListSwitch* Regime READ Regime WRITE SetRegime)
    Q_PROPERTY(TCalcListSwitch* InwardFlow READ InwardFlow WRITE SetInwardFlow)
    Q_PROPERTY(TDNVDataListSwitch* ValveType READ ValveType WRITE SetValveType)
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TCalcSwitch* UseResistors READ UseResistors WRITE SetUseResistors)
    Q_PROPERTY(TCalcListSwitch* ResistorType READ ResistorType WRITE SetResistorType)
    Q_PROPERTY(TCalcListSwitch* BoreType READ BoreType WRITE SetBoreType)
    Q_PROPERTY(TCalcListSwitch* ResistorCalcKind READ ResistorCalcKind WRITE SetResistorCalcKind)
    Q_PROPERTY(TCalcSwitch* FixedResistor READ FixedResistor WRITE SetFixedResistor)
    Q_PROPERTY(TCalcSwitch* Recalculation READ Recalculation WRITE SetRecalculation)
    Q_PROPERTY(TCalcSwitch* Approximation READ Approximation WRITE SetApproximation)
    Q_PROPERTY(TCalcSwitch* SteamConverter READ SteamConverter WRITE SetSteamConverter)
    Q_PROPERTY(TCalcSwitch* Abrasive READ Abrasive WRITE SetAbrasive)
    Q_PROPERTY(TCalcSwitch* NonGUI READ NonGUI WRITE SetNonGUI)
    Q_PROPERTY(TCalcSwitch* AddNoise READ AddNoise WRITE SetAddNoise)
    Q_PROPERTY(TCalcSwitch* NKnown READ NKnown WRITE SetNKnown)
    Q_PROPERTY(TCalcSwitch* SafetyRelevant READ SafetyRelevant WRITE SetSafetyRelevant)
    Q_PROPERTY(TCalcSwitch* TheoreticalDpc READ TheoreticalDpc WRITE SetTheoreticalDpc)
    Q_PROPERTY(TDataMultiSwitch* EN13480Name2 READ EN13480Name2 WRITE SetEN13480Name2)
    Q_PROPERTY(TMatDataMultiSwitch* EN13480No2 READ EN13480No2 WRITE SetEN13480No2)
    Q_PROPERTY(TInputParameter* MaSug READ MaSug WRITE SetMaSug)
    Q_PROPERTY(TInputParameter* eRes READ eRes WRITE SeteRes)
    Q_PROPERTY(TInputParameter* eCyl READ eCyl WRITE SeteCyl)
    Q_PROPERTY(TOverruleParameter* EM READ EM WRITE SetEM)
    Q_PROPERTY(TOverruleParameter* StMax READ StMax WRITE SetStMax)
    Q_PROPERTY(TOverruleParameter* Rp10 READ Rp10 WRITE SetRp10)
    Q_PROPERTY(TOverruleParameter* Rp02 READ Rp02 WRITE SetRp02)
    Q_PROPERTY(TModifyParameter* NRes READ NRes WRITE SetNRes)
    Q_PROPERTY(TInOutParameter* dRes READ dRes WRITE SetdRes)
    Q_PROPERTY(TOutputParameter* xRes READ xRes WRITE SetxRes)
    Q_PROPERTY(TResistorOutputParameter* LARes READ LARes WRITE SetLARes)
    Q_PROPERTY(TOutputParameter* LpiRes READ LpiRes WRITE SetLpiRes)
    Q_PROPERTY(TOutputParameter* kvRes READ kvRes WRITE SetkvRes)
    Q_PROPERTY(TOutputParameter* kvTot READ kvTot WRITE SetkvTot)
    Q_PROPERTY(TOutputParameter* DpHash READ DpHash WRITE SetDpHash)
    Q_PROPERTY(TModifyParameter* dLaCoRes READ dLaCoRes WRITE SetdLaCoRes)
    Q_PROPERTY(TModifyParameter* dLaIso READ dLaIso WRITE SetdLaIso)
    Q_PROPERTY(TOutputParameter* NBores READ NBores WRITE SetNBores)
    Q_PROPERTY(TOutputParameter* eMinRes READ eMinRes WRITE SeteMinRes)
    Q_PROPERTY(TOverruleParameter* ARes READ ARes WRITE SetARes)
    Q_PROPERTY(TOutputParameter* DNRes READ DNRes WRITE SetDNRes)
    Q_PROPERTY(TOutputParameter* DNcalc READ DNcalc WRITE SetDNcalc)
    Q_PROPERTY(TOutputParameter* DNResMa READ DNResMa WRITE SetDNResMa)
    Q_PROPERTY(TOutputParameter* DNResMa1 READ DNResMa1 WRITE SetDNResMa1)
    Q_PROPERTY(TOutputParameter* DNResSel READ DNResSel WRITE SetDNResSel)
    Q_PROPERTY(TOutputParameter* rho2Res READ rho2Res WRITE Setrho2Res)
    Q_PROPERTY(TModifyParameter* rhoM READ rhoM WRITE SetrhoM)
    Q_PROPERTY(TModifyParameter* cM READ cM WRITE SetcM)
    Q_PROPERTY(TModifyParameter* cF READ cF WRITE SetcF)
    Q_PROPERTY(TInputParameter* tP READ tP WRITE SettP)
    Q_PROPERTY(TOutputParameter* lpi0500Res READ lpi0500Res WRITE Setlpi0500Res)
    Q_PROPERTY(TOutputParameter* lpi1000Res READ lpi1000Res WRITE Setlpi1000Res)
    Q_PROPERTY(TOutputParameter* lpi2000Res READ lpi2000Res WRITE Setlpi2000Res)
    Q_PROPERTY(TOutputParameter* lpi4000Res READ lpi4000Res WRITE Setlpi4000Res)
    Q_PROPERTY(TOutputParameter* lpi8000Res READ lpi8000Res WRITE Setlpi8000Res)
    Q_PROPERTY(TOutputParameter* Rr0500Res READ Rr0500Res WRITE SetRr0500Res)
    Q_PROPERTY(TOutputParameter* Rr1000Res READ Rr1000Res WRITE SetRr1000Res)
    Q_PROPERTY(TOutputParameter* Rr2000Res READ Rr2000Res WRITE SetRr2000Res)
    Q_PROPERTY(TOutputParameter* Rr4000Res READ Rr4000Res WRITE SetRr4000Res)
    Q_PROPERTY(TOutputParameter* Rr8000Res READ Rr8000Res WRITE SetRr8000Res)
    Q_PROPERTY(TOutputParameter* LpAa0500Res READ LpAa0500Res WRITE SetLpAa0500Res)
    Q_PROPERTY(TOutputParameter* LpAa1000Res READ LpAa1000Res WRITE SetLpAa1000Res)
    Q_PROPERTY(TOutputParameter* LpAa2000Res READ LpAa2000Res WRITE SetLpAa2000Res)
    Q_PROPERTY(TOutputParameter* LpAa4000Res READ LpAa4000Res WRITE SetLpAa4000Res)
    Q_PROPERTY(TOutputParameter* LpAa8000Res READ LpAa8000Res WRITE SetLpAa8000Res)

public:
    Q_INVOKABLE explicit TCMResistor(QObject* AOwner = nullptr);
    ~TCMResistor() override;

    // Switching on applies the utilization rules first.
    void SetActive(bool Value) override;
    void DoAfterTranslate() override;
    // Nothing while inactive or without resistors; otherwise the series Kv,
    // the recalculation and the design as their stores ask, and the messages.
    void Calculate() override;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;

    // Finds the pressures along a given chain for the current flow. False
    // when nothing was due (loading, no resistors, designing, inactive).
    bool RecalculateResistors(TEResistorCalcKind Kind, bool Force);
    // Sizes the stages or collects the recalculated ones into LARes. False
    // when nothing was attempted.
    bool DesignResistors(TEResistorCalcKind Kind);
    // The next calculation recalculates and designs again; the owners call it
    // after refreshing the stage lists.
    void ClearStores();
    // Keeps the private substance module in step with the document's medium
    // (a clone of the document's module; none when the owner is no substance
    // document).
    void CheckCMSubstances(TCMSubstances*& CMSubstances);
    // The items used for the resistor type, phase and owner.
    void CheckResistorType();
    // --- Stage preparation of the design and the recalculation
    // Loads a stage engine with the module's options and the record's construction.
    void InitResistor(tResistor* Engine, const tAResistor* Record);
    // Loads the stage state of stage n (1-based) into the engine.
    void UpdateResistor(int n, tResistor* Engine, bool Recalculation);
    // The standard valve factors of a valve stage.
    void UpdateValveModifiers(tResistor* Engine, int32_t ValveStyle, Extended Kv, Extended DN,
                              int32_t FlowDirection);
    // Medium properties at the stage inlet into the engine; Tv receives the
    // saturation temperature.
    void ActualizeSubstanceData(Extended T1, Extended P1, Extended PhiRel, Extended xConc,
                                Extended& Tv, tResistor* Engine, bool Retry);

    // The line loss of an indirect silencer at the mass flow qm (dpl at q1,
    // growing with the square of the flow); 0 otherwise.
    Extended Getdplx(Extended qm) const;

    // Designing unless a given chain (kind rkRecalc, a known type) is recalculated.
    bool Designing() const;
    // A liquid whose vapour pressure lies clearly above the outlet pressure.
    bool IsFlashing() const;
    // A fixed chain behind a valve, recalculated, while flashing.
    bool IsFlashingWithFixedChain() const;
    // The given and the calculated pressure for the current owner: p2 and p1
    // behind a valve, p1 and p2 for a stand-alone orifice.
    TCalcParameter* pSet() const;
    TCalcParameter* pCalc() const;
    // A throttle is set and it is not a stand-alone orifice.
    bool BehindValve() const;

    // The throttle of the owner; not owned.
    TCMThrottle* CMThrottle() const { return fCMThrottle; }
    void SetCMThrottle(TCMThrottle* Value) { fCMThrottle = Value; }
    // Per-stage lists of the owner (Kv, bore diameter, bore count, inlet
    // pressure with the chain outlet last, outlet nominal diameter); not
    // owned, resized here, null until set.
    std::vector<Extended>* ResistorKvList() const { return fResistorKvList; }
    void SetResistorKvList(std::vector<Extended>* Value) { fResistorKvList = Value; }
    std::vector<Extended>* ResistorDList() const { return fResistorDList; }
    void SetResistorDList(std::vector<Extended>* Value) { fResistorDList = Value; }
    std::vector<Extended>* ResistorNList() const { return fResistorNList; }
    void SetResistorNList(std::vector<Extended>* Value) { fResistorNList = Value; }
    std::vector<Extended>* ResistorP1List() const { return fResistorP1List; }
    void SetResistorP1List(std::vector<Extended>* Value) { fResistorP1List = Value; }
    std::vector<Extended>* ResistorDNList() const { return fResistorDNList; }
    void SetResistorDNList(std::vector<Extended>* Value) { fResistorDNList = Value; }

    // Flags of the last design or recalculation.
    bool PressureError() const { return fPressureError; }
    bool PhaseChange() const { return fPhaseChange; }
    bool TwoPhaseFlow() const { return fTwoPhaseFlow; }

    // Owned parts, for the owners and tests.
    tRecalculateStore* RecalculateStore() const { return fRecalculateStore.get(); }
    tDesignResistorStore* DesignResistorStore() const { return fDesignResistorStore.get(); }
    tResistorStructure* ResistorStructure() const { return fResistorStructure.get(); }
    tResistor* DesignEngine() const { return fResistor.get(); }
    TCMSubstances* CMSubstances() const { return fCMSubstances; }
    // The recalculation engines: 0 the throttle, i stage i.
    int ResistorCount() const { return static_cast<int>(fResistorList.size()); }

    // clang-format off
    TInputParameter* t1() const { return ft1; }
    void Sett1(TInputParameter* Value) { ft1 = Value; }
    TInOutParameter* t2() const { return ft2; }
    void Sett2(TInOutParameter* Value) { ft2 = Value; }
    TInputParameter* h1() const { return fh1; }
    void Seth1(TInputParameter* Value) { fh1 = Value; }
    TInputParameter* DN2() const { return fDN2; }
    void SetDN2(TInputParameter* Value) { fDN2 = Value; }
    TInputParameter* DNV() const { return fDNV; }
    void SetDNV(TInputParameter* Value) { fDNV = Value; }
    TInputParameter* xConc() const { return fxConc; }
    void SetxConc(TInputParameter* Value) { fxConc = Value; }
    TInputParameter* phiRel() const { return fphiRel; }
    void SetphiRel(TInputParameter* Value) { fphiRel = Value; }
    TOutputParameter* kv() const { return fkv; }
    void Setkv(TOutputParameter* Value) { fkv = Value; }
    TInputParameter* qm() const { return fqm; }
    void Setqm(TInputParameter* Value) { fqm = Value; }
    TInputParameter* u1() const { return fu1; }
    void Setu1(TInputParameter* Value) { fu1 = Value; }
    TOverruleParameter* p1() const { return fp1; }
    void Setp1(TOverruleParameter* Value) { fp1 = Value; }
    TInputParameter* dpl() const { return fdpl; }
    void Setdpl(TInputParameter* Value) { fdpl = Value; }
    TInputParameter* q1() const { return fq1; }
    void Setq1(TInputParameter* Value) { fq1 = Value; }
    TInputParameter* p2() const { return fp2; }
    void Setp2(TInputParameter* Value) { fp2 = Value; }
    TCalcSwitch* fl2func() const { return ffl2func; }
    void Setfl2func(TCalcSwitch* Value) { ffl2func = Value; }
    TCalcSwitch* zyfunc() const { return fzyfunc; }
    void Setzyfunc(TCalcSwitch* Value) { fzyfunc = Value; }
    TCalcSwitch* xtfunc() const { return fxtfunc; }
    void Setxtfunc(TCalcSwitch* Value) { fxtfunc = Value; }
    TCalcSwitch* fdfunc() const { return ffdfunc; }
    void Setfdfunc(TCalcSwitch* Value) { ffdfunc = Value; }
    TOverruleParameter* fl2() const { return ffl2; }
    void Setfl2(TOverruleParameter* Value) { ffl2 = Value; }
    TOverruleParameter* zy() const { return fzy; }
    void Setzy(TOverruleParameter* Value) { fzy = Value; }
    TOverruleParameter* xt() const { return fxt; }
    void Setxt(TOverruleParameter* Value) { fxt = Value; }
    TOverruleParameter* fd() const { return ffd; }
    void Setfd(TOverruleParameter* Value) { ffd = Value; }
    TInputParameter* pv1() const { return fpv1; }
    void Setpv1(TInputParameter* Value) { fpv1 = Value; }
    TInputParameter* rho1() const { return frho1; }
    void Setrho1(TInputParameter* Value) { frho1 = Value; }
    TInputParameter* rho1Valve() const { return frho1Valve; }
    void Setrho1Valve(TInputParameter* Value) { frho1Valve = Value; }
    TInputParameter* eta1() const { return feta1; }
    void Seteta1(TInputParameter* Value) { feta1 = Value; }
    TInputParameter* kappa1() const { return fkappa1; }
    void Setkappa1(TInputParameter* Value) { fkappa1 = Value; }
    TInputParameter* Z1() const { return fZ1; }
    void SetZ1(TInputParameter* Value) { fZ1 = Value; }
    TInputParameter* kappa2() const { return fkappa2; }
    void Setkappa2(TInputParameter* Value) { fkappa2 = Value; }
    TInputParameter* pc() const { return fpc; }
    void Setpc(TInputParameter* Value) { fpc = Value; }
    TCalcListSwitch* Phase() const { return fPhase; }
    void SetPhase(TCalcListSwitch* Value) { fPhase = Value; }
    TCalcListSwitch* SubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(TCalcListSwitch* Value) { fSubstanceType = Value; }
    TCalcListSwitch* FlowState() const { return fFlowState; }
    void SetFlowState(TCalcListSwitch* Value) { fFlowState = Value; }
    TCalcListSwitch* Regime() const { return fRegime; }
    void SetRegime(TCalcListSwitch* Value) { fRegime = Value; }
    TCalcListSwitch* InwardFlow() const { return fInwardFlow; }
    void SetInwardFlow(TCalcListSwitch* Value) { fInwardFlow = Value; }
    TDNVDataListSwitch* ValveType() const { return fValveType; }
    void SetValveType(TDNVDataListSwitch* Value) { fValveType = Value; }
    TPipeClassSwitch* PipeClass() const { return fPipeClass; }
    void SetPipeClass(TPipeClassSwitch* Value) { fPipeClass = Value; }
    TCalcSwitch* UseResistors() const { return fUseResistors; }
    void SetUseResistors(TCalcSwitch* Value) { fUseResistors = Value; }
    TCalcListSwitch* ResistorType() const { return fResistorType; }
    void SetResistorType(TCalcListSwitch* Value) { fResistorType = Value; }
    TCalcListSwitch* BoreType() const { return fBoreType; }
    void SetBoreType(TCalcListSwitch* Value) { fBoreType = Value; }
    TCalcListSwitch* ResistorCalcKind() const { return fResistorCalcKind; }
    void SetResistorCalcKind(TCalcListSwitch* Value) { fResistorCalcKind = Value; }
    TCalcSwitch* FixedResistor() const { return fFixedResistor; }
    void SetFixedResistor(TCalcSwitch* Value) { fFixedResistor = Value; }
    TCalcSwitch* Recalculation() const { return fRecalculation; }
    void SetRecalculation(TCalcSwitch* Value) { fRecalculation = Value; }
    TCalcSwitch* Approximation() const { return fApproximation; }
    void SetApproximation(TCalcSwitch* Value) { fApproximation = Value; }
    TCalcSwitch* SteamConverter() const { return fSteamConverter; }
    void SetSteamConverter(TCalcSwitch* Value) { fSteamConverter = Value; }
    TCalcSwitch* Abrasive() const { return fAbrasive; }
    void SetAbrasive(TCalcSwitch* Value) { fAbrasive = Value; }
    TCalcSwitch* NonGUI() const { return fNonGUI; }
    void SetNonGUI(TCalcSwitch* Value) { fNonGUI = Value; }
    TCalcSwitch* AddNoise() const { return fAddNoise; }
    void SetAddNoise(TCalcSwitch* Value) { fAddNoise = Value; }
    TCalcSwitch* NKnown() const { return fNKnown; }
    void SetNKnown(TCalcSwitch* Value) { fNKnown = Value; }
    TCalcSwitch* SafetyRelevant() const { return fSafetyRelevant; }
    void SetSafetyRelevant(TCalcSwitch* Value) { fSafetyRelevant = Value; }
    TCalcSwitch* TheoreticalDpc() const { return fTheoreticalDpc; }
    void SetTheoreticalDpc(TCalcSwitch* Value) { fTheoreticalDpc = Value; }
    TDataMultiSwitch* EN13480Name2() const { return fEN13480Name2; }
    void SetEN13480Name2(TDataMultiSwitch* Value) { fEN13480Name2 = Value; }
    TMatDataMultiSwitch* EN13480No2() const { return fEN13480No2; }
    void SetEN13480No2(TMatDataMultiSwitch* Value) { fEN13480No2 = Value; }
    TInputParameter* MaSug() const { return fMaSug; }
    void SetMaSug(TInputParameter* Value) { fMaSug = Value; }
    TInputParameter* eRes() const { return feRes; }
    void SeteRes(TInputParameter* Value) { feRes = Value; }
    TInputParameter* eCyl() const { return feCyl; }
    void SeteCyl(TInputParameter* Value) { feCyl = Value; }
    TOverruleParameter* EM() const { return fEM; }
    void SetEM(TOverruleParameter* Value) { fEM = Value; }
    TOverruleParameter* StMax() const { return fStMax; }
    void SetStMax(TOverruleParameter* Value) { fStMax = Value; }
    TOverruleParameter* Rp10() const { return fRp10; }
    void SetRp10(TOverruleParameter* Value) { fRp10 = Value; }
    TOverruleParameter* Rp02() const { return fRp02; }
    void SetRp02(TOverruleParameter* Value) { fRp02 = Value; }
    TModifyParameter* NRes() const { return fNRes; }
    void SetNRes(TModifyParameter* Value) { fNRes = Value; }
    TInOutParameter* dRes() const { return fdRes; }
    void SetdRes(TInOutParameter* Value) { fdRes = Value; }
    TOutputParameter* xRes() const { return fxRes; }
    void SetxRes(TOutputParameter* Value) { fxRes = Value; }
    TResistorOutputParameter* LARes() const { return fLARes; }
    void SetLARes(TResistorOutputParameter* Value) { fLARes = Value; }
    TOutputParameter* LpiRes() const { return fLpiRes; }
    void SetLpiRes(TOutputParameter* Value) { fLpiRes = Value; }
    TOutputParameter* kvRes() const { return fkvRes; }
    void SetkvRes(TOutputParameter* Value) { fkvRes = Value; }
    TOutputParameter* kvTot() const { return fkvTot; }
    void SetkvTot(TOutputParameter* Value) { fkvTot = Value; }
    TOutputParameter* DpHash() const { return fDpHash; }
    void SetDpHash(TOutputParameter* Value) { fDpHash = Value; }
    TModifyParameter* dLaCoRes() const { return fdLaCoRes; }
    void SetdLaCoRes(TModifyParameter* Value) { fdLaCoRes = Value; }
    TModifyParameter* dLaIso() const { return fdLaIso; }
    void SetdLaIso(TModifyParameter* Value) { fdLaIso = Value; }
    TOutputParameter* NBores() const { return fNBores; }
    void SetNBores(TOutputParameter* Value) { fNBores = Value; }
    TOutputParameter* eMinRes() const { return feMinRes; }
    void SeteMinRes(TOutputParameter* Value) { feMinRes = Value; }
    TOverruleParameter* ARes() const { return fARes; }
    void SetARes(TOverruleParameter* Value) { fARes = Value; }
    TOutputParameter* DNRes() const { return fDNRes; }
    void SetDNRes(TOutputParameter* Value) { fDNRes = Value; }
    TOutputParameter* DNcalc() const { return fDNcalc; }
    void SetDNcalc(TOutputParameter* Value) { fDNcalc = Value; }
    TOutputParameter* DNResMa() const { return fDNResMa; }
    void SetDNResMa(TOutputParameter* Value) { fDNResMa = Value; }
    TOutputParameter* DNResMa1() const { return fDNResMa1; }
    void SetDNResMa1(TOutputParameter* Value) { fDNResMa1 = Value; }
    TOutputParameter* DNResSel() const { return fDNResSel; }
    void SetDNResSel(TOutputParameter* Value) { fDNResSel = Value; }
    TOutputParameter* rho2Res() const { return frho2Res; }
    void Setrho2Res(TOutputParameter* Value) { frho2Res = Value; }
    TModifyParameter* rhoM() const { return frhoM; }
    void SetrhoM(TModifyParameter* Value) { frhoM = Value; }
    TModifyParameter* cM() const { return fcM; }
    void SetcM(TModifyParameter* Value) { fcM = Value; }
    TModifyParameter* cF() const { return fcF; }
    void SetcF(TModifyParameter* Value) { fcF = Value; }
    TInputParameter* tP() const { return ftP; }
    void SettP(TInputParameter* Value) { ftP = Value; }
    TOutputParameter* lpi0500Res() const { return flpi0500Res; }
    void Setlpi0500Res(TOutputParameter* Value) { flpi0500Res = Value; }
    TOutputParameter* lpi1000Res() const { return flpi1000Res; }
    void Setlpi1000Res(TOutputParameter* Value) { flpi1000Res = Value; }
    TOutputParameter* lpi2000Res() const { return flpi2000Res; }
    void Setlpi2000Res(TOutputParameter* Value) { flpi2000Res = Value; }
    TOutputParameter* lpi4000Res() const { return flpi4000Res; }
    void Setlpi4000Res(TOutputParameter* Value) { flpi4000Res = Value; }
    TOutputParameter* lpi8000Res() const { return flpi8000Res; }
    void Setlpi8000Res(TOutputParameter* Value) { flpi8000Res = Value; }
    TOutputParameter* Rr0500Res() const { return fRr0500Res; }
    void SetRr0500Res(TOutputParameter* Value) { fRr0500Res = Value; }
    TOutputParameter* Rr1000Res() const { return fRr1000Res; }
    void SetRr1000Res(TOutputParameter* Value) { fRr1000Res = Value; }
    TOutputParameter* Rr2000Res() const { return fRr2000Res; }
    void SetRr2000Res(TOutputParameter* Value) { fRr2000Res = Value; }
    TOutputParameter* Rr4000Res() const { return fRr4000Res; }
    void SetRr4000Res(TOutputParameter* Value) { fRr4000Res = Value; }
    TOutputParameter* Rr8000Res() const { return fRr8000Res; }
    void SetRr8000Res(TOutputParameter* Value) { fRr8000Res = Value; }
    TOutputParameter* LpAa0500Res() const { return fLpAa0500Res; }
    void SetLpAa0500Res(TOutputParameter* Value) { fLpAa0500Res = Value; }
    TOutputParameter* LpAa1000Res() const { return fLpAa1000Res; }
    void SetLpAa1000Res(TOutputParameter* Value) { fLpAa1000Res = Value; }
    TOutputParameter* LpAa2000Res() const { return fLpAa2000Res; }
    void SetLpAa2000Res(TOutputParameter* Value) { fLpAa2000Res = Value; }
    TOutputParameter* LpAa4000Res() const { return fLpAa4000Res; }
    void SetLpAa4000Res(TOutputParameter* Value) { fLpAa4000Res = Value; }
    TOutputParameter* LpAa8000Res() const { return fLpAa8000Res; }
    void SetLpAa8000Res(TOutputParameter* Value) { fLpAa8000Res = Value; }
    // clang-format on

private:
    // --- The calculation cycle
    // The item values into the stores; each raises its Changed flag on a change.
    void SetBaseStoreValues(tRecalculateStore& s, bool Recalculation) const;
    void SetRecalculateStore();
    void SetDesignResistorStore();
    // kvRes and kvTot from the stage Kv values (records while designing).
    void CalculateKvValues();
    // DpHash over the given stage pressures (kind rkDesignP1).
    void CalculateDpHash();
    // Every stage's outlet below its inlet (recalculation engines, and the
    // given pressure list for rkDesignP1).
    bool CheckPressureOrder() const;
    // The chain's messages and the plate geometry check.
    void PostMessages();
    // The messages of the worst stage flow state.
    void PostFlowStateMessages();
    // The captions of the list switches.
    void FillCaptions();
    // The selected entries of the kind, type and phase switches.
    TEResistorCalcKind CalcKind() const;
    teResistorType Type() const;
    TEPhase PhaseValue() const;
    // Runs the recalculation, then the design, each when its store asks.
    void RunStores();

    // --- The design run
    // The number of stages: the integer part of a normal, positive NRes, else 1.
    int NumberOfStages() const;
    // The per-stage lists sized to n stages (the pressure list to n + 1).
    void AdjustListSizes(int n);
    void InitResistorStructure(int n);
    // Fills the records from stage n back to stage 1.
    void GetResistorData(tResistor* Engine, bool Recalculation);
    void AddResistor(int Stage, tResistor* Engine);
    void ApplyValuesOfNoiseAndLastPlate();
    // The record / recalculation engine at Index, appended as needed.
    tAResistor& GetAResistor(int Index);
    tResistor* GetResistor(int Index);
    // Removes records / engines from the end until at most n remain.
    void ClearAResistorList(int n);
    void ClearResistorList(int n);

    // --- The recalculation of a given chain
    // Stand-alone orifice: stage by stage from p1 to the outlet.
    void ForwardWalk(int n);
    // Behind a valve: each stage solved for the inlet pressure at which it
    // reproduces its given Kv, from p2 back to the valve outlet.
    void BackwardWalk(int n);

    // --- Helpers of the design run and the recalculation
    // The medium module of the owning substance document, none outside one;
    // Document, when given, receives the owning document.
    TCMSubstances* DocumentSubstances(TCustomSCMSubstances** Document = nullptr) const;
    // The private medium takes over the document's medium when it changed.
    void TakeOverDocumentMedium();
    // Engine 1 no longer matches the items: the start pressures are estimated again.
    bool StageOneDiffersFromItems();
    // xFz of a stage: the user's value at the stage inlet pressure, else the calculated one.
    void SetStageZy(tResistor* Engine);
    // Inlet temperature, humidity, concentration and medium of a stage at its inlet pressure.
    void SetStageInlet(int Stage, tResistor* Engine);
    // The record of stage Stage (1-based) when it exists.
    const tAResistor* StageRecord(int Stage) const;

    TCMThrottle* fCMThrottle = nullptr;
    std::vector<Extended>* fResistorKvList = nullptr;
    std::vector<Extended>* fResistorDList = nullptr;
    std::vector<Extended>* fResistorNList = nullptr;
    std::vector<Extended>* fResistorP1List = nullptr;
    std::vector<Extended>* fResistorDNList = nullptr;

    std::unique_ptr<tRecalculateStore> fRecalculateStore;
    std::unique_ptr<tDesignResistorStore> fDesignResistorStore;
    std::unique_ptr<tIterationController> fIterationController;
    std::unique_ptr<tPressureEstimation> fPressureEstimation;
    std::unique_ptr<tResistorStructure> fResistorStructure;
    // The engine of the design run.
    std::unique_ptr<tResistor> fResistor;
    // The engines of the recalculation: 0 the throttle, i stage i.
    std::vector<std::unique_ptr<tResistor>> fResistorList;
    // Private medium for the stage properties; a child of the module.
    TCMSubstances* fCMSubstances = nullptr;

    bool fPressureError = false;
    bool fPhaseChange = false;
    bool fTwoPhaseFlow = false;
    // Every item exists: item events are the module's to answer.
    bool fCreated = false;

    TInputParameter* ft1 = nullptr;
    TInOutParameter* ft2 = nullptr;
    TInputParameter* fh1 = nullptr;
    TInputParameter* fDN2 = nullptr;
    TInputParameter* fDNV = nullptr;
    TInputParameter* fxConc = nullptr;
    TInputParameter* fphiRel = nullptr;
    TOutputParameter* fkv = nullptr;
    TInputParameter* fqm = nullptr;
    TInputParameter* fu1 = nullptr;
    TOverruleParameter* fp1 = nullptr;
    TInputParameter* fdpl = nullptr;
    TInputParameter* fq1 = nullptr;
    TInputParameter* fp2 = nullptr;
    TCalcSwitch* ffl2func = nullptr;
    TCalcSwitch* fzyfunc = nullptr;
    TCalcSwitch* fxtfunc = nullptr;
    TCalcSwitch* ffdfunc = nullptr;
    TOverruleParameter* ffl2 = nullptr;
    TOverruleParameter* fzy = nullptr;
    TOverruleParameter* fxt = nullptr;
    TOverruleParameter* ffd = nullptr;
    TInputParameter* fpv1 = nullptr;
    TInputParameter* frho1 = nullptr;
    TInputParameter* frho1Valve = nullptr;
    TInputParameter* feta1 = nullptr;
    TInputParameter* fkappa1 = nullptr;
    TInputParameter* fZ1 = nullptr;
    TInputParameter* fkappa2 = nullptr;
    TInputParameter* fpc = nullptr;
    TCalcListSwitch* fPhase = nullptr;
    TCalcListSwitch* fSubstanceType = nullptr;
    TCalcListSwitch* fFlowState = nullptr;
    TCalcListSwitch* fRegime = nullptr;
    TCalcListSwitch* fInwardFlow = nullptr;
    TDNVDataListSwitch* fValveType = nullptr;
    TPipeClassSwitch* fPipeClass = nullptr;
    TCalcSwitch* fUseResistors = nullptr;
    TCalcListSwitch* fResistorType = nullptr;
    TCalcListSwitch* fBoreType = nullptr;
    TCalcListSwitch* fResistorCalcKind = nullptr;
    TCalcSwitch* fFixedResistor = nullptr;
    TCalcSwitch* fRecalculation = nullptr;
    TCalcSwitch* fApproximation = nullptr;
    TCalcSwitch* fSteamConverter = nullptr;
    TCalcSwitch* fAbrasive = nullptr;
    TCalcSwitch* fNonGUI = nullptr;
    TCalcSwitch* fAddNoise = nullptr;
    TCalcSwitch* fNKnown = nullptr;
    TCalcSwitch* fSafetyRelevant = nullptr;
    TCalcSwitch* fTheoreticalDpc = nullptr;
    TDataMultiSwitch* fEN13480Name2 = nullptr;
    TMatDataMultiSwitch* fEN13480No2 = nullptr;
    TInputParameter* fMaSug = nullptr;
    TInputParameter* feRes = nullptr;
    TInputParameter* feCyl = nullptr;
    TOverruleParameter* fEM = nullptr;
    TOverruleParameter* fStMax = nullptr;
    TOverruleParameter* fRp10 = nullptr;
    TOverruleParameter* fRp02 = nullptr;
    TModifyParameter* fNRes = nullptr;
    TInOutParameter* fdRes = nullptr;
    TOutputParameter* fxRes = nullptr;
    TResistorOutputParameter* fLARes = nullptr;
    TOutputParameter* fLpiRes = nullptr;
    TOutputParameter* fkvRes = nullptr;
    TOutputParameter* fkvTot = nullptr;
    TOutputParameter* fDpHash = nullptr;
    TModifyParameter* fdLaCoRes = nullptr;
    TModifyParameter* fdLaIso = nullptr;
    TOutputParameter* fNBores = nullptr;
    TOutputParameter* feMinRes = nullptr;
    TOverruleParameter* fARes = nullptr;
    TOutputParameter* fDNRes = nullptr;
    TOutputParameter* fDNcalc = nullptr;
    TOutputParameter* fDNResMa = nullptr;
    TOutputParameter* fDNResMa1 = nullptr;
    TOutputParameter* fDNResSel = nullptr;
    TOutputParameter* frho2Res = nullptr;
    TModifyParameter* frhoM = nullptr;
    TModifyParameter* fcM = nullptr;
    TModifyParameter* fcF = nullptr;
    TInputParameter* ftP = nullptr;
    TOutputParameter* flpi0500Res = nullptr;
    TOutputParameter* flpi1000Res = nullptr;
    TOutputParameter* flpi2000Res = nullptr;
    TOutputParameter* flpi4000Res = nullptr;
    TOutputParameter* flpi8000Res = nullptr;
    TOutputParameter* fRr0500Res = nullptr;
    TOutputParameter* fRr1000Res = nullptr;
    TOutputParameter* fRr2000Res = nullptr;
    TOutputParameter* fRr4000Res = nullptr;
    TOutputParameter* fRr8000Res = nullptr;
    TOutputParameter* fLpAa0500Res = nullptr;
    TOutputParameter* fLpAa1000Res = nullptr;
    TOutputParameter* fLpAa2000Res = nullptr;
    TOutputParameter* fLpAa4000Res = nullptr;
    TOutputParameter* fLpAa8000Res = nullptr;
};
