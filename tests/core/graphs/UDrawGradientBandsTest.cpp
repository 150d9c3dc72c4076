// The banded gradients: where the bands lie and which colour each gets,
// checked against the rules worked by hand, and the pixels they paint.
#include "core/graphs/UDrawGradient.h"

#include "base/forms/YRKProcs.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UDrawGradientBandsTest {

using namespace GraphicProc;
using UDrawGradient::GradientBands;
using UDrawGradient::TGradientBand;
using YRKProcs::MulDiv;

namespace {
constexpr TColor clBlue = RGBToColor(0, 0, 255);
constexpr TColor clLime = RGBToColor(0, 255, 0);
} // namespace

TEST(GradientBands, EqualColoursAreOneFill) {
    const TRect rect{3, 4, 253, 25};
    EXPECT_EQ(GradientBands(rect, clRed, clRed, 100, false, 0, 1.0),
              (std::vector<TGradientBand>{{rect, clRed}}));
    EXPECT_EQ(GradientBands(rect, clBtnFace, ColorToRGB(clBtnFace), 10, true, 0, 2.0).size(), 1u)
        << "a system colour equal to its value";
    EXPECT_EQ(GradientBands(rect, std::vector<TColor>{clBlue}, 100, 1.0),
              (std::vector<TGradientBand>{{rect, clBlue}}));
    EXPECT_TRUE(GradientBands(rect, std::vector<TColor>{}, 100, 1.0).empty());
    EXPECT_TRUE(GradientBands(TRect{5, 5, 5, 9}, clRed, clBlue, 10, false, 0, 1.0).empty())
        << "an empty rectangle";
}

TEST(GradientBands, HundredStepsOverTwoHundredFiftyPixels) {
    const std::vector<TGradientBand> bands =
        GradientBands(TRect{0, 0, 250, 21}, clWhite, clBlack, 100, false, 0, 1.0);
    ASSERT_EQ(bands.size(), 100u);
    for (int n = 0; n < 100; ++n) {
        const TGradientBand& band = bands[size_t(n)];
        EXPECT_EQ(band.Rect.Left, MulDiv(n, 250, 100)) << n;
        EXPECT_EQ(band.Rect.Right - 1, MulDiv(n + 1, 250, 100) - 1) << n;
        EXPECT_EQ(band.Rect.Top, 0);
        EXPECT_EQ(band.Rect.Bottom, 21);
        const int grey = 255 + MulDiv(n, -255, 99);
        EXPECT_EQ(band.Color, RGBToColor(grey, grey, grey)) << n;
    }
    EXPECT_EQ(bands.front().Color, clWhite);
    EXPECT_EQ(bands.back().Color, clBlack);
    EXPECT_EQ(bands.back().Rect.Right, 250) << "the bands reach the right edge";
    // Worked by hand: band 1 spans pixels 3..4 (MulDiv(1, 250, 100) = 3 by
    // rounding 2.5 away from zero), coloured 255 - 3 (2.58 rounded).
    EXPECT_EQ(bands[1].Rect.Left, 3);
    EXPECT_EQ(bands[1].Rect.Right, 5);
    EXPECT_EQ(bands[1].Color, RGBToColor(252, 252, 252));
}

TEST(GradientBands, VerticalAndExponent) {
    const std::vector<TGradientBand> vertical =
        GradientBands(TRect{10, 20, 30, 60}, clRed, clBlue, 4, true, 500, 1.0);
    ASSERT_EQ(vertical.size(), 4u) << "the control width does not act vertically";
    const int tops[] = {20, 30, 40, 50};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(vertical[size_t(n)].Rect, (TRect{10, tops[n], 30, tops[n] + 10})) << n;
        EXPECT_EQ(vertical[size_t(n)].Color,
                  RGBToColor(255 + MulDiv(n, -255, 3), 0, MulDiv(n, 255, 3)));
    }
    // Exponent 2 over five steps: fractions 0, 1/16, 1/4, 9/16, 1 of 200.
    const std::vector<TGradientBand> curved = GradientBands(
        TRect{0, 0, 50, 1}, RGBToColor(0, 0, 0), RGBToColor(200, 0, 0), 5, false, 0, 2.0);
    ASSERT_EQ(curved.size(), 5u);
    const int reds[] = {0, 12, 50, 112, 200}; // 12.5 rounds to the even 12
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(curved[size_t(n)].Color, RGBToColor(reds[n], 0, 0)) << n;
    // A step count below 2 would divide by zero: it counts as two.
    const std::vector<TGradientBand> one =
        GradientBands(TRect{0, 0, 10, 1}, clWhite, clBlack, 1, false, 0, 1.0);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one.front().Color, clWhite);
    EXPECT_EQ(one.back().Color, clBlack);
}

TEST(GradientBands, ControlWidthSetsTheColourByPosition) {
    // Bands of 400 div 40 = 10 pixels; the rectangle shows 95 pixels of it.
    const std::vector<TGradientBand> bands = GradientBands(
        TRect{100, 0, 195, 5}, RGBToColor(0, 0, 0), RGBToColor(255, 100, 0), 40, false, 400, 3.0);
    ASSERT_EQ(bands.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const int x = 10 * i;
        EXPECT_EQ(bands[size_t(i)].Rect.Left, 100 + x);
        EXPECT_EQ(bands[size_t(i)].Color, RGBToColor(MulDiv(x, 255, 400), MulDiv(x, 100, 400), 0))
            << "the exponent does not act";
    }
    EXPECT_EQ(bands.back().Rect.Right, 195) << "the last band is cut at the edge";
    // Fewer pixels than steps: bands of one pixel, not of none.
    EXPECT_EQ(GradientBands(TRect{0, 0, 8, 1}, clWhite, clBlack, 100, false, 8, 1.0).size(), 8u);
}

TEST(GradientBands, ThreeColoursPaintTwoHalves) {
    const std::vector<TGradientBand> bands =
        GradientBands(TRect{0, 0, 101, 10}, {clRed, clLime, clBlue}, 10, 1.0);
    ASSERT_EQ(bands.size(), 20u);
    // Round(101 / 2) = 50 (50.5 to even).
    EXPECT_EQ(bands[0], (TGradientBand{{0, 0, 5, 10}, clRed}));
    EXPECT_EQ(bands[9].Rect.Right, 50);
    EXPECT_EQ(bands[9].Color, clLime);
    EXPECT_EQ(bands[10].Rect.Left, 50);
    EXPECT_EQ(bands[10].Color, clLime);
    EXPECT_EQ(bands[19], (TGradientBand{{96, 0, 101, 10}, clBlue}));
}

TEST(ExtDrawGradient, PaintsTheBandsAtTheRectangle) {
    QImage image(40, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        QPainter painter(&image);
        UDrawGradient::ExtDrawGradient(painter, TRect{10, 2, 30, 8}, clWhite, clBlack, 2, false, 0,
                                       1.0);
        UDrawGradient::ExtDrawGradient(painter, TRect{0, 8, 40, 10}, {clRed, clBlue}, 2, true, 7,
                                       1.0);
    }
    EXPECT_EQ(image.pixelColor(9, 5), QColor(Qt::green)) << "nothing outside the rectangle";
    EXPECT_EQ(image.pixelColor(10, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(19, 7), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(20, 2), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(29, 7), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(30, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(20, 1), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(0, 9), QColor(Qt::red)) << "the colour row laid horizontally";
    EXPECT_EQ(image.pixelColor(39, 8), QColor(Qt::blue));
}

} // namespace UDrawGradientBandsTest
