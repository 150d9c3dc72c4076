// Loading the control-valve database at program start: 5,000 valves in 400
// series with 3,000 curves, the name of every valve computed as it is read.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "core/database/dmValveDB.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct TValveFolder {
    QTemporaryDir Dir;
    QString Path;
    TValveFolder() : Path(Dir.path() + u'/') {
        TDataModuleVDB db;
        for (TClientDataSet* t : db.ClientDataSets())
            t->SetLogChanges(false);
        const auto set = [](TClientDataSet* t, const char* field, const QVariant& value) {
            t->FieldByName(QString::fromLatin1(field))->SetValue(value);
        };
        for (int m = 1; m <= 40; ++m) {
            db.FOVManufacturer->Append();
            set(db.FOVManufacturer, "ManufacturerID", m);
            set(db.FOVManufacturer, "ManufacturerName", QStringLiteral("Hersteller %1").arg(m));
            db.FOVManufacturer->Post();
        }
        for (int d = 1; d <= 30; ++d) {
            db.FOVDNTable->Append();
            set(db.FOVDNTable, "NominalDiameterId", d);
            set(db.FOVDNTable, "DNName", QStringLiteral("DN %1").arg(d * 10));
            set(db.FOVDNTable, "DNValue", d * 10.0);
            db.FOVDNTable->Post();
        }
        for (int p = 1; p <= 12; ++p) {
            db.FOVPNTable->Append();
            set(db.FOVPNTable, "PressureClassID", p);
            set(db.FOVPNTable, "PNName", QStringLiteral("PN %1").arg(p * 10));
            set(db.FOVPNTable, "StandardId", p <= 6 ? 1 : 2);
            set(db.FOVPNTable, "PNValue", p * 10.0);
            db.FOVPNTable->Post();
        }
        for (int s = 1; s <= 400; ++s) {
            db.FOVSeries->Append();
            set(db.FOVSeries, "SeriesID", s);
            set(db.FOVSeries, "ManufacturerID", 1 + s % 40);
            set(db.FOVSeries, "SeriesName", QStringLiteral("Baureihe %1").arg(s));
            set(db.FOVSeries, "ValveTypeId", 1 + s % 7);
            set(db.FOVSeries, "ValveTypeDetails", 10 * (1 + s % 7) + 1);
            db.FOVSeries->Post();
        }
        for (int c = 1; c <= 3000; ++c) {
            db.FOVCurve->Append();
            set(db.FOVCurve, "CurveId", c);
            set(db.FOVCurve, "SeriesID", 1 + (c - 1) % 400);
            set(db.FOVCurve, "CurveTypeID", 3 + c % 4);
            for (int k = 0; k < 4; ++k)
                set(db.FOVCurve, QStringLiteral("k%1").arg(k).toLatin1().constData(), 0.1 * k + c);
            db.FOVCurve->Post();
            for (int p = 1; p <= 5; ++p) {
                db.FOVCPoints->Append();
                set(db.FOVCPoints, "CurveId", c);
                set(db.FOVCPoints, "MeasurePointId", p);
                set(db.FOVCPoints, "x", 0.2 * p);
                set(db.FOVCPoints, "y", 0.1 * p + c);
                db.FOVCPoints->Post();
            }
        }
        for (int v = 1; v <= 5000; ++v) {
            const int series = 1 + (v - 1) % 400;
            db.FOVBase->Append();
            set(db.FOVBase, "VALVEID", v);
            set(db.FOVBase, "SeriesID", series);
            set(db.FOVBase, "NominalDiameterId", 1 + v % 30);
            set(db.FOVBase, "PressureClassId", 1 + v % 12);
            set(db.FOVBase, "KVS", 0.1 * v);
            set(db.FOVBase, "kv100m", 0.1 * v);
            set(db.FOVBase, "ZYCurve", 1 + v % 3000);
            set(db.FOVBase, "XTCurve", 1 + (v + 7) % 3000);
            set(db.FOVBase, "ModelCode", QStringLiteral("M-%1").arg(v));
            db.FOVBase->Post();
        }
        QString path = Path;
        if (!db.SaveValveDatabase(path, true, false, false, false)) Path.clear();
    }
};

void BM_LoadValveDatabaseCheckDef(benchmark::State& state) {
    static TValveFolder folder;
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
    if (folder.Path.isEmpty()) {
        state.SkipWithError("the folder could not be written");
        return;
    }
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    qsizetype names = 0;
    for (auto _ : state) {
        QString path = folder.Path;
        bool switched = false;
        if (!db->LoadValveDatabaseCheckDef(path, switched, true)) {
            state.SkipWithError("load failed");
            break;
        }
        // Every valve read, with its name, as the valve lists do.
        TField* caption = db->FOVBase->FieldByName(QStringLiteral("Caption"));
        names = 0;
        for (db->FOVBase->First(); !db->FOVBase->Eof(); db->FOVBase->Next())
            names += caption->AsString().size() + 1;
        benchmark::DoNotOptimize(names);
    }
    state.counters["valves"] = db->FOVBase->RecordCount();
    state.counters["curves"] = db->FOVCurve->RecordCount();
}
BENCHMARK(BM_LoadValveDatabaseCheckDef)->Unit(benchmark::kMillisecond);

} // namespace
