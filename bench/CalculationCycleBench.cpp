// The calculation cycle of a document with a few hundred items: one input
// changes, the document recalculates, checks its inputs and closes its bracket.
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int cPairs = 150;

// Results := 2 * inputs, every input checked; all items shown (in use).
class TBenchMainModule : public TMainCalcModule {
public:
    explicit TBenchMainModule(QObject* AOwner) : TMainCalcModule(AOwner) {
        for (int i = 0; i < cPairs; ++i) {
            auto* input = new TInputParameter(this, qPressureBar);
            input->SetName(QStringLiteral("Input%1").arg(i));
            input->SetXTimesInUse(1);
            input->SetText(QStringLiteral("1"));
            auto* output = new TOutputParameter(this, qPressureBar);
            output->SetName(QStringLiteral("Output%1").arg(i));
            output->SetXTimesInUse(1);
            Inputs.push_back(input);
            Outputs.push_back(output);
            AddCalcItem(input);
            AddCalcItem(output);
        }
        BuildParameterList();
    }

    void Calculate() override {
        IncCalcCounter();
        DoBeforeCalculate();
        const bool check = CompCalcLink::CheckOutputParameter;
        CompCalcLink::CheckOutputParameter = false;
        for (int i = 0; i < cPairs; ++i) {
            const Extended value = Inputs[i]->GetCalcValue();
            Outputs[i]->AssignValue(MathUtil::IsAvail(value) ? 2 * value : MathUtil::NA(), 0,
                                    false);
        }
        CompCalcLink::CheckOutputParameter = check;
        CheckParameters(std::span<TCalcItem* const>(
                            reinterpret_cast<TCalcItem* const*>(Inputs.data()), Inputs.size()),
                        false);
        DoAfterCalculate();
    }

    std::vector<TInputParameter*> Inputs;
    std::vector<TOutputParameter*> Outputs;
};

class TBenchDocument : public TSuperCalcModule {
public:
    TBenchDocument() {
        auto* main = new TBenchMainModule(this);
        SetMainCalcModule(main);
        Init();
        AfterCreate();
    }
    TBenchMainModule* Main() const { return static_cast<TBenchMainModule*>(fMainCalcModule); }
};

// Argument 1: with the undo history, which keeps the whole document after
// every change (the cost a window pays per keystroke); 0: the cycle alone.
void BM_OneInputChange(benchmark::State& state) {
    TCalcMessageContainer container;
    TBenchDocument document;
    document.SetCalcMessages(&container);
    container.SetActive(true);
    document.SetActive(true);
    document.SetUseHistory(state.range(0) != 0);
    document.InitHistory();
    TInputParameter* input = document.Main()->Inputs.front();
    bool toggle = false;
    for (auto _ : state) {
        input->SetText(toggle ? QStringLiteral("3") : QStringLiteral("4"));
        toggle = !toggle;
    }
    state.counters["items"] = document.Main()->GetParameterCount();
    const QString expected = toggle ? QStringLiteral("8") : QStringLiteral("6");
    if (document.Main()->Outputs.front()->GetText() != expected)
        state.SkipWithError("the change was not calculated");
}
BENCHMARK(BM_OneInputChange)->ArgName("history")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A missing input posts a message each cycle (without the undo history,
// whose cost the first benchmark shows).
void BM_OneInputChangeWithMessage(benchmark::State& state) {
    TCalcMessageContainer container;
    TBenchDocument document;
    document.SetCalcMessages(&container);
    container.SetActive(true);
    document.SetActive(true);
    document.SetUseHistory(false);
    TInputParameter* input = document.Main()->Inputs.front();
    bool toggle = false;
    for (auto _ : state) {
        input->SetText(toggle ? QString() : QStringLiteral("4"));
        toggle = !toggle;
    }
}
BENCHMARK(BM_OneInputChangeWithMessage)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The page benchmarks need widgets; they run without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
