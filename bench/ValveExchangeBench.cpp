// The valve data module with a large maker's data: 5,000 valves in 400
// series. Loading the exchange folder as the database editor does before a
// merge, and converting the whole valve database into the exchange tables.
#include "modules/controlvalves/DMValves.h"
#include "tests/modules/controlvalves/DMValvesTestSupport.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace DMValvesTestSupport;

constexpr int cSeries = 400;
constexpr int cValves = 5000;

void BM_ValveExchangeLoadFolder(benchmark::State& state) {
    TBoxAnswers boxes;
    TValveDB db;
    FillLargeDatabase(db, cSeries, cValves);
    TDataModuleValves source;
    source.ImportValveSeriesFromDB(db.DB.get(), true);
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    if (!source.SaveDAF(folder)) state.SkipWithError("the exchange folder was not written");
    TDataModuleValves module;
    for (auto _ : state) {
        module.LoadDAF(folder);
        benchmark::DoNotOptimize(module.ClientDataSetValves->RecordCount());
    }
    if (module.ClientDataSetValves->RecordCount() != cValves)
        state.SkipWithError("not every valve was loaded");
}
BENCHMARK(BM_ValveExchangeLoadFolder)->Unit(benchmark::kMillisecond);

void BM_ValveExchangeExportDatabase(benchmark::State& state) {
    TBoxAnswers boxes;
    TValveDB db;
    FillLargeDatabase(db, cSeries, cValves);
    TDataModuleValves module;
    for (auto _ : state) {
        module.EmptyDAF();
        module.ImportValveSeriesFromDB(db.DB.get(), true);
        benchmark::DoNotOptimize(module.ClientDataSetValves->RecordCount());
    }
    if (module.ClientDataSetValves->RecordCount() != cValves)
        state.SkipWithError("not every valve was exported");
}
BENCHMARK(BM_ValveExchangeExportDatabase)->Unit(benchmark::kMillisecond);

} // namespace
