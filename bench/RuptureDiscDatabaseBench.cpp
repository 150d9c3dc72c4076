// Loading the rupture-disc database at program start: 20 manufacturers, 200
// series, 5,000 discs with a material row each and 100 nominal diameters;
// every disc's caption is read once, as a list of the discs shows them.
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/database/DMRuptureDiscsDB.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct TRuptureDiscFolder {
    QTemporaryDir Dir;
    QString Path;
    TRuptureDiscFolder() : Path(Dir.path() + u'/') {
        TDataModuleRuptureDiscsDB db;
        for (TClientDataSet* t : db.ClientDataSets())
            t->SetLogChanges(false);
        for (int m = 1; m <= 20; ++m) {
            db.RDManufacturer->Append();
            db.RDManufacturer->Fields(0)->SetAsInteger(m);
            db.RDManufacturer->Fields(1)->SetAsString(QStringLiteral("Hersteller %1").arg(m));
            db.RDManufacturer->Post();
        }
        for (int n = 1; n <= 100; ++n) {
            db.RDDNTable->Append();
            db.RDDNTable->Fields(0)->SetAsInteger(n);
            db.RDDNTable->Fields(1)->SetAsInteger(3);
            db.RDDNTable->Fields(2)->SetAsString(QStringLiteral("DN %1").arg(5 * n));
            db.RDDNTable->Fields(3)->SetAsFloat(5.0 * n);
            db.RDDNTable->Fields(4)->SetAsString(QStringLiteral("%1\"").arg(n / 5.0));
            db.RDDNTable->Fields(5)->SetAsFloat(n * 5.08);
            db.RDDNTable->Post();
        }
        db.RDMaterial->Append();
        db.RDMaterial->Fields(0)->SetAsInteger(1);
        db.RDMaterial->Fields(1)->SetAsString(QStringLiteral("Stainless steel"));
        db.RDMaterial->Fields(2)->SetAsString(QStringLiteral("Edelstahl"));
        db.RDMaterial->Post();
        int rd = 0;
        for (int s = 1; s <= 200; ++s) {
            TClientDataSet* series = db.RDSeries;
            series->Append();
            series->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(s);
            series->FieldByName(QStringLiteral("StandardID"))->SetAsInteger(s % 4 + 1);
            series->FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(s % 20 + 1);
            series->FieldByName(QStringLiteral("SeriesName"))
                ->SetAsString(QStringLiteral("Serie %1").arg(s));
            series->FieldByName(QStringLiteral("SizeUnit"))->SetAsInteger(s % 2 + 1);
            series->FieldByName(QStringLiteral("Gas"))->SetAsBoolean(true);
            series->FieldByName(QStringLiteral("KdG"))->SetAsFloat(0.62);
            series->Post();
            for (int d = 1; d <= 25; ++d) {
                TClientDataSet* discs = db.RDRuptureDiscs;
                discs->Append();
                discs->FieldByName(QStringLiteral("RDID"))->SetAsInteger(++rd);
                discs->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(s);
                discs->FieldByName(QStringLiteral("DNID"))->SetAsInteger(d * 4);
                discs->FieldByName(QStringLiteral("DNValue"))->SetAsFloat(d * 20.0);
                discs->FieldByName(QStringLiteral("DNOrigValue"))->SetAsFloat(d * 20.0);
                for (const char* f : {"tMax", "pMin", "pMax", "KrGMin", "KrGMax", "KdGMin"})
                    discs->FieldByName(QString::fromLatin1(f))->SetAsFloat(d * 1.5);
                discs->FieldByName(QStringLiteral("Type"))->SetAsString(QStringLiteral("Typ A"));
                discs->Post();
                db.RDMatCross->Append();
                db.RDMatCross->Fields(0)->SetAsInteger(rd);
                db.RDMatCross->Fields(1)->SetAsInteger(rd);
                db.RDMatCross->Fields(2)->SetAsInteger(s);
                db.RDMatCross->Fields(3)->SetAsInteger(1);
                db.RDMatCross->Post();
            }
        }
        QString path = Path;
        db.SaveDatabase(path, true, false, false, false);
    }
};

void BM_LoadRuptureDiscDatabaseAtStart(benchmark::State& state) {
    static TRuptureDiscFolder folder;
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
    TDataModuleRuptureDiscsDB* db = DMRuptureDiscsDB::DataModuleRuptureDiscsDB();
    int64_t captions = 0;
    for (auto _ : state) {
        QString path = folder.Path;
        bool switched = false;
        if (!db->LoadDatabaseCheckDef(path, switched, true)) state.SkipWithError("load failed");
        TClientDataSet* discs = db->RDRuptureDiscs;
        TField* caption = discs->FieldByName(QStringLiteral("Caption"));
        for (discs->First(); !discs->Eof(); discs->Next())
            captions += caption->AsString().size();
    }
    benchmark::DoNotOptimize(captions);
    state.counters["discs"] = db->RDRuptureDiscs->RecordCount();
}
BENCHMARK(BM_LoadRuptureDiscDatabaseAtStart)->Unit(benchmark::kMillisecond);

} // namespace
