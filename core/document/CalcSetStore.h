// How a lazily evaluated engine stores an input or an overruled result in
// its calculation value set: only a value that differs to the comparison
// digits is stored, and storing it invalidates every dependent result. And
// the frame of its cached getters, which compute a result when it is read
// while not valid.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSet.h"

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

// A cached getter: returns the stored result while it is valid, else marks it
// valid (a getter it calls back reads the stored value) and computes it; a
// math error (any error with CatchAll) gives Fallback.
template <class T, class F>
T Lazy(TCalcSet& Set, int32_t Index, T& Field, F&& Compute, bool CatchAll = false,
       T Fallback = T(MathUtil::NA())) {
    if (Set.GetValid(Index)) return Field;
    Set.MakeValid(Index);
    try {
        Field = Compute();
    } catch (const EMathError&) {
        Field = Fallback;
    } catch (const std::exception&) {
        if (!CatchAll) throw;
        Field = Fallback;
    }
    return Field;
}

} // namespace CalcSetStore
