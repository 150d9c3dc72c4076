#include "modules/throttling/CMResistor.h"

#include "ResistorChainTestDocument.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Water, 18 m³/h, through single-hole stages sized from 10 to 4 bar at an
// equal pressure ratio per stage.
void SetLiquidDesign(TChainFixture& f, Extended Stages) {
    f.Document->BeginSetValues();
    TChainTestThrottle* t = f.T();
    t->SetStandAloneOrifice(true);
    SetThrottleWater(*t);
    t->P1()->SetValue(10);
    TCMResistor* r = f.R();
    SetSingleHoleChain(*r, Stages, rkDesignAuto);
    SetResistorWater(*r);
    r->qm()->SetValue(18000);
    r->p1()->SetValue(10);
    r->p2()->SetValue(4);
    r->eRes()->SetValue(10);
    // Steel pipe of 5 mm wall for the noise.
    r->tP()->SetValue(5);
    r->rhoM()->SetValue(7800);
    r->cM()->SetValue(5000);
    r->cF()->SetValue(1480);
    f.Document->EndSetValues();
}

} // namespace

TEST(ResistorDesign, EveryStageGetsARecordAndTheLastOneGivesTheConstruction) {
    TChainFixture f;
    SetLiquidDesign(f, 2);
    ASSERT_TRUE(f.R()->Designing());
    ASSERT_TRUE(f.R()->DesignResistors(rkDesignAuto));
    const tResistorList& records = f.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NEAR(double(records[0].fp1), 10, 1E-9);
    EXPECT_NEAR(double(records[1].fp2), 4, 1E-6);
    EXPECT_NEAR(double(records[1].fp1), double(records[0].fp2), 1E-9);
    for (const tAResistor& stage : records) {
        EXPECT_TRUE(IsAvail(stage.fdRes) && stage.fdRes > 0 && stage.fdRes < 100);
        EXPECT_TRUE(IsAvail(stage.fkv) && stage.fkv > 0);
        EXPECT_EQ(stage.fnDN, 100);
    }
    // The second stage takes the same ratio from a lower pressure: a larger bore.
    EXPECT_GT(records[1].fdRes, records[0].fdRes);
    const tAResistor& last = records[1];
    EXPECT_NEAR(double(f.R()->dRes()->GetValue()), double(last.fdRes), 1E-3 * double(last.fdRes));
    EXPECT_TRUE(IsAvail(f.R()->xRes()->GetValue()));
    EXPECT_EQ(f.R()->DNResSel()->GetValue(), last.fnDN);
    EXPECT_FALSE(f.R()->PhaseChange());
    EXPECT_FALSE(f.R()->PressureError());
}

TEST(ResistorDesign, TheStageCountIsTheWholePartOfNResAndSizesTheLists) {
    const struct {
        Extended NRes;
        std::size_t Stages;
    } cases[] = {{2.7L, 2}, {0, 1}, {-3, 1}, {NA(), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.NRes));
        TChainFixture f;
        SetLiquidDesign(f, c.NRes);
        f.Document->DNList.clear();
        f.Document->KvList = {1, 2, 3, 4};
        ASSERT_TRUE(f.R()->DesignResistors(rkDesignAuto));
        EXPECT_EQ(f.Records().size(), c.Stages);
        EXPECT_EQ(f.Document->KvList.size(), c.Stages);
        EXPECT_EQ(f.Document->P1List.size(), c.Stages + 1);
        // An empty diameter list starts with the throttle's outlet diameter.
        EXPECT_EQ(f.Document->DNList, std::vector<Extended>(c.Stages, 100));
    }
}

TEST(ResistorDesign, AVapourPressureAboveTheInletIsAPhaseChange) {
    TChainFixture f;
    SetLiquidDesign(f, 2);
    ASSERT_TRUE(f.R()->DesignResistors(rkDesignAuto));
    ASSERT_EQ(f.Records().size(), 2u);
    // A fixed chain keeps its records; only the noise results go.
    f.R()->FixedResistor()->SetChecked(true);
    f.R()->pv1()->SetValue(12);
    ASSERT_TRUE(f.R()->DesignResistors(rkDesignAuto));
    EXPECT_TRUE(f.R()->PhaseChange());
    EXPECT_EQ(f.Records().size(), 2u);
    EXPECT_FALSE(IsAvail(f.R()->LARes()->GetValue()));
    EXPECT_EQ(f.R()->FlowState()->GetSwitchStatus(), fsUndefined);
    // Without a fixed chain the records go too.
    f.R()->FixedResistor()->SetChecked(false);
    ASSERT_TRUE(f.R()->DesignResistors(rkDesignAuto));
    EXPECT_TRUE(f.Records().empty());
}

TEST(ResistorDesign, AnOutletAtOrAboveTheInletIsAPressureError) {
    TChainFixture f;
    SetLiquidDesign(f, 2);
    f.R()->p2()->SetValue(10);
    ASSERT_TRUE(f.R()->DesignResistors(rkDesignAuto));
    EXPECT_TRUE(f.R()->PressureError());
    EXPECT_TRUE(f.Records().empty());
    EXPECT_FALSE(IsAvail(f.R()->kvRes()->GetValue()));
}

TEST(ResistorDesign, NothingIsAttemptedWithoutAResistorType) {
    TChainFixture f;
    SetLiquidDesign(f, 2);
    f.R()->ResistorType()->SetSwitchStatus(rtUnknown);
    EXPECT_FALSE(f.R()->DesignResistors(rkDesignAuto));
    f.R()->ResistorType()->SetSwitchStatus(rtSingleHole);
    f.R()->UseResistors()->SetChecked(false);
    EXPECT_FALSE(f.R()->DesignResistors(rkDesignAuto));
    // A window-less fixed chain that is not recalculated stays as it is.
    f.R()->UseResistors()->SetChecked(true);
    f.R()->NonGUI()->SetChecked(true);
    f.R()->FixedResistor()->SetChecked(true);
    EXPECT_FALSE(f.R()->DesignResistors(rkDesignAuto));
}

TEST(ResistorDesign, TheGivenPressureEndOfTheListIsSetForTheKindOfGivenPressures) {
    TChainFixture f;
    SetLiquidDesign(f, 2);
    f.R()->ResistorCalcKind()->SetSwitchStatus(rkDesignP1);
    f.Document->P1List = {NA(), 7, NA()};
    ASSERT_TRUE(f.R()->DesignResistors(rkDesignP1));
    ASSERT_EQ(f.Document->P1List.size(), 3u);
    // A stand-alone orifice: the inlet is given.
    EXPECT_EQ(f.Document->P1List[0], 10);
}

TEST(ResistorDesign, OneStageGivesTheChainItsLevelWithTheCorrections) {
    TChainFixture f;
    SetLiquidDesign(f, 1);
    f.R()->dLaCoRes()->SetValue(2);
    f.R()->dLaIso()->SetValue(-5);
    ASSERT_TRUE(f.R()->DesignResistors(rkDesignAuto));
    ASSERT_EQ(f.Records().size(), 1u);
    const Extended la = f.Records()[0].fla;
    ASSERT_TRUE(IsAvail(la));
    EXPECT_NEAR(double(f.R()->LARes()->GetValue()), double(la - 3), 1E-3);
    EXPECT_TRUE(IsAvail(f.R()->LpiRes()->GetValue()));
    // The external octaves take the same corrections as the chain level.
    const Extended octave = f.Records()[0].flpef[hz1000];
    ASSERT_TRUE(IsAvail(octave));
    EXPECT_NEAR(double(f.R()->LpAa1000Res()->GetValue()), double(octave - 3), 1E-3);
}

TEST(ResistorDesign, TwoSingleHolesSumTheirOctavesWithTheFirstLoweredByOneDecibel) {
    TChainFixture f;
    SetLiquidDesign(f, 2);
    ASSERT_TRUE(f.R()->DesignResistors(rkDesignAuto));
    ASSERT_EQ(f.Records().size(), 2u);
    const tAResistor& first = f.Records()[0];
    const tAResistor& second = f.Records()[1];
    Extended sum = 0;
    const std::array<TOutputParameter*, 5> octaves{f.R()->LpAa0500Res(), f.R()->LpAa1000Res(),
                                                   f.R()->LpAa2000Res(), f.R()->LpAa4000Res(),
                                                   f.R()->LpAa8000Res()};
    for (std::size_t b = 0; b < 5; ++b) {
        ASSERT_TRUE(IsAvail(first.flpef[b]) && IsAvail(second.flpef[b]));
        const Extended level = 10 * std::log10(std::pow(10.0L, (first.flpef[b] - 1) / 10) +
                                               std::pow(10.0L, second.flpef[b] / 10));
        EXPECT_NEAR(double(octaves[b]->GetValue()), double(level), 1E-3) << b;
        sum += std::pow(10.0L, level / 10);
    }
    EXPECT_NEAR(double(f.R()->LARes()->GetValue()), double(10 * std::log10(sum)), 1E-3);
}
