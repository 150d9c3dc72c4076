// The coolant step module of the condenser: copies its parameters into the
// coolant engine, writes the results back and posts the messages of the
// coolant side (melting and boiling coolant, pressure drop above the inlet
// pressure, fast nozzle, laminar flow).
#pragma once

#include "core/framework/CompCalcLink.h"

class tCoolant;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")

#define CK_CLASS_In TInputParameter
#define CK_CLASS_Out TOutputParameter

class tCMCoolant : public TCalcModule {
    Q_OBJECT
#define CK_ITEM(Name, Kind, Quantity) Q_PROPERTY(CK_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/condenser/CMCoolantItems.h"
#undef CK_ITEM

public:
    Q_INVOKABLE explicit tCMCoolant(QObject* AOwner = nullptr);
    ~tCMCoolant() override;

    // Whenever the document calls it, active or not.
    void Calculate() override;

    tCoolant* Coolant() const {
        return fCoolant;
    }

    // The numbered checks on the items' present values.
    void CheckPlausibility();

#define CK_ITEM(Name, Kind, Quantity)                                                              \
    CK_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(CK_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/condenser/CMCoolantItems.h"
#undef CK_ITEM

private:
    void CalculateModule();
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items);

    tCoolant* fCoolant;
    bool fCalculating = false;
#define CK_ITEM(Name, Kind, Quantity) CK_CLASS_##Kind* f##Name = nullptr;
#include "modules/condenser/CMCoolantItems.h"
#undef CK_ITEM
};
