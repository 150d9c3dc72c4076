// The view commands of the operating characteristics on the water case: the
// title colours of the selected chart, zoom and panning per chart, the curve
// choice of each chart and the full-screen view, help clicks on curves,
// charts and control-range bars, and the noise spectrum at the ruler.
#include "windows/controlvalves/fPressureCurves.h"

#include "tests/windows/controlvalves/CVLiquidCaseTest.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FSelectCurves.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/fZoomChart.h"
#include "base/help/UHelpContextIDs.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "windows/controlvalves/fVDMA89.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QContextMenuEvent>
#include <QGraphicsRectItem>
#include <QHelpEvent>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWhatsThis>
#include <gtest/gtest.h>

#include <memory>

namespace {

using MathUtil::IsAvail;

class TViewCurves : public TFormPressureCurves {
public:
    explicit TViewCurves(QWidget* Owner = nullptr) : TFormPressureCurves(Owner) {}
    void Show(tCharacteristics* Characteristic) { SetCharacteristic(Characteristic); }
    using TFormPressureCurves::SetSelectedChart;
    QList<int32_t> HelpShown;

protected:
    void CallModuleHelp(int32_t Context) override { HelpShown.append(Context); }
};

class PressureCurvesView : public TCVLiquidCaseTest {
protected:
    void SetUp() override {
        TCVLiquidCaseTest::SetUp();
        Document->CalculateQmin();
        Document->CalculateQMax(false);
        ASSERT_TRUE(Chars.Init(Document));
        ASSERT_TRUE(Chars.CalculateCurves(QStringLiteral("Test"), true));
        Curves = std::make_unique<TViewCurves>(Window.get());
        Curves->Show(&Chars);
        Curves->resize(1400, 1000);
        Boxes.clear();
    }
    void TearDown() override {
        if (QWhatsThis::inWhatsThisMode()) QWhatsThis::leaveWhatsThisMode();
        Curves.reset();
        TCVLiquidCaseTest::TearDown();
    }
    // Shows the window with its charts laid out.
    void ShowCurves() {
        Curves->show();
        QApplication::processEvents();
    }
    static QPoint Pixel(TYRKChart* Chart, QXYSeries* Series, QPointF Value) {
        return Chart->mapFromScene(
            Chart->chart()->mapToScene(Chart->chart()->mapToPosition(Value, Series)));
    }
    static void Mouse(TYRKChart* Chart, QEvent::Type Type, Qt::MouseButton Button,
                      Qt::MouseButtons Buttons, const QPoint& At) {
        QMouseEvent event(Type, QPointF(At), Chart->viewport()->mapToGlobal(QPointF(At)), Button,
                          Buttons, Qt::NoModifier);
        QApplication::sendEvent(Chart->viewport(), &event);
    }
    static std::pair<double, double> Range(TYRKChart* Chart) {
        return {Chart->BottomAxis()->min(), Chart->BottomAxis()->max()};
    }
    // Runs Action and answers the modal window it opens: the window's
    // class name and the chart it was opened for.
    static std::pair<QString, QObject*> ModalOf(const std::function<void()>& Action) {
        std::pair<QString, QObject*> seen{QString(), nullptr};
        QTimer::singleShot(0, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            seen.first = QString::fromLatin1(modal->metaObject()->className());
            if (auto* zoom = qobject_cast<TFormZoomChart*>(modal)) {
                seen.second = zoom->Chart();
                zoom->ActionExit()->trigger();
            } else {
                seen.second = modal->parent();
                modal->close();
            }
        });
        Action();
        return seen;
    }

    tPQCharacteristics Chars;
    std::unique_ptr<TViewCurves> Curves;
};

TEST_F(PressureCurvesView, TheSelectedChartsTitleIsDarkTheOthersLight) {
    TViewCurves& c = *Curves;
    const TFormPressureCurves::tTitleColors selected = TFormPressureCurves::TitleColors(true);
    const TFormPressureCurves::tTitleColors other = TFormPressureCurves::TitleColors(false);
    const TColor background = GraphicProc::cCustomBKColor;
    EXPECT_EQ(selected.Color, GraphicProc::ColDarken(background, 0.2));
    EXPECT_EQ(selected.GradientStart, GraphicProc::ColLighten(background, 0.3));
    EXPECT_EQ(other.Color, GraphicProc::ColLighten(background, 0.5));
    EXPECT_EQ(other.GradientStart, background);
    EXPECT_EQ(selected.Font, GraphicProc::clWhite);
    EXPECT_EQ(other.Font, GraphicProc::clWhite);
    const auto same = [](const TFormPressureCurves::tTitleColors& A,
                         const TFormPressureCurves::tTitleColors& B) {
        return A.Color == B.Color && A.GradientStart == B.GradientStart && A.Font == B.Font;
    };
    const std::array<TYRKChart*, 4> charts{c.YRKChartStaticPressure, c.YRKChartDynamicPressure,
                                           c.YRKChartCharacteristics, c.YRKChartModifiers};
    // Hidden, the window remembers the choice and colours nothing.
    c.SetSelectedChart(c.YRKChartModifiers);
    EXPECT_EQ(c.SelectedChart(), c.YRKChartModifiers);
    for (TYRKChart* chart : charts)
        EXPECT_TRUE(same(c.ChartTitleColors(chart), other)) << chart->objectName().toStdString();
    ShowCurves();
    for (TYRKChart* chart : charts)
        EXPECT_TRUE(
            same(c.ChartTitleColors(chart), chart == c.YRKChartModifiers ? selected : other))
            << "shown: " << chart->objectName().toStdString();
    for (TYRKChart* pick : {c.YRKChartStaticPressure, c.YRKChartCharacteristics}) {
        c.SetSelectedChart(pick);
        for (TYRKChart* chart : charts)
            EXPECT_TRUE(same(c.ChartTitleColors(chart), chart == pick ? selected : other))
                << pick->objectName().toStdString() << " " << chart->objectName().toStdString();
    }
    // The band stands behind the title above the plot.
    for (TYRKChart* chart : charts) {
        QGraphicsRectItem* band = c.TitleBand(chart);
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->isVisible());
        const QRectF rect = chart->chart()->mapFromItem(band, band->rect()).boundingRect();
        EXPECT_GT(rect.width(), 20);
        EXPECT_LE(rect.bottom(), chart->chart()->plotArea().top());
    }
}

TEST_F(PressureCurvesView, ZoomModeZoomsWithTheLeftButtonPansWithTheRightAndHasNoContextMenu) {
    TViewCurves& c = *Curves;
    ShowCurves();
    TYRKChart* chart = c.YRKChartDynamicPressure;
    c.SetSelectedChart(chart);
    const std::pair<double, double> whole = Range(chart);
    const auto contextMenu = [chart] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                                chart->viewport()->mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(chart->viewport(), &event);
    };

    // Outside zoom mode: a context menu, no panning.
    contextMenu();
    EXPECT_TRUE(c.PopupMenu1()->isVisible());
    EXPECT_EQ(c.PopUpSelectedChart(), chart);
    c.PopupMenu1()->hide();
    QApplication::processEvents();
    EXPECT_EQ(c.PopUpSelectedChart(), nullptr) << "forgotten once the menu closed";
    const QPoint from = Pixel(chart, c.SeriesP1OverH, {0.3, 0.5});
    const QPoint to = Pixel(chart, c.SeriesP1OverH, {0.5, 0.3});
    Mouse(chart, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, from);
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, to);
    Mouse(chart, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, to);
    EXPECT_EQ(Range(chart), whole);

    c.SetZoomMode(true);
    for (TYRKChart* each : {c.YRKChartStaticPressure, c.YRKChartDynamicPressure,
                            c.YRKChartCharacteristics, c.YRKChartModifiers}) {
        EXPECT_EQ(each->rubberBand(), QChartView::RectangleRubberBand);
        EXPECT_TRUE(c.ChartPanning(each));
        EXPECT_EQ(each->contextMenuPolicy(), Qt::PreventContextMenu);
    }
    contextMenu();
    EXPECT_FALSE(c.PopupMenu1()->isVisible());

    // Panning moves the range by the drag, right button released without a zoom out.
    Mouse(chart, QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, from);
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::RightButton, to);
    Mouse(chart, QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, to);
    const std::pair<double, double> panned = Range(chart);
    EXPECT_NEAR(panned.first, whole.first - 0.2, 0.02);
    EXPECT_NEAR(panned.second - panned.first, whole.second - whole.first, 1e-6);
    EXPECT_TRUE(c.ZoomMode()) << "a pan is no zoom";

    // A rubber band zooms, and the mode ends after it.
    c.UndoSelectedZoom();
    EXPECT_EQ(Range(chart), whole);
    Mouse(chart, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    Mouse(chart, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    Mouse(chart, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
    QApplication::processEvents();
    const std::pair<double, double> zoomed = Range(chart);
    EXPECT_NEAR(zoomed.first, 0.3, 0.02);
    EXPECT_NEAR(zoomed.second, 0.5, 0.02);
    EXPECT_FALSE(c.ZoomMode());
    EXPECT_FALSE(c.ChartPanning(chart));
    EXPECT_EQ(chart->rubberBand(), QChartView::NoRubberBand);
    EXPECT_EQ(chart->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(PressureCurvesView, ZoomRueckgaengigUndoesTheSelectedChartOnlyTheBaseCommandAll) {
    TViewCurves& c = *Curves;
    ShowCurves();
    TYRKChart* dynamic = c.YRKChartDynamicPressure;
    TYRKChart* modifiers = c.YRKChartModifiers;
    const std::pair<double, double> whole = Range(dynamic);
    for (TYRKChart* chart : {dynamic, modifiers})
        chart->chart()->zoomIn(chart->chart()->plotArea().adjusted(50, 0, -50, 0));
    ASSERT_NE(Range(dynamic), whole);
    EXPECT_EQ(c.ActionUndoSelectedZoom->text(), QStringLiteral("Zoom rueckgaengig"));
    EXPECT_EQ(c.ActionUndoSelectedZoom->toolTip(), QStringLiteral("Zoom rueckgaengig machen"));
    EXPECT_TRUE(c.PopupMenu1()->actions().contains(c.ActionUndoSelectedZoom));
    c.SetSelectedChart(modifiers);
    c.ActionUndoSelectedZoom->trigger();
    EXPECT_EQ(Range(modifiers), whole);
    EXPECT_NE(Range(dynamic), whole) << "the other charts keep their zoom";
    c.ActionNoZoom->trigger();
    EXPECT_EQ(Range(dynamic), whole);
}

TEST_F(PressureCurvesView, EachCurveMenuOpensTheChoiceOfItsChartKurvenTheOneOfTheContextMenu) {
    TViewCurves& c = *Curves;
    ShowCurves();
    const struct {
        QAction* Button;
        TYRKChart* Chart;
    } menus[] = {{c.dxBarButtonQ1, c.YRKChartDynamicPressure},
                 {c.dxBarButtonQ2, c.YRKChartCharacteristics},
                 {c.dxBarButtonQ3, c.YRKChartModifiers},
                 {c.dxBarButtonQ4, c.YRKChartStaticPressure}};
    for (const auto& m : menus) {
        ASSERT_NE(m.Button, nullptr);
        EXPECT_EQ(m.Button->text(), u'&' + m.Chart->chart()->title());
        const auto [kind, owner] = ModalOf([&m] { m.Button->trigger(); });
        EXPECT_EQ(kind, QStringLiteral("TFormSelectCurves"));
        EXPECT_EQ(owner, m.Chart) << m.Button->objectName().toStdString();
    }
    // "Kurven...": the selected chart, or the one the context menu was opened on.
    c.SetSelectedChart(c.YRKChartCharacteristics);
    EXPECT_EQ(ModalOf([&c] { c.ActionSelectCurves->trigger(); }).second, c.YRKChartCharacteristics);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(100, 100),
                            c.YRKChartModifiers->viewport()->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(c.YRKChartModifiers->viewport(), &event);
    c.SetSelectedChart(c.YRKChartCharacteristics);
    EXPECT_EQ(ModalOf([&c] { c.ActionSelectCurves->trigger(); }).second, c.YRKChartModifiers);
    c.PopupMenu1()->hide();
    EXPECT_EQ(ModalOf([&c] { c.ActionSelectCurves->trigger(); }).second, c.YRKChartCharacteristics)
        << "the context menu's chart counts once";
    // Full screen: the selected chart.
    c.SetSelectedChart(c.YRKChartStaticPressure);
    const auto [kind, chart] = ModalOf([&c] { c.ActionFullScreenView->trigger(); });
    EXPECT_EQ(kind, QStringLiteral("TFormZoomChart"));
    EXPECT_EQ(chart, c.YRKChartStaticPressure);
    EXPECT_EQ(c.YRKChartStaticPressure->parentWidget(), c.PanelLeftTop) << "back in its place";
}

TEST_F(PressureCurvesView, AHelpClickShowsTheHelpOfTheCurveTheChartOrABar) {
    TViewCurves& c = *Curves;
    QTemporaryDir folder;
    UHelpContextIDs::SetHelpIDsFolder(folder.path());
    const auto resetFolder = qScopeGuard([] { UHelpContextIDs::SetHelpIDsFolder(QString()); });
    static int run = 0;
    const QString project = QStringLiteral("PressureCurvesViewHelp%1").arg(++run);
    Window->SetHelpProjectName(project);
    THelpContextIDs& ids = UHelpContextIDs::ActHelpContextIDs(project);
    ids.IdentToList(QStringLiteral("TFormPressureCurves.SeriesP1OverH"), 4711);
    ids.IdentToList(QStringLiteral("TFormPressureCurves.YRKChartCharacteristics"), 4712);
    ids.IdentToList(QStringLiteral("TFormPressureCurves.BevelControlRangeH"), 4713);
    ShowCurves();
    c.ActualizeActionHelpContexts();
    TYRKChart* dynamic = c.YRKChartDynamicPressure;
    const QPoint onP1 = Pixel(dynamic, c.SeriesP1OverH, {0.5, c.SeriesP1OverH->at(50).y()});
    ASSERT_EQ(c.SeriesAtPoint(dynamic, onP1), c.SeriesP1OverH);
    const QPoint empty = Pixel(dynamic, c.SeriesP1OverH, {0.5, 0.8});

    // Outside help mode a click asks for nothing.
    c.YRKChartClick(dynamic, onP1);
    EXPECT_TRUE(c.HelpShown.isEmpty());

    const auto click = [&c](TYRKChart* Chart, const QPoint& At) {
        c.ActionContextHelp->trigger();
        EXPECT_TRUE(c.HelpMode());
        QHelpEvent event(QEvent::WhatsThis, At, Chart->viewport()->mapToGlobal(At));
        QApplication::sendEvent(Chart->viewport(), &event);
        EXPECT_FALSE(c.HelpMode()) << "help mode ends";
    };
    click(dynamic, onP1);
    EXPECT_EQ(c.HelpShown, QList<int32_t>{4711});
    // No help of the curve nor of the chart: the missing one is named.
    click(dynamic, empty);
    EXPECT_EQ(c.HelpShown.size(), 1);
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("Need help for ") + dynamic->chart()->title());
    TYRKChart* characteristics = c.YRKChartCharacteristics;
    // Kv and the flow lie on each other here: either has no help of its own.
    const QPoint onKv = Pixel(characteristics, c.SeriesKvOverH, c.SeriesKvOverH->at(40));
    ASSERT_NE(c.SeriesAtPoint(characteristics, onKv), nullptr);
    click(characteristics, onKv);
    EXPECT_EQ(c.HelpShown.last(), 4712) << "the chart's help for a curve without one";
    // A bar shows its help and nothing when it has none.
    QGraphicsRectItem* bar = c.ControlRangeBars[2].Optimal;
    bar->setRect(
        QRectF(characteristics->chart()->plotArea().bottomLeft() + QPointF(20, 2), QSizeF(80, 6)));
    bar->setVisible(true);
    const QPoint onBar = characteristics->mapFromScene(bar->mapToScene(bar->rect().center()));
    click(characteristics, onBar);
    EXPECT_EQ(c.HelpShown.last(), 4713);
    QGraphicsRectItem* other = c.ControlRangeBars[2].Extended;
    other->setRect(bar->rect());
    other->setZValue(bar->zValue() + 1);
    bar->setVisible(false);
    other->setVisible(true);
    const qsizetype shown = c.HelpShown.size();
    click(characteristics, onBar);
    EXPECT_EQ(c.HelpShown.size(), shown);
    EXPECT_EQ(Boxes.size(), 1) << "a bar without help asks nothing";
}

TEST_F(PressureCurvesView, TheNoiseSpectrumShowsTheRulersCloneAndFollowsTheWindow) {
    TViewCurves& c = *Curves;
    auto* norm = qobject_cast<TCustomCalcMultiSwitch*>(
        UPQCharacteristics::ItemOf(Chars.SCMCopy(), "NoiseNormLiquid"));
    ASSERT_NE(norm, nullptr);
    norm->SetSwitchStatus(1);
    ASSERT_TRUE(c.CheckForVDMA89());
    ShowCurves();
    TFormVDMA89* noise = c.FormVDMA89();
    ASSERT_NE(noise, nullptr);
    EXPECT_FALSE(noise->isVisible());

    c.ActionShowNoise->trigger();
    EXPECT_TRUE(c.ShowNoise());
    EXPECT_TRUE(c.ActionShowNoise->isChecked());
    EXPECT_TRUE(noise->isVisible());
    EXPECT_EQ(noise->GetSCM(), Chars.SCMClone());

    // The spectrum is the one at the ruler.
    TCalcParameter* lpAa =
        qobject_cast<TCalcParameter*>(UPQCharacteristics::ItemOf(Chars.SCMClone(), "LpAa"));
    ASSERT_NE(lpAa, nullptr);
    c.SetRulerH(20);
    c.ActualizeRulerValues();
    const Extended low = noise->BarValue(2, 0);
    c.SetRulerH(90);
    c.ActualizeRulerValues();
    const Extended high = noise->BarValue(2, 0);
    ASSERT_TRUE(IsAvail(low) && IsAvail(high));
    EXPECT_LT(low, high) << "louder at the larger flow";
    EXPECT_EQ(high, lpAa->GetValue());

    // Closed by the user: the command follows.
    noise->close();
    EXPECT_FALSE(c.ShowNoise());
    EXPECT_FALSE(c.ActionShowNoise->isChecked());
    EXPECT_EQ(noise->GetSCM(), nullptr);
    c.ActionShowNoise->trigger();
    ASSERT_TRUE(noise->isVisible());

    // A new characteristic: the spectrum of its clone.
    tPQCharacteristics next;
    ASSERT_TRUE(next.Init(Document));
    ASSERT_TRUE(next.CalculateCurves(QStringLiteral("Zweite"), true));
    qobject_cast<TCustomCalcMultiSwitch*>(
        UPQCharacteristics::ItemOf(next.SCMCopy(), "NoiseNormLiquid"))
        ->SetSwitchStatus(1);
    c.Show(&next);
    EXPECT_TRUE(noise->isVisible());
    EXPECT_EQ(noise->GetSCM(), next.SCMClone());

    // Hiding the window closes the spectrum; showing it brings it back.
    c.hide();
    EXPECT_FALSE(noise->isVisible());
    c.show();
    EXPECT_TRUE(noise->isVisible());
    EXPECT_EQ(noise->GetSCM(), next.SCMClone());

    // Without a characteristic the spectrum shows none, and the next one again.
    c.Show(nullptr);
    EXPECT_EQ(noise->GetSCM(), nullptr);
    EXPECT_TRUE(c.ShowNoise());
    c.Show(&next);
    EXPECT_EQ(noise->GetSCM(), next.SCMClone());

    // A characteristic without a spectrum closes it.
    norm->SetSwitchStatus(0);
    c.Show(&Chars);
    EXPECT_FALSE(c.ShowNoise());
    EXPECT_FALSE(noise->isVisible());
    c.Show(nullptr);
}

} // namespace
