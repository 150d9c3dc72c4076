// The database merger program as an installation runs it: "DatabaseMerger
// <shipped folder> <user folder>" on a copy of the shipped databases and a
// user's folder of an older release holding own valves. It ends with exit
// code 0 without any dialog (a dialog would wait until the run is killed),
// keeps the user's valves, leaves a valve without a size without one and
// says so in its log, and a run killed while it held the folder's lock
// leaves nothing that stops the next.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "core/database/dmValveDB.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace MergerProgramInUseTest {

namespace {

// Takes the lock of a database folder as a run of the merger does, says so
// and waits until it is killed.
const TestChild::TRegistration cHoldLock("merger-hold-lock", [](const QStringList& Arguments) {
    bool readOnly = true;
    int32_t handle = -1;
    YRKProcs::GetAndSetLockDB(Arguments.value(0), QString(), false, false, readOnly, handle);
    if (handle < 0) return 2;
    std::fputs("locked\n", stdout);
    std::fflush(stdout);
    // Blocks until the test kills the process: stdin stays open and empty.
    char c = 0;
    return std::fread(&c, 1, 1, stdin) == 1 ? 0 : 3;
});

bool CopyFolder(const QString& From, const QString& To, bool WithSaveLogs) {
    const QDir source(From);
    if (!source.exists(QStringLiteral("FOVBase.CDS"))) return false;
    QDir().mkpath(To);
    for (const QString& name : source.entryList(QDir::Files)) {
        if (!WithSaveLogs && name.endsWith(QStringLiteral(".SAV"))) continue;
        if (!QFile::copy(source.filePath(name), To + name)) return false;
    }
    return true;
}

void Append(TClientDataSet* Table, const std::vector<std::pair<const char*, QVariant>>& Values) {
    Table->Append();
    for (const auto& [field, value] : Values)
        Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
    Table->Post();
}

class MergerProgramInUse : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        Release = fDir.path() + QStringLiteral("/release/");
        User = fDir.path() + QStringLiteral("/user/");
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/Data");
        ASSERT_TRUE(CopyFolder(shipped, Release, true)) << "the shipped databases are not built";
        // The user's folder: the tables of an older release (no save logs).
        ASSERT_TRUE(CopyFolder(shipped, User, false));
    }

    // A maker and a series of the user's own with valves of Kvs 40: one of
    // size DN (empty: no size).
    void AddUserValves(const QStringList& Sizes) {
        TDataModuleVDB db;
        QString path = User;
        bool readOnly = false;
        ASSERT_TRUE(db.LoadValveDatabase(path, readOnly, true, false, {}, false, true));
        Append(db.FOVManufacturer, {{"ManufacturerID", 900}, {"ManufacturerName", "Eigene Armaturen"}});
        Append(db.FOVSeries, {{"SeriesID", 900},
                              {"ManufacturerID", 900},
                              {"SeriesName", "Meine Baureihe"},
                              {"StandardId", 1},
                              {"ValveTypeId", 1},
                              {"KvOrCv", 1},
                              {"FlowDirection", 1}});
        int id = 900;
        for (const QString& size : Sizes) {
            QVariant dn = -1;
            if (!size.isEmpty())
                dn = db.FOVDNTable->Lookup(QStringLiteral("DNName"), size,
                                           QStringLiteral("NominalDiameterId"));
            ASSERT_TRUE(dn.isValid() && !dn.isNull()) << size.toStdString();
            Append(db.FOVBase, {{"VALVEID", id},
                                {"SeriesID", 900},
                                {"NominalDiameterId", dn},
                                {"KVS", 40.0 + (id - 900)},
                                {"kv100m", 40.0 + (id - 900)},
                                {"CharTypeID", 1},
                                {"Characteristic", -1},
                                {"FLSQUARE75", 0.81},
                                {"XT75", 0.7},
                                {"Flag", "U"}});
            ++id;
        }
        path = User;
        ASSERT_TRUE(db.SaveValveDatabase(path, true, false, false, false));
        db.Unlock();
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), fDir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), fDir.filePath(QStringLiteral("machine")));
        env.insert(QStringLiteral("XDG_DATA_DIRS"), fDir.filePath(QStringLiteral("data")));
        // No display: a dialog would wait for ever (the run is then killed).
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // Runs the program; its exit code, -1 when it did not end by itself.
    int RunMerger() {
        QProcess merger;
        merger.setProcessEnvironment(Environment());
        merger.setProcessChannelMode(QProcess::MergedChannels);
        merger.start(QCoreApplication::applicationDirPath() + QStringLiteral("/DatabaseMerger"),
                     {Release, User});
        if (!merger.waitForFinished(TestWait::Deadline(120000))) {
            merger.kill();
            merger.waitForFinished();
            Output = merger.readAll();
            return -1;
        }
        Output = merger.readAll();
        return merger.exitStatus() == QProcess::NormalExit ? merger.exitCode() : -1;
    }

    QString Log() const {
        QFile f(User + QStringLiteral("DataBaseUpdateLog.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The user's valves in the merged folder: "Kvs:DN name".
    QStringList UserValves() const {
        TDataModuleVDB db;
        QString path = User;
        bool readOnly = false;
        QStringList valves;
        if (!db.LoadValveDatabase(path, readOnly, true, false, {}, false, false)) return {"<unreadable>"};
        TClientDataSet v;
        v.CloneCursor(db.FOVBase, true);
        for (v.First(); !v.Eof(); v.Next()) {
            if (v.FieldByName(QStringLiteral("Flag"))->AsString() != u"U") continue;
            const QVariant dn = db.FOVDNTable->Lookup(
                QStringLiteral("NominalDiameterId"), v.FieldByName(QStringLiteral("NominalDiameterId"))->Value(),
                QStringLiteral("DNName"));
            valves << QStringLiteral("%1:%2").arg(v.FieldByName(QStringLiteral("KVS"))->AsFloat()).arg(
                          dn.isValid() && !dn.isNull() ? dn.toString() : QString());
        }
        valves.sort();
        return valves;
    }

    QTemporaryDir fDir;
    QString Release, User;
    QByteArray Output;
};

TEST_F(MergerProgramInUse, TheShippedReleaseMergesAUsersFolderAndKeepsItsValves) {
    ASSERT_NO_FATAL_FAILURE(AddUserValves({QStringLiteral("DN 50")}));
    EXPECT_EQ(RunMerger(), 0) << Output.toStdString() << Log().toStdString();
    const QString log = Log();
    EXPECT_FALSE(log.contains(QStringLiteral("*** "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Die Stellventildatenbank wurde erfolgreich aktualisiert")))
        << log.toStdString();
    EXPECT_EQ(UserValves(), QStringList{QStringLiteral("40:DN 50")}) << log.toStdString();
    // The merged folder carries the release's date.
    EXPECT_EQ(QFile(User + QStringLiteral("FOV.SAV")).size(),
              QFile(Release + QStringLiteral("FOV.SAV")).size());
    EXPECT_FALSE(QFileInfo::exists(User + QStringLiteral("FOV.Loc")));
    // A second run finds every database up to date.
    EXPECT_EQ(RunMerger(), 0) << Output.toStdString();
    EXPECT_TRUE(Log().contains(QStringLiteral("Ihre Stellventildatenbank ist auf dem aktuellen Stand")))
        << Log().toStdString();
}

TEST_F(MergerProgramInUse, AValveWithoutASizeKeepsItEmptyAndIsLoggedWithoutADialog) {
    ASSERT_NO_FATAL_FAILURE(AddUserValves({QStringLiteral("DN 50"), QString()}));
    EXPECT_EQ(RunMerger(), 0) << Output.toStdString() << Log().toStdString();
    const QString log = Log();
    EXPECT_FALSE(log.contains(QStringLiteral("*** "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("ohne Nennweite uebernommen"))) << log.toStdString();
    EXPECT_EQ(UserValves(), (QStringList{QStringLiteral("40:DN 50"), QStringLiteral("41:")}))
        << log.toStdString();
}

TEST_F(MergerProgramInUse, ARunKilledWhileHoldingTheLockLeavesNothingThatStopsTheNext) {
    ASSERT_NO_FATAL_FAILURE(AddUserValves({QStringLiteral("DN 50")}));
    const QString lock = User + QStringLiteral("FOV.Loc");
    {
        QProcess killed;
        killed.setProcessEnvironment(Environment());
        killed.start(QCoreApplication::applicationFilePath(),
                     {TestChild::cSwitch, QStringLiteral("merger-hold-lock"), lock});
        ASSERT_TRUE(killed.waitForStarted(TestWait::Deadline()));
        QByteArray said;
        while (!said.contains("locked") && killed.waitForReadyRead(TestWait::Deadline()))
            said += killed.readAllStandardOutput();
        ASSERT_TRUE(said.contains("locked")) << said.toStdString();
        ::kill(pid_t(killed.processId()), SIGKILL);
        killed.waitForFinished();
    }
    // What the killed run left: its lock file with its holder's lines.
    ASSERT_TRUE(QFileInfo::exists(lock));
    ASSERT_GT(QFileInfo(lock).size(), 0);
    EXPECT_EQ(RunMerger(), 0) << Output.toStdString() << Log().toStdString();
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("eines beendeten Programms"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("*** "))) << log.toStdString();
    EXPECT_EQ(UserValves(), QStringList{QStringLiteral("40:DN 50")});
    EXPECT_FALSE(QFileInfo::exists(lock));
}

} // namespace

} // namespace MergerProgramInUseTest
