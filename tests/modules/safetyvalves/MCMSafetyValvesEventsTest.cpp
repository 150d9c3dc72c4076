// The safety-valve main module keeping its form consistent: the fluid
// states with their captions and locks, the captions by standard, the pipe
// sizes that follow the valve, the outlet-pipe sections, the mass-flux
// overrule by input method, the fire case and the messages removed after
// the last calculation of a burst.
#include "modules/safetyvalves/MCMSafetyValves.h"

#include "SafetyValvesMainTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modules/safetyvalves/uFireCase.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <gtest/gtest.h>

#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MCMSafetyValvesEventsTest {

using MathUtil::IsNA;

namespace {

// Builds the whole list first and hands it over in one AssignValues call; the tests then select
// sizes by their index in it. The strings are read as Latin-1, which suits names such as DN 50 but
// not Greek letters.
void Fill(TCustomCalcMultiSwitch* Switch, std::initializer_list<const char*> Values) {
    TStringList values;
    for (const char* v : Values)
        values.Add(QString::fromLatin1(v));
    Switch->AssignValues(values);
}

// ---- fluid states ----

TEST(MCMSafetyValvesEvents, ALiquidWithAGasFixesThePhasesAndTakesTheFireCaseAndPipesAway) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // The fire case goes off first because, when on, it holds the fluid state at single phase and
    // locks it. Both pipes are checked so that their loss under the two-fluid state becomes
    // visible; unchecked from the start, the later expectations would prove nothing.
    m->ShowFireCase()->SetChecked(false);
    m->UsePipe()->SetChecked(true);
    m->UsePipe1()->SetChecked(true);
    m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);

    EXPECT_TRUE(m->TwoFluids());
    EXPECT_EQ(m->FluidName()->GetCaption(), QStringLiteral("Medium - nur Fluessigkeiten"));
    EXPECT_EQ(m->Rho1()->GetCaption(), QStringLiteral("Fluessigdichte (t1,p1)"));
    // A single prime marks the properties of the liquid. The gas has items of its own with a
    // double mark, such as ϱ" on Rho12.
    const std::vector<std::pair<TCalcItem*, const char16_t*>> primed{
        {m->Pv1(), u"pv'"}, {m->Tv1(), u"tv'"}, {m->Eta1(), u"η'"}, {m->Ny1(), u"ν'"},
        {m->Rho1(), u"ϱ'"}, {m->Cp1(), u"cp'"}, {m->Pc(), u"pc'"},  {m->Tc(), u"tc'"},
        {m->Z1(), u"Z'"},   {m->Zn(), u"Zn'"},  {m->M(), u"M'"}};
    for (const auto& [item, shortCaption] : primed)
        EXPECT_EQ(item->GetShortCaption(), QString::fromUtf16(shortCaption))
            << item->Name().toStdString();
    EXPECT_FALSE(m->ShowFireCase()->GetChecked());
    EXPECT_TRUE(m->ShowFireCase()->GetReadOnly());
    EXPECT_EQ(m->ShowFireCase()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phMixPhaseG);
    EXPECT_TRUE(m->Phase()->GetReadOnly());
    EXPECT_EQ(m->Phase()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->Phase2()->GetSwitchStatus(), phGas);
    EXPECT_TRUE(m->Phase2()->GetReadOnly());
    for (TCalcSwitch* pipe : {m->UsePipe(), m->UsePipe1()}) {
        EXPECT_FALSE(pipe->GetChecked()) << pipe->Name().toStdString();
        EXPECT_FALSE(pipe->GetUtilized()) << pipe->Name().toStdString();
    }

    m->FluidState()->SetSwitchStatus(fsSinglePhase);
    EXPECT_FALSE(m->TwoFluids());
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phLiquid);
    EXPECT_FALSE(m->Phase()->GetReadOnly());
    EXPECT_FALSE(m->ShowFireCase()->GetReadOnly());
    EXPECT_EQ(m->ShowFireCase()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->Rho1()->GetCaption(), QStringLiteral("Dichte des Mediums"));
    EXPECT_EQ(m->FluidName()->GetCaption(), QStringLiteral("Medium"));
    EXPECT_EQ(m->Pv1()->GetShortCaption(), QStringLiteral("pv"));
    // The pipes are available again but stay unchecked: the marks taken away under two fluids are
    // not remembered for this way back.
    for (TCalcSwitch* pipe : {m->UsePipe(), m->UsePipe1()}) {
        EXPECT_FALSE(pipe->GetChecked()) << pipe->Name().toStdString();
        EXPECT_TRUE(pipe->GetUtilized()) << pipe->Name().toStdString();
    }
}

TEST(MCMSafetyValvesEvents, ALiquidWithItsOwnVapourKeepsTheMediumCaptions) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    m->FluidState()->SetSwitchStatus(fsTwoPhaseOneFluid);
    EXPECT_FALSE(m->TwoFluids());
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phMixPhaseV);
    EXPECT_EQ(m->Rho1()->GetShortCaption(), QStringLiteral(u"ϱ"));
    EXPECT_TRUE(m->Phase()->GetVisibleIndexes().Contains(phMixPhaseV));
    EXPECT_FALSE(m->Phase()->GetVisibleIndexes().Contains(phMixPhaseG));
}

TEST(MCMSafetyValvesEvents, TheFireCaseSizesAGasAndFixesTheFlowInputToTheMassFlow) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // Position 1 is chosen beforehand so that the fall back to 0, the mass flow, is a change the
    // expectations can see.
    m->QmOrQv()->SetSwitchStatus(1);
    m->ShowFireCase()->SetChecked(true);
    EXPECT_EQ(m->Phase()->GetSwitchStatus(), phGas);
    EXPECT_TRUE(m->Phase()->GetReadOnly());
    EXPECT_EQ(m->FluidState()->GetSwitchStatus(), fsSinglePhase);
    EXPECT_TRUE(m->FluidState()->GetReadOnly());
    EXPECT_FALSE(m->ChangePhase()->GetChecked());
    EXPECT_EQ(m->QmOrQv()->GetSwitchStatus(), 0);
    EXPECT_TRUE(m->QmOrQv()->GetReadOnly());
    EXPECT_TRUE(m->QmOrQvMoist()->GetReadOnly());

    m->ShowFireCase()->SetChecked(false);
    EXPECT_FALSE(m->Phase()->GetReadOnly());
    EXPECT_FALSE(m->FluidState()->GetReadOnly());
    EXPECT_TRUE(m->ChangePhase()->GetChecked());
    EXPECT_FALSE(m->QmOrQv()->GetReadOnly());
}

TEST(MCMSafetyValvesEvents, WhileAFileLoadsTheFireCaseGivesBackTheStoredTemperature) {
    // Both kinds of stored temperature are run, one that was overruled and one that was a plain
    // value. The expected store differs between them in the Overruled mark, so keeping the number
    // alone would not pass.
    for (const bool overruled : {true, false}) {
        TSafetyValvesMainFixture f;
        TMCMSafetyValves* m = f.M();
        m->ShowFireCase()->SetChecked(false);
        if (overruled)
            m->T1()->OverruleValue(150, false);
        else
            m->T1()->SetValue(150);
        // The flag has to stand before the fire case is switched on, because the handling of that
        // switch decides by it whether 150 and its mark are kept in T1Store.
        f.Document->SetIsFileLoading(true);
        m->ShowFireCase()->SetChecked(true);
        EXPECT_EQ(m->T1Store().Value, 150) << overruled;
        EXPECT_EQ(m->T1Store().Overruled, overruled);
        EXPECT_EQ(m->T1()->GetOverruled(), overruled);
        if (overruled) {
            EXPECT_EQ(m->T1()->GetValue(), 150);
        }
        f.Document->SetIsFileLoading(false);
        // Outside loading the remembered temperature is forgotten, and
        // switching the fire case off releases the temperature.
        m->ShowFireCase()->SetChecked(false);
        EXPECT_FALSE(m->T1()->GetOverruled());
        m->ShowFireCase()->SetChecked(true);
        EXPECT_TRUE(IsNA(m->T1Store().Value));
    }
}

TEST(MCMSafetyValvesEvents, ThePhaseAtOperatingConditionsChoosesTheFireSizingMethod) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // The cases run on one module, so each starts from what the one before it left. cpSolid
    // follows cpSaturated and finds the unwetted method, cpLiquid then sets the wetted one, and
    // cpZweiPhasig finds that. Both methods are thus shown to survive a phase that does not
    // decide, and the lock is shown to go each time.
    const struct {
        teCalculatedPhase Phase;
        int32_t Method; // -1: left as it was
        bool ReadOnly;
    } cases[] = {{cpLiquid, fsmWetted, true}, {cpVapour, fsmUnwetted, true},
                 {cpGas, fsmUnwetted, true},  {cpSaturated, fsmUnwetted, true},
                 {cpSolid, -1, false},        {cpLiquid, fsmWetted, true},
                 {cpZweiPhasig, -1, false}};
    for (const auto& c : cases) {
        const int32_t before = m->FireSizingMethod()->GetSwitchStatus();
        m->DisplayPhaseOp()->SetSwitchStatus(c.Phase);
        EXPECT_EQ(m->FireSizingMethod()->GetSwitchStatus(), c.Method < 0 ? before : c.Method)
            << int(c.Phase);
        EXPECT_EQ(m->FireSizingMethod()->GetReadOnly(), c.ReadOnly) << int(c.Phase);
    }
    // The loop ends with the wetted method, so choosing the unwetted one is a real change and the
    // caption has to follow it. The same area item serves both methods and merely changes its
    // name.
    m->DisplayPhaseOp()->SetSwitchStatus(cpUndef);
    m->FireSizingMethod()->SetSwitchStatus(fsmUnwetted);
    EXPECT_EQ(m->WettedArea()->GetCaption(), QStringLiteral("Oberflaeche"));
    m->FireSizingMethod()->SetSwitchStatus(fsmWetted);
    EXPECT_EQ(m->WettedArea()->GetCaption(), QStringLiteral("Benetzte Flaeche"));
}

TEST(MCMSafetyValvesEvents, AKnownSizingFactorIsTheUsersAndAnUnknownOneIsCalculated) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // The overruled 0.3 comes first so that the change to user input has a mark to remove. An
    // input the user owns has no calculated value to overrule, hence GetOverruled must be false
    // after coYes.
    m->ficaSizingFactor()->OverruleValue(0.3L, false);
    m->EnterFGas()->SetSwitchStatus(coYes);
    EXPECT_EQ(m->ficaSizingFactor()->GetInputState(), isUser);
    EXPECT_FALSE(m->ficaSizingFactor()->GetOverruled());
    m->EnterFGas()->SetSwitchStatus(coNo);
    EXPECT_EQ(m->ficaSizingFactor()->GetInputState(), isCalculated);
}

// ---- standard and input method ----

TEST(MCMSafetyValvesEvents, TheStandardNamesTheDischargeCoefficients) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    const QStringList ad{QStringLiteral(u"αW,L"), QStringLiteral(u"αW,G"), QStringLiteral(u"αW,2"),
                         QStringLiteral(u"αW,min")};
    const QStringList kdr{"Kdr,L", "Kdr,G", "Kdr,2", "Kdr,min"};
    // AD 2000 stands second and again at the end. The turn after its first place shows the way
    // back from αW to Kdr, the last turn that the change still works after the ASME standards.
    for (const TeSIVNorm norm :
         {svISO4126, svAd2000A2, svAPI520, svASME_VIII, svASME_XIII, svAd2000A2}) {
        m->Norm()->SetSwitchStatus(norm);
        const QStringList shorts{
            m->AlphaWLiquid()->GetShortCaption(), m->AlphaWGas()->GetShortCaption(),
            m->AlphaWMix()->GetShortCaption(), m->AlphaWCalc()->GetShortCaption()};
        EXPECT_EQ(shorts, norm == svAd2000A2 ? ad : kdr) << int(norm);
        EXPECT_EQ(m->kASMELiquid()->GetShortCaption(), QStringLiteral("Kdr,L"));
        EXPECT_EQ(m->kASMEGas()->GetShortCaption(), QStringLiteral("Kdr,G"));
        EXPECT_EQ(m->AlphaWxLiquid()->GetShortCaption(), shorts[0]);
        EXPECT_EQ(m->AlphaWxGas()->GetShortCaption(), shorts[1]);
    }
}

TEST(MCMSafetyValvesEvents, OnlyTheDirectIntegrationLetsTheMassFluxBeOverruled) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    m->EnterAPI520()->SetSwitchStatus(eaIntegration);
    EXPECT_TRUE(m->gAPI()->GetCanBeOverruled());
    EXPECT_TRUE(m->gISO()->GetCanBeOverruled());
    m->gAPI()->OverruleValue(5000, false);
    m->gISO()->OverruleValue(6000, false);
    // Without an overruled value to begin with, the later expectation that the mark is gone would
    // hold trivially. The numbers 5000 and 6000 themselves do not matter.
    ASSERT_TRUE(m->gAPI()->GetOverruled());
    m->EnterAPI520()->SetSwitchStatus(eaRho9);
    for (TCalcParameter* g :
         {static_cast<TCalcParameter*>(m->gAPI()), static_cast<TCalcParameter*>(m->gISO())}) {
        EXPECT_FALSE(g->GetCanBeOverruled()) << g->Name().toStdString();
        EXPECT_FALSE(g->GetOverruled()) << g->Name().toStdString();
    }
}

// ---- pipes ----

// DiP1 follows DN1 as the document's pipe dimensions would: the list holds
// DN 25 … DN 100 with these inside diameters.
class TFollowingMain : public TMCMSafetyValves {
public:
    using TMCMSafetyValves::TMCMSafetyValves;
    // Indexed by the switch status of DN1, in step with the five sizes the two tests below fill
    // in: DN 40 is index 1 and has 43.1. Changing those lists means changing this row and the
    // bound of 5 as well.
    static constexpr Extended cDi[] = {28.5L, 43.1L, 54.5L, 82.5L, 107.1L};
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override {
        // DiP1 is set before the event goes on to the base class. The module compares the valve
        // with the inside diameter and may step DN1 up, which comes back here for the next size;
        // with the order reversed, the base class would handle the event with the diameter of the
        // size just left.
        if (Event == ceValueFieldChange && Info == DN1()) {
            const int32_t i = DN1()->GetSwitchStatus();
            DiP1()->SetValue(i >= 0 && i < 5 ? cDi[i] : MathUtil::NA());
        }
        TMCMSafetyValves::CalcEvent(Event, Info);
    }
};

TEST(MCMSafetyValvesEvents, TheInletPipeStepsUpWhileTheValveIsMoreThanATenthWider) {
    // With 1.1 as the factor, the limits are 47.41 for DN 40, 59.95 for DN 50, 90.75 for DN 80 and
    // 117.81 for DN 100. A valve of 90.76 passes the first three and stops at index 4. At 500 no
    // size is wide enough, and the stepping must end at the last entry instead of running past it.
    const struct {
        Extended Valve;
        int32_t Expected;
    } cases[] = {
        {1.1L * 43.1L, 1},         // exactly 1.1 × Di: no step
        {1.1L * 43.1L + 0.01L, 2}, // slightly larger: one step
        {1.1L * 82.5L + 0.01L, 4}, // several steps
        {500, 4},                  // the list ends
    };
    for (const auto& c : cases) {
        TSafetyValvesMainFixture f([](QObject* Owner) { return new TFollowingMain(Owner); });
        TMCMSafetyValves* m = f.M();
        m->ManualDN()->SetChecked(true);
        Fill(m->DN1(), {"DN 25", "DN 40", "DN 50", "DN 80", "DN 100"});
        m->DN1()->SetSwitchStatus(1);
        ASSERT_EQ(m->DiP1()->GetValue(), 43.1L);
        m->DNValve1()->SetValue(c.Valve);
        EXPECT_EQ(m->DN1()->GetSwitchStatus(), c.Expected) << double(c.Valve);
    }
}

TEST(MCMSafetyValvesEvents, TheInletPipeTakesTheValveSizeWhenNarrowerOrWithoutSize) {
    TSafetyValvesMainFixture f([](QObject* Owner) { return new TFollowingMain(Owner); });
    TMCMSafetyValves* m = f.M();
    Fill(m->DN1(), {"DN 25", "DN 40", "DN 50", "DN 80", "DN 100"});
    // The text of the valve size is set before the number, since the change of DNValve1 makes the
    // module take the pipe size from this text. It stays DN 80 throughout, while 80, 81 and 82
    // differ so that each assignment is a change.
    m->DNV1()->SetText(QStringLiteral("DN 80"));
    m->DNValve1()->SetValue(80);
    EXPECT_EQ(m->DN1()->GetText(), QStringLiteral("DN 80")) << "no size yet";
    m->DN1()->SetSwitchStatus(0);
    m->DNValve1()->SetValue(81);
    EXPECT_EQ(m->DN1()->GetText(), QStringLiteral("DN 80")) << "a narrower pipe";
    m->DN1()->SetSwitchStatus(4);
    m->DNValve1()->SetValue(82);
    EXPECT_EQ(m->DN1()->GetText(), QStringLiteral("DN 100")) << "a wider pipe stays";
}

TEST(MCMSafetyValvesEvents, ThePipeClassNamesTheSizesOfEveryPipeSection) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    m->PipeClass()->SetStandardId(pcANSI);
    const QString size = QStringLiteral("NPS"), rating = QStringLiteral("SCH");
    // The standard supplies the stem, NPS and SCH for ANSI or DN and PN for EN 1092, and each
    // section adds its own suffix. A new caption must therefore start from the stem; adding to the
    // old caption would repeat the suffix at each change of standard.
    const struct {
        TCalcItem* Size;
        TCalcItem* Rating;
        const char* Suffix;
    } sections[] = {{m->DN1(), m->PN1(), ",F"},
                    {m->DNP2(), m->PNP2(), ",2"},
                    {m->DNP3(), m->PNP3(), ",3"},
                    {m->DNP4(), m->PNP4(), ",4"}};
    for (const auto& s : sections) {
        EXPECT_EQ(s.Size->GetShortCaption(), size + QLatin1String(s.Suffix));
        EXPECT_EQ(s.Rating->GetShortCaption(), rating + QLatin1String(s.Suffix));
        EXPECT_EQ(s.Rating->GetCaption(), m->PN()->GetCaption()) << s.Suffix;
    }
    m->PipeClass()->SetStandardId(pcEN1092);
    EXPECT_EQ(m->DNP2()->GetShortCaption(), QStringLiteral("DN,2"));
    EXPECT_EQ(m->PN1()->GetShortCaption(), QStringLiteral("PN,F"));
}

TEST(MCMSafetyValvesEvents, AnExpansionIsLargerThanTheSectionBeforeIt) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    for (TCustomCalcMultiSwitch* s :
         std::vector<TCustomCalcMultiSwitch*>{m->DN(), m->DNP2(), m->DNP3(), m->DNP4()})
        Fill(s, {"DN 50", "DN 80", "DN 100", "DN 150", "DN 200"});
    m->UsePipe()->SetChecked(true);
    EXPECT_TRUE(m->UsePipeP2()->GetEnabled());
    m->DN()->SetSwitchStatus(1);
    // The expansion is given the size of the section before it while still switched off. Checking
    // UsePipeP2 then has to correct DN 80 to DN 100, the next entry, because an expansion of equal
    // size would be none.
    m->DNP2()->SetSwitchStatus(1);
    m->UsePipeP2()->SetChecked(true);
    EXPECT_EQ(m->DNP2()->GetSwitchStatus(), 2) << "equal to the section before";
    EXPECT_TRUE(m->UsePipeP3()->GetEnabled());
    EXPECT_TRUE(m->DNP2()->GetUtilized());
    m->DNP3()->SetSwitchStatus(4);
    m->UsePipeP3()->SetChecked(true);
    EXPECT_EQ(m->DNP3()->GetSwitchStatus(), 4) << "already larger";

    // The sections form a chain in which each one needs the one before it. Taking out section 2
    // therefore unchecks and disables section 3 and drops the sizes of both; without this, section
    // 3 would follow on a pipe that is no longer there.
    m->UsePipeP2()->SetChecked(false);
    EXPECT_FALSE(m->UsePipeP3()->GetChecked());
    EXPECT_FALSE(m->UsePipeP3()->GetEnabled());
    EXPECT_FALSE(m->DNP2()->GetUtilized());
    EXPECT_FALSE(m->DNP3()->GetUtilized());

    m->UsePipe()->SetChecked(false);
    EXPECT_FALSE(m->UsePipeP2()->GetEnabled());
    EXPECT_FALSE(m->DN()->GetUtilized());
    EXPECT_FALSE(m->pae()->GetUtilized());
}

TEST(MCMSafetyValvesEvents, TheOutletPipeUsesMachNumbersForGasesAndTheMawpForApi520Only) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    m->UsePipe()->SetChecked(true);
    // The four cases keep two rules apart: the Mach numbers depend on the phase, the MAWP on the
    // standard. Gas with API 520 has both, liquid with ASME neither, and the middle two have one
    // each.
    const struct {
        TEPhase Phase;
        TeSIVNorm Norm;
        bool Mach, Mawp;
    } cases[] = {{phGas, svAPI520, true, true},
                 {phLiquid, svAPI520, false, true},
                 {phVapour, svISO4126, true, false},
                 {phLiquid, svASME_VIII, false, false}};
    for (const auto& c : cases) {
        m->Phase()->SetSwitchStatus(c.Phase);
        // Checked anew in each turn, because a change of phase can uncheck the outlet pipe, and
        // its items would then be out of use whatever the standard.
        m->UsePipe()->SetChecked(true);
        m->Norm()->SetSwitchStatus(c.Norm);
        EXPECT_EQ(m->Ma2i()->GetUtilized(), c.Mach) << int(c.Phase) << " " << int(c.Norm);
        EXPECT_EQ(m->t1i()->GetUtilized(), c.Mach);
        EXPECT_EQ(m->MAWP()->GetUtilized(), c.Mawp);
        EXPECT_EQ(m->UseMAWP()->GetUtilized(), c.Mawp);
        EXPECT_TRUE(m->dp()->GetUtilized());
    }
    m->UsePipe1()->SetChecked(true);
    EXPECT_TRUE(m->dp1()->GetUtilized());
    m->UsePipe1()->SetChecked(false);
    EXPECT_FALSE(m->dp1()->GetUtilized());
    EXPECT_FALSE(m->DN1()->GetUtilized());
}

TEST(MCMSafetyValvesEvents, ThePhaseChangeGivesTheOutletPipeItsStateBack) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // The change to gas unchecks the pipe but remembers that it was on, and DoAfterPhaseChanged
    // puts it back. In the second round ResetPhaseChanged comes between the two and wipes the
    // memory, so the same call has nothing to restore.
    m->UsePipe()->SetChecked(true);
    m->Phase()->SetSwitchStatus(phGas);
    EXPECT_FALSE(m->UsePipe()->GetChecked());
    m->DoAfterPhaseChanged();
    EXPECT_TRUE(m->UsePipe()->GetChecked());
    m->Phase()->SetSwitchStatus(phLiquid);
    m->ResetPhaseChanged();
    m->DoAfterPhaseChanged();
    EXPECT_FALSE(m->UsePipe()->GetChecked()) << "a reset forgets the state";
}

TEST(MCMSafetyValvesEvents, TheSuggestedLiftAndTheInsulationTemperatureFollowTheirItems) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // The suggested lift needs both switches, the valve from the database and the use of the
    // maximum lift. Each is off once while the other is on.
    m->ValveFromDatabase()->SetChecked(true);
    m->UsehMax()->SetChecked(false);
    EXPECT_FALSE(m->hSugg()->GetUtilized());
    m->UsehMax()->SetChecked(true);
    EXPECT_TRUE(m->hSugg()->GetUtilized());
    m->ValveFromDatabase()->SetChecked(false);
    EXPECT_FALSE(m->hSugg()->GetUtilized());
    m->T1()->SetValue(212);
    EXPECT_EQ(m->TIns()->GetValue(), 212);
}

// The events alone: the calculation, which offers the steam method only
// for water, stays out.
class TEventsOnlyMain : public TMCMSafetyValves {
public:
    using TMCMSafetyValves::TMCMSafetyValves;
    void Calculate() override {}
};

TEST(MCMSafetyValvesEvents, TheSteamMethodTakesTheOverrulingOfTheMediumProperties) {
    TSafetyValvesMainFixture f([](QObject* Owner) { return new TEventsOnlyMain(Owner); });
    TMCMSafetyValves* m = f.M();
    f.Document->SetActive(true);
    ASSERT_TRUE(m->GetActive());
    m->ShowUseSteamEq()->SetChecked(true);
    // Kappa1 carries a mark before the switch, so that the loop shows a mark being removed and not
    // just the permission.
    m->Kappa1()->OverruleValue(1.3L, false);
    m->UseSteamEq()->SetChecked(true);
    for (TCalcItem* item :
         std::vector<TCalcItem*>{m->Z1(), m->Rho1(), m->Kappa1(), m->Eta1(), m->Ny1()}) {
        EXPECT_FALSE(item->GetCanBeOverruled()) << item->Name().toStdString();
        EXPECT_FALSE(item->GetOverruled()) << item->Name().toStdString();
    }
    m->UseSteamEq()->SetChecked(false);
    for (TCalcItem* item : std::vector<TCalcItem*>{m->Kappa1(), m->Eta1(), m->Ny1()})
        EXPECT_TRUE(item->GetCanBeOverruled()) << item->Name().toStdString();
}

// ---- after the last calculation ----

TEST(MCMSafetyValvesEvents, TheLastCalculationRemovesTheMessagesLeftOnItemsNoLongerComputed) {
    TSafetyValvesMainFixture f;
    TMCMSafetyValves* m = f.M();
    // Messages stand only on items on show.
    const std::vector<TCalcItem*> outlet{m->t2(), m->pv2(), m->eta2(), m->kappa2(), m->rho2()};
    for (TCalcItem* item : outlet) {
        item->SetUtilized(true);
        item->SetDetailLevel(dlLow);
    }
    m->p0a()->SetUtilized(true);
    m->p0a()->SetDetailLevel(dlLow);
    f.Container.SetActive(true);
    // The burst of the test: its end runs the steps after the last calculation.
    f.Document->BeginUpdate();
    const auto post = [](TCalcModule* Module, int32_t No, TCalcItem* Item) {
        Module->CreateMessage(No, std::vector<TCalcItem*>{Item}, CompCalcLink::cNormal);
    };
    post(m, 110, m->p0a());
    post(m, 111, m->p0a());
    for (TCalcItem* item : outlet)
        post(m, 1804, item);
    // Another module's message on the same item stays.
    TCalcModuleDummy other;
    other.SetCalcMessages(&f.Container);
    post(&other, 1804, m->t2());
    const auto listed = [&] {
        QStringList all;
        for (int32_t i = 0; i < f.Container.GetMessageCount(); ++i) {
            const TCalcMessage* message = f.Container.GetMessageItem(i);
            // Messages with other numbers, which a calculation may post by itself, are passed over
            // so that the comparison rests on those posted here.
            if (message->GetNo() != 110 && message->GetNo() != 111 && message->GetNo() != 1804)
                continue;
            all << QStringLiteral("%1@%2%3")
                       .arg(message->GetNo())
                       .arg(message->GetCalcItem()->Name(),
                            message->GetCalcModule() == &other ? "*" : "");
        }
        all.sort();
        return all.join(u' ').toStdString();
    };
    // The full list is asserted before the burst ends; if a message had been refused, its absence
    // afterwards would look like a removal.
    ASSERT_EQ(listed(),
              "110@p0a 111@p0a 1804@eta2 1804@kappa2 1804@pv2 1804@rho2 1804@t2 1804@t2*");
    // Closes the burst opened above, and the clearing of messages runs with it. Of the two on p0a,
    // 110 goes and 111 stays, and the five outlet messages go for this module alone.
    f.Document->EndUpdate();
    EXPECT_EQ(listed(), "111@p0a 1804@t2*");
}

} // namespace

} // namespace MCMSafetyValvesEventsTest
