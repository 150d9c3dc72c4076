// The depressurisation curves: the twelve values of the time ruler, each
// curve read through its own point search, a value that cannot be read
// left undefined, the mass flow moving to the right axis while the sound
// level is hidden, the pressure axis from absolute zero in a gauge unit,
// and the ruler-position window with its detail level, units and place.
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/PointSeries.h"
#include "tests/windows/depressure/DepressureCurvesFixture.h"
#include "windows/depressure/fRulerPosDepressure.h"

#include <QLineSeries>

#include <gtest/gtest.h>

#include <stdexcept>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

// The value of Series at time T, interpolated between its points.
double At(const TPointSeries& Series, Extended T) {
    for (int32_t i = 0; i + 1 < Series.Count(); ++i)
        if (Series.XValue(i) <= T && T <= Series.XValue(i + 1)) {
            const Extended x0 = Series.XValue(i), x1 = Series.XValue(i + 1);
            if (x0 == x1) return double(Series.YValue(i));
            return double(Series.YValue(i) +
                          (Series.YValue(i + 1) - Series.YValue(i)) * (T - x0) / (x1 - x0));
        }
    return double(Series.YValue(Series.Count() - 1));
}

void ExpectClose(Extended Actual, double Expected, const char* What) {
    ASSERT_TRUE(IsAvail(Actual)) << What;
    EXPECT_NEAR(double(Actual), Expected, 1e-9 * std::max(1.0, std::abs(Expected))) << What;
}

TEST_F(DepressureCurves, TheTwelveValuesAtTheRuler) {
    tDepressureRuler* ruler = Curves->Ruler();
    TSCMDepressure* copy = Copy();
    ASSERT_GT(copy->GetSeriesp1().Count(), 10);
    EXPECT_EQ(C->GetTMax(), copy->GetSeriesp1().MaxXValue());
    Curves->SetRulerH(37);
    Curves->ActualizeRulerValues();
    const Extended t = ruler->te();
    EXPECT_NEAR(double(t), double(C->GetTMax() * 37 / 100), 1e-12);
    const double top = double(copy->GetSeriesp1().MaxYValue());
    const double qmMax = double(Parameter("qmMax", copy)->GetCalcValue());
    const double kvs = double(Parameter("Kvs", copy)->GetCalcValue());
    ASSERT_TRUE(IsAvail(qmMax) && IsAvail(kvs));

    fDepressChart2::tCMRuler* r = C->CMRuler();
    ExpectClose(r->te()->GetValue(), double(t), "te");
    ExpectClose(r->p1()->GetValue(), At(copy->GetSeriesp1(), t), "p1");
    ExpectClose(r->p2()->GetValue(), At(copy->GetSeriesp2(), t), "p2");
    ExpectClose(r->p1v()->GetValue(), At(copy->GetSeriesp1v(), t), "p1v");
    ExpectClose(r->p2v()->GetValue(), At(copy->GetSeriesp2v(), t), "p2v");
    ExpectClose(r->p2c()->GetValue(), At(copy->GetSeriesDpc(), t), "p2c");
    ExpectClose(r->LpAa()->GetValue(), At(copy->GetSeriesLpAa(), t), "LpAa");
    ExpectClose(r->t1()->GetValue(), At(copy->GetSeriest1(), t) - 273.15, "t1");
    ExpectClose(r->t2()->GetValue(), At(copy->GetSeriest2(), t) - 273.15, "t2");
    ExpectClose(r->qm()->GetValue(), At(copy->GetSeriesqm(), t) * qmMax / top, "qm");
    ExpectClose(r->kv()->GetValue(), At(copy->GetSerieskv(), t) * kvs / top, "kv");
    ExpectClose(r->Ma()->GetValue(), At(copy->GetSeriesMa(), t) / top, "Ma");
    // At the start the vessel pressure is the one entered.
    Curves->SetRulerH(0);
    Curves->ActualizeRulerValues();
    ExpectClose(r->p1()->GetValue(), 10, "p1 at 0");
}

TEST_F(DepressureCurves, EachCurveFindsItsOwnPoint) {
    tDepressureRuler* ruler = Curves->Ruler();
    // A curve of three points over the time range, y = 2·t.
    const Extended tMax = C->GetTMax();
    TPointSeries few;
    few.Add(0, 0);
    few.Add(tMax / 3, 2 * tMax / 3);
    few.Add(tMax, 2 * tMax);
    for (double percent : {0.0, 12.5, 33.0, 50.0, 81.0, 100.0}) {
        Curves->SetRulerH(percent);
        ExpectClose(ruler->GetAnyYValue(few), double(2 * ruler->te()), "few points");
        Extended fraction = -1;
        const int32_t i = ruler->GetIndex(few, fraction);
        EXPECT_LE(few.XValue(i), ruler->te()) << percent;
        EXPECT_GE(fraction, 0) << percent;
    }
    // A curve without points, or copies without valid curves: no value.
    EXPECT_TRUE(IsNA(ruler->GetAnyYValue(TPointSeries())));
    tDepressureRuler unset(C.get());
    EXPECT_TRUE(IsNA(unset.GetAnyYValue(few)));
}

// Reads the vessel pressure as a curve that cannot be read.
class TFailingRuler : public tDepressureRuler {
public:
    using tDepressureRuler::tDepressureRuler;
    Extended p1() const override { throw std::runtime_error("unreadable"); }
};

TEST_F(DepressureCurves, AValueThatCannotBeReadIsUndefinedAndTheOthersAreRead) {
    TFailingRuler ruler(C.get());
    ruler.SetPosition(50);
    ruler.DoActualizeValues();
    fDepressChart2::tCMRuler* r = C->CMRuler();
    EXPECT_TRUE(IsNA(r->p1()->GetValue()));
    for (TOutputParameter* p : {r->te(), r->p2(), r->p1v(), r->qm(), r->LpAa(), r->t1()})
        EXPECT_TRUE(IsAvail(p->GetValue())) << p->GetShortCaption().toStdString();
}

TEST_F(DepressureCurves, TheMassFlowTakesTheRightAxisWhileTheSoundLevelIsHidden) {
    TYRKChart* chart = Curves->YRKChart;
    EXPECT_EQ(chart->RightAxis()->titleText(), QStringLiteral("LpAe [dB(A)]"));
    EXPECT_TRUE(Curves->Seriesqm->attachedAxes().contains(chart->LeftAxis()));
    // As the series choice leaves it.
    Curves->SeriesLpAa->setVisible(false);
    Curves->CurvesSelected();
    EXPECT_TRUE(Curves->Seriesqm->attachedAxes().contains(chart->RightAxis()));
    EXPECT_FALSE(Curves->Seriesqm->attachedAxes().contains(chart->LeftAxis()));
    EXPECT_EQ(chart->RightAxis()->titleText(), QStringLiteral("qm [kg/h]"));
    // In its own unit, not scaled to the pressures.
    const TPointSeries* right = Copy()->GetSeriesQmRightDisplay();
    ASSERT_EQ(Curves->Seriesqm->count(), right->Count());
    EXPECT_NEAR(Curves->Seriesqm->at(1).y(), double(right->YValue(1)), 1e-9);
    // Drawn again, it stays there.
    Curves->SelectCharacteristic(C.get(), true);
    EXPECT_TRUE(Curves->Seriesqm->attachedAxes().contains(chart->RightAxis()));
    EXPECT_EQ(chart->RightAxis()->titleText(), QStringLiteral("qm [kg/h]"));

    Curves->SeriesLpAa->setVisible(true);
    Curves->CurvesSelected();
    EXPECT_TRUE(Curves->Seriesqm->attachedAxes().contains(chart->LeftAxis()));
    EXPECT_EQ(chart->RightAxis()->titleText(), QStringLiteral("LpAe [dB(A)]"));
    EXPECT_NEAR(Curves->Seriesqm->at(1).y(),
                double(Copy()->GetSeriesQmDisplay()->YValue(1)), 1e-9);
}

TEST_F(DepressureCurves, SeriesStartHiddenOrShownAsDesigned) {
    EXPECT_FALSE(Curves->Seriest1->isVisible());
    EXPECT_FALSE(Curves->Seriest2->isVisible());
    EXPECT_FALSE(Curves->Serieskv->isVisible());
    EXPECT_TRUE(Curves->Seriesp1->isVisible());
    EXPECT_EQ(Curves->YRKChart->SeriesAt(10), Curves->Seriesp1);
    EXPECT_EQ(Curves->YRKChart->SeriesAt(4)->name(), QStringLiteral("p1v-Δpc"));
    EXPECT_EQ(Curves->Seriesp1->count(), Copy()->GetSeriesp1().Count());
    EXPECT_EQ(Curves->YRKChart->LeftAxis()->titleText(), QStringLiteral("p [bar(a)]"));
    EXPECT_EQ(Curves->YRKChart->BottomAxis()->titleText(), QStringLiteral("t [s]"));
    EXPECT_EQ(Curves->YRKChart->LeftAxis()->Minimum(), 0);
}

// The unit number of the gauge bar among the pressure units of P.
int32_t GaugeBar(TCalcParameter* P) {
    const int32_t kept = P->GetCalcUnitNo();
    int32_t found = -1;
    for (int32_t i = 0; i < 40 && found < 0; ++i) {
        P->SetCalcUnitNo(i);
        if (P->GetCalcUnitNo() == i && P->GetCalcUnitName() == QStringLiteral("bar(g)")) found = i;
    }
    P->SetCalcUnitNo(kept);
    return found;
}

TEST_F(DepressureCurves, APressureUnitChosenInTheRulerWindowRedrawsAtOnce) {
    Curves->SetShowRuler(true);
    TFormRulerPosDepressure* pos = Curves->FormRulerPos();
    ASSERT_EQ(pos->CalcSourceRuler()->GetLinkedCalcModule(), C->CMRuler());
    fDepressChart2::tCMRuler* r = C->CMRuler();
    const int32_t gauge = GaugeBar(r->p1());
    ASSERT_GE(gauge, 0);
    // As the field's unit button sets it.
    r->p1()->SetCalcUnitNo(gauge);
    EXPECT_EQ(Parameter("p1V1", Copy())->GetCalcUnitNo(), gauge);
    EXPECT_EQ(r->p2c()->GetCalcUnitNo(), gauge);
    // The chart is drawn in the new unit at once: the axis from absolute zero.
    EXPECT_EQ(Curves->YRKChart->LeftAxis()->titleText(), QStringLiteral("p [bar(g)]"));
    EXPECT_NEAR(double(Curves->YRKChart->LeftAxis()->Minimum()), -1.01325, 1e-9);
    EXPECT_NEAR(Curves->Seriesp1->at(0).y(), 10 - 1.01325, 1e-9);
    // The module window's document keeps its unit.
    EXPECT_NE(Parameter("p1V1")->GetCalcUnitNo(), gauge);
}

TEST_F(DepressureCurves, StatusPanelsFollowTheRulerAndTheActiveCurve) {
    Curves->SetRulerH(50);
    fDepressChart2::tCMRuler* r = C->CMRuler();
    EXPECT_EQ(Curves->PanelText(1), QStringLiteral("tE = ") + r->te()->GetDisplayText() +
                                        QStringLiteral(" ") + r->te()->GetCalcUnitName());
    const struct {
        int32_t Curve;
        TOutputParameter* Value;
    } cases[] = {{10, r->p1()}, {9, r->p2()}, {7, r->qm()}, {6, r->LpAa()}, {4, r->p2c()},
                 {2, r->Ma()}};
    for (const auto& c : cases) {
        Curves->YRKChart->SetActiveCurveNo(c.Curve);
        Curves->ActualizeRulerValues();
        EXPECT_EQ(Curves->PanelText(2), c.Value->GetHint(ahShort) + QStringLiteral(" = ") +
                                            c.Value->GetDisplayText() + QStringLiteral(" ") +
                                            c.Value->GetCalcUnitName())
            << c.Curve;
    }
    // t2 is not drawn at this detail level: no "t2 =  °C" of a curve one cannot see.
    ASSERT_FALSE(Curves->Seriest2->isVisible());
    Curves->YRKChart->SetActiveCurveNo(0);
    Curves->ActualizeRulerValues();
    EXPECT_EQ(Curves->PanelText(2), QString());
}

// The pressures share one axis: no two of them are drawn alike.
TEST_F(DepressureCurves, EveryPressureCurveHasAColourOrStyleOfItsOwn) {
    const QLineSeries* const pressures[] = {Curves->Seriesp1, Curves->Seriesp2, Curves->Seriesp1v,
                                            Curves->Seriesp2v, Curves->SeriesDpc};
    for (const QLineSeries* a : pressures)
        for (const QLineSeries* b : pressures)
            if (a != b)
                EXPECT_FALSE(a->pen().color() == b->pen().color() && a->pen().style() == b->pen().style())
                    << a->name().toStdString() << " and " << b->name().toStdString();
}

TEST_F(DepressureCurves, TheTemperaturesShowOnlyAtTheHighDetailLevel) {
    Curves->SetShowRuler(true);
    TFormRulerPosDepressure* pos = Curves->FormRulerPos();
    QStringList names;
    for (TCalcNumContainer* field : pos->Fields()) names << field->CalcItemName();
    EXPECT_EQ(names, (QStringList{"te", "p1", "p2", "qm", "kv", "LpAa", "p1v", "p2v", "p2c", "Ma",
                                  "t1", "t2"}));
    auto shown = [pos](const char* Name) {
        return pos->Field(QLatin1String(Name))->isVisibleTo(pos);
    };
    pos->AutoAlignGroupBox1->SetDetailLevel(dlLow);
    EXPECT_TRUE(shown("p1"));
    EXPECT_FALSE(shown("t1"));
    EXPECT_FALSE(shown("t2"));
    pos->AutoAlignGroupBox1->SetDetailLevel(dlHigh);
    EXPECT_TRUE(shown("t1"));
    EXPECT_TRUE(shown("t2"));
}

TEST_F(DepressureCurves, TheRulerWindowKeepsItsPlaceAndSwitchesTheDisplayOffWhenClosed) {
    TFormRulerPosDepressure* pos = Curves->FormRulerPos();
    EXPECT_TRUE(pos->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(pos->SavePos(), spMove);
    EXPECT_EQ(pos->SaveSize(), ssSize);
    Curves->SetShowRuler(true);
    EXPECT_TRUE(pos->isVisible());
    pos->close();
    EXPECT_FALSE(Curves->ShowRuler());
    EXPECT_FALSE(Curves->ActionShowRulerValues->isChecked());
    EXPECT_EQ(pos->CalcSourceRuler()->GetLinkedCalcModule(), nullptr);
}

TEST(DepressureRulerWindow, StartsAtItsDesignedSize) {
    TFormDepressureCurves curves;
    TFormRulerPosDepressure* pos = curves.FormRulerPos();
    EXPECT_EQ(pos->size(), QSize(pos->Scale(262), pos->Scale(344)));
    EXPECT_EQ(curves.GetTitle(), QStringLiteral("Entspannungskennlinien"));
}

} // namespace
