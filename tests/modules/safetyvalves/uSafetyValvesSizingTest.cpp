#include "modules/safetyvalves/uSafetyValves.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/cdsCurves.h"
#include "modules/safetyvalves/uCalcKs.h"

#include "tests/modules/safetyvalves/FakeSiRdDocument.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSafetyValvesSizingTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// API 520 Part I, sizing for critical flow, Example 1 in SI units: 24 270
// kg/h of a hydrocarbon vapour (M 51, k 1.11, Z 0.90) at 348 K relieving at
// 670 kPa, Kd 0.975, Kb = Kc = 1.
std::unique_ptr<tSafetyValves> ApiExample1() {
    auto sv = std::make_unique<tSafetyValves>();
    sv->SetNorm(svAPI520);
    sv->SetPhase(phGas);
    sv->SetCalculatedPhase(cpGas);
    sv->SetP(6.70L);
    sv->SetT(348 - 273.15L);
    sv->SetKappa(1.11L);
    sv->SetM(51);
    sv->Setz(0.9L);
    // ρ = p·M/(Z·R·T)
    sv->SetRho(6.70e5L * 51 / (0.9L * 8314.46L * 348));
    sv->Setx(100);
    sv->SetKc(1);
    sv->SetkASMEGas(0.975L);
    sv->Setp0a(1.01325L);
    sv->SetQmE(24270);
    return sv;
}

// API 520 Part I, sizing for liquid relief, the example's first trial: 6 814
// L/min of G 0.90 set at 1 724 kPag, 10 % overpressure, 345 kPag back
// pressure on a balanced bellows valve, Kd 0.65, Kw 0.97, Kc 1.
std::unique_ptr<tSafetyValves> ApiLiquidExample() {
    auto sv = std::make_unique<tSafetyValves>();
    sv->SetNorm(svAPI520);
    sv->SetPhase(phLiquid);
    sv->SetCalculatedPhase(cpLiquid);
    sv->Setpsp(17.24L + 1.01325L);
    sv->SetAccumulation(10);
    sv->Setp0a(3.45L + 1.01325L);
    sv->SetBellows(beBellows);
    sv->SetRho(0.90L * 999);
    sv->SetKc(1);
    sv->SetkASMELiquid(0.65L);
    sv->SetKw(0.97L, true);
    sv->SetPv(0.5L);
    sv->SetQmE(6814 * 0.06L * 0.90L * 999);
    return sv;
}

} // namespace

TEST(uSafetyValvesSizing, ApiExample1Gas) {
    auto sv = ApiExample1();
    EXPECT_EQ(sv->GetFlowType(), flCritical);
    EXPECT_EQ(sv->GetKbISO(), 1);
    EXPECT_EQ(sv->GetKbAPI(), 1);
    EXPECT_EQ(sv->GetalphaWMix(), 0.975L);
    EXPECT_NEAR(double(sv->GetA0Calc()), 3699.66, 0.01);
    // API 520 rounds its constant to 0.03948: 3 699.0 mm².
    EXPECT_NEAR(double(sv->GetA0Calc() / 3699.05), 1, 3e-4);
    sv->SetA0Valve(4000);
    EXPECT_NEAR(double(sv->GetQmT()), 26240.2, 0.05);
    EXPECT_NEAR(double(sv->GetRes()), 8.118, 5e-4);
    EXPECT_NEAR(double(sv->GetAlphaWCalc()), 0.975 * 3699.66 / 4000, 1e-5);
    EXPECT_NEAR(double(sv->GetQmMax()), double(sv->GetQmT() / 0.9L), 1e-9);
    // The coefficient implied by the capacity for a gas.
    EXPECT_NEAR(double(sv->Getxacp()), double(6.70L * 4000 * 0.975L / sv->GetQmT()), 1e-9);
    // The required flow changes the sizing, not the capacity.
    sv->SetQmE(30000);
    EXPECT_NEAR(double(sv->GetA0Calc()), 3699.66 * 30000 / 24270, 0.02);
    EXPECT_NEAR(double(sv->GetQmT()), 26240.2, 0.05);
    sv->SetQmE(sv->GetQmT());
    EXPECT_NEAR(double(sv->GetRes()), 0, 1e-9);
}

TEST(uSafetyValvesSizing, LiquidWithoutFlashingFollowsTheApiLiquidEquation) {
    auto sv = ApiLiquidExample();
    EXPECT_EQ(sv->GetFlashType(), ftNoFlash);
    const Extended dp = sv->Getdp();
    EXPECT_NEAR(double(dp), 15.514, 1e-12);
    EXPECT_NEAR(double(sv->GetgAPI()), double(std::sqrt(dp * 0.90L * 999) * 447.2303715L), 1e-6);
    // A = 11.78·Q/(Kd·Kw·Kc·Kv)·√(G/Δp) in L/min and kPa.
    const Extended area = 11.78L * 6814 / (0.65L * 0.97L) * std::sqrt(0.90L / (dp * 100));
    EXPECT_NEAR(double(area), 3066, 0.5); // the example's 3 066 mm²
    sv->SetA0Valve(area);
    EXPECT_NEAR(double(sv->GetQmT() / sv->GetQmE()), 1, 5e-4);
    EXPECT_NEAR(double(sv->GetA0Calc() / area), 1, 5e-4);
    // Without the overrule the bellows correction comes from r = 0.2.
    sv->SetKw(0, false);
    EXPECT_NEAR(double(sv->GetKw()), 1.175 - 3.45 / 17.24, 1e-12);
}

TEST(uSafetyValvesSizing, ViscousLiquidCapacityIsAFixedPoint) {
    // The viscosity of the API example, 2 000 cP, on an area of 3 290 mm².
    auto sv = ApiLiquidExample();
    sv->SetA0Valve(3290);
    const Extended inviscid = sv->GetQmT();
    sv->SetEta(2);
    const Extended qm = sv->GetQmT();
    ASSERT_TRUE(IsAvail(qm));
    const Extended Re = sv->GetReAct();
    EXPECT_NEAR(double(Re), 0.31343865752653127 * double(qm) / (2 * std::sqrt(3290.0)), 1e-6);
    const Extended Kv = cdsCurves::CDSCurve().GetKviFromCurve(Re);
    EXPECT_LT(Kv, 1);
    EXPECT_EQ(sv->GetKviAct(), Kv);
    // Converged: the capacity is the inviscid one times the correction at
    // its own Reynolds number.
    EXPECT_NEAR(double(qm / (inviscid * Kv)), 1, 1e-9);
    EXPECT_TRUE(sv->CalcSet().GetValid(tSafetyValves::ixQmT));
    // The required area converges the same way.
    const Extended a0 = sv->GetA0Calc();
    EXPECT_NEAR(double(sv->GetReReq()),
                0.31343865752653127 * double(sv->GetQmE()) / (2 * std::sqrt(double(a0))), 1e-6);
    EXPECT_GT(a0, sv->GetQmE() / inviscid * 3290);
}

// The required area of a viscous liquid is the fixed point A = A1 / Kv(Re(A)),
// A1 the area without the correction, on a fresh engine as on a used one.
// The loop used to stop after its first pass, with Kv at the Reynolds number
// of the seed 1000 mm² (First, mm²).
TEST(uSafetyValvesSizing, ViscousLiquidAreaOfAFreshEngineIsConverged) {
    struct Case {
        TeSIVNorm Norm;
        Extended Eta, FlowFactor; // Pa·s; times the API example's flow
        double First, Area;       // mm²
    };
    const Case cases[] = {
        {svAPI520, 2, 1, 3266.4176, 3359.5983},
        {svAPI520, 0.3L, 1, 3126.8166, 3154.7299},
        {svAPI520, 8, 1, 3567.7711, 3930.1593},
        {svAPI520, 2, 0.1L, 412.7342, 376.3605},
        {svAPI520, 0.5L, 5, 15450.767, 15696.835},
        {svAPI520, 20, 0.2L, 1857.3109, 2044.0582},
        {svAPI520, 30, 20, 64679.643, 76016.730},
        {svISO4126, 2, 1, 3538.6190, 3648.1935},
        {svISO4126, 0.2L, 0.3L, 1029.6399, 1029.9460},
        {svISO4126, 6, 3, 10615.857, 11407.518},
        {svISO4126, 1, 0.01L, 100.6043, 45.4023},
        // Below Re 32.7 the correction is held at 0.3: the seed's pass is right.
        {svAPI520, 10, 0.05L, 511.0146, 511.0146},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "norm " << int(c.Norm) << ", eta " << double(c.Eta)
                                        << " Pa s, flow x " << double(c.FlowFactor));
        auto make = [&](Extended eta) {
            auto sv = ApiLiquidExample();
            sv->SetNorm(c.Norm);
            if (c.Norm == svISO4126) sv->SetAlphaWLiquid(0.6L);
            sv->SetQmE(sv->GetQmE() * c.FlowFactor);
            sv->SetEta(eta);
            return sv;
        };
        const Extended inviscid = make(0)->GetA0Calc();
        ASSERT_TRUE(IsAvail(inviscid));
        auto sv = make(c.Eta);
        const Extended qm = sv->GetQmE();
        const Extended a0 = sv->GetA0Calc();
        ASSERT_TRUE(IsAvail(a0));
        const auto kv = [&](Extended area) {
            return cdsCurves::CDSCurve().GetKviFromCurve(0.31343865752653127L * qm /
                                                         (c.Eta * std::sqrt(area)));
        };
        EXPECT_NEAR(double(a0 * kv(a0) / inviscid), 1, 1e-9);
        EXPECT_NEAR(double(sv->GetKviReq() / kv(a0)), 1, 1e-9);
        EXPECT_NEAR(double(a0), c.Area, 1e-7 * c.Area + 1e-4);
        EXPECT_NEAR(double(inviscid / kv(1000)), c.First, 1e-7 * c.First + 1e-4);
        // Sized again after another flow, the same engine gives the same area.
        sv->SetQmE(qm * 3);
        EXPECT_GT(sv->GetA0Calc(), a0);
        sv->SetQmE(qm);
        EXPECT_NEAR(double(sv->GetA0Calc() / a0), 1, 1e-9);
    }
}

// API 520 Part I, viscous liquid: the example's flow (6 814 L/min, G 0.90,
// 2 000 cP) on the chosen orifice of 3 290 mm² gives R = Q·18 800·G/(µ·√A)
// and Kv = 1/(0.9935 + 2.878/R^0.5 + 342.75/R^1.5); the required area is the
// inviscid 3 066 mm² over Kv.
TEST(uSafetyValvesSizing, ApiViscousLiquidExample) {
    auto sv = ApiLiquidExample();
    sv->SetEta(2);
    sv->SetA0Valve(3290);
    const double R = 6814 * 18800 * 0.90 / (2000 * std::sqrt(3290.0));
    const double Kv = 1 / (0.9935 + 2.878 / std::sqrt(R) + 342.75 / std::pow(R, 1.5));
    // The engine's constant is 18 787 in these units (ρ of water 999 kg/m³).
    EXPECT_NEAR(double(sv->GetReReq2()) / R, 1, 2e-3);
    EXPECT_NEAR(double(sv->GetKviReq2()), Kv, 2e-4);
    auto inviscid = ApiLiquidExample();
    const Extended a1 = inviscid->GetA0Calc();
    EXPECT_NEAR(double(a1), 3066, 0.5);
    // R 1 005, Kv 0.913: 3 357 mm², more than the orifice of 3 290 mm². The
    // engine's own required area takes R at that area itself: 3 359.6 mm².
    EXPECT_NEAR(double(a1 / sv->GetKviReq2()), 3357.6, 0.05);
    const Extended a0 = sv->GetA0Calc();
    EXPECT_NEAR(double(a0), 3359.60, 0.005);
}

TEST(uSafetyValvesSizing, SteamCoefficientBelowTwoBarCountsTheBackPressureOnce) {
    // Saturated steam at 1.05 bar blowing to the atmosphere: the table's
    // coefficient holds the discharge to 1.0 bar already.
    tSafetyValves sv;
    sv.SetNorm(svAd2000A2);
    sv.SetPhase(phVapour);
    sv.SetCalculatedPhase(cpSaturated);
    sv.SetUseSteamEq(true);
    sv.SetAccumulation(NA());
    sv.Setpsp(1.05L);
    sv.SetT(101);
    sv.Setp0a(1.01325L);
    sv.SetKappa(1.135L);
    sv.Setx(100);
    sv.SetKc(1);
    sv.SetAlphaWGas(0.8L);
    sv.SetA0Valve(1000);
    const Extended table = uCalcKs::DoCalcKs(1.05L, 101);
    EXPECT_NEAR(double(sv.Getxacp()), 4.4309, 5e-4);
    EXPECT_GT(sv.Getxacp(), table);
    EXPECT_LT(sv.Getxacp(), 2 * table);
    EXPECT_NEAR(double(sv.GetQmT()), double(1000 * 0.8L * 1.05L / sv.Getxacp()), 1e-9);
    sv.Setp0a(NA());
    EXPECT_EQ(sv.Getxacp(), table);
    sv.Setp0a(1.01325L);

    // From 2 bar on: the coefficient over the ISO back-pressure correction.
    sv.Setpsp(2.2L);
    sv.SetT(130);
    sv.Setp0a(1.8L);
    const Extended kb = sv.GetKbISO();
    ASSERT_TRUE(IsAvail(kb));
    ASSERT_LT(kb, 1);
    EXPECT_NEAR(double(sv.Getxacp()), double(uCalcKs::DoCalcKs(2.2L, 130) / kb), 1e-12);
    sv.Setp0a(1.01325L);
    EXPECT_EQ(sv.GetKbISO(), 1);
    EXPECT_NEAR(double(sv.Getxacp()), double(uCalcKs::DoCalcKs(2.2L, 130)), 1e-12);
    sv.Setx(90);
    sv.SetKc(0.9L);
    EXPECT_NEAR(double(sv.GetQmT()),
                double(1000 * 0.8L * 2.2L * 0.9L / sv.Getxacp() / std::sqrt(0.9L)), 1e-9);
}

namespace {

// Saturated water at 10 bar: a flashing liquid for the omega method.
std::unique_ptr<tSafetyValves> SaturatedWater() {
    auto sv = std::make_unique<tSafetyValves>();
    sv->SetNorm(svAPI520);
    sv->SetPhase(phLiquid);
    sv->SetCalculatedPhase(cpLiquid);
    sv->SetAccumulation(NA());
    sv->Setpsp(10);
    sv->SetPv(10);
    sv->SetPl(10);
    sv->SetT(179.88L);
    sv->SetRho(887.1L);
    sv->SetrhoL(887.1L);
    sv->SetrhoV(5.145L);
    sv->Setcp(4.405L);
    sv->SetdHvT(2014.6L);
    sv->SetxMv(NA());
    sv->SetKappa(1.3L);
    sv->Setp0a(1.01325L);
    sv->SetkASMELiquid(0.65L);
    sv->SetKc(1);
    sv->SetA0Valve(1000);
    sv->SetQmE(10000);
    return sv;
}

} // namespace

TEST(uSafetyValvesSizing, OmegaOverruleSurvivesAndItsClearingInvalidates) {
    auto sv = SaturatedWater();
    const Extended omega = sv->GetOmegaS();
    ASSERT_TRUE(IsAvail(omega));
    EXPECT_GT(omega, 1);
    ASSERT_TRUE(IsAvail(sv->GetgAPI()));
    EXPECT_NE(sv->GetFlashType(), ftNoFlash);
    const Extended g = sv->GetgAPI();

    sv->SetOmegaS(2 * omega, true);
    EXPECT_EQ(sv->GetOmegaS(), 2 * omega);
    EXPECT_EQ(sv->GetOmega1(), 2 * omega);
    sv->Setp0a(2);
    sv->Getrho9();
    sv->GetNISO();
    EXPECT_EQ(sv->GetOmegaS(), 2 * omega);
    EXPECT_NE(sv->GetgAPI(), g);
    EXPECT_TRUE(IsAvail(sv->GetQmT()));

    sv->SetOmegaS(0, false);
    const TCalcSet& set = sv->CalcSet();
    for (const int32_t index : {tSafetyValves::ixOmegaS, tSafetyValves::ixFlowType,
                                tSafetyValves::ixgAPI, tSafetyValves::ixQmT})
        EXPECT_FALSE(set.GetValid(index)) << index;
    sv->Setp0a(1.01325L);
    EXPECT_NEAR(double(sv->GetOmegaS()), double(omega), 1e-12);
    EXPECT_NEAR(double(sv->GetgAPI()), double(g), 1e-9);
}

TEST(uSafetyValvesSizing, AGasHasNoOmega) {
    auto sv = ApiExample1();
    EXPECT_FALSE(IsAvail(sv->GetOmegaS()));
    EXPECT_FALSE(IsAvail(sv->Getrho9()));
    EXPECT_FALSE(IsAvail(sv->GetNISO()));
    sv->SetOmegaS(3, true);
    EXPECT_EQ(sv->GetOmegaS(), 3);
}

TEST(uSafetyValvesSizing, ASecondEngineTakesTheIntegratedFluxFromTheStore) {
    uSafetyValves::StoreGapi().Reset();
    TFakeSiRdDocument doc;
    doc.Density = IdealGasIsentrope(10, 500, 1.2L);
    QObject module1(&doc), module2(&doc);
    const auto Engine = [](QObject* owner) {
        auto* sv = new tSafetyValves(owner);
        sv->SetEnterAPI520(eaIntegration);
        sv->SetNorm(svAPI520);
        sv->SetPhase(phMixPhaseV);
        sv->SetCalculatedPhase(cpZweiPhasig);
        sv->SetAccumulation(NA());
        sv->Setpsp(10);
        sv->SetPv(10);
        sv->SetT(150);
        sv->SetRho(500);
        sv->Sets(1.5L);
        sv->SetsV(6.5L);
        sv->Setp0a(1.01325L);
        return sv;
    };
    tSafetyValves* first = Engine(&module1);
    EXPECT_EQ(first->GetSCMS(), &doc);
    EXPECT_EQ(first->GetFlashType(), ftFlashLow);
    const Extended g = first->GetgAPI();
    ASSERT_TRUE(IsAvail(g));
    EXPECT_FALSE(doc.Pressures.empty());
    EXPECT_TRUE(IsAvail(first->GetpVC()));

    const size_t calls = doc.Pressures.size();
    tSafetyValves* second = Engine(&module2);
    EXPECT_EQ(second->GetgAPI(), g);
    EXPECT_EQ(second->GetpVC(), first->GetpVC());
    EXPECT_EQ(second->GettVC(), first->GettVC());
    EXPECT_EQ(second->GetrhoVC(), first->GetrhoVC());
    EXPECT_EQ(doc.Pressures.size(), calls);
    EXPECT_EQ(uSafetyValves::StoreGapi().Count(), 1);
    uSafetyValves::StoreGapi().Reset();
}

TEST(uSafetyValvesSizing, TheIntegratedFluxFollowsEveryStateItReads) {
    // Temperature, vapour pressure and density enter the integration: a
    // change of any of them must not leave the mass flux of the state before.
    using S = tSafetyValves;
    const struct {
        const char* Input;
        void (*Change)(S&);
    } cases[] = {
        {"T", [](S& sv) { sv.SetT(sv.GetT() + 1); }},
        {"Pv", [](S& sv) { sv.SetPv(sv.GetPv() + 1); }},
        {"Rho", [](S& sv) { sv.SetRho(sv.GetRho() + 1); }},
        {"s", [](S& sv) { sv.Sets(sv.Gets() + 1); }},
    };
    for (const auto& c : cases) {
        tSafetyValves sv;
        sv.SetEnterAPI520(eaIntegration);
        sv.SetT(150);
        sv.SetPv(8);
        sv.SetRho(500);
        sv.Sets(1.5L);
        // An overruled value is a valid one: the rule is what invalidates it.
        sv.SetgAPI(5000, true);
        ASSERT_TRUE(sv.CalcSet().GetValid(S::ixgAPI));
        c.Change(sv);
        EXPECT_FALSE(sv.CalcSet().GetValid(S::ixgAPI)) << c.Input;
    }
}

TEST(uSafetyValvesSizing, DerivedResults) {
    auto sv = ApiExample1();
    sv->SetA0Valve(4000);
    sv->SetDN1(80);
    sv->SetDN2(100);
    sv->Setpu(1.01325L);
    sv->Setrho2(2);
    sv->Setcf(250);
    const Extended qmMax = sv->GetQmMax();
    EXPECT_NEAR(double(sv->Getd0Valve()), 71.4, 1e-9); // 3 significant digits
    EXPECT_NEAR(double(sv->Getu1()),
                double(UBasicCalculation::FlowVelocity(qmMax, sv->GetRho(), 80)), 1e-9);
    EXPECT_NEAR(double(sv->Getu2()), double(UBasicCalculation::FlowVelocity(qmMax, 2, 100)), 1e-9);
    EXPECT_TRUE(IsAvail(sv->Gett0()));
    EXPECT_LT(sv->Gett0(), sv->GetT() + 10);
    EXPECT_NEAR(double(sv->GetFr()),
                double(UBasicCalculation::CalculateFrAPI520(qmMax, 1.11L, sv->GetT(), 51, 1.01325L,
                                                            1.01325L, 100)),
                1e-9);
    sv->SetNorm(svISO4126);
    sv->SetAlphaWGas(0.975L);
    EXPECT_NEAR(double(sv->GetFr()),
                double(UBasicCalculation::CalculateFrISO4126(sv->GetQmMax(), sv->Getu2(), 1.01325L,
                                                             1.01325L, 100)),
                1e-9);
    sv->Setdhvp(2000);
    EXPECT_NEAR(double(sv->GetPhi()), double(4000 * 0.975L * 6.70L * 2000 / sv->Getxacp() / 3600),
                1e-9);
    sv->Setpsp(10);
    sv->SetMAWP(10);
    sv->Setmaxdp2(10);
    EXPECT_NEAR(double(sv->GetPaeMax()), (10 - 1.01325) * 1.1 - (10 - 1.01325), 1e-12);
    sv->Setpu(0);
    EXPECT_FALSE(IsAvail(sv->GetPaeMax()));
}

TEST(uSafetyValvesSizing, SubcriticalGasAfterIso4126) {
    // Qm = 0.2883·C·Kb·Kdr·A·√(p0/v0) with C·Kb = 3.948·√(2k/(k−1)·(r^(2/k) − r^((k+1)/k))).
    tSafetyValves sv;
    sv.SetNorm(svISO4126);
    sv.SetPhase(phGas);
    sv.SetCalculatedPhase(cpGas);
    sv.SetAccumulation(NA());
    sv.Setpsp(3);
    sv.Setp0a(2);
    sv.SetKappa(1.4L);
    sv.SetRho(3.5L);
    sv.Setx(100);
    sv.SetKc(1);
    sv.SetAlphaWGas(0.8L);
    sv.SetA0Valve(1000);
    EXPECT_EQ(sv.GetFlowType(), flSubcritical);
    EXPECT_EQ(sv.GetKbAPI(), 1);
    const double r = 2.0 / 3, k = 1.4;
    const double CKb =
        3.948 * std::sqrt(2 * k / (k - 1) * (std::pow(r, 2 / k) - std::pow(r, (k + 1) / k)));
    EXPECT_NEAR(double(sv.GetQmT()), 0.2883 * CKb * 0.8 * 1000 * std::sqrt(3 * 3.5), 1e-9);
    EXPECT_LT(sv.GetKbISO(), 1);
    // Choked at the atmosphere: Kb = 1.
    sv.Setp0a(1.01325L);
    EXPECT_EQ(sv.GetFlowType(), flCritical);
    EXPECT_EQ(sv.GetKbISO(), 1);
}

} // namespace uSafetyValvesSizingTest
