// Typical control-valve data by valve style after the typical values of
// IEC 60534: for 24 valve styles and both flow directions FL², xFz, xT, Fd,
// the noise coefficients and the sound coefficients at 75 % opening, FL from
// the size ratio Kvs/DN², and the part-load correction polynomials of FL and
// Fd. They stand in for a database valve wherever none is chosen.
#pragma once

#include "base/rtl/Extended.h"
#include "core/database/UDBInterface.h"

#include <array>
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

// The valve styles, the rows of the table.
enum tValveTypeItems : uint8_t {
    vtiGlobeParabolicLowCv,
    vtiGlobeParabolicHighCv,
    vtiGlobeVPort,
    vtiGlobeCageTrim,
    vtiGlobeMultiHolePlug,
    vtiGlobeSeatGuided,
    vtiGlobeMultiChannel,
    vtiEccentricBall,
    vtiEccentricPlug,
    vtiEccentricLowNoise,
    vtiButterfly70centered,
    vtiButterflyFlutedVane,
    vtiButterflyEccentric,
    vtiButterfly60centered,
    vtiButterfly2Eccentric,
    vtiButterfly3Eccentric,
    vtiButterfly90centered,
    vtiBallFullBore,
    vtiBallSegmented,
    vtiBallLowNoise,
    vtiOthers,
    vtiAxialStandard,
    vtiAxialLowNoise,
    vtiSliderValve
};

// The FL curves: size function and part-load polynomial.
enum tFLCurveTypes : uint8_t {
    flcGlobeParabolicFTC,
    flcGlobeStandard,
    flcGlobeParabolicLowCvFTO,
    flcGlobeParabolicHighCvFTO,
    flcEccentricPlugFTC,
    flcEccentricBallFTO,
    flcBallFullBore,
    flcEccentricPlugFTO,
    flcButterflyStandard,
    flcButterflyEccentric,
    flcEccentricBallFTC,
    flcBallSegmented,
    flcBallLowNoise,
    flcAxialStandard,
    flcAxialLowNoise,
    flcSlideValve
};

// The Fd curves: part-load polynomial.
enum tFdCurveTypes : uint8_t {
    fdcGlobeParabolicFTC,
    fdcRotaryPlug,
    fdcGlobeParabolicFTO,
    fdcButterflyFlutedVane,
    fdcButterflyStandard,
    fdcGlobeStandard,
    fdcBallValves,
    fdcGlobeMultiHolePlug,
    fdcRotaryMultiHolePlug
};

enum tFlowDirection : uint8_t { fto, ftc };

using tValveValuesRow = std::array<Extended, 12>;

struct tTypicalSoundValues {
    Extended f1, f2, g1, g2;
};

// Standard valve type numbers: 1 globe, 2 rotary, 3 butterfly, 4 ball,
// 5 other, 6 slide valve, 7 axial (the teCVValveTypes ordinal plus one).
// Trim codes are ten times the type number plus the detail number of the
// type's detail list (81 … 96 angle-seat and angle valves with globe details,
// 111 … 113 sleeved plug valves with ball details). FlowDirection is 1 for
// flow to open, 2 for flow to close, anything else either direction.
class TStandardValveData {
public:
    // True for the numbers that have standard data, 1 to 7.
    static bool StandardValveExists(int32_t ValveType);
    // The number itself when standard data exist; otherwise 4 for the ball
    // family, 1 for the globe family and 5 for any other number.
    static int32_t EquivalentValveTypeID(int32_t ValveType);
    // The style of a valve type with its trim code; a code outside the
    // type's range counts as the type's default trim.
    static tValveTypeItems GetValveTypeItem(int32_t ValveType, int32_t TrimType, Extended Kvs);
    static tFlowDirection GetFlowDir(int32_t FlowDirection);
    static tFLCurveTypes GetFLCurveType(tValveTypeItems Style, tFlowDirection Direction);
    static tFdCurveTypes GetFdCurveType(tValveTypeItems Style, tFlowDirection Direction);
    // The table value of the item at 75 % opening (undefined where the
    // table has none, e.g. xFz of most styles).
    static Extended x75IEC(int32_t ValveType, int32_t TrimType, int32_t FlowDirection, Extended Kvs,
                           tValveDataItems ValveDataItem);
    // The style's row, with FL² and xT from the size ratio when Kvs and DN
    // are known (multi-stage classes: the n-th root, n = nST, at least 2),
    // and the part-load polynomials of FL and Fd.
    static void GetStandardData(int32_t ValveType, int32_t TrimType, int32_t FlowDirection,
                                int32_t ValveClass, Extended Kvs, Extended DN, Extended nST,
                                tValveValuesRow& ValveValues, taPolynom& FlCurve,
                                taPolynom& FdCurve);
    // FL from Kvs/DN² (DN in mm) for the curve type.
    static Extended SizeFL(tFLCurveTypes Curve, Extended Kvs, Extended DN);
    static void GetTypicalValues7(int32_t ValveType, int32_t TrimType, int32_t FlowDirection,
                                  Extended Kvs, tTypicalSoundValues& TypicalSoundValues);
};
