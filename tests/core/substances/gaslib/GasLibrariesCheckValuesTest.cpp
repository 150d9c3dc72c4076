// Both natural-gas libraries reproduce the check values that AGA Report
// No. 8 (2017) publishes with its equations: the reference mixture of 21
// components at 400 K and 50 MPa, Part 1 for DETAIL and Part 2 for
// GERG-2008, converted from the report's molar units with the report's own
// molar mass of the mixture.
#include "tests/core/substances/gaslib/GasLibraries.h"

#include <gtest/gtest.h>

namespace {

constexpr double cT = 400, cP = 50; // K, MPa
constexpr double cRelative = 1e-9;

// One set of published values: molar mass (g/mol), molar density
// (mol/dm³), Z, h (J/mol), s (J/(mol K)), cp (J/(mol K)), w (m/s), kappa,
// and the gas constant of the equation.
struct tCheckValues {
    double M, D, Z, H, S, Cp, W, Kappa, R;
};
// AGA Report No. 8 Part 1 (2017), the DETAIL check values.
constexpr tCheckValues cDetail{20.54333051,       12.80792403648801, 1.173801364147326,
                               1164.699096269404, -38.54882684677111, 58.54617672380667,
                               712.6393684057903, 2.672509225184606, 8.31451};
// AGA Report No. 8 Part 2 (2017), the GERG-2008 check values.
constexpr tCheckValues cGerg{20.5427445016,      12.79828626082062, 1.174690666383717,
                             1160.280160510973,  -38.57590392409089, 58.45522051000366,
                             714.4248840596024,  2.683820255058032, 8.314472};

} // namespace

TEST(GasLibrariesCheckValues, Aga8DetailGivesTheReportsValuesOfTheReferenceMixture) {
    TAga8Library lib;
    ASSERT_TRUE(lib.Loaded());
    const tProgramFractions x = ReferenceMixture();
    const tCheckValues& c = cDetail;
    EXPECT_TRUE(Within(lib.X("XMOLX", x), c.M, cRelative));
    const double rho = lib.TP("DOX", cT, cP, x);
    EXPECT_TRUE(Within(rho, c.D * c.M, cRelative));
    // The engine takes Z from the density: p M / (rho R T).
    EXPECT_TRUE(Within(cP * 1000 * c.M / (rho * c.R * cT), c.Z, cRelative));
    EXPECT_TRUE(Within(lib.TP("HOX", cT, cP, x), c.H / c.M, cRelative));
    EXPECT_TRUE(Within(lib.TP("SOX", cT, cP, x), c.S / c.M, cRelative));
    EXPECT_TRUE(Within(lib.TP("CPOX", cT, cP, x), c.Cp / c.M, cRelative));
    EXPECT_TRUE(Within(lib.TP("WOX", cT, cP, x), c.W, cRelative));
    EXPECT_TRUE(Within(lib.TP("CAPOX", cT, cP, x), c.Kappa, cRelative));
    // The report's further values: cv, the Joule-Thomson coefficient
    // (K/kPa there, K/bar here), dp/dT (kPa/K there, bar/K here) and dp/drho.
    EXPECT_TRUE(Within(lib.TP("CVOX", cT, cP, x), 39.12076154430332 / c.M, cRelative));
    EXPECT_TRUE(Within(lib.TP("RJTOX", cT, cP, x), 7.432969304794577E-05 * 100, 1e-8));
    EXPECT_TRUE(Within(lib.TP("DPDTOX", cT, cP, x), 235.6641493068212 / 100, cRelative));
    EXPECT_TRUE(Within(lib.TP("DPDDOX", cT, cP, x), 6971.387690924090 / c.M / 100, cRelative));
    EXPECT_TRUE(Within(lib.TP("GOX", cT, cP, x), 16584.22983497785 / c.M, cRelative));
    EXPECT_TRUE(Within(lib.TP("UOX", cT, cP, x), -2739.134175817231 / c.M, cRelative));
}

TEST(GasLibrariesCheckValues, Gerg2008GivesTheReportsValuesOfTheReferenceMixture) {
    TGergLibrary lib;
    ASSERT_TRUE(lib.Loaded());
    const tProgramFractions x = ReferenceMixture();
    const tCheckValues& c = cGerg;
    EXPECT_TRUE(Within(lib.M(x), c.M, cRelative));
    // Each root kind finds the one root of this supercritical state.
    for (int32_t root : {0, 1, 2}) {
        SCOPED_TRACE(root);
        EXPECT_TRUE(Within(lib.TP("DOTPX", cT, cP, x, root), c.D * c.M, cRelative));
        EXPECT_TRUE(Within(lib.TP("ZOTPX", cT, cP, x, root), c.Z, cRelative));
        EXPECT_TRUE(Within(lib.TP("HOTPX", cT, cP, x, root), c.H / c.M, cRelative));
        EXPECT_TRUE(Within(lib.TP("SOTPX", cT, cP, x, root), c.S / c.M, cRelative));
        EXPECT_TRUE(Within(lib.TP("CPOTPX", cT, cP, x, root), c.Cp / c.M, cRelative));
        EXPECT_TRUE(Within(lib.W(cT, cP, x, root), c.W, cRelative));
        EXPECT_TRUE(Within(lib.TP("CAPOTPX", cT, cP, x, root), c.Kappa, cRelative));
    }
    // The flash finds one phase and gives the same values in its vector.
    const TGergLibrary::tFlash f = lib.Flash(cT, cP, x);
    EXPECT_EQ(f.Frac, 1);
    EXPECT_TRUE(Within(f.All[2], c.Z, cRelative));
    EXPECT_TRUE(Within(f.All[4], c.D * c.M, cRelative));
    EXPECT_TRUE(Within(f.All[5], c.H / c.M, cRelative));
    EXPECT_TRUE(Within(f.All[6], c.S / c.M, cRelative));
    EXPECT_TRUE(Within(f.All[8], c.Cp / c.M, cRelative));
    EXPECT_TRUE(Within(f.All[9], 39.02948218156372 / c.M, cRelative));
    EXPECT_TRUE(Within(f.All[10], c.W, cRelative));
    EXPECT_TRUE(Within(f.All[11], c.Kappa, cRelative));
    EXPECT_TRUE(Within(f.All[12], 7.155629581480913E-05 * 100, 1e-8));
    EXPECT_TRUE(Within(f.All[13], 235.9832292593096 / 100, cRelative));
    EXPECT_TRUE(Within(f.All[15], 7000.694030193327 / c.M / 100, cRelative));
    EXPECT_TRUE(Within(f.All[7], -2746.492901212530 / c.M, cRelative));
    EXPECT_TRUE(Within(f.All[16], 16590.64173014733 / c.M, cRelative));
    EXPECT_TRUE(Within(f.H, c.H / c.M, cRelative));
    EXPECT_TRUE(Within(f.V, 1 / (c.D * c.M), cRelative));
}

// A state is the same whatever was computed before it: the libraries keep
// the last state per thread, and a cached answer must equal a fresh one.
TEST(GasLibrariesCheckValues, AValueIsTheSameFreshAndAfterOtherStates) {
    TAga8Library aga;
    TGergLibrary gerg;
    ASSERT_TRUE(aga.Loaded());
    ASSERT_TRUE(gerg.Loaded());
    const tProgramFractions ref = ReferenceMixture(), pipe = PipelineGas();
    const double a0 = aga.TP("HOX", cT, cP, ref);
    const double g0 = gerg.TP("HOTPX", cT, cP, ref);
    for (double T : {250.0, 300.0, 350.0}) {
        aga.TP("DOX", T, 5, pipe);
        gerg.TP("DOTPX", T, 5, pipe);
        gerg.Flash(T, 5, pipe);
    }
    EXPECT_EQ(aga.TP("HOX", cT, cP, ref), a0);
    EXPECT_EQ(gerg.TP("HOTPX", cT, cP, ref), g0);
}
