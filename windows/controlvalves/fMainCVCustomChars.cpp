// Whether the operating characteristics of the control-valve window's
// document can be computed, after the questions that offer to make them
// possible.
#include "windows/controlvalves/fMainCVCustom.h"

#include "windows/controlvalves/fMainCVParts.h"

bool TFormFluvonMainCVCustom::CheckForCharacteristics(bool Silent) {
    return CVMainParts::CheckForCharacteristics(GetMySCM(), Silent, GetCharIsCalculated(),
                                                false) == CVMainParts::TCharCheck::Possible;
}
