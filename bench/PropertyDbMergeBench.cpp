// Merging an exchange database of 2,000 substances (two names each and two
// property curves of five points) into an open substance database of 5,000
// in the substance property editor: 600 substances join by their CAS number
// (gap filling, curves both ways, the later record replacing the open one),
// 400 by a name, and 1,000 are new. Unattended, so nothing is asked.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/DBClient.h"
#include "bench/BenchTables.h"
#include "core/substances/CDSSubstances.h"
#include "editors/PropertyDbEditor/fPropertyDbEditor.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using BenchTables::Put;

// Substance n of either database: its record, two names and two curves.
// Offset keeps the ids of the two databases apart; Property the first
// curve's property, so that the joined ones have curves to exchange.
void PutSubstance(TDataModuleCDSSubstance& Db, int Id, const QString& Name, const QString& Cas,
                  double M, double TC, const QDateTime& Modified, bool WithFormula,
                  int& NameId, int& CurveId, int Property) {
    Put(Db.PROBase, {{"SUBSTANCESID", Id},
                     {"COLLECTOR", "U"},
                     {"CANo", Cas.isEmpty() ? QVariant() : QVariant(Cas)},
                     {"FORMULA", WithFormula ? QVariant(QStringLiteral("C%1H%2").arg(Id % 20 + 1).arg(Id % 40 + 2)) : QVariant()},
                     {"M", M},
                     {"TC", TC},
                     {"PC", WithFormula ? QVariant() : QVariant(40.0 + Id % 30)},
                     {"Modified", Modified}});
    Put(Db.PROName, {{"SubstanceNameId", ++NameId},
                     {"SubstancesId", Id},
                     {"LanguageId", 2},
                     {"SubstanceName", Name}});
    Put(Db.PROName, {{"SubstanceNameId", ++NameId},
                     {"SubstancesId", Id},
                     {"LanguageId", 3},
                     {"SubstanceName", Name + QStringLiteral(" (en)")}});
    for (const int property : {Property, 3}) {
        const int curve = ++CurveId;
        Put(Db.PROCross, {{"PropertyId", property}, {"SubstancesId", Id}, {"CurveId", curve}});
        Put(Db.PROCurve, {{"CurveId", curve},
                          {"FunctionTypeId", 1},
                          {"tmin", 0.0},
                          {"tmax", 100.0},
                          {"k0", 900.0 - Id % 100},
                          {"k1", -0.5}});
        for (int p = 1; p <= 5; ++p)
            Put(Db.PROCPoints, {{"CURVEID", curve},
                                {"MEASUREPOINTID", p},
                                {"X", 20.0 * p},
                                {"Y", 900.0 - 10.0 * p}});
    }
}

void Languages(TDataModuleCDSSubstance& Db) {
    Put(Db.FluvonLanguages, {{"LANGUAGEID", 2}, {"LANGUAGETEXT", "Deutsch"}});
    Put(Db.FluvonLanguages, {{"LANGUAGEID", 3}, {"LANGUAGETEXT", "English"}});
}

void NoLog(TDataModuleCDSSubstance& Db) {
    for (TClientDataSet* t : {static_cast<TClientDataSet*>(Db.PROBase),
                              static_cast<TClientDataSet*>(Db.PROName),
                              static_cast<TClientDataSet*>(Db.PROCross),
                              static_cast<TClientDataSet*>(Db.PROCurve),
                              static_cast<TClientDataSet*>(Db.PROCPoints),
                              static_cast<TClientDataSet*>(Db.FluvonLanguages)})
        t->SetLogChanges(false);
}

struct TMergeDatabases {
    TSettingsTestFolders Settings;
    QTemporaryDir Dir;
    QString Open = Dir.path() + QStringLiteral("/open/");
    QString Exchange = Dir.path() + QStringLiteral("/exchange/");
    // OpenCount open substances, ExchangeCount exchange ones: three tenths
    // join by CAS number, two tenths by a name, the rest are new.
    TMergeDatabases(int OpenCount, int ExchangeCount) {
        QDir().mkpath(Open);
        QDir().mkpath(Exchange);
        const QDateTime old(QDate(2020, 1, 1), QTime(12, 0));
        const QDateTime later(QDate(2024, 6, 1), QTime(12, 0));
        {
            TDataModuleCDSSubstance db;
            NoLog(db);
            Languages(db);
            int names = 0, curves = 0;
            for (int n = 1; n <= OpenCount; ++n)
                PutSubstance(db, n, QStringLiteral("Stoff %1").arg(n),
                             QStringLiteral("%1-00-%2").arg(n).arg(n % 10), 20.0 + 0.05 * n,
                             -100.0 + 0.2 * n, old, true, names, curves, 1);
            QString path = Open;
            db.SaveDatabase(path, true, false, false);
        }
        {
            TDataModuleCDSSubstance db;
            NoLog(db);
            Languages(db);
            int names = 0, curves = 0;
            const int byCas = ExchangeCount * 3 / 10, byName = ExchangeCount / 2;
            for (int n = 1; n <= ExchangeCount; ++n) {
                if (n <= byCas) {
                    // The same CAS number as open substance 7·n, other names.
                    const int open = 7 * n;
                    PutSubstance(db, 10000 + n, QStringLiteral("Anderer Name %1").arg(n),
                                 QStringLiteral("%1-00-%2").arg(open).arg(open % 10),
                                 20.0 + 0.05 * open, -100.0 + 0.2 * open, later, false, names,
                                 curves, 2);
                } else if (n <= byName) {
                    // The German name of open substance 11·n, no CAS number.
                    const int open = 11 * (n - byCas);
                    PutSubstance(db, 10000 + n, QStringLiteral("Stoff %1").arg(open), QString(),
                                 20.0 + 0.05 * open, -100.0 + 0.2 * open, old, false, names,
                                 curves, 4);
                } else {
                    // New: far from every open molar mass.
                    PutSubstance(db, 10000 + n, QStringLiteral("Neuer Stoff %1").arg(n),
                                 QStringLiteral("9%1-11-1").arg(n), 1000.0 + n, 900.0 + n, later,
                                 true, names, curves, 5);
                }
            }
            QString path = Exchange;
            db.SaveDatabase(path, true, false, false);
        }
    }
};

void Merge(benchmark::State& state, TMergeDatabases& databases) {
    CDSSubstances::Initialize();
    int64_t substances = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TFormPropertyDbEditor>();
        form->Initialize(databases.Open, false);
        QString path = databases.Exchange;
        bool readOnly = false;
        form->MergeDatabase()->LoadDatabase(path, readOnly, true, false, false, false);
        state.ResumeTiming();
        form->MergeDatabases(true);
        state.PauseTiming();
        TClientDataSet all;
        all.CloneCursor(CDSSubstances::CDSSubstance()->PROBase, true);
        all.SetFiltered(false);
        substances = all.RecordCount();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["substances"] = double(substances);
    CDSSubstances::Finalize();
}

// 5,000 open and 1,000 new substances.
void BM_PropertyDbMerge(benchmark::State& state) {
    static TMergeDatabases databases(5000, 2000);
    Merge(state, databases);
}
BENCHMARK(BM_PropertyDbMerge)->Unit(benchmark::kMillisecond)->Iterations(3);

// A tenth of the sizes, for a profile of the merge.
void BM_PropertyDbMergeTenth(benchmark::State& state) {
    static TMergeDatabases databases(500, 200);
    Merge(state, databases);
}
BENCHMARK(BM_PropertyDbMergeTenth)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
