// The curve window as a printable of its calculation, printing through the
// module window, printing the graph in landscape, PDF output through the
// print manager, and the print commands in web mode.
#include "core/graphs/fCustomChart.h"

#include "tests/core/graphs/CurveWindowFixture.h"
#include "tests/core/print/PrintTestSupport.h"

#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "base/qor/MiscFunc.h"
#include "core/print/FQPrintManager.h"
#include "core/print/Fluvon.Print.Tools.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>

#include <cmath>

#include <gtest/gtest.h>

TEST(CurveWindowPrint, TheWindowIsAPrintableOfTheSelectedCharacteristicsCalculation) {
    TCurveOwner owner;
    TTestCurves* curves = owner.Curves();
    curves->Document = owner.Document;
    EXPECT_TRUE(curves->Get_CalculationID().isNull()) << "nothing selected";
    owner.AddCharacteristics(QStringLiteral("V1"));
    EXPECT_EQ(curves->Get_CalculationID(), owner.Document->GetGUID());
    EXPECT_EQ(curves->Get_PrintIdent(), QStringLiteral("TTestCurves"));
    EXPECT_EQ(curves->Get_PrintableKind(), pkGraphic);
    EXPECT_EQ(curves->Get_ListTitle(), curves->windowTitle());
    EXPECT_TRUE(curves->Get_CanPrint() && curves->Get_WantPrintDefault());

    TPrintableList list;
    list.RefreshObjects(owner.Document->GetGUID());
    bool listed = false;
    for (int32_t i = 0; i < list.Count(); ++i)
        listed = listed || list.Items(i)->AObject() == curves;
    EXPECT_TRUE(listed) << "the calculation's print list holds the curve window";

    curves->Document = nullptr;
    EXPECT_TRUE(curves->Get_CalculationID().isNull()) << "a characteristic without document";
}

TEST(CurveWindowPrint, PrintRectCompletesCanvasAndPageWidthFromThePrinter) {
    QTemporaryDir dir;
    TTestCurves curves;
    TPdfPrinter pdf(dir.filePath(QStringLiteral("rect.pdf")));
    {
        QPainter printing(&pdf.Printer);
        ASSERT_TRUE(printing.isActive());
        TFQPrintableMeta meta;
        meta.Rect = {10, 20, 300, 400};
        meta.RealPageWidthMm = 297;
        curves.PrintRect(meta);
        ASSERT_EQ(curves.Printed.size(), 1);
        EXPECT_EQ(curves.Printed[0].Canvas, &printing);
        EXPECT_EQ(curves.Printed[0].PageWidth, pdf.Printer.width());
        EXPECT_GT(curves.Printed[0].PageWidth, 0);
        EXPECT_EQ(curves.Printed[0].Rect, meta.Rect);
        EXPECT_EQ(curves.Printed[0].RealPageWidthMm, 297);
        EXPECT_EQ(meta.Canvas, nullptr) << "the caller's meta stays as it was";

        QImage image(50, 50, QImage::Format_RGB32);
        QPainter own(&image);
        meta.Canvas = &own;
        meta.PageWidth = 500;
        curves.PrintRect(meta);
        ASSERT_EQ(curves.Printed.size(), 2);
        EXPECT_EQ(curves.Printed[1].Canvas, &own);
        EXPECT_EQ(curves.Printed[1].PageWidth, 500);
    }
}

TEST(CurveWindowPrint, PrintingFromAHiddenModuleWindowShowsItOffScreenAndHidesItAgain) {
    TMessageRecorder boxes;
    TCurveOwner owner;
    TTestCurves* curves = owner.Curves();
    owner.AddCharacteristics(QStringLiteral("V1"));
    owner.setGeometry(200, 150, 700, 500);
    const QRect place = owner.geometry();
    const TESavePos savePos = owner.SavePos();
    ASSERT_FALSE(owner.isVisible());

    curves->ActionPrint->trigger();
    ASSERT_EQ(owner.DialogVisible, QList<bool>{true}) << "the print dialog of the module window";
    EXPECT_EQ(owner.DialogPlace[0].x(), -700 - 10);
    EXPECT_FALSE(owner.isVisible());
    EXPECT_EQ(owner.geometry(), place);
    EXPECT_EQ(owner.SavePos(), savePos);

    curves->ActionPreview->trigger();
    ASSERT_EQ(owner.DialogVisible.size(), 2) << "the preview of the module window";
    EXPECT_TRUE(owner.DialogVisible[1]);
    EXPECT_FALSE(owner.isVisible());
    EXPECT_EQ(owner.geometry(), place);

    owner.show();
    owner.move(100, 80);
    const QPoint shown = owner.pos();
    curves->ActionPrint->trigger();
    ASSERT_EQ(owner.DialogPlace.size(), 3);
    EXPECT_EQ(owner.DialogPlace[2], shown) << "a shown window prints where it stands";
    EXPECT_TRUE(owner.isVisible());
    EXPECT_TRUE(boxes.Shown.empty()) << ShownTexts(boxes).join(u'|').toStdString();
}

TEST(CurveWindowPrint, TheGraphPrintsInLandscapeUnderTheCaptionsAndAFailureIsNoPrint) {
    TMessageRecorder boxes;
    QTemporaryDir dir;
    TCurveOwner owner(QStringLiteral("Ventil 7"));
    TTestCurves* curves = owner.Curves();
    curves->Document = owner.Document;
    owner.AddCharacteristics(QStringLiteral("Kennlinie 7"));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("graph.pdf")));
    printer.setPageOrientation(QPageLayout::Portrait);
    QString error;
    ASSERT_TRUE(curves->DoPrint(printer, error)) << error.toStdString();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait) << "restored";
    EXPECT_EQ(printer.docName(), QStringLiteral("Kennlinie 7"));
    EXPECT_GT(QFileInfo(printer.outputFileName()).size(), 0);
    ASSERT_EQ(curves->HardCopies, 1);
    const QSize page = curves->HardCopyDevice;
    EXPECT_GT(page.width(), page.height()) << "landscape";
    EXPECT_EQ(curves->HardCopyRect.Left, std::lround(0.07 * page.width()));
    EXPECT_EQ(curves->HardCopyRect.Right, std::lround(0.93 * page.width()));
    EXPECT_EQ(curves->HardCopyRect.Bottom, std::lround(0.93 * page.height()));
    EXPECT_GT(curves->HardCopyRect.Top, std::lround(0.07 * page.height()))
        << "below the head and the captions";

    // A failure: no print, and no PDF made of it.
    curves->HardCopyError = QStringLiteral("Papierstau");
    printer.setOutputFileName(dir.filePath(QStringLiteral("failed.pdf")));
    EXPECT_FALSE(curves->PrintAsPDF(printer));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    curves->InitFQPrintManager();
    EXPECT_FALSE(curves->PrintManager()->ExportAsPDF(dir.filePath(QStringLiteral("m1.pdf"))));
    curves->HardCopyError.clear();
    EXPECT_TRUE(curves->PrintManager()->ExportAsPDF(dir.filePath(QStringLiteral("m2.pdf"))));
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("m2.pdf"))).size(), 0);
    EXPECT_TRUE(boxes.Shown.empty()) << "PDF output shows no message";

    // Printing from the command shows the failure.
    TPdfPrinter pdf(dir.filePath(QStringLiteral("command.pdf")));
    TPrintTools::SetPrintDialogHook([](QPrintDialog&) { return int(QDialog::Accepted); });
    curves->HardCopyError = QStringLiteral("Papierstau");
    curves->ActionPrintGraphics->trigger();
    TPrintTools::SetPrintDialogHook(nullptr);
    EXPECT_EQ(ShownTexts(boxes), QStringList{QStringLiteral("Papierstau")});
    TPrintTools::SetPrintDialogHook([](QPrintDialog&) { return int(QDialog::Rejected); });
    curves->ActionPrintGraphics->trigger();
    TPrintTools::SetPrintDialogHook(nullptr);
    EXPECT_EQ(boxes.Shown.size(), 1u) << "a cancelled printer choice prints nothing";
    EXPECT_EQ(curves->HardCopies, 5);
}

TEST(CurveWindowPrint, InWebModeWithoutPrintingTheFourPrintCommandsAreHidden) {
    const auto visible = [](TTestCurves* Curves) {
        return QList<bool>{Curves->ActionPrint->isVisible(), Curves->ActionPreview->isVisible(),
                           Curves->ActionPrintGraphics->isVisible(),
                           Curves->ActionPreviewGraphics->isVisible()};
    };
    TCurveOwner desktop;
    EXPECT_EQ(visible(desktop.Curves()), (QList<bool>{true, true, true, true}));
    TCurveOwner web;
    web.WebMode = true;
    EXPECT_EQ(visible(web.Curves()), (QList<bool>{false, false, false, false}));
    EXPECT_TRUE(web.Curves()->ActionSave->isVisible());
    TCurveOwner allowed;
    allowed.WebMode = true;
    allowed.PrintingAllowed = true;
    EXPECT_EQ(visible(allowed.Curves()), (QList<bool>{true, true, true, true}));
}
