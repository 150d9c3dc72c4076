// The composer's tables: print tables filled from grids, description lists,
// value lists and in-memory tables, and their layout on the pages (column
// widths shared within a group, page breaks with repeated header rows,
// decimal alignment, icons, and left-aligned texts running into empty cells).
#include "core/print/Fluvon.Print.Main.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/UsefulClasses.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FormatSettings.h"
#include "core/controls/CalcControlGrid.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/framework/DescriptionListView.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.PrintTable.h"
#include "core/print/Fluvon.Print.TextBlock.h"
#include "core/print/Fluvon.Print.Tools.h"
#include "core/print/UValueList.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>

// What the layout knows of one column while a table is printed (micrometres).
struct TColWidthData {
    // Widest text before the decimal separator among the column's decimal cells. Together with
    // DecWidthRight it lets PrintTableRow put the separators of a column under one another.
    int32_t DecWidthLeft = 0;
    int32_t DecWidthRight = 0;
    // Starts as the smallest width the contents ask for. PrintTable then shrinks or grows it in
    // place, so that from the fitting step on it is the width the column is printed with.
    int32_t MinWidth = 0;
    // Width at which the widest text of the column fits unbroken, icon room included. It is only
    // the upper limit for growing the column.
    int32_t MaxWidth = 0;
    // Largest number of icons in one cell of the column; cells with fewer icons are indented by
    // the difference when they want it.
    int32_t IconCount = 0;
};

namespace {

int32_t Round(double Value) {
    return int32_t(std::lround(Value));
}

// The narrowest a column is shrunk to.
constexpr int32_t cMinColWidth = 10000;
// The room a text running into empty cells leaves before the next content.
constexpr int32_t cOverflowGap = 2500;

// Tells checkbox and radio button images, which are drawn by resource name, from icons that are
// drawn by index. Case does not matter here; the caller converts the name to upper case before
// drawing.
bool IsShapeResource(const QString& Name) {
    for (const char* shape : {"CBCHECKED", "CBUNCHECKED", "RBCHECKED", "RBUNCHECKED"})
        if (Name.compare(QLatin1String(shape), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The text before the decimal separator (all of it without one) and after it.
std::pair<QString, QString> SplitAtSeparator(const QString& Text) {
    // The separator itself belongs to neither part. With a comma as separator, "12,5" gives "12"
    // and "5", while "12" gives "12" and an empty text.
    const qsizetype at = Text.indexOf(Rtl::FormatSettings().DecimalSeparator);
    if (at < 0) return {Text, QString()};
    return {Text.left(at), Text.mid(at + 1)};
}

// Never returns ptiaDefault, so a caption that happens to be a number is not aligned like one.
// Alignments other than right and centre end up as left.
TEPrintTableItemAlign AlignOfCaption(Qt::Alignment Alignment) {
    if (Alignment & Qt::AlignRight) return ptiaRight;
    if (Alignment & Qt::AlignHCenter) return ptiaCenter;
    return ptiaLeft;
}

} // namespace

// ---- Filling ----

TPrintTable* TCalcPrint::FindTable(const QObject* Source) const {
    // The source object's address is the key, so filling from the same object again finds the
    // table of the earlier call.
    for (const auto& table : PrintTables)
        if (table->SourceObject == Source) return table.get();
    return nullptr;
}

int32_t TCalcPrint::GroupIdOfTable(const QObject* Component) const {
    return TPrintTools::GroupIdOfTable(Component, FSuperCalcModule);
}

// Gives the one table that belongs to a source, emptied if it exists already and created
// otherwise. A reused table keeps its source and its group, so only a new one has them set.
TPrintTable* TCalcPrint::TableFor(const QObject* Source) {
    if (TPrintTable* found = FindTable(Source)) {
        found->Clear();
        return found;
    }
    // The list holds pointers to the tables rather than the tables themselves, so the returned
    // address stays valid when the list grows.
    PrintTables.push_back(std::make_unique<TPrintTable>());
    TPrintTable* table = PrintTables.back().get();
    table->SourceObject = Source;
    table->GroupId = GroupIdOfTable(Source);
    return table;
}

TPrintTable* TCalcPrint::CreatePrintTable(TCalcControlGrid* Grid) {
    if (!Grid) return nullptr;
    TPrintTableToCalcControlGridConverter converter;
    converter.Options = FOptions.get();
    converter.SuperCalcModule = FSuperCalcModule;
    converter.Table = FindTable(Grid);
    // Has to be read before Convert, which sets Table itself when it was null.
    const bool isNew = !converter.Table;
    converter.Convert(Grid);
    // Only a table the converter has just created is taken over here. A found one is already owned
    // by the list, and a second owner would delete it twice.
    if (isNew) PrintTables.emplace_back(converter.Table);
    return converter.Table;
}

TPrintTable* TCalcPrint::CreatePrintTable(tDescriptionListView* List) {
    if (!List) return nullptr;
    TPrintTable* table = TableFor(List);
    table->Options = FOptions.get();
    // Comes before the columns and rows are read, so that changes made to the list by this call
    // still reach the printed table.
    if (!WantPrintCurrentPage()) List->DoBeforePrint();
    if (!List->Caption().isEmpty()) table->Caption = List->Caption();
    std::vector<int32_t> columns;
    for (int32_t c = 0; c < List->ColumnCount(); ++c)
        if (List->ColumnVisible(c) && List->ColumnWantPrint(c)) columns.push_back(c);
    // The captions become row 0, with cells in the order of the collected columns; the data rows
    // below use the same order, so cell indexes match.
    TPrintTableRow* head = table->Add();
    for (const int32_t c : columns) {
        TPrintTableItem* item = head->Add();
        item->SetAsString(List->ColumnCaption(c));
        item->SetFont(FOptions->HeadFont4());
        item->SetAlign(AlignOfCaption(List->ColumnCaptionAlignment(c)));
    }
    const int32_t rows = List->RowCount();
    for (int32_t r = 0; r < rows; ++r) {
        TPrintTableRow* row = table->Add();
        for (const int32_t c : columns) {
            TPrintTableItem* item = row->Add();
            item->SetAsString(List->Entry(c, r));
            // Without this option the cell keeps the font it got from the table when it was added,
            // and bold or italic still follow the table's settings.
            if (!FOptions->FormatTablesLikeParams()) continue;
            switch (List->GetColumnKind(c)) {
            case dlvckLabel:
                item->SetFont(FOptions->FontLongCaption());
                break;
            case dlvckCalcUnit:
                item->SetFont(FOptions->FontUnit());
                break;
            default:
                item->SetFont(FOptions->FontValue());
            }
        }
    }
    return table;
}

// Builds one column per enabled parameter, with captions and units in two header rows. If the list
// has no data, the table comes back without rows, and PrintTable then only moves down by the
// margins.
TPrintTable* TCalcPrint::CreatePrintTable(TValList* List) {
    if (!List) return nullptr;
    TPrintTable* table = TableFor(List);
    table->Options = FOptions.get();
    table->Description = List->Description;
    // Refreshed before the data set is fetched, so the rows come from the current state of the
    // list.
    List->RefreshList();
    TClientDataSet* data = List->CDS();
    if (!data || data->IsEmpty()) return table;
    table->HeadlineCount = 2;
    int32_t fixed = 0;
    // Counts only the unbroken run of fixed parameters at the start: fixed, fixed, free, fixed
    // gives 2.
    while (fixed < List->GetSelParamCount() && List->GetIsFixByName(List->GetSelParamName(fixed)))
        ++fixed;
    table->FixColLeft = fixed;
    TPrintTableRow* captions = table->Add();
    TPrintTableRow* units = table->Add();
    std::vector<TField*> fields;
    for (int32_t i = 0; i < List->GetSelParamCount(); ++i) {
        const QString name = List->GetSelParamName(i);
        if (List->GetIsDisabledByName(name)) continue;
        const int32_t index = List->IndexOfParam(name);
        QString caption = List->GetCaption(index);
        QString unit;
        // Splits a unit off the caption: "Length [m]" gives the caption "Length" and the unit
        // "[m]", brackets included. If the closing bracket is missing, everything from the opening
        // one on is the unit.
        const qsizetype open = caption.indexOf(u'[');
        if (open >= 0) {
            const qsizetype close = caption.indexOf(u']', open);
            unit = close >= 0 ? caption.mid(open, close - open + 1) : caption.mid(open);
            caption = caption.left(open);
        }
        TPrintTableItem* head = captions->Add();
        head->SetAsString(caption.trimmed());
        head->SetAlign(ptiaCenter);
        head->SetFont(FOptions->HeadFont4());
        TPrintTableItem* unitItem = units->Add();
        unitItem->SetAsString(unit);
        unitItem->SetAlign(ptiaCenter);
        if (FOptions->FormatTablesLikeParams())
            unitItem->SetFont(FOptions->FontUnit());
        else
            unitItem->SetItalic(tsNo);
        // Looked up once per column rather than once per record. The entry is added even when it
        // is null, because its position has to match the column's header cell.
        fields.push_back(data->FindField(name));
    }
    // Walks the data set with its own cursor, which stands at the end afterwards.
    for (data->First(); !data->Eof(); data->Next()) {
        TPrintTableRow* row = table->Add();
        for (TField* field : fields) {
            TPrintTableItem* item = row->Add();
            if (FOptions->FormatTablesLikeParams()) item->SetFont(FOptions->FontValue());
            // The cell has been added already, so a missing field or a null value leaves an empty
            // cell and the following values stay in their columns.
            if (!field || field->IsNull()) continue;
            switch (field->DataType()) {
            case ftFloat:
                // Stored as a number without a text of its own, so AsString formats it when it is
                // printed.
                item->SetValue(field->AsFloat());
                break;
            case ftBoolean:
                item->SetValue(field->AsBoolean());
                // The format "X" makes PrintTableRow draw a checked or unchecked box instead of
                // printing a word.
                item->SetStringFormat(QStringLiteral("X"));
                break;
            default:
                item->SetAsString(field->AsString());
            }
        }
    }
    return table;
}

// Prints every field of the data set, with the display labels as row 0. Values go in as text, and
// SetAsString turns those that read as numbers back into numbers, which gives them decimal
// alignment.
TPrintTable* TCalcPrint::CreatePrintTable(TClientDataSet* DataSet) {
    if (!DataSet) return nullptr;
    TPrintTable* table = TableFor(DataSet);
    table->Options = FOptions.get();
    TPrintTableRow* head = table->Add();
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        TPrintTableItem* item = head->Add();
        item->SetAsString(DataSet->Fields(i)->DisplayLabel());
        item->SetFont(FOptions->HeadFont4());
        item->SetAlign(ptiaLeft);
    }
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        TPrintTableRow* row = table->Add();
        for (int i = 0; i < DataSet->FieldCount(); ++i)
            row->Add()->SetAsString(DataSet->Fields(i)->AsString());
    }
    return table;
}

// ---- Layout ----

void TCalcPrint::PrintTable(TPrintTable* Table) {
    if (!Table) return;
    const TFrameProp& margins = *Table->Margins();
    // Can be less than the columns need; the fitting step further down deals with that.
    const int32_t available = Rect.Right - Rect.Left - margins.Left() - margins.Right();
    Y += margins.Top();
    // An icon takes its height plus a fifth as spacing: an icon 3000 high moves the position on by
    // 3600. The cell layout and the printing use the same step and have to agree with it.
    const int32_t iconStep = Round(1.2 * IconHeight());

    // Column data, shared by every table of the same group.
    std::vector<const TPrintTable*> measured;
    // A negative group means the table stands alone. Otherwise the other tables of the group are
    // measured too, so that their contents count for the column widths of this one.
    if (Table->GroupId < 0) {
        measured.push_back(Table);
    } else {
        for (const auto& other : PrintTables)
            if (other->GroupId == Table->GroupId) measured.push_back(other.get());
        // A table that is not in the composer's list still has to be measured, since the column
        // data must cover its columns.
        if (std::find(measured.begin(), measured.end(), Table) == measured.end())
            measured.push_back(Table);
    }
    int32_t count = 0;
    for (const TPrintTable* t : measured)
        count = std::max(count, t->ColCount());
    // Without columns or rows there is nothing to fit, and the code below relies on at least one
    // of each. The margins still take their space.
    if (count == 0 || Table->Count() == 0) {
        Y += margins.Bottom();
        return;
    }
    std::vector<TColWidthData> cols(static_cast<std::size_t>(count));
    const QString separator(Rtl::FormatSettings().DecimalSeparator);
    QFont lastFont = FOptions->FontLongCaption();
    for (const TPrintTable* t : measured) {
        for (int32_t r = 0; r < t->Count(); ++r) {
            const TPrintTableRow* row = t->Rows(r);
            for (int32_t c = 0; c < row->Count(); ++c) {
                const TPrintTableItem* item = row->Items(c);
                // In range, because count is the longest row of the measured tables.
                TColWidthData& col = cols[std::size_t(c)];
                const QFont font = item->Font();
                lastFont = font;
                const int32_t icons = int32_t(item->Icons.size());
                col.IconCount = std::max(col.IconCount, icons);
                const QString text = item->AsString();
                int32_t widest = 0, narrowest = 0;
                if (item->Alignment() == ptiaDecimal) {
                    const auto [integer, fraction] = SplitAtSeparator(text);
                    col.DecWidthLeft = std::max(col.DecWidthLeft, CalcTextWidth(integer, font));
                    col.DecWidthRight = std::max(col.DecWidthRight, CalcTextWidth(fraction, font));
                    // Uses the widest parts seen so far, not this cell's own. With "123,4" and
                    // "1,25" the column needs room for "123", the separator and "25", which is
                    // more than either text takes. The separator is counted for whole numbers as
                    // well.
                    widest = narrowest =
                        col.DecWidthLeft + CalcTextWidth(separator, font) + col.DecWidthRight;
                } else if (!text.isEmpty()) {
                    // An empty cell has no width of its own.
                    widest = CalcTextWidth(text, font);
                    // Without word wrap the minimum equals the full width, so such a text gives
                    // its column nothing to grow by later.
                    narrowest = Table->WordWrap ? CalcTextWidth(text, font, true) : widest;
                }
                // A cell that wants the indent is charged for the column's icon count, since its
                // text starts behind that many steps; any other cell pays only for its own icons.
                const int32_t iconRoom =
                    (item->WantIconIndent() ? col.IconCount : icons) * iconStep;
                col.MaxWidth = std::max(col.MaxWidth, widest + iconRoom);
                col.MinWidth = std::max(col.MinWidth, narrowest + iconRoom);
            }
        }
    }
    // One space in the font of the last cell measured is the starting gap between columns; spare
    // width is added to it later.
    int32_t gap = CalcTextWidth(QStringLiteral(" "), lastFont);

    // Uniform inner columns.
    if (!Table->AutoColWidth) {
        // The fixed columns at both ends keep their own widths. With five columns and one fixed on
        // each side, columns 1 to 3 all get the largest minimum and maximum found among them.
        const int32_t from = std::max(0, Table->FixColLeft);
        const int32_t to = count - Table->FixColRight;
        int32_t widestMin = 0, widestMax = 0;
        for (int32_t c = from; c < to; ++c) {
            widestMin = std::max(widestMin, cols[std::size_t(c)].MinWidth);
            widestMax = std::max(widestMax, cols[std::size_t(c)].MaxWidth);
        }
        for (int32_t c = from; c < to; ++c) {
            cols[std::size_t(c)].MinWidth = widestMin;
            cols[std::size_t(c)].MaxWidth = widestMax;
        }
    }

    // Fit into the width: shrink from the left, or grow from the right.
    int64_t total = int64_t(count - 1) * gap;
    for (const TColWidthData& col : cols)
        total += col.MinWidth;
    if (available < total) {
        // Each column gives up as much as is still missing, down to cMinColWidth, before the next
        // one is touched. Available 100000, widths 60000 and 50000 with a gap of 2000 make 112000:
        // the first column shrinks to 48000, and the loop ends. If all columns reach the limit,
        // the table stays wider than the space.
        for (TColWidthData& col : cols) {
            if (available >= total) break;
            // Shrinking never widens a column that is narrower already.
            const int32_t shrunk = std::min(
                col.MinWidth,
                std::max<int32_t>(cMinColWidth, int32_t(col.MinWidth + available - total)));
            total += shrunk - col.MinWidth;
            col.MinWidth = shrunk;
        }
    } else {
        // Columns at the right reach their full width first. With 10000 to spare and growths of
        // 6000 and 8000 from the right, the first gets 6000 and the second the remaining 4000;
        // from then on total equals available and the others get nothing.
        for (auto col = cols.rbegin(); col != cols.rend(); ++col) {
            const int32_t growth = std::max(0, col->MaxWidth - col->MinWidth);
            if (total + growth < available) {
                col->MinWidth += growth;
                total += growth;
            } else {
                col->MinWidth += int32_t(available - total);
                total = available;
            }
        }
    }
    // The gaps take what is left, so that the table spans the width; a
    // single column has no gap to widen.
    if ((total <= available || !Table->FitToPage) && count > 1)
        gap += int32_t((available - total) / (count - 1));

    // Measured only now, because line wrapping depends on the final column widths and on the gap.
    // The page break test below needs the heights before anything is drawn.
    std::vector<int32_t> heights(std::size_t(Table->Count()));
    for (int32_t r = 0; r < Table->Count(); ++r)
        heights[std::size_t(r)] = Round(TableRowHeight(*Table, *Table->Rows(r), cols, gap) *
                                        (1 + FOptions->AfterLineSpc()));

    FFont = FOptions->FontLongCaption();
    // Keeps the header loops inside the table: Rows returns null for an index out of range, and
    // the result is dereferenced there.
    const int32_t headCount = std::clamp(Table->HeadlineCount, 0, Table->Count());
    // Prints caption and header rows, both at the start of the table and again after a page break;
    // the flag tells the two apart.
    const auto printHead = [&](bool Opening) {
        PrintTableCaption(*Table, Opening);
        for (int32_t h = 0; h < headCount; ++h)
            PrintTableRow(*Table, *Table->Rows(h), cols, gap);
    };
    bool opening = true;
    for (int32_t r = headCount; r < Table->Count(); ++r) {
        const TPrintTableRow* row = Table->Rows(r);
        // A skipped row takes no space and does not open the table. If no row below the headers
        // wants to print, caption and headers do not appear either.
        if (!row->WantPrint()) continue;
        int32_t needed = heights[std::size_t(r)];
        // The table is not started at the foot of a page with nothing but its header: there must
        // be room for twice the first row, the header rows, the caption and three lines of
        // description. A first row of 5000 under a header row of 6000 needs 16000 before caption
        // and description.
        if (opening) {
            needed *= 2;
            for (int32_t h = 0; h < headCount; ++h)
                needed += heights[std::size_t(h)];
            if (!Table->Caption.isEmpty())
                needed += Round((1 + FOptions->AfterHeadSpc() + FOptions->BeforeHeadSpc()) *
                                HeadFont3Height);
            if (!Table->Description.isEmpty()) needed += 3 * FontLongCaptionHeight;
        }
        if (Y + needed < Rect.Bottom - FooterHeight) {
            if (opening) printHead(true);
        } else {
            {
                // A table with a caption repeats its own caption, not the section's.
                const QString section = LastSectionHeader;
                if (!Table->Caption.isEmpty()) LastSectionHeader.clear();
                NextPage();
                // Put back straight after the page change, because PrintTableCaption reads it and
                // later pages need the section's header again.
                LastSectionHeader = section;
            }
            // If the break falls before the first row, opening is still true and the caption
            // appears without the continuation note.
            printHead(opening);
        }
        opening = false;
        PrintTableRow(*Table, *row, cols, gap);
    }
    Y += margins.Bottom();
}

void TCalcPrint::PrintTableCaption(const TPrintTable& Table, bool Opening) {
    // Without a caption of its own, a table prints a headline only when it continues on a new page
    // and no section header is set. That headline consists of the continuation note alone.
    if (!Table.Caption.isEmpty() || (LastSectionHeader.isEmpty() && !Opening)) {
        QString caption = Table.Caption;
        if (!Opening) caption += QStringLiteral(" (") + BasicDecl::rsFortsetzung.Text() + u')';
        PrintHeadline(3, caption);
        // The description is given once, at the start, and is not repeated on later pages.
        if (Opening && !Table.Description.isEmpty()) {
            AddExtraInfo(eikComment, Table.Caption, Table.Description, true,
                         FOptions->CommentsPoss());
            PrintExtraInfos(eikComment, false, false, ppParameter);
        }
    }
    // The rows that follow start from the standard font, whatever the headline left behind.
    FFont = FOptions->FontLongCaption();
}

// Works out where each cell starts, where its text begins behind the icons and how far the text
// may run. TableRowHeight and PrintTableRow both call it with the same widths, so the measured
// height matches what is drawn.
std::vector<TCalcPrint::TTableCellPlace>
TCalcPrint::TableCellPlaces(const TPrintTable& Table, const TPrintTableRow& Row,
                            const std::vector<TColWidthData>& Cols, int32_t Gap) {
    const TFrameProp& margins = *Table.Margins();
    const int32_t iconStep = Round(1.2 * IconHeight());
    std::vector<TTableCellPlace> places(Cols.size());
    int32_t x = Rect.Left + margins.Left();
    for (std::size_t c = 0; c < Cols.size(); ++c) {
        TTableCellPlace& place = places[c];
        place.Start = x;
        place.TextLeft = x;
        // Items gives null where the row is shorter than the table; such a place only gets its
        // position.
        if (const TPrintTableItem* item = Row.Items(int32_t(c))) {
            // Moves the icons to the right edge of the icon area. Where the column has up to two
            // icons and this cell one, the text starts after one blank step and one icon, in line
            // with its neighbours.
            if (item->WantIconIndent())
                place.TextLeft += (Cols[c].IconCount - int32_t(item->Icons.size())) * iconStep;
            place.TextLeft += int32_t(item->Icons.size()) * iconStep;
            // A boolean counts as content even when its text is empty, since an unchecked box is
            // drawn for false with the format "X".
            place.Prints = !item->Icons.empty() || !item->AsString().isEmpty() ||
                           item->ValueKind() == ptvkBoolean;
        }
        x += Cols[c].MinWidth + Gap;
    }
    // A left-aligned text runs on over empty cells up to the next content.
    int32_t end = Rect.Right - margins.Right() - cOverflowGap;
    // Goes from right to left, carrying the start of the nearest content. With columns starting at
    // 0, 30000 and 60000 and the middle one empty, text in the first may run to 57500. A cell's
    // room never ends before its own column does.
    for (std::size_t c = places.size(); c-- > 0;) {
        places[c].RoomEnd = std::max({places[c].TextLeft, places[c].Start + Cols[c].MinWidth, end});
        if (places[c].Prints) end = places[c].Start - cOverflowGap;
    }
    return places;
}

// Returns at least one line, even for an empty text. Only left-aligned text is broken, because the
// other alignments are placed within their own column on a single line.
QStringList TCalcPrint::TableCellLines(const TPrintTableItem& Item, const TTableCellPlace& Place) {
    const QString text = Item.AsString();
    const TEPrintTableItemAlign align = Item.Alignment();
    if (text.isEmpty() || align == ptiaDecimal || align == ptiaRight || align == ptiaCenter)
        return {text};
    const int32_t room = Place.RoomEnd - Place.TextLeft;
    // With no room at all there is no width to break at, so the text stays whole.
    if (room <= 0 || CalcTextWidth(text, Item.Font()) <= room) return {text};
    QStringList lines{text};
    BreakLines(lines, room, Item.Font(), false);
    return lines;
}

// The height of a row is that of its tallest cell, lines times font height: three lines of 4000
// give 12000. A row without cells has the height 0, and line spacing is added by the caller.
int32_t TCalcPrint::TableRowHeight(const TPrintTable& Table, const TPrintTableRow& Row,
                                   const std::vector<TColWidthData>& Cols, int32_t Gap) {
    const std::vector<TTableCellPlace> places = TableCellPlaces(Table, Row, Cols, Gap);
    int32_t tallest = 0;
    for (int32_t c = 0; c < Row.Count(); ++c) {
        const TPrintTableItem* item = Row.Items(c);
        if (!item) continue;
        const int32_t lines = c < int32_t(places.size())
                                  ? int32_t(TableCellLines(*item, places[std::size_t(c)]).size())
                                  : 1;
        tallest = std::max(tallest, lines * FontHeight(item->Font()));
    }
    return tallest;
}

void TCalcPrint::PrintTableRow(const TPrintTable& Table, const TPrintTableRow& Row,
                               const std::vector<TColWidthData>& Cols, int32_t Gap) {
    const int32_t iconStep = Round(1.2 * IconHeight());
    const std::vector<TTableCellPlace> places = TableCellPlaces(Table, Row, Cols, Gap);
    int32_t tallest = 0;
    for (int32_t c = 0; c < int32_t(Cols.size()); ++c) {
        const TColWidthData& col = Cols[std::size_t(c)];
        const TTableCellPlace& place = places[std::size_t(c)];
        const TPrintTableItem* item = Row.Items(c);
        if (!item) continue;
        // Notes and comments are only collected while the cells are drawn; they are printed
        // together at the end, below the row.
        AddExtraInfo(eikNote, item->ParameterName, item->Note, true, FOptions->NotesPoss());
        AddExtraInfo(eikComment, item->ParameterName, item->Comment, true,
                     FOptions->CommentsPoss());
        // Steps back from the text start by the cell's own icons. The loop moves one step per
        // icon, so X is at the text start again when it ends.
        X = place.TextLeft - int32_t(item->Icons.size()) * iconStep;
        for (const TPrintTableIcon& icon : item->Icons) {
            // An entry with neither name nor index is a placeholder. It takes its step without
            // drawing, which keeps the icons after it in their places.
            if (icon.ResName.isEmpty() && icon.ImageIndex < 0) {
                X += iconStep;
                continue;
            }
            if (IsShapeResource(icon.ResName))
                PrintImageRessource(icon.ResName.toUpper(), ShapeBox(X), alClient);
            else
                PrintImageCollectionItem(icon.ImageIndex, IconBox(X), alClient);
            X += iconStep;
        }
        FFont = item->Font();
        const int32_t fontHeight = FontHeight(FFont);
        tallest = std::max(tallest, fontHeight);
        const int32_t cellEnd = place.Start + col.MinWidth;
        const QString text = item->AsString();
        if (item->Alignment() == ptiaDecimal) {
            if (!text.isEmpty()) {
                // Shifts the number right by what its integer part lacks to the widest one. If the
                // column has 6000 and "12" takes 4000, the text starts 2000 further in.
                const int32_t left =
                    X + col.DecWidthLeft - CalcTextWidth(SplitAtSeparator(text).first, FFont);
                PrintText(text,
                          {left, Y, std::max(left, cellEnd), Y + Round(1.5 * fontHeight)},
                          taLeftJustify, false);
            }
            continue;
        }
        const TRect box{X, Y, cellEnd, Y + Round(1.5 * fontHeight)};
        // Tested before the text, because false with this format has an empty text and would
        // otherwise print nothing.
        if (item->ValueKind() == ptvkBoolean &&
            item->StringFormat().compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) {
            const int32_t shape = ShapeHeight();
            // The box is centred in the cell and as wide as it is high, whatever alignment the
            // cell has.
            PrintImageRessource(item->Value().toBool() ? QStringLiteral("CBCHECKED")
                                                       : QStringLiteral("CBUNCHECKED"),
                                {(box.Left + box.Right - shape) / 2, box.Top,
                                 (box.Left + box.Right + shape) / 2, box.Top + shape},
                                alClient);
        } else if (!text.isEmpty()) {
            const TEPrintTableItemAlign align = item->Alignment();
            if (align == ptiaRight || align == ptiaCenter) {
                const int32_t width = CalcTextWidth(text, FFont);
                const int32_t left =
                    align == ptiaRight ? box.Right - width : (box.Left + box.Right - width) / 2;
                // A centred text wider than its cell sticks out evenly on both sides; the
                // rectangle is widened so that it covers the whole text.
                PrintText(text, {left, box.Top, std::max(left + width, box.Right), box.Bottom},
                          align == ptiaRight ? taRightJustify : taCenter, false);
            } else {
                // Too long for the room it has, the text wraps within it.
                const QStringList lines = TableCellLines(*item, place);
                int32_t top = box.Top;
                for (const QString& line : lines) {
                    PrintText(line, {X, top, place.RoomEnd, top + fontHeight}, taLeftJustify,
                              false);
                    top += fontHeight;
                }
                // Wrapped lines count towards the row height, so the next row starts below the
                // last of them.
                tallest = std::max(tallest, top - box.Top);
            }
        }
    }
    // Raised rather than set, so a larger height already noted for this line is kept.
    CurrentLineHeight = std::max(CurrentLineHeight, tallest);
    NewLine(-1, false, false, true);
    PrintExtraInfos(eikNote, false, false, ppParameter);
    PrintExtraInfos(eikComment, false, false, ppParameter);
    FFont = FOptions->FontLongCaption();
}
