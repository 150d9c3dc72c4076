#include "core/export/Fluvon.Export.Workbook.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Fluvon::Export::Workbook {

bool CellRef(const QString& Ref, int32_t& Row, int32_t& Column) {
    Column = 0;
    Row = 0;
    qsizetype i = 0;
    if (i < Ref.size() && Ref[i] == u'$') ++i;
    const qsizetype letters = i;
    while (i < Ref.size() && Ref[i].isLetter() && Ref[i].unicode() < 128) {
        Column = Column * 26 + (Ref[i].toUpper().unicode() - u'A' + 1);
        if (Column > TWorkbook::cMaxCol) return false;
        ++i;
    }
    if (i == letters) return false;
    if (i < Ref.size() && Ref[i] == u'$') ++i;
    bool ok = false;
    Row = Ref.mid(i).toInt(&ok);
    return ok && Column > 0 && Row > 0 && Row <= TWorkbook::cMaxRow;
}

QString ColumnName(int32_t Column) {
    QString name;
    while (Column > 0) {
        const int32_t digit = (Column - 1) % 26;
        name.prepend(QChar(u'A' + digit));
        Column = (Column - 1) / 26;
    }
    return name;
}

QString QuotedSheetName(const QString& Name) {
    static const QRegularExpression cPlain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    if (cPlain.match(Name).hasMatch()) return Name;
    QString quoted = Name;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

bool ParseAreaRef(const QString& Formula, QString& SheetName, TCellRange& Range) {
    QString text = Formula.trimmed();
    if (text.startsWith(u'=')) text.remove(0, 1);
    const qsizetype bang = text.lastIndexOf(u'!');
    if (bang < 0) return false;
    SheetName = text.left(bang);
    if (SheetName.size() >= 2 && SheetName.startsWith(u'\'') && SheetName.endsWith(u'\''))
        SheetName = SheetName.mid(1, SheetName.size() - 2)
                        .replace(QStringLiteral("''"), QStringLiteral("'"));
    const QStringList parts = text.mid(bang + 1).split(u':');
    if (parts.isEmpty() || parts.size() > 2) return false;
    // One end: a cell, a whole row ("$5") or a whole column ("$B").
    const auto end = [](QString Part, int32_t& Row, int32_t& Col, bool First) {
        Part.remove(u'$');
        if (CellRef(Part, Row, Col)) return true;
        bool ok = false;
        const int32_t row = Part.toInt(&ok);
        if (ok && row >= 1 && row <= TWorkbook::cMaxRow) {
            Row = row;
            Col = First ? 1 : TWorkbook::cMaxCol;
            return true;
        }
        int32_t r = 0, c = 0;
        if (CellRef(Part + QStringLiteral("1"), r, c)) {
            Col = c;
            Row = First ? 1 : TWorkbook::cMaxRow;
            return true;
        }
        return false;
    };
    if (!end(parts[0], Range.Top, Range.Left, true)) return false;
    if (parts.size() == 1) {
        TCellRange last;
        if (!end(parts[0], last.Bottom, last.Right, false)) return false;
        Range.Bottom = last.Bottom;
        Range.Right = last.Right;
    } else if (!end(parts[1], Range.Bottom, Range.Right, false)) {
        return false;
    }
    return Range.IsValid();
}

double StoredToColumnWidth(double Stored) {
    // The file keeps (pixels of the digits + 5 pixels of padding) / 7 for the
    // default font; a program shows the digits' width.
    const double pixels = std::trunc(Stored * 7 + 0.5);
    if (pixels <= 12) return pixels / 12;
    return (pixels - 5) / 7;
}

} // namespace Fluvon::Export::Workbook

using namespace Fluvon::Export::Workbook;

bool TCellFormat::operator==(const TCellFormat& Other) const {
    const bool sameNumber = NumFormatId < 164 || Other.NumFormatId < 164
                                ? NumFormatId == Other.NumFormatId
                                : NumFormat == Other.NumFormat;
    return sameNumber && Font == Other.Font && Pattern == Other.Pattern &&
           FgColor == Other.FgColor && BgColor == Other.BgColor && Left == Other.Left &&
           Right == Other.Right && Top == Other.Top && Bottom == Other.Bottom &&
           HAlign == Other.HAlign && VAlign == Other.VAlign && Wrap == Other.Wrap &&
           Rotation == Other.Rotation && Indent == Other.Indent && Shrink == Other.Shrink &&
           Locked == Other.Locked && Hidden == Other.Hidden;
}

TCellValue TCellValue::OfNumber(double AValue) {
    TCellValue v;
    v.Kind = ckNumber;
    v.Number = AValue;
    return v;
}

TCellValue TCellValue::OfText(const QString& AText) {
    TCellValue v;
    v.Kind = ckText;
    v.Text = AText;
    return v;
}

TCellValue TCellValue::OfBoolean(bool AValue) {
    TCellValue v;
    v.Kind = ckBoolean;
    v.Number = AValue ? 1 : 0;
    return v;
}

TCellValue TCellValue::AsFormula() const {
    TCellValue result = *this;
    result.Formula = false;
    result.FormulaText.clear();
    return result;
}

QString TCellValue::AsString() const {
    switch (Kind) {
    case ckNumber:
        return QString::number(Number, 'g', 17);
    case ckBoolean:
        return Number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default:
        return Text;
    }
}

void TCellValue::ReplaceText(const QString& Old, const QString& New) {
    if (Kind != ckText || Old.isEmpty()) return;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = Text.indexOf(Old, from);
        if (at < 0) break;
        Text.replace(at, Old.size(), New);
        const qsizetype delta = New.size() - Old.size();
        // A run that starts inside the replaced part starts behind the new text.
        for (TRichRun& run : Runs) {
            if (run.Start >= at + Old.size())
                run.Start = int32_t(run.Start + delta);
            else if (run.Start > at)
                run.Start = int32_t(at + New.size());
        }
        from = at + New.size();
    }
    // Runs left without characters are dropped; the first keeps its place.
    std::vector<TRichRun> runs;
    for (size_t i = 0; i < Runs.size(); ++i) {
        const int32_t end = i + 1 < Runs.size() ? Runs[i + 1].Start : int32_t(Text.size());
        if (end > Runs[i].Start || (runs.empty() && i + 1 == Runs.size())) runs.push_back(Runs[i]);
    }
    Runs = std::move(runs);
}

// ---- Sheets ----

int32_t TWorksheet::RowCount() const {
    for (auto it = Rows.rbegin(); it != Rows.rend(); ++it)
        if (!it->second.Cells.empty() || it->second.HasProperties()) return it->first;
    return 0;
}

int32_t TWorksheet::ColCount() const {
    int32_t count = 0;
    for (const auto& [r, row] : Rows)
        if (!row.Cells.empty()) count = std::max(count, row.Cells.rbegin()->first);
    return count;
}

int32_t TWorksheet::ColCountInRow(int32_t ARow) const {
    const auto it = Rows.find(ARow);
    return it == Rows.end() ? 0 : int32_t(it->second.Cells.size());
}

int32_t TWorksheet::ColFromIndex(int32_t ARow, int32_t AIndex) const {
    const auto it = Rows.find(ARow);
    if (it == Rows.end() || AIndex < 1 || AIndex > int32_t(it->second.Cells.size())) return 0;
    return std::next(it->second.Cells.begin(), AIndex - 1)->first;
}

int32_t TWorksheet::ColToIndex(int32_t ARow, int32_t ACol) const {
    const auto it = Rows.find(ARow);
    if (it == Rows.end()) return 0;
    const auto cell = it->second.Cells.find(ACol);
    if (cell == it->second.Cells.end()) return 0;
    return int32_t(std::distance(it->second.Cells.begin(), cell)) + 1;
}

const TWbCell* TWorksheet::Cell(int32_t ARow, int32_t ACol) const {
    const auto it = Rows.find(ARow);
    if (it == Rows.end()) return nullptr;
    const auto cell = it->second.Cells.find(ACol);
    return cell == it->second.Cells.end() ? nullptr : &cell->second;
}

TCellValue TWorksheet::GetCellValue(int32_t ARow, int32_t ACol) const {
    const TWbCell* cell = Cell(ARow, ACol);
    return cell ? cell->Value : TCellValue();
}

int32_t TWorksheet::GetCellFormat(int32_t ARow, int32_t ACol) const {
    const auto it = Rows.find(ARow);
    if (it != Rows.end()) {
        const auto cell = it->second.Cells.find(ACol);
        if (cell != it->second.Cells.end()) return cell->second.Format;
        if (it->second.Format >= 0) return it->second.Format;
    }
    const auto col = Columns.find(ACol);
    return col != Columns.end() && col->second.Format >= 0 ? col->second.Format : 0;
}

void TWorksheet::SetCellValue(int32_t ARow, int32_t ACol, const TCellValue& AValue) {
    const int32_t format = GetCellFormat(ARow, ACol);
    SetCellValue(ARow, ACol, AValue, format);
}

void TWorksheet::SetCellValue(int32_t ARow, int32_t ACol, const TCellValue& AValue,
                              int32_t AFormat) {
    TWbCell& cell = Rows[ARow].Cells[ACol];
    cell.Value = AValue;
    cell.Format = AFormat;
}

void TWorksheet::SetCellFormat(int32_t ARow, int32_t ACol, int32_t AFormat) {
    Rows[ARow].Cells[ACol].Format = AFormat;
}

void TWorksheet::ClearCell(int32_t ARow, int32_t ACol) {
    const auto it = Rows.find(ARow);
    if (it != Rows.end()) it->second.Cells.erase(ACol);
}

double TWorksheet::RowHeight(int32_t ARow) const {
    const auto it = Rows.find(ARow);
    return it != Rows.end() && it->second.Height >= 0 ? it->second.Height : DefaultRowHeight;
}

void TWorksheet::SetRowHeight(int32_t ARow, double AHeight) {
    Rows[ARow].Height = AHeight;
}

bool TWorksheet::IsRowHidden(int32_t ARow) const {
    const auto it = Rows.find(ARow);
    return it != Rows.end() && it->second.Hidden;
}

void TWorksheet::SetRowHidden(int32_t ARow, bool AHidden) {
    Rows[ARow].Hidden = AHidden;
}

double TWorksheet::ColWidth(int32_t ACol) const {
    const auto it = Columns.find(ACol);
    return it != Columns.end() && it->second.Width >= 0 ? it->second.Width : 8.43;
}

void TWorksheet::SetColWidth(int32_t ACol, double AWidth) {
    Columns[ACol].Width = AWidth;
}

bool TWorksheet::IsColHidden(int32_t ACol) const {
    const auto it = Columns.find(ACol);
    return it != Columns.end() && it->second.Hidden;
}

void TWorksheet::SetColHidden(int32_t ACol, bool AHidden) {
    Columns[ACol].Hidden = AHidden;
}

const TCellRange* TWorksheet::MergedAt(int32_t ARow, int32_t ACol) const {
    for (const TCellRange& range : Merged)
        if (range.Contains(ARow, ACol)) return &range;
    return nullptr;
}

void TWorksheet::Merge(const TCellRange& ARange) {
    if (!ARange.IsValid()) return;
    std::erase_if(Merged, [&](const TCellRange& r) {
        return !(r.Right < ARange.Left || r.Left > ARange.Right || r.Bottom < ARange.Top ||
                 r.Top > ARange.Bottom);
    });
    if (ARange.Top != ARange.Bottom || ARange.Left != ARange.Right) Merged.push_back(ARange);
}

void TWorksheet::DeleteRows(int32_t AFirst, int32_t ALast) {
    DeleteRange({AFirst, 1, ALast, TWorkbook::cMaxCol}, shUp);
}

void TWorksheet::DeleteColumns(int32_t AFirst, int32_t ALast) {
    DeleteRange({1, AFirst, TWorkbook::cMaxRow, ALast}, shLeft);
}

void TWorksheet::DeleteRange(const TCellRange& ARange, TShift AShift) {
    if (!ARange.IsValid()) return;
    const TCellRange& a = ARange;
    if (AShift == shNone) {
        for (auto& [r, row] : Rows) {
            if (r < a.Top || r > a.Bottom) continue;
            auto& cells = row.Cells;
            for (auto it = cells.lower_bound(a.Left); it != cells.end() && it->first <= a.Right;)
                it = cells.erase(it);
        }
        return;
    }
    const bool wholeRows = a.Left == 1 && a.Right >= TWorkbook::cMaxCol;
    const bool wholeCols = a.Top == 1 && a.Bottom >= TWorkbook::cMaxRow;
    if (AShift == shUp) {
        const int32_t n = a.Bottom - a.Top + 1;
        if (wholeRows) {
            std::map<int32_t, TWbRow> rows;
            for (auto& [r, row] : Rows) {
                if (r < a.Top)
                    rows.emplace(r, std::move(row));
                else if (r > a.Bottom)
                    rows.emplace(r - n, std::move(row));
            }
            Rows = std::move(rows);
        } else {
            // Only the cells of the range's columns move.
            std::map<int32_t, std::map<int32_t, TWbCell>> moved;
            for (auto& [r, row] : Rows) {
                if (r < a.Top) continue;
                auto& cells = row.Cells;
                for (auto it = cells.lower_bound(a.Left);
                     it != cells.end() && it->first <= a.Right;) {
                    if (r > a.Bottom) moved[r - n].emplace(it->first, std::move(it->second));
                    it = cells.erase(it);
                }
            }
            for (auto& [r, cells] : moved)
                for (auto& [c, cell] : cells)
                    Rows[r].Cells[c] = std::move(cell);
        }
        std::vector<TCellRange> merged;
        for (TCellRange m : Merged) {
            const bool besideColumns = m.Right < a.Left || m.Left > a.Right;
            if (besideColumns || m.Bottom < a.Top) {
                merged.push_back(m);
                continue;
            }
            const bool insideColumns = m.Left >= a.Left && m.Right <= a.Right;
            if (insideColumns && m.Top > a.Bottom) {
                m.Top -= n;
                m.Bottom -= n;
                merged.push_back(m);
            }
        }
        Merged = std::move(merged);
        return;
    }
    // shLeft
    const int32_t n = a.Right - a.Left + 1;
    for (auto& [r, row] : Rows) {
        if (r < a.Top || r > a.Bottom) continue;
        std::map<int32_t, TWbCell> cells;
        for (auto& [c, cell] : row.Cells) {
            if (c < a.Left)
                cells.emplace(c, std::move(cell));
            else if (c > a.Right)
                cells.emplace(c - n, std::move(cell));
        }
        row.Cells = std::move(cells);
    }
    if (wholeCols) {
        std::map<int32_t, TWbColumn> columns;
        for (auto& [c, column] : Columns) {
            if (c < a.Left)
                columns.emplace(c, column);
            else if (c > a.Right)
                columns.emplace(c - n, column);
        }
        Columns = std::move(columns);
    }
    std::vector<TCellRange> merged;
    for (TCellRange m : Merged) {
        const bool besideRows = m.Bottom < a.Top || m.Top > a.Bottom;
        if (besideRows || m.Right < a.Left) {
            merged.push_back(m);
            continue;
        }
        const bool insideRows = m.Top >= a.Top && m.Bottom <= a.Bottom;
        if (insideRows && m.Left > a.Right) {
            m.Left -= n;
            m.Right -= n;
            merged.push_back(m);
        }
    }
    Merged = std::move(merged);
}

bool TWorksheet::HasFormulas() const {
    for (const auto& [r, row] : Rows)
        for (const auto& [c, cell] : row.Cells)
            if (cell.Value.Formula) return true;
    return false;
}

void TWorksheet::ConvertFormulasToValues() {
    for (auto& [r, row] : Rows)
        for (auto& [c, cell] : row.Cells)
            if (cell.Value.Formula) cell.Value = cell.Value.AsFormula();
}

// ---- Workbooks ----

TWorkbook::TWorkbook(const QString& AFirstSheet) {
    FFormats.emplace_back();
    AddSheet(AFirstSheet);
}

TWorkbook::~TWorkbook() = default;

TWorksheet& TWorkbook::Sheet(int32_t AIndex) {
    if (AIndex < 1 || AIndex > SheetCount())
        throw EExcelFile(QStringLiteral("Das Arbeitsblatt %1 existiert nicht.").arg(AIndex));
    return *FSheets[size_t(AIndex - 1)];
}

const TWorksheet& TWorkbook::Sheet(int32_t AIndex) const {
    return const_cast<TWorkbook*>(this)->Sheet(AIndex);
}

int32_t TWorkbook::IndexOfSheet(const QString& AName) const {
    for (size_t i = 0; i < FSheets.size(); ++i)
        if (FSheets[i]->Name.compare(AName, Qt::CaseInsensitive) == 0) return int32_t(i) + 1;
    return 0;
}

void TWorkbook::SetActiveSheet(int32_t AIndex) {
    Sheet(AIndex);
    FActiveSheet = AIndex;
}

int32_t TWorkbook::AddSheet(const QString& AName) {
    auto sheet = std::make_unique<TWorksheet>();
    sheet->Name = AName;
    FSheets.push_back(std::move(sheet));
    return SheetCount();
}

int32_t TWorkbook::InsertSheetCopy(const TWorkbook& ASource, int32_t ASourceSheet,
                                   int32_t APosition) {
    const TWorksheet& source = ASource.Sheet(ASourceSheet);
    APosition = std::clamp(APosition, 1, SheetCount() + 1);
    auto copy = std::make_unique<TWorksheet>(source);
    // Formats of the other workbook are entered into this one's table.
    std::map<int32_t, int32_t> formats;
    const auto map = [&](int32_t& AFormat) {
        if (AFormat < 0 || &ASource == this) return;
        auto it = formats.find(AFormat);
        if (it == formats.end())
            it = formats.emplace(AFormat, AddFormat(ASource.Format(AFormat))).first;
        AFormat = it->second;
    };
    for (auto& [r, row] : copy->Rows) {
        map(row.Format);
        for (auto& [c, cell] : row.Cells)
            map(cell.Format);
    }
    for (auto& [c, column] : copy->Columns)
        map(column.Format);
    FSheets.insert(FSheets.begin() + (APosition - 1), std::move(copy));
    for (TDefinedName& name : FNames)
        if (name.LocalSheet >= APosition) ++name.LocalSheet;
    if (FActiveSheet >= APosition && SheetCount() > 1) ++FActiveSheet;
    for (const TDefinedName& name : ASource.FNames)
        if (name.LocalSheet == ASourceSheet) {
            TDefinedName local = name;
            local.LocalSheet = APosition;
            FNames.push_back(local);
        }
    return APosition;
}

void TWorkbook::DeleteSheet(int32_t AIndex) {
    Sheet(AIndex);
    if (SheetCount() <= 1) return;
    const QString name = FSheets[size_t(AIndex - 1)]->Name;
    FSheets.erase(FSheets.begin() + (AIndex - 1));
    std::erase_if(FNames, [&](const TDefinedName& n) {
        QString sheet;
        TCellRange range;
        return n.LocalSheet == AIndex || (ParseAreaRef(n.Formula, sheet, range) &&
                                          sheet.compare(name, Qt::CaseInsensitive) == 0);
    });
    for (TDefinedName& n : FNames)
        if (n.LocalSheet > AIndex) --n.LocalSheet;
    if (FActiveSheet > AIndex || FActiveSheet > SheetCount())
        FActiveSheet = std::max(1, FActiveSheet - 1);
}

void TWorkbook::RenameSheet(int32_t AIndex, const QString& AName) {
    TWorksheet& sheet = Sheet(AIndex);
    const QString old = sheet.Name;
    sheet.Name = AName;
    for (TDefinedName& n : FNames) {
        QString target;
        TCellRange range;
        if (!ParseAreaRef(n.Formula, target, range) ||
            target.compare(old, Qt::CaseInsensitive) != 0)
            continue;
        const qsizetype bang = n.Formula.lastIndexOf(u'!');
        n.Formula = QuotedSheetName(AName) + n.Formula.mid(bang);
    }
}

const TCellFormat& TWorkbook::Format(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= FormatCount()) return FFormats.front();
    return FFormats[size_t(AIndex)];
}

int32_t TWorkbook::AddFormat(const TCellFormat& AFormat) {
    for (size_t i = 0; i < FFormats.size(); ++i)
        if (FFormats[i] == AFormat) return int32_t(i);
    FFormats.push_back(AFormat);
    return FormatCount() - 1;
}

bool TWorkbook::FindNamedRange(const QString& AName, int32_t ASheet, TCellRange& ARange) const {
    if (ASheet < 1 || ASheet > SheetCount()) return false;
    const QString& sheetName = Sheet(ASheet).Name;
    const TDefinedName* found = nullptr;
    for (const TDefinedName& n : FNames)
        if (n.Name.compare(AName, Qt::CaseInsensitive) == 0 && n.LocalSheet == ASheet) found = &n;
    if (!found)
        for (const TDefinedName& n : FNames) {
            QString target;
            TCellRange range;
            if (n.LocalSheet == 0 && n.Name.compare(AName, Qt::CaseInsensitive) == 0 &&
                ParseAreaRef(n.Formula, target, range) &&
                target.compare(sheetName, Qt::CaseInsensitive) == 0)
                found = &n;
        }
    if (!found) return false;
    QString target;
    return ParseAreaRef(found->Formula, target, ARange);
}
