// The safety-valve database editor's main window on a small database in a
// folder of the test.
#include "base/controls/DBGridModel.h"
#include "base/controls/YRKExtCtrls.h"
#include "base/controls/YRKExtCtrlsChart.h"
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/DBClient.h"
#include "base/settings/RegistryStore.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/database/DMSiVDB.h"
#include "core/database/FQDMInterface.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/windows/UMainOptions.h"
#include "editors/SafetyValveDbEditor/fEditMaterialList.h"
#include "editors/shared/fDBImportDialog.h"
#include "editors/SafetyValveDbEditor/fMainSafetyValveDbEditor.h"
#include "editors/SafetyValveDbEditor/fShowAllFunctions.h"
#include "editors/SafetyValveDbEditor/fSiValve.h"
#include "modules/regression/SCMRegression.h"
#include "modules/regression/regressi.h"
#include "modulebase/DBProcs.h"
#include "modules/safetyvalves/DMSiV.h"
#include "modules/safetyvalves/MCMaSValve.h"
#include "modules/safetyvalves/SCMaSValve.h"
#include "modules/safetyvalves/fEditSiVSeries.h"
#include "modules/safetyvalves/fNewDNSiV.h"
#include "shared/forms/FEditManufacturer.h"
#include "tests/XvfbDisplay.h"
#include "tests/shared/ShippedDataFolder.h"
#include "tests/windows/WindowOnScreenChecks.h"
#include "windows/regression/fMainRegression.h"
#include <QAbstractButton>
#include <QLabel>
#include <QScrollArea>
#include <QToolBar>
#include <QtCharts/QLineSeries>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "base/text/StrFuncFiles.h"
#include "tests/TestWait.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <grp.h>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using TValues = std::vector<std::pair<const char*, QVariant>>;

// Appends one record and posts it at once, so the table is back in browse state when the helper
// returns. Fields not named in Values are not touched, which is how Fill gets records without a
// standard or without a flag. Field names are read as Latin-1.
void Add(TClientDataSet* Table, const TValues& Values) {
    Table->Append();
    for (const auto& [field, value] : Values)
        Table->FieldByName(QString::fromLatin1(field))->SetValue(value);
    // Until Post the values sit in the edit buffer of this table. Cursors cloned from the same
    // data, such as those of the window or of Count, see the record after it.
    Table->Post();
}

// The window with its file dialog answered by the test.
class TTestWindow : public TFormMainSIVExplorer {
public:
    // Answer to the next file dialogs. An empty name stands for cancel, and the value stays until
    // a test changes it, so several commands in a row can use the same file.
    QString ChosenFile;
    // What the window had set up when it asked for a file. All three are recorded before the
    // answer is chosen, so they are also filled by a cancelled dialog.
    QString DialogTitle, DialogFilter, ProposedFile;
    // Answers the dialogs of the record commands (cancel without one).
    std::function<int(QDialog&)> OnDialog;

    // Stands in for the modal loop of every record command: no window is shown unless the handler
    // shows it. The return value must be a QDialog result code, because the calling command
    // decides by it whether to store or to drop its changes.
    int ExecuteDialog(QDialog& Dialog) override {
        if (!OnDialog) {
            // reject() sets the dialog's own result too, so code that reads result() and code that
            // uses the returned value agree.
            Dialog.reject();
            return QDialog::Rejected;
        }
        return OnDialog(Dialog);
    }

protected:
    // FileName goes both ways: on entry it holds the name the window proposes, and it is
    // overwritten with the chosen one when the answer is yes. On cancel it keeps the proposal and
    // false is returned.
    bool ExecuteFileDialog(QFileDialog& Dialog, QString& FileName) override {
        DialogTitle = Dialog.windowTitle();
        DialogFilter = Dialog.nameFilters().join(u';');
        ProposedFile = FileName;
        if (ChosenFile.isEmpty()) return false;
        FileName = ChosenFile;
        return true;
    }
};

// Every test gets its own temporary folder with a freshly written database, and a new fixture
// object, so Messages and Answers start empty. The data module from DMSiVDB::DataModuleSIVDB(),
// the options and the message hooks are shared by the whole process; SetUp claims them and
// TearDown must hand them back in a neutral state. Tests open the window with Open, act through
// its actions and then look at the shared tables.
class SafetyValveDbEditorTest : public ::testing::Test {
protected:
    // Two makers: "Alpha" with two series (standard 1 and none), "Beta"
    // without series.
    static void Fill(TDataModuleSIVDB& D) {
        // The ids in here are used as plain numbers throughout the tests: makers 1 and 2, series
        // 10 and 11, valves 1 to 4, curves 7 to 9. Changing or adding a record shifts the expected
        // counts, for example 4 valves, 3 curves and "Ventile: 3" for series 10.
        Add(D.SIVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Alpha"}});
        Add(D.SIVManufacturer, {{"ManufacturerID", 2}, {"ManufacturerName", "Beta"}});
        // Series 10 has every looked-up field set. CharIdLiq 2 shows as "Vollhub", while CharIdGas
        // 0 shows as one blank, and Type 1 shows as "Federbelastet". Gas and Corrosive are true
        // and Liquid is false, so the check boxes can be told apart.
        Add(D.SIVSerie, {{"SeriesID", 10},
                         {"ManufacturerID", 1},
                         {"SeriesName", "A-Feder"},
                         {"StandardId", 1},
                         {"CharIdLiq", 2},
                         {"CharIdGas", 0},
                         {"Type", 1},
                         {"API526", 1},
                         {"Gas", true},
                         {"Liquid", false},
                         {"Corrosive", true},
                         {"Info", "Deutsch"},
                         {"InfoE", "English"}});
        // Series 11 leaves StandardId out, so the field is null. The window turns that into the
        // filter "StandardId =-1", which matches no size.
        Add(D.SIVSerie, {{"SeriesID", 11},
                         {"ManufacturerID", 1},
                         {"SeriesName", "B-Pilot"},
                         {"CharIdLiq", 4},
                         {"Type", 2},
                         {"API526", 0}});
        // One nominal diameter for each of two standards. With the filter of series 10 exactly one
        // record is left, which tells a working filter from a missing one.
        Add(D.SIVDNTable,
            {{"NominalDiameterId", 1}, {"StandardId", 1}, {"DNName", "DN 25"}, {"DNValue", 25.0}});
        Add(D.SIVDNTable,
            {{"NominalDiameterId", 2}, {"StandardId", 2}, {"DNName", "1\""}, {"DNValue", 25.4}});
        Add(D.SIVPNTable,
            {{"PressureClassId", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16.0}});
        // Valve 1 carries flag "F" and so counts as a maker's valve. Its ALiqPoly names curve 7,
        // and AGasPoly is 0, which has to count as "no curve" just as a null does.
        Add(D.SIVValve, {{"ValveId", 1},
                         {"SeriesID", 10},
                         {"TypNo", "F-1"},
                         {"DN1", 1},
                         {"PN1", 1},
                         {"A0", 123.456},
                         {"pMin", 0.5},
                         {"pMax", 40.0},
                         {"ALiqPoly", 7},
                         {"AGasPoly", 0},
                         {"Flag", "F"}});
        // HGasPoly names curve 3, which is not among the curves below. HasHGas is still expected
        // to be true for this valve, so that flag rests on the field alone and not on a look into
        // the curve table.
        Add(D.SIVValve, {{"ValveId", 2},
                         {"SeriesID", 10},
                         {"TypNo", "U-2"},
                         {"A0", 200.0},
                         {"HGasPoly", 3},
                         {"Flag", "U"}});
        // No flag at all: this valve is drawn like a user's valve, yet it is listed as "E-3/" with
        // an empty flag.
        Add(D.SIVValve, {{"ValveId", 3}, {"SeriesID", 10}, {"TypNo", "E-3"}, {"A0", 300.0}});
        Add(D.SIVValve, {{"ValveId", 4}, {"SeriesID", 11}, {"TypNo", "P-1"}, {"A0", 50.0}});
        Add(D.SIVCurve, {{"CurveID", 7}, {"SeriesID", 10}, {"K0", 1.0}});
        Add(D.SIVCurve, {{"CurveID", 8}, {"SeriesID", 11}, {"K0", 1.0}});
        // A curve with a negative series number belongs to no series. It passes the filter
        // "(SeriesID < 0) or (SeriesId =10)" next to curve 7, hence two records there, and it
        // remains when all series are deleted.
        Add(D.SIVCurve, {{"CurveID", 9}, {"SeriesID", -1}, {"K0", 1.0}});
    }

    // Grants or takes the right to maker mode by writing a group name into the machine-wide
    // settings. The right is granted by naming the group the test process itself runs under, and
    // refused by a name that is not expected to exist as a group. Tests that need the right call
    // this before Open.
    static void GrantMakerMode(bool Grant) {
        TRegistry registry(BasicDecl::cRootKeyMachine);
        ASSERT_TRUE(registry.OpenKey(
            u'\\' + BasicDecl::rsProgramKey.Text() + QStringLiteral("General"), true));
        // getgrgid gives null for a group id without an entry in the group database, so the
        // pointer is checked before gr_name is read. Without an entry the refusing name is written
        // even if Grant is true.
        const group* g = ::getgrgid(::getegid());
        registry.WriteString(QStringLiteral("MakerGroup"),
                             Grant && g ? QString::fromLocal8Bit(g->gr_name)
                                        : QStringLiteral("fluvon-keine-gruppe-4711"));
    }

    // The order counts: the folders and the stored database come first, then the hooks that keep
    // dialogs from blocking, then the options are remembered for TearDown. The window itself is
    // not created here, so a test can still change folders, options or rights before it calls
    // Open.
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        Folder = fDir.path() + QStringLiteral("/db/");
        OtherFolder = fDir.path() + QStringLiteral("/other/");
        EmptyFolder = fDir.path() + QStringLiteral("/empty/");
        for (const QString& f : {Folder, OtherFolder, EmptyFolder})
            ASSERT_TRUE(QDir().mkpath(f));
        {
            // A data module of its own writes the files and is gone at the end of this block,
            // before a window opens the same folder. The shared module is not touched by it.
            TDataModuleSIVDB tables;
            // Without the change log the records go straight into the data, so the stored tables
            // hold plain records and no pending insertions that a later reader could take for
            // unsaved changes.
            for (TClientDataSet* t : tables.ClientDataSets())
                t->SetLogChanges(false);
            Fill(tables);
            // A copy is passed on, so that Folder keeps its value whatever the call does with its
            // path argument.
            QString path = Folder;
            ASSERT_TRUE(tables.SaveValveDatabase(path, true, false, false));
        }
        // Replaces the message boxes. Each text is recorded, then the first entry of Answers is
        // used up. With Answers = {mrNo, mrYes} the first question gets No, the second Yes, and a
        // third one falls back to the default: mrYes if Yes is the default button, otherwise mrOk.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            if (Answers.empty()) return TModalResult(Content.DefaultButton == mbYes ? mrYes : mrOk);
            const TModalResult r = Answers.front();
            // Taking the entry out makes each answer count once. Answers that no question used
            // stay in the list and would answer a later question of the same test, which is why
            // tests assign a new list before each command.
            Answers.erase(Answers.begin());
            return r;
        });
        // The second message channel has no answer to give, but its texts go into the same list. A
        // test that compares Messages as a whole therefore checks both channels, in the order in
        // which the messages came.
        YRKProcs::SetMessageHook(
            [this](const QString& Text, YRKProcs::TProcsMessageType) { Messages << Text; });
        // Replaces the dialog that picks a database folder. The title is noted before the answer,
        // so a cancelled dialog leaves a trace as well. The chosen folder must end with a slash:
        // ".../other/" becomes ".../other/SIVValve.CDS".
        FQDMInterface::SetDBFileDialogHook([this](TDBFileDialog& Dialog) {
            DialogTitles << Dialog.Title;
            if (ChosenFolder.isEmpty()) return false;
            Dialog.FileName = ChosenFolder + QStringLiteral("SIVValve.CDS");
            return true;
        });
        // The options belong to the whole process. Their old values are kept in the fixture,
        // because tests change the database folder and saving under another folder switches off
        // the default path.
        TMainOptions* o = UMainOptions::MainOptions();
        fOldFolder = o->SafetyValvesDBPath();
        fOldUseDefault = o->UseDefaultDBPath();
        // Each test starts without the right to maker mode, whatever an earlier one had written.
        GrantMakerMode(false);
    }

    // The window goes first, while the hooks that answer its messages are still installed. The
    // hooks have to be removed before the fixture ends, because their lambdas hold a pointer to
    // it.
    void TearDown() override {
        Form.reset();
        FQDMInterface::SetDBFileDialogHook(nullptr);
        YRKComCtrls::SetMessageDlgHook(nullptr);
        YRKProcs::SetMessageHook(nullptr);
        // The shared data module outlives the window. Releasing its lock here lets go of the lock
        // file before the temporary folder is deleted with the fixture.
        TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
        db->Unlock();
        for (TClientDataSet* t : db->ClientDataSets()) {
            // Ends an edit or append that a test left open, and lifts the filter that the last
            // chosen series set. Otherwise the next test would start with an open edit or with
            // most of the records hidden.
            t->CheckBrowseMode();
            t->SetFiltered(false);
        }
        db->SetLanguageNo(0);
        TMainOptions* o = UMainOptions::MainOptions();
        o->SetUseDefaultDBPath(fOldUseDefault);
        o->SetSafetyValvesDBPath(fOldFolder);
        GrantMakerMode(false);
    }

    // Creates the window and opens the database in the folder At, or in Folder when At is empty.
    // The returned reference belongs to Form and ends with the next Open or with Form.reset(). On
    // a second call the new window is created before reset() destroys the old one, so for a moment
    // both exist.
    TTestWindow& Open(const QString& At = QString()) {
        auto* form = new TTestWindow();
        Form.reset(form);
        // FormFluvonCreate comes before Initialize: first the window sets itself up, then it is
        // given a folder to load.
        Form->FormFluvonCreate();
        Form->Initialize(At.isEmpty() ? Folder : At, false);
        return *form;
    }

    // Finds a row of the tree by its texts. Without a series it gives the maker's row, otherwise
    // the child below that maker. An unknown name gives an invalid index, which many tests use to
    // show that a row is gone. The index is valid until the tree is rebuilt, so it should not be
    // kept across commands.
    QModelIndex TreeRow(const QString& Maker, const QString& Series = QString()) const {
        QStandardItemModel* m = Form->TreeModel;
        for (int r = 0; r < m->rowCount(); ++r) {
            if (m->item(r)->text() != Maker) continue;
            if (Series.isEmpty()) return m->item(r)->index();
            for (int c = 0; c < m->item(r)->rowCount(); ++c)
                if (m->item(r)->child(c)->text() == Series) return m->item(r)->child(c)->index();
        }
        return {};
    }
    // Does what a mouse click does, in its two parts. Making the row current moves the grids, but
    // the change of page hangs on the clicked signal, which setCurrentIndex does not send; so it
    // is sent by hand. A failed assertion in here ends the helper and not the calling test.
    void ClickTree(const QString& Maker, const QString& Series = QString()) {
        const QModelIndex i = TreeRow(Maker, Series);
        ASSERT_TRUE(i.isValid()) << Maker.toStdString() << "/" << Series.toStdString();
        Form->cxDBTreeList1->setCurrentIndex(i);
        emit Form->cxDBTreeList1->clicked(i);
    }
    // Gives the texts as the grid displays them, in row order, not the raw field values; a number
    // comes rounded and a look-up comes as its name. A field without a column gives an empty list,
    // so taking element [0] of the result requires that the column exists and has rows.
    static QStringList Column(QTableView* View, const QString& Field) {
        QStringList texts;
        auto* grid = static_cast<TDBGridModel*>(View->model());
        for (int c = 0; c < grid->ColumnCount(); ++c) {
            if (grid->ColumnFieldName(c).compare(Field, Qt::CaseInsensitive) != 0) continue;
            for (int r = 0; r < grid->rowCount(); ++r)
                texts << grid->index(r, c).data().toString();
        }
        return texts;
    }
    // Column number in the model, or -1 if the field has no column. Hidden columns are found as
    // well, since the search goes through the model and not through the header.
    static int ColumnIndex(QTableView* View, const QString& Field) {
        auto* grid = static_cast<TDBGridModel*>(View->model());
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->ColumnFieldName(c).compare(Field, Qt::CaseInsensitive) == 0) return c;
        return -1;
    }
    // Panel 0 holds the number of series, panel 1 the number of valves and panel 2 the read-only
    // mark.
    QString Status(int Panel) const { return Form->StatusBar1->Panels(Panel)->Text(); }
    // A small change to the database that does not go through a dialog. The undo point must be set
    // before the edit, since undoing returns to the state at that point. With RebuildTree the tree
    // is filled again, because the edit bypasses the commands that would do this.
    void RenameManufacturer(int Id, const QString& Name, bool RebuildTree = false) {
        Form->SetUndoPoint(RebuildTree);
        TClientDataSet* m = Form->ManufacturerClone;
        ASSERT_TRUE(m->Locate(QStringLiteral("ManufacturerID"), Id));
        m->Edit();
        m->FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(Name);
        m->Post();
        if (RebuildTree) Form->BuildSeriesTree();
    }
    // The top level of the tree in its order. Series are children and do not appear here.
    QStringList TreeMakers() const {
        QStringList rows;
        for (int r = 0; r < Form->TreeModel->rowCount(); ++r)
            rows << Form->TreeModel->item(r)->text();
        return rows;
    }

    // Declared first and therefore destroyed last: members go in reverse order, so the window is
    // gone before the folder with its files is removed.
    QTemporaryDir fDir;
    // All folders end with a slash, because file names are appended to them directly. An empty
    // ChosenFolder means that the folder dialog is cancelled.
    QString Folder, OtherFolder, EmptyFolder, ChosenFolder;
    QStringList Messages, DialogTitles;
    std::vector<TModalResult> Answers;
    std::unique_ptr<TTestWindow> Form;
    QString fOldFolder;
    bool fOldUseDefault = true;
};

} // namespace

// A null value must be told apart from 0: converted to a number it would become 0 and show the
// single blank, whereas it has to give an empty text like the unknown numbers 4 and -1.
TEST_F(SafetyValveDbEditorTest, NamesOfCharacteristicsAndTypes) {
    const struct {
        QVariant Value;
        const char* Char;
        const char* Type;
    } cases[] = {{0, " ", " "},
                 {1, "Normal", "Federbelastet"},
                 {2, "Vollhub", "Pilot-gesteuert"},
                 {3, "Proportional", "Gewichtsbelastet"},
                 {4, "", ""},
                 {-1, "", ""},
                 {QVariant(), "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(TFormMainSIVExplorer::CharName(c.Value), QString::fromLatin1(c.Char))
            << c.Value.toString().toStdString();
        EXPECT_EQ(TFormMainSIVExplorer::TypeName(c.Value), QString::fromLatin1(c.Type));
    }
}

TEST_F(SafetyValveDbEditorTest, GridsShowTheCalculatedAndLookedUpFields) {
    Open();
    // A click on the maker's row shows all its series in the series grid, in the order A-Feder,
    // B-Pilot. The comparisons below rely on that order.
    ClickTree(QStringLiteral("Alpha"));
    QTableView* s = Form->cxGrid2DBTableView1;
    EXPECT_EQ(Column(s, QStringLiteral("SeriesName")),
              (QStringList{QStringLiteral("A-Feder"), QStringLiteral("B-Pilot")}));
    EXPECT_EQ(Column(s, QStringLiteral("CharLiqName")),
              (QStringList{QStringLiteral("Vollhub"), QString()}));
    EXPECT_EQ(Column(s, QStringLiteral("CharGasName"))[0], QStringLiteral(" "));
    EXPECT_EQ(Column(s, QStringLiteral("TypeName")),
              (QStringList{QStringLiteral("Federbelastet"), QStringLiteral("Pilot-gesteuert")}));
    // The yes-or-no column as check boxes with no text in any language.
    const QStringList api = Column(s, QStringLiteral("API526Bool"));
    // Checked before element access and comparison of the states. Empty texts alone would not
    // prove much, so the check state of both rows is read next: API526 is 1 for the first series
    // and 0 for the second.
    ASSERT_EQ(api.size(), 2);
    EXPECT_EQ(api, (QStringList{QString(), QString()}));
    const int apiColumn = ColumnIndex(s, QStringLiteral("API526Bool"));
    ASSERT_GE(apiColumn, 0);
    EXPECT_EQ(s->model()->index(0, apiColumn).data(Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(s->model()->index(1, apiColumn).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
    TClientDataSet* sc = Form->SeriesClone;
    // Calculated fields belong to the record the cursor stands on, so the clone is moved to a
    // series before its API526Bool is read.
    ASSERT_TRUE(sc->Locate(QStringLiteral("SeriesID"), 10));
    EXPECT_TRUE(sc->FieldByName(QStringLiteral("API526Bool"))->AsBoolean());
    // The name of the built-in standard 1.
    TClientDataSet standards;
    // A cursor of its own reads the list of standards, so the position of the shared table does
    // not move while the window uses it. The expected name is taken from that list and not written
    // out here.
    standards.CloneCursor(DMSiVDB::DataModuleSIVDB()->FluvonStandard, true);
    ASSERT_TRUE(standards.Locate(QStringLiteral("StandardId"), 1));
    EXPECT_EQ(Column(s, QStringLiteral("StandardText"))[0],
              standards.FieldByName(QStringLiteral("StandardName"))->AsString());
    ASSERT_TRUE(sc->Locate(QStringLiteral("SeriesID"), 11));
    EXPECT_FALSE(sc->FieldByName(QStringLiteral("API526Bool"))->AsBoolean());

    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    QTableView* v = Form->cxGrid1DBTableView1;
    TClientDataSet* vc = Form->DeviceClone;
    // Valve 1 has ALiqPoly 7, AGasPoly 0 and no HGasPoly. Of the three flags only HasALiq may be
    // true, so both 0 and null have to count as no curve.
    ASSERT_TRUE(vc->Locate(QStringLiteral("ValveId"), 1));
    EXPECT_TRUE(vc->FieldByName(QStringLiteral("HasALiq"))->AsBoolean());
    EXPECT_FALSE(vc->FieldByName(QStringLiteral("HasAGas"))->AsBoolean());
    EXPECT_FALSE(vc->FieldByName(QStringLiteral("HasHGas"))->AsBoolean());
    // DN1 and PN1 store record ids, not sizes. Id 1 leads to the name "DN 25" in the diameter
    // table and to "PN 16" in the pressure table.
    EXPECT_EQ(vc->FieldByName(QStringLiteral("DN1Name"))->AsString(), QStringLiteral("DN 25"));
    EXPECT_EQ(vc->FieldByName(QStringLiteral("PN1Name"))->AsString(), QStringLiteral("PN 16"));
    ASSERT_TRUE(vc->Locate(QStringLiteral("ValveId"), 2));
    EXPECT_TRUE(vc->FieldByName(QStringLiteral("HasHGas"))->AsBoolean());
    // 123.456 is shown with one decimal as 123.5. The decimal separator depends on the locale, so
    // both forms are accepted.
    const QStringList a0 = Column(v, QStringLiteral("A0"));
    EXPECT_TRUE(a0.contains(QStringLiteral("123.5")) || a0.contains(QStringLiteral("123,5")))
        << a0.join(u'|').toStdString();
    // A whole number keeps its decimal as well: 40 appears as 40.0 and not as 40.
    const QStringList pMax = Column(v, QStringLiteral("pMax"));
    EXPECT_TRUE(pMax.contains(QStringLiteral("40.0")) || pMax.contains(QStringLiteral("40,0")))
        << pMax.join(u'|').toStdString();
    EXPECT_TRUE(v->isColumnHidden(ColumnIndex(v, QStringLiteral("Flag"))));
}

TEST_F(SafetyValveDbEditorTest, DescriptionColumnFollowsTheDatabaseLanguage) {
    Open();
    QTableView* s = Form->cxGrid2DBTableView1;
    const int info = ColumnIndex(s, QStringLiteral("Info"));
    const int infoE = ColumnIndex(s, QStringLiteral("InfoE"));
    ASSERT_GE(info, 0);
    ASSERT_GE(infoE, 0);
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    // Language 2 is the German one. The sequence starts with it and then goes to 1 and 3, so the
    // change away from German is covered and both other numbers have to show InfoE.
    for (const int language : {2, 1, 3}) {
        db->SetLanguageNo(language);
        // Setting the language in the data module does not by itself change the grid here; the
        // window reads it in UpdateFormLanguage. Exactly one of the two description columns is
        // visible afterwards.
        Form->UpdateFormLanguage();
        EXPECT_EQ(Form->FormIsGerman(), language == 2);
        EXPECT_EQ(s->isColumnHidden(info), language != 2) << language;
        EXPECT_EQ(s->isColumnHidden(infoE), language == 2) << language;
    }
    // Every change of the series reads the language again, as after "Sprache...".
    db->SetLanguageNo(2);
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("B-Pilot"));
    EXPECT_TRUE(Form->FormIsGerman());
    EXPECT_FALSE(s->isColumnHidden(info));
}

TEST_F(SafetyValveDbEditorTest, MakerValvesAreDrawnGreenUserAndUnflaggedOnesNormally) {
    Open();
    Form->resize(1000, 600);
    Form->show();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    QTableView* g = Form->cxGrid1DBTableView1;
    // The rows are found by their type number and not by position, so the test does not depend on
    // the order of the valve grid.
    const int col = ColumnIndex(g, QStringLiteral("TypNo"));
    const QStringList types = Column(g, QStringLiteral("TypNo"));
    const int maker = types.indexOf(QStringLiteral("F-1"));
    const int user = types.indexOf(QStringLiteral("U-2"));
    const int none = types.indexOf(QStringLiteral("E-3"));
    ASSERT_TRUE(maker >= 0 && user >= 0 && none >= 0) << types.join(u'|').toStdString();
    // Draws the grid and reads one pixel near the right edge of the cell, at half height, so that
    // the background is measured rather than a letter of a short type number such as "F-1". The
    // image is taken anew on each call, so it shows the present selection.
    const auto colour = [g, col](int Row) {
        const QRect r = g->visualRect(g->model()->index(Row, col));
        return g->viewport()->grab().toImage().pixelColor(r.right() - 2, r.center().y());
    };
    // Opening and clicking can leave a row selected or current. Such a row is drawn in another
    // colour, so both are cleared before the plain colours are measured.
    g->clearSelection();
    g->selectionModel()->clearCurrentIndex();
    EXPECT_EQ(colour(maker), QColor(226, 239, 218));
    // For the other valves the normal background comes from the style and is not a fixed value. It
    // is enough that it is not the green of the maker's valves.
    EXPECT_NE(colour(user), QColor(226, 239, 218));
    EXPECT_NE(colour(none), QColor(226, 239, 218));
    // A selected maker's row has its own darker green, so it remains recognisable under the
    // selection. The selected user row must not take that colour.
    g->selectRow(maker);
    EXPECT_EQ(colour(maker), QColor(112, 173, 71));
    g->selectRow(user);
    EXPECT_NE(colour(user), QColor(112, 173, 71));
}

TEST_F(SafetyValveDbEditorTest, ChosenSeriesFiltersSizesAndCurvesAndShowsItsCounts) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    // The filter text is compared letter by letter, including the blank before the equals sign and
    // the missing one after it.
    EXPECT_EQ(db->SIVDNTable->Filter(), QStringLiteral("StandardId =1"));
    EXPECT_TRUE(db->SIVDNTable->Filtered());
    EXPECT_EQ(db->SIVPNTable->Filter(), QStringLiteral("StandardId =1"));
    // Of the two diameters only "DN 25" belongs to standard 1.
    EXPECT_EQ(db->SIVDNTable->RecordCount(), 1);
    EXPECT_EQ(db->SIVCurve->Filter(), QStringLiteral("(SeriesID < 0) or (SeriesId =10)"));
    // Curve 7 of this series and curve 9 with series number -1 pass; curve 8 belongs to series 11.
    EXPECT_EQ(db->SIVCurve->RecordCount(), 2);
    // The first count covers the maker's series (10 and 11), the second the valves of the chosen
    // series (1, 2 and 3).
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 2"));
    EXPECT_EQ(Status(1), QStringLiteral("Ventile: 3"));
    EXPECT_TRUE(Form->cbGas->isChecked());
    EXPECT_FALSE(Form->cbLiquid->isChecked());
    EXPECT_TRUE(Form->cbCorrosive->isChecked());
    EXPECT_EQ(Form->edManufacturer->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(Form->edSeries->text(), QStringLiteral("A-Feder"));
    // isHidden() is asked and not isVisible(), because this window is not shown: its children
    // would count as not visible even when nobody had hidden them.
    EXPECT_FALSE(Form->cbGas->isHidden());

    // A series without standard: "-1".
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("B-Pilot"));
    // The missing standard becomes -1. No size has that number, so the list is empty instead of
    // showing the sizes of every standard.
    EXPECT_EQ(db->SIVDNTable->Filter(), QStringLiteral("StandardId =-1"));
    EXPECT_EQ(db->SIVDNTable->RecordCount(), 0);
    EXPECT_EQ(db->SIVCurve->Filter(), QStringLiteral("(SeriesID < 0) or (SeriesId =11)"));
    EXPECT_EQ(Status(1), QStringLiteral("Ventile: 1"));

    // The series page: no valve count, no check boxes.
    ClickTree(QStringLiteral("Alpha"));
    // Page 1 is the series page and page 0 the valve page. On the series page the valve panel is
    // emptied, not set to "Ventile: 0".
    EXPECT_EQ(Form->ActivePage(), 1);
    EXPECT_EQ(Status(1), QString());
    for (QWidget* w :
         {static_cast<QWidget*>(Form->cbGas), static_cast<QWidget*>(Form->cbLiquid),
          static_cast<QWidget*>(Form->cbSteam), static_cast<QWidget*>(Form->cbCorrosive),
          static_cast<QWidget*>(Form->cbHeating)})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // A maker without series.
    ClickTree(QStringLiteral("Beta"));
    EXPECT_EQ(Status(0), QStringLiteral("Baureihen: 0"));
}

TEST_F(SafetyValveDbEditorTest, TreeChoosesThePageOnceAfterOpeningThenOnlyClicksDo) {
    Open();
    // After opening the tree stands on the first series of the first maker,
    // which chose the valve page.
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex(),
              TreeRow(QStringLiteral("Alpha"), QStringLiteral("A-Feder")));
    EXPECT_EQ(Form->ActivePage(), 0);
    // By keyboard to the maker row: the page stays, the grids follow.
    Form->cxDBTreeList1->setCurrentIndex(TreeRow(QStringLiteral("Beta")));
    EXPECT_EQ(Form->ActivePage(), 0);
    EXPECT_EQ(Form->ManufacturerId(), 2);
    // A click switches.
    ClickTree(QStringLiteral("Beta"));
    EXPECT_EQ(Form->ActivePage(), 1);
}

TEST_F(SafetyValveDbEditorTest, AFailedUnattendedMergeLeavesTheShippedDatabaseAsItIs) {
    // The open folder holds no database: the editor opens the shipped one,
    // which a merge reads but never locks, saves into or replaces.
    TShippedDataFolder shipped;
    ASSERT_TRUE(shipped.IsValid());
    ASSERT_TRUE(shipped.Fill(Folder));
    // The names and contents before the merge. The comparison at the end covers changed files as
    // well as new ones, such as a lock file.
    const auto before = shipped.Contents();
    const QString broken = fDir.path() + QStringLiteral("/broken/");
    ASSERT_TRUE(QDir().mkpath(broken));
    {
        // The scope closes the file before the merge tries to read it. Its text is no valid table,
        // so the database in this folder exists but cannot be loaded, which is a different case
        // from a folder without a database.
        QFile file(DBClient::TableFileName(broken, QStringLiteral("SIVValve.CDS")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kein Datenbestand");
    }
    Open(EmptyFolder);
    // False reports that the merge did not take place. The call has to return without waiting for
    // a dialog.
    EXPECT_FALSE(Form->SetImportDatabase(broken));
    const auto after = shipped.Contents();
    EXPECT_TRUE(after == before) << TShippedDataFolder::Names(after).toStdString();
    EXPECT_TRUE(QDir(EmptyFolder).isEmpty());
}

TEST_F(SafetyValveDbEditorTest, FolderWithoutDatabaseAsksAndCancelLeavesEverythingEmpty) {
    // As at the program's start: nothing loaded yet, and no database below
    // the program's folder either (the build ships one there), so that the
    // search ends in the open dialog.
    DMSiVDB::DataModuleSIVDB()->ClearValveDatabase();
    // Redirects the search for a shipped database to the empty folder. The empty string afterwards
    // takes the redirection back, so it covers just the opening of the window.
    StrFunc::SetProgramDataFolder(EmptyFolder);
    Open(EmptyFolder);
    StrFunc::SetProgramDataFolder(QString());
    // ChosenFolder is empty, so the dialog is recorded and then cancelled. Tree and both grids
    // have to be empty after that, and not filled with leftovers.
    EXPECT_TRUE(DialogTitles.contains(QStringLiteral("Sicherheitsventildatenbank oeffnen")))
        << DialogTitles.join(u'|').toStdString();
    EXPECT_EQ(Form->TreeModel->rowCount(), 0);
    EXPECT_EQ(Form->cxGrid1DBTableView1->model()->rowCount(), 0);
    EXPECT_EQ(Form->cxGrid2DBTableView1->model()->rowCount(), 0);
}

TEST_F(SafetyValveDbEditorTest, LockHeldElsewhereOpensReadOnly) {
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    const QString lock = Folder + db->LockFileName();
    EXPECT_EQ(db->LockFileName(), QStringLiteral("SIV.Loc"));
    // Starts as true, so that a call which left the flag alone would not pass for a lock that was
    // obtained.
    bool otherReadOnly = true;
    int32_t otherHandle = -1;
    // Takes the lock the way another running program would. The first path is the file to lock,
    // the second one to release; the handle comes back in the last argument and is needed to
    // release the lock later.
    YRKProcs::GetAndSetLockDB(lock, QString(), false, false, otherReadOnly, otherHandle);
    ASSERT_FALSE(otherReadOnly);
    Open();
    // The database opens all the same, but without the right to write. A change in memory is still
    // possible, yet it does not enable saving.
    EXPECT_TRUE(Form->CdsReadOnly());
    EXPECT_EQ(Status(2), QStringLiteral("[nur lesen]"));
    RenameManufacturer(1, QStringLiteral("Neu"));
    EXPECT_FALSE(Form->ActionSaveDB->isEnabled());
    EXPECT_EQ(Form->ActionSaveDB->text(), QStringLiteral("&Speichern"));
    bool ro = true;
    // Releases the lock with the handle obtained above. It belongs to the test and not to the
    // window's data module, so the Unlock in TearDown would not let go of it.
    YRKProcs::GetAndSetLockDB(QString(), lock, false, false, ro, otherHandle);
}

TEST_F(SafetyValveDbEditorTest, UndoRebuildsTheTreeAndEndsWithSavingOrOpening) {
    Open();
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    // The new name is put into the tree as well. The undo then has to restore both the record and
    // the tree.
    RenameManufacturer(1, QStringLiteral("Gamma"), true);
    EXPECT_TRUE(TreeMakers().contains(QStringLiteral("Gamma")));
    EXPECT_TRUE(Form->DBChanged());
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_TRUE(TreeMakers().contains(QStringLiteral("Alpha")));
    EXPECT_FALSE(TreeMakers().contains(QStringLiteral("Gamma")));
    // After undoing the one change there is, the database counts as unchanged again and there is
    // nothing left to undo.
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());

    // Saving ends the undo history: "Delta" is on disk now and cannot be taken back by the
    // command.
    RenameManufacturer(1, QStringLiteral("Delta"));
    Form->ActionSaveDB->trigger();
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    // Editing a valve row marks the database changed before the edit.
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    // Edit alone is enough to mark the database as changed, before any field is set or posted.
    // Cancel below drops the edit but not the mark, so saving is still possible and clears it.
    Form->DeviceClone->Edit();
    EXPECT_TRUE(Form->DBChanged());
    EXPECT_TRUE(Form->ActionSaveDB->isEnabled());
    Form->DeviceClone->Cancel();
    Form->ActionSaveDB->trigger();
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());

    // This change is not saved: No is the answer to the question whether to save, and the same
    // folder is opened again. The tree must then show "Delta", the name stored last, and not
    // "Epsilon".
    RenameManufacturer(1, QStringLiteral("Epsilon"));
    Answers = {mrNo};
    ChosenFolder = Folder;
    Messages.clear();
    Form->ActionOpenDB->trigger();
    ASSERT_FALSE(Messages.isEmpty());
    EXPECT_EQ(Messages[0], QStringLiteral("Aenderungen in der Ventildatenbank sichern?"));
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    EXPECT_FALSE(Form->DBChanged());
    EXPECT_TRUE(TreeMakers().contains(QStringLiteral("Delta")));
}

TEST_F(SafetyValveDbEditorTest, CloseAsksAndAFailedSaveKeepsTheWindowOpen) {
    Open();
    RenameManufacturer(1, QStringLiteral("Geaendert"));
    // Cancel means neither saving nor closing, so the query answers false and the change is still
    // there for the following steps.
    Answers = {mrCancel};
    EXPECT_FALSE(Form->FormFluvonCloseQuery());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0], QStringLiteral("Aenderungen in der Ventildatenbank sichern?"));
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    const QString lock = Folder + db->LockFileName();
    // The window holds the lock of the folder at this point. It is released so that the test can
    // take it in the role of another program.
    db->Unlock();
    bool otherReadOnly = true;
    int32_t otherHandle = -1;
    YRKProcs::GetAndSetLockDB(lock, QString(), false, false, otherReadOnly, otherHandle);
    ASSERT_FALSE(otherReadOnly);
    // Yes asks for saving, but the lock is held elsewhere and the save cannot succeed. Closing now
    // would lose the change, so the query has to answer false.
    Answers = {mrYes};
    EXPECT_FALSE(Form->FormFluvonCloseQuery());
    bool ro = true;
    // With the lock free again, the same question with the same answer saves and lets the window
    // close.
    YRKProcs::GetAndSetLockDB(QString(), lock, false, false, ro, otherHandle);
    Answers = {mrYes};
    EXPECT_TRUE(Form->FormFluvonCloseQuery());
    // A data module of its own reads the files back. The shared one still holds the new name in
    // memory and would prove nothing about the disk.
    TDataModuleSIVDB other;
    QString path = Folder;
    ASSERT_TRUE(other.LoadValveDatabase(path, true, true, true));
    ASSERT_TRUE(other.SIVManufacturer->Locate(QStringLiteral("ManufacturerID"), 1));
    EXPECT_EQ(other.SIVManufacturer->FieldByName(QStringLiteral("ManufacturerName"))->AsString(),
              QStringLiteral("Geaendert"));
}

TEST_F(SafetyValveDbEditorTest, SaveAsIntoAnotherFolderOffersItForTheCalculation) {
    // The calculation is set to the folder that is open, so saving into another folder makes a
    // difference for it.
    UMainOptions::MainOptions()->SetSafetyValvesDBPath(Folder);
    Open();
    RenameManufacturer(1, QStringLiteral("Neu"));
    ChosenFolder = OtherFolder;
    Messages.clear();
    // The one answer goes to the question whether the calculation shall use the new folder. Saving
    // itself must not ask anything, as the count of messages shows.
    Answers = {mrYes};
    Form->ActionSaveAs->trigger();
    EXPECT_FALSE(Form->DBChanged());
    ASSERT_EQ(Messages.size(), 1);
    // Only the beginning is compared, because the folder, which differs from run to run, follows
    // it. The \r breaks the line within the message.
    EXPECT_TRUE(Messages[0].startsWith(
        QStringLiteral("Moechten Sie die neue Datenbank fuer die Sicherheitsventile Berechnung in "
                       "Fluvon benutzten?\rOrdner: ")))
        << Messages[0].toStdString();
    // Both paths are cleaned first, since one may end with a slash and the other may not. The
    // option has to point to the new folder and the default path must be switched off.
    EXPECT_EQ(QDir::cleanPath(UMainOptions::MainOptions()->SafetyValvesDBPath()),
              QDir::cleanPath(OtherFolder));
    EXPECT_FALSE(UMainOptions::MainOptions()->UseDefaultDBPath());
    EXPECT_TRUE(QFileInfo::exists(OtherFolder + QStringLiteral("SIVValve.CDS")));
}

TEST_F(SafetyValveDbEditorTest, LogShowsItselfSavesAndCanBeHidden) {
    TTestWindow& w = Open();
    EXPECT_FALSE(w.LogShown());
    // The first added line makes the log appear by itself. This goes on until the user hides or
    // shows it with the command.
    w.AddLog(QStringLiteral("Zeile 1"));
    w.AddLog(QStringLiteral("Zeile 2"));
    EXPECT_TRUE(w.LogShown());
    w.ChosenFile = fDir.path() + QStringLiteral("/log.txt");
    w.ActionSaveLog->trigger();
    EXPECT_EQ(w.DialogTitle, QStringLiteral("Protokoll speichern unter"));
    EXPECT_TRUE(w.DialogFilter.contains(QStringLiteral("*.txt")));
    EXPECT_TRUE(w.DialogFilter.startsWith(QStringLiteral("Logdatei")));
    // The proposal was noted in ExecuteFileDialog before the chosen name replaced it.
    EXPECT_EQ(w.ProposedFile, QStringLiteral("SIVImportLog.txt"));
    QFile file(w.ChosenFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Each line ends with a line break, the last one included. Reading in text mode turns a \r\n
    // into \n, so the comparison holds for either form.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("Zeile 1\nZeile 2\n"));
    // Cancelled: nothing written.
    w.ChosenFile.clear();
    EXPECT_FALSE(w.SaveLog());

    // Clearing hides the empty log while it shows itself.
    w.ActionClearLog->trigger();
    EXPECT_FALSE(w.LogShown());
    // "anzeigen/ausblenden" toggles and stops the showing by itself.
    w.ActionHideLog->trigger();
    EXPECT_TRUE(w.LogShown());
    w.ActionHideLog->trigger();
    EXPECT_FALSE(w.LogShown());
    w.AddLog(QStringLiteral("Zeile 3"));
    EXPECT_FALSE(w.LogShown());
}

TEST_F(SafetyValveDbEditorTest, MakerModeNeedsTheRightAndShowsItsCommands) {
    Open();
    EXPECT_FALSE(Form->ActionKelvoMode->isVisible());
    // Without the right the setter has no effect, so the mode cannot be entered past the hidden
    // command either.
    Form->SetParKelvo(true);
    EXPECT_FALSE(Form->ParKelvo());
    // The first window is closed before the right changes, so the next one is created under the
    // new setting.
    Form.reset();

    GrantMakerMode(true);
    // The exchange module must exist for the check below that the mode is passed on to it.
    DMSiV::Create();
    Open();
    EXPECT_TRUE(Form->ActionKelvoMode->isVisible());
    // Having the right does not switch the mode on: the switch is visible, but its commands stay
    // hidden until it is used.
    EXPECT_FALSE(Form->ParKelvo());
    for (QAction* a : {Form->ActionSetKelvo, Form->ActionSetUser, Form->ActionEmptyDB})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    Form->ActionKelvoMode->trigger();
    EXPECT_TRUE(Form->ParKelvo());
    for (QAction* a : {Form->ActionSetKelvo, Form->ActionSetUser, Form->ActionEmptyDB})
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
    // The device editors' protection commands stay away.
    EXPECT_FALSE(Form->ActionProtectManufacturer->isVisible());
    EXPECT_FALSE(Form->ActionDeleteProtectedSeries->isVisible());
    ASSERT_NE(DMSiV::DataModuleSiV(), nullptr);
    // The mode is kept in two places, in the window and in the exchange module. Both have to
    // change together, on the way in and on the way out.
    EXPECT_TRUE(DMSiV::DataModuleSiV()->ParKelvo());
    Form->ActionKelvoMode->trigger();
    EXPECT_FALSE(Form->ParKelvo());
    EXPECT_FALSE(DMSiV::DataModuleSiV()->ParKelvo());
    EXPECT_FALSE(Form->ActionSetKelvo->isVisible());
}

TEST_F(SafetyValveDbEditorTest, DoubleClickAndDeleteRunTheCommandOfTheControl) {
    Open();
    // Records which command ran, by the object name of its action. OnDialog is not set in this
    // test, so each dialog a command opens is cancelled at once.
    QStringList ran;
    for (QAction* a : {Form->ActionEditValve, Form->ActionNewValve, Form->ActionNewSeries,
                       Form->ActionNewManufacturer, Form->ActionDeleteValve,
                       Form->ActionDeleteSeries, Form->ActionDeleteManufacturer})
        QObject::connect(a, &QAction::triggered, Form.get(), [&ran, a] { ran << a->objectName(); });
    // The key is sent straight to the widget. That needs no focus and no visible window.
    const auto press = [](QWidget* W) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(W, &e);
    };
    // A series with valves on the valve page: edit valve.
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    // With a series that has valves, a double click edits the valve. Delete then acts on what the
    // control shows: a valve in the valve grid, a series when the tree stands on a series.
    Form->ValveGridDblClick();
    press(Form->cxGrid1DBTableView1);
    press(Form->cxDBTreeList1);
    EXPECT_EQ(ran,
              (QStringList{QStringLiteral("ActionEditValve"), QStringLiteral("ActionDeleteValve"),
                           QStringLiteral("ActionDeleteSeries")}));
    // A maker without series: only new series is left of the four.
    ran.clear();
    // (The series grid first: Delete in the tree takes the maker away.)
    ClickTree(QStringLiteral("Beta"));
    // Beta has no series, so there is no valve to edit and no series to add one to; a new series
    // is what remains. Delete in the empty series grid runs nothing, which is why the list has two
    // entries for three actions.
    Form->ValveGridDblClick();
    press(Form->cxGrid2DBTableView1);
    press(Form->cxDBTreeList1);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("ActionNewSeries"),
                                QStringLiteral("ActionDeleteManufacturer")}));
}

TEST_F(SafetyValveDbEditorTest, OnDisplayNothingIsCutAndTheTreeKeysMoveTheGrids) {
    FLUVON_RUN_ON_X_DISPLAY();
    // A fixed font and size, because the widths measured below depend on it.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Open();
    Form->resize(1200, 700);
    Form->show();
    ASSERT_TRUE(TestWait::Exposed(Form.get()));
    Form->cxDBTreeList1->expandAll();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    QApplication::processEvents();
    // Each grid lies on its own page and gets its final size when that page is active. The page is
    // therefore switched, and the events are processed, before the columns are measured.
    for (QTableView* g : {Form->cxGrid1DBTableView1, Form->cxGrid2DBTableView1}) {
        Form->SetActivePage(g == Form->cxGrid1DBTableView1 ? 0 : 1);
        QApplication::processEvents();
        const QFontMetrics head(g->horizontalHeader()->font());
        const QFontMetrics cells(g->font());
        for (int c = 0; c < g->model()->columnCount(); ++c) {
            if (g->isColumnHidden(c)) continue;
            const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
            // Two conditions per visible column: the caption must fit in the header and each cell
            // text in the column. Header and cells can have different fonts, so each is measured
            // with its own metrics.
            EXPECT_GE(g->horizontalHeader()->sectionSize(c), head.horizontalAdvance(caption))
                << caption.toStdString();
            for (int r = 0; r < g->model()->rowCount(); ++r) {
                const QString text = g->model()->index(r, c).data().toString();
                EXPECT_GE(g->columnWidth(c), cells.horizontalAdvance(text)) << text.toStdString();
            }
        }
        if (g == Form->cxGrid2DBTableView1)
            Form->grab().save(XvfbDisplay::ArtefactFolder() +
                              QStringLiteral("/SafetyValveDbEditor-series.png"));
    }
    Form->SetActivePage(0);
    QApplication::processEvents();
    // A box narrower than its size hint would cut its caption.
    for (QCheckBox* b :
         {Form->cbGas, Form->cbLiquid, Form->cbSteam, Form->cbCorrosive, Form->cbHeating})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    TYRKdxStatusBar* bar = Form->StatusBar1;
    const QFontMetrics fm(bar->font());
    for (int p = 0; p < bar->PanelCount(); ++p) {
        const QString text = bar->Panels(p)->Text();
        // Panel texts depend on the page, and an empty panel needs no width. The filled ones must
        // hold their text and must not reach beyond the bar.
        if (text.isEmpty()) continue;
        EXPECT_GE(bar->PanelRect(p).width(), fm.horizontalAdvance(text)) << text.toStdString();
        EXPECT_LE(bar->PanelRect(p).right(), bar->width()) << text.toStdString();
    }
    Form->grab().save(XvfbDisplay::ArtefactFolder() +
                      QStringLiteral("/SafetyValveDbEditor-valves.png"));

    // Down to the next series: the valve grid follows at once; Up twice to
    // the maker's row, whose series fill the grid.
    Form->cxDBTreeList1->setFocus();
    // Real key presses this time, which need the focus. The tree moves from A-Feder to B-Pilot,
    // whose single valve is P-1.
    QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Down);
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), QStringLiteral("B-Pilot"));
    EXPECT_EQ(Form->SeriesId(), 11);
    EXPECT_EQ(Column(Form->cxGrid1DBTableView1, QStringLiteral("TypNo")),
              QStringList{QStringLiteral("P-1")});
    EXPECT_EQ(Status(1), QStringLiteral("Ventile: 1"));
    QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Up);
    EXPECT_EQ(Form->SeriesId(), 10);
    QTest::keyClick(Form->cxDBTreeList1, Qt::Key_Up);
    EXPECT_EQ(Form->cxDBTreeList1->currentIndex().data().toString(), QStringLiteral("Alpha"));
    // The page was set to 0 above and the arrow keys leave it there, even though the tree now
    // stands on a maker.
    EXPECT_EQ(Form->ActivePage(), 0);
    Form->close();
}

// ---- Record commands ----

namespace {

// Counts all records of a table whatever filter it has. The clone is made with its settings reset,
// so it takes over no filter from the source, and the position of the source is not moved.
int Count(TClientDataSet* Table) {
    TClientDataSet all;
    all.CloneCursor(Table, true);
    return all.RecordCount();
}

// Accepts the dialog as its "Ok" would and hands it to Check first.
template <class TForm> std::function<int(QDialog&)> Accept(std::function<void(TForm&)> Check) {
    return [Check](QDialog& Dialog) {
        // If another kind of dialog comes up, the test records a failure and the dialog is
        // rejected, so that the command does not store anything on the strength of it.
        auto* form = qobject_cast<TForm*>(&Dialog);
        EXPECT_NE(form, nullptr) << Dialog.metaObject()->className();
        if (!form) return int(QDialog::Rejected);
        // An empty function is allowed and means that the dialog is accepted as it is.
        if (Check) Check(*form);
        // accept() may refuse, as the material list does with doubled names. The dialog's own
        // result is therefore returned and not a fixed Accepted.
        Dialog.accept();
        return Dialog.result();
    };
}

} // namespace

TEST_F(SafetyValveDbEditorTest, NewManufacturerAndNewSeriesOpenTheRecordOfTheDefaultName) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    QStringList names;
    Form->OnDialog = Accept<TFormEditManufacturer>(
        [&](TFormEditManufacturer& F) { names << F.EditName()->text(); });
    // Both runs propose the same default name. The first adds the maker; the second finds a maker
    // of that name and opens it, so the count is 2 + 1 = 3 and not 4.
    Form->ActionNewManufacturer->trigger();
    Form->ActionNewManufacturer->trigger();
    EXPECT_EQ(names, (QStringList{"Neuer Hersteller", "Neuer Hersteller"}));
    EXPECT_EQ(Count(db->SIVManufacturer), 3) << "the second opens the first";
    EXPECT_TRUE(TreeMakers().contains(QStringLiteral("Neuer Hersteller")));
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());

    ClickTree(QStringLiteral("Alpha"));
    QList<bool> standardEditable;
    Form->OnDialog = Accept<TFormEditSiVSeries>([&](TFormEditSiVSeries& F) {
        EXPECT_EQ(F.windowTitle(), "Neue Baureihe");
        EXPECT_EQ(F.EditSeriesName()->text(), "Neue Baureihe");
        standardEditable << F.LookupStandard()->isEnabled();
    });
    // Taken before the two commands, and used again at the end for the cancelled series. One
    // record more is expected in both places.
    const int series = Count(db->SIVSerie);
    Form->ActionNewSeries->trigger();
    Form->ActionNewSeries->trigger();
    EXPECT_EQ(Count(db->SIVSerie), series + 1);
    EXPECT_EQ(standardEditable, (QList<bool>{true, true}));
    TClientDataSet all;
    all.CloneCursor(db->SIVSerie, true);
    ASSERT_TRUE(all.Locate("SeriesName", "Neue Baureihe"));
    // A new series gets standard 1 and the maker chosen in the tree. It also becomes the chosen
    // series of the window, so the user can go on with it.
    EXPECT_EQ(all.FieldByName("StandardId")->AsInteger(), 1);
    EXPECT_EQ(all.FieldByName("ManufacturerID")->AsInteger(), 1);
    EXPECT_EQ(Form->SeriesId(), all.FieldByName("SeriesID")->AsInteger());

    // An existing series keeps its standard.
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    Form->OnDialog = Accept<TFormEditSiVSeries>(
        [&](TFormEditSiVSeries& F) { standardEditable << F.LookupStandard()->isEnabled(); });
    Form->ActionEditSeries->trigger();
    // Series 10 already has valves whose sizes belong to its standard. The field for the standard
    // is locked for it, unlike for the new series above.
    EXPECT_EQ(standardEditable.last(), false);

    // A cancelled new series leaves none.
    ClickTree(QStringLiteral("Beta"));
    // Without a handler the dialog is rejected. The series that was added for the dialog has to
    // disappear again.
    Form->OnDialog = nullptr;
    Form->ActionNewSeries->trigger();
    EXPECT_EQ(Count(db->SIVSerie), series + 1);
}

TEST_F(SafetyValveDbEditorTest, ASeriesWithMakerValvesOpensReadOnlyOutsideMakerMode) {
    GrantMakerMode(true);
    Open();
    // One entry per opened dialog, in the order of the commands: A-Feder, B-Pilot, and B-Pilot
    // again in maker mode.
    QList<bool> readOnly;
    Form->OnDialog = Accept<TFormEditSiVSeries>([&](TFormEditSiVSeries& F) {
        readOnly << F.OnlyRead();
        EXPECT_EQ(F.LookupManufacturer()->currentText(), "Alpha");
    });
    // A-Feder holds a valve with flag "F" and one without; B-Pilot one without.
    for (const char* series : {"A-Feder", "B-Pilot"}) {
        ClickTree(QStringLiteral("Alpha"), QLatin1String(series));
        Form->ActionEditSeries->trigger();
    }
    // The tree still stands on B-Pilot, the last series of the loop. The same series that was
    // read-only a moment ago must now be editable.
    Form->ActionKelvoMode->trigger();
    ASSERT_TRUE(Form->ParKelvo());
    Form->ActionEditSeries->trigger();
    EXPECT_EQ(readOnly, (QList<bool>{true, true, false}));
    // A renamed series is stored and the tree follows.
    Form->OnDialog = Accept<TFormEditSiVSeries>([](TFormEditSiVSeries& F) {
        // The whole name is selected first, so the typed text replaces it instead of being added
        // to it.
        F.EditSeriesName()->selectAll();
        QTest::keyClicks(F.EditSeriesName(), QStringLiteral("B-Neu"));
    });
    Form->ActionEditSeries->trigger();
    // The renamed series must not appear under both names, as it would if the tree gained a row
    // without losing the old one.
    EXPECT_FALSE(TreeRow(QStringLiteral("Alpha"), QStringLiteral("B-Neu")).isValid() &&
                 TreeRow(QStringLiteral("Alpha"), QStringLiteral("B-Pilot")).isValid());
    EXPECT_TRUE(TreeRow(QStringLiteral("Alpha"), QStringLiteral("B-Neu")).isValid());
    Form->ActionUndoMain->trigger();
    EXPECT_TRUE(TreeRow(QStringLiteral("Alpha"), QStringLiteral("B-Pilot")).isValid());
}

TEST_F(SafetyValveDbEditorTest, DeletingASeriesWithoutValvesKeepsItWhenItsMaterialsAreKept) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    // Two series without valves: 12 gets an assigned material, 13 has nothing at all. They are
    // added behind the window's back, so the tree has to be rebuilt before they can be clicked.
    Add(db->SIVSerie, {{"SeriesID", 12}, {"ManufacturerID", 1}, {"SeriesName", "C-Leer"}});
    Add(db->SIVSerie, {{"SeriesID", 13}, {"ManufacturerID", 1}, {"SeriesName", "D-Ohne"}});
    Add(db->SIVMaterial, {{"MaterialId", 1}, {"GermanName", "Stahl"}, {"EnglishName", "Steel"}});
    Add(db->SIVMatCross, {{"SeriesID", 12}, {"MaterialId", 1}});
    Form->BuildSeriesTree();
    // Asks for the material assignments of series 12 anew on each call, so it shows the state
    // after the last command.
    const auto assignments = [&] {
        return TFormMainSIVExplorer::NewMaterialsOfSeries(12)->RecordCount();
    };
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("C-Leer"));
    // The series has no valves, but its assigned material is reason enough to ask. No must leave
    // both the series and the assignment.
    Answers = {mrNo};
    Messages.clear();
    Form->ActionDeleteSeries->trigger();
    EXPECT_EQ(Messages, QStringList{"Alle Ventile der Baureihe C-Leer loeschen?"});
    EXPECT_TRUE(TreeRow(QStringLiteral("Alpha"), QStringLiteral("C-Leer")).isValid());
    EXPECT_EQ(assignments(), 1);
    // Yes removes the series together with its assignment, and one undo brings both back.
    Answers = {mrYes};
    Form->ActionDeleteSeries->trigger();
    EXPECT_FALSE(TreeRow(QStringLiteral("Alpha"), QStringLiteral("C-Leer")).isValid());
    EXPECT_EQ(assignments(), 0);
    Form->ActionUndoMain->trigger();
    EXPECT_TRUE(TreeRow(QStringLiteral("Alpha"), QStringLiteral("C-Leer")).isValid());
    EXPECT_EQ(assignments(), 1);
    // Nothing to keep: deleted without a question, as one undo step.
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("D-Ohne"));
    Messages.clear();
    Form->ActionDeleteSeries->trigger();
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'\n').toStdString();
    EXPECT_FALSE(TreeRow(QStringLiteral("Alpha"), QStringLiteral("D-Ohne")).isValid());
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
    // A series whose valves are kept stays.
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("B-Pilot"));
    // Here the question concerns real valves. Refusing it must also stop the deletion of the
    // series that holds them.
    Answers = {mrNo};
    Form->ActionDeleteSeries->trigger();
    EXPECT_TRUE(TreeRow(QStringLiteral("Alpha"), QStringLiteral("B-Pilot")).isValid());
}

TEST_F(SafetyValveDbEditorTest, DeletingAManufacturerTakesItsSeriesAndValvesAndUndoBringsThemBack) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    ClickTree(QStringLiteral("Alpha"));
    // A single Yes covers everything below the maker. If each series asked for itself, the list
    // would run out and the default answer would be used.
    Answers = {mrYes};
    Messages.clear();
    Form->ActionDeleteManufacturer->trigger();
    EXPECT_EQ(Messages.value(0), "Alle Baureihen des Herstellers Alpha loeschen?");
    EXPECT_EQ(TreeMakers(), QStringList{"Beta"});
    EXPECT_EQ(Count(db->SIVSerie), 0);
    EXPECT_EQ(Count(db->SIVValve), 0);
    // Curves 7 and 8 belong to the deleted series. Curve 9 has series number -1 and is left.
    EXPECT_EQ(Count(db->SIVCurve), 1) << "a curve of no series stays";
    // Makers, series, valves and curves are four tables, and a single undo has to restore all of
    // them.
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(Count(db->SIVSerie), 2);
    EXPECT_EQ(Count(db->SIVValve), 4);
    EXPECT_EQ(Count(db->SIVCurve), 3);
}

TEST_F(SafetyValveDbEditorTest, DeletingAValveAsksAndIsOneUndoStep) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    // The command deletes the valve on which the cursor of the grid stands, so the cursor is set
    // first. It is set again after the refused deletion, so the second attempt surely meets the
    // same valve.
    ASSERT_TRUE(Form->DeviceClone->Locate("ValveId", 1));
    Answers = {mrNo, mrYes};
    Messages.clear();
    Form->ActionDeleteValve->trigger();
    EXPECT_EQ(Count(db->SIVValve), 4);
    ASSERT_TRUE(Form->DeviceClone->Locate("ValveId", 1));
    Form->ActionDeleteValve->trigger();
    EXPECT_EQ(Messages, (QStringList{"Soll das Ventil geloescht werden?",
                                     "Soll das Ventil geloescht werden?"}));
    EXPECT_EQ(Count(db->SIVValve), 3);
    // Valve 1 refers to curve 7 in ALiqPoly. Of the 3 curves 2 remain, and the undo restores valve
    // and curve together.
    EXPECT_EQ(Count(db->SIVCurve), 2) << "its curve went with it";
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Count(db->SIVValve), 4);
    EXPECT_EQ(Count(db->SIVCurve), 3);
}

TEST_F(SafetyValveDbEditorTest, KelvoFlagForTheSeriesOrAllAndEmptyingIsUndone) {
    GrantMakerMode(true);
    Open();
    Form->ActionKelvoMode->trigger();
    ASSERT_TRUE(Form->ParKelvo());
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    // Lists every valve as "id=flag", independent of filters and sorted as text. A valve without a
    // flag appears as "3=".
    const auto flags = [&] {
        QStringList f;
        TClientDataSet all;
        all.CloneCursor(db->SIVValve, true);
        for (all.First(); !all.Eof(); all.Next())
            f << all.FieldByName("ValveId")->AsString() + u'=' +
                     all.FieldByName("Flag")->AsString();
        f.sort();
        return f;
    };
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("B-Pilot"));
    // Yes means the chosen series only: B-Pilot holds valve 4, and the other three keep their
    // flags.
    Answers = {mrYes};
    Form->ActionSetKelvo->trigger();
    EXPECT_EQ(flags(), (QStringList{"1=F", "2=U", "3=", "4=F"}));
    // "All" means the whole database. The user's flag of valve 2 is replaced as well, not just the
    // missing one of valve 3.
    Answers = {mrAll};
    Form->ActionSetKelvo->trigger();
    EXPECT_EQ(flags(), (QStringList{"1=F", "2=F", "3=F", "4=F"}));
    // The change log of the table grows with each posted change. An equal count shows that valves
    // which already have the flag are not written again.
    const int changes = db->SIVValve->ChangeCount();
    Answers = {mrAll};
    Form->ActionSetKelvo->trigger();
    EXPECT_EQ(db->SIVValve->ChangeCount(), changes) << "a second run changes nothing";

    // Emptying the database is one undo step and marks it changed.
    Form->ActionSaveDB->trigger();
    ASSERT_FALSE(Form->DBChanged());
    Form->ActionEmptyDB->trigger();
    EXPECT_TRUE(Form->DBChanged());
    for (TClientDataSet* t :
         {db->SIVManufacturer, db->SIVSerie, static_cast<TClientDataSet*>(db->SIVValve),
          static_cast<TClientDataSet*>(db->SIVCurve)})
        EXPECT_EQ(Count(t), 0) << t->Name().toStdString();
    EXPECT_TRUE(TreeMakers().isEmpty());
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(Count(db->SIVValve), 4);
    EXPECT_EQ(Count(db->SIVCurve), 3);
    EXPECT_FALSE(Form->DBChanged());
}

TEST_F(SafetyValveDbEditorTest, TheSizeListsOpenForTheSeriesStandardAndKeepTheFilter) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    // Choosing the series has set this filter. The dialogs for the sizes work on the same tables,
    // so the window must put it back afterwards.
    const QString filter = db->SIVDNTable->Filter();
    const bool filtered = db->SIVDNTable->Filtered();
    QStringList opened;
    // Notes the class of each dialog and cancels it, which is enough to see that the right one
    // opened for each command.
    Form->OnDialog = [&](QDialog& D) {
        opened << D.metaObject()->className();
        D.reject();
        return int(QDialog::Rejected);
    };
    Form->ActionEditDN->trigger();
    Form->ActionEditPN->trigger();
    EXPECT_EQ(opened, (QStringList{"TFormNewDNSiV", "TFormNewPNSiV"}));
    EXPECT_EQ(db->SIVDNTable->Filter(), filter);
    EXPECT_EQ(db->SIVDNTable->Filtered(), filtered);
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled()) << "cancelled lists record nothing";
}

namespace {

// Cancels the progress window of the deletion of the Nth series as soon as
// it shows.
class TCancelNthProgress : public QObject {
public:
    // Installed on the application, so it sees the events of every object, including a progress
    // window that is created deep inside a command and that the test cannot reach otherwise. The
    // destructor takes it out again; the object must therefore live no longer than the part of the
    // test it is meant for.
    explicit TCancelNthProgress(int N) : fN(N) { qApp->installEventFilter(this); }
    ~TCancelNthProgress() override { qApp->removeEventFilter(this); }
    // Number of progress windows seen so far, which equals the number of deletions begun. It goes
    // on counting after the cancelled one.
    int Shown = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // Acts on the Show event and sets the cancel mark before the work has begun in earnest.
        // With N = 2 the first window passes, the second is cancelled.
        if (Event->type() == QEvent::Show)
            if (auto* progress = qobject_cast<TFormCustomProgress*>(Watched))
                if (++Shown == fN) progress->SetCanceled(true);
        // False lets the event go on to its receiver, so the window is shown as usual.
        return false;
    }

private:
    int fN;
};

} // namespace

TEST_F(SafetyValveDbEditorTest,
       CancellingTheDeletionOfTheSecondSeriesKeepsAllThreeWithTheirValves) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    // A third series, so that the cancelled second one is not the last: there is one deletion
    // done, one interrupted and one not begun. The tree is rebuilt because the records are added
    // directly.
    Add(db->SIVSerie, {{"SeriesID", 12}, {"ManufacturerID", 1}, {"SeriesName", "C-Dritte"}});
    Add(db->SIVValve, {{"ValveId", 5}, {"SeriesID", 12}, {"TypNo", "C-1"}, {"A0", 80.0}});
    Form->BuildSeriesTree();
    ClickTree(QStringLiteral("Alpha"));
    TCancelNthProgress cancel(2);
    Answers = {mrYes};
    Form->ActionDeleteManufacturer->trigger();
    // A count of 3 would mean that the deletion went on to the third series in spite of the
    // cancel.
    EXPECT_EQ(cancel.Shown, 2) << "the deletion stopped in the second series";
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta"}));
    // The first series had already been deleted when the second was cancelled. It has to come back
    // with its valves and curves, so that all 3 series, 5 valves and 3 curves are there.
    EXPECT_EQ(Count(db->SIVSerie), 3);
    EXPECT_EQ(Count(db->SIVValve), 5);
    EXPECT_EQ(Count(db->SIVCurve), 3);
    for (const char* series : {"A-Feder", "B-Pilot", "C-Dritte"})
        EXPECT_TRUE(TreeRow(QStringLiteral("Alpha"), QLatin1String(series)).isValid()) << series;
}

namespace {

// A valve of A-Feder with curves of three kinds, each starting at its own value.
void AddValveWithThreeCurves(TDataModuleSIVDB* db) {
    // The valve refers to curves 21, 22 and 23, clear of the ids 7 to 9 in Fill. AGasPoly is left
    // out, so the fourth kind has no curve. The user's flag makes the valve editable outside maker
    // mode.
    Add(db->SIVValve, {{"ValveId", 6},
                       {"SeriesID", 10},
                       {"TypNo", "K-6"},
                       {"A0", 600.0},
                       {"HLiqPoly", 21},
                       {"HGasPoly", 22},
                       {"ALiqPoly", 23},
                       {"Flag", "U"}});
    // Function type 1 is a polynomial. With K1 = 1 the curve with K0 = 0.1 runs from 0.1 at x = 0
    // to 0.6 at x = 0.5. The different K0 let a test see which curve landed in which place.
    for (const auto& [id, k0] : {std::pair{21, 0.1}, std::pair{22, 0.2}, std::pair{23, 0.3}})
        Add(db->SIVCurve, {{"CurveID", id},
                           {"SeriesID", 10},
                           {"FunctionTypeID", 1},
                           {"Tmin", 0.0},
                           {"Tmax", 0.5},
                           {"K0", k0},
                           {"K1", 1.0}});
}

} // namespace

TEST_F(SafetyValveDbEditorTest, TheValveCurvesShowOnScreenWithTheirAxes) {
    FLUVON_RUN_ON_X_DISPLAY();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);
    Open();
    // The valve is added after the window has opened and loaded its tables, as loading would
    // replace it. The click that follows lets the grid pick it up.
    AddValveWithThreeCurves(DMSiVDB::DataModuleSIVDB());
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    ASSERT_TRUE(Form->DeviceClone->Locate("ValveId", 6));
    bool shown = false;
    Form->OnDialog = [&](QDialog& D) {
        D.show();
        // The handler returns int, so the ASSERT macros, which return nothing, cannot be used in
        // it. EXPECT is used in handlers like this one, followed by an explicit return where going
        // on would make no sense.
        EXPECT_TRUE(TestWait::Exposed(&D));
        QApplication::processEvents();
        shown = true;
        EXPECT_TRUE(D.grab().save(
            QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("fShowAllFunctions.png"))));
        D.reject();
        return int(QDialog::Rejected);
    };
    Form->ActionShowCurves->trigger();
    EXPECT_TRUE(shown);
}

TEST_F(SafetyValveDbEditorTest, TheValveCurvesFillTheChartsInKindOrder) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    // Liquid lift, gas lift and liquid pressure ratio; no gas pressure ratio.
    AddValveWithThreeCurves(db);
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    ASSERT_TRUE(Form->DeviceClone->Locate("ValveId", 6));
    bool shown = false;
    Form->OnDialog = [&](QDialog& D) {
        auto* w = qobject_cast<TFormShowAllFunctions*>(&D);
        EXPECT_NE(w, nullptr);
        if (!w) return int(QDialog::Rejected);
        shown = true;
        // The expected first values in the order liquid lift, gas lift, liquid pressure ratio,
        // which are the K0 of curves 21, 22 and 23.
        const double first[] = {0.1, 0.2, 0.3};
        for (int slot = 0; slot < 3; ++slot) {
            const TFormShowAllFunctions::TSlot& s = w->Slot(slot);
            EXPECT_FALSE(s.Chart->isHidden()) << slot;
            // 101 points make 100 equal steps from Tmin to Tmax, so point 0 lies at x = 0 and
            // point 100 at x = 0.5.
            EXPECT_EQ(s.Function->count(), 101) << slot;
            // Without the expected number of points the accesses below could go beyond the end of
            // the series.
            if (s.Function->count() != 101) continue;
            EXPECT_NEAR(s.Function->at(0).y(), first[slot], 1e-9) << slot;
            EXPECT_NEAR(s.Function->at(100).x(), 0.5, 1e-9) << slot;
            // The vertical axis is fixed from 0 to 1 for every chart and does not follow the data,
            // so the curves can be compared with each other.
            EXPECT_FALSE(s.Chart->LeftAxis()->Automatic());
            EXPECT_DOUBLE_EQ(double(s.Chart->LeftAxis()->Minimum()), 0.0);
            EXPECT_DOUBLE_EQ(s.Chart->LeftAxis()->max(), 1.0);
            EXPECT_TRUE(s.ToolBar->isHidden()) << "curves given by coefficients";
        }
        // The valve has no gas pressure ratio curve, and its chart is hidden instead of being
        // shown empty.
        EXPECT_TRUE(w->Slot(3).Chart->isHidden());
        EXPECT_TRUE(w->Slot(1).Chart->BottomAxis()->titleText().startsWith("Hubbegrenzung"));
        EXPECT_TRUE(w->Slot(2).Chart->BottomAxis()->titleText().startsWith("Druckverhaeltnis"));
        EXPECT_TRUE(w->Slot(0).Chart->LeftAxis()->titleText().startsWith("aW,L"));
        EXPECT_TRUE(w->Slot(1).Chart->LeftAxis()->titleText().startsWith("aW,G"));
        // Two columns of half the scroll box, rows three quarters of a column.
        w->resize(800, 700);
        // Called by hand, so the charts are placed for the new size without waiting for events of
        // a window that is not shown.
        w->ScrollBoxResize();
        // Integer arithmetic, as in the expected rectangles. With a viewport 780 wide a column is
        // 390 and a row 390 * 3 / 4 = 292. The second chart lies to the right of the first, the
        // third below it.
        const int column = w->ScrollBox()->viewport()->width() / 2;
        const QRect topRight = w->Slot(1).Chart->geometry();
        const QRect bottomLeft = w->Slot(2).Chart->geometry();
        EXPECT_EQ(topRight, QRect(column, 0, column, column * 3 / 4));
        EXPECT_EQ(bottomLeft, QRect(0, column * 3 / 4, column, column * 3 / 4));
        return int(QDialog::Accepted);
    };
    Form->ActionShowCurves->trigger();
    EXPECT_TRUE(shown);
    // The lookup leaves the tables' filters as they were.
    EXPECT_EQ(Form->DeviceClone->RecordCount(), 4);
    EXPECT_FALSE(db->SIVValve->Filtered());
}

// ---- The valve editor ----

namespace {

// "type/flag" of each valve in series 10, read through a cursor without filter and sorted, so a
// test can compare the whole stored state in one line. "E-3/" is the valve without a flag.
QStringList ValvesOfSeries10() {
    TClientDataSet all;
    all.CloneCursor(DMSiVDB::DataModuleSIVDB()->SIVValve, true);
    QStringList rows;
    for (all.First(); !all.Eof(); all.Next())
        if (all.FieldByName("SeriesID")->AsInteger() == 10)
            rows << all.FieldByName("TypNo")->AsString() + u'/' +
                        all.FieldByName("Flag")->AsString();
    rows.sort();
    return rows;
}

// The regression window of a test: closed at once, as if left without a fit.
class TQuietValveEditor : public TFormEditSIValve {
public:
    using TFormEditSIValve::TFormEditSIValve;
    // Number of regression windows that would have opened.
    int Regressions = 0;
    // Acts in the regression window in place of the user.
    std::function<void(TFormMainRegression&)> OnRegression;

protected:
    // Replaces the modal run of the regression window. The result is Rejected even if the handler
    // closed the window, so a curve can be taken over only through what the window's own close
    // check does, not through this return value.
    int ExecuteRegression(TFormMainRegression& Window) override {
        ++Regressions;
        if (OnRegression) OnRegression(Window);
        return QDialog::Rejected;
    }
};

} // namespace

TEST_F(SafetyValveDbEditorTest, AMakerValveOpensOnlyShownOutsideMakerModeAndWritableInIt) {
    GrantMakerMode(true);
    Open();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    // Valve 1 carries the maker's flag, so the same valve must open locked outside maker mode and
    // writable in it.
    ASSERT_TRUE(Form->DeviceClone->Locate("ValveId", 1));
    QList<bool> okEnabled;
    Form->OnDialog = [&](QDialog& D) {
        auto* e = qobject_cast<TFormEditSIValve*>(&D);
        EXPECT_NE(e, nullptr);
        if (!e) return int(QDialog::Rejected);
        const bool writable = e->ButtonOK()->isEnabled();
        okEnabled << writable;
        // The locked state must reach the input form itself. A disabled OK button alone would
        // still let the user type.
        EXPECT_EQ(e->SCMaSValve1()->GetReadOnly(), !writable);
        EXPECT_EQ(e->SCMaSValve1()->GetMainCalcModuleaSValve()->TypeNo()->GetText(), "F-1");
        EXPECT_TRUE(e->ActionShowAllCurve()->isEnabled());
        // F-1 has one curve, the liquid pressure ratio. Showing and editing depend on whether the
        // curve exists, in a locked window too; adding needs a missing curve and write access,
        // deleting an existing curve and write access.
        for (const teAWs2 kind : {aw2hLiq, aw2hGas, aw2pLiq, aw2pGas}) {
            const bool entered = e->CurveEntered(kind);
            EXPECT_EQ(e->CurveAction(kind, TFormEditSIValve::ctShow)->isEnabled(), entered);
            EXPECT_EQ(e->CurveAction(kind, TFormEditSIValve::ctEdit)->isEnabled(), entered);
            EXPECT_EQ(e->CurveAction(kind, TFormEditSIValve::ctNew)->isEnabled(),
                      !entered && writable);
            EXPECT_EQ(e->CurveAction(kind, TFormEditSIValve::ctDelete)->isEnabled(),
                      entered && writable);
        }
        D.reject();
        return int(QDialog::Rejected);
    };
    Form->ActionEditValve->trigger();
    Form->ActionKelvoMode->trigger();
    ASSERT_TRUE(Form->ParKelvo());
    // The cursor is set again before the second opening, since the command takes the valve on
    // which it stands.
    ASSERT_TRUE(Form->DeviceClone->Locate("ValveId", 1));
    Form->ActionEditValve->trigger();
    EXPECT_EQ(okEnabled, (QList<bool>{false, true}));
    EXPECT_EQ(ValvesOfSeries10(), (QStringList{"E-3/", "F-1/F", "U-2/U"})) << "nothing stored";
}

TEST_F(SafetyValveDbEditorTest, ACopyWithTheSourcesKeysIsRefusedAndWithAnotherNameStoredBesideIt) {
    Open();
    {
        // Both nominal diameters of the source.
        TClientDataSet valves;
        // Changes the shared data through a cursor of its own. The window's cursors see the posted
        // value but are not moved.
        valves.CloneCursor(DMSiVDB::DataModuleSIVDB()->SIVValve, true);
        ASSERT_TRUE(valves.Locate("ValveId", 1));
        valves.Edit();
        valves.FieldByName("DN2")->SetAsInteger(1);
        valves.Post();
    }
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    ASSERT_TRUE(Form->DeviceClone->Locate("ValveId", 1));
    int attempts = 0;
    Form->OnDialog = [&](QDialog& D) {
        auto* e = qobject_cast<TFormEditSIValve*>(&D);
        EXPECT_NE(e, nullptr);
        if (!e) return int(QDialog::Rejected);
        EXPECT_TRUE(e->ButtonOK()->isEnabled()) << "a copy of a maker valve is the user's";
        // Sets a known result before the click. If OK is refused, the result stays Rejected; if it
        // is taken, it becomes Accepted, and the two attempts can be told apart.
        D.setResult(QDialog::Rejected);
        // Nothing has been changed in the copy, so all its keys equal those of the source and it
        // must be refused with a message.
        e->ButtonOK()->click();
        ++attempts;
        EXPECT_EQ(D.result(), int(QDialog::Rejected)) << "the duplicate keeps the window open";
        // A different type number is enough to make the keys differ. The window is still open, so
        // the second click can store the copy without starting over.
        e->SCMaSValve1()->GetMainCalcModuleaSValve()->TypeNo()->SetText(QStringLiteral("F-1 K"));
        e->ButtonOK()->click();
        ++attempts;
        return D.result();
    };
    Messages.clear();
    Form->ActionCopyValve->trigger();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(Messages.value(0), "Ein Ventil mit diesen Kennwerten existiert bereits.\r"
                                 "Gegebenenfalls \"Zusaetzliche Bezeichnung\" aendern.");
    // The copy "F-1 K" has the user's flag U, while its source keeps F. One undo takes the copy
    // away again.
    EXPECT_EQ(ValvesOfSeries10(), (QStringList{"E-3/", "F-1 K/U", "F-1/F", "U-2/U"}));
    EXPECT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(ValvesOfSeries10(), (QStringList{"E-3/", "F-1/F", "U-2/U"}));
}

TEST_F(SafetyValveDbEditorTest, ACancelledNewValveLeavesNone) {
    Open();
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    const QStringList before = ValvesOfSeries10();
    bool shown = false;
    Form->OnDialog = [&](QDialog& D) {
        shown = qobject_cast<TFormEditSIValve*>(&D) != nullptr;
        D.reject();
        return int(QDialog::Rejected);
    };
    // A new valve is prepared for the dialog. Cancelling must leave neither a record in the table
    // nor a row in the grid.
    Form->ActionNewValve->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ValvesOfSeries10(), before);
    EXPECT_EQ(Form->DeviceClone->RecordCount(), 3);
}

TEST(SafetyValveRecordEditor, FunctionTypesMapBothWaysToTheRegressionTypes) {
    const struct {
        int32_t Function;
        int32_t Regression;
    } cases[] = {{0, rtUndef},       {1, rtPolynomial},  {2, rtSpline},
                 {3, rtExponential}, {4, rtLogarithmic}, {5, rtPower}};
    // Both directions are checked for each pair, because the stored number and the type of the
    // regression window are numbered differently and a mix-up would read a stored curve as another
    // function.
    for (const auto& c : cases) {
        EXPECT_EQ(TFormEditSIValve::RegressionTypeOf(c.Function), c.Regression) << c.Function;
        EXPECT_EQ(TFormEditSIValve::FunctionTypeOf(c.Regression), c.Function) << c.Function;
    }
    // A number outside 0 to 5 is treated as undefined and not passed through.
    EXPECT_EQ(TFormEditSIValve::RegressionTypeOf(9), rtUndef);
}

TEST(SafetyValveRecordEditor, ATakenOverSplineKeepsItsTypeAndUndefinedCoefficientsBecomeZero) {
    TFormEditSIValve editor;
    TSCMRegression fit;
    fit.SetActive(true);
    // The fit is given by its coefficients and not by measured points, as it is for a curve read
    // from the database.
    fit.InputOf()->SetSwitchStatus(ioCoefficiants);
    fit.RegressionType()->SetSwitchStatus(rtSpline);
    // The first three coefficients are 0.1, 0.2 and 0.3. The other seven are undefined, as they
    // are when a fit has fewer coefficients than places.
    for (int i = 0; i < 10; ++i)
        fit.k(i)->SetValue(i < 3 ? 0.1 * (i + 1) : MathUtil::NA());
    fit.minX()->SetValue(0.05L);
    fit.maxX()->SetValue(0.3L);
    editor.ReturnFromRegression(&fit, aw2hGas);
    EXPECT_TRUE(editor.CurveEntered(aw2hGas));
    const tAlphaWFunctionDescription2* curve =
        editor.SCMaSValve1()->GetMainCalcModuleaSValve()->GetSIVDescription()->GetAlphaWFunction(
            aw2hGas);
    // 2 is the stored number for a spline. The curve must not turn into a polynomial on its way
    // back from the regression window.
    EXPECT_EQ(int(curve->FunctionType()), 2);
    EXPECT_TRUE(curve->GetHasChanged());
    EXPECT_NEAR(double(curve->k(1)), 0.2, 1e-12);
    // An undefined coefficient has to arrive as 0, because the stored curve has ten places and a
    // value that is no number would spoil each calculation with it.
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(curve->k(i), 0) << i;
    EXPECT_EQ(double(curve->Tmax()), 0.3);
    // The curve exists now, so it can no longer be added, but it can be edited.
    EXPECT_FALSE(editor.CurveAction(aw2hGas, TFormEditSIValve::ctNew)->isEnabled());
    EXPECT_TRUE(editor.CurveAction(aw2hGas, TFormEditSIValve::ctEdit)->isEnabled());
}

TEST(SafetyValveRecordEditor, ANewCurveWithoutAFitIsNotAdded) {
    TQuietValveEditor editor;
    // Run with both states of the changed mark, since an insertion without a fit has to leave the
    // mark as it was: it may neither set it nor clear it.
    for (const bool changed : {false, true}) {
        editor.SetDataChanged(changed);
        // The regression window counts as left without a fit, because no handler is set and the
        // result is Rejected. The curve begun for it must not remain as an empty entry.
        editor.InsertCurve(aw2pGas);
        EXPECT_FALSE(editor.CurveEntered(aw2pGas));
        EXPECT_TRUE(editor.CurveAction(aw2pGas, TFormEditSIValve::ctNew)->isEnabled());
        EXPECT_EQ(editor.DataChanged(), changed);
    }
    EXPECT_EQ(editor.Regressions, 2);
}

TEST_F(SafetyValveDbEditorTest, TheValveEditorOnScreenShowsItsFieldsWholeAndTakesTyping) {
    FLUVON_RUN_ON_X_DISPLAY();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(9);
    QApplication::setFont(font);
    GrantMakerMode(true);
    Open();
    // Switches maker mode on, so the window is checked with everything writable.
    Form->ActionKelvoMode->trigger();
    AddValveWithThreeCurves(DMSiVDB::DataModuleSIVDB());
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    ASSERT_TRUE(Form->DeviceClone->Locate("ValveId", 6));
    bool shown = false;
    Form->OnDialog = [&](QDialog& D) {
        auto* e = qobject_cast<TFormEditSIValve*>(&D);
        EXPECT_NE(e, nullptr);
        if (!e) return int(QDialog::Rejected);
        D.show();
        D.activateWindow();
        EXPECT_TRUE(TestWait::Exposed(&D));
        // Typing below needs an active window, and on an X display the activation arrives some
        // time after it was requested.
        EXPECT_TRUE(WindowOnScreenChecks::WaitFor([&] { return D.isActiveWindow(); }));
        QApplication::processEvents();
        shown = true;
        // Every label and button whole, each numeric field wide enough.
        for (QWidget* w : D.findChildren<QWidget*>()) {
            // Leaves out widgets that are hidden or lie outside the visible part of a scroll area;
            // their sizes say nothing about what the user sees.
            if (!w->isVisibleTo(&D) || w->visibleRegion().isEmpty()) continue;
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
                EXPECT_GE(label->contentsRect().width(),
                          label->fontMetrics().horizontalAdvance(label->text()))
                    << label->text().toStdString();
            }
            if (auto* button = qobject_cast<QAbstractButton*>(w);
                button && !button->text().isEmpty()) {
                // One pixel of tolerance, so that rounding in the layout is not taken for a cut
                // caption.
                EXPECT_GE(button->width(), button->sizeHint().width() - 1)
                    << button->text().toStdString();
            }
            if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->isReadOnly()) {
                // Every writable field must have room for a number with four digits on each side
                // of the separator. Read-only fields are left out.
                EXPECT_GE(edit->width(),
                          edit->fontMetrics().horizontalAdvance(QStringLiteral("1234,5678")))
                    << edit->objectName().toStdString();
            }
        }
        EXPECT_TRUE(D.grab().save(
            QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("fSiValve.png"))));
        // A value typed into "A0" reaches the document's item.
        TCalcNumContainer* a0 = nullptr;
        // The field is found by the name of the item it edits, without regard to case, and not by
        // its position in the window.
        for (auto* f : D.findChildren<TCalcNumContainer*>())
            if (f->CalcItemName().compare(QStringLiteral("A0"), Qt::CaseInsensitive) == 0) a0 = f;
        EXPECT_NE(a0, nullptr);
        if (a0) {
            QWidget* edit = a0->CalcNumEdit();
            edit->setFocus();
            EXPECT_TRUE(WindowOnScreenChecks::WaitFor([&] { return edit->hasFocus(); }));
            // Selects the present 600, so that 654 replaces it. Tab then leaves the field, which
            // hands the typed value to the item.
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, QStringLiteral("654"));
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_DOUBLE_EQ(double(e->SCMaSValve1()->GetMainCalcModuleaSValve()->A0()->GetValue()),
                             654.0);
        }
        // The typed 654 is in the window's own data only. After the rejection the table must still
        // hold 600.
        D.reject();
        return int(QDialog::Rejected);
    };
    Form->ActionEditValve->trigger();
    EXPECT_TRUE(shown);
    TClientDataSet valves;
    valves.CloneCursor(DMSiVDB::DataModuleSIVDB()->SIVValve, true);
    ASSERT_TRUE(valves.Locate("ValveId", 6)) << "cancelled: nothing stored";
    EXPECT_DOUBLE_EQ(valves.FieldByName("A0")->AsFloat(), 600.0);
}

TEST_F(SafetyValveDbEditorTest, AStoredSplineOpensAsSplineAndTheCloseCheckAsksBeforeTakingItOver) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    AddValveWithThreeCurves(db);
    {
        TClientDataSet curves;
        curves.CloneCursor(db->SIVCurve, true);
        ASSERT_TRUE(curves.Locate("CurveID", 22));
        curves.Edit();
        // Turns the gas lift curve into a spline in the table. The other two stay polynomials, so
        // a mix-up between the kinds would show.
        curves.FieldByName("FunctionTypeID")->SetAsInteger(2);
        curves.Post();
    }
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    // The editor is created here directly and not by the window's command, so the test itself puts
    // the list of standards on the standard of series 10.
    db->FluvonStandard->Locate(QStringLiteral("StandardId"), 1);
    TQuietValveEditor editor;
    // 10 and 6 are the series and the valve. The valve's curves are loaded here, as the check that
    // follows confirms.
    editor.Init(1, 10, 6, Form->DeviceClone, false);
    ASSERT_TRUE(editor.CurveEntered(aw2hGas));
    const struct {
        TModalResult Answer;
        bool TakenOver;
    } cases[] = {{mrCancel, false}, {mrNo, false}, {mrYes, true}};
    for (const auto& c : cases) {
        // -1 is no valid type or input, so an untouched value shows that the handler did not run.
        int type = -1, input = -1;
        bool closed = false;
        editor.OnRegression = [&](TFormMainRegression& W) {
            TSCMRegression* r = W.GetCurrentSCM();
            type = r->RegressionType()->GetSwitchStatus();
            input = r->InputOf()->GetSwitchStatus();
            // The close check asks only about a changed calculation, so the change has to be
            // marked before closing.
            W.SetDataChanged(true);
            closed = W.close();
            // A window the check kept open is left without a fit.
            if (!closed) W.COMOnBeforeClose = nullptr;
        };
        Messages.clear();
        Answers = {c.Answer};
        // Cleared before each run, so that a set mark afterwards comes from this run's answer.
        editor.SetDataChanged(false);
        editor.EditCurve(aw2hGas);
        EXPECT_EQ(type, int(rtSpline)) << c.Answer;
        EXPECT_EQ(input, int(ioCoefficiants));
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_EQ(Messages[0], "Aktuelle Berechnung schliessen. "
                               "'Funktion fuer alpha(h) (Gas/Dampf)' uebernehmen?");
        EXPECT_EQ(closed, c.Answer != mrCancel);
        EXPECT_EQ(editor.DataChanged(), c.TakenOver);
        EXPECT_TRUE(editor.CurveEntered(aw2hGas)) << "a stored curve stays whatever the answer";
    }
    // Stored: the kinds in their fields with their curve types, the spline as type 2.
    editor.ButtonOKClick();
    EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    TClientDataSet valves;
    valves.CloneCursor(db->SIVValve, true);
    ASSERT_TRUE(valves.Locate("TypNo", "K-6"));
    TClientDataSet curves;
    curves.CloneCursor(db->SIVCurve, true);
    const struct {
        const char* Field;
        int CurveTypeID;
        int FunctionTypeID;
    } stored[] = {{"HLiqPoly", 10, 1}, {"HGasPoly", 11, 2}, {"ALiqPoly", 12, 1}};
    for (const auto& k : stored) {
        // The curve is found through the field of the stored valve and not by its old number 21 to
        // 23, so the check holds even if storing gave it a new id.
        const int id = valves.FieldByName(QLatin1String(k.Field))->AsInteger();
        ASSERT_TRUE(curves.Locate("CurveID", id)) << k.Field;
        EXPECT_EQ(curves.FieldByName("CurveTypeID")->AsInteger(), k.CurveTypeID) << k.Field;
        EXPECT_EQ(curves.FieldByName("FunctionTypeID")->AsInteger(), k.FunctionTypeID) << k.Field;
    }
    // Null and a number of 0 or less both mean that there is no curve, so either is accepted for
    // the kind that was not entered.
    EXPECT_TRUE(valves.FieldByName("AGasPoly")->IsNull() ||
                valves.FieldByName("AGasPoly")->AsInteger() <= 0);
}

// ---- Material list ----

namespace {

// Puts a material straight into the database, past the list dialog. A dialog created afterwards
// starts with it; one that is already open works on its own copy.
void AddMaterial(int Id, const char* German, const char* English) {
    Add(DMSiVDB::DataModuleSIVDB()->SIVMaterial,
        {{"MaterialId", Id}, {"GermanName", German}, {"EnglishName", English}});
}

// Assigns a material to a series with a fixed temperature range. The series need not exist: the
// tests also use series 12, which Fill does not create.
void AddAssignment(int Series, int Material) {
    Add(DMSiVDB::DataModuleSIVDB()->SIVMatCross,
        {{"SeriesID", Series}, {"MaterialId", Material}, {"tMin", -10.0}, {"tMax", 200.0}});
}

// "MaterialId=GermanName/EnglishName" of every row, in the table's order.
QStringList Rows(TClientDataSet* Table) {
    TClientDataSet rows;
    // The settings of the source are kept this time, unlike in the other helpers, so the rows come
    // in the table's own order and through its filter. To list everything, a caller passes a table
    // without filter.
    rows.CloneCursor(Table, false);
    QStringList texts;
    for (rows.First(); !rows.Eof(); rows.Next())
        texts << rows.FieldByName(QStringLiteral("MaterialId"))->AsString() + u'=' +
                     rows.FieldByName(QStringLiteral("GermanName"))->AsString() + u'/' +
                     rows.FieldByName(QStringLiteral("EnglishName"))->AsString();
    return texts;
}

// All assignments as "series:material", independent of filters and sorted, so that the order of
// writing does not matter.
QStringList Assignments() {
    TClientDataSet rows;
    rows.CloneCursor(DMSiVDB::DataModuleSIVDB()->SIVMatCross, true);
    QStringList texts;
    for (rows.First(); !rows.Eof(); rows.Next())
        texts << rows.FieldByName(QStringLiteral("SeriesID"))->AsString() + u':' +
                     rows.FieldByName(QStringLiteral("MaterialId"))->AsString();
    texts.sort();
    return texts;
}

// Types a material into the new-item row as a user does, cell by cell.
void TypeNewMaterial(TFormEditMaterialList& Form, const QString& German, const QString& English) {
    // Column 0 of the grid is the hidden id, column 1 the German and column 2 the English name.
    QAbstractItemModel* m = Form.Grid()->model();
    Form.ActionNew->trigger();
    // The last row of the grid is not a record but the place for a new one. The command makes it
    // current.
    const int row = m->rowCount() - 1;
    ASSERT_EQ(Form.Grid()->currentIndex().row(), row);
    ASSERT_TRUE(m->setData(m->index(row, 1), German));
    ASSERT_TRUE(m->setData(m->index(row, 2), English));
    EXPECT_EQ(m->index(row, 1).data().toString(), German);
    // The cells are held back until the row is posted; this is where the material gets its id.
    // Afterwards a new empty last row is current, so rowCount is read again.
    ASSERT_TRUE(Form.PostNewRow());
    EXPECT_EQ(Form.Grid()->currentIndex().row(), m->rowCount() - 1) << "ready for the next one";
}

// Id of the material with this German name, or -1 if there is none. An id of 0 would be returned
// as it is.
int IdOf(TClientDataSet* Table, const QString& German) {
    const QVariant id =
        Table->Lookup(QStringLiteral("GermanName"), German, QStringLiteral("MaterialId"));
    return id.isValid() && !id.isNull() ? id.toInt() : -1;
}

// Makes the row of the German name current in the grid.
void ChooseRow(TFormEditMaterialList& Form, const QString& German) {
    // Selects by name, because the row numbers depend on the language of the list. A missing name
    // is reported as a failure, since the command that follows would otherwise act on some other
    // row.
    QAbstractItemModel* m = Form.Grid()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 1).data().toString() == German) {
            Form.Grid()->setCurrentIndex(m->index(r, 1));
            return;
        }
    ADD_FAILURE() << German.toStdString();
}

} // namespace

TEST_F(SafetyValveDbEditorTest, NewMaterialsGetIdsAboveTheHighestAtOpening) {
    Open();
    {
        // An empty list starts at 1.
        TFormEditMaterialList form;
        EXPECT_EQ(form.NewMatID(), 1);
        // This dialog is destroyed without OK, so its steel does not reach the database. The next
        // one starts from the two materials added below, and the highest id there is 7.
        TypeNewMaterial(form, QStringLiteral("Stahl"), QStringLiteral("Steel"));
        EXPECT_EQ(IdOf(form.ClientDataSet1(), QStringLiteral("Stahl")), 1);
    }
    AddMaterial(3, "Guss", "Cast iron");
    AddMaterial(7, "Bronze", "Bronze");
    TFormEditMaterialList form;
    EXPECT_EQ(form.NewMatID(), 8);
    // The highest one deleted: its id is not handed out again.
    ChooseRow(form, QStringLiteral("Bronze"));
    // Deleting Bronze, id 7, does not lower the counter: it was set to 8 when the dialog opened.
    // The next two materials get 8 and 9.
    form.ActionDeleteExecute();
    EXPECT_EQ(IdOf(form.ClientDataSet1(), QStringLiteral("Bronze")), -1);
    TypeNewMaterial(form, QStringLiteral("Stahl"), QStringLiteral("Steel"));
    TypeNewMaterial(form, QStringLiteral("Titan"), QStringLiteral("Titanium"));
    EXPECT_EQ(IdOf(form.ClientDataSet1(), QStringLiteral("Stahl")), 8);
    EXPECT_EQ(IdOf(form.ClientDataSet1(), QStringLiteral("Titan")), 9);
    EXPECT_EQ(form.ClientDataSet1()
                  ->Lookup(QStringLiteral("MaterialId"), 9, QStringLiteral("EnglishName"))
                  .toString(),
              QStringLiteral("Titanium"));

    // Pasted lines: a leading value that is no number, or none, takes the
    // counter; a free id stays; an id already in the list is not doubled.
    QApplication::clipboard()->setText(QStringLiteral("x\tKupfer\tCopper\r\n"
                                                      "\tMessing\tBrass\r\n"
                                                      "20\tNickel\tNickel\r\n"
                                                      "3\tZink\tZinc\r\n"));
    // Each line is id, German, English. "x" and the empty id take 10 and 11 from the counter; 20
    // is free and stays, and lifts the counter to 21; 3 belongs to Guss, so Zink gets 21. The next
    // typed material has 22.
    form.ActionPasteFromClipboardExecute();
    const struct {
        const char* German;
        int Id;
    } pasted[] = {{"Kupfer", 10}, {"Messing", 11}, {"Nickel", 20}, {"Zink", 21}, {"Guss", 3}};
    for (const auto& p : pasted)
        EXPECT_EQ(IdOf(form.ClientDataSet1(), QString::fromLatin1(p.German)), p.Id) << p.German;
    TypeNewMaterial(form, QStringLiteral("Zinn"), QStringLiteral("Tin"));
    EXPECT_EQ(IdOf(form.ClientDataSet1(), QStringLiteral("Zinn")), 22);

    // "Kopieren": the shown columns of every row in their order (English
    // first outside a German database), no header, no new row.
    form.ActionCopyToClipboardExecute();
    // Empty parts are left out, so the line break at the end does not count as a further line.
    const QStringList lines =
        QApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), form.ClientDataSet1()->RecordCount());
    // The language of the database is not German here, so the English name stands first in the
    // grid and in the copied text.
    EXPECT_TRUE(lines.contains(QStringLiteral("Tin\tZinn"))) << lines.join(u'|').toStdString();
}

TEST_F(SafetyValveDbEditorTest, OkRefusesEmptyAndDoubledNamesOnTheOffendingRow) {
    Open();
    const struct {
        const char* Name;
        const char* Second[2];
        const char* Message;
        const char* Offending; // German name of the current row afterwards, case aside
    } cases[] = {
        {"German names differ in case only",
         {"stahl", "Carbon steel"},
         "Doppelte Namen in der Materialliste sind nicht erlaubt.",
         "Stahl"},
        {"English names differ in case only",
         {"Edelstahl", "STEEL"},
         "Doppelte Namen in der Materialliste sind nicht erlaubt.",
         "Edelstahl"},
        {"empty English name", {"Guss", ""}, "Leere Felder in der Materialliste sind nicht erlaubt.",
         "Guss"},
        {"blank German name", {"  ", "Cast iron"},
         "Leere Felder in der Materialliste sind nicht erlaubt.", "  "},
    };
    AddMaterial(1, "Stahl", "Steel");
    AddAssignment(10, 1);
    // Comparing all rows before and after shows that a refused list writes nothing at all, not
    // even its valid part.
    const QStringList before = Rows(DMSiVDB::DataModuleSIVDB()->SIVMaterial);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        TFormEditMaterialList form;
        TClientDataSet* list = form.ClientDataSet1();
        // The second material goes directly into the dialog's data and not through the grid, so
        // the check at OK is the one that has to find the problem.
        list->Append();
        list->FieldByName(QStringLiteral("GermanName"))->SetAsString(QString::fromUtf8(c.Second[0]));
        list->FieldByName(QStringLiteral("EnglishName"))->SetAsString(QString::fromUtf8(c.Second[1]));
        list->Post();
        // Puts the current row at the top first. Afterwards it has to be the offending row.
        form.Grid()->setCurrentIndex(form.Grid()->model()->index(0, 1));
        // The call that OK makes. It checks the whole list before it writes anything, and on a
        // problem it shows one message and leaves the dialog open.
        form.accept();
        EXPECT_NE(form.result(), QDialog::Accepted) << "the dialog stays open";
        EXPECT_EQ(Messages, QStringList{QString::fromLatin1(c.Message)});
        EXPECT_EQ(Rows(DMSiVDB::DataModuleSIVDB()->SIVMaterial), before) << "nothing written";
        const QModelIndex current = form.Grid()->currentIndex();
        // Of two names differing in case either may be the one reported.
        EXPECT_EQ(form.Grid()->model()->index(current.row(), 1).data().toString().toLower(),
                  QString::fromUtf8(c.Offending).toLower());
    }
    // A valid list is written back in id order and the dialog closes.
    Messages.clear();
    TFormEditMaterialList form;
    // The same word in both languages is allowed: names must differ within a language, not between
    // the two. It gets id 2, the next after steel.
    TypeNewMaterial(form, QStringLiteral("Aluminium"), QStringLiteral("Aluminium"));
    form.accept();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    TClientDataSet stored;
    stored.CloneCursor(DMSiVDB::DataModuleSIVDB()->SIVMaterial, true);
    EXPECT_EQ(Rows(&stored), (QStringList{QStringLiteral("1=Stahl/Steel"),
                                          QStringLiteral("2=Aluminium/Aluminium")}));
    // The assignment of material 1 is still there, so writing the list back does not cost
    // materials that were kept their assignments.
    EXPECT_EQ(Assignments(), QStringList{QStringLiteral("10:1")});
}

TEST_F(SafetyValveDbEditorTest, AnAssignedMaterialIsDeletedOnlyInMakerModeAndTakesItsAssignments) {
    Open();
    AddMaterial(1, "Stahl", "Steel");
    AddMaterial(2, "Guss", "Cast iron");
    // Material 1 is assigned three times and material 2 once. Deleting the first must take exactly
    // three of the four assignments.
    for (int series : {10, 11, 12}) AddAssignment(series, 1);
    AddAssignment(10, 2);
    const struct {
        const char* Name;
        bool Maker;
        TModalResult Answer;
        const char* Message;
        bool Deleted;
    } cases[] = {
        {"outside maker mode", false, mrOk,
         "Das Material kann nicht geloescht werden, da es mindestens einer Baureihe zugeordnet "
         "ist.",
         false},
        {"maker mode, answered No", true, mrNo,
         "Das Material ist mindestens einer Baureihe zugeordnet. Soll es trotzdem geloescht "
         "werden?",
         false},
        {"maker mode, answered Yes", true, mrYes,
         "Das Material ist mindestens einer Baureihe zugeordnet. Soll es trotzdem geloescht "
         "werden?",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Messages.clear();
        // Outside maker mode there is no choice, only a message to confirm. In maker mode the same
        // situation is a question, and the answer decides.
        Answers = {c.Answer};
        // Each case has its own dialog. The first two are not accepted, so the third starts from
        // the unchanged list.
        TFormEditMaterialList form;
        form.SetParKelvo(c.Maker);
        ChooseRow(form, QStringLiteral("Stahl"));
        form.ActionDeleteExecute();
        EXPECT_EQ(Messages, QStringList{QString::fromLatin1(c.Message)});
        EXPECT_EQ(IdOf(form.ClientDataSet1(), QStringLiteral("Stahl")), c.Deleted ? -1 : 1);
        if (!c.Deleted) continue;
        // Deleting works on the copy in the dialog. The database still holds 3 + 1 assignments and
        // loses three of them when OK writes the list back.
        EXPECT_EQ(Assignments().size(), 4) << "kept until the list is written back";
        form.accept();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(Rows(DMSiVDB::DataModuleSIVDB()->SIVMaterial),
                  QStringList{QStringLiteral("2=Guss/Cast iron")});
        EXPECT_EQ(Assignments(), QStringList{QStringLiteral("10:2")});
    }
}

TEST_F(SafetyValveDbEditorTest, TheMaterialListOrdersByTheDatabaseLanguage) {
    Open();
    AddMaterial(1, "Stahl", "Alloy steel");
    AddMaterial(2, "Aluminium", "Zirconium-free alloy");
    const struct {
        int Language;
        int Leftmost;
        QStringList Order;
    } cases[] = {{2, 1, {QStringLiteral("Aluminium"), QStringLiteral("Stahl")}},
                 {1, 2, {QStringLiteral("Stahl"), QStringLiteral("Aluminium")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Language);
        DMSiVDB::DataModuleSIVDB()->SetLanguageNo(c.Language);
        TFormEditMaterialList form;
        const QHeaderView* header = form.Grid()->horizontalHeader();
        EXPECT_TRUE(form.Grid()->isColumnHidden(0));
        // Position 0 is taken by the hidden id column, so position 1 is the leftmost column the
        // user sees. It has to be the one with the names of the database language.
        EXPECT_EQ(header->logicalIndex(1), c.Leftmost);
        QStringList order;
        // The condition r + 1 leaves out the last row, which is the place for a new material.
        for (int r = 0; r + 1 < form.Grid()->model()->rowCount(); ++r)
            order << form.Grid()->model()->index(r, 1).data().toString();
        EXPECT_EQ(order, c.Order);
        EXPECT_EQ(form.Grid()->currentIndex().row(), 0);
        EXPECT_EQ(form.Grid()->currentIndex().column(), c.Leftmost);
        EXPECT_EQ(form.Grid()->model()->headerData(c.Leftmost, Qt::Horizontal).toString(),
                  c.Leftmost == 1 ? QStringLiteral("Deutscher Name")
                                  : QStringLiteral("Englischer Name"));
    }
}

TEST_F(SafetyValveDbEditorTest, TheMaterialListCommandIsOneUndoStepAndCancelChangesNothing) {
    GrantMakerMode(true);
    DMSiV::Create();
    Open();
    Form->ActionKelvoMode->trigger();
    ASSERT_TRUE(Form->ParKelvo());
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    AddMaterial(1, "Stahl", "Steel");
    AddMaterial(2, "Guss", "Cast iron");
    AddAssignment(10, 1);
    AddAssignment(11, 2);
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    // A filter that hides material 2's assignment to series 11. It is set here to see whether the
    // command lifts it for the dialog and puts it back afterwards.
    db->SIVMatCross->SetFilter(QStringLiteral("SeriesID=10"));
    db->SIVMatCross->SetFiltered(true);
    const QStringList materials = Rows(db->SIVMaterial);
    const QStringList assignments = Assignments();

    // Cancelled after changes: nothing reaches the database, nothing is recorded.
    int seen = -1;
    Form->OnDialog = [&](QDialog& D) {
        auto& form = static_cast<TFormEditMaterialList&>(D);
        // With the filter on, "Guss" would look unassigned and would be deleted without the
        // question, so the dialog must see all assignments.
        EXPECT_FALSE(db->SIVMatCross->Filtered()) << "every assignment is seen";
        ChooseRow(form, QStringLiteral("Guss"));
        form.ActionDeleteExecute();
        TypeNewMaterial(form, QStringLiteral("Titan"), QStringLiteral("Titanium"));
        // Steel and titanium: the cast iron is deleted and the new material added, so the dialog
        // did hold changes when it was cancelled.
        seen = form.ClientDataSet1()->RecordCount();
        D.reject();
        return int(QDialog::Rejected);
    };
    Form->ActionEditMaterialList->trigger();
    EXPECT_EQ(seen, 2);
    // Both tables are as before, the filter is back with its text, and there is no undo step for a
    // dialog that changed nothing.
    EXPECT_EQ(Rows(db->SIVMaterial), materials);
    EXPECT_EQ(Assignments(), assignments);
    EXPECT_TRUE(db->SIVMatCross->Filtered());
    EXPECT_EQ(db->SIVMatCross->Filter(), QStringLiteral("SeriesID=10"));
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());

    // Taken with OK: written back, and "Rueckgaengig" brings the list back.
    Form->OnDialog = Accept<TFormEditMaterialList>([](TFormEditMaterialList& form) {
        ChooseRow(form, QStringLiteral("Guss"));
        form.ActionDeleteExecute();
        TypeNewMaterial(form, QStringLiteral("Titan"), QStringLiteral("Titanium"));
    });
    Form->ActionEditMaterialList->trigger();
    EXPECT_TRUE(db->SIVMatCross->Filtered());
    // The assignment of the deleted material went with it. The new one has id 3, because the
    // highest at opening was 2; the number used in the cancelled dialog was not kept.
    EXPECT_EQ(Assignments(), QStringList{QStringLiteral("10:1")});
    EXPECT_EQ(IdOf(db->SIVMaterial, QStringLiteral("Titan")), 3);
    EXPECT_EQ(IdOf(db->SIVMaterial, QStringLiteral("Guss")), -1);
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    // Materials and assignments are two tables, but they come back in one step.
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(Rows(db->SIVMaterial), materials);
    EXPECT_EQ(Assignments(), assignments);
}

TEST_F(SafetyValveDbEditorTest, TheMaterialListOnScreenIsUncutAndTakesTyping) {
    FLUVON_RUN_ON_X_DISPLAY();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    Open();
    AddMaterial(1, "Nichtrostender Stahl 1.4571", "Stainless steel 1.4571");
    // The language is set before the dialog is created, since the order of the columns is decided
    // there. German puts column 1 first, which the typing below relies on.
    DMSiVDB::DataModuleSIVDB()->SetLanguageNo(2);
    TFormEditMaterialList form;
    form.show();
    ASSERT_TRUE(TestWait::Exposed(&form));
    QTableView* grid = form.Grid();
    const QFontMetrics head(grid->horizontalHeader()->font());
    const QFontMetrics cells(grid->font());
    for (int c : {1, 2}) {
        EXPECT_FALSE(grid->isColumnHidden(c));
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(grid->columnWidth(c), head.horizontalAdvance(caption)) << caption.toStdString();
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            const QString text = grid->model()->index(r, c).data().toString();
            EXPECT_GE(grid->columnWidth(c), cells.horizontalAdvance(text)) << text.toStdString();
        }
        // The right edge of each name column must lie within the visible area, with one pixel
        // allowed, so that no scrolling is needed.
        EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c),
                  grid->viewport()->width() + 1);
    }
    // Row 0 is the one material, row 1 the place for a new one, which shows a hint while it is
    // empty.
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(),
              QStringLiteral("Hier klicken, um ein neues Material zu erfassen"));
    for (QPushButton* b : {form.ButtonOk(), form.ButtonCancel()})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
    for (QAction* a : form.ToolBar()->actions()) {
        QWidget* w = form.ToolBar()->widgetForAction(a);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible()) << a->text().toStdString();
        EXPECT_GE(w->width(), w->sizeHint().width()) << a->text().toStdString();
        EXPECT_FALSE(a->toolTip().isEmpty());
    }
    form.grab().save(XvfbDisplay::ArtefactFolder() +
                     QStringLiteral("/SafetyValveDbEditor-materials.png"));

    // "Neues Material", then the names typed; Tab moves from the German to
    // the English cell of the new material.
    form.activateWindow();
    // Key presses go to the active window, so the test waits until the dialog has become that.
    ASSERT_TRUE(TestWait::Active(&form));
    form.ActionNew->trigger();
    QApplication::processEvents();
    EXPECT_EQ(grid->currentIndex().row(), grid->model()->rowCount() - 1);
    EXPECT_EQ(grid->currentIndex().column(), 1);
    const auto type = [grid](const QString& Text, Qt::Key Last) {
        for (const QChar ch : Text) {
            // The receiver is looked up anew for each key. The first letter opens the cell's
            // editor, which then has the focus and has to get the rest of the word.
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
            QTest::keyClick(target, ch.toLatin1());
        }
        // The last key goes to the open editor: Tab takes the cell over and moves to the next one,
        // Return ends the row.
        QTest::keyClick(QApplication::focusWidget(), Last);
        // The cell is taken over through the queue, the new row after it.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    type(QStringLiteral("Grauguss"), Qt::Key_Tab);
    EXPECT_EQ(grid->currentIndex().column(), 2);
    EXPECT_EQ(grid->model()->index(grid->currentIndex().row(), 1).data().toString(),
              QStringLiteral("Grauguss"));
    type(QStringLiteral("Grey cast iron"), Qt::Key_Return);
    // The typed material was posted with id 2, one above the only one in the list. A look-up of
    // two fields gives a list of their values in the order they are named.
    EXPECT_EQ(form.ClientDataSet1()
                  ->Lookup(QStringLiteral("MaterialId"), 2, QStringLiteral("GermanName;EnglishName"))
                  .toStringList(),
              (QStringList{QStringLiteral("Grauguss"), QStringLiteral("Grey cast iron")}));
    form.close();
}

// ---- Curve recomputation ----

namespace {

// Stores measured points for a curve, numbered from 1 in the given order. The point numbers start
// anew for each curve.
void AddPoints(int Curve, const std::vector<std::pair<double, double>>& Points) {
    TClientDataSet* t = DMSiVDB::DataModuleSIVDB()->SIVCPoints;
    int id = 1;
    for (const auto& [x, y] : Points)
        Add(t, {{"CurveId", Curve}, {"MeasurePointId", id++}, {"x", x}, {"y", y}});
}

// Reads one field of a curve through a fresh cursor, whatever filter the table has. For an unknown
// curve it gives the text "missing" and not a null, as a null is a valid result that tests ask
// for.
QVariant CurveValue(int Curve, const char* Field) {
    TClientDataSet curves;
    curves.CloneCursor(DMSiVDB::DataModuleSIVDB()->SIVCurve, true);
    if (!curves.Locate(QStringLiteral("CurveID"), Curve)) return QStringLiteral("missing");
    return curves.FieldByName(QString::fromLatin1(Field))->Value();
}

// The progress window, cancelled by the user as soon as it shows.
class TCancelledProgress : public FormProgressLink::IProgress {
public:
    // Registers itself as the progress display as long as it lives. Tests keep it in a block, so
    // that commands after the block run with no such display registered.
    TCancelledProgress() { FormProgressLink::SetProgress(this); }
    ~TCancelledProgress() override { FormProgressLink::SetProgress(nullptr); }
    int Shown = 0;
    QString Title;
    void Reset(bool, const QString& Value) override {
        Title = Value;
        // A new operation starts without a cancel mark. The mark is set by Show, so the order
        // Reset, Show leaves the operation cancelled from its first check on.
        fCanceled = false;
    }
    void SetCaption(const QString&) override {}
    void SetProgress(Extended Value) override { fProgress = Value; }
    Extended Progress() const override { return fProgress; }
    bool Canceled() override { return fCanceled; }
    void SetCanceled(bool Value) override { fCanceled = Value; }
    void Show() override {
        ++Shown;
        fCanceled = true;
    }
    void Close() override { fVisible = false; }
    bool Visible() const override { return fVisible; }

private:
    bool fCanceled = false;
    bool fVisible = false;
    Extended fProgress = 0;
};

std::vector<std::pair<double, double>> Sampled(double (*F)(double), double From, double To, int N) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < N; ++i) {
        // The range is multiplied by i first, so the whole expression is computed in floating
        // point and the integers do not cut the step to 0.
        const double x = From + (To - From) * i / (N - 1);
        points.emplace_back(x, F(x));
    }
    return points;
}

} // namespace

TEST_F(SafetyValveDbEditorTest, ARecomputedCurveStoresItsFitRangeAndCoefficients) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    // Ylog and Type: -1 and 0 where the fit may choose.
    const struct {
        const char* Name;
        int CurveType;
        std::vector<std::pair<double, double>> Points;
        int Ylog;
        int Type;
    } cases[] = {
        {"points at one x", 1, {{0.5, 0.61}, {0.5, 0.63}, {0.5, 0.62}}, -1, 0},
        // The same steep rise: over a logarithmic y as a lift, never as a
        // pressure ratio.
        {"steep rise of a lift", 1,
         Sampled([](double x) { return 0.01 * std::exp(4.0 * x); }, 0.1, 1.0, 10), 1, 0},
        {"steep rise of a pressure ratio", 7,
         Sampled([](double x) { return 0.01 * std::exp(4.0 * x); }, 0.1, 1.0, 10), 0, 0},
        {"power law", 1, Sampled([](double x) { return 0.3 * std::pow(x, 0.37); }, 0.5, 3.0, 5),
         -1, 0},
        {"falling line", 3, Sampled([](double x) { return 0.9 - 0.4 * x; }, 0.0, 1.0, 6), 0, 1},
        {"wavy", 2, Sampled([](double x) { return 0.5 + 0.2 * std::sin(9.0 * x); }, 0.0, 1.0, 15),
         -1, 2},
    };
    // The curves are numbered from 101, clear of those in Fill.
    int curve = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ++curve;
        // An old name and an old K9 are stored on purpose. Both have to be gone afterwards: the
        // name is emptied, and K9 becomes 0 unless the new function uses it.
        Add(db->SIVCurve, {{"CurveID", curve}, {"SeriesID", 10}, {"CurveTypeID", c.CurveType},
                           {"Curvename", "alt"}, {"K9", 5.0}});
        AddPoints(curve, c.Points);
        TClientDataSet curves, points;
        curves.CloneCursor(db->SIVCurve, true);
        points.CloneCursor(db->SIVCPoints, true);
        // The points of all curves are in this table. The cursor is ordered by curve and the other
        // one stands on the curve to compute; both are in place before the call.
        points.SetIndexFieldNames(QStringLiteral("CurveId"));
        ASSERT_TRUE(curves.Locate(QStringLiteral("CurveID"), curve));
        TFormMainSIVExplorer::RecalculateCurve(curves, points);

        // The range is worked out here from the points themselves. For the three points at x = 0.5
        // the stored Tmin and Tmax are both 0.5, which is a valid result and not an error.
        double xMin = c.Points.front().first, xMax = xMin;
        for (const auto& p : c.Points) {
            xMin = std::min(xMin, p.first);
            xMax = std::max(xMax, p.first);
        }
        EXPECT_DOUBLE_EQ(CurveValue(curve, "Tmin").toDouble(), xMin);
        EXPECT_DOUBLE_EQ(CurveValue(curve, "Tmax").toDouble(), xMax);
        EXPECT_TRUE(CurveValue(curve, "Curvename").toString().isEmpty());
        EXPECT_EQ(CurveValue(curve, "CurveTypeID").toInt(), c.CurveType);
        const int type = CurveValue(curve, "FunctionTypeID").toInt();
        const int level = CurveValue(curve, "PolyLevel").toInt();
        // The stored level follows the function type; coefficients above it are 0.
        switch (type) {
        case 1: EXPECT_TRUE(level >= 0 && level <= 9) << level; break;
        case 2: EXPECT_EQ(level, 9); break;
        case 3:
        case 4:
        case 5: EXPECT_EQ(level, 1); break;
        default: ADD_FAILURE() << "function type " << type;
        }
        // For a straight line with level 1 these are K2 to K9. Values left over from the earlier
        // function would otherwise be read as part of the new one.
        for (int k = level + 1; k < 10; ++k)
            EXPECT_EQ(CurveValue(curve, QStringLiteral("K%1").arg(k).toLatin1()).toDouble(), 0.0)
                << k;
        // An error measure may be missing, for example when it cannot be computed, but a stored
        // one cannot be negative.
        for (const char* e : {"MeanError", "MaxError"}) {
            const QVariant v = CurveValue(curve, e);
            EXPECT_TRUE(v.isNull() || v.toDouble() >= 0.0) << e;
        }
        if (c.Ylog >= 0) EXPECT_EQ(CurveValue(curve, "Ylog").toBool(), c.Ylog == 1);
        if (c.Type > 0) EXPECT_EQ(type, c.Type);
        // K0 and K1 would be filled for simpler functions too. A coefficient other than 0 from K2
        // on shows that the spline was stored whole.
        if (c.Type == 2) {
            // A spline keeps all ten coefficients.
            bool upper = false;
            for (int k = 2; k < 10; ++k)
                upper = upper ||
                        CurveValue(curve, QStringLiteral("K%1").arg(k).toLatin1()).toDouble() != 0.0;
            EXPECT_TRUE(upper);
        }
    }

    // A curve without points stays as it was.
    Add(db->SIVCurve, {{"CurveID", 200}, {"SeriesID", 10}, {"CurveTypeID", 1}, {"K0", 1.5}});
    TClientDataSet curves, points;
    curves.CloneCursor(db->SIVCurve, true);
    points.CloneCursor(db->SIVCPoints, true);
    points.SetIndexFieldNames(QStringLiteral("CurveId"));
    ASSERT_TRUE(curves.Locate(QStringLiteral("CurveID"), 200));
    TFormMainSIVExplorer::RecalculateCurve(curves, points);
    EXPECT_DOUBLE_EQ(CurveValue(200, "K0").toDouble(), 1.5);
    EXPECT_TRUE(CurveValue(200, "FunctionTypeID").isNull());
}

TEST_F(SafetyValveDbEditorTest, RecomputingTheMakersCurvesIsOneUndoStepAndACancelKeepsTheDoneOnes) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    const auto line = [](double x) { return 0.8 - 0.3 * x; };
    // All three curves get points, also curve 9, which belongs to no series. If it is left out
    // below, that is not for want of points.
    for (int curve : {7, 8, 9}) AddPoints(curve, Sampled(line, 0.0, 1.0, 5));
    ClickTree(QStringLiteral("Alpha"));
    // The curves in Fill have no function type, and computing one stores it. A filled field
    // therefore marks a recomputed curve.
    const auto recomputed = [] {
        QStringList done;
        for (int curve : {7, 8, 9})
            if (!CurveValue(curve, "FunctionTypeID").isNull()) done << QString::number(curve);
        return done;
    };

    // Answered No: nothing.
    Answers = {mrNo};
    Form->ActionCalcNewCurves->trigger();
    EXPECT_TRUE(recomputed().isEmpty());
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());

    {
        // Cancelled as the progress shows: the curve under way is finished.
        TCancelledProgress cancel;
        Answers = {mrYes};
        Form->ActionCalcNewCurves->trigger();
        EXPECT_EQ(cancel.Shown, 1);
        EXPECT_EQ(cancel.Title, QStringLiteral("Kurven neu berechnen"));
    }
    // The cancel comes with the first curve under way. That one is stored complete, the next one
    // is not begun, and what has been done can still be undone.
    EXPECT_EQ(recomputed(), QStringList{QStringLiteral("7")});
    Form->ActionUndoMain->trigger();
    EXPECT_TRUE(recomputed().isEmpty());

    // Every curve of Alpha's series, none of another series; the tables'
    // filters are as they were; "Rueckgaengig" takes every curve back.
    Messages.clear();
    // This filter hides curve 7. The command still has to reach it, and then to restore the
    // filter.
    db->SIVCurve->SetFilter(QStringLiteral("SeriesID=11"));
    db->SIVCurve->SetFiltered(true);
    Answers = {mrYes};
    Form->ActionCalcNewCurves->trigger();
    EXPECT_EQ(Messages.value(0), QStringLiteral("Alle Kurven des Herstellers neu berechnen?"));
    // Curves 7 and 8 belong to the two series of Alpha. Curve 9 has series number -1 and is not
    // touched.
    EXPECT_EQ(recomputed(), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_DOUBLE_EQ(CurveValue(7, "Tmax").toDouble(), 1.0);
    EXPECT_TRUE(db->SIVCurve->Filtered());
    EXPECT_EQ(db->SIVCurve->Filter(), QStringLiteral("SeriesID=11"));
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_TRUE(recomputed().isEmpty());
    // K0 is 1.0 again as in Fill, and not the value of about 0.8 that the fit of the line gives.
    EXPECT_DOUBLE_EQ(CurveValue(7, "K0").toDouble(), 1.0);
}

// ---- Exchange folders ----

namespace {

// Writes the series of the test's database into an exchange folder, their
// manufacturer renamed to Maker.
void WriteExchangeFolder(QString DatabaseFolder, const QString& Exchange, const QString& Maker) {
    ASSERT_TRUE(QDir().mkpath(Exchange));
    TDataModuleSIVDB other;
    ASSERT_TRUE(other.LoadValveDatabase(DatabaseFolder, true, false, true));
    // The exchange module is shared by the process and is created only if an earlier step has not
    // done so.
    if (!DMSiV::DataModuleSiV()) DMSiV::Create();
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    // Emptied and without filter before it is filled, so the files contain just the series of this
    // database.
    x->EmptyDAF();
    x->Unfilter();
    ASSERT_TRUE(x->ImportValveSeriesFromDB(&other, false));
    TClientDataSet* series = x->CDSSeries;
    {
        // A cursor without order: renaming moves no row.
        TClientDataSet rows;
        rows.CloneCursor(series, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            rows.Edit();
            rows.FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(Maker);
            rows.Post();
        }
    }
    // The three files have fixed names and go into the folder together. The slash is added here,
    // so Exchange is passed without one.
    const QString folder = Exchange + u'/';
    x->CDSValves->SaveToFile(DBClient::TableFileName(folder, QString::fromUtf16(DMSiV::cValvesFile)));
    series->SaveToFile(DBClient::TableFileName(folder, QString::fromUtf16(DMSiV::cSeriesFile)));
    x->CDSMatCross->SaveToFile(
        DBClient::TableFileName(folder, QString::fromUtf16(DMSiV::cMatCrossFile)));
    // Leaves the shared exchange tables empty, so an import that follows has to get its series
    // from the files.
    x->EmptyDAF();
}

} // namespace

TEST_F(SafetyValveDbEditorTest, AnExchangeFolderLackingAFileNamesTheEarliestMissingOne) {
    Open();
    const struct {
        const char* Name;
        std::vector<const char16_t*> Removed;
        const char16_t* Reported;
    } cases[] = {
        {"no series", {DMSiV::cSeriesFile}, DMSiV::cSeriesFile},
        {"no series and no materials", {DMSiV::cMatCrossFile, DMSiV::cSeriesFile},
         DMSiV::cSeriesFile},
        {"no materials", {DMSiV::cMatCrossFile}, DMSiV::cMatCrossFile},
        {"nothing but materials", {DMSiV::cValvesFile, DMSiV::cSeriesFile}, DMSiV::cValvesFile},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder for each case, since the files removed in one case would be missing in the
        // next.
        const QString exchange = fDir.path() + QStringLiteral("/exchange%1").arg(++n);
        WriteExchangeFolder(Folder, exchange, QStringLiteral("Gamma"));
        // The names are removed in the order of the list, but the report follows the order valves,
        // series, materials. With materials and series missing it names the series.
        for (const char16_t* name : c.Removed)
            ASSERT_TRUE(QFile::remove(
                DBClient::TableFileName(exchange + u'/', QString::fromUtf16(name))));
        Messages.clear();
        int dialogs = 0;
        Form->OnDialog = [&](QDialog& D) {
            ++dialogs;
            D.reject();
            return int(QDialog::Rejected);
        };
        Form->ChosenFile = exchange + QStringLiteral("/CdsSiValves.cds");
        Form->ActionImportModifiedDB->trigger();
        // One message for the first missing file, with its full path, and not one for each.
        EXPECT_EQ(Messages, QStringList{QStringLiteral("[%1] kann nicht geoeffnet werden.")
                                            .arg(DBClient::TableFileName(
                                                exchange + u'/', QString::fromUtf16(c.Reported)))});
        // The files are checked before the selection opens, so the user is not asked to choose
        // from an incomplete folder.
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta"}));
        EXPECT_FALSE(Form->ActionUndoMain->isEnabled());
    }
}

TEST_F(SafetyValveDbEditorTest, AnExchangeFolderOffersEverySeriesAndImportsTheTickedOnesAsOneStep) {
    Open();
    const QString exchange = fDir.path() + QStringLiteral("/exchange");
    WriteExchangeFolder(Folder, exchange, QStringLiteral("Gamma"));
    Form->ChosenFile = exchange + QStringLiteral("/CdsSiValves.cds");

    // Cancelled selection: nothing.
    QStringList offered;
    Form->OnDialog = [&](QDialog& D) {
        EXPECT_NE(qobject_cast<TFormDBImportDialog*>(&D), nullptr);
        TClientDataSet rows;
        // The rows of the selection dialog. A maker has an empty Parent and its name stands in the
        // same field as the names of the series; a series refers to its maker there.
        rows.CloneCursor(Form->TreeCDS, true);
        for (rows.First(); !rows.Eof(); rows.Next())
            offered << rows.FieldByName(QStringLiteral("SeriesName"))->AsString() + u'|' +
                           (rows.FieldByName(QStringLiteral("Parent"))->AsString().isEmpty()
                                ? QStringLiteral("maker")
                                : QStringLiteral("series"));
        D.reject();
        return int(QDialog::Rejected);
    };
    Form->ActionImportModifiedDB->trigger();
    offered.sort();
    // The maker appears as Gamma, the name in the files, and not as Alpha from the open database.
    EXPECT_EQ(offered,
              (QStringList{"A-Feder|series", "B-Pilot|series", "Gamma|maker"}));
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta"}));
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());

    // Only "B-Pilot" ticked: Gamma comes with that series; undo takes it back.
    Form->OnDialog = [&](QDialog& D) {
        auto* dialog = qobject_cast<TFormDBImportDialog*>(&D);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return int(QDialog::Rejected);
        // The rows are identified by the number in SeriesID. All of them start ticked, so taking
        // the tick from A-Feder leaves B-Pilot alone.
        const QVariant id = Form->TreeCDS->Lookup(QStringLiteral("SeriesName"),
                                                  QStringLiteral("A-Feder"),
                                                  QStringLiteral("SeriesID"));
        dialog->SetRowChecked(id.toInt(), false);
        D.accept();
        return int(QDialog::Accepted);
    };
    Form->ActionImportModifiedDB->trigger();
    // The maker is new to this database and has to be created with the one series that was chosen.
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(TreeRow(QStringLiteral("Gamma"), QStringLiteral("B-Pilot")).isValid());
    EXPECT_FALSE(TreeRow(QStringLiteral("Gamma"), QStringLiteral("A-Feder")).isValid());
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta"}));
}

// ---- Unattended merge ----

namespace {

// The series names of the database in Folder, "maker/series", sorted.
QStringList SeriesIn(QString Folder) {
    // Loads the folder into a data module of its own, so the result shows what is on disk. A
    // database that cannot be loaded gives the single entry "unreadable", which no expected list
    // contains.
    TDataModuleSIVDB other;
    if (!other.LoadValveDatabase(Folder, true, true, true)) return {QStringLiteral("unreadable")};
    QStringList names;
    TClientDataSet series;
    series.CloneCursor(other.SIVSerie, true);
    for (series.First(); !series.Eof(); series.Next())
        names << other.SIVManufacturer
                         ->Lookup(QStringLiteral("ManufacturerID"),
                                  series.FieldByName(QStringLiteral("ManufacturerID"))->Value(),
                                  QStringLiteral("ManufacturerName"))
                         .toString() +
                     u'/' + series.FieldByName(QStringLiteral("SeriesName"))->AsString();
    names.sort();
    return names;
}

} // namespace

TEST_F(SafetyValveDbEditorTest, TheUnattendedMergeSavesIntoTheFolderAndClosesWithoutAnyDialog) {
    const QStringList open{QStringLiteral("Alpha/A-Feder"), QStringLiteral("Alpha/B-Pilot")};
    {
        // No database there: nothing to merge, the open one is saved there.
        Open();
        // An empty target is a success: there is nothing to take over, and the open database is
        // written there, which also clears the changed mark.
        EXPECT_TRUE(Form->SetImportDatabase(EmptyFolder));
        EXPECT_FALSE(Form->DBChanged());
        EXPECT_TRUE(DialogTitles.isEmpty()) << DialogTitles.join(u'|').toStdString();
        EXPECT_EQ(SeriesIn(EmptyFolder), open);
    }
    {
        // A database that cannot be read stays as it is; nothing is saved.
        const QString broken = fDir.path() + QStringLiteral("/broken/");
        ASSERT_TRUE(QDir().mkpath(broken));
        QFile file(DBClient::TableFileName(broken, QStringLiteral("SIVValve.CDS")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kein Datenbestand");
        // Closed so that the text is on disk and the merge can read the file. The same object
        // opens it again below to compare its content.
        file.close();
        Open();
        EXPECT_FALSE(Form->SetImportDatabase(broken));
        EXPECT_TRUE(DialogTitles.isEmpty()) << DialogTitles.join(u'|').toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("kein Datenbestand"));
        // The unreadable file is still the only one: no lock, log or second table was left beside
        // it.
        EXPECT_EQ(QDir(broken).entryList(QDir::Files).size(), 1);
    }
    {
        // The user's database: its maker series are not taken, its user
        // series with their user valves are.
        const QString user = fDir.path() + QStringLiteral("/user/");
        ASSERT_TRUE(QDir().mkpath(user));
        {
            TDataModuleSIVDB tables;
            for (TClientDataSet* t : tables.ClientDataSets())
                t->SetLogChanges(false);
            // The user's database starts with the same records as the open one. The result must
            // contain Alpha's series once and not twice.
            Fill(tables);
            // Maker "Eigen" has two series that differ in the flag of their valve. "Werk" has a
            // user's valve and is taken over, while "Alt" has a maker's valve and is not.
            Add(tables.SIVManufacturer, {{"ManufacturerID", 3}, {"ManufacturerName", "Eigen"}});
            Add(tables.SIVSerie, {{"SeriesID", 20}, {"ManufacturerID", 3}, {"SeriesName", "Werk"}});
            Add(tables.SIVSerie, {{"SeriesID", 21}, {"ManufacturerID", 3}, {"SeriesName", "Alt"}});
            Add(tables.SIVValve, {{"ValveId", 30}, {"SeriesID", 20}, {"TypNo", "W-1"},
                                  {"A0", 10.0}, {"Flag", "U"}});
            Add(tables.SIVValve, {{"ValveId", 31}, {"SeriesID", 21}, {"TypNo", "A-1"},
                                  {"A0", 10.0}, {"Flag", "F"}});
            QString path = user;
            ASSERT_TRUE(tables.SaveValveDatabase(path, true, false, false));
        }
        // A release carries the log of its saves in maker mode.
        QFile log(DBClient::TableFileName(
            Folder, DMSiVDB::DataModuleSIVDB()->GetSaveLogName()));
        // Written before the window opens, so the folder already holds the log when it is read.
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("2026-12-31\n");
        log.close();
        Open();
        EXPECT_TRUE(Form->SetImportDatabase(user));
        EXPECT_TRUE(DialogTitles.isEmpty()) << DialogTitles.join(u'|').toStdString();
        // Read from the user's folder: the merged database has been saved there and replaces the
        // earlier one.
        EXPECT_EQ(SeriesIn(user), (QStringList{QStringLiteral("Alpha/A-Feder"),
                                               QStringLiteral("Alpha/B-Pilot"),
                                               QStringLiteral("Eigen/Werk")}));
    }
}

// ---- Import from another database ----

namespace {

// A database in Folder of maker Gamma with the given series, each with one
// user valve.
void WriteOtherDatabase(QString Folder, const QStringList& Series) {
    ASSERT_TRUE(QDir().mkpath(Folder));
    TDataModuleSIVDB tables;
    // As in SetUp, the records are stored as plain data without a change log.
    for (TClientDataSet* t : tables.ClientDataSets())
        t->SetLogChanges(false);
    Add(tables.SIVManufacturer, {{"ManufacturerID", 5}, {"ManufacturerName", "Gamma"}});
    // This size has the same id as "DN 25" in Fill, but another name. An import that matched sizes
    // by their id would give the new valves the wrong diameter.
    Add(tables.SIVDNTable,
        {{"NominalDiameterId", 1}, {"StandardId", 1}, {"DNName", "DN 80"}, {"DNValue", 80.0}});
    Add(tables.SIVPNTable,
        {{"PressureClassId", 1}, {"PNName", "PN 16"}, {"StandardId", 1}, {"PNValue", 16.0}});
    // Series and valves share a running number from 41, clear of the ids in Fill. An empty list of
    // series leaves a database with a maker and sizes but nothing to import.
    int id = 40;
    for (const QString& name : Series) {
        ++id;
        Add(tables.SIVSerie,
            {{"SeriesID", id}, {"ManufacturerID", 5}, {"SeriesName", name}, {"StandardId", 1}});
        Add(tables.SIVValve, {{"ValveId", id}, {"SeriesID", id}, {"TypNo", "G"}, {"DN1", 1},
                              {"PN1", 1}, {"A0", 5.0}, {"Flag", "U"}});
    }
    ASSERT_TRUE(tables.SaveValveDatabase(Folder, true, false, false));
}

} // namespace

TEST_F(SafetyValveDbEditorTest, ImportingAnotherDatabaseOffersItsSeriesAndIsOneUndoStep) {
    Open();
    int dialogs = 0;
    QStringList offered;
    Form->OnDialog = [&](QDialog& D) {
        ++dialogs;
        EXPECT_NE(qobject_cast<TFormDBImportDialog*>(&D), nullptr);
        TClientDataSet rows;
        rows.CloneCursor(Form->TreeCDS, true);
        // Keeps the series only: the rows of makers have an empty Parent.
        for (rows.First(); !rows.Eof(); rows.Next())
            if (!rows.FieldByName(QStringLiteral("Parent"))->AsString().isEmpty())
                offered << rows.FieldByName(QStringLiteral("SeriesName"))->AsString();
        D.accept();
        return int(QDialog::Accepted);
    };

    // A database without series: nothing is offered, changed or recorded.
    const QString empty = fDir.path() + QStringLiteral("/noseries/");
    WriteOtherDatabase(empty, {});
    ChosenFolder = empty;
    Form->ActionMergeDB->trigger();
    // Without series no dialog may appear, and the maker of the other database is not taken over
    // by itself.
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta"}));
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled());

    // Every series is offered; the ticked ones come with their maker, and
    // the size lists before them; one undo step takes them back.
    const QString other = fDir.path() + QStringLiteral("/gamma/");
    WriteOtherDatabase(other, {QStringLiteral("G-1"), QStringLiteral("G-2")});
    ChosenFolder = other;
    // The same kind of import through the other command. Both use the folder dialog, which is
    // answered with ChosenFolder.
    Form->ActionImportDB->trigger();
    EXPECT_EQ(dialogs, 1);
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"G-1", "G-2"}));
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(TreeRow(QStringLiteral("Gamma"), QStringLiteral("G-1")).isValid());
    EXPECT_TRUE(TreeRow(QStringLiteral("Gamma"), QStringLiteral("G-2")).isValid());
    // The other database's nominal size came first, and stays with the undo.
    const auto hasDN80 = [] {
        TClientDataSet sizes;
        sizes.CloneCursor(DMSiVDB::DataModuleSIVDB()->SIVDNTable, true);
        return sizes.Locate(QStringLiteral("DNName"), QStringLiteral("DN 80"));
    };
    EXPECT_TRUE(hasDN80());
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta"}));
}

TEST_F(SafetyValveDbEditorTest, AnExchangeExportWritesTheThreeFilesOfTheStoredSeries) {
    Open();
    // Accepts whatever dialog the export shows, without changes to its selection.
    Form->OnDialog = [](QDialog& D) {
        D.accept();
        return int(QDialog::Accepted);
    };
    const QString exported = fDir.path() + QStringLiteral("/exported");
    ASSERT_TRUE(QDir().mkpath(exported));
    // The name of the chosen file does not matter: only its folder is used, and the three files
    // get their fixed names there.
    Form->ChosenFile = exported + QStringLiteral("/irgendwas.cds");
    Form->ActionExportDAF->trigger();
    for (const char16_t* name : {DMSiV::cValvesFile, DMSiV::cSeriesFile, DMSiV::cMatCrossFile})
        EXPECT_TRUE(QFileInfo::exists(
            DBClient::TableFileName(exported + u'/', QString::fromUtf16(name))))
            << QString::fromUtf16(name).toStdString();
    TClientDataSet series;
    // Read into a table of its own straight from the file, so the result does not depend on what
    // the shared exchange module still holds.
    series.LoadFromFile(
        DBClient::TableFileName(exported + u'/', QString::fromUtf16(DMSiV::cSeriesFile)));
    QStringList names;
    for (series.First(); !series.Eof(); series.Next())
        names << series.FieldByName(QStringLiteral("ManufacturerName"))->AsString() + u'/' +
                     series.FieldByName(QStringLiteral("SeriesName"))->AsString();
    names.sort();
    EXPECT_EQ(names, (QStringList{"Alpha/A-Feder", "Alpha/B-Pilot"}));
    EXPECT_FALSE(Form->ActionUndoMain->isEnabled()) << "an export changes nothing";
}

// ---- Workbooks ----

namespace {

// "MAKER/series: materials | valve types" of every series of the exchange
// tables, sorted; the reader takes makers' names in capitals.
QStringList ExchangeContents() {
    // Three cursors without filter on the shared exchange tables. The records of a series are
    // picked by comparing SeriesID in the loops, so neither the position nor the filter of the
    // shared tables is changed.
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    QStringList rows;
    TClientDataSet series, valves, materials;
    series.CloneCursor(x->CDSSeries, true);
    valves.CloneCursor(x->CDSValves, true);
    materials.CloneCursor(x->CDSMatCross, true);
    for (series.First(); !series.Eof(); series.Next()) {
        const int id = series.FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        QStringList mats, types;
        for (materials.First(); !materials.Eof(); materials.Next())
            if (materials.FieldByName(QStringLiteral("SeriesID"))->AsInteger() == id)
                mats << materials.FieldByName(QStringLiteral("Material"))->AsString() + u'@' +
                            materials.FieldByName(QStringLiteral("TMax"))->AsString();
        for (valves.First(); !valves.Eof(); valves.Next())
            if (valves.FieldByName(QStringLiteral("SeriesID"))->AsInteger() == id)
                types << valves.FieldByName(QStringLiteral("TypeNo"))->AsString() + u'@' +
                             valves.FieldByName(QStringLiteral("A0"))->AsString();
        mats.sort();
        types.sort();
        // A row looks like "ALPHA/A-Feder:Stahl@300|" followed by the valves as "type@A0". The
        // maker's name is put in capitals on both sides of a comparison, so the spelling in the
        // workbook does not matter.
        rows << series.FieldByName(QStringLiteral("ManufacturerName"))->AsString().toUpper() +
                    u'/' + series.FieldByName(QStringLiteral("SeriesName"))->AsString() + u':' +
                    mats.join(u',') + u'|' + types.join(u',');
    }
    rows.sort();
    return rows;
}

} // namespace

TEST_F(SafetyValveDbEditorTest, AWorkbookExportReadsBackToTheSameSeriesMaterialsAndValves) {
    {
        // "A-Feder" with a material, "B-Pilot" without.
        TDataModuleSIVDB tables;
        // The material is added to the stored database before the window opens, so it is loaded
        // like any other record.
        QString path = Folder;
        ASSERT_TRUE(tables.LoadValveDatabase(path, true, false, true));
        Add(tables.SIVMaterial, {{"MaterialId", 1}, {"GermanName", "Stahl"}, {"EnglishName", "Steel"}});
        Add(tables.SIVMatCross, {{"SeriesID", 10}, {"MaterialId", 1}, {"tMin", -10.0}, {"tMax", 300.0}});
        ASSERT_TRUE(tables.SaveValveDatabase(path, true, false, false));
    }
    DMSiV::Create();
    Open();
    QStringList proposed;
    QString written;
    // Replaces the save dialog of the workbook export. It notes the proposed name without folder
    // and extension, then puts book1.xlsx or book2.xlsx in its place. After both exports written
    // holds the second one, the book of the whole maker.
    DBProcs::SetSaveDialogHook([&](QFileDialog&, QString& FileName) {
        proposed << QFileInfo(FileName).completeBaseName();
        written = fDir.path() + QStringLiteral("/book%1.xlsx").arg(proposed.size());
        FileName = written;
        return true;
    });
    // The hook refers to local variables, so it must be gone when the test ends, also when an
    // ASSERT leaves it early.
    const auto unhook = qScopeGuard([] { DBProcs::SetSaveDialogHook(nullptr); });
    ClickTree(QStringLiteral("Alpha"), QStringLiteral("A-Feder"));
    Form->ActionExportSeriesToExcel->trigger();
    ClickTree(QStringLiteral("Alpha"));
    Form->ActionExportManufacturerToExcel->trigger();
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("Alpha A-Feder"), QStringLiteral("Alpha")}));
    ASSERT_TRUE(QFileInfo::exists(written));

    // The export has left its series in the exchange tables. This is the state that reading the
    // workbook has to reproduce.
    const QStringList exported = ExchangeContents();
    ASSERT_EQ(exported.size(), 2);
    EXPECT_TRUE(exported[0].startsWith(u"ALPHA/A-Feder:Stahl@300|")) << exported[0].toStdString();
    // Nothing between the colon and the bar: the series without materials must not inherit those
    // of the one before it.
    EXPECT_TRUE(exported[1].startsWith(u"ALPHA/B-Pilot:|")) << exported[1].toStdString();
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    // Without emptying the tables, the comparison at the end could pass on the old content even if
    // the workbook gave nothing.
    x->EmptyDAF();
    x->Unfilter();
    QString file = written;
    ASSERT_TRUE(x->ImportValveSeriesFromFlexcel(file, true));
    EXPECT_EQ(ExchangeContents(), exported);
}

TEST_F(SafetyValveDbEditorTest, WorkbooksAreReadInTurnAndTheirTickedSeriesImportedAsOneStep) {
    Open();
    // A workbook of the database's series under the maker "Gamma".
    if (!DMSiV::DataModuleSiV()) DMSiV::Create();
    TDataModuleSiV* x = DMSiV::DataModuleSiV();
    {
        TDataModuleSIVDB other;
        QString path = Folder;
        ASSERT_TRUE(other.LoadValveDatabase(path, true, false, true));
        // The exchange tables are filled from the stored database and the maker is renamed in
        // them, so the import finds a maker the open database does not have.
        x->EmptyDAF();
        ASSERT_TRUE(x->ImportValveSeriesFromDB(&other, false));
        TClientDataSet rows;
        rows.CloneCursor(x->CDSSeries, true);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            rows.Edit();
            rows.FieldByName(QStringLiteral("ManufacturerName"))->SetAsString(QStringLiteral("Gamma"));
            rows.Post();
        }
    }
    const QString book = fDir.path() + QStringLiteral("/gamma.xlsx");
    DBProcs::SetSaveDialogHook([&](QFileDialog&, QString& FileName) {
        FileName = book;
        return true;
    });
    x->ExportToFlexcel();
    // Removed right after the one export it was needed for, as it refers to a local variable.
    DBProcs::SetSaveDialogHook(nullptr);
    ASSERT_TRUE(QFileInfo::exists(book));
    // The series must come from the workbook in the import, not from what is still in the tables.
    x->EmptyDAF();

    // A missing workbook first: skipped, the next one is still read.
    const QString missing = fDir.path() + QStringLiteral("/fehlt.xlsx");
    TDataModuleSiV::SetOpenDialogHook([&](QFileDialog&, QStringList& Files) {
        // Two files in one choice. The first does not exist, and the reading has to go on with the
        // second instead of ending there.
        Files = {missing, book};
        return true;
    });
    const auto unhook = qScopeGuard([] { TDataModuleSiV::SetOpenDialogHook(nullptr); });
    QStringList offered;
    Form->OnDialog = [&](QDialog& D) {
        TClientDataSet rows;
        rows.CloneCursor(Form->TreeCDS, true);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (!rows.FieldByName(QStringLiteral("Parent"))->AsString().isEmpty())
                offered << rows.FieldByName(QStringLiteral("SeriesName"))->AsString();
        D.accept();
        return int(QDialog::Accepted);
    };
    Form->ActionImportExcel->trigger();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{"A-Feder", "B-Pilot"}));
    // The reader puts the maker's name in capitals, so "Gamma" in the book becomes "GAMMA" in the
    // tree.
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta", "GAMMA"}));
    ASSERT_TRUE(Form->ActionUndoMain->isEnabled());
    Form->ActionUndoMain->trigger();
    EXPECT_EQ(TreeMakers(), (QStringList{"Alpha", "Beta"}));
}

// ---- The size lists of a valve ----

namespace {

// The texts a selection field offers, in the order in which the user sees them.
QStringList ValuesOf(const TCustomCalcMultiSwitch* List) {
    QStringList values;
    for (int i = 0; i < List->GetValueList()->Count(); ++i)
        values << (*List->GetValueList())[i];
    return values;
}

} // namespace

TEST_F(SafetyValveDbEditorTest, AValveOffersTheSizesOfItsStandardInOrderAndSaysWhichListIsEmpty) {
    Open();
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    // Two more sizes of DIN, entered out of order; an ANSI series, whose
    // standard has a size but no pressure class.
    Add(db->SIVDNTable,
        {{"NominalDiameterId", 3}, {"StandardId", 1}, {"DNName", "DN 100"}, {"DNValue", 100.0}});
    Add(db->SIVDNTable,
        {{"NominalDiameterId", 4}, {"StandardId", 1}, {"DNName", "DN 8"}, {"DNValue", 8.0}});
    Add(db->SIVSerie,
        {{"SeriesID", 12}, {"ManufacturerID", 1}, {"SeriesName", "C-Ansi"}, {"StandardId", 2}});
    Add(db->SIVValve,
        {{"ValveId", 5}, {"SeriesID", 12}, {"TypNo", "C-1"}, {"A0", 80.0}, {"Flag", "U"}});
    {
        // Every series with a valve of the user's, which opens writable.
        TClientDataSet valves;
        // Valve 4 of B-Pilot has no flag and would open locked. With the user's flag its lists can
        // be checked as editable ones.
        valves.CloneCursor(db->SIVValve, true);
        ASSERT_TRUE(valves.Locate("ValveId", 4));
        valves.Edit();
        valves.FieldByName("Flag")->SetAsString(QStringLiteral("U"));
        valves.Post();
    }
    Form->BuildSeriesTree();

    // Ordered by size, 8, 25, 100. Sorted as text, "DN 100" would come first and "DN 8" last.
    const QStringList din{"DN 8", "DN 25", "DN 100"};
    const struct {
        const char* Series;
        QStringList Sizes, Classes;
        bool SizesNote, ClassesNote;
    } cases[] = {
        {"A-Feder", din, {"PN 16"}, false, false},
        // A series without standard stores under the first: its lists.
        {"B-Pilot", din, {"PN 16"}, false, false},
        {"C-Ansi", {"1\""}, {}, false, true},
    };
    QString note;
    // Opens the first user's valve of a series, notes the hint about empty lists and runs Act on
    // the open editor. Act may press OK itself; otherwise the editor is left without storing.
    const auto open = [&](const char* Series, const std::function<void(TFormEditSIValve&)>& Act) {
        ClickTree(QStringLiteral("Alpha"), QLatin1String(Series));
        ASSERT_TRUE(Form->DeviceClone->Locate("Flag", "U")) << Series;
        bool shown = false;
        Form->OnDialog = [&](QDialog& D) {
            auto* e = qobject_cast<TFormEditSIValve*>(&D);
            EXPECT_NE(e, nullptr);
            if (!e) return int(QDialog::Rejected);
            shown = true;
            D.show();
            // The label exists in every case and is hidden when there is nothing to say. A hidden
            // label counts as an empty note, whatever text it still has.
            note = e->LabelEmptyLists()->isVisibleTo(&D) ? e->LabelEmptyLists()->text() : QString();
            Act(*e);
            // If Act has already accepted the editor, rejecting it now would turn the stored
            // result into a cancel.
            if (D.result() != QDialog::Accepted) D.reject();
            return D.result();
        };
        Form->ActionEditValve->trigger();
        EXPECT_TRUE(shown) << Series;
    };
    for (const auto& c : cases) {
        open(c.Series, [&](TFormEditSIValve& E) {
            TMCMaSValve* m = E.SCMaSValve1()->GetMainCalcModuleaSValve();
            for (TDataListSwitch* size : {m->DN1(), m->DN2()}) {
                EXPECT_EQ(ValuesOf(size), c.Sizes) << c.Series;
                // A list of one size is still a choice.
                EXPECT_EQ(size->GetReadOnly(), c.Sizes.isEmpty()) << c.Series;
            }
            for (TDataListSwitch* pressure : {m->PN1(), m->PN2()}) {
                EXPECT_EQ(ValuesOf(pressure), c.Classes) << c.Series;
                EXPECT_EQ(pressure->GetReadOnly(), c.Classes.isEmpty()) << c.Series;
            }
        });
        EXPECT_EQ(note.contains(u"DN-Liste"), c.SizesNote) << c.Series << note.toStdString();
        EXPECT_EQ(note.contains(u"PN-Liste"), c.ClassesNote) << c.Series << note.toStdString();
    }
    // The note still comes from the last case, C-Ansi: the standard has a size, so only the
    // pressure classes are mentioned, with the place where they can be entered.
    EXPECT_EQ(note, "Die PN-Liste der Norm ANSI ist leer; ihre Nenndruckstufen werden im "
                    "Hauptfenster unter \"Extras > PN-Liste bearbeiten\" eingetragen.");

    // The size typed through the field is the one stored.
    open("C-Ansi", [&](TFormEditSIValve& E) {
        TCalcNumContainer* dn1 = nullptr;
        for (auto* f : E.findChildren<TCalcNumContainer*>())
            if (f->CalcItemName() == u"DN1") dn1 = f;
        // The function returns nothing, so ASSERT is possible here. It ends this step only, and
        // the editor is then rejected by the helper.
        ASSERT_NE(dn1, nullptr);
        ASSERT_NE(dn1->CalcTextEdit(), nullptr);
        QWidget* edit = dn1->CalcTextEdit();
        E.activateWindow();
        ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return E.isActiveWindow(); }));
        edit->setFocus();
        ASSERT_TRUE(WindowOnScreenChecks::WaitFor([&] { return edit->hasFocus(); }));
        // Down picks the only entry of the list, and Tab leaves the field so that the choice
        // reaches the item.
        QTest::keyClick(edit, Qt::Key_Down);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_EQ(E.SCMaSValve1()->GetMainCalcModuleaSValve()->DN1()->GetText(), "1\"");
        E.ButtonOK()->click();
    });
    TClientDataSet valves;
    valves.CloneCursor(db->SIVValve, true);
    bool found = false;
    for (valves.First(); !valves.Eof(); valves.Next())
        if (valves.FieldByName("TypNo")->AsString() == u"C-1") {
            found = true;
            // The record holds the id of the size, 2 for 1", and not its text or value.
            EXPECT_EQ(valves.FieldByName("DN1")->AsInteger(), 2);
        }
    EXPECT_TRUE(found);

    // Without any size of the standard both lists say so.
    ASSERT_TRUE(db->SIVDNTable->Locate(QStringLiteral("NominalDiameterId"), 2));
    db->SIVDNTable->Delete();
    open("C-Ansi", [](TFormEditSIValve&) {});
    EXPECT_TRUE(note.startsWith(u"Die DN-Liste der Norm ANSI ist leer;")) << note.toStdString();
    EXPECT_TRUE(note.contains(u"\nDie PN-Liste der Norm ANSI ist leer;")) << note.toStdString();
}
