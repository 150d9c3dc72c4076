#include "modules/throttling/uResistor.h"
#include "modules/throttling/uResistorEngine.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

tAResistor::tGasValues Gas() {
    return {.t1 = 20, .p1 = 10, .p2 = 8, .kv = 12, .rho1 = 11.9L, .eta1 = 1.8E-5L,
            .kappa1 = 1.4L, .Z1 = 1, .rho2 = 9.6L, .xT = 0.6L, .FL2 = 0.7L, .Fd = 1,
            .ma = 0.2L, .dnx = 80, .dn03 = 65, .dn07 = 50, .dn10 = 40, .la = 85, .lpi = 120,
            .nB = 1, .dRes = 30, .nA = NA(), .nDN = 100, .nDNRes = 100, .nDNcalc = NA(),
            .eMinRes = 3, .Regime = re2, .Flowstate = fsNormal};
}

TEST(ResistorRecord, NewRecordHoldsZeroAndCountsAsChanged) {
    const tAResistor r;
    EXPECT_EQ(r.fkv, 0);
    EXPECT_EQ(r.fla, 0);
    EXPECT_EQ(r.flpe_fi[32], 0);
    EXPECT_EQ(r.fFlowstate, fsUndefined);
    EXPECT_EQ(r.fRegime, reUndef);
    EXPECT_TRUE(r.fConstructionChanged);
}

TEST(ResistorRecord, LiquidValuesTakeTheInletDensityAndForgetTheGasResults) {
    tAResistor r;
    r.SetValuesGas(Gas());
    r.SetValuesLiquid({.t1 = 20, .p1 = 10, .p2 = 7, .pv1 = 0.023L, .pv2 = 0.023L, .kv = 5,
                       .rho1 = 998, .eta1 = 1E-3L, .la = 70, .lpi = 110, .xFz = 0.3L,
                       .FL2 = 0.6L, .Fd = 1, .nB = 1, .dRes = 20, .nA = NA(), .nDN = 100,
                       .nDNRes = 100, .nDNcalc = NA(), .eMinRes = 2, .Flowstate = fsNormal});
    EXPECT_EQ(r.frho2, 998);
    EXPECT_EQ(r.fp2, 7);
    EXPECT_EQ(r.fxFz, 0.3L);
    for (Extended gasOnly : {r.fxT, r.fma, r.fdnx, r.fdn03, r.fdn07, r.fdn10})
        EXPECT_FALSE(IsAvail(gasOnly));
    EXPECT_EQ(r.fRegime, reUndef);
    // kappa1 and Z1 of the earlier gas values stay.
    EXPECT_EQ(r.fkappa1, 1.4L);
    EXPECT_EQ(r.fZ1, 1);
}

TEST(ResistorRecord, GasValuesLeaveTheVapourPressuresAndForgetxFz) {
    tAResistor r;
    r.fpv1 = 0.5L;
    r.fxFz = 0.4L;
    r.SetValuesGas(Gas());
    EXPECT_EQ(r.fpv1, 0.5L);
    EXPECT_FALSE(IsAvail(r.fxFz));
    EXPECT_EQ(r.frho2, 9.6L);
    EXPECT_EQ(r.fma, 0.2L);
    EXPECT_EQ(r.fdnx, 80);
    EXPECT_EQ(r.fRegime, re2);
}

TEST(ResistorRecord, OnlyBoresDiametersPitchAndSizesMarkTheConstructionChanged) {
    tAResistor r;
    r.fnARes = 7; // a pitch that compares equal to itself
    auto values = Gas();
    values.nA = 7;
    r.SetValuesGas(values);
    r.fConstructionChanged = false;

    values.eMinRes = 5; // the thickness is no part of the check
    values.p2 = 6;
    r.SetValuesGas(values);
    EXPECT_FALSE(r.fConstructionChanged);

    struct {
        Extended tAResistor::tGasValues::* Field;
        Extended Value;
    } const cases[] = {{&tAResistor::tGasValues::nB, 2},
                       {&tAResistor::tGasValues::dRes, 31},
                       {&tAResistor::tGasValues::nA, 8},
                       {&tAResistor::tGasValues::nDN, 125},
                       {&tAResistor::tGasValues::nDNRes, 80},
                       // An undefined value never compares equal, so it counts as a change.
                       {&tAResistor::tGasValues::nA, NA()}};
    for (const auto& c : cases) {
        tAResistor s = r;
        auto changed = values;
        changed.*c.Field = c.Value;
        s.SetValuesGas(changed);
        EXPECT_TRUE(s.fConstructionChanged) << double(c.Value);
        // The setters never clear the flag.
        s.SetValuesGas(changed);
        EXPECT_TRUE(s.fConstructionChanged);
    }
}

TEST(ResistorRecord, StornoForgetsProcessValuesAndKeepsTheConstruction) {
    tAResistor r;
    r.SetValuesGas(Gas());
    r.flpif[0] = 90;
    r.Storno();
    for (Extended gone : {r.ft1, r.fp1, r.fp2, r.fkv, r.frho1, r.frho2, r.fma, r.fdnx, r.fla,
                          r.flpi})
        EXPECT_FALSE(IsAvail(gone));
    EXPECT_EQ(r.fFlowstate, fsUndefined);
    EXPECT_EQ(r.fRegime, reUndef);
    EXPECT_EQ(r.fdRes, 30);
    EXPECT_EQ(r.feMinRes, 3);
    EXPECT_EQ(r.fkappa1, 1.4L);
    EXPECT_EQ(r.fFL2, 0.7L);
    EXPECT_EQ(r.flpif[0], 90);
}

TEST(ResistorRecord, AssignConstructionCopiesTheConstructionOnly) {
    tAResistor source;
    source.SetValuesGas(Gas());
    tAResistor target;
    target.AssignConstruction(source);
    EXPECT_EQ(target.fdRes, 30);
    EXPECT_EQ(target.fnBores, 1);
    EXPECT_EQ(target.fnDN, 100);
    EXPECT_EQ(target.fnDNres, 100);
    EXPECT_EQ(target.fxT, 0.6L);
    EXPECT_EQ(target.feMinRes, 3);
    EXPECT_EQ(target.fp1, 0);
    EXPECT_EQ(target.fla, 0);
}

// ---- the stage engine ----------------------------------------------------------------------

TEST(ResistorEngine, ValveStyleModifierByType) {
    struct {
        teResistorType Type;
        Extended NBores;
        Extended Fd;
    } const cases[] = {{rtSingleHole, 4, 1},          {rtInjectionNozzle, 4, 1},
                       {rtValve, 4, 1},               {rtSilencerDirect, 4, 0.5L},
                       {rtSilencerIndirect, 16, 0.25L}, {rtPerforatedPlug, 0, 1},
                       {rtSilencerDirect, NA(), 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(double(tResistor::FdOfType(c.Type, c.NBores)), double(c.Fd), 1E-15)
            << int(c.Type);
    EXPECT_FALSE(IsAvail(tResistor::FdOfType(rtUnknown, 4)));
}

TEST(ResistorEngine, InletPressureEstimateIsThePositiveRootOfTheSizingFactor) {
    // qm/kv = 100 and T = 300 K: with p1 = 10 and p2 = 5 the sizing factor is
    // 100² · 300 / (10 · 5) = 60000, and the estimate returns p1 = 2.5 + √(50 + 6.25).
    tResistor e;
    e.ResistorType = rtValve;
    e.qm = 1000;
    e.kv = 10;
    e.t1 = 26.85L;
    e.p1 = 10;
    e.p2 = 5;
    e.Calculate();
    ASSERT_TRUE(IsAvail(e.GetfSizing()));
    EXPECT_NEAR(double(e.GetfSizing()), 60000, 1E-9);

    Extended p1 = 0;
    tResistor::EstimateP1(p1, 1000, 10, 26.85L, 5, 60000);
    EXPECT_NEAR(double(p1), 10, 1E-12);
    tResistor::EstimateP1(p1, 1000, NA(), 26.85L, 5, 60000);
    EXPECT_EQ(p1, 5);
    tResistor::EstimateP1(p1, 1000, 10, 26.85L, 5, 0);
    EXPECT_FALSE(IsAvail(p1));
}

TEST(ResistorEngine, UnknownStageHasNoCoefficients) {
    tResistor e;
    e.Calculate();
    for (Extended v : {e.GetFl2(), e.GetXT(), e.GetZy(), e.GetFd(), e.GeteMinRes()})
        EXPECT_FALSE(IsAvail(v));
}

// Water, 10 t/h from 10 to 8 bar in a 100 mm pipe.
void Water(tResistor& e) {
    e.Phase = phLiquid;
    e.t1 = 20;
    e.p1 = 10;
    e.p2 = 8;
    e.pv1 = 0.0234L;
    e.qm = 10000;
    e.rho1 = 998.2L;
    e.rho2 = 998.2L;
    e.eta1 = 1.0E-3L;
    e.DNV = 100;
    e.DN2 = 100;
}

TEST(ResistorEngine, SingleHoleDesignAndRecalculationAgree) {
    tResistor design;
    Water(design);
    design.ResistorType = rtSingleHole;
    design.Calculate();
    EXPECT_TRUE(design.GetConverged());
    const Extended d = design.GetDRes();
    ASSERT_TRUE(IsAvail(d));
    EXPECT_GT(d, 0);
    EXPECT_LT(d, 100);
    EXPECT_TRUE(IsAvail(design.GetFl2()));
    EXPECT_EQ(design.GetFd(), 1);
    ASSERT_TRUE(IsAvail(design.GetZy()));
    EXPECT_NEAR(double(design.xFzAt6bar()),
                double(design.GetZy() * std::pow(10.0L / 6, 0.125L)), 1E-15);

    tResistor recalc;
    Water(recalc);
    recalc.ResistorType = rtSingleHole;
    recalc.Mode = tResistor::rmRecalculate;
    recalc.p2 = NA();
    recalc.dRes = d;
    recalc.Calculate();
    ASSERT_TRUE(IsAvail(recalc.GetP2()));
    EXPECT_NEAR(double(recalc.GetP2()), 8, 1E-3);
    // Kv of water at 2 bar: Q = qm/ρ m³/h through √(Δp/(ρ/1000)).
    const Extended kv = 10000 / 998.2L * std::sqrt(0.9982L / 2);
    ASSERT_TRUE(IsAvail(recalc.GetKv()));
    EXPECT_NEAR(double(recalc.GetKv()), double(kv), 0.01 * double(kv));

    tAResistor record;
    recalc.FillRecord(record);
    EXPECT_EQ(record.fdRes, d);
    EXPECT_EQ(record.fp1, 10);
    EXPECT_EQ(record.fp2, recalc.GetP2());
    EXPECT_EQ(record.fkv, recalc.GetKv());
    EXPECT_EQ(record.frho2, record.frho1);
    EXPECT_FALSE(IsAvail(record.fxT));
}

TEST(ResistorEngine, SilencerDesignFindsTheBoreCount) {
    tResistor e;
    Water(e);
    e.ResistorType = rtSilencerDirect;
    e.dRes = 5;
    e.Calculate();
    EXPECT_TRUE(e.GetConverged());
    const Extended n = e.GetNBores();
    ASSERT_TRUE(IsAvail(n));
    EXPECT_GT(n, 1);
    EXPECT_NEAR(double(e.GetFd()), 1 / std::sqrt(double(n)), 1E-12);

    tResistor plug;
    Water(plug);
    plug.ResistorType = rtPerforatedPlug;
    plug.dRes = 5;
    plug.Calculate();
    EXPECT_FALSE(IsAvail(plug.GeteMinRes()));
}

TEST(ResistorEngine, InjectionNozzleIsAThreeMillimetreBoreInTheOutletPipe) {
    tResistor e;
    Water(e);
    e.ResistorType = rtInjectionNozzle;
    e.DN2 = 100;
    e.Calculate();
    ASSERT_TRUE(IsAvail(e.GetFl2()));
    EXPECT_EQ(e.GetNBores(), 1);
    EXPECT_EQ(e.GetFd(), 1);

    // Without an outlet pipe FL² is taken in a 100 mm pipe; xT needs the pipe.
    tResistor bare;
    Water(bare);
    bare.ResistorType = rtInjectionNozzle;
    bare.DN2 = NA();
    bare.Calculate();
    EXPECT_EQ(bare.GetFl2(), e.GetFl2());
    EXPECT_FALSE(IsAvail(bare.GetXT()));
}

} // namespace
