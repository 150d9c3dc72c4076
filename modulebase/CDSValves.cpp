#include "modulebase/CDSValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

bool TStandardValveData::StandardValveExists(int32_t ValveType) {
    return ValveType >= 1 && ValveType <= 7;
}

int32_t TStandardValveData::EquivalentValveTypeID(int32_t ValveType) {
    if (StandardValveExists(ValveType)) return ValveType;
    const int32_t ordinal = ValveType - 1;
    if (ordinal < 0 || ordinal > vtSleevedPlugValves) return 5;
    const auto type = static_cast<teCVValveTypes>(ordinal);
    if (BasicDecl::cBallValves.Contains(type)) return 4;
    if (BasicDecl::cGlobeValves.Contains(type)) return 1;
    return 5;
}

Extended TStandardValveData::x75IEC(int32_t, int32_t, int32_t, Extended, tValveDataItems) {
    return MathUtil::NA();
}
