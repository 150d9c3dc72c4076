// The merge of the users' own safety valves into a new release of the
// safety-valve database: what is carried over and what the release keeps,
// the marking of the series, the series tree, the save log, each failure
// with its message and the user's folder left as it was, the lock on the
// user's folder, and the merge hook of the data module.
#include "modules/safetyvalves/DMSIVDatabaseMerger.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DMSiVDB.h"
#include "core/database/dmValveDB.h"
#include "modules/safetyvalves/DMSiV.h"
#include "tests/TestChildProcess.h"
#include "tests/TestWait.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMSIVDatabaseMergerTest {

namespace {

using SiVExchangeFixture::Add;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TNamed;
using SiVExchangeFixture::TProgressProbe;

const QString cImportFailed =
    QStringLiteral("Fehler beim Importieren der benutzerdefinierten Daten.");

void Valve(TDataModuleSIVDB& Db, int Id, int Series, const char* Type, int DN, int PN,
           const char* Flag, TNamed More = {}) {
    TNamed v{{"ValveId", Id},
             {"SeriesID", Series},
             {"A0", 100.0 + Id},
             {"DN1", DN},
             {"PN1", PN},
             {"TypNo", Type},
             {"Flag", Flag},
             {"AlphaWGas", 0.8},
             {"pMin", 1.0},
             {"pMax", 40.0},
             {"Modified", QDate(2024, 3, 4)}};
    for (auto& [k, x] : More)
        v[k] = x;
    Add(Db.SIVValve, v);
}

void Series(TDataModuleSIVDB& Db, int Id, int Maker, const char* Name) {
    Add(Db.SIVSerie, {{"SeriesID", Id},
                      {"ManufacturerID", Maker},
                      {"SeriesName", Name},
                      {"StandardId", 1},
                      {"Gas", true},
                      {"Liquid", false}});
}

// The release: maker "Alpha" with series S1 and one maker valve whose gas
// curve has two measured points.
void FillRelease(TDataModuleSIVDB& Db) {
    Add(Db.SIVDNTable,
        {{"NominalDiameterId", 1}, {"StandardId", 1}, {"DNName", "DN 25"}, {"DNValue", 25.0}});
    Add(Db.SIVDNTable,
        {{"NominalDiameterId", 2}, {"StandardId", 1}, {"DNName", "DN 50"}, {"DNValue", 50.0}});
    Add(Db.SIVPNTable,
        {{"PressureClassId", 1}, {"StandardId", 1}, {"PNName", "PN 40"}, {"PNValue", 40.0}});
    Add(Db.SIVMaterial, {{"MaterialId", 1}, {"GermanName", "Stahl"}, {"EnglishName", "Steel"}});
    Add(Db.SIVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha"}});
    Series(Db, 1, 1, "S1");
    Add(Db.SIVMatCross, {{"SeriesID", 1}, {"MaterialId", 1}, {"tMin", -10.0}, {"tMax", 300.0}});
    Add(Db.SIVCurve, {{"CurveID", 5},
                      {"SeriesID", 1},
                      {"CurveTypeID", 1},
                      {"K0", 1.0},
                      {"K1", -1.0},
                      {"Tmin", 0.1},
                      {"Tmax", 0.6},
                      {"PolyLevel", 1}});
    for (int p = 1; p <= 2; ++p)
        Add(Db.SIVCPoints, {{"CurveId", 5}, {"MeasurePointId", p}, {"x", 0.1 * p}, {"y", 1.0}});
    Valve(Db, 1, 1, "M1", 1, 1, "K", {{"AGasPoly", 5}});
}

// The user's database: the maker spelled in small letters under another
// key; S1 with a user valve of a size and class the release lacks; S2 of
// another maker with two user valves and a material the release lacks; S3
// with a maker valve only; a user valve whose series is gone.
void FillInUse(TDataModuleSIVDB& Db) {
    Add(Db.SIVDNTable,
        {{"NominalDiameterId", 7}, {"StandardId", 1}, {"DNName", "DN 25"}, {"DNValue", 25.0}});
    Add(Db.SIVDNTable,
        {{"NominalDiameterId", 8}, {"StandardId", 1}, {"DNName", "DN 80"}, {"DNValue", 80.0}});
    Add(Db.SIVPNTable,
        {{"PressureClassId", 4}, {"StandardId", 1}, {"PNName", "PN 40"}, {"PNValue", 40.0}});
    Add(Db.SIVPNTable,
        {{"PressureClassId", 5}, {"StandardId", 1}, {"PNName", "PN 63"}, {"PNValue", 63.0}});
    Add(Db.SIVMaterial, {{"MaterialId", 3}, {"GermanName", "Stahl"}, {"EnglishName", "Steel"}});
    Add(Db.SIVMaterial, {{"MaterialId", 4}, {"GermanName", "Guss"}, {"EnglishName", "Cast iron"}});
    Add(Db.SIVManufacturer, {{"ManufacturerID", 5}, {"ManufacturerName", "alpha"}});
    Add(Db.SIVManufacturer, {{"ManufacturerID", 6}, {"ManufacturerName", "Beta"}});
    Series(Db, 11, 5, "S1");
    Series(Db, 12, 6, "S2");
    Series(Db, 13, 5, "S3");
    Series(Db, 14, 9, "Orphan");
    Add(Db.SIVMatCross, {{"SeriesID", 12}, {"MaterialId", 4}, {"tMin", 0.0}, {"tMax", 200.0}});
    Valve(Db, 21, 11, "U1", 8, 5, "U");
    Valve(Db, 22, 12, "U2", 7, 4, "U");
    Valve(Db, 23, 12, "U3", 8, 4, "U");
    Valve(Db, 24, 13, "K1", 7, 4, "K");
    Valve(Db, 25, 99, "Lost", 7, 4, "U");
}

// The user's database without any user valve; one series the release lacks.
void FillInUseWithoutUserValves(TDataModuleSIVDB& Db) {
    Add(Db.SIVDNTable,
        {{"NominalDiameterId", 7}, {"StandardId", 1}, {"DNName", "DN 25"}, {"DNValue", 25.0}});
    Add(Db.SIVManufacturer, {{"ManufacturerID", 5}, {"ManufacturerName", "alpha"}});
    Series(Db, 11, 5, "S1");
    Series(Db, 15, 5, "Gone");
    Valve(Db, 21, 11, "K1", 7, 4, "K");
}

void SaveFolder(const QString& Folder, void (*Fill)(TDataModuleSIVDB&)) {
    TDataModuleSIVDB db;
    db.SetLogChanges(false);
    Fill(db);
    QString path = Folder;
    ASSERT_TRUE(db.SaveValveDatabase(path, true, false, false));
}

void WriteFile(const QString& Name, const QByteArray& Text) {
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Text);
}

QByteArray ReadFile(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file of a folder with its content and permissions; the lock file,
// which a locked load leaves behind empty, aside.
std::map<QString, std::pair<QByteArray, int>> Snapshot(const QString& Folder) {
    std::map<QString, std::pair<QByteArray, int>> files;
    for (const QFileInfo& f :
         QDir(Folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        if (f.fileName() != QLatin1String("SIV.Loc"))
            files[f.fileName()] = {f.isDir() ? QByteArray("<folder>") : ReadFile(f.filePath()),
                                   int(f.permissions())};
    return files;
}

int Count(TClientDataSet* Table, const QString& Filter = QString()) {
    TYRKClientDataSet all;
    all.CloneCursor(Table, true);
    if (!Filter.isEmpty()) {
        all.SetFilter(Filter);
        all.SetFiltered(true);
    }
    return all.RecordCount();
}

// A field of the first row of Table that passes Filter; invalid for none.
QVariant ValueWhere(TClientDataSet* Table, const QString& Filter, const char* Field) {
    TYRKClientDataSet all;
    all.CloneCursor(Table, true);
    all.SetFilter(Filter);
    all.SetFiltered(true);
    all.First();
    return all.IsEmpty() ? QVariant() : all.FieldByName(QLatin1String(Field))->Value();
}

int SeriesId(TDataModuleSIVDB& Db, const char* Name) {
    const QVariant id = ValueWhere(
        Db.SIVSerie, QStringLiteral("SeriesName='%1'").arg(QLatin1String(Name)), "SeriesID");
    return id.isValid() ? id.toInt() : -1;
}

// Whether another holder could take the lock of the folder now.
bool LockIsFree(const QString& Folder) {
    const int32_t handle = YRKProcs::AcquireFileLock(Folder + QStringLiteral("SIV.Loc"), 0);
    if (handle < 0) return false;
    YRKProcs::ReleaseFileLock(handle);
    return true;
}

class SIVMerge : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fSource = Folder("release");
        fDestination = Folder("inuse");
        Fresh();
    }
    void TearDown() override {
        TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
        db->ClearValveDatabase();
        // A load orders the size tables; other tests of the shared
        // database count on the order rows were added in.
        for (TClientDataSet* t : db->ClientDataSets()) {
            t->SetFiltered(false);
            t->SetFilter(QString());
            t->SetIndexFieldNames(QString());
        }
        if (TDataModuleSiV* daf = DMSiV::DataModuleSiV()) {
            daf->Unfilter();
            daf->EmptyDAF();
        }
    }
    // Both folders as they start; the release's save log is read-only, as
    // an installation leaves it.
    void Fresh() {
        SaveFolder(fSource, FillRelease);
        SaveFolder(fDestination, FillInUse);
        QFile::remove(fDestination + "SIV.SAV");
        QFile::setPermissions(fSource + "SIV.SAV",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        WriteFile(fSource + "SIV.SAV", "release 12.0");
        QFile::setPermissions(fSource + "SIV.SAV", QFileDevice::ReadOwner);
        WriteFile(fDestination + "SIV.SAV", "release 11.0");
    }
    QString Folder(const QString& Name) const {
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    bool Merge(QString& Message) { return Merge(fDestination, fSource, Message); }
    static bool Merge(const QString& Destination, const QString& Source, QString& Message) {
        TDMSIVDatabaseMerger merge;
        return merge.SIVDatabaseMerger(Destination, Source, Message);
    }

    TBoxAnswers Boxes;
    TProgressProbe Progress;
    QTemporaryDir fRoot;
    QString fSource;
    QString fDestination;
};

} // namespace

TEST_F(SIVMerge, CarriesTheUserValvesIntoTheReleaseAndSavesItInPlace) {
    const auto sourceBefore = Snapshot(fSource);
    QString message = QStringLiteral("untouched");
    ASSERT_TRUE(Merge(message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();

    TDataModuleSIVDB saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadValveDatabase(path, true, false, true));
    for (TDataModuleSIVDB* db : {DMSiVDB::DataModuleSIVDB(), &saved}) {
        const bool reloaded = db == &saved;
        // S1 keeps the release's id and maker valve and gains the user valve,
        // with the size and class the user's database brought along.
        const int s1 = SeriesId(*db, "S1");
        EXPECT_EQ(s1, 1) << reloaded;
        EXPECT_EQ(Count(db->SIVValve, QStringLiteral("SeriesID=1")), 2) << reloaded;
        EXPECT_EQ(Count(db->SIVValve, QStringLiteral("SeriesID=1 and TypNo='M1'")), 1) << reloaded;
        const QVariant dn80 =
            ValueWhere(db->SIVDNTable, QStringLiteral("DNName='DN 80'"), "NominalDiameterId");
        const QVariant pn63 =
            ValueWhere(db->SIVPNTable, QStringLiteral("PNName='PN 63'"), "PressureClassId");
        ASSERT_TRUE(dn80.isValid() && pn63.isValid()) << reloaded;
        EXPECT_EQ(ValueWhere(db->SIVValve, QStringLiteral("TypNo='U1'"), "DN1"), dn80) << reloaded;
        EXPECT_EQ(ValueWhere(db->SIVValve, QStringLiteral("TypNo='U1'"), "PN1"), pn63) << reloaded;
        EXPECT_EQ(ValueWhere(db->SIVValve, QStringLiteral("TypNo='U1'"), "Flag").toString(), "U");
        // S2 arrives with its maker, both its valves and its material.
        const int s2 = SeriesId(*db, "S2");
        ASSERT_GT(s2, 1) << reloaded;
        EXPECT_EQ(Count(db->SIVValve, QStringLiteral("SeriesID=%1").arg(s2)), 2) << reloaded;
        EXPECT_EQ(Count(db->SIVManufacturer, QStringLiteral("ManufacturerName='Beta'")), 1);
        const QVariant cast =
            ValueWhere(db->SIVMaterial, QStringLiteral("GermanName='Guss'"), "MaterialId");
        ASSERT_TRUE(cast.isValid()) << reloaded;
        EXPECT_EQ(Count(db->SIVMatCross,
                        QStringLiteral("SeriesID=%1 and MaterialId=%2").arg(s2).arg(cast.toInt())),
                  1)
            << reloaded;
        // No user valve in S3, a series gone: neither comes along.
        EXPECT_EQ(SeriesId(*db, "S3"), -1) << reloaded;
        EXPECT_EQ(SeriesId(*db, "Orphan"), -1) << reloaded;
        EXPECT_EQ(Count(db->SIVValve, QStringLiteral("TypNo='Lost'")), 0) << reloaded;
        EXPECT_EQ(Count(db->SIVSerie), 2) << reloaded;
        EXPECT_EQ(Count(db->SIVManufacturer), 2) << reloaded;
        // The release's own data are all there.
        EXPECT_EQ(Count(db->SIVCPoints, QStringLiteral("CurveId=5")), 2) << reloaded;
        EXPECT_EQ(ValueWhere(db->SIVValve, QStringLiteral("TypNo='M1'"), "AGasPoly").toInt(), 5);
        EXPECT_EQ(Count(db->SIVMatCross, QStringLiteral("SeriesID=1")), 1) << reloaded;
    }

    EXPECT_EQ(ReadFile(fDestination + "SIV.SAV"), "release 12.0");
    EXPECT_TRUE(QFileInfo(fDestination + "SIV.SAV").permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(Snapshot(fSource), sourceBefore);
    EXPECT_TRUE(LockIsFree(fDestination));
}

TEST_F(SIVMerge, TheSeriesTreeHoldsOneRowPerManufacturerAboveEverySeries) {
    TDMSIVDatabaseMerger merge;
    QString message;
    ASSERT_TRUE(merge.SIVDatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    TClientDataSet& tree = *merge.TreeCDS;
    // Four series, three makers ("alpha", "Beta" and the missing one).
    EXPECT_EQ(tree.RecordCount(), 7);
    const auto field = [&](const char* Name, const char* Field) {
        return tree.Locate(QStringLiteral("SeriesName"), QString::fromLatin1(Name))
                   ? tree.FieldByName(QLatin1String(Field))->AsString()
                   : QStringLiteral("?");
    };
    for (const auto& [name, id] :
         {std::pair{"S1", "11"}, {"S2", "12"}, {"S3", "13"}, {"Orphan", "14"}})
        EXPECT_EQ(field(name, "SeriesID"), id) << name;
    EXPECT_EQ(field("S1", "Parent"), field("alpha", "SeriesID"));
    EXPECT_EQ(field("S3", "Parent"), field("alpha", "SeriesID"));
    EXPECT_EQ(field("S2", "Parent"), field("Beta", "SeriesID"));
    EXPECT_EQ(field("Orphan", "Parent"), field("Manufacturer", "SeriesID"));
    for (const char* maker : {"alpha", "Beta", "Manufacturer"})
        EXPECT_GT(field(maker, "SeriesID").toInt(), 14) << maker;
    EXPECT_NE(field("alpha", "SeriesID"), field("Beta", "SeriesID"));
}

TEST_F(SIVMerge, MarkingTakesEachSeriesWithUserValvesOnce) {
    struct TCase {
        const char* What;
        void (*Fill)(TDataModuleSIVDB&);
        bool Marked;
        std::map<int, int> Makers; // series id -> manufacturer id afterwards
    };
    const TCase cases[] = {
        {"user valves", FillInUse, true, {{11, 5}, {12, 6}, {13, -5}, {14, -9}}},
        {"no user valve", FillInUseWithoutUserValves, false, {{11, 5}, {15, 5}}},
    };
    for (const TCase& c : cases) {
        SaveFolder(fDestination, c.Fill);
        TDMSIVDatabaseMerger merge;
        QString path = fDestination;
        ASSERT_TRUE(merge.aDMSIVDB()->LoadValveDatabase(path, true, true, true)) << c.What;
        EXPECT_EQ(merge.ShortImportDialog(), c.Marked) << c.What;
        for (const auto& [series, maker] : c.Makers)
            EXPECT_EQ(ValueWhere(merge.aDMSIVDB()->SIVSerie,
                                 QStringLiteral("SeriesID=%1").arg(series), "ManufacturerID")
                          .toInt(),
                      maker)
                << c.What << " series " << series;
    }
}

TEST_F(SIVMerge, WithoutUserValvesTheReleaseComesAsItIs) {
    SaveFolder(fDestination, FillInUseWithoutUserValves);
    QString message;
    ASSERT_TRUE(Merge(message)) << message.toStdString();
    TDataModuleSIVDB saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadValveDatabase(path, true, false, true));
    EXPECT_EQ(Count(saved.SIVSerie), 1);
    EXPECT_EQ(SeriesId(saved, "Gone"), -1);
    EXPECT_EQ(Count(saved.SIVValve), 1);
    EXPECT_EQ(Count(saved.SIVValve, QStringLiteral("TypNo='M1'")), 1);
    EXPECT_EQ(ReadFile(fDestination + "SIV.SAV"), "release 12.0");
}

TEST_F(SIVMerge, EachFailureIsFalseWithItsMessageAndReleasesTheLock) {
    const QString missing = fRoot.path() + "/nowhere/";
    struct TCase {
        const char* What;
        std::function<void()> Prepare;
        QString Destination;
        QString Source;
        QString Message;
        bool Untouched; // the user's folder as it was
    };
    const std::vector<TCase> cases{
        {"no release in the folder", [] {}, fDestination, missing,
         "Fehler beim Laden des Quellpfades " + missing + ".", true},
        {"no user database in the folder", [] {}, missing, fSource,
         "Fehler beim Laden des Zielpfades " + missing + ".", true},
        {"a table of the user database missing",
         [&] { QFile::remove(fDestination + "SIVSerie.CDS"); }, fDestination, fSource,
         "Fehler beim Laden des Zielpfades " + fDestination + ".", true},
        {"no save log in the release",
         [&] {
             QFile::setPermissions(fSource + "SIV.SAV",
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             QFile::remove(fSource + "SIV.SAV");
         },
         fDestination, fSource, "Fehler beim Speichern des Zielpfades " + fDestination + ".",
         false},
        {"a save log in the user's folder that cannot be replaced",
         [&] {
             QFile::remove(fDestination + "SIV.SAV");
             QDir().mkpath(fDestination + "SIV.SAV/keep");
         },
         fDestination, fSource, "Fehler beim Speichern des Zielpfades " + fDestination + ".",
         false},
    };
    for (const TCase& c : cases) {
        QDir(fDestination + "SIV.SAV").removeRecursively();
        Fresh();
        c.Prepare();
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

TEST_F(SIVMerge, AUserRecordThatCannotBeCarriedOverFailsTheMergeAndSavesNothing) {
    struct TCase {
        const char* What;
        TClientDataSet* Table;
        std::function<bool(TDataSet&)> Refuse;
    };
    const TCase cases[] = {
        // The exchange table refuses one of the user valves of S2.
        {"a user valve the exchange refuses", DMSiV::DataModuleSiV()->CDSValves,
         [](TDataSet& Data) {
             return Data.FieldByName(QStringLiteral("TypeNo"))->AsString() == u"U3";
         }},
        // Moving the user valve into the release's S1 fails: the series is taken back.
        {"a series the conversion cannot write", DMSiVDB::DataModuleSIVDB()->SIVValve,
         [](TDataSet& Data) {
             return Data.State() == dsEdit &&
                    Data.FieldByName(QStringLiteral("SeriesID"))->AsInteger() == 1;
         }},
    };
    for (const TCase& c : cases) {
        Fresh();
        const auto before = Snapshot(fDestination);
        auto previous = c.Table->BeforePost;
        c.Table->BeforePost = [&](TDataSet& Data) {
            if (c.Refuse(Data)) throw EConversion(QStringLiteral("refused"));
            if (previous) previous(Data);
        };
        QString message;
        const bool merged = Merge(message);
        c.Table->BeforePost = previous;
        EXPECT_FALSE(merged) << c.What;
        EXPECT_EQ(message, cImportFailed) << c.What;
        EXPECT_EQ(Snapshot(fDestination), before) << c.What;
        EXPECT_TRUE(LockIsFree(fDestination)) << c.What;
        // No question held the merge up.
        EXPECT_TRUE(Boxes.Texts.isEmpty())
            << c.What << ": " << Boxes.Texts.join(" / ").toStdString();
    }
}

// ---- the lock on the user's folder, seen by another program ----

namespace {

// Another program opening the user's database to write it.
const TestChild::TRegistration gSIVEditor("SIVEditorTakesTheLock", [](const QStringList& Args) {
    TBoxAnswers quiet;
    TDataModuleSIVDB db;
    QString path = Args.value(0);
    bool readOnly = true;
    const bool loaded = db.LoadValveDatabase(path, readOnly, true, true, true, true);
    std::fputs(loaded && !readOnly ? "locked\n" : "refused\n", stdout);
    std::fflush(stdout);
    db.Unlock();
    return 0;
});

QByteArray RunEditor(const QString& Folder) {
    QProcess editor;
    editor.start(QCoreApplication::applicationFilePath(),
                 {TestChild::cSwitch, QStringLiteral("SIVEditorTakesTheLock"), Folder});
    if (!editor.waitForFinished(TestWait::Deadline())) {
        editor.kill();
        editor.waitForFinished();
    }
    return editor.readAllStandardOutput().trimmed();
}

} // namespace

TEST_F(SIVMerge, AnotherProgramIsRefusedTheUsersFolderUntilTheSaveHasEnded) {
    TDMSIVDatabaseMerger merge;
    QByteArray duringMerge;
    merge.BeforeSave = [&] { duringMerge = RunEditor(fDestination); };
    QString message;
    ASSERT_TRUE(merge.SIVDatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    EXPECT_EQ(duringMerge, "refused");
    EXPECT_EQ(RunEditor(fDestination), "locked");
}

TEST_F(SIVMerge, TheDataModulesMergeHookRunsTheMergeItIsGiven) {
    TDataModuleSIVDB hooked;
    QString message = QStringLiteral("untouched");
    EXPECT_FALSE(hooked.HasMergeFunction());
    EXPECT_FALSE(hooked.DatabaseMerger(fDestination, fSource, message));
    EXPECT_EQ(message, "untouched");

    hooked.SetDatabaseMergerFunction([](const QString& D, const QString& S, QString& M) {
        TDMSIVDatabaseMerger merge;
        return merge.SIVDatabaseMerger(D, S, M);
    });
    ASSERT_TRUE(hooked.HasMergeFunction());
    const QString missing = fRoot.path() + "/nowhere/";
    EXPECT_FALSE(hooked.DatabaseMerger(fDestination, missing, message));
    EXPECT_EQ(message, "Fehler beim Laden des Quellpfades " + missing + ".");
    EXPECT_TRUE(hooked.DatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(ReadFile(fDestination + "SIV.SAV"), "release 12.0");
}

} // namespace DMSIVDatabaseMergerTest
