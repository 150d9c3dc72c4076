#include "modules/controlvalves/ControlValvesLibrary.h"

#include "base/rtl/ClassRegistry.h"
#include "modules/controlvalves/DMValves.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "modules/controlvalves/SCMControlValves.h"
#include "modules/controlvalves/SCMSteamConverter.h"
#include "modules/controlvalves/uRiDescription.h"

#if __has_include("modules/controlvalves/SCMSteamCooler.h")
#include "modules/controlvalves/SCMSteamCooler.h"
#define FQCV_STEAM_COOLER 1
#endif

#include <array>

namespace {

// In the order of registration; unregistered in the reverse order.
std::array cClasses{
    tRiOutputParameter::ClassInfo(), TSCMCVMixPhase::ClassInfo(),
    TSCM3ControlValves::ClassInfo(), TSCMSteamConverter::ClassInfo(),
#ifdef FQCV_STEAM_COOLER
    TSCMSteamCooler::ClassInfo(),
#endif
};

bool gStarted = false;

// The library's units start when it is loaded and finish when it unloads.
struct TControlValvesLibraryUnit {
    TControlValvesLibraryUnit() { ControlValvesLibrary::Initialize(); }
    ~TControlValvesLibraryUnit() { ControlValvesLibrary::Finalize(); }
} const gUnit;

} // namespace

namespace ControlValvesLibrary {

void Initialize() {
    if (gStarted) return;
    gStarted = true;
    for (const TClassInfo* c : cClasses)
        ClassRegistry::RegisterClass(c);
    DMValves::Create();
}

void Finalize() {
    if (!gStarted) return;
    gStarted = false;
    DMValves::Free();
    for (auto it = cClasses.rbegin(); it != cClasses.rend(); ++it)
        ClassRegistry::UnRegisterClass(*it);
}

} // namespace ControlValvesLibrary
