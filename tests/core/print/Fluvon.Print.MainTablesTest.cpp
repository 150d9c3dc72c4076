// Tables on composed pages: shared column widths of a group, widening and
// shrinking to the printable width, page breaks with repeated header rows,
// decimal alignment, texts running into empty cells, notes after a row, and
// the tables made from value lists and description lists.
#include "core/print/Fluvon.Print.Main.h"

#include "tests/core/controls/CalcControlGridForm.h"
#include "tests/core/print/PrintTestSupport.h"

#include "base/declarations/UsefulClasses.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FormatSettings.h"
#include "core/framework/DescriptionListView.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.PrintTable.h"
#include "core/print/UDontPrint.h"
#include "core/print/UValueList.h"
#include "core/windows/FFluvon.h"

#include <gtest/gtest.h>

#include <QObject>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonPrintMainTablesTest {

namespace {

using TTablePrint = TBodyPrint;

// A table of the composer whose rows are the given texts.
TPrintTable* AddTable(TCalcPrint& Print, const std::vector<QStringList>& Rows,
                      int32_t GroupId = -1) {
    // The composer owns the table. The returned pointer stays valid while further tables are
    // added, and until PrintTables is cleared.
    Print.PrintTables.push_back(std::make_unique<TPrintTable>());
    TPrintTable* table = Print.PrintTables.back().get();
    table->Options = Print.Options();
    // No header rows, so every given row is an ordinary one. The default GroupId of -1 leaves a
    // table outside any group, with column widths of its own.
    table->HeadlineCount = 0;
    table->FixColLeft = 0;
    table->GroupId = GroupId;
    for (const QStringList& texts : Rows) {
        TPrintTableRow* row = table->Add();
        for (const QString& text : texts) {
            TPrintTableItem* item = row->Add();
            // The text is all a cell receives here. The alignment is left to the cell, and the
            // decimal test relies on numeric texts coming out as ptiaDecimal.
            item->SetAsString(text);
        }
    }
    return table;
}

// Gives the left edge of the label with this text, or -1 when there is no such label.
int32_t LeftOf(const TCalcPrint& Print, const QString& Text) {
    const TLabelElement* label = LabelWithText(Print, Text);
    return label ? label->PaintRect.Left : -1;
}

// Writes a number the way the current format settings do, so "1.5" becomes "1,5" where the
// separator is a comma. Cells and expectations then follow the same setting.
QString Decimal(const QString& Text) {
    QString text = Text;
    return text.replace(u'.', Rtl::FormatSettings().DecimalSeparator);
}

TEST(CalcPrintTable, TablesOfOneGroupShareTheirColumnWidths) {
    TTablePrint print;
    print.Compose([](TTablePrint& P) {
        P.PrintTables.clear();
        // All three tables exist before the first one is printed. The widths of a group depend on
        // each of its members: the second column of A already has to clear the long first text of
        // B, which is printed later.
        TPrintTable* a =
            AddTable(P, {{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}}, 0);
        TPrintTable* b = AddTable(P,
                                  {{QStringLiteral("Breite Beschriftung B1"), QStringLiteral("B2"),
                                    QStringLiteral("B3")}},
                                  0);
        TPrintTable* alone =
            AddTable(P, {{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")}});
        for (TPrintTable* t : {a, b, alone})
            t->FitToPage = true;
        // Tables narrower than the page keep their columns at their widest
        // text; only the gaps stretch them.
        P.PrintTable(a);
        P.PrintTable(b);
        P.PrintTable(alone);
    });
    // Only the second and third columns are compared, because the first one starts at the left
    // edge of the page whatever the widths are.
    for (const QString& n : {QStringLiteral("2"), QStringLiteral("3")})
        EXPECT_EQ(LeftOf(print, u'A' + n), LeftOf(print, u'B' + n)) << n.toStdString();
    // The ungrouped table with narrow texts has its second column elsewhere.
    EXPECT_NE(LeftOf(print, QStringLiteral("C2")), LeftOf(print, QStringLiteral("A2")));
}

TEST(CalcPrintTable, ANarrowTableSpansThePrintableWidthThroughItsGaps) {
    TTablePrint print;
    TRect rect;
    print.Compose([&](TTablePrint& P) {
        P.PrintTables.clear();
        TPrintTable* table =
            AddTable(P, {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}});
        // Right alignment makes the right edge of the last label show where the table ends.
        table->Rows(0)->Items(2)->SetAlign(ptiaRight);
        // The printable area is noted while composing, for the comparisons made after Compose has
        // returned.
        rect = P.Rect;
        P.PrintTable(table);
    });
    const TLabelElement* a = LabelWithText(print, QStringLiteral("a"));
    const TLabelElement* c = LabelWithText(print, QStringLiteral("c"));
    ASSERT_TRUE(a && c);
    EXPECT_EQ(a->PaintRect.Left, rect.Left);
    // The right-aligned last cell ends at the right edge, but for what the
    // integer division of the rest among the gaps leaves over.
    EXPECT_LE(c->PaintRect.Right, rect.Right);
    // A rest divided among n gaps leaves at most n - 1 units over, so a tolerance of 2 is enough
    // for up to three gaps.
    EXPECT_GE(c->PaintRect.Right, rect.Right - 2);
}

TEST(CalcPrintTable, ColumnsShrinkFromTheLeftButNotBelowTenMillimetresAndTheirTextsWrap) {
    TTablePrint print;
    int32_t gap = 0;
    const QString wide = QStringLiteral("Eine sehr lange Zellenbeschriftung");
    // One narrow column and six equally long ones, together too wide for the page. The digit at
    // the end keeps the long texts apart, so a wrapped piece ending in 3 can only belong to the
    // text with index 3.
    const QStringList texts{QStringLiteral("ab"), wide + u'1', wide + u'2', wide + u'3',
                            wide + u'4',          wide + u'5', wide + u'6'};
    print.Compose([&](TTablePrint& P) {
        P.PrintTables.clear();
        TPrintTable* table = AddTable(P, {texts});
        // Word wrap is off for the table, so the line breaks expected below come from the
        // shrinking of the columns alone.
        table->WordWrap = false;
        // The gap between two columns is expected to be one space in the font of the cells.
        gap = P.CalcTextWidth(QStringLiteral(" "), P.Options()->FontLongCaption());
        P.PrintTable(table);
    });
    // A text too long for its column wraps within it: its last line ends
    // with the text's own last characters.
    const auto lastLine = [&print](const QString& Text) -> const TLabelElement* {
        // Pieces of a wrapped text are labels of their own. Among those that are a tail of the
        // text, the one lowest on the page is its last line; a text that was not wrapped matches
        // as a whole. The result is null if nothing fits.
        const TLabelElement* found = nullptr;
        for (const TLabelElement* label : Labels(print))
            if (Text.endsWith(label->Text) &&
                (!found || label->PaintRect.Top > found->PaintRect.Top))
                found = label;
        return found;
    };
    std::vector<int32_t> lefts;
    for (const QString& text : texts) {
        const TLabelElement* label = lastLine(text);
        ASSERT_NE(label, nullptr) << text.toStdString();
        lefts.push_back(label->PaintRect.Left);
    }
    // The narrow leading column is not widened to the minimum.
    EXPECT_LT(lefts[1] - lefts[0], 10000);
    // The distance between two left edges is the width of the left column plus one gap. Lengths
    // count thousandths of a millimetre, so 10000 is the minimum of ten millimetres, and columns 1
    // and 2 stand exactly on it. Columns 3 and 4 are not checked, since how far the shrinking
    // reaches depends on the font and the page width.
    EXPECT_EQ(lefts[2] - lefts[1], 10000 + gap);
    EXPECT_EQ(lefts[3] - lefts[2], 10000 + gap);
    // The columns on the right keep more of their width.
    EXPECT_GT(lefts[6] - lefts[5], 10000 + gap);
    // Every line fits the room its label has.
    const QFont font = print.Options()->FontLongCaption();
    for (const TLabelElement* label : Labels(print))
        EXPECT_LE(print.CalcTextWidth(label->Text, font),
                  label->PaintRect.Right - label->PaintRect.Left)
            << label->Text.toStdString();
    // The row starts at one height for all its cells, so a last line below the single line of "ab"
    // proves that the long text really was broken.
    EXPECT_GT(lastLine(texts[1])->PaintRect.Top, LabelWithText(print, texts[0])->PaintRect.Top);
}

TEST(CalcPrintTable, DecimalCellsLineUpOnTheirSeparators) {
    TTablePrint print;
    // One and two integer digits, and a number without any separator, so that the three texts need
    // different left edges to line up.
    const QStringList numbers{Decimal(QStringLiteral("1.5")), Decimal(QStringLiteral("12.25")),
                              QStringLiteral("100")};
    print.Compose([&](TTablePrint& P) {
        P.PrintTables.clear();
        std::vector<QStringList> rows;
        for (const QString& n : numbers)
            rows.push_back({QStringLiteral("Wert"), n});
        TPrintTable* table = AddTable(P, rows);
        // The alignment was never set by the test, so it is checked before printing. An ASSERT
        // inside the lambda leaves only the lambda: the table is then not printed, but the test
        // goes on after Compose.
        for (int32_t r = 0; r < table->Count(); ++r)
            ASSERT_EQ(table->Rows(r)->Items(1)->Alignment(), ptiaDecimal);
        P.PrintTable(table);
    });
    const QFont font = print.Options()->FontLongCaption();
    std::vector<int32_t> separators;
    for (const QString& n : numbers) {
        // The separator stands at the left edge of the label plus the width of the digits before
        // it: for "12.25" that is the width of "12". Without a separator, section returns the
        // whole text, so "100" is measured to its end.
        const QString integer = n.section(Rtl::FormatSettings().DecimalSeparator, 0, 0);
        separators.push_back(LeftOf(print, n) + print.CalcTextWidth(integer, font));
    }
    EXPECT_EQ(separators[0], separators[1]);
    // The integer ends where the others' separators are.
    EXPECT_EQ(separators[0], separators[2]);
}

TEST(CalcPrintTable, ALeftTextRunsOverEmptyCellsUpToTheNextContent) {
    TTablePrint print;
    TRect rect;
    const QString text =
        QStringLiteral("Ein langer Text, der ueber die leeren Nachbarzellen reicht");
    print.Compose([&](TTablePrint& P) {
        P.PrintTables.clear();
        // The header row gives all four columns some width. In the second row two empty cells
        // separate the long text from "Ende"; in the third nothing follows "x" at all.
        TPrintTable* table = AddTable(P, {{QStringLiteral("Kopf A"), QStringLiteral("Kopf B"),
                                           QStringLiteral("Kopf C"), QStringLiteral("Kopf D")},
                                          {text, QString(), QString(), QStringLiteral("Ende")},
                                          {QStringLiteral("x"), QString(), QString(), QString()}});
        // Wrapping is allowed here, and still the long text has to stay on one line, because it
        // borrows the room of the empty cells before it would wrap.
        table->WordWrap = true;
        rect = P.Rect;
        P.PrintTable(table);
    });
    const TLabelElement* longText = LabelWithText(print, text);
    const TLabelElement* next = LabelWithText(print, QStringLiteral("Ende"));
    const TLabelElement* last = LabelWithText(print, QStringLiteral("x"));
    ASSERT_TRUE(longText && next && last);
    EXPECT_EQ(longText->Text, text);
    EXPECT_FALSE(longText->WordWrap);
    // The label takes in both empty columns and stops 2500 units, or 2.5 mm, before the left edge
    // of "Ende".
    EXPECT_EQ(longText->PaintRect.Right, next->PaintRect.Left - 2500);
    // Nothing follows on its row: the text reaches the table's right edge.
    EXPECT_EQ(last->PaintRect.Right, rect.Right - 2500);
}

TEST(CalcPrintTable, ACellNoteAtTheParameterPrintsAfterItsRow) {
    TTablePrint print;
    print.Options()->SetNotes(true);
    // At this position a note goes directly below the row of its cell, so the second row has to
    // move down to make room.
    print.Options()->SetNotesPoss(TNormPrintOptions::ppParameter);
    print.Compose([](TTablePrint& P) {
        P.PrintTables.clear();
        TPrintTable* table = AddTable(P, {{QStringLiteral("Zeile 1"), QStringLiteral("1")},
                                          {QStringLiteral("Zeile 2"), QStringLiteral("2")}});
        table->Rows(0)->Items(1)->Note = QStringLiteral("Gemessen am Eintritt");
        table->Rows(0)->Items(1)->ParameterName = QStringLiteral("p1");
        P.PrintTable(table);
    });
    const TLabelElement* row1 = LabelWithText(print, QStringLiteral("Zeile 1"));
    const TLabelElement* row2 = LabelWithText(print, QStringLiteral("Zeile 2"));
    const TLabelElement* note = LabelWithText(print, QStringLiteral("Gemessen am Eintritt"));
    ASSERT_TRUE(row1 && row2 && note);
    // Vertical positions grow down the page, so the two comparisons place the note between the
    // rows.
    EXPECT_GT(note->PaintRect.Top, row1->PaintRect.Top);
    EXPECT_LT(note->PaintRect.Top, row2->PaintRect.Top);
}

TEST(CalcPrintTable, ATableWithoutRowsPrintsItsMarginsOnly) {
    TTablePrint print;
    int32_t before = 0, after = 0;
    print.Compose([&](TTablePrint& P) {
        P.PrintTables.clear();
        TPrintTable* table = AddTable(P, {});
        TFrameProp margins;
        margins.SetTop(3000);
        margins.SetBottom(2000);
        table->SetMargins(margins);
        // The vertical position is read just before and just after the call, so the difference is
        // what the table alone took up.
        before = P.Y;
        P.PrintTable(table);
        after = P.Y;
    });
    // 3000 above and 2000 below; the missing rows add no height.
    EXPECT_EQ(after - before, 5000);
}

// A value list of 60 records over two columns.
class ValueListPrint : public ::testing::Test {
protected:
    void SetUp() override {
        // The data set is attached and its fields are described before it is created, and records
        // are added only after that. AddValueSet takes names and values in pairs.
        list.SetCDS(&cds);
        list.SetParams({QStringLiteral("Nr"), QStringLiteral("dp")}, {ptInteger, ptFloat});
        cds.CreateDataSet();
        list.AddSelParams({QStringLiteral("Nr"), QStringLiteral("dp")});
        // The unit in brackets matters: the caption "Druckabfall [bar]" is printed as two header
        // rows, the name above and the unit below, which is why the table is expected to have two
        // headlines.
        list.OnGetCaption = [](TValList*, int32_t Index, QString& Caption) {
            Caption = Index == 0 ? QStringLiteral("Nr") : QStringLiteral("Druckabfall [bar]");
        };
        // Nr runs from 1 to 60 and dp from 0.5 to 30, which is enough for more than one page.
        for (int i = 1; i <= 60; ++i)
            list.AddValueSet({QStringLiteral("Nr"), i, QStringLiteral("dp"), 0.5 * i});
    }
    // Declared before the list that points to it, so it is destroyed after the list.
    TClientDataSet cds;
    TValList list;
};

TEST_F(ValueListPrint, BreaksOverPagesRepeatingBothHeaderRows) {
    TTablePrint print;
    print.Compose([&](TTablePrint& P) {
        TPrintTable* table = P.CreatePrintTable(&list);
        ASSERT_EQ(table->HeadlineCount, 2);
        P.PrintTable(table);
    });
    ASSERT_GE(print.PageList().size(), 2u);
    // The marker is compared with whole label texts, so it has to be a label of its own and not a
    // part of the caption.
    const QString continued = QStringLiteral(" (") + BasicDecl::rsFortsetzung.Text() + u')';
    for (std::size_t p = 0; p < print.PageList().size(); ++p) {
        // Collects the labels of page p only; pages count from 0. Both header texts must occur
        // once on each page, while the continuation marker is missing on the first page and
        // present on all later ones.
        QStringList texts;
        for (const auto& placed : PlacedOf<TLabelElement>(print))
            if (placed.Page == int(p)) texts << placed.Element->Text;
        SCOPED_TRACE(p);
        EXPECT_EQ(texts.count(QStringLiteral("Druckabfall")), 1);
        EXPECT_EQ(texts.count(QStringLiteral("[bar]")), 1);
        EXPECT_EQ(texts.contains(continued), p > 0);
    }
    // The last record must not be lost at a page break. Its "60" can only come from Nr, since dp
    // ends at 30.
    EXPECT_TRUE(LabelWithText(print, QStringLiteral("60")));
}

// A description list of three columns, the middle one not printed.
class TThreeColumnList : public tDescriptionListView {
public:
    TThreeColumnList() {
        AddItem(QStringLiteral("Bezeichnung"), 100, ftWideString, 40, true, true, Qt::AlignLeft);
        // Only this column passes false as its second flag, and it is the one that has to stay off
        // the page.
        AddItem(QStringLiteral("Intern"), 50, ftWideString, 10, true, false, Qt::AlignLeft);
        AddItem(QStringLiteral("Wert"), 50, ftFloat, 0, true, true, Qt::AlignRight);
        SetCaption(QStringLiteral("Ergebnisse"));
        SetActive(true);
    }
    int32_t GetRowCount() override { return 2; }
    QString GetEntry(int32_t Column, int32_t Row) override {
        // Row first, then column, both from 0. The column is the index in the list and counts the
        // unprinted one as well, so "Z1S2" is the second row of "Wert".
        return QStringLiteral("Z%1S%2").arg(Row).arg(Column);
    }
    Extended GetValueEntry(int32_t, int32_t) override { return 0; }
};

TEST(CalcPrintTable, ADescriptionListPrintsItsPrintedColumnsUnderHeadFontHeaders) {
    TCalcPrint print;
    UsePlainPages(print);
    QFont head(QStringLiteral("DejaVu Serif"), 12);
    // A serif family for the headers, so that the family of the caption label shows whether this
    // font was used.
    print.Options()->SetHeadFont4(head);
    TThreeColumnList list;
    print.AddCalcElement(&list);
    ASSERT_TRUE(print.MakePageList());
    const TLabelElement* caption = LabelWithText(print, QStringLiteral("Wert"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->Font().family(), head.family());
    EXPECT_TRUE(LabelWithText(print, QStringLiteral("Ergebnisse")));
    EXPECT_TRUE(LabelWithText(print, QStringLiteral("Z1S2")));
    EXPECT_FALSE(LabelWithText(print, QStringLiteral("Intern")));
    // The entry of the unprinted column must be missing as well, not only its caption.
    EXPECT_FALSE(LabelWithText(print, QStringLiteral("Z0S1")));
    const TPrintTable* table = print.FindTable(&list);
    ASSERT_TRUE(table);
    // With the middle column dropped, cell 1 of the table is column 2 of the list, and its
    // Qt::AlignRight arrives as ptiaRight.
    EXPECT_EQ(table->Rows(0)->Items(1)->Align(), ptiaRight);
}

// Two grids of the grid form, the second with longer values, and a module
// window whose table-equivalence list may put them into one group.
class GroupedGrids : public GridForm {
protected:
    void SetUp() override {
        GridForm::SetUp();
        binding.Main()->p1()->SetValue(5);
        binding.Main()->p2()->SetValue(4);
        // Six digits before the separator against the single one of p2. Columns that each fit
        // their own grid therefore put the separators at different places.
        binding.Main()->dpin()->SetValue(123456.75L);
        AddRow(QStringLiteral("p1"));
        AddRow(QStringLiteral("p2"));
        Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
               Row(QStringLiteral("p2"), QStringLiteral("p2"))});
        // The inherited grid pointer is kept here, turned to the second grid while that one gets
        // its row, and put back afterwards. Separators and the test below expect it to mean the
        // first grid.
        TCalcControlGrid* first = grid;
        second = new TCalcControlGrid(&form);
        // The equivalence list names grids by their object names, so this text has to match the
        // one the test passes.
        second->setObjectName(QStringLiteral("Grid2"));
        second->setGeometry(0, 300, 800, 100);
        table2.SetFirstColIndex(1);
        second->SetCalcItemTable(&table2);
        grid = second;
        AddRow(QStringLiteral("dpin"));
        table2.SetAutoRow(false);
        table2.SetRows({Row(QStringLiteral("dpin"), QStringLiteral("dpin"))});
        table2.SetCalcSource(&binding.source);
        // Refreshed only when rows and source are both set, so that the cell has a value to show.
        second->RefreshRows();
        second->RefreshVisible();
        grid = first;
        window.DontPrint = new TDontPrint(&window);
        document = new TGridTestDocument(&window);
        UsePlainPages(print);
        print.SetSuperCalcModule(document);
    }
    // The composer lets go of the document before the members of the fixture are destroyed.
    void TearDown() override { print.SetSuperCalcModule(nullptr); }
    // Where the decimal separators of p2 in the first grid and of dpin in
    // the second stand: both cells lie in the first column of values.
    std::pair<int32_t, int32_t> Separators() {
        // A composer finds its groups when it makes its tables.
        print.PrintTables.clear();
        // The composer is emptied and given both grids again, so each call starts from the same
        // state and picks up the equivalence list as it stands now.
        print.Clear();
        print.AddCalcElement(grid);
        print.AddCalcElement(second);
        EXPECT_TRUE(print.MakePageList());
        // The cells show the values in the display format of their fields.
        const auto at = [&](const QString& Leading) {
            // Takes the first label that begins with these digits. Only the leading ones are
            // given, "123" for 123456.75, so that a thousands separator in the display format does
            // no harm.
            for (const auto& placed : PlacedOf<TLabelElement>(print)) {
                const QString& text = placed.Element->Text;
                if (!text.startsWith(Leading)) continue;
                const QString integer = text.section(Rtl::FormatSettings().DecimalSeparator, 0, 0);
                return placed.Element->PaintRect.Left +
                       print.CalcTextWidth(integer, placed.Element->Font());
            }
            // The lambda returns a value, so it cannot use ASSERT. It records the failure and
            // returns -1 instead.
            ADD_FAILURE() << Leading.toStdString();
            return -1;
        };
        return {at(QStringLiteral("4")), at(QStringLiteral("123"))};
    }

    TCalcItemTable table2;
    TCalcControlGrid* second = nullptr;
    TFormFluvonMain window;
    TGridTestDocument* document = nullptr;
    TCalcPrint print;
};

TEST_F(GroupedGrids, GridsOfOneGroupPrintWithEqualColumnsAlthoughTheirContentsDiffer) {
    // Without a list the separators differ. This shows that the equality further down comes from
    // the grouping and not from the values.
    const auto apart = Separators();
    EXPECT_NE(apart.first, apart.second);
    window.DontPrint->SetTableEquiList({QStringLiteral("Grid"), QStringLiteral("Grid2")});
    const auto grouped = Separators();
    EXPECT_EQ(grouped.first, grouped.second);
    // Groups are numbered from 0, and the first group of the list gets that number.
    EXPECT_EQ(print.FindTable(grid)->GroupId, 0);
    // The "-" entry ends one group and begins the next, so each grid is alone again and returns to
    // its own widths. It also shows that the grouping of the previous run is not kept.
    window.DontPrint->SetTableEquiList(
        {QStringLiteral("Grid"), QStringLiteral("-"), QStringLiteral("Grid2")});
    const auto split = Separators();
    EXPECT_NE(split.first, split.second);
}

} // namespace

} // namespace FluvonPrintMainTablesTest
