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
