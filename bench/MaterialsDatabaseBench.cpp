// Loading the materials database at program start: 2,000 materials with
// 10,000 names and 20,000 value-table rows, together with the material and
// pipe database of the same folder, and the combined material list.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "core/database/CDS.h"
#include "core/database/DMMatDB.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct TMaterialsFolder {
    QTemporaryDir Dir;
    QString Path;
    TMaterialsFolder() : Path(Dir.path() + u'/') {
        TDataModuleMatDB db(nullptr, true);
        for (TClientDataSet* t : db.ClientDataSets())
            t->SetLogChanges(false);
        for (int m = 1; m <= 2000; ++m) {
            db.Material->Append();
            db.Material->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(m);
            db.Material->FieldByName(QStringLiteral("DINNo"))
                ->SetAsString(QStringLiteral("1.%1").arg(m, 4, 10, QLatin1Char('0')));
            db.Material->FieldByName(QStringLiteral("GroupNo"))->SetAsInteger(m % 20);
            db.Material->FieldByName(QStringLiteral("sMax"))->SetAsFloat(100 + m);
            db.Material->Post();
            for (int n = 1; n <= 5; ++n) {
                db.MatName->Append();
                db.MatName->FieldByName(QStringLiteral("MatNo"))->SetAsInteger(m);
                db.MatName->FieldByName(QStringLiteral("MatNameNo"))->SetAsInteger(n);
                db.MatName->FieldByName(QStringLiteral("MatStandardNo"))->SetAsInteger(n);
                db.MatName->FieldByName(QStringLiteral("LanguageNo"))->SetAsInteger(n % 2 ? 3 : 2);
                db.MatName->FieldByName(QStringLiteral("Name"))
                    ->SetAsString(QStringLiteral("Werkstoff %1-%2").arg(m).arg(n));
                db.MatName->Post();
            }
            for (int v = 1; v <= 10; ++v) {
                db.MatValueTab->Append();
                db.MatValueTab->Fields(0)->SetAsInteger(m);
                db.MatValueTab->Fields(1)->SetAsInteger(v % 5);
                db.MatValueTab->Fields(2)->SetAsInteger(v);
                for (int f = 3; f < db.MatValueTab->FieldCount(); ++f)
                    db.MatValueTab->Fields(f)->SetAsFloat(f * 1.5 + m);
                db.MatValueTab->Post();
            }
        }
        QString path = Path;
        db.SaveDatabase(path, true, false, false, false);
    }
};

void BM_LoadMaterialsDatabaseAtStart(benchmark::State& state) {
    static TMaterialsFolder folder;
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
    TDataModuleMatDB* db = DMMatDB::DataModuleMatDB();
    for (auto _ : state) {
        QString path = folder.Path;
        bool switched = false;
        if (!db->LoadDatabaseCheckDef(path, switched, true)) state.SkipWithError("load failed");
    }
    state.counters["materials"] = db->Material->RecordCount();
    state.counters["names"] = double(db->MatNameList().size());
}
BENCHMARK(BM_LoadMaterialsDatabaseAtStart)->Unit(benchmark::kMillisecond);

} // namespace
