// The flow search and the estimate of the depressurisation document: the
// readiness tests, the total volumes, the closed-form time to go, the steady
// flow of the whole chain searched on the live document, and what the
// estimate puts back.
#include "DepressureFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

TEST(SCMDepressureEstimate, TotalVolumeAddsThePipe) {
    EXPECT_NEAR(double(TSCMDepressure::TotalVolume(1, 100, 100)), 1.785398, 1E-6);
    EXPECT_EQ(TSCMDepressure::TotalVolume(2, 0, 50), 2);
    EXPECT_TRUE(IsNA(TSCMDepressure::TotalVolume(1, NA(), 100)));
    EXPECT_TRUE(IsNA(TSCMDepressure::TotalVolume(NA(), 1, 100)));
}

TEST(SCMDepressureEstimate, ReadinessFollowsTheCalculationTypeAndItsInputs) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    TSCMDepressure& d = *f.Doc;
    ASSERT_TRUE(d.CalculationIsPossible()) << f.Numbers().toStdString();
    EXPECT_TRUE(d.EstimationIsPossible());
    EXPECT_FALSE(d.SimulationIsPossible());
    m->CalcType()->SetSwitchStatus(ctSimulation);
    EXPECT_FALSE(d.EstimationIsPossible());
    EXPECT_TRUE(d.SimulationIsPossible());
    // Each input the simulation needs.
    for (TCalcParameter* input :
         {static_cast<TCalcParameter*>(m->TClose()), static_cast<TCalcParameter*>(m->Resolution()),
          static_cast<TCalcParameter*>(m->ki()), static_cast<TCalcParameter*>(m->dpe())}) {
        SCOPED_TRACE(input->Name().toStdString());
        const Extended value = input->GetValue();
        input->SetValue(NA());
        EXPECT_FALSE(d.SimulationIsPossible());
        input->SetValue(value);
        EXPECT_TRUE(d.SimulationIsPossible());
    }
    m->CalcType()->SetSwitchStatus(ctEstimation);
    for (TCalcParameter* input :
         {static_cast<TCalcParameter*>(m->TClose()), static_cast<TCalcParameter*>(m->dpe())}) {
        const Extended value = input->GetValue();
        input->SetValue(NA());
        EXPECT_FALSE(d.EstimationIsPossible()) << input->Name().toStdString();
        input->SetValue(value);
    }
    // Vessel volumes unless the side is a reservoir; not both reservoirs.
    m->Vol1()->SetValue(NA());
    EXPECT_FALSE(d.CalculationIsPossible());
    m->pump()->SetChecked(true);
    EXPECT_TRUE(d.CalculationIsPossible());
    m->atmosphere()->SetChecked(true);
    EXPECT_FALSE(d.CalculationIsPossible());
    m->atmosphere()->SetChecked(false);
    m->pump()->SetChecked(false);
    m->Vol1()->SetValue(1);
    // A liquid is no medium of this document.
    d.BeginSetValues();
    m->Phase()->SetSwitchStatus(phLiquid);
    EXPECT_FALSE(d.CalculationIsPossible());
    d.EndSetValues();
}

TEST(SCMDepressureEstimate, TimeToGoOfTwoVesselsAndOfReservoirs) {
    TDepressureFixture f;
    TCustomMCMDepressure* m = f.M();
    TSCMDepressure& d = *f.Doc;
    m->Vol1Plus()->AssignValue(1, 0, false);
    m->Vol2Plus()->AssignValue(1, 0, false);
    m->dpe()->SetValue(0.1L);
    const struct {
        Extended tNow, tClose, te;
    } cases[] = {{NA(), NA(), 35.7237L}, {0, 10, 45.7237L}, {5, 10, 20.3618L}, {12, 10, 35.7237L}};
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.tNow));
        Extended te = 0, pe = 0, mass = 0;
        d.TimeToGo(te, pe, mass, 10, 11.9L, 1, 1.19L, 1000, 10, 1, c.tNow, c.tClose);
        EXPECT_NEAR(double(pe), 5.5, 1E-12);
        EXPECT_NEAR(double(mass), 5.355, 1E-12);
        EXPECT_NEAR(double(te), double(c.te), 1E-4);
    }
    Extended te = 0, pe = 0, mass = 0;
    m->p1V1()->SetValue(10);
    m->p2V2()->SetValue(1);
    m->pump()->SetChecked(true);
    d.TimeToGo(te, pe, mass, 10, 11.9L, 1, 1.19L, 1000, 10, 1, 0, 0);
    EXPECT_EQ(pe, 10);
    EXPECT_NEAR(double(mass), 9 * 1.19, 1E-12);
    m->pump()->SetChecked(false);
    m->atmosphere()->SetChecked(true);
    d.TimeToGo(te, pe, mass, 10, 11.9L, 1, 1.19L, 1000, 10, 1, 0, 0);
    EXPECT_EQ(pe, 1);
    EXPECT_NEAR(double(mass), 0.9 * 11.9, 1E-12);
    // Equal vessel pressures leave nothing to compute.
    d.TimeToGo(te, pe, mass, 1, 1.19L, 1, 1.19L, 1000, 1, 1, 0, 0);
    EXPECT_TRUE(IsNA(te));
    m->atmosphere()->SetChecked(false);
    d.TimeToGo(te, pe, mass, 10, 11.9L, 1, NA(), 1000, 10, 1, 0, 0);
    EXPECT_TRUE(IsNA(te) && IsNA(pe) && IsNA(mass));
}

TEST(SCMDepressureEstimate, EstimateFindsTheSteadyFlowAndPutsTheDocumentBack) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    TSCMDepressure& d = *f.Doc;
    const uint8_t digits = BasicDecl::cDigits();
    bool searchedAt5 = false;
    m->AfterCalculate = [&](QObject*) { searchedAt5 = searchedAt5 || BasicDecl::cDigits() == 5; };
    d.Estimation();
    m->AfterCalculate = {};
    EXPECT_TRUE(searchedAt5);
    EXPECT_EQ(BasicDecl::cDigits(), digits);
    EXPECT_GT(d.GoPasses(), 0);
    EXPECT_LE(d.GoPasses(), 101 + 30);
    EXPECT_EQ(m->kv()->GetValue(), 25);
    EXPECT_EQ(m->Qm()->GetValue(), 1000);
    EXPECT_FALSE(m->p2()->GetOverruled());
    EXPECT_TRUE(m->CheckP1()->GetChecked());
    EXPECT_TRUE(d.GetValuesAreUpToDate());
    const Extended qm = m->qmMax()->GetValue();
    ASSERT_TRUE(IsAvail(qm)) << f.Numbers().toStdString();
    // A choked valve in a line of its size: the flow of IEC 60534-2-1 at
    // the valve's inlet state, W = N6·Kv·Y·√(x·p1·ρ1) with N6 31.6, Y 2/3
    // and x = Fγ·xT, Fγ = κ/1.4 = 1.
    const Extended xChoked = m->xt()->GetValue();
    const Extended iec =
        31.6L * 25 * 2 / 3.0L * std::sqrt(xChoked * m->P1()->GetValue() * m->Rho1()->GetValue());
    EXPECT_NEAR(double(qm), double(iec), 0.02 * double(iec));
    EXPECT_TRUE(IsAvail(m->MaMax()->GetValue()));
    EXPECT_TRUE(IsAvail(m->LpAaMax()->GetValue())) << f.Numbers().toStdString();
    EXPECT_NEAR(double(m->Vol1Plus()->GetValue()), 1 + 10 * std::numbers::pi * 0.1 * 0.1 / 4,
                1E-12);
    EXPECT_NEAR(double(m->pe()->GetValue()), 5.5, 0.01);
    const Extended te = m->te()->GetValue();
    ASSERT_TRUE(IsAvail(te));
    EXPECT_GT(te, 10);
    EXPECT_TRUE(IsNA(m->t1e()->GetValue()));
    // A new input: the results are no longer up to date.
    m->Vol2()->SetValue(2);
    EXPECT_FALSE(d.GetValuesAreUpToDate());
}

TEST(SCMDepressureEstimate, BothReservoirsGiveNoEstimate) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    m->pump()->SetChecked(true);
    m->atmosphere()->SetChecked(true);
    f.Doc->Estimation();
    for (TCalcParameter* result :
         {static_cast<TCalcParameter*>(m->qmMax()), static_cast<TCalcParameter*>(m->MaMax()),
          static_cast<TCalcParameter*>(m->LpAaMax()), static_cast<TCalcParameter*>(m->te()),
          static_cast<TCalcParameter*>(m->pe()), static_cast<TCalcParameter*>(m->Vol1Plus()),
          static_cast<TCalcParameter*>(m->Vol2Plus())})
        EXPECT_TRUE(IsNA(result->GetValue())) << result->Name().toStdString();
    EXPECT_TRUE(f.Doc->GetValuesAreUpToDate());
}

TEST(SCMDepressureEstimate, AChainThatCarriesNoFlowEndsTheSearch) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    // No pressure difference to drive any flow down to 1E-20 kg/h.
    Extended qm = 7, Ma = 7, LpAa = 7, dpc = 7;
    bool choked = false;
    f.Doc->Go(qm, Ma, LpAa, dpc, choked, NA(), 25, 1, 1, 20, 20, NA());
    EXPECT_TRUE(IsNA(qm) && IsNA(Ma) && IsNA(LpAa) && IsNA(dpc));
    EXPECT_LE(f.Doc->GoPasses(), 30);
    // Without a flow to start from nothing is searched.
    m->Qm()->SetValue(NA());
    qm = 7;
    f.Doc->Go(qm, Ma, LpAa, dpc, choked, NA(), 25, 10, 1, 20, 20, NA());
    EXPECT_EQ(qm, 7);
    EXPECT_EQ(f.Doc->GoPasses(), 0);
}

TEST(SCMDepressureEstimate, AnEnteredDensityIsScaledToTheValveInlet) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    m->rho1V1()->OverruleValue(12, false);
    f.Doc->Estimation();
    ASSERT_TRUE(IsAvail(m->qmMax()->GetValue()));
    EXPECT_NEAR(double(m->Rho1()->GetValue()),
                double(12 * m->P1()->GetValue() / m->p1V1()->GetValue()), 1E-9);
}
