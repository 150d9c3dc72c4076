// How the graph window reaches its options dialog from the chart, and how
// its parameter boxes answer a mouse press.
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/controls/YRKStdCtrlsComboBox.h"
#include "base/forms/YRKComCtrlsWidgets.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/graphs/fAxisOptions.h"
#include "tests/TestWait.h"
#include "tests/core/graphs/GraphWindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QtCharts/QChart>

#include <functional>

namespace {

// A graph window that counts its options dialogs and answers them.
class TCountingGraphWindow : public TFormShowGraphics {
public:
    int Opened = 0;
    // Called while the dialog would be open, so a test can look at the window's state at that
    // moment.
    std::function<void(TFormAxisOptions&)> OnOpen;

protected:
    // Stands in for running the dialog, which would block the test until a user closed it.
    // Rejected is the answer of a cancelled dialog.
    int ExecuteOptions(TFormAxisOptions& Dialog) override {
        ++Opened;
        if (OnOpen) OnOpen(Dialog);
        return QDialog::Rejected;
    }
};

class GraphWindowOptions : public GraphWindow {
protected:
    // Hands a new window to the fixture, which owns it; the returned reference is good only as
    // long as the fixture keeps that window. The checks are EXPECT because a fatal assertion can
    // only be used in a function that returns nothing. The window must be on screen before Plot is
    // called, since the plot area has its place only after the layout.
    TCountingGraphWindow& OpenShown() {
        auto* window = new TCountingGraphWindow;
        Window.reset(window);
        EXPECT_TRUE(Window->InitParameters(
            &Source, qobject_cast<TCalcParameter*>(Document.CalcItemByName(QStringLiteral("Y"))),
            true));
        Window->resize(900, 700);
        Window->show();
        EXPECT_TRUE(TestWait::Exposed(Window.get()));
        return *window;
    }
    // The plot rectangle in pixels of the chart's viewport.
    QRect Plot() const {
        // The plot area is given in the chart's own coordinates, while mouse events need viewport
        // pixels, so the corners go through the scene and then through the view.
        const TYRKChart* chart = Window->Chart();
        const QRectF scene = chart->chart()->mapRectToScene(chart->chart()->plotArea());
        return QRect(chart->mapFromScene(scene.topLeft()),
                     chart->mapFromScene(scene.bottomRight()));
    }
    // The events are processed before returning, so a reaction that was queued by the click is
    // counted too.
    void ClickChart(const QPoint& At) {
        QTest::mouseClick(Window->Chart()->viewport(), Qt::LeftButton, {}, At);
        QCoreApplication::processEvents();
    }
};

TEST_F(GraphWindowOptions, AClickOnAnAxisOrTheTitleOpensTheOptionsTheRestOfTheChartDoesNot) {
    TCountingGraphWindow& window = OpenShown();
    Choose("P");
    const QRect plot = Plot();
    // The points lie a few pixels outside the plot, where the axis labels are drawn, or inside it.
    // The last one lies where a title would be and must do nothing as long as there is none.
    const struct {
        const char* Where;
        QPoint At;
        bool Opens;
    } cases[] = {
        {"left axis", {plot.left() - 6, plot.center().y()}, true},
        {"bottom axis", {plot.center().x(), plot.bottom() + 8}, true},
        {"plot", plot.center(), false},
        {"above the plot without a title", {plot.center().x(), plot.top() - 6}, false},
    };
    for (const auto& c : cases) {
        // Counted afresh for each case, so one wrong opening does not spill over into the next.
        window.Opened = 0;
        ClickChart(c.At);
        EXPECT_EQ(window.Opened, c.Opens ? 1 : 0) << c.Where;
        EXPECT_EQ(Window->focusWidget(), Window->Chart()) << "a click focuses the chart: " << c.Where;
    }
    // A chart that shows its title opens the dialog from it as well.
    Window->Chart()->chart()->setTitle(QStringLiteral("Druckverlauf"));
    // A title takes room above the plot and moves it down, so the layout has to settle before the
    // rectangle is measured again.
    QCoreApplication::processEvents();
    const QRect titled = Plot();
    window.Opened = 0;
    ClickChart({titled.center().x(), titled.top() - 12});
    EXPECT_EQ(window.Opened, 1) << "title";
    // A press on an axis released in the plot is no click on the axis.
    window.Opened = 0;
    QTest::mousePress(Window->Chart()->viewport(), Qt::LeftButton, {},
                      {titled.left() - 6, titled.center().y()});
    QTest::mouseRelease(Window->Chart()->viewport(), Qt::LeftButton, {}, titled.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Opened, 0);
}

TEST_F(GraphWindowOptions, OpeningTheOptionsClearsTheRulerValues) {
    TCountingGraphWindow& window = OpenShown();
    Choose("P");
    // The ruler is fixed and the three value panels are filled first, so that clearing them can be
    // seen. Panel 0 is left alone because it holds the state of the graph.
    Window->SetFixedRuler(true);
    for (int32_t panel : {1, 2, 3})
        Window->StatusBar()->Panels(panel)->SetText(QStringLiteral("alt"));
    QStringList shown;
    // Starts as true, so the final check also fails if the dialog never opens.
    bool fixed = true;
    // The values are read while the dialog is open, which proves that they are cleared before it
    // and not only after it closes.
    window.OnOpen = [&](TFormAxisOptions&) {
        for (int32_t panel : {1, 2, 3})
            shown << Window->StatusBar()->Panels(panel)->Text();
        fixed = Window->FixedRuler();
    };
    ClickChart({Plot().left() - 6, Plot().center().y()});
    ASSERT_EQ(window.Opened, 1);
    EXPECT_EQ(shown, (QStringList{QString(), QString(), QString()}));
    EXPECT_FALSE(fixed) << "the ruler follows the mouse again";
}

TEST_F(GraphWindowOptions, APressOnAParameterBoxSelectsItsValueOrOpensTheEmptyList) {
    OpenShown();
    Choose("P");
    TYRKcxComboBox* x = Window->ComboBoxX();
    ASSERT_FALSE(x->Text().isEmpty());
    // Only the press is sent before the checks, so the selection must come from the press itself
    // and not from the release.
    QTest::mousePress(x->lineEdit(), Qt::LeftButton, {}, {10, x->lineEdit()->height() / 2});
    EXPECT_EQ(x->lineEdit()->selectedText(), x->Text());
    EXPECT_FALSE(x->view()->isVisible()) << "a box showing a value keeps its list closed";
    QTest::mouseRelease(x->lineEdit(), Qt::LeftButton, {}, {10, x->lineEdit()->height() / 2});

    // The z box is visible only while the z axis is in use.
    Window->SetUseZAxis(true);
    QCoreApplication::processEvents();
    TYRKcxComboBox* z = Window->ComboBoxZ();
    ASSERT_TRUE(z->isVisible());
    // Clearing the index alone might leave text in the line edit, so both are emptied to get a box
    // without a value.
    z->setCurrentIndex(-1);
    z->SetText(QString());
    QTest::mousePress(z->lineEdit(), Qt::LeftButton, {}, {10, z->lineEdit()->height() / 2});
    EXPECT_TRUE(z->view()->isVisible()) << "an empty box opens its list";
    // An open list holds the mouse and keyboard, so it is closed before the window goes.
    z->hidePopup();
}

TEST_F(GraphWindow, ANewUnitOfTheYLimitsBecomesYsUnitAndTheLimitsApplyInIt) {
    Open("Pout");
    Choose("P");
    TCalcParameter* y = Window->YCalcParameter();
    ASSERT_EQ(y->GetCalcUnitName(), QStringLiteral("bar(a)"));
    TYRKChartAxis* axis = Window->Chart()->LeftAxis();
    // Given as 10 and 2, the limits become the axis maximum 10 and minimum 2. They are put into
    // effect by SetUseYBounds.
    Window->SetYBounds(10, 2);
    Window->SetUseYBounds(true);
    ASSERT_DOUBLE_EQ(axis->Minimum(), 2);
    ASSERT_DOUBLE_EQ(axis->Maximum(), 10);
    // The limit fields of the options dialog change their unit.
    const int32_t kPa = TCalcUnits(qPressureBar).UnitNoByName(QStringLiteral("kPa(a)"));
    ASSERT_GE(kPa, 0);
    // Taken in bar before the change, as the reference for the redrawn curve.
    const std::vector<QPointF> before = PointsOf(Window->CurveSeries(0));
    // Only the lower limit is changed here, yet y, the upper limit and the curve have to follow.
    Window->CalcModuleInputY()->LowerBound()->ChangeUnit(kPa, false);
    EXPECT_EQ(y->GetCalcUnitNo(), kPa);
    EXPECT_FALSE(axis->Automatic());
    // 1 bar = 100 kPa.
    EXPECT_NEAR(double(axis->Minimum()), 200, 1E-9);
    // The upper limit of 10 bar becomes 10 * 100 = 1000, although its own field was not touched.
    EXPECT_NEAR(double(axis->Maximum()), 1000, 1E-9);
    // The curve is drawn in the new unit as well.
    const std::vector<QPointF> after = PointsOf(Window->CurveSeries(0));
    ASSERT_EQ(after.size(), before.size());
    ASSERT_FALSE(after.empty());
    EXPECT_NEAR(after[0].y(), before[0].y() * 100, 1E-9);

    // A new unit of y itself takes the limits along.
    const int32_t MPa = TCalcUnits(qPressureBar).UnitNoByName(QStringLiteral("MPa(a)"));
    ASSERT_GE(MPa, 0);
    // The other direction: the change starts at y and must reach the limit fields. The 200 and
    // 1000 kPa on the axis become 0.2 and 1.0 MPa.
    y->ChangeUnit(MPa, false);
    EXPECT_EQ(Window->CalcModuleInputY()->UpperBound()->GetCalcUnitNo(), MPa);
    // 1 bar = 0.1 MPa.
    EXPECT_NEAR(double(axis->Minimum()), 0.2, 1E-12);
    EXPECT_NEAR(double(axis->Maximum()), 1.0, 1E-12);
}

} // namespace
