// The pneumatic-actuator exchange data in workbooks: the run value of a
// torque at the run angle, the end of sheets and blocks, units by name or
// number, torques completed and checked by actuator type, flange cells,
// torque rows without their actuator, the export's numbers, names and
// formats, a round trip, and unreadable files and cancels.
#include "modules/actuatedvalves/DMAVActuatorXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/rtl/Exceptions.h"
#include "base/units/CalcUnit.h"
#include "core/database/ExcelFile.h"
#include "modulebase/DBProcs.h"
#include "tests/modules/actuatedvalves/ActuatorExchangeFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMAVActuatorSheetTest {

using namespace BasicDecl;
using namespace ActuatorExchange;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TProgressProbe;

namespace {

using TCells = std::map<std::pair<int, int>, TCellValue>;

// T and N build the two kinds of cell a workbook distinguishes, text and number. The tests need
// both because a unit may be given either way: N(1) and T("1") are different cells that must lead
// to the same unit.
TCellValue T(const QString& Text) {
    return TCellValue::OfText(Text);
}
TCellValue N(double Number) {
    return TCellValue::OfNumber(Number);
}

// A pressure unit other than the basic one, and its name.
int BarUnit() {
    return 1;
}
QString BarName() {
    return TQuantityArray::GetUnitName(qPressureBar, BarUnit());
}

// Each test describes its sheets as cell maps, saves them with Workbook, reads them through Import
// and then compares the module's tables using Rows. Exports go the other way: rows are added to
// the tables, the save hook puts the file into the temporary directory, and the test opens Saved
// to check its cells. Messages end up in Log and box texts in Answers, so both can be compared as
// plain strings.
class AVASheet : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp before any hook is set. TearDown still runs then,
        // which works because it only resets the hooks to nullptr.
        ASSERT_TRUE(Dir.isValid());
        ShowPendingBoxes(Answers);
        Module.SetLogStringList(&Log);
        Module.EmptyDAF();
        // Stands in for the save dialog: it keeps the name the export proposed, replaces it with a
        // path in the temporary directory and accepts. The path is the same for each export, so a
        // second export in one test writes over the first and Saved refers to the latest.
        DBProcs::SetSaveDialogHook([this](QFileDialog&, QString& FileName) {
            Proposed << FileName;
            FileName = Saved = Path("export.xlsx");
            return true;
        });
        DBProcs::SetOpenFileHook([](const QString&) {});
    }
    void TearDown() override {
        // The hooks outlive the fixture unless they are reset, and the save hook captures this.
        // Left in place, it would write to the members of a destroyed fixture at the next export.
        DBProcs::SetSaveDialogHook(nullptr);
        DBProcs::SetOpenFileHook(nullptr);
    }
    QString Path(const char* Name) const { return QDir(Dir.path()).filePath(QLatin1String(Name)); }

    // Writes one sheet per map and returns what Save gives back, which the tests pass on as the
    // file name. Sheets are counted from 1 while the vector starts at 0, hence the s + 1. The
    // default name is shared, so a second call in the same test replaces the first workbook.
    QString Workbook(const std::vector<TCells>& Sheets, const char* Name = "in.xlsx") {
        TExcelFile xls;
        xls.NewFile(int32_t(Sheets.size()));
        for (std::size_t s = 0; s < Sheets.size(); ++s) {
            xls.SetActiveSheet(int32_t(s + 1));
            for (const auto& [at, value] : Sheets[s])
                xls.SetCellValue(at.first, at.second, value);
        }
        return xls.Save(Path(Name));
    }
    // A series block at row R: values at R+3 (Type, Acting, pressure unit
    // cell), "Actuators" at A (R+5 unless given); the rows below A+3 as
    // given (their own cells).
    static void Block(TCells& C, int R, const QString& Caption, int Type = 1, int Acting = 2,
                      TCellValue PressureUnit = TCellValue(), int A = 0) {
        C[{R, 1}] = T("Series");
        C[{R + 1, 1}] = N(1);
        C[{R + 2, 1}] = T("Manufacturer");
        C[{R + 3, 1}] = T("MAKER");
        C[{R + 3, 2}] = T(Caption);
        C[{R + 3, 6}] = N(Acting);
        C[{R + 3, 7}] = N(Type);
        C[{R + 3, 8}] = PressureUnit;
        // 0 stands for the usual place. With R = 1 the marker is then in row 6, its headings end
        // in row 9 and the first actuator belongs in row 10, which is why so many tests write to
        // that row.
        if (A == 0) A = R + 5;
        // Column 1 must not have gaps on the way to the marker, because two empty cells in it end
        // the scan. For the usual A this fills just row R + 4; for a distant marker it fills the
        // whole stretch.
        for (int r = R + 4; r < A; ++r)
            C[{r, 1}] = T("-");
        C[{A, 1}] = T("Actuators");
        C[{A + 1, 1}] = N(1);
        C[{A + 2, 1}] = T("Model");
        C[{A + 3, 2}] = T("AirPressure");
    }
    void Import(const QString& File) {
        QString name = File;
        Module.ImportValveSeriesFromFlexcel(name, true);
    }
    // Reads through a cloned cursor, so the table's own current record doesn't move while a test
    // looks at it. Each record becomes a map from field name to value, in the order the clone
    // delivers them.
    std::vector<TNamed> Rows(TClientDataSet* Table) const {
        TClientDataSet view;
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
    QStringList Captions() const {
        QStringList all;
        for (const TNamed& s : Rows(Module.DAFFAVActSeries))
            all << s.at(QStringLiteral("Caption")).toString();
        return all;
    }
    int Count(const QString& Line) const { return int(Log.count(Line)); }

    QTemporaryDir Dir;
    // Answers and Progress are declared ahead of Module, so they exist before it is constructed
    // and are destroyed after it.
    TBoxAnswers Answers;
    TProgressProbe Progress;
    TDataModuleAVActuatorXls Module;
    QStringList Log;
    QStringList Proposed;
    QString Saved;
};

// The parabola goes through S at 0 degrees, R at the run angle and E at 90 degrees. For 30, 100,
// 70, 60 its lowest point is at 69 degrees, where it is 671/12, about 55.92 and thus below both R
// and E. For 45, 100, 80, 100 the lowest point is the run angle itself, so R comes back unchanged.
// In the third case the values lie on a straight line, which has no extreme, and 90 is expected.
TEST(AVARunValue, ExtremeOfTheParabolaThroughStartRunAndEnd) {
    struct {
        double Angle, S, R, E, Expected;
    } const cases[] = {{45, 100, 80, 100, 80},
                       {30, 100, 70, 60, 671.0 / 12},
                       {45, 100, 90, 80, 90},
                       {60, 50, 80, 100, 67.5}};
    for (const auto& c : cases)
        EXPECT_NEAR(double(TDataModuleAVActuatorXls::CalcRunValueDB(c.Angle, c.S, c.R, c.E)),
                    c.Expected, 1e-9)
            << c.Angle << " " << c.R;
}

// The captions "Lower" and "Upper" are placed where a block starting in row 10 or 20 would have
// its caption, three rows down in column 2. If the marker were compared without regard to case,
// they would turn up in the list. "Two" shows that the empty cells end only their own sheet and
// the next one is still read.
TEST_F(AVASheet, ScanEndsAtTwoEmptyCellsAndOnlyTheExactMarkerStartsABlock) {
    TCells sheet;
    Block(sheet, 1, "One");
    for (int r = 10; r <= 24; ++r)
        sheet[{r, 1}] = T("-");
    sheet[{10, 1}] = T("series");
    sheet[{13, 2}] = T("Lower");
    sheet[{20, 1}] = T("SERIES");
    sheet[{23, 2}] = T("Upper");
    // Rows 25 and 26 are empty in column 1: the block below is never reached.
    TCells below = sheet;
    Block(below, 30, "Hidden");
    TCells second;
    Block(second, 1, "Two");
    Import(Workbook({below, second}));
    EXPECT_EQ(Captions(), (QStringList{"One", "Two"})) << Log.join(u'\n').toStdString();
}

TEST_F(AVASheet, AnActuatorsMarkerBeyondAHundredRowsIsMissed) {
    TCells sheet;
    // 101 rows below its series: missed, and the scan goes on below it.
    Block(sheet, 1, "Far", 1, 2, {}, 102);
    // Row 106 is where the first actuator of the "Far" block would be, four rows below its marker.
    // As that marker is missed, B1 must not become an actuator, while the series itself is kept.
    sheet[{106, 1}] = T("B1");
    // 100 rows below: found.
    Block(sheet, 107, "Near", 1, 2, {}, 207);
    sheet[{211, 1}] = T("A1");
    Import(Workbook({sheet}));
    const std::vector<TNamed> actuators = Rows(Module.DAFFAVActuator);
    // The size is asserted, not merely expected, because the next line indexes the vector and
    // would read beyond its end if nothing had been imported.
    ASSERT_EQ(actuators.size(), 1u) << Log.join(u'\n').toStdString();
    EXPECT_EQ(actuators[0].at("Model").toString(), QStringLiteral("A1"));
    EXPECT_EQ(Captions(), (QStringList{"Far", "Near"}));
}

TEST_F(AVASheet, UnitCellsByNameInAnyCaseOrByNumber) {
    const int bar = BarUnit();
    // The unit has to differ from 0, because 0 is also what the unknown name "xyz" leaves in the
    // field. With a unit of 0 the cases couldn't tell a recognised name from a rejected one.
    ASSERT_GT(bar, 0);
    ASSERT_EQ(TCalcUnits(qPressureBar).UnitNoByName(BarName()), bar);
    const std::pair<TCellValue, int> cases[] = {{T(BarName()), bar},
                                                {T(u' ' + BarName().toUpper() + u' '), bar},
                                                {N(bar), bar},
                                                {T(QString::number(bar)), bar},
                                                {T("xyz"), 0}};
    int row = 1;
    TCells sheet;
    for (const auto& [cell, unit] : cases) {
        Block(sheet, row, QStringLiteral("S%1").arg(row), 1, 2, cell);
        // A block without actuators takes nine rows, so a step of ten leaves one blank row before
        // the next. The last heading row is blank in column 1 too, yet the scan is expected to go
        // on and find all five series.
        row += 10;
    }
    Module.SetWithDialog(true);
    Import(Workbook({sheet}));
    const std::vector<TNamed> series = Rows(Module.DAFFAVActSeries);
    ASSERT_EQ(series.size(), std::size(cases));
    for (std::size_t i = 0; i < series.size(); ++i)
        EXPECT_EQ(series[i].at("UnitPressure").toInt(), cases[i].second) << i;
    // The fifth block starts in row 41 and has its values three rows further down, hence row 44;
    // column 8 is the pressure unit. A single hit also proves that the four other spellings were
    // accepted without a message.
    const QStringList where = Log.filter(", Zeile: 44, Spalte: 8");
    ASSERT_EQ(where.size(), 1) << Log.join(u'\n').toStdString();
    EXPECT_TRUE(where[0].startsWith("Einlesen nicht moeglich: Blatt "));
    // The reason is logged as the line directly after the one that gives the position, so the
    // order of the two entries is checked as well.
    EXPECT_EQ(Log.at(Log.indexOf(where[0]) + 1), QStringLiteral("xyz ist keine gueltige Einheit"));
    // The failure is reported at the end.
    EXPECT_TRUE(Answers.Texts.contains(
        "Beim Einlesen der Daten sind Fehler aufgetreten (siehe Protokolldatei)"));
}

TEST_F(AVASheet, RackAndPinionTorquesAreCompletedAndASwapIsReportedOncePerPart) {
    TCells sheet;
    // Rack and pinion, spring return, torques in the basic unit.
    Block(sheet, 1, "RP", 2, 1, N(0));
    sheet[{10, 1}] = T("A1");
    // Columns 10 and 12 are STS and STE; column 11, STR, is left empty to be completed with the
    // mean: (100 + 60) / 2 = 80.
    sheet[{10, 10}] = N(100);
    sheet[{10, 12}] = N(60);
    // The torque row has its air pressure in column 2, the first air set in columns 3 to 5 and the
    // second in 6 to 8. Both middle cells are empty, so ATR becomes (10 + 20) / 2 = 15 and ATR2
    // becomes (10 + 30) / 2 = 20.
    sheet[{11, 2}] = N(2);
    sheet[{11, 3}] = N(10);
    sheet[{11, 5}] = N(20);
    sheet[{11, 6}] = N(10);
    sheet[{11, 8}] = N(30);
    sheet[{12, 1}] = T("A2");
    sheet[{12, 10}] = N(60);
    sheet[{12, 12}] = N(100);
    sheet[{13, 1}] = T("A3");
    sheet[{13, 10}] = N(60);
    sheet[{13, 12}] = N(100);
    // A second part of the same kind warns again.
    Block(sheet, 15, "RP2", 2, 1, N(0));
    sheet[{24, 1}] = T("B1");
    sheet[{24, 10}] = N(50);
    sheet[{24, 12}] = N(70);
    Module.SetWithDialog(true);
    Import(Workbook({sheet}));
    const std::vector<TNamed> actuators = Rows(Module.DAFFAVActuator);
    ASSERT_EQ(actuators.size(), 4u) << Log.join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(actuators[0].at("STR").toDouble(), 80);
    // A2 has its start and end torque the wrong way round but is still completed to 80. The swap
    // is only reported, not corrected, and the mean doesn't depend on the order.
    EXPECT_DOUBLE_EQ(actuators[1].at("STR").toDouble(), 80);
    const std::vector<TNamed> torques = Rows(Module.DAFFAVActTorques);
    ASSERT_EQ(torques.size(), 1u);
    EXPECT_DOUBLE_EQ(torques[0].at("ATR").toDouble(), 15);
    EXPECT_DOUBLE_EQ(torques[0].at("ATR2").toDouble(), 20);
    // Three actuators have STE above STS: A2 and A3 in the first part and B1 in the second. Two
    // messages therefore mean one per part, not one per actuator.
    EXPECT_EQ(Count("Warnung: STS und STE sind moeglicherweise vertauscht (STE > STS)"), 2);
    // Both air sets share one warning per part.
    EXPECT_EQ(Count("Warnung: ATS und ATE sind moeglicherweise vertauscht (ATE > ATS)"), 1);
    EXPECT_EQ(Count("Warnung: ATS2 und ATE2 sind moeglicherweise vertauscht (ATE2 > ATS2)"), 0);
    // The dialog is switched on, so this shows that warnings alone go to the log and don't bring
    // up a box.
    EXPECT_TRUE(Answers.Texts.isEmpty()) << Answers.Texts.join(u'\n').toStdString();
}

TEST_F(AVASheet, RunTorquesBecomeRunValuesAndTheExportGivesThemBack) {
    TCells sheet;
    Block(sheet, 1, "SY", 1, 1);
    // Column 14 holds the run angle for the spring torques and column 15 the one for the air
    // torques. The torques are chosen so that a mix-up would show: with the angles exchanged, the
    // parabolas' extremes would be 60 for STR and 77.5 for ATR.
    sheet[{4, 14}] = N(30);
    sheet[{4, 15}] = N(45);
    sheet[{10, 1}] = T("A1");
    sheet[{10, 10}] = N(100);
    sheet[{10, 11}] = N(70);
    sheet[{10, 12}] = N(60);
    sheet[{11, 2}] = N(4);
    sheet[{11, 3}] = N(100);
    sheet[{11, 4}] = N(80);
    sheet[{11, 5}] = N(100);
    Import(Workbook({sheet}));
    const std::vector<TNamed> actuators = Rows(Module.DAFFAVActuator);
    ASSERT_EQ(actuators.size(), 1u) << Log.join(u'\n').toStdString();
    EXPECT_NEAR(actuators[0].at("STR").toDouble(), 671.0 / 12, 1e-9);
    EXPECT_NEAR(Rows(Module.DAFFAVActTorques)[0].at("ATR").toDouble(), 80, 1e-9);

    // The table now holds the extreme, not the torque at the run angle, so the export has to
    // calculate back: 671/12 with 100, 60 and 30 degrees must give 70 again. The calculation isn't
    // exact in floating point, hence the tolerance.
    Module.ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    TExcelFile out(Saved);
    EXPECT_NEAR(out.GetCellValue(10, 11).AsNumber(), 70, 1e-6);
    EXPECT_NEAR(out.GetCellValue(11, 4).AsNumber(), 80, 1e-6);
}

TEST_F(AVASheet, FlangeCellsAndTorqueRowsWithoutTheirActuator) {
    TCells sheet;
    Block(sheet, 1, "F", 3, 2);
    // A torque row before any actuator of the part.
    sheet[{10, 2}] = N(1);
    sheet[{10, 3}] = N(11);
    const std::pair<const char*, const char*> flanges[] = {
        {"A1", "A;B"}, {"A2", "A"}, {"A3", "A;"}, {"A4", " F05 "}};
    int row = 11;
    for (const auto& [model, cell] : flanges) {
        sheet[{row, 1}] = T(model);
        sheet[{row, 15}] = T(cell);
        ++row;
    }
    Import(Workbook({sheet}));
    const std::vector<TNamed> actuators = Rows(Module.DAFFAVActuator);
    ASSERT_EQ(actuators.size(), 4u) << Log.join(u'\n').toStdString();
    // Two names go to the cross table, one row each, and leave the actuator's own field null. A
    // single name stays in the field, trimmed of blanks. "A;" has a separator but no second name,
    // so it is kept as it is and adds no cross row; otherwise there would be more than two.
    EXPECT_TRUE(actuators[0].at("Flange").isNull());
    EXPECT_EQ(actuators[1].at("Flange").toString(), QStringLiteral("A"));
    EXPECT_EQ(actuators[2].at("Flange").toString(), QStringLiteral("A;"));
    EXPECT_EQ(actuators[3].at("Flange").toString(), QStringLiteral("F05"));
    const std::vector<TNamed> crosses = Rows(Module.DAFFAVAFlCross);
    ASSERT_EQ(crosses.size(), 2u);
    EXPECT_EQ(crosses[0].at("Flange").toString(), QStringLiteral("A"));
    EXPECT_EQ(crosses[1].at("Flange").toString(), QStringLiteral("B"));
    EXPECT_EQ(crosses[0].at("AID"), actuators[0].at("AID"));
    // The torque row in row 10 comes before A1, so there is no actuator to attach it to. It is
    // dropped rather than given to the one that follows.
    EXPECT_TRUE(Rows(Module.DAFFAVActTorques).empty());
}

TEST_F(AVASheet, ExportRoundsConvertedNumbersOnlyAndProposesTheName) {
    const int bar = BarUnit();
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "MAKER"},
                                 {"Caption", "S1"},
                                 {"Type", 2},
                                 {"Acting", 2},
                                 {"UnitPressure", 0},
                                 {"UnitWeight", 0},
                                 {"UnitTorque", 0},
                                 {"UnitVolume", 0},
                                 {"UnitArea", 0},
                                 {"UnitTemperature", 0}});
    Add(Module.DAFFAVActuator, {{"SID", 1},
                                {"Model", "A"},
                                {"Weight", 1.234567891},
                                {"MAWP", 1.234567891},
                                {"Flange", "F07"}});
    Module.ExportToFlexcel();
    ASSERT_EQ(Proposed, QStringList{"MAKER S1"});
    {
        // The reader goes out of scope with this block, before the next export writes to the same
        // path.
        TExcelFile out(Saved);
        EXPECT_EQ(out.GetCellValue(10, 5).AsNumber(), 1.234567891);
        EXPECT_EQ(out.GetCellValue(10, 4).AsNumber(), 1.234567891);
        EXPECT_EQ(out.GetStringFromCell(10, 15), QStringLiteral("F07"));
    }
    // Only the series' unit changes; the actuator's stored MAWP stays the same. Any difference in
    // column 4 after this comes from the conversion during the export.
    Module.DAFFAVActSeries->First();
    Module.DAFFAVActSeries->Edit();
    Module.DAFFAVActSeries->FieldByName("UnitPressure")->SetAsInteger(bar);
    Module.DAFFAVActSeries->Post();
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "OTHER"}, {"Caption", "S2"}});
    Module.ExportToFlexcel();
    ASSERT_EQ(Proposed.size(), 2);
    // With two manufacturers in the tables there is no common name, so the proposal is empty.
    EXPECT_EQ(Proposed[1], QString());
    TExcelFile out(Saved);
    TCalcUnits units(qPressureBar);
    units.SetCalcUnit(bar);
    // The comparison is exact, so the expected value must take the same steps as the export:
    // convert first, then round to eight significant digits, then narrow to double. Another order
    // could differ in the last digits.
    EXPECT_EQ(out.GetCellValue(10, 4).AsNumber(),
              double(MathUtil::RoundSignificant(units.ConvertToBasic(1.234567891), 8)));
    EXPECT_EQ(out.GetCellValue(10, 5).AsNumber(), 1.234567891);
    EXPECT_EQ(out.GetStringFromCell(4, 8), BarName());
    // The second block follows after the first's empty row.
    EXPECT_EQ(out.GetStringFromCell(12, 1), QStringLiteral("Series"));
    EXPECT_EQ(out.GetStringFromCell(15, 2), QStringLiteral("S2"));

    // The tables still hold both manufacturers, so the name proposed now is due to this setting
    // alone.
    Module.SetExportManufacturer(true);
    Module.ExportToFlexcel();
    EXPECT_FALSE(Proposed[2].isEmpty());
}

TEST_F(AVASheet, ExportedFormatsAndLayout) {
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "MAKER"}, {"Caption", "S1"}, {"Type", 2}});
    Add(Module.DAFFAVActuator, {{"SID", 1}, {"Model", "A"}});
    Add(Module.DAFFAVActTorques, {{"SID", 1}, {"AID", 1}, {"AirPressure", 3.0}, {"ATS", 5.0}});
    Module.ExportToFlexcel();
    TExcelFile out(Saved);
    const TWorkbook& book = out.Workbook();
    const auto format = [&](int Row, int Column) {
        return book.Format(book.Sheet(1).GetCellFormat(Row, Column));
    };
    EXPECT_EQ(out.GetStringFromCell(1, 1), QStringLiteral("Series"));
    EXPECT_EQ(out.GetStringFromCell(3, 16), QStringLiteral("SortCategory"));
    EXPECT_EQ(out.GetStringFromCell(6, 1), QStringLiteral("Actuators"));
    EXPECT_EQ(out.GetStringFromCell(8, 17), QStringLiteral("MaxTemp"));
    EXPECT_EQ(out.GetStringFromCell(9, 8), QStringLiteral("ATE2"));
    EXPECT_EQ(out.GetStringFromCell(10, 1), QStringLiteral("A"));
    EXPECT_EQ(out.GetCellValue(11, 2).AsNumber(), 3.0);
    // Columns 1 and 17 are the two ends of the formatted area. The series headings stop at column
    // 16, so column 17 shows that the colours run on to the width of the actuator headings.
    for (int c : {1, 17}) {
        EXPECT_EQ(format(1, c).FgColor, 0x4472C4u);
        EXPECT_EQ(format(1, c).Font.Color, 0xFFFFFFu);
        EXPECT_EQ(format(6, c).FgColor, 0x8EA9DBu);
        EXPECT_EQ(format(6, c).Font.Color, 0xFFFFFFu);
        for (int r : {2, 3, 7, 8, 9})
            EXPECT_EQ(format(r, c).Font.Color, 0x4472C4u) << r;
        // Row 10 is the actuator and row 11 its torque row. Only the actuator gets a line above
        // it, which keeps its torque rows visually attached to it.
        EXPECT_EQ(format(10, c).Top.Style, 1);
        EXPECT_EQ(format(11, c).Top.Style, 0);
    }
}

TEST_F(AVASheet, AnExportedWorkbookReadsBackToTheSameRows) {
    const int bar = BarUnit();
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "MAKER"},
                                 {"Caption", "S1"},
                                 {"Description", "Desc"},
                                 {"Type", 2},
                                 {"Acting", 2},
                                 {"Drive", 1},
                                 {"UnitPressure", bar},
                                 {"UnitTorque", 0},
                                 {"UnitWeight", 0},
                                 {"UnitVolume", 0},
                                 {"UnitArea", 0},
                                 {"UnitTemperature", 0},
                                 {"SortCategory", 3}});
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "MAKER"},
                                 {"Caption", "S2"},
                                 {"Type", 1},
                                 {"UnitPressure", 0},
                                 {"UnitTorque", 0},
                                 {"UnitWeight", 0},
                                 {"UnitVolume", 0},
                                 {"UnitArea", 0},
                                 {"UnitTemperature", 0},
                                 {"RunAngleSpring", 30.0},
                                 {"RunAngleAir", 45.0}});
    Add(Module.DAFFAVActuator, {{"SID", 1},
                                {"Model", "A"},
                                {"MAWP", 8.0},
                                {"STS", 10.0},
                                {"STR", 9.0},
                                {"STE", 8.0},
                                {"Springs", "6"}});
    // STR is given as the extreme that belongs to a torque of 70 at 30 degrees. It has to pass
    // through both calculations, back to 70 on export and forward to 671/12 on import, whereas the
    // 9 of the first actuator has no run angle to go with it.
    Add(Module.DAFFAVActuator,
        {{"SID", 2}, {"Model", "B"}, {"STS", 100.0}, {"STR", 671.0 / 12}, {"STE", 60.0}});
    // Two names for an actuator without a Flange of its own must share one cell in the workbook
    // and be split into two cross rows again when read.
    Add(Module.DAFFAVAFlCross, {{"AID", 1}, {"Flange", "F05"}});
    Add(Module.DAFFAVAFlCross, {{"AID", 1}, {"Flange", "F07"}});
    Add(Module.DAFFAVActTorques, {{"SID", 1},
                                  {"AID", 1},
                                  {"AirPressure", 4.0},
                                  {"ATS", 40.0},
                                  {"ATR", 30.0},
                                  {"ATE", 35.0}});
    Add(Module.DAFFAVActTorques, {{"SID", 2},
                                  {"AID", 2},
                                  {"AirPressure", 5.5},
                                  {"ATS", 100.0},
                                  {"ATR", 80.0},
                                  {"ATE", 100.0}});
    // Takes the rows by value, so the fields are removed from a copy and the tables aren't
    // touched.
    const auto without = [](std::vector<TNamed> Rows, std::initializer_list<const char*> Fields) {
        for (TNamed& r : Rows)
            for (const char* f : Fields)
                r.erase(QLatin1String(f));
        return Rows;
    };
    const auto series = Rows(Module.DAFFAVActSeries);
    const auto actuators = without(Rows(Module.DAFFAVActuator), {"Created", "Modified", "Flag"});
    const auto torques = Rows(Module.DAFFAVActTorques);
    const auto crosses = Rows(Module.DAFFAVAFlCross);
    Module.ExportToFlexcel();
    // The tables are emptied so that what is compared comes from the workbook alone. The numbering
    // has to start again as well, because SID and AID are compared along with the other fields.
    Module.EmptyDAF();
    Import(Saved);
    const auto near = [](const std::vector<TNamed>& A, const std::vector<TNamed>& B) {
        // In a lambda, ASSERT_EQ leaves only the lambda. If the row counts of one table differ,
        // its rows aren't indexed, but the comparisons of the other tables still run.
        ASSERT_EQ(A.size(), B.size());
        for (std::size_t i = 0; i < A.size(); ++i)
            for (const auto& [k, v] : A[i]) {
                const QVariant w = B[i].at(k);
                // Doubles may have gone through a unit conversion, rounding to eight digits or the
                // run value calculation, so they get a tolerance. Everything else, nulls included,
                // is compared exactly.
                if (v.typeId() == QMetaType::Double && !v.isNull() && !w.isNull())
                    EXPECT_NEAR(v.toDouble(), w.toDouble(), 1e-6) << k.toStdString();
                else
                    EXPECT_EQ(v, w)
                        << k.toStdString() << " " << i << " " << v.toString().toStdString() << " "
                        << w.toString().toStdString();
            }
    };
    near(series, Rows(Module.DAFFAVActSeries));
    near(actuators, without(Rows(Module.DAFFAVActuator), {"Created", "Modified", "Flag"}));
    near(torques, Rows(Module.DAFFAVActTorques));
    near(crosses, Rows(Module.DAFFAVAFlCross));
}

TEST_F(AVASheet, AnUnreadableFileAndACancelAreLoggedAndReported) {
    Module.SetWithDialog(true);
    QFile bad(Path("bad.xlsx"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The file exists and can be opened but has no workbook structure, so the failure comes from
    // reading it and not from a missing path.
    bad.write("not a workbook");
    bad.close();
    Import(Path("bad.xlsx"));
    EXPECT_EQ(
        Count(
            QStringLiteral("Verbindung zur Excel-Datei %1 fehlgeschlagen.").arg(Path("bad.xlsx"))),
        1)
        << Log.join(u'\n').toStdString();
    EXPECT_TRUE(Answers.Texts.contains(
        "Beim Einlesen der Daten sind Fehler aufgetreten (siehe Protokolldatei)"));

    // Both lists are emptied so that entries from the unreadable file can't satisfy the checks on
    // the cancel.
    Log.clear();
    Answers.Texts.clear();
    TCells sheet;
    Block(sheet, 1, "One");
    sheet[{10, 1}] = T("A1");
    sheet[{11, 1}] = T("A2");
    const QString file = Workbook({sheet});
    // Created after the workbook is written and just before the import, so that it can affect only
    // the import.
    TProgressProbe cancelling(3);
    Import(file);
    EXPECT_EQ(Count("Der Vorgang wurde durch den Benutzer abgebrochen"), 2)
        << Log.join(u'\n').toStdString();
    EXPECT_TRUE(Answers.Texts.contains("Der Vorgang wurde durch den Benutzer abgebrochen"));
    // A cancel doesn't undo what has been read: the series and one of its two actuators stay in
    // the tables.
    EXPECT_EQ(Captions(), QStringList{"One"});
    EXPECT_EQ(Rows(Module.DAFFAVActuator).size(), 1u);
}

// A progress window that fails when the second series is shown.
class TFailingProgress final : public FormProgressLink::IProgress {
public:
    // The calls are qualified because the class has a SetProgress of its own, which would hide the
    // function in the namespace. The object registers itself for its lifetime; afterwards no
    // progress window is set, not even the one that was there before.
    TFailingProgress() { FormProgressLink::SetProgress(this); }
    ~TFailingProgress() override { FormProgressLink::SetProgress(nullptr); }
    void Reset(bool, const QString&) override {}
    void SetCaption(const QString&) override {
        // Throws at exactly the second caption. The first series is thus complete by then, and
        // later captions would pass again.
        if (++fCaptions == 2) throw Exception(QStringLiteral("kein Platz"));
    }
    void SetProgress(Extended) override {}
    Extended Progress() const override { return 0; }
    bool Canceled() override { return false; }
    void Show() override {}
    void Close() override {}
    bool Visible() const override { return false; }

private:
    int fCaptions = 0;
};

TEST_F(AVASheet, AnExportFailureIsReportedAndThePartialWorkbookStillOffered) {
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "MAKER"}, {"Caption", "S1"}});
    Add(Module.DAFFAVActSeries, {{"Manufacturer", "MAKER"}, {"Caption", "S2"}});
    Add(Module.DAFFAVActuator, {{"SID", 1}, {"Model", "A"}});
    // Created after the fixture's own probe, so it is the progress window in use during the
    // export.
    TFailingProgress failing;
    Module.ExportToFlexcel();
    const QString text =
        QStringLiteral("Beim Exportieren der Daten sind Fehler aufgetreten: kein Platz");
    EXPECT_TRUE(Answers.Texts.contains(text)) << Answers.Texts.join(u'\n').toStdString();
    EXPECT_EQ(Log.count(text), 1);
    // One proposed name means the save dialog was still reached after the exception.
    ASSERT_EQ(Proposed.size(), 1);
    TExcelFile out(Saved);
    EXPECT_EQ(out.GetStringFromCell(4, 2), QStringLiteral("S1"));
    EXPECT_EQ(out.GetStringFromCell(10, 1), QStringLiteral("A"));
    // Row 12 is where the second block would start, after the ten rows of the first and a blank
    // one. It is empty, so nothing of S2 was begun when the caption failed.
    EXPECT_TRUE(out.GetStringFromCell(12, 1).isEmpty());
}

} // namespace

} // namespace DMAVActuatorSheetTest
