// The medium description's data paths inside a calculation: a property
// curve answered from the curve cache of the substance database, and a
// solution's table value between two rows of 20 points.
#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"

#include <benchmark/benchmark.h>

namespace {

TDataModuleCDSSubstance* Database() {
    YRKComCtrls::SetMessageDlgMode(YRKComCtrls::mdmSilent);
    return CDSSubstances::CDSSubstance();
}

// The curve of a substance read once, then asked for again as every
// medium description of a calculation does when it loads.
void BM_GetPropertyFunctionFromTheCache(benchmark::State& state) {
    TDataModuleCDSSubstance* db = Database();
    // A full cache: the lookup must not depend on its size.
    for (int s = 1; s <= tPropertyFuncList::cCapacity; ++s) {
        tPropertyFunctionDescription curve(piRhoL);
        db->GetPropertyFunction(&curve, 100000 + s);
    }
    tPropertyFunctionDescription curve(piRhoL);
    const int32_t id = 100000 + tPropertyFuncList::cCapacity / 2;
    for (auto _ : state) {
        db->GetPropertyFunction(&curve, id);
        benchmark::DoNotOptimize(curve.Valid());
    }
    CDSSubstances::PropertyFuncList().Clear();
}
BENCHMARK(BM_GetPropertyFunctionFromTheCache);

// A density between the rows at 10 % and 20 %, each of 20 points from 0 °C
// to 95 °C.
void BM_GetTableValueBetweenTwoRows(benchmark::State& state) {
    TDataModuleCDSSubstance* db = Database();
    constexpr int cId = 424242;
    TClientDataSet* table = db->PROValueTab;
    for (int row = 1; row <= 2; ++row) {
        table->Append();
        table->FieldByName(QStringLiteral("SubstancesID"))->SetAsInteger(cId);
        table->FieldByName(QStringLiteral("PropType"))->SetAsInteger(1);
        table->FieldByName(QStringLiteral("SolValueTab"))->SetAsInteger(row);
        table->FieldByName(QStringLiteral("c"))->SetAsFloat(10.0 * row);
        for (int k = 1; k <= 20; ++k) {
            table->FieldByName(QStringLiteral("t%1").arg(k))->SetAsFloat(5.0 * (k - 1));
            table->FieldByName(QStringLiteral("y%1").arg(k))
                ->SetAsFloat(1000.0 + 70 * row - 0.4 * k - 0.002 * k * k);
        }
        table->Post();
    }
    tProValues tables(db->PROValueTab, db->PROBase);
    tables.ReadFromDB(cId);
    db->DeleteTables(cId);
    bool outOfRange = false;
    int32_t errNo = 0;
    Extended t = 20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tables.GetTableValue(1, 15, t, outOfRange, errNo, false));
        t = t < 90 ? t + 7.3L : 1.1L;
    }
    if (errNo != 0) state.SkipWithError("no table value");
}
BENCHMARK(BM_GetTableValueBetweenTwoRows);

} // namespace
