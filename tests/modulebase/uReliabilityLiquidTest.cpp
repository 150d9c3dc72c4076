/*
 * Checks the reliability index for liquids: noise, cavitation, outlet velocity, seat tightness and
 * flashing, then the suggested class, hardening and permitted outlet velocity. The helpers below
 * build a cavitating and a flashing point on top of a quiet one, and the tests vary single inputs
 * from there. Item values are stored before weighting, and the index adds them multiplied by their
 * weights, so the two differ by that factor. The numbers rest on the current tables, which is why
 * the tests run in the settings fixture.
 */
#include "RiPoints.h"
#include "RiSettingsFixture.h"

#include "base/declarations/MathUtil.h"
#include "modulebase/uReliability.h"

#include <gtest/gtest.h>

#include <cmath>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// The sound-level polynomials at the excesses the tests use.
constexpr double cFTO20 = 3.1757455213893437;
// The number in a name is the excess over the permitted level. A standard valve is allowed 80, so
// LpAe 100 gives an excess of 20.
constexpr double cFTC20 = 5.25552375329204;
// Used for LpAe 120 and 130 alike, because the excess is cut off at 35.
constexpr double cFTO35 = 5.2787367092816915;
constexpr double cHRD15 = 3.7993428397578417;
// Internal or multiple stages take 5 off the level, so the excess of 15 at LpAe 100 for a heavier
// valve becomes 10.
constexpr double cHRD10 = 2.064170896347254;

// Partial cavitation with xF between zy and Kc: no damage, but the outlet
// velocity item sees the onset of cavitation.
void SetPartialCavitation(tReliability& r) {
    // The quiet point comes first because the setters after it replace some of its values. The
    // pressure difference becomes 20 - 2 = 18 bar.
    SetQuietLiquid(r);
    r.SetFlowState(fsPartialCavitation);
    r.Setp1(20);
    r.Setp2(2);
    r.SetxF(0.65L);
    r.Setzy(0.5L);
    r.Setu2(6);
}

// Flashing into an outlet just below the vapour pressure.
void SetFlashing(tReliability& r) {
    // The pressure difference is 20 bar, and pv lies 0.5 bar above p2. That is within the 1 bar in
    // which flashing still carries a cavitation risk.
    SetQuietLiquid(r);
    r.SetFlowState(fsFlashing);
    r.Setp1(23);
    r.Setp2(3);
    r.Setpv(3.5L);
    r.Setdpc(15);
    r.Setkv(50);
    r.SetDNV(100);
    r.SetxF(0.8L);
    r.Setu2(20);
}

} // namespace

using RiLiquid = RiSettingsTest;

// The noise level of 100 would make an item active, so an inactive item with share 0 shows that
// the missing input stops the whole calculation. The value 99 stands for a valve type outside the
// known ones.
TEST_F(RiLiquid, MissingInputsLeaveTheIndexUndefined) {
    const std::function<void(tReliability&)> removals[] = {
        [](tReliability& r) { r.Setkv(NA()); },
        [](tReliability& r) { r.Setp1(NA()); },
        [](tReliability& r) { r.Setp2(NA()); },
        [](tReliability& r) { r.SetxF(NA()); },
        [](tReliability& r) { r.Setzy(NA()); },
        [](tReliability& r) { r.Setu2(NA()); },
        [](tReliability& r) { r.SetFlowState(fsUndefined); },
        [](tReliability& r) { r.SetValveType(static_cast<teCVValveTypes>(99)); },
    };
    for (const auto& remove : removals) {
        tReliability r;
        SetQuietLiquid(r);
        r.SetLpAe(100);
        remove(r);
        EXPECT_TRUE(IsNA(r.GetRi()));
        EXPECT_FALSE(r.GetRiItems()[riSPL].Active);
        EXPECT_EQ(r.GetRiItems()[riSPL].Amount, 0);
    }
}

// When the risk falls to 0 there is no sum to divide by, and the shares keep their values from the
// calculation before. Amount therefore means something only while Active is true, and the text
// list is empty.
TEST_F(RiLiquid, NoRiskGivesZeroAndLeavesTheShares) {
    tReliability r;
    SetQuietLiquid(r);
    r.SetLpAe(100);
    EXPECT_NEAR(double(r.GetRi()), cFTO20, 1e-12);
    EXPECT_EQ(r.GetRiItems()[riSPL].Amount, 1);
    r.SetLpAe(70);
    EXPECT_EQ(r.GetRi(), 0);
    EXPECT_FALSE(r.GetRiItems()[riSPL].Active);
    EXPECT_EQ(r.GetRiItems()[riSPL].Amount, 1);
    EXPECT_EQ(r.GetRiItemsAsString(), QString());
}

TEST_F(RiLiquid, SoundLevelOfStandardValvesUsesTheTrimsPolynomial) {
    struct TCase {
        teCVValveTypes ValveType;
        int32_t TrimType;
        teCvInwardFlow InwardFlow;
        Extended LpAe;
        double Expected;
    };
    // The steeper polynomial applies to closing flow with trim 11 in a globe valve and trim 21 in
    // an angle valve. Trim 12, or a rotary valve with trim 11, uses the other one even for closing
    // flow.
    const TCase cases[] = {
        {vtGlobe, 11, ifClosing, 100, cFTC20},  {vtGlobe, 11, ifOpening, 100, cFTO20},
        {vtGlobe, 12, ifClosing, 100, cFTO20},  {vtAngle, 21, ifClosing, 100, cFTC20},
        {vtRotary, 11, ifClosing, 100, cFTO20}, {vtGlobe, 0, ifOpening, 120, cFTO35},
        {vtGlobe, 0, ifOpening, 130, cFTO35},
    };
    for (const TCase& c : cases) {
        tReliability r;
        SetQuietLiquid(r);
        r.SetValveType(c.ValveType);
        r.SetTrimType(c.TrimType);
        r.SetInwardFlow(c.InwardFlow);
        r.SetLpAe(c.LpAe);
        EXPECT_NEAR(double(r.GetRi()), c.Expected, 1e-12) << int(c.ValveType) << " " << c.TrimType;
    }
}

TEST_F(RiLiquid, InternalStagesLowerTheLevelOfHeavierValvesOnly) {
    tReliability r;
    SetQuietLiquid(r);
    r.SetValveClass(vcHeavyDuty);
    r.SetLpAe(100);
    EXPECT_NEAR(double(r.GetRi()), cHRD15, 1e-12);
    r.SetInternalStages(true);
    EXPECT_NEAR(double(r.GetRi()), cHRD10, 1e-12);
    // Multi-stage classes are lowered anyway.
    r.SetInternalStages(false);
    r.SetValveClass(vcMultiStageStd);
    EXPECT_NEAR(double(r.GetRi()), cHRD10, 1e-12);

    // For a standard valve the internal stages change nothing, so the index must be exactly equal
    // before and after.
    r.SetValveClass(vcStandard);
    const Extended standard = r.GetRi();
    r.SetInternalStages(true);
    EXPECT_EQ(r.GetRi(), standard);
}

TEST_F(RiLiquid, PartialCavitationBelowKcRaisesOnlyTheVelocityItem) {
    tReliability r;
    SetPartialCavitation(r);
    const tRiItems& items = r.GetRiItems();
    EXPECT_TRUE(items[riCAV].Active);
    // The value is the distance of xF from the onset, 0.65 - 0.5. It feeds the velocity item but
    // is not added to the index itself, as the share of 1 for riU2 below confirms.
    EXPECT_NEAR(double(items[riCAV].Value), 0.15, 1e-15);
    EXPECT_FALSE(items[riCDAM].Active);
    // fc = (0.65 - 0.5)/(0.7 - 0.5) = 0.75, g = 1: u2cav = 5 - 2 · 0.75².
    EXPECT_NEAR(double(r.GetU2cav()), 3.875, 1e-15);
    // uA = (6 - 4)/6 · W[riU2e8]; uB = (6 - 3.875)/6 · (2 + 0.75) · W[riCAV] · 0.15.
    const double uA = 2.0 / 6.0, uB = 2.125 / 6.0 * 2.75 * 0.5 * 0.15;
    EXPECT_NEAR(double(items[riU2].Value), uA + uB, 1e-15);
    // The item is 0.3333 + 0.0730 = 0.4064, and its weight of 2 makes an index of 0.8128.
    EXPECT_NEAR(double(r.GetRi()), 2 * (uA + uB), 1e-15);
    EXPECT_EQ(items[riU2].Amount, 1);
}

TEST_F(RiLiquid, TheCavitationVelocityLimitHoldsAlsoWithoutAVelocityRisk) {
    // u2 below uMaxCav: the velocity item carries no risk, but the limit is known.
    tReliability slow;
    SetPartialCavitation(slow);
    slow.Setu2(2);
    EXPECT_FALSE(slow.GetRiItems()[riU2].Active);
    EXPECT_EQ(slow.GetRiItems()[riU2].Value, 0);
    EXPECT_NEAR(double(slow.GetU2cav()), 3.875, 1e-15);
    // An abrasive medium through a hardened outlet: no velocity risk, limit 3 m/s.
    tReliability hardOutlet;
    // The limit of 3 m/s for abrasive media is still reported, although 2 m/s stays below it and
    // the hardened outlet leaves no velocity risk.
    SetPartialCavitation(hardOutlet);
    hardOutlet.Setu2(2);
    hardOutlet.SetAbrasive(true);
    hardOutlet.SetHardClass(haHardOutlet);
    EXPECT_FALSE(hardOutlet.GetRiItems()[riU2].Active);
    EXPECT_EQ(hardOutlet.GetU2cav(), 3);
}

TEST_F(RiLiquid, CavitationOnsetRisesWithThePowerOfTheStages) {
    tReliability r;
    SetPartialCavitation(r);
    r.SetValveClass(vcMultiStageStd);
    r.SetnStages(3);
    // fc = 0.75³, g = 18/(15 · 3).
    const double share = 0.421875 * 0.4;
    EXPECT_NEAR(double(r.GetU2cav()), 5 - 2 * share * share, 1e-15);
}

TEST_F(RiLiquid, FullCavitationDamagesAndSoftSeatsAddTheirRisk) {
    tReliability r;
    SetPartialCavitation(r);
    r.SetFlowState(fsStrongCavitation);
    r.SetxF(0.8L);
    // Damage of a standard trim: √((0.8 - 0.7) · (18 - 15)/18).
    const double damage = std::sqrt(0.1 * 3.0 / 18.0);
    EXPECT_TRUE(r.GetRiItems()[riCDAM].Active);
    EXPECT_NEAR(double(r.GetRiItems()[riCDAM].Value), damage, 1e-15);
    // A hardened trim below dpLim · n carries no damage.
    r.SetHardClass(haHardened);
    EXPECT_FALSE(r.GetRiItems()[riCDAM].Active);
    // A PTFE lining adds 1/W[riCDAM] even where the damage condition fails.
    tReliability lined;
    SetPartialCavitation(lined);
    // The index is read before the lining is set, so that the difference shows the lining alone:
    // 1/30 times the weight of 30 raises it by 1.
    const Extended plain = lined.GetRi();
    lined.SetHardClass(haPTFElining);
    EXPECT_TRUE(lined.GetRiItems()[riCDAM].Active);
    EXPECT_NEAR(double(lined.GetRiItems()[riCDAM].Value), 1.0 / 30.0, 1e-15);
    EXPECT_NEAR(double(lined.GetRi() - plain), 1, 1e-15);
}

TEST_F(RiLiquid, AbrasiveMediaLimitTheVelocityAndSuggestAHardOutlet) {
    tReliability r;
    SetPartialCavitation(r);
    // The abrasive medium replaces the calculated limit of 3.875 m/s by a fixed 3 m/s. It also
    // adds a small damage term to riCDAM, although partial cavitation itself does no damage here.
    r.SetAbrasive(true);
    EXPECT_EQ(r.GetU2cav(), 3);
    EXPECT_EQ(r.GetSuggHardClass(), haHardOutlet);
    // The abrasive terms: uA = (6 - 3)/6 · W[riU2e10], uC = W[riAbrasive]/W[riCDAM].
    EXPECT_TRUE(r.GetRiItems()[riCDAM].Active);
    EXPECT_NEAR(double(r.GetRiItems()[riCDAM].Value), 1.0 / 30.0, 1e-15);
    // The suggestion holds for flashing too.
    tReliability flashing;
    SetFlashing(flashing);
    flashing.SetAbrasive(true);
    EXPECT_EQ(flashing.GetSuggHardClass(), haHardOutlet);
    // The fixed limit of 3 m/s belongs to the cavitating liquid; flashing gets the hard outlet
    // suggestion but not this limit.
    EXPECT_NE(flashing.GetU2cav(), 3);
}

TEST_F(RiLiquid, HighPressureDifferencesCountWithTheLeakageCheck) {
    tReliability r;
    SetQuietLiquid(r);
    r.Setp1(50);
    r.Setp2(5);
    // The pressure difference of 45 bar counts for nothing until the leakage check is on. Then the
    // item is 0.1111, and its weight of 1.5 makes 0.1667.
    EXPECT_EQ(r.GetRi(), 0);
    r.SetLeakageCheck(true);
    // dp 45 above x3 40; the pressure-difference polynomial is off: (45 - 40)/45.
    EXPECT_TRUE(r.GetRiItems()[riHDP].Active);
    EXPECT_NEAR(double(r.GetRiItems()[riHDP].Value), 5.0 / 45.0, 1e-15);
    EXPECT_NEAR(double(r.GetRi()), 1.5 * 5.0 / 45.0, 1e-15);
    // A hardened heavy-duty valve is tight enough.
    r.SetValveClass(vcHeavyDuty);
    r.SetHardClass(haHardened);
    EXPECT_FALSE(r.GetRiItems()[riHDP].Active);
}

TEST_F(RiLiquid, FlashingNearTheVapourPressureAddsACavitationRisk) {
    tReliability r;
    SetFlashing(r);
    const tRiItems& items = r.GetRiItems();
    EXPECT_TRUE(items[riFLASHv].Active);
    EXPECT_GT(items[riFLASHv].Value, 0);
    // dp 20 lies between x1 and x2: the radicand at dpLim is negative and
    // counts as 0; the one at x1 gives the risk of a standard trim.
    const double s = 0.25;
    // This is √0.025 · 0.25 = 0.0395. The risk fades as pv rises above p2 and is gone at p2 + 1.
    const double vS = std::sqrt(0.1 * 5.0 / 20.0) * s;
    EXPECT_TRUE(items[riCDAM].Active);
    EXPECT_NEAR(double(items[riCDAM].Value), vS, 1e-15);
    EXPECT_TRUE(IsAvail(r.GetRi()));
    // A square root of the negative radicand would be NaN and spread through the sum into the
    // index, so the index is checked to be finite.
    EXPECT_TRUE(std::isfinite(double(r.GetRi())));
    double shares = 0;
    // The loop goes through the enum by number, so it relies on the items from riCDAM to riFLASHv
    // having consecutive values.
    for (int i = riCDAM; i <= riFLASHv; ++i)
        shares += double(items[teRiIndexes(i)].Amount);
    EXPECT_NEAR(shares, 1, 1e-15);
    EXPECT_TRUE(r.GetRiItemsAsString().startsWith(QStringLiteral("Kavitationsgefahr: ")));
}

TEST_F(RiLiquid, FlashingValueOfValveAndPipe) {
    tReliability r;
    SetFlashing(r);
    // pv above p2 + 1: no cavitation risk, only Φ.
    r.Setpv(4.5L);
    // q = 100 · 50/100² = 0.5, r = min(15, 20), e = 1.5:
    // V = √0.5 · (1 + √(1.5/20)) · 15 and P = √0.5 · (23 - 15 - 3), both
    // × (1 - 0.6) for a standard valve; not hardened: V + 0.3/1.92, P as it is.
    const double root = std::sqrt(0.5);
    // V comes to 5.4045 + 0.1563 = 5.5608 and P to 1.4142. Weighted with 1.92 and 0.46 and divided
    // by 1.92 they give 5.8996, or 5.7980 when the missing pipe cuts P to 70 %.
    const double V = root * (1 + std::sqrt(1.5 / 20)) * 15 * 0.4 + 0.3 / 1.92;
    const double P = root * 5 * 0.4;
    const double phi = (1.92 * V + 0.46 * P) / 1.92;
    EXPECT_NEAR(double(r.GetRiItems()[riFLASHv].Value), phi, 1e-14);
    EXPECT_FALSE(r.GetRiItems()[riCDAM].Active);
    // No pipe behind the valve lowers the pipe part.
    r.SetNoDownstreamPipe(true);
    const double phiNoPipe = (1.92 * V + 0.46 * P * 0.7) / 1.92;
    EXPECT_NEAR(double(r.GetRiItems()[riFLASHv].Value), phiNoPipe, 1e-14);
}

// The first sub-class number is the row of the pressure difference: 10, 20, 30 and 50 bar give 0
// to 3. The second is the flow condition. Partial cavitation is 1 or, with LpAe 90, 2; flashing is
// 5, 6 or 7 as pv moves from just above p2 = 70 towards p1 = 100.
TEST_F(RiLiquid, ClassSuggestionByPressureDifferenceAndFlowCondition) {
    struct TCase {
        TECVFlowState FlowState;
        Extended p2, pv, xF, LpAe;
        teSubClasses SC;
        teCvValveClass ValveClass;
    };
    // p1 = 100; rows by dp against x1 15, x2 25, x3 40, x6 100.
    const TCase cases[] = {
        {fsNormal, 90, 1, 0.5L, 70, {0, 0}, vcStandard},
        {fsNormal, 80, 1, 0.5L, 70, {1, 0}, vcStandard},
        {fsNormal, 70, 1, 0.5L, 70, {2, 0}, vcStandard},
        {fsNormal, 50, 1, 0.5L, 70, {3, 0}, vcHeavyDuty},
        {fsPartialCavitation, 70, 1, 0.5L, 70, {2, 1}, vcStandard},
        {fsPartialCavitation, 70, 1, 0.5L, 90, {2, 2}, vcHeavyDuty},
        {fsStrongCavitation, 70, 1, 0.8L, 90, {2, 3}, vcMultiStageStd},
        {fsChokedFlow, 50, 1, 0.8L, 70, {3, 4}, vcMultiStageStd},
        {fsFlashing, 70, 98, 0.8L, 70, {2, 7}, vcHeavyDuty},
        {fsFlashing, 70, 71, 0.8L, 70, {2, 5}, vcHeavyDuty},
        {fsFlashing, 70, 80, 0.8L, 70, {2, 6}, vcHeavyDuty},
    };
    for (const TCase& c : cases) {
        tReliability r;
        SetQuietLiquid(r);
        r.Setp1(100);
        r.Setp2(c.p2);
        r.Setpv(c.pv);
        r.SetxF(c.xF);
        r.SetLpAe(c.LpAe);
        r.SetFlowState(c.FlowState);
        EXPECT_EQ(r.GetCS(), c.SC) << int(c.FlowState) << " " << double(c.p2);
        EXPECT_EQ(r.GetSuggValveClass(), c.ValveClass) << int(c.FlowState) << " " << double(c.p2);
    }
    tReliability r;
    SetQuietLiquid(r);
    // Without p1 there is neither a class nor a sub-class to suggest, but a permitted velocity of
    // 4 m/s is still returned.
    r.Setp1(NA());
    EXPECT_EQ(r.GetSuggValveClass(), vcUndefined);
    EXPECT_EQ(r.GetCS(), cEmptyClass);
    EXPECT_EQ(r.GetU2max(), 4);
}

TEST_F(RiLiquid, PermittedOutletVelocityByCategory) {
    struct TCase {
        TECVFlowState FlowState;
        bool Abrasive;
        Extended xF, PNV, uMaxCav, uMaxPartCav, uMaxNoCav, uMaxFlashing, cf2;
        Extended Expected;
    };
    // In normal flow the smaller of uMaxNoCav and a limit set by PNV holds: 8 for PNV 40, 10 for
    // PNV 100, and 8 when both are undefined. Abrasive media allow 3 at most, and less if uMaxCav
    // is lower. For flashing, a uMaxFlashing of 60 gives way to half of cf2, 1400/2 = 700, while
    // 50 is used as it stands, and so is 60 when cf2 is undefined.
    const TCase cases[] = {
        {fsNormal, false, 0.5L, 40, 0, 0, 10, 0, 1400, 8},
        {fsNormal, false, 0.5L, 100, 0, 0, 10, 0, 1400, 10},
        {fsNormal, false, 0.5L, 40, 0, 0, 6, 0, 1400, 6},
        {fsNormal, false, 0.5L, NA(), 0, 0, NA(), 0, 1400, 8},
        {fsNormal, true, 0.5L, 40, 3, 0, 6, 0, 1400, 3},
        {fsNormal, true, 0.5L, 40, 2.5L, 0, 6, 0, 1400, 2.5L},
        {fsPartialCavitation, false, 0.5L, 40, 2, 5, 6, 0, 1400, 5},
        {fsPartialCavitation, false, 0.5L, 40, 2, 4.5L, 6, 0, 1400, 4.5L},
        {fsStrongCavitation, false, 0.8L, 40, 2, 4.5L, 6, 0, 1400, 2},
        {fsFlashing, false, 0.8L, 40, 2, 4.5L, 6, 60, 1400, 700},
        {fsFlashing, false, 0.8L, 40, 2, 4.5L, 6, 50, 1400, 50},
        {fsFlashing, false, 0.8L, 40, 2, 4.5L, 6, 60, NA(), 60},
    };
    for (const TCase& c : cases) {
        tReliability r;
        SetQuietLiquid(r);
        r.Setp1(30);
        r.Setp2(10);
        r.Setpv(5);
        r.SetFlowState(c.FlowState);
        r.SetAbrasive(c.Abrasive);
        r.SetxF(c.xF);
        r.SetPNV(c.PNV);
        r.SetuMaxCav(c.uMaxCav);
        r.SetuMaxPartCav(c.uMaxPartCav);
        r.SetuMaxNoCav(c.uMaxNoCav);
        r.SetuMaxFlashing(c.uMaxFlashing);
        r.Setcf2(c.cf2);
        EXPECT_EQ(r.GetU2max(), c.Expected) << int(c.FlowState) << " " << double(c.Expected);
    }
}

TEST_F(RiLiquid, HardeningSuggestionComesFromTheSubClass) {
    tReliability r;
    SetQuietLiquid(r);
    r.Setp1(100);
    r.Setp2(50);
    r.SetxF(0.8L);
    r.SetFlowState(fsChokedFlow);
    // The difference of 50 bar gives row 3 and choked flow column 4; the test stops here if they
    // differ, since the suggestion is looked up from them. The extra parentheses keep the macro
    // from splitting its argument at the comma in the braces.
    ASSERT_EQ(r.GetCS(), (teSubClasses{3, 4}));
    EXPECT_EQ(r.GetSuggHardClass(), haHardened);
}
