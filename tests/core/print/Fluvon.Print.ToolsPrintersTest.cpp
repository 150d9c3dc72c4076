/*
 * Checks the printing helpers: recognising and selecting printers, mapping message kinds to icons
 * and classes, grouping or excluding controls, and laying out the page head. The printer tests
 * replace the system's printers and dialogs through static hooks that work on members of the
 * FakePrinters fixture, so the hooks must be cleared before the fixture goes. The other tests need
 * no printer: they use a main window with its print lists, or paint into an image and measure the
 * result.
 */
#include "core/print/Fluvon.Print.Tools.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Types.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/print/UDontPrint.h"
#include "core/windows/FFluvon.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QScopeGuard>

namespace {

// Installed printers and the selected one, in place of the system's.
class FakePrinters : public ::testing::Test {
protected:
    void SetUp() override {
        TPrintTools::SetPrinterNamesHook([this] { return Installed; });
        // Reading and writing go to the same member, so a printer chosen during a test is seen by
        // the next query.
        TPrintTools::SetPrinterSelectionHook(
            {[this] { return Selected; }, [this](const QString& Name) { Selected = Name; }});
        // Collects the text of each notice and answers OK at once, so no message box waits for a
        // user.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Notices << Content.Text;
            return TModalResult(mrOk);
        });
    }
    // The hooks capture this and outlive the fixture; left in place they would reach into a
    // destroyed object in a later test.
    void TearDown() override {
        TPrintTools::SetPrinterNamesHook({});
        TPrintTools::SetPrinterSelectionHook({});
        TPrintTools::SetPrintDialogHook({});
        YRKComCtrls::SetMessageDlgHook({});
    }

    QStringList Installed;
    QString Selected;
    QStringList Notices;
};

const QString cPdf = QStringLiteral("FLUVON PDF Interface");

} // namespace

TEST_F(FakePrinters, PrinterNamesAreRecognisedByTheirBeginning) {
    struct TCase {
        QString Name;
        bool Fluvon;
        bool MsPdf;
    };
    // Additions behind the name, such as "(Copy 1)", are accepted, text before it is not: "My
    // FLUVON PDF Interface" fails.
    const TCase cases[] = {
        {QStringLiteral("FLUVON PDF Interface (Copy 1)"), true, false},
        {QStringLiteral("FLUVON 8 PDF Interface"), true, false},
        {QStringLiteral("FLUVON PDF Printer"), true, false},
        {QStringLiteral("My FLUVON PDF Interface"), false, false},
        {QStringLiteral("Microsoft Print to PDF (redirected 2)"), false, true},
        {QStringLiteral("Office Laser"), false, false},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TPrintTools::IsFluvonPDFInterface(c.Name), c.Fluvon) << c.Name.toStdString();
        EXPECT_EQ(TPrintTools::IsMsPdfPrinter(c.Name), c.MsPdf) << c.Name.toStdString();
        EXPECT_EQ(TPrintTools::CanUseFilename(c.Name), c.Fluvon || c.MsPdf);
    }

    Installed = {QStringLiteral("Microsoft XPS Document Writer (redirected)"),
                 QStringLiteral("My FLUVON PDF Interface")};
    // For the XPS printer the whole name has to match: "(redirected)" behind it is enough to miss
    // it, unlike with the PDF printers above.
    EXPECT_FALSE(TPrintTools::XPSPrinterIsAvail());
    EXPECT_FALSE(TPrintTools::FluvonPDFInterfaceIsAvail());
    EXPECT_TRUE(TPrintTools::FluvonPDFInterfaceName().isEmpty());
    Installed << QStringLiteral("Microsoft XPS Document Writer")
              << QStringLiteral("FLUVON PDF Interface (Copy 1)") << cPdf;
    EXPECT_TRUE(TPrintTools::XPSPrinterIsAvail());
    EXPECT_TRUE(TPrintTools::FluvonPDFInterfaceIsAvail());
    // The first match in the list wins. The copy stands before the plain name and is returned,
    // although the other fits exactly.
    EXPECT_EQ(TPrintTools::FluvonPDFInterfaceName(),
              QStringLiteral("FLUVON PDF Interface (Copy 1)"));

    Selected = QStringLiteral("Office Laser");
    EXPECT_TRUE(TPrintTools::PrinterIsSelected(QStringLiteral("Office Laser")));
    // The selected printer is compared by its full name, so a mere beginning does not count.
    EXPECT_FALSE(TPrintTools::PrinterIsSelected(QStringLiteral("Office")));
    EXPECT_FALSE(TPrintTools::FluvonPDFInterfaceIsSelected());
    Selected = cPdf;
    EXPECT_TRUE(TPrintTools::FluvonPDFInterfaceIsSelected());
}

TEST_F(FakePrinters, SelectPrinterAsksAgainWhileThePdfPrinterIsConfirmed) {
    Selected = QStringLiteral("Office Laser");
    // The user confirms the PDF printer twice, then another printer.
    QStringList answers = {cPdf, cPdf, QStringLiteral("Plotter")};
    int shown = 0;
    // Stands in for the dialog: it stores the printer the user picked and returns how the dialog
    // was closed.
    TPrintTools::SetPrintDialogHook([&](QPrintDialog&) {
        TPrintTools::SetSelectedPrinterName(answers[shown++]);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(TPrintTools::SelectPrinter());
    // Two rounds end with the PDF printer, each followed by a notice and a new dialog; the third
    // brings "Plotter" and ends the loop.
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(Notices.size(), 2);
    EXPECT_TRUE(Notices.value(0).contains(QStringLiteral("virtuelle FLUVON PDF Drucker")));
    EXPECT_EQ(Selected, QStringLiteral("Plotter"));

    // Confirmed with the PDF printer, then cancelled: the printer before comes back.
    Notices.clear();
    shown = 0;
    // Picks the PDF printer in both rounds but accepts only the first, so it is still the selected
    // one when the dialog is cancelled.
    TPrintTools::SetPrintDialogHook([&](QPrintDialog&) {
        TPrintTools::SetSelectedPrinterName(cPdf);
        return int(shown++ == 0 ? QDialog::Accepted : QDialog::Rejected);
    });
    EXPECT_FALSE(TPrintTools::SelectPrinter());
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Notices.size(), 1);
    // What comes back is the printer from before the call, not the one confirmed in the first
    // round.
    EXPECT_EQ(Selected, QStringLiteral("Plotter"));

    // A plain cancel keeps the printer.
    TPrintTools::SetPrintDialogHook([](QPrintDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(TPrintTools::SelectPrinter());
    EXPECT_EQ(Selected, QStringLiteral("Plotter"));
}

TEST(PrintTools, MessageKindsMapToIconsAndClasses) {
    struct TCase {
        TTroubleIcon Icon;
        const char* ResName;
        int32_t ImageIndex;
        TCalcMessageClass Class;
    };
    // The image indexes run on from 6 to 11 in the order of the rows; a wrong one would show the
    // icon of another message kind.
    const TCase cases[] = {
        {tiError, "ERROR", 6, tCalcError::ClassType()},
        {tiFatalWarning, "FATALWARNING", 7, tCalcFatalWarning::ClassType()},
        {tiWarning, "WARNING", 8, tCalcWarning::ClassType()},
        {tiHint, "HINT", 9, tCalcHint::ClassType()},
        {tiCorrect, "CORRECT", 10, tCalcCorrect::ClassType()},
        {tiMissingParameter, "MISSING", 11, tceMissingParameter::ClassType()},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TPrintTools::ResNameOfIcon(c.Icon), QLatin1String(c.ResName));
        EXPECT_EQ(TPrintTools::ImageIndexOfIcon(c.Icon), c.ImageIndex) << c.ResName;
        EXPECT_EQ(TPrintTools::MessageClassOfTroubleIcon(c.Icon), c.Class) << c.ResName;
    }

    TStringList list;
    // An entry put in beforehand shows that GetMessageClasses empties the list; the second pass of
    // the loop relies on that too.
    list.Add(QStringLiteral("left over"));
    for (bool translated : {false, true}) {
        TPrintTools::GetMessageClasses(list, translated);
        // Five and not six: the class for missing parameters has an icon but is not offered in
        // this list.
        ASSERT_EQ(list.Count(), 5);
        const TCalcMessageClass expected[] = {
            tCalcError::ClassType(), tCalcFatalWarning::ClassType(), tCalcWarning::ClassType(),
            tCalcHint::ClassType(), tCalcCorrect::ClassType()};
        // The list carries the class itself in its object slot. The order has to be the same with
        // and without translation.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(reinterpret_cast<TCalcMessageClass>(list.Objects(i)), expected[i]) << i;
    }
}

TEST(PrintTools, TablesGroupByTheBreaksOfTheWindowsList) {
    TFormFluvonMain window;
    // Asserted because the lines below dereference it.
    ASSERT_NE(window.DontPrint, nullptr);
    // Both "-" and an empty entry end a group: T1 and T2 form group 0, T3 is group 1 and T4 group
    // 2.
    window.DontPrint->SetTableEquiList({QStringLiteral("T1"), QStringLiteral("T2"),
                                        QStringLiteral("-"), QStringLiteral("T3"), QString(),
                                        QStringLiteral("T4")});
    window.DontPrint->SetComponentList({QStringLiteral("ActionCalculateP1")});
    TSuperCalcModule document(&window);
    // Only the object name matters to the lookup, so a bare QObject will do. The temporary lives
    // to the end of the full expression, long enough for the pointer passed to the call.
    const auto table = [](const QString& Name) {
        auto object = std::make_unique<QObject>();
        object->setObjectName(Name);
        return object;
    };
    // T5 is not listed and gets -1. So do "" and "-": they stand in the list as breaks and are not
    // table names.
    const std::pair<const char*, int32_t> cases[] = {{"T1", 0},  {"T2", 0}, {"T3", 1}, {"T4", 2},
                                                     {"T5", -1}, {"", -1},  {"-", -1}};
    for (const auto& [name, group] : cases)
        EXPECT_EQ(TPrintTools::GroupIdOfTable(table(QLatin1String(name)).get(), &document), group)
            << name;
    EXPECT_TRUE(TPrintTools::IsControlExcluded(table(QStringLiteral("ActionCalculateP1")).get(),
                                               &document));
    EXPECT_FALSE(TPrintTools::IsControlExcluded(table(QStringLiteral("T1")).get(), &document));

    // A document that no module window owns keeps nothing from printing.
    TSuperCalcModule alone;
    EXPECT_FALSE(
        TPrintTools::IsControlExcluded(table(QStringLiteral("ActionCalculateP1")).get(), &alone));
    // T1 is in the list of the window, but this document has no way to that list and reports no
    // group.
    EXPECT_EQ(TPrintTools::GroupIdOfTable(table(QStringLiteral("T1")).get(), &alone), -1);
}

TEST(PrintTools, PreparePrintLeavesThePageBelowTheHead) {
    QImage page(2100, 2970, QImage::Format_RGB32);
    // 10000 dots per metre are 10 per millimetre, so the image is a page of 210 x 297 mm.
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    page.fill(Qt::white);
    QPainter painter(&page);
    TRect r;
    TPrintTools::PreparePrint(painter, QStringLiteral("Regelventil"), QStringLiteral("Pos. 4"), r);
    QFont font(QStringLiteral("Segoe UI"));
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPointSize(8);
    // Measured against the page, because its resolution decides how many pixels a point size
    // takes.
    const int head = QFontMetrics(font, &page).height();
    font.setPointSize(10);
    const int caption = QFontMetrics(font, &page).height();
    // The side margins are equal, 2100 - 147 = 1953, and so are top and bottom, 2970 - 208 = 2762.
    EXPECT_EQ(r.Left, 147);
    EXPECT_EQ(r.Right, 1953);
    // Below the top margin of 208 the head takes two lines in 8 point and two in 10 point, both
    // bold. The heights are measured, not fixed, as they depend on the fonts installed.
    EXPECT_EQ(r.Top, 208 + 2 * head + 2 * caption);
    EXPECT_EQ(r.Bottom, 2762);
    painter.end();
    // Something was written in the head.
    bool ink = false;
    // Walks along the middle of the first head line and stops at the first pixel that is not
    // opaque white.
    for (int x = 147; x < 1953 && !ink; ++x)
        ink = page.pixel(x, 208 + head / 2) != 0xFFFFFFFF;
    EXPECT_TRUE(ink);
}
