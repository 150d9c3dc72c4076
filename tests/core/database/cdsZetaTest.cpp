#include "core/database/cdsZeta.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMFQ8Cds.h"
#include "core/database/FQDMInterface.h"
#include "core/database/SQLConnection.h"
#include "core/database/dmFMDB.h"
#include "core/database/dmSQLDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/database/SQLTestServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace cdsZetaTest {

namespace {

using Row = std::vector<QVariant>;
const QVariant Null;

void WriteTable(const QString& File, const TFieldDefs& Layout, const std::vector<Row>& Rows) {
    TClientDataSet t;
    t.FieldDefs().Assign(Layout);
    t.CreateDataSet();
    for (const Row& r : Rows) {
        t.Append();
        for (size_t i = 0; i < r.size(); ++i)
            t.Fields(int(i))->SetValue(r[i]);
        t.Post();
    }
    t.SaveToFile(File);
}

void Add(TClientDataSet* Table, const Row& Values) {
    Table->Append();
    for (size_t i = 0; i < Values.size(); ++i)
        Table->Fields(int(i))->SetValue(Values[i]);
    Table->Post();
}

QStringList Dump(TClientDataSet* Table, const QString& Key) {
    TClientDataSet view;
    view.CloneCursor(Table, true);
    view.SetFiltered(false);
    view.SetIndexFieldNames(Key);
    QStringList rows;
    for (view.First(); !view.Eof(); view.Next()) {
        QStringList v;
        for (int f = 0; f < view.FieldCount(); ++f)
            v << (view.Fields(f)->IsNull() ? QStringLiteral("<null>") : view.Fields(f)->AsString());
        rows << v.join(u'|');
    }
    return rows;
}

TDateTime Day(int Y, int M, int D) {
    return Rtl::EncodeDate(Y, M, D);
}

class Boxes {
public:
    explicit Boxes(TModalResult Answer = mrOk) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& c) {
            Texts.append(c.Text);
            return Answer;
        });
        FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
    }
    ~Boxes() {
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
    }
    QString All() const { return Texts.join(QStringLiteral("\n---\n")); }
    QStringList Texts;
};

// Rows of the three stored tables: two groups, group 1 with values 1, 2, 7.
const std::vector<Row> cValues{{1, 1, 0.5, "Bend 90", 11, Null, QDate(2020, 1, 1)},
                               {1, 2, 0.7, "Bend 45", 12, "U", QDate(2021, 1, 1)},
                               {1, 7, 1.2, "T-piece", 13, Null, QDate(2020, 1, 1)},
                               {2, 1, 0.1, "Inlet", 14, Null, QDate(2020, 1, 1)}};
const std::vector<Row> cGroups{{1, 1, 3, "Bends"}, {2, 1, 2, "Boegen"}, {3, 2, 3, "Inlets"}};
const std::vector<Row> cTypes{{1, 1, 1, 3, "Bend 90"},
                              {2, 1, 2, 3, "Bend 45"},
                              {3, 1, 7, 3, "T-piece"},
                              {4, 2, 1, 3, "Inlet"},
                              {5, 1, 1, 2, "Bogen 90"}};

class ZetaDB : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        db = std::make_unique<TDataModuleZeta>();
        db->SetUseMasterSources(false);
    }
    QString Folder(const QString& Name) {
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    QString CurrentFolder(const QString& Name) {
        const QString folder = Folder(Name);
        TDataModuleZeta source;
        source.SetUseMasterSources(false);
        for (const Row& r : cValues)
            Add(source.ZetaValue, r);
        for (const Row& r : cGroups)
            Add(source.ZgName, r);
        for (const Row& r : cTypes)
            Add(source.ZvName, r);
        Add(source.FluvonLanguages, {2, "Deutsch"});
        Add(source.FluvonLanguages, {3, "English"});
        QString path = folder;
        EXPECT_TRUE(source.SaveResistanceDatabase(path, true, false, false));
        return folder;
    }
    bool Load(QString Path) { return db->LoadResistanceDatabase(Path, true, true); }
    QStringList DumpAll() {
        return Dump(db->ZetaValue, "ZGroupId;ZvalueID") + QStringList{"--"} +
               Dump(db->ZgName, "ZetaGroupNameId") + QStringList{"--"} +
               Dump(db->ZvName, "ZetaValueNameId") + QStringList{"--"} +
               Dump(db->FluvonLanguages, "LANGUAGEID");
    }
    bool Merge(const QString& Group, const QString& Type, double Value, bool Maker,
               TDateTime Modified) {
        return db->MergeResistance(Group, Type, {{3, Group}, {2, Group + " (de)"}},
                                   {{3, Type}, {2, Type + " (de)"}}, Value, Maker, Modified);
    }

    Boxes boxes;
    QTemporaryDir fRoot;
    std::unique_ptr<TDataModuleZeta> db;
};

TEST_F(ZetaDB, DescribesItsFilesAndKeepsTheListOutOfThem) {
    EXPECT_EQ(db->GetDatabaseName(), "Widerstand-Datenbank");
    EXPECT_EQ(db->GetMainCDSName(), "ZetaValue.CDS");
    EXPECT_EQ(db->GetLockFileName(), "ZETA.Loc");
    EXPECT_EQ(db->GetSaveLogName(), "ZETA.SAV");
    EXPECT_EQ(db->GetUserFlagName(), "Flag");
    EXPECT_EQ(db->GetCDSNames(),
              (QStringList{"ZetaValue.CDS", "ZgName.CDS", "ZvName.CDS", "FluvonLanguages.CDS"}));
    EXPECT_EQ(db->CDSFuncs()->MainCDS(), db->ZetaValue);
    EXPECT_TRUE(db->CDSFuncs()->IsSubCDS(db->FluvonLanguages));
    EXPECT_EQ(db->DBFuncs()->FluvonModule(), fqmZetaValues);
    EXPECT_TRUE(TDataModuleZeta().UseMasterSources());
}

TEST_F(ZetaDB, Release901FolderLoadsIntoTheWideLayoutWithTheSameRows) {
    ASSERT_TRUE(Load(CurrentFolder("current"))) << boxes.All().toStdString();
    const QStringList current = DumpAll();
    ASSERT_EQ(current.size(), 4 + 3 + 5 + 2 + 3);

    const QString old = Folder("r901");
    WriteTable(old + "ZetaValue.CDS", DBLayouts::ZetaValue901(), cValues);
    WriteTable(old + "ZgName.CDS", DBLayouts::ZgName901(), cGroups);
    WriteTable(old + "ZvName.CDS", DBLayouts::ZvName901(), cTypes);
    WriteTable(old + "FluvonLanguages.CDS", DBLayouts::FluvonLanguages(),
               {{2, "Deutsch"}, {3, "English"}});
    db = std::make_unique<TDataModuleZeta>();
    ASSERT_TRUE(Load(old)) << boxes.All().toStdString();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.All().toStdString();
    EXPECT_EQ(DumpAll(), current);
    EXPECT_EQ(db->ZetaValue->FieldByName("ZetaName")->DataType(), ftWideString);
    EXPECT_EQ(db->GetDatabasePath(), old);
    // The scratch tables are left empty.
    EXPECT_TRUE(DMFQ8Cds::DataModuleFQ8CDS()->ZvName901->IsEmpty());
}

TEST_F(ZetaDB, AMissingTableFailsAndKeepsThePreviousFolder) {
    const QString good = CurrentFolder("good");
    ASSERT_TRUE(Load(good));
    const QString bad = CurrentFolder("bad");
    QFile::remove(bad + "ZvName.CDS");
    EXPECT_FALSE(Load(bad));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains("ZvName.CDS] kann nicht geoeffnet werden."));
    EXPECT_EQ(db->GetDatabasePath(), good);
}

TEST_F(ZetaDB, NextValueNumberOfAGroupFollowsItsHighest) {
    ASSERT_TRUE(Load(CurrentFolder("ids")));
    db->SetUseMasterSources(true);
    EXPECT_EQ(db->GetMaxZValueID(1), 8);
    EXPECT_EQ(db->GetMaxZValueID(2), 2);
    EXPECT_EQ(db->GetMaxZValueID(5), 1);
    EXPECT_EQ(db->GetMaxGroupID(), 3);
    EXPECT_EQ(db->GetMaxGroupNameID(), 4);
    EXPECT_EQ(db->GetMaxValueNameID(), 6);
    EXPECT_EQ(db->ZetaValue->IndexFieldNames(), "ZGroupId;ZvalueID");
    EXPECT_EQ(db->ZetaValue->MasterSource(), db->ZvName);
}

TEST_F(ZetaDB, MergeKeepsMakerRecordsAgainstUsersAndTakesNewerMakerRecords) {
    ASSERT_TRUE(Load(CurrentFolder("merge")));
    const QStringList before = DumpAll();
    // "Bend 90" is a maker record: an incoming user record, even newer, is kept out.
    EXPECT_TRUE(Merge("bends", "BEND 90", 9.9, false, Day(2030, 1, 1)));
    EXPECT_EQ(DumpAll(), before);
    // "Bend 45" is a user record: an older maker record overwrites it too.
    EXPECT_TRUE(Merge("Bends", "Bend 45", 0.8, true, Day(2019, 6, 1)));
    ASSERT_TRUE(db->ZetaValue->Locate("ZGroupId;ZvalueID", QVariantList{1, 2}));
    EXPECT_EQ(db->ZetaValue->FieldByName("ZetaValue")->AsFloat(), 0.8);
    EXPECT_TRUE(db->ZetaValue->FieldByName("Flag")->IsNull());
    EXPECT_EQ(db->ZetaValue->FieldByName("Modified")->AsDateTime(), Day(2019, 6, 1));
    // An older maker record does not replace a maker record.
    EXPECT_TRUE(Merge("Bends", "T-piece", 5.0, true, Day(2019, 1, 1)));
    ASSERT_TRUE(db->ZetaValue->Locate("ZGroupId;ZvalueID", QVariantList{1, 7}));
    EXPECT_EQ(db->ZetaValue->FieldByName("ZetaValue")->AsFloat(), 1.2);
    // A new group and type get the next numbers, names in both languages.
    EXPECT_TRUE(Merge("Valves", "Gate", 0.2, false, Day(2024, 1, 1)));
    ASSERT_TRUE(db->ZetaValue->Locate("ZGroupId;ZvalueID", QVariantList{3, 1}));
    EXPECT_EQ(db->ZetaValue->FieldByName("ZetaName")->AsString(), "Gate");
    EXPECT_EQ(db->ZetaValue->FieldByName("Flag")->AsString(), "U");
    EXPECT_EQ(Dump(db->ZgName, "ZetaGroupNameId").mid(3),
              (QStringList{"4|3|3|Valves", "5|3|2|Valves (de)"}));
    EXPECT_EQ(Dump(db->ZvName, "ZetaValueNameId").mid(5),
              (QStringList{"6|1|2|2|Bend 45 (de)", "7|3|1|3|Gate", "8|3|1|2|Gate (de)"}));
}

TEST_F(ZetaDB, DeletingAGroupOrATypeKeepsTheFilters) {
    ASSERT_TRUE(Load(CurrentFolder("delete")));
    db->ZvName->SetFilter("LanguageId = 3");
    db->ZvName->SetFiltered(true);
    db->DeleteType(1, 2);
    EXPECT_EQ(Dump(db->ZetaValue, "ZGroupId;ZvalueID").size(), 3);
    EXPECT_EQ(Dump(db->ZvName, "ZetaValueNameId").size(), 4);
    EXPECT_EQ(db->ZvName->Filter(), "LanguageId = 3");
    EXPECT_TRUE(db->ZvName->Filtered());
    db->DeleteGroup(1);
    EXPECT_EQ(Dump(db->ZetaValue, "ZGroupId;ZvalueID").size(), 1);
    EXPECT_EQ(Dump(db->ZgName, "ZetaGroupNameId"), QStringList{"3|2|3|Inlets"});
    EXPECT_EQ(Dump(db->ZvName, "ZetaValueNameId"), QStringList{"4|2|1|3|Inlet"});
}

TEST_F(ZetaDB, AnIncompleteListRowIsRefusedWithTheWarning) {
    TClientDataSet* items = db->ZetaItems;
    Add(items, {"Bends", "Bend 90", 2, 0.5, 1});
    Add(items, {"Inlets", "Inlet", 3, 0.1, 2});
    EXPECT_DOUBLE_EQ(double(db->ZetaSum()), 1.3);
    items->Append();
    items->FieldByName("Group")->SetAsString("Bends");
    items->FieldByName("Name")->SetAsString("Bend 45");
    items->FieldByName("Count")->SetAsInteger(0);
    items->FieldByName("Value")->SetAsFloat(0.7);
    EXPECT_THROW(items->Post(), EAbort);
    items->Cancel();
    ASSERT_EQ(boxes.Texts, QStringList{"Die Daten des Widerstands sind fehlerhaft!"});
    EXPECT_EQ(items->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(double(db->ZetaSum()), 1.3);
    ASSERT_TRUE(items->Locate("Name", "Inlet"));
    EXPECT_DOUBLE_EQ(items->FieldByName("Sum")->AsFloat(), 0.3);
    items->Delete();
    EXPECT_DOUBLE_EQ(double(db->ZetaSum()), 1.0);
    items->First();
    items->Delete();
    EXPECT_EQ(db->ZetaSum(), 0);
}

// ---- Check-out and check-in of both SQL databases against the loopback server ----

class SQLCheckOut : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        QString error;
        ASSERT_TRUE(SQLTestServer::Get(fServer, error)) << error.toStdString();
        fSchema = QStringLiteral("chk%1").arg(QCoreApplication::applicationPid());
        SQLTestServer::UseSettings(fServer);
        TSQLSettings s = TSQLSettings::Read();
        s.ConnectOptions += QStringLiteral(";options=-csearch_path=") + fSchema;
        s.Write();
        dmSQLDB::DataModuleSQLZeta()->ADOConnection1().Close();
        dmSQLDB::DataModuleSQLFMDB()->ADOConnection1().Close();

        TDataModuleZeta zeta;
        TDataModuleFMDB fm;
        QStringList sql{QStringLiteral("SET client_min_messages TO warning"),
                        QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(fSchema),
                        QStringLiteral("CREATE SCHEMA %1").arg(fSchema)};
        const std::pair<TClientDataSet*, const char*> tables[] = {
            {zeta.ZetaValue, "\"ZGroupId\", \"ZvalueID\""},
            {zeta.ZgName, "\"ZetaGroupNameId\""},
            {zeta.ZvName, "\"ZetaValueNameId\""},
            {zeta.FluvonLanguages, "\"LANGUAGEID\""},
            {fm.FMManufacturer, "\"ManufacturerID\""},
            {fm.FMSeries, "\"SeriesId\""},
            {fm.FMPoints, "\"CurveId\", \"MeasurePointId\""},
            {fm.FluvonStandard, "\"StandardId\""}};
        for (const auto& [t, key] : tables)
            sql << SQLTestServer::CreateTable(fSchema, *t, QString::fromLatin1(key));
        sql << QStringLiteral("INSERT INTO %1.\"ZetaValueTbl\" VALUES (1, 1, 0.5, 'Bend 90', 1, "
                              "NULL, '2020-01-01')")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"ZgNameTbl\" VALUES (1, 1, 3, 'Bends')").arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"ZvNameTbl\" VALUES (1, 1, 1, 3, 'Bend 90')")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FluvonLanguagesTbl\" VALUES (3, 'English')")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FMManufacturerTbl\" VALUES (1, 'Sondenbau', "
                              "NULL, NULL, NULL, NULL)")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FMSeriesTbl\" (\"SeriesId\", \"CurveId\", "
                              "\"ManufacturerId\", \"SeriesName\") VALUES (1, 1, 1, 'SB-1')")
                   .arg(fSchema)
            << QStringLiteral("INSERT INTO %1.\"FluvonStandardTbl\" VALUES (1, 'DIN')")
                   .arg(fSchema);
        ASSERT_TRUE(SQLTestServer::Run(fServer, sql, error)) << error.toStdString();

        TMainOptions* options = UMainOptions::MainOptions();
        fZetaFolder = fRoot.path() + QStringLiteral("/zeta/");
        fFMFolder = fRoot.path() + QStringLiteral("/fm/");
        QDir().mkpath(fZetaFolder);
        QDir().mkpath(fFMFolder);
        fOldDefault = options->UseDefaultDBPath();
        options->SetUseDefaultDBPath(false);
        // The checked-out mark is written only while the SQL mode is switched on.
        options->SetUseSQLDB(true);
        fOldZeta = options->ZetaValuesDBPath();
        fOldFM = options->FlowMeterDBPath();
        options->SetZetaValuesDBPath(fZetaFolder);
        options->SetFlowMeterDBPath(fFMFolder);
    }
    void TearDown() override {
        TMainOptions* options = UMainOptions::MainOptions();
        options->SetZetaValuesDBPath(fOldZeta);
        options->SetFlowMeterDBPath(fOldFM);
        options->SetUseDefaultDBPath(fOldDefault);
        options->SetUseSQLDB(false);
        for (TDBFuncs* f :
             {cdsZeta::DataModuleZeta()->DBFuncs(), dmFMDB::DataModuleFMDB()->DBFuncs()}) {
            f->SetDBMode(false);
            f->SetExplorerMode(false);
        }
        cdsZeta::DataModuleZeta()->CDSFuncs()->SetIsCheckedOut(false);
        dmFMDB::DataModuleFMDB()->CDSFuncs()->SetIsCheckedOut(false);
        dmSQLDB::DataModuleSQLZeta()->ADOConnection1().Close();
        dmSQLDB::DataModuleSQLFMDB()->ADOConnection1().Close();
        QString error;
        SQLTestServer::Run(
            fServer, {QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(fSchema)}, error);
    }
    static void Explore(TDBFuncs* F) {
        F->SetExplorerMode(true, QStringLiteral("Editor"));
        F->SetDBInReach(true);
        F->SetDBMode(true);
    }
    // Both singletons opened from the server.
    void OpenBoth(Boxes& B) {
        TDataModuleZeta* zeta = cdsZeta::DataModuleZeta();
        TDataModuleFMDB* fm = dmFMDB::DataModuleFMDB();
        Explore(zeta->DBFuncs());
        Explore(fm->DBFuncs());
        QString path;
        ASSERT_TRUE(zeta->LoadResistanceDatabase(path, true, false)) << B.All().toStdString();
        path.clear();
        ASSERT_TRUE(fm->LoadValveDatabase(path, true, false)) << B.All().toStdString();
        ASSERT_TRUE(zeta->DBFuncs()->DBMode());
        ASSERT_TRUE(fm->DBFuncs()->DBMode());
    }

    QTemporaryDir fRoot;
    SQLTestServer::TAddress fServer;
    QString fSchema, fZetaFolder, fFMFolder, fOldZeta, fOldFM;
    bool fOldDefault = true;
};

TEST_F(SQLCheckOut, ChecksBothDatabasesOutAndInAgain) {
    Boxes boxes(mrYes);
    OpenBoth(boxes);
    boxes.Texts.clear();
    TMainOptions* options = UMainOptions::MainOptions();
    ASSERT_TRUE(options->CheckOutAll()) << boxes.All().toStdString();
    EXPECT_EQ(boxes.Texts, (QStringList{"Dateien in Standardpfaden werden ueberschrieben! "
                                        "Fortfahren?",
                                        "CheckOut erfolgreich", "CheckOut erfolgreich"}));
    TDataModuleZeta* zeta = cdsZeta::DataModuleZeta();
    EXPECT_FALSE(zeta->DBFuncs()->DBMode());
    EXPECT_TRUE(zeta->CDSFuncs()->IsCheckedOut());
    EXPECT_TRUE(dmFMDB::DataModuleFMDB()->CDSFuncs()->IsCheckedOut());
    EXPECT_TRUE(QFileInfo::exists(fZetaFolder + "ZetaValue.CDS"));
    EXPECT_TRUE(QFileInfo::exists(fFMFolder + "FMSeries.CDS"));
    // The locks were given back.
    EXPECT_EQ(zeta->FileHandle(), -1);
    EXPECT_EQ(dmFMDB::DataModuleFMDB()->FileHandle(), -1);

    // A second check-out finds them out already.
    boxes.Texts.clear();
    EXPECT_TRUE(options->CheckOutAll());
    ASSERT_EQ(boxes.Texts.size(), 3);
    EXPECT_EQ(boxes.Texts[1], "Widerstand-Datenbank ist bereits ausgecheckt");

    // A change of the checked-out copy goes to the server at the check-in.
    zeta->SetUseMasterSources(false);
    ASSERT_TRUE(zeta->ZetaValue->Locate("ZGroupId;ZvalueID", QVariantList{1, 1}));
    zeta->ZetaValue->Edit();
    zeta->ZetaValue->FieldByName("ZetaValue")->SetAsFloat(0.75);
    zeta->ZetaValue->Post();
    boxes.Texts.clear();
    ASSERT_TRUE(options->CheckInAll()) << boxes.All().toStdString();
    EXPECT_EQ(boxes.Texts, (QStringList{"Dateien aus Standardpfaden werden eingecheckt. "
                                        "Fortfahren?",
                                        "CheckIn erfolgreich", "CheckIn erfolgreich"}));
    EXPECT_TRUE(zeta->DBFuncs()->DBMode());
    EXPECT_FALSE(zeta->CDSFuncs()->IsCheckedOut());
    EXPECT_EQ(SQLTestServer::Rows(fServer, QStringLiteral("SELECT \"ZetaValue\" FROM "
                                                          "%1.\"ZetaValueTbl\"")
                                               .arg(fSchema))[0][0]
                  .toDouble(),
              0.75);
}

TEST_F(SQLCheckOut, TheFlowMetersAreCheckedInOnlyAfterTheZetaValues) {
    Boxes boxes(mrYes);
    OpenBoth(boxes);
    TMainOptions* options = UMainOptions::MainOptions();
    ASSERT_TRUE(options->CheckOutAll()) << boxes.All().toStdString();
    // The zeta copy loses its mark: it cannot be checked in, so the flow
    // meters stay checked out.
    cdsZeta::DataModuleZeta()->CDSFuncs()->SetIsCheckedOut(false);
    boxes.Texts.clear();
    EXPECT_FALSE(options->CheckInAll());
    EXPECT_EQ(boxes.Texts,
              (QStringList{"Dateien aus Standardpfaden werden eingecheckt. "
                           "Fortfahren?",
                           "Datei kann nicht eingecheckt werden - falsches Format!!"}));
    EXPECT_TRUE(dmFMDB::DataModuleFMDB()->CDSFuncs()->IsCheckedOut());
    EXPECT_FALSE(dmFMDB::DataModuleFMDB()->DBFuncs()->DBMode());
}

} // namespace

} // namespace cdsZetaTest
