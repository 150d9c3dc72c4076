#include "modules/throttling/uResistorEngine.h"

#include "FakeValveDescription.h"
#include "ResistorStageMedia.h"
#include "base/declarations/MathUtil.h"
#include "modulebase/CMIEC.h"
#include "modules/throttling/uOrificePlates.h"
#include "modules/throttling/uResistor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uResistorEngineTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

double D(Extended x) {
    return double(x);
}

TEST(ResistorEngine, ValveStyleModifierByType) {
    struct {
        teResistorType Type;
        Extended NBores;
        Extended Fd;
    } const cases[] = {
        {rtSingleHole, 4, 1},        {rtInjectionNozzle, 4, 1},       {rtValve, 4, 1},
        {rtSilencerDirect, 4, 0.5L}, {rtSilencerIndirect, 16, 0.25L}, {rtPerforatedPlug, 0, 1},
        {rtSilencerDirect, NA(), 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(D(tResistor::FdOfType(c.Type, c.NBores)), D(c.Fd), 1E-15) << int(c.Type);
    EXPECT_FALSE(IsAvail(tResistor::FdOfType(rtUnknown, 4)));

    // The engine's Fd follows the stored bore count.
    tResistor e;
    e.SetResistorType(rtSilencerDirect);
    e.SetFixed(true);
    e.SetNBores(4);
    EXPECT_NEAR(D(e.GetFd()), 0.5, 1E-15);
    e.SetNBores(0);
    EXPECT_EQ(e.GetFd(), 1);
}

TEST(ResistorEngine, InletPressureEstimateIsThePositiveRootOfTheSizingFactor) {
    // qm/kv = 100 and T = 300 K: with p1 = 10 and p2 = 5 the sizing factor is
    // 100² · 300 / (10 · 5) = 60000, and the estimate returns p1 = 2.5 + √(50 + 6.25).
    tResistor e;
    e.SetResistorType(rtValve);
    e.SetCanCalc(ccNone);
    e.SetQm(1000);
    e.SetKv(10);
    e.Sett1(26.85L);
    e.SetP1(10);
    e.SetP2(5);
    ASSERT_TRUE(IsAvail(e.GetfSizing()));
    EXPECT_NEAR(D(e.GetfSizing()), 60000, 1E-9);
    // The factor follows its inputs.
    e.SetP2(6);
    EXPECT_NEAR(D(e.GetfSizing()), 10000.0L * 300 / 40, 1E-9);

    Extended p1 = 0;
    tResistor::EstimateP1(p1, 1000, 10, 26.85L, 5, 60000);
    EXPECT_NEAR(D(p1), 10, 1E-12);
    tResistor::EstimateP1(p1, 1000, NA(), 26.85L, 5, 60000);
    EXPECT_EQ(p1, 5);
    tResistor::EstimateP1(p1, 1000, 10, 26.85L, 5, 0);
    EXPECT_FALSE(IsAvail(p1));
}

TEST(ResistorEngine, UnknownStageHasNoCoefficients) {
    tResistor e;
    for (Extended v : {e.GetFl2(), e.GetXT(), e.GetZy(), e.GetFd(), e.GeteMinRes()})
        EXPECT_FALSE(IsAvail(v));
    EXPECT_EQ(e.Getrw(), 1);
    EXPECT_NEAR(D(e.GetSt()), 0.2, 1E-15);
    EXPECT_EQ(e.GetAeta(), -4);
    EXPECT_EQ(e.GetAetaL(), -4);
}

TEST(ResistorEngine, AcousticFactorsFollowTheBoreCount) {
    tResistor e;
    e.SetResistorType(rtSilencerIndirect);
    e.SetFixed(true);
    e.SetNBores(16);
    EXPECT_EQ(e.Getrw(), tOrificePlate::Calculaterw(16));
    EXPECT_EQ(e.GetSt(), tOrificePlate::St(16));
    EXPECT_EQ(e.GetAeta(), tOrificePlate::AetaGas(16));
    EXPECT_EQ(e.GetAetaL(), tOrificePlate::AetaLiq(16));
    e.SetNBores(4);
    EXPECT_EQ(e.Getrw(), tOrificePlate::Calculaterw(4));
    // A single hole counts as one bore, a valve keeps what it is given.
    e.SetResistorType(rtSingleHole);
    EXPECT_EQ(e.GetAeta(), tOrificePlate::AetaGas(1));
    e.SetResistorType(rtValve);
    e.Setrw(0.25L);
    e.SetSt(0.3L);
    EXPECT_EQ(e.Getrw(), 0.25L);
    EXPECT_EQ(e.GetSt(), 0.3L);
}

using ResistorStage::Air;
using ResistorStage::Water;

TEST(ResistorEngine, SingleHoleDesignAndRecalculationAgree) {
    tResistor design;
    Water(design);
    design.SetResistorType(rtSingleHole);
    const Extended d = design.GetDRes();
    EXPECT_TRUE(design.GetConverged());
    ASSERT_TRUE(IsAvail(d));
    EXPECT_GT(d, 0);
    EXPECT_LT(d, 100);
    // The design settled: a second read does not move it.
    EXPECT_EQ(design.GetDRes(), d);
    EXPECT_TRUE(IsAvail(design.GetFl2()));
    EXPECT_EQ(design.GetFd(), 1);
    ASSERT_TRUE(IsAvail(design.GetZy()));
    EXPECT_NEAR(D(design.xFzAt6bar()), D(design.GetZy() * std::pow(10.0L / 6, 0.125L)), 1E-15);
    // Kv of water at 2 bar: Q = qm/ρ m³/h through √(Δp/(ρ/1000)).
    const Extended kv = 10000 / 998.2L * std::sqrt(0.9982L / 2);
    ASSERT_TRUE(IsAvail(design.GetKv()));
    EXPECT_NEAR(D(design.GetKv()), D(kv), 0.01 * D(kv));

    tResistor recalc;
    Water(recalc);
    recalc.SetResistorType(rtSingleHole);
    recalc.SetCanCalc(ccP2);
    recalc.SetdRes(d);
    ASSERT_TRUE(IsAvail(recalc.GetP2()));
    EXPECT_NEAR(D(recalc.GetP2()), 8, 1E-3);
    ASSERT_TRUE(IsAvail(recalc.GetKv()));
    EXPECT_NEAR(D(recalc.GetKv()), D(kv), 0.01 * D(kv));
    // A larger bore loses less pressure.
    recalc.SetdRes(d * 1.2L);
    EXPECT_GT(recalc.GetP2(), 8.1L);

    tAResistor record;
    record.fnDN = 100;
    design.FillRecord(record);
    EXPECT_EQ(record.fdRes, d);
    EXPECT_EQ(record.fp1, 10);
    EXPECT_EQ(record.fp2, 8);
    EXPECT_EQ(record.fkv, design.GetKv());
    EXPECT_EQ(record.frho2, record.frho1);
    EXPECT_EQ(record.fnDN, 100);
    EXPECT_EQ(record.fnDNres, 100);
    EXPECT_EQ(record.fnBores, 1);
    EXPECT_FALSE(IsAvail(record.fxT));
    EXPECT_EQ(record.fla, design.GetLARes());
}

TEST(ResistorEngine, SingleHoleWithoutFlowDataIsNotDesigned) {
    tResistor e;
    Water(e);
    e.SetQm(NA());
    e.SetResistorType(rtSingleHole);
    EXPECT_FALSE(IsAvail(e.GetDRes()));
    EXPECT_FALSE(IsAvail(e.GetLARes()));
    // A fixed geometry keeps its bore.
    e.SetQm(10000);
    e.SetdRes(30);
    e.SetFixed(true);
    EXPECT_EQ(e.GetDRes(), 30);
}

TEST(ResistorEngine, SilencerDesignFindsTheBoreCount) {
    tResistor e;
    Water(e);
    e.SetResistorType(rtSilencerDirect);
    e.SetdRes(5);
    const Extended n = e.GetNBores();
    EXPECT_TRUE(e.GetConverged());
    ASSERT_TRUE(IsAvail(n));
    EXPECT_GT(n, 1);
    EXPECT_EQ(e.GetNBores(), n);
    EXPECT_NEAR(D(e.GetFd()), 1 / std::sqrt(D(n)), 1E-12);
    // The pitch and the bored area come from the bore diameter and count.
    const Extended pitch = e.GetARes(), bored = e.GetDNcalc();
    ASSERT_TRUE(IsAvail(pitch));
    ASSERT_TRUE(IsAvail(bored));
    EXPECT_TRUE(IsAvail(e.GetDNRes()));
    EXPECT_GE(e.GetDNRes(), bored);
    // A pitch given by the user is kept, and the bored area grows with it.
    e.SetARes(2 * pitch, true);
    EXPECT_EQ(e.GetARes(), 2 * pitch);
    EXPECT_GT(e.GetDNcalc(), bored);

    tResistor plug;
    Water(plug);
    plug.SetResistorType(rtPerforatedPlug);
    plug.SetdRes(5);
    EXPECT_TRUE(IsAvail(plug.GetNBores()));
    EXPECT_FALSE(IsAvail(plug.GeteMinRes()));
}

TEST(ResistorEngine, InjectionNozzleIsAThreeMillimetreBoreInTheOutletPipe) {
    tResistor e;
    Water(e);
    e.SetResistorType(rtInjectionNozzle);
    Extended fl2 = NA(), xt = NA(), zy = NA();
    tOrificePlate::Fl2OfOrifice(fl2, 3, 100, 1, NA(), apIEC, btSharpe, false);
    tOrificePlate::xTOfOrifice(xt, 3, 100, 1, NA(), NA(), 10, apIEC, btSharpe, false);
    tOrificePlate::xFzOfOrifice(zy, 3, 100, 1, 10, fl2, apIEC);
    ASSERT_TRUE(IsAvail(fl2));
    EXPECT_EQ(e.GetFl2(), fl2);
    EXPECT_EQ(e.GetZy(), zy);
    EXPECT_EQ(e.GetFd(), 1);
    EXPECT_FALSE(IsAvail(e.GeteMinRes()));

    // Without an outlet pipe FL² is taken in a 100 mm pipe; xT and xFz are
    // asked without one.
    tResistor bare;
    Water(bare);
    bare.SetResistorType(rtInjectionNozzle);
    bare.SetDN2(NA());
    EXPECT_EQ(bare.GetFl2(), fl2);
    EXPECT_FALSE(IsAvail(bare.GetXT()));
    Extended zyBare = NA();
    tOrificePlate::xFzOfOrifice(zyBare, 3, NA(), 1, 10, fl2, apIEC);
    EXPECT_EQ(bare.GetZy(), zyBare);

    // Its noise is that of a quarter of the outlet pipe; it sizes itself by
    // the outlet pipe and counts as one bore.
    e.SetDN2(200);
    ASSERT_TRUE(IsAvail(e.GetLARes()));
    EXPECT_EQ(e.GetDNRes(), 200);
    EXPECT_EQ(e.GetNBores(), 1);
}

TEST(ResistorEngine, ValveStageIsTheControlValveEngine) {
    // A valve stage known by its valve style and coefficients sizes as the
    // control-valve engine does, and recalculates its outlet from its Kv.
    FakeValveDescription valve;
    const auto setUp = [&valve](tControlValve& v) {
        v.SetValveDescription(&valve);
        v.SetPhase(phLiquid);
        v.SetCalculatedPhase(cpLiquid);
        v.SetRho1(998.2L);
        v.SetPv1(0.0234L);
        v.SetPc(220.64L);
        v.SetP1(10);
        v.SetP2(8);
        v.SetQm(10000);
        v.SetEta1(1.0E-3L);
        v.SetValveType(vtGlobe);
        v.SetFl2(0.81L, true);
        v.SetFd(0.46L, true);
        v.SetDNV(50);
        v.SetDN1(50);
        v.SetDN2(50);
    };
    tControlValve plain;
    setUp(plain);
    tResistor stage;
    setUp(stage);
    stage.SetResistorType(rtValve);
    const Extended kv = plain.GetKv();
    ASSERT_TRUE(IsAvail(kv));
    // Line-size valve, turbulent and not choked at 2 bar: Kv = Q·√(ρ/1000/Δp).
    EXPECT_NEAR(D(kv), D(10000 / 998.2L * std::sqrt(0.9982L / 2)), 1E-9);
    EXPECT_EQ(stage.GetKv(), kv);
    EXPECT_EQ(stage.GetFl2(), 0.81L);
    EXPECT_EQ(stage.GetFd(), 0.46L);
    EXPECT_EQ(stage.GetDp(), plain.GetDp());
    EXPECT_EQ(stage.GetFlowState(), plain.GetFlowState());
    // Its coefficients are the valve's, not an orifice's.
    EXPECT_FALSE(IsAvail(stage.GeteMinRes()));

    tResistor recalc;
    setUp(recalc);
    recalc.SetResistorType(rtValve);
    recalc.SetCanCalc(ccP2);
    recalc.SetKv(kv);
    ASSERT_TRUE(IsAvail(recalc.GetP2()));
    EXPECT_NEAR(D(recalc.GetP2()), 8, 1E-3);
}

TEST(ResistorEngine, ValveStageXTFollowsTheValveStyle) {
    // xT at 75 % is carried to the opening with the typical value of the
    // style, which the valve type and the flow direction select: a stage
    // whose mass flow is solved at a given Kv takes a new type or direction
    // as a new stage given the same inputs does.
    FakeValveDescription valve;
    valve.CarryPartLoadCorrections();
    const auto gasStage = [&valve](tResistor& v) {
        v.SetValveDescription(&valve);
        v.SetResistorType(rtValve);
        v.SetPhase(phGas);
        v.SetCalculatedPhase(cpGas);
        v.SetValveType(vtRotary);
        v.SetP1(6.8L);
        v.SetP2(3.1L);
        v.SetRho1(8.4136L);
        v.SetKappa1(1.3L);
        v.SetXt_75(0.6L);
        v.SetFl2_75(0.7225L);
        v.SetFd(0.42L, true);
        v.SetDNV(50);
        v.SetDN1(50);
        v.SetDN2(50);
        v.SetKvS(100);
        v.SetCanCalc(ccQm);
        v.SetKvOrH(inKv);
        v.SetKv(40);
    };
    const std::function<void(tResistor&)> changes[] = {
        [](tResistor& v) { v.SetValveType(vtBall); },
        [](tResistor& v) { v.SetInwardFlow(ifClosing); }};
    for (const auto& change : changes) {
        tResistor stage, fresh;
        gasStage(stage);
        const Extended before = stage.GetXT();
        stage.GetQm();
        change(stage);
        gasStage(fresh);
        change(fresh);
        ASSERT_TRUE(IsAvail(fresh.GetXT()));
        EXPECT_NE(fresh.GetXT(), before) << "the change must move xT";
        EXPECT_EQ(stage.GetXT(), fresh.GetXT());
        EXPECT_EQ(stage.GetQm(), fresh.GetQm());
    }
}

TEST(ResistorEngine, PressureDropOfAnElementIsTheUnchokedDrop) {
    // Liquid: p1 − p2; the sizing drop is limited to the choked drop.
    tResistor e;
    Water(e);
    e.SetResistorType(rtSingleHole);
    e.SetFixed(true);
    e.SetdRes(30);
    EXPECT_NEAR(D(e.GetDp()), 2, 1E-15);
    EXPECT_EQ(e.GetRhoX(), 998.2L);
    const Extended dpc = e.GetDpc();
    ASSERT_TRUE(IsAvail(dpc));
    EXPECT_EQ(e.GetDpX(), std::min(Extended(2), dpc));
    e.SetP2(1);
    EXPECT_NEAR(D(e.GetDp()), 9, 1E-15);
    EXPECT_EQ(e.GetDpX(), std::min(Extended(9), e.GetDpc()));
}

// ---- noise ---------------------------------------------------------------------------------

TEST(ResistorNoise, GasSingleHoleHasAPlausibleLevel) {
    tResistor e;
    Air(e);
    e.SetResistorType(rtSingleHole);
    ASSERT_TRUE(IsAvail(e.GetDRes()));
    const Extended la = e.GetLARes();
    ASSERT_TRUE(IsAvail(la));
    // Half the pressure of 5 t/h of air through one hole in DN 100 with a
    // 5 mm wall: loud, but within what valves of that duty give.
    EXPECT_GT(la, 70);
    EXPECT_LT(la, 130);
    EXPECT_NE(e.GetRegime(), reUndef);
    EXPECT_TRUE(IsAvail(e.GetMaRes()));
    EXPECT_GT(e.GetPVerRes(), 0);
    EXPECT_TRUE(IsAvail(e.GetDNSug03()));
    EXPECT_EQ(e.GetDNRes(), 100);
    // Every octave of the external level is below the total.
    for (teHertz hz : {hz500, hz1000, hz2000, hz4000, hz8000}) {
        ASSERT_TRUE(IsAvail(e.lpaef()[hz])) << int(hz);
        EXPECT_LE(e.lpaef()[hz], la + 1E-9L) << int(hz);
    }
    // More flow at the same pressures is louder.
    e.SetFixed(true);
    e.SetQm(7500);
    e.SetP2(NA());
    e.SetCanCalc(ccP2);
    ASSERT_TRUE(IsAvail(e.GetP2()));
    ASSERT_TRUE(IsAvail(e.GetLARes()));
    EXPECT_GT(e.GetLARes(), la);
}

TEST(ResistorNoise, MissingFlowDataLeavesTheNoiseUndefined) {
    tResistor e;
    Air(e);
    e.SetResistorType(rtSilencerDirect);
    e.SetFixed(true);
    e.SetdRes(5);
    e.SetNBores(50);
    ASSERT_TRUE(IsAvail(e.GetLARes()));
    e.SetQm(NA());
    for (Extended v : {e.GetLARes(), e.GetPVerRes(), e.GetMaRes(), e.GetDNSug10(), e.GetDNSug07(),
                       e.GetDNSug03(), e.GetDNSugX(), e.GetlpiRes()})
        EXPECT_FALSE(IsAvail(v));
    EXPECT_FALSE(IsAvail(e.lpaef()[hz1000]));
    EXPECT_FALSE(IsAvail(e.Lpe_fi()[10]));
}

TEST(ResistorNoise, LiquidNoiseHasNoRegimeAndSilencersDampIt) {
    // In liquid service a silencer plate takes its own level reduction off
    // the level and off every external octave of the noise module.
    tResistor e;
    Water(e);
    e.SetResistorType(rtSilencerDirect);
    e.SetFixed(true);
    e.SetdRes(6);
    e.SetNBores(25);
    e.SetNRes(2);
    EXPECT_EQ(e.GetRegime(), reUndef);
    const Extended la = e.GetLARes();
    ASSERT_TRUE(IsAvail(la));
    EXPECT_GT(la, 20);
    EXPECT_LT(la, 120);
    EXPECT_EQ(e.GetRegime(), reUndef);
    EXPECT_GT(e.GetPVerRes(), 0);
    const Extended dLa = tOrificePlate::dLASilencer(6, 2, 25, phLiquid);
    ASSERT_TRUE(IsAvail(dLa));
    EXPECT_GT(dLa, 0);
    const auto* liq = dynamic_cast<const tCMIEC2003*>(e.GetCMSound());
    ASSERT_NE(liq, nullptr);
    EXPECT_NEAR(D(la), D(liq->LpAa()->GetValue() - dLa), 1E-9);
    EXPECT_NEAR(D(e.lpaef()[hz2000]), D(liq->LpAa2000()->GetValue() - dLa), 1E-9);
    EXPECT_NEAR(D(e.lpaef()[hz8000]), D(liq->LpAa8000()->GetValue() - dLa), 1E-9);
    // The internal octaves are not damped.
    EXPECT_EQ(e.lpif()[hz1000], liq->Lpi1000()->GetValue());

    // A gas silencer gets no such reduction.
    tResistor gas;
    Air(gas);
    gas.SetResistorType(rtSilencerDirect);
    gas.SetFixed(true);
    gas.SetdRes(6);
    gas.SetNBores(25);
    gas.SetNRes(2);
    ASSERT_TRUE(IsAvail(gas.GetLARes()));
    const auto* isa = dynamic_cast<const TCMIsa89*>(gas.GetCMSound());
    ASSERT_NE(isa, nullptr);
    EXPECT_EQ(gas.GetLARes(), isa->LpAa()->GetValue());
    const Extended ma = gas.GetMaRes(), gasLa = gas.GetLARes();
    // The level is that of the bored area when it is smaller than the pipe;
    // the suggested sizes and the Mach number stay those of the pipe.
    gas.SetDNcalc(40);
    ASSERT_TRUE(IsAvail(gas.GetLARes()));
    EXPECT_EQ(isa->ValveDN()->GetValue(), 40);
    EXPECT_NEAR(D(isa->rw()->GetValue()), D(gas.Getrw()), 1E-9);
    EXPECT_NEAR(D(gas.GetMaRes()), D(ma), 1E-6 * D(ma));
    EXPECT_NE(gas.GetLARes(), gasLa);
}

TEST(ResistorNoise, APhaseChangeBetweenCalculationsTakesTheOtherModule) {
    // One engine calculated as gas, then as liquid, then as gas again gives
    // at each step what an engine of that phase alone gives.
    const auto silencer = [](tResistor& e) {
        e.SetResistorType(rtSilencerDirect);
        e.SetFixed(true);
        e.SetdRes(6);
        e.SetNBores(25);
        e.SetNRes(2);
    };
    tResistor gasOnly, liquidOnly, both;
    Air(gasOnly);
    silencer(gasOnly);
    Water(liquidOnly);
    silencer(liquidOnly);
    Air(both);
    silencer(both);

    const Extended gasLa = gasOnly.GetLARes(), liquidLa = liquidOnly.GetLARes();
    ASSERT_TRUE(IsAvail(gasLa));
    ASSERT_TRUE(IsAvail(liquidLa));
    ASSERT_NE(gasLa, liquidLa);

    EXPECT_EQ(both.GetLARes(), gasLa);
    const auto* gas = dynamic_cast<TCMIsa89*>(both.GetCMSound());
    ASSERT_NE(gas, nullptr);
    EXPECT_EQ(gas->NoiseNormGas()->GetSwitchStatus(), nngIEC2010);
    Water(both);
    EXPECT_EQ(both.GetLARes(), liquidLa);
    EXPECT_EQ(both.GetPVerRes(), liquidOnly.GetPVerRes());
    EXPECT_EQ(both.lpaef()[hz2000], liquidOnly.lpaef()[hz2000]);
    EXPECT_EQ(both.GetRegime(), reUndef);
    const auto* liquid = dynamic_cast<tCMIEC2003*>(both.GetCMSound());
    ASSERT_NE(liquid, nullptr);
    EXPECT_EQ(liquid->NoiseNormLiquid()->GetSwitchStatus(), nnlIEC2015);
    // Back to gas: the gas inputs again, with the liquid's own ones cleared.
    both.SetcF(NA());
    Air(both);
    EXPECT_EQ(both.GetLARes(), gasLa);
    EXPECT_EQ(both.GetMaRes(), gasOnly.GetMaRes());
    EXPECT_EQ(both.GetRegime(), gasOnly.GetRegime());
    EXPECT_EQ(both.lpaef()[hz2000], gasOnly.lpaef()[hz2000]);
    // The gas module of the first calculation is used again.
    EXPECT_EQ(both.GetCMSound(), gas);
}

} // namespace

} // namespace uResistorEngineTest
