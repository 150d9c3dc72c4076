// Capacity of a rupture disc by its coefficient of discharge: the worked gas
// examples of API 520 Part I, steam below 2 bar, the liquid mass flux, the
// overruled mass fluxes and ω, and the sound levels of the discharge.
#include "modules/rupturediscs/uRuptureDiscs.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/UBasicCalculation.h"
#include "modules/safetyvalves/uCalcKs.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include "tests/modules/safetyvalves/FakeSiRdDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uRuptureDiscsCapacityTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// API 520 Part I, Example 1: 24 270 kg/h of a hydrocarbon vapour (M 51,
// κ 1.11, z 0.90) relieved at 670 kPa and 348 K to the atmosphere.
std::unique_ptr<tRuptureDiscs> ApiExample1(Extended KdG) {
    auto rd = std::make_unique<tRuptureDiscs>();
    rd->SetNorm(svAPI520);
    rd->SetPhase(phGas);
    rd->SetCalculatedPhase(cpGas);
    rd->SetQmE(24270);
    rd->SetT(74.85L);
    rd->SetP(6.70L);
    rd->SetRho(13.1217L);
    rd->SetKappa(1.11L);
    rd->Setz(0.90L);
    rd->SetM(51);
    rd->Setp0a(1.01325L);
    rd->Setx(100);
    rd->SetKdG(KdG);
    rd->SetA0ord0(svA0);
    return rd;
}

} // namespace

TEST(uRuptureDiscsCapacity, ApiExamplesOfAGasAtCriticalAndSubcriticalFlow) {
    struct TCase {
        Extended KdG, p0a, A0Calc;
        teSIVFlowType Flow;
        Extended KbISO;
    };
    const TCase cases[] = {
        {0.975L, 1.01325L, 3699.7L, flCritical, 1},        // Example 1
        {0.62L, 1.01325L, 5818.0L, flCritical, 1},         // the disc's default coefficient
        {0.975L, 5.32L, 4251.6L, flSubcritical, 0.87019L}, // Example 2
    };
    for (const TCase& c : cases) {
        auto rd = ApiExample1(c.KdG);
        rd->Setp0a(c.p0a);
        EXPECT_NEAR(double(rd->GetA0Calc() / c.A0Calc), 1, 5e-4) << double(c.KdG);
        EXPECT_EQ(rd->GetFlowType(), c.Flow);
        EXPECT_NEAR(double(rd->GetKbISO()), double(c.KbISO), 5e-6);
        // The mass flux of a gas is the one of P itself, not of P − p0a.
        EXPECT_EQ(rd->GetgAPI(), uSiRDFunctions::CalculateGApi1Phase(6.70L, 13.1217L));
        EXPECT_TRUE(IsNA(rd->GetcISO())); // API group
        // The required area discharges the required flow.
        rd->SetA0Valve(rd->GetA0Calc());
        EXPECT_NEAR(double(rd->GetQmT() / 24270), 1, 1e-9);
        EXPECT_NEAR(double(rd->GetQmmax()), double(rd->GetQmT() / 0.9L), 1e-9);
        EXPECT_NEAR(double(rd->GetAlphaWCalc()), double(c.KdG), 1e-9);
        EXPECT_NEAR(double(rd->Getd0Calc()),
                    double(UBasicCalculation::DiameterOfA(rd->GetA0Calc())), 1e-12);
    }
}

TEST(uRuptureDiscsCapacity, SteamBelowTwoBarCountsTheBackPressureOnce) {
    // Saturated steam at 1.05 bar blowing to the atmosphere: the table's
    // coefficient holds the discharge to 1.0 bar already.
    tRuptureDiscs rd;
    rd.SetNorm(svAd2000A2);
    rd.SetPhase(phVapour);
    rd.SetCalculatedPhase(cpSaturated);
    rd.SetUseSteamEq(true);
    rd.SetP(1.05L);
    rd.SetT(101);
    rd.Setp0a(1.01325L);
    rd.SetKappa(1.135L);
    rd.Setx(100);
    rd.SetKdG(0.62L);
    rd.SetA0Valve(1000);
    EXPECT_NEAR(double(rd.Getxacp()), 4.431, 5e-4);
    EXPECT_NEAR(double(rd.GetQmT()), double(1000 * 0.62L * 1.05L / rd.Getxacp()), 1e-9);
    // From 2 bar on: the coefficient over the back-pressure correction.
    rd.SetP(2.2L);
    rd.SetT(130);
    rd.Setp0a(1.8L);
    const Extended kb = rd.GetKbISO();
    ASSERT_LT(kb, 1);
    EXPECT_NEAR(double(rd.Getxacp()), double(uCalcKs::DoCalcKs(2.2L, 130) / kb), 1e-12);
    // Only the ISO group uses it.
    rd.SetNorm(svAPI520);
    EXPECT_TRUE(IsNA(rd.Getxacp()));
}

TEST(uRuptureDiscsCapacity, TheMassFluxOfALiquidAndTheOverruledFluxes) {
    tRuptureDiscs rd;
    rd.SetNorm(svISO4126);
    rd.SetPhase(phLiquid);
    rd.SetCalculatedPhase(cpLiquid);
    rd.SetP(10);
    rd.Setp0a(0);
    rd.SetPv(0);
    rd.SetRho(998);
    rd.SetKdL(0.55L);
    // An incompressible liquid to vacuum: the mass flux of P − p0a, and cISO
    // the shared constant over √(2·10⁵).
    EXPECT_EQ(rd.GetFlashType(), ftNoFlash);
    EXPECT_EQ(rd.GetgAPI(), uSiRDFunctions::CalculateGApi1Phase(10, 998));
    EXPECT_NEAR(double(rd.GetcISO()), 1.0000375, 5e-8);
    EXPECT_NEAR(double(rd.GetgISO()), double(0.55L * rd.GetgAPI()), 1e-9);
    rd.SetNorm(svAPI520);
    EXPECT_TRUE(IsNA(rd.GetcISO()));

    // An overruled gAPI stands alone: no state at the narrowest section.
    rd.SetgAPI(12000, true);
    EXPECT_EQ(rd.GetgAPI(), 12000);
    for (Extended v : {rd.GetpVC(), rd.GettVC(), rd.GetrhoVC(), rd.GetcISO()})
        EXPECT_TRUE(IsNA(v));
    rd.SetgAPI(0, false);
    // An overruled gISO in the ISO group gives gAPI = gISO/KdL.
    rd.SetNorm(svISO4126);
    rd.SetgISO(5500, true);
    EXPECT_NEAR(double(rd.GetgAPI()), 10000, 1e-9);
    EXPECT_EQ(rd.GetgISO(), 5500);

    // A gas keeps an overruled ω when rho9 or NISO is read.
    tRuptureDiscs gas;
    gas.SetPhase(phGas);
    gas.SetCalculatedPhase(cpGas);
    gas.SetOmegaS(3, true);
    EXPECT_TRUE(IsNA(gas.Getrho9()));
    EXPECT_TRUE(IsNA(gas.GetNISO()));
    EXPECT_EQ(gas.GetOmegaS(), 3);
    EXPECT_EQ(gas.GetOmega1(), 3);
}

TEST(uRuptureDiscsCapacity, SoundLevelsOfTheDischarge) {
    // A gas disc scaled so that Qmmax reaches the wanted flow.
    const auto disc = [](TeSIVNorm Norm, Extended Qmmax) {
        auto rd = ApiExample1(0.62L);
        rd->SetNorm(Norm);
        rd->SetA0ord0(svd0);
        rd->Setd0Valve(50);
        const Extended qm = rd->GetQmmax();
        rd->SetKdG(0.62L * Qmmax / qm);
        return rd;
    };
    auto ad = disc(svAd2000A2, 10000);
    ad->SetT(100);
    ASSERT_NEAR(double(ad->GetQmmax()), 10000, 1e-6);
    EXPECT_NEAR(double(ad->GetLw()), 130.594, 5e-4);
    EXPECT_NEAR(double(ad->GetLA()), 122.612, 5e-4);
    // Elsewhere from the outlet: D 50 mm, ρ2 5 kg/m³, u2 200 m/s.
    auto iso = disc(svISO4126, 200 * 5 * 2500 / 353.67765612L);
    iso->Setrho2(5);
    ASSERT_NEAR(double(iso->Getu2()), 200, 1e-6);
    EXPECT_NEAR(double(iso->GetLw()), 112.051, 5e-4);
    EXPECT_NEAR(double(iso->GetLA()), 104.070, 5e-4);
    // Not for a liquid; for a two-phase inlet under AD from Qmmax and T alone.
    ad->SetCalculatedPhase(cpLiquid);
    EXPECT_TRUE(IsNA(ad->GetLw()) && IsNA(ad->GetLA()));
    ad->SetCalculatedPhase(cpZweiPhasig);
    EXPECT_TRUE(IsAvail(ad->GetLw()));
}

TEST(uRuptureDiscsCapacity, TwoPhaseFluxesAndTheSharedStoreOfIntegrations) {
    uSafetyValves::StoreGapi().Reset();
    TFakeSiRdDocument doc;
    doc.Density = IdealGasIsentrope(10, 500, 1.2L);
    QObject module1(&doc), module2(&doc), module3(&doc);
    const auto Engine = [](QObject* owner, teSIVEnterAPI520 Method) {
        auto* rd = new tRuptureDiscs(owner);
        rd->SetEnterAPI520(Method);
        rd->SetNorm(svAPI520);
        rd->SetPhase(phLiquid);
        rd->SetCalculatedPhase(cpLiquid);
        rd->SetP(10);
        rd->SetPv(10.5L); // above P: two-phase at the inlet
        rd->SetPl(NA());
        rd->SetT(150);
        rd->SetRho(500);
        rd->Sets(1.5L);
        rd->SetsV(6.5L);
        rd->Setp0a(1.01325L);
        return rd;
    };
    // The omega method of two points: the two-phase flux, not the flashing one.
    tRuptureDiscs* omega = Engine(&module3, eaRho9);
    ASSERT_EQ(omega->GetSCMS(), &doc);
    const teSIVFlashType flash = omega->GetFlashType();
    ASSERT_TRUE(flash == ftFlashHigh || flash == ftFlashLow) << flash;
    const Extended g2 =
        uSiRDFunctions::CalculateGApi2Phase(10, 500, omega->GetOmegaS(), omega->GetetaCr(),
                                            omega->GetetaB(), omega->GetFlowType(), svAPI520);
    ASSERT_TRUE(IsAvail(g2));
    const Extended gFlash = uSiRDFunctions::CalculateGApiFlash(
        10, omega->Getp0a(), 10.5L, 500, omega->GetOmegaS(), omega->GetetaCr(), omega->GetetaB(),
        flash, omega->GetFlowType());
    ASSERT_NE(g2, gFlash);
    EXPECT_EQ(omega->GetgAPI(), g2);

    // Two integrations of one inlet state compute once.
    tRuptureDiscs* first = Engine(&module1, eaIntegration);
    const Extended g = first->GetgAPI();
    ASSERT_TRUE(IsAvail(g));
    EXPECT_TRUE(IsAvail(first->GetpVC()));
    const size_t calls = doc.Pressures.size();
    tRuptureDiscs* second = Engine(&module2, eaIntegration);
    EXPECT_EQ(second->GetgAPI(), g);
    EXPECT_EQ(second->GetrhoVC(), first->GetrhoVC());
    EXPECT_EQ(doc.Pressures.size(), calls);
    // A change of the temperature integrates again.
    second->SetT(151);
    second->GetgAPI();
    EXPECT_GT(doc.Pressures.size(), calls);
    uSafetyValves::StoreGapi().Reset();
}

TEST(uRuptureDiscsCapacity, AViscousLiquidSettlesOnItsOwnReynoldsNumber) {
    tRuptureDiscs rd;
    rd.SetNorm(svISO4126);
    rd.SetPhase(phLiquid);
    rd.SetCalculatedPhase(cpLiquid);
    rd.SetP(11);
    rd.Setp0a(1);
    rd.SetPv(0.1L);
    rd.SetRho(900);
    rd.SetEta(0.5L);
    rd.SetKdL(0.55L);
    rd.SetA0Valve(200);
    const Extended qm = rd.GetQmT();
    ASSERT_TRUE(IsAvail(qm));
    const Extended kvi = rd.GetKviAct();
    ASSERT_LT(kvi, 1);
    // The capacity is the one at the correction of its own Reynolds number.
    EXPECT_NEAR(
        double(kvi),
        double(uSiRDFunctions::CalculateKvi(
            svISO4126, false, uSiRDFunctions::CalculateRe(svISO4126, false, 0.5L, qm, 200))),
        1e-6);
}

} // namespace uRuptureDiscsCapacityTest
