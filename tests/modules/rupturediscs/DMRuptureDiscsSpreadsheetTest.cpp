// The rupture-disc exchange data in workbooks: the sections of a block
// (ranges and tolerances by row and column, empty rows after a label, a
// block without them, the end of the disc rows), the flag of the maker's
// mode, the export with its headers and colours, and export and import
// again.
#include "modules/rupturediscs/DMRuptureDiscsXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/DBClient.h"
#include "core/database/ExcelFile.h"
#include "modulebase/DBProcs.h"
#include "tests/modules/safetyvalves/SiVExchangeFixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMRuptureDiscsSpreadsheetTest {

using namespace BasicDecl;
using SiVExchangeFixture::Add;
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

// Each test has its own exchange module and folder. The dialog hooks, by contrast, are global and
// one of them holds a pointer to the fixture, so TearDown has to clear them.
class RDSpreadsheet : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Module.SetLogStringList(&Log);
        // The exchange tables must be open before rows can be added; those that are open already
        // are left as they are.
        for (TClientDataSet* t : {Module.DAFRDSeries, Module.DAFRDRuptureDisc,
                                  Module.DAFRDDesignRange, Module.DAFRDBurstTolerance})
            if (!t->Active()) t->CreateDataSet();
        // Stands in for the save dialog: it notes the proposed name, puts a path in the test's
        // folder in its place and accepts. Saved stays empty until an export has asked for a name,
        // which the tests use to see that it did.
        DBProcs::SetSaveDialogHook([this](QFileDialog&, QString& FileName) {
            Proposed << FileName;
            FileName = Saved = Path("export.xlsx");
            return true;
        });
        // Swallows the request to open a file, so that an export in a test starts no other
        // program.
        DBProcs::SetOpenFileHook([](const QString&) {});
    }
    void TearDown() override {
        DBProcs::SetSaveDialogHook(nullptr);
        DBProcs::SetOpenFileHook(nullptr);
        DBProcs::SetOpenDialogHook(nullptr);
    }
    QString Path(const char* Name) const { return QDir(Dir.path()).filePath(QLatin1String(Name)); }
    // Writes the cells, keyed by row and column from 1, to a workbook in the test's folder and
    // returns what Save gives back, which Import takes as the file name.
    QString Workbook(const char* Name, const TCells& Cells) {
        TExcelFile xls;
        xls.NewFile(1);
        for (const auto& [at, value] : Cells)
            xls.SetCellValue(at.first, at.second, value);
        return xls.Save(Path(Name));
    }
    bool Import(const QString& File) {
        QString name = File;
        return Module.ImportValveSeriesFromFlexcel(name, true);
    }
    // The rows of an exchange table, their fields but Skip, sorted.
    static QStringList Rows(TClientDataSet* Table, const QStringList& Skip) {
        // Each row becomes one text with its fields joined by "|", an empty field leaving nothing
        // between the bars. Sorting makes the result independent of the reading order, and the
        // clone keeps the table's cursor where it was. Skip is meant for fields that a new import
        // gives other values, such as keys and dates.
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

    QTemporaryDir Dir;
    TDataModuleRuptureDiscsXls Module;
    TBoxAnswers Boxes;
    TProgressProbe Progress;
    QStringList Log;
    QStringList Proposed;
    QString Saved;
};

TEST_F(RDSpreadsheet, TheSectionsOfABlockAreFound) {
    TCells c;
    // Block 1 at row 1: ranges two empty rows below their label, one
    // tolerance, discs that end at an empty size.
    c[{1, 1}] = Text("Series");
    c[{2, 1}] = Number(1);
    c[{3, 1}] = Text("Manufacturer");
    c[{4, 1}] = Text("maker");
    c[{4, 2}] = Text("With ranges");
    // The column decides the field: 5 is PressureUnit, 12 is Gas and 19 is KrGSer, as the checks
    // below confirm.
    c[{4, 5}] = Number(3);
    c[{4, 12}] = TCellValue::OfBoolean(true);
    c[{4, 19}] = Number(1.5);
    c[{6, 1}] = Text("Manufacturing range");
    // Row and column inside the section become RangeNo and ConditionNo: "R2/2;p>20" in the first
    // row and second column is 1|2, "R1/1" in the second row is 2|1.
    c[{9, 1}] = Text("P5/10");
    c[{9, 2}] = Text("R2/2;p>20");
    c[{10, 1}] = Text("R1/1");
    c[{12, 1}] = Text("Burst tolerance");
    c[{14, 1}] = Text("P0.5");
    c[{16, 1}] = Text("Rupture discs");
    // The first disc stands three rows below this label. Column 1 is the size, 3 the material, 5
    // and 6 the pressures and 12 the type.
    c[{19, 1}] = Number(50);
    c[{19, 3}] = Text("Stainless");
    c[{19, 5}] = Number(2);
    c[{19, 6}] = Number(6);
    c[{19, 12}] = Text("Forward");
    c[{20, 1}] = Number(80);
    c[{20, 3}] = Text("Nickel");
    // A material without a size ends the disc rows and is not a disc itself, so this block counts
    // two discs, not three.
    c[{21, 3}] = Text("no size");
    // Block 2 without ranges and tolerances: discs five rows below "Series".
    c[{22, 1}] = Text("Series");
    c[{23, 1}] = Number(1);
    c[{24, 1}] = Text("Manufacturer");
    c[{25, 1}] = Text("MAKER");
    c[{25, 2}] = Text("Plain");
    c[{27, 1}] = Text("Rupture discs");
    c[{30, 1}] = Number(25);
    // Outside the maker's mode the imported discs are marked "U" as the user's own.
    Module.SetParKelvo(false);
    ASSERT_TRUE(Import(Workbook("blocks.xlsx", c)));

    TClientDataSet* series = Module.DAFRDSeries;
    ASSERT_EQ(series->RecordCount(), 2);
    ASSERT_TRUE(series->Locate(QStringLiteral("Caption"), QStringLiteral("With ranges")));
    // The workbook has "maker" and "MAKER"; the name is stored in capitals, so both blocks belong
    // to one maker.
    EXPECT_EQ(series->FieldByName(QStringLiteral("Manufacturer"))->AsString(),
              QStringLiteral("MAKER"));
    EXPECT_EQ(series->FieldByName(QStringLiteral("PressureUnit"))->AsInteger(), 3);
    EXPECT_TRUE(series->FieldByName(QStringLiteral("Gas"))->AsBoolean());
    EXPECT_DOUBLE_EQ(series->FieldByName(QStringLiteral("KrGSer"))->AsFloat(), 1.5);
    // Read from the table, so the rows below do not depend on which number the series was given.
    const int first = series->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    EXPECT_EQ(Rows(Module.DAFRDDesignRange, {"DesignRangeID"}),
              (QStringList{QStringLiteral("%1|1|1|P5/10").arg(first),
                           QStringLiteral("%1|1|2|R2/2;p>20").arg(first),
                           QStringLiteral("%1|2|1|R1/1").arg(first)}));
    EXPECT_EQ(Rows(Module.DAFRDBurstTolerance, {"BurstToleranceID"}),
              QStringList{QStringLiteral("%1|1|1|P0.5").arg(first)});
    // Before the flag, the position in the text equals the column in the sheet: for size 50 the
    // pressures 2 and 6 are fields 5 and 6 and "Forward" is field 12. The flag at the end is added
    // by the import.
    EXPECT_EQ(Rows(Module.DAFRDRuptureDisc, {"RDID", "SeriesID", "Modified"}),
              (QStringList{"25||||||||||||U", "50||Stainless||2|6||||||Forward|U",
                           "80||Nickel||||||||||U"}));
    // One line with 2 discs for the first block and one line with 1 for the second, each logged
    // exactly once.
    EXPECT_EQ(Log.count(QStringLiteral("... 2 Berstscheiben gefunden.")), 1);
    EXPECT_EQ(Log.count(QStringLiteral("... 1 Berstscheiben gefunden.")), 1);
    EXPECT_TRUE(Log.contains(QStringLiteral("Einlesen der Baureihe \"MAKER: Plain\" ...")));

    // In the maker's mode the discs are the maker's; a series row without
    // a caption makes the import false.
    Module.EmptyDAF();
    Module.SetParKelvo(true);
    c[{25, 2}] = Text("");
    EXPECT_FALSE(Import(Workbook("unnamed.xlsx", c)));
    // The return value is false, but the first block stays imported; only the series without a
    // caption is missing.
    EXPECT_EQ(Module.DAFRDSeries->RecordCount(), 1);
    // With the named fields left out, five empty ones and the flag remain. Two rows, both "F", are
    // the discs of the first block; the disc of the unnamed series is not stored.
    EXPECT_EQ(Rows(Module.DAFRDRuptureDisc, {"RDID", "SeriesID", "Modified", "Size", "MNFA",
                                             "Material", "tMax", "pMin", "pMax", "Type"}),
              (QStringList{"|||||F", "|||||F"}));
    // The name is found whatever its capitals. A field without a column in the sheet, such as
    // Flag, gives -1.
    EXPECT_EQ(Module.GetColumnOf(QStringLiteral("krgser")), 19);
    EXPECT_EQ(Module.GetColumnOf(QStringLiteral("Type")), 12);
    EXPECT_EQ(Module.GetColumnOf(QStringLiteral("Flag")), -1);
}

TEST_F(RDSpreadsheet, ABinaryWorkbookIsLogged) {
    const QString file = Path("binary.xlsb");
    Workbook("plain.xlsx", {});
    // The content is still that of an ordinary workbook; only the extension has changed, and that
    // has to be enough for the refusal.
    QFile::copy(Path("plain.xlsx"), file);
    EXPECT_FALSE(Import(file));
    const qsizetype at =
        Log.indexOf(QStringLiteral("Verbindung zur Excel-Datei %1 fehlgeschlagen.").arg(file));
    ASSERT_GE(at, 0);
    // The line after the message has to give a reason. value() returns an empty text past the end
    // of the list, so a missing line fails the check instead of reading out of bounds.
    EXPECT_FALSE(Log.value(at + 1).isEmpty());
}

class RDSpreadsheetExport : public RDSpreadsheet {
protected:
    // Two series: the first with ranges and tolerances, the second without.
    void SetUp() override {
        // The base has to come first, since it opens the tables that the rows below go into.
        RDSpreadsheet::SetUp();
        Add(Module.DAFRDSeries, {{"Manufacturer", "ALPHA"},
                                 {"Caption", "A1"},
                                 {"TypeID", 2},
                                 {"StandardID", 1},
                                 {"PressureUnit", 3},
                                 {"SizeUnit", 1},
                                 {"TemperatureUnit", 1},
                                 {"GermanDescription", "Beschreibung"},
                                 {"Gas", true},
                                 {"Liquid", false},
                                 {"OperatingRatioSer", 0.9},
                                 {"KdLSer", 2.5}});
        Add(Module.DAFRDSeries, {{"Manufacturer", "BETA"},
                                 {"Caption", "B1"},
                                 {"StandardID", 2},
                                 {"SizeUnit", 2},
                                 {"Sanitary", true}});
        // Serves both tables, which differ only in the names of two fields. SeriesID is fixed at
        // 1: the series were added without an id and are numbered from 1 in the order added.
        const auto range = [this](bool Tolerance, int No, int Condition, const char* Text) {
            Add(Tolerance ? Module.DAFRDBurstTolerance : Module.DAFRDDesignRange,
                {{"SeriesID", 1},
                 {Tolerance ? "ToleranceNo" : "RangeNo", No},
                 {"ConditionNo", Condition},
                 {Tolerance ? "BurstTolerance" : "DesignRange", Text}});
        };
        range(false, 1, 1, "P5/10");
        range(false, 1, 2, "R2/2;p>20");
        range(false, 2, 1, "R1/1");
        range(true, 1, 1, "P0.5;S<100");
        // Starts from common values and lets More add to them or replace them; the third disc, for
        // example, only gains an OperatingRatio of 0.7.
        const auto disc = [this](int Series, double Size, const char* Material, TNamed More = {}) {
            TNamed v{{"SeriesID", Series}, {"Size", Size}, {"Material", Material},
                     {"pMin", 2.0},        {"pMax", 6.0},  {"Type", "Forward"},
                     {"Flag", "F"},        {"Modified", QDate(2024, 1, 1)}};
            for (auto& [k, x] : More)
                v[k] = x;
            Add(Module.DAFRDRuptureDisc, v);
        };
        disc(1, 50, "Stainless", {{"MNFA", 1800.0}, {"tMax", 200.0}, {"KrG", 1.2}});
        disc(1, 50, "Nickel", {{"KdL", 0.8}});
        disc(2, 2, "Inconel", {{"OperatingRatio", 0.7}});
    }
};

TEST_F(RDSpreadsheetExport, TheExportLaysOutAndColoursItsSections) {
    Module.ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    // One entry: the export asked for a name once, and it proposed an empty one.
    EXPECT_EQ(Proposed, QStringList{QString()});
    const TExcelFile xls(Saved);
    const TWorksheet& sheet = xls.Workbook().Active();
    // A cell holds only the number of its format; the workbook turns that number into the format
    // itself.
    const auto format = [&](int R, int C) -> const TCellFormat& {
        return xls.Workbook().Format(sheet.GetCellFormat(R, C));
    };
    EXPECT_EQ(xls.GetStringFromCell(1, 1), QStringLiteral("Series"));
    EXPECT_EQ(xls.GetStringFromCell(3, 17), QStringLiteral("Sanitary"));
    const QStringList last{"OperatingRatio", "KRg", "KRl", "KDg", "KDl"};
    // Column 18 is last[0], "OperatingRatio", and column 22 is last[4], "KDl". "KRg" thus stands
    // in column 19, where the import looks for KrGSer.
    for (int c = 18; c <= 22; ++c)
        EXPECT_EQ(xls.GetStringFromCell(3, c), last[c - 18]);
    EXPECT_EQ(xls.GetStringFromCell(4, 2), QStringLiteral("A1"));
    // The positions follow from the number of entries: a label in row 6, two rows of ranges in 8
    // and 9, an empty row, the next label in 11 with its one tolerance in 13, and the discs' label
    // in 15. One more range would move everything below it down by a row.
    EXPECT_EQ(xls.GetStringFromCell(6, 1), QStringLiteral("Manufacturing range"));
    EXPECT_EQ(xls.GetStringFromCell(8, 1), QStringLiteral("P5/10"));
    EXPECT_EQ(xls.GetStringFromCell(8, 2), QStringLiteral("R2/2;p>20"));
    EXPECT_EQ(xls.GetStringFromCell(9, 1), QStringLiteral("R1/1"));
    EXPECT_EQ(xls.GetStringFromCell(11, 1), QStringLiteral("Burst tolerance"));
    EXPECT_EQ(xls.GetStringFromCell(13, 1), QStringLiteral("P0.5;S<100"));
    EXPECT_EQ(xls.GetStringFromCell(15, 1), QStringLiteral("Rupture discs"));
    EXPECT_EQ(xls.GetStringFromCell(17, 12), QStringLiteral("Type"));
    EXPECT_EQ(xls.GetStringFromCell(18, 3), QStringLiteral("Stainless"));
    // The first and the last column stand for the whole band of colour; column 23, checked below,
    // must have the default format again.
    for (int c : {1, 22}) {
        EXPECT_EQ(format(1, c).Pattern, 1);
        EXPECT_EQ(format(1, c).FgColor, 0x4472C4u);
        EXPECT_EQ(format(1, c).Font.Color, 0xFFFFFFu);
        EXPECT_EQ(format(2, c).Font.Color, 0x4472C4u);
        // The three section labels share the lighter colour, while the "Series" row has the darker
        // one.
        for (int r : {6, 11, 15}) {
            EXPECT_EQ(format(r, c).FgColor, 0x8EA9DBu) << r;
            EXPECT_EQ(format(r, c).Font.Color, 0xFFFFFFu) << r;
        }
        EXPECT_EQ(format(16, c).Font.Color, 0x4472C4u);
    }
    EXPECT_EQ(sheet.GetCellFormat(1, 23), 0);
    // B1 without ranges and tolerances: its discs five rows below "Series".
    EXPECT_EQ(xls.GetStringFromCell(21, 1), QStringLiteral("Series"));
    EXPECT_EQ(xls.GetStringFromCell(26, 1), QStringLiteral("Rupture discs"));
    // Three rows below the label in row 26, the same distance at which the import expects the
    // first disc.
    EXPECT_EQ(xls.GetStringFromCell(29, 3), QStringLiteral("Inconel"));
}

TEST_F(RDSpreadsheetExport, ExportAndImportGiveTheSeriesBack) {
    const QStringList series = Rows(Module.DAFRDSeries, {"SeriesID"});
    // Flag is compared too, although the sheet has no column for it. The "F" therefore has to come
    // from the mode in which the module imports, which this test leaves as it was at construction.
    const QStringList discs = Rows(Module.DAFRDRuptureDisc, {"RDID", "SeriesID", "Modified"});
    const QStringList ranges = Rows(Module.DAFRDDesignRange, {"DesignRangeID"});
    const QStringList tolerances = Rows(Module.DAFRDBurstTolerance, {"BurstToleranceID"});
    Module.ExportToFlexcel();
    ASSERT_FALSE(Saved.isEmpty());
    // Empties the tables, so that what is compared below can only have come from the workbook.
    Module.EmptyDAF();
    ASSERT_TRUE(Import(Saved));
    EXPECT_EQ(Rows(Module.DAFRDSeries, {"SeriesID"}), series);
    EXPECT_EQ(Rows(Module.DAFRDRuptureDisc, {"RDID", "SeriesID", "Modified"}), discs);
    // After EmptyDAF the series get 1 and 2 again, in the order read.
    EXPECT_EQ(Rows(Module.DAFRDDesignRange, {"DesignRangeID"}), ranges);
    EXPECT_EQ(Rows(Module.DAFRDBurstTolerance, {"BurstToleranceID"}), tolerances);
}

TEST_F(RDSpreadsheetExport, TheOpenDialogOffersTheWorkbookFilters) {
    QString title;
    // Answers in place of the open dialog: it keeps the title for the check and returns one file
    // name, which GetExcelFiles has to pass on unchanged. The file need not exist, since nothing
    // reads it here.
    DBProcs::SetOpenDialogHook([&](QFileDialog& D, QStringList& Files) {
        title = D.windowTitle();
        Files = {QStringLiteral("a.xlsx")};
        return true;
    });
    EXPECT_EQ(Module.GetExcelFiles(), QStringList{"a.xlsx"});
    EXPECT_EQ(title, QStringLiteral("Excel-Tabelle auswaehlen"));
}

} // namespace

} // namespace DMRuptureDiscsSpreadsheetTest
