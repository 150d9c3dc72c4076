// Start-up of the actuated-valve library: while it is loaded the three data
// switches and the document class are known by class name (files and the
// calculation-kind table create them by name), the torque chart window
// has its one global and the actuator exchange data exists once.
#pragma once

#include <cstdint>

namespace ActValveLibrary {

// Starts the units in their fixed order; a unit runs its start only on its
// first start. Runs when the library is loaded.
void Initialize();
// Undoes one start of each unit in the reverse order; a unit stops when its
// last start is undone (the chart window is freed, the classes leave the
// registry). Runs when the library unloads.
void Finalize();
// How often the units are started now (0 when stopped).
int32_t StartCount();

} // namespace ActValveLibrary
