/*
 * Drives events from an automation object to a client's sink over D-Bus. The fixture exports one
 * CalculationDialog object for its client and registers the sink at /sink; each test then advises
 * it and fires events on the server side. FireEventByRef calls the sink and takes its answer back
 * into the arguments, while FireEvent sends a signal that needs no answer. Client and server share
 * this process, so a test can read the sink's record and the object's state directly after a call.
 */
#include "automation/ComObj.h"
#include "automation/ComServ.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

using namespace AutomationBus;

namespace {

// A client's sink: answers event calls with the values it is given, or
// never when Answer is empty.
class TTestSink : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return QString(); }
    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override {
        if (Message.type() != QDBusMessage::MethodCallMessage) return false;
        // Recorded before CallBack and the answer, so a test sees what arrived even when no answer
        // is sent.
        Received = Message.member();
        ReceivedArgs = Message.arguments();
        if (CallBack) CallBack();
        if (!Answer.isEmpty()) QDBusConnection(Connection).send(Message.createReply(Answer));
        // True even without an answer: the message counts as handled, so Qt sends no error reply
        // and the server keeps waiting until its time is up.
        return true;
    }
    QVariantList Answer;
    // Runs while the server waits for the answer.
    std::function<void()> CallBack;
    QString Received;
    QVariantList ReceivedArgs;
};

// Counts the plain events that reach the client.
class TSignalCounter : public QObject {
    Q_OBJECT

public:
    int Count = 0;
public slots:
    void Event(const QDBusMessage&) { ++Count; }
};

class EventSink : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        fObj = new TAutoObject(QStringLiteral("CalculationDialog"));
        // The unique bus name makes this client a holder of the object; SinkClient later gives the
        // same name.
        fPath = fServer->Export(fObj, fClient->baseService());
        ASSERT_TRUE(fClient->registerVirtualObject(QStringLiteral("/sink"), &fSink));
    }
    void TearDown() override {
        fClient->unregisterObject(QStringLiteral("/sink"));
        ServerFixture::TearDown();
    }
    // The path travels as a D-Bus object path, not as a string. The reply is returned so that a
    // test can check a refusal as well.
    QDBusMessage Advise(const QDBusConnection& Client, const QString& Sink) {
        return Call(Client, fPath, QString::fromLatin1(ComServ::cObjectInterface),
                    QStringLiteral("Advise"), {QVariant::fromValue(QDBusObjectPath(Sink))});
    }

    // Not owned here: the object goes when its last holder leaves, so a test that outlives the
    // holders must watch it through a QPointer.
    TAutoObject* fObj = nullptr;
    QString fPath;
    TTestSink fSink;
};

TEST_F(EventSink, SinkAnswersEventWithReferencesAndTheServerReadsItsValues) {
    ASSERT_EQ(Advise(*fClient, QStringLiteral("/sink")).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(fObj->SinkClient(), fClient->baseService());
    fSink.Answer = {false, QStringLiteral("anders")};
    QVariantList args{true, QStringLiteral("Datei.FCV")};
    // Both values go out as {true, "Datei.FCV"} and the sink's reply {false, "anders"} replaces
    // them in place.
    EXPECT_TRUE(fObj->FireEventByRef(QStringLiteral("OnCanClose"), args));
    EXPECT_EQ(fSink.Received, QStringLiteral("OnCanClose"));
    EXPECT_EQ(fSink.ReceivedArgs, (QVariantList{true, QStringLiteral("Datei.FCV")}));
    EXPECT_EQ(args, (QVariantList{false, QStringLiteral("anders")}));
}

TEST_F(EventSink, SinkMayCallBackIntoTheServerBeforeItAnswers) {
    Advise(*fClient, QStringLiteral("/sink"));
    fSink.Answer = {false};
    // Runs inside FireEventByRef, so the server has to serve SetTag while it still waits for the
    // event's answer. The tag 7 checked below shows that the nested call got through.
    fSink.CallBack = [this] {
        Call(*fClient, fPath, fObj->InterfaceName(), QStringLiteral("SetTag"),
             {QVariant::fromValue(QDBusVariant(7))});
    };
    QVariantList args{true};
    EXPECT_TRUE(fObj->FireEventByRef(QStringLiteral("OnBeforePrint"), args));
    EXPECT_EQ(args, QVariantList{false});
    EXPECT_EQ(fObj->Tag().toInt(), 7);
}

TEST_F(EventSink, SinkWithoutTimelyOrFittingAnswerLeavesTheValues) {
    Advise(*fClient, QStringLiteral("/sink"));
    QVariantList args{true};
    // Answer is empty here, so the wait ends by the limit of 200. Received then shows that the
    // event did arrive and only the answer was missing.
    EXPECT_FALSE(fObj->FireEventByRef(QStringLiteral("OnCanClose"), args, 200));
    EXPECT_EQ(fSink.Received, QStringLiteral("OnCanClose"));
    EXPECT_EQ(args, QVariantList{true});
    // An answer of another type is no answer either.
    fSink.Answer = {QStringLiteral("nein")};
    // The sink answers in time, but with a string where a bool was sent; the argument stays true.
    EXPECT_FALSE(fObj->FireEventByRef(QStringLiteral("OnCanClose"), args));
    EXPECT_EQ(args, QVariantList{true});
}

TEST_F(EventSink, PlainEventsReachOnlyAnAdvisedClient) {
    TSignalCounter counter;
    // The empty service name accepts the signal from whichever sender, so the object path,
    // interface and member alone select it.
    ASSERT_TRUE(fClient->connect(QString(), fPath, fObj->EventInterfaceName(),
                                 QStringLiteral("OnAfterCalculate"), &counter,
                                 SLOT(Event(QDBusMessage))));
    // The client already holds the object from SetUp, but holding is not advising: both kinds of
    // event report false.
    EXPECT_FALSE(fObj->FireEvent(QStringLiteral("OnAfterCalculate"), {}));
    QVariantList none;
    EXPECT_FALSE(fObj->FireEventByRef(QStringLiteral("OnCanClose"), none));
    // A round trip after the event: had a signal been sent, it came first.
    Call(*fClient, fPath, fObj->InterfaceName(), QStringLiteral("Tag"));
    // Delivers whatever the round trip brought in, so that a count of 0 is not just a signal still
    // queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.Count, 0);

    Advise(*fClient, QStringLiteral("/sink"));
    EXPECT_TRUE(fObj->FireEvent(QStringLiteral("OnAfterCalculate"), {}));
    // The signal arrives some time after FireEvent returns, hence the wait.
    EXPECT_TRUE(WaitFor([&counter] { return counter.Count == 1; }));
}

TEST_F(EventSink, OneSinkPerObjectUntilItsClientReleasesOrLeaves) {
    ASSERT_EQ(Advise(*fClient, QStringLiteral("/sink")).type(), QDBusMessage::ReplyMessage);
    const QString otherName = QStringLiteral("fluvon-second-sink");
    {
        // The block drops this handle before disconnectFromBus below; a remaining copy would keep
        // the connection open and its client on the bus.
        QDBusConnection other = Connect(otherName);
        // Makes the second client a holder too, so the object survives the first client's Release.
        fServer->Export(fObj, other.baseService());
        const QDBusMessage refused = Advise(other, QStringLiteral("/sink"));
        EXPECT_EQ(refused.errorName(), QString::fromLatin1(ComServ::cErrorFailed));
        // The advised client releases: its sink goes, the other may advise.
        Call(*fClient, fPath, QString::fromLatin1(ComServ::cObjectInterface),
             QStringLiteral("Release"));
        EXPECT_FALSE(fObj->HasSink());
        EXPECT_EQ(Advise(other, QStringLiteral("/sink")).type(), QDBusMessage::ReplyMessage);
        EXPECT_EQ(fObj->SinkClient(), other.baseService());
    }
    // Watches the object, as fObj is left dangling once it is freed.
    QPointer<TAutoObject> obj = fObj;
    QDBusConnection::disconnectFromBus(otherName);
    // Its last holder left: the object goes with its sink.
    EXPECT_TRUE(WaitFor([&obj] { return obj.isNull(); }));
}

TEST(AutoObject, ClassesWithoutEventsRefuseASink) {
    TAutoObject units(QStringLiteral("Units"));
    EXPECT_TRUE(units.EventInterfaceName().isEmpty());
    // No bus is needed: the class has no event interface, so Advise throws whatever client and
    // path it is given.
    EXPECT_THROW(units.Advise(QStringLiteral(":1.5"), QStringLiteral("/sink")), Exception);
    EXPECT_FALSE(units.HasSink());
    EXPECT_THROW(TAutoObject(QStringLiteral("NoSuchClass")), Exception);
}

} // namespace

#include "ComObjEventSinkTest.moc"
