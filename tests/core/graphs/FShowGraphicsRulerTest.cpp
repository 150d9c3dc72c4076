#include "base/controls/YRKExtCtrlsChart.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/graphs/UStdGraphSettings.h"
#include "tests/core/graphs/GraphWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QPen>

namespace {

class GraphWindowRuler : public GraphWindow {
protected:
    // The window shown and active, its ruler moved by the mouse to the
    // bottom-axis value X over the curve Curve.
    void MoveMouseTo(double X, int32_t Curve) {
        TYRKChart* chart = Window->Chart();
        if (!Window->isVisible()) {
            Window->resize(900, 700);
            Window->show();
            Window->activateWindow();
            QCoreApplication::processEvents();
        }
        const QPointF at = chart->chart()->mapToPosition(QPointF(X, 0), Window->CurveSeries(Curve));
        const QPoint pixel = chart->mapFromScene(chart->chart()->mapToScene(at));
        chart->DoMouseMove(chart, {}, pixel.x(), pixel.y() - 10);
    }
    QString Panel(int32_t Index) const { return Window->StatusBar()->Panels(Index)->Text(); }
    static QString Number(Extended Value) { return BasicProc::FQFormatFloat(Value, 5, false, 3); }
};

TEST_F(GraphWindowRuler, MouseMovesWriteTheRulersValuesOfTheActiveCurve) {
    Open();
    Choose("P", "N");
    Window->SetZmin(1);
    Window->SetZmax(3);
    ASSERT_TRUE(WaitForGraph(*Window));
    Window->SetActiveCurveIndex(2);
    MoveMouseTo(12, 2);
    TYRKChart* chart = Window->Chart();
    ASSERT_TRUE(chart->ValidRulerPosition());
    ASSERT_NEAR(double(chart->RulerXValue()), 12, 0.2);
    EXPECT_EQ(Panel(1), QStringLiteral("p: ") + Number(chart->RulerXValue()));
    EXPECT_EQ(Panel(2), QStringLiteral("y: ") + Number(chart->RulerYValue()));
    // y of the third curve (n = 3): the document's y with p and n replaced.
    const double rest = double(Document.Y()->GetValue() - Document.P()->GetValue() -
                               1000 * Document.N()->GetValue());
    EXPECT_NEAR(double(chart->RulerYValue() - chart->RulerXValue()), 3000 + rest, 1E-6);
    EXPECT_EQ(Panel(3), QStringLiteral("n: 3"));

    // A fixed ruler keeps the values where they are.
    const QString x = Panel(1);
    Window->SetFixedRuler(true);
    MoveMouseTo(15, 2);
    EXPECT_EQ(Panel(1), x);
    Window->ClearValues();
    EXPECT_FALSE(Window->FixedRuler());
    for (int32_t panel : {1, 2, 3})
        EXPECT_EQ(Panel(panel), QString()) << panel;
}

TEST_F(GraphWindowRuler, ASwitchXShowsItsTextAndTheFrozenCurveItsTitle) {
    Open();
    Choose("Kind");
    Window->ActionFreezeGraphicsExecute();
    ASSERT_TRUE(Window->MemoryFilled());
    // The second step of the switch: "B".
    MoveMouseTo(1.5, 0);
    ASSERT_TRUE(Window->Chart()->ValidRulerPosition());
    EXPECT_EQ(Panel(1), Window->Chart()->RulerXLabel());
    EXPECT_EQ(Panel(1), QStringLiteral("B"));
    EXPECT_EQ(Panel(3), Window->CurveSeries(0)->name());
}

TEST_F(GraphWindowRuler, TheLegendMakesACurveActiveWithTheSelectedColourAndAWiderPen) {
    Open();
    Choose("P", "N");
    Window->SetZmin(1);
    Window->SetZmax(3);
    ASSERT_TRUE(WaitForGraph(*Window));
    Window->NewSettings();
    TYRKChart* chart = Window->Chart();
    const QColor selected = GraphicProc::ToQColor(chart->ClSelectedSeries());
    const QColor normal = GraphicProc::ToQColor(chart->ClAnySeries());
    ASSERT_EQ(Window->ActiveCurveIndex(), 0);
    EXPECT_EQ(Window->CurveSeries(0)->pen().color(), selected);
    EXPECT_EQ(Window->CurveSeries(2)->pen().color(), normal);
    MoveMouseTo(12, 0);
    QCoreApplication::processEvents();
    chart->ReadLegendEntries();
    // The user clicks the third curve's row in the legend.
    chart->ClickLegend()->SetAvtiveCurveTitle(Window->CurveSeries(2)->name());
    EXPECT_EQ(Window->ActiveCurveIndex(), 2);
    EXPECT_EQ(Window->Settings()->ActiveCurveIndex, 2) << "kept in the settings";
    const QPen active = Window->CurveSeries(2)->pen();
    const QPen before = Window->CurveSeries(0)->pen();
    EXPECT_EQ(active.color(), selected);
    EXPECT_EQ(before.color(), normal);
    EXPECT_EQ(active.width(), before.width() + 1);
    EXPECT_EQ(Panel(3), QStringLiteral("n: 3"));
    EXPECT_EQ(Panel(2), QStringLiteral("y: ") + Number(chart->RulerYValue()));
    // Choosing it again does not widen it further.
    Window->SetActiveCurveIndex(2);
    EXPECT_EQ(Window->CurveSeries(2)->pen().width(), active.width());
    // A redraw keeps the active curve's look.
    Window->FillGraphics();
    EXPECT_EQ(Window->CurveSeries(2)->pen().color(), selected);
    EXPECT_EQ(Window->CurveSeries(0)->pen().color(), normal);
}

TEST_F(GraphWindowRuler, ThePopupMenuOffersTheChartToolsOutsideZoomMode) {
    Open();
    Choose("P");
    QStringList names;
    for (QAction* action : Window->PopupMenu()->actions())
        if (!action->isSeparator()) names << action->objectName();
    EXPECT_EQ(names, (QStringList{"ActionOptions", "ActionFlipParameters", "ActionFreezeGraphics",
                                  "ActionRemoveStored", "ActionFixedRuler", "ActionApplyValues",
                                  "ActionZoomMode", "ActionNoZooms", "ActionValueTable",
                                  "ActionLegend", "ActionFullScreenView"}));
    Window->show();
    QCoreApplication::processEvents();
    TYRKChart* chart = Window->Chart();
    emit chart->customContextMenuRequested(QPoint(20, 20));
    EXPECT_TRUE(Window->PopupMenu()->isVisible());
    Window->PopupMenu()->hide();
    Window->SetZoomMode(true);
    emit chart->customContextMenuRequested(QPoint(20, 20));
    EXPECT_FALSE(Window->PopupMenu()->isVisible()) << "zoom mode";
    Window->SetZoomMode(false);
}

TEST_F(GraphWindowRuler, ADoubleClickFixesTheRulerAndTheStatusAndCursorFollow) {
    Open();
    Choose("P");
    TYRKChart* chart = Window->Chart();
    EXPECT_EQ(Panel(4), QStringLiteral("Lineal folgt Maus"));
    EXPECT_EQ(chart->viewport()->cursor().shape(), Qt::SplitHCursor);
    chart->OnDblClick(chart);
    EXPECT_TRUE(Window->FixedRuler());
    EXPECT_TRUE(chart->RulerFixed());
    EXPECT_TRUE(Window->FindAction(QStringLiteral("ActionFixedRuler"))->isChecked());
    EXPECT_EQ(Panel(4), QStringLiteral("Lineal fixiert"));
    EXPECT_EQ(chart->viewport()->cursor().shape(), Qt::ArrowCursor);
    Window->SetZoomMode(true);
    EXPECT_EQ(chart->viewport()->cursor().shape(), Qt::CrossCursor);
    Window->SetZoomMode(false);
    EXPECT_TRUE(chart->RulerFixed()) << "the user's wish after zooming";
    Window->FindAction(QStringLiteral("ActionFixedRuler"))->trigger();
    EXPECT_FALSE(Window->FixedRuler());
    EXPECT_FALSE(chart->RulerFixed());
    EXPECT_EQ(Panel(4), QStringLiteral("Lineal folgt Maus"));
}

} // namespace
