// The comparison of the control-valve engine at the precision of its
// setters: every value it works out again is compared with the one before.
#pragma once

#include "base/declarations/MathUtil.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace ControlValvePrecision {

// The answer of MathUtil::EqualApartWhole(a, b, digits), bit for bit, without
// its division where the answer is plain. The comparison takes the relative
// difference r = |a − b| / |c|, c the larger of the two (by sign), as
// |1 − q| with the quotient q of the other over c rounded once. For two
// ordinary numbers of one sign that quotient, and 1 − q after it, are off by
// at most (1 + r)·2^-64; a difference and a product with the tolerance e,
// each rounded once as well, then settle every case that lies a factor two
// away from e:
// - |a − b| ≥ 2·|c|·e gives r > 1.99·e, so the comparison finds r − (1 + r)·2^-64
//   or more, which is not below e while e is far above 2^-64 (at most 15 digits);
// - 2·|a − b| ≤ |c|·e gives r < 0.51·e, so it finds at most 0.51·e + 1.51·2^-64,
//   which is below e.
// For values of opposite signs r exceeds 1 and the comparison finds a
// difference of 1 or more; the first test can only confirm that, the second
// never holds. Zero (compared absolutely), the undefined value, values past
// it, NaN and values so small that the product could lose digits go to the
// comparison itself, as do all cases between the factors two.
inline bool EqualApartWhole(Extended a, Extended b, int32_t digits) {
    constexpr Extended cSmallest = 0x1p-16000L;
    const Extended limit = MathUtil::NA();
    const Extended fa = std::fabs(a), fb = std::fabs(b);
    if (digits >= 0 && digits <= 15 && fa >= cSmallest && fb >= cSmallest && fa < limit &&
        fb < limit) {
        const Extended e = MathUtil::detail::WholeTolerances()[size_t(digits)];
        const Extended d = std::fabs(a - b);
        const Extended t = (a > b ? fa : fb) * e;
        if (d >= 2 * t) return false;
        if (2 * d <= t) return true;
    }
    return MathUtil::EqualApartWhole(a, b, digits);
}

} // namespace ControlValvePrecision
