/*
 * Sizes a rupture disc and its discharge: flow capacity, required area or pipe diameter, two-phase
 * flow state, noise and burst pressures. Inputs and results are fields, and each stored value has
 * an index in FCalcSet. The setters store an input and announce the change. A getter computes its
 * value when it is read, marks it valid and reuses it until a rule from the constructor outdates
 * it. Some values depend on themselves, such as capacity through viscosity or ω through the
 * critical pressure ratio, so they are iterated with their entry marked valid beforehand. Capacity
 * comes either from discharge coefficients or from the resistance of the disc with its pipe, and
 * the remaining flow results build on it.
 */
#include "modules/rupturediscs/uRuptureDiscs.h"

#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/database/UDBInterface.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uDataSubstances.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/safetyvalves/SCMSiRd.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include <algorithm>
#include <cmath>

using namespace MathUtil;
using namespace uSiRDFunctions;

namespace {

// The universal gas constant in J/(kmol·K), the kelvin of 0 °C and the
// factor of bar to Pa.
constexpr Extended cRGas = uWSConst::cPhysics.r;
constexpr Extended cT0 = uWSConst::cPhysics.tn;
constexpr Extended cBarToPa = 1e5L;
// w [m/s] = C_w·Qm [kg/h] / (ρ·D² [mm²]) = 10⁶·4/(3600·π)·Qm/(ρ·D²).
const Extended cCw = 4e6L / (3600 * std::acos(Extended(-1)));
// Qm [kg/h] = C_Q·D² [mm²]·√(Δp [bar]·ρ/ζ), from Δp = ζ·ρ·w²/2 and the
// relation of C_w.
const Extended cCQ = std::sqrt(2 * cBarToPa) / cCw;
// The share of the dischargeable flow that sizing counts on.
constexpr Extended cQmShare = 0.9L;

} // namespace

using CalcSetStore::Checked;

// Registers for every computed value the inputs and results it is worked out from. Whoever lets a
// getter read another value has to add that value's index to the rule here, or the getter will go
// on returning an outdated result. fActive is set last, once the rules are in place.
tRuptureDiscs::tRuptureDiscs(QObject* AOwner) : QObject(AOwner) {
    fp0a = NA();
    frho9 = NA();

    TCalcSet& c = FCalcSet;
    // Area and diameter name each other as sources because either can be the entered one. ixA0ord0
    // is a source of both, so switching the entry mode outdates the derived one.
    c.AddRule(ixd0Valve, {ixA0Valve, ixA0ord0});
    c.AddRule(ixA0Valve, {ixd0Valve, ixA0ord0});
    c.AddRule(ixQmmax, {ixQmT});
    c.AddRule(ixDReq, {ixP, ixp0a, ixM, ixQmE, ixKappa, ixKrG, ixKrL, ixT, ixcf, ixz, ixPhase,
                       ixUseFlowResistanceMethod, ixLRDPipe, ixkRDPipe, ixZetaiRDPipe, ixEta});
    c.AddRule(ixAReq, {ixDReq});
    // The capacity equations read the factor they share as well as each of
    // its inputs.
    c.AddRule(ixCapacityFactor, {ixPhase, ixNorm, ixP, ixx, ixKbISO, ixCStar, ixUseSteamEq,
                                 ixKsh, ixKn, ixgAPI, ixxacp});
    c.AddRule(ixQmT, {ixPhase,   ixA0Valve,     ixKdG,   ixKdL,   ixP,
                      ixKviAct,  ixx,           ixKbISO, ixCStar, ixUseSteamEq,
                      ixKsh,     ixKn,          ixgAPI,  ixp0a,   ixUseFlowResistanceMethod,
                      ixM,       ixDiP,         ixKappa, ixKrG,   ixKrL,
                      ixT,       ixz,           ixRho,   ixcf,    ixLRDPipe,
                      ixkRDPipe, ixZetaiRDPipe, ixEta,   ixCapacityFactor});
    c.AddRule(ixA0Calc, {ixPhase, ixQmE, ixKdG, ixKdL, ixP, ixKviReq, ixx, ixKbISO, ixCStar,
                         ixUseSteamEq, ixKsh, ixKn, ixgAPI, ixp0a, ixCapacityFactor});
    c.AddRule(ixd0Calc, {ixA0Calc});
    c.AddRule(ixAlphaWCalc, {ixPhase, ixQmE, ixA0Valve, ixP, ixKviReq2, ixx, ixKbISO, ixKsh, ixKn,
                             ixgAPI, ixCStar, ixUseSteamEq, ixp0a, ixCapacityFactor});
    c.AddRule(ixFr, {ixPhase, ixQmmax, ixu2, ixp0a, ixpu, ixUseFlowResistanceMethod, ixDiP,
                     ixd0Valve, ixNorm, ixKappa, ixT, ixM});
    c.AddRule(ixc, {ixPhase, ixP, ixRho});
    c.AddRule(ixdp, {ixP, ixp0a});
    c.AddRule(ixpsi, {ixPhase, ixetaB, ixKappa});
    c.AddRule(ixu2, {ixQmmax, ixrho2, ixRho, ixUseFlowResistanceMethod, ixDiP, ixd0Valve});
    c.AddRule(ixu1, {ixQmmax, ixRho, ixUseFlowResistanceMethod, ixDiP, ixd0Valve});
    c.AddRule(ixLw, {ixQmmax, ixT, ixu2, ixNorm, ixCalculatedPhase, ixUseFlowResistanceMethod,
                     ixDiP, ixd0Valve});
    // The rules contain a circle on purpose: the capacity reads this factor, the factor reads the
    // Reynolds number, and the Reynolds number reads the capacity. FixedPoint relies on it,
    // because storing a new capacity outdates the other two for its next pass. The same holds for
    // ixKviReq, ixReReq and ixA0Calc.
    c.AddRule(ixKviAct, {ixReAct, ixNorm, ixPhase});
    c.AddRule(ixKviReq, {ixReReq, ixNorm, ixPhase});
    c.AddRule(ixKviReq2, {ixReReq2, ixNorm, ixPhase});
    c.AddRule(ixReAct, {ixNorm, ixPhase, ixEta, ixQmT, ixA0Valve});
    c.AddRule(ixReReq, {ixNorm, ixPhase, ixEta, ixQmE, ixA0Calc});
    c.AddRule(ixReReq2, {ixNorm, ixPhase, ixEta, ixQmE, ixAlphaWCalc});
    c.AddRule(ixKbISO, {ixNorm, ixPhase, ixp0a, ixpStar, ixCStar, ixKappa, ixetaB,
                        ixUseFlowResistanceMethod});
    c.AddRule(ixKsh, {ixUseSteamEq, ixT, ixP});
    c.AddRule(ixKn, {ixUseSteamEq, ixP});
    c.AddRule(ixrho9, {ixP, ixPv, ixsV, ixRho, ixCalculatedPhase, ixPhase, ixp0a, ixFlowType});
    c.AddRule(ixOmegaS, {ixP,     ixPv,   ixsV,       ixRho,  ixCalculatedPhase,
                         ixPhase, ixp0a,  ixFlowType, ixT,    ixrhoL,
                         ixrhoV,  ixrhoG, ixcp,       ixdHvT, ixxMv,
                         ixKappa, ixEta,  ixetaCr,    ixNorm, ixNearCritPoint});
    // NISO comes from the omega iteration: it must go stale with ω.
    c.AddRule(ixNISO, {ixP,     ixPv,   ixsV,       ixRho,  ixCalculatedPhase,
                       ixPhase, ixp0a,  ixFlowType, ixT,    ixrhoL,
                       ixrhoV,  ixrhoG, ixcp,       ixdHvT, ixxMv,
                       ixKappa, ixEta,  ixetaCr,    ixNorm, ixNearCritPoint});
    c.AddRule(ixNearCritPoint, {ixCalculatedPhase, ixP, ixT, ixPc, ixTc});
    c.AddRule(ixgISO, {ixgAPI, ixKdL});
    c.AddRule(ixt0, {ixT, ixu1, ixcf, ixKappa, ixPhase});
    c.AddRule(ixFlowType,
              {ixP, ixPv, ixp0a, ixPc, ixOmegaS, ixCalculatedPhase, ixPhase, ixpStar, ixCStar,
               ixKappa, ixUseFlowResistanceMethod, ixQmT, ixrho9, ixNorm, ixetaB});
    // The critical pressure ratio and ω are sources of each other. IterateOmega uses this: storing
    // a changed ω outdates the ratio and, through it, ω itself, which tells the loop that another
    // pass is due.
    c.AddRule(ixetaCr, {ixP, ixPv, ixPc, ixOmegaS, ixp0a, ixPhase, ixpStar});
    c.AddRule(ixp0a, {ixpu, ixpaf, ixpae});
    c.AddRule(ixpStar, {ixP, ixKappa});
    c.AddRule(ixCStar, {ixKappa});
    c.AddRule(ixRDBasicType, {ixNorm, ixISORDType, ixAPIRDType});
    c.AddRule(ixMinRatedBP, {ixSpecBP, ixAPINegMDR, ixNorm, ixISONegTolerance});
    c.AddRule(ixMaxRatedBP, {ixSpecBP, ixAPIPosMDR, ixNorm, ixISOPosTolerance});
    c.AddRule(ixAPIMinBP,
              {ixMinRatedBP, ixAPIMarkedBP, ixMaxRatedBP, ixNorm, ixSpecBP, ixBurstTolerance});
    c.AddRule(ixAPIMaxBP, {ixMaxRatedBP, ixNorm, ixSpecBP, ixBurstTolerance});
    c.AddRule(ixOperatingRatio, {ixAPIMarkedBP, ixMinRatedBP, ixMaxRatedBP, ixpOperate, ixpu,
                                 ixNorm, ixSpecBP, ixBurstTolerance});
    c.AddRule(ixDesignPressure, {ixNorm, ixMinRatedBP, ixISOPosTolerance, ixISONegTolerance,
                                 ixAPIPosMDR, ixAPINegMDR, ixpu});
    c.AddRule(ixSpecBP2,
              {ixtDependence, ixtBurst, ixtBurst2, ixRDMatTDep, ixSpecBP, ixRDBasicType});
    c.AddRule(ixMinRatedBP2, {ixSpecBP2, ixAPINegMDR, ixNorm, ixISONegTolerance});
    c.AddRule(ixMaxRatedBP2, {ixSpecBP2, ixAPIPosMDR, ixNorm, ixISOPosTolerance});
    c.AddRule(ixOperatingRatio2, {ixAPIMarkedBP, ixMinRatedBP2, ixMaxRatedBP2, ixpOperate, ixpu,
                                  ixNorm, ixSpecBP2, ixBurstTolerance});
    c.AddRule(ixxacp, {ixP, ixT, ixNorm, ixUseSteamEq, ixKbISO});
    c.AddRule(ixetaB, {ixP, ixp0a});
    SetGApiRule();
    fActive = true;
}

tRuptureDiscs::~tRuptureDiscs() = default;

// The integration reads P, Pv, p0a, T, Rho, s and sV: each of them is a
// source of its rule, so that no change of them leaves a stale mass flux.
void tRuptureDiscs::SetGApiRule() {
    // The rule depends on how the mass flux is obtained, so it is registered again whenever
    // fEnterAPI520 or the flow type is set. The formulas of the other branch work with ω and the
    // pressure ratios, whereas the integration works with entropies and temperature.
    if (fEnterAPI520 == eaIntegration)
        FCalcSet.AddRule(ixgAPI, {ixCalculatedPhase, ixNorm, ixFlowType, ixP, ixp0a, ixgISO, ixs,
                                  ixsV, ixT, ixPv, ixRho});
    else
        FCalcSet.AddRule(ixgAPI, {ixCalculatedPhase, ixNorm, ixPhase, ixFlowType, ixP, ixp0a,
                                  ixetaCr, ixetaB, ixPv, ixOmegaS, ixdp, ixRho, ixKdL, ixgISO});
}

void tRuptureDiscs::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

// ---------------------------------------------------------------------------------------------
// Storing

void tRuptureDiscs::SetNumber(Extended& Field, Extended Value, int32_t Index) {
    // The store reports whether the value differed from the one held, so entering the same number
    // again raises no event. The three setters that follow work the same way for their kinds of
    // value.
    if (CalcSetStore::StoreNumber(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

void tRuptureDiscs::SetTemperature(Extended& Field, Extended Value, int32_t Index) {
    if (CalcSetStore::StoreTemperature(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

template <typename T> void tRuptureDiscs::SetPlain(T& Field, T Value, int32_t Index) {
    if (CalcSetStore::StorePlain(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

void tRuptureDiscs::SetOverruled(Extended& Field, Extended Value, bool Overruled, int32_t Index) {
    if (CalcSetStore::StoreOverruled(FCalcSet, Field, Value, Overruled, Index)) DoOnResultsChange();
}

template <typename F> Extended tRuptureDiscs::Evaluate(Extended& Field, int32_t Index, F Compute) {
    return CalcSetStore::Evaluate(FCalcSet, Field, Index, Compute);
}

// The usual frame of a getter here: Compute holds the formula and reads its inputs through other
// getters, so that they are brought up to date and marked valid in passing. A change travels along
// the rules through valid entries, which is why a formula should not read a computed field
// directly unless its getter has run before.
template <typename F> Extended tRuptureDiscs::Result(Extended& Field, int32_t Index, F Compute) {
    return CalcSetStore::Cached(FCalcSet, Field, Index, Compute);
}

// Differs from Result in that the value may be replaced by an entered one, as the mass flux and
// the design pressure can be. SetOverruled sets that state together with the value.
template <typename F>
Extended tRuptureDiscs::Overrulable(Extended& Field, int32_t Index, F Compute) {
    return CalcSetStore::Lazy(FCalcSet, Field, Index, Compute);
}

// Solves a value that depends on itself by repeated substitution. The entry is marked valid before
// Compute runs, so when Compute comes back to this value, for instance through the Reynolds
// number, it gets the result of the previous pass instead of recursing without end. The loop stops
// when a pass reproduces the stored value, or after one pass if Passes is 1.
template <typename F>
Extended tRuptureDiscs::FixedPoint(Extended& Field, int32_t Index, F Compute, int32_t Passes) {
    if (FCalcSet.GetValid(Index)) return Field;
    // A positive starting guess from which the first pass can form a Reynolds number. It goes
    // through the store without DoOnResultsChange, since this runs inside a read and listeners
    // must not be called for intermediate values.
    CalcSetStore::StoreNumber(FCalcSet, Field, 1000, Index);
    // The loop ends when a pass leaves the value as it was. Storing a value
    // that differs invalidates what the pass read of it (the Reynolds number
    // and its viscosity factor), whatever the value set marked before.
    for (int32_t pass = 0; pass < Passes; ++pass) {
        // Has to be repeated in each pass, because storing a new value outdates its dependants
        // and, round the circle of rules, this entry too.
        FCalcSet.MakeValid(Index);
        Extended value = NA();
        try {
            value = Checked(Compute());
        } catch (const std::exception&) {
            // A pass that throws counts as a pass without a value; the exception does not leave
            // the getter.
            value = NA();
        }
        // A single pass reads nothing that depends on the value: a second
        // would give it again.
        if (!CalcSetStore::StoreNumber(FCalcSet, Field, value, Index) || Passes == 1) {
            FCalcSet.MakeValid(Index);
            return Field;
        }
    }
    // A value that never settles is no result.
    FCalcSet.MakeValid(Index);
    // Written to the field directly rather than stored, so the entry stays valid and the next read
    // returns NA at once instead of starting the passes again.
    Field = NA();
    return Field;
}

// clang-format off
void tRuptureDiscs::SetT(Extended Value) { SetTemperature(fT, Value, ixT); }
// Each of these setters pairs a field with the index under which the rules know it; with a wrong
// index the dependent results would stay outdated. Temperatures, numbers and plain values such as
// enumerations and switches go through different store functions, so a new setter must pick the
// one for its kind.
void tRuptureDiscs::SetP(Extended Value) { SetNumber(fP, Value, ixP); }
void tRuptureDiscs::SetPv(Extended Value) { SetNumber(fPv, Value, ixPv); }
void tRuptureDiscs::SetPl(Extended Value) { SetNumber(fPl, Value, ixPl); }
void tRuptureDiscs::SetTc(Extended Value) { SetTemperature(fTc, Value, ixTc); }
void tRuptureDiscs::SetPc(Extended Value) { SetNumber(fPc, Value, ixPc); }
void tRuptureDiscs::SetRho(Extended Value) { SetNumber(fRho, Value, ixRho); }
void tRuptureDiscs::Setrho2(Extended Value) { SetNumber(frho2, Value, ixrho2); }
void tRuptureDiscs::SetrhoL(Extended Value) { SetNumber(frhoL, Value, ixrhoL); }
void tRuptureDiscs::SetrhoV(Extended Value) { SetNumber(frhoV, Value, ixrhoV); }
void tRuptureDiscs::SetrhoG(Extended Value) { SetNumber(frhoG, Value, ixrhoG); }
void tRuptureDiscs::SetrhoMix(Extended Value) { SetNumber(frhoMix, Value, ixrhoMix); }
void tRuptureDiscs::Sets(Extended Value) { SetNumber(fs, Value, ixs); }
void tRuptureDiscs::SetsV(Extended Value) { SetNumber(fsV, Value, ixsV); }
void tRuptureDiscs::SetEta(Extended Value) { SetNumber(fEta, Value, ixEta); }
void tRuptureDiscs::Setcp(Extended Value) { SetNumber(fcp, Value, ixcp); }
void tRuptureDiscs::SetdHvT(Extended Value) { SetNumber(fdHvT, Value, ixdHvT); }
void tRuptureDiscs::SetxMv(Extended Value) { SetNumber(fxMv, Value, ixxMv); }
void tRuptureDiscs::SetKappa(Extended Value) { SetNumber(fKappa, Value, ixKappa); }
void tRuptureDiscs::Setcf(Extended Value) { SetNumber(fcf, Value, ixcf); }
void tRuptureDiscs::SetM(Extended Value) { SetNumber(fM, Value, ixM); }
void tRuptureDiscs::Setz(Extended Value) { SetNumber(fz, Value, ixz); }
void tRuptureDiscs::SetPhase(TEPhase Value) { SetPlain(fPhase, Value, ixPhase); }
void tRuptureDiscs::SetCalculatedPhase(teCalculatedPhase Value) { SetPlain(fCalculatedPhase, Value, ixCalculatedPhase); }
void tRuptureDiscs::SetQmE(Extended Value) { SetNumber(fQmE, Value, ixQmE); }
void tRuptureDiscs::Setp0a(Extended Value) { SetNumber(fp0a, Value, ixp0a); }
void tRuptureDiscs::Setpu(Extended Value) { SetNumber(fpu, Value, ixpu); }
void tRuptureDiscs::Setpaf(Extended Value) { SetNumber(fpaf, Value, ixpaf); }
void tRuptureDiscs::Setpae(Extended Value) { SetNumber(fpae, Value, ixpae); }
void tRuptureDiscs::Setmaxdp2(Extended Value) { SetNumber(fmaxdp2, Value, ixmaxdp2); }
void tRuptureDiscs::SetuP(Extended Value) { SetNumber(fuP, Value, ixuP); }
void tRuptureDiscs::Setx(Extended Value) { SetPlain(fx, Value, ixx); }
void tRuptureDiscs::SetA0ord0(teSVA0ord0 Value) { SetPlain(fA0ord0, Value, ixA0ord0); }
void tRuptureDiscs::SetA0Valve(Extended Value) { SetNumber(fA0Valve, Value, ixA0Valve); }
void tRuptureDiscs::Setd0Valve(Extended Value) { SetNumber(fd0Valve, Value, ixd0Valve); }
void tRuptureDiscs::SetKdG(Extended Value) { SetNumber(fKdG, Value, ixKdG); }
void tRuptureDiscs::SetKdL(Extended Value) { SetNumber(fKdL, Value, ixKdL); }
void tRuptureDiscs::SetKrG(Extended Value) { SetNumber(fKrG, Value, ixKrG); }
void tRuptureDiscs::SetKrL(Extended Value) { SetNumber(fKrL, Value, ixKrL); }
void tRuptureDiscs::SetZetaRD(Extended Value) { SetNumber(fZetaRD, Value, ixZetaRD); }
void tRuptureDiscs::SetValveFromDatabase(bool Value) { SetPlain(fValveFromDatabase, Value, ixValveFromDatabase); }
void tRuptureDiscs::SetUseFlowResistanceMethod(bool Value) { SetPlain(fUseFlowResistanceMethod, Value, ixUseFlowResistanceMethod); }
void tRuptureDiscs::SetDiP(Extended Value) { SetNumber(fDiP, Value, ixDiP); }
void tRuptureDiscs::SetLRDPipe(Extended Value) { SetNumber(fLRDPipe, Value, ixLRDPipe); }
void tRuptureDiscs::SetkRDPipe(Extended Value) { SetNumber(fkRDPipe, Value, ixkRDPipe); }
void tRuptureDiscs::SetZetaiRDPipe(Extended Value) { SetNumber(fZetaiRDPipe, Value, ixZetaiRDPipe); }
void tRuptureDiscs::SetNorm(TeSIVNorm Value) { SetPlain(fNorm, Value, ixNorm); }
void tRuptureDiscs::SetAPIRDType(tAPIRDType Value) { SetPlain(fAPIRDType, Value, ixAPIRDType); }
void tRuptureDiscs::SetISORDType(tISORDType Value) { SetPlain(fISORDType, Value, ixISORDType); }
void tRuptureDiscs::SetSpecBP(Extended Value) { SetNumber(fSpecBP, Value, ixSpecBP); }
void tRuptureDiscs::SetAPIPosMDR(Extended Value) { SetPlain(fAPIPosMDR, Value, ixAPIPosMDR); }
void tRuptureDiscs::SetAPINegMDR(Extended Value) { SetPlain(fAPINegMDR, Value, ixAPINegMDR); }
void tRuptureDiscs::SetAPIMarkedBP(Extended Value) { SetPlain(fAPIMarkedBP, Value, ixAPIMarkedBP); }
void tRuptureDiscs::SetBurstTolerance(Extended Value) { SetNumber(fBurstTolerance, Value, ixBurstTolerance); }
void tRuptureDiscs::SetISOPosTolerance(Extended Value) { SetNumber(fISOPosTolerance, Value, ixISOPosTolerance); }
void tRuptureDiscs::SetISONegTolerance(Extended Value) { SetNumber(fISONegTolerance, Value, ixISONegTolerance); }
void tRuptureDiscs::SetpOperate(Extended Value) { SetNumber(fpOperate, Value, ixpOperate); }
void tRuptureDiscs::SettDependence(bool Value) { SetPlain(ftDependence, Value, ixtDependence); }
void tRuptureDiscs::SettBurst(Extended Value) { SetTemperature(ftBurst, Value, ixtBurst); }
void tRuptureDiscs::SettBurst2(Extended Value) { SetTemperature(ftBurst2, Value, ixtBurst2); }
void tRuptureDiscs::SetRDMatTDep(tRDMatTDep Value) { SetPlain(fRDMatTDep, Value, ixRDMatTDep); }
void tRuptureDiscs::SetUseSteamEq(bool Value) { SetPlain(fUseSteamEq, Value, ixUseSteamEq); }
void tRuptureDiscs::SetNearCritPoint(bool Value) { SetPlain(fNearCritPoint, Value, ixNearCritPoint); }
// Either mass flux can be entered in place of the computed one. GetgISO derives its value from
// gAPI, and under ISO GetgAPI goes the other way when gISO is the entered one.
void tRuptureDiscs::SetgAPI(Extended Value, bool Overruled) { SetOverruled(fgAPI, Value, Overruled, ixgAPI); }
void tRuptureDiscs::SetgISO(Extended Value, bool Overruled) { SetOverruled(fgISO, Value, Overruled, ixgISO); }
void tRuptureDiscs::SetDesignPressure(Extended Value, bool Overruled) { SetOverruled(fDesignPressure, Value, Overruled, ixDesignPressure); }
// clang-format on

// The iteration's own store tells no one: it runs while a value is read.
void tRuptureDiscs::SetPrivateOmegaS(Extended Value) {
    // The store also outdates what was computed from the previous ω. IterateOmega depends on that
    // effect, so a plain assignment to fOmegaS would end its loop after the first pass.
    CalcSetStore::StoreNumber(FCalcSet, fOmegaS, Value, ixOmegaS);
}

// Without Overruled just the flag is taken back and the passed value is ignored. With it, the
// value serves as both ω values, and fOmega1 is set before SetNumber so that listeners called from
// there already see the pair.
void tRuptureDiscs::SetOmegaS(Extended Value, bool Overruled) {
    FCalcSet.SetIsOverruled(ixOmegaS, Overruled);
    if (!Overruled) return;
    fOmega1 = Value;
    SetNumber(fOmegaS, Value, ixOmegaS);
}

// The value is ignored when it is not overruled and the program can work it out itself. When it
// cannot (CanCalc false), the value is stored as a plain input although it does not count as
// overruled.
void tRuptureDiscs::SetRho9(Extended Value, bool Overruled, bool CanCalc) {
    FCalcSet.SetIsOverruled(ixrho9, Overruled);
    if (!Overruled && CanCalc) return;
    SetNumber(frho9, Value, ixrho9);
}

void tRuptureDiscs::SetFlowType(teSIVFlowType Value) {
    if (fFlowType == Value) return;
    fFlowType = Value;
    FCalcSet.HasChanged(ixFlowType);
    SetGApiRule();
    DoOnResultsChange();
}

// The method has no index of its own in the rules, so its direct dependants are outdated by hand:
// the flow type, whose calculation receives the method, and the mass flux. The listeners are told
// last, when rule and entries fit the new method.
void tRuptureDiscs::SetEnterAPI520(teSIVEnterAPI520 Value) {
    if (fEnterAPI520 == Value) return;
    fEnterAPI520 = Value;
    FCalcSet.SetValid(ixFlowType, false);
    // The mass flux of the other method depends on other inputs.
    SetGApiRule();
    FCalcSet.SetValid(ixgAPI, false);
    DoOnResultsChange();
}

// ---------------------------------------------------------------------------------------------
// Inputs with a read rule

Extended tRuptureDiscs::GetPv() const {
    // A sub-cooled liquid below its vapour pressure reads the second one.
    if (fCalculatedPhase == cpLiquid && AreAvail({fP, fPv, fPl}) && fP < fPv && !Equal(fP, fPv, 3))
        return fPl;
    // Reached as well when the inlet pressure counts as equal to the vapour pressure, and when one
    // of the three pressures is not available.
    return fPv;
}

Extended tRuptureDiscs::Getp0a() {
    // Read means current: a later change of pu, paf or pae must find it valid
    // to reach the values computed from it.
    FCalcSet.MakeValid(ixp0a);
    // Keeps the back pressure at least 0.1 % below the inlet pressure, so that for a positive fP
    // the pressure difference stays above 0 and the ratio below 1. With fP = 10, an entry of 9.995
    // or of 12 is read as 9.99. The field keeps the entry.
    if (AreAvail({fp0a, fP}) && fp0a > 0.999L * fP) return 0.999L * fP;
    return fp0a;
}

// Compares the entered back pressure, not Getp0a(), whose limit would hide the case: at fP = 10 an
// entry of 12 reads as 9.99 there but means no flow here. If either pressure is missing the answer
// is false, and the formulas deal with the gap themselves.
bool tRuptureDiscs::GetNoFlow() const {
    // Each capacity getter asks it first: the two values alone, without a list.
    return ExtendedAvail::AreAvail(fp0a, fP) && fp0a >= fP;
}

// The area is derived just when the diameter is the entered one (svd0); otherwise the field is the
// input. Getd0Valve derives under svA0 alone, so the two getters cannot call each other in a
// circle. An input is marked valid on reading so that a later change reaches what was computed
// from it.
Extended tRuptureDiscs::GetA0Valve() {
    if (fA0ord0 != svd0) {
        FCalcSet.MakeValid(ixA0Valve);
        return fA0Valve;
    }
    return Result(fA0Valve, ixA0Valve, [&] { return UBasicCalculation::AreaOfD(Getd0Valve()); });
}

Extended tRuptureDiscs::Getd0Valve() {
    if (fA0ord0 != svA0) {
        FCalcSet.MakeValid(ixd0Valve);
        return fd0Valve;
    }
    return Result(fd0Valve, ixd0Valve, [&] {
        // A derived diameter is rounded to three significant digits: an area of 5000 mm² gives
        // 79.788 mm, returned as 79.8. An area derived from an entered diameter is not rounded.
        return RoundSignificant(UBasicCalculation::DiameterOfA(GetA0Valve()), 3);
    });
}

// Whatever IsAvail rejects is returned as the one value NA(), so the formulas meet a single form
// of "not given". The next four getters do the same.
Extended tRuptureDiscs::GetKdG() const {
    return IsAvail(fKdG) ? fKdG : NA();
}

Extended tRuptureDiscs::GetKdL() const {
    return IsAvail(fKdL) ? fKdL : NA();
}

Extended tRuptureDiscs::GetKrG() const {
    return IsAvail(fKrG) ? fKrG : NA();
}

Extended tRuptureDiscs::GetKrL() const {
    return IsAvail(fKrL) ? fKrL : NA();
}

Extended tRuptureDiscs::GetZetaRD() const {
    return IsAvail(fZetaRD) ? fZetaRD : NA();
}

// The flow-resistance method works on the pipe's inner diameter, the coefficient method on that of
// the disc. Velocities, noise and reaction force take their diameter from here, so that it matches
// the method that gave the flow.
Extended tRuptureDiscs::GetDiameterInUse() {
    return fUseFlowResistanceMethod ? fDiP : Getd0Valve();
}

bool tRuptureDiscs::GetNearCritPoint() {
    if (!FCalcSet.GetShouldBecalculated(ixNearCritPoint)) return fNearCritPoint;
    FCalcSet.MakeValid(ixNearCritPoint);
    const Extended Tr = uDataSubstances::ReducedTemperature(fT, fTc);
    const Extended Pr = uDataSubstances::ReducedPressure(fP, fPc);
    // Both limits must be exceeded: 0.95 and 0.6 count as near the critical point, 0.95 and 0.5 do
    // not. Without critical data the answer is false. The omega iteration passes it on to
    // CalculateOmegaS.
    fNearCritPoint = AreAvail({Tr, Pr}) && Tr > 0.9L && Pr > 0.5L;
    return fNearCritPoint;
}

// ---------------------------------------------------------------------------------------------
// Derived values

Extended tRuptureDiscs::GetetaB() {
    return Result(fetaB, ixetaB, [&]() -> Extended {
        // Read before the test so that the entry of the back pressure is marked valid in any case.
        // Because Getp0a limits it, the ratio does not exceed 0.999 as long as both pressures are
        // available and positive.
        const Extended pa = Getp0a();
        return AreAvail({fP, pa}) && fP > 0 && pa > 0 ? pa / fP : NA();
    });
}

Extended tRuptureDiscs::Getdp() {
    return Result(fdp, ixdp, [&] { return CalculateDP(fP, Getp0a()); });
}

Extended tRuptureDiscs::GetCStar() {
    return Result(fCStar, ixCStar, [&] { return uDataSubstances::CalculateCStar(fKappa, 1); });
}

Extended tRuptureDiscs::GetpStar() {
    return Result(fpStar, ixpStar, [&] { return uDataSubstances::CalculatepStar(fKappa, fP); });
}

Extended tRuptureDiscs::Getc() {
    return Result(fc, ixc, [&]() -> Extended {
        if (GetTreatAsLiquid() || !AreAvail({fP, fRho}) || !(fRho > 0)) return NA();
        // With pressure in Pa and R in J/(kmol·K) the quotient p/(ρ·R) equals z·T/M of the gas.
        // For a nearly ideal gas with M = 28 at 300 K it is about 10.7.
        return fP * cBarToPa / (fRho * cRGas);
    });
}

// Folds the disc types of both standards into three groups; the temperature dependence in
// CalculateSpecBP2 is chosen by them. The ISO branch tests the range from ISOrdtRV to ISOrdtRC, so
// it relies on the reverse-acting types standing together in the enumeration. A type inserted
// between them would be taken as reverse-acting, and one outside, such as ISOrdtCF, falls to
// rdbtF.
tRDBasicType tRuptureDiscs::GetRDBasicType() {
    if (FCalcSet.GetValid(ixRDBasicType)) return fRDBasicType;
    FCalcSet.MakeValid(ixRDBasicType);
    if (API(fNorm))
        fRDBasicType = fAPIRDType == APIrdtRA ? rdbtR : fAPIRDType == APIrdtG ? rdbtG : rdbtF;
    else if (fISORDType == ISOrdtG)
        fRDBasicType = rdbtG;
    else if (fISORDType >= ISOrdtRV && fISORDType <= ISOrdtRC)
        fRDBasicType = rdbtR;
    else
        fRDBasicType = rdbtF;
    return fRDBasicType;
}

bool tRuptureDiscs::GetTreatAsLiquid() const {
    return BasicProc::TreatAsLiquid(fPhase);
}

bool tRuptureDiscs::GetFlashing() {
    if (fCalculatedPhase == cpZweiPhasig || fPhase == phMixPhaseV || fPhase == phMixPhaseG)
        return true;
    const Extended pa = Getp0a(), pv = GetPv();
    // A liquid counts as flashing even when the back pressure lies somewhat above its vapour
    // pressure: at a vapour pressure of 5 bar a back pressure of 5.9 does, 6.1 does not. With a
    // pressure missing the answer is false.
    return AreAvail({pa, pv}) && pa < 1.2L * pv;
}

// Does not return null: without a description it throws, so callers can use the pointer directly.
tRDDescription* tRuptureDiscs::GetValveDescription() const {
    if (!fInternalValveDescription)
        throw EDBInterface(QStringLiteral("Internal Error: No Safety Valve Description Module"));
    return fInternalValveDescription;
}

// The document is looked up two steps above this object, as the parent of its parent. The result
// is null when there is no parent or when the object found there is of another class.
TSCMSiRd* tRuptureDiscs::GetSCMS() const {
    QObject* owner = parent();
    return owner ? qobject_cast<TSCMSiRd*>(owner->parent()) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Corrections, Reynolds numbers and the capacity

Extended tRuptureDiscs::GetKbISO() {
    return Result(fKbISO, ixKbISO, [&]() -> Extended {
        // The pipe method has no such factor. In the other case the call below also writes
        // fFlowType as a by-product. It does so directly, because SetFlowType would call listeners
        // and change rules in the middle of a read.
        if (fUseFlowResistanceMethod) return NA();
        Extended Kb = NA();
        try {
            CalculateKbISO(Kb, fFlowType, fNorm, Getp0a(), GetpStar(), GetCStar(), fKappa,
                           GetetaB(), GetTreatAsLiquid());
        } catch (const std::exception&) {
            fFlowType = flUnknown;
            throw;
        }
        return Kb;
    });
}

Extended tRuptureDiscs::GetKsh() {
    return Result(fKsh, ixKsh, [&] { return CalculateKsh(fUseSteamEq, fP, fT); });
}

Extended tRuptureDiscs::GetKn() {
    return Result(fKn, ixKn, [&] { return CalculateKn(fUseSteamEq, fP); });
}

Extended tRuptureDiscs::Getxacp() {
    return Result(fxacp, ixxacp, [&]() -> Extended {
        if (!fUseSteamEq || !ISO(fNorm)) return NA();
        // The correction factor is passed as a function, not as a value, so it is worked out at
        // the moment SteamXacp asks for it.
        return uSafetyValves::SteamXacp(fP, fT, Getp0a(), fKappa, [&] { return GetKbISO(); });
    });
}

Extended tRuptureDiscs::Getpsi() {
    return Result(fpsi, ixpsi, [&] { return CalculatePsi(GetetaB(), fKappa, GetTreatAsLiquid()); });
}

Extended tRuptureDiscs::GetReAct() {
    return Result(fReAct, ixReAct, [&] {
        // Reading the capacity here closes the circle. Inside GetQmT's loop the call returns the
        // value of the previous pass; read from outside, it first runs that loop to its end.
        return CalculateRe(fNorm, GetTreatAsGas(), fEta, GetQmT(), GetA0Valve());
    });
}

Extended tRuptureDiscs::GetReReq() {
    return Result(fReReq, ixReReq,
                  [&] { return CalculateRe(fNorm, GetTreatAsGas(), fEta, fQmE, GetA0Calc()); });
}

// Takes the demanded flow through the area that is actually there, whereas GetReReq takes it
// through the calculated area. GetAlphaWCalc therefore gets its viscosity factor without a loop.
Extended tRuptureDiscs::GetReReq2() {
    return Result(fReReq2, ixReReq2,
                  [&] { return CalculateRe(fNorm, GetTreatAsGas(), fEta, fQmE, GetA0Valve()); });
}

// Also decides whether sizing needs more than one pass, see GetA0Calc. A change here must keep in
// step with the three viscosity getters, which return 1 in the same case.
bool tRuptureDiscs::WithoutViscosityCorrection() const {
    return GetTreatAsGas() || !Current(fNorm);
}

// Without the correction the factor is 1 and the Reynolds number is not
// worked out for it (it is when it is read): the sizing results' fixed
// points then read nothing that depends on their own value.
Extended tRuptureDiscs::GetKviAct() {
    return Result(fKviAct, ixKviAct, [&]() -> Extended {
        if (WithoutViscosityCorrection()) return 1;
        return CalculateKvi(fNorm, GetTreatAsGas(), GetReAct());
    });
}

Extended tRuptureDiscs::GetKviReq() {
    return Result(fKviReq, ixKviReq, [&]() -> Extended {
        if (WithoutViscosityCorrection()) return 1;
        return CalculateKvi(fNorm, GetTreatAsGas(), GetReReq());
    });
}

Extended tRuptureDiscs::GetKviReq2() {
    return Result(fKviReq2, ixKviReq2, [&]() -> Extended {
        if (WithoutViscosityCorrection()) return 1;
        return CalculateKvi(fNorm, GetTreatAsGas(), GetReReq2());
    });
}

// A disc has no balanced bellows, API back-pressure factor or combination
// factor: each is 1.
uSiRDFunctions::TSIVCapacityInput tRuptureDiscs::CapacityInput(Extended Kvi) {
    // Collects the factors the capacity equations share. The viscosity factor comes in as a
    // parameter because the three callers use different ones: that of the actual flow, of the
    // calculated area and of the demanded flow through the given area. The other values are read
    // through their getters, which marks them valid for the rules.
    TSIVCapacityInput in;
    in.p = fP;
    in.Kvi = Kvi;
    in.x = fx;
    in.Kw = 1;
    in.KbAPI = 1;
    in.KbISO = GetKbISO();
    in.Ksh = GetKsh();
    in.Kn = GetKn();
    in.Kc = 1;
    in.gAPI = GetgAPI();
    in.CStar = GetCStar();
    in.xacp = Getxacp();
    in.UseSteamEq = fUseSteamEq;
    in.TreatAsLiquid = GetTreatAsLiquid();
    in.Norm = fNorm;
    return in;
}

// Returns what area and coefficient are multiplied by to give the mass flow, or NaN when the
// extended formulas have to be used, as with the steam equations. The factor is cached for a
// viscosity factor of 1, so that capacity, area and coefficient share it. A factor of 2.5 with Kvi
// = 0.9 gives 2.25 for a liquid and stays 2.5 for a gas. A cached NaN stays valid too and is not
// tried again until an input changes.
double tRuptureDiscs::CapacityFactorInDouble(const Extended& Kvi) {
    if (fUseSteamEq) return std::nan("");
    if (!FCalcSet.GetValid(ixCapacityFactor)) {
        // Marked first, as the getters are: a read below that changes an
        // input marks it outdated again. Every input read as the extended
        // formulas read it.
        FCalcSet.MakeValid(ixCapacityFactor);
        fCapacityFactor = CapacityFactorWithoutKviInDouble(CapacityInput(1));
    }
    // Only a liquid's factor holds the viscosity correction.
    if (!GetTreatAsLiquid() || std::isnan(fCapacityFactor)) return fCapacityFactor;
    double kvi;
    if (!ExtendedAvail::InDouble(Kvi, kvi)) return std::nan("");
    return kvi * fCapacityFactor;
}

// The capacity equations in double where their inputs allow, else in the
// extended formulas of uSiRDFunctions: the same results to the last bits.
Extended tRuptureDiscs::GetQmT() {
    return FixedPoint(fQmT, ixQmT, [&]() -> Extended {
        if (GetNoFlow()) return NA();
        // These belong to the pipe method alone. Clearing them first keeps a calculation by
        // coefficients from showing pipe results left over from an earlier one.
        for (Extended* v : {&fLambdaRDPipe, &fZetaLRDPipe, &fReRDPipe, &fNetExpansionFactor, &fDpRD,
                            &fUFRMu2, &fUFRMpb})
            *v = NA();
        fUFRMFlowType = flUnknown;
        if (fUseFlowResistanceMethod)
            return CalculateQmTWithZeta(fLambdaRDPipe, fZetaLRDPipe, fReRDPipe, fNetExpansionFactor,
                                        fDpRD, fUFRMu2, fUFRMpb, fUFRMFlowType, fP, Getp0a(), fM,
                                        fDiP, fKappa, fz, fT, fRho, fcf, fLRDPipe, fkRDPipe,
                                        fZetaiRDPipe, fEta, GetKrG(), GetKrL(), GetTreatAsLiquid());
        // Without a coefficient the disc's KdL or KdG is taken.
        const Extended a0 = GetA0Valve(), kvi = GetKviAct();
        const Extended alpha = GetTreatAsLiquid() ? GetKdL() : GetKdG();
        double c, a;
        // Two special values steer what follows. Zero in both numbers means that the double route
        // does not apply and the extended formula at the end decides. NaN means a missing input
        // and ends in NA. Otherwise the capacity is the plain product: area 5000, coefficient 0.62
        // and factor 2 give 6200.
        if (!ExtendedAvail::InDouble(alpha, c) || !ExtendedAvail::InDouble(a0, a)) c = a = 0;
        if (std::isnan(a) || std::isnan(c)) return NA();
        if (const double f = CapacityFactorInDouble(kvi); !std::isnan(f) && a != 0 && c != 0)
            return ExtendedAvail::FromDouble(a * c * f);
        return CalculateQmT(NA(), a0, CapacityInput(kvi), GetKdG(), GetKdL());
    });
}

// Solves the capacity equation for the area that passes the demanded flow: 6200 / (0.62·2) = 5000.
// With a viscosity correction the Reynolds number needs the area itself, so the result is
// iterated. Without it one pass is enough, unless the inlet is two-phase.
Extended tRuptureDiscs::GetA0Calc() {
    // An omega state is worked out inside the pass: a two-phase inlet keeps
    // the loop.
    const bool onePass =
        WithoutViscosityCorrection() && !TwoPhaseInlet(fCalculatedPhase, fPhase);
    return FixedPoint(
        fA0Calc, ixA0Calc,
        [&] {
            if (GetNoFlow()) return NA();
            const Extended kvi = GetKviReq();
            const Extended alpha = GetTreatAsLiquid() ? GetKdL() : GetKdG();
            double c, q;
            if (!ExtendedAvail::InDouble(alpha, c) || !ExtendedAvail::InDouble(fQmE, q)) c = q = 0;
            if (std::isnan(q) || std::isnan(c)) return NA();
            if (const double f = CapacityFactorInDouble(kvi); !std::isnan(f) && q != 0 && c != 0)
                return ExtendedAvail::FromDouble(q / (c * f));
            return CalculateA0(NA(), fQmE, CapacityInput(kvi), GetKdG(), GetKdL());
        },
        onePass ? 1 : cMaxPasses);
}

Extended tRuptureDiscs::Getd0Calc() {
    return Result(fd0Calc, ixd0Calc, [&] { return UBasicCalculation::DiameterOfA(GetA0Calc()); });
}

Extended tRuptureDiscs::GetAlphaWCalc() {
    return Result(fAlphaWCalc, ixAlphaWCalc, [&]() -> Extended {
        // The same equation solved for the coefficient that the given area would need: 6200 /
        // (5000·2) = 0.62. The zero and NaN marks below have the same meaning as in GetQmT.
        if (GetNoFlow()) return NA();
        const Extended a0 = GetA0Valve(), kvi = GetKviReq2();
        double a, q;
        if (!ExtendedAvail::InDouble(a0, a) || !ExtendedAvail::InDouble(fQmE, q)) a = q = 0;
        if (std::isnan(a) || std::isnan(q)) return NA();
        if (const double f = CapacityFactorInDouble(kvi); !std::isnan(f) && a != 0 && q != 0)
            return ExtendedAvail::FromDouble(q / (a * f));
        TSIVCapacityInput in = CapacityInput(kvi);
        // Replaces the value filled in by CapacityInput, so that steam factor does not enter the
        // coefficient.
        in.xacp = 1;
        return CalculateAlphaW(a0, fQmE, in);
    });
}

Extended tRuptureDiscs::GetQmmax() {
    return Result(fQmmax, ixQmmax, [&]() -> Extended {
        const Extended qm = GetQmT();
        // Sizing counts on 90 % of the dischargeable flow; this is the full flow, so 9000 kg/h
        // becomes 10000. Velocities, noise and reaction force are taken at the full flow, not at
        // the reduced one.
        return IsAvail(qm) ? qm / cQmShare : NA();
    });
}

Extended tRuptureDiscs::Getu1() {
    return Result(fu1, ixu1, [&] {
        return UBasicCalculation::FlowVelocity(GetQmmax(), fRho, GetDiameterInUse());
    });
}

Extended tRuptureDiscs::Getu2() {
    return Result(fu2, ixu2, [&]() -> Extended {
        // Has to be read before fUFRMu2: in the pipe method that field is filled by the capacity
        // calculation this call starts. With coefficients, the density after the disc is
        // preferred, and the inlet density stands in for it just for a liquid that does not flash.
        const Extended qm = GetQmmax();
        if (fUseFlowResistanceMethod) return fUFRMu2;
        const Extended D = GetDiameterInUse();
        if (AreAvail({qm, frho2, D})) return UBasicCalculation::FlowVelocity(qm, frho2, D);
        if (AreAvail({qm, fRho, D}) && fCalculatedPhase == cpLiquid && !GetFlashing())
            return UBasicCalculation::FlowVelocity(qm, fRho, D);
        return NA();
    });
}

Extended tRuptureDiscs::Gett0() {
    return Result(ft0, ixt0, [&]() -> Extended {
        if (fCalculatedPhase == cpLiquid || fCalculatedPhase == cpZweiPhasig) return NA();
        return UBasicCalculation::CalculateT0(fT, fKappa, Getu1(), fcf);
    });
}

Extended tRuptureDiscs::GetFr() {
    return Result(fFr, ixFr, [&] {
        // Read first for the same reason as in Getu2: fUFRMpb below is a by-product of the
        // capacity calculation.
        const Extended qm = GetQmmax();
        const Extended p2 = fUseFlowResistanceMethod ? fUFRMpb : Getp0a();
        const Extended D = GetDiameterInUse();
        if (GetTreatAsLiquid() || ISO(fNorm))
            return UBasicCalculation::CalculateFrISO4126(qm, Getu2(), p2, fpu, D);
        return UBasicCalculation::CalculateFrAPI520(qm, fKappa, fT, fM, p2, fpu, D);
    });
}

// Computes sound power and sound pressure level together under the single entry ixLw, and both
// getters test that entry. A liquid has no value. An exception clears both levels so that they
// cannot come from different states.
void tRuptureDiscs::CalculateSound() {
    FCalcSet.MakeValid(ixLw);
    fLw = fLA = NA();
    try {
        if (fCalculatedPhase == cpLiquid) return;
        const Extended qm = GetQmmax();
        Extended Lw = NA();
        if (fNorm == svAd2000A2) {
            // For 10000 kg/h at 300 K this gives 17·1 + 50·2.477 − 15, about 125.9. The flow must
            // be positive for the logarithm.
            if (AreAvail({qm, fT}) && qm > 0)
                Lw = 17 * std::log10(qm / 1000) + 50 * std::log10(fT + cT0) - 15;
        } else {
            const Extended D = GetDiameterInUse(), u2 = Getu2();
            // The density is derived from flow, velocity and diameter, so that it fits the
            // velocity whichever method supplied it. With D = 100 mm, a density of 1 kg/m³ and 300
            // m/s the level is −20 − 0 + 198.2 − 53, about 125.2.
            const Extended rho2 = UBasicCalculation::FlowDensity(qm, u2, D);
            if (AreAvail({D, rho2, u2}))
                Lw = 20 * std::log10(D / 1000) - 10 * std::log10(1 / rho2) + 80 * std::log10(u2) -
                     53;
        }
        fLw = Checked(Lw);
        // Spreads the power over a half sphere of 1 m radius with the area 2π m², which takes off
        // about 8 dB: 125.9 becomes 117.9.
        if (IsAvail(fLw)) fLA = fLw - 10 * std::log10(2 * std::acos(Extended(-1)));
    } catch (const std::exception&) {
        fLw = fLA = NA();
    }
}

Extended tRuptureDiscs::GetLw() {
    if (!FCalcSet.GetValid(ixLw)) CalculateSound();
    return fLw;
}

Extended tRuptureDiscs::GetLA() {
    if (!FCalcSet.GetValid(ixLw)) CalculateSound();
    return fLA;
}

// ---------------------------------------------------------------------------------------------
// Flow state, omega iteration and mass flux

void tRuptureDiscs::CalculateFlowType() {
    // Both first: the omega iteration reads etaCr back while this runs.
    FCalcSet.MakeValid(ixFlowType);
    FCalcSet.MakeValid(ixetaCr);
    try {
        if (GetTreatAsLiquid()) {
            teSIVFlashType flash = ftUnknown;
            bool approximated = false;
            teSIVFlowType flow = flUnknown;
            Extended etaCr = fetaCr;
            const Extended pv = GetPv(), pa = Getp0a();
            // The order within this line matters. GetOmegaS may run the iteration that sets
            // fOmega1, so fOmega1 is read after it. The results of the call below go into locals
            // first and reach the fields when it has returned.
            const Extended omegaS = GetOmegaS(), omega1 = fOmega1, rho9 = Getrho9();
            CalculateFlashType(flash, approximated, flow, etaCr, fP, pv, pa, fPc, omega1, omegaS,
                               rho9, fCalculatedPhase, fPhase, fEnterAPI520, fNorm);
            fFlashType = flash;
            fFlashTypeApproximated = approximated;
            fFlowType = flow;
            fetaCr = Checked(etaCr);
        } else {
            fFlashType = ftUnknown;
            fFlashTypeApproximated = false;
            fetaCr = NA();
            if (fUseFlowResistanceMethod) {
                // Called for its side effect: the capacity calculation of the pipe method leaves
                // the flow type in fUFRMFlowType.
                GetQmT();
                fFlowType = fUFRMFlowType;
            } else {
                Extended Kb = NA();
                teSIVFlowType flow = flUnknown;
                // Just the flow type is wanted here; the factor itself is dropped and GetKbISO
                // works it out under its own entry.
                CalculateKbISO(Kb, flow, fNorm, Getp0a(), GetpStar(), GetCStar(), fKappa, GetetaB(),
                               false);
                fFlowType = flow;
            }
        }
    } catch (const std::exception&) {
        fFlashType = ftUnknown;
        fFlashTypeApproximated = false;
        fFlowType = flUnknown;
    }
}

teSIVFlowType tRuptureDiscs::GetFlowType() {
    if (!FCalcSet.GetValid(ixFlowType)) CalculateFlowType();
    return fFlowType;
}

// The flash type and its approximation mark have no entry of their own. They are written together
// with the flow type and are as current as ixFlowType.
teSIVFlashType tRuptureDiscs::GetFlashType() {
    if (!FCalcSet.GetValid(ixFlowType)) CalculateFlowType();
    return fFlashType;
}

bool tRuptureDiscs::GetFlashTypeApproximated() {
    if (!FCalcSet.GetValid(ixFlowType)) CalculateFlowType();
    return fFlashTypeApproximated;
}

Extended tRuptureDiscs::GetetaCr() {
    if (!FCalcSet.GetValid(ixetaCr)) CalculateFlowType();
    return fetaCr;
}

// Repeats the calculation of ω until storing it changes nothing more. ω needs the critical
// pressure ratio, whose calculation in turn reads ω, the density at 90 % and the flash state. The
// three entries are marked valid at the start of a pass, so those inner reads return the current
// values instead of starting the iteration anew.
void tRuptureDiscs::IterateOmega() {
    const bool omegaOverruled = FCalcSet.GetIsOverruled(ixOmegaS);
    const bool rho9Overruled = FCalcSet.GetIsOverruled(ixrho9);
    const bool nisoOverruled = FCalcSet.GetIsOverruled(ixNISO);
    for (int32_t pass = 0; pass < cMaxPasses; ++pass) {
        FCalcSet.MakeValid(ixOmegaS);
        FCalcSet.MakeValid(ixrho9);
        FCalcSet.MakeValid(ixNISO);
        Extended omega = fOmegaS;
        try {
            bool latentHeat = true;
            if (GetTreatAsLiquid()) {
                // Takes ω from the second density point first. A positive ω settles the matter and
                // clears NISO, which this way does not supply. Otherwise latentHeat stays true and
                // the formula with heat capacity and heat of evaporation follows.
                if (fEnterAPI520 == eaRho9 && GetFlashing()) {
                    Extended omega1 = fOmega1, rho9 = frho9, rho9l = frho9l, rho9v = frho9v;
                    CalculateOmega9(omega, omega1, rho9, rho9l, rho9v, fP, GetPv(), fs, fsV, fRho,
                                    fCalculatedPhase, fPhase, rho9Overruled, omegaOverruled,
                                    GetSCMS());
                    // The call works on locals so that an entered value survives: computed numbers
                    // are copied back where the value is not overruled. The two phase densities
                    // cannot be overruled and are taken over in any case.
                    if (!omegaOverruled) fOmega1 = omega1;
                    if (!rho9Overruled) frho9 = rho9;
                    frho9l = rho9l;
                    frho9v = rho9v;
                    if (IsAvail(omega) && omega > 0) {
                        latentHeat = false;
                        if (!nisoOverruled) fNISO = NA();
                    }
                }
                if (latentHeat) {
                    Extended omegaS = fOmegaS, omega1 = fOmega1, niso = fNISO;
                    CalculateOmegaS(omegaS, omega1, niso, fT, fP, GetPv(), Getp0a(), fRho, frhoL,
                                    frhoV, frhoG, fcp, fdHvT, fxMv, fKappa, fEta, GetetaCr(),
                                    fCalculatedPhase, fPhase, fNorm, omegaOverruled, nisoOverruled,
                                    GetNearCritPoint());
                    if (!omegaOverruled) {
                        omega = omegaS;
                        fOmega1 = omega1;
                    }
                    if (!nisoOverruled) fNISO = niso;
                }
            } else {
                // A gas or vapour has no ω, no density at 90 % and no NISO, so leftovers of an
                // earlier liquid are cleared, except for entered values.
                if (!omegaOverruled) {
                    omega = NA();
                    fOmega1 = NA();
                }
                if (!rho9Overruled) frho9 = NA();
                if (!nisoOverruled) fNISO = NA();
            }
        } catch (const std::exception&) {
            omega = NA();
            if (!omegaOverruled) fOmega1 = NA();
            if (!rho9Overruled) frho9 = NA();
            if (!nisoOverruled) fNISO = NA();
        }
        // An entered ω does not change, so one pass suffices. It still has to run, because it
        // supplies the density and NISO.
        if (omegaOverruled) return;
        SetPrivateOmegaS(Checked(omega));
        // The entry is still valid when the store left ω as it was. A differing ω has outdated the
        // pressure ratio and thereby this entry, and the next pass works with the new value.
        if (FCalcSet.GetValid(ixOmegaS)) return;
    }
    // An ω that never settles is no result.
    FCalcSet.MakeValid(ixOmegaS);
    // As in FixedPoint, the fields are cleared directly and the entry stays valid, so a case that
    // does not settle is not iterated again on every read.
    fOmegaS = fOmega1 = NA();
}

Extended tRuptureDiscs::GetOmegaS() {
    if (FCalcSet.GetShouldBecalculated(ixOmegaS)) IterateOmega();
    return fOmegaS;
}

// fOmega1 has no entry of its own. It is written along with ω, so ω is brought up to date first.
// Getrho9l and Getrho9v rely on Getrho9 in the same way.
Extended tRuptureDiscs::GetOmega1() {
    GetOmegaS();
    return fOmega1;
}

Extended tRuptureDiscs::Getrho9() {
    if (FCalcSet.GetShouldBecalculated(ixrho9)) IterateOmega();
    return frho9;
}

Extended tRuptureDiscs::Getrho9l() {
    Getrho9();
    return frho9l;
}

Extended tRuptureDiscs::Getrho9v() {
    Getrho9();
    return frho9v;
}

Extended tRuptureDiscs::GetNISO() {
    if (FCalcSet.GetShouldBecalculated(ixNISO)) IterateOmega();
    return fNISO;
}

// Finds the mass flux for the flow state at hand and, beside it, the state in the throat. Those
// side results are cleared before the test for an entered mass flux, since no throat state belongs
// to an entered value.
void tRuptureDiscs::CalculateGApi() {
    FCalcSet.MakeValid(ixgAPI);
    fpVC = ftVC = frhoVC = fcISO = NA();
    if (FCalcSet.GetIsOverruled(ixgAPI)) return;
    try {
        Extended g = NA();
        if (fCalculatedPhase == cpLiquid || fCalculatedPhase == cpZweiPhasig) {
            const teSIVFlashType flash = GetFlashType();
            if (flash == ftFlashHigh || flash == ftFlashLow) {
                // A flashing flow has three ways: integration if chosen, the formula for a
                // flashing liquid if the inlet is not two-phase and its vapour pressure does not
                // exceed the inlet pressure, and the two-phase formula otherwise. If one of these
                // two pressures is missing, the flashing-liquid formula is taken.
                const Extended pv = GetPv();
                if (fEnterAPI520 == eaIntegration)
                    g = uSafetyValves::CalculateGApiStored(uSafetyValves::StoreGapi(), fP, pv,
                                                           Getp0a(), fT, fRho, fs, fsV, fpVC, ftVC,
                                                           frhoVC, GetSCMS());
                else if (!TwoPhaseInlet(fCalculatedPhase, fPhase) &&
                         (!AreAvail({fP, pv}) || pv <= fP))
                    g = CalculateGApiFlash(fP, Getp0a(), pv, fRho, GetOmegaS(), GetetaCr(),
                                           GetetaB(), flash, GetFlowType());
                else
                    g = CalculateGApi2Phase(fP, fRho, GetOmegaS(), GetetaCr(), GetetaB(),
                                            GetFlowType(), fNorm);
            } else {
                // A liquid that does not flash is driven by the pressure difference across the
                // disc; the gas branch below passes the whole inlet pressure instead.
                g = CalculateGApi1Phase(Getdp(), fRho);
            }
        } else {
            g = CalculateGApi1Phase(fP, fRho);
        }
        fgAPI = Checked(g);
        // fcISO relates the mass flux to √(2·p·ρ) with the pressure in Pa. For 10 bar and 1000
        // kg/m³ the root is about 44721, so a mass flux of 22360 gives 0.5. The test keeps the
        // divisor above zero.
        if (ISO(fNorm) && AreAvail({fgAPI, fRho, fP}) && fRho > 0 && fP > 0)
            fcISO = fgAPI / std::sqrt(2 * fP * fRho * cBarToPa);
    } catch (const std::exception&) {
        fgAPI = NA();
    }
}

Extended tRuptureDiscs::GetgAPI() {
    // With an entered ISO mass flux the relation is turned round: 6000 at KdL = 0.6 gives 10000.
    // The call does not come back here through GetgISO, because the field fgISO is read directly.
    if (ISO(fNorm) && FCalcSet.GetIsOverruled(ixgISO)) {
        if (!FCalcSet.GetShouldBecalculated(ixgAPI)) return fgAPI;
        FCalcSet.MakeValid(ixgAPI);
        const Extended kd = GetKdL();
        fgAPI = AreAvail({fgISO, kd}) && kd > 0 ? Checked(fgISO / kd) : NA();
        return fgAPI;
    }
    if (FCalcSet.GetShouldBecalculated(ixgAPI)) CalculateGApi();
    return fgAPI;
}

Extended tRuptureDiscs::GetgISO() {
    return Overrulable(fgISO, ixgISO, [&]() -> Extended {
        const Extended kd = GetKdL(), g = GetgAPI();
        return AreAvail({kd, g}) ? kd * g : NA();
    });
}

// This value and the three throat values that follow have no entries; CalculateGApi sets them
// along with the mass flux. The call is there to bring them up to date.
Extended tRuptureDiscs::GetcISO() {
    GetgAPI();
    return fcISO;
}

Extended tRuptureDiscs::GetpVC() {
    GetgAPI();
    return fpVC;
}

Extended tRuptureDiscs::GettVC() {
    GetgAPI();
    return ftVC;
}

Extended tRuptureDiscs::GetrhoVC() {
    GetgAPI();
    return frhoVC;
}

// ---------------------------------------------------------------------------------------------
// Flow-resistance method

Extended tRuptureDiscs::GetDReq() {
    return Result(fDReq, ixDReq, [&]() -> Extended {
        // Has a value in the flow-resistance method alone; the coefficient method sizes through
        // GetA0Calc.
        if (!fUseFlowResistanceMethod || GetNoFlow()) return NA();
        return CalculateDReq(fP, Getp0a(), fM, fQmE, fKappa, fz, fT, fRho, fcf, fLRDPipe, fkRDPipe,
                             fZetaiRDPipe, fEta, GetKrG(), GetKrL(), GetTreatAsLiquid());
    });
}

Extended tRuptureDiscs::GetAReq() {
    return Result(fAReq, ixAReq, [&] { return UBasicCalculation::AreaOfD(GetDReq()); });
}

// The pipe values from here to GetDpRD are by-products of the capacity calculation. GetQmT is
// called to refresh them, and its own result is not needed.
Extended tRuptureDiscs::GetZetaLRDPipe() {
    GetQmT();
    return fZetaLRDPipe;
}

Extended tRuptureDiscs::GetReRDPipe() {
    GetQmT();
    return fReRDPipe;
}

Extended tRuptureDiscs::GetLambdaRDPipe() {
    GetQmT();
    return fLambdaRDPipe;
}

Extended tRuptureDiscs::GetNetExpansionFactor() {
    GetQmT();
    return fNetExpansionFactor;
}

Extended tRuptureDiscs::GetDpRD() {
    GetQmT();
    return fDpRD;
}

namespace {

// The resistance of the disc with the other resistances of the pipe.
Extended Zeta0(Extended ZetaiRDPipe, Extended KrG, Extended KrL, bool TreatAsLiquid) {
    // A disc has different resistances for liquid and gas. Without the matching one, or without
    // that of the pipe fittings, there is no sum, so a missing entry does not count as zero.
    const Extended Kr = TreatAsLiquid ? KrL : KrG;
    return AreAvail({ZetaiRDPipe, Kr}) ? ZetaiRDPipe + Kr : NA();
}

// The friction resistance λ·L/D of the pipe at diameter D and velocity w;
// 0 without a friction factor.
Extended ZetaL(Extended& Re, Extended& Lambda, Extended w, Extended Rho, Extended Eta, Extended D,
               Extended k, Extended L) {
    UBasicCalculation::CalculateReLambda(Re, Lambda, w, Rho, Eta, D, k);
    // The factor 1000 matches L in m to D in mm: λ = 0.02 over 3 m at 100 mm gives 0.6.
    return IsAvail(Lambda) ? Lambda * L * 1000 / D : 0;
}

// The gas of a pipe flow: molar mass, density and speed of sound from what
// is given.
struct TPipeGas {
    Extended M, Rho, c;
};

TPipeGas PipeGas(Extended P, Extended T, Extended M, Extended Rho, Extended Kappa, Extended cf) {
    TPipeGas g;
    // A given density wins over a given molar mass: M is then worked back from ρ, T and P, so the
    // three stay consistent even for a gas that is not ideal. Density and speed of sound are
    // filled in when missing. With M = 28, 10 bar, 300 K and κ = 1.4 they become about 11.2 kg/m³
    // and 353 m/s.
    g.M = AreAvail({Rho, T, P}) ? cRGas * Rho * (T + cT0) / (P * cBarToPa) : M;
    g.Rho = IsNA(Rho) && AreAvail({g.M, T, P}) ? g.M * P * cBarToPa / (cRGas * (T + cT0)) : Rho;
    g.c = IsNA(cf) && AreAvail({Kappa, T, g.M}) ? std::sqrt(Kappa * cRGas * (T + cT0) / g.M) : cf;
    return g;
}

// Two points of f = ζF − ζ, kept alternately, and the zero of their secant.
struct TSecant {
    Extended xa = NA(), fa = NA(), xb = NA(), fb = NA();
    void Keep(int32_t Count, Extended x, Extended f) {
        // Odd passes overwrite the first point and even passes the second, so the last two are at
        // hand.
        if (Count % 2 == 1) {
            xa = x;
            fa = f;
        } else {
            xb = x;
            fb = f;
        }
    }
    // Needs both points, so callers must have kept two before. Points (2, 1) and (3, −1) give 2.5.
    Extended Zero() const { return (xa * fb - xb * fa) / (fb - fa); }
};

} // namespace

Extended tRuptureDiscs::CalculateDReq(Extended P, Extended p0a, Extended M, Extended QmE,
                                      Extended Kappa, Extended z, Extended T, Extended Rho,
                                      Extended cf, Extended LRDPipe, Extended kRDPipe,
                                      Extended ZetaiRDPipe, Extended Eta, Extended KrG,
                                      Extended KrL, bool TreatAsLiquid) {
    try {
        if (IsNA(QmE)) return NA();
        // Sizing has to allow for the same 90 % share that CalculateQmTWithZeta takes off, so 9000
        // kg/h is sized as 10000. The extra factor adds one part in 10⁸, as much as the loop's
        // tolerance.
        const Extended Qm = QmE * 1.00000001L / cQmShare;
        const Extended zeta0 = Zeta0(ZetaiRDPipe, KrG, KrL, TreatAsLiquid);
        Extended Re = NA(), Lambda = NA();
        if (TreatAsLiquid) {
            if (!AreAvail({Qm, p0a, P, Rho, zeta0, Eta, LRDPipe}) || !(zeta0 >= 0) || !(p0a <= P) ||
                !(Qm > 0) || !(Rho > 0))
                return NA();
            // The liquid flow equation solved for D. For 10000 kg/h, 4 bar, 1000 kg/m³ and ζ = 10
            // it gives about 19.9 mm.
            const auto diameter = [&](Extended zeta) {
                return 1 / std::sqrt(cCQ * std::sqrt((P - p0a) * Rho / zeta) / Qm);
            };
            // A resistance sum of 0 is allowed here, so the first guess uses at least 0.01 to
            // avoid dividing by zero. From then on the pipe friction at the last diameter is
            // added: a new diameter changes velocity and friction, which is why the step is
            // repeated.
            Extended D = diameter(std::max(Extended(0.01L), zeta0)), Dold = D;
            int32_t count = 0;
            do {
                ++count;
                Dold = D;
                const Extended w = cCw * Qm / (Rho * Dold * Dold);
                D = diameter(zeta0 + ZetaL(Re, Lambda, w, Rho, Eta, Dold, kRDPipe, LRDPipe));
            } while (std::fabs(D / Dold - 1) >= 1e-8L && count < cMaxResistancePasses);
            // When the passes run out, a result still moving by no more than 1 part in 10⁴ is
            // accepted; beyond that there is none.
            if (count >= cMaxResistancePasses && std::fabs(D / Dold - 1) > 1e-4L) return NA();
            return Checked(Dold);
        }
        const TPipeGas gas = PipeGas(P, T, M, Rho, Kappa, cf);
        if (!AreAvail({P, p0a, gas.M, Qm, Kappa, zeta0, T, gas.Rho, gas.c, LRDPipe, Eta}))
            return NA();
        // Dstar is the diameter at which the gas would enter at the speed of sound. The start is
        // √2 times that, which means half the speed of sound at the inlet.
        Extended D = std::sqrt(2 * cCw * Qm / (gas.Rho * gas.c));
        const Extended Dstar = std::sqrt(cCw * Qm / (gas.Rho * gas.c));
        TSecant secant;
        for (int32_t count = 1;; ++count) {
            const Extended w = cCw * Qm / (gas.Rho * D * D);
            const Extended Ma1 = w / gas.c;
            const Extended tStag = UBasicCalculation::CalculateT0(T, Kappa, w, gas.c);
            // zeta is what disc and pipe resist with, zetaF below what the change from Ma1 to Ma2
            // allows. The diameter sought makes them equal. The lower bound keeps the division by
            // zeta possible.
            const Extended zeta = std::max(
                Extended(1e-10L), zeta0 + ZetaL(Re, Lambda, w, Rho, Eta, D, kRDPipe, LRDPipe));
            Extended Ma2 = NA(), p2 = NA();
            UBasicCalculation::CalculateMa2(Ma2, p2, tStag, Qm, Kappa, D, p0a, gas.M, z);
            const Extended zetaF = UBasicCalculation::ZetaFriedel(Ma1, Ma2, Kappa);
            if (!AreAvail({zetaF, D})) return NA();
            const Extended r = std::fabs(zetaF / zeta - 1);
            if (r < 1e-8L || count >= cMaxResistancePasses)
                return count >= cMaxResistancePasses && r > 0.01L ? NA() : Checked(D);
            secant.Keep(count, D, zetaF - zeta);
            // The first two steps shift D relative to Dstar and, starting above it, stay above it.
            // If zetaF is twice zeta, the flow could bear more resistance, and the distance
            // shrinks to 2^−0.4, about 76 %. From the third pass on two points are known and the
            // secant takes over.
            D = count >= 3 ? secant.Zero() : Dstar + (D - Dstar) * std::pow(zetaF / zeta, -0.4L);
        }
    } catch (const std::exception&) {
        return NA();
    }
}

Extended tRuptureDiscs::CalculateQmTWithZeta(Extended& Lambda, Extended& ZetaLOut, Extended& Re,
                                             Extended& NetExpansionFactor, Extended& DpRD,
                                             Extended& u2, Extended& pb, teSIVFlowType& FlowType,
                                             Extended P, Extended p0a, Extended M, Extended DiP,
                                             Extended Kappa, Extended z, Extended T, Extended Rho,
                                             Extended cf, Extended LRDPipe, Extended kRDPipe,
                                             Extended ZetaiRDPipe, Extended Eta, Extended KrG,
                                             Extended KrL, bool TreatAsLiquid) {
    // The outputs are cleared before anything is checked, so an early return leaves no values of
    // an earlier calculation. They refer to fields of the object, while the inputs are copies and
    // not affected.
    Lambda = ZetaLOut = Re = NetExpansionFactor = DpRD = u2 = pb = NA();
    FlowType = flUnknown;
    try {
        const Extended zeta0 = Zeta0(ZetaiRDPipe, KrG, KrL, TreatAsLiquid);
        if (TreatAsLiquid) {
            // Here the resistance must be above 0, unlike in CalculateDReq, because the first flow
            // is computed from it alone without friction.
            if (!AreAvail({DiP, p0a, P, Rho, zeta0, Eta, LRDPipe}) || !(zeta0 > 0) || !(p0a <= P) ||
                !(DiP > 0) || !(Rho > 0))
                return NA();
            const auto flow = [&](Extended zeta) {
                return cCQ * DiP * DiP * std::sqrt((P - p0a) * Rho / zeta);
            };
            Extended Qm = flow(zeta0), QmOld = Qm;
            int32_t count = 0;
            do {
                ++count;
                QmOld = Qm;
                u2 = cCw * Qm / (Rho * DiP * DiP);
                ZetaLOut = ZetaL(Re, Lambda, u2, Rho, Eta, DiP, kRDPipe, LRDPipe);
                Qm = flow(ZetaLOut + zeta0);
            } while (std::fabs(Qm / QmOld - 1) >= 1e-8L && count < cMaxResistancePasses);
            if (count >= cMaxResistancePasses && std::fabs(Qm / QmOld - 1) > 0.01L) {
                Lambda = ZetaLOut = Re = u2 = NA();
                return NA();
            }
            // The previous flow is returned because velocity, Reynolds number and friction were
            // worked out for it. The newer one differs by less than 1 part in 10⁸ when the loop
            // has converged.
            return Checked(cQmShare * QmOld);
        }
        const TPipeGas gas = PipeGas(P, T, M, Rho, Kappa, cf);
        if (!AreAvail({P, p0a, gas.M, DiP, Kappa, zeta0, T, gas.Rho, gas.c, LRDPipe, Eta}))
            return NA();
        // The flow at which the gas would enter the pipe at the speed of sound. The search starts
        // at half of it.
        const Extended Qstar = gas.c * gas.Rho * DiP * DiP / cCw;
        Extended Qm = Qstar / 2;
        TSecant secant;
        for (int32_t count = 1;; ++count) {
            const Extended w = cCw * Qm / (gas.Rho * DiP * DiP);
            const Extended Ma1 = w / gas.c;
            const Extended tStag = UBasicCalculation::CalculateT0(T, Kappa, w, gas.c);
            ZetaLOut = ZetaL(Re, Lambda, w, Rho, Eta, DiP, kRDPipe, LRDPipe);
            const Extended zeta = zeta0 + ZetaLOut;
            Extended Ma2 = NA();
            UBasicCalculation::CalculateMa2(Ma2, pb, tStag, Qm, Kappa, DiP, p0a, gas.M, z);
            const Extended zetaF = UBasicCalculation::ZetaFriedel(Ma1, Ma2, Kappa);
            if (!AreAvail({zetaF, Qm})) Qm = NA();
            const Extended r = IsAvail(Qm) ? std::fabs(zetaF / zeta - 1) : 1;
            if (IsNA(Qm) || r < 1e-8L || count >= cMaxResistancePasses) {
                // If the passes run out, a deviation of up to 1 % between the two resistances is
                // still accepted.
                if (count >= cMaxResistancePasses && r > 0.01L) Qm = NA();
                if (IsNA(Qm)) {
                    Re = Lambda = ZetaLOut = pb = NA();
                    return NA();
                }
                DpRD = P - pb;
                // The real flow divided by that of a fluid of constant density under the same
                // pressure loss. For D = 100 mm, 4 bar, 10 kg/m³ and ζ = 10 the latter is about
                // 25290 kg/h, so a flow of 20000 gives 0.79.
                NetExpansionFactor = std::sqrt(zeta / DpRD / gas.Rho) * Qm / (cCQ * DiP * DiP);
                const Extended T2 = UBasicCalculation::TofMa(Ma2, tStag, Kappa);
                // The speed of sound falls with the root of the absolute temperature. With Ma2 =
                // 1, 350 m/s at 300 K and an outlet at 250 K, the velocity is about 319.5 m/s.
                // Without an outlet temperature the inlet's speed of sound is used.
                u2 = IsAvail(T2) ? std::sqrt((T2 + cT0) / (T + cT0)) * Ma2 * gas.c : Ma2 * gas.c;
                FlowType = Ma2 == 1 ? flCritical : flSubcritical;
                return Checked(cQmShare * Qm);
            }
            secant.Keep(count, Qm, zetaF - zeta);
            // Three damped steps come before the secant. For a small resistance (κ = 1.4: ζ below
            // about 0.3) the flow lies close to Qstar, so the distance to Qstar is scaled, which
            // keeps a flow below Qstar from passing it. Otherwise the flow itself is scaled, more
            // gently up to ζ = 20. A ratio of 4 halves the distance at ζ = 0.2 and doubles the
            // flow at ζ = 30.
            if (count >= 4)
                Qm = secant.Zero();
            else if (zeta * Kappa * (Kappa + 1) < 1)
                Qm = Qstar - std::pow(zetaF / zeta, -0.5L) * (Qstar - Qm);
            else
                Qm = std::pow(zetaF / zeta, zeta <= 20 ? 0.3L : 0.5L) * Qm;
        }
    } catch (const std::exception&) {
        Lambda = ZetaLOut = Re = NetExpansionFactor = DpRD = u2 = pb = NA();
        FlowType = flUnknown;
        return NA();
    }
}

// ---------------------------------------------------------------------------------------------
// Burst pressures, operating ratio, design pressure and temperature dependence

namespace {

// 40 psi and 2 psi in bar: below 40 psi the burst tolerance is counted on the
// pressure itself, and 2 psi stands in for a tolerance that is not known.
constexpr Extended c40psi = 2.75790288L;
constexpr Extended c2psi = 0.137895144L;
constexpr Extended cLowestBurstTemperature = -253;

// Coefficients in ascending powers of the temperature, c[0] being the constant term. Above
// UpperLimit in °C the polynomial is not used. The table is indexed by material, so its entries
// must follow the order of tRDMatTDep, as the names in cRDMatTDep do.
struct TBurstPolynomial {
    Extended UpperLimit;
    std::array<Extended, 10> c;
};

// Burst pressure in % of that at 20 °C over the temperature in °C, by disc
// material.
constexpr TEnumArray<tRDMatTDep, TBurstPolynomial> cBurstPolynomials{{
    TBurstPolynomial{482, {108.6904L, -0.3618937L, 1.001812e-03L, 4.120030e-06L, -1.995691e-08L,
                           -4.306400e-11L, 2.550543e-13L, 2.945043e-17L, -1.191510e-18L,
                           1.235269e-21L}},
    TBurstPolynomial{171, {107.9070L, -0.2454311L, -4.274082e-04L, 6.979880e-06L, 6.795315e-08L,
                           -4.050858e-10L, -3.830380e-12L, 2.811516e-15L, 6.805125e-17L,
                           1.198293e-19L}},
    TBurstPolynomial{400, {103.7871L, -0.1403348L, 2.352639e-04L, 3.153946e-06L, -2.213419e-09L,
                           -1.086018e-10L, 2.407994e-13L, 7.189130e-16L, -2.820911e-18L,
                           2.432724e-21L}},
    TBurstPolynomial{600, {103.0147L, -0.1165722L, 2.020967e-04L, 1.663177e-06L, -1.478870e-09L,
                           -2.515536e-11L, 3.642525e-14L, 1.342091e-16L, -3.646315e-19L,
                           2.414053e-22L}},
    TBurstPolynomial{121, {104.5968L, -0.2297243L, 1.169645e-03L, 1.373484e-05L, -6.511184e-08L,
                           -1.760487e-09L, -4.093691e-12L, 5.544703e-14L, 3.259900e-16L,
                           5.013014e-19L}},
    TBurstPolynomial{482, {104.6110L, -0.1958698L, 1.907768e-04L, 3.765639e-06L, -4.367975e-09L,
                           -7.782588e-11L, 1.852775e-13L, 4.048054e-16L, -1.708354e-18L,
                           1.470489e-21L}},
    TBurstPolynomial{538, {101.6140L, -0.08583689L, 2.957116e-05L, 7.767977e-07L, 1.371521e-09L,
                           -1.854889e-11L, 6.523384e-15L, 1.360918e-16L, -2.717859e-19L,
                           1.541206e-22L}},
}};

// A ratio in per cent that is not positive is no ratio.
Extended PositiveOrNA(Extended x) {
    return IsAvail(x) && std::isfinite(x) && x > 0 ? x : NA();
}

} // namespace

// A pressure of 10 with 5 % gives 10.5 as maximum and 9.5 as minimum. The lower percentage is
// passed as a positive number.
Extended tRuptureDiscs::CalcMinMaxBP(bool Max, Extended Percent, Extended Pressure) {
    if (!AreAvail({Percent, Pressure})) return NA();
    return Max ? Pressure * (1 + Percent / 100) : Pressure * (1 - Percent / 100);
}

// Relates the operating gauge pressure to the lowest burst pressure, in per cent. With pOperate =
// 9, pu = 1 and MinBP = 10 the result is 80. The burst pressures count as gauge values, so only
// the operating pressure has the ambient pressure taken off.
Extended tRuptureDiscs::CalculateOperatingRatio(Extended MarkedBP, Extended MinBP, Extended MaxBP,
                                                Extended pOperate, Extended pu, Extended SpecBP,
                                                Extended BurstTolerance, TeSIVNorm Norm) {
    if (!AreAvail({pOperate, pu, MinBP})) return NA();
    const Extended d = IsAvail(MarkedBP) ? MarkedBP : SpecBP;
    const Extended gauge = (pOperate - pu) * 100;
    Extended divisor = MinBP;
    // For low pressures under API the burst tolerance is taken off the divisor as well. With
    // SpecBP = MinBP = 2 and 5 %, e is 0.1 and the divisor 1.9, so a gauge pressure of 1 gives
    // 52.6 % instead of 50 %. The marked pressure decides if there is one, else the specified one.
    if (API(Norm) && !(MinBP > c40psi)) {
        const Extended e = AreAvail({SpecBP, BurstTolerance})
                               ? std::min(c40psi, SpecBP) * BurstTolerance / 100
                               : c2psi;
        if ((IsAvail(MaxBP) && MaxBP <= c40psi) || IsNA(d) || d < c40psi) divisor = MinBP - e;
    }
    if (divisor == 0) return NA();
    return PositiveOrNA(gauge / divisor);
}

Extended tRuptureDiscs::CalculateSpecBP2(bool tDependence, tRDMatTDep MatTDep,
                                         tRDBasicType BasicType, Extended SpecBP, Extended tBurst,
                                         Extended tBurst2) {
    if (!tDependence || (BasicType != rdbtF && BasicType != rdbtR)) return NA();
    if (!AreAvail({SpecBP, tBurst, tBurst2})) return NA();
    const Extended f1 = CalculateRelativeBurstPressure(MatTDep, tBurst);
    const Extended f2 = CalculateRelativeBurstPressure(MatTDep, tBurst2);
    if (!AreAvail({f1, f2}) || f1 == 0) return NA();
    // Scales by the ratio of the two relative strengths: 10 bar at f1 = 100 and f2 = 80 becomes 8
    // bar. For a reverse-acting disc the line below gives 0.6·8 + 0.4·10 = 8.8 bar.
    const Extended scaled = SpecBP * f2 / f1;
    // A reverse-acting disc follows the material only part of the way.
    return BasicType == rdbtR ? 0.6L * scaled + 0.4L * SpecBP : scaled;
}

// Temperatures outside the range of the polynomial give NA, since a polynomial of degree nine runs
// away quickly there; both limits themselves still count. The material is checked against the
// table size before it is used as an index.
Extended tRuptureDiscs::CalculateRelativeBurstPressure(tRDMatTDep MatTDep, Extended t) {
    if (IsNA(t) || static_cast<std::size_t>(MatTDep) >= cBurstPolynomials.size()) return NA();
    const TBurstPolynomial& poly = cBurstPolynomials[MatTDep];
    if (t < cLowestBurstTemperature || t > poly.UpperLimit) return NA();
    Extended sum = 0;
    // Horner's scheme from the highest power down. At t = 0 just c[0] remains, 108.69 for the
    // first material.
    for (auto c = poly.c.rbegin(); c != poly.c.rend(); ++c) sum = sum * t + *c;
    return sum;
}

// The tolerance in per cent by disc type and specified burst pressure. Without a pressure each
// type gets the value of its highest pressure range.
Extended tRuptureDiscs::CalculateISOTolerance(tISORDType ISORDType, Extended SpecBP) {
    const Extended x = SpecBP;
    const bool known = IsAvail(x);
    switch (ISORDType) {
    case ISOrdtF:
    case ISOrdtFC:
    case ISOrdtFV:
    case ISOrdtCF:
        if (!known) return 10;
        // At 1 bar the middle range gives 15 + 15·0.5 = 22.5 %. It ends just above 15 % and drops
        // to 10 % at 1.5 bar.
        return x < 0.5L ? 50 : x < 1.5L ? 15 + 15 * (1.5L - x) : 10;
    case ISOrdtFM:
        if (!known) return 5;
        // 10 / x per cent is a constant 0.1 bar: 20 % at 0.5 bar. The ranges join without a step
        // at 0.2 and 2 bar.
        return x <= 0.2L ? 50 : x < 2 ? 10 / x : 5;
    case ISOrdtRV:
    case ISOrdtRS:
        if (!known) return 5;
        // A constant 0.15 bar in the middle range: 15 % at 1 bar, joining 50 % at 0.3 bar and 5 %
        // at 3 bar.
        return x <= 0.3L ? 50 : x < 3 ? 15 / x : 5;
    case ISOrdtRA:
        if (!known) return 5;
        return x < 1 ? 15 : x < 2 ? 10 : 5;
    case ISOrdtRM:
        if (!known) return 5;
        // Like the types above up to 1 bar, for example 30 % at 0.5 bar, but then 15 % is held
        // until 3 bar.
        return x <= 0.3L ? 50 : x < 1 ? 15 / x : x < 3 ? 15 : 5;
    case ISOrdtRC:
        if (!known) return 5;
        return x < 0.5L ? 15 : x < 3 ? 10 : 5;
    case ISOrdtG:
        if (!known) return 10;
        return x < 0.5L ? 25 : 10;
    }
    return NA();
}

Extended tRuptureDiscs::RatedBP(bool Max, Extended Pressure) const {
    // API works with the manufacturing design range, the other standards with the tolerances. The
    // pressure is a parameter so that the same choice serves both burst temperatures.
    const Extended percent = API(fNorm) ? (Max ? fAPIPosMDR : fAPINegMDR)
                                        : (Max ? fISOPosTolerance : fISONegTolerance);
    return CalcMinMaxBP(Max, percent, Pressure);
}

Extended tRuptureDiscs::GetMinRatedBP() {
    return Result(fMinRatedBP, ixMinRatedBP, [&] { return RatedBP(false, fSpecBP); });
}

Extended tRuptureDiscs::GetMaxRatedBP() {
    return Result(fMaxRatedBP, ixMaxRatedBP, [&] { return RatedBP(true, fSpecBP); });
}

Extended tRuptureDiscs::GetMinRatedBP2() {
    return Result(fMinRatedBP2, ixMinRatedBP2, [&] { return RatedBP(false, GetSpecBP2()); });
}

Extended tRuptureDiscs::GetMaxRatedBP2() {
    return Result(fMaxRatedBP2, ixMaxRatedBP2, [&] { return RatedBP(true, GetSpecBP2()); });
}

Extended tRuptureDiscs::GetAPIMaxBP() {
    return Result(fAPIMaxBP, ixAPIMaxBP, [&]() -> Extended {
        const Extended rated = GetMaxRatedBP();
        if (!API(fNorm) || !AreAvail({rated, fBurstTolerance})) return NA();
        // Up to 40 psi the tolerance is a share of the specified pressure, above that of the rated
        // one. SpecBP = 2 with a rated 2.2 and 5 % gives 2.3; SpecBP = 10 with 10.5 gives 11.025.
        const Extended p = IsAvail(fSpecBP) && fSpecBP <= c40psi
                               ? rated + fSpecBP * fBurstTolerance / 100
                               : CalcMinMaxBP(true, fBurstTolerance, rated);
        return PositiveOrNA(p);
    });
}

Extended tRuptureDiscs::GetAPIMinBP() {
    return Result(fAPIMinBP, ixAPIMinBP, [&]() -> Extended {
        const Extended rated = GetMinRatedBP();
        if (!API(fNorm) || !AreAvail({rated, fBurstTolerance})) return NA();
        const Extended p = IsAvail(fSpecBP) && fSpecBP <= c40psi
                               ? rated - fSpecBP * fBurstTolerance / 100
                               : CalcMinMaxBP(false, fBurstTolerance, rated);
        // A tolerance larger than the rated pressure ends at 0, which is still a usable lower
        // limit. The maximum above turns such a value into NA instead.
        return IsAvail(p) && p < 0 ? 0 : p;
    });
}

Extended tRuptureDiscs::GetOperatingRatio() {
    return Result(fOperatingRatio, ixOperatingRatio, [&] {
        return CalculateOperatingRatio(fAPIMarkedBP, GetMinRatedBP(), GetMaxRatedBP(), fpOperate,
                                       fpu, fSpecBP, fBurstTolerance, fNorm);
    });
}

Extended tRuptureDiscs::GetOperatingRatio2() {
    return Result(fOperatingRatio2, ixOperatingRatio2, [&] {
        // The same equation as for the first burst temperature, fed with the pressures at the
        // second. The marked pressure is shared by both.
        return CalculateOperatingRatio(fAPIMarkedBP, GetMinRatedBP2(), GetMaxRatedBP2(),
                                       fpOperate, fpu, GetSpecBP2(), fBurstTolerance, fNorm);
    });
}

Extended tRuptureDiscs::GetDesignPressure() {
    return Overrulable(fDesignPressure, ixDesignPressure, [&]() -> Extended {
        const bool api = API(fNorm);
        const Extended neg = api ? fAPINegMDR : fISONegTolerance;
        const Extended pos = api ? fAPIPosMDR : fISOPosTolerance;
        const Extended minRated = GetMinRatedBP();
        // The percentages together must stay below 100, or the divisor below would be zero or
        // negative.
        if (!AreAvail({minRated, neg, pos, fpu}) || !(neg + pos < 100)) return NA();
        // Scales the lowest rated pressure up by both percentages and adds the ambient pressure,
        // which makes it absolute: 9 bar with 5 % each and pu = 1 gives 9·100/90 + 1 = 11 bar.
        return minRated * 100 / (100 - neg - pos) + fpu;
    });
}

Extended tRuptureDiscs::GetSpecBP2() {
    return Result(fSpecBP2, ixSpecBP2, [&] {
        return CalculateSpecBP2(ftDependence, fRDMatTDep, GetRDBasicType(), fSpecBP, ftBurst,
                                ftBurst2);
    });
}

// ---------------------------------------------------------------------------------------------
// Tables

namespace uRuptureDiscs {

namespace {

constinit const TResourceString rsNoFlashType{u"", u""};
constinit const TResourceString rsFlashingAtTheNarrowestSection{
    u"rsFlashingAtTheNarrowestSection", u"Flashing im engsten Stroemungsquerschnitt"};

constinit const TResourceString rsAPIrdtFAM{u"rsAPIrdtFAM", u"Zugbelastet, Metall"};
constinit const TResourceString rsAPIrdtFAS{u"rsAPIrdtFAS", u"Zugbelastet, mit Vorkerbungen"};
constinit const TResourceString rsAPIrdtFACD{u"rsAPIrdtFACD",
                                             u"Zugbelastet, zusammengesetzt, gewoelbt"};
constinit const TResourceString rsAPIrdtFACF{u"rsAPIrdtFACF",
                                             u"Zugbelastet, zusammengesetzt, flach"};
constinit const TResourceString rsAPIrdtRA{u"rsAPIrdtRA", u"Umkehrberstscheibe"};
// Shared by the disc types of both standards.
constinit const TResourceString rsRDGraphite{u"rsRDGraphite", u"Graphitberstscheibe"};
constinit const TResourceString rsRDConcave{u"rsRDConcave", u"Konkav"};

constinit const TResourceString rsISOrdtFC{u"rsISOrdtFC", u"Konkav, zusammengesetzt"};
constinit const TResourceString rsISOrdtFV{u"rsISOrdtFV", u"Konkav, mit Vorkerbungen"};
constinit const TResourceString rsISOrdtFM{u"rsISOrdtFM", u"Konkav, mit Messeranordnung"};
constinit const TResourceString rsISOrdtRV{u"rsISOrdtRV", u"Konvex, mit Vorkerbungen"};
constinit const TResourceString rsISOrdtRA{u"rsISOrdtRA", u"Konvex, Abstreif- oder Abreissprinzip"};
constinit const TResourceString rsISOrdtRM{u"rsISOrdtRM", u"Konvex, mit Messeranordnung"};
constinit const TResourceString rsISOrdtRS{u"rsISOrdtRS", u"Konvex, Abscherprinzip"};
constinit const TResourceString rsISOrdtRC{u"rsISOrdtRC", u"Konvex, zusammengesetzt"};
constinit const TResourceString rsISOrdtCF{u"rsISOrdtCF", u"Eben, zusammengesetzt"};

constinit const TResourceString rsRDConvex{u"rsRDConvex", u"Konvex"};
constinit const TResourceString rsRDGraphiteType{u"rsRDGraphiteType", u"Graphit"};

constinit const TResourceString rsrdmtSteel{u"rsrdmtSteel", u"Edelstahl"};
constinit const TResourceString rsrdmtAluminium{u"rsrdmtAluminium", u"Aluminium"};
constinit const TResourceString rsrdmtNickel{u"rsrdmtNickel", u"Nickel"};
constinit const TResourceString rsrdmtInconel{u"rsrdmtInconel", u"Inconel"};
constinit const TResourceString rsrdmtSilver{u"rsrdmtSilver", u"Silber"};
constinit const TResourceString rsrdmtMonel{u"rsrdmtMonel", u"Monel"};
constinit const TResourceString rsrdmtHastelloyC{u"rsrdmtHastelloyC", u"Hastelloy C"};

constinit const TResourceString rsntSetThrough{u"rsntSetThrough", u"Durchgesteckt"};
constinit const TResourceString rsntSetIn{u"rsntSetIn", u"Eingesetzt"};
constinit const TResourceString rsntRounded{u"rsntRounded", u"Eingesetzt, abgerundet"};

} // namespace

// In these tables the position stands for the enumerator, so a new enumerator needs its text at
// the same place. Two of the flash texts are shared with the safety valves.
const TEnumArray<teSIVFlashType, const TResourceString*, 4> cSIVFlashType{
    {&rsNoFlashType, &uSafetyValves::rsAllLiquidFlow, &rsFlashingAtTheNarrowestSection,
     &uSafetyValves::rsFlashingUpstreamOfThroat}};
const TEnumArray<tAPIRDType, const TResourceString*> cAPIRDType{
    {&rsAPIrdtFAM, &rsAPIrdtFAS, &rsAPIrdtFACD, &rsAPIrdtFACF, &rsAPIrdtRA, &rsRDGraphite}};
// ISOrdtCF comes last, after graphite, and not beside the other types under tension. The order is
// that of the enumeration, on which the range test in GetRDBasicType relies as well.
const TEnumArray<tISORDType, const TResourceString*> cISORDType{
    {&rsRDConcave, &rsISOrdtFC, &rsISOrdtFV, &rsISOrdtFM, &rsISOrdtRV, &rsISOrdtRA, &rsISOrdtRM,
     &rsISOrdtRS, &rsISOrdtRC, &rsRDGraphite, &rsISOrdtCF}};
const TEnumArray<tRDBasicType, const TResourceString*> cRDBasicType{
    {&rsRDConcave, &rsRDConvex, &rsRDGraphiteType}};
// Must keep the order of cBurstPolynomials, or a material would be shown with the strength curve
// of another.
const TEnumArray<tRDMatTDep, const TResourceString*> cRDMatTDep{
    {&rsrdmtSteel, &rsrdmtAluminium, &rsrdmtNickel, &rsrdmtInconel, &rsrdmtSilver, &rsrdmtMonel,
     &rsrdmtHastelloyC}};
const TEnumArray<teNozzleType, const TResourceString*> cNozzleType{
    {&rsntSetThrough, &rsntSetIn, &rsntRounded}};

} // namespace uRuptureDiscs
