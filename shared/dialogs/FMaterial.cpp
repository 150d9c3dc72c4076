#include "shared/dialogs/FMaterial.h"

#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkParameters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormMaterial::TFormMaterial(QWidget* AOwner, teMaterialDialogCaller ACaller)
    : TFormValueDialog(AOwner), fCaller(ACaller) {
    setObjectName(QStringLiteral("FormMaterial"));
    QString caption = Rtl::Translate(QStringLiteral("Werkstoffauswahl"));
    switch (ACaller) {
    case mdcValve:
        caption += QStringLiteral(" - ") + Rtl::Translate(QStringLiteral("Gehaeuse"));
        break;
    case mdcOrifice:
        caption += QStringLiteral(" - ") + Rtl::Translate(QStringLiteral("Blende"));
        break;
    case mdcThermowell:
        caption += QStringLiteral(" - ") + Rtl::Translate(QStringLiteral("Schuztzrohr"));
        break;
    default:
        break;
    }
    setWindowTitle(caption);
    setMinimumSize(480, 480);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Rtl::Translate(QStringLiteral("Name")), this));
    FEditName = new QLineEdit(this);
    FEditName->setObjectName(QStringLiteral("EditName"));
    layout->addWidget(FEditName);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    FButtonOk = new QPushButton(Rtl::Translate(QStringLiteral("OK")), this);
    FButtonCancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this);
    buttons->addStretch();
    buttons->addWidget(FButtonOk);
    buttons->addWidget(FButtonCancel);
    layout->addLayout(buttons);
    connect(FButtonOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(FButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormMaterial::SetMatNameItem(TCalcItem* Value) {
    FMatNameItem = Value;
    FEditName->setText(Value ? Value->GetText() : QString());
}

void TFormMaterial::OkClick() {
    if (FMatNameItem) {
        FMatNameItem->SetText(FEditName->text().trimmed());
        ApplyValues();
    }
    accept();
}
