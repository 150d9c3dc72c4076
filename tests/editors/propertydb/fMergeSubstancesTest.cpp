// Merging an exchange database into the open substance database: which
// records are the same substance, what the user is asked, how gaps, curves,
// value tables and names travel both ways, and which record wins.
#include "tests/editors/propertydb/PropertyDbEditorFixture.h"

#include "core/database/FQDMInterface.h"

#include <QAction>
#include <QDateTime>

#include <cmath>
#include <optional>

namespace {

using PropertyDbTest::Add;

// A test fills the exchange database of the open window with AddMerge, runs the merge and then
// compares both sides. The reading helpers take the database or table as an argument because
// values, curves and names travel in both directions.
class MergeSubstancesTest : public PropertyDbEditorTest {
protected:
    void TearDown() override {
        // The hook is set for the whole class and not for one window, so it would outlive the test
        // that installed it and answer the file dialogs of later tests.
        FQDMInterface::SetDBFileDialogHook(nullptr);
        PropertyDbEditorTest::TearDown();
    }
    // A stored exchange database: a user and a maker substance, both new.
    QString StoreExchange() {
        const QString folder = fDir.path() + QStringLiteral("/import/");
        EXPECT_TRUE(QDir().mkpath(folder));
        TDataModuleCDSSubstance db;
        Add(db.FluvonLanguages, {{"LANGUAGEID", 3}, {"LANGUAGETEXT", "English"}});
        // The COLLECTOR flag is what tells the two records apart for the merge: "U" is the user
        // substance and "F" the maker one. Both have only an English name, which the check on the
        // German names of new substances relies on.
        Add(db.PROBase, {{"SUBSTANCESID", 1}, {"COLLECTOR", "U"}, {"M", 44.1}});
        Add(db.PROBase, {{"SUBSTANCESID", 2}, {"COLLECTOR", "F"}, {"M", 58.1}});
        Add(db.PROName, {{"SubstanceNameId", 1}, {"SubstancesId", 1}, {"LanguageId", 3},
                         {"SubstanceName", "Propane"}});
        Add(db.PROName, {{"SubstanceNameId", 2}, {"SubstancesId", 2}, {"LanguageId", 3},
                         {"SubstanceName", "Butane"}});
        QString path = folder;
        EXPECT_TRUE(db.SaveDatabase(path, true, false, false));
        return folder;
    }
    // Changes the stored open database before the window opens it.
    void EditStored(const std::function<void(TDataModuleCDSSubstance&)>& Change) {
        // The stored files are loaded, changed and written back to the same folder. A window reads
        // them when it opens, so a test has to drop its window first and call Open() afterwards to
        // see the change.
        TDataModuleCDSSubstance db;
        QString path = Folder;
        bool readOnly = false;
        ASSERT_TRUE(db.LoadDatabase(path, readOnly, true, false, false, false));
        Change(db);
        // The path is set anew so that the save goes to Folder whatever the load left in the
        // variable.
        path = Folder;
        ASSERT_TRUE(db.SaveDatabase(path, true, false, false));
    }
    static void SetBase(TDataModuleCDSSubstance& Db, int Id, const char* Field, const QVariant& Value) {
        // With the filter off, Locate can reach every record, not just those the current filter
        // lets through.
        Db.PROBase->SetFiltered(false);
        ASSERT_TRUE(Db.PROBase->Locate(QStringLiteral("SUBSTANCESID"), Id));
        Db.PROBase->Edit();
        Db.PROBase->FieldByName(QLatin1String(Field))->SetValue(Value);
        Db.PROBase->Post();
    }
    // Looked up through Form on each call, so it follows the window of the current case when a
    // test opens several in a loop.
    TDataModuleCDSSubstance& M() { return *Form->MergeDatabase(); }
    // A record of the exchange database with its names (language, name).
    void AddMerge(int Id, std::initializer_list<std::pair<const char*, QVariant>> Fields,
                  std::initializer_list<std::pair<int, const char*>> Names) {
        // Fields that are not passed are left unset. The tests use them as the gaps that the merge
        // should fill from the open database.
        M().PROBase->Append();
        M().PROBase->FieldByName(QStringLiteral("SUBSTANCESID"))->SetValue(Id);
        for (const auto& [field, value] : Fields)
            M().PROBase->FieldByName(QLatin1String(field))->SetValue(value);
        M().PROBase->Post();
        for (const auto& [language, name] : Names)
            Add(M().PROName, {{"SubstanceNameId", ++fMergeNameId},
                              {"SubstancesId", Id},
                              {"LanguageId", language},
                              {"SubstanceName", QString::fromUtf8(name)}});
    }
    // Reads through a cursor of its own, so the current record of the table under test does not
    // move. A missing substance gives an invalid QVariant, which is to be told apart from an
    // existing record with an empty field.
    static QVariant MergeBase(TDataModuleCDSSubstance& Db, int Id, const char* Field) {
        TClientDataSet all;
        all.CloneCursor(Db.PROBase, true);
        all.SetFiltered(false);
        return all.Locate(QStringLiteral("SUBSTANCESID"), Id)
                   ? all.FieldByName(QLatin1String(Field))->Value()
                   : QVariant();
    }
    // The curve ids of a substance's cross records by property.
    static std::optional<int> CurveOf(TClientDataSet* Cross, int Id, int Property) {
        // Scans all cross records and returns the first one that fits both the substance and the
        // property. No match gives nullopt, so a missing curve cannot be mistaken for a curve id.
        TClientDataSet all;
        all.CloneCursor(Cross, true);
        all.SetFiltered(false);
        for (all.First(); !all.Eof(); all.Next())
            if (all.FieldByName(QStringLiteral("SubstancesId"))->AsInteger() == Id &&
                all.FieldByName(QStringLiteral("PropertyId"))->AsInteger() == Property)
                return all.FieldByName(QStringLiteral("CurveId"))->AsInteger();
        return std::nullopt;
    }
    // The tests recognise a curve by its k0, since a curve id means something only within its own
    // database.
    static double K0(TClientDataSet* Curves, int CurveId) {
        TClientDataSet all;
        all.CloneCursor(Curves, true);
        all.SetFiltered(false);
        EXPECT_TRUE(all.Locate(QStringLiteral("CurveId"), CurveId));
        return all.FieldByName(QStringLiteral("k0"))->AsFloat();
    }
    int MessagesContaining(const QString& Text) const {
        int n = 0;
        // contains() adds 0 or 1, so this counts messages and not how often the text occurs in
        // them.
        for (const QString& m : Messages) n += m.contains(Text);
        return n;
    }
    // Raised before use, so the first name gets id 101. It keeps counting over all records and
    // cases of one test, which keeps the name ids distinct.
    int fMergeNameId = 100;
};

// The names differ, so only the equal CANo can join the two records, and it does so without a
// question. The record count stays at 7 and the new name is added beside the old one.
TEST_F(MergeSubstancesTest, SameCasNumberJoinsAndGapsAreFilledBothWaysWithoutOverwriting) {
    auto& f = Open();
    // Anilin under a name the open database does not know.
    AddMerge(1, {{"CANo", "62-53-3"}, {"COLLECTOR", "F"}, {"M", 78.11}, {"PC", 50.0},
                 {"OMEGA", 0.38}},
             {{3, "Phenylamine"}});
    Messages.clear();
    ASSERT_TRUE(f.MergeDatabases(false));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    EXPECT_EQ(Rows(DB()->PROBase), 7);
    EXPECT_TRUE(Names(1, 3).contains(QStringLiteral("Phenylamine")));
    EXPECT_TRUE(Names(1, 3).contains(QStringLiteral("Aniline")));
    // Filled fields stay; empty ones take the other side's value.
    EXPECT_DOUBLE_EQ(Base(1, "PC").toDouble(), 48.98);
    // OMEGA is empty in the open record and filled in the exchange record, so 0.38 comes in. PC is
    // filled on both sides, so each side keeps its own value, 48.98 here and 50.0 there.
    EXPECT_DOUBLE_EQ(Base(1, "OMEGA").toDouble(), 0.38);
    EXPECT_DOUBLE_EQ(MergeBase(M(), 1, "PC").toDouble(), 50.0);
    EXPECT_EQ(MergeBase(M(), 1, "FORMULA").toString(), QStringLiteral("C6H7N"));
    EXPECT_DOUBLE_EQ(MergeBase(M(), 1, "TC").toDouble(), 288.9);
}

// Both limits belong to the allowed range. When the masses differ too much, the record is neither
// merged nor added as a new substance, and only maker mode reports it.
TEST_F(MergeSubstancesTest, ANameMatchMergesOnlyWithinHalfAPercentOfMolarMass) {
    struct Case {
        double Ratio; // open M / merge M
        bool Maker;
        bool Merged;
        int Messages;
    };
    // The open mass is 92.14. A ratio of 0.995 makes the exchange mass about 92.60, which still
    // merges; 0.9949 makes it about 92.61, which does not.
    const Case cases[] = {{0.995, true, true, 0},   {1.005, true, true, 0},
                          {1.0, false, true, 0},    {0.9949, true, false, 1},
                          {1.0051, true, false, 1}, {1.0051, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ratio " << c.Ratio << " maker " << c.Maker);
        auto& f = Open();
        f.SetParKelvo(c.Maker);
        // "XYLENE" also checks that names match regardless of case. The second name and TC are
        // missing in the open record, so their arrival shows whether the merge took place.
        AddMerge(1, {{"COLLECTOR", "U"}, {"M", 92.14 / c.Ratio}, {"TC", 591.7}},
                 {{3, "XYLENE"}, {2, "Methylbenzol"}});
        Messages.clear();
        ASSERT_TRUE(f.MergeDatabases(false));
        // The count is 7 in the refused cases as well, because a record with a known name but
        // another mass is left out.
        EXPECT_EQ(Rows(DB()->PROBase), 7);
        EXPECT_EQ(MessagesContaining(QStringLiteral("Unterschiedliche Molmassen:")), c.Messages);
        EXPECT_EQ(Names(2, 2).contains(QStringLiteral("Methylbenzol")), c.Merged);
        EXPECT_EQ(Base(2, "TC").isValid() && !Base(2, "TC").isNull(), c.Merged);
        EXPECT_DOUBLE_EQ(Base(2, "M").toDouble(), 92.14);
    }
}

// Name and molar mass agree, yet two different CAS numbers outweigh them. Unlike a mass mismatch,
// this adds the record under the next id, 8, and both substances then carry the name Xylene.
TEST_F(MergeSubstancesTest, ANameMatchWithAnotherCasNumberBecomesANewSubstance) {
    auto& f = Open();
    AddMerge(1, {{"COLLECTOR", "U"}, {"CANo", "1330-20-7"}, {"M", 92.14}}, {{3, "Xylene"}});
    ASSERT_TRUE(f.MergeDatabases(false));
    EXPECT_EQ(Rows(DB()->PROBase), 8);
    EXPECT_EQ(Base(8, "CANo").toString(), QStringLiteral("1330-20-7"));
    EXPECT_EQ(Names(8, 3), QStringList{QStringLiteral("Xylene")});
    EXPECT_EQ(Base(2, "CANo").toString(), QStringLiteral("108-88-3"));
}

TEST_F(MergeSubstancesTest, ASingleSimilarSubstanceIsAskedAbout) {
    struct Case {
        TModalResult Answer;
        int Substances;
        bool Joined;
    };
    // Yes joins the record to Anilin, so its name arrives and the count stays at 7. No adds it as
    // substance 8. Cancel leaves out this record, but the merge still ends with true.
    for (const Case& c : {Case{mrYes, 7, true}, Case{mrNo, 8, false}, Case{mrCancel, 7, false}}) {
        SCOPED_TRACE(int(c.Answer));
        auto& f = Open();
        // Anilin: M 78.11, TC 288.9; the window is open on both sides.
        AddMerge(1, {{"COLLECTOR", "U"}, {"M", 78.11 * 1.0009}, {"TC", 288.9 + 0.49}},
                 {{3, "Benzenamine"}});
        Messages.clear();
        Answers = {c.Answer};
        ASSERT_TRUE(f.MergeDatabases(false));
        // This has to stop the test on failure, since the lines below read Messages[0].
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("Die Stoffdaten der beiden Stoffe sind aehnlich:")));
        EXPECT_TRUE(Messages[0].contains(QStringLiteral("Benzenamine")));
        EXPECT_TRUE(Messages[0].contains(QStringLiteral("Aniline")));
        EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("Handelt es sich um den gleichen Stoff?")));
        EXPECT_EQ(Rows(DB()->PROBase), c.Substances);
        EXPECT_EQ(Names(1, 3).contains(QStringLiteral("Benzenamine")), c.Joined);
    }
}

// A question is asked only when there is exactly one candidate and the merge is not automatic. In
// each of these cases the record silently becomes substance 8, and Anilin does not get its name.
TEST_F(MergeSubstancesTest, NoOrSeveralSimilarSubstancesOrTheAutomaticMergeAskNothing) {
    struct Case {
        double M, TC;
        bool SecondCandidate;
        bool Automatic;
    };
    const Case cases[] = {
        {78.11 * 1.0011, 288.9, false, false}, // molar mass just outside
        {78.11, 288.9 + 0.51, false, false},   // critical temperature just outside
        {78.11, 288.9, true, false},           // two candidates
        {78.11, 288.9, false, true},           // one candidate, but automatic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.M << " " << c.TC << " " << c.SecondCandidate);
        // The window has to be gone before the stored database is edited, because only the next
        // Open() reads the changed files.
        Form.reset();
        if (c.SecondCandidate)
            EditStored([](TDataModuleCDSSubstance& db) {
                // Substance 3 is moved next to Anilin: 78.115 against 78.11 and 289.0 against
                // 288.9 are both within the limits, so the exchange record now resembles two
                // substances.
                SetBase(db, 3, "M", 78.115);
                SetBase(db, 3, "TC", 289.0);
            });
        auto& f = Open();
        AddMerge(1, {{"COLLECTOR", "U"}, {"M", c.M}, {"TC", c.TC}}, {{3, "Benzenamine"}});
        Messages.clear();
        ASSERT_TRUE(f.MergeDatabases(c.Automatic));
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
        EXPECT_EQ(Rows(DB()->PROBase), 8);
        EXPECT_EQ(Names(8, 3), QStringList{QStringLiteral("Benzenamine")});
        EXPECT_FALSE(Names(1, 3).contains(QStringLiteral("Benzenamine")));
    }
}

// Each k0 value tells where a curve comes from: 7.0 and 3.0 are entered in the exchange database,
// 1.1 and 900.0 belong to the open one. A property present on both sides must keep its own curve;
// one that is missing is copied together with its points.
TEST_F(MergeSubstancesTest, CurvesAndValueTablesAreExchangedKeepingWhatEachSideHas) {
    auto& f = Open();
    AddMerge(1, {{"CANo", "62-53-3"}, {"COLLECTOR", "F"}}, {{3, "Aniline"}});
    // The exchange copy has its own isentropic exponent (property 9) and a
    // curve of property 3 the open database lacks.
    Add(M().PROCross, {{"PropertyId", 9}, {"SubstancesId", 1}, {"CurveId", 1}});
    Add(M().PROCross, {{"PropertyId", 3}, {"SubstancesId", 1}, {"CurveId", 2}});
    Add(M().PROCurve, {{"CurveId", 1}, {"FunctionTypeId", 1}, {"k0", 7.0}});
    Add(M().PROCurve, {{"CurveId", 2}, {"FunctionTypeId", 1}, {"k0", 3.0}});
    Add(M().PROCPoints, {{"CURVEID", 2}, {"MEASUREPOINTID", 1}, {"X", 1.0}, {"Y", 3.0}});
    Add(M().PROValueTab, {{"SubstancesID", 1}, {"PropType", 2}, {"SolValueTab", 1}, {"c", 0.5}});
    ASSERT_TRUE(f.MergeDatabases(false));
    // Open side: its own property 9 stays, property 3 comes in with its point.
    ASSERT_TRUE(CurveOf(DB()->PROCross, 1, 9));
    // A value of 7.0 here would mean that the exchange curve had overwritten the open one.
    EXPECT_DOUBLE_EQ(K0(DB()->PROCurve, *CurveOf(DB()->PROCross, 1, 9)), 1.1);
    ASSERT_TRUE(CurveOf(DB()->PROCross, 1, 3));
    EXPECT_DOUBLE_EQ(K0(DB()->PROCurve, *CurveOf(DB()->PROCross, 1, 3)), 3.0);
    // The points are counted under the curve id of the open database, since the copied curve need
    // not keep the id 2 it has in the exchange database.
    EXPECT_EQ(Rows(DB()->PROCPoints, QStringLiteral("CURVEID"), *CurveOf(DB()->PROCross, 1, 3)), 1);
    EXPECT_EQ(Rows(DB()->PROValueTab, QStringLiteral("PropType"), 2), 1);
    // Exchange side: its property 9 stays, the open density curve comes over.
    EXPECT_DOUBLE_EQ(K0(M().PROCurve, *CurveOf(M().PROCross, 1, 9)), 7.0);
    ASSERT_TRUE(CurveOf(M().PROCross, 1, 1));
    EXPECT_DOUBLE_EQ(K0(M().PROCurve, *CurveOf(M().PROCross, 1, 1)), 900.0);
    EXPECT_EQ(Rows(M().PROCPoints, QStringLiteral("CURVEID"), *CurveOf(M().PROCross, 1, 1)), 2);
    // Water still shares the open density curve.
    EXPECT_EQ(CurveOf(DB()->PROCross, 7, 1), CurveOf(DB()->PROCross, 1, 1));
}

// The flag is compared first and the date counts only between records with the same flag. The
// equal CANo joins the pair in every case, so the cases differ only in which record wins.
TEST_F(MergeSubstancesTest, MakerRecordsAndLaterChangesReplaceKeepingTheOpenAliases) {
    const QDateTime early(QDate(2025, 3, 1), QTime(0, 0));
    const QDateTime late(QDate(2026, 3, 1), QTime(0, 0));
    struct Case {
        const char* OpenCollector;
        QDateTime OpenModified;
        const char* MergeCollector;
        QDateTime MergeModified;
        bool Replaced;
    };
    // The dates oppose the flags in the first two cases: an early maker record beats a late user
    // record, and a late user record does not beat an early maker one.
    const Case cases[] = {
        {"U", late, "F", early, true},   // a maker record replaces a user record
        {"F", early, "U", late, false},  // a user record never a maker one
        {"U", early, "U", late, true},   // the later change wins
        {"U", late, "U", early, false},
        {"F", early, "F", late, true},
        {"U", late, "U", late, false},   // equal dates keep the open record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.OpenCollector << " " << c.MergeCollector << " "
                                        << c.OpenModified.toString().toStdString());
        Form.reset();
        EditStored([&](TDataModuleCDSSubstance& db) {
            SetBase(db, 2, "COLLECTOR", QString::fromLatin1(c.OpenCollector));
            SetBase(db, 2, "Modified", c.OpenModified);
        });
        auto& f = Open();
        // The FORMULA of the exchange record differs from the open one and so shows the winner.
        // The German name Xylol is left out here, so it can survive only if a replacement keeps
        // the names of the open record.
        AddMerge(1, {{"CANo", "108-88-3"}, {"COLLECTOR", c.MergeCollector},
                     {"Modified", c.MergeModified}, {"FORMULA", "C6H4(CH3)2"}},
                 {{3, "Xylene"}, {3, "Dimethylbenzene"}});
        ASSERT_TRUE(f.MergeDatabases(false));
        EXPECT_EQ(Rows(DB()->PROBase), 7);
        EXPECT_EQ(Base(2, "FORMULA").toString(),
                  c.Replaced ? QStringLiteral("C6H4(CH3)2") : QStringLiteral("C7H8"));
        EXPECT_EQ(Base(2, "COLLECTOR").toString(),
                  QString::fromLatin1(c.Replaced ? c.MergeCollector : c.OpenCollector));
        // Both ways every name survives, the open-only alias included.
        EXPECT_EQ(Names(2, 2), QStringList{QStringLiteral("Xylol")});
        // The names are sorted because their order may depend on which record won. Xylene is known
        // to both sides and must still appear only once.
        QStringList english = Names(2, 3);
        english.sort();
        EXPECT_EQ(english, (QStringList{QStringLiteral("Dimethylbenzene"), QStringLiteral("Xylene")}));
    }
}

TEST_F(MergeSubstancesTest, TheAutomaticMergeTakesOnlyUserRecords) {
    auto& f = Open();
    AddMerge(1, {{"COLLECTOR", "F"}, {"M", 30.0}}, {{3, "Maker Gas"}});
    AddMerge(2, {{"COLLECTOR", "U"}, {"M", 31.0}}, {{3, "User Gas"}});
    // A user record without a name or values is not taken either, so of the three records only
    // User Gas raises the count from 7 to 8.
    AddMerge(3, {{"COLLECTOR", "U"}}, {});
    Messages.clear();
    ASSERT_TRUE(f.MergeDatabases(true));
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Rows(DB()->PROBase), 8);
    EXPECT_EQ(Names(8, 3), QStringList{QStringLiteral("User Gas")});
    // The name is searched in the whole table, so the maker record cannot have slipped in under
    // some other id.
    EXPECT_EQ(Rows(DB()->PROName, QStringLiteral("SubstanceName"), QStringLiteral("Maker Gas")), 0);
}

TEST_F(MergeSubstancesTest, SynchronisingLoadsAChosenFolderAndMergesIt) {
    auto& f = Open();
    EXPECT_FALSE(f.ActionMerge->isEnabled());
    const QString folder = StoreExchange();
    // The hook plays the user who picks the stored file and confirms. It holds its own copy of the
    // folder, so it does not depend on the local variable.
    FQDMInterface::SetDBFileDialogHook([folder](TDBFileDialog& Dialog) {
        Dialog.FileName = folder + QStringLiteral("PROBase.CDS");
        return true;
    });
    ASSERT_TRUE(f.SynchronizeWith(false));
    EXPECT_EQ(QDir::cleanPath(f.MergePath()), QDir::cleanPath(folder));
    EXPECT_TRUE(f.ActionMerge->isEnabled());
    // Both stored records are new, so 7 becomes 9. The maker substance Butane comes in as well,
    // because this is not the automatic merge.
    EXPECT_EQ(Rows(DB()->PROBase), 9);
    EXPECT_EQ(Names(8, 3), QStringList{QStringLiteral("Propane")});
    EXPECT_EQ(Names(9, 3), QStringList{QStringLiteral("Butane")});
    // The open database has German as well: the new substances get their
    // English names there.
    EXPECT_EQ(Names(8, 2), QStringList{QStringLiteral("Propane")});
}

// The folder is given directly, so no dialog hook is needed. Load, merge and save run in one call,
// without a message and without showing the window.
TEST_F(MergeSubstancesTest, MergeModeSavesTheUserRecordsIntoTheImportFolder) {
    auto& f = Open();
    const QString folder = StoreExchange();
    Messages.clear();
    EXPECT_TRUE(f.SetImportDatabase(folder));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    EXPECT_FALSE(f.isVisible());
    // The result is read back from the folder into a separate database, so the check covers what
    // was written and not what the window holds in memory.
    TDataModuleCDSSubstance saved;
    QString path = folder;
    bool readOnly = false;
    ASSERT_TRUE(saved.LoadDatabase(path, readOnly, true, false, false, true));
    TClientDataSet names;
    names.CloneCursor(saved.PROName, true);
    names.SetFiltered(false);
    QStringList all;
    for (names.First(); !names.Eof(); names.Next())
        all << names.FieldByName(QStringLiteral("SubstanceName"))->AsString();
    // Propane comes from the import and Xylol from the open database, so the saved file holds user
    // records of both sides. Butane is a maker record and must not be in it.
    EXPECT_TRUE(all.contains(QStringLiteral("Propane")));
    EXPECT_TRUE(all.contains(QStringLiteral("Xylol")));
    EXPECT_FALSE(all.contains(QStringLiteral("Butane")));
}

// A failed load has to end the run before merging and saving: no file appears in the missing
// folder and the open database keeps its 7 substances.
TEST_F(MergeSubstancesTest, MergeModeWithAnImportThatDoesNotLoadSavesNothing) {
    auto& f = Open();
    const QString folder = fDir.path() + QStringLiteral("/missing/");
    EXPECT_FALSE(f.SetImportDatabase(folder));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("PROBase.CDS")));
    EXPECT_EQ(Rows(DB()->PROBase), 7);
    EXPECT_TRUE(f.SetImportDatabase(QString()));
}

} // namespace
