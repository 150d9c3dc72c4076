// The regression window: the tool bar follows the function type, the
// automatic choice and the input kind; points are moved, inserted and
// deleted in the chart and refitted; the measured-value editor and the
// properties of x and y keep or undo their changes through the snapshot;
// the chart shows the fitted curve and the graph commands need a function.
#include "tests/windows/regression/RegressionWindowFixture.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/rtl/Exceptions.h"
#include "core/controls/StdCalcControls.h"
#include "tests/TestWait.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QMenu>
#include <QToolBar>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The level buttons down, by number.
std::vector<int> LevelsDown(const TFormMainRegression& W) {
    std::vector<int> down;
    for (int n = 1; n <= 9; ++n)
        if (W.ToolButtonLevel[n]->isChecked()) down.push_back(n);
    return down;
}

// Runs the queued events until Done holds; false when it never does.
bool WaitForIdle(const std::function<bool()>& Done) {
    return TestWait::Until(Done);
}

} // namespace

TEST_F(RegressionWindow, TheFunctionTypeButtonFollowsTypeAndLevel) {
    struct TCase {
        double Level;
        int Button;
    };
    // Halves go to the even neighbour; 10 and what rounds to it change nothing.
    for (const TCase& c : {TCase{0, 0}, TCase{0.4, 0}, TCase{0.5, 0}, TCase{1.4, 1}, TCase{2.5, 2},
                           TCase{3.5, 4}, TCase{8.5, 8}, TCase{9, 9}, TCase{9.5, -1},
                           TCase{9.6, -1}, TCase{10, -1}, TCase{12, -1}, TCase{-3, -1}})
        EXPECT_EQ(TFormMainRegression::LevelButtonFor(c.Level), c.Button) << c.Level;
    EXPECT_EQ(TFormMainRegression::LevelButtonFor(NA()), -1);

    Curve(rtPolynomial, {1, 2}, 3);
    ASSERT_EQ(LevelsDown(*Window), std::vector<int>{3});
    Doc->Level()->SetValue(0);
    EXPECT_TRUE(LevelsDown(*Window).empty());
    struct TType {
        tRegressionType Type;
        QAction* Button;
    };
    for (const TType& t : {TType{rtSpline, Window->ToolButtonSpline},
                           TType{rtExponential, Window->ToolButtonExp},
                           TType{rtLogarithmic, Window->ToolButtonLog},
                           TType{rtPower, Window->ToolButtonPot}}) {
        Doc->RegressionType()->SetSwitchStatus(t.Type);
        EXPECT_TRUE(t.Button->isChecked()) << t.Button->text().toStdString();
        EXPECT_TRUE(LevelsDown(*Window).empty());
    }
    // The buttons set the document.
    Window->ToolButtonLevel[5]->trigger();
    EXPECT_EQ(double(Doc->Level()->GetValue()), 5);
    EXPECT_EQ(Doc->RegressionType()->GetSwitchStatus(), rtPolynomial);
    EXPECT_EQ(LevelsDown(*Window), std::vector<int>{5});
    Window->ToolButtonLog->trigger();
    EXPECT_EQ(Doc->RegressionType()->GetSwitchStatus(), rtLogarithmic);
    const bool log = Doc->yAxisLog()->GetChecked();
    Window->ToolButtonYlog->trigger();
    EXPECT_EQ(Doc->yAxisLog()->GetChecked(), !log);
    EXPECT_EQ(Window->ToolButtonYlog->isChecked(), !log);
}

TEST_F(RegressionWindow, AutomaticDisablesTheTypeButtonsButNotItsCheckBox) {
    Doc->Automatic()->SetChecked(true);
    for (QAction* a : Window->ToolBarQuick->actions()) {
        if (Window->ToolBarQuick->widgetForAction(a) == Window->CalcCheckBox1) continue;
        EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    }
    EXPECT_TRUE(Window->CalcCheckBox1->isEnabled());
    EXPECT_EQ(Window->CalcCheckBox1->GetCalcItemName(), QStringLiteral("Automatic"));
    Doc->Automatic()->SetChecked(false);
    for (QAction* a : {Window->ToolButtonSpline, Window->ToolButtonLevel[1], Window->ToolButtonPot,
                       Window->ToolButtonYlog})
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
}

TEST_F(RegressionWindow, TheToolBarShowsWithMeasuredValuesAndTakesItsShareOfTheTop) {
    Window->resize(900, 900);
    Window->show();
    QApplication::processEvents();
    Doc->InputOf()->SetSwitchStatus(ioCoefficiants);
    EXPECT_TRUE(Window->CoolBarChart->isHidden());
    EXPECT_EQ(Window->TopMarginPercent(), 1);
    Doc->InputOf()->SetSwitchStatus(ioMeasuredValues);
    EXPECT_FALSE(Window->CoolBarChart->isHidden());
    const double share = double(Window->CoolBarChart->height()) / Window->YRKChart1->height() * 100;
    EXPECT_EQ(Window->TopMarginPercent(), int(std::nearbyint(share)) + 1);
    EXPECT_GT(Window->TopMarginPercent(), 1);
    EXPECT_NEAR(Window->YRKChart1->chart()->margins().top(),
                Window->TopMarginPercent() * Window->YRKChart1->height() / 100, 1);
    // The check box of the group shows only while coefficients are entered.
    EXPECT_FALSE(Window->CheckBoxyAxisLog->isVisibleTo(Window.get()));
    Doc->InputOf()->SetSwitchStatus(ioCoefficiants);
    EXPECT_TRUE(Window->CheckBoxyAxisLog->isVisibleTo(Window.get()));
}

class RegressionChart : public RegressionWindow {
protected:
    void SetUp() override {
        RegressionWindow::SetUp();
        Points({{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}}, 2);
        Window->resize(1000, 1000);
        Window->show();
        QApplication::processEvents();
        ASSERT_EQ(Window->SeriesValues->count(), 5);
    }
    QWidget* Viewport() const { return Window->YRKChart1->viewport(); }
    QPoint ToViewport(const QPoint& P) const { return Viewport()->mapFrom(Window->YRKChart1, P); }
    QPoint PointPixel(int I) const {
        const QPointF v = Window->SeriesValues->at(I);
        return Window->PixelOf(v.x(), v.y());
    }
    void Press(Qt::MouseButton B, const QPoint& P) { QTest::mousePress(Viewport(), B, {}, ToViewport(P)); }
    void Release(Qt::MouseButton B, const QPoint& P) {
        QTest::mouseRelease(Viewport(), B, {}, ToViewport(P));
    }
};

TEST_F(RegressionChart, ADraggedPointMovesToTheReleaseAndIsRefitted) {
    const QPoint from = PointPixel(2);
    EXPECT_EQ(Window->PointAt(from.x(), from.y()), 2);
    Press(Qt::LeftButton, from);
    EXPECT_TRUE(Window->MVMoving());
    EXPECT_EQ(Window->SeriesSelected->count(), 1);
    const QPoint to = from + QPoint(0, -40);
    const QPointF target = Window->ValueAt(to.x(), to.y());
    Release(Qt::LeftButton, to);
    EXPECT_FALSE(Window->MVMoving());
    EXPECT_EQ(Window->SeriesSelected->count(), 0);
    const auto points = DocPoints();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_NEAR(points[2].first, target.x(), 1e-9);
    EXPECT_NEAR(points[2].second, target.y(), 1e-9);
    EXPECT_GT(points[2].second, 4.5);
    // The fit follows: the curve runs through the new place more closely.
    EXPECT_GT(double(Doc->yValue(2)), 4.2);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
}

TEST_F(RegressionChart, AReleaseOnTheSamePixelChangesNothing) {
    const auto before = DocPoints();
    const QPoint at = PointPixel(1);
    Press(Qt::LeftButton, at);
    ASSERT_TRUE(Window->MVMoving());
    Release(Qt::LeftButton, at);
    EXPECT_FALSE(Window->MVMoving());
    EXPECT_EQ(DocPoints(), before);
    // A click on the background selects nothing.
    Press(Qt::LeftButton, QPoint(Window->YRKChart1->width() / 2, Window->YRKChart1->height() / 10));
    EXPECT_FALSE(Window->MVMoving());
}

TEST_F(RegressionChart, AnInsertedPointLandsWhereTheMenuWasOpened) {
    const QPoint at = (PointPixel(1) + PointPixel(2)) / 2 + QPoint(0, -30);
    ASSERT_EQ(Window->PointAt(at.x(), at.y()), -1);
    const QPointF value = Window->ValueAt(at.x(), at.y());
    Press(Qt::RightButton, at);
    // The window's own context menu does not open over the chart's.
    const int popups = Window->Popups;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, ToViewport(at));
    QApplication::sendEvent(Viewport(), &menu);
    EXPECT_TRUE(menu.isAccepted());
    EXPECT_EQ(Window->Popups, popups);
    EXPECT_EQ(Window->Popup, Window->PopupMenuChart);
    EXPECT_EQ(Window->PopupAt, Window->YRKChart1->mapToGlobal(at));
    EXPECT_EQ(Window->MVOld(), at);
    // The menu entry is chosen elsewhere: the point goes where the menu opened.
    Window->ActionNewValue->trigger();
    const auto points = DocPoints();
    ASSERT_EQ(points.size(), 6u);
    EXPECT_NEAR(points[2].first, value.x(), 1e-9);
    EXPECT_NEAR(points[2].second, value.y(), 1e-9);
    for (size_t i = 1; i < points.size(); ++i)
        EXPECT_LT(points[i - 1].first, points[i].first);
}

TEST_F(RegressionChart, APointIsDeletedOrMovedFromItsMenu) {
    QPoint at = PointPixel(3);
    // The open menu takes the release.
    Press(Qt::RightButton, at);
    EXPECT_EQ(Window->Popups, 1);
    EXPECT_TRUE(Window->MVMoving());
    EXPECT_EQ(Window->Popup, Window->PopupMenuValues);
    EXPECT_EQ(Window->PopupAt, Window->YRKChart1->mapToGlobal(at + QPoint(10, 10)));
    Window->ActionDeletePoint->trigger();
    EXPECT_FALSE(Window->MVMoving());
    auto points = DocPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[3].first, 4);

    // "Messwert verschieben": the next press keeps the selection, the
    // release places the point.
    at = PointPixel(1);
    Press(Qt::RightButton, at);
    Window->ActionMovePoint->trigger();
    EXPECT_TRUE(Window->MVMoving());
    const QPoint to = at + QPoint(0, -50);
    const QPointF target = Window->ValueAt(to.x(), to.y());
    Press(Qt::LeftButton, to);
    EXPECT_TRUE(Window->MVMoving());
    Release(Qt::LeftButton, to);
    EXPECT_FALSE(Window->MVMoving());
    points = DocPoints();
    ASSERT_EQ(points.size(), 4u);
    EXPECT_NEAR(points[1].second, target.y(), 1e-9);
}

TEST_F(RegressionChart, AnEditOfEnteredCoefficientsAsksForTheFit) {
    Doc->InputOf()->SetSwitchStatus(ioCoefficiants);
    Answer = mrYes;
    Press(Qt::LeftButton, PointPixel(0));
    Release(Qt::LeftButton, PointPixel(0) + QPoint(0, -30));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("Moechten Sie die Kurve an die geaenderten Messwerten anpassen?"));
    EXPECT_EQ(Doc->InputOf()->GetSwitchStatus(), ioMeasuredValues);
}

TEST_F(RegressionWindow, TheEditorKeepsOrUndoesThroughTheSnapshot) {
    Points({{0, 1}, {1, 3}, {2, 5}}, 1);
    Doc->AddToHistory();
    const auto before = DocPoints();
    const int32_t states = Doc->HistoryCount();
    const bool history = Doc->GetUseHistory();
    // Cancel: what changed while it was open goes back.
    Window->Edit = [&](TFormEditMeasuredValues& Editor) {
        EXPECT_TRUE(Editor.windowTitle().endsWith(QStringLiteral(" - Messwerte")));
        EXPECT_FALSE(Doc->GetUseHistory());
        Doc->Level()->SetValue(2);
        Editor.ActionDeleteAllExecute();
        return int(mrCancel);
    };
    Window->ActionMeasuredValues->trigger();
    EXPECT_EQ(double(Doc->Level()->GetValue()), 1);
    EXPECT_EQ(DocPoints(), before);
    EXPECT_EQ(Doc->HistoryCount(), states);
    EXPECT_EQ(Doc->GetUseHistory(), history);

    // OK with a deleted point: assigned, one state more.
    Window->Edit = [&](TFormEditMeasuredValues& Editor) {
        Editor.DataSet()->Last();
        Editor.DataSet()->Delete();
        Editor.ReturnMeasuredValues();
        return int(mrOk);
    };
    Window->ActionMeasuredValues->trigger();
    const auto after = DocPoints();
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(Doc->HistoryCount(), states + 1);
    EXPECT_EQ(Window->SeriesValues->count(), 2);

    // A failing editor: the series follows the document again, the
    // history setting is back.
    Window->Edit = [&](TFormEditMeasuredValues&) -> int {
        throw Exception(QStringLiteral("kaputt"));
    };
    EXPECT_THROW(Window->ToolButtonEditMeasuredValuesClick(), Exception);
    EXPECT_EQ(Doc->GetUseHistory(), history);
    Doc->AddMeasuredValue(5, 11);
    EXPECT_EQ(Window->SeriesValues->count(), 3);
}

TEST_F(RegressionWindow, ThePropertiesChangeAtOnceAndCancelRestoresThem) {
    Doc->x()->SetCaption(QStringLiteral("Weg"));
    Doc->x()->SetShortCaption(QStringLiteral("s"));
    Doc->SetXParamQuantity(qNoUnit);
    Doc->AddToHistory();
    const int32_t states = Doc->HistoryCount();
    const auto hook = CompCalcLink::SetSelectQuantityHook(
        [](tVarQuantityParameter* P) { P->SetCalcQuantity(qLengthM); });
    const auto restoreHook = qScopeGuard([&] { CompCalcLink::SetSelectQuantityHook(hook); });
    auto edit = [&](int Result) {
        return [&, Result](TFormXYProperties& Dialog) {
            EXPECT_EQ(Dialog.Parameter(), Doc->x());
            EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Eigenschaften von Parameter X"));
            EXPECT_EQ(Dialog.EditCaption->text(), QStringLiteral("Weg"));
            Dialog.EditCaption->setText(QStringLiteral("Hub"));
            Dialog.EditCaptionExit();
            Dialog.EditShortCaption->setText(QStringLiteral("h"));
            Dialog.EditShortCaptionExit();
            Dialog.Button1Click();
            // At once in the document.
            EXPECT_EQ(Doc->x()->GetCaption(), QStringLiteral("Hub"));
            EXPECT_EQ(Doc->x()->GetShortCaption(), QStringLiteral("h"));
            EXPECT_EQ(Doc->XParamQuantity(), qLengthM);
            EXPECT_EQ(Dialog.EditQuantity->text(), Doc->x()->GetQuantityName());
            return Result;
        };
    };
    Window->Properties = edit(int(mrCancel));
    Window->ActionParamX->trigger();
    EXPECT_EQ(Doc->x()->GetCaption(), QStringLiteral("Weg"));
    EXPECT_EQ(Doc->x()->GetShortCaption(), QStringLiteral("s"));
    EXPECT_EQ(Doc->XParamQuantity(), qNoUnit);
    EXPECT_EQ(Doc->HistoryCount(), states);

    Window->Properties = edit(int(mrOk));
    Window->ActionParamX->trigger();
    EXPECT_EQ(Doc->x()->GetCaption(), QStringLiteral("Hub"));
    EXPECT_EQ(Doc->XParamQuantity(), qLengthM);
    EXPECT_EQ(Doc->HistoryCount(), states + 1);
    // The axis title follows: "<hint> [<unit>]".
    EXPECT_EQ(Window->YRKChart1->BottomAxis()->titleText(), TFormMainRegression::AxisTitle(Doc->x()));
    EXPECT_TRUE(Window->YRKChart1->BottomAxis()->titleText().endsWith(
        QStringLiteral(" [") + Doc->x()->GetCalcUnitName() + u']'));
    // Hide-save mode offers no properties.
    Window->SetHideSave(true);
    EXPECT_FALSE(Window->ActionParamX->isVisible());
    EXPECT_FALSE(Window->ActionParamY->isVisible());
}

TEST_F(RegressionWindow, TheGraphNeedsAFunctionAndTheListNeedsPoints) {
    QAction* chars = Window->FrameAction(QStringLiteral("ActionCharacteristics"));
    ASSERT_NE(chars, nullptr);
    EXPECT_FALSE(IsAvail(Doc->k0()->GetValue()));
    EXPECT_FALSE(chars->isEnabled());
    EXPECT_FALSE(Window->pmFullScreenZoom->isEnabled());
    EXPECT_FALSE(Window->GetQueryPrintGraphics());
    EXPECT_FALSE(Window->DescriptionListViewMeasuredValues1->Active());
    EXPECT_EQ(Window->GetPrintGraphicsCaption(), QStringLiteral("Funktionsgraph"));

    Points({{1, 2}, {2, 4}, {3, 6}, {5, 10}}, 1);
    ASSERT_TRUE(IsAvail(Doc->k0()->GetValue()));
    EXPECT_TRUE(chars->isEnabled());
    EXPECT_TRUE(Window->pmFullScreenZoom->isEnabled());
    EXPECT_TRUE(Window->GetQueryPrintGraphics());
    EXPECT_TRUE(Window->DescriptionListViewMeasuredValues1->Active());
    // 101 points of the curve from minX to maxX.
    const QList<QPointF> curve = Window->SeriesCalc->points();
    ASSERT_EQ(curve.size(), 101);
    EXPECT_NEAR(curve.front().x(), double(Doc->minX()->GetDisplayValue()), 1e-9);
    EXPECT_NEAR(curve.back().x(), double(Doc->maxX()->GetDisplayValue()), 1e-9);
    EXPECT_NEAR(curve.front().x(), 1, 1e-9);
    EXPECT_NEAR(curve.back().x(), 5, 1e-9);
    EXPECT_NEAR(curve[50].y(), 6, 1e-6);
    EXPECT_EQ(Window->YRKChart1->LeftAxis()->titleText(), TFormMainRegression::AxisTitle(Doc->y()));
}

TEST_F(RegressionWindow, TheLogarithmicAxesAreAViewOfTheWindow) {
    Points({{1, 2}, {10, 20}, {100, 200}}, 1);
    Window->resize(1000, 1000);
    Window->show();
    QApplication::processEvents();
    const QByteArray state = Doc->LastHistoryState();
    for (bool bottom : {true, false}) {
        QAction* action = bottom ? Window->ActionViewxAxisLog : Window->ActionViewyAxisLog;
        TYRKChartAxis* linear = bottom ? Window->YRKChart1->BottomAxis() : Window->YRKChart1->LeftAxis();
        action->trigger();
        EXPECT_TRUE(action->isChecked());
        QLogValueAxis* log = Window->LogAxis(bottom);
        ASSERT_NE(log, nullptr);
        EXPECT_TRUE(Window->SeriesCalc->attachedAxes().contains(log));
        EXPECT_FALSE(Window->SeriesValues->attachedAxes().contains(linear));
        EXPECT_EQ(log->titleText(), linear->titleText());
        EXPECT_LE(log->min(), bottom ? 1 : 2);
        EXPECT_GE(log->max(), bottom ? 100 : 200);
        // Points keep their place under the mouse on the logarithmic axis.
        const QPoint p = Window->PixelOf(10, 20);
        const QPointF back = Window->ValueAt(p.x(), p.y());
        EXPECT_NEAR(back.x(), 10, 0.5);
        EXPECT_NEAR(back.y(), 20, 1);
        action->trigger();
        EXPECT_FALSE(action->isChecked());
        EXPECT_EQ(Window->LogAxis(bottom), nullptr);
        EXPECT_TRUE(Window->SeriesCalc->attachedAxes().contains(linear));
    }
    // The document is not touched.
    EXPECT_EQ(Doc->LastHistoryState(), state);
    // A window closed with a logarithmic axis frees both kinds.
    Window->ActionViewxAxisLog->trigger();
}

TEST_F(RegressionChart, AClosedPointMenuEndsTheSelectionUnlessTheMoveWasChosen) {
    const QPoint at = PointPixel(1);
    Press(Qt::RightButton, at);
    ASSERT_TRUE(Window->MVMoving());
    // Closed by a click elsewhere.
    emit Window->PopupMenuValues->aboutToHide();
    EXPECT_TRUE(WaitForIdle([&] { return !Window->MVMoving(); }));
    EXPECT_EQ(Window->SeriesSelected->count(), 0);
    // Closed by choosing "Messwert verschieben".
    Press(Qt::RightButton, at);
    emit Window->PopupMenuValues->aboutToHide();
    Window->ActionMovePoint->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Window->MVMoving());
    EXPECT_TRUE(Window->MVWithQuery());
}

TEST_F(RegressionChart, TheMeasuredValueListIsTitledAsTheAxes) {
    Doc->x()->SetCaption(QStringLiteral("Hub"));
    Doc->SetYParamQuantity(qPressureBar);
    TDescriptionListViewMeasuredValues* list = Window->DescriptionListViewMeasuredValues1;
    list->DoBeforePrint();
    EXPECT_EQ(list->ColumnCaption(1), TFormMainRegression::AxisTitle(Doc->x()));
    EXPECT_EQ(list->ColumnCaption(2), TFormMainRegression::AxisTitle(Doc->y()));
    EXPECT_TRUE(list->ColumnCaption(2).endsWith(QStringLiteral(" [") + Doc->y()->GetCalcUnitName() + u']'));
    EXPECT_TRUE(list->Get_CanPrint());
    EXPECT_EQ(list->RowCount(), 5);
}

TEST_F(RegressionWindow, TheCommandsAreInTheMenusAndTheMainBar) {
    QMenu* calculate = Window->SubMenu(QStringLiteral("Berechnen"));
    ASSERT_NE(calculate, nullptr);
    const QList<QAction*> entries = calculate->actions();
    const qsizetype chars = entries.indexOf(Window->FrameAction(QStringLiteral("ActionCharacteristics")));
    ASSERT_GE(chars, 0);
    EXPECT_EQ(entries.value(chars + 1), Window->ActionMeasuredValues);
    EXPECT_EQ(entries.value(chars + 2), Window->ActionValuesTable);
    QMenu* view = Window->SubMenu(QStringLiteral("Ansicht"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->actions().contains(Window->ActionViewxAxisLog));
    EXPECT_TRUE(view->actions().contains(Window->ActionViewyAxisLog));
    QToolBar* standard = Window->Bar(QStringLiteral("Standard"));
    ASSERT_NE(standard, nullptr);
    const QList<QAction*> bar = standard->actions();
    const qsizetype table = bar.indexOf(Window->ActionValuesTable);
    ASSERT_GE(table, 0);
    EXPECT_GT(table, bar.indexOf(Window->FrameAction(QStringLiteral("ActionPrint"))));
    // The chart's menu.
    const QList<QAction*> menu = Window->PopupMenuChart->actions();
    EXPECT_EQ(menu.value(0), Window->ActionParamX);
    EXPECT_EQ(menu.value(1), Window->ActionParamY);
    EXPECT_EQ(menu.value(2), Window->ActionMeasuredValues);
    EXPECT_EQ(menu.value(4), Window->ActionNewValue);
    EXPECT_EQ(menu.value(6), Window->pmFullScreenZoom);
    EXPECT_EQ(Window->pmFullScreenZoom->text(), QStringLiteral("Vollbildansicht"));
}

TEST_F(RegressionWindow, PointsEnteredIntoAnEmptyChartLandWhereClicked) {
    Window->resize(1000, 1000);
    Window->show();
    QApplication::processEvents();
    // The plot's corners are the ends of the axes.
    const QRectF plot = Window->YRKChart1->chart()->plotArea();
    const QPoint bottomLeft = Window->YRKChart1->viewport()->mapTo(
        Window->YRKChart1, Window->YRKChart1->mapFromScene(
                               Window->YRKChart1->chart()->mapToScene(plot.bottomLeft())));
    const QPointF corner = Window->ValueAt(bottomLeft.x(), bottomLeft.y());
    EXPECT_NEAR(corner.x(), double(Window->YRKChart1->BottomAxis()->Minimum()), 0.01);
    EXPECT_NEAR(corner.y(), double(Window->YRKChart1->LeftAxis()->Minimum()), 0.01);
    EXPECT_EQ(double(Window->YRKChart1->BottomAxis()->Minimum()), 0);
    EXPECT_EQ(double(Window->YRKChart1->BottomAxis()->Maximum()), 1);
    // Three points, the later ones near the right end: each lands at its
    // place on the axes as they stood when it was clicked (the axes follow
    // the points).
    std::vector<double> xs;
    for (double fraction : {0.2, 0.9, 0.9}) {
        const QPointF at = plot.topLeft() + QPointF(plot.width() * fraction, plot.height() * (1 - fraction));
        const QPoint pixel = Window->YRKChart1->viewport()->mapTo(
            Window->YRKChart1,
            Window->YRKChart1->mapFromScene(Window->YRKChart1->chart()->mapToScene(at)));
        const QPointF expected = Window->ValueAt(pixel.x(), pixel.y());
        Window->YRKChart1ClickBackground(Qt::RightButton, pixel.x(), pixel.y());
        Window->ActionNewValue->trigger();
        const auto points = DocPoints();
        ASSERT_EQ(points.size(), xs.size() + 1);
        xs.push_back(expected.x());
        EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const auto& P) {
            return std::abs(P.first - expected.x()) < 1e-9 && std::abs(P.second - expected.y()) < 1e-9;
        })) << "no point at " << expected.x() << ", " << expected.y();
    }
    EXPECT_NEAR(xs[0], 0.2, 0.02);
    // Near the right end of the axes round the first point, not on it.
    EXPECT_GT(xs[1], xs[0] + 0.05);
    EXPECT_GT(std::abs(xs[2] - xs[1]), 1e-3);
}

TEST(RegressionWindowAlone, TheWindowSwitchesItsDocumentOnAndFitsTheFirstPoints) {
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrYes; });
    const auto hook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    std::unique_ptr<TRegressionTestWindow> window(static_cast<TRegressionTestWindow*>(
        UModuleWindowPages::NewModuleWindow<TRegressionTestWindow>(nullptr)));
    TSCMRegression* doc = window->CurrentSCM();
    ASSERT_TRUE(doc->GetActive());
    {
        TModuleUpdateScope update(doc, true);
        doc->Automatic()->SetChecked(false);
        for (auto [x, y] : {std::pair{1.0, 3.0}, {2.0, 5.0}, {3.0, 7.0}})
            doc->AddMeasuredValue(x, y);
    }
    window->ToolButtonLevel[1]->trigger();
    EXPECT_NEAR(double(doc->k0()->GetValue()), 1, 1e-9);
    EXPECT_NEAR(double(doc->k1()->GetValue()), 2, 1e-9);
    EXPECT_EQ(window->SeriesCalc->count(), 101);
    doc->SetActive(false);
}
