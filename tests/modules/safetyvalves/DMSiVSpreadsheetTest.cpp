// The safety-valve exchange data in workbooks: the cells read into the
// exchange tables (booleans, the ends of valve rows and sheets, series
// without a name, every sheet), the export with its colours, and export
// and import again.
#include "modules/safetyvalves/DMSiV.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "core/database/ExcelFile.h"
#include "modulebase/DBProcs.h"
#include "tests/core/database/XlsWriter.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMSiVSpreadsheetTest {

using namespace BasicDecl;
using SiVExchangeFixture::TBoxAnswers;
using SiVExchangeFixture::TNamed;
using SiVExchangeFixture::TProgressProbe;

namespace {

using TCells = std::map<std::pair<int, int>, TCellValue>;

TCellValue Text(const char* T) {
    return TCellValue::OfText(QString::fromUtf8(T));
}
TCellValue Number(double N) {
    return TCellValue::OfNumber(N);
}

class SiVSpreadsheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Module.SetLogStringList(&Log);
        DBProcs::SetSaveDialogHook([this](QFileDialog&, QString& FileName) {
            Proposed << FileName;
            FileName = Saved = Path("export.xlsx");
            return true;
        });
        DBProcs::SetOpenFileHook([](const QString&) {});
    }
    void TearDown() override {
        DBProcs::SetSaveDialogHook(nullptr);
        DBProcs::SetOpenFileHook(nullptr);
        TDataModuleSiV::SetOpenDialogHook(nullptr);
    }
    QString Path(const char* Name) const { return QDir(Dir.path()).filePath(QLatin1String(Name)); }

    // A workbook of one sheet per cell map.
    QString Workbook(const char* Name, const std::vector<TCells>& Sheets) {
        TExcelFile xls;
        xls.NewFile(int32_t(Sheets.size()));
        for (std::size_t s = 0; s < Sheets.size(); ++s) {
            xls.SetActiveSheet(int32_t(s + 1));
            for (const auto& [at, value] : Sheets[s])
                xls.SetCellValue(at.first, at.second, value);
        }
        return xls.Save(Path(Name));
    }
    // A series block at row R: its series row and, from V on, its valve rows.
    static void Block(TCells& Cells, int R, const char* Maker, const char* Series,
                      const std::vector<std::map<int, TCellValue>>& Valves,
                      std::map<int, TCellValue> More = {}) {
        Cells[{R, 1}] = Text("Series");
        Cells[{R + 1, 1}] = Number(1);
        Cells[{R + 2, 1}] = Text("ManufacturerName");
        Cells[{R + 3, 1}] = Text(Maker);
        Cells[{R + 3, 2}] = Text(Series);
        for (auto& [c, v] : More)
            Cells[{R + 3, c}] = v;
        Cells[{R + 5, 1}] = Text("Valves");
        Cells[{R + 6, 1}] = Number(1);
        Cells[{R + 7, 1}] = Text("TypeNo");
        int r = R + 8;
        for (const auto& valve : Valves) {
            for (const auto& [c, v] : valve)
                Cells[{r, c}] = v;
            ++r;
        }
    }
    bool Import(const QString& File) {
        QString name = File;
        return Module.ImportValveSeriesFromFlexcel(name, true);
    }
    TClientDataSet* SeriesRow(const QString& Name) {
        TClientDataSet* s = Module.CDSSeries;
        EXPECT_TRUE(s->Locate(QStringLiteral("SeriesName"), Name)) << Name.toStdString();
        return s;
    }
    int ValveCount(int SeriesID) {
        TClientDataSet view;
        view.CloneCursor(Module.CDSValves, true);
        int n = 0;
        for (view.First(); !view.Eof(); view.Next())
            if (view.FieldByName(QStringLiteral("SeriesID"))->AsInteger() == SeriesID) ++n;
        return n;
    }

    QTemporaryDir Dir;
    TDataModuleSiV Module;
    TBoxAnswers Boxes;
    TProgressProbe Progress;
    QStringList Log;
    QStringList Proposed;
    QString Saved;
};

TEST_F(SiVSpreadsheet, BooleanCellsReadByTheirFirstLetter) {
    TCells cells;
    Block(cells, 1, "maker ", "S", {},
          {{6, Text("ja")},
           {7, Text("yes")},
           {8, Text("wahr")},
           {9, Text("-")},
           {10, Text("nein")},
           {11, Text("0")},
           {12, Text("x")},
           {13, TCellValue::OfBoolean(true)},
           {14, Text("Zwei\nZeilen ")}});
    EXPECT_TRUE(Import(Workbook("bool.xlsx", {cells})));
    TClientDataSet* s = SeriesRow(QStringLiteral("S"));
    EXPECT_EQ(s->FieldByName(QStringLiteral("ManufacturerName"))->AsString(), QStringLiteral("MAKER"));
    for (const char* f : {"SaturatedSteam", "OverheatedSteam", "Liquid", "Gas", "HeatTransfer"})
        EXPECT_TRUE(s->FieldByName(QLatin1String(f))->AsBoolean()) << f;
    for (const char* f : {"Water", "Corrosive"}) {
        EXPECT_FALSE(s->FieldByName(QLatin1String(f))->IsNull()) << f;
        EXPECT_FALSE(s->FieldByName(QLatin1String(f))->AsBoolean()) << f;
    }
    EXPECT_TRUE(s->FieldByName(QStringLiteral("HotWater"))->IsNull());
    EXPECT_EQ(s->FieldByName(QStringLiteral("Info"))->AsString(), QStringLiteral("Zwei Zeilen"));

    // "x" leaves a value read before as it was.
    cells[{4, 12}] = Text("ja");
    Boxes.Answers = {mrYes};
    Import(Workbook("bool2.xlsx", {cells}));
    cells[{4, 12}] = Text("x");
    Boxes.Answers = {mrYes};
    Import(Workbook("bool3.xlsx", {cells}));
    EXPECT_EQ(Module.CDSSeries->RecordCount(), 1);
    EXPECT_TRUE(SeriesRow(QStringLiteral("S"))->FieldByName(QStringLiteral("HotWater"))->AsBoolean());
}

TEST_F(SiVSpreadsheet, RowsSheetsAndSeriesWithoutNameEndWhereTheyShould) {
    TCells skipped;
    // The first two rows are empty in column 1: the sheet ends at once.
    skipped[{1, 2}] = Text("Notiz");
    Block(skipped, 3, "A", "Hidden", {{{2, Text("DN 25")}}});
    TCells second;
    // A series without a name: not read, the result false.
    Block(second, 1, "B", "", {{{1, Text("T0")}, {2, Text("DN 25")}}});
    // Valve rows end at the first empty DN1, whatever the columns behind hold.
    Block(second, 11, "B", "Read",
          {{{1, Text("T1")}, {2, Text("DN 25")}, {10, Number(100)}},
           {{2, Text("DN 50")}, {10, Number(200)}, {12, Number(16)}},
           {{1, Text("T3")}, {10, Number(300)}},
           {{1, Text("T4")}, {2, Text("DN 80")}}});
    EXPECT_FALSE(Import(Workbook("rows.xlsx", {skipped, second})));
    ASSERT_EQ(Module.CDSSeries->RecordCount(), 1);
    TClientDataSet* s = SeriesRow(QStringLiteral("Read"));
    const int id = s->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    EXPECT_EQ(ValveCount(id), 2);
    TClientDataSet* v = Module.CDSValves;
    ASSERT_TRUE(v->Locate(QStringLiteral("DN1"), QStringLiteral("DN 50")));
    EXPECT_DOUBLE_EQ(v->FieldByName(QStringLiteral("A0"))->AsFloat(), 200);
    EXPECT_DOUBLE_EQ(v->FieldByName(QStringLiteral("PMax"))->AsFloat(), 16);
    EXPECT_EQ(v->FieldByName(QStringLiteral("Flag"))->AsString(), QStringLiteral("U"));
    EXPECT_EQ(v->FieldByName(QStringLiteral("Modified"))->AsDateTime(),
              Rtl::QDateTimeToDateTime(QDateTime(QDate::currentDate(), QTime())));
    EXPECT_TRUE(Log.contains(QStringLiteral("... 2 Ventile gefunden.")));
}

TEST_F(SiVSpreadsheet, AnUnreadableWorkbookIsLogged) {
    const QString file = Path("binary.xlsb");
    Workbook("plain.xlsx", {TCells{}});
    QFile::copy(Path("plain.xlsx"), file);
    EXPECT_FALSE(Import(file));
    const qsizetype at = Log.indexOf(QStringLiteral("Verbindung zur Excel-Datei %1 fehlgeschlagen.").arg(file));
    ASSERT_GE(at, 0);
    EXPECT_FALSE(Log.value(at + 1).isEmpty());
}

class SiVSpreadsheetExport : public SiVSpreadsheet {
protected:
    // Three series: the first without materials.
    void SetUp() override {
        SiVSpreadsheet::SetUp();
        const auto series = [this](int Id, const char* Maker, const char* Name) {
            SiVExchangeFixture::Add(Module.CDSSeries, {{"SeriesID", Id},
                                                      {"ManufacturerName", Maker},
                                                      {"SeriesName", Name},
                                                      {"StandardID", 1},
                                                      {"Gas", true},
                                                      {"Liquid", false},
                                                      {"Info", "Info " + QString::number(Id)},
                                                      {"Bellows", Id}});
        };
        const auto valve = [this](int Series, double A0, TNamed More = {}) {
            TNamed v{{"SeriesID", Series}, {"A0", A0},       {"DN1", "DN 25"},
                     {"TypeNo", "T"},      {"HGas100", 1.0}, {"HLiq50", 0.5},
                     {"AGas0", 1.0},       {"ALiq100", 0.7}, {"GUID", "g"},
                     {"Flag", "U"},        {"Modified", QDate(2024, 1, 1)}};
            for (auto& [k, x] : More)
                v[k] = x;
            SiVExchangeFixture::Add(Module.CDSValves, v);
        };
        const auto material = [this](int Series, const char* Name, double TMin, double TMax) {
            SiVExchangeFixture::Add(Module.CDSMatCross,
                                    {{"SeriesID", Series}, {"Material", Name}, {"TMin", TMin},
                                     {"TMax", TMax}});
        };
        series(1, "ALPHA", "A1");
        valve(1, 10, {{"PN1", "PN 40"}, {"Pa0_p0_Min_Gas", 0.1}});
        valve(1, 20);
        series(2, "ALPHA", "A2");
        material(2, "Stahl", -10, 400);
        material(2, "Edelstahl", -200, 500);
        valve(2, 30, {{"Ref2", "r"}});
        series(3, "BETA", "B1");
        material(3, "Stahl", 0, 300);
        valve(3, 40);
        valve(3, 50, {{"k_Gas_ASME", 0.9}});
    }
    // Each row's fields but the identifiers, Flag and Modified, in order.
    static QStringList Rows(TClientDataSet* Table, const QStringList& Skip) {
        TClientDataSet view;
        view.CloneCursor(Table, true);
        QStringList rows;
        for (view.First(); !view.Eof(); view.Next()) {
            QStringList row;
            for (int i = 0; i < view.FieldCount(); ++i)
                if (!Skip.contains(view.Fields(i)->FieldName()))
                    row << view.Fields(i)->AsString();
            rows << row.join(u'|');
        }
        rows.sort();
        return rows;
    }
};

TEST_F(SiVSpreadsheetExport, TheExportColoursItsSections) {
    Module.ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    EXPECT_EQ(Proposed, QStringList{QString()});
    const TExcelFile xls(Saved);
    const TWorksheet& sheet = xls.Workbook().Active();
    const auto format = [&](int R, int C) -> const TCellFormat& {
        return xls.Workbook().Format(sheet.GetCellFormat(R, C));
    };
    // A1 without materials: "Valves" five rows below "Series".
    EXPECT_EQ(xls.GetStringFromCell(1, 1), QStringLiteral("Series"));
    EXPECT_EQ(xls.GetStringFromCell(3, 22), QStringLiteral("Bellows"));
    EXPECT_EQ(xls.GetStringFromCell(4, 2), QStringLiteral("A1"));
    EXPECT_EQ(xls.GetStringFromCell(6, 1), QStringLiteral("Valves"));
    EXPECT_EQ(xls.GetStringFromCell(8, 67), QStringLiteral("Ref2"));
    for (int c : {1, 67}) {
        EXPECT_EQ(format(1, c).Pattern, 1);
        EXPECT_EQ(format(1, c).FgColor, 0x4472C4u);
        EXPECT_EQ(format(1, c).Font.Color, 0xFFFFFFu);
        EXPECT_EQ(format(2, c).Font.Color, 0x4472C4u);
        EXPECT_EQ(format(6, c).FgColor, 0x8EA9DBu);
        EXPECT_EQ(format(6, c).Font.Color, 0xFFFFFFu);
    }
    struct TBand {
        int First, Last;
        uint32_t Colour;
    };
    for (const TBand& b : {TBand{15, 26, 0xFCE4D6}, TBand{27, 38, 0xFFF2CC},
                           TBand{39, 51, 0xE2EFDA}, TBand{52, 64, 0xF2F2F2}})
        for (int c : {b.First, b.Last}) {
            EXPECT_EQ(format(9, c).Pattern, 1) << c;
            EXPECT_EQ(format(9, c).FgColor, b.Colour) << c;
            EXPECT_EQ(format(9, c).Font.Color, 0x000000u) << c;
        }
    EXPECT_EQ(sheet.GetCellFormat(9, 14), 0);
    EXPECT_EQ(sheet.GetCellFormat(9, 65), 0);
    // A2 with materials, two rows below A1's last valve.
    EXPECT_EQ(xls.GetStringFromCell(12, 1), QStringLiteral("Series"));
    EXPECT_EQ(xls.GetStringFromCell(17, 1), QStringLiteral("Materials"));
    EXPECT_EQ(format(17, 1).FgColor, 0x8EA9DBu);
    EXPECT_EQ(xls.GetStringFromCell(19, 2), QStringLiteral("tmin"));
    EXPECT_EQ(xls.GetStringFromCell(23, 1), QStringLiteral("Valves"));
}

TEST_F(SiVSpreadsheetExport, ExportAndImportGiveTheSeriesBack) {
    const QStringList skipSeries{"SeriesID"};
    const QStringList skipValves{"ValveID", "SeriesID", "Modified"};
    const QStringList skipMats{"SeriesID", "MaterialID"};
    const QStringList series = Rows(Module.CDSSeries, skipSeries);
    const QStringList valves = Rows(Module.CDSValves, skipValves);
    const QStringList mats = Rows(Module.CDSMatCross, skipMats);
    Module.ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    Module.EmptyDAF();
    EXPECT_TRUE(Import(Saved));
    EXPECT_EQ(Rows(Module.CDSSeries, skipSeries), series);
    EXPECT_EQ(Rows(Module.CDSValves, skipValves), valves);
    EXPECT_EQ(Rows(Module.CDSMatCross, skipMats), mats);
    // The series without materials took none of the next one's.
    TClientDataSet* s = SeriesRow(QStringLiteral("A1"));
    const int a1 = s->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    EXPECT_EQ(ValveCount(a1), 2);
    TClientDataSet view;
    view.CloneCursor(Module.CDSMatCross, true);
    for (view.First(); !view.Eof(); view.Next())
        EXPECT_NE(view.FieldByName(QStringLiteral("SeriesID"))->AsInteger(), a1);
    // Equal names share their material id.
    EXPECT_TRUE(Module.CDSMatCross->Locate(QStringLiteral("Material"), QStringLiteral("Stahl")));
}

TEST_F(SiVSpreadsheetExport, TheSameWorkbookAsAnOldXlsFileImportsAlike) {
    const QStringList skipSeries{"SeriesID"};
    const QStringList skipValves{"ValveID", "SeriesID", "Modified"};
    const QStringList skipMats{"SeriesID", "MaterialID"};
    const QStringList series = Rows(Module.CDSSeries, skipSeries);
    const QStringList valves = Rows(Module.CDSValves, skipValves);
    const QStringList mats = Rows(Module.CDSMatCross, skipMats);
    Module.ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    // The cells of the export, booleans as the texts an old workbook may hold.
    XlsWriter::TXlsCells cells;
    {
        const TExcelFile xls(Saved);
        for (int r = 1; r <= 80; ++r)
            for (int c = 1; c <= 67; ++c) {
                const TCellValue v = xls.GetCellValue(r, c);
                if (v.IsNumber())
                    cells[{r, c}] = v.AsNumber();
                else if (v.IsBoolean())
                    cells[{r, c}] = v.AsBoolean() ? QStringLiteral("WAHR") : QStringLiteral("FALSCH");
                else if (!v.IsEmpty())
                    cells[{r, c}] = v.AsString();
            }
    }
    const QString old = Path("export.xls");
    XlsWriter::WriteXls(old, cells);
    Module.EmptyDAF();
    EXPECT_TRUE(Import(old));
    EXPECT_EQ(Rows(Module.CDSSeries, skipSeries), series);
    EXPECT_EQ(Rows(Module.CDSValves, skipValves), valves);
    EXPECT_EQ(Rows(Module.CDSMatCross, skipMats), mats);
}

TEST_F(SiVSpreadsheetExport, TheOpenDialogOffersTheWorkbookFilters) {
    QStringList filters;
    TDataModuleSiV::SetOpenDialogHook([&](QFileDialog& D, QStringList& Files) {
        filters = D.nameFilters();
        Files = {QStringLiteral("a.xlsx"), QStringLiteral("b.xls")};
        return true;
    });
    EXPECT_EQ(Module.GetExcelFiles(), (QStringList{"a.xlsx", "b.xls"}));
    ASSERT_EQ(filters.size(), 6);
    EXPECT_EQ(filters[0], QStringLiteral("Excel-Dateien (*.xls*)"));
    TDataModuleSiV::SetOpenDialogHook([](QFileDialog&, QStringList&) { return false; });
    EXPECT_TRUE(Module.GetExcelFiles().isEmpty());
}

} // namespace

} // namespace DMSiVSpreadsheetTest
