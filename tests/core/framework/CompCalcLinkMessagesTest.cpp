/*
 * Checks how calculation messages are filed, ordered, merged, counted, worded and removed. Modules
 * and items are attached to a container; a message goes in through the container itself or through
 * a module's CreateMessage, and the tests read the list back by index and compare it with what
 * items and modules report about themselves. Many checks rest on the list order, so index 0 is the
 * most severe message, not the first one posted. BeginUpdate and EndUpdate bracket a calculation;
 * the outermost close brings the order by module and the notice to controls. Two cases drive fixed
 * random sequences against a plain walk through the list.
 */
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLink.h"
#include "core/windows/dmMessages.h"

#include <gtest/gtest.h>

#include <QReadWriteLock>
#include <memory>
#include <random>
#include <vector>

namespace {

using CompCalcLink::cEssential;
using CompCalcLink::cNegligible;
using CompCalcLink::cNormal;

// A step module reporting to a container, with two items.
struct MessageBench {
    // The captions decide what placeholders yield: first has both a short and a full caption,
    // second only a full one, and third gets neither here, so a test can give it its own.
    MessageBench() {
        module.SetCalcMessages(&container);
        first.SetShortCaption(QStringLiteral("p1"));
        first.SetCaption(QStringLiteral("Eingangsdruck"));
        second.SetCaption(QStringLiteral("Ausgangsdruck"));
    }
    // Goes straight to the container, not through module.CreateMessage, so class, number and
    // importance are exactly those passed in. The message is filed under module with Item as its
    // only item and no format arguments. Calls that leave Text out share one text, so such
    // messages differ only in the other values.
    void Post(TCalcMessageClass Class, int32_t No, int8_t Importance, TCalcItem* Item,
              const QString& Text = QStringLiteral("Text")) {
        TCalcItem* const items[] = {Item};
        container.CreateMessage(Class, No, Importance, {}, items, &module, Text, -1, -1);
    }

    // Members are destroyed in reverse order: the items first, then the module, the container
    // last. Keep the container ahead of the rest, so that whatever the items and the module still
    // tell it on their way out finds it alive.
    TCalcMessageContainer container;
    TCalcModule module;
    TCalcParameter first{&module, qPressureBar};
    TCalcParameter second{&module, qPressureBar};
    tCalcString third{&module};
};

// A control that shows nothing: it keeps the last values the container handed it and counts the
// calls, so a test can tell an immediate refresh from one at the end of a calculation.
class TRecordingMessager : public ICalcMessager {
public:
    void SetMessageContainer(TCalcMessageContainer* Value) override { Container = Value; }
    void SetHiddenMessages(tsCalcMessageTypes Value) override { Hidden = Value; }
    // Counted apart from AfterCalculate: Refresh(true) on the container arrives here, while
    // activating it or closing the outermost bracket arrives there.
    void RefreshMessages() override { ++Refreshes; }
    void AfterCalculate() override { ++DelayedRefreshes; }
    void SetSmartHideHints(bool) override { ++SmartHides; }

    // Not owned. The container sets it when the messager is added and sets it back to null when
    // the messager is removed.
    TCalcMessageContainer* Container = nullptr;
    tsCalcMessageTypes Hidden;
    int Refreshes = 0;
    int DelayedRefreshes = 0;
    int SmartHides = 0;
};

// Posted outside any bracket and all from one module, so this is the order that insertion alone
// gives. Error 3 leads although it is negligible, because kind outranks importance; of the two
// normal warnings, 6 came after 5 and stands before it.
TEST(CalcMessageContainer, KeepsMessagesOrderedByKindThenImportance) {
    MessageBench bench;
    bench.Post(tCalcHint::ClassType(), 1, cNormal, &bench.first);
    bench.Post(tCalcWarning::ClassType(), 2, cNegligible, &bench.first);
    bench.Post(tceCalculationError::ClassType(), 3, cNegligible, &bench.second);
    bench.Post(tCalcWarning::ClassType(), 4, cEssential, &bench.second);
    bench.Post(tCalcWarning::ClassType(), 5, cNormal, &bench.third);
    bench.Post(tCalcWarning::ClassType(), 6, cNormal, &bench.first);

    std::vector<int32_t> order;
    for (int32_t i = 0; i < bench.container.GetMessageCount(); ++i)
        order.push_back(bench.container.GetMessageItem(i)->GetNo());
    // Errors before warnings before hints; among warnings 10, 0, -10, and a
    // new message before an older one of equal kind and importance.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 4, 6, 5, 2, 1}));
    // Six messages have the indices 0 to 5; the index just past the end gives null instead of
    // failing.
    EXPECT_EQ(bench.container.GetMessageItem(6), nullptr);
    EXPECT_EQ(bench.container.GetErrorCount(), 1);
    // Counting by class takes in derived classes, so the base class counts all six, while the
    // warning count below takes 2, 4, 5 and 6 and leaves out the error and the hint.
    EXPECT_EQ(bench.container.GetTypedMessageCount(TCalcMessage::ClassType()), 6);
    EXPECT_EQ(bench.module.GetWarningCount(), 4);
}

// When the outermost bracket closes, the messages of one kind and importance
// stand in the order of the modules that made them, within a module in their
// own order: the list follows from what the modules found, not from which of
// them calculated last.
TEST(CalcMessageContainer, AtTheEndOfACycleEqualKindsGoByTheModulesPlace) {
    // The document owns both modules, and the order in which they are created under it is their
    // place: upstream before downstream. Being declared first, it is destroyed after the items and
    // the container.
    QObject document;
    TCalcMessageContainer container;
    auto* upstream = new TCalcModule(&document);
    auto* downstream = new TCalcModule(&document);
    upstream->SetCalcMessages(&container);
    downstream->SetCalcMessages(&container);
    TCalcParameter a{upstream, qPressureBar};
    TCalcParameter b{downstream, qPressureBar};
    // The item is passed apart from the module, and the posts below cross them: upstream also
    // reports on b, downstream also on a. The order therefore has to follow the module that made
    // the message, not the owner of the item.
    const auto post = [&](TCalcModule* Module, TCalcItem* Item, int32_t No, int8_t Importance) {
        TCalcItem* const items[] = {Item};
        container.CreateMessage(tceMissingParameter::ClassType(), No, Importance, {}, items,
                                Module, QStringLiteral("Text"), -1, -1);
    };
    const auto order = [&] {
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < container.GetMessageCount(); ++i)
            numbers.push_back(container.GetMessageItem(i)->GetNo());
        return numbers;
    };
    const auto upstreamPosts = [&] {
        post(upstream, &a, 1, cNormal);
        post(upstream, &b, 2, cNormal);
    };
    // Two cycles that calculate the modules in turns.
    for (const bool upstreamFirst : {true, false}) {
        // The second cycle posts the same numbers for the same modules and items, so messages left
        // from the first would merge with them and blur the order under test.
        container.RemoveAllMessages();
        container.BeginUpdate();
        if (upstreamFirst) upstreamPosts();
        post(downstream, &b, 3, cNormal);
        if (!upstreamFirst) upstreamPosts();
        post(downstream, &a, 4, cEssential);
        // This close sorts by module. With upstreamFirst the posts are 1, 2, 3, 4, and insertion
        // alone would leave 4, 3, 2, 1; the sort moves 3 behind upstream's pair. In the other
        // cycle the posts are 3, 1, 2, 4, and insertion already gives 4, 2, 1, 3, which the sort
        // must keep.
        container.EndUpdate(false);
        // The more important first; then the upstream module's (its own
        // newest first) before the downstream one's.
        EXPECT_EQ(order(), (std::vector<int32_t>{4, 2, 1, 3})) << upstreamFirst;
    }
}

// The place of a module is its path through its owners: a module owned by
// another stands after it and before the owner's next sibling; a module of
// another container stands after all; kinds and importances still come first;
// a module that moved stands where it is now.
TEST(CalcMessageContainer, EqualKindsGoByTheModulesPathAndForeignModulesLast) {
    QObject document;
    TCalcMessageContainer container;
    TCalcMessageContainer elsewhere;
    auto* first = new TCalcModule(&document);
    auto* second = new TCalcModule(&document);
    // Created after second but owned by first, so its path runs through first and places it ahead
    // of second; creation order alone would put it behind.
    auto* inner = new TCalcModule(first);
    auto* foreign = new TCalcModule(&document);
    for (TCalcModule* module : {first, second, inner})
        module->SetCalcMessages(&container);
    // Reports to another container, yet messages naming it are still posted to the first one
    // below. That is what makes it foreign there.
    foreign->SetCalcMessages(&elsewhere);
    TCalcParameter item{first, qPressureBar};
    const auto post = [&](TCalcMessageClass Class, TCalcModule* Module, int32_t No) {
        TCalcItem* const items[] = {&item};
        container.CreateMessage(Class, No, cNormal, {}, items, Module, QStringLiteral("Text"), -1,
                                -1);
    };
    // Missing inputs of every module, in no order of theirs.
    const auto postMissing = [&] {
        // second posts both first and last, so its two messages arrive apart and must end up side
        // by side, the newer 5 before 1.
        post(tceMissingParameter::ClassType(), second, 1);
        post(tceMissingParameter::ClassType(), foreign, 2);
        post(tceMissingParameter::ClassType(), inner, 3);
        post(tceMissingParameter::ClassType(), first, 4);
        post(tceMissingParameter::ClassType(), second, 5);
    };
    const auto order = [&] {
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < container.GetMessageCount(); ++i)
            numbers.push_back(container.GetMessageItem(i)->GetNo());
        return numbers;
    };
    for (int round = 0; round < 2; ++round) {
        container.RemoveAllMessages();
        container.BeginUpdate();
        postMissing();
        post(tCalcHint::ClassType(), first, 7);
        post(tceCalculationError::ClassType(), foreign, 6);
        container.EndUpdate(false);
        // Kind goes ahead of place: error 6 leads although its module is foreign, and hint 7 comes
        // last although its module is first. Between them stand first (4), inner (3), second (5,
        // 1) and foreign (2).
        EXPECT_EQ(order(), (std::vector<int32_t>{6, 4, 3, 5, 1, 2, 7})) << round;
    }
    // A module that moves takes its messages along: after the second module
    // now, with the module it owns.
    first->setParent(nullptr);
    // Qt appends a reparented child at the end, so the document now holds second, foreign, first.
    // Message 2 still comes last although foreign now stands before first: belonging to another
    // container outweighs the place.
    first->setParent(&document);
    container.RemoveAllMessages();
    container.BeginUpdate();
    postMissing();
    container.EndUpdate(false);
    EXPECT_EQ(order(), (std::vector<int32_t>{5, 1, 4, 3, 2}));
}

// Two messages are the same when number, module and item agree. The second message numbered 8 is
// both more severe and more important than the one it meets, so the merged message takes both from
// it, and moving up to warning puts it ahead of hint 7 at index 0.
TEST(CalcMessageContainer, EqualMessagesMergeIntoTheMoreSevereAndMoreImportant) {
    MessageBench bench;
    bench.Post(tCalcHint::ClassType(), 7, cNormal, &bench.second);
    bench.Post(tCalcHint::ClassType(), 8, cNegligible, &bench.first);
    bench.Post(tCalcWarning::ClassType(), 8, cEssential, &bench.first);
    ASSERT_EQ(bench.container.GetMessageCount(), 2);
    const TCalcMessage* merged = bench.container.GetMessageItem(0);
    EXPECT_EQ(merged->GetNo(), 8);
    EXPECT_EQ(merged->GetMessageType(), cmWarning);
    EXPECT_EQ(merged->GetImportance(), cEssential);
    // A merge must not raise the item's count: two posts, one message, count 1.
    EXPECT_EQ(bench.first.GetXTroubleMaker(), 1);

    // Another number, module or item is another message.
    bench.Post(tCalcHint::ClassType(), 9, cNormal, &bench.first);
    // Same number and item as the merged message but another module, so it stays separate. The
    // item's count spans modules: 8 and 9 from the bench module and 8 from this one make 3, and
    // hint 7 on second brings the list to 4.
    TCalcModule other;
    other.SetCalcMessages(&bench.container);
    TCalcItem* const items[] = {&bench.first};
    bench.container.CreateMessage(tCalcHint::ClassType(), 8, cNormal, {}, items, &other,
                                  QStringLiteral("x"), -1, -1);
    EXPECT_EQ(bench.container.GetMessageCount(), 4);
    EXPECT_EQ(bench.first.GetXTroubleMaker(), 3);
}

// Disabling an item takes its own messages away, also when it was disabled
// already; enabling leaves them, and another item keeps its own.
TEST(CalcMessageContainer, DisablingAnItemRemovesItsMessagesAlsoWhenItWasDisabled) {
    // Before is the state in which the item gets its message, Set the state asked for afterwards,
    // Left the number of its own messages that remain. Left follows Set alone, whatever Before
    // was.
    struct Case {
        bool Before, Set;
        int32_t Left;
    };
    for (const Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, false, 0},
                         Case{false, true, 1}}) {
        MessageBench bench;
        bench.first.SetEnabled(c.Before);
        // A disabled item still receives a message posted straight to the container, so the cases
        // that start disabled have something to remove.
        bench.Post(tCalcWarning::ClassType(), 1, cNormal, &bench.first);
        bench.Post(tCalcWarning::ClassType(), 2, cNormal, &bench.second);
        ASSERT_TRUE(bench.first.GetTroubleMaker());
        bench.first.SetEnabled(c.Set);
        EXPECT_EQ(bench.first.GetXTroubleMaker(), c.Left) << c.Before << c.Set;
        // The fixed 1 is the message on second, which must outlast every case.
        EXPECT_EQ(bench.container.GetMessageCount(), 1 + c.Left) << c.Before << c.Set;
        EXPECT_EQ(bench.second.GetXTroubleMaker(), 1);
    }
}

// An item may carry several messages but reports one kind. The calculation error stays in the list
// when the fatal warning arrives, and the fatal warning still decides; an item without messages
// reports cmNoError.
TEST(CalcMessageContainer, FatalWarningDecidesTheKindOfItsItem) {
    MessageBench bench;
    EXPECT_EQ(bench.container.GetMessageTypeOf(&bench.first), cmNoError);
    bench.Post(tceCalculationError::ClassType(), 1, cNormal, &bench.first);
    EXPECT_EQ(bench.container.GetMessageTypeOf(&bench.first), cmCalculationError);
    bench.Post(tCalcFatalWarning::ClassType(), 2, cNormal, &bench.first);
    EXPECT_EQ(bench.container.GetMessageTypeOf(&bench.first), cmFatalWarning);
    // Asking the item itself must give the same answer as asking the container.
    EXPECT_EQ(bench.first.GetTroubleType(), cmFatalWarning);
    bench.Post(tCalcHint::ClassType(), 3, cNormal, &bench.second);
    EXPECT_EQ(bench.container.GetMessageTypeOf(&bench.second), cmHint);
}

TEST(CalcMessage, PlaceholdersNameTheItemsOfTheMessage) {
    MessageBench bench;
    // Entered with a decimal comma, but the value placeholder below yields it with a point and its
    // unit.
    bench.first.SetText(QStringLiteral("2,5"));
    // § asks for the short caption, & for the full one, $ for the value with its unit and ~ for
    // both captions. The digits after a sign are read as one number: §01 means item 1, not item 0
    // followed by a 1. A sign without digits becomes a question mark and the text after it stays.
    struct {
        const char16_t* Raw;
        const char16_t* Resolved;
    } const cases[] = {
        {u"§1 zu gross", u"Ausgangsdruck zu gross"}, // no short caption: the caption
        {u"§0 und &0", u"p1 und Eingangsdruck"},
        {u"$0!", u"2.5 bar(a)!"},
        {u"~0", u"Eingangsdruck - p1"},
        {u"Ende §", u"Ende ?"},
        {u"§x", u"?x"},
        {u"[§2]", u"[]"}, // beyond the items: nothing
        {u"§01§0", u"Ausgangsdruckp1"},
    };
    for (const auto& c : cases) {
        // Each case uses the same number, module and item, so without emptying the list the new
        // message would merge with the previous case's and the text checked might not be its own.
        bench.container.RemoveAllMessages();
        TCalcItem* const items[] = {&bench.first, &bench.second};
        bench.container.CreateMessage(tCalcHint::ClassType(), 1, cNormal, {}, items, &bench.module,
                                      QString::fromUtf16(c.Raw), -1, -1);
        ASSERT_EQ(bench.container.GetMessageCount(), 1);
        EXPECT_EQ(bench.container.GetMessageItem(0)->GetMessageText(),
                  QString::fromUtf16(c.Resolved))
            << QString::fromUtf16(c.Raw).toStdString();
    }
}

// Placeholders are resolved in a single pass. The caption put in for §0 contains §0 itself; a
// second pass would insert the caption into itself.
TEST(CalcMessage, InsertedCaptionIsNotResolvedAgain) {
    MessageBench bench;
    bench.third.SetShortCaption(QStringLiteral("§0 $0"));
    bench.Post(tCalcHint::ClassType(), 1, cNormal, &bench.third, QStringLiteral("[§0]"));
    EXPECT_EQ(bench.container.GetMessageItem(0)->GetMessageText(), QStringLiteral("[§0 $0]"));
}

TEST(CalcMessage, ResolvedTextFollowsTheRawText) {
    MessageBench bench;
    bench.Post(tCalcHint::ClassType(), 1, cNormal, &bench.first, QStringLiteral("§0"));
    TCalcMessage* message = bench.container.GetMessageItem(0);
    // Reading the text before changing it matters: if the message keeps a resolved text, it has to
    // drop it when the raw text is set, or the second reading would still give p1.
    EXPECT_EQ(message->GetMessageText(), QStringLiteral("p1"));
    message->SetRawMessage(QStringLiteral("&0"));
    EXPECT_EQ(message->GetMessageText(), QStringLiteral("Eingangsdruck"));
}

TEST(CalcMessageContainer, CatalogueGivesClassTextAndHelpByNumber) {
    MessageBench bench;
    {
        // The catalogue is guarded by a lock, so the entry is appended under the write lock. The
        // block ends the lock's life before any message is created; keep it that short.
        QWriteLocker lock(&dmMessages::ThreadSyncMessages());
        dmMessages::DataModuleMessages()->Append(
            {5001, 0, 7, QStringLiteral("§0 muss zwischen %s und %s liegen"), cmFatalWarning, 42});
    }
    TCalcItem* const items[] = {&bench.first};
    // The format arguments fill %s and the placeholder is resolved from the item, so the entry's
    // text becomes "p1 muss zwischen 1 und 2 liegen". Kind, help context and module number come
    // from the entry, not from the call.
    bench.module.CreateMessage(5001, items, {QStringLiteral("1"), QStringLiteral("2")}, cNormal);
    bench.module.CreateMessage(4711, items, cNormal);
    ASSERT_EQ(bench.container.GetMessageCount(), 2);
    // The unknown message is an error: it comes first.
    const TCalcMessage* known = bench.container.GetMessageItem(1);
    EXPECT_TRUE(known->InheritsFrom(tCalcWarning::ClassType()));
    EXPECT_EQ(known->GetMessageType(), cmFatalWarning);
    EXPECT_EQ(known->GetMessageText(), QStringLiteral("p1 muss zwischen 1 und 2 liegen"));
    EXPECT_EQ(known->GetHelpContext(), 42);
    // The module number is the catalogue's; the module object that made the message is a separate
    // value, checked next.
    EXPECT_EQ(known->GetModuleNo(), 7);
    EXPECT_EQ(known->GetCalcModule(), &bench.module);
    const TCalcMessage* unknown = bench.container.GetMessageItem(0);
    // Compares the exact class, not descent: a number missing from the catalogue gives a plain
    // TCalcMessage, whose kind is calculation error, with -1 for help context and module number.
    EXPECT_EQ(unknown->GetClass(), TCalcMessage::ClassType());
    EXPECT_EQ(unknown->GetMessageText(),
              QStringLiteral("<<< Die Meldung Nr. 4711 ist unbekannt >>>"));
    EXPECT_EQ(unknown->GetHelpContext(), -1);
    EXPECT_EQ(unknown->GetModuleNo(), -1);
}

TEST(CalcMessageContainer, TextThatDoesNotFitItsArgumentsStaysUnformatted) {
    MessageBench bench;
    TCalcItem* const items[] = {&bench.first};
    // One string argument meets %d and %s: the first does not suit it and the second has none
    // left. The message is still created, with its raw text untouched, so a bad text does not cost
    // the user the message.
    bench.container.CreateMessage(tCalcHint::ClassType(), 1, cNormal, {QStringLiteral("a")}, items,
                                  &bench.module, QStringLiteral("%d von %s"), -1, -1);
    EXPECT_EQ(bench.container.GetMessageItem(0)->GetRawMessage(), QStringLiteral("%d von %s"));
}

TEST(CalcMessageContainer, InvisibleItemGetsNoCatalogueMessage) {
    MessageBench bench;
    // The invisible item is the only one in the list, so nothing is left that could carry the
    // message.
    bench.first.SetDetailLevel(dlInvisible);
    TCalcItem* const items[] = {&bench.first};
    bench.module.CreateMessage(101, items, cNormal);
    EXPECT_EQ(bench.container.GetMessageCount(), 0);
}

TEST(CalcMessageContainer, AHiddenLeadingItemHandsItsMessageToTheFirstItemOnShow) {
    // A message whose first item was hidden was lost although its second item
    // was on show.
    MessageBench bench;
    bench.first.SetDetailLevel(dlInvisible);
    TCalcItem* const items[] = {&bench.first, &bench.second};
    bench.module.CreateMessage(101, items, cNormal);
    ASSERT_EQ(bench.container.GetMessageCount(), 1);
    const TCalcMessage* message = bench.container.GetMessageItem(0);
    // The item that carries a message need not be the front of its item list. Placeholder numbers
    // count through the whole list, hidden items included, so code must not take the two for the
    // same.
    EXPECT_EQ(message->GetCalcItem(), &bench.second);
    // The text still names the items in their order.
    EXPECT_EQ(message->GetCalcItems().front(), &bench.first);

    // With no item on show the message is not created.
    bench.container.RemoveAllMessages();
    bench.second.SetDetailLevel(dlInvisible);
    bench.module.CreateMessage(101, items, cNormal);
    EXPECT_EQ(bench.container.GetMessageCount(), 0);
}

TEST(CalcMessageContainer, MessageGoesToTheShownItemOfAChain) {
    TCalcMessageContainer container;
    TMainCalcModule main;
    TCalcModule step;
    main.SetCalcMessages(&container);
    step.SetCalcMessages(&container);
    TCalcParameter source(&step, qPressureBar);
    TCalcParameter shown(&main, qPressureBar);
    // Links shown to source, so both belong to one chain. Being in use in a main module makes
    // shown the item that carries messages about source, while the message keeps step as its
    // module.
    shown.SetSourceCalcItem(&source);
    shown.SetXTimesInUse(1);
    TCalcItem* const items[] = {&source};
    step.CreateMessage(tCalcHint::ClassType(), 1, QStringLiteral("x"), items, cNormal);
    ASSERT_EQ(container.GetMessageCount(), 1);
    EXPECT_EQ(container.GetMessageItem(0)->GetCalcItem(), &shown);
    EXPECT_EQ(container.GetMessageItem(0)->GetCalcModule(), &step);

    // An item in use outside a main module is its own main item; a missing
    // leading item gives no message.
    TCalcModule other;
    other.SetCalcMessages(&container);
    TCalcParameter inner(&other, qPressureBar);
    inner.SetXTimesInUse(1);
    TCalcItem* const own[] = {&inner};
    other.CreateMessage(tCalcHint::ClassType(), 2, QStringLiteral("y"), own, cNormal);
    ASSERT_EQ(container.GetMessageCount(), 2);
    // Both messages are normal hints, so the newer one, number 2, stands at index 0.
    EXPECT_EQ(container.GetMessageItem(0)->GetCalcItem(), &inner);
    TCalcItem* const none[] = {nullptr};
    other.CreateMessage(tCalcHint::ClassType(), 3, QStringLiteral("z"), none, cNormal);
    EXPECT_EQ(container.GetMessageCount(), 2);
}

TEST(CalcMessageContainer, RemovingMessagesOfAnItemReachesOtherModulesAndItsChain) {
    MessageBench bench;
    TCalcModule other;
    other.SetCalcMessages(&bench.container);
    TCalcParameter target(&other, qPressureBar);
    // Puts target into the chain whose root is first. Messages 1 and 2 then lie on the root, from
    // two modules, and 3 lies on the target.
    target.SetSourceCalcItem(&bench.first);
    TCalcItem* const items[] = {&bench.first};
    TCalcItem* const targets[] = {&target};
    bench.container.CreateMessage(tCalcHint::ClassType(), 1, cNormal, {}, items, &bench.module,
                                  QStringLiteral("a"), -1, -1);
    bench.container.CreateMessage(tCalcHint::ClassType(), 2, cNormal, {}, items, &other,
                                  QStringLiteral("b"), -1, -1);
    bench.container.CreateMessage(tCalcHint::ClassType(), 3, cNormal, {}, targets, &other,
                                  QStringLiteral("c"), -1, -1);
    bench.Post(tCalcHint::ClassType(), 4, cNormal, &bench.second);
    ASSERT_EQ(bench.container.GetMessageCount(), 4);

    // With a number given, only that number goes. Message 2 was made by the other module although
    // the bench module is passed, so for an item the module argument does not narrow the removal.
    bench.container.RemoveMessagesOf(&bench.module, &bench.first, 2);
    EXPECT_EQ(bench.container.GetMessageCount(), 3);
    // -1 stands for every number: 1 goes, and 3 with it because its item has the same root. Only
    // the message on second remains.
    bench.container.RemoveMessagesOf(&bench.module, &bench.first, -1);
    ASSERT_EQ(bench.container.GetMessageCount(), 1);
    EXPECT_EQ(bench.container.GetMessageItem(0)->GetNo(), 4);
    EXPECT_EQ(bench.first.GetXTroubleMaker(), 0);
    EXPECT_FALSE(bench.first.GetTroubleMaker());
}

TEST(CalcMessageContainer, MessagesOfOneItemAreJoinedOnce) {
    MessageBench bench;
    bench.Post(tCalcHint::ClassType(), 1, cNormal, &bench.first, QStringLiteral("eins"));
    bench.Post(tCalcHint::ClassType(), 2, cNormal, &bench.first, QStringLiteral("eins"));
    bench.Post(tCalcWarning::ClassType(), 3, cNormal, &bench.first, QStringLiteral("zwei"));
    bench.Post(tCalcWarning::ClassType(), 4, cNormal, &bench.second, QStringLiteral("drei"));
    // The texts come in list order, so the later warning precedes the hints, joined by a carriage
    // return. The two hints have the same text, which appears once; the text on second stays out.
    EXPECT_EQ(bench.container.GetMessageOf(&bench.first), QStringLiteral("zwei\reins"));
    EXPECT_EQ(bench.first.GetCalcMessage(), QStringLiteral("zwei\reins"));
}

TEST(CalcMessageContainer, ControlsAreToldOnlyWhenActiveAndOutsideBrackets) {
    MessageBench bench;
    TRecordingMessager messager;
    int changes = 0;
    bench.container.OnChange = [&](QObject*) { ++changes; };
    // Adding a messager hands it the container at once, even while the container is inactive.
    bench.container.AddCalcMessager(&messager);
    EXPECT_EQ(messager.Container, &bench.container);

    bench.container.BeginUpdate();
    // The container is not active yet, so even the outermost close tells nobody, although it asks
    // for a refresh.
    bench.container.EndUpdate(true);
    EXPECT_EQ(messager.DelayedRefreshes, 0);
    EXPECT_EQ(changes, 0);

    // Activating counts as a change of its own: one delayed refresh and one OnChange call.
    bench.container.SetActive(true);
    EXPECT_EQ(messager.DelayedRefreshes, 1);
    bench.container.BeginUpdate();
    bench.container.BeginUpdate();
    // Closes the inner bracket only; the controls hear of it when the outer one closes, once for
    // both.
    bench.container.EndUpdate(true);
    EXPECT_EQ(messager.DelayedRefreshes, 1);
    bench.container.EndUpdate(true);
    EXPECT_EQ(messager.DelayedRefreshes, 2);
    bench.container.Refresh(true);
    EXPECT_EQ(messager.Refreshes, 1);
    // Three changes: the activation, the outermost close and the explicit refresh. The inner close
    // and the bracket before activation add none.
    EXPECT_EQ(changes, 3);

    bench.container.SetHiddenMessages({cmHint, cmNoLink});
    EXPECT_TRUE(messager.Hidden.Contains(cmHint));
    bench.container.Invalidate();
    EXPECT_EQ(messager.SmartHides, 1);
    // messager is destroyed before bench, so it is taken out here and the container keeps no
    // pointer to it.
    bench.container.RemoveCalcMessager(&messager);
    EXPECT_EQ(messager.Container, nullptr);
}

TEST(CalcMessageContainer, DetachedModuleTakesItsMessagesAlong) {
    MessageBench bench;
    TCalcModule other;
    other.SetCalcMessages(&bench.container);
    bench.Post(tCalcHint::ClassType(), 1, cNormal, &bench.first);
    TCalcItem* const items[] = {&bench.second};
    other.CreateMessage(tCalcHint::ClassType(), 2, QStringLiteral("b"), items, cNormal);
    // What goes is decided by the module that made a message. Message 2 lies on an item of the
    // detached module but was made by the other one, so it stays.
    bench.container.RemoveCalcModule(&bench.module);
    EXPECT_EQ(bench.module.GetCalcMessages(), nullptr);
    ASSERT_EQ(bench.container.GetMessageCount(), 1);
    EXPECT_EQ(bench.container.GetMessageItem(0)->GetCalcModule(), &other);
}

TEST(CalcMessageContainer, DestroyedItemLeavesNoMessageNamingIt) {
    MessageBench bench;
    auto* doomed = new tCalcString(&bench.module);
    // doomed is second in this message, which first carries, and is the carrier of the next one.
    // Only the message it carries goes with it.
    TCalcItem* const items[] = {&bench.first, doomed};
    bench.container.CreateMessage(tCalcHint::ClassType(), 1, cNormal, {}, items, &bench.module,
                                  QStringLiteral("§0/§1"), -1, -1);
    bench.Post(tCalcHint::ClassType(), 2, cNormal, doomed);
    bench.module.AddCalcItem(doomed);
    delete doomed;
    ASSERT_EQ(bench.container.GetMessageCount(), 1);
    // The text is read only after the deletion: the place of the destroyed item yields nothing,
    // and the rest of the message stays readable.
    EXPECT_EQ(bench.container.GetMessageItem(0)->GetMessageText(), QStringLiteral("p1/"));
}

// Fixes the kind and wording that belong to each class. Out of bounds and calculation error are
// different kinds with the same text, so the text cannot serve to tell kinds apart.
TEST(CalcMessage, TypeTextsAndClasses) {
    const struct {
        TCalcMessageClass Class;
        tCalcMessageType Kind;
        const char* Text;
    } cases[] = {
        {TCalcMessage::ClassType(), cmCalculationError, "Fehler"},
        {tceOutOfBounds::ClassType(), cmOutOfBounds, "Fehler"},
        {tCalcFatalWarning::ClassType(), cmFatalWarning, "Alarm"},
        {tceMissingParameter::ClassType(), cmMissingParameter, "Fehlende Eingabe"},
        {tCalcHint::ClassType(), cmHint, "Hinweis"},
        {tCalcCorrect::ClassType(), cmCorrect, "Korrekt"},
    };
    for (const auto& c : cases) {
        // Each object is made through its class reference and belongs to the caller, hence the
        // unique_ptr. No number has been set, so it reads -1.
        std::unique_ptr<TCalcMessage> message(c.Class->Create());
        EXPECT_EQ(message->GetMessageType(), c.Kind) << c.Text;
        EXPECT_EQ(message->GetTypeText(), QLatin1String(c.Text));
        EXPECT_EQ(message->GetNo(), -1);
    }
    EXPECT_TRUE(tceOutOfBounds::ClassType()->InheritsFrom(tCalcError::ClassType()));
    EXPECT_FALSE(tCalcWarning::ClassType()->InheritsFrom(tCalcError::ClassType()));
}

} // namespace

TEST(CalcMessageContainer, EachModulesMessagesAreCountedAndRemovedThroughEveryKindOfChange) {
    // Messages of two modules come, merge, and go by module, by item (from
    // any module) and by number, in a fixed random order; after each step
    // every module's count and removal agree with a walk through the list.
    MessageBench bench;
    TCalcModule other;
    other.SetCalcMessages(&bench.container);
    TCalcParameter own(&other, qPressureBar);
    TCalcModule* const modules[] = {&bench.module, &other};
    TCalcItem* const items[] = {&bench.first, &bench.second, &bench.third, &own};
    // Recounts from the list itself, independently of any count the module reports, so that the
    // two can be compared.
    const auto listed = [&](const TCalcModule* Module) {
        int32_t n = 0;
        for (int32_t i = 0; i < bench.container.GetMessageCount(); ++i)
            if (bench.container.GetMessageItem(i)->GetCalcModule() == Module) ++n;
        return n;
    };
    // The standard fixes the output of mt19937 for a given seed, and the plain remainders below
    // keep the draws equal across libraries, so a failing step can be reproduced.
    std::mt19937 random(20261228);
    for (int step = 0; step < 500; ++step) {
        TCalcModule* module = modules[random() % 2];
        TCalcItem* item = items[random() % 4];
        // Two modules, four items and three numbers give at most 24 distinct messages, so in 500
        // steps many posts meet an existing one and merge.
        const auto no = static_cast<int32_t>(random() % 3);
        // Values 3 to 7 fall to the default, so five steps in eight post and the removals find
        // something to take.
        switch (random() % 8) {
        case 0:
            bench.container.RemoveMessagesOf(module, item, random() % 2 ? no : -1);
            break;
        case 1:
            // Without an item the removal goes by module, limited to one number or, with -1, to
            // none.
            bench.container.RemoveMessagesOf(module, nullptr, random() % 2 ? no : -1);
            break;
        case 2:
            if (random() % 4 == 0) bench.container.RemoveMessagesOfItemsOf(module);
            break;
        default: {
            TCalcItem* const one[] = {item};
            bench.container.CreateMessage(random() % 2 ? tCalcHint::ClassType()
                                                       : tCalcWarning::ClassType(),
                                          no, cNormal, {}, one, module, QStringLiteral("m"), -1,
                                          -1);
            break;
        }
        }
        // Both modules are checked after each step, because a removal by item can take messages
        // from the module that was not chosen.
        for (TCalcModule* m : modules)
            ASSERT_EQ(m->GetMessageCount(), listed(m)) << "step " << step;
    }
    for (TCalcModule* m : modules) {
        bench.container.RemoveMessagesOf(m, nullptr, -1);
        EXPECT_EQ(listed(m), 0);
        EXPECT_EQ(m->GetMessageCount(), 0);
    }
    EXPECT_EQ(bench.container.GetMessageCount(), 0);
}

TEST(CalcMessageContainer, RemovalByItemFollowsTheLinksAsTheyAreNow) {
    // Messages on the items of a chain go by the root of the item asked for,
    // also after items were linked anew, unlinked, or lost their source to
    // its destruction while they had messages. In a fixed random order;
    // after each removal the messages left are those a walk from each
    // message's item to its root leaves, and every module's trouble makers
    // are the main items of its messages.
    MessageBench bench;
    TCalcModule other;
    other.SetCalcMessages(&bench.container);
    TCalcParameter a(&other, qPressureBar), b(&other, qPressureBar), c(&other, qPressureBar);
    // Sources that the test can destroy at will. They are not in items, so they carry no messages
    // and matter only as roots of the items linked to them.
    std::vector<std::unique_ptr<TCalcParameter>> spare;
    TCalcModule* const modules[] = {&bench.module, &other};
    std::vector<TCalcItem*> items{&bench.first, &bench.second, &a, &b, &c};
    // Ends only while the links form no ring, which the guard in case 2 below ensures.
    const auto rootOf = [](const TCalcItem* Item) {
        while (Item->GetSourceCalcItem()) Item = Item->GetSourceCalcItem();
        return Item;
    };
    const auto listed = [&] {
        std::vector<const TCalcMessage*> list;
        for (int32_t i = 0; i < bench.container.GetMessageCount(); ++i)
            list.push_back(bench.container.GetMessageItem(i));
        return list;
    };
    std::mt19937 random(20261229);
    for (int step = 0; step < 2000; ++step) {
        TCalcModule* module = modules[random() % 2];
        TCalcItem* item = items[random() % items.size()];
        const auto no = static_cast<int32_t>(random() % 3);
        switch (random() % 10) {
        case 0:
        case 1: {
            // Works out from the list before the removal what must remain: messages with another
            // number, or with an item of another root. The module drawn plays no part, as removal
            // by item reaches across modules.
            const int32_t only = random() % 2 ? no : -1;
            std::vector<const TCalcMessage*> left;
            for (const TCalcMessage* m : listed())
                if (!m->GetCalcItem() || (only != -1 && m->GetNo() != only) ||
                    rootOf(m->GetCalcItem()) != rootOf(item))
                    left.push_back(m);
            bench.container.RemoveMessagesOf(module, item, only);
            // Compares pointers in order, so the remaining messages must be the same objects in
            // the same sequence.
            ASSERT_EQ(listed(), left) << "step " << step;
            break;
        }
        case 2: {
            // A new source (never one of the item's own targets), or none.
            TCalcItem* source = random() % 3 ? items[random() % items.size()] : nullptr;
            // Walks up from the proposed source and gives it up if the item turns up, also when
            // the two are the same. If b already takes from a, linking a to b would close a ring
            // and rootOf would not end.
            for (const TCalcItem* up = source; up; up = up->GetSourceCalcItem())
                if (up == item) source = nullptr;
            item->SetSourceCalcItem(source);
            break;
        }
        case 3:
            if (random() % 3 == 0) {
                // A source that is destroyed while its targets have messages.
                spare.push_back(std::make_unique<TCalcParameter>(&other, qPressureBar));
                // An item that has a source is always moved to the new one, a root only half the
                // time. The new source has none of its own, so no ring can arise.
                if (rootOf(item) != item || random() % 2) item->SetSourceCalcItem(spare.back().get());
            } else if (!spare.empty()) {
                // Destroys a source that may still have targets; these must then count as roots of
                // their own, which the next removal by item tests.
                spare.erase(spare.begin() + static_cast<std::ptrdiff_t>(random() % spare.size()));
            }
            break;
        default: {
            TCalcItem* const one[] = {item};
            bench.container.CreateMessage(random() % 2 ? tCalcHint::ClassType()
                                                       : tCalcWarning::ClassType(),
                                          no, cNormal, {}, one, module, QStringLiteral("m"), -1,
                                          -1);
            break;
        }
        }
        for (TCalcModule* m : modules) {
            // One entry per message, in list order: an item with two messages of the same module
            // is expected twice.
            std::vector<TCalcItem*> expected, makers;
            for (const TCalcMessage* message : listed())
                if (message->GetCalcModule() == m && message->GetCalcItem())
                    expected.push_back(message->GetCalcItem());
            m->GetTroubleMakers(makers);
            ASSERT_EQ(makers, expected) << "step " << step;
            ASSERT_EQ(m->GetMessageCount(), static_cast<int32_t>(expected.size()));
        }
    }
    // Empties the list while every item named in it still exists; the spare sources and the items
    // are destroyed next, the bench last.
    bench.container.RemoveAllMessages();
}

namespace {

// A value a step module hands a main module is calculated with once a
// module other than a main module takes it from there, in use; the main
// module alone only shows it.
TEST(CalcMessageLinks, AValueIsCalculatedWithOnlyWhereAStepModuleTakesIt) {
    TMainCalcModule main;
    TCalcModule source, consumer;
    TCalcParameter value(&source, qPressureBar);
    TCalcParameter shown(&main, qPressureBar);
    // shown belongs to the main module, so this link alone does not count as a use in a
    // calculation.
    shown.SetSourceCalcItem(&value);
    EXPECT_FALSE(CompCalcLink::CalculatedWith(&value));
    TCalcParameter taken(&consumer, qPressureBar);
    // The chain now runs from value through shown to taken, so the answer for value has to look
    // past the main module's item to what takes from it.
    taken.SetSourceCalcItem(&shown);
    EXPECT_TRUE(CompCalcLink::CalculatedWith(&value));
    EXPECT_TRUE(CompCalcLink::CalculatedWith(&shown));
    // Not in use where it is taken.
    taken.SetUtilized(false);
    EXPECT_FALSE(CompCalcLink::CalculatedWith(&value));
    // Set back first, so that disabling alone accounts for the next result. Being switched off in
    // either way is enough to end the use.
    taken.SetUtilized(true);
    taken.SetEnabled(false);
    EXPECT_FALSE(CompCalcLink::CalculatedWith(&value));
    EXPECT_FALSE(CompCalcLink::CalculatedWith(nullptr));
}

} // namespace
