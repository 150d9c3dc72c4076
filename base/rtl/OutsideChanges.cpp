#include "base/rtl/OutsideChanges.h"

#include <atomic>

namespace Rtl {

namespace {
// Relaxed: the count orders nothing; a reader that must see a change made in
// another thread synchronises with that thread anyway.
std::atomic<uint64_t> gOutsideChanges{0};
} // namespace

uint64_t OutsideChanges() noexcept {
    return gOutsideChanges.load(std::memory_order_relaxed);
}

void CountOutsideChange() noexcept {
    gOutsideChanges.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Rtl
