// The phase equilibria of "Users4.CDS": the flash splits a state inside the
// envelope into a liquid and a vapour of equal fugacities that together make
// the feed, the envelope's points are such equilibria, and its points at the
// requested temperature and pressure bound the flash's two-phase region.
#include "core/substances/gaslib/Gerg2008.h"
#include "core/substances/gaslib/GergPhases.h"
#include "tests/core/substances/gaslib/GasLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A rich gas that condenses at ambient temperature (program order).
tProgramFractions RichGas() {
    tProgramFractions x{};
    x[0] = 0.80;  // methane
    x[1] = 0.015; // nitrogen
    x[3] = 0.08;  // ethane
    x[4] = 0.05;  // propane
    x[5] = 0.03;  // n-butane
    x[6] = 0.01;  // isobutane
    x[7] = 0.01;  // n-pentane
    x[9] = 0.005; // n-hexane
    return x;
}

// The table order of the equation (isobutane before n-butane, isopentane
// before n-pentane).
Gerg::tFractions TableOrder(const tProgramFractions& x) {
    Gerg::tFractions t{};
    const int to[21] = {0, 1, 2, 3, 4, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int i = 0; i < 21; ++i)
        t[to[i]] = x[i];
    return t;
}

// The fugacities of the present components of w at T and D.
std::vector<double> Fugacities(const Gerg::tFractions& w, double T, double D, double P) {
    Gerg::tMixture m;
    EXPECT_TRUE(Gerg::MakeMixture(w, m));
    std::vector<double> lnphi(m.N), f(21, 0);
    double Z = 0;
    Gerg::LnPhi(m, T, D, lnphi.data(), Z);
    for (int k = 0; k < m.N; ++k)
        f[m.Idx[k]] = m.x[k] * std::exp(lnphi[k]) * P;
    return f;
}

} // namespace

TEST(GergPhaseEquilibrium, FugacityCoefficientsAreTheDerivativesOfTheHelmholtzEnergy) {
    Gerg::tMixture m;
    ASSERT_TRUE(Gerg::MakeMixture(TableOrder(RichGas()), m));
    for (double D : {0.5, 5.0, 15.0}) {
        SCOPED_TRACE(D);
        const double T = 280;
        std::vector<double> lnphi(m.N);
        double Z = 0;
        Gerg::LnPhi(m, T, D, lnphi.data(), Z);
        // n a^r of n moles in the volume of one mole at D, by central differences.
        auto nar = [&](const Gerg::tFractions& n) {
            double total = 0;
            for (double v : n)
                total += v;
            Gerg::tMixture mm;
            Gerg::MakeMixture(n, mm);
            return total * Gerg::Residual(mm, T, total * D).a;
        };
        for (int k = 0; k < m.N; ++k) {
            Gerg::tFractions n = m.Full;
            const double h = 1e-6;
            n[m.Idx[k]] += h;
            const double up = nar(n);
            n[m.Idx[k]] -= 2 * h;
            const double down = nar(n);
            EXPECT_NEAR(lnphi[k], (up - down) / (2 * h) - std::log(Z), 1e-7) << k;
        }
    }
}

TEST(GergPhaseEquilibrium, AFlashInsideTheEnvelopeGivesTwoPhasesInEquilibrium) {
    TGergLibrary lib;
    ASSERT_TRUE(lib.Loaded());
    const tProgramFractions z = RichGas();
    const double T = 270, p = 5; // K, MPa
    const TGergLibrary::tFlash f = lib.Flash(T, p, z);
    ASSERT_GT(f.Frac, 0);
    ASSERT_LT(f.Frac, 1);
    // Mass balance: the feed is Frac of the vapour and the rest of the liquid.
    for (int i = 0; i < 21; ++i)
        EXPECT_NEAR(f.Frac * f.XV[i] + (1 - f.Frac) * f.XL[i], z[i], 1e-12) << i;
    // Equal fugacities of every present component.
    for (int i = 0; i < 21; ++i) {
        if (z[i] == 0) continue;
        EXPECT_TRUE(Within(f.FugL[i], f.FugV[i], 1e-9)) << i;
    }
    // The liquid is the denser part; the mixture's heat capacities and speed
    // of sound are marked as not defined, the vapour's are its own.
    EXPECT_GT(f.Liq[4], f.Gas[4]);
    EXPECT_EQ(f.All[8], -95555);
    EXPECT_EQ(f.All[10], -95555);
    EXPECT_GT(f.Gas[10], 0);
    // Mass vapour fraction and the lever rule of the volumes.
    const double q = lib.Fraction("FMASOTPX", T, p, z);
    EXPECT_NEAR(1 / f.All[4], q / f.Gas[4] + (1 - q) / f.Liq[4], 1e-12 / f.All[4]);
    EXPECT_NEAR(lib.Fraction("FRACOTPX", T, p, z), f.Frac, 1e-15);
    // h and s of the whole: their mass-weighted sums.
    EXPECT_NEAR(f.H, q * f.Gas[5] + (1 - q) * f.Liq[5], 1e-9);
    EXPECT_NEAR(f.S, q * f.Gas[6] + (1 - q) * f.Liq[6], 1e-12);
}

TEST(GergPhaseEquilibrium, TheEnvelopeBoundsTheTwoPhaseRegionOfTheFlash) {
    TGergLibrary lib;
    ASSERT_TRUE(lib.Loaded());
    const tProgramFractions z = RichGas();
    const double T = 280, p = 4; // the state asked for, K and MPa
    const TGergLibrary::tEnvelope e = lib.Envelope(T, p, z);
    ASSERT_GT(e.N, 20);
    std::vector<double> atT, atP;
    int critical = 0;
    double tmax = 0, pmax = 0;
    for (int k = 0; k < e.N; ++k) {
        if (e.Kind[k] == 7) atT.push_back(e.P[k]);
        if (e.Kind[k] == 8) atP.push_back(e.T[k]);
        if (e.Kind[k] == 1) ++critical;
        if (e.Kind[k] == 2) tmax = e.T[k];
        if (e.Kind[k] == 3) pmax = e.P[k];
    }
    EXPECT_EQ(critical, 1);
    double tc = 0;
    for (int k = 0; k < e.N; ++k)
        if (e.Kind[k] == 1) tc = e.T[k];
    EXPECT_LT(tc, T);
    // Every point lies within the highest temperature and pressure.
    for (int k = 0; k < e.N; ++k) {
        EXPECT_LE(e.T[k], tmax * (1 + 1e-6)) << k;
        EXPECT_LE(e.P[k], pmax * (1 + 1e-6)) << k;
    }
    // 280 K lies between the critical temperature and the highest one: the
    // envelope crosses it at a dew pressure and at a retrograde dew
    // pressure; between them the flash condenses a little of the feed, just
    // outside it finds one phase.
    ASSERT_EQ(atT.size(), 2u);
    const double lo = std::min(atT[0], atT[1]), hi = std::max(atT[0], atT[1]);
    auto frac = [&](double P) { return lib.Fraction("FRACOTPX", T, P, z); };
    for (double P : {lo * 0.99, hi * 1.01})
        EXPECT_EQ(frac(P), 1) << P;
    for (double P : {lo * 1.01, hi * 0.99, (lo + hi) / 2}) {
        EXPECT_GT(frac(P), 0.9) << P;
        EXPECT_LT(frac(P), 1) << P;
    }
    // At 4 MPa the same for the temperatures.
    ASSERT_GE(atP.size(), 1u);
    const double tdew = *std::max_element(atP.begin(), atP.end());
    EXPECT_EQ(lib.Fraction("FRACOTPX", tdew + 0.5, p, z), 1);
    const double inside = lib.Fraction("FRACOTPX", tdew - 0.5, p, z);
    EXPECT_GT(inside, 0.9);
    EXPECT_LT(inside, 1);
}

// The temperature between Single (one phase) and Split (two phases) where the
// flash of the feed at p begins to split it, by bisection.
double FlashBoundary(TGergLibrary& Lib, double Single, double Split, double p,
                     const tProgramFractions& z) {
    const auto split = [&](double T) {
        const double f = Lib.Fraction("FRACOTPX", T, p, z);
        return f > 0 && f < 1;
    };
    EXPECT_FALSE(split(Single)) << Single;
    EXPECT_TRUE(split(Split)) << Split;
    for (int i = 0; i < 60; ++i) {
        const double mid = (Single + Split) / 2;
        (split(mid) ? Split : Single) = mid;
    }
    return (Single + Split) / 2;
}

TEST(GergPhaseEquilibrium,
     ThePointsAtTheRequestedPressureAreTheFlashsBoundsWhereverTheTracingBegan) {
    TGergLibrary lib;
    ASSERT_TRUE(lib.Loaded());
    // Just below the critical pressure of the pipeline gas (61.4 bar at
    // -64.4 °C) the tracing steps over the critical point: the bubble point
    // lies past it, where equal phases also solve the equations.
    const tProgramFractions z = PipelineGas();
    const double p = 6; // MPa
    double bubble = 0, dew = 0;
    // The state asked for (above the envelope, inside it) and the pressure of
    // the first dew point change where the tracing runs, not the envelope.
    for (const double T : {288.15, 203.15})
        for (const double pStart : {0.06, 0.0001}) {
            SCOPED_TRACE(testing::Message() << T << " K, from " << pStart << " MPa");
            const TGergLibrary::tEnvelope e = lib.Envelope(T, p, z, pStart);
            std::vector<double> atP;
            for (int k = 0; k < e.N; ++k)
                if (e.Kind[k] == 8) atP.push_back(e.T[k]);
            ASSERT_FALSE(atP.empty());
            const double lo = *std::min_element(atP.begin(), atP.end());
            const double hi = *std::max_element(atP.begin(), atP.end());
            if (bubble == 0) {
                bubble = lo;
                dew = hi;
            }
            EXPECT_NEAR(lo, bubble, 1e-7);
            EXPECT_NEAR(hi, dew, 1e-7);
        }
    // Where the flash begins and ends to split the feed.
    EXPECT_NEAR(bubble, FlashBoundary(lib, bubble - 0.5, bubble + 0.5, p, z), 1e-4);
    EXPECT_NEAR(dew, FlashBoundary(lib, dew + 0.5, dew - 0.5, p, z), 1e-4);
    EXPECT_NEAR(bubble - 273.15, -66.1178, 1e-3);
    EXPECT_NEAR(dew - 273.15, -54.6515, 1e-3);
}

TEST(GergPhaseEquilibrium, TemperatureOfEnthalpyAndEntropyInvertsTheFlash) {
    TGergLibrary lib;
    ASSERT_TRUE(lib.Loaded());
    const tProgramFractions z = RichGas();
    // A gas state and a state inside the envelope.
    for (double T : {330.0, 270.0}) {
        SCOPED_TRACE(T);
        const TGergLibrary::tFlash f = lib.Flash(T, 5, z);
        EXPECT_NEAR(lib.To("TOHPX", f.H, 5, z), T, 1e-7);
        EXPECT_NEAR(lib.To("TOSPX", f.S, 5, z), T, 1e-7);
    }
}

TEST(GergPhaseEquilibrium, BadInputsAnswerTheLibrarysNoResultValues) {
    TGergLibrary gerg;
    TAga8Library aga;
    ASSERT_TRUE(gerg.Loaded());
    ASSERT_TRUE(aga.Loaded());
    const tProgramFractions z = PipelineGas();
    tProgramFractions negative = z;
    negative[1] = -0.02;
    const tProgramFractions none{};
    EXPECT_EQ(gerg.TP("DOTPX", 59, 5, z), -99991);
    EXPECT_EQ(gerg.TP("DOTPX", 901, 5, z), -99991);
    EXPECT_EQ(gerg.TP("DOTPX", 300, 0, z), -99991);
    EXPECT_EQ(gerg.TP("DOTPX", 300, 5, negative), -99991);
    EXPECT_EQ(gerg.TP("DOTPX", 300, 5, none), -99991);
    EXPECT_EQ(gerg.TP("DOTPX", 300, 5, z, 3), -99991);
    EXPECT_EQ(gerg.TP("DOTPX", 300, 5, z, 0, 2), -99994);
    EXPECT_EQ(gerg.M(none), -99991);
    // A light gas far above its envelope has one root, which each kind gives.
    EXPECT_DOUBLE_EQ(gerg.TP("DOTPX", 600, 0.1, z, 1), gerg.TP("DOTPX", 600, 0.1, z, 2));
    EXPECT_EQ(aga.TP("DOX", 300, 5, negative), -9999);
    EXPECT_EQ(aga.TP("DOX", 0, 5, z), -9999);
    EXPECT_EQ(aga.X("XMOLX", none), -9999);
    // The DETAIL equation gives no critical point of a mixture.
    EXPECT_EQ(aga.N("TCRIT"), -9999);
    EXPECT_EQ(aga.N("PCRIT"), -9999);
    EXPECT_EQ(aga.N("DCRIT"), -9999);
    // Fractions that do not sum to 1 are scaled.
    tProgramFractions percent = z;
    for (double& v : percent)
        v *= 100;
    EXPECT_EQ(aga.TP("DOX", 300, 5, percent), aga.TP("DOX", 300, 5, z));
    EXPECT_DOUBLE_EQ(gerg.TP("DOTPX", 300, 5, percent), gerg.TP("DOTPX", 300, 5, z));
}
