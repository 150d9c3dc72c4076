/*
 * Checks the graphics of the control valve window: printed characteristics, the valve curves and
 * the optimisation graph. TCVGraphicsWindow overrides the two methods that would bring up a form,
 * so a test triggers an action and then reads what the override copied or kept. Printing goes to a
 * TPage, an image in memory whose changed pixels are counted as proof that something was drawn.
 * The window's characteristics object and its "is calculated" flag carry over from one call to the
 * next, and several tests turn on whether that object is reused, recalculated or left out of date.
 */
#include "windows/controlvalves/fMainCVCustom.h"

#include "tests/windows/controlvalves/CVWindowTestWindow.h"
#include "tests/windows/controlvalves/PQCharacteristicsProbe.h"
#include "windows/controlvalves/UPQCharacteristics.h"
#include "windows/controlvalves/fPressureCurves.h"
#include "windows/controlvalves/fShowAllControlValveFunctions.h"

#include "base/forms/UPrintables.h"
#include "base/forms/YRKComCtrls.h"
#include "core/graphs/FShowGraphics.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTabWidget>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// A page of 800 by 600 pixels to print on.
struct TPage {
    // Canvas is a plain pointer to Painter, so Meta can be used just as long as this page lives.
    // 800 pixels over 160 mm make 5 pixels per millimetre.
    TPage() : Image(800, 600, QImage::Format_ARGB32) {
        Image.fill(Qt::white);
        Painter = std::make_unique<QPainter>(&Image);
        Meta.Canvas = Painter.get();
        Meta.Rect = TRect{0, 0, 800, 600};
        Meta.PageWidth = 800;
        Meta.RealPageWidthMm = 160;
    }
    // The pixels the printout changed.
    int Drawn() {
        // Ends painting before the pixels are read, so call this after the printout; nothing more
        // can be drawn on the page through this painter. Every second pixel in both directions is
        // looked at, 400 by 300 or 120000 samples, so the 1000 the tests ask for is under one
        // percent of them.
        Painter->end();
        int count = 0;
        for (int y = 0; y < Image.height(); y += 2)
            for (int x = 0; x < Image.width(); x += 2)
                if (Image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
        return count;
    }
    // Declared before Painter and so destroyed after it: a QPainter must not outlive the image it
    // paints on.
    QImage Image;
    std::unique_ptr<QPainter> Painter;
    TFQPrintableMeta Meta;
};

// The window whose dialogs and graph windows the test sees instead of the
// screen.
class TCVGraphicsWindow : public TCVTestWindow {
public:
    explicit TCVGraphicsWindow(std::set<TECustomRestrictions> Restricted = {})
        : TCVTestWindow(nullptr, std::move(Restricted)) {}
    // Runs in place of the dialog and returns at once. The points are copied out of the series, so
    // the test can read them whatever becomes of Form afterwards. VisibleTabs is appended to and
    // not cleared, so a second call on the same window would add its tabs to those of the first.
    int ExecuteValveCurves(TFormShowAllControlValveFunctions& Form) override {
        ++CurvesShown;
        // Read here because this is the moment the form counts as open; after the trigger returns,
        // the action is enabled again.
        ActionEnabledMeanwhile = ActionShowValveCurves->isEnabled();
        Title = Form.windowTitle();
        for (int i = 0; i < Form.cxPageControl1->count(); ++i)
            if (Form.cxPageControl1->isTabVisible(i)) VisibleTabs << i;
        Characteristic = Form.LineSeriesCharacteristic->points();
        Linear = Form.SeriesLin->points();
        Points = Form.SeriesPoints->points();
        Fl2 = Form.LineSeriesFl2->points();
        // Just a test that sets ShotFile beforehand brings the form up. The events are processed
        // before each grab so that layout and painting have caught up.
        if (!ShotFile.isEmpty()) {
            Form.show();
            QApplication::processEvents();
            Shot = Form.grab().toImage();
            Shot.save(ShotFile);
            Form.SetActiveTabNo(1);
            QApplication::processEvents();
            // "fluvon-cv-valve-curves.png" becomes "fluvon-cv-valve-curves-factors.png", so the
            // second tab does not overwrite the first picture.
            Form.grab().save(QString(ShotFile).replace(QStringLiteral(".png"),
                                                       QStringLiteral("-factors.png")));
        }
        return 0;
    }
    // Keeps the pointer without showing the form. The test that triggers the graph takes over its
    // deletion.
    void ShowOptimizationGraph(TFormShowGraphics& Form) override { Graph = &Form; }

    int CurvesShown = 0;
    // Starts as true, so a false afterwards proves that the override ran and found the action
    // disabled.
    bool ActionEnabledMeanwhile = true;
    QString Title;
    QList<int> VisibleTabs;
    QList<QPointF> Characteristic, Linear, Points, Fl2;
    TFormShowGraphics* Graph = nullptr;
    QString ShotFile;
    QImage Shot;
};

class CVWindowGraphics : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TCVGraphicsWindow>();
        window->EnterLiquidCase();
        curves = window->FormPressureCurves();
        ASSERT_NE(curves, nullptr);
        // Every box is cancelled and its text kept; tests that expect a silent run check that
        // Texts stays empty.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return mrCancel;
        });
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook(nullptr); }

    void Set(const char* Name, Extended Value) {
        window->Document->BeginSetValues();
        qobject_cast<TCalcParameter*>(window->Item(Name))->SetValue(Value);
        window->Document->EndSetValues();
    }
    void Switch(const char* Name, bool On) {
        window->Document->BeginSetValues();
        qobject_cast<TCalcSwitch*>(window->Item(Name))->SetChecked(On);
        window->Document->EndSetValues();
    }
    void Choose(const char* Name, int32_t Index) {
        window->Document->BeginSetValues();
        qobject_cast<TCustomCalcMultiSwitch*>(window->Item(Name))->SetSwitchStatus(Index);
        window->Document->EndSetValues();
    }
    Extended Calc(const char* Name) const {
        return qobject_cast<TCalcParameter*>(window->Item(Name))->GetCalcValue();
    }

    std::unique_ptr<TCVGraphicsWindow> window;
    // Borrowed from window in SetUp and not deleted here.
    TFormPressureCurves* curves = nullptr;
    QStringList Texts;
};

TEST_F(CVWindowGraphics, PrintingComputesTheCharacteristicsOffScreenAndDrawsThem) {
    // Needed because the entered case has overruled valve factors, with which characteristics are
    // not possible.
    window->UseValveFactors();
    ASSERT_TRUE(window->Document->GetExtendedCharIsPossible());
    // A place of its own for the curve form, so that a printout which moved or resized it would
    // show in the comparison below.
    curves->setGeometry(120, 80, 700, 500);
    const QRect place = curves->geometry();
    // A static flag shared beyond this window. It is set to a known state first, so the check
    // after printing shows that the printout left it, or put it back, as it was.
    CompCalcLink::CheckOutputParameter = true;

    TPage page;
    EXPECT_TRUE(window->PrintGraphics(&page.Meta));
    auto* first = dynamic_cast<tPQCharacteristics*>(window->GetCharacteristics());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(window->GetCharIsCalculated());
    // Drawn ends the painter, so it comes after the printout; the image itself can still be saved.
    EXPECT_GT(page.Drawn(), 1000);
    page.Image.save(QDir::temp().filePath(QStringLiteral("fluvon-cv-printed-characteristics.png")));
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(u'|').toStdString();
    // The curve window was never on the screen and keeps its place.
    EXPECT_FALSE(curves->isVisible());
    EXPECT_EQ(curves->geometry(), place);
    EXPECT_TRUE(CompCalcLink::CheckOutputParameter);
    EXPECT_TRUE(window->ActionChars()->isEnabled());

    // Current characteristics are printed again as they are.
    TPage again;
    EXPECT_TRUE(window->PrintGraphics(&again.Meta));
    // The same object and a count of one show that the second printout reused the characteristics
    // instead of adding another set.
    EXPECT_EQ(window->GetCharacteristics(), first);
    EXPECT_EQ(curves->CharacteristicCount(), 1);
    EXPECT_GT(again.Drawn(), 1000);
}

TEST_F(CVWindowGraphics, OutOfDateCharacteristicsAreRecalculatedInPlaceWhenSilent) {
    ASSERT_TRUE(window->HandleGraphics(false, false, true));
    auto* first = dynamic_cast<tPQCharacteristics*>(window->GetCharacteristics());
    ASSERT_NE(first, nullptr);
    // Taken as a value now, because the recalculation changes the same object and the old travel
    // could not be read from it later.
    const Extended hBefore = first->SCMCopy()->CalcParameterByName(QStringLiteral("h"))->GetValue();
    Set("qm", 30000);
    // Marks the characteristics as out of date, so the next call has to compute them again.
    window->SetCharIsCalculated(false);
    EXPECT_TRUE(window->HandleGraphics(false, false, true));
    EXPECT_TRUE(Texts.isEmpty()) << Texts.join(u'|').toStdString();
    EXPECT_EQ(window->GetCharacteristics(), first);
    EXPECT_EQ(curves->CharacteristicCount(), 1);
    EXPECT_TRUE(window->GetCharIsCalculated());
    // Recalculated from the new flow, not only shown again.
    EXPECT_LT(first->SCMCopy()->CalcParameterByName(QStringLiteral("h"))->GetValue(), hBefore);
}

TEST_F(CVWindowGraphics, TheProgressWindowCountsDownAndACancelLeavesNothingCurrent) {
    // The limit is so high that the run finishes uncancelled; this object merely counts how often
    // it is asked.
    TCancellingProgress watch(1000000);
    ASSERT_TRUE(window->HandleGraphics(false, false, true));
    EXPECT_TRUE(window->GetCharIsCalculated());
    EXPECT_FALSE(watch.Visible());
    EXPECT_GT(watch.Asked, 0);

    struct TCase {
        int CancelAt;
        const char* What;
    };
    // The first ask comes after the smallest flow, the second after the
    // largest; later ones come from the curves.
    for (const TCase& c : {TCase{1, "after the smallest flow"}, TCase{2, "after the largest flow"},
                           TCase{5, "while the curves are computed"}}) {
        // Without this the characteristics of the run before would still count as current. The
        // cancelled run must then leave the flag false.
        window->SetCharIsCalculated(false);
        TCancellingProgress cancel(c.CancelAt);
        EXPECT_FALSE(window->HandleGraphics(false, false, true)) << c.What;
        EXPECT_FALSE(window->GetCharIsCalculated()) << c.What;
        EXPECT_FALSE(cancel.Visible()) << c.What;
        // A cancel leaves the calculation early, yet the controls and the action must be usable
        // again, whichever step it struck.
        EXPECT_FALSE(window->Document->GetControlsDisabled()) << c.What;
        EXPECT_TRUE(window->ActionChars()->isEnabled()) << c.What;
    }
}

TEST_F(CVWindowGraphics, WithoutPossibleCharacteristicsThePrintoutHasTheValveCurves) {
    // The overruled valve factors of the case make characteristics impossible.
    ASSERT_FALSE(window->Document->GetExtendedCharIsPossible());
    TPage page;
    EXPECT_TRUE(window->PrintGraphics(&page.Meta));
    // No characteristics object exists, so the pixels counted next come from the valve curves.
    EXPECT_EQ(window->GetCharacteristics(), nullptr);
    EXPECT_GT(page.Drawn(), 1000);
    page.Image.save(QDir::temp().filePath(QStringLiteral("fluvon-cv-printed-valve-curves.png")));
    // Without a canvas nothing is drawn and nothing fails.
    TFQPrintableMeta none;
    EXPECT_TRUE(window->PrintSingleGraphics(&none));
    EXPECT_TRUE(window->PrintSingleGraphics(nullptr));
}

TEST_F(CVWindowGraphics, TheValveCurvesShowTheCharacteristicTypeAndThePoints) {
    // Calculated first, so that h and kvkvs are available to compare with the plotted point.
    window->Document->Calculate();
    const Extended h = Calc("h");
    const Extended kvkvs = Calc("kvkvs");
    ASSERT_TRUE(MathUtil::AreAvail({h, kvkvs}));
    window->ActionShowValveCurves->trigger();
    ASSERT_EQ(window->CurvesShown, 1);
    EXPECT_FALSE(window->ActionEnabledMeanwhile);
    EXPECT_TRUE(window->ActionShowValveCurves->isEnabled());
    // A valve typed in by hand keeps the window's own caption.
    EXPECT_EQ(window->Title, QStringLiteral("Ventilkurven"));
    // Only the characteristic has curves.
    EXPECT_EQ(window->VisibleTabs, QList<int>{0});
    ASSERT_EQ(window->Points.size(), 1);
    // The document holds percent and the chart fractions: a travel of 60 is plotted at 0.6.
    EXPECT_NEAR(window->Points[0].x(), double(h / 100), 1e-9);
    EXPECT_NEAR(window->Points[0].y(), double(kvkvs / 100), 1e-9);
    // A standard type draws its own curve from closed to open; the linear
    // reference runs through the middle.
    // Equal-percentage has no travel for a closed valve.
    ASSERT_GE(window->Characteristic.size(), 100);
    EXPECT_NEAR(window->Characteristic.last().x(), 1, 1e-9);
    EXPECT_NEAR(window->Characteristic.last().y(), 1, 1e-9);
    ASSERT_EQ(window->Linear.size(), 101);
    // 101 points from 0 to 1 lie 0.01 apart, so index 50 is the middle.
    EXPECT_NEAR(window->Linear[50].y(), 0.5, 1e-9);
    // Equal-percentage lies below the linear curve between the ends.
    EXPECT_GT(window->Characteristic[50].x(), window->Linear[50].x());
}

TEST_F(CVWindowGraphics, AStoredValveCurveIsDrawnFromItsFit) {
    tValveDescription* valve =
        window->Document->MCMControlValves1()->ValveType()->GetValveDescription();
    ASSERT_NE(valve, nullptr);
    // FL² = 0.9 - 0.2 x over the load 0 .. 1.
    tValveFunctionDescription& fl2 = valve->ValveFunction(vmFl2);
    fl2.SetValid(true);
    fl2.SetPropertyId(vmFl2);
    fl2.SetFunctionType(fnPolynomial1);
    // All ten coefficients are zeroed first, which leaves just the two set below: 0.9 - 0.2 * 0.5
    // = 0.8 in the middle and 0.9 - 0.2 = 0.7 at the end.
    for (int i = 0; i < 10; ++i) fl2.Setk(i, 0);
    fl2.Setk(0, 0.9L);
    fl2.Setk(1, -0.2L);
    fl2.SetTmin(0);
    fl2.SetTmax(1);
    window->ActionShowValveCurves->trigger();
    EXPECT_EQ(window->VisibleTabs, (QList<int>{0, 1, 4})) << "two charts and their overview";
    ASSERT_EQ(window->Fl2.size(), 101);
    EXPECT_NEAR(window->Fl2.first().y(), 0.9, 1e-6);
    EXPECT_NEAR(window->Fl2[50].y(), 0.8, 1e-6);
    EXPECT_NEAR(window->Fl2.last().y(), 0.7, 1e-6);
}

TEST_F(CVWindowGraphics, AScreenshotShowsTheValveCurvesWithTheirTabs) {
    tValveDescription* valve =
        window->Document->MCMControlValves1()->ValveType()->GetValveDescription();
    tValveFunctionDescription& xt = valve->ValveFunction(vmXt);
    xt.SetValid(true);
    xt.SetPropertyId(vmXt);
    xt.SetFunctionType(fnPolynomial1);
    xt.Setk(0, 0.75L);
    xt.Setk(1, -0.1L);
    xt.SetTmin(0);
    xt.SetTmax(1);
    window->Document->Calculate();
    // Must be set before the trigger, since the override decides by it whether to show and grab
    // the form.
    window->ShotFile = QDir::temp().filePath(QStringLiteral("fluvon-cv-valve-curves.png"));
    window->ActionShowValveCurves->trigger();
    EXPECT_FALSE(window->Shot.isNull());
    EXPECT_EQ(window->VisibleTabs, (QList<int>{0, 1, 4})) << "two charts and their overview";
}

TEST_F(CVWindowGraphics, TheOptimisationGraphSpansTheOutletPressuresAndTheResistorNumbers) {
    Switch("UseResistors", true);
    Choose("ResistorCalcKind", rkDesignAuto);
    Choose("ResistorType", rtSingleHole);
    Set("p2Res", 2);
    // This switch and the next are on so that the clone has something to switch off; the checks at
    // the end compare it with the document.
    Switch("Use2ndOp", true);
    Switch("UseReliability", true);
    window->Document->Calculate();
    const Extended p1 = Calc("P1");
    const Extended p2Res = Calc("p2Res");
    ASSERT_TRUE(MathUtil::AreAvail({p1, p2Res}));
    const int32_t guess = window->Document->MCMControlValves1()->GuessNRes();

    window->ActionResOptimization->trigger();
    TFormShowGraphics* graph = window->Graph;
    ASSERT_NE(graph, nullptr);
    // Deletes the graph at the end of the test, before the fixture's window. Qt then takes the
    // child off its parent's list, so it is not deleted twice.
    std::unique_ptr<TFormShowGraphics> owned(graph);
    EXPECT_EQ(graph->parent(), window.get());
    EXPECT_TRUE(window->ActionResOptimization->isEnabled());
    EXPECT_FALSE(graph->Automatic());
    EXPECT_TRUE(graph->UseZAxis());
    EXPECT_EQ(graph->XParameterName(), QStringLiteral("p2"));
    EXPECT_EQ(graph->ZParameterName(), QStringLiteral("NRes"));
    EXPECT_EQ(graph->MaxNoOfCurves(), 4);
    EXPECT_EQ(graph->MaxNoOfPoints(), 35);
    EXPECT_NEAR(double(graph->XMin()), double(p2Res), 1e-9);
    // With p1 at 10 and p2Res at 2 the range ends at 10 - 8 * 0.23 = 8.16, short of the inlet
    // pressure.
    EXPECT_NEAR(double(graph->XMax()), double(p1 - (p1 - p2Res) * 0.23L), 1e-9);
    EXPECT_EQ(graph->ZMin(), guess);
    // Both ends count: a guess of 2 gives the numbers 2, 3, 4 and 5, which are the four curves
    // allowed above.
    EXPECT_EQ(graph->Zmax(), guess + 3);
    // The total sound level of valve and structure is the y once it is had.
    ASSERT_TRUE(MathUtil::IsAvail(Calc("LaTot")));
    EXPECT_EQ(graph->YParameterName(), QStringLiteral("LaTot"));

    // The graph window's own clone computes one point without the screen;
    // the user's document keeps its switches.
    auto* clone = qobject_cast<TSuperCalcModule*>(graph->CalcModuleClone());
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, window->Document);
    const auto on = [](TSuperCalcModule* Document, const char* Name) {
        return qobject_cast<TCalcSwitch*>(Document->CalcItemByName(QLatin1String(Name)))
            ->GetChecked();
    };
    EXPECT_TRUE(on(clone, "NonGUI"));
    for (const char* name : {"UseReliability", "Optimization", "Use2ndOp", "Use3rdOp", "UseXthOp"})
        EXPECT_FALSE(on(clone, name)) << name;
    EXPECT_FALSE(on(window->Document, "NonGUI"));
    EXPECT_TRUE(on(window->Document, "Use2ndOp"));
    // On since the case was entered, so it shows that switching off the clone did not reach the
    // document.
    EXPECT_TRUE(on(window->Document, "Optimization"));
}

TEST(CVWindowGraphicsRights, WithoutTheRightTheOptimisationOpensNothing) {
    // A plain TEST, since the restriction has to be passed to the constructor and the fixture
    // builds its window without one.
    TCVGraphicsWindow window({crsCVCharacteristics});
    window.EnterLiquidCase();
    // Called directly, past the action, so the method itself has to respect the missing right.
    window.ActionResOptimizationExecute();
    EXPECT_EQ(window.Graph, nullptr);
    EXPECT_TRUE(window.findChildren<TFormShowGraphics*>().isEmpty());
}

} // namespace
