// Scaled pictures of an image collection by index and by name.
#include "core/graphs/Fluvon.Graphics.ImageHelpers.h"

#include "base/forms/ImageCollection.h"

#include <QLabel>
#include <QPixmap>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonGraphicsImageHelpersTest {

using namespace Fluvon::Graphics::ImageHelpers;

namespace {

// One plain colour for each source, so that a scaled picture still tells which source it was made
// from.
QImage Filled(int Size, Qt::GlobalColor Color) {
    QImage image(Size, Size, QImage::Format_ARGB32);
    // QImage leaves its pixels uninitialised when created with a size, so they have to be filled
    // before use.
    image.fill(Color);
    return image;
}

// "Pfeil" at 16 (red) and 32 pixels (blue), "Kreis" at 16 (green).
void Fill(TImageCollection& Collection) {
    TImageCollectionItem& arrow = Collection.Add(QStringLiteral("Pfeil"), Filled(16, Qt::red));
    // The second size goes into the same item. The collection therefore has two items: index 0
    // with two sources and index 1 with one.
    arrow.AddSourceImage(Filled(32, Qt::blue));
    Collection.Add(QStringLiteral("Kreis"), Filled(16, Qt::green));
}

} // namespace

TEST(ImageHelpers, ScaledImageByIndexAndByNameAlike) {
    TImageCollection collection;
    Fill(collection);
    const struct {
        int Width, Height;
        QColor Expected; // the source that fits best
    } cases[] = {{16, 16, Qt::red}, {12, 12, Qt::red}, {20, 24, Qt::blue}, {48, 40, Qt::blue}};
    // Up to 16 pixels the red source serves. 20 by 24 lies between the two and is made from the
    // larger blue one, as is 48 by 40, which exceeds both.
    for (const auto& c : cases) {
        const QImage byIndex = GetScaledImage(collection, 0, c.Width, c.Height);
        // The name is written in lower case here, so it has to be found without regard to case.
        const QImage byName =
            GetScaledImage(collection, QStringLiteral("pfeil"), c.Width, c.Height);
        EXPECT_EQ(byIndex.size(), QSize(c.Width, c.Height));
        EXPECT_EQ(byIndex, byName) << c.Width;
        EXPECT_EQ(byIndex.pixelColor(c.Width / 2, c.Height / 2), c.Expected) << c.Width;
    }
    // Index 2 is the first past the two items. An unknown name and a width of 0 give a null image
    // as well.
    EXPECT_TRUE(GetScaledImage(collection, 2, 16, 16).isNull());
    EXPECT_TRUE(GetScaledImage(collection, QStringLiteral("Stern"), 16, 16).isNull());
    EXPECT_TRUE(GetScaledImage(collection, 1, 0, 16).isNull());
}

TEST(ImageHelpers, UpdateImageFillsTheControlAtItsOwnSize) {
    TImageCollection collection;
    Fill(collection);
    QLabel image;
    image.resize(24, 20);
    UpdateImage(image, collection, QStringLiteral("Kreis"));
    QPixmap shown = image.pixmap();
    EXPECT_EQ(shown.size(), QSize(24, 20));
    EXPECT_EQ(shown.toImage().pixelColor(12, 10), QColor(Qt::green));
    UpdateImage(image, collection, 0);
    // A pixmap may hold its pixels in another format, and images of different formats do not
    // compare equal, so both sides are converted first.
    EXPECT_EQ(image.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              GetScaledImage(collection, 0, 24, 20).convertToFormat(QImage::Format_ARGB32));
    // The label still shows the arrow at this point, so an index without an image has to clear it
    // and not leave the old picture.
    UpdateImage(image, collection, 7);
    EXPECT_TRUE(image.pixmap().isNull()) << "no such image clears the control";
}

} // namespace FluvonGraphicsImageHelpersTest
