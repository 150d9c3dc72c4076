#include "core/substances/FSubstances.h"

#include "base/rtl/Translate.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkSources.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TFormSubstances::TFormSubstances(QWidget* AOwner, teSubstanceDialogCaller ACaller)
    : TFormValueDialog(AOwner), fCaller(ACaller) {
    setWindowTitle(Rtl::Translate(QStringLiteral("Stoffauswahl")));
    auto* layout = new QVBoxLayout(this);
    CalcNumContainerName = new TCalcNumContainer(this);
    CalcNumContainerName->setObjectName(QStringLiteral("CalcNumContainerName"));
    CalcNumContainerCasNo = new TCalcNumContainer(this);
    CalcNumContainerCasNo->setObjectName(QStringLiteral("CalcNumContainerCasNo"));
    layout->addWidget(CalcNumContainerName);
    layout->addWidget(CalcNumContainerCasNo);
    layout->addStretch();
    auto* buttons = new QDialogButtonBox(this);
    FButtonOk =
        buttons->addButton(Rtl::Translate(QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    FButtonCancel = buttons->addButton(Rtl::Translate(QStringLiteral("Abbrechen")),
                                       QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(400, 160);
}

void TFormSubstances::done(int Result) {
    if (Result == QDialog::Accepted)
        ApplyValues();
    else
        Restore();
    TFormValueDialog::done(Result);
}
