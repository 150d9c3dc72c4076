// Named diagnostic counters that code under investigation can bump.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace Count {

inline constexpr int32_t cCounterCount = 1001;

// Counters 0 to 1000 and one name each.
extern std::array<int32_t, cCounterCount> gc;
extern std::array<QString, cCounterCount> gcn;

} // namespace Count
