// The main calculation of the rupture-disc main module: what it shows by
// standard and method, the outlet-state seeds, the iteration of back
// pressure and outlet temperature over calculation cycles, and the
// plausibility messages with their limits.
#include "modules/rupturediscs/MCMRuptureDiscs.h"

#include "RuptureDiscsMainTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/rupturediscs/uRuptureDiscs.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MCMRuptureDiscsCalculateTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Calculation tests work on a main module that the fixture activates: they set inputs on its
// calculation items, call Run and read back captions, values, visibility and messages. Gas
// supplies a complete gas case whose outlet state is known in closed form. Assignments can start
// calculations themselves, so values may have settled before Run is called. BeginUpdate keeps a
// burst of calculations open, which lets a test watch the round counter that is otherwise back at
// 0 when the cycles end.
struct TCalcFixture : TRuptureDiscsMainFixture {
    TCalcFixture() { Activate(); }
    // Air (M 28.96, κ 1.4) at 20 °C and 10 bar, 20 000 kg/h through a disc
    // of 50 mm into the atmosphere.
    void Gas() {
        TMCMRuptureDiscs* m = M();
        m->Norm()->SetSwitchStatus(svAPI520);
        m->Phase()->SetSwitchStatus(phGas);
        m->CalculatedPhase()->SetSwitchStatus(cpGas);
        m->P1()->SetValue(10);
        m->T1()->SetValue(20);
        m->Kappa1()->OverruleValue(1.4L, false);
        m->M()->SetValue(28.96L);
        m->Z1()->OverruleValue(1, false);
        m->pu()->SetValue(1.01325L);
        m->d0Valve()->SetValue(50);
        m->t0()->SetValue(20);
        // The mass flow is set last. Without it the back pressure stays at the static pu, so the
        // outlet iteration starts from a complete case.
        m->Qmmax()->SetValue(20000);
    }
    bool On(int32_t No, const TCalcItem* Item) const { return TCalcMessageProbe::On(No, Item); }
};

// ---- what is shown ----

TEST(MCMRuptureDiscsCalculate, TheBurstPressureCaptionsFollowTheStandardFamily) {
    TCalcFixture f;
    TMCMRuptureDiscs* m = f.M();
    // The standards alternate between the two caption families on one module. A caption left over
    // from the standard before would therefore fail in the next row, which a grouped order would
    // not show.
    const struct {
        TeSIVNorm Norm;
        const char* MinCaption;
        const char* MinShort;
        const char* Max2Short;
    } cases[] = {
        {svAPI520, "Kleinster gestempelter Berstdruck", "pMark-", "pMark+,a"},
        {svISO4126, "Minimaler Berstdruck", "p-", "p+,a"},
        {svASME_VIII, "Kleinster gestempelter Berstdruck", "pMark-", "pMark+,a"},
        {svAd2000A2, "Minimaler Berstdruck", "p-", "p+,a"},
    };
    for (const auto& c : cases) {
        m->Norm()->SetSwitchStatus(c.Norm);
        f.Run();
        EXPECT_EQ(m->MinRatedBP()->GetCaption(), QString::fromLatin1(c.MinCaption)) << c.Norm;
        EXPECT_EQ(m->MinRatedBP()->GetShortCaption(), QString::fromLatin1(c.MinShort)) << c.Norm;
        EXPECT_EQ(m->MaxRatedBP2()->GetShortCaption(), QString::fromLatin1(c.Max2Short)) << c.Norm;
    }
}

TEST(MCMRuptureDiscsCalculate, SteamItemsAreOffWithTheFlowResistanceMethod) {
    TCalcFixture f;
    TMCMRuptureDiscs* m = f.M();
    m->Norm()->SetSwitchStatus(svISO4126);
    m->Phase()->SetSwitchStatus(phVapour);
    // Saturated steam as the medium module leaves its states; without a
    // substance database the test sets them itself.
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->SubstanceType()), static_cast<TCalcItem*>(m->DisplayPhase()),
          static_cast<TCalcItem*>(m->SaturatedPhase())})
        item->SetSourceCalcItem(nullptr);
    // Both passes use the same module, first without and then with the flow resistance method, so
    // the steam items have to go off after having been shown. The steam states are set again after
    // the method switch, which leaves the method as the one difference between the passes.
    for (bool resistance : {false, true}) {
        m->UseFlowResistanceMethod()->SetChecked(resistance);
        m->SubstanceType()->SetSwitchStatus(stWater);
        m->DisplayPhase()->SetSwitchStatus(cpSaturated);
        m->SaturatedPhase()->SetSwitchStatus(1);
        f.Run();
        EXPECT_EQ(m->Showx()->GetChecked(), !resistance) << resistance;
        EXPECT_EQ(m->ShowUseSteamEq()->GetChecked(), !resistance) << resistance;
        EXPECT_EQ(m->NozzleType()->GetDetailLevel(), resistance ? dlInvisible : dlLow)
            << resistance;
    }
}

TEST(MCMRuptureDiscsCalculate, AnEnteredDensitySeedsTheOutletDensity) {
    TCalcFixture f;
    TMCMRuptureDiscs* m = f.M();
    f.Gas();
    m->Phase()->SetSwitchStatus(phGasOp);
    m->Rho1()->OverruleValue(11.89L, false);
    ASSERT_EQ(m->Rho1()->GetInputState(), isUser);
    m->p0a()->OverruleValue(2, false);
    m->t2()->OverruleValue(-20, false);
    f.Run();
    // The ideal-gas density at the outlet state from the inlet state.
    ASSERT_TRUE(m->rho2()->GetOverruled());
    const double rho1 = 11.89;
    // The pressure falls from 10 to 2 bar and the temperature from 293.15 to 253.15 K, so the
    // density is 11.89 · 0.2 · 1.158, about 2.754. Using °C in the ratio would even give a
    // negative density.
    EXPECT_NEAR(double(m->rho2()->GetValue()), rho1 * 2 / 10 * 293.15 / 253.15, 1E-9 * rho1);
    // A liquid keeps its density.
    m->Phase()->SetSwitchStatus(phLiquid);
    m->CalculatedPhase()->SetSwitchStatus(cpLiquid);
    m->Rho1()->OverruleValue(11.89L, false);
    f.Run();
    EXPECT_TRUE(m->rho2()->GetOverruled());
    EXPECT_NEAR(double(m->rho2()->GetValue()), rho1, 1E-12 * rho1);
    // Without an entered density the outlet module's value stands.
    m->Rho1()->SetOverruled(false);
    f.Run();
    EXPECT_FALSE(m->rho2()->GetOverruled());
}

TEST(MCMRuptureDiscsCalculate, ADatabaseDiscUnsuitableForThePhaseIsReportedOnItsSeries) {
    // A vapour is checked against the Gas flag just like a gas, so phVapour expects 2611. Both
    // numbers are asked for in each row, which also catches a message of the wrong kind and any
    // message for a suitable disc.
    const struct {
        int32_t Phase;
        bool Liquid;
        bool Gas;
        int32_t Expected;
    } cases[] = {{phLiquid, false, true, 2610},
                 {phGas, true, false, 2611},
                 {phVapour, true, false, 2611},
                 {phLiquid, true, false, 0},
                 {phGas, false, true, 0}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMRuptureDiscs* m = f.M();
        m->ValveFromDatabase()->SetChecked(true);
        m->Phase()->SetSwitchStatus(c.Phase);
        m->Liquid()->SetChecked(c.Liquid);
        m->Gas()->SetChecked(c.Gas);
        f.Run();
        EXPECT_EQ(f.On(2610, m->VSeries()), c.Expected == 2610)
            << c.Phase << f.Numbers().toStdString();
        EXPECT_EQ(f.On(2611, m->VSeries()), c.Expected == 2611)
            << c.Phase << f.Numbers().toStdString();
    }
}

// ---- outlet iteration ----

// Sonic flow through 50 mm: p = Qm/A·√(R·T*/κ), T* = T0·2/(κ + 1).
constexpr double cPStar = 6.332945156282133;
// With T0 = 293.15 K and κ = 1.4, T* is 293.15 · 2/2.4 = 244.29 K or -28.86 °C. 20 000 kg/h are
// 5.556 kg/s, which through 1.9635E-3 m² give 6.333 bar. The pressure is proportional to the mass
// flow while the temperature does not depend on it, so other flows need just a factor on cPStar.
constexpr double cTStar = -28.858333333333;

TEST(MCMRuptureDiscsCalculate, TheOutletIterationSettlesAtTheChokedStateOfTheDisc) {
    TCalcFixture f;
    TMCMRuptureDiscs* m = f.M();
    // The document's calculation cycles iterate while the values change.
    f.Gas();
    // There is no Run before this check: the assignments in Gas already trigger the cycles. The
    // tolerance of 0.1 % leaves room for the iteration, which stops once the changes are small
    // enough and not at the exact value.
    EXPECT_NEAR(double(m->p0a()->GetValue()), cPStar, cPStar * 1E-3);
    EXPECT_NEAR(double(m->t2()->GetValue()), cTStar, 0.3);
    EXPECT_EQ(m->CalcCounter(), 0);
    // Within one burst: the same state counts no round, a new one does.
    m->BeginUpdate();
    f.Run();
    EXPECT_EQ(m->CalcCounter(), 0);
    m->Qmmax()->SetValue(10000);
    f.Run();
    EXPECT_EQ(m->CalcCounter(), 1);
    // Half the mass flow halves the choked pressure to about 3.17 bar. The run after it finds the
    // same state again and must not count another round.
    EXPECT_NEAR(double(m->p0a()->GetValue()), cPStar / 2, cPStar * 1E-3);
    f.Run();
    EXPECT_EQ(m->CalcCounter(), 1);
    // Stands for the end of the burst, which resets the counter. The following EndUpdate closes
    // the BeginUpdate above.
    m->DoAfterLastCalculate(false);
    EXPECT_EQ(m->CalcCounter(), 0);
    m->EndUpdate();
}

TEST(MCMRuptureDiscsCalculate, AnOutletIterationThatKeepsChangingEndsAfter110Rounds) {
    TCalcFixture f;
    TMCMRuptureDiscs* m = f.M();
    f.Gas();
    m->BeginUpdate();
    // Rounds 0 to 120 go past the limit of 110. Odd rounds have 20 000 kg/h and even ones 15 000
    // kg/h, so the state changes every time and the last round, 120, ends with the smaller flow.
    // The back pressure may not be undefined in any round.
    for (int round = 0; round <= 120; ++round) {
        // Mass flows that differ by far more than the iteration's precision.
        m->Qmmax()->SetValue(round % 2 ? 20000 : 15000);
        f.Run();
        ASSERT_FALSE(IsNA(m->p0a()->GetValue())) << round;
    }
    // Not the undefined back pressure, which would size the disc for
    // critical flow, but the larger of the two states (that of 20 000 kg/h,
    // though the last round had 15 000 kg/h), marked as approximate.
    EXPECT_NEAR(double(m->p0a()->GetValue()), cPStar, cPStar * 1E-3);
    EXPECT_NEAR(double(m->t2()->GetValue()), cTStar, 0.3);
    EXPECT_TRUE(f.On(102, m->p0a()));
    // Tested as a lower bound because an assignment may calculate the module by itself, so the
    // number of counted rounds need not match the number of loop passes.
    EXPECT_GE(m->CalcCounter(), 110);
    // The next burst starts from round 0.
    m->DoAfterLastCalculate(false);
    EXPECT_EQ(m->CalcCounter(), 0);
    // (an assignment may calculate the module once more before it returns)
    f.Run();
    EXPECT_LE(m->CalcCounter(), 2);
    // The flow is still the 15 000 kg/h of the last round, so the choked pressure is 15/20 of
    // cPStar, about 4.75 bar. In the new burst it replaces the larger value that was held before,
    // and message 102 disappears.
    EXPECT_NEAR(double(m->p0a()->GetValue()), cPStar * 0.75, cPStar * 1E-3);
    EXPECT_FALSE(f.On(102, m->p0a()));
    m->EndUpdate();
}

TEST(MCMRuptureDiscsCalculate, WithoutTheValuesItNeedsTheBackPressureIsTheStaticOne) {
    // Without Qmmax there is no flow yet, as before the first sizing of a
    // new case.
    const struct {
        const char* Missing;
    } cases[] = {{"d0Valve"}, {"Kappa1"}, {"t0"}, {"M"}, {"P1"}, {"Qmmax"}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMRuptureDiscs* m = f.M();
        f.Gas();
        // The cast gives null for an unknown name as well as for an item that is no parameter. The
        // ASSERT stops the test there, before the pointer is used.
        auto* missing = qobject_cast<TCalcParameter*>(m->CalcItemByName(c.Missing));
        ASSERT_NE(missing, nullptr) << c.Missing;
        // The value is taken away after Gas has settled at 6.33 bar. The back pressure must
        // therefore drop to the 1.01325 bar of pu instead of keeping the old result, and the
        // outlet temperature becomes undefined.
        missing->SetValue(NA());
        f.Run();
        EXPECT_NEAR(double(m->p0a()->GetValue()), 1.01325, 1E-12) << c.Missing;
        EXPECT_TRUE(IsNA(m->t2()->GetValue())) << c.Missing;
    }
}

TEST(MCMRuptureDiscsCalculate, AnEnteredBackPressureLeavesTheInletTemperatureAtTheOutlet) {
    TCalcFixture f;
    TMCMRuptureDiscs* m = f.M();
    f.Gas();
    // With an entered back pressure nothing is iterated: the 3 bar stand, the counter stays at 0
    // and the outlet temperature is the 20 °C set in Gas, not the -28.86 °C of the choked state.
    m->p0a()->OverruleValue(3, false);
    f.Run();
    EXPECT_NEAR(double(m->p0a()->GetValue()), 3, 1E-12);
    EXPECT_NEAR(double(m->t2()->GetValue()), 20, 1E-12);
    EXPECT_EQ(m->CalcCounter(), 0);
}

// ---- checks ----

TEST(MCMRuptureDiscsCalculate, BurstPressuresBelow15PsiMayBeOverruledUnderTheApiFamily) {
    // 15 psi are about 1.0342136 bar. The first two values lie only 8E-8 bar apart on the two
    // sides of the switch, so the check fails if the limit is rounded to fewer digits. The message
    // and the permission to overrule the ratio have to change together.
    const struct {
        Extended SpecBP;
        bool Posted;
    } cases[] = {{1.03421358L, false}, {1.0342135L, true}, {5, false}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMRuptureDiscs* m = f.M();
        m->Norm()->SetSwitchStatus(svAPI520);
        m->SpecBP()->OverruleValue(c.SpecBP, false);
        f.Run();
        EXPECT_EQ(f.On(2612, m->OperatingRatio()), c.Posted) << double(c.SpecBP);
        EXPECT_EQ(m->OperatingRatio()->GetCanBeOverruled(), c.Posted) << double(c.SpecBP);
    }
}

TEST(MCMRuptureDiscsCalculate, TheLimitsOfTheChecksAllowTheirTolerance) {
    using TSetUp = void (*)(TMCMRuptureDiscs*);
    // The set-up functions capture nothing, so they convert to plain function pointers. They run
    // after the standard has been set to API 520, which is why rows for ISO 4126 switch it
    // themselves and the others need not name it.
    const struct {
        const char* Case;
        TSetUp SetUp;
        int32_t No;
        const char* On; // items that carry the message, blank-separated
        bool Posted;
    } cases[] = {
        {"ratio at the tolerance",
         [](TMCMRuptureDiscs* m) {
             m->MaxOperatingRatio()->SetValue(80);
             // 80 · 1.0001 is 80.008 and still passes; the next row's 80 · 1.0002 = 80.016 is
             // reported. Both items of the pair have to agree.
             m->OperatingRatio()->SetValue(80 * 1.0001L);
         },
         1808, "pOperate OperatingRatio", false},
        {"ratio above the tolerance",
         [](TMCMRuptureDiscs* m) {
             m->MaxOperatingRatio()->SetValue(80);
             m->OperatingRatio()->SetValue(80 * 1.0002L);
         },
         1808, "pOperate OperatingRatio", true},
        {"area twice the required one",
         [](TMCMRuptureDiscs* m) {
             m->A0Calc()->SetValue(1000);
             // Exactly twice the required area is still allowed, so the message starts above the
             // factor 2. The next row exceeds it with 2010.
             m->A0Valve()->SetValue(2000);
         },
         2608, "A0Valve d0Valve", false},
        {"area more than twice the required one",
         [](TMCMRuptureDiscs* m) {
             m->A0Calc()->SetValue(1000);
             m->A0Valve()->SetValue(2010);
         },
         2608, "A0Valve d0Valve", true},
        {"area smaller than required",
         [](TMCMRuptureDiscs* m) {
             m->A0Calc()->SetValue(1000);
             m->A0Valve()->SetValue(990);
         },
         1801, "A0Valve A0Calc", true},
        {"MAWP below 2.047 bar under API", [](TMCMRuptureDiscs* m) { m->psp()->SetValue(2.046L); },
         1107, "psp", true},
        {"MAWP of 2.047 bar under API", [](TMCMRuptureDiscs* m) { m->psp()->SetValue(2.047L); },
         1107, "psp", false},
        {"MAWP below 2.047 bar under ISO",
         [](TMCMRuptureDiscs* m) {
             // The same 2.046 bar that is reported under API 520 stays without a message here, so
             // the lower limit of psp depends on the standard.
             m->Norm()->SetSwitchStatus(svISO4126);
             m->psp()->SetValue(2.046L);
         },
         1107, "psp", false},
        {"110 % of MAWP below back pressure plus burst pressure under ISO",
         [](TMCMRuptureDiscs* m) {
             m->Norm()->SetSwitchStatus(svISO4126);
             m->psp()->SetValue(10);
             m->pu()->SetValue(1);
             m->MaxRatedBP()->SetValue(10);
         },
         2609, "MaxRatedBP psp", true},
        {"110 % of MAWP above back pressure plus burst pressure under ISO",
         [](TMCMRuptureDiscs* m) {
             m->Norm()->SetSwitchStatus(svISO4126);
             m->psp()->SetValue(10);
             m->pu()->SetValue(1);
             // 1 + 9.9 = 10.9 stays under 110 % of 10, which is 11. The row before, with 1 + 10 =
             // 11, already expects the message.
             m->MaxRatedBP()->SetValue(9.9L);
         },
         2609, "MaxRatedBP psp", false},
        {"burst pressure above MAWP less back pressure under API",
         [](TMCMRuptureDiscs* m) {
             m->psp()->SetValue(10);
             m->pu()->SetValue(1);
             // Under API 520 the limit has no 10 % allowance: 10 - 1 = 9, and 9.01 exceeds it. The
             // message number also differs from the 2609 used under ISO 4126.
             m->MaxRatedBP()->SetValue(9.01L);
         },
         2601, "MaxRatedBP psp", true},
        {"relieving pressure at the back pressure",
         [](TMCMRuptureDiscs* m) {
             m->P1()->SetValue(2);
             // Equal pressures are already reported, since no pressure difference is left to drive
             // a flow. The next row shows that 0.01 bar more is enough.
             m->pu()->SetValue(2);
         },
         1809, "pu P1", true},
        {"relieving pressure above the back pressure",
         [](TMCMRuptureDiscs* m) {
             m->P1()->SetValue(2.01L);
             m->pu()->SetValue(2);
         },
         1809, "pu P1", false},
        {"temperature dependence of a graphite disc",
         [](TMCMRuptureDiscs* m) {
             m->tDependence()->SetChecked(true);
             m->RDBasicType()->SetSwitchStatus(rdbtG);
         },
         2604, "SpecBP2", true},
        {"burst pressure above the disc's range",
         [](TMCMRuptureDiscs* m) {
             // Number 1809 also serves the comparison of pu and P1, so the number alone does not
             // tell which check has fired. The items named in the row do.
             m->pmax()->SetValue(5);
             m->SpecBP()->OverruleValue(6, false);
         },
         1809, "SpecBP pmax", true},
        {"burst temperature below the disc's range",
         [](TMCMRuptureDiscs* m) {
             m->tmin()->SetValue(-20);
             m->tBurst()->SetValue(-30);
         },
         1803, "tBurst tmin", true},
    };
    for (const auto& c : cases) {
        // A new module per row keeps inputs and messages of one case out of the next.
        TCalcFixture f;
        TMCMRuptureDiscs* m = f.M();
        m->Norm()->SetSwitchStatus(svAPI520);
        c.SetUp(m);
        f.Run();
        for (const QString& name : QString::fromLatin1(c.On).split(QLatin1Char(' ')))
            EXPECT_EQ(f.On(c.No, m->CalcItemByName(name)), c.Posted)
                << c.Case << " on " << name.toStdString() << ": " << f.Numbers().toStdString();
    }
}

TEST(MCMRuptureDiscsCalculate, FlashingUnderTheFlowResistanceMethodIsReportedOnItsItems) {
    TCalcFixture f;
    TMCMRuptureDiscs* m = f.M();
    m->Phase()->SetSwitchStatus(phLiquid);
    m->UseFlowResistanceMethod()->SetChecked(true);
    m->Flashing()->SetChecked(true);
    f.Run();
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->Norm()), static_cast<TCalcItem*>(m->FlashType()),
          static_cast<TCalcItem*>(m->QmT()), static_cast<TCalcItem*>(m->DReq())})
        EXPECT_TRUE(f.On(2603, item)) << item->Name().toStdString();
    // Switching the method off while Flashing stays checked must clear the message from all items,
    // not just from the four above. It is the combination that is reported.
    m->UseFlowResistanceMethod()->SetChecked(false);
    f.Run();
    EXPECT_TRUE(f.Messages(2603).empty());
}

TEST(MCMRuptureDiscsCalculate, ADatabaseRecordWithoutAShownValueIsReported) {
    TCalcFixture f;
    TMCMRuptureDiscs* m = f.M();
    m->ValveFromDatabase()->SetChecked(true);
    // The disc is marked as suitable for both liquid and gas, so the checks on suitability add no
    // messages of their own.
    m->Liquid()->SetChecked(true);
    m->Gas()->SetChecked(true);
    // The record is changed in place through the pointer, so the next Run reads these values. KrG
    // and MNFA are undefined while KrL has a value and serves as the counter-check: it is shown
    // too but must not be reported.
    tRDDescription* record = m->A0ord0()->GetRDDescription();
    record->SetKrG(NA());
    record->SetKrL(0.5L);
    record->SetMNFA(NA());
    m->KrG()->SetDetailLevel(dlLow);
    m->KrL()->SetDetailLevel(dlLow);
    m->A0Valve()->SetDetailLevel(dlLow);
    f.Run();
    EXPECT_TRUE(f.On(2606, m->KrG()));
    EXPECT_FALSE(f.On(2606, m->KrL()));
    EXPECT_TRUE(f.On(2607, m->A0Valve()));
    // Hidden items are not asked for.
    m->KrG()->SetDetailLevel(dlInvisible);
    m->A0Valve()->SetDetailLevel(dlInvisible);
    f.Run();
    EXPECT_FALSE(f.On(2606, m->KrG()));
    EXPECT_FALSE(f.On(2607, m->A0Valve()));
}

TEST(MCMRuptureDiscsCalculate, TheSameSubstanceInBothMediumSwitchesIsReported) {
    // "NITROGEN" against "Nitrogen" shows that the names are compared without regard to case.
    // "Oxygen" makes sure that two filled switches alone do not raise the message.
    const struct {
        const char* Gas;
        bool Posted;
    } cases[] = {{"NITROGEN", true}, {"Nitrogen", true}, {"Oxygen", false}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMRuptureDiscs* m = f.M();
        m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
        m->FluidName()->SetText(QStringLiteral("Nitrogen"));
        m->Fluidname2()->SetText(QString::fromLatin1(c.Gas));
        f.Run();
        // The test never sets the phase. The calculation has to derive it from the fluid state,
        // and a wrong phase here would make the message check below hard to interpret.
        EXPECT_EQ(m->Phase()->GetSwitchStatus(), phMixPhaseG);
        EXPECT_EQ(f.On(1834, m->FluidState()), c.Posted)
            << c.Gas << ": " << f.Numbers().toStdString();
    }
}

TEST(MCMRuptureDiscsCalculate, SteamEquationsOutsideTheirRangeAreReported) {
    // The API rows enclose the temperature limit between 676 and 678 °C, and the ISO rows enclose
    // the lower pressure limit between 1.04 and 1.06 bar. The rows with 751 °C and 421 bar lie
    // beyond the upper ends. The correction item differs by standard: Ksh for API 520, xacp for
    // ISO 4126.
    const struct {
        TeSIVNorm Norm;
        Extended T1;
        Extended P1;
        const char* Correction;
        bool Posted;
    } cases[] = {
        {svAPI520, 678, 10, "Ksh", true},      {svAPI520, 676, 10, "Ksh", false},
        {svISO4126, 751, 10, "xacp", true},    {svISO4126, 300, 421, "xacp", true},
        {svISO4126, 300, 1.04L, "xacp", true}, {svISO4126, 300, 1.06L, "xacp", false},
    };
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMRuptureDiscs* m = f.M();
        m->Norm()->SetSwitchStatus(c.Norm);
        m->Phase()->SetSwitchStatus(phVapour);
        // Steam as the medium module leaves its type; without a substance
        // database the test sets it itself.
        m->SubstanceType()->SetSourceCalcItem(nullptr);
        m->SubstanceType()->SetSwitchStatus(stWater);
        m->UseSteamEq()->SetChecked(true);
        m->T1()->SetValue(c.T1);
        m->P1()->SetValue(c.P1);
        f.Run();
        // Guards the rows that expect no message: if the steam equations were not offered at all,
        // those rows would pass without the range having been checked.
        ASSERT_TRUE(m->ShowUseSteamEq()->GetChecked());
        for (const char* name : {"T1", "P1", c.Correction, "UseSteamEq"})
            EXPECT_EQ(f.On(1827, m->CalcItemByName(QString::fromLatin1(name))), c.Posted)
                << c.Norm << ' ' << double(c.T1) << ' ' << double(c.P1) << ' ' << name;
    }
}

TEST(MCMRuptureDiscsCalculate, OnlyALiquidWithAGasUsesTheSecondSubstance) {
    TCalcFixture f;
    TMCMRuptureDiscs* m = f.M();
    m->FluidState()->SetSwitchStatus(fsTwoPhaseTwoFluid);
    f.Run();
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(m->Fluidname2()), static_cast<TCalcItem*>(m->Rho12()),
          static_cast<TCalcItem*>(m->cf2()), static_cast<TCalcItem*>(m->rho1Mix())})
        EXPECT_TRUE(item->GetUtilized()) << item->Name().toStdString();
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->RhoL()), static_cast<TCalcItem*>(m->Ts()),
                            static_cast<TCalcItem*>(m->Kappa1()), static_cast<TCalcItem*>(m->Z1())})
        EXPECT_FALSE(item->GetUtilized()) << item->Name().toStdString();
    EXPECT_EQ(m->Pv12()->GetDetailLevel(), dlHigh);
    // The same module goes back to a single phase, so the items of the second substance must be
    // released again and RhoL, unused in the mixture, must come back into use.
    m->FluidState()->SetSwitchStatus(fsSinglePhase);
    f.Run();
    EXPECT_FALSE(m->Fluidname2()->GetUtilized());
    EXPECT_FALSE(m->rho1Mix()->GetUtilized());
    EXPECT_TRUE(m->RhoL()->GetUtilized());
}

TEST(MCMRuptureDiscsCalculate, AnEnteredTextBesideADatabaseDiscIsReportedOnTheFirstOne) {
    // The number depends on the item that carries the text; OnlyFittingValves and VMaterial share
    // 144. A row enters one text only, which makes its item the first one found.
    const struct {
        const char* Entered;
        int32_t No;
    } cases[] = {
        {"VManufacturer", 143}, {"VSeries", 142}, {"OnlyFittingValves", 144}, {"VMaterial", 144}};
    for (const auto& c : cases) {
        TCalcFixture f;
        TMCMRuptureDiscs* m = f.M();
        m->ValveFromDatabase()->SetChecked(true);
        m->Gas()->SetChecked(true);
        m->Liquid()->SetChecked(true);
        TCalcItem* entered = m->CalcItemByName(QString::fromLatin1(c.Entered));
        entered->SetText(QStringLiteral("Von Hand"));
        // The text alone does not say where it came from. The input state marks it as typed by the
        // user, which is what conflicts with a disc taken from the database.
        entered->SetInputState(isUser);
        f.Run();
        EXPECT_TRUE(f.On(c.No, entered)) << c.Entered << ": " << f.Numbers().toStdString();
    }
}

} // namespace

} // namespace MCMRuptureDiscsCalculateTest
