// The control-valve window with its nine pages: created and shown with the
// water case typed in, and one typed flow in the grid of the operating data:
// the value is posted, the document recalculates and the window refreshes
// its actions, pages, point headers and field colours.
#include "tests/windows/controlvalves/CVWindowTestWindow.h"

#include "core/controls/CalcControlGrid.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

namespace {

void BM_ControlValveWindowCreatedWithTheWaterCase(benchmark::State& state) {
    for (auto _ : state) {
        TCVTestWindow window;
        window.EnterLiquidCase();
        window.resize(1400, 1000);
        window.show();
        QCoreApplication::processEvents();
        state.counters["refreshes"] = window.AfterCalculationRefreshes();
        window.SetClosing(true);
    }
}
BENCHMARK(BM_ControlValveWindowCreatedWithTheWaterCase)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TypedFlowInTheControlValveWindow(benchmark::State& state) {
    TCVTestWindow window;
    window.EnterLiquidCase();
    window.resize(1400, 1000);
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    auto* field = window.GridOperatingData->findChild<TCalcNumContainer*>(
        window.GridOperatingData->GenControlName(QStringLiteral("CalcNumContainer"),
                                                 QStringLiteral("qm")));
    TCalcNumEdit* edit = field ? field->CalcNumEdit() : nullptr;
    if (!edit) {
        state.SkipWithError("the flow field is not bound");
        return;
    }
    edit->setFocus(Qt::TabFocusReason);
    const int32_t refreshes = window.AfterCalculationRefreshes();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        edit->selectAll();
        state.ResumeTiming();
        for (QChar c : QString::number(30000 + (++round % 2) * 1000)) {
            QKeyEvent key(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &key);
        }
        window.PostChanges();
    }
    state.counters["refreshes per value"] =
        static_cast<double>(window.AfterCalculationRefreshes() - refreshes) / round;
    if (window.Value("qm") != 30000 + (round % 2) * 1000)
        state.SkipWithError("the typed flow did not reach the document");
    window.SetClosing(true);
}
BENCHMARK(BM_TypedFlowInTheControlValveWindow)->Unit(benchmark::kMillisecond);

} // namespace
