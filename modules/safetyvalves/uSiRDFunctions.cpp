/*
 * Computes the relief capacity of safety valves and the quantities it rests on, with the undefined
 * value standing for missing or failed results throughout. Qm = A0·C·F ties mass flow, area and
 * discharge coefficient together; one factor F serves CalculateQmT, CalculateA0 and
 * CalculateAlphaW, so the three stay inverse to each other. For flashing inlets the omega
 * parameter comes first, from CalculateOmegaS or CalculateOmega9; CalculateFlashType turns it into
 * a flow regime and a critical pressure ratio, and CalculateGApi2Phase or CalculateGApiFlash turn
 * those into a mass flux. CalculateGApiIntegration instead finds the flux by stepping down an
 * isentrope, under a lock because it switches a global flag of the property library.
 */
#include "modules/safetyvalves/uSiRDFunctions.h"

#include "base/declarations/ExtendedAvail.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/SpecialChar.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSetStore.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uRefProp.h"
#include "modulebase/cdsCurves.h"
#include "modules/safetyvalves/SCMSiRd.h"
#include "modules/safetyvalves/uCalcKsh.h"

#include <array>
#include <cmath>

using namespace MathUtil;
// A result of plain arithmetic, or the undefined value where it overflowed,
// divided by zero or took the root of a negative number.
using CalcSetStore::Checked;

namespace uSiRDFunctions {

namespace {

// √(2·10⁵) in the system's own rounding; it cancels in the single-phase
// capacities, which divide the mass flux by it again.
constexpr Extended cFluxFactor = 447.230371492687429818557731664L;
// Above this pressure the Napier formula exceeds 1; below it gives 1.
constexpr Extended cNapierLimit = 108.92857142857142857L;

constinit const TResourceString rsNoFlowType{u"", u""};

// The factor F of Qm = A0·C·F for the branch the switches choose, or the
// undefined value when an input of that branch is missing.
Extended CapacityFactor(const TSIVCapacityInput& In) {
    // The steam switch is tested before TreatAsLiquid, so it wins when both are set. Each branch
    // checks only its own inputs, and a gap in a value of another branch does no harm.
    if (In.UseSteamEq && API(In.Norm)) {
        if (!AreAvail({In.p, In.KbAPI, In.KbISO, In.Ksh, In.Kn, In.Kc})) return NA();
        // 190.5 per kPa of API 520, per bar and rounded.
        return Checked(In.p * In.KbAPI * In.KbISO * In.Ksh * In.Kn * In.Kc / 1.904L);
    }
    if (In.UseSteamEq) {
        if (!AreAvail({In.p, In.Kc, In.xacp, In.x})) return NA();
        // x is a percentage. With p = 10, Kc = 1 and xacp = 2, x = 100 gives F = 5, and x = 25
        // gives 5 / √0.25 = 10.
        return Checked(In.p * In.Kc / In.xacp / std::sqrt(In.x / 100));
    }
    if (In.TreatAsLiquid) {
        if (!AreAvail({In.Kvi, In.Kw, In.Kc, In.gAPI})) return NA();
        // Dividing by cFluxFactor leaves the bare root of CalculateGApi1Phase. For a·b = 36 that
        // is 6, so F = 1.61·6 = 9.66 when Kvi, Kw and Kc are 1.
        return Checked(1.61L * In.Kvi * In.Kw * In.Kc * (In.gAPI / cFluxFactor));
    }
    // The pressure does not enter this formula directly, yet a missing p still makes the factor
    // undefined. The negated comparison rejects NaN along with zero and negative x.
    if (!AreAvail({In.CStar, In.p, In.x, In.KbAPI, In.KbISO, In.gAPI, In.Kc}) || !(In.x > 0))
        return NA();
    return Checked(0.2883L * (3.948L * In.CStar) * In.KbISO * In.KbAPI * In.Kc *
                   (In.gAPI / cFluxFactor) / std::sqrt(In.x / 100));
}

// A given AlphaW overrides both coefficients; otherwise TreatAsLiquid picks one, the same switch
// that picks the liquid branch of CapacityFactor. The result can be undefined, so callers check
// it.
Extended ChosenAlpha(Extended AlphaW, const TSIVCapacityInput& In, Extended AlphaGas,
                     Extended AlphaLiquid) {
    if (IsAvail(AlphaW)) return AlphaW;
    return In.TreatAsLiquid ? AlphaLiquid : AlphaGas;
}

// The factor of the omega mass fluxes in US units, √(2·g_c·144) rounded.
constexpr Extended cOmegaFlux = 68.09L;
// Bound on the steps of IterateEtaCr, so that an oscillating search ends in its fallback value.
constexpr int32_t cMaxEtaSteps = 100;

// A formula step that must give a finite number; anything else counts as the
// arithmetic failure the omega formulas catch.
Extended Finite(Extended x) {
    // Testing for the undefined value as well turns a missing input into the same exception as an
    // overflow, so one catch in the caller covers both.
    if (!std::isfinite(x) || !IsAvail(x)) throw EMathError(QStringLiteral("Invalid operation"));
    return x;
}

// A negative base with a fractional exponent has no real power and is refused up front; a base of
// zero passes.
Extended Power(Extended base, Extended exponent) {
    if (base < 0) throw EMathError(QStringLiteral("Invalid operation"));
    return Finite(std::pow(base, exponent));
}

// Both ends belong to the range: 100 is kept, 100.5 becomes undefined, and so does any negative
// omega.
Extended WithinOmegaRange(Extended omega) {
    return IsAvail(omega) && omega >= 0 && omega <= 100 ? omega : NA();
}

// The critical-flow equation of the omega method.
Extended OmegaCriticalFlow(Extended eta, Extended w) {
    // The critical ratio is the root of this function. For w = 1 it shrinks to 1 + 2·ln(eta),
    // whose root is 0.6065, close to the 0.5965 that EtaTwoPhase supplies as a start.
    if (eta < 0) throw EMathError(QStringLiteral("Iteration not possible"));
    return Finite(eta * eta + (w * w - 2 * w) * (1 - eta) * (1 - eta) + 2 * w * w * lne(eta) +
                  2 * w * w * (1 - eta));
}

// The critical-flow equation of a subcooled liquid flashing upstream of the
// throat, etaS the ratio of the vapour pressure.
Extended LowSubcoolingFlow(Extended eta, Extended w, Extended etaS) {
    // With etaS = 1 and w = 1 this also reduces to 1 + ln(eta) − 0.5, the same root of 0.6065 as
    // OmegaCriticalFlow. A w of zero makes 1/w infinite, which Finite turns into an exception.
    if (eta < 0 || etaS < 0) throw EMathError(QStringLiteral("Iteration not possible"));
    return Finite((w + 1 / w - 2) / (2 * etaS) * eta * eta - 2 * (w - 1) * eta +
                  w * etaS * lne(eta / etaS) + 1.5L * w * etaS - 1);
}

// ω·ln(1/η) − (ω − 1)(1 − η) over the denominator of the omega mass flux.
Extended OmegaFluxIso(Extended p0, Extended rho0, Extended w, Extended eta) {
    // At eta = 1 the second root's argument is zero and the denominator is 1: without a pressure
    // drop there is no flux.
    return cOmegaFlux * Radi(2 * p0 * rho0) * Radi(w * lne(1 / eta) - (w - 1) * (1 - eta)) /
           Finite(w * (1 / eta - 1) + 1);
}

// The approximations of the outside property library stay off while the
// guard lives and are switched on again however it ends.
class TNoApproximations {
public:
    // The destructor sets the flag to true instead of restoring an earlier value, so guards must
    // not be nested: the end of the inner one would switch the approximations on for the outer one
    // too.
    TNoApproximations() { uRefProp::AcceptAapproximations = false; }
    ~TNoApproximations() { uRefProp::AcceptAapproximations = true; }
    // A copy would switch the approximations on again at its own end, while the first guard is
    // still meant to hold them off.
    TNoApproximations(const TNoApproximations&) = delete;
    TNoApproximations& operator=(const TNoApproximations&) = delete;
};

// One pressure step of CalculateGApiIntegration. The integral sums dp/rho from the inlet down, so
// it is zero or negative, and g is the mass flux that follows from it. A point with valid false
// carries an extrapolated density and may not become the best or the lowest point.
struct TIntegrationPoint {
    Extended p = 0;
    Extended t = 0;
    Extended rho = 0;
    Extended integral = 0;
    Extended g = 0;
    bool valid = false;
};

} // namespace

// Indexed by the enum value, so the order of the texts must follow the order of teSIVFlowType. The
// table holds addresses, not copies.
const TEnumArray<teSIVFlowType, const TResourceString*, 3> cSIVFlowType{
    {&rsNoFlowType, &BasicDecl::rsUnterkritisch, &BasicDecl::rsKritisch}};
const TEnumArray<teSIVEnterAPI520, const TResourceString*, 3> cSIVEnterAPI520{
    {&SpecialChar::rsEnterDhv, &SpecialChar::rsEnterRho9, &SpecialChar::rsEnterIntegral}};

// A liquid that carries vapour or gas counts as two-phase even though its calculated phase is
// liquid. CalculateOmegaS and CalculateFlashType both ask here, which keeps their branches in
// step.
bool TwoPhaseInlet(teCalculatedPhase CalculatedPhase, TEPhase Phase) {
    return CalculatedPhase == cpZweiPhasig ||
           (CalculatedPhase == cpLiquid && (Phase == phMixPhaseV || Phase == phMixPhaseG));
}

Extended CalculateDP(Extended p, Extended pa) {
    return AreAvail({p, pa}) ? Checked(p - pa) : NA();
}

// Gas flow and norms that are not current have no Reynolds number here. For qm = 3600, A = 100 and
// eta = 0.001 the result is 0.31344·3600 / (0.001·10), about 112838.
Extended CalculateRe(TeSIVNorm Norm, bool TreatAsGas, Extended eta, Extended qm, Extended A) {
    if (TreatAsGas || !Current(Norm)) return NA();
    if (!AreAvail({eta, qm, A}) || !(eta > 0) || !(qm > 0) || !(A > 0)) return NA();
    // √(4/π)/3.6: qm in kg/h over the diameter of A in mm².
    return Checked(0.31343865752653127L * qm / (eta * std::sqrt(A)));
}

// The test matches that of CalculateRe, so where no Reynolds number is defined by rule the factor
// is a neutral 1 and the curve is not consulted.
Extended CalculateKvi(TeSIVNorm Norm, bool TreatAsGas, Extended Re) {
    if (TreatAsGas || !Current(Norm)) return 1;
    return cdsCurves::CDSCurve().GetKviFromCurve(Re);
}

// Without the steam equation the value stays undefined, which is harmless because CapacityFactor
// reads Ksh only in its API steam branch.
Extended CalculateKsh(bool UseSteamEq, Extended p, Extended T) {
    return UseSteamEq ? uCalcKsh::DoCalcKsh(p, T) : NA();
}

Extended CalculateKn(bool UseSteamEq, Extended p) {
    if (!UseSteamEq) return NA();
    // A missing pressure gives the neutral 1 as well, unlike the missing inputs of most
    // neighbours.
    if (!IsAvail(p) || p < cNapierLimit) return 1;
    // Numerator and denominator are both negative just above the limit. At p = 150 this is −585.4
    // / −562.4 = 1.041, and at the limit itself the two are equal, so the curve joins the constant
    // 1 without a jump.
    return Checked((2.764L * p - 1000) / (3.324L * p - 1061));
}

// The outflow function stops growing once the pressure ratio falls to the critical one, so below
// that its maximum is returned. For kappa = 1.4 the critical ratio is 0.528 and the maximum 0.484.
// A ratio of 1 or more has no pressure drop and gives the undefined value.
Extended CalculatePsi(Extended pr, Extended kappa, bool Skip) {
    if (Skip || !AreAvail({pr, kappa}) || !(pr < 1)) return NA();
    UBasicCalculation::CheckKappaNeg(kappa);
    const Extended k = kappa;
    const Extended pcrit = std::pow(2 / (k + 1), k / (k - 1));
    if (pr <= pcrit) return Checked(std::sqrt(k / (k + 1)) * std::pow(2 / (k + 1), 1 / (k - 1)));
    return Checked(std::sqrt(k / (k - 1)) *
                   std::sqrt(std::pow(pr, 2 / k) - std::pow(pr, (k + 1) / k)));
}

void CalculateKbISO(Extended& Kb, teSIVFlowType& FlowType, TeSIVNorm /*Norm*/, Extended p0a,
                    Extended pStar, Extended CStar, Extended kappa, Extended etaB, bool Skip) {
    // Kb starts as a neutral 1, and on Skip or a missing input it stays so while FlowType keeps
    // the value the caller passed in.
    Kb = 1;
    if (Skip || !AreAvail({etaB, p0a, pStar, kappa})) return;
    if (!(etaB <= 1)) {
        Kb = NA();
        FlowType = flCritical;
        return;
    }
    // The critical pressure lies above the back pressure, so the back pressure cannot influence
    // the flow and Kb remains 1.
    if (!(pStar <= p0a)) {
        FlowType = flCritical;
        return;
    }
    // The back pressure reaches the critical pressure: subcritical flow.
    FlowType = flSubcritical;
    UBasicCalculation::CheckKappaOne(kappa);
    const Extended k = kappa;
    // For kappa = 1.4 and etaB = 0.8 the root is √(7·(0.7270 − 0.6821)) = 0.561; divided by a
    // CStar of 0.685 it gives Kb = 0.82. At etaB = 1 the root is zero.
    const Extended root = Checked(
        std::sqrt((2 * k / (k - 1)) * (std::pow(etaB, 2 / k) - std::pow(etaB, (k + 1) / k))));
    const Extended kb = IsAvail(CStar) ? Checked(root / CStar) : NA();
    // If the root fails or CStar is missing, Kb keeps its 1 and the flow type goes back to
    // unknown, so the subcritical setting above does not outlive the failure.
    if (IsAvail(kb))
        Kb = kb;
    else
        FlowType = flUnknown;
}

Extended CalculateGApi1Phase(Extended a, Extended b) {
    if (!AreAvail({a, b})) return NA();
    // For a = 4 and b = 9 this is 6·447.23 = 2683.4. CapacityFactor relies on the factor being
    // included here; dropping it on one side only would scale the capacities by 447.
    return Checked(std::sqrt(a * b) * cFluxFactor);
}

// With A0 = 100, C = 0.7 and F = 5 the mass flow is 350. CalculateA0 and CalculateAlphaW lead from
// that 350 back to 100 and 0.7.
Extended CalculateQmT(Extended AlphaW, Extended A0, const TSIVCapacityInput& In, Extended AlphaGas,
                      Extended AlphaLiquid) {
    const Extended C = ChosenAlpha(AlphaW, In, AlphaGas, AlphaLiquid);
    if (!AreAvail({A0, C})) return NA();
    const Extended F = CapacityFactor(In);
    return IsAvail(F) ? Checked(A0 * C * F) : NA();
}

// Uses the same coefficient choice and factor as CalculateQmT. A coefficient or factor of zero
// divides by zero, which Checked turns into the undefined value.
Extended CalculateA0(Extended AlphaW, Extended Qm, const TSIVCapacityInput& In, Extended AlphaGas,
                     Extended AlphaLiquid) {
    const Extended C = ChosenAlpha(AlphaW, In, AlphaGas, AlphaLiquid);
    if (!AreAvail({Qm, C})) return NA();
    const Extended F = CapacityFactor(In);
    return IsAvail(F) ? Checked(Qm / (C * F)) : NA();
}

// Solves for the coefficient itself, so neither AlphaGas nor AlphaLiquid takes part.
Extended CalculateAlphaW(Extended A0, Extended Qm, const TSIVCapacityInput& In) {
    if (!AreAvail({A0, Qm})) return NA();
    const Extended F = CapacityFactor(In);
    return IsAvail(F) ? Checked(Qm / (A0 * F)) : NA();
}

// Repeats CapacityFactor in double, branch by branch, with NaN in the place of the undefined
// value. A change to a formula, a constant or a required input there has to be made here as well,
// or the two results drift apart.
double CapacityFactorOf(const TSIVCapacityDoubles& In) {
    const auto avail = [](std::initializer_list<double> values) {
        for (const double x : values)
            if (std::isnan(x)) return false;
        return true;
    };
    const double nan = std::nan("");
    double F;
    if (In.UseSteamEq && API(In.Norm)) {
        if (!avail({In.p, In.KbAPI, In.KbISO, In.Ksh, In.Kn, In.Kc})) return nan;
        F = In.p * In.KbAPI * In.KbISO * In.Ksh * In.Kn * In.Kc / 1.904;
    } else if (In.UseSteamEq) {
        if (!avail({In.p, In.Kc, In.xacp, In.x})) return nan;
        F = In.p * In.Kc / In.xacp / std::sqrt(In.x / 100);
    } else if (In.TreatAsLiquid) {
        if (!avail({In.Kvi, In.Kw, In.Kc, In.gAPI})) return nan;
        F = 1.61 * In.Kvi * In.Kw * In.Kc * (In.gAPI / double(cFluxFactor));
    } else {
        if (!avail({In.CStar, In.p, In.x, In.KbAPI, In.KbISO, In.gAPI, In.Kc}) || !(In.x > 0))
            return nan;
        F = 0.2883 * (3.948 * In.CStar) * In.KbISO * In.KbAPI * In.Kc *
            (In.gAPI / double(cFluxFactor)) / std::sqrt(In.x / 100);
    }
    // Plays the part of Checked: an overflow, a division by zero or the root of a negative number
    // all end as NaN.
    return std::isfinite(F) ? F : nan;
}

double CapacityFactorWithoutKviInDouble(const TSIVCapacityInput& In) {
    bool inRange = true;
    // A value that does not fit a double only lowers the flag, and the whole result becomes NaN at
    // the end, even if the chosen branch would not have read that value.
    const auto d = [&inRange](Extended x) {
        double v;
        if (!ExtendedAvail::InDouble(x, v)) inRange = false;
        return v;
    };
    TSIVCapacityDoubles in;
    in.p = d(In.p);
    // The liquid factor is proportional to Kvi and the other branches ignore it, so with 1 here a
    // liquid result can be multiplied by a Kvi afterwards. A missing Kvi in the input therefore
    // does not matter.
    in.Kvi = 1;
    in.x = d(In.x);
    in.Kw = d(In.Kw);
    in.KbAPI = d(In.KbAPI);
    in.KbISO = d(In.KbISO);
    in.Ksh = d(In.Ksh);
    in.Kn = d(In.Kn);
    in.Kc = d(In.Kc);
    in.gAPI = d(In.gAPI);
    in.CStar = d(In.CStar);
    in.xacp = d(In.xacp);
    in.UseSteamEq = In.UseSteamEq;
    in.TreatAsLiquid = In.TreatAsLiquid;
    in.Norm = In.Norm;
    return inRange ? CapacityFactorOf(in) : std::nan("");
}

// Fit of the critical ratio for an inlet at saturation. The parts meet at omega = 40, where the
// polynomial gives 0.89999 and the other form 0.95 − 2/40 = 0.9. CalculateFlashType uses it as one
// end of an interpolation.
Extended EtaSaturated(Extended omega) {
    if (!IsAvail(omega)) return NA();
    if (omega < 40)
        return 0.69984653249922L + 0.0163238704302526L * omega -
               0.000497580280326697L * omega * omega +
               0.00000536428049156378L * omega * omega * omega;
    return 0.95L - 2 / omega;
}

Extended EtaTwoPhase(Extended omega) {
    // Outside 0.01 to 100 the result is held at the polynomial's own end values, so there is no
    // jump: at 0.01 the logarithm is −2 and the sum gives 0.1198. A missing omega also lands here,
    // which means a start value always exists.
    if (!IsAvail(omega) || omega <= 0.01L) return 0.119770902990618L;
    if (omega > 100) return 0.971080028758516L;
    const Extended L = std::log10(omega);
    return 0.596510676318642L + 0.288234540048508L * L - 0.0301604101999346L * L * L -
           0.0188518146516333L * L * L * L + 0.00434727689722892L * L * L * L * L;
}

Extended IterateEtaCr(Extended eta0, const std::function<Extended(Extended)>& F) {
    Extended eta = eta0;
    for (int32_t step = 0; step < cMaxEtaSteps; ++step) {
        const Extended previous = eta;
        try {
            const Extended f1 = Finite(F(eta));
            // At an exact root the second point would coincide with eta and the secant would
            // become 0/0.
            if (f1 == 0) return eta;
            const Extended second = eta - f1;
            const Extended f2 = Finite(F(second));
            eta = Finite(eta + (second - eta) * f1 / (f1 - f2));
        } catch (const Exception&) {
            // An evaluation outside the domain of F, or two equal function values, ends the
            // search. The caller gets a number slightly below the start value, not an error.
            return 0.99L * eta0;
        }
        if (Equal(eta, previous, 4)) return eta;
    }
    return 0.99L * eta0;
}

// Computes omega from inlet properties: Omega1 without and OmegaS with the boiling delay NISO.
// NISO needs etaCr, which CalculateFlashType derives from the omegas, so the two methods depend on
// each other. The early return leaves NISO as passed, and OmegaOverruled stops the work once NISO
// is settled.
void CalculateOmegaS(Extended& OmegaS, Extended& Omega1, Extended& NISO, Extended T0, Extended p0,
                     Extended pv, Extended pa, Extended rho0, Extended rhoL, Extended rhoV,
                     Extended rhoG, Extended cp, Extended dHvT, Extended xMv, Extended kappa,
                     Extended eta, Extended etaCr, teCalculatedPhase CalculatedPhase, TEPhase Phase,
                     TeSIVNorm Norm, bool OmegaOverruled, bool NISOOverruled, bool NearCritPoint) {
    OmegaS = NA();
    Omega1 = NA();
    if (NearCritPoint || (CalculatedPhase != cpLiquid && CalculatedPhase != cpZweiPhasig)) return;
    try {
        // Difference of the specific volumes of vapour and liquid: densities of 5 and 1000 give
        // 0.2 − 0.001 = 0.199. Both must be positive, or the result is undefined.
        auto specificVolumes = [](Extended v, Extended l) {
            return AreAvail({v, l}) && v > 0 && l > 0 ? Finite(1 / v - 1 / l) : NA();
        };
        Extended vvl = specificVolumes(rhoV, rhoL);
        if (!NISOOverruled) {
            if (API(Norm)) {
                // A neutral factor, which makes OmegaS equal to Omega1 apart from the case of a
                // gas with a non-flashing liquid, where NISO is not used at all.
                NISO = 1;
            } else if (!AreAvail({cp, p0, T0, vvl, dHvT, etaCr}) || (IsAvail(eta) && eta >= 0.1L)) {
                NISO = NA();
            } else {
                // The boiling delay of ISO 4126-10 in SI units.
                const Extended x0 = IsAvail(xMv) ? xMv / 100 : 0;
                const Extended h = dHvT * 1000;
                // The logarithm is negative for an etaCr above 1. If that makes the whole base
                // negative, Power throws, and the method ends with both omegas undefined and NISO
                // unchanged.
                const Extended N = Power(
                    x0 + cp * 1000 * p0 * 1e5L * Kelvin(T0) * vvl / (h * h) * lne(1 / etaCr), 0.4L);
                // The factor may weaken the flashing but not amplify it: a power of 1.3 is cut to
                // 1.
                NISO = N > 1 ? 1 : N;
            }
        }
        if (OmegaOverruled) return;

        // The constants 0.185 and 0.37 below belong to US units, so every property is converted
        // here, before the first omega formula.
        const Extended T = Rankine(T0);
        const Extended r0 = APIDensity(rho0), rL = APIDensity(rhoL), rV = APIDensity(rhoV),
                       rG = APIDensity(rhoG);
        const Extended c = APIHeatcapacity(cp), Pv = APIPressure(pv), P0 = APIPressure(p0),
                       Pa = APIPressure(pa), h = APIEnthalpie(dHvT);
        // Recomputed from the converted densities; the earlier value is metric and would not match
        // h, Pv and c in the formulas below.
        vvl = specificVolumes(rV, rL);

        Extended omega1 = NA();
        Extended omegaS = NA();
        if (TwoPhaseInlet(CalculatedPhase, Phase)) {
            // Volume share of the gas at the inlet. With xMv = 10 percent, rho0 = 50 and a gas
            // density of 10 it is 0.1·5 = 0.5.
            const Extended alpha0 =
                AreAvail({xMv, rho0, rhoG}) ? Finite(xMv / 100 * r0 / rG) : NA();
            if (Phase == phMixPhaseG) {
                // A liquid with a gas that does not condense.
                if (!AreAvail({alpha0, rL, c, T, Pv, Pa, vvl, h})) return;
                const Extended k = IsAvail(kappa) ? kappa : 1;
                if (Pa > Pv) {
                    // While the back pressure stays above the vapour pressure the liquid does not
                    // flash, and only the gas share expands. An alpha0 of 0.5 and k = 1.4 give
                    // 0.357.
                    omega1 = Finite(alpha0 / k);
                    omegaS = omega1;
                } else {
                    // Flashing adds a liquid term weighted with the liquid share 1 − alpha0; the
                    // expansion of the gas is added to it.
                    omega1 =
                        Finite((1 - alpha0) * 0.185L * rL * c * T * Pv * (vvl / h) * (vvl / h) +
                               alpha0 / k);
                    omegaS = Finite(omega1 * NISO);
                }
            } else {
                if (!AreAvail({alpha0, c, T, P0, Pv, r0, vvl, h}) || h == 0) return;
                const Extended F = Finite(1 / (1 - 0.37L * P0 * vvl / h));
                omega1 = Finite(0.185L * r0 * c * T * Pv * (vvl / h) * (vvl / h) + alpha0 / F);
                omegaS = Finite(omega1 * NISO);
            }
        } else {
            if (!AreAvail({r0, c, T, Pv, vvl, h}) || h == 0) return;
            // A pure liquid has no gas share at the inlet, so only the flashing term of the
            // two-phase formula remains.
            omega1 = Finite(0.185L * r0 * c * T * Pv * (vvl / h) * (vvl / h));
            omegaS = Finite(omega1 * NISO);
        }
        // Both results are stored only after both were computed, so an exception on the way cannot
        // leave one set and the other undefined.
        Omega1 = WithinOmegaRange(omega1);
        OmegaS = WithinOmegaRange(omegaS);
    } catch (const Exception&) {
    }
}

// Derives omega from the density after an isentropic expansion to 90 percent of a reference
// pressure. Rho9Overruled keeps the caller's densities and OmegaOverruled the caller's Omega1; the
// two switches act independently.
void CalculateOmega9(Extended& Omega, Extended& Omega1, Extended& rho9, Extended& rho9l,
                     Extended& rho9v, Extended p0, Extended pv, Extended s, Extended sV,
                     Extended rho0, teCalculatedPhase CalculatedPhase, TEPhase Phase,
                     bool Rho9Overruled, bool OmegaOverruled, TSCMSiRd* SCM) {
    try {
        if (!Rho9Overruled) {
            if (SCM && IsAvail(p0) && (IsAvail(pv) || CalculatedPhase != cpLiquid)) {
                Extended t = NA();
                // Gas and liquid do not mix in equilibrium here, so each is expanded with its own
                // entropy. This path fills rho9l and rho9v and does not touch rho9.
                if (Phase == phMixPhaseG) {
                    const Extended p9 = 0.9L * p0;
                    SCM->CalculateRhoIsentrop(rho9l, t, p9, s);
                    SCM->CalculateRhoIsentropV(rho9v, t, p9, sV);
                } else {
                    // A liquid barely expands before it boils, so its reference is the vapour
                    // pressure; the condition above guarantees that pv is available then. A gas
                    // uses pv only where it lies below p0, otherwise 90 percent of p0 applies.
                    Extended p9 = 0.9L * p0;
                    if (CalculatedPhase == cpLiquid)
                        p9 = 0.9L * pv;
                    else if ((CalculatedPhase == cpGas || CalculatedPhase == cpSuperCritical) &&
                             IsAvail(pv) && pv < p0)
                        p9 = 0.9L * pv;
                    SCM->CalculateRhoIsentrop(rho9, t, p9, s);
                }
            } else {
                rho9 = NA();
                rho9l = NA();
                rho9v = NA();
            }
        }
        if (OmegaOverruled) {
            Omega = Omega1;
        } else if (AreAvail({rho0, rho9}) && rho9 < rho0) {
            // The 9 is 1 / (1/0.9 − 1), the inverse of the relative pressure step. With rho0 = 900
            // and rho9 = 600 omega is 9·0.5 = 4.5. A rho9 that is not below rho0 would give zero
            // or less and is treated as undefined.
            Omega = Finite(9 * (rho0 / rho9 - 1));
            Omega1 = Omega;
        } else {
            Omega = NA();
        }
    } catch (const Exception&) {
    }
}

// Settles where the fluid starts to flash and whether the flow is critical. It fixes the region,
// then the critical ratio etaCr, then compares the critical pressure with pa. An arithmetic
// failure on the way keeps what was set so far, with FlowType still unknown.
void CalculateFlashType(teSIVFlashType& FlashType, bool& Approximated, teSIVFlowType& FlowType,
                        Extended& etaCr, Extended p0, Extended pv, Extended pa, Extended /*pc*/,
                        Extended Omega1, Extended OmegaS, Extended rho9,
                        teCalculatedPhase CalculatedPhase, TEPhase Phase,
                        teSIVEnterAPI520 EnterAPI520, TeSIVNorm Norm) {
    FlowType = flUnknown;
    FlashType = ftUnknown;
    Approximated = false;
    etaCr = NA();
    if (CalculatedPhase != cpLiquid && CalculatedPhase != cpZweiPhasig) return;
    try {
        Extended etaS = 1;
        Extended etaSt = 1;
        const bool twoPhase = TwoPhaseInlet(CalculatedPhase, Phase);
        // Without the API norm, omega separates the regions only when the caller entered a density
        // rho9; otherwise the back pressure does it.
        const bool useOmega = API(Norm) || (EnterAPI520 == eaRho9 && IsAvail(rho9));
        if (twoPhase) {
            FlashType = ftFlashLow;
        } else if (AreAvail({p0, pv})) {
            etaS = Finite(pv / p0);
            if (useOmega && IsAvail(OmegaS) && OmegaS > 0) {
                // Transition ratio between the regions. OmegaS = 2 gives 4/5 = 0.8, so at p0 = 10
                // a vapour pressure of 9 means low subcooling and one of 7 high subcooling.
                etaSt = 2 * OmegaS / (2 * OmegaS + 1);
                FlashType = pv > etaSt * p0 ? ftFlashLow : ftFlashHigh;
            } else if (useOmega) {
                // No omega to tell the regions apart: the high-subcooling
                // form, an approximation unless the flux is integrated.
                etaSt = 1;
                FlashType = ftFlashHigh;
                Approximated = EnterAPI520 != eaIntegration;
            } else {
                // Setting the transition to etaS itself keeps the range check before the iteration
                // satisfied for this case.
                etaSt = etaS;
                FlashType = IsAvail(pa) && pv >= pa ? ftFlashLow : ftFlashHigh;
            }
        }
        if (FlashType == ftUnknown) return;

        Extended pcr = NA();
        if (FlashType == ftFlashLow) {
            const bool criticalFlow = twoPhase || ISO(Norm);
            // Start value for the iteration. For a subcooled liquid it runs linearly from etaSt at
            // the transition to EtaSaturated at etaS = 1: with 0.8 and 0.7 as ends, etaS = 0.9
            // gives 0.75.
            Extended eta0;
            if (criticalFlow)
                eta0 = EtaTwoPhase(Omega1);
            else if (etaS >= etaSt)
                eta0 =
                    Finite(etaSt - (etaSt - EtaSaturated(Omega1)) * (etaS - etaSt) / (1 - etaSt));
            else
                eta0 = etaS;
            etaCr = eta0;
            // The equations hold only between the transition and saturation. Outside that range,
            // or without omega, the start value itself serves as the critical ratio.
            if (IsAvail(Omega1) && !(etaS > 1) && !(etaSt > etaS)) {
                const Extended w = Omega1;
                if (criticalFlow)
                    etaCr = IterateEtaCr(eta0, [w](Extended e) { return OmegaCriticalFlow(e, w); });
                else
                    etaCr = IterateEtaCr(
                        eta0, [w, etaS](Extended e) { return LowSubcoolingFlow(e, w, etaS); });
            }
            // A critical ratio above etaS would mean choking before the vapour pressure is
            // reached, so the case moves to high subcooling: with etaCr = 0.8 and etaS = 0.7 the
            // result is 0.7.
            if (!useOmega && etaCr > etaS) {
                FlashType = ftFlashHigh;
                etaCr = etaS;
            }
            pcr = IsAvail(p0) ? Finite(etaCr * p0) : NA();
        } else {
            pcr = pv;
            etaCr = etaS;
        }
        // Equality counts as subcritical. With p0 = 10 and etaCr = 0.6 the critical pressure is 6,
        // and a back pressure of 7 is subcritical.
        if (AreAvail({pcr, pa})) FlowType = pa >= pcr ? flSubcritical : flCritical;
        // Has to follow the flow type: a back pressure at or above the vapour pressure keeps the
        // liquid from boiling at all.
        if (FlashType == ftFlashHigh && FlowType == flSubcritical) FlashType = ftNoFlash;
    } catch (const Exception&) {
    }
}

// Mass flux for an inlet that is already two-phase. Critical flow needs etaC and subcritical flow
// etaA; any other combination ends undefined. The formulas work in US units, and the result is
// converted back at the end.
Extended CalculateGApi2Phase(Extended p0, Extended rho0, Extended omega, Extended etaC,
                             Extended etaA, teSIVFlowType FlowType, TeSIVNorm Norm) {
    // A zero omega is refused because the short critical formula divides by it.
    if (!AreAvail({p0, rho0, omega}) || omega == 0) return NA();
    try {
        const Extended P = APIPressure(p0);
        const Extended r = APIDensity(rho0);
        Extended G = NA();
        if (FlowType == flCritical && IsAvail(etaC)) {
            // The short form equals the long one only at the critical ratio: for omega = 1 and
            // etaC = 0.6065 both give 41.3·√(P·r). It must not be used with another ratio.
            G = ISO(Norm) ? OmegaFluxIso(P, r, omega, etaC)
                          : cOmegaFlux * etaC * Radi(P * r / omega);
        } else if (FlowType == flSubcritical && IsAvail(etaA)) {
            // Both forms express the same flux. The minus sign is needed because the logarithm of
            // etaA is negative below 1.
            if (ISO(Norm))
                G = OmegaFluxIso(P, r, omega, etaA);
            else
                G = cOmegaFlux * Radi(-2 * P * r * (omega * lne(etaA) + (omega - 1) * (1 - etaA))) /
                    Finite(omega * (1 / etaA - 1) + 1);
        }
        return IsAvail(G) ? Checked(ISOMassflux(Finite(G))) : NA();
    } catch (const Exception&) {
        return NA();
    }
}

// Mass flux for an inlet that is still liquid. High subcooling is treated as incompressible flow,
// low subcooling with the omega formula; other flash types give no flux here.
Extended CalculateGApiFlash(Extended P0, Extended Pa, Extended Ps, Extended rhoL0, Extended omega,
                            Extended etaC, Extended etaA, teSIVFlashType FlashType,
                            teSIVFlowType FlowType) {
    try {
        const Extended p0 = APIPressure(P0), pa = APIPressure(Pa), ps = APIPressure(Ps);
        const Extended rho = APIDensity(rhoL0);
        Extended G = NA();
        if (FlashType == ftFlashHigh) {
            // The pressure at the throat: the back pressure if subcritical, the saturation
            // pressure if critical, since the liquid chokes where it starts to boil.
            const Extended X =
                FlowType == flSubcritical ? pa : (FlowType == flCritical ? ps : NA());
            if (!AreAvail({rho, p0, X})) return NA();
            // 96.3 is cOmegaFlux·√2 rounded. In US units p0 = 100, X = 36 and rho = 49 give
            // 96.3·56, about 5393.
            G = 96.3L * Radi((p0 - X) * rho);
        } else if (FlashType == ftFlashLow) {
            // The throat pressure ratio; a critical ratio above 1 is cut to 1, since the throat
            // cannot lie above the inlet pressure.
            Extended eta = NA();
            if (FlowType == flSubcritical)
                eta = etaA;
            else if (FlowType == flCritical)
                eta = IsAvail(etaC) && etaC >= 1 ? 1 : etaC;
            if (!IsAvail(eta)) return NA();
            Extended etaS = eta;
            // etaS is kept from falling below eta. Where the throat stays above the saturation
            // pressure the two are equal, the logarithm and the denominator's omega term vanish,
            // and the formula turns into the incompressible one.
            if (AreAvail({p0, ps}) && p0 > 0 && eta < ps / p0) etaS = ps / p0;
            if (!AreAvail({p0, eta, ps, rho, omega, etaS}) || !(eta > 0)) return NA();
            G = cOmegaFlux *
                Radi((2 * (omega * etaS * lne(etaS / eta) - (omega - 1) * (etaS - eta)) +
                      2 * (1 - etaS)) *
                     p0 * rho) /
                Finite(omega * (etaS / eta - 1) + 1);
        } else {
            return NA();
        }
        return IsAvail(G) ? Checked(ISOMassflux(Finite(G))) : NA();
    } catch (const Exception&) {
        return NA();
    }
}

// Guards the global approximation flag. The mutex is recursive, so a thread that already holds it
// can still call CalculateGApiIntegration without blocking itself.
std::recursive_mutex& GApiIntegrationLock() {
    static std::recursive_mutex lock;
    return lock;
}

// Steps down the isentrope from P0 towards Pa, sums dp/rho and looks for the largest flux
// rho·√(−2·integral). The maximum marks critical flow; if the flux still rises at Pa, the flow is
// subcritical and the end point counts. pt, tt and rhot return the state at that point and stay
// undefined on failure.
Extended CalculateGApiIntegration(Extended P0, Extended Pv, Extended Pa, Extended T0, Extended rho0,
                                  Extended s1, Extended s2, Extended& pt, Extended& tt,
                                  Extended& rhot, TSCMSiRd* SCM) {
    pt = NA();
    tt = NA();
    rhot = NA();
    if (!SCM || !AreAvail({P0, Pa, T0, rho0, s1})) return NA();
    // Against a back pressure at or above the inlet nothing flows.
    if (!(Pa < P0)) return NA();

    const std::lock_guard<std::recursive_mutex> hold(GApiIntegrationLock());
    // Declared after the lock, so it is destroyed first and the flag is switched back while the
    // lock is still held.
    const TNoApproximations noApproximations;
    if (!SCM->CheckEntropy(T0, P0, Pv, s1, s2)) return NA();

    // Index 0 is the inlet and the loop ends at i = 40, so 41 places are just enough.
    std::array<TIntegrationPoint, 41> pts{};
    pts[0] = {P0, T0, rho0, 0, 0, true};
    // Twenty steps cover 99.9 percent of the range. From 11 to 1 a step is 0.4995, the twentieth
    // ends at 1.01, and the next one is clamped to Pa.
    Extended dP = (P0 - Pa) * 0.999L / 20;
    Extended Gmax = 0;
    TIntegrationPoint best;
    TIntegrationPoint lowest = pts[0]; // the valid point of the lowest pressure
    int32_t i = 0;
    bool done = false;
    for (;;) {
        ++i;
        const TIntegrationPoint& prev = pts[i - 1];
        TIntegrationPoint& pt_i = pts[i];
        Extended P = prev.p - dP;
        if (P < Pa) P = Pa;
        Extended rho = NA();
        Extended T = NA();
        SCM->CalculateRhoIsentrop2(rho, T, P, s1, s2);
        if (!IsAvail(rho)) {
            // A failing flash is bridged one step lower.
            SCM->CalculateRhoIsentrop2(rho, T, P - dP, s1, s2);
            if (IsAvail(rho)) P -= dP;
        }
        // Density has to fall along the expansion. After a valid 50 a value of 50.4 still passes
        // as noise, while 50.6 is rejected. After an invalid point there is no such reference, and
        // any available density is accepted.
        const bool valid = IsAvail(rho) && (rho < 1.01L * prev.rho || !prev.valid);
        if (!valid) {
            // A density that fails or jumps up is extrapolated.
            int32_t j = i - 1;
            // Looks for the last valid point; the inlet is valid, so one is found.
            while (j >= 0 && !pts[j].valid)
                --j;
            // Without a second valid point the density is scaled with the pressure: 50 at 10
            // becomes 45 at 9. Otherwise a straight line is used: 40 at 8 and 30 at 6 give 35 at
            // 7.
            if (j < 0 || lowest.p == pts[j].p)
                rho = prev.rho * P / prev.p;
            else
                rho =
                    pts[j].rho + (P - pts[j].p) * (lowest.rho - pts[j].rho) / (lowest.p - pts[j].p);
        }
        // The factor 200000 joins bar to pascal and the 2 of the mean density. From 10 to 9 at a
        // constant density of 5 the step adds −20000, and g becomes 5·√40000 = 1000.
        const Extended integral = prev.integral + (P - prev.p) * 200000 / (prev.rho + rho);
        pt_i = {P, T, rho, integral, rho * Radi(-2 * integral), valid};
        if (valid) {
            if (pt_i.g > Gmax) {
                Gmax = pt_i.g;
                best = pt_i;
            }
            if (P < lowest.p) lowest = pt_i;
        }
        // Neither flux nor density changes noticeably any more, so the maximum has been reached.
        if (valid && Equal(pt_i.g, prev.g, 4) && Equal(rho, prev.rho, 3)) {
            done = true;
            break;
        }
        if (prev.g > pt_i.g) {
            // Past the maximum: back to before it with half the step.
            int32_t k = i - 1;
            // The peak may lie on either side of the previous point, so the walk goes back one
            // further where it can. From i = 5 it resumes at point 3, and points 4 onwards are
            // overwritten.
            if (pts[k].valid && k > 1) --k;
            i = k;
            dP /= 2;
        } else if (P <= Pa) {
            // The back pressure was reached with the flux not falling, so this last point holds
            // the result.
            done = true;
            break;
        }
        // Stops when the step has become negligible or the array is full; done stays false, and
        // the result must pass the checks below.
        if (dP < P0 / 100000 || i >= 40) break;
    }
    if (!(Gmax > 0)) return NA();
    const TIntegrationPoint* result = nullptr;
    // An unfinished search is accepted only if the best flux matches that of the lowest valid
    // point, or if the last two fluxes agree with at least one of them valid. Anything else is
    // reported as undefined.
    if (done)
        result = &pts[i];
    else if (Equal(Gmax, lowest.g, 2) ||
             (i > 0 && (pts[i].valid || pts[i - 1].valid) && Equal(pts[i].g, pts[i - 1].g, 2.5L)))
        result = &best;
    if (!result) return NA();
    pt = result->p;
    tt = result->t;
    rhot = result->rho;
    return result->g;
}

// clang-format off
constinit const TResourceString rsAusflussfunktion{u"rsAusflussfunktion", u"Ausflussfunktion"};
// In these pairs the first text repeats the constant's name as its key, and the second is the
// German wording with umlauts written out. A key and its constant have to be renamed together.
// constinit guarantees initialization before any dynamic one, so static objects elsewhere may
// refer to them.
constinit const TResourceString rsAustritt{u"rsAustritt", u"Austritt"};
constinit const TResourceString rsBenoetigteAusflusszifferfuerA0{u"rsBenoetigteAusflusszifferfuerA0", u"Benoetigte Ausflussziffer fuer A0"};
constinit const TResourceString rsBoilingDelay{u"rsBoilingDelay", u"Siedeverzugsfaktor"};
constinit const TResourceString rsDensity90p{u"rsDensity90p", u"Dichte bei 90% des Eingangsdrucks"};
// Counterpart of the text above for the cases in which CalculateOmega9 takes 90 percent of the
// vapour pressure as its reference.
constinit const TResourceString rsDensity90pv{u"rsDensity90pv", u"Dichte bei 90% des Siededrucks"};
constinit const TResourceString rsDensityVC{u"rsDensityVC", u"Dichte (Vena Contracta)"};
constinit const TResourceString rsDruckimDruckraum{u"rsDruckimDruckraum", u"Abblasedruck"};
constinit const TResourceString rsDruckmittelbeiwert{u"rsDruckmittelbeiwert", u"Druckmittelbeiwert"};
constinit const TResourceString rsDrucksteigerung{u"rsDrucksteigerung", u"Drucksteigerung"};
constinit const TResourceString rsEintritt{u"rsEintritt", u"Eintritt"};
constinit const TResourceString rsEngsterStroemungsdurchmesser{u"rsEngsterStroemungsdurchmesser", u"Engster Stroemungsdurchmesser"};
constinit const TResourceString rsEngsterStroemungsquerschnitt{u"rsEngsterStroemungsquerschnitt", u"Engster Stroemungsquerschnitt"};
constinit const TResourceString rsEnterAPI520{u"rsEnterAPI520", u"Eingaben fuer die Flashberechnung"};
constinit const TResourceString rsEnthalpiedifferenz{u"rsEnthalpiedifferenz", u"Enthalpiedifferenz"};
constinit const TResourceString rsFlashType{u"rsFlashType", u"Ausdampfung"};
constinit const TResourceString rsFlowType{u"rsFlowType", u"Stroemungszustand"};
constinit const TResourceString rsFluessigkeiten{u"rsFluessigkeiten", u"Fluessigkeiten"};
constinit const TResourceString rsFremdgegendruck{u"rsFremdgegendruck", u"Fremdgegendruck"};
constinit const TResourceString rsGase{u"rsGase", u"Gase"};
constinit const TResourceString rsGesamtgegendruck{u"rsGesamtgegendruck", u"Gegendruck"};
constinit const TResourceString rsKb{u"rsKb", u"Korrekturfaktor(Gegendruck)"};
constinit const TResourceString rsKn{u"rsKn", u"Napierkorrekturfaktor"};
constinit const TResourceString rsKsh{u"rsKsh", u"Heissdampfkorrekturfaktor"};
constinit const TResourceString rsKviAct{u"rsKviAct", u"Viskositaetskorrekturfaktor"};
constinit const TResourceString rsMAWP{u"rsMAWP", u"Maximal zulaessiger Betriebsdruck"};
constinit const TResourceString rsMassFlux{u"rsMassFlux", u"Massenflux"};
constinit const TResourceString rsMaximalerMassendurchfluss{u"rsMaximalerMassendurchfluss", u"Maximaler Massendurchfluss"};
constinit const TResourceString rsMediumsTemperatur{u"rsMediumsTemperatur", u"Temperatur des Mediums"};
constinit const TResourceString rsMediumssdichte{u"rsMediumssdichte", u"Dichte des Mediums"};
constinit const TResourceString rsNenndruckstufedesAustritts{u"rsNenndruckstufedesAustritts", u"Nenndruckstufe des Austritts"};
constinit const TResourceString rsNenndruckstufedesEintritts{u"rsNenndruckstufedesEintritts", u"Nenndruckstufe des Eintritts"};
constinit const TResourceString rsNennweitedesAustritts{u"rsNennweitedesAustritts", u"Nennweite des Austritts"};
constinit const TResourceString rsNennweitedesEintritts{u"rsNennweitedesEintritts", u"Nennweite des Eintritts"};
constinit const TResourceString rsOmegaS{u"rsOmegaS", u"Omega-Parameter"};
constinit const TResourceString rsPressureVC{u"rsPressureVC", u"Betriebsdruck (Vena Contracta)"};
constinit const TResourceString rsReAct{u"rsReAct", u"Reynoldszahl"};
constinit const TResourceString rsReaktionskraft{u"rsReaktionskraft", u"Reaktionskraft"};
constinit const TResourceString rsRealgasfaktor{u"rsRealgasfaktor", u"Realgasfaktor"};
// Shares its German wording with rsReAct but has a key of its own, so the two remain separate
// entries.
constinit const TResourceString rsReynoldszahl{u"rsReynoldszahl", u"Reynoldszahl"};
constinit const TResourceString rsRohrreibungszahl{u"rsRohrreibungszahl", u"Rohrreibungszahl"};
constinit const TResourceString rsRuhetemperatur{u"rsRuhetemperatur", u"Stagnationstemperatur"};
constinit const TResourceString rsSchallleistungspegel{u"rsSchallleistungspegel", u"Schallleistungspegel"};
constinit const TResourceString rsTemperatureVC{u"rsTemperatureVC", u"Betriebstemperatur (Vena Contracta)"};
constinit const TResourceString rsUseSteamEq{u"rsUseSteamEq", u"Spezielle Berechnungsmethode fuer Wasserdampf verwenden"};
constinit const TResourceString rsZuerkannterMassendurchfluss{u"rsZuerkannterMassendurchfluss", u"Zuerkannter Massendurchfluss"};
constinit const TResourceString rsaDensitiOfTwoPhase{u"rsaDensitiOfTwoPhase", u"Dichte des Zweiphasensystems"};
constinit const TResourceString rsaSiededichte{u"rsaSiededichte", u"Siededichte (t0)"};
// Refers to the state at p0, whereas the saturation densities rsaSiededichte and rsaTaudichte
// refer to t0.
constinit const TResourceString rsaSiededichteP{u"rsaSiededichteP", u"Dampfdichte (p0)"};
constinit const TResourceString rsaSiededruck{u"rsaSiededruck", u"Siededruck"};
constinit const TResourceString rsaSiedetemperatur{u"rsaSiedetemperatur", u"Siedetemperatur"};
constinit const TResourceString rsaTaudichte{u"rsaTaudichte", u"Taudichte (t0)"};
constinit const TResourceString rsaVolumendurchfluss{u"rsaVolumendurchfluss", u"Volumendurchfluss"};
constinit const TResourceString rsrho1V{u"rsrho1V", u"Gasdichte"};
constinit const TResourceString rsx{u"rsx", u"Trockendampfanteil"};
// clang-format on

} // namespace uSiRDFunctions
