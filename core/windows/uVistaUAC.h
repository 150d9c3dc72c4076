// Whether the program runs with administrator rights: on this system the
// administrator is the root user (effective user id 0), and a process runs
// either with full rights (root) or with the user's default rights.
#pragma once

#include <cstdint>

enum TTokenElevationType : uint8_t {
    TokenElevationNotAvailable,
    TokenElevationTypeDefault,
    TokenElevationTypeFull,
    TokenElevationTypeLimited
};

namespace uVistaUAC {

// The effective user is root.
bool IsWindowsAdmin();
// Full for root, default for every other user.
TTokenElevationType GetTokenElevationType();

} // namespace uVistaUAC
