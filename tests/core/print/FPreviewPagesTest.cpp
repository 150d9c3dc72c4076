/*
 * Builds a small printout in memory and checks that the preview form paints it page by page
 * through a callback. Pages makes the elements, the test keeps them, and the callback passed to
 * SetPages draws the page whose index it receives. With FLUVON_SCREENSHOT_DIR set, the same pages
 * are handed over once more and the shown form is saved as a picture.
 */
#include "core/print/FPreview.h"

#include "core/print/Fluvon.Print.Elements.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

namespace {

// Pages of a printout: a frame and a numbered label, in micrometres.
std::vector<std::unique_ptr<TPageElements>> Pages(int Count) {
    std::vector<std::unique_ptr<TPageElements>> pages;
    for (int i = 0; i < Count; ++i) {
        auto page = std::make_unique<TPageElements>();
        auto* frame = new TRectangleElement;
        frame->PaintRect = {15000, 10000, 200000, 287000};
        frame->WantTransparent = true;
        frame->BrushColor = GraphicProc::clBlack;
        page->AddElement(frame);
        auto* label = new TLabelElement;
        label->PaintRect = {20000, 15000, 190000, 25000};
        label->SetFont(QFont(QStringLiteral("DejaVu Sans"), 14));
        label->Text = QStringLiteral("Seite %1").arg(i + 1);
        page->AddElement(label);
        auto* rich = new TRichElement;
        rich->PaintRect = {20000, 30000, 190000, 60000};
        // RTF gives font sizes in half points, so fs24 is 12 pt and fs20 is 10 pt. cf1 picks the
        // red of the colour table and cf0 goes back to the default colour.
        rich->MemoryStream = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil DejaVu Sans;}}"
                             "{\\colortbl ;\\red200\\green0\\blue0;}"
                             "\\pard\\qr\\f0\\fs24 Druck \\b\\cf1 p1\\b0\\cf0  = 12,5 bar\\par"
                             "\\pard\\qr\\fs20\\i kursiv und klein\\par}";
        page->AddElement(rich);
        pages.push_back(std::move(page));
    }
    return pages;
}

} // namespace

TEST(PrintPreview, ShowsThePagesHandedToItByCount) {
    TFormPreview preview;
    EXPECT_EQ(preview.windowTitle(), QStringLiteral("Druckansicht"));
    EXPECT_EQ(preview.ButtonOK->text(), QStringLiteral("Schliessen"));
    EXPECT_TRUE(preview.ButtonOK->isDefault());

    const auto pages = Pages(3);
    QList<int> painted;
    preview.SetPages(3, [&](QPainter& Canvas, int32_t Index) {
        painted << Index;
        QPrinter& printer = preview.Printer();
        const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
        // Device pixels per micrometre.
        const Extended factor = printer.resolution() / 25400.0L;
        pages[size_t(Index)]->Paint(Canvas, TRect::FromQRect(paper), factor);
    });
    // The list is read straight after SetPages, so the form has to run the callback inside that
    // call, once per page and in ascending order.
    EXPECT_EQ(painted, QList<int>({0, 1, 2}));
    EXPECT_EQ(preview.PreviewWidget->pageCount(), 3);
    EXPECT_EQ(preview.PageCount(), 3);

    preview.SetPages(0, {});
    EXPECT_EQ(preview.PageCount(), 0);

    const QByteArray folder = qgetenv("FLUVON_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    preview.SetPages(3, [&](QPainter& Canvas, int32_t Index) {
        // An inch has 25400 micrometres: at 1200 dots per inch the factor is 1200 / 25400, and an
        // element 25400 wide covers 1200 pixels.
        const Extended factor = preview.Printer().resolution() / 25400.0L;
        pages[size_t(Index)]->Paint(Canvas, {}, factor);
    });
    preview.resize(700, 800);
    preview.show();
    preview.grab().save(
        QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("preview.png")));
}
