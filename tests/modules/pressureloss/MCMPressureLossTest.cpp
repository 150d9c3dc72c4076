// The pressure-loss main module in its document: the mean temperature, the
// fast pass followed by exactly one fine pass, the items and captions of the
// flow states, the operating mode and the gas's substance type, and the
// flow conversion with the mixture density.
#include "modules/pressureloss/MCMPressureLoss.h"

#include "PressureLossDocumentFixture.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modules/pressureloss/CMPressureLoss.h"
#include "modules/pressureloss/UNPSH.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MCMPressureLossTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using TDoc = TPressureLossDocumentFixture<TSCMPressureLossND>;

} // namespace

TEST(MCMPressureLoss, TheMeanTemperatureIsT1WhenT2IsMissing) {
    TDoc f;
    TMCMPressureLoss* m = f.M();
    const struct {
        Extended T1, T2, TM;
    } cases[] = {{20, 60, 40}, {80, 20, 50}, {20, NA(), 20}, {-10, -30, -20}};
    for (const auto& c : cases) {
        m->T1()->SetValue(c.T1);
        m->T2()->SetValue(c.T2);
        EXPECT_NEAR(double(m->tM()->GetValue()), double(c.TM), 1E-12) << double(c.T2);
    }
    // The step module reads the mean temperature's pipe expansion.
    EXPECT_EQ(f.Doc->CMPressureLoss()->T2()->GetValue(), m->T2()->GetValue());
}

TEST(MCMPressureLoss, AChangeRunsAFastPassThenExactlyOneFinePass) {
    TDoc f;
    f.SetLine();
    TCMPressureLoss* step = f.Doc->CMPressureLoss();
    std::vector<std::pair<bool, int32_t>> passes; // FastCalc checked, sections
    step->AfterCalculate = [&](QObject*) {
        passes.emplace_back(step->FastCalc()->GetChecked(), step->NoOfSteps());
    };
    f.M()->L()->SetValue(150);
    step->AfterCalculate = nullptr;
    ASSERT_GE(passes.size(), 2u);
    // The fast ones first, with the ten sections of the start.
    for (std::size_t i = 0; i + 1 < passes.size(); ++i) {
        EXPECT_TRUE(passes[i].first) << i;
        EXPECT_EQ(passes[i].second, TCMPressureLoss::cStartSections) << i;
    }
    EXPECT_FALSE(passes.back().first);
    EXPECT_FALSE(f.M()->FastCalc()->GetChecked());
    EXPECT_FALSE(f.M()->FineCalculation());
    EXPECT_NEAR(double(f.M()->DP()->GetValue()), 1.5 * 0.159854, 1E-4);
}

TEST(MCMPressureLoss, TwoFluidFlowFixesThePhaseAndSwitchesTheGasItems) {
    TDoc f;
    TMCMPressureLoss* m = f.M();
    TCalcConnector* gas = f.Doc->CCMSubstances2nd()->CalcConnectorSubstancesX();
    EXPECT_FALSE(gas->GetEnabled());
    m->dp2PhaseMethod()->SetSwitchStatus(dmFriedel);
    m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    EXPECT_TRUE(gas->GetEnabled());
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phMixPhaseG);
    EXPECT_TRUE(m->Phase()->GetReadOnly());
    EXPECT_EQ(m->Phase()->GetDetailLevel(), dlInvisible);
    EXPECT_FALSE(m->ChangePhase()->GetChecked());
    EXPECT_TRUE(m->ChangePhase()->GetReadOnly());
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->dp2PhaseMethod(), m->Fluidname2(), m->Rho12(), m->ViscosityType2(), m->Sigma1()})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_EQ(m->rho1Mix()->GetDetailLevel(), dlLow);
    // Only the Friedel method reads the surface tension.
    m->dp2PhaseMethod()->SetSwitchStatus(dmHomogen);
    EXPECT_FALSE(m->Sigma1()->GetUtilized());
    EXPECT_EQ(m->FluidName()->GetCaption(), u"Medium - nur Fluessigkeiten");
    EXPECT_EQ(m->Rho1()->GetCaption(), u"Fluessigdichte (t1,p1)");
    EXPECT_EQ(m->Rho1()->GetShortCaption(), u"ϱ'");

    m->FluidState()->SetSwitchStatus(fsSinglePhase);
    EXPECT_FALSE(gas->GetEnabled());
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phLiquid);
    EXPECT_FALSE(m->Phase()->GetReadOnly());
    EXPECT_EQ(m->Phase()->GetDetailLevel(), dlLow);
    const TVisibleSwitchIndexes visible = m->Phase()->GetVisibleIndexes();
    EXPECT_FALSE(visible.Contains(phMixPhaseV));
    EXPECT_FALSE(visible.Contains(phMixPhaseG));
    EXPECT_TRUE(visible.Contains(phLiquid) && visible.Contains(phGas));
    EXPECT_TRUE(m->ChangePhase()->GetChecked());
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m->dp2PhaseMethod(), m->Fluidname2(), m->Rho12(), m->ViscosityType2(), m->Sigma1()})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_EQ(m->rho1Mix()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->FluidName()->GetCaption(), u"Medium");
    EXPECT_EQ(m->Rho1()->GetCaption(), u"Betriebsdichte (t1,p1)");
    EXPECT_EQ(m->Rho1()->GetShortCaption(), u"ϱ1");
}

TEST(MCMPressureLoss, SupplyOperationRenamesTheLossAndDropsTheSuctionHeight) {
    TDoc f;
    TMCMPressureLoss* m = f.M();
    m->ShowNPSH()->SetChecked(true);
    EXPECT_TRUE(m->Hms()->GetUtilized());
    m->OperatingMode()->SetText(QStringLiteral("Zulaufbetrieb"));
    EXPECT_EQ(m->OperatingMode()->GetSwitchStatus(), omSupply);
    EXPECT_EQ(m->Hvs()->GetCaption(), u"Verlust in der Zulaufleitung");
    EXPECT_FALSE(m->Hms()->GetUtilized());
    EXPECT_TRUE(m->NPSH()->GetUtilized());
    m->OperatingMode()->SetSwitchStatus(omSuction);
    EXPECT_EQ(m->Hvs()->GetCaption(), u"Verlust in der Saugleitung");
    EXPECT_TRUE(m->Hms()->GetUtilized());
}

TEST(MCMPressureLoss, AnOutsideGasWithoutItsLibraryCountsAsOtherSubstance) {
    TDoc f;
    TMCMPressureLoss* m = f.M();
    const struct {
        teSubstanceType Type;
        bool UseExt;
        teSubstanceType Internal;
    } cases[] = {{stGasMixNist, false, stOthers},
                 {stGasMixNist, true, stGasMixNist},
                 {stAir, false, stOthers},
                 {stAGA, false, stAGA},
                 {stOthers, true, stOthers}};
    for (const auto& c : cases) {
        m->UseExtFluid()->SetChecked(c.UseExt);
        m->SubstanceType2()->SetSwitchStatus(c.Type);
        EXPECT_EQ(m->InternalSubstanceType2(), c.Internal) << int(c.Type);
    }
    // In two-fluid flow a gas mixture of an outside library not in use
    // offers neither composition. The gas module, which would type the
    // empty gas anew, is kept out.
    m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    f.Doc->CCMSubstances2nd()->CalcConnectorSubstancesX()->SetEnabled(false);
    for (const bool useExt : {false, true}) {
        m->UseExtFluid()->SetChecked(useExt);
        m->SubstanceType2()->SetSwitchStatus(stGasMixNist);
        m->Calculate();
        ASSERT_EQ(m->SubstanceType2()->GetSwitchStatus(), stGasMixNist);
        EXPECT_EQ(m->GasMixture2()->GetUtilized(), useExt);
        EXPECT_FALSE(m->Concentration2()->GetUtilized());
        EXPECT_TRUE(m->RhoNRiM2()->GetUtilized());
    }
}

TEST(MCMPressureLoss, AVolumeFlowOfTwoFluidsConvertsWithTheMixtureDensity) {
    TDoc f;
    TMCMPressureLoss* m = f.M();
    m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    m->rho1Mix()->OverruleValue(500, false);
    m->QmOrQv()->SetSwitchStatus(qoqQv);
    m->Qv()->SetValue(10);
    EXPECT_NEAR(double(m->Qm()->GetValue()), 5000, 1E-9);
}

} // namespace MCMPressureLossTest
