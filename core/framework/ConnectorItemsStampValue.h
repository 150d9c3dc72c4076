// The counter behind CompCalcLink::ConnectorItemsStamp, for the sources and
// connectors of this library only: every event of every item reads it (twice
// or more, to see whether a receiver rewired anything), and the exported
// function took a call through the library's link table each time.
#pragma once

#include <atomic>
#include <cstdint>

namespace CompCalcLink::ConnectorItemsCounter {

// Atomic: documents of background computations wire their connectors on
// their own threads; a change there only makes the others walk plainly.
__attribute__((visibility("hidden"))) extern std::atomic<uint64_t> gStamp;

inline uint64_t Read() {
    return gStamp.load(std::memory_order_relaxed);
}

inline void Advance() {
    gStamp.fetch_add(1, std::memory_order_relaxed);
}

} // namespace CompCalcLink::ConnectorItemsCounter
