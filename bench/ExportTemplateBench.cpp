// One export run of a text template that loops over 20 calculations and,
// in each, over the 500 parameters of its structure, writing caption,
// value and unit of every parameter.
#include "base/units/CalcUnit.h"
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
    auto file = std::make_unique<TFQFile>();
    file->SetFileName(QStringLiteral("/bench/Calc%1.FCV").arg(AIndex));
    TQorBinaryTag* group = file->StructureTag()
                               ->AddTag(QStringLiteral("Page1"), nullptr, false, false)
                               ->AddTag(QStringLiteral("Group1"), nullptr, false, false);
    for (int i = 0; i < cParameters; ++i) {
        const QString name = QStringLiteral("p%1").arg(i);
        TQorBinaryTag* tag = file->ItemsTag()->AddTag(name, nullptr, true, false);
        file->AddStrAttr(tag, QStringLiteral("ClassName"), QStringLiteral("TInputParameter"));
        file->AddStrAttr(tag, QStringLiteral("Name"), name);
        file->AddStrAttr(tag, QStringLiteral("Caption"), QStringLiteral("Druck %1").arg(i));
        file->AddStrAttr(tag, QStringLiteral("DisplayText"), QString::number(i * 0.5 + 1.25));
        file->AddExtendedAttr(tag, QStringLiteral("Value"), i * 0.5L + 1.25L);
        file->AddLongIntAttr(tag, QStringLiteral("CalcQuantity"), qPressureDropBar);
        file->AddLongIntAttr(tag, QStringLiteral("CalcUnitNo"), 0);
        file->AddBooleanAttr(tag, QStringLiteral("Utilized"), true);
        group->AddTag(name, nullptr, false, false);
    }
    return file;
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
