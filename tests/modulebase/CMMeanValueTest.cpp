/*
 * Checks that the mean module gives the arithmetic mean while its switch is unchecked and the
 * geometric mean once it is checked, and that a missing input or a negative product leaves the
 * result NA.
 */
#include "modulebase/CMMeanValue.h"

#include "ModuleTestSupport.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

namespace {

struct Mean : TActiveModule<tCMMeanValue> {
    tCMMeanValue& m = module;
    Mean() { m.SetNoOptimization(true); }
};

TEST(CMMeanValue, ArithmeticOrGeometricMean) {
    Mean mean;
    EXPECT_EQ(mean.m.square()->GetSwitchStatus(), cbUnchecked);
    mean.m.a()->SetValue(4);
    mean.m.b()->SetValue(9);
    EXPECT_NEAR(mean.m.M()->GetValue(), 6.5, 1e-12);
    // The root of 4 · 9 is 6, against (4 + 9) / 2 = 6.5 before.
    mean.m.square()->SetSwitchStatus(cbChecked);
    EXPECT_NEAR(mean.m.M()->GetValue(), 6, 1e-12);
}

TEST(CMMeanValue, UndefinedWithoutBothValuesOrForANegativeProduct) {
    Mean mean;
    mean.m.a()->SetValue(4);
    EXPECT_TRUE(MathUtil::IsNA(mean.m.M()->GetValue()));
    mean.m.square()->SetSwitchStatus(cbChecked);
    // 4 · -9 = -36 has no real root.
    mean.m.b()->SetValue(-9);
    EXPECT_TRUE(MathUtil::IsNA(mean.m.M()->GetValue()));
}

} // namespace
