// The dialog-element, message and free-help trees of the help project
// editor: splitting a dialog element by the states of a switch and deleting
// the copies, the message headings, identifiers and images, and the free
// help entries with the import of a window.
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/windows/dmMessages.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Names are titles; the widget named "Switch" has the states "An" and "Aus".
class TSwitchInfos : public THlpInfos {
public:
    // The object name serves as the title, so the captions that Shape returns can be read straight
    // from the setObjectName calls of the fixture.
    QString GetCtrlTitle(QObject* AControl, int32_t, bool) const override {
        return AControl->objectName();
    }
    // Relevance hangs on the object name alone. Each widget the fixture builds has one, Inner
    // included, so all four count as relevant.
    bool IsRlvCtrl(QObject* AControl) const override { return !AControl->objectName().isEmpty(); }
    bool WantStates(QObject* AControl) const override {
        return AControl->objectName() == QStringLiteral("Switch");
    }
    // The count must agree with SwitchState: two states, index 0 for "An" and index 1 for "Aus".
    // Other controls report no states at all.
    int32_t SwitchStateCount(QObject* AControl) const override { return WantStates(AControl) ? 2 : 0; }
    // Index is zero-based, while the captions expected below count from one: index 0 shows up as
    // "Switch [1. An]", index 1 as "Switch [2. Aus]".
    QString SwitchState(QObject*, int32_t Index) const override {
        return Index == 0 ? QStringLiteral("An") : QStringLiteral("Aus");
    }
};

// Cuts the editor off from its surroundings: messages come from a table the test fills, save steps
// do nothing, and a modal dialog is answered at once with Cancel, so no test waits for a user.
class TTreeEditor : public TFormHelpProject {
public:
    // Public because the tests append records to it directly; the editor itself gets just the
    // const pointer that MessageTable hands out.
    TDataModuleMessages Messages;

protected:
    const TDataModuleMessages* MessageTable() const override { return &Messages; }
    void DoSaveStep(TESaveStep) override {}
    int ExecModal(QDialog&) override { return mrCancel; }
};

// Gives each test a project in a temporary folder and the window Root with the children Switch and
// Field, where Field holds Inner. The constructor replaces process-wide settings, which is why the
// destructor has to undo them.
class HelpProjectTrees : public ::testing::Test {
protected:
    HelpProjectTrees() {
        // The two folder names lose their "(n.t.)" marker so that the help folder becomes
        // Hilfe/Source, as Source() spells it. Other texts pass through unchanged, which lets the
        // tests compare messages with the German wording.
        Rtl::SetTranslator([](const QString& s) {
            if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
            if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
            return s;
        });
        // Puts the help root into the temporary folder, so the project file, the pages and the id
        // files of a test vanish together with fBase.
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, fBase.path(),
                                              rrmOnlyLM);
        UHelpContextIDs::SetHelpIDsFolder(fBase.path());
        // The program's own provider comes back afterwards.
        fPrevious = &HelpFunc::HlpInfoClass();
        // The provider is registered by address. fInfos therefore has to stay alive until the
        // destructor has put fPrevious back.
        HelpFunc::RegisterHlpInfo(&fInfos);
        // QFile does not create missing folders, so without this step the project file below could
        // not be opened for writing.
        QDir().mkpath(Source());
        // The id tables live as long as the process: each test has a
        // project of its own.
        static int count = 0;
        // Counting up yields Tree1, Tree2 and so on. The name is the key for DsgHelpContextIDs and
        // OhiOfModule, so a repeated name would bring back the entries of an earlier test.
        fName = QStringLiteral("Tree%1").arg(++count);
        QFile file(Source() + fName + QStringLiteral(".hhp"));
        if (file.open(QIODevice::WriteOnly)) file.write("[OPTIONS]\nTitle=Tree\n");
        // Closing flushes the text to disk before the project is pointed at the file.
        file.close();
        // Message boxes are answered with OK and their text is kept in fAsked. The lambda holds
        // this, so it must not stay installed once the fixture is gone.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fAsked << Content.Text;
            return mrOk;
        });
        fProject.SetFileName(Source() + fName + QStringLiteral(".hhp"));
        fRoot.setObjectName(QStringLiteral("Root"));
        fSwitch = new QWidget(&fRoot);
        fSwitch->setObjectName(QStringLiteral("Switch"));
        fField = new QWidget(&fRoot);
        fField->setObjectName(QStringLiteral("Field"));
        // Inner gives Field a subtree, which shows whether a split takes the children along. All
        // these widgets belong to fRoot through their parents and need no delete.
        auto* inner = new QWidget(fField);
        inner->setObjectName(QStringLiteral("Inner"));
        // These two calls are enough to fill the dialog-element tree: the first test reads it
        // without calling FillControlTree.
        fForm.SetHelpProject(&fProject);
        fForm.SetRootControl(&fRoot);
    }
    // The body runs before the members are destroyed, so hook, provider and translator are taken
    // back while fInfos and fAsked still exist.
    ~HelpProjectTrees() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        HelpFunc::RegisterHlpInfo(fPrevious);
        UHelpContextIDs::SetHelpIDsFolder(QString());
        Rtl::SetTranslator(nullptr);
    }
    QString Source() const { return fBase.path() + QStringLiteral("/Hilfe/Source/"); }
    THelpTreeModel& Model(QTreeView* ATree) { return *fForm.ModelOf(ATree); }
    THelpContextIDs& Table() { return UHelpContextIDs::DsgHelpContextIDs(fName); }
    // The node of the control; with a switch state, the copy under it.
    QModelIndex Node(QObject* AControl, int AState = -1) {
        THelpTreeModel& model = Model(fForm.VSTreeCtrls);
        for (const QModelIndex& node : model.AllNodes()) {
            // Without a state, rows with a SwitchIndex of 0 or more are passed over: Node(fSwitch)
            // gives the switch itself and not one of its state rows. Node(fField, 1) gives the
            // copy under "Aus". If nothing matches, the index is invalid, which the tests use as
            // proof that a node is gone.
            const TCtrlData* d = model.Data(node);
            if (d->WinControl.data() == AControl && d->DepSwitchIndex == AState &&
                (AState >= 0 || d->SwitchIndex < 0))
                return node;
        }
        return {};
    }
    // Replaces the whole selection by one row. The current index stays as it was, since select()
    // does not move it.
    void Select(const QModelIndex& ANode) {
        fForm.VSTreeCtrls->selectionModel()->select(
            ANode, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Captions of a tree, children in brackets.
    QString Shape(THelpTreeModel& AModel, const QModelIndex& AParent = {}) {
        // Works depth first: a node is written as its caption, followed by the shape of its
        // children in brackets if it has any. Field with the child Inner becomes "Field(Inner)", a
        // leaf stays bare, and siblings are joined by one space.
        QStringList parts;
        for (int r = 0; r < AModel.rowCount(AParent); ++r) {
            const QModelIndex child = AModel.index(r, 0, AParent);
            const QString below = Shape(AModel, child);
            parts << AModel.Data(child)->Caption + (below.isEmpty() ? QString() : u'(' + below + u')');
        }
        return parts.join(u' ');
    }

    TSettingsTestFolders fSettings;
    QTemporaryDir fBase;
    QString fName;
    TSwitchInfos fInfos;
    const THlpInfos* fPrevious = nullptr;
    // Texts of the message boxes in the order they appeared. It grows through the whole test, so a
    // step that checks its own messages clears it first.
    QStringList fAsked;
    THelpProject fProject;
    QWidget fRoot;
    QWidget* fSwitch = nullptr;
    QWidget* fField = nullptr;
    // Declared last and therefore destroyed first, while the project, the widgets and the provider
    // object it was given are still there.
    TTreeEditor fForm;
};

} // namespace

TEST_F(HelpProjectTrees, TheDialogElementsFollowTheWindowWithTheStatesOfASwitch) {
    EXPECT_EQ(Shape(Model(fForm.VSTreeCtrls)),
              QStringLiteral("Root(Switch(Switch [1. An] Switch [2. Aus]) Field(Inner))"));
    // The identifier of an element that depends on no switch is built with an empty switch name
    // and state -1. The copies of a split differ from it in exactly these two parts.
    EXPECT_EQ(Model(fForm.VSTreeCtrls).Data(Node(fField))->Ident,
              TControlForList::ControlString(QStringLiteral("Field"), -1, QString(), -1));
}

TEST_F(HelpProjectTrees, SplittingCopiesTheElementUnderEveryStateOnce) {
    // The selection names the element to split; the argument names the switch whose states receive
    // the copies.
    Select(Node(fField));
    fForm.SplitSelected(fSwitch);
    // A refused split would have left its message here, and the failure text shows which one it
    // was.
    EXPECT_TRUE(fAsked.isEmpty()) << fAsked.join(u'|').toStdString();
    // Field now appears three times: once under each of the two states, with Inner below it, and
    // once in its old place under Root.
    EXPECT_EQ(Shape(Model(fForm.VSTreeCtrls)),
              QStringLiteral("Root(Switch(Switch [1. An](Field(Inner)) Switch [2. Aus](Field(Inner))) "
                             "Field(Inner))"));
    THelpTreeModel& model = Model(fForm.VSTreeCtrls);
    for (int state : {0, 1}) {
        const TCtrlData* copy = model.Data(Node(fField, state));
        // Stops the test before the lines below dereference a null pointer when a copy is missing.
        ASSERT_NE(copy, nullptr) << state;
        EXPECT_EQ(copy->DepSwitch, QStringLiteral("Switch"));
        EXPECT_EQ(copy->Ident,
                  TControlForList::ControlString(QStringLiteral("Field"), -1, QStringLiteral("Switch"), state));
        // A new copy has no page of its own yet, but its folder is already set to the project
        // name.
        EXPECT_EQ(copy->FileName, QString());
        EXPECT_EQ(copy->SubDir, fName);
        // Either answer proves the entry: a help index found for the copy, or just a position in
        // the table, which also covers an entry that has no index to report.
        EXPECT_TRUE(Table().HlpIndexExists(fField, -1, QStringLiteral("Switch"), state) ||
                    Table().IndexOf(fField, -1, QStringLiteral("Switch"), state) >= 0)
            << "a design-table entry of the copy";
    }
    // The table records the split per control by the name of the switch. This record is what the
    // refill below relies on.
    EXPECT_EQ(Table().DepSwitchesOfCtrl(fField), QStringLiteral("Switch"));
    // A refill applies the split again from the table.
    fForm.FillControlTree();
    EXPECT_TRUE(Node(fField, 1).isValid());

    // The refusals, each with its message and nothing changed.
    const QString before = Shape(Model(fForm.VSTreeCtrls));
    // The actions are stored as functions so that the nodes are looked up when a case runs.
    // Indexes taken in advance could be out of date after an earlier case.
    struct TCase {
        const char* Name;
        std::function<void()> Act;
        QString Message;
    };
    const TCase cases[] = {
        {"already split",
         [&] {
             Select(Node(fField));
             fForm.SplitSelected(fSwitch);
         },
         QStringLiteral("Das Dialogelement ist bereits aufgeteilt.")},
        {"a split copy",
         [&] { fForm.DoSplit(Node(fSwitch), Node(fField, 0), fForm.VSTreeCtrls, true); },
         QStringLiteral("Dieses Dialogelement ist bereits einem Schalter zugewiesen.\r"
                        "Verwenden Sie ggf. das originale Element.")},
        {"a target holding the switch",
         [&] { fForm.DoSplit(Node(fSwitch), Node(&fRoot), fForm.VSTreeCtrls, true); },
         QStringLiteral("Das Dialogelement darf den ausgewaehlten Schalter nicht enthalten!")},
        {"a switch state",
         [&] {
             // Row 0 below the switch is its state "An". It belongs to the switch but is no dialog
             // element of its own, so it cannot be split.
             fForm.DoSplit(Node(fSwitch), Model(fForm.VSTreeCtrls).index(0, 0, Node(fSwitch)),
                           fForm.VSTreeCtrls, true);
         },
         QStringLiteral("Sie muessen ein Dialogelement auswaehlen!")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fAsked.clear();
        c.Act();
        // Comparing the complete list requires exactly one message per case; a second box would
        // fail here just like a wrong text.
        EXPECT_EQ(fAsked, QStringList{c.Message});
        EXPECT_EQ(Shape(Model(fForm.VSTreeCtrls)), before);
    }
    // Without messages a refusal is silent.
    fAsked.clear();
    // With the last argument false the return value is what tells the caller about the refusal.
    EXPECT_FALSE(fForm.DoSplit(Node(fSwitch), Node(&fRoot), fForm.VSTreeCtrls, false));
    EXPECT_TRUE(fAsked.isEmpty());
}

TEST_F(HelpProjectTrees, DeletingASplitCopyRemovesItUnderEveryState) {
    Select(Node(fField));
    fForm.SplitSelected(fSwitch);
    // Makes sure the copy under the second state exists; otherwise its absence after the deletion
    // would prove nothing.
    ASSERT_TRUE(Node(fField, 1).isValid());
    // Just the copy under "An" is named here, yet the one under "Aus" has to go with it.
    fForm.DeleteCtrlNode(fForm.VSTreeCtrls, Node(fField, 0));
    EXPECT_EQ(Shape(Model(fForm.VSTreeCtrls)),
              QStringLiteral("Root(Switch(Switch [1. An] Switch [2. Aus]) Field(Inner))"));
    // The table must forget the split as well, since FillControlTree would otherwise build the
    // copies again from it.
    EXPECT_EQ(Table().DepSwitchesOfCtrl(fField), QString());
    // The base element itself is no copy: it stays.
    fForm.DeleteCtrlNode(fForm.VSTreeCtrls, Node(fField));
    EXPECT_TRUE(Node(fField).isValid());
}

TEST_F(HelpProjectTrees, MessagesGoUnderTheirHeadingsWithIdentifierAndImageByType) {
    // The rows cover a positive and a negative number and several types. Row 9 is the exception:
    // its type 1 has no document class, so it is expected under neither heading.
    const struct {
        int32_t No, ModulNo, TypeNo;
        const char* Text;
    } records[] = {
        {12, -1, 2, "Zwoelf"},  {-4, -1, 3, "Negativ"}, {7, -1, 8, "Sieben"},
        {9, 0, 1, "Ohne Klasse"}, {10, -1, 4, "Zehn"},   {11, -1, 5, "Elf"},
    };
    {
        // The lock is held for this block alone. FillMessageTree runs after its end, so a fill
        // that takes the same lock does not have to wait for its own thread.
        QWriteLocker lock(&dmMessages::ThreadSyncMessages());
        for (const auto& r : records) {
            TMessageRecord record;
            record.No = r.No;
            record.ModulNo = r.ModulNo;
            record.TypeNo = r.TypeNo;
            record.Text = QLatin1String(r.Text);
            fForm.Messages.Append(record);
        }
    }
    fForm.FillMessageTree();
    THelpTreeModel& model = Model(fForm.VSTreeMsg);
    // Messages keep the order in which they were appended and are not sorted by number. The
    // heading for this module is present although nothing stands below it.
    EXPECT_EQ(Shape(model), QStringLiteral("Meldungen fuer alle Module(Zwoelf Negativ Sieben Zehn "
                                           "Elf) Meldungen fuer dieses Modul"))
        << "a kind without document class is left out";
    const QModelIndex all = model.index(0, 0);
    // Headings carry the kind without help, which sets them apart from the message rows of kind
    // htdkMsg below them.
    EXPECT_EQ(model.Data(all)->DataKind, htdkNoHelp);
    EXPECT_EQ(model.Data(all)->Ident, QStringLiteral("message_head"));
    // A positive number goes into the identifier, 12 giving "_message_12". The negative -4 is
    // dropped and leaves the bare "_message".
    const QStringList idents{QStringLiteral("_message_12"), QStringLiteral("_message"),
                             QStringLiteral("_message_7"), QStringLiteral("_message_10"),
                             QStringLiteral("_message_11")};
    // The image follows the type, not the number: type 2 gives 7, types 3 and 4 give 8, types 5
    // and 8 give 9. The order is that of the rows, whose types are 2, 3, 8, 4 and 5.
    const QList<int> images{7, 8, 9, 8, 9};
    for (int r = 0; r < 5; ++r) {
        const TCtrlData* d = model.Data(model.index(r, 0, all));
        EXPECT_EQ(d->Ident, idents[r]);
        EXPECT_EQ(d->ImageIndex, images[r]) << d->Caption.toStdString();
        EXPECT_EQ(d->DataKind, htdkMsg);
    }
    EXPECT_TRUE(fForm.VSTreeMsg->isExpanded(all));
    // The lock is free again.
    EXPECT_TRUE(dmMessages::ThreadSyncMessages().tryLockForWrite());
    // The check above took the lock itself, so it has to be given back, or the next user of the
    // message table would block.
    dmMessages::ThreadSyncMessages().unlock();
}

TEST_F(HelpProjectTrees, FreeHelpKeepsItsLevelsAndDropsLevelZero) {
    TOtherHelpIDs& list = UHelpContextIDs::OhiOfModule(fName);
    // A reference to the list of this module, not a copy: what OhiToFile does further down can be
    // read through it.
    list.Clear();
    const struct {
        const char* Ident;
        // The level alone decides the nesting, the dots in the names do not. A.B with level 2 goes
        // below A with level 1, and C with level 1 opens a new branch.
        int32_t Level;
    } items[] = {{"A", 1}, {"A.B", 2}, {"Z", 0}, {"C", 1}, {"C.D", 2}, {"C.D.E", 3}, {"F", 1}};
    for (const auto& i : items) {
        TOtherHelpID* item = list.Add(QLatin1String(i.Ident), 0);
        item->Caption = QLatin1String(i.Ident);
        item->Level = i.Level;
    }
    fForm.FillFreeHelpTree();
    THelpTreeModel& model = Model(fForm.VSTreeOther);
    // Z with level 0 is left out without disturbing its neighbours: A.B stays below A, and C
    // starts afresh under the root.
    EXPECT_EQ(Shape(model), QStringLiteral("Freie Hilfetexte(A(A.B) C(C.D(C.D.E)) F)"));
    EXPECT_EQ(model.Data(fForm.TreeOtherRoot())->Ident, QStringLiteral("freehelp_head"));
    // Writes the tree back into the list. Levels are counted from the root, so its direct children
    // get 1 and C.D.E gets 3, while Z, which never reached the tree, is now missing from the list
    // too.
    fForm.OhiToFile();
    QStringList written;
    for (int i = 0; i < list.Count(); ++i)
        written << list.GetItems(i)->Ident + QString::number(list.GetItems(i)->Level);
    EXPECT_EQ(written, (QStringList{QStringLiteral("A1"), QStringLiteral("A.B2"), QStringLiteral("C1"),
                                    QStringLiteral("C.D2"), QStringLiteral("C.D.E3"),
                                    QStringLiteral("F1")}));
    // The identifier search is exact, at any depth or down to a level.
    const QModelIndex root = fForm.TreeOtherRoot();
    // Level 0 sets no limit. With limit 2 in the next line the search ends above C.D.E, which lies
    // on level 3.
    EXPECT_TRUE(fForm.NodeOfIdent(QStringLiteral("C.D.E"), fForm.VSTreeOther, 0, root).isValid());
    EXPECT_FALSE(fForm.NodeOfIdent(QStringLiteral("C.D.E"), fForm.VSTreeOther, 2, root).isValid());
    EXPECT_FALSE(fForm.NodeOfIdent(QStringLiteral("c.d"), fForm.VSTreeOther, 0, root).isValid());
    EXPECT_FALSE(fForm.NodeOfIdent(QStringLiteral("C.D."), fForm.VSTreeOther, 0, root).isValid());
    // The identifier A exists, but an invalid start node leaves nothing to search.
    EXPECT_FALSE(fForm.NodeOfIdent(QStringLiteral("A"), fForm.VSTreeOther, 0, {}).isValid());
    // The list outlives the test, so it is left empty.
    list.Clear();
}

TEST_F(HelpProjectTrees, ImportingAWindowAddsItsHeadingsOnceAndAnEmptyIdentifierBecomesAGuid) {
    // Sets up the root entry that the import and TreeOtherRoot need.
    fForm.FillFreeHelpTree();
    QWidget window;
    window.setObjectName(QStringLiteral("FormX"));
    for (const char* name : {"actNew", "actOpen"}) {
        auto* action = new QAction(&window);
        action->setObjectName(QLatin1String(name));
    }
    auto* bar = new QToolBar(&window);
    bar->setObjectName(QStringLiteral("BarMain"));
    fForm.ImportForm(&window);
    // The second import of the same window must find the headings and entries of the first and add
    // nothing.
    fForm.ImportForm(&window);
    THelpTreeModel& model = Model(fForm.VSTreeOther);
    EXPECT_EQ(Shape(model),
              QStringLiteral("Freie Hilfetexte(FormX(Actions(actNew actOpen) dxBarItems(BarMain)))"));
    // The identifier puts the window's name in front of the heading, while the caption is just
    // "Actions". An entry leaves the heading out: actNew is "FormX.actNew", not
    // "FormX.Actions.actNew".
    const QModelIndex actions =
        fForm.NodeOfIdent(QStringLiteral("FormX.Actions"), fForm.VSTreeOther, 0, fForm.TreeOtherRoot());
    ASSERT_TRUE(actions.isValid());
    EXPECT_EQ(model.Data(actions)->DataKind, htdkNoHelp);
    const TCtrlData* action = model.Data(model.index(0, 0, actions));
    EXPECT_EQ(action->Ident, QStringLiteral("FormX.actNew"));
    EXPECT_EQ(action->DataKind, htdkFree);
    EXPECT_EQ(action->ImageIndex, 6);
    // A nameless component without owner has no identifier of its own.
    QObject nameless;
    const QModelIndex guid = fForm.AddFreeHelpNode(fForm.TreeOtherRoot(), &nameless, QString(), 5, 3);
    // Accepts a GUID with or without braces: 36 characters made of hexadecimal digits and dashes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{?[0-9A-Fa-f-]{36}\\}?$"))
                    .match(model.Data(guid)->Ident)
                    .hasMatch())
        << model.Data(guid)->Ident.toStdString();
    // The 5 and the 3 passed to AddFreeHelpNode have to arrive as help context and image index.
    EXPECT_EQ(model.Data(guid)->HelpContext, 5);
    EXPECT_EQ(model.Data(guid)->ImageIndex, 3);
}

TEST_F(HelpProjectTrees, ColoursFollowThePageAndTheSplit) {
    QDir().mkpath(Source() + fName);
    // An empty file is enough, because the colours depend on whether the page exists. "weg.htm" is
    // deliberately never written.
    QFile page(Source() + fName + QStringLiteral("/da.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    const QColor white(Qt::white), yellow(0xFF, 0xFF, 0xDF), green(0xDF, 0xFF, 0xDF),
        missing(0xF1, 0xA3, 0xA3);
    // File_ is the colour expected for the file and First the one for the control. They vary
    // independently: the page decides the first, the split the second.
    const struct {
        const char* Name;
        const char* File;
        const char* DepSwitch;
        QColor File_, First;
        bool Exists;
    } cases[] = {
        {"an existing page", "da.htm", "", yellow, white, true},
        {"a missing page", "weg.htm", "", missing, white, false},
        {"no page", "", "", white, white, false},
        {"a split copy", "", "Switch", white, green, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCtrlData d;
        d.FileName = QLatin1String(c.File);
        d.DepSwitch = QLatin1String(c.DepSwitch);
        d.HelpTopic = std::make_unique<THelpTopic>();
        // The topic gets a relative name with a backslash, such as "Tree1\da.htm". In the rows
        // without a page it stays unnamed.
        if (*c.File) d.HelpTopic->SetRelFN(fName + u'\\' + QLatin1String(c.File));
        fForm.RefreshColor(d);
        EXPECT_EQ(d.BgColorFile, c.File_);
        EXPECT_EQ(d.BgColorControl, c.First);
        EXPECT_EQ(d.FileExists, c.Exists);
    }
    // The original of a split element is marked too.
    Select(Node(fField));
    fForm.SplitSelected(fSwitch);
    // The original turns yellow in its control colour, the copies turn green, and an element that
    // was never split stays white as in the first row of the table.
    EXPECT_EQ(Model(fForm.VSTreeCtrls).Data(Node(fField))->BgColorControl, yellow);
    EXPECT_EQ(Model(fForm.VSTreeCtrls).Data(Node(fField, 1))->BgColorControl, green);
    // The colour must also reach the view, which asks the model through BackgroundRole and does
    // not read the node's data itself.
    EXPECT_EQ(Model(fForm.VSTreeCtrls).data(Node(fField, 1), Qt::BackgroundRole).value<QColor>(),
              green);
}
