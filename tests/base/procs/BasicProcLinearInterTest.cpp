/*
 * Feeds TLinearInter with pairs of x and value and checks the x it proposes for the target given
 * to Reset. Test tells whether a point was taken, and the kept points then decide what Candidate,
 * BestX and Solution return. Reset comes first in the tests, because points are judged against its
 * target.
 */
#include "base/procs/BasicProc.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

using MathUtil::IsAvail;
using MathUtil::NA;

TEST(LinearInter, BracketGivesTheSecantPoint) {
    for (bool middle : {false, true}) {
        TLinearInter s;
        s.SetMiddle(middle);
        s.Reset(10);
        EXPECT_TRUE(s.Test(1, 5, false));
        EXPECT_TRUE(s.Test(2, 15, false));
        EXPECT_TRUE(s.IsIn());
        EXPECT_TRUE(s.TwoPointsFound());
        // Secant: 1 + (10 - 5) * (2 - 1) / (15 - 5) = 1.5. The midpoint is 1.5 too, so both modes
        // agree.
        EXPECT_DOUBLE_EQ(double(s.Candidate()), 1.5);
    }
}

TEST(LinearInter, MiddleBlendsSecantAndMidpoint) {
    TLinearInter s;
    s.Reset(1);
    s.Test(0, 0, false);
    s.Test(1, 4, false);
    EXPECT_DOUBLE_EQ(double(s.Candidate()), 0.25);
    s.SetMiddle(true);
    // The mean of secant point 0.25 and midpoint 0.5.
    EXPECT_DOUBLE_EQ(double(s.Candidate()), 0.375);
}

TEST(LinearInter, UnsetOrEqualValuesGiveNoAnswer) {
    TLinearInter s;
    s.Reset(10);
    EXPECT_FALSE(s.Test(1, NA(), false));
    EXPECT_FALSE(s.TwoPointsFound());
    EXPECT_FALSE(IsAvail(s.Candidate()));
    s.Test(1, 5, false);
    s.Test(2, 5, false);
    // Equal values leave the secant without a slope.
    EXPECT_FALSE(IsAvail(s.Candidate()));
    EXPECT_FALSE(IsAvail(s.Solution()));
}

TEST(LinearInter, BracketOnlyNarrows) {
    TLinearInter s;
    s.Reset(10);
    s.Test(1, 8, false);
    s.Test(3, 14, false);
    ASSERT_TRUE(s.IsIn());
    // Below the target but farther off than the kept lower point.
    EXPECT_FALSE(s.Test(0.5, 7, false));
    EXPECT_FALSE(s.Test(0.5, 7, true));
    // Nearer on the upper side replaces the upper point.
    EXPECT_TRUE(s.Test(2, 11, false));
    // 11 misses the target by 1, the lower point's 8 by 2.
    EXPECT_DOUBLE_EQ(double(s.BestX()), 2);
    EXPECT_TRUE(s.IsIn());
}

TEST(LinearInter, OutsideABracketForceInTakesAnyPoint) {
    TLinearInter s;
    s.Reset(10);
    s.Test(1, 20, false);
    s.Test(2, 30, false);
    EXPECT_FALSE(s.IsIn());
    EXPECT_FALSE(s.Test(3, 40, false));
    EXPECT_TRUE(s.Test(3, 40, true));
}

TEST(LinearInter, SolutionFallsBackToTheNearerPoint) {
    TLinearInter s;
    s.Reset(10);
    s.Test(1, 5, false);
    s.Test(2, 16, false);
    // Deviations of 50 % and 60 %: the nearer point.
    EXPECT_DOUBLE_EQ(double(s.Solution()), 1);
    s.Reset(10);
    s.Test(1, 9.5L, false);
    s.Test(2, 10.5L, false);
    // Both miss by 5 %, and the secant point wins.
    EXPECT_DOUBLE_EQ(double(s.Solution()), 1.5);
}
