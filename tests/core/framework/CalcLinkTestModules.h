// Step modules with plain inputs for the tests of calculation sources and
// connectors: they pass every item event on as real modules do.
#pragma once

#include "core/framework/CompCalcLink.h"

class TLinkTestModule : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(TInputParameter* A READ A WRITE SetA)
    Q_PROPERTY(TInputParameter* B READ B WRITE SetB)
    Q_PROPERTY(TInputParameter* C READ C WRITE SetC)

public:
    explicit TLinkTestModule(QObject* AOwner = nullptr)
        : TCalcModule(AOwner), fA(new TInputParameter(this, qNoUnit)),
          fB(new TInputParameter(this, qNoUnit)), fC(new TInputParameter(this, qNoUnit)) {
        BuildParameterList();
    }
    void Calculate() override {
        DoBeforeCalculate();
        ++Calculations;
        DoAfterCalculate();
    }

    TInputParameter* A() const { return fA; }
    void SetA(TInputParameter* Value) { fA = Value; }
    TInputParameter* B() const { return fB; }
    void SetB(TInputParameter* Value) { fB = Value; }
    TInputParameter* C() const { return fC; }
    void SetC(TInputParameter* Value) { fC = Value; }

    int Calculations = 0;

private:
    TInputParameter* fA;
    TInputParameter* fB;
    TInputParameter* fC;
};
