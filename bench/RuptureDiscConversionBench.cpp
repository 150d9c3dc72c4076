// A maker's rupture-disc workbook of 50 series with 2,000 discs of two
// materials each, read into the exchange tables and converted series by
// series into the rupture-disc database, as the database editor does.
#include "base/rtl/DBClient.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/ExcelFile.h"
#include "modules/rupturediscs/DMRuptureDiscsXls.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace SiVExchangeFixture;

constexpr int cSeries = 50;
constexpr int cDiscs = 2000;
constexpr int cSizes = 40;

// The workbook in the exchange layout: per block a series row, one
// manufacturing range and one burst tolerance, and two rows per disc.
QString WriteWorkbook(const QString& FileName) {
    TExcelFile xls;
    const auto text = [&xls](int R, int C, const QString& T) {
        xls.SetCellValue(R, C, TCellValue::OfText(T));
    };
    const auto number = [&xls](int R, int C, double N) {
        xls.SetCellValue(R, C, TCellValue::OfNumber(N));
    };
    int r = 1;
    for (int s = 1; s <= cSeries; ++s) {
        text(r, 1, QStringLiteral("Series"));
        number(r + 1, 1, 1);
        text(r + 2, 1, QStringLiteral("Manufacturer"));
        text(r + 3, 1, QStringLiteral("MAKER"));
        text(r + 3, 2, QStringLiteral("Series %1").arg(s));
        for (int c = 4; c <= 7; ++c)
            number(r + 3, c, 1);
        text(r + 5, 1, QStringLiteral("Manufacturing range"));
        text(r + 7, 1, QStringLiteral("P5/10;p>2"));
        text(r + 9, 1, QStringLiteral("Burst tolerance"));
        text(r + 11, 1, QStringLiteral("R5;S<=300"));
        text(r + 13, 1, QStringLiteral("Rupture discs"));
        number(r + 14, 1, 1);
        text(r + 15, 1, QStringLiteral("Size"));
        r += 16;
        const int discs = cDiscs * s / cSeries - cDiscs * (s - 1) / cSeries;
        for (int d = 0; d < discs; ++d) {
            for (const char* material : {"Stainless", "Nickel"}) {
                number(r, 1, 10.0 * (1 + d % cSizes));
                number(r, 2, 50.0 + d);
                text(r, 3, QLatin1String(material));
                number(r, 4, 200);
                number(r, 5, 1 + d % 7);
                number(r, 6, 10 + d % 11);
                number(r, 8, 1.2);
                text(r, 12, QStringLiteral("T%1").arg(d / cSizes));
                ++r;
            }
        }
        r += 1;
    }
    return xls.Save(FileName);
}

void BM_RuptureDiscConversionWorkbook(benchmark::State& state) {
    TBoxAnswers boxes;
    TProgressProbe progress;
    QTemporaryDir dir;
    const QString file = WriteWorkbook(QDir(dir.path()).filePath(QStringLiteral("maker.xlsx")));
    TDataModuleRuptureDiscsDB& db = *DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    TDataModuleRuptureDiscsXls ex;
    const auto clear = [&] {
        for (TClientDataSet* t :
             {db.RDManufacturer, db.RDSeries, db.RDRuptureDiscs, db.RDMatCross, db.RDMaterial,
              db.RDDNTable, db.RDDesignRange, db.RDBurstTolerance}) {
            t->SetFiltered(false);
            t->EmptyDataSet();
            t->MergeChangeLog();
        }
    };
    int configurations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clear();
        for (int i = 1; i <= cSizes; ++i)
            Add(db.RDDNTable, {{"NominalDiameterID", i},
                               {"StandardID", 1},
                               {"DNName", QStringLiteral("DN %1").arg(i * 10)},
                               {"DNValue", i * 10.0}});
        Add(db.RDMaterial, {{"MaterialID", 1}, {"EnglishName", "Stainless"}});
        Add(db.RDMaterial, {{"MaterialID", 2}, {"EnglishName", "Nickel"}});
        ex.EmptyDAF();
        state.ResumeTiming();
        QString name = file;
        ex.ImportValveSeriesFromFlexcel(name, false);
        for (int s = 1; s <= cSeries; ++s)
            ex.DAFSeriesToDB(QStringLiteral("MAKER"), QStringLiteral("Series %1").arg(s), true);
        configurations = db.RDMatCross->RecordCount();
        if (db.RDRuptureDiscs->RecordCount() != cDiscs) configurations = -1;
    }
    if (configurations != 2 * cDiscs) state.SkipWithError("not every disc was converted");
    clear();
}
BENCHMARK(BM_RuptureDiscConversionWorkbook)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
