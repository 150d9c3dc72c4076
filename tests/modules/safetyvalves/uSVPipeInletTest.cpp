#include "modules/safetyvalves/uSVPipe.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSVPipeInletTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr Extended cPi = std::numbers::pi_v<Extended>;

void ExpectRelative(Extended actual, Extended expected, Extended tolerance) {
    ASSERT_TRUE(IsAvail(actual)) << "expected " << double(expected);
    EXPECT_NEAR(double(actual / expected), 1.0, double(tolerance))
        << double(actual) << " vs " << double(expected);
}

// A viscous oil in a 50 mm inlet pipe of a valve set at 10 bar discharging
// to 1 bar: 1 kg/s at 870 kg/m³ and 0.1 Pa·s runs laminar (Re ≈ 255).
void OilInlet(tFeedingPipe& p) {
    p.SetUsePipe(true);
    p.SetCalculatedPhase(cpLiquid);
    p.SetPA(10);
    p.Setpu(1);
    p.Setp1(11);
    p.Setrho2(870);
    p.SetetaM(0.1L);
    p.SetD2(50);
    p.Setk(0.03L);
    p.SetQmmax(3600);
}

// The oil's mean velocity in m/s, from the volume flow and the pipe's area.
Extended OilVelocity() {
    return 1 / 870.0L / (cPi * 0.05L * 0.05L / 4);
}

// A gas valve at a relieving pressure of 10 bar with a 500 mm² seat and a
// coefficient of 0.8 on a 50 mm inlet pipe.
void GasInlet(tFeedingPipe& p, Extended pu) {
    p.SetUsePipe(true);
    p.SetCalculatedPhase(cpGas);
    p.SetPA(10);
    p.Setpu(pu);
    p.Setp1(10);
    p.SetkappaM(1.4L);
    p.SetD2(50);
    p.SetA0(500);
    p.SetAlphaW(0.8L);
    p.Setrho2(11.7L);
    p.SetetaM(1.8E-5L);
    p.Setk(0.05L);
    p.SetQmmax(8000);
}

} // namespace

// The allowed loss of an inlet pipe is 3 % of the set pressure above the
// back pressure (the inlet-loss rule of API 520 Part II and ISO 4126-9),
// whatever percentage was entered.
TEST(FeedingPipe, AllowedLossIsThreePercentOfSetPressureAboveBackPressure) {
    struct Case {
        Extended PA, pu, dpProcent;
        bool UsePipe;
        Extended dpmax; // NA: undefined
    };
    const Case cases[] = {
        {10, 1, NA(), true, 0.27L},
        {10, 1, 10, true, 0.27L},
        {7.5L, 1.01325L, 15, true, 0.1946025L},
        {10, 0, NA(), true, NA()},
        {0, 1, NA(), true, NA()},
        {-2, 1, NA(), true, NA()},
        {10, NA(), NA(), true, NA()},
        {10, 1, NA(), false, NA()},
    };
    for (const Case& c : cases) {
        tFeedingPipe p;
        p.SetCalculatedPhase(cpLiquid);
        p.SetUsePipe(c.UsePipe);
        p.SetPA(c.PA);
        p.Setpu(c.pu);
        p.SetdpProcent(c.dpProcent);
        EXPECT_EQ(p.GetdpProcent(), 3);
        if (IsNA(c.dpmax)) {
            EXPECT_TRUE(IsNA(p.Getdpmax())) << double(c.PA) << " " << double(c.pu);
        } else {
            ExpectRelative(p.Getdpmax(), c.dpmax, 1E-15L);
        }
    }
}

TEST(FeedingPipe, WithoutThePipeNeitherLossNorAllowedLossIsKnown) {
    tFeedingPipe p;
    OilInlet(p);
    p.Setl(10);
    ASSERT_TRUE(IsAvail(p.Getdp()));
    p.SetUsePipe(false);
    EXPECT_TRUE(IsNA(p.Getdpmax()));
    EXPECT_TRUE(IsNA(p.Getdp()));
    // Without a loss the pipe's upstream end is at the back pressure.
    EXPECT_EQ(p.Getp1i(), 1);
}

// A pipe whose length is not known is taken to use up the allowed loss.
TEST(FeedingPipe, PipeWithoutLengthReportsTheAllowedLoss) {
    for (teCalculatedPhase phase : {cpLiquid, cpGas}) {
        tFeedingPipe p;
        GasInlet(p, 1);
        p.SetCalculatedPhase(phase);
        EXPECT_TRUE(IsNA(p.GetzetaL()));
        ExpectRelative(p.Getdp(), 0.27L, 1E-15L);
        ExpectRelative(p.Getp1i(), 1.27L, 1E-15L);
    }
}

// Laminar flow of the oil: the straight pipe's loss is the Hagen–Poiseuille
// loss 32·η·l·u/D², the fittings add ζ·ρ·u²/2, and the allowed resistance is
// the allowed loss over the dynamic pressure.
TEST(FeedingPipe, LiquidLossAndAllowedResistanceOfALaminarOilFlow) {
    const Extended u = OilVelocity();
    const Extended dynamic = 870 * u * u / 2; // Pa
    const Extended poiseuillePerMetre = 32 * 0.1L * u / (0.05L * 0.05L);
    struct Case {
        Extended l, ZetaI;
    };
    for (const Case& c : {Case{10, NA()}, Case{10, 2}, Case{25, 0.5L}}) {
        tFeedingPipe p;
        OilInlet(p);
        p.Setl(c.l);
        p.SetZetaI(c.ZetaI);
        ExpectRelative(p.Getu(), u, 1E-7L); // the velocity factor is kept to 8 digits
        ExpectRelative(p.Getlambda(), 64 / p.GetRe(), 1E-15L);
        const Extended zi = IsAvail(c.ZetaI) ? c.ZetaI : 0;
        ExpectRelative(p.Getdp(), (poiseuillePerMetre * c.l + zi * dynamic) / 1E5L, 1E-7L);
        ExpectRelative(p.GetzetaZ(), 0.27L * 1E5L / dynamic, 1E-7L);
        // The allowed length is where the Hagen–Poiseuille loss and the
        // fittings reach the allowed loss.
        ExpectRelative(p.Getlmax(), (0.27L * 1E5L - zi * dynamic) / poiseuillePerMetre, 1E-7L);
    }
}

// At the allowed length the loss is the allowed loss, and the lengths scale
// with the velocity at the allowed loss when a pressure difference for the
// velocity is given.
TEST(FeedingPipe, LiquidPipeOfTheAllowedLengthUsesUpTheAllowedLoss) {
    tFeedingPipe p;
    OilInlet(p);
    p.SetZetaI(1.5L);
    const Extended lmax = p.Getlmax();
    p.Setl(lmax);
    ExpectRelative(p.Getdp(), p.Getdpmax(), 1E-12L);

    // The velocity rises with the square root of the available drop.
    p.Setpae(0.5L);
    const Extended ratio = std::sqrt((11 - 1.27L) / (11 - 1.5L));
    ExpectRelative(p.GetuZ(), p.Getu() * ratio, 1E-15L);
    // Laminar: the friction factor at that velocity falls in proportion.
    ExpectRelative(p.Getlmax(), lmax * ratio, 1E-12L);
}

// The allowed resistance of a gas inlet: with pu 1, p1 10 and dpmax 0.27 bar
// the share f is 0.03·(1 − 1.27/10) = 0.02619 and the pressure ratio r is
// 0.127/0.973 = 0.130524, below the critical 0.528282 of κ 1.4, so
// K = 2·1.2⁶ = 5.971968; x = 0.9·A(50 mm)/(0.8·500 mm²) = 4.417865. With pu 6
// the ratio 0.619433 is above it: K = 0.4/(r^(1/0.7) − r^(1.2/0.7)) = 6.199612.
TEST(FeedingPipe, GasAllowedResistanceBelowAndAboveTheCriticalRatio) {
    struct Case {
        Extended pu, dpmax, f, K;
    };
    for (const Case& c :
         {Case{1, 0.27L, 0.02619L, 5.971968L}, Case{6, 0.12L, 0.01164L, 6.1996118L}}) {
        tFeedingPipe p;
        GasInlet(p, c.pu);
        ExpectRelative(p.Getdpmax(), c.dpmax, 1E-15L);
        const Extended x = 0.9L * cPi * 2500 / 4 / (0.8L * 500);
        const Extended expected = c.f * (c.K * x * x - 1) / 1.4L * (1 + 1.5L * c.f + 2 * c.f * c.f);
        ExpectRelative(p.GetzetaZ(), expected, 1E-7L);
        ExpectRelative(
            tFeedingPipe::CalculateZetaZGas(c.pu, 10, c.dpmax, 3, cPi * 625, 500, 0.8L, 1.4L),
            expected, 1E-7L);
    }
    EXPECT_TRUE(IsNA(tFeedingPipe::CalculateZetaZGas(1, 10, 0.27L, 3, NA(), 500, 0.8L, 1.4L)));
}

// A gas inlet's loss is the allowed loss scaled by the pipe's share of the
// allowed resistance; from the allowed length on it is not known.
TEST(FeedingPipe, GasLossScalesWithTheLengthUpToTheAllowedLength) {
    tFeedingPipe probe;
    GasInlet(probe, 1);
    const Extended lmax = probe.Getlmax();
    ASSERT_GT(lmax, 0);
    struct Case {
        Extended share, ZetaI;
    };
    for (const Case& c : {Case{0.5L, NA()}, Case{0.25L, 0.4L}, Case{1, NA()}, Case{1.5L, NA()}}) {
        tFeedingPipe p;
        GasInlet(p, 1);
        p.SetZetaI(c.ZetaI);
        const Extended zi = IsAvail(c.ZetaI) ? c.ZetaI : 0;
        const Extended zetaZ = p.GetzetaZ();
        const Extended l = c.share * p.Getlmax();
        p.Setl(l);
        if (c.share >= 1) {
            EXPECT_TRUE(IsNA(p.Getdp())) << double(c.share);
            continue;
        }
        ExpectRelative(p.Getdp(), 0.27L * (c.share * (zetaZ - zi) + zi) / zetaZ, 1E-12L);
    }
}

TEST(FeedingPipe, AllowedLengthAtTheLimitsOfTheAllowedResistance) {
    // A set pressure below the back pressure allows a negative loss: no length.
    tFeedingPipe p;
    OilInlet(p);
    p.SetPA(0.5L);
    EXPECT_LT(p.GetzetaZ(), 0);
    EXPECT_EQ(p.Getlmax(), 0);
    // Fittings beyond the allowed resistance leave no length to tell.
    OilInlet(p);
    ASSERT_GT(p.GetzetaZ(), 0);
    p.SetZetaI(p.GetzetaZ() * 1.01L);
    EXPECT_TRUE(IsNA(p.Getlmax()));
}

TEST(FeedingPipe, TwoPhaseOrSaturatedMediumHasNeitherResistanceNorLoss) {
    for (teCalculatedPhase phase : {cpZweiPhasig, cpSaturated, cpSolid, cpUndef}) {
        tFeedingPipe p;
        OilInlet(p);
        p.Setl(10);
        p.SetCalculatedPhase(phase);
        EXPECT_TRUE(IsNA(p.GetzetaZ())) << int(phase);
        EXPECT_TRUE(IsNA(p.Getdp())) << int(phase);
    }
}

// Rated for the required flow, the pipe carries qm and the valve's
// coefficient falls with qm/Qmmax; without qm it stays at the maximum flow.
TEST(FeedingPipe, RequiredFlowWithoutQmUsesTheMaximumFlow) {
    tFeedingPipe p;
    GasInlet(p, 1);
    const Extended uMax = p.Getu();
    const Extended zetaMax = p.GetzetaZ();
    p.SetqmType(qtQmdes);
    EXPECT_EQ(p.GetQmX(), 8000);
    EXPECT_EQ(p.GetAlphaX(), 0.8L);
    EXPECT_EQ(p.Getu(), uMax);
    EXPECT_EQ(p.GetzetaZ(), zetaMax);

    p.Setqm(6000);
    EXPECT_EQ(p.GetQmX(), 6000);
    ExpectRelative(p.GetAlphaX(), 0.6L, 1E-15L);
    ExpectRelative(p.Getu(), uMax * 0.75L, 1E-15L);
    const Extended zeta = p.GetzetaZ();
    EXPECT_GT(zeta, zetaMax);
    // A new maximum flow changes the coefficient in use, and with it the
    // allowed resistance.
    p.SetQmmax(12000);
    ExpectRelative(p.GetAlphaX(), 0.4L, 1E-15L);
    EXPECT_GT(p.GetzetaZ(), zeta);

    // Also when nothing but the allowed resistance was read.
    tFeedingPipe g;
    GasInlet(g, 1);
    g.SetqmType(qtQmdes);
    g.Setqm(6000);
    EXPECT_EQ(g.GetzetaZ(), zeta);
    g.SetQmmax(12000);
    EXPECT_EQ(g.GetzetaZ(), p.GetzetaZ());
}

// Results follow every input they are computed from, also after they were
// read once.
TEST(FeedingPipe, ResultsFollowTheirInputsAfterAFirstRead) {
    tFeedingPipe p;
    OilInlet(p);
    p.Setl(10);
    const Extended zetaZ = p.GetzetaZ();
    const Extended dp = p.Getdp();
    p.Setrho2(435);
    EXPECT_EQ(p.GetrhoM(), 435);
    ExpectRelative(p.Getu(), 2 * OilVelocity(), 1E-7L);
    ExpectRelative(p.GetzetaZ(), zetaZ / 2, 1E-8L);
    // Laminar: the loss grows with the velocity alone.
    ExpectRelative(p.Getdp(), 2 * dp, 1E-8L);

    // A gas pipe's loss follows the allowed length, which follows the
    // velocity at the allowed loss.
    tFeedingPipe g;
    GasInlet(g, 1);
    g.Setl(0.5L * g.Getlmax());
    const Extended dpGas = g.Getdp();
    g.Setpae(0.05L);
    // A lower velocity at the allowed loss: more friction, a shorter
    // allowed length, a larger share of the allowed loss.
    EXPECT_LT(g.GetuZ(), g.Getu());
    EXPECT_GT(g.Getdp(), dpGas);
}

TEST(FeedingPipe, ChangesNotifyOnceAndOverruledLossStands) {
    tFeedingPipe p;
    OilInlet(p);
    p.Setl(10);
    int notified = 0;
    p.OnResultsChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &p);
        ++notified;
    };
    p.Setl(12);
    p.Setl(12);
    // Equal to the comparison digits, and a temperature compared in kelvin.
    p.Setl(12.000000000001L);
    EXPECT_EQ(notified, 1);
    // 0 °C and 10⁻¹⁰ °C differ to 11 digits, 273.15 K and 273.1500000001 K do not.
    p.Sett1(0);
    p.Sett1(1E-10L);
    EXPECT_EQ(notified, 2);

    const Extended dp = p.Getdp();
    p.Setdp(0.5L, true);
    EXPECT_EQ(notified, 3);
    EXPECT_EQ(p.Getdp(), 0.5L);
    EXPECT_EQ(p.Getp1i(), 1.5L);
    p.Setl(20);
    EXPECT_EQ(p.Getdp(), 0.5L);
    // Clearing the flag recalculates on the next read.
    p.Setdp(0.7L, false);
    EXPECT_FALSE(p.CalcSet().GetIsOverruled(tCustomSVPipe::ixdp));
    ExpectRelative(p.Getdp(), dp * 20 / 12, 1E-12L);
    ExpectRelative(p.Getp1i(), 1 + p.Getdp(), 1E-15L);
    p.Setp1i(3, true);
    EXPECT_EQ(p.Getp1i(), 3);
}

TEST(FeedingPipe, HandlerChangesDoNotNotifyAgain) {
    tFeedingPipe p;
    int notified = 0;
    p.OnResultsChange = [&](QObject*) {
        ++notified;
        p.Setpu(2);
    };
    p.Setpu(1);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(p.Getpu(), 2);
    EXPECT_TRUE(p.GetActive());
}

} // namespace uSVPipeInletTest
