// The relative comparison of the condenser tests: a value to a reference
// given to so many digits.
#pragma once

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

inline void ExpectRel(Extended Actual, double Expected, double Rel) {
    ASSERT_TRUE(MathUtil::IsAvail(Actual));
    EXPECT_NEAR(double(Actual), Expected, std::fabs(Expected) * Rel);
}
