// Start-up of the control-valve library: while the library is loaded its
// document classes and the reliability-index output parameter are known by
// class name, so that documents are created by name and read back from
// files, and the valve data module exists.
#pragma once

namespace ControlValvesLibrary {

// Registers the classes in their fixed order, then creates the valve data
// module. Runs when the library is loaded; a second call changes nothing.
void Initialize();
// Frees the valve data module and clears its global, then takes the classes
// out of the registry. Runs when the library unloads.
void Finalize();

} // namespace ControlValvesLibrary
