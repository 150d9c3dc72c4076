#include "core/framework/uMediumFunc.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace uMediumFunc;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr double cTol = 5E-6;

TEST(MediumFunc, KappaCorrectionIsABrokenLineOverPr) {
    bool flag = false;
    EXPECT_EQ(CalculateFKappa(0, 1.5L, flag), 1);
    EXPECT_NEAR(double(CalculateFKappa(2, 1.3L, flag)), 0.76, 1E-15);
    EXPECT_NEAR(double(CalculateFKappa(5, 1.3L, flag)), 2.13, 1E-15);
    // From 1 at Pr 0 straight down to (X1, Y1).
    EXPECT_NEAR(double(CalculateFKappa(1, 1.3L, flag)), 0.88, 1E-15);
    // Halfway between the 1.3 and 1.4 records.
    EXPECT_NEAR(double(CalculateFKappa(2.1L, 1.35L, flag)), 0.795, 1E-15);
    // At Tr 1.2 the 1.15 record has no weight.
    EXPECT_NEAR(double(CalculateFKappa(1.82L, 1.2L, flag)), 0.66, 1E-15);
    EXPECT_FALSE(flag);
}

TEST(MediumFunc, KappaCorrectionClampsPrAndTr) {
    bool flag = false;
    EXPECT_NEAR(double(CalculateFKappa(6, 1.3L, flag)), 2.13, 1E-15);
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_EQ(CalculateFKappa(3, 5, flag), CalculateFKappa(3, 2, flag));
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_EQ(CalculateFKappa(3, 1.1L, flag), CalculateFKappa(3, 1.2L, flag));
    EXPECT_TRUE(flag);
}

TEST(MediumFunc, HeatCapacityCorrectionsOnAndBetweenGridCurves) {
    bool flag = false;
    EXPECT_NEAR(double(CalculateFGammaR(1, 1.2L, flag)), 2.62859, cTol);
    EXPECT_NEAR(double(CalculateFGammaP(1, 1.2L, flag)), 4.03282, cTol);
    // Geometric mean halfway between the 1.2 and 1.3 curves.
    EXPECT_NEAR(double(CalculateFGammaR(1, 1.25L, flag)), 2.31939, cTol);
    EXPECT_NEAR(double(CalculateFGammaP(1, 1.25L, flag)), 3.13524, cTol);
    // On a grid value: that curve alone (P: 10^c0 at Pr 1).
    EXPECT_NEAR(double(CalculateFGammaP(1, 2.6L, flag)), std::pow(10.0, -0.537173656), 1E-15);
    EXPECT_NEAR(double(CalculateFGammaR(1, 2.5L, flag)),
                std::pow(10.0, std::pow(10.0, -1.268044431)), 1E-15);
    EXPECT_FALSE(flag);
}

TEST(MediumFunc, LowPressureClampsOnlyTheCurvesThatEndThere) {
    bool flag = false;
    EXPECT_NEAR(double(CalculateFGammaR(0.05L, 2, flag)), 1.03968, cTol);
    EXPECT_TRUE(flag);
    EXPECT_EQ(CalculateFGammaR(0.05L, 2, flag), CalculateFGammaR(0.1L, 2, flag));
    flag = false;
    EXPECT_NEAR(double(CalculateFGammaP(0.05L, 2, flag)), 0.0274522, 5E-8);
    EXPECT_FALSE(flag);
    EXPECT_EQ(CalculateFGammaP(5, 5, flag), CalculateFGammaP(4, 4, flag));
    EXPECT_TRUE(flag);
}

TEST(MediumFunc, CorrectionsVanishTowardsTheIdealGas) {
    // Towards low pressure the heat-capacity ratio correction falls to 1 and
    // the pressure correction to 0, about in proportion to Pr; at a given Pr
    // both fall as the temperature rises.
    const Extended grid[] = {1.2L, 1.3L, 1.4L, 1.5L, 1.6L, 1.8L, 2.0L, 2.5L, 3.0L, 3.2L, 4.0L};
    Extended previousR = 10, previousP = 10;
    for (Extended Tr : grid) {
        bool flag = false;
        const Extended R = CalculateFGammaR(1, Tr, flag);
        const Extended R02 = CalculateFGammaR(0.2L, Tr, flag);
        const Extended R01 = CalculateFGammaR(0.1L, Tr, flag);
        EXPECT_GT(R, R02) << double(Tr);
        EXPECT_GT(R02, R01) << double(Tr);
        EXPECT_GT(R01, 1) << double(Tr);
        EXPECT_LT(R01, 1.08) << double(Tr);
        EXPECT_LT(R, previousR) << double(Tr);
        previousR = R;

        const Extended P = CalculateFGammaP(1, Tr, flag);
        const Extended P002 = CalculateFGammaP(0.02L, Tr, flag);
        const Extended P001 = CalculateFGammaP(0.01L, Tr, flag);
        EXPECT_GT(P001, 0) << double(Tr);
        EXPECT_LT(P001, 0.025) << double(Tr);
        EXPECT_NEAR(double(P002 / P001), 1.85, 0.15) << double(Tr);
        EXPECT_LT(P, previousP) << double(Tr);
        previousP = P;
        EXPECT_FALSE(flag) << double(Tr);
    }
}

TEST(MediumFunc, MissingOrNonPositiveInputsGiveUndefinedAndLeaveTheFlag) {
    for (auto f : {CalculateFGammaR, CalculateFGammaP, CalculateFKappa}) {
        bool flag = false;
        EXPECT_TRUE(IsNA(f(-1, 1.5L, flag)));
        EXPECT_TRUE(IsNA(f(1, 0, flag)));
        EXPECT_TRUE(IsNA(f(NA(), 1.5L, flag)));
        EXPECT_TRUE(IsNA(f(1, NA(), flag)));
        EXPECT_FALSE(flag);
        flag = true;
        f(1, 1.5L, flag);
        EXPECT_TRUE(flag) << "the flag is only ever set";
    }
    bool flag = false;
    EXPECT_TRUE(IsNA(CalculateFGammaR(0, 1.5L, flag)));
    EXPECT_TRUE(IsNA(CalculateFGammaP(0, 1.5L, flag)));
    EXPECT_FALSE(flag);
}

} // namespace
