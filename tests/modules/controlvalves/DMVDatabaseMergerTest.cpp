// The merge of the users' own valves into a new release of the valve
// database: what is carried over, what the release keeps, the series tree,
// and each failure with its message.
#include "modules/controlvalves/DMVDatabaseMerger.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/FQDMInterface.h"
#include "core/database/SQLConnection.h"
#include "core/database/dmSQLDB.h"
#include "core/database/dmValveDB.h"
#include "core/database/uDBFuncs.h"
#include "modules/controlvalves/DMValves.h"
#include "tests/core/database/SQLTestServer.h"
#include "tests/modules/controlvalves/DMValvesTestSupport.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using DMValvesTestSupport::AddRow;
using TValues = DMValvesTestSupport::TValues;

void Sizes(TDataModuleVDB& Db) {
    int id = 1;
    for (const auto& [dn, value] : {std::pair{"DN 50", 50.0}, {"DN 80", 80.0}, {"DN 100", 100.0}})
        AddRow(
            *Db.FOVDNTable,
            {{"NominalDiameterId", id++}, {"StandardId", 1}, {"DNName", dn}, {"DNValue", value}});
    AddRow(*Db.FOVPNTable,
           {{"PressureClassID", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16}});
}

void Valve(TDataModuleVDB& Db, int Id, int Series, int DN, double Kvs, const char* Flag,
           QDate Modified) {
    AddRow(*Db.FOVBase, {{"VALVEID", Id},
                         {"SeriesID", Series},
                         {"NominalDiameterId", DN},
                         {"DNValue", 30.0 + 20 * DN},
                         {"KVS", Kvs},
                         {"kv100m", Kvs},
                         {"CharTypeID", 2},
                         {"Characteristic", -2},
                         {"Flag", Flag},
                         {"Modified", Modified}});
}

void Series(TDataModuleVDB& Db, int Id, int Maker, const char* Name) {
    AddRow(*Db.FOVSeries, {{"SeriesID", Id},
                           {"StandardId", 1},
                           {"ValveTypeId", 1},
                           {"ManufacturerID", Maker},
                           {"SeriesName", Name},
                           {"KvOrCv", 1},
                           {"FlowDirection", 1}});
}

// The release: maker "Alpha" with series S1 and its maker valve DN 50.
void FillRelease(TDataModuleVDB& Db) {
    Sizes(Db);
    AddRow(*Db.FOVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha"}});
    Series(Db, 1, 1, "S1");
    Valve(Db, 1, 1, 1, 10, "", QDate(2020, 1, 1));
}

// The database in use: its maker spelled in small letters under another
// key, S1 with a user valve of the maker valve's name and one more, a new
// series S2 of another maker with a user valve, S3 with a maker valve only,
// and a series whose maker is gone.
void FillInUse(TDataModuleVDB& Db) {
    Sizes(Db);
    AddRow(*Db.FOVManufacturer, {{"ManufacturerID", 5}, {"ManufacturerName", "alpha"}});
    AddRow(*Db.FOVManufacturer, {{"ManufacturerID", 6}, {"ManufacturerName", "Beta"}});
    Series(Db, 11, 5, "S1");
    Series(Db, 12, 6, "S2");
    Series(Db, 13, 5, "S3");
    Series(Db, 14, 9, "Orphan");
    Valve(Db, 21, 11, 1, 10, "U", QDate(2024, 1, 1));
    Valve(Db, 22, 11, 2, 16, "U", QDate(2024, 1, 1));
    Valve(Db, 23, 12, 3, 25, "U", QDate(2024, 1, 1));
    Valve(Db, 24, 13, 1, 4, "", QDate(2024, 1, 1));
}

// The database in use without any user valve: a series the release lacks.
void FillInUseWithoutUserValves(TDataModuleVDB& Db) {
    Sizes(Db);
    AddRow(*Db.FOVManufacturer, {{"ManufacturerID", 5}, {"ManufacturerName", "alpha"}});
    Series(Db, 11, 5, "S1");
    Series(Db, 15, 5, "Gone");
    Valve(Db, 21, 11, 1, 10, "", QDate(2024, 1, 1));
}

class VDBMerge : public testing::Test {
protected:
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes << c.Text;
            return mrNo;
        });
        FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
        fRoot = std::make_unique<QTemporaryDir>();
        fSource = Folder("release");
        fDestination = Folder("inuse");
        Fresh();
    }
    // Both folders as they start.
    void Fresh() {
        Save(fSource, FillRelease);
        Save(fDestination, FillInUse);
        WriteFile(fSource + "FOV.SAV", "release 12.0");
        WriteFile(fDestination + "FOV.SAV", "release 11.0");
    }
    void TearDown() override {
        TDataModuleVDB* db = dmValveDB::DataModuleVDB();
        for (TClientDataSet* t : db->ClientDataSets()) {
            t->SetFiltered(false);
            t->SetFilter(QString());
        }
        db->ClearValveDatabase();
        if (DMValves::DataModuleValves()) DMValves::DataModuleValves()->EmptyDAF();
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
    }
    QString Folder(const QString& Name) const {
        const QString f = fRoot->path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    static void Save(const QString& Folder, void (*Fill)(TDataModuleVDB&)) {
        TDataModuleVDB db;
        for (TClientDataSet* t : db.ClientDataSets())
            t->SetLogChanges(false);
        Fill(db);
        QString path = Folder;
        ASSERT_TRUE(db.SaveValveDatabase(path, true, false, false, false));
    }
    static void WriteFile(const QString& Name, const QByteArray& Text) {
        QFile f(Name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Text);
    }
    static QByteArray ReadFile(const QString& Name) {
        QFile f(Name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static int Count(TClientDataSet* Table, const QString& Filter = QString()) {
        TYRKClientDataSet all;
        all.CloneCursor(Table, true);
        if (!Filter.isEmpty()) {
            all.SetFilter(Filter);
            all.SetFiltered(true);
        }
        return all.RecordCount();
    }
    // The id of the series of that name in the table, -1 for none.
    static int SeriesId(TDataModuleVDB& Db, const QString& Name) {
        TYRKClientDataSet s;
        s.CloneCursor(Db.FOVSeries, true);
        return s.Locate(QStringLiteral("SeriesName"), Name)
                   ? s.FieldByName(QStringLiteral("SeriesID"))->AsInteger()
                   : -1;
    }

    QStringList Boxes;
    std::unique_ptr<QTemporaryDir> fRoot;
    QString fSource;
    QString fDestination;
};

} // namespace

TEST_F(VDBMerge, CarriesTheUserValvesIntoTheReleaseAndSavesItInPlace) {
    TDMVDatabaseMerger merge;
    QString message;
    ASSERT_TRUE(merge.VDatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    EXPECT_EQ(ReadFile(fDestination + "FOV.SAV"), "release 12.0");

    for (const bool saved : {false, true}) {
        TDataModuleVDB reloaded;
        TDataModuleVDB* db = dmValveDB::DataModuleVDB();
        if (saved) {
            QString path = fDestination;
            ASSERT_TRUE(reloaded.LoadValveDatabase(path, true, false, tConvertFunction(), true));
            db = &reloaded;
        }
        // S1: the release's maker valve beats the user valve of its name;
        // the other user valve comes along.
        const int s1 = SeriesId(*db, QStringLiteral("S1"));
        EXPECT_EQ(s1, 1) << saved;
        EXPECT_EQ(Count(db->FOVBase, QStringLiteral("SeriesID=1")), 2) << saved;
        EXPECT_EQ(Count(db->FOVBase, QStringLiteral("SeriesID=1 and NominalDiameterId=1 and "
                                                    "VALVEID=1")),
                  1)
            << saved;
        EXPECT_EQ(Count(db->FOVBase, QStringLiteral("SeriesID=1 and NominalDiameterId=2 and "
                                                    "Flag='U'")),
                  1)
            << saved;
        // S2 arrives with its maker; S3 and the orphan hold no user valve.
        const int s2 = SeriesId(*db, QStringLiteral("S2"));
        EXPECT_GT(s2, 1) << saved;
        EXPECT_EQ(Count(db->FOVBase, QStringLiteral("SeriesID=%1").arg(s2)), 1) << saved;
        EXPECT_EQ(Count(db->FOVManufacturer, QStringLiteral("ManufacturerName='Beta'")), 1)
            << saved;
        EXPECT_EQ(SeriesId(*db, QStringLiteral("S3")), -1) << saved;
        EXPECT_EQ(SeriesId(*db, QStringLiteral("Orphan")), -1) << saved;
        EXPECT_EQ(Count(db->FOVSeries), 2) << saved;
        EXPECT_EQ(Count(db->FOVManufacturer), 2) << saved;
    }
}

TEST_F(VDBMerge, TheSeriesTreeHoldsOneRowPerManufacturer) {
    TDMVDatabaseMerger merge;
    QString message;
    ASSERT_TRUE(merge.VDatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    TClientDataSet& tree = *merge.TreeCDS;
    EXPECT_EQ(tree.RecordCount(), 7);
    const auto parentOf = [&](const char* Name) {
        return tree.Locate(QStringLiteral("SeriesName"), QString::fromLatin1(Name))
                   ? tree.FieldByName(QStringLiteral("Parent"))->AsString()
                   : QStringLiteral("?");
    };
    const auto idOf = [&](const char* Name) {
        return tree.Locate(QStringLiteral("SeriesName"), QString::fromLatin1(Name))
                   ? tree.FieldByName(QStringLiteral("SeriesID"))->AsString()
                   : QStringLiteral("none");
    };
    // Two series of one maker share its row; its id is above every series id.
    EXPECT_EQ(parentOf("S1"), idOf("alpha"));
    EXPECT_EQ(parentOf("S3"), idOf("alpha"));
    EXPECT_EQ(parentOf("S2"), idOf("Beta"));
    EXPECT_EQ(parentOf("Orphan"), idOf("Manufacturer"));
    EXPECT_GT(idOf("alpha").toInt(), 14);
    EXPECT_NE(idOf("alpha"), idOf("Beta"));
}

TEST_F(VDBMerge, WithoutUserValvesTheReleaseStaysAsItWas) {
    Save(fDestination, FillInUseWithoutUserValves);
    TDMVDatabaseMerger merge;
    QString message;
    ASSERT_TRUE(merge.VDatabaseMerger(fDestination, fSource, message)) << message.toStdString();
    TDataModuleVDB reloaded;
    QString path = fDestination;
    ASSERT_TRUE(reloaded.LoadValveDatabase(path, true, false, tConvertFunction(), true));
    EXPECT_EQ(Count(reloaded.FOVSeries), 1);
    EXPECT_EQ(SeriesId(reloaded, QStringLiteral("Gone")), -1);
    EXPECT_EQ(Count(reloaded.FOVBase), 1);
    EXPECT_EQ(Count(reloaded.FOVBase, QStringLiteral("VALVEID=1")), 1);
}

TEST_F(VDBMerge, EachFailureIsFalseWithItsMessage) {
    const QString missing = fRoot->path() + "/nowhere/";
    struct TCase {
        const char* What;
        std::function<void()> Prepare;
        QString Destination;
        QString Source;
        QString Message;
    };
    const std::vector<TCase> cases{
        {"no release in the folder", [] {}, fDestination, missing,
         "Fehler beim Laden des Quellpfades " + missing + "."},
        {"no database in use in the folder", [] {}, missing, fSource,
         "Fehler beim Laden des Zielpfades " + missing + "."},
        {"no save log in the release", [&] { QFile::remove(fSource + "FOV.SAV"); }, fDestination,
         fSource, "Fehler beim Speichern des Zielpfades " + fDestination + "."},
    };
    for (const TCase& c : cases) {
        Fresh();
        c.Prepare();
        TDMVDatabaseMerger merge;
        QString message;
        EXPECT_FALSE(merge.VDatabaseMerger(c.Destination, c.Source, message)) << c.What;
        EXPECT_EQ(message, c.Message) << c.What;
    }
}

TEST_F(VDBMerge, AnImportTheUserStoppedIsAFailure) {
    DMValvesTestSupport::TProgressProbe progress(1);
    TDMVDatabaseMerger merge;
    QString message;
    EXPECT_FALSE(merge.VDatabaseMerger(fDestination, fSource, message));
    EXPECT_EQ(message, QStringLiteral("Fehler beim Importieren der benutzerdefinierten Daten."));
    EXPECT_EQ(ReadFile(fDestination + "FOV.SAV"), "release 11.0");
}

TEST_F(VDBMerge, AFailedMergeOfASeriesNamesItsMessageAndSavesNothing) {
    // Moving a valve into the release's S1 fails.
    TClientDataSet* base = dmValveDB::DataModuleVDB()->FOVBase;
    auto before = base->BeforePost;
    base->BeforePost = [&](TDataSet& Data) {
        if (Data.State() == dsEdit &&
            Data.FieldByName(QStringLiteral("SeriesID"))->AsInteger() == 1)
            throw EConversion(QStringLiteral("refused"));
        if (before) before(Data);
    };
    TDMVDatabaseMerger merge;
    QString message;
    const bool merged = merge.VDatabaseMerger(fDestination, fSource, message);
    base->BeforePost = before;
    EXPECT_FALSE(merged);
    const QString head = QStringLiteral("Fehler beim Importieren der benutzerdefinierten Daten.: ");
    EXPECT_TRUE(message.startsWith(head)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("refused"))) << message.toStdString();
    EXPECT_EQ(ReadFile(fDestination + "FOV.SAV"), "release 11.0");
    // The release's S1 is as it came.
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    EXPECT_EQ(Count(db->FOVBase, QStringLiteral("SeriesID=1")), 1);
    EXPECT_EQ(Count(db->FOVSeries, QStringLiteral("SeriesName='S1'")), 1);
}

// ---- the database in use on the loopback PostgreSQL server ----

namespace {

class VDBMergeSQL : public VDBMerge {
protected:
    void SetUp() override {
        VDBMerge::SetUp();
        QString error;
        ASSERT_TRUE(SQLTestServer::Get(fServer, error)) << error.toStdString();
        fSchema = QStringLiteral("vdbmerge%1").arg(QCoreApplication::applicationPid());
        SQLTestServer::UseSettings(fServer);
        TSQLSettings s = TSQLSettings::Read();
        s.ConnectOptions += QStringLiteral(";options=-csearch_path=") + fSchema;
        s.Write();
        dmSQLDB::DataModuleSQLVDB()->ADOConnection1().Close();
        TDataModuleVDB layout;
        QStringList sql{QStringLiteral("SET client_min_messages TO warning"),
                        QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(fSchema),
                        QStringLiteral("CREATE SCHEMA %1").arg(fSchema)};
        for (const char* name :
             {"FluvonFType", "FOVBase", "FOVCPoints", "FOVCurve", "FOVDNTable", "FOVManufacturer",
              "FOVMatCross", "FOVPNTable", "FOVSeries", "FOVSoundLevelSeries", "FOVValveType",
              "FluvonLanguages", "FluvonStandard"}) {
            TClientDataSet* t = nullptr;
            for (TClientDataSet* c : layout.ClientDataSets())
                if (c->Name() == QLatin1String(name)) t = c;
            ASSERT_TRUE(t) << name;
            const QString key = QLatin1String(name) == QLatin1String("FOVCPoints")
                                    ? QStringLiteral("\"CurveId\", \"MeasurePointId\"")
                                    : QStringLiteral("\"%1\"").arg(t->FieldDefs()[0].Name);
            sql << SQLTestServer::CreateTable(fSchema, *t, key);
        }
        ASSERT_TRUE(SQLTestServer::Run(fServer, sql, error)) << error.toStdString();
        // The database in use goes onto the server as the editor would put it there.
        TDataModuleVDB inUse;
        for (TClientDataSet* t : inUse.ClientDataSets())
            t->SetLogChanges(false);
        FillInUse(inUse);
        inUse.DBFuncs()->SetDBInReach(inUse.DBFuncs()->ConnectToDB());
        inUse.DBFuncs()->SetDBMode(true);
        QString log;
        ASSERT_TRUE(inUse.DBFuncs()->OverwriteSQLDB(log)) << log.toStdString();
    }
    void TearDown() override {
        dmSQLDB::DataModuleSQLVDB()->ADOConnection1().Close();
        QString error;
        SQLTestServer::Run(
            fServer, {QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(fSchema)}, error);
        VDBMerge::TearDown();
    }
    int Rows(const QString& Sql) const {
        const auto rows = SQLTestServer::Rows(fServer, Sql.arg(fSchema));
        return rows.empty() ? -1 : rows[0][0].toInt();
    }

    SQLTestServer::TAddress fServer;
    QString fSchema;
};

} // namespace

TEST_F(VDBMergeSQL, AnEmptyDestinationMergesTheDatabaseOnTheServer) {
    TDMVDatabaseMerger merge;
    QString message;
    ASSERT_TRUE(merge.VDatabaseMerger(QString(), fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Datenbank ueberschreiben")))
        << message.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM %1.\"FOVSeriesTbl\"")), 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM %1.\"FOVBaseTbl\" WHERE \"SeriesID\" = 1")),
              2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM %1.\"FOVBaseTbl\" b JOIN "
                                  "%1.\"FOVSeriesTbl\" s ON s.\"SeriesID\" = b.\"SeriesID\" WHERE "
                                  "s.\"SeriesName\" = 'S2'")),
              1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM %1.\"FOVManufacturerTbl\"")), 2);
}
