/*
 * Checks one capacity equation solved three ways, for the flow (CalculateQmT), the area
 * (CalculateA0) and the discharge coefficient (CalculateAlphaW). A test starts from neutral
 * inputs, sets what its medium needs, and compares the result with a published equation or feeds
 * it back through another of the three functions. UseSteamEq, TreatAsLiquid and Norm in the input
 * select among API steam, ISO steam, liquid and gas. Pressures are in bar, areas in mm² and flows
 * in kg/h, so the API equations written in kPa need a factor of 100.
 */
#include "modules/safetyvalves/uSiRDFunctions.h"

#include "base/declarations/MathUtil.h"
#include "modules/safetyvalves/uCalcKs.h"

#include "tests/modules/safetyvalves/CriticalFlowFunction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSiRDFunctionsCapacityTest {

using namespace uSiRDFunctions;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Gas constant in J/(kmol·K): with M in kg/kmol and p in Pa the density comes out in kg/m³.
constexpr Extended cR = 8314.4621L;

// Every correction neutral; the test sets what its case needs.
TSIVCapacityInput Neutral() {
    TSIVCapacityInput in{};
    // Inputs without a neutral value start as NA, so a branch that needs one the test forgot to
    // set yields NA instead of a plausible number.
    in.p = NA();
    in.Kvi = 1;
    // Dryness in percent: 100 is dry, and the equations use x/100.
    in.x = 100;
    in.Kw = 1;
    in.KbAPI = 1;
    in.KbISO = 1;
    in.Ksh = 1;
    in.Kn = 1;
    in.Kc = 1;
    in.gAPI = NA();
    in.CStar = NA();
    in.xacp = NA();
    in.UseSteamEq = false;
    in.TreatAsLiquid = false;
    in.Norm = svAPI520;
    return in;
}

// API 520 Part I, sizing example 1 (SI): a hydrocarbon vapour in critical
// flow, 24 270 kg/h at 670 kPa and 348 K, Z 0.90, M 51, k 1.11, Kd 0.975.
TSIVCapacityInput ApiExample1() {
    TSIVCapacityInput in = Neutral();
    in.p = 6.70L;
    const Extended rho = in.p * 1e5L * 51 / (0.90L * cR * 348);
    // For a single phase the flux grows with √(p·ρ), here √(6.70 · 13.1217) = 9.376.
    in.gAPI = CalculateGApi1Phase(in.p, rho);
    in.CStar = CriticalFlowFunction(1.11L);
    return in;
}

TEST(uSiRDFunctionsCapacity, ApiExample1CriticalGas) {
    const TSIVCapacityInput in = ApiExample1();
    EXPECT_NEAR(double(in.p * 1e5L * 51 / (0.90L * cR * 348)), 13.1217, 5e-5);
    // The last two arguments are substitutes for a missing coefficient. They can be NA because
    // 0.975 is given.
    const Extended A0 = CalculateA0(0.975L, 24270, in, NA(), NA());
    EXPECT_NEAR(double(A0), 3699.66, 0.005);
    // The standard's own equation, A = W/(C·Kd·P1)·√(T·Z/M) in kPa with
    // C = 0.03948·C*, gives 3 699 mm².
    const Extended api = 24270 / (0.03948L * in.CStar * 0.975L * 670) * std::sqrt(348 * 0.90L / 51);
    EXPECT_NEAR(double(A0 / api), 1, 2e-4);
    // The same equation solved for the flow and for the coefficient.
    EXPECT_NEAR(double(CalculateQmT(0.975L, A0, in, NA(), NA())), 24270, 1e-9);
    EXPECT_NEAR(double(CalculateAlphaW(A0, 24270, in)), 0.975, 1e-15);
}

TEST(uSiRDFunctionsCapacity, ApiExample2SubcriticalGas) {
    // Example 1's vapour against a back pressure of 532 kPa.
    TSIVCapacityInput in = ApiExample1();
    const Extended k = 1.11L;
    // Critical pressure ratio (2/2.11)^(1.11/0.11) = 0.5826, so the flow chokes below 3.90 bar.
    // The back pressure of 5.32 bar lies above that, hence subcritical.
    const Extended pcrit = std::pow(2 / (k + 1), k / (k - 1));
    Extended Kb = 1;
    teSIVFlowType flow = flUnknown;
    CalculateKbISO(Kb, flow, svAPI520, 5.32L, pcrit * in.p, in.CStar, k, 5.32L / in.p, false);
    ASSERT_EQ(flow, flSubcritical);
    EXPECT_NEAR(double(Kb), 0.870189, 5e-7);
    in.KbISO = Kb;
    const Extended A0 = CalculateA0(0.975L, 24270, in, NA(), NA());
    // Kb divides the area: 3699.66 / 0.870189 = 4251.56 mm².
    EXPECT_NEAR(double(A0), 4251.56, 0.005);
    // API 520's subcritical equation, A = 17.9·W/(F2·Kd)·√(T·Z/(M·P1·(P1 − P2))),
    // gives 4 248 mm²; its rounded 17.9 accounts for the difference.
    const Extended r = 5.32L / 6.70L;
    const Extended F2 =
        std::sqrt(k / (k - 1) * std::pow(r, 2 / k) * (1 - std::pow(r, (k - 1) / k)) / (1 - r));
    const Extended api =
        17.9L * 24270 / (F2 * 0.975L) * std::sqrt(348 * 0.90L / (51 * 670 * (670 - 532)));
    // Pins the equation written out above, so that the comparison after it rests on a checked
    // figure.
    EXPECT_NEAR(double(api), 4248.36, 0.01);
    EXPECT_NEAR(double(A0 / api), 1, 1e-3);
}

TEST(uSiRDFunctionsCapacity, ApiSteamExamples) {
    TSIVCapacityInput in = Neutral();
    in.UseSteamEq = true;
    in.p = 122.36L;
    // Kn depends on the inlet pressure and must be recomputed whenever p changes. It is about
    // 1.0115 at 122.36 bar and 1 at 105 bar; keeping the old value would make the second area
    // about 1 % too small.
    in.Kn = CalculateKn(true, in.p);
    // API 520's saturated steam example: 69 615 kg/h at 12 236 kPa.
    EXPECT_NEAR(double(CalculateA0(0.975L, 69615, in, NA(), NA())), 1098.40, 0.005);
    // The standard's 190.5 per kPa gives 0.05 % more than the 1.904 per bar kept here.
    const Extended api = 190.5L * 69615 / (12236 * 0.975L * in.Kn);
    // Kn and the coefficient stand on both sides and cancel, which leaves the ratio of the two
    // constants.
    EXPECT_NEAR(double(CalculateA0(0.975L, 69615, in, NA(), NA()) / api), 190.4 / 190.5, 1e-6);
    in.p = 105;
    in.Kn = CalculateKn(true, in.p);
    EXPECT_EQ(in.Kn, 1);
    EXPECT_NEAR(double(CalculateA0(0.975L, 50000, in, NA(), NA())), 929.915, 0.0005);
    // Superheat and back pressure scale the capacity.
    in.Ksh = 0.9L;
    in.KbAPI = 0.95L;
    EXPECT_NEAR(double(CalculateQmT(0.975L, 929.915L, in, NA(), NA())), 50000 * 0.9 * 0.95, 0.05);
}

TEST(uSiRDFunctionsCapacity, IsoSteamWithThePressureMediumCoefficient) {
    TSIVCapacityInput in = Neutral();
    in.UseSteamEq = true;
    // With the steam equation on, this norm selects the form with the pressure medium coefficient
    // xacp, not the one with Ksh and Kn.
    in.Norm = svAd2000A2;
    in.p = 10;
    in.xacp = uCalcKs::DoCalcKs(10, 250);
    ASSERT_TRUE(IsAvail(in.xacp));
    // Qm = A0·αw·p/x for dry steam; wet steam divides by √(dryness).
    EXPECT_NEAR(double(CalculateQmT(0.8L, 1000, in, NA(), NA())),
                double(1000 * 0.8L * 10 / in.xacp), 1e-9);
    in.x = 90;
    in.Kc = 0.9L;
    // Kc 0.9 and dryness 0.9 together give 0.9/√0.9 = 0.949 of the dry capacity.
    const Extended wet = 1000 * 0.8L * 10 * 0.9L / in.xacp / std::sqrt(0.9L);
    EXPECT_NEAR(double(CalculateQmT(0.8L, 1000, in, NA(), NA())), double(wet), 1e-9);
    EXPECT_NEAR(double(CalculateA0(0.8L, wet, in, NA(), NA())), 1000, 1e-9);
    // Dryness 0 would divide by √0, so the result is NA.
    in.x = 0;
    EXPECT_FALSE(IsAvail(CalculateQmT(0.8L, 1000, in, NA(), NA())));
}

TEST(uSiRDFunctionsCapacity, LiquidAgreesWithTheApiEquation) {
    // A = 11.78·Q/(Kd·Kw·Kc·Kv)·√(G/ΔP) in L/min and kPa, for 6 814 L/min
    // of G 0.90 relieving 1 896 kPag against 345 kPag, Kd 0.65, Kw 0.97.
    TSIVCapacityInput in = Neutral();
    in.TreatAsLiquid = true;
    const Extended rho = 0.90L * 999;
    // The atmospheric pressure cancels: 19.97325 − 4.46325 = 15.51 bar, the 1551 kPa of the
    // equation below.
    const Extended dp = CalculateDP(18.96L + 1.01325L, 3.45L + 1.01325L);
    in.gAPI = CalculateGApi1Phase(dp, rho);
    in.Kw = 0.97L;
    // 0.06 turns L/min into m³/h: 408.84 m³/h at 899.1 kg/m³ is about 367 590 kg/h.
    const Extended qm = 6814 * 0.06L * rho;
    const Extended A0 = CalculateA0(0.65L, qm, in, NA(), NA());
    const Extended api = 11.78L * 6814 / (0.65L * 0.97L) * std::sqrt(0.90L / 1551);
    EXPECT_NEAR(double(api), 3066.8, 0.1);
    EXPECT_NEAR(double(A0 / api), 1, 5e-4);
    // The viscosity correction enlarges the area.
    in.Kvi = 0.964L;
    EXPECT_NEAR(double(CalculateA0(0.65L, qm, in, NA(), NA())), double(A0 / 0.964L), 1e-9);
}

TEST(uSiRDFunctionsCapacity, GasDrynessTerm) {
    TSIVCapacityInput in = ApiExample1();
    const Extended dry = CalculateQmT(0.975L, 3000, in, NA(), NA());
    // The divisor takes the factor of the single-phase flux out again and leaves √(p·ρ).
    const Extended expected =
        0.2883L * 3000 * 0.975L * 3.948L * in.CStar * in.gAPI / 447.230371492687429818557731664L;
    EXPECT_NEAR(double(dry), double(expected), 1e-9);
    in.x = 0;
    EXPECT_FALSE(IsAvail(CalculateQmT(0.975L, 3000, in, NA(), NA())));
    EXPECT_FALSE(IsAvail(CalculateA0(0.975L, 24270, in, NA(), NA())));
    EXPECT_FALSE(IsAvail(CalculateAlphaW(3000, 24270, in)));
    // √0.81 = 0.9, so the capacity rises by a ninth over dry gas.
    in.x = 81;
    EXPECT_NEAR(double(CalculateQmT(0.975L, 3000, in, NA(), NA())), double(dry / 0.9L), 1e-9);
}

TEST(uSiRDFunctionsCapacity, FallbackCoefficientStandsInForAMissingOne) {
    TSIVCapacityInput in = ApiExample1();
    const Extended gas = CalculateQmT(0.975L, 3000, in, NA(), NA());
    EXPECT_EQ(CalculateQmT(NA(), 3000, in, 0.975L, 0.5L), gas);
    EXPECT_EQ(CalculateA0(NA(), gas, in, 0.975L, 0.5L), CalculateA0(0.975L, gas, in, NA(), NA()));
    // A gas does not borrow the liquid's substitute: without the first one the result is NA even
    // though 0.5 is at hand.
    EXPECT_FALSE(IsAvail(CalculateQmT(NA(), 3000, in, NA(), 0.5L)));
    in.TreatAsLiquid = true;
    // The liquid branch takes its flux from a pressure difference, here 2 bar at 998.2 kg/m³, so
    // the gas flux is replaced.
    in.gAPI = CalculateGApi1Phase(2, 998.2L);
    EXPECT_EQ(CalculateQmT(NA(), 3000, in, 0.975L, 0.5L), CalculateQmT(0.5L, 3000, in, NA(), NA()));
}

// A pointer to member lets the loops below blank one input at a time by name.
TEST(uSiRDFunctionsCapacity, EachBranchNeedsItsOwnInputs) {
    using Field = Extended TSIVCapacityInput::*;
    struct Branch {
        const char* name;
        std::function<void(TSIVCapacityInput&)> set;
        // Setting one of these to NA must turn flow, area and coefficient into NA.
        std::vector<Field> needed;
        // Setting one of these to NA must leave the flow exactly as it was. Inputs in neither list
        // are not checked, such as KbAPI for ISO steam.
        std::vector<Field> unused;
    };
    const Branch branches[] = {
        {"API steam",
         [](TSIVCapacityInput& in) {
             // Norm stays svAPI520 from Neutral, which together with this flag selects the API
             // equation.
             in.UseSteamEq = true;
             in.p = 20;
         },
         {&TSIVCapacityInput::p, &TSIVCapacityInput::KbAPI, &TSIVCapacityInput::KbISO,
          &TSIVCapacityInput::Ksh, &TSIVCapacityInput::Kn, &TSIVCapacityInput::Kc},
         {&TSIVCapacityInput::x, &TSIVCapacityInput::xacp, &TSIVCapacityInput::gAPI}},
        {"ISO steam",
         [](TSIVCapacityInput& in) {
             in.UseSteamEq = true;
             in.Norm = svISO4126;
             in.p = 20;
             in.xacp = 1.95L;
         },
         {&TSIVCapacityInput::p, &TSIVCapacityInput::Kc, &TSIVCapacityInput::xacp,
          &TSIVCapacityInput::x},
         {&TSIVCapacityInput::Ksh, &TSIVCapacityInput::Kn, &TSIVCapacityInput::KbISO}},
        {"liquid",
         [](TSIVCapacityInput& in) {
             // p and CStar stay NA from Neutral, so getting a flow at all shows that the liquid
             // does without them.
             in.TreatAsLiquid = true;
             in.gAPI = 20000;
         },
         {&TSIVCapacityInput::Kvi, &TSIVCapacityInput::Kw, &TSIVCapacityInput::Kc,
          &TSIVCapacityInput::gAPI},
         {&TSIVCapacityInput::p, &TSIVCapacityInput::x, &TSIVCapacityInput::CStar}},
        {"gas",
         [](TSIVCapacityInput& in) {
             in.p = 20;
             in.gAPI = 5000;
             in.CStar = 0.68L;
         },
         // p is asked for although the gas equation carries it in the flux.
         {&TSIVCapacityInput::CStar, &TSIVCapacityInput::p, &TSIVCapacityInput::x,
          &TSIVCapacityInput::KbAPI, &TSIVCapacityInput::KbISO, &TSIVCapacityInput::gAPI,
          &TSIVCapacityInput::Kc},
         {&TSIVCapacityInput::Kvi, &TSIVCapacityInput::Kw, &TSIVCapacityInput::xacp}},
    };
    for (const Branch& b : branches) {
        TSIVCapacityInput in = Neutral();
        b.set(in);
        const Extended qm = CalculateQmT(0.8L, 500, in, NA(), NA());
        // The checks for NA below would pass trivially if the complete input already failed.
        ASSERT_TRUE(IsAvail(qm)) << b.name;
        EXPECT_NEAR(double(CalculateA0(0.8L, qm, in, NA(), NA())), 500, 1e-9) << b.name;
        EXPECT_NEAR(double(CalculateAlphaW(500, qm, in)), 0.8, 1e-15) << b.name;
        EXPECT_FALSE(IsAvail(CalculateQmT(0.8L, NA(), in, NA(), NA()))) << b.name;
        EXPECT_FALSE(IsAvail(CalculateA0(0.8L, NA(), in, NA(), NA()))) << b.name;
        EXPECT_FALSE(IsAvail(CalculateAlphaW(NA(), qm, in))) << b.name;
        for (Field f : b.needed) {
            // A fresh copy per field keeps the other inputs valid, so an NA result can be put down
            // to this field alone.
            TSIVCapacityInput missing = in;
            missing.*f = NA();
            EXPECT_FALSE(IsAvail(CalculateQmT(0.8L, 500, missing, NA(), NA()))) << b.name;
            EXPECT_FALSE(IsAvail(CalculateA0(0.8L, qm, missing, NA(), NA()))) << b.name;
            EXPECT_FALSE(IsAvail(CalculateAlphaW(500, qm, missing))) << b.name;
        }
        for (Field f : b.unused) {
            TSIVCapacityInput other = in;
            other.*f = NA();
            EXPECT_EQ(CalculateQmT(0.8L, 500, other, NA(), NA()), qm) << b.name;
        }
    }
}

} // namespace

} // namespace uSiRDFunctionsCapacityTest
