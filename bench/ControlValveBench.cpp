// The control-valve sizing engine re-sizing one operating point after one
// input change: the liquid of IEC 60534-2-1 Annex E example 1 and the gas of
// example 3 with reducers.
#include "base/declarations/MathUtil.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/throttling/uControlValves.h"

#include <benchmark/benchmark.h>

namespace {

// A valve without curves: the factors come from the entered values.
class PlainValve : public tValveDescription {
public:
    bool GetCurveValid(teVMs) const override { return false; }
    Extended GetCurveValue(teVMs, Extended, bool& OutOfRange) const override {
        OutOfRange = false;
        return MathUtil::NA();
    }
};

void BM_ControlValveLiquidResize(benchmark::State& state) {
    PlainValve valve;
    tControlValve v;
    v.SetValveDescription(&valve);
    v.SetPhase(phLiquid);
    v.SetCalculatedPhase(cpLiquid);
    v.SetValveType(vtGlobe);
    v.SetRho1(965.4L);
    v.SetPv1(0.701L);
    v.Setpv2(MathUtil::NA());
    v.SetPc(221.2L);
    v.SetP1(6.8L);
    v.SetP2(2.2L);
    v.SetEta1(3.1472E-4L);
    v.SetViscosityNorm(vnEN60534_2011);
    v.SetFl2(0.81L, true);
    v.SetFd(0.46L, true);
    v.SetDNV(150);
    v.SetDN1(150);
    v.SetDN2(150);
    bool high = false;
    for (auto _ : state) {
        high = !high;
        v.SetQm(high ? 347544 : 340000);
        benchmark::DoNotOptimize(v.GetKv());
    }
}
BENCHMARK(BM_ControlValveLiquidResize);

void BM_ControlValveGasResize(benchmark::State& state) {
    PlainValve valve;
    tControlValve v;
    v.SetValveDescription(&valve);
    v.SetPhase(phGas);
    v.SetCalculatedPhase(cpGas);
    v.SetValveType(vtRotary);
    v.SetP1(6.8L);
    v.SetP2(3.1L);
    v.SetRho1(8.4136L);
    v.SetKappa1(1.3L);
    v.SetEta1(MathUtil::NA());
    v.SetKvS(MathUtil::NA());
    v.SetXt_75(0.60L);
    v.SetFl2_75(0.7225L);
    v.SetFd(0.42L, true);
    v.SetDNV(50);
    v.SetDN1(80);
    v.SetDN2(100);
    bool high = false;
    for (auto _ : state) {
        high = !high;
        v.SetQm(high ? 7461.3L : 7300);
        benchmark::DoNotOptimize(v.GetKv());
    }
}
BENCHMARK(BM_ControlValveGasResize);

} // namespace
