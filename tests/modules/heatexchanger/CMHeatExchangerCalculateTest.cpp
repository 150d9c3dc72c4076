// A calculation of the heat-exchanger step module: what the calculation
// kind and the input modes copy into the engine, which items they use, the
// results of a worked design, and the diagnosis after a failed calculation.
#include "modules/heatexchanger/CMHeatExchanger.h"

#include "HeatExchangerStepDocument.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "modules/heatexchanger/UHeatExchanger.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Water-like liquids of constant properties: 1000 kg/m³, cp 4.18 kJ/(kg·K).
struct TStep : THeatExchangerFixture {
    TCMHeatExchanger* m = M();
    THeatExchanger* e = m->HeatExchanger();

    TStep() {
        m->HECalculationKind()->SetSwitchStatus(ckDesign);
        m->HEType()->SetSwitchStatus(hetCounter);
        m->HEFlowInputD()->SetSwitchStatus(hefiQmPipe);
        m->HEFlowInputR()->SetSwitchStatus(hefiQmPipe);
        m->HEDivision()->SetSwitchStatus(hedOffset);
        m->HEUNRRe()->SetSwitchStatus(heurU);
        m->NG()->SetSwitchStatus(cyOne);
        for (TCalcParameter* rho : {m->RhoM1(), m->RhoM2()}) rho->SetValue(1000);
        for (TCalcParameter* cp : {m->CpM1(), m->CpM2()}) cp->SetValue(4.18L);
        for (TCalcParameter* eta : {m->EtaM1(), m->EtaM2()}) eta->SetValue(0.001L);
        m->P11()->SetValue(5);
        m->P12()->SetValue(5);
        m->T11()->SetValue(80);
        m->T21()->SetValue(60);
        m->T12()->SetValue(20);
        m->T22()->SetValue(40);
        m->Qm1()->SetValue(3600);
        m->K()->SetValue(1000);
        m->U1()->SetValue(1);
        m->Da()->SetValue(25);
        m->TP()->SetValue(2);
    }
    void Calculate() {
        Container.RemoveAllMessages();
        m->SetActive(true);
        m->Calculate();
    }
};

TEST(HeatExchangerStep, AWorkedDesign) {
    TStep s;
    s.Calculate();
    EXPECT_NEAR(double(s.m->Q()->GetValue()), 300960, 1e-6);
    EXPECT_NEAR(double(s.m->Dtm()->GetValue()), 40, 1e-9);
    EXPECT_NEAR(double(s.m->Aa()->GetValue()), 2.09, 1e-9);
    EXPECT_EQ(double(s.m->NR()->GetValue()), 3);
    EXPECT_EQ(double(s.m->L()->GetValue()), 8870);
    EXPECT_NEAR(double(s.m->D()->GetValue()), 114.773, 5e-4);
    // The three other flows come from the heat balance.
    EXPECT_NEAR(double(s.m->Qv1()->GetValue()), 3.6, 1e-9);
    EXPECT_NEAR(double(s.m->Qm2()->GetValue()), 3600, 1e-6);
    EXPECT_TRUE(s.m->Qm1()->GetImportant());
    EXPECT_FALSE(s.m->Qv1()->GetImportant());
    // Rating items are not in use in design.
    for (TCalcItem* item : {static_cast<TCalcItem*>(s.m->AaReq()),
                            static_cast<TCalcItem*>(s.m->RFi()),
                            static_cast<TCalcItem*>(s.m->HEFlowInputR())})
        EXPECT_FALSE(item->GetUtilized());
    EXPECT_TRUE(s.m->Aa()->GetUtilized());
}

// Beside Δtm the module shows its factor F to the counter-current mean: 1
// for one pass; with two passes the chart's factor, which the area takes.
TEST(HeatExchangerStep, TheFactorOfTheMeanTemperatureDifferenceIsShownBesideIt) {
    TStep s;
    s.Calculate();
    EXPECT_EQ(double(s.m->F()->GetValue()), 1);
    const Extended counter = s.m->Dtm()->GetValue();
    s.m->NG()->SetSwitchStatus(cyTwo);
    s.Calculate();
    // P = 20/60, R = 1: between the chart's columns of 0.95 and 1.
    const Extended f = THeatExchanger::CorrectionFactor(20.0L / 60, 1);
    EXPECT_GT(f, 0.95L);
    EXPECT_LT(f, 1);
    EXPECT_NEAR(double(s.m->F()->GetValue()), double(f), 1e-12);
    EXPECT_NEAR(double(s.m->Dtm()->GetValue()), double(f * counter), 1e-9);
    EXPECT_NEAR(double(s.m->Aa()->GetValue()), 2.09 / double(f), 1e-9);
    // No temperatures, no factor.
    s.m->T22()->SetValue(MathUtil::NA());
    s.Calculate();
    EXPECT_TRUE(MathUtil::IsNA(s.m->F()->GetValue()));
}

TEST(HeatExchangerStep, DesignWithTheTubesGivenMakesNRTheInput) {
    TStep s;
    s.m->HEUNRRe()->SetSwitchStatus(heurNR);
    s.m->NR()->SetValue(5);
    s.m->U1()->SetValue(7);
    s.Calculate();
    EXPECT_EQ(double(s.e->NR()), 5);
    EXPECT_EQ(double(s.m->NR()->GetValue()), 5);
    // 0.001 m³/s through five tubes of 21 mm.
    const Extended u = 0.001L / (5 * 3.14159265358979L / 4 * 0.021L * 0.021L);
    EXPECT_NEAR(double(s.m->U1()->GetValue()), double(u), 1e-9);
    EXPECT_NEAR(double(s.m->Re1()->GetValue()), double(u * 0.021L * 1000 / 0.001L), 1e-6);
}

TEST(HeatExchangerStep, RatingWithoutDepositsLeavesTheFoulingAlone) {
    TStep s;
    s.m->HECalculationKind()->SetSwitchStatus(ckRecalculation);
    s.m->Deposits()->SetChecked(false);
    s.m->RFi()->SetValue(5);
    s.m->RFa()->SetValue(6);
    s.m->L()->SetValue(3000);
    s.m->D()->SetValue(150);
    s.m->NR()->SetValue(3);
    s.Calculate();
    EXPECT_FALSE(s.m->RFi()->GetUtilized());
    EXPECT_FALSE(s.m->RFa()->GetUtilized());
    EXPECT_EQ(double(s.e->RFi()), 0);
    EXPECT_EQ(double(s.e->RFa()), 0);
    EXPECT_TRUE(s.m->AaReq()->GetUtilized());
    EXPECT_FALSE(s.m->Aa()->GetUtilized());
    EXPECT_EQ(double(s.e->L()), 3000);

    s.m->Deposits()->SetChecked(true);
    s.Calculate();
    EXPECT_TRUE(s.m->RFi()->GetUtilized());
    EXPECT_EQ(double(s.e->RFi()), 5);
    EXPECT_EQ(double(s.e->RFa()), 6);
}

TEST(HeatExchangerStep, PassesOfTheSwitchAndNoneChosen) {
    const Extended passes[] = {1, 2, 4, 8, 6};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(double(TCMHeatExchanger::PassesOf(i)), double(passes[i]));
    EXPECT_EQ(double(TCMHeatExchanger::PassesOf(5)), 0);

    TStep s;
    // Shown by their number; the stored index of each stays.
    std::vector<int32_t> shown;
    for (const int32_t i : s.m->NG()->ShownIndexes()) shown.push_back(int32_t(TCMHeatExchanger::PassesOf(i)));
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 4, 6, 8}));
    s.m->HECalculationKind()->SetSwitchStatus(ckRecalculation);
    s.m->NG()->SetSwitchStatus(-1);
    // Tubes that would not fit one pass.
    s.m->NR()->SetValue(100);
    s.m->D()->SetValue(100);
    s.m->L()->SetValue(3000);
    s.Calculate();
    EXPECT_EQ(double(s.e->NG()), 0);
    EXPECT_EQ(s.Count(2011), 0);
    EXPECT_EQ(s.Count(2012), 0);

    s.m->NG()->SetSwitchStatus(cyFour);
    s.Calculate();
    EXPECT_EQ(double(s.e->NG()), 4);
    EXPECT_EQ(s.Count(2011), 2);
}

TEST(HeatExchangerStep, AFailedCalculationNamesTheCrossingTemperatures) {
    TStep s;
    s.m->T11()->SetValue(20);
    s.m->T21()->SetValue(70);
    s.m->T12()->SetValue(60);
    s.m->T22()->SetValue(40);
    // Without k the design fails: the bundle length, which the user may
    // overrule, cannot be calculated.
    s.m->L()->SetCanBeOverruled(true);
    s.m->K()->SetText(QString());
    s.Calculate();
    // The length waits for k: k is listed as missing, the length's failure
    // (message 103) is not.
    EXPECT_EQ(s.Count(103), 0);
    EXPECT_TRUE(s.Has(101, s.m->K()));
    EXPECT_EQ(s.Count(2005), 2);
    EXPECT_TRUE(s.Has(2005, s.m->T12(), {s.m->T12(), s.m->T21()}));
    EXPECT_TRUE(s.Has(2005, s.m->T21(), {s.m->T12(), s.m->T21()}));

    // Equal temperatures of one medium: the diagnosis stays silent.
    s.m->T21()->SetValue(20);
    s.Calculate();
    EXPECT_EQ(s.Count(103), 0);
    EXPECT_EQ(s.Count(2001), 2);
    EXPECT_EQ(s.Count(2005), 0);
}

} // namespace
