// Integer texts of the run-time library: leading blanks, an optional sign,
// then decimal digits or "$" and up to eight hexadecimal digits (which may
// set the sign bit).
#pragma once

#include <QString>
#include <cstdint>

namespace Rtl {

bool TryStrToInt(const QString& s, int32_t& value);
// Raises EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(const QString& s);
int32_t StrToIntDef(const QString& s, int32_t fallback);
// The same forms for 64 bits: decimal within the int64 range, or "$" and up
// to sixteen hexadecimal digits.
bool TryStrToInt64(const QString& s, int64_t& value);
int64_t StrToInt64(const QString& s);

} // namespace Rtl
