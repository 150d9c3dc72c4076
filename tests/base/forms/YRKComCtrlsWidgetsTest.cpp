/*
 * Tests the tree view, rich edit, status bar and tool bar controls without showing a window:
 * events are sent or handlers called directly, and painting is checked through grabbed images.
 * Most tree tests take a small tree of two branches through cutting, copying and pasting; the tree
 * holds the node from Cut or Copy, and lets go of it when it is deleted. The rich edit tests check
 * that paragraphs are made uniform once alignment may not change. The last groups check panel
 * layout, button state and where a press on a drop-down button goes.
 */
#include "base/forms/YRKComCtrlsWidgets.h"

#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/BasicClasses.h"
#include "base/declarations/SubProcs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragMoveEvent>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionToolButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKComCtrlsWidgetsTest {

namespace {

QAction* MenuItem(const TYRKCustomTreeView& Tree, const char* Name) {
    return Tree.CutPastePopup()->findChild<QAction*>(QString::fromLatin1(Name));
}

QStringList Texts(const QTreeWidgetItem* Parent) {
    QStringList result;
    for (int i = 0; i < Parent->childCount(); ++i)
        result << Parent->child(i)->text(0);
    return result;
}

QStringList TopTexts(const QTreeWidget& Tree) {
    QStringList result;
    for (int i = 0; i < Tree.topLevelItemCount(); ++i)
        result << Tree.topLevelItem(i)->text(0);
    return result;
}

// A(A1, A2), B(B1)
struct TSampleTree {
    // The tree is declared before the nodes because their initialisers need it. It owns them
    // through their parents, so the pointers here must not be used after a node or one of its
    // ancestors is deleted.
    TYRKTreeView Tree;
    QTreeWidgetItem* A = new QTreeWidgetItem(&Tree, {QStringLiteral("A")});
    QTreeWidgetItem* A1 = new QTreeWidgetItem(A, {QStringLiteral("A1")});
    QTreeWidgetItem* A2 = new QTreeWidgetItem(A, {QStringLiteral("A2")});
    QTreeWidgetItem* B = new QTreeWidgetItem(&Tree, {QStringLiteral("B")});
    QTreeWidgetItem* B1 = new QTreeWidgetItem(B, {QStringLiteral("B1")});
};

// Keeps the senders' addresses for comparison only, as the sender is being destroyed when it
// reports.
class TFreeRecorder : public QObject {
public:
    void Freed(QObject* Sender) { Senders << Sender; }
    QList<QObject*> Senders;
};

// Draws a white border two pixels wide around the colour, so Filled(16, Qt::red) holds a red
// square of 12 by 12 pixels.
QImage Filled(int Size, QColor Color) {
    QImage image(Size, Size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(2, 2, Size - 4, Size - 4, Color);
    return image;
}

} // namespace

TEST(YRKTreeView, PopupMenuAppearsOnlyAfterCutAndPasteIsSet) {
    TYRKTreeView tree;
    EXPECT_EQ(tree.PopupMenu(), nullptr);
    ASSERT_NE(tree.CutPastePopup(), nullptr);

    const struct {
        const char* Name;
        const char* Caption;
        QKeySequence Key;
    } items[] = {
        {"MenuItemPMCopy", "&Kopieren", QKeySequence(Qt::CTRL | Qt::Key_C)},
        {"MenuItemPMCut", "&Ausschneiden", QKeySequence(Qt::CTRL | Qt::Key_X)},
        {"MenuItemPMPaste", "&Einfuegen", QKeySequence(Qt::CTRL | Qt::Key_V)},
    };
    const QList<QAction*> actions = tree.CutPastePopup()->actions();
    ASSERT_EQ(actions.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(items[i].Name));
        EXPECT_EQ(actions[i]->text(), QString::fromLatin1(items[i].Caption));
        EXPECT_EQ(actions[i]->shortcut(), items[i].Key);
        EXPECT_FALSE(actions[i]->isEnabled()) << items[i].Name;
    }
    EXPECT_FALSE(tree.actions().contains(actions[0]));

    // Switching on attaches the menu and the shortcuts but grants no rights: the items stay
    // disabled because the copy options still allow nothing.
    tree.SetCutAndPaste(true);
    EXPECT_EQ(tree.PopupMenu(), tree.CutPastePopup());
    EXPECT_TRUE(tree.actions().contains(actions[0])) << "the shortcuts work in the tree";
    for (QAction* action : actions)
        EXPECT_FALSE(action->isEnabled());
}

TEST(YRKTreeView, MenuItemsFollowTheCopyOptionsAndTheHeldNode) {
    TSampleTree t;
    t.Tree.SetCutAndPaste(true);
    t.Tree.CopyOptions()->SetCanCopy(true);
    EXPECT_TRUE(MenuItem(t.Tree, "MenuItemPMCopy")->isEnabled());
    EXPECT_FALSE(MenuItem(t.Tree, "MenuItemPMCut")->isEnabled());
    t.Tree.CopyOptions()->SetCanPaste(true);
    // Paste needs both the option and a held node; the Copy item below supplies the second.
    EXPECT_FALSE(MenuItem(t.Tree, "MenuItemPMPaste")->isEnabled()) << "nothing held yet";
    t.Tree.setCurrentItem(t.A1);
    MenuItem(t.Tree, "MenuItemPMCopy")->trigger();
    EXPECT_EQ(t.Tree.ClipNode(), t.A1);
    emit t.Tree.CutPastePopup()->aboutToShow();
    EXPECT_TRUE(MenuItem(t.Tree, "MenuItemPMPaste")->isEnabled());
}

TEST(YRKTreeView, CutNodePastedOnAnotherBecomesItsLeadingChild) {
    TSampleTree t;
    t.Tree.setCurrentItem(t.B);
    // Cut marks the node and holds it; the node moves when Paste is called.
    t.Tree.Cut();
    EXPECT_TRUE(TYRKCustomTreeView::NodeCut(t.B));
    t.Tree.setCurrentItem(t.A);
    t.Tree.Paste();
    EXPECT_EQ(TopTexts(t.Tree), QStringList({QStringLiteral("A")}));
    EXPECT_EQ(Texts(t.A),
              QStringList({QStringLiteral("B"), QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(Texts(t.B), QStringList({QStringLiteral("B1")}))
        << "the node moves with its children";
    EXPECT_FALSE(TYRKCustomTreeView::NodeCut(t.B));
    // The node stays held after the move but has lost its cut mark.
    EXPECT_EQ(t.Tree.ClipNode(), t.B);
}

TEST(YRKTreeView, PasteHandlerMayPasteBeforeTheSelectedNode) {
    TSampleTree t;
    bool asked = false;
    // The handler is asked before the insertion. It gets NewChild as true and may change it: true
    // makes the held node the first child of the selected one, false puts it in front of that node
    // as a sibling. Here B1 goes to index 1 of A, ahead of A2.
    t.Tree.OnPasteItem = [&](QObject* Sender, bool& NewChild) {
        EXPECT_EQ(Sender, &t.Tree);
        EXPECT_TRUE(NewChild);
        asked = true;
        NewChild = false;
    };
    t.Tree.setCurrentItem(t.B1);
    t.Tree.Cut();
    t.Tree.setCurrentItem(t.A2);
    t.Tree.Paste();
    EXPECT_TRUE(asked);
    EXPECT_EQ(Texts(t.A),
              QStringList({QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("A2")}));
    EXPECT_EQ(t.B->childCount(), 0);

    t.Tree.setCurrentItem(t.B);
    t.Tree.Cut();
    t.Tree.setCurrentItem(t.A);
    t.Tree.Paste();
    EXPECT_EQ(TopTexts(t.Tree), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
}

TEST(YRKTreeView, CopiedNodePastedTwiceGivesTwoCopies) {
    TSampleTree t;
    int payload = 7;
    // The payload is an address that the node merely carries; the copies get the same address, not
    // a copy of the number.
    TYRKCustomTreeView::SetNodeData(t.A1, &payload);
    new QTreeWidgetItem(t.A1, {QStringLiteral("A1a")});
    t.Tree.setCurrentItem(t.A1);
    t.Tree.Copy();
    EXPECT_FALSE(TYRKCustomTreeView::NodeCut(t.A1));
    t.Tree.setCurrentItem(t.B);
    t.Tree.Paste();
    t.Tree.Paste();
    // Each paste goes to the front, so the copies push B1 to the end. The original stays under A
    // and remains held.
    EXPECT_EQ(Texts(t.B),
              QStringList({QStringLiteral("A1"), QStringLiteral("A1"), QStringLiteral("B1")}));
    EXPECT_NE(t.B->child(0), t.A1);
    EXPECT_EQ(Texts(t.B->child(1)), QStringList({QStringLiteral("A1a")}));
    EXPECT_EQ(TYRKCustomTreeView::NodeData(t.B->child(0)), &payload);
    EXPECT_EQ(Texts(t.A), QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(t.Tree.ClipNode(), t.A1);
}

TEST(YRKTreeView, NothingIsPastedIntoTheCutNodesOwnBranchOrWithoutATarget) {
    TSampleTree t;
    t.Tree.setCurrentItem(t.A);
    // A can't move below its own descendant A2, nor onto itself, as the branch would be cut off
    // from the tree. Both attempts leave everything as it was.
    t.Tree.Cut();
    t.Tree.setCurrentItem(t.A2);
    t.Tree.Paste();
    EXPECT_EQ(Texts(t.A), QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
    t.Tree.setCurrentItem(t.A);
    t.Tree.Paste();
    EXPECT_EQ(TopTexts(t.Tree), QStringList({QStringLiteral("A"), QStringLiteral("B")}));

    t.Tree.setCurrentItem(nullptr);
    t.Tree.Paste();
    EXPECT_EQ(TopTexts(t.Tree), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(YRKTreeView, DeletingTheHeldNodeReleasesIt) {
    TSampleTree t;
    t.Tree.CopyOptions()->SetCanPaste(true);
    t.Tree.setCurrentItem(t.A1);
    t.Tree.Copy();
    // Deleting A also destroys its child A1, the held node, so the tree must notice the end of a
    // node that was not deleted directly. From here on A, A1 and A2 dangle, and the test uses only
    // B and B1.
    delete t.A;
    EXPECT_EQ(t.Tree.ClipNode(), nullptr);
    t.Tree.setCurrentItem(t.B);
    t.Tree.Paste();
    EXPECT_EQ(Texts(t.B), QStringList({QStringLiteral("B1")}));
    EXPECT_FALSE(MenuItem(t.Tree, "MenuItemPMPaste")->isEnabled());

    t.Tree.setCurrentItem(t.B1);
    t.Tree.Copy();
    t.Tree.clear();
    EXPECT_EQ(t.Tree.ClipNode(), nullptr);
}

TEST(YRKTreeView, NodeByDataFindsTheEarliestNodeInTreeOrder) {
    TYRKTreeView empty;
    int a = 1;
    int b = 2;
    EXPECT_EQ(empty.NodeByData(&a), nullptr);

    TSampleTree t;
    TYRKCustomTreeView::SetNodeData(t.B, &a);
    TYRKCustomTreeView::SetNodeData(t.A2, &a);
    TYRKCustomTreeView::SetNodeData(t.B1, &b);
    // The tree order is A, A1, A2, B, B1: A2 is found ahead of B, although B got the data first
    // and stands on a higher level.
    EXPECT_EQ(t.Tree.NodeByData(&a), t.A2);
    EXPECT_EQ(t.Tree.NodeByData(&b), t.B1);
    int c = 3;
    EXPECT_EQ(t.Tree.NodeByData(&c), nullptr);
    EXPECT_EQ(t.Tree.NodeByData(nullptr), t.A) << "nodes without data hold the null pointer";

    t.Tree.SetNodeCaption(t.B, QStringLiteral("Neu"));
    EXPECT_EQ(t.B->text(0), QStringLiteral("Neu"));
    t.Tree.SetNodeCaption(nullptr, QStringLiteral("x"));
}

TEST(YRKTreeView, NodeIconsAreAddedOnceToTheImageLists) {
    TSampleTree t;
    TImageList images(16, 16);
    // Index 0 is taken by a grey image, so the first new icon gets index 1 and can't be mistaken
    // for a default of 0.
    images.AddMasked(Filled(16, Qt::gray), 0xFFFFFFFF);
    t.Tree.SetImages(&images);

    // The 20 pixel red image enters the 16 pixel list as entry 1. The same image for B finds that
    // entry, so the count stays at 2, and blue then becomes entry 2.
    t.Tree.SetNodeIcon(t.A, Filled(20, Qt::red));
    EXPECT_EQ(images.Count(), 2);
    EXPECT_EQ(TYRKCustomTreeView::NodeImageIndex(t.A), 1);
    EXPECT_EQ(TYRKCustomTreeView::NodeSelectedIndex(t.A), 1);
    EXPECT_FALSE(t.A->icon(0).isNull());
    t.Tree.SetNodeIcon(t.B, Filled(20, Qt::red));
    EXPECT_EQ(images.Count(), 2);
    EXPECT_EQ(TYRKCustomTreeView::NodeImageIndex(t.B), 1);
    t.Tree.SetNodeIcon(t.B1, Filled(16, Qt::blue));
    EXPECT_EQ(TYRKCustomTreeView::NodeImageIndex(t.B1), 2);
    EXPECT_EQ(t.Tree.IndexOfBitmap(Filled(16, Qt::blue)), 2);
    EXPECT_EQ(t.Tree.IndexOfBitmap(Filled(16, Qt::green)), -1);
    t.Tree.SetNodeIcon(t.A1, QImage());
    EXPECT_EQ(TYRKCustomTreeView::NodeImageIndex(t.A1), 0);

    // With a big list both lists grow in step and the small index is shown.
    TImageList big(32, 32);
    TImageList small(16, 16);
    // Both lists start with one grey entry, since an index has to mean the same icon in each. Red
    // then becomes 1 and blue 2 in both; the repeated red for A adds nothing, so the counts end at
    // 3.
    small.AddMasked(Filled(16, Qt::gray), 0xFFFFFFFF);
    big.AddMasked(Filled(32, Qt::gray), 0xFFFFFFFF);
    t.Tree.SetImageListBig(&big);
    t.Tree.SetImageListSmall(&small);
    t.Tree.SetImages(&small);
    t.Tree.SetNodeIcon(t.A2, Filled(40, Qt::red));
    t.Tree.SetNodeIcon(t.A, Filled(40, Qt::red));
    t.Tree.SetNodeIcon(t.B, Filled(40, Qt::blue));
    EXPECT_EQ(big.Count(), 3);
    EXPECT_EQ(small.Count(), 3);
    EXPECT_EQ(TYRKCustomTreeView::NodeImageIndex(t.A), 1);
    EXPECT_EQ(TYRKCustomTreeView::NodeImageIndex(t.B), 2);
    EXPECT_EQ(big.Image(2).size(), QSize(32, 32));
}

TEST(YRKTreeView, RightButtonSelectsOnlyWhenAsked) {
    TSampleTree t;
    t.Tree.resize(200, 200);
    t.Tree.setCurrentItem(t.A);
    const QPoint onB = t.Tree.visualItemRect(t.B).center();
    // The events go to the viewport, since an item view takes its mouse input there and not on the
    // outer frame. Press and release are both sent to complete the click.
    const auto rightPress = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, onB, t.Tree.viewport()->mapToGlobal(onB),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(t.Tree.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, onB, t.Tree.viewport()->mapToGlobal(onB),
                            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(t.Tree.viewport(), &release);
    };
    rightPress();
    EXPECT_EQ(t.Tree.currentItem(), t.A);
    t.Tree.SetRightChangeSelected(true);
    rightPress();
    EXPECT_EQ(t.Tree.currentItem(), t.B);
}

TEST(YRKTreeView, DraggingOverACollapsedNodeExpandsItWithAutoExpand) {
    // Drag events reach a widget only during a real drag: the handler is called directly.
    struct TDragTree : TYRKTreeView {
        using TYRKCustomTreeView::dragMoveEvent;
    } tree;
    auto* a = new QTreeWidgetItem(&tree, {QStringLiteral("A")});
    auto* a1 = new QTreeWidgetItem(a, {QStringLiteral("A1")});
    new QTreeWidgetItem(a1, {QStringLiteral("A1a")});
    tree.resize(200, 200);
    const QPoint onA = tree.visualItemRect(a).center();
    QMimeData data;
    data.setText(QStringLiteral("x"));
    const auto drag = [&](QPoint At) {
        QDragMoveEvent move(At, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        tree.dragMoveEvent(&move);
    };
    drag(onA);
    EXPECT_FALSE(a->isExpanded());
    tree.SetAutoExpand(true);
    // The same movement now opens the node under the pointer; its child A1 keeps its state, so a
    // deep tree opens step by step.
    drag(onA);
    EXPECT_TRUE(a->isExpanded());
    EXPECT_FALSE(a1->isExpanded()) << "one level";
}

TEST(YRKTreeView, DraggingAtTheEdgesScrollsByOneNodeWithAutoScroll) {
    struct TDragTree : TYRKTreeView {
        using TYRKCustomTreeView::dragMoveEvent;
    } tree;
    for (int i = 0; i < 40; ++i)
        new QTreeWidgetItem(&tree, {QStringLiteral("Knoten %1").arg(i)});
    tree.resize(200, 120);
    // The scroll bar has no range until the rows are laid out, and without one the value 5 could
    // not be set. Forty rows don't fit into 120 pixels, so there is room to scroll.
    tree.doItemsLayout();
    tree.verticalScrollBar()->setValue(5);
    QMimeData data;
    const auto drag = [&](int Y) {
        QDragMoveEvent move(QPoint(20, Y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        tree.dragMoveEvent(&move);
    };
    drag(1);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 5);
    tree.SetAutoScroll(true);
    // A point one pixel below the top edge moves the view from 5 to 4; one at the bottom edge
    // brings it back to 5, and one in the middle leaves it.
    drag(1);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 4);
    drag(tree.viewport()->height() - 1);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 5);
    drag(tree.viewport()->height() / 2);
    EXPECT_EQ(tree.verticalScrollBar()->value(), 5);
}

TEST(YRKTreeView, DestructionFiresOnFreeWithTheTree) {
    TFreeRecorder recorder;
    auto* tree = new TYRKTreeView;
    tree->OnFree()->Add(&recorder, &TFreeRecorder::Freed);
    // The address is taken as a QObject before the tree is deleted; afterwards it is compared but
    // not followed.
    QObject* const expected = tree;
    delete tree;
    EXPECT_EQ(recorder.Senders, QList<QObject*>({expected}));
}

TEST(YRKRichEdit, PasteKeepsTheParagraphsUniformWhenAlignmentMayNotChange) {
    const QString html = QStringLiteral("<p align=\"center\">Mitte</p>"
                                        "<p style=\"margin-left:40px; text-indent:20px\">Einzug</p>"
                                        "<ul><li>Punkt</li></ul>");
    auto* mime = new QMimeData;
    mime->setHtml(html);
    // The clipboard takes ownership of the data, which is why it is created with new and not
    // deleted here.
    QApplication::clipboard()->setMimeData(mime);

    TYRKRichEdit edit;
    // The rule is set before pasting, as the three paragraphs bring a centred, an indented and a
    // list format that must not survive the paste.
    edit.SetCanChangeAlignment(false);
    edit.paste();
    int blocks = 0;
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next()) {
        ++blocks;
        const QTextBlockFormat format = block.blockFormat();
        EXPECT_TRUE(format.alignment() & Qt::AlignLeft) << block.text().toStdString();
        EXPECT_FALSE(format.alignment() & Qt::AlignHCenter) << block.text().toStdString();
        EXPECT_EQ(format.indent(), 0);
        EXPECT_EQ(format.textIndent(), 0.0);
        EXPECT_EQ(format.leftMargin(), 0.0);
        EXPECT_EQ(block.textList(), nullptr) << block.text().toStdString();
    }
    // Makes sure that the loop saw the three pasted paragraphs and did not pass on an empty
    // document.
    EXPECT_GE(blocks, 3);
    EXPECT_TRUE(edit.toPlainText().contains(QStringLiteral("Mitte")));
}

TEST(YRKRichEdit, AlignmentMayChangeByDefaultAndIsEvenedWhenSwitchedOff) {
    TYRKRichEdit edit;
    EXPECT_TRUE(edit.CanChangeAlignment());
    edit.setHtml(QStringLiteral("<p align=\"center\">Mitte</p><p>Links</p>"));
    EXPECT_TRUE(edit.document()->begin().blockFormat().alignment() & Qt::AlignHCenter);

    QTextCursor selection = edit.textCursor();
    // Selects from position 1 to 3, inside Mitte, so the alignment applies to the first paragraph
    // alone.
    selection.setPosition(1);
    selection.setPosition(3, QTextCursor::KeepAnchor);
    edit.setTextCursor(selection);
    edit.SetAlignment(taRightJustify);
    // Switching off changes existing text too: Links, not aligned to the right until now, takes
    // over the alignment of the selected paragraph, and the selection survives.
    edit.SetCanChangeAlignment(false);
    for (QTextBlock block = edit.document()->begin(); block.isValid(); block = block.next())
        EXPECT_TRUE(block.blockFormat().alignment() & Qt::AlignRight);
    EXPECT_EQ(edit.textCursor().anchor(), 1);
    EXPECT_EQ(edit.textCursor().position(), 3);
}

TEST(YRKStatusBar, PanelTextsShowGreekTags) {
    const auto shot = [](bool WantGreek, const QString& Text) {
        TYRKStatusBar bar;
        EXPECT_TRUE(bar.WantGreek());
        bar.SetWantGreek(WantGreek);
        bar.resize(200, 24);
        bar.AddPanel()->SetText(Text);
        return bar.grab().toImage();
    };
    const QImage tagged = shot(true, QStringLiteral("<alpha>"));
    // The tag must be drawn just like the Greek letter itself; with the option off the picture
    // differs.
    EXPECT_EQ(tagged, shot(true, QStringLiteral("\u03B1")));
    EXPECT_NE(tagged, shot(false, QStringLiteral("<alpha>")));
}

TEST(YRKStatusBar, PanelsFollowEachOtherAndTheLastReachesTheEnd) {
    TYRKStatusBar bar;
    bar.resize(300, 24);
    bar.AddPanel()->SetWidth(50);
    bar.AddPanel()->SetWidth(80);
    EXPECT_EQ(bar.PanelCount(), 2);
    EXPECT_EQ(bar.PanelRect(0).left(), 0);
    EXPECT_EQ(bar.PanelRect(0).width(), 50);
    EXPECT_EQ(bar.PanelRect(1).left(), 50 + TYRKStatusBar::PanelGap());
    // The last panel ignores its width of 80 and runs to the end of the 300 pixels; QRect::right
    // is the last pixel inside, hence 299.
    EXPECT_EQ(bar.PanelRect(1).right(), 299);
    EXPECT_TRUE(bar.PanelRect(2).isNull());
    int drawn = 0;
    // drawn counts the calls and serves as the expected index, so this also checks that panels are
    // drawn from left to right.
    bar.OnDrawPanel = [&](TYRKStatusBar* Bar, TYRKStatusPanel* Panel, QPainter&,
                          const QRect& Rect) {
        EXPECT_EQ(Bar, &bar);
        EXPECT_EQ(Rect, bar.PanelRect(drawn));
        EXPECT_EQ(Panel, bar.Panels(drawn));
        ++drawn;
    };
    bar.grab();
    EXPECT_EQ(drawn, 2);
    bar.ClearPanels();
    EXPECT_EQ(bar.PanelCount(), 0);
}

TEST(YRKToolBar, ButtonsCarryImageIndexHintTagAndClickHandler) {
    TImageList images(16, 16);
    // In a list of 16 pixel images the 48 pixel strip makes three, so index 2 is the last valid
    // one.
    QImage strip(48, 16, QImage::Format_ARGB32);
    strip.fill(Qt::red);
    images.AddMasked(strip, 0xFF00FF00);

    TYRKToolBar bar;
    bar.SetImages(&images);
    QObject* clicked = nullptr;
    TYRKToolButton* save =
        bar.AddButton(QStringLiteral("Speichern"), 2, QStringLiteral("Speichert"), 17,
                      [&](QObject* Sender) { clicked = Sender; });
    // The index -1 stands for no image. A separator counts as a button and takes index 1, which
    // moves the check button to 2.
    bar.AddButton(QString(), -1, QString(), 0, nullptr, tbsSeparator);
    TYRKToolButton* check =
        bar.AddButton(QStringLiteral("Raster"), 0, QString(), 3, nullptr, tbsCheck);
    ASSERT_EQ(bar.ButtonCount(), 3);
    EXPECT_EQ(bar.GetButton(0), save);
    EXPECT_EQ(bar.GetButton(2), check);
    EXPECT_EQ(bar.GetButton(3), nullptr);
    EXPECT_EQ(save->ImageIndex(), 2);
    EXPECT_EQ(save->Hint(), QStringLiteral("Speichert"));
    EXPECT_EQ(save->Tag(), 17);
    EXPECT_EQ(save->Caption(), QStringLiteral("Speichern"));
    EXPECT_EQ(save->ToolBar(), &bar);
    EXPECT_FALSE(save->icon().isNull());
    EXPECT_TRUE(check->isCheckable());
    EXPECT_FALSE(bar.GetButton(1)->isEnabled());
    save->click();
    EXPECT_EQ(clicked, save);

    // The list belongs to the test, so the bar must let go of it and the buttons lose their icons.
    bar.SetImages(nullptr);
    EXPECT_TRUE(save->icon().isNull());
}

TEST(YRKToolBar, ShowCaptionsSizesTheButtonsToTheirCaptions) {
    TYRKToolBar bar;
    EXPECT_FALSE(bar.ShowCaptions());
    TYRKToolButton* button =
        bar.AddButton(QStringLiteral("Ein langer Text"), -1, QString(), 0, nullptr);
    TYRKToolButton* separator = bar.AddButton(QString(), -1, QString(), 0, nullptr, tbsDivider);
    EXPECT_FALSE(button->AutoSize());
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_GE(button->sizeHint().width(), bar.ButtonWidth());
    bar.SetAutoSize(true);
    // The button's own AutoSize follows the captions: off before, on here and off again at the
    // end. The divider has no caption and stays out of it.
    bar.SetShowCaptions(true);
    EXPECT_TRUE(button->AutoSize());
    EXPECT_FALSE(separator->AutoSize());
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // The width of the first word is a lower bound that does not depend on the font in use.
    EXPECT_GT(button->sizeHint().width(),
              button->fontMetrics().horizontalAdvance(QStringLiteral("Ein")));
    bar.SetShowCaptions(false);
    EXPECT_FALSE(button->AutoSize());
}

TEST(YRKToolBar, ArrowOfADropDownButtonFiresOnArrowClickFirst) {
    TYRKToolBar bar;
    int arrows = 0;
    int clicks = 0;
    TYRKToolButton* button = bar.AddButton(
        QStringLiteral("Mehr"), -1, QString(), 0, [&](QObject*) { ++clicks; }, tbsDropDown);
    button->OnArrowClick = [&](QObject* Sender) {
        EXPECT_EQ(Sender, button);
        ++arrows;
    };
    // No shown window lays the button out, so it gets its size here; the arrow's rectangle is
    // worked out from it.
    button->resize(button->sizeHint());
    // The place of the arrow depends on the style, so the style is asked for it. MenuButtonPopup
    // is what makes it reserve a separate arrow part.
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
    option.features = QStyleOptionToolButton::MenuButtonPopup;
    option.rect = button->rect();
    const QRect arrow = button->style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                        QStyle::SC_ToolButtonMenu, button);
    ASSERT_TRUE(arrow.isValid());
    const auto press = [&](QPoint At) {
        QMouseEvent down(QEvent::MouseButtonPress, At, button->mapToGlobal(At), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, At, button->mapToGlobal(At), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &up);
    };
    press(arrow.center());
    EXPECT_EQ(arrows, 1);
    // Two pixels from the left edge lies the main part, so this press counts as a click and not as
    // an arrow. The final count of 1 also shows that the press on the arrow raised no click.
    press(QPoint(2, button->height() / 2));
    EXPECT_EQ(arrows, 1);
    EXPECT_EQ(clicks, 1);
}

} // namespace YRKComCtrlsWidgetsTest
