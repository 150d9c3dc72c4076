/*
 * Pins down how a print table types, aligns, formats and styles its cells, and when a row counts
 * as printable. Tests build their cells through the table of a TTableFixture, write a text or a
 * value, and read back kind, alignment, font and printed text. Options, flags and formats may
 * change after a cell exists, and the next read follows them, so the tests often alter one setting
 * and ask the same cell again. One test swaps the global number separators and has to put them
 * back.
 */
#include "core/print/Fluvon.Print.PrintTable.h"

#include "base/declarations/UsefulClasses.h"
#include "base/rtl/FormatSettings.h"
#include "core/print/NormPrintOptions.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

namespace {

// A table with the default options and one headline row before the rows a
// test adds; the cells of row 1 are inner cells from index 1 on.
struct TTableFixture {
    // The table gets a pointer to the options, so a test can change them later and the table
    // follows. The added row takes index 0 and is the headline, as HeadlineCount starts at 1; rows
    // added by a test begin at index 1.
    TTableFixture() {
        table.Options = &options;
        table.Add();
    }
    // Each call opens a new row, so the cell is at index 0 of a row of its own and cells of one
    // test do not influence each other.
    TPrintTableItem* Cell(const QString& Text) {
        TPrintTableItem* cell = table.Add()->Add();
        cell->SetAsString(Text);
        return cell;
    }
    // Declared before the table, so it is destroyed after it and the pointer in table.Options
    // holds for the table's whole life.
    TNormPrintOptions options;
    TPrintTable table;
};

TEST(PrintTableItem, WrittenTextsAreTypedAlignedAndPrintedAsWritten) {
    struct TCase {
        QString Text;
        TETableItemValueKind Kind;
        TEPrintTableItemAlign Alignment;
    };
    // The exponent alone makes "1e-3" a float although it has no decimal separator. An empty text
    // is still a string, unlike the ptvkNull of a cell whose value cannot be printed.
    const TCase cases[] = {
        {QStringLiteral("12"), ptvkInteger, ptiaDecimal},
        {QStringLiteral("abc"), ptvkSting, ptiaLeft},
        {QStringLiteral("1e-3"), ptvkFloat, ptiaDecimal},
        {QStringLiteral("-7"), ptvkInteger, ptiaDecimal},
        {QString(), ptvkSting, ptiaLeft},
    };
    TTableFixture f;
    for (const TCase& c : cases) {
        TPrintTableItem* cell = f.Cell(c.Text);
        EXPECT_EQ(cell->ValueKind(), c.Kind) << c.Text.toStdString();
        EXPECT_EQ(cell->Alignment(), c.Alignment) << c.Text.toStdString();
        // The text comes back as written: "1e-3" is not turned into 0.001.
        EXPECT_EQ(cell->AsString(), c.Text);
    }
    TPrintTableItem* integer = f.Cell(QStringLiteral("12"));
    EXPECT_EQ(integer->AsInteger(), 12);
    // The accessors do not convert into each other: an integer cell reads as 0 through AsFloat, so
    // a caller has to look at ValueKind first.
    EXPECT_EQ(integer->AsFloat(), 0);
    TPrintTableItem* number = f.Cell(QStringLiteral("1e-3"));
    EXPECT_DOUBLE_EQ(double(number->AsFloat()), 0.001);
    // An explicit alignment wins; a new value drops the written text.
    number->SetAlign(ptiaRight);
    EXPECT_EQ(number->Alignment(), ptiaRight);
    number->SetValue(2.0 / 3);
    // 2.0 / 3 is 0.66666..., rounded to four significant digits.
    EXPECT_EQ(number->AsString(), QStringLiteral("0.6667"));
}

TEST(PrintTableItem, ThousandSeparatorsAndBlanksStillReadAsANumber) {
    TFormatSettings& settings = Rtl::FormatSettings();
    const TFormatSettings saved = settings;
    // The settings are global. The guard restores them however the test ends; without it, later
    // tests would read numbers with a decimal comma.
    const auto restore = qScopeGuard([&] { settings = saved; });
    settings.DecimalSeparator = u',';
    settings.ThousandSeparator = u'.';
    TTableFixture f;
    TPrintTableItem* cell = f.Cell(QStringLiteral("1 234,5"));
    EXPECT_EQ(cell->ValueKind(), ptvkFloat);
    // The blank between the digits is skipped and the comma starts the fraction, giving 1234.5,
    // while the printed text keeps both.
    EXPECT_DOUBLE_EQ(double(cell->AsFloat()), 1234.5);
    EXPECT_EQ(cell->AsString(), QStringLiteral("1 234,5"));
}

TEST(PrintTableItem, BooleansPrintByTheirFormat) {
    struct TCase {
        QString Format;
        bool Value;
        QString Printed;
    };
    // "J/N", "yes" and "*" print ja or nein; the X formats print a mark for true and nothing for
    // false. An unknown format such as "Q" prints nothing even for true, and no format at all
    // gives "True".
    const TCase cases[] = {
        {QStringLiteral("J/N"), true, QStringLiteral("ja")},
        {QStringLiteral("J/N"), false, QStringLiteral("nein")},
        {QStringLiteral("yes"), true, QStringLiteral("ja")},
        {QStringLiteral("*"), false, QStringLiteral("nein")},
        {QStringLiteral("X"), true, QStringLiteral("X")},
        {QStringLiteral("x"), false, QString()},
        {QStringLiteral("Q"), true, QString()},
        {QString(), true, QStringLiteral("True")},
    };
    TTableFixture f;
    for (const TCase& c : cases) {
        TPrintTableItem* cell = f.table.Add()->Add();
        cell->SetValue(c.Value);
        cell->SetStringFormat(c.Format);
        EXPECT_EQ(cell->AsString(), c.Printed) << c.Format.toStdString() << ' ' << c.Value;
        EXPECT_EQ(cell->Alignment(), ptiaCenter);
    }
}

TEST(PrintTableItem, NumbersWithoutTextUseTheFormatOrFourSignificantDigits) {
    TTableFixture f;
    TPrintTableItem* cell = f.table.Add()->Add();
    cell->SetValue(3.14159265);
    EXPECT_EQ(cell->AsString(), QStringLiteral("3.142"));
    cell->SetStringFormat(QStringLiteral("0.0"));
    EXPECT_EQ(cell->AsString(), QStringLiteral("3.1"));
    // The format belongs to the cell and outlives a change of value: 7 prints as "7.0" under
    // "0.0", and as "7" once the format is cleared.
    cell->SetValue(7);
    EXPECT_EQ(cell->AsString(), QStringLiteral("7.0"));
    cell->SetStringFormat(QString());
    EXPECT_EQ(cell->AsString(), QStringLiteral("7"));
    // 64-bit integers are no printable value.
    cell->SetValue(qint64(5));
    // The refused value also replaces the 7 set before, so the cell goes empty instead of printing
    // the old number.
    EXPECT_EQ(cell->ValueKind(), ptvkNull);
    EXPECT_EQ(cell->AsString(), QString());
}

TEST(PrintTableItem, HeadlinesAndCaptionColumnsAreBoldByDefault) {
    TTableFixture f;
    TPrintTableItem* head = f.table.Rows(0)->Add();
    TPrintTableRow* row = f.table.Add();
    TPrintTableItem* caption = row->Add();
    TPrintTableItem* value = row->Add();
    EXPECT_TRUE(head->Font().bold());
    EXPECT_FALSE(caption->Font().bold());
    EXPECT_FALSE(value->Font().bold());
    // The cells exist already when the flag changes, so Font() has to work out the style at the
    // time of the call.
    f.table.WantBoldRowCaption = true;
    EXPECT_TRUE(caption->Font().bold());
    EXPECT_FALSE(value->Font().bold());
    f.table.WantBoldRowCaption = false;
    f.table.WantBoldHeadline = false;
    EXPECT_FALSE(head->Font().bold());
    // A style set on the cell itself beats the table: both bold flags are off here and the value
    // is bold all the same.
    value->SetBold(tsYes);
    value->SetItalic(tsYes);
    EXPECT_TRUE(value->Font().bold());
    EXPECT_TRUE(value->Font().italic());
    caption->SetBold(tsNo);
    EXPECT_FALSE(caption->Font().bold());
    // An assigned font keeps its own style.
    QFont plain = f.options.FontValue();
    plain.setBold(false);
    head->SetFont(plain);
    // Switched on again to show that the headline flag no longer reaches a cell with an assigned
    // font.
    f.table.WantBoldHeadline = true;
    EXPECT_FALSE(head->Font().bold());
    EXPECT_TRUE(head->UseAssignedFont());
}

TEST(PrintTableItem, CellsTakeTheFontsOfTheTablesOptions) {
    TTableFixture f;
    QFont caption(QStringLiteral("DejaVu Serif"), 13);
    QFont value(QStringLiteral("DejaVu Sans Mono"), 9);
    f.options.SetFontLongCaption(caption);
    f.options.SetFontValue(value);
    TPrintTableItem* cell = f.table.Add()->Add();
    EXPECT_EQ(cell->Font().family(), caption.family());
    EXPECT_EQ(cell->Font().pointSize(), 13);
    // The cell stays in the caption column but now takes the value font. This is a choice between
    // fonts of the options, so it does not count as an assigned font.
    cell->SetUseParamFont(true);
    EXPECT_EQ(cell->Font().family(), value.family());
    EXPECT_FALSE(cell->UseAssignedFont());
}

TEST(PrintTableRow, IndexesItemsAndTellsWhetherItPrints) {
    TTableFixture f;
    // With one fixed column on either side, a row of three cells has just index 1 as an inner
    // cell.
    f.table.FixColLeft = 1;
    f.table.FixColRight = 1;
    TPrintTableRow* row = f.table.Add();
    for (int i = 0; i < 3; ++i)
        row->Add();
    EXPECT_EQ(row->Count(), 3);
    // An index outside the row, on either side, yields nullptr and does not throw.
    EXPECT_EQ(row->Items(3), nullptr);
    EXPECT_EQ(row->Items(-1), nullptr);
    EXPECT_EQ(row->Items(2)->Index(), 2);
    EXPECT_EQ(row->Items(1)->Row(), row);
    EXPECT_EQ(row->Items(1)->Table(), &f.table);
    // Captions and units alone do not print a row.
    row->Items(0)->SetAsString(QStringLiteral("p1"));
    row->Items(2)->SetAsString(QStringLiteral("bar"));
    EXPECT_FALSE(row->WantPrint());
    f.options.SetPrintEmpty(true);
    // The inner cell is still empty here; the option alone lets the row print.
    EXPECT_TRUE(row->WantPrint());
    f.options.SetPrintEmpty(false);
    row->Items(1)->SetAsString(QStringLiteral("4"));
    EXPECT_TRUE(row->WantPrint());
    // A row without an inner cell never prints.
    TPrintTableRow* narrow = f.table.Add();
    narrow->Add()->SetAsString(QStringLiteral("x"));
    narrow->Add()->SetAsString(QStringLiteral("y"));
    f.options.SetPrintEmpty(true);
    // Both cells fall to the fixed columns, 2 - 1 - 1 = 0 inner cells, so even the option for
    // empty rows does not help.
    EXPECT_FALSE(narrow->WantPrint());
    // Deleting keeps the indexes the later items were given.
    row->Delete(0);
    // After a deletion Items(i)->Index() can differ from i, so Index() must not be used to look an
    // item up.
    EXPECT_EQ(row->Items(0)->Index(), 1);
}

TEST(PrintTable, CountsColumnsAndInnerColumns) {
    TTableFixture f;
    EXPECT_EQ(f.table.HeadlineCount, 1);
    // The same -1 that GroupIdOfTable returns for a table in no group.
    EXPECT_EQ(f.table.GroupId, -1);
    EXPECT_TRUE(f.table.Margins()->IsNull());
    TPrintTableRow* row = f.table.Add();
    for (int i = 0; i < 4; ++i)
        row->Add();
    f.table.Add()->Add();
    // The widest row decides: 4 cells here against 1 in the row after it and none in the headline.
    EXPECT_EQ(f.table.ColCount(), 4);
    f.table.FixColLeft = 1;
    f.table.FixColRight = 1;
    // Of 4 columns the first and the last are fixed, which leaves 1 and 2 as inner ones.
    EXPECT_FALSE(f.table.IsInnerCol(0));
    EXPECT_TRUE(f.table.IsInnerCol(1));
    EXPECT_TRUE(f.table.IsInnerCol(2));
    EXPECT_FALSE(f.table.IsInnerCol(3));
    EXPECT_EQ(f.table.Rows(2)->Index(), 2);
    f.table.Delete(1);
    EXPECT_EQ(f.table.Count(), 2);
    // The row keeps the index 2 it was given although it now stands at position 1.
    EXPECT_EQ(f.table.Rows(1)->Index(), 2);
    EXPECT_EQ(f.table.Rows(5), nullptr);
    TFrameProp margins;
    margins.SetLeft(3);
    f.table.SetMargins(margins);
    EXPECT_EQ(f.table.Margins()->Left(), 3);
    f.table.Clear();
    EXPECT_EQ(f.table.ColCount(), 0);
}

} // namespace
