// The main module of the condenser document: three media (1 the coolant,
// 2 the condensing vapour, 3 the condensate), the geometry, fouling and
// flows of the condenser and the results its two step modules fill; it
// compares the heat duty the condenser transfers with the one required.
#pragma once

#include "modulebase/CustomMCM3Substances.h"

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")

#define CM_CLASS_In TInputParameter
#define CM_CLASS_Out TOutputParameter
#define CM_CLASS_IO TInOutParameter

class TMCMCondenser2 : public CustomMCM3Substances::TCustomMCM3Substances {
    Q_OBJECT
#define CM_ITEM(Name, Kind, Quantity, Short, Caption)                                              \
    Q_PROPERTY(CM_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/condenser/MCMCondenser2Items.h"
#undef CM_ITEM

public:
    Q_INVOKABLE explicit TMCMCondenser2(QObject* AOwner = nullptr);
    ~TMCMCondenser2() override;

    // Only while active: the medium calculation, the detail levels of the
    // condenser's media and the heat-duty check.
    void Calculate() override;
    // Too large by 30 % or more, or too small: on the present values of
    // QReal and Q, silent while one of them is undefined.
    void CheckHeatDuty();

#define CM_ITEM(Name, Kind, Quantity, Short, Caption)                                              \
    CM_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(CM_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/condenser/MCMCondenser2Items.h"
#undef CM_ITEM

private:
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items);

#define CM_ITEM(Name, Kind, Quantity, Short, Caption) CM_CLASS_##Kind* f##Name = nullptr;
#include "modules/condenser/MCMCondenser2Items.h"
#undef CM_ITEM
};
