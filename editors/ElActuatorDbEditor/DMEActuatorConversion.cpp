// The conversion of one electric-actuator exchange series into the
// program's electric-actuator database: the manufacturer, the series with
// its class texts turned into the database's numbers and groups, the
// actuators unless the series holds them already, their flanges, the
// voltage ranges of the supplies seen, and in merge mode the merge into the
// series of the same name. A series that fails leaves the database as it was.
#include "editors/ElActuatorDbEditor/DMEActuatorXls.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncTrim.h"
#include "core/database/DBScopes.h"
#include "core/database/DMElAct.h"
#include "core/database/dmValveDB.h"
#include "core/framework/UFormatSettingsSwitcher.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QScopeGuard>

#include <cmath>
#include <exception>
#include <limits>

using namespace BasicDecl;
using YRKComCtrls::YRKMessageDlg;

namespace {

constinit const TResourceString rsCancelSeriesQuery{
    u"rsEACancelSeriesQuery", u"Soll die Konvertierung der Baureihe abgebrochen werden?"};
constinit const TResourceString rsConversionCanceled{u"rsEAConversionCanceled",
                                                     u"Konvertierung vom Benutzer abgebrochen"};
// The first placeholder takes the field's display label, the second the class text that was not
// recognised.
constinit const TResourceFormat<QString, QString> rsClassNotFound{
    {u"rsEAClassNotFound", u"%s \"%s\" nicht gefunden"}};

constexpr double cNaN = std::numeric_limits<double>::quiet_NaN();

// NaN stands for an empty field, so that callers can tell it from a stored 0; it also fails a test
// such as value > 0.
double Num(const TField* Field) {
    return Field->IsNull() ? cNaN : Field->AsFloat();
}

void FilterBy(TClientDataSet* Table, const QString& Filter) {
    Table->SetFilter(Filter);
    Table->SetFiltered(true);
}

} // namespace

// What one series carries through its conversion.
struct TDataModuleEActuatorXls::TConversion {
    // DB is held by reference, so the data module has to outlive the conversion, which lasts for
    // one call of DAFSeriesToDB.
    explicit TConversion(TDataModuleEActuator& ADB) : DB(ADB) {}
    TDataModuleEActuator& DB;
    QString Manufacturer;
    QString Caption;
    int32_t MID = -1;
    // The exchange series and the database series written.
    int32_t ExchangeSID = -1;
    // Stays -1 until ConvertSeriesRecord has inserted or found the record; ConvertActuators and
    // MergeSeries rely on it being set.
    int32_t SID = -1;
    // The class values of the series, as the database keeps them.
    QVariant NEMAProtection, ExGroupIEC, ExGroupNEC, ExTempClass;
    // The series values every actuator carries.
    std::vector<std::pair<const char*, QVariant>> SeriesValues;
    // IDs for the next actuator and flange row are counted here in memory; ConvertActuators loads
    // the starting values once per series.
    int32_t NextEID = 1;
    int32_t NextCross = 1;
    int32_t Taken = 0;
    // The current actuator's model, for messages.
    QString Model;
    // Per supply 1 to 3: seen, and the voltage range of the actuators taken.
    bool Seen[3] = {false, false, false};
    // NaN means that no actuator with this supply has given a voltage yet, so the first value
    // found is taken without a comparison.
    double MinVolt[3] = {cNaN, cNaN, cNaN};
    double MaxVolt[3] = {cNaN, cNaN, cNaN};
};

// Converts one series in three steps: find or add the manufacturer, write the series record, then
// take over the actuators. An Exception from a step is logged, everything is undone and an
// EConversion with the same text is thrown. A cancel by the user is no failure here: fCanceled is
// set and the actuators taken so far stay in the database.
void TDataModuleEActuatorXls::DAFSeriesToDB(const QString& AManufacturer, const QString& ASeries,
                                            bool Automatic) {
    fCanceled = false;
    TDataModuleEActuator& db = *DMElAct::DataModuleEActuator();
    TConversion c(db);
    c.Manufacturer = AManufacturer;
    c.Caption = ASeries;
    const auto filtersOff = [&db] {
        db.FAESeries->SetFiltered(false);
        db.FAEActuator->SetFiltered(false);
    };
    // Filters left over from earlier work would hide records from the searches that follow, so
    // they are cleared before anything is looked up.
    filtersOff();
    // A series that fails takes back everything it wrote.
    DBScopes::TSavePoints savePoints(
        {db.FAEManufacturer, db.FAESeries, db.FAEActuator, db.FAEFlCross});
    bool failed = false;
    // Runs on every way out, so no filter of this conversion stays on the shared tables. The empty
    // log line separates series and is left out after a failure.
    const auto end = qScopeGuard([&] {
        filtersOff();
        DAFFAEActuator->SetFiltered(false);
        if (!failed) AddToLogFile(QString());
    });
    try {
        TClientDataSet* makers = db.FAEManufacturer;
        if (db.ManufacturerAlreadyExists(AManufacturer)) {
            c.MID = makers->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
        } else {
            // The returned number is used as the new ID without adding one, so it has to be free
            // already.
            c.MID = db.GetMaxManufacturerID();
            makers->Append();
            DBCommon::PostFields(*makers, {{"ManufacturerID", c.MID},
                                           {"ManufacturerName", AManufacturer},
                                           {"GroupName", QString()},
                                           {"Description", QString()},
                                           {"Link", QString()}});
        }
        FilterBy(db.FAESeries, QStringLiteral("MID=%1").arg(c.MID));
        // False means that the exchange series was not found or that the user keeps the existing
        // one; the actuators are then left alone.
        if (ConvertSeriesRecord(c)) {
            AddToLogFile(QStringLiteral("-> ") + AManufacturer + QStringLiteral(", ") + ASeries);
            ConvertActuators(c, Automatic);
        }
    } catch (const Exception& e) {
        failed = true;
        const QString text = rsAddSeriesFailed(ASeries, e.Message());
        AddToLogFile(text);
        savePoints.Undo();
        throw EConversion(text);
    }
}

// Writes the series record and sets ExchangeSID, SID and SeriesValues, which the actuator step
// needs. A name not yet in the database is inserted; a known one is inserted a second time in
// merge mode, and otherwise overwritten or skipped as the user answers.
bool TDataModuleEActuatorXls::ConvertSeriesRecord(TConversion& C) {
    TClientDataSet ex;
    // The search runs on a clone with its own cursor, so the position of DAFFAESeries does not
    // move.
    ex.CloneCursor(DAFFAESeries, true);
    if (!ex.Locate(QStringLiteral("Caption;Manufacturer"), QVariantList{C.Caption, C.Manufacturer},
                   {loCaseInsensitive}))
        return false;
    const auto f = [&ex](const char* Name) { return ex.FieldByName(QLatin1String(Name)); };
    C.ExchangeSID = f("SID")->AsInteger();
    // The class texts are translated once here; the results go both into the series record and,
    // through SeriesValues, into each actuator.
    C.NEMAProtection = ClassNumber(f("NEMAProtection")->AsString(), true);
    C.ExTempClass = ClassNumber(f("ExTempClass")->AsString(), false);
    C.ExGroupIEC = IECGroups(f("ExGroupIEC")->AsString());
    C.ExGroupNEC = NECGroups(f("ExGroupNEC")->AsString());
    C.SeriesValues.clear();
    for (const char* n :
         {"Type", "Duty", "MinFreq", "MaxFreq", "FailSafe", "Corrosion", "IECProtection", "SIL"})
        C.SeriesValues.emplace_back(n, f(n)->Value());
    C.SeriesValues.emplace_back("NEMAProtection", C.NEMAProtection);
    C.SeriesValues.emplace_back("ExGroupIEC", C.ExGroupIEC);
    C.SeriesValues.emplace_back("ExGroupNEC", C.ExGroupNEC);
    C.SeriesValues.emplace_back("ExTempClass", C.ExTempClass);

    TDataModuleEActuator& db = C.DB;
    TClientDataSet* series = db.FAESeries;
    // Serves both insert and overwrite, differing only in the ID passed in.
    const auto values = [&](int32_t Id) {
        DBCommon::TFieldValues v{{"SID", Id}, {"MID", C.MID}, {"SeriesName", C.Caption}};
        for (const char* n : {"Description", "Link", "Type", "Duty", "MinFreq", "MaxFreq",
                              "FailSafe", "Corrosion", "IECProtection"})
            v.emplace_back(n, f(n)->Value());
        v.emplace_back("NEMAProtection", C.NEMAProtection);
        v.emplace_back("ExGroupIEC", C.ExGroupIEC);
        v.emplace_back("ExGroupNEC", C.ExGroupNEC);
        v.emplace_back("ExTempClass", C.ExTempClass);
        for (const char* n :
             {"SIL", "SortCategory", "UnitTorque", "UnitWeight", "UnitTemperature", "UnitLength"})
            v.emplace_back(n, f(n)->Value());
        // The supplies start as absent with empty voltage ranges, since they are known only after
        // the actuators have been read. On an overwrite this also clears the ranges of the earlier
        // contents, so ConvertActuators need not reset supplies that no longer occur.
        for (const char* n : {"Power1", "Power2", "Power3"})
            v.emplace_back(n, false);
        for (const char* n :
             {"MinVolt1", "MaxVolt1", "MinVolt2", "MaxVolt2", "MinVolt3", "MaxVolt3"})
            v.emplace_back(n, QVariant());
        return v;
    };
    const auto insert = [&] {
        const int32_t id = db.GetMaxSeriesID();
        series->SetFiltered(false);
        series->Append();
        DBCommon::PostFields(*series, values(id));
        return id;
    };

    // Reset for each series; a value left from the previous one would make ConvertActuators merge
    // into a stale fMergeSeriesID.
    fMergeNecessary = false;
    const int32_t existing = db.SeriesAlreadyExists(C.MID, C.Caption);
    if (existing < 0) {
        C.SID = insert();
        return true;
    }
    // Merge mode comes before the overwrite question, so that question is not asked. Two series of
    // the same name exist from here until MergeSeries has moved the actuators over and removed the
    // new one.
    if (FMergeModus) {
        fMergeSeriesID = existing;
        C.SID = insert();
        fMergeNecessary = true;
        return true;
    }
    // An answer "to all" stays in fSeriesOverwrite and silences the dialog for following series,
    // while a plain yes or no counts for this series only and is asked again.
    if (fSeriesOverwrite != mrYesToAll && fSeriesOverwrite != mrNoToAll)
        fSeriesOverwrite = YRKMessageDlg(rsOverwriteSeriesQuery(C.Caption), mtConfirmation,
                                         {mbYes, mbNo, mbNoToAll, mbYesToAll}, 0);
    if (fSeriesOverwrite != mrYes && fSeriesOverwrite != mrYesToAll) {
        AddToLogFile(rsIgnoreSeriesChanges(C.Caption));
        return false;
    }
    // The series keeps its SID on an overwrite; its old contents are deleted first and the record
    // is then edited in place. If the record cannot be found afterwards, the exception makes
    // DAFSeriesToDB take the deletion back.
    db.DeleteValveOfSeries(existing, false);
    AddToLogFile(rsDoOverwriteSeries(C.Caption));
    series->SetFiltered(false);
    if (!series->Locate(QStringLiteral("SID"), existing))
        throw EConversion(rsIgnoreSeriesChanges(C.Caption));
    series->Edit();
    DBCommon::PostFields(*series, values(existing));
    C.SID = existing;
    return true;
}

// Takes over the actuators of ExchangeSID one by one, then writes the supplies seen into the
// series record and merges if needed. An error in one actuator is logged and the loop goes on,
// unless the user chooses to stop. Other failures are held back until the merge, the log entry and
// the closing of the progress window are done.
void TDataModuleEActuatorXls::ConvertActuators(TConversion& C, bool Automatic) {
    TDataModuleEActuator& db = C.DB;
    TClientDataSet* ex = DAFFAEActuator;
    {
        // The table layer's filters read numbers with a decimal point.
        const TStartFormatSettingsScope startFormat;
        FilterBy(ex, QStringLiteral("SID = %1").arg(C.ExchangeSID));
    }
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, rsConversion(C.Manufacturer, C.Caption));
    progress.Show();
    progress.SetCanceled(false);
    progress.SetShowCancelButton(!Automatic);
    C.NextEID = db.GetMaxActuatorID();
    C.NextCross = db.GetMaxFlCrossID();
    // Read after the filter is set, so it counts this exchange series only; it scales the progress
    // and appears in the closing log line.
    const int32_t count = ex->RecordCount();

    std::exception_ptr failure;
    try {
        int32_t n = 0;
        for (ex->First(); !ex->Eof(); ex->Next()) {
            ++n;
            try {
                // Only actuators really taken count for the supplies and ranges; one skipped as
                // already present changes neither.
                if (ConvertActuator(C)) {
                    const TField* supply = ex->FieldByName(QStringLiteral("PowerSupply"));
                    const int32_t k = supply->IsNull() ? 0 : supply->AsInteger();
                    if (k >= 1 && k <= 3) {
                        C.Seen[k - 1] = true;
                        const double lo = Num(ex->FieldByName(QStringLiteral("MinVolt")));
                        const double hi = Num(ex->FieldByName(QStringLiteral("MaxVolt")));
                        // Widens the range step by step. With supply 3 and minima of 400, empty
                        // and 380, MinVolt[2] goes from NaN to 400, stays there and ends at 380.
                        if (!std::isnan(lo))
                            C.MinVolt[k - 1] =
                                std::isnan(C.MinVolt[k - 1]) ? lo : std::min(C.MinVolt[k - 1], lo);
                        if (!std::isnan(hi))
                            C.MaxVolt[k - 1] =
                                std::isnan(C.MaxVolt[k - 1]) ? hi : std::max(C.MaxVolt[k - 1], hi);
                    }
                }
                progress.SetProgress(Extended(n) / Extended(count));
                QCoreApplication::processEvents();
                // A pressed cancel button takes the same way as an error in an actuator: it is
                // logged and the user is asked to confirm. The current actuator has been written
                // by then.
                if (progress.Canceled()) throw EConversion(rsConversionCanceled());
            } catch (const Exception& e) {
                const QString text = rsErrorAtValveA(e.Message(), C.Model);
                AddToLogFile(text);
                fActuatorErrors << text;
                // In unattended mode the dialog is not reached, so an error never ends the loop
                // there.
                if (!fUnattended && YRKMessageDlg(text + u'\n' + rsCancelSeriesQuery(),
                                                  mtConfirmation, {mbYes, mbNo}, 0) == mrYes) {
                    fCanceled = true;
                    break;
                }
                // Without this the button pressed once would raise the cancel again after the next
                // actuator.
                progress.SetCanceled(false);
            }
        }
        if (C.Seen[0] || C.Seen[1] || C.Seen[2]) {
            TClientDataSet* series = db.FAESeries;
            series->SetFiltered(false);
            if (series->Locate(QStringLiteral("SID"), C.SID)) {
                DBCommon::TFieldValues v;
                for (int k = 0; k < 3; ++k) {
                    const QString no = QString::number(k + 1);
                    static const char* const power[] = {"Power1", "Power2", "Power3"};
                    static const char* const minVolt[] = {"MinVolt1", "MinVolt2", "MinVolt3"};
                    static const char* const maxVolt[] = {"MaxVolt1", "MaxVolt2", "MaxVolt3"};
                    // The flag is written for all three supplies, the voltages only for those
                    // seen. If only supply 2 occurred, Power1 and Power3 become false, Power2
                    // true, and just MinVolt2 and MaxVolt2 can be filled.
                    v.emplace_back(power[k], C.Seen[k]);
                    if (!C.Seen[k]) continue;
                    if (!std::isnan(C.MinVolt[k])) v.emplace_back(minVolt[k], C.MinVolt[k]);
                    if (!std::isnan(C.MaxVolt[k])) v.emplace_back(maxVolt[k], C.MaxVolt[k]);
                }
                series->Edit();
                DBCommon::PostFields(*series, v);
            }
        }
    } catch (...) {
        // Kept rather than passed on at once, because the merge and the progress window still have
        // to be dealt with; it is rethrown at the end.
        failure = std::current_exception();
    }
    // The merge follows a cancel or a failure of the actuators too, so that
    // no second series of the name is left.
    try {
        if (FMergeModus && fMergeNecessary) MergeSeries(C);
    } catch (...) {
        // The first failure wins: an error in the merge is reported only if the actuators had
        // none.
        if (!failure) failure = std::current_exception();
    }
    AddToLogFile(rsXValvesTookOverAct(C.Taken, count));
    progress.Close();
    progress.SetShowCancelButton(true);
    if (failure) std::rethrow_exception(failure);
}

// Compares names without regard to case and returns the VFID, or -1 for an unknown name; callers
// test for a negative result.
int32_t TDataModuleEActuatorXls::FlangeByName(TConversion& C, const QString& Name) {
    TClientDataSet flanges;
    flanges.CloneCursor(C.DB.FAVVFlange, true);
    if (!flanges.Locate(QStringLiteral("Name"), Name, {loCaseInsensitive})) return -1;
    return flanges.FieldByName(QStringLiteral("VFID"))->AsInteger();
}

// Takes over the record on which DAFFAEActuator stands, without moving it. Returns false, with
// nothing written, if the series already holds the actuator; the duplicate check therefore comes
// before the first write.
bool TDataModuleEActuatorXls::ConvertActuator(TConversion& C) {
    TClientDataSet* ex = DAFFAEActuator;
    const auto f = [ex](const char* Name) { return ex->FieldByName(QLatin1String(Name)); };
    // Set first, so that messages about any later error in this record name the right model.
    C.Model = f("Model")->AsString();
    const QVariant supply = f("PowerSupply")->Value();

    QVariant flangeId;
    const QString flange = f("FlangeID")->AsString().trimmed();
    if (!flange.isEmpty()) {
        // The exchange field holds a flange name, the database an ID. An unknown name is logged
        // and leaves FlangeID null, but the actuator is still taken.
        const int32_t id = FlangeByName(C, flange);
        if (id >= 0)
            flangeId = id;
        else
            AddToLogFile(rsErrorAtValveA(rsFlangeClassNotFound(flange), C.Model));
    }
    const QVariant today = QDate::currentDate();
    const QVariant modified = f("Modified")->IsNull() ? today : f("Modified")->Value();
    const QVariant created = f("Created")->IsNull() ? today : f("Created")->Value();

    if (ActuatorExists(C, C.Model, supply)) {
        // Tells the owner of the conversion that at least one actuator was left out.
        fAllValvesOvertaken = false;
        const auto number = [&f](const char* Name) { return Extended(f(Name)->AsFloat()); };
        AddToLogFile(rsIgnoreActuatorChanges(Rtl::Format(
            QStringLiteral("%s; PowerSupply = %d; MaxVoltage = %g; MinOpT50 = %g; MaxOpT50 = %g; "
                           "MinOpT60 = %g; MaxOpT60 = %g;"),
            {C.Model, f("PowerSupply")->AsInteger(), number("MaxVolt"), number("MinOpT50"),
             number("MaxOpT50"), number("MinOpT60"), number("MaxOpT60")})));
        return false;
    }

    TClientDataSet* to = C.DB.FAEActuator;
    const int32_t eid = C.NextEID;
    DBCommon::TFieldValues v{{"EID", eid}, {"SID", C.SID}, {"MID", C.MID}};
    for (const char* n : {"Model", "MinTorque", "MaxTorque", "RunTorque", "StallTorque", "MinOpT50",
                          "MaxOpT50", "MinOpT60", "MaxOpT60", "Weight"})
        v.emplace_back(n, f(n)->Value());
    v.emplace_back("FlangeID", flangeId);
    for (const char* n :
         {"SelfLocking", "FailDirection", "MinTemp", "MaxTemp", "PowerSupply", "MinVolt", "MaxVolt",
          "MotorModel", "EngineSpeed", "NomPower", "NomCurrent", "MaxCurrent", "StartUpCurrent",
          "CosPhi", "HandWheelD", "HandWheelTurns", "MaxCylShaft", "MaxSqShaft", "MaxTwoFlatShaft"})
        v.emplace_back(n, f(n)->Value());
    for (const auto& value : C.SeriesValues)
        v.push_back(value);
    v.emplace_back("Created", created);
    v.emplace_back("Modified", modified);
    v.emplace_back("Flag", f("Flag")->Value());
    to->SetFiltered(false);
    to->Append();
    DBCommon::PostFields(*to, v);
    // Counted up only after the post has succeeded, so an actuator that fails does not use up an
    // ID.
    ++C.NextEID;
    ++C.Taken;
    // Follows the post because ConvertFlanges looks the new record up by its EID. The first ID
    // selects the exchange rows, the second is the one written.
    ConvertFlanges(C, f("EID")->AsInteger(), eid);
    return true;
}

// Looks for an equal actuator in the target series C.SID by model, supply, highest voltage and
// four torque limits. The last five are read from the current exchange record, so DAFFAEActuator
// has to stand on the actuator being checked. In merge mode C.SID is the new series, so matches in
// the old one are left to MergeSeries.
bool TDataModuleEActuatorXls::ActuatorExists(TConversion& C, const QString& Model,
                                             const QVariant& Supply) {
    TClientDataSet* ex = DAFFAEActuator;
    QString filter;
    StrFunc::AddToFilter(filter, QStringLiteral("SID = %1").arg(C.SID), true);
    StrFunc::AddToFilter(filter,
                         Supply.isNull() || !Supply.isValid()
                             ? QStringLiteral("PowerSupply = Null")
                             : QStringLiteral("PowerSupply = %1").arg(Supply.toInt()),
                         true);
    StrFunc::AddToFilter(filter,
                         Model.isEmpty()
                             ? QStringLiteral("(Model = Null) or (Model = '')")
                             : QStringLiteral("Model = ") + DBCommon::FilterLiteral(Model),
                         true);
    for (const char* n : {"MaxVolt", "MinOpT50", "MaxOpT50", "MinOpT60", "MaxOpT60"}) {
        const QString field = QLatin1String(n);
        const double value = Num(ex->FieldByName(field));
        // Numbers match within about 0.1 percent, so rounding does not create duplicates: 400
        // finds values between 399.6 and about 400.4. An empty field gives NaN, fails this test
        // and, like zero, matches records where the field is empty or not positive.
        if (value > 0)
            StrFunc::AddToFilter(filter,
                                 QStringLiteral("(%1 > %2) and (%1 < %3)")
                                     .arg(field, DBCommon::FilterNumber(value * 0.999),
                                          DBCommon::FilterNumber(value / 0.999)),
                                 true);
        else
            StrFunc::AddToFilter(filter, QStringLiteral("(%1 = Null) or (%1 <= 0)").arg(field),
                                 true);
    }
    // A clone carries the filter, so FAEActuator itself stays unfiltered for the append that may
    // follow.
    TClientDataSet view;
    view.CloneCursor(C.DB.FAEActuator, true);
    FilterBy(&view, filter);
    return view.RecordCount() > 0;
}

// Copies the flange rows of the exchange actuator to the new one. An Exception ends the copying
// but is not passed on, so rows already written stay and the actuator still counts as taken.
void TDataModuleEActuatorXls::ConvertFlanges(TConversion& C, int32_t ExchangeEID, int32_t NewEID) {
    TClientDataSet* actuators = C.DB.FAEActuator;
    TClientDataSet* cross = C.DB.FAEFlCross;
    try {
        TClientDataSet rows;
        rows.CloneCursor(DAFFAEFlCross, true);
        FilterBy(&rows, QStringLiteral("EID=%1").arg(ExchangeEID));
        bool first = true;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString name = rows.FieldByName(QStringLiteral("Flange"))->AsString().trimmed();
            const int32_t vfid = FlangeByName(C, name);
            if (vfid < 0) {
                AddToLogFile(rsErrorAtValveA(rsFlangeClassNotFound(name), C.Model));
                continue;
            }
            // Reached only for a recognised name, so rows with unknown flanges alone leave the
            // actuator's FlangeID as it was.
            if (first) {
                first = false;
                // Several flanges: the actuator's own field says so.
                if (actuators->Locate(QStringLiteral("EID"), NewEID)) {
                    actuators->Edit();
                    DBCommon::PostFields(*actuators, {{"FlangeID", -1}});
                }
            }
            TClientDataSet present;
            present.CloneCursor(cross, true);
            // The same flange listed twice gives one row; the skipped one uses up no ID.
            if (present.Locate(QStringLiteral("EID;VFID"), QVariantList{NewEID, vfid})) continue;
            cross->SetFiltered(false);
            cross->Append();
            DBCommon::PostFields(*cross, {{"ID", C.NextCross}, {"EID", NewEID}, {"VFID", vfid}});
            ++C.NextCross;
        }
    } catch (const Exception&) {
        // The actuator stays without the flanges that could not be written.
    }
}

// Empties the new series n into the old one o. Each new actuator is moved over if o has none with
// the same ValveIdentifier; otherwise one of the two is deleted. At the end n itself is removed,
// so the old SID and its series record remain.
void TDataModuleEActuatorXls::MergeSeries(TConversion& C) {
    TDataModuleEActuator& db = C.DB;
    TClientDataSet* a = db.FAEActuator;
    const int32_t n = C.SID;
    const int32_t o = fMergeSeriesID;
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, rsMergeSeries(C.Manufacturer, C.Caption));
    progress.SetShowCancelButton(false);
    const QString index = a->IndexFieldNames();
    // The index is put back even after an error; the filter is cleared later by the guard in
    // DAFSeriesToDB.
    const auto restore = qScopeGuard([&] { a->SetIndexFieldNames(index); });
    // Sets filter and index anew before each search, so that the next step sees the actuators of
    // both series whatever the last one did.
    const auto both = [&] {
        FilterBy(a, QStringLiteral("(SID = %1) or (SID = %2)").arg(n).arg(o));
        a->SetIndexFieldNames(QStringLiteral("SID;EID"));
    };
    TField* sid = a->FieldByName(QStringLiteral("SID"));
    TField* eid = a->FieldByName(QStringLiteral("EID"));
    TField* flag = a->FieldByName(QStringLiteral("Flag"));
    TField* modified = a->FieldByName(QStringLiteral("Modified"));
    // The day of a date; an empty one is older than any.
    const auto day = [modified] {
        return modified->IsNull() ? -std::numeric_limits<double>::infinity()
                                  : std::floor(modified->AsDateTime());
    };
    const auto move = [&](int32_t Id) {
        both();
        if (!a->Locate(QStringLiteral("EID"), Id)) return;
        a->Edit();
        DBCommon::PostFields(*a, {{"SID", o}});
    };
    try {
        both();
        int32_t total = 0;
        for (a->First(); !a->Eof(); a->Next())
            if (sid->AsInteger() == n) ++total;
        int32_t done = 0;
        // Each round takes one actuator out of n, by moving or deleting it, so searching for n
        // again finds the next and fails once none is left.
        for (both(); a->Locate(QStringLiteral("SID"), n); both()) {
            progress.SetProgress(Extended(done++) / Extended(std::max(total, 1)));
            const int32_t newId = eid->AsInteger();
            // Identity, flag and day are read before the inner loop, which moves the cursor away
            // from the new actuator.
            const QString identity = db.ValveIdentifier();
            const bool newUser = flag->AsString() == u"U";
            const double newDay = day();
            int32_t oldId = -1;
            bool oldUser = false;
            double oldDay = 0;
            for (a->First(); !a->Eof(); a->Next()) {
                if (sid->AsInteger() != o || db.ValveIdentifier() != identity) continue;
                oldId = eid->AsInteger();
                oldUser = flag->AsString() == u"U";
                oldDay = day();
                break;
            }
            if (oldId < 0) {
                move(newId);
                continue;
            }
            // If only one of the two carries the flag "U", the one without it is kept. Otherwise
            // the later day wins and a tie keeps the old one: changes at 45000.2 and 45000.7 both
            // count as day 45000, and two empty dates are equal too.
            const bool keepOld = newUser == oldUser ? oldDay >= newDay : !oldUser;
            if (keepOld) {
                db.DeleteValve(newId);
            } else {
                // The old actuator goes first, so o does not hold two of the same identity at any
                // time.
                db.DeleteValve(oldId);
                move(newId);
            }
        }
        db.DeleteValveOfSeries(n, false);
        TClientDataSet* series = db.FAESeries;
        series->SetFiltered(false);
        if (series->Locate(QStringLiteral("SID"), n)) series->Delete();
    } catch (...) {
        progress.Close();
        throw;
    }
}

// ---- Class texts ----

QVariant TDataModuleEActuatorXls::ClassNumber(const QString& Text, bool Nema) {
    const QString text = Text.trimmed().toUpper();
    if (text.isEmpty()) return QVariant();
    if (Nema) {
        for (std::size_t i = 1; i <= 16; ++i)
            if (text == QString::fromUtf16(cProtectionClassNEMA.Items[i])) return int32_t(i);
    } else {
        for (std::size_t i = 1; i <= 14; ++i)
            if (text == QString::fromUtf16(cExClassTemp.Items[i])) return int32_t(i);
    }
    const TField* field = DAFFAESeries->FieldByName(Nema ? QStringLiteral("NEMAProtection")
                                                         : QStringLiteral("ExTempClass"));
    AddToLogFile(rsClassNotFound(field->DisplayLabel(), Text.trimmed()));
    return QVariant();
}

// Builds a list with a semicolon before and after each group: if X and Y are in the table, "x;y"
// becomes ";X;Y;". A search for ";X;" can then not hit part of a longer name. Unknown parts are
// logged and dropped.
QVariant TDataModuleEActuatorXls::IECGroups(const QString& Text) {
    const QString label = DAFFAESeries->FieldByName(QStringLiteral("ExGroupIEC"))->DisplayLabel();
    QString result = QStringLiteral(";");
    for (const QString& part :
         StrFunc::TrimChar(Text, u' ').toUpper().split(u';', Qt::SkipEmptyParts)) {
        bool found = false;
        for (std::size_t i = 1; i <= 8 && !found; ++i)
            if (part == QString::fromUtf16(cExClassNEC505IECShort.Items[i])) {
                result += part + u';';
                found = true;
            }
        if (!found) AddToLogFile(rsClassNotFound(label, part));
    }
    // A lone semicolon means that no group was recognised and is stored as null.
    return result == u";" ? QVariant() : QVariant(result);
}

// Works like IECGroups but joins the groups without separators: if X and Y are in the table, "x;y"
// becomes "XY". The order of the text is kept and a repeated group is repeated in the result.
QVariant TDataModuleEActuatorXls::NECGroups(const QString& Text) {
    const QString label = DAFFAESeries->FieldByName(QStringLiteral("ExGroupNEC"))->DisplayLabel();
    QString result;
    for (const QString& part :
         StrFunc::TrimChar(Text, u' ').toUpper().split(u';', Qt::SkipEmptyParts)) {
        bool found = false;
        for (std::size_t i = 1; i <= 9 && !found; ++i)
            if (part == QString::fromUtf16(cExclassNEC500Short.Items[i])) {
                result += part;
                found = true;
            }
        if (!found) AddToLogFile(rsClassNotFound(label, part));
    }
    return result.isEmpty() ? QVariant() : QVariant(result);
}
