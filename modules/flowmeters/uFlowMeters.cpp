/*
 * Calculates bore, differential pressure or mass flow of a differential-pressure flow meter,
 * whichever FFMWhatToCalc selects, with the coefficients and dimensions that go with it. Setters
 * store an input and report its id to FCalcSet, whose rules of target and sources decide which
 * results go stale; getters recalculate a stale result by reading other getters. The solved
 * quantity depends on coefficients that depend on it in turn, so the Solve loops mark it valid
 * first and let the inner getters work with the current guess. The Calculate functions get their
 * inputs as arguments, and NA stands for a quantity that can't be determined.
 */
#include "modules/flowmeters/uFlowMeters.h"

#include "modules/flowmeters/uFlowMetersMath.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSetStore.h"
#include "core/framework/UBasicCalculation.h"
#include "modules/throttling/uOrificePlates.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numbers>

using MathUtil::Equal;
using MathUtil::IsAvail;
using MathUtil::NA;
using namespace uFlowMeters;
using namespace uFlowMetersMath;

namespace {

// Upper bound of the three solving loops. A loop that reaches it doesn't turn its result into NA:
// the value of the last step stays.
constexpr int32_t cMaxIterations = 201;
// Logarithmic interpolation of C and its uncertainty in the Reynolds number.
struct TBand {
    // One range of Reynolds numbers with C and its uncertainty at both ends. The tables built from
    // it repeat the upper end of a band as the lower end of the next one, so neither value jumps
    // between bands.
    Extended ReLo, CLo, ULo, ReHi, CHi, UHi;
};
// Takes the first band whose upper end isn't below Re, so the bands must be listed in ascending
// order. The lower end isn't checked; callers raise Re to the lowest ReLo beforehand, otherwise
// the first band would be extrapolated. Above the last band the result is false and C and U stay
// untouched.
bool InBands(std::initializer_list<TBand> bands, Extended Re, Extended& C, Extended& U) {
    for (const TBand& b : bands) {
        if (Re > b.ReHi) continue;
        // Weight of the lower end: 1 at ReLo, 0 at ReHi. For Re = 77460 between 60000 and 100000
        // it is 0.5, so ends of 0.966 and 0.976 give C = 0.971, and ends of 2.0 and 1.5 give U =
        // 1.75.
        const Extended h = std::log(b.ReHi / Re) / std::log(b.ReHi / b.ReLo);
        C = h * b.CLo + (1 - h) * b.CHi;
        U = h * b.ULo + (1 - h) * b.UHi;
        return true;
    }
    return false;
}

// Devices whose opening isn't a full circle with a diameter of its own. Their flow and pressure
// formulas take the pipe diameter and the equivalent β in place of the bore, and GetRent and GetUF
// go by way of β as well.
bool IsSegmentLike(TEModifiedDeviceType t) {
    return t == mdtOrificeSegmental || t == mdtCone || t == mdtWedge;
}

} // namespace

// ---------------------------------------------------------------------------
// Frame

TFlowMeters::TFlowMeters(QObject* owner) : QObject(owner) {
    // The fixed rules go in first. The two calls after them add and delete the rules that depend
    // on what is solved for and on which coefficient is entered; the setters of those choices
    // repeat them.
    for (const TFMRule& r : StaticRules()) FCalcSet.AddRule(r.Target, r.Sources);
    DeclareSolvingRules();
    COrAlphaKnownChange();
    // The limits start as NA, so an undetermined limit can't be taken for a limit of zero.
    FkMax = FkMaxu = FkMin = FkMinu = FkResMax = NA();
    FBetaMin = FdMin = FDiMin = FDiMax = FPhiMin = FPhiMax = FTauMin = FRentMin = FRentMax = NA();
}

TFlowMeters::~TFlowMeters() = default;

// Active doubles as a guard against re-entry: it is off while the handler runs, so a change made
// by the handler doesn't call it again. The scope guard switches it on again even when the handler
// throws.
void TFlowMeters::DoOnResultsChange(QObject* Sender) {
    if (!OnResultsChange || !Active) return;
    Active = false;
    const auto restore = qScopeGuard([this] { Active = true; });
    OnResultsChange(Sender);
}

// The common way in for the plain number setters. The id must be the one that the rules name as
// source, or the results that depend on the field would not go stale.
void TFlowMeters::SetExt(Extended& Field, Extended Value, int32_t Id) {
    CalcSetStore::StoreNumber(FCalcSet, Field, Value, Id);
}

// Serves the bool setters too; the type only has to suit StorePlain.
template <class T> void TFlowMeters::SetEnum(T& Field, T Value, int32_t Id) {
    CalcSetStore::StorePlain(FCalcSet, Field, Value, Id);
}

// For uncertainties that the user may put in place of the calculated ones. The flag goes into
// FCalcSet, where CalculateC_All asks for it before it writes UnC. Unlike the plain setters, this
// one also notifies the listener when the store reports a change.
void TFlowMeters::SetOverrulable(Extended& Field, Extended Value, bool Overruled, int32_t Id) {
    if (CalcSetStore::StoreOverruled(FCalcSet, Field, Value, Overruled, Id))
        DoOnResultsChange(this);
}

// C and Alpha are each derived from the other, so the entered one must lose its rule. Both rules
// are added first on every call because an earlier choice may have deleted either of them.
void TFlowMeters::COrAlphaKnownChange() {
    static constexpr int32_t alphaSources[] = {fmiC, fmiBetaT, fmiKnown, fmiNoPipe};
    // What the formulas behind CalculateC_All read, directly or through other getters. A formula
    // that comes to read a further input needs its id here, or C would keep its old value when
    // that input changes.
    static constexpr int32_t cSources[] = {
        fmiAlpha, fmiAlphaLinP, fmiAnsiPipeSize, fmiAP, fmiBase, fmiBetaT, fmiBP, fmiKnown,
        fmiDevice, fmidFoxIFOU, fmiDit, fmiDk, fmiDrainhole, fmiDt, fmiEta1, fmifCorr,
        fmiFoxboroSeries, fmiK, fmiModifiedDeviceType, fmiNoPipe, fmiNormIndex, fmiNozzle,
        fmiOrifice, fmiReD, fmiRent, fmiRho1, fmiRosemountSeries, fmiSubStandardTR15377, fmiT1,
        fmiTapOrientation, fmiTaps, fmiUP, fmiVenturi, fmiVNozzleCriticalType, fmiVTubeType,
        fmiZetaAn};
    FCalcSet.AddRule(fmiAlpha, alphaSources);
    FCalcSet.AddRule(fmiC, cSources);
    // Without a rule no source can mark the entered coefficient stale, so the entered value stands
    // until its setter is called.
    if (FAlphaKnown) FCalcSet.DeleteRule(fmiAlpha);
    if (FCKnown) FCalcSet.DeleteRule(fmiC);
}

// Of Qm, Dp and D two are inputs and one is a result. The result gets a rule, the two inputs lose
// theirs, so that a switch of the task leaves no rule behind which would overwrite an entered
// value. Dt has a rule in each case, since it is either solved for or derived from D.
void TFlowMeters::DeclareSolvingRules() {
    // C, BetaT and Epsilon stand here although they depend on Dt themselves. The rules therefore
    // form a circle, which is why SolveDt has to mark fmiDt valid again after every change of the
    // bore.
    static constexpr int32_t dtSolved[] = {
        fmiBetaT, fmiC, fmiCStar1, fmidCorr, fmiDevice, fmiDit, fmiDp, fmiEpsilon, fmiFMWhatToCalc,
        fmifStag, fmiModifiedDeviceType, fmiNoPipe, fmiP1, fmiQm, fmiRho1, fmiZ1};
    static constexpr int32_t dFromDt[] = {fmiAlphaLinF, fmiDt, fmiT1, fmiDit, fmiFMWhatToCalc};
    static constexpr int32_t dtFromD[] = {fmiAlphaLinF, fmiD, fmiT1, fmiFMWhatToCalc};
    static constexpr int32_t dpSolved[] = {
        fmiBetaT, fmiC, fmidCorr, fmiDit, fmiEpsilon, fmiFMWhatToCalc, fmiModifiedDeviceType,
        fmiNoPipe, fmiP1, fmiQm, fmiRho1};
    static constexpr int32_t qmSolved[] = {
        fmiBetaT, fmiC, fmiCStar1, fmidCorr, fmiDit, fmiDp, fmiDt, fmiEpsilon, fmiFMWhatToCalc,
        fmifStag, fmiModifiedDeviceType, fmiNoPipe, fmiP1, fmiRho1, fmiZ1};
    switch (FFMWhatToCalc) {
    // The direction between the two bores is turned round here: Dt comes from the flow equation
    // and D follows from it, while in the other two cases Dt follows from the entered D.
    case wtcD:
        FCalcSet.DeleteRule(fmiQm);
        FCalcSet.DeleteRule(fmiDp);
        FCalcSet.AddRule(fmiDt, dtSolved);
        FCalcSet.AddRule(fmiD, dFromDt);
        break;
    case wtcDp:
        FCalcSet.DeleteRule(fmiQm);
        FCalcSet.DeleteRule(fmiD);
        FCalcSet.AddRule(fmiDt, dtFromD);
        FCalcSet.AddRule(fmiDp, dpSolved);
        break;
    case wtcQm:
        FCalcSet.DeleteRule(fmiDp);
        FCalcSet.DeleteRule(fmiD);
        FCalcSet.AddRule(fmiDt, dtFromD);
        FCalcSet.AddRule(fmiQm, qmSolved);
        break;
    }
}

// clang-format off
void TFlowMeters::SetPhase(TEPhase v) { SetEnum(FPhase, v, fmiPhase); }
// The temperature has a store function of its own; the number setters below share SetExt.
void TFlowMeters::SetT1(Extended v) { CalcSetStore::StoreTemperature(FCalcSet, FT1, v, fmiT1); }
void TFlowMeters::SetP1(Extended v) { SetExt(FP1, v, fmiP1); }
void TFlowMeters::SetRho1(Extended v) { SetExt(FRho1, v, fmiRho1); }
void TFlowMeters::SetEta1(Extended v) { SetExt(FEta1, v, fmiEta1); }
void TFlowMeters::SetKappa1(Extended v) { SetExt(FKappa1, v, fmiKappa1); }
void TFlowMeters::SetZ1(Extended v) { SetExt(FZ1, v, fmiZ1); }
void TFlowMeters::SetCStar1(Extended v) { SetExt(FCStar1, v, fmiCStar1); }
void TFlowMeters::SetCfStar(Extended v) { SetExt(FCfStar, v, fmiCfStar); }
void TFlowMeters::SetCf(Extended v) { SetExt(FCf, v, fmiCf); }
void TFlowMeters::SetDi(Extended v) { SetExt(FDi, v, fmiDi); }
void TFlowMeters::SetAlphaLinP(Extended v) { SetExt(FAlphaLinP, v, fmiAlphaLinP); }
void TFlowMeters::SetAlphaLinF(Extended v) { SetExt(FAlphaLinF, v, fmiAlphaLinF); }
void TFlowMeters::SetK(Extended v) { SetExt(FK, v, fmiK); }
void TFlowMeters::SetRk(Extended v) { SetExt(FRk, v, fmiRk); }
void TFlowMeters::SetDk(Extended v) { SetExt(FDk, v, fmiDk); }
void TFlowMeters::SetTheta(Extended v) { SetExt(FTheta, v, fmiTheta); }
void TFlowMeters::SetEPlate(Extended v) { SetExt(FEPlate, v, fmiEPlate); }
void TFlowMeters::SetDa(Extended v) { SetExt(FDa, v, fmiDa); }
void TFlowMeters::SetBcr(Extended v) { SetExt(FBcr, v, fmiBcr); }
void TFlowMeters::SetPhiDiff(Extended v) { SetExt(FPhiDiff, v, fmiPhiDiff); }
void TFlowMeters::SetAP(Extended v) { SetExt(FAP, v, fmiAP); }
void TFlowMeters::SetBP(Extended v) { SetExt(FBP, v, fmiBP); }
void TFlowMeters::SetAPv(Extended v) { SetExt(FAPv, v, fmiAPv); }
void TFlowMeters::SetBPv(Extended v) { SetExt(FBPv, v, fmiBPv); }
void TFlowMeters::SetDiOS(Extended v) { SetExt(FDiOS, v, fmiDiOS); }
void TFlowMeters::SetProbeSizeAn(Extended v) { SetExt(FProbeSizeAn, v, fmiProbeSizeAn); }
void TFlowMeters::SetBsAn(Extended v) { SetExt(FBsAn, v, fmiBsAn); }
void TFlowMeters::SetZetaAn(Extended v) { SetExt(FZetaAn, v, fmiZetaAn); }
void TFlowMeters::SetUnCAn(Extended v) { SetExt(FUnCAn, v, fmiUnCAn); }
void TFlowMeters::SetRp02An(Extended v) { SetExt(FRp02An, v, fmiRp02An); }
void TFlowMeters::SetRp10An(Extended v) { SetExt(FRp10An, v, fmiRp10An); }
void TFlowMeters::SetStMaxAn(Extended v) { SetExt(FStMaxAn, v, fmiStMaxAn); }
void TFlowMeters::SetEmAn(Extended v) { SetExt(FEmAn, v, fmiEmAn); }
void TFlowMeters::SetA0dpMax(Extended v) { SetExt(FA0dpMax, v, fmiA0dpMax); }
void TFlowMeters::SetA1dpMax(Extended v) { SetExt(FA1dpMax, v, fmiA1dpMax); }
void TFlowMeters::SetA2dpMax(Extended v) { SetExt(FA2dpMax, v, fmiA2dpMax); }
void TFlowMeters::SetA3dpMax(Extended v) { SetExt(FA3dpMax, v, fmiA3dpMax); }
void TFlowMeters::SetUnRho(Extended v) { SetExt(FUnRho, v, fmiUnRho); }
void TFlowMeters::SetUnP(Extended v) { SetExt(FUnP, v, fmiUnP); }
void TFlowMeters::SetUnSys(Extended v) { SetExt(FUnSys, v, fmiUnSys); }
// The relative and the absolute uncertainty are two forms of one quantity and share the id
// fmiUnDp. After a change the other form is brought into line, depending on which of them is the
// entered one.
void TFlowMeters::SetUnDp(Extended v) {
    if (CalcSetStore::StoreNumber(FCalcSet, FUnDp, v, fmiUnDp)) AlignUnDp();
}
void TFlowMeters::SetUnDp_abs(Extended v) {
    if (CalcSetStore::StoreNumber(FCalcSet, FUnDp_abs, v, fmiUnDp)) AlignUnDp();
}
// From the switch on, the newly chosen form is the leading one, and the other is calculated from
// it at once.
void TFlowMeters::SetudpRelOrAbs(TEudpRelOrAbs v) {
    if (CalcSetStore::StorePlain(FCalcSet, FudpRelOrAbs, v, fmiUnDp)) AlignUnDp();
}
void TFlowMeters::SetDevice(TEDevice v) { SetEnum(FDevice, v, fmiDevice); }
void TFlowMeters::SetOrifice(TEOrifice v) { SetEnum(FOrifice, v, fmiOrifice); }
void TFlowMeters::SetTaps(TETaps v) { SetEnum(FTaps, v, fmiTaps); }
void TFlowMeters::SetTapOrientation(TETapOrientation v) { SetEnum(FTapOrientation, v, fmiTapOrientation); }
void TFlowMeters::SetNozzle(TENozzle v) { SetEnum(FNozzle, v, fmiNozzle); }
void TFlowMeters::SetVenturi(TEVenturi v) { SetEnum(FVenturi, v, fmiVenturi); }
void TFlowMeters::SetVTubeType(TEFMVTubeType v) { SetEnum(FVTubeType, v, fmiVTubeType); }
void TFlowMeters::SetVNozzleCriticalType(TEVNozzleCriticalType v) { SetEnum(FVNozzleCriticalType, v, fmiVNozzleCriticalType); }
void TFlowMeters::SetBase(TEBase v) { SetEnum(FBase, v, fmiBase); }
void TFlowMeters::SetBaseUtil(bool v) { SetEnum(FBaseUtil, v, fmiBaseUtil); }
void TFlowMeters::SetISO5167Edition(TEISO5167Edition v) { SetEnum(FISO5167Edition, v, fmiISO5167Edition); }
// No result reads the edition itself; the calculations read the sub-standard.
void TFlowMeters::SetTR15377Edition(TETR15377Edition v) { FTR15377Edition = v; }
void TFlowMeters::SetSubStandardTR15377(TESubStandardTR15377 v) { SetEnum(FSubStandardTR15377, v, fmiSubStandardTR15377); }
void TFlowMeters::SetAPI143Edition(TEAPI143Edition v) { SetEnum(FAPI143Edition, v, fmiAPI143Edition); }
void TFlowMeters::SetASMEMFC7Edition(TEASMEMFC7Edition v) { SetEnum(FASMEMFC7Edition, v, fmiASMEMFC7Edition); }
void TFlowMeters::SetIOManufacturer(TEIOManufacturer v) { SetEnum(FIOManufacturer, v, fmiIOManufacturer); }
void TFlowMeters::SetRosemountSeries(TERosemountSeries v) { SetEnum(FRosemountSeries, v, fmiRosemountSeries); }
void TFlowMeters::SetFoxboroSeries(TEFoxboroSeries v) { SetEnum(FFoxboroSeries, v, fmiFoxboroSeries); }
void TFlowMeters::SetAnsiPipeSize(TEAnsiPipeSize v) { SetEnum(FAnsiPipeSize, v, fmiAnsiPipeSize); }
void TFlowMeters::SetPipeSchedule(TEPipeSchedule v) { SetEnum(FPipeSchedule, v, fmiPipeSchedule); }
void TFlowMeters::SetdFoxIFOU(TEdFoxIFOU v) { SetEnum(FdFoxIFOU, v, fmidFoxIFOU); }
void TFlowMeters::SetSectionalAreaP(TEFMSectionalArea v) { SetEnum(FSectionalAreaP, v, fmiSectionalAreaP); }
void TFlowMeters::SetCheckBearing(TECheckBearing v) { SetEnum(FCheckBearing, v, fmiCheckBearing); }
void TFlowMeters::SetEpsilonCalculationAn(TEEpsilonCalculationAn v) { SetEnum(FEpsilonCalculationAn, v, fmiEpsilonCalculationAn); }
void TFlowMeters::SetCalcCAndEWith(TEFMCalcCAndEWith v) { SetEnum(FCalcCAndEWith, v, fmiCalcCAndEWith); }
void TFlowMeters::SetAddFactor(TEFMAddFactor v) { SetEnum(FAddFactor, v, fmiAddFactor); }
void TFlowMeters::SetNoPipe(bool v) { SetEnum(FNoPipe, v, fmiNoPipe); }
void TFlowMeters::SetDrainhole(bool v) { SetEnum(FDrainhole, v, fmiDrainhole); }
void TFlowMeters::SetUseCarrierRing(bool v) { SetEnum(FUseCarrierRing, v, fmiUseCarrierRing); }
void TFlowMeters::SetVDI2040(bool v) { SetEnum(FVDI2040, v, fmiVDI2040); }
void TFlowMeters::SetInterpolateSL(bool v) { SetEnum(FInterpolateSL, v, fmiInterpolateSL); }
void TFlowMeters::SetDpMaxMatDependent(bool v) { SetEnum(FDpMaxMatDependent, v, fmiDpMaxMatDependent); }
void TFlowMeters::SetUnC(Extended Value, bool Overruled) { SetOverrulable(FUnC, Value, Overruled, fmiUnC); }
void TFlowMeters::SetUnCir(Extended Value, bool Overruled) { SetOverrulable(FUnCir, Value, Overruled, fmiUnCir); }
void TFlowMeters::SetUnCst(Extended Value, bool Overruled) { SetOverrulable(FUnCst, Value, Overruled, fmiUnCst); }
void TFlowMeters::SetUnD(Extended Value, bool Overruled) { SetOverrulable(FUnD, Value, Overruled, fmiUnD); }
void TFlowMeters::SetUnDi(Extended Value, bool Overruled) { SetOverrulable(FUnDi, Value, Overruled, fmiUnDi); }
void TFlowMeters::SetC(Extended v) { SetExt(FC, v, fmiC); }
void TFlowMeters::SetAlpha(Extended v) { SetExt(FAlpha, v, fmiAlpha); }
void TFlowMeters::SetD(Extended v) { SetExt(FD, v, fmiD); }
// SolveQm also stores its steps through this setter. Reporting each new value makes the Reynolds
// numbers and what depends on them stale, so the next pass calculates them for the new flow.
void TFlowMeters::SetQm(Extended v) { SetExt(FQm, v, fmiQm); }
// SolveDt stores its steps through here as well. Assigning FDt directly would leave β, C and ε at
// the values of the former bore, and the loop would seem to have converged.
void TFlowMeters::SetDt(Extended v) { SetExt(FDt, v, fmiDt); }
// clang-format on

void TFlowMeters::SetDp(Extended v) {
    // A value equal to the old one within Digits() is dropped and the stored one stays, so tiny
    // differences don't start a recalculation.
    if (Equal(FDp, v, Digits())) return;
    // FDp must be stored before AlignUnDp runs, because the conversion between the two
    // uncertainties uses it.
    FDp = v;
    const Extended unDp = FUnDp, unDpAbs = FUnDp_abs;
    AlignUnDp();
    // The uncertainty is reported only when the new pressure has moved one of its forms. With a
    // relative entry of 1 %, raising Dp from 200 to 250 moves the absolute form from 2 to 2.5.
    if (!Equal(unDp, FUnDp, Digits()) || !Equal(unDpAbs, FUnDp_abs, Digits()))
        FCalcSet.HasChanged(fmiUnDp);
    FCalcSet.HasChanged(fmiDp);
}

// The entered uncertainty of the differential pressure, relative or
// absolute, gives the other one.
void TFlowMeters::AlignUnDp() {
    // An absolute uncertainty of 2 at a Dp of 250 gives 0.8 %. A Dp of zero has no relative
    // uncertainty, so it gives NA rather than a division by zero; the opposite direction needs no
    // such test.
    if (FudpRelOrAbs == udpAbs)
        FUnDp = Avail(FUnDp_abs, FDp) && FDp != 0 ? FUnDp_abs / FDp * 100 : NA();
    else
        FUnDp_abs = Avail(FDp, FUnDp) ? FDp * FUnDp / 100 : NA();
}

// The rules are exchanged before the change is reported, so that it spreads along the new ones.
// fmiFMWhatToCalc is itself a source of the solved quantity, which is thereby calculated afresh.
void TFlowMeters::SetFMWhatToCalc(TEFMWhatToCalc v) {
    if (FFMWhatToCalc == v) return;
    FFMWhatToCalc = v;
    DeclareSolvingRules();
    FCalcSet.HasChanged(fmiFMWhatToCalc);
}

// The order is the same as in SetFMWhatToCalc: first the rules, then the report. The id fmiKnown
// is shared with SetCKnown, and neither setter clears the flag of the other.
void TFlowMeters::SetAlphaKnown(bool v) {
    if (FAlphaKnown == v) return;
    FAlphaKnown = v;
    COrAlphaKnownChange();
    FCalcSet.HasChanged(fmiKnown);
}

void TFlowMeters::SetCKnown(bool v) {
    if (FCKnown == v) return;
    FCKnown = v;
    COrAlphaKnownChange();
    FCalcSet.HasChanged(fmiKnown);
}

// This limit and the two below enter C through the venturi tube formulas alone. They report no id;
// the setters mark C invalid directly, and only when such a tube is selected.
void TFlowMeters::SetBetaMax(Extended v) {
    if (Equal(FBetaMax, v, Digits())) return;
    FBetaMax = v;
    if (IsVTube()) FCalcSet.SetValid(fmiC, false);
}
void TFlowMeters::SetReDMax(Extended v) {
    if (Equal(FReDMax, v, Digits())) return;
    FReDMax = v;
    if (IsVTube()) FCalcSet.SetValid(fmiC, false);
}
void TFlowMeters::SetMinReynoldsNoAn(Extended v) {
    if (Equal(FMinReynoldsNoAn, v, Digits())) return;
    FMinReynoldsNoAn = v;
    if (IsVTube()) FCalcSet.SetValid(fmiC, false);
}

// ---------------------------------------------------------------------------
// Predicates

bool TFlowMeters::IsOrifice() const {
    // Centric and segmental plates count, and the integrated orifices of other makers; eccentric,
    // conical and quarter-circle plates don't. CalculateEpsilon chooses between the orifice and
    // the nozzle equation by this.
    return (FDevice == deOrifice && (FOrifice == orCentric || FOrifice == orSegmental)) ||
           (FDevice == deIntegrated && FIOManufacturer == iomOthers);
}
bool TFlowMeters::IsOrificeOrSimilar() const {
    // Wider than IsOrifice: the shape of the plate doesn't matter, and the quarter-circle nozzle
    // is included.
    return FDevice == deOrifice ||
           (FDevice == deIntegrated && FIOManufacturer == iomFoxboro && FFoxboroSeries == foxIFOA) ||
           (FDevice == deIntegrated && FIOManufacturer == iomOthers) ||
           (FDevice == deNozzle && FNozzle == nozQuarterCircle);
}
bool TFlowMeters::IsQuarter() const {
    // The quarter circle can be selected as an orifice or as a nozzle; both lead to the same
    // formulas.
    return (FDevice == deOrifice && FOrifice == orQuarterCircle) ||
           (FDevice == deNozzle && FNozzle == nozQuarterCircle);
}
bool TFlowMeters::IsVTube() const {
    return FDevice == deVenturi && FVenturi == veTube;
}
bool TFlowMeters::IsNoPipeDevice() const {
    // The same three devices for which CalculateC_ISO5167 has a coefficient without a pipe. Any
    // other device would get NA there.
    return (FDevice == deOrifice && FOrifice == orCentric && FTaps == tapCorner) ||
           (FDevice == deNozzle && FNozzle == nozISA1932) ||
           (FDevice == deVenturi && FVenturi == veNozzle);
}
bool TFlowMeters::IsCurrISO5167() {
    // Not const, because GetNormIndex may have to calculate the index first. The GOST index counts
    // as current too.
    const TENormIndex n = GetNormIndex();
    return n == ni5167_2003ff || n == ni5167_2020 || n == niGOST8586;
}
bool TFlowMeters::CanHandleDrainHoles() const {
    // Orifices of every shape pass here, though CalculateDCorr later leaves the bore of eccentric
    // and segmental plates as it is.
    return FDevice == deOrifice || (FDevice == deNozzle && FNozzle == nozISA1932);
}
bool TFlowMeters::UseISOTR15377of2018() const {
    // The comparison of the taps relies on the order of the enumeration: a tapping inserted before
    // tap2D8D would be included without any change here.
    return CanHandleDrainHoles() && FDevice == deOrifice &&
           FSubStandardTR15377 == sstr15377_2018 && FOrifice == orCentric && FTaps <= tap2D8D;
}
bool TFlowMeters::NeedThetaForDrainHoles() const {
    // Differs from UseISOTR15377of2018 only in the last tapping that is accepted, and depends on
    // the order of TETaps in the same way.
    return CanHandleDrainHoles() && FDevice == deOrifice &&
           FSubStandardTR15377 == sstr15377_2018 && FOrifice == orCentric && FTaps <= tapDD2;
}
bool TFlowMeters::ApproximatedDrainHoleCorrection() const {
    // In effect this can be true for orifices only: the one nozzle that CanHandleDrainHoles lets
    // through is excluded again by the last condition.
    return CanHandleDrainHoles() &&
           !(FDevice == deOrifice && FOrifice == orCentric && FTaps <= tap2D8D) &&
           !(FDevice == deNozzle && FNozzle == nozISA1932);
}

// ---------------------------------------------------------------------------
// Solving loops

void TFlowMeters::SolveDt() {
    // Marked valid before anything is read. The getters below can ask for Dt themselves, and with
    // a stale mark each such request would start this solution again.
    FCalcSet.MakeValid(fmiDt);
    const Extended dit = GetDit();
    const Extended qm = GetQm();
    // Without a flow, or without a diameter for a meter in a pipe, there is nothing to start from.
    // The NA is marked valid as well, so that it holds until an input changes.
    if (!IsAvail(qm) || !(FNoPipe || IsAvail(dit))) {
        SetDt(NA());
        FCalcSet.MakeValid(fmiDt);
        return;
    }
    // Start of the iteration: a β of 0.6, or 0.25 for the critical nozzle, which gives 60 or 25
    // for a pipe of 100. Without a pipe there is no β to start from, so a fixed bore of 50 is
    // taken.
    SetDt(FNoPipe ? Extended(50)
                  : dit * (GetModifiedDeviceType() == mdtVNozzleCritical ? 0.25L : 0.6L));
    // Each pass reads the coefficients at the present bore, gets from CalculateDtFactor the factor
    // by which the bore has to change, and stores the new bore, which makes the coefficients stale
    // for the next pass.
    for (int32_t i = 1; i <= cMaxIterations; ++i) {
        Extended x = FDt;
        // Needed in every pass, because the SetDt of the pass before leads through C and β back to
        // fmiDt and makes it stale.
        FCalcSet.MakeValid(fmiDt);
        const Extended h =
            CalculateDtFactor(GetModifiedDeviceType(), FNoPipe, GetfStag(), GetdCorr(), FZ1,
                              FCStar1, GetC(), FP1, FRho1, GetDp(), GetDit(), GetBetaT(), GetQm(),
                              GetEpsilon());
        bool converged = false;
        if (IsAvail(h)) {
            x *= h;
            // A solution that still hasn't settled at the 32nd step is damped by the geometric
            // mean of old and new bore. A bore swinging between 50 and 72 is thus set to 60. FDt
            // still holds the old value here.
            if (i >= 32) x = std::sqrt(x * FDt);
            // Compared before SetDt, which overwrites the old bore.
            converged = Equal(x, FDt, Digits());
            SetDt(x);
        } else {
            SetDt(NA());
        }
        if (converged || !IsAvail(FDt)) break;
    }
    // The last SetDt has made the bore stale again. Without this mark the next read would repeat
    // the whole solution.
    FCalcSet.MakeValid(fmiDt);
}

void TFlowMeters::SolveDp() {
    // As in SolveDt, the mark comes first: C, ε and β are read in the loop, and ε asks for Dp.
    FCalcSet.MakeValid(fmiDp);
    // Dp counts in thousandths of the unit of P1, so the start is half of P1, but at most 250: P1
    // = 0.3 starts at 150, and P1 = 0.5 or more at 250.
    SetDp(IsAvail(FP1) && FP1 < 0.5L ? FP1 * 500 : Extended(250));
    for (int32_t i = 1; i <= cMaxIterations; ++i) {
        // The pressure can't drop by more than P1 itself. A larger step is cut to that value and
        // ends the loop: with P1 = 2 the result is at most 2000.
        if (IsAvail(FDp) && IsAvail(FP1) && FDp > FP1 * 1000) {
            FDp = FP1 * 1000;
            break;
        }
        FCalcSet.MakeValid(fmiDp);
        Extended dp = NA();
        // Segment-like openings are calculated from the pipe diameter and β, the others from the
        // bore with its drain-hole correction.
        if (IsSegmentLike(GetModifiedDeviceType()))
            tOrificePlate::CalculateDpSegment(dp, GetC(), GetDit(), FRho1, GetBetaT(), GetQm(),
                                              GetEpsilon());
        else
            tOrificePlate::CalculateDp(dp, GetC(), GetdCorr(), FRho1, 1, 1, GetBetaT(), GetQm(),
                                       GetEpsilon(), FNoPipe);
        bool converged = false;
        if (IsAvail(dp)) {
            // The formulas return the drop in the unit of P1; the factor brings it to that of FDp
            // before the two are compared.
            dp *= 1000;
            converged = Equal(dp, FDp, Digits());
            SetDp(dp);
        } else {
            SetDp(NA());
        }
        if (converged || !IsAvail(FDp)) break;
    }
    FCalcSet.MakeValid(fmiDp);
}

void TFlowMeters::SolveQm() {
    // Marked first, since C and the critical nozzle's factor depend on the Reynolds number or the
    // pipe velocity and so ask for Qm.
    FCalcSet.MakeValid(fmiQm);
    const bool critical = GetModifiedDeviceType() == mdtVNozzleCritical;
    Extended start = NA();
    // Only an estimate is made here, so any failure just leaves it undefined. The loop below then
    // isn't entered and Qm ends as NA.
    try {
        const Extended dt = GetDt();
        if (critical) {
            if (Avail(dt, FRho1, FP1)) start = 0.8941L * dt * dt * Sqrt(FRho1) * Sqrt(FP1);
        } else {
            const Extended dp = GetDp();
            // With a bore of 50, a density of 1000 and a Dp of 250 this is 0.024 · 2500 · 500 =
            // 30000. The loop then replaces it with the flow calculated from the actual
            // coefficients.
            if (Avail(dt, FRho1, dp)) start = 0.024L * dt * dt * Sqrt(FRho1) * Sqrt(dp);
        }
    } catch (const std::exception&) {
        start = NA();
    }
    SetQm(start);
    for (int32_t i = 1; i <= cMaxIterations && IsAvail(FQm); ++i) {
        FCalcSet.MakeValid(fmiQm);
        Extended qm = NA();
        // The critical nozzle's flow follows from P1 and not from Dp, so it needs neither ε nor β.
        // The other two forms differ in whether they take the bore or the pipe diameter.
        if (critical)
            tOrificePlate::CalculateQmISO9300(qm, GetC(), GetDt(), FRho1, 1, 1, FP1, FCStar1, FZ1,
                                              GetfStag());
        else if (IsSegmentLike(GetModifiedDeviceType()))
            tOrificePlate::CalculateQmSeqment(qm, GetC(), GetDit(), FRho1, GetBetaT(), GetDp(),
                                              GetEpsilon());
        else
            tOrificePlate::CalculateQm(qm, GetC(), GetdCorr(), FRho1, 1, 1, GetBetaT(), GetDp(),
                                       GetEpsilon(), FNoPipe);
        // The old flow must be compared before SetQm replaces it. An NA result doesn't count as
        // converged; it ends the loop through the loop condition.
        const bool converged = IsAvail(qm) && Equal(qm, FQm, Digits());
        SetQm(qm);
        if (converged) break;
    }
    FCalcSet.MakeValid(fmiQm);
}

Extended TFlowMeters::GetDt() {
    // A pitot tube leaves the pipe open, so the pipe diameter takes the place of the bore: warm
    // for Dt, cold for D. Both are written again on each read and need no mark in FCalcSet.
    if (FDevice == dePitot) {
        FDt = GetDit();
        FD = FDi;
        return FDt;
    }
    // With the bore given, Dt is the entered D expanded to the temperature T1; no iteration is
    // needed.
    if (FFMWhatToCalc != wtcD)
        return Lazy(FCalcSet, fmiDt, FDt, [&] { return CalculateDtWithD(FD, FAlphaLinF, FT1); });
    if (FCalcSet.GetValid(fmiDt)) return FDt;
    // A math error of a step leaves the bore undefined, as everywhere else.
    try {
        SolveDt();
    } catch (const EMathError&) {
        // Stored directly and marked valid: the undefined bore is a final result, and the failing
        // solution isn't repeated on every read.
        FDt = NA();
        FCalcSet.MakeValid(fmiDt);
    }
    return FDt;
}

Extended TFlowMeters::GetD() {
    if (FDevice == dePitot) {
        FD = FDi;
        return FD;
    }
    // An entered bore is returned as it is. Only when the bore is the unknown does D come from Dt,
    // by taking the thermal expansion out again.
    if (FFMWhatToCalc != wtcD) return FD;
    return Lazy(FCalcSet, fmiD, FD, [&] { return CalculateDWithDt(GetDt(), FAlphaLinF, FT1); });
}

Extended TFlowMeters::GetDp() {
    // An entered pressure, or one already solved for, is returned at once. During SolveDp the mark
    // is set too, so the reads inside the loop end here with the current guess.
    if (FFMWhatToCalc != wtcDp || FCalcSet.GetValid(fmiDp)) return FDp;
    try {
        SolveDp();
    } catch (const EMathError&) {
        FDp = NA();
        FCalcSet.MakeValid(fmiDp);
    }
    return FDp;
}

Extended TFlowMeters::GetQm() {
    // Works as in GetDp: reads that come from inside SolveQm get the flow of the current step.
    if (FFMWhatToCalc != wtcQm || FCalcSet.GetValid(fmiQm)) return FQm;
    try {
        SolveQm();
    } catch (const EMathError&) {
        FQm = NA();
        FCalcSet.MakeValid(fmiQm);
    }
    return FQm;
}

// ---------------------------------------------------------------------------
// Lazy results


Extended TFlowMeters::GetDit() {
    return Lazy(FCalcSet, fmiDit, FDit, [&] {
        // The pipe diameter at T1, with the expansion coefficient of the pipe; the bore uses
        // FAlphaLinF instead.
        return Avail(FT1, FDi, FAlphaLinP) ? CalculateDtWithD(FDi, FAlphaLinP, FT1) : NA();
    });
}

Extended TFlowMeters::GetBcrt() {
    return Lazy(FCalcSet, fmiBcrt, FBcrt, [&] {
        // The bore of the carrier ring is expanded with the coefficient of the pipe and not with
        // that of the plate.
        return Avail(FT1, FBcr, FAlphaLinP) ? CalculateDtWithD(FBcr, FAlphaLinP, FT1) : NA();
    });
}

Extended TFlowMeters::GetdCorr() {
    return Lazy(
        FCalcSet, fmidCorr, FdCorr,
        [&] {
            // The bore that β, Rent and the flow formulas work with. It equals Dt unless a drain
            // hole widens it.
            return CalculateDCorr(FDrainhole, FDevice, UseISOTR15377of2018(),
                                  ApproximatedDrainHoleCorrection(), FOrifice, GetDt(), FDk);
        },
        true);
}

Extended TFlowMeters::GetBetaT() {
    return Lazy(FCalcSet, fmiBetaT, FBetaT, [&]() -> Extended {
        // Nothing narrows the pipe, and 0 makes every 1 - β⁴ equal to 1.
        if (FDevice == dePitot) return 0;
        const TEModifiedDeviceType t = GetModifiedDeviceType();
        // These types relate the cold bore to the table diameter of a schedule 40 pipe of the
        // nominal size. The entered pipe diameter plays no part in their β.
        if (t == mdtRose405C || t == mdtRose405P) {
            const Extended d = GetD();
            const Extended di =
                CalculateDiWithPipeSizeAndSchedule(FAnsiPipeSize, psc40, iomRosemount, FFoxboroSeries);
            return Avail(d, di) ? Div(d, di) : NA();
        }
        const Extended d = GetdCorr();
        const Extended dit = GetDit();
        if (!Avail(d, dit)) return NA();
        // For segments, wedges and cones this is the β of the equivalent open area rather than the
        // plain ratio of the two lengths.
        Extended beta;
        CalculateBeta(beta, d, dit, t, FUseCarrierRing, GetBcrt(), GetNormIndex());
        return beta;
    });
}

// Diameter of the circle with the same perimeter as the rectangle a by b: two sides of 78.54 give
// 314.16 / π = 100. It is expanded if both coefficient and temperature are known; otherwise the
// cold value is returned.
Extended TFlowMeters::GetCircumferenceD(Extended a, Extended b, Extended AlphaLin, Extended T) {
    Extended d = Avail(a, b) ? (a + b) * 2 / cPi : NA();
    if (Avail(AlphaLin, T, d)) d *= UBasicCalculation::BetaLin(AlphaLin, T);
    return d;
}

// Hydraulic diameter, four times the area over the perimeter: 200 by 100 gives 133.3. The test of
// the sum keeps two zero sides from dividing by zero. Expansion is treated as in
// GetCircumferenceD.
Extended TFlowMeters::GetHydD(Extended a, Extended b, Extended AlphaLin, Extended T) {
    Extended d = Avail(a, b) && a + b > 0 ? 2 * a * b / (a + b) : NA();
    if (Avail(AlphaLin, T, d)) d *= UBasicCalculation::BetaLin(AlphaLin, T);
    return d;
}

Extended TFlowMeters::GetReD() {
    return Lazy(FCalcSet, fmiReD, FReD, [&] {
        // A Reynolds number formed from the mass flow has the perimeter in its denominator. For a
        // rectangular duct the circle of equal perimeter is therefore the right one; the hydraulic
        // diameter already follows from it.
        const Extended d = FSectionalAreaP == fmsaCircle
                               ? GetDit()
                               : GetCircumferenceD(FAP, FBP, FAlphaLinP, FT1);
        Extended re = NA();
        tOrificePlate::CalculateReD(re, GetQm(), GetB1(), d, FEta1);
        return re;
    });
}

Extended TFlowMeters::GetRent() {
    return Lazy(FCalcSet, fmiRent, FRent, [&]() -> Extended {
        const TEModifiedDeviceType t = GetModifiedDeviceType();
        // These openings have no diameter of their own. Dividing by β relates the Reynolds number
        // to the equivalent bore: 100000 in the pipe at β = 0.5 becomes 200000.
        if (IsSegmentLike(t)) {
            const Extended red = GetReD();
            const Extended beta = GetBetaT();
            return Avail(red, beta) ? Div(red, beta) : NA();
        }
        // The rectangular throat uses its own two sides and the coefficient of the flow element;
        // the others use the corrected bore.
        const Extended d = t == mdtVNozzleRect ? GetCircumferenceD(FAPv, FBPv, FAlphaLinF, FT1)
                                               : GetdCorr();
        Extended re = NA();
        tOrificePlate::CalculateReD(re, GetQm(), GetB1(), d, FEta1);
        // These two types count half the Reynolds number of the bore; mdtRose405P keeps the full
        // value.
        if (IsAvail(re) && (t == mdtRose405C || t == mdtRose1595)) re /= 2;
        return re;
    });
}

Extended TFlowMeters::GetKRel() {
    return Lazy(FCalcSet, fmiKRel, FKRel, [&] {
        // Roughness is related to the hydraulic diameter in a rectangular duct, unlike ReD, which
        // needs the circle of equal perimeter.
        const Extended d = FSectionalAreaP == fmsaCircle ? GetDit()
                                                         : GetHydD(FAP, FBP, FAlphaLinP, FT1);
        return Avail(FK, d) && d > 0 ? FK / d : NA();
    });
}

Extended TFlowMeters::GetUP() {
    return Lazy(FCalcSet, fmiUP, FUP,
                [&] { return UBasicCalculation::FlowVelocity(GetQm(), FRho1, GetDit()); });
}

Extended TFlowMeters::GetUF() {
    return Lazy(FCalcSet, fmiUF, FUF, [&]() -> Extended {
        const TEModifiedDeviceType t = GetModifiedDeviceType();
        // At the critical nozzle the entered value is used as the throat velocity; nothing is
        // derived from the flow.
        if (t == mdtVNozzleCritical) return FCfStar;
        // The velocity rises with the ratio of the areas, which is β²: 2 in the pipe at β = 0.5
        // becomes 8 in the opening.
        if (IsSegmentLike(t)) {
            const Extended up = GetUP();
            const Extended beta = GetBetaT();
            return Avail(up, beta) ? Div(up, beta * beta) : NA();
        }
        Extended rho = FRho1;
        const Extended dp = GetDp();
        // For a gas in a venturi tube the density is lowered in proportion to the pressure in the
        // throat: P1 = 10 and Dp = 1000 leave 9 / 10 of it.
        if (FPhase != phLiquid && IsVTube() && Avail(FRho1, FP1, dp))
            rho = Div(FRho1 * (FP1 - dp / 1000), FP1);
        return UBasicCalculation::FlowVelocity(GetQm(), rho, GetdCorr());
    });
}

Extended TFlowMeters::GetfStag() {
    return Lazy(
        FCalcSet, fmifStag, FfStag,
        [&] { return tOrificePlate::CalculatefStag(FKappa1, GetUP(), FCf); }, true);
}

Extended TFlowMeters::GetPdp() {
    // The same calculation serves GetPdw; only the pressure drop handed over differs, Dp here and
    // Dw there.
    return Lazy(FCalcSet, fmiPdp, FPdp,
                [&] { return CalculateP(FPhase, GetDp(), FP1, FKappa1, FRho1, GetQm()); });
}

Extended TFlowMeters::GetPdw() {
    return Lazy(FCalcSet, fmiPdw, FPdw,
                [&] { return CalculateP(FPhase, GetDw(), FP1, FKappa1, FRho1, GetQm()); });
}

Extended TFlowMeters::GetDw() {
    // Dw, DwMax and DwMin come from one calculation and share the id fmiDw. Whichever is read
    // first fills all three.
    if (!FCalcSet.GetValid(fmiDw)) CalculateDw_All();
    return FDw;
}
Extended TFlowMeters::GetDwMax() {
    if (!FCalcSet.GetValid(fmiDw)) CalculateDw_All();
    return FDwMax;
}
Extended TFlowMeters::GetDwMin() {
    if (!FCalcSet.GetValid(fmiDw)) CalculateDw_All();
    return FDwMin;
}

Extended TFlowMeters::GetB1() {
    // Share of the flow at which the coefficients are evaluated: the whole or two thirds. ReD
    // scales with it directly, the pressure drop in τ and ε with its square, so two thirds of the
    // flow means 4/9 of Dp.
    return Lazy(FCalcSet, fmiB1, FB1, [&]() -> Extended {
        switch (FCalcCAndEWith) {
        case fmccwQ: return 1;
        case fmccwQ23: return Extended(2) / 3;
        }
        return NA();
    });
}

Extended TFlowMeters::GetTau() {
    return Lazy(FCalcSet, fmiTau, FTau, [&] {
        Extended tau;
        CalculateTau(tau, FP1, GetDp(), GetB1(), FPhase, GetModifiedDeviceType());
        return tau;
    });
}

Extended TFlowMeters::GetEpsilon() {
    return Lazy(FCalcSet, fmiEpsilon, FEpsilon, [&] {
        Extended e;
        CalculateEpsilon(e, FP1, GetDp(), GetB1(), GetBetaT(), FKappa1, GetTau(), GetDt(), FBsAn,
                         FProbeSizeAn, FDevice, FOrifice, FTaps, FNozzle, FVenturi, FPhase,
                         FEpsilonCalculationAn, GetModifiedDeviceType(), FNoPipe, IsOrifice(),
                         IsQuarter(), IsCurrISO5167(), GetNormIndex());
        return e;
    });
}

Extended TFlowMeters::GetC() {
    // An entered C is returned without any calculation. Otherwise CalculateC_All fills C and,
    // unless it is overruled, its uncertainty in the same run.
    if (!FCKnown && !FCalcSet.GetValid(fmiC)) CalculateC_All();
    return FC;
}

Extended TFlowMeters::GetUnC() {
    // Asks in a different way from GetC, because an overruled uncertainty must not be calculated
    // even though C may be stale.
    if (FCalcSet.GetShouldBecalculated(fmiUnC)) CalculateC_All();
    return FUnC;
}

Extended TFlowMeters::GetAlpha() {
    if (FAlphaKnown) return FAlpha;
    return Lazy(FCalcSet, fmiAlpha, FAlpha, [&] {
        Extended a;
        CalculateAlpha(a, GetC(), GetBetaT(), FNoPipe);
        return a;
    });
}

Extended TFlowMeters::GetBr() {
    return Lazy(FCalcSet, fmiBr, FBr, [&]() -> Extended {
        const Extended dit = GetDit();
        const Extended beta = GetBetaT();
        const Extended red = GetReD();
        // Without a known roughness, diameter, β or ReD there is nothing to correct, and 1 leaves
        // C unchanged.
        if (!Avail(FK, dit, beta, red)) return 1;
        Extended br;
        CalculateBr(br, FK, dit, beta, red);
        return br;
    });
}

Extended TFlowMeters::GetBk() {
    return Lazy(FCalcSet, fmiBk, FBk, [&] {
        Extended bk;
        CalculateBk(bk, GetModifiedDeviceType(), FWarnings, IsOrifice(), GetNormIndex(), GetD(),
                    FRk);
        return bk;
    });
}

Extended TFlowMeters::GetFs() {
    return Lazy(FCalcSet, fmiFs, FFs, [&]() -> Extended {
        const Extended beta = GetBetaT();
        // As in GetBr, a missing input means no correction.
        if (!IsAvail(beta)) return 1;
        Extended fs;
        CalculateFs(fs, GetModifiedDeviceType(), FAnsiPipeSize, FPipeSchedule, beta);
        return fs;
    });
}

Extended TFlowMeters::GetfCorr() {
    // The product that CalculateC_All applies to the C of the formulas.
    return Lazy(
        FCalcSet, fmifCorr, FfCorr, [&] { return CalculatefCorr(GetFs(), GetBr(), GetBk()); },
        false, Extended(1));
}

Extended TFlowMeters::GetR() {
    return Lazy(FCalcSet, fmiR, FR, [&] {
        Extended r = NA();
        const Extended beta = GetBetaT();
        const Extended dt = GetDt();
        if (Avail(beta, dt)) CalculateR(r, FBase, IsQuarter(), dt, beta);
        return r;
    });
}

Extended TFlowMeters::GetTapDistance() {
    return Lazy(FCalcSet, fmiTapDistance, FTapDistance, [&] {
        Extended l = NA();
        const Extended beta = GetBetaT();
        if (Avail(beta, GetDt())) CalculateTapDistance(l, FDi, beta, FOrifice);
        return l;
    });
}

Extended TFlowMeters::GetDeltapMaxAn() {
    return Lazy(
        FCalcSet, fmiDeltapMaxAn, FDeltapMaxAn,
        [&] {
            Extended dp;
            CalculateDeltapMaxAn(dp, FDpMaxMatDependent, GetDit(), FA0dpMax, FA1dpMax, FA2dpMax,
                                 FA3dpMax, FRp02An, FRp10An);
            return dp;
        },
        true);
}

TEUseBearing TFlowMeters::GetUseBearing() {
    return Lazy(
        FCalcSet, fmiUseBearing, FUseBearing,
        [&]() -> TEUseBearing {
            // An explicit choice decides at once; the checks below run only for the automatic
            // setting.
            if (FCheckBearing == cbNo) return ubNo;
            if (FCheckBearing == cbYes) return ubYes;
            const Extended dit = GetDit();
            // A value up to 5 % above the warm pipe diameter needs the bearing whatever the
            // pressure: for 100 the limit is 105. If it is unknown, the pressure alone decides.
            if (Avail(FDiOS, dit) && FDiOS <= 1.05L * dit) return ubYes;
            const Extended dp = GetDp();
            if (!Avail(dp, dit)) return ubUnknown;
            // The allowed differential pressure in Pa.
            const Extended allowed = Div(744.5L, Pow(dit / 1000, 3));
            // The factor 100 converts Dp to Pa. A diameter of 500 allows 744.5 / 0.125 = 5956 Pa,
            // so a Dp of 50 needs no bearing and one of 60 does.
            return allowed >= 100 * dp ? ubNo : ubYes;
        },
        true, ubUnknown);
}

Extended TFlowMeters::GetLEntMin() {
    return Lazy(
        FCalcSet, fmiLEntMin, FLEntMin,
        [&]() -> Extended {
            if (!IsVTube() || !IsAvail(FDi)) return NA();
            // For the rough cast tube the second form is the smaller one from a diameter of about
            // 333 on: 200 stays 200, while 400 gives 350.
            return FVTubeType == vttRoughCast ? std::min(FDi, FDi / 4 + 250) : FDi;
        },
        true);
}

Extended TFlowMeters::GetLCon() {
    return Lazy(
        FCalcSet, fmiLCon, FLCon,
        [&]() -> Extended {
            const Extended d = GetD();
            // A convergent part exists only when the bore is smaller than the pipe: 100 and 60
            // give a length of 108.
            return IsVTube() && Avail(FDi, d) && d < FDi ? (FDi - d) * 2.7L : NA();
        },
        true);
}

Extended TFlowMeters::GetLThr() {
    return Lazy(
        FCalcSet, fmiLThr, FLThr, [&]() -> Extended { return IsVTube() ? GetD() : NA(); }, true);
}

Extended TFlowMeters::GetLDivMax() {
    return Lazy(
        FCalcSet, fmiLDivMax, FLDivMax,
        [&]() -> Extended {
            const Extended d = GetD();
            if (!IsVTube() || !Avail(FDi, d, FPhiDiff) || !(d < FDi)) return NA();
            // FPhiDiff is the full angle in degrees, so the division by 360 gives half of it in
            // radians. From 60 to 100 at 7 degrees the length is 20 / tan 3.5° = 327.
            return Div((FDi - d) / 2, std::tan(FPhiDiff * cPi / 360));
        },
        true);
}

Extended TFlowMeters::GetLDivMin() {
    return Lazy(
        FCalcSet, fmiLDivMin, FLDivMin,
        [&]() -> Extended {
            const Extended l = GetLDivMax();
            // The shortest divergent part is 65 % of the full one, so 327 may be cut to about 213.
            // It inherits the NA of GetLDivMax.
            return IsAvail(l) ? 0.65L * l : NA();
        },
        true);
}

TEModifiedDeviceType TFlowMeters::GetModifiedDeviceType() {
    return Lazy(
        FCalcSet, fmiModifiedDeviceType, FModifiedDeviceType,
        [&] {
            return CalculateModifiedDeviceType(FDevice, FOrifice, FTaps, FNozzle, FVenturi, FBase,
                                               FBaseUtil, FIOManufacturer, FRosemountSeries,
                                               FFoxboroSeries);
        },
        true, mdtISO5167);
}

TENormIndex TFlowMeters::GetNormIndex() {
    return Lazy(
        FCalcSet, fmiNormIndex, FNormIndex,
        [&] {
            return CalculateNormIndex(FBaseUtil, FBase, FISO5167Edition, FASMEMFC7Edition,
                                      FAPI143Edition, GetModifiedDeviceType());
        },
        true, niNA);
}

int32_t TFlowMeters::GetLimitNo() {
    return Lazy(
        FCalcSet, fmiLimitNo, FLimitNo,
        [&] {
            return CalculateLimitNo(FDevice, FOrifice, FTaps, FNozzle, FVenturi, FBase, FBaseUtil,
                                    GetNormIndex(), FNoPipe, FVNozzleCriticalType, FVTubeType);
        },
        true, int32_t(0));
}

// ---------------------------------------------------------------------------
// Classification

TEModifiedDeviceType TFlowMeters::CalculateModifiedDeviceType(
    TEDevice Device, TEOrifice Orifice, TETaps Taps, TENozzle Nozzle, TEVenturi Venturi,
    TEBase Base, bool BaseUtil, TEIOManufacturer IOManufacturer,
    TERosemountSeries RosemountSeries, TEFoxboroSeries FoxboroSeries) {
    // The order of the tests is a ranking. The devices up to the critical nozzle get their type
    // whatever the standard; a cone stays mdtCone under baAPI143 as well.
    if (Device == dePitot) return mdtAnubar;
    if (Device == deVenturi && Venturi == veRect) return mdtVNozzleRect;
    if (Device == deCone) return mdtCone;
    if (Device == deWedge) return mdtWedge;
    if (Device == deOrifice && Orifice == orCentric && Taps == tap2D8D) return mdtOrifice2D8D;
    if (Device == deVenturi && Venturi == veCrit) return mdtVNozzleCritical;
    // These standards decide for all devices not caught above, before the shape of the plate is
    // looked at: a conical orifice under baAPI143 becomes mdtAPI143. Other standards go on to the
    // tests below.
    if (BaseUtil) {
        switch (Base) {
        case baAPI143: return mdtAPI143;
        case baPTC195: return mdtASME195;
        case baMFC14M: return mdtAsmeMfc14M;
        case baPTC6: return mdtPTC6;
        default: break;
        }
    }
    if (Device == deOrifice) {
        if (Orifice == orConicalEntrance) return mdtConical;
        if (Orifice == orEccentric) return mdtEccentric;
        if (Orifice == orSegmental) return mdtOrificeSegmental;
    }
    // Only two standards have a type for the quarter circle here. With another one the device runs
    // on, and under baVDIVDE, for example, it ends as mdtISO5167.
    if ((Device == deOrifice && Orifice == orQuarterCircle) ||
        (Device == deNozzle && Nozzle == nozQuarterCircle)) {
        if (Base == baTR15377) return mdtQuarterISO15377;
        if (Base == baMiller) return mdtISO5167;
    }
    if (BaseUtil && (Base == baMFC3M || Base == ba5167 || Base == baVDIVDE ||
                     Base == baGBT2624 || Base == baGOST8586))
        return mdtISO5167;
    // What is left is typed by its maker if it is an integrated or a maker's device, and has no
    // formula of its own otherwise.
    if (Device != deIntegrated && Device != deManufacturer) return mdtOther;
    switch (IOManufacturer) {
    case iomRosemount:
        switch (RosemountSeries) {
        case ro405C: return mdtRose405C;
        // ro1195 shares the type of ro405P; CalculateC_Rosemount gets the series as well and can
        // still tell them apart.
        case ro405P:
        case ro1195: return mdtRose405P;
        case ro1595: return mdtRose1595;
        }
        break;
    case iomFoxboro: return FoxboroSeries == foxIFOA ? mdtFoxIFOA : mdtFoxIFOU;
    case iomTaylor: return mdtTaylor1330L;
    default: break;
    }
    return mdtOther;
}

TENormIndex TFlowMeters::CalculateNormIndex(bool BaseUtil, TEBase Base,
                                            TEISO5167Edition ISO5167Edition,
                                            TEASMEMFC7Edition ASMEMFC7Edition,
                                            TEAPI143Edition API143Edition,
                                            TEModifiedDeviceType ModifiedDeviceType) {
    // The earlier a test stands, the higher its rank: these two standards set the index whatever
    // the device, and only later does the device type count.
    if (BaseUtil && Base == baMiller) return niMiller;
    if (BaseUtil && Base == baGOST8586) return niGOST8586;
    if (ModifiedDeviceType == mdtAPI143)
        return API143Edition == teAPI143_2003 ? niAPI143_2003 : niAPI143;
    if (BaseUtil && Base == baPTC195) return niASME195;
    if (ModifiedDeviceType == mdtVNozzleCritical && BaseUtil && Base == baMFC7M &&
        ASMEMFC7Edition == teASMEMFC7_1987)
        return niAsmeMfc7M_2001;
    switch (ModifiedDeviceType) {
    case mdtISO5167:
        if (BaseUtil && Base == ba5167) {
            if (ISO5167Edition == te5167_3_2020) return ni5167_2020;
            // The index is found by counting: TENormIndex must list these editions in the order of
            // TEISO5167Edition, one place later. The 2020 edition is outside that sequence and is
            // tested first.
            if (ISO5167Edition <= te5167_2003) return TENormIndex(ISO5167Edition + 1);
        }
        // Devices of this type under another standard also use the current form of the equations.
        return ni5167_2003ff;
    case mdtVNozzleCritical:
    case mdtConical:
    case mdtQuarterISO15377:
    case mdtEccentric:
    case mdtVNozzleRect:
    case mdtOrificeSegmental:
    case mdtCone:
    case mdtWedge: return ni5167_2003ff;
    case mdtAsmeMfc14M: return niASME14M;
    case mdtFoxIFOA: return niFoxIFOA;
    default: return niNA;
    }
}

// Finds the number of the set of limits for a combination of device, shape, tapping and standard;
// 0 means that there is none. The tests run from special to general and return at once, so a moved
// test changes the numbers of the cases behind it.
int32_t TFlowMeters::CalculateLimitNo(TEDevice Device, TEOrifice Orifice, TETaps Taps,
                                      TENozzle Nozzle, TEVenturi Venturi, TEBase Base,
                                      bool BaseUtil, TENormIndex NormIndex, bool NoPipe,
                                      TEVNozzleCriticalType VNozzleCriticalType,
                                      TEFMVTubeType VTubeType) {
    // Looks at Base alone; unlike the tests of single standards below it, it doesn't ask for
    // BaseUtil.
    const bool isoLike = Base == ba5167 || Base == baGBT2624 || Base == baGOST8586;
    // Picks one of three numbers by the make of the tube, and takes the last for whatever is
    // neither rough cast nor machined.
    const auto byTube = [&](int32_t rough, int32_t machined, int32_t steel) {
        return VTubeType == vttRoughCast ? rough : VTubeType == vttMachined ? machined : steel;
    };
    if (Device == deVenturi && Venturi == veRect) return 55;
    if (BaseUtil && Base == baAPI143) return 36;
    if (BaseUtil && Base == baMFC14M) return Taps == tapCorner ? 46 : Taps == tapFlange ? 47 : 0;
    if (Device == deCone) return 48;
    if (Device == deWedge) return Base == ba5167 ? 54 : 49;
    if (BaseUtil && Base == baPTC195) {
        if (Device == deOrifice) return 37;
        if (Device == deNozzle) return 56;
        if (Device == deVenturi) {
            switch (Venturi) {
            case veTube: return 40;
            case veNozzle: return 39;
            case veCrit:
                return VNozzleCriticalType == vitToroid           ? 41
                       : VNozzleCriticalType == vitToroidMachined ? 42
                                                                  : 43;
            default: return 0;
            }
        }
        return 0;
    }
    // Without a pipe only the kind of device counts. Under baMFC3M the next number is used: 31
    // instead of 30 for an orifice. A 0 stays 0 because of the test.
    if (NoPipe) {
        const int32_t n = Device == deOrifice  ? 30
                          : Device == deNozzle ? 32
                          : Device == deVenturi ? 34
                                                : 0;
        return n != 0 && Base == baMFC3M ? n + 1 : n;
    }
    if ((Device == deOrifice && Orifice == orQuarterCircle) ||
        (Device == deNozzle && Nozzle == nozQuarterCircle))
        return Base == baTR15377 ? 28 : Base == baVDIVDE ? 3 : Base == baMiller ? 53 : 0;
    if (Device == deOrifice) {
        switch (Orifice) {
        case orConicalEntrance: return 27;
        case orEccentric: return Base == baMiller ? 52 : 29;
        case orSegmental: return Base == baMiller ? 50 : 19;
        default: break;
        }
        // The tapping at 2D and 8D has one set for all standards, so it must be tested before the
        // editions, whose tests accept anything but corner taps.
        if (Taps == tap2D8D) return 51;
        // The two older editions distinguish corner taps from the others: 9 and 5 for 1980, 4 and
        // 6 for 1995. All later ones end in the line after these, where only the family of the
        // standard counts.
        if (Taps == tapCorner && NormIndex == ni5167_1980) return 9;
        if (Taps == tapCorner && NormIndex == ni5167_1995) return 4;
        if (Taps != tapCorner && NormIndex == ni5167_1980) return 5;
        if (Taps != tapCorner && NormIndex == ni5167_1995) return 6;
        return isoLike ? 1 : 2;
    }
    if (Device == deNozzle) {
        // The throat-tapped nozzle belongs here only under baPTC6; under other standards it
        // reaches the 57 below.
        if (Nozzle == nozASMEPTC6 || (Nozzle == nozThroatTapped && Base == baPTC6)) return 10;
        if (Nozzle == nozLongRadius) return isoLike ? 7 : 8;
        if (Nozzle == nozISA1932) return isoLike ? 15 : 16;
        return Nozzle == nozThroatTapped ? 57 : 0;
    }
    if (Device != deVenturi) return 0;
    switch (Venturi) {
    case veTube:
        // Must precede the next line, because isoLike is true for baGOST8586 too and would hide
        // these three numbers.
        if (Base == baGOST8586) return byTube(58, 59, 60);
        return isoLike ? byTube(12, 21, 20) : byTube(13, 11, 14);
    case veNozzle: return isoLike ? 17 : 18;
    case veCrit:
        // Three shapes are distinguished under this standard. The other two cases below know no
        // machined toroid and return 0 for it.
        if (Base == ba9300)
            return VNozzleCriticalType == vitToroid           ? 22
                   : VNozzleCriticalType == vitToroidMachined ? 23
                                                              : 24;
        if (NormIndex == niAsmeMfc7M_2001)
            return VNozzleCriticalType == vitToroid ? 25 : VNozzleCriticalType == vitCylindric ? 26 : 0;
        return VNozzleCriticalType == vitToroid ? 22 : VNozzleCriticalType == vitCylindric ? 24 : 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------------------
// Discharge coefficient

void TFlowMeters::CalculateC_All() {
    // An uncertainty set by the user is handed to the formulas as it is and never written back
    // here.
    const bool overruled = FCalcSet.GetIsOverruled(fmiUnC);
    if (!overruled) FCalcSet.MakeValid(fmiUnC);
    // An entered C leaves nothing to calculate, and the uncertainty keeps its value.
    if (FCKnown) return;
    // Marked before the getters are called: GetDt can lead through SolveDt back to GetC, which
    // must then return the present value rather than start again.
    FCalcSet.MakeValid(fmiC);
    try {
        Extended beta = GetBetaT();
        // While the bore is being solved for, β may still be missing. The 0.6 matches the start
        // value of SolveDt and provides a C for the first step.
        if (!IsAvail(beta) && FFMWhatToCalc == wtcD) beta = 0.6L;
        // With Alpha entered, C is only its conversion. The correction factors aren't applied,
        // since the return comes before them.
        if (FAlphaKnown) {
            CalculateCWithAlpha(FC, GetAlpha(), beta);
            return;
        }
        FC = NA();
        Extended unc = overruled ? FUnC : NA();
        // Tells the formulas whether they may fill unc. If not, it already carries the user's
        // value and must come back unchanged.
        const bool unCIsCalculated = !overruled;
        Extended c = NA();
        switch (GetModifiedDeviceType()) {
        case mdtISO5167:
        case mdtAPI143:
        case mdtOrificeSegmental:
            CalculateC_ISO5167(c, unc, beta, GetDit(), GetReD(), GetRent(), GetDt(), FDk, FDevice,
                               FOrifice, FNozzle, FVenturi, FBase, unCIsCalculated,
                               FSubStandardTR15377, FDrainhole, FNoPipe, IsQuarter(),
                               IsCurrISO5167(), FTaps, GetNormIndex(), FVTubeType,
                               FMinReynoldsNoAn, FReDMax, FBetaMax);
            break;
        case mdtPTC6:
            // This equation works with the Reynolds number of the bore alone; without it C stays
            // NA.
            if (IsAvail(GetRent())) CalculateC_ASMEPTC6(c, unc, unCIsCalculated, GetRent());
            break;
        case mdtAnubar: CalculateC_Anubar(c, unc, FZetaAn, FUnCAn, unCIsCalculated); break;
        // No equation is available for this type, so C stays undefined unless C or Alpha is
        // entered.
        case mdtOther: break;
        case mdtVNozzleCritical:
            CalculateC_ISO9300(c, unc, GetRent(), FVNozzleCriticalType, GetNormIndex(),
                               IsCurrISO5167(), unCIsCalculated);
            break;
        case mdtConical:
            // A constant: β and the Reynolds number have no influence on C for this shape.
            c = 0.734L;
            if (unCIsCalculated) unc = 2.0L;
            break;
        case mdtQuarterISO15377: CalculateC_ISO15377Quarter(c, unc, unCIsCalculated, beta); break;
        case mdtEccentric:
            CalculateC_ISO15377Eccentric(c, unc, beta, GetReD(), GetDit(), FTaps, FTapOrientation,
                                         GetNormIndex(), unCIsCalculated);
            break;
        case mdtVNozzleRect:
            CalculateC_VNozzleRect(c, unc, beta, FK, GetUP(), FRho1, FEta1,
                                   GetHydD(FAP, FBP, FAlphaLinP, FT1), GetReD(), unCIsCalculated);
            break;
        case mdtRose405C:
        case mdtRose405P:
        case mdtRose1595:
            CalculateC_Rosemount(c, unc, beta, GetDit(), GetReD(), FRosemountSeries,
                                 unCIsCalculated, FAnsiPipeSize);
            break;
        case mdtOrifice2D8D: {
            // The uncertainty goes through a local, so an overruled value in unc can't be
            // overwritten by the call.
            Extended u = NA();
            tOrificePlate::CalculateCPipeTaps(c, u, beta, GetReD(), unCIsCalculated);
            if (unCIsCalculated) unc = u;
            break;
        }
        case mdtASME195: CalculateC_ASME195(c, unc, beta, GetDit(), GetReD(), GetRent(), unCIsCalculated); break;
        case mdtAsmeMfc14M:
            CalculateC_AsmeMfc14M(c, unc, beta, GetDit(), GetReD(), FDevice, FTaps, unCIsCalculated);
            break;
        case mdtCone:
            // Constant as for the conical entrance, with a wider uncertainty of 5 %.
            c = 0.82L;
            if (unCIsCalculated) unc = 5.0L;
            break;
        case mdtWedge: CalculateC_Wedge(c, unc, beta, GetDit(), FBase, unCIsCalculated); break;
        case mdtFoxIFOA:
            CalculateC_Foxboro(c, unc, beta, GetDt(), GetReD(), unCIsCalculated, FAnsiPipeSize);
            break;
        case mdtFoxIFOU: CalculateC_FoxboroU(c, unc, FdFoxIFOU, GetRent(), FFoxboroSeries, unCIsCalculated); break;
        case mdtTaylor1330L: CalculateC_Taylor(c, unc, GetDt(), unCIsCalculated, FAnsiPipeSize); break;
        }
        // The formulas give C for an ideal meter; roughness, edge and pipe corrections come on top
        // for every type. An NA isn't multiplied, so that it stays recognizable.
        if (IsAvail(c)) c *= GetfCorr();
        FC = c;
        if (!overruled) FUnC = unc;
    } catch (const EMathError&) {
        // A math error in any of the getters or formulas leaves C undefined instead of passing to
        // the reader of C.
        FC = NA();
        if (!overruled) FUnC = NA();
    }
}

void TFlowMeters::CalculateC_ISO5167(Extended& C, Extended& UnC, Extended Beta, Extended D,
                                     Extended ReD, Extended Rent, Extended d, Extended dk,
                                     TEDevice Device, TEOrifice Orifice, TENozzle Nozzle,
                                     TEVenturi Venturi, TEBase Base, bool UnCIsCalculated,
                                     TESubStandardTR15377 SubStandardTR15377,
                                     bool Drainhole, bool NoPipe, bool IsQuarter,
                                     bool IsCurrISO5167, TETaps Taps, TENormIndex NormIndex,
                                     TEFMVTubeType VTubeType, Extended MinReynolds,
                                     Extended ReDMax, Extended BetaMax) {
    // The caller's uncertainty is kept here because parts of the calculation write to UnC. The
    // guard puts it back on every way out, including the early returns and an exception.
    const Extended incoming = UnC;
    C = NA();
    const auto restore = qScopeGuard([&] {
        if (!UnCIsCalculated) UnC = incoming;
    });
    try {
        // Comes before C, so that the no-pipe devices get an uncertainty too. For venturi tubes
        // the value found with C replaces it further down.
        if (UnCIsCalculated)
            UncertaintyC5167(UnC, Beta, ReD, D, d, dk, Device, Orifice, Taps, Nozzle, Venturi,
                             Drainhole, NoPipe, IsQuarter, IsCurrISO5167, SubStandardTR15377,
                             NormIndex);
        if (NoPipe) {
            if (Device == deOrifice && Orifice == orCentric && Taps == tapCorner) {
                // The orifice equation for β going to 0: β · 10⁶ / ReD is the same as 10⁶ / Rent,
                // and the other terms with β vanish. The constants 0.99 and 0.9858 below are the
                // limits of the two nozzle equations in the same way.
                if (IsAvail(Rent)) C = Checked(0.5961L + 0.000521L * Pow(Div(1E6L, Rent), 0.7L));
            } else if (Device == deNozzle && Nozzle == nozISA1932) {
                C = 0.99L;
            } else if (Device == deVenturi && Venturi == veNozzle) {
                C = 0.9858L;
            }
            return;
        }
        // The equations from here on need all three values; the no-pipe forms above do without
        // them.
        if (!Avail(Beta, D, ReD)) return;
        // Keeps β below 1 for terms such as 1 / (1 - β⁴), which have no value at 1.
        const Extended b = std::min(Beta, Extended(0.9999L));
        if (Device == deOrifice && Orifice == orSegmental) {
            // For corner taps C depends on β only: β = 0.5 gives 0.6057 - 0.0051 = 0.6006. Other
            // taps go to the function that also takes ReD and the diameter.
            if (Taps == tapCorner)
                C = 0.6057L - 0.0822L * Pow(b, 4) - 0.55L * Pow(b, 16);
            else
                C = CalculateC_Miller_Segm_Ecc_Quad(Orifice, Taps, toOpposite, b, ReD, D);
        } else if (IsQuarter) {
            // The quarter circle is handled before the device is looked at, because it can be an
            // orifice or a nozzle. Without the special case β = 0.5 gives 0.769 + 0.0329 + 0.0017
            // = 0.8036.
            if (NormIndex == niMiller)
                C = CalculateC_Miller_Segm_Ecc_Quad(orQuarterCircle, Taps, toSide, b, ReD, D);
            else
                C = 0.769L + 0.527L * Pow(b, 4) + 0.423L * Pow(b, 8);
        } else if (Device == deOrifice) {
            CalculateC_Orifice(C, b, D, ReD, Taps, NormIndex);
        } else if (Device == deNozzle) {
            switch (Nozzle) {
            case nozISA1932:
                // The editions agree in the first two terms and differ in the one with the
                // Reynolds number, which matters most at low ReD.
                if (NormIndex == ni5167_1980)
                    C = 0.99L - 0.2262L * Pow(b, 4.1L) +
                        (0.000215L - 0.001125L * b + 0.00249L * Pow(b, 4.7L)) *
                            Pow(Div(1E6L, ReD), 1.15L);
                else
                    C = 0.9900L - 0.2262L * Pow(b, 4.1L) -
                        (0.00175L * b * b - 0.0033L * Pow(b, 4.15L)) * Pow(Div(1E6L, ReD), 1.15L);
                break;
            case nozLongRadius:
                // At ReD = 10⁶ and β = 0.49 this is 0.9965 - 0.00653 · 0.7 = 0.9919; a lower ReD
                // makes C smaller.
                C = 0.9965L - 0.00653L * Pow(b, 0.5L) * Pow(Div(1E6L, ReD), 0.5L);
                break;
            case nozThroatTapped: {
                // This nozzle goes by the Reynolds number of the throat, not by ReD; without it C
                // stays NA.
                if (!IsAvail(Rent)) break;
                // The middle form holds up to 2767163.46, where the upper one meets it.
                const Extended rd = std::max(Rent, Extended(800000));
                // The lower bound of 800000 keeps 1 - 400000 / rd at 0.5 or more, so the
                // fractional power always has a positive base. Below the bound C is constant.
                const Extended common = 0.255L * Pow(rd, -0.2L) * Pow(1 - 400000 / rd, 0.8L);
                // The two forms join without a jump: 0.0018 · ln 2767163 is 0.0267, the difference
                // between 1.009 and 0.9823.
                C = rd < 2767163.46L ? 1.009L - common : 0.9823L - common + 0.0018L * std::log(rd);
                break;
            }
            default: throw EFQInternal(QStringLiteral("#FM012"));
            }
        } else if (Device == deVenturi && Venturi == veTube) {
            // For the tubes C and its uncertainty belong to the same range of Reynolds numbers, so
            // they are found together and stored after the switch.
            Extended c = NA();
            Extended u = NA();
            const bool gost = Base == baGOST8586;
            switch (VTubeType) {
            case vttRoughCast:
                if (gost) {
                    // The Reynolds number isn't taken below the given minimum, which also bounds
                    // the division by re.
                    const Extended re = std::max(MinReynolds, ReD);
                    if (re >= 200000) {
                        c = 0.984L;
                        u = 0.7L;
                    } else {
                        // Meets the constant range at 200000: 0.991 - 0.007 = 0.984 and 2.7 - 2 =
                        // 0.7. At 100000 the values are 0.977 and 1.7.
                        c = 0.991L - Div(1400, re);
                        u = 2.7L - re / 100000;
                    }
                } else {
                    // Serves both as the uncertainty above 200000 and as the end of the last band,
                    // so the two ranges join for either standard.
                    const Extended u0 = Base == baMFC3M ? 0.75L : 0.7L;
                    if (ReD >= 200000) {
                        c = 0.984L;
                        u = u0;
                    } else {
                        // The result needs no test: below 200000 a band is always found. ReD under
                        // 40000 takes the values at 40000, C = 0.957 with 2.5 %.
                        InBands({{40000, 0.957L, 2.5L, 60000, 0.966L, 2.0L},
                                 {60000, 0.966L, 2.0L, 100000, 0.976L, 1.5L},
                                 {100000, 0.976L, 1.5L, 150000, 0.982L, 1.0L},
                                 {150000, 0.982L, 1.0L, 200000, 0.984L, u0}},
                                std::max(Extended(40000), ReD), c, u);
                    }
                }
                break;
            case vttMachined:
                if (gost) {
                    const Extended re = std::max(Extended(20000), IsAvail(Rent) ? Rent : NA());
                    if (!IsAvail(re)) break;
                    if (re < 500000) {
                        // The cap takes effect from about 341000, so C already has the 0.995 of
                        // the next range when re reaches 500000. At the lower bound of 20000 it is
                        // about 0.959.
                        c = std::min(0.995L, 1.009L * Pow(re / 1E6L, 0.013L));
                        u = 3.2L - re / 1E6L;
                    } else if (re <= 1E6L) {
                        c = 0.995L;
                        u = 1.0L;
                    } else if (re <= 2E6L) {
                        c = 1.000L;
                        u = 2.0L;
                    } else {
                        c = 1.010L;
                        u = 3.0L;
                    }
                } else if ((MinReynolds <= ReD && ReD <= ReDMax) || !IsAvail(Rent)) {
                    // The normal range by ReD. These values also serve when Rent is missing, since
                    // the ranges below couldn't be told apart without it.
                    c = 0.995L;
                    u = 1.0L;
                } else {
                    // Outside the limits the Reynolds number of the bore decides. Values under
                    // 50000 are treated as 50000, the start of the first band.
                    const Extended re = std::max(Extended(50000), Rent);
                    // Older editions have no separate values above 10⁶ and take the last branch
                    // there.
                    const bool current = IsCurrISO5167 || NormIndex == ni5167_2000;
                    // The body is empty because InBands has already set c and u when it succeeds;
                    // the branches after it deal with Reynolds numbers above 500000.
                    if (InBands({{50000, 0.970L, 3.0L, 100000, 0.977L, 2.5L},
                                 {100000, 0.977L, 2.5L, 200000, 0.992L, 2.5L},
                                 {200000, 0.992L, 2.5L, 300000, 0.998L, 1.5L},
                                 {300000, 0.998L, 1.5L, 500000, 0.995L, 1.0L}},
                                re, c, u)) {
                    } else if (current && re > 2E6L) {
                        // The higher limit is tested first; the next branch would otherwise catch
                        // these values as well.
                        c = 1.010L;
                        u = 3.0L;
                    } else if (current && re > 1E6L) {
                        c = 1.000L;
                        u = 2.0L;
                    } else {
                        c = 0.995L;
                        u = 1.0L;
                    }
                }
                break;
            case vttSteel:
                if (gost) {
                    const Extended re = std::max(MinReynolds, ReD);
                    if (re >= 200000) {
                        c = 0.985L;
                        u = re > 2E6L ? 2.0L : 1.5L;
                    } else {
                        // At 200000 the first term would be 0.9855, so the cap of 0.985 keeps C
                        // from jumping there; it holds from a Reynolds number of about 185700 on.
                        c = std::min(0.985L, 0.992L - Div(1300, re));
                        u = 3.2L - re / 1E6L;
                    }
                } else if (200000 <= ReD && ReD <= ReDMax) {
                    c = 0.985L;
                    u = 1.5L;
                } else if (!InBands({{40000, 0.960L, 3.0L, 60000, 0.970L, 2.5L},
                                     {60000, 0.970L, 2.5L, 100000, 0.980L, 2.5L},
                                     {100000, 0.980L, 2.5L, 200000, 0.985L, 1.5L}},
                                    std::max(Extended(40000), ReD), c, u)) {
                    // Reached only when ReD is above both 200000 and ReDMax. C is the same as in
                    // the normal range, but its uncertainty rises from 1.5 to 2 %.
                    c = 0.985L;
                    u = 2.0L;
                }
                break;
            default: throw EFQInternal(QStringLiteral("#FM013"));
            }
            C = c;
            if (UnCIsCalculated) {
                // Replaces the value of UncertaintyC5167. Beyond the greatest permitted β it is
                // doubled: 1 % becomes 2 % for β = 0.8 with a limit of 0.75.
                UnC = u;
                // An unset limit (0) is no limit.
                if (IsAvail(UnC) && IsAvail(BetaMax) && BetaMax > 0 && b > BetaMax) UnC *= 2;
            }
        } else if (Device == deVenturi && Venturi == veNozzle) {
            // No Reynolds number enters here. At β = 0.5 the result is 0.9858 - 0.0087 = 0.9771.
            C = 0.9858L - 0.196L * Pow(b, 4.5L);
        }
    } catch (const std::exception&) {
        // Only C becomes undefined. The uncertainty isn't touched here; the guard still restores
        // it if it came from the user.
        C = NA();
    }
}

void TFlowMeters::CalculateC_Orifice(Extended& C, Extended Beta, Extended D, Extended ReD,
                                     TETaps Taps, TENormIndex NormIndex) {
    C = NA();
    if (!Avail(Beta, D, ReD)) return;
    // Clamped here as well, because the equations divide by 1 - β and by 1 - β⁴.
    const Extended b = std::min(Beta, Extended(0.9999L));
    if (Taps == tap2D8D) {
        Extended u = NA();
        // The uncertainty from this call is discarded; the function returns C only.
        tOrificePlate::CalculateCPipeTaps(C, u, b, ReD, false);
        return;
    }
    // Distances of the upstream and downstream tap, related to the pipe diameter. Both are zero
    // for corner taps, which removes the tap terms from the equations.
    Extended L1 = 0, L2 = 0;
    switch (Taps) {
    case tapCorner: break;
    // One inch on either side: a pipe of 101.6 gives 0.25 for both.
    case tapFlange: L1 = L2 = Div(25.4L, D); break;
    case tapDD2:
        L1 = 1;
        L2 = 0.47L;
        break;
    default: throw EFQInternal(QStringLiteral("#FM015"));
    }
    const Extended b4 = Sqr(b * b);
    const Extended re6 = Div(1E6L, ReD);
    switch (NormIndex) {
    case ni5167_1980:
    case ni5167_1995:
    case niASME195: {
        // Limits the upstream term for taps far from the plate: with L1 = 1 the factor becomes
        // 0.09 · 0.4333 = 0.039. A flange tap at 0.25 isn't affected.
        const Extended l1 = std::min(L1, Extended(0.4333L));
        C = 0.5959L + 0.0312L * Pow(b, 2.1L) - 0.1840L * Pow(b, 8) +
            0.0029L * Pow(b, 2.5L) * Pow(re6, 0.75L) + 0.0900L * l1 * b4 / (1 - b4) -
            0.0337L * L2 * Pow(b, 3);
        break;
    }
    case niAPI143:
    case niAPI143_2003: {
        const Extended A = Pow(19000 * b / ReD, 0.8L);
        // The downstream distance in relation to the height of the plate's rim, (1 - β) / 2 of the
        // diameter: L2 = 0.25 at β = 0.5 gives 1.
        const Extended M2 = 2 * L2 / (1 - b);
        C = 0.5961L + 0.0291L * b * b - 0.2290L * Pow(b, 8) + 0.000511L * Pow(b * re6, 0.7L) +
            (0.0210L + 0.0049L * A) * b4 * Pow(re6, 0.35L) +
            (0.0433L + 0.0712L * std::exp(-8.5L * L1) - 0.1145L * std::exp(-6.0L * L1)) *
                (1 - 0.23L * A) * b4 / (1 - b4) -
            0.0116L * (M2 - 0.52L * Pow(M2, 1.3L)) * Pow(b, 1.1L) * (1 - 0.14L * A);
        // Addition for small pipes. 71.12 is 2.8 · 25.4, so the last factor is zero at the limit
        // and C doesn't jump there.
        if (D < 71.12L) C += 0.003L * (1 - b) * (2.8L - D / 25.4L);
        break;
    }
    default: {
        // Powers by multiplication and one logarithm each of β and 10⁶/ReD:
        // the bore loop evaluates this on every step.
        const Extended lnB = std::log(b);
        const Extended lnRe6 = std::log(re6);
        // The same A as in the branch above, (19000 β / ReD) to the power 0.8, written with the
        // logarithms already at hand: 19000 / 10⁶ times β times 10⁶ / ReD.
        const Extended A = std::exp(0.8L * (std::log(19000.0L / 1E6L) + lnB + lnRe6));
        const Extended M2 = 2 * L2 / (1 - b);
        // For corner taps M2 is 0 and so is the whole term; the test saves the evaluation of its
        // powers.
        const Extended downstream =
            M2 == 0 ? Extended(0)
                    : 0.031L * (M2 - 0.8L * Pow(M2, 1.1L)) * std::exp(1.3L * lnB);
        // b · b · b · √b is β to the power 3.5, and exp(x · ln) stands for each of the other
        // broken powers. Changing an exponent here means changing the factor in front of the
        // logarithm.
        C = 0.5961L + 0.0261L * b * b - 0.216L * b4 * b4 +
            0.000521L * std::exp(0.7L * (lnB + lnRe6)) +
            (0.0188L + 0.0063L * A) * b * b * b * std::sqrt(b) * std::exp(0.3L * lnRe6) +
            (0.043L + 0.080L * std::exp(-10 * L1) - 0.123L * std::exp(-7 * L1)) *
                (1 - 0.11L * A) * b4 / (1 - b4) -
            downstream;
        // Fades out at 71.12 like the addition above, but its sign depends on β: it raises C below
        // 0.75 and lowers it above.
        if (D < 71.12L) C += 0.011L * (0.75L - b) * (2.8L - D / 25.4L);
        break;
    }
    }
    C = Checked(C);
}

// The reverse of CalculateAlpha for a meter in a pipe: α = 0.62 at β = 0.5 gives 0.62 · √0.9375 =
// 0.6003. The clamped β keeps the root above zero.
void TFlowMeters::CalculateCWithAlpha(Extended& C, Extended Alpha, Extended Beta) {
    C = NA();
    if (!Avail(Alpha, Beta)) return;
    const Extended b = std::min(Beta, Extended(0.9999L));
    C = Alpha * std::sqrt(std::fabs(1 - Pow(b, 4)));
}

void TFlowMeters::CalculateAlpha(Extended& Alpha, Extended C, Extended Beta, bool NoPipe) {
    Alpha = NA();
    if (!IsAvail(C)) return;
    // Without a pipe β counts as 0 and the root as 1, so both coefficients are the same and β
    // isn't needed.
    if (NoPipe) {
        Alpha = C;
        return;
    }
    if (!IsAvail(Beta)) return;
    Alpha = Div(C, std::sqrt(std::fabs(1 - Pow(Beta, 4))));
}

Extended TFlowMeters::CalculatefCorr(Extended Fs, Extended Br, Extended Bk) {
    // A missing factor counts as 1, so one unknown correction doesn't make the product undefined.
    Extended f = 1;
    for (const Extended x : {Fs, Br, Bk})
        if (IsAvail(x)) f *= x;
    return Checked(f);
}

void TFlowMeters::CalculateTau(Extended& Tau, Extended P1, Extended Dp, Extended B1,
                               TEPhase Phase, TEModifiedDeviceType ModifiedDeviceType) {
    // A liquid doesn't expand, and the critical nozzle doesn't depend on Dp. Both get 1 even when
    // pressures are missing.
    if (Phase == phLiquid || ModifiedDeviceType == mdtVNozzleCritical) {
        Tau = 1;
        return;
    }
    // Ratio of the pressures behind and before the meter. The flow share enters squared: P1 = 10,
    // Dp = 900 and two thirds of the flow give a drop of 0.4 and a ratio of 0.96.
    Tau = Avail(P1, Dp, B1) && P1 > 0 ? (P1 - B1 * B1 * Dp / 1000) / P1 : NA();
}

void TFlowMeters::CalculateEpsilon(Extended& Epsilon, Extended P1, Extended Dp, Extended B1,
                                   Extended Beta, Extended Kappa, Extended Tau, Extended d,
                                   Extended BsAn, Extended ProbeSizeAn, TEDevice Device,
                                   TEOrifice /*Orifice*/, TETaps /*Taps*/, TENozzle /*Nozzle*/,
                                   TEVenturi /*Venturi*/, TEPhase Phase,
                                   TEEpsilonCalculationAn EpsilonCalculationAn,
                                   TEModifiedDeviceType ModifiedDeviceType, bool NoPipe,
                                   bool IsOrifice, bool IsQuarter, bool IsCurrISO5167,
                                   TENormIndex NormIndex) {
    // Decided before any other input is looked at, so a liquid needs neither κ nor a pressure.
    if (Phase == phLiquid) {
        Epsilon = 1;
        return;
    }
    Epsilon = NA();
    try {
        // Comes before κ is used, because the nozzle equation divides by κ - 1.
        UBasicCalculation::CheckKappaOne(Kappa);
        // The drop at the chosen share of the flow, in the unit of P1. All forms below use it in
        // place of Dp.
        const Extended dpb = Avail(Dp, B1) ? Dp * B1 * B1 / 1000 : NA();
        // Undefined when the drop is larger than P1: a negative pressure ratio has no broken
        // power.
        const Extended p2 = Avail(P1, dpb) && P1 > 0 && P1 >= dpb ? P1 - dpb : NA();
        const Extended b4 = IsAvail(Beta) ? Pow(Beta, 4) : NA();
        const Extended tau2k =
            Avail(Tau, Kappa) && Tau > 0 && Kappa > 0 ? Pow(Tau, 2 / Kappa) : NA();
        const bool linearInputs = Avail(dpb, Kappa, P1);
        // The common form of the linear equations, 1 - k · Δp / (κ · P1). For k = 0.41, a drop of
        // 0.5, P1 = 10 and κ = 1.4 it gives 0.9854.
        const auto linear = [&](Extended coefficient) {
            return 1 - coefficient * Div(dpb, Kappa * P1);
        };
        // β⁴ is an argument so that the no-pipe case can pass 0. With β⁴ = 0.0625, a drop of 0.5
        // from P1 = 10 and κ = 1.4 the result is 0.9867.
        const auto orificeForm = [&](Extended beta4) -> Extended {
            if (!Avail(beta4, p2, Kappa, P1) || !(Kappa > 0)) return NA();
            return 1 - (0.351L + 0.256L * beta4 + 0.93L * beta4 * beta4) *
                           (1 - Pow(Div(p2, P1), 1 / Kappa));
        };
        const auto nozzleForm = [&](Extended beta4) -> Extended {
            if (!Avail(beta4, tau2k, Tau, Kappa)) return NA();
            // Without a pressure drop the last quotient would be 0 / 0; its limit gives ε = 1.
            if (Tau == 1) return 1;
            return Sqrt(Div(Kappa * tau2k, Kappa - 1) * Div(1 - beta4, 1 - beta4 * tau2k) *
                        Div(1 - Pow(Tau, (Kappa - 1) / Kappa), 1 - Tau));
        };
        // Without a pipe β⁴ is 0 and the device type has no say; only orifice or nozzle matters.
        if (NoPipe) {
            Epsilon = IsOrifice ? orificeForm(0) : nozzleForm(0);
            return;
        }
        Extended e = NA();
        switch (ModifiedDeviceType) {
        case mdtPTC6: e = nozzleForm(b4); break;
        case mdtAnubar:
            // Stays 1 when the probe's dimension for the chosen calculation is missing, so a pitot
            // tube always has an ε for a gas.
            e = 1;
            if (Avail(dpb, d, Kappa, P1)) {
                Extended Y = NA();
                if (EpsilonCalculationAn == ecBs && IsAvail(BsAn))
                    Y = 0.41L + 0.35L * Pow(3.9475L * Div(BsAn, d), 4);
                else if (EpsilonCalculationAn == ecProbeSize && IsAvail(ProbeSizeAn))
                    Y = 0.31424L * Pow(1 - 4 / cPi * Div(ProbeSizeAn, d), 2) - 0.09484L;
                // The factor from the probe size can become negative, down to -0.0948, which would
                // push ε above 1; the minimum prevents that.
                if (IsAvail(Y)) e = std::min(Extended(1), 1 - Y * Div(dpb, Kappa * P1));
            }
            break;
        case mdtOther:
        case mdtQuarterISO15377:
        case mdtRose405C:
        case mdtRose405P:
        case mdtRose1595:
        case mdtTaylor1330L: e = orificeForm(b4); break;
        // Stays NA: the flow of the critical nozzle is calculated without ε.
        case mdtVNozzleCritical: break;
        case mdtConical: {
            // The conical entrance takes the mean of the orifice and the nozzle equation, so both
            // must be available.
            const Extended o = orificeForm(b4);
            const Extended n = nozzleForm(b4);
            if (Avail(o, n)) e = (o + n) / 2;
            break;
        }
        case mdtEccentric:
            if (NormIndex == niMiller) {
                if (linearInputs && IsAvail(Beta))
                    e = linear(0.1926L + 0.574L * Beta + 0.9675L * Beta * Beta -
                               4.24L * Pow(Beta, 3) + 3.62L * b4);
            } else {
                e = orificeForm(b4);
            }
            break;
        case mdtVNozzleRect:
            if (linearInputs && IsAvail(b4)) e = 1 - Div(dpb, 2 * Kappa * P1 * (1 - b4));
            break;
        case mdtOrifice2D8D:
            if (Avail(dpb, P1, Beta, Kappa)) {
                // The drop as a fraction of P1. Below a pressure ratio of 0.77 the equation is
                // evaluated at its limit of 0.23 and continued on a straight line: a ratio of 0.70
                // takes off 0.0364 · 0.07 = 0.0025.
                const Extended x = Div(dpb, P1);
                e = 1 - x < 0.77L
                        ? tOrificePlate::E_MillerPipeTaps(Beta, 0.23L, Kappa) -
                              0.0364L * (0.77L - (1 - x))
                        : tOrificePlate::E_MillerPipeTaps(Beta, x, Kappa);
            }
            break;
        case mdtOrificeSegmental:
            if (NormIndex == niMiller) {
                if (linearInputs && IsAvail(Beta))
                    e = linear(0.6439L - 2.506L * Beta + 7.05L * Beta * Beta -
                               8.003L * Pow(Beta, 3) + 3.468L * b4);
            } else if (IsCurrISO5167) {
                // Reached for the current standards only; an older index leaves ε undefined for
                // segments.
                e = orificeForm(b4);
            }
            break;
        case mdtCone:
            if (linearInputs && IsAvail(b4)) e = linear(0.649L + 0.696L * b4);
            break;
        case mdtFoxIFOA:
        case mdtFoxIFOU: e = 1; break;
        case mdtISO5167:
        case mdtAPI143:
        case mdtASME195:
        case mdtAsmeMfc14M:
        case mdtWedge:
            // Without a known phase it can't be said whether the fluid expands, so ε stays
            // undefined.
            if (!Avail(Beta, Kappa) || Phase == phUndef) break;
            // Plates go by the edition of their standard. The quarter circle joins them only under
            // niMiller and has its own equation otherwise.
            if (IsOrifice || (IsQuarter && NormIndex == niMiller)) {
                switch (NormIndex) {
                case niAPI143:
                    if (Avail(p2, P1) && Kappa > 0)
                        e = 1 - (0.3625L + 0.1027L * b4 + 1.132L * b4 * b4) *
                                    (1 - Pow(Div(p2, P1), 1 / Kappa));
                    break;
                // These editions share the linear equation; those not listed use the later one
                // with the pressure ratio to the power 1 / κ.
                case ni5167_1980:
                case ni5167_1995:
                case ni5167_1998:
                case niASME195:
                case niASME14M:
                case niMiller:
                case niAPI143_2003:
                    if (linearInputs) e = linear(0.41L + 0.35L * b4);
                    break;
                default: e = orificeForm(b4); break;
                }
            } else if (IsQuarter) {
                if (linearInputs) e = linear(0.484L + 1.54L * b4);
            } else {
                // Nozzles, venturi tubes and wedges follow the isentropic equation.
                e = nozzleForm(b4);
            }
            break;
        }
        (void)Device;
        // Lower bound for every device in a pipe. It keeps ε usable when a solving step passes
        // through a very large pressure drop.
        if (IsAvail(e) && e < 0.65L) e = 0.65L;
        Epsilon = e;
    } catch (const EMathError&) {
        Epsilon = NA();
    }
}

// ---------------------------------------------------------------------------
// Diameter ratio, drain holes and auxiliary quantities

void TFlowMeters::CalculateBeta(Extended& Beta, Extended d, Extended D,
                                TEModifiedDeviceType ModifiedDeviceType, bool UseCarrierRing,
                                Extended Bcrt, TENormIndex NormIndex) {
    Beta = NA();
    try {
        // For round openings this ratio is already β. For the other shapes it is only the relative
        // height or diameter from which the open area is calculated.
        Extended r = Div(d, D);
        if (ModifiedDeviceType == mdtOrificeSegmental || ModifiedDeviceType == mdtWedge) {
            const bool segmental = ModifiedDeviceType == mdtOrificeSegmental;
            Extended factor = 1;
            if (NormIndex == niMiller && segmental) {
                // The segment belongs to a circle of 0.98 times the pipe diameter. The factor
                // 0.9604 is 0.98 squared and relates its area to the full pipe again.
                r /= 0.98L;
                factor = 0.9604L;
            } else if (UseCarrierRing && segmental) {
                if (!IsAvail(Bcrt)) {
                    Beta = r;
                    return;
                }
                // With a carrier ring the segment lies in the ring's bore, so the height is
                // related to that bore and the area is converted to the pipe by the square of the
                // two diameters' ratio.
                r = Div(d, Bcrt);
                factor = Div(Bcrt, D) * Div(Bcrt, D);
            }
            const Extended s = 1 - 2 * r;
            // The arc cosine exists only from -1 to 1. A height larger than the circle, such as r
            // = 1.1 with s = -1.2, ends as a math error and so as NA.
            if (s < -1 || s > 1) throw EInvalidOp();
            // Area of the segment of a circle of radius 1. At half height r = 0.5, s = 0 and A = π
            // / 2, which gives β = √0.5 = 0.7071; at r = 1 the full circle gives β = 1.
            const Extended A = (std::acos(s) - 2 * s * Sqrt(r - r * r)) * factor;
            Beta = Sqrt(A / cPi);
        } else if (ModifiedDeviceType == mdtCone) {
            // The cone leaves a ring open, with an area share of 1 - r²: a cone of 80 in a pipe of
            // 100 has β = 0.6. A cone as wide as the pipe closes it and leaves β undefined.
            if (r < 1) Beta = Sqrt(1 - r * r);
        } else {
            Beta = r;
        }
    } catch (const EMathError&) {
        Beta = NA();
    }
}

Extended TFlowMeters::CalculateDCorr(bool Drainhole, TEDevice Device, bool UseTR2018,
                                     bool ApproximatedCorrection, TEOrifice Orifice, Extended d,
                                     Extended dk) {
    // Without a drain hole, or without its diameter, the bore is returned as it is; an undefined
    // bore stays undefined.
    if (!Drainhole || !Avail(d, dk)) return d;
    if (Device == deOrifice && (Orifice == orEccentric || Orifice == orSegmental)) return d;
    try {
        // The correction of the 2018 technical report is not available: the
        // uncorrected bore stands, as when its iteration does not settle.
        if (UseTR2018) return d;
        // Widens the bore by the hole's share of the area: a hole of 5 in a bore of 50 gives 50 ·
        // 1.0055 = 50.275. The nozzle's smaller factor of 0.4 gives 50.2.
        if (Device == deOrifice) return d * (1 + 0.55L * Sqr(Div(dk, d)));
        if (Device == deNozzle && !ApproximatedCorrection) return d * (1 + 0.4L * Sqr(Div(dk, d)));
        return d;
    } catch (const EMathError&) {
        return NA();
    }
}

Extended TFlowMeters::CalculateDtFactor(TEModifiedDeviceType ModifiedDeviceType, bool NoPipe,
                                        Extended fStag, Extended d, Extended Z1, Extended CStar1,
                                        Extended C, Extended P1, Extended Rho1, Extended Dp,
                                        Extended Dit, Extended BetaT, Extended Qm,
                                        Extended Epsilon) {
    // First the flow that the present bore would let through. The factor then follows from its
    // ratio to the wanted flow, with C and ε taken as constant; SolveDt corrects for that by
    // repeating the step.
    Extended q = NA();
    if (ModifiedDeviceType == mdtVNozzleCritical)
        tOrificePlate::CalculateQmISO9300(q, C, d, Rho1, 1, 1, P1, CStar1, Z1, fStag);
    else if (IsSegmentLike(ModifiedDeviceType))
        tOrificePlate::CalculateQmSeqment(q, C, Dit, Rho1, BetaT, Dp, Epsilon);
    else
        tOrificePlate::CalculateQm(q, C, d, Rho1, 1, 1, BetaT, Dp, Epsilon, NoPipe);
    // Without a positive flow there is no ratio to work with. The NA makes SolveDt end with an
    // undefined bore.
    if (!Avail(q, Qm) || !(q > 0)) return NA();
    // Without the influence of the pipe the flow grows with the square of the bore, so twice the
    // flow needs 1.414 times the bore.
    if (NoPipe || !IsAvail(BetaT)) return Sqrt(Qm / q);
    const Extended b4 = Sqr(BetaT * BetaT);
    // In a pipe the flow grows with β² / √(1 - β⁴). x is the square of this for the wanted flow,
    // and solving for β gives the fourth root of x / (x + 1), which stays below 1. β = 0.5 with
    // 1.5 times the flow has x = 0.15, a new β of 0.601 and a factor of 1.202.
    const Extended x = Sqr(Qm / q) * b4 / (1 - b4);
    const Extended ratio = Sqrt(Sqrt(x / (x + 1)));
    // For the cone β² is 1 - r², so a larger opening needs a smaller cone. The factor applies to
    // the cone's diameter and not to β.
    if (ModifiedDeviceType == mdtCone) return Sqrt(Div(1 - ratio * ratio, 1 - BetaT * BetaT));
    return Div(ratio, BetaT);
}

Extended TFlowMeters::CalculateDtWithD(Extended D, Extended AlphaLin, Extended T) {
    if (!IsAvail(D)) return NA();
    // BetaLin is asked even if coefficient or temperature is missing; its result decides whether
    // the diameter is defined.
    const Extended f = UBasicCalculation::BetaLin(AlphaLin, T);
    return IsAvail(f) ? D * f : NA();
}

Extended TFlowMeters::CalculateDWithDt(Extended Dt, Extended AlphaLin, Extended T) {
    if (!Avail(Dt, AlphaLin, T)) return NA();
    const Extended f = UBasicCalculation::BetaLin(AlphaLin, T);
    // The reverse of CalculateDtWithD. The test keeps a factor of zero or less from producing a
    // diameter.
    return f > 0 ? Dt / f : NA();
}

void TFlowMeters::CalculateTapDistance(Extended& Distance, Extended D, Extended Beta,
                                       TEOrifice Orifice) {
    Distance = NA();
    // The approximations hold for a share of the pipe's diameter, so a β above 1 has no distance.
    if (!Avail(D, Beta) || Beta > 1) return;
    // Evaluates a polynomial in β with the coefficients in ascending order, the constant first: 1,
    // 2, 3 at β = 0.5 give 1 + 1 + 0.75 = 2.75.
    const auto poly = [&](std::initializer_list<Extended> a) {
        Extended s = 0, p = 1;
        for (const Extended c : a) {
            s += c * p;
            p *= Beta;
        }
        return s;
    };
    Extended m;
    switch (Orifice) {
    case orEccentric:
        // Distance in pipe diameters, constant for small β. The limit is the point where the
        // polynomial reaches 0.9, so the two parts join; the segmental case is built in the same
        // way.
        m = Beta < 0.506937700997926L
                ? 0.9L
                : poly({-0.240952646L, 5.26762727L, -6.902974723L, 1.87729632L});
        break;
    case orSegmental:
        m = Beta < 0.401370812665572L
                ? 0.9L
                : poly({10.757809374L, -83.336124155L, 276.64937057L, -450.19707709L,
                        358.46281021L, -112.33574421L});
        break;
    case orCentric:
        // Here the limit is the maximum of the polynomial, 0.8330. Below it the maximum is held
        // instead of letting the distance fall again.
        m = Beta < 0.140529694228937L
                ? 0.833022887471169L
                : poly({0.804848151L, 0.406980442L, -1.512080469L, 0.30388609L});
        break;
    default: return;
    }
    Distance = m * D;
}

void TFlowMeters::CalculateDeltapMaxAn(Extended& DpMax, bool MatDependent, Extended D,
                                       Extended A0, Extended A1, Extended A2, Extended A3,
                                       Extended Rp02, Extended Rp10) {
    DpMax = NA();
    // Stress used when the material isn't to be considered or its strength is unknown.
    Extended stress = 200;
    if (MatDependent) {
        // Rp10 comes first. Rp02 is only the substitute and is reduced for it: 233 becomes 200.
        if (IsAvail(Rp10))
            stress = Rp10;
        else if (IsAvail(Rp02))
            stress = Rp02 / 1.165L;
    }
    // A missing coefficient counts as 0, so a polynomial of lower degree needs only its own
    // coefficients.
    const auto value = [](Extended a) { return IsAvail(a) ? a : Extended(0); };
    if (!IsAvail(D)) return;
    // Cubic in the pipe diameter, A0 + A1 · D + A2 · D² + A3 · D³, evaluated from the inside out.
    // The permitted pressure falls with the square of this value, so doubling it leaves a quarter.
    const Extended h = value(A0) + D * (value(A1) + D * (value(A2) + D * value(A3)));
    const Extended dp = Div(stress * 1E6L, h * h);
    // Only a positive pressure is a limit; anything else leaves DpMax undefined.
    if (dp > 0) DpMax = dp;
}

Extended TFlowMeters::CalculateP(TEPhase Phase, Extended Dp, Extended P1, Extended Kappa,
                                 Extended Rho, Extended Qm) {
    if (!Avail(Dp, P1)) return NA();
    Extended p = NA();
    // The function wants the pressures before and behind the meter: P1 = 10 and Dp = 250 make 10
    // and 9.75. The last argument tells it to treat the fluid as a liquid.
    UBasicCalculation::CalculatePowerLoss(p, Qm, P1, P1 - Dp / 1000, Rho, NA(), Kappa,
                                          Phase == phLiquid);
    return p;
}

void TFlowMeters::CalculateR(Extended& R, TEBase Base, bool IsQuarter, Extended d,
                             Extended Beta) {
    R = NA();
    // The radius exists for the quarter-circle shapes only; all others keep NA.
    if (!IsQuarter || !Avail(d, Beta)) return;
    Extended ratio;
    if (Base == baMiller) {
        // Ratio of the radius to the bore: β = 0.5 gives 0.734 / 0.9375 - 0.638 = 0.145.
        ratio = Div(0.734L, 1 - Pow(Beta, 4)) - 0.638L;
    } else if (Base == baVDIVDE) {
        ratio = (0.276L + 2.5L * Sqr(Beta - 0.47L)) * Beta;
        // The cubic part is zero at β = 0.5 and so joins the first form without a kink. There the
        // ratio is 0.139, which makes a radius of about 6.96 for a bore of 50.
        if (Beta > 0.5L) ratio += 15 * Pow(Beta - 0.5L, 3);
    } else {
        ratio = 0.029L + 0.0554L * std::exp(1.016L * Beta) + 0.00000317L * std::exp(16.8L * Beta);
    }
    R = Checked(d * ratio);
}

