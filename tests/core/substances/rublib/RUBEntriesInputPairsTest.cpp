// The state from every input pair the library takes: round trips from
// (T, rho) over liquid, vapour, supercritical and wet states, the lever rule
// in the dome, the second roots of the entries ending in Z, the saturation
// line by enthalpy and entropy, and pressure with enthalpy or entropy
// against python3-iapws (table and script: tests/data/rublib,
// MakeWaterPairsTable.py here).
#include "tests/core/substances/rublib/Users3Library.h"

#include <gtest/gtest.h>
#include <map>
#include <thread>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace RUBEntriesInputPairsTest {

namespace {

constexpr double cTc = 647.096, cNa = TUsers3::cNa;

class RUBEntriesInputPairs : public TUsers3Test {
protected:
    struct tState {
        const char* Kind;
        double T, Rho;
    };

    // About 300 states: liquid, vapour, supercritical, wet, near the triple
    // point and within 1 K of Tc. Near the triple point the liquid stays
    // below 1 MPa: colder than 277 K water is densest at a pressure of tens
    // of MPa, and an entropy of a state above that pressure is the third
    // root of its isotherm, which neither DOTS nor DOTSZ gives.
    std::vector<tState> States() {
        std::vector<tState> states;
        auto unit = [](int i, double a) { return std::fmod(i * a, 1.0); };
        for (int i = 0; i < 60; ++i) {
            const double T = 275 + 365 * unit(i, 0.618034), ps = fLib.One("PSATOT", T);
            const double p = ps * 1.02 * std::pow(100 / (ps * 1.02), unit(i, 0.414214));
            states.push_back({"liquid", T, fLib.Pair("DOTP", T, p)});
        }
        for (int i = 0; i < 60; ++i) {
            const double T = 300 + 970 * unit(i, 0.618034);
            const double hi = T < cTc ? fLib.One("PSATOT", T) * 0.98 : 30;
            const double p = 1e-4 * std::pow(hi / 1e-4, unit(i, 0.414214));
            states.push_back({"vapour", T, fLib.Pair("DOTP", T, p)});
        }
        for (int i = 0; i < 50; ++i) {
            const double T = 648 + 620 * unit(i, 0.618034);
            const double p = 22.1 * std::pow(900 / 22.1, unit(i, 0.414214));
            states.push_back({"supercritical", T, fLib.Pair("DOTP", T, p)});
        }
        for (int i = 0; i < 60; ++i) {
            const double T = 274 + 372 * unit(i, 0.618034), x = 0.005 + 0.99 * unit(i, 0.414214);
            states.push_back({"wet", T, fLib.Pair("DOTX", T, x)});
        }
        for (int i = 0; i < 30; ++i) {
            const double T = 273.16 + 0.5 * unit(i, 0.618034), u = unit(i, 0.414214);
            const double ps = fLib.One("PSATOT", T);
            if (i % 3 == 0)
                states.push_back(
                    {"triple liquid", T, fLib.Pair("DOTP", T, ps * 1.02 + (1 - ps * 1.02) * u)});
            else if (i % 3 == 1)
                states.push_back({"triple vapour", T, fLib.Pair("DOTP", T, ps * (0.1 + 0.8 * u))});
            else
                states.push_back({"triple wet", T, fLib.Pair("DOTX", T, 0.01 + 0.98 * u)});
        }
        for (int i = 0; i < 40; ++i) {
            const double T = cTc - 1 + 2 * unit(i, 0.618034);
            states.push_back({"critical", T, 150 + 400 * unit(i, 0.414214)});
        }
        return states;
    }

    // Exactly one of the two entries gives Expected; the other gives no
    // value or another root with the same input.
    ::testing::AssertionResult OneOfTwoRoots(const char* First, const char* Second, double A,
                                             double B, double Expected, double Tolerance,
                                             const char* Check, bool ByDensity) {
        const double first = fLib.Pair(First, A, B), second = fLib.Pair(Second, A, B);
        const bool isFirst = std::fabs(first - Expected) <= Tolerance;
        const bool isSecond = std::fabs(second - Expected) <= Tolerance;
        if (isFirst == isSecond)
            return ::testing::AssertionFailure() << First << " " << first << ", " << Second << " "
                                                 << second << ", expected " << Expected;
        const double other = isFirst ? second : first;
        if (other == cNa) return ::testing::AssertionSuccess();
        // The other root has the same input.
        const double again = ByDensity ? fLib.Pair(Check, A, other) : fLib.Pair(Check, other, A);
        if (std::fabs(again - B) <= 1e-9 * (1 + std::fabs(B))) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the other root " << other << " gives " << again;
    }
};

} // namespace

TEST_F(RUBEntriesInputPairs, EveryPairGivesTheStateBack) {
    const std::vector<tState> states = States();
    ASSERT_GE(states.size(), 290u);
    std::map<std::string, int> kinds;
    for (const tState& st : states) {
        const double T = st.T, rho = st.Rho;
        SCOPED_TRACE(::testing::Message() << st.Kind << " " << T << " K, " << rho << " kg/m3");
        ASSERT_GT(rho, 0);
        ++kinds[st.Kind];
        const double p = fLib.Pair("POTD", T, rho), h = fLib.Pair("HOTD", T, rho),
                     s = fLib.Pair("SOTD", T, rho), x = fLib.Pair("XOTD", T, rho);
        const bool wet = x > 0 && x < 1;
        const double dT = 1e-7, dRho = 1e-8 * rho;
        // Temperature and density of the pairs with neither.
        EXPECT_NEAR(fLib.Pair("TOPH", p, h), T, dT);
        EXPECT_NEAR(fLib.Pair("DOPH", p, h), rho, dRho);
        EXPECT_NEAR(fLib.Pair("TOPS", p, s), T, dT);
        EXPECT_NEAR(fLib.Pair("DOPS", p, s), rho, dRho);
        EXPECT_NEAR(fLib.Pair("TOHS", h, s), T, dT);
        EXPECT_NEAR(fLib.Pair("DOHS", h, s), rho, dRho);
        // Temperature of a density, density of a temperature.
        EXPECT_NEAR(fLib.Pair("TODS", rho, s), T, dT);
        EXPECT_NEAR(fLib.Pair("TODH", rho, h), T, dT);
        EXPECT_TRUE(OneOfTwoRoots("TODP", "TODPZ", rho, p, T, dT, "POTD", false));
        EXPECT_TRUE(OneOfTwoRoots("DOTH", "DOTHZ", T, h, rho, dRho, "HOTD", true));
        EXPECT_TRUE(OneOfTwoRoots("DOTS", "DOTSZ", T, s, rho, dRho, "SOTD", true));
        EXPECT_EQ(fLib.Code(), 0);
        if (wet) {
            EXPECT_NEAR(fLib.Pair("DOTX", T, x), rho, dRho);
            EXPECT_NEAR(fLib.Pair("DOPX", p, 100 * x), rho, dRho);
            EXPECT_NEAR(fLib.Pair("XOTH", T, h), x, 1e-9);
        } else {
            EXPECT_NEAR(fLib.Pair("DOTP", T, p), rho, dRho);
            EXPECT_NEAR(fLib.Pair("SOTP", T, p), s, 1e-10 * (1 + std::fabs(s)));
        }
    }
    for (const char* kind : {"liquid", "vapour", "supercritical", "wet", "critical"})
        EXPECT_GE(kinds[kind], 40) << kind;
}

// The properties of the state a pair found need no search of their own: the
// state is the thread's last point.
TEST_F(RUBEntriesInputPairs, StateOfAPairHasItsProperties) {
    const double T = fLib.Pair("TOPH", 5, 3000), rho = fLib.Pair("DOPH", 5, 3000);
    EXPECT_NEAR(fLib.Pair("HOTD", T, rho), 3000, 1e-9);
    EXPECT_NEAR(fLib.Pair("POTD", T, rho), 5, 1e-12);
    EXPECT_GT(fLib.Pair("CPOTD", T, rho), 2);
}

// In the dome the state is the lever-rule mixture of the saturated phases.
TEST_F(RUBEntriesInputPairs, StatesInTheDomeFollowTheLeverRule) {
    const double rhoL = fLib.One("DLOP", 1), rhoV = fLib.One("DVOP", 1);
    EXPECT_NEAR(fLib.Pair("DOPX", 1, 50), 1 / (0.5 / rhoL + 0.5 / rhoV), 1e-12 * rhoV);
    const double rhoLT = fLib.One("DLOT", 450), rhoVT = fLib.One("DVOT", 450);
    EXPECT_NEAR(fLib.Pair("DOTX", 450, 0.5), 1 / (0.5 / rhoLT + 0.5 / rhoVT), 1e-12 * rhoVT);
    const double Ts = fLib.One("TSATOP", 1);
    const double hL = fLib.Pair("HOTD", Ts, rhoL), hV = fLib.Pair("HOTD", Ts, rhoV);
    const double sL = fLib.Pair("SOTD", Ts, rhoL), sV = fLib.Pair("SOTD", Ts, rhoV);
    for (double x : {0.0, 0.2, 0.7, 1.0}) {
        SCOPED_TRACE(x);
        const double h = hL + x * (hV - hL), s = sL + x * (sV - sL);
        EXPECT_EQ(fLib.Pair("TOPH", 1, h), Ts);
        EXPECT_EQ(fLib.Pair("TOPS", 1, s), Ts);
        const double mixture = 1 / ((1 - x) / rhoL + x / rhoV);
        EXPECT_NEAR(fLib.Pair("DOPH", 1, h), mixture, 1e-10 * mixture);
        EXPECT_NEAR(fLib.Pair("DOPS", 1, s), mixture, 1e-10 * mixture);
        EXPECT_NEAR(fLib.Pair("DOHS", h, s), mixture, 1e-8 * mixture);
    }
    // Above the pressure where IF97's region 3 begins the dome is found too.
    const double rhoL20 = fLib.One("DLOP", 20), rhoV20 = fLib.One("DVOP", 20);
    const double Ts20 = fLib.One("TSATOP", 20);
    const double s20 = (fLib.Pair("SOTD", Ts20, rhoL20) + fLib.Pair("SOTD", Ts20, rhoV20)) / 2;
    EXPECT_EQ(fLib.Pair("TOPS", 20, s20), Ts20);
    EXPECT_NEAR(fLib.Pair("XOTD", Ts20, fLib.Pair("DOPS", 20, s20)), 0.5, 1e-9);
    // The vapour fraction of a temperature and an enthalpy outside the dome.
    EXPECT_EQ(fLib.Pair("XOTH", 600, 1480), 0); // compressed liquid, below h' = 1505.4
    EXPECT_EQ(fLib.Pair("XOTH", 600, 3000), 1);
    EXPECT_EQ(fLib.Pair("XOTH", 700, 3000), cNa);
    EXPECT_EQ(fLib.Code(), 0);
    // At 400 K no state has 300 kJ/kg: the liquid's enthalpy rises from h'.
    EXPECT_EQ(fLib.Pair("XOTH", 400, 300), cNa);
    EXPECT_EQ(fLib.Code(), -10001);
}

// Water is densest near 4 °C, so at one pressure a density below the
// highest has a colder and a warmer temperature; along an isotherm the
// enthalpy falls to a lowest value and rises again.
TEST_F(RUBEntriesInputPairs, SecondRoots) {
    EXPECT_NEAR(fLib.Pair("TODP", 999.943, 0.101325), 279.15, 0.005);
    EXPECT_NEAR(fLib.Pair("TODPZ", 999.943, 0.101325), 275.15, 0.005);
    // One root only: the Z entry has none, which is no error.
    // python3-iapws gives 990.0000000000 kg/m3 at this temperature and 1 MPa.
    EXPECT_NEAR(fLib.Pair("TODP", 990, 1), 319.5790435, 1e-6);
    EXPECT_EQ(fLib.Pair("TODPZ", 990, 1), cNa);
    EXPECT_EQ(fLib.Code(), 0);
    // 300 K and 200 kJ/kg: wet steam, and liquid compressed to about 90 MPa.
    const double wet = fLib.Pair("DOTH", 300, 200), dense = fLib.Pair("DOTHZ", 300, 200);
    EXPECT_GT(fLib.Pair("XOTD", 300, wet), 0.03);
    EXPECT_GT(dense, 1000);
    EXPECT_NEAR(fLib.Pair("HOTD", 300, dense), 200, 1e-9);
    EXPECT_GT(fLib.Pair("POTD", 300, dense), 50);
    // Steam at 500 K has one root.
    EXPECT_GT(fLib.Pair("DOTH", 500, 2800), 0);
    EXPECT_EQ(fLib.Pair("DOTHZ", 500, 2800), cNa);
    EXPECT_EQ(fLib.Code(), 0);
}

TEST_F(RUBEntriesInputPairs, SaturationLineByEnthalpyAndEntropy) {
    // The vapour's enthalpy peaks at 2803.17 kJ/kg near 508.5 K and falls to
    // about 2084 kJ/kg at Tc.
    EXPECT_NEAR(fLib.One("TSATVOH", 2750), 426.59, 0.005);
    EXPECT_NEAR(fLib.One("TSATVOHZ", 2750), 572.96, 0.005);
    EXPECT_EQ(fLib.One("TSATVOH", 2300), cNa);
    EXPECT_EQ(fLib.Code(), 0);
    const double hot = fLib.One("TSATVOHZ", 2300);
    EXPECT_GT(hot, 630);
    EXPECT_LT(hot, cTc);
    EXPECT_NEAR(fLib.One("HVOT", hot), 2300, 1e-6);
    EXPECT_EQ(fLib.One("TSATVOH", 2810), cNa);
    EXPECT_EQ(fLib.Code(), -10001);
    for (double T : {280.0, 400.0, 520.0, 640.0}) {
        SCOPED_TRACE(T);
        const double rhoL = fLib.One("DLOT", T), rhoV = fLib.One("DVOT", T);
        const double hL = fLib.One("HLOT", T), hV = fLib.One("HVOT", T);
        EXPECT_NEAR(fLib.One("TSATLOH", hL), T, 1e-8);
        EXPECT_NEAR(fLib.One("DLOH", hL), rhoL, 1e-9 * rhoL);
        // The liquid's enthalpy rises up to Tc: no second root.
        EXPECT_EQ(fLib.One("DLOHZ", hL), cNa);
        EXPECT_EQ(fLib.Code(), 0);
        const char* vapour = T < 508.49 ? "DVOH" : "DVOHZ";
        EXPECT_NEAR(fLib.One(vapour, hV), rhoV, 1e-8 * rhoV);
        EXPECT_NEAR(fLib.One(T < 508.49 ? "TSATVOH" : "TSATVOHZ", hV), T, 1e-8);
        // The entropy of either saturated phase.
        EXPECT_NEAR(fLib.One("TSATOS", fLib.Pair("SOTD", T, rhoL)), T, 1e-8);
        EXPECT_NEAR(fLib.One("TSATOS", fLib.Pair("SOTD", T, rhoV)), T, 1e-8);
    }
    EXPECT_EQ(fLib.One("TSATOS", 9.2), cNa); // above the vapour's at the triple point
    EXPECT_EQ(fLib.Code(), -10001);
}

// python3-iapws' IAPWS-95 states of pressure with enthalpy and entropy.
TEST_F(RUBEntriesInputPairs, PressureWithEnthalpyOrEntropyAgreesWithPythonIapws) {
    std::map<QString, int> phases;
    for (const tReferenceRow& row : ReferenceTable("water-pairs-python-iapws.csv", 5)) {
        const double T = row.Values[0], p = row.Values[1], rho = row.Values[2], h = row.Values[3],
                     s = row.Values[4];
        SCOPED_TRACE(row.Text);
        ++phases[row.Phase];
        EXPECT_NEAR(fLib.Pair("DOPH", p, h), rho, 1e-6 * rho);
        EXPECT_NEAR(fLib.Pair("TOPH", p, h), T, 1e-6 * T);
        EXPECT_NEAR(fLib.Pair("DOPS", p, s), rho, 1e-6 * rho);
        EXPECT_NEAR(fLib.Pair("TOPS", p, s), T, 1e-6 * T);
        EXPECT_EQ(fLib.Code(), 0);
    }
    for (const char* phase : {"liquid", "vapour", "supercritical", "wet"})
        EXPECT_GE(phases[QString::fromLatin1(phase)], 40) << phase;
}

// Each thread keeps its own last pair, last point and grid of the
// saturation line: two threads solving different states at once get what
// one thread gets alone.
TEST_F(RUBEntriesInputPairs, ThreadsKeepTheirOwnStates) {
    struct tCase {
        double p, h, T, Rho;
    };
    std::vector<tCase> cases[2];
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 200; ++i) {
            const double p = k == 0 ? 0.01 + 0.05 * i : 30 - 0.1 * i, h = 100 + 15 * i;
            cases[k].push_back({p, h, fLib.Pair("TOPH", p, h), fLib.Pair("DOPH", p, h)});
        }
    int wrong[2] = {0, 0};
    auto run = [&](int k) {
        TUsers3 lib;
        for (int pass = 0; pass < 5; ++pass)
            for (const tCase& c : cases[k]) {
                const double T = lib.Pair("TOPH", c.p, c.h), rho = lib.Pair("DOPH", c.p, c.h);
                wrong[k] += T != c.T || rho != c.Rho || lib.Pair("HOTD", T, rho) == TUsers3::cNa;
            }
    };
    std::thread a(run, 0), b(run, 1);
    a.join(), b.join();
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
}

} // namespace RUBEntriesInputPairsTest
