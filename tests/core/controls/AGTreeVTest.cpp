/*
 * Builds a small page of nested group boxes for each test, lets a tree widget mirror it and
 * compares the resulting nodes as indented text. The tree is already shown but not yet attached,
 * so a test first hands it a box or has a box export into a plain tree. Model resets are counted
 * to tell how often an export ran. The later tests go the other way: clicks and Enter on nodes act
 * on the page, and an edited tree is imported back into boxes and controls. The last test needs no
 * page and looks at the shared picture lists alone.
 */
#include "core/controls/AGTreeV.h"

#include "base/controls/YRKControls.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace AGTreeVTest {

namespace {

// Texts of the tree in tree order, nested nodes indented by two blanks; a
// dimmed node is marked "~".
QStringList Lines(const QTreeWidget& Tree) {
    QStringList lines;
    // A std::function captured by reference lets the lambda call itself. Each node is added before
    // its children, so a node at depth 2 gives "    B" and a dimmed one at depth 1 gives "  A~".
    std::function<void(const QTreeWidgetItem*, int)> add = [&](const QTreeWidgetItem* Node,
                                                               int Depth) {
        lines << QString(2 * Depth, QLatin1Char(' ')) + Node->text(0) +
                     (TYRKCustomTreeView::NodeCut(Node) ? QStringLiteral("~") : QString());
        for (int i = 0; i < Node->childCount(); ++i)
            add(Node->child(i), Depth + 1);
    };
    for (int i = 0; i < Tree.topLevelItemCount(); ++i)
        add(Tree.topLevelItem(i), 0);
    return lines;
}

// At is in W's own coordinates, so for a tree W has to be the viewport, not the tree. The events
// are delivered synchronously, and their effects can be checked right after the call. With Double
// the second press arrives as a double click event, without a final release.
void Click(QWidget* W, const QPoint& At, bool Double = false) {
    const QPointF at(At);
    const QPointF global = W->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(W, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(W, &release);
    if (Double) {
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(W, &twice);
    }
}

// A page: Top holds A (which holds B and an edit) and C without head line
// (which holds D).
class AGTreeViewPage : public ::testing::Test {
protected:
    void SetUp() override {
        form.resize(600, 900);
        // Positions are relative to the parent: B lies 30 below A's top and A 30 below Top's, so B
        // starts at y = 60 in the form. The scrolling tests rely on this sum.
        top = Box(&form, QStringLiteral("Top"), QRect(0, 0, 500, 800));
        a = Box(top, QStringLiteral("A"), QRect(0, 30, 400, 300));
        b = Box(a, QStringLiteral("B"), QRect(0, 30, 300, 100));
        edit = new QLineEdit(b);
        edit->setObjectName(QStringLiteral("EditB"));
        edit->setGeometry(10, 30, 100, 20);
        c = Box(top, QStringLiteral("C"), QRect(0, 400, 400, 300));
        c->SetShowFrame({sfTop});
        d = Box(c, QStringLiteral("D"), QRect(0, 30, 300, 100));
        tree = std::make_unique<TAGTreeView>();
        // Shown before a box is set, because a tree exports nothing until its first show.
        tree->show();
        resets = 0;
        QObject::connect(tree->model(), &QAbstractItemModel::modelReset, [this] { ++resets; });
    }

    // The parent owns the new box; the fixture's pointers only refer to it and dangle once a test
    // deletes the box or one of its parents.
    TAutoAlignGroupBox* Box(QWidget* Parent, const QString& Caption, const QRect& Geometry) {
        auto* box = new TAutoAlignGroupBox(Parent);
        box->setObjectName(QStringLiteral("Box") + Caption);
        box->SetCaption(Caption);
        box->setGeometry(Geometry);
        return box;
    }

    QWidget form;
    TAutoAlignGroupBox* top;
    TAutoAlignGroupBox* a;
    TAutoAlignGroupBox* b;
    TAutoAlignGroupBox* c;
    TAutoAlignGroupBox* d;
    QLineEdit* edit;
    // Declared after the form, so it is destroyed first, while the boxes it is attached to still
    // exist.
    std::unique_ptr<TAGTreeView> tree;
    int resets = 0;
};

} // namespace

TEST_F(AGTreeViewPage, MirrorsTheNestingAndLeavesOutBoxesWithoutHeadLine) {
    tree->SetAutoAlignGroupBox(top);
    // C has no head line and gets no node, and D goes with it although D has one.
    EXPECT_EQ(Lines(*tree), (QStringList{"Top", "  A", "    B"}));
    EXPECT_EQ(top->TreeViews(), QList<TYRKCustomTreeView*>{tree.get()});
    // The top box stays even without head line.
    top->SetShowFrame({sfTop});
    top->UpdateTrees(false);
    EXPECT_EQ(Lines(*tree), (QStringList{"Top", "  A", "    B"}));
    // Boxes show the folder picture; the tree the 16-pixel list.
    EXPECT_EQ(TYRKCustomTreeView::NodeImageIndex(tree->topLevelItem(0)), 0);
    EXPECT_EQ(tree->Images(), &AGTreeV::ImageListSmall());
    EXPECT_EQ(tree->indentation(), 19);
    tree->SetBigIcons(true);
    EXPECT_EQ(tree->Images(), &AGTreeV::ImageListBig());
    EXPECT_EQ(tree->indentation(), 36);
}

TEST_F(AGTreeViewPage, HiddenBoxIsMissingOrDimmedByInvisibleStyle) {
    tree->SetAutoAlignGroupBox(top);
    const struct {
        TInvisibleStyle Style;
        QStringList Lines;
    } cases[] = {
        {ivsInvisible, {"Top"}},
        {ivsGrayed, {"Top", "  A~", "    B"}},
        {ivsVisible, {"Top", "  A", "    B"}},
    };
    // Hiding the box refreshes the tree by itself.
    a->hide();
    // A new tree starts with ivsInvisible, so the first round changes no style and its result must
    // come from hide() itself. In the ivsGrayed row only A is dimmed: B counts by its own state,
    // not by that of the box around it.
    for (const auto& c : cases) {
        tree->SetInvisibleStyle(c.Style);
        EXPECT_EQ(Lines(*tree), c.Lines) << int(c.Style);
    }
    a->show();
    EXPECT_EQ(Lines(*tree), (QStringList{"Top", "  A", "    B"}));
    // The same style again does not export.
    const int before = resets;
    tree->SetInvisibleStyle(ivsVisible);
    EXPECT_EQ(resets, before);
}

TEST_F(AGTreeViewPage, ExportsNothingBeforeTheTreeIsFirstShown) {
    TAGTreeView hidden;
    EXPECT_TRUE(hidden.ExportLock());
    EXPECT_EQ(hidden.InvisibleStyle(), ivsInvisible);
    EXPECT_TRUE(hidden.TopAlignSection());
    // The box is remembered while the export is locked; the first show lifts the lock and fills
    // the tree.
    hidden.SetAutoAlignGroupBox(top);
    EXPECT_EQ(hidden.topLevelItemCount(), 0);
    hidden.show();
    EXPECT_FALSE(hidden.ExportLock());
    EXPECT_EQ(Lines(hidden), (QStringList{"Top", "  A", "    B"}));
}

TEST_F(AGTreeViewPage, UpdateTreesDuringAnUpdateExportsOnceAtTheOutermostEnd) {
    tree->SetAutoAlignGroupBox(top);
    // Attaching the tree has already exported once, so the count starts again here.
    resets = 0;
    top->BeginUpdate();
    top->BeginUpdate();
    // Inside an update a request is only noted. The requests of Top and of B nested in it end in a
    // single export when the counter goes from 2 over 1 to 0.
    top->UpdateTrees(true);
    b->UpdateTrees(true);
    EXPECT_TRUE(top->WantUpdateTrees());
    top->EndUpdate();
    EXPECT_EQ(resets, 0);
    top->EndUpdate();
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(top->WantUpdateTrees());
    EXPECT_EQ(top->UpdateCounter(), 0);
    // An update of a nested box alone refreshes from the top once too.
    resets = 0;
    // A has no tree of its own; its request has to reach Top, where the tree is registered, and
    // still wait for A's update to end.
    a->BeginUpdate();
    a->UpdateTrees(true);
    EXPECT_EQ(resets, 0);
    a->EndUpdate();
    EXPECT_EQ(resets, 1);
}

TEST_F(AGTreeViewPage, FollowsCaptionsBoxesGoingAndTheFocus) {
    tree->SetAutoAlignGroupBox(top);
    b->SetCaption(QStringLiteral("B neu"));
    EXPECT_EQ(Lines(*tree), (QStringList{"Top", "  A", "    B neu"}));
    // A new box gets its node when its parent box takes it in.
    auto* fresh = Box(a, QStringLiteral("Neu"), QRect(0, 200, 300, 50));
    // Called for its effect, not its result: the parent box takes in new children here.
    a->GetSortedControlCount();
    EXPECT_EQ(Lines(*tree), (QStringList{"Top", "  A", "    B neu", "    Neu"}));
    // A symbol becomes the node's picture, added to the shared lists.
    QImage symbol(16, 16, QImage::Format_ARGB32);
    symbol.fill(Qt::red);
    // The bottom-left colour is the transparent one.
    symbol.setPixel(0, 15, qRgb(255, 255, 255));
    fresh->SetIcon(symbol);
    const int32_t image = TYRKCustomTreeView::NodeImageIndex(tree->NodeOf(fresh));
    // Indexes 0 to 2 belong to the folder pictures, so an added symbol comes at 3 or later.
    EXPECT_GE(image, 3);
    EXPECT_EQ(AGTreeV::ImageListSmall().Image(image).pixel(8, 8), qRgb(255, 0, 0));
    delete fresh;
    edit->setFocus();
    // The form is not shown in this test, so the tree is told by hand to look at the focus. The
    // expected group is the innermost box around the edit, not A or Top.
    tree->FocusChanged();
    EXPECT_EQ(tree->GetActGroup(), b);
    // This also frees the edit, a child of B. Below, b serves only as an address to compare with.
    delete b;
    EXPECT_EQ(Lines(*tree), (QStringList{"Top", "  A"}));
    EXPECT_NE(tree->GetActGroup(), b);
    // A box that does not want to be in the tree leaves it.
    a->SetShowInTreeView(false);
    EXPECT_EQ(Lines(*tree), (QStringList{"Top"}));
    // The freed box is forgotten.
    delete top;
    EXPECT_EQ(tree->AutoAlignGroupBox(), nullptr);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
}

TEST_F(AGTreeViewPage, TreeLeavesItsBoxWhenFreedOrMoved) {
    tree->SetAutoAlignGroupBox(top);
    // A tree belongs to one box at a time: setting A takes it off Top's list, and A becomes the
    // root without indent.
    tree->SetAutoAlignGroupBox(a);
    EXPECT_TRUE(top->TreeViews().isEmpty());
    EXPECT_EQ(Lines(*tree), (QStringList{"A", "  B"}));
    tree.reset();
    EXPECT_TRUE(a->TreeViews().isEmpty());
    // A plain tree: hidden controls left out, controls shown when asked.
    TYRKTreeView plain;
    a->AddTreeView(&plain);
    // Adding the same tree twice leaves one entry.
    a->AddTreeView(&plain);
    EXPECT_EQ(a->TreeViews().size(), 1);
    EXPECT_EQ(Lines(plain), (QStringList{"A", "  B"}));
    // The true asks for controls too, which puts EditB below its box.
    a->ExportStructure(&plain, true, ivsVisible);
    EXPECT_EQ(Lines(plain), (QStringList{"A", "  B", "    EditB"}));
    QTreeWidgetItem* control = plain.topLevelItem(0)->child(0)->child(0);
    EXPECT_EQ(TYRKCustomTreeView::NodeImageIndex(control), TAGTreeView::cControlImage);
    EXPECT_EQ(TYRKCustomTreeView::NodeData(control), static_cast<QObject*>(edit));
    a->DelTreeView(&plain);
    EXPECT_TRUE(a->TreeViews().isEmpty());
    EXPECT_EQ(plain.topLevelItemCount(), 0);
}

TEST_F(AGTreeViewPage, ClickOnANodeScrollsToItsBoxAndBelowTheLastNodeNothing) {
    QScrollArea area;
    area.resize(300, 200);
    // Keeps the form larger than the 300 x 200 area, so that there is something to scroll.
    form.setMinimumSize(600, 900);
    area.setWidget(&form);
    area.show();
    tree->resize(200, 300);
    tree->SetAutoAlignGroupBox(top);
    QTreeWidgetItem* nodeB = tree->NodeOf(b);
    ASSERT_NE(nodeB, nullptr);
    // B is made current beforehand, so the clicks below do not change the current node and a
    // scroll can only come from the click.
    tree->setCurrentItem(nodeB);
    QScrollBar* bar = area.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    const QRect last = tree->visualItemRect(nodeB);
    Click(tree->viewport(), QPoint(last.left() + 5, last.bottom() + 40));
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(tree->currentItem(), nodeB);
    // Right of the text, on the row: nothing either.
    Click(tree->viewport(), QPoint(last.right() - 2, last.center().y()));
    EXPECT_EQ(bar->value(), 0);
    // On the text.
    Click(tree->viewport(), QPoint(last.left() + 25, last.center().y()));
    EXPECT_EQ(bar->value(), b->mapTo(&form, QPoint(0, 0)).y());
    // A double click also puts the focus into the box.
    bar->setValue(0);
    Click(tree->viewport(), QPoint(last.left() + 25, last.center().y()), true);
    EXPECT_EQ(bar->value(), b->mapTo(&form, QPoint(0, 0)).y());
    EXPECT_EQ(form.focusWidget(), edit);
    // The area owns its widget and would delete the form, a member of the fixture, at the end of
    // the scope.
    area.takeWidget();
}

TEST_F(AGTreeViewPage, EnterOnANodeScrollsToItsBoxAndFocusesIt) {
    QScrollArea area;
    area.resize(300, 200);
    form.setMinimumSize(600, 900);
    area.setWidget(&form);
    area.show();
    tree->SetAutoAlignGroupBox(top);
    tree->setCurrentItem(tree->NodeOf(b));
    // Keys go to the tree itself, mouse events to its viewport.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tree.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // 30 for A within Top plus 30 for B within A.
    EXPECT_EQ(area.verticalScrollBar()->value(), 60);
    EXPECT_EQ(form.focusWidget(), edit);
    area.takeWidget();
}

TEST_F(AGTreeViewPage, ControlNodesTakeNoPastedChildren) {
    TYRKTreeView plain;
    top->ExportStructure(&plain, true, ivsVisible);
    TAGTreeView ag;
    ag.show();
    ag.SetAutoAlignGroupBox(top);
    ag.setCurrentItem(ag.NodeOf(a));
    EXPECT_TRUE(ag.NewChild());
    auto* controlNode = new QTreeWidgetItem(ag.NodeOf(a));
    // The picture index marks this handmade node as a control; it has been given no data.
    ag.SetNodeImageIndex(controlNode, TAGTreeView::cControlImage, TAGTreeView::cControlImage);
    ag.setCurrentItem(controlNode);
    EXPECT_FALSE(ag.NewChild());
    // The handler has the last word and can allow what the node's kind forbids.
    ag.OnPasteItem = [](QObject*, bool& NewChild) { NewChild = true; };
    EXPECT_TRUE(ag.NewChild());
}

TEST_F(AGTreeViewPage, ImportRenamesMakesBoxesAndMovesControls) {
    TYRKTreeView plain;
    top->ExportStructure(&plain, true, ivsVisible);
    // Top / A / B / EditB: rename A, put a new box before B and move the edit into it.
    QTreeWidgetItem* nodeA = plain.topLevelItem(0)->child(0);
    nodeA->setText(0, QStringLiteral("A neu"));
    QTreeWidgetItem* nodeB = nodeA->child(0);
    // takeChild detaches the node without deleting it; the test holds it until addChild below
    // passes it on.
    QTreeWidgetItem* nodeEdit = nodeB->takeChild(0);
    auto* fresh = new QTreeWidgetItem(QStringList(QStringLiteral("Neu")));
    // Picture 0 is the one boxes carry. The node has no data yet; the import makes the box and
    // stores it there.
    plain.SetNodeImageIndex(fresh, 0, 0);
    nodeA->insertChild(0, fresh);
    fresh->addChild(nodeEdit);
    top->ImportStructure(&plain);
    EXPECT_FALSE(top->Importing());
    EXPECT_EQ(a->Caption(), QStringLiteral("A neu"));
    auto* made = qobject_cast<TAutoAlignGroupBox*>(
        static_cast<QObject*>(TYRKCustomTreeView::NodeData(fresh)));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->parentWidget(), a);
    EXPECT_EQ(made->Caption(), QStringLiteral("Neu"));
    EXPECT_EQ(made->HeadLineFontColor(), TColor(0x800000));
    EXPECT_EQ(edit->parentWidget(), made);
    EXPECT_EQ(made->IndexOf(edit), 0);
    // The order of the boxes follows that of the nodes: the new one was inserted at 0, which moves
    // B to 1.
    EXPECT_EQ(a->IndexOf(made), 0);
    EXPECT_EQ(a->IndexOf(b), 1);
    EXPECT_EQ(b->IndexOf(edit), -1);
    // Qt hides a widget when its parent changes, so the import has to show it again.
    EXPECT_FALSE(edit->isHidden());
}

TEST(AGTreeViewImages, FolderStripsHoldThreePicturesWithTransparentMask) {
    const struct {
        const TYRKImageList& List;
        int Size;
    } lists[] = {{AGTreeV::ImageListSmall(), 16}, {AGTreeV::ImageListBig(), 32}};
    for (const auto& l : lists) {
        // Symbols of boxes are added behind the three.
        ASSERT_GE(l.List.Count(), 3) << l.Size;
        EXPECT_EQ(l.List.Width(), l.Size);
        EXPECT_EQ(l.List.Height(), l.Size);
        for (int i = 0; i < 3; ++i) {
            const QImage image = l.List.Image(i);
            // Purple became transparent; the picture itself is opaque.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            // A point in the lower half of the picture: (8, 12) for size 16, (16, 24) for size 32.
            EXPECT_EQ(qAlpha(image.pixel(l.Size / 2, l.Size * 3 / 4)), 255) << i;
        }
    }
}

} // namespace AGTreeVTest
