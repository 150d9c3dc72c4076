// The conversion of rupture-disc exchange series into the database: one
// disc per size and type with a configuration per material, the units of a
// series, the range and tolerance texts, missing sizes asked for, the merge
// into an existing series and the undo of a series that fails.
#include "modules/rupturediscs/DMRuptureDiscsXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/dmValveDB.h"
#include "modules/rupturediscs/fRDNewDN.h"
#include "modules/rupturediscs/fRDNewMat.h"
#include "tests/modules/rupturediscs/RDSelectionDatabase.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDate>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace RDConversionTest {

using namespace BasicDecl;
using SiVExchangeFixture::Add;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TNamed;
using SiVExchangeFixture::TProgressProbe;

namespace {

// Db is the target database with a few seeded rows, Module holds the exchange tables. A test fills
// these with Series, Disc and Range, calls Convert and then reads the result with RowsWhere,
// Snapshot or Logged. Questions to the user are answered from Boxes.Answers, and the texts shown
// are kept in Boxes.Texts.
class RDConversion : public ::testing::Test {
protected:
    void SetUp() override {
        Module.SetLogStringList(&Log);
        Module.DAFRDSeries->CreateDataSet();
        for (TClientDataSet* t :
             {Module.DAFRDRuptureDisc, Module.DAFRDDesignRange, Module.DAFRDBurstTolerance})
            if (!t->Active()) t->CreateDataSet();
        Db.Manufacturer(3, "MAKER");
        Db.Size(5, "DN 50", 50);
        Db.Material(1, "Stainless", "Edelstahl");
        Db.Material(2, "Nickel", "Nickel");
        // Size 6 is written out because the inch lookups need its ANSI columns. An inch size of 1
        // finds it through ANSIOrigDNValue 1.0 and gets the DNValue 25.
        Add(Db.DB->RDDNTable, {{"NominalDiameterID", 6},
                               {"StandardID", 3},
                               {"DNName", "DN 25"},
                               {"DNValue", 25.0},
                               {"ANSIDNName", "1\""},
                               {"ANSIDNValue", 25.4},
                               {"ANSIOrigDNValue", 1.0}});
        // Folds the seeded rows into the base data, so the change logs start empty and undoing a
        // conversion can't take the seed with it.
        for (TClientDataSet* t : Tables())
            t->MergeChangeLog();
    }
    // The hooks are static and their lambdas capture locals of a test, so one left in place would
    // be called with dangling references by the next test.
    void TearDown() override {
        TDataModuleRuptureDiscsXls::SetDNDialogHook(nullptr);
        TDataModuleRuptureDiscsXls::SetMaterialDialogHook(nullptr);
    }
    // Snapshot compares exactly these tables, so a target table left out here would escape the
    // undo checks.
    std::vector<TClientDataSet*> Tables() const {
        TDataModuleRuptureDiscsDB& db = *Db.DB;
        return {db.RDManufacturer, db.RDSeries,   db.RDRuptureDiscs,   db.RDMatCross,
                db.RDMaterial,     db.RDDNTable,  db.RDDesignRange,    db.RDBurstTolerance};
    }
    // An exchange series: DIN, mm, bar, °C unless More says otherwise.
    int Series(const QString& Name, TNamed More = {}) {
        TNamed v{{"Manufacturer", "MAKER"}, {"Caption", Name},    {"StandardID", 1},
                 {"PressureUnit", 1},       {"SizeUnit", 1},      {"TemperatureUnit", 1},
                 {"TypeID", 2},             {"Gas", true},        {"KrGSer", 1.5}};
        for (auto& [k, x] : More)
            v[k] = x;
        Add(Module.DAFRDSeries, v);
        // A cloned cursor finds the new row without moving the one of the module's table. The
        // caption is the key, so it has to be unique among the series of a test.
        TClientDataSet all;
        all.CloneCursor(Module.DAFRDSeries, true);
        all.Locate(QStringLiteral("Caption"), Name);
        return all.FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    }
    void Disc(int Series, TNamed More = {}) {
        // On its own this is a valid disc, so a test names just the fields it is about.
        TNamed v{{"SeriesID", Series}, {"Size", 50.0},    {"Material", "Stainless"},
                 {"Type", "Forward"},  {"pMin", 2.0},     {"pMax", 6.0},
                 {"Flag", "F"},        {"Modified", QDate(2025, 1, 1)}};
        for (auto& [k, x] : More)
            v[k] = x;
        Add(Module.DAFRDRuptureDisc, v);
    }
    void Range(int Series, int No, int Condition, const QString& Text, bool Tolerance = false) {
        Add(Tolerance ? Module.DAFRDBurstTolerance : Module.DAFRDDesignRange,
            {{"SeriesID", Series},
             {Tolerance ? "ToleranceNo" : "RangeNo", No},
             {"ConditionNo", Condition},
             {Tolerance ? "BurstTolerance" : "DesignRange", Text}});
    }
    void Convert(const QString& Name) {
        Module.DAFSeriesToDB(QStringLiteral("MAKER"), Name, true);
    }
    // Copies the matching rows into maps by field name. The copies stay valid when the table
    // changes later, and the table's own cursor isn't moved because a clone is walked.
    static std::vector<TNamed> RowsWhere(TClientDataSet* Table, const char* Field,
                                         const QVariant& Value) {
        TClientDataSet view;
        view.CloneCursor(Table, true);
        std::vector<TNamed> rows;
        for (view.First(); !view.Eof(); view.Next()) {
            if (view.FieldByName(QLatin1String(Field))->Value() != Value) continue;
            TNamed row;
            for (int i = 0; i < view.FieldCount(); ++i)
                if (!view.Fields(i)->Calculated())
                    row[view.Fields(i)->FieldName()] = view.Fields(i)->Value();
            rows.push_back(row);
        }
        return rows;
    }
    // Gives one string per table with its rows as text. Two equal snapshots mean that the stored
    // contents agree, whatever happened in between.
    QStringList Snapshot() const {
        QStringList all;
        for (TClientDataSet* t : Tables()) {
            TClientDataSet view;
            view.CloneCursor(t, true);
            QStringList rows;
            for (view.First(); !view.Eof(); view.Next()) {
                QStringList row;
                for (int i = 0; i < view.FieldCount(); ++i)
                    if (!view.Fields(i)->Calculated()) row << view.Fields(i)->AsString();
                rows << row.join(u'|');
            }
            // Sorting takes the row order out of the comparison, as an undo may bring rows back in
            // another position.
            rows.sort();
            all << t->Name() + u':' + rows.join(u';');
        }
        return all;
    }
    bool Logged(const QString& Line) const { return Log.contains(Line); }

    // Members are built in this order and destroyed in reverse, so the database exists before the
    // module and outlives it.
    RDSelectionTest::TSelectionDatabase Db;
    TDataModuleRuptureDiscsXls Module;
    TBoxAnswers Boxes;
    TProgressProbe Progress;
    QStringList Log;
};

// Size and type identify a disc, the material a configuration of it. Four imported rows become two
// discs: Forward with stainless steel and nickel, Reverse with stainless steel; the third row
// repeats a combination and is refused.
TEST_F(RDConversion, MaterialsOfOneSizeAndTypeAreConfigurationsOfOneDisc) {
    const int s = Series(QStringLiteral("S1"));
    Disc(s);
    Disc(s, {{"Material", "nickel"}, {"pMin", 1.0}, {"pMax", 8.0}, {"Flag", "U"}});
    // The same size, type and material once more.
    Disc(s, {{"Material", "Edelstahl"}, {"pMin", 3.0}, {"pMax", 4.0}});
    // Another type is another disc.
    Disc(s, {{"Type", "Reverse"}, {"MNFA", 1500.0}, {"KrG", 0.0}});
    // The refused row raises the question whether to abort. No lets the conversion go on, which
    // the fourth row needs.
    Boxes.Answers = {mrNo};
    Convert(QStringLiteral("S1"));
    TDataModuleRuptureDiscsDB& db = *Db.DB;
    const auto series = RowsWhere(db.RDSeries, "SeriesName", "S1");
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].at("SeriesID").toInt(), 1);
    EXPECT_EQ(series[0].at("ManufacturerID").toInt(), 3);
    EXPECT_DOUBLE_EQ(series[0].at("KrG").toDouble(), 1.5);
    std::map<QString, TNamed> discs;
    for (const TNamed& d : RowsWhere(db.RDRuptureDiscs, "SeriesID", 1))
        discs[d.at("Type").toString()] = d;
    ASSERT_EQ(discs.size(), 2u);
    const TNamed& forward = discs["Forward"];
    EXPECT_EQ(forward.at("RDID").toInt(), 1);
    EXPECT_EQ(forward.at("DNID").toInt(), 5);
    EXPECT_DOUBLE_EQ(forward.at("DNValue").toDouble(), 50);
    EXPECT_DOUBLE_EQ(forward.at("DNOrigValue").toDouble(), 50);
    // The disc carries the envelope of its configurations: 2 to 6 bar and 1 to 8 bar give 1 to 8.
    // The refused 3 to 4 bar has no part in it.
    EXPECT_DOUBLE_EQ(forward.at("pMin").toDouble(), 1);
    EXPECT_DOUBLE_EQ(forward.at("pMax").toDouble(), 8);
    // The series' KrG for every configuration without its own.
    EXPECT_DOUBLE_EQ(forward.at("KrGMin").toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(discs["Reverse"].at("MNFAMin").toDouble(), 1500);
    EXPECT_DOUBLE_EQ(discs["Reverse"].at("MNFAMax").toDouble(), 1500);
    // This row was given KrG 0, which counts as not set, so the series value 1.5 applies.
    EXPECT_DOUBLE_EQ(discs["Reverse"].at("KrGMax").toDouble(), 1.5);
    const auto configurations = RowsWhere(db.RDMatCross, "RDID", 1);
    ASSERT_EQ(configurations.size(), 2u);
    std::vector<int> ids;
    for (const TNamed& c : RowsWhere(db.RDMatCross, "SeriesID", 1))
        ids.push_back(c.at("MatCrossID").toInt());
    std::sort(ids.begin(), ids.end());
    // The IDs run without a gap, so the refused row used none up.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

    const QString description =
        QStringLiteral("\"Size: 50; Material: Edelstahl; Type: Forward\"");
    EXPECT_TRUE(Logged(QStringLiteral("Aenderungen der Berstscheibe %1 werden ignoriert.")
                           .arg(description)));
    const QString error =
        QStringLiteral("Fehler: \"Eine Berstscheibe mit %1 existiert bereits.\" bei "
                       "Berstscheibe Nr. 3.")
            .arg(description);
    EXPECT_TRUE(Logged(error));
    ASSERT_EQ(Boxes.Texts.size(), 1);
    EXPECT_EQ(Boxes.Texts[0],
              error + QStringLiteral("\nSoll die Konvertierung der Baureihe abgebrochen werden?"));
    EXPECT_FALSE(Module.Canceled());
    EXPECT_TRUE(Logged(QStringLiteral("-> MAKER, S1")));
    // The total counts the refused row, hence 3 of 4.
    EXPECT_TRUE(Logged(QStringLiteral("2 Berstscheiben mit 3 von 4 Konfigurationen wurden uebernommen")));
}

TEST_F(RDConversion, ValuesAreStoredInTheDatabaseUnits) {
    // The values turn into mm, bar and °C: 2 inches give 50.8 mm, 14.5 psi give 0.99974 bar, 932
    // °F give (932 - 32) / 1.8 = 500 °C, and 1 square inch gives 645.16 mm². StandardID 4 stands
    // for free sizes, which have no row in the size table.
    const int imperial = Series(QStringLiteral("Imperial"),
                                {{"PressureUnit", 2}, {"TemperatureUnit", 2}, {"StandardID", 4},
                                 {"SizeUnit", 2}, {"KrGSer", 0.0}});
    Disc(imperial, {{"Size", 2.0}, {"pMin", 14.5}, {"pMax", 29.0}, {"tMax", 932.0},
                    {"MNFA", 1.0}, {"KrG", 0.0}});
    // pMin not above 0, pMax not above pMin.
    Disc(imperial, {{"Size", 3.0}, {"pMin", 0.0}});
    Disc(imperial, {{"Size", 4.0}, {"pMin", 20.0}, {"pMax", 20.0}});
    Boxes.Answers = {mrNo, mrNo};
    Convert(QStringLiteral("Imperial"));
    TDataModuleRuptureDiscsDB& db = *Db.DB;
    const auto discs = RowsWhere(db.RDRuptureDiscs, "SeriesID", 1);
    ASSERT_EQ(discs.size(), 1u);
    // Free sizes: no DN row, the size in mm, the entered size as it was.
    EXPECT_FALSE(discs[0].at("DNID").isValid() && !discs[0].at("DNID").isNull());
    EXPECT_NEAR(discs[0].at("DNValue").toDouble(), 50.8, 1E-9);
    EXPECT_DOUBLE_EQ(discs[0].at("DNOrigValue").toDouble(), 2);
    const auto c = RowsWhere(db.RDMatCross, "SeriesID", 1);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_NEAR(c[0].at("pMin").toDouble(), 0.99974, 5E-6);
    EXPECT_NEAR(c[0].at("pMax").toDouble(), 1.99948, 5E-6);
    EXPECT_NEAR(c[0].at("tMax").toDouble(), 500, 1E-9);
    EXPECT_NEAR(c[0].at("MNFA").toDouble(), 645.16, 1E-9);
    // KrG 0 and KrGSer 0: empty.
    EXPECT_TRUE(c[0].at("KrG").isNull());
    EXPECT_TRUE(discs[0].at("KrGMin").isNull());
    // Discs are numbered from 1 in the order of import, failed ones included.
    for (int no : {2, 3})
        EXPECT_TRUE(Logged(QStringLiteral("Fehler: \"Inkonsistente oder fehlende Werte fuer pMin "
                                          "und pMax\" bei Berstscheibe Nr. %1.")
                               .arg(no)));

    // The material's typical maximum temperature stands in for a missing tMax.
    Db.DB->RDMaterial->SetFiltered(false);
    ASSERT_TRUE(Db.DB->RDMaterial->Locate(QStringLiteral("MaterialID"), 2));
    Db.DB->RDMaterial->Edit();
    Db.DB->RDMaterial->FieldByName(QStringLiteral("TypicalMaxTemperature"))->SetAsFloat(480);
    Db.DB->RDMaterial->Post();
    const int metric = Series(QStringLiteral("Metric"));
    // Nickel has no tMax and takes the 480 set above; stainless steel keeps its own 300. The disc
    // then shows the greater of the two.
    Disc(metric, {{"Material", "Nickel"}});
    Disc(metric, {{"Material", "Stainless"}, {"tMax", 300.0}});
    Convert(QStringLiteral("Metric"));
    const auto m = RowsWhere(db.RDRuptureDiscs, "SeriesID", 2);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_DOUBLE_EQ(m[0].at("tMax").toDouble(), 480);
    std::map<int, double> tMax;
    for (const TNamed& r : RowsWhere(db.RDMatCross, "SeriesID", 2))
        tMax[r.at("MaterialID").toInt()] = r.at("tMax").toDouble();
    EXPECT_EQ(tMax, (std::map<int, double>{{1, 300.0}, {2, 480.0}}));
}

TEST_F(RDConversion, RangeAndToleranceTextsAreTranslated) {
    using TValues = TDataModuleRuptureDiscsXls::TRangeValues;
    TValues v;
    // P stands for an absolute range in pressure, R for one in per cent. The first part gives plus
    // and minus, the conditions after it limit pressure and size. Blanks are allowed and the
    // letter case doesn't matter.
    ASSERT_TRUE(TDataModuleRuptureDiscsXls::TranslateRange(
        QStringLiteral("P5/10; p>2; p<=6; S>25"), false, 1, 3, v));
    EXPECT_FALSE(v.Proc);
    EXPECT_DOUBLE_EQ(double(v.PlusRange), 5);
    EXPECT_DOUBLE_EQ(double(v.MinusRange), 10);
    EXPECT_DOUBLE_EQ(double(v.PMin), 2);
    // The flags tell whether a limit belongs to the range: p>2 excludes 2, p<=6 includes 6.
    EXPECT_FALSE(v.EpMin);
    EXPECT_DOUBLE_EQ(double(v.PMax), 6);
    EXPECT_TRUE(v.EpMax);
    EXPECT_DOUBLE_EQ(double(v.SMin), 25);
    EXPECT_FALSE(v.ESMin);
    // NaN marks a limit the text doesn't give; 0 would be a real bound.
    EXPECT_TRUE(std::isnan(double(v.SMax)));
    EXPECT_EQ(v.Display, QStringLiteral("(p>2 bar; p<=6 bar; Size>25 mm):+5 bar/-10 bar"));
    // The third argument is the size unit. With 2 the 25 is read as inches, 25 * 25.4 = 635 mm.
    ASSERT_TRUE(TDataModuleRuptureDiscsXls::TranslateRange(
        QStringLiteral("P5/10;p>2;p<=6;S>25"), false, 2, 3, v));
    EXPECT_DOUBLE_EQ(double(v.SMin), 635);
    // psi for pressures, per cent for a relative tolerance whose limit is a pressure.
    ASSERT_TRUE(TDataModuleRuptureDiscsXls::TranslateRange(QStringLiteral("r10;P<=145.038"), true,
                                                           1, 1, v));
    EXPECT_TRUE(v.Proc);
    EXPECT_DOUBLE_EQ(double(v.Tolerance), 10);
    EXPECT_NEAR(double(v.PMax), 10, 1E-4);
    EXPECT_EQ(v.Display, QStringLiteral("(p<=145.038 psi):10 %"));
    // An absolute tolerance is converted like a pressure, 14.5 psi to 0.99974 bar, whereas the 10
    // per cent above stayed as it was.
    ASSERT_TRUE(
        TDataModuleRuptureDiscsXls::TranslateRange(QStringLiteral("P14.5"), true, 1, 2, v));
    EXPECT_NEAR(double(v.Tolerance), 0.99974, 5E-6);
    // A range needs both values and known letters and comparisons: P5 lacks the minus part, q
    // isn't a condition letter, and a bare = isn't accepted. A tolerance differs in that it takes
    // a single value, as P14.5 above.
    for (const char* bad : {"X5", "P", "P5", "P5/10;q>2", "P5/10;p=2", "R5/x"})
        EXPECT_FALSE(TDataModuleRuptureDiscsXls::TranslateRange(QLatin1String(bad), false, 1, 3, v))
            << bad;
    EXPECT_FALSE(TDataModuleRuptureDiscsXls::TranslateRange(QStringLiteral("X5"), true, 1, 3, v));

    // In a conversion: stored with their values; a text that is none is
    // logged and asked about.
    const int s = Series(QStringLiteral("Ranges"), {{"PressureUnit", 3}});
    Disc(s);
    Range(s, 1, 1, QStringLiteral("P5/10;p>2;p<=6;S>25"));
    Range(s, 1, 2, QStringLiteral("R2/2;p>20"));
    Range(s, 1, 1, QStringLiteral("X5"), true);
    Range(s, 2, 1, QStringLiteral("R10"), true);
    // No keeps the conversion running after X5, so tolerance 2 is still stored.
    Boxes.Answers = {mrNo};
    Convert(QStringLiteral("Ranges"));
    TDataModuleRuptureDiscsDB& db = *Db.DB;
    const QString failed = QStringLiteral(
        "Fehler beim Anlegen der Bersttoleranzen zur Baureihe Ranges: \"X5\" konnte nicht in "
        "eine Bersttoleranz uebersetzt werden.");
    EXPECT_TRUE(Logged(failed));
    ASSERT_EQ(Boxes.Texts.size(), 1);
    EXPECT_TRUE(Boxes.Texts[0].startsWith(failed + u'\n'));
    const auto tolerances = RowsWhere(db.RDBurstTolerance, "SeriesID", 1);
    ASSERT_EQ(tolerances.size(), 1u);
    EXPECT_EQ(tolerances[0].at("ToleranceNo").toInt(), 2);
    EXPECT_DOUBLE_EQ(tolerances[0].at("Tolerance").toDouble(), 10);
    EXPECT_TRUE(tolerances[0].at("ProcTolerance").toBool());
    std::map<int, TNamed> ranges;
    for (const TNamed& r : RowsWhere(db.RDDesignRange, "SeriesID", 1))
        ranges[r.at("ConditionNo").toInt()] = r;
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_DOUBLE_EQ(ranges[1].at("PlusRange").toDouble(), 5);
    EXPECT_DOUBLE_EQ(ranges[1].at("MinusRange").toDouble(), 10);
    EXPECT_DOUBLE_EQ(ranges[1].at("SMin").toDouble(), 25);
    EXPECT_TRUE(ranges[1].at("EpMax").toBool());
    EXPECT_TRUE(ranges[2].at("ProcRange").toBool());
    EXPECT_DOUBLE_EQ(ranges[2].at("pMin").toDouble(), 20);
    EXPECT_NE(ranges[1].at("DesignRangeID"), ranges[2].at("DesignRangeID"));
}

TEST_F(RDConversion, AnUnknownSizeIsAskedForOnceForItsConfigurations) {
    const int s = Series(QStringLiteral("Sizes"));
    Disc(s, {{"Size", 65.0}});
    Disc(s, {{"Size", 65.0}, {"Material", "Nickel"}});
    // Cancel: the size is missing.
    std::vector<double> proposed;
    // Returning false plays the user who cancels the dialog.
    TDataModuleRuptureDiscsXls::SetDNDialogHook([&](TFormRDNewDN& D) {
        proposed.push_back(double(D.DNValue()));
        return false;
    });
    // Yes aborts the conversion, so the second configuration isn't reached and the dialog appears
    // once, with 65.
    Boxes.Answers = {mrYes};
    Convert(QStringLiteral("Sizes"));
    EXPECT_EQ(proposed, std::vector<double>{65});
    EXPECT_TRUE(Module.Canceled());
    EXPECT_TRUE(Logged(QStringLiteral("Fehler: \"Nennweite 65 ist nicht in der Datenbank "
                                      "vorhanden\" bei Berstscheibe Nr. 1.")));
    EXPECT_TRUE(RowsWhere(Db.DB->RDRuptureDiscs, "SeriesID", 1).empty());

    // An inch size of a DIN + ANSI series is found by its ANSI value.
    const int ansi = Series(QStringLiteral("Ansi"), {{"StandardID", 3}, {"SizeUnit", 2}});
    Disc(ansi, {{"Size", 1.0}});
    // A new size entered in the dialog, differing from the imported one,
    // is given to the further configurations of that size.
    Disc(ansi, {{"Size", 2.5}});
    Disc(ansi, {{"Size", 2.5}, {"Material", "Nickel"}});
    int asked = 0;
    TDataModuleRuptureDiscsXls::SetDNDialogHook([&](TFormRDNewDN& D) {
        ++asked;
        // The dialog comes up with the imported size filled in; the test then enters 2.4 in its
        // place.
        EXPECT_NEAR(double(D.ANSIOrigDNValue()), 2.5, 1E-9);
        D.SetDNText(QStringLiteral("DN 60"));
        D.SetDNValue(60);
        D.SetANSIDNText(QStringLiteral("2.4\""));
        D.SetANSIDNValue(2.4);
        D.ButtonNewClick();
        return true;
    });
    Convert(QStringLiteral("Ansi"));
    EXPECT_EQ(asked, 1);
    std::map<double, TNamed> discs;
    // ID 1 went to the canceled series before this one.
    for (const TNamed& d : RowsWhere(Db.DB->RDRuptureDiscs, "SeriesID", 2))
        discs[d.at("DNOrigValue").toDouble()] = d;
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_EQ(discs[1.0].at("DNID").toInt(), 6);
    EXPECT_DOUBLE_EQ(discs[1.0].at("DNValue").toDouble(), 25);
    EXPECT_EQ(discs[2.4].at("DNID").toInt(), 7);
    EXPECT_DOUBLE_EQ(discs[2.4].at("DNValue").toDouble(), 60);
    EXPECT_EQ(RowsWhere(Db.DB->RDMatCross, "RDID", discs[2.4].at("RDID")).size(), 2u);
    // The import rows themselves were changed from 2.5 to 2.4, so the nickel row finds the new
    // size without a second dialog.
    EXPECT_EQ(RowsWhere(Module.DAFRDRuptureDisc, "Size", 2.4).size(), 2u);
}

TEST_F(RDConversion, ASeriesThatCannotBeWrittenTakesBackItsManufacturer) {
    // NEWCO isn't among the seeded manufacturers, so the conversion has to create it before the
    // series fails.
    const int s = Series(QStringLiteral("Undone"), {{"Manufacturer", "NEWCO"}});
    Disc(s);
    const QStringList before = Snapshot();
    TDataModuleRuptureDiscsDB& db = *Db.DB;
    db.RDSeries->BeforePost = [](TDataSet&) { throw EDatabaseError(QStringLiteral("locked")); };
    // Clears the throwing handler even if the test body is left by an exception.
    const auto restore = qScopeGuard([&] { db.RDSeries->BeforePost = nullptr; });
    EXPECT_THROW(Module.DAFSeriesToDB(QStringLiteral("NEWCO"), QStringLiteral("Undone"), true),
                 EConversion);
    db.RDSeries->BeforePost = nullptr;
    // The snapshot includes the manufacturer table, so a NEWCO row left behind would show.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(
        Logged(QStringLiteral("Das Anlegen der Baureihe Undone ist fehlgeschlagen: locked")));
}

// Adds a series that already exists under the caption Old, with three discs that differ in origin
// and date. Flag K marks a maker's disc and U a user's disc, which together with Modified decides
// which side wins in a merge.
class RDConversionMerge : public RDConversion {
protected:
    void SetUp() override {
        RDConversion::SetUp();
        Db.Size(7, "DN 80", 80);
        Db.Size(8, "DN 100", 100);
        Db.Series(4, 3, "Old", {{"StandardID", 1}, {"SizeUnit", 1}});
        // 50: maker disc of 2024 with stainless steel; 80: user disc;
        // 100: maker disc of 2026.
        OldDisc(10, 5, 50, "K", QDate(2024, 1, 1));
        Db.DiscMaterial(100, 10, 4, 1, 3, 5, 200);
        OldDisc(11, 7, 80, "U", QDate(2024, 1, 1));
        Db.DiscMaterial(101, 11, 4, 1, 3, 5, 200);
        OldDisc(12, 8, 100, "K", QDate(2026, 1, 1));
        Db.DiscMaterial(102, 12, 4, 1, 3, 5, 200);
        // Needed again, because the rows above were added after the base class had emptied the
        // logs.
        for (TClientDataSet* t : Tables())
            t->MergeChangeLog();
    }
    // Sets no tMax, so a temperature found on a merged disc comes from its configurations.
    void OldDisc(int Id, int Size, double Value, const char* Flag, const QDate& Modified) {
        Add(Db.DB->RDRuptureDiscs, {{"RDID", Id},
                                    {"SeriesID", 4},
                                    {"DNID", Size},
                                    {"DNValue", Value},
                                    {"DNOrigValue", Value},
                                    {"Type", "Forward"},
                                    {"pMin", 3.0},
                                    {"pMax", 5.0},
                                    {"Flag", Flag},
                                    {"Modified", Modified}});
    }
};

TEST_F(RDConversionMerge, DiscsOfTheSameCaptionAreMergedByOriginAndDate) {
    // The caption differs from Old in case alone and still means the same series.
    const int s = Series(QStringLiteral("old"));
    // 50: maker, newer, nickel: replaces disc 10 and takes its stainless steel.
    Disc(s, {{"Size", 50.0}, {"Material", "Nickel"}, {"pMin", 1.0}, {"pMax", 4.0},
             {"Modified", QDate(2025, 1, 1)}});
    // 80: maker over the user's disc: replaces it.
    Disc(s, {{"Size", 80.0}, {"Material", "Nickel"}, {"Modified", QDate(2020, 1, 1)}});
    // 100: maker, older: disc 12 stays and takes the nickel; its stainless
    // steel configuration is dropped.
    Disc(s, {{"Size", 100.0}, {"Material", "Nickel"}, {"pMax", 9.0},
             {"Modified", QDate(2025, 1, 1)}});
    Disc(s, {{"Size", 100.0}, {"Material", "Stainless"}, {"Modified", QDate(2025, 1, 1)}});
    Module.SetMergeModus(true);
    Convert(QStringLiteral("old"));
    TDataModuleRuptureDiscsDB& db = *Db.DB;
    const auto series = RowsWhere(db.RDSeries, "ManufacturerID", 3);
    ASSERT_EQ(series.size(), 1u);
    EXPECT_EQ(series[0].at("SeriesID").toInt(), 4);
    std::map<double, TNamed> discs;
    for (const TNamed& d : RowsWhere(db.RDRuptureDiscs, "SeriesID", 4))
        discs[d.at("DNValue").toDouble()] = d;
    ASSERT_EQ(discs.size(), 3u);
    // 12 was the highest seeded ID, so a greater one proves a new disc in place of the old, while
    // 12 itself shows a disc that stayed.
    EXPECT_GT(discs[50].at("RDID").toInt(), 12);
    EXPECT_GT(discs[80].at("RDID").toInt(), 12);
    EXPECT_EQ(discs[100].at("RDID").toInt(), 12);
    // Envelopes widened by what moved in.
    EXPECT_DOUBLE_EQ(discs[50].at("pMin").toDouble(), 1);
    // Nickel brings 1 to 4 bar and the moved stainless steel 3 to 5 bar, together 1 to 5.
    EXPECT_DOUBLE_EQ(discs[50].at("pMax").toDouble(), 5);
    EXPECT_DOUBLE_EQ(discs[50].at("tMax").toDouble(), 200);
    // Disc 12 had 3 to 5 bar; the imported nickel reaches 9 and raises the upper limit.
    EXPECT_DOUBLE_EQ(discs[100].at("pMax").toDouble(), 9);
    // The user's configuration made the replacing disc a user disc.
    EXPECT_EQ(discs[80].at("Flag").toString(), QStringLiteral("U"));
    EXPECT_EQ(discs[50].at("Flag").toString(), QStringLiteral("F"));
    EXPECT_EQ(RowsWhere(db.RDMatCross, "RDID", discs[50].at("RDID")).size(), 2u);
    EXPECT_EQ(RowsWhere(db.RDMatCross, "RDID", discs[80].at("RDID")).size(), 2u);
    EXPECT_EQ(RowsWhere(db.RDMatCross, "RDID", 12).size(), 2u);
    // Three old and four imported configurations, less the dropped stainless steel of size 100.
    EXPECT_EQ(RowsWhere(db.RDMatCross, "SeriesID", 4).size(), 6u);
    for (int id : {10, 11})
        EXPECT_TRUE(RowsWhere(db.RDRuptureDiscs, "RDID", id).empty());
    // The import is first written as a series of its own, here 5, and then moved into series 4.
    // Nothing of it may remain.
    EXPECT_TRUE(RowsWhere(db.RDRuptureDiscs, "SeriesID", 5).empty());
    EXPECT_TRUE(RowsWhere(db.RDMatCross, "SeriesID", 5).empty());
    EXPECT_TRUE(RowsWhere(db.RDSeries, "SeriesID", 5).empty());
    // The message counts what was imported, so the stainless steel dropped in the merge is still
    // among the 4.
    EXPECT_TRUE(Logged(QStringLiteral("3 Berstscheiben mit 4 von 4 Konfigurationen wurden uebernommen")));
}

TEST_F(RDConversionMerge, ASizeCategoryChangeAndAnEmptyCaption) {
    // The existing series of free sizes in inches; the import's in mm.
    Db.Series(9, 3, "Free", {{"StandardID", 4}, {"SizeUnit", 2}});
    Add(Db.DB->RDRuptureDiscs, {{"RDID", 20},
                                {"SeriesID", 9},
                                {"DNValue", 50.8},
                                {"DNOrigValue", 2.0},
                                {"Type", "Forward"},
                                {"Flag", "K"},
                                {"Modified", QDate(2024, 1, 1)}});
    Db.DiscMaterial(200, 20, 9, 1, 3, 5, 200);
    // The size unit differs from that of the existing series, so sizes must be compared after
    // conversion: 50.8 mm / 25.4 = 2 inches.
    const int s = Series(QStringLiteral("Free"), {{"StandardID", 4}, {"SizeUnit", 1}});
    Disc(s, {{"Size", 50.8}, {"Material", "Nickel"}, {"Modified", QDate(2025, 1, 1)}});
    Disc(s, {{"Size", 76.2}, {"Material", "Nickel"}});
    Module.SetMergeModus(true);
    Convert(QStringLiteral("Free"));
    TDataModuleRuptureDiscsDB& db = *Db.DB;
    // Keyed by the size in the unit of the existing series, rounded to three places, because 76.2
    // / 25.4 need not come out as exactly 3.0 and the map is searched for equal keys.
    std::map<double, TNamed> discs;
    for (const TNamed& d : RowsWhere(db.RDRuptureDiscs, "SeriesID", 9))
        discs[std::round(d.at("DNOrigValue").toDouble() * 1000) / 1000] = d;
    ASSERT_EQ(discs.size(), 2u);
    // 50.8 mm is the existing 2": the newer maker disc replaces it.
    EXPECT_NE(discs[2.0].at("RDID").toInt(), 20);
    EXPECT_EQ(RowsWhere(db.RDMatCross, "RDID", discs[2.0].at("RDID")).size(), 2u);
    EXPECT_EQ(discs.count(3.0), 1u);

    // A disc whose caption is empty is dropped: an ANSI size row without
    // its ANSI name and no type.
    Add(db.RDDNTable, {{"NominalDiameterID", 9},
                       {"StandardID", 2},
                       {"DNName", "DN 150"},
                       {"DNValue", 150.0},
                       {"ANSIDNValue", 152.4},
                       {"ANSIOrigDNValue", 6.0}});
    Db.Series(10, 3, "Ansi", {{"StandardID", 2}, {"SizeUnit", 2}});
    const int a = Series(QStringLiteral("Ansi"), {{"StandardID", 2}, {"SizeUnit", 2}});
    Disc(a, {{"Size", 6.0}, {"Type", ""}});
    // This disc has a type and a size with an ANSI name, so it passes beside the dropped one. Its
    // size row 6 belongs to StandardID 3, which a series of StandardID 2 may use too.
    Disc(a, {{"Size", 1.0}});
    Convert(QStringLiteral("Ansi"));
    const auto ansi = RowsWhere(db.RDRuptureDiscs, "SeriesID", 10);
    ASSERT_EQ(ansi.size(), 1u);
    EXPECT_EQ(ansi[0].at("DNID").toInt(), 6);
    EXPECT_EQ(RowsWhere(db.RDMatCross, "SeriesID", 10).size(), 1u);
}

TEST_F(RDConversionMerge, AFailingMergeStepFailsTheSeriesAndKeepsTheDatabase) {
    const int s = Series(QStringLiteral("Old"));
    // Size 80 meets an existing disc and size 25 has none in the series, so the merge has both
    // kinds before it when the failure comes.
    Disc(s, {{"Size", 80.0}, {"Material", "Nickel"}});
    Disc(s, {{"Size", 25.0}, {"Material", "Nickel"}});
    Range(s, 1, 1, QStringLiteral("P5/10"));
    const QStringList before = Snapshot();
    TDataModuleRuptureDiscsDB& db = *Db.DB;
    // Moving a disc into the existing series fails.
    db.RDRuptureDiscs->BeforePost = [](TDataSet& D) {
        // Series 4 alone is blocked. Writing the import as its own series succeeds, and the
        // failure comes when that has already left rows to take back.
        if (D.FieldByName(QStringLiteral("SeriesID"))->AsInteger() == 4)
            throw EDatabaseError(QStringLiteral("locked"));
    };
    const auto restore = qScopeGuard([&] { db.RDRuptureDiscs->BeforePost = nullptr; });
    Module.SetMergeModus(true);
    // A catch block instead of EXPECT_THROW, because the message is checked as well.
    try {
        Convert(QStringLiteral("Old"));
        ADD_FAILURE() << "no EConversion";
    } catch (const EConversion& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Das Anlegen der Baureihe Old ist fehlgeschlagen: locked"));
    }
    db.RDRuptureDiscs->BeforePost = nullptr;
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(RowsWhere(db.RDSeries, "SeriesName", "Old").size(), 1u);
    EXPECT_TRUE(Logged(QStringLiteral("Das Anlegen der Baureihe Old ist fehlgeschlagen: locked")));
}

// A merge that no one watches: whatever would stop for a question or a
// dialog fails the series instead, and the series is taken back.
TEST_F(RDConversion, UnattendedWhatWouldAskFailsTheSeriesWithoutAQuestion) {
    // The hooks would accept the dialog and just count, so a call shows up as a number and not as
    // a failure of its own.
    int dialogs = 0;
    TDataModuleRuptureDiscsXls::SetDNDialogHook([&](TFormRDNewDN&) { return ++dialogs, true; });
    TDataModuleRuptureDiscsXls::SetMaterialDialogHook(
        [&](TFormRDNewMat&) { return ++dialogs, true; });
    Module.SetUnattended(true);
    // Each series has a good disc and one entry that would normally raise a question. The empty
    // Disc of the third case repeats the good disc exactly.
    const struct {
        const char* Series;
        TNamed Disc;
        const char* Tolerance;
    } cases[] = {
        {"Unknown size", {{"Size", 65.0}}, "R10"},
        {"Unknown material", {{"Material", "Bronze"}}, "R10"},
        // The same size, type and material twice.
        {"Failing disc", {}, "R10"},
        {"Failing tolerance", {{"Type", "Reverse"}}, "X5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Series);
        const int s = Series(QLatin1String(c.Series));
        Disc(s);
        Disc(s, c.Disc);
        Range(s, 1, 1, QLatin1String(c.Tolerance), true);
        // Taken anew for each case, after the series before has been taken back.
        const QStringList before = Snapshot();
        EXPECT_THROW(Convert(QLatin1String(c.Series)), EConversion);
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(dialogs, 0);
    // No message box was shown either; the caller learns of the failures through EConversion.
    EXPECT_TRUE(Boxes.Texts.isEmpty()) << Boxes.Texts.join(" / ").toStdString();
}

} // namespace

} // namespace RDConversionTest
