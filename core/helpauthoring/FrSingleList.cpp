#include "core/helpauthoring/FrSingleList.h"

#include "base/rtl/Dialogs.h"
#include "base/rtl/Translate.h"
#include "core/helpauthoring/FHelpEditorDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString Tr(const char* AText) {
    return Rtl::Translate(QString::fromUtf8(AText));
}

} // namespace

TFrameSingleList::TFrameSingleList(QWidget* AOwner)
    : QFrame(AOwner), FAddHeadline(Tr("Hinzufuegen")) {
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    ToolBar = new QToolBar(this);
    ActionAdd = ToolBar->addAction(Tr("Hinzufuegen"));
    ActionDelete = ToolBar->addAction(Tr("Loeschen"));
    ActionEdit = ToolBar->addAction(Tr("Bearbeiten"));
    ActionUp = ToolBar->addAction(Tr("Nach oben"));
    ActionDown = ToolBar->addAction(Tr("Nach unten"));
    ListBox = new QListWidget(this);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    main->addWidget(ToolBar);
    main->addWidget(ListBox, 1);
    connect(ActionAdd, &QAction::triggered, this, [this] { Add(); });
    connect(ActionDelete, &QAction::triggered, this, [this] { Delete(); });
    connect(ActionEdit, &QAction::triggered, this, [this] { Edit(); });
    connect(ActionUp, &QAction::triggered, this, [this] { MoveUp(); });
    connect(ActionDown, &QAction::triggered, this, [this] { MoveDown(); });
    connect(ListBox, &QListWidget::itemSelectionChanged, this, [this] { RefreshActions(); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { Edit(); });
    RefreshActions();
}

QStringList TFrameSingleList::Items() const {
    QStringList items;
    for (int i = 0; i < ListBox->count(); ++i)
        items << ListBox->item(i)->text();
    return items;
}

void TFrameSingleList::SetItems(const QStringList& Value) {
    ListBox->clear();
    ListBox->addItems(Value);
    RefreshActions();
}

bool TFrameSingleList::HasSelection() const {
    const QListWidgetItem* item = ListBox->currentItem();
    return item && item->isSelected();
}

bool TFrameSingleList::CanMoveDown() const {
    return HasSelection() && ListBox->currentRow() < ListBox->count() - 1;
}

bool TFrameSingleList::CanMoveUp() const {
    return HasSelection() && ListBox->currentRow() > 0;
}

void TFrameSingleList::RefreshActions() {
    ActionDelete->setEnabled(HasSelection());
    ActionEdit->setEnabled(HasSelection());
    ActionUp->setEnabled(CanMoveUp());
    ActionDown->setEnabled(CanMoveDown());
}

bool TFrameSingleList::AskText(QString& AText) const {
    TFormInput form(const_cast<TFrameSingleList*>(this));
    form.setWindowTitle(FAddHeadline);
    form.SetAllowEmpty(FAllowEmpty);
    form.Edit()->setText(AText);
    if (form.exec() != mrOk) return false;
    AText = form.Edit()->text();
    return true;
}

void TFrameSingleList::Add() {
    QString text;
    if (AskText(text)) {
        ListBox->addItem(text);
        ListBox->setCurrentRow(ListBox->count() - 1);
    }
    RefreshActions();
}

void TFrameSingleList::Edit() {
    if (HasSelection()) {
        QString text = ListBox->currentItem()->text();
        if (AskText(text)) ListBox->currentItem()->setText(text);
    }
    RefreshActions();
}

void TFrameSingleList::Delete() {
    if (HasSelection()) delete ListBox->takeItem(ListBox->currentRow());
    RefreshActions();
}

void TFrameSingleList::MoveBy(int ADelta) {
    const int row = ListBox->currentRow();
    QListWidgetItem* item = ListBox->takeItem(row);
    ListBox->insertItem(row + ADelta, item);
    ListBox->setCurrentRow(row + ADelta);
}

void TFrameSingleList::MoveUp() {
    if (CanMoveUp()) MoveBy(-1);
    RefreshActions();
}

void TFrameSingleList::MoveDown() {
    if (CanMoveDown()) MoveBy(1);
    RefreshActions();
}
