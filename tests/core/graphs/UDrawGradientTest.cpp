// The blend of two colours.
#include "core/graphs/UDrawGradient.h"

#include <gtest/gtest.h>

#include <limits>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDrawGradientTest {

using namespace GraphicProc;

namespace {
constexpr TColor clBlue = RGBToColor(0, 0, 255);
}

TEST(GradientColor, BlendsEachChannelRoundingHalvesToEven) {
    const struct {
        TColor A, B;
        double T;
        TColor Expected;
    } cases[] = {
        {clRed, clBlue, 0.5, RGBToColor(128, 0, 128)}, // 127.5 -> 128
        {clRed, clBlue, 0.0, clRed},
        {clRed, clBlue, 1.0, clBlue},
        {RGBToColor(1, 3, 0), RGBToColor(2, 4, 1), 0.5, RGBToColor(2, 4, 0)}, // 1.5, 3.5, 0.5
        {clBlack, clWhite, 0.25, RGBToColor(64, 64, 64)},                     // 63.75
        {RGBToColor(200, 10, 30), RGBToColor(100, 20, 30), 0.3, RGBToColor(170, 13, 30)},
        {clBlack, clWhite, 2.0, clWhite},  // beyond the end: channels stay in range
        {clWhite, clBlack, -1.0, clWhite}, // before the start likewise
        {clRed, clBlue, std::numeric_limits<double>::quiet_NaN(), clRed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UDrawGradient::GradientColor(c.A, c.B, c.T), c.Expected)
            << c.A << " " << c.B << " " << c.T;
}

TEST(GradientColor, ResolvesSystemColours) {
    EXPECT_EQ(UDrawGradient::GradientColor(clBtnText, clBtnText, 0.5), ColorToRGB(clBtnText));
    EXPECT_GE(UDrawGradient::GradientColor(clBtnText, clWhite, 1.0), 0);
    EXPECT_EQ(UDrawGradient::GradientColor(clBtnText, clWhite, 1.0), clWhite);
}

} // namespace UDrawGradientTest
