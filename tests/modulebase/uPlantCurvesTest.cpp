// Plant curves through the operating points: the parabola fits, the limits of
// the flow, the onset of evaporation, the bridge at point 2 and the engine's
// values at a flow, with numbers worked by hand.
#include "modulebase/uPlantCurves.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uPlantCurvesTest {

using MathUtil::IsNA;
using MathUtil::NA;
using uPlantCurves::tCharacteristics;

namespace {

constexpr double cTol = 1E-9;

tQuadCurves SetThrough(Extended q1, Extended q2) {
    tQuadCurves set;
    set.SetMassValues(q1, q2);
    return set;
}

// Three points on one parabola each: p1 = 10 − 0.0002·q², p2 = 2 + 0.0004·q².
void EnterThreePoints(tCharacteristics& e) {
    e.SetNoOfValidOps(3);
    e.Setqm1(100);
    e.Setqm2(50);
    e.Setqm3(25);
    e.Setp11(8);
    e.Setp12(9.5L);
    e.Setp13(9.875L);
    e.Setp21(6);
    e.Setp22(3);
    e.Setp23(2.25L);
}

// Two points at 100 and 50 with their inlet and outlet pressures.
void EnterTwoPoints(tCharacteristics& e, Extended p11, Extended p12, Extended p21, Extended p22) {
    e.SetNoOfValidOps(2);
    e.Setqm1(100);
    e.Setqm2(50);
    e.Setp11(p11);
    e.Setp12(p12);
    e.Setp21(p21);
    e.Setp22(p22);
}

} // namespace

// ---- tQuadCurves ----------------------------------------------------------------------

TEST(tQuadCurves, TheFlowsMustBeDefinedAndStrictlyFalling) {
    struct TCase {
        Extended q1, q2;
        bool Valid, CurveValid;
    } const cases[] = {{10, 5, true, true},
                       {5, 5, false, false},
                       {5, 10, false, false},
                       {NA(), 5, false, false},
                       {10, NA(), false, false},
                       // q1² = q2²: no curve can be fitted.
                       {10, -10, true, false}};
    for (const TCase& c : cases) {
        tQuadCurves set;
        EXPECT_EQ(set.SetMassValues(c.q1, c.q2), c.Valid) << double(c.q1) << " " << double(c.q2);
        EXPECT_EQ(set.Valid(), c.Valid);
        set.SetCurveValues(qcPressure1, 10, 4);
        EXPECT_EQ(set.Curve(qcPressure1).valid, c.CurveValid);
        EXPECT_EQ(IsNA(set.GetCurveValue(qcPressure1, 0)), !c.CurveValid);
        if (!c.Valid) {
            EXPECT_TRUE(IsNA(set.GetQax()));
        }
    }
}

TEST(tQuadCurves, AnUndefinedFlowKeepsTheStoredFlows) {
    tQuadCurves set = SetThrough(10, 5);
    EXPECT_FALSE(set.SetMassValues(NA(), 3));
    EXPECT_DOUBLE_EQ(double(set.q1()), 10);
    EXPECT_DOUBLE_EQ(double(set.q2()), 5);
}

TEST(tQuadCurves, OneCurveRunsThroughBothPoints) {
    // q1 = 10, q2 = 5: q1² − q2² = 75.
    struct TCase {
        Extended x1, x2, x0, c;
    } const cases[] = {
        {10, 4, 2, 0.08L}, {4, 10, 12, -0.08L}, {7, 7, 7, 0}, {0, 0, 0, 0}, {-3, 0, 1, -0.04L}};
    for (const TCase& k : cases) {
        tQuadCurves set = SetThrough(10, 5);
        set.SetCurveValues(qcPressure2, k.x1, k.x2);
        ASSERT_TRUE(set.Curve(qcPressure2).valid) << double(k.x1);
        EXPECT_NEAR(double(set.GetX0(qcPressure2)), double(k.x0), cTol);
        EXPECT_NEAR(double(set.GetC(qcPressure2)), double(k.c), cTol);
        EXPECT_NEAR(double(set.GetCurveValue(qcPressure2, 10)), double(k.x1), cTol);
        EXPECT_NEAR(double(set.GetCurveValue(qcPressure2, 5)), double(k.x2), cTol);
        // The parabola is evaluated beyond the flows and for negative ones.
        EXPECT_NEAR(double(set.GetCurveValue(qcPressure2, -20)), double(k.x0 + 400 * k.c), cTol);
    }
}

TEST(tQuadCurves, AnUndefinedValueOnlyInvalidatesThatCurve) {
    tQuadCurves set = SetThrough(10, 5);
    set.SetCurveValues(qcPressure1, 10, 4);
    set.SetCurveValues(qcPressure2, 3, 3);
    set.SetCurveValues(qcPressure1, NA(), 4);
    EXPECT_FALSE(set.Curve(qcPressure1).valid);
    EXPECT_TRUE(IsNA(set.GetCurveValue(qcPressure1, 7)));
    // The old numbers stay, unchecked.
    EXPECT_NEAR(double(set.GetX0(qcPressure1)), 2, cTol);
    EXPECT_DOUBLE_EQ(double(set.GetCurveValue(qcPressure2, 7)), 3);
    EXPECT_TRUE(IsNA(set.GetCurveValue(qcPressure2, NA())));
}

TEST(tQuadCurves, TheShortCircuitFlowIsTheFirstPhysicalLimit) {
    struct TCase {
        const char* Name;
        Extended p1a, p1b, p2a, p2b, T1a, T1b;
        Extended qax;
    } const cases[] = {
        // p1 = 10 − 0.0002·q², p2 = 2 + 0.0004·q²: p1 = p2 at √(8/0.0006).
        {"pressures meet", 8, 9.5L, 6, 3, NA(), NA(), std::sqrt(8 / 0.0006L)},
        // p2 constant above 10: they never meet; p1 = 0 at √(10/0.0002).
        {"p1 reaches zero", 8, 9.5L, 12, 12, NA(), NA(), std::sqrt(50000.0L)},
        // Parallel curves, p1 rising with the flow, constant temperatures.
        {"no limit", 9.5L, 8, 5, 3.5L, 300, 300, NA()},
        // T1 = 383.3 − q²/30 K reaches 0 K at √11500 = 107.2, beyond q1 and
        // before the pressures meet.
        {"temperature", 8, 9.5L, 6, 3, 50, 300, std::sqrt(11500.0L)},
        // Reaching 0 K at 158.1, after the pressures meet, does not count.
        {"later temperature", 8, 9.5L, 6, 3, 200, 300, std::sqrt(8 / 0.0006L)},
    };
    for (const TCase& c : cases) {
        tQuadCurves set = SetThrough(100, 50);
        set.SetCurveValues(qcPressure1, c.p1a, c.p1b);
        set.SetCurveValues(qcPressure2, c.p2a, c.p2b);
        set.SetCurveValues(qcTemperature1, c.T1a, c.T1b);
        const Extended qax = set.GetQax();
        if (IsNA(c.qax))
            EXPECT_TRUE(IsNA(qax)) << c.Name;
        else
            EXPECT_NEAR(double(qax), double(c.qax), 1E-9) << c.Name;
    }
}

TEST(tQuadCurves, TheLowerFlowLimitIsWhereATemperatureReachesZeroKelvinBelowQ2) {
    tQuadCurves set = SetThrough(100, 50);
    EXPECT_DOUBLE_EQ(double(set.GetQa1()), 0);
    // T = q²/30 − 33.3 K: 0 K at √1000 = 31.6, below q2.
    set.SetCurveValues(qcTemperature2, 300, 50);
    EXPECT_NEAR(double(set.GetQa1()), std::sqrt(1000.0), 1E-9);
    // 0 K only beyond q2: no limit.
    set.SetCurveValues(qcTemperature2, 200, 300);
    EXPECT_DOUBLE_EQ(double(set.GetQa1()), 0);
    EXPECT_TRUE(IsNA(tQuadCurves().GetQa1()));
}

TEST(tQuadCurves, AVapourFractionStartsWhereThePressureMeetsTheVapourPressure) {
    // p2 = 6 − 0.0004·q² meets pv2 = 3 at r = √7500 = 86.6.
    tQuadCurves set = SetThrough(100, 50);
    set.SetCurveValues(qcPressure2, 2, 5);
    set.SetCurveValues(qcBoilingPressure2, 3, 3);
    const Extended r = std::sqrt(7500.0L);
    set.CalculateMassPortion2(10, NA());
    ASSERT_TRUE(set.Curve(qcVapourMassPortion2).valid);
    EXPECT_NEAR(double(set.GetCurveValue(qcVapourMassPortion2, r)), 0, 1E-9);
    EXPECT_NEAR(double(set.GetCurveValue(qcVapourMassPortion2, 100)), 10, 1E-9);
    EXPECT_NEAR(double(set.GetC(qcVapourMassPortion2)), 0.004, 1E-12);

    // Given at the lower flow instead; pv2 = 4 meets p2 at √5000 = 70.7.
    set.SetCurveValues(qcBoilingPressure2, 4, 4);
    set.CalculateMassPortion2(NA(), 2);
    const Extended r2 = std::sqrt(5000.0L);
    EXPECT_NEAR(double(set.GetCurveValue(qcVapourMassPortion2, r2)), 0, 1E-9);
    EXPECT_NEAR(double(set.GetCurveValue(qcVapourMassPortion2, 50)), 2, 1E-9);

    // No onset between the flows: valid, but every value undefined.
    set.SetCurveValues(qcBoilingPressure2, 1, 1);
    set.CalculateMassPortion2(10, NA());
    EXPECT_TRUE(set.Curve(qcVapourMassPortion2).valid);
    EXPECT_TRUE(IsNA(set.GetCurveValue(qcVapourMassPortion2, 100)));

    // An invalid set fits nothing.
    tQuadCurves invalid;
    invalid.CalculateMassPortion1(10, NA());
    EXPECT_FALSE(invalid.Curve(qcVapourMassPortion1).valid);
}

// ---- tSmoothCurve ---------------------------------------------------------------------

TEST(tSmoothCurve, TheBridgeMatchesValueAndSlopeOfBothParabolasAtItsEnds) {
    tQuadCurves set0 = SetThrough(100, 50), set1 = SetThrough(50, 25);
    set0.SetCurveValues(qcPressure1, 8, 9.5L);
    set1.SetCurveValues(qcPressure1, 9.5L, 10.5L);
    tSmoothCurve smooth;
    smooth.Init(set0, set1, qcPressure1);
    ASSERT_TRUE(smooth.Valid());
    const Extended Q1 = 47.5L, Q2 = 50 / 0.95L, d = 1E-6L;
    const auto bridge = [&](Extended q) {
        return smooth.GetCurveValue(set0, set1, q, qcPressure1);
    };
    const auto slope = [](const tQuadCurves& s, Extended q) { return 2 * s.GetC(qcPressure1) * q; };
    // Value and slope of set 1 at the lower end, of set 0 at the upper one.
    EXPECT_NEAR(double(bridge(Q1 + d)), double(set1.GetCurveValue(qcPressure1, Q1 + d)), 1E-9);
    EXPECT_NEAR(double((bridge(Q1 + 2 * d) - bridge(Q1 + d)) / d),
                double(slope(set1, Q1 + 1.5L * d)), 1E-7);
    EXPECT_NEAR(double(bridge(Q2 - d)), double(set0.GetCurveValue(qcPressure1, Q2 - d)), 1E-9);
    EXPECT_NEAR(double((bridge(Q2 - d) - bridge(Q2 - 2 * d)) / d),
                double(slope(set0, Q2 - 1.5L * d)), 1E-7);
    // Outside the window there is no bridge.
    EXPECT_TRUE(IsNA(bridge(Q1)));
    EXPECT_TRUE(IsNA(bridge(60)));
    // The offset moves the bridge back onto point 2 and fades out at 1 and 3.
    const Extended offset = smooth.GetOffset(set0, set1, 50, qcPressure1);
    EXPECT_NEAR(double(bridge(50) - offset), 9.5, 1E-9);
    EXPECT_NE(double(offset), 0.0);
    EXPECT_NEAR(double(smooth.GetOffset(set0, set1, 75, qcPressure1)), double(offset / 2), 1E-12);
    EXPECT_NEAR(double(smooth.GetOffset(set0, set1, 37.5L, qcPressure1)), double(offset / 2),
                1E-12);
    EXPECT_DOUBLE_EQ(double(smooth.GetOffset(set0, set1, 100, qcPressure1)), 0);
    EXPECT_DOUBLE_EQ(double(smooth.GetOffset(set0, set1, 25, qcPressure1)), 0);
}

TEST(tSmoothCurve, OnOneParabolaTheBridgeIsTheParabola) {
    tQuadCurves set0 = SetThrough(100, 50), set1 = SetThrough(50, 25);
    set0.SetCurveValues(qcPressure1, 8, 9.5L);
    set1.SetCurveValues(qcPressure1, 9.5L, 9.875L);
    tSmoothCurve smooth;
    smooth.Init(set0, set1, qcPressure1);
    ASSERT_TRUE(smooth.Valid());
    for (Extended q : {48.0L, 50.0L, 52.0L})
        EXPECT_NEAR(double(smooth.GetCurveValue(set0, set1, q, qcPressure1)),
                    double(10 - 0.0002L * q * q), 1E-9);
    EXPECT_NEAR(double(smooth.GetOffset(set0, set1, 60, qcPressure1)), 0, 1E-9);
}

TEST(tSmoothCurve, PointsCloseToPointTwoOrAnInvalidSetGiveNoBridge) {
    tQuadCurves set0 = SetThrough(100, 50), set1 = SetThrough(50, 46);
    set0.SetCurveValues(qcPressure1, 8, 9.5L);
    set1.SetCurveValues(qcPressure1, 9.5L, 9.6L);
    tSmoothCurve smooth;
    smooth.Init(set0, set1, qcPressure1);
    EXPECT_FALSE(smooth.Valid());
    EXPECT_TRUE(IsNA(smooth.GetCurveValue(set0, set1, 50, qcPressure1)));
    EXPECT_DOUBLE_EQ(double(smooth.GetOffset(set0, set1, 60, qcPressure1)), 0);
    smooth.Init(set0, tQuadCurves(), qcPressure1);
    EXPECT_FALSE(smooth.Valid());
}

// ---- tCharacteristics -----------------------------------------------------------------

TEST(tCharacteristics, WithoutValidPointsEveryResultIsUndefined) {
    const auto check = [](tCharacteristics& e, const char* Name) {
        EXPECT_FALSE(e.GetOptimizationPosible()) << Name;
        for (Extended v :
             {e.Getp1x(), e.Getp2x(), e.Getprx(), e.Gett1x(), e.Getpv1x(), e.GetxFG2x(),
              e.Getfmssx(), e.Getax(), e.GetdpMin(), e.GetdpMax(), e.GetvDynX()})
            EXPECT_TRUE(IsNA(v)) << Name;
    };
    tCharacteristics fresh;
    check(fresh, "fresh");
    EXPECT_TRUE(IsNA(fresh.Geta1()));
    tCharacteristics noFlow;
    noFlow.SetNoOfValidOps(2);
    noFlow.Setp11(10);
    noFlow.Setp21(5);
    noFlow.Setqm2(10);
    noFlow.Setqmx(10);
    check(noFlow, "qm1 undefined");
    EXPECT_TRUE(IsNA(noFlow.Geta1()));
    tCharacteristics equalFlows;
    EnterThreePoints(equalFlows);
    equalFlows.Setqm2(100);
    equalFlows.Setqmx(20);
    check(equalFlows, "qm1 = qm2");
}

TEST(tCharacteristics, WithOnePointEveryValueIsThePointsValue) {
    tCharacteristics e;
    e.SetNoOfValidOps(1);
    e.Setqm1(36000);
    e.Setp11(10);
    e.Setp21(6);
    e.Setpr1(5);
    e.Sett11(20);
    e.Setpv11(0.02339L);
    e.Setqmax(50000);
    ASSERT_TRUE(e.GetOptimizationPosible());
    for (Extended q : {0.0L, 1000.0L, 36000.0L, 70000.0L}) {
        e.Setqmx(q);
        EXPECT_NEAR(double(e.Getp1x()), 10, cTol);
        EXPECT_NEAR(double(e.Getp2x()), 6, cTol);
        EXPECT_NEAR(double(e.Getprx()), 5, cTol);
        EXPECT_NEAR(double(e.Gett1x()), 20, 1E-9);
        // The outlet temperature is the inlet one while undefined.
        EXPECT_NEAR(double(e.Gett2x()), 20, 1E-9);
        EXPECT_NEAR(double(e.Getpv1x()), 0.02339, cTol);
        EXPECT_NEAR(double(e.GetvDynX()), 1, cTol);
    }
    EXPECT_NEAR(double(e.GetdpMin()), 4, cTol);
    EXPECT_NEAR(double(e.GetdpMax()), 4, cTol);
    // Constant curves never limit the flow.
    EXPECT_TRUE(IsNA(e.Getax()));
    EXPECT_DOUBLE_EQ(double(e.Geta1()), 0);
    EXPECT_FALSE(e.GetBadCurve());
}

TEST(tCharacteristics, ThreePointsGiveTheZeroFlowAndMaximumFlowValues) {
    tCharacteristics e;
    EnterThreePoints(e);
    e.Setqmax(100);
    ASSERT_TRUE(e.GetOptimizationPosible());
    EXPECT_FALSE(e.GetBadCurve());
    EXPECT_NEAR(double(e.GetdpMin()), 8, 1E-9);
    EXPECT_NEAR(double(e.GetdpMax()), 2, 1E-9);
    EXPECT_NEAR(double(e.Getax()), double(std::sqrt(8 / 0.0006L) / 100), 1E-9);
    struct TCase {
        Extended qmx, p1x, p2x;
    } const cases[] = {{0, 10, 2},    {25, 9.875L, 2.25L}, {40, 9.68L, 2.64L},
                       {50, 9.5L, 3}, {75, 8.875L, 4.25L}, {100, 8, 6}};
    for (const TCase& c : cases) {
        e.Setqmx(c.qmx);
        EXPECT_NEAR(double(e.Getp1x()), double(c.p1x), 1E-9) << double(c.qmx);
        EXPECT_NEAR(double(e.Getp2x()), double(c.p2x), 1E-9) << double(c.qmx);
        EXPECT_NEAR(double(e.GetvDynX()), double((c.p1x - c.p2x) / 8), 1E-9) << double(c.qmx);
    }
    // Beyond the short-circuit flow the available drop stays at zero.
    e.Setqmx(130);
    EXPECT_DOUBLE_EQ(double(e.GetvDynX()), 0);
}

TEST(tCharacteristics, TheSmoothedPressurePassesThroughAllThreePoints) {
    tCharacteristics e;
    EnterThreePoints(e);
    e.Setp13(10.5L);
    for (bool smooth : {true, false}) {
        e.SetUseSmoothCurves(smooth);
        for (const auto& [q, p] : {std::pair{100.0L, 8.0L}, {50.0L, 9.5L}, {25.0L, 10.5L}}) {
            e.Setqmx(q);
            EXPECT_NEAR(double(e.Getp1x()), double(p), 1E-9) << smooth << " " << double(q);
        }
    }
    // Near point 2 the smoothed curve differs from the plain parabolas.
    e.SetUseSmoothCurves(false);
    e.Setqmx(49);
    const Extended plain = e.Getp1x();
    e.SetUseSmoothCurves(true);
    EXPECT_GT(std::fabs(double(e.Getp1x() - plain)), 1E-6);
}

TEST(tCharacteristics, ZeroFlowPressuresThatDisagreeMarkABadCurve) {
    // Set 0 through points 1 and 2 of EnterThreePoints: x0(p1) = 10, x0(p2) = 2.
    // Point 3 is moved so that set 1's zero-flow pressure is p1Zero or p2Zero.
    struct TCase {
        Extended p13, p23;
        bool Bad;
    } const cases[] = {
        {9.875L, 2.25L, false},
        // x0(p1) of set 1 = 9.5 + 2500·c with c = (9.5 − p13)/1875.
        {20, 2.25L, true},    // 23.5: 10 < 0.8 · 23.5
        {11, 2.25L, false},   // 11.5: 0.8 · 11.5 < 10
        {9.3L, 2.25L, false}, // 9.23 < 10 < 1.7 · 9.23
        {6.5L, 2.25L, true},  // 5.5: 10 > 1.7 · 5.5
        // x0(p2) of set 1 = 3 − 2500·c with c = (3 − p23)/1875.
        {9.875L, 1.2L, true}, // 0.6: 2 > 0.6 / 0.8
        {9.875L, 3.4L, true}, // 3.53: 2 < 3.53 / 1.7
    };
    for (const TCase& c : cases) {
        tCharacteristics e;
        EnterThreePoints(e);
        e.Setp13(c.p13);
        e.Setp23(c.p23);
        EXPECT_EQ(e.GetBadCurve(), c.Bad) << double(c.p13) << " " << double(c.p23);
    }
}

TEST(tCharacteristics, WithTwoPointsANearVacuumOutletFollowsTheLineToZeroFlow) {
    tCharacteristics e;
    // Set 0: p2 = −0.2 + 0.00012·q², below zero at zero flow.
    EnterTwoPoints(e, 10, 10, 1, 0.1L);
    e.Setqmx(25);
    // Set 1: from (50, 0.1) to (0, 1e-5).
    EXPECT_NEAR(double(e.Getp2x()), double(1E-5L + (0.1L - 1E-5L) / 4), 1E-12);
    EXPECT_NEAR(double(e.GetdpMin()), double(10 - 1E-5L), 1E-12);
    e.Setqmx(75);
    EXPECT_NEAR(double(e.Getp2x()), double(-0.2L + 0.00012L * 75 * 75), 1E-12);
}

TEST(tCharacteristics, TheValuesAtAFlowAreKeptWithinTheirLimits) {
    // One point: each curve is the point's constant value.
    struct TCase {
        const char* Name;
        void (tCharacteristics::*Set)(Extended);
        Extended In;
        Extended (tCharacteristics::*Get)();
        Extended Out;
    } const cases[] = {
        {"p2 floor", &tCharacteristics::Setp21, 1E-7L, &tCharacteristics::Getp2x, 1E-5L},
        {"pr floor", &tCharacteristics::Setpr1, 0, &tCharacteristics::Getprx, 1E-5L},
        {"pv1 floor", &tCharacteristics::Setpv11, 1E-9L, &tCharacteristics::Getpv1x, 2E-6L},
        {"pv2 floor", &tCharacteristics::Setpv21, -1, &tCharacteristics::Getpv2x, 2E-6L},
        {"xFG2 below 0", &tCharacteristics::SetxFG21, -5, &tCharacteristics::GetxFG2x, 0},
        {"xFG2 above 100", &tCharacteristics::SetxFG21, 150, &tCharacteristics::GetxFG2x, NA()},
        {"xFG2 inside", &tCharacteristics::SetxFG21, 40, &tCharacteristics::GetxFG2x, 40},
        {"fmss above 2", &tCharacteristics::Setfmss1, 3, &tCharacteristics::Getfmssx, 2},
        {"fmss below 1", &tCharacteristics::Setfmss1, 0.5L, &tCharacteristics::Getfmssx, 1},
        {"xFG2L below 0", &tCharacteristics::SetxFG2L1, -1, &tCharacteristics::GetxFG2Lx, 0},
        {"xFG1 floor", &tCharacteristics::SetxFG11, 0, &tCharacteristics::GetxFG1x, 1E-5L},
        {"humidity floor", &tCharacteristics::SetphiRel1, 0, &tCharacteristics::GetphiRelx, 1E-5L},
        {"t1 at 0 K", &tCharacteristics::Sett11, -273.15L, &tCharacteristics::Gett1x, -272.15L},
        {"t1 below 0 K", &tCharacteristics::Sett11, -300, &tCharacteristics::Gett1x, -272.15L},
        {"t1 undefined", &tCharacteristics::Sett11, NA(), &tCharacteristics::Gett1x, NA()},
    };
    for (const TCase& c : cases) {
        tCharacteristics e;
        e.SetNoOfValidOps(1);
        e.Setqm1(1000);
        e.Setp11(10);
        e.Setp21(5);
        e.Setqmx(500);
        (e.*c.Set)(c.In);
        const Extended v = (e.*c.Get)();
        if (IsNA(c.Out))
            EXPECT_TRUE(IsNA(v)) << c.Name;
        else
            EXPECT_NEAR(double(v), double(c.Out), 1E-12) << c.Name;
    }
}

TEST(tCharacteristics, ANegativeInletPressureIsUndefined) {
    tCharacteristics e;
    // p1 = 6.33 − q²/1875: below zero at 120.
    EnterTwoPoints(e, 1, 5, 0.5L, 0.5L);
    e.Setqmx(120);
    EXPECT_TRUE(IsNA(e.Getp1x()));
    EXPECT_TRUE(IsNA(e.GetvDynX()));
    e.Setqmx(105);
    EXPECT_GT(double(e.Getp1x()), 0);
}

TEST(tCharacteristics, RisingHumidityFallsOffNoFasterThanTowardsTheMaximumFlow) {
    tCharacteristics e;
    EnterTwoPoints(e, 10, 10, 5, 5);
    // phiRel = 73.3 − 0.00533·q²: negative at 140.
    e.SetphiRel1(20);
    e.SetphiRel2(60);
    e.Setqmx(140);
    EXPECT_NEAR(double(e.GetphiRelx()), 1E-5, 1E-15);
    e.Setqmax(150);
    const Extended r = (165 - 140) / 65.0L;
    EXPECT_NEAR(double(e.GetphiRelx()), double(r * r * (20 - 1E-5L) + 1E-5L), 1E-12);
}

TEST(tCharacteristics, ResultsAreComputedOnceUntilAnInputChanges) {
    tCharacteristics e;
    int changes = 0;
    e.OnResultsChange = [&](QObject*) { ++changes; };
    EnterThreePoints(e);
    const int entered = changes;
    EXPECT_EQ(entered, 10);
    e.Setp11(8 * (1 + 1E-14L));
    EXPECT_EQ(changes, entered);
    e.Setqmx(50);
    EXPECT_NEAR(double(e.Getp1x()), 9.5, 1E-9);
    e.Setp12(9);
    EXPECT_EQ(changes, entered + 2);
    // The refit invalidated the value read before.
    EXPECT_NEAR(double(e.Getp1x()), 9, 1E-9);
    // A temperature compares in kelvin.
    e.Sett11(0);
    e.Sett11(1E-9L);
    EXPECT_EQ(changes, entered + 3);
}

TEST(tCharacteristics, BehindAResistorTheOutletPressureIsTheResistorModules) {
    // p1 = 10 − 0.0002·q², behind the resistor 4 + 0.0001·q²; the points'
    // outlet pressures lie off the resistor law. A liquid: the resistor's
    // drop grows with the square of the flow.
    tCharacteristics e;
    EnterThreePoints(e);
    e.Setp22(4.4L);
    e.Setp23(4.1L);
    e.Setp21(6);
    e.Setpr1(5);
    e.Setpr2(4.25L);
    e.Setpr3(4.0625L);
    e.Setqmx(50);
    EXPECT_NEAR(double(e.Getp2x()), 4.4, cTol);
    e.SetUseResistors(true);
    const struct {
        Extended q, p2;
    } cases[] = {
        // prx + (q/qm1)²·(p21 − pr1)
        {50, 4.25L + 0.25L},
        {25, 4.0625L + 0.0625L},
        // At point 1's flow: point 1's outlet pressure.
        {100, 6},
        // No flow: the pressure behind the resistor.
        {0, 4},
    };
    for (const auto& c : cases) {
        e.Setqmx(c.q);
        EXPECT_NEAR(double(e.Getp2x()), double(c.p2), cTol) << double(c.q);
    }
    EXPECT_NEAR(double(e.GetdpMin()), 10 - 4, cTol);
    e.SetUseResistors(false);
    e.Setqmx(50);
    EXPECT_NEAR(double(e.Getp2x()), 4.4, cTol);
}

TEST(tCharacteristics, WithOnePointBehindAResistorTheOutletPressureFollowsTheResistor) {
    tCharacteristics e;
    e.SetNoOfValidOps(1);
    e.Setqm1(100);
    e.Setp11(10);
    e.Setp21(6);
    e.Setpr1(5);
    e.SetUseResistors(true);
    ASSERT_TRUE(e.GetOptimizationPosible());
    e.Setqmx(50);
    EXPECT_NEAR(double(e.Getp2x()), 5.25, cTol);
    e.Setqmx(100);
    EXPECT_NEAR(double(e.Getp2x()), 6, cTol);
    // Point 1's p2 at its flow, the resistor's value towards zero flow.
    const trAQuadCurve& p2 = e.QuadCurves(0).Curve(qcPressure2);
    EXPECT_TRUE(p2.valid);
    EXPECT_NEAR(double(p2.x1), 6, cTol);
    EXPECT_NEAR(double(p2.x2), 5, 1E-3);
}

// One point at 100 from 10 to 6 bar, 1 bar behind the resistor. A liquid
// keeps the square law; a gas is choked in the resistor at point 1 (p2 above
// twice the zero-flow pressure 1 bar), so towards lower flows p2 follows the
// flow down to G = 100·2·1/6 and the parabola below it.
TEST(tCharacteristics, TheOutletResistorFollowsTheLawOfTheMediumsPhase) {
    const struct {
        TEPhase Phase;
        Extended q, p2;
    } cases[] = {
        {phLiquid, 50, 1 + 0.25L * 5},
        {phLiquid, 20, 1 + 0.04L * 5},
        {phLiquid, 100, 6},
        {phGas, 50, 6 * 0.5L},
        {phVapour, 50, 6 * 0.5L},
        {phGas, 20, 1 + 0.36L},
        {phGas, 100, 6},
    };
    for (const auto& c : cases) {
        tCharacteristics e;
        e.SetNoOfValidOps(1);
        e.Setqm1(100);
        e.Setp11(10);
        e.Setp21(6);
        e.Setpr1(1);
        e.SetUseResistors(true);
        e.SetPhase(c.Phase);
        e.Setqmx(c.q);
        EXPECT_NEAR(double(e.Getp2x()), double(c.p2), cTol) << int(c.Phase) << " " << double(c.q);
        // Towards zero flow the fitted p2 curve leaves the resistor by its law.
        const trAQuadCurve& p2 = e.QuadCurves(0).Curve(qcPressure2);
        const Extended low = c.Phase == phLiquid ? 1 + 1E-4L * 5 : 1 + 0.03L * 0.03L;
        EXPECT_NEAR(double(p2.x2), double(low), cTol) << int(c.Phase);
    }
}

// The p2 curve of one point behind a resistor is the same on a fresh engine
// and on one that evaluated other flows before (its resistor module keeps
// the inputs of the last evaluation).
TEST(tCharacteristics, OnePointBehindAResistorFitsTheSameCurveFreshOrAfterUse) {
    const auto enter = [](tCharacteristics& e) {
        e.SetNoOfValidOps(1);
        e.Setqm1(100);
        e.Setp11(10);
        e.Setp21(6);
        e.Setpr1(1);
        e.SetUseResistors(true);
    };
    tCharacteristics fresh;
    enter(fresh);
    const Extended x2 = fresh.QuadCurves(0).Curve(qcPressure2).x2;
    tCharacteristics used;
    used.SetNoOfValidOps(1);
    used.Setqm1(80);
    used.Setp11(12);
    used.Setp21(3);
    used.Setpr1(2);
    used.SetUseResistors(true);
    used.Setqmx(40);
    (void)used.Getp2x();
    enter(used);
    EXPECT_NEAR(double(used.QuadCurves(0).Curve(qcPressure2).x2), double(x2), cTol);
    EXPECT_NEAR(double(x2), 1.0005, cTol);
}

} // namespace uPlantCurvesTest
