// One run of the info template processor over a page of 300 lines with 100
// evaluating commands (variables, conditions and expressions), as
// the info pane does after every change of focus or value.
#include "core/document/UParamInfos.h"

#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int cLines = 300;

// A title line, 298 body lines and a closing line. Lines 2 to 299 with the
// remainders 2, 5 and 8 of 9 set a variable (34), show a formatted
// expression of it (33) and choose a text by it (33).
QString BenchTemplate() {
    QString text = QStringLiteral("<html><head><title>Ventil|Kennlinie</title></head><body>\n");
    for (int i = 2; i < cLines; ++i) {
        switch (i % 9) {
        case 2:
            text += QStringLiteral("$Var(v%1, %1 * 1.5 + 2)\n").arg(i);
            break;
        case 5:
            text += QStringLiteral("<p>Wert %1: $Expr(v%2 / 3, 0.000)</p>\n").arg(i).arg(i - 3);
            break;
        case 8:
            text += QStringLiteral("$if(v%1 > 100)<b>gross</b>$else klein$end(If)\n").arg(i - 6);
            break;
        default:
            text += QStringLiteral("<p>Zeile %1 mit etwas Text, wie ihn eine Hilfeseite hat.</p>\n")
                        .arg(i);
        }
    }
    text += QStringLiteral("</body></html>\n");
    return text;
}

void BM_ProcessInfoTemplate(benchmark::State& state) {
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("bench.html"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("the template cannot be written");
        return;
    }
    file.write(BenchTemplate().toUtf8());
    file.close();

    QObject subject;
    TInfoTempl processor;
    processor.SetAObject(&subject);
    processor.SetTemplateFileName(fileName);
    QString last;
    for (auto _ : state) {
        last.clear();
        processor.Process(last);
        benchmark::DoNotOptimize(last);
    }
    if (processor.ErrorOccurred() || !last.contains(QStringLiteral("<b>gross</b>")) ||
        !last.contains(QStringLiteral("klein")) || last.contains(u'$'))
        state.SkipWithError("the template was not processed");
    state.counters["lines"] = cLines;
}
BENCHMARK(BM_ProcessInfoTemplate)->Unit(benchmark::kMillisecond);

} // namespace
