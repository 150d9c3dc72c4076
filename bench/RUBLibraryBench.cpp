// The substance-library engines: loading and binding the fake property
// library of the tests (114 entry points), one wrapped library call, and the
// 500 prototype engines the substance database creates and copies at start.
#include "core/substances/uDLLList.h"
#include "core/substances/uRUB2.h"

#include <QDir>
#include <QLibrary>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

QString Folder() {
    return QStringLiteral(FAKE_RUB_FOLDER);
}

void BM_RUBLoadAndBind(benchmark::State& state) {
    uDLLList::DLLList()->SetLibraryFolder(Folder());
    for (auto _ : state) {
        tDLLList list;
        list.SetLibraryFolder(Folder());
        benchmark::DoNotOptimize(list.CreateHandle(QStringLiteral("Users3.CDS")));
        tRUBDLLInterface engine(nullptr, stRUBochum);
        engine.SetDLLName(QStringLiteral("Users3.CDS"));
        engine.AssignDLLFunctions(list.GetDLLEntry(QStringLiteral("Users3.CDS")));
        benchmark::DoNotOptimize(engine.Active());
    }
}
BENCHMARK(BM_RUBLoadAndBind)->Unit(benchmark::kMicrosecond);

void BM_RUBCallTPFunction(benchmark::State& state) {
    QLibrary library(QDir(Folder()).filePath(QStringLiteral("Users3.CDS")));
    library.load();
    auto fn = reinterpret_cast<tTPFunc>(library.resolve("DOTP"));
    Extended t = 20;
    for (auto _ : state) {
        benchmark::DoNotOptimize(uCustomRUBDLLInterface::CallTPFunction(fn, t, 10, 1));
        t += 1e-6L;
    }
}
BENCHMARK(BM_RUBCallTPFunction);

void BM_RUBPrototypes500(benchmark::State& state) {
    uDLLList::DLLList()->SetLibraryFolder(Folder());
    for (auto _ : state) {
        std::vector<std::unique_ptr<tRUBDLLInterface>> prototypes;
        std::vector<std::unique_ptr<tExtSubstances>> copies;
        for (int i = 0; i < 500; ++i) {
            auto e = std::make_unique<tRUBDLLInterface>(nullptr, stRUBochum);
            e->SetFluid(QStringLiteral("Fluid %1").arg(i), QStringLiteral("X"),
                        QStringLiteral("Users3.CDS"), QString(), i % 80);
            e->SetTT(-50);
            e->SetTc(100 + i % 7);
            e->SetTs(-10);
            e->SetM(18 + i % 5);
            e->SetPc(40);
            tExtSubstances* copy = nullptr;
            e->Copy(copy);
            copies.emplace_back(copy);
            prototypes.push_back(std::move(e));
        }
        benchmark::DoNotOptimize(copies.size());
    }
}
BENCHMARK(BM_RUBPrototypes500)->Unit(benchmark::kMillisecond);

} // namespace
