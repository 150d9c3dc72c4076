/*
 * Checks the reliability index for gas flow and the valve class and hardening suggested along with
 * it. A test starts from a quiet operating point, changes a few inputs through setters and reads
 * index, items or suggestions, which follow the inputs as they then stand. The index is the sum of
 * the item values, and each item's Amount is its share of that sum. The expected numbers depend on
 * weights and limits in the current tables, so the tests run in a settings fixture.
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
using uReliability::CurrentTables;

namespace {

// The evaporation terms at A = 100 · kv/Seat² = 1, dp 5 bar and Ma 0.3:
// C = 10^PA(1) · 0.5 and D = PM(0.3) · 0.5.
constexpr double cEvapC = 0.14999999999952324;
// Together with cEvapC this makes 0.27137, the full evaporation risk of a trim that is not
// hardened at zero superheat.
constexpr double cEvapD = 0.12137129813882862;

// Choked, with a pipe share of the power above the standard limit ratio:
// Gp = 1 − ln(1/0.6)/ln(1/0.2), FM(0.5) = 1.5.
void SetChokedWithPipeStress(tReliability& r) {
    // The quiet point must be set first, as the later setters overwrite parts of it. The flow is
    // choked because xF 0.8 exceeds xCR 0.4, and Gp comes to 1 - 0.5108/1.6094 = 0.6826.
    SetQuietGas(r);
    r.SetxF(0.8L);
    r.SetxCR(0.4L);
    r.SetMa(0.5L);
    r.SetW(3000);
}
constexpr double cPipeStress = 0.1959052540453651;

} // namespace

using RiGas = RiSettingsTest;

// Each removal works on a fresh object, so one missing input at a time is tested. The assertion
// before it proves that the index was positive, and the loop after it that no item keeps a value
// from that first calculation.
TEST_F(RiGas, MissingInputsLeaveTheIndexUndefined) {
    const std::function<void(tReliability&)> removals[] = {
        [](tReliability& r) { r.Setkv(NA()); },
        [](tReliability& r) { r.Setp1(NA()); },
        [](tReliability& r) { r.Setp2(NA()); },
        [](tReliability& r) { r.SetxF(NA()); },
        [](tReliability& r) { r.SetxCR(NA()); },
        [](tReliability& r) { r.SetMa(NA()); },
        [](tReliability& r) { r.SetFlowState(fsUndefined); },
    };
    for (const auto& remove : removals) {
        tReliability r;
        SetChokedWithPipeStress(r);
        ASSERT_GT(r.GetRi(), 0);
        remove(r);
        EXPECT_TRUE(IsNA(r.GetRi()));
        for (const tRiItem& item : r.GetRigItems()) {
            EXPECT_FALSE(item.Active);
            EXPECT_EQ(item.Value, 0);
            EXPECT_EQ(item.Amount, 0);
        }
    }
}

// No risk gives an index of 0, which differs from the undefined index of missing inputs. The
// cavitation velocity limit stays undefined for this gas point.
TEST_F(RiGas, EnoughSuperheatCarriesNoRisk) {
    tReliability r;
    SetQuietGas(r);
    EXPECT_EQ(r.GetRi(), 0);
    EXPECT_EQ(r.GetSuggHardClass(), haNA);
    EXPECT_TRUE(IsNA(r.GetU2cav()));
}

TEST_F(RiGas, LowSuperheatRisesLinearlyToTheFullWeight) {
    tReliability r;
    SetQuietGas(r);
    r.SetMa(0.3L);
    struct TCase {
        Extended t1;
        double Share;
    };
    // Superheat 10 K (the trigger), 5 K and 0 K.
    const TCase cases[] = {{110, 0}, {105, 0.5}, {100, 1}, {95, 1.5}};
    // The share is (110 - t1)/10 and is not capped at 1: 95 °C, 5 K below zero superheat, gives
    // 1.5 · 0.27137 = 0.40706.
    for (const TCase& c : cases) {
        r.Sett1(c.t1);
        EXPECT_NEAR(double(r.GetRigItems()[rigEVAP].Value), c.Share * (cEvapC + cEvapD), 1e-12)
            << double(c.t1);
        EXPECT_EQ(r.GetRigItems()[rigEVAP].Active, c.Share > 0);
    }
    r.Sett1(100);
    EXPECT_EQ(r.GetSuggHardClass(), haHardened);
    EXPECT_NEAR(double(r.GetRi()), cEvapC + cEvapD, 1e-12);
    EXPECT_EQ(r.GetRigItems()[rigEVAP].Amount, 1);
    // Hardening takes the area term out and the Mach term below 0.3.
    r.SetHardClass(haHardened);
    EXPECT_EQ(r.GetRigItems()[rigEVAP].Value, 0);
    // Soft seats add a full 1 to the unhardened risk, which makes 1.27137, while a ceramic body
    // removes the item.
    r.SetHardClass(haSoftSeated);
    EXPECT_NEAR(double(r.GetRigItems()[rigEVAP].Value), 1 + cEvapC + cEvapD, 1e-12);
    r.SetHardClass(haCeramicBody);
    EXPECT_EQ(r.GetRigItems()[rigEVAP].Value, 0);
}

TEST_F(RiGas, MachNumberItemFromTheLimitToFive) {
    tReliability r;
    SetQuietGas(r);
    // The standard limit c = 0.4 and h = 0.419 + 0.821 c − 0.119 c².
    const Extended c = 0.4L, h = 0.419L + 0.821L * c - 0.119L * c * c;
    r.SetMa(c);
    EXPECT_EQ(r.GetRigItems()[rigMA].Value, 0);
    // With c = 0.4, h is 0.419 + 0.3284 - 0.01904 = 0.72836, the Mach number at which the item
    // reaches 1.
    r.SetMa(h);
    EXPECT_NEAR(double(r.GetRigItems()[rigMA].Value), 1, 1e-12);
    r.SetMa(1.3L);
    // The weight is changed in the tables and not through a setter of r; the SetMa that follows
    // gives r a new input before the item is read. The value stays at its cap of 5 even with this
    // small weight.
    CurrentTables().RigWeight[rigMA] = 0.1L;
    r.SetMa(1.31L);
    EXPECT_EQ(r.GetRigItems()[rigMA].Value, 5);
    r.SetMa(1.3L);
    EXPECT_EQ(r.GetRigItems()[rigMA].Value, 5);
    // Heavier classes have the higher limit.
    r.SetValveClass(vcHeavyDuty);
    r.SetMa(0.7L);
    EXPECT_EQ(r.GetRigItems()[rigMA].Value, 0);
}

// The standard valve gives 2800 · 2/3000 = 1.8667. For the multi-stage class the limit is 2000 kW
// and the value is also divided by the stages: 0.3333 with two, 0.1667 with four.
TEST_F(RiGas, PowerItemsFollowTheValveClass) {
    tReliability r;
    SetChokedWithPipeStress(r);
    // Standard limit 200 kW: (3000 − 200) · W[rigPWRv]/3000.
    EXPECT_NEAR(double(r.GetRigItems()[rigPWRv].Value), 2800.0 * 2 / 3000, 1e-15);
    EXPECT_NEAR(double(r.GetRigItems()[rigPWRp].Value), cPipeStress, 1e-9);

    r.SetValveClass(vcMultiStageHD);
    r.SetnStages(2);
    const Extended twoStages = r.GetRigItems()[rigPWRv].Value;
    EXPECT_NEAR(double(twoStages), 1000.0 * 2 / 3000 / 2, 1e-15);
    r.SetnStages(4);
    EXPECT_NEAR(double(r.GetRigItems()[rigPWRv].Value), double(twoStages) / 2, 1e-15);

    r.SetValveClass(vcSpecial);
    EXPECT_EQ(r.GetRigItems()[rigPWRv].Value, 0);
    EXPECT_EQ(r.GetRigItems()[rigPWRp].Value, 0);
    EXPECT_FALSE(r.GetRigItems()[rigPWRv].Active);
}

TEST_F(RiGas, ResistorsOrNoPipeTakeThePipeItemAway) {
    tReliability r;
    SetChokedWithPipeStress(r);
    const Extended valve = r.GetRigItems()[rigPWRv].Value;
    ASSERT_GT(r.GetRigItems()[rigPWRp].Value, 0);
    r.SetUseResistors(true);
    EXPECT_EQ(r.GetRigItems()[rigPWRp].Value, 0);
    EXPECT_EQ(r.GetRigItems()[rigPWRv].Value, valve);
    // The resistors are switched off again so that the missing pipe is tested as a cause of its
    // own.
    r.SetUseResistors(false);
    r.SetNoDownstreamPipe(true);
    EXPECT_EQ(r.GetRigItems()[rigPWRp].Value, 0);
}

// A missing power loss is no missing input for the index, which just loses its power items. The
// sub-class takes the cautious side and reports row 4, the same as for 3000 kW.
TEST_F(RiGas, WithoutPowerLossThereAreNoPowerItemsAndTheLargestRow) {
    tReliability r;
    SetChokedWithPipeStress(r);
    r.SetW(NA());
    EXPECT_TRUE(IsAvail(r.GetRi()));
    EXPECT_EQ(r.GetRigItems()[rigPWRv].Value, 0);
    EXPECT_EQ(r.GetRigItems()[rigPWRp].Value, 0);
    EXPECT_EQ(r.GetCS().r, 4);
}

TEST_F(RiGas, SharesAddUpToOne) {
    tReliability r;
    SetChokedWithPipeStress(r);
    // The noise level adds an item to those of power and Mach number, so the shares are really
    // split among several items.
    r.SetLpAe(100);
    double sum = 0, shares = 0;
    for (const tRiItem& item : r.GetRigItems()) {
        sum += double(item.Value);
        shares += double(item.Amount);
    }
    EXPECT_NEAR(double(r.GetRi()), sum, 1e-12);
    EXPECT_NEAR(shares, 1, 1e-12);
    EXPECT_TRUE(r.GetRigItems()[rigSPL].Active);
}

TEST_F(RiGas, SeatTightnessAtHighTemperatureAndPower) {
    tReliability r;
    SetQuietGas(r);
    r.Sett1(400);
    // Temperature alone adds nothing: the item needs the leakage check. With it, 400 °C gives
    // 0.0743, and 600 kW raises that by 0.1.
    EXPECT_EQ(r.GetRigItems()[rigHIGHT].Value, 0);
    r.SetLeakageCheck(true);
    // (400 − 300)/(400 + 273.15) · W[rigHIGHT].
    const double b = 100.0 / 673.15 * 0.5;
    EXPECT_NEAR(double(r.GetRigItems()[rigHIGHT].Value), b, 1e-15);
    // And above the power limit of 300 kW: (600 − 300)/600 · W[rigHIGHW].
    r.SetW(600);
    EXPECT_NEAR(double(r.GetRigItems()[rigHIGHT].Value), b + 0.5 * 0.2, 1e-15);
    EXPECT_EQ(r.GetSuggHardClass(), haHardened);
    r.SetHardClass(haCeramicTrim);
    EXPECT_NEAR(double(r.GetRigItems()[rigHIGHT].Value), 0, 1e-15);
}

TEST_F(RiGas, ClassSuggestionByNoiseMachAndPower) {
    struct TCase {
        Extended xF, xCR, LpAe, Ma, W;
        bool Abrasive;
        teCvHardClass HardClass;
        teCvValveClass ValveClass;
        teSubClasses SC;
    };
    // The first sub-class number follows the power, with 250, 1000 and 3000 kW giving 2, 3 and 4,
    // but noise can raise it as well. An undefined LpAe at choked flow counts as loud and gives
    // {1, 2}. Abrasive media or Mach 0.5 raise the valve class while the sub-class stays {0, 0}.
    const TCase cases[] = {
        {0.5L, 0.6L, 80, 0.2L, 50, false, haNotHardened, vcStandard, {0, 0}},
        {0.5L, 0.6L, 80, 0.2L, 50, true, haNotHardened, vcHeavyDuty, {0, 0}},
        {0.5L, 0.6L, 80, 0.2L, 50, true, haHardened, vcStandard, {0, 0}},
        {0.8L, 0.4L, 80, 0.2L, 50, false, haNotHardened, vcStandard, {0, 3}},
        {0.8L, 0.4L, 100, 0.2L, 50, false, haNotHardened, vcHeavyDuty, {0, 2}},
        {0.8L, 0.4L, NA(), 0.2L, 50, false, haNotHardened, vcHeavyDuty, {1, 2}},
        {0.5L, 0.6L, 110, 0.2L, 50, false, haNotHardened, vcHeavyDuty, {1, 1}},
        {0.5L, 0.6L, 80, 0.5L, 50, false, haNotHardened, vcHeavyDuty, {0, 0}},
        {0.5L, 0.6L, 80, 0.2L, 3000, false, haNotHardened, vcSpecial, {4, 0}},
        {0.5L, 0.6L, 80, 0.2L, 1000, false, haNotHardened, vcHeavyDuty, {3, 0}},
        {0.5L, 0.6L, 80, 0.2L, 250, false, haNotHardened, vcHeavyDuty, {2, 0}},
    };
    for (const TCase& c : cases) {
        tReliability r;
        SetQuietGas(r);
        r.SetxF(c.xF);
        r.SetxCR(c.xCR);
        r.SetLpAe(c.LpAe);
        r.SetMa(c.Ma);
        r.SetW(c.W);
        r.SetAbrasive(c.Abrasive);
        r.SetHardClass(c.HardClass);
        EXPECT_EQ(r.GetSuggValveClass(), c.ValveClass)
            << double(c.LpAe) << " " << double(c.W) << " " << c.Abrasive;
        EXPECT_EQ(r.GetCS(), c.SC) << double(c.LpAe) << " " << double(c.W) << " " << c.Abrasive;
    }
}
