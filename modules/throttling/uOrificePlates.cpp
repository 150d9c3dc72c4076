#include "modules/throttling/uOrificePlates.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/cdsCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using MathUtil::AreAvail;
using MathUtil::Equal;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

Extended Finite(Extended x) {
    return std::isfinite(x) && IsAvail(x) ? x : NA();
}

// Equal within 2.5 digits; values a percent apart are told apart before the
// tolerance (a power of ten) is worked out.
bool NearlyEqual(Extended a, Extended b) {
    const Extended d = std::fabs(a - b);
    if (d > 0.01L * (std::fabs(a) + std::fabs(b)) && std::fabs(a) >= 0.01L && std::fabs(b) >= 0.01L)
        return false;
    return Equal(a, b, 2.5L);
}

Extended Sqr(Extended x) {
    return x * x;
}

bool NotTurbulent(TECVFlowType FlowType) {
    return FlowType == ftTransient || FlowType == ftLaminar;
}

// The liquid branch of the flow state; p2 is the outlet pressure already
// replaced when it was missing.
TECVFlowState LiquidFlowState(Extended& dpLimit, teCalculatedPhase CalculatedPhase, Extended p1,
                              Extended p2, Extended dpc, Extended dpcKc, Extended pv, Extended fl2,
                              Extended sigma, Extended SigmaP, Extended xFz, Extended kc,
                              TECVFlowType FlowType) {
    // A missing coefficient stands back behind the one it is bounded by.
    kc = std::min(kc, fl2);
    xFz = std::min(xFz, kc);
    if (!(AreAvail({p1, pv, p2}) && p2 < p1))
        return CalculatedPhase == cpZweiPhasig ? fsFlashing : fsUndefined;

    const Extended dp = p1 - p2;
    const bool flashing = pv >= p2 || CalculatedPhase == cpZweiPhasig || NearlyEqual(pv, p2);
    const bool sigmaLimit = AreAvail({sigma, SigmaP}) && sigma < SigmaP;
    const bool rated = AreAvail({dpc, xFz, fl2});
    bool incipient = false, strong = false, maximum = false;
    if (rated) {
        dpLimit = Finite(1.005L * xFz * (p1 - pv));
        incipient = dp >= xFz * (p1 - pv);
        if (!NotTurbulent(FlowType)) {
            strong = IsAvail(dpcKc) && dp >= dpcKc;
            maximum = dp >= dpc;
        }
    }
    if (flashing) {
        dpLimit = Finite(p1 - pv);
        return fsFlashing;
    }
    if (maximum) {
        dpLimit = dpc;
        return fsMaximumCavitation;
    }
    if (strong) {
        dpLimit = dpcKc;
        return sigmaLimit ? fsMaxCavSigmaMr : fsStrongCavitation;
    }
    if (incipient) return sigmaLimit ? fsPartCavSigmaMr : fsPartialCavitation;
    return rated ? fsNormal : fsUndefined;
}

TECVFlowState GasFlowState(Extended& dpLimit, Extended p1, Extended p2, Extended dpc, Extended u2,
                           Extended cf, Extended La, Extended PVer, teRegime Regime,
                           TECVFlowType FlowType) {
    if (!(AreAvail({p1, p2, dpc}) && p2 < p1 && p1 != 0)) return fsUndefined;
    dpLimit = std::min(dpc, p1 / 2);
    const Extended dp = p1 - p2;
    if (dpc > dp && !Equal(dpc, dp, BasicDecl::cDigits())) return fsNormal;
    if (NotTurbulent(FlowType)) return fsNormal;
    if (Regime != re4 && Regime != re5) return fsChokedFlow;
    const Extended Ma = AreAvail({u2, cf}) && cf > 0 ? u2 / cf : Extended(0.2L);
    if (Ma <= 0.1L && (!IsAvail(La) || La <= 105))
        return !IsAvail(PVer) || PVer <= 2000 ? fsChokedFlow : fsCriticalChokedFlow;
    return fsCriticalChokedFlow;
}

} // namespace

void tOrificePlate::CriticalPressureDropLiquid(Extended& dpc, Extended Fl2, Extended p1,
                                               Extended pv, Extended pc, Extended pvl, Extended p2,
                                               Extended x, bool EstimatePc,
                                               teCalculatedPhase CalculatedPhase) {
    dpc = NA();
    if (!AreAvail({p1, Fl2})) return;
    try {
        const bool liquidAtInlet = !IsAvail(pv) || pv <= p1 || Equal(pv, p1, 3);
        if (CalculatedPhase != cpZweiPhasig && liquidAtInlet) {
            if (IsAvail(pv))
                UBasicCalculation::CriticalPressureDropLiquid(dpc, Fl2, p1, pv, pc, EstimatePc);
        } else if (!IsAvail(x)) {
            dpc = Finite(0.3L * Fl2 * p1);
            if (IsAvail(p2) && IsAvail(dpc)) dpc = std::min(dpc, Finite(Fl2 * (p1 - p2)));
        } else if (AreAvail({pvl, pv})) {
            UBasicCalculation::CriticalPressureDropLiquid(dpc, Fl2, p1, pvl, pc, EstimatePc);
        } else {
            dpc = Finite(0.94L * Fl2 * p1);
        }
    } catch (const EMathError&) {
        dpc = NA();
    }
}

TECVFlowState tOrificePlate::CalculateFlowState(
    Extended& dpLimit, TEPhase Phase, teCalculatedPhase CalculatedPhase, Extended p1, Extended p2,
    Extended dpc, Extended dpcKc, Extended pv, Extended fl2, Extended sigma, Extended SigmaP,
    Extended xFz, Extended kc, Extended /*xt*/, Extended /*kappa*/, Extended u2, Extended cf,
    Extended La, Extended PVer, teRegime Regime, TECVFlowType FlowType) {
    dpLimit = NA();
    if (CalculatedPhase == cpSolid) return fsUndefined;
    const bool liquidPhase = CalculatedPhase == cpLiquid || CalculatedPhase == cpZweiPhasig;
    if ((Phase == phLiquid) != liquidPhase) return fsUndefined;

    // Without an outlet pressure the state is worked out at p1/100 for the
    // limit it gives, but not reported.
    const bool p2Missing = !IsAvail(p2) || p2 == 0;
    const Extended p2x = p2Missing ? (IsAvail(p1) ? p1 / 100 : NA()) : p2;
    const TECVFlowState state =
        Phase == phLiquid ? LiquidFlowState(dpLimit, CalculatedPhase, p1, p2x, dpc, dpcKc, pv, fl2,
                                            sigma, SigmaP, xFz, kc, FlowType)
                          : GasFlowState(dpLimit, p1, p2x, dpc, u2, cf, La, PVer, Regime, FlowType);
    return p2Missing ? fsUndefined : state;
}

void tOrificePlate::CalculateReD(Extended& ReD, Extended Qm, Extended B1, Extended Di,
                                 Extended Eta) {
    ReD = NA();
    if (!AreAvail({Qm, B1, Di, Eta}) || !(Di > 0) || !(Eta > 0)) return;
    ReD = Finite(Qm * B1 / (0.9L * std::numbers::pi_v<Extended> * Di * Eta));
}

void tOrificePlate::CalculateRe(Extended& Re, Extended DNV, Extended MinDN, Extended eta1,
                                Extended qm, Extended fd, Extended fl2, Extended rho1, Extended dp,
                                Extended kv, teCvViscosityNorm ViscosityNorm) {
    Re = NA();
    const Extended D = IsAvail(DNV) ? DNV : MinDN;
    if (!AreAvail({D, eta1, qm, fd, fl2})) return;
    Extended r = NA();
    switch (ViscosityNorm) {
    case vnIEC89:
        if (AreAvail({rho1, dp}) && rho1 != 0 && fl2 != 0 && eta1 != 0)
            r = fd * 396000 * rho1 / (eta1 * 1E6L) *
                std::sqrt(std::sqrt(dp / (rho1 * fl2)) * qm / rho1);
        break;
    case vnIEC94:
        if (IsAvail(kv) && fl2 > 0 && eta1 > 0 && kv > 0)
            r = fd * 70700 * qm / (std::sqrt(std::sqrt(fl2) * kv) * eta1 * 1E6L);
        break;
    default:
        if (IsAvail(kv) && fl2 > 0 && eta1 > 0 && kv > 0) {
            const Extended D2 = D * D;
            // (kv²·fl2/(N2·D⁴) + 1)^(1/4) with N2 = 0.0016.
            const Extended f = std::sqrt(std::sqrt(kv * kv * fl2 / (0.0016L * D2 * D2) + 1));
            r = 0.0707L * fd * qm / (std::sqrt(std::sqrt(fl2) * kv) * eta1) * f;
        }
        break;
    }
    r = Finite(r);
    Re = IsAvail(r) && r > 0 ? r : NA();
}

namespace {

// Exponent n of the valve-style factor from C/d² (x, at most 0.25).
Extended StyleExponent(Extended x, Extended factor, Extended limit) {
    return x < limit ? 1 + factor * std::cbrt(x * x) : 0.0016L / (x * x);
}

void FrIEC89(Extended& fr, TECVFlowType& type, Extended Re) {
    if (Re < 22.91L) {
        fr = 0.02L * std::pow(Re, 0.66L);
        type = ftLaminar;
    } else if (std::log10(Re) < 5) {
        // No curve data, no factor: a guess of 1 would pass a laminar flow as turbulent.
        const Extended curve = cdsCurves::CDSCurve().GetFrFromCurves(Re);
        if (!IsAvail(curve)) {
            fr = NA();
            return;
        }
        fr = std::min(1.0L, curve);
        type = fr < 1 ? ftTransient : ftTurbulent;
    } else {
        type = ftTurbulent;
    }
}

void FrIEC94(Extended& fr, TECVFlowType& type, Extended Re, Extended K, Extended D) {
    if (!AreAvail({K, D}) || !(D > 0)) return;
    if (Re > 100000) {
        type = ftTurbulent;
        return;
    }
    const Extended x = std::min(K / (D * D), 0.25L);
    const Extended n = StyleExponent(x, 138, 0.0137L);
    const Extended FL = 0.026L * std::sqrt(n * Re);
    Extended FT = 1;
    if (Re <= 10) {
        type = ftLaminar;
    } else {
        FT = std::pow(Re / 1E4L, 1 / (1 + n + std::log10(Re)));
        type = FL <= FT ? ftLaminar : FT < 1 ? ftTransient : ftTurbulent;
    }
    fr = std::min({1.0L, FL, FT});
}

void FrModified(Extended& fr, TECVFlowType& type, Extended Re, Extended K, Extended D,
                Extended fl2) {
    if (!AreAvail({K, D, fl2}) || !(D > 0)) return;
    if (Re > 10000) {
        type = ftTurbulent;
        return;
    }
    const Extended x = std::min(K / (D * D), 0.25L);
    const Extended n = StyleExponent(x, 140, 0.01384L);
    const auto g = [&](Extended R) { return 0.000676L * n / fl2 + 1 / R; };
    fr = std::sqrt(g(1E4L) / g(Re));
    if (fr > 1 || Equal(fr, 1, 8)) {
        fr = 1;
        type = ftTurbulent;
    } else {
        type = Re <= 100 ? ftLaminar : ftTransient;
    }
}

void FrEN60534(Extended& fr, TECVFlowType& type, Extended Re, Extended K, Extended D,
               Extended fl2) {
    if (!AreAvail({K, D, fl2}) || !(D > 0)) return;
    if (Re > 10000) {
        type = ftTurbulent;
        return;
    }
    const Extended x = std::min(K / (D * D), 0.25L);
    const Extended n = StyleExponent(x, 140, 0.0134075L);
    const Extended FL = 0.026L * std::sqrt(Re * n / fl2);
    const Extended L = std::log10(std::sqrt(n / fl2));
    const Extended ReL = std::pow(10.0L, 1.94910993L - 3.115553594L * L - 0.093249582L * L * L -
                                             1.108152328L * L * L * L);
    Extended FT = 1;
    if (Re > ReL) {
        FT = 1 + 0.33L * std::sqrt(std::sqrt(fl2 / n)) * std::log10(Re / 1E4L);
        const bool countT = FT > 0 && FT < 1;
        const bool countL = FL > 0 && FL < 1;
        if (countT && countL)
            type = FL <= FT ? ftLaminar : ftTransient;
        else if (countL)
            type = ftLaminar;
        else if (countT)
            type = ftTransient;
        else
            type = ftTurbulent;
    } else {
        type = ftLaminar;
    }
    fr = type == ftTransient ? std::min(1.0L, FT) : type == ftLaminar ? std::min(1.0L, FL) : 1;
    if (Equal(fr, 1, 8)) type = ftTurbulent;
}

} // namespace

void tOrificePlate::CalculatefrQm(Extended& frQm, TECVFlowType& FlowType, Extended Re, Extended kv,
                                  Extended kvs, Extended DNV, Extended MinDN, Extended fl2,
                                  bool NoCorrection, teCvViscosityNorm ViscosityNorm) {
    frQm = 1;
    if (NoCorrection) {
        FlowType = ftTurbulent;
        return;
    }
    FlowType = ftUndefined;
    if (!IsAvail(Re)) return;
    const Extended D = IsAvail(DNV) ? DNV : MinDN;
    const Extended K = AreAvail({kv, kvs}) && kvs < kv ? kvs : kv;
    switch (ViscosityNorm) {
    case vnIEC89:
        FrIEC89(frQm, FlowType, Re);
        break;
    case vnIEC94:
        FrIEC94(frQm, FlowType, Re, K, D);
        break;
    case vnvnEN60534_mod:
        FrModified(frQm, FlowType, Re, K, D, fl2);
        break;
    default:
        FrEN60534(frQm, FlowType, Re, K, D, fl2);
        break;
    }
    frQm = Finite(frQm);
    if (!IsAvail(frQm)) FlowType = ftUndefined;
}

// ---------------------------------------------------------------------------------------------
// The engine: construction, rules and notification

namespace {

// Fixed rules: target ← sources.
struct TFixedRule {
    int32_t target;
    std::initializer_list<int32_t> sources;
};

using OP = tOrificePlate;

// clang-format off
const TFixedRule cFixedRules[] = {
    {OP::oiD, {OP::oiDt, OP::oiAlphaLinRes, OP::oiT, OP::oiDk, OP::oiDrainhole}},
    {OP::oiFl2, {OP::oiOPType, OP::oiDt, OP::oiD, OP::oiDit, OP::oiDk, OP::oiDrainhole, OP::oiNBores,
                 OP::oiApproach, OP::oiECyl, OP::oiBoreType, OP::oiSafetyRelevant}},
    {OP::oiXT, {OP::oiOPType, OP::oiDt, OP::oiD, OP::oiDit, OP::oiDk, OP::oiDrainhole, OP::oiNBores,
                OP::oiKappa, OP::oiP, OP::oiApproach, OP::oiECyl, OP::oiBoreType,
                OP::oiSafetyRelevant, OP::oiTaps}},
    {OP::oiDpc, {OP::oiP, OP::oiPv, OP::oiPvl, OP::oiCStar, OP::oiNBores, OP::oiKappa, OP::oiPhase,
                 OP::oiFl2, OP::oiXT, OP::oiPc, OP::oiBetaT, OP::oiC, OP::oiTaps,
                 OP::oiTheoreticaldpc}},
    {OP::oiE, {OP::oiP, OP::oiTaps, OP::oiKappa, OP::oiPhase, OP::oiDp, OP::oiDpc, OP::oiFkDw,
               OP::oiBetaT}},
    {OP::oiFr, {OP::oiP, OP::oiRe, OP::oiKv, OP::oiKvs, OP::oiPhase, OP::oiDit, OP::oiFl2}},
    {OP::oiKv, {OP::oiOPType, OP::oiQm, OP::oiRho, OP::oiDp, OP::oiP, OP::oiXTV, OP::oiKappa,
                OP::oiApproach}},
    {OP::oiFdV, {OP::oiOPType, OP::oiNBores}},
    {OP::oiXFz, {OP::oiOPType, OP::oiFl2, OP::oiDt, OP::oiDit, OP::oiDk, OP::oiDrainhole,
                 OP::oiNBores, OP::oiApproach, OP::oiP}},
    {OP::oiDit, {OP::oiDi, OP::oiAlphaLin, OP::oiT}},
    {OP::oiDt, {OP::oiD, OP::oiAlphaLinRes, OP::oiT}},
    {OP::oiRe, {OP::oiD, OP::oiEta, OP::oiQm, OP::oiDk, OP::oiDrainhole, OP::oiNBores}},
    {OP::oiFlowType, {OP::oiRe, OP::oiKv, OP::oiDit, OP::oiPhase, OP::oiDw}},
    {OP::oiSMin, {OP::oiDi, OP::oiTP, OP::oiDpMax, OP::oiRp02Res, OP::oiRp10Res, OP::oiEMRes,
                  OP::oiStMaxRes, OP::oiD, OP::oiARes, OP::oiC, OP::oiNBores, OP::oiDNRes}},
    {OP::oiSMinAct, {OP::oiDi, OP::oiTP, OP::oiDw, OP::oiDp, OP::oiRp02Res, OP::oiRp10Res,
                     OP::oiEMRes, OP::oiStMaxRes, OP::oiD, OP::oiARes, OP::oiC, OP::oiNBores,
                     OP::oiDNRes}},
    {OP::oiUp, {OP::oiQm, OP::oiRho, OP::oiDit, OP::oiDi}},
    {OP::oiUo, {OP::oiQm, OP::oiRho, OP::oiDt, OP::oiD, OP::oiDk, OP::oiDrainhole, OP::oiNBores}},
    {OP::oiECyl, {OP::oiEPlate, OP::oiBoreType}},
    {OP::oiFlowState, {OP::oiPhase, OP::oiXT, OP::oiFr, OP::oiReserved8, OP::oiDpc, OP::oiRho,
                       OP::oiFl2, OP::oiXFz, OP::oiKappa, OP::oiU2, OP::oiCf, OP::oiFlowType,
                       OP::oiRegime}},
    {OP::oiU2, {OP::oiQm, OP::oiRho2, OP::oiDit, OP::oiDi}},
    {OP::oiBetaT, {OP::oiDt, OP::oiDit, OP::oiDk, OP::oiDrainhole, OP::oiNBores}},
    {OP::oiReD, {OP::oiDit, OP::oiEta, OP::oiQm}},
    {OP::oiFStag, {OP::oiKappa, OP::oiUp, OP::oiCf}},
    {OP::oiD0, {OP::oiDt, OP::oiNBores}},
    {OP::oiAetaL, {OP::oiOPType, OP::oiNBores}},
    {OP::oiAeta, {OP::oiOPType, OP::oiNBores}},
    {OP::oiStp, {OP::oiOPType, OP::oiNBores}},
    {OP::oiRw, {OP::oiOPType, OP::oiNBores}},
    {OP::oiXTV, {OP::oiOPType, OP::oiDt, OP::oiD, OP::oiNBores, OP::oiECyl, OP::oiBetaT, OP::oiXT,
                 OP::oiSafetyRelevant}},
};

// Rules switched by the target: rules deleted, rules added.
struct TTargetRules {
    std::initializer_list<int32_t> deleted;
    std::initializer_list<TFixedRule> added;
    bool dwOrDpRule;
};

const TTargetRules cTargetRules[] = {
    // dcD
    {{OP::oiD, OP::oiDp, OP::oiQm},
     {{OP::oiNBores, {OP::oiOPType, OP::oiCStar}},
      {OP::oiDt, {OP::oiRho, OP::oiFkDw, OP::oiDp, OP::oiBetaT, OP::oiQm, OP::oiC, OP::oiCStar,
                  OP::oiNBores, OP::oiECyl, OP::oiBoreType, OP::oiDpc, OP::oiE, OP::oiFr,
                  OP::oiCanCalc, OP::oiDk, OP::oiDrainhole, OP::oiOPType, OP::oiTheoreticaldpc}},
      {OP::oiD, {OP::oiDt, OP::oiAlphaLinRes, OP::oiT}}},
     true},
    // dcDp
    {{OP::oiNBores, OP::oiDt, OP::oiD, OP::oiQm},
     {{OP::oiDt, {OP::oiD, OP::oiAlphaLinRes, OP::oiT}},
      {OP::oiDp, {OP::oiC, OP::oiDt, OP::oiRho, OP::oiFr, OP::oiFkDw, OP::oiNBores, OP::oiBetaT,
                  OP::oiQm, OP::oiE, OP::oiCanCalc, OP::oiDpc, OP::oiDk, OP::oiDrainhole,
                  OP::oiOPType, OP::oiApproach}},
      {OP::oiDw, {OP::oiDp, OP::oiFkDw}}},
     false},
    // dcQm
    {{OP::oiNBores, OP::oiDt, OP::oiD, OP::oiDp},
     {{OP::oiDt, {OP::oiD, OP::oiAlphaLinRes, OP::oiT}},
      {OP::oiQm, {OP::oiRho, OP::oiDp, OP::oiDt, OP::oiFkDw, OP::oiC, OP::oiCStar, OP::oiNBores,
                  OP::oiDpc, OP::oiE, OP::oiFr, OP::oiCanCalc, OP::oiDk, OP::oiDrainhole,
                  OP::oiFStag, OP::oiOPType, OP::oiPhase, OP::oiFlowState, OP::oiApproach,
                  OP::oiTheoreticaldpc}}},
     true},
    // dcN
    {{OP::oiD, OP::oiDp, OP::oiQm},
     {{OP::oiDt, {OP::oiD, OP::oiAlphaLinRes, OP::oiT}},
      {OP::oiNBores, {OP::oiQm, OP::oiFkDw, OP::oiFr, OP::oiC, OP::oiE, OP::oiDt, OP::oiECyl,
                      OP::oiTheoreticaldpc, OP::oiRho, OP::oiDp, OP::oiFStag, OP::oiBoreType}}},
     true},
};
// clang-format on

} // namespace

tOrificePlate::tOrificePlate(QObject* AOwner) : QObject(AOwner) {
    const Extended na = NA();
    for (Extended* v :
         {&feCyl,    &fEPlate, &fDi,    &fDit, &fCStar,        &fDNRes, &fDNcalc, &fARes,  &fDt,
          &fD0,      &fBetaT,  &fAlpha, &fC,   &fDp,           &fDw,    &fFkDw,   &fQm,    &fE,
          &fFr,      &ffStag,  &fDpc,   &fQmc, &fFl2,          &fXT,    &fXTV,    &fxFz,   &fFdV,
          &fKv,      &fKvs,    &fRe,    &fReD, &frw,           &fStp,   &fAeta,   &fAetaL, &fsMin,
          &fsMinAct, &fup,     &fu2,    &fuo,  &fDpTheoretical})
        *v = na;
    for (const TFixedRule& r : cFixedRules)
        FCalcSet.AddRule(r.target, r.sources);
    CanCalcChange();
    ApproachChange();
    fActive = true;
}

tOrificePlate::~tOrificePlate() = default;

void tOrificePlate::CanCalcChange() {
    TCalcSet& s = FCalcSet;
    if (fOPType == otSingleHole) {
        s.AddRule(oiARes, {oiOPType});
        s.AddRule(oiDNRes, {oiOPType});
    } else {
        s.AddRule(oiARes, {oiT, oiD, oiNBores, oiC, oiOPType});
        s.AddRule(oiDNRes, {oiT, oiD, oiNBores, oiOPType, oiC, oiARes, oiDNUnit});
    }
    const TTargetRules& t = cTargetRules[fCanCalc];
    for (int32_t item : t.deleted)
        s.DeleteRule(item);
    if (t.dwOrDpRule) {
        if (fDwOrDp == dodDw) {
            s.DeleteRule(oiDw);
            s.AddRule(oiDp, {oiDw, oiDpc, oiFkDw});
        } else {
            s.DeleteRule(oiDp);
            s.AddRule(oiDw, {oiDp, oiFkDw});
        }
    }
    for (const TFixedRule& r : t.added)
        s.AddRule(r.target, r.sources);
}

void tOrificePlate::ApproachChange() {
    fOPType = otSingleHole;
    TCalcSet& s = FCalcSet;
    if (fApproach == apFQ9) {
        s.AddRule(oiFkDw, {oiC, oiDt, oiECyl, oiDit, oiDp, oiDpc, oiUseDpInsteadOfDw, oiDk,
                           oiDrainhole, oiBoreType, oiApproach});
        s.AddRule(oiC, {oiBetaT, oiApproach, oiAlphaKnown, oiCKnown, oiBoreType});
    } else {
        s.AddRule(oiFkDw, {oiApproach});
        s.AddRule(oiC, {oiDt, oiTaps, oiDk, oiDrainhole, oiReD, oiECyl, oiBetaT, oiBoreType,
                        oiApproach, oiCKnown});
    }
}

void tOrificePlate::DoOnResultsChange() {
    if (!OnResultsChange || !fActive) return;
    fActive = false;
    try {
        OnResultsChange(this);
    } catch (...) {
        fActive = true;
        throw;
    }
    fActive = true;
}

// ---------------------------------------------------------------------------------------------
// Setters

void tOrificePlate::SetNumber(Extended& Field, Extended Value, int32_t Item) {
    if (Equal(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    FCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

template <class T> void tOrificePlate::SetSwitch(T& Field, T Value, int32_t Item) {
    if (Field == Value) return;
    Field = Value;
    FCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

void tOrificePlate::SetOverrulable(Extended& Field, Extended Value, bool Overruled, int32_t Item) {
    FCalcSet.SetIsOverruled(Item, Overruled);
    if (!Overruled || Equal(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    FCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

void tOrificePlate::SetT(Extended Value) {
    if (MathUtil::EqualTemp(fT, Value, BasicDecl::cDigits())) return;
    fT = Value;
    FCalcSet.HasChanged(oiT);
    DoOnResultsChange();
}

// clang-format off
void tOrificePlate::SetP(Extended Value) { SetNumber(fP, Value, oiP); }
void tOrificePlate::SetPv(Extended Value) { SetNumber(fPv, Value, oiPv); }
void tOrificePlate::Setpc(Extended Value) { SetNumber(fpc, Value, oiPc); }
void tOrificePlate::Setpvl(Extended Value) { SetNumber(fpvl, Value, oiPvl); }
void tOrificePlate::SetRho(Extended Value) { SetNumber(fRho, Value, oiRho); }
void tOrificePlate::Setz1(Extended Value) { SetNumber(fz1, Value, oiZ1); }
void tOrificePlate::SetRho2(Extended Value) { SetNumber(fRho2, Value, oiRho2); }
void tOrificePlate::SetEta(Extended Value) { SetNumber(fEta, Value, oiEta); }
void tOrificePlate::SetKappa(Extended Value) { SetNumber(fKappa, Value, oiKappa); }
void tOrificePlate::SetCStar(Extended Value) { SetNumber(fCStar, Value, oiCStar); }
void tOrificePlate::Setcf(Extended Value) { SetNumber(fcf, Value, oiCf); }
void tOrificePlate::SetDi(Extended Value) { SetNumber(fDi, Value, oiDi); }
void tOrificePlate::SettP(Extended Value) { SetNumber(ftP, Value, oiTP); }
void tOrificePlate::SetDit(Extended Value) { SetNumber(fDit, Value, oiDit); }
void tOrificePlate::SetAlphaLin(Extended Value) { SetNumber(fAlphaLin, Value, oiAlphaLin); }
void tOrificePlate::SetAlphaLinRes(Extended Value) { SetNumber(fAlphaLinRes, Value, oiAlphaLinRes); }
void tOrificePlate::SetdpMax(Extended Value) { SetNumber(fdpMax, Value, oiDpMax); }
void tOrificePlate::SeteCyl(Extended Value) { SetNumber(feCyl, Value, oiECyl); }
void tOrificePlate::SetEPlate(Extended Value) { SetNumber(fEPlate, Value, oiEPlate); }
void tOrificePlate::SetRp02Res(Extended Value) { SetNumber(fRp02Res, Value, oiRp02Res); }
void tOrificePlate::SetRp10Res(Extended Value) { SetNumber(fRp10Res, Value, oiRp10Res); }
void tOrificePlate::SetEMRes(Extended Value) { SetNumber(fEMRes, Value, oiEMRes); }
void tOrificePlate::SetStMaxRes(Extended Value) { SetNumber(fStMaxRes, Value, oiStMaxRes); }
void tOrificePlate::SetsMin(Extended Value) { SetNumber(fsMin, Value, oiSMin); }
void tOrificePlate::SetsMinAct(Extended Value) { SetNumber(fsMinAct, Value, oiSMinAct); }
void tOrificePlate::SetRe(Extended Value) { SetNumber(fRe, Value, oiRe); }
void tOrificePlate::SetReD(Extended Value) { SetNumber(fReD, Value, oiReD); }
void tOrificePlate::SetDNRes(Extended Value) { SetNumber(fDNRes, Value, oiDNRes); }
void tOrificePlate::SetDNcalc(Extended Value) { SetNumber(fDNcalc, Value, oiDNRes); }
void tOrificePlate::SetDp(Extended Value) { SetNumber(fDp, Value, oiDp); }
void tOrificePlate::SetDw(Extended Value) { SetNumber(fDw, Value, oiDw); }
void tOrificePlate::SetFkDw(Extended Value) { SetNumber(fFkDw, Value, oiFkDw); }
void tOrificePlate::SetQm(Extended Value) { SetNumber(fQm, Value, oiQm); }
void tOrificePlate::SetnBores(Extended Value) { SetNumber(fnBores, Value, oiNBores); }
void tOrificePlate::SetD(Extended Value) { SetNumber(fD, Value, oiD); }
void tOrificePlate::SetDt(Extended Value) { SetNumber(fDt, Value, oiDt); }
void tOrificePlate::SetD0(Extended Value) { SetNumber(fD0, Value, oiD0); }
void tOrificePlate::SetDpc(Extended Value) { SetNumber(fDpc, Value, oiDpc); }
void tOrificePlate::SetQmc(Extended Value) { SetNumber(fQmc, Value, oiDpc); }
void tOrificePlate::SetfStag(Extended Value) { SetNumber(ffStag, Value, oiFStag); }
void tOrificePlate::SetE(Extended Value) { SetNumber(fE, Value, oiE); }
void tOrificePlate::SetFr(Extended Value) { SetNumber(fFr, Value, oiFr); }
void tOrificePlate::SetKvs(Extended Value) { SetNumber(fKvs, Value, oiKvs); }
void tOrificePlate::SetLa(Extended Value) { SetNumber(fLa, Value, oiLa); }
void tOrificePlate::SetPVer(Extended Value) { SetNumber(fPVer, Value, oiPVer); }
void tOrificePlate::Setdk(Extended Value) { SetNumber(fdk, Value, oiDk); }
void tOrificePlate::SetC(Extended Value) { SetNumber(fC, Value, oiC); }

void tOrificePlate::SetPhase(TEPhase Value) { SetSwitch(fPhase, Value, oiPhase); }
void tOrificePlate::SetTheoreticaldpc(bool Value) { SetSwitch(fTheoreticaldpc, Value, oiTheoreticaldpc); }
void tOrificePlate::SetBoreType(tOPBoreType Value) { SetSwitch(fBoreType, Value, oiBoreType); }
void tOrificePlate::SetSafetyRelevant(bool Value) { SetSwitch(fSafetyRelevant, Value, oiSafetyRelevant); }
void tOrificePlate::SetRegime(teRegime Value) { SetSwitch(fRegime, Value, oiRegime); }
void tOrificePlate::SetAlphaKnown(bool Value) { SetSwitch(fAlphaKnown, Value, oiAlphaKnown); }
void tOrificePlate::SetCKnown(bool Value) { SetSwitch(fCKnown, Value, oiCKnown); }
void tOrificePlate::SetDNUnit(int32_t Value) { SetSwitch(fDNUnit, Value, oiDNUnit); }
void tOrificePlate::SetTaps(TEOPTaps Value) { SetSwitch(fTaps, Value, oiTaps); }
void tOrificePlate::SetUseDpInsteadOfDw(bool Value) { SetSwitch(fUseDpInsteadOfDw, Value, oiUseDpInsteadOfDw); }
void tOrificePlate::SetDrainhole(bool Value) { SetSwitch(fDrainhole, Value, oiDrainhole); }
// clang-format on

void tOrificePlate::SetAlpha(Extended Value) {
    SetNumber(fAlpha, Value, oiC);
    FCalcSet.MakeInvalid(oiC);
}

void tOrificePlate::SetDwOrDp(TEDwOrDp Value) {
    if (fDwOrDp == Value) return;
    fDwOrDp = Value;
    CanCalcChange();
    FCalcSet.HasChanged(oiDwOrDp);
    DoOnResultsChange();
}

void tOrificePlate::SetCanCalc(tOPDoCalcRest Value) {
    if (fCanCalc == Value) return;
    fCanCalc = Value;
    CanCalcChange();
    FCalcSet.HasChanged(oiCanCalc);
    DoOnResultsChange();
}

void tOrificePlate::SetOPType(TEOPType Value) {
    if (fOPType == Value) return;
    fOPType = Value;
    CanCalcChange();
    FCalcSet.HasChanged(oiOPType);
    DoOnResultsChange();
}

void tOrificePlate::SetApproach(TEOPApproach Value) {
    if (fApproach == Value) return;
    fApproach = Value;
    const bool wasSilencer = fOPType != otSingleHole;
    ApproachChange();
    // The plate kind's rules follow the reset type.
    if (wasSilencer) {
        CanCalcChange();
        FCalcSet.HasChanged(oiOPType);
    }
    FCalcSet.HasChanged(oiApproach);
    DoOnResultsChange();
}

void tOrificePlate::SetEstimatePc(bool Value) {
    if (fEstimatePc == Value) return;
    fEstimatePc = Value;
    FCalcSet.HasChanged(oiPc);
}

void tOrificePlate::SetFl2(Extended Value, bool Overruled) {
    SetOverrulable(fFl2, Value, Overruled, oiFl2);
}
void tOrificePlate::SetxFz(Extended Value, bool Overruled) {
    SetOverrulable(fxFz, Value, Overruled, oiXFz);
}
void tOrificePlate::SetXT(Extended Value, bool Overruled) {
    SetOverrulable(fXT, Value, Overruled, oiXT);
}
void tOrificePlate::SetXTV(Extended Value, bool Overruled) {
    SetOverrulable(fXTV, Value, Overruled, oiXTV);
}
void tOrificePlate::SetFdV(Extended Value, bool Overruled) {
    SetOverrulable(fFdV, Value, Overruled, oiFdV);
}
void tOrificePlate::SetARes(Extended Value, bool Overruled) {
    SetOverrulable(fARes, Value, Overruled, oiARes);
}

// ---------------------------------------------------------------------------------------------
// Getters

Extended tOrificePlate::Pending(Extended& Field, int32_t Item) {
    if (FCalcSet.GetValid(Item)) return Field;
    FCalcSet.MakeValid(Item);
    Field = NA();
    return Field;
}

namespace {

// x·BetaLin(α, t), x itself without α or t; undefined on a math error.
Extended Expanded(Extended x, Extended alpha, Extended t) {
    if (!IsAvail(x)) return NA();
    if (!AreAvail({alpha, t})) return x;
    try {
        return Finite(x * UBasicCalculation::BetaLin(alpha, t));
    } catch (const EMathError&) {
        return NA();
    }
}

} // namespace

Extended tOrificePlate::GetDit() {
    if (FCalcSet.GetValid(oiDit)) return fDit;
    FCalcSet.MakeValid(oiDit);
    fDit = Expanded(fDi, fAlphaLin, fT);
    return fDit;
}

Extended tOrificePlate::GetDt() {
    if (FCalcSet.GetValid(oiDt)) return fDt;
    // For dcD the bore at operating temperature is what the solve finds.
    if (fCanCalc == dcD) return Pending(fDt, oiDt);
    FCalcSet.MakeValid(oiDt);
    fDt = Expanded(fD, fAlphaLinRes, fT);
    return fDt;
}

Extended tOrificePlate::GetD() {
    if (FCalcSet.GetValid(oiD) || fCanCalc != dcD) return fD;
    FCalcSet.MakeValid(oiD);
    const Extended dt = GetDt();
    fD = NA();
    if (!IsAvail(dt)) return fD;
    if (!AreAvail({fAlphaLinRes, fT})) {
        fD = dt;
        return fD;
    }
    try {
        fD = Finite(dt / UBasicCalculation::BetaLin(fAlphaLinRes, fT));
    } catch (const EMathError&) {
        fD = NA();
    }
    return fD;
}

Extended tOrificePlate::GeteCyl() {
    FCalcSet.MakeValid(oiECyl);
    return fBoreType == btSharpe ? fEPlate : feCyl;
}

Extended tOrificePlate::GetDa() const {
    return AreAvail({fDi, ftP}) ? fDi + 2 * ftP : NA();
}

Extended tOrificePlate::GetD0() {
    if (FCalcSet.GetValid(oiD0)) return fD0;
    FCalcSet.MakeValid(oiD0);
    const Extended dt = GetDt();
    fD0 = IsAvail(fnBores) && fnBores > 0 && IsAvail(dt) ? Finite(dt * std::sqrt(fnBores)) : dt;
    return fD0;
}

Extended tOrificePlate::CorrectedDt() {
    return CalculateDCorr(GetDt(), fdk, fDrainhole, fmdOrifice2D8D, dtISO);
}

Extended tOrificePlate::GetBetaT() {
    if (FCalcSet.GetValid(oiBetaT)) return fBetaT;
    FCalcSet.MakeValid(oiBetaT);
    CalculateBeta(fBetaT, CorrectedDt(), GetDit(), fnBores);
    return fBetaT;
}

Extended tOrificePlate::Getup() {
    if (FCalcSet.GetValid(oiUp)) return fup;
    FCalcSet.MakeValid(oiUp);
    fup = Finite(UBasicCalculation::FlowVelocity(GetQm(), fRho, GetDit()));
    return fup;
}

Extended tOrificePlate::Getu2() {
    if (FCalcSet.GetValid(oiU2)) return fu2;
    FCalcSet.MakeValid(oiU2);
    fu2 = Finite(UBasicCalculation::FlowVelocity(GetQm(), fRho2, GetDit()));
    return fu2;
}

Extended tOrificePlate::Getuo() {
    if (FCalcSet.GetValid(oiUo)) return fuo;
    FCalcSet.MakeValid(oiUo);
    const Extended qm = GetQm(), n = GetnBores();
    fuo = AreAvail({qm, n}) && n > 0
              ? Finite(UBasicCalculation::FlowVelocity(qm / n, fRho, CorrectedDt()))
              : NA();
    return fuo;
}

Extended tOrificePlate::GetFdV() {
    if (!FCalcSet.GetShouldBecalculated(oiFdV)) return fFdV;
    FCalcSet.MakeValid(oiFdV);
    fFdV = IsAvail(fnBores) && fnBores > 0 ? 1 / std::sqrt(fnBores) : Extended(1);
    return fFdV;
}

Extended tOrificePlate::GetRe() {
    if (FCalcSet.GetValid(oiRe)) return fRe;
    FCalcSet.MakeValid(oiRe);
    CalculateReD(fRe, GetQm(), 1, CorrectedDt(), fEta);
    if (!IsAvail(fRe)) fRe = 100000;
    return fRe;
}

Extended tOrificePlate::GetReD() {
    if (FCalcSet.GetValid(oiReD)) return fReD;
    FCalcSet.MakeValid(oiReD);
    CalculateReD(fReD, GetQm(), 1, GetDit(), fEta);
    if (!IsAvail(fReD)) fReD = 100000;
    return fReD;
}

Extended tOrificePlate::GetAlpha() {
    if (!FCalcSet.GetValid(oiC)) CalculateFlowCoefficient();
    return fAlpha;
}

Extended tOrificePlate::GetC() {
    if (!FCalcSet.GetValid(oiC)) CalculateFlowCoefficient();
    return fC;
}

// The main quantities: an input unless it is what the engine solves for.
Extended tOrificePlate::GetDp() {
    if (FCalcSet.GetValid(oiDp) || !FCalcSet.GetExists(oiDp)) return fDp;
    return Pending(fDp, oiDp);
}
Extended tOrificePlate::GetDw() {
    if (FCalcSet.GetValid(oiDw) || !FCalcSet.GetExists(oiDw)) return fDw;
    return Pending(fDw, oiDw);
}
Extended tOrificePlate::GetQm() {
    if (FCalcSet.GetValid(oiQm) || !FCalcSet.GetExists(oiQm)) return fQm;
    return Pending(fQm, oiQm);
}
Extended tOrificePlate::GetnBores() {
    if (FCalcSet.GetValid(oiNBores) || !FCalcSet.GetExists(oiNBores) || fCanCalc != dcN)
        return fnBores;
    return Pending(fnBores, oiNBores);
}

Extended tOrificePlate::GetFkDw() {
    if (FCalcSet.GetValid(oiFkDw)) return fFkDw;
    // Pressure loss and differential pressure are one for these approaches.
    if (fApproach != apFQ9) {
        FCalcSet.MakeValid(oiFkDw);
        fFkDw = 1;
        return fFkDw;
    }
    return Pending(fFkDw, oiFkDw);
}

Extended tOrificePlate::GetFl2() {
    if (FCalcSet.GetShouldBecalculated(oiFl2) || fFl2 == 0) {
        FCalcSet.MakeInvalid(oiFl2);
        return Pending(fFl2, oiFl2);
    }
    return fFl2;
}
Extended tOrificePlate::GetXT() {
    if (FCalcSet.GetShouldBecalculated(oiXT) || fXT == 0) {
        FCalcSet.MakeInvalid(oiXT);
        return Pending(fXT, oiXT);
    }
    return fXT;
}
Extended tOrificePlate::GetXTV() {
    return FCalcSet.GetShouldBecalculated(oiXTV) ? Pending(fXTV, oiXTV) : fXTV;
}
Extended tOrificePlate::GetxFz() {
    return FCalcSet.GetShouldBecalculated(oiXFz) ? Pending(fxFz, oiXFz) : fxFz;
}
Extended tOrificePlate::GetARes() {
    return FCalcSet.GetShouldBecalculated(oiARes) ? Pending(fARes, oiARes) : fARes;
}
Extended tOrificePlate::GetDNRes() {
    if (!FCalcSet.GetValid(oiDNRes)) {
        Pending(fDNRes, oiDNRes);
        fDNcalc = NA();
    }
    return fDNRes;
}
Extended tOrificePlate::GetDNcalc() {
    GetDNRes();
    return fDNcalc;
}
Extended tOrificePlate::GetDpc() {
    if (!FCalcSet.GetValid(oiDpc)) {
        Pending(fDpc, oiDpc);
        fQmc = NA();
    }
    return fDpc;
}
Extended tOrificePlate::GetQmc() {
    GetDpc();
    return fQmc;
}
// clang-format off
Extended tOrificePlate::GetE() { return Pending(fE, oiE); }
Extended tOrificePlate::GetfStag() { return Pending(ffStag, oiFStag); }
Extended tOrificePlate::GetKv() { return Pending(fKv, oiKv); }
Extended tOrificePlate::GetKvs() { return fKvs; }
Extended tOrificePlate::Getrw() { return Pending(frw, oiRw); }
Extended tOrificePlate::GetStp() { return Pending(fStp, oiStp); }
Extended tOrificePlate::GetAeta() { return Pending(fAeta, oiAeta); }
Extended tOrificePlate::GetAetaL() { return Pending(fAetaL, oiAetaL); }
Extended tOrificePlate::GetsMin() { return Pending(fsMin, oiSMin); }
Extended tOrificePlate::GetsMinAct() { return Pending(fsMinAct, oiSMinAct); }
// clang-format on

Extended tOrificePlate::GetFr() {
    if (!FCalcSet.GetValid(oiFr) || !FCalcSet.GetValid(oiFlowType)) {
        FCalcSet.MakeValid(oiFr);
        FCalcSet.MakeValid(oiFlowType);
        fFr = NA();
        fFlowType = ftUndefined;
    }
    return fFr;
}

TECVFlowType tOrificePlate::GetFlowType() {
    GetFr();
    return fFlowType;
}

TECVFlowState tOrificePlate::GetFlowState() {
    if (!FCalcSet.GetValid(oiFlowState)) {
        FCalcSet.MakeValid(oiFlowState);
        fFlowState = fsUndefined;
    }
    return fFlowState;
}

// ---------------------------------------------------------------------------------------------
// Diameter ratio, discharge and flow coefficient

void tOrificePlate::CalculateBeta(Extended& Beta, Extended d, Extended D, Extended n) {
    Beta = NA();
    if (!AreAvail({d, D}) || !(D > 0)) return;
    const Extended ratio = IsAvail(n) && n > 1 ? std::sqrt(n) * d / D : d / D;
    Beta = Finite(std::min(Extended(1), ratio));
}

Extended tOrificePlate::CalculateDCorr(Extended DUncorr, Extended ldk, bool lDrainhole,
                                       TEFMDevice lFMDevice, teDeviceType lDeviceType) {
    if (!lDrainhole || !AreAvail({DUncorr, ldk}) || (lDeviceType != dtISO && lDeviceType != dtASME))
        return DUncorr;
    try {
        switch (lFMDevice) {
        case fmdOrificeCorner:
        case fmdOrificeD:
        case fmdOrificeFlange:
        case fmdOrifice2D8D:
            return Finite(DUncorr * (1 + 0.55L * Sqr(ldk / DUncorr)));
        case fmdNozzleISA1932:
            return Finite(DUncorr * (1 + 0.4L * Sqr(ldk / DUncorr)));
        default:
            return DUncorr;
        }
    } catch (const Exception&) {
        return NA();
    }
}

namespace {

// Tap equations hold up to β 0.77; above it C moves linearly towards 1 at β 1.
Extended TowardsOne(Extended C, Extended Beta, Extended Beta0) {
    if (!AreAvail({C, Beta}) || !(Beta > Beta0)) return C;
    return C + (Beta - Beta0) / (1 - Beta0) * (1 - C);
}

// α from C and β; C itself without β.
Extended AlphaOf(Extended C, Extended Beta) {
    if (!IsAvail(C)) return NA();
    if (!IsAvail(Beta)) return C;
    return Finite(C / std::sqrt(std::fabs(1 - std::pow(Beta, 4))));
}

} // namespace

void tOrificePlate::CalculateCPipeTaps(Extended& C, Extended& Unc, Extended Beta, Extended ReD,
                                       bool UnCIsCalculated) {
    C = NA();
    Unc = NA();
    if (!AreAvail({Beta, ReD}) || !(ReD > 0)) return;
    const Extended b0 = std::min(Beta, Extended(0.77L));
    const Extended b4 = std::pow(b0, 4);
    C = Finite(0.5959L + 0.461L * std::pow(b0, 2.1L) + 0.48L * std::pow(b0, 8) +
               0.039L * b4 / (1 - b4) + 91.706L * std::pow(b0, 2.5L) / std::pow(ReD, 0.75L));
    if (UnCIsCalculated && IsAvail(C)) Unc = b0 <= 0.5L ? 0.8L : 1.6L;
    C = TowardsOne(C, Beta, b0);
}

void tOrificePlate::CalculateCRadiusTaps(Extended& C, Extended Beta, Extended ReD) {
    C = NA();
    if (!AreAvail({Beta, ReD}) || !(ReD > 0)) return;
    const Extended b0 = std::min(Beta, Extended(0.77L));
    const Extended b4 = std::pow(b0, 4);
    C = Finite(0.5959L + 0.0312L * std::pow(b0, 2.1L) - 0.184L * std::pow(b0, 8) +
               0.0029L * std::pow(b0, 2.5L) * std::pow(1E6L / ReD, 0.75L) +
               0.038997L * b4 / (1 - b4) - 0.015839L * b0 * b0 * b0);
    C = TowardsOne(C, Beta, b0);
}

Extended tOrificePlate::ThickOrificeC(Extended C, Extended d, Extended e, Extended Beta) {
    if (!AreAvail({C, d, e, Beta}) || !(d > 0)) return C;
    const Extended r = e / d;
    Extended F = 0.55L + 0.45L / (1 + 11.314L * std::pow(r, 3.5L));
    if (r > 1.5L) {
        const Extended b = std::clamp(Beta * Beta, Extended(0.3L), Extended(0.82L));
        const Extended P = -3.802651501L + 55.68356626L * b - 251.1228279L * b * b +
                           555.4924898L * std::pow(b, 3) - 599.5841835L * std::pow(b, 4) +
                           252.6843097L * std::pow(b, 5);
        F *= std::pow(P / 1.1L, (std::min(Extended(10), r) - 1.5L) / 3.5L);
    }
    const Extended c = Finite(C / std::sqrt(F));
    return IsAvail(c) ? std::min(Extended(1), c) : c;
}

void tOrificePlate::CalculateC_FQ9(Extended& C, Extended& Alpha, Extended Beta,
                                   tOPBoreType BoreType, bool CKnown, bool AlphaKnown) {
    try {
        if (!AlphaKnown) {
            if (BoreType == btSharpe) {
                Alpha = 0.815L;
            } else {
                const Extended b = IsAvail(Beta) ? std::max(Extended(0.05L), Beta * Beta) : NA();
                Alpha = IsAvail(b) ? 0.6L + 0.41L * b * b : NA();
            }
        }
        if (!CKnown)
            C = AreAvail({Alpha, Beta})
                    ? Finite(Alpha * std::sqrt(std::fabs(1 - std::pow(Beta, 4))))
                    : Alpha;
    } catch (const Exception&) {
        C = NA();
    }
}

void tOrificePlate::CalculateC_Miller(Extended& C, Extended& Alpha, Extended d, Extended e,
                                      Extended Beta, Extended ReD, tOPBoreType BoreType,
                                      bool CKnown, bool AlphaKnown, TEOPApproach Approach,
                                      TEOPTaps Taps) {
    if (!CKnown) {
        C = NA();
        try {
            const auto tapC = [&] {
                Extended c, unc;
                if (Taps == tpRadius)
                    CalculateCRadiusTaps(c, Beta, ReD);
                else
                    CalculateCPipeTaps(c, unc, Beta, ReD, true);
                return c;
            };
            if (Approach == apIEC) {
                C = tapC();
                if (AreAvail({C, d, Beta})) {
                    if (IsAvail(e))
                        C = ThickOrificeC(C, d, e, Beta);
                    else if (BoreType == btSharpe)
                        C = ThickOrificeC(C, d, d, Beta);
                }
            } else if (Approach == apMiller) {
                if (AreAvail({d, e})) {
                    if (e >= d || Equal(e, d, 1))
                        C = e >= 6 * d || Equal(e, 6 * d, 1) ? Extended(0.899L)
                                                             : Extended(0.83932L);
                    else
                        C = tapC();
                } else {
                    C = BoreType == btSharpe ? Extended(0.83932L) : tapC();
                }
            }
        } catch (const Exception&) {
            C = NA();
        }
    }
    if (!AlphaKnown) Alpha = AlphaOf(C, Beta);
}

void tOrificePlate::CalculateC_WardSmith(Extended& C, Extended& Alpha, Extended d, Extended e,
                                         Extended Beta, tOPBoreType /*BoreType*/, bool CKnown,
                                         bool AlphaKnown) {
    if (!CKnown) {
        C = NA();
        if (AreAvail({d, e}) && d > 0) {
            const Extended r = e / d;
            const auto thick = [](Extended x) {
                return 0.292L * (1 + std::pow(x, -0.068L)) + 0.292L / (1 + std::pow(x, 0.15L));
            };
            if (r < 0.9L)
                C = 0.255L * (1 + std::pow(r, 2.195L)) + 0.356L / (1 + std::pow(r, 0.14L));
            else if (r < 2.5L)
                C = 0.876L - 0.0139L * r - 0.084L / r;
            else
                C = thick(std::min(r, Extended(9.5L)));
            C = Finite(C);
        }
    }
    if (!AlphaKnown) Alpha = AlphaOf(C, Beta);
}

Extended tOrificePlate::CalculateCdCritical(tOPBoreType BoreType, Extended e, Extended d,
                                            Extended Beta) {
    Extended Cd;
    if (AreAvail({e, d}) && d != 0) {
        const Extended r = e / d;
        if (r < 0)
            Cd = 1;
        else if (r < 1)
            Cd = 1 - 0.31867984796073L * r + 0.15799984796073L * r * r;
        else
            Cd = 0.83932L;
    } else {
        Cd = BoreType == btSharpe ? Extended(0.83932L) : Extended(1);
    }
    if (IsAvail(Beta) && Beta > 0.77L)
        Cd = std::min(Extended(1), Cd + (Beta - 0.77L) / 0.23L * (1 - Cd));
    return Cd;
}

void tOrificePlate::CalculateFlowCoefficient() {
    FCalcSet.MakeValid(oiC);
    if (fCKnown) return;
    try {
        Extended beta = GetBetaT();
        if (!IsAvail(beta) && fCanCalc == dcD) beta = 0.6L;
        switch (fApproach) {
        case apFQ9:
            CalculateC_FQ9(fC, fAlpha, beta, fBoreType, fCKnown, fAlphaKnown);
            break;
        case apIEC:
            CalculateC_Miller(fC, fAlpha, CorrectedDt(), GeteCyl(), beta, GetReD(), fBoreType,
                              fCKnown, fAlphaKnown, fApproach, fTaps);
            break;
        case apMiller:
            CalculateC_WardSmith(fC, fAlpha, CorrectedDt(), GeteCyl(), beta, fBoreType, fCKnown,
                                 fAlphaKnown);
            break;
        default:
            fC = NA();
            fAlpha = NA();
            break;
        }
    } catch (const EMathError&) {
        fC = NA();
        fAlpha = NA();
    }
}
