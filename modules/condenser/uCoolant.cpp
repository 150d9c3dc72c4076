/*
 * Keeps the coolant-side inputs and results in one value array and computes each result when it is
 * read while invalid. The chain runs from the duty Q to the temperature rise and outlet, and
 * separately from the flow and bore through velocity, Reynolds number and friction factor to
 * alphak and dpK. Getters fetch operands from each other inside Result, while the static formulas
 * see only their arguments. Two results are special: Di is recomputed at each read, and tmk feeds
 * its own previous value back into its formula.
 */
#include "modules/condenser/uCoolant.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;
using MathUtil::Quot;

namespace {

constexpr Extended cPi = 3.14159265358979323846264338327950288L;
// Inputs are compared to this many significant digits.
constexpr Extended cInputDigits = 6;

// x^y for x > 0 (and 0^y for y > 0); anything else is a failed operation.
Extended Power(Extended x, Extended y) {
    if (x > 0) return std::pow(x, y);
    if (x == 0 && y > 0) return 0;
    throw EInvalidOp();
}

} // namespace

tCoolant::tCoolant(QObject* AOwner) : QObject(AOwner) {
    // Without this, the initial 0 would count as a previous mean temperature and CalculateTmK
    // would return it instead of falling back to T1k.
    FValue[citmk] = NA();
    // A rule lists the operands its getter passes to the formula. The previous tmk is deliberately
    // no source of citmk, since a value cannot wait for its own change.
    FCalcSet.AddRule(ciQ, {ciqmV, cidhv});
    FCalcSet.AddRule(cidtk, {ciQ, ciRhoK, cicpK, ciqvk});
    FCalcSet.AddRule(ciDi, {ciDa, cis});
    FCalcSet.AddRule(ciwk, {ciqvk, cink, ciDi});
    FCalcSet.AddRule(ciRek, {ciwk, ciDi, ciRhoK, ciEtaK});
    FCalcSet.AddRule(ciChik, {ciRek});
    FCalcSet.AddRule(ciPrk, {ciEtaK, cicpK, ciLambdaK});
    FCalcSet.AddRule(cifactor, {ciChik, ciRek, ciPrk});
    FCalcSet.AddRule(ciNuk, {ciDi, cil, cifactor});
    FCalcSet.AddRule(cialphak, {ciNuk, ciLambdaK, ciDi});
    FCalcSet.AddRule(citmk, {ciT1k, cit2k, ciTvK});
    FCalcSet.AddRule(cit2k, {ciT1k, cidtk, ciTvK, cittK});
    FCalcSet.AddRule(ciwStk, {ciqvk, cidStK});
    FCalcSet.AddRule(cidpK, {ciChik, cil, ciDi, cinG, ciRhoK, ciwk, ciwStk});
}

tCoolant::~tCoolant() = default;

void tCoolant::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, FActive, this);
}

void tCoolant::SetInput(int32_t Index, Extended Value, bool Temperature, bool Results,
                        const char16_t* Name) {
    const bool stored = CalcSetStore::StoreInput(FCalcSet, FValue[Index], Value, Index,
                                                 cInputDigits, Temperature, [&] {
                                                     if (OnInputChange)
                                                         OnInputChange(QString::fromUtf16(Name));
                                                 });
    // dStK, EtaK and LambdaK pass false for Results: their dependent results are recomputed at the
    // next read, but no OnResultsChange announces it.
    if (stored && Results) DoOnResultsChange();
}

#define COOLANT_INPUT(Name, Index, Temperature, Results)                                           \
    void tCoolant::Set##Name(Extended Value) {                                                     \
        SetInput(Index, Value, Temperature, Results, Index == ciqmV ? u"qmv" : u"" #Name);         \
    }
COOLANT_INPUTS(COOLANT_INPUT)
#undef COOLANT_INPUT

void tCoolant::SetQ(Extended Value) {
    // Writes into the same slot that Q() fills, so a given duty is then returned like a cached
    // result and dtk follows it.
    SetInput(ciQ, Value, false, true, u"Q");
}

// ---- Getters ---------------------------------------------------------------------------

template <typename F> Extended tCoolant::Result(int32_t Index, F Compute) {
    return CalcSetStore::Cached(FCalcSet, FValue[Index], Index, Compute);
}

Extended tCoolant::Q() {
    return Result(ciQ, [&] { return CalculateQ(dhv(), qmV()); });
}

Extended tCoolant::Di() {
    // Result would otherwise hand back the cached bore.
    FCalcSet.MakeInvalid(ciDi);
    return Result(ciDi, [&] { return CalculateDi(Da(), s()); });
}

Extended tCoolant::dtk() {
    return Result(cidtk, [&] { return CalculateDtK(Q(), RhoK(), cpK(), qvk()); });
}

Extended tCoolant::wk() {
    return Result(ciwk, [&] { return CalculateWK(qvk(), nk(), Di()); });
}

Extended tCoolant::Rek() {
    return Result(ciRek, [&] { return CalculateReK(wk(), Di(), RhoK(), EtaK()); });
}

Extended tCoolant::Chik() {
    return Result(ciChik, [&] { return CalculateChi(Rek()); });
}

Extended tCoolant::Prk() {
    return Result(ciPrk, [&] { return CalculatePr(EtaK(), cpK(), LambdaK()); });
}

Extended tCoolant::factor() {
    return Result(cifactor, [&] { return CalculateFactor(Chik(), Rek(), Prk()); });
}

Extended tCoolant::Nuk() {
    return Result(ciNuk, [&] { return CalculateNuK(Di(), l(), factor()); });
}

Extended tCoolant::alphak() {
    return Result(cialphak, [&] { return CalculateAlphaK(Nuk(), LambdaK(), Di()); });
}

Extended tCoolant::t2k() {
    return Result(cit2k, [&] { return CalculateT2K(T1k(), dtk(), TvK(), ttK()); });
}

Extended tCoolant::tmk() {
    // Marked valid first, so that tmk() below returns the previous value.
    return Result(citmk, [&] { return CalculateTmK(T1k(), t2k(), TvK(), tmk()); });
}

Extended tCoolant::wStk() {
    return Result(ciwStk, [&] { return CalculateWStK(qvk(), dStK()); });
}

Extended tCoolant::dpK() {
    return Result(cidpK,
                  [&] { return CalculateDPK(Chik(), l(), Di(), nG(), RhoK(), wk(), wStk()); });
}

// ---- Formulas --------------------------------------------------------------------------

Extended tCoolant::CalculateQ(Extended dhv, Extended qmV) {
    if (!AreAvail({dhv, qmV})) return NA();
    return qmV * dhv;
}

Extended tCoolant::CalculateDtK(Extended Q, Extended RhoK, Extended cpK, Extended qvk) {
    if (!AreAvail({Q, RhoK, cpK, qvk})) return NA();
    // The units cancel without a conversion: 360000 kJ/h with 1000 kg/m³, 4 kJ/(kg·K) and 18 m³/h
    // give 5 K. Zero flow makes the divisor zero, so Quot raises and dtk reads as undefined.
    return Quot(Q, RhoK * cpK * qvk);
}

Extended tCoolant::CalculateWK(Extended qvk, Extended nk, Extended Di) {
    if (!AreAvail({qvk, nk, Di})) return NA();
    const Extended d = Di / 1000;
    // The flow is shared equally by nk tubes. 36 m³/h through 50 tubes of 16 mm bore give about 1
    // m/s.
    return Quot(4 * qvk / 3600, cPi * d * d * nk);
}

Extended tCoolant::CalculateDi(Extended Da, Extended s) {
    if (!AreAvail({Da, s})) return NA();
    return Da - 2 * s;
}

Extended tCoolant::CalculateReK(Extended wk, Extended Di, Extended RhoK, Extended EtaK) {
    if (!AreAvail({wk, Di, RhoK, EtaK})) return NA();
    return Quot(wk * (Di / 1000) * RhoK, EtaK);
}

Extended tCoolant::CalculateChi(Extended Rek) {
    if (!IsAvail(Rek)) return NA();
    // Dividing by ln 10 turns the logarithm into the decimal one the formula needs. Re = 10000
    // gives 1.82 · 4 − 1.64 = 5.64 and a friction factor of about 0.0314.
    const Extended x = 1.82L * Quot(MathUtil::lne(Rek), std::log(10.0L)) - 1.64L;
    return Quot(1, x * x);
}

Extended tCoolant::CalculatePr(Extended EtaK, Extended cpK, Extended LambdaK) {
    if (!AreAvail({EtaK, cpK, LambdaK})) return NA();
    return Quot(EtaK * cpK * 1000, LambdaK);
}

Extended tCoolant::CalculateFactor(Extended Chik, Extended Rek, Extended Prk) {
    if (!AreAvail({Chik, Rek, Prk})) return NA();
    const Extended c8 = Chik / 8;
    // The numerator is zero at Re = 1000 and negative below it, so the Nusselt number is as well.
    // Chik = 0.032, Re = 10000 and Pr = 7 give 252 / 3.136, about 80.
    return Quot(c8 * (Rek - 1000) * Prk,
                1 + 12.7L * Power(c8, 0.5L) * (Power(Prk, 2.0L / 3.0L) - 1));
}

Extended tCoolant::CalculateNuK(Extended Di, Extended l, Extended factor) {
    if (!AreAvail({Di, l, factor})) return NA();
    // Short tubes transfer more heat: a 16 mm bore and 2 m length give 0.008^(2/3) = 0.04, a gain
    // of 4 %.
    return factor * (1 + Power(Quot(Di / 1000, l), 2.0L / 3.0L));
}

Extended tCoolant::CalculateAlphaK(Extended Nuk, Extended LambdaK, Extended Di) {
    if (!AreAvail({Nuk, LambdaK, Di})) return NA();
    return Quot(Nuk * LambdaK, Di / 1000);
}

Extended tCoolant::CalculateTmK(Extended T1k, Extended t2k, Extended TvK, Extended tmk) {
    // The mean is renewed only while the outlet stays more than 1 K below TvK; otherwise the
    // previous mean is kept, or T1k if there is none. T1k = 20 and t2k = 30 give 25 with TvK = 40,
    // but leave tmk as it was with TvK = 31. Because t2k is capped at TvK, a capped outlet always
    // takes the second path.
    if (AreAvail({T1k, t2k}) && (!IsAvail(TvK) || TvK > t2k + 1)) return (T1k + t2k) / 2;
    return IsAvail(tmk) ? tmk : T1k;
}

Extended tCoolant::CalculateT2K(Extended T1k, Extended dtk, Extended TvK, Extended ttK) {
    if (!AreAvail({T1k, dtk})) return NA();
    // An inlet at or below ttK has no outlet temperature; an undefined ttK switches this test off.
    if (IsAvail(ttK) && T1k <= ttK) return NA();
    const Extended t = T1k + dtk;
    // T1k = 20 and dtk = 5 give 25, or 24 if TvK is 24. Only an undefined TvK lifts the cap; its
    // initial 0 is available and would cap the outlet at 0.
    return IsAvail(TvK) && TvK < t ? TvK : t;
}

Extended tCoolant::CalculateWStK(Extended qvk, Extended dStK) {
    if (!AreAvail({qvk, dStK})) return NA();
    const Extended d = 0.001L * dStK;
    return Quot(4 * qvk / 3600, cPi * d * d);
}

Extended tCoolant::CalculateDPK(Extended Chik, Extended l, Extended Di, Extended nG, Extended RhoK,
                                Extended wk, Extended wStk) {
    if (!AreAvail({Chik, l, Di, nG, RhoK, wk, wStk})) return NA();
    // nG multiplies both the friction and the 1.5 velocity heads. Chik = 0.032, l = 2, Di = 16, nG
    // = 2, 1000 kg/m³ and 1 m/s give (8 + 3) · 500 = 5500 Pa.
    const Extended tubes = (Quot(Chik * l, Di / 1000) * nG + 1.5L * nG) * 0.5L * RhoK * wk * wk;
    // 0.75 is 1.5 velocity heads times the one half of the dynamic pressure. A nozzle velocity of
    // 1 m/s adds 750 Pa to the 5500 Pa above, 0.0625 bar in total.
    return 1E-5L * (tubes + 0.75L * RhoK * wStk * wStk);
}
