/*
 * Turns the maker and series texts of a document into keys of shared database tables, and the
 * record found with them into item values. CalcEvent runs the lookups: a new maker key refills the
 * series list and normally searches the series again, and a new series key makes the record locate
 * its data. Calculate then copies the record to the items before the base step. Table cursors and
 * filters are shared, so work on them takes the database lock, also in nested calls. Two switches
 * tell whether the values come from the database or from a record the document kept.
 */
#include "modules/flowmeters/CMFMDataBase.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/UDBInterface.h"
#include "core/database/dmFMDB.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "modules/flowmeters/UDBPitotInterface.h"

#include <array>
#include <initializer_list>

using MathUtil::IsAvail;
using MathUtil::NA;

using CalcItemAids::AssignList;
using CalcItemAids::LookUpCheck;
using CalcItemAids::LookUpIndex;
using CalcItemAids::LookUpText;
using CalcItemAids::Make;
using UDBInterface::LocateText;
using UDBInterface::SetTableFilter;

using namespace BasicDecl;

namespace {

// The position of a caption is the switch status, so the order has to match the record's numbers:
// SeriesDataStep passes GetOffSupport on as it is, except that 2, the third caption, becomes 1 for
// a wide pipe.
constexpr std::array<const char16_t*, 3> cCheckBearing{u"Prinzipiell ohne Gegenlager",
                                                       u"Prinzipiell mit Gegenlager",
                                                       u"Gegenlager ist wirkdruckabhaengig"};
constexpr std::array<const char16_t*, 3> cEpsilonCalculationAn{
    u"Sondenbeiwert", u"Probendurchmesser", u"Nicht verfuegbar"};

constexpr int32_t cPitot = dePitot;

TDataModuleFMDB* Db() {
    return dmFMDB::DataModuleFMDB();
}

// The sorted names of the table's rows into the list; an exception leaves
// the list empty (and, with ClearText, without text).
bool FillNames(TDataListSwitch* List, TClientDataSet* Table, const char* Field, bool ClearText) {
    // Starts as true so that a table that fails while it is read is reported as empty.
    bool empty = true;
    try {
        // The names are collected here first, so the walk through the table ends before the
        // switch's own values are touched.
        TStringList names;
        names.SetSorted(true);
        if (Table->Active())
            for (Table->First(); !Table->Eof(); Table->Next())
                names.Add(UDBInterface::Str(Table, Field));
        empty = names.IsEmpty();
        List->ClearValues();
        List->SetSorted(true);
        List->AssignValues(names);
    } catch (const Exception&) {
        List->ClearValues();
        if (ClearText) List->SetText(QString());
    }
    // Runs after success and failure alike, so that controls do not go on showing the previous
    // list.
    List->RefreshControls(ceParametersChange);
    return empty;
}

} // namespace

TCMFMDataBase::TCMFMDataBase(QObject* AOwner) : TCalcModule(AOwner) {
// The item table is expanded twice: every item is created first, then the lists get their
// captions. The table undefines both macros at its end, so each pass has to define both again.
#define FMDB_ITEM(Name, Kind, Quantity) f##Name = Make<FMDB_CLASS_##Kind>(this, Quantity);
#define FMDB_LIST(Name, Captions) f##Name = Make<TCalcListSwitch>(this, 0);
#include "modules/flowmeters/CMFMDataBaseItems.h"
#define FMDB_ITEM(Name, Kind, Quantity)
#define FMDB_LIST(Name, Captions) AssignList(f##Name, Captions);
#include "modules/flowmeters/CMFMDataBaseItems.h"
    // Locked until DatabaseSwitchesChanged, whose list contains all of these, decides whether they
    // may be edited.
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             fpmin, fpmax, fDimax, fDiOS, fDimin, fDpMaxMatDependent, fLiquid, fGas, fVapour})
        item->SetCanBeModified(false);
    // The module sets this switch itself, in the lookups and in KeepStoredData.
    fValveFromFQ4Database->SetEnabled(false);
    BuildParameterList();
    // The makers of a database an editor changed, read again, are offered at once.
    connect(dmFMDB::DataModuleFMDB(), &TFQDataModule::Reloaded, this,
            &TCMFMDataBase::FillManufacturers);
}

TCMFMDataBase::~TCMFMDataBase() {
    SetActive(false);
}

// The record belongs to the zeta item, so what LocateFM loads here is at once what that item works
// with.
tPitotDescription* TCMFMDataBase::Record() const {
    return fZetaAn->GetZetaDescription();
}

void TCMFMDataBase::InitSwitches() {
    FillSeries();
    FillManufacturers();
}

// ---- the lists ----------------------------------------------------------------------------

void TCMFMDataBase::FillManufacturers() {
    // Filling a list moves the shared table's cursor, which is why reading the names needs the
    // write lock.
    TSyncWriteLocker lock(dmFMDB::ThreadSyncFMDB());
    FillNames(fVManufacturer, Db()->FMManufacturer, "ManufacturerName", false);
}

// The series table is shared by every document: it is filtered to this
// document's maker again before it is listed or searched.
void TCMFMDataBase::FilterSeries() {
    // A maker key of 7 gives the filter "ManufacturerID=7". The caller must hold the write lock
    // until it has finished with the filtered rows, or another document could change the filter in
    // between.
    SetTableFilter(Db()->FMSeries, QStringLiteral("ManufacturerID=%1").arg(fManufacturerKey));
}

void TCMFMDataBase::FillSeries() {
    TSyncWriteLocker lock(dmFMDB::ThreadSyncFMDB());
    try {
        // Without a valid filter the rows could belong to another maker, so a failure empties the
        // list and the text instead of listing them.
        FilterSeries();
    } catch (const Exception&) {
        fVSeries->ClearValues();
        fVSeries->SetText(QString());
        fVSeries->RefreshControls(ceParametersChange);
        return;
    }
    const bool empty = FillNames(fVSeries, Db()->FMSeries, "SeriesName", true);
    // A maker without series leaves no series text, unless the document uses its stored record,
    // whose series name need not be in the list.
    if (empty && !fValveFromFQ4Database->GetChecked()) fVSeries->SetText(QString());
}

bool TCMFMDataBase::ManufacturersMissing() const {
    if (fVManufacturer->GetValueCount() != 0) return false;
    TSyncReadLocker lock(dmFMDB::ThreadSyncFMDB());
    TClientDataSet* makers = Db()->FMManufacturer;
    return makers->Active() && makers->RecordCount() > 0;
}

// ---- the lookups --------------------------------------------------------------------------

void TCMFMDataBase::ManufacturerLookup() {
    // Held to the end, because the key and the comment are read from the row on which LocateText
    // left the cursor. The calls below take the lock again, so it must admit the thread that
    // already holds it.
    TSyncWriteLocker lock(dmFMDB::ThreadSyncFMDB());
    if (ManufacturersMissing()) FillManufacturers();
    TClientDataSet* makers = Db()->FMManufacturer;
    const QString text = fVManufacturer->GetText();
    const bool loading = GetIsLoading();
    if (LocateText(makers, "ManufacturerName", text)) {
        const int32_t key = UDBInterface::AsInt(makers, "ManufacturerID", -1);
        const QString comment = UDBInterface::Description(makers, Db()->LanguageNo());
        // While a document loads, the stored switch keeps its value even if the maker is found.
        if (!loading) fValveFromFQ4Database->SetChecked(false);
        fVManufacturer->IsLookedUpAgain(false);
        fVManufacturer->AssignComments(comment);
        SetManufacturerKey(key);
        return;
    }
    fVManufacturer->IsNotLongerCalculated();
    fVManufacturer->ClearComments();
    const tPitotDescription* r = Record();
    if (fValveFromFQ4Database->GetChecked()) {
        if (!loading) SetManufacturerKey(-1);
    } else if (fValveFromDatabase->GetChecked() && text == r->GetManufacturer()) {
        // The maker is not in the table but is the one in the record. If the record is kept, its
        // series name is shown too, since no series list can supply it.
        if (KeepStoredData()) {
            const bool held = fUseStoredData;
            fUseStoredData = true;
            fVSeries->SetText(r->GetSeries());
            fUseStoredData = held;
        }
    } else {
        SetManufacturerKey(-1);
    }
}

void TCMFMDataBase::SeriesLookup() {
    TSyncWriteLocker lock(dmFMDB::ThreadSyncFMDB());
    TClientDataSet* series = Db()->FMSeries;
    const QString text = fVSeries->GetText();
    const bool loading = GetIsLoading();
    bool found = false;
    try {
        // The filter comes before the search, so a series name that two makers share is found
        // under the chosen maker.
        FilterSeries();
        found = LocateText(series, "SeriesName", text);
    } catch (const Exception&) {
        found = false;
    }
    if (found) {
        const int32_t key = UDBInterface::AsInt(series, "SeriesId", -1);
        // Cleared before the key is set, because SetSeriesKey loads the record only while this
        // switch is off.
        if (!loading) fValveFromFQ4Database->SetChecked(false);
        fVSeries->IsLookedUpAgain(false);
        SetSeriesKey(key);
        return;
    }
    const tPitotDescription* r = Record();
    if (fValveFromFQ4Database->GetChecked()) {
        if (!loading) SetSeriesKey(-2);
    } else if (fValveFromDatabase->GetChecked()) {
        // Texts that differ from the record mean another series, hence -2. Texts that agree keep
        // the record if it names a maker or a series; -1 is left for the case where texts and
        // record are all empty.
        if (fVManufacturer->GetText() != r->GetManufacturer() || text != r->GetSeries())
            SetSeriesKey(-2);
        else if (!KeepStoredData())
            SetSeriesKey(-1);
    } else {
        SetSeriesKey(-2);
    }
    fVSeries->IsNotLongerCalculated();
    // Comes last, since the branches above still need to know whether the data came from the
    // database.
    if (!loading) fValveFromDatabase->SetChecked(false);
}

// Without asking: a record that names a maker or a series is kept, and the
// document then says so with ValveFromFQ4Database.
bool TCMFMDataBase::KeepStoredData() {
    if (fUseStoredData && fValveFromFQ4Database->GetChecked()) return true;
    const tPitotDescription* r = Record();
    const bool keep = !r->GetManufacturer().isEmpty() || !r->GetSeries().isEmpty();
    if (keep) fValveFromFQ4Database->SetChecked(true);
    fUseStoredData = keep;
    return keep;
}

void TCMFMDataBase::SetManufacturerKey(int32_t Value) {
    // An unchanged key ends the chain here, so repeated change events cause no further filling or
    // searching.
    if (Value == fManufacturerKey) return;
    fManufacturerKey = Value;
    FillSeries();
    // Outside loading the search runs even for an empty text, so that the series key of the
    // previous maker does not survive. While loading, an empty text is left alone.
    if (!fVSeries->GetText().isEmpty() || !GetIsLoading()) SeriesLookup();
}

void TCMFMDataBase::SetSeriesKey(int32_t Value) {
    if (Value == fSeriesKey) return;
    // Stored before the record and the switch change, so a nested call with the same key returns
    // at once.
    fSeriesKey = Value;
    // A record kept from the document must not be overwritten by a database fetch. Otherwise the
    // switch follows whether the record was found.
    if (!fValveFromFQ4Database->GetChecked()) {
        tPitotDescription* r = Record();
        r->LocateFM(fManufacturerKey, Value, fVManufacturer->GetText(), fVSeries->GetText(), false);
        fValveFromDatabase->SetChecked(r->GetFMFound());
    }
    // CalcEvent can call this without holding the lock. A series key of 12 filters the points with
    // "CurveID=12".
    TSyncWriteLocker lock(dmFMDB::ThreadSyncFMDB());
    SetTableFilter(Db()->FMPoints, QStringLiteral("CurveID=%1").arg(Value));
}

// Loads the record again for unchanged keys, which SetSeriesKey would skip.
void TCMFMDataBase::FetchRecord() {
    Record()->LocateFM(fManufacturerKey, fSeriesKey, fVManufacturer->GetText(), fVSeries->GetText(),
                       false);
}

// ---- the calculation ----------------------------------------------------------------------

void TCMFMDataBase::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    // DoAfterCalculate also runs when a step throws, so it stays paired with DoBeforeCalculate.
    CompCalcLink::TryFinally(
        [&] {
            if (ManufacturersMissing()) FillManufacturers();
            SeriesDataStep();
            TCalcModule::Calculate();
        },
        [&] { DoAfterCalculate(); });
}

void TCMFMDataBase::SeriesDataStep() {
    const std::initializer_list<TCalcItem*> userItems{
        fCheckBearing, fSeriesInfo, fSeriesInfoE, fEpsilonCalculationAn,
        fGas,          fLiquid,     fVapour,      fDpMaxMatDependent};
    // Without a database series the items are the user's own inputs, so their looked-up state is
    // removed and the step ends before the record is read.
    if (!fValveFromDatabase->GetChecked()) {
        for (TModifyParameter* p : {fpmin, fpmax, fDimin, fDimax, fDiOS, fBsAn, fUNCAn,
                                    static_cast<TModifyParameter*>(fZetaAn), fProbeSizeAn,
                                    fMinReynoldsNoAn, fA0dpMax, fA1dpMax, fA2dpMax, fA3dpMax})
            p->IsNotLongerLookedUp();
        for (TCalcItem* item : userItems)
            item->SetInputState(isUser);
        fVSeries->ClearComments();
        return;
    }
    const tPitotDescription* r = Record();
    fDiOS->AssignIfValid(r->GetDiOS(), true);
    LookUpIndex(fEpsilonCalculationAn, r->GetEpsilonCalculationAn());
    fBsAn->AssignIfValid(r->GetBsAn(), true);
    fUNCAn->AssignIfValid(r->GetUnCAn(), true);
    fProbeSizeAn->AssignIfValid(r->GetProbeSizeAn(), true);
    fA0dpMax->AssignIfValid(r->GetA0dpMax(), true);
    fA1dpMax->AssignIfValid(r->GetA1dpMax(), true);
    fA2dpMax->AssignIfValid(r->GetA2dpMax(), true);
    fA3dpMax->AssignIfValid(r->GetA3dpMax(), true);
    // The undefined value is larger than any diameter: an undefined Dimin
    // gives no zeta, an undefined Dimax no upper limit.
    const Extended di = fDi->GetValue();
    // Both limits belong to the range: with 50 and 600 as limits, a diameter of 50 still gets a
    // zeta and 601 gets none.
    const bool inRange = IsAvail(di) && di >= fDimin->GetValue() && di <= fDimax->GetValue();
    fZetaAn->AssignIfValid(inRange ? r->ZetaValue(di) : NA(), true);
    LookUpText(fSeriesInfo, r->GetInfo());
    LookUpText(fSeriesInfoE, r->GetInfoE());
    {
        TSyncReadLocker lock(dmFMDB::ThreadSyncFMDB());
        // Read back after the texts were assigned above; the other text serves as comment when the
        // German one is empty.
        const QString german = fSeriesInfo->GetText();
        fVSeries->AssignComments(
            Db()->LanguageNo() == 2 && !german.isEmpty() ? german : fSeriesInfoE->GetText());
    }
    // A support that depends on the differential pressure is needed once
    // the pipe is so wide that the probe no longer reaches across freely.
    const Extended dios = fDiOS->GetValue();
    // For a DiOS of 500, a diameter of 480 gives 504 and needs the support, while 470 gives 493.5
    // and leaves the status at 2.
    const bool wide = r->GetOffSupport() == 2 && IsAvail(di) && IsAvail(dios) && 1.05L * di > dios;
    LookUpIndex(fCheckBearing, wide ? 1 : r->GetOffSupport());
    LookUpCheck(fGas, r->GetGas());
    LookUpCheck(fLiquid, r->GetLiquid());
    LookUpCheck(fVapour, r->GetVapour());
    LookUpCheck(fDpMaxMatDependent, r->GetDpMaxMatDependent());
}

// ---- the events ---------------------------------------------------------------------------

void TCMFMDataBase::DatabaseSwitchesChanged(TCalcItem* Info) {
    const bool fromDatabase = fValveFromDatabase->GetChecked();
    const bool canBeModified = fValveCanBeModified->GetChecked();
    // Can be switched off but not on by hand; a found series switches it on in SetSeriesKey.
    fValveFromDatabase->SetEnabled(fromDatabase);
    fValveCanBeModified->SetUtilized(fromDatabase);
    const bool free = !fromDatabase || canBeModified;
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{fGas,
                                                             fLiquid,
                                                             fVapour,
                                                             fCheckBearing,
                                                             fSeriesInfo,
                                                             fSeriesInfoE,
                                                             fZetaAn,
                                                             fUNCAn,
                                                             fBsAn,
                                                             fDimax,
                                                             fDimin,
                                                             fDiOS,
                                                             fpmax,
                                                             fpmin,
                                                             fEpsilonCalculationAn,
                                                             fProbeSizeAn,
                                                             fMinReynoldsNoAn,
                                                             fA0dpMax,
                                                             fA1dpMax,
                                                             fA2dpMax,
                                                             fA3dpMax,
                                                             fDpMaxMatDependent}) {
        item->SetCanBeModified(free);
        if (!canBeModified) item->SetModified(false);
    }
    if (fromDatabase) {
        // When editing is withdrawn, the record is fetched again so that the database values
        // replace the edited ones.
        if (Info == fValveCanBeModified && !canBeModified) {
            fValveFromFQ4Database->SetChecked(false);
            FetchRecord();
        }
    } else {
        if (Info == fValveFromDatabase) fValveCanBeModified->SetChecked(false);
        fValveFromFQ4Database->SetChecked(false);
    }
    // Set once more, because the changes above can run SeriesLookup, which may have cleared the
    // database switch.
    fValveCanBeModified->SetUtilized(fValveFromDatabase->GetChecked());
}

void TCMFMDataBase::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info && !GetCreating() && !IsDestroying()) {
        const bool toPitot = Info == fDevice && fDevice->GetSwitchStatus() == cPitot;
        // Choosing the stored record gives up the database key; leaving it searches the series
        // text in the database again.
        if (Info == fValveFromFQ4Database) {
            if (fValveFromFQ4Database->GetChecked())
                SetSeriesKey(-2);
            else
                SeriesLookup();
        }
        // Limits left from the previous device do not apply to a pitot tube, so they start
        // undefined.
        if (toPitot)
            for (TModifyParameter* p :
                 {fpmin, fpmax, fDimin, fDimax, fMinReynoldsNoAn, fDeltapMaxAn})
                p->SetValue(NA());
        if ((Info == fValveFromDatabase || Info == fValveCanBeModified || toPitot) &&
            !GetTranslating())
            DatabaseSwitchesChanged(Info);
        if (Info == fDevice && !toPitot)
            for (TModifyParameter* p :
                 {fpmin, fpmax, fDimin, fDimax, fMinReynoldsNoAn, fDeltapMaxAn}) {
                p->SetCanBeModified(false);
                p->SetModified(false);
            }
        if (Info == fVManufacturer) ManufacturerLookup();
        if (Info == fVSeries) SeriesLookup();
    }
    // The base class gets the event after the keys, the record and the permissions are settled.
    TCalcModule::CalcEvent(Event, Info);
}
