/*
 * Copies one valve series from the exchange tables of TDataModuleSiV into the tables of
 * TDataModuleSIVDB. CreateSeries finds the series and its manufacturer, Series creates or reuses
 * the series record, ConvertValves takes the valves over one by one, and Materials adds the
 * material rows. Series has to run first, because it yields the series id and sets the standard
 * and the table filters the valve step works with. ConvertValve turns texts into nominal diameter
 * and pressure class ids and sends curve points to Curve, which fits them once and shares equal
 * curves. In merge mode a series that exists already is first written a second time, then Merge
 * folds the new record into the old one. An exception that reaches CreateSeries takes the whole
 * series back and leaves it as EConversion.
 */
#include "modules/safetyvalves/SIVDBConversion.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/database/DBScopes.h"
#include "core/database/DMSiVDB.h"
#include "core/database/dmValveDB.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/framework/PointSeries.h"
#include "modulebase/dmUsedCurves.h"
#include "modules/regression/SCMRegression.h"
#include "modules/safetyvalves/DMSiV.h"
#include "modules/safetyvalves/SCMaSValve.h"
#include "modules/safetyvalves/fNewDNSiV.h"
#include "modules/safetyvalves/fNewPNSiV.h"
#include "modules/safetyvalves/fSelMaterial.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QLocale>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace BasicDecl;
using MathUtil::RoundSignificant;
using YRKComCtrls::YRKMessageDlg;

namespace {

constinit const TResourceFormat<QString> rsSeriesNotFound{
    {u"rsSIVSeriesNotFound", u"Die Baureihe %s wurde nicht gefunden."}};
constinit const TResourceString rsCancelConversionQuery{
    u"rsSIVCancelConversionQuery", u"Soll die Konvertierung abgebrochen werden?"};
constinit const TResourceString rsConversionCanceled{
    u"rsSIVConversionCanceled", u"Konvertierung vom Benutzer abgebrochen"};
constinit const TResourceString rsNoAlphaLiq{u"rsSIVNoAlphaLiq",
                                             u"Ausflussziffer fuer Fluessigkeiten fehlt."};
constinit const TResourceString rsNoAlphaGas{u"rsSIVNoAlphaGas",
                                             u"Ausflussziffer fuer Gase und Daempfe fehlt."};
constinit const TResourceString rsNoA0{u"rsSIVNoA0", u"A0 fehlt."};
constinit const TResourceString rsPMinAbovePMax{u"rsSIVPMinAbovePMax",
                                                u"pMin ist groesser als pMax."};
constinit const TResourceFormat<QString, QString> rsMissingAlthough{
    {u"rsSIVMissingAlthough", u"%s fehlt, obwohl %s eingetragen wurde."}};
constinit const TResourceFormat<QString, QString> rsMustBeGreater{
    {u"rsSIVMustBeGreater", u"%s muss groesser sein als %s."}};
constinit const TResourceFormat<QString> rsMaterialMissing{
    {u"rsSIVMaterialMissing", u"Das Material %s fehlt in der Datenbank."}};
constinit const TResourceFormat<QString, QString> rsMaterialsFailed{
    {u"rsSIVMaterialsFailed", u"Fehler beim Anlegen der Materialien zur Baureihe %s: %s"}};

// The blank marker of a curve value.
constexpr double cBlank = 1E10;

// Curve kinds of the database's curve table.
constexpr int32_t ctGasAlphaP = SCMaSValve::ctGasAlphaP;
constexpr int32_t ctLiqAlphaH = SCMaSValve::ctLiqAlphaH;
constexpr int32_t ctGasAlphaH = SCMaSValve::ctGasAlphaH;
constexpr int32_t ctLiqAlphaP = SCMaSValve::ctLiqAlphaP;

// Answer codes a stored series answer keeps: no question while one of these stands.
bool AnswerStands(int32_t Answer) {
    // Plain mrYes and mrNo are not in this list, so they hold for one series and the next existing
    // series asks again.
    return Answer == mrIgnore || Answer == mrAll || Answer == mrNoToAll || Answer == mrYesToAll;
}

// The hook is a function-local static, built at first use, so it does not depend on the
// initialisation order of other statics. It is shared by all conversions of the process.
tSIVDBConversion::TDNDialogHook& DNHook() {
    static tSIVDBConversion::TDNDialogHook hook;
    return hook;
}
tSIVDBConversion::TPNDialogHook& PNHook() {
    static tSIVDBConversion::TPNDialogHook hook;
    return hook;
}
tSIVDBConversion::TMaterialDialogHook& MaterialHook() {
    static tSIVDBConversion::TMaterialDialogHook hook;
    return hook;
}

// A hook that is set replaces the modal dialog: it gets the dialog by reference, can fill it in,
// and its result counts as accepted or rejected. With no hook set, the dialog is run and waits for
// the user.
template <typename Dialog, typename Hook> bool RunDialog(Dialog& D, const Hook& H) {
    if (H) return H(D);
    return D.exec() == QDialog::Accepted;
}

bool IsNull(const QVariant& Value) {
    return !Value.isValid() || Value.isNull();
}

// Rounds to six significant digits, not six decimals: 0.12345678 becomes 0.123457.
double Round6(double Value) {
    return double(RoundSignificant(Value, 6));
}

// Sets the filter text and switches it on.
void FilterBy(TClientDataSet* Table, const QString& Filter) {
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

// Builds the field name of curve point i, which stands at i * 10 percent of the range:
// Points("AGas", 0) is "AGas0" and Points("AGas", 10) is "AGas100".
QString Points(const char* Name, int i) {
    return QStringLiteral("%1%2").arg(QLatin1String(Name)).arg(i * 10);
}

} // namespace

// What one series carries through its conversion.
struct tSIVDBConversion::TSeriesInfo {
    TSeriesInfo(TDataModuleSiV& AModule, TDataModuleSIVDB& ADatabase)
        : DM(AModule), DB(ADatabase) {}
    TDataModuleSiV& DM;
    TDataModuleSIVDB& DB;
    QString Manufacturer;
    QString SeriesName;
    // The ids stay at -1 until CreateSeries has found or created the records.
    int32_t ExchangeID = -1;
    int32_t ManufacturerID = -1;
    // Selects the notation in DNId and PNId: 1 gives "DN" and "PN" names, other values give inch
    // and "class" names.
    int32_t StandardID = 1;
    // Gas and Liquid only decide which warnings about an absent discharge coefficient ConvertValve
    // logs.
    bool Gas = false;
    bool Liquid = false;
    // Holds the result of Series, -1 if the user keeps the existing series. Merge replaces it with
    // the id of the series that remains.
    int32_t SeriesID = -1;

    QString Both() const { return Manufacturer + QStringLiteral(", ") + SeriesName; }
};

// Returns the hook that was set before, so a caller can put it back afterwards. The two setters
// below work the same way.
tSIVDBConversion::TDNDialogHook tSIVDBConversion::SetDNDialogHook(TDNDialogHook Hook) {
    return std::exchange(DNHook(), std::move(Hook));
}
tSIVDBConversion::TPNDialogHook tSIVDBConversion::SetPNDialogHook(TPNDialogHook Hook) {
    return std::exchange(PNHook(), std::move(Hook));
}
tSIVDBConversion::TMaterialDialogHook tSIVDBConversion::SetMaterialDialogHook(
    TMaterialDialogHook Hook) {
    return std::exchange(MaterialHook(), std::move(Hook));
}

// mrNo is not a standing answer, so the first series that exists already still brings up the
// overwrite question. LogList is not owned and may be null.
tSIVDBConversion::tSIVDBConversion(QStringList* LogList)
    : fLog(LogList), fSeriesOverwrite(mrNo), fSCMRegression(std::make_unique<TSCMRegression>()) {
    fSCMRegression->SetSuppressAutosave(true);
    // Thousands of fits: none is undone.
    fSCMRegression->SetUseHistory(false);
    // Curve looks here before it fits anything, so entries of an earlier conversion must not be
    // left in the table.
    dmUsedCurves::DataModuleUsedCurves()->EmptyCurves();
}

// Curve switches the fitter on at its first fit and leaves it on for the following ones; it is
// switched off here.
tSIVDBConversion::~tSIVDBConversion() {
    if (fSCMRegression->GetActive()) fSCMRegression->SetActive(false);
}

// Translates the fitter's regression kind into the function type of the curve table. PolyLevel is
// the index of the last coefficient Curve takes from the fit: a polynomial of level 3 fills K0 to
// K3, a spline fills K0 to K9, and an unknown kind fills K0 alone.
int32_t tSIVDBConversion::FunctionTypeOf(int32_t RegressionType, int32_t FittedLevel,
                                         int32_t& PolyLevel) {
    switch (RegressionType) {
    case rtPolynomial: PolyLevel = FittedLevel; return 1;
    case rtSpline: PolyLevel = 9; return 2;
    case rtExponential: PolyLevel = 1; return 3;
    case rtLogarithmic: PolyLevel = 1; return 4;
    case rtPower: PolyLevel = 1; return 5;
    default: PolyLevel = 0; return 0;
    }
}

// Builds the text by which ConvertValve recognises a valve within a series. A0 = 12.5, DN1 id 3,
// no DN2 and type "Ab" give "12.5|3|-|ab". The type is compared without regard to case, and a null
// type equals an empty one.
QString tSIVDBConversion::ValveKey(const QVariant& A0, const QVariant& DN1, const QVariant& DN2,
                                   const QVariant& TypeNo) {
    const auto id = [](const QVariant& V) {
        return IsNull(V) ? QStringLiteral("-") : QString::number(V.toLongLong());
    };
    // The shortest text that reads back as the same number is used, so two areas share a key only
    // if their values are equal.
    const QString area = IsNull(A0) ? QStringLiteral("-")
                                    : QString::number(A0.toDouble(), 'g',
                                                      QLocale::FloatingPointShortest);
    const QString type = IsNull(TypeNo) ? QString() : TypeNo.toString().toCaseFolded();
    return area + u'|' + id(DN1) + u'|' + id(DN2) + u'|' + type;
}

void tSIVDBConversion::Log(const QString& Text) {
    if (fLog) fLog->append(Text);
}

// Only logs. The valve is still converted; to reject a valve, the code throws instead.
void tSIVDBConversion::Warn(const QString& Text, int32_t No) {
    Log(rsErrorAtValve(Text, No));
}

// Automatic merely hides the cancel button of the progress display; whether questions are asked
// depends on fUnattended. A series that is not found is logged and sets fCanceled without an
// exception, whereas a failure during conversion is thrown.
void tSIVDBConversion::CreateSeries(const QString& AManufacturer, const QString& ASeries,
                                    bool Automatic) {
    fCanceled = false;
    TDataModuleSiV& dm = *DMSiV::DataModuleSiV();
    TDataModuleSIVDB& db = *DMSiVDB::DataModuleSIVDB();
    TClientDataSet* exSeries = dm.CDSSeries;
    // Without a manufacturer, the first record with the series name is taken.
    const bool found =
        AManufacturer.isEmpty()
            ? exSeries->Locate(QStringLiteral("SeriesName"), ASeries)
            : exSeries->Locate(QStringLiteral("SeriesName;ManufacturerName"),
                               QVariantList{ASeries, AManufacturer});
    if (!found) {
        Log(rsSeriesNotFound(AManufacturer + QStringLiteral(", ") + ASeries));
        fCanceled = true;
        return;
    }
    TSeriesInfo s(dm, db);
    // Read from the record found, since AManufacturer may be empty.
    s.Manufacturer = exSeries->FieldByName(QStringLiteral("ManufacturerName"))->AsString().trimmed();
    s.SeriesName = ASeries;
    s.ExchangeID = exSeries->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
    // Materials walks whatever rows this table shows, so it has to be limited to the one series
    // beforehand. The scope guard below lifts the filter again.
    FilterBy(dm.CDSMatCross, QStringLiteral("SeriesID=%1").arg(s.ExchangeID));

    const std::vector<TClientDataSet*> filtered{
        db.SIVManufacturer, db.SIVSerie,   db.SIVMatCross, db.SIVMaterial, db.SIVValve,
        db.SIVCPoints,      db.SIVCurve,   db.SIVDNTable,  db.SIVPNTable};
    const auto filtersOff = [&] {
        for (TClientDataSet* t : filtered)
            t->SetFiltered(false);
    };
    // A filter left on from earlier work would hide records from the lookups that follow, and an
    // existing manufacturer or series could then be created twice.
    filtersOff();
    // A series that fails takes back everything it wrote.
    DBScopes::TSavePoints savePoints({db.SIVManufacturer, db.SIVSerie, db.SIVMatCross, db.SIVMaterial,
                            db.SIVValve, db.SIVCPoints, db.SIVCurve, db.SIVDNTable, db.SIVPNTable,
                            dmUsedCurves::DataModuleUsedCurves()->ClientDataSetCurves});
    bool failed = false;
    // Runs on success and on failure alike, so the filters set by Series never outlive this call.
    // The empty log line separates one series from the next and is left out after a failure.
    const auto end = qScopeGuard([&] {
        filtersOff();
        dm.CDSMatCross->SetFiltered(false);
        if (!failed) Log(QString());
    });
    try {
        if (db.ManufacturerAlreadyExists(s.Manufacturer)) {
            s.ManufacturerID =
                db.SIVManufacturer->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
        } else {
            s.ManufacturerID = db.GetMaxManufacturerID();
            DBCommon::TFieldValues v{{"ManufacturerID", s.ManufacturerID},
                                     {"ManufacturerName", s.Manufacturer}};
            db.SIVManufacturer->Append();
            try {
                for (const auto& [name, value] : v)
                    db.SIVManufacturer->FieldByName(QLatin1String(name))->SetValue(value);
                db.SIVManufacturer->Post();
            } catch (...) {
                // Drops the half-filled record, so that the table does not stay in insert mode for
                // the next user. The other Append and Edit blocks follow the same pattern.
                db.SIVManufacturer->Cancel();
                throw;
            }
        }
        // Limits the name search in Series to this manufacturer. The same series name under
        // another manufacturer is therefore a different series.
        FilterBy(db.SIVSerie, QStringLiteral("ManufacturerID=%1").arg(s.ManufacturerID));
        s.SeriesID = Series(s);
        // An id of -1 means that the user declined to overwrite; the call then ends normally with
        // nothing converted.
        if (s.SeriesID > 0) {
            Log(QStringLiteral("-> ") + s.Both());
            ConvertValves(s, Automatic);
            // Not done when an existing series is merged: that series keeps the material rows it
            // has.
            if (fOvertakeMat) Materials(s);
        }
    } catch (const Exception& e) {
        failed = true;
        const QString text = rsAddSeriesFailed(s.Both(), e.Message());
        Log(text);
        // Takes back the records of the series, its valves, curves, points and materials, and also
        // the entries in the table of used curves, which would otherwise name curves that no
        // longer exist.
        savePoints.Undo();
        // Substitutions chosen for this series may name entries just taken back.
        fDNList.clear();
        fPNList.clear();
        throw EConversion(text);
    }
}

// Returns the id under which the valves are written, or -1 to skip the series. A new name gets a
// new record. An existing one gets a second record in merge mode; otherwise, after confirmation,
// its valves are deleted and its record is rewritten under the same id.
int32_t tSIVDBConversion::Series(TSeriesInfo& S) {
    fOvertakeMat = true;
    TClientDataSet* ex = S.DM.CDSSeries;
    TClientDataSet* series = S.DB.SIVSerie;
    // A null flag counts as false.
    const auto flag = [ex](const char* Name) {
        const TField* f = ex->FieldByName(QLatin1String(Name));
        return !f->IsNull() && f->AsBoolean();
    };
    const TField* standard = ex->FieldByName(QStringLiteral("StandardID"));
    // A series without a standard is converted as standard 1, but its record keeps the null,
    // because write copies the field itself and not S.StandardID.
    S.StandardID = standard->IsNull() ? 1 : standard->AsInteger();
    S.Gas = flag("SaturatedSteam") || flag("OverheatedSteam") || flag("Gas");
    S.Liquid = flag("Liquid") || flag("Water");

    // The series values in the order of the database record.
    const auto write = [&](int32_t Id) {
        series->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(Id);
        series->FieldByName(QStringLiteral("StandardId"))->SetValue(standard->Value());
        series->FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(S.ManufacturerID);
        series->FieldByName(QStringLiteral("SeriesName"))->SetAsString(S.SeriesName);
        for (const char* n :
             {"CharIDLiq", "CharIDGas", "SaturatedSteam", "OverheatedSteam", "Liquid", "Gas",
              "Water", "Corrosive", "HotWater", "HeatTransfer", "Info", "InfoE", "Type",
              "CleanService", "EnglishLink", "GermanLink", "Connection", "API526", "Bellows"})
            series->FieldByName(QLatin1String(n))
                ->SetValue(ex->FieldByName(QLatin1String(n))->Value());
    };
    const auto insert = [&] {
        const int32_t id = S.DB.GetMaxSeriesID();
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

    int32_t id = -1;
    const bool exists =
        series->Locate(QStringLiteral("SeriesName"), S.SeriesName, {loCaseInsensitive});
    // Must be reset for each series, or ConvertValves would merge a new series into the target of
    // the previous one.
    fMergeNecessary = false;
    if (!exists) {
        id = insert();
    } else if (FMergeModus) {
        fOvertakeMat = false;
        // Has to be read before insert, because Append moves the cursor off the existing record.
        fMergeSeriesID = series->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        id = insert();
        fMergeNecessary = true;
    } else {
        id = series->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        // Asks only while no answer for all series stands. The answer is kept in the object, so
        // "yes to all" also covers the later calls of CreateSeries.
        if (!AnswerStands(fSeriesOverwrite))
            fSeriesOverwrite = YRKMessageDlg(rsOverwriteSeriesQuery(S.Both()), mtConfirmation,
                                             {mbYes, mbNo, mbNoToAll, mbYesToAll}, 0);
        // Every answer other than these three leaves the existing series as it is.
        if (fSeriesOverwrite != mrYes && fSeriesOverwrite != mrAll &&
            fSeriesOverwrite != mrYesToAll) {
            Log(rsIgnoreSeriesChanges(S.Manufacturer + u' ' + S.SeriesName));
            return -1;
        }
        S.DB.DeleteValvesOfSeries(id);
        Log(rsDoOverwriteSeries(S.Both()));
        // The record is located again so that the edit cannot hit another one, should the deletion
        // have moved the cursor.
        if (!series->Locate(QStringLiteral("SeriesID"), id))
            throw EConversion(rsSeriesNotFound(S.Both()));
        series->Edit();
        try {
            write(id);
            series->Post();
        } catch (...) {
            series->Cancel();
            throw;
        }
    }
    // Both filters stay on while the valves are converted, until CreateSeries switches them off.
    // Steps that need the records of other series use a cloned view or lift the filter.
    FilterBy(S.DB.SIVValve, QStringLiteral("SeriesID=%1").arg(id));
    FilterBy(S.DB.SIVCurve, QStringLiteral("SeriesID=%1").arg(id));
    return id;
}

// Prepares the counters and lookup sets that ConvertValve and Curve rely on, then converts the
// exchange valves in order. One failed valve does not end the series unless the user says so or
// the run is unattended.
void tSIVDBConversion::ConvertValves(TSeriesInfo& S, bool Automatic) {
    TClientDataSet* ex = S.DM.CDSValves;
    FilterBy(ex, QStringLiteral("SeriesID = %1").arg(S.ExchangeID));
    const auto unfilter = qScopeGuard([ex] { ex->SetFiltered(false); });
    // The lists map a text to an id without naming the standard, so a choice made for one series
    // must not be reused for the next, which may follow another standard.
    fDNList.clear();
    fPNList.clear();
    // Looking the largest ids up for every valve and curve would sort the
    // tables each time; nothing else adds valves or curves meanwhile.
    fNextValveID = S.DB.GetMaxValveID();
    fNextCurveID = S.DB.GetMaxCurveID();
    fLastPointCurveID = 0;
    fValveKeys.clear();
    fCurvesWritten.clear();
    {
        // The clone is opened with its settings reset and so does not carry the filter of
        // SIVValve; the series is therefore compared by hand. Walking the clone also leaves the
        // cursor of the table itself alone.
        TClientDataSet view;
        view.CloneCursor(S.DB.SIVValve, true);
        TField* series = view.FieldByName(QStringLiteral("SeriesID"));
        TField* a0 = view.FieldByName(QStringLiteral("A0"));
        TField* dn1 = view.FieldByName(QStringLiteral("DN1"));
        TField* dn2 = view.FieldByName(QStringLiteral("DN2"));
        TField* type = view.FieldByName(QStringLiteral("TypNo"));
        for (view.First(); !view.Eof(); view.Next())
            if (!series->IsNull() && series->AsInteger() == S.SeriesID)
                fValveKeys.insert(ValveKey(a0->Value(), dn1->Value(), dn2->Value(), type->Value()));
    }
    {
        // Finds the largest curve id that any stored point names. Curve needs it to tell whether a
        // new curve id can already have points.
        TClientDataSet view;
        view.CloneCursor(S.DB.SIVCPoints, true);
        TField* curve = view.FieldByName(QStringLiteral("CurveId"));
        for (view.First(); !view.Eof(); view.Next())
            if (!curve->IsNull()) fLastPointCurveID = std::max(fLastPointCurveID, curve->AsInteger());
    }
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, rsConversion(S.Manufacturer, S.SeriesName));
    progress.SetShowCancelButton(!Automatic);
    progress.Show();
    const int32_t count = ex->RecordCount();
    int32_t n = 1;
    int32_t taken = 0;
    {
        // Closes the display before Merge runs, since Merge resets and shows the same progress
        // object.
        const auto close = qScopeGuard([&progress] {
            progress.Close();
            progress.SetShowCancelButton(true);
        });
        for (ex->First(); !ex->Eof(); ex->Next(), ++n) {
            try {
                ConvertValve(S, n, taken);
                progress.SetProgress(Extended(n) / Extended(std::max(count, 1)));
                QCoreApplication::processEvents();
                // A cancel request takes the path of a failed valve and so leads to the same
                // question. It is noticed only after a valve is done, so the valve just converted
                // is already stored and counted.
                if (progress.Canceled()) throw EConversion(rsConversionCanceled());
            } catch (const Exception& e) {
                const QString text = rsErrorAtValve(e.Message(), n);
                Log(text);
                // Nobody can answer here, so the first failing valve leaves the loop and
                // CreateSeries takes back the whole series.
                if (fUnattended) throw EConversion(text);
                if (YRKMessageDlg(text + u'\n' + rsCancelConversionQuery(), mtWarning,
                                  {mbYes, mbNo}, 0) == mrYes) {
                    // Ends the loop without an exception: the valves taken over so far stay, and
                    // the steps after the loop still run. fCanceled is what records the stop.
                    fCanceled = true;
                    break;
                }
                // The conversion goes on, so the request must be cleared, or the next valve would
                // raise it again.
                progress.SetCanceled(false);
            }
        }
    }
    if (FMergeModus && fMergeNecessary) Merge(S);
    Log(rsXValvesTookOver(taken, count));
}

// Turns a nominal diameter text into its id in three steps: the database lookup, then the
// substitutions already chosen for this series, and last the dialog. Throws if the dialog is
// rejected or may not be shown, which makes the valve fail.
QVariant tSIVDBConversion::DNId(const TSeriesInfo& S, const QString& Text) {
    TDataModuleSIVDB& db = S.DB;
    const QVariant id = db.GetDNID(Text);
    // A result of -1 is passed on as null and ends up as an empty field of the valve. Only a null
    // result means that the text is unknown and the search goes on.
    if (!IsNull(id)) return id.toInt() == -1 ? QVariant() : id;
    // Entries have the form text=id and are split at the last equals sign, so the text may contain
    // one itself: "a=b=7" yields the text "a=b" and the id 7.
    for (const QString& pair : fDNList)
        if (pair.section(u'=', 0, -2) == Text) return pair.section(u'=', -1).toInt();

    const Extended number = TDataModuleSIVDB::ExtractFloat(Text);
    QString name;
    Extended value = 0;
    // Written as a negation so that a value that is not a number lands here too. The text is then
    // proposed unchanged, with the value 0.
    if (!(number > 0)) {
        name = Text;
    } else if (S.StandardID == 1) {
        // For the number 50 under standard 1 this proposes the name "DN 50" with the value 50.
        name = QStringLiteral("DN ") + Rtl::Format(QStringLiteral("%g"), {number});
        value = number;
    } else {
        // For the number 2 this proposes 2" with the value 50.8, so DNValue is in millimetres
        // under either standard.
        name = Rtl::Format(QStringLiteral("%g"), {number}) + u'"';
        value = number * 25.4L;
    }
    TFormNewDNSiV dialog(YRKComCtrls::DialogOwner());
    dialog.SetStandardID(S.StandardID);
    dialog.SetDNText(name);
    dialog.SetDNValue(value);
    // fUnattended is tested first, so neither the hook nor the dialog is called in an unattended
    // run.
    if (fUnattended || !RunDialog(dialog, DNHook())) throw EConversion(rsNominalDiameterNotFound(name));
    const QString chosen = dialog.DNText();
    const Extended chosenValue = dialog.DNValue();
    TClientDataSet* table = db.SIVDNTable;
    int32_t result;
    // ConvertValve has filtered the table to the standard of the series. With the filter off, a
    // name stored under another standard is reused and not added again. The scope object lives to
    // the end of the else branch, so the new id is determined with the filter off as well.
    if (DBScopes::TFilterOff off(table);
        !chosen.isEmpty() &&
        table->Locate(QStringLiteral("DNName"), chosen, {loCaseInsensitive})) {
        result = table->FieldByName(QStringLiteral("NominalDiameterId"))->AsInteger();
    } else {
        QString newName = chosen;
        // If the name was left blank, it is built from the value: 50.8 gives 2.00" under standard
        // 2, and 50 gives "DN 50" otherwise.
        if (newName.isEmpty())
            newName = S.StandardID == 2
                          ? Rtl::Format(QStringLiteral("%.2f"), {chosenValue / 25.4L}) + u'"'
                          : QStringLiteral("DN ") + Rtl::Format(QStringLiteral("%g"), {chosenValue});
        result = db.GetMaxDNID(table);
        table->Append();
        try {
            table->FieldByName(QStringLiteral("NominalDiameterId"))->SetAsInteger(result);
            table->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(S.StandardID);
            table->FieldByName(QStringLiteral("DNName"))->SetAsString(newName);
            table->FieldByName(QStringLiteral("DNValue"))
                ->SetAsFloat(double(RoundSignificant(chosenValue, 8)));
            table->Post();
        } catch (...) {
            table->Cancel();
            throw;
        }
    }
    // Keyed by the text of the exchange record, not by the chosen name. The two can differ, and
    // the next valve with the same text must not ask again.
    fDNList.append(Text + u'=' + QString::number(result));
    return result;
}

// Works like DNId, with the pressure class table, its own substitution list and its own dialog.
QVariant tSIVDBConversion::PNId(const TSeriesInfo& S, const QString& Text) {
    TDataModuleSIVDB& db = S.DB;
    const QVariant id = db.GetPNID(Text);
    if (!IsNull(id)) return id.toInt() == -1 ? QVariant() : id;
    for (const QString& pair : fPNList)
        if (pair.section(u'=', 0, -2) == Text) return pair.section(u'=', -1).toInt();

    const Extended number = TDataModuleSIVDB::ExtractFloat(Text);
    QString name;
    Extended value = 0;
    if (!(number > 0)) {
        name = Text;
    } else if (S.StandardID == 1) {
        name = QStringLiteral("PN ") + Rtl::Format(QStringLiteral("%g"), {number});
        // Only a proposal for the dialog, rounded to two significant digits: the number 40 gives
        // 6.7.
        value = RoundSignificant(number / 6, 2);
    } else {
        name = QStringLiteral("class ") + Rtl::Format(QStringLiteral("%g"), {number});
        // Likewise a proposal: the number 150 gives 4.2.
        value = RoundSignificant(number / 36, 2);
    }
    TFormNewPNSiV dialog(YRKComCtrls::DialogOwner());
    dialog.SetPNStandardID(S.StandardID);
    dialog.SetPNText(name);
    dialog.SetPNValue(value);
    if (fUnattended || !RunDialog(dialog, PNHook())) throw EConversion(rsPressureClassNotFound(name));
    const QString chosen = dialog.PNText();
    const Extended chosenValue = dialog.PNValue();
    TClientDataSet* table = db.SIVPNTable;
    int32_t result;
    // As in DNId, the filter is off through both branches, so names of every standard are found
    // before a new one is added.
    if (DBScopes::TFilterOff off(table);
        !chosen.isEmpty() &&
        table->Locate(QStringLiteral("PNName"), chosen, {loCaseInsensitive})) {
        result = table->FieldByName(QStringLiteral("PressureClassId"))->AsInteger();
    } else {
        QString newName = chosen;
        // A blank name is built from the value: 20 gives "class 300" under standard 2 and "PN 20"
        // otherwise.
        if (newName.isEmpty())
            newName = S.StandardID == 2
                          ? QStringLiteral("class ") +
                                Rtl::Format(QStringLiteral("%.0f"), {chosenValue * 15})
                          : QStringLiteral("PN ") + Rtl::Format(QStringLiteral("%g"), {chosenValue});
        result = db.GetMaxPNID(table);
        table->Append();
        try {
            table->FieldByName(QStringLiteral("PressureClassId"))->SetAsInteger(result);
            table->FieldByName(QStringLiteral("PNName"))->SetAsString(newName);
            table->FieldByName(QStringLiteral("StandardId"))->SetAsInteger(S.StandardID);
            table->FieldByName(QStringLiteral("PNValue"))
                ->SetAsFloat(double(RoundSignificant(chosenValue, 8)));
            table->Post();
        } catch (...) {
            table->Cancel();
            throw;
        }
    }
    fPNList.append(Text + u'=' + QString::number(result));
    return result;
}

// Converts the exchange valve under the cursor. The checks at the start only log; unknown
// diameters or pressure classes and database errors throw. The ids come before the duplicate
// check, which needs them, and the curves come before the valve record, which stores their ids.
// TakenOver counts only valves that were posted.
void tSIVDBConversion::ConvertValve(TSeriesInfo& S, int32_t No, int32_t& TakenOver) {
    TDataModuleSIVDB& db = S.DB;
    TClientDataSet* ex = S.DM.CDSValves;
    const auto field = [ex](const QString& Name) { return ex->FieldByName(Name); };
    const auto empty = [&](const char* Name) { return field(QLatin1String(Name))->IsNull(); };
    const auto number = [&](const char* Name) { return field(QLatin1String(Name))->AsFloat(); };
    const auto value = [&](const char* Name) { return field(QLatin1String(Name))->Value(); };

    // Restores the filters of both tables on every way out, including the early return for a valve
    // that exists.
    DBScopes::TFilterKeep keepDN(db.SIVDNTable);
    DBScopes::TFilterKeep keepPN(db.SIVPNTable);
    // Only entries of the series' standard are visible while the texts are looked up. Steps that
    // must see the others lift the filter for themselves.
    FilterBy(db.SIVDNTable, QStringLiteral("StandardID=%1").arg(S.StandardID));
    FilterBy(db.SIVPNTable, QStringLiteral("StandardID=%1").arg(S.StandardID));

    // Either of the two coefficients is enough; the warning appears only if both fields are empty.
    if (S.Liquid && empty("AlphaWLiq") && empty("k_Liq_ASME")) Warn(rsNoAlphaLiq(), No);
    if (S.Gas && empty("AlphaWGas") && empty("k_Gas_ASME")) Warn(rsNoAlphaGas(), No);
    if (empty("A0")) Warn(rsNoA0(), No);
    // An empty PMax is not compared. An empty PMin reads as 0.
    if (!empty("PMax") && number("PMax") < number("PMin")) Warn(rsPMinAbovePMax(), No);

    // A valve without a date gets today at midnight. Merge compares these dates, so such a valve
    // counts as changed today.
    const TDateTime modified =
        empty("Modified") ? Rtl::QDateTimeToDateTime(QDateTime(QDate::currentDate(), QTime()))
                          : field(QStringLiteral("Modified"))->AsDateTime();

    const QVariant dn1 = DNId(S, field(QStringLiteral("DN1"))->AsString());
    const QVariant dn2 = DNId(S, field(QStringLiteral("DN2"))->AsString());
    const QVariant pn1 = PNId(S, field(QStringLiteral("PN1"))->AsString());
    const QVariant pn2 = PNId(S, field(QStringLiteral("PN2"))->AsString());
    // The filter has to be off here, because DNId may have returned an entry that belongs to
    // another standard.
    const auto dnValue = [&](const QVariant& Id) {
        if (IsNull(Id)) return QVariant();
        DBScopes::TFilterOff off(db.SIVDNTable);
        if (!db.SIVDNTable->Locate(QStringLiteral("NominalDiameterId"), Id)) return QVariant();
        return db.SIVDNTable->FieldByName(QStringLiteral("DNValue"))->Value();
    };
    const auto pnValue = [&](const QVariant& Id) {
        if (IsNull(Id)) return QVariant();
        DBScopes::TFilterOff off(db.SIVPNTable);
        if (!db.SIVPNTable->Locate(QStringLiteral("PressureClassId"), Id)) return QVariant();
        const TField* v = db.SIVPNTable->FieldByName(QStringLiteral("PNValue"));
        // The valve stores the PNValue of the class plus 1, so 40 is written as 41. A null value
        // stays null.
        return v->IsNull() ? QVariant() : QVariant(v->AsFloat() + 1);
    };

    // A valve the series has already stays as it is, curves and all.
    const QString key = ValveKey(value("A0"), dn1, dn2, value("TypeNo"));
    // The key set spares a table search for each new valve. A hit is confirmed with the real
    // filter, and if that finds nothing, the valve is converted after all.
    if (fValveKeys.contains(key)) {
        // The filter text contains numbers, so it is built and applied under the start-up number
        // format and does not depend on the current regional settings.
        TStartFormatSettingsScope format;
        const QString filter = TSCMaSValve::ValveFilter(S.SeriesID, value("A0"), dn1, dn2,
                                                        value("TypeNo"));
        TClientDataSet view;
        view.CloneCursor(db.SIVValve, true);
        view.SetFilterOptions({foCaseInsensitive});
        FilterBy(&view, filter);
        view.First();
        if (!view.IsEmpty()) {
            Log(rsIgnoreValveChanges(db.BuildValveName(view)));
            return;
        }
    }

    // A-curves: the values, normalised to the first one given.
    const auto aCurve = [&](const char* Points_, const char* MinName, const char* MaxName,
                            int32_t Type) -> QVariant {
        // The point at 100 percent decides whether there is a curve at all. If it is null, the
        // valve gets no curve, and a warning follows if a limit above 0 was entered nevertheless.
        const QString last = Points(Points_, 10);
        if (field(last)->IsNull()) {
            if (!empty(MinName) && number(MinName) > 0)
                Warn(rsMissingAlthough(last, QLatin1String(MinName)), No);
            else if (!empty(MaxName) && number(MaxName) > 0)
                Warn(rsMissingAlthough(last, QLatin1String(MaxName)), No);
            return {};
        }
        std::array<double, 11> v;
        double norm = cBlank;
        for (int i = 0; i <= 10; ++i) {
            const TField* f = field(Points(Points_, i));
            double x = f->IsNull() ? cBlank : Round6(f->AsFloat());
            // Stays blank until the first point that has a value. The points blank, 0.8 and 0.6
            // set it to 0.8 and become blank, 1 and 0.75.
            if (norm == cBlank) norm = x;
            // A reference of 0 is not divided by; the values then stay as they were read.
            if (x != cBlank && norm > 0 && norm < cBlank) x = Round6(x / norm);
            v[std::size_t(i)] = x;
        }
        // An empty limit reads as 0. The curve is written even so, and the warnings below only
        // report the limits.
        const double lo = number(MinName), hi = number(MaxName);
        const QVariant id = Curve(S.SeriesID, Type, v, lo, hi);
        if (empty(MinName))
            Warn(rsMissingAlthough(QLatin1String(MinName), last), No);
        else if (empty(MaxName))
            Warn(rsMissingAlthough(QLatin1String(MaxName), last), No);
        if (!(hi > lo)) Warn(rsMustBeGreater(QLatin1String(MaxName), QLatin1String(MinName)), No);
        return id;
    };
    // Lift curves: the values relative to the last one.
    const auto hCurve = [&](const char* Points_, const char* MaxName, int32_t Type) -> QVariant {
        const QString last = Points(Points_, 10);
        if (field(last)->IsNull()) {
            if (!empty(MaxName) && number(MaxName) > 0)
                Warn(rsMissingAlthough(last, QLatin1String(MaxName)), No);
            return {};
        }
        const double top = field(last)->AsFloat();
        std::array<double, 11> v;
        for (int i = 0; i < 10; ++i) {
            const TField* f = field(Points(Points_, i));
            // With a last value of 0 no ratio exists, so these points become blank and only the
            // fixed last one remains.
            v[std::size_t(i)] = f->IsNull() || top == 0 ? cBlank : Round6(f->AsFloat() / top);
        }
        v[10] = 1;
        const QVariant id = Curve(S.SeriesID, Type, v, 0, number(MaxName));
        if (empty(MaxName)) Warn(rsMissingAlthough(QLatin1String(MaxName), last), No);
        return id;
    };
    const QVariant aGas = aCurve("AGas", "Pa0_p0_Min_Gas", "Pa0_p0_Gas", ctGasAlphaP);
    const QVariant aLiq = aCurve("ALiq", "Pa0_p0_Min_Liq", "Pa0_p0_Liq", ctLiqAlphaP);
    const QVariant hLiq = hCurve("HLiq", "H_D0Liq", ctLiqAlphaH);
    const QVariant hGas = hCurve("HGas", "H_D0Gas", ctGasAlphaH);

    TClientDataSet* valves = db.SIVValve;
    // The counter moves on only after Post, so a valve that fails does not use up the id.
    const int32_t id = fNextValveID;
    const DBCommon::TFieldValues values{
        {"ValveId", id},
        {"SeriesID", S.SeriesID},
        {"TypNo", value("TypeNo")},
        {"PN1", pn1},
        {"PN2", pn2},
        {"DN1", dn1},
        {"DN2", dn2},
        {"AlphaWLiquid", value("AlphaWLiq")},
        {"AlphaWGas", value("AlphaWGas")},
        {"A0", value("A0")},
        {"pMin", value("PMin")},
        {"pMax", value("PMax")},
        {"PA0_P0", value("Pa0_p0")},
        {"H_D0Liq", value("H_D0Liq")},
        {"H_D0Gas", value("H_D0Gas")},
        {"ALiqPoly", aLiq},
        {"AGasPoly", aGas},
        {"HLiqPoly", hLiq},
        {"HGasPoly", hGas},
        {"DN1Value", dnValue(dn1)},
        {"DN2Value", dnValue(dn2)},
        {"PN1Value", pnValue(pn1)},
        {"PN2Value", pnValue(pn2)},
        {"KAPILiq", value("k_Liq_ASME")},
        {"KAPIGas", value("k_Gas_ASME")},
        {"Flag", value("Flag")},
        {"API526Orifice", value("API526Orifice")},
        {"GUID", value("GUID")},
        {"Ref1", value("Ref1")},
        {"Ref2", value("Ref2")}};
    valves->Append();
    try {
        for (const auto& [name, v] : values)
            valves->FieldByName(QLatin1String(name))->SetValue(v);
        valves->FieldByName(QStringLiteral("Modified"))->SetAsDateTime(modified);
        valves->Post();
    } catch (...) {
        valves->Cancel();
        throw;
    }
    ++fNextValveID;
    // Makes a second exchange valve with the same key be skipped as already present.
    fValveKeys.insert(key);
    ++TakenOver;
}

// Returns the id of a curve with the same series, kind, points and limits if one is known.
// Otherwise it fits the points, writes the curve and its points, and registers the result for the
// next caller. Blank values are left out of the fit.
int32_t tSIVDBConversion::Curve(int32_t SeriesID, int32_t CurveType,
                                const std::array<double, 11>& Values, double XMin, double XMax) {
    TDataModuleSIVDB& db = *DMSiVDB::DataModuleSIVDB();
    TDataModuleUsedCurves& used = *dmUsedCurves::DataModuleUsedCurves();
    TCurveSamples samples;
    for (std::size_t i = 0; i < 11; ++i)
        samples[i] = Values[i];
    {
        const int32_t known = used.FindCurve(SeriesID, CurveType, samples, XMin, XMax);
        // Curves written for this series are there still; others are looked for.
        if (known >= 0 && fCurvesWritten.contains(known)) return known;
        if (known >= 0) {
            TClientDataSet view;
            view.CloneCursor(db.SIVCurve, true);
            if (view.Locate(QStringLiteral("CurveID"), known)) return known;
        }
    }
    const int32_t curveId = fNextCurveID;

    TSCMRegression& r = *fSCMRegression;
    // The fitter is cleared in full once; after that its points and the
    // switches a fit reads are set back, which is what a fit depends on
    // and costs a fraction of clearing the whole document every time.
    if (!r.GetActive()) {
        r.SetActive(true);
        r.Storno();
    } else {
        r.ClearMeasuredValues();
    }
    // Finds the first point with a value. The loop stops at 10 at the latest, and that point is
    // filled by both callers, so the index is valid.
    int i0 = 0;
    while (i0 < 10 && Values[std::size_t(i0)] == cBlank)
        ++i0;
    {
        // Ends both edit states in the reverse order of their start, even after an exception. The
        // block closes before the results of the fit are read.
        const auto close = qScopeGuard([&r] {
            r.EndEdit();
            r.EndSetValues();
        });
        r.BeginSetValues();
        r.StartEdit();
        r.PreventYAxisLog()->SetChecked(false);
        r.RegressionType()->SetSwitchStatus(rtSpline);
        r.yAxisLog()->SetChecked(false);
        r.Automatic()->SetChecked(true);
        // Moves the lower limit up to the first point given, so the curve does not claim a range
        // without data: limits 0.2 and 0.7 with the first value at index 2 give 0.3.
        const double minX = XMin + (i0 / 10.0) * (XMax - XMin);
        r.maxX()->SetValue(XMax);
        r.minX()->SetValue(minX);
        r.InputOf()->SetSwitchStatus(ioMeasuredValues);
        // A point the fitter refuses is dropped and the rest are still fitted. The stored points
        // are read back from the fitter, so a dropped one is not written either.
        const auto add = [&r](double X, double Y) {
            try {
                r.AddMeasuredValue(X, Y);
            } catch (const Exception&) {
            }
        };
        // If the limits coincide or only the last point is filled, every point would get the same
        // x. A single point is entered then.
        if (XMax != minX) {
            for (int i = i0; i <= 10; ++i)
                if (Values[std::size_t(i)] != cBlank)
                    add(XMin + (XMax - XMin) * i / 10.0, Values[std::size_t(i)]);
        } else {
            add(XMax, Values[std::size_t(i0)]);
        }
    }

    const Extended fitted = r.Level()->GetValue();
    int32_t level = 0;
    // The kind is read back from the fitter and not assumed to be the spline set above, because
    // the automatic switch is on.
    const int32_t functionType =
        FunctionTypeOf(r.RegressionType()->GetSwitchStatus(),
                       MathUtil::IsAvail(fitted) ? int32_t(fitted) : 0, level);
    // A result that is not available becomes a null field. The coefficients below are treated
    // differently and become 0.
    const auto available = [](Extended V) {
        return MathUtil::IsAvail(V) ? QVariant(double(V)) : QVariant();
    };
    DBCommon::TFieldValues curve{{"CurveID", curveId},
                                 {"SeriesID", SeriesID},
                                 {"CurveTypeID", CurveType},
                                 {"FunctionTypeID", functionType},
                                 {"Curvename", QVariant()},
                                 {"Tmin", available(r.minX()->GetValue())},
                                 {"Tmax", available(r.maxX()->GetValue())}};
    static const std::array<const char*, 10> kNames{"K0", "K1", "K2", "K3", "K4",
                                                    "K5", "K6", "K7", "K8", "K9"};
    for (int k = 0; k < 10; ++k) {
        // Coefficients above the level are written as 0, whatever the fitter holds there. Merge
        // compares all ten, so unused ones must not differ between equal curves.
        const Extended v = k > level ? 0 : r.k(k)->GetValue();
        curve.push_back({kNames[std::size_t(k)], MathUtil::IsAvail(v) ? double(v) : 0.0});
    }
    curve.push_back({"PolyLevel", level});
    curve.push_back({"Ylog", r.yAxisLog()->GetChecked()});
    curve.push_back({"MeanError", available(r.AvDeviation()->GetValue())});
    curve.push_back({"MaxError", available(r.MaxDeviation()->GetValue())});
    TClientDataSet* curves = db.SIVCurve;
    curves->Append();
    try {
        for (const auto& [name, v] : curve)
            curves->FieldByName(QLatin1String(name))->SetValue(v);
        curves->Post();
    } catch (...) {
        curves->Cancel();
        throw;
    }
    ++fNextCurveID;
    fCurvesWritten.insert(curveId);
    TClientDataSet* points = db.SIVCPoints;
    const TPointSeries& measured = *r.MeasuredValues();
    // Points of a new curve count from 1, unless points left behind by a
    // deleted curve name its id already.
    int32_t pointId = curveId > fLastPointCurveID ? 1 : db.GetMaxMeasurePointID(curveId);
    TField* fCurve = points->FieldByName(QStringLiteral("CurveId"));
    TField* fPoint = points->FieldByName(QStringLiteral("MeasurePointId"));
    TField* fx = points->FieldByName(QStringLiteral("x"));
    TField* fy = points->FieldByName(QStringLiteral("y"));
    for (int32_t i = 0; i < measured.Count(); ++i) {
        points->Append();
        try {
            fCurve->SetAsInteger(curveId);
            fPoint->SetAsInteger(pointId++);
            fx->SetAsFloat(double(measured.XValue(i)));
            fy->SetAsFloat(double(measured.YValue(i)));
            points->Post();
        } catch (...) {
            points->Cancel();
            throw;
        }
    }
    // Registered last, when the curve and all its points are stored, so a failure on the way
    // leaves no entry for an incomplete curve.
    used.AddCurve(SeriesID, CurveType, samples, curveId, XMin, XMax);
    return curveId;
}

// Links the series to each material of the exchange rows that CreateSeries has filtered. A
// material that is not known is chosen in the dialog or, in an unattended run, makes the series
// fail.
void tSIVDBConversion::Materials(TSeriesInfo& S) {
    TDataModuleSIVDB& db = S.DB;
    TClientDataSet* ex = S.DM.CDSMatCross;
    try {
        for (ex->First(); !ex->Eof(); ex->Next()) {
            const QString name = ex->FieldByName(QStringLiteral("Material"))->AsString().trimmed();
            TClientDataSet* materials = db.SIVMaterial;
            int32_t materialId = -1;
            {
                DBScopes::TFilterOff off(materials);
                if (materials->Locate(QStringLiteral("GermanName"), name, {loCaseInsensitive}))
                    materialId = materials->FieldByName(QStringLiteral("MaterialId"))->AsInteger();
            }
            if (materialId < 0) {
                if (fUnattended) throw EConversion(rsMaterialMissing(name));
                TFormSelMaterial dialog(YRKComCtrls::DialogOwner());
                dialog.SetMaterialName(name);
                // Rejecting the dialog leaves out this one material; the series goes on.
                if (!RunDialog(dialog, MaterialHook())) continue;
                const QString chosen = dialog.MaterialName();
                DBScopes::TFilterOff off(materials);
                // The chosen name is looked up first, so a new material is added only if the name
                // does not exist yet.
                if (materials->Locate(QStringLiteral("GermanName"), chosen, {loCaseInsensitive})) {
                    materialId = materials->FieldByName(QStringLiteral("MaterialId"))->AsInteger();
                } else {
                    materialId = db.GetMaxMaterialID();
                    materials->Append();
                    try {
                        materials->FieldByName(QStringLiteral("MaterialId"))
                            ->SetAsInteger(materialId);
                        materials->FieldByName(QStringLiteral("GermanName"))->SetAsString(chosen);
                        materials->FieldByName(QStringLiteral("EnglishName"))->SetAsString(chosen);
                        materials->Post();
                    } catch (...) {
                        materials->Cancel();
                        throw;
                    }
                }
            }
            TClientDataSet* cross = db.SIVMatCross;
            DBScopes::TFilterOff off(cross);
            // Keeps one row for each pair of series and material. If two exchange rows lead to the
            // same material, the later one replaces the limits of the earlier.
            if (cross->Locate(QStringLiteral("SeriesID;MaterialId"),
                              QVariantList{S.SeriesID, materialId}))
                cross->Delete();
            cross->Append();
            try {
                cross->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(S.SeriesID);
                cross->FieldByName(QStringLiteral("MaterialId"))->SetAsInteger(materialId);
                cross->FieldByName(QStringLiteral("tMin"))
                    ->SetValue(ex->FieldByName(QStringLiteral("TMin"))->Value());
                cross->FieldByName(QStringLiteral("tMax"))
                    ->SetValue(ex->FieldByName(QStringLiteral("TMax"))->Value());
                cross->Post();
            } catch (...) {
                cross->Cancel();
                throw;
            }
        }
    } catch (const Exception& e) {
        // Logged here with the cause and thrown on, so that CreateSeries takes back the valves as
        // well and not the materials alone.
        const QString text = rsMaterialsFailed(S.SeriesName, e.Message());
        Log(text);
        throw EConversion(text);
    }
}

// Brings the valves of the newly written series N into the existing series M. Valves are paired by
// the name BuildValveName gives, and one of each pair survives. Afterwards the record of N and the
// curves still belonging to it are deleted.
void tSIVDBConversion::Merge(TSeriesInfo& S) {
    TDataModuleSIVDB& db = S.DB;
    const int32_t n = S.SeriesID;
    const int32_t m = fMergeSeriesID;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, rsMergeSeries(S.Manufacturer, S.SeriesName));
    progress.SetShowCancelButton(false);
    progress.Show();
    const auto close = qScopeGuard([&progress] {
        progress.Close();
        progress.SetShowCancelButton(true);
    });

    TClientDataSet* valves = db.SIVValve;
    TClientDataSet* curves = db.SIVCurve;
    DBScopes::TFilterKeep keepValves(valves);
    const QString oldIndex = valves->IndexFieldNames();
    // The handler keeps errors inside, because an exception that leaves a scope guard's destructor
    // would end the program.
    const auto restoreIndex = qScopeGuard([&] {
        try {
            valves->SetIndexFieldNames(oldIndex);
        } catch (const Exception&) {
        }
    });
    FilterBy(valves, QStringLiteral("(SeriesID = %1) or (SeriesID = %2)").arg(n).arg(m));
    // Sorting by series means that a valve changes its place when its SeriesID is changed. This is
    // why the code below locates valves again and does not rely on the cursor.
    valves->SetIndexFieldNames(QStringLiteral("SeriesID"));

    TField* fSeries = valves->FieldByName(QStringLiteral("SeriesID"));
    TField* fId = valves->FieldByName(QStringLiteral("ValveId"));
    TField* fFlag = valves->FieldByName(QStringLiteral("Flag"));
    TField* fModified = valves->FieldByName(QStringLiteral("Modified"));
    // Any flag other than "U" counts here, an empty one included.
    const auto maker = [&] { return fFlag->AsString() != u"U"; };

    // A curve of series M with the same coefficients, else -1. The
    // coefficients are compared as a filter of the curve table would see
    // them: in general format under the start-up number format.
    const auto text = [](double K) {
        TStartFormatSettingsScope format;
        return Rtl::Format(QStringLiteral("%g"), {K});
    };
    // Looks the curve up with the filter off, since it may lie outside the series the table shows,
    // and turns its coefficients into text once before the search.
    const auto equalCurve = [&](int32_t CurveId) {
        DBScopes::TFilterOff off(curves);
        if (!curves->Locate(QStringLiteral("CurveID"), CurveId)) return -1;
        std::array<QString, 10> k;
        for (int i = 0; i < 10; ++i)
            k[std::size_t(i)] = text(curves->FieldByName(QStringLiteral("K%1").arg(i))->AsFloat());
        TClientDataSet view;
        view.CloneCursor(curves, true);
        TField* s = view.FieldByName(QStringLiteral("SeriesID"));
        for (view.First(); !view.Eof(); view.Next()) {
            if (s->IsNull() || s->AsInteger() != m) continue;
            bool same = true;
            for (int i = 0; i < 10 && same; ++i)
                same = text(view.FieldByName(QStringLiteral("K%1").arg(i))->AsFloat()) ==
                       k[std::size_t(i)];
            if (same) return view.FieldByName(QStringLiteral("CurveID"))->AsInteger();
        }
        return -1;
    };
    // Puts a valve into series M together with its curves. If M has an equal curve, the valve is
    // pointed to it, and its own curve stays with N until the cleanup at the end. Otherwise the
    // curve record itself changes to M. A curve moved earlier for another valve is found in M
    // again and simply kept.
    const auto move = [&](int32_t ValveId) {
        if (!valves->Locate(QStringLiteral("ValveId"), ValveId))
            throw EConversion(rsSeriesNotFound(S.Both()));
        valves->Edit();
        fSeries->SetAsInteger(m);
        valves->Post();
        for (const char* name : {"ALiqPoly", "AGasPoly", "HLiqPoly", "HGasPoly"}) {
            // Each Post can move the cursor, so the valve is located anew for every curve field.
            if (!valves->Locate(QStringLiteral("ValveId"), ValveId)) break;
            TField* f = valves->FieldByName(QLatin1String(name));
            if (f->IsNull()) continue;
            const int32_t curveId = f->AsInteger();
            const int32_t same = equalCurve(curveId);
            if (same >= 0) {
                valves->Edit();
                f->SetAsInteger(same);
                valves->Post();
            } else {
                DBScopes::TFilterOff off(curves);
                if (curves->Locate(QStringLiteral("CurveID"), curveId)) {
                    curves->Edit();
                    curves->FieldByName(QStringLiteral("SeriesID"))->SetAsInteger(m);
                    curves->Post();
                }
            }
        }
    };

    // Counts the valves of both series, while done counts only those of N, so the display can end
    // before it is full. The minimum of 1 prevents a division by zero.
    const int total = std::max(1, valves->RecordCount());
    int done = 0;
    // Each pass takes one valve out of N, by deletion or by moving it, and the loop ends when none
    // is left. It starts again from the first record because both actions disturb the cursor.
    for (;;) {
        // The first valve of series N.
        bool any = false;
        for (valves->First(); !valves->Eof(); valves->Next())
            if (fSeries->AsInteger() == n) {
                any = true;
                break;
            }
        if (!any) break;
        // Name, flag, date and id must be read now, before the search for the counterpart moves
        // the cursor.
        const QString name = db.BuildValveName(*valves);
        const bool newMaker = maker();
        const auto date = [&] {
            // A valve without a date counts as older than any dated one.
            return fModified->IsNull() ? -1e300 : double(fModified->AsDateTime());
        };
        const double newDate = date();
        const int32_t newId = fId->AsInteger();
        int32_t oldId = -1;
        bool oldMaker = false;
        double oldDate = 0;
        for (valves->First(); !valves->Eof(); valves->Next()) {
            if (fSeries->AsInteger() != m) continue;
            if (db.BuildValveName(*valves) != name) continue;
            oldId = fId->AsInteger();
            oldMaker = maker();
            oldDate = date();
            break;
        }
        if (oldId >= 0) {
            const bool sameOrigin = oldMaker == newMaker;
            // Between valves of the same origin the old one stays unless the new one is strictly
            // newer: dates 100 and 100 keep the old, 100 and 101 take the new. If the origins
            // differ, the valve not flagged "U" wins whatever the dates.
            const bool keepOld = (sameOrigin && !(oldDate < newDate)) ||
                                 (oldMaker && !newMaker);
            if (keepOld) {
                db.DeleteValveAndCurves(newId);
            } else {
                // Goes before the move, so that the new valve is compared with the curves that
                // remain in M and is not linked to one about to be deleted.
                db.DeleteValveAndCurves(oldId);
                move(newId);
            }
        } else {
            move(newId);
        }
        progress.SetProgress(Extended(++done) / total);
    }
    {
        // The series table is still filtered by manufacturer, so the filter is lifted for the
        // search. N has no valves left at this point.
        DBScopes::TFilterOff off(db.SIVSerie);
        if (db.SIVSerie->Locate(QStringLiteral("SeriesID"), n)) db.SIVSerie->Delete();
    }
    // The ids are collected first and deleted afterwards, because the clone shares its data with
    // the curve table and deleting during the walk would change the records being walked.
    std::vector<int32_t> left;
    {
        TClientDataSet view;
        view.CloneCursor(curves, true);
        TField* s = view.FieldByName(QStringLiteral("SeriesID"));
        for (view.First(); !view.Eof(); view.Next())
            if (!s->IsNull() && s->AsInteger() == n)
                left.push_back(view.FieldByName(QStringLiteral("CurveID"))->AsInteger());
    }
    for (int32_t id : left)
        db.DeleteCurveAndPoints(id);
    // From here on the caller's information refers to the series that remains.
    S.SeriesID = m;
}
