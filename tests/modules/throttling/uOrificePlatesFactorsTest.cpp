#include "modules/throttling/uOrificePlates.h"

#include "FakeCurves.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/UBasicCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uOrificePlatesFactorsTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

::testing::AssertionResult Near(Extended actual, Extended expected, Extended absolute) {
    if (IsAvail(actual) && std::fabs(actual - expected) <= absolute)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << ", expected " << double(expected);
}

::testing::AssertionResult Rel(Extended actual, Extended expected, Extended relative) {
    return Near(actual, expected, relative * std::fabs(expected));
}

Extended G(Extended r) {
    return 1 - 2.19840976979508L * r + 1.67901559246099L * r * r - 0.438569015805804L * r * r * r;
}

TEST(OrificeThrottleFactors, RecoveryAndLengthFactor) {
    EXPECT_TRUE(Near(tOrificePlate::RecoveryF0(0.4L), 0.4026L, 5E-5L));
    EXPECT_TRUE(Near(tOrificePlate::RecoveryF0(0.4L - 1E-12L), 0.4026L, 5E-5L));
    EXPECT_TRUE(
        Near(tOrificePlate::RecoveryF0(0.4L), tOrificePlate::RecoveryF0(0.4L - 1E-12L), 1E-5L));
    EXPECT_EQ(tOrificePlate::RecoveryF0(0.001L), tOrificePlate::RecoveryF0(0.01L));
    EXPECT_TRUE(Near(tOrificePlate::RecoveryF0(1.3L), 0.35L, 1E-18L));
    EXPECT_FALSE(IsAvail(tOrificePlate::RecoveryF0(NA())));
    EXPECT_TRUE(Near(G(0.2L), 1 - 0.4397L + 0.0672L - 0.0035L, 1E-4L));
    EXPECT_TRUE(Near(G(1.5L), 0, 1E-4L));
    // Thin, r 0.2, beyond 1.5, through n bores and above β 0.5.
    EXPECT_EQ(tOrificePlate::LengthFactor(10, -1, 0.3L, 1), 1);
    EXPECT_TRUE(Rel(tOrificePlate::LengthFactor(10, 2, 0.3L, 1), G(0.2L), 1E-15L));
    EXPECT_EQ(tOrificePlate::LengthFactor(10, 20, 0.3L, 1), 0);
    EXPECT_TRUE(Rel(tOrificePlate::LengthFactor(10, 4, 0.3L, 4), G(0.2L), 1E-15L));
    EXPECT_TRUE(Rel(tOrificePlate::LengthFactor(10, 2, 0.6L, 1),
                    G(0.2L) * (1 - std::pow(0.1L, 0.3L)), 1E-15L));
    EXPECT_EQ(tOrificePlate::EffectiveLength(NA(), 10, bt45Degree), 2);
    EXPECT_EQ(tOrificePlate::EffectiveLength(NA(), 10, btSharpe), 10);
    EXPECT_EQ(tOrificePlate::EffectiveLength(3, 10, btSharpe), 3);
}

TEST(OrificeThrottleFactors, Fl2AndXtOfTheExtendedMethod) {
    Extended fl2, xT;
    const Extended F03 = tOrificePlate::RecoveryF0(0.3L);
    // A 45° bore without a thickness counts as 0.2·d long.
    tOrificePlate::Fl2OfOrifice(fl2, 30, 100, 1, NA(), apIEC, bt45Degree, false);
    EXPECT_TRUE(Rel(fl2, G(0.2L) * (1 - F03) + F03, 1E-15L));
    // A sharp bore two diameters long recovers as F₀ alone.
    tOrificePlate::Fl2OfOrifice(fl2, 30, 100, 1, 60, apIEC, btSharpe, false);
    EXPECT_TRUE(Rel(fl2, F03, 1E-15L));
    tOrificePlate::Fl2OfOrifice(fl2, 30, 100, 1, 60, apMiller, btSharpe, false);
    EXPECT_TRUE(Rel(fl2, F03, 1E-15L));
    // Without the pipe a 45° bore has no recovery, a sharp one no value.
    tOrificePlate::Fl2OfOrifice(fl2, 30, NA(), 1, NA(), apIEC, bt45Degree, false);
    EXPECT_EQ(fl2, 1);
    tOrificePlate::Fl2OfOrifice(fl2, 30, NA(), 1, NA(), apIEC, btSharpe, false);
    EXPECT_FALSE(IsAvail(fl2));

    // xT: 0.85·F₀ lifted by the length factor, then made consistent with the critical drop.
    tOrificePlate::xTOfOrifice(xT, 30, 100, 1, NA(), 1.3L, 10, apIEC, bt45Degree, false);
    const Extended f = G(0.2L), x = 0.85L * F03;
    Extended xcr, dpc, expected;
    UBasicCalculation::CalculateXcr(xcr, dpc, 1.3L, f * f * (1 - x) + x, 10);
    UBasicCalculation::XtOfDpc(expected, 10, dpc, 1.3L);
    EXPECT_TRUE(Rel(xT, expected, 1E-15L));
    EXPECT_LT(xT, 1);
    tOrificePlate::xTOfOrifice(xT, 30, 100, 1, NA(), NA(), 10, apIEC, bt45Degree, false);
    EXPECT_FALSE(IsAvail(xT));

    // Safety relevant: no recovery assumed.
    for (TEOPApproach a : {apIEC, apMiller}) {
        tOrificePlate::Fl2OfOrifice(fl2, 30, 100, 1, 60, a, btSharpe, true);
        tOrificePlate::xTOfOrifice(xT, 30, 100, 1, 60, 1.4L, 10, a, btSharpe, true);
        EXPECT_EQ(fl2, 1);
        EXPECT_EQ(xT, 1);
    }
    tOrificePlate::Fl2OfOrifice(fl2, 30, 100, 1, 60, apFQ9, bt45Degree, true);
    tOrificePlate::xTOfOrifice(xT, 30, 100, 1, 60, NA(), NA(), apFQ9, bt45Degree, true);
    EXPECT_EQ(fl2, 1);
    EXPECT_EQ(xT, 1);
}

TEST(OrificeThrottleFactors, EarlierMethodReadsTheStoredCurvesOverLnD) {
    Extended fl2, xT, xFz;
    // The compiled-in single-hole curve at ln 10.
    tOrificePlate::Fl2OfOrifice(fl2, 10, 100, 1, NA(), apFQ9, btSharpe, false);
    EXPECT_NEAR(double(fl2), 0.6713005644338638, 1E-11);
    // No curve data: no factor.
    {
        const TScopedCurve none(cnResistanceFl2Orifice);
        tOrificePlate::Fl2OfOrifice(fl2, 10, 100, 1, NA(), apFQ9, btSharpe, false);
        EXPECT_FALSE(IsAvail(fl2));
    }
    const TScopedCurve orifice(cnResistanceFl2Orifice, 0.5L, 0.1L);
    const TScopedCurve silencer(cnResistanceFl2Silencer, 0.4L, 0.05L);
    const TScopedCurve zy(cnResistanceZyOrifice, 0.3L, 0);
    const Extended d = std::exp(2.0L);
    tOrificePlate::Fl2OfOrifice(fl2, d, 100, 1, NA(), apFQ9, btSharpe, false);
    EXPECT_TRUE(Rel(fl2, 0.7L, 1E-15L));
    tOrificePlate::Fl2OfOrifice(fl2, d, 100, 12, NA(), apFQ9, btSharpe, false);
    EXPECT_TRUE(Rel(fl2, 0.5L, 1E-15L));
    tOrificePlate::Fl2OfOrifice(fl2, d, 100, NA(), NA(), apFQ9, btSharpe, false);
    EXPECT_TRUE(Rel(fl2, 0.5L, 1E-15L));
    tOrificePlate::xTOfOrifice(xT, d, 100, 1, NA(), 1.4L, 10, apFQ9, bt45Degree, false);
    EXPECT_TRUE(Rel(xT, 0.85L * 0.7L, 1E-15L));
    // A single hole's xFz is the stored curve, scaled to the inlet pressure.
    tOrificePlate::xFzOfOrifice(xFz, d, 100, 1, 3, 0.7L, apFQ9);
    EXPECT_TRUE(Rel(xFz, 0.3L * std::pow(2.0L, 0.125L), 1E-15L));
    tOrificePlate::xFzOfOrifice(xFz, NA(), 100, 1, 3, 0.7L, apFQ9);
    EXPECT_FALSE(IsAvail(xFz));

    // The engine passes its bore at operating temperature and its bore length.
    tOrificePlate o;
    o.SetApproach(apFQ9);
    o.SetCanCalc(dcDp);
    o.SetDi(100);
    o.SetD(d);
    EXPECT_TRUE(Rel(o.GetFl2(), 0.7L, 1E-15L));
    o.SetKappa(1.4L);
    o.SetP(10);
    EXPECT_TRUE(Rel(o.GetXT(), 0.85L * 0.7L, 1E-15L));
    // xTV: 0.85·FL² of the bore at 20 °C, lifted by the length factor of a 45° bore.
    EXPECT_TRUE(Rel(o.GetXTV(), G(0.2L) * G(0.2L) * (1 - 0.595L) + 0.595L, 1E-15L));
    o.SetSafetyRelevant(true);
    EXPECT_EQ(o.GetXTV(), 1);
    EXPECT_EQ(o.GetFl2(), 1);
}

struct XFzCase {
    Extended Di, d, n, p1;
    Extended expected;
};

TEST(OrificeThrottleFactors, XFzOfMultiHolePlates) {
    // Earlier method: pipe class from Di, bore class from the bore.
    const XFzCase cases[] = {
        {300, 5.5L, 50, 6, 0.4L}, {300, 5.5L, 50, 3, 0.4L * std::pow(2.0L, 0.125L)},
        {30, 3, 10, 6, 0.6L},     {120, 4.5L, 10, 6, 0.45L},
        {120, 5, 10, 6, 0.35L},   {700, 12, 100, 6, 0.2L},
        {700, 12, NA(), 6, 0.2L}, {300, 5.5L, 50, NA(), 0.4L},
    };
    for (const XFzCase& c : cases) {
        Extended xFz;
        tOrificePlate::xFzOfOrifice(xFz, c.d, c.Di, c.n, c.p1, 0.7L, apFQ9);
        EXPECT_TRUE(Rel(xFz, c.expected, 1E-15L)) << double(c.Di) << " " << double(c.d);
    }
    // Extended method: the multi-hole form of IEC 60534-8-4 with the hole diameter in m.
    Extended xFz;
    tOrificePlate::xFzOfOrifice(xFz, 5, 100, 50, 6, 0.81L, apIEC);
    EXPECT_TRUE(Rel(xFz, 1 / std::sqrt(4.5L + 1650 * 50 * 25E-6L / 0.9L), 1E-15L));
    tOrificePlate::xFzOfOrifice(xFz, 5, 100, 50, 6, NA(), apMiller);
    EXPECT_FALSE(IsAvail(xFz));
    // The engine's own getter.
    tOrificePlate o;
    o.SetCanCalc(dcDp);
    o.SetDi(100);
    o.SetD(5);
    o.SetOPType(otSilencer);
    o.SetnBores(50);
    o.SetP(6);
    o.SetFl2(0.81L, true);
    EXPECT_TRUE(Rel(o.GetxFz(), 1 / std::sqrt(4.5L + 1650 * 50 * 25E-6L / 0.9L), 1E-15L));
}

TEST(OrificeThrottleFactors, KvOfBoresAndPlates) {
    EXPECT_TRUE(Near(tOrificePlate::KvOfOrifice(10, 0.6L), 2.38L, 0.005L));
    EXPECT_FALSE(IsAvail(tOrificePlate::KvOfOrifice(0.5L, 0.6L)));
    EXPECT_FALSE(IsAvail(tOrificePlate::KvOfOrifice(25, 0.6L)));
    // Kv is the water flow in m³/h at 1 bar (ISO 5167 equation at ρ 1000).
    const Extended beta = 0.3L, d = 10, C = 0.6L;
    const Extended A = std::numbers::pi_v<Extended> / 4 * 1E-4L;
    const Extended q = C / std::sqrt(1 - std::pow(beta, 4)) * A * std::sqrt(2 * 1E5L * 1000) * 3600;
    EXPECT_TRUE(Rel(tOrificePlate::KvOfOrifice(C, d, beta, 1, apIEC), q / 1000, 1E-15L));
    EXPECT_TRUE(Rel(tOrificePlate::KvOfOrifice(C, d, beta, 4, apMiller), 4 * q / 1000, 1E-15L));
    // Earlier method: 1 bar of loss is more differential pressure.
    const Extended s = beta * beta * C / std::sqrt(1 - std::pow(beta, 4));
    EXPECT_TRUE(Rel(tOrificePlate::KvOfOrifice(C, d, beta, 1, apFQ9),
                    q / 1000 * std::sqrt((1 + s) / (1 - s)), 1E-15L));
}

TEST(OrificeThrottleFactors, KvOfTheEngine) {
    tOrificePlate liquid;
    liquid.SetCanCalc(dcD);
    liquid.SetPhase(phLiquid);
    liquid.SetP(10);
    liquid.SetRho(998);
    liquid.SetQm(50000);
    liquid.SetDp(2);
    EXPECT_TRUE(Rel(liquid.GetKv(), 50000 / std::sqrt(1000 * 998 * 2.0L), 1E-15L));
    // A κ left over from a gas does not make the liquid expand.
    liquid.SetKappa(1.4L);
    EXPECT_TRUE(Rel(liquid.GetKv(), 50000 / std::sqrt(1000 * 998 * 2.0L), 1E-15L));
    liquid.SetXTV(0.3L, true);
    liquid.SetPhase(phGas);
    EXPECT_GT(liquid.GetKv(), 50000 / std::sqrt(1000 * 998 * 2.0L));

    // A gas after IEC 60534-2-1: W/(N6·Y·√(x·p1·ρ1)), N6 31.6, Fγ 1 at κ 1.4.
    struct Case {
        Extended dp, x;
    };
    for (const Case& c : {Case{2, 0.2L}, Case{8, 0.6L}}) {
        tOrificePlate gas;
        gas.SetCanCalc(dcD);
        gas.SetPhase(phGas);
        gas.SetKappa(1.4L);
        gas.SetP(10);
        gas.SetRho(11.9L);
        gas.SetQm(5000);
        gas.SetXTV(0.6L, true);
        gas.SetDp(c.dp);
        const Extended Y = 1 - c.x / (3 * 0.6L);
        EXPECT_TRUE(Rel(gas.GetKv(), 5000 / (31.6L * Y * std::sqrt(c.x * 10 * 11.9L)), 1E-3L))
            << double(c.dp);
    }
}

TEST(OrificeThrottleFactors, ValveStyleModifierOfTheBores) {
    tOrificePlate o;
    o.SetnBores(9);
    EXPECT_TRUE(Rel(o.GetFdV(), 1 / 3.0L, 1E-15L));
    o.SetnBores(NA());
    EXPECT_EQ(o.GetFdV(), 1);
    o.SetnBores(0);
    EXPECT_EQ(o.GetFdV(), 1);
}

TEST(OrificeThrottleFactors, EngineFactorsComeFromItsOwnGeometry) {
    tOrificePlate o;
    o.SetCanCalc(dcDp);
    o.SetDi(100);
    o.SetD(30);
    o.SetBoreType(btSharpe);
    o.SetEPlate(3);
    o.SetKappa(1.4L);
    o.SetP(10);
    Extended fl2, xT;
    tOrificePlate::Fl2OfOrifice(fl2, 30, 100, 1, 3, apIEC, btSharpe, false);
    tOrificePlate::xTOfOrifice(xT, 30, 100, 1, 3, 1.4L, 10, apIEC, btSharpe, false);
    EXPECT_EQ(o.GetFl2(), fl2);
    EXPECT_EQ(o.GetXT(), xT);
    // D and D/2 taps: xT per differential pressure of the earlier method.
    o.SetTaps(tpRadius);
    Extended fk;
    tOrificePlate::CalculateFkDwISO(fk, o.GetBetaT(), o.GetC(), NA(), NA(), apFQ9, false);
    EXPECT_TRUE(Rel(o.GetXT(), xT / fk, 1E-15L));
    // A stored 0 is never taken for a factor.
    o.SetFl2(0, true);
    EXPECT_EQ(o.GetFl2(), fl2);
}

TEST(OrificeThrottleFactors, ReynoldsFactorOfAViscousLiquid) {
    // An oil of 0.5 Pa·s through a 10 mm bore.
    tOrificePlate o;
    o.SetCanCalc(dcQm);
    o.SetPhase(phLiquid);
    o.SetP(10);
    o.SetPv(0.01L);
    o.SetRho(900);
    o.SetEta(0.5L);
    o.SetDi(50);
    o.SetD(10);
    o.SetDp(0.5L);
    const Extended fr = o.GetFr();
    Extended expected;
    TECVFlowType type;
    tOrificePlate::CalculatefrQm(expected, type, o.GetRe(), o.GetKv(), o.GetKv(), o.GetDit(), NA(),
                                 o.GetFl2(), false, vnvnEN60534_mod);
    EXPECT_EQ(fr, expected);
    EXPECT_EQ(o.GetFlowType(), type);
    EXPECT_LT(fr, 1);
    EXPECT_TRUE(type == ftLaminar || type == ftTransient);
    // The flow carries the factor.
    Extended qm;
    tOrificePlate::CalculateQm(qm, o.GetC(), 10, 900, fr, 1, o.GetBetaT(), 500, 1, false);
    EXPECT_TRUE(Rel(o.GetQm(), qm, 1E-9L));
}

struct SilencerCase {
    Extended n, rw, st;
};

TEST(OrificeSilencer, CoefficientsOverTheNumberOfBores) {
    const SilencerCase cases[] = {
        {1, 1, 0.3L},
        {50, std::pow(50.0L, -0.411L), 0.202L},
        {51, std::pow(51.0L, -0.411L), 0.2L},
        {400, std::pow(400.0L, -0.411L), 0.2L},
    };
    for (const SilencerCase& c : cases) {
        EXPECT_TRUE(Rel(tOrificePlate::Calculaterw(c.n), c.rw, 1E-15L)) << double(c.n);
        EXPECT_TRUE(Rel(tOrificePlate::St(c.n), c.st, 1E-15L)) << double(c.n);
        EXPECT_TRUE(Rel(tOrificePlate::AetaGas(c.n),
                        0.9L * std::log10(std::max(c.rw, Extended(0.15L))) / 0.7L - 3.8L, 1E-15L));
        EXPECT_TRUE(Rel(tOrificePlate::AetaLiq(c.n), 0.6L * std::log10(c.rw) / 0.7L - 4, 1E-15L));
    }
    EXPECT_FALSE(IsAvail(tOrificePlate::Calculaterw(NA())));
    EXPECT_FALSE(IsAvail(tOrificePlate::St(NA())));
    tOrificePlate o;
    o.SetOPType(otSilencer);
    o.SetnBores(400);
    EXPECT_EQ(o.Getrw(), tOrificePlate::Calculaterw(400));
    EXPECT_EQ(o.GetStp(), 0.2L);
    EXPECT_EQ(o.GetAeta(), tOrificePlate::AetaGas(400));
    EXPECT_EQ(o.GetAetaL(), tOrificePlate::AetaLiq(400));
}

struct DLaCase {
    const char* what;
    Extended dRes, nRes;
    TEPhase phase;
    Extended tenthsOfDb;
};

TEST(OrificeSilencer, SoundLevelReductionOfTheStages) {
    const Extended n = 120;
    const Extended perDb = std::log10(n / std::log10(2.0L));
    const DLaCase cases[] = {
        {"gas, 3 stages, 5 mm", 5, 3, phGas, 70},
        {"vapour counts as gas", 5, 3, phVapour, 70},
        {"liquid, 3 stages, 5 mm", 5, 3, phLiquid, 13},
        {"one liquid stage", 5, 1, phLiquid, 0},
        {"2.5 stages as 3", 5, 2.5L, phGas, 70},
        {"more than 7 stages as 7", 5, 9, phGas, 82},
        {"bores below 3 mm as 3 mm", 2, 2, phGas, 60},
        {"4.5 mm to the even 4 mm", 4.5L, 2, phGas, 55},
        {"10 mm", 10, 3, phGas, 40},
        {"55 mm: half way to nothing", 55, 3, phGas, 20},
        {"100 mm: nothing", 100, 3, phGas, 0},
        {"no stages", 5, 0, phGas, 0},
    };
    for (const DLaCase& c : cases)
        EXPECT_TRUE(Near(tOrificePlate::dLASilencer(c.dRes, c.nRes, n, c.phase),
                         c.tenthsOfDb / 10 * perDb, 1E-15L))
            << c.what;
    EXPECT_TRUE(
        Near(tOrificePlate::dLASilencer(5, 3, 40, phGas), 7.0L * std::log10(40 / 0.30103L), 1E-5L));
    EXPECT_FALSE(IsAvail(tOrificePlate::dLASilencer(5, 3, 0, phGas)));
    EXPECT_FALSE(IsAvail(tOrificePlate::dLASilencer(NA(), 3, 40, phGas)));
}

} // namespace

} // namespace uOrificePlatesFactorsTest
