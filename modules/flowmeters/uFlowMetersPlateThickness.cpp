// Minimum thickness of an orifice plate: the larger of the thickness that
// carries the differential pressure without yielding and the thickness that
// keeps the plate's deflection small enough not to change the discharge
// coefficient.
#include "modules/flowmeters/uFlowMeters.h"

#include "modules/flowmeters/uFlowMetersMath.h"

#include "base/declarations/MathUtil.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modules/throttling/uOrificePlates.h"

#include <algorithm>
#include <cmath>

using MathUtil::IsAvail;
using MathUtil::NA;
using namespace uFlowMeters;
using namespace uFlowMetersMath;

namespace {
bool Positive(Extended x) {
    return IsAvail(x) && x > 0;
}
} // namespace

void TFlowMeters::CalculatePlateThickness(Extended& s1, Extended& s2, Extended Dp, Extended Beta,
                                          Extended Di, Extended Rp02, Extended Rp10,
                                          Extended StMax, Extended Em, TENormIndex NormIndex) {
    s1 = s2 = NA();
    if (!Positive(Dp) || !Positive(Beta) || !Positive(Di)) return;
    const bool gost = NormIndex == niGOST8586;
    // Default strength, load factor and deflection factor of the standard.
    const Extended k1 = gost ? 150 : 100;
    const Extended k2 = gost ? 3 : 1;
    const Extended k3 = gost ? 0.05L : 0.1L;
    const Extended beta = std::min(Beta, Extended(0.85L));
    const Extended load = Dp / 1000; // bar

    // Strength: the allowed stress from the 0.2 % proof strength, else the
    // 1 % proof strength, else the allowed stress of the material.
    const Extended sigma = Positive(Rp02)    ? Rp02
                           : Positive(Rp10)  ? Rp10 / 1.165L
                           : Positive(StMax) ? StMax * 1.707517L * 3 / 4
                                             : k1;
    s1 = Di * Sqrt(k2 * load / sigma / 10 * (0.681L - 0.651L * beta));

    // Deflection: x = Di/s2 is the real root of x³ − u·x² − c = 0 (Cardano).
    const Extended e = Positive(Em) ? Em : Extended(150000);
    const Extended f = beta * (13.5L - 15.5L * beta);
    if (f <= 0) {
        s2 = 0;
        return;
    }
    const Extended g = 117 - 106 * Pow(beta, 1.3L);
    const Extended u = g / f;
    const Extended c = 10 * k3 * e / (f * load);
    const Extended q = -2 * u * u * u / 27 - c;
    const Extended w = Pow(-u * u / 9, 3) + q * q / 4;
    const Extended root = Sqrt(w);
    const Extended x = u / 3 + std::cbrt(-q / 2 + root) + std::cbrt(-q / 2 - root);
    s2 = Div(Di, x);
}

Extended TFlowMeters::GetsMinAct() {
    return Lazy(
        FCalcSet, fmisMinAct, FsMinAct,
        [&]() -> Extended {
            if (!IsOrificeOrSimilar()) return NA();
            // The standard's strength is for a plate of unknown material: a
            // material of the database without a strength at the
            // temperature gives no plate.
            if (FEN13480Description && FEN13480Description->GetMaterialFound() &&
                !IsAvail(FRp02An) && !IsAvail(FRp10An) && !IsAvail(FStMaxAn))
                return NA();
            const Extended beta = GetBetaT();
            Extended dp = GetDp();
            // With 2.5D and 8D taps the measured value is the loss between the
            // taps; the plate carries the differential pressure across it.
            if (GetModifiedDeviceType() == mdtOrifice2D8D) {
                const Extended measured = dp;
                tOrificePlate::CalcDwNozISO2019(dp, measured, GetC(), beta);
            }
            Extended s1, s2;
            CalculatePlateThickness(s1, s2, dp, beta, FDi, FRp02An, FRp10An, FStMaxAn, FEmAn,
                                    GetNormIndex());
            if (IsAvail(s1) && IsAvail(s2)) return std::max(s1, s2);
            return IsAvail(s1) ? s1 : s2;
        },
        true);
}
