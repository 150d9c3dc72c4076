// The standards' part of the selection rules, apart from the table layer
// (see USIVSelection.h).
#include "base/declarations/MathUtil.h"
#include "modules/safetyvalves/USIVSelection.h"
#include "modules/safetyvalves/uSafetyValves.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

using MathUtil::IsAvail;
using MathUtil::NA;

// A Norm past svASME_XIII has no table entry and yields NA, so callers must test the result with
// IsAvail.
Extended TSIVSelection::StandardAlpha(TeSIVNorm Norm, bool Liquid) {
    if (Norm > svASME_XIII) return NA();
    return Liquid ? uSafetyValves::cStdValueAlphaLiq[Norm] : uSafetyValves::cStdValueAlphaGas[Norm];
}

bool TSIVSelection::UsesKASME(TeSIVNorm Norm) {
    return uSiRDFunctions::cUsekASMENorm.Contains(Norm);
}

// A given AlphaWMix wins over the standard's table value. A0Calc 100 with alpha 0.7 gives 70; an
// unavailable input, or a product of zero or less, gives NA.
Extended TSIVSelection::RequiredArea(Extended A0Calc, Extended AlphaWMix, TeSIVNorm Norm,
                                     bool Liquid) {
    const Extended alpha = IsAvail(AlphaWMix) ? AlphaWMix : StandardAlpha(Norm, Liquid);
    if (!IsAvail(A0Calc) || !IsAvail(alpha)) return NA();
    const Extended a = A0Calc * alpha;
    return a > 0 ? a : NA();
}
