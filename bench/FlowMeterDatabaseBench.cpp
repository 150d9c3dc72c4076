// Loading the flow-meter database at program start: 30 manufacturers, 300
// pitot-tube series and 6,000 curve points, with the master links on.
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/dmFMDB.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct TFlowMeterFolder {
    QTemporaryDir Dir;
    QString Path;
    TFlowMeterFolder() : Path(Dir.path() + u'/') {
        TDataModuleFMDB db;
        db.SetUseMasterSources(false);
        for (TClientDataSet* t : db.ClientDataSets())
            t->SetLogChanges(false);
        for (int m = 1; m <= 30; ++m) {
            db.FMManufacturer->Append();
            db.FMManufacturer->FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(m);
            db.FMManufacturer->FieldByName(QStringLiteral("ManufacturerName"))
                ->SetAsString(QStringLiteral("Hersteller %1").arg(m));
            db.FMManufacturer->FieldByName(QStringLiteral("GermanDescription"))
                ->SetAsString(QStringLiteral("Staudrucksonden aller Art"));
            db.FMManufacturer->Post();
        }
        for (int s = 1; s <= 300; ++s) {
            TClientDataSet* series = db.FMSeries;
            series->Append();
            series->FieldByName(QStringLiteral("SeriesId"))->SetAsInteger(s);
            series->FieldByName(QStringLiteral("CurveId"))->SetAsInteger(s);
            series->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(s % 3 + 1);
            series->FieldByName(QStringLiteral("ManufacturerId"))->SetAsInteger(s % 30 + 1);
            series->FieldByName(QStringLiteral("SeriesName"))
                ->SetAsString(QStringLiteral("Sonde %1").arg(s));
            series->FieldByName(QStringLiteral("Info"))
                ->SetAsString(QStringLiteral("Fuer Gas, Dampf und Fluessigkeiten"));
            for (const char* f : {"Pmin", "Pmax", "Dimin", "Dimax", "Bs", "DNOppSupp", "EZeta",
                                  "ProbeWidth", "MinReynold"})
                series->FieldByName(QString::fromLatin1(f))->SetAsFloat(s * 1.25);
            series->FieldByName(QStringLiteral("Gas"))->SetAsBoolean(true);
            series->FieldByName(QStringLiteral("UsedCalculation"))->SetAsInteger(1);
            series->FieldByName(QStringLiteral("Modified"))->SetAsDateTime(45000);
            series->Post();
            for (int p = 1; p <= 20; ++p) {
                db.FMPoints->Append();
                db.FMPoints->Fields(0)->SetAsInteger(s);
                db.FMPoints->Fields(1)->SetAsInteger(p);
                db.FMPoints->Fields(2)->SetAsFloat(1000.0 * p);
                db.FMPoints->Fields(3)->SetAsFloat(0.6 + p / 100.0);
                db.FMPoints->Post();
            }
        }
        QString path = Path;
        db.SaveValveDatabase(path, true, false, false);
    }
};

void BM_LoadFlowMeterDatabaseAtStart(benchmark::State& state) {
    static TFlowMeterFolder folder;
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
    TDataModuleFMDB* db = dmFMDB::DataModuleFMDB();
    for (auto _ : state) {
        QString path = folder.Path;
        bool switched = false;
        if (!db->LoadValveDatabaseCheckDef(path, switched, true))
            state.SkipWithError("load failed");
    }
    db->SetUseMasterSources(false);
    state.counters["series"] = db->FMSeries->RecordCount();
    state.counters["points"] = db->FMPoints->RecordCount();
    db->SetUseMasterSources(true);
}
BENCHMARK(BM_LoadFlowMeterDatabaseAtStart)->Unit(benchmark::kMillisecond);

} // namespace
