// How a lazily evaluated engine stores an input or an overruled result in
// its calculation value set: only a value that differs to the comparison
// digits is stored, and storing it invalidates every dependent result.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/document/CalcSet.h"

#include <cmath>
#include <cstdint>
#include <exception>

// Each routine returns true when it stored the value; the engine then
// notifies its owner.
namespace CalcSetStore {

inline bool StoreChanged(TCalcSet& Set, bool Differs, int32_t Index) {
    if (Differs) Set.HasChanged(Index);
    return Differs;
}

// Compared to BasicDecl::cDigits significant digits.
inline bool StoreNumber(TCalcSet& Set, Extended& Field, Extended Value, int32_t Index) {
    if (MathUtil::Equal(Field, Value, BasicDecl::cDigits())) return false;
    Field = Value;
    return StoreChanged(Set, true, Index);
}

// A temperature in °C, compared in kelvin.
inline bool StoreTemperature(TCalcSet& Set, Extended& Field, Extended Value, int32_t Index) {
    if (MathUtil::EqualTemp(Field, Value, BasicDecl::cDigits())) return false;
    Field = Value;
    return StoreChanged(Set, true, Index);
}

// A switch or count, compared exactly.
template <typename T> bool StorePlain(TCalcSet& Set, T& Field, T Value, int32_t Index) {
    if (Field == Value) return false;
    Field = Value;
    return StoreChanged(Set, true, Index);
}

// Records the overruled flag (clearing it invalidates the result); the value
// is stored only while overruled.
inline bool StoreOverruled(TCalcSet& Set, Extended& Field, Extended Value, bool Overruled,
                           int32_t Index, bool Temperature = false) {
    Set.SetIsOverruled(Index, Overruled);
    if (!Overruled) return false;
    return Temperature ? StoreTemperature(Set, Field, Value, Index)
                       : StoreNumber(Set, Field, Value, Index);
}

// An input compared to Digits significant digits (a temperature in kelvin).
// When it differs, Before runs while the old value is still stored; then the
// value is stored and its dependants become invalid.
template <typename F>
bool StoreInput(TCalcSet& Set, Extended& Field, Extended Value, int32_t Index, Extended Digits,
                bool Temperature, F Before) {
    if (Temperature ? MathUtil::EqualTemp(Field, Value, Digits)
                    : MathUtil::Equal(Field, Value, Digits))
        return false;
    Before();
    Field = Value;
    return StoreChanged(Set, true, Index);
}

// A cached result that is marked valid before it is computed, so that its
// formula may read the previous value through its own getter. A formula
// that raises or ends in an overflow stores the undefined value. Returns
// the stored value.
template <typename F>
Extended ComputeMarkedBefore(TCalcSet& Set, Extended& Field, int32_t Index, F Compute) {
    if (Set.GetValid(Index)) return Field;
    Set.MakeValid(Index);
    Extended v;
    try {
        v = Compute();
        if (!std::isfinite(v)) v = MathUtil::NA();
    } catch (const std::exception&) {
        v = MathUtil::NA();
    }
    Field = v;
    return v;
}

} // namespace CalcSetStore
