// How a lazily evaluated engine stores an input or an overruled result in
// its calculation value set: only a value that differs to the comparison
// digits is stored, and storing it invalidates every dependent result. And
// how its getters compute a result once and keep it until it is invalidated.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/declarations/EqualDigits.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/ThreadDigits.h"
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

// Compared to BasicDecl::cDigits significant digits. Inline where it is
// used: a call passes the value through memory.
[[gnu::always_inline]] inline bool StoreNumber(TCalcSet& Set, Extended& Field, Extended Value,
                                               int32_t Index) {
    if (EqualDigits::EqualOfValues(Field, Value, BasicDecl::ThreadDigits())) return false;
    Field = Value;
    return StoreChanged(Set, true, Index);
}

// StoreNumber for a value a setter was given, which lies in memory as the
// field does: told from the stored parts of both where they tell it, without
// an extended operation (a new value mostly differs by far more than the
// digits). Equal bits of a number (not NaN, infinite or unnormal) are equal.
[[gnu::always_inline]] inline bool StoreGivenNumber(TCalcSet& Set, Extended& Field,
                                                    const Extended& Value, int32_t Index) {
    const auto pa = EqualDigits::detail::StoredParts(Field);
    const auto pb = EqualDigits::detail::StoredParts(Value);
    const uint16_t exponent = pa.SignExponent & 0x7FFF;
    if (pa.Significand == pb.Significand && pa.SignExponent == pb.SignExponent &&
        exponent != 0x7FFF && (exponent == 0 || (pa.Significand >> 63) != 0))
        return false;
    const int32_t digits = BasicDecl::ThreadDigits();
    const int stored = EqualDigits::detail::StoredAnswer(Field, Value, digits);
    if (stored > 0 || (stored < 0 && EqualDigits::EqualOfValues(Field, Value, digits)))
        return false;
    Field = Value;
    return StoreChanged(Set, true, Index);
}

// A temperature in °C, compared in kelvin.
inline bool StoreTemperature(TCalcSet& Set, Extended& Field, Extended Value, int32_t Index) {
    if (MathUtil::EqualTemp(Field, Value, BasicDecl::ThreadDigits())) return false;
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

// A computed value as an engine keeps it: the undefined value for anything
// not available (NaN and the infinities among it).
inline Extended Checked(Extended x) {
    return MathUtil::IsAvail(x) ? x : MathUtil::NA();
}

// What Compute gives, checked; the undefined value when it raises.
template <typename F> Extended Computed(F&& Compute) {
    try {
        return Checked(Compute());
    } catch (const std::exception&) {
        return MathUtil::NA();
    }
}

// Marks the value valid first (a getter that Compute reads back sees the
// value as it stands) and stores what Compute gives.
template <typename F>
Extended Evaluate(TCalcSet& Set, Extended& Field, int32_t Index, F&& Compute) {
    Set.MakeValid(Index);
    Field = Computed(Compute);
    return Field;
}

// The kept value while it is valid, else computed and stored.
template <typename F> Extended Cached(TCalcSet& Set, Extended& Field, int32_t Index, F&& Compute) {
    return Set.GetValid(Index) ? Field : Evaluate(Set, Field, Index, Compute);
}

// The same for a result the user may overrule: an overruled value stands.
template <typename F> Extended Lazy(TCalcSet& Set, Extended& Field, int32_t Index, F&& Compute) {
    return Set.GetShouldBecalculated(Index) ? Evaluate(Set, Field, Index, Compute) : Field;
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

} // namespace CalcSetStore
