// Settings written by any test of this program land below a temporary
// folder, never in the real configuration of the user or the machine.
#include "tests/base/settings/SettingsTestFolders.h"

namespace {

const TSettingsTestFolders gProgramSettingsFolders;

} // namespace
