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
#include "core/database/ExcelFile.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMAVActuator.h"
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

TDataModuleAVActuatorXls* gModule = nullptr;

constinit const TResourceFormat<QString> rsSaveDAFError{
    {u"rsSaveDAFError",
     u"Beim Speichern des Datenaustauschformats ist ein Fehler aufgetreten: %s"}};
constinit const TResourceString rsCancelSeriesQuery{
    u"rsAVACancelSeriesQuery", u"Soll die Konvertierung der Baureihe abgebrochen werden?"};
constinit const TResourceString rsConversionCanceled{u"rsAVAConversionCanceled",
                                                     u"Konvertierung vom Benutzer abgebrochen"};

using DBLayouts::TFieldSpec;
constexpr TFieldType I = ftInteger, F = ftFloat, W = ftWideString, D = ftDate;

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

constexpr TFieldSpec cActuator[] = {
    {"AID", I},         {"SID", I},        {"Model", W, 64}, {"Details", I}, {"FailDirection", I},
    {"MAWP", F},        {"Weight", F},     {"VolClose", F},  {"VolOpen", F}, {"Area", F},
    {"Springs", W, 64}, {"STS", F},        {"STR", F},       {"STE", F},     {"pMin", F},
    {"pMax", F},        {"Flange", W, 25}, {"MinTemp", F},   {"MaxTemp", F}, {"Created", D},
    {"Modified", D},    {"Flag", W, 1},
};

constexpr TFieldSpec cTorques[] = {{"ATID", I}, {"AID", I}, {"SID", I}, {"AirPressure", F},
                                   {"ATS", F},  {"ATR", F}, {"ATE", F}, {"ATS2", F},
                                   {"ATR2", F}, {"ATE2", F}};

constexpr TFieldSpec cFlCross[] = {{"ID", I}, {"AID", I}, {"Flange", W, 25}};

constexpr TFieldSpec cFields[] = {{"FieldName", ftString, 30}, {"Column", I}};

// The six air torques of a torque row and the names of their line fields.
constexpr const char* cTorqueNames[6] = {"ATS", "ATR", "ATE", "ATS2", "ATR2", "ATE2"};
constexpr const char* cLineM[6] = {"mATS", "mATR", "mATE", "mATS2", "mATR2", "mATE2"};
constexpr const char* cLineP0[6] = {"p0ATS", "p0ATR", "p0ATE", "p0ATS2", "p0ATR2", "p0ATE2"};

// Answers that stand for the rest of a job: no question while one is kept.
bool AnswerStands(int32_t Answer) {
    return Answer == mrNoToAll || Answer == mrYesToAll;
}

// torque = m·(p − p0); null when a part of the line is missing.
QVariant TorqueFromLinearModel(const QVariant& m, const QVariant& p0, double p) {
    if (m.isNull() || p0.isNull()) return QVariant();
    return m.toDouble() * (p - p0.toDouble());
}

// A value that every actuator of a series shares: unset before the first,
// null as soon as two differ or one is missing.
struct TCommonValue {
    bool Set = false;
    QVariant Value{-1};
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

TDataModuleAVActuatorXls::TDataModuleAVActuatorXls(QObject* Owner)
    : QObject(Owner), fSeriesOverwrite(mrNo) {
    setObjectName(QStringLiteral("DataModuleAVActuatorXls"));
    using DBLayouts::DeclaredTable;
    CDSFields = DeclaredTable(new TClientDataSet(this), "CDSFields", FieldsLayout());
    DAFFAVActSeries = DeclaredTable(new TClientDataSet(this), "DAFFAVActSeries", SeriesLayout());
    DAFFAVActuator = DeclaredTable(new TClientDataSet(this), "DAFFAVActuator", ActuatorLayout());
    DAFFAVActTorques = DeclaredTable(new TClientDataSet(this), "DAFFAVActTorques", TorquesLayout());
    DAFFAVAFlCross = DeclaredTable(new TClientDataSet(this), "DAFFAVAFlCross", FlCrossLayout());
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
        if (!t->Active()) t->CreateDataSet();
        t->EmptyDataSet();
        t->SetFiltered(false);
    }
    fSeriesID = fActuatorID = fFlCrossID = fTorqueID = 0;
    // A new job asks the overwrite question afresh.
    fSeriesOverwrite = mrNo;
}

void TDataModuleAVActuatorXls::LoadDAF(const QString& Path) {
    AddToLogFile(rsDAFPath(Path));
    AddToLogFile(QString());
    const TClientDataSet* tables[] = {DAFFAVActSeries, DAFFAVActuator, DAFFAVActTorques,
                                      DAFFAVAFlCross};
    try {
        for (const TClientDataSet* t : tables) {
            auto* table = const_cast<TClientDataSet*>(t);
            table->SetFiltered(false);
            table->LoadFromFile(DBClient::TableFileName(Path, t->Name() + QStringLiteral(".CDS")));
        }
    } catch (const std::exception& e) {
        const QString text = rsLoadDAFError(MessageOf(e));
        YRKMessageDlg(text, mtError, {mbOK}, 0);
        AddToLogFile(text);
        for (const TClientDataSet* t : tables) {
            auto* table = const_cast<TClientDataSet*>(t);
            if (!table->Active()) table->CreateDataSet();
        }
    }
    // Rows added later continue above the loaded ones.
    fSeriesID = MaxOf(*DAFFAVActSeries, "SID");
    fActuatorID = MaxOf(*DAFFAVActuator, "AID");
    fTorqueID = MaxOf(*DAFFAVActTorques, "ATID");
    fFlCrossID = MaxOf(*DAFFAVAFlCross, "ID");
    fSeriesOverwrite = mrNo;
}

bool TDataModuleAVActuatorXls::SaveDAF(const QString& Path) {
    try {
        for (TClientDataSet* t :
             {DAFFAVActSeries, DAFFAVActuator, DAFFAVActTorques, DAFFAVAFlCross})
            t->SaveToFile(Path + t->Name() + QStringLiteral(".CDS"));
    } catch (const std::exception& e) {
        const QString text = rsSaveDAFError(MessageOf(e));
        YRKMessageDlg(text, mtError, {mbOK}, 0);
        AddToLogFile(text);
        return false;
    }
    return true;
}

void TDataModuleAVActuatorXls::DeleteAllValves(int32_t SeriesID) {
    const auto deleteWhere = [](TClientDataSet* Table, const char* Field, int32_t Value) {
        DBScopes::TFilterOff off(Table);
        TField* f = Fld(Table, Field);
        Table->First();
        while (!Table->Eof()) {
            if (!f->IsNull() && f->AsInteger() == Value)
                Table->Delete();
            else
                Table->Next();
        }
    };
    std::vector<int32_t> actuators;
    {
        TClientDataSet view;
        View(view, DAFFAVActuator, QStringLiteral("SID=%1").arg(SeriesID));
        for (view.First(); !view.Eof(); view.Next())
            actuators.push_back(Fld(view, "AID")->AsInteger());
    }
    for (int32_t aid : actuators)
        deleteWhere(DAFFAVAFlCross, "AID", aid);
    deleteWhere(DAFFAVActuator, "SID", SeriesID);
    deleteWhere(DAFFAVActTorques, "SID", SeriesID);
}

// ---- Database to exchange data ----

bool TDataModuleAVActuatorXls::ImportValveSeriesFromDB(TDataModuleAVActuator* aDMAVADB,
                                                       bool Automatic) {
    const TDateTime stamp = Rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
    AddToLogFile(
        rsImportHeader(Rtl::DateToStr(stamp), Rtl::FormatDateTime(QStringLiteral("tt"), stamp)));
    AddToLogFile(QString());
    AddToLogFile(rsDBPath(aDMAVADB->ImportPath()));
    AddToLogFile(QString());
    const auto end = qScopeGuard([this] {
        AddToLogFile(rsEndImport());
        AddToLogFile(QString());
        bErrorsOcc = false;
    });
    bool overwriteAll = false;
    try {
        return ReadSeriesFromDB(*aDMAVADB, Automatic, overwriteAll);
    } catch (const EAbort&) {
        // The user's cancel in an overwrite question: logged, no box.
        return false;
    }
}

bool TDataModuleAVActuatorXls::ReadSeriesFromDB(TDataModuleAVActuator& DB, bool Automatic,
                                                bool& OverwriteAll) {
    TClientDataSet* series = DB.FAVActSeries;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    const QString seriesFilter = series->Filter();
    const bool seriesFiltered = series->Filtered();
    bool shown = false;
    // The series hidden by a negative manufacturer id get it back however
    // the copy ends: a cancel or a failure must not leave them hidden.
    const auto restore = qScopeGuard([&] {
        // Runs also while an exception passes: a failure here must not end
        // the program.
        try {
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
            series->SetFilter(seriesFilter);
            series->SetFiltered(seriesFiltered);
        } catch (const std::exception&) {
        }
    });

    std::vector<int32_t> ids;
    {
        TClientDataSet view;
        View(view, series, QStringLiteral("MID>0"), QStringLiteral("SID"));
        for (view.First(); !view.Eof(); view.Next())
            ids.push_back(Fld(view, "SID")->AsInteger());
    }
    const int count = int(ids.size());
    if (count == 0) return true;
    fStopp = false;
    progress.Reset(true, rsSaveInModDB());
    progress.SetShowCancelButton(!Automatic);
    progress.Show();
    shown = true;

    TSourceRows rows;
    rows.Torques = GroupRows(DB.FAVActTorques, "AID", QStringLiteral("SID;AID;ATID"), cTorqueRow);
    rows.Crosses = GroupRows(DB.FAVAFlCross, "AID", QStringLiteral("AID;VFID"), {"VFID"});
    {
        TClientDataSet flanges;
        flanges.CloneCursor(DB.FAVVFlange, true);
        for (flanges.First(); !flanges.Eof(); flanges.Next())
            if (!Fld(flanges, "VFID")->IsNull() &&
                !rows.Flanges.contains(Fld(flanges, "VFID")->AsInteger()))
                rows.Flanges.insert(Fld(flanges, "VFID")->AsInteger(),
                                    Fld(flanges, "Name")->AsString());
    }

    bool canceled = false;
    TClientDataSet current;
    current.CloneCursor(series, true);
    for (int k = 0; k < count; ++k) {
        progress.SetProgress(Extended(k) / count);
        QCoreApplication::processEvents();
        fStopp = fStopp || progress.Canceled();
        if (fStopp) {
            canceled = true;
            break;
        }
        if (!current.Locate(QStringLiteral("SID"), ids[std::size_t(k)])) continue;
        const int32_t e = AddSeriesFromDB(DB, current, OverwriteAll);
        if (e == -1) continue;
        DeleteAllValves(e);
        const int32_t sid = ids[std::size_t(k)];
        TClientDataSet actuators;
        View(actuators, DB.FAVActuator,
             Automatic ? QStringLiteral("(Flag='U') and (SID=%1)").arg(sid)
                       : QStringLiteral("SID=%1").arg(sid),
             QStringLiteral("AID"));
        const int n = actuators.RecordCount();
        int j = 0;
        for (actuators.First(); !actuators.Eof(); actuators.Next()) {
            AddValveFromDB(e, rows, actuators);
            progress.SetProgress((Extended(++j) / std::max(n, 1) + k) / count);
        }
        AddToLogFile(rsNumReadA(n));
    }
    return !canceled;
}

int32_t TDataModuleAVActuatorXls::AddSeriesFromDB(TDataModuleAVActuator& DB, TClientDataSet& Series,
                                                  bool& OverwriteAll) {
    TClientDataSet* to = DAFFAVActSeries;
    const QString caption = Fld(Series, "SeriesName")->AsString();
    const int32_t manId = Fld(Series, "MID")->AsInteger();
    QString manufacturer = QStringLiteral("Manufacturer") + QString::number(manId);
    {
        TClientDataSet makers;
        makers.CloneCursor(DB.FAVActManufacturer, true);
        if (makers.Locate(QStringLiteral("ManufacturerID"), manId))
            manufacturer = Fld(makers, "ManufacturerName")->AsString();
    }
    const QString text = rsImportSeries(manufacturer + QStringLiteral(": ") + caption);
    AddToLogFile(text);
    FormProgressLink::Progress().SetCaption(text);
    {
        DBScopes::TFilterOff off(to);
        if (to->Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{caption, manufacturer},
                       {loCaseInsensitive})) {
            if (!AskOverwrite(caption, OverwriteAll,
                              [this](const QString& Line) { AddToLogFile(Line); }))
                return -1;
            to->Edit();
        } else {
            to->Append();
        }
        try {
            Fld(to, "Manufacturer")->SetAsString(manufacturer);
            Fld(to, "Caption")->SetAsString(caption);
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
            for (const auto& pair : same)
                Fld(to, pair[0])->SetValue(Fld(Series, pair[1])->Value());
            to->Post();
        } catch (const std::exception& e) {
            to->Cancel();
            AddToLogFile(rsFehlerPs(MessageOf(e)));
            bErrorsOcc = true;
            return -1;
        }
        return Fld(to, "SID")->AsInteger();
    }
}

int32_t TDataModuleAVActuatorXls::AddValveFromDB(int32_t SeriesID, const TSourceRows& Rows,
                                                 TClientDataSet& Actuator) {
    TClientDataSet* to = DAFFAVActuator;
    const auto from = [&Actuator](const char* Name) { return Fld(Actuator, Name); };
    to->Append();
    try {
        Fld(to, "SID")->SetAsInteger(SeriesID);
        static constexpr const char* const same[][2] = {
            {"Model", "Model"},       {"Details", "ATDetails"}, {"FailDirection", "FailDirection"},
            {"MAWP", "MAWP"},         {"Weight", "Weight"},     {"VolClose", "VolClose"},
            {"VolOpen", "VolOpen"},   {"Area", "Area"},         {"Springs", "Springs"},
            {"STS", "STS"},           {"STR", "STR"},           {"STE", "STE"},
            {"pMin", "Apmin"},        {"pMax", "Apmax"},        {"Created", "Created"},
            {"Modified", "Modified"}, {"Flag", "Flag"},         {"MinTemp", "MinTemp"},
            {"MaxTemp", "MaxTemp"}};
        for (const auto& pair : same)
            Fld(to, pair[0])->SetValue(from(pair[1])->Value());
        const TField* flange = from("FlangeID");
        if (!flange->IsNull() && flange->AsInteger() > 0 &&
            Rows.Flanges.contains(flange->AsInteger()))
            Fld(to, "Flange")->SetAsString(Rows.Flanges.value(flange->AsInteger()));
        to->Post();
    } catch (const std::exception& e) {
        to->Cancel();
        AddToLogFile(rsFehlerPs(MessageOf(e)));
        bErrorsOcc = true;
        return -1;
    }
    const int32_t aid = Fld(to, "AID")->AsInteger();
    const int32_t dbAid = from("AID")->AsInteger();

    TClientDataSet* torques = DAFFAVActTorques;
    const auto addTorque = [&](const std::vector<std::pair<const char*, QVariant>>& Values) {
        torques->Append();
        try {
            Fld(torques, "AID")->SetAsInteger(aid);
            Fld(torques, "SID")->SetAsInteger(SeriesID);
            for (const auto& [name, value] : Values)
                Fld(torques, name)->SetValue(value);
            torques->Post();
        } catch (const std::exception& e) {
            torques->Cancel();
            AddToLogFile(rsFehlerPs(MessageOf(e)));
            bErrorsOcc = true;
        }
    };
    const auto torqueRows = Rows.Torques.find(dbAid);
    if (torqueRows != Rows.Torques.end()) {
        for (const TRowValues& row : torqueRows->second) {
            std::vector<std::pair<const char*, QVariant>> values;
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
        if (!(p1 > 0) || p1 == p2) {
            p1 = 5;
            p2 = 10;
        }
        for (const double p : {p1, p2}) {
            std::vector<std::pair<const char*, QVariant>> values{{"AirPressure", p}};
            for (int i = 0; i < 6; ++i)
                values.emplace_back(
                    cTorqueNames[i],
                    TorqueFromLinearModel(from(cLineM[i])->Value(), from(cLineP0[i])->Value(), p));
            addTorque(values);
        }
    }

    const auto crosses = Rows.Crosses.find(dbAid);
    if (crosses == Rows.Crosses.end()) return aid;
    for (const TRowValues& row : crosses->second) {
        if (row[0].isNull() || row[0].toInt() <= 0 || !Rows.Flanges.contains(row[0].toInt()))
            continue;
        DAFFAVAFlCross->Append();
        try {
            Fld(DAFFAVAFlCross, "AID")->SetAsInteger(aid);
            Fld(DAFFAVAFlCross, "Flange")->SetAsString(Rows.Flanges.value(row[0].toInt()));
            DAFFAVAFlCross->Post();
        } catch (const std::exception& e) {
            DAFFAVAFlCross->Cancel();
            AddToLogFile(rsFehlerPs(MessageOf(e)));
            bErrorsOcc = true;
        }
    }
    return aid;
}

// ---- Exchange data to the database ----

void TDataModuleAVActuatorXls::DAFSeriesToDB(const QString& AManufacturer, const QString& ASeries,
                                             bool Automatic) {
    fCanceled = false;
    TDataModuleAVActuator& db = *DMAVActuator::DataModuleAVActuator();
    // The steps below filter both tables their own way; afterwards their
    // filters are off and hold the texts they held before, so that a user
    // of the database who switches one on again gets the rows it expects.
    const QString seriesFilter = db.FAVActSeries->Filter();
    const QString actuatorFilter = db.FAVActuator->Filter();
    const auto filtersOff = [&] {
        db.FAVActSeries->SetFiltered(false);
        db.FAVActSeries->SetFilter(seriesFilter);
        db.FAVActuator->SetFiltered(false);
        db.FAVActuator->SetFilter(actuatorFilter);
    };
    filtersOff();
    const auto end = qScopeGuard([&] {
        filtersOff();
        FreeRegression();
    });
    try {
        const int32_t manId = InsertManufacturerInTable(db, AManufacturer);
        FilterBy(db.FAVActSeries, QStringLiteral("MID=%1").arg(manId));
        int32_t seriesId = -1;
        if (manId > 0) seriesId = InsertSeriesInTable(db, manId, AManufacturer, ASeries);
        if (seriesId > 0) {
            AddToLogFile(QStringLiteral("-> ") + AManufacturer + QStringLiteral(", ") + ASeries);
            ConvertSeries(db, seriesId, manId, AManufacturer, ASeries, Automatic);
        }
    } catch (const std::exception& e) {
        const QString text = rsAddSeriesFailed(ASeries, MessageOf(e));
        AddToLogFile(text);
        throw EConversion(text);
    }
    AddToLogFile(QString());
}

int32_t TDataModuleAVActuatorXls::InsertManufacturerInTable(TDataModuleAVActuator& DB,
                                                            const QString& AManufacturer) {
    TClientDataSet* makers = DB.FAVActManufacturer;
    DBScopes::TFilterOff off(makers);
    if (makers->Locate(QStringLiteral("ManufacturerName"), AManufacturer, {loCaseInsensitive}))
        return Fld(makers, "ManufacturerID")->AsInteger();
    const int32_t id = DB.GetMaxManufacturerID();
    makers->Append();
    try {
        Fld(makers, "ManufacturerID")->SetAsInteger(id);
        Fld(makers, "ManufacturerName")->SetAsString(AManufacturer);
        makers->Post();
    } catch (...) {
        makers->Cancel();
        throw;
    }
    return id;
}

int32_t TDataModuleAVActuatorXls::InsertSeriesInTable(TDataModuleAVActuator& DB,
                                                      int32_t ManufacturerID,
                                                      const QString& AManufacturer,
                                                      const QString& ASeries) {
    TClientDataSet ex;
    ex.CloneCursor(DAFFAVActSeries, true);
    if (!ex.Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{ASeries, AManufacturer},
                   {loCaseInsensitive}))
        return -1;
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
        for (const auto& pair : copied)
            Fld(series, pair[0])->SetValue(Fld(ex, pair[1])->Value());
        Fld(series, "SerATDetails")->Clear();
        Fld(series, "SerFailDirection")->Clear();
    };
    const auto insert = [&] {
        const int32_t id = DB.GetMaxSeriesID();
        series->Append();
        try {
            write(id);
            series->Post();
        } catch (...) {
            series->Cancel();
            throw;
        }
        return id;
    };

    fMergeNecessary = false;
    if (!series->Locate(QStringLiteral("SeriesName"), ASeries, {loCaseInsensitive}))
        return insert();
    const int32_t id = Fld(series, "SID")->AsInteger();
    if (FMergeModus) {
        fMergeSeriesID = id;
        const int32_t twin = insert();
        fMergeNecessary = true;
        return twin;
    }
    if (!AnswerStands(fSeriesOverwrite))
        fSeriesOverwrite = YRKMessageDlg(rsOverwriteSeriesQuery(ASeries), mtConfirmation,
                                         {mbYes, mbNo, mbNoToAll, mbYesToAll}, 0);
    if (fSeriesOverwrite != mrYes && fSeriesOverwrite != mrYesToAll) {
        AddToLogFile(rsIgnoreSeriesChanges(ASeries));
        return -1;
    }
    DB.DeleteValveOfSeries(id, false);
    DB.FAVActTorques->SetFiltered(false);
    AddToLogFile(rsDoOverwriteSeries(ASeries));
    if (!series->Locate(QStringLiteral("SID"), id)) {
        series->SetFiltered(false);
        series->Locate(QStringLiteral("SID"), id);
    }
    series->Edit();
    try {
        write(id);
        series->Post();
    } catch (...) {
        series->Cancel();
        throw;
    }
    return id;
}

void TDataModuleAVActuatorXls::ConvertSeries(TDataModuleAVActuator& DB, int32_t SeriesID,
                                             int32_t ManufacturerID, const QString& AManufacturer,
                                             const QString& ASeries, bool Automatic) {
    TClientDataSet ex;
    ex.CloneCursor(DAFFAVActSeries, true);
    if (!ex.Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{ASeries, AManufacturer},
                   {loCaseInsensitive}))
        return;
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
        TClientDataSet flanges;
        flanges.CloneCursor(DB.FAVVFlange, true);
        for (flanges.First(); !flanges.Eof(); flanges.Next()) {
            const QString name = Fld(flanges, "Name")->AsString().toLower();
            if (!c.Flanges.contains(name))
                c.Flanges.insert(name, Fld(flanges, "VFID")->AsInteger());
        }
        TClientDataSet present;
        View(present, DB.FAVActuator, QStringLiteral("SID=%1").arg(SeriesID));
        for (present.First(); !present.Eof(); present.Next())
            c.Models.insert(Fld(present, "Model")->AsString());
        TClientDataSet cross;
        cross.CloneCursor(DB.FAVAFlCross, true);
        for (cross.First(); !cross.Eof(); cross.Next())
            c.CrossPairs.insert({Fld(cross, "AID")->AsInteger(), Fld(cross, "VFID")->AsInteger()});
    }

    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, rsConversion(AManufacturer, ASeries));
    progress.SetCanceled(false);
    progress.SetShowCancelButton(!Automatic);
    progress.Show();
    const auto close = qScopeGuard([&progress] {
        progress.Close();
        progress.SetShowCancelButton(true);
    });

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
            failDirection.Merge(Fld(actuators, "FailDirection")->Value());
            details.Merge(Fld(actuators, "Details")->Value());
            InsertValveInTable(c);
            progress.SetProgress(Extended(n) / Extended(std::max(count, 1)));
            QCoreApplication::processEvents();
            if (progress.Canceled()) throw EConversion(rsConversionCanceled());
        } catch (const std::exception& e) {
            const QString text = rsErrorAtValveA(MessageOf(e), model);
            AddToLogFile(text);
            if (YRKMessageDlg(text + u'\n' + rsCancelSeriesQuery(), mtConfirmation, {mbYes, mbNo},
                              0) == mrYes) {
                fCanceled = true;
                break;
            }
            progress.SetCanceled(false);
        }
    }
    if (!failDirection.Value.isNull() || !details.Value.isNull()) {
        TClientDataSet* series = DB.FAVActSeries;
        DBScopes::TFilterOff off(series);
        if (series->Locate(QStringLiteral("SID"), SeriesID)) {
            series->Edit();
            try {
                Fld(series, "SerFailDirection")->SetValue(failDirection.Value);
                Fld(series, "SerATDetails")->SetValue(details.Value);
                series->Post();
            } catch (...) {
                series->Cancel();
                throw;
            }
        }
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

int32_t TDataModuleAVActuatorXls::InsertValveInTable(TSeriesConversion& C) {
    TClientDataSet& ex = *C.Source;
    const auto f = [&ex](const char* Name) { return Fld(ex, Name)->Value(); };
    const QString model = Fld(ex, "Model")->AsString();
    const QString flange = Fld(ex, "Flange")->AsString().trimmed();
    const QVariant today = QDate::currentDate();
    const QVariant created = f("Created").isNull() ? today : f("Created");
    const QVariant modified = f("Modified").isNull() ? today : f("Modified");

    QVariant flangeId;
    if (!flange.isEmpty()) {
        const auto found = C.Flanges.constFind(flange.toLower());
        if (found != C.Flanges.constEnd())
            flangeId = *found;
        else
            AddToLogFile(rsErrorAtValveA(rsFlangeClassNotFound(flange), model));
    }

    if (ValveAlreadyExists(C, model)) {
        fAllValvesOvertaken = false;
        AddToLogFile(rsIgnoreActuatorChanges(model));
        return -1;
    }
    const int32_t aid = C.NextActuator++;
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
    if (!flanges.empty()) flangeId = -1;
    TClientDataSet* to = C.DB.FAVActuator;
    const std::vector<std::pair<const char*, QVariant>> values{
        {"AID", aid},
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
    DBScopes::TFilterOff off(to);
    to->Append();
    try {
        for (const auto& [name, value] : values)
            Fld(to, name)->SetValue(value);
        to->Post();
    } catch (...) {
        to->Cancel();
        throw;
    }
    C.Models.insert(model);
    InsertFlCrossInTable(C, flanges, aid);
    return aid;
}

TDataModuleAVActuatorXls::TLine
TDataModuleAVActuatorXls::FitTorqueCurve(const std::vector<std::pair<QVariant, QVariant>>& Points) {
    TLine line;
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
    if (MathUtil::IsAvail(k0) && MathUtil::IsAvail(k1) && k1 != 0) {
        line.m = double(k1);
        line.p0 = double(-k0 / k1);
        const Extended deviation = r.MaxDeviation()->GetValue();
        if (MathUtil::IsAvail(deviation)) line.MaxDeviation = deviation;
    }
    return line;
}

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
            to->Cancel();
            throw;
        }
    }
    if (count == 1) {
        Apmin = Apmax = rows.front()[0];
        AddToLogFile(Model + QStringLiteral(": Only one record for air pressure torques given"));
    }
    if (maxDeviation > 5)
        AddToLogFile(Model + QStringLiteral(": Maximum deviation ") +
                     QString::number(double(maxDeviation), 'g', QLocale::FloatingPointShortest) +
                     u'%');
    return true;
}

std::vector<int32_t> TDataModuleAVActuatorXls::FlangesOf(TSeriesConversion& C, int32_t ExchangeAID,
                                                         const QString& Model) {
    std::vector<int32_t> found;
    const auto rows = C.Crosses.find(ExchangeAID);
    if (rows == C.Crosses.end()) return found;
    for (const TRowValues& row : rows->second) {
        const QString name = row[0].toString().trimmed();
        if (name.isEmpty()) continue;
        const auto flange = C.Flanges.constFind(name.toLower());
        if (flange == C.Flanges.constEnd()) {
            AddToLogFile(rsErrorAtValveA(rsFlangeClassNotFound(name), Model));
            continue;
        }
        if (*flange > 0 && std::find(found.begin(), found.end(), *flange) == found.end())
            found.push_back(*flange);
    }
    return found;
}

void TDataModuleAVActuatorXls::InsertFlCrossInTable(TSeriesConversion& C,
                                                    const std::vector<int32_t>& Flanges,
                                                    int32_t NewAID) {
    try {
        TClientDataSet* cross = C.DB.FAVAFlCross;
        DBScopes::TFilterOff off(cross);
        for (const int32_t vfid : Flanges) {
            if (C.CrossPairs.contains({NewAID, vfid})) continue;
            cross->Append();
            try {
                Fld(cross, "ID")->SetAsInteger(C.NextFlCross++);
                Fld(cross, "AID")->SetAsInteger(NewAID);
                Fld(cross, "VFID")->SetAsInteger(vfid);
                cross->Post();
            } catch (...) {
                cross->Cancel();
                throw;
            }
            C.CrossPairs.insert({NewAID, vfid});
        }
    } catch (const std::exception&) {
        // The assignments are a supplement: the actuator stays.
    }
}

void TDataModuleAVActuatorXls::MergeSeries(TDataModuleAVActuator& DB, int32_t TwinID,
                                           const QString& AManufacturer, const QString& ASeries) {
    const int32_t existing = fMergeSeriesID;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, rsMergeSeries(AManufacturer, ASeries));
    progress.SetShowCancelButton(false);
    progress.Show();
    struct TActuator {
        int32_t AID;
        QString Model;
        bool Maker;
        QVariant Modified;
    };
    const auto actuatorsOf = [&DB](int32_t Series) {
        std::vector<TActuator> list;
        TClientDataSet view;
        View(view, DB.FAVActuator, QStringLiteral("SID = %1").arg(Series), QStringLiteral("AID"));
        for (view.First(); !view.Eof(); view.Next())
            list.push_back({Fld(view, "AID")->AsInteger(), Fld(view, "Model")->AsString().trimmed(),
                            Fld(view, "Flag")->AsString() != u"U", DateOf(Fld(view, "Modified"))});
        return list;
    };
    const auto move = [&DB, existing](int32_t AID) {
        TClientDataSet* t = DB.FAVActuator;
        DBScopes::TFilterOff off(t);
        if (!t->Locate(QStringLiteral("AID"), AID)) return;
        t->Edit();
        try {
            Fld(t, "SID")->SetAsInteger(existing);
            t->Post();
        } catch (...) {
            t->Cancel();
            throw;
        }
    };
    // Whatever happens in the loop, the twin goes with whatever it still holds.
    const auto removeTwin = [&] {
        progress.Close();
        progress.SetShowCancelButton(true);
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
    if (!gModule) gModule = new TDataModuleAVActuatorXls(nullptr);
}

void Free() {
    TDataModuleAVActuatorXls* module = gModule;
    gModule = nullptr;
    delete module;
}

} // namespace DMAVActuatorXls
