// The actuated-valve exchange data in spreadsheet workbooks: one block per
// series ("Series" with the column numbers, the field names and the values,
// an optional "ODCF" part of the operating-condition factors, then "Valves"
// with one row per valve, its stem materials beside it and its torque rows
// under it), read from every sheet into the exchange tables and written back
// in the same layout. Values stand in the units the series names; the sheet's
// torques include the series' built-in safety factor.
#include "modules/actuatedvalves/DMAVValveXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/units/CalcUnit.h"
#include "core/database/DBScopes.h"
#include "core/database/ExcelFile.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modulebase/DBProcs.h"
#include "modules/actuatedvalves/AVExchangeSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QScopeGuard>

#include <algorithm>
#include <iterator>
#include <tuple>

using namespace BasicDecl;
using namespace AVExchange;
using YRKComCtrls::YRKMessageDlg;

namespace {

// The first placeholder takes the version text, which may be empty, the second the caption of the
// series.
constinit const TResourceFormat<QString, QString> rsWarnOldExcelFormat{
    {u"rsWarnOldExcelFormat",
     u"Warnung: Vermutlich inkompatibles Excel-Format %s bei Baureihe \"%s\""}};
constinit const TResourceString rsCancelSeriesConversion{
    u"rsShallCancelConversion", u"Soll die Konvertierung der Baureihe abgebrochen werden?"};
constinit const TResourceString rsDontShowAgain{u"rsDontShowAgain",
                                                u"Diesen Dialog nicht mehr anzeigen"};

// Export writes these three markers into column 1 and import compares the cells of column 1 with
// them, so a changed text would leave existing workbooks unreadable.
const QString cSeries = QStringLiteral("Series");
const QString cODCF = QStringLiteral("ODCF");
const QString cValves = QStringLiteral("Valves");
// Ten pairs of stem material and torque start at column 14, so the last one ends at 14 + 2 * 10 -
// 1 = 33.
constexpr int32_t cLastColumn = 33;
// The thirteen valve fields take columns 1 to 13; the stem pairs start right behind them.
constexpr int32_t cStemColumn = 14;

// The position gives the export column: entry 0 goes to column 1, "UnitDp" (entry 12) to column
// 13. The order has to agree with the column numbers in FillColumnMap, by which import finds the
// same fields.
constexpr const char* cSeriesFields[] = {
    "Manufacturer", "Caption",    "Description",     "Link",      "StandardID",    "ValveTypeID",
    "VDesign",      "VPortType",  "VDirection",      "SeatType",  "SeatingMethod", "x",
    "UnitDp",       "UnitTorque", "UnitTemperature", "BuiltInSF", "SortCategory"};
// Entry k goes to column k + 1 of the valve row, in agreement with FillColumnMap: "DN" in 1,
// "Theta" in 13.
constexpr const char* cValveFields[] = {
    "DN",  "PN", "DpMax", "SeatMaterial", "AddDescription", "VSeatType", "Flange",
    "Kvs", "CV", "Kv100", "min_T",        "max_T",          "Theta"};
// Entry k stands in column k + 2. Column 1 stays empty in a torque row, which is how import tells
// it from a valve row. Entry 0 is converted as a pressure, entries 1 to 6 as torques.
constexpr const char* cTorqueFields[] = {"dp", "BTO", "RTO", "ETO", "BTC", "RTC", "ETC"};
constexpr const char* cODCFHeader[] = {
    "No.", "Characteristic", "Threshold", "Unit", "Factor", "BTO", "RTO", "ETO", "BTC", "RTC",
    "ETC"};
// Labels for the reader of the sheet. Import goes by the row position and does not compare these
// texts, so their order must follow the order in which AddODCFFromExcel reads the rows.
constexpr const char* cODCFItems[] = {"Long standstill 1",
                                      "Long standstill 2",
                                      "Non-clean service",
                                      "Non-lubricating dry gas",
                                      "Sticky, non-lubricating liquid",
                                      "Slurries",
                                      "Lubricating liquid",
                                      "Chrystallizing or polymerizing ",
                                      "Min. temperature",
                                      "Max. temperature",
                                      "Calc. method (medium)",
                                      "Calc. method (combined)"};
// The six service conditions of the rows S+5 to S+10: factor and flags.
constexpr const char* cServiceFactors[][2] = {
    {"NonCleanV", "NonCleanUsed"},       {"NonLubricatingV", "NonLubricatingUsed"},
    {"StickyV", "StickyUsed"},           {"SlurryV", "SlurryUsed"},
    {"LubricatingV", "LubricatingUsed"}, {"ChrystallizingV", "ChrystallizingUsed"}};

// The character of a flag cell: "X" set, "FO" fail-open, "FC" fail-close.
QChar FlagOf(const QString& Cell) {
    // Blanks around the text and lower case are accepted, so " fo " gives 'o'. An empty cell or
    // any other text counts as not set.
    const QString t = Cell.trimmed().toUpper();
    if (t == u"X") return u'1';
    if (t == u"FO") return u'o';
    if (t == u"FC") return u'c';
    return u'0';
}

// Reverses FlagOf. '0' and unknown characters give an empty text, for which the export writes no
// cell.
QString CellOfFlag(QChar Flag) {
    if (Flag == u'1') return QStringLiteral("X");
    if (Flag == u'o') return QStringLiteral("FO");
    if (Flag == u'c') return QStringLiteral("FC");
    return QString();
}

// Null reads as 0, so the "> 0" tests of the export also leave out fields that were not filled.
double Value(const TField* Field) {
    return Field->IsNull() ? 0 : double(Field->AsExtended());
}

} // namespace

// What the reading of one workbook carries from series to series.
struct TDataModuleAVValveXls::TSheetRead {
    TSheetReader Cells;
    // Handed by reference to OpenSheetSeries for each series, so a value set there stays in force
    // for the rest of the workbook.
    bool OverwriteAll = false;
    bool SkipValves = false;
    // Taken from the check box of the layout warning; once set, the dialog is not shown again
    // while this workbook is read.
    bool DontAsk = false;
    // Turns false as soon as a series, valve or torque row could not be added. Reading goes on
    // nevertheless.
    bool Result = true;
    // Valves added in the current series; set back to 0 after its log line.
    int32_t Count = 0;
};

// Sets the sheet column of each field and creates the unit converters. Reading and export
// dereference the converters without a test, so this has to run before either. A column number may
// occur several times (2 is both "PN" and "dp") because series, valve and torque values stand in
// different rows; the field name is what tells the entries apart.
void TDataModuleAVValveXls::FillColumnMap() {
    FillSeriesColumnMap(CDSFields, {{"StandardID", 5},
                                    {"ValveTypeID", 6},
                                    {"VDesign", 7},
                                    {"VPortType", 8},
                                    {"VDirection", 9},
                                    {"SeatType", 10},
                                    {"SeatingMethod", 11},
                                    {"x", 12},
                                    {"UnitDp", 13},
                                    {"UnitTorque", 14},
                                    {"UnitTemperature", 15},
                                    {"BuiltInSF", 16},
                                    {"SortCategory", 17},
                                    {"DN", 1},
                                    {"PN", 2},
                                    {"DpMax", 3},
                                    {"SeatMaterial", 4},
                                    {"AddDescription", 5},
                                    {"VSeatType", 6},
                                    {"Flange", 7},
                                    {"Kvs", 8},
                                    {"CV", 9},
                                    {"Kv100", 10},
                                    {"min_T", 11},
                                    {"max_T", 12},
                                    {"Theta", 13},
                                    {"dp", 2},
                                    {"BTO", 3},
                                    {"RTO", 4},
                                    {"ETO", 5},
                                    {"BTC", 6},
                                    {"RTC", 7},
                                    {"ETC", 8}});
    CalcUnitsDp = std::make_unique<TCalcUnits>(qPressureDropBar);
    CalcUnitsTorque = std::make_unique<TCalcUnits>(qTorque);
    CalcUnitsTemperature = std::make_unique<TCalcUnits>(qTemperature);
    // The two standstill rows each name their own time unit, hence two converters for the same
    // quantity.
    CalcUnitsTime1 = std::make_unique<TCalcUnits>(qTime);
    CalcUnitsTime2 = std::make_unique<TCalcUnits>(qTime);
}

QStringList TDataModuleAVValveXls::GetExcelFiles() {
    return DBProcs::GetExcelFiles(rsExcelTabelleauswaehlen());
}

// ---- Import ----

void TDataModuleAVValveXls::CheckImportCancel() {
    // The namespace is required: inside the class the plain name finds this method, which takes no
    // argument.
    AVExchange::CheckImportCancel(fStopp);
}

void TDataModuleAVValveXls::ImportValveSeriesFromFlexcel(QString& strFileName, bool LogHeader) {
    DBProcs::ImportWorkbook(
        aXls, strFileName, LogHeader, [this](const QString& Line) { AddToLogFile(Line); },
        bErrorsOcc, fWithDialog, rsErrorReadData(), [this] { return ReadSeriesFromExcel(); });
}

// Walks through the sheets and hands each series block to ReadSeriesBlock. The result is false
// when some record was not stored, while a user's cancellation leaves by exception.
bool TDataModuleAVValveXls::ReadSeriesFromExcel() {
    fStopp = false;
    // Filters left on these tables would hide records from the lookups and changes made during the
    // import.
    for (TClientDataSet* t :
         {DAFFAVVSeries, DAFFAVValve, DAFFAVVTorques, DAFFAVVStemMat, DAFFAVVFlCross, DAFFAVODCF})
        t->SetFiltered(false);
    const TShownProgress shown(rsImportEinerExcelDatei(), true, false, false);
    TSheetRead read{{*aXls, FLogStrings, bErrorsOcc}};
    try {
        for (int32_t sheet = 1; sheet <= aXls->SheetCount(); ++sheet) {
            aXls->SetActiveSheet(sheet);
            // Two empty cells in a row in column 1 end a sheet; a single one, such as the row
            // between two blocks, does not. ReadSeriesBlock moves the row forward itself: if it
            // stops at the empty row 40, the increment continues at 41, where export puts the next
            // "Series".
            for (int32_t row = 1; !(read.Cells.Empty(row, 1) && read.Cells.Empty(row + 1, 1));
                 ++row) {
                if (read.Cells.Raw(row, 1) != cSeries) continue;
                CheckImportCancel();
                ReadSeriesBlock(read, row);
            }
        }
    } catch (const EAbort&) {
        AddToLogFile(rsTerminatedByUser());
        YRKMessageDlg(rsTerminatedByUser(), mtError, {mbOK}, 0);
        // Passed on so that the caller sees a cancellation and not an ordinary result.
        throw;
    }
    return read.Result;
}

// Row comes in as the row of the "Series" marker. After a block with valves it goes out as the
// empty row behind them, and the caller's loop steps on from there.
void TDataModuleAVValveXls::ReadSeriesBlock(TSheetRead& Read, int32_t& Row) {
    const TSheetReader& cells = Read.Cells;
    const int32_t top = Row;
    // Below the marker come the column numbers and the field names, so the values stand three rows
    // down.
    const int32_t sid = AddSeriesFromExcel(top + 3, Read.OverwriteAll);
    // Without a series ID there is nothing to attach valves to, so the rest of the block is not
    // stored.
    if (sid == -1) {
        Read.Result = false;
        return;
    }
    // The series may have existed before. Its valves go first, so that the rows of the sheet
    // replace them instead of being added to them.
    DeleteAllValves(sid);
    TClientDataSet series;
    // A cursor of its own, so that locating the series does not move the one of DAFFAVVSeries.
    series.CloneCursor(DAFFAVVSeries, true);
    series.Locate(QStringLiteral("SeriesID"), sid);
    const QString caption = Fld(series, "Caption")->AsString();
    // The valve, stem and torque rows below are converted with these units, so they must be
    // selected before the first of those rows is read.
    CalcUnitsDp->SetCalcUnit(Fld(series, "UnitDp")->AsInteger());
    CalcUnitsTorque->SetCalcUnit(Fld(series, "UnitTorque")->AsInteger());
    CalcUnitsTemperature->SetCalcUnit(Fld(series, "UnitTemperature")->AsInteger());
    const double factor = Value(Fld(series, "BuiltInSF"));
    const int32_t seriesSeat = Fld(series, "SeatType")->AsInteger();
    bool mixed = false;
    // Seat type shared by the valves read so far: -1 before the first valve, 0 when there is no
    // common one, otherwise the type. If the series names a seat type itself, the value starts at
    // 0 and AddValveFromExcel leaves it there.
    int32_t common = seriesSeat > 0 ? 0 : -1;

    // The row of the first of Markers from From on, at most 100 rows
    // further; -1 when there is none.
    const auto moveTo = [&](int32_t From, std::initializer_list<QString> Markers) {
        for (int32_t r = From; r <= From + 100; ++r)
            if (std::find(Markers.begin(), Markers.end(), cells.Raw(r, 1)) != Markers.end())
                return r;
        return -1;
    };
    // The factor part is optional, so whichever marker comes first decides. In an exported block
    // "ODCF" stands at top + 5 and "Valves" 16 rows below it; without factors "Valves" itself
    // stands at top + 5.
    int32_t r = moveTo(top, {cODCF, cValves});
    if (r > 0 && cells.Raw(r, 1) == cODCF) {
        AddODCFFromExcel(sid, r, Fld(series, "UnitTemperature")->AsInteger());
        r = moveTo(r, {cValves});
    }
    // Logs the warning between two empty lines and returns its text, so that the dialog can show
    // the same wording.
    const auto warn = [&](const QString& Version) {
        const QString text = rsWarnOldExcelFormat(Version, caption);
        AddToLogFile(QString());
        AddToLogFile(text);
        AddToLogFile(QString());
        return text;
    };
    if (r < 0) {
        warn(QString());
        // The caller's loop adds one more: for a block starting at row 1 the search for the next
        // series continues at row 102.
        Row = top + 100;
    } else {
        // Marker, column numbers, valve field names and torque field names fill the rows r to r +
        // 3; the layout is recognised by the names in r + 2.
        const int32_t names = r + 2;
        int32_t stemColumn = cStemColumn;
        // In a layout with fewer valve columns the stem pairs start further left. The loop finds
        // their column; without a match before column 14 the present position holds.
        for (int32_t c = 1; c < cStemColumn; ++c)
            if (cells.Raw(names, c) == u"StemMtl1") {
                stemColumn = c;
                break;
            }
        // A layout counts as old until its names show otherwise. The exported one has
        // "AddDescription" in column 5, "min_T" in column 11 and the stems at 14, so the flag
        // becomes false. "VSeatType" in column 5 marks an old layout whose version can be named;
        // for the others the version stays empty.
        bool old = true;
        QString version;
        if (cells.Raw(names, 5) == u"VSeatType")
            version = QStringLiteral("11.0.1.1028");
        else if (cells.Raw(names, 11) == u"x1" || cells.Raw(names, 11) == u"min_T")
            old = stemColumn < cStemColumn;
        if (old) {
            const QString text = warn(version);
            // The warning is logged for each old block, even after the user has switched the
            // dialog off.
            if (!Read.DontAsk) {
                bool checked = false;
                // Yes means cancel, so the valve rows are passed over. The series record and its
                // factors have already been handled at this point and are not taken back.
                Read.SkipValves =
                    YRKMessageDlg(text + u'\n' + rsCancelSeriesConversion(), mtWarning,
                                  {mbYes, mbNo}, 0, checked, QString(), rsDontShowAgain()) == mrYes;
                Read.DontAsk = checked;
            }
        }
        // Stays -1 until a valve has been stored and becomes -1 again when one fails, so that
        // torque rows below a failed valve are not attached to the valve before it.
        int32_t valve = -1;
        r += 4;
        // Something in column 1 makes a valve row; an empty column 1 with something in column 2
        // makes a torque row. Both empty end the block.
        for (; !(cells.Empty(r, 1) && cells.Empty(r, 2)); ++r) {
            CheckImportCancel();
            // Skipped rows are still walked through, because the row reached at the end tells the
            // caller where to go on.
            if (Read.SkipValves) continue;
            if (!cells.Empty(r, 1)) {
                valve = AddValveFromExcel(sid, r, common, mixed, seriesSeat, stemColumn);
                if (valve == -1)
                    Read.Result = false;
                else
                    ++Read.Count;
            } else if (valve != -1 && AddVTorqueFromExcel(valve, r, factor) == -1) {
                Read.Result = false;
            }
        }
        if (!Read.SkipValves) {
            AddToLogFile(rsNumReadV(Read.Count));
            AddToLogFile(QString());
        }
        Read.Count = 0;
        Row = r;
    }
    // Adjusts the seat type of the series to its valves. Series type 2 with a valve of type 5 is
    // mixed, so the field is cleared. A series without a type whose valves are all of type 3 gets
    // 3; with valves of types 3 and 5 it stays as it was.
    if (mixed || common > 0) {
        TClientDataSet edit;
        edit.CloneCursor(DAFFAVVSeries, true);
        if (edit.Locate(QStringLiteral("SeriesID"), sid)) {
            edit.Edit();
            if (mixed)
                Fld(edit, "SeatType")->Clear();
            else
                Fld(edit, "SeatType")->SetAsInteger(common);
            try {
                edit.Post();
            } catch (const std::exception&) {
                // A refused change is dropped and the series keeps the seat type it was posted
                // with.
                edit.Cancel();
            }
        }
    }
}

// Row is the row of the values, not of the marker. Returns the ID of the stored series, or -1 when
// it was not opened or could not be posted.
int32_t TDataModuleAVValveXls::AddSeriesFromExcel(int32_t Row, bool& OverwriteAll) {
    TClientDataSet* to = DAFFAVVSeries;
    const TSheetReader cells{*aXls, FLogStrings, bErrorsOcc};
    DBScopes::TFilterOff off(to);
    if (!OpenSheetSeries(cells, CDSFields, to, Row, OverwriteAll,
                         [this](const QString& Line) { AddToLogFile(Line); }))
        return -1;
    const auto read = [&](const char* Name) {
        ReadSeriesField(cells, CDSFields, Fld(to, Name), Row);
    };
    // Covers the columns 1 to 12, "Manufacturer" to "x". The unit columns behind them hold names
    // that have to be turned into unit numbers, so they are read separately below.
    for (int32_t i = 0; i < 12; ++i)
        read(cSeriesFields[i]);
    read("BuiltInSF");
    const std::pair<const char*, const TCalcUnits*> units[] = {
        {"UnitDp", CalcUnitsDp.get()},
        {"UnitTorque", CalcUnitsTorque.get()},
        {"UnitTemperature", CalcUnitsTemperature.get()}};
    // The converters serve here just to look up the unit named in the cell. Selecting the unit for
    // the conversions is left to ReadSeriesBlock after the record is posted.
    for (const auto& [name, unit] : units)
        Fld(to, name)->SetAsInteger(
            cells.Unit(Row, ColumnOf(CDSFields, QLatin1String(name)), *unit));
    if (FParKelvo) read("SortCategory");
    // Unlike an actuator series, a valve series row that cannot be posted is
    // dropped without a log line or the error flag.
    try {
        to->Post();
    } catch (const std::exception&) {
        to->Cancel();
        return -1;
    }
    return Fld(to, "SeriesID")->AsInteger();
}

// Row is the row of the "ODCF" marker; the items start three rows below and are read by position.
// With the marker at row 6 the times stand in rows 9 and 10, the six service conditions in 11 to
// 16, the temperatures in 17 and 18 and the two methods in 19 and 20.
void TDataModuleAVValveXls::AddODCFFromExcel(int32_t SeriesID, int32_t Row,
                                             int32_t UnitTemperature) {
    TClientDataSet* to = DAFFAVODCF;
    const TSheetReader cells{*aXls, FLogStrings, bErrorsOcc};
    const auto field = [&](int32_t R, int32_t C, const char* Name) {
        DBProcs::ImportFieldValue(*aXls, Fld(to, Name), R, C, CDSFields, QString(), QString(),
                                  QString(), FLogStrings, bErrorsOcc);
    };
    // Joins the columns 6 to 11 (BTO to ETC) into one text with a character per torque: X, empty,
    // FO, empty, empty, FC gives "10o00c".
    const auto flags = [&](int32_t R, const char* Name) {
        QString used;
        for (int32_t c = 6; c <= 11; ++c)
            used += FlagOf(cells.Raw(R, c));
        Fld(to, Name)->SetAsString(used);
    };
    to->Append();
    Fld(to, "SeriesID")->SetAsInteger(SeriesID);
    // There is one flag field for both standstill times, so the second row has no name for it and
    // its flag cells are not read.
    const struct {
        const char* Unit;
        const char* Threshold;
        const char* Factor;
        const char* Used;
        TCalcUnits* Units;
    } times[] = {{"Time1Unit", "Time1T", "Time1V", "TimeUsed", CalcUnitsTime1.get()},
                 {"Time2Unit", "Time2T", "Time2V", nullptr, CalcUnitsTime2.get()}};
    int32_t r = Row + 3;
    for (const auto& t : times) {
        field(r, 4, t.Unit);
        // The unit cell has to be read first, since the threshold in the same row is converted
        // with it.
        t.Units->SetCalcUnit(Fld(to, t.Unit)->AsInteger());
        cells.Number(r, 3, Fld(to, t.Threshold), *t.Units);
        field(r, 5, t.Factor);
        if (t.Used) flags(r, t.Used);
        ++r;
    }
    for (const auto& f : cServiceFactors) {
        field(r, 5, f[0]);
        flags(r, f[1]);
        ++r;
    }
    // The temperature rows have no unit of their own; their thresholds stand in the temperature
    // unit of the series.
    Fld(to, "TempUnit")->SetAsInteger(UnitTemperature);
    CalcUnitsTemperature->SetCalcUnit(UnitTemperature);
    const char* const temps[2][3] = {{"Temp1T", "Temp1V", "Temp1Used"},
                                     {"Temp2T", "Temp2V", "Temp2Used"}};
    for (const auto& t : temps) {
        cells.Number(r, 3, Fld(to, t[0]), *CalcUnitsTemperature);
        field(r, 5, t[1]);
        flags(r, t[2]);
        ++r;
    }
    // The row advances after this read, so the combined method comes from the row below.
    field(r++, 3, "FluidMethod");
    field(r, 3, "CombinedMethod");
    Fld(to, "Modified")->SetValue(QDate::currentDate());
    PostOrLog(
        to, [this](const QString& Line) { AddToLogFile(Line); }, bErrorsOcc);
}

// Stores one valve row with its flanges and stem materials and returns the valve's ID, or -1 when
// the record was refused. CommonSeat and Mixed collect the seat types over all valves of the
// series and are evaluated by the caller at the end of the block.
int32_t TDataModuleAVValveXls::AddValveFromExcel(int32_t SeriesID, int32_t Row, int32_t& CommonSeat,
                                                 bool& Mixed, int32_t SeriesSeat,
                                                 int32_t StemColumn) {
    TClientDataSet* to = DAFFAVValve;
    const TSheetReader cells{*aXls, FLogStrings, bErrorsOcc};
    to->Append();
    Fld(to, "SID")->SetAsInteger(SeriesID);
    // Positions 2 (DN) to the stem column in the valve table; the values in
    // units and the flange cell are read below.
    for (int32_t i = 2; i <= std::min(StemColumn, 14); ++i) {
        const QString name = to->Fields(i)->FieldName();
        if (name == u"DpMax" || name == u"Flange" || name == u"min_T" || name == u"max_T") continue;
        DBProcs::ImportFieldValue(*aXls, to->Fields(i), Row, -1, CDSFields, QString(), QString(),
                                  QString(), FLogStrings, bErrorsOcc);
    }
    TField* seat = Fld(to, "VSeatType");
    // The type given in the row itself, 0 if none. The comparisons below use this value and not
    // the one inherited from the series.
    const int32_t d = seat->IsNull() ? 0 : seat->AsInteger();
    if (d > 0 && SeriesSeat > 0 && d != SeriesSeat) Mixed = true;
    // A valve without a type of its own takes over that of the series.
    if (d == 0 && SeriesSeat > 0) seat->SetAsInteger(SeriesSeat);
    // The first valve sets the common type; a later one that differs, or has none, resets it to 0,
    // from which it does not recover.
    if (CommonSeat == -1)
        CommonSeat = d;
    else if (CommonSeat > 0 && CommonSeat != d)
        CommonSeat = 0;
    cells.Number(Row, 3, Fld(to, "DpMax"), *CalcUnitsDp);
    cells.Number(Row, 11, Fld(to, "min_T"), *CalcUnitsTemperature);
    cells.Number(Row, 12, Fld(to, "max_T"), *CalcUnitsTemperature);
    const auto log = [this](const QString& Line) { AddToLogFile(Line); };
    if (!PostSheetRecord(to, FParKelvo, log)) return -1;
    // The flange and stem records refer to the valve by this ID, so they can be written only after
    // the valve has been posted.
    const int32_t vid = Fld(to, "VID")->AsInteger();
    ReadFlangeCell(cells, CDSFields, Row, to, DAFFAVVFlCross, "VID", vid);
    // Material and torque alternate from the stem column on (14 and 15, 16 and 17). The first
    // empty material cell ends the list, so pairs behind a gap are not read.
    for (int32_t c = StemColumn; !cells.Empty(Row, c); c += 2) {
        DAFFAVVStemMat->Append();
        Fld(DAFFAVVStemMat, "VID")->SetAsInteger(vid);
        Fld(DAFFAVVStemMat, "StemMaterial")->SetAsString(cells.Raw(Row, c));
        cells.Number(Row, c + 1, Fld(DAFFAVVStemMat, "MAST"), *CalcUnitsTorque);
        try {
            DAFFAVVStemMat->Post();
        } catch (const std::exception& e) {
            // A refused stem record is logged and dropped; the valve and its other stems remain.
            DAFFAVVStemMat->Cancel();
            AddToLogFile(rsFehlerPs(MessageOf(e)));
        }
    }
    return vid;
}

int32_t TDataModuleAVValveXls::AddVTorqueFromExcel(int32_t ValveID, int32_t Row, double Factor) {
    TClientDataSet* to = DAFFAVVTorques;
    const TSheetReader cells{*aXls, FLogStrings, bErrorsOcc};
    to->Append();
    Fld(to, "VID")->SetAsInteger(ValveID);
    cells.Number(Row, 2, Fld(to, "dp"), *CalcUnitsDp);
    // Fields 1 to 6 stand in columns 3 to 8. The safety factor goes along with these torques but
    // not with the pressure in column 2.
    for (int32_t i = 1; i < 7; ++i)
        cells.Number(Row, i + 2, Fld(to, cTorqueFields[i]), *CalcUnitsTorque, Factor);
    if (!PostSheetRow(to, [this](const QString& Line) { AddToLogFile(Line); })) return -1;
    return Fld(to, "VCID")->AsInteger();
}

// ---- Export ----

void TDataModuleAVValveXls::WriteSeriesBlock(TExcelFile& Xls, int32_t& Row, TDataSet& Series) {
    const TBlockFormats formats = AddBlockFormats(Xls);
    const auto headerRows = [&](int32_t From, int32_t To) {
        for (int32_t r = From; r <= To; ++r)
            Xls.SetCellFormat(r, 1, cLastColumn, formats.Header);
    };
    const auto text = [&](int32_t R, int32_t C, const QString& Text) {
        Xls.SetCellValue(R, C, TCellValue::OfText(Text));
    };
    const auto number = [&](int32_t R, int32_t C, double N) {
        Xls.SetCellValue(R, C, TCellValue::OfNumber(N));
    };
    const int32_t sid = Fld(Series, "SeriesID")->AsInteger();
    const double sf = Value(Fld(Series, "BuiltInSF"));
    // A missing factor, or one below 1, counts as 1.
    const double factor = sf < 1 ? 1 : sf;

    const int32_t top = Row;
    Xls.SetCellFormat(top, 1, cLastColumn, formats.SeriesTitle);
    text(top, 1, cSeries);
    headerRows(top + 1, top + 2);
    for (int32_t c = 1; c <= int32_t(std::size(cSeriesFields)); ++c) {
        number(top + 1, c, c);
        text(top + 2, c, QLatin1String(cSeriesFields[c - 1]));
        // For columns 13 to 15 this writes the stored unit value, which the loop below replaces by
        // the unit's name.
        DBProcs::ExportFieldValue(Xls, top + 3, c, Fld(Series, cSeriesFields[c - 1]));
    }
    const std::tuple<const char*, TCalcUnits*, TQuantity> units[] = {
        {"UnitDp", CalcUnitsDp.get(), qPressureDropBar},
        {"UnitTorque", CalcUnitsTorque.get(), qTorque},
        {"UnitTemperature", CalcUnitsTemperature.get(), qTemperature}};
    int32_t c = 13;
    for (const auto& [field, unit, quantity] : units) {
        // The selected units also apply to the factors and valves written further down, so this
        // must come before them.
        unit->SetCalcUnit(Fld(Series, field)->AsInteger());
        text(top + 3, c++, TQuantityArray::GetUnitName(quantity, unit->CalcUnit()));
    }

    // Leaves row top + 4 empty. If the series has no factors, the valves start here.
    int32_t part = top + 5;
    TClientDataSet factors;
    View(factors, DAFFAVODCF, QStringLiteral("SeriesID=%1").arg(sid));
    if (factors.RecordCount() > 0) {
        factors.First();
        const int32_t s = part;
        Xls.SetCellFormat(s, 1, cLastColumn, formats.PartTitle);
        text(s, 1, cODCF);
        headerRows(s + 1, s + 2);
        for (int32_t k = 1; k <= int32_t(std::size(cODCFHeader)); ++k) {
            number(s + 1, k, k);
            text(s + 2, k, QLatin1String(cODCFHeader[k - 1]));
        }
        for (int32_t k = 0; k < int32_t(std::size(cODCFItems)); ++k) {
            number(s + 3 + k, 1, k + 1);
            text(s + 3 + k, 2, QLatin1String(cODCFItems[k]));
        }
        // The boxes frame the flag columns of the ten rows that can carry flags; the two method
        // rows s + 13 and s + 14 have none.
        for (int32_t r = s + 3; r <= s + 12; ++r)
            Xls.SetCellFormat(r, 6, 11, formats.Box);
        const auto flags = [&](int32_t R, const char* Name) {
            const QString used = Fld(factors, Name)->AsString();
            // The stored text may be shorter than six characters; the missing flags then stay
            // empty.
            for (int32_t k = 0; k < 6 && k < used.size(); ++k) {
                const QString cell = CellOfFlag(used[k]);
                if (!cell.isEmpty()) text(R, 6 + k, cell);
            }
        };
        const auto plain = [&](int32_t R, int32_t C, const char* Name) {
            DBProcs::ExportFieldValue(Xls, R, C, Fld(factors, Name));
        };
        CalcUnitsTime1->SetCalcUnit(Fld(factors, "Time1Unit")->AsInteger());
        CalcUnitsTime2->SetCalcUnit(Fld(factors, "Time2Unit")->AsInteger());
        const double t1 = Value(Fld(factors, "Time1T"));
        // Threshold and factor must both be above 0, otherwise the row keeps just its number and
        // label.
        if (t1 > 0 && Value(Fld(factors, "Time1V")) > 0) {
            WriteNumber(Xls, s + 3, 3, *CalcUnitsTime1, Fld(factors, "Time1T"));
            plain(s + 3, 4, "Time1Unit");
            plain(s + 3, 5, "Time1V");
            flags(s + 3, "TimeUsed");
        }
        // The second standstill time counts only if it is longer than the first: stored values of
        // 30 and 20 leave this row empty. Without a first time, t1 is 0 and any positive value
        // passes.
        if (Value(Fld(factors, "Time2T")) > t1 && Value(Fld(factors, "Time2V")) > 0) {
            WriteNumber(Xls, s + 4, 3, *CalcUnitsTime2, Fld(factors, "Time2T"));
            plain(s + 4, 4, "Time2Unit");
            plain(s + 4, 5, "Time2V");
        }
        int32_t r = s + 5;
        for (const auto& f : cServiceFactors) {
            if (Value(Fld(factors, f[0])) > 0) {
                plain(r, 5, f[0]);
                flags(r, f[1]);
            }
            // Advances for left-out conditions too, because the import identifies each condition
            // by its row.
            ++r;
        }
        const char* const temps[2][3] = {{"Temp1T", "Temp1V", "Temp1Used"},
                                         {"Temp2T", "Temp2V", "Temp2Used"}};
        for (const auto& t : temps) {
            // The threshold is tested for null and not for "> 0", since 0 and negative values are
            // valid temperatures.
            if (!Fld(factors, t[0])->IsNull() && Value(Fld(factors, t[1])) > 0) {
                WriteNumber(Xls, r, 3, *CalcUnitsTemperature, Fld(factors, t[0]));
                plain(r, 5, t[1]);
                flags(r, t[2]);
            }
            ++r;
        }
        plain(s + 13, 3, "FluidMethod");
        plain(s + 14, 3, "CombinedMethod");
        // The last item stands in s + 14; one row stays empty before the valves.
        part = s + 16;
    }

    const int32_t v = part;
    Xls.SetCellFormat(v, 1, cLastColumn, formats.PartTitle);
    text(v, 1, cValves);
    headerRows(v + 1, v + 3);
    for (int32_t k = 1; k <= cLastColumn; ++k)
        number(v + 1, k, k);
    for (int32_t k = 1; k <= int32_t(std::size(cValveFields)); ++k)
        text(v + 2, k, QLatin1String(cValveFields[k - 1]));
    // Pair 1 is headed in columns 14 and 15, pair 10 in 32 and 33.
    for (int32_t pair = 1; pair <= 10; ++pair) {
        text(v + 2, cStemColumn + 2 * (pair - 1), QStringLiteral("StemMtl%1").arg(pair));
        text(v + 2, cStemColumn + 2 * (pair - 1) + 1, QStringLiteral("MAST%1").arg(pair));
    }
    for (int32_t k = 0; k < int32_t(std::size(cTorqueFields)); ++k)
        text(v + 3, k + 2, QLatin1String(cTorqueFields[k]));

    TClientDataSet valves, torques, stems, crosses;
    {
        const TStartFormatSettingsScope startFormat;
        // Valves are limited to this series here. The three detail views start with the records of
        // all valves and are narrowed to one valve at a time in the loop; the sort by "dp" puts
        // the torque rows in order of pressure.
        View(valves, DAFFAVValve, QStringLiteral("SID=%1").arg(sid), QStringLiteral("VID"));
        View(torques, DAFFAVVTorques, QString(), QStringLiteral("VID;dp"));
        View(stems, DAFFAVVStemMat, QString(), QStringLiteral("VID;ID"));
        View(crosses, DAFFAVVFlCross, QString(), QStringLiteral("VID;ID"));
    }
    int32_t r = v + 4;
    for (valves.First(); !valves.Eof(); valves.Next()) {
        Xls.SetCellFormat(r, 1, cLastColumn, formats.Record);
        for (int32_t k = 0; k < int32_t(std::size(cValveFields)); ++k)
            DBProcs::ExportFieldValue(Xls, r, k + 1, Fld(valves, cValveFields[k]));
        // These three cells were just filled with the stored values; they are overwritten with the
        // values in the units of the series.
        WriteNumber(Xls, r, 3, *CalcUnitsDp, Fld(valves, "DpMax"));
        WriteNumber(Xls, r, 11, *CalcUnitsTemperature, Fld(valves, "min_T"));
        WriteNumber(Xls, r, 12, *CalcUnitsTemperature, Fld(valves, "max_T"));
        const int32_t vid = Fld(valves, "VID")->AsInteger();
        FilterBy(&crosses, QStringLiteral("VID=%1").arg(vid));
        QStringList names;
        for (crosses.First(); !crosses.Eof(); crosses.Next())
            names << Fld(crosses, "Flange")->AsString();
        // Several flanges share one cell, separated by semicolons. A valve without such records
        // keeps the content of its own "Flange" field.
        if (!names.isEmpty()) text(r, 7, names.join(u';'));
        FilterBy(&stems, QStringLiteral("VID=%1").arg(vid));
        int32_t sc = cStemColumn;
        for (stems.First(); !stems.Eof(); stems.Next(), sc += 2) {
            DBProcs::ExportFieldValue(Xls, r, sc, Fld(stems, "StemMaterial"));
            WriteNumber(Xls, r, sc + 1, *CalcUnitsTorque, Fld(stems, "MAST"));
        }
        ++r;
        FilterBy(&torques, QStringLiteral("VID=%1").arg(vid));
        // The torque rows follow directly below their valve with column 1 left empty, which is how
        // the import assigns them to it.
        for (torques.First(); !torques.Eof(); torques.Next(), ++r) {
            WriteNumber(Xls, r, 2, *CalcUnitsDp, Fld(torques, "dp"));
            for (int32_t k = 1; k < 7; ++k)
                WriteNumber(Xls, r, k + 2, *CalcUnitsTorque, Fld(torques, cTorqueFields[k]),
                            factor);
        }
    }
    // One empty row closes the block.
    Row = r + 1;
}

void TDataModuleAVValveXls::ExportToFlexcel() {
    ExportWorkbook(
        DAFFAVVSeries, "SeriesID", FExportManufacturer,
        [this](const QString& Line) { AddToLogFile(Line); }, fStopp,
        [](TExcelFile&, TClientDataSet& Series) {
            // The blocks appear in the workbook in ascending order of the series ID.
            Series.SetIndexFieldNames(QStringLiteral("SeriesID"));
        },
        [this](TExcelFile& Xls, int32_t& Row, TClientDataSet& Series) {
            WriteSeriesBlock(Xls, Row, Series);
        });
}
