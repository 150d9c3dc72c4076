// One surge simulation as every change of a pressure-surge input runs it:
// the default resolution (about 1000 time steps over the closing and three
// reflection times) on a 1000 m line, closing in one reflection time.
#include "modulebase/UDBControlValveInterface.h"
#include "modules/pressuresurge/UPressureSurge.h"

#include <benchmark/benchmark.h>

static void BM_PressureSurgeSimulationDefaultResolution(benchmark::State& state) {
    tValveDescription valve;
    TPressureSurge e;
    e.SetValveDescription(&valve);
    e.SetCharacteristicType(ctEqualPercentage);
    e.SetQm(36000);
    e.SetRho1(1000);
    e.SetDiP(100);
    e.SetAlphaLin(0);
    e.SetCf(1000);
    e.SetL(1000);
    e.SetPp(12);
    e.SetPb(10);
    e.SetP1(9.5L);
    e.SetKvs(36);
    e.SetTs1(2);
    for (auto _ : state) {
        e.ResInputChange();
        benchmark::DoNotOptimize(e.GetP1Max());
    }
    state.counters["points"] = double(e.SeriesP().Count());
}
BENCHMARK(BM_PressureSurgeSimulationDefaultResolution)->Unit(benchmark::kMillisecond);
