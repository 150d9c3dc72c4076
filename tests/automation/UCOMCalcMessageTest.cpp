/*
 * Checks how the messages in a calculation container appear through TCOMMessageList and
 * TCOMCalcMessage. Tests put messages into the bench's container, by Post or directly, call
 * Refresh with the module, and then query the list by position, text or number. The last test
 * needs no list: it converts framework types, and the message state of a single item, straight to
 * the exported enumeration.
 */
#include "automation/UCOMCalcMessage.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UCOMCalcMessageTest {

using namespace COMFluvon11_TLB;

namespace {

// A module reporting to a container, with two named items.
struct MessageBench {
    MessageBench() {
        // Refresh gets only the module, so this link is how the list reaches the posted messages.
        module.SetCalcMessages(&container);
        // Both parameters are built alike, so the name is what tells them apart in ParamName.
        first.SetName(QStringLiteral("Pressure"));
        second.SetName(QStringLiteral("Flow"));
    }
    void Post(TCalcMessageClass Class, int32_t No, TCalcItem* Item, const QString& Text) {
        TCalcItem* const items[] = {Item};
        container.CreateMessage(Class, No, CompCalcLink::cNormal, {}, items, &module, Text, -1, -1);
    }

    // Members are destroyed in reverse order, so the parameters go before their module and the
    // module before the container it reports to. Keep this order.
    TCalcMessageContainer container;
    TCalcModule module;
    TCalcParameter first{&module, qPressureBar};
    TCalcParameter second{&module, qPressureBar};
};

// A message the container holds without an item.
class TFreeMessage : public TCalcMessage {
public:
    TFreeMessage(int32_t No, const QString& Text) {
        fNo = No;
        fMessageType = cmWarning;
        SetRawMessage(Text);
    }
};

TEST(COMMessageList, MessagesOfOneTextGiveOneEntryWithTheFirstNumberAndItem) {
    MessageBench bench;
    bench.Post(tCalcWarning::ClassType(), 11, &bench.first, QStringLiteral("Zu hoch"));
    bench.Post(tCalcWarning::ClassType(), 12, &bench.second, QStringLiteral("Zu hoch"));
    bench.Post(tceCalculationError::ClassType(), 13, &bench.second, QStringLiteral("Fehler"));
    TCOMMessageList list;
    list.Refresh(&bench.module);
    ASSERT_EQ(list.Count(), 2);
    // Container order: the error comes first.
    EXPECT_EQ(list.Items(0).Caption(), QStringLiteral("Fehler"));
    EXPECT_EQ(list.Items(0).MsgType(), msgtypError);
    EXPECT_EQ(list.Items(0).ParamName(), QStringLiteral("Flow"));
    // Which of the two equal warnings survives is left open here, so the checks follow the number
    // found. If it is 11, then 12 must be absent and the item must be Pressure; if it is 12, the
    // item must be Flow.
    const int32_t high = list.IndexOfMessage(QStringLiteral("Zu hoch"));
    // Stops the test on -1, which would otherwise be used as an index below.
    ASSERT_GE(high, 0);
    const int32_t firstNo = list.Items(high).ID();
    EXPECT_TRUE(firstNo == 11 || firstNo == 12);
    EXPECT_TRUE(list.HasMessageID(firstNo));
    EXPECT_FALSE(list.HasMessageID(firstNo == 11 ? 12 : 11));
    EXPECT_EQ(list.Items(high).ParamName(),
              firstNo == 11 ? QStringLiteral("Pressure") : QStringLiteral("Flow"));
    EXPECT_EQ(list.Items(high).MsgType(), msgtypWarning);
    // The text search is case-sensitive.
    EXPECT_EQ(list.IndexOfMessage(QStringLiteral("zu hoch")), -1);
    // An integer argument searches by message number and still returns a position: error 13 is at
    // 0.
    EXPECT_EQ(list.IndexOfMessage(13), 0);
    EXPECT_EQ(list.IndexOfMessage(99), -1);

    // Rebuilt completely on each refresh.
    bench.container.RemoveAllMessages();
    list.Refresh(&bench.module);
    EXPECT_EQ(list.Count(), 0);
}

TEST(COMMessageList, WithoutModuleOrContainerTheListIsEmpty) {
    TCOMMessageList list;
    list.Refresh(nullptr);
    EXPECT_EQ(list.Count(), 0);
    TCalcModule lonely;
    list.Refresh(&lonely);
    EXPECT_EQ(list.Count(), 0);
}

TEST(COMMessageList, MessageWithoutItemIsListedWithTheEmptyItemName) {
    MessageBench bench;
    TCalcMessage* free = new TFreeMessage(21, QStringLiteral("Allgemein"));
    bench.container.AddCalcMessage(free);
    TCOMMessageList list;
    list.Refresh(&bench.module);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).ID(), 21);
    EXPECT_TRUE(list.Items(0).ParamName().isEmpty());
}

TEST(COMCalcMessage, MapsEveryFrameworkTypeAndReadsOthersAsHint) {
    const std::pair<tCalcMessageType, ENumMessageType> table[] = {
        {cmCalculationError, msgtypError},    {cmOutOfBounds, msgtypOutOfBounds},
        {cmFatalWarning, msgtypFatalWarning}, {cmMissingParameter, msgtypMissingParameter},
        {cmWarning, msgtypWarning},           {cmHint, msgtypHint},
        {cmCorrect, msgtypCorrect},           {cmNoLink, msgtypNoLink},
        {cmNoError, msgtypNoError},
    };
    // The streamed type identifies the failing row, since every row shares one expectation.
    for (const auto& [from, to] : table)
        EXPECT_EQ(TCOMCalcMessage::MsgToENum(from), to) << from;
    EXPECT_EQ(TCOMCalcMessage::MsgToENum(static_cast<tCalcMessageType>(9)), msgtypHint);

    MessageBench bench;
    // The item overload reports msgtypNoError until a message names that item; the hint posted for
    // first leaves second unchanged.
    EXPECT_EQ(TCOMCalcMessage::MsgToENum(&bench.first), msgtypNoError);
    bench.Post(tCalcHint::ClassType(), 5, &bench.first, QStringLiteral("Hinweis"));
    EXPECT_EQ(TCOMCalcMessage::MsgToENum(&bench.first), msgtypHint);
    EXPECT_EQ(TCOMCalcMessage::MsgToENum(&bench.second), msgtypNoError);
}

} // namespace

} // namespace UCOMCalcMessageTest
