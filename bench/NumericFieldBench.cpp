// The data refresh of a module page after a calculation: 300 numeric fields,
// each bound to its own parameter, take the new value, unit and icons.
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLink.h"

#include <QWidget>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int cFields = 300;

class TFieldBenchModule : public TMainCalcModule {
public:
    explicit TFieldBenchModule(QObject* AOwner) : TMainCalcModule(AOwner) {
        for (int i = 0; i < cFields; ++i) {
            auto* p = new TInputParameter(this, i % 2 ? qPressureBar : qTemperature);
            p->SetName(QStringLiteral("Value%1").arg(i));
            p->SetCaption(QStringLiteral("Wert %1").arg(i));
            p->SetShortCaption(QStringLiteral("v%1").arg(i));
            p->SetXTimesInUse(1);
            Params.push_back(p);
            AddCalcItem(p);
        }
        BuildParameterList();
    }
    void Calculate() override {
        IncCalcCounter();
        DoBeforeCalculate();
        DoAfterCalculate();
    }
    std::vector<TInputParameter*> Params;
};

class TFieldBenchDocument : public TSuperCalcModule {
public:
    TFieldBenchDocument() {
        SetMainCalcModule(new TFieldBenchModule(this));
        Init();
        AfterCreate();
    }
    TFieldBenchModule* Main() const { return static_cast<TFieldBenchModule*>(fMainCalcModule); }
};

void BM_RefreshThreeHundredFields(benchmark::State& state) {
    TCalcMessageContainer container;
    TFieldBenchDocument document;
    document.SetCalcMessages(&container);
    container.SetActive(true);
    document.SetActive(true);
    TCalcSource source;
    source.SetLinkedCalcModule(&document);
    QWidget page;
    page.resize(540, cFields * 22);
    TCalcNumContParam params;
    TCalcNumContAllign allign;
    std::vector<TCalcNumContainer*> fields;
    for (int i = 0; i < cFields; ++i) {
        auto* f = new TCalcNumContainer(&page);
        f->SetCalcItemName(QStringLiteral("Value%1").arg(i));
        f->SetCalcSource(&source);
        f->SetCalcNumContParam(&params);
        f->SetCalcNumContAllign(&allign);
        f->move(0, i * 22);
        fields.push_back(f);
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (TInputParameter* p : document.Main()->Params)
            p->SetValuesParallel(round * 1.5L, isCalculated, 0, false);
        state.ResumeTiming();
        for (TCalcNumContainer* f : fields)
            f->DataChange();
    }
    if (!fields.back()->CalcNumEdit()) state.SkipWithError("the fields are not bound");
}
BENCHMARK(BM_RefreshThreeHundredFields)->Unit(benchmark::kMillisecond);

} // namespace
