#include "modulebase/uQmQnQv.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

namespace {

using MathUtil::IsAvail;
using MathUtil::NA;

// The moist gas of the worked figures: normal density 1.2 kg/m³, operating
// density 10 kg/m³, 50 % relative humidity, water vapour pressure 0.03169 bar
// (about 25 °C), 10 bar absolute.
void MakeMoistGas(TQmQnQv& Flow) {
    Flow.SetGas(true);
    Flow.SetMoist(true);
    Flow.SetRhoN(1.2L);
    Flow.SetRho(10);
    Flow.SetPhiRel(50);
    Flow.Setpvw(0.03169L);
    Flow.Setp1(10);
    Flow.SetZn(1);
}

TEST(QmQnQv, CreatedWithTheNormalStateAndNoFlows) {
    const TQmQnQv flow;
    EXPECT_EQ(flow.TN0(), 273.15L);
    EXPECT_EQ(flow.PN0(), 1.01325L);
    EXPECT_EQ(flow.p1(), 0);
    EXPECT_EQ(flow.GetZn(), 0);
    EXPECT_EQ(flow.QmOrQv(), qoqQm);
    EXPECT_EQ(flow.QmOrQvMoist(), qqmQm);
    EXPECT_FALSE(flow.Gas());
    EXPECT_FALSE(IsAvail(flow.GetQm()));
    EXPECT_FALSE(IsAvail(flow.GetQv()));
}

TEST(QmQnQv, DryGasConvertsBetweenMassAndNormalFlow) {
    TQmQnQv flow;
    flow.SetGas(true);
    flow.SetRhoN(1.2L);
    flow.SetQm(120);
    EXPECT_NEAR(flow.GetQn(), 100, 1e-12);
    // The operating volume flow of a gas in normal flow is never computed here.
    EXPECT_FALSE(IsAvail(flow.GetQv()));

    flow.SetQmOrQv(qoqQv);
    flow.SetQn(50);
    EXPECT_NEAR(flow.GetQm(), 60, 1e-12);
    flow.SetRhoN(NA());
    EXPECT_FALSE(IsAvail(flow.GetQm()));
}

TEST(QmQnQv, LiquidVolumeFlowTimesZeroDensityIsZeroButNoDivisionByIt) {
    TQmQnQv flow;
    flow.SetRho(0);
    flow.SetQmOrQv(qoqQv);
    flow.SetQv(5);
    EXPECT_EQ(flow.GetQm(), 0);

    flow.SetQmOrQv(qoqQm);
    flow.SetQm(5);
    EXPECT_FALSE(IsAvail(flow.GetQv()));
    flow.SetRho(1000);
    EXPECT_NEAR(flow.GetQv(), 0.005L, 1e-15);
}

TEST(QmQnQv, MoistGasFactors) {
    TQmQnQv flow;
    MakeMoistGas(flow);
    // 1 − 0.5 · 0.03169/10
    EXPECT_NEAR(flow.GetFactorQnTr(), 0.9984155L, 1e-12);
    // R = 101325/(1.2 · 273.15), x = 0.8038/1.2, ρd = 10/(1 − (1 − x) · 0.0015845)
    EXPECT_NEAR(flow.GetFactorQnF(), 8.337695L, 5e-7);
    // An undefined real-gas factor counts as 1.
    const Extended withOne = flow.GetFactorQnF();
    flow.SetZn(NA());
    EXPECT_EQ(flow.GetFactorQnF(), withOne);
    // Both factors belong to the moist gas only.
    flow.SetMoist(false);
    EXPECT_FALSE(IsAvail(flow.GetFactorQnTr()));
    EXPECT_FALSE(IsAvail(flow.GetFactorQnF()));
}

TEST(QmQnQv, FactorsUndefinedWithoutPressureOrWithZeroRealGasFactor) {
    TQmQnQv flow;
    MakeMoistGas(flow);
    flow.Setp1(0);
    EXPECT_FALSE(IsAvail(flow.GetFactorQnTr()));
    EXPECT_FALSE(IsAvail(flow.GetFactorQnF()));

    MakeMoistGas(flow);
    flow.SetZn(0);
    EXPECT_TRUE(IsAvail(flow.GetFactorQnTr()));
    EXPECT_FALSE(IsAvail(flow.GetFactorQnF()));
}

TEST(QmQnQv, MissingHumidityLeavesTheDryShareUndefined) {
    TQmQnQv flow;
    MakeMoistGas(flow);
    flow.SetPhiRel(NA());
    flow.SetQm(120);
    EXPECT_FALSE(IsAvail(flow.GetFactorQnTr()));
    EXPECT_FALSE(IsAvail(flow.GetQnTr()));
    // The moist normal flow falls back to the plain densities.
    EXPECT_NEAR(flow.GetFactorQnF(), 10 / 1.2L, 1e-12);
    EXPECT_NEAR(flow.GetQnF(), 100, 1e-12);

    flow.SetQmOrQvMoist(qqmQnTr);
    flow.SetQnTr(100);
    EXPECT_FALSE(IsAvail(flow.GetQm()));
}

TEST(QmQnQv, WithoutHumidityDryAndMoistNormalFlowsAreEqual) {
    TQmQnQv flow;
    MakeMoistGas(flow);
    flow.SetPhiRel(0);
    flow.SetQm(240);
    EXPECT_EQ(flow.GetFactorQnTr(), 1);
    EXPECT_NEAR(flow.GetQnTr(), 200, 1e-12);
    EXPECT_EQ(flow.GetQnTr(), flow.GetQnF());
}

TEST(QmQnQv, MoistNormalFlowsRoundTripThroughTheMassFlow) {
    TQmQnQv flow;
    MakeMoistGas(flow);
    flow.SetQm(1000);
    const Extended qnTr = flow.GetQnTr();
    const Extended qnF = flow.GetQnF();
    // The dry share is the part of the moist normal flow without water vapour.
    EXPECT_NEAR(qnTr / qnF, flow.GetFactorQnTr(), 1e-15);
    EXPECT_NEAR(qnF, flow.GetFactorQnF() * 1000 / 10, 1e-12);

    flow.SetQmOrQvMoist(qqmQnTr);
    flow.SetQnTr(qnTr);
    EXPECT_NEAR(flow.GetQm(), 1000, 1e-9);
    EXPECT_NEAR(flow.GetQnF(), qnF, 1e-9);

    flow.SetQmOrQvMoist(qqmQnF);
    flow.SetQnF(qnF);
    EXPECT_NEAR(flow.GetQm(), 1000, 1e-9);
    EXPECT_NEAR(flow.GetQnTr(), qnTr, 1e-9);
}

TEST(QmQnQv, MoistGasAtOperatingConditionsUsesTheDryInputChoice) {
    TQmQnQv flow;
    MakeMoistGas(flow);
    flow.SetGas(false);
    flow.SetQmOrQv(qoqQv);
    flow.SetQmOrQvMoist(qqmQnTr);
    flow.SetQv(3);
    EXPECT_NEAR(flow.GetQm(), 30, 1e-12);
}

} // namespace
