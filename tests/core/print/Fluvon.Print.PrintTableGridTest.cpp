/*
 * Converts a control grid on a form into a print table and checks which rows, columns, captions,
 * icons and margins arrive there. A test places labels, cells and buttons, calls Start with the
 * row descriptions, sets parameter states and print options, and then runs Convert, which reads
 * the grid as it is at that moment. The result stays in converter.Table, is filled again by a
 * further conversion, and is deleted by the fixture. A test that lends a table of its own must
 * take it back before it ends.
 */
#include "core/print/Fluvon.Print.PrintTable.h"

#include "tests/core/controls/CalcControlGridForm.h"

#include "core/print/NormPrintOptions.h"

#include <gtest/gtest.h>

namespace {

// The grid form with print options and a converter that prints it.
class GridPrintTable : public GridForm {
protected:
    // The converter works on plain pointers to the print options and the calculation document.
    // Both belong to the fixture, so setting them once serves all conversions of a test.
    void SetUp() override {
        GridForm::SetUp();
        converter.Options = &options;
        converter.SuperCalcModule = &binding.document;
    }
    // Deletes whatever table the converter still holds, so the pointer must be null or refer to a
    // table on the heap when a test ends.
    void TearDown() override { delete converter.Table; }

    // A fresh grid in place of the fixture's, and no table yet.
    void NewGrid() {
        delete converter.Table;
        // Convert refills a table it finds here, so a pointer left standing after the delete would
        // make the next conversion write to freed memory.
        converter.Table = nullptr;
        delete grid;
        grid = new TCalcControlGrid(&form);
        grid->setObjectName(QStringLiteral("Grid"));
        grid->setGeometry(0, 0, 800, 300);
        // This table is the fixture's list of grid items, not the print table in converter.Table.
        grid->SetCalcItemTable(&table);
    }

    // A row of three cells with the labels and unit button asked for.
    void AddPrintRow(const QString& Name, bool LongLabel, bool ShortLabel, bool Unit) {
        if (LongLabel) Label(QStringLiteral("LongLabel"), Name, Name);
        if (ShortLabel) Label(QStringLiteral("ShortLabel"), Name, Name);
        if (Unit) UnitButton(Name);
        // The first cell carries the bare name and the others a number from 2 on: "p1" gives p1,
        // p12 and p13, which are also the names of the parameters behind them.
        for (int c = 0; c < 3; ++c)
            Cell(Name + (c == 0 ? QString() : QString::number(c + 1)),
                 Name + (c == 0 ? QString() : QString::number(c + 1)));
    }
    // The reference points to the table kept in the converter. A second call fills that table
    // again, so a reference from an earlier call then shows the new content.
    TPrintTable& Convert() {
        converter.Convert(grid);
        return *converter.Table;
    }
    static QStringList Texts(const TPrintTableRow& Row) {
        QStringList texts;
        for (int32_t i = 0; i < Row.Count(); ++i)
            texts << Row.Items(i)->AsString();
        return texts;
    }

    TNormPrintOptions options;
    TPrintTableToCalcControlGridConverter converter;
};

TEST_F(GridPrintTable, CaptionColumnsFollowTheLabelsAndUnitButtonsOfPrintedRows) {
    struct TCase {
        bool Long, Short, Unit;
        int32_t FixColLeft, FixColRight, Cells;
    };
    // Cells is the sum of left caption columns, three value cells and the unit column: both labels
    // without a unit make 2 + 3 + 0 = 5, a long label alone 1 + 3 + 0 = 4.
    const TCase cases[] = {
        {true, false, true, 1, 1, 5},
        {true, false, false, 1, 0, 4},
        {false, true, true, 1, 1, 5},
        {true, true, false, 2, 0, 5},
    };
    for (const TCase& c : cases) {
        // A fresh grid keeps rows and design properties of the previous case out of this one.
        NewGrid();
        grid->DesignProperties().WantLongLabel = c.Long;
        grid->DesignProperties().WantShortLabel = c.Short;
        AddPrintRow(QStringLiteral("p1"), c.Long, c.Short, c.Unit);
        AddPrintRow(QStringLiteral("p2"), c.Long, c.Short, c.Unit);
        Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
               Row(QStringLiteral("p2"), QStringLiteral("p2"))});
        const TPrintTable& table = Convert();
        SCOPED_TRACE(testing::Message() << c.Long << c.Short << c.Unit);
        EXPECT_EQ(table.FixColLeft, c.FixColLeft);
        EXPECT_EQ(table.FixColRight, c.FixColRight);
        EXPECT_EQ(table.HeadlineCount, 0);
        // Asserted, not just expected, because Rows gives nullptr for a missing row and the next
        // lines dereference it.
        ASSERT_EQ(table.Count(), 2);
        EXPECT_EQ(table.Rows(0)->Count(), c.Cells);
        if (c.Long) {
            EXPECT_EQ(table.Rows(0)->Items(0)->AsString(), QStringLiteral("Groesse p1"));
        }
        // With both labels the long one is at index 0 and the short one at index 1, aligned right
        // towards the values.
        if (c.Long && c.Short) {
            EXPECT_EQ(table.Rows(0)->Items(1)->Alignment(), ptiaRight);
        }
        if (c.Unit) {
            // The unit is the last cell of the row, index 4 of 5, and takes its text from the
            // caption of the grid's unit button.
            EXPECT_EQ(table.Rows(0)->Items(c.Cells - 1)->AsString(),
                      grid->Rows().Items(0)->UnitButton->Caption());
        }
    }
    // Looks at the table of the last case; grid is by then the one made for that case.
    EXPECT_EQ(converter.Table->SourceObject, grid);
    EXPECT_EQ(converter.Table->Options, &options);
}

TEST_F(GridPrintTable, HiddenAndUnprintedRowsAreSkipped) {
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("p2"));
    AddRow(QStringLiteral("dpin"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
           Row(QStringLiteral("p2"), QStringLiteral("p2")),
           Row(QStringLiteral("dpin"), QStringLiteral("dpin"))});
    // The dpin row shows three parameters, one per cell. All three are switched off so that
    // nothing is left to show in it.
    for (TInputParameter* p :
         {binding.Main()->dpin(), binding.Main()->dpin2(), binding.Main()->dpin3()})
        p->SetUtilized(false);
    grid->RefreshVisible();
    // Want arrives with the grid's own decision; the handler lowers it for row 0 and leaves it
    // alone for the others.
    grid->OnWantPrintRow = [](QObject*, int32_t Row, bool& Want) {
        if (Row == 0) Want = false;
    };
    const TPrintTable& table = Convert();
    // Of three rows, dpin is hidden and p1 is refused by the handler, which leaves p2.
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(table.Rows(0)->Items(0)->AsString(), QStringLiteral("p2"));
}

TEST_F(GridPrintTable, ColumnCaptionsHeadTheirOwnColumns) {
    AddRow(QStringLiteral("p1"));
    TCitColumn first, second, third;
    first.Caption = QStringLiteral("Min");
    third.Caption = QStringLiteral("Max");
    third.HeaderAlignment = ptiaCenter;
    table.SetColumns({first, second, third});
    table.SetAutoCol(false);
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    // The middle column is not printed: "Max" stands over the second value cell.
    binding.Main()->p12()->SetUtilized(false);
    const TPrintTable& printed = Convert();
    EXPECT_EQ(printed.HeadlineCount, 1);
    ASSERT_EQ(printed.Count(), 2);
    const TPrintTableRow& head = *printed.Rows(0);
    // The headline starts with an empty cell over the row captions. "Max" follows "Min" directly,
    // as the column dropped between them takes its headline cell with it.
    EXPECT_EQ(Texts(head), (QStringList{QString(), QStringLiteral("Min"), QStringLiteral("Max")}));
    // No header alignment was set for "Min", so this is the default; "Max" brings its own.
    EXPECT_EQ(head.Items(1)->Alignment(), ptiaLeft);
    EXPECT_EQ(head.Items(2)->Alignment(), ptiaCenter);
    EXPECT_FALSE(head.Items(2)->WantIconIndent());
    EXPECT_EQ(head.Items(2)->Font().family(), options.HeadFont4().family());
    // One caption, the two value cells still in use and one unit. The headline has no cell for the
    // unit and is one shorter.
    EXPECT_EQ(printed.Rows(1)->Count(), 1 + 2 + 1);
    // Without column captions there is no headline.
    grid->PrintOptions().WantColCaptions = false;
    EXPECT_EQ(Convert().HeadlineCount, 0);
}

TEST_F(GridPrintTable, AnUnprintedFirstRowWithoutItemsHeadsTheCaptionColumns) {
    Label(QStringLiteral("ShortLabel"), QStringLiteral("kopf"), QString())
        ->SetUserCaption(QStringLiteral("Punkt"));
    // These cells and their row name no calculation item, so the row consists of captions only.
    for (const char* root : {"kopf", "kopf2", "kopf3"})
        Cell(QString::fromLatin1(root), QString());
    AddRow(QStringLiteral("p1"));
    TCitColumn first;
    first.Caption = QStringLiteral("Min");
    table.SetColumns({first});
    table.SetAutoCol(false);
    Start({Row(QStringLiteral("kopf")), Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    // Refuses row 0 and keeps the grid's decision for the rest; assigning Row != 0 alone would
    // also bring back rows the grid had hidden.
    grid->OnWantPrintRow = [](QObject*, int32_t Row, bool& Want) { Want = Want && Row != 0; };
    const TPrintTable& printed = Convert();
    // Row 0 is not printed as a row, yet its label "Punkt" fills the headline cell over the
    // captions that would otherwise be empty.
    ASSERT_EQ(printed.HeadlineCount, 1);
    ASSERT_EQ(printed.Count(), 2);
    EXPECT_EQ(Texts(*printed.Rows(0)),
              (QStringList{QStringLiteral("Punkt"), QStringLiteral("Min")}));
    EXPECT_EQ(printed.Rows(1)->Items(0)->AsString(), QStringLiteral("p1"));
}

TEST_F(GridPrintTable, RowsSharingARadioButtonShowItOnTheFirstOnly) {
    // Both buttons belong to the switch P2OrDp, one for state 0 and one for state 1. The number at
    // the end of a row description below names the state whose button the row uses.
    Radio(QStringLiteral("P2OrDp0"))->SetCalcMultiSwitchStateI(0);
    Radio(QStringLiteral("P2OrDp1"))->SetCalcMultiSwitchStateI(1);
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("p2"));
    AddRow(QStringLiteral("dpin"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"), QStringLiteral("P2OrDp"), 1),
           Row(QStringLiteral("p2"), QStringLiteral("p2"), QStringLiteral("P2OrDp"), 0),
           Row(QStringLiteral("dpin"), QStringLiteral("dpin"), QStringLiteral("P2OrDp"), 0)});
    // State 0 leaves the button of p1 (state 1) unchecked and checks the one shared by p2 and
    // dpin.
    binding.Main()->P2OrDp()->SetSwitchStatus(0);
    const TPrintTable& printed = Convert();
    ASSERT_EQ(printed.Count(), 3);
    // The icons sit in the caption cell, index 0, and are compared by resource name.
    auto icons = [&](int32_t Row) {
        QStringList names;
        for (const TPrintTableIcon& icon : printed.Rows(Row)->Items(0)->Icons)
            names << icon.ResName;
        return names;
    };
    EXPECT_EQ(icons(0), QStringList{QStringLiteral("RBUNCHECKED")});
    EXPECT_EQ(icons(1), QStringList{QStringLiteral("RBCHECKED")});
    // dpin uses the same button as p2 above it, so the icon is not repeated.
    EXPECT_EQ(icons(2), QStringList());
    // Rows below a radio button keep the room of its icon.
    EXPECT_TRUE(printed.Rows(2)->Items(0)->WantIconIndent());
}

TEST_F(GridPrintTable, RowWithoutRadioButtonDropsTheIconRoom) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    // The counterpart to the test before: with no radio button in the table the captions are not
    // indented.
    EXPECT_FALSE(Convert().Rows(0)->Items(0)->WantIconIndent());
}

TEST_F(GridPrintTable, DisabledParametersPrintEmptyAndReadOnlyOnesTheirText) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    TGridTestModule* m = binding.Main();
    m->p1()->SetValue(2.5L);
    m->p12()->SetValue(3.5L);
    m->p13()->SetValue(4.5L);
    // The parameter keeps its 3.5; being disabled is enough to print an empty cell. The read-only
    // one prints its 4.5.
    m->p12()->SetEnabled(false);
    m->p13()->SetReadOnly(true);
    const TPrintTable& printed = Convert();
    // In order: caption, the three values, unit.
    EXPECT_EQ(Texts(*printed.Rows(0)),
              (QStringList{QStringLiteral("p1"), QStringLiteral("2.5"), QString(),
                           QStringLiteral("4.5"), grid->Rows().Items(0)->UnitButton->Caption()}));
    EXPECT_EQ(printed.Rows(0)->Items(1)->Alignment(), ptiaDecimal);
    EXPECT_EQ(printed.Rows(0)->Items(1)->ParameterName, m->p1()->GetHint(ahAuto));
}

TEST_F(GridPrintTable, SymbolsShowTheInfoIconOfACalculatedValue) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    form.show();
    TGridTestModule* m = binding.Main();
    m->p1()->SetValuesParallel(2.5L, isCalculated, 0, false);
    m->p12()->SetValue(3.0L);
    auto indexes = [](const TPrintTableItem& Cell) {
        std::vector<int32_t> result;
        for (const TPrintTableIcon& icon : Cell.Icons)
            result.push_back(icon.ImageIndex);
        return result;
    };
    const TPrintTable& printed = Convert();
    // A value cell has two icon places, and -1 marks one without an image. The calculated p1 shows
    // image 4 in the first; p12, set by a plain SetValue, leaves both unused.
    EXPECT_EQ(indexes(*printed.Rows(0)->Items(1)), (std::vector<int32_t>{4, -1}));
    EXPECT_EQ(indexes(*printed.Rows(0)->Items(2)), (std::vector<int32_t>{-1, -1}));
    options.SetPrintSymbols(false);
    // Without symbols the places themselves are gone, not just set to -1.
    EXPECT_TRUE(Convert().Rows(0)->Items(1)->Icons.empty());
}

TEST_F(GridPrintTable, MarginsBecomePageUnitsAndATableIsRefilled) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    grid->PrintOptions().Margins.SetLeft(5);
    grid->PrintOptions().Margins.SetBottom(2);
    grid->PrintOptions().Description = QStringLiteral("Betriebspunkte");
    grid->SetCaption(QStringLiteral("Druecke"));
    // Two rows are put in beforehand. One row afterwards shows that the conversion empties the
    // table first and does not append.
    TPrintTable own;
    own.Add()->Add();
    own.Add()->Add();
    converter.Table = &own;
    converter.Convert(grid);
    // The table lives on the stack, so it must be taken back before TearDown deletes what the
    // converter holds.
    converter.Table = nullptr;
    EXPECT_EQ(own.Count(), 1);
    // Grid margins are multiplied by 1000: 5 becomes 5000 and 2 becomes 2000.
    EXPECT_EQ(own.Margins()->Left(), 5000);
    EXPECT_EQ(own.Margins()->Bottom(), 2000);
    EXPECT_EQ(own.Caption, QStringLiteral("Druecke"));
    EXPECT_EQ(own.Description, QStringLiteral("Betriebspunkte"));
}

} // namespace
