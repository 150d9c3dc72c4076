#include "modulebase/UDBMaterialInterface.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

using MathUtil::NA;

namespace {

TEST(EN13480Description, WithoutAMaterialNothingIsForced) {
    tEN13480Description d;
    EXPECT_FALSE(d.GetMaterialFound());
    EXPECT_FALSE(d.ForceRp02(300));
}

TEST(EN13480Description, AMaterialWithoutStressTableForcesAnAvailableRp02) {
    tEN13480Description d;
    d.SetMatNo(7);
    EXPECT_TRUE(d.ForceRp02(300));
    EXPECT_FALSE(d.ForceRp02(NA()));
    d.SetMatValueOk(tEN13480Description::cStMaxPropType, true);
    EXPECT_FALSE(d.ForceRp02(300));
}

TEST(EN13480Description, ValueTablesOutsideThePropertyTypesHoldNoRows) {
    tEN13480Description d;
    d.SetMatValueOk(5, true);
    d.SetMatValueOk(21, true);
    EXPECT_FALSE(d.GetMatValueOk(5));
    EXPECT_FALSE(d.GetMatValueOk(21));
    d.SetMatValueOk(11, true);
    EXPECT_TRUE(d.GetMatValueOk(11));
    EXPECT_FALSE(d.GetMatValueOk(12));
}

TEST(MatDataMultiSwitch, ALinkedSwitchAnswersWithItsSourcesDescription) {
    TMatDataMultiSwitch source, target;
    EXPECT_NE(target.GetEN13480Description(), source.GetEN13480Description());
    target.SetSourceCalcItem(&source);
    EXPECT_EQ(target.GetEN13480Description(), source.GetEN13480Description());
    EXPECT_FALSE(target.GetFromDatabase());
    source.GetEN13480Description()->SetMatNo(3);
    EXPECT_TRUE(target.GetFromDatabase());
}

TEST(MatDataMultiSwitch, ADataTargetAnswersWithItsDataSourcesDescription) {
    TMatDataMultiSwitch source, target;
    target.SetDataSourceCalcItem(&source);
    EXPECT_EQ(target.GetEN13480Description(), source.GetEN13480Description());
}

} // namespace
