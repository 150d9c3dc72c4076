// The range of a value table: start value, upper limit and step width of
// one parameter, entered with the ordinary fields and checked by a
// calculation. The regression window's value table and the range dialog of
// the property diagrams enter their ranges through it; it is never stored.
#pragma once

#include "base/units/CalcUnit.h"
#include "core/framework/CompCalcLinkModules.h"

class TInputParameter;

namespace fStartValueTable {

class TCalcModuleDummy : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* LowerBound READ LowerBound WRITE SetLowerBound)
    Q_PROPERTY(TInputParameter* UpperBound READ UpperBound WRITE SetUpperBound)
    Q_PROPERTY(TInputParameter* Step READ Step WRITE SetStep)

public:
    // The three inputs in CalcQuantity; the step of a temperature is a
    // temperature difference, whose unit is not coupled to the start value's.
    TCalcModuleDummy(QObject* AOwner, TQuantity CalcQuantity);
    ~TCalcModuleDummy() override;

    // Missing inputs; a start value not below the upper limit posts two
    // out-of-bounds errors (number 2); a missing step is proposed as a
    // twentieth of the range, to 2 significant digits.
    void Calculate() override;

    TInputParameter* LowerBound() const { return fLowerBound; }
    void SetLowerBound(TInputParameter* Value) { fLowerBound = Value; }
    TInputParameter* UpperBound() const { return fUpperBound; }
    void SetUpperBound(TInputParameter* Value) { fUpperBound = Value; }
    TInputParameter* Step() const { return fStep; }
    void SetStep(TInputParameter* Value) { fStep = Value; }

private:
    TInputParameter* fLowerBound = nullptr;
    TInputParameter* fUpperBound = nullptr;
    TInputParameter* fStep = nullptr;
};

} // namespace fStartValueTable
