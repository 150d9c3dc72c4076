/*
 * Tests the safety-valve sizing engine and its valve description against hand-worked numbers. Two
 * helpers build the common starting points: a gas valve with its inputs filled in, and a found
 * valve description with two straight-line curves. The tests set inputs, read a result, change an
 * input and read again, since the engine computes on reading and keeps the result until an input
 * it depends on changes. Inputs and results therefore persist within a test, and the order of the
 * setter calls matters in several of them. Undefined results are checked through IsAvail, not by
 * comparing values.
 */
#include "modules/safetyvalves/uSafetyValves.h"

#include "base/declarations/MathUtil.h"
#include "core/database/UDBInterface.h"
#include "modules/safetyvalves/UDBSafetyValvesInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSafetyValvesEngineTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// A gas valve under API 520 that discharges against the atmosphere.
std::unique_ptr<tSafetyValves> GasValve() {
    auto sv = std::make_unique<tSafetyValves>();
    sv->SetNorm(svAPI520);
    sv->SetPhase(phGas);
    sv->SetCalculatedPhase(cpGas);
    sv->SetKappa(1.11L);
    sv->SetRho(13.12L);
    sv->Setx(100);
    sv->SetKc(1);
    sv->SetkASMEGas(0.975L);
    sv->SetAccumulation(10);
    // With the accumulation of 10 % the relieving pressure is 6.2 + 0.1·(6.2 − 1.01325) =
    // 6.718675; the percentage applies to the pressure above atmosphere, not to the absolute one.
    sv->Setpsp(6.2L);
    sv->Setp0a(1.01325L);
    sv->SetA0Valve(4000);
    sv->SetQmE(24270);
    return sv;
}

// Sets a linear curve c(v) = k0 + k1·v on [vMin, vMax].
void SetLinearCurve(tSIVDescription2& d, teAWs2 kind, Extended k0, Extended k1, Extended vMin,
                    Extended vMax) {
    // The pointer refers to the curve held by d, so the setters below change the description
    // itself.
    tAlphaWFunctionDescription2* c = d.GetAlphaWFunction(kind);
    c->SetValid(true);
    c->SetFunctionType(fnPolynomial1);
    c->Setk0(k0);
    c->Setk1(k1);
    // Tmin and Tmax bound whatever variable the curve runs over, here a pressure ratio or a
    // relative lift.
    c->SetTmin(vMin);
    c->SetTmax(vMax);
}

// A found valve whose gas coefficient falls linearly with the back-pressure
// ratio from 1 at 0.1 to 0.6 at 0.5 and rises linearly with the relative
// lift from 0.2 at 0.05 to 1 at 0.25.
std::unique_ptr<tSIVDescription2> LinearValve() {
    auto d = std::make_unique<tSIVDescription2>();
    // Without this flag the description reports its curves as undefined, however they are filled.
    d->SetSIVFound(true);
    // 1.1 − 0.1 = 1 at the lower end and 1.1 − 0.5 = 0.6 at the upper one.
    SetLinearCurve(*d, aw2pGas, 1.1L, -1, 0.1L, 0.5L);
    SetLinearCurve(*d, aw2hGas, 0, 4, 0.05L, 0.25L);
    return d;
}

} // namespace

// The required flow starts at 0, a defined value, whereas coefficients and back pressure start
// undefined, so a forgotten input shows up as an undefined result.
TEST(uSafetyValvesEngine, ANewEngineStartsUndefinedWhereItMustAndActive) {
    tSafetyValves sv;
    EXPECT_TRUE(sv.GetActive());
    for (const Extended v : {sv.GetAlphaWLiquid(), sv.GetAlphaWGas(), sv.GetkASMELiquid(),
                             sv.GetkASMEGas(), sv.Getp0a(), sv.Getrho9()})
        EXPECT_FALSE(IsAvail(v));
    EXPECT_EQ(sv.GetQmE(), 0);
    EXPECT_EQ(sv.GetNorm(), svAd2000A2);
    EXPECT_EQ(sv.GetPhase(), phLiquid);
    EXPECT_EQ(sv.GetEnterAPI520(), eaDHV);
}

TEST(uSafetyValvesEngine, OnlyAChangeBeyondTheDigitsNotifiesAndNeverFromTheHandler) {
    tSafetyValves sv;
    int events = 0;
    bool activeInHandler = true;
    // Runs while the engine is inactive, which is what keeps the SetQmE inside from calling the
    // handler again without end.
    sv.OnResultsChange = [&](QObject* sender) {
        ++events;
        EXPECT_EQ(sender, &sv);
        activeInHandler = sv.GetActive();
        sv.SetQmE(sv.GetQmE() * 2); // the handler's own change notifies no one
    };
    sv.SetQmE(1000);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(activeInHandler);
    EXPECT_TRUE(sv.GetActive());
    EXPECT_EQ(sv.GetQmE(), 2000);
    // Has to come before SetT: each event doubles QmE, so after the next one it would be 4000 and
    // this call a real change.
    sv.SetQmE(2000 * (1 + 1e-13L));
    sv.SetT(20);
    sv.SetT(20 + 1e-12L); // temperatures compare in kelvin
    sv.SetNorm(svAPI520);
    sv.SetNorm(svAPI520);
    // The three events come from QmE, the first SetT and the first SetNorm; the near-equal values
    // and the repeated norm add none.
    EXPECT_EQ(events, 3);
}

TEST(uSafetyValvesEngine, AChangedSetPressureInvalidatesThePressuresAndTheCapacity) {
    auto sv = GasValve();
    ASSERT_TRUE(IsAvail(sv->GetQmT()));
    // Reading a value calculates it and marks it valid, so these reads make sure the flags checked
    // below are set whatever path GetQmT took.
    sv->Getp0a();
    sv->GetetaB();
    // A reference to the engine's live flags: the same object is looked at again after the set
    // pressure has changed.
    const TCalcSet& set = sv->CalcSet();
    for (const int32_t index : {tSafetyValves::ixP, tSafetyValves::ixp0a, tSafetyValves::ixetaB,
                                tSafetyValves::ixQmT, tSafetyValves::ixgAPI})
        EXPECT_TRUE(set.GetValid(index)) << index;
    const Extended before = sv->GetQmT();
    sv->Setpsp(8);
    // The flags must be checked before any getter runs, because a getter would calculate the value
    // anew and set its flag again.
    for (const int32_t index : {tSafetyValves::ixP, tSafetyValves::ixp0a, tSafetyValves::ixetaB,
                                tSafetyValves::ixQmT, tSafetyValves::ixgAPI})
        EXPECT_FALSE(set.GetValid(index)) << index;
    EXPECT_GT(sv->GetQmT(), before);
}

// A back pressure at the relieving pressure or above lets nothing flow: the
// capacity and both sizing results are undefined. Just below it, and with no
// back pressure given, the valve is sized.
TEST(uSafetyValvesEngine, NoFlowFromABackPressureAtTheRelievingPressure) {
    auto sv = GasValve();
    // Taken from the engine, so that the first case hits the limit exactly and not merely to
    // within rounding.
    const Extended p = sv->GetP();
    ASSERT_TRUE(IsAvail(p));
    struct TBackPressure {
        Extended p0a;
        bool Flows;
    };
    // The cases without flow come first on the same engine, so the later ones also show that the
    // results become defined again.
    for (const auto& [p0a, flows] : {TBackPressure{p, false}, TBackPressure{p * 1.5L, false},
                                     TBackPressure{p * 0.999L, true}, TBackPressure{NA(), true},
                                     TBackPressure{1.01325L, true}}) {
        sv->Setp0a(p0a);
        // Getp0a could not tell these cases apart, as it caps the back pressure at 0.999 of P; the
        // no-flow test has to go by the pressure that was set.
        EXPECT_EQ(sv->GetNoFlow(), !flows) << double(p0a);
        EXPECT_EQ(IsAvail(sv->GetQmT()), flows) << double(p0a);
        EXPECT_EQ(IsAvail(sv->GetA0Calc()), flows) << double(p0a);
        EXPECT_EQ(IsAvail(sv->GetAlphaWCalc()), flows) << double(p0a);
        EXPECT_EQ(IsAvail(sv->GetRes()), flows) << double(p0a);
    }
}

// The engine takes P = psp + max(0.1, accumulation/100·(psp − 1.01325)). For psp 5 and 10 % that
// is 5 + 0.398675; for 1 % the product is only 0.0398675, so the minimum of 0.1 applies and P is
// 5.1. With no accumulation given, P equals psp.
TEST(uSafetyValvesEngine, RelievingPressureBackPressureAndVapourPressure) {
    tSafetyValves sv;
    sv.Setpsp(5);
    sv.SetAccumulation(10);
    EXPECT_NEAR(double(sv.GetP()), 5.398675, 1e-12);
    sv.SetAccumulation(1); // the overpressure is at least 0.1 bar
    EXPECT_NEAR(double(sv.GetP()), 5.1, 1e-12);
    sv.SetAccumulation(NA());
    EXPECT_NEAR(double(sv.GetP()), 5, 1e-12);
    sv.SetP(6); // a direct value stands until psp or the accumulation changes
    EXPECT_EQ(sv.GetP(), 6);
    sv.SetAccumulation(1);
    EXPECT_NEAR(double(sv.GetP()), 5.1, 1e-12);

    // 5.2 lies above the relieving pressure of 5.1, so it reads back as 0.999·5.1 = 5.0949, just
    // below P.
    sv.Setp0a(5.2L);
    EXPECT_NEAR(double(sv.Getp0a()), 0.999 * 5.1, 1e-12);
    sv.Setp0a(2);
    EXPECT_EQ(sv.Getp0a(), 2);

    sv.SetCalculatedPhase(cpLiquid);
    sv.SetPl(4.9L);
    // A liquid cannot have a vapour pressure above P = 5.1, so 6 is read as Pl, here 4.9. The
    // entered value is kept and shows again once the phase is a gas.
    sv.SetPv(6);
    EXPECT_EQ(sv.GetPv(), 4.9L);
    sv.SetPv(5.1001L); // equal to P at 3 digits
    EXPECT_EQ(sv.GetPv(), 5.1001L);
    sv.SetPv(6);
    sv.SetCalculatedPhase(cpGas);
    EXPECT_EQ(sv.GetPv(), 6);
}

TEST(uSafetyValvesEngine, LiquidBackPressureCorrectionForBellows) {
    // A set pressure of exactly 10 above atmosphere makes r a tenth of the back pressure above
    // atmosphere.
    const Extended psp = 10 + 1.01325L;
    struct Case {
        Extended r;
        Extended kw;
    } const cases[] = {{0.1L, 1}, {0.15L, 1}, {0.2L, 0.975L}, {0.3L, 0.875L}, {0.5L, 0.675L}};
    for (const Case& c : cases)
        EXPECT_NEAR(double(tSafetyValves::Calculatekw(1.01325L + 10 * c.r, psp)), double(c.kw),
                    1e-12)
            << double(c.r);
    // r = 0.51 is beyond the range of the correction, and the next two calls have a set pressure
    // at or below atmosphere, where r has no meaning. All three must be undefined and not a
    // number.
    EXPECT_FALSE(IsAvail(tSafetyValves::Calculatekw(1.01325L + 5.1L, psp)));
    EXPECT_FALSE(IsAvail(tSafetyValves::Calculatekw(1.01325L, 1.01325L)));
    EXPECT_FALSE(IsAvail(tSafetyValves::Calculatekw(1.01325L, 0.9L)));

    // Through the engine only for API 520, a liquid and a fitted bellows.
    tSafetyValves sv;
    sv.SetNorm(svAPI520);
    sv.Setpsp(psp);
    sv.SetAccumulation(10);
    sv.Setp0a(1.01325L + 3);
    EXPECT_EQ(sv.GetKw(), 1); // optional bellows, not used
    sv.SetBellowsUsed(true);
    EXPECT_NEAR(double(sv.GetKw()), 0.875, 1e-12);
    sv.SetBellows(beNoBellows);
    EXPECT_EQ(sv.GetKw(), 1);
    sv.SetBellows(beBellows);
    sv.Setp0a(1.01325L + 5.1L);
    EXPECT_FALSE(IsAvail(sv.GetKw()));
    // The second argument switches the override on: the given value then replaces even an
    // undefined calculated one, under any norm tried here.
    sv.SetKw(0.7L, true);
    EXPECT_EQ(sv.GetKw(), 0.7L);
    sv.SetNorm(svISO4126);
    EXPECT_EQ(sv.GetKw(), 0.7L); // overruled
    // With the override off the first argument does not matter; the calculated factor returns,
    // which is 1 under ISO 4126.
    sv.SetKw(0, false);
    EXPECT_EQ(sv.GetKw(), 1);
    sv.SetPhase(phGas);
    sv.SetNorm(svAPI520);
    EXPECT_EQ(sv.GetKw(), 1);
}

// Kb depends on the back-pressure ratio r and on the overpressure: one curve holds at 10 %,
// straight lines at 16 % and above, and at 21 % the factor is 1 for r 0.4. A missing accumulation
// counts as 10 %.
TEST(uSafetyValvesEngine, GasBackPressureCorrectionForBellows) {
    const Extended psp = 10 + 1.01325L;
    const auto Kb = [&](Extended r, Extended accumulation) {
        return tSafetyValves::CalculateKbAPI(1.01325L + 10 * r, psp, accumulation, flCritical);
    };
    // API 520 Part I, Figure 30: 10 % overpressure.
    EXPECT_EQ(Kb(0.3L, 10), 1);
    EXPECT_NEAR(double(Kb(0.40L, 10)), 0.868005, 5e-7);
    EXPECT_NEAR(double(Kb(0.50L, 10)), 0.690, 5e-4);
    EXPECT_NEAR(double(Kb(0.40L, NA())), 0.868005, 5e-7);
    EXPECT_EQ(Kb(0.60L, 10), Kb(0.50L, 10)); // held at r 0.5
    EXPECT_EQ(Kb(0.40L, 21), 1);
    // The line gives 1.28503244 − 0.303226 = 0.98180644; at 18 % a further 0.0376 is added.
    EXPECT_NEAR(double(Kb(0.40L, 16)), 1.28503244 - 0.758065 * 0.4, 1e-12);
    EXPECT_NEAR(double(Kb(0.50L, 18)), 0.0376 + 1.28503244 - 0.758065 * 0.5, 1e-12);
    // Between 10 and 16 % a blend of both, continuous at either end.
    EXPECT_NEAR(double(Kb(0.45L, 13)), double((Kb(0.45L, 10) + Kb(0.45L, 16)) / 2), 1e-12);
    // Just above 10 % the blend must start from the 10 % curve without a jump; 13 % above lies
    // halfway and is the mean of both ends.
    EXPECT_NEAR(double(Kb(0.45L, 10.0001L)), double(Kb(0.45L, 10)), 1e-4);
    // Undefined for a set pressure as low as 4.4, and in the next line for subcritical flow, even
    // where r itself would be in range.
    EXPECT_FALSE(IsAvail(tSafetyValves::CalculateKbAPI(1.5L, 4.4L, 10, flCritical)));
    EXPECT_FALSE(IsAvail(tSafetyValves::CalculateKbAPI(1.5L, psp, 10, flSubcritical)));

    auto sv = GasValve();
    sv->Setpsp(psp);
    // r = 4/10 = 0.4 at the 10 % of GasValve, the same point as checked directly above.
    sv->Setp0a(1.01325L + 4);
    EXPECT_EQ(sv->GetKbAPI(), 1); // no bellows
    sv->SetBellows(beBellows);
    EXPECT_NEAR(double(sv->GetKbAPI()), 0.868005, 5e-7);
    sv->SetNorm(svASME_VIII);
    EXPECT_EQ(sv->GetKbAPI(), 1);
    sv->SetNorm(svAPI520);
    sv->Setpsp(4.4L);
    sv->Setp0a(1.5L);
    EXPECT_FALSE(IsAvail(sv->GetKbAPI()));
}

// Without a vapour fraction the blend weighs the gas coefficient with 8/13: 0.65 + 8/13·0.325 =
// 0.85, the same as the API 520 default.
TEST(uSafetyValvesEngine, TwoPhaseCoefficientBlend) {
    tSafetyValves sv;
    sv.SetNorm(svAPI520);
    sv.SetPhase(phMixPhaseV);
    sv.SetCalculatedPhase(cpZweiPhasig);
    sv.SetkASMELiquid(0.65L);
    sv.SetkASMEGas(0.975L);
    sv.SetxMv(NA());
    EXPECT_NEAR(double(sv.GetalphaWMix()), 0.65 + 8.0 / 13 * (0.975 - 0.65), 1e-12);
    // With the inlet's vapour fraction: its volumetric share.
    sv.SetxMv(10);
    sv.SetrhoL(900);
    sv.SetrhoG(9);
    // 10 % vapour by mass takes 1.1111 of 1.2111 volume parts, so phi is about 0.917 and the
    // coefficient about 0.948.
    const double phi = (10.0 / 9) / (10.0 / 9 + 90.0 / 900);
    EXPECT_NEAR(double(sv.GetalphaWMix()), 0.65 + phi * 0.325, 1e-12);
    // Both gas coefficients must go, the certified K and the alpha; the blend then falls back to
    // the default of the norm.
    sv.SetkASMEGas(NA());
    sv.SetAlphaWGas(NA());
    EXPECT_EQ(sv.GetalphaWMix(), uSafetyValves::cStdValueAlpha2Phase[svAPI520]);
    EXPECT_EQ(sv.GetalphaWMix(), 0.85L);
    // A single-phase liquid and a gas take their own coefficient.
    sv.SetPhase(phLiquid);
    sv.SetCalculatedPhase(cpLiquid);
    EXPECT_EQ(sv.GetalphaWMix(), 0.65L);
    // A vapour alone has no such default: with the gas coefficient missing the result stays
    // undefined.
    sv.SetCalculatedPhase(cpVapour);
    EXPECT_FALSE(IsAvail(sv.GetalphaWMix()));
    sv.SetalphaWMix(0.5L, true);
    EXPECT_EQ(sv.GetalphaWMix(), 0.5L);
}

TEST(uSafetyValvesEngine, CoefficientCorrectedByTheValvesCurves) {
    // The engine gets a plain pointer, so d is declared first and outlives it.
    auto d = LinearValve();
    auto sv = GasValve();
    // The description has to be there before the database mode is switched on, which otherwise
    // throws.
    sv->SetInternalValveDescription(d.get());
    sv->SetValveFromDB(true);
    EXPECT_TRUE(sv->GetPolyP0aG());
    EXPECT_TRUE(sv->GetPolyhG());
    EXPECT_FALSE(sv->GetPolyP0aL());
    EXPECT_FALSE(sv->GetPolyhL());
    sv->SetNorm(svISO4126);
    sv->SetAlphaWGas(0.8L);
    // P is set directly to 10 so that p0a/10 is the ratio on the curve: 3 gives 1.1 − 0.3 = 0.8,
    // and 7 is past the end at 0.5 and keeps 0.6.
    sv->SetP(10);
    sv->Setd0Valve(NA());
    sv->SetA0ord0(svd0);
    // With d0 40 the relative lift is hMax/40: 6 gives 0.15 and the factor 4·0.15 = 0.6. At 2 the
    // lift is just the minimum of the curve, where the coefficient is 0, not 0.2 of it.
    sv->Setd0Valve(40);
    struct Case {
        Extended p0a;
        Extended hMax;
        Extended alpha;
        bool tooHigh;
    } const cases[] = {
        {0.5L, NA(), 0.8L, false},         // below the back-pressure curve
        {3, NA(), 0.8L * 0.8L, false},     // on it
        {7, NA(), 0.8L * 0.6L, true},      // above it: its last value
        {3, 2, 0, false},                  // relative lift 0.05, the curve's minimum
        {3, 6, 0.8L * 0.8L * 0.6L, false}, // relative lift 0.15
        {3, 20, 0.8L * 0.8L, false},       // above the lift curve
    };
    for (const Case& c : cases) {
        sv->Setp0a(c.p0a);
        sv->SethMaxValve(c.hMax);
        EXPECT_NEAR(double(sv->GetAlphaWxGas()), double(c.alpha), 1e-12) << double(c.p0a);
        EXPECT_EQ(sv->GetpGasToHigh(), c.tooHigh) << double(c.p0a);
    }
    // The API group corrects the certified coefficient K.
    sv->SetNorm(svAPI520);
    // The inputs of the last case still hold: the ratio 0.3 gives 0.8, and a lift above its curve
    // corrects nothing.
    EXPECT_NEAR(double(sv->GetAlphaWxGas()), 0.975 * 0.8, 1e-12);
    // Without the database the curves are not used.
    sv->SetValveFromDB(false);
    EXPECT_FALSE(sv->GetPolyP0aG());
    EXPECT_EQ(sv->GetAlphaWxGas(), 0.975L);
}

// For a lift of 8 on d0 40, c(0.2) = 0.8; half the capacity needs 0.4, which the curve reaches at
// 0.1, so the lift is 4. Without a given lift the full coefficient 1 is taken, and the result is
// 0.5/4·40 = 5.
TEST(uSafetyValvesEngine, SuggestedLiftFromTheLiftCurve) {
    auto d = LinearValve();
    // hSugg = d0 · h(QmE/QmT · c(hMax/d0)) with c(h) = 4h.
    EXPECT_NEAR(double(tSafetyValves::CalculateHSugg(d.get(), true, true, 1000, 500, 8, 40)),
                0.5 * 0.8 / 4 * 40, 1e-6);
    EXPECT_NEAR(double(tSafetyValves::CalculateHSugg(d.get(), true, true, 1000, 500, NA(), 40)),
                0.5 / 4 * 40, 1e-6);
    struct Case {
        const char* name;
        Extended QmT, QmE, hMax, d0;
        bool polyh;
    } const undefined[] = {
        {"QmE ≥ QmT without a lift", 1000, 1000, NA(), 40, true},
        {"no QmT", NA(), 500, 8, 40, true},
        {"no diameter", 1000, 500, 8, 0, true},
        {"no curve in use", 1000, 500, 8, 40, false},
        {"below the curve", 1000, 100, 8, 40, true},
    };
    // In the last case the needed coefficient is 0.1·0.8 = 0.08, below the 0.2 where the curve
    // begins, so no lift can be read from it.
    for (const Case& c : undefined)
        EXPECT_FALSE(IsAvail(
            tSafetyValves::CalculateHSugg(d.get(), true, c.polyh, c.QmT, c.QmE, c.hMax, c.d0)))
            << c.name;

    auto sv = GasValve();
    sv->SetInternalValveDescription(d.get());
    sv->SetValveFromDB(true);
    sv->SetA0ord0(svd0);
    sv->Setd0Valve(80);
    sv->SethMaxValve(NA());
    const Extended h = sv->GethSugg();
    ASSERT_TRUE(IsAvail(h));
    EXPECT_NEAR(double(h), double(sv->GetQmE() / sv->GetQmT() / 4 * 80), 1e-6);
    // Twice the capacity would need a coefficient of 2, which no lift on the curve reaches.
    sv->SetQmE(sv->GetQmT() * 2);
    EXPECT_FALSE(IsAvail(sv->GethSugg()));
}

// The setter throws, yet the database mode has taken effect: the results defined before become
// undefined and do not fall back to the uncorrected coefficients.
TEST(uSafetyValvesEngine, TheDatabaseValveNeedsItsDescription) {
    auto sv = GasValve();
    sv->SetA0ord0(svd0);
    sv->Setd0Valve(80);
    sv->SethMaxValve(10);
    // Makes sure the coefficient is defined beforehand, so that the missing description alone
    // explains the undefined results below.
    ASSERT_TRUE(IsAvail(sv->GetAlphaWxGas()));
    try {
        sv->SetValveFromDB(true);
        FAIL() << "no exception";
    } catch (const EDBInterface& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Internal Error: No Safety Valve Description Module"));
    }
    EXPECT_THROW(sv->GetValveDescription(), EDBInterface);
    EXPECT_FALSE(IsAvail(sv->GetAlphaWxGas()));
    EXPECT_FALSE(IsAvail(sv->GetAlphaWxLiquid()));
    EXPECT_FALSE(IsAvail(sv->GethSugg()));
    EXPECT_FALSE(IsAvail(sv->GetQmT()));
}

TEST(uSafetyValvesEngine, ValveDescriptionCurves) {
    auto d = LinearValve();
    bool out = false;
    EXPECT_TRUE(d->GetCurveValid(aw2pGas));
    EXPECT_FALSE(d->GetCurveValid(aw2pLiq));
    EXPECT_EQ(d->GetCurveMin(aw2hGas), 0.05L);
    EXPECT_EQ(d->GetCurveMax(aw2hGas), 0.25L);
    EXPECT_FALSE(IsAvail(d->GetCurveMax(aw2hLiq)));
    EXPECT_NEAR(double(d->GetCurveValue(aw2hGas, out, 0.1L)), 0.4, 1e-15);
    EXPECT_FALSE(out);
    // The inverse is held to 1e-6 only, against 1e-15 for the direct value.
    EXPECT_NEAR(double(d->GetInvCurveValue(aw2hGas, out, 0.4L)), 0.1, 1e-6);
    EXPECT_FALSE(IsAvail(d->GetCurveValue(aw2hLiq, out, 0.1L)));
    // A curve of zeros is no curve; a valve not found has none.
    SetLinearCurve(*d, aw2hLiq, 0, 0, 0, 1);
    // SetValid(true) is not enough: with both coefficients 0 the curve still counts as absent.
    EXPECT_FALSE(d->GetCurveValid(aw2hLiq));
    d->SetSIVFound(false);
    EXPECT_FALSE(IsAvail(d->GetCurveValue(aw2hGas, out, 0.1L)));
    // The curve object can still be fetched for a valve not found; its ID of −1 marks that there
    // is no curve behind it.
    EXPECT_EQ(d->GetAlphaWFunction(aw2hGas)->GetCurveID(), -1);
}

} // namespace uSafetyValvesEngineTest
