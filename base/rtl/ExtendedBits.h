// The stored bits of an extended value: its ten bytes as a significand word
// and a sign-and-exponent word, the padding left aside. Memos reuse a kept
// result only for inputs of the very same bits (NaN payloads and signed
// zeros too).
#pragma once

#include "base/rtl/Extended.h"

#include <cstdint>
#include <cstring>

namespace ExtendedBits {

// Where the stored bits of two values differ, word by word: both words zero
// for the very same bits.
struct TDifference {
    uint64_t Significand;
    uint64_t SignExponent;
};

static_assert(sizeof(Extended) == 16, "the stored bits are read as two eight-byte words");

// Read where the values lie: copies would pass through the floating-point
// registers first. The second word holds the padding above sign and
// exponent, masked out; the differences of many values can be gathered with
// whole words and tested once.
inline TDifference Difference(const Extended& a, const Extended& b) {
    uint64_t la, lb, ha, hb;
    std::memcpy(&la, &a, sizeof la);
    std::memcpy(&lb, &b, sizeof lb);
    std::memcpy(&ha, reinterpret_cast<const unsigned char*>(&a) + 8, sizeof ha);
    std::memcpy(&hb, reinterpret_cast<const unsigned char*>(&b) + 8, sizeof hb);
    return {la ^ lb, (ha ^ hb) & 0xFFFF};
}

inline bool SameBits(const Extended& a, const Extended& b) {
    uint64_t la, lb;
    uint16_t ha, hb;
    std::memcpy(&la, &a, sizeof la);
    std::memcpy(&lb, &b, sizeof lb);
    std::memcpy(&ha, reinterpret_cast<const unsigned char*>(&a) + 8, sizeof ha);
    std::memcpy(&hb, reinterpret_cast<const unsigned char*>(&b) + 8, sizeof hb);
    return la == lb && ha == hb;
}

} // namespace ExtendedBits
