#include "base/controls/YRKControls.h"

#include <QColor>
#include <QImage>
#include <QPainter>

void TYRKCustomImageList::StretchedDraw(QPainter& Canvas, int32_t X, int32_t Y, int32_t W,
                                        int32_t H, int32_t Index) const {
    const QImage image = Image(Index);
    if (image.isNull() || W <= 0 || H <= 0 || Width() <= 0 || Height() <= 0) return;
    // The picture goes through a bitmap of the list's size first, so that its
    // bottom-left pixel decides the transparent colour whatever its own format.
    QImage bitmap(Width(), Height(), QImage::Format_ARGB32);
    bitmap.fill(Qt::transparent);
    {
        QPainter p(&bitmap);
        p.drawImage(QPoint(0, 0), image);
    }
    const QRgb key = bitmap.pixel(0, bitmap.height() - 1);
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(bitmap.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
    // Stretching copies pixels, as a bitmap stretch does: no smoothing.
    Canvas.save();
    Canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    Canvas.drawImage(QRect(X, Y, W, H), bitmap);
    Canvas.restore();
}
