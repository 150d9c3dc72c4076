/*
 * Exercises a file-based database module on real files in a temporary folder: locking, saving with
 * rollback, loading, undo, check-out and merging. TTestModule supplies small tables and forwards
 * the module's load, save and merge steps to its data set list, Funcs. Tests usually build a saved
 * folder with Database(), then load or save it again and compare file bytes, record counts and
 * pending changes. Message and file dialogs are replaced by hooks that record into the fixture, so
 * no test waits for a user. The lock test starts this same executable as a second process, which
 * holds the folder while the parent tries to use it.
 */
#include "core/database/uCDSFuncs.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/SaveFile.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/FQDMInterface.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uCDSFuncsTest {

namespace {

// Constructed on first use and shared by the modules of one process. A child process has its own
// instance, so between two processes only the lock file can keep them apart.
TMultiReadExclusiveWriteSynchronizer& TestSync() {
    static TMultiReadExclusiveWriteSynchronizer sync;
    return sync;
}

// The tag becomes the stem of the lock and log files, ZETA.Loc and ZETA.SAV, and the name appears
// in messages and dialog titles. Tests pass another main table name to change which table the
// folder search looks for.
TFQDatabaseDescription
ZetaDescription(const QString& MainCDSName = QStringLiteral("ZetaValue.CDS")) {
    TFQDatabaseDescription d;
    d.Tag = QStringLiteral("ZETA");
    d.Name = QStringLiteral("Widerstand-Datenbank");
    d.MainCDSName = MainCDSName;
    d.UserFlagName = QStringLiteral("Flag");
    d.FolderOption = ofZetaDB;
    return d;
}

// A database of three tables and one shared sub table, kept by the data set list.
class TTestModule : public TFQDataModule {
public:
    explicit TTestModule(const QString& MainCDSName = QStringLiteral("ZetaValue.CDS"),
                         bool WithTables = true)
        : TFQDataModule(ZetaDescription(MainCDSName), TestSync()) {
        if (WithTables) {
            // The order of these names matters: iteration, name lists and file replacement are all
            // expected to follow it.
            for (const char* name : {"ZetaGroup", "ZetaValue", "ZetaText", "Language"}) {
                auto* cds = new TYRKClientDataSet(this);
                cds->SetName(QString::fromLatin1(name));
                cds->FieldDefs().Add("Id", ftInteger);
                cds->FieldDefs().Add("Flag", ftWideString, 1);
                cds->CreateDataSet();
            }
        }
        // Built once the tables exist and given just the module; no table is registered by hand.
        Funcs = std::make_unique<TCDSFuncs>(*this);
        // Marks Language as the shared sub table. Its existing file is then kept on saving, and
        // its pending changes are not carried in a checked-out copy.
        if (WithTables) Funcs->SetSubCDS(Table("Language"));
    }
    TClientDataSet* Table(const QString& Name) const { return Funcs->GetCDSByName(Name); }
    // Leaves one pending change in the table, which is what the HasChanges and ChangeCount checks
    // rely on. The name must match a table exactly, including case, because the lookup result is
    // used without a null check.
    void Add(const QString& Table, int32_t Id, const QString& Flag) {
        TClientDataSet* cds = Funcs->GetCDSByName(Table);
        cds->Append();
        cds->FieldByName("Id")->SetAsInteger(Id);
        cds->FieldByName("Flag")->SetAsString(Flag);
        cds->Post();
    }
    std::unique_ptr<TCDSFuncs> Funcs;

protected:
    bool LoadTables(const QString& APath) override {
        // The result is stored before it is returned, so LoadSuccessful() still tells the outcome
        // after LoadDatabase has ended.
        Funcs->SetLoadSuccessful(Funcs->LoadFromFile(APath));
        return Funcs->LoadSuccessful();
    }
    bool SaveTables(const QString& APath) override { return Funcs->SaveToFile(APath, true); }
    // A step of its own, because SaveToFile leaves the changes pending in memory. A refused or
    // failed save can therefore still report them, while a completed SaveDatabase ends with none.
    void MergeChangeLogs() override { Funcs->MergeChangeLog(); }
};

// The expected file names in creation order, with the sub table last.
const QString cTables[] = {QStringLiteral("ZetaGroup.CDS"), QStringLiteral("ZetaValue.CDS"),
                           QStringLiteral("ZetaText.CDS"), QStringLiteral("Language.CDS")};

// Every file of a folder with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& Folder) {
    // Keys are full paths, since QFile::fileName() returns the name it was opened with, so only
    // snapshots of the same folder can be equal. The map sorts them, which makes the comparison
    // independent of directory order. Subfolders are not entered.
    QMap<QString, QByteArray> files;
    QDirIterator it(Folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        QFile f(it.next());
        // The question mark keeps an unreadable file distinct from an empty one.
        files[f.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return files;
}

// A file that is missing or cannot be opened gives the same empty array as an empty file.
QByteArray ReadAll(const QString& FileName) {
    QFile f(FileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class DataModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        // Answers each message with OK and keeps its text, so tests can check both the wording and
        // the number of messages.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            fMessages.append(c.Text);
            return TModalResult(mrOk);
        });
        // Returning false acts as a cancelled dialog; the counter shows whether the module asked
        // at all.
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog&) {
            ++fDialogs;
            return false;
        });
    }
    void TearDown() override {
        // Both hooks capture the fixture's this pointer, so they must be gone before the fixture
        // is destroyed.
        YRKComCtrls::SetMessageDlgHook(nullptr);
        FQDMInterface::SetDBFileDialogHook(nullptr);
    }
    // A folder holding a saved database with a record in every table.
    QString Database(const QString& Name) {
        const QString folder = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(folder);
        TTestModule m;
        m.Add("ZetaValue", 1, "M");
        m.Add("ZetaGroup", 2, "M");
        m.Add("ZetaText", 3, "M");
        m.Add("Language", 4, "M");
        // SaveDatabase takes a path it may change, hence the copy; the caller gets the folder as
        // it was built.
        QString path = folder;
        // The first flag suppresses the dialog, the second selects maintenance mode. EXPECT is
        // used because a fatal ASSERT needs a function returning void.
        EXPECT_TRUE(m.SaveDatabase(path, true, false, false, false));
        return folder;
    }
    // A folder locked by someone else still loads and returns true, with ReadOnly set, so callers
    // have to check both results. Folder is taken by value because LoadDatabase wants a string it
    // can modify.
    bool LoadLocked(TTestModule& M, QString Folder, bool& ReadOnly) {
        return M.LoadDatabase(Folder, ReadOnly, true, true, true);
    }

    QTemporaryDir fRoot;
    // Grows during the whole test; a test that counts the messages of a later step clears it
    // first.
    QStringList fMessages;
    int fDialogs = 0;
};

// Child side of the two-process test: loads with the lock and keeps it until killed.
const TestChild::TRegistration gHoldDatabase("HoldDatabaseLock", [](const QStringList& Args) {
    // The fixture's hooks live in the parent process, so the child needs its own.
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
    TTestModule m;
    QString path = Args.value(0);
    // Starts as true, so a load that never sets it is reported as refused.
    bool readOnly = true;
    const bool ok = m.LoadDatabase(path, readOnly, true, true, true);
    std::fputs(ok && !readOnly ? "locked\n" : "refused\n", stdout);
    // Output to a pipe is buffered. Without the flush the word would stay in this process while it
    // waits below, and the parent would run into its deadline.
    std::fflush(stdout);
    std::string line;
    // Blocks until a line or the end of input arrives, which keeps the module and its lock alive.
    std::getline(std::cin, line);
    return 0;
});

} // namespace

// ---- Folder lock ----

TEST_F(DataModule, SecondProgramOpensReadOnlyAndCannotSaveIntoTheLockedFolder) {
    const QString folder = Database("locked");
    // Declared before the process object, so it is destroyed after it.
    const QTemporaryDir holderTemporaries;
    QProcess holder;
    TestChild::KeepTemporariesIn(holder, holderTemporaries.path());
    holder.start(QCoreApplication::applicationFilePath(),
                 {TestChild::cSwitch, QStringLiteral("HoldDatabaseLock"), folder});
    ASSERT_TRUE(holder.waitForStarted(TestWait::Deadline()));
    QByteArray said;
    // The parent must not load before the child has reported its lock, or it could take the lock
    // itself.
    ASSERT_TRUE(TestWait::Output(holder, "locked\n", said, "the holder's lock"));

    QFile lockFile(folder + "ZETA.Loc");
    ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
    // The lock file stays readable while it is held. Its two lines fill the second and third
    // places of the message checked below; skipping empty parts keeps a trailing line break from
    // counting as a third line.
    const QStringList lines = QString::fromUtf8(lockFile.readAll())
                                  .split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    lockFile.close();
    ASSERT_EQ(lines.size(), 2);

    TTestModule m;
    bool readOnly = false;
    EXPECT_TRUE(LoadLocked(m, folder, readOnly));
    EXPECT_TRUE(readOnly);
    ASSERT_EQ(fMessages.size(), 1);
    // Cuts the folder out of the message: first everything after the first "Verzeichnis ", then
    // the part before " ist von". It is compared as a QDir because its spelling may differ from
    // the one passed in, and then reused to rebuild the full expected text.
    const QString shownFolder = fMessages[0]
                                    .section(QStringLiteral("Verzeichnis "), 1)
                                    .section(QStringLiteral(" ist von"), 0, 0);
    EXPECT_TRUE(QDir(shownFolder) == QDir(folder)) << shownFolder.toStdString();
    EXPECT_EQ(fMessages[0],
              QStringLiteral("Die Datenbank im Verzeichnis %1 ist von %2 gesperrt (%3).")
                      .arg(shownFolder, lines[0], lines[1]) +
                  QStringLiteral("\r\rDie Datenbank wird im Modus [nur lesen] geoeffnet, kann "
                                 "aber in einem anderen Verzeichnis gespeichert werden."));
    EXPECT_EQ(m.LockHandle(), -1);

    const auto before = Snapshot(folder);
    m.Add("ZetaValue", 10, "U");
    QString path = folder;
    // The target is the locked folder itself, so the save has to be refused without touching a
    // byte in it.
    EXPECT_FALSE(m.SaveDatabase(path, true, true, true, false));
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_TRUE(m.Funcs->HasChanges()) << "a refused save keeps the pending changes";

    // A holder that ends without releasing blocks nobody.
    holder.kill();
    // The lock goes away with the process, so its end must be awaited before the next load.
    ASSERT_TRUE(holder.waitForFinished(TestWait::Deadline()));
    fMessages.clear();
    TTestModule next;
    // Set to true first, so the check below proves that the load cleared it.
    readOnly = true;
    EXPECT_TRUE(LoadLocked(next, folder, readOnly));
    EXPECT_FALSE(readOnly);
    EXPECT_TRUE(fMessages.isEmpty());
    EXPECT_NE(next.LockHandle(), -1);
    EXPECT_EQ(next.LockPath(), folder + "ZETA.Loc");
    next.Unlock();
    EXPECT_EQ(next.LockHandle(), -1);
    // After Unlock the lock file remains in the folder, but empty.
    EXPECT_TRUE(QFileInfo::exists(folder + "ZETA.Loc"));
    EXPECT_EQ(QFileInfo(folder + "ZETA.Loc").size(), 0);
}

// ---- Saving ----

TEST_F(DataModule, SaveLogIsWrittenOnlyInMaintenanceMode) {
    const QString folder = Database("savelog");
    QFile log(folder + "ZETA.SAV");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    // An old stamp makes both outcomes visible: unchanged after an ordinary save, replaced after
    // one in maintenance mode.
    log.write("01.01.2020 00:00:00\n");
    log.close();

    TTestModule m;
    QString path = folder;
    ASSERT_TRUE(m.LoadDatabase(path, true, true));
    m.Add("ZetaValue", 5, "M");
    ASSERT_TRUE(m.SaveDatabase(path, true, false, false, false));
    EXPECT_EQ(ReadAll(folder + "ZETA.SAV"), QByteArray("01.01.2020 00:00:00\n"));

    // Nothing was added since the previous save, yet the stamp is written: the maintenance flag
    // decides, not pending changes.
    ASSERT_TRUE(m.SaveDatabase(path, true, true, false, false));
    const QByteArray stamp = ReadAll(folder + "ZETA.SAV");
    // The anchors allow exactly one line, so a stamp appended below the old one would fail.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("\\A\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d\\r?\\n\\z"))
                    .match(QString::fromLatin1(stamp))
                    .hasMatch())
        << stamp.toStdString();
    const QDateTime written = QDateTime::fromString(QString::fromLatin1(stamp.trimmed()),
                                                    QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    ASSERT_TRUE(written.isValid());
    // The text carries no zone and is parsed as local time. setTimeZone keeps the clock reading
    // and changes only its meaning, so 14:05:00 becomes 14:05:00 UTC. The stamp must therefore be
    // in UTC, within two minutes of now.
    QDateTime utc = written;
    utc.setTimeZone(QTimeZone::utc());
    EXPECT_LE(std::abs(utc.secsTo(QDateTime::currentDateTimeUtc())), 120);
    EXPECT_TRUE(fMessages.isEmpty());
}

TEST_F(DataModule, TableThatCannotBeWrittenLeavesTheFolderAsItWas) {
    const QString folder = Database("unwritable");
    // The third table's file name is taken by a folder.
    QFile::remove(folder + "ZetaText.CDS");
    ASSERT_TRUE(QDir().mkdir(folder + "ZetaText.CDS"));
    // Snapshot lists files only, so the folder standing in for ZetaText.CDS is not part of it.
    const auto before = Snapshot(folder);

    TTestModule m;
    m.Add("ZetaGroup", 7, "M");
    m.Add("ZetaValue", 8, "M");
    m.Add("ZetaText", 9, "M");
    QString path = folder;
    // ZetaGroup and ZetaValue come before the failing table, so their new contents must not reach
    // the folder either.
    EXPECT_FALSE(m.SaveDatabase(path, true, true, false, false));
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), before.size())
        << "no temporary file stays behind";
    EXPECT_TRUE(m.Funcs->HasChanges());
    EXPECT_EQ(fMessages.size(), 1);
}

TEST_F(DataModule, SaveWhoseThirdTableCannotReplaceItsFilePutsTheFirstTwoBack) {
    const QString folder = Database("third");
    const auto before = Snapshot(folder);
    TTestModule m;
    m.Add("ZetaGroup", 7, "M");
    m.Add("ZetaValue", 8, "M");
    m.Add("ZetaText", 9, "M");
    QStringList replaced;
    // The third table's new file is gone when it is to replace the old one.
    const SaveFile::TReplaceHook saved =
        SaveFile::SetReplaceHook([&](const QString& Temporary, const QString& Target) {
            // Records the order in which the targets are about to be replaced.
            replaced << QFileInfo(Target).fileName();
            if (Target.endsWith(QStringLiteral("ZetaText.CDS"))) QFile::remove(Temporary);
        });
    QString path = folder;
    const bool ok = m.SaveDatabase(path, true, true, false, false);
    // Restored before any check can leave the test, because the hook refers to local variables.
    SaveFile::SetReplaceHook(saved);
    EXPECT_FALSE(ok);
    // Two tables had already passed the hook when the third failed, so the equal snapshot below
    // shows a real rollback. Putting the old files back does not go through the hook, or the list
    // would be longer.
    EXPECT_EQ(replaced, (QStringList{"ZetaGroup.CDS", "ZetaValue.CDS", "ZetaText.CDS"}));
    // Every table is the old one again, and nothing else stays behind.
    EXPECT_EQ(Snapshot(folder), before);
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_TRUE(fMessages[0].contains(folder + "ZetaText.CDS: ")) << fMessages[0].toStdString();
    EXPECT_TRUE(m.Funcs->HasChanges());
}

TEST_F(DataModule, SavingTwiceRewritesMainTablesAndKeepsAnExistingSubTable) {
    const QString folder = fRoot.path() + "/twice/";
    QDir().mkpath(folder);
    TTestModule m;
    m.Add("ZetaValue", 1, "M");
    m.Add("Language", 1, "M");
    QString path = folder;
    ASSERT_TRUE(m.SaveDatabase(path, true, false, false, false));
    EXPECT_EQ(path, folder);
    const QByteArray main1 = ReadAll(folder + "ZetaValue.CDS");
    const QByteArray sub1 = ReadAll(folder + "Language.CDS");
    // Both tables now hold two records in memory. The second save writes ZetaValue with two, but
    // leaves the Language file with its single record, which is what the reload at the end counts.
    m.Add("ZetaValue", 2, "M");
    m.Add("Language", 2, "M");
    ASSERT_TRUE(m.SaveDatabase(path, true, false, false, false));
    EXPECT_NE(ReadAll(folder + "ZetaValue.CDS"), main1);
    EXPECT_EQ(ReadAll(folder + "Language.CDS"), sub1);
    // The changes count as saved even though the second Language record did not reach its file.
    EXPECT_FALSE(m.Funcs->HasChanges());
    EXPECT_EQ(m.GetDatabasePath(), folder);

    TTestModule back;
    QString again = folder;
    ASSERT_TRUE(back.LoadDatabase(again, true, true));
    EXPECT_EQ(back.Table("ZetaValue")->RecordCount(), 2);
    EXPECT_EQ(back.Table("Language")->RecordCount(), 1);
}

TEST_F(DataModule, OnlyACheckedOutCopyKeepsItsPendingChangesInItsFiles) {
    const QString plain = fRoot.path() + "/plain/";
    const QString copy = fRoot.path() + "/copy/";
    QDir().mkpath(plain);
    QDir().mkpath(copy);
    TTestModule m;
    m.Add("ZetaValue", 1, "M");
    m.Add("ZetaText", 2, "M");
    m.Add("Language", 3, "M");
    // A stand-alone file set holds the tables as merged: nothing is pending after loading.
    ASSERT_TRUE(m.Funcs->SaveToFile(plain, true));
    // The files got a merged copy; the change log in memory is untouched.
    EXPECT_TRUE(m.Funcs->HasChanges());
    {
        TTestModule back;
        QString path = plain;
        ASSERT_TRUE(back.LoadDatabase(path, true, true));
        EXPECT_EQ(back.Table("ZetaValue")->RecordCount(), 1);
        EXPECT_FALSE(back.Funcs->HasChanges());
        EXPECT_EQ(back.Table("Language")->ChangeCount(), 0);
    }
    // A checked-out copy brings its changes back, the shared sub table does not.
    m.Funcs->SetIsCheckedOut(true);
    ASSERT_TRUE(m.Funcs->SaveToFile(copy, true));
    // Saving a single table follows the same rule as saving the whole set: checked out, it keeps
    // its changes.
    ASSERT_TRUE(m.Funcs->CDSSaveToFile(m.Table("ZetaText"), copy));
    TTestModule back;
    QString path = copy;
    ASSERT_TRUE(back.LoadDatabase(path, true, true));
    // The flag travels with the files, so a fresh module knows that it opened a checked-out copy.
    EXPECT_TRUE(back.Funcs->IsCheckedOut());
    EXPECT_EQ(back.Table("ZetaValue")->ChangeCount(), 1);
    EXPECT_EQ(back.Table("ZetaText")->ChangeCount(), 1);
    EXPECT_EQ(back.Table("ZetaGroup")->ChangeCount(), 0);
    EXPECT_EQ(back.Table("Language")->ChangeCount(), 0);
    // Guards the access to the first delta record below.
    ASSERT_EQ(back.Table("ZetaValue")->Delta().Records.size(), 1u);
    EXPECT_EQ(back.Table("ZetaValue")->Delta().Records[0].UpdateKind, ukInsert);
    EXPECT_TRUE(fMessages.isEmpty());
}

// ---- Loading ----

TEST_F(DataModule, MissingSecondTableFailsTheLoadAndMovesTheLockBack) {
    const QString good = Database("good");
    const QString broken = Database("broken");
    // ZetaGroup.CDS stays, so the folder is still recognised and the failure comes only when the
    // tables are loaded.
    ASSERT_TRUE(QFile::remove(broken + "ZetaValue.CDS"));
    // The folder search looks for the main table, here the first one.
    TTestModule m(QStringLiteral("ZetaGroup.CDS"));
    bool readOnly = true;
    ASSERT_TRUE(LoadLocked(m, good, readOnly));
    ASSERT_FALSE(readOnly);
    ASSERT_EQ(m.LockPath(), good + "ZETA.Loc");

    fMessages.clear();
    // The module already holds the lock of the good folder. After the failed switch that lock, its
    // path and the database path must be as before, and the broken folder must not keep a lock
    // file.
    EXPECT_FALSE(LoadLocked(m, broken, readOnly));
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_EQ(fMessages[0],
              QStringLiteral("Die Widerstand-Datenbank ist unvollstaendig:\r[%1] kann "
                             "nicht geoeffnet werden.")
                  .arg(broken + "ZetaValue.CDS"));
    EXPECT_EQ(m.LockPath(), good + "ZETA.Loc");
    EXPECT_NE(m.LockHandle(), -1);
    EXPECT_TRUE(YRKProcs::IsFileLocked(good + "ZETA.Loc", false));
    EXPECT_FALSE(QFileInfo::exists(broken + "ZETA.Loc"));
    EXPECT_EQ(m.GetDatabasePath(), good);
    m.Unlock();

    // Without a lock: the third table is not loaded.
    TTestModule plain(QStringLiteral("ZetaGroup.CDS"));
    // Closed beforehand to show where loading stops. ZetaGroup is read with its one record,
    // ZetaValue is missing, and ZetaText stays closed although its file exists.
    plain.Table("ZetaText")->Close();
    fMessages.clear();
    QString path = broken;
    EXPECT_FALSE(plain.LoadDatabase(path, true, true));
    EXPECT_EQ(fMessages.size(), 1);
    EXPECT_EQ(plain.Table("ZetaGroup")->RecordCount(), 1);
    EXPECT_FALSE(plain.Table("ZetaText")->Active());
    EXPECT_FALSE(plain.Funcs->LoadSuccessful());
}

TEST_F(DataModule, LoadWithoutFolderAndWithoutDialogFails) {
    TTestModule m;
    QString path = fRoot.path() + "/nothing/";
    // With the second argument true the module does not ask, so a folder that does not exist is a
    // plain failure.
    EXPECT_FALSE(m.LoadDatabase(path, true, true));
    EXPECT_EQ(fDialogs, 0);
    // A cancelled dialog fails as well.
    EXPECT_FALSE(m.LoadDatabase(path, false, false));
    EXPECT_EQ(fDialogs, 1);
}

// ---- Lists ----

TEST_F(DataModule, NamesAndLookupsOfTheDataSets) {
    TTestModule m;
    const QStringList& names = m.GetCDSNames();
    const QStringList first = names;
    // The same list object is returned each time, and a repeated call must not append the names
    // again.
    EXPECT_EQ(&m.GetCDSNames(), &names);
    EXPECT_EQ(m.GetCDSNames(), first);
    EXPECT_EQ(first, QStringList(std::begin(cTables), std::end(cTables)));

    QStringList own;
    m.Funcs->GetCDSNames(own);
    EXPECT_EQ(own, QStringList({"ZetaGroup.CDS", "ZetaValue.CDS", "ZetaText.CDS", "Language.CDS"}));
    QStringList twice;
    m.Funcs->GetCDSNames(twice);
    EXPECT_EQ(twice, own);

    // The lookup accepts a file name and drops folder and extension, so this path leads to
    // ZetaValue. The folder itself need not exist.
    TClientDataSet* zeta = m.Funcs->GetCDSByName(fRoot.path() + "/db/ZetaValue.CDS");
    ASSERT_NE(zeta, nullptr);
    EXPECT_EQ(zeta->Name(), QStringLiteral("ZetaValue"));
    // Lookups respect case, whereas the main table's name from the description is matched without
    // regard to it, as the lower-case module below shows.
    EXPECT_EQ(m.Funcs->GetCDSByName("zetavalue"), nullptr);
    EXPECT_EQ(m.Funcs->GetCDSByName("Language")->Name(), QStringLiteral("Language"));
    EXPECT_EQ(m.Funcs->MainCDS(), zeta);
    EXPECT_TRUE(m.Funcs->IsSubCDS(m.Table("Language")));

    TTestModule lower(QStringLiteral("zetavalue.cds"));
    EXPECT_EQ(lower.Funcs->MainCDS()->Name(), QStringLiteral("ZetaValue"));
    TTestModule none(QStringLiteral("Other.CDS"));
    EXPECT_EQ(none.Funcs->MainCDS()->Name(), QStringLiteral("ZetaGroup")) << "the earliest added";
}

TEST_F(DataModule, IterationVisitsMainThenSubDataSets) {
    TTestModule m;
    QStringList mainOnly;
    // The position is kept in Funcs, so two loops over the same list cannot be nested. The loop
    // ends once the main tables are passed, although NextCDS then already returns Language.
    for (TClientDataSet* c = m.Funcs->FirstCDS(); !m.Funcs->EOLCDS(); c = m.Funcs->NextCDS())
        mainOnly.append(c->Name());
    EXPECT_EQ(mainOnly, QStringList({"ZetaGroup", "ZetaValue", "ZetaText"}));
    QStringList all;
    TClientDataSet* c = m.Funcs->FirstCDS();
    // Both end conditions are needed: after ZetaText the main list is finished while the sub list
    // still has Language to deliver.
    while (!(m.Funcs->EOLCDS() && m.Funcs->EOLSubCDS())) {
        all.append(c->Name());
        c = m.Funcs->NextCDS();
    }
    EXPECT_EQ(all, QStringList({"ZetaGroup", "ZetaValue", "ZetaText", "Language"}));
}

TEST_F(DataModule, ModuleWithoutDataSets) {
    TTestModule m(QStringLiteral("ZetaValue.CDS"), false);
    EXPECT_EQ(m.Funcs->FirstCDS(), nullptr);
    EXPECT_EQ(m.Funcs->GetCDSByName("ZetaValue"), nullptr);
    EXPECT_FALSE(m.Funcs->HasChanges());
    // With no table to read, nothing can fail, so the load counts as successful.
    EXPECT_TRUE(m.Funcs->LoadFromFile(fRoot.path()));
    EXPECT_TRUE(m.GetCDSNames().isEmpty());
    EXPECT_FALSE(m.Funcs->IsCheckedOut());
    EXPECT_TRUE(fMessages.isEmpty());
}

// ---- Undo save points ----

TEST_F(DataModule, UndoGivesTheCaptionsBackInReverseOrder) {
    TTestModule m;
    EXPECT_EQ(m.Funcs->AddSavePoint("Neu", false), QStringLiteral("Rueckgaengig: Neu"));
    m.Add("ZetaValue", 1, "M");
    EXPECT_EQ(m.Funcs->AddSavePoint("Kopieren", "Ventil 1", false),
              QStringLiteral("Rueckgaengig: Kopieren: Ventil 1"));
    m.Add("ZetaValue", 2, "M");
    m.Add("ZetaText", 2, "M");
    EXPECT_EQ(m.Funcs->AddSavePoint(false), QStringLiteral("Letzte Aenderung rueckgaengig machen"));
    m.Add("ZetaGroup", 3, "M");
    EXPECT_EQ(m.Funcs->GetNumOfSavePoints(), 3);

    // Each undo returns the caption for the next possible undo, not for the one just made. The
    // first one removes the ZetaGroup record and returns "Kopieren: Ventil 1"; the second removes
    // the later records from both ZetaValue and ZetaText, since a save point spans the tables.
    bool more = false;
    EXPECT_EQ(m.Funcs->UndoLastChange(more), QStringLiteral("Rueckgaengig: Kopieren: Ventil 1"));
    EXPECT_TRUE(more);
    EXPECT_EQ(m.Table("ZetaGroup")->RecordCount(), 0);
    EXPECT_EQ(m.Table("ZetaValue")->RecordCount(), 2);
    EXPECT_EQ(m.Funcs->UndoLastChange(more), QStringLiteral("Rueckgaengig: Neu"));
    EXPECT_TRUE(more);
    EXPECT_EQ(m.Table("ZetaValue")->RecordCount(), 1);
    EXPECT_EQ(m.Table("ZetaText")->RecordCount(), 0);
    EXPECT_EQ(m.Funcs->UndoLastChange(more),
              QStringLiteral("Letzte Aenderung rueckgaengig machen"));
    EXPECT_FALSE(more);
    EXPECT_EQ(m.Table("ZetaValue")->RecordCount(), 0);
    EXPECT_EQ(m.Funcs->GetNumOfSavePoints(), 0);
    // Undo without a save point changes nothing and returns the general caption again.
    EXPECT_EQ(m.Funcs->UndoLastChange(more),
              QStringLiteral("Letzte Aenderung rueckgaengig machen"));
    EXPECT_FALSE(more);

    m.Funcs->AddSavePoint("Alt", false);
    // Renames the latest save point in place; an empty second part adds no colon.
    EXPECT_EQ(m.Funcs->SetLastActionName("Umbenannt", ""),
              QStringLiteral("Rueckgaengig: Umbenannt"));
    // A further point is needed on top, because undoing it is what brings the renamed caption
    // back.
    m.Funcs->AddSavePoint(false);
    EXPECT_EQ(m.Funcs->UndoLastChange(more), QStringLiteral("Rueckgaengig: Umbenannt"));
}

TEST_F(DataModule, InitialStateFlagsOfSavePoints) {
    TTestModule m;
    m.Funcs->AddSavePoint(false);
    m.Funcs->AddSavePoint(false);
    // No flags are kept until a point is added with true. The earlier points are then filled in as
    // false, giving false, false, true for three points.
    EXPECT_TRUE(m.Funcs->SavePointInitFlags().empty());
    m.Funcs->AddSavePoint(true);
    EXPECT_EQ(m.Funcs->SavePointInitFlags(), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(m.Funcs->GetSavePointInit());
    bool more = false;
    m.Funcs->UndoLastChange(more);
    EXPECT_FALSE(m.Funcs->GetSavePointInit());
    EXPECT_EQ(m.Funcs->SavePointInitFlags(), (std::vector<bool>{false, false}));
    m.Funcs->ClearSavePoints();
    EXPECT_EQ(m.Funcs->GetNumOfSavePoints(), 0);
    EXPECT_TRUE(m.Funcs->SavePointInitFlags().empty());
}

// ---- Check-out flag and save dialog ----

TEST_F(DataModule, CheckOutFlagLivesInTheOpenMainTable) {
    TTestModule m;
    m.Funcs->MainCDS()->Close();
    EXPECT_FALSE(m.Funcs->IsCheckedOut());
    // Has no effect while the main table is closed, and nothing is remembered for later: after
    // CreateDataSet the parameter does not exist.
    m.Funcs->SetIsCheckedOut(true);
    EXPECT_FALSE(m.Funcs->IsCheckedOut());
    m.Funcs->MainCDS()->CreateDataSet();
    EXPECT_FALSE(m.Funcs->MainCDS()->GetOptionalParam("CHECKED_OUT").isValid());
    m.Funcs->SetIsCheckedOut(true);
    EXPECT_TRUE(m.Funcs->IsCheckedOut());
    EXPECT_EQ(m.Funcs->MainCDS()->GetOptionalParam("CHECKED_OUT").toInt(), 1);
    m.Funcs->SetIsCheckedOut(false);
    EXPECT_EQ(m.Funcs->MainCDS()->GetOptionalParam("CHECKED_OUT").toInt(), 0);
    EXPECT_TRUE(fMessages.isEmpty());
}

TEST_F(DataModule, SaveDialogChoosesTheFolder) {
    TTestModule m;
    EXPECT_EQ(m.Funcs->SaveDialogData().Filter, QStringLiteral("ClientDataSet|*.CDS"));
    EXPECT_EQ(m.Funcs->SaveDialogData().Title, QStringLiteral("Widerstand-Datenbank speichern"));
    QString path;
    // No dialog and no folder leaves nothing to save to, so the call fails without asking.
    EXPECT_FALSE(m.Funcs->SaveDialog(path, true, false, QString()));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(fDialogs, 0);

    path = fRoot.path() + "/target/";
    EXPECT_TRUE(m.Funcs->SaveDialog(path, true, false, "Andere"));
    EXPECT_EQ(path, fRoot.path() + "/target/");
    // The file name is the given folder plus the main table's file; path itself stays a folder.
    EXPECT_EQ(m.Funcs->SaveDialogData().FileName, fRoot.path() + "/target/ZetaValue.CDS");
    EXPECT_EQ(m.Funcs->SaveDialogData().Title, QStringLiteral("Widerstand-Datenbank speichern"));
    EXPECT_FALSE(m.Funcs->IsCheckedOut());

    // A save without dialog keeps a checked-out copy checked out, also
    // while the SQL master switch reads off.
    m.Funcs->SetIsCheckedOut(true);
    EXPECT_TRUE(m.Funcs->SaveDialog(path, true, false, QString()));
    EXPECT_TRUE(m.Funcs->IsCheckedOut());
    m.Funcs->SetIsCheckedOut(false);

    // Cancelled dialog.
    EXPECT_FALSE(m.Funcs->SaveDialog(path, false, false, QString()));
    EXPECT_EQ(fDialogs, 1);
    // A module's save with the dialog cancelled writes nothing.
    QString save = fRoot.path() + "/cancelled/";
    EXPECT_FALSE(m.SaveDatabase(save, false, false, false, false));
    // The target folder is not even created.
    EXPECT_FALSE(QFileInfo::exists(fRoot.path() + "/cancelled"));
}

// ---- User records and merge function ----

TEST_F(DataModule, UserRecordsAreThoseFlaggedCapitalU) {
    struct Case {
        const char* Flag;
        bool User;
    } cases[] = {{"U", true}, {"u", false}, {"M", false}, {"", false}};
    for (const Case& c : cases) {
        // On a file system that ignores case, userUx and userux are one folder. This does no harm,
        // because the main tables are rewritten by each save.
        const QString folder = fRoot.path() + "/user" + QString::fromLatin1(c.Flag) + "x/";
        QDir().mkpath(folder);
        TTestModule m;
        m.Add("ZetaValue", 1, "M");
        m.Add("ZetaValue", 2, QString::fromLatin1(c.Flag));
        // A flagged record outside the main table must not count: with "M" in ZetaValue the answer
        // is false despite this one.
        m.Add("ZetaGroup", 3, "U");
        QString path = folder;
        ASSERT_TRUE(m.SaveDatabase(path, true, false, false, false));
        EXPECT_EQ(FQDMInterface::HasUserRecords(m, folder), c.User) << c.Flag;
    }
    TTestModule m;
    EXPECT_FALSE(FQDMInterface::HasUserRecords(m, fRoot.path() + "/missing/"));
}

TEST_F(DataModule, MergerRunsOnlyAnInstalledFunction) {
    TTestModule m;
    EXPECT_FALSE(m.HasMergeFunction());
    QString message = QStringLiteral("unchanged");
    // Without an installed function the call fails and leaves the message as it was.
    EXPECT_FALSE(m.DatabaseMerger("/a/", "/b/", message));
    EXPECT_EQ(message, QStringLiteral("unchanged"));
    // Joins both folders in the order received, so "/a//b/" proves that they are passed on
    // unswapped.
    m.SetDatabaseMergerFunction([](const QString& d, const QString& s, QString& msg) {
        msg = d + s;
        return true;
    });
    EXPECT_TRUE(m.HasMergeFunction());
    EXPECT_TRUE(m.DatabaseMerger("/a/", "/b/", message));
    EXPECT_EQ(message, QStringLiteral("/a//b/"));
}

TEST_F(DataModule, FileNamesOfTheDatabase) {
    TTestModule m;
    // Both names are the tag with an extension added, so another tag would also change the files
    // looked for in a folder.
    EXPECT_EQ(m.GetLockFileName(), QStringLiteral("ZETA.Loc"));
    EXPECT_EQ(m.GetSaveLogName(), QStringLiteral("ZETA.SAV"));
    EXPECT_EQ(m.GetMainCDSName(), QStringLiteral("ZetaValue.CDS"));
    EXPECT_EQ(m.GetUserFlagName(), QStringLiteral("Flag"));
    EXPECT_EQ(m.GetDatabaseName(), QStringLiteral("Widerstand-Datenbank"));
}

} // namespace uCDSFuncsTest
