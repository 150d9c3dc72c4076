// The outlet-pipe engine recomputing the gas loss of one section after the
// valve's maximum flow changed, as the outlet module reads it on every
// keystroke: loss, Mach numbers at the valve outlet and the pipe entry.
#include "modules/safetyvalves/uSVPipe.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DischargePipeGasLoss(benchmark::State& state) {
    tDischargePipe p;
    p.SetUsePipe(true);
    p.SetCalculatedPhase(cpGas);
    p.SetQmmax(36000);
    p.Sett0(20);
    p.Sett1(20);
    p.SetkappaM(1.4L);
    p.Setm(28.96L);
    p.Setpu(1);
    p.SetD1(80);
    p.SetD2(100);
    p.Setrho2(1.19L);
    p.SetetaM(1.8E-5L);
    p.Setk(0.05L);
    p.Setl(12);
    p.SetZetaI(1.5L);
    p.Setdpmax(5);
    benchmark::DoNotOptimize(p.Getdp());
    Extended qm = 36000;
    for (auto _ : state) {
        qm = qm == 36000 ? 30000 : 36000;
        p.SetQmmax(qm);
        benchmark::DoNotOptimize(p.Getdp());
        benchmark::DoNotOptimize(p.GetMa1());
        benchmark::DoNotOptimize(p.GetMaE());
    }
}
BENCHMARK(BM_DischargePipeGasLoss);

} // namespace
