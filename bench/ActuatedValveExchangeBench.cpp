// The actuated-valve database editor's transfer of 50 series with 2,000
// valves and 10,000 torque rows: copied from a database into the exchange
// tables and converted series by series into an empty database.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMActValve.h"
#include "modules/actuatedvalves/DMAVValveXls.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QString>
#include <QVariant>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int cSeries = 50;
constexpr int cValvesPerSeries = 40;
constexpr int cTorquesPerValve = 5;

void Put(TClientDataSet* Table, const std::map<const char*, QVariant>& Values) {
    Table->Append();
    for (const auto& [name, value] : Values)
        Table->FieldByName(QLatin1String(name))->SetValue(value);
    Table->Post();
}

void SizesAndClasses(TDataModuleActValve& Db) {
    for (int i = 1; i <= 20; ++i)
        Put(Db.FAVDNTable, {{"NominalDiameterId", i},
                            {"DNName", QStringLiteral("DN %1").arg(10 * i)},
                            {"DNValue", 10.0 * i}});
    for (int i = 1; i <= 5; ++i)
        Put(Db.FAVPNTable, {{"PressureClassID", i},
                            {"PNName", QStringLiteral("PN %1").arg(10 * i)},
                            {"PNValue", 10.0 * i}});
}

std::unique_ptr<TDataModuleActValve> SourceDatabase() {
    auto db = std::make_unique<TDataModuleActValve>();
    for (TClientDataSet* t : db->ClientDataSets())
        t->SetLogChanges(false);
    SizesAndClasses(*db);
    Put(db->FAVVManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Maker"}});
    int vid = 0, tid = 0;
    for (int s = 1; s <= cSeries; ++s) {
        Put(db->FAVVSeries, {{"SeriesID", s},
                             {"ManufacturerID", 1},
                             {"SeriesName", QStringLiteral("Series %1").arg(s)},
                             {"StandardID", 1}});
        for (int v = 0; v < cValvesPerSeries; ++v) {
            ++vid;
            Put(db->FAVValve, {{"VID", vid},
                               {"VSID", s},
                               {"VMID", 1},
                               {"DNID", 1 + v % 20},
                               {"PNID", 1 + (v / 20) % 5},
                               {"SeatMaterial", QStringLiteral("Seat %1").arg(v)},
                               {"Flag", "F"}});
            for (int k = 0; k < cTorquesPerValve; ++k)
                Put(db->FAVVTorques,
                    {{"VCID", ++tid}, {"VID", vid}, {"dp", 1.0 + k}, {"BTO", 10.0 * (k + 1)}});
        }
    }
    return db;
}

void BM_TransferActuatedValveSeries(benchmark::State& State) {
    SiVExchangeFixture::TBoxAnswers boxes;
    SiVExchangeFixture::TProgressProbe progress;
    const std::unique_ptr<TDataModuleActValve> source = SourceDatabase();
    TDataModuleActValve& target = *DMActValve::DataModuleActValve();
    TDataModuleAVValveXls exchange;
    for (auto _ : State) {
        State.PauseTiming();
        for (TClientDataSet* t : target.ClientDataSets()) {
            t->Open();
            t->EmptyDataSet();
            t->SetLogChanges(false);
        }
        SizesAndClasses(target);
        exchange.EmptyDAF();
        State.ResumeTiming();
        exchange.ImportValveSeriesFromDB(source.get(), false);
        for (int s = 1; s <= cSeries; ++s)
            exchange.DAFSeriesToDB(QStringLiteral("Maker"), QStringLiteral("Series %1").arg(s),
                                   true);
    }
    for (TClientDataSet* t : target.ClientDataSets())
        t->EmptyDataSet();
}

} // namespace

BENCHMARK(BM_TransferActuatedValveSeries)->Unit(benchmark::kMillisecond);
