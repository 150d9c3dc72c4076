/*
 * Exercises workbooks held in memory: building, saving, loading, copying sheets, deleting cells,
 * exporting as PDF and turning values into text. Sample() supplies a filled workbook and Rich() a
 * text with two font runs; the round trip and copy tests compare against them after a save and a
 * load. File tests run on the WorkbookTest fixture, which gives a test its own temporary
 * directory, so a listing of that directory shows exactly what a save left behind. Tests of plain
 * functions need no files and stand under WorkbookRefs. Rows, columns and sheets count from 1.
 */
#include "core/export/Fluvon.Export.Workbook.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonExportWorkbookTest {

using namespace Fluvon::Export::Workbook;

namespace {

// A file that cannot be opened also gives an empty array, so two failed reads would compare equal.
// Make sure that one result is not empty before comparing.
QByteArray Bytes(const QString& Name) {
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden files and directories are listed too, so a temporary file left by a save shows up as an
// extra entry.
QStringList Entries(const QTemporaryDir& Dir) {
    return QDir(Dir.path())
        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Dirs);
}

// Run starts are character offsets into the text. "Total: " has 7 characters, so the red run
// begins exactly at the placeholder "{x}", which the replacement test relies on.
TCellValue Rich() {
    TCellValue v = TCellValue::OfText(QStringLiteral("Total: {x} bar"));
    TRichRun bold;
    bold.Start = 0;
    bold.HasFont = true;
    bold.Font.Bold = true;
    TRichRun red;
    red.Start = 7;
    red.HasFont = true;
    red.Font.Color = 0xFF0000;
    red.Font.Size = 14;
    v.Runs = {bold, red};
    return v;
}

// Two sheets with values of every kind, formats, sizes, merges, names and
// page setup; the second sheet is the active one.
std::unique_ptr<TWorkbook> Sample() {
    auto book = std::make_unique<TWorkbook>(QStringLiteral("Daten"));
    TWorksheet& s = book->Sheet(1);
    TCellFormat head;
    head.Font.Bold = true;
    head.Font.Italic = true;
    head.Font.Name = QStringLiteral("Arial");
    head.Font.Size = 12;
    head.Font.Color = 0x0000FF;
    head.Pattern = 1;
    head.FgColor = 0xFFFF00;
    // One side has an explicit black and the other cNoColor, so the round trip covers both.
    head.Bottom = {2, 0x000000};
    head.Left = {1, cNoColor};
    head.HAlign = 2;
    head.VAlign = 2;
    head.Wrap = true;
    TCellFormat number;
    // In xlsx files ids from 164 up are custom and need their format code; lower ids such as 10
    // below are built in and go without one.
    number.NumFormatId = 164;
    number.NumFormat = QStringLiteral("0.000");
    number.HAlign = 3;
    TCellFormat builtin;
    builtin.NumFormatId = 10;
    builtin.Font.Underline = 1;
    // The returned numbers are indexes into the formats of this workbook and mean nothing in
    // another one.
    const int32_t h = book->AddFormat(head), n = book->AddFormat(number),
                  b = book->AddFormat(builtin);
    s.SetCellValue(1, 1, TCellValue::OfText(QStringLiteral("Überschrift")), h);
    s.SetCellValue(2, 1, TCellValue::OfNumber(12.5), n);
    s.SetCellValue(2, 2, TCellValue::OfNumber(0.25), b);
    s.SetCellValue(3, 1, Rich());
    s.SetCellValue(3, 3, TCellValue::OfBoolean(true));
    // A formula cell carries its result as well: A2 + B2 is 12.5 + 0.25 = 12.75. The formula text
    // has no leading equals sign.
    TCellValue formula = TCellValue::OfNumber(12.75);
    formula.Formula = true;
    formula.FormulaText = QStringLiteral("A2+B2");
    s.SetCellValue(4, 1, formula);
    // D5 gets a format but no value, so the round trip also covers cells that are empty yet
    // formatted.
    s.SetCellFormat(5, 4, h);
    s.SetRowHeight(1, 30);
    s.SetRowHidden(6, true);
    s.SetCellValue(6, 1, TCellValue::OfText(QStringLiteral("verborgen")));
    s.SetColWidth(1, 25);
    // Widths are whole pixels (7 per character of the default font).
    s.SetColWidth(2, 32.0 / 7);
    // No cell lies in column 5, so its hidden state has to be stored independently of cells.
    s.SetColHidden(5, true);
    // A range lists top, left, bottom, right: this one is A1:C1.
    s.Merge({1, 1, 1, 3});
    s.PageSetup.PaperSize = 9;
    s.PageSetup.Landscape = true;
    // The second value is the sheet a name belongs to. "Details" is local to sheet 1, while 0
    // makes "Kopf" valid in the whole workbook.
    book->Names().push_back({QStringLiteral("Details"), 1, QStringLiteral("Daten!$5:$6"), false});
    book->Names().push_back({QStringLiteral("Kopf"), 0, QStringLiteral("Daten!$A$1:$C$1"), false});
    book->AddSheet(QStringLiteral("Zweites Blatt"));
    book->Sheet(2).SetCellValue(1, 1, TCellValue::OfText(QStringLiteral("zwei")));
    book->SetActiveSheet(2);
    return book;
}

// GoogleTest builds a new fixture for each test, and QTemporaryDir removes its directory with it.
// If the directory cannot be made, the fatal check in SetUp keeps the test body from running.
class WorkbookTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
    QString Path(const char* Name) const { return Dir.filePath(QString::fromUtf8(Name)); }
    QTemporaryDir Dir;
};

TEST_F(WorkbookTest, AWorkbookReadsBackAsItWasWritten) {
    // Stops here with the library's own message if the writer cannot be used, before a save fails
    // for the same reason.
    ASSERT_TRUE(WriterLibraryError().isEmpty()) << WriterLibraryError().toStdString();
    const auto book = Sample();
    book->SaveToFile(Path("mappe.xlsx"));
    const auto back = TWorkbook::Load(Path("mappe.xlsx"));
    ASSERT_EQ(back->SheetCount(), 2);
    EXPECT_EQ(back->ActiveSheet(), 2);
    EXPECT_EQ(back->Sheet(2).Name, QStringLiteral("Zweites Blatt"));
    const TWorksheet& a = book->Sheet(1);
    const TWorksheet& s = back->Sheet(1);
    EXPECT_EQ(s.Name, QStringLiteral("Daten"));
    EXPECT_EQ(s.RowCount(), a.RowCount());
    for (const auto& [r, row] : a.Rows)
        for (const auto& [c, cell] : row.Cells) {
            SCOPED_TRACE(ColumnName(c).toStdString() + std::to_string(r));
            EXPECT_EQ(s.GetCellValue(r, c), cell.Value);
            // Formats are compared by content, each index being looked up in its own workbook, so
            // the test does not depend on how loading numbers them.
            EXPECT_TRUE(back->Format(s.GetCellFormat(r, c)) == book->Format(cell.Format));
        }
    EXPECT_EQ(s.GetCellValue(4, 1).FormulaText, QStringLiteral("A2+B2"));
    EXPECT_DOUBLE_EQ(s.RowHeight(1), 30);
    // Row 2 was given no height and reports the default of 15.
    EXPECT_DOUBLE_EQ(s.RowHeight(2), 15);
    EXPECT_TRUE(s.IsRowHidden(6));
    EXPECT_FALSE(s.IsRowHidden(5));
    EXPECT_DOUBLE_EQ(s.ColWidth(1), 25);
    EXPECT_DOUBLE_EQ(s.ColWidth(2), 32.0 / 7);
    EXPECT_TRUE(s.IsColHidden(5));
    ASSERT_EQ(s.Merged.size(), 1u);
    EXPECT_EQ(s.Merged[0], (TCellRange{1, 1, 1, 3}));
    EXPECT_EQ(s.PageSetup.PaperSize, 9);
    EXPECT_TRUE(s.PageSetup.Landscape);
    TCellRange range;
    ASSERT_TRUE(back->FindNamedRange(QStringLiteral("Details"), 1, range));
    // "$5:$6" names whole rows, so the range runs from column 1 to cMaxCol.
    EXPECT_EQ(range, (TCellRange{5, 1, 6, TWorkbook::cMaxCol}));
    // The lookup ignores case, and asking from sheet 1 also finds a name that belongs to the whole
    // workbook.
    ASSERT_TRUE(back->FindNamedRange(QStringLiteral("kopf"), 1, range));
    EXPECT_EQ(range, (TCellRange{1, 1, 1, 3}));
    EXPECT_FALSE(back->FindNamedRange(QStringLiteral("Details"), 2, range));
}

TEST_F(WorkbookTest, CopiedSheetsKeepFormatsAndLocalNames) {
    const auto source = Sample();
    TWorkbook target(QStringLiteral("Platzhalter"));
    // The copy goes in behind the placeholder before that is deleted, so the workbook is never
    // without a sheet. The deletion then moves the copy from 2 to 1, and the local name "Details"
    // has to follow this move and the renaming.
    EXPECT_EQ(target.InsertSheetCopy(*source, 1, 2), 2);
    target.DeleteSheet(1);
    target.RenameSheet(1, QStringLiteral("Kopie"));
    const TWorksheet& copy = target.Sheet(1);
    EXPECT_EQ(copy.GetCellValue(3, 1), Rich());
    EXPECT_TRUE(target.Format(copy.GetCellFormat(1, 1)) ==
                source->Format(source->Sheet(1).GetCellFormat(1, 1)));
    TCellRange range;
    ASSERT_TRUE(target.FindNamedRange(QStringLiteral("Details"), 1, range));
    EXPECT_EQ(range.Top, 5);
    target.SaveToFile(Path("kopie.xlsx"));
    const auto back = TWorkbook::Load(Path("kopie.xlsx"));
    ASSERT_TRUE(back->FindNamedRange(QStringLiteral("Details"), 1, range));
    EXPECT_EQ(back->Sheet(1).Name, QStringLiteral("Kopie"));
}

TEST_F(WorkbookTest, DeletedRangesMoveTheCellsBehindThem) {
    TWorkbook book;
    TWorksheet& s = book.Sheet(1);
    // Each number tells where it started: 41 was written to row 4, column 1. After a deletion the
    // value shows which cell moved there.
    for (int32_t r = 1; r <= 6; ++r)
        for (int32_t c = 1; c <= 4; ++c)
            s.SetCellValue(r, c, TCellValue::OfNumber(r * 10 + c));
    s.SetRowHeight(5, 40);
    s.SetColWidth(4, 20);
    // The first merge lies behind the deleted rows and moves from row 5 to row 3; the second lies
    // wholly inside them and disappears.
    s.Merge({5, 1, 5, 2});
    s.Merge({2, 1, 3, 1});
    // Both arguments are positions, first and last inclusive: rows 2 and 3 go, which leaves 4 of
    // 6.
    s.DeleteRows(2, 3);
    EXPECT_EQ(s.RowCount(), 4);
    EXPECT_EQ(s.GetCellValue(2, 1).Number, 41);
    EXPECT_DOUBLE_EQ(s.RowHeight(3), 40);
    ASSERT_EQ(s.Merged.size(), 1u);
    EXPECT_EQ(s.Merged[0], (TCellRange{3, 1, 3, 2}));
    // The remaining merge covers just columns 1 and 2 and goes with them, while the width of
    // column 4 moves to column 2.
    s.DeleteColumns(1, 2);
    EXPECT_EQ(s.GetCellValue(1, 1).Number, 13);
    EXPECT_EQ(s.ColCountInRow(1), 2);
    EXPECT_DOUBLE_EQ(s.ColWidth(2), 20);
    EXPECT_TRUE(s.Merged.empty());
    // With shNone the cell is emptied and nothing moves up or left, so its neighbour keeps 14.
    s.DeleteRange({1, 1, 1, 1}, TWorksheet::shNone);
    EXPECT_TRUE(s.GetCellValue(1, 1).IsEmpty());
    EXPECT_EQ(s.GetCellValue(1, 2).Number, 14);
    // Used cells of a row by index.
    EXPECT_EQ(s.ColFromIndex(2, 1), 1);
    EXPECT_EQ(s.ColToIndex(2, 2), 2);
    // Row 2 has two used cells left, so a third index has no column and gives 0.
    EXPECT_EQ(s.ColFromIndex(2, 3), 0);
}

TEST_F(WorkbookTest, ReplacingTextKeepsTheRunsAroundIt) {
    TCellValue v = Rich();
    // The text grows from 3 to 6 characters, but the red run starts where the replaced part starts
    // and so stays at 7.
    v.ReplaceText(QStringLiteral("{x}"), QStringLiteral("12.345"));
    EXPECT_EQ(v.Text, QStringLiteral("Total: 12.345 bar"));
    ASSERT_EQ(v.Runs.size(), 2u);
    EXPECT_EQ(v.Runs[1].Start, 7);
    EXPECT_EQ(v.Runs[1].Font.Color, 0xFF0000u);
    TCellValue w = Rich();
    // Removing all 7 characters of the bold run leaves it empty, so it is dropped and the red run
    // moves from 7 to 0.
    w.ReplaceText(QStringLiteral("Total: "), QString());
    EXPECT_EQ(w.Text, QStringLiteral("{x} bar"));
    ASSERT_EQ(w.Runs.size(), 1u);
    EXPECT_EQ(w.Runs[0].Start, 0);
    EXPECT_EQ(w.Runs[0].Font.Size, 14);
}

TEST_F(WorkbookTest, FailedSavesAreReportedAndLeaveTheOldFile) {
    const auto book = Sample();
    const QString target = Path("bestand.xlsx");
    book->SaveToFile(target);
    const QByteArray before = Bytes(target);
    ASSERT_FALSE(before.isEmpty());
    // A sheet name the format does not allow makes the writer fail midway.
    TWorkbook bad(QStringLiteral("[ungueltig]"));
    EXPECT_THROW(bad.SaveToFile(target), EExcelFile);
    EXPECT_EQ(Bytes(target), before);
    EXPECT_EQ(Entries(Dir), QStringList{QStringLiteral("bestand.xlsx")});
    // A file another program holds a lock on.
    const int fd = ::open(QFile::encodeName(target).constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // An F_OFD_SETLK lock belongs to the open file description, so it also conflicts with another
    // open of the file in this process; an F_SETLK lock would not. Start and length are zero,
    // which covers the whole file. Closing the descriptor releases the lock, which the last save
    // needs.
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &lock), 0);
    EXPECT_THROW(book->SaveToFile(target), EExcelFile);
    ::close(fd);
    EXPECT_EQ(Bytes(target), before);
    // Paths that cannot be written.
    EXPECT_THROW(book->SaveToFile(Path("fehlt/mappe.xlsx")), EExcelFile);
    EXPECT_THROW(book->SaveToFile(Dir.path()), EExcelFile);
    EXPECT_THROW(book->SaveToFile(QStringLiteral("/proc/mappe.xlsx")), EExcelFile);
    EXPECT_THROW(book->ExportActiveSheetAsPdf(Path("fehlt/blatt.pdf")), EExcelFile);
    EXPECT_EQ(Entries(Dir), QStringList{QStringLiteral("bestand.xlsx")});
    // Saving again replaces the file and leaves nothing beside it.
    book->Sheet(1).SetCellValue(9, 9, TCellValue::OfNumber(99));
    book->SaveToFile(target);
    // This cell was empty in the first save, so 99 shows that the new content took the old file's
    // place.
    EXPECT_EQ(TWorkbook::Load(target)->Sheet(1).GetCellValue(9, 9).Number, 99);
    EXPECT_EQ(Entries(Dir), QStringList{QStringLiteral("bestand.xlsx")});
}

TEST_F(WorkbookTest, FilesThatAreNoWorkbooksAreReported) {
    QFile broken(Path("kaputt.xlsx"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The first four bytes are the signature of a ZIP entry, so a look at the start of the file is
    // not enough to reject it.
    broken.write("PK\x03\x04 no archive");
    broken.close();
    EXPECT_THROW(TWorkbook::Load(Path("kaputt.xlsx")), EExcelFile);
    EXPECT_THROW(TWorkbook::Load(Path("fehlt.xlsx")), EExcelFile);
    EXPECT_THROW(TWorkbook::Load(Path("mappe.xlsb")), EExcelFile);
    // A truncated workbook.
    Sample()->SaveToFile(Path("ganz.xlsx"));
    QByteArray bytes = Bytes(Path("ganz.xlsx"));
    QFile half(Path("halb.xlsx"));
    ASSERT_TRUE(half.open(QIODevice::WriteOnly));
    // A ZIP archive keeps its directory at the end, so the first half has lost it.
    half.write(bytes.left(bytes.size() / 2));
    half.close();
    EXPECT_THROW(TWorkbook::Load(Path("halb.xlsx")), EExcelFile);
}

TEST_F(WorkbookTest, TheActiveSheetBecomesAPdf) {
    auto book = Sample();
    // Sample() leaves the second sheet active; the switch puts the sheet with formats, merges and
    // hidden rows into the PDF.
    book->SetActiveSheet(1);
    book->ExportActiveSheetAsPdf(Path("blatt.pdf"));
    EXPECT_TRUE(Bytes(Path("blatt.pdf")).startsWith("%PDF"));
    // An empty sheet still gives a page.
    TWorkbook empty;
    empty.ExportActiveSheetAsPdf(Path("leer.pdf"));
    EXPECT_TRUE(Bytes(Path("leer.pdf")).startsWith("%PDF"));
    EXPECT_EQ(Entries(Dir).size(), 2);
}

// Colours by palette index and by theme, as spreadsheet programs write
// them, in a workbook put together part by part.
TEST_F(WorkbookTest, IndexedAndThemeColoursBecomeRgb) {
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // A cell's s picks an entry of cellXfs, which picks font and fill by index from 0. A1 has
    // s="1", hence font 1 and fill 2; C1 has no s and uses entry 0. Styles and theme are not
    // listed in the relationships, so loading has to find them by path.
    const std::vector<std::pair<QString, QByteArray>> parts = {
        {QStringLiteral("xl/workbook.xml"),
         "<workbook " + ns +
             " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"Farben\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {QStringLiteral("xl/theme/theme1.xml"),
         "<a:theme "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:themeElements>"
         "<a:clrScheme name=\"x\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
         "<a:lt1><a:sysClr val=\"window\" lastClr=\"FFFFFF\"/></a:lt1><a:dk2><a:srgbClr "
         "val=\"44546A\"/></a:dk2>"
         "<a:lt2><a:srgbClr val=\"E7E6E6\"/></a:lt2><a:accent1><a:srgbClr "
         "val=\"4472C4\"/></a:accent1>"
         "<a:accent2><a:srgbClr "
         "val=\"ED7D31\"/></a:accent2></a:clrScheme></a:themeElements></a:theme>"},
        {QStringLiteral("xl/styles.xml"),
         "<styleSheet " + ns +
             "><fonts count=\"2\"><font><sz val=\"11\"/><color theme=\"1\"/><name "
             "val=\"Calibri\"/></font>"
             "<font><b/><sz val=\"11\"/><color theme=\"0\" tint=\"-0.5\"/><name "
             "val=\"Calibri\"/></font></fonts>"
             "<fills count=\"4\"><fill><patternFill "
             "patternType=\"none\"/></fill><fill><patternFill patternType=\"gray125\"/></fill>"
             "<fill><patternFill patternType=\"solid\"><fgColor theme=\"5\"/><bgColor "
             "indexed=\"64\"/></patternFill></fill>"
             "<fill><patternFill patternType=\"solid\"><fgColor "
             "indexed=\"10\"/></patternFill></fill></fills>"
             "<borders count=\"1\"><border><left/><right/><top/><bottom/></border></borders>"
             "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
             "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"0\"/>"
             "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"3\" "
             "borderId=\"0\"/></cellXfs></styleSheet>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         "<worksheet " + ns +
             "><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"/><c r=\"B1\" s=\"2\"/>"
             "<c r=\"C1\"><v>1</v></c></row></sheetData></worksheet>"}};
    QuaZip zip(Path("farben.xlsx"));
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    // QuaZip writes one entry at a time, so each file is closed before the next is opened.
    for (const auto& [name, bytes] : parts) {
        QuaZipFile file(&zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        file.write(bytes);
        file.close();
    }
    // Closing writes the archive's directory, without which the file could not be loaded.
    zip.close();
    const auto book = TWorkbook::Load(Path("farben.xlsx"));
    const TWorksheet& s = book->Sheet(1);
    const TCellFormat& accent = book->Format(s.GetCellFormat(1, 1));
    // Theme index 5 is accent2. Indexes 0 and 1 mean lt1 and dk1, the reverse of their order in
    // the theme part, so the font's theme 0 is white.
    EXPECT_EQ(accent.FgColor, 0xED7D31u);
    // White darkened by half.
    EXPECT_EQ(accent.Font.Color, 0x808080u);
    EXPECT_EQ(book->Format(s.GetCellFormat(1, 2)).FgColor, 0xFF0000u);
    // The theme's text colour of the default font is the automatic one.
    EXPECT_EQ(book->Format(s.GetCellFormat(1, 3)).Font.Color, cNoColor);
    EXPECT_TRUE(book->Format(0) == TCellFormat());
}

TEST(WorkbookRefs, DrawnNumbersFollowPlainFormats) {
    TCellFormat f;
    // Ids 0, 2 and 10 work without a code, while 164 takes it from the text. The last code, with
    // grouping and a quoted literal, is not a plain one, so the number appears as "1.5" without
    // the two decimals.
    const struct {
        uint16_t Id;
        const char* Code;
        double Value;
        const char* Text;
    } cases[] = {{0, "", 12.5, "12.5"},       {2, "", 3.14159, "3.14"},
                 {164, "0.000", 2, "2.000"},  {10, "", 0.1234, "12.34%"},
                 {164, "0.0%", 0.5, "50.0%"}, {164, "#,##0.00 \"bar\"", 1.5, "1.5"}};
    for (const auto& c : cases) {
        f.NumFormatId = c.Id;
        f.NumFormat = QString::fromUtf8(c.Code);
        EXPECT_EQ(CellDisplayText(TCellValue::OfNumber(c.Value), f), QString::fromUtf8(c.Text))
            << c.Code;
    }
    // f still holds the last number format, which has no effect on booleans and texts.
    EXPECT_EQ(CellDisplayText(TCellValue::OfBoolean(true), f), QStringLiteral("WAHR"));
    EXPECT_EQ(CellDisplayText(TCellValue::OfText(QStringLiteral("x")), f), QStringLiteral("x"));
}

TEST(WorkbookRefs, AreaReferencesAndColumnNames) {
    QString sheet;
    TCellRange range;
    ASSERT_TRUE(ParseAreaRef(QStringLiteral("'Mein Blatt'!$B$3:$D$9"), sheet, range));
    EXPECT_EQ(sheet, QStringLiteral("Mein Blatt"));
    EXPECT_EQ(range, (TCellRange{3, 2, 9, 4}));
    ASSERT_TRUE(ParseAreaRef(QStringLiteral("Tabelle1!$C:$C"), sheet, range));
    // A whole column runs from row 1 to cMaxRow.
    EXPECT_EQ(range, (TCellRange{1, 3, TWorkbook::cMaxRow, 3}));
    EXPECT_FALSE(ParseAreaRef(QStringLiteral("#REF!"), sheet, range));
    // A defined name may also hold a constant or a dead reference; neither yields a range.
    EXPECT_FALSE(ParseAreaRef(QStringLiteral("0.96"), sheet, range));
    // 55 is 2 * 26 + 3, hence the second and third letters, "BC".
    EXPECT_EQ(ColumnName(55), QStringLiteral("BC"));
    EXPECT_EQ(QuotedSheetName(QStringLiteral("It's")), QStringLiteral("'It''s'"));
}

} // namespace

} // namespace FluvonExportWorkbookTest
