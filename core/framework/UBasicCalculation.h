// Small physical formulas shared by the calculation engines: sound levels,
// expansion work, velocities, pipe friction, sound velocities, Kv relations,
// critical pressure drops, compressible pipe flow, reaction forces of safety
// valves and the check of fixed-point loops.
//
// Units: pressure bar (absolute), temperature °C, density kg/m³, mass flow
// kg/h, diameter and roughness mm, velocity m/s, viscosity Pa·s, Kv m³/h,
// specific work kJ/kg, power kW, moduli N/mm², molar mass kg/kmol, force N.
// A result that cannot be computed is the undefined value; "raises" marks the
// functions that pass an EMathError on instead.
#pragma once

#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

enum TEPhase : uint8_t;
enum teCalculatedPhase : uint8_t;

namespace UBasicCalculation {

// The few formulas below that the sizing engines work out on every pass of a
// solve are defined inline, with what they need of the library's own helpers.
namespace detail {
// A result that is not a finite number, or a division by zero, raised as the
// math error the operation would have raised; out of line.
[[noreturn]] void RaiseNotFinite(Extended x);
[[noreturn]] void RaiseZeroDivide();

inline Extended Fin(Extended x) {
    if (!std::isfinite(x)) [[unlikely]]
        RaiseNotFinite(x);
    return x;
}

inline Extended Div(Extended a, Extended b) {
    if (b == 0) [[unlikely]]
        RaiseZeroDivide();
    return Fin(a / b);
}

// MathUtil::Radi: an available value of at least zero gets its square root
// here, every other one goes to Radi itself.
inline Extended Root(Extended x) {
    return x >= 0 && !MathUtil::IsNA(x) ? std::sqrt(x) : MathUtil::Radi(x);
}

// (1.223·√κ − 0.443) normalised to 1 at κ = 1.4.
inline Extended Fk(Extended kappa) {
    return (1.223L * Root(kappa) - 0.443L) / 1.00407311494617L;
}

// The protected form of a formula: a math error or a result beyond the
// number range gives the undefined value.
template <class F> Extended Protect(F f) {
    try {
        const Extended r = f();
        return ExtendedAvail::IsNA(r) ? MathUtil::NA() : r;
    } catch (const EMathError&) {
        return MathUtil::NA();
    }
}
} // namespace detail

// --- Sound levels

// 10·log10(x) dB; undefined for x ≤ 0 and the undefined value; raises on a
// result that is not a number.
Extended Dezibel(Extended x);
// Energetic sum of levels in dB; undefined when a level is undefined or the
// list is empty.
Extended SumNoise(std::span<const Extended> levels);
inline Extended SumNoise(std::initializer_list<Extended> levels) {
    return SumNoise(std::span<const Extended>(levels.begin(), levels.size()));
}

// --- Expansion work and power

// Specific work W (kJ/kg) of the flow from p1 to p2: incompressible with the
// liquid flag, else isentropic (κ > 1) or isothermal (κ ≤ 1).
void CalculateEnthalpyLoss(Extended& W, Extended p1, Extended p2, Extended rho1, Extended rho2,
                           Extended kappa, bool liquid);
// P (kW) = Qm/3600 · W.
void CalculatePowerLoss(Extended& P, Extended Qm, Extended p1, Extended p2, Extended rho1,
                        Extended rho2, Extended kappa, bool liquid);

// --- Velocity, density and cross-sections

Extended FlowVelocity(Extended Qm, Extended rho, Extended D);
Extended FlowDensity(Extended Qm, Extended v, Extended D);
// π·D²/4 in the square of the unit of D.
Extended AreaOfD(Extended D);
Extended DiameterOfA(Extended A);

// --- Pipe friction

// Re = v·D·ρ/(η·1000); undefined unless all four are positive.
void CalculateRe(Extended& Re, Extended v, Extended rho, Extended eta, Extended D);
// Laminar 64/Re, else ten Colebrook–White steps from 0.02 (within 1E-13 of
// them: where the ten steps have reached the root, the root by Newton's
// method); k undefined means 0.03 mm, and k is limited to D.
void CalculateLambda(Extended& lambda, Extended Re, Extended D, Extended k);
// CalculateLambda in double, for an engine that works in double: Re and D
// from 1E-280 to 1E280, k from 0 to D. Laminar tells that it is 64/Re; NaN
// where the steps leave the finite numbers (CalculateLambda then tells).
double LambdaInDouble(double Re, double D, double k, bool& Laminar);
void CalculateReLambda(Extended& Re, Extended& lambda, Extended v, Extended rho, Extended eta,
                       Extended D, Extended k);

// --- Sound velocities

// √(κ·p·10⁵/ρ); κ undefined means 1.4; raises for a negative pressure.
Extended SoundVelocityOfGas(Extended kappa, Extended p, Extended rho);
// Pressure-wave speed in a liquid-filled elastic pipe (Korteweg); c1 is the
// restraint factor, s and Di in the same length unit, EF and ER in N/mm².
Extended SoundVelocityPipe(Extended rho, Extended c1, Extended s, Extended EF, Extended ER,
                           Extended Di);

// --- Thermal expansion

// Linear expansion coefficient (1/K) at t from α20 and its slope (10⁻⁶/K, 10⁻⁶/K²).
Extended AlphaLin(Extended alpha20, Extended slope, Extended t);
// 1 + (t − 20)·α.
Extended BetaLin(Extended alpha, Extended t);

// --- Approximate gas density from a reference state

// ρref·p/pref, times (tref + 273.15)/(t + 273.15) and Zref/Z where given.
Extended ApproxDensityOfGas(Extended p, Extended t, Extended rhoRef, Extended pRef, Extended tRef,
                            Extended Z, Extended ZRef);
Extended ApproxDensityOfGas(Extended p, Extended t, Extended rhoRef, Extended pRef, Extended tRef);

// --- Incompressible flow-coefficient relations, Qm = Kv·√(1000·Δp·ρ)

Extended FlowQm(Extended Kv, Extended rho, Extended dp);
// Undefined on a math error.
inline Extended FlowKv(Extended Qm, Extended rho, Extended dp) {
    return detail::Protect([&] {
        if (!ExtendedAvail::AreAvail(Qm, rho, dp) || !(rho > 0) || !(dp > 0)) return MathUtil::NA();
        return detail::Div(Qm, detail::Root(1000 * rho * dp));
    });
}
Extended FlowP2(Extended Kv, Extended rho, Extended p1, Extended Qm);
Extended FlowP1(Extended Kv, Extended rho, Extended p2, Extended Qm);
// Kv of a critical gas flow after VDI 2173 (Δp = p1/2).
Extended FlowKvVDI2173critical(Extended Qm, Extended rho, Extended p1);
Extended FlowKvVDI2173subcritical(Extended Qm, Extended rho, Extended dp);

// --- Isentropic-exponent guards (the undefined value passes)

// κ below 1.000001 becomes 1.000001.
void CheckKappaNeg(Extended& kappa);
// κ within 1/1.000001 .. 1.000001 (exclusive) becomes 1.000001.
void CheckKappaOne(Extended& kappa);

// Whether going from phase a to phase b counts as a phase change.
bool PhaseChange(teCalculatedPhase a, teCalculatedPhase b);

// --- Critical pressure drop and related ratios

// Critical pressure-drop ratio and drop of a gas; sets both undefined and
// raises on a floating-point failure.
void CalculateXcr(Extended& xcr, Extended& dpcr, Extended kappa, Extended xT, Extended p1);
// xT·Fk(κ), Fk(κ) = (1.223·√κ − 0.443)/1.00407311494617 (Fk(1.4) = 1); raises.
inline Extended fkOfXtFisher(Extended xT, Extended kappa) {
    // An undefined input stays undefined rather than becoming a large number.
    if (!ExtendedAvail::AreAvail(xT, kappa)) return MathUtil::NA();
    return detail::Fin(xT * detail::Fk(kappa));
}
// The inverse of fkOfXtFisher; raises.
Extended XtOfFkFisher(Extended fk, Extended kappa);
// Δpc = p1·xT·Fk(κ); raises.
void CriticalPressureDropGas(Extended& dpc, Extended p1, Extended xT, Extended kappa);
// xT of a critical drop; raises.
void XtOfDpc(Extended& xT, Extended p1, Extended dpc, Extended kappa);
// Choked drop of a liquid, FL²·(p1 − FF·pv); without pc an estimate of FF
// (0.88 for pv < p1/3, with the estimate flag 0.96); raises.
// Inline: the control-valve engine hands it to its items after every sizing.
inline void CriticalPressureDropLiquid(Extended& dpc, Extended FL2, Extended p1, Extended pv,
                                       Extended pc, bool estimate) {
    dpc = MathUtil::NA();
    if (!ExtendedAvail::AreAvail(FL2, p1, pv) || !(p1 > 0) || !(pv > 0)) return;
    if (ExtendedAvail::IsAvail(pc) && pc > 0) {
        // Liquid critical pressure ratio factor.
        const Extended FF = 0.96L - 0.28L * detail::Root(pv / pc);
        dpc = detail::Fin(FL2 * (p1 - FF * pv));
    } else if (pv < p1 / 3) {
        dpc = detail::Fin(FL2 * (p1 - 0.88L * pv));
    } else if (estimate) {
        dpc = detail::Fin(FL2 * (p1 - 0.96L * pv));
    }
}
// min(0.95, x).
Extended XFOfLiquidsForVDMA(Extended x);
// Pressure-drop ratio: (p1 − p2)/p1 for gases, (p1 − p2)/(p1 − pv) at most 1
// for liquids and mixed phases.
Extended PressureDropRate(TEPhase phase, Extended p1, Extended p2, Extended pv, bool estimate);

// --- Gas state and compressible pipe flow

// Compressibility factor; raises on a zero divisor.
void Calculatez(Extended& Z, Extended t, Extended p, Extended rho, Extended M);
// Static temperature (°C) at Mach number Ma from the stagnation temperature t0.
Extended TofMa(Extended Ma, Extended t0, Extended kappa);
// Stagnation temperature (°C) of a flow at t with velocity v and sound velocity c.
Extended CalculateT0(Extended t, Extended kappa, Extended v, Extended c);
// Static pressure (bar) of a flow Qm (kg/s) at Mach number Ma through A (m²)
// with stagnation temperature T0 (K); Z undefined means 1.
Extended PofMa(Extended Qm, Extended Ma, Extended A, Extended T0, Extended kappa, Extended M,
               Extended Z);
// Mach number of a pipe flow at pressure p; above 1 it is 1 and pOut the
// critical pressure, else pOut = p. pOut keeps its value when Ma cannot be
// computed.
void CalculateMa2(Extended& Ma, Extended& pOut, Extended t0, Extended Qm, Extended kappa,
                  Extended D, Extended p, Extended M, Extended Z = MathUtil::NA());
// Mach number (at most 1) in the section A1 ahead of a sudden change to A2,
// from the Mach number Ma2 behind it; undefined when it does not converge.
Extended MaExpansionFriedel(Extended Ma2, Extended kappa, Extended A1, Extended A2);
// λ·L/D of adiabatic pipe flow with friction from Ma1 to Ma2 (Fanno).
Extended ZetaFriedel(Extended Ma1, Extended Ma2, Extended kappa);

// Passes of MaExpansionFriedel before it gives up.
inline constexpr int32_t cMaxExpansionPasses = 100000;

// --- Reaction force of a safety-valve discharge (Qm, W in kg/h, D in mm)

Extended CalculateFrISO4126(Extended Qm, Extended v, Extended p, Extended pa, Extended D);
Extended CalculateFrAPI520(Extended W, Extended kappa, Extended t, Extended M, Extended p,
                           Extended pa, Extended D);

// --- Iteration control

namespace detail {
// The passes of CheckIteration after the first twentieth of maxCount.
bool CheckLaterIteration(int32_t count, Extended& x, Extended previous,
                         std::vector<Extended>& history, bool useMin, int32_t maxCount);
} // namespace detail

// Called once per pass of a fixed-point loop after x was computed from
// previous; true when the loop must stop. A repeated x ends the loop with the
// mean (or minimum) of the latest entries, or undefined when it jumps; beyond
// maxCount passes x is undefined. The first twentieth of maxCount passes only
// counts, inline.
inline bool CheckIteration(int32_t& count, Extended& x, Extended previous,
                           std::vector<Extended>& history, bool useMin, int32_t maxCount) {
    ++count;
    if (Extended(count) <= Extended(maxCount) / 20) return false;
    return detail::CheckLaterIteration(count, x, previous, history, useMin, maxCount);
}

} // namespace UBasicCalculation
