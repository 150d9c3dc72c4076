// One settings write to a key store of 5,000 values: the store takes the
// lock of its file, reads the file again when another program replaced it,
// and writes the whole file.
#include "base/settings/RegistryStore.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int cKeys = 50;
constexpr int cValuesPerKey = 100;

QString KeyPath(int k) {
    return QStringLiteral("\\Software\\Kelvo GmbH\\Fluvon 11\\Bench\\Key%1").arg(k);
}

void BM_KeyWriteUnderLock(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    {
        TRegistry fill;
        fill.SetLazyWrite(true);
        for (int k = 0; k < cKeys; ++k) {
            fill.OpenKey(KeyPath(k), true);
            for (int v = 0; v < cValuesPerKey; ++v)
                fill.WriteString(QStringLiteral("Value%1").arg(v),
                                 QStringLiteral("Text of value %1 of key %2").arg(v).arg(k));
        }
        fill.Flush();
    }
    const QString fileName = RegistryStore::StoreFileName(BasicDecl::TRootKey::CurrentUser);
    const bool changedElsewhere = state.range(0) != 0;
    TRegistry reg;
    if (!reg.OpenKey(KeyPath(0), true)) state.SkipWithError("the key cannot be opened");
    int32_t counter = 0;
    for (auto _ : state) {
        if (changedElsewhere) {
            // Another program replaced the file since the last write.
            state.PauseTiming();
            QFile in(fileName);
            in.open(QIODevice::ReadOnly);
            const QByteArray bytes = in.readAll();
            in.close();
            QSaveFile out(fileName);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
            out.commit();
            state.ResumeTiming();
        }
        reg.WriteInteger(QStringLiteral("Counter"), ++counter);
    }
    if (!reg.Flush()) state.SkipWithError("the store was not written");
    reg.CloseKey();
    qputenv("XDG_CONFIG_HOME", oldHome);
}
BENCHMARK(BM_KeyWriteUnderLock)
    ->ArgName("changedElsewhere")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
