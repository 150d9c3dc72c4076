// The composer's closing outputs on composed pages: the window's graphs in
// rows of two or in full width with the progress window and its cancel,
// the messages grouped by kind, the parameter lists in blocks of five value
// columns, and the legend of the icons used.
#include "core/print/Fluvon.Print.Main.h"

#include "tests/core/controls/CalcControlsTestDocument.h"
#include "tests/core/controls/ExtCalcControlsFieldTest.h"
#include "tests/core/print/PrintTestSupport.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/UPrintables.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/FormatSettings.h"
#include "core/framework/CalcMessager.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/print/ExportParamList.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/UExportListPrintOptions.h"
#include "core/windows/FFluvon.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonPrintMainMessagesTest {

namespace {

// The texts of the labels below the fixed header line, in reading order.
QStringList BodyTexts(const TCalcPrint& Print) {
    // The fixed header line lies above Rect.Top, so this comparison drops its labels and keeps the
    // body.
    std::vector<TPlaced<TLabelElement>> placed;
    for (const auto& p : PlacedOf<TLabelElement>(Print))
        if (p.Element->PaintRect.Top >= Print.Rect.Top) placed.push_back(p);
    // The sort key is page and top edge. Labels on one line have equal keys, and the stable sort
    // leaves them in the order in which they were placed.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& A, const auto& B) {
        return std::pair(A.Page, A.Element->PaintRect.Top) <
               std::pair(B.Page, B.Element->PaintRect.Top);
    });
    QStringList texts;
    for (const auto& p : placed)
        texts << p.Element->Text;
    return texts;
}

// A graph of the window; refreshing it for print runs OnRefresh.
class TFakeGraph : public QObject, public IFQPrintable {
public:
    // One title serves as object name, print identifier, list title and print title, so a test can
    // find the graph's label and its name in the progress caption by the same text.
    explicit TFakeGraph(const QString& Title) : fTitle(Title) { setObjectName(Title); }
    // Tells the listeners that the graph is going away. The event list is a member, so it still
    // exists while the destructor body runs.
    ~TFakeGraph() override { fOnFree.Fire(this); }

    TEventList* Get_OnFree() override { return &fOnFree; }
    bool Get_CanPrint() override { return true; }
    // The graph does not ask to be printed by default, which is why TThreeGraphs checks its entry
    // in the printables explicitly.
    bool Get_WantPrintDefault() override { return false; }
    bool Get_IsChecked() override { return true; }
    void Set_IsChecked(bool) override {}
    bool Get_CheckedByObject() override { return false; }
    TEFQPrinableKind Get_PrintableKind() override { return pkGraphic; }
    QString Get_PrintIdent() override { return fTitle; }
    QString Get_ListTitle() override { return fTitle; }
    QString Get_PrintTitle() override { return fTitle; }
    QString Get_Note() override { return QString(); }
    TColor Get_ColorInList() override { return 0; }
    QUuid Get_CalculationID() override { return {}; }
    int32_t Get_FQPrintLabelCount() override { return 0; }
    TFQPrintLabel* Get_FQPrintLabel(int32_t) override { return nullptr; }
    void PrintRect(TFQPrintableMeta&) override {}
    void RefreshForPrint() override {
        // Counted before the callback runs, so a refresh that cancels the run is still included.
        ++Refreshed;
        if (OnRefresh) OnRefresh();
    }

    int Refreshed = 0;
    std::function<void()> OnRefresh;

private:
    QString fTitle;
    TEventList fOnFree;
};

// Three checked graphs among the printables of a composer.
struct TThreeGraphs {
    // Declare this object after its composer. It is then destroyed first, and the graphs announce
    // their end while the composer's list of printables still exists. The default initializers of
    // Graphs run before this body, so the loop finds three finished graphs.
    explicit TThreeGraphs(TCalcPrint& Print) {
        for (auto& graph : Graphs) {
            const int32_t index = Print.Options()->Printables()->Add(graph.get());
            Print.Options()->Printables()->SetChecked(index, true);
        }
    }
    std::unique_ptr<TFakeGraph> Graphs[3] = {std::make_unique<TFakeGraph>(QStringLiteral("G1")),
                                             std::make_unique<TFakeGraph>(QStringLiteral("G2")),
                                             std::make_unique<TFakeGraph>(QStringLiteral("G3"))};
};

// The boxes come in the order PlacedOf delivers them; the tests take index 0 for G1, 1 for G2 and
// 2 for G3.
std::vector<TRect> GraphBoxes(const TCalcPrint& Print) {
    std::vector<TRect> boxes;
    for (const auto& placed : PlacedOf<TOtherGraphicElement>(Print))
        boxes.push_back(placed.Element->PaintRect);
    return boxes;
}

} // namespace

TEST(CalcPrintGraphs, WithoutLargeGraphicsTwoGraphsShareARowAndTheThirdStartsTheNext) {
    TBodyPrint print;
    print.Options()->SetLargeGraphics(false);
    TThreeGraphs graphs(print);
    int32_t after = 0;
    print.Compose([&](TBodyPrint& P) {
        ASSERT_TRUE(P.PrintGraphic());
        // Y is read straight after the graphs, before anything composed later can move it.
        after = P.Y;
    });
    const std::vector<TRect> boxes = GraphBoxes(print);
    ASSERT_EQ(boxes.size(), 3u);
    const int32_t pw = print.Rect.Right - print.Rect.Left;
    // Two widths of pw / 2.2 leave one eleventh of the page width as the gap. For a pw of 170000 a
    // graph is 77273 wide and 54804 high, with 15454 between the two.
    const int32_t gw = int32_t(std::lround(pw / 2.2));
    EXPECT_EQ(boxes[0].Left, print.Rect.Left);
    // The second graph is aligned by its right edge, so the rounding of the width goes into the
    // gap and not into the margin.
    EXPECT_EQ(boxes[1].Right, print.Rect.Right);
    EXPECT_EQ(boxes[0].Right - boxes[0].Left, gw);
    EXPECT_EQ(boxes[0].Bottom - boxes[0].Top, int32_t(std::lround(gw / 1.41)));
    EXPECT_EQ(boxes[0].Top, boxes[1].Top);
    EXPECT_EQ(boxes[2].Left, print.Rect.Left);
    EXPECT_GT(boxes[2].Top, boxes[0].Bottom);
    // The titles of a row stand on one line above their graphs.
    const TLabelElement* t1 = LabelWithText(print, QStringLiteral("G1"));
    const TLabelElement* t2 = LabelWithText(print, QStringLiteral("G2"));
    const TLabelElement* t3 = LabelWithText(print, QStringLiteral("G3"));
    ASSERT_TRUE(t1 && t2 && t3);
    // Equal tops for G1 and G2 show the shared title line; the title of G2 must also start at the
    // left edge of its own graph.
    EXPECT_EQ(t1->PaintRect.Top, t2->PaintRect.Top);
    EXPECT_EQ(t2->PaintRect.Left, boxes[1].Left);
    EXPECT_LT(t3->PaintRect.Top, boxes[2].Top);
    // The title of the second row has to lie between the first row and its graph, otherwise it
    // would overlap the boxes above.
    EXPECT_GT(t3->PaintRect.Top, boxes[0].Bottom);
    // What follows starts below the lone graph.
    EXPECT_EQ(after, boxes[2].Bottom);
}

TEST(CalcPrintGraphs, LargeGraphicsAreCentredEachInItsOwnRow) {
    TBodyPrint print;
    print.Options()->SetLargeGraphics(true);
    TThreeGraphs graphs(print);
    print.Compose([](TBodyPrint& P) { ASSERT_TRUE(P.PrintGraphic()); });
    std::vector<TPlaced<TOtherGraphicElement>> placed = PlacedOf<TOtherGraphicElement>(print);
    ASSERT_EQ(placed.size(), 3u);
    // Centre and box middle are both halved as integers, so they may differ by one unit.
    const int32_t centre = (print.Rect.Left + print.Rect.Right) / 2;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const TRect& r = placed[i].Element->PaintRect;
        EXPECT_NEAR((r.Left + r.Right) / 2, centre, 1) << i;
        // Only an upper limit is checked: pw / 1.1, which is 154545 for a page width of 170000.
        EXPECT_LE(r.Right - r.Left,
                  int32_t(std::lround((print.Rect.Right - print.Rect.Left) / 1.1)));
        // Tops start again on each page, so two graphs are compared only if they share one.
        if (i > 0 && placed[i].Page == placed[i - 1].Page) {
            EXPECT_GT(r.Top, placed[i - 1].Element->PaintRect.Bottom) << i;
        }
    }
}

TEST(CalcPrintGraphs, TheProgressWindowNamesTheGraphAndItsCancelEndsComposition) {
    TFormCustomProgress progress;
    // The progress window is a global pointer. The earlier one is kept and put back by the guard,
    // which is declared after progress and so runs before that local window is destroyed, also
    // when an ASSERT returns early.
    const QPointer<TFormCustomProgress> saved = fCustomProgress::FormProgress;
    fCustomProgress::FormProgress = &progress;
    auto restore = qScopeGuard([&] { fCustomProgress::FormProgress = saved; });

    TCalcPrint print;
    UsePlainPages(print);
    print.Options()->SetLargeGraphics(false);
    TThreeGraphs graphs(print);
    QStringList captions;
    // The callback runs while the composer refreshes the first graph, which is the one moment at
    // which the window must be visible, in marquee mode and already carrying the graph's title.
    graphs.Graphs[0]->OnRefresh = [&] {
        EXPECT_TRUE(progress.isVisible());
        EXPECT_TRUE(progress.Marquee());
        captions << progress.Caption();
    };
    TCalcMessager messager;
    print.AddCalcElement(&messager);
    ASSERT_TRUE(print.MakePageList());
    // front() needs a filled list. More than one caption may be collected, since the composer goes
    // through its content in two passes; the first one is enough here.
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.front(), QStringLiteral("Eine Abhaengigkeitsgrafik wird berechnet (G1)"));
    EXPECT_FALSE(progress.isVisible()) << "hidden when the graphs are done";
    EXPECT_EQ(GraphBoxes(print).size(), 3u);

    // A cancel while the second graph is computed stops everything.
    graphs.Graphs[1]->OnRefresh = [&] { progress.SetCanceled(true); };
    // The first run has already raised the counter. Reset to 0, it shows whether the third graph
    // is reached after the cancel.
    graphs.Graphs[2]->Refreshed = 0;
    EXPECT_FALSE(print.MakePageList());
    EXPECT_EQ(graphs.Graphs[2]->Refreshed, 0);
    // The window has to be hidden on the cancelled path as well, not just after a completed run.
    EXPECT_FALSE(progress.isVisible());
}

namespace {

// A module window with a characteristic graph.
class TGraphWindow : public TFormFluvonMain {
public:
    // Reports a characteristic graph in every case of the test, so whether it prints depends on
    // the option alone.
    bool GetQueryPrintGraphics() const override { return true; }
    QString GetPrintGraphicsCaption() const override { return Caption; }
    QString Caption;
};

} // namespace

TEST(CalcPrintGraphs, TheModuleGraphFollowsTheWindowsAspectAndCaption) {
    struct TCase {
        bool Graphics;
        bool Fit;
        double Aspect;
        QString Caption;
    };
    // The first case fits to the page width and gives no aspect, the second gives the aspect 2 and
    // no caption, and in the third the option is off although the window offers a graph.
    const TCase cases[] = {{true, true, 0, QStringLiteral("Kennlinie")},
                           {true, false, 2, QString()},
                           {false, true, 0, QStringLiteral("Kennlinie")}};
    for (const TCase& c : cases) {
        TGraphWindow window;
        window.Caption = c.Caption;
        window.SetPrintGraphicsFitToPageWidth(c.Fit);
        window.SetPrintGraphicsScaleFactor(c.Aspect);
        // Window, document and composer are created in this order and destroyed in reverse, so the
        // composer goes before the document it points to.
        TSuperCalcModule document(&window);
        TCalcPrint print;
        UsePlainPages(print);
        print.Options()->SetGraphics(c.Graphics);
        print.SetSuperCalcModule(&document);
        TCalcMessager messager;
        print.AddCalcElement(&messager);
        ASSERT_TRUE(print.MakePageList());
        const auto placed = PlacedOf<TGraphicElement>(print);
        if (!c.Graphics) {
            EXPECT_TRUE(placed.empty());
            // With the option off there is no element, and the checks below would read placed[0]
            // of an empty vector.
            continue;
        }
        ASSERT_EQ(placed.size(), 1u);
        const TRect& r = placed[0].Element->PaintRect;
        // A factor of 0 means that none is set, and 1.41 takes its place. A page width of 170000
        // then gives a height of 120567, while the factor 2 gives 85000.
        const double aspect = c.Aspect != 0 ? c.Aspect : 1.41;
        const int32_t pw = print.Rect.Right - print.Rect.Left;
        EXPECT_EQ(r.Left, print.Rect.Left);
        EXPECT_EQ(r.Bottom - r.Top, int32_t(std::lround(pw / aspect)));
        // The height is rounded to whole units, so the ratio of the sides meets the aspect only
        // approximately.
        EXPECT_NEAR(double(r.Right - r.Left) / (r.Bottom - r.Top), aspect, 0.001);
        EXPECT_EQ(placed[0].Element->SuperCalcModule, &document);
        // The case without a caption has no title to look for.
        if (!c.Caption.isEmpty()) {
            const TLabelElement* title = LabelWithText(print, c.Caption);
            ASSERT_TRUE(title);
            EXPECT_LT(title->PaintRect.Top, r.Top);
        }
    }
}

namespace {

// Messages of the controls document, shown through a message list.
class MessagePrint : public ::testing::Test {
protected:
    void SetUp() override {
        UsePlainPages(print);
        // The legend would add labels of its own to the body texts, which the tests compare as
        // complete lists.
        print.Options()->SetLegend(false);
        // Starts from an empty container, so that nothing left from building the document mixes
        // with the messages posted by a test.
        binding.container.RemoveAllMessages();
        messager.SetMessageContainer(&binding.container);
        print.SetSuperCalcModule(&binding.document);
    }
    // Puts a message into the container of binding, whatever the Owner. Passing other therefore
    // yields a message of a foreign module among the document's own ones.
    TCalcMessage* Post(TCalcMessageClass Class, int32_t No, const QString& Text, tFocusType Focus,
                       TControlsTestBinding& Owner) {
        TCalcItem* const items[] = {Owner.Main()->Pressure()};
        const int32_t before = binding.container.GetMessageCount();
        binding.container.CreateMessage(Class, No, 0, {}, items, Owner.Main(), Text, -1, -1);
        // A message that the container refuses or merges shows up here with its text, and not
        // later as a puzzling gap in the printed list.
        EXPECT_EQ(binding.container.GetMessageCount(), before + 1) << Text.toStdString();
        for (int32_t i = 0; i < binding.container.GetMessageCount(); ++i) {
            TCalcMessage* message = binding.container.GetMessageItem(i);
            // Text and number are both compared, because a test posts the same text twice:
            // "Zweimal" with the numbers 3 and 4. The position in the container is not relied on.
            if (message->GetRawMessage() == Text && message->GetNo() == No) {
                // The focus kind is no argument of CreateMessage, so it is set on the finished
                // message.
                message->SetFocusType(Focus);
                return message;
            }
        }
        return nullptr;
    }
    void Compose() {
        // The focus kinds set here stay: the list does not relist meanwhile.
        binding.container.SetActive(false);
        // Compose may be called repeatedly in one test. Without Clear the message list would be
        // among the components twice.
        print.Clear();
        print.AddCalcElement(&messager);
        ASSERT_TRUE(print.MakePageList());
    }
    QStringList Texts() const { return BodyTexts(print); }
    // The icons of the second, printing pass.
    std::vector<int32_t> Icons() const {
        // The list collects the icons of both passes, and the two halves are equally long. With
        // six icons it holds twelve entries, and the copy starts at index 6.
        const auto& all = print.PrintedIconList;
        return std::vector<int32_t>(all.begin() + std::ptrdiff_t(all.size() / 2), all.end());
    }

    // The composer is the last member and so the first to be destroyed, before the message list
    // and the documents it refers to.
    TControlsTestBinding binding;
    TControlsTestBinding other;
    TCalcMessager messager;
    TCalcPrint print;
};

} // namespace

TEST_F(MessagePrint, GroupsFollowTheKindsWithTheirIconsAndEachTextPrintsOnce) {
    // The messages are posted in an order unlike the printed one, so the result cannot come from
    // the container's order by chance.
    Post(tCalcHint::ClassType(), 1, QStringLiteral("Ein Hinweis"), ftNoLink, binding);
    Post(tCalcCorrect::ClassType(), 2, QStringLiteral("Alles gut"), ftDirectFocus, binding);
    Post(tCalcWarning::ClassType(), 3, QStringLiteral("Zweimal"), ftNoLink, binding);
    // Differs from the message before it in its number alone. Since the text is the same, it must
    // print a single time.
    Post(tCalcWarning::ClassType(), 4, QStringLiteral("Zweimal"), ftNoLink, binding);
    Post(tceMissingParameter::ClassType(), 5, QStringLiteral("Es fehlt etwas"), ftNoLink, binding);
    Post(tCalcFatalWarning::ClassType(), 6, QStringLiteral("Achtung"), ftNoLink, binding);
    Post(tCalcError::ClassType(), 7, QStringLiteral("Falsch"), ftNoLink, binding);
    Compose();
    // The fixed order of the groups: errors, alarms, warnings, hints, confirmations, and missing
    // input at the end, each under its own heading.
    const QStringList expected{QStringLiteral("Fehler:"),
                               QStringLiteral("Falsch"),
                               QStringLiteral("Alarm:"),
                               QStringLiteral("Achtung"),
                               QStringLiteral("Warnung:"),
                               QStringLiteral("Zweimal"),
                               QStringLiteral("Hinweis:"),
                               QStringLiteral("Ein Hinweis"),
                               QStringLiteral("Korrekt:"),
                               QStringLiteral("Alles gut"),
                               QStringLiteral("Fehlende Eingabe:"),
                               QStringLiteral("Es fehlt etwas")};
    EXPECT_EQ(Texts(), expected);
    // Each group has one printed text here, so there are six icons, one per kind, rising from 6
    // for errors to 11 for missing input. The headings carry none.
    EXPECT_EQ(Icons(), (std::vector<int32_t>{6, 7, 8, 9, 10, 11}));
    // The icon stands before its text on the text's line.
    const TLabelElement* text = LabelWithText(print, QStringLiteral("Falsch"));
    const auto icons = PlacedOf<TBmpImageElement>(print);
    ASSERT_TRUE(text);
    ASSERT_FALSE(icons.empty());
    EXPECT_LT(icons.front().Element->PaintRect.Right, text->PaintRect.Left);
    EXPECT_GE(icons.front().Element->PaintRect.Top, text->PaintRect.Top);

    // Without messages in the options nothing of them prints.
    print.Options()->SetMessages(false);
    Compose();
    EXPECT_TRUE(Texts().isEmpty());
}

// The print relists the messages first: the list marks a message whose item
// has no control ftNoFocus, and such warnings and hints print, as the ones
// without item do.
TEST_F(MessagePrint, AfterTheRefreshWarningsAndHintsOfItemsWithoutControlsPrint) {
    // Post and Compose are avoided in this test: they set the focus kind by hand and deactivate
    // the container, while here the relisting itself has to set it.
    TCalcItem* const items[] = {binding.Main()->Pressure()};
    binding.container.CreateMessage(tCalcWarning::ClassType(), 1, 0, {}, items, binding.Main(),
                                    QStringLiteral("Warnung ohne Feld"), -1, -1);
    binding.container.CreateMessage(tCalcHint::ClassType(), 2, 0, {}, items, binding.Main(),
                                    QStringLiteral("Hinweis ohne Feld"), -1, -1);
    ASSERT_EQ(binding.container.GetMessageCount(), 2);
    print.Clear();
    print.AddCalcElement(&messager);
    ASSERT_TRUE(print.MakePageList());
    // The focus kind was not set by the test, so finding ftNoFocus afterwards shows that the run
    // did relist the messages.
    for (int32_t i = 0; i < 2; ++i)
        EXPECT_EQ(binding.container.GetMessageItem(i)->GetFocusType(), ftNoFocus);
    EXPECT_EQ(Texts(),
              (QStringList{QStringLiteral("Warnung:"), QStringLiteral("Warnung ohne Feld"),
                           QStringLiteral("Hinweis:"), QStringLiteral("Hinweis ohne Feld")}));
}

TEST_F(MessagePrint, ForeignModulesAndIndirectlyFocusedNonErrorsAreLeftOut) {
    Post(tCalcWarning::ClassType(), 1, QStringLiteral("Fremd"), ftNoLink, other);
    Post(tCalcWarning::ClassType(), 2, QStringLiteral("Gleich"), ftNoLink, other);
    // This warning and the error below share the focus kind ftActivateFocus. The warning is
    // dropped and the error prints, so the filter by focus spares errors.
    Post(tCalcWarning::ClassType(), 3, QStringLiteral("Indirekt"), ftActivateFocus, binding);
    Post(tCalcHint::ClassType(), 4, QStringLiteral("Ohne Fokus"), ftNoFocus, binding);
    Post(tCalcError::ClassType(), 5, QStringLiteral("Fehler indirekt"), ftActivateFocus, binding);
    Post(tCalcWarning::ClassType(), 6, QStringLiteral("Direkt"), ftDirectFocus, binding);
    // A foreign text never hides the document's own equal one.
    Post(tCalcWarning::ClassType(), 7, QStringLiteral("Gleich"), ftNoLink, binding);
    Compose();
    const QStringList texts = Texts();
    EXPECT_EQ(texts.mid(0, 3),
              (QStringList{QStringLiteral("Fehler:"), QStringLiteral("Fehler indirekt"),
                           QStringLiteral("Warnung:")}));
    // The order of the two warnings within their group is left open, hence the comparison as sets.
    EXPECT_EQ(QSet<QString>(texts.begin() + 3, texts.begin() + 5),
              (QSet<QString>{QStringLiteral("Direkt"), QStringLiteral("Gleich")}));
    // A hint led to no control prints.
    EXPECT_EQ(texts.mid(5),
              (QStringList{QStringLiteral("Hinweis:"), QStringLiteral("Ohne Fokus")}));
    // Three headings and four texts make 7; a foreign or indirect message that slipped through
    // would raise the number.
    EXPECT_EQ(texts.size(), 7);
}

namespace {

// A parameter list of two rows over seven documents of the field test.
class ParamListPrint : public ::testing::Test {
protected:
    void SetUp() override {
        UsePlainPages(print);
        list.Caption = QStringLiteral("Parameter");
        // The names are those of the module's parameters, from which the rows take their values;
        // the captions get a suffix so that a label search cannot confuse the two.
        for (const char* name : {"Pressure", "Temperature"}) {
            auto* row = new TELParameter(&list);
            row->Name = QString::fromLatin1(name);
            row->Caption = QString::fromLatin1(name) + QStringLiteral(" Zeile");
            list.AddElement(row);
        }
        TFieldTestModule* m = binding.Main();
        m->Pressure()->SetIsUsed(true);
        m->Temperature()->SetIsUsed(true);
        // Values of different integer widths, each with decimals.
        const double pressures[] = {1.5, 12.25, 100.5, 2.75, 3.5, 44.5, 5.25};
        const double temperatures[] = {300.5, 301.25, 302.5, 303.75, 304.5, 305.5, 306.25};
        for (int v = 0; v < 7; ++v) {
            // One module supplies all seven columns. Its two parameters are changed before each
            // call of AddModuleValues, which adds the values of that moment as a further column.
            m->Pressure()->SetValue(pressures[v]);
            m->Temperature()->SetValue(temperatures[v]);
            list.AddModuleValues(m, QString());
        }
    }
    const TLabelElement* Label(const QString& Text, int Occurrence = 0) const {
        // The counter drops only when the text matches, because && skips its right side otherwise.
        // Occurrence 0 is the first such label and 1 the second; nullptr means there are too few.
        for (const auto& placed : PlacedOf<TLabelElement>(print))
            if (placed.Element->Text == Text && Occurrence-- == 0) return placed.Element;
        return nullptr;
    }
    // Pages count from 0. A text that was not printed gives -1, which no expected page number
    // equals.
    int PageOf(const QString& Text) const {
        for (const auto& placed : PlacedOf<TLabelElement>(print))
            if (placed.Element->Text == Text) return placed.Page;
        return -1;
    }
    QString ValueText(int Row, int Value) const {
        // Row 0 is Pressure and row 1 Temperature. The value is trimmed because it is compared
        // with the complete text of a label.
        return dynamic_cast<const TELItem*>(list.Items(Row))->Value(Value).toString().trimmed();
    }

    TFieldTestBinding binding;
    TExportParamList list;
    TCalcPrint print;
};

} // namespace

TEST_F(ParamListPrint, SevenValuesPrintABlockOfFiveAndAContinuationOfTwo) {
    // Keeps both blocks on one page; tops on different pages could not be compared.
    list.PrintOptions()->SetWantNewPageAfter(false);
    print.AddCalcElement(&list);
    ASSERT_TRUE(print.MakePageList());
    const TLabelElement* first = Label(QStringLiteral("Parameter"));
    const TLabelElement* next = Label(QStringLiteral("Parameter Forts."));
    ASSERT_TRUE(first && next);
    EXPECT_GT(next->PaintRect.Top, first->PaintRect.Top);
    // The row captions print once per block; values 0-4 in the first, 5-6 in the second.
    const TLabelElement* row1 = Label(QStringLiteral("Pressure Zeile"), 0);
    const TLabelElement* row2 = Label(QStringLiteral("Pressure Zeile"), 1);
    ASSERT_TRUE(row1 && row2);
    // The values of the row differ from each other, so a search by text finds one column only.
    // Values 0 to 4 must stand on the line of the first row caption, 5 and 6 on that of the
    // repeated one.
    for (int v = 0; v < 7; ++v) {
        const TLabelElement* value = Label(ValueText(0, v));
        ASSERT_TRUE(value) << v;
        EXPECT_EQ(value->PaintRect.Top, (v < 5 ? row1 : row2)->PaintRect.Top) << v;
    }
    // Value 5 opens the second block. Standing left of value 1, which is in the second column, it
    // can only be in the first.
    EXPECT_LT(Label(ValueText(0, 5))->PaintRect.Left, Label(ValueText(0, 1))->PaintRect.Left)
        << "the continuation starts in the first column again";
}

TEST_F(ParamListPrint, DecimalSeparatorsOfAColumnLineUp) {
    list.PrintOptions()->SetWantNewPageAfter(false);
    print.AddCalcElement(&list);
    ASSERT_TRUE(print.MakePageList());
    // Read from the format settings, so the test does not depend on whether the locale writes a
    // point or a comma.
    const QChar separator = Rtl::FormatSettings().DecimalSeparator;
    const QFont font = print.Options()->FontValue();
    // The five columns of the first block; each is aligned for itself, so only the two values
    // within a column are compared.
    for (int v = 0; v < 5; ++v) {
        std::vector<int32_t> at;
        for (int row = 0; row < 2; ++row) {
            const QString text = ValueText(row, v);
            const qsizetype dot = text.indexOf(separator);
            ASSERT_GE(dot, 0) << text.toStdString();
            const TLabelElement* label = Label(text);
            ASSERT_TRUE(label) << text.toStdString();
            // The position of the separator is the left edge of the label plus the width of the
            // digits before it. For 1.5 above 300.5 that is the width of "1" and of "300", so the
            // shorter value has to start further right. The width must be measured in the font for
            // values.
            at.push_back(label->PaintRect.Left + print.CalcTextWidth(text.left(dot), font));
        }
        EXPECT_EQ(at[0], at[1]) << "column " << v;
    }
    // Values of different integer widths do start apart.
    EXPECT_NE(Label(ValueText(0, 0))->PaintRect.Left, Label(ValueText(1, 0))->PaintRect.Left);
}

TEST_F(ParamListPrint, NewPageAfterBreaksBetweenBlocksAndBeforeWhatFollows) {
    TExportParamList second;
    second.Caption = QStringLiteral("Zweite Liste");
    auto* row = new TELParameter(&second);
    row->Name = QStringLiteral("Pressure");
    row->Caption = QStringLiteral("Druck");
    second.AddElement(row);
    // A single call gives the second list one column, so it has no continuation that could shift
    // the page numbers.
    second.AddModuleValues(binding.Main(), QString());
    struct TCase {
        bool After;
        int Continuation;
        int Second;
    };
    // With the option on, the first block, its continuation and the second list take the pages 0,
    // 1 and 2. With it off, all of them fit on page 0.
    for (const TCase& c : {TCase{true, 1, 2}, TCase{false, 0, 0}}) {
        list.PrintOptions()->SetWantNewPageAfter(c.After);
        // The same two lists are composed in both rounds, so the components of the round before
        // must go first.
        print.Clear();
        print.AddCalcElement(&list);
        print.AddCalcElement(&second);
        ASSERT_TRUE(print.MakePageList());
        EXPECT_EQ(PageOf(QStringLiteral("Parameter")), 0);
        EXPECT_EQ(PageOf(QStringLiteral("Parameter Forts.")), c.Continuation) << c.After;
        EXPECT_EQ(PageOf(QStringLiteral("Zweite Liste")), c.Second) << c.After;
    }
}

TEST_F(ParamListPrint, TheMessagesOfEachColumnFollowAllComponents) {
    TExportParamList checked;
    auto* row = new TELParameter(&checked);
    row->Name = QStringLiteral("Pressure");
    row->Caption = QStringLiteral("Druck");
    checked.AddElement(row);
    binding.Main()->Pressure()->SetValue(7.5);
    // Earlier messages would enter the column as well and upset the count of 2 below.
    binding.container.RemoveAllMessages();
    TCalcItem* const items[] = {binding.Main()->Pressure()};
    // The missing value is posted before the error but must print after it, so the order comes
    // from the kind.
    binding.container.CreateMessage(tceMissingParameter::ClassType(), 1, 0, {}, items,
                                    binding.Main(), QStringLiteral("Fehlt"), -1, -1);
    binding.container.CreateMessage(tCalcError::ClassType(), 2, 0, {}, items, binding.Main(),
                                    QStringLiteral("Zu hoch"), -1, -1);
    // Called after the messages are posted, so that the column takes them along with the value.
    checked.AddModuleValues(binding.Main(), QStringLiteral("Pressure"));
    const QString header = checked.ColHeaders(0);
    for (const bool messages : {true, false}) {
        print.Options()->SetMessages(messages);
        print.Clear();
        print.AddCalcElement(&checked);
        ASSERT_TRUE(print.MakePageList());
        const QStringList texts = BodyTexts(print);
        const qsizetype at = texts.indexOf(QStringLiteral("Zu hoch"));
        // The column holds both messages in either round; the option decides about printing and
        // does not touch the list.
        ASSERT_EQ(checked.Messages(0)->Count(), 2) << texts.join(u'|').toStdString();
        if (!messages) {
            EXPECT_EQ(at, -1);
            continue;
        }
        // The column header heads its messages, errors before missing values.
        ASSERT_GT(at, 0);
        EXPECT_EQ(texts[at - 1], header);
        EXPECT_EQ(texts.value(at + 1), QStringLiteral("Fehlt"));
        const auto& icons = print.PrintedIconList;
        // The second half of the list belongs to the second pass. It must contain the icon of an
        // error, 6, and that of missing input, 11.
        const std::vector<int32_t> second(icons.begin() + std::ptrdiff_t(icons.size() / 2),
                                          icons.end());
        EXPECT_NE(std::find(second.begin(), second.end(), 6), second.end());
        EXPECT_NE(std::find(second.begin(), second.end(), 11), second.end());
    }
}

TEST(CalcPrintLegend, ListsOnlyTheIconsPrintedInTheFixedOrder) {
    TBodyPrint print;
    const auto body = [](TBodyPrint& P) {
        // Icon 4 is printed twice and the order is mixed. The five icons must yield four legend
        // entries, with the error, 6, ahead of the hint, 9, although the hint was printed first.
        // Their place does not matter, so they share one box.
        for (const int32_t image : {9, 4, 1, 6, 4})
            P.PrintImageCollectionItem(image, P.IconBox(P.Rect.Left), alClient);
    };
    print.Compose(body);
    EXPECT_EQ(BodyTexts(print),
              (QStringList{QStringLiteral("Legende"), QStringLiteral("Berechneter Wert"),
                           QStringLiteral("Ueberschriebener nachgeschlagener Wert"),
                           QStringLiteral("Fehler"), QStringLiteral("Hinweis")}));
    print.Options()->SetLegend(false);
    print.Compose(body);
    EXPECT_TRUE(BodyTexts(print).isEmpty());
    // Nothing placed, no legend.
    print.Options()->SetLegend(true);
    print.Compose([](TBodyPrint&) {});
    EXPECT_TRUE(BodyTexts(print).isEmpty());
}

} // namespace FluvonPrintMainMessagesTest
