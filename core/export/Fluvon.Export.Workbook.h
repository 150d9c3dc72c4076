// The program's spreadsheet workbooks: an in-memory workbook of sheets with
// cell values (numbers, texts with their formatting runs, formulas with
// their last results, booleans), cell formats, row heights, column widths,
// hidden rows and columns, merged ranges, defined names and page setup.
// Workbooks are read from .xlsx/.xlsm files (and, values and sheet names
// only, from .xls files), written as .xlsx and drawn sheet by sheet as PDF.
// There is no formula engine: formulas keep the results their file holds.
#pragma once

#include "base/rtl/Exceptions.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// A workbook that cannot be read or written.
class EExcelFile : public Exception {
public:
    using Exception::Exception;
};

// A colour as 0xRRGGBB; cNoColor where the file gives none (or one of its
// theme, which is not kept).
inline constexpr uint32_t cNoColor = 0xFFFFFFFFu;

struct TWbFont {
    QString Name = QStringLiteral("Calibri");
    double Size = 11;
    bool Bold = false;
    bool Italic = false;
    bool Strike = false;
    // 0 none, 1 single, 2 double, 33 single accounting, 34 double accounting.
    uint8_t Underline = 0;
    // 0 normal, 1 superscript, 2 subscript.
    uint8_t Script = 0;
    uint32_t Color = cNoColor;
    bool operator==(const TWbFont&) const = default;
};

struct TWbBorder {
    // 0 none, then thin, medium, dashed, dotted, thick, double, hair,
    // mediumDashed, dashDot, mediumDashDot, dashDotDot, mediumDashDotDot,
    // slantDashDot (the file format's order).
    uint8_t Style = 0;
    uint32_t Color = cNoColor;
    bool operator==(const TWbBorder&) const = default;
};

struct TCellFormat {
    TWbFont Font;
    // A built-in number format below 164, else the code of NumFormat.
    uint16_t NumFormatId = 0;
    QString NumFormat;
    // 0 none, 1 solid, then the patterns in the file format's order.
    uint8_t Pattern = 0;
    uint32_t FgColor = cNoColor;
    uint32_t BgColor = cNoColor;
    TWbBorder Left, Right, Top, Bottom;
    // 0 general, 1 left, 2 center, 3 right, 4 fill, 5 justify,
    // 6 centerContinuous, 7 distributed.
    uint8_t HAlign = 0;
    // 0 bottom, 1 top, 2 center, 3 justify, 4 distributed.
    uint8_t VAlign = 0;
    bool Wrap = false;
    int16_t Rotation = 0;
    uint8_t Indent = 0;
    bool Shrink = false;
    bool Locked = true;
    bool Hidden = false;
    bool operator==(const TCellFormat& Other) const;
};

// A formatting run of a rich text: from character Start (from 0) to the
// next run's start; without font the cell's font applies.
struct TRichRun {
    int32_t Start = 0;
    bool HasFont = false;
    TWbFont Font;
    bool operator==(const TRichRun&) const = default;
};

// One cell's value; a formula carries its text (without "=") and its last
// calculated result.
class TCellValue {
public:
    enum TKind : uint8_t { ckEmpty, ckNumber, ckText, ckBoolean, ckError };

    TKind Kind = ckEmpty;
    double Number = 0;
    QString Text;
    bool Formula = false;
    QString FormulaText;
    // Formatting runs of a text; empty for plain text.
    std::vector<TRichRun> Runs;

    static TCellValue OfNumber(double AValue);
    static TCellValue OfText(const QString& AText);
    static TCellValue OfBoolean(bool AValue);

    bool IsEmpty() const { return Kind == ckEmpty && !Formula; }
    bool IsFormula() const { return Formula; }
    bool IsBoolean() const { return Kind == ckBoolean; }
    bool IsNumber() const { return Kind == ckNumber; }
    bool IsText() const { return Kind == ckText; }
    bool IsRichText() const { return Kind == ckText && !Runs.empty(); }
    // The calculated result of a formula, the value itself otherwise.
    TCellValue AsFormula() const;
    double AsNumber() const { return Number; }
    bool AsBoolean() const { return Kind == ckBoolean && Number != 0; }
    // Numbers as their shortest round-trip text, booleans TRUE/FALSE.
    QString AsString() const;
    // Replaces every Old in a text with New; the runs keep their place
    // around the replaced parts. Other values stay.
    void ReplaceText(const QString& Old, const QString& New);
    bool operator==(const TCellValue&) const = default;
};

struct TWbCell {
    TCellValue Value;
    int32_t Format = 0;
};

// Rows and columns from 1, inclusive.
struct TCellRange {
    int32_t Top = 0, Left = 0, Bottom = 0, Right = 0;
    bool Contains(int32_t ARow, int32_t ACol) const {
        return ARow >= Top && ARow <= Bottom && ACol >= Left && ACol <= Right;
    }
    bool IsValid() const { return Top >= 1 && Left >= 1 && Bottom >= Top && Right >= Left; }
    bool operator==(const TCellRange&) const = default;
};

struct TWbRow {
    // In points; below 0 the sheet's default.
    double Height = -1;
    bool Hidden = false;
    // The row's own format, -1 for none.
    int32_t Format = -1;
    std::map<int32_t, TWbCell> Cells;
    bool HasProperties() const { return Height >= 0 || Hidden || Format >= 0; }
};

struct TWbColumn {
    // In characters as a spreadsheet program shows it; below 0 the default.
    double Width = -1;
    bool Hidden = false;
    int32_t Format = -1;
};

struct TPageSetup {
    // The paper code of the file format (9 A4, 1 Letter, 8 A3, 11 A5,
    // 5 Legal); 0 when the sheet names none, printed on A4.
    int32_t PaperSize = 0;
    bool Landscape = false;
    bool HasMargins = false;
    // Inches, as the file keeps them.
    double Left = 0.7, Right = 0.7, Top = 0.75, Bottom = 0.75, Header = 0.3, Footer = 0.3;
    bool operator==(const TPageSetup&) const = default;
};

class TWorksheet {
public:
    enum TShift : uint8_t { shNone, shUp, shLeft };

    QString Name;
    bool SheetHidden = false;
    double DefaultRowHeight = 15;
    std::map<int32_t, TWbRow> Rows;
    std::map<int32_t, TWbColumn> Columns;
    std::vector<TCellRange> Merged;
    TPageSetup PageSetup;

    // The largest row that holds a cell or row properties.
    int32_t RowCount() const;
    // The largest column that holds a cell.
    int32_t ColCount() const;
    // Used cells of the row; the column of the Index-th of them (from 1, 0
    // when there is none) and the index of a column among them (0 when the
    // column has no cell).
    int32_t ColCountInRow(int32_t ARow) const;
    int32_t ColFromIndex(int32_t ARow, int32_t AIndex) const;
    int32_t ColToIndex(int32_t ARow, int32_t ACol) const;

    const TWbCell* Cell(int32_t ARow, int32_t ACol) const;
    TCellValue GetCellValue(int32_t ARow, int32_t ACol) const;
    // The cell's format, else the row's, else the column's, else 0.
    int32_t GetCellFormat(int32_t ARow, int32_t ACol) const;
    // Keeps the cell's format.
    void SetCellValue(int32_t ARow, int32_t ACol, const TCellValue& AValue);
    void SetCellValue(int32_t ARow, int32_t ACol, const TCellValue& AValue, int32_t AFormat);
    void SetCellFormat(int32_t ARow, int32_t ACol, int32_t AFormat);
    // Removes value and format.
    void ClearCell(int32_t ARow, int32_t ACol);

    double RowHeight(int32_t ARow) const;
    void SetRowHeight(int32_t ARow, double AHeight);
    bool IsRowHidden(int32_t ARow) const;
    void SetRowHidden(int32_t ARow, bool AHidden);
    double ColWidth(int32_t ACol) const;
    void SetColWidth(int32_t ACol, double AWidth);
    bool IsColHidden(int32_t ACol) const;
    void SetColHidden(int32_t ACol, bool AHidden);

    // The merged range that holds the cell; none when it is not merged.
    const TCellRange* MergedAt(int32_t ARow, int32_t ACol) const;
    // Ranges overlapping the new one are dropped first.
    void Merge(const TCellRange& ARange);

    // Empties the range (shNone), or removes it with the cells below moving
    // up (shUp) or the cells to the right moving left (shLeft). Whole rows
    // (or columns) take their heights (widths) along; merged ranges inside
    // the moved area move, those cut by the range are dropped.
    void DeleteRange(const TCellRange& ARange, TShift AShift);
    void DeleteRows(int32_t AFirst, int32_t ALast);
    void DeleteColumns(int32_t AFirst, int32_t ALast);

    bool HasFormulas() const;
    // Every formula becomes its last result.
    void ConvertFormulasToValues();
};

// A defined name: its scope (0 the workbook, else the sheet number) and
// what it refers to, as the file writes it (without "=").
struct TDefinedName {
    QString Name;
    int32_t LocalSheet = 0;
    QString Formula;
    bool Hidden = false;
};

class TWorkbook {
public:
    static constexpr int32_t cMaxRow = 1048576;
    static constexpr int32_t cMaxCol = 16384;

    // One sheet "Sheet1" (or AFirstSheet) and the default format.
    explicit TWorkbook(const QString& AFirstSheet = QStringLiteral("Sheet1"));
    ~TWorkbook();
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    // Reads a workbook; .xls files give sheet names and values only, read by
    // the helper program FluvonReadXls beside the program, .xlsm files their
    // data (their macros are not read). Raises EExcelFile with the reason
    // when the file cannot be read ("... kann nicht gelesen werden." for an
    // .xls file that ends the helper).
    static std::unique_ptr<TWorkbook> Load(const QString& FileName);
    // The program that reads .xls workbooks, for tests that stand in for it;
    // empty gives FluvonReadXls beside the program again. Returns the one before.
    static QString SetXlsReaderProgram(const QString& Program);
    // Writes an .xlsx workbook into a temporary file beside AFileName and
    // renames it into place, so that a failed save leaves an existing file
    // as it was. Raises EExcelFile with the reason.
    void SaveToFile(const QString& AFileName) const;
    // Draws the active sheet on its paper and orientation (A4 portrait when
    // it names none) into a PDF file, written like SaveToFile.
    void ExportActiveSheetAsPdf(const QString& AFileName) const;
    // The workbook was read from an .xls file.
    bool IsLegacyFormat() const { return FLegacy; }

    int32_t SheetCount() const { return int32_t(FSheets.size()); }
    // Sheets from 1; raises EExcelFile outside the range.
    TWorksheet& Sheet(int32_t AIndex);
    const TWorksheet& Sheet(int32_t AIndex) const;
    // The sheet of that name (without case), 0 when none.
    int32_t IndexOfSheet(const QString& AName) const;
    int32_t ActiveSheet() const { return FActiveSheet; }
    void SetActiveSheet(int32_t AIndex);
    TWorksheet& Active() { return Sheet(FActiveSheet); }
    const TWorksheet& Active() const { return Sheet(FActiveSheet); }
    // A new empty sheet at the end; its number.
    int32_t AddSheet(const QString& AName);
    // Inserts a copy of sheet ASourceSheet of ASource before sheet
    // APosition (SheetCount() + 1 appends), formats and the sheet's names
    // included; the copy's number.
    int32_t InsertSheetCopy(const TWorkbook& ASource, int32_t ASourceSheet, int32_t APosition);
    // Its names go with it; the last sheet is never deleted.
    void DeleteSheet(int32_t AIndex);
    // Renames a sheet; the names that refer to it follow.
    void RenameSheet(int32_t AIndex, const QString& AName);

    int32_t FormatCount() const { return int32_t(FFormats.size()); }
    const TCellFormat& Format(int32_t AIndex) const;
    // The index of an equal format, appended when there is none.
    int32_t AddFormat(const TCellFormat& AFormat);

    std::vector<TDefinedName>& Names() { return FNames; }
    const std::vector<TDefinedName>& Names() const { return FNames; }
    // The range a name of sheet ASheet's scope, else a workbook name that
    // refers to that sheet, covers; false when there is none.
    bool FindNamedRange(const QString& AName, int32_t ASheet, TCellRange& ARange) const;

private:
    friend class TWorkbookReader;
    std::vector<std::unique_ptr<TWorksheet>> FSheets;
    std::vector<TCellFormat> FFormats;
    std::vector<TDefinedName> FNames;
    // While reading: the file's cell formats to this workbook's.
    std::vector<int32_t> FXfMap;
    int32_t FActiveSheet = 1;
    bool FLegacy = false;
};

namespace Fluvon::Export::Workbook {

// "BC12" -> row 12, column 55 ("$" allowed); false for anything else.
bool CellRef(const QString& Ref, int32_t& Row, int32_t& Column);
// Column 55 -> "BC".
QString ColumnName(int32_t Column);
// "Sheet1!$A$5:$D$7", "'My data'!$5:$7", "Sheet1!$B:$C": sheet name and
// range (whole rows and columns span the sheet); false for other texts.
bool ParseAreaRef(const QString& Formula, QString& SheetName, TCellRange& Range);
// The sheet name quoted for a reference when it needs it.
QString QuotedSheetName(const QString& Name);
// The width in characters a program shows for a width as the file stores it.
double StoredToColumnWidth(double Stored);
// The text a sheet drawn as PDF shows for a value: numbers after plain
// fixed and percent formats ("0.00", "0.0%") or in their shortest form,
// booleans "WAHR"/"FALSCH", texts as they stand.
QString CellDisplayText(const TCellValue& AValue, const TCellFormat& AFormat);
// Empty when the workbook writer library is usable, else why not.
QString WriterLibraryError();
// Raises EExcelFile when AFileName cannot be replaced: no name, a folder, a
// missing folder, a write-protected file or one another program locks.
void CheckTargetWritable(const QString& AFileName);
// Lets AWrite write a temporary file beside AFileName and renames it into
// place once AWrite returns; when AWrite raises, the temporary file is
// removed and an existing AFileName stays as it was.
void WriteReplacing(const QString& AFileName, const std::function<void(const QString&)>& AWrite);

} // namespace Fluvon::Export::Workbook
