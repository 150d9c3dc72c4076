#include "modules/throttling/uResistorStructure.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uResistorStructureTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

double D(Extended x) {
    return double(x);
}

void Overall(tResistorStructure& s, TEPhase Phase, Extended P1, Extended P2, uint16_t NRes) {
    s.SetPhase(Phase);
    s.SetP1(P1);
    s.SetP2(P2);
    s.SetNRes(NRes);
}

TEST(ResistorStructure, GasStagesTakeTheSamePressureRatio) {
    // 10 → 1 bar in three stages: each keeps 0.1^(1/3) = 0.46416 of its inlet.
    tResistorStructure s;
    Overall(s, phGas, 10, 1, 3);
    EXPECT_NEAR(D(s.GetxTotal()), 0.9, 1E-15);
    EXPECT_NEAR(D(s.GetXRes()), 1 - std::cbrt(0.1), 1E-15);
    const double inlet[] = {10, 4.641588833612779, 2.154434690031884, 1};
    for (uint16_t n = 1; n <= 4; ++n) {
        s.SetNoRes(n);
        EXPECT_NEAR(D(s.GetP1Res()), inlet[n - 1], 1E-12) << n;
        if (n <= 3) {
            EXPECT_NEAR(D(s.GetP2Res()), inlet[n], 1E-12) << n;
        }
    }
    EXPECT_EQ(s.GetP2Last(), 1);
}

TEST(ResistorStructure, LiquidLastStageEndsAboveTheVapourPressure) {
    // 10 → 1 bar, pv 0.9: the last outlet is held at 1.1 bar. The ratio on the
    // pressure above pv is (10 − 1.1)/(10 − 0.9); with two stages the middle
    // pressure above pv is √(0.2 · 9.1) = 1.34907, i.e. 2.24907 bar, and the
    // transform f(p) = p·(6/p)^0.125 bends it over the secant of f between
    // 1 and 10 bar (slope k1, intercept k0) to (f(2.24907) − k0)/k1.
    tResistorStructure s;
    Overall(s, phLiquid, 10, 1, 2);
    s.SetPv(0.9L);
    EXPECT_NEAR(D(s.GetP2Last()), 1.1, 1E-15);
    EXPECT_NEAR(D(s.GetxTotal()), 8.9 / 9.1, 1E-15);
    EXPECT_NEAR(D(s.GetXRes()), 1 - std::sqrt(0.2 / 9.1), 1E-15);

    const auto f = [](double p) { return p * std::pow(6 / p, 0.125); };
    const double k1 = (f(10) - f(1)) / 9, k0 = f(10) - k1 * 10;
    const double middle = 0.9 + std::sqrt(0.2 * 9.1);
    s.SetNoRes(1);
    EXPECT_NEAR(D(s.GetP1Res()), 10, 1E-12);
    EXPECT_NEAR(D(s.GetP2Res()), (f(middle) - k0) / k1, 1E-12);
    EXPECT_NEAR(D(s.GetP2Res()), 2.429671051747669, 1E-9);
    s.SetNoRes(2);
    EXPECT_NEAR(D(s.GetP1Res()), 2.429671051747669, 1E-9);
    // The last outlet: f(1.1) over the secant, which lies below the concave f.
    EXPECT_NEAR(D(s.GetP2Res()), (f(1.1) - k0) / k1, 1E-12);
    EXPECT_GE(s.GetP2Res(), 1.1);
    // Without a vapour-pressure margin to spare there is no liquid split.
    s.SetPv(9.8L);
    for (Extended v : {s.GetP2Last(), s.GetxTotal(), s.GetXRes(), s.GetP1Res(), s.GetP2Res()})
        EXPECT_FALSE(IsAvail(v));
}

TEST(ResistorStructure, LiquidOutletAboveTheMarginIsKept) {
    tResistorStructure s;
    Overall(s, phLiquid, 10, 5, 1);
    s.SetPv(0.5L);
    EXPECT_EQ(s.GetP2Last(), 5);
    s.SetNoRes(1);
    EXPECT_NEAR(D(s.GetP2Res()), 5, 1E-12);
}

TEST(ResistorStructure, StageNumberOutsideTheChainGivesNoPressures) {
    tResistorStructure s;
    Overall(s, phGas, 10, 1, 3);
    s.SetNoRes(0);
    EXPECT_FALSE(IsAvail(s.GetP1Res()));
    s.SetNoRes(5);
    EXPECT_FALSE(IsAvail(s.GetP1Res()));
    s.SetNoRes(4);
    EXPECT_TRUE(IsAvail(s.GetP1Res()));
    EXPECT_FALSE(IsAvail(s.GetP2Res()));
    s.SetNRes(0);
    s.SetNoRes(1);
    EXPECT_FALSE(IsAvail(s.GetXRes()));
    EXPECT_FALSE(IsAvail(s.GetP1Res()));
    // Without an overall drop nothing is split.
    tResistorStructure rising;
    Overall(rising, phGas, 1, 10, 3);
    EXPECT_FALSE(IsAvail(rising.GetP2Last()));
    EXPECT_FALSE(IsAvail(rising.GetP1Res()));
}

TEST(ResistorStructure, StagePressuresAreStoredOnesOutsideTheAutomaticDesign) {
    tResistorStructure s;
    Overall(s, phGas, 10, 1, 3);
    s.SetNoRes(2);
    EXPECT_NEAR(D(s.GetP1Res()), 4.641588833612779, 1E-12);
    for (TEResistorCalcKind k : {rkDesignP1, rkRecalc}) {
        s.SetRecalculate(k);
        s.SetP1Res(7);
        s.SetP2Res(3);
        s.SetNoRes(1);
        EXPECT_EQ(s.GetP1Res(), 7) << int(k);
        EXPECT_EQ(s.GetP2Res(), 3) << int(k);
        s.SetNoRes(2);
    }
    s.SetRecalculate(rkDesignAuto);
    EXPECT_NEAR(D(s.GetP1Res()), 4.641588833612779, 1E-12);
}

TEST(ResistorStructure, TemperaturesFollowThePressureBetweenInletAndOutlet) {
    // Without the medium module the stage temperature is interpolated
    // linearly by pressure between t1 and t2.
    tResistorStructure s;
    Overall(s, phGas, 10, 1, 3);
    s.SetT1(100);
    s.SetSubstanceType(stOthers);
    s.Sett2(82);
    EXPECT_EQ(s.Gett2(), 82);
    s.SetNoRes(2);
    const double p1 = 4.641588833612779, p2 = 2.154434690031884;
    EXPECT_NEAR(D(s.GetT1Res()), 100 - 18 * (10 - p1) / 9, 1E-9);
    EXPECT_NEAR(D(s.GetT2Res()), 100 - 18 * (10 - p2) / 9, 1E-9);
    // A stored temperature stands in the recalculation.
    s.SetRecalculate(rkRecalc);
    s.SetT1Res(50);
    EXPECT_EQ(s.GetT1Res(), 50);

    // For other media a given outlet temperature holds until what it depends
    // on changes; without the medium module it is then undefined and the
    // stage temperature is t1.
    tResistorStructure w;
    Overall(w, phGas, 10, 1, 3);
    w.SetSubstanceType(stWater);
    w.SetT1(100);
    w.Sett2(82);
    EXPECT_EQ(w.Gett2(), 82);
    w.SetP2(1.5L);
    EXPECT_FALSE(IsAvail(w.Gett2()));
    w.SetNoRes(2);
    EXPECT_EQ(w.GetT1Res(), 100);
    EXPECT_FALSE(IsAvail(tResistorStructure().GetT1Res()));
}

TEST(ResistorStructure, StageDensities) {
    // Gas: ρ·p/p1, and the colder stage is the denser one.
    Extended rho = 0;
    tResistorStructure::CalculateRhoRes(rho, 10, NA(), 10, 1, 5, 20, NA(), phGas);
    EXPECT_NEAR(D(rho), 5, 1E-15);
    tResistorStructure::CalculateRhoRes(rho, 10, NA(), 10, 1, 5, 20, 0, phGas);
    EXPECT_NEAR(D(rho), 5 * 293.15 / 273.15, 1E-12);
    // Liquid: linear between ρ1 and ρ2 by pressure, ρ1 without ρ2.
    tResistorStructure::CalculateRhoRes(rho, 1000, 990, 10, 0, 4, 20, 20, phLiquid);
    EXPECT_NEAR(D(rho), 994, 1E-12);
    tResistorStructure::CalculateRhoRes(rho, 1000, NA(), 10, 0, 4, 20, 20, phLiquid);
    EXPECT_EQ(rho, 1000);
    tResistorStructure::CalculateRhoRes(rho, NA(), 990, 10, 0, 4, 20, 20, phLiquid);
    EXPECT_FALSE(IsAvail(rho));

    tResistorStructure s;
    Overall(s, phGas, 10, 1, 3);
    s.SetRho1(11.6L);
    s.SetEta1(1.8E-5L);
    s.SetPhiRel(60);
    s.SetNoRes(2);
    EXPECT_NEAR(D(s.Getrho1Res()), 11.6 * 0.4641588833612779, 1E-12);
    EXPECT_NEAR(D(s.Getrho2Res()), 11.6 * 0.2154434690031884, 1E-12);
    EXPECT_EQ(s.Geteta1Res(), s.GetEta1());
    EXPECT_NEAR(D(s.GetphiRelRes()), 60 * 0.4641588833612779, 1E-12);
}

TEST(ResistorStructure, ChangesNotifyOnceAndOnlyWhenTheValueMoves) {
    tResistorStructure s;
    int calls = 0;
    s.OnResultsChange = [&](QObject*) {
        ++calls;
        // A change made by the handler notifies no one.
        s.SetQm(1);
    };
    s.SetP1(10);
    s.SetP1(10);
    EXPECT_EQ(calls, 1);
    s.SetActive(false);
    s.SetP1(11);
    EXPECT_EQ(calls, 1);
    s.SetActive(true);
    // A result read, then an input changed: the result follows.
    s.SetP2(1);
    s.SetPhase(phGas);
    s.SetNRes(1);
    EXPECT_NEAR(D(s.GetXRes()), 10.0 / 11, 1E-15);
    s.SetP2(5.5L);
    EXPECT_NEAR(D(s.GetXRes()), 0.5, 1E-15);
    EXPECT_EQ(tResistorStructure::KorrP1(6), 6);
    EXPECT_FALSE(IsAvail(tResistorStructure::KorrP1(NA())));
}

} // namespace

} // namespace uResistorStructureTest
