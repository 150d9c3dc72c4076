/*
 * Keeps the rupture-disc exchange data in four linked tables, loads and saves them as CDS files
 * and fills them from a rupture-disc database. Discs, ranges and tolerances belong to a series
 * through SeriesID, and the tables' BeforePost handlers assign missing identifiers from counters
 * held by the module. A database import stores the series first, then clears and refills the rows
 * below it, converting values into the units that series asks for. Since rows can also arrive from
 * files, loading has to raise the counters before anything new is posted. A single module instance
 * is created and freed along with the library.
 */
#include "modules/rupturediscs/DMRuptureDiscsXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBLayouts.h"
#include "core/database/DBScopes.h"
#include "core/database/DMRuptureDiscsDB.h"
#include "core/database/ExcelFile.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "modulebase/DBProcs.h"

#include <QCoreApplication>
#include <QScopeGuard>

#include <algorithm>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

// Owned by Create and Free below; null before the one and after the other.
TDataModuleRuptureDiscsXls* gModule = nullptr;

constinit const TResourceFormat<QString> rsSaveDAFError{
    {u"rsSaveDAFError",
     u"Beim Speichern des Datenaustauschformats ist ein Fehler aufgetreten: %s"}};

TFieldDefs MakeSeriesLayout() {
    TFieldDefs d;
    // The order of fields matters: the workbook import reads from Manufacturer to the last field,
    // so identifiers belong in front of it and fields that come from a sheet behind it.
    d.Add(QStringLiteral("SeriesID"), ftInteger);
    d.Add(QStringLiteral("Manufacturer"), ftWideString, 50);
    d.Add(QStringLiteral("Caption"), ftWideString, 50);
    for (const char* n : {"TypeID", "StandardID", "PressureUnit", "SizeUnit", "TemperatureUnit"})
        d.Add(QLatin1String(n), ftInteger);
    for (const char* n : {"EnglishDescription", "GermanDescription", "EnglishLink", "GermanLink"})
        d.Add(QLatin1String(n), ftWideString, 255);
    for (const char* n :
         {"Gas", "Liquid", "VacuumResistant", "Pulsating", "NonFragmenting", "Sanitary"})
        d.Add(QLatin1String(n), ftBoolean);
    // These names are the database's own names plus "Ser"; AddSeriesFromDB builds them that way,
    // so the two have to stay in step.
    for (const char* n : {"OperatingRatioSer", "KrGSer", "KrLSer", "KdGSer", "KdLSer"})
        d.Add(QLatin1String(n), ftFloat);
    return d;
}

TFieldDefs MakeRuptureDiscLayout() {
    TFieldDefs d;
    // RDID and SeriesID stand before Size because the workbook import starts reading at Size. Flag
    // and Modified come after it and are skipped there by name.
    d.Add(QStringLiteral("RDID"), ftInteger);
    d.Add(QStringLiteral("SeriesID"), ftInteger);
    d.Add(QStringLiteral("Size"), ftFloat);
    d.Add(QStringLiteral("MNFA"), ftFloat);
    d.Add(QStringLiteral("Material"), ftWideString, 50);
    for (const char* n : {"tMax", "pMin", "pMax", "OperatingRatio", "KrG", "KrL", "KdG", "KdL"})
        d.Add(QLatin1String(n), ftFloat);
    d.Add(QStringLiteral("Type"), ftWideString, 50);
    d.Add(QStringLiteral("Flag"), ftWideString, 1);
    d.Add(QStringLiteral("Modified"), ftDate);
    return d;
}

// Ranges and tolerances have the same shape and differ in three field names. A row is a single
// condition: No groups the conditions that belong together, ConditionNo orders them, and the text
// field holds the coded condition.
TFieldDefs MakeRangeLayout(const char* Id, const char* No, const char* Text) {
    TFieldDefs d;
    d.Add(QLatin1String(Id), ftInteger);
    d.Add(QStringLiteral("SeriesID"), ftInteger);
    d.Add(QLatin1String(No), ftInteger);
    d.Add(QStringLiteral("ConditionNo"), ftInteger);
    d.Add(QLatin1String(Text), ftWideString, 255);
    return d;
}

// A new row without an identifier takes the counter + 1; the counter
// follows every identifier posted, so that none is handed out twice.
void TakeId(TDataSet& DataSet, const char* Field, int32_t& Counter) {
    TField* id = DataSet.FieldByName(QLatin1String(Field));
    // An identifier that is already set stays. With the counter at 7 a new row gets 8; a row
    // posted with 20 keeps it and lifts the counter, so the next new row gets 21.
    if (id->IsNull()) id->SetAsInteger(Counter + 1);
    Counter = std::max(Counter, id->AsInteger());
}

// A value converted into the exchange unit, with the fewest significant
// digits (six at least) that the import converts back (Back) into the value
// stored (Stored): 5 bar is written as 72.5188679387 psi, not 72.5189 psi,
// which read back as 5.0000021 bar.
Extended RoundTrip(Extended Stored, Extended (*To)(Extended), Extended (*Back)(Extended)) {
    const Extended converted = To(Stored);
    // An unavailable value is passed through, as there is nothing to round or compare.
    if (!MathUtil::IsAvail(converted)) return converted;
    for (uint8_t digits = 6; digits <= 17; ++digits) {
        const Extended rounded = MathUtil::RoundSignificant(converted, digits);
        // Both sides are narrowed to double before comparing, because the tables store these
        // values as floating-point fields. Extra digits of Extended would otherwise make equal
        // stored values look different.
        if (double(Back(Extended(double(rounded)))) == double(Stored)) return rounded;
    }
    // Reached when even 17 digits do not lead back to the stored value; the unrounded conversion
    // is then the closest there is.
    return converted;
}
// APIPressure is used here as the step from bar to psi, with PsiToBar as its inverse. In these
// four helpers the second function has to undo the first, or RoundTrip finds no match and returns
// unrounded values.
Extended BarToPsi(Extended Bar) { return RoundTrip(Bar, MathUtil::APIPressure, MathUtil::PsiToBar); }
Extended MmToInch(Extended Mm) { return RoundTrip(Mm, MathUtil::mmToInch, MathUtil::InchTomm); }
Extended Mm2ToInch2(Extended Mm2) {
    return RoundTrip(Mm2, MathUtil::mm2ToInch2, MathUtil::Inch2Tomm2);
}
Extended CToF(Extended C) { return RoundTrip(C, MathUtil::Fahrenheit, MathUtil::DegFToDegC); }

} // namespace

// How the values of one series are written.
struct TDataModuleRuptureDiscsXls::TUnits {
    bool DegF = false;
    bool Inch = false;
    // Ranges and discs carry separate pressure flags because one series may give its ranges in psi
    // and its discs in bar, or the reverse. False means bar, and for the other two flags °C and
    // mm.
    bool PsiRanges = false;
    bool PsiConfigurations = false;
};

TDataModuleRuptureDiscsXls::TDataModuleRuptureDiscsXls(QObject* Owner)
    : QObject(Owner), fSeriesOverwrite(mrNo) {
    setObjectName(QStringLiteral("DataModuleRuptureDiscsXls"));
    using DBLayouts::DeclaredTable;
    // The layouts must be complete before the first row is posted, and the names given here are
    // also used in the saved files' names.
    DAFRDSeries = DeclaredTable(new TClientDataSet(this), "DAFRDSeries", SeriesLayout());
    DAFRDRuptureDisc =
        DeclaredTable(new TClientDataSet(this), "DAFRDRuptureDisc", RuptureDiscLayout());
    DAFRDDesignRange =
        DeclaredTable(new TClientDataSet(this), "DAFRDDesignRange", DesignRangeLayout());
    DAFRDBurstTolerance =
        DeclaredTable(new TClientDataSet(this), "DAFRDBurstTolerance", BurstToleranceLayout());
    CDSFields = DeclaredTable(new TClientDataSet(this), "CDSFields", FieldsLayout());
    // The identifiers are assigned at posting, so code that needs a new one has to read it after
    // Post. The handlers capture this and change its counters, which ties the tables to the
    // module's lifetime.
    DAFRDSeries->BeforePost = [this](TDataSet& D) { TakeId(D, "SeriesID", fSeriesID); };
    DAFRDRuptureDisc->BeforePost = [this](TDataSet& D) { TakeId(D, "RDID", fRDID); };
    DAFRDDesignRange->BeforePost = [this](TDataSet& D) {
        TakeId(D, "DesignRangeID", fDesignRangeID);
    };
    DAFRDBurstTolerance->BeforePost = [this](TDataSet& D) {
        TakeId(D, "BurstToleranceID", fBurstToleranceID);
    };
}

TDataModuleRuptureDiscsXls::~TDataModuleRuptureDiscsXls() = default;

const TFieldDefs& TDataModuleRuptureDiscsXls::SeriesLayout() {
    // A static inside the function is built on first use. The module is created during static
    // initialization, where a namespace-level layout might not exist yet; the same holds for the
    // layouts below.
    static const TFieldDefs d = MakeSeriesLayout();
    return d;
}
const TFieldDefs& TDataModuleRuptureDiscsXls::RuptureDiscLayout() {
    static const TFieldDefs d = MakeRuptureDiscLayout();
    return d;
}
const TFieldDefs& TDataModuleRuptureDiscsXls::DesignRangeLayout() {
    static const TFieldDefs d = MakeRangeLayout("DesignRangeID", "RangeNo", "DesignRange");
    return d;
}
const TFieldDefs& TDataModuleRuptureDiscsXls::BurstToleranceLayout() {
    static const TFieldDefs d =
        MakeRangeLayout("BurstToleranceID", "ToleranceNo", "BurstTolerance");
    return d;
}
const TFieldDefs& TDataModuleRuptureDiscsXls::FieldsLayout() {
    return DBProcs::ColumnMapLayout();
}

QString TDataModuleRuptureDiscsXls::NumberText(Extended Value) {
    // Held until the function returns, so that its format settings apply to the Format call below.
    const TStartFormatSettingsScope startFormat;
    // Fifteen significant digits, the general format's own, or all 17 where a
    // converted value needs them to read back the same.
    bool fifteen = true;
    // 0.1 survives rounding to 15 digits and is written short. One third becomes
    // 0.333333333333333, a different double, and therefore gets 17 digits. An unavailable value
    // skips the test and takes the short form.
    if (MathUtil::IsAvail(Value))
        fifteen = double(MathUtil::RoundSignificant(Value, 15)) == double(Value);
    return Rtl::Format(fifteen ? QStringLiteral("%g") : QStringLiteral("%.17g"), {Value});
}

void TDataModuleRuptureDiscsXls::AddToLogFile(const QString& Text) {
    // Without a log list the line is dropped, so callers need not check for one.
    if (FLogStringList) FLogStringList->append(Text);
}

std::function<void(const QString&)> TDataModuleRuptureDiscsXls::Log() {
    // The function returned captures this and must not outlive the module.
    return [this](const QString& Line) { AddToLogFile(Line); };
}

void TDataModuleRuptureDiscsXls::EmptyDAF() {
    for (TClientDataSet* t :
         {DAFRDSeries, DAFRDRuptureDisc, DAFRDDesignRange, DAFRDBurstTolerance}) {
        // A table that is not open has no rows to remove, but its filter is switched off all the
        // same.
        if (t->Active()) t->EmptyDataSet();
        t->SetFiltered(false);
    }
    // Restarting at 0 is possible because the tables were emptied just before; with rows left in
    // them the next identifiers would repeat old ones.
    fSeriesID = fRDID = fDesignRangeID = fBurstToleranceID = 0;
}

// Lifts each counter to the highest identifier in its table and leaves it alone where it is
// already higher, so identifiers handed out earlier are not reused.
void TDataModuleRuptureDiscsXls::RaiseCounters() {
    using DBProcs::MaxOf;
    fSeriesID = std::max(fSeriesID, MaxOf(*DAFRDSeries, QStringLiteral("SeriesID")));
    fRDID = std::max(fRDID, MaxOf(*DAFRDRuptureDisc, QStringLiteral("RDID")));
    fDesignRangeID =
        std::max(fDesignRangeID, MaxOf(*DAFRDDesignRange, QStringLiteral("DesignRangeID")));
    fBurstToleranceID = std::max(fBurstToleranceID,
                                 MaxOf(*DAFRDBurstTolerance, QStringLiteral("BurstToleranceID")));
}

// Path has to end with its separator, since the table's name is appended directly. The first
// failure ends the loop: tables before it are already on disk, the later ones are not written, and
// the result is false.
bool TDataModuleRuptureDiscsXls::SaveDAF(const QString& Path) {
    try {
        for (TClientDataSet* t :
             {DAFRDSeries, DAFRDRuptureDisc, DAFRDBurstTolerance, DAFRDDesignRange})
            t->SaveToFile(Path + t->Name() + QStringLiteral(".CDS"));
    } catch (const Exception& e) {
        const QString text = rsSaveDAFError(e.Message());
        YRKMessageDlg(text, mtError, {mbOK}, 0);
        AddToLogFile(text);
        return false;
    }
    return true;
}

// Reads the files that SaveDAF writes, named after the tables. A failure is reported for the four
// tables together and does not reach the caller, who gets no result either.
void TDataModuleRuptureDiscsXls::LoadDAF(const QString& Path) {
    AddToLogFile(rsDAFPath(Path));
    AddToLogFile(QString());
    try {
        for (TClientDataSet* t :
             {DAFRDRuptureDisc, DAFRDSeries, DAFRDDesignRange, DAFRDBurstTolerance})
            t->LoadFromFile(DBClient::TableFileName(Path, t->Name() + QStringLiteral(".CDS")));
    } catch (const Exception& e) {
        DBProcs::ReportLoadFailure(
            e, {DAFRDRuptureDisc, DAFRDSeries, DAFRDDesignRange, DAFRDBurstTolerance}, Log());
    }
    // Runs after a failure too, because some tables may have been loaded before it.
    RaiseCounters();
}

// ---- Import from a database ----

bool TDataModuleRuptureDiscsXls::ImportValveSeriesFromDB(TDataModuleRuptureDiscsDB* aDMRDDB,
                                                         bool Automatic) {
    // Counts the rows refused in this import, so it starts again with each one.
    fRefusedRows = 0;
    return DBProcs::CopyFromDatabase(Log(), bErrorsOcc, [&] {
        AddToLogFile(rsDBPath(aDMRDDB->ImportPath()));
        AddToLogFile(QString());
        // Lives for the whole import and is passed down by reference, so a decision to overwrite
        // everything holds for the remaining series.
        bool overwriteAll = false;
        return ReadSeriesFromDB(*aDMRDDB, Automatic, overwriteAll);
    });
}

// Returns false on a cancel and true otherwise, also when there was nothing to copy or when single
// rows were refused.
bool TDataModuleRuptureDiscsXls::ReadSeriesFromDB(TDataModuleRuptureDiscsDB& DB, bool Automatic,
                                                  bool& OverwriteAll) {
    TClientDataSet* series = DB.RDSeries;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    // The source's own view of its tables is as before afterwards.
    DBScopes::TFilterKeep keepRanges(DB.RDDesignRange);
    DBScopes::TFilterKeep keepTolerances(DB.RDBurstTolerance);
    DBScopes::TFilterKeep keepConfigurations(DB.RDMatCross);
    const DBProcs::TCopiedSeriesFilter copied(series);
    int count = 0;
    bool canceled = false;
    // count is captured by reference and still 0 here. The display is opened only once count is
    // known to be positive, so the early return below closes nothing.
    const auto close = qScopeGuard([&] {
        if (count > 0) progress.Close();
    });
    series->SetIndexFieldNames(QStringLiteral("SeriesID"));
    // Brings the configurations of a series together, ordered by disc and then by material, which
    // is also the order in which they are copied.
    DB.RDMatCross->SetIndexFieldNames(QStringLiteral("SeriesID;RDID;MaterialID"));
    count = series->RecordCount();
    if (count == 0) return true;
    fStopp = false;
    DBProcs::ShowCancelableProgress(true, rsSaveInModDB(), !Automatic);

    TField* seriesId = series->FieldByName(QStringLiteral("SeriesID"));
    const auto unit = [series](const char* Name) {
        return series->FieldByName(QLatin1String(Name))->AsInteger();
    };
    const auto filter = [](TClientDataSet* Table, int32_t Id) {
        Table->SetFilter(QStringLiteral("SeriesID=%1").arg(Id));
        Table->SetFiltered(true);
    };
    int k = 0;
    for (series->First(); !series->Eof(); series->Next(), ++k) {
        // Checked before the next series starts, so a cancel leaves the series copied so far
        // complete.
        if (DBProcs::CopyStepCanceled(progress, Extended(k) / count, fStopp)) {
            canceled = true;
            break;
        }
        const int32_t e = AddSeriesFromDB(DB, OverwriteAll);
        // Declined or failed: the rows of an existing series have to stay untouched, so the
        // deletion comes after this test. k still advances in the loop header, which keeps the
        // progress right.
        if (e == -1) continue;
        for (TClientDataSet* t : {DAFRDRuptureDisc, DAFRDDesignRange, DAFRDBurstTolerance})
            DBProcs::DeleteRowsOfSeries(t, e);
        TUnits units;
        // Any code other than 1 selects °F, and likewise inch for the size.
        units.DegF = unit("TemperatureUnit") != 1;
        units.Inch = unit("SizeUnit") != 1;
        const int pressure = unit("PressureUnit");
        // Pressure code 1 gives ranges in psi and discs in bar, 4 the reverse, 3 bar for both, and
        // 2 or another code psi for both.
        units.PsiRanges = pressure != 3 && pressure != 4;
        units.PsiConfigurations = pressure != 1 && pressure != 3;
        // Two identifiers are in play: source selects rows in the database, e is the SeriesID of
        // the exchange row they are attached to. They need not be equal.
        const int32_t source = seriesId->AsInteger();
        filter(DB.RDDesignRange, source);
        for (DB.RDDesignRange->First(); !DB.RDDesignRange->Eof(); DB.RDDesignRange->Next())
            AddRangeFromDB(DB.RDDesignRange, DAFRDDesignRange, e, units, false);
        filter(DB.RDBurstTolerance, source);
        for (DB.RDBurstTolerance->First(); !DB.RDBurstTolerance->Eof(); DB.RDBurstTolerance->Next())
            AddRangeFromDB(DB.RDBurstTolerance, DAFRDBurstTolerance, e, units, true);
        filter(DB.RDMatCross, source);
        const int configurations = DB.RDMatCross->RecordCount();
        int j = 0;
        for (DB.RDMatCross->First(); !DB.RDMatCross->Eof(); DB.RDMatCross->Next()) {
            AddConfigurationFromDB(DB, e, units, Automatic);
            // The share of this series is added to the k finished ones. With 4 series, k = 1 and 5
            // of 10 configurations done it shows (0.5 + 1) / 4 = 0.375. The division is sound
            // because the loop body runs only when there are configurations.
            progress.SetProgress((Extended(++j) / configurations + k) / count);
        }
        AddToLogFile(rsNumReadRD(configurations));
    }
    return !canceled;
}

// Copies the current row of the source's series table and returns the SeriesID of the exchange
// row, or -1 if the overwrite was declined or the row refused. It does not move the source cursor,
// which the caller is iterating over.
int32_t TDataModuleRuptureDiscsXls::AddSeriesFromDB(TDataModuleRuptureDiscsDB& DB,
                                                    bool& OverwriteAll) {
    TClientDataSet* from = DB.RDSeries;
    TClientDataSet* to = DAFRDSeries;
    const QString caption = from->FieldByName(QStringLiteral("SeriesName"))->AsString();
    const int32_t manId = from->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
    // Stands in when the manufacturer is not in the source's table: identifier 12 gives
    // "Manufacturer12". The name is part of the key searched below, so it has to be settled first.
    QString manufacturer = QStringLiteral("Manufacturer") + QString::number(manId);
    {
        TClientDataSet makers;
        // A clone, so that the search leaves the position of the source's own table alone.
        makers.CloneCursor(DB.RDManufacturer, true);
        if (makers.Locate(QStringLiteral("ManufacturerID"), manId))
            manufacturer = makers.FieldByName(QStringLiteral("ManufacturerName"))->AsString();
    }
    const QString text = rsImportSeries(manufacturer + QStringLiteral(": ") + caption);
    AddToLogFile(text);
    FormProgressLink::Progress().SetCaption(text);
    // The same key as in the workbook import, so a series read from a sheet is recognized when it
    // comes from a database, and the other way round.
    if (to->Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{caption, manufacturer},
                   {loCaseInsensitive})) {
        AddToLogFile(rsSeriesAlreadyRead());
        if (!DBProcs::ConfirmOverwriteOnCopy(rsOverwriteQuery(caption), OverwriteAll, Log()))
            return -1;
        to->Edit();
    } else {
        to->Append();
    }
    try {
        to->FieldByName(QStringLiteral("Manufacturer"))->SetAsString(manufacturer);
        to->FieldByName(QStringLiteral("Caption"))->SetAsString(caption);
        // Copied as plain values under equal names. The unit codes go over unchanged, since the
        // converted numbers written later are to be understood in those units.
        for (const char* n :
             {"TypeID", "StandardID", "PressureUnit", "SizeUnit", "TemperatureUnit",
              "EnglishDescription", "GermanDescription", "EnglishLink", "GermanLink", "Gas",
              "Liquid", "VacuumResistant", "Pulsating", "NonFragmenting", "Sanitary"})
            to->FieldByName(QLatin1String(n))
                ->SetValue(from->FieldByName(QLatin1String(n))->Value());
        for (const char* n : {"OperatingRatio", "KrG", "KrL", "KdG", "KdL"})
            to->FieldByName(QLatin1String(n) + QStringLiteral("Ser"))
                ->SetValue(from->FieldByName(QLatin1String(n))->Value());
        to->Post();
    } catch (const Exception& e) {
        DBProcs::RefuseRow(to, e, Log(), bErrorsOcc, fRefusedRows);
        return -1;
    }
    return to->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
}

// Packs a source row into one condition text. A percentage range of +10/-5 that applies from 2 bar
// inclusive becomes "R10/5;p>=2"; an absolute tolerance of 0.1 bar becomes "P0.1". With psi ranges
// the pressures are converted first.
void TDataModuleRuptureDiscsXls::AddRangeFromDB(TClientDataSet* From, TClientDataSet* To,
                                                int32_t SeriesID, const TUnits& Units,
                                                bool Tolerance) {
    const auto f = [From](const char* Name) { return From->FieldByName(QLatin1String(Name)); };
    const auto pressure = [&Units](Extended Bar) {
        return Units.PsiRanges ? BarToPsi(Bar) : Bar;
    };
    const bool percent = f(Tolerance ? "ProcTolerance" : "ProcRange")->AsBoolean();
    QString text = percent ? QStringLiteral("R") : QStringLiteral("P");
    const auto value = [&](const char* Name) {
        const TField* field = f(Name);
        // A missing number leaves its place empty while the slash stays, so plus and minus can
        // still be told apart: "R10/" has no minus part.
        if (field->IsNull()) return QString();
        const Extended v = field->AsExtended();
        // A percentage has no unit and must not pass through the pressure conversion.
        return NumberText(percent ? v : pressure(v));
    };
    if (Tolerance) {
        text += value("Tolerance");
    } else {
        text += value("PlusRange") + u'/' + value("MinusRange");
    }
    struct TLimit {
        const char* Field;
        const char* Flag;
        const char* Prefix;
        bool Size;
    };
    // Field, its "inclusive" flag, the prefix in the text, and whether the limit is a size. The
    // order of the entries is the order in the text.
    static constexpr TLimit limits[] = {{"pMin", "EpMin", ";p>", false},
                                        {"pMax", "EpMax", ";p<", false},
                                        {"SMin", "ESMin", ";S>", true},
                                        {"SMax", "ESMax", ";S<", true}};
    for (const TLimit& l : limits) {
        const TField* field = f(l.Field);
        if (field->IsNull()) continue;
        Extended v = field->AsExtended();
        if (l.Size)
            v = Units.Inch ? MmToInch(v) : v;
        else
            v = pressure(v);
        // Pressure limits are converted even when the range itself is a percentage, since they
        // remain pressures. A set flag adds "=", turning "above" into "from".
        text += QLatin1String(l.Prefix);
        if (f(l.Flag)->AsBoolean()) text += u'=';
        text += NumberText(v);
    }
    To->Append();
    try {
        To->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(SeriesID);
        static constexpr const char* toleranceFields[] = {"BurstToleranceID", "ToleranceNo",
                                                          "ConditionNo"};
        static constexpr const char* rangeFields[] = {"DesignRangeID", "RangeNo", "ConditionNo"};
        // The identifier comes from the source as well. If it is set, the BeforePost handler keeps
        // it and merely raises its counter.
        for (const char* n : Tolerance ? toleranceFields : rangeFields)
            To->FieldByName(QLatin1String(n))->SetValue(f(n)->Value());
        To->FieldByName(Tolerance ? QStringLiteral("BurstTolerance")
                                  : QStringLiteral("DesignRange"))
            ->SetAsString(text);
        To->Post();
    } catch (const Exception& e) {
        DBProcs::RefuseRow(To, e, Log(), bErrorsOcc, fRefusedRows);
    }
}

// Turns one pairing of disc and material into one exchange disc. The disc's own data come from
// RDRuptureDiscs, the ratings and limits from the pairing, and the material's name from
// RDMaterial.
void TDataModuleRuptureDiscsXls::AddConfigurationFromDB(TDataModuleRuptureDiscsDB& DB,
                                                        int32_t SeriesID, const TUnits& Units,
                                                        bool Automatic) {
    TClientDataSet* from = DB.RDMatCross;
    const auto f = [from](const char* Name) { return from->FieldByName(QLatin1String(Name)); };
    TClientDataSet disc;
    disc.CloneCursor(DB.RDRuptureDiscs, true);
    // A pairing whose disc cannot be found yields no row, and nothing is logged for it.
    if (f("RDID")->IsNull() || !disc.Locate(QStringLiteral("RDID"), f("RDID")->AsInteger())) return;
    // "U" marks a disc a user entered; any other flag one of the database's maker.
    if (Automatic && disc.FieldByName(QStringLiteral("Flag"))->AsString() != u"U") return;
    QString material;
    {
        TClientDataSet materials;
        materials.CloneCursor(DB.RDMaterial, true);
        // Without a known material the name stays empty, and the field in the new row is then left
        // null rather than set to an empty text.
        if (!f("MaterialID")->IsNull() &&
            materials.Locate(QStringLiteral("MaterialID"), f("MaterialID")->AsInteger()))
            material = materials.FieldByName(QStringLiteral("EnglishName"))->AsString();
    }
    TClientDataSet* to = DAFRDRuptureDisc;
    const auto t = [to](const char* Name) { return to->FieldByName(QLatin1String(Name)); };
    to->Append();
    try {
        // The pairing's identifier serves as RDID. The same disc can occur with several materials,
        // so its own RDID would appear more than once.
        t("RDID")->SetValue(f("MatCrossID")->Value());
        t("SeriesID")->SetAsInteger(SeriesID);
        t("Size")->SetValue(disc.FieldByName(QStringLiteral("DNOrigValue"))->Value());
        t("Type")->SetValue(disc.FieldByName(QStringLiteral("Type"))->Value());
        if (!material.isEmpty()) t("Material")->SetAsString(material);
        // Flag and date are taken over from the source disc, unlike in the workbook import, where
        // the row is stamped on posting.
        t("Flag")->SetValue(disc.FieldByName(QStringLiteral("Flag"))->Value());
        t("Modified")->SetValue(disc.FieldByName(QStringLiteral("Modified"))->Value());
        const auto set = [&](const char* Name, auto Convert) {
            // A null stays null in the new row; converting it would turn a missing value into a
            // number, and for a temperature in °F not even into 0.
            if (f(Name)->IsNull()) return;
            t(Name)->SetAsExtended(Convert(f(Name)->AsExtended()));
        };
        set("MNFA", [&](Extended v) { return Units.Inch ? Mm2ToInch2(v) : v; });
        set("tMax", [&](Extended v) { return Units.DegF ? CToF(v) : v; });
        // Uses the flag for discs, not the one for ranges: with pressure code 1 these values stay
        // in bar while the ranges of the same series are in psi.
        const auto psi = [&](Extended v) {
            return Units.PsiConfigurations ? BarToPsi(v) : v;
        };
        set("pMin", psi);
        set("pMax", psi);
        // Ratios and coefficients have no unit and are copied as they are.
        for (const char* n : {"OperatingRatio", "KrG", "KrL", "KdG", "KdL"})
            set(n, [](Extended v) { return v; });
        to->Post();
    } catch (const Exception& e) {
        DBProcs::RefuseRow(to, e, Log(), bErrorsOcc, fRefusedRows);
    }
}

namespace DMRuptureDiscsXls {

// May return null, before Create has run and after Free.
TDataModuleRuptureDiscsXls* DataModuleRuptureDiscsXls() {
    return gModule;
}

void Create() {
    // A second call keeps the existing module and its data. It has no parent object, so Free is
    // what deletes it.
    if (!gModule) gModule = new TDataModuleRuptureDiscsXls(nullptr);
}

void Free() {
    TDataModuleRuptureDiscsXls* module = gModule;
    // Cleared before the delete, so that code running during destruction gets null from the
    // accessor and not a half-destroyed module. Calling Free twice does no harm, as deleting null
    // has no effect.
    gModule = nullptr;
    delete module;
}

} // namespace DMRuptureDiscsXls

namespace {

// The exchange data exists while the library is loaded.
struct TDMRuptureDiscsXlsUnit {
    // Runs during static initialization, whose order across source files is not fixed;
    // initializers elsewhere cannot count on the module being there.
    TDMRuptureDiscsXlsUnit() { DMRuptureDiscsXls::Create(); }
    ~TDMRuptureDiscsXlsUnit() { DMRuptureDiscsXls::Free(); }
} const gUnit;

} // namespace
