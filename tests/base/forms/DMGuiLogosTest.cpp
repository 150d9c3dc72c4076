#include "base/forms/DMGuiLogos.h"

#include "base/forms/ImageCollection.h"
#include "base/forms/YRKComCtrls.h"

#include "tests/base/forms/CustomizedConfiguration.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMGuiLogosTest {

namespace {

bool HasVisiblePixel(const QImage& Image) {
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (qAlpha(Image.pixel(x, y)) >= 128) return true;
    return false;
}

QImage Filled(int Width, int Height, const QColor& Color) {
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Color);
    return image;
}

QImage Canvas(int Width, int Height) {
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

TEST(LogoModule, ProportionalFitScalesCentresAndKeepsTheRatio) {
    const struct {
        int W, H;
        TRect Rect;
        TRect Expected;
    } cases[] = {
        // The example: 200 x 100 into 100 x 100 gives 100 x 50, 25 pixels from the top.
        {200, 100, {0, 0, 100, 100}, {0, 25, 100, 75}},
        {100, 200, {0, 0, 100, 100}, {25, 0, 75, 100}},
        {100, 100, {0, 0, 80, 40}, {20, 0, 60, 40}},
        // Too high once fitted to the width: fitted to the height instead.
        {200, 100, {0, 0, 300, 100}, {50, 0, 250, 100}},
        {100, 200, {0, 0, 50, 300}, {0, 100, 50, 200}},
        // Small pictures are enlarged; the offset counts from the rectangle.
        {20, 10, {10, 20, 110, 120}, {10, 45, 110, 95}},
        // 33.3333 is truncated; the free pixel is split in whole pixels.
        {3, 1, {0, 0, 100, 100}, {0, 33, 100, 66}},
        // Large pictures: no overflow of width times height.
        {50000, 50000, {0, 0, 100, 100}, {0, 0, 100, 100}},
        {70000, 35000, {0, 0, 100, 100}, {0, 25, 100, 75}},
        // No picture: the rectangle unchanged.
        {0, 50, {1, 2, 30, 40}, {1, 2, 30, 40}},
        {50, 0, {1, 2, 30, 40}, {1, 2, 30, 40}},
    };
    for (const auto& c : cases) {
        const TRect r = DMGuiLogos::ProportionalRect(c.W, c.H, c.Rect);
        EXPECT_EQ(r, c.Expected) << c.W << " x " << c.H << " -> " << r.Left << "," << r.Top << ","
                                 << r.Right << "," << r.Bottom;
    }
}

TEST(LogoModule, HeaderDrawingFitsOrFillsTheRectangle) {
    const QImage red = Filled(200, 100, Qt::red);
    QImage canvas = Canvas(100, 100);
    {
        QPainter painter(&canvas);
        TDataModuleLogos::ImageCollectionFQHeaderDraw(red, painter, true, {0, 0, 100, 100});
    }
    EXPECT_EQ(qAlpha(canvas.pixel(50, 10)), 0);
    EXPECT_EQ(QColor(canvas.pixel(50, 25)), QColor(Qt::red));
    EXPECT_EQ(QColor(canvas.pixel(50, 74)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(canvas.pixel(50, 80)), 0);

    canvas = Canvas(100, 100);
    {
        QPainter painter(&canvas);
        TDataModuleLogos::ImageCollectionFQHeaderDraw(red, painter, false, {0, 0, 100, 100});
        // Nothing for an empty rectangle or a missing picture.
        TDataModuleLogos::ImageCollectionFQHeaderDraw(Filled(5, 5, Qt::blue), painter, false,
                                                      {10, 10, 10, 50});
        TDataModuleLogos::ImageCollectionFQHeaderDraw(QImage(), painter, true, {0, 0, 100, 100});
    }
    EXPECT_EQ(QColor(canvas.pixel(50, 5)), QColor(Qt::red));
    EXPECT_EQ(QColor(canvas.pixel(10, 20)), QColor(Qt::red));
}

TEST(LogoModule, CollectionsHoldTheProductPicturesByName) {
    const TDataModuleLogos* logos = DMGuiLogos::DataModuleLogos();
    ASSERT_NE(logos, nullptr);
    EXPECT_EQ(DMGuiLogos::DataModuleLogos(), logos);

    const TImageCollection& logo = logos->ImageCollectionFQLogos();
    const TImageCollection& header = logos->ImageCollectionFQHeader();
    ASSERT_EQ(logo.Count(), 8);
    ASSERT_EQ(header.Count(), 4);
    const char* logoNames[] = {"fluvon",
                               "fluvon_clean",
                               "fluvon_clean_white",
                               "fluvon_white",
                               "Kelvo Software offical",
                               "Kelvo Software Short",
                               "Kelvo Software",
                               "Kelvo"};
    const int logoSizes[] = {1, 1, 1, 1, 2, 2, 2, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(logo.Item(i)->Name(), QString::fromUtf8(logoNames[i]));
        ASSERT_EQ(logo.Item(i)->SourceImages().size(), logoSizes[i]) << logoNames[i];
        EXPECT_TRUE(HasVisiblePixel(logo.Item(i)->SourceImages().first())) << logoNames[i];
    }
    const char* headerNames[] = {"fluvon_header", "fluvon_header_splash", "fluvon_splash",
                                 "fluvon_footer_splash"};
    const int headerSizes[] = {3, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(header.Item(i)->Name(), QString::fromUtf8(headerNames[i]));
        ASSERT_EQ(header.Item(i)->SourceImages().size(), headerSizes[i]) << headerNames[i];
        EXPECT_TRUE(HasVisiblePixel(header.Item(i)->SourceImages().first())) << headerNames[i];
    }
}

TEST(LogoModule, ConfiguredPicturesReplaceOnlyTheirItems) {
    // Names relative to the configuration file's folder.
    TCustomizedConfiguration c(R"("CustomGraphics": {"FluvonSplashScreen": ["splash.png"],
                                                     "CustomLogo_KelvoShort": ["kelvo.png"]})");
    ASSERT_TRUE(Filled(600, 300, Qt::green).save(c.Folder() + QStringLiteral("splash.png")));
    ASSERT_TRUE(Filled(40, 20, Qt::blue).save(c.Folder() + QStringLiteral("kelvo.png")));

    TDataModuleLogos logos;
    const QImage designedHeader = logos.ImageCollectionFQHeader().Item(0)->SourceImages().first();
    const QImage designedLogo = logos.ImageCollectionFQLogos().Item(0)->SourceImages().first();
    logos.CustomizeFluvonHeader(c.Configuration());
    logos.CustomizeFluvonLogos(c.Configuration());

    const TImageCollectionItem& splash = *logos.ImageCollectionFQHeader().Item(2);
    ASSERT_EQ(splash.SourceImages().size(), 1);
    EXPECT_EQ(splash.SourceImages().first().size(), QSize(600, 300));
    EXPECT_EQ(splash.Name(), QStringLiteral("fluvon_splash"));
    EXPECT_EQ(logos.ImageCollectionFQHeader().Item(0)->SourceImages().first(), designedHeader);
    EXPECT_EQ(logos.ImageCollectionFQLogos().Item(5)->SourceImages().first().size(), QSize(40, 20));
    EXPECT_EQ(logos.ImageCollectionFQLogos().Item(0)->SourceImages().first(), designedLogo);
}

TEST(LogoModule, VirtualImageShowsTheNamedPicture) {
    TImageCollection collection;
    collection.Add(QStringLiteral("wide"), Filled(200, 100, Qt::red));
    TVirtualImage image;
    image.resize(100, 100);
    image.SetImageCollection(&collection);
    image.SetImageName(QStringLiteral("WIDE"));
    image.SetProportional(true);
    image.OnDraw = &TDataModuleLogos::ImageCollectionFQHeaderDraw;
    ASSERT_FALSE(image.Picture().isNull());

    QImage shot = Canvas(100, 100);
    image.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(QColor(shot.pixel(50, 50)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(shot.pixel(50, 5)), 0);

    image.SetImageName(QStringLiteral("missing"));
    EXPECT_TRUE(image.Picture().isNull());
}

} // namespace DMGuiLogosTest
