// The unit object of the automation server: the quantity and the current
// unit of one parameter, and where parameter and unit objects find the item
// they stand for.
#pragma once

#include "automation/ComObj.h"
#include "core/framework/CompCalcLinkModules.h"

#include <QPointer>

#include <cstdint>

class TCalcItem;

// One calculation item of a document by its position in the document's
// sorted item list, fixed at creation. The document is held by a guarded
// reference: once it is gone every call that needs it fails.
class TParameterTarget {
public:
    TParameterTarget(TAncestorCalcModule* ASCM, int32_t AParameterIndex, bool AIsOptionalData);

    TAncestorCalcModule* SuperCalcModule() const { return FSuperCalcModule; }
    int32_t ParameterIndex() const { return FParameterIndex; }
    bool IsOptionalData() const { return FIsOptionalData; }
    // Raises when the document was closed or the position is gone; none
    // for a negative position.
    TCalcItem* CalcItem() const;

private:
    QPointer<TAncestorCalcModule> FSuperCalcModule;
    bool FHadModule;
    int32_t FParameterIndex;
    bool FIsOptionalData;
};

class TCalcUnit : public TAutoObject {
    Q_OBJECT

public:
    TCalcUnit(const TParameterTarget& ATarget, TAutoObject* AApplication, TAutoObject* AParent);

    TCalcItem* CalcItem() const { return FTarget.CalcItem(); }

private:
    TParameterTarget FTarget;
};
