// The rupture-disc main module keeping its form consistent: the fluid
// states with their phases, locks and second-substance link, the
// flow-resistance method, the captions by standard and the mass fluxes the
// flashing method may overrule.
#include "modules/rupturediscs/MCMRuptureDiscs.h"

#include "RuptureDiscsMainTestDocument.h"

#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MCMRuptureDiscsEventsTest {

namespace {

// The method is ticked first, so its being unticked afterwards is the work of the state change and
// not a default. Phase ends on a mixed phase that depends on the state: phMixPhaseV for one fluid,
// phMixPhaseG for two. It is then read-only and hidden, together with ChangePhase, because the
// state leaves nothing to choose.
TEST(MCMRuptureDiscsEvents, TwoPhaseStatesFixThePhaseAndTakeTheFlowResistanceMethodAway) {
    const struct {
        int32_t State;
        int32_t Phase;
        bool TwoFluids;
    } cases[] = {{fsTwoPhaseOneFluid, phMixPhaseV, false}, {fsTwoPhaseTwoFluid, phMixPhaseG, true}};
    for (const auto& c : cases) {
        TRuptureDiscsMainFixture f;
        TMCMRuptureDiscs* m = f.M();
        m->UseFlowResistanceMethod()->SetChecked(true);
        m->FluidState()->SetSwitchStatus(c.State);
        EXPECT_FALSE(m->UseFlowResistanceMethod()->GetChecked()) << c.State;
        EXPECT_EQ(m->UseFlowResistanceMethod()->GetDetailLevel(), dlInvisible) << c.State;
        EXPECT_EQ(m->Phase()->GetSwitchStatus(), c.Phase) << c.State;
        EXPECT_TRUE(m->Phase()->GetReadOnly()) << c.State;
        EXPECT_EQ(m->Phase()->GetDetailLevel(), dlInvisible) << c.State;
        EXPECT_FALSE(m->ChangePhase()->GetChecked()) << c.State;
        EXPECT_EQ(m->ChangePhase()->GetDetailLevel(), dlInvisible) << c.State;
        EXPECT_EQ(m->TwoFluids(), c.TwoFluids) << c.State;
        // The link to the second substance follows TwoFluids: it stays off for a liquid with its
        // own vapour and comes on when a separate gas joins.
        EXPECT_EQ(f.Document->Gas()->CalcConnectorSubstancesX()->GetEnabled(), c.TwoFluids)
            << c.State;
    }
}

TEST(MCMRuptureDiscsEvents, TheSinglePhaseStateHidesTheTwoPhaseStatesAndFreesThePhase) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    // Starting from two fluids gives the single-phase state something to undo: the locked mixed
    // phase, the hidden switches and the enabled substance link.
    m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    // A calculated temperature must not survive the change, since T1 is expected to be user input
    // again at the end.
    m->T1()->SetInputState(isCalculated);
    m->FluidState()->SetSwitchStatus(fsSinglePhase);
    EXPECT_FALSE(m->TwoFluids());
    EXPECT_EQ(m->Rho1()->GetCaption(), QStringLiteral("Dichte des Mediums"));
    // The mixed phase is no longer a valid choice, so Phase falls to liquid, and it is unlocked
    // for the user to change.
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phLiquid);
    EXPECT_FALSE(m->Phase()->GetReadOnly());
    EXPECT_EQ(m->Phase()->GetDetailLevel(), dlLow);
    // The two mixed phases leave the list, while gas stays selectable beside the liquid.
    const TVisibleSwitchIndexes visible = m->Phase()->GetVisibleIndexes();
    EXPECT_FALSE(visible.Contains(phMixPhaseV));
    EXPECT_FALSE(visible.Contains(phMixPhaseG));
    EXPECT_TRUE(visible.Contains(phGas));
    EXPECT_TRUE(m->ChangePhase()->GetChecked());
    EXPECT_FALSE(m->ChangePhase()->GetReadOnly());
    EXPECT_EQ(m->ChangePhase()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m->UseFlowResistanceMethod()->GetDetailLevel(), dlLow);
    EXPECT_FALSE(f.Document->Gas()->CalcConnectorSubstancesX()->GetEnabled());
    EXPECT_EQ(m->T1()->GetInputState(), isUser);
}

TEST(MCMRuptureDiscsEvents, TheFlowResistanceMethodSwapsTheNominalSizesForThePipe) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    // On, off and on again shows that both directions set the visibility and that a second change
    // still does.
    for (bool on : {true, false, true}) {
        m->UseFlowResistanceMethod()->SetChecked(on);
        EXPECT_EQ(m->DNV1()->GetDetailLevel(), on ? dlInvisible : dlLow) << on;
        EXPECT_EQ(m->DNV2()->GetDetailLevel(), on ? dlInvisible : dlLow) << on;
        EXPECT_EQ(m->MaterialClassRDPipe()->GetDetailLevel(), on ? dlHigh : dlInvisible) << on;
        EXPECT_EQ(m->ConditionRDPipe()->GetDetailLevel(), on ? dlHigh : dlInvisible) << on;
        EXPECT_EQ(m->EnterDi()->GetDetailLevel(), on ? dlLow : dlInvisible) << on;
    }
}

TEST(MCMRuptureDiscsEvents, TheStandardNamesTheCoefficientsOfDischarge) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    // svAd2000A2 comes twice, the second time after a run of Kd standards, to show that the Greek
    // captions are set back and not merely left over from the start.
    const struct {
        TeSIVNorm Norm;
        const char16_t* Alpha;
        const char16_t* AlphaMin;
    } cases[] = {{svISO4126, u"Kd", u"Kd,min"},
                 {svAd2000A2, u"α", u"α,min"},
                 {svAPI520, u"Kd", u"Kd,min"},
                 {svASME_XIII, u"Kd", u"Kd,min"},
                 {svAd2000A2, u"α", u"α,min"}};
    for (const auto& c : cases) {
        m->Norm()->SetSwitchStatus(c.Norm);
        EXPECT_EQ(m->AlphaRD()->GetShortCaption(), QString::fromUtf16(c.Alpha)) << int(c.Norm);
        EXPECT_EQ(m->AlphaWCalc()->GetShortCaption(), QString::fromUtf16(c.AlphaMin))
            << int(c.Norm);
    }
}

TEST(MCMRuptureDiscsEvents, OnlyTheIntegrationMethodLetsTheMassFluxesBeOverruled) {
    TRuptureDiscsMainFixture f;
    TMCMRuptureDiscs* m = f.M();
    // Integration must be chosen before a flux is overruled, as a new module has gAPI locked.
    m->EnterAPI520()->SetSwitchStatus(eaIntegration);
    EXPECT_TRUE(m->gAPI()->GetCanBeOverruled());
    EXPECT_TRUE(m->gISO()->GetCanBeOverruled());
    m->gAPI()->OverruleValue(5000, false);
    m->EnterAPI520()->SetSwitchStatus(eaDHV);
    EXPECT_FALSE(m->gAPI()->GetCanBeOverruled());
    // Leaving the integration method takes back the permission and also the overrule itself, so
    // the 5000 entered before can't go on standing in for a calculated flux.
    EXPECT_FALSE(m->gAPI()->GetOverruled());
    EXPECT_FALSE(m->gISO()->GetCanBeOverruled());
}

} // namespace

} // namespace MCMRuptureDiscsEventsTest
