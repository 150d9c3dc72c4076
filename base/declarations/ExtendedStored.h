// Extended values taken into double and given back from their stored parts,
// with integer operations alone: the engines that work a point out in double
// take their inputs in and hand their results over once per point, and the
// floating-point stack's load and store of an extended value cost more than
// the few integer steps (its store about twice as much).
#pragma once

#include "base/declarations/MathUtil.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace ExtendedStored {

// The stored parts of the undefined value: its exponent without the sign,
// its significand.
inline constexpr uint16_t cNAExponent =
    uint16_t((MathUtil::cNABytes[9] << 8 | MathUtil::cNABytes[8]) & 0x7FFF);
inline constexpr uint64_t cNASignificand = [] {
    uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = m << 8 | MathUtil::cNABytes[i];
    return m;
}();

// How a value's stored parts tell it in double.
enum TKind : uint8_t {
    // A number in double, rounded to nearest with ties to even as the
    // conversion rounds: a normal number well inside the range of double
    // (2^-800 to 2^800) and zero.
    skNumber,
    // The undefined value or its negative.
    skUndefined,
    // Anything else, which the caller converts or declines.
    skOther
};

[[gnu::always_inline]] inline TKind ToDouble(const Extended& x, double& d) {
    uint64_t m;
    uint16_t se;
    std::memcpy(&m, &x, sizeof m);
    std::memcpy(&se, reinterpret_cast<const unsigned char*>(&x) + 8, sizeof se);
    const int32_t e = int32_t(se & 0x7FFF) - 16383;
    if (e >= -800 && e <= 800 && (m >> 63) != 0) [[likely]] {
        // The 53 leading bits of the significand, rounded by the 11 below.
        const uint64_t rest = m & 0x7FF;
        uint64_t q = m >> 11;
        q += rest > 0x400 || (rest == 0x400 && (q & 1) != 0);
        // q holds the leading bit (2^52): the exponent field below it takes
        // it in, and a rounding up to 2^53 moves it on by one.
        const uint64_t bits = (uint64_t(se >> 15) << 63) + (uint64_t(e + 1022) << 52) + q;
        d = std::bit_cast<double>(bits);
        return skNumber;
    }
    if ((se & 0x7FFF) == 0 && m == 0) {
        d = (se >> 15) != 0 ? -0.0 : 0.0;
        return skNumber;
    }
    if ((se & 0x7FFF) == cNAExponent && m == cNASignificand) return skUndefined;
    return skOther;
}

// A field given a value in double: a normal number (which extended holds
// exactly) and zero from their stored parts, the undefined value for a value
// that is not finite, a subnormal number through the conversion.
[[gnu::always_inline]] inline void Put(Extended& Field, double x) {
    const uint64_t b = std::bit_cast<uint64_t>(x);
    const uint32_t e = uint32_t(b >> 52) & 0x7FF;
    uint64_t m;
    uint16_t se;
    if (e - 1 < 0x7FE) [[likely]] {
        m = (b << 11) | (uint64_t(1) << 63);
        se = uint16_t(((b >> 48) & 0x8000) | (e + (16383 - 1023)));
    } else if (e == 0x7FF) {
        std::memcpy(&Field, MathUtil::cNABytes, sizeof MathUtil::cNABytes);
        return;
    } else if ((b << 1) == 0) {
        m = 0;
        se = uint16_t((b >> 48) & 0x8000);
    } else {
        Field = Extended(x);
        return;
    }
    std::memcpy(&Field, &m, sizeof m);
    std::memcpy(reinterpret_cast<unsigned char*>(&Field) + 8, &se, sizeof se);
}

} // namespace ExtendedStored
