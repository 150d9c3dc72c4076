// The gradient control: its defaults, its colour row and what it paints.
#include "core/graphs/YRKGradient.h"

#include "base/forms/YRKProcs.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace GraphicProc;

namespace {

QColor Grey(int Value) {
    return QColor(Value, Value, Value);
}

} // namespace

TEST(YRKGradient, NewControlRunsWhiteToBlackInHundredSteps) {
    TYRKGradient gradient;
    EXPECT_EQ(gradient.size(), QSize(250, 21));
    EXPECT_EQ(gradient.Colors().Colors(), (std::vector<TColor>{clWhite, clBlack}));
    EXPECT_EQ(gradient.AStepCount(), 100);
    EXPECT_FALSE(gradient.IsVertical());
    EXPECT_EQ(gradient.Midth(), 1.0);
    EXPECT_EQ(gradient.ControlWidth(), 0);
    EXPECT_EQ(gradient.Colors().Items(1)->DisplayName(), QStringLiteral("Item 1"));

    const QImage image = gradient.grab().toImage();
    ASSERT_EQ(image.size(), QSize(250, 21));
    for (int n : {0, 1, 50, 99}) {
        const int x = YRKProcs::MulDiv(n, 250, 100);
        const QColor expected = Grey(255 + YRKProcs::MulDiv(n, -255, 99));
        EXPECT_EQ(image.pixelColor(x, 10), expected) << n;
        EXPECT_EQ(image.pixelColor(YRKProcs::MulDiv(n + 1, 250, 100) - 1, 20), expected) << n;
    }
    EXPECT_EQ(image.pixelColor(249, 20), QColor(Qt::black)) << "painted up to the last pixel";
}

TEST(YRKGradient, ColourChangesAndSettersRepaint) {
    TYRKGradient gradient;
    gradient.resize(100, 10);
    gradient.Colors().Items(0)->SetAColor(clRed);
    gradient.Colors().Add(RGBToColor(0, 0, 255));
    gradient.SetAStepCount(2);
    QImage image = gradient.grab().toImage();
    // Two halves: red to black, then black to blue, two bands each.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(26, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(74, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(76, 9), QColor(Qt::blue));

    TColorCollection other;
    other.Add(clWhite);
    gradient.SetColors(other);
    EXPECT_EQ(gradient.Colors().Colors(), std::vector<TColor>{clWhite});
    image = gradient.grab().toImage();
    EXPECT_EQ(image.pixelColor(50, 5), QColor(Qt::white)) << "one colour fills the control";

    TColorCollectionItem& item = other.Add(clBlack);
    gradient.Colors().Items(0)->Assign(item);
    EXPECT_EQ(gradient.Colors().Items(0)->AColor(), clBlack);
    int changes = 0;
    other.OnChange = [&](TColorCollectionItem* Item) { changes += Item == &item ? 1 : 100; };
    item.SetAColor(clRed);
    EXPECT_EQ(changes, 1) << "the item tells its collection";
}
