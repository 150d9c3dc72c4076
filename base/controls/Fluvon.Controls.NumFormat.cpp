/*
 * Turns a number into text by digit rules held in a format object, and keeps those rules
 * consistent. The setters limit the digit counts, pull dependent counts along and report through
 * Changed. FQFormatExt turns away what cannot be shown, then picks decimal, whole-number or
 * engineering text by NumberFormat; the decimal and engineering paths share DecimalText for the
 * pattern. Rounded is the common rounding step, and a failure on the way travels as an exception
 * to FQFormatExt, which answers with a fixed text.
 */
#include "base/controls/Fluvon.Controls.NumFormat.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t cMaxDigitCount = 20;

int32_t LimitDigits(int32_t value) {
    return std::clamp(value, 0, cMaxDigitCount);
}

// The extended numbers nearest to ±9.999999999999999E99.
constexpr Extended cScientificLimit = 9.999999999999999E99L;
// NumEdit.cpp repeats these limits and compares bounds with them for equality, so the numbers must
// stay the same in both files.
constexpr Extended cFloatLimit = 9999999999999999.0L;
constexpr Extended cIntegerLimit = 2147483647.0L;

} // namespace

// ---- TCustomNumFormat ----

TCustomNumFormat::TCustomNumFormat(QObject* parent) : QObject(parent) {}

// Runs inside the setter, after the fields are stored, so a handler reads the new rules.
void TCustomNumFormat::Changed() {
    if (OnChange) OnChange();
}

// Keeps MinDigits <= MaxDigits by raising the maximum: with 2 and 4 set, a new minimum of 6 gives
// 6 and 6. DecimalText relies on this when it counts the optional places as the difference.
void TCustomNumFormat::SetMinDigits(int32_t Value) {
    if (Value == FMinDigits) return;
    FMinDigits = LimitDigits(Value);
    if (FMaxDigits < FMinDigits) FMaxDigits = FMinDigits;
    Changed();
}

// The counterpart lowers the minimum: from 6 and 6, a new maximum of 3 gives 3 and 3.
void TCustomNumFormat::SetMaxDigits(int32_t Value) {
    if (Value == FMaxDigits) return;
    FMaxDigits = LimitDigits(Value);
    if (FMinDigits > FMaxDigits) FMinDigits = FMaxDigits;
    Changed();
}

// A higher count pulls MaxDigits up with it; a later lower count leaves MaxDigits where it is.
void TCustomNumFormat::SetSignificantDigits(int32_t Value) {
    if (Value == FSignificantDigits) return;
    FSignificantDigits = LimitDigits(Value);
    if (FMaxDigits < FSignificantDigits) FMaxDigits = FSignificantDigits;
    Changed();
}

void TCustomNumFormat::SetThousandSeparator(bool Value) {
    if (Value == FThousandSeparator) return;
    FThousandSeparator = Value;
    Changed();
}

void TCustomNumFormat::SetMaxPosFloatDigits(int32_t Value) {
    if (Value == FMaxPosFloatDigits) return;
    FMaxPosFloatDigits = LimitDigits(Value);
    Changed();
}

void TCustomNumFormat::SetMaxNegFloatDigits(int32_t Value) {
    if (Value == FMaxNegFloatDigits) return;
    FMaxNegFloatDigits = LimitDigits(Value);
    Changed();
}

void TCustomNumFormat::SetNumberFormat(TNumberFormat Value) {
    if (Value == FNumberFormat) return;
    FNumberFormat = Value;
    Changed();
}

// Once a step is set, 0 cannot come back; ScientificText divides by the step.
void TCustomNumFormat::SetExpStep(int32_t Value) {
    if (Value == FExpStep || (Value != 1 && Value != 3)) return;
    FExpStep = Value;
    Changed();
}

void TCustomNumFormat::SetMaxSignificiantDigits(int32_t Value) {
    if (Value == FMaxSignificiantDigits) return;
    FMaxSignificiantDigits = Value;
    Changed();
}

void TCustomNumFormat::Assign(const QObject* source) {
    if (const auto* format = qobject_cast<const TCustomNumFormat*>(source))
        SetMaxSignificiantDigits(format->MaxSignificiantDigits());
}

// MinDigits goes before MaxDigits, so that the second setter finds a minimum that already fits.
// Each setter that changes something notifies by itself: a handler can run several times and see a
// mix of old and new rules. A source with ExpStep 0 leaves the step here as it is.
void TCustomNumFormat::AssignDigits(const TCustomNumFormat& source) {
    SetMinDigits(source.MinDigits());
    SetMaxDigits(source.MaxDigits());
    SetSignificantDigits(source.SignificantDigits());
    SetMaxPosFloatDigits(source.MaxPosFloatDigits());
    SetMaxNegFloatDigits(source.MaxNegFloatDigits());
    SetNumberFormat(source.NumberFormat());
    SetExpStep(source.ExpStep());
    SetThousandSeparator(source.ThousandSeparator());
}

// ---- TDisplayNumFormat, TEditNumFormat ----

TDisplayNumFormat::TDisplayNumFormat(QObject* parent) : TCustomNumFormat(parent) {}

void TDisplayNumFormat::Assign(const QObject* source) {
    TCustomNumFormat::Assign(source);
    if (const auto* format = qobject_cast<const TCustomNumFormat*>(source)) AssignDigits(*format);
}

TEditNumFormat::TEditNumFormat(QObject* parent) : TCustomNumFormat(parent) {
    SetThousandSeparator(false);
}

void TEditNumFormat::Assign(const QObject* source) {
    TCustomNumFormat::Assign(source);
    if (const auto* format = qobject_cast<const TCustomNumFormat*>(source)) AssignDigits(*format);
}

// ---- TNumFormatUtils ----

void TNumFormatUtils::InitDisplayFormat(TDisplayNumFormat& ADisplayFormat,
                                        int32_t SignificantDigits, int32_t ExpStep) {
    ADisplayFormat.SetMaxPosFloatDigits(6);
    ADisplayFormat.SetMaxNegFloatDigits(3);
    ADisplayFormat.SetMinDigits(1);
    ADisplayFormat.SetThousandSeparator(true);
    ADisplayFormat.SetNumberFormat(nfScientific);
    ADisplayFormat.SetExpStep(ExpStep);
    ADisplayFormat.SetSignificantDigits(SignificantDigits);
    // Reads the digits back instead of using the argument, as the setter may have limited them: 5
    // gives 8 places, 20 gives 23, which SetMaxDigits cuts to 20.
    ADisplayFormat.SetMaxDigits(ADisplayFormat.SignificantDigits() +
                                ADisplayFormat.MaxNegFloatDigits());
}

// ---- Formatting ----

namespace Fluvon::Controls::NumFormat {

namespace {

// A failure inside the formatting; shown as "NAN".
struct EFormatFailure {};

// Decimal text of the rounded value with the format's pattern.
QString DecimalText(const TCustomNumFormat& f, Extended x) {
    QString pattern = f.ThousandSeparator() ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (f.MaxDigits() != 0) {
        pattern += u'.';
        // With MinDigits 2, MaxDigits 5 and thousands separators the pattern becomes
        // "#,##0.00###": two places that are written even when zero, three more that appear when
        // needed.
        pattern += QString(f.MinDigits(), u'0');
        pattern += QString(f.MaxDigits() - f.MinDigits(), u'#');
    }
    return Rtl::FormatFloat(pattern, Rounded(f, x), Rtl::FormatSettings());
}

// Floor of the decimal logarithm of a non-zero value, taken from its decimal
// digits so that powers of ten written in decimal (0.001, 1000) are exact.
int DecimalExponent(Extended c) {
    const TFloatRec rec = Rtl::FloatToDecimal(c, 18, 9999);
    if (rec.Digits.isEmpty()) throw EFormatFailure();
    // The record's exponent counts the digits before the decimal point: 1000 has 4, which gives 3;
    // 0.001 has -2, which gives -3.
    return rec.Exponent - 1;
}

Extended PowerOfTen(int n) {
    return std::pow(10.0L, static_cast<Extended>(n));
}

QString ScientificText(const TCustomNumFormat& f, Extended value) {
    if (value == 0) return DecimalText(f, 0);
    const Extended c = Rounded(f, value);
    if (c == 0) return DecimalText(f, 0);
    const int e = DecimalExponent(c);
    // Both ends are open: with 3 and 6, 0.0123 (e = -2) stays decimal text and 0.00123 (e = -3)
    // becomes engineering text.
    if (-f.MaxNegFloatDigits() < e && e < f.MaxPosFloatDigits())
        return DecimalText(f, e < -99 ? 0 : c);

    const int step = f.ExpStep();
    if (step == 0) throw EFormatFailure();
    int shown;
    // Goes down to a multiple of the step. The remainder of a negative number is negative or zero,
    // so that side needs one more step: e = -4 with step 3 gives -4 + 1 - 3 = -6, and 0.00012345
    // shows as 123.45 E-6. On the positive side e = 7 gives 6.
    if (e > 0)
        shown = e - e % step;
    else
        shown = e % step == 0 ? e : e - e % step - step;
    // Rounding can carry a value just under the limit to 1E100; with step 1 its exponent would
    // need three digits.
    if (shown > 99) return QString();
    if (shown < -99) return DecimalText(f, 0);
    // Scaling by an exact power of ten keeps the mantissa's digits.
    const Extended m = shown >= 0 ? c / PowerOfTen(shown) : c * PowerOfTen(-shown);
    return DecimalText(f, m) + QStringLiteral(" E") + QString::number(shown);
}

QString FloatText(const TCustomNumFormat& f, Extended value) {
    if (value == 0) return DecimalText(f, 0);
    const Extended c = Rounded(f, value);
    if (c == 0 || DecimalExponent(c) < -99) return DecimalText(f, 0);
    return DecimalText(f, c);
}

QString IntegerText(const TCustomNumFormat& f, Extended value) {
    // Significant digits count for whole numbers too: with 5, 1234567 becomes 1234600. TestRange
    // then holds the value within ±2147483647, so the cast cannot overflow.
    const Extended c = Rounded(f, value);
    // Ties go to the even neighbour.
    const auto n = static_cast<int64_t>(std::nearbyint(TestRange(c, f)));
    QString digits = QString::number(n < 0 ? -n : n);
    if (f.ThousandSeparator()) {
        const QChar sep = Rtl::FormatSettings().ThousandSeparator;
        // Works from the right, so that an inserted separator does not shift the positions still
        // to come: 1234567 gets one at 4, then one at 1. Stopping above 0 keeps 123 free of a
        // leading separator.
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, sep);
    }
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

QString FQFormatExt(const TCustomNumFormat& AFormat, Extended Value) {
    // A NaN compares false with both limits, hence its own test.
    if (std::isnan(Value) || std::isinf(Value) || Value > cScientificLimit ||
        Value < -cScientificLimit)
        return QString();
    try {
        switch (AFormat.NumberFormat()) {
        case nfFloat:
            return FloatText(AFormat, Value);
        case nfInteger:
            return IntegerText(AFormat, Value);
        case nfScientific:
        default:
            return ScientificText(AFormat, Value);
        }
    } catch (...) {
        return QStringLiteral("NAN");
    }
}

// The cap is stored unlimited, so the result may be zero or negative. 15 digits under a cap of 11
// give 11.
int32_t EffectiveDigits(const TCustomNumFormat& AFormat) {
    return std::min(AFormat.SignificantDigits(), AFormat.MaxSignificiantDigits());
}

Extended Rounded(const TCustomNumFormat& AFormat, Extended Value) {
    const int32_t digits = EffectiveDigits(AFormat);
    if (digits <= 0) return Value;
    return MathUtil::RoundSignificant(Value, static_cast<uint8_t>(digits));
}

Extended TestRange(Extended Value, const TCustomNumFormat& AFormat) {
    Extended limit = cScientificLimit;
    if (AFormat.NumberFormat() == nfFloat)
        limit = cFloatLimit;
    else if (AFormat.NumberFormat() == nfInteger)
        limit = cIntegerLimit;
    // Must come first: a NaN would pass both comparisons below and be returned as it is.
    if (std::isnan(Value)) return -limit;
    if (Value > limit) return limit;
    if (Value < -limit) return -limit;
    return Value;
}

} // namespace Fluvon::Controls::NumFormat
