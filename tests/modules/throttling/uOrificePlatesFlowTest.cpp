/*
 * Checks the flow equations of tOrificePlate against formulas worked out independently here, and
 * then the engine that solves for one target out of the others. The first tests call static
 * functions that take every input as an argument and write their result to the first parameter,
 * with an undefined value where the data do not allow one. The later tests fill an object through
 * setters, choose a target and read it through a getter, which starts the solve and stores the
 * answer. Several compare one solve with another: the drop found for a flow is entered again to
 * recover that flow, the bore or the number of bores.
 */
#include "modules/throttling/uOrificePlates.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/UBasicCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uOrificePlatesFlowTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using OP = tOrificePlate;

constexpr Extended cPi = std::numbers::pi_v<Extended>;

::testing::AssertionResult Near(Extended actual, Extended expected, Extended absolute) {
    // Availability is tested first, so an undefined result fails however wide the tolerance is.
    if (IsAvail(actual) && std::fabs(actual - expected) <= absolute)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << ", expected " << double(expected);
}

::testing::AssertionResult Rel(Extended actual, Extended expected, Extended relative) {
    // The tolerance scales with the expected value; an expected 0 would leave no tolerance and
    // demand an exact match.
    return Near(actual, expected, relative * std::fabs(expected));
}

// ISO 5167-1: qm = C/√(1 − β⁴)·ε·π/4·d²·√(2·Δp·ρ) in SI units, here in kg/h
// from mm and bar.
Extended Iso5167Qm(Extended C, Extended beta, Extended eps, Extended d, Extended dp, Extended rho) {
    const Extended A = cPi / 4 * std::pow(d / 1000, 2);
    // With β 0 the velocity root is 1, which gives the flow from free space. Example: C 0.6, 10
    // mm, 0.001 bar and 1000 kg/m³ give √(2·100·1000) = 447.2, times 7.854E-5 m², 0.6 and 3600,
    // about 75.87 kg/h.
    return C / std::sqrt(1 - std::pow(beta, 4)) * eps * A * std::sqrt(2 * dp * 1E5L * rho) * 3600;
}

TEST(OrificeFlowEquations, IncompressibleFlowAndItsInverse) {
    Extended qm, dp;
    // CalculateQm takes the differential pressure in mbar, while CalculateDp returns it in bar:
    // the 1 entered here comes back as 0.001 below. The final true permits a missing β in both
    // directions.
    tOrificePlate::CalculateQm(qm, 0.6L, 10, 1000, 1, 1, NA(), 1, 1, true);
    EXPECT_TRUE(Near(qm, 75.868L, 5E-4L));
    EXPECT_TRUE(Rel(qm, Iso5167Qm(0.6L, 0, 1, 10, 0.001L, 1000), 1E-15L));
    tOrificePlate::CalculateDp(dp, 0.6L, 10, 1000, 1, 1, NA(), qm, 1, true);
    EXPECT_TRUE(Rel(dp, 0.001L, 1E-15L));
    // In a pipe the approach velocity adds 1/√(1 − β⁴); FR, ε and the bores scale the flow.
    tOrificePlate::CalculateQm(qm, 0.6L, 50, 998, 0.9L, 3, 0.5L, 500, 0.97L, false);
    // 500 mbar is 0.5 bar in the reference formula, which knows one bore and no FR; hence the
    // factors 0.9 and 3 outside it.
    EXPECT_TRUE(Rel(qm, 0.9L * 3 * Iso5167Qm(0.6L, 0.5L, 0.97L, 50, 0.5L, 998), 1E-15L));
    tOrificePlate::CalculateDp(dp, 0.6L, 50, 998, 0.9L, 3, 0.5L, qm, 0.97L, false);
    EXPECT_TRUE(Rel(dp, 0.5L, 1E-15L));
    // A β from 1 up counts as no pipe for the flow.
    Extended free;
    tOrificePlate::CalculateQm(qm, 0.6L, 10, 1000, 1, 1, 1, 1, 1, false);
    tOrificePlate::CalculateQm(free, 0.6L, 10, 1000, 1, 1, NA(), 1, 1, false);
    // Exact equality holds because β 1 and a missing β both drop the velocity factor; with β 1
    // kept, 1 − β⁴ would be 0 under the root.
    EXPECT_EQ(qm, free);
    // No flow without a positive pressure and coefficient; no drop without β in a pipe.
    tOrificePlate::CalculateQm(qm, 0.6L, 10, 1000, 1, 1, 0.5L, 0, 1, false);
    EXPECT_FALSE(IsAvail(qm));
    tOrificePlate::CalculateQm(qm, 0, 10, 1000, 1, 1, 0.5L, 1, 1, false);
    EXPECT_FALSE(IsAvail(qm));
    // The two directions differ here: with the flag false, the flow accepts a missing β, as shown
    // above, but the pressure drop does not.
    tOrificePlate::CalculateDp(dp, 0.6L, 10, 1000, 1, 1, NA(), 75, 1, false);
    EXPECT_FALSE(IsAvail(dp));
    // A density of 0 leaves the drop undefined too, as it would stand in the denominator.
    tOrificePlate::CalculateDp(dp, 0.6L, 10, 0, 1, 1, 0.1L, 75, 1, false);
    EXPECT_FALSE(IsAvail(dp));
}

TEST(OrificeFlowEquations, SegmentalOrificeUsesItsAreaRatio) {
    Extended qm, plain, dp;
    tOrificePlate::CalculateQmSeqment(qm, 0.62L, 100, 998, 0.6L, 200, 1);
    // The segment is the full 100 mm circle with FR set to β², 0.6² = 0.36, so the two calls must
    // agree exactly. β itself still enters the velocity factor.
    tOrificePlate::CalculateQm(plain, 0.62L, 100, 998, 0.36L, 1, 0.6L, 200, 1, false);
    EXPECT_EQ(qm, plain);
    tOrificePlate::CalculateDpSegment(dp, 0.62L, 100, 998, 0.6L, qm, 1);
    // The 200 mbar entered for the flow return as 0.2 bar.
    EXPECT_TRUE(Rel(dp, 0.2L, 1E-15L));
    tOrificePlate::CalculateQmSeqment(qm, 0.62L, 100, 998, NA(), 200, 1);
    EXPECT_FALSE(IsAvail(qm));
}

// ISO 9300: qm = A·C·C*·p0/√(R·T0/M), the ideal critical flow function C* of κ.
TEST(OrificeCriticalFlow, CriticalNozzleAfterIso9300) {
    const Extended kappa = 1.4L;
    // For κ 1.4 this is √(1.4·(2/2.4)^6) = √0.46886, about 0.68473.
    const Extended cStar = std::sqrt(kappa * std::pow(2 / (kappa + 1), (kappa + 1) / (kappa - 1)));
    EXPECT_TRUE(Near(cStar, 0.684731L, 5E-7L));
    // Air (M 28.96 g/mol) at 10 bar and 20 °C.
    const Extended M = 0.02896L, T0 = 293.15L, p0 = 1E6L, R = 8.314462618L;
    const Extended rho0 = p0 * M / (R * T0);
    EXPECT_TRUE(Near(rho0, 11.8816L, 5E-4L));
    Extended qm;
    // The flow follows from the square root of p0·ρ0: 7.854E-5
    // m²·0.99·0.684731·√(1E6·11.8816)·3600 = 660.67 kg/h. The last two arguments are the
    // compressibility and the stagnation factor, both neutral at 1.
    tOrificePlate::CalculateQmISO9300(qm, 0.99L, 10, 11.8816L, 1, 1, 10, 0.684731L, 1, 1);
    EXPECT_TRUE(Near(qm, 660.67L, 5E-3L));
    const Extended A = cPi / 4 * 1E-4L;
    // A missing compressibility counts as 1, the ideal gas, whereas a missing C* further down
    // leaves the flow undefined.
    tOrificePlate::CalculateQmISO9300(qm, 0.99L, 10, rho0, 1, 1, 10, cStar, NA(), 1);
    EXPECT_TRUE(Rel(qm, A * 0.99L * cStar * p0 / std::sqrt(R * T0 / M) * 3600, 1E-8L));
    // A real gas: p0/√(Z·R·T0/M) with ρ0 = p0·M/(Z·R·T0).
    Extended real;
    tOrificePlate::CalculateQmISO9300(real, 0.99L, 10, rho0 / 0.95L, 1, 1, 10, cStar, 0.95L, 1);
    EXPECT_TRUE(Rel(real, qm, 1E-15L));
    tOrificePlate::CalculateQmISO9300(qm, 0.99L, 10, rho0, 1, 1, 10, NA(), 1, 1);
    EXPECT_FALSE(IsAvail(qm));
}

TEST(OrificeCriticalFlow, StagnationFactorFromTheInletMachNumber) {
    // √(p0·ρ0/(p·ρ)) of the isentropic stagnation state.
    const Extended kappa = 1.3L, Ma = 0.3L;
    // T0/T for Mach 0.3 is 1 + 0.15·0.09 = 1.0135. The pressure ratio raises it to κ/(κ − 1) and
    // the density ratio to 1/(κ − 1).
    const Extended t = 1 + (kappa - 1) / 2 * Ma * Ma;
    const Extended expected =
        std::sqrt(std::pow(t, kappa / (kappa - 1)) * std::pow(t, 1 / (kappa - 1)));
    EXPECT_TRUE(Rel(tOrificePlate::CalculatefStag(kappa, 0.3L * 400, 400), expected, 1E-15L));
    // At κ 1 those exponents divide by zero, so the limit has to be taken instead: both ratios
    // become exp(Ma²/2) = exp(0.045), and the root of their product is exp(0.045) again.
    EXPECT_TRUE(Rel(tOrificePlate::CalculatefStag(1, 0.3L * 400, 400), std::exp(0.045L), 1E-15L));
    // Near κ 1 the general form meets the limit.
    EXPECT_TRUE(Rel(tOrificePlate::CalculatefStag(1.000001L, 120, 400), std::exp(0.045L), 1E-6L));
    // A sound velocity of 0 gives no Mach number, hence no factor.
    EXPECT_FALSE(IsAvail(tOrificePlate::CalculatefStag(1.4L, 120, 0)));
    EXPECT_FALSE(IsAvail(tOrificePlate::CalculatefStag(1.4L, NA(), 400)));
}

// One row of the expansion factor table. The drop, the critical drop and the inlet pressure share
// one unit, as only their ratios matter; what names the row when it fails.
struct EpsilonCase {
    const char* what;
    TEPhase phase;
    TEOPTaps taps;
    Extended beta, dp, dpc, kappa, p;
    Extended expected;
};

Extended PipeTaps(Extended b, Extended x, Extended k) {
    return 1 - (0.333L + 1.145L * (b * b + 0.7L * std::pow(b, 5) + 12 * std::pow(b, 13))) * x / k;
}
// The counterpart for D and D/2 taps: the same input gives 1 − 0.431875·0.1/1.4 = 0.969152.
Extended RadiusTaps(Extended b, Extended x, Extended k) {
    return 1 - (0.41L + 0.35L * std::pow(b, 4)) * x / k;
}

TEST(OrificeFlowEquations, ExpansionFactorAndItsLinearExtensions) {
    // Beyond its limit in x the curve continues as a straight line from the value at the limit.
    // With pipe taps a drop of 3 at 10 gives x 0.3, 0.07 past 0.23; with D and D/2 taps a drop of
    // 5 gives 0.5, 0.13 past 0.37. A critical drop of 1 holds x at 0.1, which is why that row
    // repeats 0.953859.
    const EpsilonCase cases[] = {
        {"liquid", phLiquid, tpPipe, 0.5L, 5, NA(), 1.4L, 10, 1},
        {"D and D/2 taps", phGas, tpRadius, 0.5L, 1, NA(), 1.4L, 10, 0.969152L},
        {"pipe taps", phGas, tpPipe, 0.5L, 1, NA(), 1.4L, 10, 0.953859L},
        {"pipe taps beyond 0.23", phGas, tpPipe, 0.5L, 3, NA(), 1.4L, 10,
         PipeTaps(0.5L, 0.23L, 1.4L) - 0.0364L * 0.07L},
        {"D and D/2 taps beyond 0.37", phGas, tpRadius, 0.5L, 5, NA(), 1.4L, 10,
         RadiusTaps(0.5L, 0.37L, 1.4L) - 0.035L * 0.13L},
        {"x at most the critical ratio", phGas, tpPipe, 0.5L, 3, 1, 1.4L, 10, 0.953859L},
        {"β at most 0.77", phGas, tpRadius, 0.9L, 1, NA(), 1.3L, 10, RadiusTaps(0.77L, 0.1L, 1.3L)},
        {"no drop below the inlet pressure", phGas, tpPipe, 0.5L, 10, NA(), 1.4L, 10, 1},
        {"no β", phGas, tpPipe, NA(), 1, NA(), 1.4L, 10, 1},
        {"no κ", phGas, tpPipe, 0.5L, 1, NA(), 0, 10, 1},
    };
    for (const EpsilonCase& c : cases) {
        Extended E;
        tOrificePlate::Epsilon(E, c.phase, c.beta, c.dp, c.dpc, c.kappa, c.p, 0.7L, apIEC, c.taps);
        EXPECT_TRUE(Near(E, c.expected, 5E-7L)) << c.what;
    }
    EXPECT_TRUE(Near(tOrificePlate::E_MillerPipeTaps(0.5L, 0.1L, 1.4L), 0.953859L, 5E-7L));
    EXPECT_TRUE(Near(tOrificePlate::E_MillerRadiusTaps(0.5L, 0.1L, 1.4L), 0.969152L, 5E-7L));
    // Without α (nothing to expand) ε is 1.
    Extended E;
    // The same input as the plain pipe taps row except for the missing α, so the 1 can only come
    // from that.
    tOrificePlate::Epsilon(E, phGas, 0.5L, 1, NA(), 1.4L, 10, NA(), apIEC, tpPipe);
    EXPECT_EQ(E, 1);
}

TEST(OrificeFlowEquations, PressureLossRatioOfTheEarlierMethod) {
    const Extended beta = 0.6L, C = 0.62L;
    const Extended s = std::sqrt(1 - std::pow(beta, 4)), cb = C * beta * beta;
    Extended fk, dw;
    tOrificePlate::CalculateFkDwISO(fk, beta, C, 1, NA(), apFQ9, false);
    // With β 0.6 and C 0.62 the root s is 0.93295 and cb is 0.2232, giving a ratio of about 0.614.
    // A loss of 1 thus belongs to a differential pressure of about 1.63.
    EXPECT_TRUE(Rel(fk, (s - cb) / (s + cb), 1E-15L));
    tOrificePlate::CalcDwNozISO2019(dw, 1, C, beta);
    EXPECT_TRUE(Rel(1 / dw, fk, 1E-15L));
    // The differential pressure is held at dpMax.
    tOrificePlate::CalculateFkDwISO(fk, beta, C, 1, 1.2L, apFQ9, false);
    // 1.63 exceeds the limit of 1.2, so 1.2 is used and the ratio rises to 1/1.2.
    EXPECT_TRUE(Rel(fk, 1 / 1.2L, 1E-15L));
    for (TEOPApproach a : {apIEC, apMiller}) {
        tOrificePlate::CalculateFkDwISO(fk, beta, C, 1, NA(), a, false);
        EXPECT_EQ(fk, 1);
    }
    // The last flag equates loss and differential pressure, which overrides the approach.
    tOrificePlate::CalculateFkDwISO(fk, beta, C, 1, NA(), apFQ9, true);
    EXPECT_EQ(fk, 1);
    Extended v;
    // The ratio is loss over differential pressure: dividing by it turns a loss of 2 into 4,
    // multiplying turns 2 into 1.
    tOrificePlate::CalculateDwDp(v, 2, 0.5L);
    EXPECT_EQ(v, 4);
    tOrificePlate::CalculateDpDw(v, 2, 0.5L);
    EXPECT_EQ(v, 1);
    tOrificePlate::CalculateDpDw(v, -2, 0.5L);
    EXPECT_FALSE(IsAvail(v));
}

TEST(OrificeFlowEquations, MassFlowIsCriticalOrIncompressible) {
    Extended q, expected;
    // Pressure loss 0.5 bar is a differential pressure of 0.5/0.8 bar.
    tOrificePlate::MassFlow(q, 1, 0.6L, NA(), 1, 20, NA(), 0.2L, 998, NA(), 10, 0.5L, 0.8L, 2, NA(),
                            NA(), btSharpe, false);
    // 0.5/0.8 = 0.625 bar goes in as 625 mbar, and the 2 bores multiply the flow.
    tOrificePlate::CalculateQm(expected, 0.6L, 20, 998, 1, 2, 0.2L, 625, 1, false);
    EXPECT_TRUE(Rel(q, expected, 1E-15L));
    Extended dp;
    tOrificePlate::PressureDifference(dp, 0.6L, 20, 998, 1, 0.8L, 2, 0.2L, q, 1);
    EXPECT_TRUE(Rel(dp, 0.5L, 1E-15L));
    // Critical: the given critical flow, else the nozzle with the bore's own coefficient.
    tOrificePlate::MassFlow(q, 1, 0.6L, 0.68L, 1, 20, NA(), 0.2L, 11, 1, 10, 0.5L, 0.8L, 2, 1, 555,
                            btSharpe, true);
    // 555 does not follow from the other arguments, so getting it back shows that a given critical
    // flow is passed through unchanged.
    EXPECT_EQ(q, 555);
    tOrificePlate::MassFlow(q, 1, 0.6L, 0.68L, 1, 20, NA(), 0.2L, 11, 1, 10, 0.5L, 0.8L, 2, 1, NA(),
                            btSharpe, true);
    // The coefficient 0.83932 replaces the 0.6 handed to MassFlow, which serves the incompressible
    // branch only.
    tOrificePlate::CalculateQmISO9300(expected, 0.83932L, 20, 11, 1, 2, 10, 0.68L, 1, 1);
    EXPECT_TRUE(Rel(q, expected, 1E-15L));
}

TEST(OrificeCriticalFlow, CriticalDropByPhase) {
    Extended dpc;
    // A liquid flashing at the inlet without a vapour fraction.
    tOrificePlate::CriticalPressureDrop(dpc, phLiquid, 0.81L, NA(), 5, 6, NA(), NA(), NA(), false);
    EXPECT_TRUE(Rel(dpc, 0.3L * 0.81L * 5, 1E-15L));
    tOrificePlate::CriticalPressureDrop(dpc, phLiquid, 0.81L, NA(), 10, 1, NA(), NA(), 220, false);
    // FF = 0.96 − 0.28·√(1/220) = 0.9411, so the drop is 0.81·(10 − 0.9411), about 7.34.
    EXPECT_TRUE(Rel(dpc, 0.81L * (10 - (0.96L - 0.28L * std::sqrt(1 / 220.0L))), 1E-15L));
    // Gases: Fk·xT·p1.
    tOrificePlate::CriticalPressureDrop(dpc, phGas, NA(), 0.5L, 10, NA(), NA(), 1.4L, NA(), false);
    // Fk is κ/1.4, here 1, leaving 0.5·10 = 5. Without xT the gas branch has no result.
    EXPECT_TRUE(Rel(dpc, 5, 1E-12L));
    tOrificePlate::CriticalPressureDrop(dpc, phVapour, NA(), NA(), 10, NA(), NA(), 1.4L, NA(),
                                        false);
    EXPECT_FALSE(IsAvail(dpc));
}

TEST(OrificeCriticalFlow, TheoreticalCriticalFlowWithTheInletVelocity) {
    // Air at 10 bar through a 20 mm bore with a 45° bevel in a 50 mm pipe.
    const Extended d = 20, Dit = 50, rho = 11.8816L, P = 10, cStar = 0.684731L, cf = 343;
    Extended Qmc, Dpc;
    tOrificePlate::CriticalMassFlow(Qmc, Dpc, cStar, d, 0.4L, rho, 1.8E-5L, 1.4L, cf, 1, P, 1, Dit,
                                    NA(), bt45Degree, false, false, apIEC, tpPipe);
    // The nozzle flow with fStag of the pipe velocity that flow gives.
    const Extended up = UBasicCalculation::FlowVelocity(Qmc, rho, Dit);
    Extended expected;
    tOrificePlate::CalculateQmISO9300(expected, 1, d, rho, 1, 1, P, cStar, 1,
                                      tOrificePlate::CalculatefStag(1.4L, up, cf));
    EXPECT_TRUE(Rel(Qmc, expected, 1E-9L));
    // The right side is the same nozzle without fStag, about 2670 kg/h; 0.894112943 is
    // π/4·1E-6·√1E5·3600 for mm, bar and kg/h. At about 32 m/s in the pipe, fStag adds roughly 0.5
    // %.
    EXPECT_GT(Qmc, 0.894112943L * cStar * d * d * std::sqrt(P * rho));
    // Dpc is the pressure loss of the incompressible equations at that flow.
    Extended ReD, C, alpha, eps, dp;
    tOrificePlate::CalculateReD(ReD, Qmc, 1, Dit, 1.8E-5L);
    tOrificePlate::CalculateC_Miller(C, alpha, d, NA(), 0.4L, ReD, bt45Degree, false, false, apIEC,
                                     tpPipe);
    // Dpc is both the input of ε and the outcome of the equation below, so agreement shows that
    // the inner iteration has settled too. The order matters: ReD feeds C and α, and α feeds ε.
    tOrificePlate::Epsilon(eps, phGas, 0.4L, Dpc, NA(), 1.4L, P, alpha, apIEC, tpPipe);
    tOrificePlate::CalculateDp(dp, C, d, rho, 1, 1, 0.4L, Qmc, eps, false);
    EXPECT_TRUE(Rel(dp, Dpc, 1E-6L));
    // Without the sound velocity there is no critical flow.
    Extended none = 1, untouched = 7;
    tOrificePlate::CriticalMassFlow(none, untouched, cStar, d, 0.4L, rho, 1.8E-5L, 1.4L, NA(), 1, P,
                                    1, Dit, NA(), bt45Degree, false, false, apIEC, tpPipe);
    EXPECT_FALSE(IsAvail(none));
    EXPECT_EQ(untouched, 7);
}

// ---------------------------------------------------------------------------------------------
// The engine solving for its target

// Water at 20 °C through a sharp bore in a 3 mm plate in a 100 mm pipe.
void SetWater(tOrificePlate& o, tOPDoCalcRest target) {
    o.SetCanCalc(target);
    o.SetPhase(phLiquid);
    o.SetT(20);
    o.SetP(10);
    o.SetPv(0.0234L);
    o.SetRho(998.2L);
    o.SetEta(1.0E-3L);
    o.SetDi(100);
    o.SetBoreType(btSharpe);
    o.SetEPlate(3);
}

TEST(OrificeSolve, TargetsReproduceEachOthersInputs) {
    tOrificePlate byDp;
    SetWater(byDp, dcDp);
    byDp.SetD(50);
    byDp.SetQm(60000);
    const Extended dp = byDp.GetDp();
    ASSERT_TRUE(IsAvail(dp));
    EXPECT_TRUE(Near(dp, 0.67L, 0.02L));
    // The drop fits the plate's own coefficients.
    EXPECT_TRUE(Rel(
        60000, Iso5167Qm(byDp.GetC(), byDp.GetBetaT(), byDp.GetE(), 50, dp, 998.2L) * byDp.GetFr(),
        1E-9L));
    EXPECT_EQ(byDp.GetDw(), dp);

    tOrificePlate byQm;
    SetWater(byQm, dcQm);
    byQm.SetD(50);
    byQm.SetDp(dp);
    // The way back is held to 5E-4, that is 30 kg/h in 60000, or 0.025 mm of the 50 mm bore below.
    EXPECT_TRUE(Rel(byQm.GetQm(), 60000, 5E-4L));

    tOrificePlate byD;
    SetWater(byD, dcD);
    byD.SetQm(60000);
    byD.SetDp(dp);
    EXPECT_TRUE(Rel(byD.GetD(), 50, 5E-4L));
    EXPECT_TRUE(Rel(byD.GetDt(), 50, 5E-4L));
    EXPECT_TRUE(Rel(byD.GetBetaT(), 0.5L, 5E-4L));
}

TEST(OrificeSolve, PressureLossStopsAtTheInletPressureAndIsLimitedToTheCriticalDrop) {
    tOrificePlate o;
    SetWater(o, dcDp);
    o.SetD(50);
    // By the square law from 0.67 bar at 60000 kg/h, this flow would need some 186 bar, far above
    // the inlet pressure of 10. The solve stops at 9.99, and GetDp then reports the smaller
    // critical drop.
    o.SetQm(1E6L);
    EXPECT_TRUE(Rel(o.GetDpTheoretical(), 0.999L * 10, 1E-15L));
    const Extended dpc = o.GetDpc();
    ASSERT_TRUE(IsAvail(dpc));
    Extended expected;
    UBasicCalculation::CriticalPressureDropLiquid(expected, o.GetFl2(), 10, 0.0234L, NA(), false);
    EXPECT_TRUE(Rel(dpc, expected, 1E-15L));
    EXPECT_EQ(o.GetDp(), dpc);
    // An entered loss beyond the critical drop is limited the same way.
    tOrificePlate entered;
    SetWater(entered, dcQm);
    entered.SetD(50);
    entered.SetDp(9.5L);
    // GetDpTheoretical keeps the loss as entered; only GetDp applies the limit.
    EXPECT_EQ(entered.GetDpTheoretical(), 9.5L);
    EXPECT_EQ(entered.GetDp(), entered.GetDpc());
}

TEST(OrificeSolve, DifferentialPressureOfTheEarlierMethod) {
    tOrificePlate o;
    o.SetApproach(apFQ9);
    SetWater(o, dcDp);
    o.SetD(50);
    o.SetQm(60000);
    const Extended dp = o.GetDp(), dw = o.GetDw();
    Extended fk;
    tOrificePlate::CalculateFkDwISO(fk, o.GetBetaT(), o.GetC(), dp, NA(), apFQ9, false);
    EXPECT_TRUE(Rel(dw, dp / fk, 1E-12L));
    EXPECT_GT(dw, dp);
    // The switch acts on an already solved object: the next read gives a ratio of 1 without any
    // input being entered again.
    o.SetUseDpInsteadOfDw(true);
    EXPECT_EQ(o.GetDw(), o.GetDp());
    EXPECT_EQ(o.GetFkDw(), 1);

    // An entered differential pressure gives the loss, which feeds back into Δp/Δϖ.
    tOrificePlate byDw;
    byDw.SetApproach(apFQ9);
    SetWater(byDw, dcQm);
    // Selects the differential pressure as the entered quantity, so that the value set below is
    // the one the solve starts from.
    byDw.SetDwOrDp(dodDw);
    byDw.SetD(50);
    byDw.SetDw(dw);
    EXPECT_TRUE(Rel(byDw.GetDp(), dp, 1E-9L));
    EXPECT_TRUE(Rel(byDw.GetQm(), 60000, 5E-4L));
}

TEST(OrificeSolve, NumberOfBoresOfASilencer) {
    tOrificePlate byDp;
    byDp.SetApproach(apIEC);
    SetWater(byDp, dcDp);
    byDp.SetOPType(otSilencer);
    byDp.SetD(5);
    byDp.SetnBores(37);
    byDp.SetQm(20000);
    const Extended dp = byDp.GetDp();
    ASSERT_TRUE(IsAvail(dp));
    // The count must come out as exactly 37, both from a wrong start and from none, so the answer
    // may not depend on the start value.
    for (Extended start : {Extended(10), NA()}) {
        tOrificePlate o;
        SetWater(o, dcN);
        o.SetOPType(otSilencer);
        o.SetD(5);
        o.SetnBores(start);
        o.SetQm(20000);
        o.SetDp(dp);
        EXPECT_EQ(o.GetnBores(), 37) << double(start);
        EXPECT_TRUE(o.CalcSet().GetValid(OP::oiNBores));
    }
}

TEST(OrificeSolve, OneHoleNeedsNoSolve) {
    tOrificePlate o;
    SetWater(o, dcN);
    o.SetD(20);
    o.SetnBores(5);
    o.SetQm(1E6L);
    o.SetDp(1);
    int calls = 0;
    // Attached after the inputs, so the count covers the reads alone: the first read signals once,
    // the second answers from the stored value.
    o.OnResultsChange = [&](QObject*) { ++calls; };
    EXPECT_EQ(o.GetnBores(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(o.GetnBores(), 1);
    EXPECT_EQ(calls, 1);
}

TEST(OrificeSolve, AGetterReadDuringItsSolveAnswersTheStoredValue) {
    tOrificePlate o;
    SetWater(o, dcQm);
    o.SetD(50);
    o.SetDp(0.67L);
    std::vector<Extended> seen;
    // The handler asks for the very value being solved. The getter must answer with what is stored
    // so far, since starting another solve from here would never end.
    o.OnResultsChange = [&](QObject*) { seen.push_back(o.GetQm()); };
    const Extended qm = o.GetQm();
    ASSERT_GE(seen.size(), 2u);
    // The last signal comes after the final value is stored, so a listener that reads then sees
    // the result.
    EXPECT_EQ(seen.back(), qm);
    EXPECT_TRUE(o.CalcSet().GetValid(OP::oiQm));
    // Read again: nothing is solved a second time.
    const size_t passes = seen.size();
    EXPECT_EQ(o.GetQm(), qm);
    EXPECT_EQ(seen.size(), passes);
}

TEST(OrificeSolve, ASolveThatDoesNotSettleWithinItsCapIsUndefined) {
    struct Case {
        tOPDoCalcRest target;
        int passes;
    };
    // The second number is the cap on passes: the flow and the drop give up after 101, the bore
    // after 200.
    for (const Case& c : {Case{dcQm, 101}, Case{dcDp, 101}, Case{dcD, 200}}) {
        tOrificePlate o;
        SetWater(o, c.target);
        // Enters the two quantities that are not the target.
        if (c.target != dcD) o.SetD(50);
        if (c.target != dcQm) o.SetQm(60000);
        if (c.target != dcDp) o.SetDp(0.67L);
        // Every step of the solve is signalled; flipping the density keeps
        // the steps from ever agreeing.
        int calls = 0;
        o.OnResultsChange = [&](QObject*) {
            ++calls;
            // Odd calls set 800, even calls 1200. At a fixed drop the flow goes with √ρ, so
            // successive steps differ by about 22 %.
            o.SetRho(calls % 2 != 0 ? 800 : 1200);
        };
        const Extended v = c.target == dcQm   ? o.GetQm()
                           : c.target == dcDp ? o.GetDpTheoretical()
                                              : o.GetDt();
        EXPECT_FALSE(IsAvail(v)) << int(c.target);
        // The start value, the passes, the undefined result.
        EXPECT_EQ(calls, c.passes + 2) << int(c.target);
    }
}

TEST(OrificeSolve, MissingDataLeaveTheTargetUndefined) {
    tOrificePlate noP;
    SetWater(noP, dcDp);
    noP.SetP(NA());
    noP.SetD(50);
    noP.SetQm(60000);
    EXPECT_FALSE(IsAvail(noP.GetDp()));
    tOrificePlate noDp;
    SetWater(noDp, dcD);
    noDp.SetQm(60000);
    noDp.SetDp(NA());
    EXPECT_FALSE(IsAvail(noDp.GetDt()));
    EXPECT_FALSE(IsAvail(noDp.GetD()));
    tOrificePlate noBore;
    SetWater(noBore, dcQm);
    noBore.SetD(NA());
    noBore.SetDp(1);
    EXPECT_FALSE(IsAvail(noBore.GetQm()));
}

// ---------------------------------------------------------------------------------------------
// Flow state of the engine

// A liquid of p1 10 bar and pv 2 bar through a plate with FL² 0.64 and xFz 0.25.
void SetCavitating(tOrificePlate& o, Extended dp) {
    SetWater(o, dcQm);
    // Must follow SetWater, which enters 0.0234 bar and would overwrite this.
    o.SetPv(2);
    o.SetD(50);
    o.SetFl2(0.64L, true);
    o.SetxFz(0.25L, true);
    o.SetDp(dp);
}

TEST(OrificeFlowState, LiquidStatesFromTheCavitationLimits) {
    // xFz·(p1 − pv) = 2; kc = FL²^1.5 = 0.512 gives 4.096; dpc = 0.64·(10 − 0.88·2).
    struct Case {
        Extended dp;
        TECVFlowState state;
    };
    // The limits are 2, 4.096 and 5.2736 bar. The row at exactly 2 shows that the lower limit
    // belongs to the cavitating side; the others lie just to either side of a limit.
    const Case cases[] = {{1.99L, fsNormal},
                          {2, fsPartialCavitation},
                          {4.09L, fsPartialCavitation},
                          {4.1L, fsStrongCavitation},
                          {5.3L, fsMaximumCavitation}};
    for (const Case& c : cases) {
        tOrificePlate o;
        SetCavitating(o, c.dp);
        EXPECT_EQ(o.GetFlowState(), c.state) << double(c.dp);
        EXPECT_EQ(o.GetFlowType(), ftTurbulent);
        // Even at 5.3 bar, past dpc, a liquid is not reported as critical flow.
        EXPECT_FALSE(o.GetCriticalFlow());
    }
    tOrificePlate o;
    SetCavitating(o, 2);
    EXPECT_TRUE(Rel(o.GetDpc(), 0.64L * (10 - 0.88L * 2), 1E-15L));
    // Flashing below the vapour pressure, nothing at an outlet pressure of 0.
    o.SetDp(8.5L);
    EXPECT_EQ(o.GetFlowState(), fsFlashing);
    o.SetDp(10);
    EXPECT_EQ(o.GetFlowState(), fsUndefined);
}

// Air at 10 bar through a 20 mm bore in a 50 mm pipe, the loss entered.
void SetAir(tOrificePlate& o, Extended dp) {
    o.SetApproach(apIEC);
    o.SetCanCalc(dcQm);
    o.SetPhase(phGas);
    o.SetT(20);
    o.SetP(10);
    o.SetRho(11.8816L);
    // The outlet density falls in proportion to the pressure, as at constant temperature: a loss
    // of 1 bar gives 10.693. It is computed once, so a later change of the loss needs a new outlet
    // density as well.
    o.SetRho2(11.8816L * (10 - dp) / 10);
    o.SetKappa(1.4L);
    o.SetEta(1.8E-5L);
    o.SetCStar(0.684731L);
    o.Setz1(1);
    o.Setcf(343);
    o.SetDi(50);
    o.SetD(20);
    o.SetDp(dp);
}

TEST(OrificeFlowState, GasIsNormalBelowTheCriticalDrop) {
    tOrificePlate o;
    SetAir(o, 1);
    o.SetTheoreticaldpc(true);
    const Extended dpc = o.GetDpc();
    // The comparisons below rest on these two conditions: dpc must be known and lie above the
    // entered 1 bar. The factor 1.5 further down also needs dpc below 6.67 bar, or no outlet
    // pressure would remain.
    ASSERT_TRUE(IsAvail(dpc));
    ASSERT_GT(dpc, 1);
    EXPECT_EQ(o.GetFlowState(), fsNormal);
    EXPECT_FALSE(o.GetCriticalFlow());
    EXPECT_NE(o.GetQm(), o.GetQmc());
    // Beyond it the flow is choked and the critical flow passes.
    o.SetDp(dpc * 1.5L);
    o.SetRho2(11.8816L * (10 - dpc * 1.5L) / 10);
    EXPECT_EQ(o.GetFlowState(), fsChokedFlow);
    EXPECT_TRUE(o.GetCriticalFlow());
    EXPECT_EQ(o.GetQm(), o.GetQmc());
}

TEST(OrificeFlowState, ChokedGasOfTheHighRegimesIsRatedByPowerAndSoundLevel) {
    tOrificePlate o;
    SetAir(o, 6);
    o.SetXT(0.5L, true);
    EXPECT_TRUE(Rel(o.GetDpc(), 5, 1E-12L));
    EXPECT_EQ(o.GetFlowState(), fsChokedFlow);
    o.SetRegime(re4);
    // Makes cf twenty times the outlet velocity read at this moment.
    o.Setcf(o.Getu2() / 0.05L);
    o.SetLa(100);
    o.SetPVer(3000);
    // Either quantity suffices for the critical state: a power of 3000 at level 100 reaches it,
    // 1500 at 100 does not, and 1500 at 110 does again.
    EXPECT_EQ(o.GetFlowState(), fsCriticalChokedFlow);
    // The state follows the dissipated power and the sound level at once.
    o.SetPVer(1500);
    EXPECT_EQ(o.GetFlowState(), fsChokedFlow);
    o.SetLa(110);
    EXPECT_EQ(o.GetFlowState(), fsCriticalChokedFlow);
    // Without an outlet pressure there is no state.
    o.SetDp(10);
    EXPECT_EQ(o.GetFlowState(), fsUndefined);
}

} // namespace

} // namespace uOrificePlatesFlowTest
