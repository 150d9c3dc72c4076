// The material database editor window on a small database: the ASME groups,
// status and row colours, delete with its one undo level, open, save and
// save as, maker mode with the flag commands, the exchange database and the
// merge of its materials, also unattended.
#include "editors/MaterialDbEditor/fMaterialDbEditor.h"
#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/settings/RegistryStore.h"
#include "base/text/StrFuncFiles.h"
#include "core/database/CDS.h"
#include "core/database/DMMatDB.h"
#include "core/database/FQDMInterface.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/windows/UMainOptions.h"
#include "shared/dialogs/FMaterial.h"
#include "tests/shared/ArtefactFile.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <grp.h>
#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace fMaterialDbEditorTest {

namespace {

// Flag tells who owns the record: "F" is a maker record, "U" a user record. The row colours and
// the merge rules depend on it, and Modified decides between two records of the same kind.
struct TMaterial {
    int MatNo;
    QString Din;
    QString Flag;
    TDateTime Modified;
    // Name, language.
    std::vector<std::pair<QString, int>> Names;
};

// Spreads one material over three tables that are tied together by MatNo. The group and the ASME
// id are the same for every test material.
void AddMaterial(TDataModuleMatDB& Db, const TMaterial& M) {
    Db.Material->Append();
    Db.Material->FieldByName("MatNo")->SetAsInteger(M.MatNo);
    Db.Material->FieldByName("DINNo")->SetAsString(M.Din);
    Db.Material->FieldByName("Flag")->SetAsString(M.Flag);
    Db.Material->FieldByName("Modified")->SetAsDateTime(M.Modified);
    Db.Material->FieldByName("GroupNo")->SetAsInteger(1);
    // 45 is the id of group "1.6", the text the grid is expected to show in its fourth column.
    Db.Material->FieldByName("ASMEB165ID")->SetAsInteger(45);
    Db.Material->Post();
    // Names are numbered from 1 within their material, in the order given.
    int no = 0;
    for (const auto& [name, language] : M.Names) {
        Db.MatName->Append();
        Db.MatName->FieldByName("MatNo")->SetAsInteger(M.MatNo);
        Db.MatName->FieldByName("MatNameNo")->SetAsInteger(++no);
        Db.MatName->FieldByName("LanguageNo")->SetAsInteger(language);
        Db.MatName->FieldByName("Name")->SetAsString(name);
        Db.MatName->Post();
    }
    // One property row without values is enough to see by the record count whether the rows of a
    // material are deleted, brought back and transferred along with it.
    Db.MatValueTab->Append();
    Db.MatValueTab->FieldByName("MatNo")->SetAsInteger(M.MatNo);
    Db.MatValueTab->FieldByName("PropType")->SetAsInteger(12);
    Db.MatValueTab->FieldByName("MatValueTab")->SetAsInteger(1);
    Db.MatValueTab->Post();
}

// The data module is shared by all tests, so its tables are cleared, not rebuilt. A pending edit
// is cancelled and the filter taken off first, so that the next database starts in browse state
// with nothing hidden.
void Empty(TDataModuleMatDB& Db) {
    for (TClientDataSet* t : Db.ClientDataSets()) {
        if (!t->Active()) continue;
        if (t->State() != dsBrowse) t->Cancel();
        t->SetFiltered(false);
        t->EmptyDataSet();
        // Merging the change log ends the record of the changes made so far; otherwise the
        // clearing itself could count as an unsaved change.
        t->MergeChangeLog();
    }
}

// "MatNo|DINNo|Flag|names" of every material of a database, by number.
QStringList Materials(TDataModuleMatDB& Db) {
    // Reads through clones, so the cursor, index and filter of the tables the window is using stay
    // untouched.
    QStringList rows;
    TClientDataSet m, n;
    m.CloneCursor(Db.Material, true);
    m.SetIndexFieldNames("MatNo");
    n.CloneCursor(Db.MatName, true);
    for (m.First(); !m.Eof(); m.Next()) {
        QStringList names;
        for (n.First(); !n.Eof(); n.Next())
            if (n.FieldByName("MatNo")->AsInteger() == m.FieldByName("MatNo")->AsInteger())
                names << n.FieldByName("Name")->AsString();
        // Sorted so that the expected text does not depend on the order in which names were stored
        // or brought back by an undo.
        names.sort();
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(m.FieldByName("MatNo")->AsString(), m.FieldByName("DINNo")->AsString(),
                         m.FieldByName("Flag")->AsString(), names.join(u','));
    }
    return rows;
}

// Maker mode hangs on a group name in the machine settings. To grant it, the group this process
// runs under is written; to refuse it, a name no group is expected to have. If the process's group
// has no name, g is null and the refusing name is written even for true.
void GrantMakerMode(bool Grant) {
    TRegistry registry(BasicDecl::cRootKeyMachine);
    ASSERT_TRUE(
        registry.OpenKey(u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
    const group* g = ::getgrgid(::getegid());
    registry.WriteString(QStringLiteral("MakerGroup"),
                         Grant && g ? QString::fromLocal8Bit(g->gr_name)
                                    : QStringLiteral("fluvon-keine-gruppe-4711"));
}

// SetUp writes a database of three materials into Folder and clears the shared data module again,
// so Open() has to load it from disk. Messages gathers whatever the window says, and Answers holds
// the buttons it will get for its questions.
class MaterialDbEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        Folder = fDir.path() + QStringLiteral("/db/");
        Other = fDir.path() + QStringLiteral("/other/");
        ASSERT_TRUE(QDir().mkpath(Folder));
        ASSERT_TRUE(QDir().mkpath(Other));
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        db->LoadOldDB = false;
        Empty(*db);
        db->MatGroup->Append();
        db->MatGroup->FieldByName("GroupNo")->SetAsInteger(1);
        db->MatGroup->FieldByName("GroupName")->SetAsString("1.1 Baustahl");
        db->MatGroup->Post();
        // Materials 1 and 3 are maker records, 2 is a user record, and all carry the same date.
        // The merge cases depend on exactly this mix.
        AddMaterial(*db, {1, "1.0038", "F", Rtl::EncodeDate(2020, 1, 1), {{"S235JR", -1}}});
        AddMaterial(*db, {2,
                          "1.4571",
                          "U",
                          Rtl::EncodeDate(2020, 1, 1),
                          {{"X6CrNiMoTi17-12-2", -1}, {"316Ti", 3}}});
        AddMaterial(*db, {3, "1.4301", "F", Rtl::EncodeDate(2020, 1, 1), {{"X5CrNi18-10", -1}}});
        QString path = Folder;
        ASSERT_TRUE(db->SaveDatabase(path, true, false, false, false));
        // Cleared after saving, so that a window showing three materials proves that it loaded the
        // files.
        Empty(*db);
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            // Answers are used up from the front, one per question. With none queued the answer is
            // No, so a test that forgets one gets the choice that discards rather than a box that
            // blocks.
            if (Answers.empty()) return TModalResult(mrNo);
            const TModalResult r = Answers.front();
            Answers.erase(Answers.begin());
            return r;
        });
        // Notices that come by this second way go into the same list, so Messages.isEmpty() means
        // that neither kind appeared.
        YRKProcs::SetMessageHook(
            [this](const QString& Text, YRKProcs::TProcsMessageType) { Messages << Text; });
        fOldFolder = UMainOptions::MainOptions()->MaterialsDBPath();
        fOldUseDefault = UMainOptions::MainOptions()->UseDefaultDBPath();
    }
    void TearDown() override {
        // The window goes first, while the hooks and the data it works on are still there. The
        // hooks go next because they capture this fixture.
        Form.reset();
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKProcs::SetMessageHook(nullptr);
        FQDMInterface::SetDBFileDialogHook(nullptr);
        TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
        db->Unlock();
        Empty(*db);
        // The lists are filled again from the cleared tables, so that later tests in the process
        // do not find these materials in them.
        db->FillLists();
        UMainOptions::MainOptions()->SetUseDefaultDBPath(fOldUseDefault);
        UMainOptions::MainOptions()->SetMaterialsDBPath(fOldFolder);
    }
    // A new window is built before the assignment destroys the old one. Tests that open twice
    // therefore call Form.reset() first, so that two windows never work on the shared data module
    // together. The returned reference ends with the window.
    TFormMaterialDbEditor& Open() {
        Form = std::make_unique<TFormMaterialDbEditor>();
        Form->Initialize(Folder, false);
        return *Form;
    }
    // Reads the first column through the model of the grid, so sorting and filtering are included:
    // the materials come by their DIN number, not by MatNo.
    QStringList Shown() const {
        QStringList dins;
        QAbstractItemModel* model = Form->Grid()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            dins << model->index(r, 0).data().toString();
        return dins;
    }
    TDataModuleMatDB* DB() const { return DMMatDB::DataModuleMatDB(); }

    QTemporaryDir fDir;
    QString Folder, Other;
    QStringList Messages;
    std::vector<TModalResult> Answers;
    std::unique_ptr<TFormMaterialDbEditor> Form;
    QString fOldFolder;
    bool fOldUseDefault = true;
};

// The list is in the order of the names, 18 + 12 + 19 = 49 of them, but the ids do not simply
// follow it. Five groups have ids from 45 up, and the other 44 count through from 1.
TEST(MaterialDbEditor, TheASMEGroupsHaveTheirNumbers) {
    const auto& names = TFormMaterialDbEditor::ASMEB165Names();
    ASSERT_EQ(names.size(), 49u);
    QStringList expected;
    for (int i = 1; i <= 18; ++i)
        expected << QStringLiteral("1.%1").arg(i);
    for (int i = 1; i <= 12; ++i)
        expected << QStringLiteral("2.%1").arg(i);
    for (int i = 1; i <= 19; ++i)
        expected << QStringLiteral("3.%1").arg(i);
    QStringList got;
    std::vector<int> ids;
    for (const auto& [id, name] : names) {
        got << name;
        ids.push_back(id);
    }
    EXPECT_EQ(got, expected);
    const std::pair<const char*, int> later[] = {
        {"1.6", 45}, {"1.8", 46}, {"1.12", 47}, {"1.16", 48}, {"3.18", 49}};
    int next = 1;
    for (std::size_t i = 0; i < names.size(); ++i) {
        int want = 0;
        for (const auto& [name, id] : later)
            if (names[i].second == QLatin1String(name)) want = id;
        // next only moves on for a group that is not among the five. So 1.5 has id 5, 1.6 has 45,
        // and 1.7 carries on with 6.
        EXPECT_EQ(ids[i], want ? want : next++) << names[i].second.toStdString();
    }
    EXPECT_EQ(next - 1, 44);
}

TEST_F(MaterialDbEditorTest, TheGridShowsTheLookupsTheCountAndTheMakerColours) {
    auto& form = Open();
    EXPECT_EQ(Shown(), (QStringList{"1.0038", "1.4301", "1.4571"}));
    QAbstractItemModel* model = form.Grid()->model();
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("S235JR"));
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("1.1 Baustahl"));
    EXPECT_EQ(model->index(0, 3).data().toString(), QStringLiteral("1.6"));
    EXPECT_EQ(form.StatusText(0), QStringLiteral("3 von 3 Materialien angezeigt"));
    EXPECT_EQ(form.StatusText(1), QString());
    // The filter keeps 1.4301 and 1.4571 and leaves out 1.0038. The total in the status text still
    // counts every material.
    form.SetGridFilter(0, QStringLiteral("1.4"));
    EXPECT_EQ(form.StatusText(0), QStringLiteral("2 von 3 Materialien angezeigt"));
    // Maker rows are light green, selected green with white text; the user's row is plain.
    QColor text, back, selText, selBack;
    // Row numbers are those of the filtered grid: row 0 is now 1.4301, a maker record, and row 1
    // is 1.4571, the user's. The result is false where the row keeps the normal colours, and the
    // colour arguments then mean nothing.
    ASSERT_TRUE(form.RowColours(0, text, back, selText, selBack));
    EXPECT_EQ(back, QColor(226, 239, 218));
    EXPECT_EQ(text, QColor(Qt::black));
    EXPECT_EQ(selBack, QColor(112, 173, 71));
    EXPECT_EQ(selText, QColor(Qt::white));
    EXPECT_FALSE(form.RowColours(1, text, back, selText, selBack));
}

// A delete takes the names and property rows with it, and the undo brings back all three tables.
// There is one undo point only, which the next change overwrites and saving clears.
TEST_F(MaterialDbEditorTest, DeleteAsksNothingAndOneUndoBringsItBack) {
    auto& form = Open();
    EXPECT_FALSE(form.UndoEnabled());
    ASSERT_TRUE(form.SelectMatNo(2));
    form.ActionDeleteMaterialExecute();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_EQ(Materials(*DB()), (QStringList{"1|1.0038|F|S235JR", "3|1.4301|F|X5CrNi18-10"}));
    EXPECT_TRUE(form.DBChanged());
    EXPECT_TRUE(form.ActionSaveDB->isEnabled());
    form.ActionUndoMainExecute();
    EXPECT_EQ(Materials(*DB()).value(1), QStringLiteral("2|1.4571|U|316Ti,X6CrNiMoTi17-12-2"));
    // Three again, one property row per material: the undo restored the detail row as well.
    EXPECT_EQ(DB()->MatValueTab->RecordCount(), 3);
    // After the undo the data is what was loaded, so the window no longer counts as changed and
    // closing would have nothing to ask.
    EXPECT_FALSE(form.DBChanged());
    EXPECT_FALSE(form.UndoEnabled());
    // A second change replaces the undo point: only the last delete comes back.
    ASSERT_TRUE(form.SelectMatNo(1));
    form.ActionDeleteMaterialExecute();
    ASSERT_TRUE(form.SelectMatNo(3));
    form.ActionDeleteMaterialExecute();
    // Materials 1 and 3 were deleted, and this returns to the state before the second delete: 3 is
    // back, 1 stays deleted.
    form.ActionUndoMainExecute();
    EXPECT_EQ(Materials(*DB()),
              (QStringList{"2|1.4571|U|316Ti,X6CrNiMoTi17-12-2", "3|1.4301|F|X5CrNi18-10"}));
    // Saving ends the undo.
    ASSERT_TRUE(form.SelectMatNo(3));
    form.ActionDeleteMaterialExecute();
    ASSERT_TRUE(form.ActionSaveDBExecute());
    EXPECT_FALSE(form.UndoEnabled());
    EXPECT_FALSE(form.DBChanged());
}

TEST_F(MaterialDbEditorTest, OpeningAndClosingAskAboutChangesAndAFailedSaveMakesReadOnly) {
    auto& form = Open();
    ASSERT_TRUE(form.SelectMatNo(1));
    form.ActionDeleteMaterialExecute();
    // Cancel on the question about unsaved changes stops the opening altogether. The two remaining
    // materials show that nothing was loaded over them.
    Answers = {mrCancel};
    form.ActionOpenDBExecute();
    EXPECT_EQ(Messages, QStringList{"Aenderungen in der Materialdatenbank sichern?"});
    EXPECT_EQ(Materials(*DB()).size(), 2);
    Answers = {mrCancel};
    EXPECT_FALSE(form.FormFluvonCloseQuery());
    // A save in place that fails leaves the window read-only: the folder is
    // now a plain file, which no one can write into.
    DB()->Unlock();
    const QString moved = fDir.path() + QStringLiteral("/moved");
    // The folder is moved aside and a plain file takes its name, so writing fails for every user,
    // even one to whom file permissions do not apply.
    ASSERT_TRUE(QDir().rename(Folder, moved));
    {
        QFile blocker(fDir.path() + QStringLiteral("/db"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(form.ActionSaveDBExecute());
    // After the failed save the window stops offering to save in place, and the status bar says
    // so. The delete is still in memory, unsaved.
    EXPECT_TRUE(form.CdsReadOnly());
    EXPECT_EQ(form.StatusText(1), QStringLiteral("[nur lesen]"));
    EXPECT_FALSE(form.ActionSaveDB->isEnabled());
    // The plain file has to go first, since its name is the one the folder needs back.
    QFile::remove(fDir.path() + QStringLiteral("/db"));
    ASSERT_TRUE(QDir().rename(moved, fDir.path() + QStringLiteral("/db")));
    // The delete was never saved, so closing asks once more; No gives it up and lets the window
    // close.
    Answers = {mrNo};
    EXPECT_TRUE(form.FormFluvonCloseQuery());
}

TEST_F(MaterialDbEditorTest, SaveAsAsksOnlyForAnotherFolderThanTheMaterialsFolder) {
    auto& form = Open();
    UMainOptions::MainOptions()->SetUseDefaultDBPath(false);
    UMainOptions::MainOptions()->SetMaterialsDBPath(Other);
    // The first pass saves into the materials folder set in the options and must stay silent. The
    // second saves back into the folder the window started with, which is now a different one from
    // the options, and gets one question.
    for (const QString& folder : {Other, Folder}) {
        Messages.clear();
        // The folder is captured by value because the hook stays installed after this pass of the
        // loop has ended.
        FQDMInterface::SetDBFileDialogHook([folder](TDBFileDialog& Dialog) {
            Dialog.FileName = folder + QStringLiteral("Material.CDS");
            return true;
        });
        // Set anew in each pass, since the first one asks nothing and leaves its answer unused.
        // The question only concerns the materials folder: with No the save still goes through.
        Answers = {mrNo};
        ASSERT_TRUE(form.ActionSaveAsExecute()) << folder.toStdString();
        EXPECT_EQ(form.DataBasePath(), folder);
        if (folder == Other) {
            EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
        } else {
            // An ASSERT, because the lines below read the first message and would run past an
            // empty list.
            ASSERT_EQ(Messages.size(), 1);
            EXPECT_TRUE(Messages[0].contains(QStringLiteral("Materialien Berechnung")));
            EXPECT_TRUE(Messages[0].contains(Folder));
        }
    }
    // A cancelled save as keeps the folder and its lock.
    FQDMInterface::SetDBFileDialogHook([](TDBFileDialog&) { return false; });
    EXPECT_FALSE(form.ActionSaveAsExecute());
    EXPECT_EQ(form.DataBasePath(), Folder);
    EXPECT_FALSE(form.CdsReadOnly());
    // The lock file must still be there: a cancelled save as may not give up the lock on the open
    // database.
    EXPECT_TRUE(QFile::exists(Folder + DB()->GetLockFileName()));
}

TEST_F(MaterialDbEditorTest, MakerModeShowsTheFlagCommandsWhichSetEveryRowUnderOneUndo) {
    // The group is looked up for a window when it is opened, so each change of the setting is
    // followed by a new window.
    GrantMakerMode(false);
    {
        auto& form = Open();
        EXPECT_FALSE(form.ActionKelvoMode->isVisible());
        EXPECT_FALSE(form.ActionSetKelvo->isVisible());
        Form.reset();
    }
    GrantMakerMode(true);
    auto& form = Open();
    EXPECT_TRUE(form.ActionKelvoMode->isVisible());
    // Belonging to the group only offers the mode. The flag commands appear once the mode itself
    // is switched on.
    EXPECT_FALSE(form.ActionSetKelvo->isVisible());
    form.ActionKelvoMode->trigger();
    EXPECT_TRUE(form.ParKelvo());
    EXPECT_TRUE(form.ActionSetKelvo->isVisible());
    EXPECT_TRUE(form.ActionSetUser->isVisible());
    form.ActionSetUser->trigger();
    EXPECT_EQ(Materials(*DB()),
              (QStringList{"1|1.0038|U|S235JR", "2|1.4571|U|316Ti,X6CrNiMoTi17-12-2",
                           "3|1.4301|U|X5CrNi18-10"}));
    form.ActionSetKelvo->trigger();
    EXPECT_EQ(Materials(*DB()).value(1), QStringLiteral("2|1.4571|F|316Ti,X6CrNiMoTi17-12-2"));
    // Two commands have changed all rows, first to U and then to F. The undo goes back one command
    // for all rows together, so material 1 reads U, not the F it was loaded with.
    form.ActionUndoMainExecute();
    EXPECT_EQ(Materials(*DB()).value(0), QStringLiteral("1|1.0038|U|S235JR"));
    // The setting lives outside the fixture and TearDown does not touch it, so it is taken back
    // here for the tests that follow.
    GrantMakerMode(false);
}

// The four commands on the exchange database are enabled only while it holds a material, so adding
// one switches them on and emptying it switches them off.
TEST_F(MaterialDbEditorTest, TheExchangeCommandsNeedAMaterialAndTransferOneWithItsRows) {
    auto& form = Open();
    for (QAction* a : {form.ActionSaveMergeDB, form.ActionSaveAsMergeDB, form.ActionMerge,
                       form.ActionEmptyMergeDB})
        EXPECT_FALSE(a->isEnabled());
    ASSERT_TRUE(form.SelectMatNo(2));
    form.ActionAddMaterialToMergeDBExecute();
    // The material gets a number of its own in the exchange database: 2 in the open database
    // becomes 1 there, and its names and property row follow under the new number.
    EXPECT_EQ(Materials(*form.MergeDatabase()), QStringList{"1|1.4571|U|316Ti,X6CrNiMoTi17-12-2"});
    EXPECT_EQ(form.MergeDatabase()->MatValueTab->RecordCount(), 1);
    for (QAction* a : {form.ActionSaveMergeDB, form.ActionSaveAsMergeDB, form.ActionMerge,
                       form.ActionEmptyMergeDB})
        EXPECT_TRUE(a->isEnabled());
    form.ActionEmptyMergeDBExecute();
    EXPECT_TRUE(Materials(*form.MergeDatabase()).isEmpty());
    EXPECT_FALSE(form.ActionMerge->isEnabled());
}

TEST_F(MaterialDbEditorTest, MergeMatchesByNamesAndNumber) {
    struct TCase {
        const char* What;
        TMaterial Incoming;
        QStringList Expected;
    };
    const TDateTime later = Rtl::EncodeDate(2024, 1, 1);
    // An incoming record finds its counterpart by name or by DIN number; if the two point to
    // different materials it is skipped. A maker record replaces a user record, a user record does
    // not replace a maker record, and between two of a kind the later date wins. A replaced
    // material keeps the number it had, so the incoming 7 turns into 2, 3 or, without a match, the
    // next free number 4.
    const TCase cases[] = {
        {"no match: copied under the next number",
         {7, "9.9999", "U", later, {{"NEW-STEEL", -1}}},
         {"1|1.0038|F|S235JR", "2|1.4571|U|316Ti,X6CrNiMoTi17-12-2", "3|1.4301|F|X5CrNi18-10",
          "4|9.9999|U|NEW-STEEL"}},
        {"a name in upper case of another language than -1 and 3 does not match 316Ti",
         {7, "", "F", later, {{"316TI", 2}}},
         {"1|1.0038|F|S235JR", "2|1.4571|U|316Ti,X6CrNiMoTi17-12-2", "3|1.4301|F|X5CrNi18-10",
          "4||F|316TI"}},
        {"a name in upper case of language -1 matches: a maker record replaces a user record",
         {7, "", "F", later, {{"x6crnimoti17-12-2", -1}}},
         {"1|1.0038|F|S235JR", "2||F|x6crnimoti17-12-2", "3|1.4301|F|X5CrNi18-10"}},
        {"a user record never replaces a maker record",
         {7, "1.0038", "U", later, {{"S235JR", -1}}},
         {"1|1.0038|F|S235JR", "2|1.4571|U|316Ti,X6CrNiMoTi17-12-2", "3|1.4301|F|X5CrNi18-10"}},
        {"names of two materials are no name match, the number alone replaces",
         {7, "1.4301", "F", later, {{"S235JR", -1}, {"X5CrNi18-10", -1}}},
         {"1|1.0038|F|S235JR", "2|1.4571|U|316Ti,X6CrNiMoTi17-12-2",
          "3|1.4301|F|S235JR,X5CrNi18-10"}},
        {"name and number of two different materials: skipped",
         {7, "1.4301", "F", later, {{"S235JR", -1}}},
         {"1|1.0038|F|S235JR", "2|1.4571|U|316Ti,X6CrNiMoTi17-12-2", "3|1.4301|F|X5CrNi18-10"}},
        {"same kind, not later: kept",
         {7, "1.4301", "F", Rtl::EncodeDate(2019, 1, 1), {{"Other", -1}}},
         {"1|1.0038|F|S235JR", "2|1.4571|U|316Ti,X6CrNiMoTi17-12-2", "3|1.4301|F|X5CrNi18-10"}},
        {"same kind, later: replaced under its number",
         {7, " 1.4301 ", "F", later, {{"X5CrNi18-10", -1}}},
         {"1|1.0038|F|S235JR", "2|1.4571|U|316Ti,X6CrNiMoTi17-12-2", "3| 1.4301 |F|X5CrNi18-10"}},
    };
    for (const TCase& c : cases) {
        // Every case starts from the database on disk. The merge is not saved, so the files still
        // hold the three materials of SetUp each time.
        auto& form = Open();
        Empty(*form.MergeDatabase());
        AddMaterial(*form.MergeDatabase(), c.Incoming);
        // The result tells that the merge ran to its end, not that something was taken over: it is
        // true for the skipped cases as well.
        EXPECT_TRUE(form.MergeFromDatabase(false)) << c.What;
        EXPECT_EQ(Materials(*DB()), c.Expected) << c.What;
        // One undo takes the whole merge back.
        form.ActionUndoMainExecute();
        // Three is right for all cases: the copied ones lose their fourth material, the others had
        // three all along.
        EXPECT_EQ(Materials(*DB()).size(), 3) << c.What;
        Form.reset();
        // The lock is released by hand so that the next pass can open the same folder for writing.
        DB()->Unlock();
    }
}

TEST_F(MaterialDbEditorTest, TheUnattendedMergeTakesOnlyUserRecordsAndSavesIntoTheImportFolder) {
    {
        // A data module of its own, so the import database can be built without touching the
        // shared one. The block ends it before the window reads the files.
        TDataModuleMatDB import(nullptr, false);
        Empty(import);
        AddMaterial(import, {1, "5.0001", "U", Rtl::EncodeDate(2024, 1, 1), {{"USER-ONE", -1}}});
        AddMaterial(import, {2, "5.0002", "F", Rtl::EncodeDate(2024, 1, 1), {{"MAKER-ONE", -1}}});
        QString path = Other;
        ASSERT_TRUE(import.SaveDatabase(path, true, false, false, false));
    }
    auto& form = Open();
    // Runs without a question or notice, so the message list has to stay empty. The window then
    // belongs to the import folder, where the merged database was saved.
    EXPECT_TRUE(form.SetImportDatabase(Other));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    EXPECT_EQ(form.DataBasePath(), Other);
    Form.reset();
    DB()->Unlock();
    // Cleared and loaded anew, so that the check sees what was written to the files and not what
    // the window left in memory.
    Empty(*DB());
    QString path = Other;
    bool readOnly = false;
    ASSERT_TRUE(DB()->LoadDatabase(path, readOnly, true, false, false));
    const QStringList merged = Materials(*DB());
    // Three materials of the open database and the one user record. The import folder held only
    // two before, and its maker record is gone from the result.
    EXPECT_EQ(merged.size(), 4);
    EXPECT_TRUE(merged.last().endsWith(QStringLiteral("|5.0001|U|USER-ONE")));
    EXPECT_FALSE(merged.join(u' ').contains(QStringLiteral("MAKER-ONE")));
    // An import folder that cannot be loaded saves nothing, also where the
    // loader finds a database elsewhere (here one shipped beside the program,
    // which the merge must not overwrite).
    const QString program = fDir.path() + QStringLiteral("/program/");
    // Builds the trap for the second half: a complete database in the Data folder below the
    // program folder, which the loader can fall back on when the named folder has none.
    const QString shipped = program + QStringLiteral("Data/");
    {
        ASSERT_TRUE(QDir().mkpath(shipped));
        QString path = shipped;
        ASSERT_TRUE(DB()->SaveDatabase(path, true, false, false, false));
    }
    const QFileInfo before(shipped + QStringLiteral("Material.CDS"));
    ASSERT_TRUE(before.exists());
    // Date and size are noted beforehand, since a database saved over this one by mistake would
    // still load and look right.
    const QDateTime stamp = before.lastModified();
    const qint64 size = before.size();
    Empty(*DB());
    auto& again = Open();
    // Set only after the window has opened its own folder. The guard puts the setting back however
    // the test ends, as it holds for the whole process.
    StrFunc::SetProgramDataFolder(program);
    const auto restore = qScopeGuard([] { StrFunc::SetProgramDataFolder(QString()); });
    EXPECT_FALSE(again.SetImportDatabase(fDir.path() + QStringLiteral("/missing/")));
    const QFileInfo after(shipped + QStringLiteral("Material.CDS"));
    EXPECT_EQ(after.lastModified(), stamp);
    EXPECT_EQ(after.size(), size);
    // Nothing may be created in the missing folder either, so neither the place asked for nor the
    // place found has been written to.
    EXPECT_FALSE(QFile::exists(fDir.path() + QStringLiteral("/missing/Material.CDS")));
}

// The grid is sorted by DIN number, so going down from 1.0038 passes material 3 (1.4301) and then
// 2 (1.4571). The delete has to act on the row the keys reached, not on the one that was current
// at opening.
TEST_F(MaterialDbEditorTest, TheArrowKeysMoveTheCurrentMaterialThatDeleteActsOn) {
    auto& form = Open();
    form.show();
    form.Grid()->setFocus();
    form.Grid()->setCurrentIndex(form.Grid()->model()->index(0, 0));
    QTest::keyClick(form.Grid(), Qt::Key_Down);
    EXPECT_EQ(form.CurrentMatNo(), 3);
    QTest::keyClick(form.Grid(), Qt::Key_Down);
    EXPECT_EQ(form.CurrentMatNo(), 2);
    form.ActionDeleteMaterialExecute();
    EXPECT_EQ(Shown(), (QStringList{"1.0038", "1.4301"}));
    form.ActionUndoMainExecute();
    EXPECT_EQ(Shown(), (QStringList{"1.0038", "1.4301", "1.4571"}));
    form.hide();
}

} // namespace

namespace {

TEST_F(MaterialDbEditorTest, TheShownWindowKeepsItsHeadersAndStatusWhole) {
    auto& form = Open();
    form.show();
    QCoreApplication::processEvents();
    QTableView* grid = form.Grid();
    // The header has a font of its own, so captions are measured with it and the cells below with
    // the font of the grid.
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        // Hidden columns have no width on the screen and would fail the comparison without any
        // text being cut off.
        if (grid->isColumnHidden(c)) continue;
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(grid->columnWidth(c), metrics.horizontalAdvance(caption))
            << caption.toStdString();
        // The looked-up texts are shown in full.
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QString text = grid->model()->index(r, c).data().toString();
            EXPECT_GE(grid->columnWidth(c), QFontMetrics(grid->font()).horizontalAdvance(text))
                << text.toStdString();
        }
    }
    const QString status = form.StatusText(0);
    EXPECT_EQ(status, QStringLiteral("3 von 3 Materialien angezeigt"));
    form.grab().save(ArtefactFile(QStringLiteral("FormMaterialDbEditor.png")));
    form.hide();
}

} // namespace

namespace {

// A progress window whose user cancels after the first material.
class TCancelAfterFirst : public FormProgressLink::IProgress {
public:
    void Reset(bool, const QString& Title) override { fTitle = Title; }
    void SetCaption(const QString&) override {}
    // Counts the reports of progress. The cancel depends on this count and not on time, so the
    // merge stops at the same material in every run.
    void SetProgress(Extended Value) override {
        fValue = Value;
        ++fSteps;
    }
    Extended Progress() const override { return fValue; }
    // False until the first report of progress, true from then on: the first material is merged,
    // and the second is not begun.
    bool Canceled() override { return fSteps >= 1; }
    void SetShowCancelButton(bool Value) override { CancelShown = Value; }
    void Show() override { fVisible = true; }
    void Close() override { fVisible = false; }
    bool Visible() const override { return fVisible; }
    bool CancelShown = false;
    QString fTitle;

private:
    Extended fValue = 0;
    int fSteps = 0;
    bool fVisible = false;
};

TEST_F(MaterialDbEditorTest, ACancelledMergeKeepsWhatWasMergedAndOneUndoTakesItBack) {
    auto& form = Open();
    // Two new user records wait in the exchange database, neither of which matches an existing
    // one, so the number of materials tells directly how many were taken over.
    Empty(*form.MergeDatabase());
    AddMaterial(*form.MergeDatabase(),
                {1, "7.0001", "U", Rtl::EncodeDate(2024, 1, 1), {{"A", -1}}});
    AddMaterial(*form.MergeDatabase(),
                {2, "7.0002", "U", Rtl::EncodeDate(2024, 1, 1), {{"B", -1}}});
    TCancelAfterFirst progress;
    // Only a pointer to the local object is handed over, so it has to be taken back before the
    // object goes out of scope.
    FormProgressLink::SetProgress(&progress);
    // False reports the cancel, but the work done so far is not rolled back by it.
    EXPECT_FALSE(form.MergeFromDatabase(false));
    FormProgressLink::SetProgress(nullptr);
    EXPECT_TRUE(progress.CancelShown);
    EXPECT_EQ(progress.fTitle, QStringLiteral("Materialdatenbank synchronisieren"));
    EXPECT_FALSE(progress.Visible());
    // Three materials and the first of the two incoming, which got the next free number 4. The
    // undo point was set before the merge began, so one undo removes it.
    EXPECT_EQ(Materials(*DB()).size(), 4);
    EXPECT_EQ(Materials(*DB()).last(), QStringLiteral("4|7.0001|U|A"));
    form.ActionUndoMainExecute();
    EXPECT_EQ(Materials(*DB()).size(), 3);
}

TEST_F(MaterialDbEditorTest, TheSearchMovesToTheMaterialChosenInTheSelection) {
    auto& form = Open();
    DB()->FillLists();
    ASSERT_TRUE(form.SelectMatNo(1));
    // The search opens a modal dialog and does not return until it closes. The timer is therefore
    // started first and fires inside the event loop of the dialog, where it can work the controls.
    QTimer::singleShot(0, [] {
        auto* selection = qobject_cast<TFormMaterial*>(QApplication::activeModalWidget());
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->Caller(), mdcDatabase);
        selection->SetShowTab(TFormMaterial::stDatabase);
        ASSERT_TRUE(
            selection->SelectName(TFormMaterial::stDatabase, QStringLiteral("X5CrNi18-10")));
        // The selection leaves the number the document derives from the name.
        if (selection->MatDINNoItem()) selection->MatDINNoItem()->SetText(QStringLiteral("1.4301"));
        // The click ends the dialog and with it the modal loop, so ActionSearchExecute can return
        // and move the grid to the chosen material.
        selection->ButtonOk()->click();
    });
    form.ActionSearchExecute();
    EXPECT_EQ(form.CurrentMatNo(), 3);
}

} // namespace

namespace {

// The window with the name of a new group typed into its dialog.
class TGroupProbe : public TFormMaterialDbEditor {
public:
    QString Typed;
    QStringList Titles;
    // Stands in for showing the dialog, so no modal loop runs. The title is noted in either case.
    // An empty Typed, or a dialog that is not an input dialog, counts as cancelled.
    int ExecuteDialog(QDialog& Dialog) override {
        Titles << Dialog.windowTitle();
        auto* input = qobject_cast<QInputDialog*>(&Dialog);
        if (!input || Typed.isEmpty()) return QDialog::Rejected;
        input->setTextValue(Typed);
        return QDialog::Accepted;
    }
};

// "number|name|main group" of every group.
QStringList Groups(TDataModuleMatDB& Db) {
    TClientDataSet c;
    c.CloneCursor(Db.MatGroup, true);
    // The filter is taken off the clone so that groups the window may have hidden are listed too.
    c.SetFiltered(false);
    c.SetIndexFieldNames("GroupNo");
    QStringList rows;
    for (c.First(); !c.Eof(); c.Next())
        rows << c.FieldByName("GroupNo")->AsString() + u'|' + c.FieldByName("GroupName")->AsString() +
                    u'|' + c.FieldByName("MainGroupNo")->AsString();
    return rows;
}

} // namespace

// A group of a steel family the database lacks is made by its command:
// it gets the next number and its main group, goes with one undo, is
// saved with the database and offered to the record editor afterwards.
TEST_F(MaterialDbEditorTest, TheGroupCommandAddsANamedGroupWhichUndoTakesBackAndSavingKeeps) {
    // Open() would build the plain window, so the probe is made and initialized by hand. Form
    // takes ownership and TearDown destroys it as usual; the reference to the probe type is only
    // valid until Form.reset() below.
    auto probe = std::make_unique<TGroupProbe>();
    TGroupProbe& form = *probe;
    Form = std::move(probe);
    form.Initialize(Folder, false);
    ASSERT_NE(form.ActionNewGroup, nullptr);
    EXPECT_TRUE(form.ActionNewGroup->isEnabled());
    EXPECT_EQ(Groups(*DB()), QStringList{"1|1.1 Baustahl|"});

    // Cancelled: nothing changes.
    form.ActionNewGroupExecute();
    EXPECT_EQ(form.Titles, QStringList{"Neue Werkstoffgruppe"});
    EXPECT_FALSE(form.DBChanged());
    // Refused names, each with its reason and no change.
    const struct {
        QString Name;
        const char* Said;
    } refused[] = {{QStringLiteral("   "), "Bitte geben Sie einen Namen fuer die Gruppe ein."},
                   {QStringLiteral("1.1  BAUSTAHL"),
                    "Eine Werkstoffgruppe mit dem Namen 1.1 BAUSTAHL existiert bereits."},
                   {QString(51, u'x'), "Der Name ist laenger als 50 Zeichen."}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.Said);
        Messages.clear();
        EXPECT_FALSE(form.AddGroup(r.Name));
        EXPECT_EQ(Messages, QStringList{QString::fromLatin1(r.Said)});
        EXPECT_FALSE(form.DBChanged());
    }
    EXPECT_EQ(Groups(*DB()), QStringList{"1|1.1 Baustahl|"});

    Messages.clear();
    // The blanks at both ends are dropped. The number before the first dot becomes the main group,
    // so "10.1" gives 10, and the group itself gets the next number after 1.
    form.Typed = QStringLiteral(" 10.1 Duplex-Staehle ");
    form.ActionNewGroupExecute();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    EXPECT_EQ(Groups(*DB()), (QStringList{"1|1.1 Baustahl|", "2|10.1 Duplex-Staehle|10"}));
    // Main group 10 did not exist and was made along with the group. The undo has to remove both
    // records, which is checked again below.
    EXPECT_TRUE(DB()->MatMainGroup->Locate("MainGroupNo", 10));
    EXPECT_TRUE(form.DBChanged());
    EXPECT_TRUE(form.UndoEnabled());
    form.ActionUndoMainExecute();
    EXPECT_EQ(Groups(*DB()), QStringList{"1|1.1 Baustahl|"});
    EXPECT_FALSE(DB()->MatMainGroup->Locate("MainGroupNo", 10));
    EXPECT_FALSE(form.DBChanged());

    // A name without a number makes a group of no main group.
    ASSERT_TRUE(form.AddGroup(QStringLiteral("Sonderwerkstoffe")));
    // Number 3 follows the group added just before. That one got 2, the number the undone group
    // had held, so an undo frees its number again.
    ASSERT_TRUE(form.AddGroup(QStringLiteral("10.1 Duplex-Staehle")));
    ASSERT_TRUE(form.ActionSaveDBExecute());
    Form.reset();
    DB()->Unlock();
    // The window is closed, the lock released and the memory cleared, so the groups read next can
    // only come from the saved files.
    Empty(*DB());
    TFormMaterialDbEditor& again = Open();
    EXPECT_EQ(Groups(*DB()), (QStringList{"1|1.1 Baustahl|", "2|Sonderwerkstoffe|",
                                          "3|10.1 Duplex-Staehle|10"}));
    // The record editor's group list offers the new groups.
    ASSERT_TRUE(again.SelectMatNo(2));
    QStringList offered;
    // Reads the list from inside the modal record editor and then closes it, which lets
    // ActionEditMaterialExecute return. The list is captured by reference and outlives that call.
    QTimer::singleShot(0, [&offered] {
        QWidget* editor = QApplication::activeModalWidget();
        ASSERT_NE(editor, nullptr);
        auto* combo = editor->findChild<QComboBox*>(QStringLiteral("cxDBLookupComboBoxGroup"));
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i) offered << combo->itemText(i);
        editor->close();
    });
    again.ActionEditMaterialExecute();
    // An empty entry for no group comes first, then the names sorted as text: "10.1
    // Duplex-Staehle" with number 3 stands before "Sonderwerkstoffe" with number 2.
    EXPECT_EQ(offered, (QStringList{"", "1.1 Baustahl", "10.1 Duplex-Staehle", "Sonderwerkstoffe"}));
}

// The material commands stay offered; on an empty database they say why
// they cannot act.
TEST_F(MaterialDbEditorTest, MaterialCommandsOnAnEmptyDatabaseSayWhy) {
    // An empty database is saved to the second folder and Folder is pointed at it, so that Open()
    // loads files with no materials in them.
    Empty(*DB());
    QString path = Other;
    ASSERT_TRUE(DB()->SaveDatabase(path, true, false, false, false));
    Empty(*DB());
    Folder = Other;
    TFormMaterialDbEditor& form = Open();
    ASSERT_EQ(form.MaterialClone->RecordCount(), 0);
    form.ActionEditMaterialExecute();
    form.ActionCopyMaterialExecute();
    form.ActionEditMaterialNamesExecute();
    form.ActionDeleteMaterialExecute();
    // Four commands, four times the same notice: every one stops before changing anything, so
    // there is neither an unsaved change nor an undo point.
    EXPECT_EQ(Messages, QStringList(4, QStringLiteral("Die Datenbank enthaelt kein Material.")));
    EXPECT_FALSE(form.DBChanged());
    EXPECT_FALSE(form.UndoEnabled());
}

} // namespace fMaterialDbEditorTest
