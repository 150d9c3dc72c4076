// The torque chart window: the curves from the values set, titles, scaling,
// styles, arrows, the stored view options, printing and the one instance.
#include "modules/actuatedvalves/fAVChart.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/UPrintables.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcUnit.h"
#include "tests/shared/ArtefactFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <gtest/gtest.h>

#include <memory>

using MathUtil::NA;

namespace {

using namespace uRegisterOptions;

// Removes the four stored view options, so that a window made afterwards starts from the defaults
// and not from what another test or an earlier run has left.
void ClearOptions() {
    for (teFQRegistryFields f :
         {ofDynamicScale, ofAlwaysShowFlange, ofUseInvertedAxis, ofUseRPStyle})
        DeleteValueInRegistry(rkActuatedValve, f);
}

// Taking the common base class lets one helper serve the line curves, the scatter arrows and the
// border lines of the area series.
QList<QPointF> Points(const QXYSeries* Series) {
    return Series->points();
}

struct AVChart : ::testing::Test {
    // The options have to be cleared before the window is made, because its constructor already
    // reads them. The unit is set to N·m so that a torque of 40 is also drawn at 40.
    AVChart() {
        ClearOptions();
        Form = std::make_unique<TFormAVChart>();
        Form->SetTorqueUnitNo(TCalcUnits(qTorque).UnitNoByName(QStringLiteral("N·m")));
    }
    // The window goes first, since it writes its view options back when it is freed. Clearing them
    // before that would leave the values of this test stored.
    ~AVChart() override {
        Form.reset();
        ClearOptions();
    }

    // A spring-return rack-and-pinion actuator with torques from 20 to 100 Nm.
    void Pneumatic(teFailSafe FailSafe) {
        Form->SetAType(atRackAndPinion);
        Form->SetActing(actSpring);
        Form->SetSTS(100);
        Form->SetSTR(60);
        Form->SetSTE(50);
        Form->SetSTSmax(100);
        Form->SetSTRmax(80);
        Form->SetSTEmax(70);
        Form->SetATS(90);
        Form->SetATR(70);
        Form->SetATE(80);
        Form->SetATSmax(95);
        Form->SetATRmax(75);
        Form->SetATEmax(85);
        // The required running torque of 20 is the smallest value and the 100 of STS and STSmax
        // the largest. The scaling test relies on this span, so changing these numbers changes its
        // expected axis limits.
        Form->SetSTSReq(40);
        Form->SetSTRReq(20);
        Form->SetSTEReq(30);
        Form->SetATSReq(45);
        Form->SetATRReq(25);
        Form->SetATEReq(35);
        Form->SetDesDriveMedium(drPneumatic);
        Form->SetFailSafe(FailSafe);
        // Brings the torques into the curves. A test that changes a torque after this has to call
        // it again before looking at the points.
        Form->ActualizeValues();
    }

    std::unique_ptr<TFormAVChart> Form;
};

TEST_F(AVChart, NoDriveMediumLeavesBothChartsEmpty) {
    Pneumatic(fsFC);
    Form->SetMAST(300);
    Form->ActualizeValues();
    // The curve must have points first, otherwise the counts of 0 further down would prove
    // nothing.
    ASSERT_GT(Form->SeriesTopVT()->count(), 0);
    Form->SetDesDriveMedium(drNA);
    Form->ActualizeValues();
    // An area series is not a QXYSeries, so the cast passes over it. The adjustable ranges are
    // therefore checked on their own after the loop.
    for (TYRKChart* chart : {Form->YRKChartTop(), Form->YRKChartBottom()})
        for (QAbstractSeries* s : chart->Series())
            if (auto* xy = qobject_cast<QXYSeries*>(s)) {
                EXPECT_EQ(xy->count(), 0) << s->objectName().toStdString();
            }
    EXPECT_EQ(Form->SeriesTopAdjustable()->upperSeries()->count(), 0);
    EXPECT_EQ(Form->SeriesBottomAdjustable()->upperSeries()->count(), 0);
}

TEST_F(AVChart, CurvesHaveAtMost21PositivePointsAndTheValveProfileItsAngles) {
    Pneumatic(fsFC);
    for (QLineSeries* s : {Form->SeriesTopST(), Form->SeriesTopSTmax(), Form->SeriesBottomAT(),
                           Form->SeriesBottomATmax()}) {
        EXPECT_TRUE(Form->LegendShown(s));
        EXPECT_GT(s->count(), 0);
        // Positive points matter because the left axis can be logarithmic, and such an axis has no
        // place for zero or less.
        EXPECT_LE(s->count(), 21);
        for (const QPointF& p : Points(s))
            EXPECT_GT(p.y(), 0);
    }
    // A zero torque at one end removes the points that are not positive.
    Form->SetSTE(0);
    Form->SetSTR(0);
    Form->ActualizeValues();
    EXPECT_LT(Form->SeriesTopST()->count(), 21);
    for (const QPointF& p : Points(Form->SeriesTopST()))
        EXPECT_GT(p.y(), 0);

    // Fail close: the top valve profile runs from the end torque to the start torque.
    QList<double> x;
    for (const QPointF& p : Points(Form->SeriesTopVT()))
        x << p.x();
    // The profile for the top chart is 30 at 0°, 20 from 5° to 85° and 40 at 90°: end, running and
    // start torque, joined by ramps of 5° at both ends.
    EXPECT_EQ(x, (QList<double>{0, 5, 85, 90}));
    EXPECT_EQ(Points(Form->SeriesTopVT()).front(), QPointF(0, 30));
    EXPECT_EQ(Points(Form->SeriesTopVT()).back(), QPointF(90, 40));
    // The bottom chart runs the other way round, from the start torque 45 at 0° to the end torque
    // 35 at 90°.
    EXPECT_EQ(Points(Form->SeriesBottomVT()).front(), QPointF(0, 45));
    EXPECT_EQ(Points(Form->SeriesBottomVT()).back(), QPointF(90, 35));

    Form->SetThetaO(10);
    Form->ActualizeValues();
    const QList<QPointF> profile = Points(Form->SeriesTopVT());
    // An opening angle of 10 adds a point. The 30 is now held from 0° to 10°, and the ramp of 5°
    // down to the running torque 20 follows it, ending at 15°.
    ASSERT_EQ(profile.size(), 5);
    EXPECT_EQ(profile[1], QPointF(10, 30));
    EXPECT_EQ(profile[2], QPointF(15, 20));
    EXPECT_EQ(profile[3], QPointF(85, 20));

    // A missing torque hides the curve's legend entry.
    Form->SetSTRReq(NA());
    Form->ActualizeValues();
    // Start and end torque are still set, but without the running torque no part of the profile is
    // drawn. The bottom profile has its own three torques and is not affected.
    EXPECT_EQ(Form->SeriesTopVT()->count(), 0);
    EXPECT_FALSE(Form->LegendShown(Form->SeriesTopVT()));
    EXPECT_TRUE(Form->LegendShown(Form->SeriesBottomVT()));
}

TEST_F(AVChart, TitlesFollowTheFailSafeActionAndTheDrive) {
    // The texts depend on both settings. With fsUndef the pneumatic titles drop the part about the
    // valve, while the electric ones still name its direction. With fsDALeft both charts speak of
    // air, and a hydraulic drive uses the same words.
    struct Case {
        teavDrive Drive;
        teFailSafe FailSafe;
        const char* Top;
        const char* Bottom;
        const char* TopActuator;
        const char* TopMax;
    } const cases[] = {
        {drPneumatic, fsFC, "Federdrehmoment - Ventil schliesst", "Luftdrehmoment - Ventil oeffnet",
         "Feder", "Luft,max"},
        {drPneumatic, fsFO, "Federdrehmoment - Ventil oeffnet", "Luftdrehmoment - Ventil schliesst",
         "Feder", "Luft,max"},
        {drHydraulic, fsDALeft, "Luftdrehmoment - Ventil schliesst",
         "Luftdrehmoment - Ventil oeffnet", "Luft", "Luft,max"},
        {drPneumatic, fsUndef, "Federdrehmoment", "Luftdrehmoment", "Feder", "Luft,max"},
        {drElectric, fsUndef, "Ventil oeffnet", "Ventil schliesst", "Antrieb", "Kippmomemt"},
    };
    // No ActualizeValues is called inside the loop: titles and legend names have to follow from
    // the setters alone.
    for (const Case& c : cases) {
        Form->SetDesDriveMedium(c.Drive);
        Form->SetFailSafe(c.FailSafe);
        SCOPED_TRACE(c.Top);
        EXPECT_EQ(Form->YRKChartTop()->chart()->title(), QString::fromUtf8(c.Top));
        EXPECT_EQ(Form->YRKChartBottom()->chart()->title(), QString::fromUtf8(c.Bottom));
        EXPECT_EQ(Form->SeriesTopST()->name(), QString::fromUtf8(c.TopActuator));
        EXPECT_EQ(Form->SeriesTopSTmax()->name(), QString::fromUtf8(c.TopMax));
    }
    EXPECT_EQ(Form->SeriesTopAdjustable()->name(), QStringLiteral("Einstellbereich"));
    Form->ActualizeValues();
    // The last case of the loop is still in force, so these checks see an electric drive with no
    // torques set. The axis title shows the unit chosen in the fixture.
    EXPECT_EQ(Form->YRKChartTop()->LeftAxis()->titleText(), QStringLiteral("Drehmomente [N·m]"));
    EXPECT_EQ(Form->YRKChartTop()->BottomAxis()->titleText(),
              QStringLiteral("Ventil oeffnet - Winkel θ [°]"));
    EXPECT_TRUE(Form->SeriesTopAdjustable()->isVisible());
}

TEST_F(AVChart, ElectricOnOffShowsTheRangeFromMaximumToMinimum) {
    // Minimum, maximum, running and stall torque all differ, so the height of a line tells which
    // of them it was drawn from.
    Form->SetETorqueMin(50);
    Form->SetETorqueMax(200);
    Form->SetETorqueRun(120);
    Form->SetETorqueStall(400);
    Form->SetMAST(1000);
    Form->SetDesDutyClass(dcOnOff);
    Form->SetDesDriveMedium(drElectric);
    Form->ActualizeValues();
    for (QAreaSeries* area : {Form->SeriesTopAdjustable(), Form->SeriesBottomAdjustable()}) {
        EXPECT_EQ(Points(area->upperSeries()), (QList<QPointF>{{0, 200}, {90, 200}}));
        EXPECT_EQ(Points(area->lowerSeries()), (QList<QPointF>{{0, 50}, {90, 50}}));
        EXPECT_TRUE(Form->LegendShown(area));
    }
    // An electric torque does not vary with the angle, so two points from 0° to 90° are enough.
    // For on-off duty the actuator curve lies at the maximum of 200, and the second curve at the
    // stall torque of 400.
    EXPECT_EQ(Points(Form->SeriesTopST()), (QList<QPointF>{{0, 200}, {90, 200}}));
    EXPECT_EQ(Points(Form->SeriesBottomATmax()), (QList<QPointF>{{0, 400}, {90, 400}}));

    // Torques are shown in the chosen unit.
    Form->SetTorqueUnitNo(TCalcUnits(qTorque).UnitNoByName(QStringLiteral("kN·m")));
    Form->ActualizeValues();
    // 400 N·m are 0.4 kN·m. QPointF compares with a tolerance, so rounding in the conversion does
    // not matter.
    EXPECT_EQ(Points(Form->SeriesTopSTmax()), (QList<QPointF>{{0, 0.4}, {90, 0.4}}));
    EXPECT_EQ(Form->YRKChartBottom()->LeftAxis()->titleText(),
              QStringLiteral("Drehmomente [kN·m]"));
    // With unit 0 the numbers appear as they were entered: the running torque of 120 is expected
    // as 120 below.
    Form->SetTorqueUnitNo(0);

    Form->SetDesDutyClass(dcModulating);
    Form->ActualizeValues();
    // Modulating duty takes the running torque of 120 in place of the maximum of 200, both for the
    // actuator curve and for the upper border of the range.
    EXPECT_EQ(Points(Form->SeriesBottomAT()), (QList<QPointF>{{0, 120}, {90, 120}}));
    EXPECT_EQ(Points(Form->SeriesTopAdjustable()->upperSeries()).front().y(), 120);

    // A range needs both borders. Without the minimum nothing of it is drawn and its legend entry
    // goes, although the other torques are still set.
    Form->SetETorqueMin(NA());
    Form->ActualizeValues();
    for (QAreaSeries* area : {Form->SeriesTopAdjustable(), Form->SeriesBottomAdjustable()}) {
        EXPECT_EQ(area->upperSeries()->count(), 0);
        EXPECT_FALSE(Form->LegendShown(area));
    }
}

TEST_F(AVChart, LeftAxisScaling) {
    // With curves from 20 to 100 and MAST at 1000, the logarithmic axis starts at 10, the power of
    // ten below 20, and ends at 1000. The linear axis goes from 0 to 1000. A flange torque of 1500
    // stretches it to 1500 only if the flange is always to be shown, and otherwise stays hidden.
    // One of 500 fits in anyway.
    struct Case {
        bool Dynamic;
        bool AlwaysFlange;
        Extended Flange;
        bool Log;
        double Min;
        double Max;
        bool FlangeActive;
    } const cases[] = {
        {true, false, NA(), true, 10, 1000, false},  {false, false, NA(), false, 0, 1000, false},
        {false, false, 1500, false, 0, 1000, false}, {false, true, 1500, false, 0, 1500, true},
        {false, false, 500, false, 0, 1000, true},
    };
    // All cases share one window, so each of them sets both options and the flange torque again
    // and depends on nothing from the case before.
    for (const Case& c : cases) {
        Form->SetDynamicScale(c.Dynamic);
        Form->SetAlwaysShowFlange(c.AlwaysFlange);
        Form->SetMaxFL(c.Flange);
        Form->SetMAST(1000);
        // Comes after the options, the flange torque and MAST, because it ends with the
        // ActualizeValues that draws the curves for them.
        Pneumatic(fsFC);
        // The curves shown reach from 20 to 100 Nm.
        SCOPED_TRACE(testing::Message() << c.Dynamic << c.AlwaysFlange << double(c.Flange));
        for (TYRKChart* chart : {Form->YRKChartTop(), Form->YRKChartBottom()}) {
            EXPECT_EQ(Form->LeftAxisLogarithmic(chart), c.Log);
            EXPECT_DOUBLE_EQ(double(Form->LeftAxisMinimum(chart)), c.Min);
            EXPECT_DOUBLE_EQ(double(Form->LeftAxisMaximum(chart)), c.Max);
        }
        EXPECT_TRUE(Form->SeriesTopMAST()->isVisible());
        // Without a flange torque there is no line to speak of, so its visibility is left open.
        if (MathUtil::IsAvail(c.Flange)) {
            EXPECT_EQ(Form->SeriesTopFL()->isVisible(), c.FlangeActive);
        }
    }
}

TEST_F(AVChart, RPStyleSwitchesTheInvertedAxisOffAndDisablesIt) {
    Form->SetUseInvertedAxis(true);
    EXPECT_TRUE(Form->ActionInverted()->isChecked());
    // The inverted axis was switched on just before, so this shows the style overruling an option
    // that is already active, not merely blocking a later click.
    Form->SetUseRPStyle(true);
    EXPECT_EQ(Form->SeriesTopMAST()->pen().color(), QColor(Qt::red));
    EXPECT_EQ(Form->SeriesTopMAST()->pen().style(), Qt::DashDotLine);
    EXPECT_EQ(Form->SeriesBottomVT()->pen().style(), Qt::DotLine);
    EXPECT_FALSE(Form->UseInvertedAxis());
    EXPECT_FALSE(Form->ActionInverted()->isChecked());
    EXPECT_FALSE(Form->ActionInverted()->isEnabled());
    // The style locks only the inverted axis; the dynamic scale can still be chosen.
    EXPECT_TRUE(Form->ActionDynamicScale()->isEnabled());
    Form->SetUseRPStyle(false);
    EXPECT_EQ(Form->SeriesTopMAST()->pen().color(), QColor(0, 128, 255));
    EXPECT_EQ(Form->SeriesTopMAST()->pen().style(), Qt::SolidLine);
    EXPECT_TRUE(Form->ActionInverted()->isEnabled());

    // Without the stall torque considered the stall curve of an electric drive greys.
    Form->SetDesDriveMedium(drElectric);
    Form->SetConsiderStall(false);
    EXPECT_EQ(Form->SeriesTopSTmax()->pen().color(), QColor(192, 192, 192));
    // ResetFormAVChart works on the one global instance, so the window of the fixture is lent to
    // it for this call.
    fAVChart::fFormAVChart = Form.get();
    fAVChart::ResetFormAVChart();
    // Taken back at once: the fixture still owns the window, and the test of the single instance
    // expects to start without one.
    fAVChart::fFormAVChart = nullptr;
    EXPECT_TRUE(Form->ConsiderStall());
    EXPECT_EQ(Form->SeriesTopSTmax()->pen().color(), QColor(237, 125, 49));
}

TEST_F(AVChart, DirectionBarsAndHeads) {
    Form->SetDynamicScale(false);
    Form->SetMAST(400);
    Pneumatic(fsFC);
    // The positions below follow from a linear axis up to 400, so the test stops here if the
    // scaling is different.
    ASSERT_FALSE(Form->LeftAxisLogarithmic(Form->YRKChartTop()));
    ASSERT_DOUBLE_EQ(double(Form->LeftAxisMaximum(Form->YRKChartTop())), 400);
    // The bar lies below zero by a quarter of the axis: 0.25 * 400 = 100.
    EXPECT_EQ(Points(Form->SeriesTopDirection()), (QList<QPointF>{{0, -100}, {90, -100}}));
    // With fsFC the top chart shows the closing stroke, so its arrow sits at 0°. The bottom chart
    // shows the opening stroke, with the arrow at 90°.
    EXPECT_EQ(Points(Form->SeriesTopArrow()), (QList<QPointF>{{0, -100}}));
    EXPECT_EQ(Points(Form->SeriesBottomArrow()), (QList<QPointF>{{90, -100}}));
    // The heads stand one degree outside the range of 0° to 90°, at -1 for closing and at 91 for
    // opening.
    for (QScatterSeries* head : {Form->SeriesST_A(), Form->SeriesSTmax_A()}) {
        ASSERT_EQ(head->count(), 1);
        EXPECT_EQ(head->at(0).x(), -1);
        EXPECT_FALSE(Form->HeadPointsRight(head));
        EXPECT_FALSE(Form->LegendShown(head));
    }
    // A head takes its height from the end of the curve beside it: the first point at the left
    // edge and, for the opening stroke below, the last one.
    EXPECT_EQ(Form->SeriesST_A()->at(0).y(), Form->SeriesTopST()->at(0).y());
    EXPECT_EQ(Form->SeriesAT_A()->at(0).x(), 91);
    EXPECT_EQ(Form->SeriesAT_A()->at(0).y(),
              Form->SeriesBottomAT()->at(Form->SeriesBottomAT()->count() - 1).y());
    EXPECT_TRUE(Form->HeadPointsRight(Form->SeriesAT_A()));

    // Swaps the two strokes. The heads have to change sides through the setter alone, without
    // another ActualizeValues.
    Form->SetFailSafe(fsFO);
    for (QScatterSeries* head : {Form->SeriesST_A(), Form->SeriesSTmax_A()})
        EXPECT_EQ(head->at(0).x(), 91);
    EXPECT_EQ(Form->SeriesAT_A()->at(0).x(), -1);

    // The inverted axis turns the heads and the θ axis of the closing stroke.
    Form->SetUseInvertedAxis(true);
    // With fsFO the closing stroke is in the bottom chart, so only that axis is turned round.
    EXPECT_TRUE(Form->BottomAxisInverted(Form->YRKChartBottom()));
    EXPECT_FALSE(Form->BottomAxisInverted(Form->YRKChartTop()));
    // The head stays at -1, where it pointed left on a normal axis. Since the axis is mirrored, it
    // now has to point right to lead away from the curve.
    EXPECT_TRUE(Form->HeadPointsRight(Form->SeriesAT_A()));

    // On a logarithmic axis the bar lies a quarter of the decades below it.
    Form->SetDynamicScale(true);
    Form->SetMAST(1000);
    Form->ActualizeValues();
    ASSERT_TRUE(Form->LeftAxisLogarithmic(Form->YRKChartTop()));
    // The axis covers the two decades from 10 to 1000. A quarter of two decades is 0.5, so the
    // exponent falls from 1 to 0.5 and the bar lies at about 3.16.
    EXPECT_NEAR(Form->SeriesTopDirection()->at(0).y(), std::pow(10.0, 1 - 0.25 * 2), 1e-9);
}

TEST_F(AVChart, ViewOptionsAreReadAndWrittenBack) {
    EXPECT_TRUE(Form->DynamicScale());
    EXPECT_FALSE(Form->AlwaysShowFlange());
    EXPECT_FALSE(Form->UseInvertedAxis());
    EXPECT_FALSE(Form->UseRPStyle());
    EXPECT_TRUE(Form->ActionDynamicScale()->isChecked());
    Form->SetUseRPStyle(true);
    Form->SetAlwaysShowFlange(true);
    // Freeing the window is what writes the options, so the stored values can be read only after
    // this.
    Form.reset();
    EXPECT_EQ(GetStringFromRegistry(rkActuatedValve, ofUseRPStyle, rrmOnlyUser),
              QStringLiteral("1"));
    EXPECT_EQ(GetStringFromRegistry(rkActuatedValve, ofAlwaysShowFlange, rrmOnlyUser),
              QStringLiteral("1"));
    // The dynamic scale was never changed and is still at its default, so nothing is stored for
    // it.
    EXPECT_TRUE(GetStringFromRegistry(rkActuatedValve, ofDynamicScale, rrmOnlyUser).isEmpty());

    SetIntAsStringInRegistry(rkActuatedValve, ofDynamicScale, 0);
    SetIntAsStringInRegistry(rkActuatedValve, ofUseInvertedAxis, 1);
    // A second window is needed because the stored options are read when a window is made.
    Form = std::make_unique<TFormAVChart>();
    EXPECT_FALSE(Form->DynamicScale());
    EXPECT_TRUE(Form->UseRPStyle());
    EXPECT_TRUE(Form->AlwaysShowFlange());
    // The stored style must also reach the pens and not just the option itself.
    EXPECT_EQ(Form->SeriesTopMAST()->pen().color(), QColor(Qt::red));
    // All four options go back to their defaults, which has to remove the stored values from the
    // first part of the test.
    Form->SetDynamicScale(true);
    Form->SetUseRPStyle(false);
    Form->SetAlwaysShowFlange(false);
    Form->SetUseInvertedAxis(false);
    Form.reset();
    // Values equal to their defaults are deleted.
    for (teFQRegistryFields f :
         {ofDynamicScale, ofAlwaysShowFlange, ofUseInvertedAxis, ofUseRPStyle})
        EXPECT_TRUE(GetStringFromRegistry(rkActuatedValve, f, rrmOnlyUser).isEmpty()) << int(f);
}

// Whether a column of the image holds anything but white.
bool Painted(const QImage& Image, int X0, int X1) {
    // X1 itself is not looked at, and only every third row is sampled, so a mark less than three
    // pixels high can go unnoticed.
    for (int x = X0; x < X1; ++x)
        for (int y = 0; y < Image.height(); y += 3)
            if (Image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
}

TEST_F(AVChart, HardCopyPrintsTheChartsSideBySideAndRestoresTheTitles) {
    Form->resize(600, 800);
    Form->show();
    Form->SetMAST(300);
    Pneumatic(fsFC);
    // Blue is a colour the test chooses itself, so finding it again after printing shows that the
    // titles were put back to what they were before.
    for (TYRKChart* chart : {Form->YRKChartTop(), Form->YRKChartBottom()})
        chart->chart()->setTitleBrush(QColor(Qt::blue));
    // The width of 2050 leaves room for two charts of 1000 with a gap of 50 between them. The
    // checks below look for paint within 10 to 990 and 1060 to 2040, and for none within 1001 to
    // 1049.
    QImage image(2050, 1000, QImage::Format_RGB32);
    // A new QImage has undefined pixels. Without the white ground the gap could count as painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    TFQPrintableMeta meta;
    meta.Rect = {0, 0, 2050, 1000};
    meta.Canvas = &painter;
    meta.PageWidth = 2050;
    meta.RealPageWidthMm = 400;
    Form->HardCopy(meta);
    // Painting has to be finished before the pixels are read.
    painter.end();
    EXPECT_TRUE(Painted(image, 10, 990));
    EXPECT_FALSE(Painted(image, 1001, 1049));
    EXPECT_TRUE(Painted(image, 1060, 2040));
    for (TYRKChart* chart : {Form->YRKChartTop(), Form->YRKChartBottom()})
        EXPECT_EQ(chart->chart()->titleBrush().color(), QColor(Qt::blue));

    // Without a canvas printing fails; the title colour comes back all the same.
    meta.Canvas = nullptr;
    EXPECT_ANY_THROW(Form->HardCopy(meta));
    EXPECT_EQ(Form->YRKChartTop()->chart()->titleBrush().color(), QColor(Qt::blue));

    // The window is reached through the general printing interface here, not through its own type,
    // and has to report its kind, name and title there.
    IFQPrintable* printable = UPrintables::PrintableOf(Form.get());
    ASSERT_NE(printable, nullptr);
    EXPECT_EQ(printable->Get_PrintableKind(), pkGraphic);
    EXPECT_EQ(printable->Get_PrintIdent(), QStringLiteral("TFormAVChart"));
    EXPECT_EQ(printable->Get_PrintTitle(), QStringLiteral("Drehmomentkennlinien"));
}

TEST_F(AVChart, ALegendWhoseTextsWouldBeCutBelowThePlotMovesBesideIt) {
    // Torques, MAST and flange are all set, so that many entries stand in the legend and their
    // texts need a good deal of width.
    Form->SetETorqueMin(50);
    Form->SetETorqueMax(200);
    Form->SetETorqueStall(400);
    Form->SetMAST(450);
    Form->SetMaxFL(300);
    Form->SetDesDriveMedium(drElectric);
    Form->ActualizeValues();
    // After the show, which brings back a stored size.
    Form->show();
    Form->resize(Form->minimumSize());
    // The resize reaches the chart through the event loop, so the place of the legend can be
    // checked only after the pending events are handled.
    QCoreApplication::processEvents();
    QLegend* legend = Form->YRKChartTop()->chart()->legend();
    EXPECT_EQ(legend->alignment(), Qt::AlignRight);
    // The move has to work in both directions: with enough width the legend returns below the
    // plot.
    Form->resize(1400, Form->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(legend->alignment(), Qt::AlignBottom);
    Form->hide();
}

TEST_F(AVChart, ScreenshotOfAFailCloseCase) {
    // MAST, the flange and both angles are set before Pneumatic, whose ActualizeValues then draws
    // all of them at once.
    Form->SetMAST(250);
    Form->SetMaxFL(180);
    Form->SetThetaO(10);
    Form->SetThetaC(80);
    Pneumatic(fsFC);
    Form->show();
    // The charts lay out their scenes from the event loop.
    QCoreApplication::processEvents();
    const QImage shot = Form->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 444);
    // An artefact of the test run for a look at the window, beside the other
    // windows' screenshots.
    EXPECT_TRUE(shot.save(ArtefactFile(QStringLiteral("fAVChart-fail-close.png"))));
    Form->hide();
}

// Works without the fixture, because that would make a window of its own beside the global one.
TEST(AVChartInstance, OneInstanceIsCreatedFreedAndCleared) {
    // An instance left over from another test would spoil all the checks that follow, so the test
    // ends here in that case.
    ASSERT_EQ(fAVChart::fFormAVChart, nullptr);
    TFormAVChart* form = fAVChart::FormAVChart();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(fAVChart::FormAVChart(), form);
    // No Qt parent frees this window; it lives until CloseFormAVChart is called.
    EXPECT_EQ(form->parent(), nullptr);
    // A QPointer turns null when its object is destroyed, so the end of the window can be checked
    // without touching the freed pointer.
    QPointer<TFormAVChart> watch(form);
    bool freed = false;
    // A plain member function is enough as the handler. A class local to a function could not
    // carry Q_OBJECT for a declared slot.
    struct Receiver : QObject {
        bool* Freed;
        void OnFree(QObject*) { *Freed = true; }
    } r;
    r.Freed = &freed;
    form->Get_OnFree()->Add(&r, &Receiver::OnFree);
    fAVChart::CloseFormAVChart();
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(freed);
    EXPECT_EQ(fAVChart::fFormAVChart, nullptr);
    // With no instance left, closing, resetting and enabling have to do nothing and must not use
    // the null pointer.
    fAVChart::CloseFormAVChart();
    fAVChart::ResetFormAVChart();
    fAVChart::EnableFormAVChart();

    // A window freed by its owner leaves no stale instance behind.
    auto* owner = new QWidget;
    // Assigned by hand, because FormAVChart makes a window without a parent and this case needs
    // one with an owner.
    fAVChart::fFormAVChart = new TFormAVChart(owner);
    // Deleting the parent destroys the window without going through CloseFormAVChart, so the
    // window has to clear the global pointer while it is being destroyed.
    delete owner;
    EXPECT_EQ(fAVChart::fFormAVChart, nullptr);
}

} // namespace
