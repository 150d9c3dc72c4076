// The merge of the users' own pitot-tube series into a new release of the
// flow-meter database: which series it carries over and how, the save log it
// copies, its failures, and the database in use on the SQL server.
#include "modules/flowmeters/DatamoduleFMMerge.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/FQDMInterface.h"
#include "core/database/SQLConnection.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmSQLDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/windows/GetINetFile.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"
#include "tests/core/database/FMDBTestSchema.h"
#include "tests/core/database/SQLTestServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <string>

#include <vector>

namespace {

using Row = std::vector<QVariant>;
// An invalid QVariant, used in the rows below for a field that has no value.
const QVariant Null;

TDateTime Day(int Y, int M, int D) {
    return Rtl::EncodeDate(Y, M, D);
}

// Values are set by position, so a row must follow the table's own field order. A row shorter than
// the table leaves the remaining fields unset.
void Add(TClientDataSet* Table, const Row& Values) {
    Table->Append();
    for (size_t i = 0; i < Values.size(); ++i)
        Table->Fields(int(i))->SetValue(Values[i]);
    Table->Post();
}

// The fields of a series that differ between the test rows. Flag is "U" for a series of the user
// and Null for one of the maker; Modified decides between two user series of the same name.
struct TSeries {
    int Id;
    int Curve;
    int Maker;
    QString Name;
    QVariant Flag;
    TDateTime Modified;
    double Bs;
};

// Sets the fields by name, so it does not depend on the column order as Add does. StandardId and
// Pmax are the same for every series and play no part in the comparisons; Bs differs from row to
// row and tells afterwards which side a series came from.
void AddSeries(TDataModuleFMDB& Db, const TSeries& S) {
    TClientDataSet* s = Db.FMSeries;
    s->Append();
    s->FieldByName("SeriesId")->SetAsInteger(S.Id);
    s->FieldByName("CurveId")->SetAsInteger(S.Curve);
    s->FieldByName("StandardId")->SetAsInteger(1);
    s->FieldByName("ManufacturerId")->SetAsInteger(S.Maker);
    s->FieldByName("SeriesName")->SetAsString(S.Name);
    s->FieldByName("Bs")->SetAsFloat(S.Bs);
    s->FieldByName("Pmax")->SetAsFloat(40);
    s->FieldByName("Flag")->SetValue(S.Flag);
    s->FieldByName("Modified")->SetAsDateTime(S.Modified);
    s->Post();
}

// Numbers the points from 1 and shifts x by X0, so that x shows which database a point came from:
// curve 12 with 3 points and X0 200 gets 201, 202 and 203, while the release's points stay below
// 10.
void AddPoints(TDataModuleFMDB& Db, int Curve, int Count, double X0) {
    for (int n = 1; n <= Count; ++n)
        Add(Db.FMPoints, {Curve, n, X0 + n, 0.5 + 0.1 * n});
}

// The new release: a maker series, two user series of the same maker.
void FillRelease(TDataModuleFMDB& Db) {
    // The same maker has key 1 here and key 5 in the database in use, so the merge has to match
    // makers by name and give the carried series the release's key.
    Add(Db.FMManufacturer, {1, "Sondenbau", "Probes", "Sonden", Null, Null});
    Add(Db.FMManufacturer, {2, "Anders", Null, Null, Null, Null});
    AddSeries(Db, {1, 1, 1, "SB-1", Null, Day(2020, 1, 1), 0.5});
    AddSeries(Db, {2, 2, 1, "U-old", "U", Day(2020, 1, 1), 0.5});
    AddSeries(Db, {3, 3, 1, "U-same", "U", Day(2022, 1, 1), 0.5});
    AddPoints(Db, 1, 3, 0);
    AddPoints(Db, 2, 2, 0);
    AddPoints(Db, 3, 1, 0);
}

// The database in use: its maker spelled in small letters under another
// key, a second maker, and series of every kind the merge tells apart.
void FillInUse(TDataModuleFMDB& Db) {
    Add(Db.FMManufacturer, {5, "sondenbau", Null, Null, Null, Null});
    Add(Db.FMManufacturer, {6, "Eigenbau", "Own", "Eigen", "https://e.example/", Null});
    // The release has SB-1 without a user flag, so this row must lose although it is flagged "U"
    // and newer: Bs has to stay 0.5 and not become 0.9.
    AddSeries(Db, {11, 11, 5, "SB-1", "U", Day(2024, 1, 1), 0.9});   // over a maker series
    AddSeries(Db, {12, 12, 5, "u-old", "U", Day(2023, 6, 1), 0.8});  // over an older one
    AddSeries(Db, {13, 13, 5, "U-same", "U", Day(2022, 1, 1), 0.7}); // same date
    AddSeries(Db, {14, 14, 5, "U-new", "U", Day(2021, 1, 1), 0.6});
    AddSeries(Db, {15, 0, 6, "E-0", "U", Day(2021, 1, 1), 0.4});     // no curve
    AddSeries(Db, {16, 16, 5, "M-own", Null, Day(2021, 1, 1), 0.3}); // no user entry
    AddSeries(Db, {17, 17, 9, "Orphan", "U", Day(2021, 1, 1), 0.2}); // maker gone
    AddPoints(Db, 11, 2, 100);
    AddPoints(Db, 12, 3, 200);
    AddPoints(Db, 13, 1, 300);
    AddPoints(Db, 14, 2, 400);
    // A stray point under curve 0, the value that series E-0 has for "no curve". E-0 must still
    // arrive without points, so the merge may not look up 0 like a real curve.
    AddPoints(Db, 0, 1, 900);
}

// Answers every box and folder dialog; nothing may wait for a person.
class TQuiet {
public:
    TQuiet() {
        // The lambda keeps a pointer to this object, so the hook may not outlive it; the
        // destructor takes it out again.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts << c.Text;
            return mrOk;
        });
        // Returning false leaves the folder dialog without a choice, so a load that fails stays
        // failed and does not go on with some other folder.
        FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
    }
    ~TQuiet() {
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
    }
    QStringList Texts;
};

// A series of a loaded database by name, with its maker and points.
struct TFound {
    // Stays false when no series has the name; the other members then hold their defaults and say
    // nothing about the database.
    bool Exists = false;
    QString Name;
    QString Maker;
    double Bs = 0;
    QVariant Flag;
    TDateTime Modified = 0;
    std::vector<std::pair<int, double>> Points; // number, x
};

// Every row in view: no master links, no filters.
void Unfiltered(TDataModuleFMDB& Db) {
    // With the master links on, a detail table shows just the rows that belong to the master's
    // current row. Find compares the curve keys itself and Makers counts whole tables, so both
    // need the links and filters off.
    Db.SetUseMasterSources(false);
    for (TClientDataSet* t : {Db.FMSeries, Db.FMPoints, Db.FMManufacturer})
        t->SetFiltered(false);
}

// Names compare ignoring case, as the merge finds them.
TFound Find(TDataModuleFMDB& Db, const QString& Name) {
    // Walks the series until the first name that matches, then collects its maker and points
    // through the keys in that row. It moves the cursors of all three tables and leaves them
    // there, so a caller must position a table again before reading from it.
    TFound f;
    Unfiltered(Db);
    TClientDataSet* s = Db.FMSeries;
    for (s->First(); !s->Eof(); s->Next()) {
        if (s->FieldByName("SeriesName")->AsString().compare(Name, Qt::CaseInsensitive) != 0)
            continue;
        f.Name = s->FieldByName("SeriesName")->AsString();
        f.Exists = true;
        f.Bs = s->FieldByName("Bs")->AsFloat();
        f.Flag = s->FieldByName("Flag")->Value();
        f.Modified = s->FieldByName("Modified")->AsDateTime();
        // If no maker has the key, Maker stays empty, so a series with a dangling key is seen as a
        // wrong maker name.
        if (Db.FMManufacturer->Locate("ManufacturerID", s->FieldByName("ManufacturerId")->Value()))
            f.Maker = Db.FMManufacturer->FieldByName("ManufacturerName")->AsString();
        const int curve = s->FieldByName("CurveId")->AsInteger();
        TClientDataSet* p = Db.FMPoints;
        for (p->First(); !p->Eof(); p->Next())
            if (p->FieldByName("CurveId")->AsInteger() == curve)
                f.Points.emplace_back(p->FieldByName("MeasurePointId")->AsInteger(),
                                      p->FieldByName("x")->AsFloat());
        // Pairs sort by point number first, so the comparisons do not depend on the order in which
        // the rows were stored.
        std::sort(f.Points.begin(), f.Points.end());
        break;
    }
    return f;
}

// Counts without regard to case: had the merge added "sondenbau" beside "Sondenbau", the result
// would be 2 and not 1.
int Makers(TDataModuleFMDB& Db, const QString& Name) {
    int n = 0;
    TClientDataSet* m = Db.FMManufacturer;
    for (m->First(); !m->Eof(); m->Next())
        n += m->FieldByName("ManufacturerName")->AsString().compare(Name, Qt::CaseInsensitive) == 0;
    return n;
}

// What the merge carried over, the same in a folder and on the server.
void ExpectMerged(TDataModuleFMDB& Db) {
    Unfiltered(Db);
    // Three series of the release plus U-new and E-0. The user's u-old replaces a row and adds
    // none; SB-1, U-same, M-own and Orphan of the database in use are left behind.
    EXPECT_EQ(Db.FMSeries->RecordCount(), 5);
    EXPECT_EQ(Makers(Db, "Sondenbau"), 1);
    EXPECT_EQ(Makers(Db, "Eigenbau"), 1);

    const TFound maker = Find(Db, "SB-1");
    EXPECT_EQ(maker.Bs, 0.5);
    // An empty flag may come back as null or as an empty string, depending on where the data was
    // stored; both mean that this is not a user series.
    EXPECT_FALSE(maker.Flag.isValid() && !maker.Flag.toString().isEmpty());
    EXPECT_EQ(maker.Points.size(), 3u);

    // The user's series takes the place of the older one, under the user's spelling.
    const TFound older = Find(Db, "U-old");
    EXPECT_EQ(older.Name, "u-old");
    EXPECT_EQ(older.Bs, 0.8);
    EXPECT_EQ(older.Flag.toString(), "U");
    EXPECT_EQ(older.Modified, Day(2023, 6, 1));
    // The three points of the user's curve stand alone. Had the release's two points been kept
    // beside them, x values 1 and 2 would show up here.
    EXPECT_EQ(older.Points, (std::vector<std::pair<int, double>>{{1, 201}, {2, 202}, {3, 203}}));

    // Equal dates are not newer, so the release keeps its row: Bs 0.5 instead of 0.7, and x 1
    // instead of 301.
    const TFound same = Find(Db, "U-same");
    EXPECT_EQ(same.Bs, 0.5);
    EXPECT_EQ(same.Points, (std::vector<std::pair<int, double>>{{1, 1}}));

    const TFound added = Find(Db, "U-new");
    ASSERT_TRUE(added.Exists);
    // Key 5 of the database in use has become the release's key for the same maker; a key copied
    // unchanged would find no maker here.
    EXPECT_EQ(added.Maker, "Sondenbau");
    EXPECT_EQ(added.Bs, 0.6);
    EXPECT_EQ(added.Flag.toString(), "U");
    EXPECT_EQ(added.Points, (std::vector<std::pair<int, double>>{{1, 401}, {2, 402}}));

    const TFound noCurve = Find(Db, "E-0");
    ASSERT_TRUE(noCurve.Exists);
    EXPECT_EQ(noCurve.Maker, "Eigenbau");
    EXPECT_TRUE(noCurve.Points.empty());
    // Eigenbau is missing from the release, so its whole row has to come along, with description
    // and link, and not just the name. Locate also puts the cursor on the row that the next two
    // lines read.
    ASSERT_TRUE(Db.FMManufacturer->Locate("ManufacturerName", "Eigenbau"));
    EXPECT_EQ(Db.FMManufacturer->FieldByName("EnglishDescription")->AsString(), "Own");
    EXPECT_EQ(Db.FMManufacturer->FieldByName("EnglishLink")->AsString(), "https://e.example/");

    EXPECT_FALSE(Find(Db, "M-own").Exists);
    EXPECT_FALSE(Find(Db, "Orphan").Exists);
}

// Each test gets a temporary folder with two complete databases, "release" and "inuse", each with
// a save log of its own text, so that the log found afterwards tells which side it came from. The
// fixture takes care of the dialogs for its whole life, as fQuiet is built before SetUp runs.
class FMMerge : public ::testing::Test {
protected:
    // Can be called again within a test: it writes both databases and both logs anew under the
    // same paths, which the failure cases use to repair what the case before them damaged.
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fSource = Folder("release");
        fDestination = Folder("inuse");
        Save(fSource, FillRelease);
        Save(fDestination, FillInUse);
        WriteFile(fSource + "FM.SAV", "release 12.0");
        WriteFile(fDestination + "FM.SAV", "release 11.0");
    }
    QString Folder(const QString& Name) const {
        // The path ends in a slash because the tests append file names to it directly, as in
        // fSource + "FM.SAV".
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    static void Save(const QString& Folder, void (*Fill)(TDataModuleFMDB&)) {
        // Uses a data module of its own, so the process's shared database does not hold the test
        // rows before a merge loads them. The master links go off before filling, since the rows
        // of the detail tables are added without moving a master.
        TDataModuleFMDB db;
        db.SetUseMasterSources(false);
        Fill(db);
        QString path = Folder;
        ASSERT_TRUE(db.SaveValveDatabase(path, true, false, false));
    }
    static void WriteFile(const QString& Name, const QByteArray& Text) {
        QFile f(Name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
    }
    // A file that cannot be opened reads as empty, so a missing save log fails the comparison with
    // its expected text.
    static QByteArray ReadFile(const QString& Name) {
        QFile f(Name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every merge runs in a new module that is gone on return, so nothing it opened or held
    // carries over into the next call.
    bool Merge(const QString& Destination, const QString& Source, QString& Message) {
        TDMFMmerge merge;
        return merge.FMDatabaseMerger(Destination, Source, Message);
    }

    TQuiet fQuiet;
    QTemporaryDir fRoot;
    QString fSource;
    QString fDestination;
};

TEST_F(FMMerge, CarriesTheUserSeriesIntoTheReleaseAndSavesItInPlace) {
    // Preset to a text, so that the empty message below proves the merge cleared it.
    QString message = "untouched";
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());
    // The process's database holds the merged data, and so does the folder.
    ExpectMerged(*dmFMDB::DataModuleFMDB());
    // A second module reads the folder afresh: the check before this one sees the data in memory,
    // this one sees what was written to the files.
    TDataModuleFMDB saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadValveDatabase(path, true, true));
    ExpectMerged(saved);
    // The release's save log replaced the old one, writable.
    EXPECT_EQ(ReadFile(fDestination + "FM.SAV"), "release 12.0");
    EXPECT_TRUE(QFileInfo(fDestination + "FM.SAV").isWritable());
}

// The update of a folder with user series runs this merge on a copy of the
// folder while it holds the folder's lock; the merge takes the lock of the
// folder it is given, so it gets it, and the merged files come in whole.
TEST_F(FMMerge, ADatabaseUpdateKeepsTheUserSeriesThroughThisMerge) {
    // Here the logs hold a date and time, the release's being the later one: 1 March 2025 against
    // 1 February 2024. The last line of the test expects the release's text in the updated folder.
    WriteFile(fSource + "FM.SAV", "01.03.2025 08:30:00\r\n");
    WriteFile(fDestination + "FM.SAV", "01.02.2024 10:00:00\r\n");
    TDataModuleFMDB* db = dmFMDB::DataModuleFMDB();
    // The database object is shared by the whole process, so the merge function set here has to be
    // put back. No ASSERT stands between the two calls, as its early return would skip the
    // restoring.
    const tDatabaseMergerFunction previous = db->DatabaseMergerFunction();
    db->SetDatabaseMergerFunction([](const QString& D, const QString& S, QString& M) {
        TDMFMmerge merge;
        return merge.FMDatabaseMerger(D, S, M);
    });
    QString message;
    const teDBUpdateStatus status =
        FQDMInterface::UpdateDatabase(*db, fSource, fDestination, false, message, true, prHTML,
                                      QString(), QString(), QString());
    db->SetDatabaseMergerFunction(previous);
    EXPECT_EQ(int(status), int(dbuActualized)) << message.toStdString();
    const QString name = db->GetDatabaseName();
    // The message names the database twice and adds that the user had extended it, which is how
    // the update reports that it went through the merge.
    EXPECT_EQ(message, QStringLiteral("Die %1 wurde erfolgreich aktualisiert. Die %1 wurde "
                                      "benutzerseitig erweitert.")
                           .arg(name));
    TDataModuleFMDB saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadValveDatabase(path, true, true));
    ExpectMerged(saved);
    EXPECT_EQ(ReadFile(fDestination + "FM.SAV"), "01.03.2025 08:30:00\r\n");
}

TEST_F(FMMerge, AReadOnlySaveLogOfTheReleaseArrivesWritable) {
    // A file copy takes the permissions of its source along, so a read-only log would arrive
    // read-only and stand in the way of the next write. The old log is read-only as well, so
    // replacing it has to cope with that too.
    QFile::setPermissions(fSource + "FM.SAV", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QFile::setPermissions(fDestination + "FM.SAV", QFileDevice::ReadOwner);
    QString message;
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    EXPECT_EQ(ReadFile(fDestination + "FM.SAV"), "release 12.0");
    // Looks at the permission bit itself, because an account with full rights can write the file
    // whatever its mode says.
    EXPECT_TRUE(QFile::permissions(fDestination + "FM.SAV") & QFileDevice::WriteOwner);
}

TEST_F(FMMerge, EachFailureIsFalseWithItsMessage) {
    const QString missing = fRoot.path() + "/nowhere/";
    // Prepare changes the freshly written folders just before the merge runs; the two paths and
    // the message are fixed when the list is built.
    struct TCase {
        const char* What;
        std::function<void()> Prepare;
        QString Destination;
        QString Source;
        QString Message;
    };
    // The paths stored here stay valid through the loop, since each SetUp uses the same root and
    // folder names again.
    const std::vector<TCase> cases{
        {"no release in the folder", [] {}, fDestination, missing,
         "Fehler beim Laden des Quellpfades " + missing + "."},
        {"no release in the folder (the shipped one must not stand in)",
         [&] {
             // Puts a complete release where the program's own data would be, so a merge that fell
             // back on it would succeed and the case would notice.
             Save(Folder("program/Data"), FillRelease);
             StrFunc::SetProgramDataFolder(fRoot.path() + "/program/");
         },
         fDestination, missing, "Fehler beim Laden des Quellpfades " + missing + "."},
        {"no database in use in the folder", [] {}, missing, fSource,
         "Fehler beim Laden des Zielpfades " + missing + "."},
        {"no save log in the release", [&] { QFile::remove(fSource + "FM.SAV"); }, fDestination,
         fSource, "Fehler beim Speichern des Zielpfades " + fDestination + "."},
        {"a save log that cannot be replaced",
         [&] {
             // A folder that is not empty takes the log's name, which neither a file removal nor a
             // copy can replace. This case has to stay last: SetUp writes a file of that name and
             // could not do so over the folder.
             QFile::remove(fDestination + "FM.SAV");
             QDir().mkpath(fDestination + "FM.SAV/keep");
         },
         fDestination, fSource, "Fehler beim Speichern des Zielpfades " + fDestination + "."},
    };
    for (const TCase& c : cases) {
        SetUp();
        c.Prepare();
        QString message;
        // EXPECT keeps the loop going after a failed case, and makes sure that the program folder
        // is set back below.
        EXPECT_FALSE(Merge(c.Destination, c.Source, message)) << c.What;
        EXPECT_EQ(message, c.Message) << c.What;
        // The program data folder is a setting of the whole process, so it is undone before the
        // next case and the next test.
        StrFunc::SetProgramDataFolder(QString());
    }
}

TEST_F(FMMerge, AnExceptionWhileImportingNamesItsMessage) {
    // The module is held here directly, not through the Merge helper, because its point list has
    // to be altered before the run.
    TDMFMmerge merge;
    // A point list without its y column cannot take the points.
    merge.CDSxy->Close();
    // The field definitions may change just while the data set is closed; CreateDataSet then
    // builds the table with x alone.
    merge.CDSxy->FieldDefs().Clear();
    merge.CDSxy->FieldDefs().Add("x", ftFloat);
    merge.CDSxy->CreateDataSet();
    QString message;
    EXPECT_FALSE(merge.FMDatabaseMerger(fDestination, fSource, message));
    const QString head = "Fehler beim Importieren der benutzerdefinierten Daten.: ";
    EXPECT_TRUE(message.startsWith(head)) << message.toStdString();
    // Longer than the fixed beginning, so the text of the exception follows it.
    EXPECT_GT(message.size(), head.size()) << message.toStdString();
    // The old log is still there: the failed import ended the merge before it copied the release's
    // log.
    EXPECT_EQ(ReadFile(fDestination + "FM.SAV"), "release 11.0");
}

// ---- a second program writing the database in use ----

namespace {

// The pitot-tube editor of another program: opens the database in use under
// its lock, adds a series of its own, and saves it when told.
const TestChild::TRegistration gPitotEditor("FMEditorHoldsTheDatabase", [](const QStringList&
                                                                               Args) {
    // This body runs in a child process. It reports over stdout, holds the lock while it waits for
    // a line on stdin, then saves and ends, so the parent decides when each step happens.
    TQuiet quiet;
    TDataModuleFMDB db;
    db.SetUseMasterSources(false);
    QString path = Args.value(0);
    // Starts as true and is read again after the load: false means that the load got the folder
    // for writing.
    bool readOnly = true;
    const bool loaded = db.LoadValveDatabase(path, readOnly, true, true, true);
    std::fputs(loaded && !readOnly ? "locked\n" : "refused\n", stdout);
    // Output into a pipe is buffered, so without the flush the parent would wait for "locked"
    // while the child waits for its line.
    std::fflush(stdout);
    std::string line;
    // Returns on a newline or when the parent closes the channel, so the child does not hang if
    // the parent gives up.
    std::getline(std::cin, line);
    Unfiltered(db);
    // Key 6 is Eigenbau in the database in use, which is the maker the test expects after the
    // second merge. The points get x 701 and 702.
    AddSeries(db, {40, 40, 6, "Child-new", "U", Day(2025, 2, 1), 0.25});
    AddPoints(db, 40, 2, 700);
    path = Args.value(0);
    const bool saved = db.SaveValveDatabase(path, true, false, true);
    std::fputs(saved ? "saved\n" : "not saved\n", stdout);
    std::fflush(stdout);
    return 0;
});

} // namespace

// While another program holds the database in use to write it, the merge
// refuses instead of saving under it; what either side reported as saved
// is in the folder afterwards, and a merge after the other's save carries
// that one's series too.
TEST_F(FMMerge, AnotherWriterOfTheDatabaseInUseLosesNoRecord) {
    QProcess editor;
    // Starts this same test program again with the switch that selects the registered child, so
    // the lock is held by a real second process and not by another object in this one.
    editor.start(QCoreApplication::applicationFilePath(),
                 {TestChild::cSwitch, QStringLiteral("FMEditorHoldsTheDatabase"), fDestination});
    ASSERT_TRUE(editor.waitForStarted(TestWait::Deadline()));
    QByteArray seen;
    // The merge may start only once the lock is held; without this wait either side could come
    // first and the result would be chance.
    ASSERT_TRUE(TestWait::Output(editor, "locked\n", seen, "the editor's lock"));

    QString message;
    const bool merged = Merge(fDestination, fSource, message);
    // EXPECT and not ASSERT, so that the child is still told to save and end, and the folder is
    // checked afterwards in either case.
    EXPECT_FALSE(merged) << "the merge saved under another writer's lock";
    if (!merged) {
        // The lock is asked for while loading the destination, so the refusal is reported as a
        // load failure and nothing has been written yet.
        EXPECT_EQ(message, "Fehler beim Laden des Zielpfades " + fDestination + ".");
    }

    editor.write("\n");
    editor.closeWriteChannel();
    // The text waited for is also the end of "not saved\n", so the check on seen after the child
    // has ended is what tells success from failure.
    ASSERT_TRUE(TestWait::Output(editor, "saved\n", seen, "the editor's save"));
    ASSERT_TRUE(editor.waitForFinished(TestWait::Deadline()));
    EXPECT_FALSE(seen.contains("not saved"));
    {
        // The block ends this module's life before the next merge opens the same folder.
        TDataModuleFMDB folder;
        QString path = fDestination;
        ASSERT_TRUE(folder.LoadValveDatabase(path, true, true));
        EXPECT_TRUE(Find(folder, "Child-new").Exists);
        // A merge that said it saved keeps what it saved.
        if (merged) {
            EXPECT_EQ(Find(folder, "SB-1").Bs, 0.5) << "the merged release is gone";
        }
    }

    // The same merge that was refused now succeeds, as the child has ended and its lock is gone.
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    TDataModuleFMDB saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadValveDatabase(path, true, true));
    const TFound child = Find(saved, "Child-new");
    ASSERT_TRUE(child.Exists);
    EXPECT_EQ(child.Maker, "Eigenbau");
    EXPECT_EQ(child.Points, (std::vector<std::pair<int, double>>{{1, 701}, {2, 702}}));
    EXPECT_EQ(Find(saved, "SB-1").Bs, 0.5);
    EXPECT_TRUE(Find(saved, "U-new").Exists);
    // The merge gave its lock back: another program takes it at once.
    TDataModuleFMDB next;
    // Preset to true, so the false checked below can only come from a load that was granted write
    // access.
    bool readOnly = true;
    path = fDestination;
    ASSERT_TRUE(next.LoadValveDatabase(path, readOnly, true, true, true));
    EXPECT_FALSE(readOnly);
}

// ---- the database in use on the loopback PostgreSQL server ----

class FMMergeSQL : public FMMerge {
protected:
    void SetUp() override {
        // The base set-up is still needed: the release stays in a folder and is the source, while
        // the schema on the server takes the part of the destination.
        FMMerge::SetUp();
        QString error;
        ASSERT_TRUE(SQLTestServer::Get(fServer, error)) << error.toStdString();
        fSchema = FMDBTestSchema::Name("fmmerge");
        // Points the program's SQL settings at the test schema, so that a merge with an empty
        // destination works on it and on no other data.
        FMDBTestSchema::Use(fServer, fSchema);
        // The statements that create the tables come first in the list and the rows are appended
        // after them, so all can run in one go. The server holds a smaller set than the folder:
        // two user series, with two points for u-old instead of three.
        QStringList sql = FMDBTestSchema::Create(fSchema);
        sql << QStringLiteral("INSERT INTO %1.\"FMManufacturerTbl\" VALUES (5, 'sondenbau', NULL, "
                              "NULL, NULL, NULL)")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FMSeriesTbl\" (\"SeriesId\", \"CurveId\", "
                              "\"StandardId\", \"ManufacturerId\", \"SeriesName\", \"Bs\", "
                              "\"Flag\", \"Modified\") VALUES (12, 12, 1, 5, 'u-old', 0.8, 'U', "
                              "'2023-06-01'), (14, 14, 1, 5, 'U-new', 0.6, 'U', '2021-01-01')")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FMPointsTbl\" VALUES (12, 1, 201, 0.6), (12, 2, "
                              "202, 0.7), (14, 1, 401, 0.6)")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FluvonLanguagesTbl\" VALUES (2, 'Deutsch'), (3, "
                              "'English')")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FluvonStandardTbl\" VALUES (1, 'DIN')")
                   .arg(fSchema);
        ASSERT_TRUE(SQLTestServer::Run(fServer, sql, error)) << error.toStdString();
    }
    void TearDown() override {
        FMDBTestSchema::Drop(fServer, fSchema);
    }
    // Replaces every %1 in the statement with the schema name, so a join can name it more than
    // once.
    std::vector<QVariantList> Rows(const QString& Sql) const {
        return SQLTestServer::Rows(fServer, Sql.arg(fSchema));
    }

    SQLTestServer::TAddress fServer;
    QString fSchema;
};

TEST_F(FMMergeSQL, AnEmptyDestinationMergesTheDatabaseOnTheServer) {
    // With an empty destination, a log name appended to it would be a relative path and land in
    // the current folder. Whether one was there before is noted, so a log left by something else
    // does not fail the test.
    const QString cwdLog = QDir::current().filePath("FM.SAV");
    const bool cwdHadLog = QFileInfo::exists(cwdLog);
    QString message;
    ASSERT_TRUE(Merge(QString(), fSource, message)) << message.toStdString();
    // Unlike the merge in a folder, a successful one on the server returns a text, the notice
    // about overwriting the database.
    EXPECT_TRUE(message.contains("Datenbank ueberschreiben")) << message.toStdString();
    // Sorting by the lowered name gives SB-1, U-new, u-old, U-same whatever the server's
    // collation, and the checks below rely on these positions. The empty flag is read as an empty
    // text instead of null.
    const auto series =
        Rows("SELECT \"SeriesName\", \"Bs\", \"ManufacturerId\", "
             "coalesce(\"Flag\", '') FROM %1.\"FMSeriesTbl\" ORDER BY lower(\"SeriesName\")");
    ASSERT_EQ(series.size(), 4u);
    EXPECT_EQ(series[0][0].toString(), "SB-1");
    EXPECT_EQ(series[1][0].toString(), "U-new");
    // The series had maker key 5 on the server and now has the release's key 1 for the same name.
    EXPECT_EQ(series[1][2].toInt(), 1);
    EXPECT_EQ(series[1][3].toString(), "U");
    EXPECT_EQ(series[2][0].toString(), "u-old");
    EXPECT_EQ(series[2][1].toDouble(), 0.8);
    EXPECT_EQ(series[3][0].toString(), "U-same");
    EXPECT_EQ(series[3][1].toDouble(), 0.5);
    // Sondenbau and Anders of the release; the server's "sondenbau" was recognised and not added
    // as a third.
    EXPECT_EQ(Rows("SELECT count(*) FROM %1.\"FMManufacturerTbl\"")[0][0].toInt(), 2);
    // Joined over the curve key of the series, because the merge may store the points under
    // another key than the 12 they had before.
    const auto points = Rows("SELECT p.\"MeasurePointId\", p.\"x\" FROM %1.\"FMPointsTbl\" p "
                             "JOIN %1.\"FMSeriesTbl\" s ON s.\"CurveId\" = p.\"CurveId\" WHERE "
                             "s.\"SeriesName\" = 'u-old' ORDER BY 1");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1][1].toDouble(), 202);
    // There is no folder to take a save log.
    EXPECT_EQ(QFileInfo::exists(cwdLog), cwdHadLog);
}

TEST_F(FMMergeSQL, AServerOutOfReachIsALoadFailure) {
    SQLTestServer::TAddress nowhere;
    // A port on which no database server answers, so the connection fails.
    nowhere.Port = 1;
    nowhere.User = QStringLiteral("nobody");
    SQLTestServer::UseSettings(nowhere);
    // A connection that is already open would go on working with the old address; closed, it has
    // to be made again with the new settings. fServer keeps the real address, so TearDown still
    // finds the schema to drop.
    dmSQLDB::DataModuleSQLFMDB()->ADOConnection1().Close();
    QString message;
    EXPECT_FALSE(Merge(QString(), fSource, message));
    EXPECT_EQ(message, "Fehler beim Laden des Zielpfades .");
}

} // namespace
