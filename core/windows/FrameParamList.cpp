#include "core/windows/FrameParamList.h"

#include "base/forms/GraphicProc.h"
#include "base/rtl/Translate.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/FFluvon.h"
#include "core/windows/UFQMainFormPageList.h"
#include "core/windows/UcxControlProcs.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

enum : int {
    colCaption,
    colValue,
    colCalcUnit,
    colDetailLevel,
    colCanShow,
    colCount
};

constexpr int cObjectRole = Qt::UserRole;

int32_t NodeLevel(const QTreeWidgetItem* Node) {
    int32_t level = 0;
    for (const QTreeWidgetItem* p = Node->parent(); p; p = p->parent())
        ++level;
    return level;
}

QTreeWidgetItem* AddNode(QTreeWidget* Tree, QTreeWidgetItem* Parent, const QString& Text,
                         QWidget* Object) {
    auto* node = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(Tree);
    node->setText(colCaption, Text);
    node->setData(colCaption, cObjectRole, QVariant::fromValue(static_cast<QObject*>(Object)));
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    node->setCheckState(colCaption, Qt::Checked);
    return node;
}

QList<QTreeWidgetItem*> DepthFirst(QTreeWidget* Tree) {
    QList<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(Tree); *it; ++it)
        nodes << *it;
    return nodes;
}

QString NodeName(const QTreeWidgetItem* Node) {
    const QWidget* object = TFrameParamList::NodeObject(Node);
    return object ? object->objectName() : QString();
}

// Draws the cell text with the format-text renderer (Greek letters and
// indices), bold and larger on the page level; the check box and the
// selection come from the style.
class TParamListDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QStyleOptionViewItem option(Option);
        initStyleOption(&option, Index);
        QString text;
        QRect rect = UcxControlProcs::DrawCellWithoutText(*Painter, option, text);

        int32_t level = 0;
        for (QModelIndex p = Index.parent(); p.isValid(); p = p.parent())
            ++level;
        QFont font = option.font;
        font.setPointSize(level <= 1 ? 10 : 8);
        font.setBold(level == 0);
        rect.adjust(level <= 1 ? 10 : 2, 2, 0, 0);
        Painter->save();
        Painter->setClipRect(Option.rect);
        Painter->setPen(QColor(Option.state & QStyle::State_Selected ? Qt::white : Qt::black));
        Painter->setFont(font);
        GraphicProc::DrawFormatText(text, *Painter, TRect::FromQRect(rect), false, taLeftJustify,
                                    true);
        // The bottom edge of the cell in the background colour.
        Painter->setPen(option.palette.color(QPalette::Base));
        Painter->drawLine(Option.rect.bottomLeft(), Option.rect.bottomRight());
        Painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        size.rwidth() += 12;
        size.rheight() = std::max(size.height(), QFontMetrics(Option.font).height() + 6);
        return size;
    }
};

} // namespace

TFrameParamList::TFrameParamList(QWidget* Parent)
    : QWidget(Parent), FcxTLParams(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("FrameParamList"));
    FcxTLParams->setObjectName(QStringLiteral("cxTLParams"));
    FcxTLParams->setColumnCount(colCount);
    FcxTLParams->setHeaderLabels({Tr(u"Ueberschrift"), Tr(u"Wert"), Tr(u"Einheit"),
                                  QStringLiteral("DetailLevel"), QStringLiteral("CanShow")});
    FcxTLParams->setHeaderHidden(true);
    FcxTLParams->setColumnHidden(colDetailLevel, true);
    FcxTLParams->setColumnHidden(colCanShow, true);
    FcxTLParams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FcxTLParams->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FcxTLParams->setFrameShape(QFrame::NoFrame);
    FcxTLParams->header()->setStretchLastSection(false);
    FcxTLParams->header()->setSectionResizeMode(colCaption, QHeaderView::Stretch);
    FcxTLParams->header()->setSectionResizeMode(colValue, QHeaderView::ResizeToContents);
    FcxTLParams->header()->setSectionResizeMode(colCalcUnit, QHeaderView::ResizeToContents);
    FcxTLParams->setItemDelegate(new TParamListDelegate(FcxTLParams));
    UcxControlProcs::SetSchemeRowColors(*FcxTLParams);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FcxTLParams);

    auto action = [this](const char16_t* Caption, const char* Name) {
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QString::fromLatin1(Name));
        FcxTLParams->addAction(a);
        return a;
    };
    FActionShowParams = action(u"Parameter anzeigen", "ActionShowParams");
    FActionShowParams->setCheckable(true);
    connect(FActionShowParams, &QAction::triggered, this, [this] {
        SetShowLevel(FShowLevel == plslParams ? plslGroupBox : plslParams);
    });
    FActionExpand = action(u"Ausklappen", "ActionExpand");
    connect(FActionExpand, &QAction::triggered, FcxTLParams, &QTreeWidget::expandAll);
    FActionCollapse = action(u"Einklappen", "ActionCollapse");
    connect(FActionCollapse, &QAction::triggered, FcxTLParams, &QTreeWidget::collapseAll);
    FActionMoveUp = action(u"Nach oben", "ActionMoveUp");
    connect(FActionMoveUp, &QAction::triggered, this,
            [this] { UcxControlProcs::MoveUpcxTL(*FcxTLParams); });
    FActionMoveDown = action(u"Nach unten", "ActionMoveDown");
    connect(FActionMoveDown, &QAction::triggered, this,
            [this] { UcxControlProcs::MoveDowncxTL(*FcxTLParams); });
    FcxTLParams->setContextMenuPolicy(Qt::ActionsContextMenu);
}

TFrameParamList::~TFrameParamList() = default;

QWidget* TFrameParamList::NodeObject(const QTreeWidgetItem* Node) {
    return Node ? qobject_cast<QWidget*>(Node->data(colCaption, cObjectRole).value<QObject*>())
                : nullptr;
}

QWidget* TFrameParamList::FQForm() const {
    return FFQForm.data();
}

void TFrameParamList::SetFQForm(QWidget* Value) {
    FFQForm = qobject_cast<TFormFluvonMainAbstract*>(Value);
    RebuildTree();
}

void TFrameParamList::SetShowLevel(TEParamListShowLevel Value) {
    FActionShowParams->setChecked(Value == plslParams);
    if (Value == FShowLevel) return;
    FShowLevel = Value;
    RebuildTree();
}

void TFrameParamList::ResetOrder() {
    RebuildTree();
}

void TFrameParamList::AddSections(QTreeWidgetItem* Parent, const TFQMainFormPage& Page) {
    for (int32_t i = 0; i < Page.GetCount(); ++i) {
        TCustomAutoAlignGroupBox* box = Page.GetAAGB(i);
        if (!box) continue;
        const TLabelProps* head = box->HeadProps() ? box->HeadProps()->HeadLine() : nullptr;
        const bool headLine = head && head->Visible() &&
                              box->ShowFrame().Contains(sfHeadLine);
        if (!(box->ShowInTreeView() || (!box->isHidden() && headLine))) continue;
        QTreeWidgetItem* section = AddNode(FcxTLParams, Parent, box->Caption(), box);
        if (FShowLevel != plslParams) continue;
        for (QObject* child : box->children()) {
            auto* field = qobject_cast<TCalcNumContainer*>(child);
            if (!field) continue;
            QTreeWidgetItem* node =
                AddNode(FcxTLParams, section, ItemControls::TitleOfControl(field), field);
            if (const TCalcItem* item = ItemControls::ItemOfControl(field)) {
                node->setText(colValue, item->GetDisplayText());
                if (const auto* parameter = qobject_cast<const TCalcParameter*>(item))
                    node->setText(colCalcUnit, parameter->GetCalcUnitName());
            }
        }
    }
}

void TFrameParamList::RebuildTree() {
    if (!FFQForm) return;
    FcxTLParams->setRootIsDecorated(FShowLevel == plslGroupBox || FShowLevel == plslParams);
    FcxTLParams->clear();
    TFQMainFormPageList* pages = FFQForm->PageList();
    pages->Refresh(FFQForm->MainNavigationPageControl(), FFQForm->NavBar());
    const QTabWidget* pageControl = pages->PageControl();
    for (int32_t i = 0; i < pages->GetCount(); ++i) {
        const TFQMainFormPage* page = pages->GetPage(i);
        if (!page || !page->GetPageVisible()) continue;
        if (FShowLevel == plslGroupsOnly) {
            AddSections(nullptr, *page);
            continue;
        }
        QWidget* sheet = page->TabSheet();
        const int tab = pageControl && sheet ? pageControl->indexOf(sheet) : -1;
        const QString caption = tab >= 0 ? pageControl->tabText(tab)
                                         : (sheet ? sheet->windowTitle() : QString());
        QTreeWidgetItem* pageNode = AddNode(FcxTLParams, nullptr, caption, sheet);
        if (FShowLevel != plslNavBar) AddSections(pageNode, *page);
    }
    FcxTLParams->selectAll();
}

const TCheckList& TFrameParamList::GetCalcSections() {
    FCalcSections.Clear();
    for (QTreeWidgetItem* node : DepthFirst(FcxTLParams))
        if (NodeLevel(node) == SectionLevel())
            FCalcSections.Add(NodeName(node), node->checkState(colCaption) == Qt::Checked);
    return FCalcSections;
}

void TFrameParamList::SetCalcSections(const TCheckList& Value) {
    FCalcSections.Assign(Value);
    const int32_t sectionLevel = SectionLevel();
    qsizetype cursor = 0;
    // The nodes in tree order; read again only after a node moved.
    QList<QTreeWidgetItem*> nodes = DepthFirst(FcxTLParams);
    for (int32_t i = 0; i < FCalcSections.GetCount(); ++i) {
        const QString name = FCalcSections.GetItems(i);
        // The next section the list names at all.
        while (cursor < nodes.size() &&
               !(NodeLevel(nodes[cursor]) == sectionLevel &&
                 FCalcSections.IndexOf(NodeName(nodes[cursor])) >= 0))
            ++cursor;
        if (cursor >= nodes.size()) continue;
        QTreeWidgetItem* current = nodes[cursor];
        QTreeWidgetItem* node = current;
        if (NodeName(current).compare(name, Qt::CaseInsensitive) != 0) {
            node = nullptr;
            for (qsizetype j = cursor; j < nodes.size() && !node; ++j)
                if (NodeName(nodes[j]).compare(name, Qt::CaseInsensitive) == 0) node = nodes[j];
            // Only within one parent.
            if (node && node->parent() == current->parent()) {
                QTreeWidgetItem* parent = node->parent();
                const bool expanded = node->isExpanded();
                if (parent) {
                    parent->removeChild(node);
                    parent->insertChild(parent->indexOfChild(current), node);
                } else {
                    FcxTLParams->takeTopLevelItem(FcxTLParams->indexOfTopLevelItem(node));
                    FcxTLParams->insertTopLevelItem(FcxTLParams->indexOfTopLevelItem(current),
                                                    node);
                }
                node->setExpanded(expanded);
                nodes = DepthFirst(FcxTLParams);
            }
        }
        if (!node) continue;
        node->setCheckState(colCaption, FCalcSections.GetChecked(i) ? Qt::Checked : Qt::Unchecked);
        cursor = nodes.indexOf(node) + 1;
    }
}
