#include "core/print/Fluvon.Print.Elements.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/UPrintables.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/print/NormPrintOptions.h"
#include "core/windows/FFluvon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QUuid>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonPrintElementsGraphsTest {

namespace {

// A graph of the window that records where it was asked to print.
class TRecordingGraph : public QObject, public IFQPrintable {
public:
    TRecordingGraph() { setObjectName(QStringLiteral("Graph1")); }
    // Announces the end of the graph while fOnFree still exists, since members are destroyed after
    // the destructor body. The graph is listed by address, so a listener has to hear of it here.
    ~TRecordingGraph() override { fOnFree.Fire(this); }

    TEventList* Get_OnFree() override { return &fOnFree; }
    bool Get_CanPrint() override { return true; }
    bool Get_WantPrintDefault() override { return false; }
    bool Get_IsChecked() override { return false; }
    void Set_IsChecked(bool) override {}
    bool Get_CheckedByObject() override { return false; }
    TEFQPrinableKind Get_PrintableKind() override { return pkGraphic; }
    QString Get_PrintIdent() override { return QStringLiteral("Graph1"); }
    QString Get_ListTitle() override { return QStringLiteral("Kennlinie"); }
    QString Get_PrintTitle() override { return QString(); }
    QString Get_Note() override { return QString(); }
    TColor Get_ColorInList() override { return 0; }
    QUuid Get_CalculationID() override { return {}; }
    int32_t Get_FQPrintLabelCount() override { return 0; }
    TFQPrintLabel* Get_FQPrintLabel(int32_t) override { return nullptr; }
    void PrintRect(TFQPrintableMeta& Meta) override { Printed.push_back(Meta); }
    void RefreshForPrint() override {}

    std::vector<TFQPrintableMeta> Printed;

private:
    TEventList fOnFree;
};

// A module window with a characteristic graph.
class TGraphWindow : public TFormFluvonMain {
public:
    bool GetQueryPrintGraphics() const override { return WantGraphs; }
    bool PrintGraphics(TFQPrintableMeta* Target) override {
        Printed.push_back(*Target);
        return true;
    }
    bool WantGraphs = true;
    std::vector<TFQPrintableMeta> Printed;
};

} // namespace

TEST(PrintElementGraphs, APrintableGraphPrintsIntoItsScaledBoxOnlyWhenTicked) {
    TRecordingGraph graph;
    TNormPrintOptions options;
    // Add returns the position in the list; element.Index below relies on it being 0.
    ASSERT_EQ(options.Printables()->Add(&graph), 0);
    TOtherGraphicElement element;
    element.PaintRect = {10000, 20000, 110000, 80000};
    element.Options = &options;
    element.Index = 0;
    QImage image(600, 900, QImage::Format_RGB32);
    QPainter painter(&image);
    const TRect paper{0, 0, 600, 900};

    options.Printables()->SetChecked(0, false);
    EXPECT_TRUE(element.Paint(painter, paper, 0.005));
    EXPECT_TRUE(graph.Printed.empty()) << "not ticked";

    options.Printables()->SetChecked(0, true);
    EXPECT_TRUE(element.Paint(painter, paper, 0.005));
    ASSERT_EQ(graph.Printed.size(), 1u);
    // Each edge is multiplied by 0.005: 10000 gives 50, 20000 gives 100, 110000 gives 550 and
    // 80000 gives 400.
    EXPECT_EQ(graph.Printed[0].Rect, (TRect{50, 100, 550, 400}));
    EXPECT_EQ(graph.Printed[0].Canvas, &painter);
    // The page width comes from the paper rectangle, not from the element's own box of 500 pixels.
    EXPECT_EQ(graph.Printed[0].PageWidth, 600);

    // An index beyond the list, or no options: nothing, and no failure.
    element.Index = 5;
    EXPECT_TRUE(element.Paint(painter, paper, 0.005));
    element.Options = nullptr;
    EXPECT_TRUE(element.Paint(painter, paper, 0.005));
    EXPECT_EQ(graph.Printed.size(), 1u);
}

TEST(PrintElementGraphs, TheModuleGraphPrintsWhenItsWindowWantsGraphs) {
    TGraphWindow window;
    // The document reaches the graph through the window passed here; the document named alone
    // below is built without one.
    TSuperCalcModule document(&window);
    TGraphicElement element;
    element.PaintRect = {0, 0, 100000, 50000};
    element.SuperCalcModule = &document;
    QImage image(300, 300, QImage::Format_RGB32);
    QPainter painter(&image);

    EXPECT_TRUE(element.Paint(painter, {0, 0, 300, 300}, 0.002));
    ASSERT_EQ(window.Printed.size(), 1u);
    // 100000 * 0.002 = 200 and 50000 * 0.002 = 100.
    EXPECT_EQ(window.Printed[0].Rect, (TRect{0, 0, 200, 100}));
    EXPECT_EQ(window.Printed[0].PageWidth, 300);

    window.WantGraphs = false;
    EXPECT_TRUE(element.Paint(painter, {0, 0, 300, 300}, 0.002));
    TSuperCalcModule alone;
    element.SuperCalcModule = &alone;
    EXPECT_TRUE(element.Paint(painter, {0, 0, 300, 300}, 0.002));
    // Still the single print from the first call: neither the refusing window nor the document
    // without a window added one.
    EXPECT_EQ(window.Printed.size(), 1u);
}

} // namespace FluvonPrintElementsGraphsTest
