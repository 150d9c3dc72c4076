// Minimum thickness of an orifice plate by strength and by deflection.
#include "modules/flowmeters/uFlowMeters.h"

#include "FlowMeterFixture.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

struct TThickness {
    Extended s1, s2;
};
TThickness Thickness(Extended dp, Extended beta, Extended di = 100, Extended rp02 = NA(),
                     Extended rp10 = NA(), Extended stMax = NA(), Extended em = NA(),
                     TENormIndex norm = ni5167_2003ff) {
    TThickness t;
    TFlowMeters::CalculatePlateThickness(t.s1, t.s2, dp, beta, di, rp02, rp10, stMax, em, norm);
    return t;
}

} // namespace

TEST(FlowMetersPlateThickness, StrengthCriterion) {
    // Di 100 mm, 1 bar, β 0.5, σ 100 N/mm²: 100·√(0.1/100·(0.681 − 0.3255)).
    EXPECT_NEAR(double(Thickness(1000, 0.5L).s1), 1.885470, 1E-6);
    const Extended base = Thickness(1000, 0.5L).s1;
    struct {
        const char* what;
        TThickness t;
        double ratio; // s1 over the base case
    } cases[] = {
        {"0.2 % proof strength", Thickness(1000, 0.5L, 100, 400), 0.5},
        {"1 % proof strength", Thickness(1000, 0.5L, 100, NA(), 400 * 1.165L), 0.5},
        {"allowed stress", Thickness(1000, 0.5L, 100, NA(), NA(), 400 / (1.707517L * 0.75L)), 0.5},
        {"non-positive strengths are ignored", Thickness(1000, 0.5L, 100, 0, -1, 0), 1},
        {"double load", Thickness(2000, 0.5L), std::sqrt(2.0)},
        {"double pipe", Thickness(1000, 0.5L, 200), 2},
        // GOST 8.586: load factor 3 and default strength 150.
        {"GOST", Thickness(1000, 0.5L, 100, NA(), NA(), NA(), NA(), niGOST8586), std::sqrt(2.0)},
    };
    for (const auto& c : cases) EXPECT_NEAR(double(c.t.s1 / base), c.ratio, 1E-12) << c.what;
}

TEST(FlowMetersPlateThickness, DeflectionSolvesItsCubic) {
    for (const Extended beta : {0.2L, 0.5L, 0.75L}) {
        for (const Extended dp : {10.0L, 1000.0L, 50000.0L}) {
            const Extended s2 = Thickness(dp, beta).s2;
            ASSERT_TRUE(IsAvail(s2));
            const Extended f = beta * (13.5L - 15.5L * beta);
            const Extended u = (117 - 106 * std::pow(beta, 1.3L)) / f;
            const Extended c = 10 * 0.1L * 150000 / (f * dp / 1000);
            const Extended x = 100 / s2;
            EXPECT_NEAR(double((x * x * x - u * x * x - c) / c), 0, 1E-12) << double(beta);
        }
    }
    // The default modulus is 150000 N/mm²; a stiffer plate may be thinner.
    EXPECT_EQ(Thickness(1000, 0.5L).s2, Thickness(1000, 0.5L, 100, NA(), NA(), NA(), 150000).s2);
    EXPECT_LT(Thickness(1000, 0.5L, 100, NA(), NA(), NA(), 200000).s2, Thickness(1000, 0.5L).s2);
    // β is limited to 0.85.
    const TThickness high = Thickness(1000, 0.9L), limit = Thickness(1000, 0.85L);
    EXPECT_EQ(high.s1, limit.s1);
    EXPECT_EQ(high.s2, limit.s2);
}

TEST(FlowMetersPlateThickness, MissingOrNonPositiveInputs) {
    for (const TThickness t : {Thickness(0, 0.5L), Thickness(NA(), 0.5L), Thickness(1000, NA()),
                               Thickness(1000, 0), Thickness(1000, 0.5L, NA()),
                               Thickness(1000, 0.5L, -5)}) {
        EXPECT_FALSE(IsAvail(t.s1));
        EXPECT_FALSE(IsAvail(t.s2));
    }
}

TEST(FlowMetersPlateThickness, EngineTakesTheLargerThicknessOfOrificesOnly) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcQm);
    fm.SetRp02An(200);
    const TThickness t = Thickness(100, 0.5L, 100, 200);
    EXPECT_NEAR(double(fm.GetsMinAct()), double(std::max(t.s1, t.s2)), 1E-12);
    fm.SetDp(0);
    EXPECT_FALSE(IsAvail(fm.GetsMinAct()));
    fm.SetDp(100);
    fm.SetDevice(deNozzle);
    EXPECT_FALSE(IsAvail(fm.GetsMinAct()));

    // With 2.5D and 8D taps the plate carries more than the measured loss.
    TFlowMeters pipeTaps;
    LoadRoundTripOrifice(pipeTaps, wtcQm);
    pipeTaps.SetTaps(tap2D8D);
    const Extended c = pipeTaps.GetC();
    ASSERT_TRUE(IsAvail(c));
    const Extended s = std::sqrt(1 - std::pow(0.5L, 4));
    const Extended load = 100 * (s + c * 0.25L) / (s - c * 0.25L);
    const TThickness p = Thickness(load, 0.5L);
    EXPECT_NEAR(double(pipeTaps.GetsMinAct()), double(std::max(p.s1, p.s2)), 1E-12);
}
