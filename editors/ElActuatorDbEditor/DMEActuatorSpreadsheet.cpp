// The electric-actuator exchange data in spreadsheet workbooks: one block
// per series ("Series" with the column numbers, the labels and the values,
// then "Actuators" with one row per actuator), read from every sheet into
// the exchange tables and written back in the same layout. Torques, weights,
// temperatures and lengths stand in the units the series names.
#include "editors/ElActuatorDbEditor/DMEActuatorXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/units/CalcUnit.h"
#include "core/database/DBScopes.h"
#include "core/database/ExcelFile.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modulebase/DBProcs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFileDialog>
#include <QScopeGuard>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

// ReadSheets compares this word with column 1 exactly, case included, and WriteBlock writes it as
// the block title; with another text here the import would no longer find the blocks of workbooks
// already written.
const QString cSeries = QStringLiteral("Series");
const QString cActuators = QStringLiteral("Actuators");
constexpr int32_t cLastColumn = 30;
// Has to equal the number of series columns. WriteBlock takes the last four, 18 to 21, as the unit
// columns and derives an array index from this number, so a column added to cSeriesColumns needs a
// change here too.
constexpr int32_t cSeriesColumnCount = 21;
// The actuator fields stored in the series' units, with their unit object.
enum TUnitKind { ukTorque, ukWeight, ukTemperature, ukLength };
struct TConverted {
    const char* Field;
    TUnitKind Unit;
};
// Only these eleven fields pass through a unit calculator. For the others, such as voltages and
// operating times, ConvertedField gives null and they take the plain field import and export.
constexpr TConverted cConverted[] = {
    {"MinTorque", ukTorque},    {"MaxTorque", ukTorque},      {"RunTorque", ukTorque},
    {"StallTorque", ukTorque},  {"Weight", ukWeight},         {"MinTemp", ukTemperature},
    {"MaxTemp", ukTemperature}, {"HandWheelD", ukLength},     {"MaxCylShaft", ukLength},
    {"MaxSqShaft", ukLength},   {"MaxTwoFlatShaft", ukLength}};

const TConverted* ConvertedField(const QString& Name) {
    for (const TConverted& c : cConverted)
        if (Name.compare(QLatin1String(c.Field), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// The column names of a column table in column order.
QStringList ColumnNames(TClientDataSet* Fields) {
    TClientDataSet view;
    view.CloneCursor(Fields, true);
    // Sorting makes the list follow the column numbers: names[0] is column 1. WriteBlock relies on
    // that when it writes names[c - 1] into column c.
    view.SetIndexFieldNames(QStringLiteral("Column"));
    QStringList names;
    for (view.First(); !view.Eof(); view.Next())
        names << view.FieldByName(QStringLiteral("FieldName"))->AsString();
    return names;
}

} // namespace

// Gives the workbook column of a field, counted from 1 and found without regard to case. An
// unknown name and a null column number both give -1. The cloned cursor leaves the position of the
// column table itself unchanged.
int32_t TDataModuleEActuatorXls::ColumnOf(TClientDataSet* Fields, const QString& Name) const {
    TClientDataSet view;
    view.CloneCursor(Fields, true);
    if (!view.Locate(QStringLiteral("FieldName"), Name, {loCaseInsensitive})) return -1;
    const TField* column = view.FieldByName(QStringLiteral("Column"));
    return column->IsNull() ? -1 : column->AsInteger();
}

// Without a workbook, or with a column below 1 as ColumnOf gives for an unknown field, the result
// is an empty text. Callers therefore see a missing column and a blank cell alike.
QString TDataModuleEActuatorXls::CellText(int32_t Row, int32_t Column) const {
    return aXls && Column > 0 ? aXls->GetStringFromCell(Row, Column).trimmed() : QString();
}

QStringList TDataModuleEActuatorXls::GetExcelFiles() {
    return DBProcs::GetExcelFiles(rsExcelTabelleauswaehlen());
}

// ---- Import ----

void TDataModuleEActuatorXls::CheckCancel() {
    // Pending events run first, because a click on the cancel button has to be processed before
    // Canceled can report it. The EAbort then leaves the row and sheet loops at once and ends up
    // in the handler of ReadSheets.
    QCoreApplication::processEvents();
    if (fStopp || FormProgressLink::Progress().Canceled()) {
        fStopp = true;
        throw EAbort(rsTerminatedByUser());
    }
}

bool TDataModuleEActuatorXls::ImportValveSeriesFromFlexcel(QString& strFileName, bool LogHeader) {
    return DBProcs::ImportWorkbook(
        aXls, strFileName, LogHeader, [this](const QString& Line) { AddToLogFile(Line); },
        bErrorsOcc, fWithDialog, rsErrorReadData(), [this] { return ReadSheets(); });
}

// Searches the sheets from top to bottom for series titles and reads the block below each. The
// result turns false when a series is declined, has no caption or cannot be stored, or when an
// actuator cannot be stored, but reading goes on. A cancel leaves with EAbort, and an invalid unit
// ends the import with its own exception.
bool TDataModuleEActuatorXls::ReadSheets() {
    fStopp = false;
    fAbortLogged = false;
    // A filter left on would hide series from the search by caption and manufacturer, and an
    // existing series would be appended a second time.
    for (TClientDataSet* t : {DAFFAESeries, DAFFAEActuator, DAFFAEFlCross})
        t->SetFiltered(false);
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(false, rsImportEinerExcelDatei());
    progress.SetShowCancelButton(true);
    progress.Show();
    const auto close = qScopeGuard([&progress] { progress.Close(); });
    const auto label = [this](int32_t Row) { return aXls->GetStringFromCell(Row, 1); };
    bool result = true;
    bool overwriteAll = false;
    try {
        for (int32_t sheet = 1; sheet <= aXls->SheetCount(); ++sheet) {
            aXls->SetActiveSheet(sheet);
            int32_t row = 1;
            // Two rows in succession with an empty first column end the sheet. A single one must
            // not, since the layout has one between the series values and the actuator title and
            // another after each block.
            while (!(CellText(row, 1).isEmpty() && CellText(row + 1, 1).isEmpty())) {
                if (label(row) != cSeries) {
                    ++row;
                    continue;
                }
                const int32_t id = AddSeriesFromExcel(row + 3, overwriteAll);
                CheckCancel();
                if (id == -1) {
                    result = false;
                    ++row;
                    continue;
                }
                // The actuators of an overwritten series go before the new ones come, otherwise
                // both sets would stand side by side. This happens before the search for the
                // actuator title, so a series without one ends up with no actuators.
                DeleteActuatorsOfSeries(id);
                int32_t found = -1;
                for (int32_t r = row; r <= row + 100 && found < 0; ++r)
                    if (label(r) == cActuators) found = r;
                {
                    // SetUnits has to run before the first actuator row, because
                    // AddActuatorFromExcel converts with the units set here. The separate cursor
                    // spares the position of DAFFAESeries.
                    TClientDataSet series;
                    series.CloneCursor(DAFFAESeries, true);
                    if (series.Locate(QStringLiteral("SID"), id)) SetUnits(series);
                }
                if (found < 0) {
                    row += 101;
                    continue;
                }
                QString model;
                int32_t count = 0;
                int32_t r = found + 3;
                // Column 3 is MaxTorque. The model may be blank in a row that continues the one
                // above, so the block ends only where both cells are empty.
                for (; !(CellText(r, 1).isEmpty() && CellText(r, 3).isEmpty()); ++r) {
                    CheckCancel();
                    if (AddActuatorFromExcel(id, r, model) == -1)
                        result = false;
                    else
                        ++count;
                }
                AddToLogFile(rsNumReadA(count));
                // r is the row that ended the block, and the next title can stand just below it.
                // For a block from row 1 with three actuators in rows 9 to 11, r stops at 12 and
                // the search goes on at 13.
                row = r + 1;
            }
        }
    } catch (const EAbort&) {
        // When the cancel came from the overwrite question, AskOverwriteExchangeSeries has already
        // logged it and set the flag; other cancels are logged here.
        if (!fAbortLogged) AddToLogFile(rsTerminatedByUser());
        fAbortLogged = false;
        YRKMessageDlg(rsTerminatedByUser(), mtError, {mbOK}, 0);
        throw;
    }
    return result;
}

// Reads the value row of one series and returns its SID, or -1 when the caption is empty, the user
// keeps the existing series or Post fails. Errors while the fields are read are thrown on instead,
// after the open row is cancelled.
int32_t TDataModuleEActuatorXls::AddSeriesFromExcel(int32_t Row, bool& OverwriteAll) {
    TClientDataSet* to = DAFFAESeries;
    const QString caption = CellText(Row, ColumnOf(CDSFieldsS, QStringLiteral("Caption")));
    if (caption.isEmpty()) return -1;
    const QString manufacturer =
        CellText(Row, ColumnOf(CDSFieldsS, QStringLiteral("Manufacturer")));
    const QString text = rsImportSeries(manufacturer + QStringLiteral(": ") + caption);
    FormProgressLink::Progress().SetCaption(text);
    AddToLogFile(text);

    // Caption and manufacturer together identify a series. A match is edited in place and keeps
    // its SID; a new row gets its number in BeforePost.
    if (to->Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{caption, manufacturer},
                   {loCaseInsensitive})) {
        if (!AskOverwriteExchangeSeries(caption, OverwriteAll)) return -1;
        to->Edit();
    } else {
        to->Append();
    }
    const auto read = [&](TField* Field) {
        DBProcs::ImportFieldValue(*aXls, Field, Row, -1, CDSFieldsS, QString(),
                                  QStringLiteral("Description"), QString(), FLogStrings,
                                  bErrorsOcc);
    };
    try {
        // The loop goes by field position, from Manufacturer to SIL as declared in cSeriesFields,
        // so a field declared between them is read as well. SortCategory comes after SIL and is
        // read further down, only when FParKelvo is set.
        const int32_t first = to->FieldByName(QStringLiteral("Manufacturer"))->Index();
        const int32_t last = to->FieldByName(QStringLiteral("SIL"))->Index();
        for (int32_t i = first; i <= last; ++i)
            read(to->Fields(i));
        const std::pair<const char*, const TCalcUnits*> units[] = {
            {"UnitTorque", CalcUnitsTorque.get()},
            {"UnitWeight", CalcUnitsWeight.get()},
            {"UnitTemperature", CalcUnitsTemperature.get()},
            {"UnitLength", CalcUnitsLength.get()}};
        for (const auto& [name, calcUnits] : units) {
            const QString field = QLatin1String(name);
            const int32_t column = ColumnOf(CDSFieldsS, field);
            // Without this check CellText would give an empty text for the -1, and the series
            // would silently get unit 0.
            if (column < 0) throw EConvertError(rsFieldNotFound(field));
            const QString cell = CellText(Row, column);
            int32_t unit = 0;
            if (!cell.isEmpty()) {
                // The cell may hold the unit's name, as WriteBlock writes it, or its number. The
                // name is tried first; a text 2 that is no unit name becomes unit 2, and a blank
                // cell keeps 0.
                unit = calcUnits->UnitNoByName(cell);
                if (unit < 0) {
                    bool ok = false;
                    unit = cell.toInt(&ok);
                    if (!ok) throw EConvertError(rsNoValidUnit(cell));
                }
            }
            to->FieldByName(field)->SetAsInteger(unit);
        }
        if (FParKelvo) read(to->FieldByName(QStringLiteral("SortCategory")));
    } catch (const Exception&) {
        // The file ends here; the half-read series is not kept.
        to->Cancel();
        throw;
    }
    try {
        to->Post();
    } catch (const Exception& e) {
        to->Cancel();
        AddToLogFile(rsFehlerPs(e.Message()));
        bErrorsOcc = true;
        return -1;
    }
    return to->FieldByName(QStringLiteral("SID"))->AsInteger();
}

// Appends one actuator and returns its EID, or -1 if Post refuses it. SetUnits must have been
// called for the series. The flanges come last, since the rows of DAFFAEFlCross need the EID that
// BeforePost gives out.
int32_t TDataModuleEActuatorXls::AddActuatorFromExcel(int32_t SeriesID, int32_t Row,
                                                      QString& Model) {
    TClientDataSet* to = DAFFAEActuator;
    const auto unitOf = [this](TUnitKind Kind) -> const TCalcUnits& {
        switch (Kind) {
        case ukTorque:
            return *CalcUnitsTorque;
        case ukWeight:
            return *CalcUnitsWeight;
        case ukTemperature:
            return *CalcUnitsTemperature;
        default:
            return *CalcUnitsLength;
        }
    };
    to->Append();
    try {
        to->FieldByName(QStringLiteral("SID"))->SetAsInteger(SeriesID);
        TField* model = to->FieldByName(QStringLiteral("Model"));
        const QString cell = CellText(Row, ColumnOf(CDSFieldsA, QStringLiteral("Model")));
        // A blank cell repeats the model above: the cells A10, blank, B20 give the models A10,
        // A10, B20. Blank cells before the first model leave the field null.
        if (!cell.isEmpty()) Model = cell;
        if (Model.isEmpty())
            model->Clear();
        else
            model->SetAsString(Model);
        for (const QString& name : ColumnNames(CDSFieldsA)) {
            if (name == u"Model" || name == u"FlangeID") continue;
            TField* field = to->FieldByName(name);
            const TConverted* converted = ConvertedField(name);
            if (!converted) {
                DBProcs::ImportFieldValue(*aXls, field, Row, -1, CDSFieldsA, QString(), QString(),
                                          QString(), FLogStrings, bErrorsOcc);
                continue;
            }
            TCellValue value = aXls->GetCellValue(Row, ColumnOf(CDSFieldsA, name));
            if (value.IsFormula()) value = value.AsFormula();
            Extended number = 0;
            if (value.IsNumber()) {
                number = value.AsNumber();
            } else if (value.IsText() && value.Text.trimmed().isEmpty()) {
                field->Clear();
                continue;
            } else if (value.IsText()) {
                const TStartFormatSettingsScope startFormat;
                number = Rtl::StrToFloat(value.Text.trimmed());
            } else if (value.IsEmpty()) {
                field->Clear();
                continue;
            } else {
                throw EConvertError(
                    rsReadError(aXls->ActiveSheetName(), Row, ColumnOf(CDSFieldsA, name)));
            }
            // Uses the unit that SetUnits took from the series. WriteBlock goes the other way with
            // ConvertToBasic, so the two calls have to stay a pair.
            field->SetAsExtended(unitOf(converted->Unit).ConvertToUnit(number));
        }
    } catch (const Exception&) {
        // The file ends here; the half-read actuator is not kept.
        to->Cancel();
        throw;
    }
    to->FieldByName(QStringLiteral("Flag"))
        ->SetAsString(FParKelvo ? QStringLiteral("F") : QStringLiteral("U"));
    to->FieldByName(QStringLiteral("Modified"))->SetValue(QDate::currentDate());
    to->FieldByName(QStringLiteral("Created"))->SetValue(QDate::currentDate());
    QCoreApplication::processEvents();
    try {
        to->Post();
    } catch (const Exception& e) {
        to->Cancel();
        AddToLogFile(rsFehlerPs(e.Message()));
        return -1;
    }
    const int32_t eid = to->FieldByName(QStringLiteral("EID"))->AsInteger();

    // Names are separated by semicolons, and blank parts are dropped. F07; leaves one name, which
    // is stored in FlangeID itself; F07;F10 leaves two, which become two rows of DAFFAEFlCross
    // while FlangeID stays null.
    const QString flanges = CellText(Row, ColumnOf(CDSFieldsA, QStringLiteral("FlangeID")));
    if (flanges.isEmpty()) return eid;
    QStringList parts;
    for (const QString& part : flanges.split(u';'))
        if (!part.trimmed().isEmpty()) parts << part.trimmed();
    if (parts.size() == 1) {
        to->Edit();
        to->FieldByName(QStringLiteral("FlangeID"))->SetAsString(parts.constFirst());
        to->Post();
        return eid;
    }
    for (const QString& part : parts) {
        DAFFAEFlCross->Append();
        DAFFAEFlCross->FieldByName(QStringLiteral("EID"))->SetAsInteger(eid);
        DAFFAEFlCross->FieldByName(QStringLiteral("Flange"))->SetAsString(part);
        DAFFAEFlCross->Post();
    }
    return eid;
}

// ---- Export ----

void TDataModuleEActuatorXls::WriteBlock(TExcelFile& Xls, int32_t Row, TDataSet& Series,
                                         TDataSet& Actuators, const int32_t Formats[3]) {
    // Title, column numbers and labels of the series take Row to Row + 2, its values Row + 3, the
    // actuator title Row + 5 and the actuators the rows from Row + 8; the import counts on the
    // same offsets. The caller must have called SetUnits for the series and filtered Actuators to
    // it.
    const int32_t seriesTitle = Formats[0], actuatorTitle = Formats[1], labels = Formats[2];
    const QStringList seriesColumns = ColumnNames(CDSFieldsS);
    const QStringList actuatorColumns = ColumnNames(CDSFieldsA);
    // The labels of the module's own tables (a cursor's fields have none).
    const auto header = [&](int32_t At, const QString& Title, int32_t TitleFormat,
                            const QStringList& Columns, TDataSet& Table) {
        Xls.SetCellFormat(At, 1, cLastColumn, TitleFormat);
        Xls.SetCellValue(At, 1, TCellValue::OfText(Title));
        Xls.SetCellFormat(At + 1, 1, cLastColumn, labels);
        Xls.SetCellFormat(At + 2, 1, cLastColumn, labels);
        for (int32_t c = 1; c <= Columns.size(); ++c) {
            Xls.SetCellValue(At + 1, c, TCellValue::OfNumber(c));
            Xls.SetCellValue(At + 2, c,
                             TCellValue::OfText(Table.FieldByName(Columns[c - 1])->DisplayLabel()));
        }
    };
    header(Row, cSeries, seriesTitle, seriesColumns, *DAFFAESeries);
    // In the order of the last four series columns, since the entries are picked by position:
    // column 18 takes entry 0, torque, and column 21 entry 3, length.
    const std::pair<TQuantity, const TCalcUnits*> units[] = {
        {qTorque, CalcUnitsTorque.get()},
        {qMass, CalcUnitsWeight.get()},
        {qTemperature, CalcUnitsTemperature.get()},
        {qNominalDiameter, CalcUnitsLength.get()}};
    for (int32_t c = 1; c <= seriesColumns.size(); ++c) {
        if (c > cSeriesColumnCount - 4) {
            const auto& [quantity, calcUnits] = units[c - (cSeriesColumnCount - 3)];
            Xls.SetCellValue(
                Row + 3, c,
                TCellValue::OfText(TQuantityArray::GetUnitName(quantity, calcUnits->CalcUnit())));
            continue;
        }
        DBProcs::ExportFieldValue(Xls, Row + 3, c, Series.FieldByName(seriesColumns[c - 1]));
    }

    header(Row + 5, cActuators, actuatorTitle, actuatorColumns, *DAFFAEActuator);
    const auto unitOf = [this](TUnitKind Kind) -> const TCalcUnits& {
        switch (Kind) {
        case ukTorque:
            return *CalcUnitsTorque;
        case ukWeight:
            return *CalcUnitsWeight;
        case ukTemperature:
            return *CalcUnitsTemperature;
        default:
            return *CalcUnitsLength;
        }
    };
    TClientDataSet cross;
    cross.CloneCursor(DAFFAEFlCross, true);
    int32_t r = Row + 8;
    for (Actuators.First(); !Actuators.Eof(); Actuators.Next(), ++r) {
        for (int32_t c = 1; c <= actuatorColumns.size(); ++c) {
            const QString& name = actuatorColumns[c - 1];
            const TField* field = Actuators.FieldByName(name);
            if (name == u"FlangeID") {
                // The flanges are joined with semicolons, the form AddActuatorFromExcel splits
                // again. Rows of DAFFAEFlCross take precedence; the actuator's own FlangeID is
                // written only when there are none.
                cross.SetFilter(QStringLiteral("EID=%1").arg(
                    Actuators.FieldByName(QStringLiteral("EID"))->AsInteger()));
                cross.SetFiltered(true);
                QStringList names;
                for (cross.First(); !cross.Eof(); cross.Next())
                    names << cross.FieldByName(QStringLiteral("Flange"))->AsString();
                if (!names.isEmpty())
                    Xls.SetCellValue(r, c, TCellValue::OfText(names.join(u';')));
                else
                    DBProcs::ExportFieldValue(Xls, r, c, field);
                continue;
            }
            const TConverted* converted = ConvertedField(name);
            if (!converted || field->IsNull()) {
                DBProcs::ExportFieldValue(Xls, r, c, field);
                continue;
            }
            const TCalcUnits& unit = unitOf(converted->Unit);
            // Unit 0 is written as stored. In other units the conversion can leave noise in the
            // last digits; rounded to 8 significant digits, 99.9999999997 goes out as 100.
            const Extended value =
                unit.CalcUnit() == 0
                    ? field->AsExtended()
                    : MathUtil::RoundSignificant(unit.ConvertToBasic(field->AsExtended()), 8);
            Xls.SetCellValue(r, c, TCellValue::OfNumber(double(value)));
        }
    }
}

// Writes the series visible under the caller's filter as blocks one below the other and then opens
// the dialog for saving. With a closed or empty table it returns at once, without log entry or
// dialog.
void TDataModuleEActuatorXls::ExportToFlexcel() {
    TClientDataSet* seriesTable = DAFFAESeries;
    if (!seriesTable->Active() || seriesTable->RecordCount() == 0) return;
    QCoreApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TDateTime stamp = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    AddToLogFile(
        rsExportHeader(Rtl::DateToStr(stamp), Rtl::FormatDateTime(QStringLiteral("tt"), stamp)));
    AddToLogFile(QString());

    // Cursors of the export's own, keeping the caller's filter of the series:
    // the tables' order and positions stay as the caller has them.
    TClientDataSet series;
    series.CloneCursor(seriesTable, false);
    TClientDataSet actuators;
    actuators.CloneCursor(DAFFAEActuator, true);
    QString fileName;
    {
        TClientDataSet current;
        current.CloneCursor(seriesTable, false);
        const QVariant sid = seriesTable->FieldByName(QStringLiteral("SID"))->Value();
        if (!sid.isNull()) current.Locate(QStringLiteral("SID"), sid);
        const QString man = current.FieldByName(QStringLiteral("Manufacturer"))->AsString();
        if (FExportManufacturer)
            fileName = man;
        else if (series.RecordCount() == 1)
            fileName = man + u' ' + current.FieldByName(QStringLiteral("Caption"))->AsString();
    }
    {
        const TStartFormatSettingsScope startFormat;
        actuators.SetIndexFieldNames(
            QStringLiteral("SID;Model;PowerSupply;MaxVolt;MinOpT50;MaxOpT50;MinOpT60;MaxOpT60"));
        series.SetIndexFieldNames(QStringLiteral("SID"));
    }

    aXls = std::make_unique<TExcelFile>();
    TExcelFile& xls = *aXls;
    constexpr uint32_t blue = 0x4472C4, lightBlue = 0x8EA9DB, white = 0xFFFFFF;
    const auto format = [&xls](uint32_t Fill, uint32_t Text) {
        TCellFormat f;
        if (Fill != cNoColor) {
            f.Pattern = 1;
            f.FgColor = Fill;
        }
        f.Font.Color = Text;
        return xls.AddFormat(f);
    };
    const int32_t formats[3] = {format(blue, white), format(lightBlue, white),
                                format(cNoColor, blue)};

    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    // Kept until the block below is left, so that the message appears after the progress window is
    // closed and the normal cursor is back.
    QString failure;
    {
        const auto end = qScopeGuard([&] {
            AddToLogFile(rsEndExport());
            AddToLogFile(QString());
            QApplication::restoreOverrideCursor();
            progress.Close();
        });
        try {
            progress.Reset(true, rsExcelExport());
            progress.SetShowCancelButton(true);
            progress.Show();
            fStopp = false;
            const int32_t count = series.RecordCount();
            int32_t done = 0;
            // With three actuators the first block ends in row 11, and the next one starts at 1 +
            // 8 + 3 + 1 = 13.
            int32_t row = 1;
            for (series.First(); !series.Eof(); series.Next()) {
                const QString text =
                    rsExportSeries(series.FieldByName(QStringLiteral("Manufacturer"))->AsString() +
                                   QStringLiteral(": ") +
                                   series.FieldByName(QStringLiteral("Caption"))->AsString());
                progress.SetCaption(text);
                AddToLogFile(text);
                actuators.SetFilter(
                    QStringLiteral("SID=") +
                    QString::number(series.FieldByName(QStringLiteral("SID"))->AsInteger()));
                actuators.SetFiltered(true);
                SetUnits(series);
                WriteBlock(xls, row, series, actuators, formats);
                // One empty row after the last actuator row, then the next block.
                row += 8 + actuators.RecordCount() + 1;
                progress.SetProgress(Extended(++done) / count);
                QCoreApplication::processEvents();
                // A cancel takes effect between blocks, so a begun block is still completed. The
                // blocks written so far are then offered for saving.
                if (progress.Canceled()) {
                    fStopp = true;
                    break;
                }
            }
        } catch (const Exception& e) {
            failure = rsExportError(e.Message());
        }
    }
    if (!failure.isEmpty()) {
        YRKMessageDlg(failure, mtInformation, {mbOK}, 0);
        AddToLogFile(failure);
    }
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setNameFilter(QStringLiteral("Excel-Datei (*.xlsx)"));
    DBProcs::SaveToExcel(*aXls, dialog, fileName);
    aXls.reset();
}
