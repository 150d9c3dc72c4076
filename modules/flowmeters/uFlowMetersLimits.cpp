// Limits of use of the flow-element engine: the twelve simple limits of one
// row per device and standard, and the roughness limits of the pipe and of the
// device itself.
#include "modules/flowmeters/uFlowMeters.h"

#include "modules/flowmeters/uFlowMetersMath.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

using MathUtil::IsAvail;
using MathUtil::NA;
using namespace uFlowMeters;
using namespace uFlowMetersMath;

namespace {

// Column order of TEFMSimpleLimits.
enum : std::size_t {
    // The enumerators index both a row of cLimits and the returned TEFMSimpleLimits, so their
    // order must match the columns of the table. A column moved in one place only would compare,
    // for example, an angle with a diameter limit.
    lBetaMin, lBetaMax, lReDMin, lReDMax, ldMin, lDiMin, lDiMax, lPhiMin, lPhiMax, lTauMin,
    lRdMin, lRdMax
};
// Marks a column without a limit. OrNone and keep treat every negative value this way, so a real
// limit must be zero or greater.
constexpr Extended cNone = -1;
// Marks a column whose limit depends on β, Di, the taps or the edition. GetSimpleLimits replaces
// it before the limits are stored; left in place, it would read as no limit, because it is
// negative too.
constexpr Extended cCalc = -2;

// clang-format off
// β min, β max, ReD min, ReD max, d min, D min, D max (mm), φ min, φ max (°),
// τ min, Rd min, Rd max; the row is the engine's LimitNo.
constexpr std::array<std::array<double, 12>, 61> cLimits{{
    {               -1,                -1,     -1,    -1,   -1,   -1,   -1,  -1, -1,   -1,     -1,    -1}, // 0 no limit set
    {                cCalc,                 cCalc,      cCalc,   1E8, 12.5,   25, 1000,  -1, -1, 0.75,     -1,    -1}, // 1 orifice, ISO-like standard
    {                cCalc,                 cCalc,      cCalc,   1E8, 12.5,   25, 1000,  -1, -1,  0.8,     -1,    -1}, // 2 orifice, other standard
    {              0.2,               0.6,    500,     cCalc,   -1,   40,  150,  -1, -1, 0.85,     -1,    -1}, // 3 quarter circle, VDI/VDE 2041
    {              0.2,              0.75,      cCalc,   1E8, 12.5,   50, 1000,  -1, -1, 0.75,     -1,    -1}, // 4 orifice, corner taps, 1995 edition
    {              0.2,              0.75,      cCalc,   1E8, 12.5,   50,  760,  -1, -1, 0.75,     -1,    -1}, // 5 orifice, other taps, 1980 edition
    {              0.2,              0.75,      cCalc,   1E8, 12.5,   50, 1000,  -1, -1, 0.75,     -1,    -1}, // 6 orifice, other taps, 1995 edition
    {              0.2,               0.8,  10000,   1E7,   -1,   50,  630,  -1, -1, 0.75,     -1,    -1}, // 7 long-radius nozzle, ISO-like
    {              0.2,               0.8,  10000,   1E7,   -1,   50,  630,  -1, -1,  0.8,     -1,    -1}, // 8 long-radius nozzle, other
    {             0.23,               0.8,      cCalc,   1E8, 12.5,   50, 1000,  -1, -1, 0.75,     -1,    -1}, // 9 orifice, corner taps, 1980 edition
    {             0.25,               0.5,     -1,    -1,   -1,  100,  700,  -1, -1,  0.8,    1E6,   5E7}, // 10 ASME PTC 6 nozzle
    {              0.3,              0.75, 200000,   2E6,   -1,   50,  250,   7, 15,  0.8,     -1,    -1}, // 11 Venturi tube, other standard, machined
    {              0.3,              0.75, 200000,   2E6,   -1,  100,  800,   7, 15, 0.75,     -1,    -1}, // 12 Venturi tube, ISO-like, as-cast
    {              0.3,              0.75, 200000,   6E6,   -1,  100, 1200,   7, 15,  0.8,     -1,    -1}, // 13 Venturi tube, other standard, as-cast
    {              0.3,              0.75, 200000,   6E6,   -1,  100, 1200,   7, 15,  0.8,     -1,    -1}, // 14 Venturi tube, other standard, welded
    {              0.3,               0.8,      cCalc,   1E7,   -1,   50,  500,  -1, -1, 0.75,     -1,    -1}, // 15 ISA 1932 nozzle, ISO-like
    {              0.3,               0.8,      cCalc,   1E7,   -1,   50,  500,  -1, -1,  0.8,     -1,    -1}, // 16 ISA 1932 nozzle, other
    {            0.316,             0.775, 150000,   2E6,   50,   65,  500,   7, 30, 0.75,     -1,    -1}, // 17 Venturi nozzle, ISO-like
    {            0.316,             0.775, 150000,   2E6,   50,   65,  500,   7, 30,  0.8,     -1,    -1}, // 18 Venturi nozzle, other
    {0.316227766016837, 0.707106781186547,      cCalc,   1E6, 12.5,   50,  500,  -1, -1, 0.75,     -1,    -1}, // 19 segmental orifice
    {              0.4,               0.7, 200000,   2E6,   -1,  200, 1200,   7, 15, 0.75,     -1,    -1}, // 20 Venturi tube, ISO-like, welded
    {              0.4,              0.75, 200000,   1E6,   -1,   50,  250,   7, 15, 0.75,     -1,    -1}, // 21 Venturi tube, ISO-like, machined
    {               -1,              0.25,     -1,    -1,   -1,   -1,   -1, 2.5,  6,   -1,  21000, 3.2E7}, // 22 critical nozzle, toroidal
    {               -1,              0.25,     -1,    -1,   -1,   -1,   -1, 2.5,  6,   -1,  21000, 1.4E6}, // 23 critical nozzle, machined toroidal (ISO 9300)
    {               -1,              0.25,     -1,    -1,   -1,   -1,   -1,   3,  4,   -1, 350000, 1.1E7}, // 24 critical nozzle, cylindrical
    {               -1,              0.25,     -1,    -1,   -1,   -1,   -1, 2.5,  6,   -1, 100000,   1E7}, // 25 critical nozzle, toroidal, ASME MFC-7M
    {               -1,              0.25,     -1,    -1,   -1,   -1,   -1,   3,  4,   -1, 350000,   2E7}, // 26 critical nozzle, cylindrical, ASME MFC-7M
    {              0.1,             0.316,     80,     cCalc,    6,   25,  500,  -1, -1, 0.75,     -1,    -1}, // 27 orifice, conical entrance
    {            0.245,               0.6,      cCalc,     cCalc,   15,   25,  500,  -1, -1, 0.75,     -1,    -1}, // 28 quarter circle, ISO/TR 15377
    {             0.46,              0.84,      cCalc,     cCalc,   50,  100, 1000,  -1, -1, 0.75,     -1,    -1}, // 29 eccentric orifice
    {              0.1,              0.75,      cCalc,   1E8, 12.5,   25, 1000,  -1, -1, 0.75,   3500,    -1}, // 30 orifice without pipe
    {              0.1,              0.75,      cCalc,   1E8, 12.5,   25, 1000,  -1, -1,  0.8,   3500,    -1}, // 31 orifice without pipe, ASME MFC-3M
    {              0.3,               0.8,      cCalc,   1E7, 11.5,   50,  500,  -1, -1, 0.75, 100000,    -1}, // 32 nozzle without pipe
    {              0.3,               0.8,      cCalc,   1E7, 11.5,   50,  500,  -1, -1,  0.8, 100000,    -1}, // 33 nozzle without pipe, ASME MFC-3M
    {            0.316,             0.775, 150000,   2E6,   50,   65,  500,   7, 30, 0.75, 300000,   3E6}, // 34 Venturi without pipe
    {            0.316,             0.775, 150000,   2E6,   50,   65,  500,   7, 30,  0.8, 300000,   3E6}, // 35 Venturi without pipe, ASME MFC-3M
    {              0.1,              0.75,   4000,   1E8, 11.4, 42.8, 1000,  -1, -1,    cCalc,     -1,    -1}, // 36 AGA 3 / API 14.3
    {              0.2,              0.75,   2000,   1E8,   -1, 42.8,  900,  -1, -1,  0.8,     -1,    -1}, // 37 ASME PTC 19.5 orifice
    {              0.5,               0.8, 200000, 2.5E7,   -1,   -1,   -1,  -1, -1,  0.8,     -1,    -1}, // 38 (not selected by the classification)
    {              0.2,               0.5, 150000,   2E6,   -1,   65,  500,  -1, -1,  0.8,     -1,    -1}, // 39 ASME PTC 19.5 Venturi nozzle
    {              0.3,              0.75, 200000,   6E6,   -1,   50, 1200,   7, 15,  0.8,     -1,    -1}, // 40 ASME PTC 19.5 Venturi tube
    {               -1,              0.25,     -1,    -1,   -1,   -1,   -1, 2.5,  6,   -1,  21000, 3.2E7}, // 41 ASME PTC 19.5 critical nozzle, toroidal
    {               -1,              0.25,     -1,    -1,   -1,   -1,   -1, 2.5,  6,   -1,  21000, 1.4E6}, // 42 ASME PTC 19.5 critical nozzle, machined toroidal
    {               -1,              0.25,     -1,    -1,   -1,   -1,   -1,   3,  4,   -1, 350000,   2E7}, // 43 ASME PTC 19.5 critical nozzle, cylindrical
    {              0.2,               0.5, 200000, 2.5E7,   -1,   -1,   -1,  -1, -1,  0.8,     -1,    -1}, // 44 (not selected by the classification)
    {             0.25,               0.5, 200000, 2.5E7,   -1,   -1,   -1,  -1, -1,  0.8,     -1,    -1}, // 45 (not selected by the classification)
    {              0.1,               0.8,   1000,    -1,   -1,   12, 43.2,  -1, -1, 0.85,     -1,    -1}, // 46 ASME MFC-14M, corner taps
    {             0.15,               0.7,   1000,    -1,   -1,   25, 43.2,  -1, -1, 0.85,     -1,    -1}, // 47 ASME MFC-14M, flange taps
    {             0.45,              0.75,  80000, 1.2E7,   -1,   50,  500,  -1, -1, 0.75,     -1,    -1}, // 48 cone
    {              0.3,              0.71,    500,    -1,   -1,   10,  610,  -1, -1, 0.75,     -1,    -1}, // 49 wedge, other standard
    {             0.35,              0.75,  10000,   1E6,   -1,   80,  360,  -1, -1, 0.75,     -1,    -1}, // 50 segmental orifice, Miller
    {              0.2,               0.7,  10000,   1E7, 12.5,   40,  915,  -1, -1, 0.75,     -1,    -1}, // 51 orifice, 2.5D/8D taps
    {              0.3,              0.75,  10000,   1E6,   -1,   80,  360,  -1, -1, 0.75,     -1,    -1}, // 52 eccentric orifice, Miller
    {             0.24,               0.6,      cCalc,     cCalc,   -1,   24,  762,  -1, -1, 0.75,     -1,    -1}, // 53 quarter circle, Miller
    {            0.377,             0.792,  10000,   9E6,   -1,   50,  610,  -1, -1, 0.75,     -1,    -1}, // 54 wedge, ISO 5167-6
    {              0.4,               0.7, 200000,   2E6,   -1,  200, 1200,  -1, -1, 0.75,     -1,    -1}, // 55 rectangular Venturi
    {              0.2,               0.8, 200000, 2.5E7,   -1,   -1,   -1,  -1, -1,  0.8,     -1,    -1}, // 56 ASME PTC 19.5 nozzle
    {              0.4,               0.5,     -1,    -1,   -1,  100,  630,  -1, -1, 0.75, 800000,   2E7}, // 57 throat-tapped nozzle
    {              0.3,              0.75,  40000,    -1,   -1,  100,  800,   7, 15, 0.75,     -1,    -1}, // 58 Venturi tube, GOST 8.586, as-cast
    {              0.4,              0.75,     -1,    -1,   -1,   50,  250,   7, 15, 0.75,  40000,   1E8}, // 59 Venturi tube, GOST 8.586, machined
    {              0.4,               0.7,  40000,    -1,   -1,  200, 1200,   7, 15, 0.75,     -1,    -1}, // 60 Venturi tube, GOST 8.586, welded
}};
// clang-format on

// Pipe roughness limits as 10^4·k/D over β: linear between the points, the end
// values beyond them. ISO 5167-1:1991 with its amendment (O1), the other older
// editions (O2 corner taps and segmental orifices, O3 flange and D and D/2
// taps), ISA 1932 nozzles (N1) and Venturi nozzles (N2).
struct TCurve {
    // Points of the curve in ascending β. Interpolate searches from the front and would pick a
    // wrong segment in an unsorted axis.
    const double* Beta;
    const double* Value;
    // Taken from the value array, so the β array behind it must have at least as many entries.
    std::size_t Count;
};
constexpr double cO1Beta[] = {0.30, 0.32, 0.34, 0.36, 0.38, 0.40, 0.45, 0.50, 0.60, 0.75};
constexpr double cO1[] = {25, 18.1, 12.9, 10.0, 8.3, 7.1, 5.6, 4.9, 4.2, 4.0};
constexpr double cO2Beta[] = {0.30, 0.32, 0.34, 0.36, 0.38, 0.40, 0.45, 0.50, 0.60, 0.70, 0.80};
constexpr double cO2[] = {25, 18.1, 12.9, 10.0, 8.3, 7.1, 5.6, 4.9, 4.2, 4.0, 3.9};
// Shares the β axis of cO2 and equals it up to β 0.36, then stays at 10 instead of falling
// further. A point added to cO2Beta therefore needs a value in both arrays.
constexpr double cO3[] = {25, 18.1, 12.9, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0};
constexpr double cN1Beta[] = {0.35, 0.36, 0.38, 0.40, 0.42, 0.44, 0.46, 0.48, 0.50, 0.60, 0.70, 0.77, 0.80};
constexpr double cN1[] = {25, 18.6, 13.5, 10.6, 8.7, 7.5, 6.7, 6.1, 5.6, 4.5, 4.0, 3.9, 3.9};
constexpr double cN2Beta[] = {0.35, 0.36, 0.38, 0.40, 0.42, 0.44, 0.46, 0.48, 0.50, 0.60, 0.70, 0.775};
constexpr double cN2[] = {25, 18.6, 13.5, 10.6, 8.7, 7.5, 6.7, 6.1, 5.6, 4.5, 4.0, 3.9};
constexpr TCurve cTableO1{cO1Beta, cO1, std::size(cO1)};
constexpr TCurve cTableO2{cO2Beta, cO2, std::size(cO2)};
constexpr TCurve cTableO3{cO2Beta, cO3, std::size(cO3)};
constexpr TCurve cTableN1{cN1Beta, cN1, std::size(cN1)};
constexpr TCurve cTableN2{cN2Beta, cN2, std::size(cN2)};

// Finds the first point not below Beta and interpolates between it and the one before. With
// cTableO1 and β 0.55 the segment is 0.50 to 0.60, giving 4.9 + (4.2 - 4.9) · 0.05 / 0.10 = 4.55.
// Beta must be available; kMaxOK checks this before it calls.
Extended Interpolate(const TCurve& t, Extended Beta) {
    if (Beta <= t.Beta[0]) return t.Value[0];
    // Starts at 1 because the first point is already handled above, which also keeps the index i -
    // 1 valid.
    for (std::size_t i = 1; i < t.Count; ++i)
        if (Beta <= t.Beta[i])
            return t.Value[i - 1] +
                   (t.Value[i] - t.Value[i - 1]) * (Beta - t.Beta[i - 1]) / (t.Beta[i] - t.Beta[i - 1]);
    return t.Value[t.Count - 1];
}

// ISO 5167-2:2003, limits of the relative roughness 10^4·Ra/D of the
// upstream pipe of an orifice: upper and lower, by β row and ReD column.
constexpr double cRaBeta[] = {0.20, 0.30, 0.40, 0.50, 0.60, 0.65};
// These steps are roughly even on a logarithmic scale, which is why Bilinear asks for logarithmic
// weights on the ReD axis and linear ones on β.
constexpr double cRaRe[] = {1E4, 3E4, 1E5, 3E5, 1E6, 3E6, 1E7, 3E7, 1E8};
constexpr double cRaMax[6][9] = {
    {15, 15, 15, 15, 15, 15, 15, 15, 15},
    {15, 15, 15, 15, 15, 15, 15, 14, 13},
    {15, 15, 10, 7.2, 5.2, 4.1, 3.5, 3.1, 2.7},
    {11, 7.7, 4.9, 3.3, 2.2, 1.6, 1.3, 1.1, 0.9},
    {5.6, 4.0, 2.5, 1.6, 1.0, 0.7, 0.6, 0.5, 0.4},
    {4.2, 3.0, 1.9, 1.2, 0.8, 0.6, 0.4, 0.3, 0.3},
};
// The lower limit has its own, shorter axes. Its β 0.50 row and its ReD 3E6 column are all zero,
// so below them the clamped lookup gives 0, which no positive roughness can undercut.
constexpr double cRaMinBeta[] = {0.50, 0.60, 0.65};
constexpr double cRaMinRe[] = {3E6, 1E7, 3E7, 1E8};
constexpr double cRaMin[3][4] = {
    {0, 0, 0, 0},
    {0, 0, 0.003, 0.004},
    {0, 0.013, 0.016, 0.012},
};

// Position of x on an axis: the lower index and the weight of the lower
// entry (Log: logarithmic); an unavailable x takes the last entry.
template <std::size_t N>
void Position(const double (&axis)[N], Extended x, bool Log, std::size_t& i, Extended& wLow) {
    // The availability test comes first because an unavailable x must not reach the comparisons
    // and the search below. Using the last entry means that a missing β is read as 0.65 and a
    // missing ReD as 1E8.
    if (!IsAvail(x) || x >= axis[N - 1]) {
        // The index stops at N - 2, not N - 1, because Bilinear also reads entry i + 1. The zero
        // weight then selects the last entry alone.
        i = N - 2;
        wLow = 0;
        return;
    }
    if (x <= axis[0]) {
        i = 0;
        wLow = 1;
        return;
    }
    // The search needs no bound of its own: x is now strictly inside the axis, so the loop stops
    // at the last interval at the latest.
    i = 0;
    while (x > axis[i + 1]) ++i;
    const Extended lo = axis[i], hi = axis[i + 1];
    // The weight is 1 at the lower entry and 0 at the upper one. For ReD 2E4 between 1E4 and 3E4
    // it is ln 1.5 / ln 3 = 0.37, where a linear weight would be 0.5.
    wLow = Log ? std::log(hi / x) / std::log(hi / lo) : (hi - x) / (hi - lo);
}

// Blends the four table entries around the point; outside the axes the edge values hold, so
// nothing is extrapolated. For cRaMax at β 0.55 and ReD 1E6 the row weight is 0.5 and the column
// is met exactly, giving 0.5 · 2.2 + 0.5 · 1.0 = 1.6.
template <std::size_t R, std::size_t C>
Extended Bilinear(const double (&rows)[R], const double (&cols)[C], const double (&t)[R][C],
                  Extended Beta, Extended ReD) {
    std::size_t i, j;
    Extended u, v;
    Position(rows, Beta, false, i, u);
    Position(cols, ReD, true, j, v);
    return u * (v * t[i][j] + (1 - v) * t[i][j + 1]) +
           (1 - u) * (v * t[i + 1][j] + (1 - v) * t[i + 1][j + 1]);
}

// GOST 8.586 fit of the upper Ra limit: c0 … c3 of A, B and C by interval.
struct TPiece {
    // Exclusive upper end of the interval in log10 of ReD. Pieces must be in ascending order,
    // since Piecewise takes the first one that fits; 1E300 in the last piece makes it open-ended.
    double Below;
    // Coefficients in rising powers of x, with zeros where the piece is of a lower degree.
    double c[4];
};
// clang-format off
constexpr TPiece cGostA[] = {
    {4.00025823327867, {0.718866, 0, 0, 0}},
    {5.00033581152142, {8.87, -3.7114, 0.41841, 0}},
    {6.44103788601553, {27.23, -11.458, 1.6117, -0.07567}},
    {1E300, {16.5416, -6.60709, 0.88147, -0.039226}},
};
// A, B and C change pieces at slightly different points near 4, 5 and 6.45, where neighbouring
// polynomials meet. Rounding these bounds to common values would put small steps into the limit.
constexpr TPiece cGostB[] = {
    {4.00050751898429, {-3.887, 0, 0, 0}},
    {4.99991279009006, {6.7307, -5.5844, 0.732485, 0}},
    {6.47572949010709, {-25.928, 12.426, -2.09397, 0.106143}},
    {1E300, {322.594, -132.2, 17.795, -0.799765}},
};
constexpr TPiece cGostC[] = {
    {3.98302064267195, {0.364, 0, 0, 0}},
    {5.00272439401887, {-10.244, 5.7094, -0.76477, 0}},
    {6.44943734202669, {1.7622, -3.8765, 1.05567, -0.076764}},
    {1E300, {-92.029, 37.935, -5.1885, 0.23583}},
};
// clang-format on

Extended Piecewise(const TPiece (&p)[4], Extended x) {
    // Evaluates the cubic in nested form. At x = 4 the A and B fits are still in their constant
    // first piece, while C, whose bound is 3.983, is already in its second.
    for (const TPiece& q : p)
        if (x < q.Below) return q.c[0] + x * (q.c[1] + x * (q.c[2] + x * q.c[3]));
    // Reached only when x compares below no bound, as a NaN does, because the last bound exceeds
    // any logarithm passed in.
    return NA();
}

// Groups the editions that limit pipe roughness by Ra over β and ReD rather than by k over β
// alone. GOST 8.586 belongs to the group although it has its own formulas, so a caller that needs
// those must single it out, as kMaxOK does before this test and kMinOK after it.
bool CurrentEdition(TENormIndex n) {
    return n == ni5167_2003ff || n == ni5167_2020 || n == niGOST8586 || n == ni5167_2000;
}

// Turns the negative marks of the table into an unavailable value for the stored fields. Zero is
// kept as a real limit.
Extended OrNone(Extended v) {
    return IsAvail(v) && v >= 0 ? v : NA();
}

} // namespace

// ---------------------------------------------------------------------------
// Simple limits

TEFMSimpleLimits TFlowMeters::GetSimpleLimits(Extended Di, Extended D, Extended Beta,
                                              Extended ReD, Extended Tau, Extended Phi,
                                              Extended Rd, TEDevice Device, TEOrifice Orifice,
                                              TETaps Taps, TENozzle Nozzle, TEVenturi,
                                              TEBase Base, TENormIndex NormIndex) {
    // The result starts without limits and stays so if the number from GetLimitNo lies outside the
    // table. The row comes from that number alone; the arguments serve to compute the cCalc
    // columns and to test the given values.
    TEFMSimpleLimits l = cNoLimits;
    const int32_t no = GetLimitNo();
    if (no >= 0 && std::size_t(no) < cLimits.size())
        for (std::size_t i = 0; i < l.size(); ++i) l[i] = cLimits[std::size_t(no)][i];

    const bool beta = IsAvail(Beta);
    const bool di = IsAvail(Di);
    // Several limits are stated in β², so it is formed once. It is unavailable without β, and the
    // formulas below test beta before they use it.
    const Extended b2 = beta ? Beta * Beta : NA();
    const bool centric = Device == deOrifice && Orifice == orCentric;
    const bool older = NormIndex == ni5167_1980 || NormIndex == ni5167_1995;
    // Computes the lower ReD limit for the rows that leave it open. The cases run from the special
    // devices to the tap types, and each has a fallback for an unknown β. A device that no case
    // covers gets no limit.
    const auto reDMin = [&]() -> Extended {
        if (Device == deOrifice && Orifice == orSegmental) {
            if (!beta) return 40000;
            // The pieces join without a step: both formulas give 10000 at β² = 0.2, and the last
            // sloping one reaches 40000 at β² = 0.5. An unknown β takes that highest value.
            if (b2 < 0.1L) return 5000;
            if (b2 < 0.2L) return 50000 * b2;
            if (b2 < 0.5L) return (b2 - 0.1L) * 100000;
            return 40000;
        }
        // The steep term is held at zero up to β 0.24 by the max, since an even power would
        // otherwise rise again below it. At β 0.6 the sum is 600 + 9400000 · 0.36^8, about 3250.
        if (IsQuarter())
            return beta ? 1000 * Beta + 9400000 * Pow(std::max(Beta, Extended(0.24L)) - 0.24L, 8)
                        : Extended(200);
        // The larger of a fixed floor and 16000·β², or the floor alone without β. With a floor of
        // 5000 and β 0.7 the result is 7840.
        const auto byRatio = [&](Extended floor) {
            return beta ? std::max(floor, 16000 * b2) : floor;
        };
        // Switches at β 0.56, where 16000·β² is about 5018, so the step from 5000 is small.
        const auto current = [&] { return beta && Beta > 0.56L ? 16000 * b2 : Extended(5000); };
        if (centric && Taps == tapCorner) {
            switch (NormIndex) {
            case ni5167_1980:
                return !beta || Beta <= 0.45L ? 5000 : Beta <= 0.77L ? 10000 : 20000;
            case ni5167_1995: return !beta || Beta <= 0.45L ? 5000 : 10000;
            case ni5167_1998: return byRatio(4000);
            case ni5167_2000: return byRatio(5000);
            default: return current();
            }
        }
        // This limit grows with the pipe, with Di in mm, and needs both β and Di; if either is
        // missing only the floor holds. With factor 170, β 0.5 and Di 200 it is 170 · 0.25 · 200 =
        // 8500.
        const auto byDiameter = [&](Extended factor, Extended floor) {
            return beta && di ? std::max(factor * b2 * Di, floor) : floor;
        };
        if (centric && Taps == tapDD2) {
            if (older) return byDiameter(1260, 3150);
            if (NormIndex == ni5167_1998) return byRatio(4000);
            if (NormIndex == ni5167_2000) return byRatio(5000);
            return current();
        }
        if (centric && Taps == tapFlange) {
            if (older) return byDiameter(1260, 3150);
            if (NormIndex == ni5167_1998) return byDiameter(170, 4000);
            return byDiameter(170, 5000);
        }
        if (Device == deNozzle && Nozzle == nozISA1932) return beta && Beta < 0.44L ? 70000 : 20000;
        // The fallback 42320 is the formula at β 0.46, the lower β limit of row 29, and so the
        // lowest value it takes within that range.
        if (Device == deOrifice && Orifice == orEccentric) return beta ? 200000 * b2 : Extended(42320);
        return cNone;
    };
    // Computes the upper ReD limit in the same way. Where the formula is linear in β, the fallback
    // for an unknown β is its value at the upper end of the β range: 60000 for 0.6, 63200 for
    // 0.316 and 840000 for 0.84.
    const auto reDMax = [&]() -> Extended {
        if (IsQuarter()) {
            if (Base == baTR15377 || Base == baMiller) return beta ? 100000 * Beta : Extended(60000);
            if (!beta) return 250000;
            // Upper bounds of β² and the limit below each.
            static constexpr double steps[][2] = {{0.08, 60000},  {0.12, 70000},  {0.16, 100000},
                                                  {0.20, 140000}, {0.24, 200000}, {0.28, 220000},
                                                  {0.32, 240000}};
            // The first bound above β² decides, so the steps must ascend. For β 0.5, β² is 0.25,
            // which passes 0.24 and stops at 0.28, giving 220000; from 0.32 on the limit is
            // 250000.
            for (const auto& s : steps)
                if (b2 < s[0]) return s[1];
            return 250000;
        }
        if (Device == deOrifice && Orifice == orConicalEntrance)
            return beta ? 200000 * Beta : Extended(63200);
        if (Device == deOrifice && Orifice == orEccentric)
            return beta ? 1000000 * Beta : Extended(840000);
        return cNone;
    };
    for (std::size_t i = 0; i < l.size(); ++i) {
        // Fixed limits from the table pass unchanged; only the marked columns are worked out.
        if (l[i] != cCalc) continue;
        // The try block sits inside the loop so that a failure costs just the one column and the
        // others are still computed.
        try {
            switch (i) {
            // Pipes below 50 mm get the narrower β range 0.23 to 0.7 in place of 0.1 to 0.75. An
            // unknown Di takes the wider one.
            case lBetaMin: l[i] = di && Di < 50 ? 0.23L : 0.1L; break;
            case lBetaMax: l[i] = di && Di < 50 ? 0.7L : 0.75L; break;
            case lReDMin: l[i] = reDMin(); break;
            case lReDMax: l[i] = reDMax(); break;
            case lTauMin: l[i] = NormIndex == niAPI143_2003 ? 0.8L : 0.75L; break;
            default: l[i] = cNone; break;
            }
        } catch (const std::exception&) {
            // A value out of all range sets no limit.
            l[i] = cNone;
        }
    }

    // The complete limits are stored here, before keep clears those that are met. Moved below the
    // keep calls, the fields would hold only the broken limits.
    FBetaMin = OrNone(l[lBetaMin]);
    SetBetaMax(OrNone(l[lBetaMax]));
    SetMinReynoldsNoAn(OrNone(l[lReDMin]));
    SetReDMax(OrNone(l[lReDMax]));
    FdMin = OrNone(l[ldMin]);
    FDiMin = OrNone(l[lDiMin]);
    FDiMax = OrNone(l[lDiMax]);
    FPhiMin = OrNone(l[lPhiMin]);
    FPhiMax = OrNone(l[lPhiMax]);
    FTauMin = OrNone(l[lTauMin]);
    FRentMin = OrNone(l[lRdMin]);
    FRentMax = OrNone(l[lRdMax]);

    // Keep only the limits that the given values break.
    const auto keep = [&](std::size_t i, Extended value, bool lower, Extended tolerance) {
        // A negative entry is a column without a limit and must not be compared; as an upper
        // limit, -1 would be broken by every positive value.
        if (l[i] < 0) return;
        // The comparison is strict, so a value equal to the limit passes, and an unavailable value
        // breaks nothing. The tolerance widens the range: with D min 50 and 1 mm, 49 passes and
        // 48.9 is reported.
        const bool broken = IsAvail(value) && (lower ? l[i] - tolerance > value
                                                     : l[i] + tolerance < value);
        if (!broken) l[i] = cNone;
    };
    keep(lBetaMin, Beta, true, 0);
    keep(lBetaMax, Beta, false, 0);
    keep(lReDMin, ReD, true, 0);
    keep(lReDMax, ReD, false, 0);
    keep(ldMin, D, true, 0);
    // The pipe diameter is allowed 1 mm either way.
    keep(lDiMin, Di, true, 1);
    keep(lDiMax, Di, false, 1);
    keep(lPhiMin, Phi, true, 0);
    keep(lPhiMax, Phi, false, 0);
    keep(lTauMin, Tau, true, 0);
    keep(lRdMin, Rd, true, 0);
    keep(lRdMax, Rd, false, 0);
    return l;
}

// ---------------------------------------------------------------------------
// Roughness limits

Extended TFlowMeters::RaMaxISO(Extended Beta, Extended ReD) {
    // Gives 10^4·Ra/D, not a length; kMaxOK multiplies by π·Di/10000 to get the sand roughness. A
    // value of 1.6 in a 100 mm pipe becomes about 0.050 mm.
    return Bilinear(cRaBeta, cRaRe, cRaMax, Beta, ReD);
}

Extended TFlowMeters::RaMinISO(Extended Beta, Extended ReD) {
    return Bilinear(cRaMinBeta, cRaMinRe, cRaMin, Beta, ReD);
}

// Evaluates A·β^B + C with the three coefficients fitted over log10 of ReD, and caps the result at
// 15, the highest entry of the ISO table. At β 0.5 and ReD 1E4 it gives 0.719 · 14.80 + 0.357,
// about 11.0, in line with the 11 in cRaMax.
Extended TFlowMeters::RaMaxGOST(Extended Beta, Extended ReD) {
    if (!Avail(Beta, ReD)) return NA();
    // Both inputs are clamped because the polynomials and the power of β would run away outside
    // the fitted range. Here, unlike in RaMaxISO, a missing β or ReD gives no limit.
    const Extended x = std::log10(std::clamp(ReD, Extended(5000), Extended(1E8L)));
    const Extended b = std::clamp(Beta, Extended(0.1L), Extended(0.65L));
    const Extended v = Piecewise(cGostA, x) * Pow(b, Piecewise(cGostB, x)) + Piecewise(cGostC, x);
    return std::min(v, Extended(15));
}

// Returns 0, meaning no lower bound, for small β or ReD; an unknown input does not trigger this
// exit but is replaced by a high value, β 0.75 or ReD 1E8. At β 0.65 and ReD 1E8 the quadratic
// gives about 0.012, as cRaMin does.
Extended TFlowMeters::RaMinGOST(Extended Beta, Extended ReD) {
    if ((IsAvail(ReD) && ReD < 2950000) || (IsAvail(Beta) && Beta < 0.57L)) return 0;
    const Extended x = IsAvail(ReD) && ReD <= 1E8L ? std::log10(ReD) : Extended(8);
    const Extended b = IsAvail(Beta) ? Beta : Extended(0.75L);
    Extended a0 = -0.892353L, a1 = 0.24308L, a2 = -0.0162562L;
    // Below β 0.65 the coefficients vary linearly with β and arrive at the constants above when β
    // reaches 0.65, so the limit has no visible step there.
    if (b < 0.65L) {
        a0 = 7.1592L - 12.387L * b;
        a1 = 3.469L * b - 2.0118L;
        a2 = 0.1382L - 0.23762L * b;
    }
    // The quadratic can turn negative near the edge of its range, and a roughness limit must not.
    return std::max(Extended(0), a0 + a1 * x + a2 * x * x);
}

// Derives the largest permitted sand roughness k of the pipe, in the unit of Di, and reports
// whether K keeps to it. FkMaxu holds the limit used for the check and FkMax the one to show. The
// result is also true when K or the limit is unavailable, so true does not prove that a check took
// place.
bool TFlowMeters::kMaxOK(Extended K, Extended Di, Extended Beta, Extended ReD, TEDevice Device,
                         TENozzle Nozzle, TEVenturi Venturi,
                         TEModifiedDeviceType ModifiedDeviceType, TENormIndex NormIndex) {
    // Cleared before any return, so that the early exits leave no limit from a previous call.
    FkMax = FkMaxu = NA();
    if (FNoPipe) return true;
    try {
        const bool di = IsAvail(Di) && Di > 0;
        const bool isa = Device == deNozzle && Nozzle == nozISA1932;
        const bool vNozzle = Device == deVenturi && Venturi == veNozzle;
        // Sand roughness from a limit of 10^4·k/D, or of 10^4·Ra/D (k = π·Ra).
        const auto fromK = [&](Extended v) { return v * Di / 10000; };
        // Ra limits need the factor π because K is compared as sand roughness; the older tables
        // give k directly and use fromK.
        const auto fromRa = [&](Extended v) { return cPi * v * Di / 10000; };
        Extended k = NA();
        switch (ModifiedDeviceType) {
        case mdtISO5167:
        case mdtOrificeSegmental:
            if (NormIndex == niMiller) return true;
            // Without Di or β the limit stays unavailable and K is accepted.
            if (!di || !IsAvail(Beta)) break;
            if (IsQuarter()) {
                k = Di / 1000;
            } else if (!IsOrifice()) {
                if (isa)
                    k = fromK(Interpolate(cTableN1, Beta));
                else if (Device == deNozzle && Nozzle == nozLongRadius)
                    k = Di / 1000;
                else if (Device == deNozzle && Nozzle == nozThroatTapped) {
                    // The limit falls as ReD rises: at ReD 1E6 it is about 2.66E-4 of Di, or 0.053
                    // mm for a 200 mm pipe.
                    if (IsAvail(ReD)) k = 28 * cPi * Di * Pow(ReD, -0.92L);
                } else if (Device == deVenturi && Venturi == veTube)
                    k = 3.2E-4L * cPi * Di;
                else if (vNozzle)
                    k = fromK(Interpolate(cTableN2, Beta));
                else
                    throw EFQInternal(QStringLiteral("#FM002"));
            } else if (NormIndex == niGOST8586) {
                // Must precede the CurrentEdition branch, which also accepts GOST and would use
                // the ISO table instead.
                if (IsAvail(ReD)) k = fromRa(RaMaxGOST(Beta, ReD));
            } else if (CurrentEdition(NormIndex)) {
                k = fromRa(RaMaxISO(Beta, ReD));
            } else if (NormIndex == ni5167_1995 || NormIndex == ni5167_1998) {
                k = fromK(Interpolate(cTableO1, Beta));
            } else if ((FOrifice == orCentric && FTaps == tapCorner) || FOrifice == orSegmental) {
                k = fromK(Interpolate(cTableO2, Beta));
            } else if (FOrifice == orCentric && (FTaps == tapFlange || FTaps == tapDD2)) {
                k = fromK(Interpolate(cTableO3, Beta));
            } else {
                throw EFQInternal(QStringLiteral("#FM002"));
            }
            break;
        case mdtVNozzleCritical:
            if (di) k = 1E-4L * cPi * Di;
            break;
        case mdtConical:
            if (di) k = 0.005L * Di;
            break;
        case mdtQuarterISO15377:
            if (di) k = 0.0025L * Di;
            break;
        case mdtAPI143: {
            // 300 µin up to β 0.6, 250 µin above, both doubled above 316 mm.
            k = IsAvail(Beta) && Beta <= 0.6L ? cPi * 0.00762L : cPi * 0.00635L;
            // The limits here are absolute lengths, so an unknown Di still leaves one, without the
            // doubling. An unknown β takes the stricter 250 µin.
            if (IsAvail(Di) && Di > 316) k *= 2;
            break;
        }
        case mdtASME195:
            if (di) {
                k = 0.001L * Di;
                // The cap of 0.0254 mm takes over from 0.001·Di once the pipe exceeds 25.4 mm.
                if ((Device == deNozzle && Nozzle == nozASMEPTC6) || vNozzle)
                    k = std::min(k, Extended(0.0254L));
            }
            break;
        case mdtAsmeMfc14M: k = cPi * 0.000254L; break;
        case mdtCone:
            if (di) k = 0.001L * cPi * Di;
            break;
        case mdtWedge:
            if (di && CurrentEdition(NormIndex)) k = 0.001L * cPi * Di;
            break;
        default: break;
        }
        FkMax = FkMaxu = k;
        // Runs after both fields are set and changes only FkMax; the return below still compares K
        // with FkMaxu.
        if (NormIndex == niGOST8586) {
            // GOST 8.586 checks against its own limit but shows none for an
            // orifice, and 0.003·D for the nozzles.
            if (IsOrifice())
                FkMax = NA();
            else if (isa || vNozzle)
                FkMax = IsAvail(Di) ? 0.003L * Di : NA();
        }
        return !(Avail(K, FkMaxu) && K > FkMaxu);
    } catch (const std::exception&) {
        FkMax = FkMaxu = NA();
        return true;
    }
}

// Counterpart of kMaxOK for the smallest permitted roughness, with the same split between FkMinu
// for the check and FkMin for display. Only the API case and orifices under the current editions
// have such a limit; elsewhere it stays unavailable and K is accepted.
bool TFlowMeters::kMinOK(Extended K, Extended Di, Extended Beta, Extended ReD,
                         TEModifiedDeviceType ModifiedDeviceType, TENormIndex NormIndex) {
    FkMin = FkMinu = NA();
    try {
        Extended k = NA();
        if (ModifiedDeviceType == mdtAPI143) {
            k = cPi * 0.0008636L; // 34 µin
        } else if (!FNoPipe && ModifiedDeviceType == mdtISO5167 && IsOrifice() &&
                   CurrentEdition(NormIndex) && Avail(Di, Beta) && Di > 0) {
            const Extended v =
                NormIndex == niGOST8586 ? RaMinGOST(Beta, ReD) : RaMinISO(Beta, ReD);
            // Converts 10^4·Ra/D to sand roughness. The ISO value 0.013 at β 0.65 and ReD 1E7
            // gives about 0.0008 mm in a 200 mm pipe. A table value of 0 makes the limit 0, which
            // rejects no roughness.
            k = v * cPi * Di / 10000;
        }
        FkMin = FkMinu = k;
        // For GOST the lower limit is checked but not shown, so only the display field is cleared.
        if (NormIndex == niGOST8586) FkMin = NA();
        return !(Avail(K, FkMinu) && K < FkMinu);
    } catch (const std::exception&) {
        FkMin = FkMinu = NA();
        return true;
    }
}

// Sets FkResMax, the roughness limit of the device itself, and tests KRes against it. Most limits
// are a fraction of the bore d, some are absolute. As in the pipe checks, a missing value or limit
// counts as passed.
bool TFlowMeters::KResOK(Extended KRes, Extended d, Extended Rd, TENormIndex NormIndex,
                         TEDevice Device, TENozzle Nozzle, TEVenturi Venturi,
                         TEVNozzleCriticalType VNozzleCriticalType) {
    FkResMax = NA();
    try {
        const bool bore = IsAvail(d) && d > 0;
        // Stores a limit given as Ra/d, converted with π to sand roughness. Without a usable bore
        // it leaves FkResMax unavailable, which is why the critical nozzle case tests it again
        // before applying its cap.
        const auto f = [&](Extended x) {
            if (bore) FkResMax = x * cPi * d;
        };
        const bool vNozzle = Device == deVenturi && Venturi == veNozzle;
        const bool vTube = Device == deVenturi && Venturi == veTube;
        switch (GetModifiedDeviceType()) {
        case mdtVNozzleCritical:
            f(1.5E-5L);
            if (VNozzleCriticalType == vitToroidMachined && IsAvail(FkResMax))
                FkResMax = std::min(FkResMax, cPi * 4E-5L);
            // The absolute cap for machined toroidal nozzles governs bores above about 2.67 mm,
            // where 1.5E-5·d exceeds 4E-5.
            break;
        case mdtISO5167:
            if ((Device == deNozzle && (Nozzle == nozISA1932 || Nozzle == nozLongRadius)) ||
                vNozzle)
                f(1E-4L);
            else if (Device == deNozzle && Nozzle == nozThroatTapped) {
                if (IsAvail(Rd) && Rd > 0) f(14 * Pow(Rd, -0.92L));
            } else if (vTube)
                f(CurrentEdition(NormIndex) ? 1E-4L : 1E-5L);
            break;
        case mdtPTC6: {
            // Works in microinches with 16 as the ceiling, which also stands when d or Rd is
            // missing. For a 101.6 mm bore and Rd 5E7 the formula gives 4 · 2.62, about 10.5; at
            // Rd 1E7 it gives about 48, so 16 holds.
            Extended y = 16;
            if (bore && IsAvail(Rd) && Rd > 0)
                y = std::min(y, d / 25.4L * std::exp(4.68L - 0.95L * std::log(Rd / 1E6L)));
            FkResMax = y * 2.54E-5L; // microinches
            break;
        }
        case mdtASME195:
            if ((Device == deNozzle && Nozzle == nozASMEPTC6) || vNozzle)
                FkResMax = 0.0008128L; // 32 µin
            else if (vTube)
                FkResMax = 0.000508L; // 20 µin
            break;
        case mdtCone: f(5E-4L); break;
        default: break;
        }
        return !(Avail(KRes, FkResMax) && KRes > FkResMax);
    } catch (const std::exception&) {
        FkResMax = NA();
        return true;
    }
}
