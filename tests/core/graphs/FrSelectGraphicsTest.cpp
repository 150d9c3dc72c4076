// The check tree of printable graphs and tables: which printables become
// nodes, their pictures and colours, moving, the reset of the ticks and the
// ticks taken back into the list.
#include "core/graphs/FrSelectGraphics.h"

#include "base/forms/UPrintables.h"

#include <QAction>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FrSelectGraphicsTest {

namespace {

// A printable window element of a calculation.
class TFakePrintable : public QWidget, public IFQPrintable {
public:
    TFakePrintable(const QUuid& Calculation, const QString& Ident, TEFQPrinableKind Kind,
                   bool Default = false)
        : Calculation(Calculation), Ident(Ident), Kind(Kind), Default(Default) {}
    // Fired in the destructor's body, while the members still exist. Listeners called any later
    // would be handed an object already partly destroyed.
    ~TFakePrintable() override { fOnFree.Fire(this); }

    TEventList* Get_OnFree() override { return &fOnFree; }
    bool Get_CanPrint() override { return true; }
    bool Get_WantPrintDefault() override { return Default; }
    bool Get_IsChecked() override { return Checked; }
    void Set_IsChecked(bool Value) override { Checked = Value; }
    bool Get_CheckedByObject() override { return false; }
    TEFQPrinableKind Get_PrintableKind() override { return Kind; }
    QString Get_PrintIdent() override { return Ident; }
    QString Get_ListTitle() override { return Ident + QStringLiteral(" (Liste)"); }
    QString Get_PrintTitle() override { return PrintTitle; }
    QString Get_Note() override { return QString(); }
    TColor Get_ColorInList() override { return 0; }
    QUuid Get_CalculationID() override { return Calculation; }
    int32_t Get_FQPrintLabelCount() override { return 0; }
    TFQPrintLabel* Get_FQPrintLabel(int32_t) override { return nullptr; }
    void PrintRect(TFQPrintableMeta&) override {}
    void RefreshForPrint() override {}

    QUuid Calculation;
    QString Ident;
    TEFQPrinableKind Kind;
    bool Default;
    bool Checked = false;
    // While this is empty the list title is shown instead: "Tabelle" appears in the tree as
    // "Tabelle (Liste)", the chart with a title of its own as "Kennlinie <alpha>".
    QString PrintTitle;

private:
    TEventList fOnFree;
};

// One entry of a printable list as text, in pairs of name and value separated by #|#. Line("Alt",
// 0, 0, 1) gives the caption "Alt Liste", Kind=0 and Checked=1. Callers put a line break between
// entries.
QString Line(const char* Ident, int Kind, int Default, int Checked) {
    // Each arg call replaces the lowest marker left, at every place it occurs, so the calls have
    // to follow the order from %1 to %4.
    return QStringLiteral("Ident=%1#|#Caption=%1 Liste#|#PrintCaption=#|#Description=#|#"
                          "PtClassName=TFake#|#Kind=%2#|#WantPrintDefault=%3#|#Checked=%4#|#"
                          "ColorInList=0")
        .arg(QLatin1String(Ident))
        .arg(Kind)
        .arg(Default)
        .arg(Checked);
}

// The captions of the top level nodes in the order of the tree, so a comparison covers order and
// number as well.
QStringList Texts(const TFrameSelectGraphics& Frame) {
    QStringList texts;
    for (int i = 0; i < Frame.Tree()->topLevelItemCount(); ++i)
        texts << Frame.Tree()->topLevelItem(i)->text(0);
    return texts;
}

} // namespace

TEST(FrameSelectGraphics, LivePrintablesBecomeNodesWithTheirPicturesAndTicks) {
    const QUuid calc = QUuid::createUuid();
    TFakePrintable chart(calc, QStringLiteral("Kennlinie"), pkGraphic);
    chart.PrintTitle = QStringLiteral("Kennlinie <alpha>");
    TFakePrintable table(calc, QStringLiteral("Tabelle"), pkTable);
    table.Checked = true;
    TFakePrintable always(calc, QStringLiteral("Modul"), pkGraphic, true);
    TFakePrintable none(calc, QStringLiteral("Nichts"), pkNone);
    TFakePrintable other(QUuid::createUuid(), QStringLiteral("Fremd"), pkGraphic);

    // Created after the printables and so destroyed before them: their OnFree events fire when the
    // frame is already gone.
    TFrameSelectGraphics frame;
    EXPECT_TRUE(frame.AssignedOnly());
    EXPECT_TRUE(frame.GUID().isNull());
    // The printables are not handed to the frame; it finds them itself by the id of the
    // calculation. Of the five, only chart and table get a node.
    frame.RefreshList(calc);
    QStringList texts = Texts(frame);
    texts.sort();
    ASSERT_EQ(texts, (QStringList{"Kennlinie <alpha>", "Tabelle (Liste)"}))
        << "print caption or list caption; not the default one, no kind, another calculation";
    // The windows are found in no fixed order.
    const bool chartFirst = Texts(frame).front() == texts.front();
    // The sorted texts begin with the chart's, so chartFirst tells whether the chart is the top
    // node. From here on first is the chart and second the table, wherever they stand in the tree.
    const QTreeWidgetItem* first = frame.Tree()->topLevelItem(chartFirst ? 0 : 1);
    const QTreeWidgetItem* second = frame.Tree()->topLevelItem(chartFirst ? 1 : 0);
    // The kind of the printable decides the picture: 52 for the graph, 30 for the table.
    EXPECT_EQ(first->data(0, TFrameSelectGraphics::cRoleImage).toInt(), 52);
    EXPECT_EQ(second->data(0, TFrameSelectGraphics::cRoleImage).toInt(), 30);
    EXPECT_EQ(first->checkState(0), Qt::Unchecked);
    EXPECT_EQ(second->checkState(0), Qt::Checked);
    EXPECT_EQ(first->foreground(0).color(), QColor(Qt::black));

    // The ticks go back into the list and to the printables.
    frame.Tree()->topLevelItem(chartFirst ? 0 : 1)->setCheckState(0, Qt::Checked);
    TPrintableList& list = frame.GetPrintables();
    // The node carries the index of its entry in the list, so the entry is found without relying
    // on the node's position in the tree.
    EXPECT_TRUE(list.Checked(first->data(0, TFrameSelectGraphics::cRolePrintable).toInt()));
    EXPECT_TRUE(chart.Checked);

    // "Zuruecksetzen": every tick back to the default.
    frame.FindAction(QStringLiteral("ActionReset"))->trigger();
    EXPECT_FALSE(chart.Checked);
    EXPECT_FALSE(table.Checked);
    // The reset also reaches a printable without a node: this one was unticked before and gets its
    // tick from Get_WantPrintDefault.
    EXPECT_TRUE(always.Checked) << "printed by default";
    ASSERT_EQ(frame.Tree()->topLevelItemCount(), 2);
    // The nodes are fetched from the tree again and not taken from first and second, so the check
    // does not presume that the reset keeps the old node objects.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(frame.Tree()->topLevelItem(i)->checkState(0), Qt::Unchecked) << i;
}

TEST(FrameSelectGraphics, UnassignedEntriesAreShownOnlyWhenAllAreWantedInGrey) {
    TPrintableList given;
    // The entries come from text alone, with no window behind them, which is what makes them
    // unassigned.
    given.SetAsString(Line("Alt", 0, 0, 1) + u'\n' + Line("Tab", 1, 0, 0));
    TFrameSelectGraphics frame;
    frame.SetPrintables(given);
    EXPECT_EQ(frame.Tree()->topLevelItemCount(), 0) << "no printable of a component";
    QAction* all = frame.FindAction(QStringLiteral("ActionShowAll"));
    all->trigger();
    EXPECT_FALSE(frame.AssignedOnly());
    EXPECT_TRUE(all->isChecked());
    ASSERT_EQ(Texts(frame), (QStringList{"Alt Liste", "Tab Liste"}));
    // Grey marks an entry without a component, where a live printable is shown in black. The tick
    // from the text, Checked=1, is shown all the same.
    EXPECT_EQ(frame.Tree()->topLevelItem(0)->foreground(0).color(), QColor(Qt::gray));
    EXPECT_EQ(frame.Tree()->topLevelItem(0)->checkState(0), Qt::Checked);
    // A tick set before showing again is kept.
    frame.Tree()->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // The first trigger hides the unassigned entries again and the second brings them back. In
    // between no node holds the tick, so it has to be kept in the list.
    all->trigger();
    all->trigger();
    EXPECT_EQ(frame.Tree()->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_TRUE(frame.GetPrintables().Checked(1));
}

TEST(FrameSelectGraphics, MovingKeepsTheEndsAndTheListOrder) {
    TPrintableList given;
    given.SetAsString(Line("A", 0, 0, 0) + u'\n' + Line("B", 0, 0, 0) + u'\n' + Line("C", 1, 0, 0));
    TFrameSelectGraphics frame;
    // Without this the three entries would get no nodes, since no component belongs to them.
    frame.SetAssignedOnly(false);
    frame.SetPrintables(given);
    QTreeWidget* tree = frame.Tree();
    ASSERT_EQ(Texts(frame), (QStringList{"A Liste", "B Liste", "C Liste"}));
    const struct {
        int Current;
        const char* Action;
        QStringList Expected;
    } cases[] = {
        {0, "ActionUp", {"A Liste", "B Liste", "C Liste"}},
        {2, "ActionDown", {"A Liste", "B Liste", "C Liste"}},
        {0, "ActionDown", {"B Liste", "A Liste", "C Liste"}},
        {1, "ActionDown", {"B Liste", "C Liste", "A Liste"}},
        {2, "ActionUp", {"B Liste", "A Liste", "C Liste"}},
    };
    // The cases build on one another. The first two leave the order alone, as the top node cannot
    // go up nor the last one down. Then A moves from 0 to 1, from 1 to 2, and back up to 1.
    for (const auto& c : cases) {
        tree->setCurrentItem(tree->topLevelItem(c.Current));
        frame.FindAction(QLatin1String(c.Action))->trigger();
        EXPECT_EQ(Texts(frame), c.Expected) << c.Current << " " << c.Action;
    }
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("A Liste"))
        << "the node moved keeps the focus";
    // The tree now begins with B, yet entry 0 of the list is still A: moving changes the order of
    // the nodes and not that of the list.
    EXPECT_EQ(frame.GetPrintables().Captions(0), QStringLiteral("A Liste"));
}

} // namespace FrSelectGraphicsTest
