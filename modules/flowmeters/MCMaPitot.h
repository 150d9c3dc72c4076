// The main module of the pitot-tube record document: the items of one record
// of the pitot-tube database (ranges, probe data and the coefficients of the
// maximum differential pressure) and the checks that keep the record
// consistent: which inputs the chosen variants use, ranges whose lower end
// is not below the upper one, and the coefficients below the highest one
// given.
#pragma once

#include "core/framework/CompCalcLinkModules.h"

#include <cstdint>

class TCalcListSwitch;
class TCalcSwitch;
class TInputParameter;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

class tMCMaPitot : public TMainCalcModule {
    Q_OBJECT
#define AP_ITEM(Name, Kind, ...) Q_PROPERTY(AP_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/flowmeters/MCMaPitotItems.h"
#undef AP_ITEM

public:
    // "§1 ist nicht groesser als §2": a lower end not below the upper one.
    static constexpr int32_t cMsgNotGreater = 1102;

    // The items in the order of the item table, the coupled units and the
    // lower bounds, then the item list.
    Q_INVOKABLE explicit tMCMaPitot(QObject* AOwner = nullptr);
    ~tMCMaPitot() override;

    // Enabled states, the parameter check, the range checks and the lower
    // coefficients; the values it sets itself start no second pass.
    void Calculate() override;

#define AP_ITEM(Name, Kind, ...)                                                                   \
    AP_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(AP_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/flowmeters/MCMaPitotItems.h"
#undef AP_ITEM

private:
    void CheckRanges();
    void FillLowerCoefficients();

#define AP_ITEM(Name, Kind, ...) AP_CLASS_##Kind* f##Name = nullptr;
#include "modules/flowmeters/MCMaPitotItems.h"
#undef AP_ITEM
    bool fCalculating = false;
};
