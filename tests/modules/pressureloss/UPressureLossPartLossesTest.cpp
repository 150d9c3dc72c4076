// The pipe-part engine: friction, height and fitting losses of one piece,
// its two-phase models, and the bookkeeping of its lazily computed results.
#include "modules/pressureloss/UPressureLossPart.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UPressureLossPartLossesTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Water (1000 kg/m³, 1 mPa·s) through 100 m of a 100 mm pipe, k = 0.05 mm.
void SetWater(TPressureLossPart& p) {
    p.SetRho1(1000);
    p.SetEta1(0.001L);
    p.SetDi(100);
    p.SetK(0.05L);
    p.SetL(100);
    p.SetQm(36000);
    p.SetP1(10);
    p.SetT1(20);
    p.SetAlphaLin(NA());
    p.SetH(NA());
    p.SetDZeta(0);
}

void ExpectRel(Extended Actual, double Expected, double Rel) {
    ASSERT_TRUE(IsAvail(Actual));
    EXPECT_NEAR(double(Actual) / Expected, 1, Rel) << double(Actual) << " vs " << Expected;
}

} // namespace

// Darcy–Weisbach with the Colebrook–White friction factor: ρu²/2·λL/D.
TEST(PressureLossPart, WaterThroughAStraightPipeGivesTheDarcyWeisbachLoss) {
    TPressureLossPart p;
    SetWater(p);
    ExpectRel(p.GetU(), 1.27324, 1e-5);
    ExpectRel(p.GetRe(), 127324, 1e-5);
    ExpectRel(p.GetLambda(), 0.0197212, 1e-5);
    ExpectRel(p.GetDPl(), 0.159854, 1e-5);
    EXPECT_EQ(p.GetDPh(), 0);
    EXPECT_EQ(p.GetDPZeta(), 0);
    ExpectRel(p.GetDP(), 0.159854, 1e-5);
    // The power of the loss: qm/ρ·Δp.
    ExpectRel(p.GetP(), 36000.0 / 3600 / 1000 * 0.159854e5 / 1000, 1e-5);

    p.SetH(10);
    ExpectRel(p.GetDPh(), 0.979488, 1e-6);
    p.SetDZeta(5);
    ExpectRel(p.GetDPZeta(), 0.0405285, 1e-6);
    ExpectRel(p.GetDP(), 0.159854 + 0.979488 + 0.0405285, 1e-5);
    // Going down gains what going up costs.
    p.SetH(-10);
    ExpectRel(p.GetDPh(), -0.979488, 1e-6);
}

// Published friction factors: the smooth-pipe law of the Moody chart and the
// fully turbulent factors fT of clean commercial steel pipe (k = 0.0457 mm)
// of Crane TP-410, schedule 40: 2" (52.5 mm) 0.019 and 6" (154.1 mm) 0.015.
TEST(PressureLossPart, FrictionFactorsMatchTheMoodyChartAndCraneValues) {
    struct TCase {
        Extended Di, K, Re, Lambda, Tolerance;
    };
    const TCase cases[] = {
        {100, 1E-9L, 1E5L, 0.0180L, 0.005L},
        {100, 1E-9L, 1E6L, 0.0116L, 0.005L},
        {52.5L, 0.0457L, 1E8L, 0.019L, 0.0005L},
        {154.1L, 0.0457L, 1E8L, 0.015L, 0.0005L},
    };
    for (const TCase& c : cases) {
        TPressureLossPart p;
        p.SetRho1(1000);
        p.SetEta1(1E-6L);
        p.SetDi(c.Di);
        p.SetK(c.K);
        // Re = qm·353.67765612/(Di·η·1000).
        p.SetQm(c.Re * c.Di * 1E-6L * 1000 / 353.67765612L);
        ExpectRel(p.GetRe(), double(c.Re), 1e-9);
        EXPECT_NEAR(double(p.GetLambda()), double(c.Lambda), double(c.Tolerance)) << double(c.Di);
    }
}

TEST(PressureLossPart, LaminarFlowUses64OverRe) {
    TPressureLossPart p;
    SetWater(p);
    p.SetEta1(1);
    ExpectRel(p.GetRe(), 127.324, 1e-5);
    ExpectRel(p.GetLambda(), 64 / 127.324, 1e-5);
}

TEST(PressureLossPart, RoughnessDefaultsTo003AndIsLimitedToTheDiameter) {
    TPressureLossPart a, b;
    SetWater(a);
    SetWater(b);
    a.SetK(NA());
    b.SetK(0.03L);
    EXPECT_EQ(a.GetLambda(), b.GetLambda());
    a.SetK(500);
    b.SetK(100);
    EXPECT_EQ(a.GetLambda(), b.GetLambda());
    EXPECT_NE(a.GetLambda(), TPressureLossPart().GetLambda());
}

// The inner diameter grows with the temperature: Di·(1 + α·(t − 20)).
TEST(PressureLossPart, TheDiameterExpandsWithTheTemperature) {
    TPressureLossPart p;
    SetWater(p);
    EXPECT_EQ(p.GetDiT(), 100);
    p.SetAlphaLin(12E-6L);
    p.SetT1(120);
    ExpectRel(p.GetDiT(), 100.12, 1e-12);
    ExpectRel(p.GetU(), 1.27324 / (1.0012 * 1.0012), 1e-5);
}

// Isothermal gas flow: p2 = p1·√(1 − λ·L/D·ρ·u²/p1).
TEST(PressureLossPart, GasesLoseLessThanTheLiquidFormAndAllWhenTheFlowCannotPass) {
    TPressureLossPart p;
    p.SetPhase(phGas);
    p.SetRho1(1.2L);
    p.SetEta1(1.8E-5L);
    p.SetDi(100);
    p.SetK(0.05L);
    p.SetL(100);
    p.SetQm(1000);
    p.SetP1(1);
    ExpectRel(p.GetDPl(), 0.103578, 1e-5);
    p.SetPhase(phLiquid);
    ExpectRel(p.GetDPl(), 0.0982135, 1e-5);
    p.SetPhase(phGas);
    p.SetL(1000);
    EXPECT_EQ(p.GetDPl(), 1);
    p.SetP1(NA());
    EXPECT_TRUE(IsNA(p.GetDPl()));
}

// The gas form keeps p1² − p2² = λ·L/D·ρ1·u1²·p1 and leaves out the
// acceleration term of isothermal flow, p1² − p2² = ρ1·u1²·p1·(λ·L/D +
// 2·ln(p1/p2)). Air at 10 bar and 20 °C through 10 m of a 50 mm pipe at
// about 60 m/s: the loss comes out 4.9 % low (0.886 bar instead of 0.932).
TEST(PressureLossPart, TheGasFormLeavesOutTheAccelerationOfIsothermalFlow) {
    TPressureLossPart p;
    p.SetPhase(phGas);
    const Extended rho = 10E5L * 28.96L / (8314.4621L * 293.15L);
    p.SetRho1(rho);
    p.SetEta1(1.8E-5L);
    p.SetDi(50);
    p.SetK(0.05L);
    p.SetL(10);
    p.SetQm(5040);
    p.SetP1(10);
    p.SetT1(20);
    const Extended u = p.GetU(), lambda = p.GetLambda();
    ExpectRel(u, 60.0, 0.01);
    const Extended friction = lambda * 10 / 0.05L, r = rho * u * u / 10E5L;
    ExpectRel(p.GetDPl(), double(10 * (1 - std::sqrt(1 - friction * r))), 1e-12);
    // The full equation, solved for y = p2/p1 by fixed point.
    Extended y = 1;
    for (int i = 0; i < 200; ++i)
        y = std::sqrt(1 - r * (friction - 2 * std::log(y)));
    const Extended full = 10 * (1 - y);
    const double low = double(1 - p.GetDPl() / full);
    EXPECT_NEAR(low, 0.0494, 0.0005);
    ExpectRel(p.GetDPl(), 0.8856, 1e-3);
    ExpectRel(full, 0.9316, 1e-3);
}

// Air and water, x = 10 %, through 10 m of a 50 mm pipe; the references are
// the published forms worked with the mass flux G = qm/A:
// Friedel (1979): Φ²LO = E + 3.24·F·H/(Fr^0.045·We^0.035);
// Müller-Steinhagen & Heck (1986): (A + 2(B − A)x)(1 − x)^(1/3) + B·x³.
TEST(PressureLossPart, TwoPhaseModelsMatchTheirPublishedForms) {
    struct TCase {
        TEdp2PhaseMethod Method;
        double DPl;
    };
    for (const TCase& c : {TCase{dmFriedel, 0.424084462}, TCase{dmSteinhagen, 0.837835441},
                           TCase{dmHomogen, 0.573156942}}) {
        TPressureLossPart p;
        p.SetFluidState(fsTwoPhaseTwoFluid);
        p.Setdp2PhaseMethod(c.Method);
        p.SetRho1(1000);
        p.SetRho2(1.2L);
        p.SetEta1(1E-3L);
        p.SetEta2(1.8E-5L);
        p.SetSigma(0.072L);
        p.Setx(10);
        p.SetDi(50);
        p.SetK(0.05L);
        p.SetL(10);
        p.SetQm(3600);
        ExpectRel(p.GetRhoMix(), 11.8717847, 1e-8);
        ExpectRel(p.GetEtaMix(), 0.1 * 1.8e-5 + 0.9 * 1e-3, 1e-12);
        ExpectRel(p.GetDPl(), c.DPl, 1e-7);
    }
}

TEST(PressureLossPart, FriedelNeedsALighterViscousGasAndReducesToEAtEqualViscosities) {
    TPressureLossPart p;
    p.SetFluidState(fsTwoPhaseTwoFluid);
    p.Setdp2PhaseMethod(dmFriedel);
    p.SetRho1(1000);
    p.SetRho2(1.2L);
    p.SetEta1(1E-3L);
    p.SetSigma(0.072L);
    p.Setx(10);
    p.SetDi(50);
    p.SetK(0.05L);
    p.SetL(10);
    p.SetQm(3600);
    p.SetEta2(2E-3L);
    EXPECT_TRUE(IsNA(p.GetDPl()));
    // Φ² = E = (1 − x)² + x²·ρL·λG/(ρG·λL) with λG = λL.
    p.SetEta2(1E-3L);
    const Extended E = 0.81L + 0.01L * 1000 / 1.2L;
    const Extended d = 0.05L, G = 1 / (3.14159265358979L * d * d / 4);
    const Extended dpL0 = p.GetLambda() * 10 / d * G * G / 2000 / 1E5L;
    // With equal viscosities λ of the mixture is that of each phase alone.
    ExpectRel(p.GetDPl(), double(dpL0 * E), 1e-9);
    p.SetSigma(NA());
    EXPECT_TRUE(IsNA(p.GetDPl()));
}

TEST(PressureLossPart, NoVapourGivesTheLiquidDensityAndViscosity) {
    TPressureLossPart p;
    p.SetFluidState(fsTwoPhaseTwoFluid);
    p.SetRho1(998);
    p.SetEta1(1E-3L);
    p.SetRho2(NA());
    p.SetEta2(NA());
    p.Setx(0);
    EXPECT_EQ(p.GetRhoMix(), 998);
    EXPECT_EQ(p.GetEtaMix(), 1E-3L);
    p.Setx(5);
    EXPECT_TRUE(IsNA(p.GetRhoMix()));
    EXPECT_TRUE(IsNA(p.GetEtaMix()));
}

TEST(PressureLossPart, TheAirDensityIsOnlyTheCallersWhileOverruled) {
    TPressureLossPart p;
    SetWater(p);
    p.SetH(10);
    EXPECT_EQ(p.GetRhoAir(), 1.2L);
    const Extended dph = p.GetDPh();
    p.SetRhoAir(0, true);
    EXPECT_EQ(p.GetRhoAir(), 0);
    ExpectRel(p.GetDPh(), 1000 * 10 * 9.80665e-5, 1e-12);
    p.SetRhoAir(0, false);
    EXPECT_EQ(p.GetRhoAir(), 1.2L);
    EXPECT_EQ(p.GetDPh(), dph);
}

TEST(PressureLossPart, MorePointsWhenThePieceLosesMoreThanFivePerCent) {
    struct TCase {
        Extended DP, P1;
        bool More;
    };
    for (const TCase& c : {TCase{0.06L, 1, true}, TCase{0.05L, 1, false}, TCase{NA(), 1, false},
                           TCase{0.01L, NA(), false}, TCase{0.01L, -1, true}}) {
        TPressureLossPart p;
        p.SetP1(c.P1);
        p.SetDP(c.DP);
        EXPECT_EQ(p.GetMorePoints(), c.More) << double(c.DP) << " " << double(c.P1);
    }
}

// A result is kept until a value of its rule changes; a value equal at the
// comparison digits is no change, and a pinned result stays until then.
TEST(PressureLossPart, ResultsAreKeptUntilAnOperandReallyChanges) {
    TPressureLossPart p;
    SetWater(p);
    const Extended dpl = p.GetDPl();
    ASSERT_TRUE(p.CalcSet().GetValid(TPressureLossPart::ciDPl));
    p.SetQm(36000 * (1 + 1E-13L));
    EXPECT_TRUE(p.CalcSet().GetValid(TPressureLossPart::ciDPl));
    p.SetT1(20 + 1E-12L);
    EXPECT_TRUE(p.CalcSet().GetValid(TPressureLossPart::ciDPl));
    // Not read by any formula.
    p.SetPv1(0.023L);
    EXPECT_TRUE(p.CalcSet().GetValid(TPressureLossPart::ciDPl));
    p.SetDPl(1);
    EXPECT_EQ(p.GetDPl(), 1);
    ExpectRel(p.GetDP(), 1, 1e-15);
    p.SetQm(18000);
    EXPECT_FALSE(p.CalcSet().GetValid(TPressureLossPart::ciDPl));
    TPressureLossPart fresh;
    SetWater(fresh);
    fresh.SetQm(18000);
    EXPECT_EQ(p.GetDPl(), fresh.GetDPl());
    EXPECT_LT(p.GetDPl(), dpl);
}

TEST(PressureLossPart, ResultsChangeIsReportedOnlyWhileActiveAndNotReentered) {
    TPressureLossPart p;
    int calls = 0;
    p.OnResultsChange = [&](QObject* Sender) {
        ++calls;
        EXPECT_EQ(Sender, &p);
        EXPECT_FALSE(p.Active());
        p.SetL(5);
    };
    p.SetL(1);
    EXPECT_EQ(calls, 0);
    p.SetActive(true);
    p.SetL(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(p.Active());
    EXPECT_EQ(p.L(), 5);
    p.SetL(5);
    EXPECT_EQ(calls, 1);
}

// A part keeps what it took of its inputs only while nothing but the flow
// changes: each other input changed between two flows gives what a part given
// that input from the start gives, for the liquid and the gas form.
TEST(PressureLossPart, AnInputChangedBetweenTwoFlowsCountsAsAFreshPartGivesIt) {
    using T = TPressureLossPart;
    struct TCase {
        const char* Name;
        void (*Change)(T&);
    };
    const TCase cases[] = {
        {"Rho1", [](T& p) { p.SetRho1(990); }},
        {"Eta1", [](T& p) { p.SetEta1(0.0015L); }},
        {"Di", [](T& p) { p.SetDi(80); }},
        {"K", [](T& p) { p.SetK(0.2L); }},
        {"L", [](T& p) { p.SetL(40); }},
        {"P1", [](T& p) { p.SetP1(4); }},
        {"T1", [](T& p) { p.SetT1(80); }},
        {"AlphaLin", [](T& p) { p.SetAlphaLin(1.2E-5L); }},
        {"H", [](T& p) { p.SetH(12); }},
        {"DZeta", [](T& p) { p.SetDZeta(3.5L); }},
        {"RhoAir", [](T& p) { p.SetRhoAir(1.1L, true); }},
        {"Phase", [](T& p) { p.SetPhase(phGas); }},
        {"RhoMix", [](T& p) { p.SetRhoMix(950); }},
    };
    for (const TEPhase phase : {phLiquid, phGas}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name);
            T p;
            SetWater(p);
            p.SetPhase(phase);
            ASSERT_TRUE(IsAvail(p.GetDP()));
            c.Change(p);
            p.SetQm(30000);
            T fresh;
            SetWater(fresh);
            fresh.SetPhase(phase);
            c.Change(fresh);
            fresh.SetQm(30000);
            for (const auto get : {&T::GetU, &T::GetRe, &T::GetLambda, &T::GetDPl, &T::GetDPh,
                                   &T::GetDPZeta, &T::GetDP, &T::GetP})
                EXPECT_EQ((p.*get)(), (fresh.*get)());
        }
    }
}

} // namespace UPressureLossPartLossesTest
