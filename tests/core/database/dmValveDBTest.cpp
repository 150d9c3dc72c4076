/*
 * Tests the valve database module by writing table files into temporary folders, loading, saving,
 * merging and deleting through the module, and comparing tables, file bytes and message boxes with
 * what is expected. Releases lists the stored layouts, WriteRelease turns one of them into a
 * folder, and Load runs the module on it. Boxes has to exist before a call that may ask something,
 * because it supplies the answers and records the texts. Most fixtures give each test its own
 * module and folder; the nominal size tests at the end work on the process-wide module and
 * therefore save and restore its tables under locks.
 */
#include "core/database/dmValveDB.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Streams.h"
#include "base/rtl/SyncObjs.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/CDS.h"
#include "core/database/DBLayouts.h"
#include "core/database/DMFQ6Cds.h"
#include "core/database/FQDMInterface.h"
#include "core/database/uCDSFuncs.h"
#include "core/windows/dmLanguage.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace dmValveDBTest {

namespace {

using Values = std::vector<std::pair<const char*, QVariant>>;

// Fields missing from Row are left as Append made them. On a module table the Post also runs the
// module's own rules, so a valve added to dm->FOVBase gets its Cv100m from its series and not from
// Row; on the plain data set in WriteTable the values are stored as given.
void AddRow(TClientDataSet* Table, const Values& Row) {
    Table->Append();
    for (const auto& [name, value] : Row)
        Table->FieldByName(QString::fromLatin1(name))->SetValue(value);
    Table->Post();
}

// Writes Folder/Name.CDS in Layout with Rows (values by field name).
void WriteTable(const QString& Folder, const QString& Name, const TFieldDefs& Layout,
                const std::vector<Values>& Rows) {
    // A plain data set without the module's rules, so a file can hold values that posting through
    // the module would replace, such as a manufacturer id of 0.
    TClientDataSet t;
    DBLayouts::DeclareTable(t, Layout);
    for (const Values& r : Rows)
        AddRow(&t, r);
    t.SaveToFile(Folder + Name + QStringLiteral(".CDS"));
}

// Reads the table in its current order and through its active filter, and leaves it behind the
// last row. A test that reads a single field afterwards has to position the table again.
std::vector<Values> Rows(TClientDataSet* Table, std::initializer_list<const char*> Fields) {
    std::vector<Values> rows;
    for (Table->First(); !Table->Eof(); Table->Next()) {
        Values row;
        for (const char* f : Fields)
            row.emplace_back(f, Table->FieldByName(QString::fromLatin1(f))->Value());
        rows.push_back(row);
    }
    return rows;
}

// Keeps duplicates and the current index order, so the result shows both how many rows are left
// and how they are sorted. Like Rows, it leaves the table at its end.
QList<int> Ids(TClientDataSet* Table, const char* Field) {
    QList<int> ids;
    for (Table->First(); !Table->Eof(); Table->Next())
        ids.append(Table->FieldByName(QString::fromLatin1(Field))->AsInteger());
    return ids;
}

// Every file of a folder with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& Folder) {
    std::map<QString, QByteArray> files;
    // Plain files only: a new subfolder, such as the release 6 backup, does not change the
    // snapshot of its parent.
    for (const QFileInfo& info : QDir(Folder).entryInfoList(QDir::Files)) {
        QFile f(info.filePath());
        // A file that cannot be opened is missing from the map instead of appearing with empty
        // content.
        if (f.open(QIODevice::ReadOnly)) files[info.fileName()] = f.readAll();
    }
    return files;
}

// Reads the field definitions of the file. Their number tells the layouts apart: 81 for the
// current valve table, 48 to 80 for the older releases listed below, 30 for release 6.
int StoredFields(const QString& File) {
    return TClientDataSet::ReadFieldDefs(File).Count();
}

struct TBox {
    QString Text;
    TMsgDlgType Type;
};

// Collects the message boxes and answers them in turn (then with No);
// cancels every file dialog and keeps the lock routine's messages apart.
class Boxes {
public:
    // The hooks are process-wide, so the Boxes created last receives everything. The answers are
    // used in the order in which the boxes appear; with {mrYes, mrCancel} a third box would get
    // No.
    explicit Boxes(std::deque<TModalResult> Answers = {}) : fAnswers(std::move(Answers)) {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Shown.push_back({c.Text, c.DlgType});
            if (fAnswers.empty()) return TModalResult(mrNo);
            const TModalResult answer = fAnswers.front();
            fAnswers.pop_front();
            return answer;
        });
        // The count lets a test prove that no folder dialog was opened, not just that the load
        // failed.
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog&) {
            ++Dialogs;
            return false;
        });
        YRKProcs::SetMessageHook([this](const QString& Text, YRKProcs::TProcsMessageType) {
            LockMessages.append(Text);
        });
    }
    // The hooks capture this, so they have to be gone before the object is. The message hook of
    // YRKProcs is put back to the one YRKComCtrls installs, while the other two are emptied.
    ~Boxes() {
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
        YRKComCtrls::InstallProcsMessageHook();
    }
    // A copy would not be known to the hooks, and its destructor would take them away from the
    // original.
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    QStringList Texts() const {
        QStringList texts;
        for (const TBox& b : Shown)
            texts.append(b.Text);
        return texts;
    }
    std::vector<TBox> Shown;
    QStringList LockMessages;
    int Dialogs = 0;

private:
    std::deque<TModalResult> fAnswers;
};

// Shared beginning of the conversion question and of the messages about a file that cannot be
// opened or saved. It has to stand before cQuestion1003, which is built from it during static
// initialization in order of definition.
const QString cOlderRelease =
    QStringLiteral("Die gewaehlte Datenbank stammt von einer aelteren Fluvon-Version.");
const QString cQuestion1003 =
    cOlderRelease + QStringLiteral("\rUm alle Funktionen von Fluvon 10 nutzen zu koennen, muss "
                                   "die Datenbank in das neue Format konvertiert werden.\rDieser "
                                   "Vorgang kann einige Minuten in Anspruch nehmen.\r\rMoechten "
                                   "Sie, dass die Datenbank nach der Konvertierung gespeichert "
                                   "wird?\r");

// The tables of a stored release as their files hold them.
struct TRelease {
    const char* Name;
    // Expected number of fields in Valves, checked against the layout before the load.
    int Fields;
    TFieldDefs Valves, Series, Manufacturers, DN, PN;
    // Whether the load is expected to take over the sound-level and material rows. WriteRelease
    // writes both files for every release, so false means that an existing file is ignored.
    bool SoundLoaded, CrossLoaded;
};

// Tests pick entries by position: 0 is the current layout, 1 is 10.06, 2 is 9.05, 3 is 8.04 and 6
// is 7.01. A new release has to be added without shifting these.
std::vector<TRelease> Releases() {
    using namespace DBLayouts;
    const TFieldDefs man = FOVManufacturer(), dn = FOVDNTable(), pn = FOVPNTable();
    const TFieldDefs man8 = FQ804FOVManufacturer(), dn8 = FQ804FOVDNTable(),
                     pn8 = FQ804FOVPNTable();
    // 8.04, 8.01 and 7.09 differ just in how many fields of the same valve layout they store (57,
    // 55, 50). 7.01 stores 48, has its own series layout and is the one release here whose
    // sound-level rows are not loaded.
    return {{"current", 81, FOVBase(), FOVSeries(), man, dn, pn, true, true},
            {"10.06", 80, FQ1006FOVBase(), FQ1006FOVSeries(), man, dn, pn, true, true},
            {"9.05", 68, FQ905FOVBase(), FQ905FOVSeries(), man, dn, pn, true, false},
            {"8.04", 57, FQ7FOVBase(57), FQ804FOVSeries(), man8, dn8, pn8, true, false},
            {"8.01", 55, FQ7FOVBase(55), FQ804FOVSeries(), man8, dn8, pn8, true, false},
            {"7.09", 50, FQ7FOVBase(50), FQ804FOVSeries(), man8, dn8, pn8, true, false},
            {"7.01", 48, FQ7FOVBase(48), FQ701FOVSeries(), man8, dn8, pn8, false, false}};
}

// The two numbers are followed through the conversion: manufacturer 7 is expected in the Cv100m of
// a valve of this series, and ValveTypeDetails 11 in its ValveTrimType.
const Values cSeries3 = {{"SeriesID", 3},
                         {"ManufacturerID", 7},
                         {"SeriesName", QStringLiteral("Alpha")},
                         {"ValveTypeDetails", 11}};
const Values cManufacturer7 = {{"ManufacturerID", 7}, {"ManufacturerName", QStringLiteral("Acme")}};

// Cv100m carries the manufacturer id in these tests. It has to stay the fifth pair, because the
// 10.06 test reads it back by index 4. The value 0.625 is exact in binary, so it can be compared
// without a tolerance.
Values Valve(int Id, int Series, const QVariant& Cv100m, double Kvs = 10) {
    return {{"VALVEID", Id},    {"SeriesID", Series},     {"KVS", Kvs},          {"KC75", 0.625},
            {"Cv100m", Cv100m}, {"NominalDiameterId", 1}, {"PressureClassId", 1}};
}

class ValveDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_TRUE(fDir.isValid());
        // File names are appended directly to the folder, so it has to be brought into the form
        // with a closing separator first.
        fFolder = StrFunc::MakeFilePath(fDir.path());
    }

    // The tables every layout stores in the current form.
    void WriteCommon(const QString& Folder) {
        // The layouts and the design rows come from the module itself, so dm has to exist when a
        // folder is written.
        WriteTable(Folder, QStringLiteral("FOVCurve"), dm->FOVCurve->FieldDefs(),
                   {{{"CurveId", 1}, {"SeriesID", 3}}});
        WriteTable(Folder, QStringLiteral("FOVCPoints"), dm->FOVCPoints->FieldDefs(),
                   {{{"CurveId", 1}, {"MeasurePointId", 1}, {"x", 0.5}, {"y", 0.7}}});
        for (TClientDataSet* t :
             {dm->FOVValveType, dm->FluvonLanguages, dm->FluvonStandard, dm->FluvonFType})
            t->SaveToFile(Folder + t->Name() + QStringLiteral(".CDS"));
    }

    // A database folder of Release with the given valves and series, one
    // manufacturer, four nominal diameters, three pressure classes, and one
    // sound-level and one material row.
    void WriteRelease(const QString& Folder, const TRelease& Release,
                      const std::vector<Values>& Valves,
                      const std::vector<Values>& Series = {cSeries3},
                      const std::vector<Values>& Manufacturers = {cManufacturer7}) {
        // Seven files here and six from WriteCommon make the 13 names that GetCDSNames returns.
        // Files already in the folder are replaced, which lets a test write several releases to
        // fFolder in turn.
        WriteTable(Folder, QStringLiteral("FOVBase"), Release.Valves, Valves);
        WriteTable(Folder, QStringLiteral("FOVSeries"), Release.Series, Series);
        WriteTable(Folder, QStringLiteral("FOVManufacturer"), Release.Manufacturers, Manufacturers);
        // The ids deliberately do not follow the values: sorted by DNValue (15, 25, 50, 100) they
        // read 4, 2, 3, 1. A table left in file order would be noticed.
        WriteTable(Folder, QStringLiteral("FOVDNTable"), Release.DN,
                   {{{"NominalDiameterId", 1}, {"DNName", "DN 100"}, {"DNValue", 100.0}},
                    {{"NominalDiameterId", 2}, {"DNName", "DN 25"}, {"DNValue", 25.0}},
                    {{"NominalDiameterId", 3}, {"DNName", "DN 50"}, {"DNValue", 50.0}},
                    {{"NominalDiameterId", 4}, {"DNName", "DN 15"}, {"DNValue", 15.0}}});
        // Mixed in the same way: sorted by PNValue (10, 16, 40) the ids read 2, 3, 1.
        WriteTable(Folder, QStringLiteral("FOVPNTable"), Release.PN,
                   {{{"PressureClassID", 1}, {"PNName", "PN 40"}, {"PNValue", 40.0}},
                    {{"PressureClassID", 2}, {"PNName", "PN 10"}, {"PNValue", 10.0}},
                    {{"PressureClassID", 3}, {"PNName", "PN 16"}, {"PNValue", 16.0}}});
        // Written for each release, including 7.01, whose load must not take it over.
        WriteTable(Folder, QStringLiteral("FOVSoundLevelSeries"),
                   dm->FOVSoundLevelSeries->FieldDefs(), {{{"SLCID", 5}, {"SeriesID", 3}}});
        WriteTable(Folder, QStringLiteral("FOVMatCross"), dm->FOVMatCross->FieldDefs(),
                   {{{"MCID", 6}, {"SeriesID", 3}, {"MatNo", "1.4408"}}});
        WriteCommon(Folder);
    }

    // Works on local copies of the path and of the read-only flag and returns the plain result.
    // Tests that check either of the two call LoadValveDatabase themselves.
    bool Load(bool NoPoints = false, const tConvertFunction& Convert = {}, bool WantLock = false,
              QString Path = QString()) {
        if (Path.isEmpty()) Path = fFolder;
        bool readOnly = false;
        return dm->LoadValveDatabase(Path, readOnly, true, NoPoints, Convert, WantLock, true);
    }

    QTemporaryDir fDir;
    QString fFolder;
    // A pointer, so that a test can start over with a fresh module in the middle of its body. As
    // the last member it is destroyed first, while the temporary folder still exists.
    std::unique_ptr<TDataModuleVDB> dm = std::make_unique<TDataModuleVDB>();
};

// ---- Creation ----

TEST_F(ValveDatabase, ACreatedModuleHoldsTheDesignRowsAndTheNamesOfItsFiles) {
    EXPECT_EQ(dm->FOVValveType->RecordCount(), 7);
    ASSERT_TRUE(dm->FOVValveType->Locate("ValveTypeId", 6));
    EXPECT_EQ(dm->FOVValveType->FieldByName("ValveTypeName")->AsString(), "Gleitschieber");
    // Null and not 0: a valve type without a sound entry has no value at all.
    EXPECT_TRUE(dm->FOVValveType->FieldByName("LiqSoundId")->IsNull());
    ASSERT_TRUE(dm->FOVValveType->Locate("ValveTypeId", 5));
    EXPECT_EQ(dm->FOVValveType->FieldByName("GasSoundId")->AsInteger(), 3);
    EXPECT_EQ(Ids(dm->FluvonStandard, "StandardId"), (QList<int>{1, 2, 3}));
    ASSERT_TRUE(dm->FluvonStandard->Locate("StandardId", 3));
    EXPECT_EQ(dm->FluvonStandard->FieldByName("StandardName")->AsString(), "DIN + ANSI");
    EXPECT_EQ(Ids(dm->FluvonLanguages, "LANGUAGEID"), (QList<int>{1, 2}));
    EXPECT_EQ(dm->FluvonFType->RecordCount(), 0);
    // The design rows count as loaded data; otherwise a new module would look as if it had
    // something to save.
    EXPECT_FALSE(dm->FOVValveType->ChangeCount() > 0);

    EXPECT_EQ(dm->GetLockFileName(), "FOV.Loc");
    EXPECT_EQ(dm->GetSaveLogName(), "FOV.SAV");
    EXPECT_EQ(dm->GetMainCDSName(), "FOVBase.CDS");
    EXPECT_EQ(dm->GetUserFlagName(), "Flag");
    EXPECT_EQ(dm->GetDatabaseName(), "Stellventildatenbank");
    const QStringList names = dm->GetCDSNames();
    EXPECT_EQ(names.size(), 13);
    EXPECT_TRUE(names.contains("FOVBase.CDS"));
    EXPECT_TRUE(names.contains("FluvonFType.CDS"));
    // Compares addresses, so a list rebuilt on each call would fail even with equal content.
    EXPECT_EQ(&dm->GetCDSNames(), &dm->GetCDSNames()) << "built once";
    EXPECT_FALSE(dm->UseMasterSources());
    EXPECT_FALSE(dm->DoNotCheck1003Format());
    EXPECT_EQ(dm->FOVBase->FieldCount(), 81);
    TField* caption = dm->FOVBase->FindField("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->FieldKind(), fkCalculated);
    EXPECT_FALSE(dm->FOVBase->AutoCalcFields());
}

// ---- Layouts ----

TEST_F(ValveDatabase, EveryStoredLayoutLoadsIntoTheCurrentTables) {
    // Writes the same two valves in each layout and expects the same tables after the load. The
    // differences left are the question, kv100m and the two tables that older releases do not
    // bring along.
    for (const TRelease& release : Releases()) {
        SCOPED_TRACE(release.Name);
        // Guards the test data: with a wrong count the load would take another path than the one
        // named in the trace.
        ASSERT_EQ(release.Valves.Count(), release.Fields);
        QTemporaryDir dir;
        const QString folder = StrFunc::MakeFilePath(dir.path());
        // A fresh module for each release, so rows of the previous one cannot hide a table that
        // was not loaded.
        dm = std::make_unique<TDataModuleVDB>();
        // Rows a layout without these tables must not keep.
        AddRow(dm->FOVSoundLevelSeries, {{"SLCID", 99}});
        AddRow(dm->FOVMatCross, {{"MCID", 98}});
        Values valve = Valve(1, 3, 7);
        // An explicit null, so that a value found in kv100m after the load can only come from the
        // conversion.
        valve.emplace_back("kv100m", QVariant());
        WriteRelease(folder, release, {valve, Valve(2, 3, 7, 16)});
        const auto before = Snapshot(folder);
        Boxes boxes; // answers No

        ASSERT_TRUE(Load(false, {}, false, folder));

        // 10.06 belongs here although it has one field less: its first valve already carries 7,
        // the manufacturer of series 3, so there is nothing to ask or convert.
        const bool current = release.Fields == 81 || release.Fields == 80;
        EXPECT_EQ(boxes.Texts(), current ? QStringList() : QStringList{cQuestion1003});
        EXPECT_EQ(Snapshot(folder), before) << "No converts in memory only";
        EXPECT_EQ(dm->FOVBase->RecordCount(), 2);
        ASSERT_TRUE(dm->FOVBase->Locate("VALVEID", 1));
        EXPECT_EQ(dm->FOVBase->FieldByName("KVS")->AsFloat(), 10.0);
        EXPECT_EQ(dm->FOVBase->FieldByName("KC75")->AsFloat(), 0.625)
            << "each value keeps its field, whatever order the file stores";
        EXPECT_EQ(dm->FOVBase->FieldByName("Cv100m")->AsInteger(), 7);
        // The copy rule of the conversion fills kv100m from KVS.
        EXPECT_EQ(dm->FOVBase->FieldByName("kv100m")->IsNull(), current);
        EXPECT_EQ(dm->FOVSeries->RecordCount(), 1);
        EXPECT_EQ(dm->FOVManufacturer->RecordCount(), 1);
        EXPECT_EQ(dm->FOVDNTable->RecordCount(), 4);
        EXPECT_EQ(dm->FOVCurve->RecordCount(), 1);
        // For 7.01 both lists must be empty: the files hold 5 and 6 and the module held 99 and 98
        // before, and none of them may be left. For 9.05 the sound row 5 is loaded and the
        // material table is empty.
        EXPECT_EQ(Ids(dm->FOVSoundLevelSeries, "SLCID"),
                  release.SoundLoaded ? QList<int>{5} : QList<int>{});
        EXPECT_EQ(Ids(dm->FOVMatCross, "MCID"), release.CrossLoaded ? QList<int>{6} : QList<int>{});
        EXPECT_TRUE(dm->ManIDinBase());
        EXPECT_TRUE(dm->LoadingStarted());
        // The path is checked twice because the import path and the database path are separate
        // values of the module.
        EXPECT_EQ(dm->ImportPath(), folder);
        EXPECT_EQ(dm->GetDatabasePath(), folder);
        EXPECT_FALSE(dm->CDSFuncs()->HasChanges()) << "the conversion counts as loaded";
    }
}

// The check looks at the first valve alone. With ids 7 and 0 nothing is asked, with 0 and 7 the
// question comes. An id that differs from the series' manufacturer, or a series that does not
// exist, counts as missing, while a table without valves counts as complete.
TEST_F(ValveDatabase, ARelease1006DatabaseAsksOnlyWhenItsFirstValveLacksTheManufacturerId) {
    const TRelease r1006 = Releases()[1];
    struct Case {
        const char* Name;
        std::vector<Values> Valves;
        bool Asks;
    } cases[] = {
        {"id of the series' manufacturer", {Valve(1, 3, 7), Valve(2, 3, 0)}, false},
        {"no id", {Valve(1, 3, 0), Valve(2, 3, 7)}, true},
        {"another id", {Valve(1, 3, 8)}, true},
        {"series missing", {Valve(1, 4, 7)}, true},
        {"no valves", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        dm = std::make_unique<TDataModuleVDB>();
        WriteRelease(fFolder, r1006, c.Valves);
        // Cancel instead of No, because No still converts in memory and would change the Cv100m
        // compared below.
        Boxes boxes({mrCancel});
        ASSERT_TRUE(Load());
        EXPECT_EQ(boxes.Texts(), c.Asks ? QStringList{cQuestion1003} : QStringList());
        EXPECT_EQ(dm->ManIDinBase(), !c.Asks);
        // Cancel, like no question, leaves the valves as transferred.
        if (!c.Valves.empty()) {
            dm->FOVBase->First();
            // Index 4 is the Cv100m pair of Valve, so the row must still hold exactly what was
            // written to the file.
            EXPECT_EQ(dm->FOVBase->FieldByName("Cv100m")->AsVariant(), c.Valves[0][4].second);
        }
    }
}

// Loads a good folder first, then one whose valve table has 31 fields, a count that matches no
// known release. The failed load must leave valve 5 and the path of the good folder in the module.
TEST_F(ValveDatabase, AnUnknownFieldCountIsAnIncompleteDatabase) {
    QTemporaryDir good;
    const QString remembered = StrFunc::MakeFilePath(good.path());
    WriteRelease(remembered, Releases()[0], {Valve(5, 3, 7)});
    WriteRelease(fFolder, Releases()[0], {Valve(1, 3, 7)});
    // Replaces just the valve file written above. The other twelve stay intact, so the field count
    // is the one reason for the failure.
    WriteTable(fFolder, QStringLiteral("FOVBase"), DBLayouts::FirstFields(DBLayouts::FOVBase(), 31),
               {{{"VALVEID", 1}}});
    Boxes boxes;
    ASSERT_TRUE(Load(false, {}, false, remembered));
    EXPECT_FALSE(Load());
    // Exactly one box also proves that the first load passed without a message.
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Text,
              QStringLiteral("Die Stellventidatenbank ist unvollstaendig:\r[") + fFolder +
                  QStringLiteral("FOVBase.CDS] kann nicht "
                                 "geoeffnet werden."));
    EXPECT_EQ(boxes.Shown[0].Type, mtError);
    EXPECT_EQ(Ids(dm->FOVBase, "VALVEID"), QList<int>{5});
    EXPECT_EQ(dm->GetDatabasePath(), remembered);
}

// One missing file is enough to fail the load, even if it is not the main table. The message has
// to name that file with its full path.
TEST_F(ValveDatabase, AMissingTableFileFailsTheLoadWithTheFileNamed) {
    WriteRelease(fFolder, Releases()[0], {Valve(1, 3, 7)});
    QFile::remove(fFolder + QStringLiteral("FOVCurve.CDS"));
    Boxes boxes;
    EXPECT_FALSE(Load());
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_TRUE(
        boxes.Shown[0].Text.endsWith(fFolder + "FOVCurve.CDS] kann nicht geoeffnet werden."))
        << boxes.Shown[0].Text.toStdString();
    EXPECT_FALSE(dm->CDSFuncs()->LoadSuccessful());
}

// ---- The release-10.03 question ----

TEST_F(ValveDatabase, ARelease701DatabaseSavedAfterTheQuestionIsStoredInTheCurrentLayout) {
    // The stored manufacturer id is 0, so the 7 expected after saving has to come from series 3
    // during the conversion.
    WriteRelease(fFolder, Releases()[6], {Valve(1, 3, 0)});
    Boxes boxes({mrYes});
    // The answer Yes makes this load write to the folder: it takes the lock, stores the tables in
    // the current layout and gives the lock back.
    ASSERT_TRUE(Load());
    EXPECT_EQ(boxes.Texts(), QStringList{cQuestion1003});
    EXPECT_EQ(StoredFields(fFolder + "FOVBase.CDS"), 81);
    EXPECT_EQ(StoredFields(fFolder + "FOVSeries.CDS"), DBLayouts::FOVSeries().Count());
    EXPECT_FALSE(QFileInfo::exists(fFolder + "FOV.Loc")) << "the lock of the save is given back";
    EXPECT_EQ(dm->LockFileName(), "FOV.Loc");

    // A second module reads the files again, so the following checks see what was stored and not
    // what the first module holds in memory.
    TDataModuleVDB again;
    QString path = fFolder;
    bool readOnly = false;
    // Takes the hooks over from boxes. An empty list below means that the stored database no
    // longer raises the question.
    Boxes none;
    ASSERT_TRUE(again.LoadValveDatabase(path, readOnly, true, false, {}, false, true));
    EXPECT_TRUE(none.Shown.empty());
    ASSERT_TRUE(again.FOVBase->Locate("VALVEID", 1));
    EXPECT_EQ(again.FOVBase->FieldByName("Cv100m")->AsInteger(), 7);
    EXPECT_EQ(again.FOVBase->FieldByName("KC75")->AsFloat(), 0.625);
    // Copied from KVS, which Valve sets to 10 unless told otherwise.
    EXPECT_EQ(again.FOVBase->FieldByName("kv100m")->AsFloat(), 10.0);
    EXPECT_EQ(again.FOVBase->FieldByName("ValveTrimType")->AsInteger(), 11);
    EXPECT_TRUE(again.ManIDinBase());
}

// The save after Yes needs the lock. If another holder has it, the load still succeeds with the
// converted tables, shows a warning after the question and leaves the folder alone.
TEST_F(ValveDatabase, AFolderLockedElsewhereAfterTheQuestionKeepsEveryFile) {
    WriteRelease(fFolder, Releases()[3], {Valve(1, 3, 0)});
    Boxes boxes({mrYes});
    // Starts as true, so the assertion below shows that the call really obtained the lock.
    bool readOnly = true;
    int32_t holder = -1;
    YRKProcs::GetAndSetLockDB(fFolder + "FOV.Loc", QString(), false, false, readOnly, holder);
    ASSERT_FALSE(readOnly);
    // Taken after locking, so a lock file in the folder is part of both snapshots and does not
    // count as a change.
    const auto before = Snapshot(fFolder);

    EXPECT_TRUE(Load()) << "the converted data stays in memory";

    EXPECT_EQ(Snapshot(fFolder), before);
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[1].Text,
              cOlderRelease + ":\r[" + fFolder + "FOVBase.CDS] kann nicht gespeichert werden.");
    EXPECT_EQ(boxes.Shown[1].Type, mtWarning);
    // The file still holds 0, the table in memory already has the converted 7.
    EXPECT_EQ(dm->FOVBase->FieldByName("Cv100m")->AsInteger(), 7);
    // The test took this lock itself, so it also hands it back.
    YRKProcs::GetAndSetLockDB(QString(), fFolder + "FOV.Loc", false, true, readOnly, holder);
}

// With the question switched off, the manufacturer id of the transferred valves decides: without a
// matching id they stay as they came over, with one the derived fields are refilled in memory. No
// box appears in either case.
TEST_F(ValveDatabase, WithoutTheQuestionOlderDatabasesAreLeftOrRefilledByTheirManufacturerIds) {
    dm->SetDoNotCheck1003Format(true);
    // Goes to valve 1 first, so the result does not depend on where the load left the table.
    const auto kv100m = [&] {
        EXPECT_TRUE(dm->FOVBase->Locate("VALVEID", 1));
        return dm->FOVBase->FieldByName("kv100m")->AsVariant();
    };
    {
        SCOPED_TRACE("10.06 without ids: as transferred");
        WriteRelease(fFolder, Releases()[1], {Valve(1, 3, 0)});
        Boxes boxes;
        ASSERT_TRUE(Load());
        EXPECT_TRUE(boxes.Shown.empty());
        EXPECT_EQ(dm->FOVBase->FieldByName("Cv100m")->AsInteger(), 0);
        EXPECT_TRUE(kv100m().isNull());
    }
    // A 9.05 valve gets the manufacturer id of the series table as it is
    // while the valves are transferred.
    {
        SCOPED_TRACE("9.05 without ids: as transferred");
        dm = std::make_unique<TDataModuleVDB>();
        dm->SetDoNotCheck1003Format(true);
        WriteRelease(fFolder, Releases()[2], {Valve(1, 3, 0)});
        const auto before = Snapshot(fFolder);
        Boxes boxes;
        ASSERT_TRUE(Load());
        EXPECT_TRUE(boxes.Shown.empty());
        // The new module has no series yet when the valves are transferred. The lookup of series 3
        // finds nothing and yields -1, the same value as for a valve posted with an unknown
        // series.
        EXPECT_EQ(dm->FOVBase->FieldByName("Cv100m")->AsInteger(), -1);
        EXPECT_TRUE(kv100m().isNull());
        EXPECT_FALSE(dm->ManIDinBase());
        EXPECT_EQ(Snapshot(fFolder), before);
    }
    {
        SCOPED_TRACE("9.05 with ids: refilled in memory");
        dm = std::make_unique<TDataModuleVDB>();
        dm->SetDoNotCheck1003Format(true);
        // Puts series 3 into the module before the load. The transferred valve now finds
        // manufacturer 7, the database counts as having its ids, and kv100m (10) and ValveTrimType
        // (11) are filled. The files are those of the previous block.
        AddRow(dm->FOVSeries, cSeries3);
        const auto before = Snapshot(fFolder);
        Boxes boxes;
        ASSERT_TRUE(Load());
        EXPECT_TRUE(boxes.Shown.empty());
        EXPECT_EQ(kv100m().toDouble(), 10.0);
        EXPECT_EQ(dm->FOVBase->FieldByName("ValveTrimType")->AsInteger(), 11);
        EXPECT_TRUE(dm->ManIDinBase());
        EXPECT_EQ(Snapshot(fFolder), before);
    }
}

// ---- Release 6 ----

class ReleaseSix : public ValveDatabase {
protected:
    // Builds a release 6 folder: 30 valve fields, manufacturers under another table name, separate
    // liquid and gas sound tables. No FOVMatCross and no FOVSoundLevelSeries file is written,
    // which the backup test relies on.
    void SetUp() override {
        ValveDatabase::SetUp();
        using namespace DBLayouts;
        WriteTable(fFolder, "FOVBase", FQ6FOVBase(),
                   {{{"VALVEID", 1}, {"SeriesID", 3}, {"KVS", 6.3}}});
        WriteTable(fFolder, "FOVSeries", FQ6FOVSeries(),
                   {{{"SeriesID", 3}, {"ManufacturerID", 7}}});
        WriteTable(fFolder, "ValveManufacturer", ValveManufacturer(),
                   {{{"ManufacturerID", 7}, {"ManufacturerName", "Acme"}}});
        WriteTable(fFolder, "FOVDNTable", FQ7FOVDNTable(), {});
        WriteTable(fFolder, "FOVPNTable", FQ804FOVPNTable(),
                   {{{"PressureClassID", 1}, {"PNName", "PN 40"}, {"PNValue", 40.0}}});
        WriteTable(fFolder, "FOVLiqSound", FOVLiqSound(), {});
        WriteTable(fFolder, "FOVGasSound", FOVGasSound(), {});
        WriteCommon(fFolder);
        // Makes sure the folder is recognized as release 6; with another count the tests would
        // exercise a different path.
        ASSERT_EQ(StoredFields(fFolder + "FOVBase.CDS"), 30);
        // The backup folder lies inside the database folder and carries the current day, for
        // instance ending in 2001-02-03 on that day.
        fBackup = fFolder + "FQ6-Backup " + QDate::currentDate().toString("yyyy-MM-dd");
    }
    // Takes the release-6 valves over as the valve editor's converter would.
    tConvertFunction Converter(bool Keep) {
        // Stands in for the converter that the caller passes to the load. It notes the backup path
        // it was given, copies one valve from the release 6 module into M and returns whether the
        // result is to be kept.
        return [this, Keep](QString& BackUp, TDataModuleVDB& M) {
            fSeenBackup = BackUp;
            TClientDataSet* old = DMFQ6Cds::DataModuleFQ6CDS()->FQ6FOVBase;
            old->First();
            // The series goes in before the valve, because posting a valve looks up the
            // manufacturer of its series.
            AddRow(M.FOVSeries, cSeries3);
            AddRow(M.FOVManufacturer, cManufacturer7);
            AddRow(M.FOVBase, {{"VALVEID", old->FieldByName("VALVEID")->AsInteger()},
                               {"SeriesID", 3},
                               {"KVS", old->FieldByName("KVS")->AsFloat()}});
            return Keep;
        };
    }
    // The %1 is filled with the backup folder by the test that compares the text.
    const QString cSaveQuestion =
        QStringLiteral("Soll die Datenbank im Fluvon 7-Format gespeichert werden?\r\r") +
        QStringLiteral("In diesem Fall wird eine Sicherungskopie der Fluvon 6 "
                       "Stellventildatenbank in dem Verzeichnis %1 angelegt.");
    QString fBackup;
    QString fSeenBackup;
};

// No converter and a converter that returns false end alike: the load fails with one message, and
// the tables are emptied except for the standards. The save question does not appear and no backup
// is made.
TEST_F(ReleaseSix, WithoutOrRefusedByAConverterTheDatabaseIsEmptied) {
    for (bool withConverter : {false, true}) {
        SCOPED_TRACE(withConverter);
        dm = std::make_unique<TDataModuleVDB>();
        // A row from before the load, so that the count of 0 below proves the emptying and not
        // just a table that was never filled.
        AddRow(dm->FOVBase, Valve(5, 3, 7));
        Boxes boxes;
        EXPECT_FALSE(Load(false, withConverter ? Converter(false) : tConvertFunction()));
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].Text,
                  cOlderRelease + ":\r[" + fFolder + "FOVBase.CDS] kann nicht geoeffnet werden.");
        EXPECT_EQ(dm->FOVBase->RecordCount(), 0);
        EXPECT_EQ(dm->FOVValveType->RecordCount(), 0);
        EXPECT_EQ(dm->FluvonStandard->RecordCount(), 3) << "the standards stay";
        EXPECT_FALSE(QFileInfo::exists(fBackup));
    }
}

TEST_F(ReleaseSix, KeepingTheConversionWritesTheBackupThenTheCurrentLayout) {
    const auto before = Snapshot(fFolder);
    // Yes answers the question about saving in the new format, Cancel the conversion question that
    // follows. The order has to match the order of the boxes.
    Boxes boxes({mrYes, mrCancel});
    ASSERT_TRUE(Load(false, Converter(true)));
    EXPECT_EQ(fSeenBackup, fBackup);
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0].Text, cSaveQuestion.arg(fBackup));
    EXPECT_EQ(boxes.Shown[1].Text, cQuestion1003);

    const QString backup = StrFunc::MakeFilePath(fBackup);
    EXPECT_EQ(StoredFields(backup + "FOVBase.CDS"), 30);
    // These tables existed in the release 6 folder, so their copies must match byte for byte.
    // Comparing with the snapshot from before the load also shows that the backup was made before
    // anything was overwritten.
    for (const char* name : {"FOVBase.CDS", "FOVSeries.CDS", "FOVDNTable.CDS", "FOVPNTable.CDS",
                             "FOVLiqSound.CDS", "FOVGasSound.CDS", "ValveManufacturer.CDS"})
        EXPECT_EQ(Snapshot(backup)[name], before.at(name)) << name;
    for (const char* name :
         {"FOVCurve.CDS", "FOVCPoints.CDS", "FOVMatCross.CDS", "FluvonFType.CDS"})
        EXPECT_TRUE(QFileInfo::exists(backup + name)) << name;
    // SetUp wrote neither this file nor FOVMatCross.CDS. The latter is nevertheless expected in
    // the backup, so it has to be created during the load, while this one must stay absent.
    EXPECT_FALSE(QFileInfo::exists(backup + "FOVSoundLevelSeries.CDS"));

    // The folder now holds the current layout while the backup keeps its 30 fields.
    EXPECT_EQ(StoredFields(fFolder + "FOVBase.CDS"), 81);
    TClientDataSet stored;
    stored.LoadFromFile(fFolder + "FOVBase.CDS");
    EXPECT_EQ(stored.FieldByName("KVS")->AsFloat(), 6.3);
    // New in this folder: the save writes the table even though it has no rows.
    stored.LoadFromFile(fFolder + "FOVSoundLevelSeries.CDS");
    EXPECT_EQ(stored.RecordCount(), 0);
    EXPECT_EQ(Snapshot(fFolder)["FOVCurve.CDS"], before.at("FOVCurve.CDS"));
    EXPECT_EQ(dm->FOVBase->RecordCount(), 1);
}

// If the backup cannot be made, nothing may be overwritten, since the release 6 files would then
// be lost. The load still succeeds and keeps the converted valve in memory.
TEST_F(ReleaseSix, AFailedBackupKeepsEveryFileAndTheConversionInMemory) {
    // A file where the backup folder should go.
    QFile blocker(fBackup);
    // An empty file under the name of the backup folder makes creating that folder fail.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Taken with the blocking file already in place, so it belongs to both snapshots.
    const auto before = Snapshot(fFolder);
    Boxes boxes({mrYes, mrCancel});
    ASSERT_TRUE(Load(false, Converter(true)));
    // At least two, because another question may follow the error; the text checked below is the
    // second box, right after the save question.
    ASSERT_GE(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[1].Text, "Beim Erstellen der Sicherungskopie der Fluvon 6 "
                                   "Stellventildatenbank ist ein Fehler aufgetreten.");
    EXPECT_EQ(boxes.Shown[1].Type, mtError);
    EXPECT_EQ(Snapshot(fFolder), before);
    EXPECT_EQ(dm->FOVBase->RecordCount(), 1);
    EXPECT_EQ(dm->FOVBase->FieldByName("KVS")->AsFloat(), 6.3);
}

// No refuses the saving and not the conversion: the load succeeds, neither backup nor new files
// appear, and the valve is available in memory.
TEST_F(ReleaseSix, AnsweringNoKeepsTheConversionInMemoryOnly) {
    const auto before = Snapshot(fFolder);
    Boxes boxes({mrNo, mrCancel});
    ASSERT_TRUE(Load(false, Converter(true)));
    EXPECT_EQ(Snapshot(fFolder), before);
    EXPECT_FALSE(QFileInfo::exists(fBackup));
    EXPECT_EQ(dm->FOVBase->RecordCount(), 1);
    // The converter does not touch this table, so its row must have been taken from the release 6
    // file by the load itself.
    EXPECT_EQ(dm->FOVPNTable->RecordCount(), 1) << "the pressure classes come over at once";
}

// ---- Manufacturer ids ----

TEST_F(ValveDatabase, AManufacturerMinusOneNeverSurvivesALoadOrASave) {
    // The file holds a manufacturer with the id -1, the value that stands for an unknown
    // manufacturer in a valve. The row has to disappear on loading, and again on saving if it was
    // added in between.
    WriteRelease(fFolder, Releases()[0], {Valve(1, 3, 7)}, {cSeries3},
                 {cManufacturer7, {{"ManufacturerID", -1}, {"ManufacturerName", "?"}}});
    Boxes boxes;
    ASSERT_TRUE(Load());
    EXPECT_EQ(Ids(dm->FOVManufacturer, "ManufacturerID"), QList<int>{7});
    // Removing the row during the load must not count as an edit, or each load of such a database
    // would report unsaved changes.
    EXPECT_FALSE(dm->CDSFuncs()->HasChanges());

    AddRow(dm->FOVManufacturer, {{"ManufacturerID", -1}});
    QString path = fFolder;
    ASSERT_TRUE(dm->SaveValveDatabase(path, true, false, false, false));
    EXPECT_EQ(Ids(dm->FOVManufacturer, "ManufacturerID"), QList<int>{7});
    TClientDataSet stored;
    // Reads the file back, because the table in memory alone would not show whether the row was
    // removed before or after writing.
    stored.LoadFromFile(fFolder + "FOVManufacturer.CDS");
    EXPECT_EQ(Ids(&stored, "ManufacturerID"), QList<int>{7});
    EXPECT_FALSE(dm->CDSFuncs()->HasChanges());
    EXPECT_TRUE(boxes.Shown.empty());
}

// The lookup has to work whatever filter is active on the series table. Valve 1 belongs to the
// hidden series 3 and still gets 7, valve 2 gets 8, valve 3 has an unknown series and gets -1, and
// the 55 given for valve 4 is replaced by 7.
TEST_F(ValveDatabase, PostingAValveWritesTheManufacturerOfItsSeries) {
    AddRow(dm->FOVSeries, cSeries3);
    AddRow(dm->FOVSeries, {{"SeriesID", 4}, {"ManufacturerID", 8}});
    // The current series row is 4; series 3 is hidden by a filter.
    dm->FOVSeries->SetFilter("SeriesID = 4");
    dm->FOVSeries->SetFiltered(true);
    AddRow(dm->FOVBase, {{"VALVEID", 1}, {"SeriesID", 3}});
    AddRow(dm->FOVBase, {{"VALVEID", 2}, {"SeriesID", 4}});
    AddRow(dm->FOVBase, {{"VALVEID", 3}, {"SeriesID", 99}});
    AddRow(dm->FOVBase, {{"VALVEID", 4}, {"SeriesID", 3}, {"Cv100m", 55}});
    EXPECT_EQ(Rows(dm->FOVBase, {"VALVEID", "Cv100m"}),
              (std::vector<Values>{{{"VALVEID", 1}, {"Cv100m", 7.0}},
                                   {{"VALVEID", 2}, {"Cv100m", 8.0}},
                                   {{"VALVEID", 3}, {"Cv100m", -1.0}},
                                   {{"VALVEID", 4}, {"Cv100m", 7.0}}}));
    // The lookup may lift the filter for a moment but has to restore it, since the filter belongs
    // to the caller.
    EXPECT_TRUE(dm->FOVSeries->Filtered());
    EXPECT_EQ(dm->FOVSeries->RecordCount(), 1);
}

// ---- Points, orders ----

TEST_F(ValveDatabase, WithoutPointsTheirTableAndItsFileStayAsTheyWere) {
    WriteRelease(fFolder, Releases()[0], {Valve(1, 3, 7)});
    // Curve 8 is not in the file, which holds curve 1. If the points were loaded in spite of the
    // request, this row would be gone.
    AddRow(dm->FOVCPoints, {{"CurveId", 8}, {"MeasurePointId", 1}});
    // Makes the row count as loaded data, so the table starts without pending changes.
    dm->FOVCPoints->MergeChangeLog();
    Boxes boxes;
    QString path = fFolder;
    // Starts as true to show that the call sets it to false.
    bool switched = true;
    ASSERT_TRUE(dm->LoadValveDatabaseCheckDef(path, switched, true));
    EXPECT_FALSE(switched);
    EXPECT_EQ(Ids(dm->FOVCPoints, "CurveId"), QList<int>{8});
    EXPECT_EQ(dm->FOVBase->RecordCount(), 1);

    // Ordered by value after a load.
    EXPECT_EQ(dm->FOVDNTable->IndexFieldNames(), "DNValue");
    EXPECT_EQ(Ids(dm->FOVDNTable, "NominalDiameterId"), (QList<int>{4, 2, 3, 1}));
    EXPECT_EQ(dm->FOVPNTable->IndexFieldNames(), "PNValue");
    EXPECT_EQ(Ids(dm->FOVPNTable, "PressureClassID"), (QList<int>{2, 3, 1}));
    // The ranking runs from the highest pressure down, opposite to the ascending order of the
    // table.
    EXPECT_EQ(dm->PressureClassField().PNRanking(), (QStringList{"PN 40", "PN 16", "PN 10"}));

    const QByteArray points = Snapshot(fFolder)["FOVCPoints.CDS"];
    // A pending change in the points table. Saving without points must leave the file as it is in
    // spite of it, while the new valve is written.
    AddRow(dm->FOVCPoints, {{"CurveId", 8}, {"MeasurePointId", 2}});
    AddRow(dm->FOVBase, Valve(2, 3, 7));
    ASSERT_TRUE(dm->SaveValveDatabase(path, true, false, false, true));
    EXPECT_EQ(Snapshot(fFolder)["FOVCPoints.CDS"], points);
    TClientDataSet stored;
    stored.LoadFromFile(fFolder + "FOVBase.CDS");
    EXPECT_EQ(stored.RecordCount(), 2);
    EXPECT_TRUE(boxes.Shown.empty());
}

// The first save writes the tables and the log and keeps the lock. While it is held, a second
// module must fail to save and leave each file as it was.
TEST_F(ValveDatabase, ASaveWritesTheTablesTheLogAndNothingIntoALockedFolder) {
    WriteRelease(fFolder, Releases()[0], {Valve(1, 3, 7)});
    Boxes boxes;
    ASSERT_TRUE(Load());
    AddRow(dm->FOVBase, Valve(2, 3, 7));
    QString path = fFolder;
    // Unlike the plain saves in the other tests, this one asks for the log file and keeps the
    // lock; FOV.Loc therefore still exists afterwards.
    ASSERT_TRUE(dm->SaveValveDatabase(path, true, true, true, false));
    EXPECT_TRUE(QFileInfo::exists(fFolder + "FOV.SAV"));
    EXPECT_TRUE(QFileInfo::exists(fFolder + "FOV.Loc"));
    EXPECT_EQ(path, fFolder);
    EXPECT_FALSE(dm->CDSFuncs()->HasChanges());

    // Another holder of the lock: nothing is written.
    TDataModuleVDB other;
    AddRow(other.FOVBase, Valve(3, 3, 7));
    const auto before = Snapshot(fFolder);
    QString otherPath = fFolder;
    EXPECT_FALSE(other.SaveValveDatabase(otherPath, true, false, true, false));
    EXPECT_EQ(Snapshot(fFolder), before);
    // The lock has to be held up to here, or the failed save above would prove nothing.
    dm->Unlock();
}

// ---- Ids ----

TEST_F(ValveDatabase, NextIdsFollowTheHighestIdOfTheirTable) {
    // An empty table starts at 1, since the next id is the highest one plus one.
    EXPECT_EQ(dm->GetMaxValveID(), 1);
    EXPECT_EQ(dm->GetMaxCurveID(), 1);
    AddRow(dm->FOVBase, {{"VALVEID", 8}});
    // Added after 8 on purpose: the result must be 9, so it comes from the highest id and not from
    // the last row or the number of rows.
    AddRow(dm->FOVBase, {{"VALVEID", 3}});
    EXPECT_EQ(dm->GetMaxValveID(), 9);
    EXPECT_EQ(dm->GetMaxDNID(), 1);
    AddRow(dm->FOVDNTable, {{"NominalDiameterId", 4}});
    EXPECT_EQ(dm->GetMaxDNID(), 5);
    EXPECT_EQ(dm->GetMaxPNID(dm->FOVPNTable), 1);

    for (int p : {1, 2, 3})
        AddRow(dm->FOVCPoints, {{"CurveId", 5}, {"MeasurePointId", p}});
    AddRow(dm->FOVCPoints, {{"CurveId", 7}, {"MeasurePointId", 1}});
    // Measure points are numbered within their curve: curve 5 has points 1 to 3 and continues with
    // 4, curve 6 has none and starts with 1, curve 7 has one and continues with 2.
    EXPECT_EQ(dm->GetMaxMeasurePointID(5), 4);
    EXPECT_EQ(dm->GetMaxMeasurePointID(6), 1);
    EXPECT_EQ(dm->GetMaxMeasurePointID(7), 2);
}

// Names match as a whole and without regard to case, and a series is searched within its
// manufacturer. The result is the series id, or -1 if there is none.
TEST_F(ValveDatabase, SeriesAndManufacturersAreFoundByNameIgnoringCase) {
    AddRow(dm->FOVManufacturer, cManufacturer7);
    AddRow(dm->FOVSeries, cSeries3);
    AddRow(dm->FOVSeries,
           {{"SeriesID", 4}, {"ManufacturerID", 8}, {"SeriesName", QStringLiteral("Beta")}});
    EXPECT_TRUE(dm->ManufacturerAlreadyExists("ACME"));
    EXPECT_FALSE(dm->ManufacturerAlreadyExists("Acm"));
    EXPECT_EQ(dm->SeriesAlreadyExists(7, "alpha"), 3);
    EXPECT_EQ(dm->SeriesAlreadyExists(8, "BETA"), 4);
    EXPECT_EQ(dm->SeriesAlreadyExists(7, "Beta"), -1) << "another manufacturer's series";
}

// ---- Deletes ----

class Deletes : public ValveDatabase {
protected:
    // Series 3 has valves 1 and 2 with curves 10 to 13, series 4 has valve 3 with curve 20. Curves
    // 12 and 13 have no points, so deleting also has to cope with a curve without any.
    void SetUp() override {
        ValveDatabase::SetUp();
        for (int c : {10, 11, 12, 13, 20})
            AddRow(dm->FOVCurve, {{"CurveId", c}, {"SeriesID", c == 20 ? 4 : 3}});
        for (int c : {10, 11, 20})
            for (int p : {1, 2})
                AddRow(dm->FOVCPoints, {{"CurveId", c}, {"MeasurePointId", p}});
        // Valves 1 and 2 share their xT curve 10.
        AddRow(
            dm->FOVBase,
            {{"VALVEID", 1}, {"SeriesID", 3}, {"XTCurve", 10}, {"ZYCurve", 11}, {"FDCurve", 12}});
        AddRow(dm->FOVBase, {{"VALVEID", 2}, {"SeriesID", 3}, {"XTCurve", 10}, {"ZYCurve", 13}});
        AddRow(dm->FOVBase, {{"VALVEID", 3}, {"SeriesID", 4}, {"XTCurve", 20}});
        AddRow(dm->FOVSeries, cSeries3);
        AddRow(dm->FOVSeries, {{"SeriesID", 4}, {"SeriesName", "Beta"}});
        AddRow(dm->FOVSoundLevelSeries, {{"SLCID", 1}, {"SeriesID", 3}});
        AddRow(dm->FOVSoundLevelSeries, {{"SLCID", 2}, {"SeriesID", 4}});
        AddRow(dm->FOVMatCross, {{"MCID", 1}, {"SeriesID", 3}});
        AddRow(dm->FOVMatCross, {{"MCID", 2}, {"SeriesID", 4}});
    }
};

// Deleting valve 1 removes curves 11 and 12 but keeps 10, which valve 2 still uses. Once valve 2
// goes as well, 10 and 13 follow and just 20 is left.
TEST_F(Deletes, AValveTakesOnlyTheCurvesNoOtherValveUses) {
    // Hides the valve that is about to be deleted. It must be found all the same, and the filter
    // must be active again afterwards.
    dm->FOVBase->SetFilter("VALVEID > 1");
    dm->FOVBase->SetFiltered(true);
    EXPECT_TRUE(dm->DeleteValveAndCurves(1));
    EXPECT_TRUE(dm->FOVBase->Filtered());
    EXPECT_EQ(dm->FOVBase->Filter(), "VALVEID > 1");
    dm->FOVBase->SetFiltered(false);
    EXPECT_EQ(Ids(dm->FOVBase, "VALVEID"), (QList<int>{2, 3}));
    EXPECT_EQ(Ids(dm->FOVCurve, "CurveId"), (QList<int>{10, 13, 20}));
    EXPECT_EQ(Ids(dm->FOVCPoints, "CurveId"), (QList<int>{10, 10, 20, 20}));
    // The valve is gone, and a second attempt reports this with false.
    EXPECT_FALSE(dm->DeleteValveAndCurves(1));

    EXPECT_TRUE(dm->DeleteValveAndCurves(2));
    EXPECT_EQ(Ids(dm->FOVCurve, "CurveId"), (QList<int>{20}));
    // Neither the id 0 nor a curve that has already been deleted counts as a success.
    EXPECT_FALSE(dm->DeleteCurveAndPoints(0));
    EXPECT_FALSE(dm->DeleteCurveAndPoints(10));
}

// DeleteValveAndSound leaves the curves alone, so curve 20 outlives valve 3. DeleteValvesOfSeries
// takes the valves together with their curves and points, and here the sound-level and material
// rows of the series too.
TEST_F(Deletes, AValveAloneOrAWholeSeriesGoes) {
    EXPECT_TRUE(dm->DeleteValveAndSound(3));
    EXPECT_EQ(Ids(dm->FOVCurve, "CurveId"), (QList<int>{10, 11, 12, 13, 20}));
    EXPECT_FALSE(dm->DeleteValveAndSound(3));

    // Nothing belongs to series 5, so there is nothing to delete and the result is false.
    EXPECT_FALSE(dm->DeleteValvesOfSeries(5, false));
    dm->FOVSeries->SetFilter("SeriesID = 4");
    dm->FOVSeries->SetFiltered(true);
    EXPECT_TRUE(dm->DeleteValvesOfSeries(3, true)) << "found without the series filter";
    EXPECT_EQ(dm->FOVSeries->Filter(), "SeriesID = 4");
    EXPECT_TRUE(dm->FOVSeries->Filtered());
    // Valve 3 was removed at the start and valves 1 and 2 with their series, so the whole table is
    // empty.
    EXPECT_EQ(dm->FOVBase->RecordCount(), 0);
    EXPECT_EQ(Ids(dm->FOVCurve, "CurveId"), QList<int>{20});
    EXPECT_EQ(Ids(dm->FOVCPoints, "CurveId"), (QList<int>{20, 20}));
    EXPECT_EQ(Ids(dm->FOVSoundLevelSeries, "SLCID"), QList<int>{2});
    EXPECT_EQ(Ids(dm->FOVMatCross, "MCID"), QList<int>{2});
    // A filter used while deleting must not stay on, or later readers would see just part of the
    // curves.
    EXPECT_FALSE(dm->FOVCurve->Filtered());
}

// ---- Merges of two copies ----

TEST(ValveDatabaseMerge, TheDNTableTakesNewSizesAndGivesItsNamesToMatchingOnes) {
    // The merge works in both directions: sizes unknown to dest are added there, and source takes
    // over the names of dest where a size matches.
    TDataModuleVDB dest, source;
    AddRow(dest.FOVDNTable, {{"NominalDiameterId", 1},
                             {"StandardId", 1},
                             {"DNName", "DN 50"},
                             {"DNValue", 50.0},
                             {"ANSIDNName", "2 in"},
                             {"ANSIDNValue", 50.8}});
    // With both names equal apart from case, the source keeps its spelling. If just one of them
    // matches, as in the second and third case, the source gets both names of dest, although its
    // value of 51 or 52 differs from 50. If neither matches, the size is new.
    struct Case {
        const char* DN;
        const char* ANSI;
        double Value;
        const char* DNAfter;
        const char* ANSIAfter;
        int Inserted;
    } cases[] = {{"dn 50", "2 IN", 51.0, "dn 50", "2 IN", 0},
                 {"dn 50", "2 inch", 51.0, "DN 50", "2 in", 0},
                 {"DN 52", "2 in", 52.0, "DN 50", "2 in", 0},
                 {"DN 80", "3 in", 80.0, "DN 80", "3 in", 1}};
    int id = 1;
    for (const Case& c : cases)
        AddRow(source.FOVDNTable, {{"NominalDiameterId", id++},
                                   {"DNName", c.DN},
                                   {"ANSIDNName", c.ANSI},
                                   {"DNValue", c.Value}});
    TDataModuleVDB::ActualizeDNTable(dest, source);
    id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DN);
        ASSERT_TRUE(source.FOVDNTable->Locate("NominalDiameterId", id++));
        EXPECT_EQ(source.FOVDNTable->FieldByName("DNName")->AsString(), c.DNAfter);
        EXPECT_EQ(source.FOVDNTable->FieldByName("ANSIDNName")->AsString(), c.ANSIAfter);
    }
    // The new size gets the next free id 2 in dest. Its source row names no standard, yet it
    // arrives with StandardId 3, the entry for DIN and ANSI together.
    EXPECT_EQ(Rows(dest.FOVDNTable,
                   {"NominalDiameterId", "StandardId", "DNName", "DNValue", "ANSIDNName"}),
              (std::vector<Values>{{{"NominalDiameterId", 1},
                                    {"StandardId", 1},
                                    {"DNName", "DN 50"},
                                    {"DNValue", 50.0},
                                    {"ANSIDNName", "2 in"}},
                                   {{"NominalDiameterId", 2},
                                    {"StandardId", 3},
                                    {"DNName", "DN 80"},
                                    {"DNValue", 80.0},
                                    {"ANSIDNName", "3 in"}}}));
}

// Within one standard, an equal name or an equal value is a match. The name pn 16 matches despite
// the value 17 and keeps its spelling; PN16 matches by the value 16 and is renamed to PN 16. The
// third row has standard 2, so it is added to dest as id 2.
TEST(ValveDatabaseMerge, ThePNTableMatchesByStandardAndNameOrValue) {
    TDataModuleVDB dest, source;
    AddRow(dest.FOVPNTable,
           {{"PressureClassID", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16.0}});
    AddRow(source.FOVPNTable,
           {{"PressureClassID", 1}, {"PNName", "pn 16"}, {"StandardId", 1}, {"PNValue", 17.0}});
    AddRow(source.FOVPNTable,
           {{"PressureClassID", 2}, {"PNName", "PN16"}, {"StandardId", 1}, {"PNValue", 16.0}});
    AddRow(source.FOVPNTable,
           {{"PressureClassID", 3}, {"PNName", "PN 16"}, {"StandardId", 2}, {"PNValue", 16.0}});
    TDataModuleVDB::ActualizePNTable(dest, source);
    EXPECT_EQ(Rows(source.FOVPNTable, {"PressureClassID", "PNName"}),
              (std::vector<Values>{{{"PressureClassID", 1}, {"PNName", "pn 16"}},
                                   {{"PressureClassID", 2}, {"PNName", "PN 16"}},
                                   {{"PressureClassID", 3}, {"PNName", "PN 16"}}}));
    EXPECT_EQ(Rows(dest.FOVPNTable, {"PressureClassID", "StandardId"}),
              (std::vector<Values>{{{"PressureClassID", 1}, {"StandardId", 1}},
                                   {{"PressureClassID", 2}, {"StandardId", 2}}}));
}

// ---- Copy, clear ----

TEST_F(ValveDatabase, CopyingSaysWhetherEveryFileCameOver) {
    WriteRelease(fFolder, Releases()[0], {Valve(1, 3, 7)});
    QTemporaryDir destDir;
    const QString dest = StrFunc::MakeFilePath(destDir.path());
    Boxes boxes;
    // An empty source path is refused.
    EXPECT_FALSE(dm->CopyDatabase(QString(), dest));
    EXPECT_TRUE(dm->CopyDatabase(fFolder, dest));
    auto copied = Snapshot(dest);
    EXPECT_EQ(copied, Snapshot(fFolder));
    // Exactly the database tables: the copy leaves no lock file in either folder.
    EXPECT_EQ(copied.size(), 13u);
    EXPECT_FALSE(QFileInfo::exists(dest + "FOV.Loc"));
    EXPECT_FALSE(QFileInfo::exists(fFolder + "FOV.Loc"));

    // The target still holds this file from the first copy, so the result has to come from the
    // copying itself and not from a look at the target folder.
    QFile::remove(fFolder + "FOVMatCross.CDS");
    EXPECT_FALSE(dm->CopyDatabase(fFolder, dest)) << "a copy failed";
}

// Goes through all tables the module reports, so a table that is added to the module later is
// covered too. The three standards are the exception, as in the emptied release 6 database.
TEST_F(ValveDatabase, ClearingKeepsOnlyTheStandards) {
    AddRow(dm->FOVBase, Valve(1, 3, 7));
    dm->ClearValveDatabase();
    for (TClientDataSet* t : dm->ClientDataSets())
        EXPECT_EQ(t->RecordCount(), t == dm->FluvonStandard ? 3 : 0) << t->Name().toStdString();
}

// ---- Folder choice ----

TEST_F(ValveDatabase, AFolderWithoutDatabaseLeavesTheModuleWithItsFolder) {
    WriteRelease(fFolder, Releases()[0], {Valve(1, 3, 7)});
    Boxes boxes;
    ASSERT_TRUE(Load());
    QTemporaryDir empty;
    QString path = StrFunc::MakeFilePath(empty.path());
    bool readOnly = false;
    // Fails without opening a dialog and without giving up the folder and the data loaded before.
    EXPECT_FALSE(dm->LoadValveDatabase(path, readOnly, true, false, {}, false, true));
    EXPECT_EQ(dm->GetDatabasePath(), fFolder);
    EXPECT_EQ(boxes.Dialogs, 0);
    // With a dialog allowed, cancelling it keeps the folder too.
    EXPECT_FALSE(dm->LoadValveDatabase(path, readOnly, false, false, {}, false, false));
    EXPECT_EQ(boxes.Dialogs, 1);
    EXPECT_EQ(dm->GetDatabasePath(), fFolder);
    EXPECT_EQ(dm->FOVBase->RecordCount(), 1);
}

// A load that wants the lock still succeeds when another module has it, but it reports the folder
// as read-only and issues one lock message.
TEST_F(ValveDatabase, ALockingLoadReportsAFolderHeldElsewhereAndGoesBackOnFailure) {
    WriteRelease(fFolder, Releases()[0], {Valve(1, 3, 7)});
    Boxes boxes;
    TDataModuleVDB holder;
    QString path = fFolder;
    // Preset to the opposite of the expected result, so the check below depends on the call.
    bool readOnly = true;
    ASSERT_TRUE(holder.LoadValveDatabase(path, readOnly, true, false, {}, true, true));
    EXPECT_FALSE(readOnly);
    EXPECT_TRUE(QFileInfo::exists(fFolder + "FOV.Loc"));

    path = fFolder;
    // The flag is false from the first load, so the true checked next comes from this call.
    EXPECT_TRUE(dm->LoadValveDatabase(path, readOnly, true, false, {}, true, true));
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(boxes.LockMessages.size(), 1);
    holder.Unlock();
}

// ---- Language and filters ----

TEST_F(ValveDatabase, TheLanguageIsTheFirstOfActiveDefaultAndFallBackTheDatabaseKnows) {
    dm->CheckLanguage();
    EXPECT_EQ(dm->LanguageNo(), 0) << "nothing without the languages module";
    // CheckLanguage receives no argument; it finds the languages module once one exists.
    auto languages = std::make_unique<TDataModuleLanguages>();
    struct Case {
        // The database knows the languages 1 and 2. An active language of 2 is taken directly, 5
        // is unknown and leads to the default 1, and if both are unknown the result is 3, although
        // the table has no such row.
        int Active, Default, Expected;
    } cases[] = {{2, 1, 2}, {5, 1, 1}, {5, 6, 3}, {-1, -1, 3}};
    for (Case c : cases) {
        languages->SetActiveDBLanguageNo(c.Active);
        languages->DefaultDBLanguageNo = c.Default;
        dm->CheckLanguage();
        EXPECT_EQ(dm->LanguageNo(), c.Expected) << c.Active << " " << c.Default;
    }
}

TEST_F(ValveDatabase, TheFilterSwitchTurnsFiveFiltersOnClearedAndOffAgain) {
    // Filter text that is set but not switched on. If it survived the switch, valve 2 would be
    // hidden and the count below would be 0; the expected 1 shows that the text was cleared first.
    dm->FOVBase->SetFilter("VALVEID = 1");
    AddRow(dm->FOVBase, Valve(2, 3, 7));
    dm->SetUseMasterSources(true);
    EXPECT_TRUE(dm->UseMasterSources());
    // FOVBase has a type of its own, so the cast is needed to give all elements of the list the
    // same type.
    for (TClientDataSet* t :
         {dm->FOVSeries, dm->FOVCurve, static_cast<TClientDataSet*>(dm->FOVBase), dm->FOVDNTable,
          dm->FOVPNTable}) {
        EXPECT_TRUE(t->Filtered()) << t->Name().toStdString();
        EXPECT_TRUE(t->Filter().isEmpty());
    }
    EXPECT_EQ(dm->FOVBase->RecordCount(), 1);
    dm->SetUseMasterSources(false);
    EXPECT_FALSE(dm->FOVBase->Filtered());
    EXPECT_FALSE(dm->FOVManufacturer->Filtered());
}

TEST_F(ValveDatabase, LogLinesGoToTheAttachedList) {
    // Without a list the line is dropped, but the call still reports success.
    EXPECT_TRUE(dm->AddToLogFile("lost"));
    QStringList log;
    dm->SetLogStringList(&log);
    EXPECT_TRUE(dm->AddToLogFile("kept"));
    EXPECT_EQ(log, QStringList{"kept"});
}

// ---- Nominal sizes ----

// The process's valve database with a table of DN 40/50/65/80 and the ANSI
// sizes 1.5/2/2.5/3, one row without an ANSI size, and no current pipe
// class; both tables are given back as found.
class ValveDBSuggestDN : public ::testing::Test {
protected:
    // Replaces the contents of two tables that the whole process shares. Contents and sort order
    // are kept in members, so that TearDown can restore them even if a test fails.
    void SetUp() override {
        db = dmValveDB::DataModuleVDB();
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        TClientDataSet* dn = db->FOVDNTable;
        fOrder = dn->IndexFieldNames();
        dn->SaveToStream(fSavedDN);
        dn->EmptyDataSet();
        // Entered out of order, so a search that relied on the order of entry would miss the
        // smallest fitting size.
        AppendDN(65, 2.5L);
        AppendDN(40, 1.5L);
        AppendDN(50, 2);
        AppendDN(80, 3);
        AppendDN(100, MathUtil::NA());
        // Taken while the valve lock is held. TearDown uses the same order; taking the two locks
        // in opposite orders could block two threads against each other.
        TSyncWriteLocker materialLock(CDS::ThreadSyncMaterial());
        TClientDataSet* classes = CDS::DataModuleMaterial()->MATPipeClasses;
        classes->SaveToStream(fSavedClasses);
        // No pipe class, so a negative standard has nothing to go by unless a test calls
        // SetPipeClass.
        classes->EmptyDataSet();
    }
    void TearDown() override {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        // After writing, the stream stands at its end, so it has to be rewound before it can be
        // read.
        fSavedDN.SetPosition(0);
        db->FOVDNTable->LoadFromStream(fSavedDN);
        // SuggestDN changes the index of this table, so reloading the rows alone would not restore
        // the former state.
        db->FOVDNTable->SetIndexFieldNames(fOrder);
        TSyncWriteLocker materialLock(CDS::ThreadSyncMaterial());
        fSavedClasses.SetPosition(0);
        CDS::DataModuleMaterial()->MATPipeClasses->LoadFromStream(fSavedClasses);
    }
    void AppendDN(Extended DN, Extended ANSI) {
        TClientDataSet* t = db->FOVDNTable;
        t->Append();
        t->FieldByName("NominalDiameterId")->SetAsInteger(++fId);
        // An unavailable number leaves the field null instead of storing a value; the DN 100 row
        // gets its missing ANSI size this way.
        if (MathUtil::IsAvail(DN)) t->FieldByName("DNValue")->SetAsExtended(DN);
        if (MathUtil::IsAvail(ANSI)) t->FieldByName("ANSIDNValue")->SetAsExtended(ANSI);
        t->Post();
    }
    static void SetPipeClass(int StandardId) {
        TSyncWriteLocker lock(CDS::ThreadSyncMaterial());
        TClientDataSet* classes = CDS::DataModuleMaterial()->MATPipeClasses;
        // Emptied first, so that the row added next is the only pipe class, whatever an earlier
        // call left behind.
        classes->EmptyDataSet();
        AddRow(classes, {{"PIPECLASSID", 1}, {"STANDARDID", StandardId}});
    }
    TDataModuleVDB* db = nullptr;

private:
    int fId = 0;
    QString fOrder;
    TMemoryStream fSavedDN;
    TMemoryStream fSavedClasses;
};

// A size equal to the value counts as fitting, so 50 gives 50 and not 65. Below the table the
// smallest size is taken: 12 gives 40.
TEST_F(ValveDBSuggestDN, TheSmallestDNNotBelowTheValue) {
    EXPECT_EQ(db->SuggestDN(47, 0), 50);
    EXPECT_EQ(db->SuggestDN(50, 0), 50);
    EXPECT_EQ(db->SuggestDN(12, 0), 40);
    EXPECT_EQ(db->SuggestDN(81, 0), 100);
}

// 2.2 leads to 2.5 and 1 to 1.5. The DN column would give 40 for both, and the row without an ANSI
// size must not be chosen.
TEST_F(ValveDBSuggestDN, StandardOneReadsTheANSIColumn) {
    EXPECT_EQ(db->SuggestDN(2.2L, 1), 2.5L);
    EXPECT_EQ(db->SuggestDN(1, 1), 1.5L);
}

// Without a pipe class the DN column is the default. In the ANSI column nothing reaches 47, and
// the result would be the rounded 47 instead of 50.
TEST_F(ValveDBSuggestDN, ANegativeStandardReadsTheDNColumn) {
    EXPECT_EQ(db->SuggestDN(47, -1), 50);
}

// The numbers of the pipe class are not those of the argument: a pipe class with standard 2
// selects the ANSI column and one with 1 the DN column, while an argument of 1 means ANSI.
TEST_F(ValveDBSuggestDN, ANegativeStandardTakesTheCurrentPipeClass) {
    SetPipeClass(2);
    EXPECT_EQ(db->SuggestDN(2.2L, -1), 2.5L);
    // The search sorts the table by the column it reads and leaves it sorted that way.
    EXPECT_EQ(db->FOVDNTable->IndexFieldNames(), "ANSIDNValue");
    SetPipeClass(1);
    EXPECT_EQ(db->SuggestDN(47, -1), 50);
    EXPECT_EQ(db->FOVDNTable->IndexFieldNames(), "DNValue");
    // The pipe class decides only a negative standard.
    SetPipeClass(2);
    EXPECT_EQ(db->SuggestDN(47, 0), 50);
}

// Above the largest size (100 for DN, 3 for ANSI) the value itself is rounded to a whole number.
// Halves go to the even neighbour: 122.5 becomes 122 and 123.5 becomes 124.
TEST_F(ValveDBSuggestDN, WithoutAFittingRowTheValueIsRounded) {
    EXPECT_EQ(db->SuggestDN(123.4L, 0), 123);
    EXPECT_EQ(db->SuggestDN(3.6L, 1), 4);
    EXPECT_EQ(db->SuggestDN(122.5L, 0), 122);
    EXPECT_EQ(db->SuggestDN(123.5L, 0), 124);
}

// An unavailable value must not be treated as a number, which would yield some size from the
// table.
TEST_F(ValveDBSuggestDN, AnUndefinedValueStaysUndefined) {
    EXPECT_FALSE(MathUtil::IsAvail(db->SuggestDN(MathUtil::NA(), 0)));
}

TEST_F(ValveDBSuggestDN, AnEmptyTableRoundsTheValue) {
    {
        // The block ends the lock before SuggestDN is called.
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        db->FOVDNTable->EmptyDataSet();
    }
    // With no row to choose from, the same rounding applies as above the largest size: 46.7
    // becomes 47.
    EXPECT_EQ(db->SuggestDN(46.7L, 0), 47);
}

} // namespace

} // namespace dmValveDBTest
