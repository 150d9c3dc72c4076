// Settings and private templates written by any test of this program land
// below a temporary folder, never in the real configuration of the user.
// The runner started again under its own bus keeps the folders of the
// process that started it: the libraries have read the settings from them
// as they loaded.
#include "tests/base/settings/SettingsTestFolders.h"

#include <optional>

namespace {

std::optional<TSettingsTestFolders> MakeFolders() {
    if (qEnvironmentVariableIsSet("FLUVON_TEST_SETTINGS_FOLDERS")) return std::nullopt;
    return std::make_optional<TSettingsTestFolders>();
}

const std::optional<TSettingsTestFolders> gProgramSettingsFolders = MakeFolders();

} // namespace
