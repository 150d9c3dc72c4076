#include "core/controls/fMultiSwitchChooseItems.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TFormChooseMSItems::TFormChooseMSItems(QWidget* Parent)
    : QDialog(Parent), fPanelHeader(new QLabel(this)), fListBoxNewItems(new QListWidget(this)),
      fButtonOk(new QPushButton(Rtl::Translate(QStringLiteral("OK")), this)),
      fButtonCancel(new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this)) {
    setObjectName(QStringLiteral("FormChooseMSItems"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Item Names")));
    fPanelHeader->setObjectName(QStringLiteral("PanelHeader"));
    fPanelHeader->setWordWrap(true);
    fListBoxNewItems->setObjectName(QStringLiteral("ListBoxNewItems"));
    fListBoxNewItems->setSelectionMode(QAbstractItemView::SingleSelection);
    fButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    fButtonOk->setDefault(true);
    fButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(fButtonOk);
    buttons->addWidget(fButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fPanelHeader);
    layout->addWidget(fListBoxNewItems);
    layout->addLayout(buttons);

    connect(fButtonOk, &QPushButton::clicked, this, &TFormChooseMSItems::accept);
    connect(fButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fListBoxNewItems, &QListWidget::itemDoubleClicked, this, &TFormChooseMSItems::accept);
}

void TFormChooseMSItems::accept() {
    if (fListBoxNewItems->currentRow() < 0) return;
    QDialog::accept();
}

namespace fMultiSwitchChooseItems {

bool ChooseItem(const QString& Header, const QStringList& Items, int32_t& Index) {
    if (!YRKComCtrls::CanShowBox()) return false;
    TFormChooseMSItems dialog(YRKComCtrls::DialogOwner());
    dialog.PanelHeader()->setText(Header);
    dialog.ListBoxNewItems()->addItems(Items);
    if (dialog.exec() != QDialog::Accepted) return false;
    Index = dialog.ListBoxNewItems()->currentRow();
    return Index >= 0;
}

} // namespace fMultiSwitchChooseItems

namespace {

// The framework's chooser is this dialog unless someone answers in its place.
const bool cChooserInstalled = [] {
    CompCalcLink::SetChooseMSItemHook(&fMultiSwitchChooseItems::ChooseItem);
    return true;
}();

} // namespace
