/*
 * Drives the calculation step shared by the noise modules through liquid, gas and two-phase setups
 * and checks what it leaves behind: velocity limits, the damage switch, messages, and which items
 * are utilized or at which detail level. The choice of a limit and the two-phase decision are
 * static functions, so they are also tested without a module. The other calculation tests go
 * through Common: fill the inputs, call Run, read the items and the message container. Inputs
 * persist from one Run to the next, so later steps of a test build on earlier ones.
 */
#include "modulebase/CMNoisePrediction.h"

#include "ModuleTestSupport.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"

#include <gtest/gtest.h>

#include <QStringList>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMNoisePredictionTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Copies the texts in list order, so that a comparison catches a swapped entry as well as a
// missing one.
QStringList Values(const TCustomCalcMultiSwitch* Switch) {
    QStringList list;
    const TStringList* values = Switch->GetValueList();
    for (int i = 0; i < values->Count(); ++i)
        list << (*values)[i];
    return list;
}

// The common step alone, driven by hand: the module is not active, so
// setting an item calculates nothing until Run.
struct Common {
    // Declared before the module and therefore destroyed after it, since the module is handed the
    // address of this container.
    TCalcMessageContainer container;
    TCMCustomNoisePrediction m;

    Common() {
        container.SetActive(true);
        m.SetCalcMessages(&container);
        // Linked by the document in practice.
        m.u2()->SetIsUsed(true);
    }
    // Sets both outlet candidates, u2r and u2v, to r, so the checked outlet velocity is r
    // whichever of them the module takes. A test that needs another phase has to set it after this
    // call.
    void Liquid(TECVFlowState FlowState, teCvValveClass ValveClass, Extended u, Extended r) {
        m.Phase()->SetSwitchStatus(phLiquid);
        m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
        m.FlowState()->SetSwitchStatus(FlowState);
        m.ValveClass()->SetSwitchStatus(ValveClass);
        m.u()->SetValue(u);
        m.u2r()->SetValue(r);
        m.u2v()->SetValue(r);
    }
    void Run() { m.Calculate(); }
    bool Damage() const { return m.MechDamage()->GetChecked(); }
};

TEST(CMNoisePrediction, ListsKeepTheirTextsAndOrder) {
    TCMCustomNoisePrediction m;
    EXPECT_EQ(Values(m.NoiseNormLiquid()),
              QStringList({"VDMA 24422 (1979)", "IEC 60534-8-4 (1994)", "IEC 60534-8-4 (2005)",
                           "IEC 60534-8-4 (2015)"}));
    EXPECT_EQ(Values(m.NoiseNormGas()),
              QStringList({"VDMA 24422 (1979)", "VDMA 24422 (1989)", "IEC 60534-8-3 (2000)",
                           "ISA-75.17 (1989)", "IEC 60534-8-3 (2010)"}));
    const QStringList phases = Values(m.Phase());
    ASSERT_EQ(phases.size(), 7);
    EXPECT_EQ(phases.front(), "Fluessig");
    EXPECT_EQ(phases.back(), "");
    EXPECT_EQ(Values(m.FlowState()).size(), 11);
    EXPECT_EQ(Values(m.ValveClass()).size(), 6);
    EXPECT_EQ(Values(m.ValveType()).size(), 11);
    EXPECT_EQ(Values(m.SubstanceType()).size(), 14);
    EXPECT_EQ(Values(m.ResistorType()).size(), 7);
    EXPECT_EQ(Values(m.LowNoiseDesign()).size(), 4);
    // The flow state is the sizing's, never the user's.
    EXPECT_EQ(m.FlowState()->GetInputState(), isDataBase);
    EXPECT_FALSE(m.FlowState()->GetCanModify());
}

TEST(CMNoisePrediction, ConstructionMarksAndDetailLevels) {
    TCMCustomNoisePrediction m;
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             m.x(), m.u2v(), m.u2r(), m.La1(), m.la2(), m.MaDN(), m.LpAa(), m.LaTot(), m.dLaRes()})
        EXPECT_TRUE(item->GetIsUsed()) << item->metaObject()->className();
    EXPECT_TRUE(m.LpAa()->GetImportant());
    EXPECT_EQ(m.Cf2()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.DNSug100()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(m.u()->GetDetailLevel(), dlLow);
    EXPECT_TRUE(IsAvail(m.xPulp()->GetUpperBound()));
    EXPECT_EQ(double(m.xPulp()->GetUpperBound()), 16);
}

// One row of arguments for GetMaxU. Index 1 asks for the inlet limit, 2 for the outlet limit. The
// uMax fields are the user's own limits, NA where none is entered, and cf2 is NA where no sound
// speed is known.
struct TLimitCase {
    const char* Name;
    int32_t Index;
    TEPhase Phase;
    int32_t CalculatedPhase;
    TECVFlowState FlowState;
    teCvValveClass ValveClass;
    Extended uMaxNoCav, uMaxPartCav, uMaxCav, uMaxFlashing, cf2;
    Extended Expected; // NA: no limit
};

TEST(CMNoisePrediction, VelocityLimits) {
    const Extended n = NA();
    // Normal liquid flow gets 10 unless a user value such as 12 replaces it. Strong cavitation and
    // damage depend on the valve class: 5 or 10, and 3 or 10. Flashing keeps 10 at the inlet,
    // while the outlet takes 80 from the user, else 340 for a sound speed of 343, else 60. Choked
    // flow has no limit even with all four user values set. Two-phase flow uses the sound speed at
    // the inlet too.
    const TLimitCase cases[] = {
        {"normal inlet", 1, phLiquid, cpLiquid, fsNormal, vcStandard, n, n, n, n, n, 10},
        {"normal outlet", 2, phLiquid, cpLiquid, fsNormal, vcStandard, n, n, n, n, n, 10},
        {"undefined state", 2, phLiquid, cpLiquid, fsUndefined, vcStandard, n, n, n, n, n, 10},
        {"user no-cavitation", 1, phLiquid, cpLiquid, fsNormal, vcStandard, 12, n, n, n, n, 12},
        {"strong cavitation std", 1, phLiquid, cpLiquid, fsStrongCavitation, vcMultiStageStd, n, n,
         n, n, n, 5},
        {"strong cavitation HD", 1, phLiquid, cpLiquid, fsStrongCavitation, vcMultiStageHD, n, n, n,
         n, n, 10},
        {"partial cavitation user", 2, phLiquid, cpLiquid, fsPartialCavitation, vcStandard, n, 7, n,
         n, n, 7},
        {"damage low", 1, phLiquid, cpLiquid, fsMechDamage, vcHeavyDuty, n, n, n, n, n, 3},
        {"damage special", 1, phLiquid, cpLiquid, fsMechDamage, vcSpecial, n, n, n, n, n, 10},
        {"flashing inlet", 1, phLiquid, cpLiquid, fsFlashing, vcStandard, n, n, n, n, 343, 10},
        {"flashing outlet", 2, phLiquid, cpLiquid, fsFlashing, vcStandard, n, n, n, n, 343, 340},
        {"flashing 60 is no entry", 2, phLiquid, cpLiquid, fsFlashing, vcStandard, n, n, n, 60, 343,
         340},
        {"flashing user", 2, phLiquid, cpLiquid, fsFlashing, vcStandard, n, n, n, 80, 343, 80},
        {"flashing no sound speed", 2, phLiquid, cpLiquid, fsFlashing, vcStandard, n, n, n, n, n,
         60},
        {"choked", 1, phLiquid, cpLiquid, fsChokedFlow, vcStandard, 12, 7, 3, 80, 343, n},
        {"critical choked", 2, phLiquid, cpLiquid, fsCriticalChokedFlow, vcStandard, n, n, n, n, n,
         n},
        {"two-phase calculated", 1, phLiquid, cpZweiPhasig, fsNormal, vcStandard, n, n, n, n, 343,
         340},
        {"no calculated phase", 1, phLiquid, -1, fsNormal, vcStandard, n, n, n, n, n, 60},
        {"two-phase phase", 1, phMixPhaseG, cpLiquid, fsNormal, vcStandard, n, n, n, n, 343, 340},
        {"gas", 1, phGas, cpGas, fsNormal, vcStandard, 12, n, n, n, 343, n},
        {"undefined phase", 2, phUndef, cpLiquid, fsNormal, vcStandard, n, n, n, n, n, n},
    };
    for (const TLimitCase& c : cases) {
        const Extended v = TCMCustomNoisePrediction::GetMaxU(
            c.Index, c.Phase, c.CalculatedPhase, c.FlowState, c.ValveClass, c.uMaxNoCav,
            c.uMaxPartCav, c.uMaxCav, c.uMaxFlashing, c.cf2);
        // NA is tested with IsNA instead of being compared as a number. The streamed name tells
        // which row failed.
        if (IsNA(c.Expected))
            EXPECT_TRUE(IsNA(v)) << c.Name;
        else
            EXPECT_DOUBLE_EQ(double(v), double(c.Expected)) << c.Name;
    }
}

TEST(CMNoisePrediction, TwoPhaseOutlet) {
    // The outlet counts as two-phase for a mixture phase, for a two-phase calculated phase, or for
    // a liquid that flashes. A flashing state on a gas does not count, nor does an unset
    // calculated phase of -1.
    EXPECT_TRUE(TCMCustomNoisePrediction::TwoPhaseOut(phMixPhaseV, cpLiquid, fsNormal));
    EXPECT_TRUE(TCMCustomNoisePrediction::TwoPhaseOut(phLiquid, cpLiquid, fsFlashing));
    EXPECT_TRUE(TCMCustomNoisePrediction::TwoPhaseOut(phGas, cpZweiPhasig, fsNormal));
    EXPECT_FALSE(TCMCustomNoisePrediction::TwoPhaseOut(phGas, cpGas, fsFlashing));
    EXPECT_FALSE(TCMCustomNoisePrediction::TwoPhaseOut(phLiquid, -1, fsNormal));
}

TEST(CMNoisePrediction, LiquidWithoutCavitationChecksBothVelocities) {
    Common c;
    // The inlet at 9 stays under the limit of 10 and the outlet at 11 exceeds it, so damage here
    // proves that the outlet is checked too.
    c.Liquid(fsNormal, vcStandard, 9, 11);
    c.Run();
    EXPECT_DOUBLE_EQ(double(c.m.u1Max()->GetValue()), 10);
    EXPECT_DOUBLE_EQ(double(c.m.u2Max()->GetValue()), 10);
    EXPECT_TRUE(c.m.u1Max()->GetIsUsed());
    EXPECT_TRUE(c.Damage());
    // The damage switch sits at the low detail level while it is checked and at the high one once
    // it is cleared.
    EXPECT_EQ(c.m.MechDamage()->GetDetailLevel(), dlLow);
    EXPECT_EQ(c.m.PVer()->GetDetailLevel(), dlHigh);

    c.Liquid(fsNormal, vcStandard, 9, 9);
    c.Run();
    EXPECT_FALSE(c.Damage());
    EXPECT_EQ(c.m.MechDamage()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(CountMessages(c.container, 967), 0);

    c.Liquid(fsNormal, vcStandard, 10, 9); // the limit itself is reached
    c.Run();
    EXPECT_TRUE(c.Damage());
}

TEST(CMNoisePrediction, RaisedUserLimitPostsTheHintOnTheInletAlone) {
    Common c;
    // The user's 12 replaces the default of 10 for both velocities. The inlet at 11 lies between
    // the two and gets hint 967; the outlet at 9 would pass the default as well and gets none.
    c.m.uMaxNoCav()->SetValue(12);
    c.Liquid(fsNormal, vcStandard, 11, 9);
    c.Run();
    EXPECT_DOUBLE_EQ(double(c.m.u1Max()->GetValue()), 12);
    EXPECT_DOUBLE_EQ(double(c.m.u2Max()->GetValue()), 12);
    EXPECT_FALSE(c.Damage());
    EXPECT_TRUE(HasMessage(c.container, c.m.u(), 967));
    EXPECT_FALSE(HasMessage(c.container, c.m.u2(), 967));
    ASSERT_EQ(CountMessages(c.container, 967), 1);
    const QString text = c.container.GetMessageItem(0)->GetMessageText();
    // indexOf yields -1 for a missing text, so the two checks below prove that both numbers are
    // there and that the user's limit is named before the default.
    const int at12 = text.indexOf("12"), at10 = text.indexOf("10");
    EXPECT_GE(at12, 0) << text.toStdString();
    EXPECT_GT(at10, at12) << text.toStdString();

    // Both velocities between the default and the user's limit.
    c.Liquid(fsNormal, vcStandard, 11, 11.5L);
    c.Run();
    EXPECT_TRUE(HasMessage(c.container, c.m.u(), 967));
    EXPECT_TRUE(HasMessage(c.container, c.m.u2(), 967));
    // Over the user's limit it is damage, not a hint.
    c.Liquid(fsNormal, vcStandard, 13, 9);
    c.Run();
    EXPECT_TRUE(c.Damage());
    EXPECT_EQ(CountMessages(c.container, 967), 0);
}

TEST(CMNoisePrediction, ChokedFlowHasNoLimits) {
    Common c;
    // 50 is far above the usual 10, so a limit left in force would show up as damage.
    c.Liquid(fsChokedFlow, vcStandard, 50, 50);
    c.Run();
    EXPECT_TRUE(IsNA(c.m.u1Max()->GetValue()));
    EXPECT_TRUE(IsNA(c.m.u2Max()->GetValue()));
    EXPECT_FALSE(c.Damage());
}

TEST(CMNoisePrediction, FlashingLimitsTheOutletBySoundSpeed) {
    Common c;
    c.m.Cf2()->SetValue(343);
    // The outlet at 300 is far over the inlet's limit of 10 but under its own 340, so there is no
    // damage yet.
    c.Liquid(fsFlashing, vcStandard, 5, 300);
    c.Run();
    EXPECT_DOUBLE_EQ(double(c.m.u1Max()->GetValue()), 10);
    EXPECT_DOUBLE_EQ(double(c.m.u2Max()->GetValue()), 340);
    EXPECT_FALSE(c.Damage());
    // A user value of 60 counts as no entry, and the limit stays at 340. The 80 set afterwards
    // does count and falls below the outlet velocity of 300.
    c.m.uMaxFlashing()->SetValue(60);
    c.Run();
    EXPECT_DOUBLE_EQ(double(c.m.u2Max()->GetValue()), 340);
    c.m.uMaxFlashing()->SetValue(80);
    c.Run();
    EXPECT_DOUBLE_EQ(double(c.m.u2Max()->GetValue()), 80);
    EXPECT_TRUE(c.Damage());
    // A flashing liquid is two-phase at the outlet.
    EXPECT_TRUE(HasMessage(c.container, c.m.NoiseNormLiquid(), 9963));
}

TEST(CMNoisePrediction, GasChecksTheOutletMachNumber) {
    Common c;
    c.m.Phase()->SetSwitchStatus(phGas);
    c.m.u()->SetValue(200);
    // For a gas the damage switch follows the outlet Mach number: 1.0 sets it and 0.99 clears it.
    // The velocity of 200 has no limit to be compared with.
    c.m.MaDN()->SetValue(1.0L);
    c.Run();
    EXPECT_TRUE(c.Damage());
    EXPECT_TRUE(IsNA(c.m.u1Max()->GetValue()));
    EXPECT_TRUE(IsNA(c.m.u2Max()->GetValue()));
    EXPECT_EQ(c.m.PVer()->GetDetailLevel(), dlLow);
    c.m.MaDN()->SetValue(0.99L);
    c.Run();
    EXPECT_FALSE(c.Damage());
    // An unknown Mach number must not be taken for damage.
    c.m.MaDN()->SetValue(NA());
    c.Run();
    EXPECT_FALSE(c.Damage());
    EXPECT_EQ(CountMessages(c.container, 9963), 0);
    // Liquid-only corrections do not apply to a gas.
    EXPECT_FALSE(c.m.dLaRed()->GetUtilized());
    EXPECT_FALSE(c.m.dLaPulp()->GetUtilized());
    EXPECT_FALSE(c.m.UseLNCorrection()->GetUtilized());
}

TEST(CMNoisePrediction, TwoPhaseLimitsBothVelocitiesAndWarnsOnEachStandard) {
    Common c;
    c.m.Cf2()->SetValue(343);
    c.Liquid(fsNormal, vcStandard, 5, 5);
    // Liquid has chosen the liquid phase, so the mixture has to be set after it. The calculated
    // phase stays liquid: the mixture phase alone is enough for the two-phase limits.
    c.m.Phase()->SetSwitchStatus(phMixPhaseG);
    c.Run();
    EXPECT_DOUBLE_EQ(double(c.m.u1Max()->GetValue()), 340);
    EXPECT_DOUBLE_EQ(double(c.m.u2Max()->GetValue()), 340);
    EXPECT_TRUE(HasMessage(c.container, c.m.NoiseNormLiquid(), 9963));
    EXPECT_TRUE(HasMessage(c.container, c.m.NoiseNormGas(), 9963));
    // Once the gas standard is out of use, the next Run drops its message, while the one on the
    // liquid standard stays.
    c.m.NoiseNormGas()->SetUtilized(false);
    c.Run();
    EXPECT_TRUE(HasMessage(c.container, c.m.NoiseNormLiquid(), 9963));
    EXPECT_FALSE(HasMessage(c.container, c.m.NoiseNormGas(), 9963));
}

TEST(CMNoisePrediction, CheckedOutletVelocityFollowsTheResistor) {
    Common c;
    // The 0 is overwritten by two different values, so that u2 tells which candidate was taken.
    c.Liquid(fsNormal, vcStandard, 1, 0);
    c.m.u2v()->SetValue(4);
    c.m.u2r()->SetValue(6);
    c.Run();
    EXPECT_DOUBLE_EQ(double(c.m.u2()->GetValue()), 6); // no resistors
    c.m.UseResistors()->SetChecked(true);
    // A single-hole resistor switches to u2v. A perforated plug, although resistors are still in
    // use, goes back to u2r.
    c.m.ResistorType()->SetSwitchStatus(rtSingleHole);
    c.Run();
    EXPECT_DOUBLE_EQ(double(c.m.u2()->GetValue()), 4);
    c.m.ResistorType()->SetSwitchStatus(rtPerforatedPlug);
    c.Run();
    EXPECT_DOUBLE_EQ(double(c.m.u2()->GetValue()), 6);
}

TEST(CMNoisePrediction, PulpCorrectionOnlyForPulp) {
    Common c;
    c.Liquid(fsNormal, vcStandard, 1, 1);
    // The pulp correction follows the substance, while dLaRed stays utilized for pulp and water
    // alike.
    c.m.SubstanceType()->SetSwitchStatus(stPulpe);
    c.Run();
    EXPECT_TRUE(c.m.dLaPulp()->GetUtilized());
    EXPECT_TRUE(c.m.dLaRed()->GetUtilized());
    c.m.SubstanceType()->SetSwitchStatus(stWater);
    c.Run();
    EXPECT_FALSE(c.m.dLaPulp()->GetUtilized());
    EXPECT_TRUE(c.m.dLaRed()->GetUtilized());
}

} // namespace

} // namespace CMNoisePredictionTest
