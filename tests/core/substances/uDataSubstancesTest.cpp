#include "core/substances/uDataSubstances.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uDataSubstancesTest {

using namespace uDataSubstances;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr Extended cT0 = 273.15L;

// Equal to the printed figure: within half a unit of its last digit.
void ExpectFigure(Extended actual, Extended expected, int digits) {
    ASSERT_TRUE(IsAvail(actual)) << "expected " << double(expected);
    const Extended tol =
        0.5L * std::pow(10.0L, std::floor(std::log10(std::fabs(expected))) - (digits - 1));
    EXPECT_NEAR(double(actual), double(expected), double(tol));
}

// Within a relative deviation (the published accuracy of a method).
void ExpectWithin(Extended actual, Extended expected, Extended relative) {
    ASSERT_TRUE(IsAvail(actual)) << "expected " << double(expected);
    EXPECT_NEAR(double(actual / expected), 1.0, double(relative)) << double(actual);
}

// A state of reduced temperature Tr and reduced pressure Pr of a fluid with
// Tc 100 °C and Pc 50 bar.
constexpr Extended cTcR = 100, cPcR = 50;
Extended TOfTr(Extended Tr) {
    return Tr * (cTcR + cT0) - cT0;
}

// Constants of the fluids, from Poling, Prausnitz, O'Connell, "The Properties
// of Gases and Liquids", 5th ed., Appendix A (°C, bar, kg/kmol).
struct TFluid {
    Extended Tc, Pc, M, Omega, Zc, Ts;
};
constexpr TFluid cBenzene{562.05L - cT0, 48.95L, 78.114L, 0.210L, 0.268L, 353.24L - cT0};
constexpr TFluid cHeptane{540.20L - cT0, 27.40L, 100.204L, 0.350L, 0.261L, 371.58L - cT0};
constexpr TFluid cNitrogen{126.20L - cT0, 33.98L, 28.014L, 0.037L, 0.289L, 77.35L - cT0};
constexpr TFluid cMethane{190.56L - cT0, 45.99L, 16.043L, 0.011L, 0.286L, 111.66L - cT0};
constexpr TFluid cCarbonDioxide{304.12L - cT0, 73.74L, 44.010L, 0.225L, 0.274L, 0}; // Ts not used
// Benzene's critical density from its critical volume, 256 cm³/mol.
constexpr Extended cBenzeneRhoC = 78.114L / 0.256L;

// ---- reduced values and limits

TEST(DataSubstances, ReducedValuesNeedBothInputs) {
    ExpectFigure(ReducedTemperature(100, 200), (100 + cT0) / (200 + cT0), 15);
    EXPECT_EQ(ReducedPressure(10, 40), 0.25L);
    EXPECT_TRUE(IsNA(ReducedTemperature(NA(), 200)));
    EXPECT_TRUE(IsNA(ReducedTemperature(100, NA())));
    EXPECT_TRUE(IsNA(ReducedTemperature(100, -cT0)));
    EXPECT_TRUE(IsNA(ReducedPressure(10, 0)));
    EXPECT_TRUE(IsNA(ReducedPressure(NA(), 40)));
}

TEST(DataSubstances, CheckTvKeepsTheBoilingTemperatureBetweenTripleAndCriticalPoint) {
    EXPECT_EQ(CheckTv(50, 0, 100), 50);
    EXPECT_EQ(CheckTv(-10, 0, 100), 0);
    EXPECT_EQ(CheckTv(150, 0, 100), 100);
    EXPECT_EQ(CheckTv(-300, NA(), 100), -cT0);
    EXPECT_EQ(CheckTv(150, 0, NA()), 150);
    EXPECT_TRUE(IsNA(CheckTv(NA(), 0, 100)));
}

// ---- real-gas factor

TEST(DataSubstances, RealgasFactorMatchesTheLeeKeslerTables) {
    // Lee and Kesler (AIChE J. 21, 1975), tables: Z0 = 0.8328 and Z1 = 0.1806
    // at Tr 1.5, Pr 2.0; the reference fluid has ω 0.3978.
    const Extended T = TOfTr(1.5L), P = 2 * cPcR;
    const Extended Z0 = RealgasFactor(T, P, cTcR, cPcR, 0);
    const Extended Zr = RealgasFactor(T, P, cTcR, cPcR, 0.3978L);
    ExpectFigure(Z0, 0.8328L, 4);
    ExpectFigure(Zr, 0.9046L, 4);
    ExpectFigure((Zr - Z0) / 0.3978L, 0.1806L, 4);
    // The plain substitution needs a fourth step there, so the damped search answers.
    EXPECT_TRUE(IsNA(LeeKeslerFactor(1.5L, 2, 0)));
    ExpectFigure(LeeKeslerFactorDamped(1.5L, 2, 0), 0.8328L, 4);
    // Where the substitution settles in time, it answers itself.
    const Extended plain = LeeKeslerFactor(2, 1, 0.2L);
    ASSERT_TRUE(IsAvail(plain));
    EXPECT_EQ(RealgasFactorLeeKesler(2, 1, 0.2L), plain);
    ExpectFigure(LeeKeslerFactorDamped(2, 1, 0.2L), plain, 6);
}

TEST(DataSubstances, RealgasFactorWithoutOmegaFollowsTheStandingKatzChart) {
    // Dranchuk–Purvis–Robinson, fitted to the Standing–Katz chart (Z 0.82 and
    // 0.78 there).
    ExpectFigure(RealgasFactor(TOfTr(1.5L), 2 * cPcR, cTcR, cPcR, NA()), 0.821L, 3);
    ExpectFigure(RealgasFactor(TOfTr(1.2L), 1 * cPcR, cTcR, cPcR, NA()), 0.777L, 3);
    EXPECT_EQ(RealgasFactor(TOfTr(1.2L), cPcR, cTcR, cPcR, NA()), RealgasFactorDPR(1.2L, 1));
    bool converged = false;
    const Extended rho = DPRReducedDensity(1.2L, 1, converged);
    EXPECT_TRUE(converged);
    ExpectFigure(0.27L * 1 / (1.2L * rho), 0.777L, 3);
}

TEST(DataSubstances, RealgasFactorNeedsTheState) {
    for (int missing = 0; missing < 4; ++missing) {
        Extended in[4] = {50, 10, 100, 50};
        in[missing] = NA();
        EXPECT_TRUE(IsNA(RealgasFactor(in[0], in[1], in[2], in[3], 0.1L))) << missing;
        EXPECT_TRUE(IsNA(RealgasFactor(in[0], in[1], in[2], in[3], NA()))) << missing;
    }
    EXPECT_TRUE(IsNA(RealgasFactorDPR(NA(), 1)));
    EXPECT_TRUE(IsNA(LeeKeslerFactor(1.5L, NA(), 0)));
}

TEST(DataSubstances, DampedLeeKeslerSearchGivesUpAfterItsBound) {
    // Far inside the liquid the volume search finds no fixed point.
    EXPECT_TRUE(IsNA(LeeKeslerFactorDamped(0.3L, 1000, 0)));
    EXPECT_TRUE(IsNA(RealgasFactorLeeKesler(0.3L, 1000, 0)));
}

// ---- vapour pressure and boiling temperature

TEST(DataSubstances, VapourPressureOfBenzeneAtItsNormalBoilingPoint) {
    // Measured: 1.01325 bar at 80.09 °C. Lee–Kesler and Riedel are accurate
    // to about 1 to 2 % there.
    const TFluid& b = cBenzene;
    bool outOfRange = true;
    Extended Pv;
    VapourPressure(Pv, NA(), b.Tc, b.Pc, 80.09L, b.Omega, outOfRange);
    ExpectFigure(Pv, 1.007L, 4);
    ExpectWithin(Pv, 1.01325L, 0.01L);
    EXPECT_FALSE(outOfRange);
    // Riedel from the boiling point alone; its critical pressure is in atm
    // (taking it as bar gives 0.9585 bar).
    outOfRange = true;
    VapourPressure(Pv, 80.09L, b.Tc, b.Pc, 80.09L, NA(), outOfRange);
    ExpectFigure(Pv, 0.9987L, 4);
    ExpectWithin(Pv, 1.01325L, 0.015L);
    EXPECT_FALSE(outOfRange);
    // Neither: the simple-fluid term, flagged; a fluid of ω 0 boils lower, so
    // its vapour pressure is about twice benzene's there.
    VapourPressure(Pv, NA(), b.Tc, b.Pc, 80.09L, NA(), outOfRange);
    ExpectFigure(Pv, 2.068L, 4);
    EXPECT_TRUE(outOfRange);
}

TEST(DataSubstances, VapourPressureAboveTheCriticalPointIsThePressureThere) {
    bool outOfRange = true;
    Extended Pv;
    VapourPressure(Pv, 80, 288.9L, 48.95L, 300, 0.21L, outOfRange);
    EXPECT_EQ(Pv, 48.95L);
    EXPECT_FALSE(outOfRange);
    ExpectFigure(
        [] {
            Extended p;
            bool o;
            VapourPressure(p, NA(), 288.9L, 48.95L, 288.9L, 0.21L, o);
            return p;
        }(),
        48.95L, 4);
    for (int missing = 0; missing < 3; ++missing) {
        Extended in[3] = {288.9L, 48.95L, 50};
        in[missing] = NA();
        VapourPressure(Pv, 80, in[0], in[1], in[2], 0.21L, outOfRange);
        EXPECT_TRUE(IsNA(Pv)) << missing;
    }
    // Below absolute zero there is nothing to compute.
    VapourPressure(Pv, 80, 288.9L, 48.95L, -300, 0.21L, outOfRange);
    EXPECT_TRUE(IsNA(Pv));
}

TEST(DataSubstances, BoilingTemperatureInvertsTheVapourPressure) {
    const TFluid& b = cBenzene;
    for (Extended omega : {b.Omega, NA()})
        // Also far below the normal boiling point, where a small damping
        // exponent would leave the search near its start.
        for (Extended P : {1E-6L, 1E-3L, 0.05L, 1.01325L, 10.0L, 40.0L, 48.9L}) {
            const Extended T = BoilingTemperature(NA(), b.Ts, b.Tc, b.Pc, P, omega);
            ASSERT_TRUE(IsAvail(T)) << double(P);
            Extended Pv;
            bool outOfRange;
            VapourPressure(Pv, b.Ts, b.Tc, b.Pc, T, omega, outOfRange);
            ExpectWithin(Pv, P, 1E-4L);
        }
    // Measured: 80.09 °C at normal pressure.
    EXPECT_NEAR(double(BoilingTemperature(5.5L, b.Ts, b.Tc, b.Pc, 1.01325L, b.Omega)), 80.09, 0.5);
    // At or above the critical pressure: the critical temperature.
    EXPECT_EQ(BoilingTemperature(5.5L, b.Ts, b.Tc, b.Pc, b.Pc, b.Omega), b.Tc);
    EXPECT_EQ(BoilingTemperature(5.5L, b.Ts, b.Tc, b.Pc, 100, b.Omega), b.Tc);
    // Never below the triple point.
    EXPECT_EQ(BoilingTemperature(5.5L, b.Ts, b.Tc, b.Pc, 1E-6L, b.Omega), 5.5L);
    EXPECT_TRUE(IsNA(BoilingTemperature(5.5L, NA(), b.Tc, b.Pc, 1, b.Omega)));
    EXPECT_TRUE(IsNA(BoilingTemperature(5.5L, b.Ts, b.Tc, b.Pc, NA(), b.Omega)));
    EXPECT_TRUE(IsNA(BoilingTemperature(5.5L, b.Ts, b.Tc, b.Pc, 0, b.Omega)));
}

// ---- densities

TEST(DataSubstances, RedlichKwongGivesTheNormalDensityOfGases) {
    // Normal densities at 0 °C and 1.01325 bar (ISO 6976): carbon dioxide
    // 1.977 kg/m³, methane 0.7175 kg/m³.
    Extended rho;
    const TFluid& c = cCarbonDioxide;
    DensityVapour(rho, 0, 1.01325L, c.Tc, c.Pc, c.M);
    ExpectWithin(rho, 1.977L, 0.002L);
    const TFluid& m = cMethane;
    DensityVapour(rho, 0, 1.01325L, m.Tc, m.Pc, m.M);
    ExpectWithin(rho, 0.7175L, 0.002L);
    DensityVapour(rho, 0, 1.01325L, m.Tc, m.Pc, NA());
    EXPECT_TRUE(IsNA(rho));
    DensityVapour(rho, 0, 1.01325L, m.Tc, m.Pc, 0);
    EXPECT_TRUE(IsNA(rho));
}

TEST(DataSubstances, RedlichKwongWithoutASettledVolumeHasNoDensity) {
    // A density of 0 was answered here, and divided by downstream.
    const Extended Tc = 369.83L - cT0, Pc = 42.48L, M = 44.097L;
    Extended rho = 0;
    DensityVapour(rho, 20, -1, Tc, Pc, M); // the volume turns negative
    EXPECT_TRUE(IsNA(rho));
    rho = 0;
    DensityVapour(rho, 20, -100, Tc, Pc, M); // the substitution does not settle
    EXPECT_TRUE(IsNA(rho));
    // Water close to its critical point: the substitution swings between the
    // vapour and the liquid volume.
    rho = 0;
    DensityVapour(rho, 360, 200, 373.946L, 220.64L, 18.015257L);
    EXPECT_TRUE(IsNA(rho));
}

TEST(DataSubstances, CostaldGivesTheDensityOfLiquidBenzene) {
    // Measured: 873.6 kg/m³ at 25 °C; COSTALD is accurate to about 1 %.
    const TFluid& b = cBenzene;
    bool outOfRange = false;
    Extended rho;
    DensityLiquid(rho, 25, 1, 0.1266L, b.Tc, b.Pc, b.Omega, cBenzeneRhoC, NA(), NA(), outOfRange);
    ExpectWithin(rho, 873.6L, 0.01L);
    EXPECT_FALSE(outOfRange);
    // Compressing the liquid makes it denser.
    Extended compressed;
    DensityLiquid(compressed, 25, 500, 0.1266L, b.Tc, b.Pc, b.Omega, cBenzeneRhoC, NA(), NA(),
                  outOfRange);
    EXPECT_GT(compressed, rho * 1.02L);
    EXPECT_LT(compressed, rho * 1.06L);
    // Near the critical point the correlations are stretched.
    DensityLiquid(rho, 280, 48, 45, b.Tc, b.Pc, b.Omega, cBenzeneRhoC, NA(), NA(), outOfRange);
    EXPECT_TRUE(IsAvail(rho));
    EXPECT_TRUE(outOfRange);
}

TEST(DataSubstances, DeviationMakesTheLiquidDensityMeetRho25) {
    const TFluid& b = cBenzene;
    const Extended rho25 = 873.6L, Pv = 0.1266L;
    const Extended dev = CalculateRhoLDeviation(Pv, b.Tc, b.Pc, b.Omega, cBenzeneRhoC, rho25, NA());
    ASSERT_TRUE(IsAvail(dev));
    EXPECT_NEAR(double(dev), -0.35, 0.3);
    Extended rho;
    bool outOfRange = false;
    DensityLiquid(rho, 25, 1, Pv, b.Tc, b.Pc, b.Omega, cBenzeneRhoC, rho25, dev, outOfRange);
    ExpectFigure(rho, rho25, 12);
    // A triple point above 20 °C moves the reference to 5 K above it.
    const Extended Tt = 40;
    const Extended dev40 = CalculateRhoLDeviation(Pv, b.Tc, b.Pc, b.Omega, cBenzeneRhoC, rho25, Tt);
    DensityLiquid(rho, Tt + 5, 1, Pv, b.Tc, b.Pc, b.Omega, cBenzeneRhoC, rho25, dev40, outOfRange);
    ExpectFigure(rho, rho25, 12);
    EXPECT_TRUE(IsNA(CalculateRhoLDeviation(Pv, b.Tc, b.Pc, b.Omega, cBenzeneRhoC, NA(), NA())));
    EXPECT_TRUE(IsNA(CalculateRhoLDeviation(Pv, b.Tc, b.Pc, NA(), cBenzeneRhoC, rho25, NA())));
}

TEST(DataSubstances, LiquidDensityFallsBackToRho25) {
    Extended rho;
    bool outOfRange = false;
    // At or above the critical temperature.
    DensityLiquid(rho, 300, 50, 40, 288.9L, 48.95L, 0.21L, cBenzeneRhoC, 873.6L, NA(), outOfRange);
    EXPECT_EQ(rho, 873.6L);
    EXPECT_TRUE(outOfRange);
    for (Extended T : {20.0L, 25.0L, 30.0L}) {
        outOfRange = true;
        DensityLiquid(rho, T, 1, 0.1, 10, 48.95L, 0.21L, cBenzeneRhoC, 873.6L, NA(), outOfRange);
        EXPECT_EQ(rho, 873.6L);
        EXPECT_FALSE(outOfRange) << double(T);
    }
    // Missing constants.
    DensityLiquid(rho, 25, 1, 0.1266L, 288.9L, 48.95L, NA(), cBenzeneRhoC, 873.6L, NA(),
                  outOfRange);
    EXPECT_EQ(rho, 873.6L);
    DensityLiquid(rho, 25, 1, 0.1266L, 288.9L, 48.95L, NA(), cBenzeneRhoC, NA(), NA(), outOfRange);
    EXPECT_TRUE(IsNA(rho));
    // A volume that comes out negative counts as no result.
    DensityLiquid(rho, 25, 1, 0.1266L, 288.9L, 48.95L, 50, cBenzeneRhoC, NA(), NA(), outOfRange);
    EXPECT_TRUE(IsNA(rho));
    DensityLiquid(rho, 25, 1, 0.1266L, 288.9L, 48.95L, 50, cBenzeneRhoC, 873.6L, NA(), outOfRange);
    EXPECT_EQ(rho, 873.6L);
}

TEST(DataSubstances, CompressedLiquidVolumesStartAtTheSaturatedVolume) {
    bool outOfRange = false;
    const Extended Tr = 0.6L, Vs = 1 / 800.0L;
    EXPECT_EQ(CompressedLiquidVolumeTait(Vs, Tr, 2, 2, 48.95L, 0.21L, outOfRange), Vs);
    ExpectFigure(CompressedLiquidVolumeChangZhao(Vs, Tr, 2, 2, 48.95L, 0.21L, outOfRange), Vs, 15);
    const Extended tait = CompressedLiquidVolumeTait(Vs, Tr, 300, 2, 48.95L, 0.21L, outOfRange);
    const Extended chang =
        CompressedLiquidVolumeChangZhao(Vs, Tr, 300, 2, 48.95L, 0.21L, outOfRange);
    EXPECT_LT(tait, Vs);
    EXPECT_LT(chang, Vs);
    // Both compress by a similar amount.
    EXPECT_NEAR(double((Vs - chang) / (Vs - tait)), 1.0, 0.5);
    EXPECT_FALSE(outOfRange);
    CompressedLiquidVolumeChangZhao(Vs, 0.97L, 300, 2, 48.95L, 0.21L, outOfRange);
    EXPECT_FALSE(outOfRange);
    CompressedLiquidVolumeTait(Vs, 0.97L, 300, 10, 48.95L, 0.21L, outOfRange);
    EXPECT_TRUE(outOfRange);
    // Near the critical point the Tait parameter B turns negative (−7.3 bar
    // here): below −B the pressure term has no logarithm, and DensityLiquid
    // goes on with Chang–Zhao.
    EXPECT_THROW(CompressedLiquidVolumeTait(Vs, 0.95L, 300, 2, 48.95L, 0.21L, outOfRange),
                 EMathError);
}

// ---- viscosity

TEST(DataSubstances, LucasGivesTheViscosityOfNitrogen) {
    // Measured: 17.9 µPa s at 300 K and 1 bar; Lucas is accurate to about 1 %
    // for non-polar gases.
    const TFluid& n = cNitrogen;
    Extended eta;
    Viscosity(eta, 1, 300 - cT0, NA(), n.M, NA(), n.Zc, n.Pc, n.Tc, 0);
    ExpectWithin(eta, 17.9E-6L, 0.015L);
    EXPECT_EQ(eta, ViscosityLucas(1, 300 - cT0, n.M, n.Zc, n.Pc, n.Tc, NA()));
    // Without a molar mass it is taken from the density as an ideal gas.
    const Extended rho = 1E5L * n.M / (8314.4621L * 300);
    Extended fromRho;
    Viscosity(fromRho, 1, 300 - cT0, NA(), NA(), rho, n.Zc, n.Pc, n.Tc, 0);
    ExpectFigure(fromRho, eta, 12);
    Viscosity(eta, 1, 300 - cT0, NA(), NA(), NA(), n.Zc, n.Pc, n.Tc, 0);
    EXPECT_TRUE(IsNA(eta));
}

TEST(DataSubstances, LucasPressureFactorRaisesTheDenseGasViscosity) {
    EXPECT_NEAR(double(LucasPressureFactor(1E-6L, 1.5L)), 1.0, 1E-6);
    const Extended y2 = LucasPressureFactor(2, 1.5L);
    const Extended y5 = LucasPressureFactor(5, 1.5L);
    EXPECT_GT(y2, 1.2L);
    EXPECT_GT(y5, y2);
    // Coefficients beyond the number range leave the low-pressure value.
    EXPECT_EQ(LucasPressureFactor(2, 0.2L), 1);
    EXPECT_EQ(LucasPressureFactor(NA(), 1.5L), 1);
    // Ammonia at 420 K and 300 bar, a polar gas under pressure (µ 1.47 D).
    ExpectFigure(ViscosityLucas(300, 420 - cT0, 17.031L, 0.255L, 113.53L, 405.4L - cT0, 1.47L),
                 60.05E-6L, 4);
}

TEST(DataSubstances, LeeGonzalezEakinAnswersWithoutCriticalData) {
    // Measured: 11.2 µPa s for methane at 300 K and 1 bar; the method is
    // accurate to 2 to 4 %. Its constant is 9.24 (9.4 would give 11.58).
    const TFluid& m = cMethane;
    const Extended rho = 0.6443L;
    Extended eta;
    Viscosity(eta, 1, 300 - cT0, NA(), m.M, rho, NA(), m.Pc, m.Tc, 0);
    ExpectFigure(eta, 11.39E-6L, 4);
    ExpectWithin(eta, 11.2E-6L, 0.03L);
    EXPECT_EQ(eta, ViscosityLGE(300 - cT0, m.M, rho));
    // The density raises it.
    EXPECT_GT(ViscosityLGE(300 - cT0, m.M, 100), eta * 1.1L);
    Viscosity(eta, 1, 300 - cT0, NA(), m.M, NA(), NA(), m.Pc, m.Tc, 0);
    EXPECT_TRUE(IsNA(eta));
}

// ---- heat capacity and vaporisation

TEST(DataSubstances, RowlinsonBondiGivesTheLiquidHeatCapacity) {
    // Measured at 25 °C: n-heptane 224.7 J/(mol K) from the ideal-gas value
    // 166.0 J/(mol K); benzene 135.7 J/(mol K) from 82.4 J/(mol K). The method
    // is accurate to a few per cent (benzene is at its edge).
    struct TCase {
        const TFluid* fluid;
        Extended CpG, CpL, accuracy;
    };
    for (const TCase& c :
         {TCase{&cHeptane, 166.0L, 224.7L, 0.025L}, TCase{&cBenzene, 82.4L, 135.7L, 0.05L}}) {
        const TFluid& f = *c.fluid;
        Extended Cp;
        bool outOfRange = false;
        HeatCapacityLiquid(Cp, c.CpG / f.M, 25, f.Tc, f.Omega, f.M, outOfRange);
        ExpectWithin(Cp, c.CpL / f.M, c.accuracy);
        EXPECT_FALSE(outOfRange);
    }
    Extended Cp;
    bool outOfRange = false;
    const TFluid& b = cBenzene;
    const auto TOf = [&b](Extended Tr) { return Tr * (b.Tc + cT0) - cT0; };
    for (Extended Tr : {0.95L + 1E-9L, 0.96L, 0.999L, 0.04L, 0.05L - 1E-9L}) {
        HeatCapacityLiquid(Cp, 1.05L, TOf(Tr), b.Tc, b.Omega, b.M, outOfRange);
        EXPECT_TRUE(IsNA(Cp)) << double(Tr);
    }
    HeatCapacityLiquid(Cp, 1.05L, TOf(0.949L), b.Tc, b.Omega, b.M, outOfRange);
    EXPECT_TRUE(IsAvail(Cp));
    HeatCapacityLiquid(Cp, 1.05L, 25, b.Tc, b.Omega, 0, outOfRange);
    EXPECT_TRUE(IsNA(Cp));
    HeatCapacityLiquid(Cp, NA(), 25, b.Tc, b.Omega, b.M, outOfRange);
    EXPECT_TRUE(IsNA(Cp));
}

TEST(DataSubstances, VetereWatsonGivesTheEnthalpyOfVaporisation) {
    // Benzene: 30.72 kJ/mol at the normal boiling point (Poling et al.,
    // Appendix A), 33.8 kJ/mol at 25 °C. Vetere is accurate to about 2 %.
    const TFluid& b = cBenzene;
    ExpectWithin(CalculateDhv(b.Ts, b.Ts, b.Tc, b.Pc, b.M) * b.M, 30720, 0.02L);
    ExpectWithin(CalculateDhv(25, b.Ts, b.Tc, b.Pc, b.M) * b.M, 33800, 0.025L);
    EXPECT_TRUE(IsNA(CalculateDhv(b.Tc + 1, b.Ts, b.Tc, b.Pc, b.M)));
    EXPECT_TRUE(IsNA(CalculateDhv(b.Tc, b.Ts, b.Tc, b.Pc, b.M))); // 0 at Tc
    EXPECT_TRUE(IsNA(CalculateDhv(25, b.Ts, b.Tc, 0, b.M)));
    EXPECT_TRUE(IsNA(CalculateDhv(25, NA(), b.Tc, b.Pc, b.M)));
}

// ---- critical flow

TEST(DataSubstances, CriticalFlowOfAnIdealGasAsISO9300Gives) {
    ExpectFigure(CalculateCStar(1.4L, 1), 0.68473L, 5);
    EXPECT_EQ(CalculateCStar(1.4L, NA()), CalculateCStar(1.4L, 1));
    EXPECT_EQ(CalculateCStar(1.4L, 0), CalculateCStar(1.4L, 1));
    ExpectFigure(CalculateCStar(1.4L, 0.9L), 0.68473L / std::sqrt(0.9L), 5);
    for (Extended P : {1.0L, 7.5L, 200.0L})
        ExpectFigure(CalculatepStar(1.4L, P), 0.52828L * P, 5);
    for (Extended T : {-50.0L, 0.0L, 350.0L})
        ExpectFigure(CalculatetStar(1.4L, T) + cT0, (T + cT0) / 1.2L, 12);
    // An exponent of 1 is moved off the singularity.
    ExpectFigure(CalculateCStar(1, 1), std::sqrt(std::exp(-1.0L)), 5);
    ExpectFigure(CalculatepStar(1, 10), 10 * std::exp(-0.5L), 5);
    EXPECT_TRUE(IsNA(CalculateCStar(NA(), 1)));
    EXPECT_TRUE(IsNA(CalculatepStar(1.4L, NA())));
    EXPECT_TRUE(IsNA(CalculatetStar(NA(), 20)));
    EXPECT_TRUE(IsNA(CalculatetStar(-1, 20)));
}

// ---- mixture sound velocity

TEST(DataSubstances, MixtureSoundVelocityEndsAtThePurePhases) {
    const Extended P = 5, RhoL = 950, RhoG = 3, cL = 1400, cG = 480, Kappa = 1.3L;
    for (auto f : {+[](Extended x, Extended P, Extended RhoL, Extended RhoG, Extended cL,
                       Extended cG) { return cfMixStoffel(x, P, RhoL, RhoG, cL, cG); },
                   +[](Extended x, Extended P, Extended RhoL, Extended RhoG, Extended cL,
                       Extended cG) { return cfMixTUD(x, P, RhoL, RhoG, cL, cG, 1.3L, 100); }}) {
        EXPECT_EQ(f(100, P, RhoL, RhoG, cL, cG), cG);
        EXPECT_EQ(f(100 * (1 + 1E-10L), P, RhoL, RhoG, cL, cG), cG);
        EXPECT_EQ(f(0, P, RhoL, RhoG, cL, cG), cL);
        EXPECT_EQ(f(0, NA(), NA(), NA(), cL, NA()), cL);
        EXPECT_TRUE(IsNA(f(50, 0, RhoL, RhoG, cL, cG)));
        EXPECT_TRUE(IsNA(f(50, P, RhoL, RhoG, 0, cG)));
        EXPECT_TRUE(IsNA(f(50, P, NA(), RhoG, cL, cG)));
    }
    // A little gas brings the velocity far below both phases'.
    const Extended stoffel = cfMixStoffel(1, P, RhoL, RhoG, cL, cG);
    ASSERT_TRUE(IsAvail(stoffel));
    EXPECT_LT(stoffel, cG);
    for (Extended x : {0.01L, 1.0L, 10.0L, 50.0L, 90.0L, 99.0L}) {
        const Extended alpha = x / 100 * RhoL / (x / 100 * (RhoL - RhoG) + RhoG);
        const Extended rho = alpha * RhoG + (1 - alpha) * RhoL;
        const Extended c = cfMixTUD(x, P, RhoL, RhoG, cL, cG, Kappa, rho);
        ASSERT_TRUE(IsAvail(c)) << double(x);
        EXPECT_LE(c, cL) << double(x);
        EXPECT_GT(c, 0) << double(x);
    }
    // A very light "mixture" would be faster than the liquid: limited to cL.
    EXPECT_EQ(cfMixTUD(0.001L, P, RhoL, RhoG, cL, cG, Kappa, 1E-3L), cL);
    EXPECT_TRUE(IsNA(cfMixTUD(50, P, RhoL, RhoG, cL, cG, Kappa, 0)));
    EXPECT_TRUE(IsNA(cfMixTUD(50, P, RhoL, RhoG, cL, cG, NA(), 100)));
}

// ---- one published value per correlation

// Each method against a measured or tabulated value of a fluid the other tests
// do not use, within the typical error Poling, Prausnitz and O'Connell give
// for the method. Measured values: NIST Chemistry WebBook; constants: Poling et
// al., Appendix A.
TEST(DataSubstances, EachCorrelationMeetsAPublishedValueWithinItsAccuracy) {
    constexpr TFluid h = cHeptane;
    // Ethane and toluene (°C, bar, kg/kmol).
    constexpr Extended cEthaneM = 30.070L;
    constexpr Extended cTolueneTc = 591.75L - cT0, cTolueneOmega = 0.264L, cTolueneM = 92.141L;
    struct TCase {
        const char* method;
        Extended computed, published, accuracy;
    };
    const auto vapourPressure = [](Extended Ts, Extended Omega) {
        Extended Pv;
        bool outOfRange;
        VapourPressure(Pv, Ts, cHeptane.Tc, cHeptane.Pc, cHeptane.Ts, Omega, outOfRange);
        return Pv;
    };
    const Extended ethaneRho = 1E5L * cEthaneM / (8314.4621L * 300) / 0.9925L; // Z 0.9925
    Extended rkNitrogen, costaldHeptane, lgeEthane, lucasMethane, rbToluene;
    bool outOfRange = false;
    DensityVapour(rkNitrogen, 0, 1.01325L, cNitrogen.Tc, cNitrogen.Pc, cNitrogen.M);
    // Critical volume 428 cm³/mol.
    DensityLiquid(costaldHeptane, 25, 1, 0.0609L, h.Tc, h.Pc, h.Omega, h.M / 0.428L, NA(), NA(),
                  outOfRange);
    Viscosity(lgeEthane, 1, 300 - cT0, NA(), cEthaneM, ethaneRho, NA(), NA(), NA(), 0);
    Viscosity(lucasMethane, 1, 300 - cT0, NA(), cMethane.M, NA(), cMethane.Zc, cMethane.Pc,
              cMethane.Tc, 0);
    // Ideal-gas heat capacity 103.7 J/(mol K).
    HeatCapacityLiquid(rbToluene, 103.7L / cTolueneM, 25, cTolueneTc, cTolueneOmega, cTolueneM,
                       outOfRange);
    const TCase cases[] = {
        // Lee–Kesler tables: simple fluid at Tr 1.5, Pr 2.0.
        {"Lee-Kesler Z0", RealgasFactor(TOfTr(1.5L), 2 * cPcR, cTcR, cPcR, 0), 0.8328L, 1E-4L},
        // Standing–Katz chart, read to ±0.01.
        {"Dranchuk-Purvis-Robinson", RealgasFactor(TOfTr(1.5L), 2 * cPcR, cTcR, cPcR, NA()), 0.82L,
         0.012L},
        // n-heptane boils at 98.43 °C; Lee–Kesler 1 to 2 %, Riedel 1 to 2 %.
        {"Lee-Kesler vapour pressure", vapourPressure(NA(), h.Omega), 1.01325L, 0.01L},
        {"Riedel vapour pressure", vapourPressure(h.Ts, NA()), 1.01325L, 0.02L},
        // Nitrogen at 0 °C and 1.01325 bar: 1.2504 kg/m³.
        {"Redlich-Kwong", rkNitrogen, 1.2504L, 0.002L},
        // n-heptane at 25 °C: 679.5 kg/m³; COSTALD about 1 %.
        {"COSTALD", costaldHeptane, 679.5L, 0.01L},
        // Ethane at 300 K and 1 bar: 9.38 µPa s; Lee–Gonzalez–Eakin 2 to 4 %.
        {"Lee-Gonzalez-Eakin", lgeEthane, 9.38E-6L, 0.03L},
        // Methane at 300 K and 1 bar: 11.18 µPa s; Lucas 1 to 3 % for non-polar gases.
        {"Lucas", lucasMethane, 11.18E-6L, 0.02L},
        // Toluene at 25 °C: 157.1 J/(mol K); Rowlinson–Bondi a few per cent.
        {"Rowlinson-Bondi", rbToluene * cTolueneM, 157.1L, 0.025L},
        // n-heptane: 31.77 kJ/mol at its normal boiling point and 36.57 kJ/mol at
        // 25 °C; Vetere about 2 %, Watson's extrapolation a little more.
        {"Vetere", CalculateDhv(h.Ts, h.Ts, h.Tc, h.Pc, h.M) * h.M, 31770, 0.02L},
        {"Watson", CalculateDhv(25, h.Ts, h.Tc, h.Pc, h.M) * h.M, 36570, 0.025L},
        // ISO 9300, ideal gas of κ 1.4.
        {"critical flow function", CalculateCStar(1.4L, 1), 0.68473L, 1E-5L},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.method);
        ExpectWithin(c.computed, c.published, c.accuracy);
    }
}

} // namespace

} // namespace uDataSubstancesTest
