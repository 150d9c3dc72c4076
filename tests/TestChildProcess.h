// Tests of programs that share files start their own test program again as
// helper processes: "--test-child <name> <arguments>" runs the routine
// registered under the name instead of the tests. The helpers wait at a start
// barrier, so that their work genuinely overlaps.
#pragma once

#include "base/forms/YRKProcs.h"
#include "tests/TestWait.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace TestChild {

using TRoutine = std::function<int(const QStringList& Arguments)>;

inline std::map<QString, TRoutine>& Routines() {
    static std::map<QString, TRoutine> routines;
    return routines;
}

// A routine a test starts in processes of their own; registered by a static object.
struct TRegistration {
    TRegistration(const char* Name, TRoutine Routine) {
        Routines()[QString::fromUtf8(Name)] = std::move(Routine);
    }
};

inline const QString cSwitch = QStringLiteral("--test-child");

// In main: the exit code of the routine the command line asks for, else none.
inline std::optional<int> RunRequested(const QStringList& ProgramArguments) {
    if (ProgramArguments.size() < 3 || ProgramArguments[1] != cSwitch) return std::nullopt;
    const auto it = Routines().find(ProgramArguments[2]);
    if (it == Routines().end()) return 99;
    return it->second(ProgramArguments.mid(3));
}

// Nanoseconds of the clock all processes of the machine share.
inline long long Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// In the helper: tells the test it is ready, then blocks until the test opens
// the barrier (its write lock ends). No polling: every helper wakes at once.
inline bool WaitForStart(const QString& BarrierFile) {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    const int fd = ::open(QFile::encodeName(BarrierFile).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    int r;
    do {
        r = ::fcntl(fd, F_OFD_SETLKW, &lock);
    } while (r < 0 && errno == EINTR);
    ::close(fd);
    return r == 0;
}

// A helper that is killed, or ends as if it were, cleans nothing up: the
// temporary folders every test program makes at its start go into Folder,
// which the test removes.
inline void KeepTemporariesIn(QProcess& Process, const QString& Folder) {
    QProcessEnvironment env = Process.processEnvironment();
    if (env.isEmpty()) env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), Folder);
    Process.setProcessEnvironment(env);
}

struct TResult {
    int ExitCode = -1;
    bool Crashed = true;
    // What the helper wrote after "ready".
    QByteArray Output;
};

// Starts one helper per argument list, lets them all begin at the same moment
// and waits until every one has ended.
inline std::vector<TResult> RunTogether(const QString& Name, const QString& BarrierFile,
                                        const std::vector<QStringList>& Arguments) {
    std::vector<TResult> results(Arguments.size());
    const int32_t barrier = YRKProcs::AcquireFileLock(BarrierFile, 0);
    if (barrier < 0) return results;
    const QTemporaryDir temporaries;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QStringList& args : Arguments) {
        auto process = std::make_unique<QProcess>();
        KeepTemporariesIn(*process, temporaries.path());
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->setReadChannel(QProcess::StandardOutput);
        process->start(QCoreApplication::applicationFilePath(), QStringList{cSwitch, Name} + args);
        processes.push_back(std::move(process));
    }
    std::vector<QByteArray> outputs(processes.size());
    for (size_t i = 0; i < processes.size(); ++i) {
        QProcess& p = *processes[i];
        if (!p.waitForStarted(TestWait::Deadline())) continue;
        while (!outputs[i].contains("ready\n") && p.waitForReadyRead(TestWait::Deadline()))
            outputs[i] += p.readAllStandardOutput();
    }
    YRKProcs::ReleaseFileLock(barrier);
    for (size_t i = 0; i < processes.size(); ++i) {
        QProcess& p = *processes[i];
        if (!p.waitForFinished(TestWait::Deadline(120000))) {
            p.kill();
            p.waitForFinished();
        }
        outputs[i] += p.readAllStandardOutput();
        const qsizetype ready = outputs[i].indexOf("ready\n");
        results[i].Output = ready < 0 ? outputs[i] : outputs[i].mid(ready + 6);
        results[i].Crashed = p.exitStatus() != QProcess::NormalExit;
        results[i].ExitCode = p.exitCode();
    }
    return results;
}

// What a helper run alone left: its exit, its standard output and errors.
struct TFreshRun {
    bool Crashed = true;
    int ExitCode = -1;
    QString Output;
    QString Errors;

    // Lines of tab-separated fields: the text of a "report" or "box" line to
    // Boxes, any other line's fields after the first to Lines under the first.
    void SplitLines(QStringList& Boxes, QMap<QString, QStringList>& Lines) const {
        for (const QString& line : Output.split(u'\n')) {
            const QStringList f = line.split(u'\t');
            if (f.size() < 2) continue;
            if (f.first() == QLatin1String("report") || f.first() == QLatin1String("box"))
                Boxes << f.value(1);
            else
                Lines[f.first()] = f.mid(1);
        }
    }
};

// Runs the routine Name in a process of its own whose configuration and data
// folders are empty, as on a fresh installation, and waits up to two minutes
// (scaled as every wait of the tests) for it to end.
inline TFreshRun RunFresh(const QString& Name) {
    QTemporaryDir empty;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME"})
        env.insert(QString::fromLatin1(name), empty.filePath(QString::fromLatin1(name)));
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationFilePath(), {cSwitch, Name});
    if (!p.waitForFinished(TestWait::Deadline(120000))) {
        p.kill();
        p.waitForFinished();
    }
    TFreshRun run;
    run.Errors = QString::fromUtf8(p.readAllStandardError());
    run.Output = QString::fromUtf8(p.readAllStandardOutput());
    run.Crashed = p.exitStatus() != QProcess::NormalExit;
    run.ExitCode = p.exitCode();
    return run;
}

} // namespace TestChild
