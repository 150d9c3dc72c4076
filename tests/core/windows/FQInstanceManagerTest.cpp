#include "core/windows/FQInstanceManager.h"
#include "base/declarations/UCommandLineParam.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The running instance: says whether it listens, then serves hand-overs in
// its event loop ("block": without one; "reply0": as if already ending) and
// ends after the first, printing what it received.
const TestChild::TRegistration gFirst("instance-first", [](const QStringList& Args) {
    if (FQInstanceManager::Initialize(QCoreApplication::arguments())) return 98;
    if (Args.contains(QStringLiteral("reply0"))) FQInstanceManager::SetReplyValue(0);
    FQInstanceManager::SetHandOverNotification([] {
        const QByteArray text = "got:" + FQInstanceManager::LastCommandLine().toUtf8() + "\n";
        std::fputs(text.constData(), stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    std::printf("ready %d\n", FQInstanceManager::IsFirstInstance() ? 1 : 0);
    std::fflush(stdout);
    if (Args.contains(QStringLiteral("block")) || !FQInstanceManager::IsFirstInstance()) {
        // Ends when the test closes its input.
        char line[16];
        while (std::fgets(line, sizeof line, stdin)) {
        }
        FQInstanceManager::Finalize();
        return 0;
    }
    const int code = QCoreApplication::exec();
    FQInstanceManager::Finalize();
    return code;
});

// A later start: its exit code when it must end, else 42 after saying
// whether it listens now.
const TestChild::TRegistration gSecond("instance-second", [](const QStringList& Args) {
    for (const QString& a : Args)
        if (a.startsWith(QStringLiteral("wait=")))
            FQInstanceManager::SetWaitTimeout(a.mid(5).toInt());
    if (const std::optional<int> code =
            FQInstanceManager::Initialize(QCoreApplication::arguments()))
        return *code;
    std::printf("went-on %d\n", FQInstanceManager::IsFirstInstance() ? 1 : 0);
    std::fflush(stdout);
    FQInstanceManager::Finalize();
    return 42;
});

class InstanceManager : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fRuntime.isValid()); }

    std::unique_ptr<QProcess> Start(const QString& Routine, const QStringList& Args) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), fRuntime.path());
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 QStringList{TestChild::cSwitch, Routine} + Args);
        return p;
    }
    // Reads the helper's output until a line starts with Prefix.
    static QByteArray WaitForLine(QProcess& P, const QByteArray& Prefix) {
        QByteArray out;
        for (;;) {
            for (const QByteArray& line : out.split('\n'))
                if (line.startsWith(Prefix) && out.contains(line + '\n')) return line;
            if (!P.waitForReadyRead(TestWait::Deadline())) return QByteArray();
            out += P.readAllStandardOutput();
        }
    }
    static int Finish(QProcess& P) {
        if (!P.waitForFinished(TestWait::Deadline())) {
            P.kill();
            P.waitForFinished();
            return -1;
        }
        return P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
    }
    // The socket the helpers use: same program, same runtime folder.
    QString SocketPath() const {
        return fRuntime.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
                                 QStringLiteral("*11.0"));
    }

    QTemporaryDir fRuntime;
};

TEST_F(InstanceManager, SecondStartHandsOverItsWholeCommandLineAndEndsWithZero) {
    auto first = Start(QStringLiteral("instance-first"), {});
    ASSERT_EQ(WaitForLine(*first, "ready"), QByteArray("ready 1"));
    EXPECT_TRUE(QFileInfo::exists(SocketPath()));

    const QStringList args{QStringLiteral("alpha"), QStringLiteral("mit Leerzeichen"),
                           QStringLiteral("Größe")};
    auto second = Start(QStringLiteral("instance-second"), args);
    EXPECT_EQ(Finish(*second), 0);
    const QStringList secondLine =
        QStringList{QCoreApplication::applicationFilePath(), TestChild::cSwitch,
                    QStringLiteral("instance-second")} +
        args;
    const QByteArray got = WaitForLine(*first, "got:");
    EXPECT_EQ(QString::fromUtf8(got.mid(4)), UCommandLineParam::CommandLineOf(secondLine));
    EXPECT_TRUE(got.endsWith("Größe"));
    EXPECT_EQ(Finish(*first), 0);
}

TEST_F(InstanceManager, VirtualisedStartsRunSideBySideWithoutSocket) {
    auto first = Start(QStringLiteral("instance-first"), {QStringLiteral("-UseVUI")});
    ASSERT_EQ(WaitForLine(*first, "ready"), QByteArray("ready 0"));
    auto second = Start(QStringLiteral("instance-second"), {QStringLiteral("/usevirtualui")});
    EXPECT_EQ(WaitForLine(*second, "went-on"), QByteArray("went-on 0"));
    EXPECT_EQ(Finish(*second), 42);
    EXPECT_FALSE(QFileInfo::exists(SocketPath()));
    first->closeWriteChannel();
    EXPECT_EQ(Finish(*first), 0);
}

TEST_F(InstanceManager, StartWhileTheFirstIsEndingGoesOnAsNormalProgram) {
    auto first = Start(QStringLiteral("instance-first"), {QStringLiteral("reply0")});
    ASSERT_EQ(WaitForLine(*first, "ready"), QByteArray("ready 1"));
    auto second = Start(QStringLiteral("instance-second"), {QStringLiteral("late")});
    // Goes on without a socket of its own.
    EXPECT_EQ(WaitForLine(*second, "went-on"), QByteArray("went-on 0"));
    EXPECT_EQ(Finish(*second), 42);
    EXPECT_TRUE(WaitForLine(*first, "got:").endsWith("late"));
    EXPECT_EQ(Finish(*first), 0);
}

TEST_F(InstanceManager, HandOverWithoutAnswerEndsWithOneAndSaysSo) {
    auto first = Start(QStringLiteral("instance-first"), {QStringLiteral("block")});
    ASSERT_EQ(WaitForLine(*first, "ready"), QByteArray("ready 1"));
    auto second = Start(QStringLiteral("instance-second"), {QStringLiteral("wait=300")});
    EXPECT_EQ(Finish(*second), 1);
    EXPECT_FALSE(second->readAllStandardError().trimmed().isEmpty());
    first->closeWriteChannel();
    EXPECT_EQ(Finish(*first), 0);
}

TEST_F(InstanceManager, SocketFileOfAnEndedInstanceDoesNotStopTheNextStart) {
    QFile stale(SocketPath());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    auto start = Start(QStringLiteral("instance-second"), {});
    EXPECT_EQ(WaitForLine(*start, "went-on"), QByteArray("went-on 1"));
    EXPECT_EQ(Finish(*start), 42);
}

} // namespace
