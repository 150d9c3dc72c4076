// Set-up of the calculation-module base library, run once by the program
// after the settings are available.
#pragma once

namespace FQMODULE {

// Loads the process-wide tables of the library from the settings.
void Initialize();

} // namespace FQMODULE
