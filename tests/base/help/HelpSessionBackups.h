// The help authoring keeps a session folder "Hilfe-Backups/Session <start>"
// in the program's folder, the build's bin folder for a test program, with
// its logs and the copies of the files it saves over. A test program whose
// tests author help registers this environment: the session folder goes at
// the end of the run, and "Hilfe-Backups" with it when no other session is
// left there. Test programs started in the same second share the folder, so
// each run marks itself in it, and the last one to end removes it.
#pragma once

#include "base/help/HelpFunc.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

#include <cerrno>

#include <signal.h>
#include <sys/types.h>

class THelpSessionBackupsGone : public ::testing::Environment {
public:
    void SetUp() override {
        // Fixes the session's folder at the start of the run.
        fSession = QDir::cleanPath(THlpInfos().GetBackupDir());
        QFile mark(Mark());
        if (mark.open(QIODevice::WriteOnly)) mark.close();
    }
    void TearDown() override {
        if (fSession.isEmpty()) return;
        QFile::remove(Mark());
        QDir session(fSession);
        // A run still going keeps the folder; the mark of one that ended
        // without its tear-down (killed) is dropped.
        for (const QString& mark :
             session.entryList({QStringLiteral(".run-*")}, QDir::Files | QDir::Hidden)) {
            const pid_t pid = pid_t(mark.mid(5).toLongLong());
            if (pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) return;
            session.remove(mark);
        }
        session.removeRecursively();
        QDir().rmdir(QFileInfo(fSession).absolutePath());
    }

private:
    QString Mark() const {
        return fSession + QStringLiteral("/.run-") +
               QString::number(QCoreApplication::applicationPid());
    }
    QString fSession;
};
