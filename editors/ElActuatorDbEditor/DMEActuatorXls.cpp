// The electric-actuator exchange tables, their files, and the copy of
// another electric-actuator database into them.
#include "editors/ElActuatorDbEditor/DMEActuatorXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncTrim.h"
#include "base/units/CalcUnit.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMElAct.h"
#include "core/database/ExcelFile.h"
#include "modulebase/DBProcs.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>
#include <cstdlib>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

using DBLayouts::TFieldSpec;
constexpr TFieldType W = ftWideString, A = ftString, I = ftInteger, F = ftFloat, D = ftDate;

// The order counts: AddSeriesFromExcel reads the fields from Manufacturer to SIL by position. The
// four Unit fields hold unit numbers, not names. NEMAProtection and ExTempClass hold text, which
// AddSeriesFromDB looks up from the class numbers of its source.
constexpr TFieldSpec cSeriesFields[] = {{"SID", I},
                                        {"Manufacturer", W, 64},
                                        {"Caption", W, 64},
                                        {"Description", W, 255},
                                        {"Link", W, 255},
                                        {"Type", I},
                                        {"Duty", I},
                                        {"MinFreq", F},
                                        {"MaxFreq", F},
                                        {"FailSafe", I},
                                        {"Corrosion", I},
                                        {"IECProtection", I},
                                        {"NEMAProtection", A, 10},
                                        {"ExGroupIEC", A, 40},
                                        {"ExGroupNEC", A, 30},
                                        {"ExTempClass", A, 10},
                                        {"SIL", I},
                                        {"SortCategory", I},
                                        {"UnitTorque", I},
                                        {"UnitWeight", I},
                                        {"UnitTemperature", I},
                                        {"UnitLength", I}};

// EID numbers the actuator and SID points to its series. FlangeID is a flange name here, not a
// number, so AddActuatorFromDB has to translate the number it finds in its source.
constexpr TFieldSpec cActuatorFields[] = {{"EID", I},
                                          {"SID", I},
                                          {"Model", W, 64},
                                          {"MinTorque", F},
                                          {"MaxTorque", F},
                                          {"RunTorque", F},
                                          {"StallTorque", F},
                                          {"MinOpT50", F},
                                          {"MaxOpT50", F},
                                          {"MinOpT60", F},
                                          {"MaxOpT60", F},
                                          {"Weight", F},
                                          {"FlangeID", W, 25},
                                          {"SelfLocking", I},
                                          {"FailDirection", I},
                                          {"MinTemp", F},
                                          {"MaxTemp", F},
                                          {"PowerSupply", I},
                                          {"MinVolt", F},
                                          {"MaxVolt", F},
                                          {"MotorModel", W, 64},
                                          {"EngineSpeed", F},
                                          {"NomPower", F},
                                          {"NomCurrent", F},
                                          {"MaxCurrent", F},
                                          {"StartUpCurrent", F},
                                          {"CosPhi", F},
                                          {"HandWheelD", F},
                                          {"HandWheelTurns", F},
                                          {"MaxCylShaft", F},
                                          {"MaxSqShaft", F},
                                          {"MaxTwoFlatShaft", F},
                                          {"Created", D},
                                          {"Modified", D},
                                          {"Flag", A, 1}};

// One row per flange of an actuator: EID points to the actuator, ID numbers the row itself.
constexpr TFieldSpec cFlCrossFields[] = {{"ID", I}, {"EID", I}, {"Flange", W, 25}};
constexpr TFieldSpec cColumnFields[] = {{"FieldName", A, 30}, {"Column", I}};

// The shown names of the fields that have one; the others show their name.
struct TLabel {
    const char* Field;
    TResourceString Text;
};
// One list serves the series and the actuator table, as SetLabels skips the names a table lacks.
// constinit demands that the entries are initialised at compile time, so none depends on the start
// order of other globals.
constinit const TLabel cLabels[] = {
    {"Duty", {u"rsEAXlsDuty", u"Duty class"}},
    {"MinFreq", {u"rsEAXlsMinFreq", u"Min frequency"}},
    {"MaxFreq", {u"rsEAXlsMaxFreq", u"Max frequency"}},
    {"FailSafe", {u"rsEAXlsFailSafe", u"Fail Safe"}},
    {"Corrosion", {u"rsEAXlsCorrosion", u"Corrosion category"}},
    {"IECProtection", {u"rsEAXlsIECProtection", u"IEC protection"}},
    {"NEMAProtection", {u"rsEAXlsNEMAProtection", u"NEMA protection"}},
    {"ExGroupIEC", {u"rsEAXlsExGroupIEC", u"Ex group IECex"}},
    {"ExGroupNEC", {u"rsEAXlsExGroupNEC", u"Ex group NEC 500"}},
    {"ExTempClass", {u"rsEAXlsExTempClass", u"Ex temp. class"}},
    {"SIL", {u"rsEAXlsSIL", u"SIL capability"}},
    {"SortCategory", {u"rsEAXlsSortCategory", u"Sort category"}},
    {"UnitTorque", {u"rsEAXlsUnitTorque", u"Unit torque / thrust"}},
    {"UnitWeight", {u"rsEAXlsUnitWeight", u"Unit weight"}},
    {"UnitTemperature", {u"rsEAXlsUnitTemperature", u"Unit temperature"}},
    {"UnitLength", {u"rsEAXlsUnitLength", u"Unit length"}},
    {"MinTorque", {u"rsEAXlsMinTorque", u"Min torque"}},
    {"MaxTorque", {u"rsEAXlsMaxTorque", u"Max torque"}},
    {"RunTorque", {u"rsEAXlsRunTorque", u"Running torque"}},
    {"StallTorque", {u"rsEAXlsStallTorque", u"Stall torque"}},
    {"MinOpT50", {u"rsEAXlsMinOpT50", u"Min operating time 50 Hz"}},
    {"MaxOpT50", {u"rsEAXlsMaxOpT50", u"Max operating time 50 Hz"}},
    {"MinOpT60", {u"rsEAXlsMinOpT60", u"Min operating time 60 Hz"}},
    {"MaxOpT60", {u"rsEAXlsMaxOpT60", u"Max operating time 60 Hz"}},
    {"FlangeID", {u"rsEAXlsFlangeID", u"Flange"}},
    {"SelfLocking", {u"rsEAXlsSelfLocking", u"Self locking"}},
    {"FailDirection", {u"rsEAXlsFailDirection", u"Fail direction"}},
    {"MinTemp", {u"rsEAXlsMinTemp", u"Min temperature"}},
    {"MaxTemp", {u"rsEAXlsMaxTemp", u"Max temperature"}},
    {"PowerSupply", {u"rsEAXlsPowerSupply", u"Power supply"}},
    {"MinVolt", {u"rsEAXlsMinVolt", u"Min nom. voltage"}},
    {"MaxVolt", {u"rsEAXlsMaxVolt", u"Max nom. voltage"}},
    {"MotorModel", {u"rsEAXlsMotorModel", u"Motor model"}},
    {"EngineSpeed", {u"rsEAXlsEngineSpeed", u"Engine speed"}},
    {"NomPower", {u"rsEAXlsNomPower", u"Nom. power"}},
    {"NomCurrent", {u"rsEAXlsNomCurrent", u"Nom. current"}},
    {"MaxCurrent", {u"rsEAXlsMaxCurrent", u"Max current"}},
    {"StartUpCurrent", {u"rsEAXlsStartUpCurrent", u"Start-up current"}},
    {"CosPhi", {u"rsEAXlsCosPhi", u"cos \u03C6"}},
    {"HandWheelD", {u"rsEAXlsHandWheelD", u"Hand wheel \u00D8"}},
    {"HandWheelTurns", {u"rsEAXlsHandWheelTurns", u"Hand wheel turns/90\u00B0"}},
    {"MaxCylShaft", {u"rsEAXlsMaxCylShaft", u"Max cylindric shaft \u00D8"}},
    {"MaxSqShaft", {u"rsEAXlsMaxSqShaft", u"Max square\u00A0shaft \u00D8"}},
    {"MaxTwoFlatShaft", {u"rsEAXlsMaxTwoFlatShaft", u"Max two-flat shaft \u00D8"}}};

// The workbook columns, in column order from 1.
constexpr const char* cSeriesColumns[] = {
    "Manufacturer",  "Caption",        "Description", "Link",       "Type",
    "Duty",          "MinFreq",        "MaxFreq",     "FailSafe",   "Corrosion",
    "IECProtection", "NEMAProtection", "ExGroupIEC",  "ExGroupNEC", "ExTempClass",
    "SIL",           "SortCategory",   "UnitTorque",  "UnitWeight", "UnitTemperature",
    "UnitLength"};
// A field's place here is its workbook column: Model is 1, MinTorque 2, MaxTwoFlatShaft 30.
// ReadSheets tests columns 1 and 3 for the end of a block, so Model and MaxTorque have to stay
// there, and cLastColumn has to follow the count.
constexpr const char* cActuatorColumns[] = {
    "Model",       "MinTorque",      "MaxTorque",     "RunTorque",      "StallTorque",
    "MinOpT50",    "MaxOpT50",       "MinOpT60",      "MaxOpT60",       "Weight",
    "FlangeID",    "SelfLocking",    "FailDirection", "MinTemp",        "MaxTemp",
    "PowerSupply", "MinVolt",        "MaxVolt",       "MotorModel",     "EngineSpeed",
    "NomPower",    "NomCurrent",     "MaxCurrent",    "StartUpCurrent", "CosPhi",
    "HandWheelD",  "HandWheelTurns", "MaxCylShaft",   "MaxSqShaft",     "MaxTwoFlatShaft"};

// N comes from the array itself, so a longer list needs no change here. The two field pointers are
// fetched once and refer to the current row, which is the new one after Append. Entry 0 becomes
// column 1.
template <std::size_t N> void FillColumns(TClientDataSet* Table, const char* const (&Names)[N]) {
    TField* name = Table->FieldByName(QStringLiteral("FieldName"));
    TField* column = Table->FieldByName(QStringLiteral("Column"));
    for (std::size_t i = 0; i < N; ++i) {
        Table->Append();
        name->SetAsString(QLatin1String(Names[i]));
        column->SetAsInteger(int32_t(i + 1));
        Table->Post();
    }
}

// Text() is read while the module is being built, so a label keeps the text valid at that moment.
// WriteBlock takes its label rows from here.
void SetLabels(TClientDataSet* Table) {
    for (const TLabel& l : cLabels)
        if (TField* f = Table->FindField(QLatin1String(l.Field))) f->SetDisplayLabel(l.Text());
}

using DBProcs::MaxOf;

// A new row takes the counter + 1; the counter follows every number posted,
// so that none is handed out twice.
void TakeId(TDataSet& DataSet, const char* Field, int32_t& Counter) {
    // With the counter at 7, a row without a number gets 8 and the counter becomes 8. A row that
    // brings 12 keeps it and lifts the counter to 12, so the next new row gets 13. An edited row
    // keeps its number, as its field is no longer null.
    TField* id = DataSet.FieldByName(QLatin1String(Field));
    if (id->IsNull()) id->SetAsInteger(Counter + 1);
    Counter = std::max(Counter, id->AsInteger());
}

TDataModuleEActuatorXls* gModule = nullptr;

} // namespace

TDataModuleEActuatorXls::TDataModuleEActuatorXls(QObject* Owner)
    : QObject(Owner), CalcUnitsTorque(std::make_unique<TCalcUnits>(qTorque)),
      CalcUnitsWeight(std::make_unique<TCalcUnits>(qMass)),
      CalcUnitsTemperature(std::make_unique<TCalcUnits>(qTemperature)),
      CalcUnitsLength(std::make_unique<TCalcUnits>(qNominalDiameter)), fSeriesOverwrite(mrNo) {
    setObjectName(QStringLiteral("DataModuleEActuatorXls"));
    using DBLayouts::DeclaredTable;
    using DBLayouts::MakeFieldDefs;
    // The table names matter beyond this module: LoadDAF and SaveDAF form the file names from
    // Name(), so a renamed table would no longer find its saved file.
    DAFFAESeries =
        DeclaredTable(new TClientDataSet(this), "DAFFAESeries", MakeFieldDefs(cSeriesFields));
    DAFFAEActuator =
        DeclaredTable(new TClientDataSet(this), "DAFFAEActuator", MakeFieldDefs(cActuatorFields));
    DAFFAEFlCross =
        DeclaredTable(new TClientDataSet(this), "DAFFAEFlCross", MakeFieldDefs(cFlCrossFields));
    CDSFieldsS =
        DeclaredTable(new TClientDataSet(this), "CDSFieldsS", MakeFieldDefs(cColumnFields));
    CDSFieldsA =
        DeclaredTable(new TClientDataSet(this), "CDSFieldsA", MakeFieldDefs(cColumnFields));
    FillColumns(CDSFieldsS, cSeriesColumns);
    FillColumns(CDSFieldsA, cActuatorColumns);
    SetLabels(DAFFAESeries);
    SetLabels(DAFFAEActuator);
    // Code that appends rows leaves SID, EID and ID empty and reads them after Post, when these
    // handlers have filled them. The handlers capture this, and the tables are created with the
    // module as their owner.
    DAFFAESeries->BeforePost = [this](TDataSet& D) { TakeId(D, "SID", fSeriesID); };
    DAFFAEActuator->BeforePost = [this](TDataSet& D) { TakeId(D, "EID", fActuatorID); };
    DAFFAEFlCross->BeforePost = [this](TDataSet& D) { TakeId(D, "ID", fFlCrossID); };
}

// Defined here, where TCalcUnits and TExcelFile are complete types, as the deleters of the
// unique_ptr members need.
TDataModuleEActuatorXls::~TDataModuleEActuatorXls() = default;

void TDataModuleEActuatorXls::AddToLogFile(const QString& Text) {
    if (FLogStrings) FLogStrings->append(Text);
}

// Wraps AddToLogFile for the DBProcs calls that take a log function. It holds this, so it must not
// be kept beyond the life of the module.
std::function<void(const QString&)> TDataModuleEActuatorXls::Log() {
    return [this](const QString& Line) { AddToLogFile(Line); };
}

// ---- Exchange tables and folders ----

void TDataModuleEActuatorXls::EmptyDAF() {
    for (TClientDataSet* t : {DAFFAESeries, DAFFAEActuator, DAFFAEFlCross}) {
        if (!t->Active()) t->CreateDataSet();
        t->EmptyDataSet();
        t->SetFiltered(false);
    }
    // With the rows gone, the numbers can start at 1 again. The counters must not be reset while
    // rows remain, since new rows would then repeat existing numbers.
    fSeriesID = fActuatorID = fFlCrossID = 0;
    fActuatorErrors.clear();
    // Every transfer asks its own questions.
    fSeriesOverwrite = mrNo;
}

void TDataModuleEActuatorXls::LoadDAF(const QString& Path) {
    AddToLogFile(rsDAFPath(Path));
    AddToLogFile(QString());
    fSeriesOverwrite = mrNo;
    fActuatorErrors.clear();
    for (TClientDataSet* t : {DAFFAESeries, DAFFAEActuator, DAFFAEFlCross})
        t->LoadFromFile(DBClient::TableFileName(Path, t->Name() + QStringLiteral(".CDS")));
    // Rows added to loaded tables get numbers of their own.
    fSeriesID = std::max(fSeriesID, MaxOf(*DAFFAESeries, QStringLiteral("SID")));
    // The counters only move up here: with the counter at 40 and 12 as the highest number loaded,
    // the next row gets 41.
    fActuatorID = std::max(fActuatorID, MaxOf(*DAFFAEActuator, QStringLiteral("EID")));
    fFlCrossID = std::max(fFlCrossID, MaxOf(*DAFFAEFlCross, QStringLiteral("ID")));
}

// Path stands directly before the table name, so it must end with a separator: out/ gives
// out/DAFFAESeries.CDS. The names are those that LoadDAF asks for.
void TDataModuleEActuatorXls::SaveDAF(const QString& Path) {
    for (TClientDataSet* t : {DAFFAESeries, DAFFAEActuator, DAFFAEFlCross})
        t->SaveToFile(Path + t->Name() + QStringLiteral(".CDS"));
}

// Removes the actuators of one series together with their flange rows, while the series row itself
// stays. Both transfers call it after the series is stored and before its first new actuator, so
// an overwritten series starts empty under its old SID.
void TDataModuleEActuatorXls::DeleteActuatorsOfSeries(int32_t SeriesID) {
    // With a filter on, the rows it hides would survive the deletion.
    DBScopes::TFilterOff offActuators(DAFFAEActuator);
    DBScopes::TFilterOff offCross(DAFFAEFlCross);
    TField* series = DAFFAEActuator->FieldByName(QStringLiteral("SID"));
    TField* eid = DAFFAEActuator->FieldByName(QStringLiteral("EID"));
    TField* crossEid = DAFFAEFlCross->FieldByName(QStringLiteral("EID"));
    DAFFAEActuator->First();
    while (!DAFFAEActuator->Eof()) {
        if (series->IsNull() || series->AsInteger() != SeriesID) {
            DAFFAEActuator->Next();
            continue;
        }
        const int32_t id = eid->AsInteger();
        DAFFAEFlCross->First();
        while (!DAFFAEFlCross->Eof()) {
            // After Delete the following row is already current, so Next is called only for a row
            // that is kept; calling it in both cases would skip rows. The flange rows go before
            // their actuator, so none is left pointing to a missing EID.
            if (!crossEid->IsNull() && crossEid->AsInteger() == id)
                DAFFAEFlCross->Delete();
            else
                DAFFAEFlCross->Next();
        }
        DAFFAEActuator->Delete();
    }
}

// Sets the four shared calculators to the units in the current row of Series, with null counting
// as unit 0. The setting lasts until the next call, so it has to be repeated for each series
// before actuator values are converted. A table and a cursor of it serve equally well.
void TDataModuleEActuatorXls::SetUnits(TDataSet& Series) {
    const auto unit = [&Series](const char* Name) {
        const TField* f = Series.FieldByName(QLatin1String(Name));
        return f->IsNull() ? 0 : f->AsInteger();
    };
    CalcUnitsTorque->SetCalcUnit(unit("UnitTorque"));
    CalcUnitsWeight->SetCalcUnit(unit("UnitWeight"));
    CalcUnitsTemperature->SetCalcUnit(unit("UnitTemperature"));
    CalcUnitsLength->SetCalcUnit(unit("UnitLength"));
}

// Returns true only if the existing series is to be overwritten; on false the caller skips it. A
// cancel does not return but throws EAbort. Both callers ask before Edit or Append, so no
// half-filled row is open at that moment. The caller has to keep OverwriteAll for the whole
// transfer, or an answer meant for further series would be lost.
bool TDataModuleEActuatorXls::AskOverwriteExchangeSeries(const QString& Caption,
                                                         bool& OverwriteAll) {
    AddToLogFile(rsSeriesAlreadyRead());
    const DBProcs::TOverwriteAnswer answer =
        DBProcs::AskOverwrite(rsOverwriteQuery(Caption), OverwriteAll, Log());
    if (answer == DBProcs::TOverwriteAnswer::Cancel) {
        // Logged here, so that the end of the transfer does not log it again.
        AddToLogFile(rsTerminatedByUser());
        fAbortLogged = true;
        fStopp = true;
        throw EAbort(rsTerminatedByUser());
    }
    return answer == DBProcs::TOverwriteAnswer::Overwrite;
}

// ---- Another database ----

bool TDataModuleEActuatorXls::ImportValveSeriesFromDB(TDataModuleEActuator* aDMEADB,
                                                      bool Automatic) {
    // Copies the selected series with their actuators into the exchange tables. The result is
    // false only after a stop through fStopp or the progress window; rows that fail are logged and
    // passed over. A cancel in the overwrite question leaves with EAbort, and the guard below
    // still restores the source.
    TDataModuleEActuator& db = *aDMEADB;
    DBProcs::LogImportHeader(Log());
    AddToLogFile(rsDBPath(db.ImportPath()));
    AddToLogFile(QString());
    bool overwriteAll = false;

    TClientDataSet* series = db.FAESeries;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    DBScopes::TFilterKeep keepActuators(db.FAEActuator);
    // The guard also runs on the early return for an empty selection, when there is no progress
    // window to close.
    bool shown = false;
    // Whatever happens: the source's series unfiltered with their
    // manufacturer numbers positive again, and the closing lines.
    const auto end = qScopeGuard([&] {
        if (shown) progress.Close();
        series->SetFiltered(false);
        // A cursor of its own without order: the source may be ordered by
        // the manufacturer number, and a row made positive would move ahead.
        TClientDataSet rows;
        rows.CloneCursor(series, true);
        TField* man = rows.FieldByName(QStringLiteral("MID"));
        for (rows.First(); !rows.Eof(); rows.Next())
            if (!man->IsNull() && man->AsInteger() < 0) {
                rows.Edit();
                man->SetAsInteger(std::abs(man->AsInteger()));
                rows.Post();
            }
        AddToLogFile(rsEndImport());
        AddToLogFile(QString());
        bErrorsOcc = false;
    });
    // Series with a negative manufacturer number are passed over, as are those with 0 or none; the
    // guard above makes the negative numbers positive at the end.
    series->SetFilter(QStringLiteral("MID>0"));
    series->SetFiltered(true);
    series->SetIndexFieldNames(QStringLiteral("SID"));
    db.FAEFlCross->SetFiltered(false);
    db.FAEFlCross->SetIndexFieldNames(QStringLiteral("EID;VFID"));
    const int32_t count = series->RecordCount();
    // Nothing to copy counts as success. The return also keeps count above 0 for the divisions
    // below.
    if (count == 0) return true;
    fStopp = false;
    progress.Reset(true, rsSaveInModDB());
    progress.Show();
    shown = true;
    progress.SetShowCancelButton(!Automatic);

    TField* sid = series->FieldByName(QStringLiteral("SID"));
    bool canceled = false;
    int32_t k = 0;
    for (series->First(); !series->Eof(); series->Next(), ++k) {
        progress.SetProgress(Extended(k) / count);
        QCoreApplication::processEvents();
        if (fStopp || progress.Canceled()) {
            canceled = true;
            break;
        }
        const int32_t e = AddSeriesFromDB(db, overwriteAll);
        // The old actuators are deleted only after this test, so a series that was declined or
        // could not be stored keeps those it had.
        if (e == -1) continue;
        DeleteActuatorsOfSeries(e);
        // The series has two numbers from here on: source selects its actuators in the other
        // database, e is the SID they get in the exchange table.
        const int32_t source = sid->AsInteger();
        TClientDataSet actuators;
        actuators.CloneCursor(db.FAEActuator, true);
        actuators.SetIndexFieldNames(QStringLiteral("EID"));
        actuators.SetFilter(Automatic ? QStringLiteral("(Flag='U') and (SID=%1)").arg(source)
                                      : QStringLiteral("SID=%1").arg(source));
        actuators.SetFiltered(true);
        const int32_t n = actuators.RecordCount();
        int32_t j = 0;
        for (actuators.First(); !actuators.Eof(); actuators.Next()) {
            AddActuatorFromDB(db, actuators, e);
            // Each series has an equal share of the bar, divided among its actuators: with 4
            // series, the 5th of 10 actuators of the second one (k = 1) gives (5 / 10 + 1) / 4 =
            // 0.375.
            progress.SetProgress((Extended(++j) / n + k) / count);
        }
        AddToLogFile(rsNumReadA(n));
    }
    return !canceled;
}

// Transfers the current source series and returns its SID in the exchange table, or -1 if it is
// declined or an error cancels the row. Unlike in AddSeriesFromExcel, an error in a field does not
// end the transfer. The source cursor is not moved here, so the caller's loop can simply continue.
int32_t TDataModuleEActuatorXls::AddSeriesFromDB(TDataModuleEActuator& DB, bool& OverwriteAll) {
    TClientDataSet* from = DB.FAESeries;
    TClientDataSet* to = DAFFAESeries;
    const auto f = [from](const char* Name) { return from->FieldByName(QLatin1String(Name)); };
    const QString caption = f("SeriesName")->AsString();
    const int32_t manId = f("MID")->AsInteger();
    // Fallback for a number without an entry in the manufacturer table, such as Manufacturer12.
    // The name also serves in the search for an existing series below.
    QString manufacturer = QStringLiteral("Manufacturer") + QString::number(manId);
    {
        TClientDataSet makers;
        makers.CloneCursor(DB.FAEManufacturer, true);
        if (makers.Locate(QStringLiteral("ManufacturerID"), manId))
            manufacturer = makers.FieldByName(QStringLiteral("ManufacturerName"))->AsString();
    }
    const QString text = rsImportSeries(manufacturer + QStringLiteral(": ") + caption);
    AddToLogFile(text);
    FormProgressLink::Progress().SetCaption(text);
    // Locate must see the whole table; a series hidden by a filter would be appended a second
    // time.
    to->SetFiltered(false);
    if (to->Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{caption, manufacturer},
                   {loCaseInsensitive})) {
        if (!AskOverwriteExchangeSeries(caption, OverwriteAll)) return -1;
        to->Edit();
    } else {
        to->Append();
    }
    try {
        const auto t = [to](const char* Name) { return to->FieldByName(QLatin1String(Name)); };
        t("Manufacturer")->SetAsString(manufacturer);
        t("Caption")->SetAsString(caption);
        // These fields bear the same name on both sides. The units go over as numbers together
        // with the series, which is why AddActuatorFromDB can copy torques, weights and lengths
        // without conversion.
        for (const char* n : {"Description", "Link", "Type", "Duty", "MinFreq", "MaxFreq",
                              "FailSafe", "Corrosion", "IECProtection", "SIL", "SortCategory",
                              "UnitTorque", "UnitWeight", "UnitTemperature", "UnitLength"})
            t(n)->SetValue(f(n)->Value());
        // A class number outside its table gives no class.
        const auto entry = [](const TField* Field, auto& Table) {
            // The test for below 0 comes before the cast, since -1 as an unsigned size would
            // become a huge number. Subtracting cFirst allows for a table that does not start at
            // 0: with a cFirst of 1, class 3 would be Items[2].
            const int32_t n = Field->AsInteger();
            if (n < 0 || !Table.InRange(std::size_t(n))) return QVariant();
            return QVariant(QString::fromUtf16(Table.Items[std::size_t(n) - Table.cFirst]));
        };
        // A null class does not reach the lookup, where it would be taken for a number. The null
        // is written all the same, because in an edited series the old class would otherwise
        // remain.
        t("NEMAProtection")
            ->SetValue(f("NEMAProtection")->IsNull()
                           ? QVariant()
                           : entry(f("NEMAProtection"), cProtectionClassNEMA));
        t("ExTempClass")
            ->SetValue(f("ExTempClass")->IsNull() ? QVariant()
                                                  : entry(f("ExTempClass"), cExClassTemp));
        if (!f("ExGroupIEC")->IsNull())
            t("ExGroupIEC")->SetAsString(StrFunc::TrimCharLR(f("ExGroupIEC")->AsString(), u';'));
        else
            t("ExGroupIEC")->Clear();
        if (!f("ExGroupNEC")->IsNull())
            t("ExGroupNEC")
                ->SetAsString(TDataModuleEActuator::SemicolonSep(f("ExGroupNEC")->AsString()));
        else
            t("ExGroupNEC")->Clear();
        to->Post();
    } catch (const Exception& e) {
        DBProcs::CancelRow(to, e, Log(), bErrorsOcc);
        return -1;
    }
    return to->FieldByName(QStringLiteral("SID"))->AsInteger();
}

// Copies one actuator and its flange rows under SeriesID. An actuator that fails is cancelled and
// logged, gets no flange rows, and the caller goes on with the next one.
void TDataModuleEActuatorXls::AddActuatorFromDB(TDataModuleEActuator& DB, TClientDataSet& Source,
                                                int32_t SeriesID) {
    TClientDataSet* to = DAFFAEActuator;
    const auto f = [&Source](const char* Name) { return Source.FieldByName(QLatin1String(Name)); };
    // An id not in the flange table gives an empty name, which the code below treats as no flange.
    const auto flangeName = [&DB](int32_t Id) {
        const QVariant name =
            DB.FAVVFlange->Lookup(QStringLiteral("VFID"), Id, QStringLiteral("Name"));
        return name.isValid() && !name.isNull() ? name.toString() : QString();
    };
    to->Append();
    try {
        to->FieldByName(QStringLiteral("SID"))->SetAsInteger(SeriesID);
        // Values go over as stored. Created, Modified and Flag also keep what the source has,
        // whereas AddActuatorFromExcel sets them anew. EID is missing from the list because the
        // exchange table numbers its own rows.
        for (const char* n :
             {"Model",          "MinTorque",     "MaxTorque",      "RunTorque",       "StallTorque",
              "MinOpT50",       "MaxOpT50",      "MinOpT60",       "MaxOpT60",        "Weight",
              "SelfLocking",    "FailDirection", "MinTemp",        "MaxTemp",         "PowerSupply",
              "MinVolt",        "MaxVolt",       "MotorModel",     "EngineSpeed",     "NomPower",
              "NomCurrent",     "MaxCurrent",    "StartUpCurrent", "CosPhi",          "HandWheelD",
              "HandWheelTurns", "MaxCylShaft",   "MaxSqShaft",     "MaxTwoFlatShaft", "Created",
              "Modified",       "Flag"})
            to->FieldByName(QLatin1String(n))->SetValue(f(n)->Value());
        if (!f("FlangeID")->IsNull() && f("FlangeID")->AsInteger() > 0) {
            const QString name = flangeName(f("FlangeID")->AsInteger());
            if (!name.isEmpty()) to->FieldByName(QStringLiteral("FlangeID"))->SetAsString(name);
        }
        to->Post();
    } catch (const Exception& e) {
        DBProcs::CancelRow(to, e, Log(), bErrorsOcc);
        return;
    }
    const int32_t eid = to->FieldByName(QStringLiteral("EID"))->AsInteger();
    // The source's EID selects the flange rows there, while eid is the number they get here, so
    // both are needed.
    if (eid <= 0 || f("EID")->IsNull()) return;
    TClientDataSet cross;
    cross.CloneCursor(DB.FAEFlCross, true);
    cross.SetIndexFieldNames(QStringLiteral("EID;VFID"));
    cross.SetFilter(QStringLiteral("EID=%1").arg(f("EID")->AsInteger()));
    cross.SetFiltered(true);
    TField* vfid = cross.FieldByName(QStringLiteral("VFID"));
    for (cross.First(); !cross.Eof(); cross.Next()) {
        if (vfid->IsNull() || vfid->AsInteger() < 1) continue;
        const QString name = flangeName(vfid->AsInteger());
        if (name.isEmpty()) continue;
        DAFFAEFlCross->Append();
        // Each flange row has a try of its own: one that is refused is cancelled and logged, while
        // the actuator and its other flanges stay.
        try {
            DAFFAEFlCross->FieldByName(QStringLiteral("EID"))->SetAsInteger(eid);
            DAFFAEFlCross->FieldByName(QStringLiteral("Flange"))->SetAsString(name);
            DAFFAEFlCross->Post();
        } catch (const Exception& e) {
            DBProcs::CancelRow(DAFFAEFlCross, e, Log(), bErrorsOcc);
        }
    }
}

namespace DMEActuatorXls {

TDataModuleEActuatorXls* DataModuleEActuatorXls() {
    if (!gModule) {
        // Created without an owner, so that no parent object deletes the module as well; the guard
        // below frees it.
        gModule = new TDataModuleEActuatorXls(nullptr);
        // Freed with the program.
        static const auto free = qScopeGuard([] {
            delete gModule;
            gModule = nullptr;
        });
    }
    return gModule;
}

} // namespace DMEActuatorXls
