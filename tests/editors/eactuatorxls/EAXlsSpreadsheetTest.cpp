// The electric-actuator exchange data in workbooks: export and import give
// the series back in their units, the layout and colours of a block, the
// end of sheets and blocks, models carried down, a far "Actuators", the
// answers to the question for a series read twice, and the proposed names.
#include "tests/editors/eactuatorxls/EAXlsFixture.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/units/CalcUnit.h"
#include "core/database/ExcelFile.h"

#include <QDate>

#include <cmath>
#include <map>

using namespace BasicDecl;
using namespace EAXlsFixture;

namespace {

using TCells = std::map<std::pair<int, int>, TCellValue>;

TCellValue Text(const char* T) {
    return TCellValue::OfText(QString::fromUtf8(T));
}
TCellValue Number(double N) {
    return TCellValue::OfNumber(N);
}

// Block fills a cell map keyed by row and column, both counted from 1, Workbook saves such maps as
// sheets, Import reads the file into Module, and Models tells which actuators a series then has.
class EAXlsSpreadsheet : public EAXls {
protected:
    // A workbook of the sheets given, each its cells.
    QString Workbook(const char* Name, const std::vector<TCells>& Sheets) {
        TExcelFile xls;
        xls.NewFile(int32_t(Sheets.size()));
        for (std::size_t s = 0; s < Sheets.size(); ++s) {
            // Sheets are numbered from 1 in the workbook but from 0 in the vector.
            xls.SetActiveSheet(int32_t(s + 1));
            for (const auto& [at, value] : Sheets[s])
                xls.SetCellValue(at.first, at.second, value);
        }
        return xls.Save(Path(Name));
    }
    // A series block at row R: "Series", its values at R+3 (manufacturer
    // MAKER), "Actuators" at A (R+5 unless given), the actuator rows
    // following from A+3 as model and column-3 value pairs.
    static void Block(TCells& C, int R, const char* Caption,
                      std::vector<std::pair<const char*, double>> Actuators, int A = 0) {
        // With R = 1 and the default A, the titles stand in rows 1 and 6, the series values in row
        // 4 and the actuators from row 9. A block of one actuator therefore ends at row 9, and the
        // next can start at row 11 with row 10 left empty.
        C[{R, 1}] = Text("Series");
        C[{R + 1, 1}] = Number(1);
        C[{R + 2, 1}] = Text("Manufacturer");
        C[{R + 3, 1}] = Text("MAKER");
        C[{R + 3, 2}] = Text(Caption);
        if (A == 0) A = R + 5;
        // Keeps column 1 filled between the series values and "Actuators", so that no gap there
        // ends the block early. It is row 5 alone by default, but rows 5 to 101 for A = 102.
        for (int r = R + 4; r < A; ++r)
            C[{r, 1}] = Text("-");
        C[{A, 1}] = Text("Actuators");
        C[{A + 1, 1}] = Number(1);
        C[{A + 2, 1}] = Text("Model");
        int r = A + 3;
        for (const auto& [model, torque] : Actuators) {
            // An empty model or a torque of 0 leaves the cell out altogether, which is how a row
            // with only a torque comes about.
            if (*model) C[{r, 1}] = Text(model);
            if (torque > 0) C[{r, 3}] = Number(torque);
            ++r;
        }
    }
    bool Import(const QString& File) {
        QString name = File;
        return Module.ImportValveSeriesFromFlexcel(name, true);
    }
    QStringList Models(const QString& Caption) {
        TClientDataSet series;
        series.CloneCursor(Module.DAFFAESeries, true);
        if (!series.Locate(QStringLiteral("Caption"), Caption)) return {QStringLiteral("<none>")};
        const QVariant sid = series.FieldByName(QStringLiteral("SID"))->Value();
        QStringList models;
        for (const TNamed& a : Rows(Module.DAFFAEActuator, "SID", sid))
            models << a.at(QStringLiteral("Model")).toString();
        return models;
    }
};

// Two series in units other than the basic ones, one actuator with two
// flanges and one with one.
class EAXlsRoundTrip : public EAXlsSpreadsheet, public ::testing::WithParamInterface<bool> {};

// Runs once in each mode. The rows are copied before the export and the exchange tables emptied
// after it, so what is compared at the end can come only from the workbook.
TEST_P(EAXlsRoundTrip, ExportAndImportGiveTheSeriesBack) {
    const bool maker = GetParam();
    Module.SetParKelvo(maker);
    // The unit numbers are not 0, so the values of this series are converted on the way out and
    // back, while Beta keeps unit 0 throughout.
    const int a = ExSeries(QStringLiteral("Alpha"), {{"UnitTorque", 4},
                                                     {"UnitWeight", 3},
                                                     {"UnitTemperature", 2},
                                                     {"UnitLength", 1},
                                                     {"Description", "Two"},
                                                     {"NEMAProtection", "4X"},
                                                     {"ExGroupIEC", "IIA;IIB"},
                                                     {"SIL", 2},
                                                     {"MinFreq", 50.0}});
    const int b = ExSeries(QStringLiteral("Beta"), {{"Manufacturer", "OTHER"}});
    // Several values have more than 8 significant digits, so the rounding of the export really
    // takes place.
    const int multi = ExActuator(a, QStringLiteral("M1"),
                                 {{"MinTorque", 12.345678912},
                                  {"MaxTorque", 98.7654321},
                                  {"Weight", 33.3333333},
                                  {"MinTemp", -20.0},
                                  {"MaxTemp", 80.0},
                                  {"HandWheelD", 0.25},
                                  {"MaxSqShaft", 0.0321},
                                  {"CosPhi", 0.82},
                                  {"Modified", QDate(2020, 1, 1)}});
    Add(Module.DAFFAEFlCross, {{"EID", multi}, {"Flange", "F10"}});
    Add(Module.DAFFAEFlCross, {{"EID", multi}, {"Flange", "F14"}});
    ExActuator(a, QStringLiteral("M2"), {{"FlangeID", "F10"}, {"Flag", "F"}});
    ExActuator(b, QStringLiteral("B1"), {{"PowerSupply", 3}, {"MotorModel", "Mot"}});
    const std::vector<TNamed> series = Rows(Module.DAFFAESeries);
    const std::vector<TNamed> actuators = Rows(Module.DAFFAEActuator);

    Module.ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    // Without this the old rows would still be there, and the import would meet series it already
    // has.
    Module.EmptyDAF();
    ASSERT_TRUE(Import(Saved)) << Log.join(u'\n').toStdString();

    // A failed ASSERT leaves only the lambda, so the remaining fields are still compared.
    const auto same = [](const QString& Field, const QVariant& Was, const QVariant& Is) {
        if (Was.typeId() == QMetaType::Double && !Was.isNull()) {
            ASSERT_FALSE(Is.isNull()) << Field.toStdString();
            // Written with 8 significant digits in the series' unit.
            EXPECT_NEAR(Is.toDouble(), Was.toDouble(), 5e-8 * std::abs(Was.toDouble()))
                << Field.toStdString();
        } else {
            // Compared as text, so a null and an empty string count as equal, as do a number and
            // its text.
            EXPECT_EQ(Is.toString(), Was.toString()) << Field.toStdString();
        }
    };
    const std::vector<TNamed> seriesAfter = Rows(Module.DAFFAESeries);
    ASSERT_EQ(seriesAfter.size(), series.size());
    // Rows are paired by position and the SID is compared with the other fields, so the import
    // must keep the order and number the series as before. SortCategory is held to its old value
    // in maker mode only.
    for (std::size_t i = 0; i < series.size(); ++i)
        for (const auto& [field, value] : series[i])
            if (field != u"SortCategory" || maker) same(field, value, seriesAfter[i].at(field));
    const std::vector<TNamed> after = Rows(Module.DAFFAEActuator);
    ASSERT_EQ(after.size(), actuators.size());
    const QDate today = QDate::currentDate();
    for (std::size_t i = 0; i < actuators.size(); ++i) {
        for (const auto& [field, value] : actuators[i]) {
            // The import stamps both dates anew, so the 2020 date given to M1 must not come back.
            if (field == u"Created" || field == u"Modified") {
                EXPECT_EQ(after[i].at(field).toDate(), today);
            } else if (field == u"Flag") {
                // The flag follows the mode and not the file: M1 went out with U and M2 with F,
                // yet both come back as F in maker mode and as U otherwise.
                EXPECT_EQ(after[i].at(field).toString(), maker ? u"F" : u"U");
            } else {
                same(field, value, after[i].at(field));
            }
        }
    }
    // The flanges: two cross rows for M1, none for M2.
    const int m1 = after[0].at(QStringLiteral("EID")).toInt();
    QStringList flanges;
    // The first part is 1 when the cross row belongs to M1 and 0 otherwise, so a row hung on M2
    // would show as "0:F10".
    for (const TNamed& r : Rows(Module.DAFFAEFlCross))
        flanges << QStringLiteral("%1:%2")
                       .arg(r.at(QStringLiteral("EID")).toInt() == m1)
                       .arg(r.at(QStringLiteral("Flange")).toString());
    EXPECT_EQ(flanges, (QStringList{"1:F10", "1:F14"}));
    // Two flanges live in the cross table and leave FlangeID null; a single one, as for M2, stands
    // in FlangeID itself.
    EXPECT_TRUE(after[0].at(QStringLiteral("FlangeID")).isNull());
    EXPECT_EQ(after[1].at(QStringLiteral("FlangeID")).toString(), u"F10");
}

INSTANTIATE_TEST_SUITE_P(UserAndMakerMode, EAXlsRoundTrip, ::testing::Bool());

TEST_F(EAXlsSpreadsheet, TheExportLaysOutAndColoursABlock) {
    const int a = ExSeries(QStringLiteral("Alpha"), {{"UnitTorque", 4}, {"UnitTemperature", 2}});
    ExActuator(a, QStringLiteral("M1"), {{"MaxTorque", 100.0}, {"MaxTemp", 100.0}});
    ExActuator(a, QStringLiteral("M2"));
    const int b = ExSeries(QStringLiteral("Beta"), {{"UnitTorque", 0}});
    ExActuator(b, QStringLiteral("B1"), {{"MaxTorque", 123.456789123}});
    Module.ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    EXPECT_EQ(Proposed, QStringList{QString()});
    const TExcelFile xls(Saved);
    const TWorksheet& sheet = xls.Workbook().Active();
    const auto format = [&](int R, int C) -> const TCellFormat& {
        return xls.Workbook().Format(sheet.GetCellFormat(R, C));
    };
    // Alpha has its titles in rows 1 and 6 and its actuators in rows 9 and 10. Row 11 stays empty,
    // so Beta starts at row 12 and its actuator stands in row 20.
    for (int r : {1, 12}) {
        EXPECT_EQ(xls.GetStringFromCell(r, 1), u"Series") << r;
        EXPECT_EQ(xls.GetStringFromCell(r + 5, 1), u"Actuators") << r;
        // The colours run over all 30 columns, also in the series part, which has only 21 of its
        // own.
        for (int c = 1; c <= 30; ++c) {
            EXPECT_EQ(format(r, c).Pattern, 1);
            EXPECT_EQ(format(r, c).FgColor, 0x4472C4u);
            EXPECT_EQ(format(r, c).Font.Color, 0xFFFFFFu);
            EXPECT_EQ(format(r + 5, c).FgColor, 0x8EA9DBu);
            EXPECT_EQ(format(r + 5, c).Font.Color, 0xFFFFFFu);
            // The number and heading rows below both titles: 2, 3, 7 and 8 for the first block.
            for (int l : {1, 2, 6, 7})
                EXPECT_EQ(format(r + l, c).Font.Color, 0x4472C4u) << r + l << ':' << c;
        }
    }
    for (int c = 1; c <= 21; ++c)
        EXPECT_EQ(xls.GetCellValue(2, c).AsNumber(), c);
    EXPECT_TRUE(xls.GetCellValue(2, 22).IsEmpty());
    for (int c = 1; c <= 30; ++c)
        EXPECT_EQ(xls.GetCellValue(7, c).AsNumber(), c);
    EXPECT_EQ(xls.GetStringFromCell(3, 6), u"Duty class");
    EXPECT_EQ(xls.GetStringFromCell(3, 18), u"Unit torque / thrust");
    // The heading contains a no-break space, so the same words with a plain space would not match.
    EXPECT_EQ(xls.GetStringFromCell(8, 29), QStringLiteral("Max square\u00A0shaft \u00D8"));
    // Units are written by name below their headings, not as the stored unit number.
    EXPECT_EQ(xls.GetStringFromCell(4, 18), TQuantityArray::GetUnitName(qTorque, 4));
    EXPECT_EQ(xls.GetStringFromCell(4, 20), TQuantityArray::GetUnitName(qTemperature, 2));
    EXPECT_EQ(xls.GetStringFromCell(4, 19), TQuantityArray::GetUnitName(qMass, 0));
    // Torques and temperatures in the series' units, times as stored.
    TCalcUnits torque(qTorque);
    torque.SetCalcUnit(4);
    EXPECT_DOUBLE_EQ(xls.GetCellValue(9, 3).AsNumber(),
                     double(MathUtil::RoundSignificant(torque.ConvertToBasic(100), 8)));
    // 100 degrees Celsius in Fahrenheit: 100 * 1.8 + 32 = 212.
    EXPECT_NEAR(xls.GetCellValue(9, 15).AsNumber(), 212, 1e-6);
    // The MinOpT50 default of the fixture, which no unit of the series touches.
    EXPECT_EQ(xls.GetCellValue(9, 6).AsNumber(), 20);
    EXPECT_EQ(xls.GetStringFromCell(10, 1), u"M2");
    // Unit number 0 writes the stored number, not rounded.
    EXPECT_EQ(xls.GetCellValue(20, 3).AsNumber(), 123.456789123);
    EXPECT_TRUE(Logged(QStringLiteral("Exportieren der Baureihe \"MAKER: Beta\" ...")));
}

// The first export has one series and proposes manufacturer and caption. The second has two and
// runs with the manufacturer setting on, so the caption drops out.
TEST_F(EAXlsSpreadsheet, TheProposedNameIsTheSeriesOrTheManufacturer) {
    const int a = ExSeries(QStringLiteral("Alpha"));
    ExActuator(a, QStringLiteral("M1"));
    Module.ExportToFlexcel();
    Module.SetExportManufacturer(true);
    ExSeries(QStringLiteral("Beta"));
    Module.ExportToFlexcel();
    EXPECT_EQ(Proposed, (QStringList{"MAKER Alpha", "MAKER"}));
}

TEST_F(EAXlsSpreadsheet, SheetsAndBlocksEndWhereTheirCellsStop) {
    TCells first;
    // Nothing in the first two rows of column 1: the sheet gives nothing.
    Block(first, 3, "Hidden", {{"H1", 1}});
    TCells second;
    // A row with columns 1 and 3 empty ends the block though column 2 is
    // filled; an empty model under another takes that one's.
    Block(second, 1, "Carried", {{"", 5}, {"X1", 5}, {"", 7}});
    // The three actuators fill rows 9 to 11, so row 12 has a value in column 2 alone. Row 13 would
    // be a valid actuator and shows that nothing past the end is read.
    second[{12, 2}] = Number(9);
    second[{13, 1}] = Text("Beyond");
    second[{13, 3}] = Number(1);
    TCells third;
    // "Actuators" more than 100 rows below "Series": no actuators.
    Block(third, 1, "Far", {{"F1", 1}}, 102);
    // F1 stands in row 105 and row 106 is empty. Finding Near shows that a block without actuators
    // does not end the sheet.
    Block(third, 107, "Near", {{"N1", 1}});
    ASSERT_TRUE(Import(Workbook("blocks.xlsx", {first, second, third})))
        << Log.join(u'\n').toStdString();
    EXPECT_EQ(Models(QStringLiteral("Hidden")), QStringList{"<none>"});
    // The first row has no model above it.
    EXPECT_EQ(Models(QStringLiteral("Carried")), (QStringList{"", "X1", "X1"}));
    EXPECT_EQ(Models(QStringLiteral("Far")), QStringList{});
    EXPECT_EQ(Models(QStringLiteral("Near")), QStringList{"N1"});
    // The three rows of Carried, the one without a model included; Near has only one.
    EXPECT_TRUE(Logged(QStringLiteral("... 3 Antriebe gefunden.")));
}

// The question for a series that was read before, answered in turn.
struct TTwiceCase {
    const char* Name;
    // Handed out in order, one for each question. For "All" a single answer covers two repeated
    // blocks.
    std::vector<TModalResult> Answers;
    QStringList Lines;
    // The models of the series afterwards.
    QStringList Models;
    // What the import is expected to return.
    bool Imported;
};

class EAXlsReadTwice : public EAXlsSpreadsheet, public ::testing::WithParamInterface<TTwiceCase> {};

TEST_P(EAXlsReadTwice, TheAnswerDecidesAndIsLogged) {
    // The three blocks share manufacturer and caption and differ only in their model. The first is
    // stored without a question, the second and third meet it, and the model left at the end tells
    // which block won.
    const TTwiceCase& c = GetParam();
    TCells sheet;
    Block(sheet, 1, "Twice", {{"First", 1}});
    Block(sheet, 11, "Twice", {{"Second", 1}});
    Block(sheet, 21, "Twice", {{"Third", 1}});
    for (TModalResult a : c.Answers)
        Boxes.Answers.push_back(a);
    EXPECT_EQ(Import(Workbook("twice.xlsx", {sheet})), c.Imported);
    EXPECT_EQ(Models(QStringLiteral("Twice")), c.Models);
    QStringList lines;
    // Only the messages the case expects are picked out, in log order and with repeats, so {cOver,
    // cOver} needs that line exactly twice whatever else was logged.
    for (const QString& l : Log)
        if (c.Lines.contains(l)) lines << l;
    EXPECT_EQ(lines, c.Lines);
    // value(0) yields an empty text when no box came up, so the check fails instead of reading
    // past the end.
    EXPECT_EQ(Boxes.Texts.value(0), u"Baureihe Twice ueberschreiben?");
}

const QString cOver = QStringLiteral("wird ueberschrieben");
const QString cNotOver = QStringLiteral("wird nicht ueberschrieben");
const QString cStop = QStringLiteral("Der Vorgang wurde durch den Benutzer abgebrochen");

// With Yes each block replaces the one before, so Third remains. With No the first block stays,
// and the import returns false although the file was read to its end.
INSTANTIATE_TEST_SUITE_P(
    Answers, EAXlsReadTwice,
    ::testing::Values(TTwiceCase{"Yes", {mrYes, mrYes}, {cOver, cOver}, {"Third"}, true},
                      TTwiceCase{"No", {mrNo, mrNo}, {cNotOver, cNotOver}, {"First"}, false},
                      // All stands for the rest of the file: the third block is not asked.
                      TTwiceCase{"All", {mrAll}, {cOver, cOver}, {"Third"}, true},
                      // The cancel is logged, then again as the reason the file ended.
                      TTwiceCase{"Cancel", {mrCancel}, {cStop, cStop}, {"First"}, false}),
    [](const ::testing::TestParamInfo<TTwiceCase>& I) { return std::string(I.param.Name); });

TEST_F(EAXlsSpreadsheet, ACancelEndsTheFileWithABox) {
    TCells sheet;
    Block(sheet, 1, "Twice", {{"First", 1}});
    Block(sheet, 11, "Twice", {{"Second", 1}});
    Boxes.Answers = {mrCancel};
    EXPECT_FALSE(Import(Workbook("cancel.xlsx", {sheet})));
    // The first box is the question about the series, the second the error that reports the
    // cancel. The ASSERT guards the index used below.
    ASSERT_EQ(Boxes.Texts.size(), 2);
    EXPECT_EQ(Boxes.Texts[1], cStop);
    EXPECT_EQ(Boxes.Types[1], mtError);
    EXPECT_EQ(Log.count(cStop), 2);
    EXPECT_TRUE(Logged(
        QStringLiteral("Verbindung zur Excel-Datei %1 fehlgeschlagen.").arg(Path("cancel.xlsx"))));
}

TEST_F(EAXlsSpreadsheet, ABinaryWorkbookIsRefusedAndLogged) {
    const QString file = Path("binary.xlsb");
    {
        // The inner scope closes the file, so its bytes are on disk before the import opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These four bytes are the signature of a ZIP entry, with no archive behind them.
        f.write("PK\x03\x04");
    }
    Module.SetWithDialog(true);
    EXPECT_FALSE(Import(file));
    EXPECT_TRUE(Logged(QStringLiteral("Verbindung zur Excel-Datei %1 fehlgeschlagen.").arg(file)));
    EXPECT_EQ(Boxes.Texts.value(0),
              u"Beim Einlesen der Daten sind Fehler aufgetreten (siehe Protokolldatei)");
}

// The import works block by block: a series finished before the error stays, the one being read is
// dropped, and blocks after it are not reached.
TEST_F(EAXlsSpreadsheet, AnUnknownUnitEndsTheFileWithoutTheHalfReadSeries) {
    TCells sheet;
    Block(sheet, 1, "Good", {{"G1", 1}});
    Block(sheet, 11, "Bad", {{"B1", 1}});
    // Bad starts at row 11, so its values stand in row 14, and column 18 holds the torque unit.
    sheet[{14, 18}] = Text("furlongs");
    Block(sheet, 21, "After", {{"A1", 1}});
    EXPECT_FALSE(Import(Workbook("unit.xlsx", {sheet})));
    EXPECT_EQ(Models(QStringLiteral("Good")), QStringList{"G1"});
    EXPECT_EQ(Models(QStringLiteral("Bad")), QStringList{"<none>"});
    EXPECT_EQ(Models(QStringLiteral("After")), QStringList{"<none>"});
    EXPECT_TRUE(Logged(QStringLiteral("furlongs ist keine gueltige Einheit")));
}

} // namespace
