// The actuated-valve database editor's transfer of 50 series with 2,000
// valves and 10,000 torque rows: copied from a database into the exchange
// tables and converted series by series into an empty database; and the
// same series read from a workbook into the exchange tables.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMActValve.h"
#include "core/database/ExcelFile.h"
#include "modules/actuatedvalves/DMAVValveXls.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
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

// The series of the source database as one sheet of series blocks.
QString SeriesWorkbook(const QString& Folder) {
    TExcelFile xls;
    const auto text = [&](int R, int C, const QString& T) {
        xls.SetCellValue(R, C, TCellValue::OfText(T));
    };
    const auto number = [&](int R, int C, double N) {
        xls.SetCellValue(R, C, TCellValue::OfNumber(N));
    };
    int row = 1;
    for (int s = 1; s <= cSeries; ++s) {
        text(row, 1, QStringLiteral("Series"));
        number(row + 1, 1, 1);
        text(row + 2, 1, QStringLiteral("Manufacturer"));
        text(row + 3, 1, QStringLiteral("Maker"));
        text(row + 3, 2, QStringLiteral("Series %1").arg(s));
        number(row + 3, 5, 1);
        number(row + 3, 16, 1.25);
        row += 5;
        text(row, 1, QStringLiteral("Valves"));
        number(row + 1, 1, 1);
        text(row + 2, 1, QStringLiteral("DN"));
        text(row + 2, 11, QStringLiteral("min_T"));
        text(row + 2, 14, QStringLiteral("StemMtl1"));
        text(row + 3, 2, QStringLiteral("dp"));
        row += 4;
        for (int v = 0; v < cValvesPerSeries; ++v) {
            text(row, 1, QStringLiteral("DN %1").arg(10 * (1 + v % 20)));
            text(row, 2, QStringLiteral("PN %1").arg(10 * (1 + (v / 20) % 5)));
            text(row, 4, QStringLiteral("Seat %1").arg(v));
            ++row;
            for (int k = 0; k < cTorquesPerValve; ++k, ++row) {
                number(row, 2, 1.0 + k);
                for (int c = 3; c <= 8; ++c)
                    number(row, c, 10.0 * (k + 1));
            }
        }
        ++row;
    }
    return xls.Save(QDir(Folder).filePath(QStringLiteral("series.xlsx")));
}

void BM_ReadActuatedValveWorkbook(benchmark::State& State) {
    SiVExchangeFixture::TBoxAnswers boxes;
    SiVExchangeFixture::TProgressProbe progress;
    QTemporaryDir dir;
    const QString file = SeriesWorkbook(dir.path());
    TDataModuleAVValveXls exchange;
    for (auto _ : State) {
        State.PauseTiming();
        exchange.EmptyDAF();
        State.ResumeTiming();
        QString name = file;
        exchange.ImportValveSeriesFromFlexcel(name, true);
    }
}

} // namespace

BENCHMARK(BM_TransferActuatedValveSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadActuatedValveWorkbook)->Unit(benchmark::kMillisecond);
