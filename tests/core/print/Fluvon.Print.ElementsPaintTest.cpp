/*
 * Paints print elements into small white images and checks the resulting pixels, mostly through a
 * TPageElements that paints what was added to it in order. Rectangles are given in micrometres;
 * with the factor 0.01 used here, 100 of them make one pixel. Covered reduces an image to the box
 * of its non-white pixels, so a position can be compared as one TRect. The boolean result of Paint
 * carries a separate message: it turns false when a number had to be shortened to fit, and missing
 * content does not count as a failure.
 */
#include "core/print/Fluvon.Print.Elements.h"

#include "base/rtl/FormatSettings.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

constexpr QRgb cWhite = 0xFFFFFFFF;

QImage Paper(int Width = 500, int Height = 500) {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The smallest rectangle (Left, Top, Right, Bottom exclusive) holding
// every pixel that is not white; all zero for a white image.
TRect Covered(const QImage& Image) {
    // The start values are inverted, so the first coloured pixel sets all four edges. A white
    // image leaves right at -1, which the check after the loop uses to detect it.
    int left = Image.width(), top = Image.height(), right = -1, bottom = -1;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            if (Image.pixel(x, y) != cWhite) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return {};
    // The loop finds the last coloured column and row; adding 1 makes them exclusive, as the
    // scaled rectangles are. A box painted over columns 100 to 299 therefore compares equal to
    // 100..300.
    return {left, top, right + 1, bottom + 1};
}

// The painter lives only inside this function, so it has finished with the image before the caller
// reads pixels. The paper is the whole image.
bool PaintPage(TPageElements& Page, QImage& Image, Extended Factor) {
    QPainter painter(&Image);
    return Page.Paint(painter, {0, 0, Image.width(), Image.height()}, Factor);
}

// The element is created with new and handed to a page by the callers, which do not delete it.
// TColor holds red in its low byte, so 0x0000FF is red here, the reverse of the order in qRgb.
TRectangleElement* Rectangle(TRect R, TColor Brush, TColor Pen = GraphicProc::clBlack) {
    auto* element = new TRectangleElement;
    element->PaintRect = R;
    element->BrushColor = Brush;
    element->PenColor = Pen;
    return element;
}

} // namespace

TEST(PrintElements, RectangleInMicrometresCoversItsScaledBoxInInsertionOrder) {
    TPageElements page;
    page.AddElement(Rectangle({10000, 20000, 30000, 40000}, 0x0000FF, 0x0000FF)); // red
    // Painted later, so over the first one's lower right quarter.
    page.AddElement(Rectangle({20000, 30000, 30000, 40000}, 0xFF0000, 0xFF0000)); // blue
    QImage image = Paper();
    EXPECT_TRUE(PaintPage(page, image, 0.01));
    // 10000 * 0.01 = 100 up to 40000 * 0.01 = 400; the blue box lies within the red one and does
    // not widen the area.
    EXPECT_EQ(Covered(image), (TRect{100, 200, 300, 400}));
    EXPECT_EQ(image.pixel(150, 250), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(250, 350), qRgb(0, 0, 255)) << "the later element paints over";
    // The last pixel inside the exclusive edges; its neighbour at 300 in the next check must stay
    // white.
    EXPECT_EQ(image.pixel(299, 399), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(300, 300), cWhite);
}

TEST(PrintElements, TransparentRectangleDrawsOnlyItsFrameInTheBrushColour) {
    TPageElements page;
    TRectangleElement* frame = Rectangle({10000, 10000, 20000, 20000}, 0x00FF00);
    // The pen stays at its default black, so the green pixels below show that a transparent
    // rectangle takes its frame colour from the brush.
    frame->WantTransparent = true;
    page.AddElement(frame);
    QImage image = Paper();
    PaintPage(page, image, 0.01);
    // The frame lies inside the box: its right line is at pixel 199, not at 200.
    EXPECT_EQ(Covered(image), (TRect{100, 100, 200, 200}));
    EXPECT_EQ(image.pixel(100, 150), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(199, 150), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(150, 150), cWhite) << "nothing inside";

    // Without the flag the inside is filled.
    page.AddElement(Rectangle({30000, 30000, 40000, 40000}, 0x00FF00));
    image = Paper();
    PaintPage(page, image, 0.01);
    EXPECT_EQ(image.pixel(350, 350), qRgb(0, 255, 0));
}

TEST(PrintElements, BitmapKeepsItsAspectByAlignmentOrIsStretched) {
    // 200 x 100 pixels into a square box of 100 x 100.
    QImage bitmap(200, 100, QImage::Format_RGB32);
    bitmap.fill(Qt::black);
    const TRect box{0, 0, 10000, 10000};
    struct TCase {
        TAlign Align;
        TRect Expected;
    };
    // The aspect is (200 - 1) / (100 - 1): the picture takes 50 of the 100 pixels.
    const TCase cases[] = {
        {alTop, {0, 0, 100, 50}},   {alLeft, {0, 0, 100, 50}},  {alBottom, {0, 50, 100, 100}},
        {alRight, {0, 0, 100, 50}}, {alNone, {0, 0, 100, 100}}, {alClient, {0, 0, 100, 100}},
    };
    // A fresh page and image for each alignment keep one picture from covering another's result.
    // The wide bitmap fills the full width, so alLeft and alRight cannot move it and both leave it
    // at the top; alBottom pushes it down, and alNone and alClient give up the aspect and fill the
    // box.
    for (const TCase& c : cases) {
        TPageElements page;
        auto* element = new TBmpImageElement;
        element->PaintRect = box;
        element->Bitmap = &bitmap;
        element->Align = c.Align;
        page.AddElement(element);
        QImage image = Paper(150, 150);
        EXPECT_TRUE(PaintPage(page, image, 0.01));
        EXPECT_EQ(Covered(image), c.Expected) << int(c.Align);
    }
    // A bitmap narrower than its box moves to the right edge with alRight.
    QImage tall(50, 100, QImage::Format_RGB32);
    // The aspect is (50 - 1) / (100 - 1), about 0.495, which gives 49 of the 100 pixels. Right
    // alignment then starts at 100 - 49 = 51.
    EXPECT_EQ(TBmpImageElement::FitRect({0, 0, 100, 100}, tall.width(), tall.height(), alRight),
              (TRect{51, 0, 100, 100}));
    EXPECT_EQ(TBmpImageElement::FitRect({0, 0, 100, 100}, tall.width(), tall.height(), alTop),
              (TRect{0, 0, 49, 100}));

    // No bitmap: nothing drawn, and no failure.
    TPageElements empty;
    auto* none = new TBmpImageElement;
    none->PaintRect = box;
    empty.AddElement(none);
    QImage image = Paper(150, 150);
    EXPECT_TRUE(PaintPage(empty, image, 0.01));
    EXPECT_EQ(Covered(image), TRect{});
}

TEST(PrintElements, OnlyAShortenedNumberMakesThePageFail) {
    // The outcome depends on which character counts as the decimal separator, so both separators
    // are set here instead of being taken from the system's locale.
    Rtl::FormatSettings().DecimalSeparator = u'.';
    Rtl::FormatSettings().ThousandSeparator = u',';
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    // A box 20 pixels wide: every text below is too wide for it.
    const auto label = [&](const QString& Text, bool WordWrap, int Top) {
        auto* element = new TLabelElement;
        element->SetFont(font);
        element->Text = Text;
        element->WordWrap = WordWrap;
        element->PaintRect = {0, Top, 2000, Top + 2000};
        return element;
    };
    struct TCase {
        QStringList Texts;
        bool WordWrap;
        bool Expected;
    };
    // With WordWrap set, cutting digits off a whole number would show a different value, so the
    // page fails; this also holds with a leading minus or thousand separator. A number with a
    // decimal part, or a word, may be shortened and the page still succeeds. Without WordWrap
    // nothing is shortened, so nothing fails.
    const TCase cases[] = {
        {{QStringLiteral("123456789")}, true, false},
        {{QStringLiteral("-123456789")}, true, false},
        {{QStringLiteral(",123456789")}, true, false},
        {{QStringLiteral("12345.6789")}, true, true},
        {{QStringLiteral("Druckbehaelter")}, true, true},
        {{QStringLiteral("123456789")}, false, true},
        // A later shortened word does not make the page good again.
        {{QStringLiteral("123456789"), QStringLiteral("Druckbehaelter")}, true, false},
        {{QStringLiteral("Druckbehaelter"), QStringLiteral("123456789")}, true, false},
    };
    for (const TCase& c : cases) {
        TPageElements page;
        int top = 0;
        for (const QString& text : c.Texts) {
            page.AddElement(label(text, c.WordWrap, top));
            // Boxes are 2000 high, so a step of 3000 keeps two labels apart.
            top += 3000;
        }
        QImage image = Paper(100, 100);
        EXPECT_EQ(PaintPage(page, image, 0.01), c.Expected) << c.Texts.join(u'|').toStdString();
    }

    // Shortening changes what is drawn; without the flag the text is drawn as it is.
    const auto drawn = [&](bool WordWrap) {
        QImage image = Paper(200, 40);
        QPainter painter(&image);
        // This label joins no page, so the unique_ptr has to free it.
        std::unique_ptr<TLabelElement> element(label(QStringLiteral("123456789012"), WordWrap, 0));
        // Now 60 pixels wide in an image of 200, which leaves room for the unshortened text to run
        // past its box and make the two images differ.
        element->PaintRect = {0, 0, 6000, 3000};
        EXPECT_EQ(element->Paint(painter, {0, 0, 200, 40}, 0.01), !WordWrap);
        return image;
    };
    EXPECT_NE(drawn(true), drawn(false));
}

TEST(PrintElements, LineAndEllipseStayInTheirScaledBox) {
    TPageElements page;
    auto* line = new TLineElement;
    // A horizontal line has no height: it runs from x 10 to 90 at y 20, and the check below looks
    // at x 50.
    line->PaintRect = {1000, 2000, 9000, 2000};
    page.AddElement(line);
    auto* ellipse = new TEllipseElement;
    ellipse->PaintRect = {10000, 10000, 20000, 16000};
    ellipse->BrushColor = GraphicProc::clBlack;
    page.AddElement(ellipse);
    QImage image = Paper(300, 300);
    PaintPage(page, image, 0.01);
    EXPECT_EQ(image.pixel(50, 20), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(150, 130), qRgb(0, 0, 0)) << "the ellipse's middle is filled";
    EXPECT_EQ(image.pixel(101, 101), cWhite) << "its corner is not";
    const TRect covered = Covered(image);
    // The line ends left of and above the ellipse, so these two edges come from the ellipse alone:
    // 20000 * 0.01 and 16000 * 0.01.
    EXPECT_EQ(covered.Right, 200);
    EXPECT_EQ(covered.Bottom, 160);
}

TEST(PrintElements, ColourPartsAndTheFreeList) {
    const TColor color = 0x3366FF; // red FF, green 66, blue 33
    EXPECT_DOUBLE_EQ(TPrintElement::RedOfCol(color), 1.0);
    EXPECT_DOUBLE_EQ(TPrintElement::GreenOfCol(color), 0x66 / 255.0);
    EXPECT_DOUBLE_EQ(TPrintElement::BlueOfCol(color), 0x33 / 255.0);

    TPrintFreeList& list = Fluvon::Print::Elements::PrintFreeList();
    // The list is shared and may hold images from earlier use; without emptying it first the count
    // of 1 below would not be certain.
    list.Clear();
    const QImage* kept = list.Add(QImage(3, 4, QImage::Format_RGB32));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->size(), QSize(3, 4));
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
