// Small helpers of the flow-element engine: arithmetic whose result, when not
// a finite number, raises a math error, which the frame of the cached getters
// turns into the undefined value.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Extended.h"
#include "core/document/CalcSetStore.h"

#include <cmath>
#include <numbers>

namespace uFlowMetersMath {

inline constexpr Extended cPi = std::numbers::pi_v<Extended>;

inline Extended Digits() {
    return BasicDecl::cDigits();
}

// Inline availability test of a few values (the hot paths of the loops).
template <class... T> bool Avail(T... values) {
    return (MathUtil::IsAvail(Extended(values)) && ...);
}

inline Extended Checked(Extended x) {
    if (!std::isfinite(x) || !MathUtil::IsAvail(x)) throw EInvalidOp();
    return x;
}
inline Extended Pow(Extended x, Extended y) {
    return Checked(std::pow(x, y));
}
inline Extended Sqrt(Extended x) {
    if (x < 0) throw EInvalidOp();
    return std::sqrt(x);
}
inline Extended Sqr(Extended x) {
    return x * x;
}
inline Extended Div(Extended a, Extended b) {
    if (b == 0) throw EZeroDivide();
    return Checked(a / b);
}

// The frame of every cached getter.
using CalcSetStore::Lazy;

} // namespace uFlowMetersMath
