// One export run of a workbook template of two sheets, the first looping
// over the 200 parameters of one calculation row by row (caption, value,
// unit), the second copied; the result is filled and saved as .xlsx.
// Expected below 300 ms per run.
#include "base/units/CalcUnit.h"
#include "bench/ExportBenchCalculation.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Flexcel.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int cRows = 200;

std::unique_ptr<TFQFile> WorkbookBenchCalculation() {
    return ExportBenchCalculation(QStringLiteral("/bench/Pumpe.FCV"), cRows);
}

void BM_ExportWorkbookTemplate(benchmark::State& state) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("liste.xlsx"));
    TWorkbook book(QStringLiteral("Werte"));
    TCellFormat bold;
    bold.Font.Bold = true;
    const int32_t head = book.AddFormat(bold);
    TWorksheet& sheet = book.Sheet(1);
    sheet.SetCellValue(1, 1, TCellValue::OfText(QStringLiteral("Berechnung {FileName}")), head);
    sheet.SetCellValue(
        3, 1, TCellValue::OfText(QStringLiteral("{Loop(p, Parameters)}{Param(p, Caption)}")));
    sheet.SetCellValue(3, 2, TCellValue::OfText(QStringLiteral("{Param(p, Value)}")));
    sheet.SetCellValue(3, 3, TCellValue::OfText(QStringLiteral("{Param(p, Unit)}")));
    sheet.SetCellValue(4, 1, TCellValue::OfText(QStringLiteral("{End}")));
    book.AddSheet(QStringLiteral("Hinweise"));
    book.Sheet(2).SetCellValue(1, 1, TCellValue::OfText(QStringLiteral("Erstellt mit Fluvon")));
    try {
        book.SaveToFile(name);
    } catch (const Exception&) {
        state.SkipWithError("the template cannot be written");
        return;
    }
    QFile ini(name + QStringLiteral(".fqe_u8"));
    if (!ini.open(QIODevice::WriteOnly)) {
        state.SkipWithError("the settings cannot be written");
        return;
    }
    ini.write("[Informations]\r\nCaption=Liste\r\n[WorkSheet_1]\r\nProcessMode=0\r\n"
              "[WorkSheet_2]\r\nProcessMode=1\r\n");
    ini.close();
    const auto calc = WorkbookBenchCalculation();
    auto* t = new TFlexcelExpTemplate(name);
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(calc.get());
    const QString result = dir.filePath(QStringLiteral("ergebnis.xlsx"));
    for (auto _ : state) {
        t->Process(emExport);
        if (!t->ExpFiles(0)) {
            state.SkipWithError("no result");
            break;
        }
        t->ExpFiles(0)->SaveToFile(result);
    }
    const auto back = TWorkbook::Load(result);
    if (back->SheetCount() != 2 || back->Sheet(1).GetCellValue(cRows + 2, 2).IsEmpty())
        state.SkipWithError("the result misses rows");
    Fluvon::Export::TempGlobalList::ExpTempGlobalList().Clear();
}
BENCHMARK(BM_ExportWorkbookTemplate)->Unit(benchmark::kMillisecond);

} // namespace
