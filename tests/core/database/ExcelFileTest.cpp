// Reading workbooks cell by cell, and the natural-gas import from them.
#include "core/database/ExcelFile.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/substances/dmAGA.h"
#include "core/substances/dmAGADialogs.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/database/XlsWriter.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <QtEndian>

#include <cstring>
#include <map>
#include <utility>
#include <variant>
#include <vector>

namespace {

using TParts = std::vector<std::pair<QString, QByteArray>>;

// Builds the archive entry by entry in the order of Parts. A failed ASSERT in here ends just this
// helper: the test is marked as failed, but its body runs on with an incomplete file.
void WriteZip(const QString& FileName, const TParts& Parts) {
    QuaZip zip(FileName);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto& [name, bytes] : Parts) {
        QuaZipFile file(&zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        file.write(bytes);
        // The entry is finished before the loop opens the next one, as the archive takes its
        // entries one after another.
        file.close();
    }
    // Closing writes the zip's central directory, the table by which a reader finds the entries,
    // so it has to come before anything opens the file.
    zip.close();
}

// Rows is spliced in as raw XML, so callers pass well-formed row elements with their text already
// escaped. An empty Rows gives a valid sheet without cells.
QByteArray SheetXml(const QByteArray& Rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
           "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
           Rows + "</sheetData></worksheet>";
}

// A workbook of two sheets whose second is the active one.
void WriteWorkbook(const QString& FileName, const QByteArray& ActiveRows) {
    // activeTab counts from zero, so 1 selects the second sheet, "Gase".
    const QByteArray workbook =
        "<?xml version=\"1.0\"?><workbook "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<bookViews><workbookView activeTab=\"1\"/></bookViews><sheets>"
        "<sheet name=\"Leer\" sheetId=\"1\" r:id=\"rId1\"/>"
        "<sheet name=\"Gase\" sheetId=\"2\" r:id=\"rId2\"/></sheets></workbook>";
    // The second sheet's part is named blatt2.xml on purpose unlike its sheetId: a reader has to
    // follow rId2 through these relationships, and one that built the name sheet2.xml itself would
    // find nothing.
    const QByteArray rels =
        "<?xml version=\"1.0\"?><Relationships "
        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Target=\"worksheets/blatt2.xml\"/></Relationships>";
    // Cells with t="s" refer to these entries by position from zero: 0 is Name, 1 Nordsee, 2
    // Methan, 3 Typ. Entry 1 is split into two formatted runs, so its text is right only when the
    // runs are joined. Reordering the entries changes the cells of every test that uses this
    // workbook.
    const QByteArray shared =
        "<?xml version=\"1.0\"?><sst "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>Name</t></si><si><r><t>Nord</t></r><r><t>see</t></r></si><si><t>Methan</t></si>"
        "<si><t>Typ</t></si></sst>";
    // The first sheet stays empty, so any value a test finds must come from the active second one.
    WriteZip(FileName, {{"[Content_Types].xml", "<Types/>"},
                        {"xl/workbook.xml", workbook},
                        {"xl/_rels/workbook.xml.rels", rels},
                        {"xl/sharedStrings.xml", shared},
                        {"xl/worksheets/sheet1.xml", SheetXml("")},
                        {"xl/worksheets/blatt2.xml", SheetXml(ActiveRows)}});
}

using namespace XlsWriter;

// GoogleTest makes a new fixture for each test, so each has its own temporary folder and the same
// file name can be used in several tests.
class Workbook : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString Path(const char* Name) const { return fDir.filePath(QString::fromLatin1(Name)); }
    QTemporaryDir fDir;
};

} // namespace

// Covers one cell of each kind: shared string, formula with a stored result, plain number, inline
// string and boolean. GetCellValue and GetStringFromCell take row then column, both from one, so
// D2 is (2, 4).
TEST_F(Workbook, ReadsTheActiveSheetWithSharedStringsAndFormulaResults) {
    WriteWorkbook(
        Path("gase.xlsx"),
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"D1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"D2\"><f>90+5</f><v>95</v></c>"
        "<c r=\"E2\"><v>5</v></c><c r=\"F2\" t=\"inlineStr\"><is><t>frei</t></is></c>"
        "<c r=\"AA2\" t=\"b\"><v>1</v></c></row>");
    const TExcelFile book(Path("gase.xlsx"));
    EXPECT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.ActiveSheetName(), QStringLiteral("Gase"));
    EXPECT_EQ(book.GetStringFromCell(2, 1), QStringLiteral("Nordsee"));
    // The result of a formula cell lies inside the formula value, hence the step through AsFormula
    // before the number is read.
    const TCellValue formula = book.GetCellValue(2, 4);
    EXPECT_TRUE(formula.IsFormula());
    EXPECT_DOUBLE_EQ(formula.AsFormula().AsNumber(), 95);
    // A whole number becomes text without decimals.
    EXPECT_EQ(book.GetStringFromCell(2, 5), QStringLiteral("5"));
    EXPECT_EQ(book.GetStringFromCell(2, 6), QStringLiteral("frei"));
    // Two-letter columns count on after Z: AA is 1 * 26 + 1 = 27.
    EXPECT_TRUE(book.GetCellValue(2, 27).AsBoolean());
    // Row 3 is absent from the XML and B1 is absent from an existing row; both read as empty
    // instead of throwing.
    EXPECT_TRUE(book.GetCellValue(3, 1).IsEmpty());
    EXPECT_TRUE(book.GetStringFromCell(1, 2).isEmpty());
}

TEST_F(Workbook, BinaryAndUnreadableWorkbooksAreRefused) {
    // The parts are those of an .xlsx workbook; the extension is what sets this file apart.
    WriteWorkbook(Path("gase.xlsb"), "");
    EXPECT_THROW(TExcelFile(Path("gase.xlsb")), EExcelFile);
    QFile damaged(Path("kaputt.xlsx"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Begins with the two letters of a zip signature, but no archive follows.
    damaged.write("PK kein Zip");
    damaged.close();
    EXPECT_THROW(TExcelFile(Path("kaputt.xlsx")), EExcelFile);
    QFile oldBook(Path("kaputt.xls"));
    ASSERT_TRUE(oldBook.open(QIODevice::WriteOnly));
    oldBook.write("keine Arbeitsmappe");
    oldBook.close();
    EXPECT_THROW(TExcelFile(Path("kaputt.xls")), EExcelFile);
    EXPECT_THROW(TExcelFile(Path("fehlt.xlsx")), EExcelFile);
}

// The rows end at the first one without a name: row 3 is missing, so "Dahinter" in row 4 is not
// taken and one record remains.
TEST_F(Workbook, NaturalGasImportReadsTheCompositionRows) {
    WriteWorkbook(
        Path("gase.xlsm"),
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"D1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"D2\"><f>90+5</f><v>95</v></c>"
        "<c r=\"E2\"><v>5</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>Dahinter</t></is></c>"
        "<c r=\"D4\"><v>100</v></c></row>");
    TCDSAGA store;
    std::vector<QString> shown;
    // Stands in for the message box, so the test doesn't wait for a click. The hook refers to the
    // local list and therefore has to be removed before the test returns.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        shown.push_back(Content.Text);
        return TModalResult(mrOk);
    });
    ASSERT_TRUE(store.MergeCDSFromXls(Path("gase.xlsm")));
    ASSERT_EQ(store.MergeCDSAGA()->RecordCount(), 1);
    store.MergeCDSAGA()->First();
    EXPECT_EQ(store.MergeCDSAGA()->FieldByName("ConcName")->AsString(), QStringLiteral("Nordsee"));
    // With a header in D1 the fractions start in column D: D2 goes to X0 and E2 to X1.
    EXPECT_DOUBLE_EQ(store.MergeCDSAGA()->FieldByName("X0")->AsFloat(), 95);
    EXPECT_DOUBLE_EQ(store.MergeCDSAGA()->FieldByName("X1")->AsFloat(), 5);

    // C1 and D1 both hold text: nothing.
    WriteWorkbook(
        Path("zwei.xlsx"),
        "<row r=\"1\"><c r=\"C1\" t=\"s\"><v>3</v></c><c r=\"D1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"D2\"><v>100</v></c></row>");
    // Finding nothing still counts as success, and the record of the previous import is gone from
    // the merge table.
    ASSERT_TRUE(store.MergeCDSFromXls(Path("zwei.xlsx")));
    EXPECT_EQ(store.MergeCDSAGA()->RecordCount(), 0);

    // An unreadable workbook is reported and leaves the store as it was.
    const int before = store.ClientDataSetAGA()->RecordCount();
    WriteWorkbook(Path("gase.xlsb"), "");
    EXPECT_FALSE(store.MergeCDSFromXls(Path("gase.xlsb")));
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.back().startsWith(
        QStringLiteral("Ein Fehler beim Import der Stoffgemische ist aufgetreten:")));
    EXPECT_EQ(store.ClientDataSetAGA()->RecordCount(), before);
    YRKComCtrls::SetMessageDlgHook({});
}

// Runs the import twice, first with the file dialog cancelled, then with a file chosen.
TEST_F(Workbook, ImportAsksForAWorkbookAndAddsItsCompositions) {
    WriteWorkbook(
        Path("gase.xlsx"),
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"D1\" t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c><c r=\"D2\"><f>90+5</f><v>95</v></c>"
        "<c r=\"E2\"><v>5</v></c></row>");
    TCDSAGA store;
    std::vector<QString> shown;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        shown.push_back(Content.Text);
        return TModalResult(mrOk);
    });
    std::vector<TAGAFileDialog> asked;
    dmAGADialogs::SetFileDialogHook([&](TAGAFileDialog& Dialog) {
        // Keeps a copy of the request, so its title and filter can be checked after the call;
        // returning false acts as a cancel.
        asked.push_back(Dialog);
        return false;
    });
    // Cancelling gives false without any message, unlike an unreadable workbook, which is
    // reported.
    EXPECT_FALSE(store.ImportFlexcel());
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Title, QStringLiteral("Excel-Tabelle auswaehlen"));
    EXPECT_TRUE(asked[0].Filter.startsWith(QStringLiteral("Excel-Dateien(*.xls*)|*.xls*|")));
    EXPECT_TRUE(asked[0].Filter.endsWith(QStringLiteral("|Alle Dateien (*.*)|*.*")));

    dmAGADialogs::SetFileDialogHook([&](TAGAFileDialog& Dialog) {
        Dialog.FileName = Path("gase.xlsx");
        return true;
    });
    EXPECT_TRUE(store.ImportFlexcel());
    dmAGADialogs::SetFileDialogHook({});
    YRKComCtrls::SetMessageDlgHook({});
    // ImportFlexcel goes through to the store itself, whereas MergeCDSFromXls fills the merge
    // table.
    EXPECT_EQ(store.ConcentrationList(), QStringList{QStringLiteral("Nordsee")});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("Es wurden 1 Stoffgemische hinzugefuegt.")));
}

// Cells are given as {row, column} from one, with a text or a number as the value.
TEST_F(Workbook, ReadsAnOldWorkbookWithSharedStringsAndNumbers) {
    WriteXls(Path("gase.xls"), {{{1, 1}, QStringLiteral("Name")},
                                {{1, 4}, QStringLiteral("Methan")},
                                {{2, 1}, QStringLiteral("Nordsee")},
                                {{2, 4}, 95.0},
                                {{2, 5}, 5.0}});
    const TExcelFile book(Path("gase.xls"));
    EXPECT_EQ(book.SheetCount(), 1);
    EXPECT_EQ(book.GetStringFromCell(2, 1), QStringLiteral("Nordsee"));
    EXPECT_EQ(book.GetStringFromCell(1, 4), QStringLiteral("Methan"));
    ASSERT_TRUE(book.GetCellValue(2, 4).IsNumber());
    EXPECT_DOUBLE_EQ(book.GetCellValue(2, 4).AsNumber(), 95);
    EXPECT_EQ(book.GetStringFromCell(2, 5), QStringLiteral("5"));
    EXPECT_TRUE(book.GetCellValue(2, 2).IsEmpty());
    // A cell far outside the written area is empty too, not an error.
    EXPECT_TRUE(book.GetCellValue(9, 9).IsEmpty());
}

TEST_F(Workbook, NaturalGasImportFromAnOldWorkbookFollowsTheLayoutRules) {
    struct TCase {
        const char* Name;
        TXlsCells Cells;
        QStringList Names;
        // Expected X0 of the first record; not looked at when Names is empty.
        double Methane;
    };
    // The first row decides where the fractions start. Text in both C1 and D1 yields no rows; with
    // D1 empty they start in column E, so X0 is the 100 of E2 and the 999 in D2 must not appear;
    // with D1 alone filled they start in column D.
    const std::vector<TCase> cases = {
        {"headers in C1 and D1",
         {{{1, 3}, QStringLiteral("Typ")},
          {{1, 4}, QStringLiteral("Methan")},
          {{2, 1}, QStringLiteral("Gas")},
          {{2, 4}, 100.0}},
         {},
         0},
        {"D1 empty: from column E",
         {{{1, 3}, QStringLiteral("Typ")},
          {{2, 1}, QStringLiteral("Gas E")},
          {{2, 4}, 999.0},
          {{2, 5}, 100.0}},
         {QStringLiteral("Gas E")},
         100},
        {"an empty name ends the rows",
         {{{1, 4}, QStringLiteral("Methan")},
          {{2, 1}, QStringLiteral("Gas D")},
          {{2, 4}, 100.0},
          {{4, 1}, QStringLiteral("Dahinter")},
          {{4, 4}, 100.0}},
         {QStringLiteral("Gas D")},
         100},
    };
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    for (const TCase& c : cases) {
        // The file is overwritten for each case and the store is new, so no rows carry over from
        // the case before.
        WriteXls(Path("import.xls"), c.Cells);
        TCDSAGA store;
        ASSERT_TRUE(store.MergeCDSFromXls(Path("import.xls"))) << c.Name;
        QStringList names;
        TClientDataSet* merge = store.MergeCDSAGA();
        for (merge->First(); !merge->Eof(); merge->Next())
            names.append(merge->FieldByName("ConcName")->AsString());
        EXPECT_EQ(names, c.Names) << c.Name;
        // Without records there is no X0 to read and nothing to merge.
        if (c.Names.isEmpty()) continue;
        merge->First();
        EXPECT_DOUBLE_EQ(merge->FieldByName("X0")->AsFloat(), c.Methane) << c.Name;
        // The second step of an import: the rows of the merge table go into the store, whose list
        // then shows the same names.
        EXPECT_TRUE(store.Merge()) << c.Name;
        EXPECT_EQ(store.ConcentrationList(), c.Names) << c.Name;
    }
    YRKComCtrls::SetMessageDlgHook({});
}
