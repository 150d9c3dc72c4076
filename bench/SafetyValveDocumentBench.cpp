// A whole safety-valve document after one changed input: the gas of API 520
// Part I's first example relieving through an outlet line with three
// expansions, its set pressure changed as on a keystroke (which changes the
// valve's capacity, by which the line is sized); the document calculates
// until the back pressure and the line settle. "cycles" counts the
// calculations of the main module in one such burst.
#include "base/declarations/MathUtil.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "tests/modules/safetyvalves/SafetyValveDocumentFixture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SafetyValveDocumentAfterOneChange(benchmark::State& state) {
    SafetyValveDocumentTest::TSafetyValveDocumentFixture f;
    f.GasWithOutletLine();
    TCalcParameter* psp = f.M()->psp();
    const Extended values[2] = {SafetyValveDocumentTest::SetPressureFor(6.75L),
                                SafetyValveDocumentTest::SetPressureFor(6.70L)};
    int toggle = 0;
    int64_t cycles = 0;
    for (auto _ : state) {
        toggle = 1 - toggle;
        psp->SetValue(values[toggle]);
        cycles += f.Doc->GetCalcCounter();
    }
    state.counters["cycles"] =
        benchmark::Counter(double(cycles), benchmark::Counter::kAvgIterations);
    psp->SetValue(values[1]);
    if (!MathUtil::IsAvail(f.M()->pae()->GetValue()) ||
        !MathUtil::IsAvail(f.M()->A0Calc()->GetValue()))
        state.SkipWithError("the outlet line did not settle");
}
BENCHMARK(BM_SafetyValveDocumentAfterOneChange)->Unit(benchmark::kMillisecond);

} // namespace
