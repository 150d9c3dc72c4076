// The unit object of the automation server: the quantity and the current
// unit of one parameter, and where parameter and unit objects find the item
// they stand for.
#pragma once

#include "automation/ComObj.h"
#include "core/framework/CompCalcLinkModules.h"

#include <QPointer>

#include <cstdint>

class TCalcItem;
class TFQAdditionalData;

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
    // for a negative position. For an additional-data field the embedded
    // parameter of a parameter field, else none.
    TCalcItem* CalcItem() const {
        // Every read of a parameter object asks for its item, most often one
        // of an open document at a position it still has: that answer in
        // place, every other one as before.
        if (!FIsOptionalData && FParameterIndex >= 0)
            if (const TAncestorCalcModule* document = FSuperCalcModule.data()) {
                const std::vector<TCalcItemEntry>& items = document->GetCalcItems();
                if (std::size_t(FParameterIndex) < items.size())
                    return items[std::size_t(FParameterIndex)].Item;
            }
        return CalcItemOtherwise();
    }
    // The additional-data field, bound to the field at the position given at
    // creation: after a move it is still that field, and once the field is
    // deleted every call raises. None for a calculation item.
    TFQAdditionalData* AddDataParam() const {
        return FIsOptionalData ? AddDataField() : nullptr;
    }

private:
    TCalcItem* CalcItemOtherwise() const;
    TFQAdditionalData* AddDataField() const;

    QPointer<TAncestorCalcModule> FSuperCalcModule;
    QPointer<QObject> FField;
    bool FHadModule;
    int32_t FParameterIndex;
    bool FIsOptionalData;
};

class TCalcUnit : public TAutoObject {
    Q_OBJECT

public:
    TCalcUnit(const TParameterTarget& ATarget, TAutoObject* AApplication, TAutoObject* AParent);

    TCalcItem* CalcItem() const { return FTarget.CalcItem(); }

    // The members a client calls by name, for the server's own callers.
    QString QuantityName() const;
    int32_t Quantity() const;
    QString UnitName() const;
    int32_t CurrentUnit() const;
    void SetUnitName(const QString& Value);

private:
    TParameterTarget FTarget;
};
