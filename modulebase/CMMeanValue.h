// The arithmetic or geometric mean of two values of one quantity, which
// the owner chooses for the three items.
#pragma once

#include "core/framework/CompCalcLink.h"

class tCMMeanValue : public TCalcModule {
    Q_OBJECT
    Q_PROPERTY(tVarQuantityParameter* a READ a WRITE Seta)
    Q_PROPERTY(tVarQuantityParameter* b READ b WRITE Setb)
    Q_PROPERTY(tVarQuantityParameter* M READ M WRITE SetM)
    Q_PROPERTY(TCalcSwitch* square READ square WRITE Setsquare)

public:
    Q_INVOKABLE explicit tCMMeanValue(QObject* AOwner = nullptr);
    // Switches the module off before its items go.
    ~tCMMeanValue() override;

    // M: the geometric mean with square on (undefined for a negative
    // product), else the arithmetic mean.
    void Calculate() override;

    tVarQuantityParameter* a() const { return fa; }
    void Seta(tVarQuantityParameter* Value) { fa = Value; }
    tVarQuantityParameter* b() const { return fb; }
    void Setb(tVarQuantityParameter* Value) { fb = Value; }
    tVarQuantityParameter* M() const { return fM; }
    void SetM(tVarQuantityParameter* Value) { fM = Value; }
    TCalcSwitch* square() const { return fsquare; }
    void Setsquare(TCalcSwitch* Value) { fsquare = Value; }

private:
    tVarQuantityParameter* fa;
    tVarQuantityParameter* fb;
    tVarQuantityParameter* fM;
    TCalcSwitch* fsquare;
};
