// Colour gradients of the graphs, indexes and lists: the blend of two colours
// at a position between them, and gradients painted in bands of one colour
// each, between two colours or over a row of colours.
#pragma once

#include "base/forms/GraphicProc.h"
#include "base/rtl/Types.h"

#include <cstdint>
#include <vector>

class QPainter;

namespace UDrawGradient {

// Per channel Colour1 + (Colour2 - Colour1) * T, rounded half to even; system
// colours resolved first. T = 0 gives Colour1, T = 1 Colour2; channels stay
// within 0..255, and a T that is not a number gives Colour1.
TColor GradientColor(TColor Colour1, TColor Colour2, double T);

// One band of a gradient: a rectangle (right and bottom outside) of one colour.
struct TGradientBand {
    TRect Rect;
    TColor Color;
    friend bool operator==(const TGradientBand&, const TGradientBand&) = default;
};

// The bands of a gradient from ColorFrom to ColorTo over Rect. Equal colours
// give one band of the whole rectangle. Laid horizontally with a
// ControlWidth above 0, bands of ControlWidth div StepCount pixels (at least
// one) run from the left edge, the band at x getting from + MulDiv(x, to -
// from, ControlWidth) per channel; otherwise StepCount bands split the
// height (Vertical) or width, band n ending at MulDiv(n + 1, extent,
// StepCount) and coloured from + MulDiv(n, to - from, StepCount - 1), or with
// an Exponent other than 1 from + Round((n / (StepCount - 1))^Exponent *
// (to - from)). A StepCount below 2 counts as 2; channels stay within 0..255.
std::vector<TGradientBand> GradientBands(const TRect& Rect, TColor ColorFrom, TColor ColorTo,
                                         int32_t StepCount, bool Vertical, int32_t ControlWidth,
                                         double Exponent);
// The bands over a row of colours: one colour fills Rect; k + 1 colours
// split its width into k parts, part i from Round(i * width / k) to
// Round((i + 1) * width / k), each a horizontal gradient from colour i to
// colour i + 1 without control width. No colour gives no band.
std::vector<TGradientBand> GradientBands(const TRect& Rect, const std::vector<TColor>& Colors,
                                         int32_t StepCount, double Exponent);

// Paints the two-colour gradient into an off-screen picture of Rect's size
// and copies it onto Canvas at Rect.
void ExtDrawGradient(QPainter& Canvas, const TRect& Rect, TColor ColorFrom, TColor ColorTo,
                     int32_t StepCount, bool Vertical, int32_t ControlWidth, double Exponent);
// The row-of-colours form. Its parts are always laid horizontally without a
// control width, so Vertical and ControlWidth do not act.
void ExtDrawGradient(QPainter& Canvas, const TRect& Rect, const std::vector<TColor>& Colors,
                     int32_t StepCount, bool Vertical, int32_t ControlWidth, double Exponent);

} // namespace UDrawGradient
