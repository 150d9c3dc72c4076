#include "core/substances/dmAGA.h"

#include <atomic>

TCDSAGA::~TCDSAGA() = default;

bool TCDSAGA::CheckGERGIssues(tAGAConcentration*, Extended, Extended) {
    return false;
}

bool TCDSAGA::NoGERGIssues(tAGAConcentration*) {
    return false;
}

namespace dmAGA {

namespace {
TCDSAGA& Own() {
    static TCDSAGA store;
    return store;
}
std::atomic<TCDSAGA*>& Current() {
    static std::atomic<TCDSAGA*> current{nullptr};
    return current;
}
} // namespace

TCDSAGA* CDSAGA() {
    TCDSAGA* store = Current().load();
    return store ? store : &Own();
}

TCDSAGA* SetCDSAGA(TCDSAGA* Value) {
    TCDSAGA* before = Current().exchange(Value);
    return before ? before : &Own();
}

} // namespace dmAGA
