/*
 * Rebuilds the valve database's tables in the new layout from the rows of an old-format one, after
 * asking the user for consent. Data runs in dependency order: manufacturers decide which series
 * survive, series decide which valves survive, and the size pass writes an old-to-new id map that
 * the valve pass then reads. Sizes are matched by name, then by value, and the user is asked only
 * when neither the target table nor the shared module has a match. The steps work through dataset
 * cursors, so a successful lookup leaves a table on the row that later statements read. The curve
 * table is only read, through a separate cursor whose filter follows the series of the current
 * valve.
 */
#include "editors/ValveDbEditor/fValveDbEditorConversion.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"
#include "base/rtl/Translate.h"
#include "core/database/DMFQ6Cds.h"
#include "core/database/dmValveDB.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "editors/ValveDbEditor/fValveDbEditor.h"
#include "modules/controlvalves/fNewDNPN.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <cmath>

namespace ValveDbEditorConversion {

namespace {

// The German source text itself is the key handed to the translation lookup, so rewording a
// literal also changes its key.
QString T(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// The pointer is tested before the field is read, so a null pointer counts as empty. A stored 0
// does not, because its text is "0".
bool Empty(TField* Field) {
    return !Field || Field->IsNull() || Field->AsString().isEmpty();
}

// The fields from "KVS" to "Modified", which both valve layouts share.
const char* const cSharedValveFields[] = {"KVS",        "SEAT",          "NominalDiameterId",
                                          "Z75",        "XT75",          "SeriesID",
                                          "FLSQUARE75", "VFD100",        "Characteristic",
                                          "ZYCurve",    "FDCurve",       "FL2Curve",
                                          "XTCurve",    "LiqSoundCurve", "GasSoundCurve",
                                          "f1Curve",    "f2Curve",       "g1Curve",
                                          "g2Curve",    "DNValue",       "Stroke",
                                          "Strut",      "DeadAngle",     "SND_DN",
                                          "Flag",       "Modified"};

// The characteristic names of stored measured-value curves, as stored.
const std::pair<const char*, int> cCurveNames[] = {{"Messwerte", 5},
                                                   {"Messwerte (gl)", 6},
                                                   {"Messwerte (lin)", 7},
                                                   {"Messwerte (a/z)", 8},
                                                   {"Messwerte (mod.gl)", 9}};

// A size of Table by name, else by value within ±0.01, the first in id order.
bool FindSize(TClientDataSet& Table, const QString& NameField, const QString& ValueField,
              const QString& Name, Extended Value) {
    // An empty name skips this lookup, as it could otherwise match a row that merely has no name.
    // On success the cursor of Table stands on the match, and callers read their values from
    // there.
    if (!Name.isEmpty() && Table.Locate(NameField, Name)) return true;
    // Both bounds are exclusive. A Value of 50 searched in DNValue accepts rows above 49.99 and
    // below 50.01.
    const QString filter = QStringLiteral("(%1>%2)and(%1<%3)")
                               .arg(ValueField, DBCommon::FilterNumber(Value - 0.01),
                                    DBCommon::FilterNumber(Value + 0.01));
    // The value search runs on a clone because it needs its own index and position; "first in id
    // order" then holds whatever index Table uses, and a failed search leaves Table's index and
    // filter alone.
    TYRKClientDataSet byId;
    byId.CloneCursor(&Table, true);
    byId.SetIndexFieldNames(QStringLiteral("NominalDiameterId"));
    if (!byId.LocateViaFilter(filter, false)) return false;
    // The search moved only the clone, so Table itself still has to be brought to the row found.
    return Table.Locate(QStringLiteral("NominalDiameterId"),
                        byId.FieldByName(QStringLiteral("NominalDiameterId"))->Value());
}

// Value is a variant so that a DNValue read from a table is passed on as stored, null included.
struct TSize {
    int Id = -1;
    QVariant Value;
};

// The new size of an old one: the loading module's table, the shared
// module's table, else the user.
TSize MapSize(TDataModuleVDB& Target, const QString& Name, const QString& NameField,
              const QString& ValueField, Extended Value, bool Ansi) {
    // There are three attempts in falling order of preference. Each return hands back an id for
    // the target table, never one from the shared module or the old database.
    TClientDataSet* sizes = Target.FOVDNTable;
    if (FindSize(*sizes, NameField, ValueField, Name, Value))
        return {sizes->FieldByName(QStringLiteral("NominalDiameterId"))->AsInteger(),
                sizes->FieldByName(QStringLiteral("DNValue"))->Value()};
    TDataModuleVDB* shared = dmValveDB::DataModuleVDB();
    // When the target is itself the shared module, this step would only repeat the search that has
    // just failed. The table must also be open before a cursor can be cloned from it.
    if (shared != &Target && shared->FOVDNTable->Active()) {
        TClientDataSet other;
        other.CloneCursor(shared->FOVDNTable, true);
        other.SetFiltered(false);
        other.SetIndexFieldNames(QStringLiteral("NominalDiameterId"));
        if (FindSize(other, NameField, ValueField, Name, Value)) {
            // The new id is taken from the target before the row is appended, since the id in the
            // shared table may already belong to another size here.
            const int id = Target.GetMaxDNID();
            sizes->Append();
            // Fields are paired by position, up to the shorter of the two layouts. This also
            // copies the foreign NominalDiameterId, which is why the id is set after the loop.
            for (int i = 0; i < other.FieldCount() && i < sizes->FieldCount(); ++i)
                sizes->Fields(i)->SetValue(other.Fields(i)->Value());
            sizes->FieldByName(QStringLiteral("NominalDiameterId"))->SetAsInteger(id);
            sizes->Post();
            return {id, other.FieldByName(QStringLiteral("DNValue"))->Value()};
        }
    }
    TFormNewDN dialog(nullptr);
    dialog.SetDNClientDataSet(sizes);
    dialog.SetIgnoreVDB(shared != &Target);
    // Both names are blanked first because only one of them is filled below, depending on Ansi,
    // while the rounded number is offered for both values.
    dialog.SetDNText(QString());
    dialog.SetANSIDNText(QString());
    const Extended rounded = MathUtil::RoundSignificant(Value, 6);
    dialog.SetDNValue(rounded);
    dialog.SetANSIDNValue(rounded);
    if (Ansi)
        dialog.SetANSIDNText(Name);
    else
        dialog.SetDNText(Name);
    // Dismissing the dialog ends the whole conversion, not just this size: the exception is not
    // caught on its way out of ConvertOldFormatDatabase.
    if (dialog.Execute() != mrOk)
        throw EConversion(
            Rtl::Format(T(u"Nennweite %s ist nicht in der Datenbank vorhanden"), {Name}));
    return {dialog.DNID(), double(dialog.DNValue())};
}

} // namespace

// Returns false if the user declines, before any table is touched, or cancels during the run, when
// the target tables have already been emptied and partly refilled. Failures leave as exceptions
// instead.
bool ConvertOldFormatDatabase(QString& /*BackUpDirectory*/, TDataModuleVDB& aDMVDB) {
    const QString question = T(u"Die Stellventildatenbank ist im Fluvon 6-Format.") +
                             QStringLiteral("\r\r") +
                             T(u"Soll sie in das Fluvon 7-Format konvertiert werden?");
    if (YRKComCtrls::YRKMessageDlg(question, mtConfirmation, {mbOK, mbCancel}, 0) != mrOk)
        return false;
    TDataModuleFQ6CDS& old = *DMFQ6Cds::DataModuleFQ6CDS();
    FormProgressLink::IProgress& progress = FormProgressLink::Progress();
    progress.Reset(true, QString());
    progress.SetCaption(T(u"Konvertierung in das Fluvon 7-Format"));
    progress.Show();
    // The curves stay as loaded; the run reads them through a cursor of its
    // own, and the views of the table wait until it is done.
    TClientDataSet* curveTable = aDMVDB.FOVCurve;
    // Held by pointer so that the guard below can release the clone at a chosen moment, before the
    // controls of the table come back.
    auto curves = std::make_unique<TClientDataSet>();
    curves->CloneCursor(curveTable, true);
    curves->SetFiltered(true);
    curveTable->DisableControls();
    bool cancelled = false;
    // Runs on every exit from here on, exceptions included, so the curve views are enabled again
    // and the progress window closes even if a size or a valve fails.
    const auto finish = qScopeGuard([&] {
        curves.reset();
        curveTable->EnableControls();
        cancelled = cancelled || progress.Canceled();
        progress.Close();
    });

    TClientDataSet* valves = aDMVDB.FOVBase;
    TClientDataSet* series = aDMVDB.FOVSeries;
    TClientDataSet* sizes = aDMVDB.FOVDNTable;
    TClientDataSet* makers = aDMVDB.FOVManufacturer;
    // Filters come off first so that hidden rows cannot linger. Starting from empty tables matters
    // because manufacturers, series and valves keep their old ids, which could otherwise meet rows
    // already present.
    for (TClientDataSet* t : {valves, series, sizes, makers, old.DNTableConvert}) {
        t->SetFiltered(false);
        t->EmptyDataSet();
    }
    TYRKClientDataSet* oldValves = old.FQ6FOVBase;
    oldValves->SetFiltered(false);
    // Sorting by series keeps the valves of one series together, so the curve filter further down
    // changes once per series rather than once per valve.
    oldValves->SetIndexFieldNames(QStringLiteral("SeriesID"));
    const int total = oldValves->RecordCount();

    // Manufacturers with the control-valve mark.
    QSet<int> kept;
    TClientDataSet* oldMakers = old.ValveManufacturer;
    oldMakers->SetFiltered(false);
    for (oldMakers->First(); !oldMakers->Eof(); oldMakers->Next()) {
        TField* mark = oldMakers->FieldByName(QStringLiteral("ControlValves"));
        // A missing mark counts as unmarked. Leaving out a manufacturer here also drops its series
        // and, through them, its valves.
        if (mark->IsNull() || !mark->AsBoolean()) continue;
        const int id = oldMakers->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger();
        kept.insert(id);
        makers->Append();
        makers->FieldByName(QStringLiteral("ManufacturerID"))->SetAsInteger(id);
        makers->FieldByName(QStringLiteral("ManufacturerName"))
            ->SetValue(oldMakers->FieldByName(QStringLiteral("ManufacturerName"))->Value());
        // The old layout has one text where the new one has two, so both languages receive the
        // same text. An empty one leaves both fields unset.
        const QString info = oldMakers->FieldByName(QStringLiteral("Info"))->AsString();
        if (!info.isEmpty()) {
            makers->FieldByName(QStringLiteral("EnglishDescription"))->SetAsString(info);
            makers->FieldByName(QStringLiteral("GermanDescription"))->SetAsString(info);
        }
        makers->Post();
    }

    // Their series, field by field in the order both layouts share.
    TClientDataSet* oldSeries = old.FQ6FOVSeries;
    oldSeries->SetFiltered(false);
    for (oldSeries->First(); !oldSeries->Eof(); oldSeries->Next()) {
        if (!kept.contains(oldSeries->FieldByName(QStringLiteral("ManufacturerID"))->AsInteger()))
            continue;
        series->Append();
        for (int i = 0; i < oldSeries->FieldCount() && i < series->FieldCount(); ++i)
            series->Fields(i)->SetValue(oldSeries->Fields(i)->Value());
        // A series that does not say which coefficient it uses gets 1, so the valve pass leaves
        // the number of its valves in KVS.
        if (Empty(series->FieldByName(QStringLiteral("KvOrCv"))))
            series->FieldByName(QStringLiteral("KvOrCv"))->SetAsInteger(1);
        series->Post();
    }

    // The sizes: the current table, then each old size that a valve uses.
    {
        TStartFormatSettingsScope format;
        TClientDataSet* current = old.FQ7FOVDNTable;
        for (current->First(); !current->Eof(); current->Next()) {
            sizes->Append();
            for (int i = 0; i < current->FieldCount() && i < sizes->FieldCount(); ++i)
                sizes->Fields(i)->SetValue(current->Fields(i)->Value());
            sizes->Post();
        }
        sizes->SetIndexFieldNames(QStringLiteral("NominalDiameterId"));
        sizes->SetFiltered(false);
        // A second cursor on the old valves answers whether a size is in use, without moving the
        // cursor or changing the index of oldValves.
        TClientDataSet used;
        used.CloneCursor(oldValves, true);
        used.SetFiltered(false);
        TClientDataSet* oldSizes = old.FQ6FOVDNTable;
        oldSizes->SetFiltered(false);
        for (oldSizes->First(); !oldSizes->Eof(); oldSizes->Next()) {
            const int id = oldSizes->FieldByName(QStringLiteral("NominalDiameterId"))->AsInteger();
            // Skipping unused sizes spares the user questions about sizes that no valve needs. Ids
            // of zero or below get no map entry, so valves carrying them end up without a size.
            if (id <= 0 || !used.Locate(QStringLiteral("NominalDiameterId"), id)) continue;
            // The standard decides which pair of columns is searched: 2 selects the ANSI name and
            // value, anything else the DN ones.
            const bool ansi = oldSizes->FieldByName(QStringLiteral("StandardId"))->AsInteger() == 2;
            const QString name = oldSizes->FieldByName(QStringLiteral("DNName"))->AsString();
            const Extended value = oldSizes->FieldByName(QStringLiteral("DNValue"))->AsFloat();
            const TSize size = MapSize(
                aDMVDB, name, ansi ? QStringLiteral("ANSIDNName") : QStringLiteral("DNName"),
                ansi ? QStringLiteral("ANSIDNValue") : QStringLiteral("DNValue"), value, ansi);
            // If old id 12 was matched to row 40, this row stores 12 and 40, and each valve with
            // 12 is later given 40. DNValue travels along so that the valve pass needs no further
            // lookup in the size table.
            old.DNTableConvert->Append();
            old.DNTableConvert->FieldByName(QStringLiteral("FQ6ID"))->SetAsInteger(id);
            old.DNTableConvert->FieldByName(QStringLiteral("FQ7ID"))->SetAsInteger(size.Id);
            old.DNTableConvert->FieldByName(QStringLiteral("DNValue"))->SetValue(size.Value);
            old.DNTableConvert->Post();
        }
    }

    // The valves.
    progress.Reset(true, QString());
    progress.SetCaption(T(u"Konvertierung in das Fluvon 7-Format"));
    TYRKClientDataSet* liquid = old.FOVLiqSound;
    TYRKClientDataSet* gas = old.FOVGasSound;
    // A start value that no real series is expected to have, so the first converted valve sets the
    // curve filter.
    int previousSeries = std::numeric_limits<int>::min();
    int done = 0;
    // Writes to the current valve row, so it may only be called between Append and Post.
    const auto set = [valves](const char* Field, const QVariant& Value) {
        valves->FieldByName(QString::fromLatin1(Field))->SetValue(Value);
    };
    const auto oldValue = [oldValves](const char* Field) {
        return oldValves->FieldByName(QString::fromLatin1(Field))->Value();
    };
    for (oldValves->First(); !oldValves->Eof(); oldValves->Next()) {
        ++done;
        const int seriesId = oldValves->FieldByName(QStringLiteral("SeriesID"))->AsInteger();
        // Besides testing that the series survived, this puts the series cursor on the row whose
        // KvOrCv and StandardId are read below.
        if (series->Locate(QStringLiteral("SeriesID"), seriesId)) {
            valves->Append();
            try {
                for (const char* f : cSharedValveFields)
                    set(f, oldValue(f));
                set("VALVEID", oldValue("VALVEID"));
                set("PressureClassId", oldValue("PressureClassId"));
                if (Empty(valves->FieldByName(QStringLiteral("Flag"))))
                    set("Flag", QStringLiteral("F"));
                // The shared copy has already put the number into KVS. For a Cv series it moves to
                // Cvs and KVS is cleared, so a valve carries one of the two: an old 25 becomes Cvs
                // 25 with KVS null.
                if (series->FieldByName(QStringLiteral("KvOrCv"))->AsInteger() == 2) {
                    set("Cvs", oldValue("KVS"));
                    valves->FieldByName(QStringLiteral("KVS"))->Clear();
                }
                TField* pn = valves->FieldByName(QStringLiteral("PressureClassId"));
                // Negative classes are cleared before the ANSI test, so they cannot reach
                // ANSIclassID. With StandardId 2, a class of 5 moves to ANSIclassID and leaves
                // PressureClassId null, while -1 leaves both unset.
                if (!pn->IsNull() && pn->AsInteger() < 0) pn->Clear();
                if (series->FieldByName(QStringLiteral("StandardId"))->AsInteger() == 2 &&
                    !pn->IsNull()) {
                    set("ANSIclassID", pn->Value());
                    pn->Clear();
                }
                // The shared copy left the old id in this field, which means nothing in the new
                // size table. It is either translated through the map or cleared together with
                // DNValue, so no stale reference remains.
                TField* dn = valves->FieldByName(QStringLiteral("NominalDiameterId"));
                if (!dn->IsNull() &&
                    old.DNTableConvert->Locate(QStringLiteral("FQ6ID"), dn->AsInteger())) {
                    dn->SetAsInteger(
                        old.DNTableConvert->FieldByName(QStringLiteral("FQ7ID"))->AsInteger());
                    set("DNValue",
                        old.DNTableConvert->FieldByName(QStringLiteral("DNValue"))->Value());
                } else {
                    dn->Clear();
                    valves->FieldByName(QStringLiteral("DNValue"))->Clear();
                }
                // A null id converts to 0 and is skipped like any other value that is not
                // positive. The target fields then keep what they have.
                const int liqId = oldValue("LiqSoundId").toInt();
                if (liqId > 0 && liquid->Locate(QStringLiteral("LiqSoundId"), liqId)) {
                    set("f1Value", liquid->FieldByName(QStringLiteral("Intercept"))->Value());
                    set("f2Value", liquid->FieldByName(QStringLiteral("Inclination"))->Value());
                    set("dlaLiqValue", liquid->FieldByName(QStringLiteral("dla"))->Value());
                }
                const int gasId = oldValue("GasSoundId").toInt();
                if (gasId > 0 && gas->Locate(QStringLiteral("GasSoundId"), gasId)) {
                    set("g1Value", gas->FieldByName(QStringLiteral("Intercept"))->Value());
                    set("g2Value", gas->FieldByName(QStringLiteral("Inclination"))->Value());
                    set("dlaGasValue", gas->FieldByName(QStringLiteral("dla"))->Value());
                }
                // The filter must match the series before Get75Values and the characteristic
                // lookup below, as both work on this cursor.
                if (seriesId != previousSeries) {
                    curves->SetFilter(QStringLiteral("SeriesID=%1").arg(seriesId));
                    curves->SetFiltered(true);
                    previousSeries = seriesId;
                }
                TDataModuleVDB::Get75Values(valves, curves.get());
                const QVariant characteristic = oldValue("Characteristic");
                // A negative characteristic encodes the type directly, so -3 gives 3. Other
                // non-null values are curve ids, looked up only among the curves of this series.
                int charType = 0;
                if (!characteristic.isNull() && characteristic.toInt() < 0) {
                    charType = -characteristic.toInt();
                } else if (!characteristic.isNull() &&
                           curves->Locate(QStringLiteral("CurveID"), characteristic.toInt())) {
                    const QString name =
                        curves->FieldByName(QStringLiteral("Curvename"))->AsString();
                    // The comparison is exact and case-sensitive: "Messwerte (lin)" gives 7, while
                    // a differing spelling falls through to the shape test below.
                    for (const auto& [text, id] : cCurveNames)
                        if (name == QLatin1String(text)) charType = id;
                    // The Locate above left the cursor on the curve to be judged. The result is
                    // shifted by one because CharTypeID counts from 1 and the editor's types from
                    // 0.
                    if (charType == 0)
                        charType = TFormValveDbEditor::DetermineCharType(curves.get(), 0) + 1;
                } else {
                    // Not among the curves of its series: nothing can be said.
                    charType = int(ctMeasuredValues) + 1;
                }
                set("CharTypeID", charType);
                valves->Post();
            } catch (...) {
                // Discards the half-filled row so that the table is not left in insert state.
                // Valves posted earlier stay, and the caller gets the original exception.
                if (valves->State() != dsBrowse) valves->Cancel();
                throw;
            }
        }
        // Rows skipped for lack of a series count as well, so done stays comparable with total,
        // which covers all old valves.
        if (done % 10 == 0) {
            if (progress.Canceled()) {
                cancelled = true;
                break;
            }
            // The exponent holds the bar slightly back early on: half of the rows show as about
            // 0.45, and the end still reaches 1.
            progress.SetProgress(std::pow(double(done) / double(std::max(1, total)), 1.15));
        }
    }
    // The loop looks for a cancel only at every tenth row, so the state is asked once more. With
    // 25 valves, a cancel during the 23rd is noticed here.
    return !cancelled && !progress.Canceled();
}

} // namespace ValveDbEditorConversion
