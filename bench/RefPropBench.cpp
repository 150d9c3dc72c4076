// The REFPROP engines against the fake REFPROP library: an outlet
// temperature answered from the result store, and one state evaluation
// after a change of the temperature.
#include "base/forms/YRKComCtrls.h"
#include "core/substances/dmRefProp.h"
#include "core/substances/uRefProp.h"
#include "core/windows/UMainOptions.h"

#include <benchmark/benchmark.h>

namespace {

bool UseFakeRefProp() {
    TMainOptions* options = UMainOptions::MainOptions();
    options->SetUseRefProp(urpYes);
    options->SetRefPropPath(QStringLiteral(BENCH_REFPROP_FOLDER));
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    dmRefProp::Refprop()->InitRefProp(false, true);
    return dmRefProp::Refprop()->GetDLLInitialized();
}

tRefProp* Propane() {
    auto* e = new tRefProp(nullptr, stNISTpure);
    e->SetFluid(QStringLiteral("Propan"), QStringLiteral("C3H8"), QStringLiteral("PROPANE.FLD"),
                QStringLiteral("74-98-6"));
    e->SetM(44.096);
    e->SetTc(96.74);
    e->SetPc(42.51);
    e->SetTs(-42.11);
    e->SetTT(-187.62);
    e->SetT(20);
    e->SetP(5);
    return e;
}

void BM_RefPropOutletTemperatureFromStore(benchmark::State& State) {
    if (!UseFakeRefProp()) {
        State.SkipWithError("no REFPROP library");
        return;
    }
    tRefProp* e = Propane();
    Extended t2 = 0, xFG = 0;
    bool app = false;
    e->CalculateT2(t2, xFG, app, 2, 400, 1000, 10, 50, fsNormal, false, true);
    for (auto _ : State) {
        e->CalculateT2(t2, xFG, app, 2, 400, 1000, 10, 50, fsNormal, false, true);
        benchmark::DoNotOptimize(t2);
    }
    delete e;
}
BENCHMARK(BM_RefPropOutletTemperatureFromStore)->Unit(benchmark::kMicrosecond);

void BM_RefPropStateEvaluation(benchmark::State& State) {
    if (!UseFakeRefProp()) {
        State.SkipWithError("no REFPROP library");
        return;
    }
    tRefProp* e = Propane();
    int i = 0;
    for (auto _ : State) {
        e->SetT(++i % 2 ? 30 : 40);
        benchmark::DoNotOptimize(e->GetRho());
    }
    delete e;
}
BENCHMARK(BM_RefPropStateEvaluation)->Unit(benchmark::kMicrosecond);

} // namespace
