// The pressure-surge window: registered for its kind, the curves offered
// while the document's series are valid, the graph request, the flow the
// chart shows and its axis titles, the time ruler and its module, a unit
// chosen in the ruler-position window, and that window's place and close.
#include "windows/pressuresurge/FMainPressureSurge.h"

#include "base/controls/YRKExtCtrlsChart.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/UPrintables.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/PointSeries.h"
#include "tests/windows/ModuleWindowFixture.h"
#include "tests/windows/pressuresurge/PressureSurgeWindowFixture.h"
#include "windows/pressuresurge/UPSCharacteristics.h"
#include "windows/pressuresurge/fPSChart2.h"
#include "windows/pressuresurge/fRulerPosPressureSurge.h"

#include <QLineSeries>
#include <QToolBar>

#include <gtest/gtest.h>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

class PressureSurgeCurves : public PressureSurgeWindow {
protected:
    void SetUp() override {
        PressureSurgeWindow::SetUp();
        Line();
        ASSERT_TRUE(Doc->GetSeriesValid());
        TFQPrintableMeta none;
        ASSERT_TRUE(Window->HandleGraphics(true, none));
        C = dynamic_cast<tPSCharacteristics*>(Window->GetCharacteristics());
        ASSERT_NE(C, nullptr);
    }
    TMCMPressureSurge* CopyM() const { return C->SCMOriginal()->MCMPressureSurge(); }
    tPSCharacteristics* C = nullptr;
};

TEST(PressureSurgeWindowClass, IsRegisteredOnceAndMadeFromItsKind) {
    ModuleWindowFixture::ExpectMadeFromKind<TFormFluvonMainPressureSurge, TSCMPressureSurge>(
        "TFormFluvonMainPressureSurge", ckPressureSurge);
}

TEST_F(PressureSurgeWindow, TheCurvesAreOfferedExactlyWhileTheSeriesAreValid) {
    ASSERT_NE(Chars(), nullptr);
    EXPECT_TRUE(Chars()->isVisible());
    // On the main tool bar before the undo command.
    const QList<QAction*> standard = Window->Bar(QStringLiteral("Standard"))->actions();
    const qsizetype at = standard.indexOf(Chars());
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, standard.size());
    EXPECT_EQ(standard[at + 1], Window->FrameAction(QStringLiteral("ActionUndo")));
    EXPECT_EQ(Chars()->isEnabled(), Doc->GetSeriesValid());
    Line();
    ASSERT_TRUE(Doc->GetSeriesValid());
    EXPECT_TRUE(Chars()->isEnabled());
    // A pump below the back pressure gives no surge course.
    M()->Pp()->SetValue(9);
    ASSERT_FALSE(Doc->GetSeriesValid());
    EXPECT_FALSE(Chars()->isEnabled());
    M()->Pp()->SetValue(10);
    EXPECT_TRUE(Chars()->isEnabled());
}

TEST_F(PressureSurgeWindow, AGraphRequestListsAndShowsValidCurvesOnly) {
    // Series that are not valid: a request (the action enabled by hand)
    // computes characteristics but neither lists nor shows them.
    Line();
    M()->Pp()->SetValue(9);
    ASSERT_FALSE(Doc->GetSeriesValid());
    Chars()->setEnabled(true);
    TFQPrintableMeta none;
    EXPECT_TRUE(Window->HandleGraphics(true, none));
    EXPECT_EQ(Window->GetCharacteristics(), nullptr);
    EXPECT_EQ(Curves()->CharacteristicCount(), 0);
    EXPECT_FALSE(Curves()->isVisible());

    M()->Pp()->SetValue(10);
    ASSERT_TRUE(Chars()->isEnabled());
    EXPECT_TRUE(Window->HandleGraphics(true, none));
    ASSERT_NE(Window->GetCharacteristics(), nullptr);
    EXPECT_EQ(Curves()->CharacteristicCount(), 1);
    EXPECT_TRUE(Curves()->isVisible());
    EXPECT_TRUE(Chars()->isEnabled());
    EXPECT_EQ(Curves()->SeriesP->count(), Doc->GetSeriesP().Count());
    EXPECT_EQ(Curves()->YRKChart->chart()->title(), Window->GetCharacteristics()->Title());
}

TEST_F(PressureSurgeCurves, TheChartShowsTheFlowThatWasEntered) {
    TFormPressureSurgeCurves* w = Curves();
    // Volume flow entered on a liquid: qv.
    ASSERT_NE(CopyM()->QmOrQv()->GetSwitchStatus(), 0);
    ASSERT_NE(CopyM()->LiqMedium()->GetSwitchStatus(), 1);
    EXPECT_TRUE(w->SeriesQv->isVisible());
    EXPECT_FALSE(w->SeriesQm->isVisible());
    EXPECT_EQ(w->YRKChart->LeftAxis()->titleText(), QStringLiteral("qv [m³/h]"));
    // The curves run over the time, the pressure curve is p1 at each moment.
    EXPECT_EQ(w->YRKChart->RightAxis()->titleText(),
              QStringLiteral("p1 [") + CopyM()->P1Max()->GetCalcUnitName() + QStringLiteral("]"));
    EXPECT_EQ(w->YRKChart->BottomAxis()->titleText(), QStringLiteral("t [s]"));
    // The legend names each quantity with its symbol.
    EXPECT_EQ(w->SeriesP->name(), QStringLiteral("Druck vor der Armatur p1"));
    EXPECT_EQ(w->SeriesQv->name(), QStringLiteral("Volumendurchfluss qv"));
    EXPECT_EQ(w->SeriesQm->name(), QStringLiteral("Massendurchfluss qm"));

    // Mass flow entered: only qm, titled with its unit.
    CopyM()->QmOrQv()->SetSwitchStatus(0);
    w->YRKChart->SetActiveCurveNo(1);
    w->SelectCharacteristic(C, true);
    EXPECT_FALSE(w->SeriesQv->isVisible());
    EXPECT_TRUE(w->SeriesQm->isVisible());
    EXPECT_EQ(w->YRKChart->LeftAxis()->titleText(), QStringLiteral("qm [kg/h]"));
    EXPECT_EQ(w->YRKChart->ActiveCurveNo(), 2);

    // Back to the volume flow: an active qm curve becomes qv.
    CopyM()->QmOrQv()->SetSwitchStatus(1);
    w->SelectCharacteristic(C, true);
    EXPECT_TRUE(w->SeriesQv->isVisible());
    EXPECT_EQ(w->YRKChart->ActiveCurveNo(), 1);
    // The pressure curve stays active when it was.
    w->YRKChart->SetActiveCurveNo(0);
    CopyM()->QmOrQv()->SetSwitchStatus(0);
    w->SelectCharacteristic(C, true);
    EXPECT_EQ(w->YRKChart->ActiveCurveNo(), 0);
}

TEST_F(PressureSurgeCurves, TheRulerModuleTakesUnitsAndCaptionsFromTheCopy) {
    fPSChart2::tCMRuler* r = C->CMRuler();
    struct TCase {
        TOutputParameter* Ruler;
        TCalcParameter* Source;
    };
    const TCase cases[] = {{r->ts1(), CopyM()->Ts1()},
                           {r->p1max(), CopyM()->P1Max()},
                           {r->qv(), CopyM()->Qv()},
                           {r->Qm(), CopyM()->Qm()}};
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Ruler->GetCalcUnitNo(), c.Source->GetCalcUnitNo()) << c.Source->objectName().toStdString();
        if (c.Ruler == r->p1max()) continue;
        EXPECT_EQ(c.Ruler->GetCaption(), c.Source->GetCaption());
        EXPECT_EQ(c.Ruler->GetShortCaption(), c.Source->GetShortCaption());
    }
    // The pressure at the ruler is that moment's p1, not the largest "p1,max".
    EXPECT_EQ(r->p1max()->GetShortCaption(), QStringLiteral("p1"));
    EXPECT_EQ(r->p1max()->GetCaption(), QStringLiteral("Absoluter Druck vor der Armatur"));
    // A unit chosen before the copy is made is the ruler's too.
    M()->P1Max()->SetCalcUnitNo(2);
    tPSCharacteristics other;
    ASSERT_TRUE(other.Init(Doc));
    EXPECT_EQ(other.CMRuler()->p1max()->GetCalcUnitNo(), 2);
    EXPECT_EQ(other.CMRuler()->ts1()->GetShortCaption(), M()->Ts1()->GetShortCaption());
}

TEST_F(PressureSurgeCurves, TheRulerReadsTheEndsOfTheTimeRangeAndNothingOutsideTheData) {
    TFormPressureSurgeCurves* w = Curves();
    tPSRuler* ruler = w->Ruler();
    const TPointSeries& p = C->SCMOriginal()->GetSeriesP();
    const TPointSeries& qv = C->SCMOriginal()->GetSeriesQv();
    const TPointSeries& qm = C->SCMOriginal()->GetSeriesQm();
    ASSERT_GT(p.Count(), 2);
    EXPECT_EQ(C->GetTMax(), p.MaxXValue());

    w->SetRulerH(0);
    w->ActualizeRulerValues();
    EXPECT_EQ(ruler->ts1(), 0);
    EXPECT_EQ(ruler->GetP1max(), p.YValue(0));
    EXPECT_EQ(ruler->GetQv(), qv.YValue(0));
    EXPECT_EQ(ruler->GetQm(), qm.YValue(0));
    EXPECT_NEAR(double(C->CMRuler()->p1max()->GetValue()), double(p.YValue(0)), 1e-9);
    EXPECT_EQ(w->PanelText(1),
              QStringLiteral("tS = ") + C->CMRuler()->ts1()->GetDisplayText() + QStringLiteral(" s"));

    // Beyond the end the ruler stands at the end.
    w->SetRulerH(150);
    w->ActualizeRulerValues();
    EXPECT_EQ(ruler->Position(), 100);
    EXPECT_EQ(ruler->ts1(), C->GetTMax());
    const int32_t last = p.Count() - 1;
    EXPECT_EQ(ruler->GetP1max(), p.YValue(last));
    EXPECT_EQ(ruler->GetQv(), qv.YValue(last));
    EXPECT_NEAR(double(C->CMRuler()->Qm()->GetValue()), double(qm.YValue(last)),
                1e-9 * double(qm.YValue(last)));
    w->SetRulerH(-5);
    EXPECT_EQ(ruler->Position(), 0);

    // Halfway between two points of the grid the values are interpolated.
    const Extended t = (p.XValue(1) + p.XValue(2)) / 2;
    w->SetRulerH(t / C->GetTMax() * 100);
    EXPECT_EQ(ruler->Index(), 1);
    EXPECT_NEAR(double(ruler->Fraction()), 0.5, 1e-9);
    EXPECT_NEAR(double(ruler->GetP1max()), double(p.YValue(1) + p.YValue(2)) / 2, 1e-9);

    // A ruler that never read this copy is outside its data: no value, not 0.
    tPSRuler fresh(C);
    EXPECT_EQ(fresh.Index(), -1);
    EXPECT_TRUE(IsNA(fresh.GetP1max()));
    EXPECT_TRUE(IsNA(fresh.GetQv()));
    EXPECT_TRUE(IsNA(fresh.GetQm()));
}

TEST_F(PressureSurgeCurves, StatusPanelTwoFollowsTheActiveCurve) {
    TFormPressureSurgeCurves* w = Curves();
    w->SetRulerH(50);
    fPSChart2::tCMRuler* r = C->CMRuler();
    const struct {
        int32_t Curve;
        TOutputParameter* Value;
    } cases[] = {{0, r->p1max()}, {1, r->qv()}, {2, r->Qm()}};
    for (const auto& c : cases) {
        w->YRKChart->SetActiveCurveNo(c.Curve);
        w->ActualizeRulerValues();
        EXPECT_EQ(w->PanelText(2), c.Value->GetShortCaption() + QStringLiteral(" = ") +
                                       c.Value->GetDisplayText() + QStringLiteral(" ") +
                                       c.Value->GetCalcUnitName())
            << c.Curve;
    }
}

TEST_F(PressureSurgeCurves, APressureUnitChosenInTheRulerWindowRedrawsThePressures) {
    TFormPressureSurgeCurves* w = Curves();
    w->SetShowRuler(true);
    TFormRulerPosPressureSurge* pos = w->FormRulerPos();
    ASSERT_EQ(pos->CalcSourceRuler()->GetLinkedCalcModule(), C->CMRuler());
    const double before = w->SeriesP->at(0).y();
    TOutputParameter* p1max = C->CMRuler()->p1max();
    const int32_t unit = p1max->GetCalcUnitNo() == 0 ? 1 : 0;
    // As the field's unit button sets it.
    p1max->SetCalcUnitNo(unit);
    EXPECT_EQ(CopyM()->P1Max()->GetCalcUnitNo(), unit);
    EXPECT_EQ(w->YRKChart->RightAxis()->titleText(),
              QStringLiteral("p1 [") + CopyM()->P1Max()->GetCalcUnitName() + QStringLiteral("]"));
    EXPECT_NEAR(w->SeriesP->at(0).y(),
                double(CopyM()->P1Max()->ConvertToUnit(C->SCMOriginal()->GetSeriesP().YValue(0))),
                1e-9);
    EXPECT_NE(w->SeriesP->at(0).y(), before);
    // The document of the module window keeps its own unit.
    EXPECT_NE(M()->P1Max()->GetCalcUnitNo(), unit);
}

TEST_F(PressureSurgeCurves, TheRulerWindowIsAToolWindowThatSwitchesTheDisplayOffWhenClosed) {
    TFormPressureSurgeCurves* w = Curves();
    TFormRulerPosPressureSurge* pos = w->FormRulerPos();
    EXPECT_TRUE(pos->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(pos->windowTitle(), QStringLiteral("Linealwerte"));
    EXPECT_EQ(pos->SavePos(), spClose);
    EXPECT_EQ(pos->SaveSize(), ssClose);
    QStringList names;
    for (TCalcNumContainer* field : pos->Fields()) names << field->CalcItemName();
    EXPECT_EQ(names, (QStringList{"ts1", "p1max", "Qm", "qv"}));

    EXPECT_FALSE(w->ShowRuler());
    w->SetShowRuler(true);
    EXPECT_TRUE(pos->isVisible());
    EXPECT_TRUE(w->ActionShowRulerValues->isChecked());
    pos->close();
    EXPECT_FALSE(w->ShowRuler());
    EXPECT_FALSE(w->ActionShowRulerValues->isChecked());
    EXPECT_EQ(pos->CalcSourceRuler()->GetLinkedCalcModule(), nullptr);
}

TEST(PressureSurgeRulerWindow, StartsAtItsDesignedSize) {
    TFormPressureSurgeCurves curves;
    EXPECT_EQ(curves.FormRulerPos()->size(),
              QSize(curves.FormRulerPos()->Scale(264), curves.FormRulerPos()->Scale(123)));
}

} // namespace
