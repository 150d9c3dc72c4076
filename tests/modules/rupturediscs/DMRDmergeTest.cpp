// The merge of the users' own rupture discs into a new release of the
// rupture-disc database: what is carried over and what the release keeps,
// the series tree, the save log, each failure with its message and the
// user's folder left as it was, and the lock on the user's folder.
#include "modules/rupturediscs/DMRDmerge.h"

#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/dmValveDB.h"
#include "modules/rupturediscs/DMRuptureDiscsXls.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMRDmergeTest {

namespace {

using SiVExchangeFixture::Add;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TNamed;
using SiVExchangeFixture::TProgressProbe;

// Both refused records in the last test have to end in exactly this text, whatever the exception
// behind them says.
const QString cImportFailed =
    QStringLiteral("Fehler beim Importieren der benutzerdefinierten Daten.");

// A series in bar, mm and °C.
void Series(TDataModuleRuptureDiscsDB& Db, int Id, int Maker, const char* Name) {
    // Only the key, the maker and the name vary. The units and the type are the same everywhere,
    // so a difference after the merge cannot come from them.
    Add(Db.RDSeries, {{"SeriesID", Id},
                      {"ManufacturerID", Maker},
                      {"SeriesName", Name},
                      {"StandardID", 1},
                      {"TypeID", 2},
                      {"PressureUnit", 3},
                      {"SizeUnit", 1},
                      {"TemperatureUnit", 1},
                      {"Gas", true},
                      {"KrG", 1.5}});
}

// A disc of one material.
void Disc(TDataModuleRuptureDiscsDB& Db, int Id, int Series, int DN, double Size, const char* Type,
          int Material, const char* Flag) {
    // Flag tells the two kinds of disc apart: "U" is a disc of the user, which the merge has to
    // carry over, and "F" one of the maker, which it leaves behind. DNValue and DNOrigValue are
    // equal because the sizes are given in mm.
    Add(Db.RDRuptureDiscs, {{"RDID", Id},
                            {"SeriesID", Series},
                            {"DNID", DN},
                            {"DNValue", Size},
                            {"DNOrigValue", Size},
                            {"Type", Type},
                            {"Flag", Flag},
                            {"Modified", QDate(2025, 1, 2)}});
    // The material is linked by a row of its own, not by a field of the disc. Its key is derived
    // from the disc, 210 for disc 21, and so stays unique as long as the disc ids do.
    Add(Db.RDMatCross, {{"MatCrossID", Id * 10},
                        {"RDID", Id},
                        {"SeriesID", Series},
                        {"MaterialID", Material},
                        {"tMax", 100.0},
                        {"pMin", 2.0},
                        {"pMax", 6.0}});
}

// A size in DIN and ANSI notation; Inches is the ANSI size.
void Size(TDataModuleRuptureDiscsDB& Db, int Id, const char* Name, double Value, int Inches) {
    // Inches = 2 gives the name 2", 50.8 as the size in mm and 2.0 as the original ANSI size.
    Add(Db.RDDNTable, {{"NominalDiameterID", Id},
                       {"StandardID", 1},
                       {"DNName", Name},
                       {"DNValue", Value},
                       {"ANSIDNName", QStringLiteral("%1\"").arg(Inches)},
                       {"ANSIDNValue", 25.4 * Inches},
                       {"ANSIOrigDNValue", double(Inches)}});
}

// The release: maker "Alpha" with series R1 and one maker disc.
void FillRelease(TDataModuleRuptureDiscsDB& Db) {
    // The release numbers its size, material, maker and series 1. The user's database has the same
    // things under other keys, so a merge that compared keys instead of contents would not find
    // them.
    Size(Db, 1, "DN 50", 50, 2);
    Add(Db.RDMaterial,
        {{"MaterialID", 1}, {"EnglishName", "Stainless"}, {"GermanName", "Edelstahl"}});
    Add(Db.RDManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha"}});
    Series(Db, 1, 1, "R1");
    Disc(Db, 10, 1, 1, 50, "Forward", 1, "F");
}

// The user's database: the maker in small letters under another key; R1
// with a user disc of a size and material the release lacks; R2 of another
// maker with a user disc and a burst tolerance; R3 with a maker disc only.
void FillInUse(TDataModuleRuptureDiscsDB& Db) {
    // "DN 50" is key 7 here and key 1 in the release; "DN 80" exists only here. Stainless likewise
    // has key 3 here and 1 there, and nickel is new to the release.
    Size(Db, 7, "DN 50", 50, 2);
    Size(Db, 8, "DN 80", 80, 3);
    Add(Db.RDMaterial,
        {{"MaterialID", 3}, {"EnglishName", "Stainless"}, {"GermanName", "Edelstahl"}});
    Add(Db.RDMaterial, {{"MaterialID", 4}, {"EnglishName", "Nickel"}, {"GermanName", "Nickel"}});
    Add(Db.RDManufacturer, {{"ManufacturerID", 5}, {"ManufacturerName", "alpha"}});
    Add(Db.RDManufacturer, {{"ManufacturerID", 6}, {"ManufacturerName", "Beta"}});
    Series(Db, 11, 5, "R1");
    Series(Db, 12, 6, "R2");
    Series(Db, 13, 5, "R3");
    // Discs 21 and 22 carry "U", disc 23 carries "F". R1 therefore has to gain a disc, R2 has to
    // arrive as a new series, and R3 has nothing that would bring it along.
    Disc(Db, 21, 11, 8, 80, "Reverse", 4, "U");
    Disc(Db, 22, 12, 7, 50, "Forward", 3, "U");
    Disc(Db, 23, 13, 7, 50, "Forward", 3, "F");
    // The tolerance hangs on series 12. When R2 gets a new id in the release, this row has to
    // follow to that id.
    Add(Db.RDBurstTolerance, {{"BurstToleranceID", 31},
                              {"SeriesID", 12},
                              {"ToleranceNo", 1},
                              {"ConditionNo", 1},
                              {"ProcTolerance", false},
                              {"Tolerance", 1.0}});
}

// A user's database with nothing to carry over: R1 holds only a maker's disc, and "Gone" is a
// series the release does not have and that holds no disc at all.
void FillInUseWithoutUserDiscs(TDataModuleRuptureDiscsDB& Db) {
    Size(Db, 7, "DN 50", 50, 2);
    Add(Db.RDMaterial,
        {{"MaterialID", 3}, {"EnglishName", "Stainless"}, {"GermanName", "Edelstahl"}});
    Add(Db.RDManufacturer, {{"ManufacturerID", 5}, {"ManufacturerName", "alpha"}});
    Series(Db, 11, 5, "R1");
    Series(Db, 15, 5, "Gone");
    Disc(Db, 21, 11, 7, 50, "Forward", 3, "F");
}

// Fills a new module and writes it to the folder. Change logging is switched off before the rows
// are added, so they go in as plain data and not as pending changes. ASSERT_TRUE leaves only this
// function: after a failed save the calling test runs on, already marked as failed.
void SaveFolder(const QString& Folder, void (*Fill)(TDataModuleRuptureDiscsDB&)) {
    TDataModuleRuptureDiscsDB db;
    for (TClientDataSet* t : db.ClientDataSets())
        t->SetLogChanges(false);
    Fill(db);
    QString path = Folder;
    ASSERT_TRUE(db.SaveDatabase(path, true, false, false, false));
}

// Replaces the whole content. The text reaches the disk when the QFile is closed by its destructor
// at the end of the function.
void WriteFile(const QString& Name, const QByteArray& Text) {
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Text);
}

// A file that is missing or cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadFile(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of a folder with its content and permissions, the lock file aside.
std::map<QString, std::pair<QByteArray, int>> Snapshot(const QString& Folder) {
    // Keyed by file name, so two snapshots can be compared with == whatever order the folder lists
    // its entries in. A subfolder is recorded only as a marker; changes inside it do not show.
    std::map<QString, std::pair<QByteArray, int>> files;
    for (const QFileInfo& f :
         QDir(Folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (f.fileName() != QLatin1String("RD.Loc"))
            files[f.fileName()] = {f.isDir() ? QByteArray("<folder>") : ReadFile(f.filePath()),
                                   int(f.permissions())};
    return files;
}

// Counts through a cloned cursor: the filter is set on the clone, and the table itself keeps its
// own filter and position. An empty filter counts every row.
int Count(TClientDataSet* Table, const QString& Filter = QString()) {
    TClientDataSet all;
    all.CloneCursor(Table, true);
    if (!Filter.isEmpty()) {
        all.SetFilter(Filter);
        all.SetFiltered(true);
    }
    return all.RecordCount();
}

// Returns the field of the first matching row, or an invalid QVariant if there is none. Callers
// have to check isValid before toInt, which would turn a missing row into id 0. Like Count, it
// leaves the table's own cursor alone.
QVariant ValueWhere(TClientDataSet* Table, const QString& Filter, const char* Field) {
    TClientDataSet all;
    all.CloneCursor(Table, true);
    all.SetFilter(Filter);
    all.SetFiltered(true);
    all.First();
    return all.IsEmpty() ? QVariant() : all.FieldByName(QLatin1String(Field))->Value();
}

// -1 stands for a series that does not exist, so a test can ask for its absence with the same
// call.
int SeriesId(TDataModuleRuptureDiscsDB& Db, const char* Name) {
    const QVariant id = ValueWhere(
        Db.RDSeries, QStringLiteral("SeriesName='%1'").arg(QLatin1String(Name)), "SeriesID");
    return id.isValid() ? id.toInt() : -1;
}

// Tries to take the lock itself; a negative handle means that somebody holds it. A lock it did get
// is released at once, since otherwise the probe would block the next merge. The folder name must
// end in a slash.
bool LockIsFree(const QString& Folder) {
    const int32_t handle = YRKProcs::AcquireFileLock(Folder + QStringLiteral("RD.Loc"), 0);
    if (handle < 0) return false;
    YRKProcs::ReleaseFileLock(handle);
    return true;
}

// Every test starts with a release folder and a folder in use, both freshly filled. The merge
// works on the shared data modules of the program, so they have to be emptied after each test.
class RDMerge : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fSource = Folder("release");
        fDestination = Folder("inuse");
        Fresh();
    }
    // The shared modules outlive the test. Filters, index fields and rows left by a merge would
    // otherwise meet the next one. FluvonStandard keeps its rows, and tables that are not open are
    // not emptied.
    void TearDown() override {
        TDataModuleRuptureDiscsDB* db = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
        for (TClientDataSet* t : db->ClientDataSets()) {
            t->SetFiltered(false);
            t->SetFilter(QString());
            t->SetIndexFieldNames(QString());
            if (t != db->FluvonStandard && t->Active()) t->EmptyDataSet();
        }
        TDataModuleRuptureDiscsXls* daf = DMRuptureDiscsXls::DataModuleRuptureDiscsXls();
        daf->EmptyDAF();
        // A successful merge leaves this mode switched on, so it has to be reset for tests that
        // follow.
        daf->SetMergeModus(false);
    }
    // Also used inside a test to start a further case. The two save logs get different texts, so
    // the content of RD.SAV tells afterwards which folder it came from.
    void Fresh() {
        SaveFolder(fSource, FillRelease);
        SaveFolder(fDestination, FillInUse);
        // A previous call has left the file read-only, and WriteFile could not open it again. It
        // is therefore made writable, rewritten and then made read-only once more.
        QFile::setPermissions(fSource + "RD.SAV", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        WriteFile(fSource + "RD.SAV", "release 12.0");
        QFile::setPermissions(fSource + "RD.SAV", QFileDevice::ReadOwner);
        WriteFile(fDestination + "RD.SAV", "release 11.0");
    }
    // Creates the folder as well as naming it. The trailing slash is needed because file names are
    // simply appended, as in fSource + "RD.SAV".
    QString Folder(const QString& Name) const {
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    bool Merge(QString& Message) { return Merge(fDestination, fSource, Message); }
    // Each call uses a merge object of its own, with the folder in use first and the release
    // second. The first test builds the object itself because it needs BeforeSave and the tree
    // afterwards.
    static bool Merge(const QString& Destination, const QString& Source, QString& Message) {
        TDMRDmerge merge;
        return merge.RDDatabaseMerger(Destination, Source, Message);
    }

    TBoxAnswers Boxes;
    TProgressProbe Progress;
    // Removes the folder and everything in it when the fixture is destroyed, which is after
    // TearDown.
    QTemporaryDir fRoot;
    QString fSource;
    QString fDestination;
};

} // namespace

TEST_F(RDMerge, CarriesTheUserDiscsIntoTheReleaseAndSavesItInPlace) {
    // The snapshot holds the permissions too, so the merge must neither change the release nor
    // lift the write protection of its save log.
    const auto sourceBefore = Snapshot(fSource);
    TDMRDmerge merge;
    bool lockedMeanwhile = false;
    // Tries the lock in the middle of the merge, where it has to be refused. The flag starts as
    // false, so the test also fails if the hook is not called at all.
    merge.BeforeSave = [&] { lockedMeanwhile = !LockIsFree(fDestination); };
    // A text that must disappear: success has to clear the message, not just leave it alone.
    QString message = QStringLiteral("untouched");
    ASSERT_TRUE(merge.RDDatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_TRUE(lockedMeanwhile);
    EXPECT_TRUE(LockIsFree(fDestination));

    TDataModuleRuptureDiscsDB saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadDatabase(path, true, true));
    // The same checks run on the merged data in memory and on the files read back from the folder.
    // The flag reloaded, printed on failure, tells which of the two was wrong.
    for (TDataModuleRuptureDiscsDB* db : {DMRuptureDiscsDB::DataModuleRuptureDiscsDB(), &saved}) {
        const bool reloaded = db == &saved;
        // R1 keeps the release's id and disc and gains the user's disc of a
        // size and material the user's database brought along.
        EXPECT_EQ(SeriesId(*db, "R1"), 1) << reloaded;
        EXPECT_EQ(Count(db->RDRuptureDiscs, QStringLiteral("SeriesID=1")), 2) << reloaded;
        // The ids given to the new size and material are not known beforehand, so they are looked
        // up by name and then used in the filters below.
        const QVariant dn80 =
            ValueWhere(db->RDDNTable, QStringLiteral("DNName='DN 80'"), "NominalDiameterID");
        const QVariant nickel =
            ValueWhere(db->RDMaterial, QStringLiteral("EnglishName='Nickel'"), "MaterialID");
        // Without these rows toInt would give 0, and the filters that follow would look for the
        // wrong record; hence ASSERT.
        ASSERT_TRUE(dn80.isValid() && nickel.isValid()) << reloaded;
        const QVariant reverse =
            ValueWhere(db->RDRuptureDiscs, QStringLiteral("SeriesID=1 and Type='Reverse'"), "RDID");
        ASSERT_TRUE(reverse.isValid()) << reloaded;
        // In the user's database this disc pointed to size 8 and material 4. Both references have
        // to be rewritten to the keys that "DN 80" and nickel have in the merged data.
        EXPECT_EQ(
            ValueWhere(db->RDRuptureDiscs, QStringLiteral("RDID=%1").arg(reverse.toInt()), "DNID"),
            dn80)
            << reloaded;
        EXPECT_EQ(Count(db->RDMatCross, QStringLiteral("RDID=%1 and MaterialID=%2")
                                            .arg(reverse.toInt())
                                            .arg(nickel.toInt())),
                  1)
            << reloaded;
        EXPECT_EQ(Count(db->RDRuptureDiscs, QStringLiteral("RDID=10 and SeriesID=1")), 1);
        // R2 arrives with its maker and its tolerance; R3 holds no user disc.
        const int r2 = SeriesId(*db, "R2");
        // R2 was series 12 at the user's. Its new id is not prescribed, but 1 belongs to R1, so it
        // has to be greater. The checks below need a real id, hence ASSERT.
        ASSERT_GT(r2, 1) << reloaded;
        EXPECT_EQ(Count(db->RDRuptureDiscs, QStringLiteral("SeriesID=%1").arg(r2)), 1) << reloaded;
        EXPECT_EQ(Count(db->RDBurstTolerance, QStringLiteral("SeriesID=%1").arg(r2)), 1);
        EXPECT_EQ(Count(db->RDManufacturer, QStringLiteral("ManufacturerName='Beta'")), 1);
        EXPECT_EQ(SeriesId(*db, "R3"), -1) << reloaded;
        // Two series, R1 and R2, and two makers: "alpha" has to be recognised as the release's
        // "Alpha" in spite of the small letter, or there would be three.
        EXPECT_EQ(Count(db->RDSeries), 2) << reloaded;
        EXPECT_EQ(Count(db->RDManufacturer), 2) << reloaded;
    }
    EXPECT_EQ(ReadFile(fDestination + "RD.SAV"), "release 12.0");
    // The log comes from a read-only file, but the copy must be writable.
    EXPECT_TRUE(QFileInfo(fDestination + "RD.SAV").permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(Snapshot(fSource), sourceBefore);
    TDataModuleRuptureDiscsXls* daf = DMRuptureDiscsXls::DataModuleRuptureDiscsXls();
    EXPECT_TRUE(daf->MergeModus());
    EXPECT_FALSE(daf->Unattended());

    // The tree of the user's series: one row per maker above every series.
    TClientDataSet& tree = *merge.TreeCDS;
    // Three series, R1, R2 and R3, and two makers give five rows. The tree shows the user's series
    // before the merge, so R3 is in it although it is not carried over.
    EXPECT_EQ(tree.RecordCount(), 5);
    // Moves the cursor of the tree to the named row and returns one field as text. A missing row
    // gives "?", which toInt turns into 0, so the last two checks would catch a missing maker.
    const auto field = [&](const char* Name, const char* Field) {
        return tree.Locate(QStringLiteral("SeriesName"), QString::fromLatin1(Name))
                   ? tree.FieldByName(QLatin1String(Field))->AsString()
                   : QStringLiteral("?");
    };
    EXPECT_EQ(field("R2", "SeriesID"), "12");
    EXPECT_EQ(field("R1", "Parent"), field("alpha", "SeriesID"));
    EXPECT_EQ(field("R3", "Parent"), field("alpha", "SeriesID"));
    EXPECT_EQ(field("R2", "Parent"), field("Beta", "SeriesID"));
    // Makers and series share the SeriesID column of the tree. The maker rows therefore need
    // numbers above 13, the highest series id of the user, or a Parent could point to a series.
    EXPECT_GT(field("alpha", "SeriesID").toInt(), 13);
    EXPECT_GT(field("Beta", "SeriesID").toInt(), 13);
}

TEST_F(RDMerge, WithoutUserDiscsTheReleaseComesAsItIs) {
    // Overwrites the database that SetUp has saved to the folder in use.
    SaveFolder(fDestination, FillInUseWithoutUserDiscs);
    QString message;
    ASSERT_TRUE(Merge(message)) << message.toStdString();
    TDataModuleRuptureDiscsDB saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadDatabase(path, true, true));
    // What remains is the release's R1 with its disc 10. The user's disc 21 is a maker's disc and
    // is not added beside it.
    EXPECT_EQ(Count(saved.RDSeries), 1);
    EXPECT_EQ(SeriesId(saved, "Gone"), -1);
    EXPECT_EQ(Count(saved.RDRuptureDiscs), 1);
    EXPECT_EQ(ReadFile(fDestination + "RD.SAV"), "release 12.0");
}

TEST_F(RDMerge, EachFailureIsFalseWithItsMessageAndReleasesTheLock) {
    // Put together by hand, since Folder() would create the directory that has to be missing here.
    const QString missing = fRoot.path() + "/nowhere/";
    struct TCase {
        const char* What;
        std::function<void()> Prepare;
        QString Destination;
        QString Source;
        QString Message;
        // Says whether the folder in use has to be exactly as before. It is set for the two
        // failures at loading; for the two at saving the folder is not compared.
        bool Untouched;
    };
    const std::vector<TCase> cases{
        {"no release in the folder", [] {}, fDestination, missing,
         "Fehler beim Laden des Quellpfades " + missing + ".", true},
        {"no user database in the folder", [] {}, missing, fSource,
         "Fehler beim Laden des Zielpfades " + missing + ".", true},
        {"no save log in the release",
         [&] {
             // The log is read-only, and on Windows such a file cannot be removed until it has
             // been made writable.
             QFile::setPermissions(fSource + "RD.SAV",
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             QFile::remove(fSource + "RD.SAV");
         },
         fDestination, fSource, "Fehler beim Speichern des Zielpfades " + fDestination + ".",
         false},
        {"a save log in the user's folder that cannot be replaced",
         [&] {
             // A folder with something in it takes the place of the file, so it can be neither
             // overwritten nor removed like a file.
             QFile::remove(fDestination + "RD.SAV");
             QDir().mkpath(fDestination + "RD.SAV/keep");
         },
         fDestination, fSource, "Fehler beim Speichern des Zielpfades " + fDestination + ".",
         false},
    };
    for (const TCase& c : cases) {
        // Clears away the RD.SAV folder of an earlier case, because Fresh writes a file of that
        // name. If RD.SAV is a plain file, nothing happens here.
        QDir(fDestination + "RD.SAV").removeRecursively();
        Fresh();
        c.Prepare();
        // Taken after Prepare, so what the case itself has changed counts as the state to be kept.
        const auto before = Snapshot(fDestination);
        QString message;
        EXPECT_FALSE(Merge(c.Destination, c.Source, message)) << c.What;
        EXPECT_EQ(message, c.Message) << c.What;
        if (c.Untouched) {
            EXPECT_EQ(Snapshot(fDestination), before) << c.What;
        }
        EXPECT_TRUE(LockIsFree(fDestination)) << c.What;
    }
}

TEST_F(RDMerge, AUserRecordThatCannotBeCarriedOverFailsTheMergeAndSavesNothing) {
    struct TCase {
        const char* What;
        TClientDataSet* Table;
        std::function<bool(TDataSet&)> Refuse;
    };
    // Both tables belong to the shared modules that the merge works with, so a handler attached
    // here is called from within it. The first case stops the disc on its way through the exchange
    // tables, the second at the insert into the database.
    const TCase cases[] = {
        {"a user disc the exchange refuses",
         DMRuptureDiscsXls::DataModuleRuptureDiscsXls()->DAFRDRuptureDisc,
         [](TDataSet& Data) {
             // Matches disc 21 alone; R2's disc is "Forward" and would go through.
             return Data.FieldByName(QStringLiteral("Type"))->AsString() == u"Reverse";
         }},
        {"a series the conversion cannot write",
         DMRuptureDiscsDB::DataModuleRuptureDiscsDB()->RDRuptureDiscs,
         [](TDataSet& Data) { return Data.State() == dsInsert; }},
    };
    for (const TCase& c : cases) {
        Fresh();
        const auto before = Snapshot(fDestination);
        // Kept so that it can be called for the records let through and put back afterwards.
        auto previous = c.Table->BeforePost;
        c.Table->BeforePost = [&](TDataSet& Data) {
            // An exception from BeforePost prevents the record from being posted; the merge has to
            // turn it into false and a message.
            if (c.Refuse(Data)) throw EConversion(QStringLiteral("refused"));
            if (previous) previous(Data);
        };
        QString message;
        // The result is stored first because the handler has to be put back before the checks. It
        // refers to variables of this loop pass and must not be called once they are gone.
        const bool merged = Merge(message);
        c.Table->BeforePost = previous;
        EXPECT_FALSE(merged) << c.What;
        EXPECT_EQ(message, cImportFailed) << c.What;
        EXPECT_EQ(Snapshot(fDestination), before) << c.What;
        EXPECT_TRUE(LockIsFree(fDestination)) << c.What;
        // The failure is reported through the return value and the message only; no box may appear
        // as well.
        EXPECT_TRUE(Boxes.Texts.isEmpty())
            << c.What << ": " << Boxes.Texts.join(" / ").toStdString();
    }
}

} // namespace DMRDmergeTest
