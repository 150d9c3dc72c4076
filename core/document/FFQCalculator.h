// The shared pocket calculator: takes a value in a unit of a quantity, lets
// the user change it and hands it back when the user applies it.
#pragma once

#include "base/forms/FMinMax.h"
#include "base/rtl/Extended.h"
#include "base/units/CalcUnit.h"

class QPushButton;
class TFQNumEdit;

class TFormFQCalculator : public TFormMinMax {
    Q_OBJECT

public:
    explicit TFormFQCalculator(QWidget* AOwner = nullptr);

    void SetQuantity(TQuantity Value) { FQuantity = Value; }
    TQuantity Quantity() const { return FQuantity; }
    // The value in the quantity's base unit.
    void SetValue(Extended Value);
    Extended GetValue() const;
    // A value given in unit Unit of the quantity.
    void SetUnitValue(int32_t Unit, Extended Value);
    void SetWantApplyButton(bool Value);
    // The window whose parameters the calculator offers; not owned.
    void SetMainForm(QWidget* Value) { FMainForm = Value; }

private:
    TQuantity FQuantity = qNoUnit;
    int32_t FUnit = 0;
    TFQNumEdit* FEdit;
    QPushButton* FApply;
    QWidget* FMainForm = nullptr;
};

namespace FFQCalculator {

// Created on first use, freed with the application.
TFormFQCalculator* FormFQCalculator();

} // namespace FFQCalculator
