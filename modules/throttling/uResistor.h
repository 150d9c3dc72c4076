// The construction of a multi-stage resistor after a valve as the main module
// keeps it: one record a stage, carried by the output parameter that shows
// the resistor structure's sound level.
#pragma once

#include "core/framework/CompCalcLinkParamKinds.h"

#include <vector>

struct TClassInfo;

// One stage: its flow coefficient, the pressures before and after it and
// its nominal diameter.
struct tResistorStage {
    Extended fkv = 0;
    Extended fp1 = 0;
    Extended fp2 = 0;
    Extended fnDN = 0;
};
using tResistorList = std::vector<tResistorStage>;

class TResistorOutputParameter : public TOutputParameter {
    Q_OBJECT

public:
    explicit TResistorOutputParameter(QObject* AOwner = nullptr);
    TResistorOutputParameter(QObject* AOwner, TQuantity Quantity);
    ~TResistorOutputParameter() override;

    static const TClassInfo* ClassInfo();

    const tResistorList& GetResistorList() const { return fResistorList; }
    // Takes over the stages; the changed flag is the caller's to set.
    void AssignConstruction(const tResistorList& List);
    bool GetConstructionChanged() const { return fConstructionChanged; }
    void SetConstructionChanged(bool Value) { fConstructionChanged = Value; }

private:
    tResistorList fResistorList;
    bool fConstructionChanged = false;
};
