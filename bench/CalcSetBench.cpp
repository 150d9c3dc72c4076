// The value set of a calculation engine: a change at the head of a chain of
// 40 rules invalidates every value behind it.
#include "core/document/CalcSet.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int32_t cChain = 40;

void BM_CalcSetHasChangedChain(benchmark::State& state) {
    TCalcSet set;
    for (int32_t i = 1; i <= cChain; ++i)
        set.AddRule(i, {i - 1});
    for (auto _ : state) {
        // The chain must be computed again before each change; marking it
        // valid is 41 bit operations and is timed with the change.
        for (int32_t i = 0; i <= cChain; ++i)
            set.MakeValid(i);
        set.HasChanged(0);
        benchmark::DoNotOptimize(set.GetValid(cChain));
    }
}
BENCHMARK(BM_CalcSetHasChangedChain);

} // namespace
