#include "modules/throttling/CMOrificePlates.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "modules/throttling/CMResistorAids.h"
#include "modules/throttling/uControlValves.h"

#include <QScopedValueRollback>

#include <initializer_list>
#include <vector>

using CMResistorAids::Span;
using CMResistorAids::TItems;
using CompCalcLink::cNormal;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// A calculation pass whose results change the module's items asks for one
// more; this many passes settle any orifice.
constexpr int cMaxPasses = 5;

Extended V(const TCalcParameter* Parameter) {
    return Parameter->GetCalcValue();
}

bool Positive(Extended x) {
    return IsAvail(x) && x > 0;
}

// Switched on and taking part in the calculation.
bool On(const TCalcSwitch* Switch) {
    return Switch->GetChecked() && Switch->GetUtilized();
}

// The switch's entry as an enumeration, Default while none of Count is chosen.
template <class E> E StatusOf(const TCustomCalcMultiSwitch* Switch, E Default, int32_t Count) {
    const int32_t status = Switch->GetSwitchStatus();
    return status >= 0 && status < Count ? static_cast<E>(status) : Default;
}

template <class Texts> void FillValues(TCalcListSwitch* Switch, const Texts& Values) {
    TStringList list;
    for (const char16_t* text : Values)
        list.Add(QString::fromUtf16(text));
    Switch->AssignValues(list);
}

void Post(TCalcModule* Module, int32_t No, TItems Items) {
    Module->CreateMessage(No, Span(Items), cNormal);
}

} // namespace

// ---- TCMThrottle ----------------------------------------------------------------------

TCMThrottle::TCMThrottle(QObject* AOwner) : TCalcModule(AOwner) {}

TCMThrottle::~TCMThrottle() = default;

Extended TCMThrottle::GetDN2Value() {
    BasicDecl::RaiseAbstract(QStringLiteral("TCMThrottle"), QStringLiteral("GetDN2Value"));
}

void TCMThrottle::Initialize(tControlValve* /*ControlValve*/) {
    BasicDecl::RaiseAbstract(QStringLiteral("TCMThrottle"), QStringLiteral("Initialize"));
}

// ---- TCMOrificePlates -----------------------------------------------------------------

TCMOrificePlates::TCMOrificePlates(QObject* AOwner)
    : TCMThrottle(AOwner), fOrificePlate(std::make_unique<tOrificePlate>()) {
    fStandAloneOrifice = true;

    fUseResistors = new TCalcSwitch(this);
    fSafetyRelevant = new TCalcSwitch(this);
    fTheoreticalDpc = new TCalcSwitch(this);
    fAlphaKnown = new TCalcSwitch(this);
    fCKnown = new TCalcSwitch(this);
    fDrainhole = new TCalcSwitch(this);
    fFlowType = new TCalcListSwitch(this);
    fFlowState = new TCalcListSwitch(this);
    fBoreType = new TCalcListSwitch(this);
    fDwOrDp = new TCalcListSwitch(this);
    fOPType = new TCalcListSwitch(this);
    fApproach = new TCalcListSwitch(this);
    fTaps = new TCalcListSwitch(this);
    fRegime = new TCalcListSwitch(this);
    fWhatToCalculate = new TCalcListSwitch(this);
    fPhase = new TCalcListSwitch(this);
    fEN13480No = new TMatDataMultiSwitch(this);

    fT1 = new TInputParameter(this, qTemperature);
    fEta1 = new TInputParameter(this, qDynamicViscosity);
    fPv1 = new TInputParameter(this, qPressureBar);
    fpc = new TInputParameter(this, qPressureBar);
    fpl1 = new TInputParameter(this, qPressureBar);
    fRho1 = new TInputParameter(this, qDensity);
    fRho2 = new TInputParameter(this, qDensity);
    fKappa1 = new TInputParameter(this, qNoUnitPositive);
    fZ1 = new TInputParameter(this, qNoUnitPositive);
    fCStar = new TInputParameter(this, qNoUnitPositive);
    fcf1 = new TInputParameter(this, qVelocity);
    fDiP = new TInputParameter(this, qNominalDiameter);
    ftP = new TInputParameter(this, qNominalDiameter);
    fdpMax = new TInputParameter(this, qPressureDropBar);
    feCyl = new TInputParameter(this, qLengthMM);
    fEPlate = new TInputParameter(this, qLengthMM);
    fdk = new TInputParameter(this, qLengthMM);
    fP = new TInputParameter(this, qPower);
    fLa = new TInputParameter(this, qWeightSoundPress);

    fP1 = new TInOutParameter(this, qPressureBar);
    // The bounds of a single hole until a silencer is chosen.
    fD = new TInOutParameter(this, qNominalDiameter, 10000, 0.1L);
    fDp = new TInOutParameter(this, qPressureDropBar);
    fdw = new TInOutParameter(this, qPressureDropBar);
    fQm = new TInOutParameter(this, qMassFlowrate);
    fnBores = new TInOutParameter(this, qInteger);
    fAlphaO = new TInOutParameter(this, qNoUnitPositive);
    fC = new TInOutParameter(this, qNoUnitPositive);
    fKv = new TInOutParameter(this, qKvCv);

    fAlpha = new TModifyParameter(this, qExpansionCoefficient);
    fAlphaRes = new TModifyParameter(this, qExpansionCoefficient);
    frw = new TModifyParameter(this, qFixedPortion);
    fStp = new TModifyParameter(this, qFixedPortion);
    fAeta = new TModifyParameter(this, qNoUnit);
    fAEtaL = new TModifyParameter(this, qNoUnit);
    fRp02 = new TModifyParameter(this, qModulusOfElasticity);
    fRp10 = new TModifyParameter(this, qModulusOfElasticity);
    fEM = new TModifyParameter(this, qModulusOfElasticity);
    fStMax = new TModifyParameter(this, qModulusOfElasticity);

    fFdV = new TOverruleParameter(this, qFixedPortion);
    fZ = new TOverruleParameter(this, qFixedPortion);
    fFl2 = new TOverruleParameter(this, qFixedPortion);
    fXT = new TOverruleParameter(this, qFixedPortion);
    fXTV = new TOverruleParameter(this, qFixedPortion);
    faRes = new TOverruleParameter(this, qNominalDiameter);

    fDpc = new TOutputParameter(this, qPressureDropBar);
    fqmc = new TOutputParameter(this, qMassFlowrate);
    fRe = new TOutputParameter(this, qNoUnitPositive);
    fReD = new TOutputParameter(this, qNoUnitPositive);
    fFR = new TOutputParameter(this, qNoUnitPositive);
    fEpsilon = new TOutputParameter(this, qNoUnit);
    fDt = new TOutputParameter(this, qLengthMM);
    fsMin = new TOutputParameter(this, qLengthMM);
    fsMinAct = new TOutputParameter(this, qLengthMM);
    fD0 = new TOutputParameter(this, qNominalDiameter);
    fDit = new TOutputParameter(this, qNominalDiameter);
    fDNRes = new TOutputParameter(this, qNominalDiameter);
    fbetaT = new TOutputParameter(this, qNoUnitPositive);
    fuo = new TOutputParameter(this, qVelocity);

    // The lists are filled once every item exists: a list change reaches
    // CalcEvent, which may touch other items.
    FillValues(fPhase, BasicDecl::CPhase);
    FillValues(fFlowType, BasicDecl::cCVFlowType);
    FillValues(fFlowState, BasicDecl::cCVFlowState);
    FillValues(fBoreType, BasicDecl::cOPBoreTypeText10);
    FillValues(fDwOrDp, BasicDecl::CDwOrDp);
    FillValues(fOPType, BasicDecl::COPType);
    FillValues(fApproach, BasicDecl::COPApproach);
    FillValues(fTaps, BasicDecl::COPTaps);
    FillValues(fRegime, BasicDecl::cRegime);
    FillValues(fWhatToCalculate, uOrificePlates::cOPCanCalcText);
    // Flow type and flow state are results.
    fFlowType->SetReadOnly(true);
    fFlowState->SetReadOnly(true);

    for (TCalcItem* item : TItems{fCStar, frw, fStp, fAeta, fAEtaL, fXTV, fD0, fsMin, fsMinAct})
        item->SetIsUsed(true);
    fFdV->SetCanBeOverruled(false);
    // The critical pressure comes into the view with few details once the
    // vapour pressure nears the inlet pressure: its row keeps its place.
    fpc->SetHoldsPlace(true);

    BuildParameterList();
    TCalcItem* const regime[] = {fRegime};
    HideIfMinus(regime);
}

TCMOrificePlates::~TCMOrificePlates() = default;

Extended TCMOrificePlates::GetDN2Value() {
    return fDiP->GetDisplayValue();
}

void TCMOrificePlates::Initialize(tControlValve* ControlValve) {
    if (!ControlValve) return;
    tControlValve& cv = *ControlValve;
    const Extended na = NA();
    cv.SetCalculatedPhase(cpUndef);
    cv.SetMinorPhase(false);
    cv.SetOrigin(true);
    cv.SetValveDescription(nullptr);
    cv.SuppressKvLifting = false;
    cv.SetClearKvIfTooBigForQm(false);
    cv.SetUseResistors(false);
    cv.SetResistorType(rtUnknown);
    cv.SetRegime(StatusOf(fRegime, reUndef, int32_t(BasicDecl::cRegime.size())));
    cv.SetLineSize(true);
    cv.SetValveClass(vcStandard);
    cv.SetKvOrH(inKv);
    for (void (tControlValve::*set)(Extended) :
         {&tControlValve::SetKvS, &tControlValve::SetnStages, &tControlValve::SetFl2_75,
          &tControlValve::SetKc_75, &tControlValve::SetZy_75, &tControlValve::SetXt_75,
          &tControlValve::SetFd_75, &tControlValve::SetPhi0, &tControlValve::SetMinDN,
          &tControlValve::SetXPulp, &tControlValve::SetxFG, &tControlValve::SetxFG1})
        (cv.*set)(na);
    cv.SetFl2func(false);
    cv.SetKcfunc(false);
    cv.SetZyfunc(false);
    cv.SetXtfunc(false);
    cv.SetFdfunc(false);
    cv.SetdH(V(fD));
    cv.SetSeat(V(fD));
    cv.SetPv1(V(fPv1));
    cv.Setpv2(V(fPv1));
    cv.SetPvl1(V(fpl1));
    cv.SetRho1(V(fRho1));
    cv.Setrho2(V(fRho2));
    cv.SetEta1(V(fEta1));
    cv.SetKappa1(V(fKappa1));
    cv.Setz1(V(fZ1));
    cv.SetPc(V(fpc));
    cv.SetDNV(V(fDNRes));
    cv.SetDNV1(V(fDNRes));
    cv.SetDN1(V(fDiP));
    cv.SetDN2(V(fDiP));
    cv.SetViscosityNorm(vnvnEN60534_mod);
    cv.SetPhase(StatusOf(fPhase, phLiquid, int32_t(BasicDecl::CPhase.size())));
    cv.SetPulpeType(ptKraft);
    cv.SetCanCalc(static_cast<teCVCanCalcRest>(StatusOf(fWhatToCalculate, dcD, 4)));
    cv.SetFl2(V(fFl2), fFl2->GetDoNotCalculate());
    cv.SetXT(V(fXT), fXT->GetDoNotCalculate());
    cv.SetZy(V(fZ), fZ->GetDoNotCalculate());
    cv.SetFd(V(fFdV), fFdV->GetDoNotCalculate());
}

void TCMOrificePlates::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info && !IsDestroying()) {
        if (Info == fTaps) {
            // Only pipe taps are offered for orifices.
            if (fTaps->GetSwitchStatus() == tpRadius) fTaps->SetSwitchStatus(tpPipe);
        } else if (Info == fApproach) {
            const int32_t approach = fApproach->GetSwitchStatus();
            if ((approach == apIEC || approach == apMiller) && fDwOrDp->GetSwitchStatus() == dodDw)
                fDwOrDp->SetSwitchStatus(dodDp);
        } else if (Info == fTheoreticalDpc) {
            if (fTheoreticalDpc->GetChecked()) fSafetyRelevant->SetChecked(false);
        } else if (Info == fOPType) {
            if (fOPType->GetSwitchStatus() == otSilencer) {
                if (IsAvail(fD->GetValue()) && fD->GetValue() > 200) fD->SetValue(5);
                fD->SetUpperBound(200);
            } else {
                fD->SetUpperBound(10000);
            }
            fD->SetLowerBound(0.1L);
        }
    }
    TCMThrottle::CalcEvent(Event, Info);
}

void TCMOrificePlates::Calculate() {
    if (!GetActive()) return;
    if (fCalculating) {
        fRecalculate = true;
        return;
    }
    QScopedValueRollback<bool> calculating(fCalculating, true);
    QScopedValueRollback<bool> outputs(CompCalcLink::CheckOutputParameter, false);
    TModuleUpdateScope bracket(this, true);
    DoBeforeCalculate();
    for (int pass = 0; pass < cMaxPasses && GetActive(); ++pass) {
        if (pass > 0) RemoveMessages();
        fRecalculate = false;
        CalculateOnce();
        if (!fRecalculate) break;
    }
    fRecalculate = false;
    DoAfterCalculate();
}

TCalcParameter* TCMOrificePlates::TargetParameter(tOPDoCalcRest Target) const {
    switch (Target) {
    case dcDp:
        return fDp;
    case dcQm:
        return fQm;
    case dcN:
        return fnBores;
    default:
        return fD;
    }
}

bool TCMOrificePlates::NoStrength() const {
    return !IsAvail(V(fRp02)) && !IsAvail(V(fRp10)) && !IsAvail(V(fStMax));
}

void TCMOrificePlates::PassTargetInputs(tOPDoCalcRest Target) {
    tOrificePlate& o = *fOrificePlate;
    if (Target != dcQm) o.SetQm(V(fQm));
    if (Target != dcN) o.SetnBores(V(fnBores));
    if (Target != dcDp) {
        if (StatusOf(fDwOrDp, dodDp, 2) == dodDp)
            o.SetDp(V(fDp));
        else
            o.SetDw(V(fdw));
    }
    if (Target != dcD && !fUseResistors->GetChecked()) o.SetD(V(fD));
    o.SetT(V(fT1));
    o.SetP(V(fP1));
    o.SeteCyl(V(feCyl));
    o.SetEPlate(V(fEPlate));
}

void TCMOrificePlates::CheckFlowType(TECVFlowType FlowType, TCalcItem* TargetItem) {
    int32_t no = 0;
    switch (FlowType) {
    case ftTransient:
        no = 913;
        break;
    case ftLaminar:
        no = 914;
        break;
    case ftPlugs:
        no = 911;
        break;
    case ftMechDamage:
        no = 912;
        break;
    default:
        break;
    }
    TCalcItem* const flowType[] = {fFlowType};
    if (no == 0) {
        HideIfMinus(flowType);
        return;
    }
    Post(this, no, {TargetItem, fFlowType});
    ShowIfMinus(flowType);
}

void TCMOrificePlates::CalculateOnce() {
    tOrificePlate& o = *fOrificePlate;
    const TEPhase phase = StatusOf(fPhase, phLiquid, int32_t(BasicDecl::CPhase.size()));
    const TEOPApproach approach = StatusOf(fApproach, apIEC, 3);
    const TEDwOrDp dwOrDp = StatusOf(fDwOrDp, dodDp, 2);
    const tOPBoreType boreType = StatusOf(fBoreType, bt45Degree, 2);
    const bool resistors = fUseResistors->GetChecked();
    const bool liquid = phase == phLiquid;

    // Inputs.
    o.SetPv(V(fPv1));
    o.Setpc(V(fpc));
    o.Setpvl(V(fpl1));
    o.SetRho(V(fRho1));
    o.SetRho2(V(fRho2));
    o.SetEta(V(fEta1));
    o.SetKappa(V(fKappa1));
    o.Setz1(V(fZ1));
    o.SetCStar(V(fCStar));
    o.Setcf(V(fcf1));
    o.SetPhase(phase);
    o.SetDi(V(fDiP));
    o.SetDNUnit(fDiP->GetRootUnitNo());
    o.SettP(V(ftP));
    o.SetAlphaLin(V(fAlpha));
    o.SetdpMax(V(fdpMax));
    o.SetDrainhole(fDrainhole->GetChecked());
    o.Setdk(V(fdk));
    o.SetEN13480Description(fEN13480No->GetEN13480Description());
    o.SetAlphaKnown(On(fAlphaKnown));
    o.SetCKnown(On(fCKnown));
    o.SetApproach(approach);
    o.SetDwOrDp(dwOrDp);
    o.SetTaps(StatusOf(fTaps, tpPipe, 2));
    if (On(fAlphaKnown)) o.SetAlpha(V(fAlphaO));
    if (On(fCKnown)) o.SetC(V(fC));
    o.SetAlphaLinRes(V(fAlphaRes));
    o.SetRp02Res(V(fRp02));
    o.SetRp10Res(V(fRp10));
    o.SetEMRes(V(fEM));
    o.SetStMaxRes(V(fStMax));
    o.SetBoreType(boreType);
    o.SetSafetyRelevant(On(fSafetyRelevant));
    o.SetTheoreticaldpc(On(fTheoreticalDpc));
    o.SetOPType(StatusOf(fOPType, otSingleHole, 2));
    o.SetCanCalc(StatusOf(fWhatToCalculate, dcD, 4));
    o.SetARes(V(faRes), faRes->GetDoNotCalculate());
    o.SetFdV(V(fFdV), fFdV->GetDoNotCalculate());
    o.SetXT(V(fXT), fXT->GetDoNotCalculate());
    o.SetXTV(V(fXTV), fXTV->GetDoNotCalculate());
    o.SetRegime(StatusOf(fRegime, reUndef, int32_t(BasicDecl::cRegime.size())));
    o.SetLa(V(fLa));
    o.SetPVer(V(fP));
    if (fFl2->GetUtilized()) {
        o.SetFl2(V(fFl2), fFl2->GetDoNotCalculate());
    } else {
        // FL² of a gas throttle, taken from its xT.
        const Extended xT = V(fXT);
        o.SetFl2(IsAvail(xT) ? xT / 0.85L : NA(), fXT->GetDoNotCalculate());
    }
    o.SetxFz(V(fZ), fZ->GetDoNotCalculate());
    // The flow state below already sees this pass's operating point.
    PassTargetInputs(o.GetCanCalc());

    // Items by approach.
    switch (approach) {
    case apFQ9: {
        fOPType->SetSwitchStatus(otSingleHole);
        o.SetOPType(otSingleHole);
        MakeNotUtilized(Span({feCyl, fEPlate, fOPType, fCKnown}));
        Hide(Span({fC}));
        MakeUtilized(Span({fAlphaKnown}));
        ShowIfMinus(Span({fAlphaO, fAlphaKnown, fdw}));
        fOPType->SetVisibleIndexes({otSingleHole});
        break;
    }
    case apIEC: {
        MakeNotUtilized(Span({fAlphaKnown}));
        Hide(Span({fAlphaO, fdw}));
        MakeUtilized(Span({fOPType, fEPlate}));
        feCyl->SetUtilized(boreType == bt45Degree);
        if (o.GetCriticalFlow()) {
            // The discharge coefficient of a choked bore is the engine's.
            fCKnown->SetChecked(false);
            MakeNotUtilized(Span({fCKnown}));
            o.SetCKnown(false);
        } else {
            MakeUtilized(Span({fCKnown}));
        }
        ShowIfMinus(Span({fC, fCKnown}));
        fOPType->SetVisibleIndexes({otSingleHole, otSilencer});
        break;
    }
    default:
        break;
    }

    // Targets by plate kind.
    if (o.GetOPType() == otSingleHole) {
        MakeUtilized(Span({fBoreType}));
        if (o.GetCanCalc() == dcN) o.SetCanCalc(dcD);
        if (fnBores->GetValue() != 1) fnBores->SetValue(1);
        fWhatToCalculate->SetVisibleIndexes({dcD, dcDp, dcQm});
        fWhatToCalculate->CheckVisibleIndexes(dcD);
    } else {
        fWhatToCalculate->SetVisibleIndexes({dcD, dcDp, dcQm, dcN});
    }
    const tOPDoCalcRest target = o.GetCanCalc();
    TCalcParameter* const targetItem = TargetParameter(target);

    // dw or Δp is chosen only while the differential pressure is given.
    fDwOrDp->SetEnabled(target != dcDp);

    // Items by phase.
    const bool critical = o.GetCriticalFlow();
    if (!liquid) {
        fqmc->SetUtilized(approach != apFQ9 && target != dcQm && fTheoreticalDpc->GetChecked());
        fCStar->SetDetailLevel(critical && approach != apFQ9 ? dlLow : dlInvisible);
        MakeUtilized(Span({fXT, fXTV}));
        MakeNotUtilized(Span({fZ, fFl2}));
    } else {
        MakeUtilized(Span({fZ, fFl2}));
        MakeNotUtilized(Span({fXT, fXTV, fqmc}));
        fCStar->SetDetailLevel(dlInvisible);
    }

    // Drain hole.
    fdk->SetUtilized(fDrainhole->GetUtilized());
    fdk->SetEnabled(fDrainhole->GetUtilized() && fDrainhole->GetChecked());
    const TEDetailLevel drainLevel = fDrainhole->GetChecked() && Positive(V(fdk)) ? dlLow : dlHigh;
    fDrainhole->SetDetailLevel(drainLevel);
    fdk->SetDetailLevel(drainLevel);

    // The inputs of the target, and its item.
    PassTargetInputs(target);
    for (TInOutParameter* item : {fD, fDp, fQm, fnBores})
        item->SetImportant(item == targetItem);

    // Results. The approaches that work the plate's thickness into its
    // coefficients size nothing without it: a bore worked out with a length
    // of their own choosing is not shown while the list asks for the thickness.
    const bool noThickness =
        !resistors && approach != apFQ9 &&
        !IsAvail(V(boreType == bt45Degree ? static_cast<TCalcParameter*>(feCyl) : fEPlate));
    const auto R = [noThickness](Extended Value) { return noThickness ? NA() : Value; };
    const bool noStrength = NoStrength();
    const TItems resistorIdle = {fDt, fD0, fEpsilon, fqmc, fbetaT, fuo, fsMin, fRe};
    if (!resistors) {
        fXT->AssignValue(R(o.GetXT()), 0, false);
        faRes->AssignValue(R(o.GetARes()), 0, false);
        fFl2->AssignValue(R(o.GetFl2()), 0, false);
        fZ->AssignValue(R(o.GetxFz()), 0, false);
        fFdV->AssignValue(o.GetFdV(), 0, false);
        fXTV->AssignValue(R(o.GetXTV()), 0, false);
        fDpc->AssignValue(R(o.GetDpc()), 0, false);
        fqmc->AssignValue(R(o.GetQmc()), 0, false);
        if (!On(fAlphaKnown) && approach == apFQ9) fAlphaO->AssignValue(o.GetAlpha(), 0, false);
        if (!On(fCKnown) && approach != apFQ9)
            fC->AssignValue(R(o.GetCriticalFlow() ? Extended(0.83932L) : o.GetC()), 0, false);
        fEpsilon->AssignValue(R(o.GetE()), 0, false);
        fDt->AssignValue(R(o.GetDt()), 0, false);
        fD0->AssignValue(R(o.GetD0()), 0, false);
        fbetaT->AssignValue(R(o.GetBetaT()), 0, false);
        fsMinAct->AssignValue(R(o.GetsMinAct()), 0, false);
        fsMinAct->SetIsApproximated(noStrength);
        fuo->AssignValue(R(o.Getuo()), 0, false);
        fFlowState->SetSwitchStatus(noThickness ? fsUndefined : o.GetFlowState());
        fsMin->AssignValue(R(o.GetsMin()), 0, false);
        fRe->AssignValue(R(o.GetRe()), 0, false);
        fDNRes->AssignValue(R(o.GetDNRes()), 0, false);
        MakeUtilized(Span({fDt, fD0, fEpsilon, fbetaT, fuo, fsMin, fRe}));
    } else {
        MakeNotUtilized(Span(resistorIdle));
    }
    const TECVFlowType flowType = noThickness ? ftUndefined : o.GetFlowType();
    fFlowType->SetSwitchStatus(flowType);
    fDit->AssignValue(o.GetDit(), 0, false);
    fFR->AssignValue(R(o.GetFr()), 0, false);
    fReD->AssignValue(target == dcQm ? R(o.GetReD()) : o.GetReD(), 0, false);
    fsMin->SetIsApproximated(noStrength);

    // Flow coefficient, silencer figures and the target.
    if (!resistors) {
        fKv->AssignValue(R(o.GetKv()), 0, false);
        frw->AssignValue(o.Getrw(), 0, false);
        if (fStp->GetInputState() != isCalculated) fStp->AssignValue(o.GetStp(), 0, false);
        fAeta->AssignValue(o.GetAeta(), 0, false);
        fAEtaL->AssignValue(o.GetAetaL(), 0, false);
        if (target == dcDp) {
            const Extended dp = R(o.GetDp()), dw = R(o.GetDw());
            fDp->AssignValue(Positive(dp) ? dp : NA(), 0, false);
            fdw->AssignValue(Positive(dw) ? dw : NA(), 0, false);
        } else {
            if (dwOrDp == dodDp)
                fdw->AssignValue(R(o.GetDw()), 0, false);
            else
                fDp->AssignValue(R(o.GetDp()), 0, false);
            switch (target) {
            case dcQm:
                fQm->AssignValue(R(o.GetQm()), 0, false);
                break;
            case dcN:
                fnBores->AssignValue(R(o.GetnBores()), 0, false);
                break;
            default:
                fD->AssignValue(R(o.GetD()), 0, false);
                break;
            }
        }
    } else if (fdw->GetInputState() == isCalculated) {
        // The stages work out the differential pressure; a user's entry stays.
        fdw->AssignValue(NA(), 0, false);
    }
    if (o.GetOPType() == otSilencer) {
        faRes->SetCanBeOverruled(IsAvail(faRes->GetValue()) || faRes->GetInputState() == isUser);
        const Extended n = V(fnBores);
        if (IsAvail(n) && n < 4) {
            Post(this, n < 2 ? 121 : 104, {fnBores});
            Post(this, 102, {targetItem});
        }
    }

    // The geometry of the plate.
    if (!resistors)
        CheckGeometry(targetItem, boreType, target, o.GetOPType(), approach, faRes, fnBores, fDNRes,
                      fDiP, fD, fAlphaO, fC, fEPlate, feCyl, fsMinAct, fsMin, fFl2, fXT, fRp02,
                      fRp10, fStMax, fSafetyRelevant, true, this);

    // Parameter checks.
    CheckParameters(Span({fDiP, ftP, fQm, fDp, fdw, fD, fsMinAct}), false);
    if (GetErrorCount() == 0) {
        CheckWarningBounds(Span({fD}), 1, 1000);
        const Extended d = V(fD), dit = V(fDit);
        if (AreAvail({d, dit}) && d > 0.75L * dit) Post(this, 102, {targetItem});
        CheckParameters(Span({fKv, fDt, fDit}), false);
        if (!resistors) {
            CheckParameters(Span({fFl2, fFdV}), false);
            if (liquid)
                CheckParameters(Span({fZ, fFl2, fEta1}), false);
            else
                CheckParameters(Span({fXT}), false);
        }
    }

    // Flow type.
    CheckFlowType(flowType, targetItem);

    // The bore against the pipe.
    const Extended d = V(fD), diP = V(fDiP);
    if (AreAvail({d, diP}) && diP <= d) {
        Post(this, 1004, {fD, fD, fDiP});
        if (target == dcD) {
            Post(this, 1005, {fQm});
            const Extended dpc = V(fDpc), dp = V(fDp);
            if (!(IsAvail(dpc) && IsAvail(dp) && dpc <= dp)) Post(this, 1006, {fDp});
        }
    }

    // The differential pressure against the design one. The limit messages
    // 903/904 list the carrier, then the tested item, then its limit.
    const Extended dw = V(fdw), dpMax = V(fdpMax);
    if (AreAvail({dw, dpMax}) && dpMax < dw) Post(this, 904, {fdw, fdw, fdpMax});

    // The drain hole against the bore.
    if (fdk->GetEnabled()) {
        const Extended dk = V(fdk), dt = V(fDt);
        if (AreAvail({dk, dt}) && dt > 0 && dk / dt > 0.1L) {
            if (dk / dt <= 0.2L)
                Post(this, 1008, {fdk});
            else
                Post(this, 1009, {fdk, targetItem});
        }
    }

    // The critical pressure matters near the vapour pressure.
    const Extended p1 = V(fP1), pv1 = V(fPv1);
    if (AreAvail({p1, pv1}) && pv1 < p1 / 3) {
        fpc->SetDetailLevel(dlHigh);
    } else {
        CheckParameters(Span({fpc}), false);
        fpc->SetDetailLevel(AreAvail({p1, pv1}) ? dlLow : dlHigh);
    }

    // What may have caused the errors.
    if (GetErrorCount() > 0) {
        std::vector<TCalcItem*> items{fT1, fP1, fPv1, fRho1};
        items.push_back(liquid ? static_cast<TCalcItem*>(fEta1) : fKappa1);
        if (On(fAlphaKnown)) items.push_back(fAlphaO);
        if (On(fCKnown)) items.push_back(fC);
        if (target != dcN) items.push_back(fnBores);
        if (target != dcQm) items.push_back(fQm);
        if (target != dcDp) items.push_back(fDp);
        if (target != dcD) items.push_back(fD);
        CheckParameters(items, false);
    }
}

void TCMOrificePlates::CheckGeometry(
    TCalcItem* /*TargetItem*/, tOPBoreType BoreType, tOPDoCalcRest Target, TEOPType OPType,
    TEOPApproach Approach, TCalcParameter* aRes, TCalcParameter* nBores, TCalcParameter* DNRes,
    TCalcParameter* DiP, TCalcParameter* D, TCalcParameter* AlphaO, TCalcParameter* C,
    TCalcParameter* EPlate, TCalcParameter* eCyl, TCalcParameter* sMinAct, TCalcParameter* sMin,
    TCalcParameter* Fl2, TCalcParameter* XT, TCalcParameter* Rp02, TCalcParameter* Rp10,
    TCalcParameter* StMax, TCalcSwitch* SafetyRelevant, bool CheckPipe, TCalcModule* Module) {
    const auto level = [&](TCalcItem* Item, TEDetailLevel Level) {
        TCalcItem* const items[] = {Item};
        if (Level == dlLow)
            Module->ShowIfMinus(items);
        else
            Module->HideIfMinus(items);
    };
    const Extended d = V(D);

    // A safety-relevant orifice is not sized by its bore or bores.
    if (SafetyRelevant->GetChecked()) {
        if (Target == dcD) Post(Module, 1188, {D, SafetyRelevant});
        if (Target == dcN) Post(Module, 1188, {nBores, SafetyRelevant});
    }

    // Silencer plates.
    if (OPType == otSilencer) {
        const Extended a = V(aRes), n = V(nBores);
        aRes->SetCanBeOverruled(IsAvail(aRes->GetValue()) || aRes->GetInputState() == isUser);
        if (IsAvail(n) && n < 4) Post(Module, n < 2 ? 121 : 104, {nBores});
        if (AreAvail({a, d}) && a < d + 1) Post(Module, 941, {aRes, D});
        if (IsAvail(d) && d > 20) Post(Module, 104, {D});
        const Extended diP = V(DiP), dn = V(DNRes);
        if (CheckPipe && AreAvail({diP, dn}) && diP < dn) {
            Post(Module, 903, {DNRes, D, nBores});
            level(DNRes, dlLow);
        } else {
            level(DNRes, dlHigh);
        }
    }

    const bool noStrength = !IsAvail(V(Rp02)) && !IsAvail(V(Rp10)) && !IsAvail(V(StMax));
    if (Approach == apIEC || Approach == apMiller) {
        // The bore length and the plate thickness.
        TCalcParameter* const e = BoreType == btSharpe ? EPlate : eCyl;
        if (e == EPlate)
            Module->CheckParameters(Span({EPlate}), false);
        else
            Module->CheckParameters(Span({e, EPlate}), false);
        const Extended ev = V(e), plate = V(EPlate);
        if (AreAvail({ev, d}) && d > 0) {
            const Extended r = ev / d;
            if (r > 10) {
                Post(Module, 805, {e, D});
                Post(Module, 102, {AlphaO, C});
            } else if (r > 0.3L && r < 1) {
                const TItems items = {e, D};
                Module->CreateMessage(1178, Span(items), {Extended(0.3L), Extended(1)}, cNormal);
                Post(Module, 102, {AlphaO, C});
            }
        }
        if (BoreType == bt45Degree && AreAvail({V(eCyl), plate}) && V(eCyl) >= plate)
            Post(Module, 903, {EPlate, EPlate, eCyl});
        const Extended act = V(sMinAct);
        if (AreAvail({act, plate}) && act > plate) {
            Post(Module, 903, {EPlate, EPlate, sMinAct});
            level(sMinAct, dlLow);
        } else {
            level(sMinAct, dlHigh);
        }
        sMinAct->SetIsApproximated(noStrength);
        const Extended design = V(sMin);
        if (AreAvail({design, plate}) && design > plate) {
            Post(Module, 903, {EPlate, EPlate, sMin});
            level(sMin, dlLow);
        } else {
            level(sMin, dlHigh);
        }
    } else if (Approach == apFQ9) {
        // FL² and xT of a 45° bore are estimates.
        if (BoreType == bt45Degree && !SafetyRelevant->GetChecked()) {
            for (TCalcParameter* p : {Fl2, XT})
                if (IsAvail(V(p)) && p->GetInputState() != isUser) Post(Module, 1179, {p});
        }
        level(sMinAct, dlLow);
        level(sMin, dlHigh);
    }
}
