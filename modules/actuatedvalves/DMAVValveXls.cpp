/*
 * Moves valve series between exchange tables held in memory and the valve database, in both
 * directions. Reading out collects the chosen database series, replaces ids by names and fills the
 * exchange tables, whose new rows are numbered by counters as they are posted. Writing back takes
 * one series at a time: maker and series are found or added first, then the valves with their
 * torque, stem, flange and factor rows, and in merge mode the new series is finally folded into an
 * existing one. The counters must match the tables, so emptying and loading both set them.
 */
#include "modules/actuatedvalves/DMAVValveXls.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncConvert.h"
#include "base/units/CalcUnit.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMActValve.h"
#include "core/database/ExcelFile.h"
#include "core/database/dmValveDB.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modules/actuatedvalves/AVExchangeSupport.h"
#include "modules/controlvalves/fNewDNPN.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QPair>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace BasicDecl;
using namespace AVExchange;
using YRKComCtrls::YRKMessageDlg;

namespace {

// The one shared instance: Create sets it, Free clears it, and it is null before and after.
TDataModuleAVValveXls* gModule = nullptr;

// Asked in ConvertSeries after a valve has failed; the other text below is the failure raised when
// the progress window was cancelled.
constinit const TResourceString rsShallCancelConversion{
    u"rsShallCancelConversion", u"Soll die Konvertierung der Baureihe abgebrochen werden?"};
constinit const TResourceString rsConversionCancelled{u"rsConversionCancelled",
                                                      u"Konvertierung vom Benutzer abgebrochen"};

using DBLayouts::TFieldSpec;
constexpr TFieldType I = ftInteger, F = ftFloat, W = ftWideString, D = ftDate, A = ftString;

// The exchange names differ in places from the database's: x here is Theta there. AddSeriesFromDB
// and InsertSeriesInTable each hold a list of name pairs, so a new field has to be added here and
// in both lists to survive the way out and back.
constexpr TFieldSpec cSeries[] = {
    {"SeriesID", I},  {"Manufacturer", W, 64}, {"Caption", W, 64}, {"Description", W, 255},
    {"Link", W, 255}, {"StandardID", I},       {"ValveTypeID", I}, {"VDesign", I},
    {"VPortType", I}, {"VDirection", I},       {"SeatType", I},    {"SeatingMethod", I},
    {"x", F},         {"UnitDp", I},           {"UnitTorque", I},  {"UnitTemperature", I},
    {"BuiltInSF", F}, {"SortCategory", I},
};

// DN, PN and Flange are names, where the database keeps ids. Theta is one text for two database
// numbers, x3 and ThetaClose, and min_T and max_T stand for x1 and x2.
constexpr TFieldSpec cValve[] = {
    {"VID", I},
    {"SID", I},
    {"DN", W, 50},
    {"PN", W, 50},
    {"DpMax", F},
    {"SeatMaterial", W, 64},
    {"AddDescription", W, 50},
    {"VSeatType", I},
    {"Flange", W, 25},
    {"Kvs", F},
    {"CV", F},
    {"Kv100", F},
    {"min_T", F},
    {"max_T", F},
    {"Theta", A, 25},
    {"Created", D},
    {"Modified", D},
    {"Flag", W, 1},
};

// Names the flange by its text, unlike the database's assignment rows, which hold a VFID. The id
// is looked up again on the way back.
constexpr TFieldSpec cFlCross[] = {{"ID", I}, {"VID", I}, {"Flange", W, 25}};

constexpr TFieldSpec cFields[] = {{"FieldName", ftString, 30}, {"Column", I}};

// Copies the fields from position First on, by position.
void CopyFrom(TDataSet& To, TDataSet& From, int First) {
    // The shorter of the two rows sets the limit, so tables with different field counts never lead
    // past the end of either one.
    const int n = std::min(To.FieldCount(), From.FieldCount());
    for (int i = First; i < n; ++i)
        To.Fields(i)->SetValue(From.Fields(i)->Value());
}

// A number of a text as the start-up format reads it; NaN when it is none.
double NumberOf(const QString& Text) {
    // A comma is read as a decimal point and there are no thousands separators: "12,5" gives 12.5,
    // while "1.234,5" becomes "1.234.5" and so NaN. Callers here turn NaN into 0.
    QString t = Text.trimmed();
    if (t.isEmpty()) return std::nan("");
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : std::nan("");
}

// A value as the exchange texts write it: the shortest exact decimal.
QString NumberText(double Value) {
    // The shortest digits that read back as the same number: 50.0 is written "50" and 1.6 is
    // written "1.6", without trailing zeros.
    return QString::number(Value, 'g', QLocale::FloatingPointShortest);
}

// Anything but mrOk counts as a refusal; both callers then raise EConversion, which leaves out the
// valve at hand.
template <typename Dialog> bool Run(Dialog& D) {
    return D.Execute() == mrOk;
}

} // namespace

// The torque positions of a torque row, from dp on.
const std::vector<const char*> cTorqueFields{"dp", "BTO", "RTO", "ETO", "BTC", "RTC", "ETC"};
// The seven torque values go to positions 2 to 8 in the order of the list above. Both torque
// tables are filled this way, so inserting or moving a field in their shared layout silently
// shifts the values.
constexpr int cTorqueFirst = 2;

// The rows of a source database that its valves bring along, grouped once
// per copy, and the names of its sizes, classes and flanges.
struct TDataModuleAVValveXls::TSourceRows {
    // Grouped by the database VID, so AddValveFromDB finds a valve's rows with one lookup instead
    // of filtering three tables for each valve.
    TGroupedRows Torques, Stems, Crosses;
    // Keyed by id. DIN and ANSI hold two names of the same size row; the standard of the series
    // decides which one is written.
    QHash<int32_t, QString> DIN, ANSI, PN, Flanges;
};

// What one series carries through its conversion.
struct TDataModuleAVValveXls::TSeriesConversion {
    // Held by reference, so the record must not outlive the database module it was built with.
    TDataModuleActValve& DB;
    int32_t SeriesID;
    int32_t ManufacturerID;
    int32_t StandardID;
    // The next free ids. ConvertSeries replaces these starting values by what the database
    // reports, and each new row then takes one and counts up, so the database is asked only once
    // per series.
    int32_t NextValve = 1;
    int32_t NextTorque = 1;
    int32_t NextStem = 1;
    int32_t NextFlCross = 1;
    // Counts the valves that got past the duplicate check, for the closing log line.
    int32_t TakenOver = 0;
    // Points to a view that is local to ConvertSeries and stands on the valve being converted.
    // Moving that cursor changes which valve InsertValveInTable reads.
    TClientDataSet* Source = nullptr;
    // The exchange rows of the series' valves, by exchange VID.
    TGroupedRows Torques, Stems, Crosses;
    // The database's flanges by lower-cased name, the valves of the series
    // by their key texts, and the flange assignments present.
    QHash<QString, int32_t> Flanges;
    // Grows while the series is converted, so it also holds the valves added in this run.
    QSet<QString> Valves;
    QSet<QPair<int32_t, int32_t>> CrossPairs;
};

namespace {

// Builds the text by which two valves count as the same: size id, class id, seat material and
// description. The comparison is exact, including upper and lower case and blanks.
QString ValveKey(const QVariant& DNID, const QVariant& PNID, const QString& Seat,
                 const QString& Description) {
    // A null id becomes "-", which no number can produce, so a valve without a size never equals
    // one whose size id is 0.
    const auto id = [](const QVariant& V) {
        return V.isNull() ? QStringLiteral("-") : QString::number(V.toInt());
    };
    // The control character between the parts keeps them apart: seat "A" with description "BC" and
    // seat "AB" with description "C" would otherwise give the same key.
    return id(DNID) + u'\x1f' + id(PNID) + u'\x1f' + Seat + u'\x1f' + Description;
}

} // namespace

TDataModuleAVValveXls::TDataModuleAVValveXls(QObject* Owner)
    : QObject(Owner), fSeriesOverwrite(mrNo) {
    setObjectName(QStringLiteral("DataModuleAVValveXls"));
    using DBLayouts::DeclaredTable;
    CDSFields = DeclaredTable(new TClientDataSet(this), "CDSFields", FieldsLayout());
    DAFFAVVSeries = DeclaredTable(new TClientDataSet(this), "DAFFAVVSeries", SeriesLayout());
    DAFFAVValve = DeclaredTable(new TClientDataSet(this), "DAFFAVValve", ValveLayout());
    DAFFAVVTorques = DeclaredTable(new TClientDataSet(this), "DAFFAVVTorques", TorquesLayout(),
                                   QStringLiteral("VID;dp"));
    DAFFAVVStemMat = DeclaredTable(new TClientDataSet(this), "DAFFAVVStemMat", StemMatLayout(),
                                   QStringLiteral("VID;StemMaterial"));
    DAFFAVVFlCross = DeclaredTable(new TClientDataSet(this), "DAFFAVVFlCross", FlCrossLayout());
    DAFFAVODCF = DeclaredTable(new TClientDataSet(this), "DAFFAVODCF", ODCFLayout());
    // Each table gets its key from its own counter just before a row is posted. Code that adds
    // rows therefore leaves the key field alone and can read it once the row is posted, as
    // AddValveFromDB does with VID.
    DAFFAVVSeries->BeforePost = [this](TDataSet& D) { TakeId(D, "SeriesID", fSeriesID); };
    DAFFAVValve->BeforePost = [this](TDataSet& D) { TakeId(D, "VID", fValveID); };
    DAFFAVVTorques->BeforePost = [this](TDataSet& D) { TakeId(D, "VCID", fTorqueID); };
    DAFFAVVStemMat->BeforePost = [this](TDataSet& D) { TakeId(D, "ID", fStemID); };
    DAFFAVVFlCross->BeforePost = [this](TDataSet& D) { TakeId(D, "ID", fFlCrossID); };
    DAFFAVODCF->BeforePost = [this](TDataSet& D) { TakeId(D, "ID", fODCFID); };
    FillColumnMap();
}

TDataModuleAVValveXls::~TDataModuleAVValveXls() = default;

const TFieldDefs& TDataModuleAVValveXls::SeriesLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cSeries);
    return d;
}
const TFieldDefs& TDataModuleAVValveXls::ValveLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cValve);
    return d;
}
// The torque, stem and factor rows keep the database's layouts: their
// fields are copied by position (the factors from FluidMethod on).
const TFieldDefs& TDataModuleAVValveXls::TorquesLayout() {
    return TDataModuleActValve::TorquesLayout();
}
const TFieldDefs& TDataModuleAVValveXls::StemMatLayout() {
    return TDataModuleActValve::StemMatLayout();
}
const TFieldDefs& TDataModuleAVValveXls::FlCrossLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cFlCross);
    return d;
}
const TFieldDefs& TDataModuleAVValveXls::ODCFLayout() {
    return TDataModuleActValve::ODCFLayout();
}
const TFieldDefs& TDataModuleAVValveXls::FieldsLayout() {
    static const TFieldDefs d = DBLayouts::MakeFieldDefs(cFields);
    return d;
}

// Without a log list the text is dropped, so jobs can run without one.
void TDataModuleAVValveXls::AddToLogFile(const QString& Text) {
    if (FLogStrings) FLogStrings->append(Text);
}

// ---- Exchange folder ----

void TDataModuleAVValveXls::EmptyDAF() {
    for (TClientDataSet* t :
         {DAFFAVVSeries, DAFFAVValve, DAFFAVVTorques, DAFFAVVStemMat, DAFFAVVFlCross, DAFFAVODCF}) {
        // A table has to be open before it can be emptied, so on first use it is created here.
        if (!t->Active()) t->CreateDataSet();
        t->EmptyDataSet();
        t->SetFiltered(false);
    }
    // Numbering starts again with the empty tables. Resetting the counters while rows remained
    // would hand out keys that are already taken.
    fSeriesID = fValveID = fTorqueID = fStemID = fFlCrossID = fODCFID = 0;
    // A new job asks the overwrite question afresh.
    fSeriesOverwrite = mrNo;
}

void TDataModuleAVValveXls::LoadDAF(const QString& Path) {
    LoadTables(
        {DAFFAVVSeries, DAFFAVValve, DAFFAVVTorques, DAFFAVVStemMat, DAFFAVVFlCross, DAFFAVODCF},
        Path, [this](const QString& Line) { AddToLogFile(Line); });
    // Rows added later continue above the loaded ones.
    fSeriesID = MaxOf(*DAFFAVVSeries, "SeriesID");
    fValveID = MaxOf(*DAFFAVValve, "VID");
    fTorqueID = MaxOf(*DAFFAVVTorques, "VCID");
    fStemID = MaxOf(*DAFFAVVStemMat, "ID");
    fFlCrossID = MaxOf(*DAFFAVVFlCross, "ID");
    fODCFID = MaxOf(*DAFFAVODCF, "ID");
    fSeriesOverwrite = mrNo;
}

bool TDataModuleAVValveXls::SaveDAF(const QString& Path) {
    return SaveTables(
        {DAFFAVVSeries, DAFFAVValve, DAFFAVVTorques, DAFFAVVStemMat, DAFFAVVFlCross, DAFFAVODCF},
        Path, [this](const QString& Line) { AddToLogFile(Line); });
}

// Clears what hangs on an exchange series but keeps the series row itself, so that
// ReadSeriesFromDB can fill the series anew under the same id.
void TDataModuleAVValveXls::DeleteAllValves(int32_t SeriesID) {
    // The torque, stem and flange rows hang on the valves, the factor row on the series.
    for (const int32_t vid : IdsOf(DAFFAVValve, QStringLiteral("SID=%1").arg(SeriesID), "VID"))
        for (TClientDataSet* t : {DAFFAVVTorques, DAFFAVVStemMat, DAFFAVVFlCross})
            DeleteWhere(t, "VID", vid);
    // The valves go after their dependent rows, because the loop above finds those rows through
    // the valves' VIDs.
    DeleteWhere(DAFFAVValve, "SID", SeriesID);
    DeleteWhere(DAFFAVODCF, "SeriesID", SeriesID);
}

// ---- Database to exchange data ----

bool TDataModuleAVValveXls::ImportValveSeriesFromDB(TDataModuleActValve* aDMAVVDB, bool Automatic) {
    return ImportFromDB(
        aDMAVVDB->ImportPath(), [this](const QString& Line) { AddToLogFile(Line); }, bErrorsOcc,
        [&](bool& OverwriteAll) { return ReadSeriesFromDB(*aDMAVVDB, Automatic, OverwriteAll); });
}

// Returns false only when the run was stopped and true otherwise, also when there was no series to
// read. Series finished before a stop stay in the exchange tables.
bool TDataModuleAVValveXls::ReadSeriesFromDB(TDataModuleActValve& DB, bool Automatic,
                                             bool& OverwriteAll) {
    TClientDataSet* series = DB.FAVVSeries;
    TSourceSeriesScope scope(series, "ManufacturerID");
    // The ids are collected before the loop starts, so the loop doesn't depend on the position of
    // the series table. Only series with a ManufacturerID above 0 are taken.
    const std::vector<int32_t> ids =
        IdsOf(series, QStringLiteral("ManufacturerID>0"), "SeriesID", QStringLiteral("SeriesID"));
    const int count = int(ids.size());
    if (count == 0) return true;
    fStopp = false;
    scope.Show(Automatic);

    // Rows and names are read once for the whole run. They are a snapshot: changes made to the
    // database while it runs don't show up in them.
    TSourceRows rows;
    rows.Torques = GroupRows(DB.FAVVTorques, "VID", QStringLiteral("VID;VCID"), cTorqueFields);
    rows.Stems =
        GroupRows(DB.FAVVStemMat, "VID", QStringLiteral("VID;ID"), {"StemMaterial", "MAST"});
    rows.Crosses = GroupRows(DB.FAVVFlCross, "VID", QStringLiteral("VID;VFID"), {"VFID"});
    rows.DIN = NamesById(DB.FAVDNTable, "NominalDiameterId", "DNName");
    rows.ANSI = NamesById(DB.FAVDNTable, "NominalDiameterId", "ANSIDNName");
    rows.PN = NamesById(DB.FAVPNTable, "PressureClassID", "PNName");
    rows.Flanges = NamesById(DB.FAVVFlange, "VFID", "Name");

    TClientDataSet current;
    current.CloneCursor(series, true);
    for (int k = 0; k < count; ++k) {
        if (scope.Stopped(k, count, fStopp)) return false;
        const int32_t sid = ids[std::size_t(k)];
        // A series that can't be found any more is passed over without ending the run.
        if (!current.Locate(QStringLiteral("SeriesID"), sid)) continue;
        const int32_t e = AddSeriesFromDB(DB, current, OverwriteAll);
        // -1 means that the series was not stored in the exchange tables, so its valves are left
        // out as well.
        if (e == -1) continue;
        // When the series was already there, its former valves and factor row have to go first;
        // otherwise the valves added below would stand beside the old ones.
        DeleteAllValves(e);
        {
            TClientDataSet factors;
            View(factors, DB.FAVODCF, QStringLiteral("SeriesID=%1").arg(sid));
            if (factors.RecordCount() > 0) {
                factors.First();
                // A factor row that fails is logged but counts as no error.
                bool countsNot = false;
                PostLogged(
                    DAFFAVODCF,
                    [&] {
                        // Only the reference to the series is set here, with the exchange id. The
                        // copy starts at position 2, so the database's own keys don't replace it,
                        // and the row's ID comes from the counter on posting.
                        Fld(DAFFAVODCF, "SeriesID")->SetAsInteger(e);
                        CopyFrom(*DAFFAVODCF, factors, 2);
                    },
                    [this](const QString& Line) { AddToLogFile(Line); }, countsNot);
            }
        }
        const TField* standard = Fld(current, "StandardID");
        // Only standard 1 uses the DIN size names; a series with another standard or none at all
        // gets the ANSI names.
        const bool inch = standard->IsNull() || standard->AsInteger() != 1;
        TClientDataSet valves;
        // An automatic run takes only the valves flagged U, any other run takes the whole series.
        View(valves, DB.FAVValve,
             Automatic ? QStringLiteral("(Flag='U') and (VSID=%1)").arg(sid)
                       : QStringLiteral("VSID=%1").arg(sid),
             QStringLiteral("VID"));
        const int n = valves.RecordCount();
        int j = 0;
        for (valves.First(); !valves.Eof(); valves.Next()) {
            // The series share the bar equally: with 4 series, valve 5 of 10 in the second one (k
            // = 1) gives (0.5 + 1) / 4 = 0.375. The max keeps the divisor above zero.
            AddValveFromDB(e, inch, rows, valves);
            FormProgressLink::Progress().SetProgress((Extended(++j) / std::max(n, 1) + k) / count);
        }
        AddToLogFile(rsNumReadV(n));
    }
    return true;
}

// Stores the series row under its name and the maker's name, since the exchange data knows no
// maker id. The result is the exchange SeriesID, or -1 when the series is to be skipped.
int32_t TDataModuleAVValveXls::AddSeriesFromDB(TDataModuleActValve& DB, TClientDataSet& Series,
                                               bool& OverwriteAll) {
    TClientDataSet* to = DAFFAVVSeries;
    const QString caption = Fld(Series, "SeriesName")->AsString();
    const QString manufacturer =
        MakerName(DB.FAVVManufacturer, Fld(Series, "ManufacturerID")->AsInteger());
    return StoreExchangeSeries(
        to, "SeriesID", caption, manufacturer, OverwriteAll,
        [this](const QString& Line) { AddToLogFile(Line); }, bErrorsOcc,
        [&] {
            // Each pair names the exchange field first and the database field second.
            // InsertSeriesInTable holds the opposite list, and the two must name the same fields.
            static constexpr const char* const same[][2] = {{"Description", "Description"},
                                                            {"Link", "Link"},
                                                            {"StandardID", "StandardID"},
                                                            {"ValveTypeID", "ValveTypeID"},
                                                            {"VDesign", "Vdesign"},
                                                            {"VPortType", "Vporttype"},
                                                            {"VDirection", "Vdirection"},
                                                            {"SeatType", "SeatType"},
                                                            {"SeatingMethod", "SeatingMethod"},
                                                            {"x", "Theta"},
                                                            {"UnitDp", "UnitDp"},
                                                            {"UnitTorque", "UnitTorque"},
                                                            {"UnitTemperature", "UnitTemperature"},
                                                            {"SortCategory", "SortCategory"},
                                                            {"BuiltInSF", "BuiltInSF"}};
            CopyFields(to, &Series, same);
        });
}

// Writes one valve with names in place of ids, then its torque, stem and flange rows under the new
// exchange VID. When the valve row itself can't be posted, nothing else is written, so no
// dependent row is left without a valve.
void TDataModuleAVValveXls::AddValveFromDB(int32_t SeriesID, bool Inch, const TSourceRows& Rows,
                                           TClientDataSet& Valve) {
    TClientDataSet* to = DAFFAVValve;
    const auto from = [&Valve](const char* Name) { return Fld(Valve, Name); };
    const auto number = [](const TField* F) { return F->IsNull() ? 0.0 : F->AsFloat(); };
    const TLog log = [this](const QString& Line) { AddToLogFile(Line); };
    if (!PostLogged(
            to,
            [&] {
                Fld(to, "SID")->SetAsInteger(SeriesID);
                QString dn;
                // The name found through the id comes first; the size value serves only when the
                // id is missing or unknown. With neither, DN stays null. The pressure class below
                // follows the same order.
                const QHash<int32_t, QString>& sizeNames = Inch ? Rows.ANSI : Rows.DIN;
                if (!from("DNID")->IsNull() && sizeNames.contains(from("DNID")->AsInteger()))
                    dn = sizeNames.value(from("DNID")->AsInteger());
                else if (number(from("DNValue")) > 0)
                    // An inch size is named by DN / 25 (DN 50 is "2"): a nominal name,
                    // not a conversion of millimetres.
                    dn = NumberText(Inch ? number(from("DNValue")) / 25 : number(from("DNValue")));
                if (!dn.isEmpty()) Fld(to, "DN")->SetAsString(dn);
                QString pn;
                if (!from("PNID")->IsNull() && Rows.PN.contains(from("PNID")->AsInteger()))
                    pn = Rows.PN.value(from("PNID")->AsInteger());
                else if (number(from("PNValue")) > 0)
                    pn = NumberText(number(from("PNValue")));
                if (!pn.isEmpty()) Fld(to, "PN")->SetAsString(pn);
                static constexpr const char* const same[][2] = {
                    {"DpMax", "DpMax"},
                    {"SeatMaterial", "SeatMaterial"},
                    {"VSeatType", "VSeatType"},
                    {"Kvs", "kvs"},
                    {"CV", "CV"},
                    {"Kv100", "kv100"},
                    {"Created", "Created"},
                    {"Modified", "Modified"},
                    {"Flag", "Flag"},
                    {"AddDescription", "AddDescription"},
                    {"min_T", "x1"},
                    {"max_T", "x2"}};
                // Copied under changed names where the two layouts differ: x1 becomes min_T and x2
                // becomes max_T.
                CopyFields(to, &Valve, same);
                SetFlangeName(to, from("FlangeID"), Rows.Flanges);
                // Joins two numbers with a semicolon: 90 and 10 give "90;10", only the first gives
                // "90", and only the second gives ";10". The leading semicolon is what lets
                // GetThetas put a lone second value back in its place.
                QString theta;
                if (!from("x3")->IsNull()) theta = NumberText(from("x3")->AsFloat());
                if (!from("ThetaClose")->IsNull())
                    theta += u';' + NumberText(from("ThetaClose")->AsFloat());
                if (!theta.isEmpty()) Fld(to, "Theta")->SetAsString(theta);
            },
            log, bErrorsOcc))
        return;
    // The VID was given on posting and is read from the row just written, so this has to come
    // before anything moves the table's cursor.
    const int32_t vid = Fld(to, "VID")->AsInteger();
    if (vid <= 0) return;
    const int32_t dbVid = from("VID")->AsInteger();
    const auto copyRows = [&](const TGroupedRows& Groups, TClientDataSet* Target,
                              const std::function<void(const TRowValues&)>& Fill) {
        // The groups are keyed by the database VID, while the copies are written under the
        // exchange VID; the two numbers are unrelated.
        const auto group = Groups.find(dbVid);
        if (group == Groups.end()) return;
        for (const TRowValues& row : group->second)
            PostLogged(
                Target,
                [&] {
                    Fld(Target, "VID")->SetAsInteger(vid);
                    Fill(row);
                },
                log, bErrorsOcc);
    };
    copyRows(Rows.Torques, DAFFAVVTorques, [&](const TRowValues& Row) {
        // Row holds its values in the order of cTorqueFields, so the index gives the target
        // position directly: value 0 is dp at position 2.
        for (std::size_t i = 0; i < Row.size(); ++i)
            DAFFAVVTorques->Fields(cTorqueFirst + int(i))->SetValue(Row[i]);
    });
    copyRows(Rows.Stems, DAFFAVVStemMat, [&](const TRowValues& Row) {
        // The values come in the order in which the stem rows were grouped, StemMaterial first and
        // MAST second; a change to that list has to be followed here.
        Fld(DAFFAVVStemMat, "StemMaterial")->SetValue(Row[0]);
        Fld(DAFFAVVStemMat, "MAST")->SetValue(Row[1]);
    });
    AddExchangeCrosses(DAFFAVVFlCross, "VID", vid, Rows.Crosses, dbVid, Rows.Flanges, log,
                       bErrorsOcc);
}

// ---- Exchange data to the database ----

void TDataModuleAVValveXls::DAFSeriesToDB(const QString& AManufacturer, const QString& ASeries,
                                          bool Automatic) {
    fCanceled = false;
    TDataModuleActValve& db = *DMActValve::DataModuleActValve();
    // The steps below filter both tables their own way; afterwards their
    // filters are off and hold the texts they held before.
    const TFiltersOff filters({db.FAVVSeries, db.FAVValve});
    ConvertLogged(
        ASeries, [this](const QString& Line) { AddToLogFile(Line); },
        [&] {
            const int32_t manId = InsertManufacturerInTable(db, AManufacturer);
            // The series is later looked for by name alone. This filter is what keeps a series of
            // the same name from another maker out of that search.
            FilterBy(db.FAVVSeries, QStringLiteral("ManufacturerID=%1").arg(manId));
            const int32_t seriesId = InsertSeriesInTable(db, manId, AManufacturer, ASeries);
            // Both ids must be positive; without them nothing is converted, as the valves would
            // have no maker or series to refer to.
            if (manId > 0 && seriesId > 0) {
                AddToLogFile(QStringLiteral("-> ") + AManufacturer + QStringLiteral(", ") +
                             ASeries);
                ConvertSeries(db, seriesId, manId, AManufacturer, ASeries, Automatic);
            }
        });
}

int32_t TDataModuleAVValveXls::InsertManufacturerInTable(TDataModuleActValve& DB,
                                                         const QString& AManufacturer) {
    return FindOrAddMaker(DB.FAVVManufacturer, AManufacturer,
                          [&DB] { return DB.GetMaxManufacturerID(); });
}

// Finds or adds the database series and returns its id, or -1 when the exchange tables hold no
// such series. It also settles whether a merge is needed: the merge fields filled here are read by
// ConvertSeries at its end.
int32_t TDataModuleAVValveXls::InsertSeriesInTable(TDataModuleActValve& DB, int32_t ManufacturerID,
                                                   const QString& AManufacturer,
                                                   const QString& ASeries) {
    TClientDataSet ex;
    if (!LocateExchangeSeries(ex, DAFFAVVSeries, ASeries, AManufacturer)) return -1;
    TClientDataSet* series = DB.FAVVSeries;
    // The series values in the order of the database record.
    const auto write = [&](int32_t Id) {
        Fld(series, "SeriesID")->SetAsInteger(Id);
        Fld(series, "SeriesName")->SetAsString(ASeries);
        Fld(series, "ManufacturerID")->SetAsInteger(ManufacturerID);
        static constexpr const char* const copied[][2] = {{"Description", "Description"},
                                                          {"Link", "Link"},
                                                          {"StandardID", "StandardID"},
                                                          {"ValveTypeID", "ValveTypeID"},
                                                          {"Vdesign", "VDesign"},
                                                          {"Vporttype", "VPortType"},
                                                          {"Vdirection", "VDirection"},
                                                          {"SeatType", "SeatType"},
                                                          {"SeatingMethod", "SeatingMethod"},
                                                          {"Theta", "x"},
                                                          {"UnitDp", "UnitDp"},
                                                          {"UnitTorque", "UnitTorque"},
                                                          {"SortCategory", "SortCategory"},
                                                          {"UnitTemperature", "UnitTemperature"},
                                                          {"BuiltInSF", "BuiltInSF"}};
        CopyFields(series, &ex, copied);
    };

    bool overwrite = false;
    const int32_t id = TargetSeries(
        series, "SeriesID", ASeries, {FMergeModus, fMergeSeriesID, fMergeNecessary},
        fSeriesOverwrite, [this](const QString& Line) { AddToLogFile(Line); },
        [&DB] { return DB.GetMaxSeriesID(); }, write, overwrite);
    // Only an overwritten series needs the rest. In the other cases the id goes back as it is.
    if (!overwrite) return id;
    {
        // The series' factor row goes with its valves.
        DBScopes::TFilterOff off(DB.FAVODCF);
        DB.DeleteValveOfSeries(id, false);
    }
    AddToLogFile(rsDoOverwriteSeries(ASeries));
    // The maker's filter may hide the row, so the search is repeated with the filter off before
    // giving up. A row that still isn't found is left unwritten, but its id is returned and the
    // valves are converted under it.
    if (!series->Locate(QStringLiteral("SeriesID"), id)) {
        series->SetFiltered(false);
        if (!series->Locate(QStringLiteral("SeriesID"), id)) return id;
    }
    PostRow(
        series, [&] { write(id); }, false);
    return id;
}

// Reads the rows it needs into a conversion record, inserts the valves one by one, then writes the
// factor row and merges if required. A valve that fails doesn't end the series by itself; the user
// decides whether to go on.
void TDataModuleAVValveXls::ConvertSeries(TDataModuleActValve& DB, int32_t SeriesID,
                                          int32_t ManufacturerID, const QString& AManufacturer,
                                          const QString& ASeries, bool Automatic) {
    TClientDataSet ex;
    if (!LocateExchangeSeries(ex, DAFFAVVSeries, ASeries, AManufacturer)) return;
    const TField* standard = Fld(ex, "StandardID");
    // A null standard becomes 0. GetPNId, which tests for 1, then writes class names, while
    // GetDNId, which tests for 2, reads a bare number as millimetres first.
    TSeriesConversion c{DB, SeriesID, ManufacturerID,
                        standard->IsNull() ? 0 : standard->AsInteger()};
    const int32_t exchangeId = Fld(ex, "SeriesID")->AsInteger();
    // These results are used as the first new ids just as they are, without adding one.
    c.NextValve = DB.GetMaxValveID();
    c.NextTorque = DB.GetMaxVTorqueID();
    c.NextStem = DB.GetMaxStemMatID();
    c.NextFlCross = DB.GetMaxFlCrossID();
    TClientDataSet valves;
    View(valves, DAFFAVValve, QStringLiteral("SID = %1").arg(exchangeId), QStringLiteral("VID"));
    c.Source = &valves;
    // The rows the valves bring along and what the database holds, each
    // read once for the series.
    {
        // Limits the grouping to the valves of this series, so rows of other series in the
        // exchange tables are not collected.
        std::unordered_set<int32_t> ids;
        for (valves.First(); !valves.Eof(); valves.Next())
            ids.insert(Fld(valves, "VID")->AsInteger());
        c.Torques =
            GroupRows(DAFFAVVTorques, "VID", QStringLiteral("VID;VCID"), cTorqueFields, &ids);
        c.Stems = GroupRows(DAFFAVVStemMat, "VID", QStringLiteral("VID;ID"),
                            {"StemMaterial", "MAST"}, &ids);
        c.Crosses = GroupRows(DAFFAVVFlCross, "VID", QStringLiteral("VID;ID"), {"Flange"}, &ids);
        c.Flanges = FlangeIdsByName(DB.FAVVFlange);
        TClientDataSet present;
        View(present, DB.FAVValve, QStringLiteral("VSID=%1").arg(SeriesID));
        // Collects the keys of the valves the series already has. After an overwrite the old
        // valves are gone by now, so they don't block the new ones.
        for (present.First(); !present.Eof(); present.Next())
            c.Valves.insert(ValveKey(Fld(present, "DNID")->Value(), Fld(present, "PNID")->Value(),
                                     Fld(present, "SeatMaterial")->AsString(),
                                     Fld(present, "AddDescription")->AsString()));
        c.CrossPairs = PairsOf(DB.FAVVFlCross, "VID", "VFID");
    }

    const TShownProgress shown(rsConversion(AManufacturer, ASeries), !Automatic, true);
    FormProgressLink::IProgress& progress = shown.Progress();
    const int32_t count = valves.RecordCount();
    int32_t n = 1;
    for (valves.First(); !valves.Eof(); valves.Next(), ++n) {
        // The try block encloses a single valve, so an error costs that valve and the loop can
        // carry on with the next.
        try {
            InsertValveInTable(c, n);
            progress.SetProgress(Extended(n) / Extended(std::max(count, 1)));
            // Lets the progress window handle its events; otherwise a click on its cancel button
            // would not be noticed during the loop.
            QCoreApplication::processEvents();
            // Cancelling goes the same way as a failure, so the user is asked for confirmation and
            // may still continue. The valve just inserted stays in either case.
            if (progress.Canceled()) throw EConversion(rsConversionCancelled());
        } catch (const std::exception& e) {
            if (CancelAfterFailure(rsErrorAtValve(MessageOf(e), n), rsShallCancelConversion(),
                                   [this](const QString& Line) { AddToLogFile(Line); })) {
                fCanceled = true;
                // Leaves only the loop. The factor row, a merge and the closing log line still
                // follow, and the valves inserted so far are kept.
                break;
            }
        }
    }
    {
        // The series' factor row.
        TClientDataSet factors;
        View(factors, DAFFAVODCF, QStringLiteral("SeriesID=%1").arg(exchangeId));
        // Only the first factor row of the series is taken over.
        if (factors.RecordCount() > 0) {
            factors.First();
            TClientDataSet* to = DB.FAVODCF;
            const int32_t id = DB.GetMaxODCFID();
            DBScopes::TFilterOff off(to);
            PostRow(to, [&] {
                Fld(to, "ID")->SetAsInteger(id);
                Fld(to, "SeriesID")->SetAsInteger(SeriesID);
                // The new ID and SeriesID are already set; starting at position 2 keeps the
                // exchange keys from replacing them.
                CopyFrom(*to, factors, 2);
            });
        }
    }
    // In this case SeriesID is a temporary twin beside the existing series. The merge has to come
    // last, since it distributes the rows written above and then removes the twin.
    if (FMergeModus && fMergeNecessary) MergeSeries(DB, SeriesID, AManufacturer, ASeries);
    AddToLogFile(rsXValvesTookOver(c.TakenOver, count));
}

// Splits the text that AddValveFromDB joined: "90;10" gives 90 and 10, "90" leaves Close null, and
// ";10" leaves Open null. A part that can't be read as a number becomes null rather than 0, so it
// can't be mistaken for a real zero.
void TDataModuleAVValveXls::GetThetas(const QString& Text, QVariant& Open, QVariant& Close) {
    const QStringList parts = Text.trimmed().split(u';');
    const auto read = [](const QString& Part) {
        const QString t = Part.trimmed();
        if (t.isEmpty()) return QVariant();
        bool ok = false;
        const double v = StrFunc::MakeValidFloat(t).replace(u',', u'.').toDouble(&ok);
        return ok ? QVariant(v) : QVariant();
    };
    Open = read(parts.value(0));
    Close = parts.size() > 1 ? read(parts.value(1)) : QVariant();
}

// Finds the size id in stages: by the name as given, by the name after tidying, by value, and
// finally by asking the user. DN may come back changed, with a blank put in or with the name from
// the dialog. EConversion is raised when the dialog is not confirmed.
int32_t TDataModuleAVValveXls::GetDNId(QString& DN, int32_t StandardID) {
    const TStartFormatSettingsScope startFormat;
    TDataModuleActValve& db = *DMActValve::DataModuleActValve();
    TClientDataSet table;
    table.CloneCursor(db.FAVDNTable, true);
    const auto byName = [&](const QString& Text) {
        return table.Locate(QStringLiteral("DNName"), Text, {loCaseInsensitive}) ||
               table.Locate(QStringLiteral("ANSIDNName"), Text, {loCaseInsensitive});
    };
    // Reads the row on which the last successful search left the cursor, so it must directly
    // follow a hit.
    const auto id = [&] { return Fld(table, "NominalDiameterId")->AsInteger(); };
    if (byName(DN)) return id();

    const auto read = [](QString Text) {
        const double v = NumberOf(Text);
        return std::isnan(v) ? 0.0 : v;
    };
    double main = 0, alternative = 0;
    // An inch sign settles the unit whatever the standard of the series says.
    const bool inchSign = DN.contains(u'"');
    // "DN 50" is read as 50 and as nothing else: the alternative stays 0, and the value search
    // ignores values that are not above 0.
    if (DN.contains(QStringLiteral("DN"))) {
        QString t = DN;
        t.remove(u' ').remove(QStringLiteral("DN"));
        main = read(t);
    } else if (!inchSign) {
        // A bare number could be either unit, so both readings are kept and the standard decides
        // which is tried first. For standard 2, "2" gives main 50.8 and alternative 2; otherwise
        // "50" gives main 50 and alternative 1270.
        main = alternative = read(DN);
        if (StandardID == 2)
            main = double(MathUtil::InchTomm(main));
        else
            alternative = double(MathUtil::InchTomm(alternative));
    } else {
        QString t = DN;
        t.remove(u' ').remove(u'"');
        main = double(MathUtil::InchTomm(read(t)));
        // "11/2"" is meant as one and a half inches.
        const int slash = DN.indexOf(u'/');
        // In 11/2" the slash is at index 2 and the character at index 0 is no blank, so a blank
        // goes in at index 1, giving 1 1/2". A plain 1/2" has its slash at index 1 and stays as it
        // is, as does a text that already has the blank.
        if (slash >= 2 && DN[slash - 2] != u' ') DN.insert(slash - 1, u' ');
    }

    // Tried again because the text may have gained a blank. A fraction isn't readable as a number
    // and leaves main at 0, so for such sizes the name is the only way to a match.
    if (byName(DN)) return id();
    const auto byValue = [&](const char* Field, double Value) {
        // Zero means that nothing could be read; NaN would fail this test too.
        if (!(Value > 0)) return false;
        TField* f = Fld(table, Field);
        // Allows about 0.001 percent either way, so 50 matches from roughly 49.9995 to 50.0005 and
        // rounding in the inch conversion does no harm. The loop stops on the matching row, where
        // id() then reads it.
        for (table.First(); !table.Eof(); table.Next())
            if (!f->IsNull() && f->AsFloat() > Value / 1.00001 && f->AsFloat() < Value * 1.00001)
                return true;
        return false;
    };
    // The likelier reading is tried on both columns before the alternative gets a turn, so a match
    // for the alternative can't win over one for main.
    if (byValue("ANSIDNValue", main) || byValue("DNValue", main) ||
        byValue("ANSIDNValue", alternative) || byValue("DNValue", alternative))
        return id();

    TFormNewDN form(YRKComCtrls::DialogOwner());
    form.SetDNClientDataSet(db.FAVDNTable);
    form.SetIgnoreVDB(true);
    form.SetParKelvo(FParKelvo);
    // The dialog gets the size on one side only, inch or metric, and the other side is cleared.
    // The inch value is converted back from millimetres, 50.8 to 2, and rounded to six digits to
    // drop conversion noise.
    if (inchSign || StandardID == 2) {
        form.SetANSIDNText(DN);
        form.SetANSIDNValue(MathUtil::RoundSignificant(MathUtil::mmToInch(main), 6));
        form.SetDNText(QString());
        form.SetDNValue(0);
    } else {
        form.SetDNText(DN);
        form.SetDNValue(main);
        form.SetANSIDNText(QString());
        form.SetANSIDNValue(0);
    }
    if (!Run(form)) throw EConversion(rsNominalDiameterNotFound(DN));
    // The caller logs this text, so it takes over the name chosen in the dialog.
    DN = form.DNText();
    return form.DNID();
}

// Works like GetDNId: name as given, name in the usual spelling, value, then the dialog, with
// EConversion when that is not confirmed. PN is changed on the way and ends as the name of the
// class found.
int32_t TDataModuleAVValveXls::GetPNId(QString& PN, int32_t StandardID) {
    const TStartFormatSettingsScope startFormat;
    TDataModuleActValve& db = *DMActValve::DataModuleActValve();
    TClientDataSet table;
    table.CloneCursor(db.FAVPNTable, true);
    // Takes the table's spelling into PN along with the id, so the log shows the name as the
    // database has it.
    const auto hit = [&] {
        PN = Fld(table, "PNName")->AsString();
        return Fld(table, "PressureClassID")->AsInteger();
    };
    if (table.Locate(QStringLiteral("PNName"), PN, {loCaseInsensitive})) return hit();

    // Strips the words so that only the number is left: "Class 300" gives 300 and "PN 16" gives
    // 16. A text without a readable number gives 0.
    QString digits = PN.toLower();
    digits.remove(QStringLiteral("class")).remove(QStringLiteral("pn")).remove(u' ');
    double value = NumberOf(digits);
    if (std::isnan(value)) value = 0;
    // Brings the name into the form used for the standard before the second search. Under standard
    // 1, "16" becomes "PN 16"; under any other, "300" becomes "class 300", and a text without a
    // number just gets the word in front.
    if (StandardID != 1) {
        PN = PN.toLower();
        if (!PN.contains(QStringLiteral("class")))
            PN = value > 0 ? Rtl::Format(QStringLiteral("class %g"), {Extended(value)})
                           : QStringLiteral("class ") + PN;
    } else if (!PN.contains(QStringLiteral("PN"))) {
        PN = QStringLiteral("PN ") + PN;
    }
    if (table.Locate(QStringLiteral("PNName"), PN, {loCaseInsensitive})) return hit();
    {
        TField* f = Fld(table, "PNValue");
        for (table.First(); !table.Eof(); table.Next())
            if (!f->IsNull() && f->AsFloat() == value) return hit();
    }

    TFormNewPN form(YRKComCtrls::DialogOwner());
    form.SetPNClientDataSet(db.FAVPNTable);
    form.SetIgnoreVDB(true);
    form.SetParKelvo(FParKelvo);
    form.SetPNText(PN);
    // For standard 2 the dialog is offered a sixth of the class number, to two significant digits:
    // 300 gives 50 and 2500 gives 420. It is only a starting value.
    form.SetPNValue(StandardID == 2 ? MathUtil::RoundSignificant(value / 6, 2) : value);
    form.SetPNStandardID(StandardID);
    if (!Run(form)) throw EConversion(rsPressureClassNotFound(PN));
    PN = form.PNText();
    return form.PNID();
}

// Valves added earlier in the same run count as well, because InsertValveInTable records the key
// of each one it posts.
bool TDataModuleAVValveXls::ValveAlreadyExists(TSeriesConversion& C, const QVariant& DNID,
                                               const QVariant& PNID, const QString& SeatMaterial,
                                               const QString& AddDescription) {
    // The texts are compared as values: whatever characters they hold, they
    // never become part of a filter expression.
    return C.Valves.contains(ValveKey(DNID, PNID, SeatMaterial, AddDescription));
}

// Converts the valve under the source cursor and returns its new VID, or -1 if the series already
// has such a valve. Number is the valve's place in the run and serves only for messages. Size and
// class are resolved first: if either fails, the exception leaves before any id is used or row
// written.
int32_t TDataModuleAVValveXls::InsertValveInTable(TSeriesConversion& C, int32_t Number) {
    TClientDataSet& ex = *C.Source;
    const auto f = [&ex](const char* Name) { return Fld(ex, Name)->Value(); };
    QString dn = Fld(ex, "DN")->AsString().trimmed();
    QString pn = Fld(ex, "PN")->AsString().trimmed();
    const int32_t dnId = GetDNId(dn, C.StandardID);
    const int32_t pnId = GetPNId(pn, C.StandardID);
    QVariant dnValue, pnValue;
    {
        // The values are read from the size and class rows by id, so they fit the ids however
        // those were found. Without a matching row they stay null.
        TClientDataSet sizes;
        sizes.CloneCursor(C.DB.FAVDNTable, true);
        if (sizes.Locate(QStringLiteral("NominalDiameterId"), dnId))
            dnValue = Fld(sizes, "DNValue")->Value();
        TClientDataSet classes;
        classes.CloneCursor(C.DB.FAVPNTable, true);
        if (classes.Locate(QStringLiteral("PressureClassID"), pnId))
            pnValue = Fld(classes, "PNValue")->Value();
    }
    QVariant open, close;
    GetThetas(Fld(ex, "Theta")->AsString(), open, close);

    const QString flange = Fld(ex, "Flange")->AsString().trimmed();
    // An unknown flange is logged but doesn't keep the valve out.
    QVariant flangeId = FlangeIdOf(C.Flanges, flange, [&](const QString& Name) {
        AddToLogFile(rsErrorAtValve(rsFlangeClassNotFound(Name), Number));
    });
    const QVariant created = DateOrToday(f("Created"));
    const QVariant modified = DateOrToday(f("Modified"));

    const QString seat = Fld(ex, "SeatMaterial")->AsString();
    const QString description = Fld(ex, "AddDescription")->AsString();
    // An existing valve is left as it is, and the differences in the exchange row are not applied.
    // The check needs the resolved ids, since the same size can be written in several ways in the
    // exchange data.
    if (ValveAlreadyExists(C, dnId, pnId, seat, description)) {
        fAllValvesOvertaken = false;
        AddToLogFile(rsIgnoreValveChanges(dn + u' ' + pn + u' ' + seat + u' ' + description));
        return -1;
    }
    const int32_t exchangeVid = Fld(ex, "VID")->AsInteger();
    // A valve of several flange classes names them in its assignments.
    const std::vector<int32_t> flanges = FlangesOf(C, exchangeVid, Number);
    // -1 stands in place of a single flange; the actual ones are then written as assignments by
    // InsertFlCrossInTable.
    if (!flanges.empty()) flangeId = -1;
    // The id is drawn only after the duplicate check, so a skipped valve leaves no gap in the
    // numbers.
    const int32_t vid = C.NextValve++;
    ++C.TakenOver;
    TClientDataSet* to = C.DB.FAVValve;
    // The counterpart to AddValveFromDB: min_T and max_T go back to x1 and x2, and the two parts
    // of the Theta text to x3 and ThetaClose. The values are gathered before the new row is
    // opened, so reading them can't leave a half-filled row.
    const TFieldValues values{{"VID", vid},
                              {"VMID", C.ManufacturerID},
                              {"VSID", C.SeriesID},
                              {"DNID", dnId},
                              {"DNValue", dnValue},
                              {"PNID", pnId},
                              {"PNValue", pnValue},
                              {"DpMax", f("DpMax")},
                              {"SeatMaterial", f("SeatMaterial")},
                              {"VSeatType", f("VSeatType")},
                              {"FlangeID", flangeId},
                              {"kvs", f("Kvs")},
                              {"CV", f("CV")},
                              {"kv100", f("Kv100")},
                              {"Created", created},
                              {"Modified", modified},
                              {"Flag", f("Flag")},
                              {"AddDescription", f("AddDescription")},
                              {"x1", f("min_T")},
                              {"x2", f("max_T")},
                              {"x3", open},
                              {"ThetaClose", close}};
    {
        // The table may be filtered by another step; with the filter off the new row can't drop
        // out of view while it is written.
        DBScopes::TFilterOff off(to);
        PostRow(to, [&] { SetValues(to, values); });
    }
    // Entered after posting, so a second row with the same key later in this series is recognised
    // as a duplicate.
    C.Valves.insert(ValveKey(dnId, pnId, seat, description));
    // A failure in the rows of one kind ends that kind for the valve; the
    // valve stays.
    const auto copyRows = [&](const TGroupedRows& Groups, TClientDataSet* Target,
                              const std::function<void(const TRowValues&)>& Fill) {
        const auto group = Groups.find(exchangeVid);
        if (group == Groups.end()) return;
        try {
            DBScopes::TFilterOff off(Target);
            for (const TRowValues& row : group->second) {
                Target->Append();
                try {
                    Fill(row);
                    Target->Post();
                } catch (...) {
                    // Drops the half-filled row, so the table is not left in insert mode for the
                    // next valve. The error is passed on to the outer handler, which ends this
                    // kind of row.
                    Target->Cancel();
                    throw;
                }
            }
        } catch (const std::exception&) {
        }
    };
    copyRows(C.Torques, C.DB.FAVVTorques, [&](const TRowValues& Row) {
        // Each row takes its own id from the running counter, and the row is tied to the new VID,
        // not to the exchange one.
        Fld(C.DB.FAVVTorques, "VCID")->SetAsInteger(C.NextTorque++);
        Fld(C.DB.FAVVTorques, "VID")->SetAsInteger(vid);
        for (std::size_t i = 0; i < Row.size(); ++i)
            C.DB.FAVVTorques->Fields(cTorqueFirst + int(i))->SetValue(Row[i]);
    });
    copyRows(C.Stems, C.DB.FAVVStemMat, [&](const TRowValues& Row) {
        Fld(C.DB.FAVVStemMat, "ID")->SetAsInteger(C.NextStem++);
        Fld(C.DB.FAVVStemMat, "VID")->SetAsInteger(vid);
        Fld(C.DB.FAVVStemMat, "StemMaterial")->SetValue(Row[0]);
        Fld(C.DB.FAVVStemMat, "MAST")->SetValue(Row[1]);
    });
    // Comes after the valve has been posted, as the assignments refer to its new VID.
    InsertFlCrossInTable(C, flanges, vid);
    return vid;
}

// Turns the flange names assigned to the exchange valve into database ids. Names that aren't found
// are logged under the valve's number.
std::vector<int32_t> TDataModuleAVValveXls::FlangesOf(TSeriesConversion& C, int32_t ExchangeVID,
                                                      int32_t Number) {
    // Unlike an actuator's, every flange id the valve database names counts.
    return AssignedFlanges(
        C.Crosses, ExchangeVID, C.Flanges,
        [&](const QString& Name) {
            AddToLogFile(rsErrorAtValve(rsFlangeClassNotFound(Name), Number));
        },
        false);
}

void TDataModuleAVValveXls::InsertFlCrossInTable(TSeriesConversion& C,
                                                 const std::vector<int32_t>& Flanges,
                                                 int32_t NewVID) {
    // The counter goes on from valve to valve, and the known pairs of valve and flange are handed
    // along to tell which assignments exist.
    InsertFlangeCrosses(C.DB.FAVVFlCross, "VID", NewVID, Flanges, C.NextFlCross, C.CrossPairs);
}

// Folds the twin, the series just converted, into the existing series. Rows are moved by changing
// their series reference, so they keep their own ids and their dependent rows. Whatever isn't
// moved is deleted together with the twin.
void TDataModuleAVValveXls::MergeSeries(TDataModuleActValve& DB, int32_t TwinID,
                                        const QString& AManufacturer, const QString& ASeries) {
    const int32_t existing = fMergeSeriesID;
    TShownProgress shown(rsMergeSeries(AManufacturer, ASeries), false, false);
    FormProgressLink::IProgress& progress = shown.Progress();
    struct TValve {
        int32_t VID;
        QString Identifier;
        // True unless the valve's Flag is U.
        bool Maker;
        QVariant Modified;
    };
    // Lists the valves of a series as copies, so later moves and deletions don't disturb a loop
    // over the list. It walks the table itself, because ValveIdentifier takes no argument and goes
    // by the current row.
    const auto valvesOf = [&DB](int32_t Series) {
        std::vector<TValve> list;
        TClientDataSet* t = DB.FAVValve;
        DBScopes::TFilterKeep keep(t);
        FilterBy(t, QStringLiteral("VSID = %1").arg(Series));
        for (t->First(); !t->Eof(); t->Next())
            list.push_back({Fld(t, "VID")->AsInteger(), DB.ValveIdentifier(),
                            Fld(t, "Flag")->AsString() != u"U", DateOf(Fld(t, "Modified"))});
        // With the order fixed by VID, the search for a match finds the lowest VID when several
        // valves share an identifier.
        std::sort(list.begin(), list.end(),
                  [](const TValve& a, const TValve& b) { return a.VID < b.VID; });
        return list;
    };
    // Returns -1 when the series has no factor row and then leaves Modified untouched, so the
    // caller's date stays null.
    const auto factorOf = [&DB](int32_t Series, QVariant& Modified) {
        TClientDataSet view;
        View(view, DB.FAVODCF, QStringLiteral("SeriesID=%1").arg(Series));
        if (view.RecordCount() == 0) return -1;
        view.First();
        Modified = DateOf(Fld(view, "Modified"));
        return Fld(view, "ID")->AsInteger();
    };
    const auto moveTo = [&DB, existing](TClientDataSet* Table, const char* Key, int32_t Id,
                                        const char* SeriesField) {
        // The row belongs to another series than the one being filtered for, so the filter has to
        // be off for Locate to find it.
        DBScopes::TFilterOff off(Table);
        if (!Table->Locate(QLatin1String(Key), Id)) return;
        PostRow(
            Table, [&] { Fld(Table, SeriesField)->SetAsInteger(existing); }, false);
        (void)DB;
    };
    const auto deleteFactor = [&DB](int32_t Id) {
        DBScopes::TFilterOff off(DB.FAVODCF);
        if (DB.FAVODCF->Locate(QStringLiteral("ID"), Id)) DB.FAVODCF->Delete();
    };
    // Whatever happens in the loop, the twin goes with whatever it still holds.
    const auto removeTwin = [&] {
        // Valves already moved now belong to the existing series and aren't listed under the twin
        // any more, so only the leftovers are deleted. The series row goes last, after everything
        // that refers to it.
        shown.Close();
        for (const TValve& v : valvesOf(TwinID))
            DB.DeleteValve(v.VID);
        QVariant modified;
        for (int32_t id = factorOf(TwinID, modified); id > 0; id = factorOf(TwinID, modified))
            deleteFactor(id);
        TClientDataSet* series = DB.FAVVSeries;
        DBScopes::TFilterOff off(series);
        if (series->Locate(QStringLiteral("SeriesID"), TwinID)) series->Delete();
        DB.FAVValve->SetFiltered(false);
    };
    try {
        // The factor row with the later date stays.
        QVariant twinDate, existingDate;
        const int32_t twinFactor = factorOf(TwinID, twinDate);
        if (twinFactor > 0) {
            const int32_t existingFactor = factorOf(existing, existingDate);
            // Without a factor row in the existing series there is nothing to compare, and the
            // twin's row simply moves over.
            if (existingFactor < 0) {
                moveTo(DB.FAVODCF, "ID", twinFactor, "SeriesID");
            } else if (!existingDate.isNull() && !twinDate.isNull() &&
                       existingDate.toDouble() < twinDate.toDouble()) {
                // The older row is deleted before the newer one moves in, so the series doesn't
                // hold two. With equal dates, or if one is missing, the existing row stays and the
                // twin's is removed at the end.
                deleteFactor(existingFactor);
                moveTo(DB.FAVODCF, "ID", twinFactor, "SeriesID");
            }
        }
        const std::vector<TValve> twins = valvesOf(TwinID);
        int n = 0;
        for (const TValve& twin : twins) {
            progress.SetProgress(Extended(++n) / Extended(twins.size()));
            QCoreApplication::processEvents();
            // Read again for each twin valve, because the step before may have moved or deleted
            // one. Two twin valves with the same identifier are thus compared with each other as
            // well.
            const std::vector<TValve> present = valvesOf(existing);
            const auto match =
                std::find_if(present.begin(), present.end(),
                             [&twin](const TValve& v) { return v.Identifier == twin.Identifier; });
            if (match == present.end()) {
                // The existing series has no such valve, so the twin's moves over with its VID
                // unchanged.
                moveTo(DB.FAVValve, "VID", twin.VID, "VSID");
            } else if (ExistingStays(match->Maker, match->Modified, twin.Maker, twin.Modified)) {
                DB.DeleteValve(twin.VID);
            } else {
                // The existing valve makes way first, then the twin takes its place. From here on
                // the valve is known by the twin's VID, not the former one.
                DB.DeleteValve(match->VID);
                moveTo(DB.FAVValve, "VID", twin.VID, "VSID");
            }
        }
    } catch (const std::exception&) {
        // The loop ends; the twin is removed all the same.
    }
    // Stands after the handler, so it runs both after a complete loop and after a failed one.
    removeTwin();
}

namespace DMAVValveXls {

TDataModuleAVValveXls* DataModuleAVValveXls() {
    return gModule;
}

void Create() {
    // Calling it again keeps the present instance together with its tables.
    if (!gModule) gModule = new TDataModuleAVValveXls(nullptr);
}

void Free() {
    TDataModuleAVValveXls* module = gModule;
    // Cleared before the delete, so code that runs during destruction gets null instead of a
    // half-destroyed module. A second call deletes null, which does nothing.
    gModule = nullptr;
    delete module;
}

} // namespace DMAVValveXls
