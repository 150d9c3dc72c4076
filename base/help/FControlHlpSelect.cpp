#include "base/help/FControlHlpSelect.h"

#include "base/forms/YRKProcs.h"
#include "base/help/HelpFunc.h"
#include "base/rtl/Translate.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using YRKProcs::Scale;

namespace {

constexpr int cControlRole = Qt::UserRole;

QWidget* ControlOf(const QTreeWidgetItem* AItem) {
    return AItem ? qobject_cast<QWidget*>(AItem->data(0, cControlRole).value<QObject*>()) : nullptr;
}

QFrame* Panel(QWidget* AParent, const QString& AName) {
    auto* panel = new QFrame(AParent);
    panel->setObjectName(AName);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

} // namespace

TFormControlHlpSelect::TFormControlHlpSelect(QWidget* AOwner) : QDialog(AOwner) {
    setObjectName(QStringLiteral("FormControlHlpSelect"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Waehlen Sie ein Steuerelement aus")));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(Scale(12));
    setFont(font);

    FPanel2 = Panel(this, QStringLiteral("Panel2"));
    FTreeViewControls = new QTreeWidget(FPanel2);
    FTreeViewControls->setObjectName(QStringLiteral("TreeViewControls"));
    FTreeViewControls->setHeaderHidden(true);
    FTreeViewControls->setIndentation(Scale(19));
    FTreeViewControls->setColumnCount(1);
    auto* treeLayout = new QVBoxLayout(FPanel2);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(FTreeViewControls);

    FPanel1 = Panel(this, QStringLiteral("Panel1"));
    FPanel1->setFixedHeight(Scale(35));
    FPanel3 = Panel(FPanel1, QStringLiteral("Panel3"));
    FPanel3->setFixedWidth(Scale(204));
    FButtonOK = new QPushButton(Rtl::Translate(QStringLiteral("OK")), FPanel3);
    FButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    FButtonOK->setDefault(true);
    FButtonCancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), FPanel3);
    FButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* button : {FButtonOK, FButtonCancel})
        button->setFixedSize(Scale(92), Scale(26));
    connect(FButtonOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FTreeViewControls, &QTreeWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout(FPanel3);
    buttons->setContentsMargins(0, 0, Scale(6), 0);
    buttons->setSpacing(Scale(8));
    buttons->addWidget(FButtonOK);
    buttons->addWidget(FButtonCancel);
    auto* bottom = new QHBoxLayout(FPanel1);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch();
    bottom->addWidget(FPanel3);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FPanel2, 1);
    layout->addWidget(FPanel1);
    resize(Scale(441), Scale(312));
    setTabOrder(FTreeViewControls, FButtonOK);
    setTabOrder(FButtonOK, FButtonCancel);
}

void TFormControlHlpSelect::SetRootControl(QWidget* Value) {
    if (Value == FRootControl) return;
    FRootControl = Value;
    FillTreeView();
}

void TFormControlHlpSelect::AddControl(QTreeWidgetItem* AParent, QWidget* AControl) {
    const THlpInfos& infos = HelpFunc::HlpInfoClass();
    QObject* relevant = infos.GetRlvCtrl(AControl);
    if (!relevant) return;
    auto* item = AParent ? new QTreeWidgetItem(AParent) : new QTreeWidgetItem(FTreeViewControls);
    item->setText(0, infos.GetCtrlTitle(relevant, -1, false));
    item->setData(0, cControlRole, QVariant::fromValue(relevant));
    // A scroll area holds its controls in its content widget.
    QObject* holder = relevant;
    if (auto* scroll = qobject_cast<QScrollArea*>(relevant); scroll && scroll->widget())
        holder = scroll->widget();
    for (QWidget* child = infos.GetFirstCtrl(holder); child;
         child = infos.GetNextCtrl(child, holder))
        if (infos.IsRlvCtrl(child) || qobject_cast<QScrollArea*>(child)) AddControl(item, child);
}

void TFormControlHlpSelect::FillTreeView() {
    if (FRootControl) AddControl(nullptr, FRootControl);
    if (QTreeWidgetItem* first = FTreeViewControls->topLevelItem(0)) {
        FTreeViewControls->expandItem(first);
        std::function<void(QTreeWidgetItem*)> expand = [&](QTreeWidgetItem* AItem) {
            for (int i = 0; i < AItem->childCount(); ++i) {
                FTreeViewControls->expandItem(AItem->child(i));
                expand(AItem->child(i));
            }
        };
        expand(first);
        FTreeViewControls->setCurrentItem(first);
    }
}

QWidget* TFormControlHlpSelect::SelectedControl() const {
    const QList<QTreeWidgetItem*> selected = FTreeViewControls->selectedItems();
    return selected.isEmpty() ? nullptr : ControlOf(selected.first());
}

void TFormControlHlpSelect::SetSelectedControl(QWidget* Value) {
    if (!Value) {
        FTreeViewControls->clearSelection();
        FTreeViewControls->setCurrentItem(nullptr);
        return;
    }
    if (SelectedControl() == Value) return;
    std::function<QTreeWidgetItem*(QTreeWidgetItem*)> find =
        [&](QTreeWidgetItem* AItem) -> QTreeWidgetItem* {
        if (ControlOf(AItem) == Value) return AItem;
        for (int i = 0; i < AItem->childCount(); ++i)
            if (QTreeWidgetItem* found = find(AItem->child(i))) return found;
        return nullptr;
    };
    QTreeWidgetItem* first = FTreeViewControls->topLevelItem(0);
    QTreeWidgetItem* found = first ? find(first) : nullptr;
    if (found) {
        FTreeViewControls->setCurrentItem(found);
    } else {
        FTreeViewControls->clearSelection();
        FTreeViewControls->setCurrentItem(nullptr);
    }
}
