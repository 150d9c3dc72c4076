// The pneumatic-actuator exchange data in spreadsheet workbooks: one block
// per series ("Series" with the column numbers, the field names and the
// values, then "Actuators" with one row per actuator and its air-torque rows
// under it), read from every sheet into the exchange tables and written back
// in the same layout. Values stand in the units the series names; torques at
// the run angle in the sheet are kept as the run value of the torque curve.
#include "modules/actuatedvalves/DMAVActuatorXls.h"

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
#include "core/framework/uActValveFormula.h"
#include "modulebase/DBProcs.h"
#include "modules/actuatedvalves/AVExchangeSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QScopeGuard>

#include <functional>
#include <iterator>
#include <tuple>

using namespace BasicDecl;
using namespace AVExchange;
using YRKComCtrls::YRKMessageDlg;

namespace {

// The placeholders stand for start name, end name, end name, start name, so for the spring torques
// the text ends in "(STE > STS)".
constinit const TResourceFormat<QString, QString, QString, QString> rsSwapWarning{
    {u"rsAVASwapWarning", u"Warnung: %s und %s sind moeglicherweise vertauscht (%s > %s)"}};

const QString cSeries = QStringLiteral("Series");
const QString cActuators = QStringLiteral("Actuators");
// The widest row is the actuator row with its 17 fields, and the export formats its title, header
// and record rows up to this column. Another actuator field needs a higher number here.
constexpr int32_t cLastColumn = 17;

// The place in the list is the column: index i goes to column i + 1, so UnitPressure at index 7
// stands in column 8. The reader takes its columns from FillColumnMap instead, and ExportToFlexcel
// starts the unit names at a fixed column 8, so a field moved here has to move in both places.
constexpr const char* cSeriesFields[] = {
    "Manufacturer",    "Caption",        "Description", "Link",
    "Drive",           "Acting",         "Type",        "UnitPressure",
    "UnitTorque",      "UnitWeight",     "UnitVolume",  "UnitArea",
    "UnitTemperature", "RunAngleSpring", "RunAngleAir", "SortCategory"};
constexpr const char* cActuatorFields[] = {
    "Model",   "Details", "FailDirection", "MAWP",    "Weight", "VolClose",
    "VolOpen", "Area",    "Springs",       "STS",     "STR",    "STE",
    "pMin",    "pMax",    "Flange",        "MinTemp", "MaxTemp"};
// Torque rows begin in column 2, because the empty column 1 is what tells them from an actuator
// row. Index 0 is the pressure, 1 to 3 the first set and 4 to 6 the second; reading and header
// both use index + 2, so ATE2 at index 6 lands in column 8.
constexpr const char* cTorqueFields[] = {"AirPressure", "ATS",  "ATR", "ATE",
                                         "ATS2",        "ATR2", "ATE2"};

bool HasRunAngle(const QVariant& Type) {
    return !Type.isNull() && (Type.toInt() == atScotchYoke || Type.toInt() == atDiaphragm);
}

// Both ends are excluded: at 0 and 90 degrees CalcRunValueDB would divide by a * a - a = 0. The
// value 0 also stands for a missing run angle and then leaves the run torque as it was read.
bool InTravel(Extended Angle) {
    return Angle > 0 && Angle < 90;
}

} // namespace

// What the rows of one actuators part share.
struct TDataModuleAVActuatorXls::TSheetPart {
    TSheetReader Cells;
    bool RackAndPinion = false;
    bool SpringReturn = false;
    // CompleteTriple clears the flag it is given after the first report. The spring torques use
    // this one and both air sets share WarnAir, so a part logs at most two swap warnings.
    bool WarnSprings = true;
    bool WarnAir = true;
    Extended RunAngleSpring = 0;
    Extended RunAngleAir = 0;
};

// The column numbers repeat because three kinds of row share the sheet: column 5 is Drive in a
// series row, Weight in an actuator row and ATE in a torque row. The field names differ across the
// three, so a lookup by name still gives one column. The numbers have to agree with the order of
// the name lists above, from which the export writes its headers.
void TDataModuleAVActuatorXls::FillColumnMap() {
    FillSeriesColumnMap(CDSFields, {{"Drive", 5},
                                    {"Acting", 6},
                                    {"Type", 7},
                                    {"UnitPressure", 8},
                                    {"UnitTorque", 9},
                                    {"UnitWeight", 10},
                                    {"UnitVolume", 11},
                                    {"UnitArea", 12},
                                    {"UnitTemperature", 13},
                                    {"RunAngleSpring", 14},
                                    {"RunAngleAir", 15},
                                    {"SortCategory", 16},
                                    {"Model", 1},
                                    {"Details", 2},
                                    {"FailDirection", 3},
                                    {"MAWP", 4},
                                    {"Weight", 5},
                                    {"VolClose", 6},
                                    {"VolOpen", 7},
                                    {"Area", 8},
                                    {"Springs", 9},
                                    {"STS", 10},
                                    {"STR", 11},
                                    {"STE", 12},
                                    {"pMin", 13},
                                    {"pMax", 14},
                                    {"Flange", 15},
                                    {"MinTemp", 16},
                                    {"MaxTemp", 17},
                                    {"AirPressure", 2},
                                    {"ATS", 3},
                                    {"ATR", 4},
                                    {"ATE", 5},
                                    {"ATS2", 6},
                                    {"ATR2", 7},
                                    {"ATE2", 8}});
    CalcUnitsPressure = std::make_unique<TCalcUnits>(qPressureBar);
    CalcUnitsTorque = std::make_unique<TCalcUnits>(qTorque);
    CalcUnitsWeight = std::make_unique<TCalcUnits>(qMass);
    CalcUnitsVolume = std::make_unique<TCalcUnits>(qVolume);
    CalcUnitsArea = std::make_unique<TCalcUnits>(qAreaQCM);
    CalcUnitsTemperature = std::make_unique<TCalcUnits>(qTemperature);
}

// Turns a run torque R, known at Angle, into the run value of the curve. With a = Angle / 90 it
// lays y = S + f * x + e * x * x through S at 0, R at a and E at 1 and looks for the vertex at g.
// For 45 degrees with 100, 40 and 80, e is 200, f is -220 and g is 0.55, which gives 39.5. Angle
// has to lie strictly between 0 and 90.
Extended TDataModuleAVActuatorXls::CalcRunValueDB(Extended Angle, Extended S, Extended R,
                                                  Extended E) {
    const Extended a = Angle / 90;
    const Extended e = (R - S - a * (E - S)) / (a * a - a);
    // With no quadratic part the three torques lie on a straight line, which has no vertex, and
    // the division by 2 * e must not be reached.
    if (e == 0) return R;
    const Extended f = E - e - S;
    const Extended g = -f / (2 * e);
    if (g > 0 && g < 1) return S + f * g + e * g * g;
    return S + f / 2;
}

QStringList TDataModuleAVActuatorXls::GetExcelFiles() {
    return DBProcs::GetExcelFiles(rsExcelTabelleauswaehlen());
}

// ---- Import ----

void TDataModuleAVActuatorXls::CheckImportCancel() {
    AVExchange::CheckImportCancel(fStopp);
}

void TDataModuleAVActuatorXls::ImportValveSeriesFromFlexcel(QString& strFileName, bool LogHeader) {
    DBProcs::ImportWorkbook(
        aXls, strFileName, LogHeader, [this](const QString& Line) { AddToLogFile(Line); },
        bErrorsOcc, fWithDialog, rsErrorReadData(), [this] { return ReadSeriesFromExcel(); });
}

// Searches the sheets for series markers and reads the block under each one. A series or row that
// fails turns the result to false but does not stop the import, so what was read stays in the
// exchange tables; an EAbort ends it.
bool TDataModuleAVActuatorXls::ReadSeriesFromExcel() {
    fStopp = false;
    // A filter left on would hide rows from the lookups that follow.
    for (TClientDataSet* t : {DAFFAVActSeries, DAFFAVActuator, DAFFAVActTorques, DAFFAVAFlCross})
        t->SetFiltered(false);
    const TShownProgress shown(rsImportEinerExcelDatei(), true, false, false);
    const TSheetReader cells{*aXls, FLogStrings, bErrorsOcc};
    bool result = true;
    // Declared outside the sheet loop, so an answer kept in it holds for the series of the whole
    // workbook.
    bool overwriteAll = false;
    try {
        for (int32_t sheet = 1; sheet <= aXls->SheetCount(); ++sheet) {
            aXls->SetActiveSheet(sheet);
            int32_t row = 1;
            // One empty cell in column 1 does not end the sheet, since blocks are separated by an
            // empty row; two in succession do.
            while (!(cells.Empty(row, 1) && cells.Empty(row + 1, 1))) {
                if (cells.Raw(row, 1) != cSeries) {
                    ++row;
                    continue;
                }
                const int32_t top = row;
                // The values stand three rows below the marker, after the column numbers and the
                // field names.
                const int32_t sid = AddSeriesFromExcel(top + 3, overwriteAll);
                CheckImportCancel();
                if (sid == -1) {
                    result = false;
                    ++row;
                    continue;
                }
                TSheetPart part{cells};
                {
                    TClientDataSet series;
                    series.CloneCursor(DAFFAVActSeries, true);
                    series.Locate(QStringLiteral("SID"), sid);
                    const QVariant type = Fld(series, "Type")->Value();
                    const QVariant acting = Fld(series, "Acting")->Value();
                    part.RackAndPinion = !type.isNull() && type.toInt() == atRackAndPinion;
                    // Acting 1 counts here only for rack and pinion; for the other types the swap
                    // check in CompleteTriple stays off.
                    part.SpringReturn =
                        part.RackAndPinion && !acting.isNull() && acting.toInt() == 1;
                    part.RunAngleAir = Fld(series, "RunAngleAir")->IsNull()
                                           ? 0
                                           : Fld(series, "RunAngleAir")->AsExtended();
                    part.RunAngleSpring = Fld(series, "RunAngleSpring")->IsNull()
                                              ? 0
                                              : Fld(series, "RunAngleSpring")->AsExtended();
                    // An overwritten series may still own actuators from before. They go now,
                    // ahead of the first new row, or old and new ones would stand under the same
                    // SID.
                    DeleteAllValves(sid);
                    const std::pair<const char*, TCalcUnits*> units[] = {
                        {"UnitPressure", CalcUnitsPressure.get()},
                        {"UnitTorque", CalcUnitsTorque.get()},
                        {"UnitWeight", CalcUnitsWeight.get()},
                        {"UnitVolume", CalcUnitsVolume.get()},
                        {"UnitArea", CalcUnitsArea.get()},
                        {"UnitTemperature", CalcUnitsTemperature.get()}};
                    // Has to precede the rows below: AddValveFromExcel and AddVTorqueFromExcel
                    // convert with whatever unit the converters hold at that moment.
                    for (const auto& [field, unit] : units)
                        unit->SetCalcUnit(Fld(series, field)->AsInteger());
                }
                int32_t marker = -1;
                // The marker may stand up to 100 rows below the series title; the export puts it
                // at top + 5. Without one the series keeps its header data, has no actuators, and
                // the search goes on at top + 101.
                for (int32_t r = top; r <= top + 100 && marker < 0; ++r)
                    if (cells.Raw(r, 1) == cActuators) marker = r;
                if (marker < 0) {
                    row = top + 101;
                    continue;
                }
                int32_t count = 0;
                int32_t lastActuator = -1;
                // Three header rows follow the marker: column numbers, actuator names and torque
                // names.
                int32_t r = marker + 4;
                // The first two columns decide what a row is: a model in column 1 makes an
                // actuator, an empty column 1 with a pressure in column 2 makes a torque row of
                // the actuator last read, and both empty end the part. After a rejected actuator
                // lastActuator is -1, so its torque rows are passed over instead of being hung on
                // the one before.
                for (; !(cells.Empty(r, 1) && cells.Empty(r, 2)); ++r) {
                    CheckImportCancel();
                    if (!cells.Empty(r, 1)) {
                        lastActuator = AddValveFromExcel(sid, r, part);
                        if (lastActuator == -1)
                            result = false;
                        else
                            ++count;
                    } else if (lastActuator != -1 &&
                               AddVTorqueFromExcel(lastActuator, sid, r, part) == -1) {
                        result = false;
                    }
                }
                AddToLogFile(rsNumReadA(count));
                // r is the empty row that ended the part, so a next block written by the export
                // begins right behind it.
                row = r + 1;
            }
        }
    } catch (const EAbort&) {
        AddToLogFile(rsTerminatedByUser());
        YRKMessageDlg(rsTerminatedByUser(), mtError, {mbOK}, 0);
        // Passed on after the message, so that the caller also learns of the break instead of
        // getting a normal result.
        throw;
    }
    return result;
}

// Stores the series row and returns its exchange SID, or -1 when the series could not be opened or
// posted. The sheet names the units in text, and cells.Unit turns them into the numbers that
// ReadSeriesFromExcel later sets in the converters.
int32_t TDataModuleAVActuatorXls::AddSeriesFromExcel(int32_t Row, bool& OverwriteAll) {
    TClientDataSet* to = DAFFAVActSeries;
    const TSheetReader cells{*aXls, FLogStrings, bErrorsOcc};
    DBScopes::TFilterOff off(to);
    if (!OpenSheetSeries(cells, CDSFields, to, Row, OverwriteAll,
                         [this](const QString& Line) { AddToLogFile(Line); }))
        return -1;
    const auto read = [&](const char* Name) {
        ReadSeriesField(cells, CDSFields, Fld(to, Name), Row);
    };
    for (const char* name :
         {"Manufacturer", "Caption", "Description", "Link", "Drive", "Acting", "Type"})
        read(name);
    const std::pair<const char*, const TCalcUnits*> units[] = {
        {"UnitPressure", CalcUnitsPressure.get()}, {"UnitTorque", CalcUnitsTorque.get()},
        {"UnitWeight", CalcUnitsWeight.get()},     {"UnitVolume", CalcUnitsVolume.get()},
        {"UnitArea", CalcUnitsArea.get()},         {"UnitTemperature", CalcUnitsTemperature.get()}};
    for (const auto& [name, unit] : units) {
        const int32_t column = ColumnOf(CDSFields, QLatin1String(name));
        Fld(to, name)->SetAsInteger(cells.Unit(Row, column, *unit));
    }
    // The answer depends on Type, which therefore has to be read before this point.
    if (HasRunAngle(Fld(to, "Type")->Value())) {
        read("RunAngleSpring");
        read("RunAngleAir");
    } else {
        // A series without run angles keeps none from an earlier reading.
        Fld(to, "RunAngleSpring")->Clear();
        Fld(to, "RunAngleAir")->Clear();
    }
    if (FParKelvo) read("SortCategory");
    if (!PostOrLog(
            to, [this](const QString& Line) { AddToLogFile(Line); }, bErrorsOcc))
        return -1;
    // The id is taken in the table's BeforePost handler, so it can be read only after the post has
    // succeeded.
    return Fld(to, "SID")->AsInteger();
}

namespace {

// The torques of one set after reading: the missing run torque of a
// rack-and-pinion actuator is the mean of the ends, a run torque within the
// travel becomes the curve's run value, and a spring-return actuator whose
// end torque exceeds its start torque is reported once per part.
void CompleteTriple(TField* S, TField* R, TField* E, bool RackAndPinion, bool SpringReturn,
                    bool& Warn, Extended RunAngle, const char* SName, const char* EName,
                    const std::function<void(const QString&)>& Log) {
    // With 200 at the start and 120 at the end the run torque becomes 160. A given run torque is
    // kept, and a missing end leaves it null.
    if (RackAndPinion && R->IsNull() && !S->IsNull() && !E->IsNull())
        R->SetAsExtended((S->AsExtended() + E->AsExtended()) / 2);
    // Rack-and-pinion series reach this with an angle of 0, as their run angles are cleared on
    // reading, so the mean above is not converted a second time.
    if (InTravel(RunAngle) && !S->IsNull() && !R->IsNull() && !E->IsNull())
        R->SetAsExtended(TDataModuleAVActuatorXls::CalcRunValueDB(
            RunAngle, S->AsExtended(), R->AsExtended(), E->AsExtended()));
    if (SpringReturn && Warn && !S->IsNull() && !E->IsNull() && E->AsExtended() > S->AsExtended()) {
        const QString s = QLatin1String(SName), e = QLatin1String(EName);
        Log(rsSwapWarning(s, e, e, s));
        Warn = false;
    }
}

} // namespace

// The units must be set and the series stored beforehand. Torques are converted first and
// completed afterwards, because CompleteTriple works on the field values. The result is the new
// AID, to which the torque rows that follow are attached, or -1 if the row could not be posted.
int32_t TDataModuleAVActuatorXls::AddValveFromExcel(int32_t SeriesID, int32_t Row,
                                                    TSheetPart& Part) {
    TClientDataSet* to = DAFFAVActuator;
    const TSheetReader& cells = Part.Cells;
    const auto log = [this](const QString& Line) { AddToLogFile(Line); };
    to->Append();
    Fld(to, "SID")->SetAsInteger(SeriesID);
    for (const char* name : {"Model", "Details", "FailDirection", "Springs"})
        DBProcs::ImportFieldValue(*aXls, Fld(to, name), Row, -1, CDSFields, QString(), QString(),
                                  QString(), FLogStrings, bErrorsOcc);
    const std::pair<const char*, const TCalcUnits*> numbers[] = {
        {"MAWP", CalcUnitsPressure.get()},       {"Weight", CalcUnitsWeight.get()},
        {"VolClose", CalcUnitsVolume.get()},     {"VolOpen", CalcUnitsVolume.get()},
        {"Area", CalcUnitsArea.get()},           {"STS", CalcUnitsTorque.get()},
        {"STR", CalcUnitsTorque.get()},          {"STE", CalcUnitsTorque.get()},
        {"pMin", CalcUnitsPressure.get()},       {"pMax", CalcUnitsPressure.get()},
        {"MinTemp", CalcUnitsTemperature.get()}, {"MaxTemp", CalcUnitsTemperature.get()}};
    for (const auto& [name, unit] : numbers)
        cells.Number(Row, ColumnOf(CDSFields, QLatin1String(name)), Fld(to, name), *unit);
    CompleteTriple(Fld(to, "STS"), Fld(to, "STR"), Fld(to, "STE"), Part.RackAndPinion,
                   Part.SpringReturn, Part.WarnSprings, Part.RunAngleSpring, "STS", "STE", log);
    if (!PostSheetRecord(to, FParKelvo, log)) return -1;
    const int32_t aid = Fld(to, "AID")->AsInteger();
    // Comes after the post because the assignments refer to the AID, which the record gets only
    // then.
    ReadFlangeCell(cells, CDSFields, Row, to, DAFFAVAFlCross, "AID", aid);
    return aid;
}

int32_t TDataModuleAVActuatorXls::AddVTorqueFromExcel(int32_t ActuatorID, int32_t SeriesID,
                                                      int32_t Row, TSheetPart& Part) {
    TClientDataSet* to = DAFFAVActTorques;
    const TSheetReader& cells = Part.Cells;
    const auto log = [this](const QString& Line) { AddToLogFile(Line); };
    to->Append();
    Fld(to, "AID")->SetAsInteger(ActuatorID);
    Fld(to, "SID")->SetAsInteger(SeriesID);
    cells.Number(Row, 2, Fld(to, "AirPressure"), *CalcUnitsPressure);
    for (int32_t i = 1; i < 7; ++i)
        cells.Number(Row, i + 2, Fld(to, cTorqueFields[i]), *CalcUnitsTorque);
    CompleteTriple(Fld(to, "ATS"), Fld(to, "ATR"), Fld(to, "ATE"), Part.RackAndPinion,
                   Part.SpringReturn, Part.WarnAir, Part.RunAngleAir, "ATS", "ATE", log);
    // The second set shares the angle and the warning flag of the first, so a swap reported there
    // is not reported again here.
    CompleteTriple(Fld(to, "ATS2"), Fld(to, "ATR2"), Fld(to, "ATE2"), Part.RackAndPinion,
                   Part.SpringReturn, Part.WarnAir, Part.RunAngleAir, "ATS2", "ATE2", log);
    if (!PostSheetRow(to, log)) return -1;
    return Fld(to, "ATID")->AsInteger();
}

// ---- Export ----

void TDataModuleAVActuatorXls::WriteTorqueTriple(TExcelFile& Xls, int32_t Row, int32_t Column,
                                                 Extended RunAngle, TDataSet& Rows, const char* S,
                                                 const char* R, const char* E) {
    const TField* s = Fld(Rows, S);
    const TField* r = Fld(Rows, R);
    const TField* e = Fld(Rows, E);
    WriteNumber(Xls, Row, Column, *CalcUnitsTorque, s);
    WriteNumber(Xls, Row, Column + 2, *CalcUnitsTorque, e);
    // Undoes CompleteTriple: the table holds the run value of the curve, the sheet shows the
    // torque at the run angle. If a value is missing or the angle lies outside the travel, the
    // stored run torque is written instead.
    if (InTravel(RunAngle) && !s->IsNull() && !r->IsNull() && !e->IsNull()) {
        const Extended atAngle = uActValveFormula::CalculateActuatorTorque(
            fsFO, atScotchYoke, s->AsExtended(), r->AsExtended(), e->AsExtended(), RunAngle);
        if (MathUtil::IsAvail(atAngle)) {
            WriteRounded(Xls, Row, Column + 1, double(CalcUnitsTorque->ConvertToBasic(atAngle)));
            return;
        }
    }
    WriteNumber(Xls, Row, Column + 1, *CalcUnitsTorque, r);
}

// ExportWorkbook gets two callbacks: prepare sets up the views and formats, the second writes the
// block of one series and leaves row where the next one starts. The views and formats are locals
// that both refer to, so they have to live until the call returns. The rows must keep the offsets
// ReadSeriesFromExcel counts on: values at top + 3, actuator rows from four rows below the second
// marker.
void TDataModuleAVActuatorXls::ExportToFlexcel() {
    TClientDataSet actuators;
    TClientDataSet torques;
    TClientDataSet crosses;
    TBlockFormats formats{};
    const auto prepare = [&](TExcelFile& Xls, TClientDataSet& Series) {
        {
            const TStartFormatSettingsScope startFormat;
            View(actuators, DAFFAVActuator, QString(), QStringLiteral("SID;AID"));
            View(torques, DAFFAVActTorques, QString(), QStringLiteral("SID;AID;AirPressure"));
            View(crosses, DAFFAVAFlCross, QString(), QStringLiteral("AID;ID"));
            Series.SetIndexFieldNames(QStringLiteral("SID"));
        }
        formats = AddBlockFormats(Xls);
    };
    ExportWorkbook(
        DAFFAVActSeries, "SID", FExportManufacturer,
        [this](const QString& Line) { AddToLogFile(Line); }, fStopp, prepare,
        [&](TExcelFile& xls, int32_t& row, TClientDataSet& series) {
            const auto headerRows = [&](int32_t From, int32_t To) {
                for (int32_t r = From; r <= To; ++r)
                    xls.SetCellFormat(r, 1, cLastColumn, formats.Header);
            };
            const int32_t sid = Fld(series, "SID")->AsInteger();
            FilterBy(&actuators, QStringLiteral("SID=") + QString::number(sid));

            const int32_t top = row;
            xls.SetCellFormat(top, 1, cLastColumn, formats.SeriesTitle);
            xls.SetCellValue(top, 1, TCellValue::OfText(cSeries));
            headerRows(top + 1, top + 2);
            for (int32_t c = 1; c <= int32_t(std::size(cSeriesFields)); ++c) {
                xls.SetCellValue(top + 1, c, TCellValue::OfNumber(c));
                xls.SetCellValue(top + 2, c,
                                 TCellValue::OfText(QLatin1String(cSeriesFields[c - 1])));
                // Puts unit numbers into columns 8 to 13 for the moment; the loop over units
                // replaces them with names.
                DBProcs::ExportFieldValue(xls, top + 3, c, Fld(series, cSeriesFields[c - 1]));
            }
            const std::tuple<const char*, TCalcUnits*, TQuantity> units[] = {
                {"UnitPressure", CalcUnitsPressure.get(), qPressureBar},
                {"UnitTorque", CalcUnitsTorque.get(), qTorque},
                {"UnitWeight", CalcUnitsWeight.get(), qMass},
                {"UnitVolume", CalcUnitsVolume.get(), qVolume},
                {"UnitArea", CalcUnitsArea.get(), qAreaQCM},
                {"UnitTemperature", CalcUnitsTemperature.get(), qTemperature}};
            // The column of UnitPressure; the tuple above has to keep the order of the unit fields
            // in cSeriesFields, since c just counts on.
            int32_t c = 8;
            for (const auto& [field, unit, quantity] : units) {
                unit->SetCalcUnit(Fld(series, field)->AsInteger());
                xls.SetCellValue(
                    top + 3, c++,
                    TCellValue::OfText(TQuantityArray::GetUnitName(quantity, unit->CalcUnit())));
            }
            // Left at 0 for the other types, so that WriteTorqueTriple writes their stored run
            // torque.
            Extended angleSpring = 0, angleAir = 0;
            if (HasRunAngle(Fld(series, "Type")->Value())) {
                angleSpring = Fld(series, "RunAngleSpring")->IsNull()
                                  ? 0
                                  : Fld(series, "RunAngleSpring")->AsExtended();
                angleAir = Fld(series, "RunAngleAir")->IsNull()
                               ? 0
                               : Fld(series, "RunAngleAir")->AsExtended();
            }

            const int32_t part = top + 5;
            xls.SetCellFormat(part, 1, cLastColumn, formats.PartTitle);
            xls.SetCellValue(part, 1, TCellValue::OfText(cActuators));
            headerRows(part + 1, part + 3);
            for (int32_t k = 1; k <= int32_t(std::size(cActuatorFields)); ++k) {
                xls.SetCellValue(part + 1, k, TCellValue::OfNumber(k));
                xls.SetCellValue(part + 2, k,
                                 TCellValue::OfText(QLatin1String(cActuatorFields[k - 1])));
            }
            for (int32_t k = 0; k < int32_t(std::size(cTorqueFields)); ++k)
                xls.SetCellValue(part + 3, k + 2,
                                 TCellValue::OfText(QLatin1String(cTorqueFields[k])));

            row = part + 4;
            for (actuators.First(); !actuators.Eof(); actuators.Next()) {
                xls.SetCellFormat(row, 1, cLastColumn, formats.Record);
                for (const char* name : {"Model", "Details", "FailDirection", "Springs"})
                    DBProcs::ExportFieldValue(xls, row, ColumnOf(CDSFields, QLatin1String(name)),
                                              Fld(actuators, name));
                const std::pair<const char*, const TCalcUnits*> numbers[] = {
                    {"MAWP", CalcUnitsPressure.get()},      {"Weight", CalcUnitsWeight.get()},
                    {"VolClose", CalcUnitsVolume.get()},    {"VolOpen", CalcUnitsVolume.get()},
                    {"Area", CalcUnitsArea.get()},          {"pMin", CalcUnitsPressure.get()},
                    {"pMax", CalcUnitsPressure.get()},      {"MinTemp", CalcUnitsTemperature.get()},
                    {"MaxTemp", CalcUnitsTemperature.get()}};
                for (const auto& [name, unit] : numbers)
                    WriteNumber(xls, row, ColumnOf(CDSFields, QLatin1String(name)), *unit,
                                Fld(actuators, name));
                WriteTorqueTriple(xls, row, 10, angleSpring, actuators, "STS", "STR", "STE");
                const int32_t aid = Fld(actuators, "AID")->AsInteger();
                FilterBy(&crosses, QStringLiteral("AID=%1").arg(aid));
                QStringList names;
                for (crosses.First(); !crosses.Eof(); crosses.Next())
                    names << Fld(crosses, "Flange")->AsString();
                // Several assigned flanges share one cell, joined like "A;B"; without assignments
                // the actuator's own Flange field is written.
                if (!names.isEmpty())
                    xls.SetCellValue(row, 15, TCellValue::OfText(names.join(u';')));
                else
                    DBProcs::ExportFieldValue(xls, row, 15, Fld(actuators, "Flange"));
                ++row;
                FilterBy(&torques, QStringLiteral("AID=%1").arg(aid));
                // These rows leave column 1 empty, which is how the reader recognises them.
                for (torques.First(); !torques.Eof(); torques.Next(), ++row) {
                    WriteNumber(xls, row, 2, *CalcUnitsPressure, Fld(torques, "AirPressure"));
                    WriteTorqueTriple(xls, row, 3, angleAir, torques, "ATS", "ATR", "ATE");
                    WriteTorqueTriple(xls, row, 6, angleAir, torques, "ATS2", "ATR2", "ATE2");
                }
            }
            // One empty row closes the part.
            ++row;
        });
}
