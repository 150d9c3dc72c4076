/*
 * Runs the safety valve data module against table files written into temporary folders and
 * compares the resulting tables, files and message texts. The fixture saves a folder in the
 * current layout and, for an earlier release, overwrites some of its files with that release's
 * layouts; the module then loads the folder. Message boxes are answered from a queue, so a test
 * sets its answers before the load and afterwards checks which texts appeared. Expected rows are
 * compared as text lines sorted by a key. The later tests fill the module's tables directly and
 * check numbering, deletes, lookups, captions and merging.
 */
#include "core/database/DMSiVDB.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FormatSettings.h"
#include "core/database/DBLayouts.h"
#include "core/database/FQDMInterface.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMSiVDBTest {

namespace {

using Named = std::map<QString, QVariant>;
const QVariant Null;

// Writes a table file of Layout; each row gives values by field name, the
// fields it does not name stay null.
void WriteNamed(const QString& File, const TFieldDefs& Layout, const std::vector<Named>& Rows) {
    // A name the layout lacks is skipped silently, so one row constant can be written in the
    // layouts of several releases.
    TClientDataSet t;
    t.FieldDefs().Assign(Layout);
    t.CreateDataSet();
    for (const Named& r : Rows) {
        t.Append();
        for (const auto& [name, value] : r)
            if (TField* f = t.FindField(name)) f->SetValue(value);
        t.Post();
    }
    t.SaveToFile(File);
}

// Unlike WriteNamed, this uses the field it looks up without a check, so each name in Values must
// be a field of Table.
void Add(TClientDataSet* Table, const Named& Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(name)->SetValue(value);
    Table->Post();
}

// Gives one text line per row, ordered by Key, with the fields in table order. It reads through a
// cloned cursor with the filter off, so hidden rows are listed too and the table keeps its own
// position, filter and index. A material link with two unset fields reads "2|1|<null>|<null>".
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

// The number of stored fields tells which layout a file has: the valve file has 25 in release 7
// and 31 in the current layout.
int StoredFields(const QString& File) {
    return TClientDataSet::ReadFieldDefs(File).Count();
}

// Collects the message boxes and answers them with Answer; file dialogs are cancelled.
class Boxes {
public:
    // The hook captures this object, so it must live as long as a box can appear.
    Boxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts.append(c.Text);
            // Each box uses up one answer, in order; once the queue is empty the answer is mrOk. A
            // test that queues only mrCancel thus cancels the first box and confirms the next.
            return Answers.isEmpty() ? mrOk : Answers.takeFirst();
        });
        FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
    }
    // The hooks outlive the object unless they are cleared, and would then call into a destroyed
    // Boxes in the next test.
    ~Boxes() {
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
    }
    QString All() const { return Texts.join(QStringLiteral("\n---\n")); }
    QStringList Texts;
    QList<TModalResult> Answers;
};

const Named cManufacturer{{"ManufacturerID", 1}, {"ManufacturerName", "Ventilbau"}};
// The values are chosen to show what a conversion does: CharIdLiq 5 and API526 7 survive only in
// the current layout, while CharIdGas 2 is expected from each release loaded.
const Named cSerie{{"SeriesID", 1},      {"StandardId", 1}, {"ManufacturerID", 1},
                   {"SeriesName", "S1"}, {"CharIdLiq", 5},  {"CharIdGas", 2},
                   {"Type", 1},          {"API526Type", 1}, {"API526", 7}};
// DN1 and DN2 are row numbers of the diameter table, which make "25 x 40" in the caption.
// AlphaWGas 0.5 gives the factor 1/0.5 = 2 for gas curve 7 when release 7 is converted.
const Named cValve{{"ValveId", 1},  {"SeriesID", 1},    {"TypNo", "abc"},   {"PN1", 1},
                   {"DN1", 1},      {"DN2", 2},         {"AlphaWGas", 0.5}, {"A0", 12.5},
                   {"AGasPoly", 7}, {"DN1Value", 50.0}, {"Flag", "U"}};
// Shares gas curve 7 with the first valve but has another AlphaWGas. Scaling the curve a second
// time would bring in 1/0.25 = 4 and show in the results.
const Named cValve2{{"ValveId", 2},      {"SeriesID", 1}, {"TypNo", "def"},  {"A0", 20.0},
                    {"AlphaWGas", 0.25}, {"AGasPoly", 7}, {"DN1Value", 80.0}};

class SafetyValveDB : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        db = std::make_unique<TDataModuleSIVDB>();
    }
    // The path ends in a slash because callers append file names to it directly.
    QString Folder(const QString& Name) {
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    // A folder of the current layout: one manufacturer, series, two valves
    // sharing their gas curve 7 (a polynomial) and curve 8 (logarithmic).
    QString CurrentFolder(const QString& Name) {
        const QString folder = Folder(Name);
        // A module of its own builds the files, so db is still untouched when the test loads them.
        TDataModuleSIVDB source;
        Add(source.SIVManufacturer, cManufacturer);
        Named serie = cSerie;
        // Add needs every name to exist, so this one is taken out for the current series table.
        // ReleaseFolder writes cSerie whole, since WriteNamed skips unknown names.
        serie.erase("API526Type");
        Add(source.SIVSerie, serie);
        Add(source.SIVDNTable, {{"NominalDiameterId", 1}, {"DNName", "25"}, {"DNValue", 25.0}});
        Add(source.SIVDNTable, {{"NominalDiameterId", 2}, {"DNName", "40"}, {"DNValue", 40.0}});
        Add(source.SIVPNTable, {{"PressureClassId", 1}, {"PNName", "PN 16"}, {"PNValue", 16.0}});
        Add(source.SIVMaterial,
            {{"MaterialId", 1}, {"GermanName", "Stahl"}, {"EnglishName", "Steel"}});
        Add(source.SIVValve, cValve);
        Add(source.SIVValve, cValve2);
        Add(source.SIVCurve,
            {{"CurveID", 7}, {"SeriesID", 1}, {"K0", 1.0}, {"K1", 2.0}, {"Ylog", false}});
        Add(source.SIVCurve,
            {{"CurveID", 8}, {"SeriesID", 1}, {"K0", 1.0}, {"K1", 2.0}, {"Ylog", true}});
        // The y values are 0.5, 1.0 and 1.5, so the factor 2 of the first valve turns them into 1,
        // 2 and 3.
        for (int p = 1; p <= 3; ++p)
            Add(source.SIVCPoints,
                {{"CurveId", 7}, {"MeasurePointId", p}, {"x", 1.0 * p}, {"y", 0.5 * p}});
        Add(source.SIVDNSort, {{"DNValue", 25.0}, {"DNName", "25"}});
        QString path = folder;
        // EXPECT is needed here: the ASSERT macros return without a value and do not compile in a
        // function that returns a string.
        EXPECT_TRUE(source.SaveValveDatabase(path, true, false, false));
        return folder;
    }
    // The folder of an earlier release: the current folder with the tables
    // of that release in their stored layouts.
    QString ReleaseFolder(int Release) {
        // The tables not replaced below stay as the current module saved them, so each release
        // differs only in the files written here.
        const QString folder = CurrentFolder(QStringLiteral("r%1").arg(Release));
        using namespace DBLayouts;
        const auto file = [&](const char* Name) { return folder + Name + QStringLiteral(".CDS"); };
        Named valve = cValve;
        // Only layouts that have this field store the date; WriteNamed drops it for the others.
        valve.emplace("Modified", QDate(2001, 2, 3));
        std::vector<Named> valves{valve, cValve2};
        // Releases 7 and 8 share these five layouts and differ in the valve file, and release 7
        // also in its sort table.
        if (Release <= 8) {
            WriteNamed(file("SIVManufacturer"), SIVManufacturer8(), {cManufacturer});
            WriteNamed(file("SIVPNTable"), SIVPNTable8(),
                       {{{"PressureClassId", 1}, {"PNName", "PN 16"}, {"PNValue", 16.0}}});
            WriteNamed(file("SIVDNTable"), SIVDNTable8(),
                       {{{"NominalDiameterId", 1}, {"DNName", "25"}, {"DNValue", 25.0}},
                        {{"NominalDiameterId", 2}, {"DNName", "40"}, {"DNValue", 40.0}}});
            WriteNamed(file("SIVSerie"), SIVSerie8(), {cSerie});
            WriteNamed(file("SIVMaterial"), SIVMaterial8(),
                       {{{"MaterialId", 1}, {"GermanName", "Stahl"}}});
        }
        if (Release == 7) {
            // The current sort table must go, or the folder would hold it beside the one of
            // release 7.
            QFile::remove(file("SIVDNSort"));
            // Found whatever the case of its name.
            WriteNamed(folder + "sivsortdn.cds", SIVSortDNFQ7(),
                       {{{"DNValue", 25.0}, {"DNName", "25"}}});
            WriteNamed(file("SIVValve"), SIVValveFQ7(), valves);
        }
        if (Release == 8) WriteNamed(file("SIVValve"), SIVValve8(), valves);
        if (Release == 9) {
            WriteNamed(file("SIVValve"), SIVValve9(), valves);
            WriteNamed(file("SIVSerie"), SIVSerie9(), {cSerie});
        }
        // Only the series file differs in release 10. Its valve file is the current one with 31
        // fields, so the valve field count alone does not tell it from release 11.
        if (Release == 10) WriteNamed(file("SIVSerie"), SIVSerie10(), {cSerie});
        return folder;
    }
    // Path is taken by value, so the callers can pass their constant folder name while the module
    // gets a variable of its own.
    bool Load(QString Path, bool NoPoints = false) {
        return db->LoadValveDatabase(Path, true, NoPoints, true);
    }

    // Declared first so that it is destroyed last: the hooks are set before db is created and stay
    // until db is gone. The same order keeps the temporary folder in place while db exists.
    Boxes boxes;
    QTemporaryDir fRoot;
    std::unique_ptr<TDataModuleSIVDB> db;
};

TEST_F(SafetyValveDB, DescribesItsFilesAndStartsWithTheBuiltInRows) {
    EXPECT_EQ(db->GetDatabaseName(), "Sicherheitsventildatenbank");
    EXPECT_EQ(db->GetMainCDSName(), "SIVValve.CDS");
    EXPECT_EQ(db->GetLockFileName(), "SIV.Loc");
    EXPECT_EQ(db->GetSaveLogName(), "SIV.SAV");
    EXPECT_EQ(db->GetUserFlagName(), "Flag");
    EXPECT_EQ(
        db->GetCDSNames(),
        (QStringList{"SIVCharacteristic.CDS", "SIVSerie.CDS", "SIVMatCross.CDS", "SIVMaterial.CDS",
                     "SIVPNTable.CDS", "SIVValve.CDS", "FluvonStandard.CDS", "SIVDNTable.CDS",
                     "ValveCurveType.CDS", "FluvonFType.CDS", "SIVCPoints.CDS", "SIVCurve.CDS",
                     "FluvonLanguages.CDS", "SIVManufacturer.CDS", "SIVDNSort.CDS"}));
    // Nothing has been loaded yet, so these rows come from the module's constructor.
    EXPECT_EQ(Dump(db->FluvonStandard, "StandardId"), (QStringList{"1|DIN", "2|ANSI"}));
    const QStringList types = Dump(db->ValveCurveType, "CurveTypeID");
    // Must stop the test on failure, because the first and the twelfth row are indexed next.
    ASSERT_EQ(types.size(), 12);
    EXPECT_EQ(types[0], QString::fromUtf8("1|Schalldaten für Gas/Dampf"));
    EXPECT_EQ(types[11], QString::fromUtf8("12|Alpha(p)-Kurven Flüssigk."));
    EXPECT_FALSE(db->UseMasterSources());
}

// ---- Releases ----

struct TReleaseCase {
    int Release;
    int ValveFields;
    // Holds three expected values, split at the bars by the test and compared with Type, CharIdLiq
    // and API526 in that order.
    const char* Serie; // SeriesID|…|CharIdLiq|CharIdGas … Type|…|API526
};

TEST_F(SafetyValveDB, EveryReleaseLoadsIntoTheCurrentTables) {
    // The same series row goes in each time. Release 8 loses Type and CharIdLiq and gets API526 0,
    // releases 9 and 10 keep Type but get API526 1, and only release 11 keeps 5 and 7. Release 7
    // is not in the list because its load asks questions, and this test expects no box.
    const TReleaseCase cases[] = {{8, 27, "<null>|<null>|0"},
                                  {9, 28, "1|<null>|1"},
                                  {10, 31, "1|<null>|1"},
                                  {11, 31, "1|5|7"}};
    for (const TReleaseCase& c : cases) {
        SCOPED_TRACE(c.Release);
        const QString folder = c.Release == 11 ? CurrentFolder("r11") : ReleaseFolder(c.Release);
        EXPECT_EQ(StoredFields(folder + "SIVValve.CDS"), c.ValveFields);
        // A new module for each release keeps rows of the previous one from hiding a table that
        // was not loaded.
        TDataModuleSIVDB module;
        QString path = folder;
        ASSERT_TRUE(module.LoadValveDatabase(path, true, false, true)) << boxes.All().toStdString();
        EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.All().toStdString();
        ASSERT_EQ(module.SIVValve->RecordCount(), 2);
        // Places the cursor on the first valve; the field checks below read the current record.
        ASSERT_TRUE(module.SIVValve->Locate("ValveId", 1));
        EXPECT_EQ(module.SIVValve->FieldByName("TypNo")->AsString(), "abc");
        EXPECT_EQ(module.SIVValve->FieldByName("AlphaWGas")->AsFloat(), 0.5);
        EXPECT_EQ(module.SIVValve->FieldByName("Flag")->AsString(), "U");
        // No written row holds a caption, so it is made from the other fields: area 12.5,
        // diameters 1 and 2 looked up as 25 and 40, and type "abc" in capitals.
        EXPECT_EQ(module.SIVValve->FieldByName("Caption")->AsString(),
                  "A0: 12.5, 25 x 40, Typ: ABC");
        ASSERT_EQ(module.SIVSerie->RecordCount(), 1);
        TClientDataSet* s = module.SIVSerie;
        EXPECT_EQ(s->FieldByName("SeriesName")->AsString(), "S1");
        // Keeps null apart from an empty text or a zero, which matters for the converted series
        // fields.
        const auto v = [&](const char* f) {
            return s->FieldByName(f)->IsNull() ? QString("<null>") : s->FieldByName(f)->AsString();
        };
        EXPECT_EQ(v("Type") + u'|' + v("CharIdLiq") + u'|' + v("API526"),
                  QString::fromLatin1(c.Serie).section(u'|', 0, 0) + u'|' +
                      QString::fromLatin1(c.Serie).section(u'|', 1, 1) + u'|' +
                      QString::fromLatin1(c.Serie).section(u'|', 2, 2));
        EXPECT_EQ(v("CharIdGas"), "2");
        EXPECT_EQ(Dump(module.SIVManufacturer, "ManufacturerID").size(), 1);
        EXPECT_EQ(module.SIVDNTable->IndexFieldNames(), "DNValue");
        EXPECT_EQ(module.SIVPNTable->IndexFieldNames(), "PNValue");
        EXPECT_EQ(module.SIVCPoints->RecordCount(), 3);
        EXPECT_EQ(module.GetDatabasePath(), folder);
    }
}

TEST_F(SafetyValveDB, AValveLayoutOfNoReleaseFailsNamingTheValveFile) {
    const QString folder = CurrentFolder("odd");
    // 26 fields match none of the releases, whose valve files have 25, 27, 28 or 31.
    WriteNamed(folder + "SIVValve.CDS", DBLayouts::FirstFields(DBLayouts::SIVValve(), 26),
               {cValve});
    EXPECT_FALSE(Load(folder));
    ASSERT_EQ(boxes.Texts.size(), 1) << boxes.All().toStdString();
    EXPECT_TRUE(boxes.Texts[0].startsWith("Die Ventildatenbank ist unvollstaendig:\r["));
    EXPECT_TRUE(boxes.Texts[0].endsWith("SIVValve.CDS] kann nicht geoeffnet werden."));
    // The failed load must not leave rows behind in the valve table.
    EXPECT_TRUE(db->SIVValve->IsEmpty());
}

TEST_F(SafetyValveDB, AMissingTableFailsNamingItsFile) {
    const QString folder = CurrentFolder("missing");
    QFile::remove(folder + "SIVCurve.CDS");
    EXPECT_FALSE(Load(folder));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains("SIVCurve.CDS] kann nicht geoeffnet werden."));
}

TEST_F(SafetyValveDB, Release7WhoseConversionIsCancelledIsEmptiedAndFails) {
    const QString folder = ReleaseFolder(7);
    EXPECT_EQ(StoredFields(folder + "SIVValve.CDS"), 25);
    // Answers the conversion question. The second box, which reports the failure, finds the queue
    // empty and gets mrOk.
    boxes.Answers = {mrCancel};
    EXPECT_FALSE(Load(folder));
    ASSERT_EQ(boxes.Texts.size(), 2) << boxes.All().toStdString();
    EXPECT_EQ(boxes.Texts[0], "Die gewaehlte Datenbank stammt von einer aelteren "
                              "FLUVON-Version.\r\rSoll sie in das FLUVON 8-Format konvertiert "
                              "werden?");
    EXPECT_TRUE(boxes.Texts[1].startsWith(
        "Die gewaehlte Datenbank stammt von einer aelteren FLUVON-Version.:\r["));
    // A cancelled conversion empties the tables the load had filled, so no half-converted data
    // stays in memory. The standards are the exception and keep their two rows.
    for (TClientDataSet* t : db->ClientDataSets())
        if (t != db->FluvonStandard) {
            EXPECT_TRUE(t->IsEmpty()) << t->Name().toStdString();
        }
    EXPECT_EQ(db->FluvonStandard->RecordCount(), 2);
    // Nothing was written.
    EXPECT_EQ(StoredFields(folder + "SIVValve.CDS"), 25);
}

TEST_F(SafetyValveDB, Release7ScalesEachGasCurveOnceAndSavesWithABackup) {
    // The valve file is then rewritten with two more valves that share curve 8, so both kinds of
    // curve have two users with different factors.
    const QString folder = ReleaseFolder(7);
    // Curve 8 is logarithmic: the first valve's factor goes into K0 once.
    WriteNamed(
        folder + "SIVValve.CDS", DBLayouts::SIVValveFQ7(),
        {cValve,
         cValve2,
         {{"ValveId", 3}, {"SeriesID", 1}, {"AlphaWGas", 0.1}, {"AGasPoly", 8}, {"DN1Value", 10.0}},
         {{"ValveId", 4},
          {"SeriesID", 1},
          {"AlphaWGas", 0.2},
          {"AGasPoly", 8},
          {"DN1Value", 20.0}}});
    // The first answer accepts the conversion, the second the box that names the backup folder.
    boxes.Answers = {mrOk, mrYes};
    ASSERT_TRUE(Load(folder)) << boxes.All().toStdString();
    ASSERT_EQ(boxes.Texts.size(), 2) << boxes.All().toStdString();
    const QString backup = folder + "FQ7-Backup " + QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_TRUE(boxes.Texts[1].endsWith("in dem Verzeichnis " + backup + " angelegt."));
    EXPECT_EQ(db->BackupPath(), backup);

    EXPECT_EQ(db->SIVValve->RecordCount(), 4);
    ASSERT_TRUE(db->SIVValve->Locate("ValveId", 1));
    EXPECT_EQ(db->SIVValve->FieldByName("TypNo")->AsString(), "abc");
    EXPECT_TRUE(db->SIVValve->FieldByName("KAPILiq")->IsNull());
    // Curve 7 by 1/0.5 (the first valve), not again by 1/0.25.
    EXPECT_EQ(Dump(db->SIVCPoints, "CurveId;MeasurePointId"),
              (QStringList{"7|1|1|1", "7|2|2|2", "7|3|3|3"}));
    ASSERT_TRUE(db->SIVCurve->Locate("CurveID", 7));
    // A polynomial is scaled in all its coefficients: K0 goes from 1 to 2 and K1 from 2 to 4,
    // while an unset K2 stays null instead of becoming 0.
    EXPECT_EQ(db->SIVCurve->FieldByName("K0")->AsFloat(), 2.0);
    EXPECT_EQ(db->SIVCurve->FieldByName("K1")->AsFloat(), 4.0);
    EXPECT_TRUE(db->SIVCurve->FieldByName("K2")->IsNull());
    ASSERT_TRUE(db->SIVCurve->Locate("CurveID", 8));
    // On a logarithmic curve a factor becomes a sum: valve 3 gives 1/0.1 = 10, so K0 is 1 +
    // log10(10) = 2 and K1 stays. Applying valve 4 too would add log10(5).
    EXPECT_DOUBLE_EQ(db->SIVCurve->FieldByName("K0")->AsFloat(), 1.0 + std::log10(10.0));
    EXPECT_EQ(db->SIVCurve->FieldByName("K1")->AsFloat(), 2.0);
    // The one row of the old sort table is not carried over.
    EXPECT_TRUE(db->SIVDNSort->IsEmpty());

    // The folder now holds the current layout, the backup the old files.
    EXPECT_EQ(StoredFields(folder + "SIVValve.CDS"), 31);
    EXPECT_FALSE(QFileInfo::exists(folder + "sivsortdn.cds"));
    EXPECT_EQ(StoredFields(backup + "/SIVValve.CDS"), 25);
    EXPECT_TRUE(QFileInfo::exists(backup + "/SIVSortDN.CDS"));
    EXPECT_EQ(StoredFields(backup + "/SIVSerie.CDS"), 16);
    // The backup must hold the points as they were before scaling. Sorted by number, the last is
    // point 3 with y = 0.5 * 3 = 1.5, not 3.
    TClientDataSet points;
    points.LoadFromFile(backup + "/SIVCPoints.CDS");
    points.SetIndexFieldNames("MeasurePointId");
    points.Last();
    EXPECT_EQ(points.FieldByName("y")->AsFloat(), 1.5);
    // The saved series went through their conversion as well.
    TClientDataSet series;
    series.LoadFromFile(folder + "SIVSerie.CDS");
    EXPECT_EQ(series.FieldByName("API526")->AsInteger(), 0);
    EXPECT_TRUE(series.FieldByName("CharIdLiq")->IsNull());
    // The save took the lock and wrote no save log.
    EXPECT_TRUE(QFileInfo::exists(folder + "SIV.Loc"));
    EXPECT_FALSE(QFileInfo::exists(folder + "SIV.SAV"));
}

TEST_F(SafetyValveDB, MissingManufacturersComeFromTheControlValveTable) {
    const QString folder = CurrentFolder("manufacturers");
    QFile::remove(folder + "SIVManufacturer.CDS");
    // Only the first row qualifies: the second lacks the SavetyReliefValves mark, and the third
    // has it but carries the negative number -1.
    WriteNamed(
        folder + "ValveManufacturer.CDS", DBLayouts::ValveManufacturer(),
        {{{"ManufacturerID", 1},
          {"ManufacturerName", "Beide"},
          {"SavetyReliefValves", true},
          {"Info", "Text"}},
         {{"ManufacturerID", 2}, {"ManufacturerName", "Nur Regel"}, {"SavetyReliefValves", false}},
         {{"ManufacturerID", -1},
          {"ManufacturerName", "Platzhalter"},
          {"SavetyReliefValves", true}}});
    ASSERT_TRUE(Load(folder)) << boxes.All().toStdString();
    // The single Info text of the control valve table fills two fields of the manufacturer row.
    EXPECT_EQ(Dump(db->SIVManufacturer, "ManufacturerID"),
              QStringList{"1|Beide|Text|Text|<null>|<null>"});
}

TEST_F(SafetyValveDB, MissingManufacturersOfRelease8AreConvertedToo) {
    const QString folder = ReleaseFolder(8);
    QFile::remove(folder + "SIVManufacturer.CDS");
    // Number 4 differs from the manufacturer that CurrentFolder saved, so the expected row can
    // only come from this file.
    WriteNamed(
        folder + "ValveManufacturer.CDS", DBLayouts::ValveManufacturer(),
        {{{"ManufacturerID", 4}, {"ManufacturerName", "Alt"}, {"SavetyReliefValves", true}}});
    ASSERT_TRUE(Load(folder)) << boxes.All().toStdString();
    EXPECT_EQ(Dump(db->SIVManufacturer, "ManufacturerID"),
              QStringList{"4|Alt|<null>|<null>|<null>|<null>"});
}

TEST_F(SafetyValveDB, Release7KeepsItsPointsAlsoWithoutPoints) {
    // The conversion scales the points and its save writes them.
    const QString folder = ReleaseFolder(7);
    boxes.Answers = {mrOk, mrYes};
    // Asks for a load without points. If the conversion honoured that, its save would write an
    // empty point file over the stored points.
    ASSERT_TRUE(Load(folder, true)) << boxes.All().toStdString();
    EXPECT_EQ(db->SIVCPoints->RecordCount(), 3);
    TClientDataSet points;
    points.LoadFromFile(folder + "SIVCPoints.CDS");
    EXPECT_EQ(points.RecordCount(), 3);
}

TEST_F(SafetyValveDB, NoPointsLeavesThePointsEmptyAndSucceeds) {
    const QString folder = CurrentFolder("nopoints");
    // Loads the points first, so the next load has to clear them and not merely leave an empty
    // table alone.
    ASSERT_TRUE(Load(folder));
    EXPECT_EQ(db->SIVCPoints->RecordCount(), 3);
    ASSERT_TRUE(Load(folder, true)) << boxes.All().toStdString();
    EXPECT_TRUE(db->SIVCPoints->IsEmpty());
    EXPECT_EQ(db->SIVCurve->RecordCount(), 2);
    QString path = folder;
    bool switched = false;
    // This way of loading must treat the missing points the same as LoadValveDatabase does.
    ASSERT_TRUE(db->LoadValveDatabaseCheckDef(path, switched, true));
    EXPECT_TRUE(db->SIVCPoints->IsEmpty());
}

// ---- Saving ----

TEST_F(SafetyValveDB, SavingKeepsTheStandardsOfTheSharedFolder) {
    const QString shared = Folder("shared");
    // The control-valve database wrote its three standards, in its spelling.
    WriteNamed(shared + "fluvonstandard.cds", DBLayouts::FluvonStandard(),
               {{{"StandardId", 1}, {"StandardName", "DIN"}},
                {{"StandardId", 2}, {"StandardName", "ANSI"}},
                {{"StandardId", 3}, {"StandardName", "DIN + ANSI"}}});
    QString path = shared;
    // The module holds only its two built-in standards, so writing them would lose the third row
    // of the file.
    ASSERT_TRUE(db->SaveValveDatabase(path, true, false, false));
    TClientDataSet standards;
    standards.LoadFromFile(shared + "fluvonstandard.cds");
    EXPECT_EQ(standards.RecordCount(), 3);
    // No second file beside it.
    EXPECT_EQ(QDir(shared).entryList(QDir::Files).filter("standard", Qt::CaseInsensitive),
              QStringList{"fluvonstandard.cds"});

    // A folder of its own gets the two built-in rows.
    const QString own = Folder("own");
    path = own;
    // The third argument is true here, and the log file SIV.SAV is expected afterwards.
    ASSERT_TRUE(db->SaveValveDatabase(path, true, true, false));
    standards.LoadFromFile(own + "FluvonStandard.CDS");
    EXPECT_EQ(standards.RecordCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(own + "SIV.SAV"));
}

// ---- Numbers, deletes and lookups ----

TEST_F(SafetyValveDB, NextMeasurePointFollowsTheHighestOfTheCurve) {
    // The highest number is added first, so neither the last row nor the row count gives the right
    // answer; the next number is 5 + 1 = 6.
    for (int p : {5, 1, 2})
        Add(db->SIVCPoints, {{"CurveId", 3}, {"MeasurePointId", p}, {"x", 1.0}, {"y", 1.0}});
    Add(db->SIVCPoints, {{"CurveId", 4}, {"MeasurePointId", 9}, {"x", 1.0}, {"y", 1.0}});
    EXPECT_EQ(db->GetMaxMeasurePointID(3), 6);
    EXPECT_EQ(db->GetMaxMeasurePointID(4), 10);
    // A curve without points starts at 1, and so do the valve and curve numbers of empty tables.
    EXPECT_EQ(db->GetMaxMeasurePointID(1), 1);
    EXPECT_EQ(db->GetMaxValveID(), 1);
    Add(db->SIVValve, cValve2);
    EXPECT_EQ(db->GetMaxValveID(), 3);
    // Still 1, although points of curves 3 and 4 exist: curve numbers are taken from the curve
    // table, not from the points.
    EXPECT_EQ(db->GetMaxCurveID(), 1);
}

TEST_F(SafetyValveDB, DeletingAValveKeepsTheCurvesOtherValvesUse) {
    const QString folder = CurrentFolder("delete");
    ASSERT_TRUE(Load(folder));
    // Valve 1 has its own liquid curve 9; both use gas curve 7.
    ASSERT_TRUE(db->SIVValve->Locate("ValveId", 1));
    db->SIVValve->Edit();
    db->SIVValve->FieldByName("ALiqPoly")->SetAsInteger(9);
    db->SIVValve->Post();
    Add(db->SIVCurve, {{"CurveID", 9}, {"SeriesID", 1}});
    Add(db->SIVCPoints, {{"CurveId", 9}, {"MeasurePointId", 1}, {"x", 1.0}, {"y", 1.0}});
    // The filter hides the valve to be deleted. The delete has to find it all the same and then
    // put the filter back for the caller.
    db->SIVValve->SetFilter("ValveId = 2");
    db->SIVValve->SetFiltered(true);

    EXPECT_TRUE(db->DeleteValveAndCurves(1));
    EXPECT_EQ(db->SIVValve->Filter(), "ValveId = 2");
    EXPECT_TRUE(db->SIVValve->Filtered());
    db->SIVValve->SetFiltered(false);
    EXPECT_EQ(db->SIVValve->RecordCount(), 1);
    // Curves 7 and 8 remain: valve 2 still uses 7, and 8 was not used by the deleted valve.
    EXPECT_EQ(Dump(db->SIVCurve, "CurveID").size(), 2);
    EXPECT_FALSE(db->SIVCurve->Locate("CurveID", 9));
    EXPECT_EQ(db->SIVCPoints->RecordCount(), 3);
    // The valve is already gone, and a number that is not found returns false.
    EXPECT_FALSE(db->DeleteValveAndCurves(1));

    // The last valve takes curve 7 and its points along.
    EXPECT_TRUE(db->DeleteValveAndCurves(2));
    // Curve 8 is left, since no valve refers to it and this delete takes only curves of the valve
    // itself.
    EXPECT_EQ(Dump(db->SIVCurve, "CurveID").size(), 1);
    EXPECT_TRUE(db->SIVCPoints->IsEmpty());
}

TEST_F(SafetyValveDB, DeletingTheValvesOfASeriesKeepsTheSeriesRow) {
    const QString folder = CurrentFolder("series");
    ASSERT_TRUE(Load(folder));
    Add(db->SIVMatCross, {{"SeriesID", 1}, {"MaterialId", 1}});
    Add(db->SIVMatCross, {{"SeriesID", 2}, {"MaterialId", 1}});
    EXPECT_TRUE(db->DeleteValvesOfSeries(1));
    EXPECT_TRUE(db->SIVValve->IsEmpty());
    // Unlike the delete of a single valve, this one also removes curve 8, which belongs to the
    // series but is used by no valve.
    EXPECT_TRUE(db->SIVCurve->IsEmpty());
    EXPECT_TRUE(db->SIVCPoints->IsEmpty());
    EXPECT_EQ(Dump(db->SIVMatCross, "SeriesID"), QStringList{"2|1|<null>|<null>"});
    EXPECT_EQ(db->SIVSerie->RecordCount(), 1);
    EXPECT_FALSE(db->DeleteValvesOfSeries(5));
}

TEST_F(SafetyValveDB, SizeLookupsByNameThenByNumber) {
    Add(db->SIVDNTable, {{"NominalDiameterId", 4}, {"DNName", "50"}, {"DNValue", 50.0}});
    Add(db->SIVDNTable, {{"NominalDiameterId", 5}, {"DNName", "2\""}, {"DNValue", 50.8}});
    Add(db->SIVPNTable, {{"PressureClassId", 6}, {"PNName", "PN 16"}, {"PNValue", 16.0}});
    Add(db->SIVPNTable, {{"PressureClassId", 7}, {"PNName", "Class 300"}, {"PNValue", 50.0}});
    // The prefix is ignored in the comparison, so "DN 50" finds the row named "50".
    EXPECT_EQ(db->GetDNID("DN 50"), QVariant(4));
    // Checked directly after its lookup, before another size is looked up.
    EXPECT_EQ(db->DN(), 50);
    EXPECT_EQ(db->GetDNID("2\""), QVariant(5));
    EXPECT_FALSE(db->GetDNID("1/2").isValid());
    // The two kinds of failure differ: -1 means the text holds no usable size, while an invalid
    // value means the size is not in the table, as for "DN 65".
    EXPECT_EQ(db->GetDNID("DN"), QVariant(-1));
    EXPECT_FALSE(db->GetDNID("DN 65").isValid());
    EXPECT_EQ(db->GetPNID("pn 16"), QVariant(6));
    // Found through the number in the name "Class 300"; the PNValue of that row is 50.
    EXPECT_EQ(db->GetPNID("300"), QVariant(7));
    EXPECT_EQ(db->GetPNID("PN"), QVariant(-1));
    // Zero counts as no size and gives -1 like a missing number.
    EXPECT_EQ(db->GetPNID("PN 0"), QVariant(-1));
    EXPECT_FALSE(db->GetPNID("PN 40").isValid());
    EXPECT_EQ(TDataModuleSIVDB::ExtractFloat("Class 150"), 150);
    EXPECT_EQ(TDataModuleSIVDB::ExtractFloat("DN x"), -1);
}

TEST(SafetyValveNames, AreaSizesAndTypeInTheCurrentFormat) {
    TFormatSettings dot = Rtl::FormatSettings();
    dot.DecimalSeparator = u'.';
    TFormatSettings comma = dot;
    comma.DecimalSeparator = u',';
    const Extended na = MathUtil::NA();
    // Settings is a reference, so dot and comma must be declared before the cases and outlive
    // them. An area of zero or the not-available value gives "n.a." whatever the other parts are.
    // Empty parts drop out together with their separator: without DN1 the sizes read "40", not " x
    // 40".
    struct {
        Extended A0;
        const char *DN1, *DN2, *Type;
        const TFormatSettings& Settings;
        const char* Expected;
    } const cases[] = {
        {0, "25", "40", "abc", dot, "n.a."},
        {na, "25", "40", "abc", dot, "n.a."},
        {12.5, "25", "40", "abc", dot, "A0: 12.5, 25 x 40, Typ: ABC"},
        {12.5, "25", "40", "abc", comma, "A0: 12,5, 25 x 40, Typ: ABC"},
        {12.5, "", "40", "", dot, "A0: 12.5, 40"},
        {3, "", "", "x1", dot, "A0: 3, Typ: X1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDataModuleSIVDB::DoBuildValveName(c.A0, c.DN1, c.DN2, c.Type, c.Settings),
                  c.Expected);
}

TEST_F(SafetyValveDB, MergeStepsMatchSizesAndMaterialsOfTheDestination) {
    TDataModuleSIVDB source;
    Add(db->SIVDNTable,
        {{"NominalDiameterId", 1}, {"StandardId", 1}, {"DNName", "DN 50"}, {"DNValue", 50.0}});
    Add(source.SIVDNTable,
        {{"NominalDiameterId", 1}, {"StandardId", 1}, {"DNName", "dn 50"}, {"DNValue", 50.0}});
    Add(source.SIVDNTable,
        {{"NominalDiameterId", 2}, {"StandardId", 1}, {"DNName", "50 mm"}, {"DNValue", 50.0}});
    Add(source.SIVDNTable,
        {{"NominalDiameterId", 3}, {"StandardId", 1}, {"DNName", "DN 80"}, {"DNValue", 80.0}});
    TDataModuleSIVDB::ActualizeDNTable(*db, source);
    // Row 1 of the source matches by name regardless of case and row 2 by its value 50, so neither
    // is added. Only "DN 80" is new, and it gets the next free number 2 instead of its source
    // number 3.
    EXPECT_EQ(Dump(db->SIVDNTable, "NominalDiameterId"),
              (QStringList{"1|1|DN 50|50", "2|1|DN 80|80"}));
    // The matched source row takes over the destination's name but keeps its own number 2, so "50
    // mm" becomes "DN 50".
    EXPECT_EQ(Dump(source.SIVDNTable, "NominalDiameterId")[1], "2|1|DN 50|50");

    Add(db->SIVMaterial, {{"MaterialId", 1}, {"GermanName", "Stahl"}, {"EnglishName", "Steel"}});
    Add(source.SIVMaterial, {{"MaterialId", 1}, {"GermanName", "stahl"}, {"EnglishName", "Iron"}});
    Add(source.SIVMaterial,
        {{"MaterialId", 2}, {"GermanName", "Messing"}, {"EnglishName", "Brass"}, {"ASME165ID", 4}});
    TDataModuleSIVDB::ActualizeMatTable(*db, source);
    // The German name decides the match regardless of case, and the source then takes both names
    // of the destination: "Iron" becomes "Steel".
    EXPECT_EQ(Dump(source.SIVMaterial, "MaterialId")[0], "1|Stahl|Steel|<null>|<null>|<null>");
    EXPECT_EQ(Dump(db->SIVMaterial, "MaterialId")[1], "2|Messing|Brass|<null>|<null>|4");
    // Language 2 gives the German name and 3 the English one. A material can be named by text in
    // another language, in any case, or by its number; an unknown number gives an empty text.
    db->SetLanguageNo(2);
    EXPECT_EQ(db->GetTranslatedMaterialName("brass"), "Messing");
    db->SetLanguageNo(3);
    EXPECT_EQ(db->GetTranslatedMaterialName(1), "Steel");
    EXPECT_EQ(db->GetTranslatedMaterialName(9), "");
}

} // namespace

} // namespace DMSiVDBTest
