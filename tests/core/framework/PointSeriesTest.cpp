/*
 * Checks a list of labelled x/y points through its public calls: adding and deleting by index, the
 * extremes of both axes, and the fault raised for an index outside the list. Each test builds its
 * own series, so no state passes between them.
 */
#include "core/framework/PointSeries.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

TEST(PointSeries, KeepsPointsInTheOrderAdded) {
    TPointSeries s;
    EXPECT_EQ(s.Add(3, 30, QStringLiteral("c")), 0);
    EXPECT_EQ(s.Add(1, 10), 1);
    EXPECT_EQ(s.Add(2, 20, QStringLiteral("b")), 2);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.XValue(0), 3);
    EXPECT_EQ(s.YValue(1), 10);
    EXPECT_EQ(s.Label(2), QStringLiteral("b"));
    // Later points move down by one: index 0 is now (1, 10), index 1 is (2, 20).
    s.Delete(0);
    EXPECT_EQ(s.XValue(0), 1);
    s.SetYValue(1, -5);
    s.SetLabel(1, QStringLiteral("x"));
    EXPECT_EQ(s.YValue(1), -5);
    EXPECT_EQ(s.Label(1), QStringLiteral("x"));
}

TEST(PointSeries, ExtremesAreUndefinedWithoutPoints) {
    TPointSeries s;
    EXPECT_TRUE(MathUtil::IsNA(s.MinXValue()));
    EXPECT_TRUE(MathUtil::IsNA(s.MaxYValue()));
    s.Add(2, -1);
    s.Add(-4, 7);
    s.Add(5, 3);
    EXPECT_EQ(s.MinXValue(), -4);
    EXPECT_EQ(s.MaxXValue(), 5);
    EXPECT_EQ(s.MinYValue(), -1);
    EXPECT_EQ(s.MaxYValue(), 7);
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(PointSeries, IndexOutsideTheListIsAProgrammingFault) {
    TPointSeries s;
    s.Add(1, 1);
    EXPECT_THROW(s.XValue(1), EFQInternal);
    EXPECT_THROW(s.Delete(-1), EFQInternal);
    EXPECT_EQ(s.Count(), 1);
}
