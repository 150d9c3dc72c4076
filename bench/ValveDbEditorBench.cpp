// Opening the control-valve database editor on a database of 200
// manufacturers, 2,000 series and 50,000 valves: the load of the folder,
// the clone cursors, the tree and the first series shown.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "bench/BenchTables.h"
#include "core/database/dmValveDB.h"
#include "editors/ValveDbEditor/fValveDbEditor.h"

#include <QDir>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using BenchTables::Put;

struct TBigValveDatabase {
    QTemporaryDir Dir;
    QString Folder = Dir.path() + QStringLiteral("/vdb/");
    TBigValveDatabase() {
        QDir().mkpath(Folder);
        TDataModuleVDB db;
        for (TClientDataSet* t : db.ClientDataSets())
            t->SetLogChanges(false);
        for (int n = 1; n <= 40; ++n)
            Put(db.FOVDNTable, {{"NominalDiameterId", n},
                                {"StandardId", 1},
                                {"DNName", QStringLiteral("DN %1").arg(5 * n)},
                                {"DNValue", 5.0 * n},
                                {"ANSIDNName", QStringLiteral("%1\"").arg(n / 5.0)},
                                {"ANSIDNValue", n / 5.0}});
        for (int m = 1; m <= 200; ++m)
            Put(db.FOVManufacturer, {{"ManufacturerID", m},
                                     {"ManufacturerName", QStringLiteral("Hersteller %1").arg(m)}});
        for (int s = 1; s <= 2000; ++s)
            Put(db.FOVSeries, {{"SeriesID", s},
                               {"ManufacturerID", (s - 1) / 10 + 1},
                               {"SeriesName", QStringLiteral("Baureihe %1").arg(s)},
                               {"StandardId", 1},
                               {"ValveTypeId", s % 11 + 1},
                               {"KvOrCv", s % 3 + 1},
                               {"FlowDirection", 1},
                               {"SortCategory", s % 50 == 0 ? -1 : 0}});
        for (int v = 1; v <= 50000; ++v)
            Put(db.FOVBase, {{"VALVEID", v},
                             {"SeriesID", (v - 1) / 25 + 1},
                             {"NominalDiameterId", v % 40 + 1},
                             {"DNValue", 5.0 * (v % 40 + 1)},
                             {"KVS", 0.1 * v},
                             {"Cvs", 0.115 * v},
                             {"CharTypeID", v % 9 + 1},
                             {"Flag", v % 7 == 0 ? "U" : "F"}});
        QString path = Folder;
        db.SaveValveDatabase(path, true, false, false, false);
    }
};

void BM_ValveDbEditorOpen(benchmark::State& state) {
    static TBigValveDatabase database;
    for (auto _ : state) {
        auto form = std::make_unique<TFormValveDbEditor>();
        form->Initialize(database.Folder, false);
        benchmark::DoNotOptimize(form->TreeModel->rowCount());
        state.PauseTiming();
        form.reset();
        dmValveDB::DataModuleVDB()->Unlock();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ValveDbEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
