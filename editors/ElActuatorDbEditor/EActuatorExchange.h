// The program's electric-actuator exchange data as the device editor
// window's transfers use it.
#pragma once

#include "core/database/DMElAct.h"
#include "editors/ElActuatorDbEditor/DMEActuatorXls.h"
#include "editors/devices/DeviceExchange.h"

#include <memory>

inline std::unique_ptr<TDeviceExchange> NewEActuatorExchange() {
    return std::make_unique<TDeviceExchangeOf<TDataModuleEActuatorXls, TDataModuleEActuator>>(
        DMEActuatorXls::DataModuleEActuatorXls(), &TDataModuleEActuatorXls::DAFFAESeries);
}
