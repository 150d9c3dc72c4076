// Calculations on the state of the medium: the outlet temperature of a
// throttling with the flashed fraction of a liquid, the entropy of a state
// and the isentropic state at another pressure.
#include "core/substances/uSubstanceCalc.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uDataSubstances.h"
#include "core/substances/uExtSubstances.h"

#include <algorithm>
#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using MathUtil::Quot;

namespace {

// Added to a temperature in °C to get K for the power law below, and subtracted again from its
// result.
constexpr Extended cT0 = uWSConst::cPhysics.tn;
// Above this exponent the gas formula of the outlet temperature is not used.
constexpr Extended cMaxKappa = 3;
// Step of the saturation search, K, and its number of steps: 10000 K above
// the boiling temperature no critical temperature of a real substance is left.
constexpr Extended cSaturationStep = 0.1L;
constexpr int32_t cMaxSaturationSteps = 100000;

// Maps whatever IsAvail rejects to the undefined value, so a failed formula looks the same as a
// missing input.
Extended Finite(Extended x) {
    return IsAvail(x) ? x : NA();
}

// An undefined phase counts as liquid here; every phase not listed takes the gas branch of
// CalculateT2.
bool IsLiquidEntry(TEPhase Phase) {
    return Phase == phLiquid || Phase == phMixPhaseV || Phase == phMixPhaseG || Phase == phUndef;
}

} // namespace

// The search only climbs: a start whose vapour pressure already reaches p is returned unchanged,
// otherwise the result is resolved to one step.
Extended TSubstanceCalc::StepSaturationTemperature(Extended p) {
    const Extended pc = GetPc();
    const Extended tc = GetTc();
    if (!AreAvail({p, pc, tc})) return NA();
    if (p >= pc) return tc;
    bool outOfRange = false;
    Extended t = MathUtil::CorrectedT(CalculateTv(p, outOfRange));
    // The lookups' error numbers are not those of the vapour pressure.
    Extended pv = CalculatePv(t, outOfRange, fErrNo);
    // Stops at the critical temperature, at a vapour pressure that reaches p or equals it within 3
    // digits, or at an undefined lookup. In the last case the temperature reached so far is
    // returned.
    for (int32_t step = 0; step < cMaxSaturationSteps && IsAvail(t) && t < tc && IsAvail(pv) &&
                           pv < p && !MathUtil::Equal(pv, p, 3);
         ++step) {
        t += cSaturationStep;
        pv = CalculatePv(t, outOfRange, fErrNo);
    }
    return t;
}

Extended TSubstanceCalc::OutletTemperatureOfMach(Extended z1, Extended Z, Extended T0,
                                                 Extended Kappa, Extended qm, Extended D2,
                                                 Extended p) {
    // The larger real-gas factor counts, so 0.90 at the inlet and 0.95 at the outlet give 0.95. A
    // missing Z leaves z1 alone.
    const Extended zm = AreAvail({z1, Z}) ? std::max(z1, Z) : z1;
    Extended ma2 = NA();
    Extended p2 = p;
    // p2 is a local copy of p, so the caller's pressure stays untouched; only the Mach number is
    // used further.
    UBasicCalculation::CalculateMa2(ma2, p2, T0, qm, Kappa, D2, p, GetM(), zm);
    return UBasicCalculation::TofMa(ma2, T0, Kappa);
}

void TSubstanceCalc::CalculateT2(Extended& t2, Extended& xFG, bool& Approximated, Extended p1,
                                 Extended p, Extended h, Extended qm, Extended u1, Extended D2,
                                 Extended t1, Extended kappa1, Extended cf, Extended z1,
                                 TECVFlowState FlowState, Extended z2, Extended cp2, Extended dhv2,
                                 bool t2Overruled, bool UseStore) {
    xFG = NA();
    Approximated = false;
    bool answered = false;
    if (tExtSubstances* engine = GetExtSubstance()) {
        // The engine works on a copy, because t2 must keep the caller's value if the answer turns
        // out to be undefined.
        Extended t = t2;
        engine->CalculateT2(t, xFG, Approximated, p, h, qm, u1, D2, FlowState, t2Overruled,
                            UseStore);
        // Nothing leaves the throttle frozen below its freezing temperature.
        t = uDataSubstances::CheckTv(t, GetTt(), NA());
        if (IsAvail(t)) {
            t2 = t;
            answered = true;
        }
    }

    if (!answered) {
        // Needed by both branches: a flashing liquid ends at this temperature, and a gas may not
        // fall below it.
        const Extended tsat = StepSaturationTemperature(p);
        // t2Overruled is not consulted for a liquid, so t2 is replaced even when the caller has
        // fixed it.
        if (IsLiquidEntry(fPhase)) {
            const Extended tc = GetTc();
            if (FlowState == fsFlashing && IsAvail(tsat) &&
                ((AreAvail({t1, tc}) && t1 < tc) || IsAvail(h))) {
                t2 = tsat;
            } else if (fPropertyDescription && fPropertyDescription->HasValues(pipHL)) {
                bool outOfRange = false;
                // Without flashing, the outlet enthalpy h is looked up backwards in the liquid
                // enthalpy curve to find its temperature.
                t2 = Finite(fPropertyDescription->GetInvCurveValue(piHL, h, outOfRange));
                Approximated = outOfRange;
            } else {
                t2 = NA();
            }
        } else if (!t2Overruled) {
            try {
                const Extended m = GetM();
                if (!AreAvail({t1, kappa1, u1, cf, qm, D2, p, m})) {
                    t2 = NA();
                } else {
                    const Extended tc = GetTc();
                    const Extended pc = GetPc();
                    const Extended tr = uDataSubstances::ReducedTemperature(t1, tc);
                    const Extended pr = uDataSubstances::ReducedPressure(p1, pc);
                    // Outside this range the real gas departs from the formula.
                    Approximated = IsNA(tr) || IsNA(pr) || tr < 1.8L || pr > 0.5L;
                    // A larger exponent is cut to the limit rather than rejected: 4 is calculated
                    // as 3.
                    const Extended kappa = std::min(kappa1, cMaxKappa);
                    const Extended t0 = UBasicCalculation::CalculateT0(t1, kappa, u1, cf);
                    // First pass with the caller's z2; its temperature is needed to find the
                    // outlet factor for the second pass.
                    t2 = OutletTemperatureOfMach(z1, z2, t0, kappa, qm, D2, p);
                    if (AreAvail({t2, tsat}) && t2 < tsat) {
                        // A gas does not expand below its condensation line.
                        t2 = tsat;
                    } else {
                        const Extended zOut =
                            uDataSubstances::RealgasFactor(t2, p, tc, pc, GetOmega());
                        // One correction with the factor at the first-pass temperature, without
                        // iterating further. The result can drop below saturation again, hence the
                        // repeated limit.
                        t2 = OutletTemperatureOfMach(z1, zOut, t0, kappa, qm, D2, p);
                        if (AreAvail({t2, tsat}) && t2 < tsat) t2 = tsat;
                    }
                }
            } catch (...) {
                t2 = NA();
            }
        }
    }

    // A fraction supplied by the engine is kept. Otherwise the heat released by cooling from t1 to
    // t2 evaporates liquid: cp2 = 4.2, a drop of 50 K and dhv2 = 2100 give 100 × 4.2 × 50 / 2100 =
    // 10 %.
    if (IsNA(xFG) && AreAvail({t1, t2, dhv2, cp2}) && FlowState == fsFlashing && t2 < t1) {
        try {
            xFG = std::min(Finite(Quot(100 * cp2 * (t1 - t2), dhv2)), Extended(100));
        } catch (...) {
            xFG = NA();
        }
    }
}

void TSubstanceCalc::CalculateEntropy(Extended& s, Extended t, Extended p) {
    if (tExtSubstances* engine = GetExtSubstance()) {
        engine->CalculateEntropy(s, t, p);
        return;
    }
    s = NA();
}

void TSubstanceCalc::CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) {
    if (tExtSubstances* engine = GetExtSubstance()) {
        engine->CalculateRhoIsentrop(rhoS, t, p, s);
        return;
    }
    rhoS = NA();
    t = NA();
}

void TSubstanceCalc::CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended t1, Extended p1,
                                          Extended p2, Extended kappa1, Extended rho1) {
    // The inputs are taken by value, so clearing the results first does no harm when the caller
    // passes one variable as both t1 and t.
    rhoS = NA();
    t = NA();
    if (!AreAvail({t1, p1, p2, kappa1, rho1}) || kappa1 <= 0 || p1 <= 0) return;
    try {
        const Extended ratio = p2 / p1;
        // The power law needs absolute temperatures: 300 K at half the pressure with kappa1 = 1.4
        // gives 300 × 0.5^0.2857, about 246 K.
        const Extended t2 = Finite((t1 + cT0) * std::pow(ratio, (kappa1 - 1) / kappa1) - cT0);
        if (IsNA(t2)) return;
        // Ideal-gas law between both states; in the same example a rho1 of 1.2 becomes 300 / 246 ×
        // 0.5 × 1.2, about 0.73.
        const Extended rho2 = Finite(Quot(t1 + cT0, t2 + cT0) * ratio * rho1);
        if (IsNA(rho2)) return;
        // Stored only after both values are known, so the caller gets either a complete state or
        // two undefined values.
        t = t2;
        rhoS = rho2;
    } catch (...) {
        rhoS = NA();
        t = NA();
    }
}
