// Tests of windows as a person sees them run on a real X server: a test
// started on any other platform starts a private Xvfb (no TCP, its display
// number chosen by the server itself) and runs itself again in a process of
// its own on that display; skipped with the reason where Xvfb is missing.
#pragma once

#include "tests/TestWait.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/prctl.h>

namespace XvfbDisplay {

// Whether this process paints on an X server.
inline bool OnDisplay() {
    return QGuiApplication::platformName() == QLatin1StringView("xcb");
}

// Where pictures of a run go: "test-artefacts" beside the programs' folder
// (the build folder), never the source tree.
inline QString ArtefactFolder() {
    const QString folder = QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral("../test-artefacts"));
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

struct TRun {
    // Empty when the test ran on the display; else why it could not.
    QString Skipped;
    int ExitCode = -1;
    bool Crashed = false;
    QByteArray Output;
};

// The server and the test's own run end with the test program: one that
// is killed (by CTest's time limit) leaves no display behind.
inline void EndWithThisProcess(QProcess& Process) {
    Process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Runs the current test of this program again on a private X server; a
// Wrapper (a program and its arguments, such as one that changes the user)
// starts it, and Env is added to its environment. The run may take four
// minutes (scaled as every wait of the tests, tests/TestWait.h).
inline TRun RunCurrentTestOnDisplay(const QStringList& Wrapper = {},
                                    const QProcessEnvironment& Env = {}) {
    TRun run;
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        run.Skipped = QStringLiteral("Xvfb is not installed (Debian package xvfb): the window is "
                                     "not checked on a real X display");
        return run;
    }
    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    EndWithThisProcess(server);
    // -displayfd: the server picks a free display and writes its number once
    // it accepts connections.
    server.start(xvfb,
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                  QStringLiteral("1600x1200x24")});
    QByteArray number;
    if (server.waitForStarted(TestWait::Deadline()))
        while (!number.contains('\n') && server.waitForReadyRead(TestWait::Deadline()))
            number += server.readAllStandardOutput();
    number = number.trimmed();
    if (number.isEmpty()) {
        server.kill();
        server.waitForFinished();
        run.Skipped = QStringLiteral("Xvfb did not start: ") +
                      QString::fromLocal8Bit(server.readAllStandardError());
        return run;
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), u':' + QString::fromLatin1(number));
    env.insert(Env);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    EndWithThisProcess(child);
    QStringList arguments = Wrapper;
    arguments << QCoreApplication::applicationFilePath()
              << QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromUtf8(test->test_suite_name()),
                          QString::fromUtf8(test->name()));
    child.start(arguments.takeFirst(), arguments);
    const int limit = TestWait::Deadline(240000);
    const bool ended = child.waitForFinished(limit);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
    run.Output = child.readAll();
    if (!ended)
        run.Output += "\nThe run on the display did not end within " +
                      QByteArray::fromStdString(TestWait::Seconds(limit)) + " and was killed.\n";
    run.Crashed = child.exitStatus() != QProcess::NormalExit;
    run.ExitCode = child.exitCode();
    server.terminate();
    if (!server.waitForFinished(TestWait::Deadline())) {
        server.kill();
        server.waitForFinished();
    }
    return run;
}

} // namespace XvfbDisplay

// Opens a test body that needs a real X display: elsewhere the test runs
// itself there and reports that run's outcome.
#define FLUVON_RUN_ON_X_DISPLAY()                                                                  \
    if (!XvfbDisplay::OnDisplay()) {                                                               \
        const XvfbDisplay::TRun run = XvfbDisplay::RunCurrentTestOnDisplay();                      \
        if (!run.Skipped.isEmpty()) GTEST_SKIP() << run.Skipped.toStdString();                     \
        EXPECT_FALSE(run.Crashed) << run.Output.toStdString();                                     \
        EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();                                    \
        return;                                                                                    \
    }
