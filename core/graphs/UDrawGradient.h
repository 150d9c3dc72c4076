// Colour gradients of the graphs and indexes: the blend of two colours at a
// position between them.
#pragma once

#include "base/forms/GraphicProc.h"

namespace UDrawGradient {

// Per channel Colour1 + (Colour2 - Colour1) * T, rounded half to even; system
// colours resolved first. T = 0 gives Colour1, T = 1 Colour2; channels stay
// within 0..255, and a T that is not a number gives Colour1.
TColor GradientColor(TColor Colour1, TColor Colour2, double T);

} // namespace UDrawGradient
