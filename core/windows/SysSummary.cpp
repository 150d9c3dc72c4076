#include "core/windows/SysSummary.h"

namespace SysSummary {

QString SysSummary(TESysSummaryKind /*Kind*/, bool /*Html*/, bool /*Lines*/, int32_t /*Width*/) {
    return {};
}

} // namespace SysSummary
