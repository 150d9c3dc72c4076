// The safety-valve exchange data with a large maker's database: 500 series
// and 20,000 valves with a gas and a liquid A-curve and two lift curves
// each, converted into the exchange tables as the database editor and the
// merge do before a release.
#include "modules/safetyvalves/DMSiV.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace SiVExchangeFixture;

constexpr int cSeries = 500;
constexpr int cValves = 20000;

void FillLargeDatabase(TSIVDB& Db) {
    TDataModuleSIVDB& db = *Db.DB;
    Db.Manufacturer(1, "Maker");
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
    Add(db.SIVMaterial, {{"MaterialId", 1}, {"GermanName", "1.4408"}});
    int valve = 0;
    int curve = 0;
    for (int s = 1; s <= cSeries; ++s) {
        Db.Series(s, 1, QStringLiteral("Series %1").arg(s));
        Add(db.SIVMatCross, {{"SeriesID", s}, {"MaterialId", 1}, {"tMin", -10.0}, {"tMax", 400.0}});
        const int valves = cValves * s / cSeries - cValves * (s - 1) / cSeries;
        for (int v = 0; v < valves; ++v) {
            const int first = curve + 1;
            Db.Curve(++curve, 0.1, 0.6, {0.9, -0.5, 0.1});
            Db.Curve(++curve, 0, 0.5, {0.6, -0.2});
            Db.Curve(++curve, 0.05, 0.3, {0, 3.2, -2}, true);
            Db.Curve(++curve, 0.1, 0.3, {0, 3.5, -3});
            Db.Valve(++valve, s,
                     {{"DN1", 1 + v % 20},
                      {"DN2", 2 + v % 19},
                      {"PN1", 1 + v % 20},
                      {"TypNo", QStringLiteral("T%1").arg(valve)},
                      {"AGasPoly", first},
                      {"ALiqPoly", first + 1},
                      {"HLiqPoly", first + 2},
                      {"HGasPoly", first + 3},
                      {"DN1Value", 10.0 * (1 + v % 20)},
                      {"AlphaWGas", 0.8},
                      {"AlphaWLiquid", 0.5},
                      {"pMin", 0.5},
                      {"pMax", 100.0}});
        }
    }
}

void BM_SafetyValveExchangeImportDatabase(benchmark::State& state) {
    TBoxAnswers boxes;
    TProgressProbe progress;
    TSIVDB db;
    FillLargeDatabase(db);
    TDataModuleSiV module;
    for (auto _ : state) {
        module.EmptyDAF();
        module.ImportValveSeriesFromDB(db.DB.get(), false);
        benchmark::DoNotOptimize(module.CDSValves->RecordCount());
    }
    if (module.CDSValves->RecordCount() != cValves)
        state.SkipWithError("not every valve was imported");
}
BENCHMARK(BM_SafetyValveExchangeImportDatabase)->Unit(benchmark::kMillisecond);

} // namespace
