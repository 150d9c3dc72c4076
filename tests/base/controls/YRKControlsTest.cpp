#include "base/controls/YRKControls.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

TEST(YRKImageList, StretchedDrawScalesTheImageAndKeepsItsBottomLeftColourOut) {
    // 2 x 2: bottom-left red, the rest blue.
    QImage strip(2, 2, QImage::Format_ARGB32);
    strip.fill(QColor(Qt::blue));
    strip.setPixel(0, 1, qRgb(255, 0, 0));
    TYRKImageList list(2, 2);
    ASSERT_EQ(list.AddMasked(strip, 0xFF00FF00), 0);

    QImage canvas(10, 10, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        list.StretchedDraw(p, 2, 2, 4, 4, 0);
        // Out of range: nothing.
        list.StretchedDraw(p, 0, 0, 10, 10, 1);
    }
    EXPECT_EQ(canvas.pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(5, 2), qRgb(0, 0, 255));
    EXPECT_EQ(canvas.pixel(5, 5), qRgb(0, 0, 255));
    // The red quarter is transparent: the canvas shows through.
    EXPECT_EQ(canvas.pixel(2, 5), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(3, 4), qRgb(255, 255, 255));
    // Outside the rectangle nothing changed.
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(6, 6), qRgb(255, 255, 255));
}
