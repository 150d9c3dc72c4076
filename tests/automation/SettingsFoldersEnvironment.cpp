// Settings and private templates written by any test of this program land
// below a temporary folder, never in the real configuration of the user.
#include "tests/base/settings/SettingsTestFolders.h"

namespace {

const TSettingsTestFolders gProgramSettingsFolders;

} // namespace
