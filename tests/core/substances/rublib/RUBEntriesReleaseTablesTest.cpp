// The library's entries against the verification tables of the releases it
// follows: IAPWS-95 (tables 7 and 8 of the revised release of 2018), the
// IAPWS 2008 viscosity (tables 4 and 5 of R12-08) and the IAPWS 2011 thermal
// conductivity (tables 4 and 5 of R15-11).
#include "tests/core/substances/rublib/Users3Library.h"

#include <gtest/gtest.h>

namespace {

class RUBEntries : public TUsers3Test {};

} // namespace

// Table 7: single-phase states, 9 digits.
TEST_F(RUBEntries, SinglePhaseStatesMatchTheRelease) {
    const struct {
        double T, rho, p, cv, w, s;
    } rows[] = {
        {300, 0.9965560e3, 0.992418352e-1, 0.413018112e1, 0.150151914e4, 0.393062643},
        {300, 0.1005308e4, 0.200022515e2, 0.406798347e1, 0.153492501e4, 0.387405401},
        {300, 0.1188202e4, 0.700004704e3, 0.346135580e1, 0.244357992e4, 0.132609616},
        {500, 0.4350000, 0.999679423e-1, 0.150817541e1, 0.548314253e3, 0.794488271e1},
        {500, 0.4532000e1, 0.999938125, 0.166991025e1, 0.535739001e3, 0.682502725e1},
        {500, 0.8380250e3, 0.100003858e2, 0.322106219e1, 0.127128441e4, 0.256690919e1},
        {500, 0.1084564e4, 0.700000405e3, 0.307437693e1, 0.241200877e4, 0.203237509e1},
        {647, 0.3580000e3, 0.220384756e2, 0.618315728e1, 0.252145078e3, 0.432092307e1},
        {900, 0.2410000, 0.100062559, 0.175890657e1, 0.724027147e3, 0.916653194e1},
        {900, 0.5261500e2, 0.200000690e2, 0.193510526e1, 0.698445674e3, 0.659070225e1},
        {900, 0.8707690e3, 0.700000006e3, 0.266422350e1, 0.201933608e4, 0.417223802e1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.T << " K, " << r.rho << " kg/m3");
        EXPECT_TRUE(AgreesWith(fLib.Pair("POTD", r.T, r.rho), r.p, 9));
        EXPECT_EQ(fLib.Code(), 0);
        EXPECT_TRUE(AgreesWith(fLib.Pair("CVOTD", r.T, r.rho), r.cv, 9));
        EXPECT_TRUE(AgreesWith(fLib.Pair("WOTD", r.T, r.rho), r.w, 9));
        EXPECT_TRUE(AgreesWith(fLib.Pair("SOTD", r.T, r.rho), r.s, 9));
    }
}

// Table 8: the phase equilibrium by equal pressure and Gibbs energy.
TEST_F(RUBEntries, SaturationStatesMatchTheRelease) {
    const struct {
        double T, ps, rhoL, rhoV, hL, hV, sL, sV;
    } rows[] = {
        {275, 0.698451167e-3, 0.999887406e3, 0.550664919e-2, 0.775972202e1, 0.250428995e4,
         0.283094670e-1, 0.910660121e1},
        {450, 0.932203564, 0.890341250e3, 0.481200360e1, 0.749161585e3, 0.277441078e4,
         0.210865845e1, 0.660921221e1},
        {625, 0.169082693e2, 0.567090385e3, 0.118290280e3, 0.168626976e4, 0.255071625e4,
         0.380194683e1, 0.518506121e1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.T << " K");
        EXPECT_TRUE(AgreesWith(fLib.One("PSATOT", r.T), r.ps, 9));
        EXPECT_TRUE(AgreesWith(fLib.One("DLOT", r.T), r.rhoL, 9));
        EXPECT_TRUE(AgreesWith(fLib.One("DVOT", r.T), r.rhoV, 9));
        EXPECT_TRUE(AgreesWith(fLib.One("HLOT", r.T), r.hL, 9));
        EXPECT_TRUE(AgreesWith(fLib.One("HVOT", r.T), r.hV, 9));
        // The saturated phases are states of their own at (T, rho).
        EXPECT_TRUE(AgreesWith(fLib.Pair("SOTD", r.T, fLib.One("DLOT", r.T)), r.sL, 9));
        EXPECT_TRUE(AgreesWith(fLib.Pair("SOTD", r.T, fLib.One("DVOT", r.T)), r.sV, 9));
        // Back from the pressure to the same line.
        EXPECT_TRUE(AgreesWith(fLib.One("TSATOP", r.ps), r.T, 9));
        EXPECT_TRUE(AgreesWith(fLib.One("DLOP", r.ps), r.rhoL, 9));
        EXPECT_TRUE(AgreesWith(fLib.One("DVOP", r.ps), r.rhoV, 9));
        EXPECT_TRUE(AgreesWith(fLib.One("TSATOD", r.rhoV), r.T, 9));
        // The saturated liquid is densest near 277 K: below it its density
        // gives the temperature above.
        const double TL = fLib.One("TSATOD", r.rhoL);
        if (r.T > 280)
            EXPECT_TRUE(AgreesWith(TL, r.T, 9));
        else
            EXPECT_GT(TL, 277.2);
        EXPECT_TRUE(AgreesWith(fLib.One("DLOT", TL), r.rhoL, 9));
    }
}

// R12-08, tables 4 and 5 (the latter near the critical point, with the
// critical enhancement), in 1e-6 Pa s.
TEST_F(RUBEntries, ViscosityMatchesTheRelease) {
    const struct {
        double T, rho, mu;
        int digits;
    } rows[] = {
        {298.15, 998, 889.735100, 9},  {298.15, 1200, 1437.649467, 10},
        {373.15, 1000, 307.883622, 9}, {433.15, 1, 14.538324, 8},
        {433.15, 1000, 217.685358, 9}, {873.15, 1, 32.619287, 8},
        {873.15, 100, 35.802262, 8},   {873.15, 600, 77.430195, 8},
        {1173.15, 1, 44.217245, 8},    {1173.15, 100, 47.640433, 8},
        {1173.15, 400, 64.154608, 8},  {647.35, 122, 25.520677, 8},
        {647.35, 222, 31.337589, 8},   {647.35, 272, 36.228143, 8},
        {647.35, 322, 42.961579, 8},   {647.35, 372, 45.688204, 8},
        {647.35, 422, 49.436256, 8},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.T << " K, " << r.rho << " kg/m3");
        EXPECT_TRUE(AgreesWith(fLib.Pair("VISOTD", r.T, r.rho), r.mu * 1e-6, r.digits));
        EXPECT_EQ(fLib.Code(), 0);
        EXPECT_TRUE(AgreesWith(fLib.Pair("VKIOTD", r.T, r.rho), r.mu * 1e-6 / r.rho, r.digits));
    }
    EXPECT_EQ(fLib.Integer("IVISCALC"), 1);
}

// R15-11, tables 4 and 5, in 1e-3 W/(m K); the dilute gas at a density too
// small to count.
TEST_F(RUBEntries, ThermalConductivityMatchesTheRelease) {
    const struct {
        double T, rho, lambda;
    } rows[] = {
        {298.15, 1e-9, 18.4341883}, {298.15, 998, 607.712868}, {298.15, 1200, 799.038144},
        {873.15, 1e-9, 79.1034659}, {647.35, 1, 51.9298924},   {647.35, 122, 130.922885},
        {647.35, 222, 367.787459},  {647.35, 272, 757.959776}, {647.35, 322, 1443.75556},
        {647.35, 372, 650.319402},  {647.35, 422, 448.883487}, {647.35, 750, 600.961346},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.T << " K, " << r.rho << " kg/m3");
        EXPECT_TRUE(AgreesWith(fLib.Pair("TCONOTD", r.T, r.rho), r.lambda * 1e-3, 9));
        EXPECT_EQ(fLib.Code(), 0);
    }
    EXPECT_EQ(fLib.Integer("ITCONCALC"), 1);
    // Prandtl number from the three.
    const double T = 298.15, rho = 998;
    EXPECT_NEAR(fLib.Pair("PRNOTD", T, rho),
                fLib.Pair("VISOTD", T, rho) * fLib.Pair("CPOTD", T, rho) * 1000 /
                    fLib.Pair("TCONOTD", T, rho),
                1e-12);
}

TEST_F(RUBEntries, ConstantsOfWater) {
    EXPECT_EQ(fLib.Constant("TCRIT"), 647.096);
    EXPECT_EQ(fLib.Constant("PCRIT"), 22.064);
    EXPECT_EQ(fLib.Constant("DCRIT"), 322);
    EXPECT_EQ(fLib.Constant("TTRIPEL"), 273.16);
    EXPECT_EQ(fLib.Constant("SUBSTMOLM"), 18.015268);
    // The highest saturated-vapour enthalpy, 2803.17 kJ/kg at 508.49 K.
    const double hmax = fLib.Constant("HHMAXOUT");
    EXPECT_EQ(fLib.Code(), 0);
    EXPECT_TRUE(AgreesWith(hmax, 2803.17, 6, 0));
    EXPECT_NEAR(fLib.One("HVOT", 508.49), hmax, 1e-5);
    EXPECT_LT(fLib.One("HVOT", 507.49), hmax);
    EXPECT_LT(fLib.One("HVOT", 509.49), hmax);
}

// R1-76(2014), table 1, in mN/m; none above the critical temperature and
// none far below the triple point.
TEST_F(RUBEntries, SurfaceTensionMatchesTheRelease) {
    const struct {
        double t, sigma;
    } rows[] = {{0.01, 75.65}, {25, 71.97}, {100, 58.91}, {200, 37.67}, {300, 14.36}, {370, 0.39}};
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.t << " °C");
        EXPECT_NEAR(fLib.One("SIGMAOT", r.t + 273.15) * 1e3, r.sigma, 0.005);
        EXPECT_EQ(fLib.Code(), 0);
    }
    EXPECT_EQ(fLib.One("SIGMAOT", 647.096), 0);
    for (const double T : {650.0, 200.0}) {
        EXPECT_EQ(fLib.One("SIGMAOT", T), -9999) << T;
        EXPECT_EQ(fLib.Code(), 0) << T;
    }
}
