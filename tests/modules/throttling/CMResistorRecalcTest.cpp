/*
 * Checks how a resistor chain with given stage Kv values or bores is solved, behind a valve and as
 * a stand-alone orifice. A test fills a fixture, calls RecalculateResistors and reads the
 * pressures back from the module; tests that need the single stages then call DesignResistors,
 * which collects them into the records. Behind a valve the walk starts at the outlet pressure and
 * ends in p1, for a stand-alone orifice it runs from p1 to p2. The remaining tests put a marker
 * value into p1 and look whether it survives, which tells a walked chain from a skipped one.
 */
#include "modules/throttling/CMResistor.h"

#include "ResistorChainTestDocument.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMResistorRecalcTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

::testing::AssertionResult Rel(Extended actual, Extended expected, Extended relative) {
    // Availability is tested before the difference, so a missing value fails instead of being
    // compared. The tolerance scales with the expected value, so an expected 0 would accept
    // nothing but an exact 0. A missing value is printed as -1.
    if (IsAvail(actual) && std::fabs(actual - expected) <= relative * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << (IsAvail(actual) ? double(actual) : -1.0)
                                         << ", expected " << double(expected);
}

// Water, 18 m³/h, behind a valve of Kv 10 from 6.86 bar, through two stages
// of Kv 20 to 2 bar: each stage drops (18/20)² = 0.81 bar, the valve 3.24.
void SetLiquidBehindValve(TChainFixture& f) {
    f.Document->BeginSetValues();
    TChainTestThrottle* t = f.T();
    SetThrottleWater(*t);
    // The inlet is chosen so that both ways meet between valve and chain: 6.86 − 3.24 = 3.62 bar
    // from the valve side, 2 + 2 × 0.81 = 3.62 bar from the outlet side.
    t->P1()->SetValue(6.86L);
    t->Kv()->SetValue(10);
    TCMResistor* r = f.R();
    SetSingleHoleChain(*r, 2, rkRecalc);
    SetResistorWater(*r);
    // 18000 kg/h at 1000 kg/m³ are the 18 m³/h used in the pressure drops above.
    r->qm()->SetValue(18000);
    r->p2()->SetValue(2);
    r->fl2()->OverruleValue(0.8L, false);
    f.Document->KvList = {20, 20};
    f.Document->DNList = {100, 100};
    f.Document->EndSetValues();
}

// Air behind a valve of Kv 10 from 10 bar through two stages of Kv 20 to
// 2 bar; the stage densities follow the pressure from 6 bar and 7.14 kg/m³.
void SetGasBehindValve(TChainFixture& f) {
    f.Document->BeginSetValues();
    TChainTestThrottle* t = f.T();
    t->Phase()->SetSwitchStatus(phGas);
    t->T1()->SetValue(20);
    t->P1()->SetValue(10);
    t->Kv()->SetValue(10);
    // Matches the chain's inlet density at equal temperature: 7.14 × 10 / 6 = 11.9 kg/m³. Changing
    // one of the two densities or pressures alone would make valve and chain disagree about the
    // gas.
    t->Rho1 = 11.9L;
    t->Eta1 = 1.8E-5L;
    t->Kappa1 = 1.4L;
    t->Z1 = 1;
    t->Pc = 37.7L;
    TCMResistor* r = f.R();
    SetSingleHoleChain(*r, 2, rkRecalc);
    r->Phase()->SetSwitchStatus(phGas);
    r->SubstanceType()->SetSwitchStatus(stAir);
    r->qm()->SetValue(1500);
    r->p1()->SetValue(6);
    r->p2()->SetValue(2);
    r->rho1()->SetValue(7.14L);
    r->rho1Valve()->SetValue(7.14L);
    r->eta1()->SetValue(1.8E-5L);
    r->kappa1()->SetValue(1.4L);
    r->Z1()->SetValue(1);
    r->pc()->SetValue(37.7L);
    r->xt()->OverruleValue(0.7L, false);
    r->fl2()->OverruleValue(0.8L, false);
    f.Document->KvList = {20, 20};
    f.Document->DNList = {100, 100};
    f.Document->EndSetValues();
}

// Recalculation, then the design run that collects the stages into records.
void RecalculateAndCollect(TChainFixture& f) {
    // The order matters, because the records are read after the design run. A failing ASSERT here
    // leaves this helper alone and not the calling test, so callers still have to assert the
    // record count before they index the list.
    ASSERT_TRUE(f.R()->RecalculateResistors(rkRecalc, true));
    ASSERT_TRUE(f.R()->DesignResistors(rkRecalc));
}

} // namespace

TEST(ResistorRecalculation, LiquidBehindAValveIsSolvedBackFromTheOutlet) {
    // A valve without factors of its own is still calculated as a valve.
    for (bool factors : {true, false}) {
        SCOPED_TRACE(factors);
        TChainFixture f;
        f.T()->GivesFactors = factors;
        SetLiquidBehindValve(f);
        RecalculateAndCollect(f);
        const tResistorList& records = f.Records();
        ASSERT_EQ(records.size(), 2u);
        // Stage 2 from 2.81 to 2 bar, stage 1 from 3.62 to 2.81 bar.
        EXPECT_TRUE(Rel(records[1].fp2, 2, 1E-9));
        EXPECT_TRUE(Rel(records[1].fp1, 2.81L, 5E-3));
        // Neighbouring stages share one pressure: what leaves the first stage enters the second. A
        // gap here would mean that the stages were solved separately.
        EXPECT_TRUE(Rel(records[0].fp2, records[1].fp1, 1E-9));
        EXPECT_TRUE(Rel(records[0].fp1, 3.62L, 5E-3));
        EXPECT_TRUE(Rel(f.R()->p1()->GetValue(), records[0].fp1, 1E-4));
        EXPECT_EQ(f.R()->p1()->GetInputState(), isCalculated);
        for (const tAResistor& stage : records) {
            // A stage that reproduces its Kv shows the given one.
            EXPECT_EQ(stage.fkv, 20);
            EXPECT_TRUE(Rel(stage.ft1, 20, 1E-9));
            EXPECT_TRUE(Rel(stage.frho1, 1000, 1E-9));
            EXPECT_EQ(stage.frho2, stage.frho1);
            EXPECT_EQ(stage.fnDN, 100);
            // A liquid record carries the liquid recovery factor and leaves the gas factor empty.
            // The gas test below expects xT to be present, although its setup supplies fl2 as
            // well.
            EXPECT_TRUE(IsAvail(stage.fFL2));
            EXPECT_FALSE(IsAvail(stage.fxT));
        }
        EXPECT_FALSE(f.R()->TwoPhaseFlow());
    }
}

TEST(ResistorRecalculation, GasBehindAValveReproducesEachStagesKv) {
    TChainFixture f;
    SetGasBehindValve(f);
    RecalculateAndCollect(f);
    const tResistorList& records = f.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(Rel(records[1].fp2, 2, 1E-9));
    // No hand-calculated pressure is used for the gas. The test asks for falling pressures, and
    // the reproduced Kv of 20 shows that each stage's solution fits its given size.
    EXPECT_GT(records[1].fp1, records[1].fp2);
    EXPECT_TRUE(Rel(records[0].fp2, records[1].fp1, 1E-9));
    EXPECT_GT(records[0].fp1, records[0].fp2);
    // The second stage expands the gas further: a lower inlet density.
    EXPECT_LT(records[1].frho1, records[0].frho1);
    for (const tAResistor& stage : records) {
        EXPECT_EQ(stage.fkv, 20);
        EXPECT_TRUE(Rel(stage.fkappa1, 1.4L, 1E-9));
        EXPECT_TRUE(IsAvail(stage.fxT));
        EXPECT_FALSE(IsAvail(stage.fxFz));
    }
    EXPECT_TRUE(Rel(f.R()->p1()->GetValue(), records[0].fp1, 1E-4));
}

TEST(ResistorRecalculation, AStandAloneOrificeIsCalculatedForwardsToItsOutlet) {
    TChainFixture f;
    f.Document->BeginSetValues();
    TChainTestThrottle* t = f.T();
    t->SetStandAloneOrifice(true);
    SetThrottleWater(*t);
    t->P1()->SetValue(10);
    t->Kv()->SetValue(30);
    TCMResistor* r = f.R();
    SetSingleHoleChain(*r, 2, rkRecalc);
    SetResistorWater(*r);
    r->qm()->SetValue(18000);
    r->p1()->SetValue(10);
    // The outlet is a result in this arrangement. The 5 bar is a starting value, and p2 is
    // expected to show the last stage's outlet after the run.
    r->p2()->SetValue(5);
    // Bores are given here in place of Kv values, so each record has to keep its 30 mm and get a
    // positive Kv worked out from it.
    f.Document->DList = {30, 30};
    f.Document->DNList = {100, 100};
    f.Document->EndSetValues();
    RecalculateAndCollect(f);

    const tResistorList& records = f.Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(Rel(records[0].fp1, 10, 1E-9));
    EXPECT_TRUE(Rel(records[1].fp1, records[0].fp2, 1E-9));
    EXPECT_LT(records[0].fp2, records[0].fp1);
    EXPECT_LT(records[1].fp2, records[1].fp1);
    // Equal bores drop about equal pressures.
    EXPECT_TRUE(Rel(records[0].fp1 - records[0].fp2, records[1].fp1 - records[1].fp2, 0.02L));
    EXPECT_TRUE(Rel(r->p2()->GetValue(), records[1].fp2, 1E-4));
    for (const tAResistor& stage : records) {
        EXPECT_EQ(stage.fdRes, 30);
        EXPECT_TRUE(IsAvail(stage.fkv) && stage.fkv > 0);
    }
}

TEST(ResistorRecalculation, NothingIsDueWithoutResistorsOrWhileDesigning) {
    TChainFixture f;
    SetLiquidBehindValve(f);
    // Each condition is switched off by itself and restored before the next one, so every refusal
    // has a single cause. A condition left off would hide whether the following one works.
    f.R()->UseResistors()->SetChecked(false);
    EXPECT_FALSE(f.R()->RecalculateResistors(rkRecalc, true));
    f.R()->UseResistors()->SetChecked(true);
    f.R()->Recalculation()->SetChecked(false);
    EXPECT_TRUE(f.R()->Designing());
    EXPECT_FALSE(f.R()->RecalculateResistors(rkRecalc, true));
    f.R()->Recalculation()->SetChecked(true);
    f.R()->SetActive(false);
    EXPECT_FALSE(f.R()->RecalculateResistors(rkRecalc, true));
}

TEST(ResistorRecalculation, MissingInputsStopWithoutTouchingThePressures) {
    const struct {
        const char* Case;
        std::vector<Extended> Kv;
        bool ThrottleP1;
    } cases[] = {
        {"no valve inlet pressure", {20, 20}, false},
        // The first entry is not examined; a 0 further on is a missing stage.
        {"a stage without its Kv", {20, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TChainFixture f;
        SetLiquidBehindValve(f);
        // A marker well away from the 3.62 bar that the complete inputs lead to. If it is still
        // there after the call, the chain was not solved.
        f.R()->p1()->SetValue(5);
        if (!c.ThrottleP1) f.T()->P1()->SetValue(NA());
        f.Document->KvList = c.Kv;
        // The result says that a recalculation was due, not that it came to an end: it is true
        // here although an input is missing and p1 keeps its old value.
        EXPECT_TRUE(f.R()->RecalculateResistors(rkRecalc, true));
        EXPECT_EQ(f.R()->p1()->GetValue(), 5);
        EXPECT_LE(f.R()->ResistorCount(), 3);
    }
}

TEST(ResistorRecalculation, AnUnexaminedFirstKvStillLetsTheChainRun) {
    TChainFixture f;
    SetLiquidBehindValve(f);
    f.R()->p1()->SetValue(5);
    // Counterpart to the {20, 0} case above: the same 0 in the first place does not stop the walk,
    // so the marker of 5 has to be replaced.
    f.Document->KvList = {0, 20};
    EXPECT_TRUE(f.R()->RecalculateResistors(rkRecalc, true));
    EXPECT_NE(f.R()->p1()->GetValue(), 5);
}

TEST(ResistorRecalculation, UnchangedInputsDoNotWalkTheChainAgain) {
    TChainFixture f;
    SetLiquidBehindValve(f);
    ASSERT_TRUE(f.R()->RecalculateResistors(rkRecalc, true));
    const Extended p1 = f.R()->p1()->GetValue();
    ASSERT_TRUE(IsAvail(p1));
    // A value the chain would overwrite at once if it were walked again.
    f.R()->p1()->SetValuesParallel(p1 + 1, isCalculated, f.R()->p1()->GetCalcUnitNo(), false);
    // Without the forcing argument the call still reports true, but leaves the walk out because
    // the inputs equal those of the previous run. The marker p1 + 1 therefore stays until the
    // forced call below.
    EXPECT_TRUE(f.R()->RecalculateResistors(rkRecalc, false));
    EXPECT_EQ(f.R()->p1()->GetValue(), p1 + 1);
    EXPECT_TRUE(f.R()->RecalculateResistors(rkRecalc, true));
    EXPECT_TRUE(Rel(f.R()->p1()->GetValue(), p1, 1E-4));
}

TEST(ResistorRecalculation, ADocumentBeingReadNeitherRecalculatesNorDesigns) {
    TChainFixture f;
    SetLiquidBehindValve(f);
    f.R()->p1()->SetValue(5);
    // Both entry points must refuse while the document is loading. p1 is looked at after the flag
    // is cleared, so ending the loading state must not start a walk that replaces the 5 either.
    f.Document->SetIsFileLoading(true);
    EXPECT_FALSE(f.R()->RecalculateResistors(rkRecalc, true));
    EXPECT_FALSE(f.R()->DesignResistors(rkRecalc));
    f.Document->SetIsFileLoading(false);
    EXPECT_EQ(f.R()->p1()->GetValue(), 5);
}

} // namespace CMResistorRecalcTest
