/*
 * Checks a second valve noise engine, which carries a level from the inside of the pipe to the
 * outside band by band. Operating data and pipe data go in through setters; the tests then follow
 * the chain from the acoustic efficiency over the internal level, its octave spectrum and the
 * pipe's sound reduction to the external power and pressure levels. Expected numbers are built up
 * independently in plain double arithmetic. Results are kept until an input changes, and one
 * undefined link must make the later links undefined too.
 */
#include "modulebase/uVDMA89.h"

#include "base/declarations/MathUtil.h"
#include "core/document/CalcSet.h"
#include "modulebase/UDBControlValveInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uVDMA89Test {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

double lg(double x) {
    return std::log10(x);
}

// A valve whose coefficient curves rise with the opening: f1 = −6 + KvKvs.
class TCoefficientCurves : public tValveDescription {
public:
    // Just one coefficient has a curve, so the others must fall back on their written values.
    bool GetCurveValid(teVMs Kind) const override { return Kind == vmF1; }
    Extended GetCurveValue(teVMs, Extended X, bool& OutOfRange) const override {
        OutOfRange = false;
        return -6 + X;
    }
};

void SetDifferences(tShortSpectrum& s, Extended d) {
    // Each entry is the step from its band to the next one, so the last band, 8000 Hz, has none.
    for (int h = hz500; h <= hz4000; ++h)
        s.SetValues(teHertz(h), d);
}

// A gas point through a DN 100 valve into a steel pipe.
void SetGas(tVDMA89& e) {
    e.SetPhase(phGas);
    e.Setqm(5000);
    e.Setp1(10);
    e.Setp2(5);
    e.Sett1(20);
    e.Setrho1(11.9L);
    e.Setkappa1(1.4L);
    e.SetxCr(0.47L);
    e.Setkv(50);
    e.Setkvs(100);
    e.SetcF2(340);
    e.SetDNV(100);
    e.SetDiP(100);
    e.SetcPipe(5000);
    e.SetrhoP(7850);
    e.Settp(5);
    e.SetLowNoiseDesign(lnSilentPack);
    // Without these steps the internal spectrum, and with it each external level, would be
    // undefined.
    SetDifferences(e.dLGasSpectrum(), 3);
}

TEST(VDMA89Coefficients, RelativeFlowCoefficientIsLimited) {
    tVDMA89 e;
    // 0.75 stands in while nothing is written; written values are limited to 0 … 1.
    EXPECT_DOUBLE_EQ(double(e.KvKvs()), 0.75);
    e.SetKvKvs(1.3L);
    EXPECT_DOUBLE_EQ(double(e.KvKvs()), 1);
    e.SetKvKvs(-0.2L);
    EXPECT_DOUBLE_EQ(double(e.KvKvs()), 0);
    e.SetKvKvs(0.4L);
    EXPECT_DOUBLE_EQ(double(e.KvKvs()), 0.4);
}

TEST(VDMA89Coefficients, LowNoiseConstantsCurvesAndWrittenValues) {
    tVDMA89 e;
    e.SetPhase(phLiquid);
    e.Setp1(10);
    e.Setp2(5);
    e.Setpv1(1);
    e.Setf1(-5);
    e.Setf2(0.5L);
    e.Setg1(-4);
    e.Setg2(1);
    // Without a valve description the coefficients cannot be read.
    EXPECT_TRUE(IsNA(e.f1()));

    // A description without curves is enough for the written coefficients to be used.
    tValveDescription plain;
    e.SetValveDescription(&plain);
    e.Setf1(-5.5L); // a new write is read again
    EXPECT_DOUBLE_EQ(double(e.f1()), -5.5);
    e.Setf1(-5);
    EXPECT_DOUBLE_EQ(double(e.f1()), -5);
    EXPECT_DOUBLE_EQ(double(e.f2()), 0.5);
    EXPECT_DOUBLE_EQ(double(e.g1()), -4);
    EXPECT_DOUBLE_EQ(double(e.g2()), 1);
    // The efficiency is 10^f1·x^f2 with x = (10 − 5)/(10 − 1).
    EXPECT_NEAR(double(e.etaL()), 1E-5 * std::sqrt(5.0 / 9.0), 1E-15);

    for (teLowNoiseDesign design : {lnSilentPack, lnPerforatedPlug, lnUserDefined}) {
        e.SetLowNoiseDesign(design);
        // A low-noise design fixes all four coefficients, so the written −2 must have no effect.
        // With f2 = 0 the efficiency is 10⁻⁷ at any pressure ratio.
        e.Setf1(-2);
        EXPECT_DOUBLE_EQ(double(e.f1()), -7);
        EXPECT_DOUBLE_EQ(double(e.f2()), 0);
        EXPECT_DOUBLE_EQ(double(e.g1()), -3);
        EXPECT_DOUBLE_EQ(double(e.g2()), 0.8);
        EXPECT_NEAR(double(e.etaL()), 1E-7, 1E-20);
    }

    TCoefficientCurves curves;
    // The design has to go first, since its constants would win over the curve. The curve then
    // gives −6 + 0.5 = −5.5, which cannot be the written value, as that is −2 now.
    e.SetLowNoiseDesign(lnNone);
    e.SetValveDescription(&curves);
    e.SetKvKvs(0.5L);
    EXPECT_DOUBLE_EQ(double(e.f1()), -5.5);
    EXPECT_DOUBLE_EQ(double(e.f2()), 0.5); // no curve: the written value
}

TEST(VDMA89VenaContracta, MachNumberAndSpeedOfSound) {
    EXPECT_NEAR(double(tVDMA89::CalculateMaVC(phGas, 0.5L, 0.47L, 1.4L)),
                std::sqrt(lg(0.5) / lg(0.53)), 1E-12);
    // Limited to √((κ + 1)/(κ − 1)) = √6.
    EXPECT_NEAR(double(tVDMA89::CalculateMaVC(phGas, 0.9999999L, 0.47L, 1.4L)), std::sqrt(6.0),
                1E-12);
    EXPECT_TRUE(IsNA(tVDMA89::CalculateMaVC(phLiquid, 0.5L, 0.47L, 1.4L)));
    EXPECT_TRUE(IsNA(tVDMA89::CalculateMaVC(phGas, 0.5L, NA(), 1.4L)));

    // zyn 0.4, FL² 0.8: xA 0.52, xB 0.8, xM 0.66.
    const Extended cf1 = 1200;
    struct Case {
        Extended xn;
        double factor;
    };
    // Up to xA the full speed applies, from xB on one sixth of it, with a straight line between.
    // At xM, halfway, the factor is 1 − 5/12, so 1200 m/s drop to 700 m/s.
    for (Case c : {Case{0.3L, 1.0}, Case{0.52L, 1.0}, Case{0.66L, 1 - 5.0 / 6 * 0.5},
                   Case{0.8L, 1.0 / 6}, Case{0.9L, 1.0 / 6}})
        EXPECT_NEAR(double(tVDMA89::CalculateCfc(phLiquid, c.xn, cf1, 340, 0.4L, 0.8L)),
                    1200 * c.factor, 1E-9)
            << double(c.xn);
    EXPECT_NEAR(double(tVDMA89::CalculateCfc(phLiquid, 0.66L, cf1, 340, 0.4L, 0.8L)) / 1200, 0.58,
                0.005);
    // For a gas the cavitation factor plays no part and the fourth argument is returned as it is.
    EXPECT_DOUBLE_EQ(double(tVDMA89::CalculateCfc(phGas, 0.66L, cf1, 340, 0.4L, 0.8L)), 340);

    // A liquid without a speed of sound takes water's.
    tVDMA89 e;
    e.SetPhase(phLiquid);
    EXPECT_DOUBLE_EQ(double(e.cfc()), 1470);
}

TEST(VDMA89Spectrum, BandsFromTheInternalLevelAndTheDifferences) {
    tSpectrum Lwi(nullptr, 0);
    tShortSpectrum d(nullptr, 0);
    SetDifferences(d, 3);
    d.SetValues(hz8000, 7); // ignored
    EXPECT_DOUBLE_EQ(double(d.Values(hz8000)), 0);
    tVDMA89::CalculateLwiSpectrum(Lwi, 100, d);
    // The steps fix the shape of the spectrum, and the condition that the bands sum to the given
    // level fixes its height.
    for (int h = hz1000; h <= hz8000; ++h)
        EXPECT_NEAR(double(Lwi.Values(teHertz(h)) - Lwi.Values(teHertz(h - 1))), 3, 1E-12);
    EXPECT_NEAR(double(Lwi.Sum()), 100, 1E-12);

    SetDifferences(d, 0);
    tVDMA89::CalculateLwiSpectrum(Lwi, 100, d);
    for (int h = hz500; h <= hz8000; ++h)
        EXPECT_NEAR(double(Lwi.Values(teHertz(h))), 100 - 10 * lg(5), 1E-12);

    // All bands depend on all steps through the common sum, so one missing step also clears the
    // band below it.
    d.SetValues(hz2000, NA());
    tVDMA89::CalculateLwiSpectrum(Lwi, 100, d);
    EXPECT_TRUE(IsNA(Lwi.Values(hz500)));
    EXPECT_TRUE(IsNA(Lwi.Sum()));
}

TEST(VDMA89Levels, GasChainFromEfficiencyToExternalLevels) {
    tVDMA89 e;
    SetGas(e);
    const double Ma = std::sqrt(lg(0.5) / lg(0.53));
    EXPECT_NEAR(double(e.MaVC()), Ma, 1E-12);
    // The silent pack fixes the exponents −3 and 0.8; Ma² ≈ 1.09 makes the efficiency about
    // 1.07·10⁻³.
    const double eta = 1E-3 * std::pow(Ma * Ma, 0.8);
    EXPECT_NEAR(double(e.etaL()), eta, 1E-15);
    // Above 1 the Mach number counts as 1.
    EXPECT_GT(Ma, 1);
    // The limit holds for the stream power, about 68 kW. The efficiency above and the internal
    // level below keep the unlimited Ma² ≈ 1.09.
    EXPECT_NEAR(double(e.Wm()), 5000 / 3600.0 * 10 * 1E5 * 1.4 * 0.001 / (2.4 * 11.9), 1E-9);
    // The two level terms belong to the liquid calculation and stay undefined for a gas.
    EXPECT_TRUE(IsNA(e.La1()));
    EXPECT_TRUE(IsNA(e.La2()));
    // The silent pack's correction is added.
    const double Lwi =
        10 * lg(5000 * 10 * Ma * Ma * eta * 1.4 / (2.4 * 11.9)) + 134.4 + double(e.dLaLN());
    EXPECT_NEAR(double(e.Lwi()), Lwi, 1E-9);
    EXPECT_NEAR(double(e.LwiSpectrum().Sum()), Lwi, 1E-9);

    // The inner diameter enters in metres: 5000/(π·0.1) ≈ 15915 Hz.
    const double fr = 5000 / (std::numbers::pi * 0.1);
    EXPECT_NEAR(double(e.fr()), fr, 1E-9);
    const double rho2 = 11.9 / 2;
    const double f = 2000;
    const double Rr2000 = 10 + 10 * lg(5000 * 7850 * 5 / (340 * rho2 * 100)) +
                          10 * lg(std::pow(fr / (5 * f), 3) + 5 * f / fr);
    EXPECT_NEAR(double(e.RrSpectrum().Values(hz2000)), Rr2000, 1E-9);

    const double A = 10 * lg(4 * 2000 / 100.0), B = 10 * lg(std::numbers::pi * 2 * 2.1);
    const double t = std::pow(10, -Rr2000 / 10) * 17.37 * 2000 / 200;
    // The band's power level has a lower limit of 7 dB and the pressure level derived from it one
    // of 5 dB, so both limits are part of the expected values.
    const double W = std::max(7.0, double(e.LwiSpectrum().Values(hz2000)) - t - Rr2000 + A + 1.2);
    EXPECT_NEAR(double(e.LwAaSpectrum().Values(hz2000)), W, 1E-9);
    EXPECT_NEAR(double(e.LpAaSpectrum().Values(hz2000)), std::max(5.0, W - B), 1E-9);
    EXPECT_NEAR(double(e.LwAa()), double(e.LwAaSpectrum().Sum()), 1E-12);
    EXPECT_NEAR(double(e.LpAa()), std::max(20.0, double(e.LpAaSpectrum().Sum())), 1E-12);

    // A missing band difference clears the chain.
    e.dLGasSpectrum().SetValues(hz1000, NA());
    EXPECT_TRUE(IsNA(e.LwiSpectrum().Values(hz500)));
    EXPECT_TRUE(IsNA(e.LwAa()));
    EXPECT_TRUE(IsNA(e.LpAa()));
    // Putting the one step back must revive the whole chain, so a change in the spectrum has to
    // reach the final level.
    e.dLGasSpectrum().SetValues(hz1000, 3);
    EXPECT_TRUE(IsAvail(e.LpAa()));

    // A zero diameter would divide by 0; it must give undefined, not an infinite frequency that
    // runs on into the levels.
    e.SetDiP(0);
    EXPECT_TRUE(IsNA(e.fr()));
    EXPECT_TRUE(IsNA(e.LwAa()));
    EXPECT_TRUE(IsNA(e.LpAa()));
}

TEST(VDMA89Levels, ExternalBandsAndLevelHaveLowerLimits) {
    tVDMA89 e;
    SetGas(e);
    e.SetdLaCo(-200);
    for (int h = hz500; h <= hz8000; ++h)
        EXPECT_DOUBLE_EQ(double(e.LpAaSpectrum().Values(teHertz(h))), 5);
    // Five bands at their limit of 5 dB sum to about 12 dB, so 20 shows the separate limit of the
    // total.
    EXPECT_DOUBLE_EQ(double(e.LpAa()), 20);
}

TEST(VDMA89Levels, LiquidLevelTermsAndStreamPower) {
    tVDMA89 e;
    e.SetPhase(phLiquid);
    e.Setqm(36000);
    e.Setp1(10);
    e.Setp2(4);
    e.Setpv1(1);
    e.Setrho1(1000);
    e.Setfl2(0.8L);
    e.Setzy(0.4L);
    e.SetLowNoiseDesign(lnSilentPack);
    const double x = 6.0 / 9.0;
    // Δp = min(6, 9.05·0.8)
    const double W = 10 * 6 * 1E5 * 0.001 / 1000;
    EXPECT_TRUE(IsNA(e.MaVC()));
    EXPECT_NEAR(double(e.Wm()), W / 0.8, 1E-12);
    // Efficiency 10⁻⁷ times 6000 W over 10⁻¹² W gives about 87.8 dB.
    EXPECT_NEAR(double(e.La1()), 10 * lg(1E-7 * W * 1000 / 1E-12), 1E-9);
    const double La2 =
        180 * lg(0.6 / (1 - x)) * std::pow(0.4, 0.0625) * std::pow(1 - x, 0.8) / std::pow(x, 0.4);
    // x = 0.667 lies above zy = 0.4, so the cavitation term applies and adds about 21.2 dB.
    EXPECT_NEAR(double(e.La2()), La2, 1E-9);
    EXPECT_NEAR(double(e.Lwi()), double(e.La1() + e.dLaLN()) + La2, 1E-9);
    EXPECT_NEAR(double(e.dLaCF()), 10 * lg(1 / 0.8), 1E-12);

    // Below the onset no second term.
    e.Setzy(0.7L);
    EXPECT_TRUE(IsNA(e.La2()));
    EXPECT_NEAR(double(e.Lwi()), double(e.La1() + e.dLaLN()), 1E-12);
}

} // namespace

namespace {

TEST(VDMA89Cache, ChangesReachCachedResultsAndEqualWritesDoNot) {
    tVDMA89 e;
    e.SetPhase(phLiquid);
    e.Setcf1(1200);
    e.Setp1(10);
    e.Setp2(4);
    e.Setpv1(1);
    e.Setfl2(0.8L);
    e.Setzy(0.4L);
    const double x = 6.0 / 9.0;
    // This read also makes the result valid, which the check after the equal write relies on.
    EXPECT_LT(double(e.cfc()), 1200);
    EXPECT_GT(double(e.cfc()), 200);
    e.Setfl2(0.8L);
    EXPECT_TRUE(e.CalcSet().GetValid(tVDMA89::ciCfc));
    // FL² below xn: fully developed cavitation.
    e.Setfl2(0.6L);
    EXPECT_LT(0.6, x);
    EXPECT_NEAR(double(e.cfc()), 200, 1E-9);
    // The sixth of the new speed, 1500/6 = 250, shows that the stored 200 was dropped.
    e.Setcf1(1500);
    EXPECT_NEAR(double(e.cfc()), 250, 1E-9);
}

} // namespace

} // namespace uVDMA89Test
