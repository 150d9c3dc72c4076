/*
 * Takes composed pages to their two outputs: a print job whose PDF is read back from disk, and a
 * painter on an image in memory. A small composer turns three named objects into one page each, so
 * page counts and indexes are known beforehand. Each test makes the page list first and then
 * prints or paints from it. Success shows in the boolean result, the PDF bytes or the pixels,
 * failure in the result and mostly in the captured message box texts.
 */
#include "core/print/Fluvon.Print.Main.h"

#include "tests/core/print/PrintTestSupport.h"

#include "base/forms/YRKComCtrls.h"
#include "base/qor/MiscFunc.h"
#include "core/print/Fluvon.Print.Elements.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonPrintMainOutputTest {

namespace {

// Prints the name of every component on a page of its own.
class TPagePrint : public TCalcPrint {
public:
    TPagePrint() {
        TNormPrintOptions options;
        const QFont font(QStringLiteral("DejaVu Sans"), 10);
        options.SetFontLongCaption(font);
        options.SetHeadFont3(font);
        SetOptions(options);
    }
    // The break comes before a component and not after it, so three components give three pages,
    // with no empty one at either end.
    bool DoBeforeComponent(QObject* Component, QObject*) override {
        if (FirstDone) NextPage();
        FirstDone = true;
        SimplePrint(Component->objectName());
        NewLine(-1, false);
        return true;
    }
    // Every pass, simulated or real, starts with the flag cleared. Left set from an earlier pass,
    // it would put a page break before the first component.
    bool DoPrint(bool ASimulate) override {
        FirstDone = false;
        return TCalcPrint::DoPrint(ASimulate);
    }

private:
    bool FirstDone = false;
};

// An element whose painting fails with an exception.
class TFailingElement : public TPrintElement {
public:
    bool Paint(QPainter&, const TRect&, Extended) override {
        throw Exception(QStringLiteral("Papierstau"));
    }
};

struct TThreePages {
    TThreePages() {
        for (const char* name : {"Seite eins", "Seite zwei", "Seite drei"}) {
            // The objects live on the heap, so the raw pointers handed to the composer stay valid
            // when the vector grows.
            Objects.push_back(std::make_unique<QObject>());
            Objects.back()->setObjectName(QString::fromLatin1(name));
            Print.AddCalcElement(Objects.back().get());
        }
    }
    // Declared before the composer, so the objects are destroyed after it and outlive the pointers
    // it was given.
    std::vector<std::unique_ptr<QObject>> Objects;
    TPagePrint Print;
};

// An unreadable file and an empty one both give an empty array.
QByteArray ReadAll(const QString& FileName) {
    QFile file(FileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The paper of the first page in whole points: "width height".
QString MediaBox(const QByteArray& Pdf) {
    // Latin-1 maps each byte to one character, so binary parts of the file do not disturb the
    // search. Sizes are rounded, 841.89 to 842 for example; without a match the result is empty.
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
            .match(QString::fromLatin1(Pdf));
    if (!match.hasMatch()) return QString();
    return QString::number(std::lround(match.captured(1).toDouble())) + u' ' +
           QString::number(std::lround(match.captured(2).toDouble()));
}

TEST(CalcPrintOutput, PagesGoIntoThePdfOfThePrinterInThePaperSize) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("druck.pdf"));
    TPdfPrinter printer(file);
    TThreePages three;
    ASSERT_TRUE(three.Print.MakePageList());
    ASSERT_EQ(three.Print.PageCount, 3);
    EXPECT_TRUE(three.Print.PrintPageList(QStringLiteral("Ventil 1"), true));
    const QByteArray pdf = ReadAll(file);
    ASSERT_FALSE(pdf.isEmpty());
    // Counts page objects only; the page tree node, of type /Pages, does not match.
    EXPECT_EQ(QString::fromLatin1(pdf).count(
                  QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))),
              3);
    // A4 portrait in points.
    EXPECT_EQ(MediaBox(pdf), QStringLiteral("595 842"));

    // Landscape turns the paper.
    three.Print.Options()->SetPageFormat(pfHorizontal);
    // The pages are composed again under the new format, and the second job writes to the same
    // file that is read below.
    ASSERT_TRUE(three.Print.MakePageList());
    EXPECT_TRUE(three.Print.PrintPageList(QStringLiteral("Ventil 1"), true));
    EXPECT_EQ(printer.Printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(MediaBox(ReadAll(file)), QStringLiteral("842 595"));
}

TEST(CalcPrintOutput, ABusyPrinterPrintsNothingAndFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("busy.pdf"));
    TPdfPrinter printer(file);
    TCalcPrint::SetPrinterBusyHook([](const QString&) { return true; });
    // The hook is set on the class, not on one composer. The guard clears it even when an ASSERT
    // leaves the test early, so later tests do not find a busy printer.
    const auto restore = qScopeGuard([] { TCalcPrint::SetPrinterBusyHook({}); });
    TBoxTexts boxes;
    TThreePages three;
    ASSERT_TRUE(three.Print.MakePageList());
    EXPECT_FALSE(three.Print.PrintPageList(QStringLiteral("Ventil 7"), true));
    EXPECT_EQ(boxes.Texts,
              QStringList{QStringLiteral("Beim Drucken von Ventil 7 ist folgender Fehler "
                                         "aufgetreten:\r\rDer Drucker ist nicht bereit.")});
    EXPECT_FALSE(QFile::exists(file));
    // Without the printer nothing is drawn and nothing fails.
    EXPECT_TRUE(three.Print.PrintPageList(QStringLiteral("Ventil 7"), false));
}

TEST(CalcPrintOutput, AnExceptionWhileDrawingAbortsTheJob) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TPdfPrinter printer(dir.filePath(QStringLiteral("stau.pdf")));
    TBoxTexts boxes;
    TThreePages three;
    ASSERT_TRUE(three.Print.MakePageList());
    // Index 1 is the middle page, so the job has a page before and a page after the one that
    // throws.
    three.Print.PageList()[1]->AddElement(new TFailingElement);
    EXPECT_FALSE(three.Print.PrintPageList(QStringLiteral("Ventil 2"), true));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].endsWith(QStringLiteral("\r\rPapierstau")));
}

TEST(CalcPrintOutput, APageIsPaintedOnAnyCanvas) {
    TThreePages three;
    ASSERT_TRUE(three.Print.MakePageList());
    // One pixel per millimetre of A4, which keeps the proportions of the paper.
    QImage image(210, 297, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    EXPECT_TRUE(three.Print.PaintPage(0, canvas, 210, 297));
    // The first painter must end before the second one opens, since an image takes only one
    // painter at a time.
    canvas.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 0);
    QPainter other(&image);
    // Page indexes start at 0, so 3 is the first one past the three pages.
    EXPECT_FALSE(three.Print.PaintPage(3, other, 210, 297));
}

} // namespace

} // namespace FluvonPrintMainOutputTest
