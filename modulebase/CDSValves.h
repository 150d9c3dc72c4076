// Typical control-valve data by valve style: the standard valve type that
// stands for any valve type, and the typical coefficients at 75 % opening.
#pragma once

#include "base/rtl/Extended.h"

#include <cstdint>

// Columns of a row of typical valve data.
enum tValveDataItems : uint8_t {
    vdFLQ,
    vdXFZ,
    vdXT,
    vdFD,
    vdRw,
    vdStp,
    vdAeta,
    vdAetaL,
    vdF1,
    vdF2,
    vdG1,
    vdG2
};

// Standard valve type numbers: 1 globe, 2 rotary, 3 butterfly, 4 ball,
// 5 other, 6 slide valve, 7 axial (the teCVValveTypes ordinal plus one).
class TStandardValveData {
public:
    // True for the numbers that have standard data, 1 to 7.
    static bool StandardValveExists(int32_t ValveType);
    // The number itself when standard data exist; otherwise 4 for the ball
    // family, 1 for the globe family and 5 for any other number.
    static int32_t EquivalentValveTypeID(int32_t ValveType);
    // Typical value of the item at 75 % opening. FlowDirection is 1 for flow
    // to open, 2 for flow to close. The library holds no table of typical
    // values yet, so every item is undefined.
    static Extended x75IEC(int32_t ValveType, int32_t TrimType, int32_t FlowDirection, Extended Kvs,
                           tValveDataItems ValveDataItem);
};
