#include "modules/throttling/SetterPrecision.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using MathUtil::NA;

namespace {

// The pairs on both sides of every boundary: the tolerance itself, where the
// division decides, and the factors two of the quick tests, where a margin
// too narrow for the rounding would answer otherwise; each a few units of
// the last place either way.
std::vector<std::pair<Extended, Extended>> BoundaryPairs(int32_t digits) {
    const Extended e = std::pow(10.0L, Extended(-digits));
    const Extended bases[] = {1,      0.7L,  123.456L, 347544, 1E-300L, 1E300L, 3.3E-4000L,
                              9E3999L, 2.5E-4920L};
    const Extended factors[] = {0.25L, 0.49L, 0.5L, 0.51L, 0.99L, 1,    1.01L,
                                1.5L,  1.99L, 2,    2.01L, 4,     1E3L, 1E20L};
    std::vector<std::pair<Extended, Extended>> pairs;
    for (Extended base : bases)
        for (Extended f : factors)
            for (Extended sign : {Extended(1), Extended(-1)})
                for (Extended step : {Extended(-1), Extended(1)}) {
                    const Extended a = sign * base;
                    Extended b = a * (1 + step * f * e);
                    if (!std::isfinite(b)) continue;
                    for (int n = 0; n < 3; ++n)
                        b = std::nextafter(b, Extended(0));
                    for (int n = 0; n < 7; ++n) {
                        pairs.emplace_back(a, b);
                        pairs.emplace_back(b, a);
                        b = std::nextafter(b, std::numeric_limits<Extended>::infinity() * a);
                    }
                }
    return pairs;
}

::testing::AssertionResult SameAnswer(Extended a, Extended b, int32_t digits) {
    const bool quick = ControlValvePrecision::EqualApartWhole(a, b, digits);
    const bool plain = MathUtil::EqualApartWhole(a, b, digits);
    if (quick == plain) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "digits " << digits << ": " << double(a) << " and " << double(b) << " quick "
           << quick << ", comparison " << plain;
}

TEST(SetterPrecisionTest, AnswersAsTheComparisonOnBothSidesOfEveryBoundary) {
    for (int32_t digits : {0, 1, 2, 5, 8, 11, 14, 15, 16, 17, 19, 20, 25, 40, 41, 60})
        for (const auto& [a, b] : BoundaryPairs(digits))
            ASSERT_TRUE(SameAnswer(a, b, digits));
}

TEST(SetterPrecisionTest, AnswersAsTheComparisonForZeroUndefinedInfiniteAndTinyValues) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended denormal = std::numeric_limits<Extended>::denorm_min();
    const Extended values[] = {0,         -0.0L,     1E-12L,   -1E-12L,  1E-20L, 1,
                               -1,        0x1p-16000L, 0x1p-16001L, denormal, NA(),  -NA(),
                               NA() * 0.999999L, NA() * 10, inf,   -inf,     nan,    5E3999L};
    for (int32_t digits : {0, 3, 11, 15, 16})
        for (Extended a : values)
            for (Extended b : values)
                ASSERT_TRUE(SameAnswer(a, b, digits));
}

TEST(SetterPrecisionTest, AnswersAsTheComparisonForRandomNearbyValues) {
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-40, 40), spread(-20, 2), unit(-1, 1);
    for (int i = 0; i < 200000; ++i) {
        const int32_t digits = int32_t(random() % 18);
        const Extended a = std::pow(10.0L, Extended(exponent(random))) * (unit(random) < 0 ? -1 : 1);
        const Extended b = a * (1 + Extended(unit(random)) * std::pow(10.0L, Extended(spread(random))));
        ASSERT_TRUE(SameAnswer(a, b, digits));
    }
}

} // namespace
