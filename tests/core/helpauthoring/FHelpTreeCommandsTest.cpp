// The structure commands on the bars of the help editor's trees: splitting
// through the switch chooser, deleting with its question, the free help
// entries (new, edit, move, import of a window) and when each command can
// run; on a real X display the bars and the project page.
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpProject.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FHelpTreeDialogs.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Names are titles; the widget named "Switch" is a switch with the states
// "An" and "Aus".
class TCommandInfos : public THlpInfos {
public:
    // Titles equal to object names let the tests compare whole trees with plain strings such as
    // "Root(Switch Field(Inner))".
    QString GetCtrlTitle(QObject* AControl, int32_t, bool) const override {
        return AControl->objectName();
    }
    // A widget without an object name is reported as not relevant, so each widget a test expects
    // in a tree must be given a name.
    bool IsRlvCtrl(QObject* AControl) const override { return !AControl->objectName().isEmpty(); }
    bool CtrlIsSwitch(QObject* AControl) const override {
        return AControl->objectName() == QStringLiteral("Switch");
    }
    bool WantStates(QObject* AControl) const override { return CtrlIsSwitch(AControl); }
    int32_t SwitchStateCount(QObject* AControl) const override {
        return CtrlIsSwitch(AControl) ? 2 : 0;
    }
    // Index counts from zero, while the captions in the tree count from one: state 0 shows up as
    // "Switch [1. An]", state 1 as "Switch [2. Aus]".
    QString SwitchState(QObject*, int32_t Index) const override {
        return Index == 0 ? QStringLiteral("An") : QStringLiteral("Aus");
    }
};

// The dialogs are answered by the test instead of the author.
class TCommandEditor : public TFormHelpProject {
public:
    // Stays set until a test replaces it, so each step that expects another answer must assign a
    // new one. Left empty, every dialog is cancelled.
    std::function<int(QDialog&)> OnExec;
    // Counts dialogs whatever their answer. Questions from the message hook are not counted here;
    // they are collected in fAsked.
    int Shown = 0;

protected:
    // Saving steps do nothing here, so the form does not write through them; a test that wants the
    // entries written back calls OhiToFile itself.
    void DoSaveStep(TESaveStep) override {}
    // The dialog is handed over without an event loop of its own: the handler fills the fields or
    // clicks a button and its return value counts as the modal result.
    int ExecModal(QDialog& ADialog) override {
        ++Shown;
        return OnExec ? OnExec(ADialog) : int(mrCancel);
    }
};

// Gives each test a project in a temporary folder, a small widget tree and the form under test.
// The constructor replaces process-wide hooks (translator, help infos, id folder, message dialog)
// and the destructor takes them back, so a hook added to one belongs in the other too.
class HelpTreeCommands : public ::testing::Test {
protected:
    HelpTreeCommands() {
        // Only the two folder names lose their "(n.t.)" mark, which makes them agree with the path
        // spelled out in Source(). Everything else passes unchanged, so captions and questions can
        // be compared in their source wording.
        Rtl::SetTranslator([](const QString& s) {
            if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
            if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
            return s;
        });
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, fBase.path(),
                                              rrmOnlyLM);
        UHelpContextIDs::SetHelpIDsFolder(fBase.path());
        // The address of the infos registered so far is kept for the destructor. fInfos is a
        // member and dies with the fixture, so the registration must not outlast it.
        fPrevious = &HelpFunc::HlpInfoClass();
        HelpFunc::RegisterHlpInfo(&fInfos);
        // The folder has to exist before the project file is opened, because QFile creates a file
        // but no missing folders.
        QDir().mkpath(Source());
        // The id tables live as long as the process: each test has a
        // project of its own.
        static int count = 0;
        // Counts up before use: the first test in the process works on "Commands1", the next on
        // "Commands2". The same name later finds the id table and the entries of the module.
        fName = QStringLiteral("Commands%1").arg(++count);
        QFile file(Source() + fName + QStringLiteral(".hhp"));
        if (file.open(QIODevice::WriteOnly)) file.write("[OPTIONS]\nTitle=Commands\n");
        // Closing flushes the text to disk before SetFileName below is given the same path.
        file.close();
        // The hook reads fAnswer at the moment of the question, so a test can switch between mrYes
        // and mrNo from one trigger to the next.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fAsked << Content.Text;
            return fAnswer;
        });
        fProject.SetFileName(Source() + fName + QStringLiteral(".hhp"));
        fRoot.setObjectName(QStringLiteral("Root"));
        // The children belong to fRoot, which deletes them. Switch is created before Field, and
        // the expected trees list them in this order.
        fSwitch = new QWidget(&fRoot);
        fSwitch->setObjectName(QStringLiteral("Switch"));
        fField = new QWidget(&fRoot);
        fField->setObjectName(QStringLiteral("Field"));
        // Gives Field something below it, so that a split has a whole branch to copy and there is
        // a node inside a copy to test with.
        auto* inner = new QWidget(fField);
        inner->setObjectName(QStringLiteral("Inner"));
        fForm.SetHelpProject(&fProject);
        fForm.SetRootControl(&fRoot);
    }
    // The body runs while all members are still alive. The message hook captures this fixture and
    // the registered infos are one of its members, so both must be withdrawn here, before the
    // members go.
    ~HelpTreeCommands() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        HelpFunc::RegisterHlpInfo(fPrevious);
        UHelpContextIDs::SetHelpIDsFolder(QString());
        Rtl::SetTranslator(nullptr);
    }
    // Ends with a slash, so file names are appended directly.
    QString Source() const { return fBase.path() + QStringLiteral("/Hilfe/Source/"); }
    THelpTreeModel& Model(QTreeView* ATree) { return *fForm.ModelOf(ATree); }
    // The node of the control; with a switch state, the copy under it.
    QModelIndex Node(QObject* AControl, int AState = -1) {
        THelpTreeModel& model = Model(fForm.VSTreeCtrls);
        for (const QModelIndex& node : model.AllNodes()) {
            const TCtrlData* d = model.Data(node);
            // A state node carries the same control as its switch, so without a state the
            // SwitchIndex test skips it: Node(fSwitch) gives "Switch", not "Switch [1. An]".
            // Node(fField) gives the original with DepSwitchIndex -1, Node(fField, 1) the copy
            // under "Aus".
            if (d->WinControl.data() == AControl && d->DepSwitchIndex == AState &&
                (AState >= 0 || d->SwitchIndex < 0))
                return node;
        }
        // An invalid index means that no such node exists; callers that go on working with a copy
        // check for it first.
        return {};
    }
    // The nodes become the selection, the first of them focused.
    void Select(QTreeView* ATree, const QModelIndexList& ANodes) {
        ATree->selectionModel()->clearSelection();
        // NoUpdate moves the focus without touching the selection. With an empty list the
        // selection is cleared but the focus stays where it was.
        if (!ANodes.isEmpty())
            ATree->selectionModel()->setCurrentIndex(ANodes.first(), QItemSelectionModel::NoUpdate);
        for (const QModelIndex& node : ANodes)
            ATree->selectionModel()->select(node, QItemSelectionModel::Select |
                                                      QItemSelectionModel::Rows);
    }
    // Captions of a tree, children in brackets.
    QString Shape(THelpTreeModel& AModel, const QModelIndex& AParent = {}) {
        QStringList parts;
        // Works depth first: Field with the one child Inner becomes "Field(Inner)", and siblings
        // are joined by a space. Captions may hold spaces themselves, so "Mein Eintrag Knopf"
        // stands for two entries.
        for (int r = 0; r < AModel.rowCount(AParent); ++r) {
            const QModelIndex child = AModel.index(r, 0, AParent);
            const QString below = Shape(AModel, child);
            parts << AModel.Data(child)->Caption +
                         (below.isEmpty() ? QString() : u'(' + below + u')');
        }
        return parts.join(u' ');
    }
    // The switch chooser answers with the node of the control and its OK.
    void ChooseInSwitchDialog(QObject* AControl) {
        // The control is captured by value because the handler is called long after this method
        // has returned.
        fForm.OnExec = [AControl](QDialog& ADialog) {
            auto* form = dynamic_cast<TFormSelectSwitch*>(&ADialog);
            // A dialog of another type is cancelled, so the step then fails on the unchanged tree
            // instead of on a bad cast.
            if (!form) return int(mrCancel);
            for (QTreeWidgetItemIterator it(form->TreeControls); *it; ++it)
                if (TFormSelectSwitch::ControlOfNode(*it) == AControl)
                    form->TreeControls->setCurrentItem(*it);
            // Clicking the real button leaves the decision to the dialog: if it does not accept
            // the choice, result() still holds the rejected value and the form sees a cancel.
            form->ButtonOK->click();
            return form->result();
        };
    }
    // The states of the seven commands, enabled ones as letters.
    QString States() {
        // Brings the actions up to date first. Tests that read isEnabled() directly do without
        // this call and so also check that a change of selection or page refreshes the actions.
        fForm.RefreshStructureActions();
        QString states;
        // The order fixes the position of each letter, and W stands for down because D is taken by
        // delete. "-DNEU-I" thus means that everything but splitting and moving down can run.
        const std::pair<QAction*, char> actions[] = {
            {fForm.ActionCtrlSplit, 'S'},    {fForm.ActionCtrlDel, 'D'},
            {fForm.ActionCtrlNewEntry, 'N'}, {fForm.ActionCtrlEditEntry, 'E'},
            {fForm.ActionCtrlEntryUp, 'U'},  {fForm.ActionCtrlEntryDown, 'W'},
            {fForm.ActionImportForm, 'I'}};
        for (const auto& [action, letter] : actions)
            states += action->isEnabled() ? QChar::fromLatin1(letter) : u'-';
        return states;
    }

    TSettingsTestFolders fSettings;
    // Removes the folder with the project file when the fixture is destroyed.
    QTemporaryDir fBase;
    QString fName;
    TCommandInfos fInfos;
    const THlpInfos* fPrevious = nullptr;
    // Grows over the whole test; a step that checks its questions clears it first.
    QStringList fAsked;
    TModalResult fAnswer = mrYes;
    THelpProject fProject;
    QWidget fRoot;
    QWidget* fSwitch = nullptr;
    QWidget* fField = nullptr;
    // Declared last and therefore destroyed first, while the project and the root widget it was
    // given still exist. It is built before the constructor's body runs, so the hooks are set
    // after the form has been created.
    TCommandEditor fForm;
};

// Compared character by character, carriage returns included. Tests compare it with the whole list
// of questions, so asking twice would fail as well.
const QString cDeleteQuestion = QStringLiteral(
    "Achtung: wenn Sie das Dialogelement aus diesem Schalterzustand loeschen,\r"
    "- wird es auch aus allen anderen Schalterzustaenden geloescht,\r"
    "- werden auch alle untergeordneten Dialogelemente entfernt und\r"
    "- es gehen alle Verknuepfungen mit Hilfedateien unwiderruflich verloren!\r\r"
    "Moechten Sie das Dialogelement wirklich loeschen?");

} // namespace

// The delete command has its place on BarCtrl2 only, yet it serves the free help entries as well
// as the split copies.
TEST_F(HelpTreeCommands, TheCommandsSitOnTheBarsOfTheTrees) {
    for (QAction* action : {fForm.ActionCtrlSplit, fForm.ActionCtrlDel})
        EXPECT_TRUE(fForm.BarCtrl2->actions().contains(action)) << action->text().toStdString();
    for (QAction* action : {fForm.ActionCtrlNewEntry, fForm.ActionCtrlEditEntry,
                            fForm.ActionCtrlEntryUp, fForm.ActionCtrlEntryDown,
                            fForm.ActionImportForm})
        EXPECT_TRUE(fForm.BarCtrl3->actions().contains(action)) << action->text().toStdString();
    EXPECT_EQ(fForm.ActionCtrlSplit->text(), QStringLiteral("Aufteilen"));
    EXPECT_EQ(fForm.ActionCtrlDel->text(), QStringLiteral("Dialogelement loeschen"));
    EXPECT_EQ(fForm.ActionImportForm->text(), QStringLiteral("Form importieren"));
}

TEST_F(HelpTreeCommands, SplittingThroughTheSwitchChooserAndWhenItCanRun) {
    fForm.cxPageControlCat->setCurrentIndex(0);
    EXPECT_EQ(States(), QStringLiteral("-------")) << "nothing selected";
    // The chooser lists the switch; cancelling it changes nothing.
    Select(fForm.VSTreeCtrls, {Node(fField)});
    // An original element can only be split: deleting needs a split copy, and the entry commands
    // and the import need the page of the free help texts.
    EXPECT_EQ(States(), QStringLiteral("S------"));
    const QString before = Shape(Model(fForm.VSTreeCtrls));
    // No handler is set yet, so the editor answers the chooser with mrCancel.
    fForm.ActionCtrlSplit->trigger();
    EXPECT_EQ(fForm.Shown, 1);
    EXPECT_EQ(Shape(Model(fForm.VSTreeCtrls)), before);
    // A control that is no switch cannot be taken.
    ChooseInSwitchDialog(fField);
    fForm.ActionCtrlSplit->trigger();
    EXPECT_EQ(Shape(Model(fForm.VSTreeCtrls)), before);
    // The switch splits the element under each of its states.
    fAsked.clear();
    ChooseInSwitchDialog(fSwitch);
    fForm.ActionCtrlSplit->trigger();
    // Splitting must go through without any message, unlike deleting a copy.
    EXPECT_TRUE(fAsked.isEmpty()) << fAsked.join(u'|').toStdString();
    // Each state receives the whole branch with Inner, and the original stays in its place below
    // Root.
    EXPECT_EQ(Shape(Model(fForm.VSTreeCtrls)),
              QStringLiteral("Root(Switch(Switch [1. An](Field(Inner)) Switch [2. Aus](Field(Inner))) "
                             "Field(Inner))"));
    // The table of the project records the split under the name of the switch, which is how it is
    // known apart from the tree.
    EXPECT_EQ(UHelpContextIDs::DsgHelpContextIDs(fName).DepSwitchesOfCtrl(fField),
              QStringLiteral("Switch"));

    // Which selections may be split.
    THelpTreeModel& model = Model(fForm.VSTreeCtrls);
    // Fetched by position because Node() passes over state nodes; row 0 is the state "An".
    const QModelIndex state = model.index(0, 0, Node(fSwitch));
    const struct {
        const char* Name;
        QModelIndexList Nodes;
        bool Can;
    } cases[] = {
        {"an element already split", {Node(fField)}, false},
        {"a split copy", {Node(fField, 0)}, false},
        {"a switch state", {state}, false},
        {"the switch itself", {Node(fSwitch)}, true},
        {"the switch with a split element", {Node(fSwitch), Node(fField)}, false},
    };
    // The indexes in the table were taken beforehand and stay valid because the loop changes only
    // the selection, never the model.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Select(fForm.VSTreeCtrls, c.Nodes);
        EXPECT_EQ(fForm.CanSplitNodes(fForm.VSTreeCtrls), c.Can);
        EXPECT_EQ(fForm.ActionCtrlSplit->isEnabled(), c.Can);
    }
    // The focused node counts as selected.
    Select(fForm.VSTreeCtrls, {Node(fSwitch)});
    // Switch remains selected and could be split alone, as the table above shows. Focusing the
    // already split Field is enough to turn the answer to false.
    fForm.VSTreeCtrls->selectionModel()->setCurrentIndex(Node(fField),
                                                         QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(fForm.CanSplitNodes(fForm.VSTreeCtrls));
    // Nothing to split on the other pages.
    for (int page : {1, 2, 3}) {
        fForm.cxPageControlCat->setCurrentIndex(page);
        EXPECT_FALSE(fForm.ActionCtrlSplit->isEnabled()) << page;
    }
}

TEST_F(HelpTreeCommands, DeletingASplitCopyAsksFirstAndTakesItFromEveryState) {
    fForm.cxPageControlCat->setCurrentIndex(0);
    Select(fForm.VSTreeCtrls, {Node(fField)});
    // Takes the chooser out of the way: the switch is passed directly, while the elements to split
    // still come from the selection made just before.
    fForm.SplitSelected(fSwitch);
    // The later steps need a copy under each state, so the test stops here if the split did not
    // happen.
    ASSERT_TRUE(Node(fField, 1).isValid());
    // Only the top of a split copy can go: not the original, not what lies
    // inside a copy.
    const QModelIndex innerCopy = Model(fForm.VSTreeCtrls).index(0, 0, Node(fField, 0));
    // The last case mixes a copy that could go with the switch, which cannot: one unsuitable node
    // blocks the whole selection.
    for (const QModelIndexList& nodes :
         {QModelIndexList{Node(fField)}, QModelIndexList{innerCopy},
          QModelIndexList{Node(fField, 0), Node(fSwitch)}}) {
        Select(fForm.VSTreeCtrls, nodes);
        EXPECT_FALSE(fForm.CanDeleteNodes(fForm.VSTreeCtrls));
        EXPECT_FALSE(fForm.ActionCtrlDel->isEnabled());
    }
    // Both copies selected, the author says No: nothing goes.
    Select(fForm.VSTreeCtrls, {Node(fField, 0), Node(fField, 1)});
    EXPECT_TRUE(fForm.ActionCtrlDel->isEnabled());
    const QString split = Shape(Model(fForm.VSTreeCtrls));
    fAnswer = mrNo;
    fAsked.clear();
    fForm.ActionCtrlDel->trigger();
    // Two copies are selected but only one question is asked for the whole deletion.
    EXPECT_EQ(fAsked, QStringList{cDeleteQuestion});
    EXPECT_EQ(Shape(Model(fForm.VSTreeCtrls)), split);
    // Yes: the first deletion takes the other selected copy along, which is
    // passed over; the table forgets the split.
    fAnswer = mrYes;
    fAsked.clear();
    fForm.ActionCtrlDel->trigger();
    EXPECT_EQ(fAsked, QStringList{cDeleteQuestion});
    // The switch keeps both states, now without children, and the original Field with Inner is
    // untouched.
    EXPECT_EQ(Shape(Model(fForm.VSTreeCtrls)),
              QStringLiteral("Root(Switch(Switch [1. An] Switch [2. Aus]) Field(Inner))"));
    EXPECT_EQ(UHelpContextIDs::DsgHelpContextIDs(fName).DepSwitchesOfCtrl(fField), QString());
    EXPECT_FALSE(fForm.ActionCtrlDel->isEnabled());
    // The element can be split again.
    Select(fForm.VSTreeCtrls, {Node(fField)});
    EXPECT_TRUE(fForm.ActionCtrlSplit->isEnabled());
}

TEST_F(HelpTreeCommands, FreeHelpEntriesAreMadeEditedMovedAndDeleted) {
    fForm.cxPageControlCat->setCurrentIndex(2);
    THelpTreeModel& model = Model(fForm.VSTreeOther);
    // With nothing selected, a new entry and an import are possible; all commands that need an
    // existing entry are off.
    EXPECT_EQ(States(), QStringLiteral("--N---I"));
    // A new entry with a title only: the identifier is made from it, the
    // picture is the preset one.
    fForm.OnExec = [](QDialog& ADialog) {
        auto* form = dynamic_cast<TFormNewHelpTreeEntry*>(&ADialog);
        if (!form) return int(mrCancel);
        // The handler fills the fields and returns mrOk without clicking the button, so whatever
        // is checked afterwards comes from the form reading these fields.
        form->EditTitle->setText(QStringLiteral("Mein Eintrag"));
        form->EditID->setText(QStringLiteral("17"));
        return int(mrOk);
    };
    fForm.ActionCtrlNewEntry->trigger();
    // An identifier with a dot gives the component name.
    fForm.OnExec = [](QDialog& ADialog) {
        auto* form = dynamic_cast<TFormNewHelpTreeEntry*>(&ADialog);
        if (!form) return int(mrCancel);
        form->EditTitle->setText(QStringLiteral("Knopf"));
        form->EditID->setText(QStringLiteral("18"));
        // The part after the dot becomes the component name: "FormX.ButtonGo" gives "ButtonGo".
        form->EditIdent->setText(QStringLiteral("FormX.ButtonGo"));
        return int(mrOk);
    };
    fForm.ActionCtrlNewEntry->trigger();
    EXPECT_EQ(Shape(model), QStringLiteral("Freie Hilfetexte(Mein Eintrag Knopf)"));
    const QModelIndex root = fForm.TreeOtherRoot();
    const TCtrlData* first = model.Data(model.index(0, 0, root));
    // The identifier field was left alone, so the title supplies it with an underscore for the
    // space. It holds no dot, hence no component name.
    EXPECT_EQ(first->Ident, QStringLiteral("Mein_Eintrag"));
    EXPECT_EQ(first->ComponentName, QString());
    EXPECT_EQ(first->HelpContext, 17);
    EXPECT_EQ(first->ImageIndex, 6);
    EXPECT_EQ(first->DataKind, htdkFree);
    const TCtrlData* second = model.Data(model.index(1, 0, root));
    EXPECT_EQ(second->Ident, QStringLiteral("FormX.ButtonGo"));
    EXPECT_EQ(second->ComponentName, QStringLiteral("ButtonGo"));
    // The new entry is selected: the last one cannot go further down.
    EXPECT_EQ(fForm.VSTreeOther->currentIndex().siblingAtColumn(0), model.index(1, 0, root));
    // The selected entry is the second of two: U is there, W is not.
    EXPECT_EQ(States(), QStringLiteral("-DNEU-I"));
    fForm.ActionCtrlEntryUp->trigger();
    EXPECT_EQ(Shape(model), QStringLiteral("Freie Hilfetexte(Knopf Mein Eintrag)"));
    // The focus follows the moved entry, which is why the next command can carry the same entry
    // back down.
    EXPECT_EQ(model.Data(fForm.VSTreeOther->currentIndex())->Caption, QStringLiteral("Knopf"));
    EXPECT_EQ(States(), QStringLiteral("-DNE-WI"));
    fForm.ActionCtrlEntryDown->trigger();
    EXPECT_EQ(Shape(model), QStringLiteral("Freie Hilfetexte(Mein Eintrag Knopf)"));

    // Editing writes the five values back; without pictures to choose from
    // the entry keeps its own.
    fForm.OnExec = [](QDialog& ADialog) {
        auto* form = dynamic_cast<TFormNewHelpTreeEntry*>(&ADialog);
        if (!form) return int(mrCancel);
        // The dialog must open with the values of the selected entry. These checks run only while
        // the dialog is answered; the changed values tested after the trigger prove that it was.
        EXPECT_EQ(form->Title(), QStringLiteral("Knopf"));
        EXPECT_EQ(form->ID(), 18);
        EXPECT_EQ(form->EditIdent->text(), QStringLiteral("FormX.ButtonGo"));
        EXPECT_EQ(form->ComponentName(), QStringLiteral("ButtonGo"));
        form->EditTitle->setText(QStringLiteral("Startknopf"));
        form->EditID->setText(QStringLiteral("19"));
        form->EditIdent->setText(QStringLiteral("FormX.ButtonStart"));
        form->EditComponentName->setText(QStringLiteral("ButtonStart"));
        return int(mrOk);
    };
    fForm.ActionCtrlEditEntry->trigger();
    // The data is fetched again from the model after the edit instead of relying on the pointer
    // taken earlier.
    const TCtrlData* edited = model.Data(model.index(1, 0, root));
    EXPECT_EQ(edited->Caption, QStringLiteral("Startknopf"));
    EXPECT_EQ(edited->HelpContext, 19);
    EXPECT_EQ(edited->Ident, QStringLiteral("FormX.ButtonStart"));
    EXPECT_EQ(edited->ComponentName, QStringLiteral("ButtonStart"));
    EXPECT_EQ(edited->ImageIndex, 6);
    // A cancelled edit keeps everything.
    fForm.OnExec = [](QDialog&) { return int(mrCancel); };
    fForm.ActionCtrlEditEntry->trigger();
    EXPECT_EQ(model.Data(model.index(1, 0, root))->Caption, QStringLiteral("Startknopf"));

    // The root: neither edited, moved nor deleted; two entries: not edited.
    Select(fForm.VSTreeOther, {root});
    EXPECT_EQ(States(), QStringLiteral("--N---I"));
    const int shown = fForm.Shown;
    // Calling the methods directly goes around the disabled actions, so the methods themselves
    // must refuse the root: no dialog appears and the tree stays whole.
    fForm.ActionCtrlEditEntryExecute();
    fForm.ActionCtrlDelExecute();
    EXPECT_EQ(fForm.Shown, shown);
    EXPECT_EQ(Shape(model), QStringLiteral("Freie Hilfetexte(Mein Eintrag Startknopf)"));
    Select(fForm.VSTreeOther, {model.index(0, 0, root), model.index(1, 0, root)});
    // Several entries can be deleted together, but editing and moving need exactly one.
    EXPECT_EQ(States(), QStringLiteral("-DN---I"));
    // Free help entries go without a question.
    fAsked.clear();
    fForm.ActionCtrlDel->trigger();
    EXPECT_TRUE(fAsked.isEmpty()) << fAsked.join(u'|').toStdString();
    // Both entries go with one trigger and the root remains as the place for new ones.
    EXPECT_EQ(Shape(model), QStringLiteral("Freie Hilfetexte"));
    // What is left is written back as such.
    fForm.OhiToFile();
    // The root is no entry of its own: with nothing below it, the stored list of the module is
    // empty.
    EXPECT_EQ(UHelpContextIDs::OhiOfModule(fName).Count(), 0);
}

TEST_F(HelpTreeCommands, ImportingAWindowTakesTheChosenOne) {
    fForm.FillFreeHelpTree();
    QWidget window;
    window.setObjectName(QStringLiteral("FormX"));
    window.setWindowTitle(QStringLiteral("Fenster X"));
    // As a child of the window the action is imported with it, under the heading "Actions".
    auto* action = new QAction(&window);
    action->setObjectName(QStringLiteral("actGo"));
    window.show();
    // Only on the free help page.
    fForm.cxPageControlCat->setCurrentIndex(0);
    EXPECT_FALSE(fForm.ActionImportForm->isEnabled());
    // Called past the disabled action, the method must still do nothing on another page, which the
    // unchanged count of dialogs shows.
    fForm.ActionImportFormExecute();
    EXPECT_EQ(fForm.Shown, 0);
    fForm.cxPageControlCat->setCurrentIndex(2);
    EXPECT_TRUE(fForm.ActionImportForm->isEnabled());
    QStringList offered;
    // The list is captured by reference and lives only as long as this test body, so the handler
    // is replaced further down before the form outlives it.
    fForm.OnExec = [&offered](QDialog& ADialog) {
        auto* form = dynamic_cast<TFormSelectImportForm*>(&ADialog);
        if (!form) return int(mrCancel);
        for (int r = 0; r < form->ListBoxForms->count(); ++r) {
            offered << form->ListBoxForms->item(r)->text();
            // Only the start is compared because the class name follows the title in brackets. The
            // loop runs on after a match so that every offered window is recorded.
            if (form->ListBoxForms->item(r)->text().startsWith(QStringLiteral("Fenster X")))
                form->ListBoxForms->setCurrentRow(r);
        }
        form->ButtonOK->click();
        return form->result();
    };
    fForm.ActionImportForm->trigger();
    EXPECT_TRUE(offered.contains(QStringLiteral("Fenster X [QWidget]"))) << offered.join(u'|').toStdString();
    THelpTreeModel& model = Model(fForm.VSTreeOther);
    // The chooser shows the window title, but the imported node carries the object name "FormX".
    EXPECT_EQ(Shape(model), QStringLiteral("Freie Hilfetexte(FormX(Actions(actGo)))"));
    // Cancelled: nothing more.
    fForm.OnExec = [](QDialog&) { return int(mrCancel); };
    fForm.ActionImportForm->trigger();
    EXPECT_EQ(Shape(model), QStringLiteral("Freie Hilfetexte(FormX(Actions(actGo)))"));
    // A heading of the import is no entry to edit or move, but can go.
    const QModelIndex actions = model.index(0, 0, model.index(0, 0, fForm.TreeOtherRoot()));
    Select(fForm.VSTreeOther, {actions});
    EXPECT_EQ(States(), QStringLiteral("-DN---I"));
    window.hide();
}

TEST_F(HelpTreeCommands, OnScreenTheBarsAndTheStartPageButtonAreWhole) {
    FLUVON_RUN_ON_X_DISPLAY();
    fForm.resize(1000, 650);
    fForm.show();
    // Visibility and widths mean something only once the window is really on the display, so the
    // test waits for that and stops if it fails.
    ASSERT_TRUE(TestWait::Exposed(&fForm));
    Select(fForm.VSTreeCtrls, {Node(fField)});
    for (int page : {0, 2}) {
        fForm.cxPageControlCat->setCurrentIndex(page);
        // Lets the page change and the new layout take effect before the buttons are measured.
        QCoreApplication::processEvents();
        EXPECT_FALSE(fForm.BarTOC->isVisible()) << "the contents bar on page " << page;
        for (QToolBar* bar : {fForm.BarCtrl2, fForm.BarCtrl3})
            for (QAction* action : bar->actions()) {
                QWidget* button = bar->widgetForAction(action);
                ASSERT_NE(button, nullptr);
                // The button must exist on a hidden bar too, but its place and width are checked
                // only where the bar is shown.
                if (!bar->isVisible()) continue;
                // A tool bar hides the buttons that do not fit into its width, so an invisible
                // button on a visible bar has been pushed into the overflow.
                EXPECT_TRUE(button->isVisible()) << action->text().toStdString() << " in the overflow";
                EXPECT_GE(button->width(),
                          button->fontMetrics().horizontalAdvance(action->text()) + 4)
                    << action->text().toStdString();
            }
        // The page index goes into the name, which gives one picture for page 0 and one for page
        // 2; a picture that cannot be saved fails the test.
        EXPECT_TRUE(fForm.grab().toImage().save(QDir(XvfbDisplay::ArtefactFolder())
                                                    .filePath(QStringLiteral("FHelpTreeCommands-%1.png")
                                                                  .arg(page))));
    }
    // The project page: the start page's button holds its dots and no more.
    fForm.cxPageControlCat->setCurrentIndex(3);
    QCoreApplication::processEvents();
    for (QToolBar* bar : {fForm.BarCtrl, fForm.BarCtrl2, fForm.BarCtrl3})
        EXPECT_FALSE(bar->isVisible()) << "a tree bar on the contents page";
    fForm.PageControlMain->setEnabled(true);
    // Index 3 belongs to the main page control here and opens the project page; the same number on
    // cxPageControlCat above was the contents page.
    fForm.PageControlMain->setCurrentIndex(3);
    QCoreApplication::processEvents();
    QPushButton* dots = fForm.ButtonStartPage;
    ASSERT_TRUE(dots->isVisible());
    // The width is bounded on both sides: wide enough for the dots with 8 pixels to spare, but
    // narrower than its neighbour. The edit field must take the rest, so a button of 30 pixels
    // calls for a field of more than 120.
    EXPECT_GE(dots->width(), dots->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 8);
    EXPECT_LT(dots->width(), fForm.ButtonStartPageNoFile->width());
    EXPECT_GT(fForm.EditFQPStart->width(), 4 * dots->width());
    EXPECT_TRUE(fForm.grab().toImage().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("FHelpTreeCommands-Projekt.png"))));
    fForm.hide();
}
