// The session logs and backups the help editor of this test program makes
// are removed when the program ends.
#include "tests/base/help/HelpSessionBackups.h"

namespace {

const auto* const cHelpAuthoringSessionBackupsGone =
    ::testing::AddGlobalTestEnvironment(new THelpSessionBackupsGone);

} // namespace
