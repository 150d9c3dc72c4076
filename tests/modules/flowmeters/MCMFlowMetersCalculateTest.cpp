// The calculation of the flow-element main module: which items are used,
// the edge radius, and the checks of the inputs against each other.
#include "modules/flowmeters/MCMFlowMeters.h"

#include "base/declarations/MathUtil.h"

#include "tests/modules/flowmeters/FlowElementTestDocument.h"

#include <gtest/gtest.h>

using MathUtil::IsAvail;

TEST(MCMFlowMetersCalculate, StrengthItemsOfTheDevice) {
    struct TCase {
        TEDevice Device;
        bool WithRp02;
        bool Em, Rp02, Rp10, StMax;
    };
    for (const TCase& c : {TCase{deOrifice, true, true, true, false, false},
                           TCase{deOrifice, false, true, true, true, true},
                           TCase{dePitot, true, false, true, false, false},
                           TCase{dePitot, false, false, true, false, false},
                           TCase{deVenturi, true, false, false, false, false}}) {
        TFlowElementFixture f;
        f.RoundTripOrifice(wtcDp);
        TMCMFlowMeters* m = f.M();
        m->Device()->SetSwitchStatus(c.Device);
        if (c.WithRp02) Enter(m->Rp02An(), 200);
        f.Run();
        const std::string at = std::to_string(c.Device) + (c.WithRp02 ? " Rp0.2" : "");
        EXPECT_EQ(m->EmAn()->GetUtilized(), c.Em) << at;
        EXPECT_EQ(m->EPlate()->GetUtilized(), c.Em) << at;
        EXPECT_EQ(m->sMinAct()->GetUtilized(), c.Em) << at;
        EXPECT_EQ(m->Rp02An()->GetUtilized(), c.Rp02) << at;
        EXPECT_EQ(m->Rp10An()->GetUtilized(), c.Rp10) << at;
        EXPECT_EQ(m->StMaxAn()->GetUtilized(), c.StMax) << at;
        EXPECT_EQ(m->BetaT()->GetUtilized(), c.Device != dePitot) << at;
    }
}

TEST(MCMFlowMetersCalculate, FlowChoiceReadOnlyWhileTheFlowIsSought) {
    for (TEFMWhatToCalc sought : {wtcD, wtcDp, wtcQm}) {
        TFlowElementFixture f;
        f.RoundTripOrifice(sought);
        f.Run();
        EXPECT_EQ(f.M()->QmOrQv()->GetReadOnly(), sought == wtcQm) << sought;
        EXPECT_EQ(f.M()->QmOrQvMoist()->GetReadOnly(), sought == wtcQm) << sought;
    }
}

TEST(MCMFlowMetersCalculate, EdgeRadiusFollowsTheBore) {
    TFlowElementFixture f;
    f.RoundTripOrifice(wtcDp);
    f.M()->Rk()->SetInputState(isCalculated);
    f.Run();
    EXPECT_NEAR(double(f.M()->Rk()->GetValue()), 0.015, 1e-15);
}

// β from the engine set by hand, with the flow-meter step switched off.
struct TBetaCase {
    TEDevice Device;
    Extended Beta;
    bool Suspect;
};

TEST(MCMFlowMetersCalculate, DiameterRatioAboveOneIsSuspectExceptForACone) {
    for (const TBetaCase& c : {TBetaCase{deOrifice, 0.9999L, false},
                               TBetaCase{deOrifice, 0.99991L, true},
                               TBetaCase{deCone, 0.99991L, false}}) {
        TFlowElementFixture f;
        f.RoundTripOrifice(wtcD);
        f.M()->Device()->SetSwitchStatus(c.Device);
        f.Run();
        f.S()->SetActive(false);
        f.M()->BetaT()->AssignValue(c.Beta, 0, true);
        f.M()->Calculate();
        EXPECT_EQ(f.On(1129, f.M()->Qm()), c.Suspect) << double(c.Beta) << " " << c.Device;
        EXPECT_EQ(f.On(1130, f.M()->Dp()), c.Suspect) << double(c.Beta) << " " << c.Device;
    }
}

TEST(MCMFlowMetersCalculate, BoreAbovePipeWhenTheBoreIsGiven) {
    TFlowElementFixture f;
    f.RoundTripOrifice(wtcDp);
    f.M()->D()->SetValue(101);
    f.Run();
    EXPECT_TRUE(f.On(943, f.M()->D())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(943, f.M()->DiP())) << f.Numbers().toStdString();
}

TEST(MCMFlowMetersCalculate, DrainHoleRatio) {
    struct TCase {
        Extended Dk;
        bool TooLarge;
    };
    for (const TCase& c : {TCase{10, false}, TCase{10.01L, true}}) {
        TFlowElementFixture f;
        f.RoundTripOrifice(wtcDp);
        f.M()->Drainhole()->SetChecked(true);
        Enter(f.M()->Dk(), c.Dk);
        f.Run();
        ASSERT_NEAR(double(f.M()->Dt()->GetValue()), 50, 1e-12);
        EXPECT_EQ(f.On(1173, f.M()->Dk()), c.TooLarge) << double(c.Dk);
        EXPECT_EQ(f.On(1173, f.M()->Dp()), c.TooLarge) << double(c.Dk);
        EXPECT_TRUE(f.On(1166, f.M()->Dk()));
    }
}

TEST(MCMFlowMetersCalculate, PressureNotAboveTheDifferentialPressure) {
    struct TCase {
        TEFMWhatToCalc Sought;
        Extended Factor;
        bool Posted;
    };
    for (const TCase& c : {TCase{wtcD, 1, true}, TCase{wtcD, 1 + 1e-7L, true},
                           TCase{wtcD, 1.001L, false}, TCase{wtcDp, 1 + 1e-7L, true}}) {
        TFlowElementFixture f;
        f.RoundTripOrifice(c.Sought);
        f.Run();
        const Extended dp = f.M()->Dp()->GetValue();
        ASSERT_TRUE(IsAvail(dp));
        f.M()->P1()->SetValue(dp / 1000 * c.Factor);
        const std::string at = std::to_string(c.Sought) + " " + std::to_string(double(c.Factor));
        EXPECT_EQ(f.On(1102, f.M()->P1()), c.Posted) << at << f.Numbers().toStdString();
        EXPECT_EQ(f.On(1102, f.M()->Dp()), c.Posted) << at;
        EXPECT_EQ(f.On(1132, f.M()->Qm()), c.Posted && c.Sought == wtcDp) << at;
    }
}

TEST(MCMFlowMetersCalculate, VelocityAboveTheSoundVelocity) {
    TFlowElementFixture f;
    f.RoundTripOrifice(wtcD);
    f.M()->Phase()->SetSwitchStatus(phGas);
    Enter(f.M()->Cf(), 0.1L);
    f.Run();
    ASSERT_GT(double(f.M()->UP()->GetValue()), 0.1);
    EXPECT_TRUE(f.M()->Cf()->GetUtilized());
    EXPECT_TRUE(f.On(943, f.M()->UP())) << f.Numbers().toStdString();
    EXPECT_FALSE(f.On(943, f.M()->Cf()));
    for (int32_t i = 0; i < f.Container.GetMessageCount(); ++i)
        EXPECT_NE(f.Container.GetMessageItem(i)->GetCalcItem(), f.M()->Cf());
    // A liquid has no sound velocity to keep below.
    f.M()->Phase()->SetSwitchStatus(phLiquid);
    EXPECT_FALSE(f.M()->Cf()->GetUtilized());
    EXPECT_FALSE(f.On(943, f.M()->UP()));
}

TEST(MCMFlowMetersCalculate, PitotSeriesMadeForThePhase) {
    struct TCase {
        teCalculatedPhase Phase;
        bool Liquid, Gas;
        bool Posted;
    };
    for (const TCase& c : {TCase{cpLiquid, false, true, true}, TCase{cpLiquid, true, false, false},
                           TCase{cpSuperCritical, true, false, true},
                           TCase{cpGas, false, true, false}}) {
        TFlowElementFixture f;
        f.RoundTripOrifice(wtcDp);
        TMCMFlowMeters* m = f.M();
        m->Device()->SetSwitchStatus(dePitot);
        m->ValveFromDatabase()->SetChecked(true);
        m->Liquid()->SetChecked(c.Liquid);
        m->Gas()->SetChecked(c.Gas);
        m->CalculatedPhase()->SetSwitchStatus(c.Phase);
        f.Run();
        EXPECT_EQ(f.On(1144, m->VSeries()), c.Posted) << c.Phase << f.Numbers().toStdString();
        EXPECT_TRUE(m->Liquid()->GetUtilized());
    }
}
