// The substance database: loading a folder of 2,000 substances with two names
// each and ten fitted curves of 20 measured points per substance (with the
// points, and at program start without them), loading the database the build
// ships at start, and the cached translation of a substance name.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "core/database/uCDSFuncs.h"
#include "core/substances/CDSSubstances.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int cSubstances = 2000;
constexpr int cCurves = 10;
constexpr int cPoints = 20;

struct TSubstanceFolder {
    QTemporaryDir Dir;
    QString Path;
    TSubstanceFolder() : Path(Dir.path() + u'/') {
        TDataModuleCDSSubstance db;
        for (TClientDataSet* t : db.ClientDataSets())
            t->SetLogChanges(false);
        const auto set = [](TClientDataSet* t, int Field, const QVariant& Value) {
            t->Fields(Field)->SetValue(Value);
        };
        for (const int language : {2, 3}) {
            db.FluvonLanguages->Append();
            set(db.FluvonLanguages, 0, language);
            set(db.FluvonLanguages, 1, language == 2 ? "Deutsch" : "English");
            db.FluvonLanguages->Post();
        }
        int curve = 0;
        for (int s = 1; s <= cSubstances; ++s) {
            db.PROBase->Append();
            set(db.PROBase, 0, s);
            set(db.PROBase, 2, QStringLiteral("C%1H%2").arg(s % 12 + 1).arg(s % 26 + 2));
            set(db.PROBase, 4, s % 3 ? "K" : "U");
            for (int f = 5; f < 18; ++f)
                set(db.PROBase, f, 10.0 * f + s);
            set(db.PROBase, 19, QStringLiteral("%1-%2-%3").arg(s).arg(s % 97).arg(s % 10));
            db.PROBase->Post();
            for (const int language : {2, 3}) {
                db.PROName->Append();
                set(db.PROName, 0, 2 * s + language - 3);
                set(db.PROName, 1, s);
                set(db.PROName, 2, language);
                set(db.PROName, 3,
                    QStringLiteral("%1 %2").arg(language == 2 ? "Stoff" : "Substance").arg(s));
                db.PROName->Post();
            }
            for (int c = 0; c < cCurves; ++c) {
                ++curve;
                db.PROCross->Append();
                set(db.PROCross, 0, c + 1);
                set(db.PROCross, 1, s);
                set(db.PROCross, 2, curve);
                db.PROCross->Post();
                db.PROCurve->Append();
                set(db.PROCurve, 0, curve);
                set(db.PROCurve, 1, 1);
                set(db.PROCurve, 2, -20.0);
                set(db.PROCurve, 3, 200.0);
                for (int k = 4; k < 14; ++k)
                    set(db.PROCurve, k, 1.0 / (k + curve));
                db.PROCurve->Post();
                for (int p = 1; p <= cPoints; ++p) {
                    db.PROCPoints->Append();
                    set(db.PROCPoints, 0, curve);
                    set(db.PROCPoints, 1, p);
                    set(db.PROCPoints, 2, 10.0 * p);
                    set(db.PROCPoints, 3, 1000.0 - p - 0.001 * curve);
                    db.PROCPoints->Post();
                }
            }
        }
        db.CDSFuncs().SaveToFile(Path, true);
    }
};

TSubstanceFolder& Folder() {
    static TSubstanceFolder folder;
    return folder;
}

TDataModuleCDSSubstance* Database() {
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
    return CDSSubstances::CDSSubstance();
}

void BM_LoadSubstanceDatabase(benchmark::State& state) {
    const QString folder = Folder().Path;
    TDataModuleCDSSubstance* db = Database();
    for (auto _ : state) {
        QString path = folder;
        if (!db->LoadDatabase(path, true, false, true)) state.SkipWithError("load failed");
    }
    state.counters["substances"] = db->PROBase->RecordCount();
    state.counters["points"] = db->PROCPoints->RecordCount();
}
BENCHMARK(BM_LoadSubstanceDatabase)->Unit(benchmark::kMillisecond);

// The program's start: no dialog, no lock, no measured points.
void BM_LoadSubstanceDatabaseAtStart(benchmark::State& state) {
    const QString folder = Folder().Path;
    TDataModuleCDSSubstance* db = Database();
    for (auto _ : state) {
        QString path = folder;
        bool switched = false;
        if (!db->LoadDatabaseCheckDef(path, switched, true)) state.SkipWithError("load failed");
    }
    state.counters["substances"] = db->PROBase->RecordCount();
    state.counters["names"] = db->FluidNameValueList1().Count();
}
BENCHMARK(BM_LoadSubstanceDatabaseAtStart)->Unit(benchmark::kMillisecond);

// The program's start on a fresh installation: the substance database the
// build ships beside the program (its pure substances with their curves).
void BM_LoadShippedSubstanceDatabaseAtStart(benchmark::State& state) {
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Data/");
    if (!QFileInfo::exists(folder + QStringLiteral("PROBase.CDS"))) {
        state.SkipWithError("no shipped database beside the program");
        return;
    }
    TDataModuleCDSSubstance* db = Database();
    for (auto _ : state) {
        QString path = folder;
        bool switched = false;
        if (!db->LoadDatabaseCheckDef(path, switched, true)) state.SkipWithError("load failed");
    }
    state.counters["substances"] = db->PROBase->RecordCount();
    state.counters["curves"] = db->PROCurve->RecordCount();
}
BENCHMARK(BM_LoadShippedSubstanceDatabaseAtStart)->Unit(benchmark::kMillisecond);

// A medium name of a calculation file with its CAS number, translated again
// after 100 other substances filled the cache.
void BM_CachedTranslatedSubstanceName(benchmark::State& state) {
    const QString folder = Folder().Path;
    TDataModuleCDSSubstance* db = Database();
    QString path = folder;
    bool switched = false;
    db->LoadDatabaseCheckDef(path, switched, true);
    db->SetLanguageNo(3);
    for (int s = 1; s <= 100; ++s)
        db->TranslatedSubstanceName(QStringLiteral("Stoff %1").arg(s),
                                    QStringLiteral("%1-%2-%3").arg(s).arg(s % 97).arg(s % 10),
                                    false, false);
    const QString name = QStringLiteral("Stoff 100");
    const QString cas = QStringLiteral("100-3-0");
    for (auto _ : state)
        benchmark::DoNotOptimize(db->TranslatedSubstanceName(name, cas, false, false));
    if (db->TranslatedSubstanceName(name, cas, false, false) != QStringLiteral("Substance 100"))
        state.SkipWithError("wrong translation");
}
BENCHMARK(BM_CachedTranslatedSubstanceName);

} // namespace
