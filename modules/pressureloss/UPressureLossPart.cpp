#include "modules/pressureloss/UPressureLossPart.h"

#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/ExtendedStored.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/UBasicCalculation.h"

#include <cmath>

using ExtendedAvail::FromDouble;
using ExtendedAvail::InDouble;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using MathUtil::Quot;

namespace {

using T = TPressureLossPart;

// Standard gravity (m/s²).
constexpr Extended cG = 9.80665L;
constexpr Extended cPiSqr = 9.869604401089358619L;

// A power that reports a negative base or an overflow as a failure.
Extended Pow(Extended Base, Extended Exponent) {
    const Extended r = std::pow(Base, Exponent);
    if (!std::isfinite(r)) throw EInvalidOp();
    return r;
}

// The result, or the undefined value when it is not a finite number.
Extended Finite(Extended Value) {
    return std::isfinite(Value) ? Value : NA();
}

} // namespace

static_assert(T::ciEta1 == 0 && T::ciP == 8 && T::ciT1 == 9 && T::ciH == 17 && T::ciSigma == 20 &&
              T::ciRhoMix == 24 && T::cidp2PhaseMethod == 27 && T::ciPhase == 29 &&
              T::ciCount == 30);

TPressureLossPart::TPressureLossPart(QObject* AOwner) : QObject(AOwner) {
    TCalcSet& s = FCalcSet;
    s.AddRule(ciU, {ciRhoMix, ciT1, ciAlphaLin, ciDi, ciQm});
    for (int32_t target : {ciLambda, ciRe})
        s.AddRule(target, {ciRhoMix, ciT1, ciAlphaLin, ciDi, ciU, ciEtaMix, ciK});
    s.AddRule(ciDPl, {ciPhase, ciP1, ciFluidState, cidp2PhaseMethod, ciLambda, ciL, ciRho1, ciT1,
                      ciAlphaLin, ciDi, ciU, ciRho2, cix, ciEta1, ciEta2, ciSigma, ciQm});
    s.AddRule(ciDPh, {ciRhoMix, cirhoAir, ciH});
    s.AddRule(ciDPZeta, {ciRhoMix, ciU, ciDZeta});
    s.AddRule(ciDP, {ciDPl, ciDPh, ciDPZeta});
    s.AddRule(ciP, {ciQm, ciP1, ciDP, ciRho1, ciRho2});
    s.AddRule(ciRhoMix, {ciRho1, ciRho2, cix, ciFluidState});
    s.AddRule(ciEtaMix, {ciEta1, ciEta2, cix, ciFluidState});
}

TPressureLossPart::~TPressureLossPart() = default;

void TPressureLossPart::SetNumber(int32_t Index, Extended Value) {
    if (Index != ciQm) ++fStoredEdition;
    if (CalcSetStore::StoreGivenNumber(FCalcSet, fValues[std::size_t(Index)], Value, Index))
        DoOnResultsChange(this);
}

void TPressureLossPart::SetT1(Extended Value) {
    ++fStoredEdition;
    if (CalcSetStore::StoreTemperature(FCalcSet, fValues[ciT1], Value, ciT1))
        DoOnResultsChange(this);
}

void TPressureLossPart::DoOnResultsChange(QObject* Sender) {
    NotifyResultsGuarded(OnResultsChange, FActive, Sender);
}

void TPressureLossPart::SetFluidState(TEFluidState Value) {
    ++fStoredEdition;
    if (CalcSetStore::StorePlain(FCalcSet, FFluidState, Value, ciFluidState))
        DoOnResultsChange(this);
}

void TPressureLossPart::Setdp2PhaseMethod(TEdp2PhaseMethod Value) {
    ++fStoredEdition;
    if (CalcSetStore::StorePlain(FCalcSet, Fdp2PhaseMethod, Value, cidp2PhaseMethod))
        DoOnResultsChange(this);
}

void TPressureLossPart::SetPhase(TEPhase Value) {
    ++fStoredEdition;
    if (CalcSetStore::StorePlain(FCalcSet, fPhase, Value, ciPhase)) DoOnResultsChange(this);
}

Extended TPressureLossPart::GetRhoAir() {
    if (!FCalcSet.GetIsOverruled(cirhoAir)) fValues[cirhoAir] = cDefaultRhoAir;
    return fValues[cirhoAir];
}

void TPressureLossPart::SetRhoAir(Extended Value, bool Overruled) {
    ++fStoredEdition;
    if (CalcSetStore::StoreOverruled(FCalcSet, fValues[cirhoAir], Value, Overruled, cirhoAir))
        DoOnResultsChange(this);
}

Extended TPressureLossPart::Store(int32_t Index, Extended Value) {
    ++fStoredEdition;
    fValues[std::size_t(Index)] = Value;
    FCalcSet.HasChanged(Index);
    return Value;
}

Extended TPressureLossPart::GetDiT() const {
    const Extended di = Value(ciDi);
    const Extended beta = UBasicCalculation::BetaLin(Value(ciAlphaLin), Value(ciT1));
    if (IsNA(beta) || IsNA(di)) return di;
    return di * beta;
}

Extended TPressureLossPart::GetRhoMix() {
    if (FCalcSet.GetValid(ciRhoMix)) return fValues[ciRhoMix];
    const Extended x = Value(cix), rho1 = Value(ciRho1), rho2 = Value(ciRho2);
    Extended r = NA();
    if (FFluidState == fsSinglePhase || x == 0) {
        r = rho1;
    } else if (AreAvail({rho1, rho2, x}) && rho1 > 0 && rho2 > 0 && x > 0) {
        try {
            r = Finite(1 / (Quot(x / 100, rho2) + Quot(1 - x / 100, rho1)));
        } catch (const EMathError&) {
            r = NA();
        }
    }
    return Store(ciRhoMix, r);
}

Extended TPressureLossPart::GetEtaMix() {
    if (FCalcSet.GetValid(ciEtaMix)) return fValues[ciEtaMix];
    const Extended x = Value(cix), eta1 = Value(ciEta1), eta2 = Value(ciEta2);
    Extended r = NA();
    if (FFluidState == fsSinglePhase || x == 0)
        r = eta1;
    else if (AreAvail({eta1, eta2, x}))
        r = Finite(x / 100 * eta2 + (100 - x) / 100 * eta1);
    return Store(ciEtaMix, r);
}

bool TPressureLossPart::CalculateSinglePhaseFlow() {
    TCalcSet& c = FCalcSet;
    // Those that stand are not asked for.
    if (!c.GetValid(ciRhoMix)) GetRhoMix();
    if (!c.GetValid(ciEtaMix)) GetEtaMix();
    if (!c.GetValid(ciDPh)) GetDPh();
    // The inputs, in double; NaN stands for the undefined value. Every
    // formula tests its inputs first, as the getters do. A result that stands
    // is read where it is used.
    enum { iK, iL, iRho1, iP1, iDZeta, iDi, iAlpha, iT1, iRho, iEta, iDPh, iQm, iCount };
    // The flow last: just set, it is still on its way to memory.
    static constexpr int32_t cFields[iCount] = {ciK,    ciL,      ciRho1, ciP1,
                                                ciDZeta, ciDi,    ciAlphaLin, ciT1,
                                                ciRhoMix, ciEtaMix, ciDPh,  ciQm};
    bool inRange = true;
    const auto in = [&](int32_t Index) {
        const Extended& x = fValues[std::size_t(Index)];
        double d;
        switch (ExtendedStored::ToDouble(x, d)) {
        case ExtendedStored::skNumber:
            return d;
        case ExtendedStored::skUndefined:
            return std::nan("");
        default:
            if (!InDouble(x, d)) inRange = false;
            return d;
        }
    };
    // All but the flow taken in again only after another value was stored:
    // a new flow leaves them as they stand.
    static_assert(iQm == std::tuple_size_v<decltype(fFlowInputs)>);
    if (fFlowInputsEdition != fStoredEdition) {
        for (int i = 0; i < iQm; ++i)
            fFlowInputs[std::size_t(i)] = in(cFields[i]);
        fFlowInputsInRange = inRange;
        fFlowInputsLiquid = BasicProc::TreatAsLiquid(fPhase);
        fFlowInputsEdition = fStoredEdition;
    }
    inRange = fFlowInputsInRange;
    double v[iCount];
    for (int i = 0; i < iQm; ++i)
        v[i] = fFlowInputs[std::size_t(i)];
    v[iQm] = in(ciQm);
    // The results that stand, for the results worked out from them (after a
    // new flow, none).
    enum { rU, rRe, rLambda, rDPl, rDPZeta, rDP, rCount };
    static constexpr int32_t cResults[rCount] = {ciU, ciRe, ciLambda, ciDPl, ciDPZeta, ciDP};
    double r[rCount];
    for (int i = 0; i < rCount; ++i)
        if (c.GetValid(cResults[i])) r[i] = in(cResults[i]);
    if (!inRange) return false;
    const auto standing = [&](int Result, double& Value) {
        if (!c.GetValid(cResults[Result])) return false;
        Value = r[Result];
        return true;
    };
    const auto store = [this](int32_t Index, double Value) {
        ExtendedStored::Put(fValues[std::size_t(Index)], Value);
        FCalcSet.HasChanged(Index);
    };
    const auto avail = [](auto... values) { return (!std::isnan(double(values)) && ...); };
    const double nan = std::nan("");
    const double rho = v[iRho];
    // GetDiT: the inner diameter at T1.
    const double beta = avail(v[iAlpha], v[iT1]) ? 1 + (v[iT1] - 20) * v[iAlpha] : nan;
    const double d = std::isnan(beta) || std::isnan(v[iDi]) ? v[iDi] : v[iDi] * beta;
    // The velocity (UBasicCalculation::FlowVelocity).
    double u;
    if (!standing(rU, u)) {
        u = avail(v[iQm], rho, d) && rho != 0 && d != 0 ? v[iQm] * 353.67765612 / (d * d * rho)
                                                          : nan;
        if (!std::isfinite(u)) u = nan;
        store(ciU, u);
    }
    // The Reynolds number and the friction factor (CalculateReLambda).
    double re, lambda;
    if (!(standing(rRe, re) && standing(rLambda, lambda))) {
        re = avail(u, rho, v[iEta], d) && u > 0 && rho > 0 && v[iEta] > 0 && d > 0
                 ? u * d * rho / (v[iEta] * 1000)
                 : nan;
        if (!std::isfinite(re)) re = nan;
        // CalculateLambda: k undefined means 0.03 mm, limited to D.
        double kk = std::isnan(v[iK]) ? 0.03 : v[iK];
        if (!(kk <= d)) kk = d;
        bool laminar = false;
        lambda = avail(re, d) && re > 1E-270 && d > 1E-270 && kk >= 0 && re < 1E270 && d < 1E270
                     ? UBasicCalculation::LambdaInDouble(re, d, kk, laminar)
                     : nan;
        if (std::isnan(lambda) && avail(re, d)) {
            Extended e = NA();
            UBasicCalculation::CalculateLambda(e, FromDouble(re), FromDouble(d), fValues[ciK]);
            lambda = IsAvail(e) ? double(e) : nan;
        }
        if (!std::isfinite(lambda)) lambda = nan;
        store(ciLambda, lambda);
        store(ciRe, re);
    }
    // The straight pipe with the inlet density (StraightPipe).
    double dpl;
    if (!standing(rDPl, dpl)) {
        dpl = nan;
        if (avail(u, lambda, v[iL], v[iRho1], d)) {
            if (fFlowInputsLiquid) {
                dpl = std::fabs(u * u * lambda * v[iL] * v[iRho1] / (d * 200));
            } else if (!std::isnan(v[iP1])) {
                const double q = d / 1000 * v[iP1] * 100000;
                if (q != 0) {
                    const double g = 1 - lambda * v[iL] * v[iRho1] * u * u / q;
                    dpl = g > 0 ? (1 - std::sqrt(g)) * v[iP1] : v[iP1];
                }
            }
        }
        if (!std::isfinite(dpl)) dpl = nan;
        store(ciDPl, dpl);
    }
    // The fittings (GetDPZeta).
    double dpz;
    if (!standing(rDPZeta, dpz)) {
        dpz = avail(u, v[iDZeta], rho) ? std::fabs(u * u * v[iDZeta] * rho / 200000) : nan;
        if (!std::isfinite(dpz)) dpz = nan;
        store(ciDPZeta, dpz);
    }
    // The whole loss (GetDP).
    double dp;
    if (!standing(rDP, dp)) {
        dp = avail(dpl, v[iDPh], dpz) ? dpl + v[iDPh] + dpz : nan;
        if (!std::isfinite(dp)) dp = nan;
        store(ciDP, dp);
    }
    // The power dissipated (GetP: CalculatePowerLoss of a liquid).
    if (!c.GetValid(ciP)) {
        const double p2 = avail(v[iP1], dp) ? v[iP1] - dp : nan;
        double w = avail(v[iP1], p2, rho) && rho > 0 ? (v[iP1] / rho - p2 / rho) * 100 : nan;
        if (!std::isfinite(w)) w = nan;
        double power = avail(w, v[iQm]) ? v[iQm] / 3600 * w : nan;
        if (!std::isfinite(power)) power = nan;
        store(ciP, power);
    }
    return true;
}

Extended TPressureLossPart::GetU() {
    if (FCalcSet.GetValid(ciU)) return fValues[ciU];
    if (FlowResultsTogether() && CalculateSinglePhaseFlow()) return fValues[ciU];
    const Extended rho = GetRhoMix();
    return Store(ciU, UBasicCalculation::FlowVelocity(Value(ciQm), rho, GetDiT()));
}

Extended TPressureLossPart::GetLambda() {
    if (!FCalcSet.GetValid(ciLambda)) GetRe();
    return fValues[ciLambda];
}

Extended TPressureLossPart::GetRe() {
    if (FCalcSet.GetValid(ciRe) && FCalcSet.GetValid(ciLambda)) return fValues[ciRe];
    if (FlowResultsTogether() && CalculateSinglePhaseFlow()) return fValues[ciRe];
    const Extended u = GetU(), rho = GetRhoMix(), eta = GetEtaMix();
    Extended re = NA(), lambda = NA();
    UBasicCalculation::CalculateReLambda(re, lambda, u, rho, eta, GetDiT(), Value(ciK));
    Store(ciLambda, Finite(lambda));
    return Store(ciRe, Finite(re));
}

Extended TPressureLossPart::StraightPipe(Extended Rho, bool Liquid) {
    const Extended u = GetU(), lambda = GetLambda(), l = Value(ciL), diT = GetDiT();
    if (!AreAvail({u, lambda, l, Rho, diT})) return NA();
    if (Liquid) return Finite(std::fabs(u * u * lambda * l * Rho / (diT * 200)));
    const Extended p1 = Value(ciP1);
    if (IsNA(p1)) return NA();
    const Extended g = 1 - Quot(lambda * l * Rho * u * u, diT / 1000 * p1 * 100000);
    if (g > 0) return Finite((1 - MathUtil::Radi(g)) * p1);
    // The flow cannot carry this loss: the whole pressure is lost.
    return p1;
}

Extended TPressureLossPart::Friedel() {
    const Extended u = GetU(), rhoMix = GetRhoMix(), diT = GetDiT();
    const Extended rho1 = Value(ciRho1), rho2 = Value(ciRho2), eta1 = Value(ciEta1),
                   eta2 = Value(ciEta2), sigma = Value(ciSigma), qm = Value(ciQm), l = Value(ciL),
                   k = Value(ciK), X = Value(cix) / 100;
    Extended reL = NA(), lambdaL = NA(), reG = NA(), lambdaG = NA();
    UBasicCalculation::CalculateReLambda(reL, lambdaL, u, rhoMix, eta1, diT, k);
    UBasicCalculation::CalculateReLambda(reG, lambdaG, u, rhoMix, eta2, diT, k);
    if (!AreAvail({u, rhoMix, diT, rho1, rho2, eta1, eta2, sigma, qm, l, X, lambdaL, lambdaG}))
        return NA();
    const Extended d = diT / 1000;
    const Extended dpL0 = Quot(lambdaL * l * Pow(qm / 3600, 2), Pow(d, 5) * rho1 * 12500 * cPiSqr);
    const Extended E = Pow(1 - X, 2) + Quot(X * X * rho1 * lambdaG, rho2 * lambdaL);
    const Extended F = Pow(X, 0.78L) * Pow(1 - X, 0.224L);
    const Extended ratio = Quot(eta2, eta1);
    const Extended H = Pow(Quot(rho1, rho2), 0.91L) * Pow(ratio, 0.19L) * Pow(1 - ratio, 0.7L);
    const Extended Fr = Quot(u * u, cG * d);
    const Extended We = Quot(Pow(rhoMix * u, 2) * d, sigma * rhoMix);
    const Extended phi2 = E + Quot(3.24L * F * H, Pow(Fr, 0.045L) * Pow(We, 0.035L));
    return Finite(dpL0 * phi2);
}

Extended TPressureLossPart::Steinhagen() {
    const Extended u = GetU(), rhoMix = GetRhoMix(), diT = GetDiT();
    const Extended rho1 = Value(ciRho1), rho2 = Value(ciRho2), eta1 = Value(ciEta1),
                   eta2 = Value(ciEta2), qm = Value(ciQm), l = Value(ciL), k = Value(ciK),
                   X = Value(cix) / 100;
    Extended reL = NA(), lambdaL = NA(), reG = NA(), lambdaG = NA();
    UBasicCalculation::CalculateReLambda(reL, lambdaL, u, rhoMix, eta1, diT, k);
    UBasicCalculation::CalculateReLambda(reG, lambdaG, u, rhoMix, eta2, diT, k);
    if (!AreAvail({u, rhoMix, diT, rho1, rho2, eta1, eta2, qm, l, X, lambdaL, lambdaG}))
        return NA();
    const Extended d = diT / 1000;
    const Extended flux = Pow(qm / 3600, 2);
    const Extended dpL0 = Quot(lambdaL * l * flux, Pow(d, 5) * rho1 * 12500 * cPiSqr);
    const Extended dpG0 = Quot(lambdaG * l * flux, Pow(d, 5) * rho2 * 12500 * cPiSqr);
    const Extended g = dpL0 + 2 * (dpG0 - dpL0) * X;
    return Finite(g * Pow(1 - X, 1.0L / 3) + dpG0 * X * X * X);
}

Extended TPressureLossPart::ComputeDPl() {
    try {
        if (FFluidState == fsSinglePhase)
            return StraightPipe(Value(ciRho1), BasicProc::TreatAsLiquid(fPhase));
        switch (Fdp2PhaseMethod) {
        case dmHomogen:
            return StraightPipe(GetRhoMix(), true);
        case dmFriedel:
            return Friedel();
        case dmSteinhagen:
            return Steinhagen();
        }
    } catch (const EMathError&) {
    }
    return NA();
}

Extended TPressureLossPart::GetDPl() {
    if (FCalcSet.GetValid(ciDPl)) return fValues[ciDPl];
    if (FlowResultsTogether() && CalculateSinglePhaseFlow()) return fValues[ciDPl];
    return Store(ciDPl, ComputeDPl());
}

Extended TPressureLossPart::GetDPh() {
    if (FCalcSet.GetValid(ciDPh)) return fValues[ciDPh];
    const Extended h = Value(ciH);
    Extended r = 0;
    if (IsAvail(h) && h != 0) {
        const Extended rhoMix = GetRhoMix(), rhoA = GetRhoAir();
        r = NA();
        if (AreAvail({rhoMix, rhoA})) {
            // The air column of the same height weighs less at the top.
            const Extended rhoA2 = rhoA * (1.016L - rhoA * cG * 1E-5L) / 1.016L;
            r = Finite((rhoMix - rhoA2) * h * cG * 1E-5L);
        }
    }
    return Store(ciDPh, r);
}

Extended TPressureLossPart::GetDPZeta() {
    if (FCalcSet.GetValid(ciDPZeta)) return fValues[ciDPZeta];
    if (FlowResultsTogether() && CalculateSinglePhaseFlow()) return fValues[ciDPZeta];
    const Extended u = GetU(), zeta = Value(ciDZeta), rhoMix = GetRhoMix();
    Extended r = NA();
    if (AreAvail({u, zeta, rhoMix})) r = Finite(std::fabs(u * u * zeta * rhoMix / 200000));
    return Store(ciDPZeta, r);
}

Extended TPressureLossPart::GetDP() {
    if (FCalcSet.GetValid(ciDP)) return fValues[ciDP];
    if (FlowResultsTogether() && CalculateSinglePhaseFlow()) return fValues[ciDP];
    const Extended dpl = GetDPl(), dph = GetDPh(), dpz = GetDPZeta();
    return Store(ciDP, AreAvail({dpl, dph, dpz}) ? Finite(dpl + dph + dpz) : NA());
}

Extended TPressureLossPart::GetP() {
    if (FCalcSet.GetValid(ciP)) return fValues[ciP];
    if (FlowResultsTogether() && CalculateSinglePhaseFlow()) return fValues[ciP];
    const Extended dp = GetDP(), p1 = Value(ciP1), rhoMix = GetRhoMix();
    const Extended p2 = AreAvail({p1, dp}) ? p1 - dp : NA();
    Extended r = NA();
    UBasicCalculation::CalculatePowerLoss(r, Value(ciQm), p1, p2, rhoMix, rhoMix, NA(), true);
    return Store(ciP, Finite(r));
}

bool TPressureLossPart::GetMorePoints() {
    const Extended dp = GetDP(), p1 = Value(ciP1);
    if (!AreAvail({dp, p1})) return false;
    return !(dp <= 0.05L * p1 && p1 >= 0);
}
