/*
 * Implements rich edits that can hold their paragraphs to one alignment, a tree with a cut, copy
 * and paste clipboard, a status bar with drawn panels, and a tool bar whose buttons take their
 * icons from an image list. The tree keeps a pointer, image indices and the cut mark in item data
 * roles. Its clipboard is a pointer to a node still in the tree, which Paste reads and the model's
 * removal signals clear. Changes of the clipboard or the copy options end in UpdateMenuItems. Tool
 * buttons hold only an image index and look up their bar for images and minimum size.
 */
#include "base/forms/YRKComCtrlsWidgets.h"

#include "base/controls/YRKStdCtrls.h"
#include "base/declarations/SubProcs.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/Translate.h"
#include "base/rtl/Types.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyleOptionToolButton>
#include <QStyledItemDelegate>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

using namespace GraphicProc;

namespace {

// Roles of the values a tree node keeps besides its text.
constexpr int cDataRole = Qt::UserRole + 0x100;
constexpr int cImageIndexRole = cDataRole + 1;
constexpr int cSelectedIndexRole = cDataRole + 2;
// Holds true on a cut node and an invalid value otherwise; TTreeDelegate reads it when painting,
// Paste when it chooses between moving and copying.
constexpr int cCutRole = cDataRole + 3;

// Gives the horizontal part only; the status bar adds Qt::AlignVCenter itself. Values other than
// right and centre count as left.
Qt::Alignment QtAlignment(TAlignment Alignment) {
    switch (Alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Walks up from Node to the top level. Node counts as part of its own branch, and a null Node lies
// in none.
bool InBranch(const QTreeWidgetItem* Node, const QTreeWidgetItem* Root) {
    for (const QTreeWidgetItem* n = Node; n; n = n->parent())
        if (n == Root) return true;
    return false;
}

// Index of Node among its siblings.
int IndexInParent(QTreeWidget& Tree, QTreeWidgetItem* Node) {
    return Node->parent() ? Node->parent()->indexOfChild(Node) : Tree.indexOfTopLevelItem(Node);
}

// A null Parent stands for the top level of the tree, as QTreeWidgetItem::parent() reports it for
// top-level nodes.
void InsertAt(QTreeWidget& Tree, QTreeWidgetItem* Parent, int Index, QTreeWidgetItem* Node) {
    if (Parent)
        Parent->insertChild(Index, Node);
    else
        Tree.insertTopLevelItem(Index, Node);
}

// Pixels of the transparent colour (that of the bottom-left pixel) cleared,
// as an image list keeps them.
QImage Masked(const QImage& Bitmap) {
    // With 32 bits per pixel the scan lines below can be read as QRgb values. A null image has no
    // bottom-left pixel, so it is returned before the key is read.
    QImage image = Bitmap.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return image;
    // RGB_MASK drops the alpha byte, so pixels match by colour alone: a bottom-left pixel of
    // 0xFFFF00FF gives the key 0x00FF00FF, and a pixel 0x80FF00FF matches it too. Matching pixels
    // become 0, fully transparent.
    const QRgb key = image.pixel(0, image.height() - 1) & RGB_MASK;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & RGB_MASK) == key) line[x] = 0;
    }
    return image;
}

// Compares pixel by pixel, alpha included, and returns the first match or -1. The bitmap must
// already have passed through Masked, which also puts it into the ARGB32 format the list images
// are converted to here; images of unequal format would not compare reliably.
int32_t IndexIn(const TImageList& List, const QImage& MaskedBitmap) {
    for (int32_t i = 0; i < List.Count(); ++i) {
        const QImage image = List.Image(i).convertToFormat(QImage::Format_ARGB32);
        if (image.size() == MaskedBitmap.size() && image == MaskedBitmap) return i;
    }
    return -1;
}

// Shows a cut node dimmed.
class TTreeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
        QStyledItemDelegate::initStyleOption(Option, Index);
        // Only the option for this one painting is changed, so the node's own colours need no
        // restoring when the mark goes. HighlightedText is dimmed as well, because a cut node is
        // normally the selected one.
        if (Index.data(cCutRole).toBool()) {
            const QColor dim = Option->palette.color(QPalette::Disabled, QPalette::Text);
            Option->palette.setColor(QPalette::Text, dim);
            Option->palette.setColor(QPalette::HighlightedText, dim);
        }
    }
};

} // namespace

// ---- TYRKCustomRichEdit ----

TYRKCustomRichEdit::TYRKCustomRichEdit(QWidget* Owner) : QTextEdit(Owner) {}

// Switching off takes effect at once on the text already there; switching on leaves the paragraphs
// as they are.
void TYRKCustomRichEdit::SetCanChangeAlignment(bool Value) {
    FCanChangeAlignment = Value;
    if (!Value) MakeParagraphsUniform();
}

void TYRKCustomRichEdit::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(QtAlignment(Value));
    // Merging touches the alignment alone, so lists, indents and margins stay, unlike in
    // MakeParagraphsUniform.
    cursor.mergeBlockFormat(format);
}

// Pasted rich text can bring its own alignment, lists and indents, so the whole document is evened
// out after the insertion.
void TYRKCustomRichEdit::insertFromMimeData(const QMimeData* Source) {
    QTextEdit::insertFromMimeData(Source);
    if (!FCanChangeAlignment) MakeParagraphsUniform();
}

void TYRKCustomRichEdit::MakeParagraphsUniform() {
    // A cursor of its own: the user's selection stays as it is.
    QTextCursor cursor(document());
    // The edit block joins the changes to all paragraphs into one undo step.
    cursor.beginEditBlock();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // The block must leave its list before its format is read: a format fetched earlier would
        // still name the list and put the block back into it. Leaving a list can also raise the
        // block's indent, which setIndent(0) then removes.
        if (QTextList* list = block.textList()) list->remove(block);
        QTextBlockFormat format = block.blockFormat();
        format.setAlignment(QtAlignment(FAlignment));
        format.setIndent(0);
        format.setTextIndent(0);
        format.setLeftMargin(0);
        format.setRightMargin(0);
        // Replaces the whole block format, but with a copy of the block's own, so properties not
        // set above, such as the top and bottom margins, survive.
        QTextCursor(block).setBlockFormat(format);
    }
    cursor.endEditBlock();
}

TYRKRichEdit::TYRKRichEdit(QWidget* Owner) : TYRKCustomRichEdit(Owner) {}

// ---- TCopyOptions ----

TCopyOptions::TCopyOptions(QObject* Owner) : QObject(Owner) {}

// Shared by the three setters. Setting the value a flag already has raises no event, and the field
// is written first so that OnChange reads the new state.
void TCopyOptions::Change(bool& Field, bool Value) {
    if (Field == Value) return;
    Field = Value;
    if (OnChange) OnChange(this);
}

void TCopyOptions::SetCanCopy(bool Value) {
    Change(FCanCopy, Value);
}
void TCopyOptions::SetCanCut(bool Value) {
    Change(FCanCut, Value);
}
void TCopyOptions::SetCanPaste(bool Value) {
    Change(FCanPaste, Value);
}

// ---- TYRKCustomTreeView ----

TYRKCustomTreeView::TYRKCustomTreeView(QWidget* Owner)
    : QTreeWidget(Owner), FCopyOptions(std::make_unique<TCopyOptions>()),
      FCutPastePopup(std::make_unique<TYRKPopupMenu>(this)),
      FOnFree(std::make_unique<TEventList>()) {
    setItemDelegate(new TTreeDelegate(this));
    // Scrolling while dragging follows AutoScroll alone.
    QAbstractItemView::setAutoScroll(false);

    // The object names are the keys by which UpdateMenuItems finds the actions, since the captions
    // vary with the language. A name changed here must be changed there too.
    const struct {
        const char16_t* Caption;
        const char* Name;
        QKeyCombination Key;
        void (TYRKCustomTreeView::*Handler)();
    } items[] = {
        {u"&Kopieren", "MenuItemPMCopy", Qt::CTRL | Qt::Key_C, &TYRKCustomTreeView::Copy},
        {u"&Ausschneiden", "MenuItemPMCut", Qt::CTRL | Qt::Key_X, &TYRKCustomTreeView::Cut},
        {u"&Einfuegen", "MenuItemPMPaste", Qt::CTRL | Qt::Key_V, &TYRKCustomTreeView::Paste},
    };
    for (const auto& entry : items) {
        QAction* action =
            FCutPastePopup->addAction(Rtl::Translate(QString::fromUtf16(entry.Caption)));
        action->setObjectName(QString::fromLatin1(entry.Name));
        action->setShortcut(QKeySequence(entry.Key));
        // A widget shortcut fires only while a widget holding the action has the focus.
        // SetPopupMenu adds the actions to the tree for that reason.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, entry.Handler);
    }
    connect(FCutPastePopup.get(), &QMenu::aboutToShow, this, [this] { UpdateMenuItems(); });
    FCopyOptions->OnChange = [this](QObject*) { UpdateMenuItems(); };
    UpdateMenuItems();

    // The signal comes before the rows go, while NodesRemoved can still reach the items and follow
    // their parents.
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &TYRKCustomTreeView::NodesRemoved);
    // A reset drops all nodes at once, so the clipboard is emptied without searching.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { FClipNode = nullptr; });
}

TYRKCustomTreeView::~TYRKCustomTreeView() {
    // The base class tears down the model after this destructor has run; its signals must no
    // longer reach handlers that use members already gone.
    disconnect(model(), nullptr, this, nullptr);
    // The listeners are called while the nodes and the other members still exist.
    FOnFree->Fire(this);
    FOnFree.reset();
    FCopyOptions.reset();
    FPopupMenu = nullptr;
    // The popup is also a child of the tree. Deleting it here takes it off the child list, so the
    // base destructor does not delete it a second time.
    FCutPastePopup.reset();
}

void TYRKCustomTreeView::SetCutAndPaste(bool Value) {
    FCutAndPaste = Value;
    if (Value) SetPopupMenu(FCutPastePopup.get());
}

void TYRKCustomTreeView::SetPopupMenu(QMenu* Value) {
    // Without this the shortcuts of the previous menu would stay active in the tree.
    if (FPopupMenu)
        for (QAction* action : FPopupMenu->actions())
            removeAction(action);
    // Only the actions present at this moment are added to the tree; one put into the menu later
    // has no working shortcut here until the menu is set again.
    FPopupMenu = Value;
    // Its shortcuts work while the tree has the focus.
    if (FPopupMenu) addActions(FPopupMenu->actions());
}

void TYRKCustomTreeView::SetImages(TImageList* Value) {
    // Writing back the indices a node already has makes SetNodeImageIndex rebuild its icon from
    // the new list; with a null list the icons become empty.
    FImages = Value;
    // The icons follow the new list.
    QTreeWidgetItemIterator it(this);
    for (; *it; ++it)
        SetNodeImageIndex(*it, NodeImageIndex(*it), NodeSelectedIndex(*it));
}

void TYRKCustomTreeView::UpdateMenuItems() {
    if (!FCutPastePopup) return;
    const auto enable = [this](const char* Name, bool Enabled) {
        if (auto* action = FCutPastePopup->findChild<QAction*>(QString::fromLatin1(Name)))
            action->setEnabled(Enabled);
    };
    enable("MenuItemPMCopy", FCopyOptions->CanCopy());
    enable("MenuItemPMCut", FCopyOptions->CanCut());
    // Pasting needs the permission and a node on the clipboard, so this state must be refreshed
    // whenever either changes.
    enable("MenuItemPMPaste", FCopyOptions->CanPaste() && FClipNode);
}

void TYRKCustomTreeView::SetNodeCut(QTreeWidgetItem* Node, bool Value) {
    // An invalid value clears the role, which NodeCut and the delegate read as false.
    if (Node) Node->setData(0, cCutRole, Value ? QVariant(true) : QVariant());
}

// The old mark is cleared before the new one is set, so at most one node is marked, and cutting
// the same node twice leaves it marked. A null Node, when nothing is current, empties the
// clipboard.
void TYRKCustomTreeView::SetClipNode(QTreeWidgetItem* Node, bool IsCut) {
    SetNodeCut(FClipNode, false);
    FClipNode = Node;
    if (IsCut) SetNodeCut(FClipNode, true);
    UpdateMenuItems();
}

void TYRKCustomTreeView::Copy() {
    SetClipNode(currentItem(), false);
}

// Only marks the node, which keeps its place until Paste moves it.
void TYRKCustomTreeView::Cut() {
    SetClipNode(currentItem(), true);
}

// Works on the live node, so a copy shows the node as it is when pasted, not as it was when
// copied. A cut node is moved, any other cloned with its children.
void TYRKCustomTreeView::Paste() {
    QTreeWidgetItem* target = currentItem();
    if (!FClipNode || !target) return;
    const bool newChild = NewChild();
    // The handler may have changed the tree.
    if (!FClipNode || currentItem() != target) return;

    QTreeWidgetItem* node = FClipNode;
    const bool isCut = NodeCut(node);
    // The target may not be the cut node itself either, since InBranch counts a node as part of
    // its own branch.
    if (isCut) {
        // A node cannot move into its own branch.
        if (InBranch(target, node)) return;
        // Taking the node out raises the removal signal; the flag keeps NodesRemoved from emptying
        // the clipboard for a node that is only moving.
        FMovingNode = true;
        if (QTreeWidgetItem* parent = node->parent())
            parent->takeChild(parent->indexOfChild(node));
        else
            takeTopLevelItem(indexOfTopLevelItem(node));
        FMovingNode = false;
        // The node stays on the clipboard without its mark, so a second Paste inserts a copy of
        // it.
        SetNodeCut(node, false);
    } else {
        // The clone carries over the data roles, so both nodes hold the same data pointer, and
        // NodeByData finds whichever comes first in the tree.
        node = node->clone();
    }
    // The node becomes the first child of the target or the sibling just before it. The target's
    // index is taken after the removal above: with A, B, C and A cut, pasting on C finds C at
    // index 1 and gives B, A, C.
    if (newChild)
        target->insertChild(0, node);
    else
        InsertAt(*this, target->parent(), IndexInParent(*this, target), node);
    UpdateMenuItems();
}

// Without a handler the answer is true, and Paste inserts below the target.
bool TYRKCustomTreeView::NewChild() {
    bool newChild = true;
    if (OnPasteItem) OnPasteItem(this, newChild);
    return newChild;
}

void TYRKCustomTreeView::NodesRemoved(const QModelIndex& Parent, int First, int Last) {
    if (FMovingNode || !FClipNode) return;
    for (int row = First; row <= Last; ++row) {
        QTreeWidgetItem* gone =
            Parent.isValid() ? itemFromIndex(Parent)->child(row) : topLevelItem(row);
        // Removing a parent is reported for the parent's row only, so the clipboard node is tested
        // against the whole branch that goes, not just against the removed rows.
        if (gone && InBranch(FClipNode, gone)) {
            FClipNode = nullptr;
            UpdateMenuItems();
            return;
        }
    }
}

// Returns the first match in tree order, parents before their children. Searching for null finds
// the first node without data. The iterator takes a non-const tree, hence the cast; nothing is
// changed.
QTreeWidgetItem* TYRKCustomTreeView::NodeByData(const void* Data) const {
    QTreeWidgetItemIterator it(const_cast<TYRKCustomTreeView*>(this));
    for (; *it; ++it)
        if (NodeData(*it) == Data) return *it;
    return nullptr;
}

void TYRKCustomTreeView::SetNodeCaption(QTreeWidgetItem* Node, const QString& Text) {
    if (!Node) return;
    Node->setText(0, Text);
    viewport()->update();
}

// Size is the edge of a square image; 0 takes the size of the list. The bitmap must not be null,
// as its bottom-left pixel is read.
int32_t TYRKCustomTreeView::FindOrAdd(TImageList& List, const QImage& Bitmap, int32_t Size) {
    const int32_t width = Size > 0 ? Size : List.Width();
    const int32_t height = Size > 0 ? Size : List.Height();
    // The fast transformation copies pixels without blending. Smoothing would mix the transparent
    // colour into the edges, and those pixels would no longer match the key.
    const QImage scaled =
        Bitmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    const int32_t found = IndexIn(List, Masked(scaled));
    if (found >= 0) return found;
    // The unmasked image goes in together with its key colour, while the search above uses the
    // masked form in which the list returns its images.
    return List.AddMasked(scaled, scaled.pixel(0, scaled.height() - 1));
}

// A null bitmap gives index 0, as does a tree without lists. With both a big and a small list, the
// index in the small one is stored.
void TYRKCustomTreeView::SetNodeIcon(QTreeWidgetItem* Node, const QImage& Bitmap) {
    if (!Node) return;
    int32_t index = 0;
    if (!Bitmap.isNull()) {
        // Each list is searched itself, so the big and the small list stay in step.
        if (FImageListBig) {
            index = FindOrAdd(*FImageListBig, Bitmap, 32);
            if (FImageListSmall) index = FindOrAdd(*FImageListSmall, Bitmap, 16);
        } else if (FImages) {
            index = FindOrAdd(*FImages, Bitmap, 0);
        }
    }
    SetNodeImageIndex(Node, index, index);
    viewport()->update();
}

// The bitmap is not scaled, so it is found only when it has the size of the list's images.
int32_t TYRKCustomTreeView::IndexOfBitmap(const QImage& Bitmap) const {
    if (!FImages || Bitmap.isNull()) return -1;
    return IndexIn(*FImages, Masked(Bitmap));
}

void* TYRKCustomTreeView::NodeData(const QTreeWidgetItem* Node) {
    return Node ? Node->data(0, cDataRole).value<void*>() : nullptr;
}

// Only the pointer is stored; deleting the node leaves what it points to untouched.
void TYRKCustomTreeView::SetNodeData(QTreeWidgetItem* Node, void* Data) {
    if (Node) Node->setData(0, cDataRole, QVariant::fromValue(Data));
}

int32_t TYRKCustomTreeView::NodeImageIndex(const QTreeWidgetItem* Node) {
    const QVariant v = Node ? Node->data(0, cImageIndexRole) : QVariant();
    // An unset role would read as 0, a valid image index, so it is told apart and reported as -1.
    return v.isValid() ? v.toInt() : -1;
}

int32_t TYRKCustomTreeView::NodeSelectedIndex(const QTreeWidgetItem* Node) {
    const QVariant v = Node ? Node->data(0, cSelectedIndexRole) : QVariant();
    return v.isValid() ? v.toInt() : -1;
}

void TYRKCustomTreeView::SetNodeImageIndex(QTreeWidgetItem* Node, int32_t ImageIndex,
                                           int32_t SelectedIndex) {
    if (!Node) return;
    // The indices are kept even when no list is set, so that SetImages can build the icons later.
    Node->setData(0, cImageIndexRole, ImageIndex);
    Node->setData(0, cSelectedIndexRole, SelectedIndex);
    QIcon icon;
    if (FImages) {
        const QImage normal = FImages->Image(ImageIndex);
        const QImage selected = FImages->Image(SelectedIndex);
        if (!normal.isNull()) icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
        if (!selected.isNull()) icon.addPixmap(QPixmap::fromImage(selected), QIcon::Selected);
    }
    Node->setIcon(0, icon);
}

bool TYRKCustomTreeView::NodeCut(const QTreeWidgetItem* Node) {
    return Node && Node->data(0, cCutRole).toBool();
}

void TYRKCustomTreeView::contextMenuEvent(QContextMenuEvent* Event) {
    if (!FPopupMenu) {
        QTreeWidget::contextMenuEvent(Event);
        return;
    }
    FPopupMenu->popup(Event->globalPos());
    Event->accept();
}

// With FRightChangeSelected the clicked node becomes current, so Copy, Cut and Paste from the
// context menu act on it. A click on empty space sets no new current node.
void TYRKCustomTreeView::mousePressEvent(QMouseEvent* Event) {
    if (Event->button() != Qt::RightButton) {
        QTreeWidget::mousePressEvent(Event);
        return;
    }
    if (!FRightChangeSelected) {
        // The right button leaves the selection as it is.
        Event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(Event);
    if (QTreeWidgetItem* node = itemAt(Event->position().toPoint())) setCurrentItem(node);
}

void TYRKCustomTreeView::dragMoveEvent(QDragMoveEvent* Event) {
    QTreeWidget::dragMoveEvent(Event);
    const QPoint pos = Event->position().toPoint();
    if (FAutoScroll) {
        // The top and the bottom node row scroll by one node.
        QTreeWidgetItem* top = itemAt(QPoint(0, 0));
        const int row = top ? visualItemRect(top).height() : fontMetrics().height();
        QScrollBar* bar = verticalScrollBar();
        // The scroll bar counts rows in per-item mode and pixels otherwise, so one node is a step
        // of 1 or of a row's height. With rows of 20 in a viewport 200 high, y below 20 scrolls up
        // and y from 180 on scrolls down; the bar limits its own value.
        const int step = verticalScrollMode() == ScrollPerItem ? 1 : row;
        if (pos.y() < row)
            bar->setValue(bar->value() - step);
        else if (pos.y() >= viewport()->height() - row)
            bar->setValue(bar->value() + step);
    }
    if (FAutoExpand)
        if (QTreeWidgetItem* node = itemAt(pos);
            node && !node->isExpanded() && node->childCount() > 0)
            node->setExpanded(true);
}

TYRKTreeView::TYRKTreeView(QWidget* Owner) : TYRKCustomTreeView(Owner) {}

// ---- TYRKStatusBar ----

void TYRKStatusPanel::SetText(const QString& Value) {
    FText = Value;
    // A panel is no widget of its own; its bar paints it and has to be redrawn.
    FOwner->update();
}

void TYRKStatusPanel::SetWidth(int32_t Value) {
    FWidth = std::max(0, Value);
    FOwner->update();
}

void TYRKStatusPanel::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    FOwner->update();
}

TYRKStatusBar::TYRKStatusBar(QWidget* Owner) : QStatusBar(Owner) {
    SetWantGreek(true);
}

TYRKStatusBar::~TYRKStatusBar() = default;

void TYRKStatusBar::SetWantGreek(bool Value) {
    FWantGreek = Value;
    update();
}

TYRKStatusPanel* TYRKStatusBar::Panels(int32_t Index) const {
    return Index >= 0 && Index < PanelCount() ? FPanels[std::size_t(Index)].get() : nullptr;
}

// The bar owns the panel. The returned pointer stays valid when further panels are added, because
// the vector moves only the owning pointers; ClearPanels ends its life.
TYRKStatusPanel* TYRKStatusBar::AddPanel() {
    FPanels.push_back(std::make_unique<TYRKStatusPanel>(this));
    update();
    return FPanels.back().get();
}

void TYRKStatusBar::ClearPanels() {
    FPanels.clear();
    update();
}

int32_t TYRKStatusBar::PanelGap() {
    return YRKProcs::Scale(4);
}

// The last panel fills the rest of the bar whatever its own width. With widths 100 and 50, a gap
// of 4 and a bar 400 wide, a third panel starts at 158 and is 242 wide. An index out of range
// gives an empty rectangle.
QRect TYRKStatusBar::PanelRect(int32_t Index) const {
    if (Index < 0 || Index >= PanelCount()) return QRect();
    int32_t left = 0;
    for (int32_t i = 0; i < Index; ++i)
        left += FPanels[std::size_t(i)]->Width() + PanelGap();
    const int32_t w = Index == PanelCount() - 1 ? std::max(0, width() - left)
                                                : FPanels[std::size_t(Index)]->Width();
    return QRect(left, 2, w, std::max(0, height() - 3));
}

void TYRKStatusBar::paintEvent(QPaintEvent* Event) {
    QStatusBar::paintEvent(Event);
    // A temporary message takes the place of the panels, so they are not drawn over it.
    if (!currentMessage().isEmpty()) return;
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    for (int32_t i = 0; i < PanelCount(); ++i) {
        TYRKStatusPanel* panel = FPanels[std::size_t(i)].get();
        const QRect rect = PanelRect(i);
        option.rect = rect;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &option, &painter, this);
        const QRect inner = rect.adjusted(2, 1, -2, -1);
        painter.save();
        painter.setFont(font());
        painter.setPen(palette().color(group, QPalette::WindowText));
        if (FWantGreek) {
            const QSize extent = GetFormatTextExtent(panel->Text(), painter);
            // Centres the text vertically; text higher than the panel starts at the panel's top
            // edge instead of above it.
            const int32_t top = inner.top() + std::max(0, (inner.height() - extent.height()) / 2);
            // QRect::right() and bottom() name the last pixel inside, so 1 is added for the outer
            // edges: from left 2 with width 96, right() is 97 and 98 is passed.
            DrawFormatText(panel->Text(), painter,
                           TRect{inner.left(), top, inner.right() + 1, inner.bottom() + 1}, false,
                           panel->Alignment(), false);
        } else {
            painter.setClipRect(inner);
            painter.drawText(inner, int(QtAlignment(panel->Alignment()) | Qt::AlignVCenter),
                             panel->Text());
        }
        // Font, pen and clipping are put back before OnDrawPanel runs, so the handler paints over
        // the finished panel without the text's clip.
        painter.restore();
        if (OnDrawPanel) OnDrawPanel(this, panel, painter, rect);
    }
}

// ---- TYRKToolButton ----

TYRKToolButton::TYRKToolButton(QWidget* Owner) : QToolButton(Owner) {
    setAutoRaise(true);
    // OnClick is read at the time of the click, so it can be assigned or replaced after
    // construction.
    connect(this, &QToolButton::clicked, this, [this] {
        if (OnClick) OnClick(this);
    });
}

TYRKToolBar* TYRKToolButton::ToolBar() const {
    // An overflowing bar may show the button in a pop-up of its own.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* bar = qobject_cast<TYRKToolBar*>(w)) return bar;
    return nullptr;
}

void TYRKToolButton::SetImageIndex(int32_t Value) {
    FImageIndex = Value;
    RefreshImage();
}

// Outside a bar, or in one without a list, the icon is empty but the index is kept; the bar's
// SetImages calls this again once a list is there.
void TYRKToolButton::RefreshImage() {
    const TYRKToolBar* bar = ToolBar();
    const TImageList* images = bar ? bar->Images() : nullptr;
    const QImage image = images ? images->Image(FImageIndex) : QImage();
    setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    if (images) setIconSize(QSize(images->Width(), images->Height()));
}

QString TYRKToolButton::Hint() const {
    return toolTip();
}

void TYRKToolButton::SetHint(const QString& Value) {
    setToolTip(Value);
}

QString TYRKToolButton::Caption() const {
    return text();
}

void TYRKToolButton::SetCaption(const QString& Value) {
    setText(Value);
}

void TYRKToolButton::SetStyle(TToolButtonStyle Value) {
    FStyle = Value;
    setCheckable(Value == tbsCheck);
    setPopupMode(Value == tbsDropDown ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    // Separators and dividers must not react to clicks. The state is set for the other styles too,
    // so choosing one of them enables a button that was disabled before.
    setEnabled(Value != tbsSeparator && Value != tbsDivider);
    updateGeometry();
    update();
}

void TYRKToolButton::SetAutoSize(bool Value) {
    FAutoSize = Value;
    updateGeometry();
}

void TYRKToolButton::SetDropdownMenu(QMenu* Value) {
    setMenu(Value);
}

QSize TYRKToolButton::sizeHint() const {
    if (FStyle == tbsSeparator || FStyle == tbsDivider) {
        const int extent = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, nullptr, this);
        return QSize(std::max(6, extent), 22);
    }
    QSize size = QToolButton::sizeHint();
    // The bar's button size is a minimum, not a fixed size: a hint of 24 by 22 with a button size
    // of 32 by 20 gives 32 by 22. AutoSize leaves the hint as it is.
    if (const TYRKToolBar* bar = ToolBar(); bar && !FAutoSize)
        size = size.expandedTo(QSize(bar->ButtonWidth(), bar->ButtonHeight()));
    return size;
}

void TYRKToolButton::mousePressEvent(QMouseEvent* Event) {
    if (FStyle == tbsDropDown && Event->button() == Qt::LeftButton) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                    QStyle::SC_ToolButtonMenu, this);
        // Raised before the base class handles the press and opens the menu, so the handler can
        // still prepare its contents.
        if (arrow.contains(Event->position().toPoint()) && OnArrowClick) OnArrowClick(this);
    }
    QToolButton::mousePressEvent(Event);
}

void TYRKToolButton::paintEvent(QPaintEvent* Event) {
    if (FStyle != tbsSeparator && FStyle != tbsDivider) {
        QToolButton::paintEvent(Event);
        return;
    }
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // In a horizontal bar the style draws the separator as an upright line.
    option.state |= QStyle::State_Horizontal;
    style()->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, &painter, this);
}

// ---- TYRKToolBar ----

TYRKToolBar::TYRKToolBar(QWidget* Owner) : QToolBar(Owner) {
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TYRKToolBar::SetImages(const TImageList* Value) {
    FImages = Value;
    if (Value) setIconSize(QSize(Value->Width(), Value->Height()));
    // The buttons read the list through their bar, so they are refreshed after FImages has
    // changed.
    for (int32_t i = 0; i < ButtonCount(); ++i)
        GetButton(i)->RefreshImage();
}

void TYRKToolBar::SetShowCaptions(bool Value) {
    FShowCaptions = Value;
    const Qt::ToolButtonStyle style = Value ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
    for (int32_t i = 0; i < ButtonCount(); ++i) {
        TYRKToolButton* button = GetButton(i);
        // With captions shown, the buttons size themselves to their text instead of the bar's
        // button size; separators and dividers are left out.
        if (button->Style() == tbsButton || button->Style() == tbsCheck ||
            button->Style() == tbsDropDown)
            button->SetAutoSize(Value);
        button->setToolButtonStyle(style);
    }
    // AddButton takes over this style, so buttons added later match the present ones.
    setToolButtonStyle(style);
    if (FAutoSize) ResizeButtons();
}

void TYRKToolBar::SetAutoSize(bool Value) {
    FAutoSize = Value;
    if (Value) ResizeButtons();
}

void TYRKToolBar::SetButtonWidth(int32_t Value) {
    FButtonWidth = std::max(0, Value);
    ResizeButtons();
}

void TYRKToolBar::SetButtonHeight(int32_t Value) {
    FButtonHeight = std::max(0, Value);
    ResizeButtons();
}

// Makes the layout ask the buttons for new size hints, which depend on the bar's button size,
// before the bar fits itself to them.
void TYRKToolBar::ResizeButtons() {
    for (int32_t i = 0; i < ButtonCount(); ++i)
        GetButton(i)->updateGeometry();
    if (FAutoSize) adjustSize();
}

// Separators and dividers made by AddButton are TYRKToolButtons and count; other actions and
// widgets in the bar are skipped.
int32_t TYRKToolBar::ButtonCount() const {
    int32_t n = 0;
    for (QAction* action : actions())
        if (qobject_cast<TYRKToolButton*>(widgetForAction(action))) ++n;
    return n;
}

// Uses the order and the filter of ButtonCount, so indices from 0 to ButtonCount() - 1 give a
// button and others null. Index counts down at each button met: for 1, the first lowers it to 0
// and the second is returned.
TYRKToolButton* TYRKToolBar::GetButton(int32_t Index) const {
    if (Index < 0) return nullptr;
    for (QAction* action : actions())
        if (auto* button = qobject_cast<TYRKToolButton*>(widgetForAction(action)))
            if (Index-- == 0) return button;
    return nullptr;
}

TYRKToolButton* TYRKToolBar::AddButton(const QString& Caption, int32_t ImageIndex,
                                       const QString& Hint, int32_t Tag, TNotifyEvent OnClick,
                                       TToolButtonStyle Style) {
    // The bar is the parent and deletes the button. It also lets ToolBar() find the bar from the
    // start.
    auto* button = new TYRKToolButton(this);
    button->SetStyle(Style);
    button->setToolButtonStyle(toolButtonStyle());
    if (Style != tbsSeparator && Style != tbsDivider) {
        button->SetCaption(Caption);
        button->SetHint(Hint);
        button->SetTag(Tag);
        button->OnClick = std::move(OnClick);
        button->SetAutoSize(FShowCaptions);
    }
    addWidget(button);
    // Separators and dividers show no image, so the ImageIndex given for them is ignored, like
    // caption, hint, tag and click handler above.
    button->SetImageIndex(Style == tbsSeparator || Style == tbsDivider ? -1 : ImageIndex);
    return button;
}
