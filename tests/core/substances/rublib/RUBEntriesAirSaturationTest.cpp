// The saturation line of air as a pseudo-pure fluid: the dew line of the
// vapour entries and the bubble line of the liquid entries from the paper's
// ancillary equations, the saturated densities the equation's roots there,
// and no state of temperature and pressure between the two lines.
#include "tests/core/substances/rublib/Users3Library.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace RUBEntriesAirSaturationTest {

namespace {

constexpr double cNa = TRUBLibrary::cNa;
constexpr double cTop = 132.6312; // K, the maxcondentherm, where both lines end

class RUBEntriesAirSaturation : public TLuftTest {};

} // namespace

// Of the paper: at 1 atm the dew point 81.720 K and the bubble point 78.903
// K; at 100 K the dew pressure 0.56742 MPa. 0.6 MPa at 100 K lies between
// the dew and the bubble pressure.
TEST_F(RUBEntriesAirSaturation, DewAndBubblePointsOfThePaper) {
    EXPECT_TRUE(AgreesWith(fLib.One("TSATOP", 0.101325), 81.720, 5));
    EXPECT_TRUE(AgreesWith(fLib.One("PSATOT", 100), 0.56742, 5));
    // The liquid entries lie on the bubble line: DLOP's density at 1 atm
    // has that pressure at 78.903 K (where the liquid's pressure rises 1.8
    // MPa/K, the printed temperature's rounding is 1e-4 MPa).
    const double liquid = fLib.One("DLOP", 0.101325);
    const double bubble = fLib.Pair("TODP", liquid, 0.101325);
    EXPECT_TRUE(AgreesWith(bubble, 78.903, 5));
    EXPECT_NEAR(fLib.Pair("POTD", bubble, liquid), 0.101325, 1e-12);
    EXPECT_NEAR(fLib.Pair("POTD", 78.903, liquid), 0.101325, 1e-4);
    EXPECT_EQ(fLib.Code(), 0);
    EXPECT_EQ(fLib.Pair("DOTP", 100, 0.6), cNa);
    EXPECT_EQ(fLib.Code(), 0);
    EXPECT_EQ(fLib.Pair("SOTP", 100, 0.6), cNa);
}

// Along the dome the saturated liquid is the equation's root at the bubble
// pressure, above the dew pressure of the vapour's root; both lines meet at
// the top, and each pressure's dew point is the temperature of PSATOT.
TEST_F(RUBEntriesAirSaturation, BubbleAboveDewUpToTheTop) {
    double lastBubble = 0, lastDew = 0;
    for (double T = 59.75; T < cTop; T += T < 130 ? 0.7 : 0.05) {
        SCOPED_TRACE(T);
        const double rhoL = fLib.One("DLOT", T), rhoV = fLib.One("DVOT", T);
        const double pDew = fLib.One("PSATOT", T), pBubble = fLib.Pair("POTD", T, rhoL);
        ASSERT_EQ(fLib.Code(), 0);
        EXPECT_GT(rhoL, rhoV);
        EXPECT_NEAR(fLib.Pair("POTD", T, rhoV), pDew, 1e-12 * pDew);
        EXPECT_GT(pBubble, pDew);
        EXPECT_GT(pDew, lastDew);
        // The bubble line rises up to its highest pressure, 0.03 K below the top.
        if (T < cTop - 0.05) {
            EXPECT_GT(pBubble, lastBubble);
        }
        lastBubble = pBubble, lastDew = pDew;
        // Both saturated states are single-phase, the liquid's isotherm rising.
        EXPECT_EQ(fLib.Pair("XOTD", T, rhoL), 0);
        EXPECT_EQ(fLib.Pair("XOTD", T, rhoV), 1);
        EXPECT_GT(fLib.Pair("DPDDOTD", T, rhoL), 0);
        EXPECT_NEAR(fLib.One("TSATOP", pDew), T, 1e-9 * T);
        EXPECT_NEAR(fLib.One("DVOP", pDew), rhoV, 1e-9 * rhoV);
        // The enthalpies of the saturated phases.
        EXPECT_NEAR(fLib.One("HLOT", T), fLib.Pair("HOTD", T, rhoL), 1e-12);
        EXPECT_NEAR(fLib.One("HVOT", T), fLib.Pair("HOTD", T, rhoV), 1e-12);
        EXPECT_NEAR(fLib.One("WLOT", T), fLib.Pair("WOTD", T, rhoL), 1e-9);
    }
    // At the top the lines end in one state at the reducing pressure.
    EXPECT_NEAR(fLib.One("PSATOT", cTop), 3.78502, 1e-12);
    EXPECT_EQ(fLib.One("DLOT", cTop), fLib.One("DVOT", cTop));
    EXPECT_EQ(fLib.One("PSATOT", cTop + 0.001), cNa);
    EXPECT_EQ(fLib.Code(), -10001);
}

// (T, p) just above the bubble pressure is liquid, just below the dew
// pressure vapour, and between the two no state.
TEST_F(RUBEntriesAirSaturation, TemperatureAndPressureBetweenTheLines) {
    for (double T : {60.0, 80.0, 100.0, 120.0, 130.0, 132.0}) {
        SCOPED_TRACE(T);
        const double rhoL = fLib.One("DLOT", T), rhoV = fLib.One("DVOT", T);
        const double pBubble = fLib.Pair("POTD", T, rhoL), pDew = fLib.One("PSATOT", T);
        EXPECT_NEAR(fLib.Pair("DOTP", T, pBubble), rhoL, 1e-9 * rhoL);
        EXPECT_GT(fLib.Pair("DOTP", T, pBubble * 1.001), rhoL);
        EXPECT_NEAR(fLib.Pair("DOTP", T, pDew), rhoV, 1e-9 * rhoV);
        EXPECT_LT(fLib.Pair("DOTP", T, pDew * 0.999), rhoV);
        for (double u : {0.001, 0.5, 0.999}) {
            EXPECT_EQ(fLib.Pair("DOTP", T, pDew + u * (pBubble - pDew)), cNa) << u;
            EXPECT_EQ(fLib.Code(), 0);
        }
    }
}

// The liquid and the vapour of one pressure: the bubble point's liquid at its
// temperature, the dew point's vapour at its own, and the density of a
// saturated phase back to its temperature.
TEST_F(RUBEntriesAirSaturation, SaturatedPhasesOfAPressure) {
    for (double p : {0.006, 0.05, 0.101325, 0.5, 1.0, 2.0, 3.0, 3.7, 3.78}) {
        SCOPED_TRACE(p);
        const double rhoL = fLib.One("DLOP", p), rhoV = fLib.One("DVOP", p);
        const double Tdew = fLib.One("TSATOP", p), Tbubble = fLib.Pair("TODP", rhoL, p);
        ASSERT_EQ(fLib.Code(), 0);
        EXPECT_LT(Tbubble, Tdew);
        EXPECT_NEAR(fLib.One("DLOT", Tbubble), rhoL, 1e-9 * rhoL);
        EXPECT_NEAR(fLib.One("DVOT", Tdew), rhoV, 1e-9 * rhoV);
        EXPECT_NEAR(fLib.One("TSATOD", rhoL), Tbubble, 1e-8);
        EXPECT_NEAR(fLib.One("TSATOD", rhoV), Tdew, 1e-8);
    }
    // Below the bubble pressure at 59.75 K (5.26 kPa) a pressure has its dew
    // point but no bubble point in the range, below the dew pressure there
    // (2.43 kPa) neither; above the top of the dome neither.
    EXPECT_NEAR(fLib.One("PSATOT", fLib.One("TSATOP", 0.004)), 0.004, 1e-15);
    EXPECT_EQ(fLib.One("DLOP", 0.004), cNa);
    EXPECT_EQ(fLib.Code(), -10001);
    EXPECT_EQ(fLib.One("TSATOP", 0.002), cNa);
    EXPECT_EQ(fLib.Code(), -10001);
    EXPECT_EQ(fLib.One("DLOP", 3.79), cNa);
    EXPECT_EQ(fLib.One("TSATOP", 3.79), cNa);
}

// The saturated phases of an enthalpy or an entropy: the bubble liquid's
// enthalpy rises up to the top, the dew vapour's peaks at the highest
// enthalpy of the library (near 107.4 K), with a colder root below it and the
// root of the Z entries above; the entropy of either phase gives its
// temperature back.
TEST_F(RUBEntriesAirSaturation, SaturationLineByEnthalpyAndEntropy) {
    const double hmax = fLib.Constant("HHMAXOUT");
    const double Tpeak = fLib.One("TSATVOH", hmax - 1e-9);
    EXPECT_NEAR(Tpeak, 107.43, 0.01);
    EXPECT_EQ(fLib.One("TSATVOH", hmax + 0.01), cNa);
    EXPECT_EQ(fLib.Code(), -10001);
    for (double T : {60.0, 65.0, 80.0, 100.0, 120.0, 128.0, 132.0, 132.6}) {
        SCOPED_TRACE(T);
        const double rhoL = fLib.One("DLOT", T), rhoV = fLib.One("DVOT", T);
        const double hL = fLib.One("HLOT", T), hV = fLib.One("HVOT", T);
        EXPECT_NEAR(fLib.One("TSATLOH", hL), T, 1e-9);
        EXPECT_NEAR(fLib.One("DLOH", hL), rhoL, 1e-10 * rhoL);
        EXPECT_EQ(fLib.One("DLOHZ", hL), cNa);
        EXPECT_EQ(fLib.Code(), 0);
        const bool colder = T < Tpeak;
        EXPECT_NEAR(fLib.One(colder ? "TSATVOH" : "TSATVOHZ", hV), T, 1e-9);
        EXPECT_NEAR(fLib.One(colder ? "DVOH" : "DVOHZ", hV), rhoV, 1e-10 * rhoV);
        // The other root of the same enthalpy lies on the other side of the peak.
        const double other = fLib.One(colder ? "TSATVOHZ" : "TSATVOH", hV);
        if (other != cNa) {
            EXPECT_TRUE(colder ? other > Tpeak : other < Tpeak) << other;
            EXPECT_NEAR(fLib.One("HVOT", other), hV, 1e-9);
        }
        EXPECT_NEAR(fLib.One("TSATOS", fLib.Pair("SOTD", T, rhoL)), T, 1e-9);
        EXPECT_NEAR(fLib.One("TSATOS", fLib.Pair("SOTD", T, rhoV)), T, 1e-9);
    }
}

TEST_F(RUBEntriesAirSaturation, ConstantsOfAir) {
    EXPECT_EQ(fLib.Constant("TCRIT"), 132.5306);
    EXPECT_EQ(fLib.Constant("PCRIT"), 3.786);
    EXPECT_NEAR(fLib.Constant("DCRIT"), 11.8308 * 28.96546, 1e-12);
    EXPECT_EQ(fLib.Constant("TTRIPEL"), 59.75);
    EXPECT_EQ(fLib.Constant("SUBSTMOLM"), 28.96546);
    // The highest enthalpy of the dew line, below its top.
    const double hmax = fLib.Constant("HHMAXOUT");
    EXPECT_EQ(fLib.Code(), 0);
    for (double T : {60.0, 90.0, 110.0, 125.0, 132.0})
        EXPECT_LE(fLib.One("HVOT", T), hmax) << T;
    EXPECT_NEAR(fLib.One("HVOT", fLib.One("TSATVOH", hmax - 1e-6)), hmax, 1e-5);
}

} // namespace RUBEntriesAirSaturationTest
