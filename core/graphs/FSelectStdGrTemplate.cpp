#include "core/graphs/FSelectStdGrTemplate.h"

#include "base/rtl/Translate.h"
#include "core/graphs/UStdGraphSettings.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

TFormSelectStdGrTemplate::TFormSelectStdGrTemplate(TStdGraphSettingsList* List, QWidget* AOwner)
    : QDialog(AOwner), FList(List), FTemplates(new QListWidget(this)) {
    setWindowTitle(Rtl::Translate(QStringLiteral("Neue Abhaengigkeitsgrafik")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FTemplates);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FTemplates, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    for (int32_t i = 0; FList && i < FList->Count(); ++i)
        if (FList->Item(i)->IsTemplate()) {
            auto* item = new QListWidgetItem(FList->Item(i)->Title, FTemplates);
            item->setData(Qt::UserRole, FList->Item(i)->GUID);
        }
    if (FTemplates->count() > 0) FTemplates->setCurrentRow(0);
}

TStdGraphSettings* TFormSelectStdGrTemplate::Selected() const {
    QListWidgetItem* item = FTemplates->currentItem();
    return item && FList ? FList->ByGUID(item->data(Qt::UserRole).toUuid()) : nullptr;
}

void TFormSelectStdGrTemplate::SetSelectedIndex(int Index) {
    FTemplates->setCurrentRow(Index);
}
