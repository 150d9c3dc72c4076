/*
 * Feeds point series into a tRegression and compares coefficients, deviation figures, the chosen
 * curve type and change notifications with values known in advance. A test builds points through
 * Fill or by hand, passes them on with Hand, selects fitting with FromPoints and reads getters
 * that compute on demand. Settings persist within a test, so later blocks build on the level, type
 * and input mode left by earlier ones, while gtest gives each test a fresh fixture. The closing
 * table needs no regression object and rates pairs of candidates directly.
 */
#include "modules/regression/uRegression.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/PointSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

class Regression : public ::testing::Test {
protected:
    // r keeps using this series after the handover: points added later show up in GetMinX without
    // another Hand. Members are destroyed in reverse order, so declaring it first lets it outlive
    // r.
    TPointSeries series;
    tRegression r;

    // The points of f at from, from + step, …, handed over as changed.
    bool Fill(const std::function<Extended(Extended)>& f, Extended from, Extended step, int32_t n) {
        series.Clear();
        for (int32_t i = 0; i < n; ++i)
            series.Add(from + i * step, f(from + i * step));
        return Hand();
    }
    // The flag goes in as true and must come back false, which proves that it is written. The
    // result is returned unchecked because the test with 257 points expects a refusal.
    bool Hand() {
        bool changed = true;
        const bool ok = r.InitMeasuredValues(&series, changed);
        EXPECT_FALSE(changed);
        return ok;
    }
    // A new tRegression takes its coefficients as entered, so a test that wants a fit must switch
    // the input first. With automatic off, the type and level set by the test apply.
    void FromPoints(bool automatic) {
        r.SetInputOf(ioMeasuredValues);
        r.SetAutomatic(automatic);
    }
    bool Valid(int32_t item) const { return r.CalcSet().GetValid(item); }
};

tRegressionCandidate Candidate(Extended av, Extended roughness, bool valid = true) {
    tRegressionCandidate c;
    c.Valid = valid;
    c.AvDeviation = av;
    c.Roughness = roughness;
    return c;
}

} // namespace

TEST_F(Regression, FitsMeasuredPointsWhenCoefficientsAreRead) {
    ASSERT_TRUE(Fill([](Extended x) { return 1 + 2 * x + 3 * x * x; }, 0, 1, 6));
    FromPoints(false);
    r.SetLevel(2);
    EXPECT_NEAR(double(r.Getk0()), 1, 1E-12);
    EXPECT_NEAR(double(r.Getk1()), 2, 1E-12);
    EXPECT_NEAR(double(r.Getk2()), 3, 1E-12);
    // Coefficients above the level read exactly 0, not NA. The figures are compared exactly as
    // well, although the coefficients may be off by 1E-12.
    EXPECT_EQ(r.Getk3(), 0);
    EXPECT_EQ(r.GetAvDeviation(), 0);
    EXPECT_EQ(r.GetMaxDeviation(), 0);
    EXPECT_EQ(r.GetRoughness(), 0);

    ASSERT_TRUE(Fill([](Extended x) { return 2 * std::exp(0.5L * x); }, 0, 1, 6));
    r.SetRegressionType(rtExponential);
    r.SetLevel(1);
    EXPECT_NEAR(double(r.Getk0()), 2, 1E-12);
    EXPECT_NEAR(double(r.Getk1()), 0.5, 1E-12);
    EXPECT_EQ(r.GetAvDeviation(), 0);
    EXPECT_EQ(r.GetMaxDeviation(), 0);
    EXPECT_TRUE(IsNA(r.GetRoughness()));
}

TEST_F(Regression, EnteredCoefficientsAreNotFitted) {
    // Fitting these points would give k0 = 0 and k1 = 1, so reading back 4 and -1 shows that
    // entered coefficients are left alone.
    ASSERT_TRUE(Fill([](Extended x) { return x; }, 0, 1, 5));
    r.SetLevel(1);
    r.Setk0(4);
    r.Setk1(-1);
    EXPECT_EQ(r.Getk0(), 4);
    EXPECT_EQ(r.Getk1(), -1);
    EXPECT_EQ(r.Coefficients()[1], -1);
}

TEST_F(Regression, FiguresReadFirstRateTheCurrentFit) {
    ASSERT_TRUE(Fill([](Extended x) { return 1 + x * x; }, 0, 1, 6));
    FromPoints(false);
    r.SetLevel(2);
    EXPECT_EQ(r.GetAvDeviation(), 0);
    EXPECT_NEAR(double(r.Getk2()), 1, 1E-12);
    // New points: the figures follow without the coefficients being read.
    ASSERT_TRUE(Fill([](Extended x) { return 5 - x; }, 0, 1, 6));
    // Reading a figure must trigger the outstanding fit by itself. Rated against the old curve,
    // the new point (5, 0) would be off by 26, since 1 + 5² = 26.
    EXPECT_EQ(r.GetMaxDeviation(), 0);
    EXPECT_NEAR(double(r.Getk1()), -1, 1E-12);
}

TEST_F(Regression, AutomaticChoiceWithTwoPointsTakesTheStraightLine) {
    ASSERT_TRUE(Fill([](Extended x) { return 3 + 2 * x; }, 1, 1, 2));
    FromPoints(true);
    EXPECT_EQ(r.GetRegressionType(), rtPolynomial);
    EXPECT_EQ(r.GetLevel(), 1);
    EXPECT_FALSE(r.GetyAxisLog());
    EXPECT_NEAR(double(r.Getk0()), 3, 1E-12);
    EXPECT_NEAR(double(r.Getk1()), 2, 1E-12);
    EXPECT_EQ(r.GetAvDeviation(), 0);
    EXPECT_TRUE(IsNA(r.GetRoughness()));
}

// y = 10^x is a straight line in log₁₀ y, which the choice prefers unless
// logarithmic values are ruled out or impossible.
TEST_F(Regression, AutomaticChoiceUsesLogarithmicValuesOnlyWhereAllowed) {
    const auto curve = [](Extended x) { return std::pow(10.0L, x); };
    ASSERT_TRUE(Fill(curve, 0, 1, 7));
    FromPoints(true);
    EXPECT_TRUE(r.GetyAxisLog());
    // In log₁₀ y the spline and the straight line both go through every point,
    // and the choice keeps the first fit rated exactly zero. Whether the
    // spline's roughness rounds to exactly zero depends on how the processor
    // rounds log₁₀ in its last bit, so either exact fit may be the one chosen.
    if (r.GetRegressionType() == rtPolynomial) {
        EXPECT_EQ(r.GetLevel(), 1);
        EXPECT_NEAR(double(r.Getk1()), 1, 1E-12);
    } else {
        EXPECT_EQ(r.GetRegressionType(), rtSpline);
    }
    EXPECT_LT(r.GetMaxDeviation(), 1E-9);

    r.SetPreventYAxisLog(true);
    EXPECT_FALSE(r.GetyAxisLog());
    r.SetPreventYAxisLog(false);
    EXPECT_TRUE(r.GetyAxisLog());

    // Logarithmic values are allowed again here, so both refusals below come from the points
    // alone: neither 0 nor -1 has a logarithm.
    series.SetYValue(0, 0);
    ASSERT_TRUE(Hand());
    EXPECT_FALSE(r.GetyAxisLog());
    series.SetYValue(0, -1);
    ASSERT_TRUE(Hand());
    EXPECT_FALSE(r.GetyAxisLog());
}

TEST_F(Regression, ChosenSplineReportsLevelTen) {
    // A kinked polyline of 12 points that no single polynomial follows as smoothly.
    series.Clear();
    for (int32_t i = 0; i < 12; ++i)
        series.Add(i, i < 6 ? 0.1L * i : 0.5L + 3 * (i - 5));
    ASSERT_TRUE(Hand());
    FromPoints(true);
    r.SetPreventYAxisLog(true);
    EXPECT_EQ(r.GetRegressionType(), rtSpline);
    EXPECT_EQ(r.GetLevel(), 10);
    EXPECT_FALSE(r.GetyAxisLog());
}

TEST_F(Regression, AutomaticChoiceWithoutAnyFitFails) {
    ASSERT_TRUE(Fill([](Extended) { return std::numeric_limits<Extended>::quiet_NaN(); }, 0, 1, 5));
    FromPoints(true);
    EXPECT_FALSE(r.CalculateCoefficients());
    EXPECT_TRUE(IsNA(r.Getk0()));
    // When no candidate fits, the type still reads as a defined value, the spline, while the
    // coefficients are NA.
    EXPECT_EQ(r.GetRegressionType(), rtSpline);
    EXPECT_FALSE(r.GetyAxisLog());
}

TEST_F(Regression, PolynomialOfLevelTenFailsWithUndefinedCoefficients) {
    // Twenty points are more than the eleven coefficients of level 10 need, so the refusal comes
    // from the level and not from a lack of points.
    ASSERT_TRUE(Fill([](Extended x) { return x; }, 0, 1, 20));
    FromPoints(false);
    r.SetLevel(10);
    EXPECT_FALSE(r.CalculateCoefficients());
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_TRUE(IsNA(r.Getk(i))) << i;
    EXPECT_EQ(r.Coefficients()[10], 0);
    r.SetLevel(9);
    EXPECT_TRUE(r.CalculateCoefficients());
    r.SetLevel(-1);
    EXPECT_FALSE(r.CalculateCoefficients());
}

TEST_F(Regression, LogarithmicValuesNeedPositivePoints) {
    ASSERT_TRUE(Fill([](Extended x) { return x - 1; }, 0, 1, 5));
    FromPoints(false);
    r.SetLevel(1);
    r.SetyAxisLog(true);
    EXPECT_FALSE(r.CalculateCoefficients());
    r.SetyAxisLog(false);
    EXPECT_TRUE(r.CalculateCoefficients());
}

TEST_F(Regression, LevelInvalidatesTheFitAndItsFiguresMinXNothing) {
    ASSERT_TRUE(Fill([](Extended x) { return x * x; }, 0, 1, 6));
    FromPoints(false);
    r.SetLevel(2);
    // These reads are made for their side effect: they calculate the items and mark them valid.
    // Without them, the checks after SetLevel(3) would pass on items that had not been calculated
    // at all.
    r.Getk0();
    r.GetAvDeviation();
    r.GetRoughness();
    ASSERT_TRUE(Valid(tRegression::riCoefficients));
    ASSERT_TRUE(Valid(tRegression::riDeviations));
    ASSERT_TRUE(Valid(tRegression::riRoughness));

    r.SetMinX(0.5L, true);
    EXPECT_TRUE(Valid(tRegression::riCoefficients));
    EXPECT_TRUE(Valid(tRegression::riDeviations));
    EXPECT_TRUE(Valid(tRegression::riRoughness));

    r.SetLevel(3);
    EXPECT_FALSE(Valid(tRegression::riCoefficients));
    EXPECT_FALSE(Valid(tRegression::riDeviations));
    EXPECT_FALSE(Valid(tRegression::riRoughness));
}

TEST_F(Regression, XRangeComesFromThePointsUnlessOverruled) {
    EXPECT_TRUE(IsNA(r.GetMinX()));
    bool changed = false;
    // An empty series is refused but stays attached, so the points added below count without
    // another handover.
    EXPECT_FALSE(r.InitMeasuredValues(&series, changed));
    EXPECT_TRUE(IsNA(r.GetMinX()));
    EXPECT_TRUE(IsNA(r.GetMaxX()));

    series.Add(3, 1);
    series.Add(-2, 1);
    series.Add(7, 1);
    EXPECT_EQ(r.GetMinX(), -2);
    EXPECT_EQ(r.GetMaxX(), 7);
    r.SetMinX(0, true);
    r.SetMaxX(5, true);
    EXPECT_EQ(r.GetMinX(), 0);
    EXPECT_EQ(r.GetMaxX(), 5);
    // Without the overrule flag the value is not taken.
    r.SetMinX(1, false);
    // Passing false also drops the overruled 0, and the minimum returns to the smallest x of the
    // unsorted points 3, -2, 7.
    EXPECT_EQ(r.GetMinX(), -2);
}

TEST_F(Regression, MoreThan256PointsAreNotFitted) {
    ASSERT_TRUE(Fill([](Extended x) { return x; }, 0, 1, 256));
    FromPoints(false);
    r.SetLevel(1);
    EXPECT_NEAR(double(r.Getk1()), 1, 1E-12);

    // The 257th point continues y = x, so nothing but the count can cause the refusal.
    // Coefficients of the earlier successful fit must become NA instead of staying readable.
    series.Add(256, 256);
    EXPECT_FALSE(Hand());
    EXPECT_FALSE(r.CalculateCoefficients());
    EXPECT_TRUE(IsNA(r.Getk0()));
    EXPECT_TRUE(IsNA(r.GetAvDeviation()));
    r.SetAutomatic(true);
    EXPECT_FALSE(r.CalculateCoefficients());
    EXPECT_TRUE(IsNA(r.Getk1()));
}

TEST_F(Regression, UnchangedValuesNotifyNothing) {
    int32_t calls = 0;
    r.OnResultsChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &r);
        ++calls;
    };
    r.Setk3(1.5L);
    EXPECT_EQ(calls, 1);
    r.Setk3(1.5L);
    EXPECT_EQ(calls, 1);
    // Twenty digits: one step of the last bit is a change.
    r.Setk3(std::nextafter(1.5L, 2.0L));
    EXPECT_EQ(calls, 2);

    r.SetLevel(3);
    EXPECT_EQ(calls, 3);
    // Unlike the coefficients, the level is compared with a tolerance: a difference of 1E-13 is no
    // change, 1E-9 is one.
    r.SetLevel(3 + 1E-13L);
    EXPECT_EQ(calls, 3);
    r.SetLevel(3 + 1E-9L);
    EXPECT_EQ(calls, 4);

    // These five calls repeat the state a new regression starts in, so the count stays at 4 until
    // the two real changes below.
    r.SetRegressionType(rtPolynomial);
    r.SetInputOf(ioCoefficiants);
    r.SetAutomatic(false);
    r.SetyAxisLog(false);
    r.SetPreventYAxisLog(false);
    EXPECT_EQ(calls, 4);
    r.SetRegressionType(rtPower);
    r.SetPreventYAxisLog(true);
    EXPECT_EQ(calls, 6);

    r.SetActive(false);
    r.Setk0(9);
    EXPECT_EQ(calls, 6);
}

TEST_F(Regression, HandlersOwnChangeCausesNoNestedNotification) {
    int32_t calls = 0;
    // The handler changes the very object that notifies it. k0 goes from 0 to 1, so the change is
    // taken, yet calls stays at 1. Notifying from inside would recurse without end, because the
    // handler produces a new value on every call.
    r.OnResultsChange = [&](QObject*) {
        ++calls;
        r.Setk0(r.Coefficients()[0] + 1);
    };
    r.SetLevel(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.Coefficients()[0], 1);
    EXPECT_TRUE(r.GetActive());
    r.SetLevel(3);
    EXPECT_EQ(calls, 2);

    // The exception reaches the caller of SetLevel, and the regression must still be active
    // afterwards, or later changes would go unreported.
    r.OnResultsChange = [&](QObject*) { throw std::runtime_error("handler"); };
    EXPECT_THROW(r.SetLevel(4), std::runtime_error);
    EXPECT_TRUE(r.GetActive());
}

TEST(RegressionChoice, BetterOfTwoCandidates) {
    const Extended na = NA();
    struct Case {
        tRegressionCandidate a, b;
        bool takesB;
    };
    // Here a is the best so far and b the challenger; a tie keeps a. One figure may get worse if
    // the other gains enough: for a roughness of 0, a deviation of 1.1 is accepted but 1.6 is not,
    // and with a roughness of 1.1 a deviation of 0.2 wins while 0.5 does not.
    const Case cases[] = {
        {Candidate(1, 1), Candidate(0, 0, false), false},
        {Candidate(1, 1, false), Candidate(5, 5), true},
        {Candidate(0, 0), Candidate(0, 0), false},
        {Candidate(1, 1), Candidate(1, 1), false},
        {Candidate(1, 1), Candidate(1.1L, 0), true},
        {Candidate(1, 1), Candidate(1.6L, 0), false},
        {Candidate(1, 1), Candidate(1.4L, 0.4L), true},
        {Candidate(1, 1), Candidate(1.4L, 0.6L), false},
        {Candidate(1, 1), Candidate(1.1L, 0.6L), true},
        {Candidate(1, 1), Candidate(0.9L, 0.9L), true},
        {Candidate(1, 1), Candidate(0.2L, 1.1L), true},
        {Candidate(1, 1), Candidate(0.5L, 1.1L), false},
        {Candidate(1, 1), Candidate(0.05L, 1.5L), true},
        {Candidate(1, 1), Candidate(0.05L, 1.7L), false},
        // A division by zero keeps the best so far.
        {Candidate(0, 1), Candidate(0.1L, 0.5L), false},
        {Candidate(1, 0), Candidate(0.5L, 0.5L), false},
        // Only one with a roughness, or none.
        {Candidate(1, na), Candidate(5, 1), true},
        {Candidate(1, 1), Candidate(0.1L, na), false},
        {Candidate(1, na), Candidate(0.5L, na), true},
        {Candidate(1, na), Candidate(1, na), false},
        {Candidate(1, na), Candidate(na, na), false},
    };
    int32_t i = 0;
    for (const Case& c : cases) {
        const tRegressionCandidate& better = uRegression::Better(c.a, c.b);
        // Better returns a reference to one of its arguments, so the address tells which was taken
        // even when both hold equal figures.
        EXPECT_EQ(&better == &c.b, c.takesB) << "case " << i;
        ++i;
    }
}
