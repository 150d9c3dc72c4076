// The sizing step of a control-valve document: one instance per operating
// point copies its items into its own control-valve engine on every
// calculation, lets the engine solve the chosen unknown (Kv/Cv, mass flow,
// inlet or outlet pressure), writes the solution and the derived results
// back, uses and shows the items by the medium's phase and posts the
// plausibility messages of the point. Items hold their values in the units
// of the engine.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "core/framework/CompCalcLink.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/throttling/CMOrificePlates.h"
#include "modules/throttling/uControlValves.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

class TCMControlValves : public TCMThrottle {
    Q_OBJECT
    // On/off switches
    Q_PROPERTY(TCalcSwitch* LineSize READ LineSize WRITE SetLineSize)
    Q_PROPERTY(TCalcSwitch* UseResistors READ UseResistors WRITE SetUseResistors)
    Q_PROPERTY(TCalcSwitch* UseKvLimit READ UseKvLimit WRITE SetUseKvLimit)
    Q_PROPERTY(TCalcSwitch* SafetyRelevant READ SafetyRelevant WRITE SetSafetyRelevant)
    Q_PROPERTY(TCalcSwitch* HasSigmaData READ HasSigmaData WRITE SetHasSigmaData)
    Q_PROPERTY(TCalcSwitch* Origin READ Origin WRITE SetOrigin)
    Q_PROPERTY(TCalcSwitch* DissolvedGas READ DissolvedGas WRITE SetDissolvedGas)
    Q_PROPERTY(TCalcSwitch* fl2func READ fl2func WRITE Setfl2func)
    Q_PROPERTY(TCalcSwitch* Kcfunc READ Kcfunc WRITE SetKcfunc)
    Q_PROPERTY(TCalcSwitch* zyfunc READ zyfunc WRITE Setzyfunc)
    Q_PROPERTY(TCalcSwitch* xtfunc READ xtfunc WRITE Setxtfunc)
    Q_PROPERTY(TCalcSwitch* fdfunc READ fdfunc WRITE Setfdfunc)
    // List switches
    Q_PROPERTY(TCalcListSwitch* ResistorType READ ResistorType WRITE SetResistorType)
    Q_PROPERTY(TCalcListSwitch* ResistorCalcKind READ ResistorCalcKind WRITE SetResistorCalcKind)
    Q_PROPERTY(TCalcListSwitch* Regime READ Regime WRITE SetRegime)
    Q_PROPERTY(TCalcListSwitch* p2OrDp READ p2OrDp WRITE Setp2OrDp)
    Q_PROPERTY(TCalcListSwitch* KvOrH READ KvOrH WRITE SetKvOrH)
    Q_PROPERTY(TCalcListSwitch* KvLimOrHLim READ KvLimOrHLim WRITE SetKvLimOrHLim)
    Q_PROPERTY(TCalcListSwitch* EnterDi1 READ EnterDi1 WRITE SetEnterDi1)
    Q_PROPERTY(TCalcListSwitch* EnterDi READ EnterDi WRITE SetEnterDi)
    Q_PROPERTY(TCalcListSwitch* LowNoiseDesign READ LowNoiseDesign WRITE SetLowNoiseDesign)
    Q_PROPERTY(
        TCalcListSwitch* CharacteristicType READ CharacteristicType WRITE SetCharacteristicType)
    Q_PROPERTY(TCalcListSwitch* CalculatedPhase READ CalculatedPhase WRITE SetCalculatedPhase)
    Q_PROPERTY(TCalcListSwitch* PulpeType READ PulpeType WRITE SetPulpeType)
    Q_PROPERTY(TCalcListSwitch* SubstanceType READ SubstanceType WRITE SetSubstanceType)
    Q_PROPERTY(TCalcListSwitch* FlowState READ FlowState WRITE SetFlowState)
    Q_PROPERTY(TCalcListSwitch* FlowType READ FlowType WRITE SetFlowType)
    Q_PROPERTY(TCalcListSwitch* InwardFlow READ InwardFlow WRITE SetInwardFlow)
    Q_PROPERTY(TCalcListSwitch* ViscosityNorm READ ViscosityNorm WRITE SetViscosityNorm)
    Q_PROPERTY(TCalcListSwitch* GlobeType READ GlobeType WRITE SetGlobeType)
    Q_PROPERTY(TCalcListSwitch* AxialType READ AxialType WRITE SetAxialType)
    Q_PROPERTY(TCalcListSwitch* RotaryType READ RotaryType WRITE SetRotaryType)
    Q_PROPERTY(TCalcListSwitch* ButterflyType READ ButterflyType WRITE SetButterflyType)
    Q_PROPERTY(TCalcListSwitch* BallValveType READ BallValveType WRITE SetBallValveType)
    Q_PROPERTY(TCalcListSwitch* ValveClass READ ValveClass WRITE SetValveClass)
    Q_PROPERTY(TCalcListSwitch* WhatToCalculate READ WhatToCalculate WRITE SetWhatToCalculate)
    // The valve type, carrying the valve description
    Q_PROPERTY(TDNVDataListSwitch* ValveType READ ValveType WRITE SetValveType)
    // Pipe class and nominal sizes
    Q_PROPERTY(TPipeClassSwitch* PipeClass READ PipeClass WRITE SetPipeClass)
    Q_PROPERTY(TDataListSwitch* ListDN READ ListDN WRITE SetListDN)
    Q_PROPERTY(TDataListSwitch* ListDN1 READ ListDN1 WRITE SetListDN1)
    Q_PROPERTY(TDataListSwitch* ListDNP1 READ ListDNP1 WRITE SetListDNP1)
    Q_PROPERTY(TDataListSwitch* ListDNP2 READ ListDNP2 WRITE SetListDNP2)
    // Inputs or results, by the unknown
    Q_PROPERTY(TInOutParameter* qm READ qm WRITE Setqm)
    Q_PROPERTY(TInOutParameter* p2 READ p2 WRITE Setp2)
    Q_PROPERTY(TInOutParameter* dpin READ dpin WRITE Setdpin)
    Q_PROPERTY(TInOutParameter* hin READ hin WRITE Sethin)
    Q_PROPERTY(TInOutParameter* KvLimit READ KvLimit WRITE SetKvLimit)
    Q_PROPERTY(TInOutParameter* hLimit READ hLimit WRITE SethLimit)
    // Valve factors at the operating point the user may overrule
    Q_PROPERTY(TOverruleParameter* fl2 READ fl2 WRITE Setfl2)
    Q_PROPERTY(TOverruleParameter* Kc READ Kc WRITE SetKc)
    Q_PROPERTY(TOverruleParameter* zy READ zy WRITE Setzy)
    Q_PROPERTY(TOverruleParameter* xt READ xt WRITE Setxt)
    Q_PROPERTY(TOverruleParameter* fd READ fd WRITE Setfd)
    // Valve data the user may modify
    Q_PROPERTY(TModifyParameter* Seat READ Seat WRITE SetSeat)
    Q_PROPERTY(TModifyParameter* DNV READ DNV WRITE SetDNV)
    Q_PROPERTY(TModifyParameter* DNV1 READ DNV1 WRITE SetDNV1)
    Q_PROPERTY(TModifyParameter* dH READ dH WRITE SetdH)
    Q_PROPERTY(TModifyParameter* kvs READ kvs WRITE Setkvs)
    Q_PROPERTY(TModifyParameter* fl2_75 READ fl2_75 WRITE Setfl2_75)
    Q_PROPERTY(TModifyParameter* Kc_75 READ Kc_75 WRITE SetKc_75)
    Q_PROPERTY(TModifyParameter* zy_75 READ zy_75 WRITE Setzy_75)
    Q_PROPERTY(TModifyParameter* xt_75 READ xt_75 WRITE Setxt_75)
    Q_PROPERTY(TModifyParameter* fd_75c READ fd_75c WRITE Setfd_75c)
    Q_PROPERTY(TModifyParameter* fd_75 READ fd_75 WRITE Setfd_75)
    Q_PROPERTY(TModifyParameter* f1 READ f1 WRITE Setf1)
    Q_PROPERTY(TModifyParameter* f2 READ f2 WRITE Setf2)
    Q_PROPERTY(TModifyParameter* g1 READ g1 WRITE Setg1)
    Q_PROPERTY(TModifyParameter* g2 READ g2 WRITE Setg2)
    // Inputs
    Q_PROPERTY(TInputParameter* phi0 READ phi0 WRITE Setphi0)
    Q_PROPERTY(TInputParameter* pv1 READ pv1 WRITE Setpv1)
    Q_PROPERTY(TInputParameter* pv2 READ pv2 WRITE Setpv2)
    Q_PROPERTY(TInputParameter* pl1 READ pl1 WRITE Setpl1)
    Q_PROPERTY(TInputParameter* pc READ pc WRITE Setpc)
    Q_PROPERTY(TInputParameter* pr READ pr WRITE Setpr)
    Q_PROPERTY(TInputParameter* tv1 READ tv1 WRITE Settv1)
    Q_PROPERTY(TInputParameter* tc READ tc WRITE Settc)
    Q_PROPERTY(TInputParameter* rho1 READ rho1 WRITE Setrho1)
    Q_PROPERTY(TInputParameter* rho2 READ rho2 WRITE Setrho2)
    Q_PROPERTY(TInputParameter* eta1 READ eta1 WRITE Seteta1)
    Q_PROPERTY(TInputParameter* kappa1 READ kappa1 WRITE Setkappa1)
    Q_PROPERTY(TInputParameter* z1 READ z1 WRITE Setz1)
    Q_PROPERTY(TInputParameter* aPSE READ aPSE WRITE SetaPSE)
    Q_PROPERTY(TInputParameter* bSSE READ bSSE WRITE SetbSSE)
    Q_PROPERTY(TInputParameter* DN1 READ DN1 WRITE SetDN1)
    Q_PROPERTY(TInputParameter* DN2 READ DN2 WRITE SetDN2)
    Q_PROPERTY(TInputParameter* MinDN READ MinDN WRITE SetMinDN)
    Q_PROPERTY(TInputParameter* dr READ dr WRITE Setdr)
    Q_PROPERTY(TInputParameter* cvr READ cvr WRITE Setcvr)
    Q_PROPERTY(TInputParameter* nStages READ nStages WRITE SetnStages)
    Q_PROPERTY(TInputParameter* xPulp READ xPulp WRITE SetxPulp)
    Q_PROPERTY(TInputParameter* xFG READ xFG WRITE SetxFG)
    Q_PROPERTY(TInputParameter* xFG1 READ xFG1 WRITE SetxFG1)
    Q_PROPERTY(TInputParameter* xVv1 READ xVv1 WRITE SetxVv1)
    // Results
    Q_PROPERTY(TOutputParameter* dp READ dp WRITE Setdp)
    Q_PROPERTY(TOutputParameter* dpc READ dpc WRITE Setdpc)
    Q_PROPERTY(TOutputParameter* dpXc READ dpXc WRITE SetdpXc)
    Q_PROPERTY(TOutputParameter* dpLimit READ dpLimit WRITE SetdpLimit)
    Q_PROPERTY(TOutputParameter* x READ x WRITE Setx)
    Q_PROPERTY(TOutputParameter* xc READ xc WRITE Setxc)
    Q_PROPERTY(TOutputParameter* fp READ fp WRITE Setfp)
    Q_PROPERTY(TOutputParameter* flp2 READ flp2 WRITE Setflp2)
    Q_PROPERTY(TOutputParameter* fr READ fr WRITE Setfr)
    Q_PROPERTY(TOutputParameter* fk READ fk WRITE Setfk)
    Q_PROPERTY(TOutputParameter* KcStar READ KcStar WRITE SetKcStar)
    Q_PROPERTY(TOutputParameter* FlStar READ FlStar WRITE SetFlStar)
    Q_PROPERTY(TOutputParameter* fPulp READ fPulp WRITE SetfPulp)
    Q_PROPERTY(TOutputParameter* h READ h WRITE Seth)
    Q_PROPERTY(TOutputParameter* KvKvs READ KvKvs WRITE SetKvKvs)
    Q_PROPERTY(TOutputParameter* RE READ RE WRITE SetRE)
    Q_PROPERTY(TOutputParameter* KvRed READ KvRed WRITE SetKvRed)
    Q_PROPERTY(TOutputParameter* KvNC READ KvNC WRITE SetKvNC)
    Q_PROPERTY(TOutputParameter* kvsSuggMin READ kvsSuggMin WRITE SetkvsSuggMin)
    Q_PROPERTY(TOutputParameter* kvsSuggMax READ kvsSuggMax WRITE SetkvsSuggMax)
    Q_PROPERTY(TOutputParameter* QmNC READ QmNC WRITE SetQmNC)
    Q_PROPERTY(TOutputParameter* P1NC READ P1NC WRITE SetP1NC)
    Q_PROPERTY(TOutputParameter* P2NC READ P2NC WRITE SetP2NC)
    Q_PROPERTY(TOutputParameter* SigmaP READ SigmaP WRITE SetSigmaP)
    Q_PROPERTY(TOutputParameter* SigmaV READ SigmaV WRITE SetSigmaV)
    Q_PROPERTY(TOutputParameter* SigmaMr READ SigmaMr WRITE SetSigmaMr)
    Q_PROPERTY(TOutputParameter* SigmaCh READ SigmaCh WRITE SetSigmaCh)
    Q_PROPERTY(TOutputParameter* SigmaI READ SigmaI WRITE SetSigmaI)
    Q_PROPERTY(TOutputParameter* SigmaId READ SigmaId WRITE SetSigmaId)
    Q_PROPERTY(TOutputParameter* Sigma READ Sigma WRITE SetSigma)

public:
    Q_INVOKABLE explicit TCMControlValves(QObject* AOwner = nullptr);
    // The engine goes first (a member, freed before the inherited
    // destruction frees the items): it points at the valve description.
    ~TCMControlValves() override;

    tControlValve* ControlValve() const { return fControlValve.get(); }

    // The display value of DN2.
    Extended GetDN2Value() override;
    // Copies every input of the point into the engine, numbers as
    // calculation values, switches as index or checked state.
    void Initialize(tControlValve* ControlValve) override;
    // Derives the one of p2 and dpin that the user did not enter.
    virtual void CheckP2UserInput();
    // Only while active and while the owning document's iteration has not
    // failed. Exceptions of the engine are not caught; the after-calculation
    // step runs all the same.
    void Calculate() override;
    // Detail level of dpin, the engine's last solution forgotten on a size
    // change and pv1 and xFG calculated again for a dissolved gas; then the
    // inherited handling.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // Forgets every value of the engine and calculates.
    void Reset();

    bool SuppressKvLifting() const { return fSuppressKvLifting; }
    void SetSuppressKvLifting(bool Value) { fSuppressKvLifting = Value; }
    bool ClearKvIfTooBigForQm() const { return fClearKvIfTooBigForQm; }
    void SetClearKvIfTooBigForQm(bool Value) { fClearKvIfTooBigForQm = Value; }
    // The operating point served, 1 to 4 (4: point X); 0 until the document sets it.
    teNoPs APNo() const { return fAPNo; }
    void SetAPNo(teNoPs Value) { fAPNo = Value; }
    // The two-phase mode, the minor phase of the point and the failed
    // iteration of an owning control-valve document; false for any other
    // owner, and no other document owns a sizing step yet.
    bool IsPhaseCM() const { return false; }
    bool IsMinorPhase() const { return false; }
    bool IterationFailed() const { return false; }
    bool QmTooHigh() const { return fControlValve->GetQmTooHigh(); }

    // clang-format off
    TCalcSwitch* LineSize() const { return fLineSize; }
    void SetLineSize(TCalcSwitch* Value) { fLineSize = Value; }
    TCalcSwitch* UseResistors() const { return fUseResistors; }
    void SetUseResistors(TCalcSwitch* Value) { fUseResistors = Value; }
    TCalcSwitch* UseKvLimit() const { return fUseKvLimit; }
    void SetUseKvLimit(TCalcSwitch* Value) { fUseKvLimit = Value; }
    TCalcSwitch* SafetyRelevant() const { return fSafetyRelevant; }
    void SetSafetyRelevant(TCalcSwitch* Value) { fSafetyRelevant = Value; }
    TCalcSwitch* HasSigmaData() const { return fHasSigmaData; }
    void SetHasSigmaData(TCalcSwitch* Value) { fHasSigmaData = Value; }
    TCalcSwitch* Origin() const { return fOrigin; }
    void SetOrigin(TCalcSwitch* Value) { fOrigin = Value; }
    TCalcSwitch* DissolvedGas() const { return fDissolvedGas; }
    void SetDissolvedGas(TCalcSwitch* Value) { fDissolvedGas = Value; }
    TCalcSwitch* fl2func() const { return ffl2func; }
    void Setfl2func(TCalcSwitch* Value) { ffl2func = Value; }
    TCalcSwitch* Kcfunc() const { return fKcfunc; }
    void SetKcfunc(TCalcSwitch* Value) { fKcfunc = Value; }
    TCalcSwitch* zyfunc() const { return fzyfunc; }
    void Setzyfunc(TCalcSwitch* Value) { fzyfunc = Value; }
    TCalcSwitch* xtfunc() const { return fxtfunc; }
    void Setxtfunc(TCalcSwitch* Value) { fxtfunc = Value; }
    TCalcSwitch* fdfunc() const { return ffdfunc; }
    void Setfdfunc(TCalcSwitch* Value) { ffdfunc = Value; }
    TCalcListSwitch* ResistorType() const { return fResistorType; }
    void SetResistorType(TCalcListSwitch* Value) { fResistorType = Value; }
    TCalcListSwitch* ResistorCalcKind() const { return fResistorCalcKind; }
    void SetResistorCalcKind(TCalcListSwitch* Value) { fResistorCalcKind = Value; }
    TCalcListSwitch* Regime() const { return fRegime; }
    void SetRegime(TCalcListSwitch* Value) { fRegime = Value; }
    TCalcListSwitch* p2OrDp() const { return fp2OrDp; }
    void Setp2OrDp(TCalcListSwitch* Value) { fp2OrDp = Value; }
    TCalcListSwitch* KvOrH() const { return fKvOrH; }
    void SetKvOrH(TCalcListSwitch* Value) { fKvOrH = Value; }
    TCalcListSwitch* KvLimOrHLim() const { return fKvLimOrHLim; }
    void SetKvLimOrHLim(TCalcListSwitch* Value) { fKvLimOrHLim = Value; }
    TCalcListSwitch* EnterDi1() const { return fEnterDi1; }
    void SetEnterDi1(TCalcListSwitch* Value) { fEnterDi1 = Value; }
    TCalcListSwitch* EnterDi() const { return fEnterDi; }
    void SetEnterDi(TCalcListSwitch* Value) { fEnterDi = Value; }
    TCalcListSwitch* LowNoiseDesign() const { return fLowNoiseDesign; }
    void SetLowNoiseDesign(TCalcListSwitch* Value) { fLowNoiseDesign = Value; }
    TCalcListSwitch* CharacteristicType() const { return fCharacteristicType; }
    void SetCharacteristicType(TCalcListSwitch* Value) { fCharacteristicType = Value; }
    TCalcListSwitch* CalculatedPhase() const { return fCalculatedPhase; }
    void SetCalculatedPhase(TCalcListSwitch* Value) { fCalculatedPhase = Value; }
    TCalcListSwitch* PulpeType() const { return fPulpeType; }
    void SetPulpeType(TCalcListSwitch* Value) { fPulpeType = Value; }
    TCalcListSwitch* SubstanceType() const { return fSubstanceType; }
    void SetSubstanceType(TCalcListSwitch* Value) { fSubstanceType = Value; }
    TCalcListSwitch* FlowState() const { return fFlowState; }
    void SetFlowState(TCalcListSwitch* Value) { fFlowState = Value; }
    TCalcListSwitch* FlowType() const { return fFlowType; }
    void SetFlowType(TCalcListSwitch* Value) { fFlowType = Value; }
    TCalcListSwitch* InwardFlow() const { return fInwardFlow; }
    void SetInwardFlow(TCalcListSwitch* Value) { fInwardFlow = Value; }
    TCalcListSwitch* ViscosityNorm() const { return fViscosityNorm; }
    void SetViscosityNorm(TCalcListSwitch* Value) { fViscosityNorm = Value; }
    TCalcListSwitch* GlobeType() const { return fGlobeType; }
    void SetGlobeType(TCalcListSwitch* Value) { fGlobeType = Value; }
    TCalcListSwitch* AxialType() const { return fAxialType; }
    void SetAxialType(TCalcListSwitch* Value) { fAxialType = Value; }
    TCalcListSwitch* RotaryType() const { return fRotaryType; }
    void SetRotaryType(TCalcListSwitch* Value) { fRotaryType = Value; }
    TCalcListSwitch* ButterflyType() const { return fButterflyType; }
    void SetButterflyType(TCalcListSwitch* Value) { fButterflyType = Value; }
    TCalcListSwitch* BallValveType() const { return fBallValveType; }
    void SetBallValveType(TCalcListSwitch* Value) { fBallValveType = Value; }
    TCalcListSwitch* ValveClass() const { return fValveClass; }
    void SetValveClass(TCalcListSwitch* Value) { fValveClass = Value; }
    TCalcListSwitch* WhatToCalculate() const { return fWhatToCalculate; }
    void SetWhatToCalculate(TCalcListSwitch* Value) { fWhatToCalculate = Value; }
    TDNVDataListSwitch* ValveType() const { return fValveType; }
    void SetValveType(TDNVDataListSwitch* Value) { fValveType = Value; }
    TPipeClassSwitch* PipeClass() const { return fPipeClass; }
    void SetPipeClass(TPipeClassSwitch* Value) { fPipeClass = Value; }
    TDataListSwitch* ListDN() const { return fListDN; }
    void SetListDN(TDataListSwitch* Value) { fListDN = Value; }
    TDataListSwitch* ListDN1() const { return fListDN1; }
    void SetListDN1(TDataListSwitch* Value) { fListDN1 = Value; }
    TDataListSwitch* ListDNP1() const { return fListDNP1; }
    void SetListDNP1(TDataListSwitch* Value) { fListDNP1 = Value; }
    TDataListSwitch* ListDNP2() const { return fListDNP2; }
    void SetListDNP2(TDataListSwitch* Value) { fListDNP2 = Value; }
    TInOutParameter* qm() const { return fqm; }
    void Setqm(TInOutParameter* Value) { fqm = Value; }
    TInOutParameter* p2() const { return fp2; }
    void Setp2(TInOutParameter* Value) { fp2 = Value; }
    TInOutParameter* dpin() const { return fdpin; }
    void Setdpin(TInOutParameter* Value) { fdpin = Value; }
    TInOutParameter* hin() const { return fhin; }
    void Sethin(TInOutParameter* Value) { fhin = Value; }
    TInOutParameter* KvLimit() const { return fKvLimit; }
    void SetKvLimit(TInOutParameter* Value) { fKvLimit = Value; }
    TInOutParameter* hLimit() const { return fhLimit; }
    void SethLimit(TInOutParameter* Value) { fhLimit = Value; }
    TOverruleParameter* fl2() const { return ffl2; }
    void Setfl2(TOverruleParameter* Value) { ffl2 = Value; }
    TOverruleParameter* Kc() const { return fKc; }
    void SetKc(TOverruleParameter* Value) { fKc = Value; }
    TOverruleParameter* zy() const { return fzy; }
    void Setzy(TOverruleParameter* Value) { fzy = Value; }
    TOverruleParameter* xt() const { return fxt; }
    void Setxt(TOverruleParameter* Value) { fxt = Value; }
    TOverruleParameter* fd() const { return ffd; }
    void Setfd(TOverruleParameter* Value) { ffd = Value; }
    TModifyParameter* Seat() const { return fSeat; }
    void SetSeat(TModifyParameter* Value) { fSeat = Value; }
    TModifyParameter* DNV() const { return fDNV; }
    void SetDNV(TModifyParameter* Value) { fDNV = Value; }
    TModifyParameter* DNV1() const { return fDNV1; }
    void SetDNV1(TModifyParameter* Value) { fDNV1 = Value; }
    TModifyParameter* dH() const { return fdH; }
    void SetdH(TModifyParameter* Value) { fdH = Value; }
    TModifyParameter* kvs() const { return fkvs; }
    void Setkvs(TModifyParameter* Value) { fkvs = Value; }
    TModifyParameter* fl2_75() const { return ffl2_75; }
    void Setfl2_75(TModifyParameter* Value) { ffl2_75 = Value; }
    TModifyParameter* Kc_75() const { return fKc_75; }
    void SetKc_75(TModifyParameter* Value) { fKc_75 = Value; }
    TModifyParameter* zy_75() const { return fzy_75; }
    void Setzy_75(TModifyParameter* Value) { fzy_75 = Value; }
    TModifyParameter* xt_75() const { return fxt_75; }
    void Setxt_75(TModifyParameter* Value) { fxt_75 = Value; }
    TModifyParameter* fd_75c() const { return ffd_75c; }
    void Setfd_75c(TModifyParameter* Value) { ffd_75c = Value; }
    TModifyParameter* fd_75() const { return ffd_75; }
    void Setfd_75(TModifyParameter* Value) { ffd_75 = Value; }
    TModifyParameter* f1() const { return ff1; }
    void Setf1(TModifyParameter* Value) { ff1 = Value; }
    TModifyParameter* f2() const { return ff2; }
    void Setf2(TModifyParameter* Value) { ff2 = Value; }
    TModifyParameter* g1() const { return fg1; }
    void Setg1(TModifyParameter* Value) { fg1 = Value; }
    TModifyParameter* g2() const { return fg2; }
    void Setg2(TModifyParameter* Value) { fg2 = Value; }
    TInputParameter* phi0() const { return fphi0; }
    void Setphi0(TInputParameter* Value) { fphi0 = Value; }
    TInputParameter* pv1() const { return fpv1; }
    void Setpv1(TInputParameter* Value) { fpv1 = Value; }
    TInputParameter* pv2() const { return fpv2; }
    void Setpv2(TInputParameter* Value) { fpv2 = Value; }
    TInputParameter* pl1() const { return fpl1; }
    void Setpl1(TInputParameter* Value) { fpl1 = Value; }
    TInputParameter* pc() const { return fpc; }
    void Setpc(TInputParameter* Value) { fpc = Value; }
    TInputParameter* pr() const { return fpr; }
    void Setpr(TInputParameter* Value) { fpr = Value; }
    TInputParameter* tv1() const { return ftv1; }
    void Settv1(TInputParameter* Value) { ftv1 = Value; }
    TInputParameter* tc() const { return ftc; }
    void Settc(TInputParameter* Value) { ftc = Value; }
    TInputParameter* rho1() const { return frho1; }
    void Setrho1(TInputParameter* Value) { frho1 = Value; }
    TInputParameter* rho2() const { return frho2; }
    void Setrho2(TInputParameter* Value) { frho2 = Value; }
    TInputParameter* eta1() const { return feta1; }
    void Seteta1(TInputParameter* Value) { feta1 = Value; }
    TInputParameter* kappa1() const { return fkappa1; }
    void Setkappa1(TInputParameter* Value) { fkappa1 = Value; }
    TInputParameter* z1() const { return fz1; }
    void Setz1(TInputParameter* Value) { fz1 = Value; }
    TInputParameter* aPSE() const { return faPSE; }
    void SetaPSE(TInputParameter* Value) { faPSE = Value; }
    TInputParameter* bSSE() const { return fbSSE; }
    void SetbSSE(TInputParameter* Value) { fbSSE = Value; }
    TInputParameter* DN1() const { return fDN1; }
    void SetDN1(TInputParameter* Value) { fDN1 = Value; }
    TInputParameter* DN2() const { return fDN2; }
    void SetDN2(TInputParameter* Value) { fDN2 = Value; }
    TInputParameter* MinDN() const { return fMinDN; }
    void SetMinDN(TInputParameter* Value) { fMinDN = Value; }
    TInputParameter* dr() const { return fdr; }
    void Setdr(TInputParameter* Value) { fdr = Value; }
    TInputParameter* cvr() const { return fcvr; }
    void Setcvr(TInputParameter* Value) { fcvr = Value; }
    TInputParameter* nStages() const { return fnStages; }
    void SetnStages(TInputParameter* Value) { fnStages = Value; }
    TInputParameter* xPulp() const { return fxPulp; }
    void SetxPulp(TInputParameter* Value) { fxPulp = Value; }
    TInputParameter* xFG() const { return fxFG; }
    void SetxFG(TInputParameter* Value) { fxFG = Value; }
    TInputParameter* xFG1() const { return fxFG1; }
    void SetxFG1(TInputParameter* Value) { fxFG1 = Value; }
    TInputParameter* xVv1() const { return fxVv1; }
    void SetxVv1(TInputParameter* Value) { fxVv1 = Value; }
    TOutputParameter* dp() const { return fdp; }
    void Setdp(TOutputParameter* Value) { fdp = Value; }
    TOutputParameter* dpc() const { return fdpc; }
    void Setdpc(TOutputParameter* Value) { fdpc = Value; }
    TOutputParameter* dpXc() const { return fdpXc; }
    void SetdpXc(TOutputParameter* Value) { fdpXc = Value; }
    TOutputParameter* dpLimit() const { return fdpLimit; }
    void SetdpLimit(TOutputParameter* Value) { fdpLimit = Value; }
    TOutputParameter* x() const { return fx; }
    void Setx(TOutputParameter* Value) { fx = Value; }
    TOutputParameter* xc() const { return fxc; }
    void Setxc(TOutputParameter* Value) { fxc = Value; }
    TOutputParameter* fp() const { return ffp; }
    void Setfp(TOutputParameter* Value) { ffp = Value; }
    TOutputParameter* flp2() const { return fflp2; }
    void Setflp2(TOutputParameter* Value) { fflp2 = Value; }
    TOutputParameter* fr() const { return ffr; }
    void Setfr(TOutputParameter* Value) { ffr = Value; }
    TOutputParameter* fk() const { return ffk; }
    void Setfk(TOutputParameter* Value) { ffk = Value; }
    TOutputParameter* KcStar() const { return fKcStar; }
    void SetKcStar(TOutputParameter* Value) { fKcStar = Value; }
    TOutputParameter* FlStar() const { return fFlStar; }
    void SetFlStar(TOutputParameter* Value) { fFlStar = Value; }
    TOutputParameter* fPulp() const { return ffPulp; }
    void SetfPulp(TOutputParameter* Value) { ffPulp = Value; }
    TOutputParameter* h() const { return fh; }
    void Seth(TOutputParameter* Value) { fh = Value; }
    TOutputParameter* KvKvs() const { return fKvKvs; }
    void SetKvKvs(TOutputParameter* Value) { fKvKvs = Value; }
    TOutputParameter* RE() const { return fRE; }
    void SetRE(TOutputParameter* Value) { fRE = Value; }
    TOutputParameter* KvRed() const { return fKvRed; }
    void SetKvRed(TOutputParameter* Value) { fKvRed = Value; }
    TOutputParameter* KvNC() const { return fKvNC; }
    void SetKvNC(TOutputParameter* Value) { fKvNC = Value; }
    TOutputParameter* kvsSuggMin() const { return fkvsSuggMin; }
    void SetkvsSuggMin(TOutputParameter* Value) { fkvsSuggMin = Value; }
    TOutputParameter* kvsSuggMax() const { return fkvsSuggMax; }
    void SetkvsSuggMax(TOutputParameter* Value) { fkvsSuggMax = Value; }
    TOutputParameter* QmNC() const { return fQmNC; }
    void SetQmNC(TOutputParameter* Value) { fQmNC = Value; }
    TOutputParameter* P1NC() const { return fP1NC; }
    void SetP1NC(TOutputParameter* Value) { fP1NC = Value; }
    TOutputParameter* P2NC() const { return fP2NC; }
    void SetP2NC(TOutputParameter* Value) { fP2NC = Value; }
    TOutputParameter* SigmaP() const { return fSigmaP; }
    void SetSigmaP(TOutputParameter* Value) { fSigmaP = Value; }
    TOutputParameter* SigmaV() const { return fSigmaV; }
    void SetSigmaV(TOutputParameter* Value) { fSigmaV = Value; }
    TOutputParameter* SigmaMr() const { return fSigmaMr; }
    void SetSigmaMr(TOutputParameter* Value) { fSigmaMr = Value; }
    TOutputParameter* SigmaCh() const { return fSigmaCh; }
    void SetSigmaCh(TOutputParameter* Value) { fSigmaCh = Value; }
    TOutputParameter* SigmaI() const { return fSigmaI; }
    void SetSigmaI(TOutputParameter* Value) { fSigmaI = Value; }
    TOutputParameter* SigmaId() const { return fSigmaId; }
    void SetSigmaId(TOutputParameter* Value) { fSigmaId = Value; }
    TOutputParameter* Sigma() const { return fSigma; }
    void SetSigma(TOutputParameter* Value) { fSigma = Value; }
    // clang-format on

protected:
    // The step's own writes: their change events ask for no further pass,
    // since the engine already holds what they say; a change that other
    // modules make meanwhile still does.
    template <class F> void Own(TCalcItem* Item, F&& Write) {
        TCalcItem* const outer = fWriting;
        fWriting = Item;
        CompCalcLink::TryFinally(Write, [&] { fWriting = outer; });
    }

private:
    // One pass of the calculation.
    void CalculateOnce();
    // The item of the unknown: qm, P1 or p2 for those, Kv otherwise.
    TCalcItem* UnknownItem(teCVCanCalcRest CanCalc) const;
    // Kv or hin from the engine, by the engine's entry of the travel.
    void AssignKvOrTravel();
    // Utilisation and detail levels by the engine's phase.
    void UseItemsByPhase();
    // The plausibility checks after the results are in.
    void CheckResults(teCVCanCalcRest CanCalc);
    void CheckFlowState(TCalcItem* U);
    // The order of the valve factors at the point and at 75 %.
    void CheckFactorOrder();
    // Posts a message on the items; DNV stands for ListDN in a list marked
    // (D) while the size is not the user's.
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items);
    void PostD(int32_t No, std::initializer_list<TCalcItem*> Items);
    // A result, assigned as calculated value.
    void Put(TCalcParameter* Item, Extended Value, bool MarkUsed = false);

    std::unique_ptr<tControlValve> fControlValve;
    bool fSuppressKvLifting = false;
    bool fClearKvIfTooBigForQm = true;
    teNoPs fAPNo = 0;
    bool fCalculating = false;
    bool fRecalculate = false;
    // The item the step is writing, and the item whose change is being handled.
    TCalcItem* fWriting = nullptr;
    TCalcItem* fEventItem = nullptr;

    TCalcSwitch *fLineSize, *fUseResistors, *fUseKvLimit, *fSafetyRelevant, *fHasSigmaData,
        *fOrigin, *fDissolvedGas, *ffl2func, *fKcfunc, *fzyfunc, *fxtfunc, *ffdfunc;
    TCalcListSwitch *fResistorType, *fResistorCalcKind, *fRegime, *fp2OrDp, *fKvOrH, *fKvLimOrHLim,
        *fEnterDi1, *fEnterDi, *fLowNoiseDesign, *fCharacteristicType, *fCalculatedPhase,
        *fPulpeType, *fSubstanceType, *fFlowState, *fFlowType, *fInwardFlow, *fViscosityNorm,
        *fGlobeType, *fAxialType, *fRotaryType, *fButterflyType, *fBallValveType, *fValveClass,
        *fWhatToCalculate;
    TDNVDataListSwitch* fValveType;
    TPipeClassSwitch* fPipeClass;
    TDataListSwitch *fListDN, *fListDN1, *fListDNP1, *fListDNP2;
    TInOutParameter *fqm, *fp2, *fdpin, *fhin, *fKvLimit, *fhLimit;
    TOverruleParameter *ffl2, *fKc, *fzy, *fxt, *ffd;
    TModifyParameter *fSeat, *fDNV, *fDNV1, *fdH, *fkvs, *ffl2_75, *fKc_75, *fzy_75, *fxt_75,
        *ffd_75c, *ffd_75, *ff1, *ff2, *fg1, *fg2;
    TInputParameter *fphi0, *fpv1, *fpv2, *fpl1, *fpc, *fpr, *ftv1, *ftc, *frho1, *frho2, *feta1,
        *fkappa1, *fz1, *faPSE, *fbSSE, *fDN1, *fDN2, *fMinDN, *fdr, *fcvr, *fnStages, *fxPulp,
        *fxFG, *fxFG1, *fxVv1;
    TOutputParameter *fdp, *fdpc, *fdpXc, *fdpLimit, *fx, *fxc, *ffp, *fflp2, *ffr, *ffk, *fKcStar,
        *fFlStar, *ffPulp, *fh, *fKvKvs, *fRE, *fKvRed, *fKvNC, *fkvsSuggMin, *fkvsSuggMax, *fQmNC,
        *fP1NC, *fP2NC, *fSigmaP, *fSigmaV, *fSigmaMr, *fSigmaCh, *fSigmaI, *fSigmaId, *fSigma;
};
