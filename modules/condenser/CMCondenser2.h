// The condensing step module of the condenser: copies its parameters into
// the condenser engine, condensing at the boiling temperature when the
// vapour is hotter, writes the results back and posts the messages of the
// condensing side (coolant as hot as the vapour, superheated vapour, wall
// too thick, nozzles too fast).
#pragma once

#include "core/framework/CompCalcLink.h"

class TCondenser2;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")

#define CD_CLASS_In TInputParameter
#define CD_CLASS_Out TOutputParameter
#define CD_CLASS_IO TInOutParameter
#define CD_CLASS_LS TCalcListSwitch

class TCMCondenser2 : public TCalcModule {
    Q_OBJECT
#define CD_ITEM(Name, Kind, Quantity) Q_PROPERTY(CD_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/condenser/CMCondenser2Items.h"
#undef CD_ITEM

public:
    Q_INVOKABLE explicit TCMCondenser2(QObject* AOwner = nullptr);
    ~TCMCondenser2() override;

    // Only while active. The film temperature difference is iterated until
    // it has settled before the results are read.
    void Calculate() override;

    TCondenser2* Condenser2() const {
        return fCondenser2;
    }

    // The numbered checks on the items' present values.
    void CheckPlausibility();

#define CD_ITEM(Name, Kind, Quantity)                                                              \
    CD_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(CD_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/condenser/CMCondenser2Items.h"
#undef CD_ITEM

private:
    void CopyInputs();
    void AssignResults();
    void Post(int32_t No, std::initializer_list<TCalcItem*> Items);

    TCondenser2* fCondenser2;
    bool fCalculating = false;
#define CD_ITEM(Name, Kind, Quantity) CD_CLASS_##Kind* f##Name = nullptr;
#include "modules/condenser/CMCondenser2Items.h"
#undef CD_ITEM
};
