#include "core/framework/UBasicCalculation.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace UBasicCalculation {

using ExtendedAvail::AreAvail;
using ExtendedAvail::IsAvail;
using ExtendedAvail::IsNA;
using MathUtil::NA;

namespace {

constexpr Extended cTn = uWSConst::cPhysics.tn;
constexpr Extended cR = uWSConst::cPhysics.r;
constexpr Extended cPi = std::numbers::pi_v<Extended>;
// Kept as written (4·10⁶/(3600·π) differs in the eighth digit).
constexpr Extended cVelocityFactor = 353.67765612L;
constexpr Extended cKappaGuard = 1.000001L;

// No hardware traps: a result that is not a finite number is reported as the
// math error the operation would have raised (detail::Fin and detail::Div).
using detail::Div;
using detail::Fin;
using detail::Fk;
using detail::Protect;

Extended Sqr(Extended x) {
    return Fin(x * x);
}

// Pressure term of a reaction force: area (mm²) times overpressure (bar) / 10.
Extended PressureTerm(Extended p, Extended pa, Extended D) {
    if (!AreAvail(p, pa, D) || !(pa < p)) return 0;
    const Extended A = AreaOfD(D);
    if (IsNA(A)) throw EInvalidOp();
    return A * (p - pa) / 10;
}

} // namespace

// --- Sound levels

Extended Dezibel(Extended x) {
    if (MathUtil::IsNAExact(x) || x <= 0) return NA();
    return Fin(10 * std::log10(x));
}

Extended SumNoise(std::span<const Extended> levels) {
    return Protect([&] {
        Extended sum = 0;
        for (Extended level : levels)
            sum += Fin(std::pow(10.0L, level / 10));
        return Dezibel(Fin(sum));
    });
}

// --- Expansion work and power

void CalculateEnthalpyLoss(Extended& W, Extended p1, Extended p2, Extended rho1, Extended rho2,
                           Extended kappa, bool liquid) {
    // 100 turns bar/(kg/m³) into kJ/kg.
    W = Protect([&]() -> Extended {
        if (liquid) {
            if (!AreAvail(p1, p2, rho1)) return NA();
            const Extended r2 = IsAvail(rho2) ? rho2 : rho1;
            if (!(rho1 > 0 && r2 > 0)) return NA();
            return (p1 / rho1 - p2 / r2) * 100;
        }
        if (!AreAvail(p1, rho1, kappa, p2) || !(p1 > 0)) return NA();
        if (!(kappa <= 1)) {
            const Extended k = Div(kappa, kappa - 1);
            return Div((1 - Fin(std::pow(p2 / p1, 1 / k))) * k * p1 * 100, rho1);
        }
        return Div(MathUtil::lne(p1 / p2) * p1 * 100, rho1);
    });
}

void CalculatePowerLoss(Extended& P, Extended Qm, Extended p1, Extended p2, Extended rho1,
                        Extended rho2, Extended kappa, bool liquid) {
    Extended W;
    CalculateEnthalpyLoss(W, p1, p2, rho1, rho2, kappa, liquid);
    P = AreAvail(W, Qm) ? Protect([&] { return Qm / 3600 * W; }) : NA();
}

// --- Velocity, density and cross-sections

Extended FlowVelocity(Extended Qm, Extended rho, Extended D) {
    return Protect([&] {
        if (!AreAvail(Qm, rho, D) || rho == 0 || D == 0) return NA();
        return Div(Qm * cVelocityFactor, Sqr(D) * rho);
    });
}

Extended FlowDensity(Extended Qm, Extended v, Extended D) {
    return Protect([&] {
        if (!AreAvail(Qm, v, D) || v == 0 || D == 0) return NA();
        return Div(Qm * cVelocityFactor, Sqr(D) * v);
    });
}

Extended AreaOfD(Extended D) {
    return Protect([&] { return IsAvail(D) && D > 0 ? cPi * Sqr(D) / 4 : NA(); });
}

Extended DiameterOfA(Extended A) {
    return Protect([&] { return IsAvail(A) && A > 0 ? std::sqrt(4 * A / cPi) : NA(); });
}

// --- Pipe friction

void CalculateRe(Extended& Re, Extended v, Extended rho, Extended eta, Extended D) {
    Re = NA();
    if (!AreAvail(v, rho, eta, D) || !MathUtil::ArePositive({v, rho, eta, D})) return;
    Re = Protect([&] { return Div(v * D * rho, eta * 1000); });
}

// The ten Colebrook steps in double: each step gives
// 1/√λ = −2·log10(2.51/(Re·√λ) + k/(3.71·D)) from the last, the same
// substitution as on λ itself, with one logarithm a step and no root (1/√λ
// is taken positive, as the root of λ is). The extended range and precision
// are not needed: the steps damp what a rounding leaves.
//
// The ten steps stop short of the root y* of y = −c·ln(a·y + b) by
// e10 = y10 − y*, which shrinks by about c·a/(a·y* + b) a step: from the
// start's distance |y0 − y*| times that factor to the tenth power (between
// 0.78 and 1.31 times it over Re 10³–10⁸ and k/D 0–1). Where that is far
// below 1e-12 of y* the root itself is the ten steps' result, and three
// Newton steps from the same start reach it in a third of the time (each a
// logarithm and a division); for smooth pipes at low Reynolds numbers, where
// the ten steps end as much as 5e-8 from the root, the ten steps are taken.
double LambdaInDouble(double Re, double D, double k, bool& Laminar) {
    Laminar = false;
    const double a = 2.51 / Re, b = k / (3.71 * D);
    // −2/ln 10: log10 through the natural logarithm.
    constexpr double cScale = -0.86858896380650365530;
    const double laminar = 64 / Re;
    // From Re 10⁴ on, with k/(3.71·D) at most 1/3.71, the laminar factor lies
    // far below the step's value at it: −log10(2.51/(8·√Re) + k/(3.71·D)) is
    // at most log10(√Re/0.3137), less than √Re/16.
    if (Re < 1E4) {
        const double yLaminar = cScale * std::log(a / std::sqrt(laminar) + b);
        if (!std::isfinite(yLaminar) || yLaminar == 0) return std::nan("");
        if (!(laminar <= 1 / (yLaminar * yLaminar))) {
            Laminar = true;
            return laminar;
        }
    }
    // 1/√0.02.
    constexpr double cStart = 7.0710678118654752440;
    {
        // Newton on f(y) = y + c·ln(a·y + b), c = 2/ln 10: with X = a·y + b,
        // y − f/f' = c·(X·(1 − ln X) − b)/(X + c·a). f rises and is concave,
        // so after the first step the steps climb to the root from below.
        const double ca = -cScale * a;
        double y = cStart, last = cStart;
        for (int i = 0; i < 3; ++i) {
            const double X = a * y + b;
            last = y;
            y = -cScale * (X * (1 - std::log(X)) - b) / (X + ca);
        }
        // The error left is at most c·δ²/(2·y²) for a last correction δ.
        const double q = ca / (a * y + b), q2 = q * q, q4 = q2 * q2;
        const double e10 = std::fabs(cStart - y) * (q4 * q4 * q2);
        if (std::isfinite(y) && y > 0 && std::fabs(y - last) <= 1E-7 * y && e10 <= 2E-14 * y) {
            const double lambda = 1 / (y * y);
            if (std::isfinite(lambda)) return lambda;
        }
    }
    double y = cStart;
    for (int i = 0; i < 10; ++i)
        y = std::fabs(cScale * std::log(a * y + b));
    const double lambda = 1 / (y * y);
    return std::isfinite(y) && y != 0 && std::isfinite(lambda) ? lambda : std::nan("");
}

void CalculateLambda(Extended& lambda, Extended Re, Extended D, Extended k) {
    lambda = NA();
    if (!AreAvail(Re, D)) return;
    Extended kk = IsAvail(k) ? k : 0.03L;
    if (!(kk <= D)) kk = D;
    // Where the double steps leave the finite numbers the extended ones tell
    // what the substitution gives.
    if (Re > 1E-280L && D > 1E-280L && kk >= 0 && Re < 1E280L && D < 1E280L) {
        bool laminar = false;
        const double l = LambdaInDouble(double(Re), double(D), double(kk), laminar);
        if (laminar) {
            lambda = 64 / Re;
            return;
        }
        if (!std::isnan(l)) {
            lambda = l;
            return;
        }
    }
    // Colebrook–White solved for λ by substitution.
    const auto colebrook = [&](Extended x) {
        const Extended term = Div(2.51L, MathUtil::Radi(x) * Re) + Div(kk, 3.71L * D);
        return Div(1, 4 * Sqr(Fin(std::log10(term))));
    };
    try {
        const Extended laminar = Div(64, Re);
        if (!(laminar <= colebrook(laminar))) {
            lambda = laminar;
            return;
        }
        lambda = 0.02L;
        for (int i = 0; i < 10; ++i)
            lambda = colebrook(lambda);
    } catch (const EMathError&) {
        // Keeps the last value written.
    }
}

void CalculateReLambda(Extended& Re, Extended& lambda, Extended v, Extended rho, Extended eta,
                       Extended D, Extended k) {
    CalculateRe(Re, v, rho, eta, D);
    CalculateLambda(lambda, Re, D, k);
}

// --- Sound velocities

Extended SoundVelocityOfGas(Extended kappa, Extended p, Extended rho) {
    if (!AreAvail(p, rho) || !(rho > 0)) return NA();
    const Extended k = IsAvail(kappa) ? kappa : 1.4L;
    return Fin(MathUtil::Radi(Fin(k * p * 1E5L / rho)));
}

Extended SoundVelocityPipe(Extended rho, Extended c1, Extended s, Extended EF, Extended ER,
                           Extended Di) {
    return Protect([&] {
        if (!AreAvail(rho, c1, s, EF, ER, Di) || !(rho > 0) || !(s > 0) || c1 == 0 || ER == 0)
            return NA();
        const Extended elastic = 1 + Div(Di * EF, c1 * s * ER);
        return MathUtil::Radi(Div(EF * 1E6L, rho * elastic));
    });
}

// --- Thermal expansion

Extended AlphaLin(Extended alpha20, Extended slope, Extended t) {
    return Protect(
        [&] { return AreAvail(alpha20, slope, t) ? (alpha20 + (t - 20) * slope) * 1E-6L : NA(); });
}

Extended BetaLin(Extended alpha, Extended t) {
    return Protect([&] { return AreAvail(alpha, t) ? 1 + (t - 20) * alpha : NA(); });
}

// --- Approximate gas density

Extended ApproxDensityOfGas(Extended p, Extended t, Extended rhoRef, Extended pRef, Extended tRef,
                            Extended Z, Extended ZRef) {
    return Protect([&] {
        if (!AreAvail(p, rhoRef, pRef) || !(pRef > 0)) return NA();
        Extended rho = rhoRef * p / pRef;
        if (IsAvail(tRef) && IsAvail(t)) rho *= Div(tRef + cTn, t + cTn);
        if (IsAvail(ZRef) && IsAvail(Z) && ZRef > 0 && Z > 0) rho *= ZRef / Z;
        return rho;
    });
}

Extended ApproxDensityOfGas(Extended p, Extended t, Extended rhoRef, Extended pRef, Extended tRef) {
    return ApproxDensityOfGas(p, t, rhoRef, pRef, tRef, NA(), NA());
}

// --- Flow-coefficient relations

Extended FlowQm(Extended Kv, Extended rho, Extended dp) {
    return Protect([&] {
        if (!AreAvail(Kv, rho, dp) || !(rho > 0) || !(dp > 0)) return NA();
        return Kv * MathUtil::Radi(1000 * dp * rho);
    });
}

Extended FlowP2(Extended Kv, Extended rho, Extended p1, Extended Qm) {
    return Protect([&] {
        // Without a positive density the drop has no meaning.
        if (!AreAvail(Kv, rho, p1, Qm) || !(Kv > 0) || !(rho > 0)) return NA();
        return p1 - Div(Sqr(Qm / Kv), 1000 * rho);
    });
}

Extended FlowP1(Extended Kv, Extended rho, Extended p2, Extended Qm) {
    return Protect([&] {
        if (!AreAvail(Kv, rho, p2, Qm) || !(Kv > 0) || !(rho > 0)) return NA();
        return p2 + Div(Sqr(Qm / Kv), 1000 * rho);
    });
}

Extended FlowKvVDI2173critical(Extended Qm, Extended rho, Extended p1) {
    if (!AreAvail(Qm, rho, p1) || !(rho > 0) || !(p1 > 0)) return NA();
    return FlowKv(Qm, rho, p1 / 2);
}

Extended FlowKvVDI2173subcritical(Extended Qm, Extended rho, Extended dp) {
    if (!AreAvail(Qm, rho, dp) || !(rho > 0) || !(dp > 0)) return NA();
    return FlowKv(Qm, rho, dp);
}

// --- Isentropic-exponent guards

void CheckKappaNeg(Extended& kappa) {
    if (!(kappa >= cKappaGuard)) kappa = cKappaGuard;
}

void CheckKappaOne(Extended& kappa) {
    if (std::isnan(kappa) || (kappa > 1 / cKappaGuard && kappa < cKappaGuard)) kappa = cKappaGuard;
}

bool PhaseChange(teCalculatedPhase a, teCalculatedPhase b) {
    if (a == b) return false;
    switch (b) {
    case cpUndef:
    case cpSaturated:
        return false;
    case cpLiquid:
    case cpZweiPhasig:
        return a != cpUndef && a != cpSaturated;
    case cpVapour:
    case cpGas:
    case cpSuperCritical:
        return a != cpUndef && a != cpVapour && a != cpGas && a != cpSaturated &&
               a != cpSuperCritical;
    case cpSolid:
        return true;
    }
    return false;
}

// --- Critical pressure drop

void CalculateXcr(Extended& xcr, Extended& dpcr, Extended kappa, Extended xT, Extended p1) {
    xcr = NA();
    dpcr = NA();
    if (!AreAvail(kappa, xT, p1)) return;
    Extended k = kappa;
    CheckKappaOne(k);
    try {
        const Extended F = Div(4.0L / 9 * xT * k, 1.4L * Sqr(0.122L * k + 0.31L));
        const Extended ratio = Fin(std::pow(Div(2, k + 1), Div(F * k, k - 1)));
        xcr = 1 - ratio;
        dpcr = Fin(xcr * p1);
    } catch (const EMathError&) {
        xcr = NA();
        dpcr = NA();
        throw;
    }
}

Extended XtOfFkFisher(Extended fk, Extended kappa) {
    if (!AreAvail(fk, kappa)) return NA();
    return Div(fk, Fk(kappa));
}

void CriticalPressureDropGas(Extended& dpc, Extended p1, Extended xT, Extended kappa) {
    dpc = NA();
    if (!AreAvail(p1, xT, kappa)) return;
    dpc = Fin(p1 * fkOfXtFisher(xT, kappa));
}

void XtOfDpc(Extended& xT, Extended p1, Extended dpc, Extended kappa) {
    xT = NA();
    if (!AreAvail(p1, dpc, kappa)) return;
    xT = Fin(XtOfFkFisher(Div(dpc, p1), kappa));
}

Extended XFOfLiquidsForVDMA(Extended x) {
    return IsAvail(x) ? std::min(0.95L, x) : NA();
}

Extended PressureDropRate(TEPhase phase, Extended p1, Extended p2, Extended pv, bool estimate) {
    return Protect([&]() -> Extended {
        if (!AreAvail(p1, p2) || p2 > p1) return NA();
        switch (phase) {
        case phVapour:
        case phGas:
        case phGasOp:
        case phUndef:
            return Div(p1 - p2, p1);
        case phLiquid:
        case phMixPhaseV:
        case phMixPhaseG:
            if (IsAvail(pv)) {
                if (pv < p1) return std::min(1.0L, Div(p1 - p2, p1 - pv));
                // 1 for any real drop, 0 for none.
                return std::min(1.0L, (p1 - p2) * 1E9L);
            }
            return estimate ? std::min(1.0L, Div(p1 - p2, p1)) : NA();
        }
        return NA();
    });
}

// --- Gas state and compressible pipe flow

void Calculatez(Extended& Z, Extended t, Extended p, Extended rho, Extended M) {
    Z = NA();
    if (!AreAvail(t, p, rho, M)) return;
    Z = Fin(MathUtil::Quot(p * 1E5L, Fin(MathUtil::Quot(cR, M) * rho * (t + cTn))));
}

Extended TofMa(Extended Ma, Extended t0, Extended kappa) {
    return Protect([&] {
        if (!AreAvail(Ma, t0, kappa)) return NA();
        return Div(t0 + cTn, 1 + (kappa - 1) / 2 * Sqr(Ma)) - cTn;
    });
}

Extended CalculateT0(Extended t, Extended kappa, Extended v, Extended c) {
    return Protect([&] {
        if (!AreAvail(t, kappa, v, c)) return NA();
        return (t + cTn) * (1 + (kappa - 1) / 2 * Sqr(MathUtil::Quot(v, c))) - cTn;
    });
}

Extended PofMa(Extended Qm, Extended Ma, Extended A, Extended T0, Extended kappa, Extended M,
               Extended Z) {
    return Protect([&] {
        if (!AreAvail(Qm, Ma, A, T0, kappa, M)) return NA();
        Extended Rs = Div(cR, M);
        if (IsAvail(Z)) Rs *= Z;
        const Extended massFlux =
            MathUtil::Radi(Div(kappa, Rs * T0) * (1 + (kappa - 1) / 2 * Sqr(Ma)));
        return 1E-5L * Div(Qm, Ma * A * massFlux);
    });
}

void CalculateMa2(Extended& Ma, Extended& pOut, Extended t0, Extended Qm, Extended kappa,
                  Extended D, Extended p, Extended M, Extended Z) {
    Ma = NA();
    if (!AreAvail(t0, Qm, kappa, D, M)) return;
    try {
        const Extended qm = Qm / 3600;
        const Extended T0 = t0 + cTn;
        Extended Rs = Div(cR, M);
        if (IsAvail(Z)) Rs *= Z;
        const Extended A = AreaOfD(D / 1000);
        Extended k = kappa;
        CheckKappaOne(k);
        // Mass flux of the isentropic flow at Mach number Ma and static
        // pressure p: a·Ma⁴ + b·Ma² − Qm² = 0.
        const Extended pA2 = Sqr(p * 1E5L * A);
        const Extended a = Div(k * (k - 1) * pA2, 2 * Rs * T0);
        const Extended b = Div(pA2 * k, Rs * T0);
        const Extended c = -qm * qm;
        const Extended d = std::max(Extended(0), Fin(b * b - 4 * a * c));
        Ma = MathUtil::Radi(Div(std::sqrt(d) - b, 2 * a));
        if (!(Ma <= 1)) {
            // Choked: the flow needs a higher pressure.
            Ma = 1;
            pOut = PofMa(qm, 1, A, T0, k, M, Z);
        } else {
            pOut = p;
        }
    } catch (const EMathError&) {
        // Outputs keep what was written so far.
    }
}

Extended MaExpansionFriedel(Extended Ma2, Extended kappa, Extended A1, Extended A2) {
    if (!AreAvail(Ma2, kappa, A2)) return NA();
    if (MathUtil::IsNAExact(A1) || A2 == A1) return Ma2;
    if (!IsAvail(A1)) return NA();
    const auto S = [&](Extended M) { return MathUtil::Radi(2 + (kappa - 1) * Sqr(M)); };
    Extended x = NA();
    try {
        // Momentum balance of the sudden change at constant stagnation
        // temperature, solved for the Mach number ahead of it by substitution.
        const Extended c = Div(A2, A1) - 1;
        const Extended F1 = Div(Ma2 * S(Ma2), 1 + kappa * Sqr(Ma2));
        x = Fin(Ma2 * Div(A2, A1));
        const int32_t digits = BasicDecl::cDigits();
        const auto& tolerances = MathUtil::detail::WholeTolerances();
        const Extended tolerance = digits >= 0 && digits < int32_t(tolerances.size())
                                       ? tolerances[size_t(digits)]
                                       : std::pow(Extended(10), Extended(-digits));
        // Successive values further apart than this cannot be equal to the
        // digits; the comparison itself runs only on the last few passes.
        const Extended apart = 10 * tolerance;
        // The passes in double, where the numbers allow: the substitution damps
        // what a rounding leaves, and the pipe engines run it on every change.
        const double f1 = double(F1), k = double(kappa), c1 = double(c) + 1, km1 = k - 1;
        const double e = double(tolerance), far = double(apart);
        if (std::isfinite(f1) && std::isfinite(k) && std::isfinite(c1) && std::fabs(x) < 1E300L &&
            e > 0) {
            double y = double(x);
            for (int32_t pass = 1;; ++pass) {
                // Close to Ma 1 the substitution crawls; past the limit it is
                // taken as not converging.
                if (pass > cMaxExpansionPasses) return NA();
                const double previous = y;
                // y·F1/G(y) with the common factor y cancelled: one division
                // and one root a pass.
                const double s2 = 2 + km1 * previous * previous;
                if (!(s2 >= 0)) break;
                const double next = f1 * (c1 + k * previous * previous) / std::sqrt(s2);
                if (!std::isfinite(next)) break;
                y = next;
                // MathUtil::Equal at the digits, as the extended passes ask it.
                if (!(std::fabs(y - previous) > far * std::fabs(y))) {
                    const double diff = previous == 0  ? std::fabs(y)
                                        : y == 0       ? std::fabs(previous)
                                        : y > previous ? std::fabs(1 - previous / y)
                                                       : std::fabs(1 - y / previous);
                    if (diff < e) break;
                }
                if (y >= 1 && previous >= 1) break;
            }
            return std::min(Extended(1), Extended(y));
        }
        for (int32_t pass = 1;; ++pass) {
            if (pass > cMaxExpansionPasses) return NA();
            const Extended previous = x;
            const Extended s2 = 2 + (kappa - 1) * previous * previous;
            if (!(s2 >= 0)) throw EInvalidOp();
            x = Fin(F1 * (1 + kappa * previous * previous + c) / std::sqrt(s2));
            const bool close = !(std::fabs(x - previous) > apart * std::fabs(x));
            if ((close && MathUtil::Equal(x, previous, digits)) || (x >= 1 && previous >= 1)) break;
        }
    } catch (const EMathError&) {
        // Ends with the last value of x.
    }
    if (IsNA(x)) return NA();
    return std::min(Extended(1), x);
}

Extended ZetaFriedel(Extended Ma1, Extended Ma2, Extended kappa) {
    return Protect([&] {
        const Extended ratio =
            Sqr(Div(Ma1, Ma2)) * Div(2 + (kappa - 1) * Sqr(Ma2), 2 + (kappa - 1) * Sqr(Ma1));
        return Div(kappa + 1, 2 * kappa) * MathUtil::lne(ratio) +
               Div(Div(1, Sqr(Ma1)) - Div(1, Sqr(Ma2)), kappa);
    });
}

// --- Reaction forces

Extended CalculateFrISO4126(Extended Qm, Extended v, Extended p, Extended pa, Extended D) {
    return Protect([&] {
        if (!AreAvail(Qm, v)) return NA();
        return Qm / 3600 * v + PressureTerm(p, pa, D);
    });
}

Extended CalculateFrAPI520(Extended W, Extended kappa, Extended t, Extended M, Extended p,
                           Extended pa, Extended D) {
    return Protect([&] {
        if (!AreAvail(W, kappa, t, M)) return NA();
        const Extended momentum =
            W * 129 / 3600 * MathUtil::Radi(Div(kappa * (t + cTn), (kappa + 1) * M));
        return momentum + PressureTerm(p, pa, D);
    });
}

// --- Iteration control

bool detail::CheckLaterIteration(int32_t count, Extended& x, Extended previous,
                                 std::vector<Extended>& history, bool useMin, int32_t maxCount) {
    if (count > maxCount) {
        x = NA();
        return true;
    }
    if (std::find(history.begin(), history.end(), x) == history.end()) {
        history.push_back(x);
        return false;
    }
    // A value seen before: the loop cycles. Close to the previous value it
    // settles on the latest entries; a jump gives no answer.
    if (!MathUtil::Equal(x, previous, 0.1L)) {
        x = NA();
        return true;
    }
    const size_t n = std::min<size_t>(history.size() / 2 + 1, 20);
    const auto first = history.end() - std::ptrdiff_t(n);
    if (useMin) {
        x = *std::min_element(first, history.end());
    } else {
        Extended sum = 0;
        for (auto it = first; it != history.end(); ++it)
            sum += *it;
        x = Protect([&] { return Fin(sum) / Extended(n); });
    }
    return true;
}

namespace detail {

// Kept apart, so that the test of a finite result stays inline where it is made.
[[noreturn, gnu::noinline, gnu::cold]] void RaiseNotFinite(Extended x) {
    if (std::isnan(x)) throw EInvalidOp();
    throw EOverflow();
}
[[noreturn, gnu::noinline, gnu::cold]] void RaiseZeroDivide() {
    throw EZeroDivide();
}

} // namespace detail

} // namespace UBasicCalculation
