// Text toolkit, conversions: numbers and dates in the user's locale or in a
// fixed US or German form, tests for valid number texts, font texts, number
// arrays, version texts and GUIDs.
#pragma once

#include "base/rtl/DateUtils.h"
#include "base/rtl/Extended.h"

#include <QString>

#include <cstdint>
#include <span>

class QColor;
class QFont;
class QPalette;
class QUuid;

namespace StrFunc {

// ---- Locale-independent numbers and dates ----

// Settings of the US locale: point, comma as thousand separator,
// month/day/year ("M/d/yyyy h:mm:ss AM").
const TFormatSettings& USFormatSettings();
// The user's settings with "dd.MM.yyyy" and "hh:nn:ss".
TFormatSettings GermanFormatSettings();

// General format, up to 15 significant digits, with a point.
QString FloatToStrUS(Extended X);
// Reads S with a point after turning its leftmost "," into "."; raises EConvertError.
Extended StrToFloatUS(const QString& S);
QString DateTimeToStrUS(TDateTime D);
QString DateToStrUS(TDateTime D);
// Both accept a time part; raise EConvertError.
TDateTime StrToDateTimeUS(const QString& S);
TDateTime StrToDateUS(const QString& S);
// "dd.MM.yyyy hh:nn:ss" (the time left out at exactly midnight), or the date alone.
QString DateTimeToStrGerman(TDateTime D);
QString DateToStrGerman(TDateTime D);
// Raise EConvertError; StrToDateGerman takes no time part.
TDateTime StrToDateTimeGerman(const QString& S);
TDateTime StrToDateGerman(const QString& S);
// Day, month and year at the positions 1-2, 4-5 and 7-10 written as a date
// of the current locale; S unchanged when that is no date.
QString TranslateDate(const QString& S);

// ---- Cleaning and testing number texts ----

// "0" for the empty text, a lone sign followed by "0", S otherwise.
QString MakeValidInt(const QString& S);
// S as a number text with the settings' decimal separator (the current
// locale's by default): blanks removed, empty parts filled with "0", "E"
// upper-cased: ",5" -> "0,5", "1e" -> "1E0". Not otherwise checked.
QString MakeValidFloat(const QString& S);
QString MakeValidFloat(const QString& S, const TFormatSettings& Settings);
// MakeValidFloat with "." as decimal separator.
QString MakeValidFloatForSQL(const QString& S);
// Sign and decimal digits or "$" and hexadecimal digits; Default otherwise.
int32_t MyStrToInt(const QString& S, int32_t Default);
// S read with "." whatever the locale; Default when S is no number.
Extended MyStrToFloat(const QString& S, Extended Default);
// False for the empty text and texts beginning with "0", "F", "f", "N", "n".
bool MyStrToBool(const QString& S);
// The decimal digits of S read as one integer ("A1B2" -> 12; 0 without
// digits); raises EConvertError beyond the integer range.
int32_t MakeNumber(const QString& S);
// S with "0" in front up to N characters.
QString Nullen(const QString& S, int32_t N);
// The decimal text of I with "0" in front up to N characters (also in front
// of a minus sign).
QString Nullen(int32_t I, int32_t N);
// Not empty and only decimal digits.
bool IsValidUInt(const QString& S);
// An optional sign followed by a text for which IsValidUInt holds.
bool IsValidInt(const QString& S);
// Digits on both sides of the current decimal separator, or digits alone.
bool IsValidUFloat(const QString& S);
// Thousand separators ignored, an optional sign, digits on both sides of the
// decimal separator: "," and "." with US, else the current locale's.
bool IsValidFloat(const QString& S, bool US);
// As IsValidFloat with blanks ignored and an optional integer exponent after
// "E" or "e" of magnitude below 100 (or shorter than three characters).
bool IsValidEFloat(const QString& S, bool US);
// As IsValidEFloat with IsValidUFloat for the mantissa; blanks and thousand
// separators are not removed.
bool IsValidUEFloat(const QString& S);

// ---- Other conversions ----

// "Arial (10) [Black], Stil: fett, kursiv": name, point size, colour name
// without "cl" (or "$00BBGGRR"), style words.
QString FontToStr(const QFont& Font, const QColor& Color);
// The palette colour that stands for system colour Index (0 to 30, the low
// byte of a system colour value); invalid for an index without one.
QColor SystemColor(const QPalette& Palette, int Index);
// Reads a font text into Font and Color; with no Font the text is only
// checked. Raises EConvertError for a size that is no integer or an unknown
// colour name.
void StrToFont(QFont* Font, const QString& S, QColor* Color = nullptr);
// The numbers in the current locale's general format joined with "|".
QString DoubleArrayToStr(std::span<const double> Values);
// The parts of S between "|" read in the current locale into Values from
// index 0 on, as long as parts and places remain; raises EConvertError.
void StrToDoubleArray(const QString& S, std::span<double> Values);
// Compares dotted version texts part by part (as integers where both parts
// are integers): -1, 0 or 1 by integer parts, else the ordinal text
// comparison; 0 when all common parts are equal.
int32_t CompareVersion(const QString& A, const QString& B);
// All 16 bytes set to 0.
void ResetGUID(QUuid& G);
bool EqualGUID(const QUuid& G1, const QUuid& G2);
// The texts are equal after removing "-", "{" and "}" (letter case counts).
bool EqualGUID(const QString& S1, const QString& S2);

} // namespace StrFunc
