// Flange pressure ratings: the pressure classes of ASME B16.5 and their
// display names.
#pragma once

#include "base/declarations/BasicDecl.h"

#include <cstdint>

// The ASME B16.5 pressure classes and a trailing not-available value.
enum teStdClasses : uint8_t { sc150, sc300, sc400, sc600, sc900, sc1500, sc2500, sc4500, scna };

namespace BasicDecl {
template <> inline constexpr std::size_t cEnumCount<teStdClasses> = scna + 1;
} // namespace BasicDecl

namespace uPressureRating {

// "class 150" … "class 4500" and an empty text for scna.
inline constexpr TCaptions<teStdClasses> cStdClasses{{u"class 150", u"class 300", u"class 400",
                                                      u"class 600", u"class 900", u"class 1500",
                                                      u"class 2500", u"class 4500", u""}};

} // namespace uPressureRating
