// The result stores of the substance engines: writing into a full ring, and a
// full ring of 1001 throttling results searched for a state it does not hold
// (every entry tested) and for the state found last (the active entry first).
#include "core/substances/uExtSubstances.h"

#include <benchmark/benchmark.h>

namespace {

void Fill(tStoreT2Store& store) {
    for (int i = 0; i <= tStoreT2Store::cMaxIndex; ++i)
        store.Store(10 + i, 2, 3000, 100, 5, 50, 18, fsNormal, 20, 21, 0, false);
}

void BM_StoreT2Write(benchmark::State& state) {
    tStoreT2Store store;
    Fill(store);
    Extended p = 10;
    for (auto _ : state) {
        store.Store(p, 2, 3000, 100, 5, 50, 18, fsNormal, 20, 21, 0, false);
        p += 1;
    }
}
BENCHMARK(BM_StoreT2Write);

void BM_StoreT2Miss(benchmark::State& state) {
    tStoreT2Store store;
    Fill(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Valid(5, 2, 3000, 100, 5, 50, 18, fsNormal));
}
BENCHMARK(BM_StoreT2Miss);

void BM_StoreT2ActiveHit(benchmark::State& state) {
    tStoreT2Store store;
    Fill(store);
    Extended t2, t2h, xFG;
    bool app;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Valid(500, 2, 3000, 100, 5, 50, 18, fsNormal));
        store.Get(t2, t2h, xFG, app);
        benchmark::DoNotOptimize(t2);
    }
}
BENCHMARK(BM_StoreT2ActiveHit);

} // namespace
