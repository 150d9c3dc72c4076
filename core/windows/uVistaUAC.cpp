/*
 * Derives the elevation type from the same effective-user check that answers the administrator
 * question.
 */
#include "core/windows/uVistaUAC.h"

#include <unistd.h>

namespace uVistaUAC {

bool IsWindowsAdmin() {
    return ::geteuid() == 0;
}

TTokenElevationType GetTokenElevationType() {
    return IsWindowsAdmin() ? TokenElevationTypeFull : TokenElevationTypeDefault;
}

} // namespace uVistaUAC
