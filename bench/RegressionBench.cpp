// The automatic choice of the regression component over 256 measured points:
// the spline and ten polynomials, each with plain and logarithmic y values,
// fitted and rated for deviation and roughness.
#include "base/declarations/BasicDecl.h"
#include "core/framework/PointSeries.h"
#include "modules/regression/uRegression.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_RegressionAutomaticChoice256(benchmark::State& state) {
    TPointSeries series;
    // A valve-like characteristic with a little scatter, all y positive.
    for (int32_t i = 0; i < 256; ++i) {
        const Extended x = i / 2.55L;
        series.Add(x, 0.5L + 0.04L * x * x + 0.3L * std::sin(0.7L * i));
    }
    tRegression r;
    r.SetInputOf(ioMeasuredValues);
    r.SetAutomatic(true);
    bool changed = true;
    r.InitMeasuredValues(&series, changed);
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.CalculateCoefficients());
        benchmark::DoNotOptimize(r.Coefficients()[0]);
    }
}
BENCHMARK(BM_RegressionAutomaticChoice256)->Unit(benchmark::kMicrosecond);

} // namespace
