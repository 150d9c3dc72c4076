/*
 * Checks the interactive side of a shown TYRKChart: label formats and increments, the ruler, the
 * clickable legend, the highlight under the mouse, automatic axis titles and fonts. The fixture
 * sends mouse events straight to the viewport, at pixels worked out from axis values through the
 * first series. Series and ranges therefore have to be in place, and Settle has to have run,
 * before such a pixel is asked for. Expected positions are derived from the geometry the chart
 * reports, so they hold for different fonts and scalings.
 */
#include "base/controls/YRKExtCtrlsChart.h"

#include "base/controls/YRKExtCtrls.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/FloatFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKExtCtrlsChartTest {

using YRKProcs::Scale;

namespace {

// The title given here is what the tests later look for in legend rows, hints and axis titles.
QLineSeries* Curve(const QString& Title, const QList<QPointF>& Points) {
    auto* series = new QLineSeries;
    series->setName(Title);
    series->append(Points);
    return series;
}

// A shown chart of 640 x 400 pixels; Settle lays it out and draws it once,
// which feeds the clickable legend.
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override {
        fChart.setObjectName(QStringLiteral("Chart1"));
        fChart.resize(640, 400);
        // The chart is shown before Settle, because layout, the mapping of pixels and the
        // visibility of child widgets depend on it.
        fChart.show();
        fChart.activateWindow();
        Settle();
    }

    // The events are processed twice, since handling the first batch may post new ones. The grab
    // then forces a drawing and keeps it in fShot. Call this again after adding series or changing
    // ranges and before using Pixel.
    void Settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        fShot = fChart.grab().toImage();
    }

    // Pixel of a value pair of the first curve.
    QPoint Pixel(qreal X, qreal Y) {
        // The value goes from axis units to the chart item, then to the scene and last to view
        // pixels. It needs a first series; curves on the same axes share the result, so it also
        // serves for the second one.
        const QPointF p = fChart.chart()->mapToPosition(QPointF(X, Y), fChart.SeriesAt(0));
        return fChart.mapFromScene(fChart.chart()->mapToScene(p));
    }

    // The event is sent, not posted, so the chart has reacted by the time this returns. It goes to
    // the viewport, the widget in which a graphics view receives the mouse.
    void MoveMouse(const QPoint& Point) {
        QMouseEvent move(QEvent::MouseMove, QPointF(Point),
                         fChart.viewport()->mapToGlobal(QPointF(Point)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(fChart.viewport(), &move);
    }

    // The buttons argument tells what is held after the event: the left button for the press, none
    // for the release.
    static void Click(QWidget* Widget) {
        const QPointF centre = QRectF(Widget->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, Widget->mapToGlobal(centre),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, Widget->mapToGlobal(centre),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget, &release);
    }

    // The curve (1, 10), (3, 30) over a bottom axis from 0 to 5.
    QLineSeries* AscendingCurve() {
        // The axis runs past both ends of the curve, so x = 4 is inside the plot but beyond the
        // last point, while x = 7 is outside the plot. Halfway, at x = 2, the line is at 20.
        QLineSeries* series = Curve(QStringLiteral("Hub"), {{1, 10}, {3, 30}});
        fChart.AddSeries(series);
        fChart.BottomAxis()->SetMinMax(0, 5);
        fChart.LeftAxis()->SetMinMax(0, 40);
        Settle();
        return series;
    }

    TYRKChart fChart;
    // The picture from the latest Settle; the screenshot test writes it to a file.
    QImage fShot;
};

} // namespace

TEST_F(ChartTest, NewChartHasTheSystemsFormatsColoursAndFontSizes) {
    for (const TYRKChartAxis* axis :
         {fChart.LeftAxis(), fChart.BottomAxis(), fChart.RightAxis(), fChart.TopAxis()}) {
        EXPECT_EQ(axis->ValuesFormat(), QStringLiteral("#,##0.0##"));
        EXPECT_EQ(axis->labelsFont().pointSize(), 9);
        EXPECT_EQ(axis->titleFont().pointSize(), 9);
    }
    EXPECT_EQ(fChart.ClSelectedSeries(), 0x317DED);
    EXPECT_EQ(fChart.ClAnySeries(), 0xD59B5B);
    EXPECT_EQ(fChart.chart()->titleFont().pointSize(), 10);
    EXPECT_EQ(fChart.chart()->legend()->font().pointSize(), 9);
    EXPECT_EQ(fChart.DefaultTitleFontSize(), 10);
    EXPECT_EQ(fChart.DefaultAxisFontSize(), 9);
    EXPECT_EQ(fChart.ActiveSeriesTime(), 1000);
    // The timer that ends a highlight starts out with the interval of ActiveSeriesTime.
    EXPECT_EQ(fChart.SeriesMouseTimer()->interval(), 1000);
    // A position of -1 means that none has been set; the ruler widget then waits at a negative x,
    // out of sight.
    EXPECT_EQ(fChart.RulerPosition(), -1);
    EXPECT_FALSE(fChart.RulerVisible());
    EXPECT_TRUE(fChart.RulerYValueInterpolation());
    EXPECT_TRUE(fChart.ActiveSeriesStyle());
    EXPECT_EQ(fChart.ActiveCurveNo(), 0);
    // Without a curve the value is NA, not zero, so it cannot be taken for a reading.
    EXPECT_TRUE(MathUtil::IsNA(fChart.RulerYValue()));
    EXPECT_LT(fChart.Ruler()->x(), 0);
    EXPECT_FALSE(fChart.RightAxis()->isVisible());
}

TEST_F(ChartTest, AxisValuesFormatFollowsTheRange) {
    struct TCase {
        double Min, Max;
        const char* Format;
    };
    // The smaller the range, the more decimals: up to 100 one fixed digit, up to 1 an optional
    // second, up to 0.1 an optional third. The range to 200000 changes to exponents.
    for (const TCase& c : {TCase{0, 100, "#,##0.0"}, TCase{0, 1, "#,##0.0#"},
                           TCase{0, 0.1, "#,##0.0##"}, TCase{0, 200000, "0.0## E+0"}}) {
        TYRKChartAxis* axis = fChart.LeftAxis();
        // The range has to be set first, as SetAxisValues picks the format from it.
        axis->SetMinMax(c.Min, c.Max);
        fChart.SetAxisValues(axis, true);
        EXPECT_EQ(axis->ValuesFormat(), QString::fromLatin1(c.Format)) << c.Max;
        // The labels are written in that format.
        ASSERT_FALSE(axis->LabelValues().isEmpty());
        const QStringList labels = axis->categoriesLabels();
        // The sizes must agree before the loop uses one index for both lists.
        ASSERT_EQ(labels.size(), axis->LabelValues().size());
        // The labels may contain zero-width spaces, which are removed so that just the visible
        // text is compared with the formatted value.
        for (qsizetype i = 0; i < labels.size(); ++i)
            EXPECT_EQ(QString(labels[i]).remove(QChar(0x200B)),
                      Rtl::FormatFloat(axis->ValuesFormat(), axis->LabelValues()[i]));
    }
    // An automatic axis uses the range of its curves; an empty range changes nothing.
    TYRKChartAxis* bottom = fChart.BottomAxis();
    // The x values reach 200000, so the automatic bottom axis has to take that as its maximum and
    // then get the exponent format.
    fChart.AddSeries(Curve(QStringLiteral("Weit"), {{0, 1}, {200000, 2}}));
    EXPECT_TRUE(bottom->Automatic());
    EXPECT_EQ(bottom->Maximum(), 200000);
    fChart.SetAxisValues(bottom, true);
    EXPECT_EQ(bottom->ValuesFormat(), QStringLiteral("0.0## E+0"));
    bottom->SetMinMax(3, 3);
    fChart.SetAxisValues(bottom, false);
    EXPECT_EQ(bottom->ValuesFormat(), QStringLiteral("0.0## E+0"));
}

// A given increment shows where its labels have room, and at a multiple of
// it where they would stand too close to be read (they were cut to "...").
TEST_F(ChartTest, AGivenIncrementThinsOutWhereItsLabelsWouldCrowd) {
    TYRKChartAxis* axis = fChart.BottomAxis();
    axis->SetMinMax(0, 1);
    axis->SetIncrement(0.1L);
    struct TCase {
        int32_t Pixels;
        double Step;
    };
    // At 600 pixels a step of 0.1 has 60 pixels. At 300 it would have 30, too few, so 0.2 is used.
    // At 190 a step of 0.2 still has 38, but at 150 it drops to 30 and 0.5 takes over. At 60
    // pixels even 0.5 has just 30, which leaves 1.0.
    for (const TCase& c : {TCase{600, 0.1}, TCase{300, 0.2}, TCase{190, 0.2}, TCase{150, 0.5},
                           TCase{60, 1.0}}) {
        // The length is given directly instead of by a drawing, so the result does not depend on
        // the layout of the window.
        axis->SetPixelLength(c.Pixels);
        const QList<double>& values = axis->LabelValues();
        // Two labels are the least that give a step; the assertion protects the access to the
        // second value.
        ASSERT_GE(values.size(), 2) << c.Pixels;
        EXPECT_NEAR(values[1] - values[0], c.Step, 1e-12) << c.Pixels;
        // Whatever the step, both ends of the range keep their labels.
        EXPECT_EQ(values.front(), 0) << c.Pixels;
        EXPECT_NEAR(values.back(), 1, 1e-12) << c.Pixels;
    }
    // The vertical axes need less room per label.
    TYRKChartAxis* left = fChart.LeftAxis();
    left->SetMinMax(0, 1);
    left->SetIncrement(0.1L);
    // This leaves 20 pixels per label. The horizontal axis above thins out at 30 already, but
    // lines of text stacked above each other fit.
    left->SetPixelLength(200);
    ASSERT_GE(left->LabelValues().size(), 2);
    EXPECT_NEAR(left->LabelValues()[1] - left->LabelValues()[0], 0.1, 1e-12);
}

TEST_F(ChartTest, RulerReportsTheCurveValueWithAndWithoutInterpolation) {
    AscendingCurve();
    fChart.SetRulerVisible(true);
    struct TCase {
        double X;
        double Interpolated, Stepped;
    };
    // NaN marks the cases where NA is expected. It never equals itself, so the loop asks
    // std::isnan instead of comparing.
    const double na = std::nan("");
    // At x = 2 interpolation gives 10 + 20 * 1 / 2 = 20, while the stepped reading keeps the 10 of
    // the last point passed. On a point both agree. Past the last point, at 4, neither has a
    // value.
    for (const TCase& c :
         {TCase{2, 20, 10}, TCase{3, 30, 30}, TCase{1, 10, 10}, TCase{4, na, na}}) {
        // The ruler is accepted at 4 as well: the position has to lie on the axis, not on the
        // curve.
        ASSERT_TRUE(fChart.PositionRuler(c.X)) << c.X;
        EXPECT_TRUE(fChart.ValidRulerPosition());
        EXPECT_EQ(fChart.RulerPosition(), c.X);
        for (const bool interpolate : {true, false}) {
            fChart.SetRulerYValueInterpolation(interpolate);
            // The value is worked out anew after the switch, so each reading belongs to the mode
            // just set.
            fChart.CalcYValue(0, c.X);
            const double expected = interpolate ? c.Interpolated : c.Stepped;
            if (std::isnan(expected))
                EXPECT_TRUE(MathUtil::IsNA(fChart.RulerYValue())) << c.X;
            else
                EXPECT_NEAR(double(fChart.RulerYValue()), expected, 1e-12) << c.X;
        }
    }
    // The ruler stands over the plot at the value.
    fChart.PositionRuler(2);
    const QPoint at2 = Pixel(2, 0);
    EXPECT_EQ(fChart.Ruler()->x(), at2.x());
    EXPECT_EQ(fChart.Ruler()->width(), Scale(1));
    // The left axis starts at 0, so the pixel of y = 0 is the lower edge of the plot, where the
    // ruler has to end.
    EXPECT_NEAR(fChart.Ruler()->geometry().bottom(), Pixel(2, 0).y(), 1);
    // Outside the plot the ruler is hidden and the value undefined.
    EXPECT_FALSE(fChart.PositionRuler(7));
    EXPECT_LT(fChart.Ruler()->x(), 0);
    fChart.CalcYValue(0, 7);
    EXPECT_TRUE(MathUtil::IsNA(fChart.RulerYValue()));
    // A hidden ruler has no valid position.
    fChart.SetRulerVisible(false);
    EXPECT_FALSE(fChart.PositionRuler(2));
}

TEST_F(ChartTest, AutoRulerFollowsTheMouseAndSnapsToStairs) {
    AscendingCurve();
    fChart.SetRulerVisible(true);
    fChart.SetAutoRuler(true);
    // With the automatic ruler a mouse move is enough; PositionRuler is not called here.
    MoveMouse(Pixel(2, 20));
    EXPECT_TRUE(fChart.ValidRulerPosition());
    EXPECT_NEAR(double(fChart.RulerXValue()), 2, 0.05);
    // The curve climbs 10 per unit of x, so the tolerance of 0.05 in x becomes 0.5 in y.
    EXPECT_NEAR(double(fChart.RulerYValue()), 20, 0.5);
    EXPECT_NEAR(fChart.Ruler()->x(), Pixel(2, 20).x(), 1);
    // Left of the plot: nothing under the ruler.
    MoveMouse(QPoint(1, 100));
    EXPECT_TRUE(MathUtil::IsNA(fChart.RulerXValue()));
    EXPECT_TRUE(MathUtil::IsNA(fChart.RulerYValue()));

    // The mouse at 3 lies between the points 2 and 4, and the ruler snaps back to 2 with its label
    // b. At 1 the sole point to the left is the first one, so the ruler stays with the mouse and
    // has no label.
    auto* stairs = Curve(QStringLiteral("Stufen"), {{0.5, 5}, {2, 15}, {4, 35}});
    YRKExtCtrls::SetStairs(stairs, true);
    YRKExtCtrls::SetPointLabels(stairs,
                                {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    fChart.AddSeries(stairs);
    // The ruler reads the active curve, so the stairs have to be made active. Pixel still maps
    // through the first curve, which works because the fixed axes are shared.
    fChart.SetActiveCurveNo(1);
    Settle();
    MoveMouse(Pixel(3, 20));
    EXPECT_EQ(fChart.RulerXValue(), 2);
    EXPECT_EQ(fChart.RulerXLabel(), QStringLiteral("b"));
    // The first point is not searched.
    MoveMouse(Pixel(1, 20));
    EXPECT_NEAR(double(fChart.RulerXValue()), 1, 0.05);
    EXPECT_TRUE(fChart.RulerXLabel().isEmpty());
    // A fixed ruler stays.
    fChart.SetRulerFixed(true);
    // The position is noted after fixing the ruler; the move to 3.5 would otherwise shift it.
    const int32_t x = fChart.Ruler()->x();
    MoveMouse(Pixel(3.5, 20));
    EXPECT_EQ(fChart.Ruler()->x(), x);
}

TEST_F(ChartTest, PositionRulerWithoutSeriesRaises) {
    fChart.SetRulerVisible(true);
    // Caught by hand rather than with EXPECT_THROW, because the text is checked too. It names the
    // chart by the object name given in SetUp.
    try {
        fChart.PositionRuler(2);
        ADD_FAILURE() << "no exception";
    } catch (const EYRKExtCtrls& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Unable to position ruler. YRKChart Chart1 has no series."));
    }
    // Setting the position without series does nothing.
    EXPECT_NO_THROW(fChart.SetRulerPosition(3));
    // Unlike PositionRuler, the setter does not raise here, and the position keeps its -1.
    EXPECT_EQ(fChart.RulerPosition(), -1);
}

TEST_F(ChartTest, ClickOnALegendRowMakesItsCurveActive) {
    fChart.AddSeries(Curve(QStringLiteral("Kurve A"), {{0, 1}, {10, 5}}));
    fChart.AddSeries(Curve(QStringLiteral("Kurve B"), {{0, 3}, {10, 2}}));
    fChart.SetActiveLegend(true);
    int changed = 0;
    fChart.OnActiveCurveChanged = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &fChart);
        ++changed;
    };
    // The rows and their height come from a drawing, so the legend can be queried only after this.
    Settle();
    const tYRKClickLegend* legend = fChart.ClickLegend();
    ASSERT_EQ(legend->Rows(), (QStringList{QStringLiteral("Kurve A"), QStringLiteral("Kurve B")}));
    const int32_t height = legend->RowHeight();
    ASSERT_GT(height, 0);
    const QRect legendRect =
        fChart.mapFromScene(fChart.chart()->legend()->sceneBoundingRect()).boundingRect();
    // The corners are tested one pixel inside, since a point on the far edge no longer counts as
    // contained in a QRect.
    EXPECT_TRUE(legendRect.contains(legend->X1() + 1, legend->Y1() + 1));
    EXPECT_TRUE(legendRect.contains(legend->X1() + 1, legend->Y2() - 1));
    EXPECT_EQ(fChart.LegendTop(), legend->Y1());

    // One full row plus half a row below the top is the middle of the second row, index 1.
    const QPoint secondRow(legend->X1() + 10, legend->Y1() + height + height / 2);
    MoveMouse(secondRow);
    EXPECT_EQ(fChart.HighlightedCurveNo(), 1);
    TYRKBevel* bevel = legend->BevelHighlight();
    ASSERT_TRUE(bevel->isVisible());
    // The frame keeps clear of the neighbouring rows: it starts one pixel below the top of its
    // row, is one pixel less high than the row and leaves a margin at both sides.
    EXPECT_EQ(bevel->geometry(), QRect(legend->X1() + 2, legend->Y1() + height + 1,
                                       legend->X2() - legend->X1() - 3, height - 1));
    // The click goes to the highlight and not to the viewport, because this widget lies over the
    // row under the mouse.
    Click(bevel);
    EXPECT_EQ(fChart.ActiveCurveNo(), 1);
    EXPECT_EQ(legend->ActiveCurveTitle(), QStringLiteral("Kurve B"));
    EXPECT_EQ(legend->SelectedLegendIndex(), 1);
    // Press and release together count as one change.
    EXPECT_EQ(changed, 1);
    const TYRKSpeedButton* arrow = legend->Arrow();
    // The arrow stands outside the legend, left of it with a gap of Scale(2), level with the
    // highlight of the chosen row.
    EXPECT_EQ(arrow->x(), legend->X1() - arrow->width() - Scale(2));
    EXPECT_EQ(arrow->y(), legend->Y1() + height + 1);
    EXPECT_EQ(arrow->toolTip(), QStringLiteral("Gewaehlte Kurve"));
    // Redrawn, the arrow stays beside the row.
    Settle();
    EXPECT_EQ(arrow->y(), legend->Y1() + height + 1);

    // Away from the legend the highlight goes.
    MoveMouse(QPoint(5, 5));
    // -1 stands for no highlighted row, as curve numbers start at 0.
    EXPECT_EQ(fChart.HighlightedCurveNo(), -1);
    EXPECT_FALSE(bevel->isVisible());
    // Switching the clickable legend off deselects the row.
    fChart.SetActiveLegend(false);
    EXPECT_EQ(legend->SelectedLegendIndex(), -1);
}

TEST_F(ChartTest, LegendOfOneCurveIsNotClickable) {
    fChart.AddSeries(Curve(QStringLiteral("Allein"), {{0, 1}, {10, 5}}));
    fChart.SetActiveLegend(true);
    Settle();
    // Switching the clickable legend on is not enough: with a single curve there is nothing to
    // choose, and it stays out of use.
    EXPECT_FALSE(fChart.UseActiveLegend());
    const QRect legendRect =
        fChart.mapFromScene(fChart.chart()->legend()->sceneBoundingRect()).boundingRect();
    MoveMouse(legendRect.center());
    EXPECT_EQ(fChart.HighlightedCurveNo(), -1);
    EXPECT_FALSE(fChart.ClickLegend()->BevelHighlight()->isVisible());
    // The curve exists, yet the lookup gives -1 while the clickable legend is not in use. The next
    // test gets a real index once four curves are there and the legend is switched on.
    EXPECT_EQ(fChart.GetIndexOfSeries(QStringLiteral("Allein")), -1);
}

TEST_F(ChartTest, LookForActiveCurveNoNeedsTheTitleAndANameOfItsOwn) {
    struct TSeries {
        const char* Title;
        const char* Name;
    };
    // Title is what the legend shows, Name the object name. The four differ in how these relate:
    // no name, a name equal to the title, a name that is the title of another curve, and a name
    // unlike its title.
    for (const TSeries& s :
         {TSeries{"A", ""}, TSeries{"B", "B"}, TSeries{"X", "C"}, TSeries{"C", "Series4"}}) {
        QLineSeries* series = Curve(QString::fromLatin1(s.Title), {{0, 1}, {1, 2}});
        series->setObjectName(QString::fromLatin1(s.Name));
        fChart.AddSeries(series);
    }
    const tYRKClickLegend* legend = fChart.ClickLegend();
    struct TCase {
        const char* Title;
        int32_t Expected;
    };
    // A is found without any name and X under its own title. B, whose name repeats its title, and
    // C, whose title is also the name of X, are refused. An empty title must not match the curve
    // without a name.
    for (const TCase& c : {TCase{"A", 0}, TCase{"B", -1}, TCase{"C", -1}, TCase{"X", 2},
                           TCase{"", -1}, TCase{"Z", -1}})
        EXPECT_EQ(legend->LookForActiveCurveNo(QString::fromLatin1(c.Title)), c.Expected)
            << c.Title;
    fChart.SetActiveLegend(true);
    EXPECT_EQ(fChart.GetIndexOfSeries(QStringLiteral("X")), 2);
}

TEST_F(ChartTest, HoveredLineIsWidenedAndShowsItsTitleUntilTheTimerEndsIt) {
    QLineSeries* series = AscendingCurve();
    // The width is noted before the mouse arrives, as the widened and the restored pen are both
    // measured against it.
    const qreal width = series->pen().widthF();
    QStringList events;
    fChart.OnSeriesMouseEnter = [&](QObject* Sender) {
        EXPECT_EQ(Sender, series);
        events << QStringLiteral("enter");
    };
    fChart.OnSeriesMouseLeave = [&](QObject*) { events << QStringLiteral("leave"); };
    fChart.OnBeforeShowSeriesHint = [&](QObject* Sender, QString& Hint, QAbstractSeries* S) {
        EXPECT_EQ(Sender, &fChart);
        EXPECT_EQ(S, series);
        // The hint arrives by reference holding the title Hub, and what the handler appends ends
        // up in the tool tip.
        Hint += QStringLiteral(" in mm");
    };

    // The mouse on the line: the scene's hover reaches the curve.
    MoveMouse(Pixel(2, 20));
    // If the scene did not pass the hover on, the signal is emitted by hand. The condition
    // prevents a second enter event, which the comparison of events below would reject.
    if (fChart.HighlightedSeries() != series) emit series->hovered(QPointF(2, 20), true);
    EXPECT_EQ(fChart.HighlightedSeries(), series);
    EXPECT_DOUBLE_EQ(series->pen().widthF(), width + Scale(2));
    EXPECT_EQ(fChart.toolTip(), QStringLiteral("Hub in mm"));
    // The ruler is a widget over the plot and can lie under the mouse itself, so it has to carry
    // the same hint.
    EXPECT_EQ(fChart.Ruler()->toolTip(), QStringLiteral("Hub in mm"));
    EXPECT_EQ(events, QStringList{QStringLiteral("enter")});

    // Left: the highlight ends ActiveSeriesTime later.
    emit series->hovered(QPointF(2, 20), false);
    EXPECT_TRUE(fChart.SeriesMouseTimer()->isActive());
    EXPECT_EQ(fChart.SeriesMouseTimer()->interval(), fChart.ActiveSeriesTime());
    // Leaving the line just starts the timer; the pen stays wide until that has run out.
    EXPECT_DOUBLE_EQ(series->pen().widthF(), width + Scale(2));
    // Called directly, so the test does not wait for the second the timer would take.
    fChart.SeriesMouseTimerAction();
    EXPECT_FALSE(fChart.SeriesMouseTimer()->isActive());
    EXPECT_DOUBLE_EQ(series->pen().widthF(), width);
    EXPECT_EQ(fChart.HighlightedSeries(), nullptr);
    EXPECT_EQ(events, (QStringList{QStringLiteral("enter"), QStringLiteral("leave")}));

    // Curves that do not react to the mouse.
    fChart.SetActiveSeriesStyle(false);
    // The same signal as before, but with the style off it must neither widen the pen nor set a
    // highlight.
    emit series->hovered(QPointF(2, 20), true);
    EXPECT_DOUBLE_EQ(series->pen().widthF(), width);
    EXPECT_EQ(fChart.HighlightedSeries(), nullptr);
}

TEST_F(ChartTest, AxisTitlesComeFromTheLineCurvesOfEachSide) {
    fChart.AddSeries(Curve(QStringLiteral("A"), {{0, 1}, {1, 2}}));
    fChart.AddSeries(Curve(QStringLiteral("B"), {{0, 2}, {1, 3}}));
    // A scatter series and a hidden line are added as decoys; neither may appear in a title.
    auto* points = new QScatterSeries;
    points->setName(QStringLiteral("Punkte"));
    points->append(0.5, 2);
    fChart.AddSeries(points);
    QLineSeries* hidden = Curve(QStringLiteral("Verborgen"), {{0, 1}, {1, 1}});
    fChart.AddSeries(hidden);
    hidden->setVisible(false);
    // The last argument puts the curve on the right axis, which becomes visible through it.
    fChart.AddSeries(Curve(QStringLiteral("C"), {{0, 5}, {1, 6}}), true);
    fChart.BuildAxisTitles();
    EXPECT_TRUE(fChart.AutoTitles());
    // The curve added last is named first, so A followed by B reads B, A.
    EXPECT_EQ(fChart.LeftAxis()->titleText(), QStringLiteral("B, A"));
    EXPECT_EQ(fChart.RightAxis()->titleText(), QStringLiteral("C"));
    EXPECT_TRUE(fChart.RightAxis()->isVisible());

    TYRKChart other;
    other.AddSeries(Curve(QStringLiteral("A"), {{0, 1}, {1, 2}}));
    // The right axis is shown by hand although no curve uses it; building the titles has to hide
    // it again.
    other.RightAxis()->setVisible(true);
    other.SetAutoTitles(true);
    EXPECT_EQ(other.LeftAxis()->titleText(), QStringLiteral("A"));
    EXPECT_TRUE(other.RightAxis()->titleText().isEmpty());
    EXPECT_FALSE(other.RightAxis()->isVisible());
}

// A curve moved onto an added axis leaves the left one, gives the new axis
// its range and shows it while the curve shows; the axis follows the fonts.
TEST_F(ChartTest, AnAddedAxisTakesItsCurvesRangeAndShowsWithThem) {
    QLineSeries* left = Curve(QStringLiteral("p"), {{0, 1}, {1, 2}});
    QLineSeries* own = Curve(QStringLiteral("qm"), {{0, 100}, {1, 400}});
    fChart.AddSeries(left);
    fChart.AddSeries(own);
    TYRKChartAxis* axis = fChart.AddValueAxis(Qt::AlignRight);
    EXPECT_FALSE(axis->isVisible()) << "no curve on it yet";
    EXPECT_TRUE(fChart.Axes().contains(axis));
    // The move takes the curve off the left axis and leaves it on the bottom one, so its x values
    // keep their scale.
    fChart.SetSeriesAxis(own, axis);
    EXPECT_TRUE(own->attachedAxes().contains(axis));
    EXPECT_FALSE(own->attachedAxes().contains(fChart.LeftAxis()));
    EXPECT_TRUE(own->attachedAxes().contains(fChart.BottomAxis()));
    EXPECT_TRUE(axis->isVisible());
    EXPECT_EQ(axis->AutomaticMinimum(), 100);
    EXPECT_EQ(axis->AutomaticMaximum(), 400);
    // The left axis first covered both curves, up to 400. Its range has to be worked out again
    // when the curve leaves, which brings it down to 2.
    EXPECT_EQ(fChart.LeftAxis()->AutomaticMaximum(), 2) << "the left axis keeps only its own";
    // The axis follows the visibility of its curve without a further call to the chart.
    own->setVisible(false);
    EXPECT_FALSE(axis->isVisible());
    own->setVisible(true);
    EXPECT_TRUE(axis->isVisible());
    fChart.SetFontName(QStringLiteral("DejaVu Sans"));
    fChart.SetAxisLabelHeight(14);
    // The font setters have to reach added axes too, not just the four the chart starts with.
    EXPECT_EQ(axis->labelsFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(axis->titleFont().pixelSize(), 14);
    Settle();
    EXPECT_EQ(axis->alignment(), Qt::AlignRight);
    EXPECT_FALSE(axis->LabelValues().isEmpty()) << "labels for the length it is drawn at";
}

TEST_F(ChartTest, FontNameAndAxisFontHeightOutlastTheNextDrawing) {
    fChart.SetFontName(QStringLiteral("DejaVu Sans"));
    fChart.SetAxisLabelHeight(14);
    // The drawing comes between setting and checking, so defaults put back while drawing would be
    // noticed.
    Settle();
    EXPECT_EQ(fChart.chart()->titleFont().family(), QStringLiteral("DejaVu Sans"));
    // The label height concerns the axes; the chart title takes the new family but keeps its 10
    // points.
    EXPECT_EQ(fChart.chart()->titleFont().pointSize(), 10);
    EXPECT_EQ(fChart.BottomAxis()->labelsFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(fChart.BottomAxis()->labelsFont().pixelSize(), 14);
    EXPECT_EQ(fChart.LeftAxis()->titleFont().pixelSize(), 14);
    // Height 0 cancels the fixed pixel height and brings back the default size in points.
    fChart.SetAxisLabelHeight(0);
    EXPECT_EQ(fChart.LeftAxis()->titleFont().pointSize(), 9);
    // A new default takes effect at once and covers the legend as well as the axes.
    fChart.SetDefaultAxisFontSize(11);
    EXPECT_EQ(fChart.LeftAxis()->labelsFont().pointSize(), 11);
    EXPECT_EQ(fChart.chart()->legend()->font().pointSize(), 11);
}

TEST_F(ChartTest, ScreenshotShowsTwoCurvesRulerLegendAndArrow) {
    fChart.setWindowTitle(QStringLiteral("Kennlinien"));
    fChart.chart()->setTitle(QStringLiteral("Kennlinie"));
    QList<QPointF> linear;
    QList<QPointF> equal;
    for (int i = 0; i <= 20; ++i) {
        const double h = i * 5.0;
        linear << QPointF(h, h);
        // This curve grows by a constant factor per step, from 100 / 50 = 2 at h = 0 to 100 at h =
        // 100, and meets the straight one at the right end.
        equal << QPointF(h, 100 * std::pow(50.0, h / 100 - 1));
    }
    fChart.AddSeries(Curve(QStringLiteral("linear"), linear));
    fChart.AddSeries(Curve(QStringLiteral("gleichprozentig"), equal));
    fChart.SetActiveLegend(true);
    fChart.SetRulerVisible(true);
    fChart.SetAutoRuler(true);
    // The formats are chosen after both curves are in, since they depend on the range these give
    // the axes.
    fChart.SetAxisValues(fChart.BottomAxis(), true);
    fChart.SetAxisValues(fChart.LeftAxis(), true);
    fChart.LeftAxis()->setTitleText(QStringLiteral("Kv in %"));
    fChart.BottomAxis()->setTitleText(QStringLiteral("Hub in %"));
    Settle();
    fChart.SetActiveCurveNo(1);
    // The ranges must have settled before this pixel is computed. The height of 40 is just a place
    // inside the plot, as the ruler takes its value from the active curve at that x.
    MoveMouse(Pixel(60, 40));
    // A second drawing is needed, because the picture taken before shows neither the moved ruler
    // nor the new active curve.
    Settle();
    EXPECT_TRUE(fChart.ValidRulerPosition());
    // At h = 60 the exponent is 0.6 - 1 = -0.4, which gives about 20.9. The curve rises by roughly
    // 0.8 per unit there, so 1.5 allows for the mouse landing on whole pixels.
    EXPECT_NEAR(double(fChart.RulerYValue()), 100 * std::pow(50.0, -0.4), 1.5);
    const TYRKSpeedButton* arrow = fChart.ClickLegend()->Arrow();
    EXPECT_GT(arrow->x(), 0);
    EXPECT_TRUE(arrow->isVisible());
    ASSERT_FALSE(fShot.isNull());
    EXPECT_EQ(fShot.size(), fChart.size());

    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    // Creates the folder if it is missing; without it the save below would fail.
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    const QString file = temp.absoluteFilePath(QStringLiteral("YRKChart.png"));
    EXPECT_TRUE(fShot.save(file));
    EXPECT_TRUE(QFileInfo::exists(file));
}

} // namespace YRKExtCtrlsChartTest
