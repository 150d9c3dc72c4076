// The valve curves "Ventilkurven": which charts a valve's curves open, how
// the overview places them, the built-in low-noise corrections, the
// standard characteristics, the operating points and the travel limit of a
// document, and the printed characteristic.
#include "windows/controlvalves/fShowAllControlValveFunctions.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/forms/UPrintables.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/regression/SCMRegression.h"
#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A stored polynomial curve k0 + k1·x over 0 .. 1.
std::unique_ptr<tValveFunctionDescription> Line(teVMs Kind, Extended K0, Extended K1,
                                                teFunctionType Type = fnPolynomial1) {
    auto curve = std::make_unique<tValveFunctionDescription>(Kind);
    curve->SetFunctionType(Type);
    curve->Setk(0, K0);
    curve->Setk(1, K1);
    curve->SetTmin(0);
    curve->SetTmax(1);
    curve->SetValid(true);
    return curve;
}

// The window laid out at a size of its own, as on the screen.
void Show(TFormShowAllControlValveFunctions& Form) {
    Form.resize(900, 700);
    Form.show();
    QApplication::processEvents();
}

QPointF At(const QLineSeries* Series, int Index) {
    return Series->at(Index);
}

} // namespace

TEST(ShowAllValveFunctions, OnlyTheCharacteristicFillsTheWindowWithoutOverview) {
    TFormShowAllControlValveFunctions form;
    form.ShowStandardCharacteristic(ctLinear, 2, false);
    form.Finish();
    Show(form);
    EXPECT_EQ(form.VisibleCharts(), 1);
    EXPECT_FALSE(form.cxPageControl1->isTabVisible(TFormShowAllControlValveFunctions::cTabOverview));
    EXPECT_EQ(form.ActiveTabNo(), TFormShowAllControlValveFunctions::cTabCharacteristic);
    QWidget* tab = form.cxPageControl1->widget(0);
    EXPECT_EQ(form.YRKChartCharacteristic->parentWidget(), tab);
    EXPECT_GE(form.YRKChartCharacteristic->width(), tab->width() - 4) << "fills its tab";
    EXPECT_GE(form.YRKChartCharacteristic->height(), tab->height() - 4);
    EXPECT_TRUE(form.YRKChartCharacteristic->chart()->title().isEmpty())
        << "a chart alone in its tab shows no title";
}

TEST(ShowAllValveFunctions, TheOverviewPlacesTheChartsByTheirNumber) {
    const auto sound = [](TFormShowAllControlValveFunctions& Form) {
        tValveFunctionDescription gas(vmLowNoiseGas);
        Form.Init(&gas, lnSilentPack);
    };
    const auto factors = [](TFormShowAllControlValveFunctions& Form) {
        Form.Init(Line(vmXt, 0.7L, -0.1L).get(), lnNone);
    };
    const auto exponents = [](TFormShowAllControlValveFunctions& Form) {
        Form.Init(Line(vmF1, -7, 0.5L).get(), lnNone);
    };
    struct TCase {
        const char* Name;
        std::vector<std::function<void(TFormShowAllControlValveFunctions&)>> Curves;
        // The charts top left, top right, bottom left, bottom right.
        std::vector<const char*> Places;
    };
    const TCase cases[] = {
        {"characteristic and sound", {sound}, {"YRKChartCharacteristic", "YRKChartSound"}},
        {"all four",
         {factors, sound, exponents},
         {"YRKChartCharacteristic", "YRKChartValveFactors", "YRKChartSound", "YRKChartF1F2G1G2"}},
        {"characteristic, factors and exponents",
         {factors, exponents},
         {"YRKChartCharacteristic", "YRKChartValveFactors", "YRKChartF1F2G1G2"}},
    };
    for (const TCase& c : cases) {
        TFormShowAllControlValveFunctions form;
        for (const auto& curve : c.Curves)
            curve(form);
        form.ShowStandardCharacteristic(ctEqualPercentage, 2, false);
        form.Finish();
        Show(form);
        EXPECT_EQ(form.VisibleCharts(), int(c.Places.size())) << c.Name;
        EXPECT_EQ(form.ActiveTabNo(), TFormShowAllControlValveFunctions::cTabOverview) << c.Name;
        QWidget* overview = form.cxTabSheetOverView;
        const int w = overview->width(), h = overview->height();
        const QPoint corners[] = {{1, 1}, {w / 2 + 1, 1}, {1, h / 2 + 1}, {w / 2 + 1, h / 2 + 1}};
        for (std::size_t i = 0; i < c.Places.size(); ++i) {
            auto* chart = form.findChild<TYRKChart*>(QLatin1String(c.Places[i]));
            ASSERT_NE(chart, nullptr) << c.Places[i];
            EXPECT_EQ(chart->parentWidget(), overview) << c.Name << " " << c.Places[i];
            EXPECT_EQ(chart->geometry(), QRect(corners[i], QSize(w / 2 - 2, h / 2 - 2)))
                << c.Name << " " << c.Places[i];
            EXPECT_FALSE(chart->chart()->title().isEmpty()) << "titled on the overview";
        }
        // A chart's own tab shows it alone; back on the overview it has its place again.
        form.SetActiveTabNo(1);
        QApplication::processEvents();
        if (c.Places.size() > 2) {
            EXPECT_EQ(form.YRKChartValveFactors->parentWidget(), form.cxPageControl1->widget(1));
            EXPECT_TRUE(form.YRKChartValveFactors->chart()->title().isEmpty());
        }
        form.SetActiveTabNo(TFormShowAllControlValveFunctions::cTabOverview);
        QApplication::processEvents();
        EXPECT_EQ(form.YRKChartCharacteristic->geometry(), QRect(corners[0], QSize(w / 2 - 2, h / 2 - 2)))
            << c.Name;
    }
}

TEST(ShowAllValveFunctions, LowNoiseCurvesComeFromTheirDesign) {
    {
        // The gas silent pack: the built-in polynomial, whatever the record stores.
        TFormShowAllControlValveFunctions form;
        form.Init(Line(vmLowNoiseGas, 5, 0).get(), lnSilentPack);
        TSCMRegression* r = form.SCMRegression1();
        EXPECT_EQ(r->RegressionType()->GetSwitchStatus(), rtPolynomial);
        EXPECT_EQ(double(r->Level()->GetValue()), 9.0);
        const double k[] = {-4, -41.0833, 84.375, -187.5, 234.375, -104.1667, 0, 0, 0, 0};
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(double(r->k(i)->GetValue()), k[i], 1e-9) << "k" << i;
        EXPECT_EQ(double(r->minX()->GetValue()), 0.0);
        EXPECT_EQ(double(r->maxX()->GetValue()), 1.0);
        EXPECT_FALSE(r->yAxisLog()->GetChecked());
        ASSERT_EQ(form.LineSeriesLowNoiseGas->count(), 101);
        EXPECT_NEAR(At(form.LineSeriesLowNoiseGas, 0).y(), -4, 1e-6);
        // -4 - 41.0833/2 + 84.375/4 - 187.5/8 + 234.375/16 - 104.1667/32
        EXPECT_NEAR(At(form.LineSeriesLowNoiseGas, 50).y(), -15.49217, 1e-3);
        EXPECT_EQ(form.LineSeriesLowNoiseLiq->count(), 0);
    }
    {
        // The user's design without a valid curve: its chart shows, empty.
        TFormShowAllControlValveFunctions form;
        tValveFunctionDescription none(vmLowNoiseLiq);
        form.Init(&none, lnUserDefined);
        form.ShowStandardCharacteristic(ctLinear, 2, false);
        form.Finish();
        EXPECT_EQ(form.VisibleCharts(), 2);
        EXPECT_TRUE(form.cxPageControl1->isTabVisible(2));
        EXPECT_EQ(form.LineSeriesLowNoiseLiq->count(), 0);
        // Its own curve is drawn when it has one.
        form.Init(Line(vmLowNoiseLiq, -3, 1).get(), lnUserDefined);
        ASSERT_EQ(form.LineSeriesLowNoiseLiq->count(), 101);
        EXPECT_NEAR(At(form.LineSeriesLowNoiseLiq, 100).y(), -2, 1e-6);
    }
    {
        // No design and no curve: nothing.
        TFormShowAllControlValveFunctions form;
        tValveFunctionDescription none(vmLowNoiseGas);
        form.Init(&none, lnNone);
        form.Finish();
        EXPECT_FALSE(form.cxPageControl1->isTabVisible(2));
    }
}

TEST(ShowAllValveFunctions, AStoredSplineLoadsAsSpline) {
    TFormShowAllControlValveFunctions form;
    form.Init(Line(vmFl2, 0.8L, 0, fnPolynomial2).get(), lnNone);
    EXPECT_EQ(form.SCMRegression1()->RegressionType()->GetSwitchStatus(), rtSpline);
    form.Init(Line(vmFl2, 0.8L, 0, fnPower).get(), lnNone);
    EXPECT_EQ(form.SCMRegression1()->RegressionType()->GetSwitchStatus(), rtPower);
}

TEST(ShowAllValveFunctions, StandardTypesRedrawTheCharacteristicMeasuredOnesKeepTheFit) {
    for (const teCharacteristicType type : {ctEqualPercentage, ctLinear, ctMVLin, ctMVEQ}) {
        TFormShowAllControlValveFunctions form;
        // A measured characteristic kv/kvs = h² over 0 .. 1.
        auto curve = Line(vmCharacteristic, 0, 0);
        curve->Setk(2, 1);
        form.Init(curve.get(), lnNone);
        ASSERT_EQ(form.LineSeriesCharacteristic->count(), 101);
        form.ShowStandardCharacteristic(type, 2, false);
        const QLineSeries* s = form.LineSeriesCharacteristic;
        if (type <= ctOnOff) {
            // Drawn as (h, φ) of the type: 101 relative flows; the linear one
            // runs through the middle.
            if (type == ctLinear) EXPECT_EQ(s->points(), form.SeriesLin->points());
            if (type == ctEqualPercentage) EXPECT_EQ(s->points(), form.SeriesEqp->points());
        } else {
            EXPECT_NEAR(At(s, 50).x(), 0.5, 1e-9) << int(type);
            EXPECT_NEAR(At(s, 50).y(), 0.25, 1e-6) << "the fit stays";
        }
    }
}

TEST(ShowAllValveFunctions, StandardCurvePointsAtOrBeyondTenPercentOverTravelAreLeftOut) {
    TFormShowAllControlValveFunctions form;
    // A theoretical rangeability above one puts the small flows beyond full travel.
    form.ShowStandardCharacteristic(ctLinear, 150, false);
    const QList<QPointF> points = form.SeriesLin->points();
    ASSERT_FALSE(points.isEmpty());
    EXPECT_LT(points.size(), 101);
    for (const QPointF& p : points)
        EXPECT_LT(p.x(), 1.1) << p.y();
    // With an ordinary one every relative flow has its point.
    form.ShowStandardCharacteristic(ctLinear, 2, false);
    EXPECT_EQ(form.SeriesLin->count(), 101);
}

class ShowAllValveFunctionsDocument : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<TCVTestWindow>();
        window->EnterLiquidCase();
        window->Document->Calculate();
    }
    TCalcParameter* Param(const char* Name) const {
        return qobject_cast<TCalcParameter*>(window->Item(Name));
    }
    void Switch(const char* Name, bool On) {
        window->Document->BeginSetValues();
        qobject_cast<TCalcSwitch*>(window->Item(Name))->SetChecked(On);
        window->Document->EndSetValues();
    }
    std::unique_ptr<TCVTestWindow> window;
};

TEST_F(ShowAllValveFunctionsDocument, TheTravelLimitBandRunsFromTheLimitToFullTravel) {
    Switch("UsekvLimit", true);
    window->Document->BeginSetValues();
    qobject_cast<TCustomCalcMultiSwitch*>(window->Item("KvLimOrHLim"))->SetSwitchStatus(inStroke);
    window->Document->EndSetValues();
    const struct {
        double Limit;
        int Points;
    } cases[] = {{100, 0}, {70, 2}};
    for (const auto& c : cases) {
        window->Document->BeginSetValues();
        Param("hLimit")->SetValue(c.Limit);
        window->Document->EndSetValues();
        ASSERT_NEAR(double(Param("hLimit")->GetCalcValue()), c.Limit, 1e-9);
        TFormShowAllControlValveFunctions form;
        form.SetSCM(window->Document);
        ASSERT_EQ(form.SeriesTravelStopLine->count(), c.Points) << c.Limit;
        if (!c.Points) continue;
        EXPECT_EQ(form.SeriesTravelStopLine->at(0), QPointF(0.7, 1));
        EXPECT_EQ(form.SeriesTravelStopLine->at(1), QPointF(1, 1));
        EXPECT_EQ(form.SeriesTravelStop->name(), QStringLiteral("Hubbegrenzung"));
        EXPECT_EQ(form.SeriesTravelStop->color(), QColor(0xA0, 0xA0, 0xA4)) << "$A4A0A0";
        EXPECT_NEAR(form.SeriesTravelStop->opacity(), 0.7, 1e-9) << "30 % transparent";
    }
    // Switched off: no band, whatever the limit.
    Switch("UsekvLimit", false);
    TFormShowAllControlValveFunctions form;
    form.SetSCM(window->Document);
    EXPECT_EQ(form.SeriesTravelStopLine->count(), 0);
}

TEST_F(ShowAllValveFunctionsDocument, OperatingPointsAreNumberedWhereTravelAndFlowAreKnown) {
    const Extended h = Param("h")->GetCalcValue();
    const Extended kvkvs = Param("kvkvs")->GetCalcValue();
    ASSERT_TRUE(MathUtil::AreAvail({h, kvkvs}));
    // Point 2 is switched on but has no values: it is not drawn.
    Switch("Use2ndOp", true);
    ASSERT_FALSE(MathUtil::IsAvail(Param("hAp2")->GetCalcValue()));
    TFormShowAllControlValveFunctions form;
    form.SetSCM(window->Document);
    form.Finish();
    Show(form);
    ASSERT_EQ(form.SeriesPoints->count(), 1);
    ASSERT_EQ(form.PointLabels().size(), 1u);
    const auto& label = form.PointLabels()[0];
    EXPECT_EQ(label.Text, QStringLiteral("1"));
    EXPECT_EQ(label.Item->text(), QStringLiteral("1"));
    EXPECT_NEAR(label.Value.x(), double(h / 100), 1e-9);
    EXPECT_NEAR(label.Value.y(), double(kvkvs / 100), 1e-9);
    // The number sits beside its point on the chart.
    const QPointF at = form.YRKChartCharacteristic->chart()->mapToPosition(label.Value,
                                                                           form.SeriesPoints);
    EXPECT_LT((label.Item->pos() - at).manhattanLength(), 40);
    // Without a document no points and no numbers.
    form.SetSCM(nullptr);
    EXPECT_EQ(form.SeriesPoints->count(), 0);
    EXPECT_TRUE(form.PointLabels().empty());
}

TEST(ShowAllValveFunctions, PrintingShowsTheCharacteristicTitledAndRestoresTheWindow) {
    TFormShowAllControlValveFunctions form;
    form.Init(Line(vmXt, 0.7L, -0.1L).get(), lnNone);
    form.ShowStandardCharacteristic(ctLinear, 2, false);
    form.Finish();
    // On its own tab the characteristic has no title.
    form.SetActiveTabNo(0);
    QChart* chart = form.YRKChartCharacteristic->chart();
    ASSERT_TRUE(chart->title().isEmpty());
    const QBrush background = chart->backgroundBrush();
    const QBrush titleBrush = chart->titleBrush();

    QImage page(800, 600, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        TFQPrintableMeta meta;
        meta.Canvas = &painter;
        meta.Rect = TRect{0, 0, 800, 600};
        meta.PageWidth = 800;
        meta.RealPageWidthMm = 160;
        form.Print(meta);
    }
    // The title band at the top carries black text.
    int black = 0;
    for (int y = 0; y < 75; ++y)
        for (int x = 200; x < 600; ++x)
            if (qGray(page.pixel(x, y)) < 100) ++black;
    EXPECT_GT(black, 20) << "the title printed in black";
    // The value factors are not on the page: no blue xT line.
    int blue = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.blue() > 200 && c.red() < 60 && c.green() < 60) ++blue;
        }
    EXPECT_EQ(blue, 0);
    EXPECT_TRUE(chart->title().isEmpty()) << "the window's chart keeps its look";
    EXPECT_EQ(chart->backgroundBrush(), background);
    EXPECT_EQ(chart->titleBrush(), titleBrush);
}

TEST(ShowAllValveFunctions, TitlesFollowTheLanguageAndTheSigmaSeriesExplainsItself) {
    TFormShowAllControlValveFunctions form;
    form.Init(Line(vmSigma_mr, 0.5L, 0).get(), lnNone);
    form.Init(Line(vmF1, -7, 0).get(), lnNone);
    form.Finish();
    form.SetActiveTabNo(TFormShowAllControlValveFunctions::cTabOverview);
    form.YRKChartValveFactors->chart()->setTitle(QStringLiteral("x"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&form, &change);
    EXPECT_EQ(form.YRKChartValveFactors->chart()->title(), QStringLiteral("Ventilfaktoren"));
    EXPECT_EQ(form.YRKChartF1F2G1G2->chart()->title(),
              QStringLiteral("F1, F2, G1, G2 [VDMA 1989]"));
    QString hint = form.LineSeriesSigma_mr->name();
    ASSERT_TRUE(form.YRKChartValveFactors->OnBeforeShowSeriesHint);
    form.YRKChartValveFactors->OnBeforeShowSeriesHint(form.YRKChartValveFactors, hint,
                                                      form.LineSeriesSigma_mr);
    EXPECT_EQ(hint, QStringLiteral("xmr = 1/σmr"));
    // The value axis names the curves drawn.
    EXPECT_EQ(form.YRKChartValveFactors->LeftAxis()->titleText(), QStringLiteral("xmr"));
    EXPECT_EQ(form.YRKChartF1F2G1G2->LeftAxis()->titleText(), QStringLiteral("F1"));
}
