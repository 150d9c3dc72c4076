#include "modulebase/CDSValves.h"

#include "base/declarations/MathUtil.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modulebase/cdsCurves.h"

#include <gtest/gtest.h>

namespace {

TEST(CDSValves, EquivalentValveTypeOfEveryType) {
    // Valve-type numbers are the teCVValveTypes ordinal plus one.
    const int32_t expected[][2] = {{1, 1}, {2, 2}, {3, 3},  {4, 4},  {5, 5}, {6, 6},  {7, 7},
                                   {8, 1}, {9, 1}, {10, 5}, {11, 4}, {0, 5}, {12, 5}, {-3, 5}};
    for (const auto& e : expected)
        EXPECT_EQ(TStandardValveData::EquivalentValveTypeID(e[0]), e[1]) << e[0];
    EXPECT_TRUE(TStandardValveData::StandardValveExists(7));
    EXPECT_FALSE(TStandardValveData::StandardValveExists(8));
}

TEST(CDSValves, WithoutTypicalDataAndCurvesEverythingIsUndefined) {
    EXPECT_FALSE(MathUtil::IsAvail(TStandardValveData::x75IEC(1, 11, 1, 100, vdFLQ)));
    bool outOfRange = true;
    EXPECT_FALSE(MathUtil::IsAvail(cdsCurves::CDSCurve().ReadCurve(cnPulpeKraft2, 1, outOfRange)));
    EXPECT_FALSE(outOfRange);
    EXPECT_FALSE(MathUtil::IsAvail(cdsCurves::CDSCurve().GetFrFromCurves(1000)));
    const trValveDataStore store;
    EXPECT_FALSE(MathUtil::IsAvail(store.fl2));
    EXPECT_FALSE(MathUtil::IsAvail(PolynomValue(store.flPoly, 0.5L)));
}

TEST(UDBControlValveInterface, PolynomialOfDegreeNine) {
    taPolynom c{};
    c[0] = 1;
    c[1] = 2;
    c[9] = 3;
    EXPECT_EQ(PolynomValue(c, 2), 1 + 4 + 3 * 512);
    EXPECT_FALSE(MathUtil::IsAvail(PolynomValue(c, MathUtil::NA())));
}

} // namespace
