/*
 * Moves actuator series between the valve database and four linked exchange tables, which can also
 * be loaded, saved and emptied as one job. On the way out a series is copied with its actuators,
 * torque rows and flange assignments. On the way in the series is found, added or overwritten,
 * then lines are fitted through the torques of its actuators, and those without usable torques are
 * left out. In merge mode the new series is a twin that is finally folded into the existing one.
 * Id counters and the remembered overwrite answer belong to the job and start afresh when the
 * tables are emptied or loaded.
 */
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
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMAVActuator.h"
#include "core/database/ExcelFile.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "modules/actuatedvalves/AVExchangeSupport.h"
#include "modules/regression/SCMRegression.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QPair>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;
using namespace AVExchange;

namespace {

// The one instance: null before Create and after Free, which callers of the accessor have to
// expect.
TDataModuleAVActuatorXls* gModule = nullptr;

constinit const TResourceString rsCancelSeriesQuery{
    u"rsAVACancelSeriesQuery", u"Soll die Konvertierung der Baureihe abgebrochen werden?"};
constinit const TResourceString rsConversionCanceled{u"rsAVAConversionCanceled",
                                                     u"Konvertierung vom Benutzer abgebrochen"};

using DBLayouts::TFieldSpec;
constexpr TFieldType I = ftInteger, F = ftFloat, W = ftWideString, D = ftDate;

// The tables are linked by ids: an actuator and a torque row carry the SID of this table. Among
// the exchange tables Drive, Acting and Type stand only here, and the conversion copies them into
// each database actuator.
constexpr TFieldSpec cSeries[] = {
    {"SID", I},
    {"Manufacturer", W, 64},
    {"Caption", W, 64},
    {"Description", W, 255},
    {"Link", W, 255},
    {"Drive", I},
    {"Acting", I},
    {"Type", I},
    {"UnitPressure", I},
    {"UnitTorque", I},
    {"UnitWeight", I},
    {"UnitVolume", I},
    {"UnitArea", I},
    {"SortCategory", I},
    {"RunAngleSpring", F},
    {"RunAngleAir", F},
    {"UnitTemperature", I},
};

// Flange keeps a single text, while assigned flanges go to the assignment table. Flag is carried
// along in both directions: an automatic run takes only database actuators with 'U', and
// MergeSeries treats those without it as the maker's.
constexpr TFieldSpec cActuator[] = {
    {"AID", I},         {"SID", I},        {"Model", W, 64}, {"Details", I}, {"FailDirection", I},
    {"MAWP", F},        {"Weight", F},     {"VolClose", F},  {"VolOpen", F}, {"Area", F},
    {"Springs", W, 64}, {"STS", F},        {"STR", F},       {"STE", F},     {"pMin", F},
    {"pMax", F},        {"Flange", W, 25}, {"MinTemp", F},   {"MaxTemp", F}, {"Created", D},
    {"Modified", D},    {"Flag", W, 1},
};

// The SID repeats what the actuator knows, so that DeleteAllValves can drop the torque rows of a
// series in one step.
constexpr TFieldSpec cTorques[] = {{"ATID", I}, {"AID", I}, {"SID", I}, {"AirPressure", F},
                                   {"ATS", F},  {"ATR", F}, {"ATE", F}, {"ATS2", F},
                                   {"ATR2", F}, {"ATE2", F}};

constexpr TFieldSpec cFlCross[] = {{"ID", I}, {"AID", I}, {"Flange", W, 25}};

constexpr TFieldSpec cFields[] = {{"FieldName", ftString, 30}, {"Column", I}};

// The six air torques of a torque row and the names of their line fields.
constexpr const char* cTorqueNames[6] = {"ATS", "ATR", "ATE", "ATS2", "ATR2", "ATE2"};
constexpr const char* cLineM[6] = {"mATS", "mATR", "mATE", "mATS2", "mATR2", "mATE2"};
constexpr const char* cLineP0[6] = {"p0ATS", "p0ATR", "p0ATE", "p0ATS2", "p0ATR2", "p0ATE2"};

// torque = m·(p − p0); null when a part of the line is missing.
QVariant TorqueFromLinearModel(const QVariant& m, const QVariant& p0, double p) {
    // With m = 20 and p0 = 1.5 a pressure of 5 gives 70. Below p0 a positive m gives a negative
    // torque, which is not cut off.
    if (m.isNull() || p0.isNull()) return QVariant();
    return m.toDouble() * (p - p0.toDouble());
}

// A value that every actuator of a series shares: unset before the first,
// null as soon as two differ or one is missing.
struct TCommonValue {
    bool Set = false;
    // -1 is a value and not null, so a series without actuators ends with -1 rather than with no
    // value.
    QVariant Value{-1};
    // Null is final: 1, 1, 2 gives null, and a later 1 does not bring the value back. A null in
    // the first call has the same effect.
    void Merge(const QVariant& Next) {
        if (!Set) {
            Set = true;
            Value = Next;
        } else if (!Value.isNull() && (Next.isNull() || Next != Value)) {
            Value = QVariant();
        }
    }
};

} // namespace

// What one series carries through its conversion.
struct TDataModuleAVActuatorXls::TSeriesConversion {
    // ConvertSeries fills the first six members by position, so their order here must not change
    // without changing the initialiser there.
    TDataModuleAVActuator& DB;
    int32_t SeriesID;
    int32_t ManufacturerID;
    QVariant Drive, Acting, Type;
    // The next free actuator, torque and flange-assignment ids.
    int32_t NextActuator = 1;
    int32_t NextTorque = 1;
    int32_t NextFlCross = 1;
    int32_t TakenOver = 0;
    // The exchange actuator being converted.
    TClientDataSet* Source = nullptr;
    // The exchange rows of the series' actuators by exchange AID, the
    // database's flanges by lower-cased name, the models of the series and
    // the flange assignments present.
    TGroupedRows Torques, Crosses;
    QHash<QString, int32_t> Flanges;
    // Grows with each actuator posted, so a model that occurs twice in the exchange data is taken
    // once.
    QSet<QString> Models;
    QSet<QPair<int32_t, int32_t>> CrossPairs;
};

// The rows of a source database that its actuators bring along, grouped once
// per copy, and the names of its flanges.
struct TDataModuleAVActuatorXls::TSourceRows {
    TGroupedRows Torques, Crosses;
    QHash<int32_t, QString> Flanges;
};

namespace {

// AirPressure and the six torques of a torque row.
const std::vector<const char*> cTorqueRow{"AirPressure", "ATS",  "ATR", "ATE",
                                          "ATS2",        "ATR2", "ATE2"};

} // namespace

// The tables are children of the module and go with it. FillColumnMap comes last because it writes
// to CDSFields, which has to exist by then.
TDataModuleAVActuatorXls::TDataModuleAVActuatorXls(QObject* Owner)
    : QObject(Owner), fSeriesOverwrite(mrNo) {
    setObjectName(QStringLiteral("DataModuleAVActuatorXls"));
    using DBLayouts::DeclaredTable;
    CDSFields = DeclaredTable(new TClientDataSet(this), "CDSFields", FieldsLayout());
    DAFFAVActSeries = DeclaredTable(new TClientDataSet(this), "DAFFAVActSeries", SeriesLayout());
    DAFFAVActuator = DeclaredTable(new TClientDataSet(this), "DAFFAVActuator", ActuatorLayout());
    DAFFAVActTorques = DeclaredTable(new TClientDataSet(this), "DAFFAVActTorques", TorquesLayout());
    DAFFAVAFlCross = DeclaredTable(new TClientDataSet(this), "DAFFAVAFlCross", FlCrossLayout());
    // A row gets its id at the moment of posting, from a counter kept per table. Code that needs
    // the id, such as AddValveFromDB for its torque rows, therefore posts first and reads it
    // afterwards.
    DAFFAVActSeries->BeforePost = [this](TDataSet& D) { TakeId(D, "SID", fSeriesID); };
    DAFFAVActuator->BeforePost = [this](TDataSet& D) { TakeId(D, "AID", fActuatorID); };
    DAFFAVActTorques->BeforePost = [this](TDataSet& D) { TakeId(D, "ATID", fTorqueID); };
    DAFFAVAFlCross->BeforePost = [this](TDataSet& D) { TakeId(D, "ID", fFlCrossID); };
    FillColumnMap();
}

TDataModuleAVActuatorXls::~TDataModuleAVActuatorXls() {
    FreeRegression();
}

const TFieldDefs& TDataModuleAVActuatorXls::SeriesLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cSeries);
    return d;
}
const TFieldDefs& TDataModuleAVActuatorXls::ActuatorLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cActuator);
    return d;
}
const TFieldDefs& TDataModuleAVActuatorXls::TorquesLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cTorques);
    return d;
}
const TFieldDefs& TDataModuleAVActuatorXls::FlCrossLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cFlCross);
    return d;
}
const TFieldDefs& TDataModuleAVActuatorXls::FieldsLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cFields);
    return d;
}

TSCMRegression& TDataModuleAVActuatorXls::Regression() {
    // Made on first use and freed after each conversion: the library's
    // exchange data outlives the calculation framework at the end of the
    // process, a document must not.
    if (!fSCMRegression) {
        // The regression gets a bare pointer to the container, so the container is made first and
        // freed last.
        if (!fMessages) fMessages = std::make_unique<TCalcMessageContainer>();
        fSCMRegression = std::make_unique<TSCMRegression>();
        TSCMRegression& r = *fSCMRegression;
        r.SetSuppressAutosave(true);
        r.SetCalcMessages(fMessages.get());
        // A straight line through the measured points, set once: each fit
        // only exchanges the points.
        r.SetActive(true);
        r.Storno();
        r.BeginSetValues();
        // EndSetValues has to run even if a setting throws, or the document would stay in its
        // input state.
        CompCalcLink::TryFinally(
            [&] {
                r.Automatic()->SetChecked(false);
                r.InputOf()->SetSwitchStatus(ioMeasuredValues);
                r.RegressionType()->SetSwitchStatus(rtPolynomial);
                r.Level()->SetValue(1);
            },
            [&] { r.EndSetValues(); });
    }
    return *fSCMRegression;
}

// Switches the document off and takes the message container from it before either is deleted.
// Without a regression there is nothing to do, so the destructor can call it even after a
// conversion has already done so.
void TDataModuleAVActuatorXls::FreeRegression() {
    if (!fSCMRegression) return;
    fSCMRegression->SetActive(false);
    fSCMRegression->SetCalcMessages(nullptr);
    fSCMRegression.reset();
    fMessages.reset();
}

void TDataModuleAVActuatorXls::AddToLogFile(const QString& Text) {
    if (FLogStrings) FLogStrings->append(Text);
}

// ---- Exchange folder ----

void TDataModuleAVActuatorXls::EmptyDAF() {
    for (TClientDataSet* t : {DAFFAVActSeries, DAFFAVActuator, DAFFAVActTorques, DAFFAVAFlCross}) {
        // EmptyDataSet needs an open table, hence the order: create it if it is closed, then empty
        // it.
        if (!t->Active()) t->CreateDataSet();
        t->EmptyDataSet();
        t->SetFiltered(false);
    }
    fSeriesID = fActuatorID = fFlCrossID = fTorqueID = 0;
    // A new job asks the overwrite question afresh.
    fSeriesOverwrite = mrNo;
}

void TDataModuleAVActuatorXls::LoadDAF(const QString& Path) {
    LoadTables({DAFFAVActSeries, DAFFAVActuator, DAFFAVActTorques, DAFFAVAFlCross}, Path,
               [this](const QString& Line) { AddToLogFile(Line); });
    // Rows added later continue above the loaded ones.
    fSeriesID = MaxOf(*DAFFAVActSeries, "SID");
    fActuatorID = MaxOf(*DAFFAVActuator, "AID");
    fTorqueID = MaxOf(*DAFFAVActTorques, "ATID");
    fFlCrossID = MaxOf(*DAFFAVAFlCross, "ID");
    fSeriesOverwrite = mrNo;
}

bool TDataModuleAVActuatorXls::SaveDAF(const QString& Path) {
    return SaveTables({DAFFAVActSeries, DAFFAVActuator, DAFFAVActTorques, DAFFAVAFlCross}, Path,
                      [this](const QString& Line) { AddToLogFile(Line); });
}

// Empties a series in the exchange tables but keeps its own record, for reading it anew. The AIDs
// have to be collected while the actuators are still there, since an assignment row knows only its
// AID and would be left behind otherwise.
void TDataModuleAVActuatorXls::DeleteAllValves(int32_t SeriesID) {
    // The flange assignments hang on the actuators, the torque rows on the series.
    for (const int32_t aid : IdsOf(DAFFAVActuator, QStringLiteral("SID=%1").arg(SeriesID), "AID"))
        DeleteWhere(DAFFAVAFlCross, "AID", aid);
    DeleteWhere(DAFFAVActuator, "SID", SeriesID);
    DeleteWhere(DAFFAVActTorques, "SID", SeriesID);
}

// ---- Database to exchange data ----

bool TDataModuleAVActuatorXls::ImportValveSeriesFromDB(TDataModuleAVActuator* aDMAVADB,
                                                       bool Automatic) {
    return ImportFromDB(
        aDMAVADB->ImportPath(), [this](const QString& Line) { AddToLogFile(Line); }, bErrorsOcc,
        [&](bool& OverwriteAll) { return ReadSeriesFromDB(*aDMAVADB, Automatic, OverwriteAll); });
}

// Copies the series that have a manufacturer into the exchange tables, in the order of their SIDs.
// False means the user stopped; series finished until then remain.
bool TDataModuleAVActuatorXls::ReadSeriesFromDB(TDataModuleAVActuator& DB, bool Automatic,
                                                bool& OverwriteAll) {
    TClientDataSet* series = DB.FAVActSeries;
    TSourceSeriesScope scope(series, "MID");
    const std::vector<int32_t> ids =
        IdsOf(series, QStringLiteral("MID>0"), "SID", QStringLiteral("SID"));
    const int count = int(ids.size());
    if (count == 0) return true;
    fStopp = false;
    scope.Show(Automatic);

    TSourceRows rows;
    // Read once and grouped by AID, which saves a search through both tables for each actuator.
    // The sort by ATID keeps the torque rows in their order within an actuator.
    rows.Torques = GroupRows(DB.FAVActTorques, "AID", QStringLiteral("SID;AID;ATID"), cTorqueRow);
    rows.Crosses = GroupRows(DB.FAVAFlCross, "AID", QStringLiteral("AID;VFID"), {"VFID"});
    rows.Flanges = NamesById(DB.FAVVFlange, "VFID", "Name");

    TClientDataSet current;
    current.CloneCursor(series, true);
    for (int k = 0; k < count; ++k) {
        if (scope.Stopped(k, count, fStopp)) return false;
        if (!current.Locate(QStringLiteral("SID"), ids[std::size_t(k)])) continue;
        const int32_t e = AddSeriesFromDB(DB, current, OverwriteAll);
        // The series was not stored, so its actuators have no place to go; nothing is deleted in
        // the exchange tables either.
        if (e == -1) continue;
        DeleteAllValves(e);
        const int32_t sid = ids[std::size_t(k)];
        TClientDataSet actuators;
        // An automatic run takes only the actuators flagged 'U', a manual one takes the whole
        // series.
        View(actuators, DB.FAVActuator,
             Automatic ? QStringLiteral("(Flag='U') and (SID=%1)").arg(sid)
                       : QStringLiteral("SID=%1").arg(sid),
             QStringLiteral("AID"));
        const int n = actuators.RecordCount();
        int j = 0;
        for (actuators.First(); !actuators.Eof(); actuators.Next()) {
            AddValveFromDB(e, rows, actuators);
            // The share of the current series is added to the finished ones: actuator 5 of 10 in
            // the second of four series gives (0.5 + 1) / 4 = 0.375.
            FormProgressLink::Progress().SetProgress((Extended(++j) / std::max(n, 1) + k) / count);
        }
        AddToLogFile(rsNumReadA(n));
    }
    return true;
}

int32_t TDataModuleAVActuatorXls::AddSeriesFromDB(TDataModuleAVActuator& DB, TClientDataSet& Series,
                                                  bool& OverwriteAll) {
    TClientDataSet* to = DAFFAVActSeries;
    const QString caption = Fld(Series, "SeriesName")->AsString();
    const QString manufacturer = MakerName(DB.FAVActManufacturer, Fld(Series, "MID")->AsInteger());
    return StoreExchangeSeries(
        to, "SID", caption, manufacturer, OverwriteAll,
        [this](const QString& Line) { AddToLogFile(Line); }, bErrorsOcc,
        [&] {
            // Exchange field first, database field second; CopyFields takes the target's name in
            // front, which is why InsertSeriesInTable lists the same pairs the other way round.
            static constexpr const char* const same[][2] = {{"Description", "Description"},
                                                            {"Link", "Link"},
                                                            {"Drive", "SerDrive"},
                                                            {"Acting", "SerActing"},
                                                            {"Type", "SerATypeID"},
                                                            {"UnitPressure", "UnitPressure"},
                                                            {"UnitTorque", "UnitTorque"},
                                                            {"UnitWeight", "UnitWeight"},
                                                            {"UnitVolume", "UnitVolume"},
                                                            {"UnitArea", "UnitArea"},
                                                            {"SortCategory", "SortCategory"},
                                                            {"RunAngleSpring", "RunAngleSpring"},
                                                            {"RunAngleAir", "RunAngleAir"},
                                                            {"UnitTemperature", "UnitTemperature"}};
            CopyFields(to, &Series, same);
        });
}

// Adds one actuator with its flange name, torque rows and assignments under the exchange series
// SeriesID. Returns the new exchange AID, or -1 when the actuator itself was not posted; a torque
// row that fails does not take the actuator back.
int32_t TDataModuleAVActuatorXls::AddValveFromDB(int32_t SeriesID, const TSourceRows& Rows,
                                                 TClientDataSet& Actuator) {
    TClientDataSet* to = DAFFAVActuator;
    const auto from = [&Actuator](const char* Name) { return Fld(Actuator, Name); };
    const TLog log = [this](const QString& Line) { AddToLogFile(Line); };
    if (!PostLogged(
            to,
            [&] {
                Fld(to, "SID")->SetAsInteger(SeriesID);
                static constexpr const char* const same[][2] = {{"Model", "Model"},
                                                                {"Details", "ATDetails"},
                                                                {"FailDirection", "FailDirection"},
                                                                {"MAWP", "MAWP"},
                                                                {"Weight", "Weight"},
                                                                {"VolClose", "VolClose"},
                                                                {"VolOpen", "VolOpen"},
                                                                {"Area", "Area"},
                                                                {"Springs", "Springs"},
                                                                {"STS", "STS"},
                                                                {"STR", "STR"},
                                                                {"STE", "STE"},
                                                                {"pMin", "Apmin"},
                                                                {"pMax", "Apmax"},
                                                                {"Created", "Created"},
                                                                {"Modified", "Modified"},
                                                                {"Flag", "Flag"},
                                                                {"MinTemp", "MinTemp"},
                                                                {"MaxTemp", "MaxTemp"}};
                CopyFields(to, &Actuator, same);
                SetFlangeName(to, from("FlangeID"), Rows.Flanges);
            },
            log, bErrorsOcc))
        return -1;
    const int32_t aid = Fld(to, "AID")->AsInteger();
    const int32_t dbAid = from("AID")->AsInteger();

    TClientDataSet* torques = DAFFAVActTorques;
    const auto addTorque = [&](const TFieldValues& Values) {
        PostLogged(
            torques,
            [&] {
                Fld(torques, "AID")->SetAsInteger(aid);
                Fld(torques, "SID")->SetAsInteger(SeriesID);
                SetValues(torques, Values);
            },
            log, bErrorsOcc);
    };
    const auto torqueRows = Rows.Torques.find(dbAid);
    if (torqueRows != Rows.Torques.end()) {
        for (const TRowValues& row : torqueRows->second) {
            TFieldValues values;
            for (std::size_t i = 0; i < cTorqueRow.size(); ++i)
                values.emplace_back(cTorqueRow[i], row[i]);
            addTorque(values);
        }
    } else {
        // Two rows from the actuator's air-torque lines.
        bool has = false;
        const double a = Number(from("Apmin")->Value(), has);
        const double b = Number(from("Apmax")->Value(), has);
        double p1 = std::min(a, b), p2 = std::max(a, b);
        // Two different positive pressures are needed, or the computed rows could not carry a
        // line. 3 and 8 are used as they are; 6 and 6 or 0 and 8 are replaced by 5 and 10.
        if (!(p1 > 0) || p1 == p2) {
            p1 = 5;
            p2 = 10;
        }
        // With m = 20 and p0 = 1 the rows become 5 / 80 and 10 / 180, from which FitTorqueCurve
        // gets the same line back.
        for (const double p : {p1, p2}) {
            TFieldValues values{{"AirPressure", p}};
            for (int i = 0; i < 6; ++i)
                values.emplace_back(
                    cTorqueNames[i],
                    TorqueFromLinearModel(from(cLineM[i])->Value(), from(cLineP0[i])->Value(), p));
            addTorque(values);
        }
    }

    AddExchangeCrosses(DAFFAVAFlCross, "AID", aid, Rows.Crosses, dbAid, Rows.Flanges, log,
                       bErrorsOcc);
    return aid;
}

// ---- Exchange data to the database ----

void TDataModuleAVActuatorXls::DAFSeriesToDB(const QString& AManufacturer, const QString& ASeries,
                                             bool Automatic) {
    // Reset here and set by ConvertSeries when the user gives up, so it tells about the last
    // series.
    fCanceled = false;
    TDataModuleAVActuator& db = *DMAVActuator::DataModuleAVActuator();
    // The steps below filter both tables their own way; afterwards their
    // filters are off and hold the texts they held before, so that a user
    // of the database who switches one on again gets the rows it expects.
    const TFiltersOff filters({db.FAVActSeries, db.FAVActuator});
    // Runs on exceptions too, so the regression made for this series does not outlast it.
    const auto end = qScopeGuard([&] { FreeRegression(); });
    ConvertLogged(
        ASeries, [this](const QString& Line) { AddToLogFile(Line); },
        [&] {
            const int32_t manId = InsertManufacturerInTable(db, AManufacturer);
            // Limits the search for the series to this manufacturer, as another one may use the
            // same series name.
            FilterBy(db.FAVActSeries, QStringLiteral("MID=%1").arg(manId));
            int32_t seriesId = -1;
            if (manId > 0) seriesId = InsertSeriesInTable(db, manId, AManufacturer, ASeries);
            if (seriesId > 0) {
                AddToLogFile(QStringLiteral("-> ") + AManufacturer + QStringLiteral(", ") +
                             ASeries);
                ConvertSeries(db, seriesId, manId, AManufacturer, ASeries, Automatic);
            }
        });
}

int32_t TDataModuleAVActuatorXls::InsertManufacturerInTable(TDataModuleAVActuator& DB,
                                                            const QString& AManufacturer) {
    return FindOrAddMaker(DB.FAVActManufacturer, AManufacturer,
                          [&DB] { return DB.GetMaxManufacturerID(); });
}

// Returns the database SID to fill, or -1 if the exchange tables do not hold the series.
// TargetSeries chooses the record with the help of the overwrite answer and the merge settings; if
// it asks for an overwrite, the old actuators are deleted and the record is written again under
// the same id.
int32_t TDataModuleAVActuatorXls::InsertSeriesInTable(TDataModuleAVActuator& DB,
                                                      int32_t ManufacturerID,
                                                      const QString& AManufacturer,
                                                      const QString& ASeries) {
    TClientDataSet ex;
    if (!LocateExchangeSeries(ex, DAFFAVActSeries, ASeries, AManufacturer)) return -1;
    TClientDataSet* series = DB.FAVActSeries;
    // The series values in the order of the database record.
    const auto write = [&](int32_t Id) {
        Fld(series, "SID")->SetAsInteger(Id);
        Fld(series, "MID")->SetAsInteger(ManufacturerID);
        Fld(series, "SeriesName")->SetAsString(ASeries);
        static constexpr const char* const copied[][2] = {{"Description", "Description"},
                                                          {"Link", "Link"},
                                                          {"SerATypeID", "Type"},
                                                          {"SerActing", "Acting"},
                                                          {"SerDrive", "Drive"},
                                                          {"UnitPressure", "UnitPressure"},
                                                          {"UnitTorque", "UnitTorque"},
                                                          {"UnitWeight", "UnitWeight"},
                                                          {"UnitVolume", "UnitVolume"},
                                                          {"UnitArea", "UnitArea"},
                                                          {"SortCategory", "SortCategory"},
                                                          {"RunAngleSpring", "RunAngleSpring"},
                                                          {"RunAngleAir", "RunAngleAir"},
                                                          {"UnitTemperature", "UnitTemperature"}};
        CopyFields(series, &ex, copied);
        // Cleared because these two are derived from the actuators: ConvertSeries fills them at
        // its end if the whole series agrees on a value.
        Fld(series, "SerATDetails")->Clear();
        Fld(series, "SerFailDirection")->Clear();
    };

    bool overwrite = false;
    const int32_t id = TargetSeries(
        series, "SID", ASeries, {FMergeModus, fMergeSeriesID, fMergeNecessary}, fSeriesOverwrite,
        [this](const QString& Line) { AddToLogFile(Line); }, [&DB] { return DB.GetMaxSeriesID(); },
        write, overwrite);
    if (!overwrite) return id;
    DB.DeleteValveOfSeries(id, false);
    DB.FAVActTorques->SetFiltered(false);
    AddToLogFile(rsDoOverwriteSeries(ASeries));
    // The filter on the manufacturer may hide the record, so a failed search is repeated without
    // it.
    if (!series->Locate(QStringLiteral("SID"), id)) {
        series->SetFiltered(false);
        series->Locate(QStringLiteral("SID"), id);
    }
    PostRow(
        series, [&] { write(id); }, false);
    return id;
}

// Takes the actuators of one exchange series over into the database series SeriesID, which
// InsertSeriesInTable has prepared. A failing actuator is logged and the user decides whether to
// go on, so one bad row need not cost the rest. After a cancel, too, the common values are stored,
// a twin is merged and the count is logged.
void TDataModuleAVActuatorXls::ConvertSeries(TDataModuleAVActuator& DB, int32_t SeriesID,
                                             int32_t ManufacturerID, const QString& AManufacturer,
                                             const QString& ASeries, bool Automatic) {
    TClientDataSet ex;
    if (!LocateExchangeSeries(ex, DAFFAVActSeries, ASeries, AManufacturer)) return;
    TSeriesConversion c{DB,
                        SeriesID,
                        ManufacturerID,
                        Fld(ex, "Drive")->Value(),
                        Fld(ex, "Acting")->Value(),
                        Fld(ex, "Type")->Value()};
    const int32_t exchangeId = Fld(ex, "SID")->AsInteger();
    TClientDataSet actuators;
    View(actuators, DAFFAVActuator, QStringLiteral("SID = %1").arg(exchangeId),
         QStringLiteral("AID"));
    c.Source = &actuators;
    // The rows the actuators bring along and what the database holds, each
    // read once for the series.
    {
        std::unordered_set<int32_t> ids;
        for (actuators.First(); !actuators.Eof(); actuators.Next())
            ids.insert(Fld(actuators, "AID")->AsInteger());
        c.Torques = GroupRows(DAFFAVActTorques, "AID", QStringLiteral("ATID"), cTorqueRow, &ids);
        c.Crosses = GroupRows(DAFFAVAFlCross, "AID", QStringLiteral("ID"), {"Flange"}, &ids);
        c.Flanges = FlangeIdsByName(DB.FAVVFlange);
        TClientDataSet present;
        View(present, DB.FAVActuator, QStringLiteral("SID=%1").arg(SeriesID));
        for (present.First(); !present.Eof(); present.Next())
            c.Models.insert(Fld(present, "Model")->AsString());
        c.CrossPairs = PairsOf(DB.FAVAFlCross, "AID", "VFID");
    }

    const TShownProgress shown(rsConversion(AManufacturer, ASeries), !Automatic, true);
    FormProgressLink::IProgress& progress = shown.Progress();

    // The counters are fetched once and counted on in memory, so nothing else may add such rows
    // during the conversion.
    c.NextActuator = DB.GetMaxActuatorID();
    c.NextTorque = DB.GetMaxTorqueID();
    c.NextFlCross = DB.GetMaxFlCrossID();
    TCommonValue failDirection, details;
    const int32_t count = actuators.RecordCount();
    int32_t n = 0;
    for (actuators.First(); !actuators.Eof(); actuators.Next()) {
        ++n;
        const QString model = Fld(actuators, "Model")->AsString();
        try {
            // Merged before the insertion, so an actuator that is then refused still has a say in
            // the common value.
            failDirection.Merge(Fld(actuators, "FailDirection")->Value());
            details.Merge(Fld(actuators, "Details")->Value());
            InsertValveInTable(c);
            progress.SetProgress(Extended(n) / Extended(std::max(count, 1)));
            QCoreApplication::processEvents();
            // A cancel is thrown as an error so that it ends in the handler below, which logs it
            // and asks. If the user then prefers to go on, the loop continues with the next
            // actuator; the current one has already been dealt with.
            if (progress.Canceled()) throw EConversion(rsConversionCanceled());
        } catch (const std::exception& e) {
            if (CancelAfterFailure(rsErrorAtValveA(MessageOf(e), model), rsCancelSeriesQuery(),
                                   [this](const QString& Line) { AddToLogFile(Line); })) {
                fCanceled = true;
                break;
            }
        }
    }
    if (!failDirection.Value.isNull() || !details.Value.isNull()) {
        TClientDataSet* series = DB.FAVActSeries;
        DBScopes::TFilterOff off(series);
        if (series->Locate(QStringLiteral("SID"), SeriesID))
            PostRow(
                series,
                [&] {
                    Fld(series, "SerFailDirection")->SetValue(failDirection.Value);
                    Fld(series, "SerATDetails")->SetValue(details.Value);
                },
                false);
    }
    if (FMergeModus && fMergeNecessary) MergeSeries(DB, SeriesID, AManufacturer, ASeries);
    AddToLogFile(rsXValvesTookOverAct(c.TakenOver, count));
}

bool TDataModuleAVActuatorXls::ValveAlreadyExists(TSeriesConversion& C, const QString& Model) {
    // The model is compared as a value: whatever characters it holds, it
    // never becomes part of a filter expression; an empty model matches a
    // missing one.
    return C.Models.contains(Model);
}

// Writes one actuator in three steps: torque rows, the actuator with its fitted lines, flange
// assignments. The torques come first because they decide whether the actuator is accepted and
// supply the lines for its record. -1 stands for a refusal, which also clears fAllValvesOvertaken;
// database errors leave as exceptions and are handled in ConvertSeries.
int32_t TDataModuleAVActuatorXls::InsertValveInTable(TSeriesConversion& C) {
    TClientDataSet& ex = *C.Source;
    const auto f = [&ex](const char* Name) { return Fld(ex, Name)->Value(); };
    const QString model = Fld(ex, "Model")->AsString();
    const QString flange = Fld(ex, "Flange")->AsString().trimmed();
    const QVariant created = DateOrToday(f("Created"));
    const QVariant modified = DateOrToday(f("Modified"));
    QVariant flangeId = FlangeIdOf(C.Flanges, flange, [&](const QString& Name) {
        AddToLogFile(rsErrorAtValveA(rsFlangeClassNotFound(Name), model));
    });

    if (ValveAlreadyExists(C, model)) {
        fAllValvesOvertaken = false;
        AddToLogFile(rsIgnoreActuatorChanges(model));
        return -1;
    }
    // A refusal for missing torques uses up the number, so the AIDs may have gaps.
    const int32_t aid = C.NextActuator++;
    // 0 to 5 take the slopes and 6 to 11 the pressures at zero torque, both in the order ATS, ATR,
    // ATE, ATS2, ATR2, ATE2. The line of ATR2 is thus lines[4] with lines[10].
    QVariant lines[12];
    QVariant apmin = f("pMin"), apmax = f("pMax");
    if (!InsertTorquesInTable(C, Fld(ex, "AID")->AsInteger(), aid, model, lines, apmin, apmax)) {
        fAllValvesOvertaken = false;
        AddToLogFile(rsActuatorTorquesMissing(model));
        return -1;
    }
    ++C.TakenOver;
    // An actuator whose flanges stand in its assignments.
    const std::vector<int32_t> flanges = FlangesOf(C, Fld(ex, "AID")->AsInteger(), model);
    // -1 stands in for the single flange, so the assignments alone hold the flanges.
    if (!flanges.empty()) flangeId = -1;
    TClientDataSet* to = C.DB.FAVActuator;
    const TFieldValues values{{"AID", aid},
                              {"SID", C.SeriesID},
                              {"MID", C.ManufacturerID},
                              {"Model", f("Model")},
                              {"STS", f("STS")},
                              {"STR", f("STR")},
                              {"STE", f("STE")},
                              {"ATypeID", C.Type},
                              {"mATS", lines[0]},
                              {"mATR", lines[1]},
                              {"mATE", lines[2]},
                              {"p0ATS", lines[6]},
                              {"p0ATR", lines[7]},
                              {"p0ATE", lines[8]},
                              {"Apmin", apmin},
                              {"Apmax", apmax},
                              {"Springs", f("Springs")},
                              {"Area", f("Area")},
                              {"Acting", C.Acting},
                              {"VolClose", f("VolClose")},
                              {"VolOpen", f("VolOpen")},
                              {"MAWP", f("MAWP")},
                              {"Weight", f("Weight")},
                              {"ATDetails", f("Details")},
                              {"FailDirection", f("FailDirection")},
                              {"Drive", C.Drive},
                              {"mATS2", lines[3]},
                              {"mATR2", lines[4]},
                              {"mATE2", lines[5]},
                              {"p0ATS2", lines[9]},
                              {"p0ATR2", lines[10]},
                              {"p0ATE2", lines[11]},
                              {"Created", created},
                              {"Modified", modified},
                              {"Flag", f("Flag")},
                              {"FlangeID", flangeId},
                              {"MinTemp", f("MinTemp")},
                              {"MaxTemp", f("MaxTemp")}};
    {
        DBScopes::TFilterOff off(to);
        PostRow(to, [&] { SetValues(to, values); });
    }
    // Entered after the post: if that fails, a later row with the same model still gets its
    // chance.
    C.Models.insert(model);
    InsertFlCrossInTable(C, flanges, aid);
    return aid;
}

// Fits torque = m * (p - p0) to pairs of pressure and torque. The line stays unfitted when the
// points do not determine one, which the caller checks with Fitted(). Pairs lacking a value are
// left out of the fit.
TDataModuleAVActuatorXls::TLine
TDataModuleAVActuatorXls::FitTorqueCurve(const std::vector<std::pair<QVariant, QVariant>>& Points) {
    TLine line;
    // One point is joined to the origin: 120 at a pressure of 6 gives m = 20 and p0 = 0. A
    // pressure or torque of 0 or below gives no line. The number of points counts here, complete
    // or not, so two points of which one lacks its torque do not get this treatment.
    if (Points.size() == 1) {
        bool hasP = false, hasT = false;
        const double p = Number(Points.front().first, hasP);
        const double t = Number(Points.front().second, hasT);
        if (hasP && hasT && p > 0 && t > 0) {
            line.m = t / p;
            line.p0 = 0.0;
        }
        return line;
    }
    // A straight line needs two points with both values.
    const auto complete = std::count_if(Points.begin(), Points.end(), [](const auto& P) {
        bool hasP = false, hasT = false;
        Number(P.first, hasP);
        Number(P.second, hasT);
        return hasP && hasT;
    });
    if (complete < 2) return line;
    TSCMRegression& r = Regression();
    r.BeginSetValues();
    // The points are exchanged inside one input bracket, which is closed even if adding a value
    // throws; the results are read after it.
    CompCalcLink::TryFinally(
        [&] {
            r.ClearMeasuredValues();
            for (const auto& [pressure, torque] : Points) {
                bool hasP = false, hasT = false;
                const double p = Number(pressure, hasP);
                const double t = Number(torque, hasT);
                if (hasP && hasT) r.AddMeasuredValue(p, t);
            }
        },
        [&] { r.EndSetValues(); });
    const Extended k0 = r.k0()->GetValue();
    const Extended k1 = r.k1()->GetValue();
    // A flat line has no single pressure at which the torque is zero, and k1 is the divisor below,
    // so it counts as unfitted.
    if (MathUtil::IsAvail(k0) && MathUtil::IsAvail(k1) && k1 != 0) {
        line.m = double(k1);
        // k0 + k1 * p equals k1 * (p - p0) with p0 = -k0 / k1. The points 5 / 80 and 10 / 180 give
        // k1 = 20, k0 = -20 and p0 = 1.
        line.p0 = double(-k0 / k1);
        const Extended deviation = r.MaxDeviation()->GetValue();
        if (MathUtil::IsAvail(deviation)) line.MaxDeviation = deviation;
    }
    return line;
}

// Fits the six lines and copies the torque rows under the new AID. The refusals come before the
// first row is appended, so false leaves no torque rows behind. Lines, and for a single row Apmin
// and Apmax, are outputs the caller writes into the actuator.
bool TDataModuleAVActuatorXls::InsertTorquesInTable(TSeriesConversion& C, int32_t ExchangeAID,
                                                    int32_t NewAID, const QString& Model,
                                                    QVariant Lines[12], QVariant& Apmin,
                                                    QVariant& Apmax) {
    static const std::vector<TRowValues> none;
    const auto group = C.Torques.find(ExchangeAID);
    const std::vector<TRowValues>& rows = group == C.Torques.end() ? none : group->second;
    const int count = int(rows.size());
    if (count == 0) return false;
    if (count == 1) {
        bool has = false;
        if (!(Number(rows.front()[0], has) > 0)) return false;
    }
    // The six lines; no line for a torque of set 1 fails the actuator.
    Extended maxDeviation = 0;
    for (int i = 0; i < 6; ++i) {
        std::vector<std::pair<QVariant, QVariant>> points;
        for (const TRowValues& row : rows)
            points.emplace_back(row[0], row[std::size_t(i) + 1]);
        const TLine line = FitTorqueCurve(points);
        Lines[i] = line.m;
        Lines[i + 6] = line.p0;
        if (line.Fitted()) maxDeviation = std::max(maxDeviation, line.MaxDeviation);
        if (i < 3 && !line.Fitted()) return false;
    }
    // With Acting 2 a missing line of the second set is taken from the first: for i = 3, slope 3
    // comes from 0 and zero pressure 9 from 6. The torque rows below are still copied as they are,
    // with their gaps.
    if (C.Acting.toInt() == 2)
        for (int i = 3; i < 6; ++i)
            if (Lines[i].isNull()) {
                Lines[i] = Lines[i - 3];
                Lines[i + 6] = Lines[i + 3];
            }

    TClientDataSet* to = C.DB.FAVActTorques;
    DBScopes::TFilterOff off(to);
    for (const TRowValues& row : rows) {
        to->Append();
        try {
            Fld(to, "ATID")->SetAsInteger(C.NextTorque++);
            Fld(to, "AID")->SetAsInteger(NewAID);
            Fld(to, "SID")->SetAsInteger(C.SeriesID);
            for (std::size_t i = 0; i < cTorqueRow.size(); ++i)
                Fld(to, cTorqueRow[i])->SetValue(row[i]);
            to->Post();
        } catch (...) {
            // The half-filled record must not stay open in the table, or the next actuator would
            // meet it. The error goes on to ConvertSeries.
            to->Cancel();
            throw;
        }
    }
    if (count == 1) {
        Apmin = Apmax = rows.front()[0];
        AddToLogFile(Model + QStringLiteral(": Only one record for air pressure torques given"));
    }
    // The largest deviation among the fitted lines counts; the actuator is reported but taken over
    // all the same.
    if (maxDeviation > 5)
        AddToLogFile(Model + QStringLiteral(": Maximum deviation ") +
                     QString::number(double(maxDeviation), 'g', QLocale::FloatingPointShortest) +
                     u'%');
    return true;
}

// Translates the flange names assigned to an exchange actuator into ids of the database. An
// unknown name is logged with the model and does not lead to a refusal of the actuator.
std::vector<int32_t> TDataModuleAVActuatorXls::FlangesOf(TSeriesConversion& C, int32_t ExchangeAID,
                                                         const QString& Model) {
    // An actuator's flange id of 0 or below stands for none.
    return AssignedFlanges(
        C.Crosses, ExchangeAID, C.Flanges,
        [&](const QString& Name) {
            AddToLogFile(rsErrorAtValveA(rsFlangeClassNotFound(Name), Model));
        },
        true);
}

// Called after the actuator is posted, since the assignments refer to its AID. The counter and the
// known pairs belong to the whole series conversion.
void TDataModuleAVActuatorXls::InsertFlCrossInTable(TSeriesConversion& C,
                                                    const std::vector<int32_t>& Flanges,
                                                    int32_t NewAID) {
    InsertFlangeCrosses(C.DB.FAVAFlCross, "AID", NewAID, Flanges, C.NextFlCross, C.CrossPairs);
}

// Folds the twin series TwinID into the existing one and removes it. Say the existing series has
// models A and B and the twin B and C: C is moved over, for B ExistingStays picks one of the two
// records and the other is deleted, and A remains.
void TDataModuleAVActuatorXls::MergeSeries(TDataModuleAVActuator& DB, int32_t TwinID,
                                           const QString& AManufacturer, const QString& ASeries) {
    const int32_t existing = fMergeSeriesID;
    TShownProgress shown(rsMergeSeries(AManufacturer, ASeries), false, false);
    FormProgressLink::IProgress& progress = shown.Progress();
    struct TActuator {
        int32_t AID;
        QString Model;
        bool Maker;
        QVariant Modified;
    };
    // The list is a copy, so the callers can move and delete the listed actuators while they go
    // through it. Models are trimmed for the comparison, so a trailing space does not make a
    // second model.
    const auto actuatorsOf = [&DB](int32_t Series) {
        std::vector<TActuator> list;
        TClientDataSet view;
        View(view, DB.FAVActuator, QStringLiteral("SID = %1").arg(Series), QStringLiteral("AID"));
        for (view.First(); !view.Eof(); view.Next())
            list.push_back({Fld(view, "AID")->AsInteger(), Fld(view, "Model")->AsString().trimmed(),
                            Fld(view, "Flag")->AsString() != u"U", DateOf(Fld(view, "Modified"))});
        return list;
    };
    // Changes the series of the actuator and leaves its AID alone, so rows that refer to the AID
    // still fit.
    const auto move = [&DB, existing](int32_t AID) {
        TClientDataSet* t = DB.FAVActuator;
        DBScopes::TFilterOff off(t);
        if (!t->Locate(QStringLiteral("AID"), AID)) return;
        PostRow(
            t, [&] { Fld(t, "SID")->SetAsInteger(existing); }, false);
    };
    // Whatever happens in the loop, the twin goes with whatever it still holds.
    const auto removeTwin = [&] {
        shown.Close();
        // After a full loop this finds nothing, since each twin was moved or deleted; after an
        // error it removes the rest before the series record goes.
        for (const TActuator& a : actuatorsOf(TwinID))
            DB.DeleteValve(a.AID);
        TClientDataSet* series = DB.FAVActSeries;
        DBScopes::TFilterOff off(series);
        if (series->Locate(QStringLiteral("SID"), TwinID)) series->Delete();
        DB.FAVActuator->SetFiltered(false);
    };
    try {
        const std::vector<TActuator> twins = actuatorsOf(TwinID);
        int n = 0;
        for (const TActuator& twin : twins) {
            progress.SetProgress(Extended(++n) / Extended(twins.size()));
            QCoreApplication::processEvents();
            // Read again for each twin, because the moves change the list: a second twin with the
            // same trimmed model meets the first one here.
            const std::vector<TActuator> present = actuatorsOf(existing);
            const auto match =
                std::find_if(present.begin(), present.end(),
                             [&twin](const TActuator& a) { return a.Model == twin.Model; });
            if (match == present.end()) {
                move(twin.AID);
                continue;
            }
            const bool keepExisting =
                ExistingStays(match->Maker, match->Modified, twin.Maker, twin.Modified);
            if (keepExisting) {
                DB.DeleteValve(twin.AID);
            } else {
                // The old record goes before the new one takes its place, so the series does not
                // hold the model twice.
                DB.DeleteValve(match->AID);
                move(twin.AID);
            }
        }
    } catch (const std::exception&) {
        // The loop ends; the twin is removed all the same.
    }
    removeTwin();
}

namespace DMAVActuatorXls {

TDataModuleAVActuatorXls* DataModuleAVActuatorXls() {
    return gModule;
}

void Create() {
    // A second call keeps the existing module. It has no owner, so Free is what deletes it.
    if (!gModule) gModule = new TDataModuleAVActuatorXls(nullptr);
}

void Free() {
    TDataModuleAVActuatorXls* module = gModule;
    // The pointer is cleared before the deletion, so whoever asks for the module while it is being
    // destroyed gets null.
    gModule = nullptr;
    delete module;
}

} // namespace DMAVActuatorXls
