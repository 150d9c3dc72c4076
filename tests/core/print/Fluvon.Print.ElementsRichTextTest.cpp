/*
 * Checks both directions of the rich text support: TRichElement turns RTF into HTML and paints it,
 * while LoadRtf and SaveRtf move RTF into and out of a QTextDocument. The RTF bodies are short
 * literals that Rich wraps with a common header, so font and colour numbers mean the same in each.
 * HTML is compared as text, documents block by block, and painted output by the columns its ink
 * covers. The last test covers the shared print helper, whose text surface is borrowed for a
 * conversion and must come back empty.
 */
#include "core/print/FPrintHelper.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.RichText.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonPrintElementsRichTextTest {

namespace {

// The outer group stays open and has to be closed after the body. The first colour entry is empty,
// so \cf0 is the default colour, \cf1 red and \cf2 blue; \f0 to \f2 pick the fonts in the order
// listed.
const QByteArray cHeader =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fswiss Courier New;}"
    "{\\f2\\fswiss DejaVu Sans;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

std::unique_ptr<TRichElement> Rich(const QByteArray& Body) {
    auto element = std::make_unique<TRichElement>();
    element->MemoryStream = cHeader + Body + "}";
    return element;
}

} // namespace

TEST(PrintRichText, HtmlOfOneBoldWordClosesItsTags) {
    // RTF sizes are half points, so \fs20 gives 10pt. The first blank after \b0 only ends the
    // control word; the second is text and appears after the closing bold tag. Without \cf the
    // colour is black, and left alignment adds no attribute to the paragraph tag.
    const QString html = Rich("\\pard\\f0\\fs20 Der \\b Druck\\b0  steigt\\par")->HtmlString();
    EXPECT_EQ(html, QStringLiteral("<p><font color=\"#000000\" size=\"10pt\">Der <b>Druck</b> "
                                   "steigt</font><font size=\"3pt\"><br><br></font>"));
}

TEST(PrintRichText, HtmlNamesColourSizeStylesAndTheOpeningAlignment) {
    const QString html = Rich("\\pard\\qr\\f0\\fs24\\cf1 Rot\\cf2\\fs18\\i\\ul blau\\par"
                              "\\pard\\ql\\cf0\\i0\\ulnone Zeile\\par")
                             ->HtmlString();
    EXPECT_TRUE(html.startsWith(QStringLiteral("<p align=\"right\">"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<font color=\"#FF0000\" size=\"12pt\">Rot")))
        << html.toStdString();
    // Size and colour change together: one new font tag, italic and
    // underline opened in that order and closed in reverse.
    EXPECT_TRUE(html.contains(
        QStringLiteral("</font><font color=\"#0000FF\" size=\"9pt\"><i><u>blau</u></i></font>")))
        << html.toStdString();
    // Each line ends in a double break and the next line opens its own font tag.
    EXPECT_EQ(html.count(QStringLiteral("<font size=\"3pt\"><br><br></font>")), 2);
    EXPECT_TRUE(html.endsWith(QStringLiteral("Zeile</font><font size=\"3pt\"><br><br></font>")))
        << html.toStdString();
    // The expected opening tag is exactly 18 characters long.
    EXPECT_EQ(Rich("\\pard\\qc\\f0 Mitte\\par")->HtmlString().left(18),
              QStringLiteral("<p align=\"center\">"));
}

TEST(PrintRichText, RtfReadsTheSubsetAndWritesItBack) {
    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Fluvon::Print::RichText::LoadRtf(
        document, cHeader + "\\pard\\qc\\f1\\fs28\\cf1\\b Fett\\b0  \\u228?\\'fc\\{x\\}\\par"
                            "\\pard\\qr\\f0\\fs20\\i kursiv\\par}");
    ASSERT_EQ(document.blockCount(), 2) << "the closing paragraph mark adds no line";
    EXPECT_EQ(document.begin().text(), QStringLiteral("Fett \u00E4\u00FC{x}"));
    EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    // The first fragment ends where the bold does, so it holds the formats of Fett only.
    const QTextCharFormat bold = document.begin().begin().fragment().charFormat();
    EXPECT_EQ(bold.fontWeight(), QFont::Bold);
    EXPECT_EQ(bold.fontPointSize(), 14);
    EXPECT_EQ(bold.fontFamilies().toStringList(), QStringList(QStringLiteral("Courier New")));
    EXPECT_EQ(bold.foreground().color(), QColor(255, 0, 0));

    // What is written reads back to the same text, alignment and formats.
    QTextDocument copy;
    copy.setDefaultFont(document.defaultFont());
    Fluvon::Print::RichText::LoadRtf(copy, Fluvon::Print::RichText::SaveRtf(document));
    // The loop below walks both documents but tests only the first for its end, so the counts have
    // to agree beforehand.
    ASSERT_EQ(copy.blockCount(), 2);
    for (QTextBlock a = document.begin(), b = copy.begin(); a.isValid();
         a = a.next(), b = b.next()) {
        EXPECT_EQ(a.text(), b.text());
        EXPECT_EQ(a.blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  b.blockFormat().alignment() & Qt::AlignHorizontal_Mask);
        const QTextCharFormat fa = a.begin().fragment().charFormat();
        const QTextCharFormat fb = b.begin().fragment().charFormat();
        // A format may leave out the family and inherit it. Resolving each against its document's
        // default font compares what would be shown instead of how it is stored.
        EXPECT_EQ(fa.font().resolve(document.defaultFont()).family(),
                  fb.font().resolve(copy.defaultFont()).family());
        EXPECT_EQ(fa.fontPointSize(), fb.fontPointSize());
        EXPECT_EQ(fa.fontWeight(), fb.fontWeight());
        EXPECT_EQ(fa.fontItalic(), fb.fontItalic());
        EXPECT_EQ(fa.foreground().color(), fb.foreground().color());
    }

    // A text that is no RTF is taken as it stands.
    Fluvon::Print::RichText::LoadRtf(copy, "nur Text");
    EXPECT_EQ(copy.toPlainText(), QStringLiteral("nur Text"));
}

// The lambda paints one line and returns the first and last column that hold ink, so the two
// alignments can be compared by position and by width.
TEST(PrintRichText, RightAlignedTextIsDrawnAgainstTheRightEdge) {
    const auto inkSpan = [](const QByteArray& Body) {
        const std::unique_ptr<TRichElement> element = Rich(Body);
        // 40000 * 0.01 makes the box 400 pixels wide in an image of 450. The 50 columns to its
        // right would show text running past the edge.
        element->PaintRect = {0, 0, 40000, 5000};
        QImage image(450, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter painter(&image);
            EXPECT_TRUE(element->Paint(painter, {0, 0, 450, 60}, 0.01));
        }
        int left = image.width(), right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != 0xFFFFFFFF) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::make_pair(left, right);
    };
    // A font the set-up installs, asked for by family: the span does not
    // depend on what stands in for a font that is missing.
    const auto [leftL, rightL] = inkSpan("\\pard\\ql\\f2\\fs20 Text\\par");
    const auto [leftR, rightR] = inkSpan("\\pard\\qr\\f2\\fs20 Text\\par");
    EXPECT_LT(leftL, 5);
    EXPECT_GT(rightR, 390);
    EXPECT_LE(rightR, 400);
    // The same text, moved: antialiasing at another sub-pixel offset may
    // widen or narrow the ink by one pixel.
    EXPECT_NEAR(rightR - leftR, rightL - leftL, 1);
}

TEST(PrintRichText, TheHelpersSurfaceIsBorrowedAndLeftEmpty) {
    // Needs to start without a helper: the first call creates it and returns true, a second one
    // returns false and leaves the first in place.
    ASSERT_TRUE(FPrintHelper::CreateFormPrintHelper());
    EXPECT_FALSE(FPrintHelper::CreateFormPrintHelper()) << "one instance";
    TFormPrintHelper* helper = FPrintHelper::FormPrintHelper();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->PixelsPerInch(), 96);
    EXPECT_EQ(helper->Canvas().device()->logicalDpiX(), 96);
    EXPECT_EQ(helper->RichEdit()->textWidth(), 5000);
    EXPECT_EQ(helper->RichEdit()->defaultFont().family(), QStringLiteral("Segoe UI"));
    EXPECT_EQ(helper->RichEdit()->defaultFont().pointSize(), 9);

    // The conversion runs while the helper exists; afterwards its document must hold no text, or
    // the next borrower would find this one's.
    EXPECT_TRUE(Rich("\\pard\\f0 Wert\\par")->HtmlString().contains(QStringLiteral("Wert")));
    EXPECT_TRUE(helper->RichEdit()->isEmpty());
    // The instance is global, so it is released here; otherwise it would outlast the test, and
    // creating one again would return false.
    FPrintHelper::FreeFormPrintHelper();
    EXPECT_EQ(FPrintHelper::FormPrintHelper(), nullptr);
}

} // namespace FluvonPrintElementsRichTextTest
