/*
 * Exercises a graph window through the GraphWindow fixture: printing and captions, lookup by GUID,
 * a frozen curve, ruler values, the value table, y limits, zooming and curve hints. A test opens
 * the window, picks the parameter for x and, where wanted, one for z, and then checks the window,
 * its chart or the document. A worker computes the graph, so a test that changes a range or a
 * parameter itself calls WaitForGraph before it reads curves. The value table is read back through
 * Rows or straight from its data set.
 */
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "core/graphs/FValueTable.h"
#include "core/graphs/UStdGraphSettings.h"
#include "tests/core/graphs/GraphWindowFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QUuid>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FShowGraphicsToolsTest {

namespace {

// A PDF printer writing into File, in portrait.
void ToPdf(QPrinter& Printer, const QString& File) {
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(File);
    // A known orientation at the start lets the tests see afterwards whether printing has put it
    // back.
    Printer.setPageOrientation(QPageLayout::Portrait);
}

TEST_F(GraphWindow, PrintingWaitsForTheGraphAndRestoresTheOrientation) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Open();
    // No WaitForGraph stands between setting x and printing, so the waiting is left to PrintAsPDF.
    Window->SetXCalcParameter(Copy("P"));
    // Printing right after the start waits for the worker.
    QPrinter printer;
    ToPdf(printer, dir.filePath(QStringLiteral("graph.pdf")));
    EXPECT_TRUE(Window->PrintAsPDF(printer));
    EXPECT_TRUE(Window->ThreadFinished());
    // QFileInfo gives size 0 for a file that does not exist, so the limit rules out both an absent
    // file and an empty one.
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("graph.pdf"))).size(), 1000);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.docName(), Window->GetPrintCaption(0));
}

TEST_F(GraphWindow, APrintThatFailsOrFindsNoGraphReportsFalse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Open();
    Choose("P");
    // No such folder: the print job cannot start.
    QPrinter broken;
    // QTemporaryDir creates its own folder but not the subfolder "missing", so the file cannot be
    // opened for writing.
    ToPdf(broken, dir.filePath(QStringLiteral("missing/graph.pdf")));
    QString error;
    // DoPrint hands back a reason in error, while PrintAsPDF has only its result to tell of the
    // same failure.
    EXPECT_FALSE(Window->DoPrint(broken, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Window->PrintAsPDF(broken));
    // The orientation has to be Portrait on the failing path too, not only after a print that went
    // well.
    EXPECT_EQ(broken.pageLayout().orientation(), QPageLayout::Portrait);

    // After an unsuccessful computation nothing is printed.
    Window->SetThreadSuccessful(false);
    QPrinter printer;
    // This target could be written, unlike the one above, so the refusal comes from the
    // unsuccessful computation. The absent file shows that no output was begun.
    ToPdf(printer, dir.filePath(QStringLiteral("none.pdf")));
    EXPECT_FALSE(Window->PrintAsPDF(printer));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("none.pdf"))));
}

TEST_F(GraphWindow, PrintCaptionsJoinTheDocumentAndTheGraph) {
    Open();
    Choose("P");
    Document.Identifier()->SetText(QStringLiteral("Anlage 7"));
    // Read before any title is set, as the reference for the captions and for Get_PrintIdent at
    // the end.
    const QString graph = Window->GetIdentifierString();
    // The argument picks the part: 1 is the document's text, 2 the graph's, 0 both joined by " -
    // ". With 3, which picks no part, the caption is empty.
    EXPECT_EQ(Window->GetPrintCaption(1), QStringLiteral("Anlage 7"));
    EXPECT_EQ(Window->GetPrintCaption(2), graph);
    EXPECT_EQ(Window->GetPrintCaption(0), QStringLiteral("Anlage 7 - ") + graph);
    EXPECT_EQ(Window->GetPrintCaption(3), QString());
    Window->NewSettings();
    // A title in the settings takes the place of the graph's identifier in the caption.
    // Get_PrintIdent still gives the identifier, so a new title changes what is printed but not
    // what the printable is known by.
    Window->Settings()->Title = QStringLiteral("Kennlinie");
    EXPECT_EQ(Window->GetPrintCaption(2), QStringLiteral("Kennlinie"));
    EXPECT_TRUE(Window->Get_CanPrint());
    EXPECT_EQ(Window->Get_PrintIdent(), graph);
}

TEST_F(GraphWindow, OpenWindowsAreFoundByTheirSettingsAndDocumentGuids) {
    Open();
    Window->NewSettings();
    // An ASSERT and not an EXPECT, since the next line dereferences the settings.
    ASSERT_NE(Window->Settings(), nullptr);
    const QString settings = Window->Settings()->GUID.toString(QUuid::WithBraces);
    EXPECT_EQ(FindGraphWindow(settings), Window.get());
    // A well-formed GUID that belongs to no window and a text that is no GUID at all both give
    // nullptr.
    EXPECT_EQ(FindGraphWindow(QUuid::createUuid().toString()), nullptr);
    EXPECT_EQ(FindGraphWindow(QStringLiteral("abc")), nullptr);
    const TGraphFormFinder finder;
    EXPECT_EQ(finder.FormOfGUID(settings), Window.get());
    EXPECT_EQ(finder.FormOfCalcGUID(Document.GetGUIDAsStr()), Window.get());
    // The GUID of the settings and that of the document are separate keys: the same text that
    // finds the window through FormOfGUID finds nothing here.
    EXPECT_EQ(finder.FormOfCalcGUID(settings), nullptr);
}

TEST_F(GraphWindow, AFrozenCurveNeedsNoZAndSwitchingZOnRemovesIt) {
    Open();
    Choose("P");
    Window->FindAction(QStringLiteral("ActionFreezeGraphics"))->trigger();
    EXPECT_TRUE(Window->MemoryFilled());
    ASSERT_TRUE(Window->SeriesStore()->isVisible());
    // Freezing takes over the points of the active curve, so both series agree point by point
    // until the graph changes.
    EXPECT_EQ(PointsOf(Window->SeriesStore()), PointsOf(Window->CurveSeries(0)));
    // A new graph of the same x keeps it.
    Window->DoCalculate();
    ASSERT_TRUE(WaitForGraph(*Window));
    EXPECT_TRUE(Window->SeriesStore()->isVisible());
    Window->FindAction(QStringLiteral("ActionRemoveStored"))->trigger();
    EXPECT_FALSE(Window->MemoryFilled());
    EXPECT_FALSE(Window->SeriesStore()->isVisible());

    Window->ActionFreezeGraphicsExecute();
    ASSERT_TRUE(Window->MemoryFilled());
    // Switching z on drops the frozen curve at once, before a z parameter or its range has been
    // set.
    Window->SetUseZAxis(true);
    EXPECT_FALSE(Window->MemoryFilled());
    EXPECT_FALSE(Window->SeriesStore()->isVisible());
    Window->SetZCalcParameter(Copy("N"));
    Window->SetZmin(1);
    Window->SetZmax(3);
    ASSERT_TRUE(WaitForGraph(*Window));
    EXPECT_FALSE(Window->FindAction(QStringLiteral("ActionFreezeGraphics"))->isEnabled());
    // The direct call passes by the disabled action, so the method itself has to refuse to freeze
    // while z is in use.
    Window->ActionFreezeGraphicsExecute();
    EXPECT_FALSE(Window->MemoryFilled());
}

TEST_F(GraphWindow, RulerValuesGoIntoTheDocumentInTheirDisplayUnits) {
    Open();
    Choose("P", "N");
    Window->SetZmin(1);
    Window->SetZmax(3);
    ASSERT_TRUE(WaitForGraph(*Window));
    // The ruler follows the mouse at p = 12 bar.
    TYRKChart* chart = Window->Chart();
    chart->SetAutoRuler(true);
    Window->resize(900, 700);
    // The window is shown and its events are processed before any mapping, because chart positions
    // depend on the size the plot area gets in the layout.
    Window->show();
    Window->activateWindow();
    QCoreApplication::processEvents();
    // Index 2 is the third curve. With z running from 1 to 3 it belongs to z = 3, the value
    // expected in N below. Window and chart are both told which curve is active.
    Window->SetActiveCurveIndex(2);
    chart->SetActiveCurveNo(2);
    // The way goes from chart value to chart position, then to the scene and to a pixel of the
    // chart widget, which is what the mouse handler takes. Only x is checked later, so the y of 0
    // and the shift by 10 pixels have no part in the result.
    const QPointF at = chart->chart()->mapToPosition(QPointF(12, 0), Window->CurveSeries(2));
    const QPoint pixel = chart->mapFromScene(chart->chart()->mapToScene(at));
    chart->DoMouseMove(chart, {}, pixel.x(), pixel.y() - 10);
    const Extended x = chart->RulerXValue();
    // The mouse moves in whole pixels, so the ruler meets 12 only roughly. The document is
    // therefore compared with x, the value the ruler really has, and can be held to 1E-9.
    ASSERT_NEAR(double(x), 12, 0.2);
    const int32_t counter = Document.GetCalcCounter();
    const bool automatic = Window->Automatic();
    Window->FindAction(QStringLiteral("ActionApplyValues"))->trigger();
    EXPECT_NEAR(double(Document.P()->GetValue()), double(x), 1E-9);
    EXPECT_EQ(Document.N()->GetValue(), 3) << "the active curve's z";
    // Two parameters are written, P and N, yet the counter rises by one: both values go in with a
    // single calculation. Automatic mode is the same afterwards as before.
    EXPECT_EQ(Document.GetCalcCounter(), counter + 1);
    EXPECT_EQ(Window->Automatic(), automatic);
}

// The rows of the value table: per column the values, NaN for an empty cell.
std::vector<std::vector<double>> Rows(TClientDataSet* Data) {
    std::vector<std::vector<double>> rows;
    // This moves the cursor of the data set itself and leaves it at the end, so a caller that
    // needs a certain record afterwards has to go to it again.
    for (Data->First(); !Data->Eof(); Data->Next()) {
        std::vector<double> row;
        // NaN and not 0 marks an empty cell, so a curve without a value at this x stays distinct
        // from one whose value is 0.
        for (int i = 0; i < Data->FieldCount(); ++i)
            row.push_back(Data->Fields(i)->IsNull() ? NAN : Data->Fields(i)->AsFloat());
        rows.push_back(row);
    }
    return rows;
}

TEST_F(GraphWindow, TheValueTableHoldsEveryCurveRoundedOverTheCommonRange) {
    Open();
    Choose("P", "N");
    Window->SetZmin(1);
    Window->SetZmax(3);
    ASSERT_TRUE(WaitForGraph(*Window));
    TFormValueTable table;
    // The data set is read only after both steps, first FillValueTable and then InitValueTable.
    Window->FillValueTable(table);
    table.InitValueTable(QStringLiteral("Werte"));
    TClientDataSet* data = table.ClientDataSet();
    // One column for x and one for each of the three curves. Curve i stands in column i + 1, so
    // the third curve, index 2, is compared with column 3 below.
    ASSERT_EQ(data->FieldCount(), 4);
    EXPECT_EQ(data->Fields(0)->FieldName(), QStringLiteral("x"));
    EXPECT_EQ(data->Fields(0)->DataType(), ftFloat);
    EXPECT_EQ(data->Fields(1)->FieldName(), QStringLiteral("c0"));
    const auto rows = Rows(data);
    ASSERT_EQ(rows.size(), 50U);
    const QLineSeries* third = Window->CurveSeries(2);
    // The first row, one in between and the last of the 50. Both x and y are rounded to 5
    // significant digits, so 1.234567 would stand in the table as 1.2346.
    for (size_t p : {size_t(0), size_t(17), size_t(49)}) {
        EXPECT_EQ(rows[p][0], double(MathUtil::RoundSignificant(third->at(qsizetype(p)).x(), 5)));
        EXPECT_EQ(rows[p][3], double(MathUtil::RoundSignificant(third->at(qsizetype(p)).y(), 5)));
    }
    // A picture for a look at the layout (not compared, not committed).
    table.show();
    QCoreApplication::processEvents();
    // An unset and an empty variable both lead to a subfolder of the temporary folder. mkpath also
    // succeeds when the folder is already there, so the test can be repeated.
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(table.grab().save(QDir(folder).filePath(QStringLiteral("ValueTable.png"))));
}

TEST_F(GraphWindow, ACurveOutsideTheCommonRangeFillsRowsOfItsOwn) {
    Open();
    Choose("P");
    Window->ActionFreezeGraphicsExecute();
    const Extended low = Window->XMin();
    const Extended high = Window->XMax();
    // The range now starts 30 % further in: one from 0 to 10 would start at 3. The frozen curve
    // keeps its points over the old range, so the x values of the two curves no longer coincide.
    Window->SetXmin(low + (high - low) * 0.3L);
    ASSERT_TRUE(WaitForGraph(*Window));
    ASSERT_TRUE(Window->SeriesStore()->isVisible());
    TFormValueTable table;
    Window->FillValueTable(table);
    table.InitValueTable(QStringLiteral("Werte"));
    TClientDataSet* data = table.ClientDataSet();
    ASSERT_EQ(data->FieldCount(), 3);
    const auto rows = Rows(data);
    // The frozen curve spans the range; the active curve's own x values
    // fill its column, in rows of their own where no frozen x matches.
    int active = 0;
    int frozen = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) {
            // Strictly less, so an x that both curves share takes one row and not two.
            EXPECT_LT(rows[r - 1][0], rows[r][0]) << "rows in the order of x";
        }
        // The order of the two curve columns is not presumed; the name c0 marks the active curve.
        // The frozen one is then in column 3 - 1 = 2 or 3 - 2 = 1.
        const int activeColumn = data->Fields(1)->FieldName() == QStringLiteral("c0") ? 1 : 2;
        active += std::isnan(rows[r][activeColumn]) ? 0 : 1;
        frozen += std::isnan(rows[r][3 - activeColumn]) ? 0 : 1;
    }
    EXPECT_EQ(active, 50);
    EXPECT_EQ(frozen, 50);
    // Each curve fills 50 cells. If every x matched there would be 50 rows, and if none did, 100;
    // more than 50 shows that some x belong to one curve alone.
    EXPECT_GT(rows.size(), 50U);
}

TEST_F(GraphWindow, TheValueTableOfASwitchXListsItsTexts) {
    Open();
    Choose("Kind");
    TFormValueTable table;
    Window->FillValueTable(table);
    table.InitValueTable(QStringLiteral("Werte"));
    TClientDataSet* data = table.ClientDataSet();
    // With a switch as x the first column holds texts of up to 50 characters, where a numeric x
    // gives a float column.
    EXPECT_EQ(data->Fields(0)->DataType(), ftWideString);
    EXPECT_EQ(data->Fields(0)->Size(), 50);
    QStringList texts;
    for (data->First(); !data->Eof(); data->Next())
        texts << data->Fields(0)->AsString();
    EXPECT_TRUE(texts.contains(QStringLiteral("B"))) << texts.join(u',').toStdString();
    // The point that closes the curve gets no row, so the table has one text fewer than the curve
    // has points.
    EXPECT_EQ(texts.size(), Window->CurveSeries(0)->count() - 1) << "without the closing point";
}

TEST_F(GraphWindow, YLimitsGiveTheAxisTheirRangeAndAMissingOneMakesItAutomatic) {
    Open();
    Choose("P");
    TYRKChartAxis* axis = Window->Chart()->LeftAxis();
    // The limits come in reverse order on purpose: 10 and 2 still have to give an axis from 2 to
    // 10.
    Window->SetYBounds(10, 2);
    Window->SetUseYBounds(true);
    EXPECT_FALSE(axis->Automatic());
    EXPECT_EQ(axis->Minimum(), 2);
    EXPECT_EQ(axis->Maximum(), 10);
    // NA stands for a limit that is missing. One missing limit is enough to make the axis
    // automatic, even though the use of limits is still switched on.
    Window->SetYBounds(10, MathUtil::NA());
    Window->SetLeftAxisMinMaxValues();
    EXPECT_TRUE(axis->Automatic());
    Window->SetYBounds(1, 5);
    Window->SetUseYBounds(true);
    EXPECT_EQ(axis->Maximum(), 5);
    Window->SetUseYBounds(false);
    EXPECT_TRUE(axis->Automatic());
}

TEST_F(GraphWindow, ShiftZoomLastsUntilShiftIsReleasedAndTheActionsZoomEndsAfterOne) {
    Open();
    Choose("P");
    QWidget* chart = Window->Chart();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    // Qt reports the modifiers as they are after the event, so the release of Shift itself carries
    // none.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    // The keys go to the chart, while the zoom state is asked of the window, so key events of the
    // chart have to reach the window.
    QCoreApplication::sendEvent(chart, &press);
    EXPECT_TRUE(Window->ZoomMode());
    EXPECT_TRUE(Window->ShiftZoom());
    EXPECT_EQ(Window->StatusBar()->Panels(0)->Text(), QStringLiteral("Zoom eingeschaltet"));
    Window->ZoomDone();
    Window->ZoomDone();
    EXPECT_TRUE(Window->ZoomMode()) << "several zooms while Shift is held";
    QCoreApplication::sendEvent(chart, &release);
    EXPECT_FALSE(Window->ZoomMode());
    EXPECT_FALSE(Window->ShiftZoom());

    // Zoom mode started by the action has no key whose release could end it. ZoomDone does so
    // after one zoom, and also frees the ruler and unticks the action.
    Window->FindAction(QStringLiteral("ActionZoomMode"))->trigger();
    EXPECT_TRUE(Window->ZoomMode());
    EXPECT_TRUE(Window->Chart()->RulerFixed());
    Window->ZoomDone();
    EXPECT_FALSE(Window->ZoomMode()) << "one zoom by the action";
    EXPECT_FALSE(Window->Chart()->RulerFixed());
    EXPECT_FALSE(Window->FindAction(QStringLiteral("ActionZoomMode"))->isChecked());
}

TEST_F(GraphWindow, WithZTheCurveHintNamesItsZ) {
    Open();
    Choose("P");
    // A text of its own shows that SeriesHint leaves the hint as it was handed in while no z is
    // chosen.
    QString hint = QStringLiteral("unchanged");
    Window->SeriesHint(hint, Window->CurveSeries(0));
    EXPECT_EQ(hint, QStringLiteral("unchanged")) << "without z";
    Choose("P", "T");
    Window->SeriesHint(hint, Window->CurveSeries(0));
    EXPECT_EQ(hint, QStringLiteral("t = %1 [%2]")
                        .arg(Window->CurveSeries(0)->name(),
                             qobject_cast<TCalcParameter*>(Copy("T"))->GetCalcUnitName()));
    // For a switch as z the hint is its title and the name of the curve, without the unit in
    // brackets that a numeric z gets.
    Choose("P", "Kind");
    Window->SeriesHint(hint, Window->CurveSeries(1));
    EXPECT_EQ(hint, QStringLiteral("Art = ") + Window->CurveSeries(1)->name());
}

} // namespace

} // namespace FShowGraphicsToolsTest
