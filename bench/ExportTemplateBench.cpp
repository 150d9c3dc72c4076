// One export run of a text template that loops over 20 calculations and,
// in each, over the 500 parameters of its structure, writing caption,
// value and unit of every parameter.
#include "base/units/CalcUnit.h"
#include "bench/ExportBenchCalculation.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Ascii.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int cCalculations = 20;
constexpr int cParameters = 500;

// A calculation of cParameters pressures in one group of one page.
std::unique_ptr<TFQFile> BenchCalculation(int AIndex) {
    return ExportBenchCalculation(QStringLiteral("/bench/Calc%1.FCV").arg(AIndex), cParameters);
}

void BM_ExportTextTemplate(benchmark::State& state) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("liste.txt"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("the template cannot be written");
        return;
    }
    file.write("{Loop(c, Calculations)}Berechnung {FileName}\r\n"
               "{Loop(p, Parameters)}{Param(p, Caption)}\t{Param(p, Value, alRight, 10, 0.000)} "
               "{Param(p, Unit)}\r\n{End}{End}");
    file.close();
    std::vector<std::unique_ptr<TFQFile>> calcs;
    auto* t = new TTxtExpTemplate(name);
    t->SetCalculationMode(etcmSelection);
    for (int i = 0; i < cCalculations; ++i) {
        calcs.push_back(BenchCalculation(i));
        t->AddCalculation(calcs.back().get());
    }
    for (auto _ : state) {
        t->Process(emExport);
        benchmark::DoNotOptimize(t->ResultAsString(0));
    }
    if (t->ResultAsString(0).count(u'\n') < cCalculations * cParameters)
        state.SkipWithError("the result misses lines");
    Fluvon::Export::TempGlobalList::ExpTempGlobalList().Clear();
}
BENCHMARK(BM_ExportTextTemplate)->Unit(benchmark::kMillisecond);

} // namespace
