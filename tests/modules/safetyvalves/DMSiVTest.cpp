// The safety-valve exchange data: identifiers of new rows, the import of
// the series of another safety-valve database (overwrite questions, cancel,
// the user's valves only, curves sampled at eleven points, the log) and
// the exchange files of a folder.
#include "modules/safetyvalves/DMSiV.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMSiVTest {

using namespace BasicDecl;
using namespace SiVExchangeFixture;

namespace {

class DMSiVExchange : public ::testing::Test {
protected:
    void SetUp() override {
        Module.SetLogStringList(&Log);
        Db.Manufacturer(1, "Maker");
        Db.Series(10, 1, "S-Gas", {{"Info", "first"}});
        Db.Series(20, 1, "S-Liq", {{"Gas", false}, {"Liquid", true}});
        // Kept out of an import by its negative manufacturer.
        Db.Series(30, -7, "Hidden");
        TDataModuleSIVDB& db = *Db.DB;
        Add(db.SIVDNTable,
            {{"NominalDiameterId", 5}, {"StandardId", 1}, {"DNName", "DN 25"}, {"DNValue", 25.0}});
        Add(db.SIVPNTable,
            {{"PressureClassId", 3}, {"StandardId", 1}, {"PNName", "PN 40"}, {"PNValue", 40.0}});
        Add(db.SIVMaterial, {{"MaterialId", 1}, {"GermanName", "Stahl"}, {"EnglishName", "Steel"}});
        Add(db.SIVMatCross,
            {{"SeriesID", 10}, {"MaterialId", 1}, {"tMin", -10.0}, {"tMax", 400.0}});
        Add(db.SIVMatCross, {{"SeriesID", 20}, {"MaterialId", 99}});
        Db.Curve(101, 0.1, 0.6, {1, -1});     // gas A-curve: 1 - x
        Db.Curve(102, 0, 1, {-1, 1}, true);   // liquid A-curve: 10^(x - 1)
        Db.Curve(103, 0.35, 1, {0, 1});       // liquid lift from 0.35 on
        Db.Curve(104, 0, 1, {-0.005, -0.15}); // -0.005 at 0, -0.02 at 0.1
        Db.Valve(1, 10,
                 {{"DN1", 5},
                  {"PN1", 3},
                  {"AGasPoly", 101},
                  {"ALiqPoly", 102},
                  {"HLiqPoly", 103},
                  {"HGasPoly", 104},
                  {"TypNo", "T1"},
                  {"AlphaWGas", 0.8},
                  {"AlphaWLiquid", 0.5},
                  {"pMin", 1.0},
                  {"pMax", 10.0},
                  {"PA0_P0", 0.3},
                  {"H_D0Liq", 0.25},
                  {"KAPILiq", 0.6},
                  {"KAPIGas", 0.9},
                  {"API526Orifice", "D"},
                  {"GUID", "guid-1"},
                  {"Ref1", "r1"},
                  {"Modified", QDate(2024, 5, 6)}});
        // An unknown size and a curve id that no curve has.
        Db.Valve(2, 10, {{"DN1", 77}, {"Flag", "K"}, {"TypNo", "T2"}, {"AGasPoly", 555}});
        Db.Valve(3, 20, {{"TypNo", "T3"}});
        Db.Valve(4, 30, {{"TypNo", "T4"}});
    }

    bool Import(bool Automatic = false) {
        return Module.ImportValveSeriesFromDB(Db.DB.get(), Automatic);
    }
    TClientDataSet* Valve(const QString& TypeNo) {
        TClientDataSet* v = Module.CDSValves;
        EXPECT_TRUE(v->Locate(QStringLiteral("TypeNo"), TypeNo)) << TypeNo.toStdString();
        return v;
    }
    static QVariant F(TClientDataSet* Table, const char* Field) {
        return Table->FieldByName(QLatin1String(Field))->Value();
    }

    TProgressProbe Progress;
    TBoxAnswers Boxes;
    TSIVDB Db;
    TDataModuleSiV Module;
    QStringList Log;
};

TEST_F(DMSiVExchange, NewRowsTakeTheNextIdentifierAndMaterialsShareOneByName) {
    TDataModuleSiV m;
    Add(m.CDSSeries, {{"ManufacturerName", "A"}, {"SeriesName", "S"}});
    EXPECT_EQ(m.CDSSeries->FieldByName("SeriesID")->AsInteger(), 1);
    Add(m.CDSSeries, {{"SeriesID", 7}, {"ManufacturerName", "A"}, {"SeriesName", "T"}});
    Add(m.CDSSeries, {{"ManufacturerName", "B"}, {"SeriesName", "U"}});
    EXPECT_EQ(m.CDSSeries->FieldByName("SeriesID")->AsInteger(), 8);
    // The largest key counts whatever the filter shows.
    m.CDSSeries->SetFilter(QStringLiteral("SeriesID=1"));
    m.CDSSeries->SetFiltered(true);
    Add(m.CDSSeries, {{"ManufacturerName", "C"}, {"SeriesName", "V"}});
    m.Unfilter();
    EXPECT_FALSE(m.CDSSeries->Filtered());
    ASSERT_TRUE(m.CDSSeries->Locate("SeriesName", "V"));
    EXPECT_EQ(m.CDSSeries->FieldByName("SeriesID")->AsInteger(), 9);

    Add(m.CDSValves, {{"SeriesID", 1}});
    EXPECT_EQ(m.CDSValves->FieldByName("ValveID")->AsInteger(), 1);
    // A deleted largest key is free again, as the largest key of the table is.
    m.CDSValves->Delete();
    Add(m.CDSValves, {{"SeriesID", 1}});
    EXPECT_EQ(m.CDSValves->FieldByName("ValveID")->AsInteger(), 1);

    Add(m.CDSMatCross, {{"SeriesID", 1}, {"Material", " Stahl "}});
    const int steel = m.CDSMatCross->FieldByName("MaterialID")->AsInteger();
    EXPECT_EQ(steel, 1);
    Add(m.CDSMatCross, {{"SeriesID", 8}, {"Material", "Guss"}});
    EXPECT_EQ(m.CDSMatCross->FieldByName("MaterialID")->AsInteger(), 2);
    Add(m.CDSMatCross, {{"SeriesID", 9}, {"Material", "stahl"}});
    EXPECT_EQ(m.CDSMatCross->FieldByName("MaterialID")->AsInteger(), steel);

    m.EmptyDAF();
    Add(m.CDSSeries, {{"ManufacturerName", "A"}, {"SeriesName", "S"}});
    EXPECT_EQ(m.CDSSeries->FieldByName("SeriesID")->AsInteger(), 1);
}

TEST_F(DMSiVExchange, ASourceWithoutSeriesOfAManufacturerChangesNothing) {
    TClientDataSet* s = Db.DB->SIVSerie;
    for (s->First(); !s->Eof(); s->Next()) {
        s->Edit();
        s->FieldByName("ManufacturerID")->SetAsInteger(0);
        s->Post();
    }
    EXPECT_TRUE(Import());
    EXPECT_EQ(Module.CDSSeries->RecordCount(), 0);
    EXPECT_EQ(Module.CDSValves->RecordCount(), 0);
    EXPECT_EQ(Module.CDSMatCross->RecordCount(), 0);
    EXPECT_FALSE(Progress.Shown);
    EXPECT_TRUE(Boxes.Texts.isEmpty());
}

TEST_F(DMSiVExchange, ImportCopiesSeriesMaterialsAndValvesAndWritesTheLog) {
    TClientDataSet* s = Db.DB->SIVSerie;
    s->SetFilter(QStringLiteral("SeriesID<>20"));
    s->SetFiltered(true);
    EXPECT_TRUE(Import());
    // The source's view and its hidden series are as before.
    EXPECT_EQ(s->Filter(), QStringLiteral("SeriesID<>20"));
    EXPECT_TRUE(s->Filtered());
    s->SetFiltered(false);
    ASSERT_TRUE(s->Locate("SeriesID", 30));
    EXPECT_EQ(s->FieldByName("ManufacturerID")->AsInteger(), 7);

    ASSERT_EQ(Module.CDSSeries->RecordCount(), 2);
    ASSERT_TRUE(Module.CDSSeries->Locate("SeriesName", "S-Gas"));
    EXPECT_EQ(F(Module.CDSSeries, "ManufacturerName"), QStringLiteral("Maker"));
    EXPECT_EQ(F(Module.CDSSeries, "Info"), QStringLiteral("first"));
    EXPECT_EQ(F(Module.CDSSeries, "StandardID").toInt(), 1);
    EXPECT_EQ(F(Module.CDSSeries, "Connection").toInt(), 2);
    EXPECT_TRUE(F(Module.CDSSeries, "Gas").toBool());
    const int gasSeries = F(Module.CDSSeries, "SeriesID").toInt();

    ASSERT_EQ(Module.CDSMatCross->RecordCount(), 2);
    ASSERT_TRUE(Module.CDSMatCross->Locate("Material", "Stahl"));
    EXPECT_EQ(F(Module.CDSMatCross, "SeriesID").toInt(), gasSeries);
    EXPECT_DOUBLE_EQ(F(Module.CDSMatCross, "TMax").toDouble(), 400);
    EXPECT_TRUE(Module.CDSMatCross->Locate("Material", "Unbekannt"));
    EXPECT_TRUE(Module.CDSMatCross->FieldByName("TMin")->IsNull());

    EXPECT_EQ(Module.CDSValves->RecordCount(), 3);
    TClientDataSet* v = Valve("T1");
    EXPECT_EQ(F(v, "SeriesID").toInt(), gasSeries);
    EXPECT_EQ(F(v, "DN1"), QStringLiteral("DN 25"));
    EXPECT_EQ(F(v, "DN2"), QStringLiteral("Empty"));
    EXPECT_EQ(F(v, "PN1"), QStringLiteral("PN 40"));
    EXPECT_TRUE(v->FieldByName("PN2")->IsNull());
    const std::pair<const char*, QVariant> copied[] = {
        {"AlphaWGas", 0.8},  {"AlphaWLiq", 0.5},
        {"A0", 101.0},       {"PMin", 1.0},
        {"PMax", 10.0},      {"Pa0_p0", 0.3},
        {"H_D0Liq", 0.25},   {"k_Liq_ASME", 0.6},
        {"k_Gas_ASME", 0.9}, {"API526Orifice", "D"},
        {"GUID", "guid-1"},  {"Ref1", "r1"},
        {"Flag", "U"},       {"Modified", QDate(2024, 5, 6)}};
    for (const auto& [field, value] : copied)
        EXPECT_EQ(F(v, field), value) << field;
    EXPECT_TRUE(v->FieldByName("H_D0Gas")->IsNull());
    // The gas A-curve 1 - x over its abscissae 0.1 … 0.6.
    EXPECT_DOUBLE_EQ(F(v, "Pa0_p0_Min_Gas").toDouble(), 0.1);
    EXPECT_DOUBLE_EQ(F(v, "Pa0_p0_Gas").toDouble(), 0.6);
    EXPECT_NEAR(F(v, "AGas0").toDouble(), 0.9, 1e-12);
    EXPECT_NEAR(F(v, "AGas50").toDouble(), 0.65, 1e-12);
    EXPECT_NEAR(F(v, "AGas100").toDouble(), 0.4, 1e-12);
    // The logarithmic liquid A-curve gives 10^y.
    EXPECT_DOUBLE_EQ(F(v, "Pa0_p0_Min_Liq").toDouble(), 0);
    EXPECT_DOUBLE_EQ(F(v, "Pa0_p0_Liq").toDouble(), 1);
    EXPECT_NEAR(F(v, "ALiq0").toDouble(), 0.1, 1e-12);
    EXPECT_NEAR(F(v, "ALiq50").toDouble(), std::pow(10.0, -0.5), 1e-12);
    EXPECT_NEAR(F(v, "ALiq100").toDouble(), 1, 1e-12);
    // The liquid lift curve starts at 0.35: the points up to 20 % stay empty.
    for (const char* empty : {"HLiq0", "HLiq10", "HLiq20"})
        EXPECT_TRUE(v->FieldByName(empty)->IsNull()) << empty;
    EXPECT_NEAR(F(v, "HLiq30").toDouble(), 0.3, 1e-12);
    EXPECT_NEAR(F(v, "HLiq100").toDouble(), 1, 1e-12);
    // Just below zero becomes zero; -0.02 stays.
    EXPECT_EQ(F(v, "HGas0").toDouble(), 0);
    EXPECT_NEAR(F(v, "HGas10").toDouble(), -0.02, 1e-12);

    v = Valve("T2");
    EXPECT_EQ(F(v, "DN1"), QStringLiteral("Empty"));
    EXPECT_TRUE(v->FieldByName("PN1")->IsNull());
    EXPECT_TRUE(v->FieldByName("AGas0")->IsNull());
    EXPECT_TRUE(v->FieldByName("Pa0_p0_Gas")->IsNull());

    EXPECT_EQ(Progress.Title, QStringLiteral("Datenaustauschformat erstellen"));
    EXPECT_EQ(Progress.CancelButton, 1);
    EXPECT_TRUE(Progress.Closed);
    EXPECT_DOUBLE_EQ(double(Progress.Position), 1.0);

    ASSERT_GE(Log.size(), 8);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^------------- Import vom \\S+ \\S+ -------------$"))
            .match(Log[0])
            .hasMatch())
        << Log[0].toStdString();
    EXPECT_EQ(Log[1], QString());
    EXPECT_EQ(Log.mid(2, 4), (QStringList{"Einlesen der Ventilbaureihe \"Maker, S-Gas\" ...",
                                          "... 2 Ventile gefunden.",
                                          "Einlesen der Ventilbaureihe \"Maker, S-Liq\" ...",
                                          "... 1 Ventile gefunden."}));
    EXPECT_EQ(
        Log.mid(Log.size() - 2),
        (QStringList{"------------- Einlesen beendet ------------------------------------------",
                     QString()}));
    EXPECT_TRUE(Boxes.Texts.isEmpty());
}

TEST_F(DMSiVExchange, ASecondImportAnsweredAllOverwritesSeriesAndValvesAndAddsMaterials) {
    ASSERT_TRUE(Import());
    TClientDataSet* s = Db.DB->SIVSerie;
    ASSERT_TRUE(s->Locate("SeriesID", 10));
    s->Edit();
    s->FieldByName("Info")->SetAsString("second");
    s->Post();
    Log.clear();
    Boxes.Answers = {mrAll};
    EXPECT_TRUE(Import());
    // One question, for the first series; All answers the second.
    ASSERT_EQ(Boxes.Texts.size(), 1);
    EXPECT_EQ(Boxes.Texts[0], QStringLiteral("Ventilbaureihe S-Gas ueberschreiben?"));
    EXPECT_EQ(Boxes.Buttons[0], (TMsgDlgButtons{mbYes, mbNo, mbCancel, mbAll}));
    EXPECT_EQ(Log.count(QStringLiteral("Die Ventilbaureihe wurde bereits eingelesen")), 2);
    EXPECT_EQ(Log.count(QStringLiteral("wird ueberschrieben")), 2);

    // The series hidden from the first import is shown to the second.
    EXPECT_EQ(Module.CDSSeries->RecordCount(), 3);
    ASSERT_TRUE(Module.CDSSeries->Locate("SeriesName", "S-Gas"));
    EXPECT_EQ(F(Module.CDSSeries, "Info"), QStringLiteral("second"));
    // The valves are replaced, the materials appended again.
    EXPECT_EQ(Module.CDSValves->RecordCount(), 4);
    TClientDataSet valves;
    valves.CloneCursor(Module.CDSValves, true);
    QStringList types;
    for (valves.First(); !valves.Eof(); valves.Next())
        types << valves.FieldByName("TypeNo")->AsString();
    types.sort();
    EXPECT_EQ(types, (QStringList{"T1", "T2", "T3", "T4"}));
    EXPECT_EQ(Module.CDSMatCross->RecordCount(), 4);
    TClientDataSet all;
    all.CloneCursor(Module.CDSMatCross, true);
    for (all.First(); !all.Eof(); all.Next()) {
        if (all.FieldByName("Material")->AsString() == u"Stahl") {
            EXPECT_EQ(all.FieldByName("MaterialID")->AsInteger(), 1);
        }
    }
}

TEST_F(DMSiVExchange, AnswersNoAndCancelKeepTheSeriesOrEndTheRunSilently) {
    ASSERT_TRUE(Import());
    const int valves = Module.CDSValves->RecordCount();
    Log.clear();
    Boxes.Answers = {mrNo, mrYes};
    EXPECT_TRUE(Import());
    EXPECT_EQ(Log.count(QStringLiteral("wird nicht ueberschrieben")), 1);
    // Only the series shown anew adds its valve.
    EXPECT_EQ(Module.CDSValves->RecordCount(), valves + 1);

    Log.clear();
    Boxes.Texts.clear();
    Boxes.Answers = {mrCancel};
    EXPECT_FALSE(Import());
    // Only the question was shown; the log tells, and ends as always.
    EXPECT_EQ(Boxes.Texts.size(), 1);
    EXPECT_TRUE(Log.contains(QStringLiteral("Der Vorgang wurde durch den Benutzer abgebrochen")));
    EXPECT_FALSE(Log.contains(QStringLiteral("Einlesen der Ventilbaureihe \"Maker, S-Liq\" ...")));
    EXPECT_EQ(Log[Log.size() - 2],
              QStringLiteral(
                  "------------- Einlesen beendet ------------------------------------------"));
    EXPECT_TRUE(Progress.Closed);
    TClientDataSet* s = Db.DB->SIVSerie;
    ASSERT_TRUE(s->Locate("SeriesID", 30));
    EXPECT_EQ(s->FieldByName("ManufacturerID")->AsInteger(), 7);
}

TEST_F(DMSiVExchange, ACancelOfTheProgressWindowEndsTheRun) {
    TProgressProbe cancel(2);
    EXPECT_FALSE(Import());
    EXPECT_TRUE(Module.Stopp());
    EXPECT_EQ(Module.CDSSeries->RecordCount(), 1);
    EXPECT_TRUE(cancel.Closed);
}

TEST_F(DMSiVExchange, AutomaticTakesOnlyTheUsersValvesWithoutACancelButton) {
    EXPECT_TRUE(Import(true));
    EXPECT_EQ(Progress.CancelButton, 0);
    EXPECT_EQ(Module.CDSValves->RecordCount(), 2);
    TClientDataSet all;
    all.CloneCursor(Module.CDSValves, true);
    for (all.First(); !all.Eof(); all.Next())
        EXPECT_EQ(all.FieldByName("Flag")->AsString(), QStringLiteral("U"));
    EXPECT_TRUE(Log.contains(QStringLiteral("... 1 Ventile gefunden.")));
    EXPECT_FALSE(Log.contains(QStringLiteral("... 2 Ventile gefunden.")));
}

TEST_F(DMSiVExchange, AValveThatCannotBePostedIsLoggedAndSkipped) {
    TDataSetNotifyEvent own = Module.CDSValves->BeforePost;
    Module.CDSValves->BeforePost = [own](TDataSet& DataSet) {
        if (DataSet.FieldByName("TypeNo")->AsString() == u"T2")
            throw EDatabaseError(QStringLiteral("refused"));
        own(DataSet);
    };
    EXPECT_TRUE(Import());
    EXPECT_TRUE(Log.contains(QStringLiteral("Fehler: refused")));
    EXPECT_EQ(Module.CDSValves->RecordCount(), 2);
    EXPECT_FALSE(Module.CDSValves->Locate("TypeNo", "T2"));
    EXPECT_EQ(Module.CDSValves->State(), dsBrowse);
    // The count tells what the source holds.
    EXPECT_TRUE(Log.contains(QStringLiteral("... 2 Ventile gefunden.")));
    EXPECT_TRUE(Boxes.Texts.isEmpty());
    Module.CDSValves->BeforePost = own;
}

class DMSiVFiles : public DMSiVExchange {
protected:
    void SetUp() override {
        DMSiVExchange::SetUp();
        ASSERT_TRUE(Dir.isValid());
        Folder = Dir.path() + u'/';
        ASSERT_TRUE(Import());
        Module.CDSValves->SaveToFile(Folder + "CdsSiValves.CDS");
        Module.CDSSeries->SaveToFile(Folder + "CdsSiSeries.CDS");
        Module.CDSMatCross->SaveToFile(Folder + "CdsSiMatCross.CDS");
        Target.SetLogStringList(&TargetLog);
    }
    QTemporaryDir Dir;
    QString Folder;
    TDataModuleSiV Target;
    QStringList TargetLog;
};

TEST_F(DMSiVFiles, AFolderOfExchangeFilesLoadsIntoTheTables) {
    Target.LoadDAF(Folder);
    EXPECT_EQ(Target.CDSSeries->RecordCount(), 2);
    EXPECT_EQ(Target.CDSValves->RecordCount(), 3);
    EXPECT_EQ(Target.CDSMatCross->RecordCount(), 2);
    EXPECT_EQ(TargetLog, (QStringList{"Import Datenaustauschformat aus Ordner: " + Folder, ""}));
    EXPECT_TRUE(Boxes.Texts.isEmpty());
    // New rows continue after the loaded ones.
    Add(Target.CDSSeries, {{"ManufacturerName", "X"}, {"SeriesName", "Y"}});
    EXPECT_EQ(Target.CDSSeries->FieldByName("SeriesID")->AsInteger(), 3);
}

TEST_F(DMSiVFiles, ADamagedOrForeignFileIsShownAndLeavesTheTablesOpenAndEmpty) {
    struct TCase {
        const char* Name;
        std::function<void(const QString& Folder)> Spoil;
    };
    const TCase cases[] = {
        {"truncated series file",
         [](const QString& Folder) {
             QFile f(Folder + "CdsSiSeries.CDS");
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(f.size() / 2));
         }},
        {"materials of another layout",
         [](const QString& Folder) {
             TClientDataSet other;
             other.FieldDefs().Add(QStringLiteral("SeriesID"), ftInteger);
             other.CreateDataSet();
             other.SaveToFile(Folder + "CdsSiMatCross.CDS");
         }},
        {"missing valve file",
         [](const QString& Folder) { ASSERT_TRUE(QFile::remove(Folder + "CdsSiValves.CDS")); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString folder = dir.path() + u'/';
        for (const char* name : {"CdsSiValves.CDS", "CdsSiSeries.CDS", "CdsSiMatCross.CDS"})
            ASSERT_TRUE(QFile::copy(Folder + name, folder + name));
        c.Spoil(folder);
        Target.LoadDAF(Folder);
        ASSERT_EQ(Target.CDSValves->RecordCount(), 3);
        Boxes.Texts.clear();
        Boxes.Types.clear();
        TargetLog.clear();
        Target.LoadDAF(folder);
        ASSERT_EQ(Boxes.Texts.size(), 1);
        EXPECT_TRUE(Boxes.Texts[0].startsWith(
            "Beim Laden des Datenaustauschformats ist ein Fehler aufgetreten: "))
            << Boxes.Texts[0].toStdString();
        EXPECT_EQ(Boxes.Types[0], mtError);
        EXPECT_EQ(TargetLog.last(), Boxes.Texts[0]);
        for (TClientDataSet* t : {Target.CDSSeries, Target.CDSValves, Target.CDSMatCross}) {
            EXPECT_TRUE(t->Active()) << t->Name().toStdString();
            EXPECT_EQ(t->RecordCount(), 0) << t->Name().toStdString();
        }
        // The tables keep their layout.
        EXPECT_EQ(Target.CDSValves->FieldCount(), 71);
    }
}

} // namespace

} // namespace DMSiVTest
