// The charts of the operating-characteristics window: their layout, the
// bands, the series the medium switches on, the markers and the toolbar
// texts, filled from the characteristic of the water case.
#include "windows/controlvalves/fPressureCurves.h"

#include "tests/windows/controlvalves/CVLiquidCaseTest.h"
#include "tests/windows/controlvalves/PQCharacteristicsProbe.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "modules/controlvalves/ControlValvesLibrary.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "tests/modules/controlvalves/AirInWaterDocument.h"

#include <QApplication>
#include <QChart>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QScatterSeries>
#include <QScopeGuard>
#include <gtest/gtest.h>

#include <memory>

namespace {

using MathUtil::IsAvail;

// The window with its filling reachable, and a point that fails on request.
class TProbeCurves : public TFormPressureCurves {
public:
    void Show(tCharacteristics* Characteristic) { SetCharacteristic(Characteristic); }
    using TFormPressureCurves::SetToolbarTexts;
    int32_t FailAt = -1;

protected:
    void FillPoint(tPQCharacteristics* Chars, int32_t Index, bool Liquid, bool TwoPhase,
                   bool& PvBelowP1, bool& DpDiffers, bool& DpXcBelow, bool& FlStarAbove) override {
        if (Index == FailAt) throw Exception(QStringLiteral("Testfehler"));
        TFormPressureCurves::FillPoint(Chars, Index, Liquid, TwoPhase, PvBelowP1, DpDiffers,
                                       DpXcBelow, FlStarAbove);
    }
};

// ---- bands, without a window

TEST(BandSeries, TheAreaStylesGiveColourAndTransparency) {
    const struct {
        uint8_t Transparency;
        TColor Color;
    } expected[] = {{30, 0xA4A0A0}, {85, 0x00BF00}, {85, 0x01D8FE},
                    {65, 0x0080FF}, {65, 0x0000FF}, {55, 0x0000FF}};
    TBandSeries band;
    for (int32_t i = 0; i < 6; ++i) {
        band.SetAreaStyle(i);
        const QColor brush = band.brush().color();
        EXPECT_EQ(GraphicProc::FromQColor(QColor(brush.rgb())), expected[i].Color) << i;
        EXPECT_EQ(brush.alpha(), 255 * (100 - expected[i].Transparency) / 100) << i;
        EXPECT_EQ(YRKExtCtrls::AreaTransparency(&band), expected[i].Transparency) << i;
    }
}

TEST(BandSeries, EdgesAreVerticalHalfwayBetweenTwoPointsAtTheInterpolatedHeight) {
    const double off = TBandSeries::cOff;
    const struct {
        const char* Name;
        bool FirstOn;
        bool SecondOn;
        QList<QPointF> Expected;
    } cases[] = {
        {"on, off", true, false, {{0.1, 0.2}, {0.15, 0.3}, {0.15, off}, {0.2, off}}},
        {"off, on", false, true, {{0.1, off}, {0.15, off}, {0.15, 0.3}, {0.2, 0.4}}},
        // On at the first point: no left edge.
        {"on, on", true, true, {{0.1, 0.2}, {0.2, 0.4}}},
        {"off, off", false, false, {{0.1, off}, {0.2, off}}},
    };
    for (const auto& c : cases) {
        QLineSeries guide;
        TBandSeries band;
        const QPointF points[] = {{0.1, 0.2}, {0.2, 0.4}};
        const bool on[] = {c.FirstOn, c.SecondOn};
        for (int k = 0; k < 2; ++k) {
            guide.append(points[k]);
            if (on[k])
                band.SwitchOn(&guide, points[k].x(), points[k].y());
            else
                band.SwitchOff(&guide, points[k].x(), points[k].y());
        }
        const QList<QPointF> got = band.Points();
        ASSERT_EQ(got.size(), c.Expected.size()) << c.Name;
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x(), c.Expected[i].x(), 1e-12) << c.Name << " " << i;
            EXPECT_NEAR(got[i].y(), c.Expected[i].y(), 1e-12) << c.Name << " " << i;
        }
    }
}

TEST(BandSeries, PointColoursBecomeAGradientAndOneColourStaysSolid) {
    QLineSeries guide;
    TBandSeries band;
    band.SetAreaStyle(5);
    guide.append(0.1, 2);
    band.SwitchOn(&guide, 0.1, 2);
    guide.append(0.2, 3);
    band.SwitchOn(&guide, 0.2, 3);
    EXPECT_EQ(band.brush().style(), Qt::SolidPattern);
    guide.append(0.3, 4);
    band.SwitchOn(&guide, 0.3, 4, 0xFFFFFF);
    ASSERT_NE(band.brush().gradient(), nullptr);
    const QGradientStops stops = band.brush().gradient()->stops();
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops.last().second.rgb(), QColor(Qt::white).rgb());
    EXPECT_EQ(stops.last().second.alpha(), 255 * 45 / 100);
}

TEST(BandSeries, TheFlowReserveWarningStartsBelowTheRatioLimit) {
    const struct {
        Extended VDynX, Q;
        bool Q1TooHigh, Warning;
    } cases[] = {{0.2299L, 0.5L, false, true},
                 {0.23L, 0.5L, false, false},
                 {0.5L, 0.9L, true, true},
                 {0.5L, 0.9L, false, false},
                 {0.5L, 0.89L, true, false}};
    for (const auto& c : cases)
        EXPECT_EQ(TFormPressureCurves::FlowReserveWarning(c.VDynX, c.Q, c.Q1TooHigh), c.Warning)
            << double(c.VDynX) << " " << double(c.Q);
}

TEST(PressureCurvesWindow, AnOlderOrMissingReleaseRestoresTheDefaultToolbarLayout) {
    const struct {
        const char* Release;
        bool Restore;
    } cases[] = {{"8.0.0.330", true},
                 {"8.0.4.372", true},
                 {"8.0.4.373", false},
                 {"9.0.0.0", false},
                 {"keine Version", false}};
    for (const auto& c : cases)
        EXPECT_EQ(TFormPressureCurves::ToolbarLayoutOutdated(QLatin1String(c.Release)), c.Restore)
            << c.Release;
}

// ---- the window on the water case

class PressureCurvesCharts : public TCVLiquidCaseTest {
protected:
    void SetUp() override {
        TCVLiquidCaseTest::SetUp();
        Document->CalculateQmin();
        Document->CalculateQMax(false);
        ASSERT_TRUE(Chars.Init(Document));
        ASSERT_TRUE(Chars.CalculateCurves(QStringLiteral("Test"), true));
        Curves = std::make_unique<TProbeCurves>();
        Boxes.clear();
    }
    void TearDown() override {
        Curves.reset();
        TCVLiquidCaseTest::TearDown();
    }
    int32_t ValidPoints() const {
        int32_t n = 0;
        for (const tAStrokePos& pos : Chars.Positions())
            n += pos.Valid ? 1 : 0;
        return n;
    }
    TCalcParameter* CopyParam(const char* Name) const {
        return qobject_cast<TCalcParameter*>(Chars.SCMCopy()->CalcItemByName(QLatin1String(Name)));
    }
    void SetCopyPhase(TEPhase Phase) {
        auto* phase = qobject_cast<TCustomCalcMultiSwitch*>(
            Chars.SCMCopy()->CalcItemByName(QStringLiteral("Phase")));
        ASSERT_NE(phase, nullptr);
        phase->SetSwitchStatus(Phase);
    }

    tPQCharacteristics Chars;
    std::unique_ptr<TProbeCurves> Curves;
};

TEST_F(PressureCurvesCharts, FourChartsWithTitlesAndAxisLabelsShareTheWindowByHalves) {
    TProbeCurves& c = *Curves;
    const struct {
        TYRKChart* Chart;
        TYRKLabel* Label;
        const char* Title;
        const char* Axis;
    } charts[] = {
        {c.YRKChartStaticPressure, c.LabelQ1, "Anlagenkennlinien...", "q/q100"},
        {c.YRKChartDynamicPressure, c.LabelQ2, "Druckbetriebskennlinien...", "h/h100"},
        {c.YRKChartCharacteristics, c.LabelQ3, "Durchflussbetriebskennlinien...", "h/h100"},
        {c.YRKChartModifiers, c.LabelQ4, "Ventilfaktoren, Schallbetriebskennlinien...", "h/h100"},
    };
    c.resize(1201, 901);
    c.show();
    QApplication::processEvents();
    const QWidget* main = c.PanelClient();
    EXPECT_EQ(c.PanelLeft->width(), main->width() / 2);
    EXPECT_EQ(c.PanelLeftTop->height(), main->height() / 2);
    EXPECT_EQ(c.PanelRightTop->height(), main->height() / 2);
    EXPECT_TRUE(c.PanelLeftTop->isAncestorOf(c.YRKChartStaticPressure));
    EXPECT_TRUE(c.PanelRightTop->isAncestorOf(c.YRKChartDynamicPressure));
    EXPECT_TRUE(c.PanelRightBottom->isAncestorOf(c.YRKChartCharacteristics));
    EXPECT_TRUE(c.PanelLeftBottom->isAncestorOf(c.YRKChartModifiers));
    for (const auto& chart : charts) {
        EXPECT_EQ(chart.Chart->chart()->title(), QLatin1String(chart.Title));
        EXPECT_EQ(chart.Label->text(), QLatin1String(chart.Axis));
        TFormPressureCurves::PositionAxisLabel(chart.Chart, chart.Label);
        const int w = chart.Chart->width(), h = chart.Chart->height();
        EXPECT_EQ(chart.Label->x(), w - chart.Label->width() - w * 3 / 100) << chart.Title;
        EXPECT_EQ(chart.Label->y(), h - chart.Label->height() - h * 3 / 100) << chart.Title;
    }
}

TEST_F(PressureCurvesCharts, ALiquidFillsItsCurvesAndMarksItsOperatingPoint) {
    Curves->Show(&Chars);
    TProbeCurves& c = *Curves;
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    ASSERT_EQ(c.PQCharacteristics(), &Chars);
    const int32_t valid = ValidPoints();
    ASSERT_GT(valid, 50);
    EXPECT_EQ(c.SeriesP1overQ->count(), valid);
    EXPECT_EQ(c.SeriesKvOverH->count(), valid);
    // Normalised by the extremes of the characteristic.
    EXPECT_NEAR(c.SeriesKvOverH->at(c.SeriesKvOverH->count() - 1).y(), 1, 1e-9);
    EXPECT_NEAR(c.SeriesKvOverH->at(c.SeriesKvOverH->count() - 1).x(), 1, 1e-9);
    for (const QLineSeries* s : {c.SeriesXToverH, c.SeriesFkoverH, c.SeriesMaOverH})
        EXPECT_FALSE(s->isVisible()) << s->objectName().toStdString();
    EXPECT_FALSE(c.SeriesMechDamage->isVisible());
    for (const QLineSeries* s : {c.SeriesFL2overH, c.SeriesZYoverH, c.SeriesKcOverH,
                                 c.SeriesU1overH, c.SeriesU2overH, c.SeriesPv1OverQ})
        EXPECT_TRUE(s->isVisible()) << s->objectName().toStdString();
    // Point 1 on the stroke charts (mirrored) and on the flow chart.
    ASSERT_EQ(c.SeriesOPointsMaster->count(), 1);
    EXPECT_NEAR(c.SeriesOPointsMaster->at(0).x(), double(Chars.HAp1() / 100), 1e-12);
    EXPECT_EQ(c.SeriesOPointsMaster->at(0).y(), 0);
    EXPECT_EQ(YRKExtCtrls::PointLabel(c.SeriesOPointsMaster, 0), QStringLiteral(" 1"));
    for (const QScatterSeries* mirror : {c.SeriesOPoints2, c.SeriesOPoints4}) {
        EXPECT_EQ(mirror->points(), c.SeriesOPointsMaster->points());
        EXPECT_EQ(YRKExtCtrls::PointLabel(mirror, 0), QStringLiteral(" 1"));
    }
    EXPECT_EQ(c.SeriesLaQ3overH->points(), c.SeriesLAQ1overH->points());
    ASSERT_EQ(c.SeriesOPoints1->count(), 1);
    EXPECT_NEAR(c.SeriesOPoints1->at(0).x(), double(Chars.QmAp1() / Chars.MaxQ()), 1e-12);
    // The ruler's clone follows the shown characteristic.
    EXPECT_EQ(c.GetCharSCMClone(), Chars.SCMClone());
    EXPECT_EQ(c.GetMaxQ(), Chars.MaxQ());
}

TEST_F(PressureCurvesCharts, AGasHidesTheLiquidsFactorsAndAnExponentOf14HidesXCh) {
    SetCopyPhase(phGas);
    TCalcParameter* kappa = CopyParam("Kappa1");
    ASSERT_NE(kappa, nullptr);
    const struct {
        Extended Kappa;
        bool XCh;
    } exponents[] = {{1.4004L, false}, {1.3L, true}};
    for (const auto& e : exponents) {
        kappa->OverruleValue(e.Kappa, false);
        Curves->Show(&Chars);
        TProbeCurves& c = *Curves;
        EXPECT_EQ(c.SeriesFkoverH->isVisible(), e.XCh) << double(e.Kappa);
        for (const QLineSeries* s :
             {c.SeriesFL2overH, c.SeriesZYoverH, c.SeriesKcOverH, c.SeriesU1overH, c.SeriesU2overH})
            EXPECT_FALSE(s->isVisible()) << s->objectName().toStdString();
        for (const QLineSeries* s : {c.SeriesXToverH, c.SeriesMaOverH})
            EXPECT_TRUE(s->isVisible()) << s->objectName().toStdString();
        EXPECT_TRUE(c.SeriesMechDamage->isVisible());
        // Water's vapour pressure lies below the inlet pressure.
        EXPECT_TRUE(c.SeriesPv1OverQ->isVisible());
    }
    // Without a vapour pressure below p1 a gas shows none.
    for (int32_t i = 0; i < tPQCharacteristics::cPositions; ++i)
        Chars.Position(i).pv1 = MathUtil::NA();
    ASSERT_FALSE(Chars.IsP1NearPv());
    Curves->Show(&Chars);
    EXPECT_FALSE(Curves->SeriesPv1OverQ->isVisible());
    EXPECT_FALSE(Curves->SeriesPv1OverH->isVisible());
}

TEST_F(PressureCurvesCharts, XFchShowsAboveOnePercentAndFlashingRenamesTheChokedBand) {
    for (int32_t i = 0; i < tPQCharacteristics::cPositions; ++i) {
        tAStrokePos& pos = Chars.Position(i);
        pos.kcStar = MathUtil::NA();
        pos.flStar = IsAvail(pos.fl2) ? pos.fl2 * 1.005L : MathUtil::NA();
    }
    Curves->Show(&Chars);
    EXPECT_FALSE(Curves->SeriesFL2StarOverH->isVisible());
    EXPECT_EQ(Curves->SeriesChoked->name(), QStringLiteral("Kavitation"));
    ASSERT_TRUE(IsAvail(Chars.Position(30).fl2));
    Chars.Position(30).flStar = Chars.Position(30).fl2 * 1.0101L;
    Chars.Position(50).FlowState = fsFlashing;
    Curves->Show(&Chars);
    EXPECT_TRUE(Curves->SeriesFL2StarOverH->isVisible());
    EXPECT_EQ(Curves->SeriesChoked->name(), QStringLiteral("Kavitation / Flashing"));
    EXPECT_EQ(Curves->SeriesChoked2->name(), QStringLiteral("Kavitation / Flashing"));
    EXPECT_TRUE(Chars.FlashingArea());
    // The flashing point lies in the choked band, its neighbours not.
    const QList<QPointF> band = Curves->SeriesChoked->Points();
    bool onAt50 = false;
    for (const QPointF& p : band)
        if (std::fabs(p.x() - Chars.Position(50).h / 100) < 1e-12) onAt50 = p.y() > 0;
    EXPECT_TRUE(onAt50);
}

TEST_F(PressureCurvesCharts, AKvBeyondTheCurvesKeepsOnlyTheFlowMarkerAndTheSuggestedSizeIsO) {
    tPQCharacteristicsProbe probe(Chars);
    const Extended kv = CopyParam("kv")->GetCalcValue();
    ASSERT_TRUE(IsAvail(kv));
    probe.SetMaxKv(kv * 0.9L);
    probe.SetHSuggOpt(60);
    CopyParam("KvsSuggOpt")->SetValue(kv * 0.5L);
    Curves->Show(&Chars);
    EXPECT_EQ(Curves->SeriesOPointsMaster->count(), 0);
    EXPECT_EQ(Curves->SeriesOPoints4->count(), 0);
    EXPECT_EQ(Curves->SeriesOPoints1->count(), 1);
    ASSERT_EQ(Curves->SeriesSugKvs->count(), 1);
    EXPECT_NEAR(Curves->SeriesSugKvs->at(0).x(), 0.6, 1e-12);
    EXPECT_EQ(YRKExtCtrls::PointLabel(Curves->SeriesSugKvs, 0), QStringLiteral("O"));
}

TEST_F(PressureCurvesCharts, WithoutValidPointsOnlyTheMarkersAreDrawn) {
    for (int32_t i = 0; i < tPQCharacteristics::cPositions; ++i)
        Chars.Position(i).Valid = false;
    Curves->Show(&Chars);
    const QList<QAbstractSeries*> markers{Curves->SeriesOPoints1, Curves->SeriesOPoints2,
                                          Curves->SeriesOPoints4, Curves->SeriesOPointsMaster,
                                          Curves->SeriesSugKvs};
    for (QAbstractSeries* s : Curves->AllSeries()) {
        if (markers.contains(s)) continue;
        const auto* band = dynamic_cast<const TBandSeries*>(s);
        const auto* line = qobject_cast<const QXYSeries*>(s);
        EXPECT_EQ(band ? band->Points().size() : line->count(), 0) << s->objectName().toStdString();
    }
    EXPECT_EQ(Curves->SeriesOPointsMaster->count(), 1);
    EXPECT_EQ(Curves->SeriesOPoints1->count(), 1);
    EXPECT_TRUE(Boxes.isEmpty());
}

TEST_F(PressureCurvesCharts, AFailingPointIsReportedAndTheOthersAreDrawn) {
    Curves->FailAt = 50;
    ASSERT_TRUE(Chars.Position(50).Valid);
    Curves->Show(&Chars);
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("Error initializing curves. Index: 50, Error: Testfehler"));
    EXPECT_EQ(Curves->SeriesKvOverH->count(), ValidPoints() - 1);
}

TEST_F(PressureCurvesCharts, AGainMaximumOfZeroLeavesTheGainSeriesEmpty) {
    tPQCharacteristicsProbe(Chars).SetGainMaxima(0);
    Curves->Show(&Chars);
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(u'\n').toStdString();
    for (const QLineSeries* s :
         {Curves->SeriesDQOverQ, Curves->SeriesDQoverH, Curves->Seriesdq2dhoverh,
          Curves->Seriesdp1dhOverH, Curves->SeriesddpdhOverQ})
        EXPECT_EQ(s->count(), 0) << s->objectName().toStdString();
    EXPECT_EQ(Curves->SeriesKvOverH->count(), ValidPoints());
}

TEST_F(PressureCurvesCharts, ADatabaseValveNamesMakerSeriesAndEntryInItsHint) {
    TCustomSCM3ControlValves* copy = Chars.SCMCopy();
    const struct {
        const char* Name;
        const char* Text;
    } texts[] = {{"VManufacturer", "Hersteller A"},
                 {"VSeries", "Baureihe B"},
                 {"OnlyFittingValves", "Ventil C"}};
    auto* fromDatabase =
        qobject_cast<TCalcSwitch*>(copy->CalcItemByName(QStringLiteral("ValveFromDatabase")));
    ASSERT_NE(fromDatabase, nullptr);
    fromDatabase->SetChecked(true);
    for (const auto& t : texts) {
        auto* item = qobject_cast<TDataMultiSwitch*>(copy->CalcItemByName(QLatin1String(t.Name)));
        ASSERT_NE(item, nullptr) << t.Name;
        item->SetTextOnly(QLatin1String(t.Text));
    }
    Curves->SetToolbarTexts(copy);
    EXPECT_EQ(Curves->dxBarStaticValve->text(), QStringLiteral("Ventil C"));
    EXPECT_EQ(Curves->dxBarStaticValve->toolTip(),
              QStringLiteral("Hersteller A, Baureihe B, Ventil C"));
}

TEST_F(PressureCurvesCharts, AfterALanguageChangeTheTitlesAreTranslatedAgain) {
    Curves->Show(&Chars);
    Rtl::SetTranslator([](const QString& Text) {
        if (Text == QStringLiteral("Anlagenkennlinien..."))
            return QStringLiteral("Plant curves...");
        if (Text == QString::fromUtf8("\u2202q/\u2202h")) return QStringLiteral("dq/dh");
        if (Text == QStringLiteral("h/h100")) return QStringLiteral("h/h100 (stroke)");
        return Text;
    });
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(Curves.get(), &change);
    Rtl::SetTranslator({});
    EXPECT_EQ(Curves->YRKChartStaticPressure->chart()->title(), QStringLiteral("Plant curves..."));
    EXPECT_EQ(Curves->SeriesDQOverQ->name(), QStringLiteral("dq/dh"));
    EXPECT_EQ(Curves->SeriesDQoverH->name(), QStringLiteral("dq/dh"));
    EXPECT_EQ(Curves->LabelQ2->text(), QStringLiteral("h/h100 (stroke)"));
    QApplication::sendEvent(Curves.get(), &change);
    EXPECT_EQ(Curves->YRKChartStaticPressure->chart()->title(),
              QStringLiteral("Anlagenkennlinien..."));
}

// A picture of the module window's own curves window for a look at the
// layout (not compared, not committed).
TEST_F(PressureCurvesCharts, PictureOfTheWaterCase) {
    Window->CalcGraphics(false, true);
    TFormPressureCurves* curves = Window->FormPressureCurves();
    ASSERT_NE(curves, nullptr);
    ASSERT_NE(curves->PQCharacteristics(), nullptr);
    curves->resize(1400, 1000);
    curves->show();
    curves->SetRulerH(60);
    QApplication::processEvents();
    const QString folder = qEnvironmentVariableIsEmpty("FLUVON_ARTEFACT_DIR")
                               ? QDir::temp().filePath(QStringLiteral("fluvon-artefacts"))
                               : qEnvironmentVariable("FLUVON_ARTEFACT_DIR");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QImage image = curves->grab().toImage();
    EXPECT_EQ(image.size(), curves->size());
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("PressureCurves.png"))));
    EXPECT_FALSE(curves->dxBarStaticValve->text().isEmpty());
}

// Water with air: the liquid's factors and velocities show, and the air's
// exponent of 1.4 gives no choked-flow factor of its own.
TEST(PressureCurvesTwoPhase, TheLiquidsCurvesShowAndAnExponentOf14HidesXCh) {
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& C) {
        boxes.append(C.Text);
        return mrOk;
    });
    const auto unhook = qScopeGuard([] { YRKComCtrls::SetMessageDlgHook({}); });
    ControlValvesLibrary::Initialize();
    TCalcMessageContainer container;
    TSCMCVMixPhase document;
    document.SetCalcMessages(&container);
    document.SetActive(true);
    const auto inactive = qScopeGuard([&document] {
        document.SetActive(false);
        document.SetCalcMessages(nullptr);
    });
    ASSERT_TRUE(ControlValveTest::SetAirInWater(document));
    document.CalculateQmin();
    document.CalculateQMax(false);
    tPQCharacteristics chars;
    ASSERT_TRUE(chars.Init(&document));
    ASSERT_TRUE(chars.CalculateCurves(QStringLiteral("Test"), true));
    auto* kappa =
        qobject_cast<TCalcParameter*>(UPQCharacteristics::ItemOf(chars.SCMCopy(), "Kappa1V"));
    ASSERT_NE(kappa, nullptr);
    EXPECT_NEAR(double(kappa->GetValue()), 1.4, 1e-9);
    boxes.clear();
    {
        TProbeCurves curves;
        curves.Show(&chars);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        EXPECT_GT(curves.SeriesKvOverH->count(), 50);
        for (const QLineSeries* s :
             {curves.SeriesFL2overH, curves.SeriesZYoverH, curves.SeriesKcOverH,
              curves.SeriesU1overH, curves.SeriesXToverH, curves.SeriesPv1OverQ})
            EXPECT_TRUE(s->isVisible()) << s->objectName().toStdString();
        EXPECT_TRUE(curves.SeriesMechDamage->isVisible());
        EXPECT_FALSE(curves.SeriesMaOverH->isVisible());
        EXPECT_FALSE(curves.SeriesFkoverH->isVisible());
    }
}

} // namespace

TEST(PressureCurvesMedia, ATwoPhaseMediumOfPhase5NamesLiquidAndVapour) {
    ControlValvesLibrary::Initialize();
    TSCMCVMixPhase document;
    const struct {
        const char* Name;
        const char* Text;
    } names[] = {{"Fluidname", "Wasser"}, {"FluidnameV", "Luft"}};
    for (const auto& n : names) {
        auto* item = qobject_cast<TDataMultiSwitch*>(UPQCharacteristics::ItemOf(&document, n.Name));
        ASSERT_NE(item, nullptr) << n.Name;
        item->SetTextOnly(QLatin1String(n.Text));
    }
    auto* phase =
        qobject_cast<TCustomCalcMultiSwitch*>(UPQCharacteristics::ItemOf(&document, "Phase"));
    ASSERT_NE(phase, nullptr);
    const struct {
        TEPhase Phase;
        const char* Name;
    } cases[] = {{phMixPhaseG, "Wasser / Luft"}, {phMixPhaseV, "Wasser"}};
    for (const auto& c : cases) {
        phase->SetSwitchStatus(c.Phase);
        EXPECT_EQ(TFormPressureCurves::GetFluidNameOf(&document), QLatin1String(c.Name));
    }
    const QStringList hint = TFormPressureCurves::GetFluidHintOf(&document).split(u'\n');
    ASSERT_EQ(hint.size(), 2);
    EXPECT_TRUE(hint[0].endsWith(QStringLiteral(": Wasser")));
    EXPECT_TRUE(hint[1].endsWith(QStringLiteral(": Luft")));
}
