// The rupture-disc sizing engine re-sizing a gas disc after one input
// changed, as the calculation module reads it on every keystroke: by the
// coefficient of discharge, and by the flow resistance of disc and pipe.
#include "modules/rupturediscs/uRuptureDiscs.h"

#include <benchmark/benchmark.h>

namespace {

// API 520 Part I, Example 1, through a disc of Kd 0.62.
void SetGas(tRuptureDiscs& rd) {
    rd.SetNorm(svAPI520);
    rd.SetPhase(phGas);
    rd.SetCalculatedPhase(cpGas);
    rd.SetT(74.85L);
    rd.SetP(6.70L);
    rd.SetRho(13.1217L);
    rd.SetKappa(1.11L);
    rd.Setz(0.90L);
    rd.SetM(51);
    rd.SetEta(1e-5L);
    rd.Setp0a(1.01325L);
    rd.Setx(100);
    rd.SetKdG(0.62L);
    rd.SetA0Valve(6000);
    rd.SetQmE(24270);
}

void BM_RuptureDiscGasResize(benchmark::State& state) {
    tRuptureDiscs rd;
    SetGas(rd);
    benchmark::DoNotOptimize(rd.GetQmT());
    Extended qm = 24270;
    for (auto _ : state) {
        qm = qm == 24270 ? 25000 : 24270;
        rd.SetQmE(qm);
        benchmark::DoNotOptimize(rd.GetA0Calc());
        benchmark::DoNotOptimize(rd.GetAlphaWCalc());
        benchmark::DoNotOptimize(rd.GetQmT());
    }
}
BENCHMARK(BM_RuptureDiscGasResize)->Iterations(100000);

// The same gas through 10 m of pipe DN 100 after the back pressure changed.
void BM_RuptureDiscGasFlowResistance(benchmark::State& state) {
    tRuptureDiscs rd;
    SetGas(rd);
    rd.SetUseFlowResistanceMethod(true);
    rd.SetDiP(100);
    rd.SetLRDPipe(10);
    rd.SetkRDPipe(0.05L);
    rd.SetZetaiRDPipe(0.5L);
    rd.SetKrG(1.5L);
    benchmark::DoNotOptimize(rd.GetQmT());
    Extended pa = 1.01325L;
    for (auto _ : state) {
        pa = pa == 1.01325L ? 1.5L : 1.01325L;
        rd.Setp0a(pa);
        benchmark::DoNotOptimize(rd.GetDReq());
        benchmark::DoNotOptimize(rd.GetQmT());
    }
}
BENCHMARK(BM_RuptureDiscGasFlowResistance)->Iterations(2000);

} // namespace
