/*
 * Checks the resistor module around its chain solver: results and messages of Calculate, which
 * items are in use, the stores that detect changed inputs, and the preparation of single stages.
 * Most tests freeze the chain first, so that values put in by hand reach the checks instead of
 * being designed away. They then run Calculate and inspect items or posted message numbers. The
 * stage tests set up the pressure structure, let UpdateResistor or InitResistor fill an engine
 * object, and compare what arrived there. Numbers in the tables are chosen on both sides of a
 * limit.
 */
#include "modules/throttling/CMResistor.h"

#include "ResistorTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "modules/throttling/uControlValves.h"
#include "modules/throttling/uResistorEngine.h"
#include "modules/throttling/uResistorStores.h"
#include "modules/throttling/uResistorStructure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMResistorTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

::testing::AssertionResult Near(Extended actual, Extended expected, Extended tolerance) {
    // The tolerance is absolute here, so it has to be chosen to suit the size of the expected
    // value. A missing value fails before any difference is formed.
    if (IsAvail(actual) && std::fabs(actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << ", expected " << double(expected);
}

// Resistors in use for a type; the chain neither designed nor recalculated
// (a fixed chain without windows that is not recalculated), so that what a
// test puts into the items and records stays.
void UseFrozen(TResistorFixture& F, teResistorType Type, TEPhase Phase = phLiquid) {
    // With Recalculation off, Designing() is true even though no design run follows. Tests that
    // use this setup therefore see the module's design branch, for example the series Kv taken
    // from the stage records.
    TCMResistor* r = F.R();
    F.Document->BeginSetValues();
    r->NonGUI()->SetChecked(true);
    r->FixedResistor()->SetChecked(true);
    r->Recalculation()->SetChecked(false);
    r->Phase()->SetSwitchStatus(Phase);
    r->ResistorType()->SetSwitchStatus(Type);
    r->UseResistors()->SetChecked(true);
    F.Document->EndSetValues();
}

// The chain as the stage preparation sees it: the kind, the stage count and
// the chain's inlet and outlet pressure.
tResistorStructure* SetChain(TCMResistor* R, TEResistorCalcKind Kind, uint16_t NRes, Extended P1,
                             Extended P2) {
    // The structure holds a calculation kind of its own beside the ResistorCalcKind item, so a
    // test has to set both to the same kind. The returned pointer is the module's own structure,
    // in which UpdateResistor leaves the stage's inlet and outlet pressure.
    tResistorStructure* s = R->ResistorStructure();
    s->SetRecalculate(Kind);
    s->SetNRes(NRes);
    s->SetP1(P1);
    s->SetP2(P2);
    return s;
}

std::set<int32_t> Numbers(const TResistorFixture& F) {
    // A set drops repetitions: a number posted for several items appears once. Tests that care
    // about the items have to ask the fixture for them.
    std::set<int32_t> found;
    for (int32_t i = 0; i < F.Container.GetMessageCount(); ++i)
        found.insert(F.Container.GetMessageItem(i)->GetNo());
    return found;
}

} // namespace

// Pressures, Kv and stage Kv values are filled in, and the noise level of 120 lies above levels
// that are reported in other tests. With resistors not in use, none of this may lead to a result
// or a message.
TEST(CMResistor, WithoutResistorsNothingIsPostedAndNoResultChanges) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    f.Document->KvList = {10, 10};
    f.Document->BeginSetValues();
    r->ResistorType()->SetSwitchStatus(rtSingleHole);
    r->Recalculation()->SetChecked(true);
    r->kv()->SetValue(10);
    r->p1()->SetValue(5);
    r->p2()->SetValue(1);
    r->pv1()->SetValue(8);
    r->LARes()->SetValue(120);
    f.Document->EndSetValues();
    // Kept from before the run, because behind a valve Calculate turns p1 into a calculated item
    // as soon as resistors are in use. Here the state must not move.
    const tInputState p1State = r->p1()->GetInputState();
    r->Calculate();
    EXPECT_EQ(f.Container.GetMessageCount(), 0);
    EXPECT_FALSE(IsAvail(r->kvRes()->GetValue()));
    EXPECT_FALSE(IsAvail(r->kvTot()->GetValue()));
    EXPECT_EQ(r->p1()->GetInputState(), p1State);
    EXPECT_EQ(r->p1()->GetValue(), 5);
    EXPECT_EQ(r->LARes()->GetValue(), 120);
}

TEST(CMResistor, SeriesKvOfAGivenChainAndTogetherWithTheValve) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    f.Document->KvList = {10, 10};
    f.Document->BeginSetValues();
    r->ResistorType()->SetSwitchStatus(rtSingleHole);
    r->Recalculation()->SetChecked(true);
    r->ResistorCalcKind()->SetSwitchStatus(rkRecalc);
    r->NRes()->SetValue(2);
    r->kv()->SetValue(10);
    r->UseResistors()->SetChecked(true);
    f.Document->EndSetValues();
    ASSERT_FALSE(r->Designing());
    r->Calculate();
    // Resistances in series add as 1/Kv²: two stages of 10 give 1/√(1/100 + 1/100) = 7.0711. The
    // valve's own 10 adds a third equal term for kvTot, 1/√(3/100) = 5.7735.
    EXPECT_TRUE(Near(r->kvRes()->GetValue(), 7.0711L, 1e-4L));
    EXPECT_TRUE(Near(r->kvTot()->GetValue(), 5.7735L, 1e-4L));
}

TEST(CMResistor, WhileDesigningTheSeriesKvComesFromTheStageRecords) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole);
    ASSERT_TRUE(r->Designing());
    // A decoy: if the document's list were used, the series Kv would be 0.7071. The expected
    // 7.0711 can come from nothing but the two records of 10.
    f.Document->KvList = {1, 1};
    tResistorList& records = r->LARes()->ResistorList();
    records.resize(3);
    records[0].fkv = 10;
    records[1].fkv = 10;
    // A record without Kv adds no term to the series and must not make the whole sum unavailable.
    records[2].fkv = NA();
    // Without the valve's Kv there is no total, while the chain's own series Kv is still worked
    // out.
    r->kv()->SetValue(NA());
    r->Calculate();
    EXPECT_TRUE(Near(r->kvRes()->GetValue(), 7.0711L, 1e-4L));
    EXPECT_FALSE(IsAvail(r->kvTot()->GetValue()));
}

TEST(CMResistor, GivenStagePressuresMustFallFromStageToStage) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole);
    r->ResistorCalcKind()->SetSwitchStatus(rkDesignP1);

    // The third pressure equals the second, and equal already counts as not falling. The message
    // comes twice, once led by kvRes and once by p1.
    f.Document->P1List = {10, 6, 6};
    r->Calculate();
    ASSERT_EQ(f.Messages(9866).size(), 2u);
    EXPECT_TRUE(f.Has(9866, {r->kvRes(), r->p1(), r->pv1()}));
    EXPECT_TRUE(f.Has(9866, {r->p1(), r->p1(), r->pv1()}));
    // DpHash is the root of the summed squares of the pressure steps, with the last pressure
    // entering whole: 4² + 0² + 6² = 52. It is formed even when the order is broken.
    EXPECT_TRUE(Near(r->DpHash()->GetValue(), std::sqrt(52.0L), 1e-9L));

    f.Document->P1List = {10, 6, 4};
    r->Calculate();
    EXPECT_FALSE(f.Has(9866));
    // The steps are now 4 and 2, and the last pressure is 4: √(16 + 4 + 16) = 6. The earlier
    // message has to be gone after this second run.
    EXPECT_TRUE(Near(r->DpHash()->GetValue(), 6, 1e-9L));

    // A missing pressure breaks the order too.
    f.Document->P1List = {10, NA(), 4};
    r->Calculate();
    EXPECT_TRUE(f.Has(9866));
}

TEST(CMResistor, LoudChainsAreReportedByPhaseAndType) {
    struct TCase {
        TEPhase Phase;
        teResistorType Type;
        Extended La;
        bool Posted;
    };
    // The rows enclose the limits from both sides: a liquid single hole is silent at 90 and
    // reported at 95, a gas one is silent at 95 and reported at 106. Perforated plug and injection
    // nozzle stay silent at levels that are reported for other types.
    const TCase cases[] = {
        {phLiquid, rtSingleHole, 95, true},      {phGas, rtSingleHole, 95, false},
        {phGas, rtSingleHole, 106, true},        {phLiquid, rtSilencerDirect, 106, true},
        {phLiquid, rtSingleHole, 90, false},     {phGas, rtValve, 105, false},
        {phLiquid, rtPerforatedPlug, 95, false}, {phGas, rtPerforatedPlug, 106, false},
        {phGas, rtInjectionNozzle, 106, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(c.Phase) << " " << int(c.Type) << " " << double(c.La));
        // A fixture for each row keeps messages and item states of one case out of the next.
        TResistorFixture f;
        UseFrozen(f, c.Type, c.Phase);
        f.R()->LARes()->SetValue(c.La);
        f.R()->Calculate();
        EXPECT_EQ(f.Has(9965, {f.R()->LARes(), f.R()->LARes()}), c.Posted);
    }
}

TEST(CMResistor, ASilencerBoreAboveItsLimitStartsAtFiveMillimetres) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    r->ResistorType()->SetSwitchStatus(rtSingleHole);
    // Allowed for a single hole, whose bound is 10000, but above the 200 of a silencer. This makes
    // the change of type below meet a value that no longer fits.
    r->dRes()->SetValue(250);
    EXPECT_EQ(r->dRes()->GetValue(), 250);
    EXPECT_EQ(r->dRes()->GetUpperBound(), 10000);

    r->ResistorType()->SetSwitchStatus(rtSilencerDirect);
    // The value is replaced by 5 and not cut down to the bound of 200. It becomes a user's input
    // at the same time, because a silencer's bore is given and not designed.
    EXPECT_EQ(r->dRes()->GetValue(), 5);
    EXPECT_EQ(r->dRes()->GetUpperBound(), 200);
    EXPECT_EQ(r->dRes()->GetInputState(), isUser);

    // A single hole's bore is the design's result again.
    r->ResistorType()->SetSwitchStatus(rtSingleHole);
    EXPECT_EQ(r->dRes()->GetUpperBound(), 10000);
    EXPECT_EQ(r->dRes()->GetInputState(), isCalculated);
    // Back to a silencer, a bore within its limit stays.
    r->ResistorType()->SetSwitchStatus(rtPerforatedPlug);
    EXPECT_EQ(r->dRes()->GetValue(), 5);
}

TEST(CMResistor, FlowStateMessages) {
    struct TCase {
        TECVFlowState State;
        bool Abrasive;
        std::set<int32_t> Expected;
    };
    // Abrasive adds 9981 in the flashing and maximum cavitation rows, but not for undefined,
    // normal or choked flow. Critical choked flow brings 9979 on top of 9961 without it. A new
    // flow state needs a row here and its number in the filter below.
    const TCase cases[] = {
        {fsUndefined, true, {}},
        {fsNormal, true, {}},
        {fsPartialCavitation, false, {9960}},
        {fsFlashing, true, {9960, 9981}},
        {fsPartCavSigmaMr, false, {9960}},
        {fsStrongCavitation, false, {9961}},
        {fsMaximumCavitation, true, {9961, 9981}},
        {fsMaxCavSigmaMr, false, {9961}},
        {fsChokedFlow, true, {9960}},
        {fsMechDamage, false, {9962}},
        {fsCriticalChokedFlow, false, {9961, 9979}},
    };
    // Calculate may post other messages for such a sparsely filled module. Restricting the
    // comparison to these numbers keeps them from upsetting the exact match, which also catches a
    // flow state number that should not be there.
    const std::set<int32_t> flowStateNumbers{9960, 9961, 9962, 9979, 9981};
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.State));
        TResistorFixture f;
        TCMResistor* r = f.R();
        UseFrozen(f, rtSingleHole);
        r->Abrasive()->SetChecked(c.Abrasive);
        r->FlowState()->SetSwitchStatus(c.State);
        r->Calculate();
        std::set<int32_t> posted;
        for (int32_t no : Numbers(f))
            if (flowStateNumbers.count(no)) posted.insert(no);
        EXPECT_EQ(posted, c.Expected);
        if (c.Expected.count(9981)) {
            // The warning is expected in two forms, one led by Abrasive and one by FlowState, so
            // that it can be found from either item. The set of numbers alone would not show that
            // one of them is absent.
            EXPECT_TRUE(f.Has(9981, {r->Abrasive(), r->FlowState()}));
            EXPECT_TRUE(f.Has(9981, {r->FlowState(), r->FlowState()}));
        }
    }
}

TEST(CMResistor, FewBoresAndABoreAboveTwentyMillimetresAreHinted) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSilencerDirect);
    // A silencer is used because its bore count is an item in use, unlike that of a single hole.
    // Three bores are few enough for the first hint, and 25 mm lies above the 20 mm of the second.
    r->NBores()->SetValue(3);
    r->dRes()->SetValue(25);
    r->Calculate();
    EXPECT_TRUE(f.Has(121, {r->NBores()}));
    EXPECT_TRUE(f.Has(104, {r->dRes()}));
}

TEST(CMResistor, AResistorSizeAboveTheSelectedOneIsShown) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole);
    // The required size of 150 exceeds the selected 100. Raising the selection to 200 and
    // calculating again must take the message away, so messages follow the latest run.
    r->DNRes()->SetValue(150);
    r->DNResSel()->SetValue(100);
    r->Calculate();
    EXPECT_TRUE(f.Has(903, {r->DNResSel(), r->DNRes(), r->DNResSel()}));
    r->DNResSel()->SetValue(200);
    r->Calculate();
    EXPECT_FALSE(f.Has(903, {r->DNResSel(), r->DNRes(), r->DNResSel()}));
}

TEST(CMResistor, DesigningFlashingAndThePressureRolesOfTheOwners) {
    {
        TResistorFixture f(TResistorOwner::Valve);
        TCMResistor* r = f.R();
        EXPECT_TRUE(r->BehindValve());
        // pSet is the pressure the chain starts from and pCalc the one it yields. Behind a valve
        // these are outlet and inlet; for the orifice at the end of this test they change places.
        EXPECT_EQ(r->pSet(), r->p2());
        EXPECT_EQ(r->pCalc(), r->p1());
        r->Recalculation()->SetChecked(true);
        r->ResistorCalcKind()->SetSwitchStatus(rkRecalc);
        // Recalculation is on and the kind is rkRecalc, yet an unknown type still counts as
        // designing. With a known type both settings decide, so switching the kind to rkDesignP1
        // brings designing back.
        r->ResistorType()->SetSwitchStatus(rtUnknown);
        EXPECT_TRUE(r->Designing());
        r->ResistorType()->SetSwitchStatus(rtValve);
        EXPECT_FALSE(r->Designing());
        r->ResistorCalcKind()->SetSwitchStatus(rkDesignP1);
        EXPECT_TRUE(r->Designing());

        r->Phase()->SetSwitchStatus(phLiquid);
        r->p2()->SetValue(1);
        r->pv1()->SetValue(1.0005L);
        EXPECT_FALSE(r->IsFlashing()); // equal to three digits
        r->pv1()->SetValue(1.5);
        EXPECT_TRUE(r->IsFlashing());
        // A fixed chain is not enough for this query: with the vapour pressure of 1.5 above the
        // outlet of 1, it stays false under rkDesignP1 and becomes true under rkRecalc.
        r->FixedResistor()->SetChecked(true);
        EXPECT_FALSE(r->IsFlashingWithFixedChain()); // designing with given pressures
        r->ResistorCalcKind()->SetSwitchStatus(rkRecalc);
        EXPECT_TRUE(r->IsFlashingWithFixedChain());
        // The pressures stay as they were, so the phase alone ends the flashing.
        r->Phase()->SetSwitchStatus(phGas);
        EXPECT_FALSE(r->IsFlashing());
    }
    {
        TResistorFixture f(TResistorOwner::Orifice);
        EXPECT_FALSE(f.R()->BehindValve());
        EXPECT_EQ(f.R()->pSet(), f.R()->p1());
        EXPECT_EQ(f.R()->pCalc(), f.R()->p2());
    }
}

TEST(CMResistor, BehindAValveTheInletPressureIsTheChainsResult) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole);
    r->ResistorCalcKind()->SetSwitchStatus(rkRecalc);
    f.Document->BeginSetValues();
    r->p2()->SetValue(2);
    // The 8 is entered as a user's value on purpose. Calculate must take the item over as
    // calculated while leaving the number alone, because the frozen chain supplies no new one.
    r->p1()->SetValuesParallel(8, isUser, r->p1()->GetCalcUnitNo(), false);
    f.Document->EndSetValues();
    r->Calculate();
    EXPECT_EQ(r->p1()->GetInputState(), isCalculated);
    EXPECT_EQ(r->p1()->GetValue(), 8);
    // The inlet is solved back from the outlet, so an old inlet pressure must not outlive a
    // missing p2. The item is emptied but remains a calculated one.
    r->p2()->SetValue(NA());
    r->Calculate();
    EXPECT_FALSE(IsAvail(r->p1()->GetValue()));
    EXPECT_EQ(r->p1()->GetInputState(), isCalculated);
}

TEST(CMResistor, ReleasingApproximationShowsItInTheDetailedViewOnly) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    // Checked first, so that clearing it below is a real change. The detail level is expected to
    // move from low to high with it.
    r->Approximation()->SetChecked(true);
    EXPECT_EQ(r->Approximation()->GetDetailLevel(), dlLow);
    r->Approximation()->SetChecked(false);
    EXPECT_EQ(r->Approximation()->GetDetailLevel(), dlHigh);
}

// ---- Utilization ----------------------------------------------------------------------

TEST(CMResistor, ItemsInUseFollowOwnerTypeAndPhase) {
    struct TCase {
        TResistorOwner Owner;
        bool Use;
        teResistorType Type;
        TEPhase Phase;
        std::vector<const char*> Utilized;
        std::vector<const char*> NotUtilized;
    };
    // Some rows differ in one respect to show what an item depends on. Liquid uses zy and fl2,
    // while gas and vapour use xt. The indirect silencer alone adds dpl and AddNoise and gives up
    // Recalculation. An orifice keeps dRes and NRes in use even with the resistor switch off.
    const TCase cases[] = {
        {TResistorOwner::Orifice,
         false,
         rtSingleHole,
         phLiquid,
         {"dRes", "NRes"},
         {"AddNoise", "dpl", "xRes", "MaSug", "Recalculation", "ResistorCalcKind", "ResistorType"}},
        {TResistorOwner::Valve,
         false,
         rtSingleHole,
         phLiquid,
         {},
         {"dRes", "NRes", "NBores", "ValveType", "zy", "fl2", "xt", "ResistorType", "Z1"}},
        {TResistorOwner::Valve,
         true,
         rtUnknown,
         phLiquid,
         {"ResistorType"},
         {"dRes", "NRes", "FlowState", "zy", "fl2", "Recalculation", "SafetyRelevant"}},
        {TResistorOwner::Valve,
         true,
         rtValve,
         phGas,
         {"Recalculation", "ValveType", "InwardFlow", "NRes", "xRes", "xt", "kappa1", "Z1",
          "FlowState"},
         {"dRes", "NBores", "eRes", "BoreType", "ARes", "DNRes", "dpl", "zy", "fl2"}},
        {TResistorOwner::Valve,
         true,
         rtSingleHole,
         phLiquid,
         {"dRes", "eRes", "EM", "BoreType", "DNRes", "eMinRes", "zy", "fl2"},
         {"ValveType", "NBores", "ARes", "AddNoise", "dpl", "eCyl", "xt", "MaSug"}},
        {TResistorOwner::Valve,
         true,
         rtSilencerDirect,
         phVapour,
         {"dRes", "NBores", "ARes", "Recalculation", "DNcalc", "xt"},
         {"ValveType", "dpl", "AddNoise", "zy"}},
        {TResistorOwner::Valve,
         true,
         rtSilencerIndirect,
         phGas,
         {"dpl", "AddNoise", "NBores", "ARes"},
         {"Recalculation", "ResistorCalcKind", "ValveType", "InwardFlow"}},
        {TResistorOwner::Valve,
         true,
         rtPerforatedPlug,
         phLiquid,
         {"dRes", "NBores", "ARes", "NRes", "Recalculation"},
         {"eRes", "EM", "BoreType", "eMinRes", "dpl", "AddNoise", "SafetyRelevant"}},
        {TResistorOwner::Valve,
         true,
         rtInjectionNozzle,
         phLiquid,
         {"Recalculation", "ResistorCalcKind"},
         {"NRes", "dRes", "NBores", "xRes", "DNRes", "ARes"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << int(c.Owner) << " " << c.Use << " " << int(c.Type) << " " << int(c.Phase));
        TResistorFixture f(c.Owner);
        TCMResistor* r = f.R();
        f.Document->BeginSetValues();
        r->NonGUI()->SetChecked(true);
        r->Recalculation()->SetChecked(false);
        r->Phase()->SetSwitchStatus(c.Phase);
        r->ResistorType()->SetSwitchStatus(c.Type);
        // The opposite value goes in first, so that the second call is a change whatever the
        // switch held before. Setting the wanted value alone might equal the present state.
        r->UseResistors()->SetChecked(!c.Use);
        r->UseResistors()->SetChecked(c.Use);
        f.Document->EndSetValues();
        r->CheckResistorType();
        for (const char* name : c.Utilized) {
            TCalcItem* item = r->CalcItemByName(QString::fromLatin1(name));
            // ASSERT ends the test on an unknown name, so the next line does not work on a null
            // item. An item that is renamed shows up here by its name.
            ASSERT_NE(item, nullptr) << name;
            EXPECT_TRUE(item->GetUtilized()) << name;
        }
        for (const char* name : c.NotUtilized) {
            TCalcItem* item = r->CalcItemByName(QString::fromLatin1(name));
            ASSERT_NE(item, nullptr) << name;
            EXPECT_FALSE(item->GetUtilized()) << name;
        }
        // The nozzle has a single stage. NRes is out of use for it but must still hold 1 for code
        // that reads the count.
        if (c.Use && c.Type == rtInjectionNozzle) {
            EXPECT_EQ(r->NRes()->GetValue(), 1);
        }
    }
}

TEST(CMResistor, TheCylinderLengthIsUsedForABevelledBoreOnly) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole);
    r->BoreType()->SetSwitchStatus(bt45Degree);
    // CheckResistorType brings the items in use up to date with the bore type. Going back to the
    // sharp bore shows that the cylinder length is also taken out of use again.
    r->CheckResistorType();
    EXPECT_TRUE(r->eCyl()->GetUtilized());
    r->BoreType()->SetSwitchStatus(btSharpe);
    r->CheckResistorType();
    EXPECT_FALSE(r->eCyl()->GetUtilized());
}

// ---- Change-detection stores ----------------------------------------------------------

TEST(ResistorStores, StartChangedWithTheirInitialValues) {
    tRecalculateStore recalc;
    tDesignResistorStore design;
    // The design store extends the recalculation store, so one loop over base pointers covers the
    // shared part of both. The cast gives the list a single element type.
    for (const tRecalculateStore* s : {&recalc, static_cast<tRecalculateStore*>(&design)}) {
        // A new store reports a change before anything is set. The first run therefore takes place
        // even if every input happens to equal an initial value.
        EXPECT_TRUE(s->Changed());
        EXPECT_TRUE(s->UseResistors());
        EXPECT_TRUE(s->Recalculation());
        EXPECT_FALSE(s->Approximation());
        EXPECT_EQ(s->Phase(), phLiquid);
        EXPECT_EQ(s->ResistorType(), rtSilencerDirect);
        EXPECT_EQ(s->BoreType(), btSharpe);
        EXPECT_EQ(s->ResistorCalcKind(), rkDesignAuto);
        EXPECT_EQ(s->ValveType(), vtGlobe);
        EXPECT_FALSE(IsAvail(s->qm()));
        EXPECT_FALSE(IsAvail(s->t1()));
        EXPECT_FALSE(IsAvail(s->dRes()));
        // These two start at 0 and not as undefined like the values above. Setting a 0 later is
        // thus no change for them, while for an undefined value it would be.
        EXPECT_EQ(s->kvRes(), 0);
        EXPECT_EQ(s->xConc(), 0);
    }
    EXPECT_FALSE(IsAvail(design.rho1Valve()));
    EXPECT_FALSE(IsAvail(design.cM()));
    EXPECT_FALSE(IsAvail(design.Z1()));
    EXPECT_EQ(design.p1(), 0);
    EXPECT_EQ(design.InwardFlow(), ifOpening);
}

TEST(ResistorStores, AChangeCountsOnlyBeyondTheValuesPrecision) {
    using TSetter = void (tDesignResistorStore::*)(Extended);
    struct TCase {
        const char* Name;
        TSetter Set;
        Extended First, Second;
        bool Changed;
    };
    // Each value has its own coarseness. The step from 20 to 20.2 counts for t1 but not for t2,
    // and cF ignores 301 after 300 but reports 320. Going to or from an undefined value counts as
    // a change in both directions.
    const TCase cases[] = {
        {"qm 4 digits", &tDesignResistorStore::Setqm, 100, 100.001L, false},
        {"qm moved", &tDesignResistorStore::Setqm, 100, 100.02L, true},
        {"t2 3 digits", &tDesignResistorStore::Sett2, 20, 20.2L, false},
        {"t1 system digits", &tDesignResistorStore::Sett1, 20, 20.2L, true},
        {"h1 3 digits", &tDesignResistorStore::Seth1, 1000, 1000.4L, false},
        {"cF 2 digits", &tDesignResistorStore::SetcF, 300, 301, false},
        {"cF moved", &tDesignResistorStore::SetcF, 300, 320, true},
        {"fd 3 digits", &tDesignResistorStore::Setfd, 0.5L, 0.5002L, false},
        {"p1 system digits", &tDesignResistorStore::Setp1, 10, 10.0001L, true},
        {"kvRes system digits", &tDesignResistorStore::SetkvRes, 10, 10.0001L, true},
        {"undefined to value", &tDesignResistorStore::SetNRes, NA(), 2, true},
        {"value to undefined", &tDesignResistorStore::SetNRes, 2, NA(), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        tDesignResistorStore s;
        (s.*c.Set)(c.First);
        // The first value already raised the flag, as does a new store. Clearing it in between
        // leaves the second value as the only possible cause of a change.
        s.SetChanged(false);
        (s.*c.Set)(c.Second);
        EXPECT_EQ(s.Changed(), c.Changed);
    }
}

TEST(ResistorStores, SwitchesCompareExactly) {
    tDesignResistorStore s;
    s.SetChanged(false);
    // These three calls repeat the store's initial values, so the flag has to stay down. If an
    // initial value is changed, this test has to follow.
    s.SetUseResistors(true);
    s.SetResistorType(rtSilencerDirect);
    s.SetInwardFlow(ifOpening);
    EXPECT_FALSE(s.Changed());
    s.SetStandAloneOrifice(true);
    EXPECT_TRUE(s.Changed());
    s.SetChanged(false);
    s.SetInwardFlow(ifClosing);
    EXPECT_TRUE(s.Changed());
}

TEST(ResistorStores, ASingleHolesBoreAloneAsksForNoNewRun) {
    tRecalculateStore s;
    s.SetResistorType(rtSingleHole);
    s.SetdRes(10);
    s.SetChanged(false);
    // The new bore is stored but raises no flag. For a single hole the bore is a result of the
    // design, so counting it would let each design ask for another run.
    s.SetdRes(12);
    EXPECT_FALSE(s.Changed());
    EXPECT_EQ(s.dRes(), 12);
    s.SetResistorType(rtSilencerDirect);
    // The change of type has raised the flag itself. It is cleared so that the step from 12 to 5
    // is tested alone; a silencer's bore is an input and counts.
    s.SetChanged(false);
    s.SetdRes(5);
    EXPECT_TRUE(s.Changed());
}

TEST(ResistorStores, TheModuleCopiesUserPropertiesAndSkipsCalculatedOnes) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole);
    // Marked as calculated, the viscosity is a result of the module's surroundings and not a
    // user's wish. The recalculation store leaves it out and keeps its undefined start value.
    r->eta1()->SetValuesParallel(0.001L, isCalculated, r->eta1()->GetCalcUnitNo(), false);
    r->Calculate();
    ASSERT_FALSE(IsAvail(r->RecalculateStore()->eta1()));

    // A recalculated viscosity leaves the recalculation alone.
    r->eta1()->SetValuesParallel(0.002L, isCalculated, r->eta1()->GetCalcUnitNo(), false);
    r->Calculate();
    EXPECT_FALSE(IsAvail(r->RecalculateStore()->eta1()));
    // The design store takes the same viscosity whatever its origin, so a design reacts to a
    // recalculated property that the recalculation ignores.
    EXPECT_EQ(r->DesignResistorStore()->eta1(), 0.002L);

    // The user's viscosity counts.
    r->eta1()->SetInputState(isUser);
    r->eta1()->SetValue(0.003L);
    ASSERT_EQ(r->eta1()->GetInputState(), isUser);
    r->Calculate();
    EXPECT_EQ(r->RecalculateStore()->eta1(), 0.003L);

    // A pipe-wall sound velocity without a value leaves the design store's as it was.
    r->cM()->SetValue(5000);
    r->Calculate();
    EXPECT_EQ(r->DesignResistorStore()->cM(), 5000);
    // Emptying the item does not empty the store: the last value of 5000 remains. The store
    // therefore cannot tell whether the item still has a value.
    r->cM()->SetValue(NA());
    r->Calculate();
    EXPECT_EQ(r->DesignResistorStore()->cM(), 5000);
}

TEST(ResistorStores, ClearStoresAsksForBothRunsAgain) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole);
    r->Calculate();
    // Both flags are lowered by hand, because a store that is still marked as changed would pass
    // the checks below without ClearStores doing anything.
    r->RecalculateStore()->SetChanged(false);
    r->DesignResistorStore()->SetChanged(false);
    r->ClearStores();
    EXPECT_TRUE(r->RecalculateStore()->Changed());
    EXPECT_TRUE(r->DesignResistorStore()->Changed());
}

TEST(CMResistor, TheLineLossOfAnIndirectSilencerGrowsWithTheSquareOfTheFlow) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSilencerIndirect, phGas);
    r->dpl()->SetValue(0.2L);
    r->q1()->SetValue(1000);
    // The loss scales from the reference flow q1: 0.2 × (2000 / 1000)² = 0.8. A missing flow gives
    // 0, and so does a reference flow of 0, by which the ratio could not be formed. For a direct
    // silencer the same inputs give 0 too.
    EXPECT_TRUE(Near(r->Getdplx(2000), 0.8L, 1e-15L));
    EXPECT_EQ(r->Getdplx(NA()), 0);
    r->q1()->SetValue(0);
    EXPECT_EQ(r->Getdplx(2000), 0);
    r->q1()->SetValue(1000);
    r->ResistorType()->SetSwitchStatus(rtSilencerDirect);
    EXPECT_EQ(r->Getdplx(2000), 0);
}

// ---- Stage preparation ----------------------------------------------------------------

TEST(CMResistorStages, WithApproximationAGasStageDensityFollowsTheInletDensity) {
    // A stand-alone orifice, whose chain inlet pressure is given.
    TResistorFixture f(TResistorOwner::Orifice);
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole, phGas);
    r->Approximation()->SetChecked(true);
    r->rho1()->SetValue(10);
    r->p1()->SetValue(10);
    r->t1()->SetValue(20);
    r->kappa1()->SetValue(1.4L);
    tResistor engine;
    // Starts as a valid number, so that finding it unavailable at the end shows that the calls
    // have written to it.
    Extended tv = 0;
    r->ActualizeSubstanceData(20, 5, 0, 0, tv, &engine, true);
    // At the inlet temperature the density follows the pressure alone: 10 × 5 / 10 = 5.
    EXPECT_TRUE(Near(engine.GetRho1(), 5, 1e-12L));
    EXPECT_TRUE(Near(engine.GetKappa1(), 1.4L, 1e-15L));
    r->ActualizeSubstanceData(-126.85L, 5, 0, 0, tv, &engine, true);
    // −126.85 °C are 146.3 K, against 293.15 K at the inlet. The density grows with the inverse
    // ratio of the absolute temperatures, to about 5 × 2.004 = 10.02.
    EXPECT_TRUE(Near(engine.GetRho1(), 5 * 293.15L / 146.3L, 1e-9L));
    // No medium module: nothing to ask for the saturation temperature.
    EXPECT_FALSE(IsAvail(tv));
}

TEST(CMResistorStages, AStoredPressureProfileIsStretchedOntoTheCurrentChain) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole, phGas);
    r->ResistorCalcKind()->SetSwitchStatus(rkRecalc);
    ASSERT_TRUE(r->Designing());
    // Three stages need four pressures, the last one being the outlet. The stored span of 9 bar is
    // mapped onto the chain's 18 bar from 20 to 2, so the stored 7 becomes 2 + (7 − 1) × 18 / 9 =
    // 14 and the 4 becomes 8.
    f.Document->P1List = {10, 7, 4, 1};
    tResistorStructure* s = SetChain(r, rkRecalc, 3, 20, 2);
    const Extended inlet[] = {20, 14, 8};
    const Extended outlet[] = {14, 8, 2};
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        tResistor engine;
        r->UpdateResistor(stage, &engine, false);
        EXPECT_TRUE(Near(s->GetP1Res(), inlet[stage - 1], 1e-12L));
        EXPECT_TRUE(Near(s->GetP2Res(), outlet[stage - 1], 1e-12L));
        EXPECT_TRUE(Near(engine.GetP1(), inlet[stage - 1], 1e-12L));
    }
}

TEST(CMResistorStages, GivenStagePressuresStayAboveTheChainOutlet) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole, phGas);
    r->ResistorCalcKind()->SetSwitchStatus(rkDesignP1);
    // With rkDesignP1 the given pressures are used as they stand and not stretched, so the second
    // stage still starts at 6. Its stored outlet of 1 lies below the chain's outlet of 3 and is
    // raised to that.
    f.Document->P1List = {10, 6, 1};
    tResistorStructure* s = SetChain(r, rkDesignP1, 2, 10, 3);
    tResistor engine;
    r->UpdateResistor(2, &engine, false);
    EXPECT_TRUE(Near(s->GetP1Res(), 6, 1e-12L));
    EXPECT_TRUE(Near(s->GetP2Res(), 3, 1e-12L));
}

TEST(CMResistorStages, AUsersXFzIsReferredToEachStagesInletPressure) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSingleHole, phLiquid);
    r->ResistorCalcKind()->SetSwitchStatus(rkDesignP1);
    f.Document->P1List = {10, 6, 2};
    SetChain(r, rkDesignP1, 2, 10, 2);

    // The state is set before the value, so that the 0.5 counts as the user's. The second stage
    // starts at 6 bar, and the factor has to be converted for that pressure, not for the 10 bar at
    // the chain's inlet.
    r->zy()->SetInputState(isUser);
    r->zy()->SetValue(0.5L);
    tResistor engine;
    r->UpdateResistor(2, &engine, false);
    EXPECT_TRUE(Near(engine.GetZy(), tControlValve::xFzAtP1(0.5L, 6), 1e-12L));

    // A calculated xFz is passed on as it is.
    r->zy()->SetValuesParallel(0.4L, isCalculated, r->zy()->GetCalcUnitNo(), false);
    ASSERT_NE(r->zy()->GetInputState(), isUser);
    tResistor other;
    r->UpdateResistor(2, &other, false);
    EXPECT_EQ(r->zy()->GetCalcValue(), 0.4L);
}

TEST(CMResistorStages, AStageEngineTakesTheModulesOptionsAndAFixedRecordsConstruction) {
    TResistorFixture f;
    TCMResistor* r = f.R();
    UseFrozen(f, rtSilencerDirect, phLiquid);
    r->BoreType()->SetSwitchStatus(bt45Degree);
    r->eRes()->SetValue(12);
    // Left empty on purpose: InitResistor has to put a 1 into the item itself as well as into the
    // engine, as both are checked below.
    r->NRes()->SetValue(NA());

    tAResistor record;
    record.fdRes = 6;
    record.fnBores = 40;
    record.fnDN = 150;
    tResistor engine;
    r->InitResistor(&engine, &record);
    EXPECT_EQ(engine.GetResistorType(), rtSilencerDirect);
    EXPECT_EQ(engine.GetBoreType(), bt45Degree);
    EXPECT_EQ(engine.GeteRes(), 12);
    EXPECT_EQ(engine.GetCanCalc(), ccKv);
    // A missing stage count counts as one.
    EXPECT_EQ(r->NRes()->GetValue(), 1);
    EXPECT_EQ(engine.GetNRes(), 1);
    // A fixed chain keeps the record's construction.
    EXPECT_TRUE(engine.GetFixed());
    EXPECT_EQ(engine.GetDRes(), 6);
    EXPECT_EQ(engine.GetNBores(), 40);
    EXPECT_EQ(engine.GetDNV(), 150);

    // Without a record the engine is not fixed and sits in the outlet pipe.
    r->DN2()->SetValue(200);
    tResistor fresh;
    // The module is still set to a fixed chain here. It takes a record to make the engine fixed,
    // and with none the pipe size comes from DN2, 200 in place of the record's 150.
    r->InitResistor(&fresh, nullptr);
    EXPECT_FALSE(fresh.GetFixed());
    EXPECT_EQ(fresh.GetDNV(), 200);
}

} // namespace CMResistorTest
