/*
 * Sizes and rates a safety valve: from the inlet state, the set and back pressures and the valve
 * data it works out correction factors, discharge coefficients, mass flux, capacity, required area
 * and suggested lift. Setters store a value and let the value set mark the results that depend on
 * it as outdated; getters then calculate on reading and cache, pulling their own inputs through
 * other getters. Several quantities depend on each other (omega and the critical ratio, capacity
 * and its viscosity correction), and their getters mark the result valid before calculating so
 * that the inner read returns the current estimate. An input or result that is not available is
 * the undefined value and passes on as such. Integrated mass fluxes are kept in one store shared
 * by the valves of the process.
 */
#include "modules/safetyvalves/uSafetyValves.h"

#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/MathUtil.h"
#include "core/database/UDBInterface.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uDataSubstances.h"
#include "modules/safetyvalves/SCMSiRd.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"
#include "modules/safetyvalves/uCalcKs.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using namespace MathUtil;
using namespace uSiRDFunctions;
using CalcSetStore::Checked;

// The entries stay in the array but are out of reach while the count is 0. The last index of -1
// makes the next Store write slot 0.
void tStoreGapiStore::Reset() {
    fActIndex = 0;
    fLastIndex = -1;
    fCount = 0;
}

// Two states are the same when the six inputs agree to 6 significant digits; the temperature has a
// comparison of its own. The index must lie below fCount, as later slots hold no result.
bool tStoreGapiStore::Matches(int32_t index, Extended p, Extended p0a, Extended t, Extended rho,
                              Extended s, Extended sv) const {
    const tGAPIStore& e = fStore[size_t(index)];
    return MathUtil::Equal(e.p, p, 6) && MathUtil::Equal(e.p0a, p0a, 6) &&
           MathUtil::EqualTemp(e.t, t, 6) && MathUtil::Equal(e.rho, rho, 6) &&
           MathUtil::Equal(e.s, s, 6) && MathUtil::Equal(e.sv, sv, 6);
}

// On a hit the entry becomes the active one, which is how Get knows what to return. The active
// entry is tried first, because repeated reads usually ask for the state just found or stored. A
// miss leaves the active index as it was.
bool tStoreGapiStore::Search(Extended p, Extended p0a, Extended t, Extended rho, Extended s,
                             Extended sv) {
    // Without this test an empty store would compare the inputs with slot 0, which has not been
    // written yet.
    if (fCount == 0) return false;
    if (Matches(fActIndex, p, p0a, t, rho, s, sv)) return true;
    for (int32_t i = 0; i < fCount; ++i) {
        if (i == fActIndex) continue;
        if (Matches(i, p, p0a, t, rho, s, sv)) {
            fActIndex = i;
            return true;
        }
    }
    return false;
}

// Fills the array as a ring: with three slots the writes would go to 0, 1, 2 and then 0 again,
// replacing the oldest entry. The new entry also becomes the active one, so a Get straight after
// reads it.
void tStoreGapiStore::Store(Extended p, Extended p0a, Extended t, Extended rho, Extended s,
                            Extended sv, Extended g, Extended pVC, Extended tVC, Extended rhoVC) {
    const int32_t size = int32_t(fStore.size());
    fLastIndex = fLastIndex + 1 >= size ? 0 : fLastIndex + 1;
    fStore[size_t(fLastIndex)] = {p, p0a, t, rho, s, sv, g, pVC, tVC, rhoVC};
    // The count stops at the array size, since from then on each write replaces an entry instead
    // of adding one.
    if (fCount < size) ++fCount;
    fActIndex = fLastIndex;
}

// Returns the active entry without comparing anything, so a successful search or a Store must come
// directly before it.
void tStoreGapiStore::Get(Extended& g, Extended& pVC, Extended& tVC, Extended& rhoVC) const {
    const tGAPIStore& e = fStore[size_t(fActIndex)];
    g = e.g;
    pVC = e.pVC;
    tVC = e.tVC;
    rhoVC = e.rhoVC;
}

// ---------------------------------------------------------------------------------------------
// tSafetyValves

namespace {

// 50 psig: below it API 520 gives no back-pressure correction for bellows.
constexpr Extended cKbAPIMinSetPressure = 4.4606286465L;
// The pressure-medium coefficients of steam below this pressure hold the
// discharge to 1.0 bar absolute.
constexpr Extended cXacpTablePressure = 2;
constexpr Extended cXacpTableBackPressure = 1.0L;

// Holds a curve factor between 0 and 1: 1.03 becomes 1 and -0.02 becomes 0. An undefined value is
// handed on so that the caller can still detect it, and is not turned into a number.
Extended Clamp01(Extended v) {
    return IsAvail(v) ? std::clamp(v, Extended(0), Extended(1)) : v;
}

// Back-pressure correction of a gas at the back pressure pb, by the formula
// of ISO 4126: 1 while the flow is choked.
Extended KbAt(Extended pb, Extended P, Extended kappa) {
    // The inlet pressure is a divisor below, so zero and negative values end here together with
    // the undefined ones.
    if (!AreAvail({pb, P, kappa}) || !(P > 0)) return NA();
    const Extended pStar = uDataSubstances::CalculatepStar(kappa, P);
    const Extended CStar = uDataSubstances::CalculateCStar(kappa, 1);
    Extended Kb = NA();
    // The function also reports the flow state. It goes into a local variable and is dropped, so
    // this helper leaves the flow type of a valve untouched.
    teSIVFlowType flow = flUnknown;
    CalculateKbISO(Kb, flow, svISO4126, pb, pStar, CStar, kappa, pb / P, false);
    return Kb;
}

} // namespace

// Declares which values each result is calculated from. A getter that starts to read another value
// needs that value in its rule as well, or the cached result would survive a change of it.
tSafetyValves::tSafetyValves(QObject* AOwner) : QObject(AOwner) {
    // These inputs start as undefined, not as zero. A back pressure not yet entered thus makes
    // GetNoFlow answer false, and missing coefficients are recognised by the availability tests.
    fp0a = NA();
    frho9 = NA();
    fAlphaWLiquid = NA();
    fAlphaWGas = NA();
    fkASMELiquid = NA();
    fkASMEGas = NA();

    TCalcSet& c = FCalcSet;
    // Area and diameter are each derived from the other, depending on ixA0ord0, so the two rules
    // form a cycle. Only one direction is calculated for a given switch setting.
    c.AddRule(ixd0Valve, {ixA0Valve, ixA0ord0});
    c.AddRule(ixA0Valve, {ixd0Valve, ixA0ord0});
    c.AddRule(ixQmMax, {ixQmT});
    c.AddRule(ixPaeMax, {ixpu, ixMAWP, ixpsp, ixmaxdp2});
    // The relieving pressure follows the set pressure and the accumulation. Most
    // pressure-dependent rules name ixP and so reach these two inputs through it.
    c.AddRule(ixP, {ixpsp, ixAccumulation});
    // The capacity equations read the factor they share as well as each of
    // its inputs, through which their fixed points' walks run as before.
    c.AddRule(ixCapacityFactor, {ixPhase, ixNorm, ixP, ixx, ixKw, ixKbAPI, ixKbISO, ixCStar,
                                 ixUseSteamEq, ixKsh, ixKn, ixKc, ixgAPI, ixxacp});
    c.AddRule(ixQmT,
              {ixPhase, ixNorm, ixA0Valve, ixalphaWMix, ixP, ixKviAct, ixx, ixKw, ixKbAPI, ixKbISO,
               ixCStar, ixUseSteamEq, ixKsh, ixKn, ixKc, ixgAPI, ixxacp, ixCapacityFactor, ixp0a});
    c.AddRule(ixA0Calc,
              {ixPhase, ixNorm, ixQmE, ixalphaWMix, ixP, ixKviReq, ixx, ixKw, ixKbAPI, ixKbISO,
               ixCStar, ixUseSteamEq, ixKsh, ixKn, ixKc, ixgAPI, ixxacp, ixCapacityFactor, ixp0a});
    c.AddRule(ixAlphaWCalc,
              {ixPhase, ixNorm, ixQmE, ixA0Valve, ixP, ixKviReq2, ixx, ixKw, ixKbAPI, ixKbISO,
               ixKsh, ixKn, ixKc, ixgAPI, ixCStar, ixUseSteamEq, ixxacp, ixCapacityFactor, ixp0a});
    c.AddRule(ixFr, {ixPhase, ixQmMax, ixu2, ixp0a, ixpu, ixDN2, ixNorm, ixKappa, ixT, ixM});
    c.AddRule(ixdp, {ixP, ixp0a});
    // psi names the ratio and not the two pressures; a change of either arrives by way of ixetaB.
    c.AddRule(ixpsi, {ixPhase, ixetaB, ixKappa});
    c.AddRule(ixAlphaWxLiquid, {ixAlphaWLiquid, ixkASMELiquid, ixetaB, ixd0Valve, ixhMaxValve,
                                ixPolyP0aL, ixPolyhL, ixNorm});
    c.AddRule(ixAlphaWxGas, {ixAlphaWGas, ixkASMEGas, ixetaB, ixd0Valve, ixhMaxValve, ixPolyP0aG,
                             ixPolyhG, ixNorm});
    c.AddRule(ixhSugg, {ixNorm, ixPhase, ixQmT, ixQmE, ixhMaxValve, ixd0Valve, ixPolyhL, ixPolyhG});
    c.AddRule(ixu2, {ixQmMax, ixrho2, ixDN2, ixRho, ixPhase, ixp0a, ixPv});
    c.AddRule(ixu1, {ixQmMax, ixRho, ixDN1, ixd0Valve});
    // The viscosity factor, the Reynolds number and the capacity form a cycle: ixQmT reads
    // ixKviAct, that reads ixReAct, and that reads ixQmT again. GetQmT resolves it by repeated
    // passes. ixA0Calc with ixKviReq and ixReReq is built the same way.
    c.AddRule(ixKviAct, {ixReAct, ixNorm, ixPhase});
    c.AddRule(ixKviReq, {ixReReq, ixNorm, ixPhase});
    c.AddRule(ixKviReq2, {ixReReq2, ixNorm, ixPhase});
    c.AddRule(ixReAct, {ixNorm, ixPhase, ixEta, ixQmT, ixA0Valve});
    c.AddRule(ixReReq, {ixNorm, ixPhase, ixEta, ixQmE, ixA0Calc});
    c.AddRule(ixReReq2, {ixNorm, ixPhase, ixEta, ixQmE, ixAlphaWCalc});
    c.AddRule(ixKw, {ixNorm, ixPhase, ixpsp, ixp0a, ixBellowsUsed, ixBellows, ixPolyP0aL});
    c.AddRule(ixKbAPI, {ixNorm, ixPhase, ixpsp, ixp0a, ixBellowsUsed, ixBellows, ixAccumulation,
                        ixPolyP0aG, ixFlowType});
    c.AddRule(ixKbISO, {ixNorm, ixPhase, ixP, ixetaB, ixpStar, ixCStar, ixKappa, ixFlowType});
    c.AddRule(ixKsh, {ixUseSteamEq, ixT, ixP});
    c.AddRule(ixKn, {ixUseSteamEq, ixP});
    c.AddRule(ixrho9,
              {ixP, ixPv, ixPl, ixs, ixsV, ixRho, ixPhase, ixCalculatedPhase, ixFlowType, ixNorm});
    c.AddRule(ixOmegaS, {ixrho9,
                         ixNISO,
                         ixNearCritPoint,
                         ixT,
                         ixP,
                         ixPv,
                         ixp0a,
                         ixRho,
                         ixrhoL,
                         ixrhoV,
                         ixrhoG,
                         ixcp,
                         ixdHvT,
                         ixxMv,
                         ixEta,
                         ixetaCr,
                         ixPhase,
                         ixNorm,
                         ixCalculatedPhase,
                         ixFlowType,
                         ixKappa});
    c.AddRule(ixNearCritPoint, {ixCalculatedPhase, ixP, ixT, ixPc, ixTc});
    c.AddRule(ixgISO, {ixgAPI, ixalphaWMix});
    c.AddRule(ixt0, {ixCalculatedPhase, ixT, ixu1, ixcf, ixKappa, ixPhase});
    // CalculateFlowType produces both values in one run, so they need the same inputs. Both also
    // read ixOmegaS while omega reads the flow type, and it is this cycle that tells IterateOmega
    // whether another pass is due.
    for (const int32_t target : {int32_t(ixFlowType), int32_t(ixetaCr)})
        c.AddRule(target, {ixNorm, ixP, ixPv, ixp0a, ixPc, ixOmegaS, ixCalculatedPhase, ixPhase,
                           ixpStar, ixCStar, ixKappa, ixetaB, ixrho9});
    c.AddRule(ixetaB, {ixP, ixp0a});
    c.AddRule(ixalphaWMix, {ixNorm, ixOmegaS, ixetaCr, ixetaB, ixRho, ixrhoL, ixrhoG, ixxMv,
                            ixAlphaWxLiquid, ixAlphaWxGas, ixPhase, ixCalculatedPhase, ixFlowType});
    // The stored back pressure is an input, but Getp0a limits what it returns by the relieving
    // pressure. A change of P therefore has to reach the readers of p0a too.
    c.AddRule(ixp0a, {ixP});
    c.AddRule(ixpStar, {ixP, ixKappa});
    c.AddRule(ixCStar, {ixKappa});
    c.AddRule(ixPhi, {ixA0Valve, ixAlphaWxGas, ixP, ixdhvp, ixxacp});
    c.AddRule(ixxacp, {ixP, ixT, ixQmT, ixA0Valve, ixalphaWMix, ixx, ixKbAPI, ixNorm, ixUseSteamEq,
                       ixPhase, ixKbISO});
    // The mass flux has two sets of inputs, depending on the calculation method, so its rule is
    // set apart where SetEnterAPI520 can set it again.
    SetGApiRule();
    // Notifications depend on this flag, which is set last, once the rules stand.
    fActive = true;
}

tSafetyValves::~tSafetyValves() = default;

void tSafetyValves::SetGApiRule() {
    // The integration reads the inlet temperature, vapour pressure and
    // density as well (and a liquid that does not flash the density).
    if (fEnterAPI520 == eaIntegration)
        FCalcSet.AddRule(ixgAPI, {ixCalculatedPhase, ixNorm, ixFlowType, ixP, ixp0a, ixgISO, ixs,
                                  ixsV, ixT, ixPv, ixRho});
    else
        FCalcSet.AddRule(ixgAPI,
                         {ixCalculatedPhase, ixNorm, ixPhase, ixFlowType, ixP, ixp0a, ixetaCr,
                          ixetaB, ixPv, ixOmegaS, ixdp, ixRho, ixalphaWMix, ixgISO});
}

// Hands over to a shared helper together with fActive, so a valve that is not active notifies no
// one.
void tSafetyValves::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

// ---------------------------------------------------------------------------------------------
// Storing

void tSafetyValves::SetNumber(Extended& Field, Extended Value, int32_t Index) {
    // The store helper reports whether the value was taken as a change; listeners hear about it
    // only in that case. The two setters below follow the same pattern with their own comparisons.
    if (CalcSetStore::StoreGivenNumber(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

void tSafetyValves::SetTemperature(Extended& Field, Extended Value, int32_t Index) {
    if (CalcSetStore::StoreTemperature(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

template <typename T> void tSafetyValves::SetPlain(T& Field, T Value, int32_t Index) {
    if (CalcSetStore::StorePlain(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

// The field takes part in the calculation either as the user's value or as a calculated one, and
// Overruled says which. The setters of Kw, KbAPI, alphaWMix, gAPI, gISO, NISO and OmegaS end here.
void tSafetyValves::SetOverruled(Extended& Field, Extended Value, bool Overruled, int32_t Index) {
    if (CalcSetStore::StoreOverruled(FCalcSet, Field, Value, Overruled, Index)) DoOnResultsChange();
}

// Inline in the fixed points, which store on every pass: a call would pass
// the value through memory.
[[gnu::always_inline]] inline void tSafetyValves::StoreComputed(Extended& Field, Extended Value,
                                                                int32_t Index) {
    // Sends no notification, unlike SetNumber, because it runs while a getter is calculating: a
    // listener called from here could read results in the middle of an iteration. The dependants
    // are still marked outdated, which the omega loop relies on.
    CalcSetStore::StoreNumber(FCalcSet, Field, Value, Index);
}

// clang-format off
void tSafetyValves::SetT(Extended Value) { SetTemperature(fT, Value, ixT); }
void tSafetyValves::SetRho(Extended Value) { SetNumber(fRho, Value, ixRho); }
void tSafetyValves::SetEta(Extended Value) { SetNumber(fEta, Value, ixEta); }
void tSafetyValves::SetKappa(Extended Value) { SetNumber(fKappa, Value, ixKappa); }
void tSafetyValves::SetPhase(TEPhase Value) { SetPlain(fPhase, Value, ixPhase); }
void tSafetyValves::SetQmE(Extended Value) { SetNumber(fQmE, Value, ixQmE); }
void tSafetyValves::SetAlphaWLiquid(Extended Value) { SetNumber(fAlphaWLiquid, Value, ixAlphaWLiquid); }
void tSafetyValves::SetAlphaWGas(Extended Value) { SetNumber(fAlphaWGas, Value, ixAlphaWGas); }
void tSafetyValves::SetDN1(Extended Value) { SetNumber(fDN1, Value, ixDN1); }
void tSafetyValves::SetDN2(Extended Value) { SetNumber(fDN2, Value, ixDN2); }
void tSafetyValves::SetA0ord0(teSVA0ord0 Value) { SetPlain(fA0ord0, Value, ixA0ord0); }
void tSafetyValves::SethMaxValve(Extended Value) { SetNumber(fhMaxValve, Value, ixhMaxValve); }
void tSafetyValves::SetNorm(TeSIVNorm Value) { SetPlain(fNorm, Value, ixNorm); }
void tSafetyValves::Setx(Extended Value) { SetPlain(fx, Value, ixx); }
void tSafetyValves::SetAccumulation(Extended Value) { SetNumber(fAccumulation, Value, ixAccumulation); }
void tSafetyValves::Setpsp(Extended Value) { SetNumber(fpsp, Value, ixpsp); }
void tSafetyValves::SetBellows(teSIBellows Value) { SetPlain(fBellows, Value, ixBellows); }
void tSafetyValves::SetBellowsUsed(bool Value) { SetPlain(fBellowsUsed, Value, ixBellowsUsed); }
void tSafetyValves::SetUseSteamEq(bool Value) { SetPlain(fUseSteamEq, Value, ixUseSteamEq); }
void tSafetyValves::SetrhoL(Extended Value) { SetNumber(frhoL, Value, ixrhoL); }
void tSafetyValves::SetrhoV(Extended Value) { SetNumber(frhoV, Value, ixrhoV); }
void tSafetyValves::SetdHvT(Extended Value) { SetNumber(fdHvT, Value, ixdHvT); }
void tSafetyValves::SetPc(Extended Value) { SetNumber(fPc, Value, ixPc); }
void tSafetyValves::SetTc(Extended Value) { SetTemperature(fTc, Value, ixTc); }
void tSafetyValves::Setcp(Extended Value) { SetNumber(fcp, Value, ixcp); }
void tSafetyValves::SetCalculatedPhase(teCalculatedPhase Value) { SetPlain(fCalculatedPhase, Value, ixCalculatedPhase); }
void tSafetyValves::SetxMv(Extended Value) { SetNumber(fxMv, Value, ixxMv); }
void tSafetyValves::Sets(Extended Value) { SetNumber(fs, Value, ixs); }
void tSafetyValves::SetPl(Extended Value) { SetNumber(fPl, Value, ixPl); }
void tSafetyValves::SetuP(Extended Value) { SetNumber(fuP, Value, ixuP); }
void tSafetyValves::Setpae(Extended Value) { SetNumber(fpae, Value, ixpae); }
void tSafetyValves::Setpaf(Extended Value) { SetNumber(fpaf, Value, ixpaf); }
void tSafetyValves::Setpu(Extended Value) { SetNumber(fpu, Value, ixpu); }
void tSafetyValves::Setmaxdp2(Extended Value) { SetNumber(fmaxdp2, Value, ixmaxdp2); }
void tSafetyValves::SetrhoMix(Extended Value) { SetNumber(frhoMix, Value, ixrhoMix); }
void tSafetyValves::Setrho2(Extended Value) { SetNumber(frho2, Value, ixrho2); }
void tSafetyValves::Setcf(Extended Value) { SetNumber(fcf, Value, ixcf); }
void tSafetyValves::SetsV(Extended Value) { SetNumber(fsV, Value, ixsV); }
void tSafetyValves::SetrhoG(Extended Value) { SetNumber(frhoG, Value, ixrhoG); }
void tSafetyValves::SetkASMELiquid(Extended Value) { SetNumber(fkASMELiquid, Value, ixkASMELiquid); }
void tSafetyValves::SetkASMEGas(Extended Value) { SetNumber(fkASMEGas, Value, ixkASMEGas); }
void tSafetyValves::SetKc(Extended Value) { SetNumber(fKc, Value, ixKc); }
void tSafetyValves::SetM(Extended Value) { SetNumber(fM, Value, ixM); }
void tSafetyValves::Setz(Extended Value) { SetNumber(fz, Value, ixz); }
void tSafetyValves::Setdhvp(Extended Value) { SetNumber(fdhvp, Value, ixdhvp); }
void tSafetyValves::SetMAWP(Extended Value) { SetNumber(fMAWP, Value, ixMAWP); }
// clang-format on

// ---------------------------------------------------------------------------------------------
// Inputs with a read rule

Extended tSafetyValves::GetP() {
    // The relieving pressure is the set pressure plus the accumulation, taken as a percentage of
    // the gauge set pressure and at least 0.1 bar. A gauge set pressure of 10 bar with 10 % adds 1
    // bar; one of 0.5 bar would add 0.05 bar and gets 0.1 bar. Without an accumulation the set
    // pressure itself is returned.
    return CalcSetStore::Cached(FCalcSet, fP, ixP, [&]() -> Extended {
        if (IsNA(fAccumulation)) return fpsp;
        if (IsNA(fpsp)) return NA();
        return fpsp + std::max(GaugePressure(fpsp) * fAccumulation / 100, Extended(0.1L));
    });
}

// The value goes into the same field the calculation uses, and the rule of ixP still applies to
// it: a later change of psp or Accumulation outdates it.
void tSafetyValves::SetP(Extended Value) {
    SetNumber(fP, Value, ixP);
}

// Returns at most 99.9 % of the relieving pressure, so that ratios and differences formed from it
// keep clear of the point without flow. With P = 10 and 12 entered the result is 9.99. The field
// keeps the 12, which GetNoFlow needs.
Extended tSafetyValves::Getp0a() {
    // Nothing is calculated for an input, but its rule outdates it when P changes. Marking it
    // valid on reading makes it ready to be outdated again by the next change.
    FCalcSet.MakeValid(ixp0a);
    const Extended p = GetP();
    if (AreAvail({fp0a, p}) && fp0a > 0.999L * p) return 0.999L * p;
    return fp0a;
}

// Compares the back pressure as entered, not the limited one from Getp0a, which for a positive P
// would never reach it. If either pressure is unknown the answer is false and the calculation goes
// on.
bool tSafetyValves::GetNoFlow() {
    const Extended p = GetP();
    // Each capacity getter asks it first: the two values alone, without a list.
    return ExtendedAvail::AreAvail(fp0a, p) && fp0a >= p;
}

void tSafetyValves::Setp0a(Extended Value) {
    SetNumber(fp0a, Value, ixp0a);
}

Extended tSafetyValves::GetA0Valve() {
    if (fA0ord0 != svd0) {
        FCalcSet.MakeValid(ixA0Valve);
        return fA0Valve;
    }
    return CalcSetStore::Cached(FCalcSet, fA0Valve, ixA0Valve,
                                [&] { return UBasicCalculation::AreaOfD(Getd0Valve()); });
}

void tSafetyValves::SetA0Valve(Extended Value) {
    SetNumber(fA0Valve, Value, ixA0Valve);
}

// The counterpart of GetA0Valve: the diameter is derived when the area is the entered value.
Extended tSafetyValves::Getd0Valve() {
    if (fA0ord0 != svA0) {
        FCalcSet.MakeValid(ixd0Valve);
        return fd0Valve;
    }
    return CalcSetStore::Cached(FCalcSet, fd0Valve, ixd0Valve, [&] {
        // The derived diameter is rounded to 3 significant digits: 500 mm² gives 25.231 mm,
        // returned as 25.2. The entered area is not changed by this, so an area recalculated from
        // the diameter would differ slightly.
        return RoundSignificant(UBasicCalculation::DiameterOfA(GetA0Valve()), 3);
    });
}

void tSafetyValves::Setd0Valve(Extended Value) {
    SetNumber(fd0Valve, Value, ixd0Valve);
}

// A medium classed as liquid should not have a vapour pressure above the inlet pressure. Where it
// does, fPl takes its place if known. The comparison to 3 digits leaves values at the boiling line
// alone: with P = 10 a vapour pressure of 10.001 is returned as it is, while 10.5 is replaced.
Extended tSafetyValves::GetPv() {
    const Extended p = GetP();
    if (fCalculatedPhase == cpLiquid && AreAvail({p, fPv, fPl}) && fPv > p && !Equal(fPv, p, 3))
        return fPl;
    return fPv;
}

void tSafetyValves::SetPv(Extended Value) {
    SetNumber(fPv, Value, ixPv);
}

Extended tSafetyValves::GetDi() {
    // Until an inner diameter is given, the nominal outlet diameter stands in for it.
    return IsAvail(fDi) ? fDi : fDN2;
}

void tSafetyValves::SetDi(Extended Value) {
    SetNumber(fDi, Value, ixDi);
}

// Near the critical point means a reduced temperature above 0.9 together with a reduced pressure
// above 0.5. If either cannot be formed the answer is false, which selects the ordinary omega
// calculation.
bool tSafetyValves::GetNearCritPoint() {
    if (FCalcSet.GetValid(ixNearCritPoint)) return fNearCritPoint;
    FCalcSet.MakeValid(ixNearCritPoint);
    const Extended Tr = uDataSubstances::ReducedTemperature(fT, fTc);
    const Extended Pr = uDataSubstances::ReducedPressure(GetP(), fPc);
    fNearCritPoint = AreAvail({Tr, Pr}) && Tr > 0.9L && Pr > 0.5L;
    return fNearCritPoint;
}

void tSafetyValves::SetNearCritPoint(bool Value) {
    SetPlain(fNearCritPoint, Value, ixNearCritPoint);
}

// The correction function determines the flow state along with the factor, and the state goes
// straight into fFlowType.
Extended tSafetyValves::GetKbISO() {
    return CalcSetStore::Cached(FCalcSet, fKbISO, ixKbISO, [&] {
        Extended Kb = NA();
        try {
            CalculateKbISO(Kb, fFlowType, fNorm, Getp0a(), GetpStar(), GetCStar(), fKappa,
                           GetetaB(), GetTreatAsLiquid());
        } catch (const std::exception&) {
            // A failed calculation must not leave a flow state that belongs to earlier inputs. The
            // exception is then passed on to the caching helper.
            fFlowType = flUnknown;
            throw;
        }
        return Kb;
    });
}

void tSafetyValves::SetKbISO(Extended Value) {
    SetNumber(fKbISO, Value, ixKbISO);
}

// The total temperature is formed from the inlet velocity and kappa, which makes sense for a gas
// only; liquids and two-phase media have none here.
Extended tSafetyValves::Gett0() {
    return CalcSetStore::Cached(FCalcSet, ft0, ixt0, [&]() -> Extended {
        if (fCalculatedPhase == cpLiquid || fCalculatedPhase == cpZweiPhasig) return NA();
        return UBasicCalculation::CalculateT0(fT, fKappa, Getu1(), fcf);
    });
}

void tSafetyValves::Sett0(Extended Value) {
    SetTemperature(ft0, Value, ixt0);
}

// ---------------------------------------------------------------------------------------------
// Switches and the valve description

void tSafetyValves::SetEnterAPI520(teSIVEnterAPI520 Value) {
    if (fEnterAPI520 == Value) return;
    fEnterAPI520 = Value;
    FCalcSet.SetValid(ixFlowType, false);
    SetGApiRule();
    FCalcSet.SetValid(ixgAPI, false);
    DoOnResultsChange();
}

// Throws when no record is set and so never returns null. Callers test fValveFromDB first if a
// valve without a record is a normal case.
tSIVDescription2* tSafetyValves::GetValveDescription() const {
    if (!fInternalValveDescription)
        throw EDBInterface(QStringLiteral("Internal Error: No Safety Valve Description Module"));
    return fInternalValveDescription;
}

// Each flag tells whether the record has a usable curve of that kind. For a valve that is not from
// the database the flags become false without touching the record, so a missing record does no
// harm there. A flag is reported as changed only when it really flips.
void tSafetyValves::SetCurveFlags() {
    const auto Set = [&](bool& flag, teAWs2 kind, int32_t index) {
        const bool value = fValveFromDB && GetValveDescription()->GetCurveValid(kind);
        if (flag == value) return;
        flag = value;
        FCalcSet.HasChanged(index);
    };
    Set(fPolyP0aG, aw2pGas, ixPolyP0aG);
    Set(fPolyP0aL, aw2pLiq, ixPolyP0aL);
    Set(fPolyhG, aw2hGas, ixPolyhG);
    Set(fPolyhL, aw2hLiq, ixPolyhL);
}

// These three results read the curves of the record directly. An exchange of the record with the
// same set of curves flips no flag, so no rule would outdate them.
void tSafetyValves::InvalidateValveData() {
    for (const int32_t index : {int32_t(ixAlphaWxLiquid), int32_t(ixAlphaWxGas), int32_t(ixhSugg)})
        FCalcSet.SetValid(index, false);
}

void tSafetyValves::SetValveFromDB(bool Value) {
    fValveFromDB = Value;
    // First: the getters that read the record must fail when it is missing.
    InvalidateValveData();
    // Throws when Value is true and no record is set. The listeners are then not called, but the
    // results above are already marked outdated.
    SetCurveFlags();
    DoOnResultsChange();
}

// The record must not be null while the valve is marked as coming from the database, as
// SetCurveFlags then throws. Listeners are not called from here, in contrast to SetValveFromDB.
void tSafetyValves::SetInternalValveDescription(tSIVDescription2* Value) {
    fInternalValveDescription = Value;
    // A new record may carry other curves than the last.
    InvalidateValveData();
    SetCurveFlags();
}

// ---------------------------------------------------------------------------------------------
// Phase tests

bool tSafetyValves::GetTreatAsLiquid() const {
    // Two-phase media and an undefined phase take the liquid path. The test uses fPhase;
    // fCalculatedPhase is a separate input, and some methods decide by that one instead.
    return fPhase == phLiquid || fPhase == phMixPhaseV || fPhase == phMixPhaseG ||
           fPhase == phUndef;
}

// A two-phase inlet counts as flashing at once. Otherwise the medium flashes when the back
// pressure is below 1.2 times the vapour pressure: with a vapour pressure of 5 bar, any back
// pressure under 6 bar. If one of the pressures is unknown the answer is false.
bool tSafetyValves::GetFlashing() {
    if (fCalculatedPhase == cpZweiPhasig || fPhase == phMixPhaseV || fPhase == phMixPhaseG)
        return true;
    const Extended pa = Getp0a();
    const Extended pv = GetPv();
    return AreAvail({pa, pv}) && pa < 1.2L * pv;
}

// The substance module is looked up as the parent of this object's parent. The result is null
// without an owner, without a grandparent or when that object is of another type, and it is handed
// to the calculations in that state.
TSCMSiRd* tSafetyValves::GetSCMS() const {
    QObject* owner = parent();
    return owner ? qobject_cast<TSCMSiRd*>(owner->parent()) : nullptr;
}

// Optional bellows count only if the user has chosen them, whereas a bellows type counts
// regardless of fBellowsUsed.
bool tSafetyValves::BellowsFitted() const {
    return fBellows == beBellows || (fBellows == beOptional && fBellowsUsed);
}

// ---------------------------------------------------------------------------------------------
// Pressures, ratios and the flow state

Extended tSafetyValves::Getdp() {
    return CalcSetStore::Cached(FCalcSet, fdp, ixdp, [&] { return CalculateDP(GetP(), Getp0a()); });
}

// Uses the limited back pressure, so for a positive P the ratio does not exceed 0.999. With P = 10
// and a back pressure of 2 it is 0.2. Zero or negative pressures give no ratio.
Extended tSafetyValves::GetetaB() {
    return CalcSetStore::Cached(FCalcSet, fetaB, ixetaB, [&]() -> Extended {
        const Extended p = GetP(), pa = Getp0a();
        return AreAvail({p, pa}) && p > 0 && pa > 0 ? pa / p : NA();
    });
}

Extended tSafetyValves::GetpStar() {
    return CalcSetStore::Cached(FCalcSet, fpStar, ixpStar,
                                [&] { return uDataSubstances::CalculatepStar(fKappa, GetP()); });
}

Extended tSafetyValves::GetCStar() {
    return CalcSetStore::Cached(FCalcSet, fCStar, ixCStar,
                                [&] { return uDataSubstances::CalculateCStar(fKappa, 1); });
}

Extended tSafetyValves::Getpsi() {
    return CalcSetStore::Cached(
        FCalcSet, fpsi, ixpsi, [&] { return CalculatePsi(GetetaB(), fKappa, GetTreatAsLiquid()); });
}

// One run fills the flash type, the flow type and the critical ratio, which is why their getters
// share it. Results are gathered in local variables and copied to the fields at the end, so nested
// reads during the run see the previous state as a whole.
void tSafetyValves::CalculateFlowType() {
    // Both first: the omega iteration reads etaCr back while this runs.
    FCalcSet.MakeValid(ixFlowType);
    FCalcSet.MakeValid(ixetaCr);
    try {
        if (GetTreatAsLiquid()) {
            teSIVFlashType flash = ftUnknown;
            bool approximated = false;
            teSIVFlowType flow = flUnknown;
            Extended etaCr = fetaCr;
            const Extended p = GetP(), pv = GetPv(), pa = Getp0a();
            // GetOmegaS has to come first: it may start the iteration that also sets fOmega1 and
            // the density read after it. Reading fOmega1 earlier would pick up the value of the
            // previous state.
            const Extended omegaS = GetOmegaS(), omega1 = fOmega1, rho9 = Getrho9();
            CalculateFlashType(flash, approximated, flow, etaCr, p, pv, pa, fPc, omega1, omegaS,
                               rho9, fCalculatedPhase, fPhase, fEnterAPI520, fNorm);
            fFlashType = flash;
            fFlashTypeApproximated = approximated;
            fFlowType = flow;
            fetaCr = Checked(etaCr);
        } else {
            // For a gas the flow type is a by-product of the back-pressure correction, so that
            // factor is stored too. A gas has no flash type and no critical ratio from the omega
            // method.
            Extended Kb = NA();
            teSIVFlowType flow = flUnknown;
            CalculateKbISO(Kb, flow, fNorm, Getp0a(), GetpStar(), GetCStar(), fKappa, GetetaB(),
                           false);
            fKbISO = Kb;
            fFlowType = flow;
            fFlashType = ftUnknown;
            fFlashTypeApproximated = false;
            fetaCr = NA();
        }
    } catch (const std::exception&) {
        // A failure leaves the flow state unknown; the exception is not passed on, so the getters
        // answer with the unknown types.
        fFlashType = ftUnknown;
        fFlashTypeApproximated = false;
        fFlowType = flUnknown;
    }
}

teSIVFlowType tSafetyValves::GetFlowType() {
    if (!FCalcSet.GetValid(ixFlowType)) CalculateFlowType();
    return fFlowType;
}

teSIVFlashType tSafetyValves::GetFlashType() {
    if (!FCalcSet.GetValid(ixFlowType)) CalculateFlowType();
    return fFlashType;
}

bool tSafetyValves::GetFlashTypeApproximated() {
    if (!FCalcSet.GetValid(ixFlowType)) CalculateFlowType();
    return fFlashTypeApproximated;
}

// The critical ratio has its own number in the value set and tests that one. Its rule equals the
// rule of the flow type, so both become outdated together.
Extended tSafetyValves::GetetaCr() {
    if (!FCalcSet.GetValid(ixetaCr)) CalculateFlowType();
    return fetaCr;
}

// ---------------------------------------------------------------------------------------------
// Correction factors

Extended tSafetyValves::Calculatekw(Extended p0a, Extended psp) {
    const Extended set = GaugePressure(psp);
    // The gauge set pressure is the divisor, so a set pressure at or below atmospheric gives no
    // factor.
    if (!(set > 0)) return NA();
    const Extended r = GaugePressure(p0a) / set;
    if (r <= 0.15L) return 1;
    if (r <= 0.2L) return 1 - 10 * (r - 0.15L) * (r - 0.15L);
    if (r <= 0.5L) return 1.175L - r;
    return NA();
}

// Correction of a gas for bellows from two fitted curves, one for 10 % accumulation and one for 16
// % and more, with interpolation in between. Below the minimum set pressure and for subcritical
// flow there is no value.
Extended tSafetyValves::CalculateKbAPI(Extended p0a, Extended psp, Extended Accumulation,
                                       teSIVFlowType FlowType) {
    if (psp < cKbAPIMinSetPressure || FlowType == flSubcritical) return NA();
    const Extended set = GaugePressure(psp);
    if (!(set > 0)) return NA();
    // The fitted curves are used up to a ratio of 0.5. Higher back pressures take the factor at
    // 0.5, since the polynomial must not be followed beyond its range.
    const Extended r = std::min(GaugePressure(p0a) / set, Extended(0.5L));
    // The curve for 10 %: exactly 1 up to a ratio of 0.3, then a polynomial that joins it there
    // almost without a step and gives about 0.868 at 0.4.
    const auto f10 = [](Extended r) -> Extended {
        if (r <= 0.3L) return 1;
        return -65.70560294651L * r * r * r * r + 114.79722498752L * r * r * r -
               76.324949359861L * r * r + 21.131514175495L * r - 1.0375680794594L;
    };
    // The curve for 16 % is a straight line in the ratio that rises with the accumulation. At 16 %
    // it gives 1.058 for a ratio of 0.3, hence the limit of 1 at its uses, and 0.982 for 0.4.
    const auto f16 = [](Extended a, Extended r) {
        return (a - 16) * 0.0188L + 1.28503244L - 0.758065L * r;
    };
    const Extended a = Accumulation;
    if (IsNA(a) || a <= 10) return f10(r);
    if (a >= 21) return 1;
    if (a >= 16) return std::min(Extended(1), f16(a, r));
    // Between 10 % and 16 % the two curves are weighted by distance. At 13 % and a ratio of 0.4
    // this is (0.868·3 + 0.982·3)/6 = 0.925. At the ends it meets the neighbouring cases.
    return std::min(Extended(1), (f10(r) * (16 - a) + f16(16, r) * (a - 10)) / 6);
}

// The factor is 1 unless a liquid is calculated by API 520 with bellows fitted. It also stays 1
// when the valve has its own back-pressure curve, because CorrectedAlphaW has then already lowered
// the coefficient and the back pressure would count twice.
Extended tSafetyValves::GetKw() {
    return CalcSetStore::Lazy(FCalcSet, fKw, ixKw, [&]() -> Extended {
        const Extended pa = Getp0a();
        if (fNorm != svAPI520 || !GetTreatAsLiquid() || !BellowsFitted() || fPolyP0aL ||
            !AreAvail({pa, fpsp}))
            return 1;
        return Calculatekw(pa, fpsp);
    });
}

void tSafetyValves::SetKw(Extended Value, bool Overruled) {
    SetOverruled(fKw, Value, Overruled, ixKw);
}

// The same conditions as for Kw, but for a gas and with the gas curve. The flow type is read last
// and only when the factor is really calculated, as it may start a calculation of its own.
Extended tSafetyValves::GetKbAPI() {
    return CalcSetStore::Lazy(FCalcSet, fKbAPI, ixKbAPI, [&]() -> Extended {
        const Extended pa = Getp0a();
        if (fNorm != svAPI520 || !GetTreatAsGas() || !BellowsFitted() || fPolyP0aG ||
            !AreAvail({pa, fpsp}))
            return 1;
        return CalculateKbAPI(pa, fpsp, fAccumulation, GetFlowType());
    });
}

void tSafetyValves::SetKbAPI(Extended Value, bool Overruled) {
    SetOverruled(fKbAPI, Value, Overruled, ixKbAPI);
}

Extended tSafetyValves::GetKsh() {
    return CalcSetStore::Cached(FCalcSet, fKsh, ixKsh,
                                [&] { return CalculateKsh(fUseSteamEq, GetP(), fT); });
}

Extended tSafetyValves::GetKn() {
    return CalcSetStore::Cached(FCalcSet, fKn, ixKn,
                                [&] { return CalculateKn(fUseSteamEq, GetP()); });
}

// For steam by an ISO standard the coefficient comes from the table. In the other cases it is
// calculated backwards from the capacity of a gas, so that p·A0·alpha·Kb/x returns that capacity.
Extended tSafetyValves::CalculateXacp() {
    const Extended p = GetP();
    // The ISO factor is passed as a function, because SteamXacp does not need it in each case and
    // reading it would calculate it.
    if (fUseSteamEq && ISO(fNorm))
        return uSafetyValves::SteamXacp(p, fT, Getp0a(), fKappa, [&] { return GetKbISO(); });
    if (!GetTreatAsGas()) return NA();
    // CapacityInput reads this coefficient while GetQmT is still iterating. The capacity is marked
    // valid by then, so this read gets the current estimate and does not start the iteration
    // again.
    const Extended qm = GetQmT(), a0 = GetA0Valve(), alpha = GetalphaWMix(), kb = GetKbAPI();
    if (!AreAvail({qm, p, a0, alpha, fx, kb})) return NA();
    // With p = 10, A0 = 300, alpha = 0.7, Kb = 1, a flow of 1000 and x = 100 the result is 2.1. An
    // x of 25 halves the root and gives 4.2.
    return p * a0 * alpha * kb / qm / std::sqrt(fx / 100);
}

Extended tSafetyValves::Getxacp() {
    return CalcSetStore::Cached(FCalcSet, fxacp, ixxacp, [&] { return CalculateXacp(); });
}

// The Reynolds numbers and viscosity corrections of a liquid under a current
// standard; the others have none (the functions' own first answers, given
// here without the call). What the functions read is read all the same.
Extended tSafetyValves::GetReAct() {
    return CalcSetStore::Cached(FCalcSet, fReAct, ixReAct, [&] {
        // Inside the passes of GetQmT this is the estimate of the last pass, and the Reynolds
        // number improves along with it.
        const Extended qm = GetQmT(), a0 = GetA0Valve();
        if (GetTreatAsGas() || !Current(fNorm)) return NA();
        return CalculateRe(fNorm, false, fEta, qm, a0);
    });
}

// The required flow through the calculated area. GetA0Calc reads this number through GetKviReq, so
// the area here is the current estimate while its passes run.
Extended tSafetyValves::GetReReq() {
    return CalcSetStore::Cached(FCalcSet, fReReq, ixReReq, [&] {
        const Extended a0 = GetA0Calc();
        if (GetTreatAsGas() || !Current(fNorm)) return NA();
        return CalculateRe(fNorm, false, fEta, fQmE, a0);
    });
}

// The required flow through the area the valve has. No calculated coefficient is read, which lets
// GetAlphaWCalc do without repeated passes.
Extended tSafetyValves::GetReReq2() {
    return CalcSetStore::Cached(FCalcSet, fReReq2, ixReReq2, [&] {
        const Extended a0 = GetA0Valve();
        if (GetTreatAsGas() || !Current(fNorm)) return NA();
        return CalculateRe(fNorm, false, fEta, fQmE, a0);
    });
}

Extended tSafetyValves::GetKviAct() {
    return CalcSetStore::Cached(FCalcSet, fKviAct, ixKviAct, [&]() -> Extended {
        // Without a viscosity correction the factor is 1, whatever the
        // Reynolds number.
        if (GetTreatAsGas() || !Current(fNorm)) return Extended(1);
        return CalculateKvi(fNorm, false, GetReAct());
    });
}

Extended tSafetyValves::GetKviReq() {
    return CalcSetStore::Cached(FCalcSet, fKviReq, ixKviReq, [&]() -> Extended {
        // Without a viscosity correction the factor is 1, whatever the
        // Reynolds number.
        if (GetTreatAsGas() || !Current(fNorm)) return Extended(1);
        return CalculateKvi(fNorm, false, GetReReq());
    });
}

Extended tSafetyValves::GetKviReq2() {
    return CalcSetStore::Cached(FCalcSet, fKviReq2, ixKviReq2, [&]() -> Extended {
        // Without a viscosity correction the factor is 1, whatever the
        // Reynolds number.
        if (GetTreatAsGas() || !Current(fNorm)) return Extended(1);
        return CalculateKvi(fNorm, false, GetReReq2());
    });
}

// ---------------------------------------------------------------------------------------------
// Discharge coefficients

namespace {

// Corrects a coefficient by the valve's own curves, first for back pressure and then for lift.
// With 0.7, a pressure factor of 0.9 and a lift factor of 0.8 the result is 0.7·0.9·0.8 = 0.504.
// The description may be null as long as both curve flags are false.
Extended CorrectedAlphaW(bool& RangeFlag, const tSIVDescription2* Description, teAWs2 PCurve,
                         teAWs2 HCurve, Extended AlphaW, Extended k, Extended etaB,
                         Extended d0Valve, Extended hMaxValve, bool PolyP0a, bool Polyh,
                         TeSIVNorm Norm) {
    RangeFlag = false;
    // Under an API standard the ASME coefficient goes first and the other one is the substitute;
    // under the other standards only AlphaW is used.
    Extended alpha = API(Norm) ? k : NA();
    if (IsNA(alpha)) alpha = AlphaW;
    if (IsNA(alpha)) return NA();

    Extended result = alpha;
    if (IsAvail(etaB) && PolyP0a) {
        try {
            bool outOfRange = false;
            const Extended pMin = Description->GetCurveMin(PCurve);
            const Extended pMax = Description->GetCurveMax(PCurve);
            // Beyond the end of the curve its last point is used, and RangeFlag reports that the
            // back pressure is too high for it. Up to the start of the curve the coefficient stays
            // uncorrected, since the curve describes the drop from there on.
            if (IsAvail(pMax) && etaB > pMax) {
                result = alpha * Clamp01(Description->GetCurveValue(PCurve, outOfRange, pMax));
                RangeFlag = true;
            } else if (IsAvail(pMin) && etaB > pMin) {
                result = alpha * Clamp01(Description->GetCurveValue(PCurve, outOfRange, etaB));
            }
            result = Checked(result);
        } catch (const std::exception&) {
            // A failing pressure curve makes the whole coefficient undefined, so that no
            // uncorrected and therefore too high value gets into the capacity.
            return NA();
        }
    }
    if (AreAvail({result, d0Valve, hMaxValve}) && d0Valve > 0 && Polyh) {
        // The lift curve is drawn over the lift divided by the flow diameter: 4 mm of lift at a
        // diameter of 20 mm is read at 0.2.
        const Extended h = hMaxValve / d0Valve;
        const Extended hMin = Description->GetCurveMin(HCurve);
        const Extended hMax = Description->GetCurveMax(HCurve);
        bool outOfRange = false;
        // At or below the smallest lift of the curve the valve passes nothing and the coefficient
        // is 0. Above the largest lift the curve no longer limits the flow and the coefficient
        // stays as it is.
        if (IsAvail(hMin) && h <= hMin)
            result = 0;
        else if (IsNA(hMax) || h <= hMax)
            result = Checked(result * Clamp01(Description->GetCurveValue(HCurve, outOfRange, h)));
    }
    return result;
}

} // namespace

Extended tSafetyValves::CalculateAlphaWxGas(bool& RangeFlag, const tSIVDescription2* Description,
                                            Extended AlphaW, Extended k, Extended etaB,
                                            Extended d0Valve, Extended hMaxValve, bool PolyP0a,
                                            bool Polyh, TeSIVNorm Norm) {
    return CorrectedAlphaW(RangeFlag, Description, aw2pGas, aw2hGas, AlphaW, k, etaB, d0Valve,
                           hMaxValve, PolyP0a, Polyh, Norm);
}

Extended tSafetyValves::CalculateAlphaWxLiquid(bool& RangeFlag, const tSIVDescription2* Description,
                                               Extended AlphaW, Extended k, Extended etaB,
                                               Extended d0Valve, Extended hMaxValve, bool PolyP0a,
                                               bool Polyh, TeSIVNorm Norm) {
    return CorrectedAlphaW(RangeFlag, Description, aw2pLiq, aw2hLiq, AlphaW, k, etaB, d0Valve,
                           hMaxValve, PolyP0a, Polyh, Norm);
}

Extended tSafetyValves::GetAlphaWxGas() {
    return CalcSetStore::Cached(FCalcSet, fAlphaWxGas, ixAlphaWxGas, [&] {
        // Without a database valve the pointer is null, which the curve functions tolerate because
        // SetCurveFlags has then cleared the flags. With a database valve but no record the call
        // throws.
        const tSIVDescription2* description = fValveFromDB ? GetValveDescription() : nullptr;
        return CalculateAlphaWxGas(fpGasToHigh, description, fAlphaWGas, fkASMEGas, GetetaB(),
                                   Getd0Valve(), fhMaxValve, fPolyP0aG, fPolyhG, fNorm);
    });
}

Extended tSafetyValves::GetAlphaWxLiquid() {
    return CalcSetStore::Cached(FCalcSet, fAlphaWxLiquid, ixAlphaWxLiquid, [&] {
        const tSIVDescription2* description = fValveFromDB ? GetValveDescription() : nullptr;
        return CalculateAlphaWxLiquid(fpLiqToHigh, description, fAlphaWLiquid, fkASMELiquid,
                                      GetetaB(), Getd0Valve(), fhMaxValve, fPolyP0aL, fPolyhL,
                                      fNorm);
    });
}

// Chooses the coefficient by the inlet: gas, liquid or a mixture of both weighted by the void
// fraction phi. A failure or an undefined mixture falls back to the liquid coefficient.
void tSafetyValves::CalculatealphaWMix(Extended& alphaWMix, bool AlphaOverruled, TeSIVNorm Norm,
                                       teCalculatedPhase CalculatedPhase, TEPhase Phase,
                                       Extended OmegaS, Extended etaCr, Extended etaB, Extended Rho,
                                       Extended rhoL, Extended rhoG, Extended xMv,
                                       Extended alphaWGas, Extended alphaWLiquid) {
    // An overruled coefficient is left in the argument as it came in.
    if (AlphaOverruled) return;
    try {
        if (CalculatedPhase != cpUndef && CalculatedPhase != cpLiquid &&
            CalculatedPhase != cpZweiPhasig) {
            alphaWMix = alphaWGas;
            return;
        }
        if (!TwoPhaseInlet(CalculatedPhase, Phase)) {
            alphaWMix = alphaWLiquid;
            return;
        }
        // Mixing needs two positive coefficients. If one is missing the standard value for
        // two-phase flow of the chosen standard is used.
        if (!AreAvail({alphaWGas, alphaWLiquid}) || !(alphaWGas > 0) || !(alphaWLiquid > 0)) {
            alphaWMix = uSafetyValves::cStdValueAlpha2Phase[Norm];
            return;
        }
        Extended phi;
        if (ISO(Norm) && AreAvail({Rho, rhoL, OmegaS, etaCr, etaB, xMv}) && xMv > 0 && xMv < 100) {
            // The pressure in the throat does not fall below the critical one, so the larger ratio
            // counts. With densities 100 for the mixture and 900 for the liquid, omega 1 and a
            // ratio of 0.5, the specific volume doubles to 0.02 and phi = 1 - 0.00111/0.02 =
            // 0.944.
            const Extended eta = IsAvail(etaCr) && etaCr > etaB ? etaCr : etaB;
            // The void fraction at the throat by the omega equation of state.
            phi = 1 - (1 / rhoL) / ((1 / Rho) * (OmegaS * (1 / eta - 1) + 1));
        } else if (AreAvail({xMv, rhoL, rhoG})) {
            // Without the omega values the void fraction follows from the inlet mass fraction in
            // per cent. For 10 % with densities of 5 and 900 it is 2/(2 + 0.1) = 0.952.
            phi = (xMv / rhoG) / (xMv / rhoG + (100 - xMv) / rhoL);
        } else {
            phi = 8.0L / 13;
        }
        // A phi of 0 gives the liquid coefficient and a phi of 1 the gas coefficient. With 0.5 for
        // the liquid, 0.7 for the gas and phi = 0.952 the mixture gets 0.690.
        alphaWMix = Checked(alphaWLiquid + phi * (alphaWGas - alphaWLiquid));
        if (IsNA(alphaWMix)) alphaWMix = alphaWLiquid;
    } catch (const std::exception&) {
        alphaWMix = alphaWLiquid;
    }
}

Extended tSafetyValves::GetalphaWMix() {
    return CalcSetStore::Lazy(FCalcSet, falphaWMix, ixalphaWMix, [&] {
        Extended alpha = falphaWMix;
        // Both coefficients are read before the phase is examined, so both are up to date even
        // when only one of them is used.
        const Extended gas = GetAlphaWxGas(), liquid = GetAlphaWxLiquid();
        const bool twoPhase = TwoPhaseInlet(fCalculatedPhase, fPhase);
        // The omega state is read only for a two-phase inlet.
        const Extended omega = twoPhase ? GetOmegaS() : NA();
        const Extended etaCr = twoPhase ? GetetaCr() : NA();
        CalculatealphaWMix(alpha, false, fNorm, fCalculatedPhase, fPhase, omega, etaCr, GetetaB(),
                           fRho, frhoL, frhoG, fxMv, gas, liquid);
        return alpha;
    });
}

void tSafetyValves::SetalphaWMix(Extended Value, bool Overruled) {
    SetOverruled(falphaWMix, Value, Overruled, ixalphaWMix);
}

// ---------------------------------------------------------------------------------------------
// Omega iteration

void tSafetyValves::SetPrivateOmegaS(Extended Value) {
    StoreComputed(fOmegaS, Value, ixOmegaS);
}

// Solves the cycle between omega and the critical ratio, and sets omega, omega1, NISO and the
// densities at 90 % in the same run. Their getters all come here. Values the user has overruled
// are used in the calculation but not written.
void tSafetyValves::IterateOmega() {
    const bool omegaOverruled = FCalcSet.GetIsOverruled(ixOmegaS);
    const bool rho9Overruled = FCalcSet.GetIsOverruled(ixrho9);
    const bool nisoOverruled = FCalcSet.GetIsOverruled(ixNISO);
    // Every iteration starts where a new engine starts: from the omega of
    // an earlier medium (undefined after a gas) it would settle elsewhere or
    // not at all.
    if (!omegaOverruled) {
        fOmegaS = 0;
        fOmega1 = 0;
    }
    if (!nisoOverruled) fNISO = 0;
    for (int32_t pass = 0; pass < cMaxPasses; ++pass) {
        // Marked valid before anything is read: GetetaCr below may calculate the flow type, which
        // reads omega and rho9 back. Those reads must return the current fields and not start a
        // second iteration. Each pass needs this again, as the store at its end can outdate the
        // values.
        FCalcSet.MakeValid(ixrho9);
        FCalcSet.MakeValid(ixOmegaS);
        FCalcSet.MakeValid(ixNISO);
        try {
            Extended omega = fOmegaS;
            // Stays true unless the density method below delivers a usable omega, so the latent
            // heat method is both the normal case and the substitute.
            bool latentHeat = true;
            if (GetTreatAsLiquid()) {
                if (fEnterAPI520 == eaRho9 && GetFlashing()) {
                    // The function writes to its arguments, so it gets copies. Only those that are
                    // not overruled go back to the fields.
                    Extended omega1 = fOmega1, rho9 = frho9, rho9l = frho9l, rho9v = frho9v;
                    CalculateOmega9(omega, omega1, rho9, rho9l, rho9v, GetP(), GetPv(), fs, fsV,
                                    fRho, fCalculatedPhase, fPhase, rho9Overruled, omegaOverruled,
                                    GetSCMS());
                    if (!omegaOverruled) fOmega1 = omega1;
                    if (!rho9Overruled) frho9 = rho9;
                    frho9l = rho9l;
                    frho9v = rho9v;
                    // An undefined or non-positive omega is taken as no result, and the
                    // calculation continues with the latent heat method. NISO belongs to that
                    // method and is undefined when it is not needed.
                    if (IsAvail(omega) && omega > 0) {
                        latentHeat = false;
                        if (!nisoOverruled) fNISO = NA();
                    }
                }
                if (latentHeat) {
                    Extended omegaS = fOmegaS, omega1 = fOmega1, niso = fNISO;
                    CalculateOmegaS(omegaS, omega1, niso, fT, GetP(), GetPv(), Getp0a(), fRho,
                                    frhoL, frhoV, frhoG, fcp, fdHvT, fxMv, fKappa, fEta, GetetaCr(),
                                    fCalculatedPhase, fPhase, fNorm, omegaOverruled, nisoOverruled,
                                    GetNearCritPoint());
                    // With an overruled omega the local value remains the one of the user, and
                    // fOmega1 keeps what SetOmegaS has put there.
                    if (!omegaOverruled) {
                        omega = omegaS;
                        fOmega1 = omega1;
                    }
                    if (!nisoOverruled) fNISO = niso;
                }
            } else {
                // A gas has no omega, no rho9 and no NISO; values left from an earlier liquid must
                // not remain.
                if (!omegaOverruled) {
                    omega = NA();
                    fOmega1 = NA();
                }
                if (!rho9Overruled) frho9 = NA();
                if (!nisoOverruled) fNISO = NA();
            }
            // This is the step that decides about another pass. A changed omega outdates the flow
            // type, which in turn outdates omega.
            if (!omegaOverruled) SetPrivateOmegaS(Checked(omega));
        } catch (const std::exception&) {
            if (!omegaOverruled) {
                fOmega1 = NA();
                SetPrivateOmegaS(NA());
            }
            if (!rho9Overruled) frho9 = NA();
            if (!nisoOverruled) fNISO = NA();
        }
        // If the store changed nothing, omega is still valid and the cycle has settled. Otherwise
        // the next pass works with the new values; after cMaxPasses the last ones stand.
        if (FCalcSet.GetValid(ixOmegaS)) return;
    }
}

Extended tSafetyValves::GetOmegaS() {
    if (FCalcSet.GetShouldBecalculated(ixOmegaS)) IterateOmega();
    return fOmegaS;
}

// Omega1 is a by-product of the same iteration and has no validity test of its own, so the one of
// omega decides.
Extended tSafetyValves::GetOmega1() {
    if (FCalcSet.GetShouldBecalculated(ixOmegaS)) IterateOmega();
    return fOmega1;
}

void tSafetyValves::SetOmegaS(Extended Value, bool Overruled) {
    // A value given by the user holds for both omegas. It is set before the store below, because
    // that one notifies the listeners, who may read omega1 at once.
    if (Overruled) fOmega1 = Value;
    SetOverruled(fOmegaS, Value, Overruled, ixOmegaS);
}

Extended tSafetyValves::Getrho9() {
    if (FCalcSet.GetShouldBecalculated(ixrho9)) IterateOmega();
    return frho9;
}

Extended tSafetyValves::Getrho9l() {
    if (FCalcSet.GetShouldBecalculated(ixrho9)) IterateOmega();
    return frho9l;
}

Extended tSafetyValves::Getrho9v() {
    if (FCalcSet.GetShouldBecalculated(ixrho9)) IterateOmega();
    return frho9v;
}

// CanCalc says whether the density can be calculated at all. If not, the given value is stored
// even without the overruled flag, as nothing else would supply one.
void tSafetyValves::SetRho9(Extended Value, bool Overruled, bool CanCalc) {
    FCalcSet.SetIsOverruled(ixrho9, Overruled);
    if (Overruled || !CanCalc) SetNumber(frho9, Value, ixrho9);
}

Extended tSafetyValves::GetNISO() {
    if (FCalcSet.GetShouldBecalculated(ixNISO)) IterateOmega();
    return fNISO;
}

void tSafetyValves::SetNISO(Extended Value, bool Overruled) {
    SetOverruled(fNISO, Value, Overruled, ixNISO);
}

// ---------------------------------------------------------------------------------------------
// Mass flux

void tSafetyValves::CalculateGApi() {
    // Marked first, because reading the coefficients, the omega state and the flow type below can
    // lead back to values that depend on the mass flux.
    FCalcSet.MakeValid(ixgAPI);
    fpVC = NA();
    ftVC = NA();
    frhoVC = NA();
    fcISO = NA();
    // The user's mass flux stands. The throat state and cISO were cleared above, as they would
    // belong to another flux.
    if (FCalcSet.GetIsOverruled(ixgAPI)) return;
    try {
        Extended g = NA();
        const Extended p = GetP();
        if (fCalculatedPhase == cpLiquid || fCalculatedPhase == cpZweiPhasig) {
            const teSIVFlashType flash = GetFlashType();
            if (flash == ftFlashHigh || flash == ftFlashLow) {
                if (fEnterAPI520 == eaIntegration) {
                    // The throat state goes straight into the fields, whether it comes from the
                    // store or from a new integration.
                    g = uSafetyValves::CalculateGApiStored(uSafetyValves::StoreGapi(), p, GetPv(),
                                                           Getp0a(), fT, fRho, fs, fsV, fpVC, ftVC,
                                                           frhoVC, GetSCMS());
                } else {
                    const Extended pv = GetPv();
                    // An inlet pressure below the vapour pressure means that vapour is already
                    // present at the inlet, so it is treated like a two-phase inlet.
                    if (TwoPhaseInlet(fCalculatedPhase, fPhase) || (AreAvail({p, pv}) && p < pv))
                        g = CalculateGApi2Phase(p, fRho, GetOmegaS(), GetetaCr(), GetetaB(),
                                                GetFlowType(), fNorm);
                    else
                        g = CalculateGApiFlash(p, Getp0a(), pv, fRho, GetOmegaS(), GetetaCr(),
                                               GetetaB(), flash, GetFlowType());
                }
            } else {
                // Liquid that does not evaporate is driven by the pressure difference, so the back
                // pressure acts directly on the flux.
                g = CalculateGApi1Phase(Getdp(), fRho);
            }
        } else {
            // For a gas the full inlet pressure is used; the back pressure comes in later through
            // the correction factors.
            g = CalculateGApi1Phase(p, fRho);
        }
        fgAPI = Checked(g);
        // The nozzle coefficient relates the flux to that of a loss-free flow into a vacuum, with
        // 100000 converting bar to Pa. For P = 10 bar and a density of 1000 the reference is
        // 44721, and a flux of 30000 gives 0.671.
        if (ISO(fNorm) && AreAvail({fgAPI, p, fRho}) && p > 0 && fRho > 0)
            fcISO = fgAPI / std::sqrt(2 * fRho * p * 100000);
    } catch (const std::exception&) {
        fgAPI = NA();
    }
}

// Normally calculated by CalculateGApi. If the user has overruled gISO under an ISO standard the
// direction is reversed and the flux is gISO divided by the discharge coefficient, so that both
// values agree.
Extended tSafetyValves::GetgAPI() {
    if (ISO(fNorm) && FCalcSet.GetIsOverruled(ixgISO))
        return CalcSetStore::Lazy(FCalcSet, fgAPI, ixgAPI, [&]() -> Extended {
            const Extended alpha = GetalphaWMix();
            return AreAvail({fgISO, alpha}) && alpha > 0 ? fgISO / alpha : NA();
        });
    if (FCalcSet.GetShouldBecalculated(ixgAPI)) CalculateGApi();
    return fgAPI;
}

void tSafetyValves::SetgAPI(Extended Value, bool Overruled) {
    SetOverruled(fgAPI, Value, Overruled, ixgAPI);
}

// The call is made for its side effect: the calculation of the mass flux also sets this field. The
// three getters below work the same way.
Extended tSafetyValves::GetcISO() {
    GetgAPI();
    return fcISO;
}

Extended tSafetyValves::GetpVC() {
    GetgAPI();
    return fpVC;
}

Extended tSafetyValves::GettVC() {
    GetgAPI();
    return ftVC;
}

Extended tSafetyValves::GetrhoVC() {
    GetgAPI();
    return frhoVC;
}

Extended tSafetyValves::GetgISO() {
    return CalcSetStore::Lazy(FCalcSet, fgISO, ixgISO, [&]() -> Extended {
        const Extended alpha = GetalphaWMix(), g = GetgAPI();
        return AreAvail({alpha, g}) ? alpha * g : NA();
    });
}

void tSafetyValves::SetgISO(Extended Value, bool Overruled) {
    SetOverruled(fgISO, Value, Overruled, ixgISO);
}

// ---------------------------------------------------------------------------------------------
// Capacity and sizing

TSIVCapacityInput tSafetyValves::CapacityInput(Extended Kvi) {
    TSIVCapacityInput in;
    in.p = GetP();
    in.Kvi = Kvi;
    in.x = fx;
    in.Kw = GetKw();
    in.KbAPI = GetKbAPI();
    in.KbISO = GetKbISO();
    in.Ksh = GetKsh();
    in.Kn = GetKn();
    in.Kc = fKc;
    in.gAPI = GetgAPI();
    in.CStar = GetCStar();
    in.xacp = Getxacp();
    in.UseSteamEq = fUseSteamEq;
    in.TreatAsLiquid = GetTreatAsLiquid();
    in.Norm = fNorm;
    return in;
}

// Returns the part of the capacity equations that capacity, area and coefficient have in common.
// It is cached without the viscosity correction, which differs between the three callers and
// between passes. NaN means that the calculation in double is not possible and the caller has to
// take the extended formulas.
double tSafetyValves::CapacityFactorInDouble(const Extended& Kvi) {
    if (!FCalcSet.GetValid(ixCapacityFactor)) {
        // Marked first, as the getters are: a walk that a read below starts
        // marks it outdated again.
        FCalcSet.MakeValid(ixCapacityFactor);
        // Every input read as CapacityInput reads it, in its order: a read
        // calculates what it reads and marks it valid, which the fixed
        // points' walks through the value set follow.
        fCapacityFactor = CapacityFactorWithoutKviInDouble(CapacityInput(1));
    }
    // Only a liquid's factor holds the viscosity correction.
    if (!GetTreatAsLiquid() || fUseSteamEq || std::isnan(fCapacityFactor)) return fCapacityFactor;
    double kvi;
    if (!ExtendedAvail::InDouble(Kvi, kvi)) return std::nan("");
    // With a cached factor of 50 and a viscosity correction of 0.9 the caller gets 45.
    return kvi * fCapacityFactor;
}

template <typename F>
Extended tSafetyValves::FixedPoint(Extended& Field, int32_t Index, F Compute, int32_t Passes) {
    // Compute may read the value it is calculating. It then arrives here while the index is marked
    // valid and gets the current estimate, which ends the recursion.
    if (FCalcSet.GetValid(Index)) return Field;
    // The fixed start makes the result independent of what was calculated before. From an old
    // value, or an undefined one, the passes could end elsewhere.
    Field = 1000;
    // The loop ends when a pass leaves the value as it was. Whether storing
    // it invalidated the value again through the rule cycle is no sign: a
    // result stored for the first time inside the pass (omega) has marked
    // the cycle outdated already, and storing then marks nothing.
    for (int32_t pass = 0; pass < Passes; ++pass) {
        // Needed in every pass, since storing the value of the last pass may have outdated it
        // through the cycle.
        FCalcSet.MakeValid(Index);
        if (!CalcSetStore::StoreNumber(FCalcSet, Field, CalcSetStore::Computed(Compute), Index))
            break;
    }
    // The last store may have left the value outdated. Without this the next read would iterate
    // again although the result stands.
    FCalcSet.MakeValid(Index);
    return Field;
}

// The capacity equations in double where their inputs allow, else in the
// extended formulas of uSiRDFunctions: the same results to the last bits.
Extended tSafetyValves::GetQmT() {
    // The viscosity correction depends on QmT through the Reynolds number.
    return FixedPoint(fQmT, ixQmT, [&] {
        // Without a pressure drop towards the outlet the capacity is undefined, not zero. The
        // required area and coefficient follow the same rule.
        if (GetNoFlow()) return NA();
        const Extended alpha = GetalphaWMix(), a0 = GetA0Valve(), kvi = GetKviAct();
        double c, a;
        // Zero serves as a mark here: if one of the values does not fit into a double both become
        // 0, and the test below then leads to the extended formulas. A true zero takes that path
        // too.
        if (!ExtendedAvail::InDouble(alpha, c) || !ExtendedAvail::InDouble(a0, a)) c = a = 0;
        if (std::isnan(a) || std::isnan(c)) return NA();
        // Capacity is coefficient times area times factor: 0.7·300·50 = 10500. GetA0Calc and
        // GetAlphaWCalc solve the same equation, with 10500/(0.7·50) = 300 and 10500/(300·50) =
        // 0.7.
        if (const double f = CapacityFactorInDouble(kvi); !std::isnan(f) && a != 0 && c != 0)
            return ExtendedAvail::FromDouble(a * c * f);
        return CalculateQmT(alpha, a0, CapacityInput(kvi), NA(), NA());
    });
}

Extended tSafetyValves::GetA0Calc() {
    // Without a viscosity correction and an omega state worked out inside the
    // pass, nothing the area's pass reads depends on the area: a second pass
    // would give it again.
    const bool onePass =
        (GetTreatAsGas() || !Current(fNorm)) && !TwoPhaseInlet(fCalculatedPhase, fPhase);
    return FixedPoint(fA0Calc, ixA0Calc, [&] {
        if (GetNoFlow()) return NA();
        const Extended alpha = GetalphaWMix(), kvi = GetKviReq();
        double c, q;
        if (!ExtendedAvail::InDouble(alpha, c) || !ExtendedAvail::InDouble(fQmE, q)) c = q = 0;
        if (std::isnan(q) || std::isnan(c)) return NA();
        if (const double f = CapacityFactorInDouble(kvi); !std::isnan(f) && q != 0 && c != 0)
            return ExtendedAvail::FromDouble(q / (c * f));
        return CalculateA0(alpha, fQmE, CapacityInput(kvi), NA(), NA());
    }, onePass ? 1 : cMaxPasses);
}

Extended tSafetyValves::GetAlphaWCalc() {
    return CalcSetStore::Cached(FCalcSet, fAlphaWCalc, ixAlphaWCalc, [&] {
        if (GetNoFlow()) return NA();
        const Extended a0 = GetA0Valve(), kvi = GetKviReq2();
        double a, q;
        if (!ExtendedAvail::InDouble(a0, a) || !ExtendedAvail::InDouble(fQmE, q)) a = q = 0;
        if (std::isnan(a) || std::isnan(q)) return NA();
        if (const double f = CapacityFactorInDouble(kvi); !std::isnan(f) && a != 0 && q != 0)
            return ExtendedAvail::FromDouble(q / (a * f));
        return CalculateAlphaW(a0, fQmE, CapacityInput(kvi));
    });
}

// The flow the valve may really pass lies above the calculated capacity, which is taken as 90 % of
// it: 900 becomes 1000. The velocities and the Froude number use this larger flow.
Extended tSafetyValves::GetQmMax() {
    return CalcSetStore::Cached(FCalcSet, fQmMax, ixQmMax, [&]() -> Extended {
        const Extended qm = GetQmT();
        return IsAvail(qm) ? qm / 0.9L : NA();
    });
}

// The capacity reserve in per cent of the required flow. A capacity of 1200 for 1000 required
// gives 20; a valve that is too small gives a negative value.
Extended tSafetyValves::GetRes() {
    const Extended qm = GetQmT();
    if (!ExtendedAvail::AreAvail(qm, fQmE) || !(fQmE > 0)) return NA();
    return Checked((qm - fQmE) * 100 / fQmE);
}

// The back pressure still allowed on top of pu: the permitted vessel pressure with its
// overpressure, less the set pressure, each counted from pu. With MAWP = 11, pu = 1, maxdp2 = 10
// and psp = 11 this is 10·1.1 - 10 = 1.
Extended tSafetyValves::GetPaeMax() {
    return CalcSetStore::Cached(FCalcSet, fPaeMax, ixPaeMax, [&]() -> Extended {
        if (!AreAvail({fpsp, fMAWP, fpu, fmaxdp2}) || !(fpsp > 0) || !(fMAWP > 0) || !(fpu > 0))
            return NA();
        return (fMAWP - fpu) * (1 + fmaxdp2 / 100) - (fpsp - fpu);
    });
}

// Uses the larger of flow diameter and inlet diameter, so an inlet size entered below the bore
// does not lead to a velocity that is too high.
Extended tSafetyValves::Getu1() {
    return CalcSetStore::Cached(FCalcSet, fu1, ixu1, [&]() -> Extended {
        const Extended qm = GetQmMax(), d0 = Getd0Valve();
        if (!AreAvail({qm, fRho, fDN1, d0})) return NA();
        return UBasicCalculation::FlowVelocity(qm, fRho, std::max(d0, fDN1));
    });
}

// Without a density at the outlet the one at the inlet may stand in, but only for a liquid that
// does not flash, because its density hardly changes. In the other cases the velocity stays
// undefined.
Extended tSafetyValves::Getu2() {
    return CalcSetStore::Cached(FCalcSet, fu2, ixu2, [&]() -> Extended {
        const Extended qm = GetQmMax();
        if (AreAvail({qm, frho2, fDN2})) return UBasicCalculation::FlowVelocity(qm, frho2, fDN2);
        if (AreAvail({qm, fRho, fDN2}) && fCalculatedPhase == cpLiquid && !GetFlashing())
            return UBasicCalculation::FlowVelocity(qm, fRho, fDN2);
        return NA();
    });
}

Extended tSafetyValves::GetFr() {
    return CalcSetStore::Cached(FCalcSet, fFr, ixFr, [&] {
        // Liquids and the ISO standards work with the outlet velocity. For a gas by the other
        // standards the number is formed from kappa, temperature and molar mass, so no outlet
        // density is needed.
        if (GetTreatAsLiquid() || ISO(fNorm))
            return UBasicCalculation::CalculateFrISO4126(GetQmMax(), Getu2(), Getp0a(), fpu, fDN2);
        return UBasicCalculation::CalculateFrAPI520(GetQmMax(), fKappa, fT, fM, Getp0a(), fpu,
                                                    fDN2);
    });
}

Extended tSafetyValves::GetPhi() {
    return CalcSetStore::Cached(FCalcSet, fPhi, ixPhi, [&]() -> Extended {
        const Extended a0 = GetA0Valve(), alpha = GetAlphaWxGas(), p = GetP(), x = Getxacp();
        if (!AreAvail({a0, alpha, p, fdhvp, x}) || !(x > 0)) return NA();
        return a0 * alpha * p * fdhvp / x / 3600;
    });
}

// Finds the lift at which the valve just passes the required flow, by reading the lift curve
// backwards. It needs a curve and either a valve that is too large or a lift that is already
// limited.
Extended tSafetyValves::CalculateHSugg(const tSIVDescription2* Description, bool TreatAsGas,
                                       bool Polyh, Extended QmT, Extended QmE, Extended hMaxValve,
                                       Extended d0Valve) {
    if (!AreAvail({QmT, QmE, d0Valve}) || !(QmE < QmT || IsAvail(hMaxValve)) || !(d0Valve > 0) ||
        !Polyh || !Description)
        return NA();
    const teAWs2 curve = TreatAsGas ? aw2hGas : aw2hLiq;
    // QmT already contains the reduction by the present lift. The factor at that lift has to be
    // known to relate the flow to the full lift; outside the curve, or without a limit, it is 1.
    Extended f = 1;
    if (IsAvail(hMaxValve)) {
        const Extended h = hMaxValve / d0Valve;
        const Extended hMin = Description->GetCurveMin(curve);
        const Extended hMax = Description->GetCurveMax(curve);
        if (AreAvail({hMin, hMax}) && h >= hMin && h <= hMax) {
            bool outOfRange = false;
            f = Clamp01(Description->GetCurveValue(curve, outOfRange, h));
        }
    }
    if (IsNA(f)) return NA();
    // The share of the full flow that is needed. With 600 required, a capacity of 1000 and a
    // present factor of 0.8 it is 0.48; if the curve reaches this at 0.2, a diameter of 20 mm
    // gives a lift of 4 mm.
    const Extended q = QmE / QmT * f;
    bool outOfRange = false;
    const Extended hRel = Description->GetInvCurveValue(curve, outOfRange, q);
    if (IsNA(hRel)) return NA();
    const Extended h = Checked(hRel * d0Valve);
    // A lift of zero, or one as large as the flow diameter or larger, is not offered as a
    // suggestion.
    if (IsNA(h) || !(h > 0) || !(h < d0Valve)) return NA();
    // For a gas a value from outside the curve is rejected, while for a liquid it is accepted as
    // long as it passed the limits above.
    if (TreatAsGas && outOfRange) return NA();
    return h;
}

Extended tSafetyValves::GethSugg() {
    return CalcSetStore::Cached(FCalcSet, fhSugg, ixhSugg, [&] {
        const bool gas = GetTreatAsGas();
        const bool polyh = gas ? fPolyhG : fPolyhL;
        const tSIVDescription2* description = fValveFromDB ? GetValveDescription() : nullptr;
        return CalculateHSugg(description, gas, polyh, GetQmT(), fQmE, fhMaxValve, Getd0Valve());
    });
}

namespace uSafetyValves {

// Takes the pressure-medium coefficient from the table and adds the back pressure to it. The
// coefficient stands in the denominator of the capacity, so dividing it by a Kb below 1 lowers the
// capacity: 2.0 with Kb = 0.8 becomes 2.5.
Extended SteamXacp(Extended P, Extended T, Extended p0a, Extended Kappa,
                   const std::function<Extended()>& KbISO) {
    const Extended x = uCalcKs::DoCalcKs(P, T);
    if (IsNA(x)) return NA();
    if (IsAvail(P) && P < cXacpTablePressure) {
        // The table already holds the discharge to 1.0 bar absolute: only
        // the back pressure beyond that lowers the capacity.
        // Without a back pressure the table's own condition stands.
        if (IsNA(p0a)) return x;
        const Extended kbTable = KbAt(cXacpTableBackPressure, P, Kappa);
        const Extended kb = KbAt(p0a, P, Kappa);
        if (!AreAvail({kbTable, kb}) || !(kb > 0)) return NA();
        // Only the ratio of the two corrections counts. At a back pressure of 1.0 bar both are
        // equal and the table value remains; a higher one makes kb smaller and the coefficient
        // larger.
        return x * kbTable / kb;
    }
    const Extended kb = KbISO();
    // An undefined or non-positive correction leaves the table value unchanged, and so does 1, the
    // choked case.
    if (IsAvail(kb) && kb > 0 && kb < 1) return x / kb;
    return x;
}

namespace {
constinit const TResourceString rsNoFlashType{u"", u""};
} // namespace

constinit const TResourceString rsAllLiquidFlow{u"rsAllLiquidFlow", u"Keine Ausdampfung"};
constinit const TResourceString rsFlashingAtTheThroat{u"rsFlashingAtTheThroat",
                                                      u"Flashing im Ventilhals"};
constinit const TResourceString rsFlashingUpstreamOfThroat{u"rsFlashingUpstreamOfThroat",
                                                           u"Flashing im Eintritt"};

// Indexed by the enumeration value, so the order here has to follow teSIVFlashType.
const TEnumArray<teSIVFlashType, const TResourceString*, 4> cSIVFlashType{
    {&rsNoFlashType, &rsAllLiquidFlow, &rsFlashingAtTheThroat, &rsFlashingUpstreamOfThroat}};

// One store for the whole process, created on the first call. Valves with the same inlet state
// share results through it, and access has to be guarded, as CalculateGApiStored does.
tStoreGapiStore& StoreGapi() {
    static tStoreGapiStore store;
    return store;
}

Extended CalculateGApiStored(tStoreGapiStore& Store, Extended P, Extended Pv, Extended p0a,
                             Extended T, Extended Rho, Extended s, Extended sV, Extended& pVC,
                             Extended& tVC, Extended& rhoVC, TSCMSiRd* SCM) {
    // Held over the search, the reading and the integration. A search sets the active entry that
    // Get returns, so another thread must not move it in between. The mutex is recursive, so a
    // thread that already holds it can enter again.
    const std::lock_guard<std::recursive_mutex> hold(uSiRDFunctions::GApiIntegrationLock());
    Extended g = MathUtil::NA();
    if (Store.Valid(P, p0a, T, Rho, s, sV)) {
        Store.Get(g, pVC, tVC, rhoVC);
        return g;
    }
    // If the integration throws, nothing is stored and the lock is released on the way out; the
    // next call with these inputs tries again.
    g = uSiRDFunctions::CalculateGApiIntegration(P, Pv, p0a, T, Rho, s, sV, pVC, tVC, rhoVC, SCM);
    Store.Store(P, p0a, T, Rho, s, sV, g, pVC, tVC, rhoVC);
    return g;
}

} // namespace uSafetyValves
