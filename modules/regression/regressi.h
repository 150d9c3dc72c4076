// Least-squares fitting of measured curves and the evaluation of the fitted
// curve: value, inverse, primitive, and the deviation and roughness of a fit.
// Stateless; all arithmetic in extended precision. Nothing raises: a fit
// reports through its result and status, the other functions answer the
// undefined value.
#pragma once

#include "base/rtl/Extended.h"

#include <array>
#include <cstdint>

enum tRegressionType : uint8_t;

// Outcome of a fit.
enum tRegressStatus : uint8_t {
    rsAllright,  // fitted as asked
    rsReduced,   // polynomial fitted with fewer coefficients than asked
    rsAbscissa,  // the logarithm of a y value failed
    rsOrdinate,  // the logarithm of an x value failed
    rsHeapError, // the points could not be sorted
    rsFatalError // no coefficient left, or e^k0 failed
};

namespace regressi {
// Points taking part in one fit, and coefficients of one curve.
inline constexpr int32_t cMaxValues = 256;
inline constexpr int32_t cMaxCoefficients = 10;
} // namespace regressi

// The x or the y values of the points; index 0 holds point 1.
using tMeasuredValues = std::array<Extended, regressi::cMaxValues>;
// Index 0 holds k0 up to index 9 = k9; index 10 is spare and 0 after a fit.
using tCoefficients = std::array<Extended, regressi::cMaxCoefficients + 1>;
// The normal equations; only rows and columns below Level are used.
using tCoeffcientsMatrix =
    std::array<std::array<Extended, regressi::cMaxCoefficients + 1>, regressi::cMaxCoefficients>;

// Level always counts coefficients (a polynomial of degree d has Level d + 1).
// The curves: polynomial and spline y = k0 + k1·x + … + k9·x⁹, exponential
// y = k0·e^(k1·x), logarithmic y = k0 + k1·ln x, power y = k0·x^k1, rtUndef
// y = k0. With yLog the curve describes log₁₀ y.
namespace regressi {

// Fits points 1..n (at most 256) of X and Y, which stay as they are. Level is
// the number of coefficients asked for and comes back as the number used; the
// spline is a polynomial of up to ten coefficients fitted to the sorted and
// densified polyline. True when Status is rsAllright or rsReduced.
bool regression(const tMeasuredValues& X, const tMeasuredValues& Y, int32_t n, int32_t& Level,
                tCoefficients& k, tRegressStatus& Status, tRegressionType RegressionType);

// The curve at x; undefined when x or k0 is.
Extended ordinate(const tCoefficients& k, int32_t Level, Extended x, tRegressionType RegressionType,
                  bool yLog);

// The x at which the curve reaches y. A polynomial or spline is taken to rise
// from LowerBound to UpperBound: beyond its values there the bound comes back
// and OutOfRange is set (never cleared); undefined when the search does not
// settle within 200 steps.
Extended Abscissa(const tCoefficients& k, int32_t Level, Extended y, tRegressionType RegressionType,
                  bool yLog, Extended UpperBound, Extended LowerBound, bool& OutOfRange);

// The primitive of the curve at x, integration constant 0; undefined with yLog.
Extended StammFunktion(const tCoefficients& k, int32_t Level, Extended x,
                       tRegressionType RegressionType, bool yLog);

// Deviation of one point in percent, relative to the fitted value, 2 decimals;
// 0 when both agree to 5 digits, 100 when the fitted value is 0.
Extended SingleDeviation(Extended Fitted, Extended Measured);

// Average deviation (sum of |fitted − measured| over the sum of |fitted|) and
// largest single deviation, both in percent. With yLog, Y holds log₁₀ y.
// Both are undefined when the curve cannot be evaluated at a point.
void CalculateDeviation(Extended& AvDeviation, Extended& MaxDeviation, const tMeasuredValues& X,
                        const tMeasuredValues& Y, int32_t n, int32_t Level, const tCoefficients& k,
                        tRegressionType RegressionType, bool yLog);

// Spread of the second derivative over the points, divided by 100 (times 50
// for a polynomial leaving the band of the points); defined only for
// polynomials and splines of 3 points or more. Y holds plain y values also
// with yLog.
void CalculateRoughness(Extended& Roughness, const tMeasuredValues& X, const tMeasuredValues& Y,
                        int32_t n, int32_t Level, const tCoefficients& k,
                        tRegressionType RegressionType, bool yLog);

} // namespace regressi
