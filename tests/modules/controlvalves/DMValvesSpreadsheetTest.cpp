// Manufacturers' valve workbooks: export of the exchange tables, import of
// the blocks of every sheet, the conversions of the curve columns by the
// series' "Dependency" code and the curve routines of the editor.
#include "modules/controlvalves/DMValves.h"

#include "SeriesEditorFixture.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "core/database/ExcelFile.h"
#include "modulebase/DBProcs.h"
#include "modules/controlvalves/fSelValveManufacturer.h"
#include "tests/modules/controlvalves/DMValvesTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMValvesSpreadsheetTest {

using namespace BasicDecl;
using namespace DMValvesTestSupport;
using TRow = DMValvesTestSupport::TValues;

namespace {

// Expected twice after an abort, as the text of a box and as a line of the log; a skipped maker
// dialog and a cancelled progress both lead to it.
const QString cTerminated = QStringLiteral("Der Vorgang wurde durch den Benutzer abgebrochen");

// Fields the round trip does not compare. The import may number the rows anew, so a test that
// needs the link from valve to series finds the series by its caption instead. Case is ignored in
// the names.
bool IsKey(const QString& Name) {
    for (const char* n : {"SeriesID", "ValveID", "SLCID", "Flag", "Modified"})
        if (Name.compare(QString::fromLatin1(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The valve database of the series editor tests (for the manufacturer
// dialog), a valve data module of its own with its log, the boxes answered
// in turn and the save dialog answered with a file of the test's folder.
class Spreadsheets : public SeriesDatabase {
protected:
    // The boxes and the progress probe are in place before the data module is built, and TearDown
    // takes them down in the reverse order, so the module never outlives either.
    void SetUp() override {
        SeriesDatabase::SetUp();
        Answers = std::make_unique<TBoxAnswers>();
        Progress = std::make_unique<TProgressProbe>();
        Module = std::make_unique<TDataModuleValves>();
        // The module gets a pointer to Log. Log is a member of the fixture and is declared before
        // Module, so it is still there when the module is destroyed.
        Module->SetLogStringList(&Log);
        for (TClientDataSet* t : Tables())
            t->CreateDataSet();
        // The proposed name is noted before it is overwritten, because FileName carries the
        // proposal in and the chosen path out. Returning true stands for a confirmed dialog. Each
        // export of a test goes to the same export.xlsx, and Saved stays empty until the hook has
        // run.
        DBProcs::SetSaveDialogHook([this](QFileDialog&, QString& FileName) {
            Proposed << FileName;
            FileName = Saved = QDir(Dir.path()).filePath(QStringLiteral("export.xlsx"));
            return true;
        });
        // Takes the request to open a file and does nothing, so that no spreadsheet program starts
        // during a test.
        DBProcs::SetOpenFileHook([](const QString&) {});
    }
    // The save hook holds this fixture's address, so it has to be cleared before the fixture goes
    // away; a later export would otherwise write into a dead object.
    void TearDown() override {
        DBProcs::SetSaveDialogHook(nullptr);
        DBProcs::SetOpenFileHook(nullptr);
        // Set by one test only, with a lambda that refers to that test's local variables. Clearing
        // it here also covers a test that ends early at an ASSERT.
        TDataModuleValves::SetManufacturerHook(nullptr);
        Module.reset();
        Progress.reset();
        Answers.reset();
        SeriesDatabase::TearDown();
    }
    // The four exchange tables have to be created with CreateDataSet before rows can be added or
    // read.
    std::vector<TClientDataSet*> Tables() const {
        return {Module->ClientDataSetSeries, Module->ClientDataSetValves, Module->ClientDataSetSLC,
                Module->ClientDataSetMaterials};
    }

    // A series with its rows in the exchange tables.
    void AddSeries(int Id, const QString& Maker, const QString& Caption, int Materials, int Corrections,
                   int Valves) {
        // Dependency 1 together with ratios up to 1 is the case the import leaves unchanged, so
        // the exported numbers can be compared directly. The line break in the description checks
        // that text of several lines survives the workbook.
        AddRow(*Module->ClientDataSetSeries,
               FullRow(TDataModuleValves::SeriesLayout(), {{"SeriesID", Id},
                                                          {"Caption", Caption},
                                                          {"ManufacturerName", Maker},
                                                          {"Dependency", 1},
                                                          {"EnglishDescription", "Two\nlines"}}));
        // The values differ by row and by series, so a swapped row shows up: series 1 starts with
        // 1.4410 from -1 to 301.5, series 2 with 1.4420 from -2 to 302.5.
        for (int m = 0; m < Materials; ++m)
            AddRow(*Module->ClientDataSetMaterials,
                   {{"SeriesID", Id},
                    {"Material", QStringLiteral("1.44%1").arg(Id * 10 + m)},
                    {"tMin", -10.0 * m - Id},
                    {"tMax", 300.5 + m + Id}});
        // The states alternate between 1 and 2, the two the import accepts; rows of other states
        // would be skipped and the row counts would no longer match.
        for (int c = 0; c < Corrections; ++c)
            AddRow(*Module->ClientDataSetSLC,
                   FullRow(TDataModuleValves::SLCLayout(),
                           {{"SLCID", Id * 10 + c}, {"SeriesID", Id}, {"StateID", 1 + c % 2},
                            {"x", 0.1 * (c + Id)}}));
        for (int v = 0; v < Valves; ++v) {
            // ValveID stays unique for up to 100 valves a series. DN does not: series 1 with v = 1
            // and series 2 with v = 0 are both DN 17, so valves are told apart by their SeriesID,
            // not by DN.
            TRow fixed{{"ValveID", Id * 100 + v}, {"SeriesID", Id},
                          {"DN", QStringLiteral("DN %1").arg(15 + v + Id)}, {"Flag", "F"}};
            // Ratios below 1 and reciprocal-safe sigma points.
            for (int i = 0; i < 10; ++i)
                fixed.emplace_back(QStringLiteral("Cv/Cv100(%1%)").arg(i * 10), 0.01 * (i + v + Id));
            // The workbook holds the reciprocal of sigma, and values above 1 are exported as empty
            // cells. These points are all at most 1/2 and have whole reciprocals: for Id 1 and v 0
            // they run from 1/2 to 1/12, written as 2 to 12.
            for (int i = 0; i <= 10; ++i)
                fixed.emplace_back(QStringLiteral("Sigma_mr(%1%)").arg(i * 10),
                                   1.0 / (i + v + Id + 1));
            AddRow(*Module->ClientDataSetValves,
                   FullRow(TDataModuleValves::ValvesLayout(), fixed));
        }
    }

    // Every field but the keys, row by row in table order.
    static std::vector<TRow> Rows(TClientDataSet& Table) {
        // Reading moves the table's cursor and leaves it behind the last row, so a caller that
        // needs a current row has to set it again.
        std::vector<TRow> rows;
        for (Table.First(); !Table.Eof(); Table.Next()) {
            TRow row;
            for (int i = 0; i < Table.FieldCount(); ++i)
                if (!IsKey(Table.Fields(i)->FieldName()))
                    row.emplace_back(Table.Fields(i)->FieldName(), Table.Fields(i)->Value());
            rows.push_back(row);
        }
        return rows;
    }

    QTemporaryDir Dir;
    QStringList Log;
    // One entry for each time the save dialog was asked for, so its length also tells how often
    // that happened.
    QStringList Proposed;
    QString Saved;
    std::unique_ptr<TBoxAnswers> Answers;
    std::unique_ptr<TProgressProbe> Progress;
    std::unique_ptr<TDataModuleValves> Module;
};

// The valve block writer of a hand-made workbook: title, number and name
// rows, then the rows, each a list of (field, value).
struct TSheetWriter {
    // Used only to look up the column of a field, so a hand-made sheet follows the module's own
    // column layout and the tests need no column numbers.
    TDataModuleValves& M;
    TExcelFile Xls;
    // The next row to write, counted from 1. It is not tied to a sheet: after a change of sheet it
    // has to be set back to 1 by hand.
    int32_t Row = 1;

    // ASSERT_GT leaves the function on failure, which works only because it returns void. An
    // unknown field thus writes no cell and fails the test with the field's name.
    void Put(int32_t R, const QString& Field, const QVariant& Value) {
        const int32_t c = M.GetColumnOf(Field);
        ASSERT_GT(c, 0) << Field.toStdString();
        Xls.SetCellValue(R, c, Value.typeId() == QMetaType::QString
                                   ? TCellValue::OfText(Value.toString())
                                   : TCellValue::OfNumber(Value.toDouble()));
    }
    // A block takes three head rows plus its data rows and adds no empty row after them. With Row
    // at 1 and one data row, the data lies in row 4 and the next block's title in row 5.
    void Block(const char* Title, const std::vector<TRow>& Rows) {
        Xls.SetCellValue(Row, 1, TCellValue::OfText(QString::fromLatin1(Title)));
        Xls.SetCellValue(Row + 1, 1, TCellValue::OfNumber(1));
        // A filler in the first column only. The tests still find their values under the right
        // fields, so the names row is not what assigns the columns.
        Xls.SetCellValue(Row + 2, 1, TCellValue::OfText(QStringLiteral("name")));
        Row += 3;
        for (const TRow& r : Rows) {
            for (const auto& [f, v] : r)
                Put(Row, f, v);
            ++Row;
        }
    }
    // Raw text into column 1.
    void Text(const QString& Value) { Xls.SetCellValue(Row++, 1, TCellValue::OfText(Value)); }
    // Writes nothing and only moves on, so the rows passed over have no cells at all.
    void Empty(int Rows = 1) { Row += Rows; }
    // The default name is the same for every writer, so a second Save into the folder replaces the
    // first file unless another name is given.
    QString Save(const QTemporaryDir& Dir, const QString& Name = QStringLiteral("in.xlsx")) {
        return Xls.Save(QDir(Dir.path()).filePath(Name));
    }
};

TRow SeriesRow(const char* Caption, const char* Maker, int Dependency = 1) {
    TRow v{{"ValveTypeID", 1.0}, {"StandardID", 1.0}, {"KVorCV", 1.0}, {"FlowDirection", 1.0},
              {"Caption", QString::fromLatin1(Caption)}, {"Dependency", double(Dependency)}};
    // Without a maker the cell is left out altogether, which makes the import ask for one.
    if (*Maker) v.emplace_back("ManufacturerName", QString::fromLatin1(Maker));
    return v;
}

// ---- Export and import ----

TEST_F(Spreadsheets, ExportThenImportReproducesEveryField) {
    // The module that reads the file back further down gets the same setting, so both sides work
    // under equal conditions.
    Module->SetParKelvo(true);
    AddSeries(1, "ALPHA", "HV 200", 2, 2, 2);
    AddSeries(2, "BETA", "HV 300", 1, 2, 3);
    // Taken before the export. The order series, valves, corrections, materials has to be the same
    // in the list after the import, since the two are compared by index and the index is the table
    // number in the messages.
    const std::vector<std::vector<TRow>> before{
        Rows(*Module->ClientDataSetSeries), Rows(*Module->ClientDataSetValves),
        Rows(*Module->ClientDataSetSLC), Rows(*Module->ClientDataSetMaterials)};
    Module->ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    // Two series: no name is proposed.
    EXPECT_EQ(Proposed, QStringList{QString()});
    // The exported file read into the tables it came from asks first; All
    // answers for both series.
    {
        Answers->Texts.clear();
        // A single answer for two series: the one text expected below shows that the second series
        // is overwritten without a question of its own.
        Answers->Answers = {mrAll};
        // The import takes the file name by reference and could change it, so it gets a copy and
        // Saved stays usable for the second import.
        QString again = Saved;
        EXPECT_TRUE(Module->ImportValveSeriesFromSpreadSheet(again, false));
        EXPECT_EQ(Answers->Texts,
                  QStringList{QStringLiteral("Ventilbaureihe HV 200 ueberschreiben?")});
        EXPECT_EQ(Module->ClientDataSetSeries->RecordCount(), 2);
        // 2 + 3 valves as before: the rows were replaced, not added a second time.
        EXPECT_EQ(Module->ClientDataSetValves->RecordCount(), 5);
    }

    // A module with empty tables and its own log, so whatever it holds afterwards can only come
    // from the file.
    TDataModuleValves back;
    QStringList backLog;
    back.SetLogStringList(&backLog);
    back.SetParKelvo(true);
    for (TClientDataSet* t : {back.ClientDataSetSeries, back.ClientDataSetValves,
                              back.ClientDataSetSLC, back.ClientDataSetMaterials})
        t->CreateDataSet();
    QString file = Saved;
    EXPECT_TRUE(back.ImportValveSeriesFromSpreadSheet(file, true));
    // This text starts the log line of each cell that could not be taken; one of them would mean
    // the export wrote something the import cannot read.
    EXPECT_FALSE(backLog.join(u'\n').contains(QStringLiteral("Einlesen nicht moeglich")))
        << backLog.join(u'\n').toStdString();
    const std::vector<std::vector<TRow>> after{
        Rows(*back.ClientDataSetSeries), Rows(*back.ClientDataSetValves),
        Rows(*back.ClientDataSetSLC), Rows(*back.ClientDataSetMaterials)};
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t t = 0; t < before.size(); ++t) {
        // The sizes are asserted, not just expected, because the loops below index both lists
        // alike and would otherwise run past the end of the shorter one.
        ASSERT_EQ(after[t].size(), before[t].size()) << "table " << t;
        for (std::size_t r = 0; r < before[t].size(); ++r)
            for (std::size_t f = 0; f < before[t][r].size(); ++f) {
                const auto& [name, value] = before[t][r][f];
                const QVariant& got = after[t][r][f].second;
                // Sigma goes through 1/x on the way out and again on the way in, which can cost
                // the last digits. The tolerance is relative: 5E-13 for a value of 0.5, and none
                // for 0, which must come back exactly.
                if (value.typeId() == QMetaType::Double)
                    EXPECT_NEAR(got.toDouble(), value.toDouble(), 1E-12 * std::abs(value.toDouble()))
                        << "table " << t << " row " << r << " " << name.toStdString();
                else
                    EXPECT_EQ(got, value) << "table " << t << " row " << r << " " << name.toStdString();
            }
    }
    // The valves of each series came back to that series.
    TClientDataSet& valves = *back.ClientDataSetValves;
    int ofSecond = 0;
    // The ID is looked up by caption because the import may have given HV 300 another number than
    // the 2 it had in the source tables.
    const int second = [&] {
        back.ClientDataSetSeries->Locate(QStringLiteral("Caption"), QStringLiteral("HV 300"), {});
        return back.ClientDataSetSeries->FieldByName("SeriesID")->AsInteger();
    }();
    // The comparison adds 1 for each valve of HV 300; three of the five were created for that
    // series.
    for (valves.First(); !valves.Eof(); valves.Next())
        ofSecond += valves.FieldByName("SeriesID")->AsInteger() == second;
    EXPECT_EQ(ofSecond, 3);
}

TEST_F(Spreadsheets, TheExportHighlightsTitlesAndNumbersAndProposesMakerAndCaption) {
    // No corrections and no materials, which keeps the sheet small enough to name its cells by
    // number.
    AddSeries(1, "ALPHA", "HV 200", 0, 0, 1);
    Module->ClientDataSetValves->First();
    Module->ClientDataSetValves->Edit();
    Module->ClientDataSetValves->FieldByName("Sigma_mr(50%)")->SetAsFloat(0.5);
    // One sigma on each side of the limit 1: 0.5 is written as 2, while 1.5 leaves its cell empty.
    Module->ClientDataSetValves->FieldByName("Sigma_mr(60%)")->SetAsFloat(1.5);
    Module->ClientDataSetValves->Post();
    Module->ExportToFlexcel();
    // With exactly one series the name is built from maker and caption; the export of two series
    // above proposes an empty name.
    EXPECT_EQ(Proposed, QStringList{QStringLiteral("ALPHA HV 200")});
    // The path does not come back from the export, so the file is opened under the name the save
    // hook chose. Row 5 is the empty row between the blocks; rows 6, 7 and 8 are title, numbers
    // and names of the valves, and row 9 is the first valve.
    const TExcelFile xls(Saved);
    // Series block in rows 1 to 4, valves from row 6.
    EXPECT_EQ(xls.GetStringFromCell(1, 1), QStringLiteral("Series"));
    EXPECT_EQ(xls.GetStringFromCell(3, 6), QStringLiteral("Caption"));
    EXPECT_EQ(xls.GetStringFromCell(4, 6), QStringLiteral("HV 200"));
    EXPECT_EQ(xls.GetStringFromCell(6, 1), QStringLiteral("Valves"));
    // The second row of a block numbers the columns, so the cell in column 217 reads 217. This is
    // the last column of the block; column 218 must be without a format, as checked below.
    EXPECT_EQ(xls.GetStringFromCell(7, 217), QStringLiteral("217"));
    EXPECT_EQ(xls.GetStringFromCell(8, 178), QStringLiteral("Sigma_mr(50%)"));
    EXPECT_EQ(xls.GetCellValue(9, 178).AsNumber(), 2);
    EXPECT_TRUE(xls.GetCellValue(9, 179).IsEmpty());
    const TWorksheet& sheet = xls.Workbook().Active();
    // Rows 1 and 6 are the titles, 2 and 7 the numbers. The highlight has to span the whole width
    // of the valve block, also over the shorter series block.
    for (int32_t row : {1, 2, 6, 7}) {
        const int32_t format = sheet.GetCellFormat(row, 1);
        EXPECT_GT(format, 0) << row;
        EXPECT_EQ(xls.Workbook().Format(format).Pattern, 1) << row;
        for (int32_t c : {2, 100, 217})
            EXPECT_EQ(sheet.GetCellFormat(row, c), format) << row << "/" << c;
        EXPECT_EQ(sheet.GetCellFormat(row, 218), 0) << row;
    }
    // Titles and numbers are told apart; the two title kinds too.
    EXPECT_NE(sheet.GetCellFormat(1, 1), sheet.GetCellFormat(6, 1));
    EXPECT_NE(sheet.GetCellFormat(1, 1), sheet.GetCellFormat(2, 1));
    EXPECT_EQ(sheet.GetCellFormat(4, 1), 0);

    // Read back: 2 is 0.5 again, the empty point stays empty.
    Module->EmptyDAF();
    // The tables were emptied first, so no series is there to overwrite and the values below must
    // stem from the file.
    QString file = Saved;
    EXPECT_TRUE(Module->ImportValveSeriesFromSpreadSheet(file, false));
    Module->ClientDataSetValves->First();
    EXPECT_DOUBLE_EQ(Module->ClientDataSetValves->FieldByName("Sigma_mr(50%)")->AsFloat(), 0.5);
    EXPECT_TRUE(Module->ClientDataSetValves->FieldByName("Sigma_mr(60%)")->IsNull());
}

TEST_F(Spreadsheets, OneEmptyRowIsReadThroughTwoEndTheSheet) {
    TSheetWriter w{*Module};
    // Series A lies in rows 1 to 4 and its valves in rows 5 to 9. Row 10 is the single empty row,
    // B follows in rows 11 to 14, and rows 15 and 16 are the two that cut off C.
    w.Block("Series", {SeriesRow("A", "ALPHA")});
    w.Block("Valves", {{{"DN", "DN 15"}}, {{"DN", "DN 20"}}});
    w.Empty();
    w.Block("Series", {SeriesRow("B", "ALPHA")});
    w.Empty(2);
    w.Block("Series", {SeriesRow("C", "ALPHA")});
    // A second sheet is read as well.
    w.Xls.Workbook().AddSheet(QStringLiteral("Mehr"));
    w.Xls.SetActiveSheet(2);
    // The writer goes on counting across sheets. Without this D would start far down on the second
    // sheet, behind many empty rows.
    w.Row = 1;
    w.Block("Series", {SeriesRow("D", "ALPHA")});
    // Series without blocks of their own keep away from the next one's valves.
    w.Block("Series", {SeriesRow("E", "ALPHA")});
    // E and F have no valves between them. DN 100 follows F's block, so an import that still had E
    // as its current series would show in the comparison of the IDs below.
    w.Empty();
    w.Block("Series", {SeriesRow("F", "ALPHA")});
    w.Block("Valves", {{{"DN", "DN 100"}}});
    QString file = w.Save(Dir);
    EXPECT_TRUE(Module->ImportValveSeriesFromSpreadSheet(file, false));
    TClientDataSet& valves = *Module->ClientDataSetValves;
    ASSERT_TRUE(valves.Locate(QStringLiteral("DN"), QStringLiteral("DN 100"), {}));
    ASSERT_TRUE(Module->ClientDataSetSeries->Locate(QStringLiteral("Caption"), QStringLiteral("F"), {}));
    EXPECT_EQ(valves.FieldByName("SeriesID")->AsInteger(),
              Module->ClientDataSetSeries->FieldByName("SeriesID")->AsInteger());
    QStringList captions;
    for (Module->ClientDataSetSeries->First(); !Module->ClientDataSetSeries->Eof();
         Module->ClientDataSetSeries->Next())
        captions << Module->ClientDataSetSeries->FieldByName("Caption")->AsString();
    // C is missing because it stands behind two empty rows, yet D shows that those end only their
    // own sheet and not the import.
    EXPECT_EQ(captions, (QStringList{"A", "B", "D", "E", "F"}));
    // Two valves of A and one of F.
    EXPECT_EQ(Module->ClientDataSetValves->RecordCount(), 3);
    EXPECT_TRUE(Log.contains(QStringLiteral("... 2 Ventile gefunden.")));
}

TEST_F(Spreadsheets, CorrectionRowsOfOtherStatesAreSkippedFiveEndTheBlock) {
    TSheetWriter w{*Module};
    w.Block("Series", {SeriesRow("A", "ALPHA")});
    // The block's head is in rows 5 to 7 and its first row, with state 1, in row 8. The Gas row 9
    // is then skipped without ending the block.
    w.Block("Sound Level Correction", {{{"StateID", 1.0}, {"x", 0.5}}});
    w.Text(QStringLiteral("Gas"));
    w.Block("", {});
    // Back to row 10, so that the next rows are written over the three head rows just added and
    // not below them.
    w.Row -= 3;
    w.Put(w.Row++, QStringLiteral("StateID"), 2.0);
    // Rows 11 to 15 are the five skipped rows in succession; the valid row for state 1 comes after
    // them in row 16.
    for (int i = 0; i < 5; ++i)
        w.Text(QStringLiteral("Gas"));
    // After five skipped rows this one is no longer part of the block.
    w.Put(w.Row++, QStringLiteral("StateID"), 1.0);
    QString file = w.Save(Dir);
    EXPECT_TRUE(Module->ImportValveSeriesFromSpreadSheet(file, false));
    TClientDataSet& slc = *Module->ClientDataSetSLC;
    // Rows 8 and 10 are taken; a count of 3 would mean that row 16 was still read.
    EXPECT_EQ(slc.RecordCount(), 2);
    slc.First();
    EXPECT_DOUBLE_EQ(slc.FieldByName("x")->AsFloat(), 0.5);
}

TEST_F(Spreadsheets, ASeriesWithoutMakerAsksForOneAndSkippingAborts) {
    TSheetWriter w{*Module};
    w.Block("Series", {SeriesRow("Ohne", "")});
    w.Block("Valves", {{{"DN", "DN 15"}}});
    const QString file = w.Save(Dir);
    QStringList asked;
    // Skipping has to come first: it must leave the tables empty, which the count of 0 checks. The
    // second round then reads the same file into tables that are still empty.
    for (bool skip : {true, false}) {
        // The hook stands in for the user at the dialog. The name is typed in both rounds, so
        // skipping has to abort even when the field is filled.
        TDataModuleValves::SetManufacturerHook([&](TFormSelValveManufacturer& Dialog) {
            asked << Dialog.windowTitle();
            Dialog.Edit1()->setText(QStringLiteral("Gamma"));
            (skip ? Dialog.ButtonSkip() : Dialog.ButtonEnter())->click();
            return Dialog.result() == QDialog::Accepted;
        });
        Answers->Texts.clear();
        Log.clear();
        // A fresh copy for each round, as the import may change the name it is given.
        QString name = file;
        EXPECT_EQ(Module->ImportValveSeriesFromSpreadSheet(name, false), !skip);
        if (skip) {
            EXPECT_TRUE(Answers->Texts.contains(cTerminated));
            EXPECT_TRUE(Log.contains(cTerminated));
            EXPECT_EQ(Module->ClientDataSetSeries->RecordCount(), 0);
        } else {
            ASSERT_EQ(Module->ClientDataSetSeries->RecordCount(), 1);
            EXPECT_EQ(Module->ClientDataSetSeries->FieldByName("ManufacturerName")->AsString(),
                      QStringLiteral("Gamma"));
            EXPECT_EQ(Module->ClientDataSetValves->RecordCount(), 1);
        }
    }
    // One question for each of the two imports.
    EXPECT_EQ(asked, (QStringList{"Hersteller nicht gefunden", "Hersteller nicht gefunden"}));
}

TEST_F(Spreadsheets, ImportingAgainAsksBeforeOverwritingAndOtherMakersAreAdded) {
    TSheetWriter w{*Module};
    // The maker is written in lower case on purpose; the last check of this test wants that
    // spelling back.
    w.Block("Series", {SeriesRow("HV 200", "alpha")});
    w.Block("Valves", {{{"DN", "DN 15"}}});
    // The two books need names of their own, because both are saved into the same folder.
    const QString first = w.Save(Dir, QStringLiteral("a.xlsx"));
    TSheetWriter other{*Module};
    other.Block("Series", {SeriesRow("HV 200", "Beta")});
    other.Block("Valves", {{{"DN", "DN 50"}}, {{"DN", "DN 80"}}});
    const QString second = other.Save(Dir, QStringLiteral("b.xlsx"));

    QString name = first;
    EXPECT_TRUE(Module->ImportValveSeriesFromSpreadSheet(name, false));
    // The first import meets no series of this name, so no box may appear.
    EXPECT_TRUE(Answers->Texts.isEmpty());
    // Again: the question; No keeps the series read before.
    Answers->Answers = {mrNo};
    name = first;
    Module->ImportValveSeriesFromSpreadSheet(name, false);
    // value(0) gives an empty string when no box was shown, so a missing question fails the check
    // instead of reading outside the list.
    EXPECT_EQ(Answers->Texts.value(0), QStringLiteral("Ventilbaureihe HV 200 ueberschreiben?"));
    EXPECT_EQ(Module->ClientDataSetSeries->RecordCount(), 1);
    EXPECT_EQ(Module->ClientDataSetValves->RecordCount(), 1);
    // Yes replaces it with its valves.
    Answers->Texts.clear();
    Answers->Answers = {mrYes};
    name = first;
    EXPECT_TRUE(Module->ImportValveSeriesFromSpreadSheet(name, false));
    // Exactly one box, the question itself; replacing the series must not report anything further.
    EXPECT_EQ(Answers->Texts.size(), 1);
    EXPECT_EQ(Module->ClientDataSetSeries->RecordCount(), 1);
    EXPECT_EQ(Module->ClientDataSetValves->RecordCount(), 1);
    // Another maker's series of the same caption is a series of its own.
    Answers->Texts.clear();
    name = second;
    EXPECT_TRUE(Module->ImportValveSeriesFromSpreadSheet(name, false));
    // The caption HV 200 exists already, but under alpha. A series is thus recognised by maker and
    // caption together.
    EXPECT_TRUE(Answers->Texts.isEmpty());
    EXPECT_EQ(Module->ClientDataSetSeries->RecordCount(), 2);
    // One valve of alpha and two of Beta.
    EXPECT_EQ(Module->ClientDataSetValves->RecordCount(), 3);
    // The makers' names keep the case they were written in.
    QStringList makers;
    for (Module->ClientDataSetSeries->First(); !Module->ClientDataSetSeries->Eof();
         Module->ClientDataSetSeries->Next())
        makers << Module->ClientDataSetSeries->FieldByName("ManufacturerName")->AsString();
    // The sort order depends on case, so capitals come first and Beta stands before alpha.
    makers.sort();
    EXPECT_EQ(makers, (QStringList{"Beta", "alpha"}));
}

TEST_F(Spreadsheets, AWorkbookThatCannotBeReadIsReportedAndNothingIsTaken) {
    // With dialogs on, the errors are summed up in a box as well as logged; the tests that expect
    // this text both set it.
    Module->SetWithDialog(true);
    const QString missing = QDir(Dir.path()).filePath(QStringLiteral("none.xlsx"));
    // A file that exists but holds only two bytes. Together with the missing one it covers both
    // ways to fail: nothing to open, and something that is not a workbook.
    QFile binary(QDir(Dir.path()).filePath(QStringLiteral("book.xlsb")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write("PK");
    binary.close();
    for (const QString& file : {missing, binary.fileName()}) {
        Log.clear();
        Answers->Texts.clear();
        QString name = file;
        EXPECT_FALSE(Module->ImportValveSeriesFromSpreadSheet(name, true));
        EXPECT_TRUE(Log.contains(
            QStringLiteral("Verbindung zur Excel-Datei %1 fehlgeschlagen.").arg(file)));
        // The comparison of the whole list allows no second box, for instance one for each failed
        // step.
        EXPECT_EQ(Answers->Texts, QStringList{QStringLiteral(
                                      "Beim Einlesen der Ventildaten sind Fehler aufgetreten "
                                      "(siehe Protokolldatei)")});
        EXPECT_EQ(Module->ClientDataSetSeries->RecordCount(), 0);
    }
}

TEST_F(Spreadsheets, CellsThatDoNotFitAreLoggedWithTheirPlaceAndTheRestIsRead) {
    Module->SetWithDialog(true);
    TSheetWriter w{*Module};
    w.Block("Series", {SeriesRow("HV 200", "ALPHA")});
    // The valve row is row 8: four rows of the series block and three head rows come before it.
    // One text is not a number and the other is text with a fraction; Seat is a proper number
    // behind them and must still be read.
    w.Block("Valves", {{{"DN", "DN 15"}, {"Kvs", "viel"}, {"n_holes", "2.5"}, {"Seat", 12.0}}});
    QString file = w.Save(Dir);
    // True in spite of the two cells: bad cells are reported but do not make the import fail.
    EXPECT_TRUE(Module->ImportValveSeriesFromSpreadSheet(file, false));
    // The name of the sheet a new workbook starts with, since the writer gives it none.
    const QString sheet = QStringLiteral("Sheet1");
    EXPECT_TRUE(Log.contains(
        QStringLiteral("Einlesen nicht moeglich: Blatt %1, Zeile: 8, Spalte: 5").arg(sheet)))
        << Log.join(u'\n').toStdString();
    EXPECT_TRUE(Log.contains(
        QStringLiteral("Einlesen nicht moeglich: Blatt %1, Zeile: 8, Spalte: 189").arg(sheet)));
    EXPECT_TRUE(Answers->Texts.contains(QStringLiteral(
        "Beim Einlesen der Ventildaten sind Fehler aufgetreten (siehe Protokolldatei)")));
    ASSERT_EQ(Module->ClientDataSetValves->RecordCount(), 1);
    Module->ClientDataSetValves->First();
    EXPECT_EQ(Module->ClientDataSetValves->FieldByName("Seat")->AsFloat(), 12);
}

TEST_F(Spreadsheets, ACancelEndsTheImportAndKeepsWhatWasRead) {
    TSheetWriter w{*Module};
    w.Block("Series", {SeriesRow("A", "ALPHA")});
    w.Block("Valves", {{{"DN", "DN 15"}}, {{"DN", "DN 20"}}, {{"DN", "DN 25"}}});
    QString file = w.Save(Dir);
    // Cancelled at the second check: after the series, before the second valve.
    Progress.reset();
    // The old probe is released before this line. A plain assignment would build the new probe
    // while the old one still lives and destroy the old one only afterwards.
    Progress = std::make_unique<TProgressProbe>(3);
    // False although rows were taken: after a cancel the result tells only that the import is
    // incomplete, not that the tables are unchanged.
    EXPECT_FALSE(Module->ImportValveSeriesFromSpreadSheet(file, false));
    EXPECT_TRUE(Answers->Texts.contains(cTerminated));
    EXPECT_TRUE(Log.contains(cTerminated));
    EXPECT_TRUE(Progress->Closed);
    EXPECT_EQ(Progress->Title, QStringLiteral("Import einer Excel-Datei"));
    EXPECT_EQ(Module->ClientDataSetSeries->RecordCount(), 1);
    // Only DN 15 is there; DN 20 and DN 25 were not reached, and nothing read before the cancel is
    // taken back.
    EXPECT_EQ(Module->ClientDataSetValves->RecordCount(), 1);
}

// ---- Dependency codes ----

struct TValveCase {
    int Dependency;
    TRow Valve;
};

// Each test writes a series with a Dependency code, imports it and compares the converted curve
// columns and the code stored afterwards. The series is S of ALPHA each time, so a second import
// in a test needs emptied tables; otherwise it would be an overwrite.
class Conversions : public Spreadsheets {
protected:
    // Imports one series with one valve; the valve row stays current.
    TClientDataSet& ImportOne(int Dependency, const TRow& Valve) {
        TSheetWriter w{*Module};
        w.Block("Series", {SeriesRow("S", "ALPHA", Dependency)});
        TRow v{{"DN", "DN 15"}};
        v.insert(v.end(), Valve.begin(), Valve.end());
        w.Block("Valves", {v});
        QString file = w.Save(Dir);
        EXPECT_TRUE(Module->ImportValveSeriesFromSpreadSheet(file, false));
        Module->ClientDataSetValves->First();
        return *Module->ClientDataSetValves;
    }
    // The value at index i goes to the column for i * 10 %. The columns end at 90 %, so at most
    // ten values fit. With a code for coefficients the same columns hold the coefficients k0 to
    // k9.
    static TRow Ratios(const std::vector<double>& Values) {
        TRow v;
        for (std::size_t i = 0; i < Values.size(); ++i)
            v.emplace_back(QStringLiteral("Cv/Cv100(%1%)").arg(i * 10), Values[i]);
        return v;
    }
    static double Ratio(TClientDataSet& T, int i) {
        return T.FieldByName(QStringLiteral("Cv/Cv100(%1%)").arg(i * 10))->AsFloat();
    }
    // Goes by the first row, which is enough as long as one series is in the table. The code can
    // differ from the one in the file: the tests expect 4 to be stored as 3, and 2 and 7 as 1.
    int StoredDependency() {
        Module->ClientDataSetSeries->First();
        return Module->ClientDataSetSeries->FieldByName("Dependency")->AsInteger();
    }
};

TEST_F(Conversions, CoefficientsAgainstTravelResampleTheValveFactors) {
    // Linear characteristic 0 … 1 as coefficients (k1 = 1), xFz falling with travel.
    TRow v = Ratios({0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    v.emplace_back("Kvs", 10.0);
    // xFz falls from 0.8 at 0 % to 0.6 at 100 %.
    for (int i = 0; i <= 10; ++i)
        v.emplace_back(QStringLiteral("XFz(%1%)").arg(i * 10), 0.8 - 0.02 * i);
    TClientDataSet& t = ImportOne(4, v);
    // The stored code has to change along with the curves, since they no longer refer to travel as
    // code 4 says.
    EXPECT_EQ(StoredDependency(), 3);
    // Coefficients are kept as they are.
    EXPECT_DOUBLE_EQ(Ratio(t, 1), 1);
    // Against the characteristic, which equals travel here, the curve is the same.
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(t.FieldByName(QStringLiteral("XFz(%1%)").arg(i * 10))->AsFloat(),
                    0.8 - 0.02 * i, 1E-6)
            << i;
}

TEST_F(Conversions, TravelCurvesAreResampledAgainstTheRelativeFlowCoefficient) {
    // Equal ratios 0.0, 0.01, 0.04 … (x²) against travel; xFz linear in travel.
    std::vector<double> r;
    // Gives 0, 0.01, 0.04 up to 0.81 at 90 %; there is no column for 100 %.
    for (int i = 0; i < 10; ++i)
        r.push_back(0.01 * i * i);
    TRow v = Ratios(r);
    // xFz equals the travel itself, so after the resampling each xFz column shows the travel at
    // which its flow ratio is reached.
    for (int i = 0; i <= 10; ++i)
        v.emplace_back(QStringLiteral("XFz(%1%)").arg(i * 10), 0.1 * i);
    // For the ratio 0.5 the travel lies between 70 % (0.49) and 80 % (0.64). A straight line
    // between these points gives 0.7 + 0.1 * 0.01 / 0.15, about 0.707, close to the exact root.
    TClientDataSet& t = ImportOne(2, v);
    EXPECT_EQ(StoredDependency(), 1);
    // At ratio 0.5 the travel is √0.5: xFz there is about 0.707.
    EXPECT_NEAR(t.FieldByName("XFz(50%)")->AsFloat(), std::sqrt(0.5), 0.02);
    EXPECT_NEAR(t.FieldByName("XFz(100%)")->AsFloat(), 1, 1E-3);
}

TEST_F(Conversions, RatiosToCvsAndAbsoluteValuesBecomeRatiosToCv100) {
    // Kv100 of -1 means that the cell is left out of the sheet. Factor is the expected quotient of
    // stored and read value, the same for all ten points.
    struct TCase {
        int Dependency;
        double Kvs, Kv100;
        std::vector<double> In;
        double Factor;
    };
    // In the first case 0.9 becomes 0.9 * 80 / 100 = 0.72. In the second 50 becomes 0.5 and the
    // last value 100 becomes 1.
    const std::vector<TCase> cases{
        // Relative to Kvs: times Kvs / Kv100.
        {5, 80, 100, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}, 0.8},
        // Absolute values with Kvs 100: ratios up to 1.
        {1, 100, -1, {0, 10, 20, 30, 40, 50, 60, 70, 80, 100}, 0.01},
        // With Kvs 1.0 the values stay as read.
        {1, 1.0, -1, {0, 10, 20, 30, 40, 50, 60, 70, 80, 100}, 1},
        // Ratios already: unchanged.
        {1, 100, -1, {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 1}, 1},
    };
    for (const TCase& c : cases) {
        // Without this the second case would find series S of the first one and ask whether to
        // overwrite it.
        Module->EmptyDAF();
        TRow v = Ratios(c.In);
        v.emplace_back("Kvs", c.Kvs);
        if (c.Kv100 > 0) v.emplace_back("Kv100", c.Kv100);
        TClientDataSet& t = ImportOne(c.Dependency, v);
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(Ratio(t, i), c.In[std::size_t(i)] * c.Factor, 1E-12)
                << c.Dependency << "/" << c.Kvs << " point " << i;
    }
}

TEST_F(Conversions, AngleValuesAreRefittedOverTravelWithTheirDeadAngle) {
    // Nothing flows below 10°: the first point is missing, the fit starts there.
    std::vector<double> r;
    TRow v;
    // Column i stands for i * 10 degrees, which is i/9 of the full 90 degrees, and the flow is the
    // square of that share. The loop starts at 1, so the column for 0 % stays empty.
    for (int i = 1; i < 10; ++i)
        v.emplace_back(QStringLiteral("Cv/Cv100(%1%)").arg(i * 10), (i / 9.0) * (i / 9.0));
    TClientDataSet& t = ImportOne(7, v);
    const double dead = t.FieldByName("DeadAngle")->AsFloat();
    // The first filled point lies at 10 of 90 degrees, hence 1/9.
    EXPECT_NEAR(dead, 1 / 9.0, 1E-9);
    for (int i = 0; i < 10; ++i) {
        // The ten columns are spread over the range that is left after the dead angle. For i = 0
        // this is x = 0.111 with a ratio of 0.012, for i = 5 it is x = 0.556 with a ratio of
        // 0.309.
        const double x = dead + (1 - dead) * i / 10.0;
        EXPECT_NEAR(Ratio(t, i), x * x, 0.01) << i;
    }
    // Ten values from 0°: no dead angle, the ten columns become the curve at
    // 0 %, 10 % … 90 % of the opening.
    Module->EmptyDAF();
    std::vector<double> all;
    // Now the point at 0 degrees is present with the value 0. The column for 50 % holds (5/9)²,
    // about 0.309, before the import and has to be near 0.25 after it.
    for (int i = 0; i < 10; ++i)
        all.push_back((i / 9.0) * (i / 9.0));
    TClientDataSet& u = ImportOne(7, Ratios(all));
    EXPECT_TRUE(u.FieldByName("DeadAngle")->IsNull());
    for (int i = 0; i < 10; ++i)
        EXPECT_NEAR(Ratio(u, i), 0.01 * i * i, 0.01) << i;
    EXPECT_EQ(StoredDependency(), 1);
}

// ---- Curve routines ----

TEST_F(Conversions, GetCharMVTellsCoefficientsThatDoNotRunFromZeroToOne) {
    struct TCase {
        std::vector<double> K;
        int Proof;
    };
    // Each pair is k0 and k1 of a line, so the curve starts at k0 and ends at k0 + k1. The second
    // case ends at 1.01 and still passes; the third ends at exactly 1 and fails by its start
    // alone.
    const std::vector<TCase> cases{
        {{0, 1}, 0},          // y = x
        {{0.04, 0.97}, 0},    // within 0.05 at both ends
        {{0.06, 0.94}, 1},    // 0.06 at the start
        {{0, 0.9}, 1},        // 0.9 at the end
        {{-0.2, 1.2}, 1},     // below 0 at the start
    };
    for (const TCase& c : cases) {
        Module->EmptyDAF();
        std::vector<double> k = c.K;
        // The missing higher coefficients are filled with 0, so all ten columns are written and
        // the curve stays a line.
        k.resize(10, 0);
        TClientDataSet& t = ImportOne(3, Ratios(k));
        (void)t;
        // All results come back through these arguments. The scalars start with values the checks
        // below do not accept, so a result that is never written cannot pass.
        std::array<double, 11> values{};
        std::array<double, 10> coefficients{};
        double dead = -1, maxAngle = -1;
        bool ylog = true;
        int32_t proof = -1;
        Module->GetCharMV(values, coefficients, dead, maxAngle, ylog, proof);
        EXPECT_EQ(proof, c.Proof) << c.K[0] << "," << c.K[1];
        EXPECT_FALSE(ylog);
        EXPECT_EQ(maxAngle, 1);
        // The start is held at 0 or above: the last case has k0 = -0.2 and must not return a
        // negative value.
        EXPECT_GE(values[0], 0);
        // The last point is exactly 1 in every case, even for {0, 0.9}, where the line itself ends
        // at 0.9. Only proof tells the caller of the difference.
        EXPECT_EQ(values[10], 1);
        // The points in between follow the line: {-0.2, 1.2} gives -0.2 + 0.6 = 0.4 at half
        // travel.
        EXPECT_NEAR(values[5], std::max(0.0, c.K[0] + 0.5 * c.K[1]), 1E-12);
    }
}

TEST_F(Conversions, ConvertCurveNeedsAPair) {
    // Imports a plain valve first, so that the module has a current valve row when the curve
    // routine is called.
    ImportOne(1, Ratios({0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}));
    std::array<double, 10> k;
    k.fill(-1);
    std::array<double, 11> values;
    values.fill(-1);
    // An arbitrary mark: if ConvertCurve returns false, it must have left this argument alone.
    double minX = -7;
    EXPECT_FALSE(Module->ConvertCurve(k, values, minX, false, false, false));
    EXPECT_EQ(minX, -7);
    // Points on a line are resampled onto eleven points.
    for (int i = 0; i < 10; ++i)
        k[std::size_t(i)] = 0.1 * i;
    // Eleven values from 0.5 to 0.7 against ten ratios from 0 to 0.9.
    for (int i = 0; i <= 10; ++i)
        values[std::size_t(i)] = 0.5 + 0.02 * i;
    // The routine works in place: values holds the curve on entry and the resampled points
    // afterwards. As the values rise in a straight line with the ratio, resampling must return the
    // same numbers.
    EXPECT_TRUE(Module->ConvertCurve(k, values, minX, false, false, false));
    for (int i = 0; i <= 10; ++i)
        EXPECT_NEAR(values[std::size_t(i)], 0.5 + 0.02 * i, 1E-6) << i;
}

} // namespace

} // namespace DMValvesSpreadsheetTest
