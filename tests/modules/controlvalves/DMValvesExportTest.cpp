// Converting series of the valve database into the exchange tables, and
// saving the exchange folder.
#include "modules/controlvalves/DMValves.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "tests/modules/controlvalves/DMValvesTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace BasicDecl;
using namespace DMValvesTestSupport;

namespace {

// Factor between the stored flow coefficients and the columns of a Cv series: a stored Cvs of 10
// is expected as 10 × 1.15609922074612 = 11.5609922074612.
constexpr double cCv = 1.15609922074612;

// Holds a valve database with three series and five valves, and the module that converts it. A
// test may add rows or change settings first, then calls Export and reads the exchange tables, the
// log, the message boxes and the progress window. The expected counts and values in the tests
// depend on the rows of SetUp, so a row added there changes them in several tests.
class DMValvesExport : public ::testing::Test {
protected:
    void SetUp() override {
        Module.SetLogStringList(&Log);
        TDataModuleVDB& db = *Db.DB;
        db.SetImportPath(QStringLiteral("/data/vdb/"));
        Db.Manufacturer(1, "Maker");
        Db.Series({{"SeriesID", 10},
                   {"StandardId", 1},
                   {"ValveTypeId", 1},
                   {"ManufacturerID", 1},
                   {"SeriesName", "Din-S"},
                   {"rw", 0.25},
                   {"ValveTypeDetails", 12}});
        // KvOrCv and FlowDirection are set here and left out of Din-S. One series so proves that
        // stored values pass through, the other that empty ones get defaults.
        Db.Series({{"SeriesID", 20},
                   {"StandardId", 2},
                   {"ValveTypeId", 1},
                   {"ManufacturerID", 1},
                   {"SeriesName", "Ansi-S"},
                   {"KvOrCv", 2},
                   {"FlowDirection", 1}});
        // Kept out of exports by its negative manufacturer.
        Db.Series({{"SeriesID", 30},
                   {"StandardId", 1},
                   {"ValveTypeId", 1},
                   {"ManufacturerID", -7},
                   {"SeriesName", "Hidden"}});
        // The row carries a DIN and an ANSI name. Valve 3 refers to it from a series with
        // StandardId 1, so "DN 80" is the name expected in the exchange table, not 3".
        AddRow(*db.FOVDNTable, {{"NominalDiameterId", 5},
                                {"StandardId", 1},
                                {"DNName", "DN 80"},
                                {"DNValue", 80},
                                {"ANSIDNName", "3\""},
                                {"ANSIDNValue", 76.2}});
        // Valve 3 reaches class 3 through PressureClassId and valve 5 reaches class 4 through
        // ANSIclassID. The first name is expected in the "PN" column, the second in "Class".
        AddRow(*db.FOVPNTable, {{"PressureClassID", 3}, {"PNName", "PN 40"}});
        AddRow(*db.FOVPNTable, {{"PressureClassID", 4}, {"PNName", "Class 300"}});
        // The arguments are the identifier, the start and end of the curve, and the coefficients
        // from the constant term upwards: {0, 1} is 0 + 1·x. With y = x, each exported sample
        // equals the position at which it was taken.
        Db.Curve(101, 0.1, 1, {0, 1});  // characteristic y = x
        Db.Curve(102, 0.1, 1, {0, 1});  // xFz
        Db.Curve(103, 0.25, 1, {0, 1}); // gas sound
        Db.Curve(104, 0.1, 1, {0, 1});  // Fd
        // The last argument makes the curve logarithmic. No valve of SetUp uses it;
        // CoefficientsInsteadOfSamples adds one that does.
        Db.Curve(105, 0, 1, {-1, 1}, true);
        // A negative Characteristic is the code of a built-in one, so -2 becomes CharacteristicId
        // 2, while a positive number refers to a stored curve. Flag "F" keeps this valve out of
        // the automatic export.
        Db.Valve({{"VALVEID", 1},
                  {"SeriesID", 10},
                  {"Characteristic", -2},
                  {"DNValue", 50},
                  {"KVS", 40},
                  {"Flag", "F"}});
        // With a DNValue of 0 and no NominalDiameterId there is no size to take, which gives the
        // "DN 0" case. All four curve columns point to stored curves.
        Db.Valve({{"VALVEID", 2},
                  {"SeriesID", 10},
                  {"Characteristic", 101},
                  {"ZYCurve", 102},
                  {"GasSoundCurve", 103},
                  {"FDCurve", 104},
                  {"DNValue", 0},
                  {"KVS", 10},
                  {"Flag", "U"}});
        // The negative GasSoundCurve marks a low-noise design for gas, so g1Value and g2Value are
        // exported. LiqSoundCurve is 0, so f1Value must stay behind although it is filled.
        Db.Valve({{"VALVEID", 3},
                  {"SeriesID", 10},
                  {"GasSoundCurve", -3},
                  {"g1Value", 1.5},
                  {"g2Value", 2.5},
                  {"LiqSoundCurve", 0},
                  {"f1Value", 7.0},
                  {"NominalDiameterId", 5},
                  {"PressureClassId", 3},
                  {"DNValue", 80},
                  {"Flag", "U"}});
        // Flag is not set, so the automatic export skips this valve, the only one of Ansi-S. Ref1
        // is there for the check of SetParKelvo.
        Db.Valve({{"VALVEID", 5},
                  {"SeriesID", 20},
                  {"DNValue", 50},
                  {"Cvs", 10},
                  {"kv100m", 8},
                  {"Cn", 2},
                  {"Ref1", "R1"},
                  {"ANSIclassID", 4},
                  {"Characteristic", -1}});
        Db.Valve({{"VALVEID", 6}, {"SeriesID", 30}, {"DNValue", 25}});
        // This row and the material below belong to series 10. They must arrive under the SeriesID
        // that Din-S gets in the exchange tables.
        AddRow(*db.FOVSoundLevelSeries,
               {{"SLCID", 4}, {"SeriesID", 10}, {"StateID", 2}, {"x", 0.5}, {"dL50", -2}});
        AddRow(*db.FOVMatCross, {{"MCID", 1},
                                 {"SeriesID", 10},
                                 {"MatNo", "1.0619"},
                                 {"MatName", "GP240GH"},
                                 {"tMin", -10},
                                 {"tMax", 400}});
    }

    // Returns false when the user cancels, in the progress window or in the overwrite question.
    // Automatic restricts the export to valves flagged "U" and shows the progress window without
    // its cancel button.
    bool Export(bool Automatic = false) {
        return Module.ImportValveSeriesFromDB(Db.DB.get(), Automatic);
    }
    // The exchange row of the valve whose "Kvs" or "DN" tells it apart.
    TClientDataSet* ValveWith(const char* Field, const QVariant& Value) {
        // The table itself is returned with its cursor on the row found, so the next call moves
        // the cursor under an earlier result too. Read the fields before looking up another valve.
        // A missing row is recorded as a failure, but the test runs on.
        TClientDataSet* v = Module.ClientDataSetValves;
        EXPECT_TRUE(v->Locate(QString::fromLatin1(Field), Value)) << Field;
        return v;
    }
    // Works as ValveWith does, on the series table: the result is valid until the next lookup
    // there.
    TClientDataSet* SeriesNamed(const QString& Caption) {
        TClientDataSet* s = Module.ClientDataSetSeries;
        EXPECT_TRUE(s->Locate("Caption", Caption)) << Caption.toStdString();
        return s;
    }
    // Goes from the caption to the exchange SeriesID and counts the valve rows carrying it. A
    // result of 0 without a failure therefore means that the series row exists but has no valves.
    // The valve cursor is left at the end of the table.
    int ValvesOf(const QString& Caption) {
        const int id = SeriesNamed(Caption)->FieldByName("SeriesID")->AsInteger();
        int n = 0;
        TClientDataSet* v = Module.ClientDataSetValves;
        for (v->First(); !v->Eof(); v->Next())
            n += v->FieldByName("SeriesID")->AsInteger() == id;
        return n;
    }

    TValveDB Db;
    TDataModuleValves Module;
    QStringList Log;
    // Texts and Buttons collect what the message boxes showed; Answers are handed out in order,
    // one for each box.
    TBoxAnswers Boxes;
    TProgressProbe Progress;
};

// For filled columns. Where a column has to be empty, the tests ask IsNull, as a number alone
// would not show the difference from a stored 0.
double At(TClientDataSet* T, const QString& Field) {
    return T->FieldByName(Field)->AsFloat();
}

} // namespace

TEST_F(DMValvesExport, SeriesComeWithTheirValvesSoundLevelsAndMaterials) {
    // The filter text excludes Ansi-S but is switched off. The export has to take that series all
    // the same and afterwards restore both the text and the switch.
    Db.DB->FOVSeries->SetFilter("SeriesID<>20");
    Db.DB->FOVSeries->SetFiltered(false);

    ASSERT_TRUE(Export());

    // Din-S and Ansi-S; the third series has the negative manufacturer.
    EXPECT_EQ(Module.ClientDataSetSeries->RecordCount(), 2);
    TClientDataSet* s = SeriesNamed("Din-S");
    EXPECT_EQ(s->FieldByName("ManufacturerName")->AsString(), "Maker");
    EXPECT_EQ(s->FieldByName("KVorCV")->AsInteger(), 1);        // empty in the database
    EXPECT_EQ(s->FieldByName("FlowDirection")->AsInteger(), 3); // empty in the database
    // 1 goes with sampled characteristics; with SetExpCharCoeffs(true) the same series gets 3.
    EXPECT_EQ(s->FieldByName("Dependency")->AsInteger(), 1);
    EXPECT_EQ(s->FieldByName("TrimType")->AsInteger(), 12);
    EXPECT_DOUBLE_EQ(At(s, "rw"), 0.25);
    // Kept in a variable because the next SeriesNamed moves the cursor of the same table.
    const int din = s->FieldByName("SeriesID")->AsInteger();
    s = SeriesNamed("Ansi-S");
    EXPECT_EQ(s->FieldByName("KVorCV")->AsInteger(), 2);
    EXPECT_EQ(s->FieldByName("FlowDirection")->AsInteger(), 1);
    EXPECT_NE(s->FieldByName("SeriesID")->AsInteger(), din);

    EXPECT_EQ(ValvesOf("Din-S"), 3);
    EXPECT_EQ(ValvesOf("Ansi-S"), 1);
    // Three valves of Din-S and one of Ansi-S. Valve 6 stays out together with its series.
    EXPECT_EQ(Module.ClientDataSetValves->RecordCount(), 4);
    ASSERT_EQ(Module.ClientDataSetMaterials->RecordCount(), 1);
    Module.ClientDataSetMaterials->First();
    EXPECT_EQ(Module.ClientDataSetMaterials->FieldByName("SeriesID")->AsInteger(), din);
    EXPECT_EQ(Module.ClientDataSetMaterials->FieldByName("Material")->AsString(), "GP240GH");
    EXPECT_DOUBLE_EQ(At(Module.ClientDataSetMaterials, "tMax"), 400);
    ASSERT_EQ(Module.ClientDataSetSLC->RecordCount(), 1);
    Module.ClientDataSetSLC->First();
    EXPECT_EQ(Module.ClientDataSetSLC->FieldByName("SeriesID")->AsInteger(), din);
    EXPECT_EQ(Module.ClientDataSetSLC->FieldByName("SLCID")->AsInteger(), 4);
    EXPECT_DOUBLE_EQ(At(Module.ClientDataSetSLC, "dL(50%)"), -2);

    // The hidden series is shown again; the caller's filter is back.
    TClientDataSet* dbSeries = Db.DB->FOVSeries;
    EXPECT_EQ(dbSeries->Filter(), "SeriesID<>20");
    EXPECT_FALSE(dbSeries->Filtered());
    ASSERT_TRUE(dbSeries->Locate("SeriesID", 30));
    // The export turns -7 into 7, so the mark holds for one export only and the next one includes
    // the series.
    EXPECT_EQ(dbSeries->FieldByName("ManufacturerID")->AsInteger(), 7);

    // Stops the test here if the log is too short for the fixed indexes below.
    ASSERT_GE(Log.size(), 8);
    EXPECT_TRUE(Log[0].startsWith("------------- Import vom ")) << Log[0].toStdString();
    EXPECT_TRUE(Log[0].endsWith(" -------------"));
    EXPECT_EQ(Log[1], "");
    EXPECT_EQ(Log[2], "DB aus Ordner: /data/vdb/");
    EXPECT_EQ(Log[3], "");
    EXPECT_EQ(Log[4], "Einlesen der Ventilbaureihe \"Maker: Din-S\" ...");
    EXPECT_TRUE(Log.contains(rsNumReadV(3)));
    // The end message is followed by an empty line, so it stands last but one.
    EXPECT_EQ(Log[Log.size() - 2], rsEndImport());
    EXPECT_EQ(Log.last(), "");
    EXPECT_EQ(Progress.Title, rsSaveInModDB());
    EXPECT_EQ(Progress.CancelButton, 1);
    EXPECT_TRUE(Progress.Shown);
    EXPECT_TRUE(Progress.Closed);
}

TEST_F(DMValvesExport, CharacteristicsAndCurvesBecomeColumns) {
    ASSERT_TRUE(Export());
    // A built-in characteristic is passed on by its number alone, so the sample columns and
    // DeadAngle stay empty.
    TClientDataSet* v = ValveWith("Kvs", 40); // built-in characteristic
    EXPECT_EQ(v->FieldByName("CharacteristicId")->AsInteger(), 2);
    for (int p = 0; p <= 90; p += 10)
        EXPECT_TRUE(v->FieldByName(QStringLiteral("Cv/Cv100(%1%)").arg(p))->IsNull()) << p;
    EXPECT_TRUE(v->FieldByName("DeadAngle")->IsNull());

    v = ValveWith("Kvs", 10); // stored curves
    EXPECT_EQ(v->FieldByName("CharacteristicId")->AsInteger(), 0);
    // The dead angle is the start of curve 101. The curve runs up to 1, and for that end no
    // MaxAngle is written.
    EXPECT_DOUBLE_EQ(At(v, "DeadAngle"), 0.1);
    EXPECT_TRUE(v->FieldByName("MaxAngle")->IsNull());
    // The percentages divide the curve's own range: from 0.1 to 1 one step is 0.09, so the 50%
    // column holds 0.1 + 5 × 0.09 = 0.55 and not 0.5.
    for (int i = 0; i < 10; ++i) // ten columns from 0.1, no column at the end
        EXPECT_NEAR(At(v, QStringLiteral("Cv/Cv100(%1%)").arg(i * 10)), 0.1 + 0.09 * i, 1e-12) << i;
    for (int i = 0; i <= 10; ++i) // eleven points up to 1
        EXPECT_NEAR(At(v, QStringLiteral("XFz(%1%)").arg(i * 10)), 0.1 + 0.09 * i, 1e-12) << i;
    EXPECT_DOUBLE_EQ(At(v, "XfzMin"), 0.1);
    // Taken at the position 0.75 itself, not at 75% of the curve's range, which would give 0.1 +
    // 0.75 × 0.9 = 0.775.
    EXPECT_DOUBLE_EQ(At(v, "XFz75"), 0.75); // empty, from the curve
    EXPECT_DOUBLE_EQ(At(v, "Fd100"), 1);
    EXPECT_NEAR(At(v, "Fd(100%)"), 1, 1e-12);
    // Gas sound from 0 to tmax, nothing below the curve's start at 0.25.
    EXPECT_TRUE(v->FieldByName("DLaGas(0%)")->IsNull());
    EXPECT_TRUE(v->FieldByName("DLaGas(10%)")->IsNull());
    // Here the columns divide 0 to 1 and not the range of the curve, so 70% holds 0.7.
    for (int i = 2; i <= 10; ++i)
        EXPECT_NEAR(At(v, QStringLiteral("DLaGas(%1%)").arg(i * 10)), i / 10.0, 1e-12) << i;
    // A positive GasSoundCurve is a reference to a curve and does not mark a low-noise design.
    EXPECT_EQ(v->FieldByName("LowNoiseGas")->AsInteger(), 0);
}

TEST_F(DMValvesExport, CoefficientsInsteadOfSamples) {
    // Refers to the logarithmic curve 105. Its KVS of 160 occurs once, so ValveWith can find the
    // row by it.
    Db.Valve({{"VALVEID", 7},
              {"SeriesID", 10},
              {"Characteristic", 105},
              {"DNValue", 100},
              {"KVS", 160}});
    Module.SetExpCharCoeffs(true);
    ASSERT_TRUE(Export());
    EXPECT_EQ(SeriesNamed("Din-S")->FieldByName("Dependency")->AsInteger(), 3);
    TClientDataSet* v = ValveWith("Kvs", 10);
    // The sample columns now carry the coefficients in ascending order: {0, 1} puts 0 into the 0%
    // column, 1 into the 10% column and 0 into the rest.
    EXPECT_DOUBLE_EQ(At(v, "Cv/Cv100(0%)"), 0);
    EXPECT_DOUBLE_EQ(At(v, "Cv/Cv100(10%)"), 1);
    for (int p = 20; p <= 90; p += 10)
        EXPECT_DOUBLE_EQ(At(v, QStringLiteral("Cv/Cv100(%1%)").arg(p)), 0);
    EXPECT_EQ(v->FieldByName("CharacteristicId")->AsInteger(), 0);
    v = ValveWith("Kvs", 160); // logarithmic curve
    // CharacteristicId tells the two kinds of coefficients apart: 0 for the plain polynomial, -1
    // for the logarithmic curve. The 0% column holds the constant term of {-1, 1}.
    EXPECT_EQ(v->FieldByName("CharacteristicId")->AsInteger(), -1);
    EXPECT_DOUBLE_EQ(At(v, "Cv/Cv100(0%)"), -1);
}

TEST_F(DMValvesExport, SizesClassesFlowCoefficientsAndNoise) {
    ASSERT_TRUE(Export());
    // Field and Key find the valve; DN is the size text expected in its row.
    struct TCase {
        const char* Field;
        QVariant Key;
        const char* DN;
    };
    const TCase sizes[] = {
        {"Kvs", 40, "50"},           // DIN without size row: the stored DNValue
        {"Kvs", 10, "DN 0"},         // no size at all
        {"PN", "PN 40", "DN 80"},    // the size row's DIN name
        {"Class", "Class 300", "2"}, // ANSI without size row: DNValue ÷ 25
    };
    for (const TCase& c : sizes)
        EXPECT_EQ(ValveWith(c.Field, c.Key)->FieldByName("DN")->AsString(), c.DN) << c.DN;

    TClientDataSet* v = ValveWith("Class", "Class 300"); // Cv series
    // The three stored coefficients 10, 8 and 2 are converted by the same factor, to about 11.56,
    // 9.25 and 2.31. For a Cv series Kv100 stays empty; the Kv valve further down shows the
    // reverse.
    EXPECT_NEAR(At(v, "Cvs"), 10 * cCv, 1e-12);
    EXPECT_NEAR(At(v, "Cv100"), 8 * cCv, 1e-12);
    EXPECT_NEAR(At(v, "Cn"), 2 * cCv, 1e-12);
    EXPECT_TRUE(v->FieldByName("Kv100")->IsNull());
    EXPECT_TRUE(v->FieldByName("Ref1")->IsNull()); // maker mode only
    EXPECT_EQ(v->FieldByName("CharacteristicId")->AsInteger(), 1);

    v = ValveWith("PN", "PN 40");
    // GasSoundCurve is -3 for this valve, which sets the mark and lets G1 and G2 through.
    EXPECT_EQ(v->FieldByName("LowNoiseGas")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(At(v, "G1"), 1.5);
    EXPECT_DOUBLE_EQ(At(v, "G2"), 2.5);
    EXPECT_EQ(v->FieldByName("LowNoiseLiq")->AsInteger(), 0);
    EXPECT_TRUE(v->FieldByName("F1")->IsNull()); // not for a standard design
    EXPECT_EQ(v->FieldByName("Flag")->AsString(), "U");
    EXPECT_TRUE(v->FieldByName("Cvs")->IsNull());
    EXPECT_TRUE(v->FieldByName("Cv100")->IsNull());

    // With the tables emptied, the second export finds no series to overwrite and asks nothing.
    // The parameter has to be set before Export, since Ref1 is filled or left empty while the rows
    // are written.
    Module.EmptyDAF();
    Module.SetParKelvo(true);
    ASSERT_TRUE(Export());
    EXPECT_EQ(ValveWith("Class", "Class 300")->FieldByName("Ref1")->AsString(), "R1");
}

TEST_F(DMValvesExport, AutomaticTakesOnlyUserValvesWithoutCancelButton) {
    ASSERT_TRUE(Export(true));
    EXPECT_EQ(Progress.CancelButton, 0);
    // Valves 2 and 3 carry "U" and valve 1 carries "F". The valve of Ansi-S has no flag, so that
    // series is written without valves.
    EXPECT_EQ(ValvesOf("Din-S"), 2);
    EXPECT_EQ(ValvesOf("Ansi-S"), 0);
    TClientDataSet* v = Module.ClientDataSetValves;
    for (v->First(); !v->Eof(); v->Next())
        EXPECT_EQ(v->FieldByName("Flag")->AsString(), "U");
}

TEST_F(DMValvesExport, CancelInTheProgressWindowStopsAfterTheCurrentSeries) {
    // This probe makes the progress window report a cancel during the export.
    TProgressProbe cancelling(2);
    EXPECT_FALSE(Export());
    // The first series is complete; the second is never begun.
    EXPECT_EQ(Module.ClientDataSetSeries->RecordCount(), 1);
    EXPECT_EQ(Log[Log.size() - 2], rsEndImport());
    // A cancelled export also has to turn the negative manufacturer back to a positive one.
    ASSERT_TRUE(Db.DB->FOVSeries->Locate("SeriesID", 30));
    EXPECT_EQ(Db.DB->FOVSeries->FieldByName("ManufacturerID")->AsInteger(), 7);
}

TEST_F(DMValvesExport, ASecondExportAsksBeforeOverwriting) {
    // A third series is needed to see that "All" also covers a series for which no box appears.
    Db.Series({{"SeriesID", 40},
               {"StandardId", 1},
               {"ValveTypeId", 1},
               {"ManufacturerID", 1},
               {"SeriesName", "Third"}});
    Db.Valve({{"VALVEID", 8}, {"SeriesID", 40}, {"DNValue", 15}, {"KVS", 4}});
    ASSERT_TRUE(Export());
    ASSERT_TRUE(Boxes.Texts.isEmpty());
    // Edits in the exchange tables show which series were written again.
    for (const auto& [field, key] :
         {std::pair{"Kvs", QVariant(40)}, std::pair{"Class", QVariant("Class 300")},
          std::pair{"Kvs", QVariant(4)}}) {
        TClientDataSet* v = ValveWith(field, key);
        v->Edit();
        v->FieldByName("AddDescription")->SetAsString("edited");
        v->Post();
    }
    Log.clear();
    // No answers for Din-S and All for Ansi-S; Third is then overwritten without a question.
    Boxes.Answers = {mrNo, mrAll};

    ASSERT_TRUE(Export());

    ASSERT_EQ(Boxes.Texts.size(), 2); // "All" answers for the rest
    EXPECT_EQ(Boxes.Texts[0], "Ventilbaureihe Din-S ueberschreiben?");
    EXPECT_EQ(Boxes.Texts[1], "Ventilbaureihe Ansi-S ueberschreiben?");
    EXPECT_EQ(Boxes.Buttons[0], (TMsgDlgButtons{mbYes, mbNo, mbCancel, mbAll}));
    EXPECT_EQ(ValveWith("Kvs", 40)->FieldByName("AddDescription")->AsString(), "edited");
    EXPECT_TRUE(ValveWith("Class", "Class 300")->FieldByName("AddDescription")->IsNull());
    EXPECT_TRUE(ValveWith("Kvs", 4)->FieldByName("AddDescription")->IsNull());
    // The series hidden in the first export was shown again and is new now.
    EXPECT_EQ(Module.ClientDataSetSeries->RecordCount(), 4);
    EXPECT_EQ(ValvesOf("Hidden"), 1);
    // Three valves of Din-S and one each of Ansi-S, Third and Hidden. Overwriting replaces the
    // rows of a series; if it added to them, the count would be higher.
    EXPECT_EQ(Module.ClientDataSetValves->RecordCount(), 6);
    // Din-S, Ansi-S and Third were there already: one was kept and two were overwritten.
    EXPECT_EQ(Log.count(rsSeriesAlreadyReadV()), 3);
    EXPECT_EQ(Log.count(rsNotOverwritten()), 1);
    EXPECT_EQ(Log.count(rsOverwritten()), 2);
}

TEST_F(DMValvesExport, CancelInTheOverwriteQuestionAbortsTheExport) {
    ASSERT_TRUE(Export());
    Boxes.Answers = {mrCancel};
    Log.clear();
    EXPECT_FALSE(Export());
    EXPECT_EQ(Boxes.Texts.size(), 1);
    EXPECT_TRUE(Log.contains("Der Vorgang wurde durch den Benutzer abgebrochen"));
    // The abort comes at the question for Din-S, before the next series is announced.
    EXPECT_FALSE(Log.contains(rsImportSeriesV("Maker: Ansi-S")));
    EXPECT_EQ(Log[Log.size() - 2], rsEndImport());
    // The valves of the first export survive the abort.
    EXPECT_EQ(Module.ClientDataSetValves->RecordCount(), 4);
    // The database is left as the caller had it.
    ASSERT_TRUE(Db.DB->FOVSeries->Locate("SeriesID", 30));
    EXPECT_EQ(Db.DB->FOVSeries->FieldByName("ManufacturerID")->AsInteger(), 7);
    // The filter on the valve base table has to be cleared on this way out as well.
    EXPECT_TRUE(Db.DB->FOVBase->Filter().isEmpty());
}

TEST_F(DMValvesExport, AValveThatCannotBePostedIsLoggedAndTheExportGoesOn) {
    // A code beyond the small-integer column of the exchange table.
    Db.Valve({{"VALVEID", 9}, {"SeriesID", 10}, {"Characteristic", -70000}, {"DNValue", 10}});
    ASSERT_TRUE(Export());
    // The pattern demands text after the prefix, so an error logged without its reason does not
    // count.
    const QStringList errors = Log.filter(QRegularExpression("^Fehler: .+"));
    EXPECT_EQ(errors.size(), 1) << Log.join(u'\n').toStdString();
    // The valves ordered after it (DN 50 and DN 80) are there.
    EXPECT_EQ(ValvesOf("Din-S"), 3);
    // The refused row must be cancelled; otherwise the table would remain in insert mode with that
    // row pending.
    EXPECT_EQ(Module.ClientDataSetValves->State(), dsBrowse);
}

TEST_F(DMValvesExport, ASavedFolderLoadsBackTheSameRows) {
    ASSERT_TRUE(Export());
    QTemporaryDir dir;
    // Neither "new" nor "exchange" exists yet, so SaveDAF has to create both levels.
    const QString folder = dir.path() + QStringLiteral("/new/exchange/");
    ASSERT_TRUE(Module.SaveDAF(folder));
    // Hidden entries are listed too, so a temporary file left behind would show up. QDir sorts by
    // name, which fixes the order expected.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"CDSMaterials.CDS", "CDSSeries.CDS", "CDSSoundLevelCorrection.CDS",
                           "CDSValves.CDS"}));

    // A second module starts with its own tables, so whatever it holds afterwards came from the
    // files.
    TDataModuleValves other;
    other.LoadDAF(folder);
    EXPECT_TRUE(Boxes.Texts.isEmpty());
    const std::pair<TClientDataSet*, TClientDataSet*> tables[] = {
        {Module.ClientDataSetSeries, other.ClientDataSetSeries},
        {Module.ClientDataSetValves, other.ClientDataSetValves},
        {Module.ClientDataSetSLC, other.ClientDataSetSLC},
        {Module.ClientDataSetMaterials, other.ClientDataSetMaterials},
    };
    for (const auto& [a, b] : tables) {
        SCOPED_TRACE(a->Name().toStdString());
        // The loop below ends with the first table only and steps the second along with it, so the
        // counts have to agree first.
        ASSERT_EQ(a->RecordCount(), b->RecordCount());
        for (a->First(), b->First(); !a->Eof(); a->Next(), b->Next())
            for (int i = 0; i < a->FieldCount(); ++i)
                EXPECT_EQ(a->Fields(i)->Value(), b->Fields(i)->Value())
                    << a->Fields(i)->FieldName().toStdString();
    }
}

TEST_F(DMValvesExport, AFailedSaveLeavesTheFolderAsItWas) {
    ASSERT_TRUE(Export());
    QTemporaryDir dir;
    const QString valves = QDir(dir.path()).filePath("CDSValves.CDS");
    {
        // The block closes the file before SaveDAF runs, so the old content is on disk by then.
        QFile old(valves);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier export");
    }
    // Something else than a table file stands where the series file goes.
    ASSERT_TRUE(QDir(dir.path()).mkdir("CDSSeries.CDS"));

    EXPECT_FALSE(Module.SaveDAF(dir.path() + u'/'));

    ASSERT_EQ(Boxes.Texts.size(), 1);
    EXPECT_TRUE(Boxes.Texts[0].startsWith("Fehler: "));
    EXPECT_EQ(Log.last(), Boxes.Texts[0]);
    QFile old(valves);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The valve file could have been written, yet it must keep its old content: the folder changes
    // as a whole or not at all.
    EXPECT_EQ(old.readAll(), "earlier export");
    // The same two entries as before the save, with no other table file and no temporary one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"CDSSeries.CDS", "CDSValves.CDS"}));
    EXPECT_TRUE(QFileInfo(QDir(dir.path()).filePath("CDSSeries.CDS")).isDir());
}
