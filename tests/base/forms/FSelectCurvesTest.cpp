/*
 * Checks the dialog that picks the visible curves of a chart, and the simple dialog for choosing
 * one entry. TFormSelectCurves fills its list from the chart when constructed, so chart options
 * are set before the form is made. Ticks change only the list until one of the two buttons carries
 * them over to the series and the axis title.
 */
#include "base/forms/FSelectCurves.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/forms/FSelectOne.h"

#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

namespace {

// A chart with the curves A, B and C; C has no points when Empty is set.
struct TThreeCurves {
    TYRKChart Chart;
    explicit TThreeCurves(bool Empty = false) {
        for (const char* title : {"A", "B", "C"}) {
            auto* series = new QLineSeries;
            series->setName(QString::fromLatin1(title));
            // Leaves C in the chart as a series without points, so the tests can tell "empty" from
            // "not there".
            if (!Empty || qstrcmp(title, "C") != 0) series->append({{0, 1}, {1, 2}});
            Chart.AddSeries(series);
        }
    }
};

QStringList Entries(const TFormSelectCurves& Form) {
    QStringList result;
    for (int i = 0; i < Form.CheckListBox()->count(); ++i)
        result << Form.CheckListBox()->item(i)->text();
    return result;
}

// Compares the two buttons on each call, so a test that asks for one state also proves that they
// agree.
bool ButtonsEnabled(const TFormSelectCurves& Form) {
    EXPECT_EQ(Form.ButtonOk()->isEnabled(), Form.ButtonActualize()->isEnabled());
    return Form.ButtonOk()->isEnabled();
}

} // namespace

TEST(TFormSelectCurves, FixedFirstSeriesIsNotListedAndKeepsTheButtonsEnabled) {
    TThreeCurves c;
    c.Chart.SetFirstSeriesFixed(true);
    TFormSelectCurves form(&c.Chart);
    EXPECT_EQ(Entries(form), (QStringList{"B", "C"}));
    // Row 0 is B, since the fixed A has no row. With A still in the chart, taking both ticks away
    // leaves the buttons enabled.
    form.CheckListBox()->SetChecked(0, false);
    form.CheckListBox()->SetChecked(1, false);
    EXPECT_TRUE(ButtonsEnabled(form));
}

TEST(TFormSelectCurves, WithoutAFixedSeriesNoTickDisablesTheButtons) {
    TThreeCurves c;
    TFormSelectCurves form(&c.Chart);
    EXPECT_EQ(Entries(form), (QStringList{"A", "B", "C"}));
    for (int i = 0; i < 3; ++i) {
        // Asked before each tick is removed: with three, two and one tick left the buttons stay
        // enabled, and with none they do not.
        EXPECT_TRUE(ButtonsEnabled(form));
        form.CheckListBox()->SetChecked(i, false);
    }
    EXPECT_FALSE(ButtonsEnabled(form));
    form.CheckListBox()->SetChecked(1, true);
    EXPECT_TRUE(ButtonsEnabled(form));
}

TEST(TFormSelectCurves, ListFollowsTheLegendOrderAndSkipsCurvesWithoutPoints) {
    TThreeCurves c(true);
    // Turns the order into C, B, A. "First" follows the legend, so the fixed series is now C, and
    // A, although added first, gets a row.
    c.Chart.chart()->legend()->setReverseMarkers(true);
    c.Chart.SetFirstSeriesFixed(true);
    {
        TFormSelectCurves form(&c.Chart);
        EXPECT_EQ(Entries(form), (QStringList{"B", "A"})) << "C tops the inverted legend";
    }
    c.Chart.SetFirstSeriesFixed(false);
    c.Chart.SeriesAt(1)->setVisible(false);
    // Lets C into the list despite its lack of points; the hidden B is listed too, but without a
    // tick.
    c.Chart.SetSelectAllCurves(true);
    TFormSelectCurves form(&c.Chart);
    EXPECT_EQ(Entries(form), (QStringList{"C", "B", "A"}));
    EXPECT_FALSE(form.CheckListBox()->Checked(1)) << "B is hidden";
    EXPECT_TRUE(form.CheckListBox()->Checked(2));
}

TEST(TFormSelectCurves, OkSetsTheSeriesStatesAndRebuildsAutomaticTitles) {
    TThreeCurves c;
    // The dialog's caption takes the first line alone.
    c.Chart.chart()->setTitle(QStringLiteral("Kennlinien\nzweite Zeile"));
    c.Chart.SetAutoTitles(true);
    EXPECT_EQ(c.Chart.LeftAxis()->titleText(), QStringLiteral("C, B, A"));
    TFormSelectCurves form(&c.Chart);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Kennlinien"));
    form.CheckListBox()->SetChecked(1, false);
    // Applies the ticks without accepting the dialog: B at row 1 disappears and the title shrinks
    // from "C, B, A" to "C, A".
    form.ButtonActualize()->click();
    EXPECT_FALSE(c.Chart.SeriesAt(1)->isVisible());
    EXPECT_EQ(c.Chart.LeftAxis()->titleText(), QStringLiteral("C, A"));
    EXPECT_FALSE(form.isHidden() && form.result() == QDialog::Accepted);

    form.CheckListBox()->SetChecked(1, true);
    form.CheckListBox()->SetChecked(2, false);
    form.show();
    // Lets the layout and first painting happen before the picture is grabbed.
    QCoreApplication::processEvents();
    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(form.grab().save(temp.absoluteFilePath(QStringLiteral("SelectCurves.png"))));
    // Applies the ticks in the same way, and accepts: B returns and C at row 2 goes, which leaves
    // "B, A".
    form.ButtonOk()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(c.Chart.SeriesAt(1)->isVisible());
    EXPECT_FALSE(c.Chart.SeriesAt(2)->isVisible());
    EXPECT_EQ(c.Chart.LeftAxis()->titleText(), QStringLiteral("B, A"));
}

TEST(TFormSelectOne, SelectedEntryIsReadAfterTheChoice) {
    TFormSelectOne form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Auswahl"));
    form.AddOption(QStringLiteral("DN 50"));
    form.AddOption(QStringLiteral("DN 80"));
    // Entries alone select nothing; the result is an empty string until a row is current, and
    // again after ClearOptions.
    EXPECT_EQ(form.GetSelected(), QString());
    form.ListBox()->setCurrentRow(1);
    EXPECT_EQ(form.GetSelected(), QStringLiteral("DN 80"));
    form.ClearOptions();
    EXPECT_EQ(form.ListBox()->count(), 0);
    EXPECT_EQ(form.GetSelected(), QString());
    // Both calls must return the same form.
    EXPECT_EQ(FSelectOne::FormSelectOne(), FSelectOne::FormSelectOne());
}
