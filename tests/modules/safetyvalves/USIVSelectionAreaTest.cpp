// The required effective area of the size suggestion: the calculation's
// coefficient, else the standard's for a liquid or a gas.
#include "modules/safetyvalves/USIVSelection.h"

#include "base/declarations/MathUtil.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace USIVSelectionAreaTest {

using MathUtil::IsNA;
using MathUtil::NA;

TEST(SafetyValveSelectionAreas, TheRequiredAreaTakesTheStandardsCoefficientWhenNoneIsKnown) {
    const Extended na = NA();
    const struct {
        Extended A0Calc, Alpha;
        TeSIVNorm Norm;
        bool Liquid;
        Extended Required;
    } cases[] = {
        {1000, 0.5L, svAPI520, false, 500}, {1000, na, svAPI520, false, 975},
        {1000, na, svAPI520, true, 650},    {1000, na, svISO4126, false, 750},
        {1000, na, svAd2000A2, true, 550},  {1000, na, svASME_VIII, false, 877.5L},
        {1000, na, svASME_XIII, true, 585}, {na, 0.5L, svAPI520, false, na},
        {1000, 0, svAPI520, false, na},     {-10, 0.5L, svISO4126, false, na},
    };
    for (const auto& c : cases) {
        const Extended a = TSIVSelection::RequiredArea(c.A0Calc, c.Alpha, c.Norm, c.Liquid);
        if (IsNA(c.Required))
            EXPECT_TRUE(IsNA(a)) << double(c.A0Calc) << " " << double(c.Alpha);
        else
            EXPECT_NEAR(double(a), double(c.Required), 1e-9) << int(c.Norm) << " " << c.Liquid;
    }
}

} // namespace USIVSelectionAreaTest
