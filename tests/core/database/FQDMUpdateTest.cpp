// Bringing a database folder to a newer release: the release stamps decide,
// the users' own records are kept by the module's merge function or keep the
// folder as it is, and every failure, wherever it happens, leaves the user's
// files as they were and is reported as a failure. Each test makes its small
// fixture folders itself; downloads come from a server on 127.0.0.1.
#include "core/database/FQDMInterface.h"

#include "tests/TestChildProcess.h"
#include "tests/core/windows/HttpTestServer.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/SaveFile.h"
#include "base/settings/uRegisterOptions.h"
#include "core/windows/GetINetFile.h"
#include "tests/TestWait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <ostream>
#include <stdexcept>
#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FQDMUpdateTest {

// Failures name the outcome.
static void PrintTo(teDBUpdateStatus Status, std::ostream* Out) {
    // Indexed by the status value itself, so the entries have to stand in the order of the
    // enumeration; a value past dbuNotConnected prints "?" and does not read beyond the array.
    static const char* const names[] = {"dbuUndef", "dbuUptodate", "dbuActualized", "dbuError",
                                        "dbuNotConnected"};
    *Out << (Status <= dbuNotConnected ? names[Status] : "?");
}

namespace {

// A database of a main table with the user flag and one more table.
class TFakeModule : public IFQDataModule {
public:
    // Handed out as stored, with the trailing slash that the fixture's Folder() puts there.
    QString GetDatabasePath() override { return Folder; }
    QString GetDatabaseURL() override { return QString(); }
    // The fixtures write and check this file under the literal name TEST.SAV, and the lock file as
    // TEST.Loc, so a changed name has to be changed in the tests as well.
    QString GetSaveLogName() override { return QStringLiteral("TEST.SAV"); }
    QString GetLockFileName() override { return QStringLiteral("TEST.Loc"); }
    QString GetDatabaseName() override { return QStringLiteral("Testdatenbank"); }
    const QStringList& GetCDSNames() override { return fNames; }
    QString GetMainCDSName() override { return QStringLiteral("Main.CDS"); }
    QString GetUserFlagName() override { return QStringLiteral("Flag"); }
    // Follows Merge: a test turns the merging on by assigning a function and leaves it off by not
    // doing so.
    bool HasMergeFunction() override { return bool(Merge); }
    bool DatabaseMerger(const QString& Destination, const QString& Source,
                        QString& aMessage) override {
        // An empty Merge is answered with a failed merge; it is not called.
        if (!Merge) return false;
        return Merge(Destination, Source, aMessage);
    }
    // Loading and saving report failure and Unlock does nothing: the tests prepare and check the
    // tables as files, not through the module.
    bool LoadDatabase(QString&, bool, bool, bool) override { return false; }
    bool SaveDatabase(QString&, bool, bool, bool, bool) override { return false; }
    void Unlock() override {}

    QString Folder;
    // Empty in a new fixture, which makes the module one without merge function.
    tDatabaseMergerFunction Merge;

private:
    // The main table is listed first; the download test expects the tables to be requested in this
    // order.
    QStringList fNames{QStringLiteral("Main.CDS"), QStringLiteral("Extra.CDS")};
};

// One record of a fixture table. Flag "U" marks a user's own record, "M" one that came with the
// release.
struct TRow {
    int Id;
    QString Flag;
};

// Builds a real table file through the dataset and returns its bytes, so that the same content can
// be written into a folder, served as a download or compared. If the saved file cannot be opened,
// the result is empty.
QByteArray TableBytes(const std::vector<TRow>& Rows) {
    // Lies in the redirected temporary folder while a test runs, but is removed on return, so it
    // does not show up among the leftovers of an update. The file object below is declared later
    // and therefore closed before the folder goes.
    QTemporaryDir dir;
    TClientDataSet table;
    table.FieldDefs().Add("Id", ftInteger);
    // One character wide: enough for "M" or "U".
    table.FieldDefs().Add("Flag", ftWideString, 1);
    table.CreateDataSet();
    for (const TRow& row : Rows) {
        table.Append();
        table.FieldByName("Id")->SetAsInteger(row.Id);
        table.FieldByName("Flag")->SetAsString(row.Flag);
        table.Post();
    }
    const QString file = dir.filePath("t.CDS");
    table.SaveToFile(file);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The assertion needs a function returning void and leaves just this function: the test is marked
// as failed but runs on. The bytes are on disk once the file object is destroyed at the end.
void WriteFile(const QString& FileName, const QByteArray& Bytes) {
    QFile f(FileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << FileName.toStdString();
    f.write(Bytes);
}

// The marker keeps a missing file apart from an empty one, which comes back as an empty array; the
// check of the left-over lock file depends on that.
QByteArray ReadAll(const QString& FileName) {
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& Folder) {
    // Keyed by the bare file name, so that snapshots of different folders can be compared, such as
    // the backup with the user's folder.
    QMap<QString, QByteArray> files;
    // Subfolders are not entered. Hidden files count, so that a forgotten temporary file makes two
    // snapshots differ.
    QDirIterator it(Folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString name = it.next();
        files[QFileInfo(name).fileName()] = ReadAll(name);
    }
    return files;
}

// The ids of a table file, "U" rows marked.
QStringList Ids(const QString& FileName) {
    // Id and flag are joined in the order of the table: the rows {1, "M"} and {50, "U"} give "1M"
    // and "50U".
    QStringList ids;
    TClientDataSet table;
    table.LoadFromFile(FileName);
    for (table.First(); !table.Eof(); table.Next())
        ids << table.FieldByName("Id")->AsString() + table.FieldByName("Flag")->AsString();
    return ids;
}

// The three stamps lie in 2024, 2025 and 2026, so their order does not depend on which of the
// first two numbers is the day.
const QByteArray cOld = "01.02.2024 10:00:00\r\n";
const QByteArray cNew = "01.03.2025 08:30:00\r\n";
const QByteArray cLater = "05.05.2026 12:00:00\r\n";

// Gives each test a user folder and a release folder of its own and takes over what the update
// shares with the rest of the process: temporary folder, message boxes, clock, settings and proxy
// variables. TearDown gives these back, so a new redirection in SetUp needs its counterpart there.
class DatabaseUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        // The update's own temporary folders go into a folder of this test,
        // so that what is left of them can be seen.
        fTemp = fRoot.filePath("tmp");
        QDir().mkpath(fTemp);
        // Kept for TearDown; Qt takes its temporary path on Unix from this variable.
        fOldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(fTemp));
        // Answers every box with OK, so that no test waits for a user, and keeps the texts: the
        // tests tell from fBoxes whether something was shown.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            fBoxes.append(c.Text);
            return TModalResult(mrOk);
        });
        // Counts the tests run in this process. The clock value is in days, so the first test
        // stands at 7299 days before now, the second at 7298, and so on, each a day after the one
        // before.
        static int run = 0;
        // A clock of its own, years back, so that a pause after a failed
        // request of another test never blocks this one.
        fNow = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime()) - 7300 + ++run;
        // The function reads fNow through this fixture, so it has to be taken out again before the
        // fixture is destroyed.
        GetINetFile::SetClock([this] { return fNow; });
        uRegisterOptions::RegDelAllValues(QStringLiteral("UpdateOptions"));
        // A proxy set in the environment could draw the requests to the local test server away
        // from it. The old values are remembered for TearDown.
        for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
            fProxy.append({name, qgetenv(name)});
            qunsetenv(name);
        }
        fUser = Folder("user");
        fRelease = Folder("release");
        // The module and the default path of Update() name the same folder.
        fModule.Folder = fUser;
    }
    // The hooks and the clock refer to the fixture or to locals of a test and must not outlive
    // them.
    void TearDown() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        // Tests with a replace hook clear it themselves; this covers a test that ends before it
        // gets there.
        SaveFile::SetReplaceHook(nullptr);
        GetINetFile::SetClock(nullptr);
        uRegisterOptions::RegDelAllValues(QStringLiteral("UpdateOptions"));
        // An empty value stands for a variable that was not set, and it stays unset.
        for (const auto& [name, value] : fProxy)
            if (!value.isEmpty()) qputenv(name, value);
        // Removed and not set to an empty text, so that the environment is again as SetUp found
        // it.
        if (fOldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", fOldTmp);
    }

    // Makes the folder below fRoot if needed. The returned path ends in a slash, because file
    // names are appended to it directly.
    QString Folder(const QString& Name) {
        const QString folder = fRoot.filePath(Name) + u'/';
        QDir().mkpath(folder);
        return folder;
    }
    // A database folder: the save log (none when empty) and both tables.
    void Fill(const QString& Folder, const QByteArray& Stamp, const std::vector<TRow>& Main,
              const std::vector<TRow>& Extra) {
        // An empty stamp writes no save log but does not delete one either: filling a folder a
        // second time without stamp leaves the earlier TEST.SAV in place.
        if (!Stamp.isEmpty()) WriteFile(Folder + "TEST.SAV", Stamp);
        WriteFile(Folder + "Main.CDS", TableBytes(Main));
        WriteFile(Folder + "Extra.CDS", TableBytes(Extra));
    }
    // By default there is one record from the release and none of the user's own, so nothing
    // stands against replacing the tables.
    void FillUser(const QByteArray& Stamp, const std::vector<TRow>& Main = {{1, "M"}}) {
        Fill(fUser, Stamp, Main, {{7, "M"}});
    }
    // Both tables have one row more than the user's, so an installed release can be told from the
    // old files by their bytes.
    void FillRelease(const QByteArray& Stamp = cNew) {
        Fill(fRelease, Stamp, {{1, "M"}, {2, "M"}}, {{7, "M"}, {8, "M"}});
    }
    // Message starts with a text the update has to overwrite; a result that leaves it untouched is
    // noticed. An empty Path means the user's folder, and without further arguments the update is
    // a silent, real one.
    teDBUpdateStatus Update(const QString& Source, QString& Message, bool CheckOnly = false,
                            bool Silent = true, const QString& Path = QString()) {
        Message = QStringLiteral("stale");
        return FQDMInterface::UpdateDatabase(fModule, Source, Path.isEmpty() ? fUser : Path,
                                             CheckOnly, Message, Silent, prHTML, QString(),
                                             QString(), QString());
    }
    // What the update left in the temporary folder.
    QStringList Leftovers() const {
        return QDir(fTemp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // Holds all folders of the test and is deleted with them when the fixture goes. Declared
    // first, it is destroyed after the other members.
    QTemporaryDir fRoot;
    QString fTemp;
    QByteArray fOldTmp;
    // The names are string literals, so the bare pointers stay valid.
    QList<QPair<const char*, QByteArray>> fProxy;
    QString fUser;
    QString fRelease;
    TFakeModule fModule;
    QStringList fBoxes;
    // The time the update sees; it stands still during a test.
    TDateTime fNow = 0;
};

// ---- Release stamps ----

TEST_F(DatabaseUpdate, AFolderWithoutSaveLogGetsTheReleaseInstalled) {
    FillUser(QByteArray());
    FillRelease();
    QString message;
    EXPECT_EQ(Update(fRelease, message), dbuActualized);
    EXPECT_EQ(message, QStringLiteral("Die Testdatenbank wurde erfolgreich aktualisiert."));
    const auto user = Snapshot(fUser);
    const auto release = Snapshot(fRelease);
    // Compared byte by byte: without user records the tables are taken over as they are, not
    // written anew.
    for (const char* name : {"TEST.SAV", "Main.CDS", "Extra.CDS"})
        EXPECT_EQ(user.value(name), release.value(name)) << name;
    EXPECT_FALSE(user.contains("TEST.Loc")) << "the lock file the update made is gone again";
    // Save log and two tables; anything else would be a file the update forgot.
    EXPECT_EQ(user.size(), 3);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(u' ').toStdString();
    EXPECT_TRUE(fBoxes.isEmpty());
}

TEST_F(DatabaseUpdate, AnEqualOrLaterLocalStampIsUpToDateAndTouchesNothing) {
    // The first round has equal stamps, the second a user's stamp of 2026 against a release of
    // 2025. Each round overwrites the files of the one before.
    for (const QByteArray& local : {cNew, cLater}) {
        SCOPED_TRACE(local.toStdString());
        FillUser(local);
        FillRelease(cNew);
        const auto before = Snapshot(fUser);
        QString message;
        EXPECT_EQ(Update(fRelease, message), dbuUptodate);
        EXPECT_EQ(message, QStringLiteral("Ihre Testdatenbank ist auf dem aktuellen Stand."));
        EXPECT_EQ(Snapshot(fUser), before);
        EXPECT_TRUE(Leftovers().isEmpty());
    }
}

// A missing release stamp counts as a source that cannot be reached, in contrast to an unreadable
// stamp, which is an error.
TEST_F(DatabaseUpdate, AReleaseWithoutSaveLogIsNotConnected) {
    FillUser(cOld);
    FillRelease(QByteArray());
    const auto before = Snapshot(fUser);
    QString message;
    EXPECT_EQ(Update(fRelease, message, false, true), dbuNotConnected);
    const QString head = QStringLiteral("Fehler bei der Aktualisierung der Testdatenbank.");
    ASSERT_TRUE(message.startsWith(head + u'\r')) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("TEST.SAV"))) << "the error text follows";
    EXPECT_TRUE(fBoxes.isEmpty()) << "silent: nothing shown";

    // The same failure, not silent: the details after the carriage return move from the message
    // into the box, and the message keeps the heading alone.
    EXPECT_EQ(Update(fRelease, message, false, false), dbuNotConnected);
    EXPECT_EQ(message, head);
    ASSERT_EQ(fBoxes.size(), 1);
    EXPECT_TRUE(fBoxes[0].startsWith(head + u'\r'));
    EXPECT_EQ(Snapshot(fUser), before);
}

TEST_F(DatabaseUpdate, AGarbledReleaseStampIsAnErrorAndAGarbledLocalOneCountsAsNone) {
    FillUser(cOld);
    FillRelease(QByteArray("not a date\r\n"));
    const auto before = Snapshot(fUser);
    QString message;
    EXPECT_EQ(Update(fRelease, message), dbuError);
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("Fehler bei der Aktualisierung der Testdatenbank.\r")));
    EXPECT_EQ(Snapshot(fUser), before);

    // With a local stamp that cannot be read there is nothing to compare, and the release is
    // installed as into a folder without save log.
    FillUser(QByteArray("garbage\r\n"));
    FillRelease(cNew);
    EXPECT_EQ(Update(fRelease, message), dbuActualized);
    EXPECT_EQ(ReadAll(fUser + "TEST.SAV"), cNew);
}

// In this mode dbuActualized means that an update is available, not that one was made.
TEST_F(DatabaseUpdate, CheckOnlyReportsANewerReleaseAndTouchesNothing) {
    FillUser(cOld);
    FillRelease();
    const auto user = Snapshot(fUser);
    const auto release = Snapshot(fRelease);
    QString message;
    EXPECT_EQ(Update(fRelease, message, true), dbuActualized);
    EXPECT_EQ(message, QStringLiteral("Eine neuere Testdatenbank steht zur Verfuegung."));
    EXPECT_EQ(Snapshot(fUser), user);
    EXPECT_EQ(Snapshot(fRelease), release);
    EXPECT_TRUE(Leftovers().isEmpty());
}

// ---- The users' own records ----

TEST_F(DatabaseUpdate, UserRecordsWithoutMergeFunctionKeepTheFolder) {
    // Record 50 carries the user flag and is missing from the release, so replacing the table
    // would lose it.
    FillUser(cOld, {{1, "M"}, {50, "U"}});
    FillRelease();
    const auto before = Snapshot(fUser);
    QString message;
    EXPECT_EQ(Update(fRelease, message), dbuError);
    EXPECT_EQ(message, QStringLiteral("Die Testdatenbank wurde benutzerseitig erweitert."));
    EXPECT_EQ(Snapshot(fUser), before);
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(DatabaseUpdate, UserRecordsAreMergedAndTheReleaseStampTakesOver) {
    FillUser(cOld, {{1, "M"}, {50, "U"}});
    FillRelease();
    QStringList calls;
    // Stands in for the module's merge function. The expectations inside check the state in which
    // the update calls it, the code after them produces a plausible merged result.
    fModule.Merge = [&](const QString& Destination, const QString& Source, QString& aMessage) {
        calls << Source;
        // Nobody else writes into the user's folder meanwhile.
        const int32_t other = YRKProcs::AcquireFileLock(fUser + "TEST.Loc", 0);
        EXPECT_EQ(other, -1) << "the update holds the folder's lock";
        // A lock obtained against the expectation is given back, so that the rest of the test is
        // not disturbed by it.
        if (other >= 0) YRKProcs::ReleaseFileLock(other);
        EXPECT_EQ(Ids(Destination + "Main.CDS"), (QStringList{"1M", "50U"}))
            << "the merge gets the user's records";
        EXPECT_EQ(Ids(Source + "Main.CDS"), (QStringList{"1M", "2M"}));
        // The release's rows and the user's own.
        WriteFile(Destination + "Main.CDS", TableBytes({{1, "M"}, {2, "M"}, {50, "U"}}));
        WriteFile(Destination + "Extra.CDS", ReadAll(Source + "Extra.CDS"));
        // Ends up behind the carriage return in the final message checked below.
        aMessage = QStringLiteral("report of the merge");
        return true;
    };
    QString message;
    EXPECT_EQ(Update(fRelease, message), dbuActualized);
    EXPECT_EQ(calls.size(), 1);
    // What the merge reported follows the result, on a line of its own.
    EXPECT_EQ(message, QStringLiteral("Die Testdatenbank wurde erfolgreich aktualisiert. "
                                      "Die Testdatenbank wurde benutzerseitig erweitert.\r"
                                      "report of the merge"));
    EXPECT_EQ(Ids(fUser + "Main.CDS"), (QStringList{"1M", "2M", "50U"}));
    EXPECT_EQ(ReadAll(fUser + "Extra.CDS"), ReadAll(fRelease + "Extra.CDS"));
    // The merge above writes no save log, so the new stamp comes from the update itself.
    EXPECT_EQ(ReadAll(fUser + "TEST.SAV"), cNew);
    EXPECT_TRUE(Leftovers().isEmpty());
}

// A merge can fail by returning false or by throwing; both must end in dbuError without the
// exception reaching the caller.
TEST_F(DatabaseUpdate, AFailingOrRaisingMergeLeavesTheUsersFiles) {
    const std::function<bool(const QString&)> endings[] = {
        [](const QString&) { return false; },
        [](const QString&) -> bool { throw std::runtime_error("merge broke down"); },
    };
    // Every round fills both folders anew, so the second ending does not depend on what the first
    // one left.
    for (const auto& ending : endings) {
        FillUser(cOld, {{1, "M"}, {50, "U"}});
        FillRelease();
        const auto before = Snapshot(fUser);
        fModule.Merge = [&](const QString& Destination, const QString&, QString& aMessage) {
            // Half done, then it fails.
            WriteFile(Destination + "Main.CDS", "half");
            // If this stamp of 2026 stayed in the user's folder, the half-merged database would
            // pass for newer than the release and no later update would repair it.
            WriteFile(Destination + "TEST.SAV", cLater);
            aMessage = QStringLiteral("cannot merge");
            return ending(Destination);
        };
        QString message;
        EXPECT_EQ(Update(fRelease, message), dbuError);
        EXPECT_TRUE(
            message.startsWith(QStringLiteral("Fehler bei der Aktualisierung der Testdatenbank.")))
            << message.toStdString();
        EXPECT_EQ(Snapshot(fUser), before);
        EXPECT_TRUE(Leftovers().isEmpty());
    }
}

// Whether there are user records is read from the main table. If a table that cannot be read
// counted as one without them, the update would overwrite a file that may hold the user's data.
TEST_F(DatabaseUpdate, AnUnreadableMainTableIsAnErrorNotAFolderWithoutUserRecords) {
    FillUser(cOld);
    WriteFile(fUser + "Main.CDS", "this is no table");
    FillRelease();
    const auto before = Snapshot(fUser);
    // The check-only call reports the error too; it does not announce an update that could not be
    // made.
    for (const bool checkOnly : {false, true}) {
        QString message;
        EXPECT_EQ(Update(fRelease, message, checkOnly), dbuError);
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("Fehler bei der Aktualisierung der Testdatenbank.\r")))
            << message.toStdString();
        EXPECT_EQ(Snapshot(fUser), before);
    }
    // A folder without main table holds no user records: the release comes in.
    QFile::remove(fUser + "Main.CDS");
    QString message;
    EXPECT_EQ(Update(fRelease, message), dbuActualized);
    EXPECT_EQ(ReadAll(fUser + "Main.CDS"), ReadAll(fRelease + "Main.CDS"));
}

// ---- Failures part-way ----

TEST_F(DatabaseUpdate, AReleaseMissingATableOrWithABrokenOneChangesNothing) {
    FillUser(cOld);
    const auto before = Snapshot(fUser);
    // The two kinds of damage are told apart by the heading: a file that is not there fails in
    // copying, a file that is there but is no table fails in the update.
    struct TCase {
        const char* What;
        std::function<void(const QString&)> Spoil;
        QString Head;
    } cases[] = {
        {"missing table", [](const QString& F) { QFile::remove(F + "Extra.CDS"); },
         QStringLiteral("Fehler beim Kopieren der Testdatenbank.\r")},
        {"garbled table", [](const QString& F) { WriteFile(F + "Extra.CDS", "garbled"); },
         QStringLiteral("Fehler bei der Aktualisierung der Testdatenbank.\r")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Also repairs what the previous case spoiled. The snapshot of the user's folder can stay
        // the same for both, because neither case may change it.
        FillRelease();
        c.Spoil(fRelease);
        QString message;
        EXPECT_EQ(Update(fRelease, message), dbuError);
        EXPECT_TRUE(message.startsWith(c.Head)) << message.toStdString();
        EXPECT_EQ(Snapshot(fUser), before);
        EXPECT_TRUE(Leftovers().isEmpty());
    }
}

TEST_F(DatabaseUpdate, AReplacementFailingPartWayPutsTheUsersFilesBack) {
    FillUser(cOld);
    FillRelease();
    // Makes the rollback restore a read-only file, and the later successful update replace one.
    QFile::setPermissions(fUser + "Extra.CDS", QFile::ReadOwner | QFile::ReadGroup);
    const auto before = Snapshot(fUser);
    // Counts the calls of the hook, which comes before each file takes its place.
    int commits = 0;
    // Removing the new file just before it is moved makes the second replacement fail. The first
    // file has already been replaced by then, so the update has something to undo.
    SaveFile::SetReplaceHook([&](const QString& Temporary, const QString&) {
        const int32_t other = YRKProcs::AcquireFileLock(fUser + "TEST.Loc", 0);
        EXPECT_EQ(other, -1) << "the lock is held while the files are replaced";
        if (other >= 0) YRKProcs::ReleaseFileLock(other);
        // The second file cannot take its place.
        if (++commits == 2) QFile::remove(Temporary);
    });
    QString message;
    EXPECT_EQ(Update(fRelease, message), dbuError);
    SaveFile::SetReplaceHook(nullptr);
    // The update stops at the file that failed, and putting the old files back does not pass
    // through the hook, or the count would be higher.
    EXPECT_EQ(commits, 2);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Fehler beim Kopieren der Testdatenbank.\r")))
        << message.toStdString();
    EXPECT_EQ(Snapshot(fUser), before);
    // Snapshots compare names and bytes, not permissions, so the attribute needs a check of its
    // own.
    EXPECT_TRUE(YRKProcs::FileIsReadOnly(fUser + "Extra.CDS")) << "its attribute is back too";
    EXPECT_TRUE(Leftovers().isEmpty());

    // The same update goes through once nothing stands in its way; the
    // read-only file of the user is replaced as well.
    EXPECT_EQ(Update(fRelease, message), dbuActualized) << message.toStdString();
    EXPECT_EQ(ReadAll(fUser + "Extra.CDS"), ReadAll(fRelease + "Extra.CDS"));
}

// When even the rollback fails, the backup in the temporary folder is the user's remaining way to
// the old files: it must not be cleaned up, and the message has to say where it is.
TEST_F(DatabaseUpdate, ARestoreThatFailsKeepsTheBackupAndNamesIt) {
    FillUser(cOld);
    FillRelease();
    const auto before = Snapshot(fUser);
    // Inside fRoot but outside the temporary folder, so that the moved folder is removed with the
    // test and not counted as a leftover.
    const QString moved = fRoot.filePath("moved");
    int commits = 0;
    SaveFile::SetReplaceHook([&](const QString& Temporary, const QString&) {
        // The first replacement is let through, so that the failure comes with one file already
        // exchanged.
        if (++commits != 2) return;
        // The folder disappears under the update: nothing can be put back.
        QFile::remove(Temporary);
        // The cleaned path has no trailing slash and so names the folder itself; the plain file
        // written there next keeps the folder from being made again.
        QDir().rename(QDir::cleanPath(fUser), moved);
        WriteFile(QDir::cleanPath(fUser), "a file where the folder was");
    });
    QString message;
    EXPECT_EQ(Update(fRelease, message), dbuError);
    SaveFile::SetReplaceHook(nullptr);
    const QStringList kept = Leftovers();
    // Has to stop the test on failure, because the first entry is used right after.
    ASSERT_EQ(kept.size(), 1) << "only the backup stays";
    const QString backup = QDir(fTemp).filePath(kept[0]);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Fehler beim Kopieren der Testdatenbank.\r")));
    EXPECT_TRUE(message.contains(QStringLiteral("Die gesicherten Dateien liegen im Verzeichnis ") +
                                 QDir::toNativeSeparators(backup) + u'.'))
        << message.toStdString();
    EXPECT_EQ(Snapshot(backup), before) << "the backup holds the user's files";
}

// ---- The lock of the user's folder ----

// Child side: holds the lock of the folder until its input ends.
const TestChild::TRegistration gHoldLock("HoldUpdateLock", [](const QStringList& Args) {
    // A refused lock may bring up a box, and nobody could answer it in the child process.
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
    // Starts as refused: "locked" is printed if the call has cleared the flag.
    bool readOnly = true;
    int32_t handle = -1;
    YRKProcs::GetAndSetLockDB(Args.value(0) + QStringLiteral("TEST.Loc"), QString(), false, false,
                              readOnly, handle);
    std::fputs(!readOnly ? "locked\n" : "refused\n", stdout);
    // Output into a pipe is buffered; without the flush the parent would wait for a line that is
    // still held back here.
    std::fflush(stdout);
    std::string line;
    // Blocks until the parent closes its end of the pipe; the lock is held until then and goes
    // when the process ends.
    std::getline(std::cin, line);
    return 0;
});

TEST_F(DatabaseUpdate, AFolderLockedByAnotherProgramIsLeftAlone) {
    FillUser(cOld);
    FillRelease();
    QProcess holder;
    // The child gets a temporary folder of its own, or its files would be counted among the
    // leftovers of the update.
    TestChild::KeepTemporariesIn(holder, Folder("holder"));
    holder.setProcessChannelMode(QProcess::SeparateChannels);
    // Starts this same test program again; the switch and the name select the registered function
    // above, and fUser becomes its first argument.
    holder.start(QCoreApplication::applicationFilePath(),
                 {TestChild::cSwitch, QStringLiteral("HoldUpdateLock"), fUser});
    ASSERT_TRUE(holder.waitForStarted(TestWait::Deadline()));
    QByteArray seen;
    // The word may arrive in pieces, so the output is collected until one of the two answers is
    // complete or the wait gives up.
    while (!seen.contains("locked\n") && !seen.contains("refused\n") &&
           holder.waitForReadyRead(TestWait::Deadline()))
        seen += holder.readAllStandardOutput();
    ASSERT_TRUE(seen.contains("locked\n")) << seen.toStdString();
    // Taken once the child holds the lock, so that the lock file it made belongs to the expected
    // state.
    const auto before = Snapshot(fUser);

    QString message;
    EXPECT_EQ(Update(fRelease, message), dbuError);
    EXPECT_EQ(message, QStringLiteral("Fehler bei der Aktualisierung der Testdatenbank."));
    // The locked folder is reported in a box even though this update runs silently.
    ASSERT_EQ(fBoxes.size(), 1);
    EXPECT_TRUE(fBoxes[0].startsWith(QStringLiteral("Die Datenbank im Verzeichnis ")))
        << fBoxes[0].toStdString();
    EXPECT_TRUE(fBoxes[0].contains(QStringLiteral(" gesperrt (")));
    EXPECT_EQ(Snapshot(fUser), before);
    EXPECT_TRUE(Leftovers().isEmpty());

    holder.closeWriteChannel();
    // The lock is certain to be free after the child has ended, not already when its input is
    // closed.
    ASSERT_TRUE(holder.waitForFinished(TestWait::Deadline()));
    fBoxes.clear();
    EXPECT_EQ(Update(fRelease, message), dbuActualized) << message.toStdString();
    EXPECT_EQ(ReadAll(fUser + "TEST.SAV"), cNew);
    // The lock file was there before this update and is therefore not removed, unlike one the
    // update made itself. A missing file would read as "<missing>" and fail here.
    EXPECT_EQ(ReadAll(fUser + "TEST.Loc"), QByteArray()) << "the holder's file is left empty";
}

// ---- Downloads ----

class DatabaseDownload : public DatabaseUpdate {
protected:
    // The base class has to come first, because it clears the settings into which the address of
    // the version check is written here.
    void SetUp() override {
        DatabaseUpdate::SetUp();
        uRegisterOptions::RegWriteStr(QStringLiteral("UpdateOptions"),
                                      QStringLiteral("VersionCheckURL"),
                                      fServer.Url(QStringLiteral("/versionCheck.php")));
        fFiles["/db/TEST.SAV"] = cNew;
        fFiles["/db/Main.CDS"] = TableBytes({{1, "M"}, {2, "M"}});
        fFiles["/db/Extra.CDS"] = TableBytes({{7, "M"}, {8, "M"}});
        // Looks the path up in fFiles at each request, so a test can change or remove a file
        // between two updates. A request for /versionCheck.php whose file parameter ends in
        // /db/TEST.SAV is answered with the entry "/db/TEST.SAV".
        fServer.Handler = [this](const THttpTestRequest& R) {
            QUrl url(QString::fromUtf8(R.Target));
            QString path = url.path();
            // The traced download names the file it wants.
            if (path == u"/versionCheck.php")
                path = QUrl(QUrlQuery(url).queryItemValue("file", QUrl::FullyDecoded)).path();
            THttpTestResponse response;
            if (!fFiles.contains(path)) {
                response.Status = 404;
                response.Reason = "Not Found";
                return response;
            }
            response.Body = fFiles.value(path);
            return response;
        };
    }
    QString Address(const char* Scheme = "http") const {
        return fServer.Url(QStringLiteral("/db/")).replace(0, 4, QString::fromLatin1(Scheme));
    }

    THttpTestServer fServer;
    QMap<QString, QByteArray> fFiles;
};

TEST_F(DatabaseDownload, TheSaveLogComesFirstWithTracingThenEveryTable) {
    FillUser(cOld);
    QString message;
    EXPECT_EQ(Update(Address(), message), dbuActualized) << message.toStdString();
    EXPECT_EQ(message, QStringLiteral("Die Testdatenbank wurde erfolgreich aktualisiert."));
    // Two requests for the save log, first for the comparison and then for the installation, and
    // one for each of the two tables.
    ASSERT_EQ(fServer.Requests.size(), 4);
    EXPECT_EQ(fServer.Requests[0].Target, "/db/TEST.SAV") << "the comparison, without tracing";
    const QUrl traced(QString::fromUtf8(fServer.Requests[1].Target));
    EXPECT_EQ(traced.path(), QStringLiteral("/versionCheck.php"));
    const QUrlQuery query(traced);
    EXPECT_EQ(QUrl(query.queryItemValue("file", QUrl::FullyDecoded)).path(),
              QStringLiteral("/db/TEST.SAV"));
    EXPECT_EQ(query.queryItemValue("version", QUrl::FullyDecoded), YRKProcs::GetVersionBuildNo());
    // The parameters have to be present but empty.
    for (const char* key : {"serial", "trial", "id"}) {
        EXPECT_TRUE(query.hasQueryItem(key)) << key;
        EXPECT_EQ(query.queryItemValue(key), QString()) << key;
    }
    EXPECT_EQ(fServer.Requests[2].Target, "/db/Main.CDS");
    EXPECT_EQ(fServer.Requests[3].Target, "/db/Extra.CDS");
    EXPECT_EQ(ReadAll(fUser + "TEST.SAV"), cNew);
    EXPECT_EQ(ReadAll(fUser + "Main.CDS"), fFiles["/db/Main.CDS"]);
    EXPECT_EQ(ReadAll(fUser + "Extra.CDS"), fFiles["/db/Extra.CDS"]);
    EXPECT_TRUE(Leftovers().isEmpty());
}

TEST_F(DatabaseDownload, ASourceInCapitalsIsADownloadAddress) {
    FillUser(cOld);
    const auto before = Snapshot(fUser);
    QString message;
    // If the capitals were not recognised, the address would be taken for a folder and no request
    // would reach the server. Checking alone needs the save log and nothing else.
    EXPECT_EQ(Update(Address("HTTP"), message, true), dbuActualized);
    EXPECT_EQ(message, QStringLiteral("Eine neuere Testdatenbank steht zur Verfuegung."));
    ASSERT_EQ(fServer.Requests.size(), 1);
    EXPECT_EQ(fServer.Requests[0].Target, "/db/TEST.SAV");
    EXPECT_EQ(Snapshot(fUser), before);
}

TEST_F(DatabaseDownload, AMissingOrGarbledFileChangesNothing) {
    FillUser(cOld);
    const auto before = Snapshot(fUser);
    // Kept so that the second part can serve a cut-off version after the entry has been removed.
    const QByteArray extra = fFiles["/db/Extra.CDS"];

    // The server now answers 404 for this table, after the save log and the main table have
    // already been delivered.
    fFiles.remove("/db/Extra.CDS");
    QString message;
    EXPECT_EQ(Update(Address(), message), dbuError);
    EXPECT_EQ(message, QStringLiteral("Keine Verbindung zum Download-Server moeglich."));
    ASSERT_EQ(fBoxes.size(), 1);
    EXPECT_TRUE(fBoxes[0].startsWith(message + u'\r'));
    EXPECT_EQ(Snapshot(fUser), before);
    EXPECT_TRUE(Leftovers().isEmpty());

    // Half a table arrives as a successful download and is found out when it is checked as a
    // table, hence the other heading.
    fFiles["/db/Extra.CDS"] = extra.left(extra.size() / 2);
    EXPECT_EQ(Update(Address(), message), dbuError);
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("Fehler bei der Aktualisierung der Testdatenbank.\r")))
        << message.toStdString();
    EXPECT_EQ(Snapshot(fUser), before);
    EXPECT_TRUE(Leftovers().isEmpty());

    // An unreachable server: the save log cannot be read.
    fFiles.remove("/db/TEST.SAV");
    // The 404 already meets the first request, before the stamps can be compared, so the result is
    // dbuNotConnected and not the dbuError of a table that is missing later.
    EXPECT_EQ(Update(Address(), message), dbuNotConnected);
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("Fehler bei der Aktualisierung der Testdatenbank.\r")));
    EXPECT_EQ(Snapshot(fUser), before);
}

} // namespace

} // namespace FQDMUpdateTest
