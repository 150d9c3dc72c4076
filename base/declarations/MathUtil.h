// Numeric vocabulary of every calculation: the undefined value (1E4000, "not
// available") and its tests, comparison with a precision in decimal digits,
// arithmetic that passes the undefined value on, rounding and single-value
// unit conversions.
#pragma once

#include "base/rtl/Extended.h"
#include "base/rtl/Types.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>

#include <QtContainerFwd>


namespace MathUtil {

// The ten stored bytes of the undefined value, lowest address first.
inline constexpr uint8_t cNABytes[10] = {0x62, 0x8C, 0x55, 0xFE, 0x23, 0x83, 0xBA, 0xD1, 0xE6, 0x73};

// The undefined value, built from its stored bytes (never from a literal,
// whose last bit differs).
inline Extended NA() {
    Extended v = 0;
    std::memcpy(&v, cNABytes, sizeof cNABytes);
    return v;
}

// True for the undefined value, its negative, larger magnitudes, both
// infinities and NaN. Inline: every calculation step asks it.
inline bool IsNA(Extended x) {
    const Extended limit = NA();
    return !(x < limit && x > -limit);
}
inline bool IsAvail(Extended x) { return !IsNA(x); }
// Bit-for-bit the (positive) undefined value.
bool IsNAExact(Extended x);

// One entry of an availability list: an extended value, an integer (skipped)
// or anything else (a programming fault).
class TAvailItem {
public:
    enum TKind : uint8_t { akExtended, akInteger, akOther };
    TAvailItem(long double v) : fKind(akExtended), fValue(v) {}
    TAvailItem(double v) : fKind(akExtended), fValue(v) {}
    TAvailItem(float v) : fKind(akExtended), fValue(v) {}
    TAvailItem(int32_t v) : fKind(akInteger), fValue(v) {}
    TAvailItem(bool) : fKind(akOther), fValue(0) {}
    TAvailItem(const QString&) : fKind(akOther), fValue(0) {}
    TKind Kind() const { return fKind; }
    Extended Value() const { return fValue; }

private:
    TKind fKind;
    Extended fValue;
};

// Raises EFQInternal "#MU001": an availability list held an entry that is
// neither extended nor integer.
[[noreturn]] void RaiseNotAnAvailItem();

// True when every extended entry is available; raises EFQInternal "#MU001"
// for an entry that is neither extended nor integer. Inline: every
// calculation step asks it several times.
inline bool AreAvail(std::span<const TAvailItem> values) {
    for (const TAvailItem& item : values) {
        switch (item.Kind()) {
        case TAvailItem::akInteger:
            break;
        case TAvailItem::akExtended:
            if (IsNA(item.Value()))
                return false;
            break;
        case TAvailItem::akOther:
            RaiseNotAnAvailItem();
        }
    }
    return true;
}
inline bool AreAvail(std::initializer_list<TAvailItem> values) {
    return AreAvail(std::span(values.begin(), values.size()));
}
bool EnumAvail(int32_t value, int32_t high);
Extended PositivOrNA(Extended x);
bool AreNotNull(std::span<const Extended> values);
bool AreNotNull(std::initializer_list<Extended> values);
bool ArePositive(std::span<const Extended> values);
bool ArePositive(std::initializer_list<Extended> values);

namespace detail {
// 10^-i for the whole digit counts, which comparisons mostly ask; built on
// first use, so that a comparison during another unit's start-up finds it.
inline const std::array<Extended, 41>& WholeTolerances() {
    static const auto table = [] {
        std::array<Extended, 41> t{};
        for (int i = 0; i < int(t.size()); ++i)
            t[size_t(i)] = std::pow(10.0L, Extended(-i));
        return t;
    }();
    return table;
}

// The comparison with the tolerance e: relative, absolute against zero; the
// undefined value equals only itself. Inline with the whole-digit form: the
// engines compare every value they work out again.
inline bool EqualWithin(Extended a, Extended b, Extended e) {
    if ((std::memcmp(&a, cNABytes, sizeof cNABytes) == 0) !=
        (std::memcmp(&b, cNABytes, sizeof cNABytes) == 0))
        return false;
    Extended diff;
    if (b == 0)
        diff = std::fabs(a);
    else if (a == 0)
        diff = std::fabs(b);
    else if (a > b)
        diff = std::fabs(1 - b / a);
    else
        diff = std::fabs(1 - a / b);
    // A NaN difference (a NaN operand) is never equal to a number, and an
    // overflowing quotient is not equal either.
    if (std::isnan(diff) || std::isnan(e))
        return false;
    return diff < e;
}
} // namespace detail

// Equal for two values that differ.
bool EqualApart(Extended a, Extended b, Extended digits);
inline bool EqualApartWhole(Extended a, Extended b, int32_t digits) {
    const auto& table = detail::WholeTolerances();
    const Extended e = digits >= 0 && digits < int32_t(table.size())
                           ? table[size_t(digits)]
                           : std::pow(10.0L, Extended(-digits));
    return detail::EqualWithin(a, b, e);
}
// Tolerance comparison: relative with 10^-Digits, absolute against zero.
// Inline: recalculations mostly compare a value with itself.
inline bool Equal(Extended a, Extended b, Extended digits) {
    return a == b || EqualApart(a, b, digits);
}
// Equal for a whole number of digits (a precision setting), without
// converting it: the same result.
inline bool EqualWhole(Extended a, Extended b, int32_t digits) {
    return a == b || EqualApartWhole(a, b, digits);
}
inline bool EQ(Extended a, Extended b, Extended digits) { return Equal(a, b, digits); }
inline bool NE(Extended a, Extended b, Extended digits) { return !Equal(a, b, digits); }
inline bool GT(Extended a, Extended b, Extended digits) { return a > b && !Equal(a, b, digits); }
inline bool LT(Extended a, Extended b, Extended digits) { return a < b && !Equal(a, b, digits); }
inline bool GE(Extended a, Extended b, Extended digits) { return a > b || Equal(a, b, digits); }
inline bool LE(Extended a, Extended b, Extended digits) { return a < b || Equal(a, b, digits); }
// Two Celsius temperatures compared on the absolute scale.
bool EqualTemp(Extended a, Extended b, Extended digits);
// Both lists exist, same count, equal strings (case-sensitive).
bool EqualStringLists(const QStringList* a, const QStringList* b);

// Arithmetic passing the undefined value on; the failures raise EMathError.
Extended Quot(Extended a, Extended b);
Extended Summe(Extended a, Extended b);
Extended Radi(Extended x);
Extended lne(Extended x);
Extended lnb(Extended x, Extended base);

Extended MinExtValue(std::span<const Extended> values);
Extended MaxExtValue(std::span<const Extended> values);
Extended MaxExtAvail(std::span<const Extended> values);
Extended SumExtValue(std::span<const Extended> values);
Extended ProdExtValue(std::span<const Extended> values);
Extended AverageArith(std::span<const Extended> values);
Extended AverageGeo(std::span<const Extended> values);
int32_t MaxIntValue(std::span<const int32_t> values);
inline Extended MinExtValue(std::initializer_list<Extended> v) { return MinExtValue(std::span(v.begin(), v.size())); }
inline Extended MaxExtValue(std::initializer_list<Extended> v) { return MaxExtValue(std::span(v.begin(), v.size())); }
inline Extended MaxExtAvail(std::initializer_list<Extended> v) { return MaxExtAvail(std::span(v.begin(), v.size())); }

// X rounded to Digits significant digits through the locale's float format.
Extended RoundSignificant(Extended x, uint8_t digits);
// X rounded to Digits decimal places, halves away from zero; a value that
// already has no more places comes back unchanged.
Extended RoundDigits(Extended x, uint8_t digits);

inline int32_t Min(int32_t a, int32_t b) { return b < a ? b : a; }
inline int32_t Max(int32_t a, int32_t b) { return b > a ? b : a; }
void SwapInt(int32_t& a, int32_t& b);
inline int32_t IfNumber(bool condition, int32_t a, int32_t b) { return condition ? a : b; }
inline Extended IfNumber(bool condition, Extended a, Extended b) { return condition ? a : b; }
int32_t Sgn(Extended x);
// ((Value + Step) mod Modulus + Modulus) mod Modulus; raises EIntOverflow.
int32_t IncMod(int32_t value, int32_t modulus, int32_t step);
inline int32_t DecMod(int32_t value, int32_t modulus) { return IncMod(value, modulus, -1); }
TRect MultiplyRect(const TRect& rect, Extended factor);

// A database field's value; the undefined value when the field is null or
// cannot be read. Works with any field type offering IsNull() and AsExtended().
template <class TField>
Extended GetDBExtValue(const TField& field, bool nullAsZero = false) {
    try {
        if (field.IsNull())
            return nullAsZero ? Extended(0) : NA();
        return field.AsExtended();
    } catch (...) {
        return NA();
    }
}

Extended CorrectedT(Extended t);
Extended Kelvin(Extended t);
Extended Rankine(Extended t);
Extended Fahrenheit(Extended t);
Extended DegFToDegC(Extended t);
Extended APIDensity(Extended x);
Extended APIHeatcapacity(Extended x);
Extended APIEnthalpie(Extended x);
Extended APIMassflow(Extended x);
Extended APIPressure(Extended x);
Extended PsiToBar(Extended x);
Extended APIMassflux(Extended x);
Extended ISOMassflux(Extended x);
Extended mmToInch(Extended x);
Extended InchTomm(Extended x);
Extended mm2ToInch2(Extended x);
Extended Inch2Tomm2(Extended x);
Extended AbsolutePressure(Extended p);
Extended GaugePressure(Extended p);

} // namespace MathUtil
