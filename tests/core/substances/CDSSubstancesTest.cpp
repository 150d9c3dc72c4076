/*
 * Tests the substance database module as a whole: loading and saving its files, folder locks,
 * older layouts, language filter and translation, lookups, the registry of property engines, the
 * name cache and SQL-server mode. The base fixture gives each test a temporary root, an empty
 * library folder and a new process database; SampleFolder writes known rows and Load reads them
 * into db. Boxes stands in for message boxes and folder dialogs and keeps engine messages apart.
 * Derived fixtures add libraries, REFPROP or a server. Expected names, ids and counts follow from
 * cNames and FillSample, so changing those rows affects many tests.
 */
#include "core/substances/CDSSubstances.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "core/database/DBLayouts.h"
#include "core/database/SQLConnection.h"
#include "core/database/dmSQLDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/dmRefProp.h"
#include "core/substances/uAGA8.h"
#include "core/substances/uDLLList.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uGERG2004.h"
#include "core/substances/uGasMixture.h"
#include "core/substances/uRUB2.h"
#include "core/substances/uRefProp.h"
#include "core/windows/UMainOptions.h"
#include "core/windows/dmLanguage.h"
#include "tests/core/database/SQLTestServer.h"
#include "tests/core/substances/FakeRUBLibrary.h"
#include "tests/core/substances/FakeRefpropFolder.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <tuple>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CDSSubstancesTest {

namespace {

using Row = std::vector<QVariant>;
// An invalid QVariant. Add leaves such a position unassigned, so the field stays null.
const QVariant Null;

// Values go in by position, so their order must be that of the table's layout. A row may be
// shorter than the layout; the fields after its end stay null.
void Add(TClientDataSet* Table, const Row& Values) {
    Table->Append();
    for (size_t i = 0; i < Values.size(); ++i)
        if (Values[i].isValid()) Table->Fields(int(i))->SetValue(Values[i]);
    Table->Post();
}

// Writes a table file of Layout with Rows (values by position, invalid: null).
void WriteTable(const QString& Folder, const QString& Name, const TFieldDefs& Layout,
                const std::vector<Row>& Rows) {
    // A table on its own with the given layout, so the file can have fields other than the
    // module's present ones. The tests use it to replace single files in a folder that
    // SampleFolder has filled.
    TClientDataSet t;
    t.FieldDefs().Assign(Layout);
    t.CreateDataSet();
    for (const Row& r : Rows)
        Add(&t, r);
    t.SaveToFile(QDir(Folder).filePath(Name + QStringLiteral(".CDS")));
}

const QDate cModified(2009, 3, 14);

// A substance record of the current layout (28 fields).
Row BaseRow(int Id, const QString& Formula, const QString& Flag, const QString& CasNo,
            QVariant SolutionType = Null) {
    // Every position starts out null and a few are filled. The solution type sits at index 25, so
    // it is lost when a test cuts the row to 25 fields or fewer for an older layout.
    Row r(28);
    r[0] = Id;
    r[2] = Formula;
    r[4] = Flag;
    r[5] = 18.0 + Id;
    r[18] = cModified;
    r[19] = CasNo;
    r[25] = SolutionType;
    return r;
}

// Each row holds name id, substance id, language and name. There are five German and four English
// names, since substance 5 has no English one; several expected counts rest on this.
const std::vector<Row> cNames = {
    {1, 1, 2, "Wasser"},        {2, 1, 3, "Water"},          {3, 2, 2, "Aethanol"},
    {4, 2, 3, "Ethanol"},       {5, 3, 2, "Salzloesung"},    {6, 3, 3, "Brine"},
    {7, 4, 2, "Zuckerloesung"}, {8, 4, 3, "Sugar solution"}, {9, 5, 2, "Nur Deutsch"}};

// Water (maker's), ethanol (user's), a brine (solution type 1), a sugar
// solution (type 2) and a substance named in German only; names in German
// (2) and English (3); two curves with measured points; one value table row.
void FillSample(TDataModuleCDSSubstance& M) {
    for (const Row& r : cNames)
        Add(M.PROName, r);
    Add(M.PROBase, BaseRow(1, "H2O", "K", "7732-18-5"));
    Add(M.PROBase, BaseRow(2, "C2H6O", "U", "64-17-5"));
    Add(M.PROBase, BaseRow(3, "NaCl", "K", "7647-14-5", 1));
    Add(M.PROBase, BaseRow(4, "C12H22O11", "U", "57-50-1", 2));
    Add(M.PROBase, BaseRow(5, "X", "U", "1-2-3"));
    // Curve 10 belongs to substance 1 and curve 11 to substance 2. Only curve 10 has measured
    // points, and its line meets the second one: 1000 - 0.5 * 100 = 950.
    Add(M.PROCross, {1, 1, 10});
    Add(M.PROCross, {2, 2, 11});
    Add(M.PROCurve, {10, 1, 0.0, 100.0, 1000.0, -0.5});
    Add(M.PROCurve, {11, 3, 0.0, 80.0, 2.0, 0.01});
    Add(M.PROCPoints, {10, 1, 0.0, 1000.0});
    Add(M.PROCPoints, {10, 2, 100.0, 950.0});
    Add(M.PROValueTab, {3, 1, 1, 0.1, 0.0, 1070.0, 50.0, 1060.0});
    // Language 4 is known to the database but has no names in cNames. The tests of the language
    // fallback need exactly this difference.
    Add(M.FluvonLanguages, {2, "Deutsch"});
    Add(M.FluvonLanguages, {3, "English"});
    Add(M.FluvonLanguages, {4, "Francais"});
}

// Collects the message boxes and counts the folder dialogs (always cancelled).
class Boxes {
public:
    // Installs both hooks as soon as the object exists. As a member of the fixture it is in place
    // before SetUp runs, so boxes raised while the database is being created are caught too.
    Boxes() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            // The outside engines, absent here, are reported apart from the loads.
            static const QRegularExpression engine(
                QStringLiteral("^Das Berechnungsmodul fuer "
                               "|((users3|aga8|Users4)\\.cds|Luft\\.rub) konnte nicht"),
                QRegularExpression::CaseInsensitiveOption);
            // Messages that begin as a missing engine does, or that name one of the engine files
            // as not loadable, go to a list of their own. The tests can then demand that a load
            // itself reports nothing, although no engine library is installed.
            if (engine.match(c.Text).hasMatch()) {
                EngineTexts.append(c.Text);
                EngineTypes.append(c.DlgType);
            } else
                Texts.append(c.Text);
            return mrOk;
        });
        // False is the answer of a cancelled dialog, so no folder is ever chosen. The count shows
        // whether the dialog was asked for at all.
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog&) {
            ++Dialogs;
            return false;
        });
    }
    // Both hooks hold a pointer to this object and must be gone before it is.
    ~Boxes() {
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
    }
    // A copy would not be known to the hooks, and its destructor would remove those of the
    // original.
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;
    QStringList Texts;
    QStringList EngineTexts;
    // Runs parallel to EngineTexts: the same index gives the text and the kind of one box. A test
    // that clears one list has to clear the other as well.
    QList<TMsgDlgType> EngineTypes;
    int Dialogs = 0;
};

// Walks the rows the current filter lets through and leaves the cursor at the end, so a caller
// must Locate again before reading a field.
QStringList Column(TClientDataSet* Table, const char* Field) {
    QStringList values;
    for (Table->First(); !Table->Eof(); Table->Next())
        values << Table->FieldByName(QString::fromLatin1(Field))->AsString();
    return values;
}

QStringList Lines(const TStringList& List) {
    QStringList lines;
    for (int i = 0; i < List.Count(); ++i)
        lines << List[i];
    return lines;
}

// The process's substance database, created for each test and freed after it.
class SubstanceDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        // No property library unless a test installs one (the program's own
        // folder holds the real water library).
        uDLLList::DLLList()->SetLibraryFolder(Folder(QStringLiteral("nolibraries")));
        // Creates the process's database after the library folder has been pointed at an empty
        // folder, so engines built from here on find no library.
        CDSSubstances::Initialize();
        db = CDSSubstances::CDSSubstance();
        ASSERT_NE(db, nullptr);
    }
    void TearDown() override { CDSSubstances::Finalize(); }

    // A new folder holding the sample database in the current layout.
    QString SampleFolder(const QString& Name) {
        const QString folder = Folder(Name);
        // A module of its own does the writing, so db stays empty until the test loads the folder.
        // It saves through CDSFuncs directly, without the lock and log steps of SaveDatabase.
        TDataModuleCDSSubstance writer;
        FillSample(writer);
        EXPECT_TRUE(writer.CDSFuncs().SaveToFile(folder, true));
        return folder;
    }
    QString Folder(const QString& Name) {
        // The path ends with a slash. File names can then be appended directly, and the result can
        // be compared with GetDatabasePath as it is.
        const QString folder = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(folder);
        return folder;
    }
    bool Load(TDataModuleCDSSubstance& M, const QString& Folder, bool NoPoints = false) {
        // Works on a copy, so whatever the load does to its path argument does not reach the
        // caller's folder name.
        QString path = Folder;
        return M.LoadDatabase(path, true, NoPoints, true);
    }

    QTemporaryDir fRoot;
    // Declared after fRoot, and alive during both SetUp and TearDown, so boxes from Initialize and
    // Finalize land here too.
    Boxes boxes;
    TDataModuleCDSSubstance* db = nullptr;
};

// ---------------------------------------------------------------------------
// The contract and the compiled fluid table

// Without a database and without the library files (a suite of its own, so
// that no earlier test has loaded a library into the process): water and air
// keep what they gave before, no box shows and nothing is lost.
class SubstanceDatabaseWithoutLibraries : public SubstanceDatabase {};

TEST_F(SubstanceDatabaseWithoutLibraries, WaterAndAirKeepTheApproximationsAndNoBoxShows) {
    db->InitializeExtSubstancesList();
    EXPECT_TRUE(boxes.EngineTexts.isEmpty()) << boxes.EngineTexts.join('\n').toStdString();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join('\n').toStdString();
    // The answer may be no engine or an inactive one, but not one that claims to calculate. The
    // pointer handed out belongs to the caller, so it goes straight into a unique_ptr.
    for (const char* name : {"Wasser", "Water", "Luft", "Air"}) {
        tExtSubstances* copy = nullptr;
        db->CheckExtSubstances(QString::fromLatin1(name), QString(), copy, nullptr, true);
        std::unique_ptr<tExtSubstances> owner(copy);
        EXPECT_TRUE(!copy || !copy->Active()) << name;
    }
    // Without an engine, air must get the type that the database lookup alone gives it.
    EXPECT_EQ(db->CheckExtSubstances(QStringLiteral("Luft"), QString(), false),
              db->StandardSubstanceType(QStringLiteral("Luft"), QString(), true));
}

TEST_F(SubstanceDatabase, ContractNamesItsFilesAndLeavesTheFluidTableOutOfThem) {
    EXPECT_TRUE(db->IsMainInstance());
    EXPECT_EQ(db->GetLockFileName(), "PRO.Loc");
    EXPECT_EQ(db->GetSaveLogName(), "PRO.SAV");
    EXPECT_EQ(db->GetMainCDSName(), "PROBase.CDS");
    EXPECT_EQ(db->GetUserFlagName(), "Collector");
    EXPECT_EQ(db->GetDatabaseName(), "Mediendatenbank");
    // Seven files, and the compiled fluid table PROThermodyn2 is not among them. The SQL tests
    // publish their tables from this same list.
    EXPECT_EQ(db->GetCDSNames(),
              (QStringList{"PROName.CDS", "PROBase.CDS", "PROCross.CDS", "PROCurve.CDS",
                           "PROCPoints.CDS", "PROValueTab.CDS", "FluvonLanguages.CDS"}));
    // The same object is returned every time, so a caller may keep the reference.
    EXPECT_EQ(&db->GetCDSNames(), &db->GetCDSNames());
    EXPECT_FALSE(db->HasMergeFunction());
    QString message;
    // Agrees with HasMergeFunction: merging is not offered, and a call made anyway reports false.
    EXPECT_FALSE(db->DatabaseMerger("a", "b", message));
    // The positional rows in this code depend on these layouts. A new or moved field changes what
    // an index in BaseRow or FillSample means.
    EXPECT_EQ(db->PROBase->FieldCount(), 28);
    EXPECT_EQ(db->PROValueTab->FieldCount(), 44);
    EXPECT_EQ(db->PROCurve->FieldCount(), 18);
    EXPECT_TRUE(db->CDSFuncs().IsSubCDS(db->FluvonLanguages));
    EXPECT_EQ(db->CDSFuncs().MainCDS(), db->PROBase);
    EXPECT_EQ(db->DBFuncs().FluvonModule(), fqmProperties);
    EXPECT_EQ(db->CDSFuncs().GetProvider(db->PROName)->Name(), "dspPROName");
    // The fluid table has no provider, which fits its absence from the list of files.
    EXPECT_EQ(db->CDSFuncs().GetProvider(db->PROThermodyn2), nullptr);
}

TEST_F(SubstanceDatabase, FluidTableHoldsTheEightyOneLibraryFluids) {
    TClientDataSet* t = db->PROThermodyn2;
    ASSERT_EQ(t->RecordCount(), 81);
    // Filling the table from compiled data must not count as a change, or the module would look
    // edited from the start.
    EXPECT_EQ(t->ChangeCount(), 0);
    // Counts rows by slot: index 0 for slot 80, 1 for 81, 2 for 82 and 3 for -1. The expected 1,
    // 62, 13 and 5 add up to the 81 rows, so no row has another slot.
    int packages[4] = {};
    for (t->First(); !t->Eof(); t->Next()) {
        // The ids run from 1 to 81 without a gap in stored order, so an id is also the row number.
        // Other tests ask for fluids by these ids.
        EXPECT_EQ(t->FieldByName("Id")->AsInteger(), t->RecNo());
        switch (t->FieldByName("SlotId")->AsInteger()) {
        case 80:
            ++packages[0];
            break;
        case 81:
            ++packages[1];
            break;
        case 82:
            ++packages[2];
            break;
        case -1:
            ++packages[3];
            break;
        }
    }
    // Air; the basic package up to 63; the extended one; water, pulp, AGA8 and the mixtures.
    EXPECT_EQ(packages[0], 1);
    EXPECT_EQ(packages[1], 62);
    EXPECT_EQ(packages[2], 13);
    EXPECT_EQ(packages[3], 5);

    ASSERT_TRUE(t->Locate("Id", 1));
    EXPECT_EQ(Column(t, "Name_D").first(), "Ethylen");
    // Column has just moved the cursor to the end, so the row must be found again before its
    // fields are read.
    t->Locate("Id", 1);
    EXPECT_EQ(t->FieldByName("Name_E")->AsString(), "Ethylene");
    EXPECT_EQ(t->FieldByName("DLLName")->AsString(), "users3.cds");
    EXPECT_DOUBLE_EQ(t->FieldByName("pc")->AsFloat(), 50.4);
    EXPECT_DOUBLE_EQ(t->FieldByName("ts")->AsFloat(), -103.75);
    EXPECT_DOUBLE_EQ(t->FieldByName("RhoN")->AsFloat(), 1.2611);
    EXPECT_EQ(t->FieldByName("FunctionID")->AsInteger(), 16);
    EXPECT_EQ(t->FieldByName("CasNo")->AsString(), "74-85-1");
    ASSERT_TRUE(t->Locate("Id", 71));
    EXPECT_EQ(t->FieldByName("Name_E")->AsString(), "*Wasser");
    EXPECT_DOUBLE_EQ(t->FieldByName("M")->AsFloat(), 18.015257);
    EXPECT_DOUBLE_EQ(t->FieldByName("RhoN")->AsFloat(), 0.803799741);
    ASSERT_TRUE(t->Locate("Id", 74));
    EXPECT_EQ(t->FieldByName("CasNo")->AsString(), "*Pulpe");
    EXPECT_DOUBLE_EQ(t->FieldByName("tc")->AsFloat(), 373.946);
    ASSERT_TRUE(t->Locate("Id", 49));
    EXPECT_EQ(t->FieldByName("DLLName")->AsString(), "Luft.rub");
    EXPECT_EQ(t->FieldByName("FunctionID")->AsInteger(), -1);
    EXPECT_NEAR(t->FieldByName("M")->AsFloat(), 28.96546, 1e-9);
    ASSERT_TRUE(t->Locate("Id", 2));
    EXPECT_NEAR(t->FieldByName("tc")->AsFloat(), 132.25, 1e-9);
    EXPECT_NEAR(t->FieldByName("pc")->AsFloat(), 113.33, 1e-9);
    // The constants of the reference equation of state of argon (Tegeler,
    // Span and Wagner 1999) and of R1234yf, with the molar mass of the formula.
    ASSERT_TRUE(t->Locate("Id", 3));
    EXPECT_NEAR(t->FieldByName("M")->AsFloat(), 39.948, 1e-9);
    // The table keeps temperatures in degrees Celsius while the source gives kelvin: 150.687 -
    // 273.15 = -122.463. The triple point is converted in the same way.
    EXPECT_NEAR(t->FieldByName("tc")->AsFloat(), 150.687 - 273.15, 1e-9);
    EXPECT_NEAR(t->FieldByName("pc")->AsFloat(), 48.63, 1e-9);
    EXPECT_NEAR(t->FieldByName("tt")->AsFloat(), 83.8058 - 273.15, 1e-9);
    // 1.7840 kg/m³ of argon at 0 °C and 1.01325 bar (DIN 1343 normal conditions).
    EXPECT_NEAR(t->FieldByName("RhoN")->AsFloat(), 1.7840, 2E-4);
    ASSERT_TRUE(t->Locate("Id", 80));
    EXPECT_NEAR(t->FieldByName("M")->AsFloat(), 114.0415928, 1e-6);
    // 367.85 K is 94.7 degrees Celsius.
    EXPECT_NEAR(t->FieldByName("tc")->AsFloat(), 367.85 - 273.15, 1e-9);
    // What no source gives stays empty: the boiling points of the fluids that
    // sublime, the triple and boiling point of dipropyl ether, the mixtures.
    ASSERT_TRUE(t->Locate("Id", 11));
    // Null and not 0, since 0 would pass for a boiling point of 0 degrees. The triple point of the
    // same fluid is known and must be there.
    EXPECT_TRUE(t->FieldByName("ts")->IsNull());
    EXPECT_FALSE(t->FieldByName("tt")->IsNull());
    ASSERT_TRUE(t->Locate("Id", 40));
    EXPECT_TRUE(t->FieldByName("tt")->IsNull());
    EXPECT_TRUE(t->FieldByName("ts")->IsNull());
    EXPECT_FALSE(t->FieldByName("tc")->IsNull());
    ASSERT_TRUE(t->Locate("Id", 79));
    // A mixture has no constants of its own, because they depend on its composition; all six stay
    // null.
    for (const char* f : {"pc", "tc", "tt", "ts", "M", "RhoN"})
        EXPECT_TRUE(t->FieldByName(f)->IsNull()) << f;
    ASSERT_TRUE(t->Locate("Id", 78));
    EXPECT_EQ(t->FieldByName("DLLName")->AsString(), "");
    EXPECT_EQ(t->FieldByName("CasNo")->AsString(), "*Stoffgemisch (Gas)");
}

// ---------------------------------------------------------------------------
// Older layouts

TEST_F(SubstanceDatabase, OlderLayoutsLoadThroughTheirConversions) {
    using namespace DBLayouts;
    struct Case {
        const char* Name;
        TFieldDefs Base;
        bool OldNames;
        bool KeepsValues;
    };
    // OldNames also replaces the name table by one in the old layout. KeepsValues says whether the
    // value table survives, which holds for the current layout alone.
    const Case cases[] = {{"release 6", FQ6ProBase(), true, false},
                          {"release 9.01", PROBase901(), true, false},
                          {"release 10", PROBase10(), false, false},
                          {"current", TDataModuleCDSSubstance().PROBase->FieldDefs(), false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString folder = SampleFolder(QString::fromLatin1(c.Name));
        // The number of fields decides what the rows can hold and what the test expects: 20 marks
        // the oldest kind of record, 28 the current one.
        const int fields = c.Base.Count();
        // Field 21 is Author: the maker's record names another author.
        Row maker = BaseRow(1, "H2O", "K", "7732-18-5", 1);
        Row user = BaseRow(2, "C2H6O", "U", "64-17-5");
        // Author at index 21 and the creation date at index 20 exist only in the longer layouts.
        // There the values written must come through unchanged; in the 20-field layout the
        // conversion has to supply them.
        if (fields > 21) {
            maker[21] = "Meier";
            maker[20] = QDate(2001, 1, 2);
        }
        // Cuts both rows to the layout, since Add would otherwise reach for fields the table does
        // not have. With 28 fields nothing is cut.
        maker.resize(size_t(fields));
        user.resize(size_t(fields));
        // Replaces the five base records of the sample by two; the curve, point and language files
        // stay as SampleFolder wrote them.
        WriteTable(folder, "PROBase", c.Base, {maker, user});
        if (c.OldNames)
            WriteTable(folder, "PROName", PROName901(),
                       {{1, 1, 2, "Wasser"}, {2, 1, 3, "Water"}, {3, 2, 3, "Ethanol"}});

        // Taken before the load and used after it, for every case in turn, so the test relies on a
        // load filling the existing table object.
        TClientDataSet* base = db->PROBase;
        ASSERT_TRUE(Load(*db, folder)) << boxes.Texts.join('\n').toStdString();
        EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join('\n').toStdString();
        ASSERT_EQ(base->RecordCount(), 2);
        ASSERT_TRUE(base->Locate("SUBSTANCESID", 1));
        EXPECT_EQ(base->FieldByName("CANo")->AsString(), "7732-18-5");
        EXPECT_EQ(base->FieldByName("FORMULA")->AsString(), "H2O");
        // The 20-field layout has no creation date, so the conversion takes it from the
        // modification date. For the maker's record it also enters the maker as author and editor,
        // while the user's record keeps an empty author.
        if (fields == 20) {
            EXPECT_EQ(base->FieldByName("Created")->Value(), QVariant(cModified));
            for (const char* f : {"Author", "Editor", "OriginalAuthor", "OriginalEditor"})
                EXPECT_EQ(base->FieldByName(f)->AsString(), "Kelvo GmbH") << f;
            ASSERT_TRUE(base->Locate("SUBSTANCESID", 2));
            EXPECT_EQ(base->FieldByName("Created")->Value(), QVariant(cModified));
            EXPECT_TRUE(base->FieldByName("Author")->IsNull());
        } else {
            EXPECT_EQ(base->FieldByName("Author")->AsString(), "Meier");
            EXPECT_EQ(base->FieldByName("Created")->Value(), QVariant(QDate(2001, 1, 2)));
        }
        // The solution type comes through only with all 28 fields; the shorter layouts have
        // nothing to take it from.
        EXPECT_EQ(base->FieldByName("SolutionType")->IsNull(), fields < 28);
        const int names = c.OldNames ? 3 : int(cNames.size());
        // The load leaves a language filter on the names. It is lifted for the count, because the
        // rows of every language should have arrived, and then set again.
        db->PROName->SetFiltered(false);
        EXPECT_EQ(db->PROName->RecordCount(), names);
        db->PROName->SetFiltered(true);
        // Records of an older layout are loaded without the value table, so its one row is found
        // only in the current case.
        EXPECT_EQ(db->PROValueTab->RecordCount(), c.KeepsValues ? 1 : 0);
        EXPECT_EQ(db->PROCurve->RecordCount(), 2);
        EXPECT_EQ(db->PROCPoints->RecordCount(), 2);
        // The conversion's own writes must not remain as pending changes, or a database just
        // opened would look edited.
        EXPECT_EQ(base->ChangeCount(), 0);
    }
}

TEST_F(SubstanceDatabase, UnicodeNamesOfReleaseTenStayWhileItsBaseIsConverted) {
    const QString folder = SampleFolder("ten");
    Row r = BaseRow(1, "H2O", "K", "7732-18-5");
    // Cuts the row to 25 fields for the older base layout, so the values from index 25 on are not
    // written.
    r.resize(25);
    WriteTable(folder, "PROBase", DBLayouts::PROBase10(), {r});
    // The names are already in the current layout here. The Greek letter does not exist in
    // Latin-1, so it would be damaged if the names went through an 8-bit conversion along with the
    // base table.
    WriteTable(folder, "PROName", TDataModuleCDSSubstance().PROName->FieldDefs(),
               {{1, 1, 3, QString::fromUtf8("Wasser \u03a9")}});
    ASSERT_TRUE(Load(*db, folder));
    db->PROName->SetFiltered(false);
    EXPECT_EQ(Column(db->PROName, "SubstanceName"),
              QStringList{QString::fromUtf8("Wasser \u03a9")});
}

TEST_F(SubstanceDatabase, ReleaseSixBaseWithABrokenNameTableFailsWithItsMessage) {
    // Loads a good database first, so that the failure below has something to leave intact.
    const QString previous = SampleFolder("previous");
    ASSERT_TRUE(Load(*db, previous));
    const QString folder = SampleFolder("six");
    WriteTable(folder, "PROBase", DBLayouts::FQ6ProBase(), {{7, Null, "H2O", Null, "K"}});
    // SampleFolder has written this file; removing it leaves an old base table without the names
    // it needs.
    QFile::remove(folder + "PROName.CDS");
    EXPECT_FALSE(Load(*db, folder));
    ASSERT_EQ(boxes.Texts.size(), 1);
    // The message names the one file that could not be opened, with its full path.
    EXPECT_EQ(boxes.Texts[0], "Die Mediendatenbank ist unvollstaendig:\r[" + folder +
                                  "PROName.CDS] kann nicht geoeffnet werden.");
    // Five records and the previous path: the failed load took over neither the single record of
    // the old base table nor its folder.
    EXPECT_EQ(db->PROBase->RecordCount(), 5);
    EXPECT_EQ(db->GetDatabasePath(), previous);
}

// ---------------------------------------------------------------------------
// Folder lock and save log

TEST_F(SubstanceDatabase, SecondLoaderOfALockedFolderOpensReadOnlyAndUnlockEmptiesTheLockFile) {
    const QString folder = SampleFolder("locked");
    QString path = folder;
    // The flag goes in as true and must come back as false. This shows that the load sets it from
    // the outcome of the lock.
    bool readOnly = true;
    ASSERT_TRUE(db->LoadDatabase(path, readOnly, true, false, true, true));
    EXPECT_FALSE(readOnly);
    EXPECT_NE(db->LockHandle(), -1);
    EXPECT_EQ(db->LockPath(), folder + "PRO.Loc");
    QFile lockFile(folder + "PRO.Loc");
    ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
    // The file can be read while the lock is held, and its two lines are what a second loader is
    // told: by whom the folder is locked, and the detail shown in brackets.
    const QStringList lines = QString::fromUtf8(lockFile.readAll())
                                  .split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    lockFile.close();
    ASSERT_EQ(lines.size(), 2);

    TDataModuleCDSSubstance editor;
    QString other = folder;
    bool otherReadOnly = false;
    // The load succeeds although the folder is locked. Only the flag, false on the way in, changes
    // to true, and no lock handle is obtained.
    EXPECT_TRUE(editor.LoadDatabase(other, otherReadOnly, true, false, true, true));
    EXPECT_TRUE(otherReadOnly);
    EXPECT_EQ(editor.LockHandle(), -1);
    EXPECT_EQ(editor.PROBase->RecordCount(), 5);
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_EQ(boxes.Texts[0],
              QStringLiteral("Die Datenbank im Verzeichnis %1 ist von %2 gesperrt (%3).")
                      .arg(QFileInfo(folder + "PRO.Loc").path(), lines[0], lines[1]) +
                  QStringLiteral("\r\rDie Datenbank wird im Modus [nur lesen] geoeffnet, kann "
                                 "aber in einem anderen Verzeichnis gespeichert werden."));

    // Unlocking keeps the lock file but empties it, so the mere existence of PRO.Loc does not mean
    // that the folder is in use.
    db->Unlock();
    EXPECT_EQ(db->LockHandle(), -1);
    ASSERT_TRUE(QFileInfo::exists(folder + "PRO.Loc"));
    EXPECT_EQ(QFileInfo(folder + "PRO.Loc").size(), 0);
    // Now the editor gets it.
    boxes.Texts.clear();
    // The same module loads the same folder again. With the lock released it gets write access,
    // and no box appears.
    other = folder;
    EXPECT_TRUE(editor.LoadDatabase(other, otherReadOnly, true, false, true, true));
    EXPECT_FALSE(otherReadOnly);
    EXPECT_TRUE(boxes.Texts.isEmpty());
}

TEST_F(SubstanceDatabase, OnlyTheProcessDatabaseWritesTheSaveLogAndKeepsItsLock) {
    const QString source = SampleFolder("source");
    ASSERT_TRUE(Load(*db, source));
    const QString release = Folder("release");
    QString path = release;
    // Saving into another folder makes it the database's folder and moves the lock there, so later
    // saves go to the released copy.
    ASSERT_TRUE(db->SaveDatabase(path, true, true, true));
    EXPECT_EQ(path, release);
    EXPECT_EQ(db->GetDatabasePath(), release);
    EXPECT_TRUE(QFileInfo::exists(release + "PRO.SAV"));
    EXPECT_GT(QFileInfo(release + "PRO.SAV").size(), 0);
    EXPECT_NE(db->LockHandle(), -1);
    EXPECT_EQ(db->LockPath(), release + "PRO.Loc");
    EXPECT_TRUE(db->DBFuncs().SaveResult());
    for (const QString& name : db->GetCDSNames())
        EXPECT_TRUE(QFileInfo::exists(release + name)) << name.toStdString();

    // The process's database already exists, so this module is not the main instance.
    TDataModuleCDSSubstance exchange;
    EXPECT_FALSE(exchange.IsMainInstance());
    ASSERT_TRUE(Load(exchange, source));
    const QString daf = Folder("daf");
    path = daf;
    // The call is the same as for the main instance, but neither a log nor a lock file may appear,
    // only the tables.
    ASSERT_TRUE(exchange.SaveDatabase(path, true, true, true));
    EXPECT_FALSE(QFileInfo::exists(daf + "PRO.SAV"));
    EXPECT_FALSE(QFileInfo::exists(daf + "PRO.Loc"));
    EXPECT_EQ(exchange.LockHandle(), -1);
    EXPECT_TRUE(QFileInfo::exists(daf + "PROBase.CDS"));
    // The interface's form passes ParKelvo and WantLock on.
    const QString second = Folder("second");
    path = second;
    // Calls through the interface, where the arguments have to reach the module's own method
    // unchanged.
    IFQDataModule& contract = *db;
    ASSERT_TRUE(contract.SaveDatabase(path, true, true, false, false));
    EXPECT_TRUE(QFileInfo::exists(second + "PRO.SAV"));
    // Without the wish for a lock the save leaves the existing one alone: the log appears in the
    // second folder, while the lock stays in the release folder.
    EXPECT_EQ(db->LockPath(), release + "PRO.Loc");
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join('\n').toStdString();
}

// ---------------------------------------------------------------------------
// Failed and partial loads

TEST_F(SubstanceDatabase, LoadWithoutAFolderFailsWithoutADialogAndKeepsThePreviousFolder) {
    const QString previous = SampleFolder("previous");
    ASSERT_TRUE(Load(*db, previous));
    // The folder exists but holds no tables, so the load fails over the missing files and not over
    // the path.
    QString path = Folder("empty");
    EXPECT_FALSE(db->LoadDatabase(path, true, false, true));
    EXPECT_EQ(boxes.Dialogs, 0);
    EXPECT_EQ(db->GetDatabasePath(), previous);
    EXPECT_EQ(db->PROBase->RecordCount(), 5);
    bool switched = true;
    // The path is set anew before each attempt, because the attempt before may have changed the
    // variable.
    path = Folder("empty");
    EXPECT_FALSE(db->LoadDatabaseCheckDef(path, switched, true));
    EXPECT_EQ(boxes.Dialogs, 0);
    // Without NoOpenDialog the folder dialog is asked; cancelled, nothing changes.
    path = Folder("empty");
    EXPECT_FALSE(db->LoadDatabase(path, true, false, false));
    EXPECT_EQ(boxes.Dialogs, 1);
    EXPECT_EQ(db->GetDatabasePath(), previous);
}

TEST_F(SubstanceDatabase, NoPointsLeavesTheMeasuredPointsAsTheyWere) {
    const QString first = SampleFolder("first");
    ASSERT_TRUE(Load(*db, first));
    ASSERT_EQ(db->PROCPoints->RecordCount(), 2);
    const QString second = SampleFolder("second");
    // The second folder gets one point and one curve where the first had two of each, so the
    // counts tell which folder a table came from.
    WriteTable(second, "PROCPoints", db->PROCPoints->FieldDefs(), {{11, 1, 0.0, 2.0}});
    WriteTable(second, "PROCurve", db->PROCurve->FieldDefs(), {{11, 1, 0.0, 1.0}});
    QString path = second;
    bool switched = false;
    ASSERT_TRUE(db->LoadDatabaseCheckDef(path, switched, true));
    EXPECT_FALSE(switched);
    EXPECT_EQ(db->PROCurve->RecordCount(), 1);
    // The curves now come from the second folder, but the points are still the two of the first.
    // Whoever skips the points has to know that they do not belong to the curves loaded.
    EXPECT_EQ(db->PROCPoints->RecordCount(), 2);
    // A full load of the same folder replaces the points as well and leaves the single one.
    ASSERT_TRUE(Load(*db, second));
    EXPECT_EQ(db->PROCPoints->RecordCount(), 1);
}

TEST_F(SubstanceDatabase, DamagedCurveFileFailsTheLoadAndLeavesThePreviousDatabaseWhole) {
    const QString previous = SampleFolder("previous");
    QString path = previous;
    bool readOnly = true;
    // Loads with a lock, so the test can also see what happens to the lock of the previous folder
    // when the next load fails.
    ASSERT_TRUE(db->LoadDatabase(path, readOnly, true, false, true, true));
    db->SetLanguageNo(3);
    const QStringList names = Lines(db->FluidNameValueList1());
    // The list is in alphabetical order and not in stored order, which would begin with Water.
    // Substance 5 is missing because it has no English name.
    ASSERT_EQ(names, (QStringList{"Brine", "Ethanol", "Sugar solution", "Water"}));

    const QString damaged = Folder("damaged");
    {
        // The block ends the writing module before the file is damaged. Its data is sound and
        // includes Argon, a name the previous database lacks, so a partial takeover would show.
        TDataModuleCDSSubstance other;
        Add(other.PROName, {1, 1, 3, "Argon"});
        Add(other.PROBase, BaseRow(1, "Ar", "U", "7440-37-1"));
        for (int c = 1; c <= 50; ++c)
            Add(other.PROCurve, {c, 1, 0.0, 1.0 * c});
        ASSERT_TRUE(other.CDSFuncs().SaveToFile(damaged, true));
    }
    QFile curves(damaged + "PROCurve.CDS");
    ASSERT_TRUE(curves.open(QIODevice::ReadWrite));
    QByteArray bytes = curves.readAll();
    // Flips some bits of the byte in the middle. XOR with a nonzero value changes any byte, and
    // the length of the file stays the same, so the damage shows only when the contents are read.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x5a);
    // readAll left the position at the end; without going back the bytes would be appended and the
    // original would stay in front.
    curves.seek(0);
    curves.write(bytes);
    curves.close();

    path = damaged;
    EXPECT_FALSE(db->LoadDatabase(path, readOnly, true, false, true, true));
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].startsWith("Die Mediendatenbank ist unvollstaendig:\r[" + damaged +
                                          "PROCurve.CDS]"))
        << boxes.Texts[0].toStdString();
    // The curve table is the fourth in the list of files, so the names and base records of the
    // damaged folder can be read before the error. The checks that follow show that they were
    // dropped.
    EXPECT_FALSE(db->CDSFuncs().LoadSuccessful());
    // The tables read before the damaged one were not taken over.
    EXPECT_EQ(db->PROBase->RecordCount(), 5);
    EXPECT_EQ(db->PROCurve->RecordCount(), 2);
    // The name list and the lookups are derived from the tables, so they must describe the
    // previous database as well.
    EXPECT_EQ(Lines(db->FluidNameValueList1()), names);
    EXPECT_TRUE(db->FluidDoesExist("Water"));
    EXPECT_FALSE(db->FluidDoesExist("Argon"));
    EXPECT_EQ(db->GetFirstNameOfName("Wasser", 3, true), "Water");
    EXPECT_EQ(db->GetDatabasePath(), previous);
    // The previous folder is held again; the failed one keeps no lock file.
    EXPECT_EQ(db->LockPath(), previous + "PRO.Loc");
    EXPECT_NE(db->LockHandle(), -1);
    // The failed load may have created a lock file in its folder; left there, it would make the
    // folder look occupied.
    EXPECT_FALSE(QFileInfo::exists(damaged + "PRO.Loc"));
    // A later save still goes to the previous folder with the previous rows.
    path = previous;
    // Saves and reads back through another module. This proves that the rows kept in memory are
    // the previous ones and that they are written to the previous folder.
    ASSERT_TRUE(db->SaveDatabase(path, true, false, true));
    TDataModuleCDSSubstance check;
    ASSERT_TRUE(Load(check, previous));
    EXPECT_EQ(check.PROBase->RecordCount(), 5);
    EXPECT_EQ(check.PROCurve->RecordCount(), 2);
}

// ---------------------------------------------------------------------------
// Language filter and translations

TEST_F(SubstanceDatabase, LanguageWithoutNamesGivesWayToTheDefaultThenTheFallback) {
    const QString folder = SampleFolder("languages");
    // Creating the object makes it the process's language module, which the next line confirms.
    // The loads below take the active and the default language from it.
    TDataModuleLanguages languages;
    ASSERT_EQ(dmLanguage::DataModuleLanguages(), &languages);
    struct Case {
        int Active, Default, Expected;
    };
    // 4 is a database language without names, 7 none at all.
    const Case cases[] = {{2, 3, 2}, {3, 2, 3}, {4, 2, 2}, {4, 7, 3}, {7, 4, 3}, {-1, 2, 2}};
    // The order is active language, default language, then 3. With 4 and 2 the active one has no
    // names, so 2 is used; with 4 and 7 neither has any, so it is 3; -1 as the active language
    // also gives way to the default.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Active << " " << c.Default);
        languages.SetActiveDBLanguageNo(c.Active);
        languages.DefaultDBLanguageNo = c.Default;
        ASSERT_TRUE(Load(*db, folder));
        EXPECT_EQ(db->LanguageNo(), c.Expected);
        EXPECT_EQ(db->PROName->Filter(), QStringLiteral("LanguageID = %1").arg(c.Expected));
        EXPECT_TRUE(db->PROName->Filtered());
        // A name exists for the module only in the language in use: with 3 "Water" is found and
        // "Wasser" is not, and with 2 it is the other way round.
        EXPECT_EQ(db->FluidDoesExist("Water"), c.Expected == 3);
        EXPECT_EQ(db->FluidDoesExist("Wasser"), c.Expected == 2);
        EXPECT_EQ(db->GetFluidFieldName(), c.Expected == 2 ? "Name_D" : "Name_E");
    }
    // The last case ends in German, so the list holds all five German names in alphabetical order.
    EXPECT_EQ(Lines(db->FluidNameValueList1()),
              (QStringList{"Aethanol", "Nur Deutsch", "Salzloesung", "Wasser", "Zuckerloesung"}));
}

TEST_F(SubstanceDatabase, SpecialKeysTakeTheNameOfTheDatabaseLanguage) {
    ASSERT_TRUE(Load(*db, SampleFolder("special")));
    struct Case {
        int Language;
        const char* Pulp;
        const char* Water;
        const char* Mixture;
    };
    // Language 4 has no names. Pulp and the mixture then take their German text, while the name of
    // water is left unchecked there.
    const Case cases[] = {{3, "Pulp", "Water", "Mixture (liquid)"},
                          {2, "Pulpe", "Wasser", "Stoffgemisch (Fluessig)"},
                          {4, "Pulpe", nullptr, "Stoffgemisch (Fluessig)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        db->SetLanguageNo(c.Language);
        // The special keys are found without regard to case, as the second spelling shows.
        EXPECT_EQ(db->TranslatedSubstanceName("*Pulpe", ""), c.Pulp);
        EXPECT_EQ(db->TranslatedSubstanceName("*pulpe", ""), c.Pulp);
        // Every name water ever had reaches the same name (of a language it has).
        if (c.Water) {
            // The plain names are rows of the database, while the two with an asterisk are keys.
            // All four must lead to the one name of the current language.
            for (const char* water : {"Water", "*Wasser", "Wasser", "*Wasser/Wasserdampf"})
                EXPECT_EQ(db->TranslatedSubstanceName(water, ""), QString::fromUtf8(c.Water))
                    << water;
        }
        EXPECT_EQ(db->TranslatedSubstanceName("*Stoffgemisch (Fluessig)", ""),
                  QString::fromUtf8(c.Mixture));
        // The name documents stored when it was shown with an umlaut.
        EXPECT_EQ(db->TranslatedSubstanceName(QString::fromUtf8("Stoffgemisch (Fl\u00fcssig)"), ""),
                  QString::fromUtf8(c.Mixture));
    }
}

TEST_F(SubstanceDatabase, NamesTranslateThroughTheirSubstanceOrCasNumber) {
    ASSERT_TRUE(Load(*db, SampleFolder("names")));
    db->SetLanguageNo(3);
    // The way goes through the substance: "Aethanol" is a name of substance 2, whose English name
    // is "Ethanol".
    EXPECT_EQ(db->TranslatedSubstanceName("Aethanol", ""), "Ethanol");
    EXPECT_EQ(db->TranslatedSubstanceName("aethanol", ""), "Ethanol");
    EXPECT_EQ(db->TranslatedSubstanceName("Brine", ""), "Brine");
    // A name without a match and without a CAS number comes back unchanged, not empty.
    EXPECT_EQ(db->TranslatedSubstanceName("Unbekannt", ""), "Unbekannt");
    // A name the database does not know finds its substance by CAS number.
    EXPECT_EQ(db->TranslatedSubstanceName("Alkohol", "64-17-5"), "Ethanol");
    EXPECT_EQ(db->TranslatedSubstanceName("Alkohol", "64-17-5", false, false), "Ethanol");
    // The library's ethanol entered its CAS number already when the engines were built.
    EXPECT_EQ(CDSSubstances::TransNamesList().Count() - CDSSubstances::TransNamesList().LastExt(),
              0);
    // The cache answers by CAS number.
    EXPECT_EQ(db->TranslatedSubstanceName("Sonstwas", "64-17-5", false, false), "Ethanol");
    // The CAS number is that of ethanol, but the name is a valid one in the current language. The
    // name wins and is returned as it stands.
    EXPECT_EQ(db->TranslatedSubstanceName("Water", "64-17-5", false, true), "Water");
    EXPECT_EQ(db->GetFirstNameofCasNo("7647-14-5"), "Brine");
    // Without a second argument the current language applies; with 2 the German name of the same
    // substance is returned.
    EXPECT_EQ(db->GetFirstNameofCasNo("7647-14-5", 2), "Salzloesung");
    EXPECT_EQ(db->GetFirstNameofCasNo(""), "");
    EXPECT_EQ(db->GetFirstNameofName("Salzloesung", false), "Brine");
    // A substance without a name in that language has an empty first name there.
    EXPECT_EQ(db->GetFirstNameOfName("Nur Deutsch", 3, false), "");
    // The same substance does have a name in language 2, so the empty answer before it concerns
    // the language and not the substance.
    EXPECT_EQ(db->GetFirstNameOfName("Nur Deutsch", 2, false), "Nur Deutsch");

    db->SetLanguageNo(2);
    // Count less LastExt is the number of entries that do not come from engines. It is 0 after the
    // change of language: a translation made for English must not answer for German.
    EXPECT_EQ(CDSSubstances::TransNamesList().Count() - CDSSubstances::TransNamesList().LastExt(),
              0);
    EXPECT_EQ(db->TranslatedSubstanceName("Ethanol", ""), "Aethanol");
    EXPECT_EQ(db->TranslatedSubstanceName("Alkohol", "64-17-5", false, false), "Aethanol");
}

TEST_F(SubstanceDatabase, FirstNamesOfAnotherLanguageAreNeverAnsweredFromTheCache) {
    ASSERT_TRUE(Load(*db, SampleFolder("cache")));
    db->SetLanguageNo(3);
    EXPECT_EQ(db->GetFirstNameOfName("Aethanol", 3, false), "Ethanol");
    // The first answer is cached as one entry.
    EXPECT_EQ(CDSSubstances::FirstNamesList().Count(), 1);
    // Language 2 is not the current one, so the answer must not come from the cached "Ethanol". It
    // is not stored either: the count is still 1 at the end.
    EXPECT_EQ(db->GetFirstNameOfName("Aethanol", 2, false), "Aethanol");
    EXPECT_EQ(db->GetFirstNameOfName("Aethanol", 3, false), "Ethanol");
    EXPECT_EQ(CDSSubstances::FirstNamesList().Count(), 1);
}

TEST_F(SubstanceDatabase, CasNumbersAreLiteralsOfTheFilter) {
    ASSERT_TRUE(Load(*db, SampleFolder("cas")));
    db->SetLanguageNo(3);
    // Each value contains a single quote. Put into the filter as it is, the second one would read
    // as CaNo = 'x' or CaNo<>'' and match every substance with a number; the expected empty answer
    // shows that it is compared as a plain text.
    for (const char* cas : {"12'3", "x' or CaNo<>'", "'", "7732-18-5' or '1'='1"}) {
        SCOPED_TRACE(cas);
        EXPECT_EQ(db->GetFirstNameofCasNo(cas), "");
        EXPECT_EQ(db->TranslatedSubstanceName("Unbekannt", cas), "Unbekannt");
    }
    EXPECT_EQ(db->GetFirstNameofCasNo("7732-18-5"), "Water");
}

// ---------------------------------------------------------------------------
// Lookups

TEST_F(SubstanceDatabase, UserFlagsSolutionsAndAliasesOfTheSubstances) {
    ASSERT_TRUE(Load(*db, SampleFolder("flags")));
    db->SetLanguageNo(3);
    // The result is a code: 1 for a user's record, 2 for the maker's, 0 for a name not found and
    // 3, seen in the engine tests, for a name known only to an engine.
    EXPECT_EQ(db->IsModifiedByUser("Ethanol", "", false), 1);
    EXPECT_EQ(db->IsModifiedByUser("ethanol", "", false), 1);
    EXPECT_EQ(db->IsModifiedByUser("Water", "", false), 2);
    EXPECT_EQ(db->IsModifiedByUser("Nirgends", "", false), 0);
    EXPECT_EQ(db->IsModifiedByUser("", "", true), 0);
    // "Aethanol" is German while English is in use. With false only names of the current language
    // count, so the result is 0; with true the other languages are searched too and the user's
    // record is found.
    EXPECT_EQ(db->IsModifiedByUser("Aethanol", "", false), 0);
    EXPECT_EQ(db->IsModifiedByUser("Aethanol", "", true), 1);
    // The cursor of the names stays where it was.
    ASSERT_TRUE(db->PROName->Locate("SubstanceName", "Sugar solution"));
    EXPECT_EQ(db->IsModifiedByUser("Water", "", false), 2);
    // The lookup had to move to the row of "Water" or search without moving. Either way a caller
    // walking through the names must find the cursor where it was.
    EXPECT_EQ(db->PROName->FieldByName("SubstanceName")->AsString(), "Sugar solution");

    // The brine has solution type 1 and the sugar solution type 2, and both count as solutions. A
    // substance without a type, like an unknown name, gives stOthers.
    EXPECT_EQ(db->StandardSubstanceType("Brine", "", false), stSolution);
    EXPECT_EQ(db->StandardSubstanceType("Sugar solution", "", false), stSolution);
    EXPECT_EQ(db->StandardSubstanceType("Zuckerloesung", "", true), stSolution);
    EXPECT_EQ(db->StandardSubstanceType("Water", "", false), stOthers);
    EXPECT_EQ(db->StandardSubstanceType("Nirgends", "", false), stOthers);
    db->FillSolvantList();
    // Only solution type 1 is listed, so the sugar solution is missing. An entry consists of name,
    // formula and user flag, separated by tabs.
    EXPECT_EQ(Lines(db->SolvantList()), QStringList{"Brine\tNaCl\tK"});
    // Filling the list needs its own view of the tables. Afterwards the names must again be
    // filtered to English, which leaves 4 of the 9 rows.
    EXPECT_EQ(db->PROName->Filter(), "LanguageID = 3");
    EXPECT_EQ(db->PROName->RecordCount(), 4);

    // Aliases are looked up in the German and English names of the fluid table without regard to
    // case, whatever the language in use.
    EXPECT_TRUE(db->IsExtAlias("Ethylen"));
    EXPECT_TRUE(db->IsExtAlias("ETHYLENE"));
    EXPECT_TRUE(db->IsExtAlias("*Pulpe"));
    EXPECT_TRUE(db->IsExtAlias("*Erdgas (GERG)"));
    EXPECT_TRUE(db->IsExtAlias("Water"));
    // Ethanol is a fluid of the library table; the sugar solution is not.
    EXPECT_TRUE(db->IsExtAlias("Ethanol"));
    EXPECT_FALSE(db->IsExtAlias("Sugar solution"));
    EXPECT_FALSE(db->IsExtAlias(""));
    // Being an alias only means that the fluid is listed. No engine for it is active here, so it
    // is not offered as an outside fluid.
    EXPECT_FALSE(db->IsExtFluid("Ethylene", "", true, true));
}

TEST_F(SubstanceDatabase, SolutionsAreListedWithoutALanguageFilterToo) {
    ASSERT_TRUE(Load(*db, SampleFolder("nofilter")));
    // No language module exists in this test and none was chosen, so the number is 0 and the names
    // are unfiltered.
    ASSERT_EQ(db->LanguageNo(), 0);
    db->FillSolvantList();
    // The brine appears once per name, in German and English, since no language narrows the rows.
    EXPECT_EQ(Lines(db->SolvantList()), (QStringList{"Brine\tNaCl\tK", "Salzloesung\tNaCl\tK"}));
    EXPECT_FALSE(db->PROName->Filtered());
    EXPECT_EQ(db->PROName->RecordCount(), int(cNames.size()));
}

TEST_F(SubstanceDatabase, SelectedFluidComesFromTheFluidTableOfTheLanguage) {
    db->SetLanguageNo(2);
    db->SetSelectedFluid("Ethylen", stOthers);
    EXPECT_EQ(db->SelectedFluidId(), 1);
    EXPECT_EQ(db->SelectedFluid(), "Ethylen");
    EXPECT_EQ(db->SelectedFormula(), "C2H4");
    EXPECT_EQ(db->SelectedCasNo(), "74-85-1");
    EXPECT_EQ(db->SelectedDLLName(), "users3.cds");
    EXPECT_EQ(db->SelectedFunctionId(), 16);
    // By the other language's name too, but named in this one.
    db->SetSelectedFluid("Nitrogen", stOthers);
    EXPECT_EQ(db->SelectedFluidId(), 31);
    EXPECT_EQ(db->SelectedFluid(), "Stickstoff");
    // For this type the type alone selects the row; the name passed in plays no part.
    db->SetSelectedFluid("irrelevant", stAGA);
    EXPECT_EQ(db->SelectedFluidId(), 76);
    db->SetSelectedFluidId(49);
    EXPECT_EQ(db->SelectedFluid(), "Luft");
    EXPECT_EQ(db->SelectedFunctionId(), -1);

    // An exact spelling is needed here, unlike in IsExtAlias: "ethylen" fails although "Ethylen"
    // is in the table. A failed selection must also clear the previous one, here air, or its data
    // would be taken for the new fluid.
    for (const char* unknown : {"Unbekannt", "ethylen"}) {
        db->SetSelectedFluid(unknown, stOthers);
        EXPECT_EQ(db->SelectedFluidId(), -1);
        EXPECT_EQ(db->SelectedFunctionId(), -1);
        EXPECT_EQ(db->SelectedFluid(), "");
        EXPECT_EQ(db->SelectedCasNo(), "");
    }
    // The table ends at 81, so this is the first id past it.
    db->SetSelectedFluidId(82);
    EXPECT_EQ(db->SelectedFluidId(), -1);
}

TEST_F(SubstanceDatabase, SelectingWaterFindsTheFluidTableRowOfTheOlderKey) {
    for (const int language : {2, 3}) {
        SCOPED_TRACE(language);
        db->SetLanguageNo(language);
        // The row is listed as "*Wasser" and not as "Wasser". The type stWater allows the search
        // to fall back on that older key, in both languages.
        db->SetSelectedFluid("Wasser", stWater);
        EXPECT_EQ(db->SelectedFluidId(), 71);
        EXPECT_EQ(db->SelectedFluid(), "*Wasser");
        EXPECT_EQ(db->SelectedFormula(), "H2O");
        EXPECT_EQ(db->SelectedCasNo(), "7732-18-5");
        EXPECT_EQ(db->SelectedDLLName(), "users3.cds");
        EXPECT_EQ(db->SelectedFunctionId(), 50);
    }
    // The older key is a fallback for water only.
    db->SetSelectedFluid("*Wasser/Wasserdampf", stOthers);
    EXPECT_EQ(db->SelectedFluidId(), -1);
    // Pulp and the GERG mixture are found by their type even when the name is empty.
    db->SetSelectedFluid("", stPulpe);
    EXPECT_EQ(db->SelectedFluidId(), 74);
    db->SetSelectedFluid("", stGERG);
    EXPECT_EQ(db->SelectedFluidId(), 75);
}

// ---------------------------------------------------------------------------
// Registry of outside property engines

namespace {

// Returns a bare pointer because the registry takes the engine over: AddExtSubstance passes
// ownership, and a load or Finalize deletes it. The caller must not delete it as well.
tExtSubstances* Engine(const QString& Name, teSubstanceType Type, bool Active,
                       const QString& CasNo = QString()) {
    auto* engine = new tExtSubstances(nullptr, Type);
    engine->SetName(Name);
    engine->SetCasNo(CasNo);
    engine->SetActive(Active);
    return engine;
}

} // namespace

TEST_F(SubstanceDatabase, RegisteredEnginesAnswerByNameOrByTheTranslatedName) {
    tExtSubstances* water = Engine("Wasser", stWater, true, "7732-18-5");
    db->AddExtSubstance("Wasser", water);
    ASSERT_EQ(db->ExtSubstanceCount(), 1);
    EXPECT_EQ(db->GetExtSubstance(0), water);
    // Both indexes lie just outside the one entry, and the answer is a null pointer instead of an
    // error.
    EXPECT_EQ(db->GetExtSubstance(-1), nullptr);
    EXPECT_EQ(db->GetExtSubstance(1), nullptr);
    EXPECT_EQ(db->ExtSubstancesList()[0], "Wasser");
    EXPECT_EQ(db->GetWaterTable(), water);

    // The listed name is found without regard to case.
    EXPECT_EQ(db->CheckExtSubstances("wasser", "", true), stWater);
    // The special key and the English name translate to the listed name.
    for (const char* name : {"*Wasser/Wasserdampf", "Water"}) {
        SCOPED_TRACE(name);
        tExtSubstances* copy = nullptr;
        // This form hands out an engine through the third argument. It is a new object that
        // belongs to the caller, not the registered one.
        EXPECT_EQ(db->CheckExtSubstances(name, "7732-18-5", copy, nullptr, true), stWater);
        std::unique_ptr<tExtSubstances> owner(copy);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, water);
        // The copy carries the name it was asked for, not the listed "Wasser", so a document keeps
        // the name it uses.
        EXPECT_EQ(copy->Name(), name);
    }
    EXPECT_TRUE(db->IsExtFluid("Wasser", "", false, true));
    // No database is loaded, so there is no record with a user flag, and the 3 comes from the
    // engine alone.
    EXPECT_EQ(db->IsModifiedByUser("Wasser", "7732-18-5", false), 3);
    EXPECT_EQ(db->IsModifiedByUser("Nirgends", "", false), 0);
}

TEST_F(SubstanceDatabase, MediaWithoutAnEngineTakeTheirTypeFromTheDatabase) {
    ASSERT_TRUE(Load(*db, SampleFolder("types")));
    db->SetLanguageNo(3);
    db->AddExtSubstance("Wasser", Engine("Wasser", stWater, true));
    // There is no engine for the brine, so its record decides: solution type 1 makes it
    // stSolution. The German name in the next line needs the last argument true, because English
    // is in use.
    EXPECT_EQ(db->CheckExtSubstances("Brine", "7647-14-5", true), stSolution);
    EXPECT_EQ(db->CheckExtSubstances("Salzloesung", "", true), stSolution);
    EXPECT_EQ(db->CheckExtSubstances("Ethanol", "64-17-5", true), stOthers);
    // A description whose fluid was found decides.
    tPropertyDescription found;
    found.SetFluidFound(true);
    found.SetCalcSubstanceType(stOthers);
    tExtSubstances* none = nullptr;
    // The same brine now gives stOthers, the type stored in the description, because its fluid
    // counts as found. The lookup in the database is skipped and no engine is handed out.
    EXPECT_EQ(db->CheckExtSubstances("Brine", "7647-14-5", none, &found, true), stOthers);
    EXPECT_EQ(none, nullptr);
}

TEST_F(SubstanceDatabase, LoadsAndTheEndOfTheDatabaseFreeTheRegisteredEngines) {
    const QString folder = SampleFolder("engines");
    // QPointer turns null when its object is deleted, which lets the test see the deletion without
    // touching freed memory.
    QPointer<tExtSubstances> first = Engine("Erster", stRUBochum, true);
    db->AddExtSubstance("Erster", first);
    ASSERT_TRUE(Load(*db, folder));
    EXPECT_TRUE(first.isNull());
    // The load built the lists again, without the engine registered before.
    EXPECT_LT(db->ExtSubstancesList().IndexOf("Erster"), 0);
    // The name is no longer answered by an engine, and the database does not know it either, so
    // the type falls back to stOthers.
    EXPECT_EQ(db->CheckExtSubstances("Erster", "", true), stOthers);

    QPointer<tExtSubstances> second = Engine("Zweiter", stRUBochum, true);
    db->AddExtSubstance("Zweiter", second);
    // Ends the database in the middle of the test, so db is invalid until it is fetched again.
    // TearDown calls Finalize once more for the new one.
    CDSSubstances::Finalize();
    EXPECT_TRUE(second.isNull());
    // The process's database is made again, empty, when it is asked for.
    db = CDSSubstances::CDSSubstance();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->ExtSubstanceCount(), 0);
    EXPECT_EQ(db->PROName->RecordCount(), 0);
}

// Reads the constants an engine keeps in its fields.
struct TPeek : tExtSubstances {
    using tExtSubstances::fM;
    using tExtSubstances::fPc;
    using tExtSubstances::fTc;
    using tExtSubstances::fTs;
    using tExtSubstances::fTT;
    // The using declarations let TPeek name the fields, while &TPeek::fM still has the type of a
    // pointer to a member of tExtSubstances. It can therefore be applied to any engine, without a
    // cast or a TPeek object. Passing it through this function fixes that type.
    static Extended tExtSubstances::*Field(Extended tExtSubstances::*Member) { return Member; }
};

TEST_F(SubstanceDatabase, WithoutLibrariesTheSpecialEnginesAreListedInactive) {
    ASSERT_TRUE(Load(*db, SampleFolder("nolibs")));
    db->SetLanguageNo(2);
    const TStringList& list = db->ExtSubstancesList();
    // The six special engines have fixed places: water 0, pulp 1, AGA8 2, GERG 3 and the two
    // mixtures 4 and 5. Other tests use these indexes, and the library fluids begin at 6.
    ASSERT_EQ(Lines(list),
              (QStringList{"Wasser", "Pulpe", "Erdgas (AGA8)", "Stoffgemisch (GERG)",
                           "Stoffgemisch (Gas)", QStringLiteral("Stoffgemisch (Fluessig)")}));
    EXPECT_EQ(db->GetExtSubstance(0)->GetSubstanceType(), stWater);
    EXPECT_EQ(db->GetExtSubstance(1)->GetSubstanceType(), stPulpe);
    EXPECT_NE(qobject_cast<tRUBDLLInterface*>(db->GetExtSubstance(0)), nullptr);
    // The pointer stays owned by the registry and is valid only until the lists are built again.
    auto* aga8 = qobject_cast<tAGA8Property*>(db->GetExtSubstance(2));
    ASSERT_NE(aga8, nullptr);
    EXPECT_EQ(aga8->GetSubstanceType(), stAGA);
    // The constants it starts with (an active engine reports its library's values).
    EXPECT_DOUBLE_EQ(double(aga8->*TPeek::Field(&TPeek::fTT)), -182.45);
    EXPECT_DOUBLE_EQ(double(aga8->*TPeek::Field(&TPeek::fTc)), -82.55);
    EXPECT_DOUBLE_EQ(double(aga8->*TPeek::Field(&TPeek::fTs)), -161.45);
    EXPECT_DOUBLE_EQ(double(aga8->*TPeek::Field(&TPeek::fM)), 16.80358);
    EXPECT_DOUBLE_EQ(double(aga8->*TPeek::Field(&TPeek::fPc)), 46.0);
    auto* gerg = qobject_cast<tGERG2004Property*>(db->GetExtSubstance(3));
    ASSERT_NE(gerg, nullptr);
    EXPECT_EQ(gerg->GetSubstanceType(), stGERG);
    EXPECT_NE(qobject_cast<tGasMixture*>(db->GetExtSubstance(4)), nullptr);
    EXPECT_EQ(db->GetExtSubstance(4)->GetSubstanceType(), stGasMixStd);
    EXPECT_NE(qobject_cast<tLiqMixture*>(db->GetExtSubstance(5)), nullptr);
    EXPECT_EQ(db->GetExtSubstance(5)->GetSubstanceType(), stLiqMixStd);
    // Only the four engines that need a library are checked. They stay in the list when it is
    // missing, so their names remain known.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(db->GetExtSubstance(i)->Active()) << i;
    // A warning for each shipped engine that could not be loaded, and the
    // load itself reports nothing.
    for (const char* name : {"Wasser", "Pulpe"})
        EXPECT_TRUE(boxes.EngineTexts.contains(
            QStringLiteral("Das Berechnungsmodul fuer %1 konnte nicht geladen werden.")
                .arg(QString::fromLatin1(name))))
            << name;
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join('\n').toStdString();
    // The natural-gas libraries, which this folder does not have, are only
    // noted: no box names them or their files.
    for (const QString& text : std::as_const(boxes.EngineTexts))
        EXPECT_FALSE(text.contains(QStringLiteral("AGA8")) || text.contains(QStringLiteral("GERG")) ||
                     text.contains(QStringLiteral("aga8.CDS")) ||
                     text.contains(QStringLiteral("Users4.CDS")))
            << text.toStdString();
    // The natural-gas engines end up in this list instead of a box, so a caller can explain the
    // gap when such a medium is really wanted; MissingLibraryText supplies the sentence.
    EXPECT_EQ(db->MissingLibraries(),
              (QStringList{"Erdgas (AGA8)", "Stoffgemisch (GERG)"}));
    EXPECT_EQ(TDataModuleCDSSubstance::MissingLibraryText(QStringLiteral("Erdgas (AGA8)")),
              QStringLiteral("Das Berechnungsmodul fuer Erdgas (AGA8) konnte nicht geladen werden."));
    // The library fluids are known but not offered.
    EXPECT_GT(db->RUBDLLList().Count(), 70);
    EXPECT_NE(db->ExtSubstanceDLL(QStringLiteral("Ethylen"), false), nullptr);
    // The second argument makes no difference for a name that is listed.
    EXPECT_EQ(db->ExtSubstanceDLL(QStringLiteral("Ethylen"), true),
              db->ExtSubstanceDLL(QStringLiteral("Ethylen"), false));
    EXPECT_EQ(db->GetWaterTable(), db->GetExtSubstance(0));
}

TEST_F(SubstanceDatabase, AMediumOfAMissingOutsideLibraryIsKnownByItsNameInTheLanguageInUse) {
    ASSERT_TRUE(Load(*db, SampleFolder("nolibs")));
    db->SetLanguageNo(2);
    const struct {
        const char* Medium;
        const char* Missing;
    } german[] = {{"Erdgas (AGA8)", "Erdgas (AGA8)"},
                  {"erdgas (aga8)", "Erdgas (AGA8)"},
                  {"Stoffgemisch (GERG)", "Stoffgemisch (GERG)"},
                  {"Wasser", ""},
                  {"Ethylen", ""},
                  {"Stoffgemisch (Gas)", ""},
                  {"", ""}};
    // The search ignores case and returns the listed spelling, so "erdgas (aga8)" gives "Erdgas
    // (AGA8)". Water gives an empty text although its library is missing too, since only the two
    // natural-gas engines are noted here.
    for (const auto& c : german)
        EXPECT_EQ(db->MissingLibraryOf(QString::fromUtf8(c.Medium)), QString::fromUtf8(c.Missing))
            << c.Medium;
    // After a change of the language the names are those of the new one, once each.
    db->SetLanguageNo(3);
    // Two entries and not four: the German names must be dropped when the lists are rebuilt in
    // English.
    const QStringList english = db->MissingLibraries();
    ASSERT_EQ(english.size(), 2) << english.join(u'|').toStdString();
    EXPECT_NE(english[0], QStringLiteral("Erdgas (AGA8)"));
    EXPECT_TRUE(english[0].contains(QStringLiteral("AGA8"))) << english[0].toStdString();
    EXPECT_TRUE(english[1].contains(QStringLiteral("GERG"))) << english[1].toStdString();
    // Each listed name has to be found by its own spelling in the new language.
    for (const QString& medium : english) EXPECT_EQ(db->MissingLibraryOf(medium), medium);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join('\n').toStdString();
}

TEST_F(SubstanceDatabase, AMissingWaterEngineGivesAnErrorBoxAndTheListIsStillBuilt) {
    ASSERT_TRUE(Load(*db, SampleFolder("nowater")));
    db->SetLanguageNo(2);
    ASSERT_TRUE(db->PROThermodyn2->Locate("Id", 71));
    // Without this row there is no data to build a water engine from. That is more than a missing
    // library, which would still leave an inactive entry in the list.
    db->PROThermodyn2->Delete();
    // The automation server's rebuild shows nothing.
    boxes.EngineTexts.clear();
    boxes.EngineTypes.clear();
    // Rebuilds the lists directly, and this way stays silent. Pulp then moves up to index 0, since
    // no empty place is kept for water.
    db->InitializeExtSubstancesList();
    EXPECT_TRUE(boxes.EngineTexts.isEmpty()) << boxes.EngineTexts.join('\n').toStdString();
    EXPECT_EQ(db->ExtSubstancesList()[0], "Pulpe");
    // A change of the language rebuilds with the boxes.
    db->SetLanguageNo(3);
    // Going to 3 and back to 2 forces a rebuild with boxes. The last one runs in German, which is
    // why the German texts are searched for.
    db->SetLanguageNo(2);
    const int water = int(boxes.EngineTexts.indexOf(
        QStringLiteral("Das Berechnungsmodul fuer Wasser konnte nicht geladen werden.")));
    ASSERT_GE(water, 0) << boxes.EngineTexts.join('\n').toStdString();
    // A missing row for water is reported as an error, a library that cannot be loaded for pulp
    // only as a warning.
    EXPECT_EQ(boxes.EngineTypes[water], mtError);
    const int pulp = int(boxes.EngineTexts.indexOf(
        QStringLiteral("Das Berechnungsmodul fuer Pulpe konnte nicht geladen werden.")));
    ASSERT_GE(pulp, 0);
    EXPECT_EQ(boxes.EngineTypes[pulp], mtWarning);
    EXPECT_EQ(Lines(db->ExtSubstancesList()),
              (QStringList{"Pulpe", "Erdgas (AGA8)", "Stoffgemisch (GERG)", "Stoffgemisch (Gas)",
                           QStringLiteral("Stoffgemisch (Fluessig)")}));
    // The caller gets a null pointer when there is no water engine and has to expect that.
    EXPECT_EQ(db->GetWaterTable(), nullptr);
}

TEST_F(SubstanceDatabase, AnUnknownNameWithACasNumberIsNotSearchedAgainUntilTheRebuild) {
    ASSERT_TRUE(Load(*db, SampleFolder("negative")));
    db->SetLanguageNo(2);
    // The search finds nothing, and because a CAS number was given the name is remembered as
    // unknown.
    EXPECT_EQ(db->CheckExtSubstances("Fremd", "9-9-9", true), stOthers);
    // An engine slipped in under that name is not looked for.
    QPointer<tExtSubstances> slipped = Engine("Fremd", stRUBochum, true);
    // Puts the engine into the list directly, past AddExtSubstance, so the memory of unknown names
    // is not touched.
    const_cast<TStringList&>(db->ExtSubstancesList()).AddObject("Fremd", slipped);
    EXPECT_EQ(db->CheckExtSubstances("Fremd", "9-9-9", true), stOthers);
    // The name alone is enough to be recognised as unknown; leaving out the CAS number does not
    // start a new search.
    EXPECT_EQ(db->CheckExtSubstances("Fremd", "", true), stOthers);
    // Without a CAS number a name is not remembered.
    EXPECT_EQ(db->CheckExtSubstances("Anders", "", true), stOthers);
    QPointer<tExtSubstances> other = Engine("Anders", stRUBochum, true);
    const_cast<TStringList&>(db->ExtSubstancesList()).AddObject("Anders", other);
    // "Anders" was first asked for without a CAS number and so was not remembered. The engine
    // added afterwards is found.
    EXPECT_EQ(db->CheckExtSubstances("Anders", "", true), stRUBochum);
    // The rebuild deletes every engine in the list, including the two put in directly, so the test
    // must not delete them itself.
    db->InitializeExtSubstancesList();
    EXPECT_TRUE(slipped.isNull());
    EXPECT_TRUE(other.isNull());
    // A name known only to an engine.
    EXPECT_EQ(db->IsModifiedByUser("Stoffgemisch (Gas)", "", false), 3);
    EXPECT_EQ(db->IsModifiedByUser("Erdgas (AGA8)", "", false), 3);
}

TEST_F(SubstanceDatabase, ACopyHandedOutOutlivesTheReload) {
    ASSERT_TRUE(Load(*db, SampleFolder("copy")));
    db->SetLanguageNo(2);
    tExtSubstances* copy = nullptr;
    EXPECT_EQ(db->CheckExtSubstances("Stoffgemisch (Gas)", "", copy, nullptr, true), stGasMixStd);
    std::unique_ptr<tExtSubstances> owner(copy);
    ASSERT_NE(copy, nullptr);
    // Index 4 is the gas mixture, the registered object from which the copy was made.
    QPointer<tExtSubstances> prototype = db->GetExtSubstance(4);
    EXPECT_NE(copy, prototype.data());
    EXPECT_NE(qobject_cast<tGasMixture*>(copy), nullptr);
    // Deletes the registered engine. The copy shares no ownership with it, and the lines after
    // this read its name and type to show that it still works.
    db->InitializeExtSubstancesList();
    EXPECT_TRUE(prototype.isNull());
    EXPECT_EQ(copy->Name(), "Stoffgemisch (Gas)");
    EXPECT_EQ(copy->GetSubstanceType(), stGasMixStd);
    // The copy is kept while it serves the name.
    tExtSubstances* kept = copy;
    // The copy goes in again as the third argument. As it still fits the name it comes back
    // unchanged; a replacement would leave owner holding a pointer that is no longer current.
    EXPECT_EQ(db->CheckExtSubstances("Stoffgemisch (Gas)", "", copy, nullptr, true), stGasMixStd);
    EXPECT_EQ(copy, kept);
}

// The libraries of the tests are installed: the library fluids are offered.
class SubstanceEngines : public SubstanceDatabase {
protected:
    void SetUp() override {
        SubstanceDatabase::SetUp();
        // Comes after the base SetUp, which points the process at an empty library folder; the
        // other way round the fake library would not be found.
        TFakeRUB::UseFolder();
        // Whatever an earlier test scripted into the fake library is gone:
        // every engine here is to load and answer.
        TFakeRUB().Reset();
    }
};

TEST_F(SubstanceEngines, ActiveLibraryFluidsOfAPackageFollowTheSpecialEngines) {
    ASSERT_TRUE(Load(*db, SampleFolder("libs")));
    // Boxes of the load are dropped, so the check below covers only the rebuild caused by the
    // change of language.
    boxes.EngineTexts.clear();
    db->SetLanguageNo(2);
    const TStringList& list = db->ExtSubstancesList();
    ASSERT_GT(list.Count(), 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(db->GetExtSubstance(i)->Active()) << i;
    EXPECT_TRUE(boxes.EngineTexts.isEmpty()) << boxes.EngineTexts.join('\n').toStdString();
    // The water entry is the very object from the library's list and not a second engine for the
    // same fluid.
    EXPECT_EQ(db->GetExtSubstance(0), db->ExtSubstanceDLL(QStringLiteral("Wasser"), false));
    int air = -1;
    // From index 6 on each entry must be an active library fluid with a real slot. The position of
    // air is noted on the way, since its place in the list is not fixed.
    for (int i = 6; i < list.Count(); ++i) {
        auto* engine = qobject_cast<tRUBDLLInterface*>(db->GetExtSubstance(i));
        ASSERT_NE(engine, nullptr) << list[i].toStdString();
        EXPECT_TRUE(engine->Active());
        EXPECT_GT(engine->SlotNo(), 0) << list[i].toStdString();
        if (engine->GetSubstanceType() == stAir) air = i;
    }
    // Every library fluid of a package is offered, water and pulp (slot -1) only once.
    int offered = 0;
    // Counts the library fluids with a positive slot. Water and pulp have slot -1 and already
    // stand among the six, so counting them would expect them twice.
    for (int i = 0; i < db->RUBDLLList().Count(); ++i)
        if (static_cast<tRUBDLLInterface*>(db->RUBDLLList().Objects(i))->SlotNo() > 0) ++offered;
    EXPECT_EQ(list.Count(), 6 + offered);
    ASSERT_GE(air, 0);
    EXPECT_EQ(list[air], "Luft");
    EXPECT_EQ(db->CheckExtSubstances("Luft", "", false), stAir);
    EXPECT_EQ(db->CheckExtSubstances("Ethylen", "74-85-1", false), stRUBochum);
}

// REFPROP is in use beside the libraries.
class SubstanceEnginesRefProp : public SubstanceEngines {
protected:
    void SetUp() override {
        SubstanceEngines::SetUp();
        ASSERT_TRUE(fRefPropDir.isValid());
        // The fake library gets the file name that REFPROP's library has on Linux, in a folder of
        // its own that the options then point to.
        ASSERT_TRUE(QFile::copy(QStringLiteral(FAKE_LIBREFPROP),
                                fRefPropDir.filePath(QStringLiteral("librefprop.so"))));
        const QDir fixtures(QStringLiteral(REFPROP_FLUIDS_FOLDER));
        for (const QString& name : fixtures.entryList(QDir::Files))
            QFile::copy(fixtures.filePath(name), fRefPropDir.filePath(name));
        TMainOptions* options = UMainOptions::MainOptions();
        // The options belong to the whole process, so the old values are kept to be put back in
        // TearDown.
        fSavedUse = options->UseRefProp();
        fSavedPath = options->RefPropPath();
        // Set before the first change. TearDown also runs when an assertion in SetUp fails; if
        // that happens earlier, the saved values are still the defaults and must not be written
        // into the options.
        fOptionsChanged = true;
        options->SetUseRefProp(urpYes);
        options->SetRefPropPath(fRefPropDir.path());
        ASSERT_TRUE(dmRefProp::Refprop()->InitRefProp(false, true));
        // REFPROP's water and air, as its fluid folder would list them.
        TClientDataSet* fluids = dmRefProp::Refprop()->PRORefProp();
        // Appends two rows to REFPROP's fluid table after it has been initialised, with ids 1001
        // and 1002. Engines for them arise when the lists are next built, which the load in the
        // test does.
        int id = 1000;
        for (const auto& [name, cas, file] : {std::tuple{"Wasser", "7732-18-5", "WATER.FLD"},
                                              std::tuple{"Luft", "132259-10-0", "AIR.PPF"}}) {
            fluids->Append();
            fluids->FieldByName("Id")->SetAsInteger(++id);
            fluids->FieldByName("ShortName")->SetAsString(QString::fromLatin1(name));
            fluids->FieldByName("CASNo")->SetAsString(QString::fromLatin1(cas));
            fluids->FieldByName("DLLName")->SetAsString(QString::fromLatin1(file));
            fluids->FieldByName("M")->SetAsFloat(18.015);
            fluids->FieldByName("Mixture")->SetAsBoolean(false);
            fluids->Post();
        }
    }
    // The options given back and the fluids of their folder listed again:
    // no later test meets the fluids of this folder.
    void TearDown() override {
        if (fOptionsChanged) {
            TMainOptions* options = UMainOptions::MainOptions();
            options->SetUseRefProp(fSavedUse);
            options->SetRefPropPath(fSavedPath);
            // Reads the fluids again with the old options back in place, so the two added rows do
            // not stay in the process-wide table.
            dmRefProp::Refprop()->InitRefProp(false, true);
            fStored.GiveBack();
        }
        SubstanceEngines::TearDown();
    }
    FakeRefpropFolder::TStoredRefPropOptions fStored;
    QTemporaryDir fRefPropDir;
    TEUseRefProp fSavedUse = urpUndef;
    QString fSavedPath;
    bool fOptionsChanged = false;
};

TEST_F(SubstanceEnginesRefProp, RefPropWaterIsTheWaterEntryAndRefPropAirReplacesTheLibraryAir) {
    ASSERT_TRUE(Load(*db, SampleFolder("refprop")));
    db->SetLanguageNo(2);
    // Entry 0 is normally the library's water engine. With REFPROP in use the cast succeeds only
    // if REFPROP's engine has taken that place.
    auto* water = qobject_cast<tRefProp*>(db->GetExtSubstance(0));
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->GetSubstanceType(), stWater);
    EXPECT_EQ(water->DLLName(), "WATER.FLD");
    EXPECT_EQ(db->GetWaterTable(), water);
    // The active REFPROP fluids come right after the six special engines.
    const TStringList& list = db->ExtSubstancesList();
    // One less than the REFPROP list, because its water already stands at index 0 and is not
    // listed a second time.
    const int refpropFluids = db->NISTDLLList().Count() - 1;
    ASSERT_GT(list.Count(), 6 + refpropFluids);
    for (int i = 6; i < 6 + refpropFluids; ++i)
        EXPECT_NE(qobject_cast<tRefProp*>(db->GetExtSubstance(i)), nullptr) << i;
    EXPECT_NE(qobject_cast<tRUBDLLInterface*>(db->GetExtSubstance(6 + refpropFluids)), nullptr);
    // The library's air gives way to REFPROP's.
    tExtSubstances* copy = nullptr;
    const teSubstanceType air = db->CheckExtSubstances("Luft", "", copy, nullptr, false);
    EXPECT_TRUE(air == stNISTpure || air == stNISTmix) << int(air);
    std::unique_ptr<tExtSubstances> owner(copy);
    ASSERT_NE(qobject_cast<tRefProp*>(copy), nullptr);
    EXPECT_FALSE(static_cast<tRefProp*>(copy)->DLLName().isEmpty());
    // The library's air is still in the library's own list; it is only no longer offered under
    // that name.
    EXPECT_EQ(db->ExtSubstanceDLL(QStringLiteral("Luft"), false)->GetSubstanceType(), stAir);
}

// ---------------------------------------------------------------------------
// The name cache

TEST(FirstNamesList, OrdinaryEntriesRotateBehindTheEngineEntries) {
    tFirstNamesList list;
    const auto name = [](int i) { return QStringLiteral("n%1").arg(i); };
    // Fills the list with 101 ordinary entries, n0 to n100. Up to here it grows; from then on a
    // new entry replaces an old one.
    for (int i = 0; i < 101; ++i)
        list.Add(name(i), name(i) + "*", false, QString());
    EXPECT_EQ(list.Count(), 101);
    // The count stays at 101 and "a" takes index 0, the oldest entry. "b" follows at index 1.
    list.Add("a", "A", false, QString());
    EXPECT_EQ(list.Count(), 101);
    EXPECT_EQ(list.Entry(0).Original, "a");
    list.Add("b", "B", false, QString());
    EXPECT_EQ(list.Entry(1).Original, "b");
    // Writes the 98 entries n1002 to n1099 over the indexes 2 to 99. Index 100 still holds n100,
    // and the next entry goes back to 0, so the replacement runs through 100 places.
    for (int i = 2; i < 100; ++i)
        list.Add(name(1000 + i), QString(), false, QString());
    EXPECT_EQ(list.Entry(99).Original, name(1099));
    EXPECT_EQ(list.Entry(100).Original, name(100));
    list.Add("c", "C", false, QString());
    EXPECT_EQ(list.Entry(0).Original, "c");
    // Current is the index written last, here that of "c".
    EXPECT_EQ(list.Current(), 0);

    // Engine entries added first are never replaced.
    tFirstNamesList engines;
    for (int i = 0; i < 5; ++i)
        engines.Add(name(i), name(i), true, QStringLiteral("cas%1").arg(i));
    EXPECT_EQ(engines.LastExt(), 5);
    for (int i = 0; i < 400; ++i)
        engines.Add(name(100 + i), QString(), false, QString());
    // 5 engine entries and 101 ordinary ones. The 400 additions replace one another behind the
    // engine entries.
    EXPECT_EQ(engines.Count(), 106);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(engines.Entry(i).Original, name(i));
    QString translated = "unchanged";
    EXPECT_TRUE(engines.GetTranslatedNameOfCasNo("cas3", translated));
    EXPECT_EQ(translated, name(3));
    EXPECT_FALSE(engines.GetTranslatedNameOfCasNo("", translated));
    // A CAS number without a match leaves the output as it was, here still n3 from the call
    // before, so the caller must look at the result.
    EXPECT_FALSE(engines.GetTranslatedNameOfCasNo("cas9", translated));
    EXPECT_EQ(translated, name(3));
    // The search by name is different: without a match it sets the output to the name asked for.
    // The trailing space also shows that names are compared as they are, without trimming.
    EXPECT_FALSE(engines.GetTranslatedNameOfName("n2 ", translated));
    EXPECT_EQ(translated, "n2 ");
    EXPECT_TRUE(engines.GetTranslatedNameOfName("n2", translated));
    EXPECT_EQ(translated, "n2");

    engines.Clear();
    EXPECT_EQ(engines.Count(), 0);
    // -1 stands for no entry written yet, and LastExt of 0 means that no place is reserved for
    // engines any more.
    EXPECT_EQ(engines.Current(), -1);
    EXPECT_EQ(engines.LastExt(), 0);
    EXPECT_FALSE(engines.GetTranslatedNameOfName("n2", translated));
}

TEST(FirstNamesList, EngineEntriesFillingTheCacheLeaveOrdinaryOnesOut) {
    tFirstNamesList list;
    // Engine entries may use the whole capacity of 1001, which leaves no place to rotate ordinary
    // ones.
    for (int i = 0; i < tFirstNamesList::cCapacity; ++i)
        list.Add(QString::number(i), QString(), true, QString());
    EXPECT_EQ(list.Count(), 1001);
    // Both additions are dropped without an error, whether ordinary or from an engine. The last
    // entry is still "1000", so nothing was overwritten.
    list.Add("late", "x", false, QString());
    list.Add("later", "y", true, QString());
    EXPECT_EQ(list.Count(), 1001);
    QString t;
    EXPECT_FALSE(list.GetTranslatedNameOfName("late", t));
    EXPECT_FALSE(list.GetTranslatedNameOfName("later", t));
    EXPECT_EQ(list.Entry(1000).Original, "1000");
}

// ---------------------------------------------------------------------------
// SQL-server mode

class SubstanceSQLMode : public SubstanceDatabase {
protected:
    // Gives the SQL type for a field of a table layout. Types without a case of their own become
    // varchar with the field's size, so a layout with a new numeric type would need a case here.
    static QString ColumnType(const TFieldDef& Def) {
        switch (Def.DataType) {
        case ftSmallint:
            return QStringLiteral("smallint");
        case ftInteger:
            return QStringLiteral("integer");
        case ftFloat:
            return QStringLiteral("double precision");
        case ftDate:
            return QStringLiteral("date");
        case ftBoolean:
            return QStringLiteral("boolean");
        default:
            return QStringLiteral("varchar(%1)").arg(Def.Size);
        }
    }
    // The server's copy of every table of a module: its layout and rows.
    void Publish(TDataModuleCDSSubstance& From) {
        QString error;
        // An assertion that fails here only leaves Publish and not the test calling it; the test
        // then runs on into its own checks.
        ASSERT_TRUE(SQLTestServer::Get(fServer, error)) << error.toStdString();
        SQLTestServer::UseSettings(fServer);
        QStringList statements;
        // Takes the tables from the module's own list of files, so the server gets the same seven
        // tables that a load asks for.
        for (const QString& file : From.GetCDSNames()) {
            TClientDataSet* t = From.CDSFuncs().GetCDSByName(file);
            ASSERT_NE(t, nullptr);
            // PROBase becomes "PROBaseTbl". The quotes matter: without them the server may change
            // the case of the name, and the same goes for the column names.
            const QString table = QStringLiteral("\"%1Tbl\"").arg(t->Name());
            QStringList columns;
            for (const TFieldDef& def : t->FieldDefs())
                columns << QStringLiteral("\"%1\" %2").arg(def.Name, ColumnType(def));
            // Every run drops and creates the tables anew, so rows left by an earlier test cannot
            // get into the counts.
            statements << QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)
                       << QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns.join(", "));
            for (t->First(); !t->Eof(); t->Next()) {
                QStringList values;
                for (int f = 0; f < t->FieldCount(); ++f) {
                    TField* field = t->Fields(f);
                    // Builds the literal by type: NULL, a date in ISO form, a text in quotes with
                    // each inner quote doubled, or the plain number.
                    if (field->IsNull())
                        values << QStringLiteral("NULL");
                    else if (field->DataType() == ftDate)
                        values << "'" + field->Value().toDate().toString(Qt::ISODate) + "'";
                    else if (DB::IsTextType(field->DataType()))
                        values << "'" + field->AsString().replace("'", "''") + "'";
                    else
                        values << field->Value().toString();
                }
                statements
                    << QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, values.join(", "));
            }
        }
        // Nothing has been sent until now; all statements run together after the last table.
        ASSERT_TRUE(SQLTestServer::Run(fServer, statements, error)) << error.toStdString();
    }
    void TearDown() override {
        // The connection belongs to the process. Left open, it would let a later test work with
        // this server in spite of other settings.
        dmSQLDB::DataModuleSQLPro()->ADOConnection1().Close();
        SubstanceDatabase::TearDown();
    }
    // An editor that found the server and switched to SQL mode.
    void Explore(TDataModuleCDSSubstance& M) {
        // The three switches together put a module in SQL mode: it may use the server, the server
        // counts as reachable, and the mode is on. No connection is tested here, so a load can
        // still fail and go back to files.
        M.DBFuncs().SetExplorerMode(true, QStringLiteral("Stoffdatenbank"));
        M.DBFuncs().SetDBInReach(true);
        M.DBFuncs().SetDBMode(true);
    }

    SQLTestServer::TAddress fServer;
};

TEST_F(SubstanceSQLMode, LoadsTheSevenTablesFromTheServer) {
    {
        TDataModuleCDSSubstance server;
        FillSample(server);
        // Name 10 and substance 6 exist on the server alone and not in the plain sample, so
        // finding them proves where the rows came from.
        Add(server.PROName, {10, 6, 3, "Server only"});
        Add(server.PROBase, BaseRow(6, "Xe", "U", "7440-63-3"));
        Publish(server);
    }
    Explore(*db);
    QString path;
    ASSERT_TRUE(db->LoadDatabase(path, true, false, true)) << boxes.Texts.join('\n').toStdString();
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join('\n').toStdString();
    EXPECT_TRUE(db->DBFuncs().DBMode());
    EXPECT_TRUE(db->CDSFuncs().LoadSuccessful());
    EXPECT_EQ(db->PROBase->RecordCount(), 6);
    // Lifts the language filter to count all names: the 9 of the sample and the one added for the
    // server.
    db->PROName->SetFiltered(false);
    EXPECT_EQ(db->PROName->RecordCount(), 10);
    EXPECT_EQ(db->PROCross->RecordCount(), 2);
    EXPECT_EQ(db->PROCurve->RecordCount(), 2);
    EXPECT_EQ(db->PROCPoints->RecordCount(), 2);
    EXPECT_EQ(db->PROValueTab->RecordCount(), 1);
    EXPECT_EQ(db->FluvonLanguages->RecordCount(), 3);
    // The fluid table is not on the server; its 81 rows are the compiled ones and must survive the
    // load.
    EXPECT_EQ(db->PROThermodyn2->RecordCount(), 81);
    db->SetLanguageNo(3);
    EXPECT_TRUE(db->FluidDoesExist("Server only"));
    EXPECT_EQ(db->GetFirstNameofCasNo("7440-63-3"), "Server only");
    EXPECT_EQ(db->GetFirstNameofName("Wasser", false), "Water");
    EXPECT_EQ(db->IsModifiedByUser("Water", "", false), 2);

    // A save without dialog writes the changes to the server.
    ASSERT_TRUE(db->PROBase->Locate("SUBSTANCESID", 6));
    db->PROBase->Edit();
    db->PROBase->FieldByName("FORMULA")->SetAsString("Xe2");
    db->PROBase->Post();
    path = Folder("unused");
    // A folder is passed, but in SQL mode the changed record goes to the server. The check after
    // it makes sure that no base table was written to the folder.
    ASSERT_TRUE(db->SaveDatabase(path, true, false, false));
    EXPECT_FALSE(QFileInfo::exists(path + "PROBase.CDS"));
    // Asks the server directly instead of the module, whose own table would show "Xe2" even if
    // nothing had been sent.
    const auto rows = SQLTestServer::Rows(
        fServer, "SELECT \"FORMULA\" FROM \"PROBaseTbl\" WHERE \"SUBSTANCESID\" = 6");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0].toString(), "Xe2");
}

TEST_F(SubstanceSQLMode, FallsBackToTheFilesWhenTheServerFails) {
    const QString folder = SampleFolder("files");
    SQLTestServer::TAddress nowhere;
    // Port 1 and an unknown user make sure that the connection cannot be made.
    nowhere.Port = 1;
    nowhere.User = QStringLiteral("nobody");
    SQLTestServer::UseSettings(nowhere);
    // Closes a connection that may still be open from another test; it would work on and the new
    // settings would not be tried.
    dmSQLDB::DataModuleSQLPro()->ADOConnection1().Close();
    Explore(*db);
    QString path = folder;
    ASSERT_TRUE(db->LoadDatabase(path, true, false, true));
    // The load succeeds, but SQL mode is off afterwards, so later saves go to files as well. The
    // path is the folder passed in.
    EXPECT_FALSE(db->DBFuncs().DBMode());
    EXPECT_EQ(db->PROBase->RecordCount(), 5);
    EXPECT_EQ(db->GetDatabasePath(), folder);
    db->SetLanguageNo(3);
    EXPECT_TRUE(db->FluidDoesExist("Brine"));
}

} // namespace

} // namespace CDSSubstancesTest
