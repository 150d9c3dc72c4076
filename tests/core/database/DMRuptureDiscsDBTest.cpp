/*
 * Checks the rupture disc database through its public calls: loading, locking and saving folders,
 * key numbers, searches, captions, lookups, deletion of a series' discs, and merging tables into
 * another database. The fixture gives a test its own temporary folder and a fresh data module,
 * while hooks collect message boxes and cancel folder dialogs so that nothing waits for a user.
 * Tables are filled by small helpers and compared as text rows read through a separate cursor, so
 * filters set by a test neither hide rows from the comparison nor get changed by it. The lock test
 * starts this same program a second time, and that child holds the folder until it is told to end.
 * Some tests also touch state shared by the whole process, such as stored folders, number formats
 * and the progress form.
 */
#include "core/database/DMRuptureDiscsDB.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/DBClient.h"
#include "base/settings/uRegisterOptions.h"
#include "core/database/FQDMInterface.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/windows/dmLanguage.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMRuptureDiscsDBTest {

namespace {

using Row = std::vector<QVariant>;
// An invalid QVariant, which leaves a field without a value. It differs from 0 or an empty text: a
// disc with Null as DNID has no nominal diameter, whereas 99 points to a row that is not there.
const QVariant Null;

// Values go to the fields by position, so their order must follow the table's columns. A row may
// be shorter than the table: {1, "Maker B"} in RDManufacturer leaves the four remaining fields
// null, as the dump in the missing-table test shows.
void Add(TClientDataSet* Table, const Row& Values) {
    Table->Append();
    for (size_t i = 0; i < Values.size(); ++i)
        Table->Fields(int(i))->SetValue(Values[i]);
    Table->Post();
}

// A series: number, standard, manufacturer, name, size unit.
void AddSeries(TDataModuleRuptureDiscsDB& Db, int Id, int Standard, int Manufacturer,
               const QString& Name, int SizeUnit = 1) {
    TClientDataSet* s = Db.RDSeries;
    s->Append();
    s->FieldByName("SeriesID")->SetAsInteger(Id);
    s->FieldByName("StandardID")->SetAsInteger(Standard);
    s->FieldByName("ManufacturerID")->SetAsInteger(Manufacturer);
    s->FieldByName("SeriesName")->SetAsString(Name);
    s->FieldByName("SizeUnit")->SetAsInteger(SizeUnit);
    s->Post();
}

// A disc: number, series, DN row (invalid: none), original size, type.
void AddDisc(TDataModuleRuptureDiscsDB& Db, int Id, int Series, const QVariant& DNID,
             double DNOrig = 0, const QString& Type = QString()) {
    // Caption is not set here, because the database works it out from the series, the nominal
    // diameter and the type. Tests that read it therefore add the series and diameter rows before
    // asking for it.
    TClientDataSet* d = Db.RDRuptureDiscs;
    d->Append();
    d->FieldByName("RDID")->SetAsInteger(Id);
    d->FieldByName("SeriesID")->SetAsInteger(Series);
    d->FieldByName("DNID")->SetValue(DNID);
    d->FieldByName("DNOrigValue")->SetAsFloat(DNOrig);
    d->FieldByName("Type")->SetAsString(Type);
    d->Post();
}

// A nominal diameter: number, DIN name and value, ANSI name and value, inches.
void AddDN(TClientDataSet* Table, int Id, const QVariant& DNName, const QVariant& DNValue,
           const QVariant& ANSIName, const QVariant& ANSIValue, const QVariant& Inches = Null) {
    // The second field is fixed at 1 and shows up in dumps, as in "12|1|DN 15". A row that the
    // merge adds to the target carries 3 there instead.
    Add(Table, {Id, 1, DNName, DNValue, ANSIName, ANSIValue, Inches});
}

// Moves the table's own cursor to the disc, so a disc hidden by an active filter is not found. A
// failed Locate is reported, but the function goes on and returns the caption of whatever record
// is current.
QString Caption(TDataModuleRuptureDiscsDB& Db, int RDID) {
    EXPECT_TRUE(Db.RDRuptureDiscs->Locate("RDID", RDID));
    return Db.RDRuptureDiscs->FieldByName("Caption")->AsString();
}

// Every row of a table in the order of its first field, whatever its cursor shows.
QStringList Dump(TClientDataSet* Table) {
    TClientDataSet view;
    // The clone shares the rows but has its own cursor; true resets its settings, so filter and
    // index of the source are not taken over. That is why hidden rows are listed and the source
    // keeps its position. Pending changes are visible too, since both look at the same data.
    view.CloneCursor(Table, true);
    view.SetIndexFieldNames(Table->Fields(0)->FieldName());
    QStringList rows;
    for (view.First(); !view.Eof(); view.Next()) {
        QStringList v;
        for (int f = 0; f < view.FieldCount(); ++f)
            v << (view.Fields(f)->IsNull() ? QStringLiteral("<null>") : view.Fields(f)->AsString());
        rows << v.join(u'|');
    }
    return rows;
}

// Maps each file path directly in the folder to its content, hidden files included, so that
// comparing two snapshots reveals added, removed and altered files. A file that cannot be opened
// is entered as "?" rather than left out, so its presence still counts.
QMap<QString, QByteArray> Snapshot(const QString& Folder) {
    QMap<QString, QByteArray> files;
    QDirIterator it(Folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        QFile f(it.next());
        files[f.fileName()] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?");
    }
    return files;
}

// Clears both folder entries at user and at machine level, four values in all. Any one left over
// could give a load a folder to fall back on, and the test for the case without a stored folder
// would depend on the machine it runs on.
void ForgetStoredFolders() {
    for (teFQRegistryFields field : {ofRuptureDiscDB, ofDefaultDB})
        for (tRegReadMode mode : {rrmOnlyUser, rrmOnlyLM})
            uRegisterOptions::DeleteValueInRegistry(rkMainOptions, field, mode);
}

// Collects the message boxes and counts the folder dialogs (all cancelled).
class Boxes {
public:
    // The hooks are global and capture this object, so it must outlive every call that may open a
    // box or dialog, and two of them must not be alive at once: the second would take over the
    // hooks, and the first one destroyed would clear them.
    Boxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts.append(c.Text);
            return mrOk;
        });
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog&) {
            // Returning false stands for a cancelled dialog. Code that asks for a folder therefore
            // gets none, and the counter tells whether it asked at all.
            ++Dialogs;
            return false;
        });
    }
    ~Boxes() {
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
    }
    QStringList Texts;
    int Dialogs = 0;
};

class RuptureDiscDB : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        db = std::make_unique<TDataModuleRuptureDiscsDB>();
    }
    QString Folder(const QString& Name) {
        // The trailing slash matters, because callers append file names directly, as in second +
        // "RDMaterial.CDS".
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    // A saved database with one row in every table; Tag marks its names.
    QString SavedFolder(const QString& Name, const QString& Tag) {
        const QString folder = Folder(Name);
        // A separate module writes the files and is gone on return, so the tests' own module
        // starts without these rows and whatever it shows later came from a load. Tags such as "A"
        // and "B" then tell which folder a row was read from.
        TDataModuleRuptureDiscsDB source;
        Add(source.RDManufacturer, {1, "Maker " + Tag});
        AddSeries(source, 1, 1, 1, "Series " + Tag);
        AddDisc(source, 1, 1, 1);
        Add(source.RDMatCross, {1, 1, 1, 1});
        Add(source.RDMaterial, {1, "Steel " + Tag, "Stahl " + Tag});
        AddDN(source.RDDNTable, 1, "DN " + Tag, 25.0, "1\" " + Tag, 25.4);
        Add(source.RDDesignRange, {1, 1, 1, 1, "Range " + Tag});
        Add(source.RDBurstTolerance, {1, 1, 1, 1, "Tolerance " + Tag});
        QString path = folder;
        EXPECT_TRUE(source.SaveDatabase(path, true, false, false, false));
        return folder;
    }

    // Members are destroyed in reverse order: the database goes first, while its folder still
    // exists and the hooks still catch any box, then the folder, then the hooks.
    Boxes boxes;
    QTemporaryDir fRoot;
    std::unique_ptr<TDataModuleRuptureDiscsDB> db;
};

// Child side of the two-process test: loads with the lock and holds it until told.
const TestChild::TRegistration gHoldRDDatabase("HoldRuptureDiscLock", [](const QStringList& Args) {
    // Nobody can answer a box in the child process, so each one is confirmed at once; otherwise
    // the child would hang and the parent would run into its deadline.
    YRKComCtrls::SetMessageDlgHook(
        [](YRKComCtrls::TMessageDlgContent&) { return TModalResult(mrOk); });
    TDataModuleRuptureDiscsDB m;
    QString path = Args.value(0);
    // Starts as true so that "locked" is printed only if the load succeeds and also clears the
    // flag. A load that left it untouched would be reported as "refused".
    bool readOnly = true;
    const bool ok = m.LoadDatabase(path, readOnly, true, true, true);
    std::fputs(ok && !readOnly ? "locked\n" : "refused\n", stdout);
    // Output to a pipe is buffered, and the parent waits for this line before it goes on. Without
    // the flush the text could stay in the buffer while both processes wait for each other.
    std::fflush(stdout);
    std::string line;
    // Blocks until the parent sends a line or closes the pipe. The module lives until the return
    // after it, which keeps the lock held for that time.
    std::getline(std::cin, line);
    return 0;
});

} // namespace

// ---- The scheme: files, loading, locking, saving ----

TEST_F(RuptureDiscDB, DescribesItsFilesInComponentOrder) {
    EXPECT_EQ(db->GetDatabaseName(), "Berstscheibendatenbank");
    EXPECT_EQ(db->GetMainCDSName(), "RDRuptureDiscs.CDS");
    EXPECT_EQ(db->GetLockFileName(), "RD.Loc");
    EXPECT_EQ(db->GetSaveLogName(), "RD.SAV");
    EXPECT_EQ(db->GetUserFlagName(), "Flag");
    EXPECT_EQ(db->GetDatabaseURL(), QString::fromUtf16(BasicDecl::cDatabaseURL));
    const QStringList& names = db->GetCDSNames();
    EXPECT_EQ(names,
              (QStringList{"FluvonLanguages.CDS", "FluvonStandard.CDS", "RDManufacturer.CDS",
                           "RDSeries.CDS", "RDRuptureDiscs.CDS", "RDMatCross.CDS", "RDMaterial.CDS",
                           "RDDNTable.CDS", "RDDesignRange.CDS", "RDBurstTolerance.CDS"}));
    // Compares addresses, not contents: a second call must return the same list object, so
    // references kept by callers such as the one above stay valid.
    EXPECT_EQ(&db->GetCDSNames(), &names);
    EXPECT_EQ(Dump(db->FluvonStandard), (QStringList{"1|DIN", "2|ANSI", "3|DIN + ANSI"}));
    EXPECT_EQ(Dump(db->FluvonLanguages), (QStringList{"2|Deutsch", "3|English"}));
    EXPECT_FALSE(db->HasMergeFunction());
    // The text is set beforehand to show that a database without a merge function leaves the
    // caller's message untouched as well as returning false.
    QString message = "kept";
    EXPECT_FALSE(db->DatabaseMerger("a", "b", message));
    EXPECT_EQ(message, "kept");
}

TEST_F(RuptureDiscDB, NoOpenDialogWithoutAStoredFolderFailsWithoutADialog) {
    ForgetStoredFolders();
    QString path;
    EXPECT_FALSE(db->LoadDatabase(path, false, true));
    EXPECT_EQ(boxes.Dialogs, 0);
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_FALSE(db->LoadingStarted());
    bool switched = true;
    EXPECT_FALSE(db->LoadDatabaseCheckDef(path, switched, true));
    EXPECT_EQ(boxes.Dialogs, 0);
    // Without NoOpenDialog the dialog is asked.
    EXPECT_FALSE(db->LoadDatabase(path, false, false));
    EXPECT_EQ(boxes.Dialogs, 1);
}

TEST_F(RuptureDiscDB, AMissingTableStopsTheLoadKeepingFolderAndLaterTables) {
    const QString first = SavedFolder("first", "A");
    const QString second = SavedFolder("second", "B");
    QString path = first;
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    EXPECT_EQ(db->GetDatabasePath(), first);
    EXPECT_TRUE(db->LoadingStarted());
    EXPECT_EQ(db->ImportPath(), first);

    // RDMaterial comes seventh in the order of GetCDSNames. The tables before it are read from the
    // second folder before the gap is met, while RDMaterial and those after it still hold the rows
    // of the first.
    ASSERT_TRUE(QFile::remove(second + "RDMaterial.CDS"));
    path = second;
    EXPECT_FALSE(db->LoadDatabase(path, true, true));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0], "Die Berstscheibendatenbank ist unvollstaendig:\r[" + second +
                                  "RDMaterial.CDS] kann nicht geoeffnet werden.");
    EXPECT_EQ(db->GetDatabasePath(), first);
    // The two paths part on a failed load: ImportPath already names the folder that was tried,
    // while GetDatabasePath moves only once a load has succeeded.
    EXPECT_EQ(db->ImportPath(), second);
    // Read before the failure: the new folder's content; after it: the old one.
    EXPECT_EQ(Dump(db->RDManufacturer), (QStringList{"1|Maker B|<null>|<null>|<null>|<null>"}));
    EXPECT_EQ(db->RDMatCross->RecordCount(), 1);
    ASSERT_TRUE(db->RDDNTable->Locate("NominalDiameterID", 1));
    EXPECT_EQ(db->RDDNTable->FieldByName("DNName")->AsString(), "DN A");
    ASSERT_TRUE(db->RDMaterial->Locate("MaterialID", 1));
    EXPECT_EQ(db->RDMaterial->FieldByName("EnglishName")->AsString(), "Steel A");

    // An unreadable file counts as missing.
    QFile broken(second + "RDMaterial.CDS");
    // Opening for writing creates the file again after its removal above, this time with content
    // that is not a table. The load has to report it in the same way.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a table");
    broken.close();
    boxes.Texts.clear();
    path = second;
    EXPECT_FALSE(db->LoadDatabase(path, true, true));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains("[" + second + "RDMaterial.CDS]"));
}

TEST_F(RuptureDiscDB, TheBuiltInStandardsSurviveALoadAndAreAlwaysWritten) {
    const QString folder = SavedFolder("standards", "A");
    TClientDataSet stored;
    stored.LoadFromFile(folder + "FluvonStandard.CDS");
    EXPECT_EQ(stored.RecordCount(), 3);
    // The stored standards are replaced by a single foreign row, "9|Other". If the load read this
    // file, that row would appear in place of the three built-in ones.
    stored.EmptyDataSet();
    Add(&stored, {9, "Other"});
    stored.SaveToFile(folder + "FluvonStandard.CDS");
    QString path = folder;
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    EXPECT_EQ(Dump(db->FluvonStandard), (QStringList{"1|DIN", "2|ANSI", "3|DIN + ANSI"}));
    // A folder without the file loads too: it is never read.
    ASSERT_TRUE(QFile::remove(folder + "FluvonStandard.CDS"));
    EXPECT_TRUE(db->LoadDatabase(path, true, true));
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(RuptureDiscDB, LoadingChoosesTheDatabaseLanguage) {
    TDataModuleLanguages languages;
    // The database reaches the language settings through this global pointer, so the test first
    // makes sure that it refers to the local object whose values it changes.
    ASSERT_EQ(dmLanguage::DataModuleLanguages(), &languages);
    languages.SetActiveDBLanguageNo(2);
    const QString folder = SavedFolder("language", "A");
    QString path = folder;
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    EXPECT_EQ(db->LanguageNo(), 2);
    EXPECT_EQ(db->GetTranslatedMaterialName(1), "Stahl A");
    // An unknown language falls back to the default, then to English.
    languages.SetActiveDBLanguageNo(7);
    languages.DefaultDBLanguageNo = 8;
    // With a table missing the load fails, yet the language is still chosen. The number was 2 from
    // the load before; since neither 7 nor 8 is known, it becomes 3, which shows that the choice
    // does not depend on a complete load.
    ASSERT_TRUE(QFile::remove(folder + "RDSeries.CDS"));
    EXPECT_FALSE(db->LoadDatabase(path, true, true));
    EXPECT_EQ(db->LanguageNo(), 3);
}

TEST_F(RuptureDiscDB, SecondProgramLoadsReadOnlyAndCannotSaveIntoTheLockedFolder) {
    const QString folder = SavedFolder("locked", "A");
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {TestChild::cSwitch, QStringLiteral("HoldRuptureDiscLock"), folder});
    ASSERT_TRUE(holder.waitForStarted(TestWait::Deadline()));
    QByteArray said;
    // The load below may start only after the child has reported its lock. Without this wait
    // either process could get the lock first.
    ASSERT_TRUE(TestWait::Output(holder, "locked\n", said, "the holder's lock"));

    // Set to false so that the true expected afterwards must come from the load, which succeeds
    // but falls back to reading only.
    bool readOnly = false;
    QString path = folder;
    EXPECT_TRUE(db->LoadDatabase(path, readOnly, true, true, true));
    EXPECT_TRUE(readOnly);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith("Die Datenbank im Verzeichnis "));
    EXPECT_TRUE(boxes.Texts[0].endsWith(
        "\r\rDie Datenbank wird im Modus [nur lesen] geoeffnet, kann aber in einem anderen "
        "Verzeichnis gespeichert werden."));
    EXPECT_EQ(db->FileHandle(), -1);

    const auto before = Snapshot(folder);
    // Gives the refused save something to lose. Loaded rows do not count as changes, so the
    // ChangeCount of 1 checked below is exactly this series.
    AddSeries(*db, 2, 1, 1, "New");
    path = folder;
    EXPECT_FALSE(db->SaveDatabase(path, true, true, true, false));
    EXPECT_EQ(Snapshot(folder), before);
    EXPECT_EQ(db->RDSeries->ChangeCount(), 1) << "a refused save keeps the pending changes";

    // The newline ends the child's wait for input, and closing the channel would end it as well.
    // If an earlier assertion leaves the test, the QProcess destructor kills the child, so the
    // lock does not outlast the test.
    holder.write("\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(TestWait::Deadline()));
}

TEST_F(RuptureDiscDB, SavingWritesEveryTableAndAsksForAFolderWhenNoneIsGiven) {
    QString path;
    // With an empty path the save asks for a folder, the hook cancels, and the save fails. The
    // count of 1 is checked again at the end, so the later save with a path must not ask.
    EXPECT_FALSE(db->SaveDatabase(path, true, false, false, false));
    EXPECT_EQ(boxes.Dialogs, 1);

    AddSeries(*db, 1, 1, 1, "S");
    path = Folder("saved");
    ASSERT_TRUE(db->SaveDatabase(path, true, true, true, false));
    for (const QString& name : db->GetCDSNames())
        EXPECT_TRUE(QFileInfo::exists(path + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path + "RD.SAV"));
    EXPECT_EQ(db->FileHandleName(), path + "RD.Loc");
    EXPECT_NE(db->FileHandle(), -1);
    EXPECT_EQ(db->RDSeries->ChangeCount(), 0);
    EXPECT_EQ(db->GetDatabasePath(), path);
    db->Unlock();
    EXPECT_EQ(db->FileHandle(), -1);
    // QFileInfo reports 0 for a file that does not exist, so this holds whether unlocking leaves
    // an empty lock file or removes it.
    EXPECT_EQ(QFileInfo(path + "RD.Loc").size(), 0);
    EXPECT_EQ(boxes.Dialogs, 1);
}

TEST_F(RuptureDiscDB, SavingIntoAMissingFolderMakesItAndAFolderThatCannotBeMadeFailsTheSave) {
    AddSeries(*db, 1, 1, 1, "S");
    // Without and with the lock: the lock file needs the folder too.
    for (const bool lock : {false, true}) {
        SCOPED_TRACE(lock);
        QString path = fRoot.path() + (lock ? "/new/locked/" : "/new/plain/");
        ASSERT_FALSE(QFileInfo::exists(path));
        // The first pass already stores the new series, so the second has no pending changes and
        // must still write every table into its new folder.
        ASSERT_TRUE(db->SaveDatabase(path, true, false, lock, false))
            << boxes.Texts.join('\n').toStdString();
        for (const QString& name : db->GetCDSNames())
            EXPECT_TRUE(QFileInfo::exists(path + name)) << name.toStdString();
        db->Unlock();
    }
    EXPECT_TRUE(boxes.Texts.isEmpty());

    // Below a file no folder can be made: the save says so and keeps the changes.
    AddSeries(*db, 2, 1, 1, "T");
    QFile blocker(fRoot.path() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString path = fRoot.path() + "/file/sub/";
    // Starts as true so that a save which throws before it returns a result also fails the next
    // check. The pending count of 1 further down is series 2 alone, because the saves above
    // cleared the count for series 1.
    bool saved = true;
    EXPECT_NO_THROW(saved = db->SaveDatabase(path, true, false, false, false));
    EXPECT_FALSE(saved);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith("Fehler beim Speichern von Berstscheibendatenbank:\r"))
        << boxes.Texts[0].toStdString();
    EXPECT_TRUE(boxes.Texts[0].contains(path)) << boxes.Texts[0].toStdString();
    EXPECT_EQ(db->RDSeries->ChangeCount(), 1) << "a failed save keeps the pending changes";
}

// ---- Numbers and searches ----

TEST_F(RuptureDiscDB, SeriesAreFoundIgnoringCaseOnlyForTheirManufacturer) {
    // The name must match as a whole apart from case, and the manufacturer number must match too:
    // 1 finds series 4, 12 finds series 5, and 2 finds nothing and gives -1. Manufacturer 12 has
    // no row of its own, so the search relies on the series table alone.
    Add(db->RDManufacturer, {1, "Scheibenbau"});
    AddSeries(*db, 4, 1, 1, "Delta-Disc");
    AddSeries(*db, 5, 1, 12, "Delta-Disc");
    EXPECT_EQ(db->SeriesAlreadyExists(1, "DELTA-disc"), 4);
    EXPECT_EQ(db->SeriesAlreadyExists(12, "delta-disc"), 5);
    EXPECT_EQ(db->SeriesAlreadyExists(2, "Delta-Disc"), -1);
    EXPECT_EQ(db->SeriesAlreadyExists(1, "Delta"), -1);
    EXPECT_TRUE(db->ManufacturerAlreadyExists("SCHEIBENBAU"));
    EXPECT_FALSE(db->ManufacturerAlreadyExists("Scheiben"));
}

TEST_F(RuptureDiscDB, NextNumbersFollowTheLargestKeyOfEveryTable) {
    using TNext = int32_t (TDataModuleRuptureDiscsDB::*)();
    const std::pair<TClientDataSet*, TNext> functions[] = {
        {db->RDManufacturer, &TDataModuleRuptureDiscsDB::GetMaxManufacturerID},
        {db->RDSeries, &TDataModuleRuptureDiscsDB::GetMaxSeriesID},
        {db->RDRuptureDiscs, &TDataModuleRuptureDiscsDB::GetMaxRDID},
        {db->RDMatCross, &TDataModuleRuptureDiscsDB::GetMaxMatCrossID},
        {db->RDMaterial, &TDataModuleRuptureDiscsDB::GetMaxMatID},
        {db->RDDNTable, &TDataModuleRuptureDiscsDB::GetMaxDNID},
        {db->RDDesignRange, &TDataModuleRuptureDiscsDB::GetMaxMRID},
        {db->RDBurstTolerance, &TDataModuleRuptureDiscsDB::GetMaxBTID},
    };
    for (const auto& [table, next] : functions) {
        SCOPED_TRACE(table->Name().toStdString());
        // An empty table starts its numbering at 1.
        EXPECT_EQ(((*db).*next)(), 1);
        for (int id : {41, 7, 12})
            Add(table, {id});
        // The largest key counts even when the filter hides it.
        table->SetFilter(QStringLiteral("%1 < 20").arg(table->Fields(0)->FieldName()));
        // The filter leaves 7 and 12 in view. Going by visible rows would give 13, a number that
        // may collide with hidden rows; the expected 42 follows the hidden 41. The filter must
        // still be on afterwards, with the same two rows showing.
        table->SetFiltered(true);
        EXPECT_EQ(((*db).*next)(), 42);
        EXPECT_TRUE(table->Filtered());
        EXPECT_EQ(table->RecordCount(), 2);
    }
}

// ---- Captions ----

TEST_F(RuptureDiscDB, CaptionsShowTheSizeInTheNotationOfTheSeries) {
    // In these cases standard 4 shows the disc's original size with the unit of the series, 1 for
    // mm and 2 for in. Standard 2 takes the ANSI name and standard 1 the DIN name, while standard
    // 3 lets the size unit decide: series 5 with unit 2 gives 2", series 6 with unit 1 gives DN
    // 50. A missing diameter leaves the size empty, and a type is still appended with its comma,
    // as in ", R".
    AddDN(db->RDDNTable, 1, "DN 50", 50.0, "2\"", 50.8);
    AddSeries(*db, 1, 4, 1, "Diameters mm", 1);
    AddSeries(*db, 2, 4, 1, "Diameters in", 2);
    AddSeries(*db, 3, 2, 1, "ANSI");
    AddSeries(*db, 4, 1, 1, "DIN");
    AddSeries(*db, 5, 3, 1, "Both, in inches", 2);
    AddSeries(*db, 6, 3, 1, "Both, in mm", 1);
    struct Case {
        int Series;
        QVariant DNID;
        double DNOrig;
        const char* Type;
        const char* Expected;
    };
    const Case cases[] = {
        {1, Null, 50, "", "d: 50 mm"},
        {2, Null, 50, "", "d: 50 in"},
        {1, Null, 80, "Type X", "d: 80 mm, Type X"},
        {3, 1, 0, "", "2\""},
        {4, 1, 0, "", "DN 50"},
        {5, 1, 0, "", "2\""},
        {6, 1, 0, "", "DN 50"},
        {4, 99, 0, "", ""},
        {4, 99, 0, "R", ", R"},
        {3, Null, 0, "R", ", R"},
    };
    // Discs are numbered in the order of the cases, so counting up again in the second loop pairs
    // each case with its disc.
    int id = 0;
    for (const Case& c : cases)
        AddDisc(*db, ++id, c.Series, c.DNID, c.DNOrig, QString::fromUtf8(c.Type));
    id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(++id);
        EXPECT_EQ(Caption(*db, id), QString::fromUtf8(c.Expected));
    }
}

TEST_F(RuptureDiscDB, CaptionNumbersUseTheCurrentNumberFormatAndFindFilteredSeries) {
    AddSeries(*db, 1, 4, 1, "Diameters", 1);
    AddSeries(*db, 2, 1, 1, "Other", 1);
    AddDisc(*db, 1, 1, Null, 12.5);
    TFormatSettingsSwitcher& switcher = FormatSettingsSwitcher();
    TFormatSettings& global = Rtl::FormatSettings();
    // The format settings belong to the whole process and are put back at the end. The checks in
    // between are of the EXPECT kind, which carry on after a failure, so a wrong caption does not
    // skip the restoring.
    const TFormatSettings saved = global;
    global.DecimalSeparator = u',';
    // Changing the global settings is not enough; the switcher has to take them over before
    // captions use them.
    switcher.RefreshCurrentFormatSettings();
    // Hides series 1, to which the disc belongs. The unit "mm" in the caption must come from that
    // hidden row, and the lookup must leave the filter as it was.
    db->RDSeries->SetFilter("SeriesID = 2");
    db->RDSeries->SetFiltered(true);
    EXPECT_EQ(Caption(*db, 1), "d: 12,5 mm");
    global.DecimalSeparator = u'.';
    switcher.RefreshCurrentFormatSettings();
    // Posting the record without a change has its caption worked out again, now with the new
    // separator.
    db->RDRuptureDiscs->Edit();
    db->RDRuptureDiscs->Post();
    EXPECT_EQ(Caption(*db, 1), "d: 12.5 mm");
    EXPECT_TRUE(db->RDSeries->Filtered());
    EXPECT_EQ(db->RDSeries->RecordCount(), 1);
    global = saved;
    switcher.RefreshCurrentFormatSettings();
}

// ---- Lookups ----

TEST_F(RuptureDiscDB, NominalDiameterEquivalentsInTheNotationOfThePipeClass) {
    // Key 1 asks for the DIN name and key 2 for the ANSI name, but the value is the DIN value in
    // both cases: "DN 25" with key 2 gives 1" and 25, not 25.4. DN 50 is found but stores 0, which
    // comes back as undefined. A name without a match, including "dn 25" with its different case,
    // is returned unchanged with an undefined value.
    AddDN(db->RDDNTable, 1, "DN 25", 25.0, "1\"", 25.4);
    AddDN(db->RDDNTable, 2, "DN 50", 0.0, "2\"", 50.8);
    AddDN(db->RDDNTable, 3, "DN 80", 80.0, "3\"", 76.2);
    struct Case {
        const char* Name;
        int PipeClassKey;
        const char* Expected;
        double Value; // 0: undefined
    };
    const Case cases[] = {
        {"1\"", 1, "DN 25", 25.0}, {"DN 25", 2, "1\"", 25.0}, {"DN 25", 1, "DN 25", 25.0},
        {"DN 50", 1, "DN 50", 0},  {"DN 99", 1, "DN 99", 0},  {"dn 25", 1, "dn 25", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A defined number to start with, so a call that left the value alone would fail the check
        // for an undefined one. The empty name further down is the exception: there the 7 must
        // stay.
        Extended value = 1;
        EXPECT_EQ(db->GetANSIorDNEquivalent(QString::fromUtf8(c.Name), c.PipeClassKey, value),
                  QString::fromUtf8(c.Expected));
        if (c.Value == 0)
            EXPECT_FALSE(MathUtil::IsAvail(value));
        else
            EXPECT_EQ(double(value), c.Value);
    }
    Extended value = 7;
    EXPECT_EQ(db->GetANSIorDNEquivalent(QString(), 1, value), QString());
    EXPECT_EQ(double(value), 7.0);
    // Rows hidden by the filter are found too, and the filter stays.
    db->RDDNTable->SetFilter("NominalDiameterID = 1");
    db->RDDNTable->SetFiltered(true);
    EXPECT_EQ(db->GetANSIorDNEquivalent("3\"", 1, value), "DN 80");
    EXPECT_EQ(double(value), 80.0);
    EXPECT_TRUE(db->RDDNTable->Filtered());
    EXPECT_EQ(db->RDDNTable->RecordCount(), 1);
}

TEST_F(RuptureDiscDB, MaterialNamesInTheDatabaseLanguage) {
    Add(db->RDMaterial, {1, "Stainless steel", "Edelstahl"});
    Add(db->RDMaterial, {2, "Nickel", "Nickel"});
    // Language 2 returns German names and 3 English ones. The search itself does not depend on
    // that: "stainless STEEL" is found while German is active and "EDELSTAHL" while English is,
    // both ignoring case. Unknown names and numbers give an empty text.
    db->SetLanguageNo(2);
    EXPECT_EQ(db->GetTranslatedMaterialName("stainless STEEL"), "Edelstahl");
    EXPECT_EQ(db->GetTranslatedMaterialName(1), "Edelstahl");
    EXPECT_EQ(db->GetTranslatedMaterialName("Gold"), "");
    EXPECT_EQ(db->GetTranslatedMaterialName(9), "");
    db->SetLanguageNo(3);
    EXPECT_EQ(db->GetTranslatedMaterialName("EDELSTAHL"), "Stainless steel");
    EXPECT_EQ(db->GetTranslatedMaterialName(2), "Nickel");
}

TEST(RuptureDiscTypes, APIAndISOTypesMapAsTheTablesSay) {
    const std::pair<tAPIRDType, tISORDType> toISO[] = {
        {APIrdtFAM, ISOrdtF},   {APIrdtFAS, ISOrdtFV}, {APIrdtFACD, ISOrdtFC},
        {APIrdtFACF, ISOrdtCF}, {APIrdtRA, ISOrdtRV},  {APIrdtG, ISOrdtG}};
    for (const auto& [api, iso] : toISO)
        EXPECT_EQ(TDataModuleRuptureDiscsDB::APIToISORDType(api), iso) << int(api);
    const std::pair<tISORDType, tAPIRDType> toAPI[] = {
        {ISOrdtF, APIrdtFAM}, {ISOrdtFM, APIrdtFAM}, {ISOrdtFC, APIrdtFACD}, {ISOrdtFV, APIrdtFAS},
        {ISOrdtRV, APIrdtRA}, {ISOrdtRA, APIrdtRA},  {ISOrdtRM, APIrdtRA},   {ISOrdtRS, APIrdtRA},
        {ISOrdtRC, APIrdtRA}, {ISOrdtG, APIrdtG},    {ISOrdtCF, APIrdtFACF}};
    for (const auto& [iso, api] : toAPI)
        EXPECT_EQ(TDataModuleRuptureDiscsDB::ISOToAPIRDType(iso), api) << int(iso);
    // The way back is not exact, because several ISO types share one API type: ISOrdtRM becomes
    // APIrdtRA, and that becomes ISOrdtRV.
    EXPECT_EQ(int(TDataModuleRuptureDiscsDB::APIToISORDType(
                  TDataModuleRuptureDiscsDB::ISOToAPIRDType(ISOrdtRM))),
              int(ISOrdtRV));
    // Values without an entry give 255 in either direction, and 255 maps to itself from ISO to
    // API, so an unknown type stays recognisable when it is converted again.
    EXPECT_EQ(int(TDataModuleRuptureDiscsDB::APIToISORDType(static_cast<tAPIRDType>(6))), 255);
    EXPECT_EQ(int(TDataModuleRuptureDiscsDB::ISOToAPIRDType(static_cast<tISORDType>(11))), 255);
    EXPECT_EQ(int(TDataModuleRuptureDiscsDB::ISOToAPIRDType(static_cast<tISORDType>(255))), 255);
}

// ---- Deleting a series' discs ----

class DeleteSeriesDiscs : public RuptureDiscDB {
protected:
    void SetUp() override {
        RuptureDiscDB::SetUp();
        for (int s : {1, 2})
            AddSeries(*db, s, 1, 1, QStringLiteral("S%1").arg(s));
        // The counters run on across both series: discs 1 to 4 belong to series 1 and 5 to 8 to
        // series 2, with material rows numbered alike. Ranges and tolerances share one counter, so
        // each table has four rows per series.
        int rd = 0, mat = 0, range = 0;
        for (int s : {1, 2})
            for (int n = 0; n < 4; ++n) {
                AddDisc(*db, ++rd, s, Null);
                Add(db->RDMatCross, {++mat, rd, s, 1});
                Add(db->RDDesignRange, {++range, s, 1, n});
                Add(db->RDBurstTolerance, {range, s, 1, n});
            }
        // The series to delete lies outside the series filter; the others keep theirs.
        db->RDSeries->SetFilter("SeriesID = 2");
        db->RDSeries->SetFiltered(true);
        // Hides discs 1 and 2, half of those in series 1. A deletion that walked only the visible
        // rows would leave them behind.
        db->RDRuptureDiscs->SetFilter("RDID > 2");
        db->RDRuptureDiscs->SetFiltered(true);
        // This filter has a text but is not switched on. Deleting must bring back both settings,
        // so a filter that is merely switched on again afterwards would be noticed.
        db->RDMatCross->SetFilter("MatCrossID < 100");
    }
    // Rows of a series in a table, whatever its filter.
    int RowsOf(TClientDataSet* Table, int Series) {
        // RDMatCross holds the series in its third column, after the disc number; the other tables
        // passed here hold it in the second.
        const int column = Table == db->RDMatCross ? 2 : 1;
        int n = 0;
        for (const QString& row : Dump(Table))
            if (row.section(u'|', column, column) == QString::number(Series)) ++n;
        return n;
    }
    void ExpectFiltersKept() {
        EXPECT_EQ(db->RDSeries->Filter(), "SeriesID = 2");
        EXPECT_TRUE(db->RDSeries->Filtered());
        EXPECT_EQ(db->RDRuptureDiscs->Filter(), "RDID > 2");
        EXPECT_TRUE(db->RDRuptureDiscs->Filtered());
        EXPECT_EQ(db->RDMatCross->Filter(), "MatCrossID < 100");
        EXPECT_FALSE(db->RDMatCross->Filtered());
        EXPECT_FALSE(db->RDDesignRange->Filtered());
        EXPECT_EQ(db->RDBurstTolerance->Filter(), "");
    }
};

TEST_F(DeleteSeriesDiscs, DeletesEveryRowOfASeriesOutsideTheFilterButTheSeries) {
    EXPECT_TRUE(db->DeleteRDOfSeries(1, false));
    for (TClientDataSet* t :
         {db->RDRuptureDiscs, db->RDMatCross, db->RDDesignRange, db->RDBurstTolerance}) {
        SCOPED_TRACE(t->Name().toStdString());
        EXPECT_EQ(RowsOf(t, 1), 0);
        EXPECT_EQ(RowsOf(t, 2), 4);
    }
    EXPECT_EQ(Dump(db->RDSeries).size(), 2);
    ExpectFiltersKept();
    // A series without a match yields false, and the filters must be restored on this path too.
    EXPECT_FALSE(db->DeleteRDOfSeries(9, true));
    ExpectFiltersKept();
}

// A material row of one of the series' discs goes with its disc, also when
// it carries no series of its own.
TEST_F(DeleteSeriesDiscs, TheMaterialRowsOfTheDiscsGoWithThemWithoutASeries) {
    // Row 200 belongs to disc 1 of the deleted series and row 201 to disc 5 of the other, both
    // without a series number. Deleting by series number alone would miss row 200. Disc 5 must end
    // with two rows, its original one and 201, while the count by series stays at 4 because 201
    // has no series.
    Add(db->RDMatCross, {200, 1, Null, 1});
    Add(db->RDMatCross, {201, 5, Null, 1});
    EXPECT_TRUE(db->DeleteRDOfSeries(1, false));
    QStringList rdids;
    for (const QString& row : Dump(db->RDMatCross))
        rdids << row.section(u'|', 1, 1);
    EXPECT_FALSE(rdids.contains(QStringLiteral("1")));
    // The disc of series 2 keeps its material rows.
    EXPECT_EQ(rdids.count(QStringLiteral("5")), 2);
    EXPECT_EQ(RowsOf(db->RDMatCross, 2), 4);
    ExpectFiltersKept();
}

TEST_F(DeleteSeriesDiscs, CancellingLeavesTheRestAndFails) {
    TFormCustomProgress progress;
    fCustomProgress::FormProgress = &progress;
    int deleted = 0;
    db->RDRuptureDiscs->AfterDelete = [&](TDataSet&) {
        // Cancels from within the second disc deletion, so the loop has to notice it before the
        // third: of four discs two remain. All four material rows are still there, which shows
        // that they are removed only after the discs.
        if (++deleted == 2) progress.SetCanceled(true);
    };
    EXPECT_FALSE(db->DeleteRDOfSeries(1, true));
    // The global pointer and the handler both refer to locals of this test, so they are cleared
    // before those go out of scope. Later tests would otherwise reach a destroyed form.
    fCustomProgress::FormProgress = nullptr;
    db->RDRuptureDiscs->AfterDelete = nullptr;
    EXPECT_EQ(RowsOf(db->RDRuptureDiscs, 1), 2);
    EXPECT_EQ(RowsOf(db->RDMatCross, 1), 4);
    // Ranges and tolerances go before the discs.
    EXPECT_EQ(RowsOf(db->RDDesignRange, 1), 0);
    EXPECT_EQ(RowsOf(db->RDBurstTolerance, 1), 0);
    EXPECT_EQ(Dump(db->RDSeries).size(), 2);
    // The name S1 comes from a series that the filter hides, so the progress text must be looked
    // up regardless of the filter.
    EXPECT_EQ(progress.Caption(), "S1 wird geloescht");
    EXPECT_FALSE(progress.isVisible());
    ExpectFiltersKept();
}

// ---- Merging into a new release ----

TEST_F(RuptureDiscDB, NominalDiametersMatchByNamesThenValuesAndUnmatchedOnesAreAdded) {
    TDataModuleRuptureDiscsDB source;
    TClientDataSet* dst = db->RDDNTable;
    AddDN(dst, 1, "DN 10", 10.0, "3/8\"", 9.5, 0.375);
    AddDN(dst, 2, "DN 15", 15.0, "1/2\"", 12.7, 0.5);
    AddDN(dst, 3, "DN 20", 20.0, "3/4\"", 19.1, 0.75);
    AddDN(dst, 4, "DN 25", 25.0, "1\"", 25.4, 1.0);
    AddDN(dst, 5, "DN 32", 32.0, "1 1/4\"", 31.8, 1.25);
    TClientDataSet* src = source.RDDNTable;
    // Each row matches by one step and would match another row by a later step.
    AddDN(src, 16, "dn 10", 20.0, "3/8\"", 1.0, 1.0);    // DIN name; names equal apart from case
    AddDN(src, 12, "old 15", 10.0, "1/2\"", 2.0, 2.0);   // ANSI name
    AddDN(src, 13, "old 20", 20.0, "x3", 3.0, 1.0);      // DN value
    AddDN(src, 14, "old 25", 4.0, "x4", 31.8, 1.0);      // inch value
    AddDN(src, 15, "old 32", 5.0, "x5", 31.8, 5.0);      // ANSI value
    AddDN(src, 11, "DN 40", 40.0, "1 1/2\"", 38.1, 1.5); // none
    // Leaves only row 1 in view, so rows 2 to 5 can be matched only if the merge takes the filter
    // off. Unlike the deletion, it does not put the filter back, as the check after the call
    // shows.
    dst->SetFilter("NominalDiameterID = 1");
    dst->SetFiltered(true);
    const int changes = src->ChangeCount();
    // The first argument is the target that receives missing rows, the second the source whose
    // names are aligned with it. Source row 12 matches target row 2 by its ANSI name, although its
    // value 10 would also fit row 1; it takes the name "DN 15" but keeps its number and its values
    // 10, 2 and 2.
    TDataModuleRuptureDiscsDB::ActualizeDNTable(db.get(), &source);
    EXPECT_FALSE(dst->Filtered());
    EXPECT_EQ(Dump(src), (QStringList{
                             "11|1|DN 40|40|1 1/2\"|38.1|1.5",
                             "12|1|DN 15|10|1/2\"|2|2",
                             "13|1|DN 20|20|3/4\"|3|1",
                             "14|1|DN 25|4|1\"|31.8|1",
                             "15|1|DN 32|5|1 1/4\"|31.8|5",
                             "16|1|dn 10|20|3/8\"|1|1",
                         }))
        << Dump(src).join("\n").toStdString();
    // Rows 12 to 15 are renamed. Row 16 differs only in case and stays unwritten, and row 11 has
    // no match and is added to the target, where it gets number 6 after the largest key 5.
    EXPECT_EQ(src->ChangeCount(), changes + 4);
    const QStringList rows = Dump(dst);
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[5], "6|3|DN 40|40|1 1/2\"|38.1|1.5");
}

TEST_F(RuptureDiscDB, MaterialsMatchByEnglishThenGermanNameAndUnmatchedOnesAreAdded) {
    TDataModuleRuptureDiscsDB source;
    Add(db->RDMaterial, {1, "Stainless steel", "Edelstahl", 400.0, 1});
    Add(db->RDMaterial, {5, "Nickel 201", "Nickel", 480.0, 2});
    Add(source.RDMaterial, {3, "STAINLESS STEEL", "edelstahl", 300.0, 1});
    Add(source.RDMaterial, {1, "Nickel", "NICKEL", 450.0, 2});
    Add(source.RDMaterial, {2, "Graphite", "Graphit", 200.0, 3});
    const int changes = source.RDMaterial->ChangeCount();
    // Source row 3 matches by English name and differs only in case, so it is left alone. Row 1
    // fails on "Nickel" against "Nickel 201" but matches by its German name and takes over both
    // names, keeping its own 450. Row 2 matches nothing and is added to the target as 6. That
    // makes one change in the source.
    TDataModuleRuptureDiscsDB::ActualizeMatTable(db.get(), &source);
    EXPECT_EQ(Dump(source.RDMaterial),
              (QStringList{"1|Nickel 201|Nickel|450|2", "2|Graphite|Graphit|200|3",
                           "3|STAINLESS STEEL|edelstahl|300|1"}));
    EXPECT_EQ(source.RDMaterial->ChangeCount(), changes + 1);
    EXPECT_EQ(Dump(db->RDMaterial),
              (QStringList{"1|Stainless steel|Edelstahl|400|1", "5|Nickel 201|Nickel|480|2",
                           "6|Graphite|Graphit|200|3"}));
}

} // namespace DMRuptureDiscsDBTest
