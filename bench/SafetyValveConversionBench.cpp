// A maker's safety-valve workbook of 50 series and 2,000 valves, each with a
// gas and a liquid A-curve and two lift curves of its own, read into the
// exchange tables and converted series by series into the safety-valve
// database, the curves fitted on the way, as the database editor does.
#include "base/rtl/DBClient.h"
#include "core/database/DMSiVDB.h"
#include "core/database/ExcelFile.h"
#include "modules/safetyvalves/DMSiV.h"
#include "modules/safetyvalves/SIVDBConversion.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace SiVExchangeFixture;

constexpr int cSeries = 50;
constexpr int cValves = 2000;

// The workbook in the exchange layout: a series row and its valve rows per block.
QString WriteWorkbook(const QString& FileName) {
    TExcelFile xls;
    const auto text = [&xls](int R, int C, const QString& T) {
        xls.SetCellValue(R, C, TCellValue::OfText(T));
    };
    const auto number = [&xls](int R, int C, double N) {
        xls.SetCellValue(R, C, TCellValue::OfNumber(N));
    };
    int r = 1;
    int valve = 0;
    for (int s = 1; s <= cSeries; ++s) {
        text(r, 1, QStringLiteral("Series"));
        number(r + 1, 1, 1);
        text(r + 2, 1, QStringLiteral("ManufacturerName"));
        text(r + 3, 1, QStringLiteral("MAKER"));
        text(r + 3, 2, QStringLiteral("Series %1").arg(s));
        number(r + 3, 3, 1);
        xls.SetCellValue(r + 3, 8, TCellValue::OfBoolean(true));
        xls.SetCellValue(r + 3, 9, TCellValue::OfBoolean(true));
        text(r + 5, 1, QStringLiteral("Valves"));
        number(r + 6, 1, 1);
        text(r + 7, 1, QStringLiteral("TypeNo"));
        r += 8;
        const int valves = cValves * s / cSeries - cValves * (s - 1) / cSeries;
        for (int v = 0; v < valves; ++v, ++r) {
            // Every curve of its own.
            const double d = 1 + 0.0001 * ++valve;
            text(r, 1, QStringLiteral("T%1").arg(valve));
            text(r, 2, QStringLiteral("DN %1").arg(10 * (1 + v % 20)));
            text(r, 3, QStringLiteral("DN %1").arg(10 * (2 + v % 19)));
            text(r, 4, QStringLiteral("PN %1").arg(10 * (1 + v % 20)));
            number(r, 6, 0.5);
            number(r, 7, 0.8);
            number(r, 10, 100 + v);
            number(r, 11, 0.5);
            number(r, 12, 100);
            // Lift curves (h/d0 first), then the A-curves (range first).
            number(r, 15, 0.3);
            number(r, 27, 0.25);
            number(r, 39, 0.1);
            number(r, 40, 0.6);
            number(r, 52, 0);
            number(r, 53, 0.5);
            for (int i = 0; i <= 10; ++i) {
                const double x = i / 10.0;
                number(r, 16 + i, x * (2 - d * x));
                number(r, 28 + i, x * (1.5 - 0.5 * d * x));
                number(r, 41 + i, 1 - 0.4 * d * x * x);
                number(r, 54 + i, 1 - 0.3 * d * x);
            }
        }
        r += 1;
    }
    return xls.Save(FileName);
}

void BM_SafetyValveConversionWorkbook(benchmark::State& state) {
    TBoxAnswers boxes;
    TProgressProbe progress;
    QTemporaryDir dir;
    const QString file = WriteWorkbook(QDir(dir.path()).filePath(QStringLiteral("maker.xlsx")));
    TDataModuleSIVDB& db = *DMSiVDB::DataModuleSIVDB();
    TDataModuleSiV& ex = *DMSiV::DataModuleSiV();
    int valves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.ClearValveDatabase();
        for (int i = 1; i <= 20; ++i) {
            Add(db.SIVDNTable, {{"NominalDiameterId", i},
                                {"StandardId", 1},
                                {"DNName", QStringLiteral("DN %1").arg(i * 10)},
                                {"DNValue", i * 10.0}});
            Add(db.SIVPNTable, {{"PressureClassId", i},
                                {"StandardId", 1},
                                {"PNName", QStringLiteral("PN %1").arg(i * 10)},
                                {"PNValue", i * 10.0}});
        }
        ex.Unfilter();
        ex.EmptyDAF();
        state.ResumeTiming();
        QString name = file;
        ex.ImportValveSeriesFromFlexcel(name, false);
        tSIVDBConversion conversion(nullptr);
        for (int s = 1; s <= cSeries; ++s)
            conversion.CreateSeries(QStringLiteral("MAKER"), QStringLiteral("Series %1").arg(s),
                                    true);
        valves = db.SIVValve->RecordCount();
    }
    if (valves != cValves) state.SkipWithError("not every valve was converted");
    db.ClearValveDatabase();
    ex.EmptyDAF();
}
BENCHMARK(BM_SafetyValveConversionWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
