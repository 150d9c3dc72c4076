#include "core/controls/AGTreeV.h"

#include "base/controls/YRKControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>

namespace {

// clPurple marks the transparent pixels of the strips.
constexpr QRgb cMaskColor = 0xFF800080;

TYRKImageList* MakeList(int32_t Size, const char* Resource) {
    auto* list = new TYRKImageList(Size, Size);
    list->AddMasked(QImage(QString::fromLatin1(Resource), "XPM"), cMaskColor);
    return list;
}

TCustomAutoAlignGroupBox* BoxOfNode(const QTreeWidgetItem* Node) {
    return qobject_cast<TCustomAutoAlignGroupBox*>(
        static_cast<QObject*>(TYRKCustomTreeView::NodeData(Node)));
}

} // namespace

namespace AGTreeV {

TYRKImageList& ImageListBig() {
    static TYRKImageList* list = MakeList(32, ":/AGTreeV/FOLDER32");
    return *list;
}

TYRKImageList& ImageListSmall() {
    static TYRKImageList* list = MakeList(16, ":/AGTreeV/FOLDER16");
    return *list;
}

} // namespace AGTreeV

TAGTreeView::TAGTreeView(QWidget* Owner) : TYRKCustomTreeView(Owner) {
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetImageListBig(&AGTreeV::ImageListBig());
    SetImageListSmall(&AGTreeV::ImageListSmall());
    SetImages(&AGTreeV::ImageListSmall());
    setIconSize(QSize(16, 16));
    setIndentation(19);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* Current) { SelectionChanged(Current); });
}

TAGTreeView::~TAGTreeView() {
    SetAutoAlignGroupBox(nullptr);
}

void TAGTreeView::SetAutoAlignGroupBox(TCustomAutoAlignGroupBox* Value) {
    if (Value == FAutoAlignGroupBox) return;
    if (FAutoAlignGroupBox) {
        FAutoAlignGroupBox->DelTreeView(this);
        FAutoAlignGroupBox->OnFree()->Delete(this, &TAGTreeView::FQFreeNotify);
    }
    FAutoAlignGroupBox = Value;
    if (Value) {
        Value->AddTreeView(this);
        Value->OnFree()->Add(this, &TAGTreeView::FQFreeNotify);
    }
}

void TAGTreeView::SetBigIcons(bool Value) {
    if (Value == FBigIcons) return;
    FBigIcons = Value;
    TYRKImageList& list = Value ? AGTreeV::ImageListBig() : AGTreeV::ImageListSmall();
    setIconSize(QSize(list.Width(), list.Height()));
    SetImages(&list);
    setIndentation(Value ? 36 : 19);
}

void TAGTreeView::SetInvisibleStyle(TInvisibleStyle Value) {
    if (Value == FInvisibleStyle) return;
    FInvisibleStyle = Value;
    Export();
}

void TAGTreeView::Export() {
    if (FAutoAlignGroupBox) FAutoAlignGroupBox->ExportStructure(this, false, FInvisibleStyle);
}

TCustomAutoAlignGroupBox* TAGTreeView::GetActGroup() const {
    return BoxOfNode(currentItem());
}

QTreeWidgetItem* TAGTreeView::FindNode(const QObject* Data, QTreeWidgetItem* Start) {
    if (!Start) return nullptr;
    if (NodeData(Start) == Data) return Start;
    for (int i = 0; i < Start->childCount(); ++i)
        if (QTreeWidgetItem* found = FindNode(Data, Start->child(i))) return found;
    return nullptr;
}

QTreeWidgetItem* TAGTreeView::NodeOf(const QObject* Data) const {
    return FindNode(Data, topLevelItem(0));
}

void TAGTreeView::CaptionChange(QObject* Sender) {
    auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Sender);
    if (!box || topLevelItemCount() == 0) return;
    SetNodeCaption(NodeOf(box), box->Caption());
}

void TAGTreeView::IconChange(QObject* Sender) {
    auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Sender);
    if (!box) return;
    if (QTreeWidgetItem* node = NodeOf(box)) {
        if (box->Icon().isNull())
            SetNodeImageIndex(node, 0, 0);
        else
            SetNodeIcon(node, box->Icon());
    }
}

void TAGTreeView::ExistChange(QObject* Sender, bool Creating) {
    auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Sender);
    if (!box || topLevelItemCount() == 0) return;
    if (!Creating) {
        delete NodeOf(box);
        return;
    }
    if (NodeOf(box) || !box->ShowInTreeView()) return;
    // The next export puts it in layout order; till then it comes last.
    auto* parentBox = qobject_cast<TCustomAutoAlignGroupBox*>(box->parentWidget());
    if (QTreeWidgetItem* parent = parentBox ? NodeOf(parentBox) : nullptr) {
        auto* node = new QTreeWidgetItem(parent, QStringList(box->Caption()));
        SetNodeData(node, static_cast<QObject*>(box));
        SetNodeImageIndex(node, 0, 0);
    }
}

void TAGTreeView::FocusChanged() {
    if (!FAutoAlignGroupBox || topLevelItemCount() == 0) return;
    QWidget* form = FAutoAlignGroupBox->window();
    if (!form || form == FAutoAlignGroupBox) return;
    for (QWidget* w = form->focusWidget(); w; w = w->parentWidget()) {
        auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(w);
        if (!box) continue;
        if (QTreeWidgetItem* node = NodeOf(box)) {
            setCurrentItem(node);
            return;
        }
    }
}

bool TAGTreeView::NewChild() {
    QTreeWidgetItem* selected = currentItem();
    bool newChild = selected && NodeImageIndex(selected) != cControlImage;
    if (OnPasteItem) OnPasteItem(this, newChild);
    return newChild;
}

void TAGTreeView::FQFreeNotify(QObject* Sender) {
    if (!Sender || Sender != FAutoAlignGroupBox.data()) return;
    FAutoAlignGroupBox = nullptr;
    clear();
}

void TAGTreeView::showEvent(QShowEvent* Event) {
    TYRKCustomTreeView::showEvent(Event);
    if (!FExportLock) return;
    FExportLock = false;
    try {
        Export();
    } catch (...) {
        ItemControls::ApplicationHandleException();
    }
}

QTreeWidgetItem* TAGTreeView::ItemAreaAt(const QPoint& Pos) const {
    QTreeWidgetItem* item = itemAt(Pos);
    if (!item) return nullptr;
    // The row reaches across the view; only its icon and text count.
    QRect area = visualItemRect(item);
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int width = 2 * margin + fontMetrics().horizontalAdvance(item->text(0));
    if (!item->icon(0).isNull()) width += iconSize().width() + 2 * margin;
    area.setWidth(std::min(area.width(), width));
    return area.contains(Pos) ? item : nullptr;
}

void TAGTreeView::mouseReleaseEvent(QMouseEvent* Event) {
    TYRKCustomTreeView::mouseReleaseEvent(Event);
    if (Event->button() != Qt::LeftButton || !ItemAreaAt(Event->position().toPoint())) return;
    try {
        if (TCustomAutoAlignGroupBox* box = GetActGroup()) box->AlignTop(FTopAlignSection);
    } catch (...) {
        ItemControls::ApplicationHandleException();
    }
}

void TAGTreeView::mouseDoubleClickEvent(QMouseEvent* Event) {
    TYRKCustomTreeView::mouseDoubleClickEvent(Event);
    if (!ItemAreaAt(Event->position().toPoint())) return;
    try {
        if (TCustomAutoAlignGroupBox* box = GetActGroup()) {
            box->AlignTop(FTopAlignSection);
            box->SelectFirstFocusable();
        }
    } catch (...) {
        ItemControls::ApplicationHandleException();
    }
}

void TAGTreeView::keyPressEvent(QKeyEvent* Event) {
    if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) && currentItem()) {
        Event->accept();
        try {
            if (TCustomAutoAlignGroupBox* box = GetActGroup()) {
                box->AlignTop(FTopAlignSection);
                box->SelectFirstFocusable();
            }
        } catch (...) {
            ItemControls::ApplicationHandleException();
        }
        return;
    }
    TYRKCustomTreeView::keyPressEvent(Event);
}

void TAGTreeView::SelectionChanged(QTreeWidgetItem* Current) {
    if (!hasFocus()) return;
    try {
        if (TCustomAutoAlignGroupBox* box = BoxOfNode(Current)) box->AlignTop(FTopAlignSection);
    } catch (...) {
        ItemControls::ApplicationHandleException();
    }
}
