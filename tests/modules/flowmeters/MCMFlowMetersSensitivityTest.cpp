// The sensitivity of the mass flow to each input, found on a copy of the
// document, and the combined uncertainty of the flow. The coefficients of
// the bore and the pipe follow ISO 5167-1:2003, 8.2.2: 2/(1 − β⁴) and
// −2β⁴/(1 − β⁴); that of the differential pressure is 1/2 there, less the
// small change of C with the Reynolds number here.
#include "modules/flowmeters/MCMFlowMeters.h"

#include "base/declarations/MathUtil.h"

#include "tests/modules/flowmeters/FlowElementTestDocument.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::IsNA;

namespace {

// Every uncertainty of an input given as 0 except those named after.
void ZeroUncertainties(TMCMFlowMeters* m) {
    for (const char* name : {"E_T", "E_P", "E_Rho", "E_Di", "E_Dp", "E_D", "E_Sys", "E_Cir"})
        Enter(qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(name))), 0);
}

} // namespace

TEST(MCMFlowMetersSensitivity, RoundTripOrificeDifferentialPressure) {
    TFlowElementFixture f;
    f.RoundTripOrifice(wtcD);
    f.M()->ShowSensitivity()->SetChecked(true);
    f.Run();
    TMCMFlowMeters* m = f.M();
    ASSERT_TRUE(IsAvail(m->D()->GetValue())) << f.Numbers().toStdString();
    EXPECT_NEAR(double(m->DpSen()->GetValue()), 0.498, 1e-9);
    // ρ enters as Δp does; the temperature only through the expansion of
    // pipe and bore, relative to the absolute temperature.
    EXPECT_NEAR(double(m->Rho1Sen()->GetValue()), 0.498, 1e-9);
    // dln qm/dt = 2αd/(1 − β⁴) − 2β⁴αD/(1 − β⁴) (ISO 5167-1:2003, 8.2.2.2 with
    // the expansion of bore and pipe), times T = 293.15 K; C follows β a little.
    const double beta = double(m->BetaT()->GetValue());
    const double b4 = beta * beta * beta * beta;
    const double perKelvin = (2 * 16E-6 - 2 * b4 * 11.5E-6) / (1 - b4);
    EXPECT_NEAR(double(m->T1Sen()->GetValue()), 293.15 * perKelvin, 0.0005);
    // The copy is gone, and the document is unchanged by it.
    EXPECT_EQ(m->GetClone(), nullptr);
    EXPECT_EQ(m->FMWhatToCalc()->GetSwitchStatus(), wtcD);
    EXPECT_NEAR(double(m->Dp()->GetValue()), 100, 1e-12);
}

TEST(MCMFlowMetersSensitivity, BoreAndPipeCoefficientsAgainstIso5167) {
    // β = 0.5 exactly in both: d 50 mm in Di 100 mm, and the 0.25 inch bore
    // of a Foxboro IFOU in a pipe of 12.7 mm, at 20 °C; Δp sought.
    for (const bool ifou : {false, true}) {
        TFlowElementFixture f;
        f.RoundTripOrifice(wtcDp);
        TMCMFlowMeters* m = f.M();
        if (ifou) {
            m->IOManufacturer()->SetSwitchStatus(iomFoxboro);
            m->FoxboroSeries()->SetSwitchStatus(foxIFOU);
            m->Device()->SetSwitchStatus(deIntegrated);
            m->dFoxIFOU()->SetSwitchStatus(dfi2500);
            Enter(m->DiP(), 12.7L);
            m->Qm()->SetValue(50);
        }
        m->ShowSensitivity()->SetChecked(true);
        f.Run();
        ASSERT_NEAR(double(m->BetaT()->GetValue()), 0.5, 1e-12) << ifou;
        // A pipe by nominal size and a bore from a list by the formula; a
        // step on the copy otherwise, where C also follows β.
        ASSERT_EQ(m->AnsiPipeSize()->GetUtilized(), ifou);
        ASSERT_EQ(m->dFoxIFOU()->GetUtilized(), ifou);
        const double tolerance = ifou ? 1e-12 : 0.05;
        EXPECT_NEAR(double(m->DiPSen()->GetValue()), -0.133, tolerance) << ifou;
        EXPECT_NEAR(double(m->DSen()->GetValue()), 2.13, tolerance) << ifou;
    }
}

TEST(MCMFlowMetersSensitivity, CombinedUncertaintyAddsOutOfRoundnessOutsideTheRoot) {
    TFlowElementFixture f;
    f.RoundTripOrifice(wtcD);
    TMCMFlowMeters* m = f.M();
    ZeroUncertainties(m);
    Enter(m->E_Cir(), 0.3L);
    // Neither the expansibility nor a critical flow function counts for a
    // liquid through an orifice.
    m->E_E()->SetUtilized(false);
    m->E_Cst()->SetUtilized(false);
    m->ShowSensitivity()->SetChecked(true);
    f.Run();
    // ISO 5167-2:2003, 5.3.3.1: 0.5 % for C of an orifice with 0.1 ≤ β ≤ 0.6.
    ASSERT_NEAR(double(m->E_Cb()->GetValue()), 0.5, 1e-12) << f.Numbers().toStdString();
    EXPECT_NEAR(double(m->E_Q()->GetValue()), 0.8, 1e-12);
}

TEST(MCMFlowMetersSensitivity, MissingUncertaintiesOfLeadingInputsLeaveTheFlowUndefined) {
    struct TCase {
        const char* Missing;
        bool Defined;
    };
    for (const TCase& c : {TCase{"E_T", false}, TCase{"E_Eta", true}}) {
        TFlowElementFixture f;
        f.RoundTripOrifice(wtcD);
        TMCMFlowMeters* m = f.M();
        ZeroUncertainties(m);
        Enter(m->E_Eta(), 1);
        auto* missing = qobject_cast<TCalcParameter*>(m->CalcItemByName(QLatin1String(c.Missing)));
        missing->SetValue(MathUtil::NA());
        m->ShowSensitivity()->SetChecked(true);
        f.Run();
        ASSERT_TRUE(m->T1Sen()->GetUtilized() && m->Eta1Sen()->GetUtilized());
        EXPECT_EQ(IsAvail(m->E_Q()->GetValue()), c.Defined) << c.Missing;
    }
}

TEST(MCMFlowMetersSensitivity, WithoutTheSoughtValueNothingIsShown) {
    TFlowElementFixture f;
    f.RoundTripOrifice(wtcD);
    TMCMFlowMeters* m = f.M();
    ZeroUncertainties(m);
    m->ShowSensitivity()->SetChecked(true);
    f.Run();
    ASSERT_TRUE(IsAvail(m->E_Q()->GetValue()));
    ASSERT_TRUE(IsAvail(m->DpSen()->GetValue()));
    // No flow: no bore, and neither the sensitivities nor the old E_Q stay.
    m->Qm()->SetValue(MathUtil::NA());
    ASSERT_TRUE(IsNA(m->D()->GetValue()));
    EXPECT_TRUE(IsNA(m->DpSen()->GetValue()));
    EXPECT_TRUE(IsNA(m->E_Q()->GetValue()));
}

TEST(MCMFlowMetersSensitivity, NothingWithoutTheSwitch) {
    TFlowElementFixture f;
    f.RoundTripOrifice(wtcD);
    f.Run();
    EXPECT_TRUE(IsNA(f.M()->DpSen()->GetValue()));
    EXPECT_FALSE(f.M()->DpSen()->GetUtilized());
}

TEST(MCMFlowMetersSensitivity, ACopyThatFailsLeavesNothingBehind) {
    TFlowElementFixture f;
    f.RoundTripOrifice(wtcD);
    TMCMFlowMeters* m = f.M();
    ZeroUncertainties(m);
    m->ShowSensitivity()->SetChecked(true);
    f.Run();
    ASSERT_TRUE(IsAvail(m->DpSen()->GetValue()));
    ASSERT_TRUE(IsAvail(m->E_Q()->GetValue()));
    TFlowElementTestDocument::CopiesFail = true;
    EXPECT_NO_THROW(m->Dp()->SetValue(110));
    TFlowElementTestDocument::CopiesFail = false;
    EXPECT_TRUE(IsAvail(m->D()->GetValue()));
    EXPECT_TRUE(IsNA(m->DpSen()->GetValue()));
    EXPECT_TRUE(IsNA(m->E_Q()->GetValue()));
    EXPECT_EQ(m->GetClone(), nullptr);
}
