// Whether a flow element meets its standard, the messages that say why not,
// and the plausibility checks of a calculation.
#include "modules/flowmeters/CMFlowMeters.h"

#include "base/declarations/MathUtil.h"
#include "modules/flowmeters/UDBPitotInterface.h"
#include "modules/flowmeters/uFlowMeters.h"

#include "tests/modules/flowmeters/FlowMeterModuleDocument.h"

#include <gtest/gtest.h>

#include <initializer_list>

using MathUtil::IsAvail;

namespace {

// Messages that say the element meets its standard.
bool Standard(const TFlowMeterModuleFixture& f, TCalcItem* Base) {
    // One of these messages on the base item is enough. Which one appears depends on the case: the
    // small pipe below gets 1170 in place of 1147.
    for (int32_t no : {1147, 1167, 1170, 1176})
        if (f.On(no, Base)) return true;
    return false;
}

} // namespace

TEST(CMFlowMetersConformity, RoundTripOrificeMeetsItsStandard) {
    TFlowMeterModuleFixture f;
    // This orifice is the common starting point of the tests in this file. It must meet its
    // standard unchanged, so that a failure in a later test can be put down to what that test
    // alters.
    f.RoundTripOrifice(wtcDp);
    f.Run();
    EXPECT_TRUE(f.M()->MeetsStandard()->GetChecked()) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1147, f.M()->Base())) << f.Numbers().toStdString();
}

TEST(CMFlowMetersConformity, DrainHoleOfATenthOfTheBore) {
    struct TCase {
        Extended Dk;
        bool TooBig;
    };
    // The limit is a tenth of the bore and still counts as allowed: with a bore of 50, a hole of 5
    // passes and 5.005 is too big.
    for (const TCase& c : {TCase{5, false}, TCase{5.005L, true}}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcDp);
        f.M()->Drainhole()->SetChecked(true);
        f.M()->Dk()->SetValue(c.Dk);
        f.Run();
        // The diameter of the hole matters only while its item is enabled, so this is settled
        // before the messages are judged.
        ASSERT_TRUE(f.M()->Dk()->GetEnabled());
        EXPECT_EQ(f.On(1106, f.M()->Dk()), c.TooBig) << double(c.Dk) << f.Numbers().toStdString();
        EXPECT_EQ(f.M()->MeetsStandard()->GetChecked(), !c.TooBig) << double(c.Dk);
    }
}

TEST(CMFlowMetersConformity, SmallPipeAfterTheTechnicalReport) {
    struct TCase {
        Extended Di;
        bool Report;
    };
    // Both pipes meet the standard, but by different routes: 25 falls under the technical report
    // and 50 no longer does. The bore follows as half the pipe, 12.5 or 25, so the diameter ratio
    // is 0.5 in both cases, and the flow is the same.
    for (const TCase& c : {TCase{25, true}, TCase{50, false}}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcDp);
        TCMFlowMeters* m = f.M();
        m->Taps()->SetSwitchStatus(tapDD2);
        m->Di()->SetValue(c.Di);
        m->D()->SetValue(c.Di / 2);
        m->Qm()->SetValue(2000);
        f.Run();
        EXPECT_TRUE(m->MeetsStandard()->GetChecked()) << double(c.Di) << f.Numbers().toStdString();
        // The report message on the base excludes the plain one. With the report, the pipe and the
        // taps carry a note of their own as well.
        EXPECT_EQ(f.On(1170, m->Base()), c.Report) << double(c.Di);
        EXPECT_EQ(f.On(1147, m->Base()), !c.Report) << double(c.Di);
        EXPECT_EQ(f.On(1168, m->Di()), c.Report) << double(c.Di);
        EXPECT_EQ(f.On(1185, m->Taps()), c.Report) << double(c.Di);
    }
}

TEST(CMFlowMetersConformity, LimitsOfUseAndTheirMessages) {
    struct TCase {
        int32_t Base;
        int32_t Orifice;
        const char* Limit;
        Extended Value;
        int32_t Message;
        bool Standard;
    };
    // A plate thinner than its material needs is no matter of the standard;
    // after Miller the messages are the general ones and no standard is claimed.
    for (const TCase& c : {TCase{ba5167, orCentric, "sMinAct", 10, 1184, true},
                           TCase{ba5167, orCentric, "DiMax", 90, 1181, false},
                           TCase{baMiller, orQuarterCircle, "DiMax", 90, 1183, false},
                           TCase{baMiller, orQuarterCircle, "BetaMin", 0.6L, 1184, false}}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcDp);
        TCMFlowMeters* m = f.M();
        m->Orifice()->SetSwitchStatus(c.Orifice);
        m->Base()->SetSwitchStatus(c.Base);
        m->EPlate()->SetValue(3);
        // The limit is found by name so that one loop can serve different items. qobject_cast
        // yields null for an item of another type, and the next line uses the pointer unchecked,
        // so the names in the table must belong to TModifyParameter items.
        auto* limit = qobject_cast<TModifyParameter*>(m->CalcItemByName(QLatin1String(c.Limit)));
        limit->ModifyValue(c.Value);
        f.Run();
        // The calculation may replace a base that does not suit the device, and the expected
        // message depends on the base, so it must still be the one entered.
        ASSERT_EQ(m->Base()->GetSwitchStatus(), c.Base);
        EXPECT_TRUE(f.On(c.Message, limit)) << c.Limit << " " << f.Numbers().toStdString();
        EXPECT_EQ(m->MeetsStandard()->GetChecked(), c.Standard) << c.Limit;
        EXPECT_EQ(Standard(f, m->Base()), c.Standard && c.Base != baMiller) << c.Limit;
        EXPECT_EQ(limit->GetDetailLevel(), dlLow);
    }
}

TEST(CMFlowMetersConformity, BoreLimitShownOnBothBoreItems) {
    TFlowMeterModuleFixture f;
    f.RoundTripOrifice(wtcDp);
    TCMFlowMeters* m = f.M();
    // The smallest bore allowed is raised to 60, above the bore of the element, so the bore itself
    // need not be changed.
    m->dMin()->ModifyValue(60);
    f.Run();
    EXPECT_TRUE(f.On(1182, m->Dt())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1182, m->D()));
    // Here the messages are counted one by one in the container, to find those that belong to the
    // limit item itself. At least one is asked for, not an exact number.
    int onLimit = 0;
    for (int32_t i = 0; i < f.Container.GetMessageCount(); ++i)
        if (const TCalcMessage* msg = f.Container.GetMessageItem(i);
            msg->GetNo() == 1182 && msg->GetCalcItem() == m->dMin())
            ++onLimit;
    EXPECT_GE(onLimit, 1);
    EXPECT_FALSE(m->MeetsStandard()->GetChecked());
}

TEST(CMFlowMetersConformity, CarrierRingBetweenThePipeAndTwoPercentMore) {
    struct TCase {
        Extended Bcr;
        int32_t Message; // 0: none
    };
    // The range is closed at both ends. For a pipe of 100, a ring of 100 and one of 1.02 · 100 =
    // 102 pass; 99.9 is too small and posts 903, while 102.1 is too large and posts 2702.
    for (const TCase& c : {TCase{100, 0}, TCase{102, 0}, TCase{99.9L, 903}, TCase{102.1L, 2702}}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcDp);
        TCMFlowMeters* m = f.M();
        m->Orifice()->SetSwitchStatus(orSegmental);
        m->Base()->SetSwitchStatus(baVDIVDE);
        m->UseCarrierRing()->SetChecked(true);
        m->Bcr()->SetValue(c.Bcr);
        f.Run();
        // A ring that is not in use would post neither message, and the two good cases would then
        // pass without having tested anything.
        ASSERT_TRUE(m->UseCarrierRing()->GetUtilized());
        for (int32_t no : {903, 2702})
            EXPECT_EQ(f.On(no, m->Bcr()), no == c.Message) << double(c.Bcr) << " " << no;
    }
}

TEST(CMFlowMetersConformity, CriticalNozzleMeetsItsStandardWithoutDifferentialPressure) {
    TFlowMeterModuleFixture f;
    f.RoundTripOrifice(wtcQm);
    TCMFlowMeters* m = f.M();
    // The starting element is set up for another medium, so the phase and the gas properties are
    // entered by hand before the device is changed. A liquid would not do, as a critical nozzle
    // needs a vapour or a gas.
    m->Phase()->SetSwitchStatus(phGas);
    m->Rho1()->SetValue(5);
    m->Eta1()->SetValue(1.8E-5L);
    m->Z1()->SetValue(1);
    m->CStar1()->SetValue(0.685L);
    m->PhiDiff()->SetValue(4);
    m->K()->SetValue(0.01L);
    m->Cf()->SetValue(340);
    m->Device()->SetSwitchStatus(deVenturi);
    m->Venturi()->SetSwitchStatus(veCrit);
    m->Base()->SetSwitchStatus(ba9300);
    m->D()->SetValue(20);
    f.Run();
    // The differential pressure must be out of use and the flow still available; only then does
    // the conformity rest on the remaining entries.
    ASSERT_FALSE(m->Dp()->GetUtilized());
    ASSERT_TRUE(IsAvail(m->Qm()->GetValue())) << f.Numbers().toStdString();
    EXPECT_TRUE(m->MeetsStandard()->GetChecked()) << f.Numbers().toStdString();
}

TEST(CMFlowMetersConformity, PipeVelocityOfTheMedium) {
    struct TCase {
        TEPhase Phase;
        int32_t Substance;
        Extended Rho;
        Extended Velocity;
        int32_t Message; // 0: none
    };
    // The liquid passes at 4.9 and posts 1135 at 5.1. At 60, substance 0 as a vapour passes while
    // substance 8 as a gas posts 1136, and the vapour at 91 posts 1137. At most one of the three
    // messages may appear in a case.
    for (const TCase& c : {TCase{phLiquid, 2, 998, 4.9L, 0}, TCase{phLiquid, 2, 998, 5.1L, 1135},
                           TCase{phVapour, 0, 5, 60, 0}, TCase{phGas, 8, 5, 60, 1136},
                           TCase{phVapour, 0, 5, 91, 1137}}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcDp);
        TCMFlowMeters* m = f.M();
        m->Phase()->SetSwitchStatus(c.Phase);
        m->SubstanceType()->SetSwitchStatus(c.Substance);
        m->Rho1()->SetValue(c.Rho);
        m->P1()->SetValue(50);
        // qm = u·ρ·π/4·Di² in kg/h, Di = 0.1 m.
        m->Qm()->SetValue(c.Velocity * c.Rho * 0.0078539816339744831L * 3600);
        f.Run();
        // The calculated velocity must match the one intended before the messages mean anything,
        // because the cases lie close to their limits.
        ASSERT_NEAR(double(m->UP()->GetValue()), double(c.Velocity), 1e-5);
        for (int32_t no : {1135, 1136, 1137})
            EXPECT_EQ(f.On(no, m->UP()), no == c.Message) << double(c.Velocity) << " " << no;
    }
}

TEST(CMFlowMetersConformity, LiquidPressureBehindTheElement) {
    for (const Extended factor : {0.99L, 1.01L}) {
        TFlowMeterModuleFixture f;
        f.RoundTripOrifice(wtcDp);
        TCMFlowMeters* m = f.M();
        m->Qm()->SetValue(40000);
        f.Run();
        // The pressure loss is a result of the calculation, and the inlet pressure is then derived
        // from it, so a missing value ends the test here.
        const Extended dw = m->Dw()->GetValue();
        ASSERT_TRUE(IsAvail(dw));
        // Below 3/4 of p1 behind the element: p1 < 4·Δϖ.
        m->P1()->SetValue(4 * dw / 1000 * factor);
        const bool posted = factor < 1;
        EXPECT_EQ(f.On(1138, m->P1()), posted) << double(factor) << f.Numbers().toStdString();
        EXPECT_EQ(f.On(1138, m->Dw()), posted) << double(factor);
    }
}

TEST(CMFlowMetersConformity, PitotTubeWithoutExpansibility) {
    TFlowMeterModuleFixture f;
    f.RoundTripOrifice(wtcDp);
    TCMFlowMeters* m = f.M();
    m->Device()->SetSwitchStatus(dePitot);
    m->EpsilonCalculationAn()->SetSwitchStatus(2);
    // No database step takes part in this fixture, so the coefficient of the pitot tube is entered
    // directly.
    m->ZetaAn()->SetValue(0.8L);
    f.Run();
    // The calculation has to be free of errors first, so that the messages belong to a complete
    // result.
    ASSERT_EQ(m->GetErrorCount(), 0) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1146, m->Dw())) << f.Numbers().toStdString();
    EXPECT_TRUE(f.On(1146, m->Pdw()));
}
