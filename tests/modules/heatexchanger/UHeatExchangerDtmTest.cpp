// The mean temperature difference of counter-current, co-current and cross
// flow, and the correction factor of exchangers with several tube passes,
// against textbook examples and the analytic factor of one shell pass.
#include "modules/heatexchanger/UHeatExchanger.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsNA;
using MathUtil::NA;
using T = THeatExchanger;

namespace {

struct TDtmCase {
    const char* What;
    Extended T11, T21, T12, T22, NG;
    TEHEType HEType;
    Extended Expected; // NA: undefined
    Extended Tolerance;
};

// The analytic correction factor of one shell pass and two tube passes
// (Bowman, Mueller and Nagle 1940; Incropera, Fundamentals of Heat and Mass
// Transfer, table 11.2 and figure 11.10).
double AnalyticF(double R, double P) {
    const double s = std::sqrt(R * R + 1);
    const double den = std::log((2 - P * (R + 1 - s)) / (2 - P * (R + 1 + s)));
    if (std::fabs(R - 1) < 1e-12) return s * P / ((1 - P) * den);
    return s / (R - 1) * std::log((1 - P) / (1 - P * R)) / den;
}

} // namespace

TEST(UHeatExchangerDtm, CasesOfEachArrangement) {
    const Extended na = NA();
    const TDtmCase cases[] = {
        {"counter 50/30 K ends: 20/ln(5/3)", 90, 50, 20, 40, 1, hetCounter, 39.1523L, 5e-5L},
        {"counter, equal ends need no logarithm", 80, 60, 40, 60, 1, hetCounter, 20, 1e-15L},
        {"counter, equal ends, medium 1 cold", 40, 60, 80, 60, 1, hetCounter, 20, 1e-15L},
        {"counter, T21 = T12", 90, 50, 50, 60, 1, hetCounter, na, 0},
        {"counter, T11 = T22", 90, 50, 20, 90, 1, hetCounter, na, 0},
        // Ends of opposite sign: (|100 - 60| + |0 - 50|) / 2.
        {"counter, crossing profiles", 100, 0, 50, 60, 1, hetCounter, 45, 1e-15L},
        {"cross flow, medium 2 at its mean", 90, 50, 20, 40, 1, hetCross, 36.4096L, 5e-5L},
        {"cross flow, T11 = T21", 70, 70, 20, 40, 1, hetCross, na, 0},
        {"cross flow, T11 at the mean of medium 2", 30, 50, 20, 40, 1, hetCross, na, 0},
        {"co-current 70/10 K ends: 60/ln 7", 90, 50, 20, 40, 1, hetParallel, 30.8339L, 5e-5L},
        {"co-current, T11 = T12", 90, 50, 90, 40, 1, hetParallel, na, 0},
        {"no pass number counts as one pass", 90, 50, 20, 40, 0, hetParallel, 30.8339L, 5e-5L},
        {"no pass number, counter-current", 90, 50, 20, 40, 0, hetCounter, 39.1523L, 5e-5L},
        // Two passes: P 0.505 and R 1 lie on the chart's point of F 0.8.
        {"two passes on a chart point", 100, 49.5L, 0, 50.5L, 2, hetCounter, 39.6L, 1e-12L},
        {"two passes, parallel as counter", 100, 49.5L, 0, 50.5L, 2, hetParallel, 39.6L, 1e-12L},
        // R 1.1 between the rows 1.2 and 1: F 0.7950 (analytic 0.7944; the
        // geometric mean of the two rows gave 0.7788, 38.5968 K).
        {"two passes between two rows", 100, 52, 0, 52.8L, 2, hetCounter, 39.4033L, 5e-5L},
        {"two passes, T11 = T12", 100, 52, 100, 52.8L, 2, hetCounter, na, 0},
        {"missing temperature", na, 50, 20, 40, 1, hetCounter, na, 0},
        {"missing temperature, cross flow", 90, 50, na, 40, 1, hetCross, na, 0},
        // Incropera, Example 11.1: oil 100 -> 60 °C against water 30 -> 40.2 °C.
        {"Incropera Example 11.1", 100, 60, 30, 40.2L, 1, hetCounter, 43.2L, 0.05L},
    };
    for (const TDtmCase& c : cases) {
        SCOPED_TRACE(c.What);
        const Extended dtm = T::CalculateDtm(c.T11, c.T21, c.T12, c.T22, c.NG, c.HEType);
        if (IsNA(c.Expected))
            EXPECT_TRUE(IsNA(dtm)) << double(dtm);
        else
            EXPECT_NEAR(double(dtm), double(c.Expected), double(c.Tolerance));
    }
}

// On a row of the chart the factor follows the analytic one to the chart's
// reading accuracy.
TEST(UHeatExchangerDtm, CorrectionFactorFollowsTheAnalyticFactor) {
    struct {
        Extended R, P, Tolerance;
    } const cases[] = {
        {1, 0.505L, 0.01L}, // 0.792 analytic, the chart's point of 0.8
        {2, 0.287L, 0.005L},
        {1, 0.4L, 0.005L},
        {1, 0.25L, 0.01L},
        {0.5L, 0.6L, 0.01L},
        {0.8L, 0.5L, 0.005L},
        {2, 0.3L, 0.01L},
        {4, 0.17L, 0.005L},
        {0.2L, 0.8L, 0.015L},
        {1.6L, 0.36L, 0.015L},
        // Kern, Process Heat Transfer, Example 7.1: kerosene 390 -> 200 °F in
        // the shell, crude 100 -> 170 °F in the tubes, R 2.71, S 0.241.
        {2.714L, 0.2414L, 0.025L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "R " << double(c.R) << ", P " << double(c.P));
        EXPECT_NEAR(double(T::CorrectionFactor(c.P, c.R)), AnalyticF(double(c.R), double(c.P)),
                    double(c.Tolerance));
    }
}

TEST(UHeatExchangerDtm, CorrectionFactorAtTheEdgesOfTheChart) {
    struct {
        const char* What;
        Extended R, P, F;
    } const cases[] = {
        // A ratio on a grid value uses that row alone: row 4 reads 0.9 at
        // 0.182; with the row 6 beside it the mean would be 0.671.
        {"on a grid row", 4, 0.182L, 0.9L},
        {"between rows 1.2 and 1", 1.1L, 0.48L, 0.795041L},
        {"P at column 0", 1, 0.573L, 0.5L},
        {"P beyond column 0", 1, 0.7L, 0.5L},
        {"P below the last column", 1, 0.1L, 1},
        {"R above the grid uses row 20", 30, 0.045L, 0.9L},
        {"R on the top row", 20, 0.045L, 0.9L},
        {"R below the grid uses row 0.1", 0.05L, 0.869L, 0.9L},
        {"R on the bottom row", 0.1L, 0.869L, 0.9L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_NEAR(double(T::CorrectionFactor(c.P, c.R)), double(c.F), 5e-7);
    }
}

// Kern's exchanger as the engine sees it, crude (medium 1) in the tubes:
// the counter-current difference 152.2 °F, 84.56 K, corrected by F.
TEST(UHeatExchangerDtm, KernExampleWithTwoPasses) {
    const Extended t11 = (100 - 32) / 1.8L, t21 = (170 - 32) / 1.8L;
    const Extended t12 = (390 - 32) / 1.8L, t22 = (200 - 32) / 1.8L;
    const Extended counter = T::CalculateDtm(t11, t21, t12, t22, 1, hetCounter);
    EXPECT_NEAR(double(counter), 152.2 / 1.8, 0.02);
    const Extended twoPass = T::CalculateDtm(t11, t21, t12, t22, 2, hetCounter);
    const Extended P = (t11 - t21) / (t11 - t12), R = (t22 - t12) / (t11 - t21);
    EXPECT_NEAR(double(twoPass), double(T::CorrectionFactor(P, R) * counter), 1e-12);
    EXPECT_LT(twoPass, counter);
}

// Between two rows the factor follows the analytic one as closely as on the
// rows: R from 0.1 to 10, P up to 0.9 of the limit where F reaches 0.
TEST(UHeatExchangerDtm, CorrectionFactorBetweenRowsFollowsTheAnalyticFactor) {
    for (int i = 0; i <= 400; ++i) {
        const double R = 0.1 * std::pow(100.0, i / 400.0);
        const double limit = 2 / (R + 1 + std::sqrt(R * R + 1));
        for (int n = 1; n <= 90; ++n) {
            const double P = limit * 0.9 * n / 90;
            const double F = double(T::CorrectionFactor(P, R));
            const double deviation = F / AnalyticF(R, P) - 1;
            ASSERT_LT(std::fabs(deviation), 0.02) << "R " << R << ", P " << P << ", F " << F;
        }
    }
    // R 5 at P 0.153, halfway between the rows 6 and 4: analytic 0.898; the
    // geometric mean of the two rows read at P gave 0.690.
    EXPECT_NEAR(double(T::CorrectionFactor(0.153L, 5)), 0.90239, 5e-5);
    EXPECT_NEAR(AnalyticF(5, 0.153), 0.89823, 5e-5);
}

// Crossing a row the factor does not jump (it did by up to 0.27, R 4 at P
// 0.1535 gave 0.952 and R 4·(1 + 1e-9) 0.690).
TEST(UHeatExchangerDtm, CorrectionFactorIsContinuousAcrossEachRow) {
    const Extended rows[] = {20,   15, 10,   8,    6,    4,    3,    2.5L, 2,    1.6L, 1.4L,
                             1.2L, 1,  0.8L, 0.7L, 0.6L, 0.5L, 0.4L, 0.3L, 0.2L, 0.1L};
    for (const Extended row : rows) {
        const Extended below = row * (1 - 1e-9L), above = row * (1 + 1e-9L);
        const Extended limit = 2 / (row + 1 + std::sqrt(row * row + 1));
        for (int n = 1; n < 100; ++n) {
            const Extended P = limit * (n + 0.37L) / 100;
            SCOPED_TRACE(testing::Message() << "row " << double(row) << ", P " << double(P));
            const Extended on = T::CorrectionFactor(P, row);
            EXPECT_NEAR(double(T::CorrectionFactor(P, below)), double(on), 1e-6);
            EXPECT_NEAR(double(T::CorrectionFactor(P, above)), double(on), 1e-6);
        }
    }
    EXPECT_NEAR(double(T::CorrectionFactor(0.1535L, 4)), 0.952059, 5e-7);
    EXPECT_NEAR(double(T::CorrectionFactor(0.1535L, 4 * (1 + 1e-9L))), 0.952059, 5e-7);
}

// F is Δtm over the logarithmic mean of counter-current flow between the same
// temperatures: 1 for one pass in counter-current flow, the chart's factor for
// two passes, and the loss of co-current and cross flow (the arrangements of
// the first table, 90 -> 50 °C against 20 -> 40 °C).
TEST(UHeatExchangerDtm, FIsTheRatioToTheCounterCurrentLogarithmicMean) {
    const Extended na = NA();
    const Extended counter = 20 / std::log(5.0L / 3);
    const struct {
        const char* What;
        Extended T11, T21, T12, T22, NG;
        TEHEType HEType;
        Extended F, Tolerance;
    } cases[] = {
        {"one pass, counter-current", 90, 50, 20, 40, 1, hetCounter, 1, 1e-15L},
        {"co-current", 90, 50, 20, 40, 1, hetParallel, 60 / std::log(7.0L) / counter, 1e-12L},
        {"cross flow", 90, 50, 20, 40, 1, hetCross, 36.4096L / counter, 5e-6L},
        {"two passes on the chart's point of 0.8", 100, 49.5L, 0, 50.5L, 2, hetCounter, 0.8L,
         1e-12L},
        {"counter-current, T21 = T12", 90, 50, 50, 60, 1, hetCounter, na, 0},
        {"missing temperature", na, 50, 20, 40, 2, hetCounter, na, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const Extended f = T::CalculateF(c.T11, c.T21, c.T12, c.T22, c.NG, c.HEType);
        if (IsNA(c.F)) {
            EXPECT_TRUE(IsNA(f)) << double(f);
            continue;
        }
        EXPECT_NEAR(double(f), double(c.F), double(c.Tolerance));
        // Δtm is F times the counter-current mean.
        EXPECT_NEAR(double(T::CalculateDtm(c.T11, c.T21, c.T12, c.T22, c.NG, c.HEType)),
                    double(f * T::CalculateDtm(c.T11, c.T21, c.T12, c.T22, 1, hetCounter)), 1e-12);
    }
}
