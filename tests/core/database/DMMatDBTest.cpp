/*
 * Checks the material and pipe database, the pump motor table and the materials database by
 * filling tables, calling the module under test and reading the tables back. Rows are given by
 * field position and reach the tables either in memory or through .CDS files in a temporary
 * folder, which the load functions then read. The material and pipe database is one global module
 * shared between tests, so its fixture empties it before and after each of them, while materials
 * databases are created locally. Message boxes and file dialogs are caught by hooks, so a failed
 * load leaves text to compare. One helper uses two threads to observe in which order the two
 * database locks are taken.
 */
#include "core/database/DMMatDB.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/CDS.h"
#include "core/database/CDSPumpMotor.h"
#include "core/database/DBLayouts.h"
#include "core/database/FQDMInterface.h"
#include "core/windows/dmLanguage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMMatDBTest {

namespace {

using Row = std::vector<QVariant>;

// Writes a table file of Layout with Rows (values by position, invalid: null).
void WriteTable(const QString& Folder, const QString& Name, const TFieldDefs& Layout,
                const std::vector<Row>& Rows) {
    // The field definitions must be in place before CreateDataSet, which builds the table from
    // them.
    TClientDataSet t;
    t.FieldDefs().Assign(Layout);
    t.CreateDataSet();
    for (const Row& r : Rows) {
        t.Append();
        // A row may be shorter than the layout, and the remaining fields then get no value. A
        // longer row would ask for a field index that the layout does not have.
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].isValid()) t.Fields(int(i))->SetAsString(r[i].toString());
        t.Post();
    }
    t.SaveToFile(QDir(Folder).filePath(Name + QStringLiteral(".CDS")));
}

// Appends and posts one row to a table that is already open. Values travel as text, so 2.5 is set
// as "2.5", and the field converts it to its own type. An invalid QVariant skips its field, which
// is how the tests produce nulls in the middle of a row.
void Add(TClientDataSet* Table, const Row& Values) {
    Table->Append();
    for (size_t i = 0; i < Values.size(); ++i)
        if (Values[i].isValid()) Table->Fields(int(i))->SetAsString(Values[i].toString());
    Table->Post();
}

// Collects the message boxes and answers them with Answer.
class Boxes {
public:
    // The hooks are global and capture this object, so it has to exist before the call that may
    // show a box. Use one instance at a time: a second would take over the hooks, and its
    // destructor would clear them for the first as well.
    explicit Boxes(TModalResult Answer = mrOk) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& c) {
            Texts.append(c.Text);
            return Answer;
        });
        // Returning false hands back no chosen file; the call is merely counted.
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog&) {
            ++Dialogs;
            return false;
        });
    }
    // Without this the hooks would keep a pointer to a destroyed object and the next box would
    // write through it.
    ~Boxes() {
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
    }
    QStringList Texts;
    int Dialogs = 0;
};

// The global material and pipe database emptied before and after a test.
class MaterialModule : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Resets rows and filters but not the language number, so tests that depend on the language
    // set it themselves. The filter has to go too because CheckLanguage leaves MATNrName filtered,
    // which would hide rows from the next test.
    static void Clear() {
        for (TClientDataSet* t : CDS::DataModuleMaterial()->ClientDataSets()) {
            t->SetFiltered(false);
            t->EmptyDataSet();
        }
    }
    // Borrowed from the global module, so the fixture must not delete it.
    TDataModuleMaterial* dm = CDS::DataModuleMaterial();
};

TEST_F(MaterialModule, CurveValueUsesEmptyCoefficientsAsZeroAndUnknownCurvesAreUndefined) {
    // Curve 7 has just the constant coefficient 2.5. The result is the same for -3 and 1e6, so the
    // missing higher coefficients add nothing and the 0 and 100 in the row do not limit x.
    Add(dm->MATCurves, {7, 1, 0, 100, 2.5});
    Add(dm->MATCurves, {8, 1, QVariant(), QVariant(), 1, 2, 3});
    for (long double x : {-3.0L, 0.0L, 1.5L, 1e6L})
        EXPECT_EQ(dm->CurveValue(7, x), 2.5L) << double(x);
    // Coefficients belong to rising powers of x: at x = 2 the values 1, 2, 3 give 1 + 4 + 12 = 17.
    EXPECT_DOUBLE_EQ(double(dm->CurveValue(8, 2)), 1 + 2 * 2 + 3 * 4);
    EXPECT_TRUE(MathUtil::IsNA(dm->CurveValue(9, 1)));
}

TEST_F(MaterialModule, InsertStandardMaterialAddsOneMaterialPerExpansionClass) {
    Add(dm->FluvonLanguages, {3, "English"});
    Add(dm->MATExpName, {1, 12, 3, "Steel"});
    // The number 12 links this row to the name row above, and the insert is called with it. Number
    // 99 below has neither row, so that call returns false and adds nothing.
    Add(dm->MATExpansion, {12, 1, 1.0, 2.0, 3.0});
    dm->FluvonLanguages->First();
    EXPECT_TRUE(dm->InsertStandardMaterial(12));
    // Repeating the call still reports success but must not add a second material, hence the
    // record counts of 1.
    EXPECT_TRUE(dm->InsertStandardMaterial(12));
    EXPECT_EQ(dm->MATNumber->RecordCount(), 1);
    EXPECT_EQ(dm->MATNrName->RecordCount(), 1);
    EXPECT_EQ(dm->MATNrName->FieldByName("MaterialName")->AsString(), "Steel");
    EXPECT_FALSE(dm->InsertStandardMaterial(99));
    EXPECT_EQ(dm->MATNumber->RecordCount(), 1);
}

TEST_F(MaterialModule, ContractLoadSaveAndUnlockOnlyShowTheirNotice) {
    Boxes boxes;
    QString path;
    EXPECT_TRUE(dm->LoadDatabase(path, true, false, true));
    EXPECT_TRUE(dm->SaveDatabase(path, true, false, false, false));
    dm->Unlock();
    // Texts are kept in call order, so comparing whole lists also proves that each call raised
    // exactly one box.
    EXPECT_EQ(boxes.Texts, (QStringList{"DataModuleMaterial.LoadDatabase not implemented!",
                                        "DataModuleMaterial.SaveDatabase not implemented!",
                                        "DataModuleMaterial.Unlock not implemented!"}));
    EXPECT_EQ(dm->GetLockFileName(), "DN.Loc");
    EXPECT_EQ(dm->GetMainCDSName(), "MATPipeThickness.CDS");
    EXPECT_EQ(dm->GetCDSNames().size(), 19);
    EXPECT_EQ(dm->GetCDSNames().front(), "FluvonLanguages.CDS");
}

TEST(DataModuleMaterial, LoadingAFolderLackingATableLoadsTheOthersAndRemembersTheFolder) {
    QTemporaryDir dir;
    // The trailing slash matters because this string is compared with the message text and with
    // the remembered folder.
    QString folder = dir.path() + u'/';
    {
        TDataModuleMaterial source;
        Add(source.MATNumber, {4, 1, 7.85, "1.0038", false});
        Add(source.FLUVONStandard, {1, "DIN"});
        ASSERT_TRUE(source.SaveMaterialDatabase(folder, true));
    }
    // Another spelling of a name is the same file.
    ASSERT_TRUE(QFile::rename(folder + "FLUVONStandard.CDS", folder + "FluvonStandard.CDS"));
    // This is the one table that is really gone; the renamed file above must still be found.
    ASSERT_TRUE(QFile::remove(folder + "MATCurves.CDS"));

    TDataModuleMaterial dm;
    Boxes boxes;
    QString path = folder;
    // False here means incomplete, not empty: one box names the absent file, while the tables that
    // exist are loaded and the folder is kept.
    EXPECT_FALSE(dm.LoadOldMaterialDatabase(path, true));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0], "Die Materialdatenbank ist unvollstaendig:\n[" + folder +
                                  "MATCurves.CDS] kann nicht geoeffnet werden.");
    EXPECT_EQ(boxes.Dialogs, 0);
    EXPECT_EQ(dm.MATNumber->RecordCount(), 1);
    EXPECT_EQ(dm.FLUVONStandard->RecordCount(), 1);
    EXPECT_EQ(dm.GetDatabasePath(), folder);
}

// The languages module: active 2, default as given.
class Languages : public MaterialModule {
protected:
    // The base class empties the tables first, then the languages module is created and pointed at
    // the global language table. Languages 2, 3 and 4 are listed, but names exist for 3 and 4
    // alone, so the active language 2 forces a fallback.
    void SetUp() override {
        MaterialModule::SetUp();
        languages = std::make_unique<TDataModuleLanguages>();
        ASSERT_EQ(dmLanguage::DataModuleLanguages(), languages.get());
        languages->SetLanguagesTable(dm->FluvonLanguages);
        languages->SetActiveDBLanguageNo(2);
        for (int n : {2, 3, 4})
            Add(dm->FluvonLanguages, {n, QString::number(n)});
        // Both names belong to material 1, once in language 3 and once in language 4, which makes
        // translation between them possible.
        Add(dm->MATNrName, {1, 1, 3, "Steel", 0, "Steel"});
        Add(dm->MATNrName, {2, 1, 4, "Acier", 0, "Acier"});
    }
    void TearDown() override {
        // The module holds a pointer to the global language table, so it goes before that table is
        // emptied. Destroying it also clears the global languages pointer that another test
        // expects to be null.
        languages.reset();
        MaterialModule::TearDown();
    }
    std::unique_ptr<TDataModuleLanguages> languages;
};

TEST_F(Languages, CheckLanguageFallsBackToTheDefaultThenToLanguageThree) {
    struct Case {
        int Default;
        int Expected;
    };
    // Default 4 has a name and is taken. Default 2 is listed but has no name, 5 is not listed and
    // -1 is no listed language, so these three end at 3. The last case leaves language 3 active,
    // which the translation check after the loop relies on.
    for (Case c : {Case{4, 4}, Case{2, 3}, Case{5, 3}, Case{-1, 3}}) {
        languages->DefaultDBLanguageNo = c.Default;
        // Starts each case from 0 so that the result of the previous case cannot pass for the new
        // one.
        dm->SetLanguageNo(0);
        dm->CheckLanguage();
        EXPECT_EQ(dm->LanguageNo(), c.Expected) << c.Default;
        EXPECT_TRUE(dm->MATNrName->Filtered());
        // The language filter leaves one of the two name rows visible.
        EXPECT_EQ(dm->MATNrName->RecordCount(), 1);
    }
    // A name of another language comes back in the database language.
    EXPECT_EQ(dm->TranslateMaterialName("Acier"), "Steel");
    // A name without a match comes back unchanged instead of empty.
    EXPECT_EQ(dm->TranslateMaterialName("Unknown"), "Unknown");
}

TEST(DataModuleMaterial, CheckLanguageDoesNothingWithoutLanguagesModule) {
    // Guards the precondition: a languages module left alive by another test would make the check
    // below meaningless.
    ASSERT_EQ(dmLanguage::DataModuleLanguages(), nullptr);
    TDataModuleMaterial dm;
    dm.CheckLanguage();
    EXPECT_EQ(dm.LanguageNo(), 0);
    EXPECT_FALSE(dm.MATNrName->Filtered());
}

// ---- Pump motors ----

TEST(PumpMotor, UnsortedPowersAreVisitedAscendingAndAMissingFileKeepsTheRows) {
    QTemporaryDir dir;
    TFieldDefs layout;
    layout.Add("Pumpenmotorleistung", ftFloat);
    layout.Add("Bezeichnung", ftWideString, 20);
    // Written out of order on purpose of the check: reading from First to Eof must give 0.55, 3.0,
    // 7.5.
    WriteTable(dir.path(), "PumpMotor", layout, {{7.5, "c"}, {0.55, "a"}, {3.0, "b"}});
    Boxes boxes;
    QString path = dir.path();
    ASSERT_TRUE(CDSPumpMotor::LoadPumpMotorDB(path, true, true));
    // The path is an in-out argument and comes back with a trailing slash.
    EXPECT_EQ(path, dir.path() + u'/');
    TClientDataSet* motors = CDSPumpMotor::CDSMotors();
    std::vector<double> powers;
    for (motors->First(); !motors->Eof(); motors->Next())
        powers.push_back(motors->FieldByName("Pumpenmotorleistung")->AsFloat());
    EXPECT_EQ(powers, (std::vector<double>{0.55, 3.0, 7.5}));

    // Loading from a folder without the motor file fails silently, with no box and no dialog, and
    // the three rows of the first load stay usable.
    QTemporaryDir empty;
    QString other = empty.path();
    bool switched = false;
    EXPECT_FALSE(CDSPumpMotor::LoadPumpMotorDBCheckDef(other, switched, true));
    EXPECT_EQ(boxes.Dialogs, 0);
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_EQ(motors->RecordCount(), 3);
    EXPECT_EQ(CDSPumpMotor::GetDatabaseName(), "Normmotorentabelle");
}

// ---- Materials database ----

Row MaterialRow(int No, const QString& Din, int Fields) {
    // Holds values for fourteen fields and is then cut to the requested count, so one row serves
    // older, narrower layouts. With 13 the final 4 is dropped; a count above fourteen would pad
    // with invalid values, which are written as nulls.
    Row r{No, Din, 1, 100.0, 7850.0, 11.0, 12.0, "U", QVariant(), 1.5, -10.0, 400.0, 3, 4};
    r.resize(size_t(Fields));
    return r;
}

// Builds four leading fields followed by pairs of 10 * i and i. Pair 12 is therefore 120 and 12,
// which is why y12 is expected to be 12 later.
Row ValueRow(int No, int Pairs) {
    Row r{No, 1, 1, 2.0};
    for (int i = 1; i <= Pairs; ++i) {
        r.push_back(i * 10.0);
        r.push_back(i * 1.0);
    }
    return r;
}

// Describes one combination of file layouts. The material layout is held as a function, so it is
// built when the test runs and not while the parameters are being registered.
struct LayoutCase {
    const char* Release;
    TFieldDefs (*Material)();
    bool OldNames;
    int ValuePairs;
};

class OlderFolder : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(OlderFolder, LoadsIntoTheCurrentLayout) {
    const LayoutCase c = GetParam();
    QTemporaryDir dir;
    const TFieldDefs material = c.Material();
    WriteTable(dir.path(), "Material", material, {MaterialRow(1, "1.4301", material.Count())});
    WriteTable(dir.path(), "MatName", c.OldNames ? DBLayouts::MatName901() : DBLayouts::MatName(),
               {{1, 1, 0, 3, "X5CrNi18-10"}});
    // Twelve pairs select the 9.10 value table, and any other number selects the current one, so
    // ValuePairs must fit the layout chosen here.
    WriteTable(dir.path(), "MatValueTab",
               c.ValuePairs == 12 ? DBLayouts::MatValueTab910() : DBLayouts::MatValueTab(),
               {ValueRow(1, c.ValuePairs)});

    TDataModuleMatDB copy;
    Boxes boxes;
    QString path = dir.path();
    // The collected box texts are printed on failure, since they carry the reason the load gave.
    ASSERT_TRUE(copy.LoadDatabase(path, true, true))
        << c.Release << boxes.Texts.join('|').toStdString();
    EXPECT_TRUE(boxes.Texts.isEmpty());
    ASSERT_EQ(copy.Material->RecordCount(), 1);
    EXPECT_EQ(copy.Material->FieldByName("DINNo")->AsString(), "1.4301");
    EXPECT_DOUBLE_EQ(copy.Material->FieldByName("sMax")->AsFloat(), 100);
    // Compares the position of a field in the loaded table with the field count of the older file.
    // A field at or past that count was not in the file, so it must be null after loading rather
    // than hold a made-up value.
    for (const char* f : {"CMValue", "tMin", "tMax", "TWMatClassID", "ASMEB165ID"}) {
        if (copy.Material->FieldByName(f)->Index() >= material.Count()) {
            EXPECT_TRUE(copy.Material->FieldByName(f)->IsNull()) << c.Release << f;
        }
    }
    ASSERT_EQ(copy.MatName->RecordCount(), 1);
    EXPECT_EQ(copy.MatName->FieldByName("Name")->AsString(), "X5CrNi18-10");
    ASSERT_EQ(copy.MatValueTab->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(copy.MatValueTab->FieldByName("y12")->AsFloat(), 12);
    // Twelve pairs end at t12, so t13 has to be null for them; with twenty pairs it holds 130.
    EXPECT_EQ(copy.MatValueTab->FieldByName("t13")->IsNull(), c.ValuePairs == 12);
}

// The 9.10 and current cases share material and name layouts and differ in the value table alone,
// with 12 pairs against 20.
INSTANTIATE_TEST_SUITE_P(
    Releases, OlderFolder,
    ::testing::Values(LayoutCase{"8.01", DBLayouts::Material801, true, 12},
                      LayoutCase{"8.04", DBLayouts::FQ804Material, true, 12},
                      LayoutCase{"9.01", DBLayouts::Material901, true, 12},
                      LayoutCase{"9.05", DBLayouts::Material905, false, 12},
                      LayoutCase{"9.10", [] { return DBLayouts::Material(); }, false, 12},
                      LayoutCase{"current", [] { return DBLayouts::Material(); }, false, 20}));

TEST(MaterialsDatabaseFolder, A901NameFileBesideAWideMaterialIsRefused) {
    // A wide DINNo means release 9.05, whose MatName file is already current.
    QTemporaryDir dir;
    WriteTable(dir.path(), "Material", DBLayouts::Material905(), {MaterialRow(1, "1.4301", 13)});
    // These material and value layouts load in the 9.05 case above; the older name layout is the
    // difference that causes the refusal.
    WriteTable(dir.path(), "MatName", DBLayouts::MatName901(), {{1, 1, 0, 3, "X"}});
    WriteTable(dir.path(), "MatValueTab", DBLayouts::MatValueTab910(), {ValueRow(1, 12)});
    TDataModuleMatDB copy;
    Boxes boxes;
    QString path = dir.path();
    EXPECT_FALSE(copy.LoadDatabase(path, true, true));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains("MatName.CDS]")) << boxes.Texts[0].toStdString();
}

class MaterialsDatabase : public MaterialModule {
protected:
    // Adds a material and its name under the same MatNo, which is the link between the two tables.
    // The material gets group 1, but no group row is added, and the four fields before the flag
    // stay null.
    void AddMaterial(TDataModuleMatDB& db, int No, const QString& Din, const QString& Flag,
                     const QString& Name, int Language) {
        Add(db.Material, {No, Din, 1, QVariant(), QVariant(), QVariant(), QVariant(), Flag});
        Add(db.MatName, {No, 1, 0, Language, Name});
    }
};

TEST_F(MaterialsDatabase, NamesOfEveryLanguageAndUserStateAndNextNumber) {
    TDataModuleMatDB db;
    // The result is the highest number plus one: 1 for an empty table, and 3 once materials 1 and
    // 2 exist.
    EXPECT_EQ(db.GetMaxMatNo(), 1);
    AddMaterial(db, 1, "1.0038", "U", "S235JR", -1);
    AddMaterial(db, 2, "1.4301", "", "X5CrNi18-10", 3);
    EXPECT_EQ(db.GetMaxMatNo(), 3);
    // S235JR was stored with language -1, so the filter must let it through whichever language is
    // set.
    for (int language : {2, 3, 4}) {
        db.SetLanguageNo(language);
        EXPECT_TRUE(db.MatName->Locate("Name", "S235JR")) << language;
    }
    Add(dm->MATNumber, {40, 1, 7.85, "1.0037", false});
    Add(dm->MATNrName, {5, 40, 3, "St 37", 0, "St37-2"});
    // The loop above ended at language 4, while the names checked next are stored under language
    // 3.
    db.SetLanguageNo(3);
    // The answer is 1 for a material flagged "U", 2 for a known one without that flag and 0 for an
    // unknown or empty name. Case does not matter, and names from the material and pipe database
    // count as known.
    EXPECT_EQ(db.IsModifiedByUser("s235jr", false), 1);
    EXPECT_EQ(db.IsModifiedByUser("X5CrNi18-10", false), 2);
    EXPECT_EQ(db.IsModifiedByUser("St37-2", false), 2);
    EXPECT_EQ(db.IsModifiedByUser("Unknown", false), 0);
    EXPECT_EQ(db.IsModifiedByUser("", false), 0);
    // With this set the material and pipe database is left out, so St37-2 drops from 2 to 0.
    db.CalledFromMaterialDbEditor = true;
    EXPECT_EQ(db.IsModifiedByUser("St37-2", false), 0);
}

TEST_F(MaterialsDatabase, FillListsJoinsActiveOldMaterialsWithFlagF) {
    TDataModuleMatDB db;
    AddMaterial(db, 1, "1.0038", "U", "S235JR", 3);
    Add(dm->MATNumber, {40, 1, 7.85, "1.0037", false});
    // The true in the last field keeps this material out of both lists, although it has a name row
    // like material 40.
    Add(dm->MATNumber, {41, 1, 7.85, "1.0050", true});
    Add(dm->MATNrName, {5, 40, 3, "St 37", 0, "St37-2"});
    Add(dm->MATNrName, {6, 41, 3, "St 50", 0, "St50-2"});
    db.FillLists();
    EXPECT_EQ(db.DinNoList(), (QStringList{"1.0038", "1.0037"}));
    EXPECT_EQ(db.MatNameList(), (QStringList{"S235JR", "St37-2"}));
    ASSERT_TRUE(db.cdsAllMaterials->Locate("MatName", "St37-2"));
    EXPECT_EQ(db.cdsAllMaterials->FieldByName("Flag")->AsString(), "F");
    // A joined old material has no number in the new table, so NewMatId is below 1. OldMatId is
    // the number of the name row, 5, and not the material number 40.
    EXPECT_LT(db.cdsAllMaterials->FieldByName("NewMatId")->AsInteger(), 1);
    EXPECT_EQ(db.cdsAllMaterials->FieldByName("OldMatId")->AsInteger(), 5);
    ASSERT_TRUE(db.cdsAllMaterials->Locate("MatName", "S235JR"));
    EXPECT_EQ(db.cdsAllMaterials->FieldByName("NewMatId")->AsInteger(), 1);

    db.CalledFromMaterialDbEditor = true;
    db.FillLists();
    EXPECT_EQ(db.MatNameList(), QStringList{"S235JR"});
}

TEST_F(MaterialsDatabase, LocateFindsMaterialsOfBothDatabasesByDinNumberOrName) {
    TDataModuleMatDB db;
    AddMaterial(db, 1, "1.0038", "U", "S235JR", 3);
    // Refers to group 7, for which no MatGroup row exists, so GroupNo must report -1 even though
    // the material is found.
    Add(db.Material, {2, "1.4301", 7, QVariant(), QVariant(), QVariant(), QVariant(), ""});
    Add(db.MatName, {2, 1, 0, 3, "X5CrNi18-10"});
    Add(db.MatGroup, {1, "Steels"});
    Add(dm->MATNumber, {40, 1, 7.85, "1.0037", false});
    Add(dm->MATNrName, {5, 40, 3, "St 37", 0, "St37-2"});
    db.FillLists();

    // Holds inputs and expected outputs of one search. A DIN number that is given decides alone:
    // "9.9999" with "S235JR" fails although the name exists. On a miss both inputs come back as
    // passed, the old name is emptied and both numbers are -1.
    struct Case {
        QString Din, Name;
        bool Found;
        QString FoundDin, FoundName, OldName;
        int MatNo, GroupNo;
    };
    const Case cases[] = {
        // The DIN number wins over the name; the group is known.
        {"1.0038", "anything", true, "1.0038", "S235JR", "", 1, 1},
        // By name, ignoring case; group 7 does not exist.
        {"", "x5crni18-10", true, "1.4301", "X5CrNi18-10", "", 2, -1},
        // An old material of the material and pipe database.
        {"", "st37-2", true, "1.0037", "St37-2", "St 37", -1, -1},
        {"1.0037", "", true, "1.0037", "St37-2", "St 37", -1, -1},
        {"9.9999", "S235JR", false, "9.9999", "S235JR", "", -1, -1},
        {"", "", false, "", "", "", -1, -1},
    };
    for (const Case& c : cases) {
        // Locate writes to its arguments, so it works on copies. The value "stale" shows whether
        // the old name is really overwritten when there is none.
        QString din = c.Din, name = c.Name, old = "stale";
        // A previous hit must not leak into the next result.
        QString d = "1.0038", n, o;
        ASSERT_TRUE(db.Locate(d, n, o));
        EXPECT_EQ(db.Locate(din, name, old), c.Found)
            << c.Din.toStdString() << c.Name.toStdString();
        EXPECT_EQ(din, c.FoundDin) << c.Name.toStdString();
        EXPECT_EQ(name, c.FoundName) << c.Din.toStdString();
        EXPECT_EQ(old, c.OldName) << c.Name.toStdString();
        EXPECT_EQ(db.MatNo(), c.MatNo) << c.Name.toStdString();
        EXPECT_EQ(db.GroupNo(), c.GroupNo) << c.Name.toStdString();
    }
    // The list still names an old material whose number is gone.
    ASSERT_TRUE(dm->MATNumber->Locate("MATERIALID", 40));
    // FillLists is not run again, so the name is still found in the list but leads to a missing
    // number row. The search must then fail and leave the DIN number empty.
    dm->MATNumber->Delete();
    QString din, name = "St37-2", old;
    EXPECT_FALSE(db.Locate(din, name, old));
    EXPECT_TRUE(din.isEmpty());
}

TEST_F(MaterialsDatabase, LocateByMatNoSwitchesAHidingFilterOff) {
    TDataModuleMatDB db;
    for (int no : {1, 2, 3})
        AddMaterial(db, no, QString("1.000%1").arg(no), "U", QString("M%1").arg(no), 3);
    // Zero and negative numbers are refused; valid ones start at 1.
    EXPECT_FALSE(db.LocateByMatNo(0));
    EXPECT_FALSE(db.LocateByMatNo(-2));
    // Hides material 2. Finding 1 or 3 leaves the filter on, because they are visible through it.
    db.Material->SetFilter("MatNo <> 2");
    db.Material->SetFiltered(true);
    db.Material->First();
    EXPECT_TRUE(db.LocateByMatNo(1));
    EXPECT_TRUE(db.LocateByMatNo(3));
    EXPECT_EQ(db.Material->FieldByName("MatNo")->AsInteger(), 3);
    EXPECT_TRUE(db.Material->Filtered());
    // The hidden row can be reached only without the filter, so this call turns it off and it
    // stays off.
    EXPECT_TRUE(db.LocateByMatNo(2));
    EXPECT_EQ(db.Material->FieldByName("MatNo")->AsInteger(), 2);
    EXPECT_FALSE(db.Material->Filtered());
    // A number that does not exist returns false and leaves the cursor on the last hit, material
    // 2.
    EXPECT_FALSE(db.LocateByMatNo(4));
    EXPECT_EQ(db.Material->FieldByName("MatNo")->AsInteger(), 2);
}

TEST_F(MaterialsDatabase, GetEqualNoMatchesTheFirstSixCharacters) {
    TDataModuleMatDB db;
    AddMaterial(db, 1, "1.4301", "", "X5CrNi18-10", 3);
    AddMaterial(db, 2, "Ab12345", "", "Sample", 3);
    // Only the first six characters of the key count, ignoring case: "ab1234zz" is cut to "ab1234"
    // and yields the full stored "Ab12345". A shorter key matches as a prefix, and a key without a
    // match returns its own first six characters, "9.9999".
    const std::pair<QString, QString> cases[] = {
        {"1.4301", "1.4301"},    {"1.4301 (DIN)", "1.4301"}, {"1.43", "1.4301"},
        {"ab1234zz", "Ab12345"}, {"9.9999abc", "9.9999"},    {"", ""},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(db.GetEqualNo(key), expected) << key.toStdString();
}

TEST_F(Languages, MaterialsDatabaseFallsBackToALanguageWithNamesThenToThree) {
    TDataModuleMatDB db;
    Add(db.MatName, {1, 1, 0, 3, "Steel"});
    Add(db.MatName, {2, 1, 0, 4, "Acier"});
    // A name with language -1 is visible in any language but does not make language 2 count as
    // having names.
    Add(db.MatName, {3, 1, 0, -1, "1.4301"});
    struct Case {
        int Default;
        int Expected;
    };
    // The active language 2 has no names of its own.
    for (Case c : {Case{4, 4}, Case{2, 3}, Case{5, 3}, Case{-1, 3}}) {
        languages->DefaultDBLanguageNo = c.Default;
        db.SetLanguageNo(0);
        db.CheckLanguage();
        EXPECT_EQ(db.LanguageNo(), c.Expected) << c.Default;
        EXPECT_TRUE(db.MatName->Filtered());
        // Two rows pass the filter: the one of the chosen language and the one with language -1.
        EXPECT_EQ(db.MatName->RecordCount(), 2) << c.Default;
    }
    // Without names every listed language is usable.
    db.MatName->SetFiltered(false);
    db.MatName->EmptyDataSet();
    // The last case left language 3, so the expected 2 shows that the active language is chosen
    // anew once the name table is empty.
    db.CheckLanguage();
    EXPECT_EQ(db.LanguageNo(), 2);
}

// Runs Operation on another thread while this one holds ThreadSyncMaterial,
// and reports whether that thread held ThreadSyncMatDB while it waited.
bool HoldsMatDBWhileWaitingForMaterial(const std::function<void()>& Operation) {
    TMultiReadExclusiveWriteSynchronizer& material = CDS::ThreadSyncMaterial();
    TMultiReadExclusiveWriteSynchronizer& matDB = DMMatDB::ThreadSyncMatDB();
    // Taking the write lock first guarantees that the worker stops as soon as it asks for the same
    // lock.
    material.BeginWrite();
    std::unique_ptr<QThread> worker(QThread::create(Operation));
    worker->start();
    // Ends when the worker is queued at the lock or has finished without needing it. Without the
    // second condition, an operation that never takes the lock would hang the test.
    while (material.WaitingThreads() == 0 && !worker->isFinished())
        QThread::yieldCurrentThread();
    const bool waited = !worker->isFinished();
    // The probe asks for a read lock, which a writer blocks. If it gets in, the worker was not
    // holding the materials database for writing.
    std::atomic<bool> entered{false};
    std::unique_ptr<QThread> probe(QThread::create([&] {
        TSyncReadLocker lock(matDB);
        entered = true;
    }));
    probe->start();
    while (matDB.WaitingThreads() == 0 && !probe->isFinished())
        QThread::yieldCurrentThread();
    // Must be read before the release below, because afterwards the worker finishes and the probe
    // gets in regardless.
    const bool held = waited && !entered;
    // The release has to precede the waits; the worker is blocked on this lock and would never
    // end. Both threads are joined before returning because the probe refers to local variables.
    material.EndWrite();
    worker->wait();
    probe->wait();
    return held;
}

// Two threads that took these locks in opposite order could each wait for the other forever. The
// searches use St37-2, which lives in the material and pipe database, so they have to reach the
// second lock.
TEST_F(MaterialsDatabase, BothLocksAreTakenMaterialsDatabaseFirst) {
    TDataModuleMatDB db;
    AddMaterial(db, 1, "1.0038", "U", "S235JR", 3);
    Add(dm->MATNumber, {40, 1, 7.85, "1.0037", false});
    Add(dm->MATNrName, {5, 40, 3, "St 37", 0, "St37-2"});
    db.FillLists();
    int language = 10;
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"FillLists", [&] { db.FillLists(); }},
        {"Locate",
         [&] {
             QString din, name = "St37-2", old;
             db.Locate(din, name, old);
         }},
        {"SetLanguageNo", [&] { db.SetLanguageNo(++language); }},
        {"IsModifiedByUser", [&] { db.IsModifiedByUser("St37-2", false); }},
    };
    for (const auto& [name, operation] : operations)
        EXPECT_TRUE(HoldsMatDBWhileWaitingForMaterial(operation)) << name;
    // SetLanguageNo ran with 11 on the worker, so language 3 is restored before the lists are
    // rebuilt and compared.
    db.SetLanguageNo(3);
    db.FillLists();
    EXPECT_EQ(db.MatNameList(), (QStringList{"S235JR", "St37-2"}));
}

TEST_F(MaterialsDatabase, LocateFindsByNumberOrNameAndOldMaterialsByTheirDesignation) {
    TDataModuleMatDB db;
    AddMaterial(db, 1, "1.0038", "U", "S235JR", 3);
    AddMaterial(db, 2, "1.4571", "", "X6CrNiMoTi17-12-2", 3);
    Add(db.MatGroup, {7, "1.1 Baustahl"});
    // AddMaterial stores group 1, so material 1 is moved to the existing group 7 by hand. Material
    // 2 keeps group 1, which has no group row and is therefore reported as -1.
    db.Material->First();
    db.Material->Edit();
    db.Material->FieldByName("GroupNo")->SetAsInteger(7);
    db.Material->Post();
    Add(dm->MATNumber, {40, 1, 7.85, "1.0037", false});
    Add(dm->MATNrName, {5, 40, 3, "St 37", 0, "St37-2"});
    db.FillLists();

    QString number = "1.0038", name, old = "stale";
    ASSERT_TRUE(db.Locate(number, name, old));
    EXPECT_EQ(name, "S235JR");
    EXPECT_TRUE(old.isEmpty());
    EXPECT_EQ(db.MatNo(), 1);
    EXPECT_EQ(db.GroupNo(), 7);
    EXPECT_EQ(db.MatGroup->FieldByName("GroupName")->AsString(), "1.1 Baustahl");

    // By name, ignoring case; a group that is not in the group table is none.
    number.clear();
    name = "x6crnimoti17-12-2";
    ASSERT_TRUE(db.Locate(number, name, old));
    EXPECT_EQ(number, "1.4571");
    EXPECT_EQ(name, "X6CrNiMoTi17-12-2");
    EXPECT_EQ(db.MatNo(), 2);
    EXPECT_EQ(db.GroupNo(), -1);
    // The hit also moves the Material cursor, so callers can read further fields from the current
    // row.
    EXPECT_EQ(db.Material->FieldByName("DINNo")->AsString(), "1.4571");

    // The previous hit wrote 1.4571 into number, and a number takes precedence over the name, so
    // it must be emptied to search by name.
    number.clear();
    name = "st37-2";
    ASSERT_TRUE(db.Locate(number, name, old));
    EXPECT_EQ(name, "St37-2");
    EXPECT_EQ(old, "St 37");
    EXPECT_EQ(number, "1.0037");
    EXPECT_EQ(db.MatNo(), -1);

    // The name still holds St37-2 from the hit before, yet the unknown number makes the search
    // fail, and the old name "St 37" is cleared.
    number = "9.9999";
    EXPECT_FALSE(db.Locate(number, name, old));
    EXPECT_EQ(db.MatNo(), -1);
    EXPECT_TRUE(old.isEmpty());
}

TEST_F(MaterialsDatabase, AddingAnExistingNameAsksAndKeepsItsNumber) {
    for (const QString& name : {QStringLiteral("S235JR"), QStringLiteral("O'Brien 1")}) {
        // Each name gets fresh databases, so the numbers 5 and 9 start from the same state.
        TDataModuleMatDB target, source;
        AddMaterial(target, 1, "1.0000", "", "Other", 3);
        AddMaterial(target, 5, "1.0038", "U", name, 3);
        // A name with a quote matches only itself.
        AddMaterial(target, 6, "1.0039", "U", "O'Brien 2", 3);
        AddMaterial(source, 9, "1.0038", "U", name.toLower(), 3);
        Add(source.MatValueTab, ValueRow(9, 2));
        // AddMaterialFrom copies the material under the source cursor, so the cursor is placed
        // first.
        source.Material->First();
        Boxes boxes;
        target.AddMaterialFrom(source);
        ASSERT_EQ(boxes.Texts.size(), 1) << name.toStdString();
        EXPECT_EQ(boxes.Texts[0], "Das Material " + name.toLower() +
                                      " ist schon im Datenaustauschformat vorhanden. "
                                      "Ueberschreiben?");
        // Accepting the question replaces material 5 instead of appending a fourth. The copied
        // rows take over number 5 in place of the source's 9, including those in MatValueTab.
        EXPECT_EQ(target.Material->RecordCount(), 3);
        ASSERT_TRUE(target.MatName->Locate("Name", name.toLower()));
        EXPECT_EQ(target.MatName->FieldByName("MatNo")->AsInteger(), 5);
        EXPECT_TRUE(target.MatName->Locate("Name", "O'Brien 2"));
        EXPECT_TRUE(target.MatValueTab->Locate("MatNo", 5));
        EXPECT_EQ(source.MatName->RecordCount(), 1);
    }
    // Cancel leaves everything; a new name takes the next number without asking.
    TDataModuleMatDB target, source;
    AddMaterial(target, 5, "1.0038", "U", "S235JR", 3);
    AddMaterial(source, 9, "1.0038", "U", "S235JR", 3);
    source.Material->First();
    {
        // The inner scope ends before the next Boxes is created, because this destructor clears
        // the shared hooks.
        Boxes cancel(mrCancel);
        target.AddMaterialFrom(source);
        EXPECT_EQ(cancel.Texts.size(), 1);
    }
    EXPECT_EQ(target.MatName->RecordCount(), 1);
    source.MatName->Edit();
    source.MatName->FieldByName("Name")->SetAsString("S355");
    source.MatName->Post();
    Boxes none;
    // S355 is not in the target, so no question is asked and it gets the highest number plus one:
    // 5 + 1 = 6.
    target.AddMaterialFrom(source);
    EXPECT_TRUE(none.Texts.isEmpty());
    EXPECT_TRUE(target.Material->Locate("MatNo", 6));
}

TEST_F(MaterialsDatabase, ASecondInstanceLoadsAndSavesOnlyItsUserPart) {
    QTemporaryDir dir;
    TDataModuleMatDB copy;
    AddMaterial(copy, 1, "1.0038", "U", "S235JR", 3);
    QString path = dir.path();
    ASSERT_TRUE(copy.SaveDatabase(path, true, true, true, false));
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    // The default sort is case-sensitive and puts capitals first, so MatName and MatValueTab come
    // before Material.
    files.sort();
    EXPECT_EQ(files, (QStringList{"MatName.CDS", "MatValueTab.CDS", "Material.CDS"}));

    TDataModuleMatDB other;
    Boxes boxes;
    // The folder holds three files while GetCDSNames lists eight, and the load must still succeed
    // without a message.
    ASSERT_TRUE(other.LoadDatabase(path, true, true));
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_EQ(other.Material->RecordCount(), 1);
    EXPECT_EQ(other.GetCDSNames().size(), 8);
}

} // namespace

} // namespace DMMatDBTest
