/*
 * Shows a list of printables as a tree of check boxes and carries the ticks back into the frame's
 * own copy of the list. The list is the lasting state and the tree a view that RefreshList builds
 * anew from it. Ticks made in the tree reach the list only through CollectChecks, which runs
 * before a rebuild and before the list is handed out. A node holds the index of its printable, so
 * moving nodes does not break the link. Code that replaces or resets the list has to empty the
 * tree before it calls RefreshList.
 */
#include "core/graphs/FrSelectGraphics.h"

#include "base/forms/DMGui.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/UPrintables.h"
#include "base/rtl/Translate.h"
#include "core/windows/UcxControlProcs.h"

#include <QAction>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Tr(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

// Draws the check box and picture as usual and the text with the program's
// formatted-text drawing (Greek letters, indices), black for printables of
// a component and grey for the others.
class TGraphicsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option,
               const QModelIndex& Index) const override {
        QStyleOptionViewItem option = Option;
        initStyleOption(&option, Index);
        QString text;
        // The helper draws the cell without its text, hands the text back and returns the
        // rectangle left for it.
        const QRect textRect = UcxControlProcs::DrawCellWithoutText(*Painter, option, text);
        const bool selected = option.state & QStyle::State_Selected;
        const bool assigned = Index.data(TFrameSelectGraphics::cRoleAssigned).toBool();
        const QColor color = assigned ? (selected ? Qt::white : Qt::black)
                                      : (selected ? QColor(Qt::lightGray) : QColor(Qt::gray));
        // A view uses one painter for many cells, so pen and font must not leak into the next one.
        Painter->save();
        Painter->setPen(color);
        Painter->setFont(option.font);
        GraphicProc::DrawFormatText(text, *Painter, TRect::FromQRect(textRect.adjusted(2, 0, 0, 0)),
                                    false, taLeftJustify, true);
        Painter->restore();
    }
};

} // namespace

TFrameSelectGraphics::TFrameSelectGraphics(QWidget* AOwner)
    : QWidget(AOwner), FPrintables(std::make_unique<TPrintableList>()) {
    setObjectName(QStringLiteral("FrameSelectGraphics"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBarGraphics"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);
    const auto action = [this, bar](const char* Name, const char* Caption, const char* Hint,
                                    void (TFrameSelectGraphics::*Handler)()) {
        // The frame is the parent, not the tool bar, because FindAction searches only the frame's
        // direct children.
        auto* a = new QAction(Tr(Caption), this);
        a->setObjectName(QLatin1String(Name));
        if (Hint) {
            a->setToolTip(Tr(Hint));
            a->setStatusTip(a->toolTip());
        }
        if (Handler) connect(a, &QAction::triggered, this, [this, Handler] { (this->*Handler)(); });
        addAction(a);
        bar->addAction(a);
        return a;
    };
    action("ActionUp", "Nach oben", nullptr, &TFrameSelectGraphics::ActionUpExecute);
    action("ActionDown", "Nach unten", nullptr, &TFrameSelectGraphics::ActionDownExecute);
    action("ActionReset", "Zuruecksetzen", nullptr, &TFrameSelectGraphics::ActionResetExecute);
    action("ActionShowAll", "Alle anzeigen", "Alle gespeicherten Eintraege anzeigen",
           &TFrameSelectGraphics::ActionShowAllExecute)
        ->setCheckable(true);
    // Offered by the designer of the frame, without a task of its own.
    action("ActionDelete", "Loeschen", "Eintrag loeschen", nullptr)->setVisible(false);

    cxTLGraphics = new QTreeWidget(this);
    cxTLGraphics->setObjectName(QStringLiteral("cxTLGraphics"));
    cxTLGraphics->setColumnCount(1);
    cxTLGraphics->setHeaderLabels({Tr("Ueberschrift")});
    cxTLGraphics->setRootIsDecorated(false);
    cxTLGraphics->setItemDelegate(new TGraphicsDelegate(cxTLGraphics));
    cxTLGraphics->header()->setStretchLastSection(true);
    // The scheme's content colour, odd rows a little darker.
    UcxControlProcs::SetSchemeRowColors(*cxTLGraphics);
    layout->addWidget(cxTLGraphics, 1);
}

TFrameSelectGraphics::~TFrameSelectGraphics() = default;

QAction* TFrameSelectGraphics::FindAction(const QString& Name) const {
    return findChild<QAction*>(Name, Qt::FindDirectChildrenOnly);
}

void TFrameSelectGraphics::SetPrintables(const TPrintableList& Value) {
    // Emptied before the new list comes in: RefreshList first collects the ticks of the tree, and
    // old nodes would write theirs to the same indices of the new list.
    cxTLGraphics->clear();
    FPrintables->Assign(Value);
    RefreshList(FGUID);
}

void TFrameSelectGraphics::CollectChecks() {
    for (int i = 0; i < cxTLGraphics->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* node = cxTLGraphics->topLevelItem(i);
        // Goes by the stored index, not by the row, since nodes may have been moved. Printables
        // without a node keep the tick they have in the list.
        FPrintables->SetChecked(node->data(0, cRolePrintable).toInt(),
                                node->checkState(0) == Qt::Checked);
    }
}

TPrintableList& TFrameSelectGraphics::GetPrintables() {
    // The tree may hold newer ticks than the list, so they are fetched before the reference goes
    // out. Ticks set later need another call.
    CollectChecks();
    return *FPrintables;
}

void TFrameSelectGraphics::SetAssignedOnly(bool Value) {
    FAssignedOnly = Value;
    RefreshList(FGUID);
}

void TFrameSelectGraphics::RefreshList(const QUuid& GUID) {
    // A tick the user set is not lost by showing the list again.
    CollectChecks();
    FGUID = GUID;
    // Comes after CollectChecks, as the node indices belong to the list as it was before the
    // refresh.
    if (!GUID.isNull()) FPrintables->RefreshObjects(GUID);
    // The nodes are made again in list order, so places gained with ActionUp or ActionDown are
    // lost here.
    cxTLGraphics->clear();
    const TImageList* images =
        DMGui::DataModuleGUI() ? &DMGui::DataModuleGUI()->ImageListTB16() : nullptr;
    for (int32_t i = 0; i < FPrintables->Count(); ++i) {
        const TPrintable* printable = FPrintables->Items(i);
        if (!printable || printable->Kind() == pkNone) continue;
        const bool assigned = FPrintables->HasComponent(i);
        // With FAssignedOnly on, a printable without a component is left out; one that is printed
        // by default is left out either way.
        if ((FAssignedOnly && !assigned) || FPrintables->WantPrintDefaults(i)) continue;
        auto* node = new QTreeWidgetItem(cxTLGraphics);
        const QString caption = FPrintables->PrintCaptions(i);
        node->setText(0, caption.isEmpty() ? FPrintables->Captions(i) : caption);
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        node->setCheckState(0, FPrintables->Checked(i) ? Qt::Checked : Qt::Unchecked);
        const int32_t image = printable->Kind() == pkTable ? cImageTable : cImageGraph;
        node->setData(0, cRolePrintable, i);
        node->setData(0, cRoleImage, image);
        node->setData(0, cRoleAssigned, assigned);
        node->setForeground(0, assigned ? QColor(Qt::black) : QColor(Qt::gray));
        // An image number past the end leaves the node without an icon; number 52 needs a list of
        // at least 53.
        if (images && image < images->Count())
            node->setIcon(0, QIcon(QPixmap::fromImage(images->Image(image))));
    }
}

void TFrameSelectGraphics::ActionUpExecute() {
    UcxControlProcs::MoveUpcxTL(*cxTLGraphics);
}

void TFrameSelectGraphics::ActionDownExecute() {
    UcxControlProcs::MoveDowncxTL(*cxTLGraphics);
}

void TFrameSelectGraphics::ActionResetExecute() {
    CollectChecks();
    FPrintables->ResetChecked();
    // The reset ticks are shown, not the tree's old ones.
    cxTLGraphics->clear();
    RefreshList(FGUID);
}

void TFrameSelectGraphics::ActionShowAllExecute() {
    SetAssignedOnly(!FAssignedOnly);
    // The check mark is set from FAssignedOnly rather than left to the click, so it is also right
    // when this method is called directly. setChecked does not emit triggered, so the handler is
    // not run again.
    if (QAction* action = FindAction(QStringLiteral("ActionShowAll")))
        action->setChecked(!FAssignedOnly);
}
