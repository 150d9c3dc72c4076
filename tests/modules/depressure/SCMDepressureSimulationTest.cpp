// The time simulation of the depressurisation document: the polytropic
// temperature, the blow-down of a vessel into the atmosphere against the
// closed-form ideal-gas discharge through a choked restriction (isentropic
// and isothermal), the curves and results of a finished run, what it puts
// back, and how a run ends early.
#include "DepressureFixture.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Records the boxes and answers questions with Answer.
struct TBoxes {
    TBoxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            Types << Content.DlgType;
            return Content.DlgType == mtConfirmation ? Answer : TModalResult(mrOk);
        });
    }
    ~TBoxes() { YRKComCtrls::SetMessageDlgHook({}); }
    TBoxes(const TBoxes&) = delete;
    TBoxes& operator=(const TBoxes&) = delete;
    int Count(TMsgDlgType Type) const { return int(Types.count(Type)); }
    QStringList Texts;
    QList<TMsgDlgType> Types;
    TModalResult Answer = mrYes;
};

// Vessel 1 of the fixture blown down into the atmosphere at 1 bar through
// short, wide pipes, the valve open from the start.
void SetBlowDown(TDepressureFixture& f, Extended ki, Extended Resolution) {
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    TModuleUpdateScope update(f.Doc.get(), true);
    m->atmosphere()->SetChecked(true);
    m->CalcType()->SetSwitchStatus(ctSimulation);
    m->ki()->SetValue(ki);
    m->Resolution()->SetValue(Resolution);
    m->TClose()->SetValue(0.001L);
    m->Len1()->SetValue(0.1L);
    m->Len2()->SetValue(0.1L);
    m->DiP1()->SetValue(300);
    m->DiP()->SetValue(300);
}

} // namespace

TEST(SCMDepressureSimulation, PolytropicTemperature) {
    const struct {
        Extended Kappa, ki, pNew, pOld, T, Expected;
    } cases[] = {{1.4L, 1, 5, 10, 20, -32.6687L}, {1.4L, 0.5L, 5, 10, 20, -9.83434L},
                 {1.4L, 0, 5, 10, 20, 20},        {3, 1, 5, 10, 20, -65.8616L},
                 {NA(), 1, 5, 10, 20, -65.8616L}, {0.5L, 1, 5, 10, 20, 20},
                 {1.4L, 1, 10, 5, 20, 84.2039L}};
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.Kappa));
        EXPECT_NEAR(
            double(TSCMDepressure::PolytropicTemperature(c.Kappa, c.ki, c.pNew, c.pOld, c.T)),
            double(c.Expected), 1E-4);
    }
    for (const auto& bad :
         {std::array<Extended, 5>{-0.1L, 1, 5, 10, 20}, std::array<Extended, 5>{1.4L, 1, 5, 0, 20},
          std::array<Extended, 5>{1.4L, 1, 0, 10, 20},
          std::array<Extended, 5>{1.4L, NA(), 5, 10, 20},
          std::array<Extended, 5>{1.4L, 1, 5, 10, NA()}})
        EXPECT_TRUE(
            IsNA(TSCMDepressure::PolytropicTemperature(bad[0], bad[1], bad[2], bad[3], bad[4])));
}

TEST(SCMDepressureSimulation, IsentropicBlowDownFollowsTheChokedDischargeOfAnIdealGas) {
    TBoxes boxes;
    TDepressureFixture f;
    SetBlowDown(f, 1, 100);
    TCustomMCMDepressure* m = f.M();
    TSCMDepressure& d = *f.Doc;
    int charts = 0;
    d.OnActualizeChart = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &d);
        ++charts;
    };
    // The estimate's flow ṁ0 and mass m0 at the start.
    d.Estimation();
    const Extended m0 = m->rho1V1()->GetValue() * m->Vol1Plus()->GetValue();
    const Extended tau = m0 / (m->qmMax()->GetValue() / 3600);
    d.FineCalculation(nullptr);
    ASSERT_TRUE(d.GetSeriesValid()) << boxes.Texts.join(u'|').toStdString();
    TPointSeries* p1 = d.GetSeriesp1Display();
    ASSERT_GT(p1->Count(), 50);
    EXPECT_EQ(charts, p1->Count() - 1);
    // p/p0 = (1 + (κ−1)/2·t/τ)^(−2κ/(κ−1)) with τ = m0/ṁ0, while the
    // valve is choked (p1 above about twice the outlet pressure).
    const Extended p0 = p1->YValue(0);
    int compared = 0;
    for (int32_t i = 1; i < p1->Count(); ++i) {
        const Extended t = p1->XValue(i), p = p1->YValue(i);
        if (p < 2.5L) break;
        const Extended expected = p0 * std::pow(1 + 0.2L * t / tau, -7.0L);
        EXPECT_NEAR(double(p), double(expected), 0.02 * double(expected)) << double(t);
        ++compared;
    }
    EXPECT_GT(compared, 20);
    // The gas cools along the isentrope: T/T0 = (p/p0)^((κ−1)/κ).
    EXPECT_NEAR(double(m->t1e()->GetValue() + 273.15L),
                double(293.15L * std::pow(m->pe()->GetValue() / 10, 0.4L / 1.4L)), 3);
    // Vessel 2 is the atmosphere: its pressure stays.
    TPointSeries* p2 = d.GetSeriesp2Display();
    for (int32_t i = 0; i < p2->Count(); ++i)
        EXPECT_EQ(p2->YValue(i), 1);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'|').toStdString();
}

TEST(SCMDepressureSimulation, IsothermalBlowDownDecaysExponentially) {
    TBoxes boxes;
    TDepressureFixture f;
    SetBlowDown(f, 0, 100);
    TCustomMCMDepressure* m = f.M();
    TSCMDepressure& d = *f.Doc;
    d.Estimation();
    const Extended m0 = m->rho1V1()->GetValue() * m->Vol1Plus()->GetValue();
    const Extended tau = m0 / (m->qmMax()->GetValue() / 3600);
    d.FineCalculation(nullptr);
    ASSERT_TRUE(d.GetSeriesValid());
    TPointSeries* p1 = d.GetSeriesp1Display();
    int compared = 0;
    for (int32_t i = 1; i < p1->Count(); ++i) {
        const Extended t = p1->XValue(i), p = p1->YValue(i);
        if (p < 2.5L) break;
        EXPECT_NEAR(double(p), double(10 * std::exp(-t / tau)), 0.02 * 10 * std::exp(-t / tau))
            << double(t);
        ++compared;
    }
    EXPECT_GT(compared, 20);
    EXPECT_NEAR(double(m->t1e()->GetValue()), 20, 1E-9);
}

TEST(SCMDepressureSimulation, AFinishedRunFillsTheCurvesAndResultsAndPutsTheItemsBack) {
    TBoxes boxes;
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    TSCMDepressure& d = *f.Doc;
    m->CalcType()->SetSwitchStatus(ctSimulation);
    m->Resolution()->SetValue(50);
    const Extended flow = m->Qm()->GetValue(), t1 = m->T1()->GetValue();
    const Extended p1 = m->p1V1()->GetValue(), t2 = m->t2V2()->GetValue();
    const Extended kv = m->kv()->GetValue();
    d.FineCalculation(nullptr);
    ASSERT_TRUE(d.GetSeriesValid()) << boxes.Texts.join(u'|').toStdString();
    for (TPointSeries* curve :
         {d.GetSeriesp1Display(), d.GetSeriesp2Display(), d.GetSeriest1Display(),
          d.GetSeriest2Display(), d.GetSeriesp1vDisplay(), d.GetSeriesp2vDisplay(),
          d.GetSeriesQmDisplay(), d.GetSeriesQmRightDisplay(), d.GetSerieskvDisplay(),
          d.GetSeriesMaDisplay(), d.GetSeriesLpAaDisplay()})
        EXPECT_GT(curve->Count(), 10);
    // The flow curve's peak at the height of vessel 1's highest pressure.
    EXPECT_NEAR(double(d.GetSeriesQmDisplay()->MaxYValue()),
                double(d.GetSeriesp1Display()->MaxYValue()), 1E-9);
    // Two vessels meet near the volume-weighted mean pressure.
    EXPECT_NEAR(double(m->pe()->GetValue()), 5.5, 0.2);
    EXPECT_LT(m->t1e()->GetValue(), 20);
    EXPECT_GT(m->t2e()->GetValue(), 20);
    EXPECT_TRUE(IsAvail(m->MaMax()->GetValue()));
    EXPECT_TRUE(IsAvail(m->LpAaMax()->GetValue()));
    EXPECT_EQ(m->qmMax()->GetValue(), d.GetSeriesQmRightDisplay()->MaxYValue());
    // The run ends one step after its last point.
    TPointSeries* p1Curve = d.GetSeriesp1Display();
    const int32_t last = p1Curve->Count() - 1;
    EXPECT_NEAR(double(m->te()->GetValue()),
                double(2 * p1Curve->XValue(last) - p1Curve->XValue(last - 1)), 1E-9);
    // The items the run changed.
    EXPECT_EQ(m->Qm()->GetValue(), flow);
    EXPECT_EQ(m->T1()->GetValue(), t1);
    EXPECT_EQ(m->p1V1()->GetValue(), p1);
    EXPECT_EQ(m->t2V2()->GetValue(), t2);
    EXPECT_EQ(m->kv()->GetValue(), kv);
    EXPECT_FALSE(m->PressureGovernor()->GetChecked());
    EXPECT_TRUE(m->CheckP1()->GetChecked());
    EXPECT_FALSE(m->p2()->GetOverruled());
    EXPECT_TRUE(d.GetValuesAreUpToDate());
}

// Every step records the valve's outlet state at the outlet pressure the
// step's flow search ended with: the outlet density is the gas's density at
// p2, t2 and Z2 (within the search's five digits). The step where the valve
// reaches its full opening and the search solves the outlet pressure of the
// choked valve is the one to watch.
TEST(SCMDepressureSimulation, EveryStepRecordsTheValveOutletAtItsFinalPressure) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    m->CalcType()->SetSwitchStatus(ctSimulation);
    m->Resolution()->SetValue(20);
    m->ki()->SetValue(1);
    int steps = 0;
    double worst = 0;
    f.Doc->OnActualizeChart = [&](QObject*) {
        ++steps;
        // The fixture's gas: M 28.96 kg/kmol; p2 in bar, t2 in °C.
        const Extended density = m->p2()->GetValue() * 1E5L * 28.96L /
                                 (8314.462618L * m->Z2()->GetValue() *
                                  (m->t2()->GetValue() + 273.15L));
        worst = std::max(worst, std::fabs(double(m->rho2()->GetValue() / density - 1)));
    };
    f.Doc->FineCalculation(nullptr);
    ASSERT_TRUE(f.Doc->GetSeriesValid());
    EXPECT_GT(steps, 10);
    EXPECT_LT(worst, 1E-3);
}

TEST(SCMDepressureSimulation, WithoutAnOpeningPhaseEveryStepIsAResolutionsShare) {
    TBoxes boxes;
    TDepressureFixture f;
    SetBlowDown(f, 0.25L, 20);
    TSCMDepressure& d = *f.Doc;
    d.Estimation();
    const Extended te0 = f.M()->te()->GetValue();
    d.FineCalculation(nullptr);
    ASSERT_TRUE(d.GetSeriesValid());
    TPointSeries* p1 = d.GetSeriesp1Display();
    for (int32_t i = 1; i < p1->Count(); ++i)
        EXPECT_NEAR(double(p1->XValue(i) - p1->XValue(i - 1)), double(te0 / 20), 1E-9);
}

TEST(SCMDepressureSimulation, AConstantPressureSourceKeepsVessel1) {
    TBoxes boxes;
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    m->pump()->SetChecked(true);
    m->CalcType()->SetSwitchStatus(ctSimulation);
    f.Doc->FineCalculation(nullptr);
    ASSERT_TRUE(f.Doc->GetSeriesValid()) << boxes.Texts.join(u'|').toStdString();
    TPointSeries* p1 = f.Doc->GetSeriesp1Display();
    TPointSeries* t1 = f.Doc->GetSeriest1Display();
    for (int32_t i = 0; i < p1->Count(); ++i) {
        EXPECT_EQ(p1->YValue(i), 10);
        EXPECT_EQ(t1->YValue(i), t1->YValue(0));
    }
    EXPECT_GT(f.Doc->GetSeriesp2Display()->MaxYValue(), 9);
    EXPECT_NEAR(double(m->pe()->GetValue()), 10, 0.2);
}

TEST(SCMDepressureSimulation, TooFewStepsAskOnceAndNoEndsTheRunLikeACancel) {
    const struct {
        TModalResult Answer;
        bool Suppressed, Valid;
        int Questions;
    } cases[] = {{mrYes, false, true, 1}, {mrNo, false, false, 1}, {mrNo, true, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Answer) * 10 + c.Suppressed);
        TBoxes boxes;
        boxes.Answer = c.Answer;
        TDepressureFixture f;
        f.SetTwoVessels(1000);
        TCustomMCMDepressure* m = f.M();
        m->CalcType()->SetSwitchStatus(ctSimulation);
        // Few steps and a residual difference far below what one step moves.
        m->Resolution()->SetValue(20);
        m->dpe()->SetValue(0.001L);
        f.Doc->SetSuppressMessages(c.Suppressed);
        TFormCustomProgress progress;
        f.Doc->FineCalculation(&progress);
        EXPECT_EQ(boxes.Count(mtConfirmation), c.Questions);
        if (c.Questions) {
            EXPECT_TRUE(boxes.Texts[0].startsWith(
                QStringLiteral("Die Zahl der Rechenschritte ist nicht ausreichend.\r\r")));
            EXPECT_TRUE(boxes.Texts[0].endsWith(
                QStringLiteral("\r\rMoechten Sie die Simulation dennoch fortfuehren?")));
        }
        EXPECT_EQ(f.Doc->GetSeriesValid(), c.Valid);
        EXPECT_FALSE(progress.isVisible());
        if (!c.Valid) {
            // The estimate's results stay.
            EXPECT_TRUE(IsAvail(m->te()->GetValue()));
            EXPECT_TRUE(IsNA(m->t1e()->GetValue()));
        }
    }
}

TEST(SCMDepressureSimulation, ACancelledRunLeavesTheCurvesInvalid) {
    TBoxes boxes;
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    m->CalcType()->SetSwitchStatus(ctSimulation);
    TFormCustomProgress progress;
    int steps = 0;
    f.Doc->OnActualizeChart = [&](QObject*) {
        if (++steps == 3) progress.SetCanceled(true);
    };
    f.Doc->FineCalculation(&progress);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(f.Doc->GetSeriesValid());
    EXPECT_TRUE(IsNA(m->t1e()->GetValue()));
    EXPECT_EQ(m->Qm()->GetValue(), 1000);
}

TEST(SCMDepressureSimulation, AnUnknownSimulationChangesNothingButTheResults) {
    TBoxes boxes;
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    // Calculation type 0: no simulation.
    f.Doc->Estimation();
    ASSERT_TRUE(IsAvail(m->te()->GetValue()));
    f.Doc->FineCalculation(nullptr);
    EXPECT_TRUE(IsNA(m->te()->GetValue()));
    EXPECT_FALSE(f.Doc->GetSeriesValid());
}

TEST(SCMDepressureSimulation, ACharacteristicWithoutDataOpensLinearlyAndWarnsAfterTheRun) {
    TBoxes boxes;
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    m->CalcType()->SetSwitchStatus(ctSimulation);
    m->Resolution()->SetValue(20);
    // Measured values without a valve of the database.
    m->CharacteristicType()->SetSwitchStatus(ctMeasuredValues);
    f.Doc->FineCalculation(nullptr);
    ASSERT_TRUE(f.Doc->GetSeriesValid()) << boxes.Texts.join(u'|').toStdString();
    ASSERT_EQ(boxes.Count(mtWarning), 1);
    EXPECT_EQ(boxes.Texts.last(),
              QStringLiteral("Die Daten der modifizierten Ventilkennlinie sind beschaedigt.\r"
                             "Die Simulation erfolgt naeherungsweise mit einer linearen "
                             "Kennlinie."));
}

TEST(SCMDepressureSimulation, AnEstimatedTimeOfZeroEndsTheRunAtOnce) {
    TBoxes boxes;
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    m->CalcType()->SetSwitchStatus(ctSimulation);
    // The residual difference is the whole difference, and the valve opens at once.
    m->dpe()->SetValue(9);
    m->TClose()->SetValue(0);
    int steps = 0;
    f.Doc->OnActualizeChart = [&](QObject*) { ++steps; };
    TFormCustomProgress progress;
    f.Doc->FineCalculation(&progress);
    EXPECT_EQ(m->te()->GetValue(), 0);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(f.Doc->GetSeriesValid());
    EXPECT_FALSE(progress.isVisible());
}

// With the vessel's density entered, the steps of the fixture's run pass a
// flow at which the chain, just short of the valve's choking, carries
// nothing; the flows the search tries next differ from it by less than the
// search's five digits. The run must still end like the same run with the
// search tightened to ten digits and an end-pressure criterion of 0.001 %,
// which ends at te 13.870 s (a step is te/50 = 0.35 s) with a largest Mach
// number of 0.091608 (the gas lies above its critical temperature: no
// vapour pressure enters): within the search's own 1 %.
TEST(SCMDepressureSimulation, AnEnteredDensityRunsToTheEndOfTheTightlySearchedRun) {
    TBoxes boxes;
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    m->rho1V1()->OverruleValue(12, false);
    m->CalcType()->SetSwitchStatus(ctSimulation);
    m->Resolution()->SetValue(50);
    f.Doc->FineCalculation(nullptr);
    ASSERT_TRUE(f.Doc->GetSeriesValid()) << boxes.Texts.join(u'|').toStdString();
    EXPECT_NEAR(double(m->te()->GetValue()), 13.870, 0.01 * 13.870);
    EXPECT_NEAR(double(m->MaMax()->GetValue()), 0.091608, 0.01 * 0.091608);
}
