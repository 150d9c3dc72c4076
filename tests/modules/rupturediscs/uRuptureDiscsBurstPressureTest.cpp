// The rupture-disc engine's burst pressures: the rated range and the limits
// with the burst tolerance, the operating ratio, the design pressure, the
// default ISO burst tolerance and the burst pressure at a second temperature.
#include "modules/rupturediscs/uRuptureDiscs.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uRuptureDiscsBurstPressureTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// 40 psi and 2 psi in bar (1 psi = 0.0689475729 bar).
constexpr double c40psi = 2.75790288;
constexpr double c2psi = 0.137895144;

void ExpectValue(Extended Actual, double Expected, double Tolerance, const char* What) {
    ASSERT_TRUE(IsAvail(Actual)) << What;
    EXPECT_NEAR(double(Actual), Expected, Tolerance) << What;
}

tRuptureDiscs* ApiDisc(tRuptureDiscs& rd, Extended SpecBP, Extended BurstTolerance) {
    rd.SetNorm(svAPI520);
    rd.SetAPIRDType(APIrdtFAM);
    rd.SetSpecBP(SpecBP);
    rd.SetAPIPosMDR(0);
    rd.SetAPINegMDR(0);
    rd.SetAPIMarkedBP(NA());
    rd.SetBurstTolerance(BurstTolerance);
    return &rd;
}

} // namespace

TEST(uRuptureDiscsBurstPressure, TheApiLimitsAddTheBurstToleranceOnThePressureBelow40Psi) {
    struct Case {
        TeSIVNorm Norm;
        double SpecBP, PosMDR, NegMDR, Tolerance, MaxBP, MinBP;
    };
    const Case cases[] = {
        {svAPI520, 2, 0, 0, 5, 2.1, 1.9},
        {svASME_VIII, 10, 0, 0, 5, 10.5, 9.5},
        // The range first, then the tolerance: 10·1.1·1.05, 10·0.95·0.95.
        {svASME_XIII, 10, 10, 5, 5, 11.55, 9.025},
        // Below 40 psi the tolerance is taken of the specified pressure.
        {svAPI520, 2, 10, 10, 5, 2.3, 1.7},
        // A tolerance beyond the pressure clamps the smallest limit at 0.
        {svAPI520, 10, 0, 0, 150, 25, 0},
    };
    for (const Case& c : cases) {
        tRuptureDiscs rd;
        rd.SetNorm(c.Norm);
        rd.SetSpecBP(c.SpecBP);
        rd.SetAPIPosMDR(c.PosMDR);
        rd.SetAPINegMDR(c.NegMDR);
        rd.SetBurstTolerance(c.Tolerance);
        ExpectValue(rd.GetAPIMaxBP(), c.MaxBP, 1e-12, "APIMaxBP");
        ExpectValue(rd.GetAPIMinBP(), c.MinBP, 1e-12, "APIMinBP");
        ExpectValue(rd.GetMaxRatedBP(), c.SpecBP * (1 + c.PosMDR / 100), 1e-12, "MaxRatedBP");
        ExpectValue(rd.GetMinRatedBP(), c.SpecBP * (1 - c.NegMDR / 100), 1e-12, "MinRatedBP");
    }
}

TEST(uRuptureDiscsBurstPressure, At40PsiTheApiLimitsMeetTheAsmeBurstTolerance) {
    // ASME BPVC Section VIII: ±2 psi up to 40 psi, ±5 % above. At 40 psi the
    // two agree, and above it the limits are 5 % of the marked pressure.
    tRuptureDiscs rd;
    ApiDisc(rd, c40psi, 5);
    ExpectValue(rd.GetAPIMaxBP(), c40psi + c2psi, 1e-9, "at 40 psi");
    ExpectValue(rd.GetAPIMinBP(), c40psi - c2psi, 1e-9, "at 40 psi");
    rd.SetSpecBP(2 * c40psi);
    ExpectValue(rd.GetAPIMaxBP(), 2 * c40psi * 1.05, 1e-9, "at 80 psi");
    ExpectValue(rd.GetAPIMinBP(), 2 * c40psi * 0.95, 1e-9, "at 80 psi");
}

TEST(uRuptureDiscsBurstPressure, MissingToleranceOrTheIsoGroupLeaveTheApiLimitsUndefined) {
    tRuptureDiscs rd;
    ApiDisc(rd, 2, NA());
    EXPECT_TRUE(IsNA(rd.GetAPIMaxBP()));
    EXPECT_TRUE(IsNA(rd.GetAPIMinBP()));
    ExpectValue(rd.GetMinRatedBP(), 2, 1e-15, "rated range without tolerance");

    // ISO group: the tolerances make the rated range, the limits stay empty.
    rd.SetBurstTolerance(5);
    rd.SetNorm(svISO4126);
    rd.SetISOPosTolerance(10);
    rd.SetISONegTolerance(20);
    EXPECT_TRUE(IsNA(rd.GetAPIMaxBP()));
    EXPECT_TRUE(IsNA(rd.GetAPIMinBP()));
    ExpectValue(rd.GetMaxRatedBP(), 2.2, 1e-12, "ISO MaxRatedBP");
    ExpectValue(rd.GetMinRatedBP(), 1.6, 1e-12, "ISO MinRatedBP");
    // A missing tolerance leaves its side of the range undefined.
    rd.SetISONegTolerance(NA());
    EXPECT_TRUE(IsNA(rd.GetMinRatedBP()));
}

TEST(uRuptureDiscsBurstPressure, TheOperatingRatioTakesTheToleranceAllowanceBelow40Psi) {
    struct Case {
        TeSIVNorm Norm;
        double MarkedBP, MinBP, MaxBP, pOperate, pu, SpecBP, Tolerance, Ratio;
    };
    const double na = double(NA());
    const double g = 1.01325;
    const Case cases[] = {
        // API, below 40 psi, tolerance known: e = 2·5/100 = 0.1.
        {svAPI520, na, 2, 2, g + 1.2, g, 2, 5, 1.2 * 100 / 1.9},
        // API, tolerance unknown: e = 2 psi.
        {svAPI520, na, 2, 2, g + 1.2, g, 2, na, 1.2 * 100 / (2 - c2psi)},
        // e never exceeds the tolerance of 40 psi.
        {svAPI520, na, 2.5, 2.7, g + 1, g, 3, 10, 100 / (2.5 - c40psi * 0.1)},
        // MinBP above 40 psi: no allowance.
        {svASME_VIII, na, 10, 10, g + 7, g, 10, 5, 70},
        // MinBP below, MaxBP and the marked pressure above 40 psi: none.
        {svAPI520, 3, 2.7, 3.3, g + 2, g, 3, 5, 200 / 2.7},
        // ... but a marked pressure below 40 psi takes it again.
        {svAPI520, 2.7, 2.7, 3.3, g + 2, g, 3, 5, 200 / (2.7 - 0.1378951440)},
        // ISO group: never an allowance.
        {svISO4126, na, 2, 2, g + 1.2, g, 2, 5, 60},
        {svAd2000A2, na, 2, 2, g + 1.2, g, 2, na, 60},
        // Below the ambient pressure, missing values: undefined.
        {svISO4126, na, 2, 2, g - 0.1, g, 2, 5, na},
        {svAPI520, na, 2, 2, g - 0.1, g, 2, 5, na},
        {svISO4126, na, na, 2, g + 1, g, 2, 5, na},
        {svISO4126, na, 2, 2, na, g, 2, 5, na},
        {svISO4126, na, 2, 2, g + 1, na, 2, 5, na},
        // A smallest burst pressure the allowance uses up or exceeds.
        {svAPI520, na, 0.5, 0.5, g + 1, g, 2, 25, na},
        {svAPI520, na, 0.25, 0.25, g + 1, g, 2, 25, na},
    };
    for (const Case& c : cases) {
        const Extended r = tRuptureDiscs::CalculateOperatingRatio(
            c.MarkedBP, c.MinBP, c.MaxBP, c.pOperate, c.pu, c.SpecBP, c.Tolerance, c.Norm);
        if (IsNA(c.Ratio))
            EXPECT_TRUE(IsNA(r)) << "MinBP " << c.MinBP << " pOperate " << c.pOperate;
        else
            ExpectValue(r, c.Ratio, 1e-9, "OperatingRatio");
    }
}

TEST(uRuptureDiscsBurstPressure, TheEngineRatioFollowsItsInputs) {
    tRuptureDiscs rd;
    ApiDisc(rd, 2, NA());
    rd.Setpu(1.01325L);
    rd.SetpOperate(1.01325L + 1);
    ExpectValue(rd.GetOperatingRatio(), 100 / (2 - c2psi), 1e-9, "API without tolerance");
    rd.SetNorm(svISO4126);
    rd.SetISOPosTolerance(10);
    rd.SetISONegTolerance(10);
    ExpectValue(rd.GetOperatingRatio(), 100 / 1.8, 1e-9, "ISO");
    rd.SetpOperate(1);
    EXPECT_TRUE(IsNA(rd.GetOperatingRatio()));
}

TEST(uRuptureDiscsBurstPressure, TheDesignPressureComesFromTheRangesUnlessOverruled) {
    tRuptureDiscs rd;
    rd.SetNorm(svISO4126);
    rd.SetSpecBP(10 / 0.95L);
    rd.SetISONegTolerance(5);
    rd.SetISOPosTolerance(5);
    rd.Setpu(1.01325L);
    ExpectValue(rd.GetMinRatedBP(), 10, 1e-12, "MinRatedBP");
    ExpectValue(rd.GetDesignPressure(), 12.12436, 5e-6, "ISO");

    // The API group reads its own ranges.
    rd.SetNorm(svAPI520);
    rd.SetAPINegMDR(5);
    rd.SetAPIPosMDR(5);
    ExpectValue(rd.GetDesignPressure(), 12.12436, 5e-6, "API");
    rd.SetAPIPosMDR(95);
    EXPECT_TRUE(IsNA(rd.GetDesignPressure())) << "ranges adding up to 100";
    rd.SetAPIPosMDR(120);
    EXPECT_TRUE(IsNA(rd.GetDesignPressure())) << "ranges above 100";

    rd.SetDesignPressure(16, true);
    rd.SetAPIPosMDR(5);
    ExpectValue(rd.GetDesignPressure(), 16, 0, "overruled");
    rd.SetDesignPressure(16, false);
    ExpectValue(rd.GetDesignPressure(), 12.12436, 5e-6, "no longer overruled");
}

TEST(uRuptureDiscsBurstPressure, TheDefaultIsoToleranceFollowsTheTypeAndPressure) {
    struct Case {
        tISORDType Type;
        double SpecBP, Tolerance;
    };
    const double na = double(NA());
    const Case cases[] = {
        {ISOrdtF, 1.0, 22.5},  {ISOrdtF, 0.49, 50},  {ISOrdtF, 0.5, 30},   {ISOrdtCF, 1.5, 10},
        {ISOrdtFM, 1.0, 10},   {ISOrdtFM, 0.2, 50},  {ISOrdtFM, 2, 5},     {ISOrdtG, 0.5, 10},
        {ISOrdtG, 0.4, 25},    {ISOrdtRM, 0.5, 30},  {ISOrdtRM, 0.3, 50},  {ISOrdtRM, 1, 15},
        {ISOrdtRM, 3, 5},      {ISOrdtRV, 1.5, 10},  {ISOrdtRS, 0.3, 50},  {ISOrdtRS, 3, 5},
        {ISOrdtRA, 0.9, 15},   {ISOrdtRA, 1, 10},    {ISOrdtRA, 2, 5},     {ISOrdtRC, 0.4, 15},
        {ISOrdtRC, 0.5, 10},   {ISOrdtRC, 3, 5},     {ISOrdtRA, na, 5},    {ISOrdtF, na, 10},
        {ISOrdtFC, na, 10},    {ISOrdtFV, na, 10},   {ISOrdtG, na, 10},    {ISOrdtCF, na, 10},
        {ISOrdtFM, na, 5},     {ISOrdtRV, na, 5},    {ISOrdtRC, na, 5},
    };
    for (const Case& c : cases)
        ExpectValue(tRuptureDiscs::CalculateISOTolerance(c.Type, c.SpecBP), c.Tolerance, 1e-12,
                    "ISO tolerance");
    EXPECT_TRUE(IsNA(tRuptureDiscs::CalculateISOTolerance(tISORDType(ISOrdtCF + 1), 1)));
}

TEST(uRuptureDiscsBurstPressure, TheRelativeBurstPressureHoldsWithinTheMaterialLimits) {
    struct Case {
        tRDMatTDep Material;
        double t, Relative;
    };
    const double na = double(NA());
    const Case cases[] = {
        {rdmtSteel, 20, 101.883},       {rdmtSteel, 482, 70.518},   {rdmtSteel, 483, na},
        {rdmtSteel, -253, 200.214},     {rdmtSteel, -253.01, na},   {rdmtAluminium, 171, 68.200},
        {rdmtAluminium, 171.01, na},    {rdmtInconel, 600, 82.183}, {rdmtInconel, 600.01, na},
        {rdmtNickel, 400.01, na},       {rdmtSilver, 121.01, na},   {rdmtMonel, 482.01, na},
        {rdmtHastelloyC, 538.01, na},   {rdmtSteel, na, na},
    };
    for (const Case& c : cases) {
        const Extended f = tRuptureDiscs::CalculateRelativeBurstPressure(c.Material, c.t);
        if (IsNA(c.Relative))
            EXPECT_TRUE(IsNA(f)) << "material " << int(c.Material) << " at " << c.t;
        else
            ExpectValue(f, c.Relative, 5e-4, "relative burst pressure");
    }
    // Every material bursts near its 20 °C pressure at 20 °C.
    for (int m = rdmtSteel; m <= rdmtHastelloyC; ++m)
        ExpectValue(tRuptureDiscs::CalculateRelativeBurstPressure(tRDMatTDep(m), 20), 100, 3,
                    "near 100 % at 20 °C");
}

TEST(uRuptureDiscsBurstPressure, TheSecondBurstPressureScalesByMaterialAndDiscType) {
    struct Case {
        bool tDependence;
        tRDBasicType Type;
        double SpecBP2;
    };
    const double na = double(NA());
    const Case cases[] = {
        {true, rdbtF, 7.6476}, {true, rdbtR, 8.5885}, {true, rdbtG, na}, {false, rdbtF, na}};
    for (const Case& c : cases) {
        const Extended p = tRuptureDiscs::CalculateSpecBP2(c.tDependence, rdmtSteel, c.Type, 10,
                                                           20, 200);
        if (IsNA(c.SpecBP2))
            EXPECT_TRUE(IsNA(p)) << "type " << int(c.Type);
        else
            ExpectValue(p, c.SpecBP2, 5e-5, "SpecBP2");
    }
    // A temperature beyond the material's limit gives none.
    EXPECT_TRUE(IsNA(tRuptureDiscs::CalculateSpecBP2(true, rdmtSilver, rdbtF, 10, 20, 200)));
    EXPECT_TRUE(IsNA(tRuptureDiscs::CalculateSpecBP2(true, rdmtSteel, rdbtF, NA(), 20, 200)));
}

TEST(uRuptureDiscsBurstPressure, TheEngineCarriesTheSecondTemperatureIntoItsRangeAndRatio) {
    tRuptureDiscs rd;
    rd.SetNorm(svISO4126);
    rd.SetISORDType(ISOrdtRV); // reverse acting
    rd.SetRDMatTDep(rdmtSteel);
    rd.SetSpecBP(10);
    rd.SetISOPosTolerance(10);
    rd.SetISONegTolerance(10);
    rd.SettBurst(20);
    rd.SettBurst2(200);
    rd.Setpu(1);
    rd.SetpOperate(5);
    EXPECT_TRUE(IsNA(rd.GetSpecBP2())) << "without temperature dependence";
    EXPECT_TRUE(IsNA(rd.GetMinRatedBP2()));
    EXPECT_TRUE(IsNA(rd.GetOperatingRatio2()));

    rd.SettDependence(true);
    ExpectValue(rd.GetSpecBP2(), 8.5885, 5e-5, "reverse acting");
    const double p2 = double(rd.GetSpecBP2());
    ExpectValue(rd.GetMaxRatedBP2(), p2 * 1.1, 1e-12, "MaxRatedBP2");
    ExpectValue(rd.GetMinRatedBP2(), p2 * 0.9, 1e-12, "MinRatedBP2");
    ExpectValue(rd.GetOperatingRatio2(), 400 / (p2 * 0.9), 1e-9, "OperatingRatio2");

    // A new type and material reach the cached values.
    rd.SetISORDType(ISOrdtF);
    ExpectValue(rd.GetSpecBP2(), 7.6476, 5e-5, "forward acting");
    ExpectValue(rd.GetMinRatedBP2(), 7.6476 * 0.9, 5e-5, "MinRatedBP2 after the type");
    rd.SetISORDType(ISOrdtG);
    EXPECT_TRUE(IsNA(rd.GetSpecBP2())) << "graphite";
    EXPECT_TRUE(IsNA(rd.GetOperatingRatio2()));
}

} // namespace uRuptureDiscsBurstPressureTest
