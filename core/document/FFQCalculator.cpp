#include "core/document/FFQCalculator.h"

#include "base/controls/NumEdit.h"
#include "base/rtl/Translate.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TFormFQCalculator::TFormFQCalculator(QWidget* AOwner) : TFormMinMax(AOwner) {
    setWindowTitle(Rtl::Translate(QStringLiteral("Taschenrechner")));
    FEdit = new TFQNumEdit(this);
    FApply = new QPushButton(Rtl::Translate(QStringLiteral("Uebernehmen")), this);
    connect(FApply, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(Rtl::Translate(QStringLiteral("Abbrechen")), this);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FApply);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FEdit);
    layout->addLayout(buttons);
    FApply->hide();
}

void TFormFQCalculator::SetValue(Extended Value) {
    FUnit = 0;
    FEdit->SetValue(Value);
}

Extended TFormFQCalculator::GetValue() const {
    return CalcUnit::GetBasicUnitValue(FEdit->Value(), FUnit, FQuantity);
}

void TFormFQCalculator::SetUnitValue(int32_t Unit, Extended Value) {
    FUnit = Unit;
    FEdit->SetValue(Value);
}

void TFormFQCalculator::SetWantApplyButton(bool Value) {
    FApply->setVisible(Value);
}

namespace FFQCalculator {

TFormFQCalculator* FormFQCalculator() {
    static QPointer<TFormFQCalculator> calculator;
    if (!calculator) calculator = new TFormFQCalculator(nullptr);
    return calculator;
}

} // namespace FFQCalculator
