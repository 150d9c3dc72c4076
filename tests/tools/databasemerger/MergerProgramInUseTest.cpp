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
#include "core/database/DMMatDB.h"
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

    // A material of the user's own, as the material editor saves it.
    void AddUserMaterial() {
        TDataModuleMatDB db;
        db.LoadOldDB = false;
        QString path = User;
        ASSERT_TRUE(db.LoadDatabase(path, true, true));
        db.Material->SetFiltered(false);
        db.MatName->SetFiltered(false);
        db.Material->Append();
        db.Material->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(9000);
        db.Material->FieldByName(QStringLiteral("DINNo"))->SetAsString(QStringLiteral("9.9000"));
        db.Material->FieldByName(QStringLiteral("GroupNo"))->SetAsInteger(1);
        db.Material->FieldByName(QStringLiteral("Flag"))->SetAsString(QStringLiteral("U"));
        db.Material->Post();
        Append(db.MatName, {{"MatNo", 9000}, {"MatNameNo", 1}, {"LanguageNo", 3},
                            {"Name", QStringLiteral("Eigenstahl")}});
        path = User;
        ASSERT_TRUE(db.SaveDatabase(path, true, false, false, false));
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
    int RunMerger() { return RunMerger(Environment()); }
    int RunMerger(const QProcessEnvironment& Env) {
        QProcess merger;
        merger.setProcessEnvironment(Env);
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

TEST_F(MergerProgramInUse, WithoutAnyDisplayItMergesAndLogsOnlyWhatHappenedInGerman) {
    ASSERT_NO_FATAL_FAILURE(AddUserValves({QStringLiteral("DN 50")}));
    ASSERT_NO_FATAL_FAILURE(AddUserMaterial());
    // As a shell without a desktop starts it: no display, no platform named.
    QProcessEnvironment env = Environment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QString::fromLatin1(name));
    EXPECT_EQ(RunMerger(env), 0) << Output.toStdString() << Log().toStdString();
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("\nFluvon Datenpflege - "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\nQuellordner: ") + Release)) << log.toStdString();
    for (const char* wrong : {"*** ", "wurde nicht kopiert", "Maintenance", "Source path"})
        EXPECT_FALSE(log.contains(QLatin1String(wrong))) << wrong << "\n" << log.toStdString();
    EXPECT_EQ(UserValves(), QStringList{QStringLiteral("40:DN 50")});
    TDataModuleMatDB merged;
    merged.LoadOldDB = false;
    QString path = User;
    ASSERT_TRUE(merged.LoadDatabase(path, true, true));
    merged.MatName->SetFiltered(false);
    EXPECT_TRUE(merged.MatName->Locate(QStringLiteral("Name"), QStringLiteral("Eigenstahl")));

    // Without a source folder there is nobody to ask: said on standard error.
    QProcess asking;
    asking.setProcessEnvironment(env);
    asking.setProcessChannelMode(QProcess::MergedChannels);
    asking.start(QCoreApplication::applicationDirPath() + QStringLiteral("/DatabaseMerger"), {});
    ASSERT_TRUE(asking.waitForFinished(120000)) << "the merger waited without a display";
    EXPECT_EQ(asking.exitCode(), 1);
    EXPECT_TRUE(asking.readAll().contains("Kein Quellordner angegeben"));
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
