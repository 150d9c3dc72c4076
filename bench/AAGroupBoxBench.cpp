// Realigning a module page after one field hides: 300 numeric fields in 10
// auto-aligning group boxes inside one top box, each field bound to its own
// parameter.
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLink.h"

#include <QWidget>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int cBoxes = 10;
constexpr int cFieldsPerBox = 30;
constexpr int cRowHeight = 26;

class TPageBenchModule : public TMainCalcModule {
public:
    explicit TPageBenchModule(QObject* AOwner) : TMainCalcModule(AOwner) {
        for (int i = 0; i < cBoxes * cFieldsPerBox; ++i) {
            auto* p = new TInputParameter(this, i % 2 ? qPressureBar : qTemperature);
            p->SetName(QStringLiteral("Value%1").arg(i));
            p->SetCaption(QStringLiteral("Wert %1").arg(i));
            p->SetShortCaption(QStringLiteral("v%1").arg(i));
            p->SetXTimesInUse(1);
            AddCalcItem(p);
        }
        BuildParameterList();
    }
    void Calculate() override {
        IncCalcCounter();
        DoBeforeCalculate();
        DoAfterCalculate();
    }
};

class TPageBenchDocument : public TSuperCalcModule {
public:
    TPageBenchDocument() {
        SetMainCalcModule(new TPageBenchModule(this));
        Init();
        AfterCreate();
    }
};

// The page as a module window builds it: the top box without head, its
// sections with head lines and detail buttons, the fields in rows.
struct TBenchPage {
    explicit TBenchPage(TEAutoAlign SectionAlign) {
        document.SetCalcMessages(&container);
        container.SetActive(true);
        document.SetActive(true);
        source.SetLinkedCalcModule(&document);
        const int sectionHeight = 20 + 5 + cFieldsPerBox * cRowHeight;
        page.resize(600, cBoxes * (sectionHeight + 5) + 10);
        top = new TAutoAlignGroupBox(&page);
        top->setGeometry(0, 0, 580, page.height());
        top->Frame()->SetTop(0);
        top->SetShowFrame({});
        for (int b = 0; b < cBoxes; ++b) {
            auto* box = new TAutoAlignGroupBox(top);
            box->setGeometry(0, 5 + b * (sectionHeight + 5), 580, sectionHeight);
            box->SetCaption(QStringLiteral("Abschnitt %1").arg(b + 1));
            box->HeadProps()->DetailButton()->SetVisible(true);
            box->SetAutoAlign(SectionAlign);
            for (int i = 0; i < cFieldsPerBox; ++i) {
                auto* f = new TCalcNumContainer(box);
                f->SetCalcItemName(QStringLiteral("Value%1").arg(b * cFieldsPerBox + i));
                f->SetCalcSource(&source);
                f->SetCalcNumContParam(&params);
                f->SetCalcNumContAllign(&allign);
                f->setGeometry(5, 25 + i * cRowHeight, 540, 22);
                fields.push_back(f);
            }
            boxes.push_back(box);
        }
        for (TAutoAlignGroupBox* box : boxes)
            box->Loaded();
        top->Loaded();
        page.show();
    }

    TCalcMessageContainer container;
    TPageBenchDocument document;
    TCalcSource source;
    TCalcNumContParam params;
    TCalcNumContAllign allign;
    QWidget page;
    TAutoAlignGroupBox* top = nullptr;
    std::vector<TAutoAlignGroupBox*> boxes;
    std::vector<TCalcNumContainer*> fields;
};

// The page's own alignment after a field of the fifth box was hidden (or
// shown again).
void BM_RealignPageAfterOneFieldHides(benchmark::State& state) {
    TBenchPage bench(aaDetailLevelChange);
    TCalcNumContainer* field = bench.fields[4 * cFieldsPerBox + 7];
    const int lastTop = bench.boxes.back()->y();
    bool hidden = false;
    for (auto _ : state) {
        state.PauseTiming();
        hidden = !hidden;
        field->SetInvisible(hidden);
        state.ResumeTiming();
        bench.top->DefaultAlign();
    }
    if (bench.boxes.back()->y() == lastTop && hidden)
        state.SkipWithError("the page did not close up");
}
BENCHMARK(BM_RealignPageAfterOneFieldHides)->Unit(benchmark::kMillisecond);

// Hiding the field in boxes that realign at once: the hiding itself, its
// box's alignment and the page's.
void BM_HideOneFieldInAlwaysAligningPage(benchmark::State& state) {
    TBenchPage bench(aaAlways);
    TCalcNumContainer* field = bench.fields[4 * cFieldsPerBox + 7];
    const int lastTop = bench.boxes.back()->y();
    bool hidden = false;
    for (auto _ : state) {
        hidden = !hidden;
        field->SetInvisible(hidden);
    }
    if (bench.boxes.back()->y() == lastTop && hidden)
        state.SkipWithError("the page did not close up");
}
BENCHMARK(BM_HideOneFieldInAlwaysAligningPage)->Unit(benchmark::kMillisecond);

} // namespace
