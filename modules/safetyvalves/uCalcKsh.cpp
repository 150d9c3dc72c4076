#include "modules/safetyvalves/uCalcKsh.h"

#include "base/declarations/MathUtil.h"

#include <algorithm>
#include <cmath>

using namespace MathUtil;

namespace uCalcKsh {

namespace {

// One pressure level: below T0 the factor is 1, above it the quartic
// a0 + a1·T + … + a4·T⁴ in °F, limited to 1.
struct TKshRecord {
    int p;
    Extended T0;
    Extended a[5];
};

#include "modules/safetyvalves/uCalcKshTable.inc"

constexpr int cCount = sizeof cKshRecords / sizeof cKshRecords[0];
static_assert(cCount == 64);
// The table's hottest column; hotter steam is read there.
constexpr Extended cTMax = 1200;

Extended RowValue(const TKshRecord& r, Extended T) {
    T = std::min(T, cTMax);
    if (T < r.T0) return 1;
    const Extended v = r.a[0] + T * (r.a[1] + T * (r.a[2] + T * (r.a[3] + T * r.a[4])));
    return std::min<Extended>(1, v);
}

// The saturation temperature in °C at p in bar, from the saturation line of
// IAPWS-IF97 (region 4, the backward equation; 0.00611 bar to 220.64 bar).
Extended SaturationTemperature(Extended p) {
    constexpr Extended n[10] = {0.11670521452767e4L,  -0.72421316703206e6L, -0.17073846940092e2L,
                                0.12020824702470e5L,  -0.32325550322333e7L, 0.14915108613530e2L,
                                -0.48232657361591e4L, 0.40511340542057e6L,  -0.23855557567849L,
                                0.65017534844798e3L};
    const Extended beta = std::sqrt(std::sqrt(p / 10));
    const Extended E = beta * beta + n[2] * beta + n[5];
    const Extended F = n[0] * beta * beta + n[3] * beta + n[6];
    const Extended G = n[1] * beta * beta + n[4] * beta + n[7];
    const Extended D = 2 * G / (-F - std::sqrt(F * F - 4 * E * G));
    const Extended a = n[9] + D;
    return (a - std::sqrt(a * a - 4 * (n[8] + n[9] * D))) / 2 - 273.15L;
}

// Saturated steam of another formulation (IAPWS-95) lies within 0.01 K of
// that line.
constexpr Extended cSaturationTolerance = 0.01L;

} // namespace

// The fitted records at pA (psia) and TF (°F), without regard to saturation.
Extended Fitted(Extended pA, Extended TF) {
    if (TF < cKshRecords[0].T0) return 1;
    if (pA <= cKshRecords[0].p) return RowValue(cKshRecords[0], TF);
    if (pA >= cKshRecords[cCount - 1].p) return RowValue(cKshRecords[cCount - 1], TF);

    // Levels k and k + 1 with p(k) < pA ≤ p(k + 1), 50 psia apart.
    const int upper = std::clamp(int(std::ceil(pA / 50)) - 1, 1, cCount - 1);
    const TKshRecord& a = cKshRecords[upper - 1];
    const TKshRecord& b = cKshRecords[upper];
    const Extended d1 = pA - a.p;
    const Extended d2 = b.p - pA;
    const Extended Ts = (d2 * a.T0 + d1 * b.T0) / (d1 + d2);
    if (TF < Ts) return 1;
    // Each level is read where the span from its start to 1200 °F keeps the
    // proportion that TF has in the interpolated span.
    const Extended Ta = cTMax - (cTMax - TF) * (cTMax - a.T0) / (cTMax - Ts);
    const Extended Tb = cTMax - (cTMax - TF) * (cTMax - b.T0) / (cTMax - Ts);
    return (RowValue(a, Ta) * d2 + RowValue(b, Tb) * d1) / (d1 + d2);
}

Extended DoCalcKsh(Extended p, Extended T) {
    if (!AreAvail({p, T})) return NA();
    const Extended TF = Fahrenheit(T);
    const Extended pA = APIPressure(p);
    if (pA > 3200.113L || TF > 1250.6L) return NA();
    if (TF < cKshRecords[0].T0) return 1;
    if (p <= 0) return Fitted(pA, TF);
    // Saturated steam needs no correction.
    const Extended saturation = SaturationTemperature(p);
    if (T <= saturation + cSaturationTolerance) return 1;
    // The fitted records start below saturation at some pressures, so that
    // the factor would step from 1 to below it (0.986 at 40 bar). Between
    // saturation and the table's first temperature column above it (a
    // multiple of 100 °F) the factor is the larger of the records' value and
    // the straight line from 1 at saturation to the records' value at that
    // column: continuous at both ends and falling with the temperature.
    const Extended TsF = Fahrenheit(saturation);
    Extended T1 = std::max<Extended>(300, std::ceil(TsF / 100) * 100);
    if (T1 <= TsF) T1 += 100;
    const Extended fitted = Fitted(pA, TF);
    if (TF >= T1 || T1 > cTMax) return fitted;
    const Extended k1 = Fitted(pA, T1);
    const Extended line = 1 + (k1 - 1) * (TF - TsF) / (T1 - TsF);
    return std::max(fitted, line);
}

} // namespace uCalcKsh
