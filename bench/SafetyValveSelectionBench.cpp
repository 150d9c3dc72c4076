// Opening the safety-valve selection window over 200 manufacturers, 1 000
// series and 20 000 valves for a calculated API 520 gas case: the window is
// built, bound to the document, goes to the document's valve and runs the
// suggestion (size suggestion, pressure and phase filters on, empty series
// hidden).
#include "modules/safetyvalves/USIVSelection.h"
#include "modules/safetyvalves/fSafetyValveDataBase.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "core/framework/CompCalcLinkSources.h"
#include "modules/safetyvalves/SCMSafetyValves.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionCase.h"
#include "tests/modules/safetyvalves/SafetyValveSelectionDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace SafetyValveSelectionTest;

struct TLargeDatabase : TSelectionDatabase {
    TLargeDatabase() {
        for (int m = 1; m <= 200; ++m)
            Manufacturer(m, qPrintable(QStringLiteral("Hersteller %1").arg(m)));
        for (int d = 1; d <= 20; ++d)
            Size(d, 1, qPrintable(QStringLiteral("DN %1").arg(d * 10)), d * 10.0);
        for (int p = 1; p <= 6; ++p)
            PressureClass(p, 1, qPrintable(QStringLiteral("PN %1").arg(p * 10)), p * 10.0);
        for (int k = 1; k <= 10; ++k)
            Material(k, qPrintable(QStringLiteral("Material %1").arg(k)),
                     qPrintable(QStringLiteral("Werkstoff %1").arg(k)));
        for (int s = 1; s <= 1000; ++s) {
            Series(s, 1 + (s - 1) / 5, qPrintable(QStringLiteral("Baureihe %1").arg(s)),
                   {{"Connection", s % 4}, {"Type", s % 3}, {"Liquid", s % 2 == 0}});
            SeriesMaterial(s, 1 + s % 10);
            SeriesMaterial(s, 1 + (s + 3) % 10);
        }
        for (int v = 1; v <= 20000; ++v)
            Valve(v, 1 + (v - 1) / 20, 200.0 + 37.0 * ((v * 7) % 400),
                  {{"DN1", 1 + v % 20},
                   {"DN2", 1 + (v + 2) % 20},
                   {"PN1", 1 + v % 6},
                   {"KAPIGas", v % 3 == 0 ? 0.0 : 0.9},
                   {"TypNo", QStringLiteral("T%1").arg(v)},
                   {"Flag", v % 50 == 0 ? "U" : "K"}});
    }
};

void BM_SafetyValveSelectionOpen(benchmark::State& state) {
    QTemporaryDir settings;
    const QByteArray oldHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    {
        TLargeDatabase database;
        TSelectionCase calculation;
        TCalcSource source;
        source.SetLinkedCalcModule(calculation.Doc());
        int series = 0, valves = 0;
        for (auto _ : state) {
            auto form = std::make_unique<TFormSafetyValveDataBase>();
            if (!form->InitCalcComponents(&source, true)) {
                state.SkipWithError("the window could not be bound");
                break;
            }
            state.PauseTiming();
            series = form->Selection().SuitableSeries().size();
            valves = form->Selection().CDSBase()->RecordCount();
            form.reset();
            state.ResumeTiming();
        }
        state.counters["suitable_series"] = series;
        state.counters["valves_listed"] = valves;
    }
    qputenv("XDG_CONFIG_HOME", oldHome);
}
BENCHMARK(BM_SafetyValveSelectionOpen)->Unit(benchmark::kMillisecond);

} // namespace
