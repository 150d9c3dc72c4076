// The flow-element engine: the bore of a corner-tap orifice (water, Di 100 mm,
// about 19 823 kg/h) solved again after the differential pressure changed, as
// on a keystroke in the differential-pressure field.
#include "modules/flowmeters/uFlowMeters.h"
#include "tests/modules/flowmeters/FlowMeterFixture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FlowElementBoreAfterDpChange(benchmark::State& state) {
    TFlowMeters fm;
    LoadRoundTripOrifice(fm, wtcD);
    fm.SetQm(19823.19L);
    bool high = false;
    for (auto _ : state) {
        high = !high;
        fm.SetDp(high ? 101 : 100);
        benchmark::DoNotOptimize(fm.GetD());
    }
}
BENCHMARK(BM_FlowElementBoreAfterDpChange);

} // namespace

#include "tests/modules/flowmeters/FlowElementTestDocument.h"

namespace {

// One sensitivity run of the round-trip orifice document: the copy made, 13
// inputs stepped on it and set back, the combined uncertainty.
void BM_FlowElementSensitivity(benchmark::State& state) {
    TFlowElementFixture f;
    f.RoundTripOrifice(wtcD);
    f.M()->ShowSensitivity()->SetChecked(true);
    f.Run();
    for (auto _ : state) {
        f.M()->CalcSensitivity();
        benchmark::DoNotOptimize(f.M()->E_Q()->GetValue());
    }
}
BENCHMARK(BM_FlowElementSensitivity)->Unit(benchmark::kMillisecond);

} // namespace
