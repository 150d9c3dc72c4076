// Float formatting and parsing with the semantics the system relies on:
// pattern formats such as "0.00E+0000" and "#,##0.###" (up to three sections
// for positive, negative and zero values), decimal rounding with halves away
// from zero after an exact 18-digit decimal conversion, and the general,
// exponent, fixed and number formats.
#pragma once

#include "base/rtl/Extended.h"
#include "base/rtl/FormatSettings.h"

#include <QByteArray>
#include <QString>

enum TFloatFormat : uint8_t { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// A value as decimal digits: value = 0.Digits × 10^Exponent. Digits holds no
// leading or trailing zeros and is empty for zero. Infinite and NaN values
// have Exponent 0x7FFF and 0x8000 and no digits.
struct TFloatRec {
    int Exponent = 0;
    bool Negative = false;
    QByteArray Digits;
};

namespace Rtl {

// Decimal digits of Value: at most Precision significant digits (1..18) and
// at most Decimals digits after the decimal point, halves rounded away from zero.
TFloatRec FloatToDecimal(Extended value, int precision, int decimals);

QString FormatFloat(const QString& format, Extended value);
QString FormatFloat(const QString& format, Extended value, const TFormatSettings& settings);

QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings);

// The value written with Precision significant digits in an exponent
// pattern ("0.00E+0000" for 3) and read back, as FormatFloat and
// StrToFloat give it, where exact arithmetic gives it directly; false
// otherwise (and for infinite and NaN values), when only the text tells.
bool TryReadBackSignificant(Extended value, int precision, Extended& result);

// General format with 15 significant digits.
QString FloatToStr(Extended value);
QString FloatToStr(Extended value, const TFormatSettings& settings);

// Parses a number written with the settings' decimal separator (no thousand
// separators; blanks around the text allowed). StrToFloat raises
// EConvertError "'<text>' is not a valid floating point value".
bool TryStrToFloat(const QString& text, Extended& value);
bool TryStrToFloat(const QString& text, Extended& value, const TFormatSettings& settings);
bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& settings);
Extended StrToFloat(const QString& text);
Extended StrToFloat(const QString& text, const TFormatSettings& settings);
Extended StrToFloatDef(const QString& text, Extended fallback);
Extended StrToFloatDef(const QString& text, Extended fallback, const TFormatSettings& settings);
// Like TryStrToFloat, but "." and "," both count as the decimal separator,
// so that texts written under another locale still read.
bool TryStrToFloatAnySeparator(const QString& text, Extended& value);

} // namespace Rtl
