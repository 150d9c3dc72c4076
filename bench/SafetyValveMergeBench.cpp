// The merge of a user's safety valves into a new release: a release of 500
// series and 20,000 valves, each with a gas A-curve, and a user's folder
// with 200 user valves, each with a gas A-curve and a lift curve, in ten
// series: five the release holds (merged valve by valve) and five of the
// user's own. Each run starts from the user's folder as it was.
#include "core/database/DMSiVDB.h"
#include "modules/safetyvalves/DMSIVDatabaseMerger.h"
#include "modules/safetyvalves/DMSiV.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace SiVExchangeFixture;

constexpr int cSeries = 500;
constexpr int cValves = 20000;
constexpr int cUserSeries = 10;
constexpr int cUserValves = 200;

void Sizes(TDataModuleSIVDB& Db) {
    for (int i = 1; i <= 20; ++i) {
        Add(Db.SIVDNTable, {{"NominalDiameterId", i},
                            {"StandardId", 1},
                            {"DNName", QStringLiteral("DN %1").arg(i * 10)},
                            {"DNValue", i * 10.0}});
        Add(Db.SIVPNTable, {{"PressureClassId", i},
                            {"StandardId", 1},
                            {"PNName", QStringLiteral("PN %1").arg(i * 10)},
                            {"PNValue", i * 10.0}});
    }
    Add(Db.SIVMaterial, {{"MaterialId", 1}, {"GermanName", "1.4408"}});
}

void Valve(TSIVDB& Db, int Id, int Series, int Index, const char* Flag, int Curve, int Lift) {
    TNamed v{{"DN1", 1 + Index % 20}, {"DN2", 2 + Index % 19},
             {"PN1", 1 + Index % 20}, {"TypNo", QStringLiteral("T%1").arg(Id)},
             {"AGasPoly", Curve},     {"AlphaWGas", 0.8},
             {"pMin", 0.5},           {"pMax", 100.0},
             {"Flag", Flag}};
    if (Lift > 0) v["HGasPoly"] = Lift;
    Db.Valve(Id, Series, v);
}

void FillRelease(TSIVDB& Db) {
    TDataModuleSIVDB& db = *Db.DB;
    Sizes(db);
    Db.Manufacturer(1, "Maker");
    int valve = 0;
    for (int s = 1; s <= cSeries; ++s) {
        Db.Series(s, 1, QStringLiteral("Series %1").arg(s));
        Add(db.SIVMatCross, {{"SeriesID", s}, {"MaterialId", 1}, {"tMin", -10.0}, {"tMax", 400.0}});
        const int valves = cValves * s / cSeries - cValves * (s - 1) / cSeries;
        for (int v = 0; v < valves; ++v) {
            ++valve;
            Db.Curve(valve, 0.1, 0.6, {0.9, -0.5, 0.1});
            Valve(Db, valve, s, v, "K", valve, 0);
        }
    }
}

void FillInUse(TSIVDB& Db) {
    TDataModuleSIVDB& db = *Db.DB;
    Sizes(db);
    Db.Manufacturer(1, "Maker");
    int valve = 0, curve = 0;
    for (int s = 1; s <= cUserSeries; ++s) {
        // The first half are series of the release, the others the user's own.
        const QString name = s <= cUserSeries / 2 ? QStringLiteral("Series %1").arg(s * 7)
                                                  : QStringLiteral("Own %1").arg(s);
        Db.Series(s, 1, name);
        for (int v = 0; v < cUserValves / cUserSeries; ++v) {
            Db.Curve(++curve, 0.1, 0.6, {0.8 + 0.001 * v, -0.4});
            Db.Curve(++curve, 0.05, 0.3, {0, 3.2, -2});
            Valve(Db, 100000 + ++valve, s, v + 3, "U", curve - 1, curve);
        }
    }
}

void Save(TSIVDB& Db, const QString& Folder) {
    QDir().mkpath(Folder);
    QString path = Folder;
    Db.DB->SaveValveDatabase(path, true, false, false);
    QFile f(Folder + QStringLiteral("SIV.SAV"));
    if (f.open(QIODevice::WriteOnly)) f.write("release");
}

void CopyFolder(const QString& From, const QString& To) {
    QDir(To).removeRecursively();
    QDir().mkpath(To);
    for (const QString& name : QDir(From).entryList(QDir::Files))
        QFile::copy(From + name, To + name);
}

void BM_SafetyValveMerge200UserValvesInto20000(benchmark::State& state) {
    TBoxAnswers boxes;
    TProgressProbe progress;
    QTemporaryDir root;
    const QString release = root.path() + QStringLiteral("/release/");
    const QString pristine = root.path() + QStringLiteral("/pristine/");
    const QString inUse = root.path() + QStringLiteral("/inuse/");
    {
        TSIVDB db;
        FillRelease(db);
        Save(db, release);
    }
    {
        TSIVDB db;
        FillInUse(db);
        Save(db, pristine);
    }
    bool merged = true;
    for (auto _ : state) {
        state.PauseTiming();
        CopyFolder(pristine, inUse);
        state.ResumeTiming();
        TDMSIVDatabaseMerger merge;
        QString message;
        merged = merge.SIVDatabaseMerger(inUse, release, message) && merged;
        benchmark::DoNotOptimize(message);
    }
    TDataModuleSIVDB* db = DMSiVDB::DataModuleSIVDB();
    const int valves = db->SIVValve->RecordCount();
    if (!merged || valves != cValves + cUserValves)
        state.SkipWithError("the merge did not carry every user valve over");
    db->ClearValveDatabase();
    DMSiV::DataModuleSiV()->EmptyDAF();
}
BENCHMARK(BM_SafetyValveMerge200UserValvesInto20000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
