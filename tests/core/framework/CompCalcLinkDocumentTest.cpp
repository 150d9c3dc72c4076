/*
 * Pins down how a calculation document behaves, using a small pump document whose Power comes out
 * as twice its Flow. BeginUpdate and EndUpdate keep a depth; a change to Flow recalculates the
 * main module, and when the depth returns to zero the closing work runs: the last-calculation
 * events, the undo record and the auto-save check, which the test document counts. Further cases
 * carry the bracket over to held documents, to modules that move between owners and to sources on
 * screen. The clock and the screen cursor are reached through free functions of CompCalcLink, so a
 * case that replaces the clock has to take it out again.
 */
#include "CalcActiveDocument.h"
#include "CalcTestDocument.h"

#include "base/declarations/BasicClasses.h"
#include "base/rtl/DateUtils.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

#include "base/rtl/ClassRegistry.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Pairs the class name with a factory that builds the main module for a given owner. The
// registration below takes this object's address, so it has to stay at namespace scope and above
// it.
const TClassInfo cPumpMainClass{
    QStringLiteral("TPumpMainModule"), nullptr,
    [](QObject* owner) -> QObject* { return new TPumpMainModule(owner); }};
// Runs during static initialisation, so the class is registered before the first test body starts.
const TClassRegistration cPumpMainRegistration(&cPumpMainClass);

using CompCalcLink::cNormal;

// A document that is active and reports to a container, as a window sets it up.
struct ActivePump : TActiveDocument<TPumpDocument> {
    // The tests compare the document's counters with absolute numbers, so whatever construction
    // and activation counted is dropped here, after the base has set the document up.
    ActivePump() { document.Forget(); }
};

// Uses a bare TPumpDocument rather than ActivePump, because the state straight after construction
// is what matters here.
TEST(CalcDocument, ConstructionLeavesAnInactiveDocumentOutsideAnyBracket) {
    TPumpDocument document;
    EXPECT_EQ(document.OwnUpdateCounter(), 0);
    EXPECT_FALSE(document.GetActive());
    EXPECT_EQ(document.GetVersionNo(), 1100);
    EXPECT_EQ(document.CMAuthors()->objectName(), QStringLiteral("FCMAuthors"));
    // The link between document and main module has to hold in both directions: the module found
    // through the document names that same document as its own.
    EXPECT_EQ(document.GetMainCalcModule()->SuperCalcModule(), &document);
    // The published items of the document are those of its main module.
    EXPECT_EQ(document.CalcItemByName(QStringLiteral("flow")), document.Flow());
    // The document hands out the very object its main module holds, not a copy. The lookup above
    // also shows that names match without regard to case, as "flow" finds Flow.
    EXPECT_EQ(document.CalcItemByName(QStringLiteral("Identifier")),
              document.GetMainCalcModule()->Identifier());
    EXPECT_TRUE(document.GetGUIDAsStr().startsWith(QLatin1Char('{')));

    bool listed = false;
    // The list is searched from end to end because the document's position in it is not part of
    // the rule, only its presence.
    for (int32_t i = 0; i < BasicClasses::SCMList()->Count(); ++i)
        listed = listed || BasicClasses::SCMList()->GetItems(i) == &document;
    EXPECT_TRUE(listed);
}

// A single SetText outside a bracket is a whole cycle: it opens a bracket, calculates, runs the
// closing work and ends at depth 0. With Flow at 21, Power becomes 42 and each counter stands at
// exactly 1.
TEST(CalcDocument, ValueChangeRecalculatesAndClosesTheCycleOnce) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    int afterLast = 0;
    int beforeFirst = 0;
    document.AfterLastCalculate = [&](QObject* sender) {
        EXPECT_EQ(sender, &document);
        ++afterLast;
    };
    document.BeforeFirstCalculate = [&](QObject*) { ++beforeFirst; };

    document.Flow()->SetText(QStringLiteral("21"));
    EXPECT_EQ(document.Power()->GetText(), QStringLiteral("42"));
    EXPECT_EQ(document.Main()->Calculations, 1);
    EXPECT_EQ(beforeFirst, 1);
    EXPECT_EQ(afterLast, 1);
    EXPECT_EQ(document.Main()->AfterLastCalculations, 1);
    EXPECT_EQ(document.HistoryRecords, 1);
    EXPECT_EQ(document.AutoSaveChecks, 1);
    EXPECT_EQ(document.OwnUpdateCounter(), 0);
}

// Messages of the closing work mark their items, whose modules open and
// close brackets of their own: those are part of the cycle, not a new one.
TEST(CalcDocument, TheClosingWorkStartsNoCycleOfItsOwn) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    TPumpMainModule* main = document.Main();
    // The message is made from inside the closing work and marks Power, which is what makes the
    // modules open brackets at that point.
    main->OnAfterLastCalculate = [main] {
        TCalcItem* const items[] = {main->Power()};
        main->CreateMessage(101, items, cNormal);
    };
    int afterLast = 0;
    int beforeFirst = 0;
    document.AfterLastCalculate = [&](QObject*) { ++afterLast; };
    document.BeforeFirstCalculate = [&](QObject*) { ++beforeFirst; };
    document.Flow()->SetText(QStringLiteral("21"));
    // Proves that the message really marked the item. Without this the counts below would also
    // hold if the handler had done nothing.
    ASSERT_TRUE(main->Power()->GetTroubleMaker());
    EXPECT_EQ(beforeFirst, 1);
    EXPECT_EQ(afterLast, 1);
    EXPECT_EQ(document.HistoryRecords, 1);
    EXPECT_EQ(document.AutoSaveChecks, 1);
    EXPECT_EQ(document.OwnUpdateCounter(), 0);
    main->OnAfterLastCalculate = nullptr;
}

// A message that misses a value goes as the cycle ends once the value is
// there, its item's mark with it: a request made before a later step filled
// the value, and a failure of a value that was calculated after all. A
// request made for an item that holds its value stays (above).
TEST(CalcDocument, AMessageOfAValueThatCameInTheCycleGoesWithItsMark) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    TPumpMainModule* main = document.Main();
    // A value of the main module that a later step of the closing work fills.
    TOutputParameter late(main, qNoUnit);
    // The item sits on the stack but has main as its owner. It is declared after pump, so it is
    // destroyed first, while that owner still exists.
    late.SetShortCaption(QStringLiteral("L"));
    for (const int32_t no : {101, 103}) {
        SCOPED_TRACE(no);
        // Takes the value away again before each round, since the first round leaves 7 in it and a
        // message about a present value would stay.
        late.SetValue(MathUtil::NA());
        // The order matters: the message is made while the value is missing, and the value arrives
        // in the same cycle. That is the case in which message and mark must both be gone at the
        // end.
        main->OnAfterLastCalculate = [main, &late, no] {
            TCalcItem* const items[] = {&late};
            main->CreateMessage(no, items, cNormal);
            late.SetValue(7);
        };
        // Gives 121 in the first round and 123 in the second, so Flow really changes each time and
        // a new cycle runs.
        document.Flow()->SetText(QString::number(20 + no));
        EXPECT_FALSE(late.GetTroubleMaker());
        EXPECT_EQ(document.GetCalcMessages()->GetMessageCount(), 0);
    }
    // Without its value the request stays.
    late.SetValue(MathUtil::NA());
    // Same request as before, but nothing fills the value afterwards, so the message has no reason
    // to go and the mark has to survive the end of the cycle.
    main->OnAfterLastCalculate = [main, &late] {
        TCalcItem* const items[] = {&late};
        main->CreateMessage(101, items, cNormal);
    };
    document.Flow()->SetText(QStringLiteral("5"));
    EXPECT_TRUE(late.GetTroubleMaker());
    // The handler refers to the local item, which is destroyed before the document, so it is
    // removed while both still exist.
    main->OnAfterLastCalculate = nullptr;
}

// Follows the depth through 0, 1, 2, 1, 0. The change to Flow happens at depth 2, and its closing
// work waits for the second EndUpdate.
TEST(CalcDocument, OnlyTheOutermostEndUpdateRunsTheClosingWork) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    document.BeginUpdate();
    document.BeginUpdate();
    document.Flow()->SetText(QStringLiteral("1"));
    document.EndUpdate(true, false);
    EXPECT_EQ(document.Main()->AfterLastCalculations, 0);
    EXPECT_EQ(document.HistoryRecords, 0);
    EXPECT_EQ(document.AutoSaveChecks, 0);
    // The main module sees its document's depth.
    EXPECT_EQ(document.Main()->OwnUpdateCounter(), 0);
    // Own depth and effective depth differ: the module has no bracket of its own, yet reports the
    // 1 that is still open on its document.
    EXPECT_EQ(document.Main()->GetUpdateCounter(), 1);

    document.EndUpdate(true, false);
    EXPECT_EQ(document.Main()->AfterLastCalculations, 1);
    EXPECT_EQ(document.HistoryRecords, 1);
    EXPECT_EQ(document.AutoSaveChecks, 1);

    // Without refresh no undo record; at depth 0 the counter stays and the
    // closing work runs again.
    document.BeginUpdate();
    // The first argument decides about the undo record, which stays at 1. The auto-save check does
    // not depend on it and goes from 1 to 2.
    document.EndUpdate(false, false);
    EXPECT_EQ(document.HistoryRecords, 1);
    EXPECT_EQ(document.AutoSaveChecks, 2);
    // An EndUpdate without a matching BeginUpdate must not push the depth to -1. Together with the
    // two outermost ends before it, this makes three runs of the closing work, two of them with
    // refresh and so two undo records.
    document.EndUpdate(true, false);
    EXPECT_EQ(document.OwnUpdateCounter(), 0);
    EXPECT_EQ(document.Main()->AfterLastCalculations, 3);
    EXPECT_EQ(document.HistoryRecords, 2);
}

// The loading flag is up for the whole bracket and lowered only after EndUpdate. It suppresses the
// undo record, while the auto-save check is still made.
TEST(CalcDocument, LoadingDocumentRecordsNoUndoState) {
    ActivePump pump;
    pump.document.SetIsFileLoading(true);
    pump.document.BeginUpdate();
    pump.document.EndUpdate(true, false);
    pump.document.SetIsFileLoading(false);
    EXPECT_EQ(pump.document.HistoryRecords, 0);
    EXPECT_EQ(pump.document.AutoSaveChecks, 1);
}

TEST(CalcDocument, DisabledControlsFreezeTheBracketUntilRefresh) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    document.SetControlsDisabled(true);
    document.BeginUpdate();
    document.EndUpdate(true, false);
    // The EndUpdate above had no effect on the depth: it stays at 1 and the closing work is held
    // back, so no undo record exists yet.
    EXPECT_EQ(document.OwnUpdateCounter(), 1);
    EXPECT_EQ(document.HistoryRecords, 0);
    // Switching the controls on again releases the held bracket without a further EndUpdate.
    document.SetControlsDisabled(false);
    EXPECT_EQ(document.OwnUpdateCounter(), 0);
}

TEST(CalcDocument, ClosingWorkIsNotEnteredAgainFromItsOwnEvent) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    int afterLast = 0;
    // The handler opens and closes a bracket of its own. If that inner end entered the closing
    // work again, the event would call itself without end instead of counting to 1.
    document.AfterLastCalculate = [&](QObject*) {
        ++afterLast;
        document.BeginUpdate();
        document.EndUpdate(true, false);
    };
    document.BeginUpdate();
    document.EndUpdate(true, false);
    EXPECT_EQ(afterLast, 1);
    EXPECT_EQ(document.OwnUpdateCounter(), 0);
}

TEST(CalcDocument, ClosingWorkFailureStillRestoresCursorAndChecksAutoSave) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    // The event throws in the middle of the closing work, before the undo record is made, which is
    // why HistoryRecords stays at 0 below.
    document.AfterLastCalculate = [](QObject*) { throw ECompCalcLink(QStringLiteral("kaputt")); };
    document.BeginUpdate();
    EXPECT_EQ(CompCalcLink::ScreenCursor(), Qt::WaitCursor);
    // The exception has to reach the caller of EndUpdate. The auto-save check and the return to
    // the arrow cursor must happen on the way out, or the hourglass would stay on screen.
    EXPECT_THROW(document.EndUpdate(true, false), ECompCalcLink);
    EXPECT_EQ(document.AutoSaveChecks, 1);
    EXPECT_EQ(document.HistoryRecords, 0);
    EXPECT_EQ(CompCalcLink::ScreenCursor(), Qt::ArrowCursor);
}

// The limit is counted over one bracket: 10000 passes are accepted and pass 10001 sets the
// failure. The qualified call runs the base class's Calculate directly, not an override in the
// pump module.
TEST(CalcDocument, MoreThanTenThousandPassesInOneBracketFailTheIteration) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    document.BeginUpdate();
    for (int i = 0; i < 10000; ++i)
        document.Main()->TMainCalcModule::Calculate();
    EXPECT_FALSE(document.GetIterationFailed());
    document.Main()->TMainCalcModule::Calculate();
    EXPECT_TRUE(document.GetIterationFailed());
    // The module reports the same failure as its document, so a caller can ask either of them.
    EXPECT_TRUE(document.Main()->GetIterationFailed());
    document.EndUpdate(true, false);

    // A new outermost bracket starts the count afresh and clears the failure; otherwise one
    // runaway cycle would mark the document for good.
    document.BeginUpdate();
    EXPECT_FALSE(document.GetIterationFailed());
    document.EndUpdate(true, false);
}

TEST(CalcDocument, DocumentEventsFireAroundEveryMainCalculation) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    std::vector<QObject*> senders;
    // Both handlers write to one list, so its size shows that one pass raises two events, one
    // before and one after. The sender is the main module, although the handlers are set on the
    // document.
    document.BeforeCalculate = [&](QObject* sender) { senders.push_back(sender); };
    document.AfterCalculate = [&](QObject* sender) { senders.push_back(sender); };
    document.Main()->TMainCalcModule::Calculate();
    ASSERT_EQ(senders.size(), 2u);
    EXPECT_EQ(senders[0], document.Main());
    EXPECT_EQ(senders[1], document.Main());
}

TEST(CalcDocument, NestedSetValuesOnAnActiveDocumentIsAnInconsistency) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    document.setObjectName(QStringLiteral("Pumpe1"));
    // Opening the bracket switches the document off, so the change to Flow below is stored without
    // a calculation.
    document.BeginSetValues();
    EXPECT_FALSE(document.GetActive());
    document.Flow()->SetText(QStringLiteral("3"));
    EXPECT_EQ(document.Main()->Calculations, 0);

    // Switching the document on by hand inside the open bracket creates the contradiction: a
    // nested BeginSetValues relies on finding it inactive.
    document.SetActive(true);
    // The depth is read before the failing call, since the first BeginSetValues is still open and
    // the expected value is therefore not simply 0.
    const int32_t depth = document.OwnUpdateCounter();
    try {
        document.BeginSetValues();
        FAIL() << "no error";
    } catch (const ECompCalcLink& e) {
        EXPECT_TRUE(
            e.Message().startsWith(QStringLiteral("Schwerwiegender Fehler: CalcModule Pumpe1")));
        // The text starts with the object name and ends with the reason; what stands between them
        // is left open.
        EXPECT_TRUE(
            e.Message().endsWith(QStringLiteral("ist aktiv, sollte aber ausgeschaltet sein!")));
    }
    // The failed call leaves no bracket open.
    EXPECT_EQ(document.OwnUpdateCounter(), depth);
    // Closes the first BeginSetValues, the one that succeeded. A depth other than 0 after it would
    // mean the failed call had left something behind.
    document.EndSetValues();
    EXPECT_EQ(document.OwnUpdateCounter(), 0);
}

// These brackets nest as well: the inner end leaves the document inactive and uncalculated, and
// the outer one switches it on. Flow at 4 then gives Power 8 in one cycle.
TEST(CalcDocument, SetValuesBracketCalculatesOnceAtItsEnd) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    document.BeginSetValues();
    document.BeginSetValues();
    document.Flow()->SetText(QStringLiteral("4"));
    document.EndSetValues();
    EXPECT_FALSE(document.GetActive());
    EXPECT_EQ(document.Main()->Calculations, 0);
    document.EndSetValues();
    EXPECT_TRUE(document.GetActive());
    EXPECT_EQ(document.Power()->GetText(), QStringLiteral("8"));
    EXPECT_EQ(document.Main()->AfterLastCalculations, 1);
}

TEST(CalcDocument, VersionTextFollowsTheStoredVersionNumber) {
    TPumpDocument document;
    // The number does not follow one formula: 1000, 900 and 800 read as hundreds, while 13, 9 and
    // 7 stand for 7.0, 6.0 and 5.0. For 1100, the number a new document carries, there is no text
    // and a question mark appears.
    const struct {
        int32_t VersionNo;
        const char* Text;
    } cases[] = {{1100, "?"}, {1000, "10.0"}, {900, "9.0"}, {800, "8.0"},
                 {13, "7.0"}, {9, "6.0"},     {7, "5.0"}};
    for (const auto& c : cases) {
        document.SetVersionNo(c.VersionNo);
        EXPECT_EQ(document.GetFLUVONVersion(), QLatin1String(c.Text)) << c.VersionNo;
    }
    // A text set directly wins over the stored number, which is still 7 from the last round and
    // would give 5.0.
    document.SetFLUVONVersion(QStringLiteral("11.2"));
    EXPECT_EQ(document.GetFLUVONVersion(), QStringLiteral("11.2"));
}

TEST(CalcDocument, TimeStampReplacesTheEarlierOne) {
    TPumpDocument document;
    TDateTime now = Rtl::EncodeTime(10, 15, 0, 0);
    // The lambda captures the local by reference, so assigning to now later in the test moves the
    // clock without installing a new function.
    CompCalcLink::SetNowFunction([&] { return now; });
    document.Identifier()->SetText(QStringLiteral("Pump A"));
    document.AddTimeStamp();
    EXPECT_EQ(document.Identifier()->GetText(), QStringLiteral("Pump A {10:15:00}"));
    now = Rtl::EncodeTime(10, 16, 30, 0);
    document.AddTimeStamp();
    // The stamp in braces is replaced, not appended: the name keeps one stamp however often it is
    // added.
    EXPECT_EQ(document.Identifier()->GetText(), QStringLiteral("Pump A {10:16:30}"));
    EXPECT_EQ(document.DefaultFileName(), QStringLiteral("Pump A {10:16:30}"));
    // The installed function refers to a local of this test, so it has to be taken out before the
    // test returns; a later reading of the clock would otherwise use a dead variable.
    CompCalcLink::SetNowFunction({});
}

// Gives Flow a value first, so that its empty text afterwards comes from Storno and not from a
// fresh document.
TEST(CalcDocument, StornoStartsANewCalculation) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    document.Flow()->SetText(QStringLiteral("5"));
    document.Storno();
    EXPECT_EQ(document.Identifier()->GetText(), QStringLiteral("Neue Berechnung"));
    EXPECT_EQ(document.Flow()->GetText(), QString());
    EXPECT_TRUE(MathUtil::IsAvail(document.WhenCreated()->GetValue()));
    // Both times come out equal, so a new calculation counts as not yet modified. The availability
    // check before this matters, as it shows that a time was really set.
    EXPECT_EQ(document.WhenCreated()->GetValue(), document.WhenModified()->GetValue());
    EXPECT_EQ(document.OriginalRevisor(), document.OriginalAuthor());
    EXPECT_EQ(document.GetCalcCounter(), 0);
}

TEST(CalcDocument, MissingInputIsReportedThroughTheContainer) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    // The item is marked as used, then given a value and emptied again, so the missing parameter
    // arises from a change the document has to notice.
    document.Flow()->SetIsUsed(true);
    document.Flow()->SetText(QStringLiteral("1"));
    document.Flow()->SetText(QString());
    EXPECT_EQ(pump.container.GetMessageTypeOf(document.Flow()), cmMissingParameter);
    EXPECT_EQ(document.Flow()->GetTroubleType(), cmMissingParameter);
    // Supplying the value takes back both sides of the report: the entry in the container and the
    // mark on the item.
    document.Flow()->SetText(QStringLiteral("2"));
    EXPECT_EQ(pump.container.GetMessageCount(), 0);
    EXPECT_FALSE(document.Flow()->GetTroubleMaker());
}

// The base class can be created, and its abstract operations fail when called, with class and
// method named in the message. A derived document that forgets one is therefore noticed at run
// time, not by the compiler.
TEST(CalcDocument, AbstractClassOperationsName) {
    TSuperCalcModule document;
    try {
        (void)document.FileExtension();
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Abstrakter Fehler in Methode TSuperCalcModule.FileExtension"));
    }
    EXPECT_THROW((void)document.GetModuleId(), Exception);
    EXPECT_THROW((void)document.ModuleDescription(), Exception);
    TPumpDocument pump;
    EXPECT_EQ(pump.HelpFileName(), QStringLiteral("Pumpe.CHM"));
}

TEST(CalcDocument, AssignTakesOnlyDocuments) {
    TPumpDocument document;
    document.setObjectName(QStringLiteral("Ziel"));
    // A plain module shares the base type that Assign accepts, so the wrong kind is refused at run
    // time. The message names the target, not the source.
    TCalcModule module;
    try {
        document.Assign(&module);
        FAIL() << "no error";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Schwerwiegender Fehler: Ungueltige Zuweisung des "
                                              "CalcModuls Ziel"));
    }
}

TEST(CalcDocument, CloneIsAnActiveCopyWithoutTheEvents) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    document.Flow()->SetText(QStringLiteral("6"));
    document.SetOriginalAuthor(QStringLiteral("Anna"));
    document.AfterCalculate = [](QObject*) {};
    // Declared before the pointer that owns the clone, so the container is destroyed after the
    // document that reports to it.
    TCalcMessageContainer cloneContainer;
    TAncestorCalcModule* made = nullptr;
    document.Clone(nullptr, made, &cloneContainer);
    // The clone was made without an owner, so the caller has to free it; the pointer takes over
    // before the first assertion can leave the test.
    std::unique_ptr<TAncestorCalcModule> owned(made);
    auto* clone = qobject_cast<TPumpDocument*>(made);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Flow()->GetText(), QStringLiteral("6"));
    EXPECT_EQ(clone->Power()->GetText(), QStringLiteral("12"));
    EXPECT_EQ(clone->OriginalAuthor(), QStringLiteral("Anna"));
    // The identity is copied with the values: a clone is the same document again, not a new one
    // with a GUID of its own.
    EXPECT_EQ(clone->GetGUIDAsStr(), document.GetGUIDAsStr());
    EXPECT_TRUE(clone->GetActive());
    EXPECT_EQ(clone->GetCalcMessages(), &cloneContainer);
    // Handlers stay behind because they belong to whoever listens to the original. The undo flag,
    // checked next, must not remain set on the source after copying.
    EXPECT_FALSE(clone->AfterCalculate);
    EXPECT_FALSE(document.GetUndoing());
    EXPECT_EQ(clone->OwnUpdateCounter(), 0);

    // Assign copies through the same road and keeps the own events.
    TPumpDocument target;
    bool called = false;
    // The handler is set before Assign, so the call further down shows that copying did not
    // replace it with the source's events, which are set as well.
    target.AfterCalculate = [&](QObject*) { called = true; };
    target.Assign(&document);
    EXPECT_EQ(target.Flow()->GetText(), QStringLiteral("6"));
    target.Main()->TMainCalcModule::Calculate();
    EXPECT_TRUE(called);
}

TEST(CalcDocument, AllAvailableSkipsNamesWithoutItem) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    // An unknown name counts as no objection, so a list of nothing but unknown names gives true.
    // With Flow added and still empty, the answer turns to false.
    EXPECT_TRUE(document.AllAvailable(QStringList{QStringLiteral("Nichts")}, cmHint));
    EXPECT_FALSE(document.AllAvailable(
        QStringList{QStringLiteral("Nichts"), QStringLiteral("Flow")}, cmHint));
    document.Flow()->SetText(QStringLiteral("2"));
    EXPECT_TRUE(document.AllAvailable(QStringList{QStringLiteral("flow"), QStringLiteral("Power")},
                                      cmHint));
}

TEST(CalcDocument, OwnedDocumentFollowsItsOwnersBracket) {
    TPumpDocument outer;
    // The inner document belongs to the outer one and is freed with it, so there is no delete
    // here.
    auto* inner = new TPumpDocument(&outer);
    outer.Forget();
    inner->Forget();
    outer.BeginUpdate();
    EXPECT_EQ(inner->OwnUpdateCounter(), 1);
    EXPECT_EQ(CompCalcLink::ScreenCursor(), Qt::WaitCursor);
    outer.EndUpdate(true, false);
    EXPECT_EQ(inner->OwnUpdateCounter(), 0);
    // The refresh asked for on the outer document yields one undo record there and none on the
    // held document, although both brackets closed.
    EXPECT_EQ(inner->HistoryRecords, 0);
    EXPECT_EQ(outer.HistoryRecords, 1);
    // Its modules recalculate only for their own inputs.
    EXPECT_FALSE(inner->Main()->GetCalcOnOutputParamChange());
    EXPECT_TRUE(outer.Main()->GetCalcOnOutputParamChange());
}

TEST(CalcDocument, DocumentsThatComeGoOrMoveLaterFollowTheirCurrentOwnersBracket) {
    TPumpDocument outer;
    TPumpDocument other;
    auto* first = new TPumpDocument(&outer);
    // Runs one bracket before the set of held documents changes. Whatever the owner remembers from
    // it must not decide who is reached later.
    outer.BeginUpdate();
    outer.EndUpdate(false, false);
    // Made, moved away and freed after the owner's brackets ran once.
    auto* second = new TPumpDocument(&outer);
    auto* moved = new TPumpDocument(&outer);
    auto* freed = new TPumpDocument(&outer);
    outer.BeginUpdate();
    outer.EndUpdate(false, false);
    moved->setParent(&other);
    // Freed between two brackets: the next BeginUpdate of the owner must no longer touch it.
    delete freed;
    // Depths are compared with these readings instead of fixed numbers, so the test is about the
    // change each bracket makes.
    const int firstCount = first->OwnUpdateCounter();
    const int movedCount = moved->OwnUpdateCounter();
    outer.BeginUpdate();
    EXPECT_EQ(first->OwnUpdateCounter(), firstCount + 1);
    EXPECT_EQ(second->OwnUpdateCounter(), first->OwnUpdateCounter());
    EXPECT_EQ(moved->OwnUpdateCounter(), movedCount);
    // The moved document now answers to its new owner: it ignored the bracket on outer just before
    // and rises by 1 here.
    other.BeginUpdate();
    EXPECT_EQ(moved->OwnUpdateCounter(), movedCount + 1);
    other.EndUpdate(false, false);
    outer.EndUpdate(false, false);
    EXPECT_EQ(first->OwnUpdateCounter(), firstCount);
}

} // namespace

// A bracket of a document opens and closes on every document it holds, few
// or many.
TEST(CalcDocument, BracketsReachEveryHeldDocument) {
    // Includes a document that holds nothing. The expected count is the document's own bracket
    // plus one for each held document, so 20 held documents give 21.
    for (const int count : {0, 1, 8, 9, 20}) {
        TSuperCalcModule document;
        std::vector<TSuperCalcModule*> held;
        for (int i = 0; i < count; ++i)
            held.push_back(new TSuperCalcModule(&document));
        std::vector<int32_t> before;
        for (const TSuperCalcModule* d : held)
            before.push_back(d->GetUpdateCounter());
        // This counter runs on over the document's life, so the test uses the difference across
        // one BeginUpdate.
        const uint64_t opened = document.BracketsOpened();
        document.BeginUpdate();
        EXPECT_EQ(document.BracketsOpened() - opened, uint64_t(1 + count)) << count;
        for (std::size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(held[i]->GetUpdateCounter(), before[i] + 1) << count;
        document.EndUpdate(false, false);
        for (std::size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(held[i]->GetUpdateCounter(), before[i]) << count;
    }
}

// A module's bracket opens on the document it is under at that moment, the
// nearest one when documents hold documents, however often it moves.
TEST(CalcDocument, ModuleBracketsReachTheDocumentItIsUnderNow) {
    TSuperCalcModule outer;
    auto* inner = new TSuperCalcModule(&outer);
    // A plain object stands between module and document, so the owner has to be searched upwards
    // through parents that are not documents.
    auto* folder = new QObject(inner);
    QObject loose;
    auto* module = new TCalcModule(folder);
    struct TPlace {
        QObject* Parent;
        TSuperCalcModule* Document;
    };
    // Pairs each parent with the nearest document above it. The loose object has none, and some
    // places return after a move elsewhere, so an owner remembered from an earlier place would
    // show up as wrong.
    const TPlace places[] = {{folder, inner}, {&outer, &outer}, {&loose, nullptr},
                             {inner, inner},  {folder, inner},  {&outer, &outer}};
    for (const TPlace& place : places) {
        module->setParent(place.Parent);
        EXPECT_EQ(module->GetOwnerSuperCalcModule(), place.Document);
        const uint64_t outerOpened = outer.BracketsOpened();
        const uint64_t innerOpened = inner->BracketsOpened();
        const int32_t outerDepth = outer.GetUpdateCounter();
        // Without a document there is no depth to read, so 0 stands in and the comparison after
        // BeginUpdate is skipped.
        const int32_t depth = place.Document ? place.Document->GetUpdateCounter() : 0;
        module->BeginUpdate();
        if (place.Document) EXPECT_EQ(place.Document->GetUpdateCounter(), depth + 1);
        module->EndUpdate(false, false);
        // A document's bracket opens on the documents it holds, and the outer
        // document counts theirs with its own.
        EXPECT_EQ(outer.BracketsOpened() - outerOpened,
                  place.Document == &outer ? 2u : place.Document ? 1u : 0u);
        // One bracket in either case: directly when the module is under inner, or passed down when
        // it is under outer. Under the loose object nothing arrives.
        EXPECT_EQ(inner->BracketsOpened() - innerOpened, place.Document ? 1u : 0u);
        EXPECT_EQ(outer.GetUpdateCounter(), outerDepth);
    }
    module->setParent(folder);
}

// A module of a held document writes a result again, unchanged, through a
// linked item, or sets a switch to the status it has. Its update bracket
// shows the same whatever the state around it: the holder's bracket open or
// not, a listener to the refreshes of the module's source, that source in a
// bracket of its own, a message container of the module's own outside any
// bracket. The bracket is counted always; a new status is taken.
TEST(CalcDocument, AnUnchangedLinkedResultInAHeldDocumentShowsWhatItsBracketShows) {
    struct TRefreshes {
        int Count = 0;
        void Seen(QObject*) { ++Count; }
    };
    // The first four fields describe the surroundings of the write, the last three what has to be
    // seen afterwards.
    struct TCase {
        bool HolderOpen, Listens, SourceOpen, OwnContainer;
        int Refreshes, AfterLast, ContainerChanges;
    };
    // An open holder keeps the depth above 0, so no closing work is expected; without it the
    // module's bracket is the outermost and AfterLast is 1. A listener hears one refresh unless
    // the source is in a bracket of its own.
    const TCase cases[] = {
        {true, false, false, false, 0, 0, 0}, {true, true, false, false, 1, 0, 0},
        {true, true, true, false, 0, 0, 0},   {true, false, false, true, 0, 0, 1},
        {true, true, false, true, 1, 0, 1},   {false, false, false, false, 0, 1, 0},
        {false, true, false, false, 1, 1, 0},
    };
    // Goes through the table twice, first writing the linked result and then setting the switch.
    // Round 9 of 14, counted from 0, is row 2 by way of the switch.
    for (std::size_t i = 0; i < 2 * std::size(cases); ++i) {
        const bool viaSwitch = i >= std::size(cases);
        const TCase& c = cases[i % std::size(cases)];
        SCOPED_TRACE(::testing::Message()
                     << viaSwitch << c.HolderOpen << c.Listens << c.SourceOpen << c.OwnContainer);
        TPumpDocument outer;
        auto* held = new TPumpDocument(&outer);
        auto* module = new TCalcModule(held);
        TCalcModule elsewhere;
        TOutputParameter result(&elsewhere, qNoUnit);
        auto* linked = new TOutputParameter(module, qNoUnit);
        linked->SetSourceCalcItem(&result);
        auto* choice = new TCalcSwitch(module);
        // Gives the result its value in advance, so that the write under test, again 2 and
        // calculated, changes nothing.
        result.SetValuesParallel(2, isCalculated, result.GetCalcUnitNo(), false);
        TCalcMessageContainer own;
        int changes = 0;
        own.OnChange = [&changes](QObject*) { ++changes; };
        if (c.OwnContainer) {
            own.SetActive(true);
            module->SetCalcMessages(&own);
        }
        TCalcSource source;
        source.SetCalcModule(module);
        TRefreshes refreshes;
        if (c.Listens) source.OnBeforeRefresh()->Add(&refreshes, &TRefreshes::Seen);
        if (c.HolderOpen) outer.BeginUpdate();
        if (c.SourceOpen) source.BeginUpdate();
        // The counters are cleared after the brackets are open, so that setting up the
        // surroundings is not counted. The change count and the two bracket readings below follow
        // for the same reason.
        outer.Forget();
        held->Forget();
        changes = 0;
        const uint64_t opened = held->BracketsOpened();
        const uint64_t outerOpened = outer.BracketsOpened();
        if (viaSwitch)
            choice->SetSwitchStatus(choice->GetSwitchStatus());
        else
            linked->SetValuesParallel(2, isCalculated, linked->GetCalcUnitNo(), false);
        // The write changes nothing, yet its bracket is counted once on the held document and once
        // on the holder, which adds the brackets of what it holds.
        EXPECT_EQ(held->BracketsOpened() - opened, 1u);
        EXPECT_EQ(outer.BracketsOpened() - outerOpened, 1u);
        EXPECT_EQ(refreshes.Count, c.Refreshes);
        EXPECT_EQ(held->Main()->AfterLastCalculations, c.AfterLast);
        EXPECT_EQ(held->HistoryRecords, c.AfterLast);
        EXPECT_EQ(outer.Main()->AfterLastCalculations, 0);
        EXPECT_EQ(changes, c.ContainerChanges);
        EXPECT_EQ(result.GetValue(), 2);
        EXPECT_EQ(source.GetIsUpdating(), c.SourceOpen);
        // The counterpart to the unchanged write: a different status must still get through in the
        // same surroundings.
        choice->SetChecked(true);
        EXPECT_TRUE(choice->GetChecked());
        // Open brackets are closed from the inside out, and then the links are cut. The source,
        // the result and the container are locals destroyed before the outer document, whose
        // module would otherwise keep pointing at them.
        if (c.SourceOpen) source.EndUpdate(false);
        if (c.HolderOpen) outer.EndUpdate(false, false);
        source.SetCalcModule(nullptr);
        linked->SetSourceCalcItem(nullptr);
        module->SetCalcMessages(nullptr);
    }
}

// A source that shows the document on screen hears a cycle once, after it:
// each item once, the calculation once, and its fields are current before
// the closing work of the cycle.
TEST(CalcDocument, AScreenSourceHearsACycleOnceAfterItsCalculation) {
    ActivePump pump;
    TPumpDocument& document = pump.document;
    TCalcSource screen;
    screen.SetLinkedCalcModule(&document);
    // From here on the document holds this source while a cycle runs and releases it when the
    // calculation is done.
    document.AddScreenSource(&screen);
    TFieldCalcLink power;
    power.SetCalcSource(&screen);
    power.SetCalcItemName(QStringLiteral("Power"));
    int shown = 0;
    QString powerShown;
    // Copies the text at the moment the field is told, so a notice that came before the
    // calculation would show the old value.
    power.OnDataChange = [&](QObject*) {
        ++shown;
        powerShown = document.Power()->GetText();
    };
    int before = 0, after = 0;
    screen.OnBeforeCalculate = [&](QObject*) { ++before; };
    screen.OnAfterCalculate = [&](QObject*) {
        ++after;
        EXPECT_FALSE(screen.GetIsUpdating()) << "told once the cycle is over";
    };
    QString shownAtClose;
    // Records what the field showed when the closing work began. A 42 here after Flow became 21
    // proves that the field was brought up to date first.
    document.Main()->OnAfterLastCalculate = [&] { shownAtClose = powerShown; };

    // A change of its own, outside a bracket.
    document.Flow()->SetText(QStringLiteral("21"));
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(shownAtClose, QStringLiteral("42"));

    // Several changes in one bracket: nothing while it lasts, then once.
    document.BeginSetValues();
    document.Flow()->SetText(QStringLiteral("1"));
    document.Flow()->SetText(QStringLiteral("5"));
    document.EndSetValues();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(powerShown, QStringLiteral("10"));
    EXPECT_EQ(shownAtClose, QStringLiteral("10"));
    EXPECT_FALSE(screen.GetIsUpdating());

    // A source taken off while it is held hears what it kept at once.
    document.BeginUpdate();
    // The document is active in this bracket and calculates, but the held source has not heard of
    // it, so the count stays at 2.
    document.Flow()->SetText(QStringLiteral("7"));
    EXPECT_EQ(after, 2);
    // Taking the source off the list must not lose what was kept back: it is told at once, with 14
    // in the field, although the document's bracket is still open.
    document.RemoveScreenSource(&screen);
    EXPECT_FALSE(screen.GetIsUpdating());
    EXPECT_EQ(after, 3);
    EXPECT_EQ(powerShown, QStringLiteral("14"));
    document.EndUpdate(true, false);

    // Off the screen list the source hears every calculation as it happens.
    document.BeginSetValues();
    document.Flow()->SetText(QStringLiteral("8"));
    document.EndSetValues();
    EXPECT_EQ(after, 4);
    EXPECT_EQ(powerShown, QStringLiteral("16"));
}

// A document that goes while it holds its screen source leaves the source
// outside any bracket; a source that goes first is forgotten.
TEST(CalcDocument, AScreenSourceOutlivesOrPrecedesItsDocument) {
    // Declared outside the block, so it outlives the document that holds it.
    TCalcSource screen;
    const Qt::CursorShape before = CompCalcLink::ScreenCursor();
    {
        ActivePump pump;
        pump.document.AddScreenSource(&screen);
        // Left open on purpose, so the document is destroyed in the middle of its cycle and has to
        // release both the source and the cursor itself.
        pump.document.BeginUpdate();
        EXPECT_TRUE(screen.GetIsUpdating());
        EXPECT_EQ(CompCalcLink::ScreenCursor(), Qt::WaitCursor);
    }
    EXPECT_FALSE(screen.GetIsUpdating());
    // Closed inside its cycle, the document takes its hourglass with it.
    EXPECT_EQ(CompCalcLink::ScreenCursor(), before);

    ActivePump pump;
    {
        // The reverse order: this source is destroyed while still on the document's list.
        TCalcSource gone;
        pump.document.AddScreenSource(&gone);
    }
    // Runs a full cycle after the source has gone. The document would reach for a destroyed object
    // here if it had kept it; instead Flow at 3 gives Power 6 and the depth returns to 0.
    pump.document.Flow()->SetText(QStringLiteral("3"));
    EXPECT_EQ(pump.document.Power()->GetText(), QStringLiteral("6"));
    EXPECT_EQ(pump.document.OwnUpdateCounter(), 0);
}
