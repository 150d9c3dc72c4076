// The session logs and backups the help authoring of this test program makes
// are removed when the program ends.
#include "tests/base/help/HelpSessionBackups.h"

namespace {

const auto* const cBaseHelpSessionBackupsGone =
    ::testing::AddGlobalTestEnvironment(new THelpSessionBackupsGone);

} // namespace
