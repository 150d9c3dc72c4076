// Real-gas corrections of ideal-gas heat capacities and of the isentropic
// exponent, read from curves over the reduced pressure Pr = p/pc and the
// reduced temperature Tr = T/Tc.
//
// Each function clamps Pr and Tr to the range of its table and then sets
// outOfRange (it never clears it); a missing or non-positive input gives the
// undefined value and leaves the flag alone.
#pragma once

#include "base/rtl/Extended.h"

namespace uMediumFunc {

// Heat-capacity correction of table R; Pr 0.1 to 4, Tr 1.2 to 4.
Extended CalculateFGammaR(Extended Pr, Extended Tr, bool& outOfRange);
// Heat-capacity correction of table P; Pr 0.01 to 4, Tr 1.2 to 4.
Extended CalculateFGammaP(Extended Pr, Extended Tr, bool& outOfRange);
// Isentropic-exponent correction, a broken line over Pr (at most 5, 1 at
// Pr = 0); Tr 1.2 to 2.
Extended CalculateFKappa(Extended Pr, Extended Tr, bool& outOfRange);

} // namespace uMediumFunc
