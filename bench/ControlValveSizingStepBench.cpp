// The sizing step of a control-valve document after one changed input: the
// flow of IEC 60534-2-1 Annex E example 1 (liquid) and example 3 with
// reducers (gas) changes, the step passes its items to the engine, sizes Kv,
// writes the results back and posts its messages.
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "modules/controlvalves/CMControlValves.h"

#include <benchmark/benchmark.h>

namespace {

class TBenchCVMainModule : public TMainCalcModule {
public:
    explicit TBenchCVMainModule(QObject* AOwner) : TMainCalcModule(AOwner) { BuildParameterList(); }
};

class TBenchCVDocument : public TSuperCalcModule {
public:
    TBenchCVDocument() {
        SetMainCalcModule(new TBenchCVMainModule(this));
        fStep = new TCMControlValves(this);
        Init();
        AfterCreate();
    }
    TCMControlValves* Step() const { return fStep; }

private:
    TCMControlValves* fStep;
};

void SetLiquid(TCMControlValves* s) {
    s->Phase()->SetSwitchStatus(phLiquid);
    s->CalculatedPhase()->SetSwitchStatus(cpLiquid);
    s->ValveType()->SetSwitchStatus(vtGlobe);
    s->ViscosityNorm()->SetSwitchStatus(vnEN60534_2011);
    s->T1()->SetValue(89.85L);
    s->P1()->SetValue(6.8L);
    s->p2()->SetValue(2.2L);
    s->rho1()->SetValue(965.4L);
    s->pv1()->SetValue(0.701L);
    s->pc()->SetValue(221.2L);
    s->eta1()->SetValue(3.1472E-4L);
    s->fl2()->OverruleValue(0.81L, false);
    s->fd()->OverruleValue(0.46L, false);
    s->DNV()->SetValue(150);
    s->DN1()->SetValue(150);
    s->DN2()->SetValue(150);
}

void SetGas(TCMControlValves* s) {
    s->Phase()->SetSwitchStatus(phGas);
    s->CalculatedPhase()->SetSwitchStatus(cpGas);
    s->ValveType()->SetSwitchStatus(vtRotary);
    s->T1()->SetValue(160);
    s->P1()->SetValue(6.8L);
    s->p2()->SetValue(3.1L);
    s->rho1()->SetValue(8.4136L);
    s->kappa1()->SetValue(1.4L);
    s->eta1()->SetValue(1.8E-5L);
    s->xt_75()->SetValue(0.60L);
    s->fl2_75()->SetValue(0.85L * 0.85L);
    s->fd()->OverruleValue(0.42L, false);
    s->DNV()->SetValue(50);
    s->DN1()->SetValue(80);
    s->DN2()->SetValue(100);
}

// Argument 0: the liquid, 1: the gas.
void BM_SizingStepAfterOneChange(benchmark::State& state) {
    const bool gas = state.range(0) != 0;
    TCalcMessageContainer container;
    TBenchCVDocument document;
    document.SetNoOptimization(true);
    document.SetCalcMessages(&container);
    container.SetActive(true);
    document.SetActive(true);
    document.SetUseHistory(false);
    TCMControlValves* s = document.Step();
    const Extended qm[2] = {gas ? 7461.3L : 347544.0L, gas ? 7000.0L : 340000.0L};
    document.BeginSetValues();
    s->WhatToCalculate()->SetSwitchStatus(ccKv);
    gas ? SetGas(s) : SetLiquid(s);
    s->qm()->SetValue(qm[0]);
    document.EndSetValues();
    const Extended first = s->Kv()->GetValue();
    int toggle = 0;
    for (auto _ : state) {
        toggle = 1 - toggle;
        s->qm()->SetValue(qm[toggle]);
    }
    s->qm()->SetValue(qm[1]);
    if (!MathUtil::IsAvail(first) || !MathUtil::IsAvail(s->Kv()->GetValue()) ||
        s->Kv()->GetValue() == first)
        state.SkipWithError("the change was not sized");
}
BENCHMARK(BM_SizingStepAfterOneChange)
    ->ArgName("gas")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
