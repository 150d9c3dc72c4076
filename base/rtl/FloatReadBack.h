// The general text of a value together with the value that text reads back
// as, for the parameters that keep both.
#pragma once

#include "base/rtl/Extended.h"
#include "base/rtl/FormatSettings.h"

#include <QString>

namespace Rtl {

// FloatToStr(Value, Settings). ReadBackKnown tells whether ReadBack holds
// the value TryStrToFloat(text, Value, Settings) gives for that text, worked
// out from the digits where exact arithmetic gives it (a decimal separator
// of point or comma and every finite value of a calculation's range).
QString FloatToStrReadBack(Extended value, const TFormatSettings& settings, Extended& readBack,
                           bool& readBackKnown);

} // namespace Rtl
