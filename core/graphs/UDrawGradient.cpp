#include "core/graphs/UDrawGradient.h"

#include <algorithm>
#include <cmath>

namespace UDrawGradient {

namespace {

int Blend(int A, int B, double T) {
    const double v = std::nearbyint(A + (B - A) * T); // ties to even
    if (std::isnan(v)) return A;
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

} // namespace

TColor GradientColor(TColor Colour1, TColor Colour2, double T) {
    using namespace GraphicProc;
    const TColor c1 = ColorToRGB(Colour1);
    const TColor c2 = ColorToRGB(Colour2);
    return RGBToColor(Blend(GetRValue(c1), GetRValue(c2), T),
                      Blend(GetGValue(c1), GetGValue(c2), T),
                      Blend(GetBValue(c1), GetBValue(c2), T));
}

} // namespace UDrawGradient
