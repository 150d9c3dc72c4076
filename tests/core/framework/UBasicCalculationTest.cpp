/*
 * Checks a library of flow, gas, noise and force formulas against printed figures, against inverse
 * formulas and against helper functions that work out the same physics another way. Most
 * comparisons go through ExpectFigure, which turns a number of significant digits into a
 * tolerance. The tests keep two kinds of failure apart: a missing or inadmissible input gives the
 * undefined value, while an available number that breaks the arithmetic raises a math error. Many
 * formulas write to reference arguments, so some tests preset these to show what a call writes or
 * leaves alone. The tests share no state; only the iteration tests carry a counter and a history
 * from one call to the next.
 */
#include "core/framework/UBasicCalculation.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <numbers>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UBasicCalculationTest {

using namespace UBasicCalculation;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Equal to the printed figure: within half a unit of its last digit relative
// to its size (6 significant digits unless told).
void ExpectFigure(Extended actual, Extended expected, int digits = 6) {
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
    // check. It also keeps the undefined value from being compared as a number.
    ASSERT_TRUE(IsAvail(actual)) << "expected " << double(expected);
    // For 83.0103 the floor of the logarithm is 1, so six digits give 0.5·10^(1−5) = 0.00005. The
    // expected value must not be 0: its logarithm is −∞, the tolerance becomes 0 and only an exact
    // match passes. The final comparison is in double, so asking for more than about 15 digits
    // gains nothing.
    const Extended tol =
        0.5L * std::pow(10.0L, std::floor(std::log10(std::fabs(expected))) - (digits - 1));
    EXPECT_NEAR(double(actual), double(expected), double(tol));
}

// --- Sound levels

TEST(BasicCalculationNoise, DezibelIsTenLogOfThePowerRatio) {
    EXPECT_EQ(Dezibel(100), 20);
    ExpectFigure(Dezibel(2), 3.01030);
    for (Extended x : {Extended(0), Extended(-1), NA()})
        EXPECT_TRUE(IsNA(Dezibel(x))) << double(x);
}

TEST(BasicCalculationNoise, SumNoiseAddsEnergies) {
    // Two equal sources add 10·log10(2) = 3.0103 to the level of one.
    ExpectFigure(SumNoise({80, 80}), 83.0103);
    ExpectFigure(SumNoise({70}), 70);
    ExpectFigure(SumNoise({90, 80, 70}), 90.4532);
    EXPECT_TRUE(IsNA(SumNoise({80, NA()})));
    // An empty sum has no energy and so no level; the result is undefined, not 0.
    EXPECT_TRUE(IsNA(SumNoise(std::span<const Extended>())));
}

// --- Expansion work and power

TEST(BasicCalculationWork, LiquidWorkIsThePressureDropOverDensity) {
    Extended W;
    // The result fits (10 − 5) / 1000 · 100 = 0.5: pressures in bar, density in kg/m³, work in
    // kJ/kg. With the second density not available the first one serves both ends.
    CalculateEnthalpyLoss(W, 10, 5, 1000, NA(), 1.4L, true);
    ExpectFigure(W, 0.5);
    // With two densities the quotients are taken end by end: 10/1000 and 5/500 are both 0.01, so
    // the work is exactly 0.
    CalculateEnthalpyLoss(W, 10, 5, 1000, 500, NA(), true);
    EXPECT_EQ(W, 0);
    CalculateEnthalpyLoss(W, 10, 5, 0, 1000, NA(), true);
    EXPECT_TRUE(IsNA(W));
}

// ∫ dp/ρ along p/ρ^κ = const, by Simpson's rule.
Extended IsentropicWorkByIntegration(Extended p1, Extended p2, Extended rho1, Extended kappa) {
    // Simpson's rule needs an even number of intervals; the weights then run 1, 4, 2, ..., 4, 1.
    const int n = 2000;
    const Extended h = (p1 - p2) / n;
    Extended sum = 0;
    for (int i = 0; i <= n; ++i) {
        const Extended p = p2 + i * h;
        // The density at p is ρ1·(p/p1)^(1/κ), so the integrand is its reciprocal. p2 must be
        // above 0, or the density at the lower end vanishes.
        const Extended f = 1 / (rho1 * std::pow(p / p1, 1 / kappa));
        sum += f * (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2));
    }
    // The factor 100 turns bar per kg/m³ into kJ/kg, as 10⁵ J/kg are 100 kJ/kg.
    return sum * h / 3 * 100;
}

TEST(BasicCalculationWork, GasWorkFollowsTheIsentropeOrTheIsotherm) {
    Extended W;
    CalculateEnthalpyLoss(W, 10, 5, 10, NA(), 1.4L, false);
    ExpectFigure(W, 62.8826);
    ExpectFigure(W, IsentropicWorkByIntegration(10, 5, 10, 1.4L), 9);
    // At κ 1 the isentropic formula with κ/(κ−1) has no value, so the isotherm must take over:
    // p1/ρ1·ln(p1/p2)·100 = 100·ln 2.
    CalculateEnthalpyLoss(W, 10, 5, 10, NA(), 1.0L, false);
    ExpectFigure(W, 69.3147);
    ExpectFigure(W, 100 * std::log(2.0L), 12);
    CalculateEnthalpyLoss(W, 0, 5, 10, NA(), 1.4L, false);
    EXPECT_TRUE(IsNA(W));
    CalculateEnthalpyLoss(W, 10, NA(), 10, NA(), 1.4L, false);
    EXPECT_TRUE(IsNA(W));

    Extended P;
    // 3600 kg/h is 1 kg/s, so the power in kW has the same figure as the work in kJ/kg above.
    CalculatePowerLoss(P, 3600, 10, 5, 10, NA(), 1.4L, false);
    ExpectFigure(P, 62.8826);
    CalculatePowerLoss(P, NA(), 10, 5, 10, NA(), 1.4L, false);
    EXPECT_TRUE(IsNA(P));
}

// --- Velocity, density and cross-sections

TEST(BasicCalculationFlow, VelocityAndDensityUseTheFixedFactor) {
    ExpectFigure(FlowVelocity(3600, 1000, 100), 0.127324);
    // An exact comparison pins the factor and the rounding of the expression; another factor or
    // another order of the operations can change the last bits and fail here.
    EXPECT_EQ(FlowVelocity(3600, 1000, 100), 3600 * 353.67765612L / (100 * 100 * 1000.0L));
    // The factor cancels in this round trip, so it proves that the two functions agree with each
    // other but says nothing about the factor itself.
    ExpectFigure(FlowDensity(3600, FlowVelocity(3600, 1000, 100), 100), 1000, 12);
    EXPECT_TRUE(IsNA(FlowVelocity(3600, 0, 100)));
    EXPECT_TRUE(IsNA(FlowVelocity(3600, 1000, 0)));
    EXPECT_TRUE(IsNA(FlowVelocity(NA(), 1000, 100)));
    EXPECT_TRUE(IsNA(FlowDensity(3600, 0, 100)));
    // Negative values pass.
    EXPECT_LT(FlowVelocity(-3600, 1000, 100), 0);
}

TEST(BasicCalculationFlow, AreaAndDiameterAreInverse) {
    ExpectFigure(AreaOfD(100), 7853.98);
    ExpectFigure(DiameterOfA(AreaOfD(37)), 37, 14);
    for (Extended x : {Extended(0), Extended(-1), NA()}) {
        EXPECT_TRUE(IsNA(AreaOfD(x)));
        EXPECT_TRUE(IsNA(DiameterOfA(x)));
    }
}

// --- Pipe friction

// Residual of the implicit Colebrook–White equation.
Extended ColebrookResidual(Extended lambda, Extended Re, Extended D, Extended k) {
    // Zero when lambda solves the equation. D and k need the same unit, since only their ratio
    // enters.
    return 1 / std::sqrt(lambda) +
           2 * std::log10(2.51L / (Re * std::sqrt(lambda)) + k / (3.71L * D));
}

TEST(BasicCalculationFriction, ReynoldsNumberNeedsPositiveInputs) {
    Extended Re;
    // The diameter is in mm: 1 · 1000 · 0.1 / 0.001 = 10⁵.
    CalculateRe(Re, 1, 1000, 1E-3L, 100);
    ExpectFigure(Re, 1E5);
    const Extended good[4] = {1, 1000, 1E-3L, 100};
    for (int i = 0; i < 4; ++i)
        for (Extended bad : {Extended(0), Extended(-1), NA()}) {
            Extended in[4] = {good[0], good[1], good[2], good[3]};
            in[i] = bad;
            // A preset number shows that the call itself writes the undefined value, instead of an
            // earlier result being left standing.
            Re = 5;
            CalculateRe(Re, in[0], in[1], in[2], in[3]);
            EXPECT_TRUE(IsNA(Re)) << i << " " << double(bad);
        }
}

TEST(BasicCalculationFriction, LambdaIsLaminarOrConvergedColebrook) {
    Extended lambda;
    CalculateLambda(lambda, 1000, 100, NA());
    EXPECT_EQ(lambda, 64 / 1000.0L);

    // k not available is 0.03 mm; ten steps from 0.02 reach the solution.
    CalculateLambda(lambda, 1E6L, 100, NA());
    ExpectFigure(lambda, 0.0156562);
    // Passing 0.03 explicitly confirms the roughness that stands in for the missing one; another
    // default would leave a residual.
    EXPECT_NEAR(double(ColebrookResidual(lambda, 1E6L, 100, 0.03L)), 0, 1E-9);

    CalculateLambda(lambda, 1E5L, 100, 0);
    ExpectFigure(lambda, 0.0179898);
    EXPECT_NEAR(double(ColebrookResidual(lambda, 1E5L, 100, 0)), 0, 1E-7);

    // A roughness beyond the diameter is limited to it.
    Extended limited;
    // At k = D the term k/(3.71·D) is 0.26954 and dominates: 1/√λ is about 1.139 and λ about
    // 0.771. Without the limit a k of 200 would give another value.
    CalculateLambda(lambda, 1E5L, 100, 200);
    CalculateLambda(limited, 1E5L, 100, 100);
    EXPECT_EQ(lambda, limited);
    ExpectFigure(lambda, 0.771285);

    for (Extended Re : {Extended(0), Extended(-5), NA()}) {
        CalculateLambda(lambda, Re, 100, NA());
        EXPECT_TRUE(IsNA(lambda)) << double(Re);
    }
    CalculateLambda(lambda, 1E5L, NA(), NA());
    EXPECT_TRUE(IsNA(lambda));

    Extended Re;
    // One call delivers both results: Re is 10 · 1000 · 0.1 / 0.001 = 10⁶, and lambda must match
    // the figure found above for that Re with k not available.
    CalculateReLambda(Re, lambda, 10, 1000, 1E-3L, 100, NA());
    ExpectFigure(Re, 1E6L);
    ExpectFigure(lambda, 0.0156562);
}

// The ten substitutions from 1/√0.02 as they were taken before the root was
// used where they reach it; the friction factor may differ from them by at
// most 1E-12 of its value.
double TenColebrookSteps(double Re, double D, double k) {
    // Works on y = 1/√λ, which turns the equation into y = −2·log10(a·y + b). The constant 0.8686
    // in the loop is 2/ln 10, so the natural logarithm can be used.
    const double a = 2.51 / Re, b = k / (3.71 * D);
    double y = 7.0710678118654752440;
    // The pass count is fixed, without a convergence test. For a smooth pipe each pass shrinks the
    // error by about 0.8686/y, near 0.12 at Re 10⁵; at lower Re y is smaller and the convergence
    // slower.
    for (int i = 0; i < 10; ++i)
        y = std::fabs(-0.86858896380650365530 * std::log(a * y + b));
    return 1 / (y * y);
}

TEST(BasicCalculationFriction, LambdaStaysWithinTheTenStepsOverReAndRoughness) {
    // A dense grid of Re from the laminar border to 10⁸ (beyond it to 10¹²)
    // and k/D from smooth to the roughness of the diameter itself.
    double largest = 0, atRe = 0, atK = 0;
    int roots = 0, points = 0;
    for (int i = 0; i <= 1200; ++i) {
        // Steps evenly in the logarithm: i 0 is Re 1000, i 400 is 10⁶, i 1200 is 10¹².
        const double Re = 1000 * std::pow(1E9, i / 1200.0);
        for (int j = 0; j <= 300; ++j) {
            // j 0 is the smooth pipe, which a power cannot reach. From j 1 the ratio climbs evenly
            // in the logarithm from about 10⁻⁸ over 10⁻⁴ at j 150 to 1 at j 300.
            const double kD = j == 0 ? 0 : std::pow(1E-8, (300 - j) / 300.0);
            bool laminar = true;
            const double lambda = LambdaInDouble(Re, 100, 100 * kD, laminar);
            // Laminar points do not use the substitutions, so there is nothing to compare. The
            // flag starts as true, so a point counts only if the call clears it.
            if (laminar) continue;
            const double ten = TenColebrookSteps(Re, 100, 100 * kD);
            ++points;
            // Counts results that differ in any bit. A shortcut that lands on the very same double
            // is not counted, so this is a lower bound for how often it is taken.
            if (lambda != ten) ++roots;
            const double move = std::fabs(lambda - ten) / ten;
            if (move > largest) {
                largest = move;
                atRe = Re;
                atK = kD;
            }
        }
    }
    std::printf("largest relative move of lambda from the ten steps: %.3g at Re %.4g, k/D %.3g "
                "(%d of %d points moved)\n",
                largest, atRe, atK, roots, points);
    EXPECT_LE(largest, 1E-12);
    // The shortcut is taken at all (rough pipes, high Reynolds numbers) and
    // not everywhere (smooth pipes at low ones, where the steps end short).
    EXPECT_GT(roots, points / 4);
    EXPECT_LT(roots, points);

    // The same through the extended entry, and the same result whatever was
    // worked out before.
    Extended first, again, other;
    CalculateLambda(first, 1.72E5L, 102.3L, 0.05L);
    // A call with quite different inputs comes between two equal ones, so a result that leaned on
    // remembered values would show up as a difference.
    CalculateLambda(other, 2300, 102.3L, 0);
    CalculateLambda(again, 1.72E5L, 102.3L, 0.05L);
    EXPECT_EQ(first, again);
    EXPECT_NEAR(double(first / TenColebrookSteps(1.72E5, 102.3, 0.05)), 1, 1E-12);
    // With k 0 the term b vanishes and the diameter drops out. Here the steps themselves must be
    // returned, bit for bit.
    EXPECT_EQ(double(other), TenColebrookSteps(2300, 102.3, 0));
}

// --- Sound velocities

TEST(BasicCalculationSound, GasSoundVelocityIsIdealGas) {
    // A κ that is not available counts as 1.4: √(1.4 · 10⁵ / 1.2) = 341.565, with the pressure in
    // bar.
    ExpectFigure(SoundVelocityOfGas(NA(), 1, 1.2L), 341.565);
    ExpectFigure(SoundVelocityOfGas(1.4L, 1.01325L, 1.2041L), 343.23, 5);
    EXPECT_TRUE(IsNA(SoundVelocityOfGas(1.4L, 1, 0)));
    EXPECT_TRUE(IsNA(SoundVelocityOfGas(1.4L, NA(), 1.2L)));
    // A negative pressure is still an available number, so it reaches the root and raises, unlike
    // the density 0 and the missing pressure above.
    EXPECT_THROW(SoundVelocityOfGas(1.4L, -1, 1.2L), EMathError);
}

TEST(BasicCalculationSound, PipeSoundVelocityFollowsKorteweg) {
    ExpectFigure(SoundVelocityPipe(1000, 1, 5, 2100, 210000, 100), 1322.88);
    // The same in SI units: K = 2.1 GPa, E = 210 GPa, D = 0.1 m, e = 5 mm.
    const Extended K = 2.1E9L, E = 2.1E11L;
    // The moduli are passed in MPa and the lengths in mm. The elastic wall adds K·D/(E·e) = 0.01 ·
    // 20 = 0.2, which gives √(2.1·10⁶ / 1.2) = 1322.88.
    const Extended a = std::sqrt(K / 1000 / (1 + K * 0.1L / (E * 0.005L)));
    ExpectFigure(SoundVelocityPipe(1000, 1, 5, 2100, 210000, 100), a, 12);
    EXPECT_TRUE(IsNA(SoundVelocityPipe(0, 1, 5, 2100, 210000, 100)));
    EXPECT_TRUE(IsNA(SoundVelocityPipe(1000, 0, 5, 2100, 210000, 100)));
    EXPECT_TRUE(IsNA(SoundVelocityPipe(1000, 1, 0, 2100, 210000, 100)));
    EXPECT_TRUE(IsNA(SoundVelocityPipe(1000, 1, 5, 2100, 0, 100)));
    EXPECT_TRUE(IsNA(SoundVelocityPipe(1000, 1, 5, NA(), 210000, 100)));
    EXPECT_TRUE(IsNA(SoundVelocityPipe(1000, 1, 5, -2100, 210000, 100)));
}

// --- Thermal expansion and gas density

TEST(BasicCalculationState, ExpansionAndApproximateDensity) {
    // The reference temperature is 20 °C: 12 + 0.01·(120 − 20) = 13, in units of 10⁻⁶. The length
    // factor in the next check uses the same 100 K: 1 + 12·10⁻⁶·100.
    ExpectFigure(AlphaLin(12, 0.01L, 120), 13E-6L);
    ExpectFigure(BetaLin(12E-6L, 120), 1.0012L, 10);
    EXPECT_TRUE(IsNA(AlphaLin(12, NA(), 120)));
    EXPECT_TRUE(IsNA(BetaLin(NA(), 120)));

    // If either temperature is missing, the temperature ratio is left out and only the pressure
    // ratio scales the density: 1.2 · 2 / 1. Missing pressures are not forgiven in this way, as
    // the last check shows.
    EXPECT_EQ(ApproxDensityOfGas(2, NA(), 1.2L, 1, 20), 2.4L);
    EXPECT_EQ(ApproxDensityOfGas(2, 20, 1.2L, 1, NA()), 2.4L);
    ExpectFigure(ApproxDensityOfGas(2, 100, 1.2L, 1, 0), 2.4L * 273.15L / 373.15L, 12);
    ExpectFigure(ApproxDensityOfGas(2, 100, 1.2L, 1, 0, 0.9L, 1), 2.4L * 273.15L / 373.15L / 0.9L,
                 12);
    // A compressibility factor of 0 does not lead to a division; the correction is passed over and
    // 2.4 remains.
    EXPECT_EQ(ApproxDensityOfGas(2, NA(), 1.2L, 1, NA(), 0, 1), 2.4L);
    EXPECT_TRUE(IsNA(ApproxDensityOfGas(2, 20, 1.2L, 0, 20)));
    EXPECT_TRUE(IsNA(ApproxDensityOfGas(NA(), 20, 1.2L, 1, 20)));
}

// --- Kv relations

TEST(BasicCalculationKv, KvRelationsFollowTheDefinition) {
    // Kv 1 passes 1 m³/h of water at 1 bar.
    EXPECT_EQ(FlowKv(1000, 1000, 1), 1);
    EXPECT_EQ(FlowQm(1, 1000, 1), 1000);
    EXPECT_TRUE(IsNA(FlowKv(1000, 1000, 0)));
    EXPECT_TRUE(IsNA(FlowQm(1, 0, 1)));
    // 20000 kg/h at 800 kg/m³ are 25 m³/h, so the drop is (25/10)² · 0.8 = 5 bar. FlowP1 adds the
    // same drop back to the outlet pressure.
    ExpectFigure(FlowP2(10, 800, 10, 20000), 5, 14);
    ExpectFigure(FlowP1(10, 800, FlowP2(10, 800, 10, 20000), 20000), 10, 14);
    EXPECT_TRUE(IsNA(FlowP1(0, 800, 5, 20000)));
    EXPECT_TRUE(IsNA(FlowP2(0, 800, 5, 20000)));
    ExpectFigure(FlowKvVDI2173critical(1000, 1000, 2), 1);
    ExpectFigure(FlowKvVDI2173subcritical(1000, 1000, 1), 1);
    EXPECT_TRUE(IsNA(FlowKvVDI2173critical(1000, 1000, 0)));
    EXPECT_TRUE(IsNA(FlowKvVDI2173subcritical(1000, -1, 1)));
}

TEST(BasicCalculationKv, OutletPressureNeedsAPositiveDensity) {
    // Put through the formula, −1000 would give a drop of −4 and an outlet pressure of 14 above
    // the inlet of 10. That looks like a valid number, so the density has to be rejected
    // beforehand.
    for (Extended rho : {Extended(-1000), Extended(0)}) {
        EXPECT_TRUE(IsNA(FlowP2(10, rho, 10, 20000))) << double(rho);
        EXPECT_TRUE(IsNA(FlowP1(10, rho, 5, 20000))) << double(rho);
    }
}

TEST(BasicCalculationKv, EveryInputPastTheUndefinedValueGivesNoAnswer) {
    // The border of availability: the undefined value, its negative, larger
    // magnitudes, both infinities and NaN are not numbers; the largest value
    // below the undefined one is, and a formula then answers (or fails as a
    // number would).
    const Extended na = NA();
    const Extended past[] = {na,
                             -na,
                             na * 2,
                             std::numeric_limits<Extended>::infinity(),
                             -std::numeric_limits<Extended>::infinity(),
                             std::numeric_limits<Extended>::quiet_NaN()};
    const Extended below = std::nextafter(na, Extended(0));
    using TFormula = Extended (*)(const Extended*);
    // Lambdas without captures convert to plain function pointers, so formulas with two, three and
    // four arguments fit one table. Inputs a formula does not use are zero, and Count keeps the
    // loop from varying them.
    const struct {
        const char* Name;
        TFormula Formula;
        Extended Inputs[4];
        int Count;
    } formulas[] = {
        {"FlowKv", [](const Extended* x) { return FlowKv(x[0], x[1], x[2]); }, {1000, 1000, 1}, 3},
        {"FlowQm", [](const Extended* x) { return FlowQm(x[0], x[1], x[2]); }, {1, 1000, 1}, 3},
        {"FlowP2", [](const Extended* x) { return FlowP2(x[0], x[1], x[2], x[3]); },
         {10, 800, 10, 20000}, 4},
        {"FlowP1", [](const Extended* x) { return FlowP1(x[0], x[1], x[2], x[3]); },
         {10, 800, 5, 20000}, 4},
        {"fkOfXtFisher", [](const Extended* x) { return fkOfXtFisher(x[0], x[1]); }, {0.6L, 1.3L},
         2},
        {"XtOfFkFisher", [](const Extended* x) { return XtOfFkFisher(x[0], x[1]); }, {0.6L, 1.3L},
         2},
    };
    for (const auto& f : formulas) {
        // The untouched inputs must give an answer first; otherwise every check for an undefined
        // result would pass without proving anything.
        ASSERT_TRUE(IsAvail(f.Formula(f.Inputs))) << f.Name;
        for (int i = 0; i < f.Count; ++i) {
            Extended x[4];
            // A new copy for each position, so that the undefined value put into the previous
            // input does not cause the result for this one.
            std::copy(std::begin(f.Inputs), std::end(f.Inputs), x);
            for (Extended v : past) {
                x[i] = v;
                EXPECT_TRUE(MathUtil::IsNAExact(f.Formula(x))) << f.Name << " input " << i << " "
                                                              << double(v);
            }
        }
    }
    // Values up to the largest number below the undefined value are numbers.
    EXPECT_TRUE(IsAvail(FlowKv(below * 1E-10L, 1000, 1)));
    EXPECT_TRUE(IsAvail(FlowKv(1000, below, 1)));
    EXPECT_TRUE(IsAvail(fkOfXtFisher(0.6L, below * 1E-10L)));
    Extended dpc;
    CriticalPressureDropGas(dpc, below * 1E-10L, 0.6L, 1.3L);
    EXPECT_TRUE(IsAvail(dpc));
    CriticalPressureDropGas(dpc, na, 0.6L, 1.3L);
    EXPECT_TRUE(MathUtil::IsNAExact(dpc));
}

// --- Guards and phases

TEST(BasicCalculationKappa, GuardsMoveKappaAwayFromOne) {
    // The two corrections part below 1: 0.5 stays as it is for the first and is raised to 1.000001
    // by the second. Values closer to 1 than 0.000001, on either side, are moved by both, and the
    // undefined value passes through unchanged.
    const struct {
        Extended in, one, neg;
    } cases[] = {{0.5L, 0.5L, 1.000001L},
                 {1.3L, 1.3L, 1.3L},
                 {1.0000005L, 1.000001L, 1.000001L},
                 {0.9999995L, 1.000001L, 1.000001L},
                 {1, 1.000001L, 1.000001L},
                 {NA(), NA(), NA()}};
    for (const auto& c : cases) {
        Extended one = c.in, neg = c.in;
        CheckKappaOne(one);
        CheckKappaNeg(neg);
        EXPECT_EQ(one, c.one) << double(c.in);
        EXPECT_EQ(neg, c.neg) << double(c.in);
    }
    // NaN is treated differently from the undefined value: both corrections replace it with
    // 1.000001. It has to be set again before the second call because the first has overwritten
    // it.
    Extended nan = std::nanl("");
    CheckKappaOne(nan);
    EXPECT_EQ(nan, 1.000001L);
    nan = std::nanl("");
    CheckKappaNeg(nan);
    EXPECT_EQ(nan, 1.000001L);
}

TEST(BasicCalculationPhase, PhaseChangeBetweenCalculatedPhases) {
    // Gas, vapour and supercritical count as one state here, and saturated does not differ from
    // gas or liquid. An undefined phase does not rule out a change: towards solid it is one,
    // towards liquid it is not.
    const struct {
        teCalculatedPhase a, b;
        bool change;
    } cases[] = {{cpLiquid, cpGas, true},        {cpGas, cpSuperCritical, false},
                 {cpSaturated, cpLiquid, false}, {cpUndef, cpSolid, true},
                 {cpGas, cpGas, false},          {cpLiquid, cpUndef, false},
                 {cpGas, cpSaturated, false},    {cpGas, cpZweiPhasig, true},
                 {cpLiquid, cpVapour, true},     {cpSolid, cpGas, true},
                 {cpVapour, cpGas, false},       {cpUndef, cpLiquid, false}};
    for (const auto& c : cases)
        EXPECT_EQ(PhaseChange(c.a, c.b), c.change) << int(c.a) << "->" << int(c.b);
}

// --- Critical pressure drop

TEST(BasicCalculationCritical, GasFactorIsOneAtKappaOnePointFour) {
    ExpectFigure(fkOfXtFisher(0.6L, 1.3L), 0.568545);
    for (Extended xT : {0.3L, 0.5L, 0.72L})
        EXPECT_NEAR(double(fkOfXtFisher(xT, 1.4L)), double(xT), 1E-14);
    // The inverse must hold on both sides of κ 1.4 and at κ 1 itself, which needs no special
    // treatment in these two functions.
    for (Extended kappa : {0.2L, 1.0L, 1.3L, 1.67L})
        ExpectFigure(XtOfFkFisher(fkOfXtFisher(0.6L, kappa), kappa), 0.6L, 15);
    EXPECT_THROW(fkOfXtFisher(0.6L, -1), EMathError);
    // Undefined stays undefined instead of becoming a large number.
    EXPECT_TRUE(IsNA(fkOfXtFisher(NA(), 1.3L)));
    EXPECT_TRUE(IsNA(XtOfFkFisher(NA(), 1.3L)));
}

TEST(BasicCalculationCritical, MathErrorsKeepTheirKind) {
    // The unprotected formulas raise the error the operation would have
    // raised: overflow, an invalid operation (NaN), a division by zero.
    Extended xcr, dpcr, xT;
    // The literal needs a long double with a wider exponent range than double, which ends near
    // 1.8·10³⁰⁸; only then is the overflow raised by the formula and not already present in the
    // input.
    EXPECT_THROW(CalculateXcr(xcr, dpcr, 1E3000L, 0.6L, 10), EOverflow);
    // Both results must be set to undefined even though the call ends with an exception, so a
    // caller that catches it never reads an old value.
    EXPECT_TRUE(MathUtil::IsNAExact(xcr) && MathUtil::IsNAExact(dpcr));
    EXPECT_THROW(CalculateXcr(xcr, dpcr, -3, 0.6L, 10), EInvalidOp);
    EXPECT_THROW(XtOfDpc(xT, 0, 2, 1.4L), EZeroDivide);
}

TEST(BasicCalculationCritical, GasCriticalDropAndRatio) {
    Extended dpc, xT;
    // The drop is the inlet pressure times the gas factor: 10 · 0.568545. XtOfDpc then takes the
    // same way back to 0.6.
    CriticalPressureDropGas(dpc, 10, 0.6L, 1.3L);
    ExpectFigure(dpc, 5.68545);
    XtOfDpc(xT, 10, dpc, 1.3L);
    ExpectFigure(xT, 0.6L, 14);
    CriticalPressureDropGas(dpc, 10, NA(), 1.3L);
    EXPECT_TRUE(IsNA(dpc));
    EXPECT_THROW(CriticalPressureDropGas(dpc, 10, 0.6L, -1), EMathError);
    EXPECT_THROW(XtOfDpc(xT, 0, 5, 1.3L), EMathError);

    Extended xcr, dpcr;
    CalculateXcr(xcr, dpcr, 1.4L, 0.5L, 10);
    ExpectFigure(xcr, 0.458509);
    ExpectFigure(dpcr, 4.58509);
    // This xT is the one where F of the next test is 1 for κ 1.4: 1.4 · 0.4808² · 9 / 5.6 =
    // 0.520129. Therefore 1 − xcr is (2/2.4)^3.5 = 0.528282.
    CalculateXcr(xcr, dpcr, 1.4L, 0.520129L, 10);
    ExpectFigure(xcr, 0.471718);
    ExpectFigure(1 - xcr, 0.528282);

    // κ 1 computes with 1.000001.
    Extended guarded, guardedDp;
    CalculateXcr(xcr, dpcr, 1.0L, 0.5L, 10);
    CalculateXcr(guarded, guardedDp, 1.000001L, 0.5L, 10);
    // Two undefined results would also be equal, so availability is checked before the comparison.
    ASSERT_TRUE(IsAvail(xcr));
    EXPECT_EQ(xcr, guarded);
    EXPECT_EQ(dpcr, guardedDp);

    CalculateXcr(xcr, dpcr, 1.4L, NA(), 10);
    EXPECT_TRUE(IsNA(xcr));
    EXPECT_TRUE(IsNA(dpcr));

    xcr = dpcr = 1;
    EXPECT_THROW(CalculateXcr(xcr, dpcr, -1, 0.5L, 10), EMathError);
    EXPECT_TRUE(IsNA(xcr));
    EXPECT_TRUE(IsNA(dpcr));
}

TEST(BasicCalculationCritical, RatioIsTheCriticalPressureRatioWhereTheFactorIsOne) {
    // F = 1 for xT = 1.4·(0.122κ + 0.31)²·9/(4κ): xcr is 1 − (2/(κ+1))^(κ/(κ−1)).
    for (Extended kappa : {1.1L, 1.3L, 1.4L, 1.67L}) {
        const Extended q = 0.122L * kappa + 0.31L;
        const Extended xT = 1.4L * q * q * 9 / (4 * kappa);
        Extended xcr, dpcr;
        CalculateXcr(xcr, dpcr, kappa, xT, 1);
        // The exponent κ/(κ−1) has no value at κ 1, so the list of κ must leave 1 out.
        ExpectFigure(1 - xcr, std::pow(2 / (kappa + 1), kappa / (kappa - 1)), 12);
    }
}

TEST(BasicCalculationCritical, LiquidChokedDropAfterIec60534) {
    // Water at 90 °C: p1 680 kPa, pv 70.1 kPa, pc 22120 kPa, FL 0.9.
    Extended dpc;
    // The second argument is FL squared. With 1 the drop is p1 − FF·pv, so FF can be solved for:
    // 0.96 − 0.28·√(0.701/221.2) = 0.944238. With 0.81 the same expression is scaled to 4.97185.
    CriticalPressureDropLiquid(dpc, 1, 6.8L, 0.701L, 221.2L, false);
    ExpectFigure((6.8L - dpc) / 0.701L, 0.944238);
    CriticalPressureDropLiquid(dpc, 0.81L, 6.8L, 0.701L, 221.2L, false);
    ExpectFigure(dpc, 4.97185);

    const Extended FL2 = 0.64L;
    // Without pc the answer depends on pv. At pv 0.5 there is one, with FF = (10 − 9.56)/0.5 =
    // 0.88. At pv 4 there is none unless the last argument allows an estimate, and then FF = (10 −
    // 6.16)/4 = 0.96. A pc of 0 counts as missing.
    CriticalPressureDropLiquid(dpc, FL2, 10, 0.5L, NA(), false);
    ExpectFigure(dpc, 9.56L * FL2);
    CriticalPressureDropLiquid(dpc, FL2, 10, 4, NA(), false);
    EXPECT_TRUE(IsNA(dpc));
    CriticalPressureDropLiquid(dpc, FL2, 10, 4, NA(), true);
    ExpectFigure(dpc, 6.16L * FL2);
    CriticalPressureDropLiquid(dpc, FL2, 10, 4, 0, true);
    ExpectFigure(dpc, 6.16L * FL2);
    // The estimate covers a missing pc only; without a positive vapour pressure or without FL the
    // result stays undefined.
    CriticalPressureDropLiquid(dpc, FL2, 10, 0, 221.2L, true);
    EXPECT_TRUE(IsNA(dpc));
    CriticalPressureDropLiquid(dpc, NA(), 10, 0.5L, 221.2L, true);
    EXPECT_TRUE(IsNA(dpc));

    EXPECT_EQ(XFOfLiquidsForVDMA(0.97L), 0.95L);
    EXPECT_EQ(XFOfLiquidsForVDMA(0.5L), 0.5L);
    EXPECT_TRUE(IsNA(XFOfLiquidsForVDMA(NA())));
}

TEST(BasicCalculationCritical, PressureDropRateByPhase) {
    // Gases relate the drop to p1: 6/10 = 0.6. Liquids relate it to p1 − pv: 6/8 = 0.75, limited
    // to 1 when 9/8 would come out or when pv lies above p1. A liquid without pv gets the gas
    // ratio if the estimate is allowed, otherwise no answer. An outlet above the inlet is
    // undefined for both.
    const struct {
        TEPhase phase;
        Extended p1, p2, pv;
        bool estimate;
        Extended expected;
    } cases[] = {
        {phGas, 10, 4, NA(), false, 0.6L},    {phVapour, 10, 4, 12, false, 0.6L},
        {phUndef, 10, 4, NA(), false, 0.6L},  {phGasOp, 10, 4, NA(), false, 0.6L},
        {phLiquid, 10, 4, 2, false, 0.75L},   {phMixPhaseV, 10, 4, 2, false, 0.75L},
        {phLiquid, 10, 1, 2, false, 1},       {phLiquid, 10, 4, 12, false, 1},
        {phMixPhaseG, 10, 10, 12, false, 0},  {phLiquid, 10, 4, NA(), true, 0.6L},
        {phLiquid, 10, 4, NA(), false, NA()}, {phGas, 10, 11, NA(), false, NA()},
        {phLiquid, 10, 11, 2, false, NA()},   {phGas, NA(), 4, NA(), false, NA()},
        {phGas, 0, 0, NA(), false, NA()},
    };
    for (const auto& c : cases) {
        const Extended x = PressureDropRate(c.phase, c.p1, c.p2, c.pv, c.estimate);
        if (IsNA(c.expected))
            EXPECT_TRUE(IsNA(x)) << int(c.phase) << " " << double(c.p2);
        else
            EXPECT_NEAR(double(x), double(c.expected), 1E-15)
                << int(c.phase) << " " << double(c.p2);
    }
}

// --- Gas state and compressible pipe flow

TEST(BasicCalculationGas, CompressibilityAndStagnationTemperature) {
    // Air at its normal state (1.01325 bar, 0 °C, 1.293 kg/m³) is nearly ideal.
    Extended Z;
    Calculatez(Z, 0, 1.01325L, 1.293L, 28.96546L);
    // Z = p·M/(ρ·R·T) = 101325 · 28.96546 / (1.293 · 8314.46 · 273.15); the call takes °C and bar.
    ExpectFigure(Z, 0.999455);
    Calculatez(Z, 0, 1.01325L, NA(), 28.96546L);
    EXPECT_TRUE(IsNA(Z));
    EXPECT_THROW(Calculatez(Z, 0, 1, 1.2L, 0), EMathError);
    // −273.15 °C is 0 K, which raises an error; only missing values lead to an undefined Z.
    EXPECT_THROW(Calculatez(Z, -273.15L, 1, 1.2L, 28.96L), EMathError);

    // Static and stagnation temperatures are inverse.
    const Extended t = TofMa(0.8L, 100, 1.4L);
    ExpectFigure(t + 273.15L, 373.15L / 1.128L, 14);
    // The gas constant 287 does not affect the result: CalculateT0 gets a velocity of 0.8·c
    // together with c, so only their ratio, the Mach number 0.8, counts.
    const Extended c = std::sqrt(1.4L * 287 * (t + 273.15L));
    ExpectFigure(CalculateT0(t, 1.4L, 0.8L * c, c), 100, 12);
    EXPECT_TRUE(IsNA(CalculateT0(t, 1.4L, 100, 0)));
    EXPECT_TRUE(IsNA(CalculateT0(NA(), 1.4L, 100, 300)));
    EXPECT_TRUE(IsNA(TofMa(0.8L, NA(), 1.4L)));
}

TEST(BasicCalculationGas, MachNumberOfAPipeFlowAndItsPressure) {
    // The value −7 marks a pressure that was not written. After a valid call it must be the given
    // 5, and after missing inputs further down it must still be −7.
    Extended Ma, p = -7;
    CalculateMa2(Ma, p, 20, 36000, 1.4L, 100, 5, 28.96L);
    ExpectFigure(Ma, 0.602841);
    EXPECT_EQ(p, 5);
    // PofMa works in SI units, so the diameter goes in as 0.1 m, the flow as 10 kg/s for 36000
    // kg/h, and the temperature in K; the pressure still comes back in bar.
    const Extended A = AreaOfD(0.1L);
    ExpectFigure(PofMa(10, Ma, A, 293.15L, 1.4L, 28.96L, NA()), 5, 12);
    // Z scales the gas constant: the same flow at Z 1 is the same pressure.
    ExpectFigure(PofMa(10, Ma, A, 293.15L, 1.4L, 28.96L, 1), 5, 12);

    // The mass flow of the isentropic state at that Mach number and pressure.
    const Extended Rs = 8314.4621L / 28.96L;
    // The given temperature is the stagnation temperature; 0.2 is (κ − 1)/2 for κ 1.4. Density and
    // velocity must use this lower static temperature, or the mass flow does not come back to 10.
    const Extended T = 293.15L / (1 + 0.2L * Ma * Ma);
    const Extended rho = 5E5L / (Rs * T);
    const Extended v = Ma * std::sqrt(1.4L * Rs * T);
    ExpectFigure(rho * v * A, 10, 12);

    // Choked: Ma 1 and the pressure the flow needs, above the given one.
    p = -7;
    CalculateMa2(Ma, p, 20, 36000, 1.4L, 100, 2, 28.96L);
    EXPECT_EQ(Ma, 1);
    ExpectFigure(p, 2.84983);

    // Missing inputs: Ma undefined, the pressure left alone.
    p = -7;
    CalculateMa2(Ma, p, 20, NA(), 1.4L, 100, 5, 28.96L);
    EXPECT_TRUE(IsNA(Ma));
    EXPECT_EQ(p, -7);
    CalculateMa2(Ma, p, 20, 36000, 1.4L, 100, NA(), 28.96L);
    EXPECT_TRUE(IsNA(Ma));
    EXPECT_EQ(p, -7);
    CalculateMa2(Ma, p, 20, 36000, 1.4L, 100, 0, 28.96L);
    EXPECT_TRUE(IsNA(Ma));
    EXPECT_EQ(p, -7);
    EXPECT_TRUE(IsNA(PofMa(10, 0, A, 293.15L, 1.4L, 28.96L, NA())));
    EXPECT_TRUE(IsNA(PofMa(NA(), 0.5L, A, 293.15L, 1.4L, 28.96L, NA())));
}

// 4f·L*/D of Fanno flow from Ma to 1.
Extended Fanno(Extended Ma, Extended kappa) {
    // Both terms vanish at Ma 1, where the remaining length is 0, and the result grows without
    // bound towards Ma 0, which therefore has no answer in ZetaFriedel.
    return (1 - Ma * Ma) / (kappa * Ma * Ma) +
           (kappa + 1) / (2 * kappa) *
               std::log((kappa + 1) * Ma * Ma / (2 + (kappa - 1) * Ma * Ma));
}

TEST(BasicCalculationGas, ZetaIsTheFannoFrictionLength) {
    ExpectFigure(ZetaFriedel(0.5L, 1, 1.4L), 1.06906);
    ExpectFigure(ZetaFriedel(0.2L, 1, 1.4L), 14.5333);
    // Tabulated values for κ 1.4.
    ExpectFigure(ZetaFriedel(0.3L, 1, 1.4L), 5.2993, 5);
    ExpectFigure(ZetaFriedel(0.8L, 1, 1.4L), 0.07229, 4);
    for (Extended kappa : {1.13L, 1.3L, 1.67L})
        ExpectFigure(ZetaFriedel(0.4L, 1, kappa), Fanno(0.4L, kappa), 12);
    // Between two Mach numbers it is the difference of the lengths to Ma 1.
    ExpectFigure(ZetaFriedel(0.2L, 0.5L, 1.4L), Fanno(0.2L, 1.4L) - Fanno(0.5L, 1.4L), 12);
    EXPECT_EQ(ZetaFriedel(0.5L, 0.5L, 1.4L), 0);
    EXPECT_TRUE(IsNA(ZetaFriedel(0, 1, 1.4L)));
    EXPECT_TRUE(IsNA(ZetaFriedel(NA(), 1, 1.4L)));
}

// Momentum balance of the sudden change: both sides must agree.
Extended ExpansionResidual(Extended Ma1, Extended Ma2, Extended kappa, Extended A1, Extended A2) {
    const auto S = [kappa](Extended M) { return std::sqrt(2 + (kappa - 1) * M * M); };
    // Only the area ratio enters. With equal areas both terms have the same form, so Ma1 = Ma2
    // solves the balance; this is why equal areas return Ma2 unchanged.
    return Ma1 * S(Ma1) / (A2 / A1 + kappa * Ma1 * Ma1) - Ma2 * S(Ma2) / (1 + kappa * Ma2 * Ma2);
}

TEST(BasicCalculationGas, MachNumberAheadOfASuddenExpansion) {
    const Extended Ma1 = MaExpansionFriedel(0.3L, 1.4L, 1, 2);
    ExpectFigure(Ma1, 0.681460);
    EXPECT_NEAR(double(ExpansionResidual(Ma1, 0.3L, 1.4L, 1, 2)), 0, 1E-10);

    EXPECT_EQ(MaExpansionFriedel(0.3L, 1.4L, 2, 2), 0.3L);
    // A missing A1 means no change of section and returns Ma2, whereas a missing A2 gives no
    // answer. The negative of the undefined value does not count as a missing A1.
    EXPECT_EQ(MaExpansionFriedel(0.3L, 1.4L, NA(), 2), 0.3L);
    EXPECT_TRUE(IsNA(MaExpansionFriedel(NA(), 1.4L, 1, 2)));
    EXPECT_TRUE(IsNA(MaExpansionFriedel(0.3L, 1.4L, 1, NA())));
    EXPECT_TRUE(IsNA(MaExpansionFriedel(0.3L, 1.4L, -NA(), 2)));
}

TEST(BasicCalculationGas, MachNumberAheadOfAnExpansionNeverExceedsOne) {
    const struct {
        Extended Ma2, A1, A2;
    } cases[] = {{0.3L, 1, 2},     {0.38L, 1, 2},    {0.4L, 1, 2},       {0.5L, 1, 2},
                 {0.9L, 1, 1.01L}, {0.2L, 1, 10},    {0.95L, 1, 1.001L}, {0.98L, 1, 1.0001L},
                 {0.5L, 1, 0.5L},  {0.99L, 1, 0.99L}};
    for (const auto& c : cases) {
        const Extended Ma1 = MaExpansionFriedel(c.Ma2, 1.4L, c.A1, c.A2);
        ASSERT_TRUE(IsAvail(Ma1)) << double(c.Ma2) << " " << double(c.A2);
        EXPECT_LE(Ma1, 1) << double(c.Ma2) << " " << double(c.A2);
        // A result of exactly 1 is the upper limit and need not satisfy the balance, so the
        // residual is checked only below it.
        if (Ma1 < 1) {
            EXPECT_NEAR(double(ExpansionResidual(Ma1, c.Ma2, 1.4L, c.A1, c.A2)), 0, 1E-9)
                << double(c.Ma2) << " " << double(c.A2);
        }
    }
}

TEST(BasicCalculationGas, NearChokedExpansionEndsWithinThePassLimit) {
    // Close to Ma 1 the substitution needs thousands of passes and still ends
    // with the solution.
    const Extended Ma1 = MaExpansionFriedel(0.98L, 1.4L, 1, 1.0001L);
    ASSERT_TRUE(MathUtil::IsAvail(Ma1));
    EXPECT_GT(Ma1, 0.98L);
    EXPECT_LT(Ma1, 1);
    EXPECT_NEAR(double(ExpansionResidual(Ma1, 0.98L, 1.4L, 1, 1.0001L)), 0, 1E-9);
    // This one would crawl on for about 180 000 passes: it gives up undefined.
    EXPECT_TRUE(IsNA(MaExpansionFriedel(0.99999L, 1.4L, 1, 0.999999999L)));
}

// --- Reaction forces

TEST(BasicCalculationForce, ReactionForceAfterIso4126) {
    // Momentum gives 10 kg/s · 300 m/s = 3000 N, and 1 bar of overpressure on 7853.98 mm² adds
    // 785.40 N.
    ExpectFigure(CalculateFrISO4126(36000, 300, 2, 1, 100), 3785.40);
    EXPECT_EQ(CalculateFrISO4126(36000, 300, 1, 1, 100), 3000);
    // An outlet pressure below the ambient one takes nothing off; the pressure term is dropped and
    // the momentum remains. A missing diameter has the same effect, unlike the diameter 0 below.
    EXPECT_EQ(CalculateFrISO4126(36000, 300, 1, 2, 100), 3000);
    EXPECT_EQ(CalculateFrISO4126(36000, 300, 2, 1, NA()), 3000);
    EXPECT_TRUE(IsNA(CalculateFrISO4126(36000, NA(), 2, 1, 100)));
    // An overpressure on a diameter that is no diameter has no area.
    EXPECT_TRUE(IsNA(CalculateFrISO4126(36000, 300, 2, 1, 0)));
}

TEST(BasicCalculationForce, ReactionForceAfterApi520) {
    // F = 129·W·√(kT/((k+1)M)) + 0.1·A·P with W in kg/s, T in K, A in mm², P in bar g.
    const Extended momentum = 129 * 10 * std::sqrt(1.4L * 400 / (2.4L * 28.97L));
    ExpectFigure(CalculateFrAPI520(36000, 1.4L, 126.85L, 28.97L, NA(), 1, 100), 3661.03);
    ExpectFigure(CalculateFrAPI520(36000, 1.4L, 126.85L, 28.97L, NA(), 1, 100), momentum, 14);
    // 3 bar against 1 bar ambient are 2 bar gauge, so the pressure term adds 0.1 · 7853.98 · 2 =
    // 1570.80 N. With the outlet pressure not available only the momentum term is left.
    ExpectFigure(CalculateFrAPI520(36000, 1.4L, 126.85L, 28.97L, 3, 1, 100),
                 momentum + 0.1L * AreaOfD(100) * 2, 14);
    EXPECT_TRUE(IsNA(CalculateFrAPI520(36000, 1.4L, NA(), 28.97L, 3, 1, 100)));
    EXPECT_TRUE(IsNA(CalculateFrAPI520(36000, 1.4L, 126.85L, 0, 3, 1, 100)));
}

// --- Iteration control

TEST(BasicCalculationIteration, EarlyPassesNeverStopAndTheLimitEndsWithoutAnswer) {
    int32_t count = 0;
    std::vector<Extended> history;
    for (int32_t call = 1; call <= 25; ++call) {
        Extended x = 7; // the same value every time: not looked at yet
        EXPECT_FALSE(CheckIteration(count, x, 7, history, false, 500)) << call;
        EXPECT_EQ(x, 7);
    }
    EXPECT_TRUE(history.empty());
    // Every value is new, so no repetition can end the loop. Calls 26 to 500 are the ones
    // recorded, which makes 475 entries.
    for (int32_t call = 26; call <= 500; ++call) {
        Extended x = call;
        EXPECT_FALSE(CheckIteration(count, x, call - 1, history, false, 500)) << call;
    }
    EXPECT_EQ(history.size(), 475u);
    // Again a value not seen before, so the stop can only come from the count passing the limit of
    // 500.
    Extended x = 1E6L;
    EXPECT_TRUE(CheckIteration(count, x, 1, history, false, 500));
    EXPECT_EQ(count, 501);
    EXPECT_TRUE(IsNA(x));
}

TEST(BasicCalculationIteration, CyclingValueEndsWithTheMeanOrMinimumOfTheLatest) {
    // A loop that alternates between 1.0, 1.2 and 1.1.
    const Extended cycle[] = {1.0L, 1.2L, 1.1L};
    for (bool useMin : {false, true}) {
        // Starting at 25 skips the passes that are not looked at, so the first call here is
        // already recorded.
        int32_t count = 25;
        std::vector<Extended> history;
        Extended previous = 0;
        int pass = 0;
        for (;;) {
            Extended x = cycle[pass++ % 3];
            // The fourth value, 1.0, is already in the history. The latest two entries are 1.2 and
            // 1.1, with mean 1.15 and minimum 1.1; the minimum over the whole history would be
            // 1.0, so the result also shows that the oldest entry is left out.
            if (CheckIteration(count, x, previous, history, useMin, 500)) {
                // The history holds 1.0, 1.2, 1.1; n = 3 div 2 + 1 = 2.
                EXPECT_EQ(pass, 4);
                if (useMin)
                    EXPECT_EQ(x, 1.1L);
                else
                    ExpectFigure(x, 1.15L, 15);
                break;
            }
            previous = x;
        }
    }

    // A repeated value far from the previous one gives no answer.
    int32_t count = 25;
    std::vector<Extended> history;
    Extended x = 1;
    EXPECT_FALSE(CheckIteration(count, x, 0, history, false, 500));
    x = 1;
    // The repetition alone is not enough: the value must also be near the previous one. The step
    // from 1.1 to 1.0 in the cycle was accepted, the step from 100 to 1 is not.
    EXPECT_TRUE(CheckIteration(count, x, 100, history, false, 500));
    EXPECT_TRUE(IsNA(x));
}

TEST(BasicCalculationIteration, MeanTakesAtMostTwentyEntries) {
    int32_t count = 25;
    std::vector<Extended> history;
    for (int i = 1; i <= 60; ++i) {
        Extended x = 1 + i * 1E-3L;
        ASSERT_FALSE(CheckIteration(count, x, 1, history, false, 500));
    }
    // Written as in the loop so that it has the same bits as the last entry; the search in the
    // history is an exact comparison.
    Extended x = 1 + 60 * 1E-3L;
    ASSERT_TRUE(std::find(history.begin(), history.end(), x) != history.end());
    // Half of 60 entries plus one would be 31 and give a mean of 1.045, so 1.0505 shows that the
    // limit of 20 applies.
    EXPECT_TRUE(CheckIteration(count, x, 1.059L, history, false, 500));
    // Mean of 1.041 .. 1.060.
    ExpectFigure(x, 1.0505L, 15);
}

} // namespace

} // namespace UBasicCalculationTest
