// The rupture-disc step module: what it hands the engine, what it takes back
// and the sizing messages it posts.
#include "modules/rupturediscs/CMRuptureDiscs.h"

#include "base/declarations/MathUtil.h"

#include "tests/modules/rupturediscs/RuptureDiscsTestDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMRuptureDiscsChecksTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using Items = std::initializer_list<TCalcItem*>;

void ExpectSame(const TCalcParameter* Item, Extended Engine) {
    ASSERT_TRUE(IsAvail(Engine)) << Item->Name().toStdString();
    EXPECT_NEAR(double(Item->GetValue()), double(Engine), 1e-9 * std::fabs(double(Engine)))
        << Item->Name().toStdString();
}

// The viscosities just above and just below the one at which the liquid's
// KviAct crosses Target, by bisection in the logarithm between Low and High
// (KviAct falls as the viscosity rises).
std::pair<Extended, Extended> ViscositiesAround(TRuptureDiscsFixture& f, double Target,
                                                double Low, double High) {
    double lo = std::log(Low), hi = std::log(High);
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        f.M()->Eta1()->SetValue(std::exp(mid));
        f.M()->Calculate();
        const Extended kvi = f.E()->GetKviAct();
        if (IsAvail(kvi) && kvi > Target)
            lo = mid;
        else
            hi = mid;
    }
    // A little apart, so that the fixed point's last digits do not decide.
    return {std::exp(lo) * 0.999, std::exp(hi) * 1.001};
}

} // namespace

TEST(CMRuptureDiscsChecks, AGasSizesAndComesBackIntoTheItems) {
    TRuptureDiscsFixture f;
    f.Gas();
    TCMRuptureDiscs* m = f.M();
    m->SpecBP()->SetValue(10);
    m->APIPosMDR()->SetValue(0);
    m->APINegMDR()->SetValue(0);
    m->BurstTolerance()->SetValue(5);
    m->pOperate()->SetValue(1.01325L + 7);
    f.Run();
    // API 520 Example 1 needs 3 698 mm² at K 0.975 for 24 270 kg/h: 4 000 mm²
    // at 0.62 pass about 24 270·(0.62/0.975)·(4000/3698) kg/h.
    ASSERT_TRUE(IsAvail(m->QmT()->GetValue())) << f.Numbers().toStdString();
    EXPECT_NEAR(double(m->QmT()->GetValue()), 24270 * (0.62 / 0.975) * (4000 / 3698.0), 50);
    ExpectSame(m->QmT(), f.E()->GetQmT());
    ExpectSame(m->A0Calc(), f.E()->GetA0Calc());
    ExpectSame(m->d0Valve(), f.E()->Getd0Valve());
    ExpectSame(m->APIMaxBP(), 10.5);
    ExpectSame(m->APIMinBP(), 9.5);
    ExpectSame(m->OperatingRatio(), 70);
    EXPECT_TRUE(f.Messages(1848).empty()) << f.Numbers().toStdString();
}

TEST(CMRuptureDiscsChecks, WithoutShowxTheEngineSizesTheFullLift) {
    TRuptureDiscsFixture f;
    f.Gas();
    TCMRuptureDiscs* m = f.M();
    m->x()->SetValue(50);
    f.Run();
    EXPECT_EQ(f.E()->Getx(), 50);
    EXPECT_TRUE(m->x()->GetUtilized());
    m->Showx()->SetChecked(false);
    m->Calculate();
    EXPECT_EQ(f.E()->Getx(), 100);
    EXPECT_FALSE(m->x()->GetUtilized());
}

TEST(CMRuptureDiscsChecks, ALiquidInTheApiGroupGetsTheReactionForceNote) {
    struct Case {
        TeSIVNorm Norm;
        bool Liquid, Posted;
    };
    const Case cases[] = {{svAPI520, true, true},   {svASME_VIII, true, true},
                          {svASME_XIII, true, true}, {svISO4126, true, false},
                          {svAd2000A2, true, false}, {svAPI520, false, false}};
    for (const Case& c : cases) {
        TRuptureDiscsFixture f;
        if (c.Liquid)
            f.Liquid();
        else
            f.Gas();
        f.M()->Norm()->SetSwitchStatus(c.Norm);
        f.Run();
        EXPECT_EQ(f.On(1848, f.M()->Fr()), c.Posted)
            << int(c.Norm) << " " << f.Numbers().toStdString();
    }
}

TEST(CMRuptureDiscsChecks, AFlowAboveTheCapacityIsReportedOnBoth) {
    TRuptureDiscsFixture f;
    f.Gas();
    f.Run();
    TCMRuptureDiscs* m = f.M();
    const Extended qmT = m->QmT()->GetValue();
    ASSERT_TRUE(IsAvail(qmT));
    // 1000 kg/h against 999 kg/h.
    m->QmE()->SetValue(qmT * 1000 / 999);
    m->Calculate();
    EXPECT_TRUE(f.On(1801, m->QmE())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1801, m->QmT())) << f.Numbers().toStdString();
    EXPECT_EQ(f.Messages(1801).size(), 2u);
    // Equal to the significant digits: none.
    m->QmE()->SetValue(qmT * (1 + 1e-12L));
    m->Calculate();
    EXPECT_TRUE(f.Messages(1801).empty()) << f.Numbers().toStdString();
    m->QmE()->SetValue(qmT * 0.9L);
    m->Calculate();
    EXPECT_TRUE(f.Messages(1801).empty()) << f.Numbers().toStdString();
}

TEST(CMRuptureDiscsChecks, TheViscosityCorrectionIsReportedByItsSize) {
    TRuptureDiscsFixture f;
    f.Liquid();
    TCMRuptureDiscs* m = f.M();
    m->Norm()->SetSwitchStatus(svISO4126);
    f.Run();
    // The correction curve ends at 0.3 for slow flows; water needs none.
    const auto [above99, below99] = ViscositiesAround(f, 0.99, 0.0562, 0.1);
    struct Case {
        Extended Eta;
        double Low, High;
        bool m1820, m1821;
    };
    const Case cases[] = {{100, 0.2999999, 0.3000001, true, false},       {10, 0.5, 0.7, false, true},
                          {below99, 0.9899, 0.99, false, true}, {above99, 0.99, 0.9901, false, false},
                          {1.002E-3L, 1, 1, false, false}};
    for (const Case& c : cases) {
        m->Eta1()->SetValue(c.Eta);
        m->Calculate();
        const Extended kvi = m->KviAct()->GetValue();
        ASSERT_TRUE(IsAvail(kvi)) << double(c.Eta);
        EXPECT_TRUE(kvi >= c.Low && kvi <= c.High) << double(kvi);
        EXPECT_EQ(f.On(1820, m->KviAct()), c.m1820) << double(kvi) << " " << f.Numbers().toStdString();
        EXPECT_EQ(f.On(1821, m->KviAct()), c.m1821) << double(kvi) << " " << f.Numbers().toStdString();
        EXPECT_EQ(m->KviAct()->GetDetailLevel(), kvi < 1 ? dlLow : dlHigh);
    }
    // The flow-resistance method has no viscosity correction to report.
    m->Eta1()->SetValue(10);
    m->UseFlowResistanceMethod()->SetChecked(true);
    m->KrL()->SetValue(1.5);
    m->DiP()->SetValue(100);
    m->LRDPipe()->SetValue(1);
    m->kRDPipe()->SetValue(0.05L);
    m->ZetaiRDPipe()->SetValue(0);
    m->Calculate();
    EXPECT_TRUE(f.Messages(1820).empty() && f.Messages(1821).empty())
        << f.Numbers().toStdString();
    EXPECT_FALSE(m->KviAct()->GetUtilized());
}

TEST(CMRuptureDiscsChecks, ADiameterGivesTheAreaAsACalculatedValue) {
    TRuptureDiscsFixture f;
    f.Gas();
    TCMRuptureDiscs* m = f.M();
    m->A0ord0()->SetSwitchStatus(svd0);
    m->d0Valve()->SetValue(50);
    f.Run();
    const double area = std::acos(-1.0) / 4 * 50 * 50;
    EXPECT_NEAR(double(f.E()->GetA0Valve()), area, 1e-9);
    EXPECT_NEAR(double(m->A0Valve()->GetValue()), area, 1e-9);
    EXPECT_EQ(m->A0Valve()->GetInputState(), isCalculated);
    // Given the area, the diameter comes back to 3 digits.
    m->A0ord0()->SetSwitchStatus(svA0);
    m->A0Valve()->SetValue(4000);
    m->Calculate();
    EXPECT_NEAR(double(m->d0Valve()->GetValue()), 71.4, 1e-9);
}

TEST(CMRuptureDiscsChecks, AGasShowsTheSoundAndHidesTheFlashingItems) {
    TRuptureDiscsFixture f;
    f.Gas();
    f.Run();
    TCMRuptureDiscs* m = f.M();
    for (TCalcItem* item : Items{m->Lw(), m->LA(),
                            m->FlowType()})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    for (TCalcItem* item : Items{m->OmegaS(), m->gAPI(), m->gISO(), m->cISO(),
                            m->NISO(), m->FlashType(), m->dHvT(),
                            m->rhoL(), m->rhoV(), m->rhoVp(), m->Cp1(), m->s1(), m->rho9(),
                            m->EnterAPI520()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_EQ(m->FlowType()->GetSwitchStatus(), int32_t(f.E()->GetFlowType()));
}

TEST(CMRuptureDiscsChecks, AFlashingLiquidUsesTheItemsOfItsMethod) {
    TRuptureDiscsFixture f;
    f.Liquid();
    TCMRuptureDiscs* m = f.M();
    m->Norm()->SetSwitchStatus(svAPI520);
    m->pv1()->SetValue(5);
    m->EnterAPI520()->SetSwitchStatus(eaIntegration);
    f.Run();
    ASSERT_TRUE(f.E()->GetFlashing());
    EXPECT_TRUE(m->Flashing()->GetChecked());
    for (TCalcItem* item : Items{m->pVC(), m->tVC(), m->rhoVC(), m->gAPI(),
                            m->FlowType(), m->rho9()})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    for (TCalcItem* item : Items{m->OmegaS(), m->gISO(), m->NISO(), m->Lw(),
                            m->LA()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();

    // ω by the density method: ω is used, the vena-contracta state not.
    m->EnterAPI520()->SetSwitchStatus(eaDHV);
    m->Calculate();
    EXPECT_TRUE(m->OmegaS()->GetUtilized());
    EXPECT_FALSE(m->pVC()->GetUtilized() || m->tVC()->GetUtilized() || m->rhoVC()->GetUtilized());

    // No longer flashing: every flashing item is left out again.
    m->pv1()->SetValue(0.02339L);
    m->Calculate();
    EXPECT_FALSE(m->Flashing()->GetChecked());
    for (TCalcItem* item : Items{m->OmegaS(), m->gAPI(), m->pVC(), m->rho9(),
                            m->EnterAPI520()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
}

TEST(CMRuptureDiscsChecks, ADenserOutletThanInletIsReported) {
    TRuptureDiscsFixture f;
    f.Liquid();
    TCMRuptureDiscs* m = f.M();
    // Flashing, with the outlet density entered.
    m->pv1()->SetValue(5);
    m->EnterAPI520()->SetSwitchStatus(eaRho9);
    m->rho9()->SetOverruled(true);
    m->rho9()->SetValue(1200);
    f.Run();
    ASSERT_TRUE(m->rho9()->GetUtilized());
    m->Calculate();
    EXPECT_TRUE(f.On(904, m->rho9())) << f.Numbers().toStdString();
    m->rho9()->SetValue(900);
    m->Calculate();
    EXPECT_TRUE(f.Messages(904).empty()) << f.Numbers().toStdString();
}

TEST(CMRuptureDiscsChecks, OmegaMissingForTheOmegaMethodIsReportedTwice) {
    TRuptureDiscsFixture f;
    f.Liquid();
    TCMRuptureDiscs* m = f.M();
    // Flashing, but without the vapour density and enthalpy ω needs.
    m->pv1()->SetValue(5);
    m->EnterAPI520()->SetSwitchStatus(eaDHV);
    f.Run();
    ASSERT_TRUE(IsNA(f.E()->GetOmegaS()));
    EXPECT_TRUE(f.On(1837, m->OmegaS())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1837, m->EnterAPI520())) << f.Numbers().toStdString();
}

TEST(CMRuptureDiscsChecks, TheOutletDensityFollowsThePhaseOfThisCalculation) {
    // A module of its own: each change of an item calculates once.
    TCMRuptureDiscs m;
    m.SetActive(true);
    m.Norm()->SetSwitchStatus(svAPI520);
    m.Phase()->SetSwitchStatus(phGas);
    m.CalculatedPhase()->SetSwitchStatus(cpGas);
    m.P1()->SetValue(11);
    m.pv1()->SetValue(0.02339L);
    m.p0a()->SetValue(1.01325L);
    m.rho2()->SetValue(990);
    tRuptureDiscs* e = m.RuptureDiscs();
    m.Calculate();
    // A gas without an outlet temperature passes no outlet density.
    EXPECT_TRUE(IsNA(e->Getrho2()));
    // The calculation that the change to a liquid brings passes it ...
    m.Phase()->SetSwitchStatus(phLiquid);
    ASSERT_EQ(int(e->GetCalculatedPhase()), int(cpGas));
    m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
    EXPECT_NEAR(double(e->Getrho2()), 990, 1e-9);
    // ... and the one of the change back to a gas passes none.
    m.Phase()->SetSwitchStatus(phGas);
    ASSERT_EQ(int(e->GetCalculatedPhase()), int(cpLiquid));
    m.CalculatedPhase()->SetSwitchStatus(cpGas);
    EXPECT_TRUE(IsNA(e->Getrho2()));
    // An outlet temperature passes it for a gas too.
    m.T2()->SetValue(60);
    m.Calculate();
    EXPECT_NEAR(double(e->Getrho2()), 990, 1e-9);
}

} // namespace CMRuptureDiscsChecksTest
