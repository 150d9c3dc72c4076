// The reliability index of one operating point after a change that
// invalidates every result group (the seat diameter): a cavitating liquid and
// a loud gas through a standard globe valve, over the built-in tables.
#include "modulebase/uReliability.h"

#include <benchmark/benchmark.h>

namespace {

void SetCommon(tReliability& r) {
    r.SetValveType(vtGlobe);
    r.SetValveClass(vcStandard);
    r.SetHardClass(haNotHardened);
    r.SetSeat(50);
    r.SetDNV(50);
    r.SetPNV(40);
    r.Setp1(10);
    r.Setkv(50);
    r.SetFlowState(fsNormal);
}

void BM_ReliabilityLiquid(benchmark::State& state) {
    tReliability r;
    SetCommon(r);
    r.SetPhase(phLiquid);
    r.Setp2(3);
    r.Setpv(0.1L);
    r.Setdpc(8);
    r.SetxF(0.707L);
    r.Setzy(0.6L);
    r.SetKcStar(0.7L);
    r.Setu1(3);
    r.Setu2(6);
    r.SetuMaxCav(3);
    r.SetuMaxPartCav(5);
    r.SetuMaxNoCav(4);
    r.SetuMaxFlashing(60);
    r.SetLpAe(92);
    r.Setcf2(1400);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        r.SetSeat(wide ? 51 : 50);
        benchmark::DoNotOptimize(r.GetRi());
    }
}
BENCHMARK(BM_ReliabilityLiquid);

void BM_ReliabilityGas(benchmark::State& state) {
    tReliability r;
    SetCommon(r);
    r.SetPhase(phGas);
    r.Sett1(120);
    r.Settv(112);
    r.Setp2(4);
    r.SetxF(0.6L);
    r.SetxCR(0.55L);
    r.SetMa(0.6L);
    r.SetW(5000);
    r.SetLpAe(98);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        r.SetSeat(wide ? 51 : 50);
        benchmark::DoNotOptimize(r.GetRi());
    }
}
BENCHMARK(BM_ReliabilityGas);

} // namespace
