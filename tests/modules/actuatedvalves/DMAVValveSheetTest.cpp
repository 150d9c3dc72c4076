// The actuated-valve exchange data in workbooks: the built-in safety factor
// of the sheet's torques, the layout check of the valves part and its
// question, the flags and titles of the operating-condition factors, the
// series' common seat type, stem pairs beyond the formatted width, and a
// round trip.
#include "modules/actuatedvalves/DMAVValveXls.h"

#include "base/declarations/BasicDecl.h"
#include "core/database/ExcelFile.h"
#include "modulebase/DBProcs.h"
#include "tests/modules/actuatedvalves/ActuatorExchangeFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMAVValveSheetTest {

using namespace BasicDecl;
using namespace ActuatorExchange;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TProgressProbe;

namespace {

using TCells = std::map<std::pair<int, int>, TCellValue>;

// T and N make text and number cells. The difference matters, since a cell holding the text "2" is
// not the same as one holding the number 2.
TCellValue T(const QString& Text) {
    return TCellValue::OfText(Text);
}
TCellValue N(double Number) {
    return TCellValue::OfNumber(Number);
}

const QString cOldLayout =
    QStringLiteral("Warnung: Vermutlich inkompatibles Excel-Format %1 bei Baureihe \"%2\"");

// Works on the exchange tables without a database. Workbook writes a map of cells to a file,
// Import reads it into the tables of Module, and ExportToFlexcel writes them to the path kept in
// Saved. The files lie in a temporary folder that goes away with the fixture.
class AVVSheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        ShowPendingBoxes(Answers);
        Module.SetLogStringList(&Log);
        // The row numbers start from one, which the tests rely on when they link valves to SID 1
        // and torques to VID 1.
        Module.EmptyDAF();
        // Stands in for the save dialog: it notes the name the module proposes, puts a path in the
        // test folder in its place, and returns true as if the user had accepted.
        DBProcs::SetSaveDialogHook([this](QFileDialog&, QString& FileName) {
            Proposed << FileName;
            FileName = Saved = Path("export.xlsx");
            return true;
        });
        // Does nothing, so that an exported workbook is not opened on the desktop during the test.
        DBProcs::SetOpenFileHook([](const QString&) {});
    }
    // The hooks are global and the save hook holds this fixture's address. Left in place, it would
    // be called after the fixture is gone.
    void TearDown() override {
        DBProcs::SetSaveDialogHook(nullptr);
        DBProcs::SetOpenFileHook(nullptr);
    }
    QString Path(const char* Name) const { return QDir(Dir.path()).filePath(QLatin1String(Name)); }
    QString Workbook(const TCells& Cells) {
        TExcelFile xls;
        for (const auto& [at, value] : Cells)
            xls.SetCellValue(at.first, at.second, value);
        return xls.Save(Path("in.xlsx"));
    }
    // A series block at R with its values (built-in factor, seat type) and
    // the valves part at R+5; the field names of the current layout unless
    // Names gives others. The row of the first valve is returned.
    static int Block(TCells& C, int R, const QString& Caption, double SF = 0, int Seat = 0,
                     std::map<int, QString> Names = {}) {
        // With R = 1 the series values stand in row 4, the valves part starts in row 6, its field
        // names are in row 8 and the first valve is in row 10. A further block needs a start row
        // below the last valve row of the one before.
        C[{R, 1}] = T("Series");
        C[{R + 1, 1}] = N(1);
        C[{R + 2, 1}] = T("Manufacturer");
        C[{R + 3, 1}] = T("MAKER");
        C[{R + 3, 2}] = T(Caption);
        C[{R + 3, 5}] = N(1);
        // A zero leaves the cell empty instead of writing 0, so the default means that the sheet
        // gives no factor. The seat type below works the same way.
        if (SF != 0) C[{R + 3, 16}] = N(SF);
        if (Seat != 0) C[{R + 3, 10}] = N(Seat);
        const int v = R + 5;
        C[{v, 1}] = T("Valves");
        C[{v + 1, 1}] = N(1);
        std::map<int, QString> names{
            {1, "DN"}, {5, "AddDescription"}, {11, "min_T"}, {14, "StemMtl1"}};
        // Names replaces single columns of the current layout. One foreign name, such as VSeatType
        // in column 5, is enough to make the block look like an older layout.
        for (auto& [c, n] : Names)
            names[c] = n;
        for (auto& [c, n] : names)
            C[{v + 2, c}] = T(n);
        C[{v + 3, 2}] = T("dp");
        return v + 4;
    }
    void Import(const QString& File) {
        QString name = File;
        Module.ImportValveSeriesFromFlexcel(name, true);
    }
    std::vector<TNamed> Rows(TClientDataSet* Table) const {
        TClientDataSet view;
        // A cloned cursor has its own position, so reading the rows does not move the module's
        // table.
        view.CloneCursor(Table, true);
        std::vector<TNamed> rows;
        for (view.First(); !view.Eof(); view.Next()) {
            TNamed row;
            for (int i = 0; i < view.FieldCount(); ++i)
                row[view.Fields(i)->FieldName()] = view.Fields(i)->Value();
            rows.push_back(row);
        }
        return rows;
    }
    // The whole log as one text, to be printed when a check fails.
    std::string Logged() const { return Log.join(u'\n').toStdString(); }

    QTemporaryDir Dir;
    TBoxAnswers Answers;
    TProgressProbe Progress;
    TDataModuleAVValveXls Module;
    QStringList Log;
    QStringList Proposed;
    QString Saved;
};

TEST_F(AVVSheet, SheetTorquesIncludeTheBuiltInFactorAboveOne) {
    // Pairs of built-in factor and stored torque for a sheet value of 150. A factor of 1.5 is
    // taken out, 150 / 1.5 = 100. A factor of 0.8 is not above one and an empty cell gives none,
    // so 150 stays.
    const std::pair<double, double> cases[] = {{1.5, 100}, {0.8, 150}, {0, 150}};
    for (const auto& [sf, stored] : cases) {
        Module.EmptyDAF();
        TCells c;
        const int v = Block(c, 1, "S", sf);
        // The valve has a row of its own and its torques follow in the next one: dp in column 2
        // and the six torques in columns 3 to 8.
        c[{v, 1}] = T("DN50");
        c[{v + 1, 2}] = N(2);
        for (int col = 3; col <= 8; ++col)
            c[{v + 1, col}] = N(150);
        Import(Workbook(c));
        const std::vector<TNamed> torques = Rows(Module.DAFFAVVTorques);
        ASSERT_EQ(torques.size(), 1u) << Logged();
        for (const char* f : {"BTO", "RTO", "ETO", "BTC", "RTC", "ETC"})
            EXPECT_DOUBLE_EQ(torques[0].at(f).toDouble(), stored) << sf << f;
        // The factor applies to the torques alone; the pressure difference is stored as read.
        EXPECT_DOUBLE_EQ(torques[0].at("dp").toDouble(), 2) << sf;
        // The export must put the factor back, 100 * 1.5 = 150. Otherwise each round trip would
        // lower the torques again.
        Module.ExportToFlexcel();
        TExcelFile out(Saved);
        EXPECT_DOUBLE_EQ(out.GetCellValue(v + 1, 3).AsNumber(), 150) << sf;
        EXPECT_DOUBLE_EQ(out.GetCellValue(v + 1, 8).AsNumber(), 150) << sf;
    }
}

TEST_F(AVVSheet, OldLayoutsWarnAndYesWithTheCheckBoxSkipsEveryLaterSeries) {
    TCells c;
    // Three series, of which the first and the third have an older layout in different columns.
    // The one between them is current, to show what the answer does to a series that gave no cause
    // for a question.
    int v = Block(c, 1, "S", 0, 0, {{5, "VSeatType"}});
    c[{v, 1}] = T("DN50");
    v = Block(c, 12, "Current");
    c[{v, 1}] = T("DN80");
    v = Block(c, 23, "Third", 0, 0, {{11, "Kv100"}});
    c[{v, 1}] = T("DN100");
    Answers.Answers = {mrYes};
    // This hook answers in place of the prepared list, because it also has to tick the check box,
    // which an answer alone cannot do. Boxes without a check box are recorded and closed with OK.
    YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
        Answers.Texts << Content.Text;
        if (!Content.HasCheckBox) return TModalResult(mrOk);
        EXPECT_EQ(Content.CheckBoxText, QStringLiteral("Diesen Dialog nicht mehr anzeigen"));
        Content.Checked = true;
        return TModalResult(mrYes);
    });
    Import(Workbook(c));
    // The warning is logged for each series with an old layout, although the question is asked
    // only once. The current series gets no warning.
    EXPECT_TRUE(Log.contains(cOldLayout.arg("11.0.1.1028", "S"))) << Logged();
    EXPECT_FALSE(Log.contains(cOldLayout.arg("", "Current"))) << Logged();
    EXPECT_TRUE(Log.contains(cOldLayout.arg("", "Third"))) << Logged();
    // One question; no valve of any series read.
    EXPECT_EQ(Answers.Texts.filter("Soll die Konvertierung").size(), 1);
    EXPECT_TRUE(Rows(Module.DAFFAVValve).empty());
    // Only the valves are skipped. The rows of the three series are still there, the two with an
    // old layout among them.
    EXPECT_EQ(Rows(Module.DAFFAVVSeries).size(), 3u);
}

TEST_F(AVVSheet, TheCurrentLayoutPassesSilentlyAndNoReadsTheValves) {
    TCells c;
    // Column 11 may be called x1 as well as min_T in the current layout, so this block must raise
    // neither warning nor question.
    int v = Block(c, 1, "S", 0, 0, {{11, "x1"}});
    c[{v, 1}] = T("DN50");
    // Several flanges in one cell are split at the semicolon into cross rows and the Flange field
    // of the valve stays null. A single name, as in the next valve, goes trimmed into the field
    // itself and makes no cross row.
    c[{v, 7}] = T("A;B");
    // Stem materials come in pairs of columns, name and stress value: 14 and 15, then 16 and 17.
    // Each filled pair becomes a row of its own.
    c[{v, 14}] = T("1.4404");
    c[{v, 15}] = N(500);
    c[{v, 16}] = T("17-4PH");
    c[{v, 17}] = N(900);
    c[{v + 1, 1}] = T("DN80");
    c[{v + 1, 7}] = T(" PN16 ");
    v = Block(c, 13, "Old", 0, 0, {{5, "VSeatType"}});
    c[{v, 1}] = T("DN50");
    Answers.Answers = {mrNo};
    Import(Workbook(c));
    EXPECT_FALSE(Log.contains(cOldLayout.arg("", "S"))) << Logged();
    const std::vector<TNamed> valves = Rows(Module.DAFFAVValve);
    // Two valves from S and one from Old: answering No reads the old layout in spite of the
    // warning.
    ASSERT_EQ(valves.size(), 3u) << Logged();
    EXPECT_TRUE(valves[0].at("Flange").isNull());
    EXPECT_EQ(valves[1].at("Flange").toString(), QStringLiteral("PN16"));
    const std::vector<TNamed> crosses = Rows(Module.DAFFAVVFlCross);
    ASSERT_EQ(crosses.size(), 2u);
    EXPECT_EQ(crosses[1].at("Flange").toString(), QStringLiteral("B"));
    const std::vector<TNamed> stems = Rows(Module.DAFFAVVStemMat);
    ASSERT_EQ(stems.size(), 2u);
    EXPECT_DOUBLE_EQ(stems[1].at("MAST").toDouble(), 900);
}

TEST_F(AVVSheet, FactorFlagsReadAndWriteAndTheTitlesStandAsWritten) {
    TCells c;
    Block(c, 1, "S");
    // The factor part between the series and the valves part.
    TCells d;
    // Rows from 6 on move down by 16, so the valves part starts in row 22 and rows 6 to 21 are
    // free for the factors.
    for (auto& [at, v] : c)
        d[{at.first >= 6 ? at.first + 16 : at.first, at.second}] = v;
    d[{6, 1}] = T("ODCF");
    for (int r = 7; r <= 21; ++r)
        d[{r, 1}] = N(r);
    // Each cell becomes one character whatever its case and blanks: X gives 1, FO gives o, FC
    // gives c, and an empty cell or an unknown letter gives 0. Read in order, these six are stored
    // as "1oc001".
    const QString flags[] = {"X", " fo ", "FC", "y", "", "x"};
    for (int k = 0; k < 6; ++k)
        d[{11, 6 + k}] = T(flags[k]);
    d[{11, 5}] = N(1.2);
    d[{15, 5}] = N(1.1);
    // One flag set and five cells left empty: the stored text still has six characters, "100000".
    d[{15, 6}] = T("X");
    d[{19, 3}] = N(2);
    Import(Workbook(d));
    const std::vector<TNamed> factors = Rows(Module.DAFFAVODCF);
    ASSERT_EQ(factors.size(), 1u) << Logged();
    EXPECT_EQ(factors[0].at("NonCleanUsed").toString(), QStringLiteral("1oc001"));
    EXPECT_EQ(factors[0].at("LubricatingUsed").toString(), QStringLiteral("100000"));
    EXPECT_DOUBLE_EQ(factors[0].at("NonCleanV").toDouble(), 1.2);
    EXPECT_EQ(factors[0].at("FluidMethod").toInt(), 2);

    Module.ExportToFlexcel();
    TExcelFile out(Saved);
    EXPECT_EQ(out.GetStringFromCell(6, 1), QStringLiteral("ODCF"));
    EXPECT_EQ(out.GetStringFromCell(8, 2), QStringLiteral("Characteristic"));
    // The title is compared letter by letter, spelling and final blank included, so a tidied title
    // would fail here.
    EXPECT_EQ(out.GetStringFromCell(16, 2), QStringLiteral("Chrystallizing or polymerizing "));
    EXPECT_EQ(out.GetStringFromCell(20, 2), QStringLiteral("Calc. method (combined)"));
    // The export writes the flags in one form: " fo " comes back as FO, x as X, and the unknown y
    // was stored as 0 and leaves its cell empty.
    const QString written[] = {"X", "FO", "FC", "", "", "X"};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(out.GetStringFromCell(11, 6 + k), written[k]) << k;
    // Off means a cell without content. An empty text would look the same on the sheet and would
    // pass the comparison of strings above.
    EXPECT_TRUE(out.GetCellValue(11, 9).IsEmpty());
    EXPECT_EQ(out.GetStringFromCell(22, 1), QStringLiteral("Valves"));
    const TWorkbook& book = out.Workbook();
    const TCellFormat& box = book.Format(book.Sheet(1).GetCellFormat(9, 6));
    EXPECT_EQ(box.Left.Style, 1);
    EXPECT_EQ(box.Bottom.Style, 1);
    EXPECT_EQ(book.Format(book.Sheet(1).GetCellFormat(22, 33)).FgColor, 0x8EA9DBu);
}

TEST_F(AVVSheet, TheSeriesTakesTheValvesCommonSeatTypeOrNoneWhenTheyDiffer) {
    TCells c;
    int v = Block(c, 1, "None");
    // The series gives no seat type, but both of its valves have 2, so the series takes 2 over.
    for (int k = 0; k < 2; ++k) {
        c[{v + k, 1}] = T("DN50");
        c[{v + k, 6}] = N(2);
    }
    v = Block(c, 13, "Two", 0, 2);
    // The first valve has no seat type and takes the 2 of its series; the second has 3. As 2 and 3
    // differ, the series loses its own value and ends up null.
    c[{v, 1}] = T("DN50");
    c[{v + 1, 1}] = T("DN80");
    c[{v + 1, 6}] = N(3);
    Import(Workbook(c));
    const std::vector<TNamed> series = Rows(Module.DAFFAVVSeries);
    ASSERT_EQ(series.size(), 2u) << Logged();
    EXPECT_EQ(series[0].at("SeatType").toInt(), 2);
    EXPECT_TRUE(series[1].at("SeatType").isNull());
    // A valve without one took the series' seat type.
    EXPECT_EQ(Rows(Module.DAFFAVValve)[2].at("VSeatType").toInt(), 2);
}

TEST_F(AVVSheet, TheEleventhStemPairGoesBesideTheFormattedWidth) {
    Add(Module.DAFFAVVSeries, {{"Manufacturer", "M"}, {"Caption", "S"}, {"UnitTorque", 0}});
    Add(Module.DAFFAVValve, {{"SID", 1}, {"DN", "DN50"}});
    // Pair k stands in the columns 12 + 2k and 13 + 2k. The tenth fills 32 and 33, the last
    // formatted ones, and the eleventh must go on into 34 and 35 and not be lost.
    for (int k = 1; k <= 11; ++k)
        Add(Module.DAFFAVVStemMat,
            {{"VID", 1}, {"StemMaterial", QStringLiteral("M%1").arg(k)}, {"MAST", 10.0 * k}});
    Module.ExportToFlexcel();
    ASSERT_EQ(Proposed, QStringList{"M S"});
    TExcelFile out(Saved);
    EXPECT_EQ(out.GetStringFromCell(8, 32), QStringLiteral("StemMtl10"));
    EXPECT_EQ(out.GetStringFromCell(8, 33), QStringLiteral("MAST10"));
    EXPECT_EQ(out.GetStringFromCell(10, 34), QStringLiteral("M11"));
    EXPECT_DOUBLE_EQ(out.GetCellValue(10, 35).AsNumber(), 110);
}

TEST_F(AVVSheet, AnExportedWorkbookReadsBackToTheSameRows) {
    // The factor of 1.25 takes part in the round trip: a BTO of 40 is written as 50 and must be
    // read back as 40.
    Add(Module.DAFFAVVSeries, {{"Manufacturer", "M"},
                               {"Caption", "S"},
                               {"StandardID", 1},
                               {"SeatType", 1},
                               {"UnitDp", 0},
                               {"UnitTorque", 0},
                               {"UnitTemperature", 0},
                               {"BuiltInSF", 1.25},
                               {"x", 0.5},
                               {"SortCategory", 2}});
    Add(Module.DAFFAVValve, {{"SID", 1},
                             {"DN", "DN50"},
                             {"PN", "PN16"},
                             {"DpMax", 16.0},
                             {"SeatMaterial", "PTFE"},
                             {"VSeatType", 1},
                             {"Kvs", 120.0},
                             {"min_T", -10.0},
                             {"max_T", 180.0},
                             {"Theta", "90;0"}});
    Add(Module.DAFFAVVTorques, {{"VID", 1},
                                {"dp", 0.0},
                                {"BTO", 40.0},
                                {"RTO", 20.0},
                                {"ETO", 30.0},
                                {"BTC", 41.0},
                                {"RTC", 21.0},
                                {"ETC", 31.0}});
    // Five torques are left null here, so that a torque read back as 0 would be noticed.
    Add(Module.DAFFAVVTorques, {{"VID", 1}, {"dp", 10.0}, {"BTO", 60.0}});
    Add(Module.DAFFAVVStemMat, {{"VID", 1}, {"StemMaterial", "1.4021"}, {"MAST", 400.0}});
    // Two flanges are needed for this table: a single one would come back in the Flange field of
    // the valve and not as a cross row.
    Add(Module.DAFFAVVFlCross, {{"VID", 1}, {"Flange", "F05"}});
    Add(Module.DAFFAVVFlCross, {{"VID", 1}, {"Flange", "F07"}});
    Add(Module.DAFFAVODCF, {{"SeriesID", 1},
                            {"Time1T", 30.0},
                            {"Time1V", 1.3},
                            {"Time1Unit", 0},
                            {"TimeUsed", "1o0000"},
                            {"NonCleanV", 1.1},
                            {"NonCleanUsed", "000c00"},
                            {"FluidMethod", 1},
                            {"CombinedMethod", 2},
                            {"TempUnit", 0}});
    // Takes the rows by value and strips the copy, so that dates and flags which need not survive
    // the workbook stay out of the comparison.
    const auto without = [](std::vector<TNamed> Rows, std::initializer_list<const char*> Fields) {
        for (TNamed& r : Rows)
            for (const char* f : Fields)
                r.erase(QLatin1String(f));
        return Rows;
    };
    // Takes the tables in a fixed order, so that the same index means the same table before and
    // after the round trip.
    const auto all = [&] {
        return std::vector<std::vector<TNamed>>{
            Rows(Module.DAFFAVVSeries),
            without(Rows(Module.DAFFAVValve), {"Created", "Modified", "Flag"}),
            Rows(Module.DAFFAVVTorques),
            Rows(Module.DAFFAVVStemMat),
            Rows(Module.DAFFAVVFlCross),
            without(Rows(Module.DAFFAVODCF), {"Modified"})};
    };
    // The copy has to be made before the tables are emptied, which in turn must happen before the
    // import, or old rows would stand beside the ones read back.
    const auto before = all();
    Module.ExportToFlexcel();
    Module.EmptyDAF();
    Import(Saved);
    const auto after = all();
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t t = 0; t < before.size(); ++t) {
        ASSERT_EQ(before[t].size(), after[t].size()) << t << Logged();
        for (std::size_t i = 0; i < before[t].size(); ++i)
            for (const auto& [k, v] : before[t][i]) {
                // Looks the field up by name; at() throws if it is missing, so a lost field cannot
                // pass unnoticed.
                const QVariant w = after[t][i].at(k);
                // Flags that were never set are null before the export and come back as six zeros.
                // Both mean that none is set, so this difference is accepted.
                if (v.isNull() && w.toString() == u"000000") continue;
                if (v.typeId() == QMetaType::Double && !w.isNull())
                    EXPECT_NEAR(v.toDouble(), w.toDouble(), 1e-9) << t << k.toStdString();
                else
                    EXPECT_EQ(v, w) << t << " " << k.toStdString();
            }
    }
}

} // namespace

} // namespace DMAVValveSheetTest
