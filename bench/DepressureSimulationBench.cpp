// The time simulation of a vessel of 1 m³ at 10 bar discharging into a
// second one at 1 bar in 50 steps: every step searches the steady flow
// through pipe, valve and pipe on the live document.
#include "modules/depressure/MCMDepressure.h"
#include "modules/depressure/SCMDepressure.h"

#include "tests/modules/depressure/DepressureFixture.h"

#include <benchmark/benchmark.h>

static void BM_DepressureFineCalculation(benchmark::State& state) {
    TDepressureFixture f;
    f.SetTwoVessels(1000);
    f.M()->CalcType()->SetSwitchStatus(ctSimulation);
    f.M()->Resolution()->SetValue(50);
    int64_t steps = 0, passes = 0;
    f.Doc->OnActualizeChart = [&](QObject*) {
        ++steps;
        passes += f.Doc->GoPasses();
    };
    for (auto _ : state) {
        f.Doc->FineCalculation(nullptr);
        benchmark::DoNotOptimize(f.Doc->GetSeriesValid());
    }
    state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
    state.counters["passes/step"] = steps ? double(passes) / double(steps) : 0;
    state.counters["valid"] = f.Doc->GetSeriesValid() ? 1 : 0;
}
BENCHMARK(BM_DepressureFineCalculation)->Unit(benchmark::kMillisecond);
