// Clients of one call each (gdbus): the objects of a client that left the
// bus stay for the next one, which holds what it calls and can release them;
// each client that left keeps its holds for its own time.
#include "automation/ComObj.h"
#include "automation/ComServ.h"
#include "tests/automation/AutomationBus.h"

#include <QDBusObjectPath>
#include <QPointer>
#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ComServLeftClientTest {

using namespace AutomationBus;

namespace {

const QString cObject = QString::fromLatin1(ComServ::cObjectInterface);

QString PathOf(const QDBusMessage& Reply) {
    if (Reply.type() != QDBusMessage::ReplyMessage || Reply.arguments().isEmpty()) return QString();
    return Reply.arguments().first().value<QDBusObjectPath>().path();
}

class LeftClients : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        fServer->SetLeftClientGraceMs(ComServ::cLeftClientGraceMs);
    }
    // Creates an object with events as a client that advises a sink and leaves; returns
    // once the server has seen it go (its sink is taken back at once).
    QPointer<TAutoObject> CreateAndLeave(QString& Path) {
        const QString name = QStringLiteral("fluvon-one-call-client");
        {
            QDBusConnection once = Connect(name);
            Path = PathOf(Call(once, QString::fromLatin1(ComServ::cRootPath),
                               QString::fromLatin1(ComServ::cClassFactoryInterface),
                               QStringLiteral("CreateObject"),
                               {QStringLiteral("COMFluvon11.Calculation")}));
            Call(once, Path, cObject, QStringLiteral("Advise"),
                 {QVariant::fromValue(QDBusObjectPath("/sink"))});
        }
        QPointer<TAutoObject> obj = fServer->ObjectOf(Path);
        EXPECT_TRUE(obj && obj->HasSink());
        QDBusConnection::disconnectFromBus(name);
        EXPECT_TRUE(WaitFor([&obj] { return !obj || !obj->HasSink(); }));
        return obj;
    }
};

TEST_F(LeftClients, TheObjectsOfAClientThatLeftStayForTheNextClient) {
    QString path;
    QPointer<TAutoObject> obj = CreateAndLeave(path);
    ASSERT_TRUE(obj);
    EXPECT_EQ(fServer->ObjectOf(path), obj.data());
    // The next client calls it and so holds it too.
    EXPECT_EQ(Call(*fClient, path, QString(), QStringLiteral("Tag")).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(fServer->HolderCount(obj), 2);
}

TEST_F(LeftClients, AReleaseEndsTheHoldsThatLeftClientsKeep) {
    QString path;
    QPointer<TAutoObject> obj = CreateAndLeave(path);
    ASSERT_TRUE(obj);
    bool lastReleased = false;
    QObject::connect(fServer.get(), &TComServer::LastObjectReleased,
                     [&lastReleased] { lastReleased = true; });
    ASSERT_EQ(Call(*fClient, path, cObject, QStringLiteral("Release")).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_FALSE(obj);
    EXPECT_TRUE(lastReleased);
}

TEST_F(LeftClients, EachClientThatLeftKeepsItsObjectsForItsOwnTime) {
    // The first client's time is short; the one that calls after it has a minute.
    fServer->SetLeftClientGraceMs(1000);
    QString path;
    QPointer<TAutoObject> obj = CreateAndLeave(path);
    ASSERT_TRUE(obj);
    fServer->SetLeftClientGraceMs(ComServ::cLeftClientGraceMs);
    const QString second = QStringLiteral("fluvon-second-one-call-client");
    {
        QDBusConnection once = Connect(second);
        Call(once, path, cObject, QStringLiteral("Advise"),
             {QVariant::fromValue(QDBusObjectPath("/sink"))});
    }
    // A client still on the bus calls it too.
    ASSERT_EQ(Call(*fClient, path, QString(), QStringLiteral("Tag")).type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(fServer->HolderCount(obj), 3);
    QDBusConnection::disconnectFromBus(second);
    ASSERT_TRUE(WaitFor([&obj] { return !obj || !obj->HasSink(); }));

    // The first client's time runs out: only its own hold ends.
    ASSERT_TRUE(WaitFor([this, &obj] { return !obj || fServer->HolderCount(obj) < 3; }));
    ASSERT_TRUE(obj);
    EXPECT_EQ(fServer->ObjectOf(path), obj.data());
    EXPECT_EQ(fServer->HolderCount(obj), 2);
    // The release of the client on the bus ends the minute of the second one.
    Call(*fClient, path, cObject, QStringLiteral("Release"));
    EXPECT_FALSE(obj);
}

TEST_F(LeftClients, AClientStillOnTheBusKeepsItsHoldThroughAnothersRelease) {
    const QString path = PathOf(Create(QStringLiteral("COMFluvon11.Units")));
    QPointer<TAutoObject> obj = fServer->ObjectOf(path);
    ASSERT_TRUE(obj);
    QDBusConnection other = Connect(QStringLiteral("fluvon-other-client"));
    Call(other, path, QString(), QStringLiteral("Tag"));
    Call(other, path, cObject, QStringLiteral("Release"));
    EXPECT_EQ(fServer->ObjectOf(path), obj.data());
    QDBusConnection::disconnectFromBus(QStringLiteral("fluvon-other-client"));
}

} // namespace

} // namespace ComServLeftClientTest
