#include "modules/throttling/uResistorChain.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// A throttle of Kv 5 with one stage of Kv 10 from p1 10 bar to p2.
Extended LastStageInlet(bool Liquid, Extended p2) {
    tPressureEstimation e;
    e.Init(5, {10}, {80}, Liquid);
    e.SetKv(5);
    e.Setp1(10);
    e.Setp2(p2);
    EXPECT_EQ(e.n(), 2);
    return e.GetP1i(1);
}

TEST(ResistorChain, SeriesAndTotalKv) {
    using namespace uResistorChain;
    // Two stages of Kv 10: 10/√2; behind a valve of Kv 10: 10/√3.
    EXPECT_NEAR(double(SeriesKv({10, 10})), 7.0711, 1E-4);
    EXPECT_NEAR(double(TotalKv(SeriesKv({10, 10}), 10)), 5.7735, 1E-4);
    // Entries without a positive Kv do not count.
    EXPECT_NEAR(double(SeriesKv({10, 0, NA(), -3})), 10, 1E-12);
    EXPECT_FALSE(IsAvail(SeriesKv({})));
    EXPECT_FALSE(IsAvail(SeriesKv({0, NA()})));
    EXPECT_FALSE(IsAvail(TotalKv(7, 0)));
    EXPECT_FALSE(IsAvail(TotalKv(NA(), 10)));
}

TEST(ResistorChain, DpHashOfTheStagePressures) {
    using namespace uResistorChain;
    // Drops 4 and 3, then the outlet 3 counts whole: √(16 + 9 + 9).
    EXPECT_NEAR(double(DpHash({10, 6, 3})), std::sqrt(34.0), 1E-12);
    // A stage before a missing pressure counts with its whole pressure.
    EXPECT_NEAR(double(DpHash({10, NA(), 3})), std::sqrt(109.0), 1E-12);
    EXPECT_FALSE(IsAvail(DpHash({})));
    EXPECT_FALSE(IsAvail(DpHash({NA(), 0})));
}

TEST(ResistorPressureEstimation, LastStageInletByMediumAndPressureRatio) {
    // Liquid: 2 + 8·(5/10)² = 4.
    EXPECT_NEAR(double(LastStageInlet(true, 2)), 4.0, 1E-12);
    // Gas below a pressure ratio of 2: √(6² + (10² − 6²)·(5/10)²) = √52.
    EXPECT_NEAR(double(LastStageInlet(false, 6)), std::sqrt(52.0), 1E-12);
    // Gas from a ratio of 2: e = 10·5/(1.155·10) = 4.329, √(4² + e²) = 5.894.
    const double e = 50 / 11.55;
    EXPECT_NEAR(double(LastStageInlet(false, 4)), std::sqrt(16 + e * e), 1E-12);
    EXPECT_NEAR(double(LastStageInlet(false, 4)), 5.894, 5E-4);
}

TEST(ResistorPressureEstimation, EndsArePressuresAndSizesAboveZero) {
    tPressureEstimation e;
    e.Init(5, {10, 0}, {80}, true);
    e.SetKv(5);
    e.Setp1(10);
    e.Setp2(2);
    EXPECT_EQ(e.n(), 3);
    EXPECT_EQ(e.GetP1i(0), 10);
    EXPECT_EQ(e.GetP1i(3), 2);
    EXPECT_TRUE(e.Calculated());
    // A stage without Kv passes the pressure behind it on.
    EXPECT_EQ(e.GetP1i(2), 2);
    EXPECT_FALSE(IsAvail(e.GetKvi(2)));
    EXPECT_EQ(e.GetDNi(1), 80);
    EXPECT_FALSE(IsAvail(e.GetDNi(0)));
    EXPECT_FALSE(IsAvail(e.GetDNi(2)));
}

TEST(ResistorPressureEstimation, OnlyChangedInputsCallForANewEstimate) {
    tPressureEstimation e;
    e.Init(5, {10}, {80}, true);
    e.SetKv(5);
    e.Setp1(10);
    e.Setp2(2);
    e.GetP1i(1);
    ASSERT_TRUE(e.Calculated());
    e.SetKv(5.00001L); // the same to 4 digits
    EXPECT_TRUE(e.Calculated());
    e.Setp2(2);
    EXPECT_TRUE(e.Calculated());
    e.Setp2(2.00001L); // pressures count any change
    EXPECT_FALSE(e.Calculated());
    e.GetP1i(1);
    e.SetLiquid(false);
    EXPECT_FALSE(e.Calculated());
    e.GetP1i(1);
    e.Reset();
    EXPECT_FALSE(e.Calculated());
}

TEST(ResistorPressureEstimation, MissingOverallValuesLeaveTheEstimatesUndefined) {
    tPressureEstimation e;
    e.Init(5, {10}, {80}, true);
    e.Setp1(10);
    e.Setp2(2);
    EXPECT_FALSE(IsAvail(e.GetP1i(1)));
}

TEST(ResistorIterationController, HoldsOscillationsAndRepeatsUntilTheFlowChanges) {
    tIterationController c;
    c.Setqm(1000);
    EXPECT_FALSE(IsAvail(c.LastValue()));
    c.Setps(5.2L, 5.0L);
    EXPECT_FALSE(c.Failed());
    c.Setps(5.0L, 5.2L); // swaps the previous pair
    EXPECT_TRUE(c.Failed());
    EXPECT_EQ(c.LastValue(), 5.0L);

    c.Setqm(1100); // a new series
    EXPECT_FALSE(c.Failed());
    EXPECT_FALSE(IsAvail(c.LastValue()));
    c.Setps(5.2L, 5.0L);
    c.Setps(5.1L, 5.2L);
    EXPECT_FALSE(c.Failed());
    c.Setps(5.2L, 5.1L); // produced before in this series
    EXPECT_TRUE(c.Failed());
    EXPECT_EQ(c.LastValue(), 5.1L);
}

} // namespace
