/*
 * Feeds the inputs of a control valve to the calculation engine in fControlValve, writes its
 * results back to the module's items and posts messages about values that do not fit together. An
 * item change enters through CalcEvent and can lead to Calculate, which repeats CalculateOnce
 * until a pass causes no further change or the pass limit is reached. Within a pass the inputs go
 * first, then the use of the items by phase, the given main quantities, the results and last the
 * checks, which compare the values just stored. The target chosen in fWhatToCalculate decides
 * which main quantity is left out as input and solved for. The members fCalculating, fRecalculate,
 * fWriting and fEventItem tie nested events to the running pass.
 */
#include "modules/controlvalves/CMControlValves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CalculationsAfterScope.h"
#include "modulebase/CMValveDataBase.h"

#include <array>
#include <span>
#include <vector>

using BasicDecl::cEnumCount;
using CompCalcLink::cNormal;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// A calculation pass whose results change the module's items asks for one
// more; this many passes settle any operating point.
constexpr int cMaxPasses = 5;

using TItems = std::initializer_list<TCalcItem*>;

// The span does not own its items. A braced list written in the call lives only until the end of
// that statement, so the result must be used at once and not stored.
std::span<TCalcItem* const> Span(TItems Items) {
    return {Items.begin(), Items.size()};
}

// What the calculation may use.
Extended V(const TCalcParameter* Parameter) {
    return Parameter->GetCalcValue();
}

// The stored value, which the plausibility checks compare.
Extended S(const TCalcParameter* Parameter) {
    return Parameter->GetValue();
}

// The pressure and Kvs checks ask this of both sides before they compare stored values, so an item
// in any other state does not take part.
bool Normal(const TCalcParameter* Parameter) {
    return Parameter->GetValueState() == vsNormal;
}

// Switched on and taking part in the calculation.
bool On(const TCalcSwitch* Switch) {
    return Switch->GetChecked() && Switch->GetUtilized();
}

// The switch's entry as an enumeration, Default while none is chosen.
template <class E> E StatusOf(const TCustomCalcMultiSwitch* Switch, E Default) {
    // Both ends are tested because the cast itself checks nothing. With three enumerators the
    // numbers 0 to 2 are cast, while -1 and 3 give Default. This relies on the enumerators
    // counting up from 0 without gaps.
    const int32_t status = Switch->GetSwitchStatus();
    return status >= 0 && status < int32_t(cEnumCount<E>) ? static_cast<E>(status) : Default;
}

// StatusOf later casts the chosen number of such a list straight to an enumeration, so the texts
// have to stand in the order of the enumerators. A text inserted in the middle shifts the meaning
// of those after it.
template <class Texts> void FillValues(TCalcListSwitch* Switch, const Texts& Values) {
    TStringList list;
    for (const char16_t* text : Values)
        list.Add(QString::fromUtf16(text));
    Switch->AssignValues(list);
}

bool MixedPhase(TEPhase Phase) {
    return Phase == phMixPhaseV || Phase == phMixPhaseG;
}

} // namespace

// The engine is created in the initializer list, before any item, because CalcEvent uses it when
// fDNV changes. After that the order is items, list texts, starting states and finally
// BuildParameterList.
TCMControlValves::TCMControlValves(QObject* AOwner)
    : TCMThrottle(AOwner), fControlValve(std::make_unique<tControlValve>()) {
    fStandAloneOrifice = false;

    fPhase = new TCalcListSwitch(this);
    fT1 = new TInputParameter(this, qTemperature);
    fP1 = new TInOutParameter(this, qPressureBar);
    fKv = new TInOutParameter(this, qKvCv);
    fLineSize = new TCalcSwitch(this);
    fUseResistors = new TCalcSwitch(this);
    fUseKvLimit = new TCalcSwitch(this);
    fSafetyRelevant = new TCalcSwitch(this);
    fHasSigmaData = new TCalcSwitch(this);
    fOrigin = new TCalcSwitch(this);
    fDissolvedGas = new TCalcSwitch(this);
    ffl2func = new TCalcSwitch(this);
    fKcfunc = new TCalcSwitch(this);
    fzyfunc = new TCalcSwitch(this);
    fxtfunc = new TCalcSwitch(this);
    ffdfunc = new TCalcSwitch(this);
    fResistorType = new TCalcListSwitch(this);
    fResistorCalcKind = new TCalcListSwitch(this);
    fRegime = new TCalcListSwitch(this);
    fp2OrDp = new TCalcListSwitch(this);
    fKvOrH = new TCalcListSwitch(this);
    fKvLimOrHLim = new TCalcListSwitch(this);
    fEnterDi1 = new TCalcListSwitch(this);
    fEnterDi = new TCalcListSwitch(this);
    fLowNoiseDesign = new TCalcListSwitch(this);
    fCharacteristicType = new TCalcListSwitch(this);
    fCalculatedPhase = new TCalcListSwitch(this);
    fPulpeType = new TCalcListSwitch(this);
    fSubstanceType = new TCalcListSwitch(this);
    fFlowState = new TCalcListSwitch(this);
    fFlowType = new TCalcListSwitch(this);
    fInwardFlow = new TCalcListSwitch(this);
    fViscosityNorm = new TCalcListSwitch(this);
    fGlobeType = new TCalcListSwitch(this);
    fAxialType = new TCalcListSwitch(this);
    fRotaryType = new TCalcListSwitch(this);
    fButterflyType = new TCalcListSwitch(this);
    fBallValveType = new TCalcListSwitch(this);
    fValveClass = new TCalcListSwitch(this);
    fWhatToCalculate = new TCalcListSwitch(this);
    fValveType = new TDNVDataListSwitch(this);
    fPipeClass = new TPipeClassSwitch(this);
    fListDN = new TDataListSwitch(this);
    fListDN1 = new TDataListSwitch(this);
    fListDNP1 = new TDataListSwitch(this);
    fListDNP2 = new TDataListSwitch(this);
    fqm = new TInOutParameter(this, qMassFlowrate);
    fp2 = new TInOutParameter(this, qPressureBar);
    fdpin = new TInOutParameter(this, qPressureDropBar);
    fhin = new TInOutParameter(this, qPortion);
    fKvLimit = new TInOutParameter(this, qKvCv);
    fhLimit = new TInOutParameter(this, qPortion);
    ffl2 = new TOverruleParameter(this, qFixedPortion);
    fKc = new TOverruleParameter(this, qFixedPortion);
    fzy = new TOverruleParameter(this, qFixedPortion);
    fxt = new TOverruleParameter(this, qFixedPortion);
    ffd = new TOverruleParameter(this, qFixedPortion);
    fSeat = new TModifyParameter(this, qNominalDiameter);
    fDNV = new TModifyParameter(this, qNominalDiameter);
    fDNV1 = new TModifyParameter(this, qNominalDiameter);
    fdH = new TModifyParameter(this, qNominalDiameter);
    fkvs = new TModifyParameter(this, qKvCv);
    ffl2_75 = new TModifyParameter(this, qFixedPortion);
    fKc_75 = new TModifyParameter(this, qFixedPortion);
    fzy_75 = new TModifyParameter(this, qFixedPortion);
    fxt_75 = new TModifyParameter(this, qFixedPortion);
    ffd_75c = new TModifyParameter(this, qFixedPortion);
    ffd_75 = new TModifyParameter(this, qFixedPortion);
    ff1 = new TModifyParameter(this, qNoUnit);
    ff2 = new TModifyParameter(this, qNoUnit);
    fg1 = new TModifyParameter(this, qNoUnit);
    fg2 = new TModifyParameter(this, qNoUnit);
    fphi0 = new TInputParameter(this, qPortion);
    fpv1 = new TInputParameter(this, qPressureBar);
    fpv2 = new TInputParameter(this, qPressureBar);
    fpl1 = new TInputParameter(this, qPressureBar);
    fpc = new TInputParameter(this, qPressureBar);
    fpr = new TInputParameter(this, qPressureBar);
    ftv1 = new TInputParameter(this, qTemperature);
    ftc = new TInputParameter(this, qTemperature);
    frho1 = new TInputParameter(this, qDensity);
    frho2 = new TInputParameter(this, qDensity);
    feta1 = new TInputParameter(this, qDynamicViscosity);
    fkappa1 = new TInputParameter(this, qNoUnitPositive);
    fz1 = new TInputParameter(this, qNoUnitPositive);
    faPSE = new TInputParameter(this, qNoUnitPositive);
    fbSSE = new TInputParameter(this, qNoUnitPositive);
    fDN1 = new TInputParameter(this, qNominalDiameter);
    fDN2 = new TInputParameter(this, qNominalDiameter);
    fMinDN = new TInputParameter(this, qNominalDiameter);
    fdr = new TInputParameter(this, qNominalDiameter);
    fcvr = new TInputParameter(this, qKvCv);
    fnStages = new TInputParameter(this, qInteger);
    fxPulp = new TInputParameter(this, qPortion, 16, 0);
    fxFG = new TInputParameter(this, qPortion);
    fxFG1 = new TInputParameter(this, qPortion);
    fxVv1 = new TInputParameter(this, qPortion);
    fdp = new TOutputParameter(this, qPressureDropBar);
    fdpc = new TOutputParameter(this, qPressureDropBar);
    fdpXc = new TOutputParameter(this, qPressureDropBar);
    fdpLimit = new TOutputParameter(this, qPressureDropBar);
    fx = new TOutputParameter(this, qFixedPortion);
    fxc = new TOutputParameter(this, qFixedPortion);
    ffp = new TOutputParameter(this, qFixedPortion);
    fflp2 = new TOutputParameter(this, qFixedPortion);
    ffr = new TOutputParameter(this, qFixedPortion);
    ffk = new TOutputParameter(this, qFixedPortion);
    fKcStar = new TOutputParameter(this, qFixedPortion);
    fFlStar = new TOutputParameter(this, qFixedPortion);
    ffPulp = new TOutputParameter(this, qFixedPortion);
    fh = new TOutputParameter(this, qPortion);
    fKvKvs = new TOutputParameter(this, qPortion);
    fRE = new TOutputParameter(this, qNoUnitPositive);
    fKvRed = new TOutputParameter(this, qKvCv);
    fKvNC = new TOutputParameter(this, qKvCv);
    fkvsSuggMin = new TOutputParameter(this, qKvCv);
    fkvsSuggMax = new TOutputParameter(this, qKvCv);
    fQmNC = new TOutputParameter(this, qMassFlowrate);
    fP1NC = new TOutputParameter(this, qPressureBar);
    fP2NC = new TOutputParameter(this, qPressureBar);
    fSigmaP = new TOutputParameter(this, qNoUnitPositive, 1E20L, 1);
    fSigmaV = new TOutputParameter(this, qNoUnitPositive, 1E20L, 1);
    fSigmaMr = new TOutputParameter(this, qNoUnitPositive, 1E20L, 1);
    fSigmaCh = new TOutputParameter(this, qNoUnitPositive, 1E20L, 1);
    fSigmaI = new TOutputParameter(this, qNoUnitPositive, 1E20L, 1);
    fSigmaId = new TOutputParameter(this, qNoUnitPositive, 1E20L, 1);
    fSigma = new TOutputParameter(this, qNoUnitPositive, 1E20L, 1);

    // The lists are filled once every item exists: a list change reaches
    // CalcEvent, which touches other items.
    FillValues(fPhase, BasicDecl::CPhase);
    FillValues(fResistorType, BasicDecl::cResistorType);
    FillValues(fResistorCalcKind, BasicDecl::CResistorCalcKindCv);
    FillValues(fRegime, BasicDecl::cRegime);
    FillValues(fp2OrDp, BasicDecl::cCvP2OrDp);
    FillValues(fKvOrH, BasicDecl::cCvKvOrH);
    // The limit offers the same choice as the value above, so both lists share one table of texts
    // and are read back as the same enumeration, with inKv and inStroke.
    FillValues(fKvLimOrHLim, BasicDecl::cCvKvOrH);
    FillValues(fEnterDi1, BasicDecl::CEnterDi);
    FillValues(fEnterDi, BasicDecl::CEnterDi);
    FillValues(fLowNoiseDesign, BasicDecl::cLowNoiseDesign);
    FillValues(fCharacteristicType, BasicDecl::cCharacteristicType);
    FillValues(fCalculatedPhase, BasicDecl::cCalculatedPhase);
    FillValues(fPulpeType, BasicDecl::CPulpeType);
    FillValues(fSubstanceType, BasicDecl::cSubstanceType);
    FillValues(fFlowState, BasicDecl::cCVFlowState);
    FillValues(fFlowType, BasicDecl::cCVFlowType);
    FillValues(fInwardFlow, BasicDecl::cCVInwardFlow);
    FillValues(fViscosityNorm, BasicDecl::cCvViscosityNorm);
    FillValues(fGlobeType, BasicDecl::cCVGlobeDetails);
    FillValues(fAxialType, BasicDecl::cCVAxialDetails);
    FillValues(fRotaryType, BasicDecl::cCVRotaryDetails);
    FillValues(fButterflyType, BasicDecl::cCVButterflyDetails);
    FillValues(fBallValveType, BasicDecl::cCVBallValveDetails);
    FillValues(fValveClass, BasicDecl::cCvValveClass);
    FillValues(fWhatToCalculate, uControlValves::cCVCanCalcText);
    FillValues(fValveType, BasicDecl::cCVValveTypes);

    fRegime->SetSwitchStatus(0);
    fKvLimOrHLim->SetSwitchStatus(0);
    fpv2->SetIsUsed(true);
    fCalculatedPhase->SetIsUsed(true);
    // Results of the engine, not the user's.
    for (TCalcItem* item : TItems{fCalculatedPhase, fFlowState, fFlowType}) {
        item->SetInputState(isDataBase);
        item->SetCanBeModified(false);
    }
    ffPulp->SetDetailLevel(dlHigh);
    // The critical pressure comes into the view with few details once a
    // liquid's vapour pressure nears its inlet pressure: its row keeps its
    // place before that.
    fpc->SetHoldsPlace(true);

    BuildParameterList();
    // With this start value, switching on the resistors while the flow is solved for makes
    // CalculateOnce clear fqm and CheckResults explain why, until another kind is chosen.
    fResistorCalcKind->SetSwitchStatus(rkRecalc);
}

// Defaulted in the source file because destroying the unique_ptr needs the complete type of the
// engine, which is known here.
TCMControlValves::~TCMControlValves() = default;

// Gives the value as displayed, unlike Initialize, which hands the engine the calculation value of
// the same item.
Extended TCMControlValves::GetDN2Value() {
    return fDN2->GetDisplayValue();
}

// Does nothing on a null pointer. Flow, Kv or travel, the two pressures and the limit are not
// passed here: CalculateOnce does that afterwards, because which of them are given depends on the
// target set in this method.
void TCMControlValves::Initialize(tControlValve* ControlValve) {
    if (!ControlValve) return;
    tControlValve& cv = *ControlValve;

    // The trim type: the detail list of the valve type.
    const int32_t valveType = fValveType->GetSwitchStatus();
    // Stays null for a valve type without a list of its own, and detail 0 is then used. A vtAngle
    // valve with entry 2 in fGlobeType yields the pair vtAngle and 2; a type that reaches the
    // default branch yields itself and 0.
    const TCalcListSwitch* details = nullptr;
    switch (valveType) {
    case vtGlobe:
    case vtAngleSeat:
    case vtAngle:
        details = fGlobeType;
        break;
    case vtRotary:
        details = fRotaryType;
        break;
    case vtButterfly:
        details = fButterflyType;
        break;
    case vtBall:
    case vtSleevedPlugValves:
        details = fBallValveType;
        break;
    case vtAxial:
        details = fAxialType;
        break;
    default:
        break;
    }
    const int32_t trimType =
        tValveDescription::GetValveTypedetails(valveType, details ? details->GetSwitchStatus() : 0);

    // A size from the database in a pipe of the same sizes is a line-size valve.
    const bool lineSizeByPipe =
        fDNV->GetInputState() != isUser && fEnterDi->GetSwitchStatus() == 0 &&
        fEnterDi1->GetSwitchStatus() == 0 && fListDNP1->GetText() == fListDN1->GetText() &&
        fListDNP2->GetText() == fListDN->GetText();

    cv.SetPhaseCM(IsPhaseCM());
    cv.SetMinorPhase(IsMinorPhase());
    cv.SetOrigin(fOrigin->GetChecked());
    // The typical data of the valve's style, against which the engine
    // carries the factors at 75 % to the operating point.
    TCMValveDatabase::RefillTypicalData(
        *fValveType->GetValveDescription(), valveType, details ? details->GetSwitchStatus() : 0,
        StatusOf(fInwardFlow, ifOpening), StatusOf(fValveClass, vcUndefined), V(fkvs), V(fKv),
        V(fDNV), fnStages->GetUtilized() ? V(fnStages) : NA());
    // Handed over only after the refill above has worked on the same description, so the engine
    // gets typical data that match the current style, Kvs, Kv, size and number of stages.
    cv.SetValveDescription(fValveType->GetValveDescription());
    cv.SuppressKvLifting = fSuppressKvLifting;
    cv.SetClearKvIfTooBigForQm(fClearKvIfTooBigForQm);
    cv.SetUseResistors(fUseResistors->GetChecked());
    cv.SetUseKvLimit(fUseKvLimit->GetChecked());
    cv.SetSafetyRelevant(On(fSafetyRelevant));
    cv.SetResistorType(StatusOf(fResistorType, rtUnknown));
    cv.SetRegime(StatusOf(fRegime, reUndef));
    // Either condition is enough. With the switch off, the valve still counts as line size if its
    // size is not a user's entry, both pipe lists stand on status 0 and the inlet and outlet texts
    // each equal those of the valve.
    cv.SetLineSize(fLineSize->GetChecked() || lineSizeByPipe);
    cv.SetValveClass(StatusOf(fValveClass, vcUndefined));
    cv.SetKvOrH(StatusOf(fKvOrH, inKv));
    cv.SetKvLimOrHLim(StatusOf(fKvLimOrHLim, inKv));
    cv.SetKvS(V(fkvs));
    // A stage count left in an item that is not in use is replaced by NA, so it cannot influence a
    // valve without stages.
    cv.SetnStages(fnStages->GetUtilized() ? V(fnStages) : NA());
    cv.SetFl2func(ffl2func->GetChecked());
    cv.SetKcfunc(fKcfunc->GetChecked());
    cv.SetZyfunc(fzyfunc->GetChecked());
    cv.SetXtfunc(fxtfunc->GetChecked());
    cv.SetFdfunc(ffdfunc->GetChecked());
    cv.SetFl2_75(V(ffl2_75));
    cv.SetKc_75(V(fKc_75));
    cv.SetZy_75(V(fzy_75));
    cv.SetdH(V(fdH));
    cv.SetXt_75(V(fxt_75));
    cv.SetFd_75(V(ffd_75));
    cv.SetFd_75c(V(ffd_75c));
    cv.SetPhi0(V(fphi0));
    cv.SetPv1(V(fpv1));
    cv.Setpv2(V(fpv2));
    cv.SetPvl1(V(fpl1));
    cv.SetRho1(V(frho1));
    cv.Setrho2(V(frho2));
    cv.SetEta1(V(feta1));
    cv.SetKappa1(V(fkappa1));
    cv.Setz1(V(fz1));
    cv.SetPc(V(fpc));
    cv.SetDNV(V(fDNV));
    cv.SetSeat(V(fSeat));
    cv.SetDNV1(V(fDNV1));
    cv.SetDN1(V(fDN1));
    cv.SetDN2(V(fDN2));
    cv.SetMinDN(V(fMinDN));
    cv.SetXPulp(V(fxPulp));
    cv.SetxFG(V(fxFG));
    cv.SetxFG1(V(fxFG1));
    cv.SetxVv1(V(fxVv1));
    cv.SetViscosityNorm(StatusOf(fViscosityNorm, vnvnEN60534_mod));
    cv.SetPhase(StatusOf(fPhase, phLiquid));
    cv.SetCalculatedPhase(StatusOf(fCalculatedPhase, cpUndef));
    cv.SetPulpeType(StatusOf(fPulpeType, ptKraft));
    cv.SetSubstanceType(StatusOf(fSubstanceType, stWater));
    cv.SetCharacteristicType(StatusOf(fCharacteristicType, ctEqualPercentage));
    // No choice solves for nothing.
    const int32_t target = fWhatToCalculate->GetSwitchStatus();
    // The test needs ccKv to be the lowest and ccNone the highest target, and the texts of the
    // list to follow the same order. A status outside that range becomes ccNone, for which
    // CalculateOnce takes all main quantities as given.
    cv.SetCanCalc(target >= ccKv && target <= ccNone ? static_cast<teCVCanCalcRest>(target)
                                                     : ccNone);
    cv.SetLowNoiseDesign(StatusOf(fLowNoiseDesign, lnNone));
    cv.SetValveType(valveType);
    cv.SetTrimType(trimType);
    cv.SetInwardFlow(StatusOf(fInwardFlow, ifOpening));
    // The flag tells the engine that this factor is fixed from outside. CalculateOnce reads the
    // same flag and writes a factor back only where it is not set, so both places have to agree
    // for all five factors.
    cv.SetFl2(V(ffl2), ffl2->GetDoNotCalculate());
    cv.SetKc(V(fKc), fKc->GetDoNotCalculate());
    cv.SetXT(V(fxt), fxt->GetDoNotCalculate());
    cv.SetZy(V(fzy), fzy->GetDoNotCalculate());
    cv.SetFd(V(ffd), ffd->GetDoNotCalculate());
    cv.Setcvr(V(fcvr));
    cv.Setpr(V(fpr));
    cv.Setdr(V(fdr));
    cv.SetaPSE(V(faPSE));
    cv.SetbSSE(V(fbSSE));
}

// Settles which of outlet pressure and pressure drop is the entry and derives the other from the
// inlet pressure. It is called only while the outlet pressure is not the unknown, and before that
// pressure is read for the engine.
void TCMControlValves::CheckP2UserInput() {
    // With resistors the kind of resistor calculation decides, without them the choice between p2
    // and dp. If resistors are on with a status other than 0 and the choice is not inDP, neither
    // value is touched.
    const bool p2IsEntry = fUseResistors->GetChecked() ? fResistorCalcKind->GetSwitchStatus() == 0
                                                       : fp2OrDp->GetSwitchStatus() != inDP;
    const Extended p1 = V(fP1);
    if (p2IsEntry) {
        fp2->IsNotLongerCalculated();
        const Extended p2 = V(fp2);
        // With p1 at 10 and p2 at 6 the drop becomes 4. If either pressure is missing the drop is
        // cleared to NA, so no number from earlier inputs remains.
        Own(fdpin, [&] {
            fdpin->SetValuesParallel(AreAvail({p1, p2}) ? p1 - p2 : NA(), isCalculated,
                                     fdpin->GetCalcUnitNo(), false);
        });
    } else if (fp2OrDp->GetSwitchStatus() == inDP) {
        fdpin->IsNotLongerCalculated();
        const Extended dp = V(fdpin);
        // The reverse case: p1 at 10 and a drop of 3 give an outlet pressure of 7, which
        // CalculateOnce then reads from fp2 and passes on. A missing value again clears the
        // result.
        Own(fp2, [&] {
            fp2->SetValuesParallel(AreAvail({p1, dp}) ? p1 - dp : NA(), isCalculated,
                                   fp2->GetCalcUnitNo(), false);
        });
    }
}

// Does nothing while the module is inactive or the iteration has failed, so the items keep their
// last values. Otherwise it runs passes until one ends without a request for another.
void TCMControlValves::Calculate() {
    if (!GetActive() || IterationFailed()) return;
    // Writing results raises events that can lead back here. Such a nested call never starts a
    // calculation of its own; it only requests another pass, unless the event belongs to the very
    // item being written.
    if (fCalculating) {
        // What the step writes itself is settled within this pass.
        if (!fWriting || fEventItem != fWriting) fRecalculate = true;
        return;
    }
    fCalculating = true;
    // The flag is shared beyond this module, so its former value is kept and put back at the end.
    // Setting it to true there would switch the check on for a caller that had switched it off.
    const bool checkOutputs = CompCalcLink::CheckOutputParameter;
    CompCalcLink::CheckOutputParameter = false;
    // Declared before the work starts, so it is destroyed only after the clean-up below has reset
    // the flags.
    TModuleUpdateScope bracket(this, true);
    CompCalcLink::TryFinally(
        [&] {
            // Stands outside the inner block: if it throws, DoAfterCalculate is not run for a
            // calculation that never began, while the outer clean-up still resets the flags.
            DoBeforeCalculate();
            CompCalcLink::TryFinally(
                [&] {
                    // If the first pass changes an item that matters and the second changes none,
                    // the loop ends after two passes. Values that keep swinging end at the limit,
                    // and a module that becomes inactive on the way ends it too.
                    for (int pass = 0; pass < cMaxPasses && GetActive(); ++pass) {
                        // Each pass posts its messages anew, so those of the pass before have to
                        // go first. Otherwise they would show twice or speak of values that no
                        // longer hold.
                        if (pass > 0) RemoveMessages();
                        fRecalculate = false;
                        {
                            // The results reach the main module and the
                            // point's other steps; they calculate once per
                            // pass, with all of them.
                            TCalculationsAfterScope after;
                            CalculateOnce();
                        }
                        if (!fRecalculate) break;
                    }
                },
                [&] { DoAfterCalculate(); });
        },
        [&] {
            // A request still open after the last permitted pass is dropped here and does not
            // carry over into the next calculation.
            fRecalculate = false;
            fCalculating = false;
            CompCalcLink::CheckOutputParameter = checkOutputs;
        });
}

// Callers pass NA to clear an item, for instance the flow that the resistor stages decide, so that
// a number from an earlier target does not look like a result.
void TCMControlValves::Put(TCalcParameter* Item, Extended Value, bool MarkUsed) {
    Own(Item, [&] { Item->AssignValue(Value, 0, MarkUsed); });
}

// Gives the messages an item to be attached to. With ccNone, where nothing is solved for, Kv
// stands in, so the result is one of the module's own items for any target.
TCalcItem* TCMControlValves::UnknownItem(teCVCanCalcRest CanCalc) const {
    switch (CanCalc) {
    case ccQm:
        return fqm;
    case ccP1:
        return fP1;
    case ccP2:
        return fp2;
    default:
        return fKv;
    }
}

// Writes only the counterpart of what was entered: a given travel yields Kv, a given Kv yields the
// travel. The entry itself is left alone. Used for the targets at which the valve opening is an
// input.
void TCMControlValves::AssignKvOrTravel() {
    tControlValve& cv = *fControlValve;
    if (cv.GetKvOrH() == inStroke)
        Put(fKv, cv.GetKv());
    else
        Put(fhin, cv.GetH());
}

// Has to follow Initialize, because phase, substance and valve description are read as set there.
// It also has to precede the checks, since CheckFactorOrder skips factors that are not in use
// here.
void TCMControlValves::UseItemsByPhase() {
    tControlValve& cv = *fControlValve;
    const TEPhase phase = cv.GetPhase();
    const bool valveFound = fValveType->GetValveDescription()->GetValveFound();
    const TItems sigmas = {fSigma, fSigmaI, fSigmaId, fSigmaCh};
    const TItems databaseSigmas = {fSigmaP, fSigmaV, fSigmaMr};
    if (phase == phLiquid) {
        MakeUtilized(Span({fzy, fKc, fKcStar, fdp, fdpc}));
        MakeNotUtilized(Span({fxt, ffk, fdpXc, fxc, fkappa1}));
        // Shows the pressure drop once: while the entry fdpin is visible the result fdp is hidden,
        // and when CalcEvent hides fdpin because of resistors, fdp appears with the high details.
        fdp->SetDetailLevel(fdpin->GetDetailLevel() != dlInvisible ? dlInvisible : dlHigh);
        ffPulp->SetUtilized(cv.GetSubstanceType() == stPulpe);
        MakeUtilized(Span(sigmas));
        for (TCalcItem* item : databaseSigmas)
            item->SetUtilized(valveFound);
    } else if (MixedPhase(phase)) {
        MakeNotUtilized(Span({ffPulp, fdpXc, fxc, fdpc, fdp}));
        MakeUtilized(Span({fKc, fKcStar, fzy, fxt}));
        MakeUtilized(Span(sigmas));
        for (TCalcItem* item : databaseSigmas)
            item->SetUtilized(valveFound);
        // In a mixed phase the isentropic exponent and its factor matter only while the liquid
        // flashes, so both items come and go with that state.
        const bool flashing = cv.GetFlowState() == fsFlashing;
        ffk->SetUtilized(flashing);
        fkappa1->SetUtilized(flashing);
    } else {
        MakeNotUtilized(Span({fKc, fKcStar, fzy, ffPulp}));
        MakeNotUtilized(Span(sigmas));
        MakeNotUtilized(Span(databaseSigmas));
        MakeUtilized(Span({fxt, ffk, fdpXc, fxc, fkappa1, fdp, fdpc}));
        fdp->SetDetailLevel(dlInvisible);
    }
}

// One complete pass. The quantity to be solved for is not handed to the engine as a given; the
// others are, before any main result is read. Calculate calls this inside its own bracket, which
// nested events depend on.
void TCMControlValves::CalculateOnce() {
    tControlValve& cv = *fControlValve;

    Initialize(&cv);
    UseItemsByPhase();
    // Follows UseItemsByPhase because the flag mirrors whether fSigma is in use, which is decided
    // there by phase.
    Own(fHasSigmaData, [&] { fHasSigmaData->SetChecked(fSigma->GetUtilized()); });

    const teCVCanCalcRest canCalc = cv.GetCanCalc();
    fKv->SetImportant(canCalc == ccKv);
    fqm->SetImportant(canCalc == ccQm);
    fP1->SetImportant(canCalc == ccP1);
    fp2->SetImportant(canCalc == ccP2);

    // The main quantities that are given.
    if (canCalc != ccKv) {
        // The opening of the valve is given either as travel or as Kv. Only the chosen form goes
        // to the engine; the other is written back by AssignKvOrTravel.
        if (StatusOf(fKvOrH, inKv) == inStroke) {
            fhin->IsNotLongerCalculated();
            cv.Sethin(V(fhin));
        } else {
            // With ccNone the value still goes to the engine, but Kv keeps its mark as calculated,
            // since no other quantity takes over the role of the result.
            if (canCalc != ccNone) fKv->IsNotLongerCalculated();
            cv.SetKv(V(fKv));
        }
    }
    if (canCalc != ccQm) {
        cv.SetQm(V(fqm));
        fqm->IsNotLongerCalculated();
    }
    if (canCalc != ccP1) {
        cv.SetP1(V(fP1));
        fP1->IsNotLongerCalculated();
    }
    if (canCalc != ccP2) {
        // Must come before fp2 is read: if the user enters the pressure drop, this call works out
        // the outlet pressure that the next line passes on.
        CheckP2UserInput();
        cv.SetP2(V(fp2));
    }

    // The limit of the travel or of Kv.
    if (StatusOf(fKvLimOrHLim, inKv) == inStroke) {
        // The chosen form of the limit goes in here, and the other form is written as a result
        // once the solution is known.
        fhLimit->IsNotLongerCalculated();
        cv.SethLimit(V(fhLimit));
    } else {
        fKvLimit->IsNotLongerCalculated();
        cv.SetKvLimit(V(fKvLimit));
    }

    // The solution.
    const bool resistors = fUseResistors->GetChecked();
    switch (canCalc) {
    case ccKv:
        Put(fKv, cv.GetKv());
        Put(fhin, cv.GetH());
        if (cv.GetQmTooHigh()) {
            // The message is posted once for each item it concerns. The first item of a list is
            // the lead, and the rest, here fqm and fDNV, stays the same in all three.
            PostD(905, {fKv, fqm, fDNV});
            PostD(905, {fqm, fqm, fDNV});
            PostD(905, {fDNV, fqm, fDNV});
        }
        break;
    case ccQm:
        // Leaves before the flow and the counterpart of the opening are written. CheckResults
        // tests the same condition to tell the user why the flow is empty, so a change here
        // belongs there too.
        if (resistors && fResistorCalcKind->GetSwitchStatus() == rkRecalc) {
            // The resistor stages decide the flow.
            Put(fqm, NA());
            break;
        }
        Put(fqm, cv.GetQm());
        AssignKvOrTravel();
        break;
    case ccP1:
        // The inlet pressure itself is the main module's.
        AssignKvOrTravel();
        break;
    case ccP2: {
        AssignKvOrTravel();
        // The outlet pressure is cleared because the stages supply it, but the counterpart of the
        // opening has already been written. CheckResults repeats this condition for its message.
        if (fSuppressKvLifting && resistors) {
            Put(fp2, NA());
            break;
        }
        Put(fp2, cv.GetP2());
        const Extended p1 = cv.GetP1(), p2 = cv.GetP2();
        Put(fdpin, AreAvail({p1, p2}) ? p1 - p2 : NA());
        // Unless lifting is suppressed, Kv takes over the value the engine holds, even where Kv
        // was the entry and may now differ from what was typed.
        if (!fSuppressKvLifting) Own(fKv, [&] { fKv->SetValue(cv.GetKv()); });
        break;
    }
    default:
        break;
    }

    // The limit as result; a given Kv too large for the size.
    if (cv.GetKvLimOrHLim() == inStroke)
        Put(fKvLimit, cv.GetKvLimit());
    else
        Put(fhLimit, cv.GethLimit());
    // For DN 50 the bound is 0.25 · 50 · 50 = 625, so a Kv of 625 is reported and 624 is not. With
    // Kv as the unknown this is skipped, since the engine's own test of the flow has covered it
    // above.
    if (canCalc != ccKv && Normal(fKv) && Normal(fDNV) && S(fKv) >= 0.25L * S(fDNV) * S(fDNV)) {
        PostD(905, {fDNV, fKv, fDNV});
        PostD(905, {fKv, fKv, fDNV});
    }

    // Results.
    Put(fP2NC, cv.GetP2nc());
    // For these phases the two suggested Kvs items are not written in this pass.
    if (!IsPhaseCM()) {
        Put(fkvsSuggMin, cv.GetkvsSuggMin());
        Put(fkvsSuggMax, cv.GetkvsSuggMax());
    }
    Put(fKvKvs, cv.GetKvKvs());
    Put(ffp, cv.GetfpQm());
    Put(ffr, cv.GetfrQm());
    Put(ffPulp, cv.GetfPulpQm());
    Put(fRE, cv.GetRe());
    Put(fKvRed, cv.GetEKvRed(), true);
    // A factor the user has fixed must not be overwritten by its own result. The engine already
    // works with the fixed value, which Initialize passed together with the flag.
    if (!ffd->GetDoNotCalculate()) Put(ffd, cv.GetFd());
    if (!ffl2->GetDoNotCalculate()) Put(ffl2, cv.GetFl2());
    if (!fKc->GetDoNotCalculate()) Put(fKc, cv.GetKc());
    if (!fzy->GetDoNotCalculate()) Put(fzy, cv.GetZy());
    if (!fxt->GetDoNotCalculate()) Put(fxt, cv.GetXT());
    Put(fflp2, cv.GetFlp2());
    Put(ffk, cv.Getfk());
    Put(fKcStar, cv.GetKcStar());
    Put(fFlStar, cv.GetFlStar());
    Put(fh, cv.GetH(), true);
    Put(fdp, cv.GetDp());
    Put(fdpc, cv.GetDpc());
    Put(fdpXc, cv.GetDpXc(), true);
    Put(fdpLimit, cv.GetDpLimit(), true);
    Put(fx, cv.GetX(), true);
    Put(fxc, cv.GetXc(), true);
    Put(fSigmaP, cv.GetSigmaP());
    Put(fSigmaId, cv.GetSigmaId());
    Put(fSigmaI, cv.GetSigmaI());
    Put(fSigmaCh, cv.GetSigmaCh());
    Put(fSigmaMr, cv.GetSigmaMr());
    Put(fSigmaV, cv.GetSigmaV());
    Put(fSigma, cv.GetSigma());
    // In a mixed phase the two lists are not written here, and the checks below use what they
    // already hold.
    if (!MixedPhase(cv.GetPhase())) {
        Own(fFlowState, [&] { fFlowState->SetSwitchStatus(cv.GetFlowState()); });
        Own(fFlowType, [&] { fFlowType->SetSwitchStatus(cv.GetFlowType()); });
    }

    // The checks read stored values and states, not the engine's numbers, so they have to come
    // after all results are written.
    CheckResults(canCalc);
    CheckFactorOrder();
}

// The order of the items matters: the first is the one the message is led by, and the following
// ones supply its details.
void TCMControlValves::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, Span(Items), cNormal);
}

// Like Post, for messages that name the valve size. It spares callers the question of whether the
// user works with the size itself or with the size list.
void TCMControlValves::PostD(int32_t No, std::initializer_list<TCalcItem*> Items) {
    if (fDNV->GetInputState() == isUser) {
        Post(No, Items);
        return;
    }
    // The size comes from the database: the size list is what the user changes.
    std::vector<TCalcItem*> items(Items);
    // The loop takes references so that the copy is changed in place, and every occurrence counts:
    // fDNV, fqm, fDNV becomes fListDN, fqm, fListDN, the lead as well as the detail.
    for (TCalcItem*& item : items)
        if (item == fDNV) item = fListDN;
    CreateMessage(No, items, cNormal);
}

// Runs after the results are stored and mostly posts messages, but it also sets how prominently
// the critical pressure is shown. Missing values do not trigger the comparisons, since these first
// ask whether both sides are available or normal.
void TCMControlValves::CheckResults(teCVCanCalcRest CanCalc) {
    tControlValve& cv = *fControlValve;
    TCalcItem* const U = UnknownItem(CanCalc);
    const TEPhase phase = cv.GetPhase();
    const bool liquid = phase == phLiquid;
    const bool resistors = fUseResistors->GetChecked();
    const bool valveFound = fValveType->GetValveDescription()->GetValveFound();

    // Safety relevance and the special cases of flow and outlet pressure.
    switch (CanCalc) {
    case ccKv:
        if (fSafetyRelevant->GetChecked()) {
            Post(1188, {fKv, fKv, fSafetyRelevant});
            Post(1188, {fSafetyRelevant, fKv, fSafetyRelevant});
        }
        break;
    case ccQm:
        if (resistors && fResistorCalcKind->GetSwitchStatus() == rkRecalc) {
            Post(9966, {fWhatToCalculate, fqm, fKv, fqm});
            Post(9966, {fqm, fqm, fKv, fqm});
        }
        break;
    case ccP2:
        if (fSuppressKvLifting && resistors) {
            Post(9964, {fWhatToCalculate, fp2, fKv, fqm});
            Post(9964, {fp2, fp2, fKv, fqm});
        } else if (IsNA(S(fp2)) && AreAvail({S(fKv), S(fqm), S(fP1), S(frho1)})) {
            // The outlet pressure stayed empty although Kv, flow, inlet pressure and density are
            // all there. The messages go to the three main entries, which the user can change to
            // reach a solution.
            Post(902, {fKv});
            Post(901, {fqm});
            Post(902, {fP1});
        }
        break;
    default:
        break;
    }

    CheckParameters(Span({fKv, fqm, fP1, fp2, fdpin, fhin, fdp, frho1, fdpc, fx, feta1}), false);

    // Viscosity.
    if (IsNA(S(feta1))) {
        Post(966, {feta1});
        Post(966, {ffr});
    }

    // The seat against the sizes.
    if (AreAvail({S(fKv), S(fqm), S(fP1), S(fp2)})) {
        // Size, seat and Kvs are asked for only once the four main quantities are known, so an
        // unfinished input is not flooded with messages.
        CheckParameters(Span({fh, fkvs, fDNV, fSeat}), false);
        const Extended seat = S(fSeat);
        if (IsAvail(seat)) {
            // Seat > 1.2·DN + 20, in whole numbers so that the limit itself passes.
            for (TModifyParameter* size : {fDNV, fDNV1}) {
                // For DN 50 the limit is 1.2 · 50 + 20 = 80. A seat of 80 gives 400 > 400 and
                // passes; 81 gives 405 > 400 and is reported. Multiplying by five avoids the
                // factor 1.2, which has no exact binary form.
                const Extended dn = S(size);
                if (IsAvail(dn) && 5 * seat > 6 * dn + 100) Post(904, {fSeat, fSeat, size});
            }
        }
    }

    // The factors at 75 %, the vapour pressure, the pulp content, the critical pressure.
    if (!ffl2func->GetChecked()) CheckParameters(Span({ffl2_75}), false);
    // A factor that follows a curve of the valve needs no value at 75 %, so the entry is requested
    // only while its switch is off. The same holds for the other factors.
    if (!fKcfunc->GetChecked()) CheckParameters(Span({fKc_75}), false);
    if (liquid || MixedPhase(phase)) {
        if (!fzyfunc->GetChecked()) CheckParameters(Span({fzy_75}), false);
        // For a two-phase state the vapour pressure is not requested as an input.
        if (fCalculatedPhase->GetSwitchStatus() != cpZweiPhasig)
            CheckParameters(Span({fpv1}), false);
        if (cv.GetSubstanceType() == stPulpe) CheckParameters(Span({fxPulp}), false);
        const Extended p1 = S(fP1), pv1 = S(fpv1);
        // At an inlet pressure of 9 the threshold is 3: a vapour pressure of 2.9 keeps the
        // critical pressure among the high details, while 3 makes it a checked input in the simple
        // view. With either pressure missing it also stays in the high details.
        if (AreAvail({p1, pv1}) && pv1 < p1 / 3) {
            fpc->SetDetailLevel(dlHigh);
        } else if (AreAvail({p1, pv1})) {
            CheckParameters(Span({fpc}), false);
            fpc->SetDetailLevel(dlLow);
        } else {
            fpc->SetDetailLevel(dlHigh);
        }
    }

    // Critical temperature.
    if (phase == phMixPhaseV) {
        const Extended t1 = S(fT1), tc = S(ftc);
        if (AreAvail({t1, tc}) && t1 > tc) Post(132, {fT1});
    }

    // Isentropic exponent and pressure differential ratio factor.
    if (!liquid) {
        const Extended kappa = S(fkappa1);
        // The limits themselves pass, so 1.65 is silent and 1.66 is reported. An unavailable
        // exponent is left to the CheckParameters call below.
        if (IsAvail(kappa) && (kappa < 1.08L || kappa > 1.65L)) Post(9950, {fkappa1, fkappa1});
        const Extended xt = S(fxt), stages = S(fnStages);
        // From two stages on a higher factor is accepted without a message. The count is
        // considered only while its item is in use, as in Initialize.
        const bool multiStage = fnStages->GetUtilized() && IsAvail(stages) && stages >= 2;
        if (IsAvail(xt) && xt > 0.84L && !multiStage) Post(9950, {fxt, fxt});
        if (!fxtfunc->GetChecked()) CheckParameters(Span({fxt_75}), false);
        CheckParameters(Span({fdpXc, fxc, fkappa1}), false);
    }

    // Pressures.
    if (Normal(fP1) && Normal(fp2) && S(fp2) >= S(fP1)) {
        // Equal pressures are reported as well, since without a pressure drop there is no flow to
        // calculate. Both items lead a message of their own.
        Post(903, {fP1, fP1, fp2});
        Post(903, {fp2, fP1, fp2});
    }
    if (IsAvail(S(ffp))) CheckParameters(Span({ffp}), false);

    // Kvs against Kv.
    if (Normal(fKv) && Normal(fkvs) && S(fkvs) < S(fKv)) {
        Post(935, {fkvs, fkvs, fKv});
        Post(935, {fKv, fkvs, fKv});
    }

    // Pipes far larger than the valve.
    const Extended dnv = S(fDNV);
    // With a valve of DN 25 a pipe of DN 250 passes and DN 300 is reported. Inlet and outlet are
    // judged separately, so both can be reported in the same pass.
    for (TInputParameter* pipe : {fDN1, fDN2}) {
        const Extended dn = S(pipe);
        if (AreAvail({dn, dnv}) && dn > 10 * dnv) {
            PostD(905, {pipe, pipe, fDNV});
            PostD(905, {fDNV, pipe, fDNV});
        }
    }

    // Fittings.
    if (Normal(ffp) && S(ffp) < 0.99L) {
        // The first message is led by the unknown, because the fittings alter the result itself;
        // the others point to the size and to the factor.
        PostD(910, {U, fDNV, fDN1, fDN2, ffp});
        PostD(910, {fDNV, fDN1, fDN2, ffp});
        PostD(910, {ffp, fDN1, fDN2});
    }

    // Flow type.
    const TECVFlowType flowType = StatusOf(fFlowType, ftUndefined);
    int32_t no = 0;
    switch (flowType) {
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
    if (no != 0) Post(no, {fFlowType});
    // These two types also lead a message at the Reynolds number, under the number chosen above,
    // which is never 0 here.
    if (flowType == ftTransient || flowType == ftLaminar) {
        Post(no, {fRE, fFlowType});
        if (IsNA(dnv)) {
            Post(9869, {U});
            // Only the size entry in use gets the message, so it does not land on an item that
            // takes no part.
            if (fListDN->GetUtilized()) Post(9869, {fListDN});
            if (fDNV->GetUtilized()) Post(9869, {fDNV});
        }
    }

    // Measured characteristics and a user's low-noise design need a valve of the database.
    if (!valveFound) {
        // Both comparisons depend on the order of the enumerators: whatever stands after ctOnOff
        // or after lnPerforatedPlug counts as needing a valve of the database. New entries have to
        // be placed accordingly.
        if (fCharacteristicType->GetSwitchStatus() > ctOnOff) Post(915, {fCharacteristicType});
        if (fLowNoiseDesign->GetSwitchStatus() > lnPerforatedPlug) Post(915, {fLowNoiseDesign});
    }

    CheckFlowState(U);
}

// Posts the same message twice, once at the flow state and once at the unknown U. Without a
// positive Kv there is no operating point to describe, so nothing is posted.
void TCMControlValves::CheckFlowState(TCalcItem* U) {
    const Extended kv = S(fKv);
    if (!IsAvail(kv) || !(kv > 0)) return;
    const bool liquid = fControlValve->GetPhase() == phLiquid;
    int32_t no = 0;
    // The lead, then up to nine items: on the stack, with the lead's place
    // kept free in front.
    std::array<TCalcItem*, 10> list{};
    std::size_t count = 0;
    // Fills the array from index 1 without a bounds check. Choked flow uses all nine places, so a
    // longer list needs a larger array first.
    const auto items = [&](std::initializer_list<TCalcItem*> Items) {
        for (TCalcItem* item : Items)
            list[1 + count++] = item;
    };
    switch (StatusOf(fFlowState, fsUndefined)) {
    case fsNormal:
        // Only normal flow differs by phase, because a liquid is measured against its cavitation
        // factor and a gas or vapour against the outlet pressure.
        if (liquid) {
            no = 973;
            items({fP1, fFlowState, fdp, fzy, fpv1, fdpLimit});
        } else {
            no = 976;
            items({fP1, fFlowState, fdp, fp2, fpv1, fdpc});
        }
        break;
    case fsPartialCavitation:
        no = 920;
        items({fP1, fFlowState, fdp, fzy, fpv1, fdpLimit});
        break;
    case fsStrongCavitation:
    case fsMaxCavSigmaMr:
        no = 919;
        items({fP1, fFlowState, fdp, ffl2, fpv1, fdpLimit});
        break;
    case fsMaximumCavitation:
        no = 918;
        items({fP1, fFlowState, fdp, fdpc});
        break;
    case fsFlashing:
        no = 917;
        items({fP1, fFlowState, fdp, fpv1, fdpLimit});
        break;
    case fsChokedFlow:
        no = 916;
        items({fP1, fFlowState, fp2, fxt, fP1, fdpLimit, fkappa1, fdp, fdpc});
        break;
    case fsMechDamage:
        no = 964;
        items({fP1, fFlowState, fdp, fKc, fpv1, fdpLimit});
        break;
    default:
        return;
    }
    for (TCalcItem* lead : {static_cast<TCalcItem*>(fFlowState), U}) {
        // Only the first place changes between the two messages. The length passed is one more
        // than the number of items: four items for maximum cavitation give a span of five, and the
        // unused tail stays out.
        list[0] = lead;
        CreateMessage(no, std::span<TCalcItem* const>(list.data(), 1 + count), cNormal);
    }
}

// Checks that zy does not exceed Kc and neither exceeds Fl2, at the operating point and at 75 %.
// Equal values pass, since only a strictly greater one is reported.
void TCMControlValves::CheckFactorOrder() {
    const bool kvs = IsAvail(S(fkvs));
    // A > B at the operating point, told on the 75 % factors and the point's.
    const auto atPoint = [&](int32_t No, TCalcParameter* A, TCalcParameter* B, TCalcParameter* A75,
                             TCalcParameter* B75) {
        // The factors at the point are compared only with a known Kvs, and only if both are in
        // use. For a gas UseItemsByPhase has switched off fzy and fKc, so the calls below then
        // post nothing.
        if (!kvs || !A->GetUtilized() || !B->GetUtilized()) return;
        const Extended a = S(A), b = S(B);
        if (!AreAvail({a, b}) || !(a > b)) return;
        Post(No, {B75, B, A});
        Post(No, {A75, B, A});
        Post(No, {B, B, A});
        Post(No, {A, B, A});
    };
    // A > B at 75 %, while neither follows a curve of the valve.
    const auto at75 = [&](int32_t No, TCalcParameter* A75, TCalcParameter* B75,
                          const TCalcSwitch* AFunc, const TCalcSwitch* BFunc) {
        // Needs no Kvs, unlike the comparison at the point, because values at 75 % do not depend
        // on where the valve works.
        if (AFunc->GetChecked() || BFunc->GetChecked()) return;
        if (!A75->GetUtilized() || !B75->GetUtilized()) return;
        const Extended a = S(A75), b = S(B75);
        if (!AreAvail({a, b}) || !(a > b)) return;
        Post(No, {B75, B75, A75});
        Post(No, {A75, B75, A75});
    };
    // With zy at 0.5 and Kc at 0.4, both below Fl2, only the third call reports, with four
    // messages led by the two 75 % factors and the two factors at the point.
    atPoint(935, fzy, ffl2, fzy_75, ffl2_75);
    atPoint(933, fKc, ffl2, fKc_75, ffl2_75);
    atPoint(935, fzy, fKc, fzy_75, fKc_75);
    at75(935, fzy_75, ffl2_75, fzyfunc, ffl2func);
    at75(933, fKc_75, ffl2_75, fKcfunc, ffl2func);
    at75(935, fzy_75, fKc_75, fzyfunc, fKcfunc);
}

// Handles the module's own reactions first and then passes the event to the base class, so
// whatever that sets off already finds the changed detail levels and the reset engine target.
void TCMControlValves::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info && !IsDestroying()) {
        if (Info == fWhatToCalculate || Info == fUseResistors) {
            // With resistors the stages work out the pressure drop.
            fdpin->SetDetailLevel(fUseResistors->GetChecked() ? dlInvisible : dlLow);
        } else if (Info == fDNV) {
            fControlValve->ResetCalcTarget();
        } else if (Info == fDissolvedGas && !GetIsLoading() && !GetTranslating() &&
                   !GetIsNotReadyToUse()) {
            // After a user's change of the switch, entries that had overruled these two values go
            // back to calculated ones. While loading or translating this is skipped, so stored
            // entries survive.
            for (TInputParameter* item : {fpv1, fxFG})
                if (item->GetOverruled()) item->IsCalculatedAgain();
        }
    }
    // Events can nest, since writing one item may raise the next. The item of the outer event is
    // kept and put back even if the base class throws, so Calculate compares fWriting with the
    // right item afterwards.
    TCalcItem* const outer = fEventItem;
    fEventItem = Info;
    CompCalcLink::TryFinally([&] { TCMThrottle::CalcEvent(Event, Info); },
                             [&] { fEventItem = outer; });
}

// The engine is reset first so that the calculation starts from a fresh state. In an inactive
// module only the engine is reset, and during a running pass the call merely asks for another one.
void TCMControlValves::Reset() {
    fControlValve->Reset();
    Calculate();
}
