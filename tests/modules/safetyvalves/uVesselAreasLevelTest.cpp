#include "modules/safetyvalves/uVesselAreas.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uVesselAreasLevelTest {

using namespace uVesselAreas;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

constexpr long double cPi = std::numbers::pi_v<long double>;
// One 2:1 ellipsoidal head, 1.0839853·D², from the closed form of the
// oblate spheroid with semi-axes D/2 and D/4.
constexpr long double cHead = 1.0839853379181315L;

} // namespace

TEST(uVesselAreas, UndefinedLevelGivesTheTotalArea) {
    const long double D = 2, L = 5;
    EXPECT_NEAR(AreaSphere(D, NA()), cPi * D * D, 1e-12);
    EXPECT_NEAR(AreaCircle(D, NA()), cPi * D * D / 4, 1e-12);
    for (const bool lying : {true, false}) {
        EXPECT_NEAR(AreaFlatCylinder(D, NA(), L, lying, true), cPi * D * L + cPi * D * D / 2,
                    1e-12);
        EXPECT_NEAR(AreaFlatCylinder(D, NA(), L, lying, false), cPi * D * L, 1e-12);
        EXPECT_NEAR(AreaEl21Cylinder(D, NA(), L, lying), cPi * D * L + 2 * cHead * D * D, 1e-5);
        EXPECT_NEAR(AreaHemiCylinder(D, NA(), L, lying), cPi * D * (L + D), 1e-12);
        EXPECT_NEAR(AreaEllipsoid21(D, NA(), lying), 2 * cHead * D * D, 1e-5);
    }
}

TEST(uVesselAreas, MissingSizesAreUndefinedAndAnEmptyVesselIsDry) {
    for (const long double bad : {0.0L, -1.0L, NA()}) {
        EXPECT_FALSE(IsAvail(AreaSphere(bad, 1)));
        EXPECT_FALSE(IsAvail(AreaCircle(bad, 1)));
        EXPECT_FALSE(IsAvail(AreaEllipsoid21(bad, 1, true)));
        EXPECT_FALSE(IsAvail(AreaFlatCylinder(bad, 1, 3, true, true)));
        EXPECT_FALSE(IsAvail(AreaFlatCylinder(2, 1, bad, true, true)));
        EXPECT_FALSE(IsAvail(AreaEl21Cylinder(2, 1, bad, false)));
        EXPECT_FALSE(IsAvail(AreaHemiCylinder(2, 1, bad, false)));
    }
    for (const long double level : {0.0L, -0.5L}) {
        EXPECT_EQ(AreaSphere(2, level), 0);
        EXPECT_EQ(AreaCircle(2, level), 0);
        EXPECT_EQ(AreaEllipsoid21(2, level, false), 0);
        EXPECT_EQ(AreaFlatCylinder(2, level, 3, true, true), 0);
        EXPECT_EQ(AreaFlatCylinder(2, level, 3, false, false), 0);
        EXPECT_EQ(AreaEl21Cylinder(2, level, 3, true), 0);
        EXPECT_EQ(AreaHemiCylinder(2, level, 3, false), 0);
        // The bottom of a standing flat-ended vessel stays wetted.
        EXPECT_NEAR(AreaFlatCylinder(2, level, 3, false, true), cPi, 1e-15);
    }
}

TEST(uVesselAreas, CircleSegmentAndSphereZone) {
    EXPECT_NEAR(AreaCircle(2, 1), cPi / 2, 1e-15);
    // Segment below a chord a quarter of the diameter high.
    EXPECT_NEAR(AreaCircle(2, 0.5L), cPi / 3 - std::sqrt(3.0L) / 4, 1e-15);
    EXPECT_NEAR(AreaSphere(2, 0.5L), cPi, 1e-15);
    EXPECT_NEAR(AreaSphere(2, 5), 4 * cPi, 1e-15);
}

TEST(uVesselAreas, EllipsoidalHeadsFollowTheExactSurface) {
    // Reference areas of both heads (D = 1) from a numerical integration of
    // the spheroid's surface; the fits hold them to 0.03 %.
    struct Case {
        long double H;
        bool lying;
        long double area;
    };
    const Case cases[] = {
        {0.0625L, false, 0.356775341L}, {0.125L, false, 0.646623094L},
        {0.1875L, false, 0.881661843L}, {0.1L, true, 0.176759889L},
        {0.25L, true, 0.492818557L},    {0.4L, true, 0.842673577L},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(AreaEllipsoid21(1, c.H, c.lying) / c.area, 1, 3e-4) << c.H << " " << c.lying;
    // The relative level 1: one head of a standing vessel, half of both of a
    // lying one; above it the dry rest of both heads.
    const long double r = cPi * 2.760346L / 4;
    EXPECT_NEAR(AreaEllipsoid21(1, 0.25L, false), r / 2, 1e-15);
    EXPECT_NEAR(AreaEllipsoid21(1, 0.5L, true), r / 2, 1e-15);
    EXPECT_NEAR(AreaEllipsoid21(1, 0.5L - 0.0625L, false) + 0.356775341L, r, 2e-4);
}

TEST(uVesselAreas, LyingCylindersPartlyFilled) {
    const long double D = 2, L = 6;
    EXPECT_NEAR(AreaHemiCylinder(D, D / 2, L, true), cPi * D * L / 2 + cPi * D * D / 2, 1e-12);
    EXPECT_NEAR(AreaFlatCylinder(D, D / 2, L, true, true), cPi * D * L / 2 + cPi * D * D / 4,
                1e-12);
    EXPECT_NEAR(AreaFlatCylinder(D, D / 2, L, true, false), cPi * D * L / 2, 1e-12);
    EXPECT_NEAR(AreaEl21Cylinder(D, D / 2, L, true), cPi * D * L / 2 + cHead * D * D, 1e-5);
    // A quarter of the diameter wets a third of the shell.
    EXPECT_NEAR(AreaFlatCylinder(D, D / 4, L, true, false), cPi / 3 * L * D, 1e-12);
}

TEST(uVesselAreas, StandingCylindersBelowInAndAboveTheShell) {
    const long double D = 2, L = 6;
    const long double e = cPi * D * D * 2.760346L; // four times both heads
    struct Case {
        long double H;
        long double el21;
        long double hemi;
    };
    // Levels in the bottom head, in the shell, in the top head and above it.
    const Case cases[] = {
        {0.25L, AreaEllipsoid21(D, 0.25L, false), cPi * D * 0.25L},
        {0.5L, e / 8, cPi * D * 0.5L},
        {3, e / 8 + (3 - 0.5L) * cPi * D, cPi * D * D / 2 + (3 - 1) * cPi * D},
        {6.8L, AreaEllipsoid21(D, 0.8L, false) + cPi * D * L,
         cPi * D * D / 2 + (6.8L - 1) * cPi * D},
        {7.5L, cPi * D * L + e / 4, AreaSphere(D, 1.5L) + cPi * D * L},
        {8, cPi * D * L + e / 4, cPi * D * (L + D)},
        {20, cPi * D * L + e / 4, cPi * D * (L + D)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AreaEl21Cylinder(D, c.H, L, false), c.el21, 1e-12) << c.H;
        EXPECT_NEAR(AreaHemiCylinder(D, c.H, L, false), c.hemi, 1e-12) << c.H;
    }
    // Continuous where the cases meet: the shell's ends and the full vessel.
    for (const long double H : {0.5L, 6.5L, 7.0L, 8.0L}) {
        EXPECT_NEAR(AreaEl21Cylinder(D, H - 1e-9L, L, false),
                    AreaEl21Cylinder(D, H + 1e-9L, L, false), 1e-6)
            << H;
        EXPECT_NEAR(AreaHemiCylinder(D, H - 1e-9L, L, false),
                    AreaHemiCylinder(D, H + 1e-9L, L, false), 1e-6)
            << H;
    }
    EXPECT_NEAR(AreaFlatCylinder(D, 3, L, false, true), cPi * D * 3 + cPi, 1e-12);
    EXPECT_NEAR(AreaFlatCylinder(D, 3, L, false, false), cPi * D * 3, 1e-12);
}

} // namespace uVesselAreasLevelTest
