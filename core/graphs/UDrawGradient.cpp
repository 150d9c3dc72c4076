#include "core/graphs/UDrawGradient.h"

#include "base/forms/YRKProcs.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace UDrawGradient {

namespace {

int Blend(int A, int B, double T) {
    const double v = std::nearbyint(A + (B - A) * T); // ties to even
    if (std::isnan(v)) return A;
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

struct TRGB {
    int R, G, B;
};

TRGB Split(TColor Color) {
    using namespace GraphicProc;
    const TColor c = ColorToRGB(Color);
    return {GetRValue(c), GetGValue(c), GetBValue(c)};
}

TColor Join(int R, int G, int B) {
    return GraphicProc::RGBToColor(std::clamp(R, 0, 255), std::clamp(G, 0, 255),
                                   std::clamp(B, 0, 255));
}

// Round half to even on the value of the power curve.
int Scaled(double Fraction, double Exponent, int Difference) {
    const double v = std::nearbyint(std::pow(Fraction, Exponent) * Difference);
    return std::isfinite(v) ? static_cast<int>(std::clamp(v, -255.0, 255.0)) : 0;
}

void Paint(QPainter& Canvas, const TRect& Rect, const std::vector<TGradientBand>& Bands) {
    if (Rect.Width() <= 0 || Rect.Height() <= 0) return;
    QImage image(Rect.Width(), Rect.Height(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        for (const TGradientBand& band : Bands) {
            TRect r = band.Rect;
            r.Left -= Rect.Left;
            r.Right -= Rect.Left;
            r.Top -= Rect.Top;
            r.Bottom -= Rect.Top;
            painter.fillRect(r.ToQRect(), GraphicProc::ToQColor(band.Color));
        }
    }
    Canvas.drawImage(QPoint(Rect.Left, Rect.Top), image);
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

std::vector<TGradientBand> GradientBands(const TRect& Rect, TColor ColorFrom, TColor ColorTo,
                                         int32_t StepCount, bool Vertical, int32_t ControlWidth,
                                         double Exponent) {
    using YRKProcs::MulDiv;
    std::vector<TGradientBand> bands;
    if (Rect.Width() <= 0 || Rect.Height() <= 0) return bands;
    if (GraphicProc::ColorToRGB(ColorFrom) == GraphicProc::ColorToRGB(ColorTo)) {
        bands.push_back({Rect, GraphicProc::ColorToRGB(ColorFrom)});
        return bands;
    }
    const TRGB from = Split(ColorFrom);
    const TRGB to = Split(ColorTo);
    // The colour step divides by StepCount - 1.
    const int32_t steps = std::max(StepCount, 2);

    if (!Vertical && ControlWidth > 0) {
        // The colours run over the control width, whatever part of it the
        // rectangle shows; a band is at least one pixel wide.
        const int32_t width = std::max(ControlWidth / steps, 1);
        for (int32_t x = 0; Rect.Left + x < Rect.Right; x += width) {
            const int32_t left = Rect.Left + x;
            bands.push_back({{left, Rect.Top, std::min(left + width, Rect.Right), Rect.Bottom},
                             Join(from.R + MulDiv(x, to.R - from.R, ControlWidth),
                                  from.G + MulDiv(x, to.G - from.G, ControlWidth),
                                  from.B + MulDiv(x, to.B - from.B, ControlWidth))});
        }
        return bands;
    }

    const int32_t start = Vertical ? Rect.Top : Rect.Left;
    const int32_t extent = Vertical ? Rect.Height() : Rect.Width();
    int32_t begin = start;
    for (int32_t n = 0; n < steps; ++n) {
        const int32_t end = start + MulDiv(n + 1, extent, steps);
        TColor color;
        if (Exponent == 1.0) {
            color = Join(from.R + MulDiv(n, to.R - from.R, steps - 1),
                         from.G + MulDiv(n, to.G - from.G, steps - 1),
                         from.B + MulDiv(n, to.B - from.B, steps - 1));
        } else {
            const double fraction = double(n) / double(steps - 1);
            color = Join(from.R + Scaled(fraction, Exponent, to.R - from.R),
                         from.G + Scaled(fraction, Exponent, to.G - from.G),
                         from.B + Scaled(fraction, Exponent, to.B - from.B));
        }
        if (end > begin)
            bands.push_back({Vertical ? TRect{Rect.Left, begin, Rect.Right, end}
                                      : TRect{begin, Rect.Top, end, Rect.Bottom},
                             color});
        begin = std::max(begin, end);
    }
    return bands;
}

std::vector<TGradientBand> GradientBands(const TRect& Rect, const std::vector<TColor>& Colors,
                                         int32_t StepCount, double Exponent) {
    std::vector<TGradientBand> bands;
    if (Colors.empty() || Rect.Width() <= 0 || Rect.Height() <= 0) return bands;
    if (Colors.size() == 1) {
        bands.push_back({Rect, GraphicProc::ColorToRGB(Colors.front())});
        return bands;
    }
    const int32_t parts = int32_t(Colors.size()) - 1;
    const double width = Rect.Width();
    for (int32_t i = 0; i < parts; ++i) {
        const int32_t left = Rect.Left + int32_t(std::nearbyint(i * width / parts));
        const int32_t right = Rect.Left + int32_t(std::nearbyint((i + 1) * width / parts));
        const std::vector<TGradientBand> part =
            GradientBands({left, Rect.Top, right, Rect.Bottom}, Colors[size_t(i)],
                          Colors[size_t(i) + 1], StepCount, false, 0, Exponent);
        bands.insert(bands.end(), part.begin(), part.end());
    }
    return bands;
}

void ExtDrawGradient(QPainter& Canvas, const TRect& Rect, TColor ColorFrom, TColor ColorTo,
                     int32_t StepCount, bool Vertical, int32_t ControlWidth, double Exponent) {
    Paint(Canvas, Rect,
          GradientBands(Rect, ColorFrom, ColorTo, StepCount, Vertical, ControlWidth, Exponent));
}

void ExtDrawGradient(QPainter& Canvas, const TRect& Rect, const std::vector<TColor>& Colors,
                     int32_t StepCount, bool /*Vertical*/, int32_t /*ControlWidth*/,
                     double Exponent) {
    Paint(Canvas, Rect, GradientBands(Rect, Colors, StepCount, Exponent));
}

} // namespace UDrawGradient
