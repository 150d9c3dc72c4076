// Tests of what a person without the root right meets: run by root, the
// current test runs itself again on a private X display as the user
// "nobody", with a home and XDG folders of its own (config, etc, data,
// share, runtime, tmp) below a temporary folder. Pictures the run leaves in
// $FLUVON_TEST_PICTURES are copied to the build's test-artefacts folder,
// which that user may not write. Run by another user, the test runs as that
// user on the display as any other.
#pragma once

#include "tests/XvfbDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace RunAsUser {

constexpr uid_t cNobody = 65534;

// Gives the folder and everything below it to the user.
inline bool GiveTo(const QString& Folder, uid_t User) {
    if (::chown(QFile::encodeName(Folder).constData(), User, User) != 0) return false;
    const QDir dir(Folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.isDir() ? !GiveTo(entry.absoluteFilePath(), User)
                          : ::chown(QFile::encodeName(entry.absoluteFilePath()).constData(), User,
                                    User) != 0)
            return false;
    }
    return true;
}

// The folder pictures of the run go to.
inline QString PictureFolder() {
    const QString own = qEnvironmentVariable("FLUVON_TEST_PICTURES");
    return own.isEmpty() ? XvfbDisplay::ArtefactFolder() : own;
}

// True in the run as the user.
inline bool AsUser() {
    return qEnvironmentVariableIsSet("FLUVON_TEST_AS_USER");
}

// Runs the current test on a display, as "nobody" when root runs it.
inline XvfbDisplay::TRun RunOnDisplay() {
    QStringList wrapper;
    QProcessEnvironment env;
    std::unique_ptr<QTemporaryDir> home;
    if (::geteuid() == 0) {
        const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (setpriv.isEmpty()) {
            XvfbDisplay::TRun run;
            run.Skipped = QStringLiteral("setpriv (util-linux) is missing");
            return run;
        }
        home = std::make_unique<QTemporaryDir>();
        const auto folder = [&home](const char* Name) {
            return home->filePath(QString::fromLatin1(Name));
        };
        bool made = home->isValid();
        for (const char* name : {"config", "etc", "data", "share", "runtime", "tmp", "pictures"})
            made = made && QDir().mkpath(folder(name));
        made = made && ::chmod(QFile::encodeName(folder("runtime")).constData(), 0700) == 0 &&
               GiveTo(home->path(), cNobody) &&
               ::chmod(QFile::encodeName(home->path()).constData(), 0755) == 0;
        if (!made) {
            XvfbDisplay::TRun run;
            run.ExitCode = 1;
            run.Output = "the folders of the user's run could not be made";
            return run;
        }
        wrapper = {setpriv, QStringLiteral("--reuid=%1").arg(cNobody),
                   QStringLiteral("--regid=%1").arg(cNobody), QStringLiteral("--clear-groups"),
                   QStringLiteral("--")};
        env.insert(QStringLiteral("HOME"), home->path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder("config"));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), folder("etc"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), folder("data"));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), folder("share") + QStringLiteral(":/usr/share"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder("runtime"));
        env.insert(QStringLiteral("TMPDIR"), folder("tmp"));
        env.insert(QStringLiteral("FLUVON_TEST_PICTURES"), folder("pictures"));
        env.insert(QStringLiteral("FLUVON_TEST_AS_USER"), QStringLiteral("1"));
    }
    XvfbDisplay::TRun run = XvfbDisplay::RunCurrentTestOnDisplay(wrapper, env);
    if (home) {
        const QDir pictures(home->filePath(QStringLiteral("pictures")));
        for (const QString& name : pictures.entryList({QStringLiteral("*.png")}, QDir::Files)) {
            const QString target = QDir(XvfbDisplay::ArtefactFolder()).filePath(name);
            QFile::remove(target);
            QFile::copy(pictures.filePath(name), target);
        }
    }
    return run;
}

} // namespace RunAsUser

// Opens a test body that a person without the root right meets on a real X
// display: elsewhere the test runs itself there and reports that run.
#define FLUVON_RUN_ON_X_DISPLAY_AS_USER()                                                          \
    if (!XvfbDisplay::OnDisplay()) {                                                               \
        const XvfbDisplay::TRun run = RunAsUser::RunOnDisplay();                                   \
        if (!run.Skipped.isEmpty()) GTEST_SKIP() << run.Skipped.toStdString();                     \
        EXPECT_FALSE(run.Crashed) << run.Output.toStdString();                                     \
        EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();                                    \
        return;                                                                                    \
    }
