/*
 * Checks how a valve table fills itself from a grid, with or without a data set, or from a list
 * view, and what it then reports about cells, columns and state. A shared fixture builds a small
 * data set and a grid over it; the tests without a data set fill their own widgets. A table is
 * read first and queried afterwards, and failed reads are checked for what they leave behind. The
 * last test covers the step before printing, which needs no read.
 */
#include "modules/controlvalves/SCMControlValvesTables.h"

#include "base/controls/DBGridModel.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"

#include <QTableView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A characteristic table as the window shows it: hidden number, name and
// caption, the short caption and the unit, then ColumnsOfStroke stroke
// columns, over a data set whose fields stand in another order than the
// grid's columns.
struct TGridOverDataSet {
    explicit TGridOverDataSet(int ColumnsOfStroke) {
        QStringList fields{QStringLiteral("Unit"), QStringLiteral("No"), QStringLiteral("Name"),
                           QStringLiteral("Caption"), QStringLiteral("ShortCaption")};
        // Two stroke columns give the fields p5 and p30.
        for (int c = 0; c < ColumnsOfStroke; ++c) fields << QStringLiteral("p%1").arg(25 * c + 5);
        for (const QString& field : fields) cds.FieldDefs().Add(field, ftWideString, 30);
        cds.CreateDataSet();
        const char* const rows[][3] = {{"kv", "m³/h", "4,1"}, {"p2", "bar", "6,0"}};
        for (const auto& row : rows) {
            cds.Append();
            cds.FieldByName(QStringLiteral("No"))->SetAsString(QStringLiteral("0"));
            cds.FieldByName(QStringLiteral("Name"))->SetAsString(QString::fromUtf8(row[0]));
            cds.FieldByName(QStringLiteral("Caption"))->SetAsString(QStringLiteral("-"));
            cds.FieldByName(QStringLiteral("ShortCaption"))->SetAsString(QString::fromUtf8(row[0]));
            // The unit holds a non-ASCII character, so the bytes must be decoded as UTF-8; Latin-1
            // would turn "³" into two characters.
            cds.FieldByName(QStringLiteral("Unit"))->SetAsString(QString::fromUtf8(row[1]));
            // The column index is appended to the row's text so that each stroke cell is distinct:
            // "4,10" and "4,11" in the first record, "6,00" and "6,01" in the second.
            for (int c = 0; c < ColumnsOfStroke; ++c)
                cds.FieldByName(QStringLiteral("p%1").arg(25 * c + 5))
                    ->SetAsString(QString::fromUtf8(row[2]) + QString::number(c));
            cds.Post();
        }
        model = new TDBGridModel(&grid);
        model->SetDataSet(&cds);
        // Unit is field 0 but column 4, so a reader that took field positions for column positions
        // would return wrong cells.
        for (const char* field : {"No", "Name", "Caption", "ShortCaption", "Unit"})
            model->AddColumn(QLatin1String(field));
        for (int c = 0; c < ColumnsOfStroke; ++c) model->AddColumn(QStringLiteral("p%1").arg(25 * c + 5));
        grid.setModel(model);
        // Hiding works only once the model has supplied the columns, since the header ignores
        // sections it does not have.
        for (int c = 0; c < 3; ++c) grid.setColumnHidden(c, true);
        // Leaves the cursor on the last record, so a read that started from the current position
        // would miss the first one.
        cds.Last();
    }

    // Members are destroyed in reverse order, so the grid goes before the data set its model
    // reads.
    TClientDataSet cds;
    QTableView grid;
    TDBGridModel* model = nullptr;
};

} // namespace

TEST(ValveTable, ItCopiesTheCellsTheGridShowsFromTheirFieldsAndItsColumns) {
    TGridOverDataSet source(2);
    TDescriptionListViewValveTable table;
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(table.Caption(), QStringLiteral("Wertetabelle der Kennlinien"));
    table.ReadCDS(&source.cds, &source.grid);
    EXPECT_TRUE(table.Active());
    ASSERT_EQ(table.GetRowCount(), 2) << "all records, from the first";
    ASSERT_EQ(table.ColumnCount(), 7);
    EXPECT_EQ(table.GetEntry(1, 0), QStringLiteral("kv"));
    EXPECT_EQ(table.GetEntry(4, 0), QStringLiteral("m³/h")) << "the field the column shows";
    EXPECT_EQ(table.GetEntry(6, 1), QStringLiteral("6,01"));
    // Column 7 and row 2 are the first indexes past the end, -1 the last before the start; each
    // yields an empty text.
    for (const auto& [column, row] : {std::pair{7, 0}, std::pair{-1, 0}, std::pair{0, 2},
                                      std::pair{0, -1}})
        EXPECT_EQ(table.GetEntry(column, row), QString()) << column << "," << row;
    EXPECT_TRUE(MathUtil::IsNA(table.GetValueEntry(5, 0))) << "the table has texts only";

    // The kind follows the position: columns 0 to 3 are labels, 4 is the unit, and the stroke
    // columns from 5 on are values.
    const TEDescriptionListViewColumnKind kinds[] = {dlvckLabel, dlvckLabel, dlvckLabel,
                                                      dlvckLabel, dlvckCalcUnit, dlvckValue,
                                                      dlvckValue};
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(table.GetColumnKind(c), kinds[c]) << c;
        EXPECT_EQ(table.ColumnCaptionAlignment(c),
                  c >= 5 ? Qt::Alignment(Qt::AlignHCenter) : Qt::Alignment(Qt::AlignLeft))
            << c;
        // The three columns hidden in the grid are still copied, but reported as not visible.
        EXPECT_EQ(table.ColumnVisible(c), c >= 3) << c;
    }
    EXPECT_EQ(table.ColumnCaption(5), QStringLiteral("p5"));
}

TEST(ValveTable, AGridWithoutADataSetGivesTheTextsItShows) {
    QTableWidget grid(1, 5);
    const char* const texts[] = {"0", "h", "Hub - h", "h", "%"};
    // The widget takes ownership of the items.
    for (int c = 0; c < 5; ++c) grid.setItem(0, c, new QTableWidgetItem(QLatin1String(texts[c])));
    TDescriptionListViewValveTable table;
    table.ReadCDS(nullptr, &grid);
    ASSERT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetEntry(2, 0), QStringLiteral("Hub - h"));
    EXPECT_EQ(table.GetColumnKind(4), dlvckCalcUnit);
    EXPECT_EQ(table.ColumnCaptionAlignment(4), Qt::Alignment(Qt::AlignLeft))
        << "five columns: no centred caption";
}

TEST(ValveTable, WithoutAViewOrAUnitColumnItFailsAfterWhatItCouldTake) {
    TGridOverDataSet source(2);
    TDescriptionListViewValveTable table;
    // A successful read comes first, so the checks below show that a failed one drops the old rows
    // and the active state.
    table.ReadCDS(&source.cds, &source.grid);
    ASSERT_TRUE(table.Active());
    EXPECT_THROW(table.ReadCDS(&source.cds, nullptr), EListError);
    EXPECT_FALSE(table.Active()) << "an empty table is not printed";
    EXPECT_EQ(table.GetRowCount(), 0);

    // Three columns leave no column 4 for the unit. The read throws, yet the cells and column
    // kinds taken before that stay readable.
    QTableWidget narrow(1, 3);
    narrow.setItem(0, 1, new QTableWidgetItem(QStringLiteral("kv")));
    EXPECT_THROW(table.ReadCDS(nullptr, &narrow), EListError);
    EXPECT_EQ(table.GetEntry(1, 0), QStringLiteral("kv"));
    EXPECT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(table.GetColumnKind(2), dlvckLabel);
}

TEST(ValveTable, AListViewGivesItsItemsWithTheirSubItems) {
    QTreeWidget list;
    list.setColumnCount(6);
    list.setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Name"), QStringLiteral("Text"),
                          QStringLiteral("Bezeichnung"), QStringLiteral("Einheit"),
                          QStringLiteral("5%")});
    // Constructing the item with the tree as parent adds it as a top-level row and hands over
    // ownership.
    auto* item = new QTreeWidgetItem(&list);
    for (int c = 0; c < 6; ++c) item->setText(c, QStringLiteral("c%1").arg(c));
    TDescriptionListViewValveTable table;
    table.ReadListView(&list);
    EXPECT_TRUE(table.Active());
    ASSERT_EQ(table.GetRowCount(), 1);
    EXPECT_EQ(table.GetEntry(0, 0), QStringLiteral("c0")) << "the item's caption";
    EXPECT_EQ(table.GetEntry(5, 0), QStringLiteral("c5"));
    EXPECT_EQ(table.GetColumnKind(3), dlvckLabel);
    EXPECT_EQ(table.GetColumnKind(4), dlvckCalcUnit);
    // With six columns the stroke column stays left-aligned, whereas column 5 of the seven-column
    // grid is centred.
    EXPECT_EQ(table.ColumnCaptionAlignment(5), Qt::Alignment(Qt::AlignLeft));

    EXPECT_THROW(table.ReadListView(nullptr), EListError);
    EXPECT_FALSE(table.Active());
    EXPECT_EQ(table.GetRowCount(), 0);
}

TEST(ValveTable, BeforePrintingItIsTitledAndTellsItsEvent) {
    TDescriptionListViewValveTable table;
    // A different caption is set first, so the check in the handler proves that the title is
    // restored before the event fires.
    table.SetCaption(QStringLiteral("anders"));
    // Stays null if the handler is never called, which makes the final comparison fail too.
    QObject* sender = nullptr;
    table.OnBeforePrint = [&](QObject* Sender) {
        EXPECT_EQ(table.Caption(), QStringLiteral("Wertetabelle der Kennlinien"));
        sender = Sender;
    };
    table.DoBeforePrint();
    EXPECT_EQ(sender, &table);
}
