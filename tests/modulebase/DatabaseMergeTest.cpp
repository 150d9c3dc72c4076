// The merges of the users' own substances, materials and resistance values
// into a new database release: matching, what is carried over and what is
// left, the replacement rule, the save with its save logs, the failures, and
// the database in use on the loopback PostgreSQL server.
#include "modulebase/DMMatMerge.h"
#include "modulebase/DMProMerge.h"
#include "modulebase/DMResMerge.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "core/database/DMMatDB.h"
#include "core/database/FQDMInterface.h"
#include "core/database/SQLConnection.h"
#include "core/database/cdsZeta.h"
#include "core/database/dmSQLDB.h"
#include "core/database/uCDSFuncs.h"
#include "core/database/uDBFuncs.h"
#include "core/substances/CDSSubstances.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/database/SQLTestServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DatabaseMergeTest {

namespace {

using Row = std::vector<QVariant>;
// An invalid QVariant. Add and AddSubstance skip invalid values, so the field keeps what Append
// gave it; an empty string is valid and is stored.
const QVariant Null;

TDateTime Day(int Y, int M, int D) {
    return Rtl::EncodeDate(Y, M, D);
}

// Values go in by position, so a Row must follow the field order of its table. A Row shorter than
// the table leaves the remaining fields as Append set them.
void Add(TClientDataSet* Table, const Row& Values) {
    Table->Append();
    for (size_t i = 0; i < Values.size(); ++i)
        if (Values[i].isValid()) Table->Fields(int(i))->SetValue(Values[i]);
    Table->Post();
}

// Every row in view: no links, no filters.
void ShowAll(TClientDataSet* Table) {
    // A table linked to a master shows just the detail rows of the master's current record, and a
    // filter hides more. Filling or walking a whole table therefore needs both switched off first.
    Table->SetMasterSource(nullptr);
    Table->SetFiltered(false);
}

// The values of Field in the rows of Table that satisfy Filter, in table order.
QStringList Column(TClientDataSet* Table, const QString& Field, const QString& Filter = {}) {
    // Reads through a clone, so the cursor, filter and master link of Table stay as they are. That
    // matters where a test later checks these very settings on the shared release module.
    TClientDataSet view;
    view.CloneCursor(Table, true);
    view.SetMasterSource(nullptr);
    view.SetFiltered(false);
    if (!Filter.isEmpty()) {
        view.SetFilter(Filter);
        view.SetFiltered(true);
    }
    // A null field is listed as the text <null>, which keeps it apart from a field holding an
    // empty string.
    QStringList values;
    for (view.First(); !view.Eof(); view.Next())
        values << (view.FieldByName(Field)->IsNull() ? QStringLiteral("<null>")
                                                     : view.FieldByName(Field)->AsString());
    return values;
}

// Answers every box and folder dialog; nothing may wait for a person.
class TQuiet {
public:
    // The first hook captures this, so the object has to outlive every dialog it answers; the
    // destructor takes both hooks out again.
    TQuiet() {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Texts << c.Text;
            return mrOk;
        });
        // Each folder dialog is answered with false, so code that asks for another folder gets
        // none and has to report its failure.
        FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
    }
    ~TQuiet() {
        YRKComCtrls::SetMessageDlgHook({});
        FQDMInterface::SetDBFileDialogHook({});
    }
    QStringList Texts;
};

// A fatal assertion leaves just the function it stands in, so after a failure here the calling
// test is marked failed but goes on.
void WriteFile(const QString& Name, const QByteArray& Text) {
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Text);
}

// A file that cannot be opened reads as empty bytes, so a comparison with expected text fails
// without a separate check for existence.
QByteArray ReadFile(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The bytes of every file of a folder, by name.
std::map<QString, QByteArray> Snapshot(const QString& Folder) {
    // Folder must end with a slash, because names are appended to it directly. Subfolders are not
    // listed, so a folder such as MatGroup.CDS/keep, put in the way of a table, does not show up
    // in a comparison.
    std::map<QString, QByteArray> files;
    // A lock file left behind holds no data.
    for (const QString& name : QDir(Folder).entryList(QDir::Files))
        if (!name.endsWith(QStringLiteral(".Loc"), Qt::CaseInsensitive))
            files[name] = ReadFile(Folder + name);
    return files;
}

// Common ground of all merge tests: a temporary root removed with the fixture, one folder for the
// release (fSource) and one for the database in use (fDestination). fQuiet is a member, so its
// hooks are in place before SetUp touches any database and stay until the fixture is gone.
class MergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fSource = Folder("release");
        fDestination = Folder("inuse");
    }
    QString Folder(const QString& Name) const {
        // The closing slash is part of the result, because the tests build file names as folder
        // plus name and compare messages that quote the folder.
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }

    TQuiet fQuiet;
    QTemporaryDir fRoot;
    QString fSource;
    QString fDestination;
};

// ---------------------------------------------------------------------------
// Substances

struct TSubstance {
    // Filled by position in braces, so the member order is part of every call. In the Alpha record
    // of the release the trailing "Null, 46.0" leaves TC unset and sets PC to 46.
    int Id;
    QVariant Flag;
    QVariant M;
    QVariant CaNo;
    std::vector<std::pair<int, QString>> Names; // language, name
    QString Formula;
    // Records that name no date share this one. Where the replacement rule depends on which side
    // is newer, the data gives explicit dates such as 2024 and 2030.
    QVariant Modified = Day(2020, 1, 1);
    QVariant TC = Null;
    QVariant PC = Null;
};

// The base row is written by field names, unlike the position-based Add. The formula serves as a
// label: each record gets its own, with a suffix such as -rel or -user in most, so the checks can
// tell which side a merged record came from.
void AddSubstance(TDataModuleCDSSubstance& Db, const TSubstance& S) {
    TClientDataSet* b = Db.PROBase;
    b->Append();
    b->FieldByName("SUBSTANCESID")->SetAsInteger(S.Id);
    b->FieldByName("FORMULA")->SetAsString(S.Formula);
    // Invalid values are left out, so the field stays null and can later be completed from the
    // other side of the merge.
    for (const auto& [field, value] :
         std::vector<std::pair<const char*, QVariant>>{{"Collector", S.Flag},
                                                       {"M", S.M},
                                                       {"CANo", S.CaNo},
                                                       {"Modified", S.Modified},
                                                       {"TC", S.TC},
                                                       {"PC", S.PC}})
        if (value.isValid()) b->FieldByName(field)->SetValue(value);
    b->Post();
    // The row id is asked for anew for each name, since every Add changes the table that GetMaxID
    // looks at.
    for (const auto& [language, name] : S.Names) {
        const int id = Db.GetMaxID(Db.PROName);
        Add(Db.PROName, {id, S.Id, language, name});
    }
}

// A curve of a property with Points measured points, and one value-table row.
void AddCurve(TDataModuleCDSSubstance& Db, int Substance, int Property, int Curve, double K0,
              int Points) {
    // PROCross ties property and substance to a curve id, and the curve and its points hang on
    // that id. AddCurve(Db, 22, 7, 40, 7, 3) gives curve 40 the points (10, 8), (20, 9) and (30,
    // 10). The installed curves use ids 40 to 42 and the release 10 to 12, so no id occurs on both
    // sides.
    Add(Db.PROCross, {Property, Substance, Curve});
    Add(Db.PROCurve, {Curve, 1, 0.0, 100.0, K0, -0.5});
    for (int n = 1; n <= Points; ++n)
        Add(Db.PROCPoints, {Curve, n, 10.0 * n, K0 + n});
}

void SaveSubstances(const QString& Folder,
                    const std::function<void(TDataModuleCDSSubstance&)>& Fill) {
    // The module is local, so after the save the data lives in the files alone and the merge has
    // to load it from there. PROName is unlinked before Fill adds names for many substances.
    TDataModuleCDSSubstance db;
    ShowAll(db.PROName);
    Add(db.FluvonLanguages, {2, "Deutsch"});
    Add(db.FluvonLanguages, {3, "English"});
    Fill(db);
    ASSERT_TRUE(db.CDSFuncs().SaveToFile(Folder, true));
}

// Ids run from 1 to 8 without a gap, so the first substance added by the merge must get 9. Flag
// "F" marks a maker's record and "U" a user's.
void FillReleaseSubstances(TDataModuleCDSSubstance& Db) {
    AddSubstance(Db, {1, "F", 18.0, "7732-18-5", {{3, "Water"}, {2, "Wasser"}}, "H2O"});
    AddCurve(Db, 1, 1, 10, 1000, 2);
    // The installed Alpha has 100, and 99.5 / 100 = 0.995 is just inside the limit. The quotient
    // is release over user: the other way round it would be 100 / 99.5 = 1.00503 and fall outside
    // 1.005.
    AddSubstance(Db, {2, "F", 99.5, Null, {{3, "Alpha"}}, "A-rel", Day(2020, 1, 1), Null, 46.0});
    AddCurve(Db, 2, 1, 11, 500, 1);
    // A release record without flag or date.
    AddSubstance(Db, {3, Null, 100.5, Null, {{3, "Beta"}}, "B-rel", Null});
    // 99.4 / 100 = 0.994 here and 100.6 / 100 = 1.006 for Delta are both just outside the limits,
    // so the equal names must not be enough for a match.
    AddSubstance(Db, {4, "F", 99.4, Null, {{3, "Gamma"}}, "G-rel"});
    AddSubstance(Db, {5, "F", 100.6, Null, {{3, "Delta"}}, "D-rel"});
    AddSubstance(Db, {6, "F", 44.1, "74-98-6", {{3, "Propane"}}, "C3H8"});
    // A user record of an earlier release, and one the user changed since.
    AddSubstance(
        Db, {7, "U", 46.07, "64-17-5", {{3, "Ethanol"}}, "E-rel", Day(2020, 1, 1), Null, 61.4});
    // Ethanol has property 1 here and property 2 in the installation. The merged record must show
    // both, which proves that replacing a record does not drop what only the older one holds.
    AddCurve(Db, 7, 1, 12, 800, 2);
    // Dated 2030, later than the installed Isopropanol of 2024, so this user record must survive
    // the merge.
    AddSubstance(Db, {8, "U", 60.0, "67-63-0", {{3, "Isopropanol"}}, "I-rel", Day(2030, 1, 1)});
    Add(Db.PROValueTab, {7, 1, 1, 0.1, 0.0, 790.0});
}

void FillInstalledSubstances(TDataModuleCDSSubstance& Db) {
    // Has neither a name nor a CAS number to be matched by, and must not turn up in the merged
    // database at all.
    AddSubstance(Db, {21, "U", 10.0, Null, {}, "Nameless"});
    // By name, at both limits of the molar mass, and just outside them.
    AddSubstance(
        Db,
        {22, "U", 100.0, Null, {{3, "alpha"}, {2, "Alpha-de"}}, "A-user", Day(2024, 1, 1), 190.0});
    // The release's Alpha has property 1 only, so property 7 with its three points is what this
    // match has to contribute.
    AddCurve(Db, 22, 7, 40, 7, 3);
    // The release's Beta carries no date, so this record's date is what the match fills in; the
    // spelling in capitals tests that names match regardless of case.
    AddSubstance(Db, {23, "U", 100.0, Null, {{3, "BETA"}}, "B-user"});
    AddSubstance(Db, {24, "U", 100.0, Null, {{3, "gamma"}}, "G-user"});
    AddSubstance(Db, {25, "U", 100.0, Null, {{3, "Delta"}}, "D-user"});
    // Named like water, numbered like propane, with a molar mass of neither.
    AddSubstance(Db, {26, "U", 10.0, "74-98-6", {{3, "Water"}}, "W-user", Day(2024, 1, 1), 369.8});
    // Nothing in the release.
    AddSubstance(Db, {27, "U", 50.0, "1-1-1", {{3, "Newcomp"}, {2, "Neuling"}}, "N-user"});
    // A substance added as new has to bring its curve, its points and both value-table rows along
    // under its new id.
    AddCurve(Db, 27, 5, 41, 5, 2);
    Add(Db.PROValueTab, {27, 2, 1, 0.2, 0.0, 1.5});
    Add(Db.PROValueTab, {27, 2, 2, 0.2, 10.0, 1.6});
    // Newer than the release's user record, and older.
    AddSubstance(Db, {28,
                      "U",
                      46.07,
                      "64-17-5",
                      {{3, "ethanol"}, {2, "Aethanol"}},
                      "E-user",
                      Day(2024, 1, 1),
                      514.0});
    // Property 2 and value table 3 are not in the release's Ethanol, which has property 1 and
    // value table 1, so the merged record has to end up with both kinds of each.
    AddCurve(Db, 28, 2, 42, 2, 1);
    Add(Db.PROValueTab, {28, 3, 1, 0.3, 0.0, 2.5});
    AddSubstance(Db, {29, "U", 60.0, "67-63-0", {{3, "Isopropanol"}}, "I-user", Day(2024, 1, 1)});
    // A small "u" is a user record too; a maker record of the installation is not carried.
    AddSubstance(Db, {30, "u", 70.0, Null, {{3, "Lowercase"}}, "L-user"});
    // Its name is unknown to the release, so it would be added as new if the flag were not looked
    // at.
    AddSubstance(Db, {31, "F", 80.0, Null, {{3, "Installed maker"}}, "M-inst"});
}

// The id of the release substance with that formula, -1 when there is none.
int IdOf(TDataModuleCDSSubstance& Db, const QString& Formula) {
    // Two records with the same formula give -1 as well, so an expected id also proves that the
    // record is there just once.
    const QStringList ids = Column(Db.PROBase, "SUBSTANCESID", "FORMULA = '" + Formula + "'");
    return ids.size() == 1 ? ids[0].toInt() : -1;
}

// A substance that does not exist gives an empty text, an existing one with a null field gives
// <null>.
QString FieldOf(TDataModuleCDSSubstance& Db, int Id, const QString& Field) {
    const QStringList v = Column(Db.PROBase, Field, QStringLiteral("SUBSTANCESID = %1").arg(Id));
    return v.value(0);
}

// Sorted, so the result does not depend on the table's order. The sort is case-sensitive and puts
// capitals first, as in "Aethanol", "ethanol".
QStringList NamesOf(TDataModuleCDSSubstance& Db, int Id) {
    QStringList n =
        Column(Db.PROName, "SubstanceName", QStringLiteral("SubstancesId = %1").arg(Id));
    n.sort();
    return n;
}

// The ids are sorted as text, where "10" would come before "2"; the property ids used here have
// one digit.
QStringList PropertiesOf(TDataModuleCDSSubstance& Db, int Id) {
    QStringList p = Column(Db.PROCross, "PropertyId", QStringLiteral("SubstancesId = %1").arg(Id));
    p.sort();
    return p;
}

// The measured x of the curve of a property of a substance.
QStringList PointsOf(TDataModuleCDSSubstance& Db, int Id, int Property) {
    // Goes from substance and property to the curve id, then to the points. A property linked
    // twice or not at all yields a text that equals no expected list, so a duplicated link fails
    // the check too.
    const QStringList curve =
        Column(Db.PROCross, "CurveId",
               QStringLiteral("(SubstancesId = %1) and (PropertyId = %2)").arg(Id).arg(Property));
    if (curve.size() != 1) return {"no single curve"};
    return Column(Db.PROCPoints, "X", "CURVEID = " + curve[0]);
}

// Used on the module the merge worked in and again on a module freshly loaded from the saved
// files, so the two must agree. The server test uses it as well.
void ExpectMergedSubstances(TDataModuleCDSSubstance& Db) {
    // 8 of the release, the new one and the small "u" one.
    EXPECT_EQ(Column(Db.PROBase, "SUBSTANCESID").size(), 10);
    EXPECT_EQ(IdOf(Db, "Nameless"), -1);
    EXPECT_EQ(IdOf(Db, "M-inst"), -1);

    // The limits of the molar mass: 0.995 and 1.005 merge, beyond them nothing.
    EXPECT_EQ(IdOf(Db, "A-rel"), 2);
    // A match leaves the release's record in place under its own id and formula; the user's
    // formula B-user must be gone.
    EXPECT_EQ(IdOf(Db, "B-rel"), 3);
    EXPECT_EQ(IdOf(Db, "B-user"), -1);
    EXPECT_EQ(NamesOf(Db, 3), QStringList{"Beta"});
    EXPECT_EQ(FieldOf(Db, 3, "Collector"), "<null>");
    // Beta had no date in the release and took that of B-user, the default 2020-01-01. Substance 9
    // came from N-user with the same default, so the two must be equal. The flag, also empty in
    // the release, stays null.
    EXPECT_EQ(FieldOf(Db, 3, "Modified"), FieldOf(Db, 9, "Modified"));
    // Found by name but outside the mass limits: neither merged into the release record nor added
    // as a substance of their own.
    for (const char* skipped : {"G-user", "D-user"})
        EXPECT_EQ(IdOf(Db, skipped), -1) << skipped;
    EXPECT_EQ(NamesOf(Db, 4), QStringList{"Gamma"});
    // Looks for the user's lower-case spelling. The release's "Gamma" must not be counted, so this
    // relies on the filter comparing with case.
    EXPECT_EQ(Column(Db.PROName, "SubstanceName", "SubstanceName = 'gamma'").size(), 0);

    // A match completes the release record: the missing field, the missing
    // property with its points and the name of the other language.
    EXPECT_EQ(FieldOf(Db, 2, "TC"), "190");
    EXPECT_EQ(FieldOf(Db, 2, "PC"), "46");
    // Only empty fields are completed: the release's 99.5 is not overwritten by the user's 100.
    EXPECT_EQ(FieldOf(Db, 2, "M"), "99.5");
    EXPECT_EQ(PropertiesOf(Db, 2), (QStringList{"1", "7"}));
    EXPECT_EQ(PointsOf(Db, 2, 7), (QStringList{"10", "20", "30"}));
    EXPECT_EQ(PointsOf(Db, 2, 1), (QStringList{"10"}));
    // The user's English "alpha" is dropped because the release already has an English name; only
    // the German one is added.
    EXPECT_EQ(NamesOf(Db, 2), (QStringList{"Alpha", "Alpha-de"}));

    // The CAS number wins over the name and the molar mass.
    EXPECT_EQ(FieldOf(Db, 6, "TC"), "369.8");
    // The user's record had a mass of 10, far from the 44.1 of Propane, and still matched through
    // its CAS number 74-98-6. Its TC of 369.8 must be on Propane and not on Water.
    EXPECT_EQ(FieldOf(Db, 6, "M"), "44.1");
    EXPECT_EQ(FieldOf(Db, 1, "TC"), "<null>");
    EXPECT_EQ(NamesOf(Db, 6), QStringList{"Propane"});
    EXPECT_EQ(IdOf(Db, "W-user"), -1);

    // Unmatched: added under the next id with everything it has.
    EXPECT_EQ(IdOf(Db, "N-user"), 9);
    EXPECT_EQ(NamesOf(Db, 9), (QStringList{"Neuling", "Newcomp"}));
    EXPECT_EQ(FieldOf(Db, 9, "CANo"), "1-1-1");
    EXPECT_EQ(FieldOf(Db, 9, "Collector"), "U");
    EXPECT_EQ(PropertiesOf(Db, 9), QStringList{"5"});
    EXPECT_EQ(PointsOf(Db, 9, 5), (QStringList{"10", "20"}));
    EXPECT_EQ(Column(Db.PROValueTab, "y1", "SubstancesID = 9"), (QStringList{"1.5", "1.6"}));
    // The new substances are numbered in the order of the installation: 27 becomes 9 and 30
    // becomes 10.
    EXPECT_EQ(IdOf(Db, "L-user"), 10);
    EXPECT_EQ(NamesOf(Db, 10), QStringList{"Lowercase"});

    // The newer user record replaces the release's older user record under
    // its id, completed both ways; the older one gives way to the release's.
    EXPECT_EQ(IdOf(Db, "E-user"), 7);
    EXPECT_EQ(IdOf(Db, "E-rel"), -1);
    // TC 514 comes from the user's record of 2024, and PC 61.4 from the release's record of 2020,
    // because the user's had none.
    EXPECT_EQ(FieldOf(Db, 7, "TC"), "514");
    EXPECT_EQ(FieldOf(Db, 7, "PC"), "61.4");
    EXPECT_EQ(PropertiesOf(Db, 7), (QStringList{"1", "2"}));
    EXPECT_EQ(PointsOf(Db, 7, 1), (QStringList{"10", "20"}));
    QStringList kinds = Column(Db.PROValueTab, "PropType", "SubstancesID = 7");
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"1", "3"}));
    // The English name is now the user's spelling; the release's "Ethanol" must not remain beside
    // it.
    EXPECT_EQ(NamesOf(Db, 7), (QStringList{"Aethanol", "ethanol"}));
    EXPECT_EQ(IdOf(Db, "I-rel"), 8);
    EXPECT_EQ(IdOf(Db, "I-user"), -1);
    // Nothing twice.
    QStringList names = Column(Db.PROName, "SubstanceName");
    const int count = names.size();
    names.removeDuplicates();
    EXPECT_EQ(names.size(), count);
}

// Both databases are written to disk before the merge, which reads them from their folders.
// Initialize is paired with Finalize in TearDown around each test, and the logs hold different
// texts so that a copied one can be told from an old one.
class SubstanceMerge : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        CDSSubstances::Initialize();
        SaveSubstances(fSource, FillReleaseSubstances);
        SaveSubstances(fDestination, FillInstalledSubstances);
        WriteFile(fSource + "PRO.SAV", "release 12.0");
        WriteFile(fDestination + "PRO.SAV", "release 11.0");
    }
    void TearDown() override { CDSSubstances::Finalize(); }
    // The destination comes first, the source second. The merge object is destroyed on return, so
    // what the tests look at afterwards is the state it leaves behind.
    bool Merge(const QString& Destination, const QString& Source, QString& Message) {
        TDMProMerge merge;
        return merge.PRODatabaseMerger(Destination, Source, Message);
    }
};

TEST_F(SubstanceMerge, CarriesTheUserSubstancesByCasNumberOrNameIntoTheRelease) {
    // A plain copy of the file would hand its read-only state on. The log in the destination must
    // nevertheless be writable afterwards, and the one in the release must not have been changed
    // for it.
    QFile::setPermissions(fSource + "PRO.SAV", QFileDevice::ReadOwner);
    // A text set beforehand shows that a merge without remarks clears the message and does not
    // merely leave it alone.
    QString message = "untouched";
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    ExpectMergedSubstances(*CDSSubstances::CDSSubstance());
    // A second module reads the files back, so the check covers what was really stored and not
    // just the merged tables in memory.
    TDataModuleCDSSubstance saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadDatabase(path, true, false, true));
    ExpectMergedSubstances(saved);
    EXPECT_EQ(ReadFile(fDestination + "PRO.SAV"), "release 12.0");
    EXPECT_FALSE(QFile::permissions(fSource + "PRO.SAV") & QFileDevice::WriteOwner)
        << "the release's read-only save log stays read-only";
    EXPECT_TRUE(QFile::permissions(fDestination + "PRO.SAV") & QFileDevice::WriteOwner);
    // The merge gave the lock of the database in use back.
    TDataModuleCDSSubstance next;
    path = fDestination;
    // Starts as true, so the false expected below has to be set by the load, which asks for write
    // access here.
    bool readOnly = true;
    ASSERT_TRUE(next.LoadDatabase(path, readOnly, true, false, true, true));
    EXPECT_FALSE(readOnly);
    next.Unlock();
}

TEST_F(SubstanceMerge, ALoadFailureNamesTheFolderAndWritesNothing) {
    const QString missing = fRoot.path() + "/nowhere/";
    // Covers both failing calls. The second one replaces the message of the first, since the texts
    // are compared as a whole.
    const auto before = Snapshot(fDestination);
    QString message;
    EXPECT_FALSE(Merge(fDestination, missing, message));
    EXPECT_EQ(message, "Fehler beim Laden des Quellpfades " + missing + ".");
    EXPECT_FALSE(Merge(missing, fSource, message));
    EXPECT_EQ(message, "Fehler beim Laden des Zielpfades " + missing + ".");
    EXPECT_EQ(Snapshot(fDestination), before);
}

// ---------------------------------------------------------------------------
// Materials

struct TMaterial {
    // SMax doubles as a mark of origin: 100 to 600 in the release, 1001 to 1009 in the
    // installation, each used once. Reading sMax after the merge tells which record won.
    int No;
    QString Din;
    QVariant Flag;
    std::vector<std::pair<int, QString>> Names; // language, name
    double SMax;
    QVariant Modified = Day(2020, 1, 1);
};

// Name rows are numbered from 1 within each material. The value-table row holds half of SMax, so
// it can be traced to its material too: 1002 gives 501 and 1003 gives 501.5.
void AddMaterial(TDataModuleMatDB& Db, const TMaterial& M) {
    TClientDataSet* t = Db.Material;
    t->Append();
    t->FieldByName("MatNo")->SetAsInteger(M.No);
    t->FieldByName("DINNo")->SetAsString(M.Din);
    t->FieldByName("GroupNo")->SetAsInteger(1);
    t->FieldByName("sMax")->SetAsFloat(M.SMax);
    t->FieldByName("Flag")->SetValue(M.Flag);
    t->FieldByName("Modified")->SetValue(M.Modified);
    t->Post();
    int n = 1;
    for (const auto& [language, name] : M.Names)
        Add(Db.MatName, {M.No, n++, 0, language, name});
    Add(Db.MatValueTab, {M.No, 1, 1, M.SMax / 2});
}

void SaveMaterials(const QString& Folder, bool Main,
                   const std::function<void(TDataModuleMatDB&)>& Fill) {
    // Main is true for the release and false for the database in use. It decides about the group
    // table, on which AFailedSaveWritesNothingAndCopiesNoSaveLog relies.
    TDataModuleMatDB db(nullptr, Main);
    db.LoadOldDB = false;
    ShowAll(db.MatName);
    ShowAll(db.Material);
    Fill(db);
    QString path = Folder;
    ASSERT_TRUE(db.SaveDatabase(path, true, false, false, false));
}

void FillReleaseMaterials(TDataModuleMatDB& Db) {
    // Much older than the user's S235JR of 2024, yet it must stay with sMax 100: the date decides
    // only between two user records, not against one flagged F.
    AddMaterial(Db, {1, "1.0038", "F", {{3, "S235JR"}}, 100, Day(2000, 1, 1)});
    AddMaterial(Db, {2, "1.4301", "U", {{3, "X5CrNi18-10"}}, 200});
    // "Dup" is also the name of material 4, under another language number. A user material of that
    // name therefore hits two materials and the name alone cannot decide.
    AddMaterial(Db, {3, "1.4401", "F", {{3, "X5CrNiMo17-12-2"}, {-1, "Dup"}}, 300});
    AddMaterial(Db, {4, "1.4571", "F", {{3, "Dup"}}, 400});
    AddMaterial(Db, {5, "1.0570", "U", {{3, "S355J2"}}, 500, Day(2030, 1, 1)});
    // The apostrophe would end a quoted text in a filter unless it is doubled, so this pair of
    // records tests the lookup by name with such a character.
    AddMaterial(Db, {6, "2.0000", "U", {{3, "O'Brien Alloy"}}, 600});
}

void FillInstalledMaterials(TDataModuleMatDB& Db) {
    // Over a maker's record, whatever its date.
    AddMaterial(Db, {10, "", "U", {{3, "S235JR"}}, 1001, Day(2024, 1, 1)});
    // Name and DIN number of the same material: one match, and a newer one.
    AddMaterial(
        Db,
        {11, "1.4301 ", "U", {{3, "x5crni18-10"}, {2, "X5CrNi18-10 de"}}, 1002, Day(2024, 1, 1)});
    // Names of two materials, no DIN number: new.
    AddMaterial(Db, {12, "", "U", {{3, "S235JR"}, {3, "X5CrNi18-10"}}, 1003});
    // One name of two materials, an unknown DIN number: new.
    AddMaterial(Db, {13, "9.9999", "U", {{3, "Dup"}}, 1004});
    // Name of one material, DIN number of another: left out.
    AddMaterial(Db, {14, "1.4401", "U", {{3, "S235JR"}}, 1005});
    // Older than the release's user record.
    AddMaterial(Db, {15, "", "U", {{3, "S355J2"}}, 1006, Day(2024, 1, 1)});
    // A quote in the name, and a small "u".
    AddMaterial(Db, {16, "", "U", {{3, "O'Brien Alloy"}}, 1007, Day(2024, 1, 1)});
    // The third material to be added, after 12 and 13. The release ends at 6, so these become 7, 8
    // and 9.
    AddMaterial(Db, {17, "", "u", {{3, "Eigenstahl"}}, 1008});
    AddMaterial(Db, {18, "", "F", {{3, "Installed maker"}}, 1009});
}

// An unknown number gives an empty text, which equals no expected value.
QString MaterialField(TDataModuleMatDB& Db, int No, const QString& Field) {
    return Column(Db.Material, Field, QStringLiteral("MatNo = %1").arg(No)).value(0);
}

QStringList MaterialNames(TDataModuleMatDB& Db, int No) {
    QStringList n = Column(Db.MatName, "Name", QStringLiteral("MatNo = %1").arg(No));
    n.sort();
    return n;
}

void ExpectMergedMaterials(TDataModuleMatDB& Db) {
    QStringList numbers = Column(Db.Material, "MatNo");
    // Sorted by number and not as text, so a surplus material 10 would appear at the end of the
    // list and not after 1.
    std::sort(numbers.begin(), numbers.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(MaterialField(Db, 1, "sMax"), "100");
    // Material 11 replaced the record of 2020 under the number 2. It matched although its name
    // differs in case and its DIN number ends in a blank.
    EXPECT_EQ(MaterialField(Db, 2, "sMax"), "1002");
    EXPECT_EQ(MaterialNames(Db, 2), (QStringList{"X5CrNi18-10 de", "x5crni18-10"}));
    // Exactly one row with 1002 / 2 = 501: the release's row with 200 / 2 = 100 has to be replaced
    // and not kept beside it.
    EXPECT_EQ(Column(Db.MatValueTab, "s", "MatNo = 2"), QStringList{"501"});
    // Untouched by two candidates: material 13 shares the name "Dup" with it and material 14 its
    // DIN number, but neither points to this one alone.
    EXPECT_EQ(MaterialField(Db, 3, "sMax"), "300");
    EXPECT_EQ(MaterialField(Db, 5, "sMax"), "500");
    EXPECT_EQ(MaterialField(Db, 6, "sMax"), "1007");
    EXPECT_EQ(MaterialNames(Db, 6), QStringList{"O'Brien Alloy"});
    // With two names that belong to materials 1 and 2 and no DIN number to decide, material 12 is
    // added as new and keeps both names.
    EXPECT_EQ(MaterialField(Db, 7, "sMax"), "1003");
    EXPECT_EQ(MaterialNames(Db, 7), (QStringList{"S235JR", "X5CrNi18-10"}));
    EXPECT_EQ(Column(Db.MatValueTab, "s", "MatNo = 7"), QStringList{"501.5"});
    EXPECT_EQ(MaterialField(Db, 8, "sMax"), "1004");
    EXPECT_EQ(MaterialField(Db, 8, "DINNo"), "9.9999");
    EXPECT_EQ(MaterialField(Db, 9, "sMax"), "1008");
    // Material 14 points to material 1 by name and to material 3 by DIN number. Such a
    // contradiction must neither replace one of them nor add a new material.
    EXPECT_EQ(Column(Db.Material, "MatNo", "sMax = 1005").size(), 0);
}

// Materials have two save logs, MAT.SAV and DN.SAV, each copied on its own. Every log starts with
// its own text, so the tests can see which of them was replaced.
class MaterialMerge : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        SaveMaterials(fSource, true, FillReleaseMaterials);
        SaveMaterials(fDestination, false, FillInstalledMaterials);
        WriteFile(fSource + "MAT.SAV", "mat 12.0");
        WriteFile(fSource + "DN.SAV", "dn 12.0");
        WriteFile(fDestination + "MAT.SAV", "mat 11.0");
        WriteFile(fDestination + "DN.SAV", "dn 11.0");
    }
    bool Merge(const QString& Destination, const QString& Source, QString& Message) {
        TDMMatMerge merge;
        return merge.MatDatabaseMerger(Destination, Source, Message);
    }
};

TEST_F(MaterialMerge, CarriesTheUserMaterialsByNameOrDinNumberIntoTheRelease) {
    // The save logs of an earlier update may be read-only.
    QFile::setPermissions(fDestination + "MAT.SAV", QFileDevice::ReadOwner);
    // The two logs test opposite sides: the destination's MAT.SAV must be replaced although it is
    // read-only, and the release's DN.SAV must be copied without its permissions being changed.
    QFile::setPermissions(fSource + "DN.SAV", QFileDevice::ReadOwner);
    QString message = "untouched";
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    ExpectMergedMaterials(*DMMatDB::DataModuleMatDB());
    TDataModuleMatDB saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadDatabase(path, true, true));
    ExpectMergedMaterials(saved);
    EXPECT_EQ(ReadFile(fDestination + "MAT.SAV"), "mat 12.0");
    EXPECT_EQ(ReadFile(fDestination + "DN.SAV"), "dn 12.0");
    // The release is read, never changed: its read-only save log stays so.
    EXPECT_FALSE(QFile::permissions(fSource + "DN.SAV") & QFileDevice::WriteOwner);
}

TEST_F(MaterialMerge, ATableThatCannotBeReadIsALoadFailure) {
    QFile::remove(fDestination + "MatName.CDS");
    // A folder takes the place of the table file, which has to be removed first because both
    // cannot share a name. The subfolder keeps it from being empty, so it cannot simply be deleted
    // either.
    QDir().mkpath(fDestination + "MatName.CDS/keep");
    QString message;
    EXPECT_FALSE(Merge(fDestination, fSource, message));
    EXPECT_EQ(message, "Fehler beim Laden des Zielpfades " + fDestination + ".");
    // The old text proves that the logs are not copied once loading has failed.
    EXPECT_EQ(ReadFile(fDestination + "MAT.SAV"), "mat 11.0");
}

TEST_F(MaterialMerge, AFailedSaveWritesNothingAndCopiesNoSaveLog) {
    // Only the release writes the group table; the database in use reads none.
    QDir().mkpath(fDestination + "MatGroup.CDS/keep");
    // The blocking folder is not part of the snapshot, but the other tables and both logs are. An
    // equal snapshot therefore means that the tables which could have been written were not
    // written either.
    const auto before = Snapshot(fDestination);
    QString message;
    EXPECT_FALSE(Merge(fDestination, fSource, message));
    const QString head = "Fehler beim Importieren der benutzerdefinierten Daten.: ";
    EXPECT_TRUE(message.startsWith(head)) << message.toStdString();
    // The reason for the failure has to follow the fixed beginning; its wording is left open.
    EXPECT_GT(message.size(), head.size());
    EXPECT_EQ(Snapshot(fDestination), before);
}

TEST_F(MaterialMerge, ASaveLogThatCannotBeCopiedIsNamedAndTheMergeStands) {
    // The destination's log cannot be replaced.
    QFile::remove(fDestination + "DN.SAV");
    // A folder that is not empty cannot be overwritten by a file, so copying this one log fails
    // while the tables can still be saved.
    QDir().mkpath(fDestination + "DN.SAV/keep");
    QString message;
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    // A log that could not be copied leaves the result at true and is reported in the message,
    // with the path of the source.
    EXPECT_EQ(message, "Die Datei " + fSource + "DN.SAV wurde nicht kopiert.");
    // The failure of DN.SAV must not keep the other log from being copied.
    EXPECT_EQ(ReadFile(fDestination + "MAT.SAV"), "mat 12.0");
    TDataModuleMatDB saved;
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadDatabase(path, true, true));
    ExpectMergedMaterials(saved);
}

TEST_F(MaterialMerge, ASaveLogTheReleaseDoesNotHoldIsNotMentioned) {
    // As the update's copy of a release holds only the materials' own log.
    QFile::remove(fSource + "DN.SAV");
    QString message;
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    EXPECT_EQ(message, QString());
    EXPECT_EQ(ReadFile(fDestination + "MAT.SAV"), "mat 12.0");
}

// ---------------------------------------------------------------------------
// Resistances

void SaveZeta(const QString& Folder, const std::vector<Row>& Values, const std::vector<Row>& Groups,
              const std::vector<Row>& Types) {
    // Rows are given in field order: a value starts with group id, value id and zeta value; a
    // group name is id, group, language, name; a value name is id, group, value, language, name.
    TDataModuleZeta db;
    // The tables are filled one after another, not along their links, so the master links are off
    // while the rows are added.
    db.SetUseMasterSources(false);
    for (const Row& r : Values)
        Add(db.ZetaValue, r);
    for (const Row& r : Groups)
        Add(db.ZgName, r);
    for (const Row& r : Types)
        Add(db.ZvName, r);
    Add(db.FluvonLanguages, {2, "Deutsch"});
    Add(db.FluvonLanguages, {3, "English"});
    QString path = Folder;
    ASSERT_TRUE(db.SaveResistanceDatabase(path, true, false, false));
}

void SaveReleaseZeta(const QString& Folder) {
    // Value 1/1 has no flag and so is not a user's; 1/2 is a user's of 2020. Language 3 is
    // English, by which the merge matches, and 2 is German.
    SaveZeta(Folder,
             {{1, 1, 0.5, "Bend 90", 1, Null, Day(2020, 1, 1)},
              {1, 2, 0.7, "Bend 45", 2, "U", Day(2020, 1, 1)}},
             {{1, 1, 3, "Bends"}, {2, 1, 2, "Boegen"}},
             {{1, 1, 1, 3, "Bend 90"}, {2, 1, 2, 3, "Bend 45"}, {3, 1, 1, 2, "Bogen 90"}});
}

void SaveInstalledZeta(const QString& Folder) {
    // Group 5 is the release's group 1, found by "bends" and "Bends". 5/1 meets a value without
    // flag and is dropped, 5/2 is newer and turns 0.7 into 0.75, 5/3 has no counterpart and
    // becomes 1/3. 6/1 has only German names and is reported, 5/4 has no flag and is not carried.
    SaveZeta(Folder,
             {{5, 1, 0.9, "Bend 90", 1, "U", Day(2024, 1, 1)},
              {5, 2, 0.75, "Bend 45", 2, "U", Day(2024, 1, 1)},
              {5, 3, 0.3, "Bend 30", 3, "u", Day(2024, 1, 1)},
              {6, 1, 2.0, "Nur deutsch", 4, "U", Day(2024, 1, 1)},
              {5, 4, 0.2, "Maker", 5, Null, Day(2024, 1, 1)}},
             {{1, 5, 3, "bends"}, {2, 5, 2, "Boegen"}, {3, 6, 2, "Nur deutsch"}},
             {{1, 5, 1, 3, "Bend 90"},
              {2, 5, 2, 3, "Bend 45"},
              {3, 5, 3, 3, "Bend 30"},
              {4, 5, 3, 2, "Bogen 30"},
              {5, 6, 1, 2, "Einlauf"},
              {6, 5, 4, 3, "Maker"}});
}

void ExpectMergedZeta(TDataModuleZeta& Db) {
    EXPECT_EQ(Column(Db.ZetaValue, "ZetaValue", "(ZGroupId = 1) and (ZvalueID = 1)"),
              QStringList{"0.5"});
    EXPECT_EQ(Column(Db.ZetaValue, "ZetaValue", "(ZGroupId = 1) and (ZvalueID = 2)"),
              QStringList{"0.75"});
    EXPECT_EQ(Column(Db.ZetaValue, "ZetaValue", "(ZGroupId = 1) and (ZvalueID = 3)"),
              QStringList{"0.3"});
    // The release's two values plus the one added: neither 6/1 nor the unflagged 5/4 may have come
    // along.
    EXPECT_EQ(Column(Db.ZetaValue, "ZetaValue").size(), 3);
    // The names of an added value come in every language it has, and under the release's group id.
    QStringList names = Column(Db.ZvName, "ZetaValueName", "(ZGroupId = 1) and (ZvalueID = 3)");
    names.sort();
    EXPECT_EQ(names, (QStringList{"Bend 30", "Bogen 30"}));
    // A user value that is left out must not leave its group name behind.
    EXPECT_EQ(Column(Db.ZgName, "ZetaGroupName", "ZetaGroupName = 'Nur deutsch'").size(), 0);
}

// The destination gets no ZETA.SAV here, so the log found there after a merge was put there by the
// merge.
class ResistanceMerge : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        SaveReleaseZeta(fSource);
        SaveInstalledZeta(fDestination);
        WriteFile(fSource + "ZETA.SAV", "zeta 12.0");
    }
    bool Merge(const QString& Destination, const QString& Source, QString& Message) {
        TDMResMerge merge;
        return merge.ResDatabaseMerger(Destination, Source, Message);
    }
};

TEST_F(ResistanceMerge, CarriesTheUserValuesByTheirEnglishNamesAndNamesTheOthers) {
    QFile::setPermissions(fSource + "ZETA.SAV", QFileDevice::ReadOwner);
    TDataModuleZeta* release = cdsZeta::DataModuleZeta();
    // The merge works in this shared module. The links are switched on beforehand to show that
    // they are on again afterwards, whatever the merge needed in between.
    release->SetUseMasterSources(true);
    QString message;
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    // 6/1 is group id and value id as in the installation. The merge still returns true, so a
    // message alone does not mean failure.
    EXPECT_EQ(message, "Der Benutzerwert 6/1 hat keinen englischen Namen und wurde nicht "
                       "uebernommen.");
    EXPECT_TRUE(release->UseMasterSources());
    EXPECT_EQ(release->ZvName->MasterSource(), release->ZgName);
    // The links are on at this point; the check still sees whole tables because Column drops the
    // link in its own clone.
    ExpectMergedZeta(*release);
    TDataModuleZeta saved;
    saved.SetUseMasterSources(false);
    QString path = fDestination;
    ASSERT_TRUE(saved.LoadResistanceDatabase(path, true, true));
    ExpectMergedZeta(saved);
    EXPECT_EQ(ReadFile(fDestination + "ZETA.SAV"), "zeta 12.0");
    EXPECT_FALSE(QFile::permissions(fSource + "ZETA.SAV") & QFileDevice::WriteOwner);
}

} // namespace

namespace {

TEST_F(SubstanceMerge, EmptyCasNumbersOfUserSubstancesAreNoConflict) {
    // Writes over the release that SetUp saved. The added record holds an empty CAS text, not a
    // null.
    SaveSubstances(fSource, [](TDataModuleCDSSubstance& Db) {
        FillReleaseSubstances(Db);
        AddSubstance(Db, {9, "F", 30.0, "", {{3, "Empty CAS"}}, "EC-rel"});
    });
    SaveSubstances(fDestination, [](TDataModuleCDSSubstance& Db) {
        // The only installed substance, also with an empty CAS text. If two empty numbers counted
        // as equal it would match substance 9; it must be added instead, as 9 + 1 = 10.
        AddSubstance(Db, {40, "U", 31.0, "", {{3, "Own empty CAS"}}, "EC-user"});
    });
    QString message;
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    EXPECT_EQ(IdOf(*CDSSubstances::CDSSubstance(), "EC-user"), 10);
}

} // namespace

// ---------------------------------------------------------------------------
// The database in use on the loopback PostgreSQL server

namespace {

// Null is tested first, so it never becomes an empty quoted text. Dates are quoted in ISO form and
// text has its quotes doubled, O'Brien becoming 'O''Brien'; other types are written without
// quotes.
QString Literal(TField* Field) {
    if (Field->IsNull()) return QStringLiteral("NULL");
    if (Field->DataType() == ftDate)
        return "'" + Field->Value().toDate().toString(Qt::ISODate) + "'";
    if (DB::IsTextType(Field->DataType())) return "'" + Field->AsString().replace("'", "''") + "'";
    return Field->Value().toString();
}

// A schema of this process, which the SQL mode reaches through its search path.
class SQLMerge : public MergeTest {
protected:
    void SetUp() override {
        MergeTest::SetUp();
        QString error;
        ASSERT_TRUE(SQLTestServer::Get(fServer, error)) << error.toStdString();
        // The process id in the name keeps test runs working side by side on one server out of
        // each other's tables.
        fSchema = QStringLiteral("merge%1").arg(QCoreApplication::applicationPid());
        // The settings have to be stored before they are read back and extended, because Read
        // takes what UseSettings left.
        SQLTestServer::UseSettings(fServer);
        TSQLSettings s = TSQLSettings::Read();
        s.ConnectOptions += QStringLiteral(";options=-csearch_path=") + fSchema;
        s.Write();
        // An open connection would keep the search path it was opened with, so both are closed and
        // the next use opens them with the new settings.
        CloseConnections();
        // A schema of the same name can remain from a run that was broken off and whose process id
        // has come round again. The raised message level keeps the notice of a DROP that finds
        // nothing out of the output.
        ASSERT_TRUE(
            SQLTestServer::Run(fServer,
                               {QStringLiteral("SET client_min_messages TO warning"),
                                QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(fSchema),
                                QStringLiteral("CREATE SCHEMA %1").arg(fSchema)},
                               error))
            << error.toStdString();
    }
    void TearDown() override {
        // Closed before the schema is dropped, since a connection still inside a transaction could
        // hold locks the DROP would have to wait for.
        CloseConnections();
        QString error;
        SQLTestServer::Run(
            fServer, {QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(fSchema)}, error);
    }
    static void CloseConnections() {
        dmSQLDB::DataModuleSQLPro()->ADOConnection1().Close();
        dmSQLDB::DataModuleSQLZeta()->ADOConnection1().Close();
    }
    // The server's copy of tables: layout, key of the first KeyFields fields, rows.
    void Publish(const std::vector<std::pair<TClientDataSet*, int>>& Tables) {
        QStringList sql;
        for (const auto& [t, keyFields] : Tables) {
            QStringList key;
            // Names are put in double quotes because PostgreSQL folds unquoted ones to lower case,
            // and field names such as CANo are mixed.
            for (int i = 0; i < keyFields; ++i)
                key << "\"" + t->FieldDefs()[i].Name + "\"";
            sql << SQLTestServer::CreateTable(fSchema, *t, key.join(", "));
            // The rows are walked on the table itself here, so its link and filter have to be off
            // or rows would be left out.
            ShowAll(t);
            for (t->First(); !t->Eof(); t->Next()) {
                QStringList values;
                for (int f = 0; f < t->FieldCount(); ++f)
                    values << Literal(t->Fields(f));
                // The INSERT names no columns, so the values must be in the order of the created
                // table. The three texts go into one arg call, which replaces in a single pass; a
                // percent sign and digit within the data is then not taken for a placeholder.
                sql << QStringLiteral("INSERT INTO %1.\"%2Tbl\" VALUES (%3)")
                           .arg(fSchema, t->Name(), values.join(", "));
            }
        }
        QString error;
        ASSERT_TRUE(SQLTestServer::Run(fServer, sql, error)) << error.toStdString();
    }
    // Sql carries %1 wherever the schema name belongs.
    std::vector<QVariantList> Rows(const QString& Sql) const {
        return SQLTestServer::Rows(fServer, Sql.arg(fSchema));
    }

    SQLTestServer::TAddress fServer;
    QString fSchema;
};

class SQLSubstanceMerge : public SQLMerge {
protected:
    void SetUp() override {
        SQLMerge::SetUp();
        CDSSubstances::Initialize();
        SaveSubstances(fSource, FillReleaseSubstances);
        WriteFile(fSource + "PRO.SAV", "release 12.0");
        // The release stays in files and only the database in use goes to the server. It is filled
        // here directly because SaveSubstances would write it to a folder.
        TDataModuleCDSSubstance installed;
        ShowAll(installed.PROName);
        Add(installed.FluvonLanguages, {2, "Deutsch"});
        Add(installed.FluvonLanguages, {3, "English"});
        FillInstalledSubstances(installed);
        // The number beside each table is how many of its leading fields form the key: two for
        // PROCPoints, curve and point number, and one for PROBase.
        Publish({{installed.PROBase, 1},
                 {installed.PROName, 1},
                 {installed.PROCross, 2},
                 {installed.PROCurve, 1},
                 {installed.PROCPoints, 2},
                 {installed.PROValueTab, 3},
                 {installed.FluvonLanguages, 1}});
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the substances first, then the connections and the
        // schema.
        CDSSubstances::Finalize();
        SQLMerge::TearDown();
    }
};

TEST_F(SQLSubstanceMerge, AnEmptyDestinationMergesIntoTheServerAndReturnsItsLog) {
    // With an empty destination, folder plus file name is just "PRO.SAV", which would land in the
    // current folder. Whether one was there before is noted, so that the last check finds only a
    // file the merge itself created.
    const QString cwdLog = QDir::current().filePath("PRO.SAV");
    const bool cwdHadLog = QFileInfo::exists(cwdLog);
    QString message;
    TDMProMerge merge;
    ASSERT_TRUE(merge.PRODatabaseMerger(QString(), fSource, message)) << message.toStdString();
    // There is no folder to put a log into, so the save log comes back in the message.
    EXPECT_TRUE(message.contains("Datenbank ueberschreiben")) << message.toStdString();
    ExpectMergedSubstances(*CDSSubstances::CDSSubstance());
    const auto added = Rows("SELECT \"SUBSTANCESID\", \"CANo\" FROM %1.\"PROBaseTbl\" WHERE "
                            "\"FORMULA\" = 'N-user'");
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0][0].toInt(), 9);
    EXPECT_EQ(added[0][1].toString(), "1-1-1");
    // The server must hold the same ten records as the module: eight of the release and two added,
    // with the old installed ids gone.
    EXPECT_EQ(Rows("SELECT count(*) FROM %1.\"PROBaseTbl\"")[0][0].toInt(), 10);
    EXPECT_EQ(
        Rows("SELECT \"TC\" FROM %1.\"PROBaseTbl\" WHERE \"SUBSTANCESID\" = 7")[0][0].toDouble(),
        514);
    EXPECT_EQ(QFileInfo::exists(cwdLog), cwdHadLog);
}

class SQLResistanceMerge : public SQLMerge {
protected:
    void SetUp() override {
        SQLMerge::SetUp();
        SaveReleaseZeta(fSource);
        WriteFile(fSource + "ZETA.SAV", "zeta 12.0");
        // The installed values are first saved to a folder of their own and loaded again, which
        // reuses SaveInstalledZeta. fDestination stays empty, so the merge can get them from the
        // server alone.
        const QString staging = Folder("staging");
        SaveInstalledZeta(staging);
        TDataModuleZeta installed;
        installed.SetUseMasterSources(false);
        QString path = staging;
        ASSERT_TRUE(installed.LoadResistanceDatabase(path, true, true));
        Publish({{installed.ZetaValue, 2},
                 {installed.ZgName, 1},
                 {installed.ZvName, 1},
                 {installed.FluvonLanguages, 1}});
    }
};

TEST_F(SQLResistanceMerge, AnEmptyDestinationMergesIntoTheServerAndReturnsItsLog) {
    QString message;
    TDMResMerge merge;
    ASSERT_TRUE(merge.ResDatabaseMerger(QString(), fSource, message)) << message.toStdString();
    EXPECT_TRUE(message.contains("Datenbank ueberschreiben")) << message.toStdString();
    // The note on the value left out stands at the end, after the save log.
    EXPECT_TRUE(message.endsWith("Der Benutzerwert 6/1 hat keinen englischen Namen und wurde "
                                 "nicht uebernommen."))
        << message.toStdString();
    ExpectMergedZeta(*cdsZeta::DataModuleZeta());
    const auto values = Rows("SELECT \"ZGroupId\", \"ZvalueID\", \"ZetaValue\" FROM "
                             "%1.\"ZetaValueTbl\" ORDER BY 1, 2");
    // Just three rows, all of group 1 and sorted by value id, so index 1 is 1/2 and index 2 is
    // 1/3. The old groups 5 and 6 are no longer on the server.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[1][2].toDouble(), 0.75);
    EXPECT_EQ(values[2][2].toDouble(), 0.3);
    EXPECT_EQ(
        Rows("SELECT count(*) FROM %1.\"ZvNameTbl\" WHERE \"ZetaValueName\" = 'Bogen 30'")[0][0]
            .toInt(),
        1);
}

TEST_F(SQLResistanceMerge, AServerOutOfReachIsALoadFailure) {
    SQLTestServer::TAddress nowhere;
    nowhere.Port = 1;
    nowhere.User = QStringLiteral("nobody");
    SQLTestServer::UseSettings(nowhere);
    // Without this, a connection still open to the real server would be used and the merge could
    // succeed. TearDown is not affected, as it drops the schema through fServer.
    CloseConnections();
    QString message;
    TDMResMerge merge;
    EXPECT_FALSE(merge.ResDatabaseMerger(QString(), fSource, message));
    // The path is empty for the server, hence the blank directly before the full stop.
    EXPECT_EQ(message, "Fehler beim Laden des Zielpfades .");
}

} // namespace

namespace {

// The server refuses the merged values: nothing changes there, the result
// says so, and the release keeps its links and name filters.
TEST_F(SQLResistanceMerge, ARefusedWriteChangesNothingAndTheReleaseKeepsItsViews) {
    QString error;
    // The constraint refuses only the new value 1/3. The rows already there, groups 5 and 6,
    // satisfy it, so adding it succeeds. Since 1/1 and 1/2 would be accepted, an unchanged table
    // proves that the write is undone as a whole.
    ASSERT_TRUE(SQLTestServer::Run(
        fServer,
        {QStringLiteral("ALTER TABLE %1.\"ZetaValueTbl\" ADD CONSTRAINT nonew CHECK (NOT "
                        "(\"ZGroupId\" = 1 AND \"ZvalueID\" = 3))")
             .arg(fSchema)},
        error))
        << error.toStdString();
    const auto before = Rows("SELECT * FROM %1.\"ZetaValueTbl\" ORDER BY 1, 2");
    TDataModuleZeta* release = cdsZeta::DataModuleZeta();
    release->SetUseMasterSources(true);
    // The program's name filter, which loading leaves alone.
    const QString groupFilter = QStringLiteral("LanguageId = 3");
    release->ZgName->SetFilter(groupFilter);
    release->ZgName->SetFiltered(true);
    // For this table no filter is set by the test; whatever it has now is noted and must be there
    // again after the failure.
    const QString typeFilter = release->ZvName->Filter();
    const bool typesFiltered = release->ZvName->Filtered();

    QString message;
    TDMResMerge merge;
    EXPECT_FALSE(merge.ResDatabaseMerger(QString(), fSource, message));
    // The load from the server has worked, so the message has to speak of saving and not of
    // loading.
    EXPECT_EQ(message, "Fehler beim Speichern des Zielpfades .");
    EXPECT_EQ(Rows("SELECT * FROM %1.\"ZetaValueTbl\" ORDER BY 1, 2"), before);
    EXPECT_TRUE(release->UseMasterSources());
    EXPECT_EQ(release->ZvName->MasterSource(), release->ZgName);
    EXPECT_EQ(release->ZetaValue->MasterSource(), release->ZvName);
    EXPECT_EQ(release->ZgName->Filter(), groupFilter);
    EXPECT_TRUE(release->ZgName->Filtered());
    EXPECT_EQ(release->ZvName->Filter(), typeFilter);
    EXPECT_EQ(release->ZvName->Filtered(), typesFiltered);
    // The module is shared with later tests, so the filter is taken out again. The checks above do
    // not end the test when they fail, so these lines are reached even then.
    release->ZgName->SetFiltered(false);
    release->ZgName->SetFilter(QString());
}

} // namespace

namespace {

// While another editor holds the database in use to write it, the merge
// refuses instead of saving under it; afterwards it takes the lock itself.
TEST_F(ResistanceMerge, ADatabaseInUseLockedByAnEditorIsNotMerged) {
    // Lock files are not part of the snapshot, so the editor's lock does not count as a change.
    const auto before = Snapshot(fDestination);
    QString message;
    {
        TDataModuleZeta editor;
        QString path = fDestination;
        bool readOnly = true;
        ASSERT_TRUE(editor.LoadResistanceDatabase(path, readOnly, true, true, true));
        // Confirms that the editor really has write access; with a read-only load the refusal
        // below would prove nothing.
        ASSERT_FALSE(readOnly);
        EXPECT_FALSE(Merge(fDestination, fSource, message));
        EXPECT_EQ(message, "Fehler beim Laden des Zielpfades " + fDestination + ".");
        EXPECT_EQ(Snapshot(fDestination), before);
        // Given back before the second merge, which must now succeed with the same folders.
        editor.Unlock();
    }
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    // The merge gave its lock back.
    TDataModuleZeta next;
    QString path = fDestination;
    bool readOnly = true;
    ASSERT_TRUE(next.LoadResistanceDatabase(path, readOnly, true, true, true));
    EXPECT_FALSE(readOnly);
    next.Unlock();
}

} // namespace

namespace {

// The program's progress window, failing when the merge shows it.
class TFailingProgress : public TFormCustomProgress {
public:
    // Throws only when the window is to be shown; hiding works, so cleaning up after the exception
    // is not disturbed.
    void setVisible(bool Visible) override {
        if (Visible) throw Exception(QStringLiteral("Fenster fehlt"));
        TFormCustomProgress::setVisible(Visible);
    }
};

// The state of the progress window when it was shown, and when it closed.
class TWatchedProgress : public TFormCustomProgress {
public:
    // The state is noted before the base class is called, because isVisible then still tells the
    // old state. Showing a visible window or hiding a hidden one records nothing.
    void setVisible(bool Visible) override {
        if (Visible && !isVisible()) {
            CancelShown = ShowCancelButton();
            Shown = Caption();
        } else if (!Visible && isVisible()) {
            AtClose = Progress();
        }
        TFormCustomProgress::setVisible(Visible);
    }
    // The start values are ones the test does not accept, so a window that is never shown or never
    // closed fails it.
    bool CancelShown = true;
    QString Shown;
    Extended AtClose = -1;
};

class ProgressWindow {
public:
    // Takes ownership of Form and makes it the program's progress window for as long as this
    // object lives.
    explicit ProgressWindow(TFormCustomProgress* Form) : fForm(Form) {
        fCustomProgress::FormProgress = Form;
    }
    // The body of the destructor runs before fForm is destroyed, so the global pointer is cleared
    // while the window still exists.
    ~ProgressWindow() { fCustomProgress::FormProgress = nullptr; }
    TFormCustomProgress* operator->() const { return fForm.get(); }

private:
    std::unique_ptr<TFormCustomProgress> fForm;
};

TEST_F(MaterialMerge, AnExceptionWhileImportingNamesItsMessageAndSavesNothing) {
    const ProgressWindow progress(new TFailingProgress);
    // The exception comes after both databases are loaded and before the save, so the folder has
    // to be exactly as it was.
    const auto before = Snapshot(fDestination);
    QString message;
    EXPECT_FALSE(Merge(fDestination, fSource, message));
    EXPECT_EQ(message, "Fehler beim Importieren der benutzerdefinierten Daten.: Fenster fehlt");
    EXPECT_EQ(Snapshot(fDestination), before);
}

TEST_F(MaterialMerge, TheProgressWindowShowsWithoutCancelButtonAndCloses) {
    // The plain pointer is kept for reading the notes; it stays valid to the end of the test
    // because progress owns the window.
    auto* window = new TWatchedProgress;
    const ProgressWindow progress(window);
    QString message;
    ASSERT_TRUE(Merge(fDestination, fSource, message)) << message.toStdString();
    EXPECT_FALSE(window->CancelShown);
    EXPECT_EQ(window->Shown, "Materialdatenbank synchronisieren");
    // Before the last of the user records.
    EXPECT_DOUBLE_EQ(double(window->AtClose), 1.0);
    EXPECT_FALSE(window->isVisible());
}

} // namespace

} // namespace DatabaseMergeTest
