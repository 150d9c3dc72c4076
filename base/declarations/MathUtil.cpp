#include "base/declarations/MathUtil.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/FloatFormat.h"

#include <QStringList>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace MathUtil {

using uWSConst::cPhysics;

namespace {
// The ten stored bytes are those of the undefined value; inline for the
// tolerance comparison, which asks it on every comparison of two values.
bool HoldsNABytes(Extended x) { return std::memcmp(&x, cNABytes, sizeof cNABytes) == 0; }
} // namespace

bool IsNAExact(Extended x) { return HoldsNABytes(x); }

void RaiseNotAnAvailItem() { throw EFQInternal(QStringLiteral("#MU001")); }

bool EnumAvail(int32_t value, int32_t high) { return value >= 0 && value <= high; }

Extended PositivOrNA(Extended x) { return x <= 0 ? NA() : x; }

bool AreNotNull(std::span<const Extended> values) {
    for (Extended v : values)
        if (v == 0)
            return false;
    return true;
}

bool AreNotNull(std::initializer_list<Extended> values) { return AreNotNull(std::span(values.begin(), values.size())); }

bool ArePositive(std::span<const Extended> values) {
    for (Extended v : values)
        if (!(v > 0))
            return false;
    return true;
}

bool ArePositive(std::initializer_list<Extended> values) { return ArePositive(std::span(values.begin(), values.size())); }

namespace {

// 10^-digits; comparisons run on every recalculation, so whole digit counts
// come from the table instead of a power.
Extended Tolerance(Extended digits) {
    const auto& table = detail::WholeTolerances();
    if (digits >= 0 && digits < Extended(table.size())) {
        const int i = int(digits);
        if (Extended(i) == digits)
            return table[i];
    }
    return std::pow(10.0L, -digits);
}

} // namespace

bool EqualApart(Extended a, Extended b, Extended digits) {
    return detail::EqualWithin(a, b, Tolerance(digits));
}

bool EqualTemp(Extended a, Extended b, Extended digits) {
    return Equal(a + cPhysics.tn, b + cPhysics.tn, digits);
}

bool EqualStringLists(const QStringList* a, const QStringList* b) {
    if (!a || !b || a->size() != b->size())
        return false;
    for (qsizetype i = 0; i < a->size(); ++i)
        if (a->at(i) != b->at(i))
            return false;
    return true;
}

Extended Quot(Extended a, Extended b) {
    if (IsNA(a) || IsNA(b))
        return NA();
    if (b == 0)
        throw EMathError(QStringLiteral("Division by Zero"));
    return a / b;
}

Extended Summe(Extended a, Extended b) {
    if (IsNA(a) || IsNA(b))
        return NA();
    return a + b;
}

Extended Radi(Extended x) {
    if (IsNA(x))
        return NA();
    if (x < 0)
        throw EMathError(QStringLiteral("Negative square root"));
    return std::sqrt(x);
}

Extended lne(Extended x) {
    if (IsNA(x))
        return NA();
    if (x <= 0)
        throw EMathError(QStringLiteral("Negative logarithm"));
    return std::log(x);
}

Extended lnb(Extended x, Extended base) {
    if (IsNA(x) || IsNA(base))
        return NA();
    if (x <= 0 || base <= 1)
        throw EMathError(QStringLiteral("Negative logarithm"));
    return std::log(x) / std::log(base);
}

Extended MinExtValue(std::span<const Extended> values) {
    if (values.empty())
        return NA();
    Extended r = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        if (!(values[i] >= r))
            r = values[i];
    return r;
}

Extended MaxExtValue(std::span<const Extended> values) {
    if (values.empty())
        return NA();
    Extended r = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        if (values[i] > r)
            r = values[i];
    return r;
}

Extended MaxExtAvail(std::span<const Extended> values) {
    if (values.empty())
        return NA();
    Extended r = values[0];
    for (size_t i = 1; i < values.size(); ++i)
        if (IsAvail(values[i]) && (values[i] > r || IsNA(r)))
            r = values[i];
    return IsNA(r) ? NA() : r;
}

Extended SumExtValue(std::span<const Extended> values) {
    Extended s = 0;
    for (Extended v : values)
        s += v;
    return s;
}

Extended ProdExtValue(std::span<const Extended> values) {
    Extended p = 1;
    for (Extended v : values)
        p *= v;
    return p;
}

Extended AverageArith(std::span<const Extended> values) {
    return SumExtValue(values) / static_cast<Extended>(values.size());
}

Extended AverageGeo(std::span<const Extended> values) {
    return std::pow(std::fabs(ProdExtValue(values)), 1.0L / static_cast<Extended>(values.size()));
}

int32_t MaxIntValue(std::span<const int32_t> values) {
    if (values.empty())
        return 0;
    int32_t r = values[0];
    for (int32_t v : values)
        if (v > r)
            r = v;
    return r;
}

Extended RoundSignificant(Extended x, uint8_t digits) {
    if (IsNA(x))
        return x;
    // The value the text below reads back as, worked out without the text
    // where that is exact (every finite value of a calculation's range).
    Extended rounded = 0;
    if (Rtl::TryReadBackSignificant(x, digits, rounded))
        return rounded;
    QString pattern = QStringLiteral("0.");
    if (digits > 1)
        pattern += QString(digits - 1, u'0');
    pattern += QStringLiteral("E+0000");
    const TFormatSettings& fs = Rtl::FormatSettings();
    return Rtl::StrToFloat(Rtl::FormatFloat(pattern, x, fs), fs);
}

Extended RoundDigits(Extended x, uint8_t digits) {
    // The scale is a whole power of ten, exact in Extended up to 10^27, and the
    // result is divided by it: multiplying by a rounded 10^-digits would carry
    // that rounding into every result, so 50 would not come back as 50.
    Extended scale = 1;
    for (uint8_t i = 0; i < digits; ++i)
        scale *= 10;
    const Extended q = x >= 0 ? x * scale + 0.5L : x * scale - 0.5L;
    // Beyond the 64-bit range (the undefined value among them) nothing is
    // left to round: the value stays as it is.
    if (!(std::fabs(q) < 9.2e18L))
        return x;
    return static_cast<Extended>(static_cast<int64_t>(std::trunc(q))) / scale;
}

void SwapInt(int32_t& a, int32_t& b) { std::swap(a, b); }

int32_t Sgn(Extended x) {
    if (x > 0)
        return 1;
    if (x == 0)
        return 0;
    return -1;
}

int32_t IncMod(int32_t value, int32_t modulus, int32_t step) {
    int32_t sum = 0;
    if (__builtin_add_overflow(value, step, &sum))
        throw EIntOverflow();
    if (modulus == 0)
        throw EDivByZero();
    int32_t r = sum % modulus;
    if (__builtin_add_overflow(r, modulus, &r))
        throw EIntOverflow();
    return r % modulus;
}

TRect MultiplyRect(const TRect& rect, Extended factor) {
    auto scale = [factor](int v) { return static_cast<int>(std::nearbyint(static_cast<Extended>(v) * factor)); };
    return {scale(rect.Left), scale(rect.Top), scale(rect.Right), scale(rect.Bottom)};
}

namespace {
template <class F>
Extended passNA(Extended x, F f) {
    return IsNA(x) ? NA() : f(x);
}
} // namespace

Extended CorrectedT(Extended t) {
    return passNA(t, [](Extended v) { return (v + cPhysics.tn) * 1.0000001L - cPhysics.tn; });
}
Extended Kelvin(Extended t) { return passNA(t, [](Extended v) { return v + cPhysics.tn; }); }
Extended Rankine(Extended t) { return passNA(t, [](Extended v) { return (v + cPhysics.tn) * 1.8L; }); }
Extended Fahrenheit(Extended t) { return passNA(t, [](Extended v) { return v * 1.8L + 32; }); }
Extended DegFToDegC(Extended t) { return passNA(t, [](Extended v) { return (v - 32) / 1.8L; }); }
Extended APIDensity(Extended x) { return passNA(x, [](Extended v) { return v / 16.018463373960139579L; }); }
Extended APIHeatcapacity(Extended x) { return passNA(x, [](Extended v) { return v / 4.1868L; }); }
Extended APIEnthalpie(Extended x) { return passNA(x, [](Extended v) { return v / 2.326L; }); }
Extended APIMassflow(Extended x) { return passNA(x, [](Extended v) { return v / 0.45359237L; }); }
Extended APIPressure(Extended x) { return passNA(x, [](Extended v) { return v / 0.06894757293168361337L; }); }
Extended PsiToBar(Extended x) { return passNA(x, [](Extended v) { return v * 0.06894757293168361337L; }); }
Extended APIMassflux(Extended x) { return passNA(x, [](Extended v) { return v / 4.882427636383050544L; }); }
Extended ISOMassflux(Extended x) { return passNA(x, [](Extended v) { return v * 4.882427636383050544L; }); }
Extended mmToInch(Extended x) { return passNA(x, [](Extended v) { return v / 25.4L; }); }
Extended InchTomm(Extended x) { return passNA(x, [](Extended v) { return v * 25.4L; }); }
Extended mm2ToInch2(Extended x) { return passNA(x, [](Extended v) { return v / 645.16L; }); }
Extended Inch2Tomm2(Extended x) { return passNA(x, [](Extended v) { return v * 645.16L; }); }

Extended AbsolutePressure(Extended p) { return IsNA(p) ? p : p + cPhysics.pn; }
Extended GaugePressure(Extended p) { return IsNA(p) ? p : p - cPhysics.pn; }

} // namespace MathUtil
