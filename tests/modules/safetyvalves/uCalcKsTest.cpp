#include "modules/safetyvalves/uCalcKs.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uCalcKsTest {

using MathUtil::IsAvail;
using uCalcKs::DoCalcKs;

namespace {

TEST(uCalcKs, PrintedValuesOfTheCoefficientTables) {
    struct Case {
        Extended p, T, x, tolerance;
    };
    // The tables are recomputed from IAPWS-IF97 and agree with the printed
    // values within 0.002, except at the critical point, where x changes
    // steeply (1.3918 against 1.4462), and at 420 bar on the critical
    // isotherm (0.7099 against 0.705).
    const Case cases[] = {
        {1.05L, 101, 3.832L, 0.002},
        {1.05L, 105, 3.839L, 0.002},
        {1.05L, 750, 6.368L, 0.002},
        {2, 120.2L, 1.838L, 0.002},
        {2, 140, 1.844L, 0.002},
        {220.64L, 373.946L, 1.4462L, 0.04L * 1.4462L},
        {420, 373.946L, 0.705L, 0.01L * 0.705L},
        {420, 380, 0.74L, 0.002},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(double(DoCalcKs(c.p, c.T)), double(c.x), double(c.tolerance))
            << double(c.p) << " bar " << double(c.T);
}

TEST(uCalcKs, TwoBarBelongsToTheRegionsAbove) {
    // Region 1 would read 2 bar at 140 °C between its grid points 130 and
    // 150 °C (1.8418); region 2 has 140 °C on its grid.
    EXPECT_DOUBLE_EQ(double(DoCalcKs(2, 140)), 1.8442);
    EXPECT_DOUBLE_EQ(double(DoCalcKs(2, 300)), 2.1333);
}

TEST(uCalcKs, BelowTheStartTheStartValueOfTheInterpolatedIsobar) {
    // Saturated steam at 10.5 bar, between the isobars 10 and 11 bar.
    const Extended x10 = 1.9237L, x11 = 1.9282L;
    EXPECT_NEAR(double(DoCalcKs(10.5L, 150)), double((x10 + x11) / 2), 1e-12);
    EXPECT_NEAR(double(DoCalcKs(10.5L, 181.9L)), double((x10 + x11) / 2), 1e-12);
}

TEST(uCalcKs, AgreesWithIsentropicNozzleFlowBetweenTheGridPoints) {
    // x = p0/(0.0036·G) with G the largest isentropic mass flux, computed
    // with IAPWS-IF97 (python3-iapws) at states off the grids.
    struct Case {
        Extended p, T, x;
    };
    const Case cases[] = {
        {15, 425, 2.34895L}, {7.5L, 335, 2.18957L}, {100, 500, 2.39650L}, {300, 600, 2.44231L}};
    for (const Case& c : cases)
        EXPECT_NEAR(double(DoCalcKs(c.p, c.T) / c.x), 1, 1e-3)
            << double(c.p) << " bar " << double(c.T);
}

TEST(uCalcKs, ContinuousAcrossTheRegionBorders) {
    struct Case {
        Extended pBelow, TBelow, pAbove, TAbove;
    };
    const Case cases[] = {
        {2 - 1e-9L, 150, 2, 150},             // region 1 to 2
        {2 - 1e-9L, 600, 2, 600},             // region 1 to 3
        {20, 280, 20, 280 + 1e-9L},           // region 2 to 3
        {40, 350, 40 + 1e-9L, 350},           // region 3 to 4
        {40, 600, 40 + 1e-9L, 600},           // region 3 to 5
        {100, 420, 100, 420 + 1e-9L},         // region 4 to 5
        {220.64L, 400, 220.64L + 1e-9L, 400}, // region 4 to 5 above the critical pressure
    };
    for (const Case& c : cases)
        EXPECT_NEAR(double(DoCalcKs(c.pBelow, c.TBelow)), double(DoCalcKs(c.pAbove, c.TAbove)),
                    2e-3)
            << double(c.pAbove) << " bar " << double(c.TAbove);
}

TEST(uCalcKs, UndefinedOutsideTheTables) {
    EXPECT_FALSE(IsAvail(DoCalcKs(1.04L, 150)));
    EXPECT_FALSE(IsAvail(DoCalcKs(420.01L, 500)));
    EXPECT_FALSE(IsAvail(DoCalcKs(10, 750.01L)));
    EXPECT_FALSE(IsAvail(DoCalcKs(MathUtil::NA(), 300)));
    EXPECT_FALSE(IsAvail(DoCalcKs(10, MathUtil::NA())));
    EXPECT_TRUE(IsAvail(DoCalcKs(420, 750)));
}

} // namespace

} // namespace uCalcKsTest
