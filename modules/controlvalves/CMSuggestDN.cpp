/*
 * Finds the velocity limits and the smallest nominal sizes for a control valve and, outside a
 * phase calculation, judges how reliable the chosen valve is. Two engines work one after the
 * other: the first is filled in CalculateSteps and gives limits and sizes, the second is filled in
 * CalculateReliability and gives an index, suggested classes and an outlet velocity limit under
 * cavitation. That last limit is kept in fLastU2cav and affects the first engine in the next
 * calculation, so the two depend on each other across calls. Results are written inside one scope
 * and one re-entry guard.
 */
#include "modules/controlvalves/CMSuggestDN.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalculationsAfterScope.h"
#include "core/framework/KeptClassAnswers.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/uReliability.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/uSuggestDN.h"
#include "modules/throttling/CMResistorAids.h"

#include <QScopedValueRollback>

#include <initializer_list>
#include <span>

using CMResistorAids::StatusOf;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using TItems = std::initializer_list<TCalcItem*>;

// Gives a view, not a copy. It is valid while the list's array lives: for a list written in the
// call that is until the end of the full expression, so the result must not be stored from such a
// call.
std::span<TCalcItem* const> Span(TItems Items) {
    return {Items.begin(), Items.size()};
}

// Reads the value for calculating; the places below that call GetValue or GetDisplayValue instead
// do so on purpose of a different reading and are not interchangeable with this one.
Extended V(const TCalcParameter* Parameter) {
    return Parameter->GetCalcValue();
}

// The flow states in which the reliability engine's limit of the outlet
// velocity under cavitation applies.
bool CavitationLimitApplies(TECVFlowState FlowState) {
    return FlowState == fsNormal || TSuggestDN::IsCavitating(FlowState);
}

} // namespace

// The engines are created before the items and receive the module as argument. The items follow,
// then bounds, captions and start states; the item pointers may be used only below the line that
// creates them.
TCMSuggestDN::TCMSuggestDN(QObject* AOwner)
    : TCalcModule(AOwner), fSuggestDN(new TSuggestDN(this)), fReliability(new tReliability(this)) {
    // The first point's smallest sizes reach the other points, which the
    // valve database step, noted with this one, reaches too with the
    // style's typical factors: the points calculate once, after both.
    CompCalcLink::CalculateReachedAfterTheOthersNoted(&TCMSuggestDN::staticMetaObject);
    fPhase = new TCalcListSwitch(this);
    fCalculatedPhase = new TCalcListSwitch(this);
    fValveType = new TDNVDataListSwitch(this);
    fInwardFlow = new TCalcListSwitch(this);
    fNoiseNormLiquid = new TCalcListSwitch(this);
    fNoiseNormGas = new TCalcListSwitch(this);
    fLineValveSize = new TCalcSwitch(this);
    fGlobeType = new TCalcListSwitch(this);
    fAxialType = new TCalcListSwitch(this);
    fRotaryType = new TCalcListSwitch(this);
    fButterflyType = new TCalcListSwitch(this);
    fBallValveType = new TCalcListSwitch(this);
    fValveClass = new TCalcListSwitch(this);
    fHardClass = new TCalcListSwitch(this);
    fSuggValveClass = new TCalcListSwitch(this);
    fSuggHardClass = new TCalcListSwitch(this);
    fFlowState = new TCalcListSwitch(this);
    fResistorType = new TCalcListSwitch(this);
    fPipeClass = new TPipeClassSwitch(this);
    fUseReliability = new TCalcSwitch(this);
    fqm = new TInputParameter(this, qMassFlowrate);
    fkvs = new TInputParameter(this, qKvCv);
    fkv = new TInputParameter(this, qKvCv);
    fDNV = new TInputParameter(this, qNominalDiameter);
    fSeat = new TInputParameter(this, qNominalDiameter);
    ft1 = new TInputParameter(this, qTemperature);
    ftv1 = new TInputParameter(this, qTemperature);
    fp1 = new TInputParameter(this, qPressureBar);
    fp2 = new TInputParameter(this, qPressureBar);
    fpv1 = new TInputParameter(this, qPressureBar);
    fpv2 = new TInputParameter(this, qPressureBar);
    fdpc = new TInputParameter(this, qPressureDropBar);
    frho1 = new TInputParameter(this, qDensity);
    fRho2 = new TInputParameter(this, qDensity);
    fcf1 = new TInputParameter(this, qVelocity);
    fcf2 = new TInputParameter(this, qVelocity);
    fuMaxNoCav = new TInputParameter(this, qVelocity);
    fuMaxCav = new TInputParameter(this, qVelocity);
    fuMaxPartCav = new TInputParameter(this, qVelocity);
    fuMaxFlashing = new TInputParameter(this, qVelocity);
    fx = new TInputParameter(this, qFixedPortion);
    fxFz = new TInputParameter(this, qFixedPortion);
    fxCr = new TInputParameter(this, qFixedPortion);
    fKcStar = new TInputParameter(this, qFixedPortion);
    fSigmaP = new TInputParameter(this, qNoUnitPositive);
    fPNV = new TInputParameter(this, qPressureBar);
    fu1 = new TInputParameter(this, qVelocity);
    fu2 = new TInputParameter(this, qVelocity);
    fMaDN = new TInputParameter(this, qNoUnitPositive);
    fPVer = new TInputParameter(this, qPower);
    fLpAa = new TInputParameter(this, qWeightSoundPress);
    fdLaIso = new TInputParameter(this, qUnweightSoundPress);
    fLAtot = new TInputParameter(this, qWeightSoundPress);
    fnStages = new TInputParameter(this, qInteger);
    fStraightUpstream = new TCalcSwitch(this);
    fNoDownstreamPipe = new TCalcSwitch(this);
    fCorrosive = new TCalcSwitch(this);
    fUseResistors = new TCalcSwitch(this);
    fLeakageCheck = new TCalcSwitch(this);
    fBalancedTrim = new TCalcSwitch(this);
    fAbrasive = new TCalcSwitch(this);
    fMaxu1in = new TOverruleParameter(this, qVelocity);
    fMaxU2in = new TOverruleParameter(this, qVelocity);
    fMaxu1 = new TOverruleParameter(this, qVelocity);
    fMaxU2 = new TOverruleParameter(this, qVelocity);
    fMinDN = new TOutputParameter(this, qNominalDiameter);
    fMinDN1 = new TOutputParameter(this, qNominalDiameter);
    fRi = new tRiOutputParameter(this, qIndex);
    // Caps the inlet and outlet limits at 1000, both those read as inputs and those the module
    // writes.
    for (TOverruleParameter* p : {fMaxu1in, fMaxU2in, fMaxu1, fMaxU2})
        p->SetUpperBound(1000);

    using uSwitchValues::AssignCaptions;
    AssignCaptions(fPhase, BasicDecl::CPhase);
    AssignCaptions(fCalculatedPhase, BasicDecl::cCalculatedPhase);
    AssignCaptions(fValveType, BasicDecl::cCVValveTypes);
    AssignCaptions(fInwardFlow, BasicDecl::cCVInwardFlow);
    AssignCaptions(fNoiseNormLiquid, BasicDecl::cCVNoiseNormLiquid);
    AssignCaptions(fNoiseNormGas, BasicDecl::cCVNoiseNormGas);
    AssignCaptions(fGlobeType, BasicDecl::cCVGlobeDetails);
    AssignCaptions(fAxialType, BasicDecl::cCVAxialDetails);
    AssignCaptions(fRotaryType, BasicDecl::cCVRotaryDetails);
    AssignCaptions(fButterflyType, BasicDecl::cCVButterflyDetails);
    AssignCaptions(fBallValveType, BasicDecl::cCVBallValveDetails);
    AssignCaptions(fValveClass, BasicDecl::cCvValveClass);
    AssignCaptions(fHardClass, BasicDecl::cCVHardClass);
    AssignCaptions(fSuggValveClass, BasicDecl::cCvValveClass);
    AssignCaptions(fSuggHardClass, BasicDecl::cCVHardClass);
    AssignCaptions(fFlowState, BasicDecl::cCVFlowState);
    AssignCaptions(fResistorType, BasicDecl::cResistorType);
    // Both classes start from index 0, so that a fresh module has a defined choice before anything
    // is loaded or entered.
    fValveClass->SetSwitchStatus(0);
    fHardClass->SetSwitchStatus(0);
    // Offers just these seven hardness classes for selection; a class added to the enumeration
    // stays hidden until it is listed here.
    fHardClass->SetVisibleIndexes(TVisibleSwitchIndexes{haNotHardened, haHardened, haHardOutlet,
                                                        haSoftSeated, haPTFElining, haCeramicTrim,
                                                        haCeramicBody});
    // The flow state comes from elsewhere and steers the limits, so it is marked as data and
    // closed to editing.
    fFlowState->SetInputState(isDataBase);
    fFlowState->SetCanBeModified(false);

    BuildParameterList();
}

TCMSuggestDN::~TCMSuggestDN() {
    // Deactivates while both engines still exist; the steps dereference them without a test.
    SetActive(false);
    delete fReliability;
    delete fSuggestDN;
}

// Tells whether the owning document works on one phase of a two-phase calculation. A parent that
// is missing or not a control-valve document answers false, and the module then judges the
// reliability itself.
bool TCMSuggestDN::GetIsPhaseCM() const {
    const auto* document = CompCalcLink::CastKept<TSCM3ControlValves>(parent());
    return document && document->GetIsPhaseMCM();
}

void TCMSuggestDN::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    // Restores the flag even if a step throws, so that a failure does not leave the module deaf to
    // later calls.
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            // The limits and sizes written reach the main module; it
            // calculates once, with all of them.
            TCalculationsAfterScope after;
            CalculateSteps();
        },
        [&] { DoAfterCalculate(); });
}

// Fills the size engine, writes the inlet limit and the two sizes, then works out the trim detail
// for the reliability. The engine needs its inputs complete before GetMaxu1, the first result
// read.
void TCMSuggestDN::CalculateSteps() {
    TSuggestDN& s = *fSuggestDN;
    const TEPhase phase = StatusOf(fPhase, phLiquid);
    const TECVFlowState flowState = StatusOf(fFlowState, fsUndefined);
    const teCVValveTypes valveType = StatusOf(fValveType, vtGlobe);
    const teCvHardClass hardClass =
        uReliability::RealHardClass(StatusOf(fHardClass, haNA), fReliability->GetValveType());

    s.SetPhase(phase);
    s.SetAbrasive(fAbrasive->GetChecked());
    s.SetPipeClass(fPipeClass->GetStandardId());
    s.SetCalculatedPhase(StatusOf(fCalculatedPhase, cpUndef));
    s.SetFlowState(flowState);
    s.SetHardClass(hardClass);
    s.SetValveClass(StatusOf(fValveClass, vcUndefined));
    // The engine is told the unit of the nominal size because it deals in sizes, and these are
    // listed differently per unit system.
    s.SetDNUnit(fDNV->GetRootUnitNo());
    s.Setrho1(V(frho1));
    s.SetRho2(V(fRho2));
    s.Setp2(V(fp2));
    s.Setpv(V(fpv1));
    s.Setcf1(V(fcf1));
    s.Setcf2(V(fcf2));
    s.Setqm(V(fqm));
    s.Setkv(V(fkvs));
    // The two limits named "in" are read and never written by this module, unlike fMaxu1 and
    // fMaxU2, which carry its answers.
    s.SetMaxU1in(fMaxu1in->GetValue());
    s.SetMaxU2in(fMaxU2in->GetValue());
    s.SetuMaxNoCav(fuMaxNoCav->GetValue());
    s.SetuMaxCav(fuMaxCav->GetValue());
    s.SetuMaxPartCav(fuMaxPartCav->GetValue());
    s.SetuMaxFlashing(fuMaxFlashing->GetValue());
    // Under cavitation the reliability engine's limit of its last
    // evaluation is the outlet limit.
    s.SetMaxU2(V(fMaxU2), IsAvail(fLastU2cav) && CavitationLimitApplies(flowState));

    fMaxu1->SetIsUsed(true);
    fMaxu1->AssignValue(s.GetMaxu1(), 0, false);
    // Both sizes are fetched before either is written, because the choice below compares them.
    const Extended minDN1 = s.GetMinDN1(), minDN = s.GetMinDN();
    fMinDN1->AssignValue(minDN1, 0, false);
    // With the line size option on, the valve may not be smaller than the inlet needs: 80 for the
    // inlet against 50 gives 80, while 50 against 80 stays 80. With the option off the first case
    // gives 50. If either size is empty the plain size is written, which may then be empty itself.
    const bool inletSize =
        fLineValveSize->GetChecked() && AreAvail({minDN1, minDN}) && minDN1 > minDN;
    fMinDN->AssignValue(inletSize ? minDN1 : minDN, 0, false);

    // Utilized only where the reliability is judged below: an item made
    // utilized tells the modules that show it of a change, and one utilized
    // here only to be released again would make them calculate anew on
    // every calculation of this module.
    if (GetIsPhaseCM() || fUseReliability->GetChecked())
        MakeUtilized(Span({fRi, fSuggValveClass, fSuggHardClass}));
    fRi->SetIsUsed(true);
    // Stays 0 for valve types that have no detail switch of their own.
    int32_t detail = 0;
    // Several types share a switch: angle and angle seat valves use the globe details, sleeved
    // plug valves those of the ball valve. A new valve type needs a case here, or its detail is
    // silently taken as 0.
    switch (valveType) {
    case vtGlobe:
    case vtAngleSeat:
    case vtAngle:
        detail = fGlobeType->GetSwitchStatus();
        break;
    case vtRotary:
        detail = fRotaryType->GetSwitchStatus();
        break;
    case vtButterfly:
        detail = fButterflyType->GetSwitchStatus();
        break;
    case vtBall:
    case vtSleevedPlugValves:
        detail = fBallValveType->GetSwitchStatus();
        break;
    case vtAxial:
        detail = fAxialType->GetSwitchStatus();
        break;
    default:
        break;
    }
    // The index from the switch has a meaning only together with the valve type, so both are
    // needed to get the trim type.
    const int32_t trimType = tValveDescription::GetValveTypedetails(valveType, detail);

    // In a phase calculation the work ends here: the index, the suggested classes and fMaxU2 are
    // not written by this module.
    if (!GetIsPhaseCM()) CalculateReliability(flowState, hardClass, trimType);
}

// Fills the reliability engine, writes the outlet limit in any case and the index with its
// suggestions if the user asks for them. It relies on CalculateSteps having filled the size
// engine, whose outlet limit it reads.
void TCMSuggestDN::CalculateReliability(TECVFlowState FlowState, teCvHardClass HardClass,
                                        int32_t TrimType) {
    tReliability& r = *fReliability;
    const TEPhase phase = StatusOf(fPhase, phLiquid);
    const Extended p2 = V(fp2), pv1 = V(fpv1), pv2 = V(fpv2);
    // Three things must hold together: resistors are in use, they are of the perforated plug type,
    // and a total sound level is shown. Without that level the valve is judged as one without
    // internal stages.
    const bool internalStages = fUseResistors->GetChecked() &&
                                StatusOf(fResistorType, rtUnknown) == rtPerforatedPlug &&
                                IsAvail(fLAtot->GetDisplayValue());
    // Flashing into a lower vapour pressure at the outlet.
    const Extended pv =
        IsAvail(pv2) && FlowState == fsFlashing && AreAvail({pv1, p2}) && pv1 < p2 ? pv2 : pv1;
    r.SetPhase(phase);
    r.SetFlowState(FlowState);
    r.SetValveType(StatusOf(fValveType, vtGlobe));
    r.SetTrimType(TrimType);
    r.SetInwardFlow(StatusOf(fInwardFlow, ifOpening));
    r.SetValveClass(StatusOf(fValveClass, vcUndefined));
    r.SetHardClass(HardClass);
    r.Setkv(V(fkv));
    // Where no seat diameter is given, the nominal size of the valve stands in for it: an empty
    // seat with a size of 50 gives 50.
    r.SetSeat(IsAvail(V(fSeat)) ? V(fSeat) : V(fDNV));
    r.SetDNV(V(fDNV));
    r.SetPNV(V(fPNV));
    r.Setzy(V(fxFz));
    r.SetKcStar(V(fKcStar));
    r.SetSigmaP(V(fSigmaP));
    r.Sett1(V(ft1));
    r.Settv(V(ftv1));
    r.Setp1(V(fp1));
    r.Setp2(p2);
    // The outlet's vapour pressure replaces the inlet's in one case. When flashing with pv1 = 3,
    // p2 = 5 and pv2 = 4, the engine gets 4; with pv1 = 6 it gets 6, and so it does in any other
    // flow state or with pv2 empty.
    r.Setpv(pv);
    r.Setdpc(V(fdpc));
    r.SetxF(V(fx));
    r.SetxCR(V(fxCr));
    r.Setu1(V(fu1));
    r.Setu2(V(fu2));
    r.SetInternalStages(internalStages);
    // Follows the same condition as the line above, so the engine never gets the total level
    // without being told of the internal stages.
    r.SetLpAe(internalStages ? V(fLAtot) : V(fLpAa));
    r.SetdLaIso(V(fdLaIso));
    r.SetnStages(V(fnStages));
    r.SetMa(V(fMaDN));
    r.SetW(V(fPVer));
    r.Setcf2(V(fcf2));
    // The flag marks a limit that is not to be recalculated, so the engine can tell it from one
    // that this module wrote earlier.
    r.SetU2max(V(fMaxU2), fMaxU2->GetDoNotCalculate());
    r.SetuMaxNoCav(V(fuMaxNoCav));
    r.SetuMaxCav(V(fuMaxCav));
    r.SetuMaxPartCav(V(fuMaxPartCav));
    // The limit for flashing is the size engine's own outlet limit; fuMaxFlashing has already gone
    // into that engine in CalculateSteps.
    r.SetuMaxFlashing(fSuggestDN->GetMaxU2());
    // Low noise and cavitation trims are not offered as inputs here, so the engine is told
    // explicitly that neither is present.
    r.SetLowNoise(false);
    r.SetAntiCav(false);
    r.SetStraightUpstream(fStraightUpstream->GetChecked());
    r.SetNoDownstreamPipe(fNoDownstreamPipe->GetChecked());
    r.SetCorrosive(fCorrosive->GetChecked());
    r.SetUseResistors(fUseResistors->GetChecked());
    r.SetLeakageCheck(fLeakageCheck->GetChecked());
    r.SetBalancedTrim(fBalancedTrim->GetChecked());
    r.SetAbrasive(fAbrasive->GetChecked());

    fMaxU2->SetIsUsed(true);
    // Read after the last input is set, since it is the first result asked of this engine.
    const Extended u2cav = r.GetU2cav();
    // Kept for the next calculation: if it is filled and the flow state is normal or cavitating,
    // CalculateSteps gives fMaxU2 to the size engine as a fixed limit. An empty value lets that
    // engine find its own limit again.
    fLastU2cav = u2cav;
    // The cavitation limit wins where there is one; otherwise the size engine's limit is shown.
    // This happens before the reliability switch is tested, so the limit does not depend on it.
    fMaxU2->AssignValue(IsAvail(u2cav) ? u2cav : fSuggestDN->GetMaxU2(), 3, false);

    // The named list keeps its array alive to the end of the method, so both calls of Span below
    // may use it. The leakage check joins the three results, as it matters for the reliability
    // alone.
    const TItems reliabilityItems{fRi, fSuggValveClass, fSuggHardClass, fLeakageCheck};
    // With the judgement switched off the index is cleared before the items are released, so that
    // no old figure is left behind.
    if (!fUseReliability->GetChecked()) {
        fRi->AssignValue(NA(), 0, false);
        MakeNotUtilized(Span(reliabilityItems));
        return;
    }
    MakeUtilized(Span(reliabilityItems));
    // Fetched once and used three times: for the item, for the description and for the message at
    // the end.
    const Extended ri = r.GetRi();
    fRi->AssignValue(ri, 0, false);
    tRiDescription* d = fRi->GetRiDescription();
    // Collects the index and its parts for the text shown with it. The phase is reduced to liquid
    // or not.
    tRiInfos info;
    info.Liquid = phase == phLiquid;
    info.RiValue = ri;
    info.RiItems = r.GetRiItems();
    info.RigItems = r.GetRigItems();
    info.ValveClass = r.GetSuggValveClass();
    info.HardClass = r.GetSuggHardClass();
    info.SC = r.GetCS();
    // The engine tells no velocity category: the description keeps its own.
    info.u2max = d->Getu2max();
    // The description must have the figures and the flashing flag before it is turned into text
    // two lines below; otherwise the comment would describe the previous calculation.
    d->SetRiInfo(info);
    d->SetFlashing(FlowState == fsFlashing);
    fRi->AssignComments(d->GetAsString());
    // The suggestions come from the same record as the text, so the switches and the description
    // agree.
    fSuggValveClass->SetSwitchStatus(info.ValveClass);
    fSuggHardClass->SetSwitchStatus(info.HardClass);
    // Reports an index that is missing although both pressures and the flow coefficient are there.
    // If one of these is empty, the gap explains itself and no message is posted.
    if (AreAvail({V(fp1), p2, V(fkv)}) && IsNA(ri)) {
        TCalcItem* const items[] = {fRi};
        CreateMessage(138, items, CompCalcLink::cNormal);
    }
}
