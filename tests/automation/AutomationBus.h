// A server on the test's own session bus and client connections that call
// it the way another program would, through the bus.
#pragma once

#include "automation/ComServ.h"
#include "tests/TestWait.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <source_location>

namespace AutomationBus {

// Runs the event loop until Condition holds or Milliseconds (a generous
// deadline by default, see tests/TestWait.h) pass; a wait that ran out is
// noted on standard error with its place.
inline bool WaitFor(const std::function<bool()>& Condition, int Milliseconds = TestWait::Deadline(),
                    std::source_location Where = std::source_location::current()) {
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [&timedOut] { timedOut = true; });
    deadline.start(Milliseconds);
    while (!Condition()) {
        if (timedOut) {
            std::fprintf(stderr, "%s:%u: waited %s in vain\n", Where.file_name(),
                         unsigned(Where.line()), TestWait::Seconds(Milliseconds).c_str());
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

inline QDBusConnection Connect(const QString& Name) {
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, Name);
}

// The first value of a reply, taken out of its bus variant; What names the
// call in the failure message.
inline QVariant ReplyValue(const QDBusMessage& Reply, const QString& What = {}) {
    EXPECT_EQ(Reply.type(), QDBusMessage::ReplyMessage)
        << What.toStdString() << ": " << Reply.errorMessage().toStdString();
    const QVariant value = Reply.arguments().value(0);
    return value.metaType() == QMetaType::fromType<QDBusVariant>()
               ? value.value<QDBusVariant>().variant()
               : value;
}

// A call as a client makes it; the server on this thread answers meanwhile.
// Computing a document's characteristics takes seconds, many times that on a
// machine busy with a parallel test run, so the client waits two minutes.
inline QDBusMessage Call(const QDBusConnection& Client, const QString& Path,
                         const QString& Interface, const QString& Member,
                         const QVariantList& Args = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(ComServ::cBusName), Path,
                                                       Interface, Member);
    call.setArguments(Args);
    return ComServ::CallWithEventLoop(Client, call, 120000);
}

// The user's home folder, where the server takes a client's relative file
// names from: a temporary one for the life of the object.
class THomeFolder {
public:
    THomeFolder() : fOld(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(fDir.path())); }
    ~THomeFolder() { qputenv("HOME", fOld); }
    THomeFolder(const THomeFolder&) = delete;
    THomeFolder& operator=(const THomeFolder&) = delete;
    QString FilePath(const QString& Name) const { return fDir.filePath(Name); }

private:
    QTemporaryDir fDir;
    QByteArray fOld;
};

// The server under test, claimed on a connection of its own, and one client.
class ServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static int run = 0;
        ++run;
        fServerName = QStringLiteral("fluvon-server-%1").arg(run);
        fClientName = QStringLiteral("fluvon-client-%1").arg(run);
        fServerBus = std::make_unique<QDBusConnection>(Connect(fServerName));
        ASSERT_TRUE(fServerBus->isConnected()) << "no session bus";
        fServer = std::make_unique<TComServer>(*fServerBus);
        // The tests' clients leave only when a test wants their objects gone.
        fServer->SetLeftClientGraceMs(0);
        QString error;
        ASSERT_TRUE(fServer->Start(&error)) << error.toStdString();
        fClient = std::make_unique<QDBusConnection>(Connect(fClientName));
        ASSERT_TRUE(fClient->isConnected());
    }
    void TearDown() override {
        fServer.reset();
        fClient.reset();
        fServerBus.reset();
        QDBusConnection::disconnectFromBus(fClientName);
        QDBusConnection::disconnectFromBus(fServerName);
    }

    QDBusMessage Create(const QString& ProgID) {
        return Call(*fClient, QString::fromLatin1(ComServ::cRootPath),
                    QString::fromLatin1(ComServ::cClassFactoryInterface),
                    QStringLiteral("CreateObject"), {ProgID});
    }

    QString fServerName;
    QString fClientName;
    std::unique_ptr<QDBusConnection> fServerBus;
    std::unique_ptr<TComServer> fServer;
    std::unique_ptr<QDBusConnection> fClient;
};

} // namespace AutomationBus
