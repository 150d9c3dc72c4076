/*
 * Calculates the pressure losses, Mach numbers, temperatures and mean densities of the pipe
 * sections before and after a safety valve. tCustomSVPipe keeps inputs and results in fields
 * addressed by index and holds the common formulas; tFeedingPipe and tDischargePipe replace the
 * results that differ. Setters store a value and report a change, the rules given to FCalcSet in
 * the constructors tie results to their sources, and getters calculate a result when it is read.
 * Most getters gather their inputs and hand them to Calculate methods that work on plain
 * arguments. A missing value or failed calculation travels on as NA.
 */
#include "modules/safetyvalves/uSVPipe.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/UBasicCalculation.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include <algorithm>
#include <cmath>

using namespace MathUtil;
using namespace UBasicCalculation;
using CalcSetStore::Checked;

namespace {

// Added to a temperature before a ratio, the gas law or PofMa uses it. The fields hold
// temperatures without this offset, and CalculateMa2 and TofMa are also given t0 without it.
constexpr Extended cTn = uWSConst::cPhysics.tn;
constexpr Extended cR = uWSConst::cPhysics.r;
// Steps of the two Mach-number iterations of a gas outlet section.
constexpr int32_t cMaxSteps = 101;

// Decides which store routine SetValue uses. A new temperature index has to be listed here,
// otherwise its value is stored as a plain number.
bool IsTemperature(int32_t Index) {
    switch (Index) {
    case tCustomSVPipe::ixtt:
    case tCustomSVPipe::ixtc:
    case tCustomSVPipe::ixt0:
    case tCustomSVPipe::ixt1:
    case tCustomSVPipe::ixt2:
    case tCustomSVPipe::ixt1i:
    case tCustomSVPipe::ixtEi:
    case tCustomSVPipe::ixt2i:
        return true;
    default:
        return false;
    }
}

// Both available and a at least b.
bool AtLeast(Extended a, Extended b) {
    // A missing operand makes the answer false, so a negated call such as !AtLeast(z2, 0) covers
    // both a negative and an undefined value.
    return IsAvail(a) && IsAvail(b) && a >= b;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// tCustomSVPipe

tCustomSVPipe::tCustomSVPipe(QObject* AOwner) : QObject(AOwner) {
    // Undefined, not zero, is the start state: the formulas test for it, and a zero would pass as
    // a real pressure or diameter.
    fValues.fill(NA());
    TCalcSet& c = FCalcSet;
    // A rule names a result first and then the values it is calculated from. A getter that starts
    // to read another value needs that value in its rule too, otherwise a change of it leaves the
    // old result standing.
    c.AddRule(ixp1i, {ixdp, ixpu});
    for (int32_t t : {ixt1i, ixtEi, ixt2i})
        c.AddRule(t, {ixt1, ixt0});
    c.AddRule(ixp2i, {ixpu});
    c.AddRule(ixdpmax, {ixCalculatedPhase, ixPA, ixpu, ixdpProcent, ixUsePipe});
    // The mean density read as rho2 follows it.
    c.AddRule(ixrhoM, {ixrho2});
    // QmX is listed in place of qm, Qmmax and qmType. Its own rule further down passes on a change
    // of any of these three, so the users of the flow need to name only one index.
    c.AddRule(ixu, {ixQmX, ixrhoM, ixD2});
    c.AddRule(ixuZ, {ixu, ixp1, ixpu, ixpae, ixdpmax});
    // The Reynolds number needs only the mass flux, not the density.
    for (int32_t t : {ixlambda, ixRe})
        c.AddRule(t, {ixQmX, ixetaM, ixD2, ixk});
    c.AddRule(ixlambdaZ, {ixuZ, ixrhoM, ixetaM, ixD2, ixk});
    c.AddRule(ixzetaL, {ixl, ixD2, ixRe, ixlambda, ixCalculatedPhase});
    // The molar mass in use may come from either state.
    c.AddRule(ixm, {ixrho1, ixt1, ixp1, ixrho2, ixt2, ixp2});
    // zetaZ and lambdaZ are results themselves, so a changed input reaches lmax through a chain of
    // rules, for example D2 to u to uZ to lambdaZ to lmax.
    c.AddRule(ixlmax, {ixzetaZ, ixZetaI, ixD2, ixRe, ixlambdaZ});
    c.AddRule(ixQmX, {ixqm, ixQmmax, ixqmType});
    c.AddRule(ixAlphaX, {ixAlphaW, ixqm, ixQmmax, ixqmType});
    fActive = true;
}

tCustomSVPipe::~tCustomSVPipe() = default;

// Setters come here only after a store that reported a change. fActive is handed over as the
// guard; the base constructor sets it last, once its fields and rules are in place.
void tCustomSVPipe::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

// A supercritical medium is calculated with the gas formulas. A phase that is neither gas nor
// liquid passes both tests in the getters and mostly ends as NA.
bool tCustomSVPipe::IsGas() const {
    return fCalculatedPhase == cpVapour || fCalculatedPhase == cpGas ||
           fCalculatedPhase == cpSuperCritical;
}

void tCustomSVPipe::SetValue(int32_t Index, Extended Value) {
    const bool stored = IsTemperature(Index)
                            ? CalcSetStore::StoreTemperature(FCalcSet, Field(Index), Value, Index)
                            : CalcSetStore::StoreNumber(FCalcSet, Field(Index), Value, Index);
    if (stored) DoOnResultsChange();
}

// The parameter named Field hides the method Field() here, so the member to be stored is passed in
// directly; phase, flags and flow type are kept outside the indexed fields.
template <typename T> void tCustomSVPipe::SetPlain(T& Field, T Value, int32_t Index) {
    if (CalcSetStore::StorePlain(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

// This template and Lazy are defined in the .cpp, so a getter that passes its own lambda has to be
// defined here as well, where the template can be instantiated.
template <typename F> Extended tCustomSVPipe::Evaluate(int32_t Index, F Compute) {
    return CalcSetStore::Evaluate(FCalcSet, Field(Index), Index, Compute);
}

template <typename F> Extended tCustomSVPipe::Lazy(int32_t Index, F Compute) {
    return CalcSetStore::Lazy(FCalcSet, Field(Index), Index, Compute);
}

// clang-format off
void tCustomSVPipe::SetCalculatedPhase(teCalculatedPhase Value) { SetPlain(fCalculatedPhase, Value, ixCalculatedPhase); }
// Without the pipe the calculated loss dp is undefined. In the discharge pipe Ma1, MaE and pEi are
// then undefined as well, while exit values such as p2i do not ask for this flag.
void tCustomSVPipe::SetUsePipe(bool Value) { SetPlain(fUsePipe, Value, ixUsePipe); }
// Read by the mean density of the discharge pipe: a flashing liquid takes rho1 even if rho2 is
// known, and a gas without rho2 keeps a mean density that is already stored.
void tCustomSVPipe::SetFlashing(bool Value) { SetPlain(fFlashing, Value, ixFlashing); }
void tCustomSVPipe::SetqmType(teQmType Value) { SetPlain(fqmType, Value, ixqmType); }
void tCustomSVPipe::Setp1(Extended Value) { SetValue(ixp1, Value); }
void tCustomSVPipe::Setrho2(Extended Value) { SetValue(ixrho2, Value); }
void tCustomSVPipe::SetetaM(Extended Value) { SetValue(ixetaM, Value); }
void tCustomSVPipe::SetkappaM(Extended Value) { SetValue(ixkappaM, Value); }
void tCustomSVPipe::SetQmmax(Extended Value) { SetValue(ixQmmax, Value); }
void tCustomSVPipe::Setk(Extended Value) { SetValue(ixk, Value); }
void tCustomSVPipe::SetD2(Extended Value) { SetValue(ixD2, Value); }
void tCustomSVPipe::SetAlphaW(Extended Value) { SetValue(ixAlphaW, Value); }
void tCustomSVPipe::SetA0(Extended Value) { SetValue(ixA0, Value); }
void tCustomSVPipe::Setpsi(Extended Value) { SetValue(ixpsi, Value); }
void tCustomSVPipe::Sett1(Extended Value) { SetValue(ixt1, Value); }
void tCustomSVPipe::Setl(Extended Value) { SetValue(ixl, Value); }
void tCustomSVPipe::Setd0(Extended Value) { SetValue(ixd0, Value); }
void tCustomSVPipe::Setpu(Extended Value) { SetValue(ixpu, Value); }
void tCustomSVPipe::SetPA(Extended Value) { SetValue(ixPA, Value); }
void tCustomSVPipe::SetAlphaWL(Extended Value) { SetValue(ixAlphaWL, Value); }
void tCustomSVPipe::SetAlphaWG(Extended Value) { SetValue(ixAlphaWG, Value); }
void tCustomSVPipe::Setrho1(Extended Value) { SetValue(ixrho1, Value); }
void tCustomSVPipe::SetD1(Extended Value) { SetValue(ixD1, Value); }
void tCustomSVPipe::Sett2(Extended Value) { SetValue(ixt2, Value); }
void tCustomSVPipe::Setp2(Extended Value) { SetValue(ixp2, Value); }
void tCustomSVPipe::Setpae(Extended Value) { SetValue(ixpae, Value); }
void tCustomSVPipe::Setpv(Extended Value) { SetValue(ixpv, Value); }
void tCustomSVPipe::SetkASMEL(Extended Value) { SetValue(ixkASMEL, Value); }
void tCustomSVPipe::SetkASMEG(Extended Value) { SetValue(ixkASMEG, Value); }
void tCustomSVPipe::Sett0(Extended Value) { SetValue(ixt0, Value); }
void tCustomSVPipe::Settt(Extended Value) { SetValue(ixtt, Value); }
void tCustomSVPipe::Settc(Extended Value) { SetValue(ixtc, Value); }
void tCustomSVPipe::Setqm(Extended Value) { SetValue(ixqm, Value); }
void tCustomSVPipe::SetZetaI(Extended Value) { SetValue(ixZetaI, Value); }
void tCustomSVPipe::SetdpProcent(Extended Value) { SetValue(ixdpProcent, Value); }
void tCustomSVPipe::Setdpmax(Extended Value) { SetValue(ixdpmax, Value); }
void tCustomSVPipe::Setm(Extended Value) { SetValue(ixm, Value); }
void tCustomSVPipe::Setlambda(Extended Value) { SetValue(ixlambda, Value); }
void tCustomSVPipe::Setu(Extended Value) { SetValue(ixu, Value); }
void tCustomSVPipe::SetRe(Extended Value) { SetValue(ixRe, Value); }
void tCustomSVPipe::SetzetaZ(Extended Value) { SetValue(ixzetaZ, Value); }
void tCustomSVPipe::Sett1i(Extended Value) { SetValue(ixt1i, Value); }
void tCustomSVPipe::SetzetaL(Extended Value) { SetValue(ixzetaL, Value); }
void tCustomSVPipe::Setp2i(Extended Value) { SetValue(ixp2i, Value); }
void tCustomSVPipe::SetMa2(Extended Value) { SetValue(ixMa2, Value); }
void tCustomSVPipe::SetMa1(Extended Value) { SetValue(ixMa1, Value); }
void tCustomSVPipe::Sett2i(Extended Value) { SetValue(ixt2i, Value); }
void tCustomSVPipe::Setlmax(Extended Value) { SetValue(ixlmax, Value); }
void tCustomSVPipe::SetrhoM(Extended Value) { SetValue(ixrhoM, Value); }
void tCustomSVPipe::SetMaE(Extended Value) { SetValue(ixMaE, Value); }
void tCustomSVPipe::SettEi(Extended Value) { SetValue(ixtEi, Value); }
void tCustomSVPipe::SetpEi(Extended Value) { SetValue(ixpEi, Value); }
void tCustomSVPipe::SetdpE(Extended Value) { SetValue(ixdpE, Value); }
void tCustomSVPipe::SetlambdaZ(Extended Value) { SetValue(ixlambdaZ, Value); }
void tCustomSVPipe::SetuZ(Extended Value) { SetValue(ixuZ, Value); }
// clang-format on

void tCustomSVPipe::Setdp(Extended Value, bool Overruled) {
    // The Overruled flag marks the loss as entered rather than calculated. tDischargePipe asks for
    // this mark later: Ma1 is then solved from the entered loss, and MaE stays undefined.
    if (CalcSetStore::StoreOverruled(FCalcSet, Field(ixdp), Value, Overruled, ixdp))
        DoOnResultsChange();
}

void tCustomSVPipe::Setp1i(Extended Value, bool Overruled) {
    if (CalcSetStore::StoreOverruled(FCalcSet, Field(ixp1i), Value, Overruled, ixp1i))
        DoOnResultsChange();
}

Extended tCustomSVPipe::Calculatedpmax(teCalculatedPhase, Extended PA, Extended pu,
                                       Extended dpProcent) {
    // The allowed loss is a percentage of the difference between PA and pu. With PA = 11, pu = 1
    // and dpProcent = 3 it is 10 * 3 / 100 = 0.3. Both pressures must be above zero, and the phase
    // argument has no influence.
    if (!AreAvail({PA, pu, dpProcent}) || !(PA > 0) || !(pu > 0)) return NA();
    return Checked((PA - pu) * dpProcent / 100);
}

// --- Values in use

Extended tCustomSVPipe::GetQmX() {
    // Marked valid so that a change of its sources reaches the values
    // computed from it.
    FCalcSet.MakeValid(ixQmX);
    // The required flow counts only if it is selected and known; otherwise the maximum flow is
    // used, even where the required flow was selected but has not been entered.
    return fqmType == qtQmdes && IsAvail(V(ixqm)) ? V(ixqm) : V(ixQmmax);
}

// Derates the coefficient in proportion to the flow in use, so that valve and pipe are judged at
// the same flow. With AlphaW = 0.7, qm = 8000 and Qmmax = 10000 it is 0.56. If a value is missing
// or Qmmax is zero, AlphaW is returned unchanged.
Extended tCustomSVPipe::GetAlphaX() {
    FCalcSet.MakeValid(ixAlphaX);
    const Extended alpha = V(ixAlphaW), qm = V(ixqm), qmmax = V(ixQmmax);
    if (fqmType == qtQmdes && AreAvail({alpha, qm, qmmax}) && qmmax != 0)
        return Checked(alpha * qm / qmmax);
    return alpha;
}

// An entered molar mass comes first. Otherwise it follows from the ideal gas law, M = rho * R * T
// / p, with the pressure brought from bar to pascal. State 2 is preferred to state 1, and a state
// is used only if its temperature, density and pressure are all known.
Extended tCustomSVPipe::GetM() {
    FCalcSet.MakeValid(ixm);
    if (IsAvail(V(ixm))) return V(ixm);
    const auto ideal = [](Extended t, Extended rho, Extended p) {
        return p != 0 ? Checked((t + cTn) * rho * cR / (p * 1E5L)) : NA();
    };
    if (AreAvail({V(ixt2), V(ixrho2), V(ixp2)})) return ideal(V(ixt2), V(ixrho2), V(ixp2));
    if (AreAvail({V(ixt1), V(ixrho1), V(ixp1)})) return ideal(V(ixt1), V(ixrho1), V(ixp1));
    return V(ixm);
}

// A missing extra resistance counts as zero. Formulas that take V(ixZetaI) directly make the same
// choice themselves.
Extended tCustomSVPipe::GetZetaI() const {
    return IsAvail(V(ixZetaI)) ? V(ixZetaI) : 0;
}

// --- Common results

Extended tCustomSVPipe::Getu() {
    return Lazy(ixu, [&] { return FlowVelocity(GetQmX(), GetrhoM(), V(ixD2)); });
}

// Scales the velocity to the flow that remains when the whole allowed loss is used, taking flow as
// proportional to the root of the pressure difference. With u = 10, p1 = 11, pu = 1, pae = 0 and
// dpmax = 1 the result is 10 * sqrt(9) / sqrt(10) = 9.49. If one of the pressures is missing, the
// plain velocity is returned.
Extended tCustomSVPipe::GetuZ() {
    return Lazy(ixuZ, [&] {
        const Extended u = Getu();
        const Extended dpmax = Getdpmax();
        const Extended p1 = V(ixp1), pu = V(ixpu), pae = V(ixpae);
        if (!AreAvail({u, p1, pu, pae, dpmax})) return u;
        return u * std::sqrt(p1 - (dpmax + pu)) / std::sqrt(p1 - (pu + pae));
    });
}

void tCustomSVPipe::CalculateReAndLambda() {
    // Re and lambda come from one calculation, so both are marked together and reading the second
    // does not repeat it. After an exception both are stored as undefined.
    FCalcSet.MakeValid(ixRe);
    FCalcSet.MakeValid(ixlambda);
    Extended Re = NA(), lambda = NA();
    try {
        // Re = u·ρ·D/η from the mass flux u·ρ (the velocity at unit density)
        // rather than from the mean density: an outlet section's mean density
        // follows its entry state, which is computed with this friction
        // factor, and reading it here would close that loop on a value still
        // being computed.
        const Extended massFlux = FlowVelocity(GetQmX(), 1, V(ixD2));
        // The density passed here is 1 because massFlux already contains it: u * rho * D stays the
        // same when the density is moved into the velocity.
        CalculateReLambda(Re, lambda, massFlux, 1, V(ixetaM), V(ixD2), V(ixk));
    } catch (const std::exception&) {
        Re = lambda = NA();
    }
    Field(ixRe) = Checked(Re);
    Field(ixlambda) = Checked(lambda);
}

Extended tCustomSVPipe::GetRe() {
    if (FCalcSet.GetShouldBecalculated(ixRe)) CalculateReAndLambda();
    return V(ixRe);
}

Extended tCustomSVPipe::Getlambda() {
    if (FCalcSet.GetShouldBecalculated(ixlambda)) CalculateReAndLambda();
    return V(ixlambda);
}

// The friction factor at the velocity uZ. It may use the mean density, unlike Getlambda, because
// the outlet's entry state is calculated with lambda and not with lambdaZ.
Extended tCustomSVPipe::GetlambdaZ() {
    return Lazy(ixlambdaZ, [&] {
        Extended Re = NA(), lambda = NA();
        const Extended uZ = GetuZ();
        const Extended rhoM = GetrhoM();
        CalculateReLambda(Re, lambda, uZ, rhoM, V(ixetaM), V(ixD2), V(ixk));
        return lambda;
    });
}

Extended tCustomSVPipe::GetzetaL() {
    return Lazy(ixzetaL, [&] {
        const Extended l = V(ixl), D2 = V(ixD2);
        // Without a length the friction factor is not needed.
        if (!AreAvail({l, D2})) return NA();
        const Extended lambda = Getlambda();
        if (IsNA(lambda)) return NA();
        // The factor 0.001 brings the diameter from millimetres to metres. With lambda = 0.02, l =
        // 10 and D2 = 100 the resistance is 0.02 * 10 / 0.1 = 2.
        return lambda * l / (D2 * 0.001L);
    });
}

Extended tCustomSVPipe::Getlmax() {
    if (!FCalcSet.GetShouldBecalculated(ixlmax)) return V(ixlmax);
    // A defined length gone undefined is reported as a change.
    Setlmax(NA());
    return Evaluate(ixlmax, [&] {
        const Extended zetaZ = GetzetaZ();
        const Extended ZetaI = GetZetaI();
        const Extended D2 = V(ixD2);
        const Extended lambdaZ = GetlambdaZ();
        if (!AreAvail({zetaZ, ZetaI, D2, lambdaZ})) return NA();
        if (zetaZ <= 0) return Extended(0);
        // Solves the resistance formula of GetzetaL for the length, after the extra resistance is
        // taken off. With zetaZ = 5, ZetaI = 1, D2 = 100 and lambdaZ = 0.02 it gives 4 * 100 /
        // 0.02 * 0.001 = 20.
        const Extended lmax = (zetaZ - ZetaI) * D2 / lambdaZ * 0.001L;
        // If ZetaI alone exceeds the allowed resistance, no length fits and the result is
        // undefined. An allowed resistance of zero or less was already answered with length 0
        // above.
        return lmax < 0 ? NA() : lmax;
    });
}

Extended tCustomSVPipe::Getp1i() {
    return Lazy(ixp1i, [&] {
        const Extended dp = Getdp();
        const Extended pu = V(ixpu);
        // Without a loss the section's entry pressure is simply pu, so p1i stays usable when the
        // pipe is not calculated.
        return AreAvail({dp, pu}) ? dp + pu : pu;
    });
}

// --- Base versions of the results the pipes replace

Extended tCustomSVPipe::GetdpProcent() {
    return NA();
}

Extended tCustomSVPipe::Getdpmax() {
    FCalcSet.MakeValid(ixdpmax);
    return V(ixdpmax);
}

Extended tCustomSVPipe::GetzetaZ() {
    FCalcSet.MakeValid(ixzetaZ);
    return V(ixzetaZ);
}

Extended tCustomSVPipe::GetrhoM() {
    return Lazy(ixrhoM, [&] { return V(ixrho2); });
}

Extended tCustomSVPipe::GetMa1() {
    return Lazy(ixMa1, [] { return NA(); });
}

Extended tCustomSVPipe::GetMaE() {
    return Lazy(ixMaE, [] { return NA(); });
}

Extended tCustomSVPipe::GetMa2() {
    return Lazy(ixMa2, [] { return NA(); });
}

// The fallback t1 is returned without being stored in the field. The same holds for tEi and t2i
// below.
Extended tCustomSVPipe::Gett1i() {
    return FCalcSet.GetValid(ixt1i) ? V(ixt1i) : V(ixt1);
}

Extended tCustomSVPipe::GettEi() {
    return FCalcSet.GetValid(ixtEi) ? V(ixtEi) : V(ixt1);
}

Extended tCustomSVPipe::Gett2i() {
    return FCalcSet.GetValid(ixt2i) ? V(ixt2i) : V(ixt1);
}

Extended tCustomSVPipe::Getp2i() {
    return Lazy(ixp2i, [&] { return V(ixpu); });
}

Extended tCustomSVPipe::GetpEi() {
    return Lazy(ixpEi, [] { return NA(); });
}

Extended tCustomSVPipe::GetdpE() {
    return Lazy(ixdpE, [] { return NA(); });
}

// ---------------------------------------------------------------------------------------------
// tFeedingPipe

tFeedingPipe::tFeedingPipe(QObject* AOwner) : tCustomSVPipe(AOwner) {
    // The common rules are in place; these replace those for the same values.
    FCalcSet.AddRule(ixdp, {ixUsePipe, ixCalculatedPhase, ixzetaL, ixzetaZ, ixdpmax, ixZetaI, ixu,
                            ixrhoM, ixl, ixlmax});
    FCalcSet.AddRule(ixzetaZ, {ixCalculatedPhase, ixdpmax, ixrhoM, ixu, ixqm, ixqmType, ixpu, ixp1,
                               ixdpProcent, ixD2, ixA0, ixAlphaW, ixkappaM, ixAlphaX});
}

// The feeding pipe uses a fixed percentage and ignores a stored dpProcent. The discharge pipe lets
// a stored value take precedence over its own portion.
Extended tFeedingPipe::GetdpProcent() {
    return uSafetyValves::cPortion[0];
}

Extended tFeedingPipe::Getdpmax() {
    return Lazy(ixdpmax, [&] {
        if (!GetUsePipe()) return NA();
        return Calculatedpmax(GetCalculatedPhase(), V(ixPA), V(ixpu), GetdpProcent());
    });
}

// The allowed resistance is the one that would use up dpmax. For a liquid it follows from the
// dynamic pressure in the pipe; for a gas it follows from the valve's outflow, so no pipe velocity
// is read there.
Extended tFeedingPipe::GetzetaZ() {
    return Lazy(ixzetaZ, [&] {
        if (IsLiquid()) {
            // The getters are read into locals first because C++ leaves the order of evaluating
            // arguments open, and each getter may calculate and store other fields on the way.
            const Extended dpmax = Getdpmax();
            const Extended rhoM = GetrhoM();
            return CalculateZetaZLiq(dpmax, rhoM, Getu());
        }
        if (!IsGas()) return NA();
        const Extended dpmax = Getdpmax();
        const Extended alpha = GetAlphaX();
        return CalculateZetaZGas(V(ixpu), V(ixp1), dpmax, GetdpProcent(), AreaOfD(V(ixD2)), V(ixA0),
                                 alpha, V(ixkappaM));
    });
}

Extended tFeedingPipe::Getdp() {
    return Lazy(ixdp, [&] {
        if (!GetUsePipe()) return NA();
        const Extended zetaL = GetzetaL();
        // Without the pipe's own resistance it is taken to use up the
        // allowed loss.
        if (IsNA(zetaL)) return Getdpmax();
        if (IsLiquid()) {
            const Extended u = Getu();
            return CalculatedpLiq(GetZetaI(), zetaL, u, GetrhoM());
        }
        if (!IsGas()) return NA();
        const Extended zetaZ = GetzetaZ();
        const Extended lmax = Getlmax();
        return CalculatedpGas(zetaZ, GetZetaI(), V(ixl), lmax, Getdpmax());
    });
}

Extended tFeedingPipe::CalculateZetaZLiq(Extended dpmax, Extended rhoM, Extended u) {
    if (!AreAvail({dpmax, rhoM, u})) return NA();
    // The factor 1E5 below turns bar into pascal. With dpmax = 0.3, rhoM = 1000 and u = 2 the
    // dynamic pressure is 2000, which gives a resistance of 30000 / 2000 = 15.
    const Extended dynamic = rhoM * 0.5L * u * u;
    return dynamic != 0 ? Checked(dpmax * 1E5L / dynamic) : NA();
}

Extended tFeedingPipe::CalculateZetaZGas(Extended pu, Extended p1, Extended dpmax,
                                         Extended dpProcent, Extended A2, Extended A0,
                                         Extended AlphaX, Extended kappaM) {
    if (!AreAvail({pu, p1, dpmax, dpProcent, A2, A0, AlphaX, kappaM})) return NA();
    // The check works on a copy of kappaM. The exponents below divide by kappa - 1, so a kappa of
    // exactly 1 could not be used as it is.
    Extended kappa = kappaM;
    CheckKappaOne(kappa);
    const Extended f = dpProcent / 100 * (1 - (pu + dpmax) / p1);
    const Extended r = ((pu + dpmax) / p1) / (1 - dpmax / p1);
    // The critical pressure ratio, 0.528 for kappa = 1.4. Both branches of K meet there at about
    // 5.97, so the allowed resistance has no jump when the flow becomes choked.
    const Extended rc = std::pow(2 / (kappa + 1), kappa / (kappa - 1));
    // κ over the square of the outflow function at the ratio r; beyond the
    // critical ratio the flow is choked.
    const Extended K =
        r > rc ? (kappa - 1) / (std::pow(r, 2 / kappa) - std::pow(r, (kappa + 1) / kappa))
               : 2 * std::pow((kappa + 1) / 2, (kappa + 1) / (kappa - 1));
    // The pipe area relative to the valve's effective area; the factor 0.9 takes the derating out
    // of AlphaX. The larger the pipe against the valve, the lower its velocity and the more
    // resistance is allowed.
    const Extended x = 0.9L * A2 / (AlphaX * A0);
    return Checked(f * (K * x * x - 1) / kappa * (1 + 1.5L * f + 2 * f * f));
}

Extended tFeedingPipe::CalculatedpLiq(Extended ZetaI, Extended zetaL, Extended u, Extended rhoM) {
    if (!AreAvail({zetaL, u, rhoM})) return NA();
    const Extended zeta = IsAvail(ZetaI) ? zetaL + ZetaI : zetaL;
    // With zeta = 3, rhoM = 1000 and u = 2 the loss is 3 * 1000 * 4 / 2 = 6000 pascal, or 0.06
    // bar.
    return Checked(zeta * rhoM * u * u / 2 / 1E5L);
}

Extended tFeedingPipe::CalculatedpGas(Extended zetaZ, Extended ZetaI, Extended l, Extended lmax,
                                      Extended dpmax) {
    // The interpolation holds only below the allowed length, so a pipe of exactly lmax or longer
    // gets no gas loss.
    if (!AreAvail({zetaZ, l, lmax, dpmax}) || l >= lmax || zetaZ == 0) return NA();
    const Extended zi = IsAvail(ZetaI) ? ZetaI : 0;
    // The resistance grows linearly from ZetaI at length 0 to zetaZ at lmax, and the loss follows
    // in proportion. With l / lmax = 0.5, zetaZ = 5, ZetaI = 1 and dpmax = 0.3 it is 0.3 * (0.5 *
    // 4 + 1) / 5 = 0.18.
    return Checked(dpmax * ((l / lmax) * (zetaZ - zi) + zi) / zetaZ);
}

// ---------------------------------------------------------------------------------------------
// tDischargePipe

tDischargePipe::tDischargePipe(QObject* AOwner) : tCustomSVPipe(AOwner) {
    // The common rules are in place; these replace those for the same
    // values. Every gas formula uses the stagnation temperature t0.
    TCalcSet& c = FCalcSet;
    c.AddRule(ixt1i, {ixCalculatedPhase, ixMa1, ixkappaM, ixt1, ixp1, ixdp, ixtc, ixtt, ixt0});
    c.AddRule(ixtEi, {ixCalculatedPhase, ixMaE, ixkappaM, ixt1, ixp1, ixdp, ixtc, ixtt, ixt0});
    c.AddRule(ixt2i, {ixCalculatedPhase, ixMa2, ixkappaM, ixt1, ixp1, ixp2i, ixtc, ixtt, ixt0});
    // Both come from one exit-state calculation.
    for (int32_t t : {ixp2i, ixMa2})
        c.AddRule(t, {ixCalculatedPhase, ixpu, ixt1, ixt0, ixQmX, ixkappaM, ixD2, ixm, ixz, ixpv});
    c.AddRule(ixpEi, {ixCalculatedPhase, ixQmX, ixMaE, ixD2, ixm, ixz, ixdpmax, ixAlphaX, ixd0,
                      ixp1, ixZetaI, ixzetaL, ixpu, ixp2i, ixdpE, ixt0, ixkappaM});
    // dp is a source as well because an entered loss changes how Ma1 and MaE are found.
    for (int32_t t : {ixMa1, ixMaE})
        c.AddRule(t, {ixCalculatedPhase, ixpu, ixdp, ixt1, ixQmX, ixkappaM, ixD1, ixD2, ixm, ixz,
                      ixp2i, ixMa2, ixZetaI, ixzetaL, ixzetaZ, ixlmax, ixdpmax, ixt0});
    c.AddRule(ixrhoM, {ixCalculatedPhase, ixrho2, ixt2, ixtEi, ixt2i, ixp2, ixp1i, ixp2i,
                       ixFlashing, ixm, ixrho1, ixt1, ixp1});
    c.AddRule(ixdpE, {ixCalculatedPhase, ixp1i, ixpEi, ixD1, ixD2, ixQmX, ixrhoM});
    // clang-format off
    c.AddRule(ixdp, {ixFlashing, ixUsePipe, ixD1, ixl, ixCalculatedPhase, ixdpmax, ixAlphaX, ixd0,
                     ixD2, ixp1, ixZetaI, ixzetaL, ixpu, ixdpE, ixp2i, ixMa2, ixkappaM, ixm, ixz,
                     ixt1, ixQmX, ixzetaZ, ixlmax, ixt0});
    // clang-format on
    c.AddRule(ixzetaZ, {ixCalculatedPhase, ixdpmax, ixuZ, ixrhoM, ixdpE, ixD1, ixpu, ixp2i, ixMa2,
                        ixm, ixz, ixt1, ixQmX, ixD2, ixkappaM, ixt0});
}

// Without an entered compressibility factor the gas is treated as ideal.
Extended tDischargePipe::Getz() const {
    return IsAvail(V(ixz)) ? V(ixz) : 1;
}

void tDischargePipe::Setz(Extended Value) {
    SetValue(ixz, Value);
}

Extended tDischargePipe::GetdpProcent() {
    return IsAvail(V(ixdpProcent)) ? V(ixdpProcent) : Extended(uSafetyValves::cPortion[1]);
}

void tDischargePipe::ExitState(Extended& Ma2, Extended& p2i) {
    Ma2 = NA();
    p2i = NA();
    const Extended qm = GetQmX();
    const Extended M = GetM();
    CalculateMa2(Ma2, p2i, V(ixt0), qm, V(ixkappaM), V(ixD2), V(ixpu), M, Getz());
}

// Ma2 and p2i come from one solve of the exit state and share their rule:
// whichever is read first stores both.
void tDischargePipe::StoreExitState() {
    // These start values are the answer for a medium that is not a gas: no Mach number, and an
    // exit pressure equal to pu. A gas whose exit state cannot be solved gets NA for both, because
    // ExitState clears them first.
    Extended ma2 = NA(), p2i = V(ixpu);
    if (IsGas()) {
        try {
            ExitState(ma2, p2i);
        } catch (const std::exception&) {
            ma2 = NA();
            p2i = NA();
        }
    }
    Lazy(ixMa2, [&] { return ma2; });
    Lazy(ixp2i, [&] { return p2i; });
}

Extended tDischargePipe::GetMa2() {
    if (FCalcSet.GetShouldBecalculated(ixMa2)) StoreExitState();
    return V(ixMa2);
}

Extended tDischargePipe::Getp2i() {
    if (FCalcSet.GetShouldBecalculated(ixp2i)) StoreExitState();
    return V(ixp2i);
}

// Gives dp, Ma1 and MaE from one iteration and keeps the last solution, so that the three getters
// do not each repeat it. The inputs are compared by value, independently of the rules in FCalcSet.
void tDischargePipe::GasLoss(Extended& dp, Extended& Ma1, Extended& MaE) {
    const Extended p2i = Getp2i();
    const Extended Ma2 = GetMa2();
    const Extended M = GetM();
    const Extended qm = GetQmX();
    const Extended zetaL = GetzetaL();
    const Extended zetaZ = GetzetaZ();
    const Extended dpmax = Getdpmax();
    // The comparison digits decide where the iteration stops.
    const std::array<Extended, 15> inputs{
        p2i,        V(ixpu), Ma2,   V(ixkappaM), M,
        Getz(),     V(ixt0), qm,    V(ixD1),     V(ixD2),
        V(ixZetaI), zetaL,   zetaZ, dpmax,       Extended(BasicDecl::cDigits())};
    // dp, Ma1 and MaE are read one after the other with the same inputs.
    if (!fGasLoss.Known || fGasLoss.Inputs != inputs) {
        CalculatedpGas(fGasLoss.dp, fGasLoss.Ma1, fGasLoss.MaE, p2i, V(ixpu), Ma2, V(ixkappaM), M,
                       Getz(), V(ixt0), qm, AreaOfD(V(ixD1)), AreaOfD(V(ixD2)), V(ixZetaI), zetaL,
                       zetaZ, dpmax);
        fGasLoss.Inputs = inputs;
        fGasLoss.Known = true;
    }
    dp = fGasLoss.dp;
    Ma1 = fGasLoss.Ma1;
    MaE = fGasLoss.MaE;
}

Extended tDischargePipe::Getdp() {
    return Lazy(ixdp, [&] {
        Extended dp = NA();
        if (!GetUsePipe()) return dp;
        // The direction differs by phase. For a gas the loss comes from the iteration and dpE is
        // derived from it afterwards; for a liquid dpE is calculated first from the velocities and
        // becomes part of dp.
        if (IsGas()) {
            Extended Ma1, MaE;
            GasLoss(dp, Ma1, MaE);
        } else if (IsLiquid()) {
            const Extended zetaL = GetzetaL();
            if (IsNA(zetaL)) return dp;
            Extended pEi;
            const Extended alpha = GetAlphaX();
            const Extended p2i = Getp2i();
            const Extended dpE = GetdpE();
            CalculatedpLiq(dp, pEi, alpha, V(ixd0), V(ixD2), V(ixp1), V(ixZetaI), zetaL, p2i,
                           V(ixpu), dpE);
        }
        return dp;
    });
}

// Without the pipe the Mach numbers are not known, and they stay invalid so
// that they are computed once the pipe counts again.
Extended tDischargePipe::GetMa1() {
    if (!GetUsePipe()) return Field(ixMa1) = NA();
    return Lazy(ixMa1, [&] {
        Extended Ma1 = NA();
        if (!IsGas()) return Ma1;
        // With an entered loss the friction iteration is bypassed: its dp would be the calculated
        // one and would not match the entered value.
        if (FCalcSet.GetIsOverruled(ixdp)) {
            // The Mach number in the pipe at the pressure the entered loss gives.
            Extended p = NA();
            const Extended qm = GetQmX();
            const Extended M = GetM();
            CalculateMa2(Ma1, p, V(ixt0), qm, V(ixkappaM), V(ixD2), V(ixpu) + V(ixdp), M, Getz());
        } else {
            Extended dp, MaE;
            GasLoss(dp, Ma1, MaE);
        }
        return Ma1;
    });
}

Extended tDischargePipe::GetMaE() {
    if (!GetUsePipe()) return Field(ixMaE) = NA();
    return Lazy(ixMaE, [&] {
        Extended MaE = NA();
        if (!IsGas() || FCalcSet.GetIsOverruled(ixdp)) return MaE;
        Extended dp, Ma1;
        GasLoss(dp, Ma1, MaE);
        return MaE;
    });
}

// The resistance at which the pressure at the valve outlet just reaches pu + dpmax. For a gas it
// is found by iteration, for a liquid in closed form from the velocity uZ.
Extended tDischargePipe::GetzetaZ() {
    return Lazy(ixzetaZ, [&] {
        if (IsGas()) {
            const Extended p2i = Getp2i();
            const Extended Ma2 = GetMa2();
            const Extended dpmax = Getdpmax();
            const Extended M = GetM();
            const Extended qm = GetQmX();
            return CalculateZetaZGas(V(ixpu), p2i, Ma2, dpmax, M, Getz(), V(ixt0), qm,
                                     AreaOfD(V(ixD2)), AreaOfD(V(ixD1)), V(ixkappaM));
        }
        if (!IsLiquid()) return NA();
        const Extended dpmax = Getdpmax();
        const Extended uZ = GetuZ();
        const Extended rhoM = GetrhoM();
        const Extended dpE = GetdpE();
        return CalculateZetaZLiq(dpmax, uZ, rhoM, dpE, Getp2i(), V(ixpu));
    });
}

Extended tDischargePipe::GetpEi() {
    // Without the pipe there is no entry state; it stays invalid.
    if (!GetUsePipe()) return Field(ixpEi) = NA();
    return Lazy(ixpEi, [&] {
        if (IsLiquid()) {
            Extended dp = NA(), pEi = NA();
            const Extended alpha = GetAlphaX();
            const Extended zetaL = GetzetaL();
            const Extended p2i = Getp2i();
            const Extended dpE = GetdpE();
            CalculatedpLiq(dp, pEi, alpha, V(ixd0), V(ixD2), V(ixp1), V(ixZetaI), zetaL, p2i,
                           V(ixpu), dpE);
            return pEi;
        }
        if (!IsGas()) return NA();
        const Extended qm = GetQmX();
        const Extended MaE = GetMaE();
        const Extended M = GetM();
        const Extended D2 = V(ixD2), t0 = V(ixt0), kappa = V(ixkappaM);
        if (!AreAvail({qm, MaE, D2, t0, kappa, M})) return NA();
        // Converts the flow from hours to seconds and the area from square millimetres to square
        // metres. The pressure belongs to the Mach number just behind the expansion, inside the
        // pipe of diameter D2.
        return PofMa(qm / 3600, MaE, AreaOfD(D2) / 1E6L, t0 + cTn, kappa, M, Getz());
    });
}

// The pressure change across the step from D1 to D2. For a gas it is the difference of two
// calculated pressures, and for a liquid it is the loss from the change in velocity.
Extended tDischargePipe::GetdpE() {
    return Lazy(ixdpE, [&] {
        if (IsGas()) {
            const Extended p1i = Getp1i();
            const Extended pEi = GetpEi();
            return AreAvail({p1i, pEi}) ? p1i - pEi : NA();
        }
        const Extended qm = GetQmX();
        return CalculateDpE(V(ixD1), V(ixD2), qm, GetrhoM());
    });
}

Extended tDischargePipe::GasRhoM(Extended rhoRef, Extended tRef, Extended pRef) {
    // The states are read only where a reference makes use of them.
    Extended tEi = NA(), t2i = NA(), p1i = NA(), p2i = NA();
    if (IsAvail(tRef)) {
        tEi = GettEi();
        t2i = Gett2i();
    }
    if (IsAvail(pRef)) {
        p1i = Getp1i();
        p2i = Getp2i();
    }
    return CalculateRhoM(rhoRef, tRef, tEi, t2i, pRef, p1i, p2i);
}

Extended tDischargePipe::GetrhoM() {
    return Lazy(ixrhoM, [&] {
        const Extended rho1 = V(ixrho1), rho2 = V(ixrho2);
        // A liquid normally uses the density of state 2. A flashing one, or one without rho2, uses
        // the density of state 1.
        if (IsLiquid()) return GetFlashing() || IsNA(rho2) ? rho1 : rho2;
        if (!IsGas()) return NA();
        if (IsAvail(rho2)) return GasRhoM(rho2, V(ixt2), V(ixp2));
        // State 1 serves as reference when rho2 is missing. A flashing medium with a mean density
        // already in the field skips this and keeps that density.
        if (IsNA(V(ixrhoM)) || !GetFlashing()) return GasRhoM(rho1, V(ixt1), V(ixp1));
        return V(ixrhoM);
    });
}

// The static temperature for a Mach number, taken from the stagnation temperature t0, or t1 if an
// input is missing. The result is not allowed below tt: a calculated 10 with tt = 20 becomes 20.
Extended tDischargePipe::TemperatureAt(Extended Ma) {
    const Extended t0 = V(ixt0), kappa = V(ixkappaM);
    Extended t = AreAvail({Ma, t0, kappa}) ? TofMa(Ma, t0, kappa) : V(ixt1);
    if (IsAvail(V(ixtt)) && AtLeast(V(ixtt), t)) t = V(ixtt);
    return t;
}

Extended tDischargePipe::Gett1i() {
    return Lazy(ixt1i, [&] { return IsGas() ? TemperatureAt(GetMa1()) : V(ixt1); });
}

Extended tDischargePipe::GettEi() {
    return Lazy(ixtEi, [&] { return IsGas() ? TemperatureAt(GetMaE()) : V(ixt1); });
}

Extended tDischargePipe::Gett2i() {
    return Lazy(ixt2i, [&] { return IsGas() ? TemperatureAt(GetMa2()) : V(ixt1); });
}

// --- Calculation methods

void tDischargePipe::CalculatedpGas(Extended& dp, Extended& Ma1, Extended& MaE, Extended p2i,
                                    Extended pu, Extended Ma2, Extended kappaM, Extended M,
                                    Extended z, Extended t0, Extended QmX, Extended A1, Extended A2,
                                    Extended ZetaI, Extended zetaL, Extended zetaZ,
                                    Extended dpmax) {
    dp = Ma1 = MaE = NA();
    // A missing ZetaI adds nothing, whereas a missing zetaL leaves zeta undefined and ends the
    // calculation below.
    const Extended zeta = IsAvail(ZetaI) && IsAvail(zetaL) ? zetaL + ZetaI : zetaL;
    // With no usable allowed resistance the quotient zeta / zetaZ in the start values becomes 1,
    // so they assume that the full allowed loss occurs.
    if (IsNA(zetaZ) || zetaZ == 0) zetaZ = zeta;
    // The start values need the allowed loss.
    if (!AreAvail({zeta, p2i, Ma2, kappaM, t0, QmX, A2, dpmax, zetaZ})) return;
    // A valve outlet of twice the pipe's area or more is out of the method's
    // range.
    if (!IsAvail(A1) || !(A1 < 2 * A2)) return;
    try {
        // PofMa needs seconds, square metres and absolute temperature, while CalculateMa2 further
        // down takes QmX, t0 and a diameter in the stored units. Both forms are therefore in use,
        // and mixing them up would go unnoticed by the compiler.
        const Extended qm = QmX / 3600;
        const Extended A2m = A2 / 1E6L;
        const Extended T0 = t0 + cTn;
        const Extended kappa = kappaM;
        const auto zetaOf = [&](Extended Ma) { return ZetaFriedel(Ma, Ma2, kappa); };

        // Secant iteration on the entry Mach number until the friction
        // resistance from entry to exit equals the section's.
        Extended m1 = Ma2 * p2i / (p2i + dpmax * zeta / zetaZ);
        Extended z1 = zetaOf(m1);
        // The second start value is placed on the side where the solution should lie. If the first
        // resistance is too small, the loss is doubled and the Mach number drops, in the same
        // example to 0.25; otherwise it is halved, giving 0.4.
        const Extended f = AtLeast(zeta, z1) ? 2 : 0.5L;
        Extended m2 = Ma2 * p2i / (p2i + dpmax * f * zeta / zetaZ);
        Extended z2 = zetaOf(m2);
        // A second point without a usable resistance is replaced by one close to the first, so
        // that the secant has two points to start from.
        if (!AtLeast(z2, 0)) {
            m2 = 0.99L * m1;
            z2 = zetaOf(m2);
        }
        const Extended digits = Extended(BasicDecl::cDigits()) - 3;
        Extended x = NA(), zx = NA();
        bool stopped = false;
        for (int32_t step = 0; step < cMaxSteps && !stopped; ++step) {
            x = m1 + (m2 - m1) * (zeta - z1) / (z2 - z1);
            // Written as a negation so that it also catches NaN, which arises when both
            // resistances equal each other and zeta. The substitute raises the Mach number if the
            // last resistance was too large and lowers it if it was too small.
            if (!(x >= 0)) x = std::sqrt(z2 / zeta) * m2;
            zx = zetaOf(x);
            m1 = m2;
            z1 = z2;
            m2 = x;
            z2 = zx;
            CompCalcLink::WatchDog().Check();
            stopped = IsNA(zx) || Equal(zx, zeta, digits) || zx < 0 || x > 10000;
        }
        // If the steps run out, the last value is still accepted when it agrees with zeta to the
        // coarser limit of 2. Otherwise dp, Ma1 and MaE all remain undefined.
        if (!stopped && !Equal(zx, zeta, 2)) return;
        // A resistance the flow cannot follow leaves the section uncomputed
        // rather than at the limit.
        if (IsNA(zx) || IsNA(x)) return;
        // The entry flow can be sonic at most, so a larger iteration value is cut to 1.
        MaE = std::min(Extended(1), x);

        // The sudden expansion from the valve outlet into the pipe.
        const Extended A1m = A1 / 1E6L;
        Ma1 = MaExpansionFriedel(MaE, kappa, A1m, A2m);
        Extended p = PofMa(qm, Ma1, A1m, T0, kappa, M, z);
        // Raising the pressure to p2i makes the Mach number found before inconsistent with it. Ma1
        // is therefore solved again for the valve outlet's diameter at p2i, and pOut is not
        // needed.
        if (IsAvail(p) && p < p2i) {
            // The valve outlet is never below the exit pressure.
            p = p2i;
            Extended pOut = NA();
            CalculateMa2(Ma1, pOut, t0, QmX, kappa, DiameterOfA(A1), p2i, M, z);
        }
        dp = AreAvail({p, pu}) ? Checked(p - pu) : NA();
    } catch (const std::exception&) {
        // What was not yet stored stays undefined.
    }
}

Extended tDischargePipe::CalculateZetaZGas(Extended pu, Extended p2i, Extended Ma2, Extended dpmax,
                                           Extended M, Extended z, Extended t0, Extended QmX,
                                           Extended A2, Extended A1, Extended kappaM) {
    if (!AreAvail({pu, p2i, Ma2, dpmax, kappaM, t0, QmX, A2})) return NA();
    Extended zetaZ = NA();
    try {
        const Extended qm = QmX / 3600;
        const Extended A2m = A2 / 1E6L;
        // Without a valve outlet area the expansion is left out, and the search uses the pressure
        // at the pipe entry itself.
        const Extended A1m = IsAvail(A1) ? A1 / 1E6L : NA();
        const Extended T0 = t0 + cTn;
        const Extended kappa = kappaM;
        const Extended pTarget = pu + dpmax;
        const Extended digits = BasicDecl::cDigits();

        // The entry Mach number is moved until the valve outlet pressure
        // reaches the target: from the entry pressure at the start, then by
        // the step MaE·√(p/ptarget) and, once two valve outlet pressures are
        // known, by a secant on ln p over ln MaE, which takes a handful of
        // steps where the plain step takes twenty. The plain step stands in
        // while the pressure does not fall with the Mach number (a choked
        // valve outlet).
        Extended MaE = 0.5L * Ma2;
        Extended Ma1 = MaE;
        Extended p = PofMa(qm, MaE, A2m, T0, kappa, M, z);
        bool atValveOutlet = false;
        Extended yPrevious = NA(), fPrevious = NA();
        int32_t steps = 0;
        bool stopped = false;
        while (steps < cMaxSteps && !stopped) {
            ++steps;
            const Extended y = std::log(MaE);
            const Extended f = std::log(p / pTarget);
            // In logarithms this is MaE * sqrt(p / pTarget). If p is twice pTarget, f is 0.693 and
            // ln MaE rises by 0.347, which multiplies MaE by 1.414 and lowers the pressure.
            Extended yNext = y + f / 2;
            if (atValveOutlet && AreAvail({yPrevious, fPrevious}) && std::isfinite(y) &&
                std::isfinite(f)) {
                const Extended slope = (f - fPrevious) / (y - yPrevious);
                if (std::isfinite(slope) && slope < 0) yNext = y - f / slope;
            }
            // The first pressure belongs to the pipe entry and not to the valve outlet. Keeping it
            // out of the stored pair prevents a secant through points of two different curves.
            if (atValveOutlet) {
                yPrevious = y;
                fPrevious = f;
            }
            MaE = std::exp(yNext);
            if (IsAvail(A1m)) {
                Ma1 = MaExpansionFriedel(MaE, kappa, A1m, A2m);
                p = PofMa(qm, Ma1, A1m, T0, kappa, M, z);
            } else {
                Ma1 = MaE;
                p = PofMa(qm, MaE, A2m, T0, kappa, M, z);
            }
            atValveOutlet = true;
            // A pressure that cannot be computed ends the search undecided.
            if (IsNA(p)) break;
            CompCalcLink::WatchDog().Check();
            // The search also ends once both Mach numbers reach 1. The target pressure then need
            // not be met, and the resistance is calculated for the entry Mach number cut to 1.
            stopped = Equal(p, pTarget, digits) || (AtLeast(MaE, 1) && AtLeast(Ma1, 1));
        }
        if (IsAvail(MaE) && MaE > 1) MaE = 1;
        // A search that stops before step 100 is accepted. A later or undecided end counts only if
        // p meets the target at the coarse limit of 1.5. Otherwise zetaZ stays undefined, and
        // CalculatedpGas falls back on the section's own resistance.
        if ((stopped && steps < 100) || Equal(p, pTarget, 1.5L)) {
            zetaZ = Checked(ZetaFriedel(MaE, Ma2, kappa));
            // An exit Mach number already below the entry value leaves no room for friction, so a
            // negative resistance is reported as 0.
            if (IsAvail(zetaZ) && zetaZ < 0) zetaZ = 0;
        }
    } catch (const std::exception&) {
        // Keeps what was reached.
    }
    return zetaZ;
}

void tDischargePipe::CalculatedpLiq(Extended& dp, Extended& pEi, Extended AlphaX, Extended d0,
                                    Extended D2, Extended p1, Extended ZetaI, Extended zetaL,
                                    Extended p2i, Extended pu, Extended dpE) {
    dp = pEi = NA();
    if (!AreAvail({AlphaX, d0, D2, p1, zetaL, pu, p2i})) return;
    const Extended zeta = IsAvail(ZetaI) ? zetaL + ZetaI : zetaL;
    // The valve's discharge through d0 at its certified coefficient (the
    // derated one over 0.9) against the pipe's resistance.
    const Extended ratio = d0 * d0 * AlphaX / (D2 * D2 * 0.9L);
    const Extended X = ratio * ratio;
    // Valve and pipe in series: the pressure settles where pEi - p2i = X * zeta * (p1 - pEi). With
    // X = 0.25, zeta = 4, p1 = 11 and p2i = 1 the product is 1 and pEi is 12 / 2 = 6, halfway
    // between.
    pEi = Checked((X * zeta * p1 + p2i) / (X * zeta + 1));
    if (IsNA(pEi)) return;
    dp = pEi - pu;
    // The loss is counted from pu up to the valve outlet, so the step from D1 to D2 comes on top
    // of pEi - pu. A missing dpE is left out.
    if (IsAvail(dpE)) dp += dpE;
    dp = Checked(dp);
}

Extended tDischargePipe::CalculateZetaZLiq(Extended dpmax, Extended uZ, Extended rhoM, Extended dpE,
                                           Extended p2i, Extended pu) {
    if (!AreAvail({dpmax, uZ, rhoM, p2i, pu})) return NA();
    // What the expansion and an exit pressure above pu already take is not available for friction.
    // With dpmax = 1, dpE = 0.1 and p2i = pu, 0.9 remains; at uZ = 10 and rhoM = 1000 this gives
    // 90000 / 50000 = 1.8. Without dpE the full dpmax is used.
    const Extended numerator = IsAvail(dpE) ? dpmax - dpE - (p2i - pu) : dpmax;
    const Extended dynamic = uZ * uZ * 0.5L * rhoM;
    return dynamic != 0 ? Checked(numerator * 1E5L / dynamic) : NA();
}

Extended tDischargePipe::CalculateDpE(Extended D1, Extended D2, Extended QmX, Extended rhoM) {
    if (!AreAvail({D1, D2, QmX, rhoM})) return NA();
    const Extended u2 = FlowVelocity(QmX, rhoM, D2);
    const Extended u1 = FlowVelocity(QmX, rhoM, D1);
    if (!AreAvail({u1, u2})) return NA();
    // The loss at a sudden change of section depends on the difference of the velocities. With
    // rhoM = 1000, u1 = 20 and u2 = 10 it is 500 * 100 = 50000 pascal, or 0.5 bar. The square
    // makes it positive for a narrowing as well.
    return Checked(rhoM / 2 * (u2 - u1) * (u2 - u1) / 1E5L);
}

// Scales a reference density by the ideal gas law to the mean temperature and mean pressure of the
// section. Each correction is left out if one of its values is missing. With rhoRef = 2, pRef = 2,
// p1i = 2 and p2i = 1 the mean pressure is 1.5 and the density becomes 1.5.
Extended tDischargePipe::CalculateRhoM(Extended rhoRef, Extended tRef, Extended tEi, Extended t2i,
                                       Extended pRef, Extended p1i, Extended p2i) {
    Extended rho = rhoRef;
    if (IsNA(rho)) return NA();
    if (AreAvail({tRef, tEi, t2i})) rho *= (tRef + cTn) / ((tEi + t2i) / 2 + cTn);
    if (AreAvail({pRef, p1i, p2i})) rho *= ((p1i + p2i) / 2) / pRef;
    return Checked(rho);
}

// ---------------------------------------------------------------------------------------------

namespace uSVPipe {

// constinit makes the compiler reject anything but static initialization, so the texts are ready
// before dynamic initializers of other units run.
constinit const TResourceString rsqtQmmax{u"rsqtQmmax", u"Maximaler Durchfluss"};
constinit const TResourceString rsqtQmdes{u"rsqtQmdes", u"Benoetigter Durchfluss"};
// The position in the array is the only link between a text and its teQmType value, so the entries
// must follow the order of the enumeration.
const TEnumArray<teQmType, const TResourceString*, 2> cQmType{{&rsqtQmmax, &rsqtQmdes}};

} // namespace uSVPipe
