// The main module of the actuated-valve document: every item the engineer
// sees and the file stores (the selected valve and its data, the valve
// torques net, gross and with safety factor, the operating-condition
// correction, the pneumatic and the electric actuator, the requirements on
// the actuator, the margins and the data-sheet entries), and its reactions
// to changes between calculations.
#pragma once

#include "modulebase/CustomMCMMaterial.h"
#include "modules/actuatedvalves/ActValveItemKinds.h"

class TActValveActuatorListSwitch;
class TActValveEActuatorListSwitch;
class TActValveListSwitch;
class TCalcListSwitch;
class TCalcSwitch;
class TDataListSwitch;
class TDataMultiSwitch;
class TInputParameter;
class TModifyParameter;
class TODCFInputParameter;
class TOutputParameter;
class tCalcString;

Q_MOC_INCLUDE("core/framework/CompCalcLinkParamKinds.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkMultiSwitches.h")
Q_MOC_INCLUDE("core/framework/CompCalcLinkLookupSwitches.h")
Q_MOC_INCLUDE("core/framework/uODCF.h")
Q_MOC_INCLUDE("modules/actuatedvalves/UDBActValveActuatorInterface.h")
Q_MOC_INCLUDE("modules/actuatedvalves/UDBActValveEActuatorInterface.h")

class TMCMActValve : public TCustomMCMMaterial {
    Q_OBJECT
#define AV_ITEM(Name, Kind, ...) Q_PROPERTY(AV_CLASS_##Kind* Name READ Name WRITE Set##Name)
#include "modules/actuatedvalves/MCMActValveItems.h"
#undef AV_ITEM

public:
    // The items of the table, registered in its order; the acting method
    // and the requested drive medium do not offer their blank entry.
    Q_INVOKABLE explicit TMCMActValve(QObject* AOwner = nullptr);
    ~TMCMActValve() override;

    // After the base's handling: the electric torques are approximated again
    // when one of them changes state; a new mains type clears a voltage that
    // does not fit it; t1Min hands its unit to the correction settings; the
    // fail-safe action names the spring and air torques.
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override;
    // The missing electric torques from the settable ones.
    void ApproximateETorques();

#define AV_ITEM(Name, Kind, ...)                                                                   \
    AV_CLASS_##Kind* Name() const {                                                                \
        return f##Name;                                                                            \
    }                                                                                              \
    void Set##Name(AV_CLASS_##Kind* Value) {                                                       \
        f##Name = Value;                                                                           \
    }
#include "modules/actuatedvalves/MCMActValveItems.h"
#undef AV_ITEM

private:
    void CaptionTorquesByFailSafe();
    void CheckVoltageForMains();

#define AV_ITEM(Name, Kind, ...) AV_CLASS_##Kind* f##Name = nullptr;
#include "modules/actuatedvalves/MCMActValveItems.h"
#undef AV_ITEM
};
