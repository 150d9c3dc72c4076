/*
 * Runs Excel templates from end to end: a workbook is built in memory, saved with its settings
 * file, filled from calculations held in memory, and the resulting sheets, saved workbooks and PDF
 * files are checked. The usual path is Template, then Calc and Run, then reading ExpFiles or
 * saving. Hooks take the place of the save dialog, the message boxes and the opening of files, and
 * record what was asked in Requests, Boxes and Opened. Answer must be called before a save that
 * shows the dialog. The global template list is cleared after each test, and also within a test
 * before a second template is written under the same name.
 */
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/FormatSettings.h"
#include "base/settings/uRegisterOptions.h"
#include "base/units/CalcUnit.h"
#include "core/document/UFQFile.h"
#include "core/export/Fluvon.Export.Flexcel.h"
#include "core/export/Fluvon.Export.Register.h"
#include "core/export/Fluvon.Export.TempGlobalList.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Fluvon::Export::TempGlobalList::ExpTempGlobalList;
using Fluvon::Export::Workbook::ColumnName;

namespace {

// A calculation in memory with an identifier and two visible parameters
// on one page in one group.
class TCalc {
public:
    // The values lie flat under the items tag, while the structure tag only arranges them by name
    // as page, group and parameter. The names p1 and q1 must therefore match in both places. Tests
    // rely on p1 coming before q1 when a loop runs over the parameters.
    TCalc(const QString& AFileName, const QString& AIdent) {
        File.SetFileName(AFileName);
        TQorBinaryTag* id =
            File.ItemsTag()->AddTag(QStringLiteral("Identifier"), nullptr, true, false);
        File.AddStrAttr(id, QStringLiteral("DisplayText"), AIdent);
        File.AddBooleanAttr(id, QStringLiteral("Utilized"), true);
        Item("p1", "Eintrittsdruck", 12.5L, qPressureDropBar);
        Item("q1", "Volumendurchfluss", 3.25L, qVolumeFlowrate);
        TQorBinaryTag* page = Add(File.StructureTag(), "Page1");
        TQorBinaryTag* group = Add(page, "Group1");
        Add(group, "p1");
        Add(group, "q1");
    }
    TFQFile File;

private:
    // The number is stored twice, as display text and as a numeric Value. The tests expect Value
    // to arrive in a cell as a number, for instance 12.5 and not the text "12.5".
    void Item(const char* AName, const char* ACaption, Extended AValue, TQuantity AQuantity) {
        TQorBinaryTag* tag =
            File.ItemsTag()->AddTag(QString::fromUtf8(AName), nullptr, true, false);
        File.AddStrAttr(tag, QStringLiteral("ClassName"), QStringLiteral("TInputParameter"));
        File.AddStrAttr(tag, QStringLiteral("Name"), QString::fromUtf8(AName));
        File.AddStrAttr(tag, QStringLiteral("Caption"), QString::fromUtf8(ACaption));
        File.AddStrAttr(tag, QStringLiteral("DisplayText"), QString::number(double(AValue)));
        File.AddExtendedAttr(tag, QStringLiteral("Value"), AValue);
        File.AddLongIntAttr(tag, QStringLiteral("CalcQuantity"), AQuantity);
        File.AddLongIntAttr(tag, QStringLiteral("CalcUnitNo"), 0);
        File.AddBooleanAttr(tag, QStringLiteral("Utilized"), true);
    }
    TQorBinaryTag* Add(TQorBinaryTag* AParent, const char* AName) {
        TQorBinaryTag* tag = AParent->AddTag(QString::fromUtf8(AName), nullptr, false, false);
        File.AddStrAttr(tag, QStringLiteral("Caption"), QString::fromUtf8(AName));
        return tag;
    }
};

// The scan position as the loops keep it.
class TBookmarkTemplate : public TFlexcelExpTemplate {
public:
    using TFlexcelExpTemplate::CreateBookmark;
    using TFlexcelExpTemplate::GotoBookmark;
    using TFlexcelExpTemplate::TFlexcelExpTemplate;
};

TCellValue Text(const char* AText) {
    return TCellValue::OfText(QString::fromUtf8(AText));
}

class FlexcelTest : public ::testing::Test {
protected:
    // The format settings are pinned to US English so that numbers inside texts have a decimal
    // point on every machine, as in "Total: 12.5 bar". The hooks capture this fixture, which is
    // why TearDown has to remove them before it is destroyed.
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Rtl::ResetFormatSettings(QLocale(QLocale::English, QLocale::UnitedStates));
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& c) {
            Boxes << c.Text;
            return mrOk;
        });
        TFlexcelExpTemplate::SetOpenFileHook([this](const QString& AFile) {
            Opened << AFile;
            return true;
        });
    }
    void TearDown() override {
        TFlexcelExpTemplate::SetSaveDialogHook(nullptr);
        TFlexcelExpTemplate::SetOpenFileHook(nullptr);
        YRKComCtrls::SetMessageDlgHook(nullptr);
        // Releases the templates, which the tests create with new and do not delete themselves. It
        // happens here because the calculations handed to them by pointer and the folder with
        // their files are members that still exist at this point.
        ExpTempGlobalList().Clear();
        Rtl::ResetFormatSettings();
    }
    QString Path(const QString& AName) const { return Dir.filePath(AName); }
    // Saves the template workbook with a settings file of the layout and
    // the sheet sections; the template object for it.
    TFlexcelExpTemplate* Template(const TWorkbook& ABook, const QByteArray& ACount = "Continous",
                                  const QByteArray& ASheets = QByteArray()) {
        // The name is fixed, so a second call in one test overwrites the first workbook.
        const QString name = Path(QStringLiteral("vorlage.xlsx"));
        ABook.SaveToFile(name);
        // The settings file lies beside the workbook and carries its full name plus the ending,
        // "vorlage.xlsx.fqe_u8". It is written and closed before the template object is created.
        QFile ini(name + QStringLiteral(".fqe_u8"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Informations]\r\nCaption=Bericht\r\n[Calculations]\r\nCount=" + ACount +
                  "\r\n" + ASheets);
        ini.close();
        return new TFlexcelExpTemplate(name);
    }
    // The calculations are held through unique_ptr, so the returned address stays valid when Calcs
    // grows, and the same calculation can serve a second template later in the test.
    TFQFile* Calc(const QString& AName, const QString& AIdent) {
        Calcs.push_back(std::make_unique<TCalc>(Path(AName), AIdent));
        return &Calcs.back()->File;
    }
    // Returns void because the ASSERT macros need that. A failed assertion leaves only this
    // function, and the calling test goes on.
    static void Run(TFlexcelExpTemplate* T, const std::vector<TFQFile*>& AFiles) {
        T->SetCalculationMode(etcmSelection);
        T->ClearCalculations();
        for (TFQFile* f : AFiles)
            T->AddCalculation(f);
        T->Process(emExport);
        ASSERT_TRUE(T->LastError().isEmpty()) << T->LastError().toStdString();
    }
    // Answers the save dialog with the names in turn; an empty list cancels.
    void Answer(QStringList ANames) {
        // The list sits behind a shared pointer, so copies of the hook use up the same names and a
        // lambda that is not mutable can still take from it.
        TFlexcelExpTemplate::SetSaveDialogHook(
            [this, names = std::make_shared<QStringList>(std::move(ANames))](
                TFlexcelExpTemplate::TSaveDialogRequest& ARequest) {
                // Recorded before the name is replaced, so Requests holds the name the template
                // proposed and not the answer.
                Requests.push_back(ARequest);
                if (names->isEmpty()) return false;
                ARequest.FileName = names->takeFirst();
                return true;
            });
    }

    // The remembered save folder goes to settings of the test's own.
    TSettingsTestFolders Settings;
    QTemporaryDir Dir;
    QStringList Boxes;
    QStringList Opened;
    std::vector<TFlexcelExpTemplate::TSaveDialogRequest> Requests;
    std::vector<std::unique_ptr<TCalc>> Calcs;
};

TEST_F(FlexcelTest, TheWriterIsTheWorkbookFormat) {
    TExportFormats& formats = Fluvon::Export::Register::ExportFormats();
    const int32_t index = formats.IndexOfIdent(QStringLiteral("XLS"));
    ASSERT_GE(index, 0);
    EXPECT_EQ(formats.Items(index).TemplateType, std::type_index(typeid(TFlexcelExpTemplate)));
    EXPECT_EQ(formats.Items(index).TemplateKind, etkExcel);
}

TEST_F(FlexcelTest, LoopsRepeatRowsAndCells) {
    TWorkbook book;
    TWorksheet& s = book.Sheet(1);
    // The loop spans row 5 up to the End in row 6. Two parameters give rows 5 and 6, the End row
    // moves to 7, and everything below shifts down by one, so "Ende" goes from row 8 to row 9.
    s.SetCellValue(5, 1, Text("{Loop(p, Parameters)}{Param(p, Caption)}"));
    s.SetCellValue(5, 2, Text("{Param(p, Value)}"));
    s.SetCellValue(6, 1, Text("{End}"));
    s.SetCellValue(8, 1, Text("Ende"));
    TFlexcelExpTemplate* t = Template(book);
    Run(t, {Calc(QStringLiteral("Line7.FPR"), QStringLiteral("L7"))});
    ASSERT_EQ(t->GetExpFileCount(), 1);
    const TWorksheet& r = t->ExpFiles(0)->Sheet(1);
    EXPECT_EQ(r.GetCellValue(5, 1), Text("Eintrittsdruck"));
    EXPECT_EQ(r.GetCellValue(5, 2), TCellValue::OfNumber(12.5));
    EXPECT_EQ(r.GetCellValue(6, 1), Text("Volumendurchfluss"));
    EXPECT_EQ(r.GetCellValue(6, 2), TCellValue::OfNumber(3.25));
    // The End row is consumed: it writes nothing.
    EXPECT_TRUE(r.GetCellValue(7, 1).IsEmpty());
    EXPECT_TRUE(r.GetCellValue(7, 2).IsEmpty());
    EXPECT_EQ(r.GetCellValue(9, 1), Text("Ende"));
    EXPECT_EQ(r.RowCount(), 9);

    // A loop over the calculations inside one row writes them side by side.
    TWorkbook across;
    // The loop text, the file name and the End stand in A3, B3 and C3. The second pass starts in C
    // and writes its name in D, the third starts in E and writes in F, so each pass adds two
    // columns and no row.
    across.Sheet(1).SetCellValue(3, 1, Text("{Loop(c, Calculations)}"));
    across.Sheet(1).SetCellValue(3, 2, Text("{FileName}"));
    across.Sheet(1).SetCellValue(3, 3, Text("{End}"));
    // The next Template call writes to the same file name, so the first template is released
    // before its file is replaced.
    ExpTempGlobalList().Clear();
    TFlexcelExpTemplate* u = Template(across);
    Run(u, {Calc(QStringLiteral("A.FPR"), QStringLiteral("A")),
            Calc(QStringLiteral("B.FPR"), QStringLiteral("B")),
            Calc(QStringLiteral("C.FPR"), QStringLiteral("C"))});
    ASSERT_EQ(u->GetExpFileCount(), 1);
    const TWorksheet& row = u->ExpFiles(0)->Sheet(1);
    // Each pass starts in the column of the previous pass's End.
    QStringList names;
    for (const auto& [c, cell] : row.Rows.at(3).Cells)
        if (!cell.Value.IsEmpty()) names << ColumnName(c) + u'=' + cell.Value.Text;
    EXPECT_EQ(names, (QStringList{QStringLiteral("B=A.FPR"), QStringLiteral("D=B.FPR"),
                                  QStringLiteral("F=C.FPR")}));
    EXPECT_EQ(row.RowCount(), 3);
}

TEST_F(FlexcelTest, ErasedRowsVanishAndALoopInOneCellKeepsTheLast) {
    TWorkbook book;
    TWorksheet& s = book.Sheet(1);
    // Start and End share one cell, so both passes write to A1 and only the caption of q1 remains.
    s.SetCellValue(1, 1, Text("{Loop(p, Parameters)}{Param(p, Caption)}{End}"));
    // The false condition covers rows 3 to 5. Two of these three rows disappear and one stays
    // behind empty, which brings "bleibt" from row 6 to row 4.
    s.SetCellValue(3, 1, Text("{If(1 = 0)}"));
    s.SetCellValue(4, 1, Text("weg"));
    s.SetCellValue(4, 2, TCellValue::OfNumber(7));
    s.SetCellValue(5, 1, Text("{End}"));
    s.SetCellValue(6, 1, Text("bleibt"));
    TFlexcelExpTemplate* t = Template(book);
    Run(t, {Calc(QStringLiteral("Line7.FPR"), QStringLiteral("L7"))});
    const TWorksheet& r = t->ExpFiles(0)->Sheet(1);
    EXPECT_EQ(r.GetCellValue(1, 1), Text("Volumendurchfluss"));
    EXPECT_TRUE(r.GetCellValue(3, 1).IsEmpty());
    EXPECT_TRUE(r.GetCellValue(3, 2).IsEmpty());
    EXPECT_EQ(r.GetCellValue(4, 1), Text("bleibt"));
    EXPECT_EQ(r.RowCount(), 4);
}

TEST_F(FlexcelTest, AnUnreadableTemplateFailsTheRun) {
    const QString name = Path(QStringLiteral("kaputt.xlsx"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first bytes are those of a ZIP archive but no archive follows, so the file passes for a
    // workbook only at first sight and fails when it is read.
    file.write("PK\x03\x04 kein Archiv");
    file.close();
    auto* t = new TFlexcelExpTemplate(name);
    t->SetCalculationMode(etcmSelection);
    t->AddCalculation(Calc(QStringLiteral("Line7.FPR"), QStringLiteral("L7")));
    // Without the error box the failure has to be read from LastError. The template then reports
    // no sheets, and asking for the first one gives null.
    t->SetWantErrorBox(false);
    t->Process(emExport);
    EXPECT_FALSE(t->LastError().isEmpty());
    EXPECT_EQ(t->GetExpFileCount(), 0);
    EXPECT_EQ(t->WorkSheetCount(), 0);
    EXPECT_EQ(t->WorkSheetProps(0), nullptr);
}

TEST_F(FlexcelTest, SheetModesAndOnePagePerCalculation) {
    TWorkbook book(QStringLiteral("Werte"));
    book.Sheet(1).SetCellValue(1, 1, Text("{FileName}"));
    book.AddSheet(QStringLiteral("Info"));
    book.Sheet(2).SetCellValue(1, 1, Text("Kopie {FileName}"));
    book.AddSheet(QStringLiteral("Intern"));
    book.Sheet(3).SetCellValue(1, 1, Text("geheim"));
    // The three sheets show the modes: 0 fills a sheet, 1 copies it untouched and 2 leaves it out.
    // With MultiPage all calculations share one file, and each adds its own round of sheets.
    TFlexcelExpTemplate* t =
        Template(book, "MultiPage",
                 "[WorkSheet_1]\r\nProcessMode=0\r\n[WorkSheet_2]\r\nProcessMode=1\r\n"
                 "[WorkSheet_3]\r\nProcessMode=2\r\n");
    // Excel allows 31 characters in a sheet name, so the 40 are cut to 31. The second use of the
    // same identifier needs " (1)", which takes 4 characters, and so keeps only 27 of the name.
    const QString longIdent(40, u'X');
    Run(t, {Calc(QStringLiteral("a.FPR"), longIdent),
            Calc(QStringLiteral("b.FPR"), QStringLiteral("P-102")),
            Calc(QStringLiteral("c.FPR"), longIdent)});
    ASSERT_EQ(t->GetExpFileCount(), 1);
    const TWorkbook& r = *t->ExpFiles(0);
    QStringList sheets;
    // Sheets count from 1, while ExpFiles and the sheet settings count from 0.
    for (int32_t i = 1; i <= r.SheetCount(); ++i)
        sheets << r.Sheet(i).Name;
    EXPECT_EQ(sheets,
              (QStringList{QString(31, u'X'), QStringLiteral("Info"), QStringLiteral("P-102"),
                           QStringLiteral("Info (1)"), QString(27, u'X') + QStringLiteral(" (1)"),
                           QStringLiteral("Info (2)")}));
    EXPECT_EQ(r.Sheet(3).GetCellValue(1, 1), Text("b.FPR"));
    // The copied sheet is the template's, meta texts and all.
    EXPECT_EQ(r.Sheet(2).GetCellValue(1, 1), Text("Kopie {FileName}"));
}

TEST_F(FlexcelTest, FilledSheetsKeepTheTemplatesLayout) {
    TWorkbook book;
    TWorksheet& s = book.Sheet(1);
    TCellValue total = Text("Total: {Param(p1, Value, fq3)} bar");
    TRichRun plain, red;
    plain.HasFont = true;
    plain.Font.Bold = true;
    // Position 7 is the "{" after "Total: ", so the second font starts exactly where the inserted
    // value does. The run must neither move nor vanish when the meta text is replaced by "12.5".
    red.Start = 7;
    red.HasFont = true;
    red.Font.Color = 0xC00000;
    total.Runs = {plain, red};
    TCellFormat framed;
    framed.Pattern = 1;
    framed.FgColor = 0xDDEEFF;
    framed.Top = framed.Bottom = framed.Left = framed.Right = {1, 0x000000};
    framed.HAlign = 2;
    TCellFormat number;
    number.NumFormatId = 164;
    number.NumFormat = QStringLiteral("0.00");
    const int32_t f = book.AddFormat(framed), n = book.AddFormat(number);
    s.SetCellValue(1, 1, total, f);
    s.SetCellFormat(1, 2, f);
    s.SetCellFormat(1, 3, f);
    s.Merge({1, 1, 1, 3});
    // A cell holding nothing but one value becomes a number cell and keeps its number format. The
    // cell beside it mixes a meta text with fixed text and must stay text.
    s.SetCellValue(2, 1, Text("{Param(q1, Value)}"), n);
    s.SetCellValue(2, 2, Text("{Param(q1, Unit)} fest"));
    s.SetRowHeight(1, 28.5);
    s.SetColWidth(1, 30);
    s.SetColWidth(3, 12);
    TFlexcelExpTemplate* t = Template(book);
    Run(t, {Calc(QStringLiteral("Line7.FPR"), QStringLiteral("L7"))});
    const QString target = Path(QStringLiteral("ergebnis.xlsx"));
    Answer({target});
    t->SaveResult(Dir.path(), false, Dir.path());
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(t->ExpFileNames(0), target);
    // Read back from disk, so the checks cover the saving as well as the filling.
    const auto back = TWorkbook::Load(target);
    const TWorksheet& r = back->Sheet(1);
    TCellValue expected = total;
    expected.Text = QStringLiteral("Total: 12.5 bar");
    EXPECT_EQ(r.GetCellValue(1, 1), expected);
    EXPECT_EQ(r.GetCellValue(2, 1), TCellValue::OfNumber(3.25));
    EXPECT_TRUE(r.GetCellValue(2, 2).IsText());
    EXPECT_TRUE(r.GetCellValue(2, 2).Text.endsWith(QStringLiteral(" fest")));
    // Format numbers belong to one workbook and may differ after saving, so each is looked up in
    // its own book and the formats are compared by content.
    for (const auto& [row, line] : s.Rows)
        for (const auto& [col, cell] : line.Cells)
            EXPECT_TRUE(back->Format(r.GetCellFormat(row, col)) == book.Format(cell.Format))
                << row << ":" << col;
    EXPECT_EQ(r.Merged, s.Merged);
    EXPECT_DOUBLE_EQ(r.RowHeight(1), 28.5);
    EXPECT_DOUBLE_EQ(r.RowHeight(2), s.RowHeight(2));
    EXPECT_DOUBLE_EQ(r.ColWidth(1), 30);
    EXPECT_DOUBLE_EQ(r.ColWidth(3), 12);
}

TEST_F(FlexcelTest, MarkedAreasAndHiddenCellsGo) {
    TWorkbook book(QStringLiteral("Ohne"));
    TWorksheet& s = book.Sheet(1);
    // The condition holds, so the rows of the named area Details, 2 and 3, are removed. The meta
    // text itself leaves nothing behind in "Kopf".
    s.SetCellValue(1, 1, Text("Kopf{DeleteArea(Details, 1 = 1)}"));
    s.SetCellValue(2, 1, Text("Detail 1"));
    s.SetCellValue(3, 1, Text("Detail 2"));
    s.SetCellValue(4, 1, Text("verborgen"));
    s.SetRowHidden(4, true);
    s.SetCellValue(5, 1, Text("Fuss"));
    s.SetCellValue(5, 3, Text("C"));
    s.SetColHidden(2, true);
    s.SetCellValue(5, 2, Text("B"));
    book.Names().push_back({QStringLiteral("Details"), 1, QStringLiteral("Ohne!$2:$3"), false});
    book.AddSheet(QStringLiteral("Mit"));
    TWorksheet& m = book.Sheet(2);
    m.SetCellValue(1, 1, TCellValue::OfNumber(2));
    TCellValue formula = TCellValue::OfNumber(4);
    formula.Formula = true;
    formula.FormulaText = QStringLiteral("A1*2");
    m.SetCellValue(2, 1, formula);
    m.SetRowHidden(3, true);
    m.SetCellValue(3, 1, Text("bleibt"));
    TFlexcelExpTemplate* t = Template(
        book, "Continous",
        "[WorkSheet_1]\r\nProcessMode=0\r\nWantDeleteHidden=1\r\n"
        "[WorkSheet_2]\r\nProcessMode=0\r\nWantConvertFormulas=1\r\nWantDeleteHidden=1\r\n");
    Run(t, {Calc(QStringLiteral("Line7.FPR"), QStringLiteral("L7"))});
    const TWorkbook& r = *t->ExpFiles(0);
    ASSERT_EQ(r.SheetCount(), 2);
    const TWorksheet& a = r.Sheet(1);
    EXPECT_EQ(a.GetCellValue(1, 1), Text("Kopf"));
    // Rows 2 and 3 go with the area and row 4 because it is hidden, so "Fuss" moves from row 5 to
    // row 2. The hidden column B goes too, which brings "C" from the third column to the second.
    EXPECT_EQ(a.GetCellValue(2, 1), Text("Fuss"));
    EXPECT_EQ(a.GetCellValue(2, 2), Text("C"));
    EXPECT_EQ(a.RowCount(), 2);
    const TWorksheet& b = r.Sheet(2);
    // The second sheet sets the same option for hidden cells, yet with a formula on it the hidden
    // row 3 stays in place, and the formula cell is still a formula.
    EXPECT_TRUE(b.GetCellValue(2, 1).IsFormula());
    EXPECT_TRUE(b.IsRowHidden(3));
    EXPECT_EQ(b.GetCellValue(3, 1), Text("bleibt"));
}

TEST_F(FlexcelTest, SavingNamesFilesAndAsksForValidNames) {
    TWorkbook book(QStringLiteral("Eins"));
    book.Sheet(1).SetCellValue(1, 1, Text("{FileName}"));
    book.AddSheet(QStringLiteral("Zwei"));
    book.AddSheet(QStringLiteral("Drei"));
    TFlexcelExpTemplate* t =
        Template(book, "Continous",
                 "[WorkSheet_1]\r\nProcessMode=0\r\n[WorkSheet_2]\r\nProcessMode=1\r\n"
                 "[WorkSheet_3]\r\nProcessMode=1\r\n");
    Run(t, {Calc(QStringLiteral("Line7.FPR"), QStringLiteral("L7"))});
    ASSERT_EQ(t->ExpFiles(0)->SheetCount(), 3);
    const QString pdfs = Path(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(pdfs));
    // PDF output gives one file per sheet, named after the template and the sheet. The filled
    // sheet appears under the caption from the settings, "Bericht", while the copied ones keep
    // their own names.
    t->SaveResult(Dir.path(), true, pdfs);
    QStringList files = QDir(pdfs).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("vorlage - Bericht.pdf"),
                                  QStringLiteral("vorlage - Drei.pdf"),
                                  QStringLiteral("vorlage - Zwei.pdf")}));
    EXPECT_EQ(t->PdfFileNames(0).size(), 3);
    t->PdfPreview();
    EXPECT_EQ(Opened.size(), 3);

    // A name without base name is refused and asked again; the folder is kept.
    Answer({Path(QStringLiteral(".xlsx")), Path(QStringLiteral("gewaehlt.xls"))});
    EXPECT_TRUE(t->SaveSingleExpFile(QStringLiteral("Vorschlag"), false, Dir.path()));
    ASSERT_EQ(Requests.size(), 2u);
    EXPECT_EQ(Requests[0].FileName, QStringLiteral("Vorschlag.xlsx"));
    EXPECT_TRUE(Boxes.contains(QStringLiteral("Bitte geben Sie einen gueltigen Dateinamen ein!")));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("gewaehlt.xlsx"))));
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("gewaehlt.xls"))));
    EXPECT_EQ(uRegisterOptions::RegReadStr(QStringLiteral("History"),
                                           QStringLiteral("ExcelExportFolder"), QString()),
              QFileInfo(Path(QStringLiteral("gewaehlt.xlsx"))).absolutePath());
    // A file that cannot be written is reported and the dialog comes again.
    Boxes.clear();
    Requests.clear();
    // The folder "fehlt" does not exist, so writing fails and the dialog returns. The list is
    // empty by then, which counts as cancelling, hence two requests and a result of false.
    Answer({Path(QStringLiteral("fehlt/datei.xlsx"))});
    EXPECT_FALSE(t->SaveSingleExpFile(QStringLiteral("Vorschlag"), false, Dir.path()));
    EXPECT_EQ(Requests.size(), 2u);
    EXPECT_TRUE(Boxes.contains(QStringLiteral("Die Datei konnte nicht gespeichert werden!")));
}

TEST_F(FlexcelTest, OneFilePerCalculationGetsUniqueNames) {
    TWorkbook book;
    book.Sheet(1).SetCellValue(1, 1, Text("{FileName}"));
    TFlexcelExpTemplate* t = Template(book, "MultiFile");
    Run(t, {Calc(QStringLiteral("a.FPR"), QStringLiteral("Pumpe")),
            Calc(QStringLiteral("b.FPR"), QStringLiteral("Pumpe"))});
    ASSERT_EQ(t->GetExpFileCount(), 2);
    const QString out = Path(QStringLiteral("aus"));
    ASSERT_TRUE(QDir().mkpath(out));
    t->SaveResult(out, false, out);
    EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("Pumpe (1).xlsx"), QStringLiteral("Pumpe.xlsx")}));
    // Shows which calculation got the number: the first keeps the plain name "Pumpe", and the
    // second, b.FPR, becomes "Pumpe (1)".
    EXPECT_EQ(TWorkbook::Load(QDir(out).filePath(QStringLiteral("Pumpe (1).xlsx")))
                  ->Sheet(1)
                  .GetCellValue(1, 1),
              Text("b.FPR"));
    t->ShowResult();
    EXPECT_EQ(Opened.size(), 2);
    // A folder that does not exist: the saving stops and says so.
    try {
        // Caught by hand so that the message can be checked too. The missing folder must not be
        // created along the way.
        t->SaveResult(Path(QStringLiteral("fehlt")), false, QString());
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const EFQExport& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Die Datei ")));
    }
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("fehlt"))));
}

TEST_F(FlexcelTest, ManyResultsAreNotOpenedAndSaysSo) {
    TWorkbook book;
    book.Sheet(1).SetCellValue(1, 1, Text("{FileName}"));
    TFlexcelExpTemplate* t = Template(book, "MultiFile");
    std::vector<TFQFile*> files;
    // Nine results are more than ShowResult opens by itself: it opens none of them and shows a
    // single message instead. The two results in the test before this one are still opened.
    for (int i = 0; i < 9; ++i)
        files.push_back(Calc(QStringLiteral("c%1.FPR").arg(i), QStringLiteral("C%1").arg(i)));
    Run(t, files);
    ASSERT_EQ(t->GetExpFileCount(), 9);
    // Cleared so that the count below covers ShowResult alone.
    Boxes.clear();
    t->ShowResult();
    EXPECT_TRUE(Opened.isEmpty());
    ASSERT_EQ(Boxes.size(), 1);
    // An unsaved result is shown from a private folder that goes with the template.
    ExpTempGlobalList().Clear();
    TFlexcelExpTemplate* u = Template(book);
    Run(u, {files[0]});
    u->ShowResult();
    ASSERT_EQ(Opened.size(), 1);
    const QFileInfo shown(Opened[0]);
    EXPECT_TRUE(shown.exists());
    // An empty intersection means that neither the group nor others may read the folder holding
    // the unsaved result.
    EXPECT_EQ(QFileInfo(shown.absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    ExpTempGlobalList().Clear();
    EXPECT_FALSE(QFileInfo::exists(Opened[0]));
}

TEST_F(FlexcelTest, BookmarksNameSheetColumnRowAndPosition) {
    // No such file exists. The scan position can be set and read without loading a workbook.
    auto* t = new TBookmarkTemplate(Path(QStringLiteral("ohne.xlsx")));
    t->ResetCurrentPosition();
    EXPECT_EQ(t->CreateBookmark(), QStringLiteral("1:1:1:1"));
    // Read from left to right this is sheet 2, column 3, row 17 and position 25 within the cell
    // text. A text without these four parts leaves the position as it was.
    t->GotoBookmark(QStringLiteral("2:3:17:25"));
    EXPECT_EQ(t->CreateBookmark(), QStringLiteral("2:3:17:25"));
    // A text of another form is no bookmark.
    t->GotoBookmark(QStringLiteral("17"));
    EXPECT_EQ(t->CreateBookmark(), QStringLiteral("2:3:17:25"));
}

TEST_F(FlexcelTest, MacroWorkbooksGiveMacroFreeResults) {
    TWorkbook book;
    book.Sheet(1).SetCellValue(1, 1, Text("{FileName}"));
    book.SaveToFile(Path(QStringLiteral("makro.xlsx")));
    // A macro part in the template's archive is never read.
    ASSERT_TRUE(
        QFile::rename(Path(QStringLiteral("makro.xlsx")), Path(QStringLiteral("makro.xlsm"))));
    auto* t = new TFlexcelExpTemplate(Path(QStringLiteral("makro.xlsm")));
    Run(t, {Calc(QStringLiteral("Line7.FPR"), QStringLiteral("L7"))});
    // The answer asks for a macro workbook, but the result is saved with the ending .xlsx, so the
    // stored file name differs from the one chosen.
    Answer({Path(QStringLiteral("ergebnis.xlsm"))});
    ASSERT_TRUE(t->SaveWithDialog(false));
    EXPECT_EQ(t->ExpFileNames(0), Path(QStringLiteral("ergebnis.xlsx")));
    const auto back = TWorkbook::Load(t->ExpFileNames(0));
    EXPECT_EQ(back->Sheet(1).GetCellValue(1, 1), Text("Line7.FPR"));
    QFile file(t->ExpFileNames(0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Entry names stand uncompressed in a ZIP archive, so searching the raw bytes is enough to
    // find a macro part.
    EXPECT_FALSE(file.readAll().contains("vbaProject"));
}

TEST_F(FlexcelTest, BookmarksChecksAndChangedTemplates) {
    TWorkbook book(QStringLiteral("Liste"));
    book.Sheet(1).SetCellValue(1, 1, Text("{Loop(c, Calculations)}{FileName}{End}"));
    book.AddSheet(QStringLiteral("Leer"));
    TFlexcelExpTemplate* t = Template(book);
    EXPECT_EQ(t->WorkSheetCount(), 2);
    // Without sheet sections in the settings, the first sheet is exported and the later one
    // ignored. The changed workbook below shows that content does not decide this: its first sheet
    // is empty and still exported, and its third holds a number and is ignored.
    EXPECT_EQ(t->WorkSheetIniSettings(0)->ProcessMode, wspmExport);
    EXPECT_EQ(t->WorkSheetIniSettings(1)->ProcessMode, wspmIgnore);
    EXPECT_EQ(t->WorkSheetIniSettings(1)->Name, QStringLiteral("Leer"));
    // The check runs over the window's current calculation.
    TFQFile* current = Calc(QStringLiteral("x.FPR"), QStringLiteral("X"));
    QObject form;
    // The hook is needed only while the check runs, so it is removed right after the first
    // WorkSheetProps call. The captured pointer stays valid because Calcs owns the calculation.
    TExportTemplate::SetCurrentCalculationHook([current](QObject*) { return current; });
    t->SetFQForm(&form);
    TWorkSheetProp* prop = t->WorkSheetProps(0);
    TExportTemplate::SetCurrentCalculationHook(nullptr);
    ASSERT_NE(prop, nullptr);
    EXPECT_TRUE(prop->HasCalcLoop);
    EXPECT_EQ(prop->InfoStr(), QStringLiteral("enthaelt Schleife ueber Berechnungen"));
    EXPECT_EQ(t->WorkSheetProps(1)->InfoStr(), QString());
    // The check looks for loops without leaving a result file behind.
    EXPECT_EQ(t->GetExpFileCount(), 0);
    // A changed template file rebuilds the entries.
    TWorkbook changed(QStringLiteral("Neu1"));
    changed.AddSheet(QStringLiteral("Neu2"));
    changed.AddSheet(QStringLiteral("Neu3"));
    changed.Sheet(3).SetCellValue(5, 5, TCellValue::OfNumber(1));
    // Saved over the file of the living template object. The next request for sheet names has to
    // notice the change and replace the two old entries with three new ones.
    changed.SaveToFile(t->FileName());
    QStringList names;
    t->SheetNamesToStrings(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Neu1"), QStringLiteral("Neu2"),
                                  QStringLiteral("Neu3")}));
    EXPECT_EQ(t->WorkSheetIniSettings(0)->ProcessMode, wspmExport);
    EXPECT_EQ(t->WorkSheetIniSettings(2)->ProcessMode, wspmIgnore);
    EXPECT_EQ(t->WorkSheetCount(), 3);
}

} // namespace
