// The state of air from every input pair the library takes: round trips from
// (T, rho) over liquid, vapour, gas, wet states and the top of the dome; in
// the dome the lever rule between the bubble liquid and the dew vapour of one
// temperature, whose pressure glides from the bubble to the dew pressure and
// whose temperature on an isobar from the bubble to the dew point.
#include "tests/core/substances/rublib/Users3Library.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace RUBEntriesAirInputPairsTest {

namespace {

constexpr double cNa = TRUBLibrary::cNa;
constexpr double cTop = 132.6312, cPTop = 3.78502; // K, MPa: where the lines meet

class RUBEntriesAirInputPairs : public TLuftTest {
protected:
    struct tState {
        const char* Kind;
        double T, Rho;
    };

    double BubblePressure(double T) { return fLib.Pair("POTD", T, fLib.One("DLOT", T)); }

    // About 450 states, the reference table's among them. The wet states lie above the bubble
    // pressure at 59.75 K (their isobars reach the liquid), those near the top below the pressure
    // where the lines meet.
    std::vector<tState> States() {
        std::vector<tState> states;
        auto unit = [](int i, double a) { return std::fmod(i * a, 1.0); };
        for (int i = 0; i < 50; ++i) {
            const double T = 60 + 70 * unit(i, 0.618034), lo = BubblePressure(T) * 1.02;
            const double p = lo * std::pow(2000 / lo, unit(i, 0.414214));
            states.push_back({"liquid", T, fLib.Pair("DOTP", T, p)});
        }
        for (int i = 0; i < 50; ++i) {
            const double T = 60 + 70 * unit(i, 0.618034), hi = fLib.One("PSATOT", T) * 0.98;
            const double p = 1e-5 * std::pow(hi / 1e-5, unit(i, 0.414214));
            states.push_back({"vapour", T, fLib.Pair("DOTP", T, p)});
        }
        for (int i = 0; i < 50; ++i) {
            const double T = 133 * std::pow(2000 / 133.0, unit(i, 0.618034));
            const double p = 1e-3 * std::pow(2e6, unit(i, 0.414214));
            states.push_back({"gas", T, fLib.Pair("DOTP", T, p)});
        }
        for (int i = 0; i < 60; ++i) {
            const double T = 66 + 66 * unit(i, 0.618034), x = 0.005 + 0.99 * unit(i, 0.414214);
            states.push_back({"wet", T, fLib.Pair("DOTX", T, x)});
        }
        // The states of the reference table.
        for (const tReferenceRow& row : ReferenceTable("air-states-python-iapws.csv", 10))
            states.push_back(
                {"table", row.Values[0], fLib.Pair("DOTP", row.Values[0], row.Values[1])});
        // Around the top of the dome and the critical point.
        for (int i = 0; i < 40; ++i) {
            const double T = 131.5 + 2 * unit(i, 0.618034), rho = 150 + 400 * unit(i, 0.414214);
            const double p = fLib.Pair("POTD", T, rho), x = fLib.Pair("XOTD", T, rho);
            if (x > 0 && x < 1 && p >= cPTop) continue;
            states.push_back({"top", T, rho});
        }
        return states;
    }

    ::testing::AssertionResult OneOfTwoRoots(const char* First, const char* Second, double A,
                                             double B, double Expected, double Tolerance) {
        const double first = fLib.Pair(First, A, B), second = fLib.Pair(Second, A, B);
        const bool isFirst = std::fabs(first - Expected) <= Tolerance;
        const bool isSecond = std::fabs(second - Expected) <= Tolerance;
        if (isFirst != isSecond) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << First << " " << first << ", " << Second << " "
                                             << second << ", expected " << Expected;
    }
};

} // namespace

TEST_F(RUBEntriesAirInputPairs, EveryPairGivesTheStateBack) {
    const std::vector<tState> states = States();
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
        EXPECT_NEAR(fLib.Pair("TOPH", p, h), T, dT);
        EXPECT_NEAR(fLib.Pair("DOPH", p, h), rho, dRho);
        EXPECT_NEAR(fLib.Pair("TOPS", p, s), T, dT);
        EXPECT_NEAR(fLib.Pair("DOPS", p, s), rho, dRho);
        EXPECT_NEAR(fLib.Pair("TOHS", h, s), T, dT);
        EXPECT_NEAR(fLib.Pair("DOHS", h, s), rho, dRho);
        EXPECT_NEAR(fLib.Pair("TODS", rho, s), T, dT);
        EXPECT_NEAR(fLib.Pair("TODH", rho, h), T, dT);
        EXPECT_TRUE(OneOfTwoRoots("TODP", "TODPZ", rho, p, T, dT));
        EXPECT_TRUE(OneOfTwoRoots("DOTH", "DOTHZ", T, h, rho, dRho));
        EXPECT_TRUE(OneOfTwoRoots("DOTS", "DOTSZ", T, s, rho, dRho));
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
    for (const char* kind : {"liquid", "vapour", "gas", "wet", "top"})
        EXPECT_GE(kinds[kind], 30) << kind;
    EXPECT_GE(kinds["table"], 200);
}

// At one temperature the wet states mix the bubble liquid and the dew vapour
// by the lever rule, their pressure too; on an isobar the temperature glides
// from the bubble point to the dew point.
TEST_F(RUBEntriesAirInputPairs, WetStatesMixTheBubbleLiquidAndTheDewVapour) {
    const double T = 90, rhoL = fLib.One("DLOT", T), rhoV = fLib.One("DVOT", T);
    const double pL = fLib.Pair("POTD", T, rhoL), pV = fLib.One("PSATOT", T);
    const double hL = fLib.One("HLOT", T), hV = fLib.One("HVOT", T);
    for (double x : {0.1, 0.5, 0.9}) {
        SCOPED_TRACE(x);
        const double rho = fLib.Pair("DOTX", T, x);
        EXPECT_NEAR(rho, 1 / ((1 - x) / rhoL + x / rhoV), 1e-12 * rho);
        EXPECT_NEAR(fLib.Pair("POTD", T, rho), (1 - x) * pL + x * pV, 1e-12);
        EXPECT_NEAR(fLib.Pair("HOTD", T, rho), (1 - x) * hL + x * hV, 1e-10);
        EXPECT_NEAR(fLib.Pair("XOTD", T, rho), x, 1e-12);
    }
    const double p = 0.101325, Tbubble = 78.903, Tdew = fLib.One("TSATOP", p);
    double last = 0;
    for (double x : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        SCOPED_TRACE(x);
        const double rho = fLib.Pair("DOPX", p, 100 * x);
        const double t = fLib.Pair("TODP", rho, p);
        EXPECT_GT(t, last);
        EXPECT_NEAR(fLib.Pair("POTD", t, rho), p, 1e-12);
        EXPECT_NEAR(fLib.Pair("XOTD", t, rho), x, 1e-9);
        if (x == 0) {
            EXPECT_NEAR(t, Tbubble, 0.0005);
        } else if (x == 1) {
            EXPECT_NEAR(t, Tdew, 1e-9);
        }
        last = t;
    }
    EXPECT_EQ(fLib.Code(), 0);
}

// In the dome the heat capacity at constant volume and the slope of the
// pressure are those of the wet state moving along its isochore.
TEST_F(RUBEntriesAirInputPairs, WetStatesChangeAlongTheirIsochore) {
    for (double T : {70.0, 100.0, 125.0}) {
        for (double x : {0.05, 0.5, 0.95}) {
            SCOPED_TRACE(::testing::Message() << T << " K, x " << x);
            const double rho = fLib.Pair("DOTX", T, x), dT = 1e-4;
            const double cv = fLib.Pair("CVOTD", T, rho), dpdt = fLib.Pair("DPDTOTD", T, rho);
            const double du = fLib.Pair("UOTD", T + dT, rho) - fLib.Pair("UOTD", T - dT, rho);
            const double dp = fLib.Pair("POTD", T + dT, rho) - fLib.Pair("POTD", T - dT, rho);
            EXPECT_NEAR(cv, du / (2 * dT), 1e-6 * cv);
            EXPECT_NEAR(dpdt / 10, dp / (2 * dT), 1e-6 * dpdt / 10); // bar/K
            const double dRho = 1e-6 * rho;
            const double dpdd = fLib.Pair("DPDDOTD", T, rho) / 10;
            const double dpRho =
                fLib.Pair("POTD", T, rho + dRho) - fLib.Pair("POTD", T, rho - dRho);
            EXPECT_GT(dpdd, 0);
            EXPECT_NEAR(dpdd, dpRho / (2 * dRho), 1e-6 * dpdd);
        }
    }
}

} // namespace RUBEntriesAirInputPairsTest
