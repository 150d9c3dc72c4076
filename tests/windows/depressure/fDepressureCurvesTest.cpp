// The depressurisation curves: the twelve values of the time ruler, each
// curve read through its own point search, a value that cannot be read
// left undefined, each quantity on an axis of its own in its unit, the
// legend naming what is drawn, the pressure axis from absolute zero in a
// gauge unit, and the ruler-position window with its detail level, units
// and place.
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/PointSeries.h"
#include "tests/windows/depressure/DepressureCurvesFixture.h"
#include "windows/depressure/fRulerPosDepressure.h"

#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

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

// The vertical axis a curve is drawn against; none, or more than one, is a fault.
TYRKChartAxis* AxisOf(QLineSeries* Series) {
    TYRKChartAxis* found = nullptr;
    for (QAbstractAxis* axis : Series->attachedAxes())
        if (axis->orientation() == Qt::Vertical) {
            if (found) return nullptr;
            found = qobject_cast<TYRKChartAxis*>(axis);
        }
    return found;
}

// The value the curve draws at X, interpolated between its points.
double DrawnAt(const QLineSeries* Series, double X) {
    const QList<QPointF> points = Series->points();
    for (qsizetype i = 0; i + 1 < points.size(); ++i)
        if (points[i].x() <= X && X <= points[i + 1].x()) {
            const QPointF a = points[i], b = points[i + 1];
            return a.x() == b.x() ? a.y() : a.y() + (b.y() - a.y()) * (X - a.x()) / (b.x() - a.x());
        }
    return points.isEmpty() ? std::nan("") : points.back().y();
}

// Every curve with its axis, the axis title in the fixture's units, the
// symbol its legend row ends with and the ruler value it draws.
struct TCurveCase {
    QLineSeries* Series;
    TYRKChartAxis* Axis;
    const char* Title;
    const char* Symbol;
    TOutputParameter* Value;
};

std::vector<TCurveCase> CurveCases(const TFormDepressureCurves& Curves,
                                   const fDepressChart2::tCMRuler& R) {
    TYRKChart* chart = Curves.YRKChart;
    const char* const pressure = "p [bar(a)]";
    return {{Curves.Seriesp1, chart->LeftAxis(), pressure, "p1", R.p1()},
            {Curves.Seriesp2, chart->LeftAxis(), pressure, "p2", R.p2()},
            {Curves.Seriesp1v, chart->LeftAxis(), pressure, "p1v", R.p1v()},
            {Curves.Seriesp2v, chart->LeftAxis(), pressure, "p2v", R.p2v()},
            {Curves.SeriesDpc, chart->LeftAxis(), pressure, "p1v-Δpc", R.p2c()},
            {Curves.Seriest1, Curves.TemperatureAxis(), "t1, t2 [°C]", "t1", R.t1()},
            {Curves.Seriest2, Curves.TemperatureAxis(), "t1, t2 [°C]", "t2", R.t2()},
            {Curves.Seriesqm, Curves.MassFlowAxis(), "qm [kg/h]", "qm", R.qm()},
            {Curves.Serieskv, Curves.KvAxis(), "kv [Kv]", "kv", R.kv()},
            {Curves.SeriesMa, Curves.MachAxis(), "Ma [-]", "Ma", R.Ma()},
            {Curves.SeriesLpAa, chart->RightAxis(), "LpAe [dB(A)]", "LpAe", R.LpAa()}};
}

TEST_F(DepressureCurves, EachQuantityIsDrawnOnAnAxisOfItsOwnInTheUnitItsTitleNames) {
    const std::vector<TCurveCase> cases = CurveCases(*Curves, *C->CMRuler());
    ASSERT_EQ(cases.size(), size_t(Curves->YRKChart->SeriesCount()));
    // Every curve shown, as the series choice leaves them.
    for (const TCurveCase& c : cases) c.Series->setVisible(true);
    Curves->CurvesSelected();
    Curves->SetRulerH(37);
    Curves->ActualizeRulerValues();
    const double t = double(C->CMRuler()->te()->GetDisplayValue());
    for (const TCurveCase& c : cases) {
        const std::string name = c.Symbol;
        ASSERT_EQ(AxisOf(c.Series), c.Axis) << name;
        EXPECT_TRUE(c.Axis->isVisible()) << name;
        EXPECT_EQ(c.Axis->titleText(), QString::fromUtf8(c.Title)) << name;
        // Drawn in the axis's unit: the curve at the ruler is the value the ruler shows.
        const double expected = double(c.Value->GetDisplayValue());
        EXPECT_NEAR(DrawnAt(c.Series, t), expected, 1e-9 * std::max(1.0, std::abs(expected)))
            << name;
        // And within the axis's range.
        for (const QPointF& p : c.Series->points()) {
            EXPECT_GE(p.y(), double(c.Axis->Minimum()) - 1e-9) << name;
            EXPECT_LE(p.y(), double(c.Axis->Maximum()) + 1e-9) << name;
        }
    }
    // Quantities of their own never share an axis.
    for (const TCurveCase& a : cases)
        for (const TCurveCase& b : cases)
            if (QByteArray(a.Title) != b.Title) EXPECT_NE(a.Axis, b.Axis) << a.Symbol << " " << b.Symbol;
}

TEST_F(DepressureCurves, AnAxisShowsWhileACurveOnItIsShown) {
    TYRKChart* chart = Curves->YRKChart;
    // At the start the temperatures and the flow coefficient are hidden, and their axes.
    EXPECT_FALSE(Curves->TemperatureAxis()->isVisible());
    EXPECT_FALSE(Curves->KvAxis()->isVisible());
    EXPECT_TRUE(Curves->MassFlowAxis()->isVisible());
    EXPECT_TRUE(Curves->MachAxis()->isVisible());
    EXPECT_TRUE(chart->RightAxis()->isVisible());
    // The sound level hidden: its axis goes, the mass flow stays on its own in its unit.
    const double qm = Curves->Seriesqm->at(1).y();
    Curves->SeriesLpAa->setVisible(false);
    Curves->CurvesSelected();
    EXPECT_FALSE(chart->RightAxis()->isVisible());
    EXPECT_EQ(AxisOf(Curves->Seriesqm), Curves->MassFlowAxis());
    EXPECT_EQ(Curves->Seriesqm->at(1).y(), qm);
    // One temperature shown brings the axis over its range; drawn again, it stays.
    Curves->Seriest1->setVisible(true);
    Curves->CurvesSelected();
    Curves->SelectCharacteristic(C.get(), true);
    TYRKChartAxis* temperature = Curves->TemperatureAxis();
    EXPECT_TRUE(temperature->isVisible());
    double lo = 1e300, hi = -1e300;
    for (const QPointF& p : Curves->Seriest1->points()) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
    ASSERT_LT(lo, hi) << "the vessel cools as it empties";
    EXPECT_NEAR(double(temperature->Minimum()), lo, 1e-9);
    EXPECT_NEAR(double(temperature->Maximum()), hi, 1e-9);
    Curves->Seriest1->setVisible(false);
    Curves->CurvesSelected();
    EXPECT_FALSE(temperature->isVisible());
}

TEST_F(DepressureCurves, TheLegendNamesEachQuantityInWordsBeforeItsSymbol) {
    const std::vector<TCurveCase> cases = CurveCases(*Curves, *C->CMRuler());
    QStringList names;
    for (const TCurveCase& c : cases) {
        const QString name = c.Series->name();
        const QString symbol = QStringLiteral(" ") + QString::fromUtf8(c.Symbol);
        ASSERT_TRUE(name.endsWith(symbol)) << name.toStdString();
        const QString caption = name.chopped(symbol.size());
        EXPECT_TRUE(caption.contains(QRegularExpression(QStringLiteral("\\p{L}{5,}"))))
            << name.toStdString();
        const QList<QLegendMarker*> markers =
            Curves->YRKChart->chart()->legend()->markers(c.Series);
        ASSERT_EQ(markers.size(), 1) << name.toStdString();
        EXPECT_EQ(markers[0]->label(), name);
        names << name;
    }
    EXPECT_EQ(names.removeDuplicates(), 0) << names.join(u'|').toStdString();
}

TEST_F(DepressureCurves, SeriesStartHiddenOrShownAsDesigned) {
    EXPECT_FALSE(Curves->Seriest1->isVisible());
    EXPECT_FALSE(Curves->Seriest2->isVisible());
    EXPECT_FALSE(Curves->Serieskv->isVisible());
    EXPECT_TRUE(Curves->Seriesp1->isVisible());
    EXPECT_EQ(Curves->YRKChart->SeriesAt(10), Curves->Seriesp1);
    EXPECT_EQ(Curves->YRKChart->SeriesAt(4), Curves->SeriesDpc);
    EXPECT_EQ(Curves->Seriesp1->count(), Copy()->GetSeriesp1().Count());
    EXPECT_EQ(Curves->YRKChart->LeftAxis()->titleText(), QStringLiteral("p [bar(a)]"));
    EXPECT_EQ(Curves->YRKChart->BottomAxis()->titleText(), QStringLiteral("t [s]"));
    EXPECT_EQ(Curves->YRKChart->LeftAxis()->Minimum(), 0);
}

// The number of the unit named Name among the units of P; -1 without one.
int32_t UnitNamed(TCalcParameter* P, const QString& Name) {
    const int32_t kept = P->GetCalcUnitNo();
    int32_t found = -1;
    for (int32_t i = 0; i < 40 && found < 0; ++i) {
        P->SetCalcUnitNo(i);
        if (P->GetCalcUnitNo() == i && P->GetCalcUnitName() == Name) found = i;
    }
    P->SetCalcUnitNo(kept);
    return found;
}

TEST_F(DepressureCurves, APressureUnitChosenInTheRulerWindowRedrawsAtOnce) {
    Curves->SetShowRuler(true);
    TFormRulerPosDepressure* pos = Curves->FormRulerPos();
    ASSERT_EQ(pos->CalcSourceRuler()->GetLinkedCalcModule(), C->CMRuler());
    fDepressChart2::tCMRuler* r = C->CMRuler();
    const int32_t gauge = UnitNamed(r->p1(), QStringLiteral("bar(g)"));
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

    // The mass flow's axis as well, its values divided by 3600.
    const double perHour = Curves->Seriesqm->at(1).y();
    const int32_t perSecond = UnitNamed(r->qm(), QStringLiteral("kg/s"));
    ASSERT_GE(perSecond, 0);
    r->qm()->SetCalcUnitNo(perSecond);
    EXPECT_EQ(Curves->MassFlowAxis()->titleText(), QStringLiteral("qm [kg/s]"));
    EXPECT_NEAR(Curves->Seriesqm->at(1).y(), perHour / 3600, 1e-12 * perHour);
}

TEST_F(DepressureCurves, StatusPanelsFollowTheRulerAndTheActiveCurve) {
    Curves->SetRulerH(50);
    fDepressChart2::tCMRuler* r = C->CMRuler();
    // At the start the line reads the vessel pressure, a curve that is drawn.
    Curves->ActualizeRulerValues();
    EXPECT_EQ(Curves->PanelText(2), r->p1()->GetHint(ahShort) + QStringLiteral(" = ") +
                                        r->p1()->GetDisplayText() + QStringLiteral(" ") +
                                        r->p1()->GetCalcUnitName());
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

// Distance of two colours in RGB.
double Apart(const QColor& A, const QColor& B) {
    return std::hypot(A.red() - B.red(), A.green() - B.green(), A.blue() - B.blue());
}

// No two curves are drawn alike: the legend shows only their colours, so
// each has one that is told apart from every other's.
TEST_F(DepressureCurves, EveryCurveHasAColourOfItsOwn) {
    const std::vector<TCurveCase> cases = CurveCases(*Curves, *C->CMRuler());
    for (const TCurveCase& a : cases)
        for (const TCurveCase& b : cases) {
            if (a.Series == b.Series) continue;
            EXPECT_GT(Apart(a.Series->pen().color(), b.Series->pen().color()), 80)
                << a.Symbol << " and " << b.Symbol;
        }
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
