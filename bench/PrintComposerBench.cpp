// Composing a printout in both passes: 300 labels in 10 sections of a
// module page, each label one line of the long-caption font, each section
// a level-2 headline; about six A4 pages. And a module window as the
// composer prints it: 40 group boxes of 400 numeric fields and two tables
// of 60 rows.
#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/rtl/DBClient.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/print/Fluvon.Print.Main.h"

#include <QLabel>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

constexpr int cSections = 10;
constexpr int cLabelsPerSection = 30;

// Prints a section as a headline and a label as one line of text.
class TBenchPrint : public TCalcPrint {
public:
    TBenchPrint() {
        TNormPrintOptions options;
        const QFont font(QStringLiteral("DejaVu Sans"), 10);
        options.SetFontLongCaption(font);
        QFont head = font;
        head.setBold(true);
        head.setPointSize(12);
        options.SetHeadFont2(head);
        SetOptions(options);
    }
    bool DoBeforeComponent(QObject* Component, QObject*) override {
        if (auto* box = qobject_cast<TCustomAutoAlignGroupBox*>(Component)) {
            NextPage({{QStringLiteral("Head2")}, {QStringLiteral("LongCaption"), 2}});
            PrintHeadline(2, box->Caption());
            LastSectionHeader = box->Caption();
        } else if (auto* label = qobject_cast<QLabel*>(Component)) {
            NextPage({{QStringLiteral("LongCaption")}});
            SetFont(Options()->FontLongCaption());
            SimplePrint(label->text());
            NewLine(-1, false);
        }
        return true;
    }
};

void BM_PrintComposerBothPasses(benchmark::State& State) {
    QWidget page;
    page.resize(600, 8000);
    std::vector<TAutoAlignGroupBox*> boxes;
    for (int s = 0; s < cSections; ++s) {
        auto* box = new TAutoAlignGroupBox(&page);
        box->SetCaption(QStringLiteral("Abschnitt %1").arg(s + 1));
        box->setGeometry(0, s * 780, 580, 775);
        for (int i = 0; i < cLabelsPerSection; ++i) {
            auto* label = new QLabel(
                QStringLiteral("Eintrittsdruck des Mediums vor dem Ventil %1").arg(i + 1), box);
            label->setGeometry(10, 25 + i * 25, 400, 20);
        }
        box->BuildSortedControls(false);
        boxes.push_back(box);
    }
    int32_t pages = 0;
    for (auto _ : State) {
        TBenchPrint print;
        for (TAutoAlignGroupBox* box : boxes)
            print.AddCalcElement(box);
        benchmark::DoNotOptimize(print.MakePageList());
        pages = print.PageCount;
    }
    State.counters["pages"] = pages;
}
BENCHMARK(BM_PrintComposerBothPasses)->Unit(benchmark::kMillisecond);

constexpr int cBoxes = 40;
constexpr int cFieldsPerBox = 10;
constexpr int cTableRows = 60;

void FillTable(TClientDataSet& Table) {
    Table.FieldDefs().Add(QStringLiteral("Nr"), ftInteger);
    Table.FieldDefs().Add(QStringLiteral("Bezeichnung"), ftWideString, 40);
    Table.FieldDefs().Add(QStringLiteral("Druck"), ftFloat);
    Table.FieldDefs().Add(QStringLiteral("Temperatur"), ftFloat);
    Table.CreateDataSet();
    for (int r = 0; r < cTableRows; ++r) {
        Table.Append();
        Table.Fields(0)->SetAsInteger(r + 1);
        Table.Fields(1)->SetAsString(QStringLiteral("Betriebspunkt %1").arg(r + 1));
        Table.Fields(2)->SetAsFloat(1.5 + r);
        Table.Fields(3)->SetAsFloat(20.25 * (r + 1));
        Table.Post();
    }
}

void BM_PrintWindowControlsBothPasses(benchmark::State& State) {
    TControlsTestBinding binding;
    binding.Main()->Pressure()->SetValue(12.5L);
    QWidget page;
    page.resize(600, cBoxes * 300);
    std::vector<TAutoAlignGroupBox*> boxes;
    for (int b = 0; b < cBoxes; ++b) {
        auto* box = new TAutoAlignGroupBox(&page);
        box->SetCaption(QStringLiteral("Abschnitt %1").arg(b + 1));
        box->setGeometry(0, b * 300, 580, 295);
        for (int f = 0; f < cFieldsPerBox; ++f) {
            auto* field = new TCalcNumContainer(box);
            field->setGeometry(5, 25 + f * 26, 560, 24);
            field->SetCalcSource(&binding.source);
            field->SetCalcItemName(QStringLiteral("Pressure"));
        }
        box->BuildSortedControls(false);
        boxes.push_back(box);
    }
    TClientDataSet first, second;
    FillTable(first);
    FillTable(second);
    int32_t pages = 0;
    for (auto _ : State) {
        TCalcPrint print;
        for (TAutoAlignGroupBox* box : boxes)
            print.AddCalcElement(box);
        print.AddCalcElement(&first);
        print.AddCalcElement(&second);
        benchmark::DoNotOptimize(print.MakePageList());
        pages = print.PageCount;
    }
    State.counters["pages"] = pages;
}
BENCHMARK(BM_PrintWindowControlsBothPasses)->Unit(benchmark::kMillisecond);

} // namespace
