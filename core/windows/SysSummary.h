// Short texts describing the computer the program runs on, for the file
// panel and the support mail. The probes are not built yet: every text is
// empty, so the callers show nothing rather than guesses.
#pragma once

#include <QString>

#include <cstdint>

enum TESysSummaryKind : uint8_t {
    sskOS,
    sskSoftware,
    sskHardware,
    sskDrives,
    sskLocalIPs,
    sskPrinters
};

namespace SysSummary {

// Lines: one line per value with captions padded to Width; else one line
// with ";" separators. Empty until the system probes exist.
QString SysSummary(TESysSummaryKind Kind, bool Html, bool Lines, int32_t Width);

} // namespace SysSummary
