#include "core/substances/uSubstanceCalc.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uDataSubstances.h"
#include "core/substances/uExtSubstances.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

// An engine whose outlet temperature, entropy and isentropic state the test
// decides.
class TThrottleEngine : public tExtSubstances {
    Q_OBJECT

public:
    Q_INVOKABLE TThrottleEngine(QObject* AOwner, teSubstanceType aSubstanceType)
        : tExtSubstances(AOwner, aSubstanceType) {}
    void CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended, Extended, Extended, Extended,
                     Extended, TECVFlowState, bool t2Overruled, bool) override {
        if (t2Overruled) return;
        t2 = sT2;
        xFG = IsAvail(sT2) ? Extended(5) : NA();
        App = true;
    }
    void CalculateEntropy(Extended& s, Extended t, Extended p) override { s = t + p; }
    void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) override {
        rhoS = p * s;
        t = s;
    }
    static inline Extended sT2 = 0;
};

namespace {

constexpr Extended cOutletR = uWSConst::cPhysics.r;

// The throttling arguments with the gas example's defaults.
struct TThrottle {
    Extended t2 = NA(), xFG = NA();
    bool Approximated = false;
    Extended p1 = 10, p = 5, h = NA(), qm = 3600, u1 = 30, D2 = 50, t1 = 20, kappa1 = 1.4L,
             cf = 349, z1 = 1;
    TECVFlowState FlowState = fsNormal;
    Extended z2 = 1, cp2 = NA(), dhv2 = NA();
    bool t2Overruled = false;

    Extended Run(TSubstanceCalc& Calc) {
        Calc.CalculateT2(t2, xFG, Approximated, p1, p, h, qm, u1, D2, t1, kappa1, cf, z1, FlowState,
                         z2, cp2, dhv2, t2Overruled, true);
        return t2;
    }
};

class SubstanceCalcOutlet : public ::testing::Test {
protected:
    void SetUp() override {
        CDSSubstances::CDSSubstance()->ClearExtSubstances(true);
        fDescription.SetFluidFound(true);
        fDescription.SetCalcSubstanceType(stOthers);
        fCalc = std::make_unique<TSubstanceCalc>(nullptr, &fDescription);
    }
    void TearDown() override {
        fCalc.reset();
        CDSSubstances::CDSSubstance()->ClearExtSubstances(true);
    }

    void Constants(Extended M, Extended Tc, Extended Pc, Extended Omega, Extended Ts) {
        fCalc->SetRhoNRiM(rrmM);
        fCalc->SetM(true, M);
        fCalc->SetTc(Tc);
        fCalc->SetPc(Pc);
        fCalc->SetOmega(Omega);
        fCalc->SetTs(Ts);
    }
    void Nitrogen() { Constants(28.0134L, -146.95L, 33.958L, 0.0372L, -195.8L); }
    void WaterLike() { Constants(18.015257L, 373.946L, 220.64L, 0.344L, 99.9743L); }

    // Vapour pressure of water, straight in log p through the normal boiling
    // point and 4.76101 bar at 150 °C (IAPWS-IF97).
    void WaterVapourPressureCurve() {
        const Extended t1 = 99.9743L, p1 = 1.01325L, t2 = 150, p2 = 4.76101L;
        const Extended k1 = (std::log10(p2) - std::log10(p1)) / (t2 - t1);
        tCustomFunctionDescription* pv = fDescription.GetPropertyFunctionDescription(piPv);
        pv->SetValid(true);
        pv->SetFunctionType(fnPolynomial1);
        pv->SetYlog(true);
        pv->Setk0(std::log10(p1) - k1 * t1);
        pv->Setk1(k1);
        pv->SetTmin(50);
        pv->SetTmax(200);
    }

    // Liquid enthalpy 4.2 kJ/kg per K from 0 °C to 200 °C.
    void LiquidEnthalpyCurve() {
        tCustomFunctionDescription* hl = fDescription.GetPropertyFunctionDescription(piHL);
        hl->SetValid(true);
        hl->SetFunctionType(fnPolynomial1);
        hl->Setk0(0);
        hl->Setk1(4.2L);
        hl->SetTmin(0);
        hl->SetTmax(200);
    }

    tPropertyDescription fDescription;
    std::unique_ptr<TSubstanceCalc> fCalc;
};

} // namespace

// ---- Gases and vapours

TEST_F(SubstanceCalcOutlet, GasOutletTemperatureBalancesEnthalpyAndKineticEnergy) {
    Nitrogen();
    fCalc->SetPhase(phGas);
    TThrottle run;
    const Extended t2 = run.Run(*fCalc);
    ASSERT_TRUE(IsAvail(t2));
    EXPECT_FALSE(run.Approximated);
    EXPECT_TRUE(IsNA(run.xFG));
    // Stagnation enthalpy of the inlet = enthalpy + kinetic energy at the
    // outlet of an ideal gas: cp (T0 − T2) = u2²/2.
    const Extended Ri = cOutletR / 28.0134L;
    const Extended cp = 1.4L * Ri / 0.4L;
    // Stagnation temperature of the inlet with its sound velocity.
    const Extended T0 = 293.15L * (1 + 0.2L * (30 / 349.0L) * (30 / 349.0L));
    const Extended rho2 = 5E5L / (Ri * (t2 + 273.15L));
    const Extended u2 = 1 / (rho2 * std::numbers::pi_v<long double> / 4 * 0.05L * 0.05L);
    EXPECT_NEAR(double(cp * (T0 - t2 - 273.15L)), double(u2 * u2 / 2), 1E-6);
    // About 88 m/s and 3.7 K below the stagnation temperature.
    EXPECT_NEAR(double(u2), 88, 1);
    EXPECT_NEAR(double(t2), 16.7, 0.1);
}

TEST_F(SubstanceCalcOutlet, GasFormulaIsApproximatedOutsideItsInletRange) {
    Nitrogen();
    fCalc->SetPhase(phGas);
    struct TCase {
        Extended t1, p1;
        bool Approximated;
    };
    // Tr = (t1 + 273.15)/126.2, Pr = p1/33.958.
    const TCase cases[] = {{20, 10, false},  {20, 16.9L, false}, {20, 17.1L, true},
                           {-45, 10, false}, {-50, 10, true},    {20, NA(), true}};
    for (const TCase& c : cases) {
        TThrottle run;
        run.t1 = c.t1;
        run.p1 = c.p1;
        run.Run(*fCalc);
        EXPECT_TRUE(IsAvail(run.t2)) << double(c.t1) << " °C " << double(c.p1) << " bar";
        EXPECT_EQ(run.Approximated, c.Approximated)
            << double(c.t1) << " °C " << double(c.p1) << " bar";
    }
    // Without critical data the range cannot be told.
    fCalc->SetTc(NA());
    TThrottle run;
    run.Run(*fCalc);
    EXPECT_TRUE(IsAvail(run.t2));
    EXPECT_TRUE(run.Approximated);
}

TEST_F(SubstanceCalcOutlet, GasExponentAboveThreeIsTakenAsThree) {
    Nitrogen();
    fCalc->SetPhase(phVapour);
    TThrottle three, five, lower;
    three.kappa1 = 3;
    five.kappa1 = 5;
    lower.kappa1 = 2.9L;
    EXPECT_EQ(five.Run(*fCalc), three.Run(*fCalc));
    EXPECT_NE(lower.Run(*fCalc), three.t2);
}

TEST_F(SubstanceCalcOutlet, GasWithoutAnInputHasNoOutletTemperature) {
    Nitrogen();
    fCalc->SetPhase(phGasOp);
    for (int missing = 0; missing < 8; ++missing) {
        TThrottle run;
        Extended* inputs[] = {&run.t1, &run.kappa1, &run.u1, &run.cf,
                              &run.qm, &run.D2,     &run.p,  nullptr};
        if (inputs[missing])
            *inputs[missing] = NA();
        else
            fCalc->SetM(true, NA());
        run.t2 = 10;
        EXPECT_TRUE(IsNA(run.Run(*fCalc))) << missing;
    }
}

TEST_F(SubstanceCalcOutlet, OverruledVapourOutletTemperatureComesBackUnchanged) {
    WaterLike();
    fCalc->SetPhase(phVapour);
    TThrottle run;
    run.t2 = 42;
    run.t2Overruled = true;
    run.xFG = 3;
    run.Approximated = true;
    EXPECT_EQ(run.Run(*fCalc), 42);
    EXPECT_TRUE(IsNA(run.xFG));
    EXPECT_FALSE(run.Approximated);
}

TEST_F(SubstanceCalcOutlet, VapourNeverLeavesBelowItsSaturationTemperature) {
    WaterLike();
    WaterVapourPressureCurve();
    fCalc->SetPhase(phVapour);
    bool outOfRange = false;
    const Extended tv = fCalc->CalculateTv(1.01325L, outOfRange);
    ASSERT_NEAR(double(tv), 99.9743, 1E-6);

    // Slightly superheated steam expanding fast enough to cool by about 11 K.
    TThrottle fast;
    fast.t1 = 105;
    fast.p1 = 2;
    fast.p = 1.01325L;
    fast.kappa1 = 1.3L;
    fast.cf = 480;
    fast.D2 = 100;
    fast.Run(*fCalc);
    ASSERT_TRUE(IsAvail(fast.t2));
    EXPECT_GE(fast.t2, tv);
    EXPECT_LT(fast.t2, tv + 0.001L);
    int32_t errNo = 0;
    EXPECT_GE(fCalc->CalculatePv(fast.t2, outOfRange, errNo), 1.01325L);

    // A slow flow cools less and stays above.
    TThrottle slow = fast;
    slow.t2 = NA();
    slow.D2 = 300;
    slow.Run(*fCalc);
    EXPECT_GT(slow.t2, fast.t2 + 5);
    EXPECT_NEAR(double(slow.t2), 105, 0.5);

    // A curve that ends at 90 °C leaves the boiling temperature there (no
    // normal boiling point to approximate from); the search steps up along
    // the approximation beyond the curve to where it reaches the pressure.
    fCalc->SetTs(NA());
    fDescription.GetPropertyFunctionDescription(piPv)->SetTmax(90);
    ASSERT_EQ(fCalc->CalculateTv(1.01325L, outOfRange), 90);
    const Extended leeKesler =
        uDataSubstances::BoilingTemperature(NA(), 99.9743L, 373.946L, 220.64L, 1.01325L, 0.344L);
    // Lee–Kesler puts the normal boiling point of water near 102.7 °C.
    ASSERT_NEAR(double(leeKesler), 102.7, 0.1);
    fast.Run(*fCalc);
    EXPECT_GT(fast.t2, leeKesler - 0.05L);
    EXPECT_LT(fast.t2, leeKesler + 0.1L);
    EXPECT_TRUE(MathUtil::Equal(fCalc->CalculatePv(fast.t2, outOfRange, errNo), 1.01325L, 2));
}

// ---- Liquids

TEST_F(SubstanceCalcOutlet, FlashingLiquidLeavesAtSaturationWithItsFlashedFraction) {
    WaterLike();
    WaterVapourPressureCurve();
    fCalc->SetPhase(phLiquid);
    TThrottle run;
    run.FlowState = fsFlashing;
    run.t1 = 150;
    run.p = 1.01325L;
    run.cp2 = 4.2L;
    run.dhv2 = 2257;
    const Extended t2 = run.Run(*fCalc);
    EXPECT_NEAR(double(t2), 99.9743, 0.0001);
    EXPECT_NEAR(double(run.xFG), double(100 * 4.2L * (150 - t2) / 2257), 1E-12);
    // Hot water flashing from 150 °C to 1 atm turns (632.18 − 419.17)/2256.4
    // = 9.44 % into steam (IAPWS-IF97); a constant cp of 4.2 gives 9.31 %.
    EXPECT_NEAR(double(run.xFG), 9.44, 0.15);
    EXPECT_FALSE(run.Approximated);

    // At most everything flashes.
    run.cp2 = 100;
    run.Run(*fCalc);
    EXPECT_EQ(run.xFG, 100);
    // No enthalpy of vaporisation: no fraction rather than everything.
    run.dhv2 = 0;
    run.Run(*fCalc);
    EXPECT_TRUE(IsNA(run.xFG));
    run.dhv2 = 2257;
    run.cp2 = NA();
    run.Run(*fCalc);
    EXPECT_TRUE(IsNA(run.xFG));

    // An inlet below the outlet's saturation temperature flashes nothing.
    run.cp2 = 4.2L;
    run.t1 = 90;
    EXPECT_EQ(run.Run(*fCalc), t2);
    EXPECT_TRUE(IsNA(run.xFG));

    // Above the critical temperature only an enthalpy lets it flash.
    run.t1 = 380;
    EXPECT_TRUE(IsNA(run.Run(*fCalc)));
    run.h = 1500;
    EXPECT_EQ(run.Run(*fCalc), t2);
}

TEST_F(SubstanceCalcOutlet, OutletAtOrAboveTheCriticalPressureIsAtTheCriticalTemperature) {
    Constants(44.0095L, 30.98L, 73.77L, 0.225L, -78.5L);
    fCalc->SetPhase(phLiquid);
    for (const Extended p : {Extended(73.77L), Extended(80)}) {
        TThrottle run;
        run.FlowState = fsFlashing;
        run.t1 = 20;
        run.p = p;
        EXPECT_EQ(run.Run(*fCalc), 30.98L) << double(p);
        EXPECT_TRUE(IsNA(run.xFG));
    }
}

TEST_F(SubstanceCalcOutlet, LiquidOutletTemperatureInvertsTheLiquidEnthalpyCurve) {
    WaterLike();
    TThrottle run;
    run.h = 420;
    for (const TEPhase phase : {phLiquid, phMixPhaseV, phMixPhaseG, phUndef}) {
        fCalc->SetPhase(phase);
        run.Approximated = true;
        EXPECT_TRUE(IsNA(run.Run(*fCalc))) << "no liquid enthalpies, phase " << int(phase);
        EXPECT_FALSE(run.Approximated);
    }
    LiquidEnthalpyCurve();
    for (const TEPhase phase : {phLiquid, phMixPhaseV, phMixPhaseG, phUndef}) {
        fCalc->SetPhase(phase);
        EXPECT_NEAR(double(run.Run(*fCalc)), 100, 1E-9) << int(phase);
        EXPECT_FALSE(run.Approximated);
    }
    // Beyond the curve's range the value is flagged.
    run.h = 1000;
    EXPECT_EQ(run.Run(*fCalc), 200);
    EXPECT_TRUE(run.Approximated);
    // A throttled liquid that does not flash has no flashed fraction.
    run.h = 420;
    run.cp2 = 4.2L;
    run.dhv2 = 2257;
    run.t1 = 150;
    run.Run(*fCalc);
    EXPECT_TRUE(IsNA(run.xFG));
}

// ---- An engine in use

TEST_F(SubstanceCalcOutlet, EngineOutletTemperatureIsLimitedByTheFreezingTemperature) {
    auto* engine = new TThrottleEngine(nullptr, stRUBochum);
    engine->SetName(QStringLiteral("Testfluid"));
    engine->SetActive(true);
    CDSSubstances::CDSSubstance()->AddExtSubstance(QStringLiteral("Testfluid"), engine);
    fCalc->SetFluidName(QStringLiteral("Testfluid"));
    ASSERT_NE(fCalc->GetExtSubstance(), nullptr);
    fCalc->SetTt(-50);
    fCalc->SetPhase(phLiquid);

    TThrottle run;
    run.FlowState = fsFlashing;
    run.cp2 = 4.2L;
    run.dhv2 = 2257;
    TThrottleEngine::sT2 = -100;
    EXPECT_EQ(run.Run(*fCalc), -50);
    // The engine's fraction and flag stand.
    EXPECT_EQ(run.xFG, 5);
    EXPECT_TRUE(run.Approximated);
    TThrottleEngine::sT2 = 12;
    EXPECT_EQ(run.Run(*fCalc), 12);

    // Without an answer of the engine the curves answer.
    TThrottleEngine::sT2 = NA();
    LiquidEnthalpyCurve();
    run.FlowState = fsNormal;
    run.h = 210;
    EXPECT_NEAR(double(run.Run(*fCalc)), 50, 1E-9);
    EXPECT_FALSE(run.Approximated);
    EXPECT_TRUE(IsNA(run.xFG));

    // Entropy and isentropic state are the engine's.
    Extended s = NA();
    fCalc->CalculateEntropy(s, 20, 5);
    EXPECT_EQ(s, 25);
    Extended rhoS = NA(), t = NA();
    fCalc->CalculateRhoIsentrop(rhoS, t, 2, 3);
    EXPECT_EQ(rhoS, 6);
    EXPECT_EQ(t, 3);
}

TEST_F(SubstanceCalcOutlet, EntropyAndIsentropicStateNeedAnEngine) {
    Extended s = 1, rhoS = 1, t = 1;
    fCalc->CalculateEntropy(s, 20, 5);
    fCalc->CalculateRhoIsentrop(rhoS, t, 2, 3);
    EXPECT_TRUE(IsNA(s));
    EXPECT_TRUE(IsNA(rhoS));
    EXPECT_TRUE(IsNA(t));
}

// ---- Ideal-gas isentrope

TEST(SubstanceCalcIsentrope, IdealGasIsentropeFromInletToOutletPressure) {
    Extended rhoS = NA(), t = NA();
    // Air from 20 °C and 10 bar to 5 bar: T2 = T1 (p2/p1)^(0.4/1.4).
    TSubstanceCalc::CalculateRhoIsentrop(rhoS, t, 20, 10, 5, 1.4L, 11.9L);
    EXPECT_NEAR(double(t), -32.669, 0.0005);
    EXPECT_NEAR(double(rhoS), 7.2531, 0.00005);
    // Along an isentrope p/rho^kappa stays.
    EXPECT_NEAR(double(5 / std::pow(rhoS, 1.4L)), double(10 / std::pow(11.9L, 1.4L)), 1E-12);

    TSubstanceCalc::CalculateRhoIsentrop(rhoS, t, 20, 10, 10, 1.4L, 11.9L);
    EXPECT_NEAR(double(t), 20, 1E-15);
    EXPECT_NEAR(double(rhoS), 11.9, 1E-15);

    const Extended na = NA();
    struct TCase {
        Extended t1, p1, p2, kappa1, rho1;
    };
    const TCase undefined[] = {
        {20, na, 5, 1.4L, 11.9L},  {20, 0, 5, 1.4L, 11.9L},   {20, -1, 5, 1.4L, 11.9L},
        {na, 10, 5, 1.4L, 11.9L},  {20, 10, na, 1.4L, 11.9L}, {20, 10, 5, na, 11.9L},
        {20, 10, 5, 1.4L, na},     {20, 10, 5, 0, 11.9L},     {20, 10, 5, -1.4L, 11.9L},
        {20, 10, -5, 1.4L, 11.9L}, {20, 10, 0, 1.4L, 11.9L}};
    for (const TCase& c : undefined) {
        rhoS = 1;
        t = 1;
        TSubstanceCalc::CalculateRhoIsentrop(rhoS, t, c.t1, c.p1, c.p2, c.kappa1, c.rho1);
        EXPECT_TRUE(IsNA(t)) << double(c.p1) << " " << double(c.p2) << " " << double(c.kappa1);
        EXPECT_TRUE(IsNA(rhoS)) << double(c.p1) << " " << double(c.p2) << " " << double(c.kappa1);
    }
}

#include "uSubstanceCalcOutletTest.moc"
