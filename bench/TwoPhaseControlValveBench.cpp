// A two-phase control-valve document after one changed input: water with
// air through a globe valve DN 50, point 1 in use; the gas flow changes and
// the document calculates once, through both hidden documents and the
// correction step.
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "modules/controlvalves/MCMCvMixPhase.h"
#include "modules/controlvalves/SCMCVMixPhase.h"
#include "tests/modules/controlvalves/AirInWaterDocument.h"

#include <benchmark/benchmark.h>

namespace {

// One change on its own, so that a profiler can single it out.
[[gnu::noinline]] void ChangeGasFlow(TCalcParameter* QmVin, Extended Value) {
    QmVin->SetValue(Value);
}

void BM_TwoPhaseControlValveAfterOneChange(benchmark::State& state) {
    TCalcMessageContainer container;
    TSCMCVMixPhase document;
    document.SetCalcMessages(&container);
    container.SetActive(true);
    document.SetActive(true);
    document.SetUseHistory(false);
    if (!ControlValveTest::SetAirInWater(document)) state.SkipWithError("an item is missing");
    TMCMCvMixPhase* m = document.MCMCvMixPhase();
    const Extended before = m->kv()->GetValue();
    const Extended flows[2] = {100, 120};
    int toggle = 0;
    for (auto _ : state) {
        toggle = 1 - toggle;
        ChangeGasFlow(m->QmVin(), flows[toggle]);
    }
    m->QmVin()->SetValue(flows[1]);
    if (!MathUtil::IsAvail(before) || !MathUtil::IsAvail(m->kv()->GetValue()) ||
        m->kv()->GetValue() == before)
        state.SkipWithError("the change was not sized");
}
BENCHMARK(BM_TwoPhaseControlValveAfterOneChange)->Unit(benchmark::kMillisecond);

} // namespace
