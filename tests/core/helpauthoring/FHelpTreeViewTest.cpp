// The display, input and navigation of the help project editor's trees: the
// column table, what the cells show and their colours, the cell buttons and
// clicks, the keys, bookmarks, the state search, the moves between nodes,
// the search window's search, the context menu and the enabled tree
// actions; and the dialog-element tree as a person sees it on a real X
// display.
#include "base/forms/YRKComCtrls.h"
#include "base/help/HelpFunc.h"
#include "base/help/UHelpContextIDs.h"
#include "base/help/UHelpFileList.h"
#include "base/help/UHelpOptions.h"
#include "base/help/UHelpProject.h"
#include "base/help/UHelpTopic.h"
#include "base/procs/BasicProc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Translate.h"
#include "base/settings/uRegisterOptions.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"
#include "core/helpauthoring/FHelpFileInfos.h"
#include "core/helpauthoring/FHelpProject.h"
#include "core/helpauthoring/FSelectHelpFile.h"
#include "core/windows/dmMessages.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QHelpEvent>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Names are titles; the widget named "Switch" has the states "An" and "Aus".
class TViewInfos : public THlpInfos {
public:
    // The object name serves as the title, so "Inner" or "Field" is what the captions show and
    // what the search tests look for.
    QString GetCtrlTitle(QObject* AControl, int32_t, bool) const override {
        return AControl->objectName();
    }
    // A widget without an object name is not taken up, which is why the widgets of the fixture are
    // named before the tree is filled.
    bool IsRlvCtrl(QObject* AControl) const override { return !AControl->objectName().isEmpty(); }
    bool WantStates(QObject* AControl) const override {
        return AControl->objectName() == QStringLiteral("Switch");
    }
    // Follows WantStates, so "Switch" has the state indices 0 and 1 and other widgets have none.
    int32_t SwitchStateCount(QObject* AControl) const override { return WantStates(AControl) ? 2 : 0; }
    QString SwitchState(QObject*, int32_t Index) const override {
        return Index == 0 ? QStringLiteral("An") : QStringLiteral("Aus");
    }
};

// A field bound to a calculation item.
class TParamField : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString CalcItemName READ CalcItemName WRITE SetCalcItemName)

public:
    using QWidget::QWidget;
    // The name is reached through the Qt property, since code outside this file cannot know the
    // class. Q_OBJECT is needed for that, and with it the moc include at the end.
    QString CalcItemName() const { return fName; }
    void SetCalcItemName(const QString& AName) { fName = AName; }

private:
    QString fName;
};

// Records the commands the trees run instead of running them.
class TViewEditor : public TFormHelpProject {
public:
    // MessageTable() hands out a pointer to this member, so the table belongs to the form and is
    // not copied for it.
    TDataModuleMessages Messages;
    QStringList Commands;
    // False stops a command after it has been recorded; true also hands it on to the base class.
    bool PassCommands = false;
    // Answers a modal dialog in place of a person. While it is empty, ExecModal reports mrCancel.
    std::function<int(QDialog&)> OnExec;

    // The name is recorded before anything else happens, so a test sees the command whether or not
    // it is passed on. Without passing, true is returned and the base class is not called.
    bool RunTreeCommand(const QString& AName) override {
        Commands << AName;
        return PassCommands ? TFormHelpProject::RunTreeCommand(AName) : true;
    }

protected:
    const TDataModuleMessages* MessageTable() const override { return &Messages; }
    void DoSaveStep(TESaveStep) override {}
    // The dialog is never executed here. The handler may fill it in and return the result, which
    // keeps the tests free of nested event loops.
    int ExecModal(QDialog& ADialog) override { return OnExec ? OnExec(ADialog) : mrCancel; }
};

// The folder is made first, because opening a QFile does not create one. An existing file is
// replaced, which lets a test write a page again with other content.
void Write(const QString& AFile, const QByteArray& AText) {
    QDir().mkpath(QFileInfo(AFile).absolutePath());
    QFile file(AFile);
    if (file.open(QIODevice::WriteOnly)) file.write(AText);
}

class HelpTreeView : public ::testing::Test {
protected:
    // Sets up what is shared by the whole process first (translator, help path, help infos,
    // message hook), then the project file, then the widgets, and last the form that shows them.
    // The tree is Root with the children Switch and Field, and Inner below Field.
    HelpTreeView() {
        // The two folder texts lose their "(n.t.)" mark, which matches the folders that Source()
        // names. Other texts come back unchanged, so the tests can compare with the German source
        // texts.
        Rtl::SetTranslator([](const QString& s) {
            if (s == QStringLiteral("Hilfe\\(n.t.)")) return QStringLiteral("Hilfe\\");
            if (s == QStringLiteral("Source\\(n.t.)")) return QStringLiteral("Source\\");
            return s;
        });
        // The help path leads into the temporary folder, the same one Source() starts from.
        uRegisterOptions::SetStringInRegistry(rkMainOptions, ofCHMHelpPath, fBase.path(),
                                              rrmOnlyLM);
        UHelpContextIDs::SetHelpIDsFolder(fBase.path());
        // The previous object has to be fetched before the next line replaces it, or the
        // destructor could not put it back.
        fPrevious = &HelpFunc::HlpInfoClass();
        HelpFunc::RegisterHlpInfo(&fInfos);
        QDir().mkpath(Source());
        // The counter lives as long as the process, so no two tests in a run share a project name:
        // View1, View2 and so on.
        static int count = 0;
        fName = QStringLiteral("View%1").arg(++count);
        Write(Source() + fName + QStringLiteral(".hhp"), "[OPTIONS]\nTitle=View\n");
        // Message boxes are answered with OK and their texts kept in fAsked, so a test can check
        // for a message or for its absence.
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
        fInner = new QWidget(fField);
        fInner->setObjectName(QStringLiteral("Inner"));
        fForm.SetHelpProject(&fProject);
        fForm.SetRootControl(&fRoot);
        // Rows in closed branches have no rectangle in the view and are passed over by the arrow
        // keys, so the tests start with an open tree.
        fForm.VSTreeCtrls->expandAll();
    }
    // The body runs before the members are destroyed. The hook and the registered infos, which
    // point into this fixture, are thus withdrawn while fAsked and fInfos still exist.
    ~HelpTreeView() override {
        YRKComCtrls::SetMessageDlgHook(nullptr);
        HelpFunc::RegisterHlpInfo(fPrevious);
        UHelpContextIDs::SetHelpIDsFolder(QString());
        Rtl::SetTranslator(nullptr);
    }
    // Ends with a slash, so callers append a file name or a folder directly.
    QString Source() const { return fBase.path() + QStringLiteral("/Hilfe/Source/"); }
    QTreeView* Tree() { return fForm.VSTreeCtrls; }
    THelpTreeModel& Model() { return *fForm.ModelOf(Tree()); }
    // Finds the base node of a control. The same control can also stand in the tree as a switch
    // state, with a SwitchIndex from 0, or as a split copy with a DepSwitch, and both are passed
    // over. Without a match the index is invalid. Indexes do not survive a refill, so tests ask
    // again and do not keep them.
    QModelIndex Node(QObject* AControl) {
        for (const QModelIndex& node : Model().AllNodes()) {
            const TCtrlData* d = Model().Data(node);
            if (d->WinControl.data() == AControl && d->SwitchIndex < 0 && d->DepSwitch.isEmpty())
                return node;
        }
        return {};
    }
    // Tests name columns by their logical number, and PhysColumn turns it into the place in this
    // tree. A column the tree lacks gives -1 and so an invalid index.
    QModelIndex Cell(const QModelIndex& ANode, int ALogical) {
        return ANode.siblingAtColumn(fForm.PhysColumn(Tree(), ALogical));
    }
    // Makes the node current and selects its whole row in one step, dropping the former selection.
    // Checks on the number of selected rows rely on this.
    void Focus(const QModelIndex& ANode) {
        Tree()->selectionModel()->setCurrentIndex(
            ANode, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Gives the node a file of its own below the project's folder.
    QString Assign(const QModelIndex& ANode, const QString& AFile, bool ACreate) {
        // The data is written straight into the node and not through a command, so Changed stays
        // as it was. The name returned has a backslash, for example View3\field.htm, and is the
        // form SetState needs to find the file.
        TCtrlData* d = Model().Data(ANode);
        d->FileName = AFile;
        d->SubDir = fName;
        const QString path = Source() + fName + u'/' + AFile;
        // Without ACreate the node points to a file that does not exist, for the tests of missing
        // files.
        if (ACreate) Write(path, "<html><body>page</body></html>");
        d->HelpTopic->SetFNPath(path);
        // Comes last because the colour tells whether the file exists, so file and path must be
        // settled before.
        fForm.RefreshColor(*d);
        return fName + u'\\' + AFile;
    }
    void SetState(const QString& ARelFile, int AState) {
        // Expects a name returned by Assign, since the entry found is used directly.
        fProject.GetHelpFileList().HelpFileByName(ARelFile)->SetState(AState);
    }
    void Key(int AKey, Qt::KeyboardModifiers AMods = Qt::NoModifier) {
        // The handler is called directly and not through the event queue, so the tests need
        // neither a visible window nor the keyboard focus.
        QKeyEvent event(QEvent::KeyPress, AKey, AMods);
        fForm.TreeKeyDown(Tree(), &event);
    }

    // Being the first member, it is constructed before the constructor's body writes the help path
    // setting and is destroyed after the other members.
    TSettingsTestFolders fSettings;
    QTemporaryDir fBase;
    QString fName;
    TViewInfos fInfos;
    // Holds the infos registered before this test and is not owned here.
    const THlpInfos* fPrevious = nullptr;
    QStringList fAsked;
    THelpProject fProject;
    QWidget fRoot;
    QWidget* fSwitch = nullptr;
    QWidget* fField = nullptr;
    QWidget* fInner = nullptr;
    // Declared last and therefore destroyed first, while the project and the widgets it was given
    // still exist.
    TViewEditor fForm;
};

// Takes a colour number with red in the lowest byte, as the trees' colours are written. 0xC0C0FF
// becomes red 255, green 192, blue 192, a light red and not a light blue.
QColor BGR(int AValue) {
    return QColor(AValue & 0xFF, (AValue >> 8) & 0xFF, (AValue >> 16) & 0xFF);
}

} // namespace

// The row number of the table is the logical column. The message and free help trees share one
// layout with fewer columns: logical 6 is missing there, so logical 7 moves up to place 6.
TEST_F(HelpTreeView, TheColumnTableMapsLogicalColumnsOfEachTree) {
    // logical, dialog elements, messages and free help
    const int table[13][2] = {{0, 0}, {1, 1},  {2, 2},  {3, 3},   {4, 4},   {5, 5},  {6, -1},
                              {7, 6}, {8, -1}, {9, 7}, {10, 8}, {11, -1}, {12, -1}};
    for (const auto& row : table) {
        // The logical column is the distance of the row from the start of the table. This needs
        // row to be a reference, because a copy would lie elsewhere.
        const int logical = int(&row - table);
        EXPECT_EQ(fForm.PhysColumn(fForm.VSTreeCtrls, logical), row[0]) << logical;
        EXPECT_EQ(fForm.PhysColumn(fForm.VSTreeMsg, logical), row[1]) << logical;
        EXPECT_EQ(fForm.PhysColumn(fForm.VSTreeOther, logical), row[1]) << logical;
        // The way back is checked just for columns the tree has, since -1 belongs to several
        // logical columns.
        if (row[1] >= 0) EXPECT_EQ(fForm.LogicalColumn(fForm.VSTreeOther, row[1]), logical);
    }
    EXPECT_EQ(fForm.PhysColumn(fForm.VSTreeMsg, 13), -1);
    EXPECT_EQ(fForm.LogicalColumn(fForm.VSTreeMsg, 42), 0) << "a column no logical one has";
    // Here Qt's own logicalIndex is meant: it takes the position on the screen and gives the
    // model's column. Column 9 is drawn first and column 0 second.
    EXPECT_EQ(fForm.VSTreeCtrls->header()->logicalIndex(0), 9) << "\"Status\" is shown first";
    EXPECT_EQ(fForm.VSTreeCtrls->header()->logicalIndex(1), 0);
    EXPECT_EQ(fForm.VSTreeCtrls->header()->sectionSize(5), 10) << "\"Ext.\" stays narrow";
    EXPECT_TRUE(fForm.VSTreeCtrls->header()->sectionsMovable());
    // The minimum has to be as low as the width of the narrow column, because a header does not
    // make a section smaller than its minimum.
    EXPECT_EQ(fForm.VSTreeCtrls->header()->minimumSectionSize(), 10);
    EXPECT_EQ(fForm.VSTreeCtrls->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(fForm.ShowGrid()) << "the trees start with their grid";
    // The hints of the headers.
    fForm.resize(1400, 500);
    // The section positions used below are read from a header that is laid out, so the window is
    // shown and the page with the message tree brought to the front.
    fForm.show();
    QHeaderView& header = *fForm.VSTreeMsg->header();
    fForm.cxPageControlCat->setCurrentIndex(1);
    const struct {
        int Column;
        const char* Hint;
    } hints[] = {{3, "Fuer alle Hilfen verfuegbar?"},
                 {4, "Hilfethema in der Baumansicht?"},
                 {5, "Datei wird nicht in die Hilfe eingebunden?"}};
    for (const auto& h : hints) {
        // The middle of the section, in the coordinates of the header's viewport, so that the
        // point is clear of the neighbouring columns.
        const QPoint at(header.sectionViewportPosition(h.Column) + header.sectionSize(h.Column) / 2,
                        header.height() / 2);
        QHelpEvent event(QEvent::ToolTip, at, header.viewport()->mapToGlobal(at));
        // The event is sent directly, which spares the wait for the mouse to rest over the header.
        QCoreApplication::sendEvent(header.viewport(), &event);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(h.Hint)) << h.Column;
    }
}

// The last argument of CellColor is the row's number in the view. Even rows are darkened by the
// factor 0.97, so the checks pass 1 for the plain colour and 0 or 2 for the darkened one.
TEST_F(HelpTreeView, CellsShowStateColoursTextsAndEveryOtherRowDarkened) {
    const QModelIndex field = Node(fField);
    const QModelIndex inner = Node(fInner);
    const QString rel = Assign(field, QStringLiteral("field.htm"), true);
    // State colours 1 .. 5 in the file state column, white for 0.
    const int colours[6] = {0xFFFFFF, 0xC0C0FF, 0xC0FFFF, 0xC0FFC0, 0xFFFFC0, 0xFFC0C0};
    for (int state = 0; state <= 5; ++state) {
        // The file's state is changed in the project's list and read back through the cell, with
        // no refresh of the node between.
        SetState(rel, state);
        EXPECT_EQ(fForm.CellColor(Tree(), Cell(field, 9), 1), BGR(colours[state])) << state;
        EXPECT_EQ(fForm.CellColor(Tree(), Cell(field, 9), 0),
                  BasicProc::MultiColor(BGR(colours[state]), 0.97))
            << "the even row is darkened";
        EXPECT_EQ(fForm.CellText(Tree(), Cell(field, 9)),
                  state == 0 ? QStringLiteral("-") : QString::number(state));
    }
    // The control's own state in "Status (Ctrl)".
    fProject.GetHelpFileList().ControlByName(Model().Data(field)->Ident)->SetState(4);
    // The control has a state of its own, apart from its file's. The loop left the file at 5, yet
    // this column shows 4 with the colour of state 4.
    EXPECT_EQ(fForm.CellColor(Tree(), Cell(field, 10), 1), BGR(0xFFFFC0));
    EXPECT_EQ(fForm.CellText(Tree(), Cell(field, 10)), QStringLiteral("4"));
    // The file column: existing file $DFFFFF, missing one $A3A3F1; other
    // columns white.
    EXPECT_EQ(fForm.CellColor(Tree(), Cell(field, 2), 1), BGR(0xDFFFFF));
    // The file is assigned but not written, so the cell takes the colour for a missing file.
    Assign(inner, QStringLiteral("gone.htm"), false);
    EXPECT_EQ(fForm.CellColor(Tree(), Cell(inner, 2), 1), BGR(0xA3A3F1));
    EXPECT_EQ(fForm.CellColor(Tree(), Cell(inner, 7), 1), QColor(Qt::white));
    EXPECT_EQ(fForm.CellColor(Tree(), Cell(inner, 7), 2), BasicProc::MultiColor(Qt::white, 0.97));

    // Texts: the caption alone (no level behind it), assigned file black,
    // automatic file grey in brackets, marked with " * " while it does not
    // exist.
    EXPECT_EQ(fForm.CellText(Tree(), Cell(inner, 0)), QStringLiteral("Inner"));
    EXPECT_EQ(fForm.CellText(Tree(), Cell(field, 2)), QStringLiteral("field.htm"));
    EXPECT_EQ(fForm.CellTextColor(Tree(), Cell(field, 2)), QColor(Qt::black));
    EXPECT_EQ(fForm.CellText(Tree(), Cell(field, 3)), fName);
    const QModelIndex sw = Node(fSwitch);
    // Nothing is assigned to the switch, so its cell falls back on the name the help infos derive
    // from the control.
    const QString automatic = fInfos.GetTopicFN(fSwitch, -1, QString(), -1);
    EXPECT_EQ(fForm.CellText(Tree(), Cell(sw, 2)), QStringLiteral("[ * ") + automatic + u']');
    EXPECT_EQ(fForm.CellTextColor(Tree(), Cell(sw, 2)), QColor(0x77, 0x77, 0x77));
    EXPECT_EQ(fForm.CellTextColor(Tree(), Cell(sw, 3)), QColor(0x77, 0x77, 0x77));
    Write(fInfos.GetTopicFNPath(fSwitch, -1, fName, QString(), -1, -1), "<html></html>");
    // The star is gone as soon as the file exists, without a refresh, so the cell looks for the
    // file when its text is asked for. The brackets stay, because the name is still the automatic
    // one.
    EXPECT_EQ(fForm.CellText(Tree(), Cell(sw, 2)), u'[' + automatic + u']');
    EXPECT_EQ(fForm.CellText(Tree(), Cell(sw, 8)), QStringLiteral("Switch"));

    // Bold: a changed node's caption; a file changed within the marker days.
    EXPECT_FALSE(fForm.CellBold(Tree(), Cell(field, 0)));
    Model().Data(field)->Changed = true;
    EXPECT_TRUE(fForm.CellBold(Tree(), Cell(field, 0)));
    // One hour and thirty days lie well to either side of the marker period, so the test does not
    // depend on its exact length.
    Model().Data(field)->FileChanged = QDateTime::currentDateTime().addSecs(-3600);
    EXPECT_TRUE(fForm.CellBold(Tree(), Cell(field, 2)));
    Model().Data(field)->FileChanged = QDateTime::currentDateTime().addDays(-30);
    EXPECT_FALSE(fForm.CellBold(Tree(), Cell(field, 2)));

    // The title: read from the page once, its entities resolved.
    Write(Source() + fName + QStringLiteral("/field.htm"),
          "<html><head><title>x</title></head><body><h1>Druck &amp; Temperatur</h1></body></html>");
    // The stored title differs from the heading in the page by its "> 5". The expected text
    // therefore shows that a title already in the node is used and the page is not read again.
    Model().Data(field)->FileTitle = QStringLiteral("Druck &amp; Temperatur &gt; 5");
    EXPECT_EQ(fForm.CellText(Tree(), Cell(field, 1)), QStringLiteral("Druck & Temperatur > 5"));
}

TEST_F(HelpTreeView, NotesShowAPictureAndTheStateHintNamesTheState) {
    const QModelIndex field = Node(fField);
    const QString rel = Assign(field, QStringLiteral("field.htm"), true);
    SetState(rel, 2);
    THelpFile* file = fProject.GetHelpFileList().HelpFileByName(rel);
    TStringList blank;
    // A blank and a tab: the note has a line, but nothing in it to read.
    blank.Add(QStringLiteral(" \t"));
    file->SetNote(&blank);
    EXPECT_FALSE(fForm.CellHasNote(Tree(), Cell(field, 9))) << "blanks are no note";
    TStringList note;
    note.Add(QStringLiteral("Bild fehlt"));
    file->SetNote(&note);
    EXPECT_TRUE(fForm.CellHasNote(Tree(), Cell(field, 9)));
    // The same file stands behind this cell, but the picture belongs to the state column.
    EXPECT_FALSE(fForm.CellHasNote(Tree(), Cell(field, 2)));
    const TStringList* names = UHelpOptions::HelpOptions().EditStates();
    // Stops the test before Strings(2) would read past the end of a shorter list.
    ASSERT_GT(names->Count(), 2);
    // The hint is the name of the state, an empty line and then the note.
    EXPECT_EQ(fForm.CellHint(Tree(), Cell(field, 9)),
              names->Strings(2) + QStringLiteral("\n\nBild fehlt"));
    // An index that belongs to no node gives an empty hint.
    EXPECT_TRUE(fForm.CellHint(fForm.VSTreeMsg, QModelIndex()).isEmpty());
}

// The cell has four buttons, counted from its right edge: edit, new, browse and remove. The node
// clicked becomes the current one before the command runs on it, whatever was focused before.
TEST_F(HelpTreeView, ClicksHitTheCellButtonsFromTheRightAndToggleTheTOCEntry) {
    fForm.resize(1200, 600);
    fForm.show();
    // Wide enough for the four buttons and some text left of them, which the click beside the
    // buttons needs.
    Tree()->header()->resizeSection(2, 300);
    const QModelIndex field = Node(fField);
    Assign(field, QStringLiteral("field.htm"), true);
    const QModelIndex cell = Cell(field, 2);
    // visualRect is relative to the visible part of the tree, so the cell is scrolled into view
    // first.
    Tree()->scrollTo(cell);
    const QRect rect = Tree()->visualRect(cell);
    ASSERT_TRUE(rect.isValid());
    // A button is as wide as the row is high, plus one. With a rectangle 20 high that is 21, and
    // button 2 is hit at 2 * 21 + 10 = 52 pixels left of the right edge.
    const int width = rect.height() + 1;
    const QStringList expected{QStringLiteral("ActionCtrlEdit"), QStringLiteral("ActionCtrlNew"),
                               QStringLiteral("ActionCtrlBrowse"),
                               QStringLiteral("ActionCtrlDelFile")};
    for (int b = 0; b < 4; ++b) {
        fForm.Commands.clear();
        // The focus is put on another node before each click. Otherwise the check on the current
        // node would hold without the click having done anything.
        Focus(Node(fInner));
        const QPoint at(rect.right() - b * width - width / 2, rect.center().y());
        fForm.TreeClick(Tree(), cell, at);
        EXPECT_EQ(fForm.Commands.filter(QStringLiteral("Action")), QStringList{expected[b]}) << b;
        EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), field) << "the clicked node acts";
        EXPECT_EQ(Tree()->selectionModel()->selectedRows().size(), 1);
    }
    fForm.Commands.clear();
    // Two pixels from the left edge lies the file name, where a click must not start the editor.
    fForm.TreeClick(Tree(), cell, QPoint(rect.left() + 2, rect.center().y()));
    EXPECT_FALSE(fForm.Commands.contains(QStringLiteral("ActionCtrlEdit"))) << "the text is no button";
    // The root takes a file like other nodes, so the right end of its cell is the edit button too.
    EXPECT_EQ(fForm.CellButtonAt(Tree(), Cell(Model().index(0, 0), 2), rect.right()),
              TFormHelpProject::cbEdit)
        << "the root is no heading";

    // The TOC column adds the entry and removes it again.
    EXPECT_FALSE(Model().Data(field)->IsTopic);
    // The column as a whole acts as the switch, so an empty point will do as the position.
    fForm.TreeClick(Tree(), Cell(field, 4), QPoint());
    EXPECT_TRUE(Model().Data(field)->IsTopic);
    EXPECT_TRUE(Model().Data(field)->Changed);
    EXPECT_TRUE(fForm.FileIsInTOC(Source() + fName + QStringLiteral("/field.htm")));
    // The second click takes back the node's mark and the entry in the table of contents together.
    fForm.TreeClick(Tree(), Cell(field, 4), QPoint());
    EXPECT_FALSE(Model().Data(field)->IsTopic);
    EXPECT_FALSE(fForm.FileIsInTOC(Source() + fName + QStringLiteral("/field.htm")));
    // Without a file of its own the column does nothing.
    const QModelIndex inner = Node(fInner);
    // The inner node has no file to enter. The click leaves it unchanged and, as the last check
    // shows, brings up no message.
    fForm.TreeClick(Tree(), Cell(inner, 4), QPoint());
    EXPECT_FALSE(Model().Data(inner)->IsTopic);
    EXPECT_FALSE(Model().Data(inner)->Changed);
    EXPECT_TRUE(fAsked.isEmpty()) << fAsked.join(u'|').toStdString();
}

TEST_F(HelpTreeView, AClickInTheFolderColumnMovesTheAssignmentToTheChosenFolder) {
    // A page of the same name is ready in the other folder, so the assignment finds an existing
    // file after the move.
    Write(Source() + QStringLiteral("Common/field.htm"), "<html><body>common</body></html>");
    const QModelIndex field = Node(fField);
    Assign(field, QStringLiteral("field.htm"), true);
    // Picks "Common" if the dialog is the folder chooser and cancels any other dialog.
    fForm.OnExec = [](QDialog& ADialog) {
        auto* chooser = qobject_cast<TFormSelectHelpSubDir*>(&ADialog);
        if (!chooser) return int(mrCancel);
        chooser->SetSubDir(QStringLiteral("Common"));
        return int(mrOk);
    };
    fForm.TreeClick(Tree(), Cell(field, 3), QPoint());
    const TCtrlData& d = *Model().Data(field);
    EXPECT_EQ(d.SubDir, QStringLiteral("Common"));
    // Folder name and full path are kept apart in the node, so both have to follow the choice.
    EXPECT_EQ(d.HelpTopic->GetFNPath(), Source() + QStringLiteral("Common/field.htm"));
    EXPECT_TRUE(d.Changed);
    EXPECT_GE(fProject.IndexOfFile(d.HelpTopic->GetFNPath()), 0) << "the new place is a project file";
    // The colour was worked out again after the move and is the one for an existing file.
    EXPECT_EQ(d.BgColorFile, BGR(0xDFFFFF));
    // Cancelled, nothing moves.
    fForm.OnExec = nullptr;
    // Without a handler ExecModal reports mrCancel.
    fForm.TreeClick(Tree(), Cell(field, 3), QPoint());
    EXPECT_EQ(Model().Data(field)->SubDir, QStringLiteral("Common"));
}

TEST_F(HelpTreeView, DoubleClickInStatusShowsTheFileInfosElsewhereEdits) {
    const QModelIndex field = Node(fField);
    fForm.TreeDblClick(Tree(), Cell(field, 9));
    EXPECT_TRUE(fForm.GetFormHelpFileInfos()->isVisible());
    EXPECT_FALSE(fForm.Commands.contains(QStringLiteral("ActionCtrlEdit")));
    // Hidden again, so that the last check can tell whether the second double click opened it.
    fForm.GetFormHelpFileInfos()->hide();
    fForm.TreeDblClick(Tree(), Cell(field, 1));
    EXPECT_TRUE(fForm.Commands.contains(QStringLiteral("ActionCtrlEdit")));
    EXPECT_FALSE(fForm.GetFormHelpFileInfos()->isVisible());
}

// The current node stays on Inner while the commands are merely recorded, which lets the keys
// after the loop start from a known place.
TEST_F(HelpTreeView, KeysRunTheFileCommandsAndMoveToTheParent) {
    Focus(Node(fInner));
    const struct {
        int Key;
        Qt::KeyboardModifiers Mods;
        const char* Command;
    } cases[] = {{Qt::Key_Return, Qt::NoModifier, "ActionCtrlEdit"},
                 {Qt::Key_Enter, Qt::KeypadModifier, "ActionCtrlEdit"},
                 {Qt::Key_Delete, Qt::NoModifier, "ActionCtrlDelFile"},
                 {Qt::Key_C, Qt::ControlModifier, "ActionCtrlCopyFileName"},
                 {Qt::Key_V, Qt::ControlModifier, "ActionCtrlPasteFileName"},
                 {Qt::Key_N, Qt::ControlModifier, "ActionCtrlNew"},
                 {Qt::Key_Q, Qt::ControlModifier, "ActionCtrlBrowse"}};
    for (const auto& c : cases) {
        fForm.Commands.clear();
        Key(c.Key, c.Mods);
        // Looks for the command among those recorded, so further ones run by the same key do no
        // harm.
        EXPECT_TRUE(fForm.Commands.contains(QLatin1String(c.Command))) << c.Command;
    }
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fField));
    // The selection has to move along with the current node. Commands that work on the selected
    // rows would otherwise still see the old one.
    EXPECT_TRUE(Tree()->selectionModel()->isRowSelected(Node(fField).row(), Node(fField).parent()));
    EXPECT_FALSE(Tree()->selectionModel()->isRowSelected(Node(fInner).row(), Node(fInner).parent()));
    // Field is still the current node after Backspace, so it is the branch that closes and opens.
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_FALSE(Tree()->isExpanded(Node(fField)));
    Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_TRUE(Tree()->isExpanded(Node(fField)));
    Key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(fForm.findChild<TFormFindDialog*>()->isVisible());
}

// A tree's bookmarks are a list whose position is the digit of the key and whose text is the
// node's identifier. Ctrl+Shift with a digit sets or clears a slot, Ctrl with the digit jumps to
// it.
TEST_F(HelpTreeView, BookmarksToggleJumpAndSurviveARefillByIdentifier) {
    TStringList& marks = *fForm.GetBookmarks(QStringLiteral("VSTreeCtrls"));
    const QString innerIdent = Model().Data(Node(fInner))->Ident;
    Focus(Node(fInner));
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(marks[3], innerIdent);
    EXPECT_EQ(fForm.BookmarkSlotOf(Tree(), Node(fInner)), 3);
    Focus(Node(fSwitch));
    // Digits of the number pad bring KeypadModifier with them and must lead to the same slot.
    Key(Qt::Key_3, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fInner)) << "Ctrl+3 jumps";
    EXPECT_EQ(Tree()->selectionModel()->selectedRows().size(), 1);

    // A refill links the bookmark to the new node of its identifier; one
    // whose identifier went keeps its text and leads nowhere.
    marks.Put(5, QStringLiteral("Vanished"));
    // The refill replaces the nodes, so the branches are opened again and Node() is asked for new
    // indexes. The bookmarks hold identifiers and can be matched with the new nodes.
    fForm.FillControlTree();
    fForm.VSTreeCtrls->expandAll();
    EXPECT_EQ(fForm.BookmarkNode(Tree(), 3), Node(fInner));
    // The slot keeps its text although no node has that identifier, so a jump to it leaves the
    // focus where it is.
    EXPECT_FALSE(fForm.BookmarkNode(Tree(), 5).isValid());
    EXPECT_EQ(marks[5], QStringLiteral("Vanished"));
    Focus(Node(fSwitch));
    Key(Qt::Key_5, Qt::ControlModifier);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fSwitch)) << "no jump";

    // Toggling the slot on its own node clears it; on another node moves it.
    Focus(Node(fInner));
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    // A free slot holds cNotAssigned and not an empty text.
    EXPECT_EQ(marks[3], UHelpFileList::cNotAssigned);
    EXPECT_EQ(fForm.BookmarkSlotOf(Tree(), Node(fInner)), -1);
    // Sets slot 3 on Inner again, so that the next key press on Field finds it taken and has to
    // move it.
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    Focus(Node(fField));
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(marks[3], Model().Data(Node(fField))->Ident);
    EXPECT_EQ(fForm.BookmarkSlotOf(Tree(), Node(fInner)), -1);
    // With Shift the key is the layout's sign; its place gives the digit.
    Focus(Node(fSwitch));
    // The event names the exclamation mark and carries the scan code 10. Slot 1 can then be found
    // through the scan code alone.
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier,
                      10, 0, 0);
    fForm.TreeKeyDown(Tree(), &shifted);
    EXPECT_EQ(marks[1], Model().Data(Node(fSwitch))->Ident);
}

// Ctrl+Shift+F makes the next digit a search for that state. After this one digit the keys have
// their usual meaning again, in which a digit sets the state of the current node.
TEST_F(HelpTreeView, CtrlShiftFThenADigitSearchesThatStateOnceTheNextDigitSetsIt) {
    const QString innerRel = Assign(Node(fInner), QStringLiteral("inner.htm"), true);
    SetState(innerRel, 2);
    // -1 is no state, so it shows that OnApply has not been called.
    int applied = -1;
    TFormHelpFileInfos* infos = fForm.GetFormHelpFileInfos();
    infos->OnApply = [&](QObject*) { applied = infos->FileState(); };
    Focus(Model().index(0, 0));
    Key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    // The flag is static and so shared by all forms of the process. The test ends with it cleared.
    EXPECT_TRUE(TFormHelpProject::StateSearchPending);
    Key(Qt::Key_2);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fInner));
    EXPECT_EQ(applied, -1) << "the search sets no state";
    EXPECT_FALSE(TFormHelpProject::StateSearchPending);
    Key(Qt::Key_2);
    EXPECT_EQ(applied, 2) << "the next digit sets the state";
    // None after the focused node.
    Key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_4);
    EXPECT_EQ(fAsked, QStringList{QStringLiteral("Status nicht gefunden!")});
    // Any other key ends the pending search.
    Key(Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Down);
    EXPECT_FALSE(TFormHelpProject::StateSearchPending);
}

// The tree's order is Switch, Field, Inner. Field has state 1 and lies between the two nodes of
// state 3, so it must be passed over.
TEST_F(HelpTreeView, NextStateControlGoesToTheNodesOfTheSameState) {
    SetState(Assign(Node(fSwitch), QStringLiteral("a.htm"), true), 3);
    SetState(Assign(Node(fInner), QStringLiteral("b.htm"), true), 3);
    SetState(Assign(Node(fField), QStringLiteral("c.htm"), true), 1);
    Focus(Node(fSwitch));
    fForm.NextStateControl(true);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fInner));
    EXPECT_EQ(Tree()->selectionModel()->selectedRows(), QModelIndexList{Node(fInner)});
    fForm.NextStateControl(true);
    // The search does not begin again at the top, so the current node stays.
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fInner)) << "stops at the end";
    fForm.NextStateControl(false);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fSwitch));
}

TEST_F(HelpTreeView, NextParamControlAndTheParameterListFollowTheCalculationItem) {
    // Name and calculation item are set before the refill below, since the nodes are made from
    // them.
    auto add = [this](QWidget* AParent, const char* AName, const char* AItem) {
        auto* field = new TParamField(AParent);
        field->setObjectName(QLatin1String(AName));
        field->SetCalcItemName(QLatin1String(AItem));
        return field;
    };
    QWidget* first = add(fField, "PressureIn", "p1");
    add(fField, "Temperature", "t1");
    QWidget* second = add(&fRoot, "PressureAgain", "p1");
    // The tree was filled before these fields existed, so it has to be filled again to show them.
    fForm.FillControlTree();
    Tree()->expandAll();
    EXPECT_EQ(fForm.CellText(Tree(), Cell(Node(first), 12)), QStringLiteral("p1"));
    Focus(Node(first));
    fForm.NextParamControl(true);
    // "Temperature" comes between the two but is bound to t1, so it is skipped.
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(second));
    fForm.NextParamControl(true);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(second)) << "stops at the end";
    fForm.ActionParamPrev->trigger();
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(first));
    QStringList texts;
    // With 1 the list holds the nodes with the same calculation item as the current one, each as
    // its path from the root.
    for (const auto& entry : fForm.TreeOccurrences(1))
        texts << entry.Text;
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Root | Field | PressureIn"),
                                  QStringLiteral("Root | PressureAgain")}));
}

TEST_F(HelpTreeView, TheSearchFindsForwardBackwardWithCaseAndF3Repeats) {
    auto* find = fForm.findChild<TFormFindDialog*>();
    ASSERT_NE(find, nullptr);
    // The fields, the direction and the case are all set, so the result does not hang on the
    // dialog's starting values.
    find->SetFindTitle(true);
    find->SetFindFileName(false);
    find->SetFindControlName(false);
    find->SetFindCalcItemName(false);
    find->SetGoForeward(true);
    find->SetWantCase(false);
    find->SetSearchString(QStringLiteral("INN"));
    Focus(Model().index(0, 0));
    ASSERT_TRUE(find->OnSearch);
    // Calls the dialog's search directly, without showing it.
    find->OnSearch(find);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fInner));
    EXPECT_EQ(fForm.StatusPanel1->text(), QStringLiteral("Gefunden: \"Inner\""));
    find->SetWantCase(true);
    Focus(Model().index(0, 0));
    // With case respected "INN" no longer fits "Inner", and the search reports this by its result
    // and by a message.
    EXPECT_FALSE(fForm.SearchTree());
    EXPECT_EQ(fAsked, QStringList{QStringLiteral("Text nicht gefunden!")});
    // Backward from the inner node to the switch states' copies and nodes.
    find->SetWantCase(false);
    find->SetSearchString(QStringLiteral("i"));
    find->SetGoForeward(false);
    // Going backward from Inner, Field is the first node reached, and its caption contains the
    // letter.
    Focus(Node(fInner));
    fForm.ActionSearchNext->trigger();
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fField)) << "\"Field\" has an i";
    fForm.ActionSearchNext->trigger();
    // Which node comes next is left open here. It just has to contain the letter, in either case.
    EXPECT_EQ(Model().Data(Tree()->currentIndex())->Caption.contains(u'i', Qt::CaseInsensitive),
              true);
    // The file name field.
    Assign(Node(fSwitch), QStringLiteral("schalter.htm"), true);
    // With titles off, the hit can come just from the file name, of which "schalt" is the
    // beginning. The status line then shows the file name and not the caption.
    find->SetFindTitle(false);
    find->SetFindFileName(true);
    find->SetGoForeward(true);
    find->SetSearchString(QStringLiteral("schalt"));
    Focus(Model().index(0, 0));
    EXPECT_TRUE(fForm.SearchTree());
    EXPECT_EQ(fForm.StatusPanel1->text(), QStringLiteral("Gefunden: \"schalter.htm\""));
}

TEST_F(HelpTreeView, TheActionStatesFollowTheSelection) {
    auto* edit = new QAction(QStringLiteral("Bearbeiten..."), &fForm);
    // The form can find this action through its object name, as a child of the form, so
    // RefreshTreeActions switches it as well.
    edit->setObjectName(QStringLiteral("ActionCtrlEdit"));
    QAction* del = fForm.ActionCtrlDel;
    ASSERT_NE(del, nullptr);
    Focus(Model().index(0, 0));
    fForm.RefreshTreeActions(Tree());
    TFormHelpProject::TTreeActionStates s = fForm.TreeActionStates(Tree());
    // The root cannot be edited, but it can be given a file, so Browse and New stay available.
    EXPECT_FALSE(s.Edit) << "the first top-level node is focused";
    EXPECT_FALSE(s.CopyFileName);
    EXPECT_TRUE(s.Browse);
    EXPECT_TRUE(s.New);
    EXPECT_FALSE(s.DelFile) << "no file";
    EXPECT_FALSE(s.PasteFileName) << "nothing copied";
    EXPECT_FALSE(edit->isEnabled());
    Focus(Node(fInner));
    fForm.RefreshTreeActions(Tree());
    s = fForm.TreeActionStates(Tree());
    EXPECT_TRUE(s.Edit);
    EXPECT_TRUE(s.CopyFileName);
    EXPECT_TRUE(s.Split) << "a base node without dependent switch";
    EXPECT_FALSE(s.Del) << "no split copy";
    EXPECT_FALSE(s.NewEntry);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(del->isEnabled());
    Assign(Node(fInner), QStringLiteral("inner.htm"), true);
    // The states are worked out on each call, so the file just assigned counts at once.
    EXPECT_TRUE(fForm.TreeActionStates(Tree()).DelFile);
    // A split copy can go; its control can no longer be split.
    ASSERT_TRUE(fForm.DoSplit(Node(fSwitch), Node(fField), Tree(), false));
    // The split has put copies of Field below the states of the switch. A filled DepSwitch tells
    // them from the base node, and any of them will do here.
    QModelIndex copy;
    for (const QModelIndex& node : Model().AllNodes())
        if (Model().Data(node)->WinControl.data() == fField && !Model().Data(node)->DepSwitch.isEmpty())
            copy = node;
    ASSERT_TRUE(copy.isValid());
    Focus(copy);
    s = fForm.TreeActionStates(Tree());
    EXPECT_TRUE(s.Del);
    EXPECT_FALSE(s.Split);
    // Headings of the message tree take no file.
    fForm.cxPageControlCat->setCurrentIndex(1);
    // Row 1 at the top level of the message tree is a heading and no message.
    fForm.VSTreeMsg->setCurrentIndex(fForm.ModelOf(fForm.VSTreeMsg)->index(1, 0));
    s = fForm.TreeActionStates(fForm.VSTreeMsg);
    EXPECT_FALSE(s.Browse);
    EXPECT_FALSE(s.New);
    // The free help: entries are made and edited there only.
    fForm.cxPageControlCat->setCurrentIndex(2);
    fForm.VSTreeOther->setCurrentIndex(fForm.ModelOf(fForm.VSTreeOther)->index(0, 0));
    s = fForm.TreeActionStates(fForm.VSTreeOther);
    EXPECT_TRUE(s.NewEntry);
    EXPECT_TRUE(s.ImportForm);
    // New entries can be made below the root, but the root itself can be neither removed nor
    // edited.
    EXPECT_FALSE(s.Del) << "the root of the free help stays";
    EXPECT_FALSE(s.EditEntry);
}

TEST_F(HelpTreeView, TheContextMenuListsTheOccurrencesOfTheControl) {
    // Field now stands below both states of the switch and at its old place, which makes three
    // occurrences.
    ASSERT_TRUE(fForm.DoSplit(Node(fSwitch), Node(fField), Tree(), false));
    Focus(Node(fField));
    const QList<TFormHelpProject::TTreeOccurrence> list = fForm.TreeOccurrences(0);
    QStringList texts;
    int checked = 0;
    for (const auto& entry : list) {
        texts << entry.Text;
        // Adds the flag as 0 or 1. The sum of 1 says that just one occurrence is marked as the
        // current one.
        checked += entry.Checked;
    }
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Root | Switch | Switch [1. An] | Field"),
                                  QStringLiteral("Root | Switch | Switch [2. Aus] | Field"),
                                  QStringLiteral("Root | Field")}))
        << texts.join(u'/').toStdString();
    EXPECT_EQ(checked, 1);
    QMenu menu;
    fForm.FillTreeContextMenu(&menu);
    // Stops the test before the actions 0 to 2 are read from a shorter menu.
    ASSERT_GE(menu.actions().size(), 3);
    QMenu* controls = menu.actions()[0]->menu();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(menu.actions()[0]->text(), QStringLiteral("Vorkommen dieser Control"));
    EXPECT_EQ(menu.actions()[2]->text(), QStringLiteral("Vorkommen dieser Datei"));
    // The entries stand in the order of the list, so the first one leads to the copy below "1.
    // An". Its index is still valid, as nothing refills the tree in between.
    controls->actions()[0]->trigger();
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), list[0].Node);
    EXPECT_EQ(Tree()->selectionModel()->selectedRows().size(), 1);
}

TEST_F(HelpTreeView, GridAndViewActions) {
    EXPECT_TRUE(fForm.ActionShowGrid->isChecked());
    fForm.ActionShowGrid->trigger();
    EXPECT_FALSE(fForm.ShowGrid());
    fForm.ActionCollapseAll->trigger();
    // Closing the root as well would leave a single row, so its children stay in view.
    EXPECT_TRUE(Tree()->isExpanded(Model().index(0, 0))) << "the first node stays open";
    EXPECT_FALSE(Tree()->isExpanded(Node(fField)));
    fForm.ActionExpandAll->trigger();
    EXPECT_TRUE(Tree()->isExpanded(Node(fField)));
    // Without titles nothing is read from the pages.
    const QModelIndex field = Node(fField);
    Assign(field, QStringLiteral("field.htm"), false);
    Write(Source() + fName + QStringLiteral("/field.htm"),
          "<html><body><h1>Banner</h1></body></html>");
    fForm.ActionShowTitle->trigger();
    EXPECT_FALSE(fForm.ShowTitles());
    // Called for its effect alone: the cell is where a title would be read from the page, and the
    // next check shows that none was.
    fForm.CellText(Tree(), Cell(field, 1));
    EXPECT_TRUE(Model().Data(field)->FileTitle.isEmpty());
    fForm.ActionShowTitle->trigger();
    EXPECT_FALSE(fForm.CellText(Tree(), Cell(field, 1)).isEmpty());
    EXPECT_FALSE(Model().Data(field)->FileTitle.isEmpty()) << "the title is kept in the node";
    // "Neu einlesen" refills the page's tree, the bookmarks linked again.
    Focus(Node(fInner));
    fForm.ToggleBookmark(QStringLiteral("VSTreeCtrls"), 4);
    fForm.ActionRefreshTree->trigger();
    // The file name stood in the node alone, so an empty one proves the refill. The node is looked
    // up anew because the index taken above belongs to the old tree.
    EXPECT_TRUE(Model().Data(Node(fField))->FileName.isEmpty()) << "the tree was filled anew";
    EXPECT_EQ(fForm.BookmarkNode(Tree(), 4), Node(fInner));
    fForm.cxPageControlCat->setCurrentIndex(3);
    // The form is not shown in this test, so isVisible would be false on any page. isVisibleTo
    // tells whether the bar would be seen with the form open.
    EXPECT_FALSE(fForm.BarCtrl->isVisibleTo(&fForm)) << "no tree bars on \"Topics\"";
    fForm.cxPageControlCat->setCurrentIndex(0);
    EXPECT_TRUE(fForm.BarCtrl->isVisibleTo(&fForm));
}

// ---- On a real X display ----

TEST_F(HelpTreeView, TheDialogElementsWithFilesStatesAndBookmarksAreWholeAndTakeKeys) {
    FLUVON_RUN_ON_X_DISPLAY();
    SetState(Assign(Node(fField), QStringLiteral("druckverlust_rohrleitung.htm"), true), 3);
    // Inner points to a file that does not exist, so the colour of a missing file can be checked
    // on the screen as well.
    SetState(Assign(Node(fInner), QStringLiteral("fehlt.htm"), false), 5);
    // Switch and Field share state 3 for the Alt key moves below, and Inner has another one.
    SetState(Assign(Node(fSwitch), QStringLiteral("schalter.htm"), true), 3);
    Model().Data(Node(fField))->FileTitle = QStringLiteral("Druckverlust in geraden Rohrleitungen");
    Focus(Node(fField));
    fForm.ToggleBookmark(QStringLiteral("VSTreeCtrls"), 1);
    fForm.resize(1500, 700);
    fForm.show();
    // Sizes and colours are measured on the drawn window, so the test waits until it is on the
    // screen.
    ASSERT_TRUE(TestWait::Exposed(&fForm));
    QHeaderView& header = *Tree()->header();
    for (int c = 0; c < header.count(); ++c) {
        // Column 5 is kept at a width of 10 on purpose, narrower than its heading.
        if (c == 5) continue;
        const QString text = Model().headerData(c, Qt::Horizontal).toString();
        // Eight pixels are added to the text for the space around it in the header.
        EXPECT_GE(header.sectionSize(c), header.fontMetrics().horizontalAdvance(text) + 8)
            << text.toStdString();
    }
    // The file name and its four buttons fit the cell.
    const QModelIndex file = Cell(Node(fField), 2);
    const QRect cell = Tree()->visualRect(file);
    // Uses the same button width as the click on a cell, row height plus one. At a height of 20
    // the buttons take 84 pixels from the cell, and the file name has to fit into the rest.
    const int buttons = 4 * (cell.height() + 1);
    EXPECT_GE(cell.width() - buttons,
              Tree()->fontMetrics().horizontalAdvance(QStringLiteral("druckverlust_rohrleitung.htm")))
        << "the file name is cut by its buttons";
    // The colours are checked on unselected rows.
    Focus(Node(fSwitch));
    QCoreApplication::processEvents();
    const QImage image = Tree()->viewport()->grab().toImage();
    // Saved before the pixels are compared, so a picture is there when one of the checks fails.
    EXPECT_TRUE(image.save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("FHelpTreeView.png"))));
    const qreal ratio = image.devicePixelRatio();
    auto pixel = [&](const QPoint& APoint) {
        // The grab is in device pixels while the view counts in logical ones. At a ratio of 2 the
        // point (10, 5) is read at (20, 10).
        return image.pixelColor((QPointF(APoint) * ratio).toPoint());
    };
    // A cell outside the view is not in the image, and the pixels below would then mean nothing.
    ASSERT_TRUE(Tree()->viewport()->rect().contains(cell)) << "the node is in view";
    for (QObject* control : {static_cast<QObject*>(fField), static_cast<QObject*>(fInner)}) {
        for (int logical : {2, 9}) {
            const QModelIndex index = Cell(Node(control), logical);
            const QRect rect = Tree()->visualRect(index);
            // The row's number follows from its place, which holds while the rows are equally high
            // and the tree is not scrolled. A top of 60 at a height of 20 gives row 3, an odd one
            // that is not darkened.
            const int number = rect.top() / rect.height();
            // Two pixels in from the corner lies plain background, left of the text.
            EXPECT_EQ(pixel(rect.topLeft() + QPoint(2, 2)), fForm.CellColor(Tree(), index, number))
                << control->objectName().toStdString() << " " << logical;
        }
    }
    EXPECT_EQ(fForm.CellColor(Tree(), file, 1), BGR(0xDFFFFF));
    EXPECT_EQ(fForm.CellColor(Tree(), Cell(Node(fInner), 2), 1), BGR(0xA3A3F1));
    // This point lies in the rightmost button. If it still had the cell's colour, nothing would
    // have been painted there.
    EXPECT_NE(pixel(QPoint(cell.right() - 3, cell.bottom() - 3)),
              fForm.CellColor(Tree(), file, cell.top() / cell.height()))
        << "the edit button is drawn";
    // Keys typed into the tree reach it.
    fForm.activateWindow();
    Tree()->setFocus();
    // The display grants the focus after a delay, so the test waits for it before it sends keys.
    ASSERT_TRUE(TestWait::Until([this] { return Tree()->hasFocus(); }, TestWait::Deadline(30000)));
    Focus(Node(fSwitch));
    // From here the keys pass through Qt's event handling and not through TreeKeyDown directly,
    // which also shows that the tree does not keep them for its own use.
    QTest::keyClick(Tree(), Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fForm.BookmarkSlotOf(Tree(), Node(fSwitch)), 2);
    QTest::keyClick(Tree(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fField));
    // Inner is the next visible row below Field, and Backspace then leads back to its parent.
    QTest::keyClick(Tree(), Qt::Key_Down);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fInner));
    QTest::keyClick(Tree(), Qt::Key_Backspace);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fField));
    fForm.Commands.clear();
    QTest::keyClick(Tree(), Qt::Key_Return);
    EXPECT_TRUE(fForm.Commands.contains(QStringLiteral("ActionCtrlEdit")));
    // The window's keys: Alt+Down and Alt+Up to the nodes of the same
    // state, F3 repeats the search.
    Focus(Node(fSwitch));
    // Switch and Field both have state 3, so Alt+Down goes to Field and Alt+Up returns.
    QTest::keyClick(Tree(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fField));
    QTest::keyClick(Tree(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fSwitch));
    auto* find = fForm.findChild<TFormFindDialog*>();
    find->SetFindTitle(true);
    find->SetGoForeward(true);
    find->SetSearchString(QStringLiteral("Inner"));
    // The key is sent to the tree, yet the search belongs to the window, so the shortcut has to
    // work while the tree has the focus.
    QTest::keyClick(Tree(), Qt::Key_F3);
    EXPECT_EQ(Tree()->currentIndex().siblingAtColumn(0), Node(fInner));
    EXPECT_EQ(fForm.StatusPanel1->text(), QStringLiteral("Gefunden: \"Inner\""));
    // A real click on the remove button of the inner node.
    fForm.Commands.clear();
    const QRect inner = Tree()->visualRect(Cell(Node(fInner), 2));
    // The remove button is the fourth from the right. At a row height of 20 the click falls 3 * 21
    // + 10 = 73 pixels left of the cell's right edge.
    QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, {},
                      QPoint(inner.right() - 3 * (inner.height() + 1) - inner.height() / 2,
                             inner.center().y()));
    EXPECT_TRUE(fForm.Commands.contains(QStringLiteral("ActionCtrlDelFile")))
        << fForm.Commands.join(u',').toStdString();
    // A second picture shows the tree after the keys and the click, with the current node and the
    // bookmarks as they ended up.
    Tree()->viewport()->grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("FHelpTreeView-keys.png")));
}

#include "FHelpTreeViewTest.moc"
#include "tests/TestWait.h"
