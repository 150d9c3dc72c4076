// Loading and saving a table file of 100,000 rows of 20 mixed fields, the
// size of the larger databases that every program loads at start.
#include "base/rtl/DBClient.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int cRows = 100000;

// 4 × int32, 2 × int16, 6 × float64, a Boolean, a date, 4 × 8-bit text, 2 × wide text.
void DeclareLayout(TClientDataSet& ds) {
    for (int i = 0; i < 4; ++i)
        ds.FieldDefs().Add(QStringLiteral("Int%1").arg(i), ftInteger);
    for (int i = 0; i < 2; ++i)
        ds.FieldDefs().Add(QStringLiteral("Small%1").arg(i), ftSmallint);
    for (int i = 0; i < 6; ++i)
        ds.FieldDefs().Add(QStringLiteral("Float%1").arg(i), ftFloat);
    ds.FieldDefs().Add(QStringLiteral("Flag"), ftBoolean);
    ds.FieldDefs().Add(QStringLiteral("Modified"), ftDate);
    for (int i = 0; i < 4; ++i)
        ds.FieldDefs().Add(QStringLiteral("Ansi%1").arg(i), ftString, 40);
    for (int i = 0; i < 2; ++i)
        ds.FieldDefs().Add(QStringLiteral("Wide%1").arg(i), ftWideString, 50);
    ds.CreateDataSet();
}

// The table file, written once for all benchmarks.
struct TBenchFile {
    QTemporaryDir Dir;
    QString Name;
    TBenchFile() : Name(Dir.filePath(QStringLiteral("Bench.CDS"))) {
        TClientDataSet ds;
        DeclareLayout(ds);
        ds.SetLogChanges(false);
        const QDate day(2020, 1, 1);
        for (int r = 0; r < cRows; ++r) {
            ds.Append();
            int f = 0;
            for (int i = 0; i < 4; ++i)
                ds.Fields(f++)->SetAsInteger(r * 4 + i);
            for (int i = 0; i < 2; ++i)
                ds.Fields(f++)->SetAsInteger((r + i) % 30000);
            for (int i = 0; i < 6; ++i, ++f)
                if ((r + i) % 7 != 0) // some nulls
                    ds.Fields(f)->SetAsFloat(r * 0.001 + i / 3.0);
            ds.Fields(f++)->SetAsBoolean(r % 2 == 0);
            ds.Fields(f++)->SetValue(day.addDays(r % 3000));
            ds.Fields(f++)->SetAsString(QStringLiteral("Ventil %1").arg(r));
            ds.Fields(f++)->SetAsString(QString::fromUtf8("Flüssigkeit"));
            ds.Fields(f++)->SetAsString(QStringLiteral("1.4571"));
            ds.Fields(f++)->SetAsString(QStringLiteral("DN %1").arg(r % 500));
            ds.Fields(f++)->SetAsString(QStringLiteral("Hersteller %1 GmbH").arg(r % 100));
            ds.Fields(f++)->SetAsString(
                QString::fromUtf8("Durchgangsventil Nr. %1 – Edelstahl").arg(r));
            ds.Post();
        }
        ds.SaveToFile(Name);
    }
};

TBenchFile& BenchFile() {
    static TBenchFile file;
    return file;
}

void BM_LoadTable100k(benchmark::State& state) {
    const QString name = BenchFile().Name;
    TClientDataSet ds;
    DeclareLayout(ds);
    for (auto _ : state)
        ds.LoadFromFile(name);
    if (ds.RecordCount() != cRows) state.SkipWithError("the table did not load");
    state.counters["rows"] = cRows;
    state.counters["MB"] = double(QFileInfo(name).size()) / 1e6;
}
BENCHMARK(BM_LoadTable100k)->Unit(benchmark::kMillisecond);

void BM_SaveTable100k(benchmark::State& state) {
    TClientDataSet ds;
    DeclareLayout(ds);
    ds.LoadFromFile(BenchFile().Name);
    const QString target = BenchFile().Dir.filePath(QStringLiteral("Saved.CDS"));
    for (auto _ : state)
        ds.SaveToFile(target);
    state.counters["rows"] = cRows;
}
BENCHMARK(BM_SaveTable100k)->Unit(benchmark::kMillisecond);

} // namespace
