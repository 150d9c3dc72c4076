// The safety-valve main calculation: what it shows, the back pressure along
// the outlet line and the state leaving the valve body, both iterated over
// the calculation cycles of a burst, the vessel of the fire case, the
// accumulation, and the whole road of API 520 Part I's gas examples
// through a document.
#include "modules/safetyvalves/MCMSafetyValves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modules/safetyvalves/uFireCase.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include "tests/modules/safetyvalves/SafetyValveDocumentFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MCMSafetyValvesCalculateTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using SafetyValveDocumentTest::Enter;
using SafetyValveDocumentTest::TSafetyValveDocumentFixture;

namespace {

using SafetyValveDocumentTest::TCalcFixture;

// One burst of calculations: the pass counter counts within it.
struct TBurst {
    explicit TBurst(TSafetyValveDocumentFixture& F) : Doc(F.Doc.get()) { Doc->BeginUpdate(); }
    ~TBurst() { Doc->EndUpdate(); }
    TSuperCalcModule* Doc;
};

// ---- what is shown ----

TEST(MCMSafetyValvesCalculate, TheRuptureDiscFactorShowsInTheReducedViewOnlyWhenNotTheUsualOne) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    f.Run();
    EXPECT_FALSE(m->Kc()->GetUtilized());
    m->UseRD()->SetChecked(true);
    const struct {
        Extended Kc;
        TEDetailLevel Level;
    } cases[] = {{0.9L, dlHigh}, {0.89L, dlLow}, {1, dlLow}};
    for (const auto& c : cases) {
        f.Set(m->Kc(), c.Kc);
        f.Run();
        EXPECT_TRUE(m->Kc()->GetUtilized());
        EXPECT_EQ(m->Kc()->GetDetailLevel(), c.Level) << double(c.Kc);
    }
}

TEST(MCMSafetyValvesCalculate, TheCertifiedFlowsAreTheCertifiedMassFlowOverTheirDensity) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    m->RhoNRiM()->SetSwitchStatus(rrmRhoN);
    const struct {
        TEPhase Phase;
        Extended QnT;
    } cases[] = {{phLiquid, 36000 / 800.0L}, {phGas, 36000 / 1.2L}, {phVapour, 36000 / 1.2L}};
    for (const auto& c : cases) {
        m->Phase()->SetSwitchStatus(c.Phase);
        Enter(m->RhoN(), 1.2L);
        Enter(m->RhoNL(), 800);
        m->Qv()->SetUtilized(true);
        m->Qn()->SetUtilized(true);
        f.Set(m->QmT(), 36000);
        f.Set(m->rho1Mix(), 900);
        f.Run();
        EXPECT_NEAR(double(m->QnT()->GetValue()), double(c.QnT), 1e-9) << int(c.Phase);
        EXPECT_NEAR(double(m->QvT()->GetValue()), 40, 1e-9);
    }
    m->Qv()->SetUtilized(false);
    f.Run();
    EXPECT_FALSE(m->QvT()->GetUtilized());
}

TEST(MCMSafetyValvesCalculate, TheDrynessShowsForSaturatedSteamUnderIso4126Only) {
    const struct {
        teSubstanceType Type;
        int32_t Display;
        int32_t Saturated;
        TeSIVNorm Norm;
        bool Shown;
    } cases[] = {{stWater, cpSaturated, 1, svISO4126, true},
                 {stOthers, cpSaturated, 1, svISO4126, false},
                 {stWater, cpVapour, 1, svISO4126, false},
                 {stWater, cpSaturated, 0, svISO4126, false},
                 {stWater, cpSaturated, 1, svAPI520, false}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        m->SubstanceType()->SetSwitchStatus(c.Type);
        m->DisplayPhase()->SetSwitchStatus(c.Display);
        m->SaturatedPhase()->SetSwitchStatus(c.Saturated);
        m->Norm()->SetSwitchStatus(c.Norm);
        f.Run();
        EXPECT_EQ(m->Showx()->GetChecked(), c.Shown)
            << int(c.Type) << " " << c.Display << " " << c.Saturated << " " << int(c.Norm);
    }
}

TEST(MCMSafetyValvesCalculate, ALiquidWithAGasTakesTheMixtureDensityUnlessOneIsEntered) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    ASSERT_EQ(m->Phase()->GetSwitchStatus(), phMixPhaseG);
    f.Set(m->rho9mix(), 40);
    f.Run();
    EXPECT_EQ(m->rho9()->GetValue(), 40);
    EXPECT_TRUE(m->Fluidname2()->GetUtilized());
    EXPECT_TRUE(m->rho1Mix()->GetUtilized());
    EXPECT_FALSE(m->Kappa1()->GetUtilized());
    Enter(m->rho9(), 30);
    f.Run();
    EXPECT_EQ(m->rho9()->GetValue(), 30);
}

// ---- back pressure along the outlet line ----

// An outlet line of DN 100 (100 mm inside) after a valve of 6.70 bar
// relieving pressure; the sections' losses stand in for the pipe modules
// (set after every typed value, whose calculation would replace them).
void OutletLine(TCalcFixture& f, Extended DN2, Extended P1 = 6.70L) {
    TMCMSafetyValves* m = f.M();
    m->ManualDN()->SetChecked(true);
    m->UsePipe()->SetChecked(true);
    m->EnterDi()->SetSwitchStatus(edDi);
    Enter(m->DiP(), 100);
    Enter(m->DNValve2(), DN2);
    Enter(m->P1(), P1);
    Enter(m->K(), 0.05L);
    f.Set(m->dp(), 0.2L);
    f.Set(m->p1i(), 1.3L);
    f.Set(m->deltap(), 0.5L);
}

TEST(MCMSafetyValvesCalculate, AValveOutletUpToATenthWiderThanThePipeRunsTheChain) {
    const struct {
        Extended DN2;
        bool Chain;
    } cases[] = {{100, true}, {110, true}, {110.5L, false}, {150, false}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        OutletLine(f, c.DN2);
        TBurst burst(f);
        f.Run();
        SCOPED_TRACE(double(c.DN2));
        if (c.Chain) {
            EXPECT_NEAR(double(m->pae()->GetValue()), 0.2, 1e-12);
            EXPECT_NEAR(double(m->p0a()->GetValue()), 1.3, 1e-12);
            EXPECT_EQ(m->CalcCounter(), 1);
        } else {
            EXPECT_TRUE(IsNA(m->pae()->GetValue()));
            // The back pressure the line may build up at most.
            EXPECT_NEAR(double(m->p0a()->GetValue()), 1.01325 + 0.5, 1e-12);
            EXPECT_EQ(m->pui()->GetValue(), m->pu()->GetValue());
        }
    }
}

// The line with three expansions behind it; the loss of the second is
// given, the pressures before the expansions are 1.2, 1.1 and 1.05 bar.
void ThreeExpansions(TCalcFixture& f, Extended dpP3) {
    TMCMSafetyValves* m = f.M();
    OutletLine(f, 100);
    for (TCalcSwitch* use : {m->UsePipeP2(), m->UsePipeP3(), m->UsePipeP4()})
        use->SetChecked(true);
    const struct {
        TCalcParameter* Item;
        Extended Value;
    } results[] = {{m->dpP2(), 0.1L},  {m->dpP3(), dpP3},  {m->dpP4(), 0.04L},
                   {m->p1iP2(), 1.2L}, {m->p1iP3(), 1.1L}, {m->p1iP4(), 1.05L}};
    for (const auto& r : results)
        f.Set(r.Item, r.Value);
}

TEST(MCMSafetyValvesCalculate, EachSectionEndsAtThePressureBeforeTheNextExpansion) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    ThreeExpansions(f, 0.06L);
    f.Run();
    EXPECT_EQ(m->puiP4()->GetValue(), m->pu()->GetValue());
    EXPECT_EQ(m->puiP3()->GetValue(), 1.05L);
    EXPECT_EQ(m->puiP2()->GetValue(), 1.1L);
    EXPECT_EQ(m->pui()->GetValue(), 1.2L);
    EXPECT_NEAR(double(m->pae()->GetValue()), 0.4, 1e-12);
    EXPECT_EQ(m->p0a()->GetValue(), 1.3L);
    // The expansions have the roughness of the first section; only the
    // straight line alone has a largest length.
    EXPECT_EQ(m->KP3()->GetValue(), 0.05L);
    EXPECT_FALSE(m->l()->GetUtilized());
    EXPECT_FALSE(f.On(1833, m->pae()));
}

TEST(MCMSafetyValvesCalculate, AnExpansionWithoutLossLeavesTheBuiltUpBackPressureUndefined) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    ThreeExpansions(f, NA());
    f.Run();
    // Sections 4 and 3 fall back to the static back pressure, section 2
    // still ends where section 1's expansion begins.
    const Extended pu = m->pu()->GetValue();
    EXPECT_EQ(m->puiP4()->GetValue(), pu);
    EXPECT_EQ(m->puiP3()->GetValue(), pu);
    EXPECT_EQ(m->puiP2()->GetValue(), pu);
    EXPECT_EQ(m->pui()->GetValue(), 1.2L);
    EXPECT_TRUE(IsNA(m->pae()->GetValue()));
    EXPECT_NEAR(double(m->p0a()->GetValue()), double(pu + 0.5L), 1e-12);
    ASSERT_TRUE(f.On(1833, m->pae())) << f.Numbers().toStdString();
    const std::vector<TCalcItem*>& named = f.Messages(1833).front()->GetCalcItems();
    EXPECT_NE(std::find(named.begin(), named.end(), m->deltap()), named.end());
    // Without the allowed loss the back pressure is the static one.
    f.Set(m->deltap(), NA());
    f.Run();
    EXPECT_EQ(m->p0a()->GetValue(), pu);
}

TEST(MCMSafetyValvesCalculate, ABuiltUpBackPressureAboveHalfTheRelievingPressureIsPointedOut) {
    const struct {
        Extended P1;
        bool Posted;
    } cases[] = {{6.70L, false}, {0.41L, false}, {0.39L, true}};
    for (const auto& c : cases) {
        TCalcFixture f;
        OutletLine(f, 100, c.P1);
        f.Run();
        EXPECT_EQ(f.On(1847, f.M()->p0a()), c.Posted) << double(c.P1);
    }
}

TEST(MCMSafetyValvesCalculate, TheChainGivesUpAfter1999PassesOfABurst) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    OutletLine(f, 100);
    TBurst burst(f);
    // Each pass of a complete line assigns and counts.
    for (int32_t pass = 1; pass <= 2000; ++pass) {
        f.Run();
        ASSERT_EQ(m->CalcCounter(), pass);
        ASSERT_TRUE(IsAvail(m->pae()->GetValue())) << pass;
    }
    // The pass after the 2000th gives up and falls back to the allowed loss.
    f.Run();
    EXPECT_EQ(m->CalcCounter(), 2000);
    EXPECT_TRUE(IsNA(m->pae()->GetValue()));
    EXPECT_NEAR(double(m->p0a()->GetValue()), 1.01325 + 0.5, 1e-12);
    EXPECT_TRUE(f.On(1833, m->pae()));
}

// ---- state leaving the valve body ----

// A gas leaving a 100 mm valve outlet without outlet pipe, from the inlet
// stagnation state: p* = qm/A·√(Z·R/M·T*/κ) with T* = T0·2/(κ + 1).
struct TOutletCase {
    Extended Kappa;
    Extended Qmmax;
};

void GasLeavingTheValve(TCalcFixture& f, const TOutletCase& c) {
    TMCMSafetyValves* m = f.M();
    m->UsePipe()->SetChecked(false);
    m->ManualDN()->SetChecked(true);
    m->Phase()->SetSwitchStatus(phGas);
    m->CalculatedPhase()->SetSwitchStatus(cpGas);
    Enter(m->P1(), 6.70L);
    Enter(m->Kappa1(), c.Kappa);
    Enter(m->M(), 51);
    Enter(m->Z1(), 1);
    Enter(m->DNValve2(), 100);
    Enter(m->d0Valve(), 71.4L);
    f.Set(m->t0(), 75);
    f.Set(m->Qmmax(), c.Qmmax);
}

double ChokedPressure(const TOutletCase& c) {
    const double k = double(std::min(c.Kappa, Extended(3)));
    const double tStar = (75 + 273.15) * 2 / (k + 1);
    const double area = M_PI / 4 * 0.1 * 0.1;
    return double(c.Qmmax) / 3600 / area * std::sqrt(8314.4621 / 51 * tStar / k) / 1E5;
}

TEST(MCMSafetyValvesCalculate, TheOutletStateSettlesAtTheChokedStateOfTheValveOutlet) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    const TOutletCase c{1.11L, 40000};
    GasLeavingTheValve(f, c);
    TBurst burst(f);
    f.Run();
    EXPECT_NEAR(double(m->p0a()->GetValue()), ChokedPressure(c), ChokedPressure(c) * 1e-3);
    const double tStar = (75 + 273.15) * 2 / (1.11 + 1) - 273.15;
    EXPECT_NEAR(double(m->t2()->GetValue()), tStar, 0.2);
    // The same state again counts no pass; a new one counts one.
    const int32_t passes = m->CalcCounter();
    f.Run();
    EXPECT_EQ(m->CalcCounter(), passes);
    const TOutletCase half{1.11L, 20000};
    f.Set(m->Qmmax(), half.Qmmax);
    f.Run();
    EXPECT_EQ(m->CalcCounter(), passes + 1);
    EXPECT_NEAR(double(m->p0a()->GetValue()), ChokedPressure(half), ChokedPressure(half) * 1e-3);
    f.Run();
    EXPECT_EQ(m->CalcCounter(), passes + 1);
}

TEST(MCMSafetyValvesCalculate, AnIsentropicExponentAbove3IsTakenAs3) {
    const auto outlet = [](Extended Kappa) {
        TCalcFixture f;
        GasLeavingTheValve(f, {Kappa, 40000});
        f.Run();
        return std::pair{f.M()->p0a()->GetValue(), f.M()->t2()->GetValue()};
    };
    const auto three = outlet(3);
    ASSERT_TRUE(IsAvail(three.first));
    EXPECT_EQ(outlet(3.5L), three);
    EXPECT_NE(outlet(2.5L), three);
}

TEST(MCMSafetyValvesCalculate, AnOutletStateCloseToTheRelievingPressureIsTaken) {
    // The back pressure the outlet state gives is used however close it
    // comes to the relieving pressure of 6.70 bar; one of 90 % or more was
    // left undefined, and the valve sized for critical flow.
    const struct {
        const char* What;
        Extended Qmmax;
        Extended pu;
        double p0a;
    } cases[] = {
        {"choked at 46 %", 40000, 1.01325L, ChokedPressure({1.11L, 40000})},
        {"choked at 93 %", 80000, 1.01325L, ChokedPressure({1.11L, 80000})},
        {"the static back pressure at 95 %", 20000, 0.95L * 6.70L, 0.95 * 6.70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        GasLeavingTheValve(f, {1.11L, c.Qmmax});
        Enter(m->pu(), c.pu);
        TBurst burst(f);
        f.Run();
        ASSERT_TRUE(IsAvail(m->p0a()->GetValue()));
        EXPECT_NEAR(double(m->p0a()->GetValue()), c.p0a, c.p0a * 1e-3);
        EXPECT_TRUE(IsAvail(m->t2()->GetValue()));
        EXPECT_FALSE(f.On(102, m->p0a()));
    }
}

TEST(MCMSafetyValvesCalculate, BeforeTheSizingGivesAFlowTheBackPressureIsTheStaticOne) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    GasLeavingTheValve(f, {1.11L, NA()});
    Enter(m->pu(), 5.5L);
    TBurst burst(f);
    f.Run();
    EXPECT_EQ(m->p0a()->GetValue(), 5.5L);
    EXPECT_TRUE(IsNA(m->t2()->GetValue()));
    // The flow arrives: the outlet state takes over.
    f.Set(m->Qmmax(), 40000);
    f.Run();
    EXPECT_NEAR(double(m->p0a()->GetValue()), 5.5, 5.5e-3);
    EXPECT_TRUE(IsAvail(m->t2()->GetValue()));
}

TEST(MCMSafetyValvesCalculate, AnOutletStateThatKeepsChangingEndsAfter110Passes) {
    TCalcFixture f;
    TMCMSafetyValves* m = f.M();
    GasLeavingTheValve(f, {1.11L, 40000});
    TBurst burst(f);
    for (int pass = 0; pass <= 121; ++pass) {
        // Mass flows that differ by far more than the iteration's precision.
        f.Set(m->Qmmax(), pass % 2 ? 20000 : 40000);
        f.Run();
        ASSERT_TRUE(IsAvail(m->p0a()->GetValue())) << pass;
        ASSERT_TRUE(IsAvail(m->t2()->GetValue())) << pass;
    }
    EXPECT_GE(m->CalcCounter(), 110);
    // Not the undefined back pressure, which would size the valve for
    // critical flow, but the larger of the two states (that of 40 000 kg/h,
    // though the last pass had 20 000 kg/h), marked as approximate.
    const double larger = ChokedPressure({1.11L, 40000});
    EXPECT_NEAR(double(m->p0a()->GetValue()), larger, larger * 1e-3);
    EXPECT_TRUE(f.On(102, m->p0a()));
    // The next burst starts from 0 and finds the state of its flow.
    m->DoAfterLastCalculate(false);
    EXPECT_EQ(m->CalcCounter(), 0);
    f.Run();
    EXPECT_NEAR(double(m->p0a()->GetValue()), larger / 2, larger * 1e-3);
    EXPECT_FALSE(f.On(102, m->p0a()));
}

TEST(MCMSafetyValvesCalculate, WithoutAGasStateTheBackPressureIsTheStaticOne) {
    const struct {
        TEPhase Phase;
        int32_t Calculated;
    } cases[] = {{phLiquid, cpLiquid}, {phGas, cpLiquid}, {phGas, cpUndef}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        GasLeavingTheValve(f, {1.11L, 40000});
        m->Phase()->SetSwitchStatus(c.Phase);
        m->CalculatedPhase()->SetSwitchStatus(c.Calculated);
        f.Run();
        EXPECT_EQ(m->p0a()->GetValue(), m->pu()->GetValue()) << int(c.Phase) << c.Calculated;
        EXPECT_TRUE(IsNA(m->t2()->GetValue()));
        EXPECT_EQ(m->CalcCounter(), 0);
    }
}

// ---- fire case and accumulation ----

TEST(MCMSafetyValvesCalculate, TheVesselEndsMakeUpTheDifferenceOfItsLengths) {
    const struct {
        teLsOrLt Given;
        teCylEnds Ends;
        Extended Length;
        Extended Other;
    } cases[] = {{leLt, ceElliptic21, 6, 5},
                 {leLt, ceHemispheric, 6, 4},
                 {leLt, ceFlat, 6, 6},
                 {leLs, ceElliptic21, 4, 5},
                 {leLs, ceHemispheric, 4, 6}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        m->ShowFireCase()->SetChecked(true);
        m->Tankshape()->SetSwitchStatus(tsCylindrical);
        m->LsOrLt()->SetSwitchStatus(c.Given);
        m->CylEnds()->SetSwitchStatus(c.Ends);
        Enter(m->ficaD(), 2);
        TCalcParameter* given = c.Given == leLt ? m->ficaLt() : m->ficaLs();
        TCalcParameter* other = c.Given == leLt ? m->ficaLs() : m->ficaLt();
        Enter(given, c.Length);
        f.Run();
        EXPECT_NEAR(double(other->GetValue()), double(c.Other), 1e-12)
            << int(c.Given) << " " << int(c.Ends);
        EXPECT_EQ(given->GetInputState(), isUser);
        EXPECT_TRUE(f.On(1864, m->Norm()));
    }
}

TEST(MCMSafetyValvesCalculate, TheFireCasePointsOutAHotterVesselAndALevelAboveTheVessel) {
    // A cylinder of 2 m diameter and 6 m length filled 2.5 m high with a
    // liquid at 75 °C; standing it is as high as it is long.
    const struct {
        teOrientation Orientation;
        Extended tOperate;
        bool LevelAbove;
        bool Hotter;
    } cases[] = {{orHorizontal, 80, true, true}, {orVertical, 70, false, false}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        m->ShowFireCase()->SetChecked(true);
        m->FireSizingMethod()->SetSwitchStatus(fsmWetted);
        m->Tankshape()->SetSwitchStatus(tsCylindrical);
        m->Orientation()->SetSwitchStatus(c.Orientation);
        Enter(m->T1(), 75);
        Enter(m->tOperate(), c.tOperate);
        Enter(m->ficaD(), 2);
        Enter(m->ficaLt(), 6);
        Enter(m->ficaF(), 2.5L);
        f.Run();
        SCOPED_TRACE(int(c.Orientation));
        EXPECT_EQ(f.On(1803, m->tOperate()), c.Hotter) << f.Numbers().toStdString();
        EXPECT_EQ(f.On(1803, m->T1()), c.Hotter);
        EXPECT_EQ(f.Messages(1803).size(), c.Hotter ? 2u : 0u);
        EXPECT_EQ(f.On(1801, m->ficaF()), c.LevelAbove);
        EXPECT_EQ(m->dHvp()->GetDetailLevel(), dlLow);
        EXPECT_TRUE(m->EnvFactor()->GetUtilized());
        EXPECT_FALSE(m->TWall()->GetUtilized());

        // Without the fire case its items are not used.
        m->ShowFireCase()->SetChecked(false);
        f.Run();
        EXPECT_FALSE(m->ficaD()->GetUtilized());
        EXPECT_FALSE(m->WettedArea()->GetUtilized());
        EXPECT_EQ(m->tOperate()->GetDetailLevel(), dlHigh);
    }
}

TEST(MCMSafetyValvesCalculate, TheAccumulationIsTheStandardOneUnlessTheUserGivesOne) {
    const struct {
        bool Fire;
        Extended User;
        Extended Expected;
        bool Hint;
    } cases[] = {{true, NA(), 21, false},
                 {false, NA(), 10, false},
                 {false, 12, 12, true},
                 {true, 21, 21, false}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMSafetyValves* m = f.M();
        m->ShowFireCase()->SetChecked(c.Fire);
        if (IsAvail(c.User)) m->Accumulation()->ModifyValue(c.User);
        f.Run();
        SCOPED_TRACE(std::to_string(c.Fire) + " " + std::to_string(double(c.User)));
        EXPECT_EQ(m->Accumulation()->GetValue(), c.Expected);
        EXPECT_EQ(f.On(104, m->Accumulation()), c.Hint);
        // A value of the user's shows in the reduced view, the standard one not.
        EXPECT_EQ(m->UseAccumulation()->GetDetailLevel(), IsAvail(c.User) ? dlLow : dlHigh);
    }
}

// ---- the whole road ----

TEST(MCMSafetyValvesCalculate, ApiExample1ThroughTheDocumentGivesItsRequiredArea) {
    TSafetyValveDocumentFixture f;
    f.ApiExample1();
    TMCMSafetyValves* m = f.M();
    EXPECT_NEAR(double(m->P1()->GetValue()), 6.70, 1e-9);
    EXPECT_EQ(m->Accumulation()->GetValue(), 10);
    EXPECT_EQ(m->p0a()->GetValue(), m->pu()->GetValue());
    // 3 699.7 mm² with the exact constant of the equation; the standard
    // prints about 3 699 mm² with its rounded one.
    EXPECT_NEAR(double(m->A0Calc()->GetValue() / 3699.7L), 1, 1e-3)
        << double(m->A0Calc()->GetValue()) << " " << f.Numbers().toStdString();
}

// API 520 Part I's required area of a gas in subcritical flow, in mm²:
// 17.9·W/(F2·Kd)·√(Z·T/(M·P1·(P1 − P2))) with W in kg/h, T in K and the
// pressures in kPa, F2 = √(k/(k − 1)·r^(2/k)·(1 − r^((k − 1)/k))/(1 − r)).
double Api520SubcriticalArea(double W, double Kd, double k, double Z, double T, double M,
                             double P1Bar, double P2Bar) {
    const double r = P2Bar / P1Bar;
    const double F2 =
        std::sqrt(k / (k - 1) * std::pow(r, 2 / k) * (1 - std::pow(r, (k - 1) / k)) / (1 - r));
    const double p1 = P1Bar * 100, p2 = P2Bar * 100;
    return 17.9 * W / (F2 * Kd) * std::sqrt(Z * T / (M * p1 * (p1 - p2)));
}

TEST(MCMSafetyValvesCalculate, ABackPressureCloseToTheRelievingPressureIsNeverLeftOut) {
    // API 520 Example 1's vapour against a static back pressure behind the
    // valve; the back pressure at the valve is iterated. One of 90 % of the
    // relieving pressure or more was left undefined, and the valve sized
    // for critical flow as if it blew into the atmosphere (Old).
    const struct {
        const char* What;
        Extended pu;
        double Old;
        double A0Calc;
    } cases[] = {
        {"80 % of the relieving pressure", 0.80L * 6.70L, 4292.5, 4292.5},
        {"92 % of the relieving pressure", 0.92L * 6.70L, 3699.7, 6170.0},
        {"97 % of the relieving pressure", 0.97L * 6.70L, 3699.7, 9720.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSafetyValveDocumentFixture iterated;
        iterated.ApiExample1();
        Enter(iterated.M()->pu(), c.pu);
        TMCMSafetyValves* m = iterated.M();
        // The valve outlet is far from sonic: the back pressure at it is
        // the static one.
        ASSERT_TRUE(IsAvail(m->p0a()->GetValue()));
        EXPECT_NEAR(double(m->p0a()->GetValue() / c.pu), 1, 1e-9);
        EXPECT_EQ(m->FlowType()->GetSwitchStatus(), flSubcritical);
        EXPECT_NEAR(double(m->A0Calc()->GetValue()) / c.A0Calc, 1, 1e-4)
            << double(m->A0Calc()->GetValue()) << " " << iterated.Numbers().toStdString();
        EXPECT_GE(double(m->A0Calc()->GetValue()), c.Old * (1 - 1e-4));
        const double api =
            Api520SubcriticalArea(24270, 0.975, 1.11, 0.90, 348, 51, 6.70, double(c.pu));
        EXPECT_NEAR(double(m->A0Calc()->GetValue()) / api, 1, 2e-3);
        // A conventional valve against so high a back pressure is pointed out.
        EXPECT_TRUE(iterated.On(1805, m->p0a()));
        // The same as with the back pressure entered.
        TSafetyValveDocumentFixture entered;
        entered.ApiExample1();
        Enter(entered.M()->pu(), c.pu);
        Enter(entered.M()->p0a(), c.pu);
        EXPECT_NEAR(double(m->A0Calc()->GetValue() / entered.M()->A0Calc()->GetValue()), 1, 1e-9);
    }
}

TEST(MCMSafetyValvesCalculate, ApiExample2ThroughTheDocumentSizesForSubcriticalFlow) {
    TSafetyValveDocumentFixture f;
    f.ApiExample1();
    Enter(f.M()->p0a(), 5.32L);
    // 4 251.6 mm² with the exact equation; the standard prints about 4 248.
    EXPECT_NEAR(double(f.M()->A0Calc()->GetValue() / 4251.6L), 1, 1e-3)
        << double(f.M()->A0Calc()->GetValue()) << " " << f.Numbers().toStdString();
    EXPECT_EQ(f.M()->p0a()->GetValue(), 5.32L);
}

// No flow leaves the valve against a back pressure that reaches the
// relieving pressure: the area was sized as if 0.1 % of the relieving
// pressure drove the flow; now the area, the capacity and the coefficient
// are undefined beside the errors on the pressures. Just below the
// relieving pressure the valve is still sized.
TEST(MCMSafetyValvesCalculate, NoAreaAgainstABackPressureAtOrAboveTheRelievingPressure) {
    const struct {
        const char* What;
        Extended pu;
        bool Sized;
    } cases[] = {
        {"above the relieving pressure", 13, false},
        {"a hair above the relieving pressure", NA(), false},
        {"below it", 6.50L, true},
    };
    for (const auto& c : cases) {
        for (const bool entered : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (entered ? ", entered at the valve" : ""));
            TSafetyValveDocumentFixture f;
            f.ApiExample1();
            TMCMSafetyValves* m = f.M();
            ASSERT_NEAR(double(m->P1()->GetValue()), 6.70, 1e-9);
            const Extended pu = IsAvail(c.pu) ? c.pu : m->P1()->GetValue() * (1 + 1e-9L);
            Enter(m->pu(), pu);
            if (entered) Enter(m->p0a(), pu);
            for (TCalcParameter* p : {m->A0Calc(), m->QmT(), m->AlphaWCalc()})
                EXPECT_EQ(IsAvail(p->GetValue()), c.Sized)
                    << p->Name().toStdString() << " " << double(p->GetValue());
            bool error = false;
            for (int32_t i = 0; i < f.Container.GetMessageCount(); ++i) {
                const TCalcMessage* message = f.Container.GetMessageItem(i);
                if (message->GetCalcItem() == m->p0a() &&
                    message->GetMessageType() == cmCalculationError)
                    error = true;
            }
            EXPECT_EQ(error, !c.Sized) << f.Numbers().toStdString();
        }
    }
}

} // namespace

} // namespace MCMSafetyValvesCalculateTest
