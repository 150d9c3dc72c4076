// The wall-thickness step module in a document of its own: the inputs reach
// the engine, the results come back, and each standard switches its items
// and posts its messages.
#include "modules/wallthickness/CMWallThickness.h"

#include "WallThicknessTestDocument.h"
#include "base/declarations/BasicDecl.h"
#include "modules/wallthickness/UWallThickness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct CMWallThickness : TWallThicknessFixture, ::testing::Test {
    TCMWallThickness* m = M();

    // A straight DIN 2413:1993 pipe under pulsating load with every input.
    void DIN(TEWTNorm Norm = wtnDIN93) {
        m->Norm()->SetSwitchStatus(Norm);
        m->Load()->SetSwitchStatus(wtlPulsating);
        m->DaP()->SetValue(200);
        m->T1()->SetValue(20);
        m->VN()->SetValue(1);
        m->Rp02()->SetValue(235);
        m->Rm()->SetValue(360);
        m->A()->SetValue(25);
        m->N()->SetValue(1e5L);
        m->SL()->SetValue(5);
        m->PMin()->SetValue(10);
        m->PMax()->SetValue(50);
        m->P()->SetValue(50);
    }
    // A straight EN 13480 pipe under pulsating load.
    void EN() {
        m->Norm()->SetSwitchStatus(wtnEN13480);
        m->Load()->SetSwitchStatus(wtlPulsating);
        m->SteelType()->SetSwitchStatus(stNonAustenitic);
        m->WSClass()->SetSwitchStatus(wsK1);
        m->DaP()->SetValue(100);
        m->VN()->SetValue(1);
        m->T1()->SetValue(20);
        m->Rp02()->SetValue(300);
        m->Rp02_20()->SetValue(300);
        m->Rm()->SetValue(480);
        m->Rm_20()->SetValue(480);
        m->etaBF()->SetValue(1.3L);
        m->hZ()->SetValue(200000);
        m->PMin()->SetValue(10);
        m->PMax()->SetValue(100);
        m->N()->SetValue(1e5L);
    }
    void Asme(Extended T1) {
        m->Norm()->SetSwitchStatus(wtnASMEB31);
        m->DaP()->SetValue(100);
        m->T1()->SetValue(T1);
        m->P()->SetValue(20);
        m->StMax()->SetValue(138);
    }
};

TEST_F(CMWallThickness, GivenWallThicknessUnderEN13480YieldsTheNumberOfCycles) {
    EN();
    m->EnterNE()->SetSwitchStatus(enE);
    m->TP()->SetValue(5);
    EXPECT_NEAR(double(m->Pr()->GetValue()), 100, 1e-9);
    // The amplitude 234 N/mm² of 100 bar, at the design pressure in gauge.
    const double sigma = 234 * 100 / (100 - 1.01325);
    EXPECT_NEAR(double(m->SigmaA()->GetValue()), sigma, 1e-9);
    EXPECT_NEAR(double(m->N()->GetValue()), std::pow(7940 / sigma, 3), 1e-6);
    EXPECT_NEAR(double(m->N()->GetValue()), 37891.79, 0.05);
    EXPECT_EQ(m->N()->GetInputState(), isCalculated);
    EXPECT_EQ(m->TP()->GetInputState(), isUser);
    // Back to the number of cycles given: N is the input, TP the result again.
    m->EnterNE()->SetSwitchStatus(enN);
    m->N()->SetValue(1e5L);
    EXPECT_EQ(m->N()->GetInputState(), isUser);
    EXPECT_EQ(m->TP()->GetInputState(), isCalculated);
    EXPECT_EQ(double(m->N()->GetValue()), 1e5);
    EXPECT_EQ(double(m->WallThickness()->GetN()), 1e5);
    EXPECT_GT(double(m->TP()->GetValue()), 0);
}

TEST_F(CMWallThickness, DIN2011RangeOfDiameterAndPressureDependsOnThePhase) {
    DIN(wtnDIN2011);
    m->Phase()->SetSwitchStatus(phGas);
    m->PMax()->SetValue(4000);
    // Posted on [PMax, PMax] and on [PMax, T1]; the container keeps one
    // message of a number per item.
    EXPECT_EQ(Messages(1106).size(), 1u);
    EXPECT_TRUE(Has(1106, {m->PMax(), m->PMax()}));
    m->PMax()->SetValue(3500);
    EXPECT_TRUE(Messages(1106).empty());
    m->Phase()->SetSwitchStatus(phLiquid);
    EXPECT_TRUE(Messages(1106).empty());
    EXPECT_TRUE(m->Phase()->GetUtilized());
    // Seamless pipes only, and with them vN = 1 fixed.
    EXPECT_EQ(m->Pipes()->GetSwitchStatus(), wtpSL);
    EXPECT_TRUE(m->Pipes()->GetReadOnly());
    EXPECT_EQ(double(m->VN()->GetValue()), 1);
    EXPECT_TRUE(m->VN()->GetReadOnly());
    EXPECT_TRUE(Messages(134).empty());
}

TEST_F(CMWallThickness, OlderDINEditionsAndTheirLimits) {
    for (TEWTNorm norm : {wtnDIN93, wtnDIN72}) {
        DIN(norm);
        m->T1()->SetValue(21);
        EXPECT_TRUE(Has(134, {m->Norm()})) << norm;
        EXPECT_FALSE(m->Phase()->GetUtilized());
        EXPECT_FALSE(m->Pipes()->GetReadOnly());
    }
    DIN(wtnDIN93);
    m->T1()->SetValue(150);
    EXPECT_TRUE(Has(1106, {m->T1(), m->T1()}));
    EXPECT_TRUE(Has(1106, {m->Norm(), m->T1()}));
    // The 1972 edition knows no temperature limit.
    m->Norm()->SetSwitchStatus(wtnDIN72);
    EXPECT_TRUE(Messages(1106).empty());
}

TEST_F(CMWallThickness, PulsatingDINPostsEqualPressuresAndABendBelowTheDiameter) {
    DIN();
    EXPECT_TRUE(Messages(1702).empty());
    m->PMin()->SetValue(50);
    EXPECT_TRUE(Has(1702, {m->PMax(), m->PMax(), m->PMin()}));
    EXPECT_TRUE(Has(1702, {m->PMin(), m->PMax(), m->PMin()}));
    EXPECT_EQ(Messages(1702).size(), 2u);
    m->PMin()->SetValue(10);
    m->CalcType()->SetSwitchStatus(ctTubeBent);
    m->rB()->SetValue(150);
    EXPECT_TRUE(Has(903, {m->rB(), m->rB(), m->DaP()}));
    EXPECT_TRUE(m->eInt()->GetUtilized());
    m->rB()->SetValue(400);
    EXPECT_TRUE(Messages(903).empty());
    // Pulsating: the fatigue items are in use, the static ones not.
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->N()), static_cast<TCalcItem*>(m->PMax()),
                            static_cast<TCalcItem*>(m->Rm()), static_cast<TCalcItem*>(m->SL())})
        EXPECT_TRUE(item->GetUtilized()) << item->objectName().toStdString();
    EXPECT_FALSE(m->P()->GetUtilized());
    EXPECT_FALSE(m->SrTt()->GetUtilized());
}

TEST_F(CMWallThickness, CreepStrengthFromTheDatabaseFixesTheTimeBasis) {
    DIN();
    m->Load()->SetSwitchStatus(wtlStatic);
    m->RuptureStrength()->SetSwitchStatus(wtrs100000);
    m->SrTt()->SetValue(90);
    m->SrTt()->SetInputState(isDataBase);
    m->T1()->SetValue(150);
    EXPECT_EQ(m->RuptureStrength()->GetSwitchStatus(), wtrs200000);
    EXPECT_TRUE(m->RuptureStrength()->GetReadOnly());
    EXPECT_TRUE(m->SrTt()->GetUtilized());
    EXPECT_FALSE(m->A()->GetUtilized());
    // Typed in by the user, the time basis stays selectable.
    m->SrTt()->SetValue(95);
    m->SrTt()->SetInputState(isUser);
    m->T1()->SetValue(151);
    EXPECT_FALSE(m->RuptureStrength()->GetReadOnly());
    m->RuptureStrength()->SetSwitchStatus(wtrs100000);
    EXPECT_EQ(m->RuptureStrength()->GetSwitchStatus(), wtrs100000);
    // Static at 20 °C: the elongation decides, not the creep strength.
    m->T1()->SetValue(20);
    EXPECT_TRUE(m->A()->GetUtilized());
    EXPECT_FALSE(m->SrTt()->GetUtilized());
    EXPECT_TRUE(m->P()->GetUtilized());
}

TEST_F(CMWallThickness, EN13480ProofStrengthFollowsTheElongationOfAusteniticSteel) {
    EN();
    m->SteelType()->SetSwitchStatus(stAustenitic);
    m->Rp10()->SetValue(330);
    m->Rp10_20()->SetValue(330);
    const struct {
        Extended A;
        bool Rp10;
    } cases[] = {{30, true}, {29.9L, false}};
    for (const auto& c : cases) {
        m->A()->SetValue(c.A);
        EXPECT_EQ(m->Rp10()->GetUtilized(), c.Rp10) << double(c.A);
        EXPECT_EQ(m->Rp10_20()->GetUtilized(), c.Rp10) << double(c.A);
        EXPECT_EQ(m->Rp02()->GetUtilized(), !c.Rp10) << double(c.A);
        EXPECT_EQ(m->Rp02_20()->GetUtilized(), !c.Rp10) << double(c.A);
    }
}

TEST_F(CMWallThickness, EN13480ItemsInUse) {
    EN();
    m->hZ()->SetValue(100000);
    EXPECT_FALSE(m->LifeMonitor()->GetUtilized());
    m->hZ()->SetValue(95000);
    EXPECT_TRUE(m->LifeMonitor()->GetUtilized());
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->SigmaA()), static_cast<TCalcItem*>(m->SigmaAD()),
          static_cast<TCalcItem*>(m->N()), static_cast<TCalcItem*>(m->PMax()),
          static_cast<TCalcItem*>(m->PMin()), static_cast<TCalcItem*>(m->Pr()),
          static_cast<TCalcItem*>(m->Rm_20()), static_cast<TCalcItem*>(m->SrTt_20()),
          static_cast<TCalcItem*>(m->fZ_20())})
        EXPECT_TRUE(item->GetUtilized()) << item->objectName().toStdString();
    EXPECT_FALSE(m->P()->GetUtilized());
    EXPECT_FALSE(m->Si()->GetUtilized());
    EXPECT_FALSE(m->A()->GetUtilized());
    // Static load: the pressure P, none of the fatigue values.
    m->Load()->SetSwitchStatus(wtlStatic);
    m->P()->SetValue(100);
    EXPECT_TRUE(m->P()->GetUtilized());
    EXPECT_FALSE(m->SigmaA()->GetUtilized());
    EXPECT_FALSE(m->N()->GetUtilized());
    EXPECT_GT(double(m->TP()->GetValue()), 0);
}

TEST_F(CMWallThickness, ASMEMaterialCorrectionFromThreeHundredFahrenheitAndBends) {
    const struct {
        Extended T1;
        bool Used;
    } cases[] = {{148, false}, {149, true}};
    for (const auto& c : cases) {
        Asme(c.T1);
        EXPECT_EQ(m->MatCorrection()->GetUtilized(), c.Used) << double(c.T1);
    }
    EXPECT_GT(double(m->TP()->GetValue()), 0);
    EXPECT_FALSE(m->VN()->GetUtilized());
    m->CalcType()->SetSwitchStatus(ctTubeBent);
    m->rB()->SetValue(900);
    EXPECT_TRUE(Has(906, {m->rB(), m->rB(), m->DaP()}));
    m->rB()->SetValue(1000);
    EXPECT_TRUE(Messages(906).empty());
}

// The codes' formulas take gauge pressure; the items hold absolute pressure.
TEST_F(CMWallThickness, TheDesignPressureReachesTheFormulasAsGaugePressure) {
    Asme(20);
    EXPECT_NEAR(double(m->WallThickness()->GetP()), 20 - 1.01325, 1e-12);
    const Extended tp = m->TP()->GetValue();
    // 20 bar(g) typed as 21.01325 bar(a): the wall grows with the gauge pressure.
    m->P()->SetValue(20 + 1.01325L);
    EXPECT_NEAR(double(m->WallThickness()->GetP()), 20, 1e-12);
    EXPECT_GT(double(m->TP()->GetValue()), double(tp));
    // The pulsating load: its pressures enter as gauge, the design pressure
    // of a given wall comes back absolute.
    EN();
    m->EnterNE()->SetSwitchStatus(enE);
    m->TP()->SetValue(5);
    EXPECT_NEAR(double(m->WallThickness()->GetPMax()), 100 - 1.01325, 1e-12);
    EXPECT_NEAR(double(m->WallThickness()->GetPMin()), 10 - 1.01325, 1e-12);
    EXPECT_NEAR(double(m->WallThickness()->GetPr()), 100 - 1.01325, 1e-9);
    EXPECT_NEAR(double(m->Pr()->GetValue()), 100, 1e-9);
}

TEST_F(CMWallThickness, StandardOutsideTheSixIsReported) {
    Asme(20);
    m->Norm()->AddValue(QStringLiteral("X"));
    m->Norm()->SetSwitchStatus(6);
    EXPECT_TRUE(Has(112, {m->Norm(), m->Norm()}));
}

} // namespace
