// The depressurisation main module: the pressure governor's operating
// pressure, the switching of the vessel items, the Kv taken from the valve,
// entered gas properties handed to the valve and to pipe 2, the valve
// messages withdrawn and the phases offered.
#include "DepressureFixture.h"

#include "core/framework/UBasicCalculation.h"

#include <gtest/gtest.h>

using MathUtil::IsNA;
using MathUtil::NA;

TEST(MCMDepressure, PressureGovernorLimitsTheOperatingPressure) {
    const struct {
        bool Governor, Pump;
        Extended Limit, Expected;
    } cases[] = {{true, false, 8, 8},
                 {true, false, 12, 10},
                 {false, false, 8, 10},
                 {true, false, NA(), 10},
                 {true, true, 8, 10}};
    TDepressureFixture f;
    TCustomMCMDepressure* m = f.M();
    m->p1V1()->SetValue(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.Limit));
        f.Doc->BeginUpdate();
        m->pump()->SetChecked(false);
        m->PressureGovernor()->SetChecked(c.Governor);
        m->p1Gov()->SetValue(c.Limit);
        m->pump()->SetChecked(c.Pump);
        f.Doc->EndUpdate(true, false);
        EXPECT_EQ(m->p1V1max()->GetValue(), c.Expected);
    }
}

TEST(MCMDepressure, ConstantPressureSourceTakesVessel1OutOfUse) {
    TDepressureFixture f;
    TCustomMCMDepressure* m = f.M();
    m->PressureGovernor()->SetChecked(true);
    EXPECT_TRUE(m->p1Gov()->GetEnabled());
    m->pump()->SetChecked(true);
    EXPECT_FALSE(m->PressureGovernor()->GetChecked());
    for (TCalcItem* off : {static_cast<TCalcItem*>(m->PressureGovernor()),
                           static_cast<TCalcItem*>(m->Vol1()), static_cast<TCalcItem*>(m->p1Gov())})
        EXPECT_FALSE(off->GetEnabled()) << off->Name().toStdString();
    EXPECT_FALSE(m->Vol1Plus()->GetUtilized());
    EXPECT_FALSE(m->t1e()->GetUtilized());

    // Back: the governor's limit only with the governor, t1e only in a simulation.
    for (int calcType : {ctEstimation, ctSimulation}) {
        SCOPED_TRACE(calcType);
        m->pump()->SetChecked(true);
        m->CalcType()->SetSwitchStatus(calcType);
        m->pump()->SetChecked(false);
        EXPECT_TRUE(m->Vol1()->GetEnabled());
        EXPECT_TRUE(m->PressureGovernor()->GetEnabled());
        EXPECT_FALSE(m->p1Gov()->GetEnabled());
        EXPECT_TRUE(m->Vol1Plus()->GetUtilized());
        EXPECT_EQ(m->t1e()->GetUtilized(), calcType == ctSimulation);
    }
    m->PressureGovernor()->SetChecked(true);
    EXPECT_TRUE(m->p1Gov()->GetEnabled());
}

TEST(MCMDepressure, AtmosphereAndCalculationTypeSwitchTheirItems) {
    TDepressureFixture f;
    TCustomMCMDepressure* m = f.M();
    // The time names the figure it is: the estimate is not the simulation's time.
    EXPECT_EQ(m->te()->GetCaption(), QStringLiteral("Entspannungszeit (Abschaetzung)"));
    m->CalcType()->SetSwitchStatus(ctSimulation);
    EXPECT_EQ(m->te()->GetCaption(), QStringLiteral("Entspannungszeit (Simulation)"));
    EXPECT_TRUE(m->Resolution()->GetUtilized());
    EXPECT_TRUE(m->ki()->GetUtilized());
    EXPECT_TRUE(m->t1e()->GetUtilized());
    EXPECT_TRUE(m->t2e()->GetUtilized());
    m->atmosphere()->SetChecked(true);
    EXPECT_FALSE(m->Vol2()->GetEnabled());
    EXPECT_FALSE(m->Vol2Plus()->GetUtilized());
    EXPECT_FALSE(m->t2e()->GetUtilized());
    m->CalcType()->SetSwitchStatus(ctEstimation);
    EXPECT_EQ(m->te()->GetCaption(), QStringLiteral("Entspannungszeit (Abschaetzung)"));
    EXPECT_TRUE(m->TClose()->GetUtilized());
    for (TCalcItem* off :
         {static_cast<TCalcItem*>(m->Resolution()), static_cast<TCalcItem*>(m->ki()),
          static_cast<TCalcItem*>(m->t1e()), static_cast<TCalcItem*>(m->t2e())})
        EXPECT_FALSE(off->GetUtilized()) << off->Name().toStdString();
    m->atmosphere()->SetChecked(false);
    EXPECT_TRUE(m->Vol2()->GetEnabled());
    EXPECT_TRUE(m->Vol2Plus()->GetUtilized());
}

TEST(MCMDepressure, KvFollowsKvsOrTheLimitAndAnUndefinedKvTakesTheUsableMaximum) {
    TDepressureFixture f;
    TCustomMCMDepressure* m = f.M();
    m->kvs()->SetValue(25);
    EXPECT_EQ(m->kv()->GetValue(), 25);
    m->kvLimit()->SetValue(10);
    EXPECT_EQ(m->kv()->GetValue(), 25);
    m->UsekvLimit()->SetChecked(true);
    EXPECT_EQ(m->kv()->GetValue(), 10);
    m->UsekvLimit()->SetChecked(false);
    m->kv()->SetValue(NA());
    EXPECT_EQ(m->kv()->GetValue(), 25);
}

TEST(MCMDepressure, EnteredGasPropertiesReachTheValveAndPipe2) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    // The valve's inlet pressure of the user's, not that of pipe 1.
    f.Doc->CalcConnectorPipe1()->SetEnabled(false);
    m->P1()->SetValue(9);
    m->kappa1V1()->OverruleValue(1.4L, false);
    m->rho1V1()->OverruleValue(2.0L, false);
    ASSERT_EQ(m->rho1V1()->GetInputState(), isUser);
    EXPECT_NEAR(double(m->Rho1()->GetValue()), 1.8, 1E-12);
    EXPECT_TRUE(m->Rho1()->GetOverruled());
    const Extended p2 = m->p2()->GetValue();
    ASSERT_FALSE(IsNA(p2));
    EXPECT_NEAR(double(m->rho1V2()->GetValue()), 2.0 * double(p2) / 10, 1E-9);
    // The exponent passes unchanged; released once pipe 1 gives it again.
    EXPECT_EQ(m->Kappa1()->GetValue(), 1.4L);
    EXPECT_EQ(m->Kappa1V2()->GetValue(), 1.4L);
    m->kappa1V1()->SetOverruled(false);
    m->kappa1V1()->SetInputState(isCalculated);
    m->Calculate();
    EXPECT_FALSE(m->Kappa1()->GetOverruled());
    EXPECT_FALSE(m->Kappa1V2()->GetOverruled());
}

TEST(MCMDepressure, ValveMessagesOnTheKvLimitAreWithdrawn) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    // A limit above Kvs: the valve's message stays on Kvs only.
    m->UsekvLimit()->SetChecked(true);
    m->kvLimit()->SetValue(30);
    EXPECT_GE(f.Count(935, m->kvs()), 1) << f.Numbers().toStdString();
    EXPECT_EQ(f.Count(935, m->kvLimit()), 0);
    // A Kv above the limit.
    m->kvLimit()->SetValue(10);
    m->kv()->SetValue(20);
    EXPECT_EQ(f.Count(935, m->kv()), 0) << f.Numbers().toStdString();
    EXPECT_EQ(f.Count(935, m->kvLimit()), 0);
}

TEST(MCMDepressure, OnlyVapoursAndGasesAndTheOutletJudgedAtVessel2) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    TCustomMCMDepressure* m = f.M();
    const TVisibleSwitchIndexes& offered = m->Phase()->GetVisibleIndexes();
    for (int phase = phLiquid; phase <= phUndef; ++phase)
        EXPECT_EQ(offered.Contains(phase), phase == phVapour || phase == phGas) << phase;
    EXPECT_EQ(m->p2Test(0), m->p2V2());
    EXPECT_EQ(m->P2maxParam(), m->p2V2());
}

TEST(MCMDepressure, ResultsAreOutdatedByEveryCalculation) {
    TDepressureFixture f;
    TCustomMCMDepressure* m = f.M();
    m->SetValuesAreUpTodate(true);
    f.Doc->SetValuesAreUpToDate(true);
    EXPECT_TRUE(f.Doc->GetValuesAreUpToDate());
    m->Vol1()->SetValue(3);
    EXPECT_FALSE(f.Doc->GetValuesAreUpToDate());
}
