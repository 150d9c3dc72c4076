/*
 * Checks the valve travel arithmetic in both directions, from travel to relative flow and back,
 * together with the Kvs and valve size suggestions built on Kv. The first tests call the static
 * functions of tControlValve through two thin helpers, so each formula is checked without engine
 * state. The later ones set up a tControlValve and read its getters after each setter, which shows
 * that derived values follow the current inputs. A fake valve description supplies the
 * characteristic curve where one is needed. Missing results are expected as unavailable values,
 * except that travel from Kv without a valve description throws.
 */
#include "modules/throttling/uControlValves.h"

#include "FakeValveDescription.h"
#include "base/declarations/MathUtil.h"
#include "core/database/UDBInterface.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uControlValvesTravelTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

::testing::AssertionResult Near(Extended actual, Extended expected, Extended absolute) {
    // Availability is tested first, so a missing result fails the comparison whatever the
    // tolerance.
    if (IsAvail(actual) && std::fabs(actual - expected) <= absolute)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << ", expected " << double(expected);
}

// Relative Kv of a characteristic at travel h with Kvs 1.
Extended Phi(teCharacteristicType type, Extended h, bool origin, Extended phi0 = 2,
             const tValveDescription* valve = nullptr) {
    // Travel h goes in as a fraction from 0 to 1 while phi0 is in percent. With Kvs 1 the returned
    // Kv is itself the relative flow.
    return tControlValve::CalculateKvByStroke(type, h, 1, phi0, valve, origin);
}

// Takes the relative flow as a fraction but returns travel in percent, the opposite unit to Phi's
// h. Callers therefore multiply by 100 when they compare the two.
Extended Stroke(teCharacteristicType type, Extended phi, bool origin, Extended phi0 = 2) {
    Extended h;
    tControlValve::CalculateStroke(h, phi0, phi, type, origin);
    return h;
}

TEST(ControlValveTravel, EqualPercentageFollowsItsRangeability) {
    // The curve is φ0^(1 - h): at half travel 0.02^0.5 = 0.141421, and at zero travel φ0 itself,
    // unless origin forces the flow to zero there.
    EXPECT_TRUE(Near(Phi(ctEqualPercentage, 0.5L, false), 0.141421L, 5E-7L));
    EXPECT_TRUE(Near(Phi(ctEqualPercentage, 0, false), 0.02L, 1E-15L));
    EXPECT_TRUE(Near(Phi(ctEqualPercentage, 0, true), 0, 1E-15L));
    EXPECT_TRUE(Near(Phi(ctLinear, 0, false), 0.02L, 1E-15L));
    EXPECT_TRUE(Near(Phi(ctLinear, 0, true), 0, 1E-15L));
    // No rangeability given counts as 2 %; 4 means 4 %.
    for (Extended none : {Extended(0), NA()})
        EXPECT_EQ(Phi(ctEqualPercentage, 0.3L, false, none), Phi(ctEqualPercentage, 0.3L, false));
    EXPECT_TRUE(Near(Phi(ctEqualPercentage, 0, false, 4), 0.04L, 1E-15L));
    EXPECT_TRUE(Near(Phi(ctEqualPercentage, 0.5L, false, 4), 0.2L, 1E-15L));
    // The linear curve runs from φ0 to 1: 0.04 + 0.96 * 0.5 = 0.52.
    EXPECT_TRUE(Near(Phi(ctLinear, 0.5L, false, 4), 0.52L, 1E-15L));
    // Kv scales with Kvs.
    EXPECT_TRUE(
        Near(tControlValve::CalculateKvByStroke(ctEqualPercentage, 0.5L, 40, 2, nullptr, false),
             40 * std::sqrt(0.02L), 1E-12L));
}

TEST(ControlValveTravel, EveryFormulaCharacteristicIsFullyOpenAtFullTravel) {
    for (teCharacteristicType type : {ctEqualPercentage, ctLinear, ctModified_eq, ctOnOff})
        for (bool origin : {false, true})
            for (Extended phi0 : {Extended(0), Extended(2), Extended(4)})
                EXPECT_TRUE(Near(Phi(type, 1, origin, phi0), 1, 1E-15L))
                    << int(type) << " origin " << origin << " phi0 " << double(phi0);
    // Without a valve curve the modified characteristic starts at φ0 too.
    EXPECT_TRUE(Near(Phi(ctModified_eq, 0, false), 0.02L, 1E-15L));
    EXPECT_TRUE(Near(Phi(ctModified_eq, 0, true), 0, 1E-15L));
}

TEST(ControlValveTravel, QuickOpeningRisesFromZeroAndReachesHalfFlowAt15Percent) {
    EXPECT_TRUE(Near(Phi(ctOnOff, 0, false), 0, 1E-15L));
    EXPECT_TRUE(Near(Phi(ctOnOff, 1, false), 1, 1E-15L));
    // The expected value is in percent, so half flow is reached at about 0.15 of full travel.
    EXPECT_TRUE(Near(Stroke(ctOnOff, 0.5L, false), 14.99L, 0.005L));
}

TEST(ControlValveTravel, TravelInvertsTheCharacteristic) {
    for (Extended h : {Extended(0.1L), Extended(0.5L), Extended(0.9L)}) {
        // For h = 0.1 without origin the linear flow is 0.02 + 0.98 * 0.1 = 0.118, and inverting
        // it must give 10 percent. The same origin flag has to be used both ways, since it selects
        // the line being inverted.
        for (bool origin : {false, true})
            EXPECT_TRUE(Near(Stroke(ctLinear, Phi(ctLinear, h, origin), origin), 100 * h, 1E-12L));
        EXPECT_TRUE(Near(Stroke(ctEqualPercentage, Phi(ctEqualPercentage, h, false), false),
                         100 * h, 1E-12L));
    }
}

TEST(ControlValveTravel, TravelIsFullAboveKvsAndNeverNegative) {
    FakeValveDescription valve;
    Extended h;
    // This overload takes the relative flow directly; the one below takes Kv and Kvs, where 12 /
    // 10 gives the same 1.2. Both must stop at exactly 100.
    tControlValve::CalculateStroke(h, 2, 1.2L, ctEqualPercentage, false);
    EXPECT_EQ(h, 100);
    tControlValve::CalculateStroke(h, 2, 12, 10, ctLinear, &valve, false);
    EXPECT_EQ(h, 100);
    // Below φ0 the linear characteristic would need a negative travel.
    EXPECT_EQ(Stroke(ctLinear, 0.01L, false), 0);
    // Unclamped, 1 + ln(0.01) / ln(50) would be about -0.18, so the equal percentage curve needs
    // the lower limit as well.
    EXPECT_EQ(Stroke(ctEqualPercentage, 0.01L, false), 0);
    // Missing or impossible inputs, and kinds without a formula, give no travel.
    tControlValve::CalculateStroke(h, 2, 5, 0, ctLinear, &valve, false);
    EXPECT_FALSE(IsAvail(h));
    tControlValve::CalculateStroke(h, 2, NA(), 10, ctLinear, &valve, false);
    EXPECT_FALSE(IsAvail(h));
    EXPECT_FALSE(IsAvail(Stroke(ctMVEQ, 0.5L, false)));
    EXPECT_FALSE(IsAvail(Stroke(ctLinear, NA(), false)));
    // Travel from Kv needs a valve description.
    EXPECT_THROW(tControlValve::CalculateStroke(h, 2, 5, 10, ctLinear, nullptr, false),
                 EDBInterface);
}

TEST(ControlValveTravel, MeasuredCharacteristicComesFromTheValveCurve) {
    FakeValveDescription valve;
    // The curve maps the travel fraction to relative flow and leaks 0.05 at zero travel. At half
    // travel it gives 0.05 + 0.95 * 0.25 = 0.2875.
    valve.Curves[vmCharacteristic] = [](Extended x) { return 0.05L + 0.95L * x * x; };
    EXPECT_TRUE(Near(Phi(ctMVEQ, 0.5L, false, 2, &valve), 0.2875L, 1E-15L));
    // With Origin the curve is shifted through zero flow at zero travel.
    EXPECT_TRUE(Near(Phi(ctMVEQ, 0.5L, true, 2, &valve), 0.2875L - 0.5L * 0.05L, 1E-15L));
    // The shift is the leakage weighted by (1 - h): all of 0.05 is removed at zero travel, half of
    // it at 0.5, and none at full travel.
    EXPECT_TRUE(Near(Phi(ctMVLin, 0, true, 2, &valve), 0, 1E-15L));
    Extended h;
    // Kv 2.875 over Kvs 10 is 0.2875, the flow of the curve at half travel, so the inversion has
    // to find 50 percent from the curve.
    tControlValve::CalculateStroke(h, 2, 2.875L, 10, ctMVEQ, &valve, false);
    EXPECT_TRUE(Near(h, 50, 1E-9L));
    // A valve that was not found, or no curve, gives nothing for measured kinds.
    valve.SetValveFound(false);
    EXPECT_FALSE(IsAvail(Phi(ctMVEQ, 0.5L, false, 2, &valve)));
    EXPECT_FALSE(IsAvail(Phi(ctMeasuredValues, 0.5L, false)));
    // h still holds 50 from the call above, so this also shows that a failed calculation
    // overwrites the old result.
    tControlValve::CalculateStroke(h, 2, 2.875L, 10, ctMVEQ, &valve, false);
    EXPECT_FALSE(IsAvail(h));
}

TEST(ControlValveTravel, ModifiedEqualPercentageReadsTheCurveButInvertsTheFormula) {
    FakeValveDescription valve;
    // A straight curve differs clearly from the formula, so the result tells which of the two was
    // used.
    valve.Curves[vmCharacteristic] = [](Extended x) { return x; };
    EXPECT_TRUE(Near(Phi(ctModified_eq, 0.5L, false, 2, &valve), 0.5L, 1E-15L));
    const Extended formula = Phi(ctModified_eq, 0.5L, false, 2, nullptr);
    EXPECT_FALSE(Near(formula, 0.5L, 0.01L));
    Extended h;
    // If the curve were inverted, a flow of 0.5 would give 50 percent. The formula gives about
    // 70.4, so flow and travel do not round-trip for this kind when a curve is present.
    tControlValve::CalculateStroke(h, 2, 0.5L, 1, ctModified_eq, &valve, false);
    EXPECT_TRUE(Near(h, Stroke(ctModified_eq, 0.5L, false), 1E-12L));
    EXPECT_FALSE(Near(h, 50, 1));
    // The n = 5 formula, inverted.
    const Extended n5 = 0.1L;
    // At flow φ0 the factor c is 1 and the logarithm's argument becomes (0.02 + 0.08) / 0.1 = 1,
    // hence zero travel. At flow 1, c is 0 and the travel is 100.
    const Extended c = std::pow((1 - 0.5L) / (1 - 0.02L), 4);
    EXPECT_TRUE(Near(h, 100 * std::log((0.5L + c * 4 * 0.02L) / n5) / std::log(1 / n5), 1E-12L));
}

TEST(ControlValveTravel, SuggestedKvsByCharacteristicUnlessTheValveIsTooSmall) {
    Extended mx, mn;
    tControlValve::CalculateSuggestedKvs(mx, mn, 10, NA(), ctEqualPercentage);
    EXPECT_EQ(mx, 20);
    EXPECT_TRUE(Near(mn, 11, 1E-15L));
    // A valve of size 6 is too small for Kv 10, so both outputs, still holding 20 and 11, must
    // become unavailable.
    tControlValve::CalculateSuggestedKvs(mx, mn, 10, 6, ctEqualPercentage);
    EXPECT_FALSE(IsAvail(mx));
    EXPECT_FALSE(IsAvail(mn));
    struct Case {
        teCharacteristicType type;
        Extended max, min;
    };
    // For Kv 10 the upper suggestion depends on the kind, from 11 for quick opening to 20 for
    // equal percentage, while the lower one stays 11.
    const Case cases[] = {{ctLinear, 13, 11},        {ctMVLin, 13, 11}, {ctOnOff, 11, 11},
                          {ctModified_eq, 16, 11},   {ctMVEQ, 20, 11},  {ctMVOO, 11, 11},
                          {ctMeasuredValues, 16, 11}};
    for (const Case& c : cases) {
        tControlValve::CalculateSuggestedKvs(mx, mn, 10, 50, c.type);
        EXPECT_TRUE(Near(mx, c.max, 1E-15L)) << int(c.type);
        EXPECT_TRUE(Near(mn, c.min, 1E-15L)) << int(c.type);
    }
    // Rounded to two significant digits.
    tControlValve::CalculateSuggestedKvs(mx, mn, 3.33L, NA(), ctOnOff);
    // 3.33 * 1.1 = 3.663 rounds to 3.7. The lower value fits a factor of about 1.05: 3.4965 rounds
    // to 3.5 here, and 10.5 to 11 above.
    EXPECT_TRUE(Near(mx, 3.7L, 1E-15L));
    EXPECT_TRUE(Near(mn, 3.5L, 1E-15L));
    tControlValve::CalculateSuggestedKvs(mx, mn, NA(), NA(), ctOnOff);
    EXPECT_FALSE(IsAvail(mx));
}

TEST(ControlValveTravel, TypicalValveSizeByTypeNeverBelow15) {
    // The size is the root of 1.3 * Kv over a coefficient of the valve type. For a globe valve
    // that is 13 / 0.0065 = 2000, whose root is 44.72.
    EXPECT_TRUE(Near(tControlValve::TypicalValveSize(10, vtGlobe), 44.72L, 0.005L));
    EXPECT_TRUE(
        Near(tControlValve::TypicalValveSize(10, vtButterfly), std::sqrt(13 / 0.0418L), 1E-12L));
    // Type -1 gets the coefficient 0.01: 130 / 0.01 = 13000.
    EXPECT_TRUE(Near(tControlValve::TypicalValveSize(100, -1), std::sqrt(13000.0L), 1E-12L));
    EXPECT_TRUE(Near(tControlValve::TypicalValveSize(10, vtSleevedPlugValves),
                     std::sqrt(13 / 0.0345L), 1E-12L));
    // 0.13 / 0.0065 = 20 would give a size of about 4.5, so the lower bound of 15 applies.
    EXPECT_EQ(tControlValve::TypicalValveSize(0.1L, vtGlobe), 15);
    EXPECT_FALSE(IsAvail(tControlValve::TypicalValveSize(NA(), vtGlobe)));
}

TEST(ControlValveTravel, KvKvsIsInPercent) {
    Extended r;
    tControlValve::CalculateKvKvs(r, 10, 40);
    EXPECT_EQ(r, 25);
    tControlValve::CalculateKvKvs(r, 10, 0);
    EXPECT_FALSE(IsAvail(r));
    tControlValve::CalculateKvKvs(r, NA(), 40);
    EXPECT_FALSE(IsAvail(r));
}

// An engine with Kv entered (no target) on an equal-percentage valve of Kvs 40.
void SetValve(tControlValve& v, FakeValveDescription& valve) {
    v.SetValveDescription(&valve);
    v.SetCanCalc(ccNone);
    v.SetKvS(40);
    v.SetPhi0(2);
    v.SetCharacteristicType(ctEqualPercentage);
}

TEST(ControlValveTravelEngine, TravelOfTheOperatingPoint) {
    FakeValveDescription valve;
    tControlValve v;
    SetValve(v, valve);
    v.SetKv(40 * std::sqrt(0.02L));
    EXPECT_TRUE(Near(v.GetH(), 50, 1E-9L));
    EXPECT_TRUE(Near(v.GetKvKvs(), 100 * std::sqrt(0.02L), 1E-12L));
    v.SetKv(20);
    EXPECT_TRUE(Near(v.GetKvKvs(), 50, 1E-12L));
    // Half of Kvs is 1 + ln(0.5) / ln(50) = 0.823 of full travel.
    EXPECT_TRUE(Near(v.GetH(), 100 * (1 + std::log(0.5L) / std::log(50.0L)), 1E-9L));
    // With Kv following the entered travel, the travel is the entered one.
    for (teCVCanCalcRest target : {ccQm, ccP1, ccP2}) {
        v.SetCanCalc(target);
        v.SetKvOrH(inStroke);
        v.Sethin(50);
        // Compared exactly, because the entered travel is returned as it is and not recovered from
        // Kv.
        EXPECT_EQ(v.GetH(), 50);
        EXPECT_TRUE(Near(v.GetKv(), 40 * std::sqrt(0.02L), 1E-12L));
        v.Sethin(100);
        EXPECT_EQ(v.GetH(), 100);
        EXPECT_TRUE(Near(v.GetKv(), 40, 1E-12L));
        v.Sethin(NA());
        EXPECT_FALSE(IsAvail(v.GetKv()));
        // Back to Kv entry, so that the next target is not selected while travel is still the
        // input.
        v.SetKvOrH(inKv);
    }
    tControlValve bare;
    bare.SetCanCalc(ccNone);
    // Kv alone is set here, without a valve description, so asking for the travel throws.
    bare.SetKv(20);
    EXPECT_THROW(bare.GetH(), EDBInterface);
}

TEST(ControlValveTravelEngine, LimitsFollowWhatWasEntered) {
    FakeValveDescription valve;
    tControlValve v;
    SetValve(v, valve);
    v.SetUseKvLimit(true);
    v.SetKvLimOrHLim(inStroke);
    v.SethLimit(50);
    EXPECT_EQ(v.GethLimit(), 50);
    EXPECT_TRUE(Near(v.GetKvLimit(), 40 * std::sqrt(0.02L), 1E-12L));
    // The travel limit is the stored input, so a new Kvs moves the derived Kv limit from about
    // 5.66 to 11.31.
    v.SetKvS(80);
    EXPECT_TRUE(Near(v.GetKvLimit(), 80 * std::sqrt(0.02L), 1E-12L));
    v.SetUseKvLimit(false);
    // Switching the limit off hides only the derived value; the entered one stays readable. The
    // second half checks the same rule with the roles of Kv and travel exchanged.
    EXPECT_FALSE(IsAvail(v.GetKvLimit()));
    EXPECT_EQ(v.GethLimit(), 50);

    v.SetKvLimOrHLim(inKv);
    v.SetKvLimit(80 * std::sqrt(0.02L));
    EXPECT_FALSE(IsAvail(v.GethLimit()));
    EXPECT_TRUE(Near(v.GetKvLimit(), 80 * std::sqrt(0.02L), 1E-12L));
    v.SetUseKvLimit(true);
    EXPECT_TRUE(Near(v.GethLimit(), 50, 1E-9L));
    v.SetKvLimit(NA());
    EXPECT_FALSE(IsAvail(v.GethLimit()));
}

TEST(ControlValveTravelEngine, SuggestedKvsAndTypicalSizeFollowTheKv) {
    FakeValveDescription valve;
    tControlValve v;
    SetValve(v, valve);
    v.SetValveType(vtGlobe);
    v.SetKv(10);
    EXPECT_EQ(v.GetkvsSuggMax(), 20);
    EXPECT_TRUE(Near(v.GetkvsSuggMin(), 11, 1E-15L));
    EXPECT_TRUE(Near(v.GetDNav(), 44.72L, 0.005L));
    v.SetDNV(6);
    EXPECT_FALSE(IsAvail(v.GetkvsSuggMax()));
    EXPECT_FALSE(IsAvail(v.GetkvsSuggMin()));
    // Clearing the size lifts the too-small check, so suggestions return, now with the linear
    // factor: 1.3 * 10 = 13.
    v.SetDNV(NA());
    v.SetCharacteristicType(ctLinear);
    EXPECT_EQ(v.GetkvsSuggMax(), 13);
    v.SetKv(40);
    // 52 / 0.0065 = 8000 gives a size of about 89.4. The butterfly coefficient below brings the
    // same Kv down to about 35.3.
    EXPECT_TRUE(Near(v.GetDNav(), std::sqrt(1.3L * 40 / 0.0065L), 1E-9L));
    v.SetValveType(vtButterfly);
    EXPECT_TRUE(Near(v.GetDNav(), std::sqrt(1.3L * 40 / 0.0418L), 1E-9L));
}

} // namespace

} // namespace uControlValvesTravelTest
