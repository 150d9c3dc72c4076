#include "core/windows/FItemInfo.h"

#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkItems.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormItemInfo::TFormItemInfo(QWidget* AOwner) : TFormMinMax(AOwner) {
    setObjectName(QStringLiteral("FormItemInfo"));
    setWindowTitle(Rtl::Translate(QStringLiteral("Information ueber den Parameter")));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    auto field = [&](const char* Label) {
        auto* edit = new QLineEdit(this);
        edit->setReadOnly(true);
        fields->addRow(QString::fromLatin1(Label), edit);
        return edit;
    };
    EditName = field("Name:");
    EditCaption = field("Caption:");
    EditShortCaption = field("ShortCaption:");
    EditControl = field("Control:");
    layout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    RefreshInfos();
}

void TFormItemInfo::SetCalcItem(TCalcItem* Value) {
    FCalcItem = Value;
}

void TFormItemInfo::SetCalcControl(QWidget* Value) {
    FCalcControl = Value;
}

void TFormItemInfo::SetItemName(const QString& Value) {
    FItemName = Value;
}

void TFormItemInfo::SetHelpFileName(const QString& Value) {
    FHelpFileName = Value;
}

void TFormItemInfo::RefreshInfos() {
    const QString none = QStringLiteral("-");
    EditName->setText(!FItemName.isEmpty() ? FItemName : FCalcItem ? FCalcItem->Name() : none);
    EditCaption->setText(FCalcItem ? FCalcItem->GetCaption() : none);
    EditShortCaption->setText(FCalcItem ? FCalcItem->GetShortCaption() : none);
    EditControl->setText(FCalcControl ? FCalcControl->objectName() : none);
}

void TFormItemInfo::showEvent(QShowEvent* Event) {
    RefreshInfos();
    TFormMinMax::showEvent(Event);
}
