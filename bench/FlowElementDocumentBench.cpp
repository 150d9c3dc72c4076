// A whole flow-element document after one changed input: the water orifice
// with the bore sought, its differential pressure changed as on a keystroke;
// the document calculates once.
#include "base/declarations/MathUtil.h"
#include "modules/flowmeters/SCMFlowMeters.h"
#include "tests/modules/flowmeters/FlowElementDocumentFixture.h"

#include <benchmark/benchmark.h>

namespace {

// One change on its own, so that a profiler can single it out.
[[gnu::noinline]] void ChangeDifferentialPressure(TCalcParameter* Dp, Extended Value) {
    Dp->SetValue(Value);
}

void BM_FlowElementDocumentAfterOneChange(benchmark::State& state) {
    FlowElementDocumentTest::TFlowElementDocumentFixture f;
    f.Doc->SetUseHistory(false);
    f.WaterOrifice(wtcD, 0, 100, 10000);
    TCalcParameter* dp = f.M()->Dp();
    TCalcParameter* bore = f.M()->D();
    const Extended before = bore->GetValue();
    const Extended values[2] = {101, 100};
    int toggle = 0;
    for (auto _ : state) {
        toggle = 1 - toggle;
        ChangeDifferentialPressure(dp, values[toggle]);
    }
    dp->SetValue(values[1]);
    if (!MathUtil::IsAvail(before) || !MathUtil::IsAvail(bore->GetValue()))
        state.SkipWithError("the change was not calculated");
}
BENCHMARK(BM_FlowElementDocumentAfterOneChange)->Unit(benchmark::kMicrosecond);

} // namespace
