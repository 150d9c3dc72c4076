/*
 * Exercises the tReliability component, which computes a reliability index, a class suggestion and
 * velocity limits from its inputs. Setters store an input, mark the dependent result groups as
 * invalid and fire OnResultsChange; getters compute a group when it is needed and then keep it.
 * The computation reads the global CurrentTables, whose changes the component does not notice. The
 * later tests call static helpers for limits and texts directly, without a component.
 */
#include "RiPoints.h"
#include "RiSettingsFixture.h"

#include "base/declarations/MathUtil.h"
#include "modulebase/uReliability.h"

#include <gtest/gtest.h>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using uReliability::CurrentTables;

using RiComponent = RiSettingsTest;

TEST_F(RiComponent, StartsWithTheDocumentedValues) {
    tReliability r;
    EXPECT_EQ(r.GetPhase(), phLiquid);
    EXPECT_EQ(r.GetFlowState(), fsUndefined);
    EXPECT_EQ(r.GetValveType(), vtGlobe);
    EXPECT_EQ(r.GetValveClass(), vcStandard);
    EXPECT_EQ(r.GetHardClass(), haNA);
    EXPECT_EQ(r.GetInwardFlow(), ifOpening);
    EXPECT_EQ(r.GetEqValveType(), 1);
    EXPECT_EQ(r.GetuMaxCav(), 0);
    EXPECT_EQ(r.GetnStagesInput(), 0);
    EXPECT_TRUE(IsNA(r.Getp1()));
    EXPECT_TRUE(r.GetActive());
    // Nothing given yet: no index and no suggestion.
    EXPECT_TRUE(IsNA(r.GetRi()));
    EXPECT_EQ(r.GetSuggValveClass(), vcUndefined);
    EXPECT_EQ(r.GetCS(), cEmptyClass);
    EXPECT_EQ(r.GetSuggHardClass(), haNA);
}

TEST_F(RiComponent, AChangeBelowTheDigitToleranceFiresNoEvent) {
    tReliability r;
    SetQuietLiquid(r);
    int events = 0;
    r.OnResultsChange = [&](QObject*) { ++events; };
    // Computes the index first, so that its group is valid; otherwise the check after the tiny
    // change would prove nothing.
    r.GetRi();
    // The pressure is 10 already, and a difference of 1e-10 counts as equal: no event fires and
    // the computed results stay valid.
    r.Setp1(10 + 1e-10L);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(r.CalcSet().GetValid(tReliability::rlIndexGroup));
    r.Setp1(10.5L);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(r.CalcSet().GetValid(tReliability::rlIndexGroup));
    EXPECT_FALSE(r.CalcSet().GetValid(tReliability::rlClassGroup));
}

TEST_F(RiComponent, ReadingTheIndexTwiceComputesOnce) {
    tReliability r;
    SetQuietLiquid(r);
    r.SetLpAe(100);
    const Extended ri = r.GetRi();
    ASSERT_GT(ri, 0);
    // A table change the component does not see shows whether it computes again.
    CurrentTables().RiWeight[riSPL] = 2;
    EXPECT_EQ(r.GetRi(), ri);
    EXPECT_EQ(r.GetRiItems()[riSPL].Amount, 1);
    // A real change of an input invalidates the index, and only now does the new weight take part.
    r.SetLpAe(100.5L);
    EXPECT_NE(r.GetRi(), ri);
}

TEST_F(RiComponent, EveryInputInvalidatesTheIndex) {
    // One change of each input the index reads, the phase, the vapour
    // pressure and the saturation temperature included.
    const std::function<void(tReliability&)> changes[] = {
        [](tReliability& r) { r.SetPhase(phGas); },
        [](tReliability& r) { r.Settv(150); },
        [](tReliability& r) { r.Setpv(0.2L); },
        [](tReliability& r) { r.SetSeat(60); },
        [](tReliability& r) { r.SetValveType(vtRotary); },
        [](tReliability& r) { r.SetValveClass(vcHeavyDuty); },
        [](tReliability& r) { r.SetHardClass(haHardened); },
        [](tReliability& r) { r.SetAbrasive(true); },
        [](tReliability& r) { r.SetnStages(3); },
        [](tReliability& r) { r.SetdLaIso(5); },
        [](tReliability& r) { r.SetTrimType(11); },
        [](tReliability& r) { r.SetInwardFlow(ifClosing); },
        [](tReliability& r) { r.SetInternalStages(true); },
    };
    for (const auto& change : changes) {
        // A fresh component for each change, with the index computed beforehand, so that an
        // invalid group can only be due to that one setter.
        tReliability r;
        SetQuietLiquid(r);
        r.GetRi();
        change(r);
        EXPECT_FALSE(r.CalcSet().GetValid(tReliability::rlIndexGroup));
    }
    // The class suggestion reads the vapour pressure and the phase.
    tReliability r;
    SetQuietLiquid(r);
    r.GetSuggValveClass();
    r.Setpv(0.3L);
    EXPECT_FALSE(r.CalcSet().GetValid(tReliability::rlClassGroup));
    // Setpv has just invalidated the class group. It has to be computed again before the effect of
    // the phase can be seen.
    r.GetSuggValveClass();
    r.SetPhase(phGas);
    EXPECT_FALSE(r.CalcSet().GetValid(tReliability::rlClassGroup));
}

TEST_F(RiComponent, SwitchingThePhaseSwitchesTheComputation) {
    tReliability r;
    SetQuietGas(r);
    r.SetPhase(phLiquid);
    r.Setzy(0.6L);
    r.Setu2(2);
    r.SetuMaxCav(3);
    r.SetLpAe(100);
    const Extended liquid = r.GetRi();
    EXPECT_NEAR(double(liquid), 3.1757455213893437, 1e-12);
    r.SetPhase(phGas);
    // 80 dB(A) and the other gas inputs carry no risk.
    r.SetLpAe(80);
    EXPECT_EQ(r.GetRi(), 0);
    // The limit belongs to the liquid computation and must not survive the switch to gas.
    EXPECT_TRUE(IsNA(r.GetU2cav()));
}

TEST_F(RiComponent, ValveTypeSetsTheEquivalentTypeAfterTheEvent) {
    tReliability r;
    int seen = 0;
    r.OnResultsChange = [&](QObject*) { seen = r.GetEqValveType(); };
    r.SetValveType(vtSleevedPlugValves);
    // The handler still sees 1, the value of the initial globe valve, because the event fires
    // before the equivalent type is updated. A handler must not rely on GetEqValveType matching
    // the new valve type.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(r.GetEqValveType(), 4);
    r.SetValveType(vtAngle);
    EXPECT_EQ(r.GetEqValveType(), 1);
    r.SetValveType(vtRotary);
    EXPECT_EQ(r.GetEqValveType(), 2);
}

TEST_F(RiComponent, AHandlerThatChangesInputsFiresNoNestedEvent) {
    tReliability r;
    int events = 0;
    r.OnResultsChange = [&](QObject* Sender) {
        ++events;
        EXPECT_EQ(Sender, &r);
        // This setter runs inside the event. Its value is stored, but a second event is
        // suppressed; otherwise the count would reach 2.
        r.SetxF(0.9L);
    };
    r.Setp1(5);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(r.GetxF(), 0.9L);
    EXPECT_TRUE(r.GetActive());
}

TEST_F(RiComponent, StagesCountOnlyForMultiStageClasses) {
    struct TCase {
        teCvValveClass ValveClass;
        Extended nStages;
        Extended Expected;
    };
    // The multi-stage class vcMultiStageHD counts at least 2 stages, so 1 or NA becomes 2 while 4
    // stays 4. For vcStandard and vcSpecial an input of 4 is ignored and 1 is returned.
    const TCase cases[] = {
        {vcMultiStageHD, 1, 2},  {vcMultiStageHD, NA(), 2}, {vcMultiStageHD, 4, 4},
        {vcMultiStageStd, 3, 3}, {vcStandard, 4, 1},        {vcSpecial, 4, 1},
    };
    for (const TCase& c : cases) {
        tReliability r;
        r.SetValveClass(c.ValveClass);
        r.SetnStages(c.nStages);
        EXPECT_EQ(r.GetnStages(), c.Expected) << int(c.ValveClass);
    }
}

TEST_F(RiComponent, SoundLevelOutsideTheInsulation) {
    tReliability r;
    r.SetLpAe(90);
    EXPECT_EQ(r.GetLpAeV(), 90);
    // The insulation is subtracted from the level: 90 - 12 = 78. Without a level the result is NA
    // and not -12.
    r.SetdLaIso(12);
    EXPECT_EQ(r.GetLpAeV(), 78);
    r.SetLpAe(NA());
    EXPECT_TRUE(IsNA(r.GetLpAeV()));
}

TEST_F(RiComponent, AnOverruledVelocityLimitIsKeptUntilReleased) {
    tReliability r;
    SetQuietLiquid(r);
    EXPECT_EQ(r.GetU2max(), 4);
    r.SetU2max(6, true);
    EXPECT_EQ(r.GetU2max(), 6);
    EXPECT_EQ(r.GetU2cav(), 6);
    // This input normally determines the limit, but it has no effect as long as the overrule is in
    // force.
    r.SetuMaxNoCav(7);
    EXPECT_EQ(r.GetU2max(), 6);
    // Released: the class suggestion computes it again.
    r.SetU2max(6, false);
    EXPECT_EQ(r.GetU2max(), 7);
    EXPECT_EQ(r.GetU2cav(), 7);
}

TEST_F(RiComponent, WritableResultsStoreTheirValue) {
    tReliability r;
    SetQuietLiquid(r);
    int events = 0;
    r.OnResultsChange = [&](QObject*) { ++events; };
    // A written result counts as computed: the getter returns 0.75 instead of replacing it with
    // its own calculation.
    r.SetRi(0.75L);
    EXPECT_EQ(r.GetRi(), 0.75L);
    r.SetSuggValveClass(vcSpecial);
    EXPECT_EQ(r.GetSuggValveClass(), vcSpecial);
    r.SetiTrigger(5);
    EXPECT_EQ(r.GetiTrigger(), 5);
    EXPECT_EQ(events, 3);
    // The same value again is no change, so the count stays at one event for each of the three
    // setters.
    r.SetRi(0.75L);
    EXPECT_EQ(events, 3);
}

TEST_F(RiComponent, PowerFactorGrowsWithSeatsAbove200) {
    // e = ln 2 / ln(1/0.7) = 1.943, clamped to 1.58: b = 1.
    EXPECT_NEAR(double(tReliability::GetMaxPowerFactor(300, 0, 0.3L, 0.5L, false)), 1.5, 1e-15);
    EXPECT_EQ(tReliability::GetMaxPowerFactor(150, 0, 0.3L, 0.5L, false), 1);
    EXPECT_EQ(tReliability::GetMaxPowerFactor(NA(), 0, 0.3L, 0.5L, false), 1);
    // Without both ratios only the 1 remains.
    EXPECT_EQ(tReliability::GetMaxPowerFactor(300, 0, NA(), 0.5L, false), 1);
    // e below 0.58 gives b = 0.
    EXPECT_EQ(tReliability::GetMaxPowerFactor(300, 0, 0.9L, 0.1L, false), 1);
    // The trigger of rigWvS is 200 in the default tables, multiplied by the factor 1.5 from above.
    // The other two indexes tried here yield 0.
    EXPECT_NEAR(double(tReliability::GetMaxPower(300, 0, 0.3L, 0.5L, true, rigWvS)), 300, 1e-12);
    EXPECT_EQ(tReliability::GetMaxPower(300, 0, 0.3L, 0.5L, true, rigWpS), 0);
    EXPECT_EQ(tReliability::GetMaxPower(300, 0, 0.3L, 0.5L, true, rigMaH), 0);
}

TEST_F(RiComponent, SeatLimitsAndMachLimits) {
    // The limit itself is still allowed, so 300 is not high and 301 is. A missing value never
    // counts as high.
    EXPECT_TRUE(tReliability::SeatHighT(301));
    EXPECT_FALSE(tReliability::SeatHighT(300));
    EXPECT_FALSE(tReliability::SeatHighT(NA()));
    EXPECT_FALSE(tReliability::SeatHighW(NA(), 100, 40, 0.5L, 0.6L));
    EXPECT_TRUE(tReliability::SeatHighW(301, 100, 40, 0.5L, 0.6L));
    EXPECT_FALSE(tReliability::SeatHighW(300, 100, 40, 0.5L, 0.6L));
    EXPECT_EQ(tReliability::GetMaxMa(true, true, vcStandard), 0.3L);
    EXPECT_EQ(tReliability::GetMaxMa(false, true, vcStandard), 0.5L);
    EXPECT_EQ(tReliability::GetMaxMa(true, false, vcStandard), 0.2L);
    EXPECT_EQ(tReliability::GetMaxMa(false, false, vcUndefined), 0.4L);
    EXPECT_EQ(tReliability::GetMaxMa(false, false, vcHeavyDuty), 0.7L);
    // The reduction of 5 needs both flags; with one of them false the level of 90 is returned as
    // it is.
    EXPECT_EQ(tReliability::MitigateSPLforMultiStage(90, true, true), 85);
    EXPECT_EQ(tReliability::MitigateSPLforMultiStage(90, true, false), 90);
    EXPECT_TRUE(IsNA(tReliability::MitigateSPLforMultiStage(NA(), true, true)));
}

TEST_F(RiComponent, ItemTextListsTheNotableShares) {
    tRiInfos info;
    // Without an index there is nothing to take shares of, so the text stays empty although an
    // item is active.
    info.RiValue = NA();
    info.RiItems[riSPL] = {true, 1, 0.5L};
    EXPECT_EQ(tReliability::BuildRiItemsString(info), QString());

    info.RiValue = 1.2L;
    info.RiItems[riCAV] = {true, 1, 0.9L};   // never listed
    info.RiItems[riSPL] = {true, 1, 0.456L}; // 45.6 % rounded to 46
    info.RiItems[riHDP] = {true, 1, 0.01L};  // not above 0.01
    info.RiItems[riU2] = {false, 1, 0.3L};   // inactive
    info.RiItems[riCDAM] = {true, 1, 0.1234L};
    // Items appear in the order of their index, not by size or by the order in which they were
    // set. Shares are rounded one by one: 0.1234 gives 12 % and 0.456 gives 46 %.
    EXPECT_EQ(tReliability::BuildRiItemsString(info),
              QStringLiteral("Kavitationsschaeden: 12 %; Schalldruckpegel: 46 %"));

    // With a share of flashing the damage item reads as a risk.
    info.RiItems[riFLASHv] = {true, 1, 0.4L};
    EXPECT_EQ(tReliability::BuildRiItemsString(info),
              QStringLiteral("Kavitationsgefahr: 12 %; Schalldruckpegel: 46 %; Flashing: 40 %"));

    tRiInfos gas;
    // Selects the gas items; the liquid array is not consulted.
    gas.Liquid = false;
    gas.RiValue = 2;
    gas.RigItems[rigMA] = {true, 1, 0.75L};
    // The percentage comes from the third value, 0.25, and not from the amount of 0.5 before it.
    gas.RigItems[rigPWRp] = {true, 0.5L, 0.25L};
    EXPECT_EQ(tReliability::BuildRiItemsString(gas),
              QStringLiteral("Hohe Geschwindigkeit: 75 %; Rohrleitungsstress: 25 %"));
}

TEST_F(RiComponent, ItemsAsStringComeFromTheCurrentIndex) {
    tReliability r;
    SetQuietLiquid(r);
    r.SetLpAe(100);
    // No GetRi is needed first: asking for the text computes the index. The sound level is the
    // only contributor here and so holds the whole share.
    EXPECT_EQ(r.GetRiItemsAsString(), QStringLiteral("Schalldruckpegel: 100 %"));
}

TEST_F(RiComponent, SubClassTextIsClassDigitAndLetter) {
    // Digit and letter cannot be had by counting up the indexes: {2, 4} gives class 3, but {4, 3}
    // gives 4 and {3, 7} gives 2.
    EXPECT_EQ(tReliability::BuildRiSubClassString({2, 4}), QStringLiteral("3b"));
    EXPECT_EQ(tReliability::BuildRiSubClassString({0, 0}), QStringLiteral("1a"));
    EXPECT_EQ(tReliability::BuildRiSubClassString({4, 3}), QStringLiteral("4a"));
    EXPECT_EQ(tReliability::BuildRiSubClassString({3, 7}), QStringLiteral("2i"));
    EXPECT_EQ(tReliability::BuildRiSubClassString(cEmptyClass), QStringLiteral("??"));
    // A negative first index reads like the empty class, even if the second one is in range.
    EXPECT_EQ(tReliability::BuildRiSubClassString({-1, 3}), QStringLiteral("??"));
}
