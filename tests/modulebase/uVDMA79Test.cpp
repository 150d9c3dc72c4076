/*
 * Checks a valve noise engine by writing operating data through its setters, reading results back
 * and comparing them with values worked out by hand. Results are computed on reading and kept
 * until an input changes, so several tests read first, write one input and read again, or watch
 * the change handler and the validity flags. Static calculation functions are tested directly with
 * plain arguments, then through an engine that has to pick the same inputs. Undefined is a regular
 * result throughout: a missing input must show up as undefined, not as zero. The locale and the
 * nominal-size table are shared by the whole process, so tests that change them put them back.
 */
#include "modulebase/uVDMA79.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/dmValveDB.h"
#include "core/document/CalcSet.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/substances/CustomSCMSubstances.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uVDMA79Test {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Opens the protected reads and counts how often a computation asks for the
// inlet density.
class TTestVDMA79 : public tVDMA79 {
public:
    using tVDMA79::FilterSeriesSoundData;
    using tVDMA79::GetIsMultiStage;
    using tVDMA79::Getrho1n;
    using tVDMA79::GetSCMS;
    using tVDMA79::Getx;
    using tVDMA79::Getxn;
    using tVDMA79::Getzyn;
    using tVDMA79::tVDMA79;

    // Grows with each call of the density getter, also with those made during setup, so a test
    // sets it to 0 just before the reads it counts.
    int Rho1Reads = 0;

protected:
    // Counts and then forwards, so the results are the same as those of the plain engine. The
    // count works because computations fetch the density through this virtual getter.
    Extended Getrho1() override {
        ++Rho1Reads;
        return tVDMA79::Getrho1();
    }
};

Extended lg(Extended x) {
    return std::log10(x);
}

// A gas operating point with everything the level terms need.
void SetGas(tVDMA79& e) {
    // No diameter and no speed of sound are set here, so velocities and the Mach number stay
    // undefined until a test adds them. The pressures give x = 0.5, and kv = kvs means full
    // opening.
    e.SetPhase(phGas);
    e.Setqm(1000);
    e.Setp1(10);
    e.Setp2(5);
    e.Sett1(20);
    e.Setrho1(11.9L);
    e.Setkv(100);
    e.Setkvs(100);
    e.SetrhoNInput(1.29L);
}

TEST(VDMA79PressureRatio, LiquidGasAndReversedPressures) {
    TTestVDMA79 e;
    e.SetPhase(phLiquid);
    e.Setp1(10);
    e.Setp2(0.2L);
    EXPECT_DOUBLE_EQ(double(e.pv1()), 1E-6);
    // (10 − 0.2)/(10 − 10⁻⁶) ≈ 0.98 is limited for a liquid.
    EXPECT_DOUBLE_EQ(double(e.Getx()), 0.95);
    // 9/(10 − 10⁻⁶) lies slightly above 0.9. The second check therefore shows that the default
    // vapour pressure is really subtracted.
    e.Setp2(1);
    EXPECT_NEAR(double(e.Getx()), 0.9, 1E-6);
    EXPECT_GT(double(e.Getx()), 0.9);

    // For a gas the default vapour pressure is 10·p1 = 100 and the ratio refers to p1 alone: (10 −
    // 4)/10 = 0.6.
    e.SetPhase(phGas);
    EXPECT_DOUBLE_EQ(double(e.pv1()), 100);
    e.Setp2(4);
    EXPECT_DOUBLE_EQ(double(e.Getx()), 0.6);
    // A written vapour pressure replaces the default; writing undefined afterwards brings the
    // default back.
    e.Setpv1(3);
    EXPECT_DOUBLE_EQ(double(e.pv1()), 3);

    // An undefined phase ranks with the liquid-like phases, and its vapour
    // pressure of 10·p1 makes every real drop a ratio of 1.
    e.Setpv1(NA());
    e.SetPhase(phUndef);
    EXPECT_DOUBLE_EQ(double(e.Getx()), 1);

    // With p2 above p1 there is no drop, so the ratio becomes undefined instead of negative, and
    // the correction that depends on it follows.
    e.Setp2(12);
    EXPECT_TRUE(IsNA(e.Getx()));
    EXPECT_TRUE(IsNA(e.dLaLN()));
}

TEST(VDMA79Velocities, UndefinedWithoutDiametersAndFromTheValveSizesOtherwise) {
    TTestVDMA79 e;
    SetGas(e);
    for (Extended v : {e.u(), e.u2v(), e.u2r(), e.uDiP1(), e.uDiP2()})
        EXPECT_TRUE(IsNA(v));
    // The valve size is the sole diameter written. The pipe velocities fall back on it, which is
    // why uDiP1 below equals u, about 2.97 m/s.
    e.SetDNV(100);
    // 1000 kg/h of 11.9 kg/m³ through 100 mm: 1000·353.67765612/(100²·11.9).
    const Extended u1 = 1000 * 353.67765612L / (10000 * 11.9L);
    EXPECT_NEAR(double(e.u()), double(u1), 1E-12);
    EXPECT_NEAR(double(e.uDiP1()), double(u1), 1E-12);
    // The outlet density follows the pressures at the same temperature.
    EXPECT_NEAR(double(e.rho2v()), 5.95, 1E-12);
    EXPECT_NEAR(double(e.u2v()), double(2 * u1), 1E-12);
    // Injected water joins the flow behind the valve: 2000 kg/h at half the inlet density give
    // 4·u1 at the outlet, while the inlet velocity stays the same.
    e.Setqmwi(1000);
    EXPECT_NEAR(double(e.u2v()), double(4 * u1), 1E-12);
    EXPECT_NEAR(double(e.u()), double(u1), 1E-12);
    // With its own density of 11.9 the second outlet velocity has twice the flow at the inlet
    // density, hence 2·u1, and the outlet pipe follows it.
    e.Setrho2r(11.9L);
    EXPECT_NEAR(double(e.u2r()), double(2 * u1), 1E-12);
    EXPECT_NEAR(double(e.uDiP2()), double(2 * u1), 1E-12);
    // The indirect silencer makes the outlet pipe velocity switch from the u2r value to the u2v
    // value, 4·u1.
    e.SetResistorType(rtSilencerIndirect);
    EXPECT_NEAR(double(e.uDiP2()), double(4 * u1), 1E-12);
    // Without rho2r the density derived from the pressures, 5.95, takes its place.
    e.Setrho2r(NA());
    EXPECT_NEAR(double(e.u2r()), double(4 * u1), 1E-12);
}

TEST(VDMA79MultiStage, LastStageValues) {
    TTestVDMA79 e;
    e.SetPhase(phGas);
    e.SetValveClass(vcMultiStageStd);
    e.SetnSt(3);
    e.Setkv(20);
    e.Setkvs(40);
    e.SetCn(50);
    e.Setp1(10);
    e.Setp2(8);
    e.Setrho1(10);
    EXPECT_TRUE(e.GetIsMultiStage());
    // Cn is scaled by the opening: 50·20/40 = 25.
    EXPECT_DOUBLE_EQ(double(e.CnX()), 25);
    // p1n² = p2² + (kv/CnX)²·(p1² − p2²) with kv/CnX = 20/25 = 0.8, so p1n = √87.04 ≈ 9.33.
    // Density and pressure ratio of the last stage are then formed with this pressure instead of
    // p1.
    EXPECT_NEAR(double(e.p1n()), std::sqrt(64 + 0.64 * 36), 1E-12);
    EXPECT_NEAR(double(e.Getrho1n()), 10 * std::sqrt(64 + 0.64 * 36) / 10, 1E-12);
    EXPECT_NEAR(double(e.Getxn()), (std::sqrt(87.04) - 8) / std::sqrt(87.04), 1E-12);
    // At this larger drop the root formula would give √(25 + 0.64·375) ≈ 16.3. The expected 16 is
    // p1·kv/CnX = 20·0.8, so the test covers the other branch.
    e.Setp1(20);
    e.Setp2(5);
    EXPECT_DOUBLE_EQ(double(e.p1n()), 16);

    // Without Cn the flow area of the last stage gives it.
    e.SetCn(NA());
    e.SetAn(1000);
    EXPECT_NEAR(double(e.CnX()), 1000 * 1E-6 * 42300 * 0.5, 1E-12);
    // Reading Cn itself falls back on kvs = 40, not on the flow area that CnX has just used.
    EXPECT_DOUBLE_EQ(double(e.Cn()), 40);

    // With one stage the last stage is the whole valve, so its values are kv, p1 and rho1.
    e.SetnSt(1);
    EXPECT_FALSE(e.GetIsMultiStage());
    EXPECT_DOUBLE_EQ(double(e.p1n()), 20);
    EXPECT_DOUBLE_EQ(double(e.CnX()), 20);
    EXPECT_DOUBLE_EQ(double(e.Getrho1n()), 10);
    // Three stages alone are not enough: the valve class must be a multi-stage one too, otherwise
    // the values of the whole valve apply again.
    e.SetnSt(3);
    e.SetValveClass(vcStandard);
    EXPECT_DOUBLE_EQ(double(e.p1n()), 20);
    EXPECT_DOUBLE_EQ(double(e.CnX()), 20);
}

// 3 and 3.7 share the integer part 3, so the second write does not notify; 4 does.
TEST(VDMA79MultiStage, NumberOfStagesComparesByItsIntegerPart) {
    tVDMA79 e;
    int changes = 0;
    e.OnResultsChange = [&](QObject*) { ++changes; };
    e.SetnSt(3);
    e.SetnSt(3.7L);
    EXPECT_EQ(changes, 1);
    e.SetnSt(4);
    EXPECT_EQ(changes, 2);
}

TEST(VDMA79Owner, TheMediumDocumentIsTheOwnerOfTheEnginesModule) {
    // Parents are declared before their children, so the children on the stack are destroyed first
    // and detach themselves before the parent would delete them.
    TCustomSCMSubstances document;
    QObject module(&document);
    TTestVDMA79 engine(&module);
    EXPECT_EQ(engine.GetSCMS(), &document);
    // Here the grandparent exists but is not a medium document, so the lookup must check the type
    // and return null.
    QObject other;
    QObject plainModule(&other);
    TTestVDMA79 orphan(&plainModule);
    EXPECT_EQ(orphan.GetSCMS(), nullptr);
    TTestVDMA79 alone;
    EXPECT_EQ(alone.GetSCMS(), nullptr);
    // An engine owned by the document itself has no module.
    TTestVDMA79 direct(&document);
    EXPECT_EQ(direct.GetSCMS(), nullptr);
}

TEST(VDMA79Cache, ResultsAreComputedOncePerChangeOfTheirInputs) {
    TTestVDMA79 e;
    SetGas(e);
    e.SetDNV(100);
    // Starts the count after setup, so that it covers the reads of the velocity alone.
    e.Rho1Reads = 0;
    const Extended u = e.u();
    // The second read has to come from the stored result. The counter proves it, as equal values
    // alone would not.
    EXPECT_EQ(e.u(), u);
    EXPECT_EQ(e.Rho1Reads, 1);

    // Equal within the digits setting: nothing to compute again.
    e.Setqm(1000 * (1 + 1E-13L));
    EXPECT_EQ(e.u(), u);
    EXPECT_EQ(e.Rho1Reads, 1);

    // A real change makes the stored velocity invalid. It is proportional to the flow, so it
    // doubles, and the density is read a second time.
    e.Setqm(2000);
    EXPECT_NEAR(double(e.u()), double(2 * u), 1E-12);
    EXPECT_EQ(e.Rho1Reads, 2);
}

TEST(VDMA79Cache, AChangeReachesResultsThroughTheStageValues) {
    TTestVDMA79 e;
    SetGas(e);
    e.SetValveClass(vcMultiStageStd);
    e.SetnSt(3);
    e.SetCn(200);
    e.Setkvs(200);
    // At this point CnX = 200·100/200 = 100 equals kv, so the pressure ahead of the last stage is
    // p1 = 10.
    const Extended before = e.La1(), p1nBefore = e.p1n();
    ASSERT_TRUE(IsAvail(before));
    EXPECT_NEAR(double(e.CnX()), 100, 1E-12);
    // kvs changes only CnX, which feeds the level terms directly and through
    // the pressure ahead of the last stage.
    e.Setkvs(400);
    EXPECT_NEAR(double(e.CnX()), 50, 1E-12);
    EXPECT_DOUBLE_EQ(double(e.p1n()), 20);
    // Halving CnX adds 14·lg 0.5 ≈ −4.2 dB and doubling p1n from 10 to 20 adds 18·lg 2 ≈ 5.4 dB,
    // together about +1.2 dB. A result that missed one of the two paths would fail here.
    EXPECT_NEAR(double(e.La1() - before),
                14 * std::log10(0.5) + 18 * std::log10(double(20 / p1nBefore)), 1E-9);
}

TEST(VDMA79Cache, NotificationRunsOncePerEffectiveChangeAndNeverWithinItself) {
    tVDMA79 e;
    int calls = 0;
    bool activeInside = true;
    e.OnResultsChange = [&](QObject* sender) {
        ++calls;
        activeInside = e.Active();
        EXPECT_EQ(sender, &e);
        // A write from inside does not call the handler again.
        e.Setkv(e.kv() + 1);
    };
    // The handler's own write takes effect, so kv ends at 11, yet the handler has run once.
    // Without the block during notification it would call itself endlessly, since each run changes
    // kv.
    e.Setkv(10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(activeInside);
    EXPECT_TRUE(e.Active());
    EXPECT_DOUBLE_EQ(double(e.kv()), 11);
    // 11 is already stored by the handler, so this write is no change.
    e.Setkv(11);
    EXPECT_EQ(calls, 1);

    // An exception leaves the setter, but notification must be switched on again on the way out;
    // otherwise later changes would go unreported.
    e.OnResultsChange = [&](QObject*) { throw std::runtime_error("handler"); };
    EXPECT_THROW(e.Setkv(20), std::runtime_error);
    EXPECT_TRUE(e.Active());
}

TEST(VDMA79Cache, TemperaturesCompareOnTheAbsoluteScaleAndFactorsToThreeDigits) {
    tVDMA79 e;
    int calls = 0;
    e.OnResultsChange = [&](QObject*) { ++calls; };
    // Compared relatively, 0 and 10⁻¹² would count as different. As 273.15 K and 273.15 K + 10⁻¹²
    // they are equal, so the second write is silent.
    e.Sett1(0);
    e.Sett1(1E-12L);
    e.Setzy(0.5L);
    // 0.5 and 0.5001 agree to three digits, like 0.8 and 0.8002 below. Of the six writes three are
    // effective; 0.51 is then the fourth.
    e.Setzy(0.5001L);
    e.Setfl2(0.8L);
    e.Setfl2(0.8002L);
    EXPECT_EQ(calls, 3);
    e.Setzy(0.51L);
    EXPECT_EQ(calls, 4);
}

TEST(VDMA79Resistors, CorrectionTotalAndOverrule) {
    struct Case {
        TEPhase Phase;
        teResistorType Type;
        bool Use, AddNoise;
        Extended dLaRes;
    };
    // Rows that differ in one column isolate one rule: a single hole counts −2 for a gas but 0 for
    // a liquid, the perforated plug −5 for both. An indirect silencer has a correction when the
    // added-noise flag is set, and an unknown type or unused resistors give undefined.
    const Case cases[] = {
        {phGas, rtSingleHole, true, false, -2},
        {phLiquid, rtSingleHole, true, false, 0},
        {phGas, rtValve, true, false, -2},
        {phVapour, rtInjectionNozzle, true, false, -2},
        {phGas, rtPerforatedPlug, true, false, -5},
        {phLiquid, rtPerforatedPlug, true, false, -5},
        {phLiquid, rtSilencerDirect, true, false, -5},
        {phGas, rtSilencerIndirect, true, false, NA()},
        {phGas, rtSilencerIndirect, true, true, -2},
        {phGas, rtUnknown, true, true, NA()},
        {phGas, rtSingleHole, false, true, NA()},
    };
    for (const Case& c : cases) {
        const Extended r = tVDMA79::CalculateDLaRes(c.Phase, c.Type, c.Use, c.AddNoise);
        if (IsNA(c.dLaRes))
            EXPECT_TRUE(IsNA(r)) << int(c.Type);
        else
            EXPECT_EQ(r, c.dLaRes) << int(c.Type);
    }

    tVDMA79 e;
    SetGas(e);
    e.SetUseResistors(true);
    e.SetResistorType(rtSilencerIndirect);
    e.SetLaRes(75);
    EXPECT_TRUE(IsNA(e.dLaRes()));
    EXPECT_TRUE(IsNA(e.LaTot()));

    // LpAa 80 dB through the user correction.
    e.SetdLaCo(0);
    // The argument is read while the user correction is still 0, so the difference to 80 is the
    // whole correction. This holds as long as the level is not resting on its lower limit of 20,
    // which the assertion guards.
    e.SetdLaCo(80 - e.LpAa());
    ASSERT_NEAR(double(e.LpAa()), 80, 1E-9);
    // The valve's 80 − 5 = 75 dB and the resistor's 75 dB add as energies to about 78 dB.
    e.SetResistorType(rtPerforatedPlug);
    EXPECT_EQ(e.dLaRes(), -5);
    EXPECT_NEAR(double(e.LaTot()), 10 * std::log10(2 * std::pow(10.0, 7.5)), 1E-9);

    // With true as second argument the value overrules the computed one: 73 and 75 dB give about
    // 77.1 dB. It also outlasts the change of the resistor type below.
    e.SetdLaRes(-7, true);
    EXPECT_EQ(e.dLaRes(), -7);
    EXPECT_NEAR(double(e.LaTot()), 10 * std::log10(std::pow(10.0, 7.3) + std::pow(10.0, 7.5)),
                1E-9);
    e.SetResistorType(rtSingleHole);
    EXPECT_EQ(e.dLaRes(), -7);
    // With false the passed −7 is not used, and the computed value for a single hole in gas
    // returns.
    e.SetdLaRes(-7, false);
    EXPECT_EQ(e.dLaRes(), -2);

    // Unused resistors remove the correction but not the resistor's own level: 80 and 75 dB give
    // about 81.2 dB.
    e.SetUseResistors(false);
    EXPECT_NEAR(double(e.LaTot()), 10 * std::log10(std::pow(10.0, 8.0) + std::pow(10.0, 7.5)),
                1E-9);
    e.SetLaRes(NA());
    EXPECT_TRUE(IsNA(e.LaTot()));
}

TEST(VDMA79Spectrum, SumClearAndNotification) {
    tSpectrumValues v;
    for (int h = hz500; h <= hz8000; ++h)
        v[teHertz(h)] = 80;
    EXPECT_NEAR(double(tSpectrum::CalculateSum(v)), 80 + 10 * std::log10(5.0), 1E-12);
    // A band of 0 counts as missing, and one missing band makes the whole sum undefined instead of
    // leaving a sum of the other four.
    v[hz2000] = 0;
    EXPECT_TRUE(IsNA(tSpectrum::CalculateSum(v)));
    v[hz2000] = NA();
    EXPECT_TRUE(IsNA(tSpectrum::CalculateSum(v)));
    tSpectrum::ClearValues(v);
    for (Extended b : v)
        EXPECT_TRUE(IsNA(b));

    TCalcSet set;
    // Result 1 depends on input 7, and the spectrum reports its changes as input 7. Writing a band
    // must therefore make result 1 invalid.
    set.AddRule(1, {7});
    set.MakeValid(1);
    tSpectrum s(&set, 7);
    EXPECT_TRUE(IsNA(s.Values(hz500)));
    EXPECT_TRUE(IsNA(s.Sum()));
    for (int h = hz500; h <= hz8000; ++h)
        s.SetValues(teHertz(h), 80);
    EXPECT_FALSE(set.GetValid(1));
    EXPECT_NEAR(double(s.Sum()), 80 + 10 * std::log10(5.0), 1E-12);
    set.MakeValid(1);
    // The band already holds 80, so nothing is invalidated; the 90 that follows is a change.
    s.SetValues(hz1000, 80);
    EXPECT_TRUE(set.GetValid(1));
    s.SetValues(hz1000, 90);
    EXPECT_FALSE(set.GetValid(1));
    EXPECT_NEAR(double(s.Sum()), 10 * std::log10(4 * 1E8 + 1E9), 1E-9);
    set.MakeValid(1);
    // Clearing empties the bands without invalidating anything, unlike writing a band. Code that
    // clears a spectrum must see to the dependent results itself.
    s.Clear();
    EXPECT_TRUE(set.GetValid(1));
    EXPECT_TRUE(IsNA(s.Sum()));
}

TEST(VDMA79Spectrum, FillSpectrumTakesTheOctaveCentreBands) {
    tTerzBand fi = BasicDecl::cZerofi;
    // Each entry holds its own index, so the value read back tells which third-octave was taken,
    // such as 16 for 500 Hz and 28 for 8000 Hz.
    for (size_t i = 0; i < fi.size(); ++i)
        fi[i] = Extended(i);
    fi[19] = 70;
    tSpectrum s(nullptr, 0);
    // With true 5 dB are added to the centre band, so 16 becomes 21 and 70 becomes 75. With false
    // the centre bands are copied as they are.
    tVDMA79::FillSpectrum(s, fi, true);
    EXPECT_EQ(s.Values(hz1000), 75);
    EXPECT_EQ(s.Values(hz500), 21);
    EXPECT_EQ(s.Values(hz2000), 27);
    EXPECT_EQ(s.Values(hz4000), 30);
    EXPECT_EQ(s.Values(hz8000), 33);
    tVDMA79::FillSpectrum(s, fi, false);
    EXPECT_EQ(s.Values(hz1000), 70);
    EXPECT_EQ(s.Values(hz8000), 28);
}

TEST(VDMA79Levels, GasTerms) {
    Extended La1, La2;
    // Cancels 20·lg(lg(p1/p2)) at p1/p2 = 2, since 20·lg(lg 2) ≈ −10.43. Terms this close to zero
    // are returned as undefined.
    const Extended C = 10.4278045530865L;
    tVDMA79::CalculateLa1La2(La1, La2, NA(), NA(), 10, 5, 20, NA(), 100, NA(), 1.29L, phGas);
    // 20·lg(lg 2) + C is below 0.05 dB.
    EXPECT_TRUE(IsNA(La2));
    EXPECT_NEAR(double(La1), double(28 + 18 + 5 * lg(293.15L) - 5 * lg(1.29L) + 52 - C), 1E-12);
    // At p1/p2 = 10 the double logarithm is 0, which leaves the constant alone.
    tVDMA79::CalculateLa1La2(La1, La2, NA(), NA(), 10, 1, 20, NA(), 100, NA(), 1.29L, phGas);
    EXPECT_NEAR(double(La2), double(C), 1E-12);
    // p2 = p1 leads to the logarithm of 0 and p2 = 0 to a division by 0. Both must end as
    // undefined in the second term, while the first does not depend on p2.
    for (Extended p2 : {Extended(10), Extended(0)}) {
        tVDMA79::CalculateLa1La2(La1, La2, NA(), NA(), 10, p2, 20, NA(), 100, NA(), 1.29L, phGas);
        EXPECT_TRUE(IsNA(La2));
        EXPECT_TRUE(IsAvail(La1));
    }
    tVDMA79::CalculateLa1La2(La1, La2, NA(), NA(), 10, 5, 20, NA(), 100, NA(), NA(), phGas);
    EXPECT_TRUE(IsNA(La1));
}

TEST(VDMA79Levels, LiquidTerms) {
    Extended La1, La2;
    tVDMA79::CalculateLa1La2(La1, La2, 0.3L, 0.5L, 10, 7, 20, 0.02L, 100, 1000, NA(), phLiquid);
    EXPECT_NEAR(double(La2), double(18 * lg(0.6L)), 1E-12);
    EXPECT_NEAR(double(La2), -3.99, 0.005);
    EXPECT_NEAR(double(La1), double(18 * lg(9.98L) + 20 - 15 + 40), 1E-12);
    // At x = zy the term 18·lg(x/zy) is 0 and is returned as undefined, as in the gas case.
    tVDMA79::CalculateLa1La2(La1, La2, 0.5L, 0.5L, 10, 5, 20, 0.02L, 100, 1000, NA(), phLiquid);
    EXPECT_TRUE(IsNA(La2));
    // Cavitating: d = x − min(0.95, zy).
    tVDMA79::CalculateLa1La2(La1, La2, 0.8L, 0.5L, 10, 2, 20, 0.02L, 100, 1000, NA(), phLiquid);
    // With d = 0.8 − 0.5 = 0.3 the second term is about 25.3 dB.
    EXPECT_NEAR(double(La2),
                double(292 * std::pow(0.3L, 0.75L) - (268 + 19) * std::pow(0.3L, 0.935L)), 1E-12);
    // p1 − pv1 below 1 bar counts as lg 1.
    tVDMA79::CalculateLa1La2(La1, La2, 0.3L, 0.5L, 1.5L, 1.2L, 20, 0.8L, 100, 1000, NA(), phLiquid);
    EXPECT_NEAR(double(La1), 20 - 15 + 40, 1E-12);
    // x = 0 takes the logarithm of 0.
    tVDMA79::CalculateLa1La2(La1, La2, 0, 0.5L, 10, 10, 20, 0.02L, 100, 1000, NA(), phLiquid);
    EXPECT_TRUE(IsNA(La2));
}

TEST(VDMA79Levels, SoundLevelAddsTheAvailableCorrectionsAndIsAtLeast20dB) {
    tVDMA79 e;
    SetGas(e);
    // Raises p1/p2 to 10, because at the ratio of 2 set before the second level term is undefined.
    e.Setp2(1);
    const Extended La1 = e.La1(), La2 = e.La2();
    ASSERT_TRUE(IsAvail(La1));
    ASSERT_TRUE(IsAvail(La2));
    // No correction is set yet. Undefined corrections are left out of the sum instead of making
    // the level undefined.
    EXPECT_NEAR(double(e.LpAa()), double(La1 + La2), 1E-12);
    e.SetdLaCo(-3);
    e.SetdLaIso(-2);
    EXPECT_NEAR(double(e.LpAa()), double(La1 + La2 - 5), 1E-12);
    e.SetLowNoiseDesign(lnSilentPack);
    EXPECT_NEAR(double(e.LpAa()), double(La1 + La2 - 5 + e.dLaLN()), 1E-12);
    e.SetLowNoiseDesign(lnNone);
    // Brings the sum to 15 dB, the insulation's −2 included, so the lower limit of 20 dB must take
    // over.
    e.SetdLaCo(15 - (La1 + La2 - 2));
    EXPECT_NEAR(double(e.LpAa()), 20, 1E-12);
    // A missing kv leaves the level undefined; the lower limit must not turn it into 20 dB.
    e.Setkv(NA());
    EXPECT_TRUE(IsNA(e.LpAa()));
}

TEST(VDMA79Corrections, MachNumber) {
    Extended d;
    // At Ma = 1 all powers are 1, so the polynomial equals the sum of its coefficients.
    Extended poly1 = 0;
    for (Extended k : uVDMA79::cMaPoly)
        poly1 += k;
    tVDMA79::CalculateDLaMa(d, 1, phGas, true);
    EXPECT_NEAR(double(d), double(poly1), 1E-12);
    EXPECT_NEAR(double(d), 6.601, 1E-9);
    // Above 1 a constant of 6.6 replaces the polynomial, which ends at 6.601. Below 0.02 the
    // constant is −13.6, and the polynomial meets it within 10⁻³.
    tVDMA79::CalculateDLaMa(d, 1.0001L, phGas, true);
    EXPECT_EQ(d, 6.6L);
    tVDMA79::CalculateDLaMa(d, 0.019L, phVapour, true);
    EXPECT_EQ(d, -13.6L);
    tVDMA79::CalculateDLaMa(d, 0.02L, phGas, true);
    EXPECT_NEAR(double(d), -13.6, 1E-3);
    tVDMA79::CalculateDLaMa(d, 0.5L, phLiquid, true);
    EXPECT_TRUE(IsNA(d));
    tVDMA79::CalculateDLaMa(d, 0.5L, phGas, false);
    EXPECT_TRUE(IsNA(d));

    // Through the engine: MaDN = u2v/cF2.
    tVDMA79 e;
    SetGas(e);
    e.SetDNV(100);
    e.SetcF2(340);
    e.SetUseMaCorrection(true);
    // 5.94 m/s over 340 m/s is about 0.0175, below the polynomial's range, so the expected
    // correction here is the constant −13.6.
    EXPECT_NEAR(double(e.MaDN()), double(e.u2v() / 340), 1E-15);
    Extended expected;
    tVDMA79::CalculateDLaMa(expected, e.MaDN(), phGas, true);
    EXPECT_EQ(e.dLaMa(), expected);
    e.SetPhase(phLiquid);
    EXPECT_TRUE(IsNA(e.dLaMa()));
}

TEST(VDMA79Corrections, LowNoisePolynomials) {
    // The gas perforated plug is limited to x in 0.15 … 0.95.
    EXPECT_EQ(tVDMA79::dLaLNLowNoise(0.05L, phGas, lnPerforatedPlug),
              tVDMA79::dLaLNLowNoise(0.15L, phGas, lnPerforatedPlug));
    EXPECT_EQ(tVDMA79::dLaLNLowNoise(0.99L, phGas, lnPerforatedPlug),
              tVDMA79::dLaLNLowNoise(0.95L, phGas, lnPerforatedPlug));
    const Extended x = 0.5L;
    // The polynomial written out with the powers of 0.5, about −15.5 dB in total.
    EXPECT_NEAR(double(tVDMA79::dLaLNLowNoise(x, phGas, lnSilentPack)),
                -4 - 41.0833 * 0.5 + 84.375 * 0.25 - 187.5 * 0.125 + 234.375 * 0.0625 -
                    104.1667 * 0.03125,
                1E-9);
    // The liquid range is not applied.
    EXPECT_NEAR(double(tVDMA79::dLaLNLowNoise(1.2L, phLiquid, lnPerforatedPlug)),
                5 + 26.46 * 1.2 - 296.87 * 1.44 + 878.91 * 1.728 - 1171.87 * 2.0736 +
                    553.39 * 2.48832,
                1E-9);
    EXPECT_TRUE(IsNA(tVDMA79::dLaLNLowNoise(0.5L, phGas, lnNone)));
}

// The user's own low-noise curves of the valve: -10·x for gas only.
class TCurveDescription : public tValveDescription {
public:
    // The liquid curve is reported as missing, so a liquid must get no correction even though the
    // description is set.
    bool GetCurveValid(teVMs Kind) const override { return Kind == vmLowNoiseGas; }
    Extended GetCurveValue(teVMs, Extended X, bool& OutOfRange) const override {
        // The flag is an output of the call and has to be set on each one, or the caller would
        // read an old value.
        OutOfRange = false;
        return -10 * X;
    }
};

TEST(VDMA79Corrections, UserDefinedCurveNeedsTheValveDescription) {
    tVDMA79 e;
    e.SetPhase(phGas);
    e.Setp1(10);
    e.Setp2(5);
    e.SetLowNoiseDesign(lnUserDefined);
    EXPECT_TRUE(IsNA(e.dLaLN()));
    TCurveDescription d;
    e.SetValveDescription(&d);
    EXPECT_NEAR(double(e.dLaLN()), -5, 1E-12);
    e.SetPhase(phLiquid);
    EXPECT_TRUE(IsNA(e.dLaLN()));
}

TEST(VDMA79Corrections, AnAgreeingValveDescriptionKeepsTheCachedCorrection) {
    tVDMA79 e;
    e.SetPhase(phGas);
    e.Setp1(10);
    e.Setp2(5);
    e.SetLowNoiseDesign(lnUserDefined);
    TCurveDescription a, b;
    e.SetValveDescription(&a);
    // This read computes the correction and marks it valid. Without it the check after the next
    // write would say nothing about the cache.
    ASSERT_TRUE(IsAvail(e.dLaLN()));
    e.SetValveDescription(&b);
    EXPECT_TRUE(e.CalcSet().GetValid(tVDMA79::ciDLaLN));
    // A description without the curve no longer agrees with the previous one, so the stored −5
    // must be dropped.
    tValveDescription plain;
    e.SetValveDescription(&plain);
    EXPECT_FALSE(e.CalcSet().GetValid(tVDMA79::ciDLaLN));
    EXPECT_TRUE(IsNA(e.dLaLN()));
}

// Measured series of one valve: gas rows of standard 1 at x = 0.2 (column k
// holds −k) and x = 0.6 (−2k); a liquid row and a row of standard 2 that the
// filter must drop.
struct TSeriesFixture {
    TSeriesFixture() {
        // The columns have to be defined before the data set is created, and rows can be added
        // after that.
        ds.FieldDefs().Add("StateID", ftInteger);
        ds.FieldDefs().Add("SLCStandardId", ftInteger);
        ds.FieldDefs().Add("x", ftFloat);
        for (int i = 0; i <= 100; i += 10)
            ds.FieldDefs().Add(QStringLiteral("dL(%1%)").arg(i), ftFloat);
        ds.CreateDataSet();
        // The liquid row and the standard 2 row both lie at x = 0.4, between the wanted rows, and
        // hold large positive values. If either slipped through the filter, the interpolation at
        // 0.4 would be far off.
        AddRow(1, 1, 0.4, 100);
        AddRow(2, 1, 0.2, -1);
        AddRow(2, 2, 0.4, 50);
        AddRow(2, 1, 0.6, -2);
        // Needed for the series to be used: a description whose valve was not found is rejected,
        // rows or not.
        d.SetValveFound(true);
        d.SetdLAFunctions(&ds);
        e.SetValveDescription(&d);
        e.SetPhase(phGas);
        e.Setp1(10);
        // A low-noise design would supply its own correction and hide the measured series.
        e.SetLowNoiseDesign(lnNone);
    }
    void AddRow(int state, int standard, double x, double step) {
        ds.Append();
        ds.FieldByName("StateID")->SetAsInteger(state);
        ds.FieldByName("SLCStandardId")->SetAsInteger(standard);
        ds.FieldByName("x")->SetAsExtended(x);
        // The column of k·10 % holds step·k, so a step of −2 gives −20 at full opening.
        for (int k = 0; k <= 10; ++k)
            ds.FieldByName(QStringLiteral("dL(%1%)").arg(k * 10))->SetAsExtended(step * k);
        ds.Post();
    }
    // dLaLN at the pressure ratio x.
    Extended At(Extended x) {
        // Solves x = (p1 − p2)/p1 for p2 at p1 = 10; x = 0.4 needs p2 = 6.
        e.Setp2(10 * (1 - x));
        return e.dLaLN();
    }

    // The description refers to the data set and the engine to the description. Members are
    // destroyed in reverse order, so this order keeps what is referred to alive longest.
    TClientDataSet ds;
    tValveDescription d;
    TTestVDMA79 e;
};

TEST(VDMA79Series, FullOpeningInterpolatesTheLastColumnInX) {
    TSeriesFixture f;
    // An opening of 1 selects dL(100%), which holds −10 at x = 0.2 and −20 at x = 0.6. Halfway
    // between them, x = 0.4 gives −15.
    f.e.Setkv(40);
    f.e.Setkvs(40);
    EXPECT_NEAR(double(f.At(0.4L)), -15, 1E-9);
    EXPECT_NEAR(double(f.At(0.3L)), -12.5, 1E-9);
    // Below the first row: its value.
    EXPECT_NEAR(double(f.At(0.1L)), -10, 1E-9);
    // Above the last row: its value.
    EXPECT_NEAR(double(f.At(0.8L)), -20, 1E-9);
    // The ratio counts with two decimals: 0.596 is 0.60, which no row exceeds.
    EXPECT_NEAR(double(f.At(0.596L)), -20, 1E-9);
    // The filter stays on the description's rows.
    EXPECT_EQ(f.d.GetdLAFunctions()->Filter(), "(StateID = 2) and (SLCStandardId = 1)");
    EXPECT_TRUE(f.d.GetdLAFunctions()->Filtered());
}

TEST(VDMA79Series, OpeningsBetweenTheColumns) {
    TSeriesFixture f;
    // kv undefined: halfway between dL(70%) and dL(80%).
    f.e.Setkvs(40);
    EXPECT_NEAR(double(f.At(0.1L)), -7.5, 1E-9);
    // At x = 0.4 the two rows give −7.5 and −15, whose mean is −11.25.
    EXPECT_NEAR(double(f.At(0.4L)), -11.25, 1E-9);
    f.e.Setkv(1);
    // f = 0.025 between dL(0%) and dL(10%).
    EXPECT_NEAR(double(f.At(0.1L)), -0.25, 1E-9);
    // kv/kvs = 2 is treated as full opening, not extrapolated beyond the last column.
    f.e.Setkv(80);
    EXPECT_NEAR(double(f.At(0.1L)), -10, 1E-9);
}

TEST(VDMA79Series, TheRowDoesNotDependOnTheLocale) {
    // Both settings belong to the process, so they are saved here and restored before the
    // comparisons.
    const TFormatSettings saved = Rtl::FormatSettings();
    const QLocale savedLocale;
    Extended values[2][3];
    int n = 0;
    for (const char* name : {"de_DE", "C"}) {
        QLocale::setDefault(QLocale(name));
        // German uses a decimal comma. The steps go in this order so that the switcher is
        // initialised from the new settings, and the fixture is built under them.
        Rtl::ResetFormatSettings(QLocale(name));
        FormatSettingsSwitcher().Init();
        TSeriesFixture f;
        f.e.Setkv(40);
        f.e.Setkvs(40);
        values[n][0] = f.At(0.4L);
        values[n][1] = f.At(0.25L);
        values[n][2] = f.At(0.65L);
        ++n;
    }
    QLocale::setDefault(savedLocale);
    Rtl::FormatSettings() = saved;
    FormatSettingsSwitcher().Init();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsAvail(values[0][i]));
        EXPECT_EQ(values[0][i], values[1][i]);
    }
    EXPECT_NEAR(double(values[0][0]), -15, 1E-9);
}

TEST(VDMA79Series, FallsBackWithoutRowsOrValve) {
    TSeriesFixture f;
    // The second argument counts standards from 0 while the rows count from 1: 0 finds the rows of
    // standard 1, and 5 finds none.
    EXPECT_TRUE(f.e.FilterSeriesSoundData(true, 0));
    EXPECT_FALSE(f.e.FilterSeriesSoundData(true, 5));
    // Standard 2 has no liquid rows: no series, no design, no correction.
    f.e.SetNoiseStandard(1);
    f.e.SetPhase(phLiquid);
    EXPECT_TRUE(IsNA(f.At(0.3L)));
    // A low-noise design comes from its polynomial when there are rows too.
    f.e.SetPhase(phGas);
    f.e.SetNoiseStandard(0);
    f.e.SetLowNoiseDesign(lnSilentPack);
    EXPECT_EQ(f.At(0.3L), tVDMA79::dLaLNLowNoise(f.e.Getx(), phGas, lnSilentPack));
    f.e.SetLowNoiseDesign(lnNone);
    // Same rows, but the description never reports the valve as found, so neither the filter nor
    // the correction may use them.
    tValveDescription notFound;
    notFound.SetdLAFunctions(&f.ds);
    f.e.SetValveDescription(&notFound);
    EXPECT_FALSE(f.e.FilterSeriesSoundData(true, 0));
    EXPECT_TRUE(IsNA(f.At(0.3L)));
}

TEST(VDMA79Series, AMissingCellGivesUndefined) {
    TSeriesFixture f;
    f.e.Setkv(40);
    f.e.Setkvs(40);
    for (f.ds.First(); !f.ds.Eof(); f.ds.Next())
        if (f.ds.FieldByName("x")->AsExtended() > 0.5) {
            f.ds.Edit();
            // An empty QVariant clears the cell in the row at x = 0.6. Interpolation at 0.4 needs
            // that cell and must not take it as 0, while 0.1 uses the row at 0.2 alone.
            f.ds.FieldByName("dL(100%)")->SetValue(QVariant());
            f.ds.Post();
        }
    EXPECT_TRUE(IsNA(f.At(0.4L)));
    EXPECT_NEAR(double(f.At(0.1L)), -10, 1E-9);
}

TEST(VDMA79Corrections, PulpAndLiquidReduction) {
    Extended d;
    tVDMA79::CalculateDLaPulp(d, 2, phLiquid, stPulpe);
    EXPECT_EQ(d, -3);
    // The two points just beside 2 show that the branches join without a jump. The expected values
    // fall by 1.5 per unit up to 2, then by 1 per 7 units (−4 at 9, −5 at 16), and stay at −5.
    tVDMA79::CalculateDLaPulp(d, 2 - 1E-12L, phLiquid, stPulpe);
    EXPECT_NEAR(double(d), -3, 1E-9);
    tVDMA79::CalculateDLaPulp(d, 2 + 1E-12L, phLiquid, stPulpe);
    EXPECT_NEAR(double(d), -3, 1E-9);
    tVDMA79::CalculateDLaPulp(d, 1, phLiquid, stPulpe);
    EXPECT_EQ(d, -1.5L);
    for (Extended x : {Extended(16), Extended(30)}) {
        tVDMA79::CalculateDLaPulp(d, x, phLiquid, stPulpe);
        EXPECT_EQ(d, -5);
    }
    tVDMA79::CalculateDLaPulp(d, 9, phLiquid, stPulpe);
    EXPECT_EQ(d, -4);
    tVDMA79::CalculateDLaPulp(d, 3, phLiquid, stWater);
    EXPECT_TRUE(IsNA(d));
    tVDMA79::CalculateDLaPulp(d, 3, phGas, stPulpe);
    EXPECT_TRUE(IsNA(d));

    TTestVDMA79 e;
    e.SetPhase(phLiquid);
    // A vapour pressure of 0 makes the ratio exactly 5/10, so it can be put right on the limit
    // fl2.
    e.Setpv1(0);
    e.Setp1(10);
    e.Setfl2(0.5L);
    e.Setp2(5);
    ASSERT_DOUBLE_EQ(double(e.Getx()), 0.5);
    EXPECT_TRUE(IsNA(e.dLaRed()));
    // x rises to 0.501, just above fl2 = 0.5. The correction sets in with its full 10·lg(1/0.5) ≈
    // 3 dB; at equality it is still undefined.
    e.Setp2(4.99L);
    EXPECT_NEAR(double(e.dLaRed()), 10 * std::log10(2.0), 1E-12);
    e.SetPhase(phGas);
    EXPECT_TRUE(IsNA(e.dLaRed()));
    e.SetPhase(phLiquid);
    e.SetSubstanceType(stPulpe);
    e.SetxPulp(16);
    EXPECT_EQ(e.dLaPulp(), -5);
}

// Gives the control-valve database's nominal-size table the listed sizes and
// puts its rows back afterwards.
struct TDNTableScope {
    TDNTableScope(std::initializer_list<Extended> DN) {
        // The write lock covers saving and refilling together, so other threads taking the lock
        // never see a half-filled table.
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVDNTable;
        t->SaveToStream(fSaved);
        t->EmptyDataSet();
        int id = 0;
        for (Extended dn : DN) {
            t->Append();
            t->FieldByName("NominalDiameterId")->SetAsInteger(++id);
            t->FieldByName("DNValue")->SetAsExtended(dn);
            t->Post();
        }
    }
    ~TDNTableScope() {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        // After saving, the stream stands at its end; without rewinding nothing would be read
        // back.
        fSaved.SetPosition(0);
        dmValveDB::DataModuleVDB()->FOVDNTable->LoadFromStream(fSaved);
    }
    // A copy would restore the table a second time from its own destructor.
    TDNTableScope(const TDNTableScope&) = delete;
    TDNTableScope& operator=(const TDNTableScope&) = delete;

private:
    TMemoryStream fSaved;
};

TEST(VDMA79Diameters, SuggestionsForGasOnly) {
    // The suggestions are rounded up to the next size in this table, so the expected values hold
    // for this list.
    TDNTableScope table({15, 20, 25, 32, 40, 50, 65, 80, 100});
    tVDMA79 e;
    SetGas(e);
    e.Setrho2r(5);
    e.SetcF2(340);
    // d = √(q·353.67765612/(ρ·w)): 14.4, 17.2, 26.3 and 26.6 mm.
    EXPECT_EQ(e.DNSug10(), 15);
    EXPECT_EQ(e.DNSug07(), 20);
    EXPECT_EQ(e.DNSug03(), 32);
    EXPECT_EQ(e.DNSug100(), 32);
    EXPECT_TRUE(IsNA(e.DNSugX()));
    e.SetSugMA(0.5L);
    // 20.4 mm at 170 m/s.
    EXPECT_EQ(e.DNSugX(), 25);
    // Injected water adds to the flow: 4·q doubles d.
    e.Setqmwi(3000);
    EXPECT_EQ(e.DNSug10(), 32);

    e.SetPhase(phLiquid);
    for (Extended v : {e.DNSug10(), e.DNSug07(), e.DNSug03(), e.DNSugX(), e.DNSug100()})
        EXPECT_TRUE(IsNA(v));
}

TEST(VDMA79SoundSpeed, ALiquidWithoutOneReadsWaterAndStoresIt) {
    tVDMA79 e;
    e.SetPhase(phGas);
    // A gas has no substitute value, unlike the liquid below.
    EXPECT_TRUE(IsNA(e.cF2()));
    e.SetPhase(phLiquid);
    int calls = 0;
    e.OnResultsChange = [&](QObject*) { ++calls; };
    // The read itself stores water's value and notifies once. The second read finds it stored and
    // stays silent.
    EXPECT_EQ(e.cF2(), 1470);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.cF2(), 1470);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.cf1(), 1470);
    // The value was stored like a written one, so it remains for the gas, where the first read
    // gave undefined.
    e.SetPhase(phGas);
    EXPECT_EQ(e.cF2(), 1470);
}

TEST(VDMA79Power, DissipatedPower) {
    tVDMA79 e;
    e.SetPhase(phLiquid);
    e.Setqm(36000);
    e.Setrho1(1000);
    e.Setp1(10);
    e.Setp2(5);
    e.Setp2res(2);
    // 10 kg/s · 100·5/1000 kJ/kg.
    EXPECT_NEAR(double(e.PVer()), 5, 1E-12);
    // The total runs down to the pressure behind the resistor: 10 kg/s · 100·(10 − 2)/1000 kJ/kg.
    EXPECT_NEAR(double(e.PVerTot()), 8, 1E-12);
    e.SetPhase(phGas);
    e.Setrho1(10);
    // Without κ the expansion is isothermal.
    EXPECT_NEAR(double(e.PVer()), 10 * 100 * std::log(2.0), 1E-9);
    e.Setkappa1(1.4L);
    // With κ = 1.4 the factor κ/(κ − 1) is 3.5, giving about 629 kW against 693 kW for the
    // isothermal case.
    EXPECT_NEAR(double(e.PVer()), 10 * 3.5 * 100 * (1 - std::pow(0.5, 0.4 / 1.4)), 1E-9);
}

TEST(VDMA79Densities, NormalAndOutletDensity) {
    tVDMA79 e;
    e.SetPhase(phGas);
    e.Setrho1(10);
    e.Setp1(10);
    e.Setp2(5);
    e.Sett1(100);
    // Scales the inlet density to 1.013 bar and 273.15 K, about 1.38 kg/m³. A written normal
    // density then takes precedence.
    EXPECT_NEAR(double(e.rhoN()), 10 * 1.013 / 10 * 373.15 / 273.15, 1E-12);
    e.SetrhoNInput(1.2L);
    EXPECT_EQ(e.rhoN(), 1.2L);
    EXPECT_EQ(e.rho2v(), 5);
    // A written outlet density replaces the derived 10·5/10 = 5 for both outlet values.
    e.Setrho2Input(6);
    EXPECT_EQ(e.rho2v(), 6);
    EXPECT_EQ(e.rho2r(), 6);
    e.Setrho2Input(NA());
    // A liquid's density does not follow the pressure ratio, so without a written value both
    // outlet densities are undefined.
    e.SetPhase(phLiquid);
    EXPECT_TRUE(IsNA(e.rho2v()));
    EXPECT_TRUE(IsNA(e.rho2r()));
}

// The A-weighting of IEC 61672-1 (its equations with the pole frequencies of
// the standard) at the exact base-ten midband frequencies, rounded to 0.1 dB,
// gives the standard's table at the nominal frequencies.
TEST(VDMA79AWeighting, MatchesIEC61672Table) {
    const double f1 = 20.598997, f2 = 107.65265, f3 = 737.86223, f4 = 12194.217;
    auto RA = [&](double f) {
        const double f2s = f * f;
        return f4 * f4 * f2s * f2s /
               ((f2s + f1 * f1) * std::sqrt((f2s + f2 * f2) * (f2s + f3 * f3)) * (f2s + f4 * f4));
    };
    // The weighting is relative to 1000 Hz, so its value there is subtracted from all bands.
    const double A1000 = 20 * std::log10(RA(1000));
    for (int i = 0; i < 33; ++i) {
        // Index 19 is 1000 Hz and ten steps make a decade, so the 33 bands run from about 12.6 Hz
        // to 19953 Hz.
        const double fm = 1000 * std::pow(10.0, 0.1 * (i - 19));
        const double A = std::round((20 * std::log10(RA(fm)) - A1000) * 10) / 10;
        EXPECT_NEAR(double(uVDMA79::cWfi[size_t(i)]), A, 1E-9) << BasicDecl::cfi[size_t(i)];
    }
    EXPECT_EQ(uVDMA79::cWfi[0], -63.4L);
    EXPECT_EQ(uVDMA79::cWfi[16], -3.2L);
    EXPECT_EQ(uVDMA79::cWfi[19], 0);
    EXPECT_EQ(uVDMA79::cWfi[23], 1.3L);
    EXPECT_EQ(uVDMA79::cWfi[32], -9.3L);
}

} // namespace

} // namespace uVDMA79Test
