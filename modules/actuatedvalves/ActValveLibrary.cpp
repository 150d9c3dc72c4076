#include "modules/actuatedvalves/ActValveLibrary.h"

#include "base/rtl/ClassRegistry.h"
#include "modules/actuatedvalves/DMAVActuatorXls.h"
#include "modules/actuatedvalves/DMAVValveXls.h"
#include "modules/actuatedvalves/SCMActValve.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"
#include "modules/actuatedvalves/fAVChart.h"

#include <QCoreApplication>

#include <array>

namespace {

// One unit of the library with its start counter.
struct TUnit {
    void (*Start)();
    void (*Stop)();
    int32_t Count = 0;
};

template <const TClassInfo* (*Info)()> TUnit ClassUnit() {
    return {[] { ClassRegistry::RegisterClass(Info()); },
            [] { ClassRegistry::UnRegisterClass(Info()); }};
}

// In the order of the start; stopped in the reverse order.
std::array<TUnit, 9> gUnits{
    ClassUnit<&TActValveActuatorListSwitch::ClassInfo>(),
    ClassUnit<&TActValveListSwitch::ClassInfo>(),
    ClassUnit<&TActValveEActuatorListSwitch::ClassInfo>(),
    ClassUnit<&TSCMActValve::ClassInfo>(),
    TUnit{[] { fAVChart::fFormAVChart = nullptr; },
          [] {
              TFormAVChart* form = fAVChart::fFormAVChart;
              fAVChart::fFormAVChart = nullptr;
              // Without the application a window can no longer be freed;
              // the process is ending then.
              if (form && QCoreApplication::instance()) delete form;
          }},
    // The actuator exchange data lives while the library is loaded.
    TUnit{[] { DMAVActuatorXls::Create(); }, [] { DMAVActuatorXls::Free(); }},
    // The merge of user actuators: its objects are made per call, so it has
    // nothing to prepare (no COM on this platform).
    TUnit{[] {}, [] {}},
    // The valve exchange data likewise, and the merge of user valves.
    TUnit{[] { DMAVValveXls::Create(); }, [] { DMAVValveXls::Free(); }},
    TUnit{[] {}, [] {}},
};

// The library's units start when it is loaded and stop when it unloads.
struct TActValveLibraryUnit {
    TActValveLibraryUnit() { ActValveLibrary::Initialize(); }
    ~TActValveLibraryUnit() { ActValveLibrary::Finalize(); }
} const gUnit;

} // namespace

namespace ActValveLibrary {

void Initialize() {
    for (TUnit& unit : gUnits)
        if (unit.Count++ == 0) unit.Start();
}

void Finalize() {
    for (auto it = gUnits.rbegin(); it != gUnits.rend(); ++it)
        if (it->Count > 0 && --it->Count == 0) it->Stop();
}

int32_t StartCount() {
    return gUnits.front().Count;
}

} // namespace ActValveLibrary
