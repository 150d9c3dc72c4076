// The stage engine of a multi-stage resistor and the resistor step module:
// what constructing one costs (every control-valve document holds four
// resistor modules, each with its stage engine), and one calculation of a
// gas single-hole stage after a changed flow. The document itself is timed
// by BM_ControlValveDocumentCreation.
#include "base/declarations/MathUtil.h"
#include "modules/throttling/CMResistor.h"
#include "modules/throttling/uResistor.h"
#include "modules/throttling/uResistorEngine.h"
#include "tests/modules/throttling/ResistorStageMedia.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ResistorEngineCreation(benchmark::State& state) {
    for (auto _ : state) {
        tResistor e;
        benchmark::DoNotOptimize(&e);
    }
}
BENCHMARK(BM_ResistorEngineCreation)->Unit(benchmark::kMicrosecond);

void BM_ResistorModuleCreation(benchmark::State& state) {
    for (auto _ : state) {
        TCMResistor m;
        benchmark::DoNotOptimize(&m);
    }
}
BENCHMARK(BM_ResistorModuleCreation)->Unit(benchmark::kMicrosecond);

// Air, 5 t/h from 10 to 5 bar through one hole in a 100 mm pipe.
void Air(tResistor& e) {
    ResistorStage::Air(e);
    e.SetResistorType(rtSingleHole);
}

// The bore design and the noise of the stage, read in the module's order:
// Kv and the geometry first, then the stage record.
void Calculate(tResistor& e, tAResistor& record) {
    benchmark::DoNotOptimize(e.GetKv());
    benchmark::DoNotOptimize(e.GetDRes());
    benchmark::DoNotOptimize(e.GetNBores());
    e.FillRecord(record);
}

// One calculation of the stage after the flow changed.
void BM_ResistorStageCalculation(benchmark::State& state) {
    tResistor e;
    Air(e);
    tAResistor record;
    record.fnDN = 100;
    Calculate(e, record);
    const Extended flows[2] = {5000, 4500};
    int toggle = 0;
    for (auto _ : state) {
        toggle = 1 - toggle;
        e.SetQm(flows[toggle]);
        Calculate(e, record);
        benchmark::DoNotOptimize(record.fla);
    }
    if (!MathUtil::IsAvail(record.fla)) state.SkipWithError("the stage gave no level");
}
BENCHMARK(BM_ResistorStageCalculation)->Unit(benchmark::kMicrosecond);

// A new engine calculated once: construction and the first calculation.
void BM_ResistorStageFirstCalculation(benchmark::State& state) {
    tAResistor record;
    record.fnDN = 100;
    for (auto _ : state) {
        tResistor e;
        Air(e);
        Calculate(e, record);
        benchmark::DoNotOptimize(record.fla);
    }
    if (!MathUtil::IsAvail(record.fla)) state.SkipWithError("the stage gave no level");
}
BENCHMARK(BM_ResistorStageFirstCalculation)->Unit(benchmark::kMicrosecond);

} // namespace
