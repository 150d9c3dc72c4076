#include "automation/ComServerState.h"

#include <atomic>

namespace ComServerState {

namespace {
std::atomic<bool> gMuteExceptions{true};
} // namespace

bool MuteExceptions() {
    return gMuteExceptions.load();
}

void SetMuteExceptions(bool Value) {
    gMuteExceptions.store(Value);
}

} // namespace ComServerState
