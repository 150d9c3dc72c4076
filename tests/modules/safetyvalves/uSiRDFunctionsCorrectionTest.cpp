/*
 * Checks the sizing corrections for safety valves against closed formulas, published examples and
 * limiting cases. The functions build on each other: a Reynolds number feeds the viscosity factor,
 * and the outflow function ψ underlies the back-pressure factor. The selected standard decides
 * which corrections apply. A quantity that cannot be computed comes back as NA, whereas a factor
 * that does not apply is often 1, so the tests keep the two outcomes apart. Exact comparisons mark
 * values that must come from the same branch or expression.
 */
#include "modules/safetyvalves/uSiRDFunctions.h"

#include "base/declarations/MathUtil.h"
#include "modules/safetyvalves/uCalcKsh.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include "tests/modules/safetyvalves/CriticalFlowFunction.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSiRDFunctionsCorrectionTest {

using namespace uSiRDFunctions;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// API and ISO exclude each other, so the table needs no ISO column. Belonging to a group does not
// imply being current or legacy: svASME_XIII is in the API group but neither of these, which later
// switches off its viscosity correction.
TEST(uSiRDFunctions, StandardsFallIntoTheApiAndTheIsoGroup) {
    struct Case {
        TeSIVNorm norm;
        bool api, current, legacy, onlyApi;
    };
    const Case cases[] = {
        {svAd2000A2, false, false, false, false}, {svISO4126, false, true, false, false},
        {svAPI520, true, true, false, true},      {svASME_VIII, true, false, true, false},
        {svASME_XIII, true, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(API(c.norm), c.api) << int(c.norm);
        EXPECT_EQ(ISO(c.norm), !c.api) << int(c.norm);
        EXPECT_EQ(Current(c.norm), c.current) << int(c.norm);
        EXPECT_EQ(Legacy(c.norm), c.legacy) << int(c.norm);
        EXPECT_EQ(OnlyAPI(c.norm), c.onlyApi) << int(c.norm);
    }
}

// The enum values serve as indices into the text tables, so reordering an enum or a table alone
// would attach texts to the wrong entries.
TEST(uSiRDFunctions, DisplayTextsFollowTheOrdinals) {
    EXPECT_EQ(QString::fromUtf16(uSafetyValves::CSIVNorm[svAd2000A2]),
              u"AD 2000-Merkblatt A2:2015");
    EXPECT_EQ(QString::fromUtf16(uSafetyValves::CSIVNorm[svASME_XIII]), u"ASME BPVC-XIII:2021");
    EXPECT_EQ(cSIVFlowType[flUnknown]->Text(), QString());
    EXPECT_EQ(cSIVFlowType[flSubcritical]->Text(), u"Unterkritisch");
    EXPECT_EQ(cSIVFlowType[flCritical]->Text(), u"Kritisch");
    EXPECT_EQ(cSIVEnterAPI520[eaRho9]->Text(), QStringLiteral("ω-Methode (Zweipunkt)"));
    EXPECT_EQ(cSIVEnterAPI520[eaIntegration]->Text(), u"Direkte Integration");
    EXPECT_EQ(uSafetyValves::cSIVFlashType[ftUnknown]->Text(), QString());
    EXPECT_EQ(uSafetyValves::cSIVFlashType[ftNoFlash]->Text(), u"Keine Ausdampfung");
    EXPECT_EQ(uSafetyValves::cSIVFlashType[ftFlashLow]->Text(), u"Flashing im Eintritt");
}

// A calculated two-phase state suffices whatever phase was entered; the entered mixture phase
// counts for a calculated liquid but not for a gas.
TEST(uSiRDFunctions, TwoPhaseInletIsTwoPhaseOrALiquidEnteredAsMixture) {
    EXPECT_TRUE(TwoPhaseInlet(cpZweiPhasig, phLiquid));
    EXPECT_TRUE(TwoPhaseInlet(cpLiquid, phMixPhaseV));
    EXPECT_TRUE(TwoPhaseInlet(cpLiquid, phMixPhaseG));
    EXPECT_FALSE(TwoPhaseInlet(cpLiquid, phLiquid));
    EXPECT_FALSE(TwoPhaseInlet(cpGas, phMixPhaseG));
}

TEST(uSiRDFunctions, PressureDifferenceNeedsBothPressures) {
    EXPECT_EQ(CalculateDP(10, 3), 7);
    EXPECT_FALSE(IsAvail(CalculateDP(10, NA())));
}

TEST(uSiRDFunctions, ReynoldsNumberOfALiquidAgreesWithTheApiFormula) {
    // API 520 in litres per minute and centipoise: R = Q·18800·G/(μ·√A);
    // its constant, rounded to three digits, stands for √(4/π)/3.6 with water.
    const Extended Q = 6814, G = 0.9, mu = 2000, A = 3066;
    // 0.06 turns l/min into m³/h and 999·G is the density in kg/m³: 6814·0.06·999·0.9 gives about
    // 367 588 kg/h. Dividing mu by 1000 below turns 2000 cP into 2 Pa·s. Both sides then come to
    // about 1040, 0.07 % apart.
    const Extended qm = Q * 0.06L * 999 * G;
    const Extended re = CalculateRe(svAPI520, false, mu / 1000, qm, A);
    EXPECT_NEAR(double(re), double(Q * 18800 * G / (mu * std::sqrt(A))), double(re) * 1e-3);
    // Compared exactly, because the standard decides whether a Reynolds number is given, not how
    // it is computed.
    EXPECT_EQ(CalculateRe(svISO4126, false, mu / 1000, qm, A), re);
    // Not for gases, not outside the current standards, not without a
    // positive viscosity, flow and area.
    EXPECT_FALSE(IsAvail(CalculateRe(svAPI520, true, mu / 1000, qm, A)));
    EXPECT_FALSE(IsAvail(CalculateRe(svAd2000A2, false, mu / 1000, qm, A)));
    EXPECT_FALSE(IsAvail(CalculateRe(svASME_VIII, false, mu / 1000, qm, A)));
    EXPECT_FALSE(IsAvail(CalculateRe(svAPI520, false, 0, qm, A)));
    EXPECT_FALSE(IsAvail(CalculateRe(svAPI520, false, mu / 1000, 0, A)));
    EXPECT_FALSE(IsAvail(CalculateRe(svAPI520, false, mu / 1000, qm, NA())));
}

TEST(uSiRDFunctions, ViscosityCorrectionOnlyForLiquidsUnderTheCurrentStandards) {
    EXPECT_EQ(CalculateKvi(svAPI520, true, 100), 1);
    EXPECT_EQ(CalculateKvi(svAd2000A2, false, 100), 1);
    EXPECT_EQ(CalculateKvi(svASME_XIII, false, 100), 1);
    // At Re = 100 the terms are 0.9935 + 2.878/√100 + 342.75/100^1.5 = 1.62405, whose reciprocal
    // is 0.615745.
    EXPECT_NEAR(double(CalculateKvi(svAPI520, false, 100)), 0.615745, 5e-7);
    EXPECT_NEAR(double(CalculateKvi(svISO4126, false, 100)), 0.615745, 5e-7);
    // A Reynolds number that could not be computed leaves the area uncorrected.
    EXPECT_EQ(CalculateKvi(svAPI520, false, NA()), 1);
}

TEST(uSiRDFunctions, SteamCorrectionsNeedTheSteamMethod) {
    // Without the steam method the result is NA even for valid input, unlike a missing pressure
    // with the method on, which gives a Kn of 1.
    EXPECT_FALSE(IsAvail(CalculateKn(false, 122.36L)));
    EXPECT_FALSE(IsAvail(CalculateKsh(false, 50, 400)));
    EXPECT_EQ(CalculateKsh(true, 50, 400), uCalcKsh::DoCalcKsh(50, 400));
}

TEST(uSiRDFunctions, NapierCorrectionJoinsOneAtItsThreshold) {
    // Here the numerator and denominator of the Napier quotient are equal: 2.764·p − 1000 =
    // 3.324·p − 1061 gives p = 61/0.56.
    const Extended limit = 108.92857142857142857L;
    struct Case {
        Extended p;
        Extended Kn;
        Extended tolerance;
    };
    // The neighbouring representable values on both sides of the limit catch a jump between the
    // branches. Below it Kn must be exactly 1; at and just above it rounding of the quotient is
    // tolerated. At 200 the quotient is −447.2/−396.2, about 1.1287.
    const Case cases[] = {
        {50, 1, 0},
        {std::nextafter(limit, Extended(0)), 1, 0},
        {limit, 1, 1e-15L},
        {std::nextafter(limit, Extended(200)), 1, 1e-15L},
        {122.36L, 1.011496077125692L, 1e-12L}, // API 520's steam example
        {200, (2.764L * 200 - 1000) / (3.324L * 200 - 1061), 0},
        {NA(), 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(double(CalculateKn(true, c.p)), double(c.Kn), double(c.tolerance))
            << double(c.p);
}

TEST(uSiRDFunctions, OutflowFunctionIsCriticalUpToTheCriticalRatio) {
    const Extended k = 1.4L;
    const Extended pcrit = std::pow(2 / (k + 1), k / (k - 1));
    EXPECT_NEAR(double(pcrit), 0.528282, 5e-7);
    const Extended critical = CalculatePsi(0.2L, k, false);
    EXPECT_NEAR(double(critical), 0.484178, 5e-7);
    // At the critical ratio itself the critical branch answers, to the bit.
    EXPECT_EQ(CalculatePsi(pcrit, k, false), critical);
    // Just above it the subcritical branch joins continuously.
    EXPECT_NEAR(double(CalculatePsi(pcrit + 1e-9L, k, false)), double(critical), 1e-9);
    // ψ√2 is ISO 4126-7's critical flow function; subcritical ψ is its
    // back-pressure ratio function times the critical one.
    EXPECT_NEAR(double(critical * std::sqrt(Extended(2))), double(CriticalFlowFunction(k)), 1e-15);
    const Extended pr = 0.8L;
    // At 0.8 this gives about 0.3964, below the critical 0.4842.
    const Extended iso = std::sqrt(k / (k - 1) * (std::pow(pr, 2 / k) - std::pow(pr, (k + 1) / k)));
    EXPECT_NEAR(double(CalculatePsi(pr, k, false)), double(iso), 1e-15);
    // No flow at pr = 1, nothing asked with Skip, nothing without input.
    EXPECT_FALSE(IsAvail(CalculatePsi(1, k, false)));
    EXPECT_FALSE(IsAvail(CalculatePsi(0.5L, k, true)));
    EXPECT_FALSE(IsAvail(CalculatePsi(NA(), k, false)));
    EXPECT_FALSE(IsAvail(CalculatePsi(0.5L, NA(), false)));
    // An exponent at or below 1 is raised to 1.000001.
    EXPECT_EQ(CalculatePsi(0.9L, 0.7L, false), CalculatePsi(0.9L, 1.000001L, false));
    // An exponent of exactly 1 must be raised as well, since k/(k − 1) would divide by zero.
    EXPECT_TRUE(IsAvail(CalculatePsi(0.9L, 1, false)));
}

TEST(uSiRDFunctions, BackPressureCorrectionAfterIso4126) {
    const Extended k = 1.4L;
    const Extended cStar = CriticalFlowFunction(k);
    const Extended pcrit = std::pow(2 / (k + 1), k / (k - 1));
    struct Case {
        const char* what;
        Extended p0a, pStar, etaB;
        bool skip;
        teSIVFlowType before;
        Extended Kb;
        teSIVFlowType flow;
    };
    const Extended p0 = 10;
    // For the first row Kb is ψ(0.8)/ψ(critical) = 0.3964/0.4842 = 0.8188. Equality with the
    // critical pressure counts as subcritical flow, although Kb is already 1 there. The skipped
    // row and the one without back pressure start from a known flow state to show that the call
    // leaves it alone.
    const Case cases[] = {
        {"subcritical", 8, pcrit * p0, 0.8L, false, flUnknown, 0.8188042391957626L, flSubcritical},
        {"at the critical pressure", pcrit * p0, pcrit * p0, pcrit, false, flUnknown, 1,
         flSubcritical},
        {"critical", 3, pcrit * p0, 0.3L, false, flUnknown, 1, flCritical},
        {"back pressure above the inlet", 11, pcrit * p0, 1.1L, false, flSubcritical, NA(),
         flCritical},
        {"skipped", 8, pcrit * p0, 0.8L, true, flSubcritical, 1, flSubcritical},
        {"without back pressure", NA(), pcrit * p0, 0.8L, false, flCritical, 1, flCritical},
        {"without ratio", 8, pcrit * p0, NA(), false, flUnknown, 1, flUnknown},
    };
    for (const Case& c : cases) {
        // No row expects 0.5, so a call that failed to write Kb would be noticed.
        Extended Kb = 0.5L;
        teSIVFlowType flow = c.before;
        CalculateKbISO(Kb, flow, svISO4126, c.p0a, c.pStar, cStar, k, c.etaB, c.skip);
        if (IsAvail(c.Kb))
            EXPECT_NEAR(double(Kb), double(c.Kb), 1e-12) << c.what;
        else
            EXPECT_FALSE(IsAvail(Kb)) << c.what;
        EXPECT_EQ(flow, c.flow) << c.what;
    }
    // Kb is ψ(etaB)/ψ(critical) of AD 2000-Merkblatt A2.
    Extended Kb = 0;
    teSIVFlowType flow = flUnknown;
    // 6 bar lies above the critical 5.28 bar, so the flow is subcritical; the 0.2 in the divisor
    // below stands for any ratio under 0.528.
    CalculateKbISO(Kb, flow, svAd2000A2, 6, pcrit * p0, cStar, k, 0.6L, false);
    EXPECT_NEAR(double(Kb), double(CalculatePsi(0.6L, k, false) / CalculatePsi(0.2L, k, false)),
                1e-15);
    // A negative ratio fails in the arithmetic: state unknown, Kb left at 1.
    CalculateKbISO(Kb, flow, svISO4126, 8, pcrit * p0, cStar, k, -0.5L, false);
    // Kb and flow still held the results of the previous call, so both must have been overwritten.
    EXPECT_EQ(Kb, 1);
    EXPECT_EQ(flow, flUnknown);
}

TEST(uSiRDFunctions, SinglePhaseMassFluxIsCloseToTheBernoulliFlux) {
    // The constant lies 0.004 % above √(2·10⁵).
    const Extended g = CalculateGApi1Phase(3, 998.2L);
    // The factor 1e5 turns bar into Pa; the reference flux is about 24 473 kg/(s·m²).
    EXPECT_NEAR(double(g / std::sqrt(2 * 3 * 998.2L * 1e5L)), 1.0000375, 1e-7);
    EXPECT_FALSE(IsAvail(CalculateGApi1Phase(NA(), 998.2L)));
    // A negative pressure difference has no real root and is reported like a missing one.
    EXPECT_FALSE(IsAvail(CalculateGApi1Phase(-3, 998.2L)));
}

} // namespace

} // namespace uSiRDFunctionsCorrectionTest
