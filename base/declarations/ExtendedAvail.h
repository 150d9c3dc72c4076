#pragma once

#include "base/declarations/MathUtil.h"

#include <cmath>
#include <concepts>
#include <initializer_list>

// Availability of extended values for the sizing formulas, which ask it of
// every value they read: the answers of MathUtil::IsAvail and AreAvail, each
// with one comparison.
namespace ExtendedAvail {

// A magnitude below the undefined value. Like MathUtil::IsAvail, false for
// the undefined value, its negative, larger magnitudes, both infinities and
// NaN, and true for every other value.
inline bool IsAvail(Extended x) {
    return std::fabs(x) < MathUtil::NA();
}

// MathUtil::AreAvail of a list of extended values only, whose entries need
// no kind told apart.
inline bool AreAvail(std::initializer_list<Extended> values) {
    for (Extended x : values)
        if (!IsAvail(x)) return false;
    return true;
}

// The same of values given one by one, extended values only: a value of
// another kind would be converted first and could be answered otherwise than
// MathUtil answers it.
template <class... T>
    requires(std::same_as<T, Extended> && ...)
bool AreAvail(T... x) {
    return (IsAvail(x) && ...);
}

// MathUtil::IsNA of an extended value.
inline bool IsNA(Extended x) {
    return !IsAvail(x);
}

// A finite value below the undefined one; an available value is finite.
inline Extended Finite(Extended x) {
    return IsAvail(x) ? x : MathUtil::NA();
}

} // namespace ExtendedAvail
