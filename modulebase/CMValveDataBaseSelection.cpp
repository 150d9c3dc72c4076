// The valve database module's items, its selection lists and the narrowing
// of manufacturer, series and valve, with the reactions to changed items.
#include "modulebase/CMValveDataBase.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/FQConst.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/SyncObjs.h"
#include "base/rtl/Translate.h"
#include "base/text/StrFuncTrim.h"
#include "core/database/CDS.h"
#include "core/database/UDBInterface.h"
#include "core/database/dmValveDB.h"
#include "core/framework/RecordSwitchAids.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/UDBControlValveInterface.h"

#include <QScopedValueRollback>

#include <type_traits>

using MathUtil::IsAvail;
using MathUtil::NA;
using UDBInterface::LocateText;
using UDBInterface::SetTableFilter;

namespace CMValveDataBase {

// While this is true, StoredValveQuestion answers yes without a dialog as soon as the description
// names a manufacturer, a series or a valve. Set to false, the same case puts the question to the
// user.
bool cNoDialogIfValveNotFound = true;

} // namespace CMValveDataBase

namespace {

// One call serves both kinds of item: a class derived from TCalcParameter gets the quantity in its
// constructor, while for the others the argument is dropped. This lets the item list below use the
// same five fields for switches and parameters.
template <class T>
T* NewItem(TCMValveDatabase* Owner, TQuantity Quantity, const char16_t* Short,
           const char16_t* Caption) {
    T* item;
    if constexpr (std::is_base_of_v<TCalcParameter, T>)
        item = new T(Owner, Quantity);
    else
        item = new T(Owner);
    item->SetShortCaption(QString::fromUtf16(Short));
    item->SetCaption(QString::fromUtf16(Caption));
    return item;
}

QString Field(TDataSet* Table, const char* Name) {
    return Table->FieldByName(QString::fromLatin1(Name))->AsString();
}

int32_t IntField(TDataSet* Table, const char* Name) {
    return Table->FieldByName(QString::fromLatin1(Name))->AsInteger();
}

// The description's text in the language of the valve database.
QString Description(TDataSet* Table) {
    return UDBInterface::Description(Table, dmValveDB::DataModuleVDB()->LanguageNo());
}

// The stored valve names, the searched name and the description's name pass through this before
// they are compared, so spacing treated here makes no difference to a match.
QString ReduceBlanks(const QString& Text) {
    return StrFunc::Delete2Blanks(Text);
}

// A text for the question, translated part by part.
QString T(const char* Text) {
    return Rtl::Translate(QString::fromUtf8(Text));
}

} // namespace

// ---- construction ----------------------------------------------------------------------

TCMValveDatabase::TCMValveDatabase(QObject* AOwner) : TCalcModule(AOwner) {
    // A database an editor changed is read again before it is next listed:
    // the lists follow it, the document's choice and values stay.
    connect(dmValveDB::DataModuleVDB(), &TFQDataModule::Reloaded, this,
            &TCMValveDatabase::RefreshLists);
// Each entry of the included list becomes one assignment of a new item to its field. The expansion
// has to come before everything below, because the rest of the constructor works through these
// pointers.
#define VDB_ITEM(Name, Kind, Quantity, Short, Caption)                                             \
    f##Name = NewItem<FQVDB_CLASS_##Kind>(this, Quantity, Short, Caption);
#include "modulebase/CMValveDataBaseItems.h"
#undef VDB_ITEM

    // Zero lies below the bound for all of these fields. The two ffd fields get a bound ten times
    // lower, 0.0001 instead of 0.001.
    for (TModifyParameter* p : {ffl2_75, fKc_75, fzy_75, fxt_75})
        p->SetLowerBound(0.001L);
    for (TModifyParameter* p : {ffd_75, ffd_75c})
        p->SetLowerBound(0.0001L);
    ffd_75c->SetCanBeModified(false);
    ffd_75c->SetCanBeOverruled(false);
    fn0->SetCanBeOverruled(true);
    fdh->SetCanBeOverruled(true);
    fdh->SetInputState(isCalculated);
    fnSt->SetLowerBound(2);
    fnSt->SetUpperBound(100);

    // Index 0 stands for Cv, inch and psi, index 1 for Kv, mm and bar.
    TStringList units;
    units.Add(QString::fromUtf16(BasicDecl::cPipeClassText[pcANSI]));
    units.Add(QString::fromUtf16(BasicDecl::cPipeClassText[pcDIN]));
    fReferenceUnit->AssignValues(units);
    using uSwitchValues::AssignCaptions;
    // The caption order is tied to the database: LookUpValveType searches for the status plus one
    // as ValveTypeID, so status 0 means record 1. Moving a caption would point the switch at
    // another record.
    AssignCaptions(fValveType, BasicDecl::cCVValveTypes);
    AssignCaptions(fGlobeType, BasicDecl::cCVGlobeDetails);
    AssignCaptions(fAxialType, BasicDecl::cCVAxialDetails);
    AssignCaptions(fRotaryType, BasicDecl::cCVRotaryDetails);
    AssignCaptions(fButterflyType, BasicDecl::cCVButterflyDetails);
    AssignCaptions(fBallValveType, BasicDecl::cCVBallValveDetails);
    AssignCaptions(fCharacteristicType, BasicDecl::cCharacteristicType);
    AssignCaptions(fInwardFlow, BasicDecl::cCVInwardFlow);
    AssignCaptions(fPhase, BasicDecl::CPhase);
    AssignCaptions(fEnterDhOrN0, BasicDecl::cCVEnterDhOrN0);
    AssignCaptions(fNoiseNormLiquid, BasicDecl::cCVNoiseNormLiquid);
    AssignCaptions(fNoiseNormGas, BasicDecl::cCVNoiseNormGas);
    AssignCaptions(fGlobeClass, BasicDecl::cCvGlobeClass);
    AssignCaptions(fValveClass, BasicDecl::cCvValveClass);
    AssignCaptions(fHardClass, BasicDecl::cCVHardClass);
    // Indexes 0 and 3 are left out of the visible ones.
    fHardClass->SetVisibleIndexes({1, 2, 4, 5, 6, 7, 8});
    AssignCaptions(fActuatorType, BasicDecl::cCVActuatorType);
    AssignCaptions(fSeatSealing, BasicDecl::cSeatSealing);
    AssignCaptions(fLowNoiseDesign, BasicDecl::cLowNoiseDesign);

    // These changes start no reaction of this class, since fReady is still false and CalcEvent
    // then skips ValueChanged.
    for (TCalcSwitch* s :
         {ffl2Func, fKcFunc, fSigmaMrFunc, fzyFunc, fxtFunc, ffdFunc, fValveFromDatabase,
          fValveFromFQ4Database, fFilterValveDatabase, fValveCanBeModified, fLineValveSize,
          fBalancedTrim, fBellows, fManualDN, fFlashing})
        s->SetChecked(false);
    // A curve switch is enabled later by ResetChecks(true), or by ValueChanged once it is checked.
    // ReleaseRule enables fValveFromDatabase exactly while it is checked, so it can be switched
    // off by hand but not on.
    for (TCalcSwitch* s : {ffl2Func, fKcFunc, fSigmaMrFunc, fzyFunc, fxtFunc, ffdFunc,
                           fValveFromDatabase, fValveFromFQ4Database})
        s->SetEnabled(false);
    for (TDataListSwitch* s : {fListDN, fListDN1, fListDNBody, fListPN})
        s->SetInputState(isDataBase);
    fPipeClass->SetSorted(false);
    // This is the starting state. fSndDN is also among the ReleaseItems, so ReleaseRule sets this
    // permission again together with theirs.
    fSndDN->SetCanBeModified(false);
    fModelCode->SetCanBeModified(true);
    fVSeries->SetShortCaption(QStringLiteral("Baureihe"));
    fPhase->SetShortCaption(QStringLiteral("Phase"));
    fValveCanBeModified->SetShortCaption(QStringLiteral("Ventildaten"));

    // Every value is looked up or completed, whoever reads it.
    for (QObject* child : children())
        if (auto* p = qobject_cast<TCalcParameter*>(child)) p->SetIsUsed(true);
    BuildParameterList();
    // From here on CalcEvent hands changes to ValueChanged. Set earlier, the flag would let
    // reactions run on a half prepared module, for example before the captions and bounds are
    // assigned.
    fReady = true;
}

TCMValveDatabase::~TCMValveDatabase() = default;

tValveDescription* TCMValveDatabase::ValveDescription() const {
    return fValveType->GetValveDescription();
}

// The found flag is part of the reset: with false it is what lets FollowDescription see that a
// still checked fValveFromDatabase has lost its valve. The curve switches are set and enabled
// alike, so after a reset none can be checked by hand.
void TCMValveDatabase::ResetChecks(bool Value) {
    ValveDescription()->SetValveFound(Value);
    for (TCalcSwitch* s : CurveSwitches()) {
        s->SetChecked(Value);
        s->SetEnabled(Value);
    }
}

std::array<TCalcSwitch*, 6> TCMValveDatabase::CurveSwitches() const {
    return {fxtFunc, ffl2Func, fzyFunc, ffdFunc, fKcFunc, fSigmaMrFunc};
}

// The switches stand in the same order as in CurveSwitches, each paired with its curve kind.
std::array<std::pair<TCalcSwitch*, teVMs>, 6> TCMValveDatabase::CurveKinds() const {
    return {{{fxtFunc, vmXt},
             {ffl2Func, vmFl2},
             {fzyFunc, vmZy},
             {ffdFunc, vmFd},
             {fKcFunc, vmKc},
             {fSigmaMrFunc, vmSigma_mr}}};
}

// ---- the owner's switch of the stored valve ----------------------------------------------

bool TCMValveDatabase::OwnerUseStoredValveData() const {
    return RecordSwitchAids::OwnerUseStoredValveData(this);
}

void TCMValveDatabase::SetOwnerUseStoredValveData(bool Value) {
    RecordSwitchAids::SetOwnerUseStoredValveData(this, Value);
}

// ---- the lists ----------------------------------------------------------------------------

void TCMValveDatabase::InitSwitches() {
    emit SwitchesRequested();
    FillManufacturers();
    FillPipeClasses();
}

void TCMValveDatabase::FillManufacturers() {
    // The tables are shared and keep their cursor and filter, so a walk through one needs the
    // lock. DoAfterTranslate already holds it when it calls this method, and the steps nest in the
    // same way, so the lock must be one that a thread can take repeatedly.
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    try {
        TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVManufacturer;
        TStringList names;
        // An inactive table leaves this list empty, which empties the selection list as an
        // exception does.
        names.SetSorted(true);
        if (t->Active())
            for (t->First(); !t->Eof(); t->Next())
                names.Add(Field(t, "ManufacturerName"));
        fVManufacturer->ClearValues();
        fVManufacturer->SetSorted(true);
        fVManufacturer->AssignValues(names);
    } catch (const Exception&) {
        fVManufacturer->ClearValues();
    }
}

void TCMValveDatabase::FillPipeClasses() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    // The valve lock is taken before the material lock, here and in PipeClassChanged. Taking them
    // in the opposite order elsewhere could leave two threads waiting for each other.
    TSyncWriteLocker materials(CDS::ThreadSyncMaterial());
    // The flag is set before the reading starts, so it stays set even when the table is inactive
    // or reading fails.
    fPipeClassesFilled = true;
    try {
        fPipeClass->ClearValues();
        fPipeClass->SetSorted(false);
        // Records with a standard id are skipped and the remaining pipe classes are added by name.
        // PipeClassChanged keeps the same split: it finds standard classes by id and the others by
        // name.
        TClientDataSet* t = CDS::DataModuleMaterial()->MATPipeClasses;
        if (t->Active())
            for (t->First(); !t->Eof(); t->Next())
                if (!FQConst::IsStandardPipeClass(tPipeClass(IntField(t, "StandardId"))))
                    fPipeClass->AddValue(Field(t, "PipeClassName"));
    } catch (const Exception&) {
        fPipeClass->ClearValues();
    }
}

// Lists the series of the current manufacturer and returns whether there are none. It neither
// changes the chosen text nor starts a step, which is why RefreshLists can use it without
// disturbing the document. If reading fails before the names are complete, the result stays true.
bool TCMValveDatabase::ListSeries() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVSeries;
    bool empty = true;
    try {
        // The key goes into the filter as it is: key 12 gives "ManufacturerID=12", and a dropped
        // manufacturer gives "ManufacturerID=-1".
        SetTableFilter(t, QStringLiteral("ManufacturerID=%1").arg(fManufacturerKey));
        TStringList names;
        names.SetSorted(true);
        if (t->Active())
            for (t->First(); !t->Eof(); t->Next())
                names.Add(Field(t, "SeriesName"));
        empty = names.IsEmpty();
        fVSeries->ClearValues();
        fVSeries->SetSorted(true);
        fVSeries->AssignValues(names);
    } catch (const Exception&) {
        fVSeries->ClearValues();
    }
    return empty;
}

void TCMValveDatabase::FillSeries() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    const bool empty = ListSeries();
    // A valve kept from the document holds on to its series text even though the database lists no
    // series for it.
    if (empty && !fValveFromFQ4Database->GetChecked()) fVSeries->SetText(QString());
    // The step is started here because the series text may be unchanged while the manufacturer
    // behind it is new, so its key has to be looked up again. It is left out just when a file is
    // being read and there is no series text yet.
    if (!fVSeries->GetText().isEmpty() || !GetIsLoading()) SeriesStep();
}

void TCMValveDatabase::FillPNList() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVPNTable;
    try {
        SetTableFilter(t, QStringLiteral("(StandardId = %1)").arg(fPipeClassKey));
    } catch (const Exception&) {
        // Without a working filter the list offers the pressure ratings of all standards rather
        // than none.
        t->SetFiltered(false);
    }
    try {
        TStringList names;
        // The blank first entry stands for no choice. It is a space and not an empty text, so
        // LookUpPN and SetPipeClassKey trim the text before they test it.
        names.Add(QStringLiteral(" "));
        if (t->Active()) {
            // The table's numeric order is kept by leaving the list unsorted. Sorted as text, 100
            // would come before 25.
            t->SetIndexFieldNames(QStringLiteral("PNValue"));
            for (t->First(); !t->Eof(); t->Next())
                names.Add(Field(t, "PNName"));
        }
        fListPN->SetSorted(false);
        fListPN->AssignValues(names);
    } catch (const Exception&) {
        fListPN->ClearValues();
    }
}

void TCMValveDatabase::FillDNLists() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVDNTable;
    try {
        TStringList names;
        // The empty first entry stands for no size. Unlike the blank in the PN list it needs no
        // trimming when tested.
        names.Add(QString());
        if (t->Active()) {
            t->SetIndexFieldNames(QStringLiteral("DNValue"));
            // Pipe class key 2 is the ANSI standard and takes the ANSI names. The order follows
            // DNValue in both cases.
            for (t->First(); !t->Eof(); t->Next())
                names.Add(fPipeClassKey == 2 ? Field(t, "ANSIDNName") : Field(t, "DNName"));
        }
        for (TDataListSwitch* s : {fListDN, fListDN1, fListDNBody}) {
            s->SetSorted(false);
            s->AssignValues(names);
        }
    } catch (const Exception&) {
        for (TDataListSwitch* s : {fListDN, fListDN1, fListDNBody})
            s->ClearValues();
    }
}

// Lists the valves of the current series and tells three outcomes apart. FillValves empties the
// chosen valve on vlNone but not on vlFailed, so a read error does not cost the document its
// valve. An inactive table counts as vlNone.
TCMValveDatabase::TValveList TCMValveDatabase::ListValves() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    TClientDataSet* t = db->FOVBase;
    fValveNames.clear();
    fValveIds.clear();
    try {
        SetTableFilter(t, QStringLiteral("SeriesID=%1").arg(fSeriesKey));
        if (t->Active() && !t->IsEmpty()) {
            // The order chosen here becomes the position in the captions, in fValveNames and in
            // fValveIds. The three run in parallel: position 4 means the same valve in each.
            t->SetIndexFieldNames(QStringLiteral("DNValue;Kvs;Cvs;CharTypeId"));
            db->FOVDNTable->SetFiltered(false);
            TStringList captions;
            for (t->First(); !t->Eof(); t->Next()) {
                const QString caption = Field(t, "Caption");
                captions.Add(caption);
                // The lists show the caption as stored, while the name kept for searching has its
                // blanks reduced.
                fValveNames.append(ReduceBlanks(caption));
                fValveIds.push_back(IntField(t, "VALVEID"));
            }
            for (TDataMultiSwitch* s : {fAllValves, fOnlyFittingValves}) {
                // Sorting would break the link between list position and fValveIds:
                // FittingValveStep passes an index of fValveNames straight to fAllValves.
                s->SetSorted(false);
                s->ClearValues();
                s->AssignValues(captions);
            }
            return vlListed;
        }
        fAllValves->ClearValues();
        fOnlyFittingValves->ClearValues();
        return vlNone;
    } catch (const Exception&) {
        // An exception can come halfway through the loop, after some records were added. Both
        // vectors are emptied together so that no search finds a partial list.
        fValveNames.clear();
        fValveIds.clear();
        fAllValves->ClearValues();
        fOnlyFittingValves->ClearValues();
        return vlFailed;
    }
}

void TCMValveDatabase::FillValves(bool Select) {
    // The texts are emptied only when the series has no valves, no valve is kept from the document
    // and both texts came from the database. A name typed by the user stays.
    if (ListValves() == vlNone && !fValveFromFQ4Database->GetChecked() &&
        fAllValves->GetInputState() == isDataBase &&
        fOnlyFittingValves->GetInputState() == isDataBase) {
        fAllValves->SetText(QString());
        fOnlyFittingValves->SetText(QString());
    }
    // With Select the text in fOnlyFittingValves is searched in the new list and, if found,
    // chosen. RebuildValveNames and DoAfterTranslate pass false because they need the list alone.
    if (Select) FittingValveStep();
}

void TCMValveDatabase::RefreshLists() {
    FillManufacturers();
    FillDNLists();
    FillPNList();
    // The series and valves are listed again without their steps, so the chosen texts and keys are
    // not touched. Negative keys mean that there is no database record to list for: -1 for no
    // choice, -2 as valve key for a valve kept from the document.
    if (fManufacturerKey >= 0) ListSeries();
    if (fSeriesKey >= 0) ListValves();
}

// The comparison ignores case, and the first match wins if two valves share a name. The result is
// a position in the parallel lists, or -1 if the name is not there.
int32_t TCMValveDatabase::IndexOfValveName(const QString& Name) const {
    const QString name = ReduceBlanks(Name);
    for (qsizetype i = 0; i < fValveNames.size(); ++i)
        if (fValveNames[i].compare(name, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}

// ---- keys -------------------------------------------------------------------------------

void TCMValveDatabase::SetManufacturerKey(int32_t Value) {
    // An unchanged key starts nothing, which ends the chain of steps. It also means that a
    // repeated -1 drops no valve, which is why the steps call FollowDescription afterwards.
    if (Value == fManufacturerKey) return;
    fManufacturerKey = Value;
    FillSeries();
}

void TCMValveDatabase::SetSeriesKey(int32_t Value) {
    if (Value == fSeriesKey) return;
    fSeriesKey = Value;
    // The old valve belongs to the old series, so its text and key go before the new list is read.
    // FillValves(true) can choose it again if fOnlyFittingValves still holds a name that the new
    // series has.
    fAllValves->SetText(QString());
    SetValvesKey(-1);
    FillValves(true);
    // The search runs even if no text changed. It passes false, so the user's values are not
    // cleared when merely the series key was set, for example while a file is read.
    if (!fAllValves->GetText().isEmpty() || !GetIsLoading()) ValveStep(false);
    tValveDescription* d = ValveDescription();
    // The two texts go in as they are now and are written back as GetValveMaterials leaves them.
    QString name = fEN13480NameRes->GetText();
    QString no = fEN13480NoRes->GetText();
    d->GetValveMaterials(fSeriesKey, !GetTranslating(), name, no);
    fEN13480NameRes->SetText(name);
    fEN13480NoRes->SetText(no);
    // Writing the first text can start LookUpMaterial while the second is still the old one. This
    // search runs with both final texts, and the temperature limits are set after it.
    d->LocateMaterial(name, no);
    TemperatureLimits();
}

void TCMValveDatabase::SetValvesKey(int32_t Value) {
    if (Value == fValvesKey) return;
    // The key is stored even if the lookup below is skipped, so a later call with the same key
    // will not make up for it.
    fValvesKey = Value;
    // While a file is read, no valve yet is no lookup: the stored valve
    // stays until the valve texts are read.
    if (Value == -1 && (GetIsLoading() || GetTranslating())) return;
    // This is reached with -2 as well, but LookUpValve returns at once while fValveFromFQ4Database
    // is checked, which leaves the description of the kept valve as it is.
    LookUpValve();
}

void TCMValveDatabase::LookUpValve() {
    // A valve kept from the document must not be replaced by a database search. Callers that want
    // a lookup therefore uncheck this switch first.
    if (fValveFromFQ4Database->GetChecked()) return;
    tValveDescription* d = ValveDescription();
    {
        // The block gives this lock back before the switch and FResetProc below set off further
        // reactions. A caller such as ValveStep may still hold its own.
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        TDataModuleVDB* db = dmValveDB::DataModuleVDB();
        const QString manufacturer = fVManufacturer->GetText();
        const QString series = fVSeries->GetText();
        const QString valve = fAllValves->GetText();
        const QString matName = fEN13480NameRes->GetText();
        const QString matNo = fEN13480NoRes->GetText();
        try {
            d->LocateValve(fManufacturerKey, fSeriesKey, fValvesKey, manufacturer, series, valve,
                           matName, matNo,
                           !manufacturer.isEmpty() && !series.isEmpty() && !valve.isEmpty(),
                           db->UseDIN(), db->UseKv());
        } catch (const Exception&) {
            // The description is left without a valve: the document goes on
            // without one.
        }
    }
    // The switch follows the search result. A change here runs ReleaseRule through ValueChanged,
    // which locks or frees the valve's values.
    fValveFromDatabase->SetChecked(d->GetValveFound());
    if (FResetProc) FResetProc();
    // While a file is read or the language changes, the pipe class stays as the document has it.
    // Otherwise it follows the valve: standard 1 sets EN 1092 unless DIN is chosen, standard 2
    // sets ANSI, and other ids change nothing.
    if (GetIsLoading() || GetTranslating() || !d->GetValveFound()) return;
    if (d->GetStandardId() == 1 && fPipeClass->GetStandardId() != pcDIN)
        fPipeClass->SetStandardId(pcEN1092);
    else if (d->GetStandardId() == 2)
        fPipeClass->SetStandardId(pcANSI);
}

// Keys that were -1 already start no lookup: the valve switch still has to
// drop a valve the database no longer gives.
void TCMValveDatabase::FollowDescription() {
    // For example, with fValvesKey already -1, SetValvesKey(-1) returns at once. ResetChecks has
    // cleared the found flag, so the condition holds and the lookup is made here after all.
    if (fValveFromDatabase->GetChecked() && !fValveFromFQ4Database->GetChecked() &&
        !ValveDescription()->GetValveFound())
        LookUpValve();
}

void TCMValveDatabase::SetPipeClassKey(int32_t Value, bool ANSIUnits) {
    if (Value == fPipeClassKey) return;
    // The key has to be set before the lists are filled, as it selects the PN records and decides
    // between DN and ANSI names.
    fPipeClassKey = Value;
    for (TModifyParameter* p : {fDNV, fDNV1, fDNVBody})
        p->SetCalcUnitNo(ANSIUnits ? 1 : 0);
    FillPNList();
    FillDNLists();
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    for (TDataListSwitch* s : {fListDN, fListDN1}) {
        // The chosen size is carried over under its name in the new standard, as with DN 50 and 2
        // inch. An empty choice has no counterpart and is left out.
        const QString text = s->GetText();
        if (text.isEmpty()) continue;
        Extended value;
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        s->SetText(db->GetANSIorDNEquivalent(text, fPipeClassKey, value));
    }
    const QString pn = fListPN->GetText();
    // The conversion needs the numeric rating besides the name, so it is skipped without one. The
    // trim catches the blank entry that stands for no choice.
    if (!pn.trimmed().isEmpty() && IsAvail(fPNV->GetValue())) {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        fListPN->SetText(db->GetClassOrDNEquivalent(pn, fPNV->GetValue(), fPipeClassKey));
    }
}

// ---- the narrowing ------------------------------------------------------------------------

void TCMValveDatabase::ManufacturerStep() {
    // The lock is held through the whole step, including the series and valve steps it starts, so
    // no other thread can move the shared tables in between.
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    const QString text = fVManufacturer->GetText();
    const bool loading = GetIsLoading();
    if (!text.isEmpty() && LocateText(db->FOVManufacturer, "ManufacturerName", text)) {
        TClientDataSet* t = db->FOVManufacturer;
        // Key and comment are read before any item is set, because the reactions to those items
        // can move the table's cursor.
        const int32_t key = IntField(t, "ManufacturerID");
        const QString comment = Description(t);
        // Choosing a manufacturer of the database gives up a valve kept from the document. While a
        // file is read, the switch is part of what the file brings and stays.
        if (!loading) fValveFromFQ4Database->SetChecked(false);
        fVManufacturer->SetInputState(isDataBase);
        fVManufacturer->AssignComments(comment);
        SetManufacturerKey(key);
        // SetManufacturerKey does nothing when the key is unchanged, so the series is checked here
        // in any case. A series that this manufacturer does not have is emptied.
        const QString series = fVSeries->GetText();
        if (!series.isEmpty() && !LocateSeries(series)) fVSeries->SetText(QString());
        return;
    }
    fVManufacturer->SetInputState(isUser);
    fVManufacturer->ClearComments();
    tValveDescription* d = ValveDescription();
    // The name is not in the database. A kept valve is given up when the user changes the name but
    // not while its file is read. Without a kept valve, a name equal to the description's may lead
    // to the valve being kept. Any other name drops the valve.
    if (fValveFromFQ4Database->GetChecked()) {
        if (!loading) {
            ResetChecks(false);
            SetManufacturerKey(-1);
        }
    } else if (fValveFromDatabase->GetChecked() && text == d->GetManufacturer() &&
               StoredValveQuestion()) {
        KeepStoredValve(true);
    } else {
        ResetChecks(false);
        SetManufacturerKey(-1);
        FollowDescription();
    }
}

// The series table is shared by every document: it is filtered to the
// manufacturer again before a series is looked for.
bool TCMValveDatabase::LocateSeries(const QString& Name) {
    TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVSeries;
    try {
        SetTableFilter(t, QStringLiteral("ManufacturerID=%1").arg(fManufacturerKey));
        return LocateText(t, "SeriesName", Name);
    } catch (const Exception&) {
        return false;
    }
}

void TCMValveDatabase::SeriesStep() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    const QString text = fVSeries->GetText();
    const bool loading = GetIsLoading();
    // An empty series text is never searched for. It takes the path of an unknown series below.
    if (!text.isEmpty() && LocateSeries(text)) {
        TClientDataSet* t = db->FOVSeries;
        const int32_t key = IntField(t, "SeriesID");
        const QString comment = Description(t);
        // This comes before SetSeriesKey because the valve lookup that follows does nothing while
        // a kept valve is marked.
        if (!loading) fValveFromFQ4Database->SetChecked(false);
        fVSeries->SetInputState(isDataBase);
        fVSeries->AssignComments(comment);
        SetSeriesKey(key);
        return;
    }
    fVSeries->SetInputState(isUser);
    fVSeries->ClearComments();
    tValveDescription* d = ValveDescription();
    // The cases are those of ManufacturerStep, but keeping the valve needs both the manufacturer
    // and the series to match the description.
    if (fValveFromFQ4Database->GetChecked()) {
        if (!loading) {
            ResetChecks(false);
            SetSeriesKey(-1);
        }
    } else if (fValveFromDatabase->GetChecked() &&
               fVManufacturer->GetText() == d->GetManufacturer() && text == d->GetSeries() &&
               StoredValveQuestion()) {
        KeepStoredValve(false);
    } else {
        ResetChecks(false);
        SetSeriesKey(-1);
        FollowDescription();
    }
}

void TCMValveDatabase::KeepStoredValve(bool WithSeries) {
    // The owner's switch stays on while the texts change, so that the steps
    // they start keep the valve without asking again.
    SetOwnerUseStoredValveData(true);
    const tValveDescription* d = ValveDescription();
    // The series goes first: its step can reach SetSeriesKey, which empties fAllValves. The valve
    // names written afterwards fill it again.
    if (WithSeries) fVSeries->SetText(d->GetSeries());
    const QString name = ReduceBlanks(d->GetValveName());
    fAllValves->SetText(name);
    fOnlyFittingValves->SetText(name);
}

// Clear is true when the valve itself was changed and false when SetSeriesKey searches for it.
// With it, values the user entered for the former valve are removed before the new one is read.
void TCMValveDatabase::ValveStep(bool Clear) {
    const QString text = fAllValves->GetText();
    const bool loading = GetIsLoading();
    const bool translating = GetTranslating();
    // While a file is read or translated, an empty text means that the valve is not known yet, so
    // it must not drop the stored one.
    if ((loading || translating) && text.isEmpty()) return;
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    const int32_t index = IndexOfValveName(text);
    if (index >= 0) {
        const int32_t id = fValveIds[std::size_t(index)];
        dmValveDB::DataModuleVDB()->FOVBase->Locate(QStringLiteral("ValveId"), id);
        // The clearing has to come before SetValvesKey, otherwise it would work on values that the
        // lookup has just written.
        if (Clear && !translating) ClearValveSpecificValues();
        // This must be off before SetValvesKey, since LookUpValve returns without a search while
        // it is checked.
        fValveFromFQ4Database->SetChecked(false);
        fOnlyFittingValves->SetInputState(isDataBase);
        fAllValves->SetInputState(isDataBase);
        SetValvesKey(id);
        return;
    }
    fOnlyFittingValves->SetInputState(isUser);
    fAllValves->SetInputState(isUser);
    const tValveDescription* d = ValveDescription();
    if (fValveFromFQ4Database->GetChecked()) {
        // The key -2 marks the valve as kept from the document, in contrast to -1 for none.
        SetValvesKey(-2);
    } else if (fValveFromDatabase->GetChecked() &&
               fVManufacturer->GetText() == d->GetManufacturer() &&
               fVSeries->GetText() == d->GetSeries() &&
               (ReduceBlanks(text) == ReduceBlanks(d->GetValveName()) || loading)) {
        // While a file is read, matching manufacturer and series are enough and the valve name may
        // differ. After a yes nothing is left to do here: StoredValveQuestion has checked
        // fValveFromFQ4Database, and the reaction to that sets the key to -2.
        if (!StoredValveQuestion()) {
            ResetChecks(false);
            SetValvesKey(-1);
            FollowDescription();
        }
    } else {
        ResetChecks(false);
        SetValvesKey(-1);
        FollowDescription();
    }
}

void TCMValveDatabase::FittingValveStep() {
    const bool quiet = GetIsLoading() || GetTranslating();
    const QString text = ReduceBlanks(fOnlyFittingValves->GetText());
    if (text.isEmpty()) {
        // An empty text from the user gives up the valve: a kept one through fValveFromDatabase, a
        // listed one through fAllValves. During reading or translation it means nothing yet.
        if (quiet) return;
        if (fValveFromFQ4Database->GetChecked())
            fValveFromDatabase->SetChecked(false);
        else
            fAllValves->SetText(QString());
        return;
    }
    int32_t index = IndexOfValveName(text);
    const tValveDescription* d = ValveDescription();
    // The text may have been written for other units than the list now uses. The name is then
    // built again from the description for the present pipe class and flow unit, and searched a
    // second time.
    if (index < 0 && fValveFromDatabase->GetChecked() && d->GetValveFound()) {
        const QString name = BuiltValveName();
        fOnlyFittingValves->SetTextOnly(name);
        index = IndexOfValveName(name);
    }
    if (index >= 0) {
        // This sets the choice by position, and the change of fAllValves then runs ValveStep,
        // which finds the key.
        fAllValves->SetSwitchStatus(index);
        fOnlyFittingValves->SetInputState(isDataBase);
        return;
    }
    fOnlyFittingValves->SetInputState(isUser);
    if (!quiet) fValveFromDatabase->SetChecked(false);
}

QString TCMValveDatabase::BuiltValveName() const {
    // The first argument asks for DIN naming, true unless the pipe class key is 2. The second asks
    // for Kv, true when fkvs has unit 0. So ANSI with Cv gives false and false.
    return ValveDescription()->BuildValveName(fPipeClassKey != 2, fkvs->GetCalcUnitNo() == 0);
}

// Decides whether the description's valve is kept although the database does not have it. If the
// description has no manufacturer, series or valve name, there is nothing to keep and the answer
// is no.
bool TCMValveDatabase::StoredValveQuestion() {
    bool answer = false;
    const tValveDescription* d = ValveDescription();
    if (OwnerUseStoredValveData() && fValveFromFQ4Database->GetChecked()) {
        answer = true;
    } else if (!d->GetManufacturer().isEmpty() || !d->GetSeries().isEmpty() ||
               !d->GetValveName().isEmpty()) {
        if (CMValveDataBase::cNoDialogIfValveNotFound) {
            answer = true;
        } else {
            const QString cr = QStringLiteral("\r");
            const QString text =
                T("Die Berechnung wurde mit einem Ventil vorgenommen, das sich nicht in Ihrer "
                  "Datenbank befindet:") +
                cr + cr + T("Ventilhersteller") + QStringLiteral(": ") + d->GetManufacturer() + cr +
                T("Baureihe") + QStringLiteral(": ") + d->GetSeries() + cr + T("Ventil") +
                QStringLiteral(": ") + d->GetValveName() + cr + cr +
                T("Moechten Sie die ventilspezifischen Werte erhalten und mit ihnen "
                  "weiterrechnen?");
            answer = YRKComCtrls::YRKMessageDlg(text, mtConfirmation, {mbYes, mbNo}, 0) == mrYes;
        }
    }
    // Checking this switch sets the valve key to -2 through ValueChanged, so callers need not do
    // it. A no leaves the switch as it is.
    if (answer) fValveFromFQ4Database->SetChecked(true);
    // The owner's switch takes the answer both ways, so a no also ends an earlier yes.
    SetOwnerUseStoredValveData(answer);
    return answer;
}

void TCMValveDatabase::ClearValveSpecificValues() {
    // Without this flag each item reset below would start ValueChanged, and with it new lookups in
    // the middle of the clearing. The rollback restores the flag on an exception too.
    const QScopedValueRollback<bool> clearing(fClearing, true);
    const QScopedValueRollback<bool> check(CompCalcLink::CheckOutputParameter, false);
    // The switches lose their mark of being changed by the user but keep their present setting
    // until the lookup sets them.
    for (TCalcItem* s : std::initializer_list<TCalcItem*>{
             fCharacteristicType, fBalancedTrim, fBellows, fSeatSealing, ffl2Func, fKcFunc,
             fSigmaMrFunc, fzyFunc, fxtFunc, ffdFunc, fInwardFlow, fValveType, fActuatorType,
             fValveClass, fHardClass, fGlobeClass})
        s->SetModified(false);
    const bool loading = GetIsLoading();
    for (TCalcItem* item : GetCalcItemsUnsorted()) {
        if (!qobject_cast<TModifyParameter*>(item) && !qobject_cast<TOverruleParameter*>(item))
            continue;
        // Values that were looked up or calculated are passed over unless they are always shown.
        // While a file is read, values marked as modified are kept as well, since they come from
        // the file.
        if (item->GetInputState() != isUser && !item->GetShowAlways()) continue;
        if (loading && item->GetModified()) continue;
        item->Storno();
    }
}

// ---- reactions ----------------------------------------------------------------------------

void TCMValveDatabase::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info) {
        // A calculated fStp that has already been read is noted separately from a change of the
        // inputs. A change of the item in fTaking sets neither flag.
        if (Info == fStp && fStpCalculatedRead && fStp->GetInputState() == isCalculated)
            fUnreadChange = true;
        else if (Info != fTaking)
            fInputsChanged = true;
    }
    // Reactions wait until the constructor is done and stop during clearing and destruction, when
    // other items may not be ready or may be gone.
    if (Event == ceValueFieldChange && Info && fReady && !fClearing && !IsDestroying())
        ValueChanged(Info);
    // The base class gets the event last, after the module's own reactions have run.
    TCalcModule::CalcEvent(Event, Info);
}

void TCMValveDatabase::ValueChanged(TCalcItem* Info) {
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    const tValveDescription* d = ValveDescription();
    if (Info == fkvs) {
        // Unit 0 of fkvs is Kv, any other is Cv. The choice is kept in the shared database module,
        // so names are rebuilt only when it really changes.
        const bool kv = fkvs->GetCalcUnitNo() == 0;
        if (kv != db->UseKv()) {
            db->SetUseKv(kv);
            RebuildValveNames(d->GetKvOrCvId() == 3);
        }
    }
    if (Info == fPipeClass) PipeClassChanged();
    // A database valve shows whether it has one size; a valve of the user's
    // and the sizes a file brings keep the user's choice.
    if ((Info == fDNV || Info == fDNV1 || Info == fValveCanBeModified) &&
        !fValveCanBeModified->GetChecked() && fValveFromDatabase->GetChecked() && !GetIsLoading()) {
        // With a DN of 50, an inlet of 50 or no inlet value checks the switch, while an inlet of
        // 80 unchecks it.
        const Extended dn1 = fDNV1->GetValue();
        fLineValveSize->SetChecked(!IsAvail(dn1) || MathUtil::Equal(fDNV->GetValue(), dn1, 3));
        fLineValveSize->IsLookedUpAgain(true);
    }
    if (Info == fValveType) LookUpValveType();
    if (Info == fValveFromFQ4Database) {
        // Checking the switch marks the valve as kept. Unchecking it searches the current valve
        // text in the database again and clears the former valve's values if it is found.
        if (fValveFromFQ4Database->GetChecked())
            SetValvesKey(-2);
        else
            ValveStep(true);
        ManualDNRule();
    }
    if ((Info == fValveFromDatabase || Info == fValveCanBeModified) && !GetTranslating())
        ReleaseRule(Info);
    if (Info == fEN13480NameRes || Info == fEN13480NoRes) LookUpMaterial();
    // A curve switch that becomes checked is enabled so that it can be switched off. Unchecking it
    // does not disable it, so it can be checked again.
    for (TCalcSwitch* s : CurveSwitches())
        if (Info == s && s->GetChecked()) s->SetEnabled(true);
    // A change of manufacturer runs on to the series and the valve through SetManufacturerKey and
    // SetSeriesKey. Texts set on the way come back to this method and start their own steps, which
    // end where a key no longer changes.
    if (Info == fVManufacturer) ManufacturerStep();
    if (Info == fVSeries) SeriesStep();
    if (Info == fAllValves) ValveStep(true);
    if (Info == fOnlyFittingValves) FittingValveStep();
    if (Info == fkvs || Info == fDNV || Info == fSuggestedkvs || Info == fnSt ||
        Info == fValveClass || Info == fInwardFlow || Info == fGlobeType || Info == fAxialType ||
        Info == fRotaryType || Info == fButterflyType || Info == fBallValveType)
        RefreshTypicalData();
    if (Info == fManualDN) {
        // Both sizes are looked up again because LookUpDN itself asks fManualDN whether the list
        // or the user's value counts.
        LookUpDN(fDNV, fListDN, false);
        LookUpDN(fDNV1, fListDN1, true);
        ManualDNRule();
    }
    if (Info == fListDN) LookUpDN(fDNV, fListDN, false);
    if (Info == fListDN1) LookUpDN(fDNV1, fListDN1, true);
    if (Info == fListPN) LookUpPN();
    if (Info == fBellows) fdf->SetUtilized(fBellows->GetChecked());
}

// With Condition true and a series from the database, the whole list is read again without
// choosing a valve. In the other cases a database valve just gets its shown name rebuilt, and a
// valve of the user's stays as it is.
void TCMValveDatabase::RebuildValveNames(bool Condition) {
    if (Condition && fVSeries->GetInputState() == isDataBase)
        FillValves(false);
    else if (fValveFromDatabase->GetChecked())
        fOnlyFittingValves->SetTextOnly(BuiltValveName());
}

void TCMValveDatabase::ManualDNRule() {
    // A valve counts as one of the database here only if its name was found there and it is not
    // one kept from the document.
    const bool fromDatabase = fValveFromDatabase->GetChecked() &&
                              fOnlyFittingValves->GetInputState() != isUser &&
                              !fValveFromFQ4Database->GetChecked();
    if (!fromDatabase) {
        fManualDN->SetReadOnly(false);
        fManualDN->SetDetailLevel(fManualDN->GetChecked() ? dlLow : dlHigh);
        return;
    }
    fManualDN->SetDetailLevel(dlInvisible);
    // Unchecking a checked switch makes ValueChanged look both sizes up again, so they return from
    // manual input to the list or the valve.
    fManualDN->SetChecked(false);
    fManualDN->SetReadOnly(true);
}

void TCMValveDatabase::ReleaseRule(const TCalcItem* Info) {
    const bool fromDatabase = fValveFromDatabase->GetChecked();
    const bool canBeModified = fValveCanBeModified->GetChecked();
    fValveFromDatabase->SetEnabled(fromDatabase);
    fValveCanBeModified->SetUtilized(fromDatabase);
    // Without a database valve the values are free. With one they are free only while
    // fValveCanBeModified is checked.
    const bool free = fromDatabase ? canBeModified : true;
    ManualDNRule();
    for (TCalcItem* item : ReleaseItems()) {
        item->SetCanBeModified(free);
        // This asks the switch itself and not the result above, so the marks also go when there is
        // no database valve and the values are free.
        if (!canBeModified) item->SetModified(false);
    }
    const tValveDescription* d = ValveDescription();
    // The noise standards stay open even for a locked valve. They lose the user's mark only where
    // the description demands a certain standard.
    fNoiseNormGas->SetCanBeModified(true);
    fNoiseNormLiquid->SetCanBeModified(true);
    if (!canBeModified && d->ForceVDMA89Gas) fNoiseNormGas->SetModified(false);
    if (!canBeModified && d->ForceVDMA89Liq) fNoiseNormLiquid->SetModified(false);
    // This follows the loop because the trim switches are among its items and get a different rule
    // here.
    ReleaseTrimSwitches(free);
    if (fromDatabase) {
        RefreshTypicalData();
        // Taking back the permission to modify restores the database values. The kept valve has to
        // be unmarked first, or LookUpValve would return without searching.
        if (!GetIsLoading() && Info == fValveCanBeModified && !canBeModified) {
            fValveFromFQ4Database->SetChecked(false);
            LookUpValve();
        }
        return;
    }
    // The permission belongs to the database valve and ends with it. The found flag, the curves,
    // the kept mark and the valve name are then dropped as well.
    if (Info == fValveFromDatabase) fValveCanBeModified->SetChecked(false);
    ResetChecks(false);
    fValveFromFQ4Database->SetChecked(false);
    fOnlyFittingValves->SetText(QString());
    TemperatureLimits();
}

// These are the items ReleaseRule locks and frees together, so a new valve value has to be added
// here to be locked with a database valve. The two noise standards are absent because ReleaseRule
// treats them on their own.
std::vector<TCalcItem*> TCMValveDatabase::ReleaseItems() const {
    return {fkvs,
            fDNV,
            fDNV1,
            fListDN,
            fListDN1,
            ffl2_75,
            fKc_75,
            fzy_75,
            fxt_75,
            ffd_75,
            fphi0,
            fcvr,
            fpr,
            fdr,
            frw,
            fStp,
            fAeta,
            fAEtaL,
            faPSE,
            fbSSE,
            fReferenceUnit,
            fuMaxNoCav,
            fuMaxCav,
            fuMaxPartCav,
            fuMaxFlashing,
            ff1,
            ff2,
            fg1,
            fg2,
            fdLGas0500,
            fdLGas1000,
            fdLGas2000,
            fdLGas4000,
            fdLLiq0500,
            fdLLiq1000,
            fdLLiq2000,
            fdLLiq4000,
            fdLaCo,
            fLowNoiseDesign,
            ffl2Func,
            fKcFunc,
            fSigmaMrFunc,
            fzyFunc,
            fxtFunc,
            ffdFunc,
            fCharacteristicType,
            fGlobeType,
            fAxialType,
            fRotaryType,
            fButterflyType,
            fBallValveType,
            fInwardFlow,
            fValveType,
            fActuatorType,
            fHardClass,
            fBalancedTrim,
            fBellows,
            fValveClass,
            fGlobeClass,
            fShaft,
            fSeatSupport,
            fnSt,
            fLch,
            fCn,
            fAn,
            fFL2n,
            fValveXmax,
            fValveXmin,
            fValveDpmax,
            fSeat,
            fStroke,
            fSndDN,
            fPNV};
}

void TCMValveDatabase::ReleaseTrimSwitches(bool Free) {
    // A switch still at status 0 can be set even for a locked valve. Any other status is locked
    // with the rest.
    for (TCalcListSwitch* s : {fGlobeType, fAxialType, fRotaryType, fButterflyType, fBallValveType})
        s->SetCanBeModified(Free || s->GetSwitchStatus() == 0);
}

void TCMValveDatabase::PipeClassChanged() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TDataModuleVDB* db = dmValveDB::DataModuleVDB();
    const tPipeClass standard = fPipeClass->GetStandardId();
    // If no record is found, the standard of the switch itself decides between ANSI and DIN.
    int32_t recordStandard = standard;
    bool found = false;
    {
        TSyncWriteLocker materials(CDS::ThreadSyncMaterial());
        TClientDataSet* t = CDS::DataModuleMaterial()->MATPipeClasses;
        try {
            if (FQConst::IsStandardPipeClass(standard))
                found = t->Active() && t->Locate(QStringLiteral("StandardId"), int32_t(standard));
            else
                found = LocateText(t, "PipeClassName", fPipeClass->GetText());
            if (found) recordStandard = IntField(t, "StandardId");
        } catch (const Exception&) {
            found = false;
        }
    }
    if (!found) fPipeClass->SetInputState(isUser);
    const bool ansi = recordStandard == pcANSI;
    // Equal values mean that the option is out of date: ANSI chosen while DIN is in use, or a
    // class other than ANSI while DIN is not in use.
    const bool optionChanged = ansi == db->UseDIN();
    if (optionChanged) {
        db->SetUseDIN(!ansi);
        RebuildValveNames(ValveDescription()->GetStandardId() == 3);
    }
    // The sizes show in inches for a pipe class of the ANSI standard.
    SetPipeClassKey(BasicProc::BasicPipeClass(tPipeClass(recordStandard)), ansi);
    // The sizes are looked up after SetPipeClassKey has refilled the lists and converted the
    // texts, so the value is taken from the column of the new standard.
    if (optionChanged) {
        LookUpDN(fDNV, fListDN, false);
        LookUpDN(fDNV1, fListDN1, true);
    }
    LookUpPN();
}

void TCMValveDatabase::LookUpValveType() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    // Status 0 searches for ValveTypeID 1, and a status of -1 gives key 0.
    const int32_t key = fValveType->GetSwitchStatus() + 1;
    // The typical data is refreshed just for a new type, while the search below runs on every call
    // to set the input state.
    if (key != fValveTypeKey) {
        fValveTypeKey = key;
        RefreshTypicalData();
    }
    bool found = false;
    try {
        TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVValveType;
        found = t->Active() && t->Locate(QStringLiteral("ValveTypeID"), key);
    } catch (const Exception&) {
        found = false;
    }
    // A type missing from the table counts as the user's. A type that is found is marked as looked
    // up unless the user has modified it.
    if (!found)
        fValveType->SetInputState(isUser);
    else if (!fValveType->GetModified())
        fValveType->IsLookedUpAgain(false);
}

void TCMValveDatabase::LookUpMaterial() {
    ValveDescription()->LocateMaterial(fEN13480NameRes->GetText(), fEN13480NoRes->GetText());
    TemperatureLimits();
}

// Finds a size in a fixed order: manual input leaves the user's value, then the list's text
// counts, then the size in the description of a database valve. If none applies, the value is
// emptied. Inlet picks the inlet size of the description.
void TCMValveDatabase::LookUpDN(TModifyParameter* Value, TDataListSwitch* List, bool Inlet) {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    if (fManualDN->GetChecked()) {
        List->SetText(QString());
        Value->IsNotLongerLookedUp();
        return;
    }
    TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVDNTable;
    const QString text = List->GetText();
    // Both name columns are searched, so a text still written in the other standard is found too.
    // The pipe class then decides which column gives the value.
    if (!text.isEmpty() && (LocateText(t, "DNName", text) || LocateText(t, "ANSIDNName", text))) {
        const TField* field = t->FieldByName(fPipeClassKey == 2 ? QStringLiteral("ANSIDNValue")
                                                                : QStringLiteral("DNValue"));
        Value->AssignIfValid(field->IsNull() ? NA() : Extended(field->AsFloat()), false);
        return;
    }
    const tValveDescription* d = ValveDescription();
    const Extended dn = Inlet ? d->GetDNInlet() : d->GetDN();
    if (fValveFromDatabase->GetChecked() && IsAvail(dn)) {
        Value->AssignIfValid(dn, false);
        return;
    }
    Value->IsNotLongerLookedUp();
    if (!Value->GetText().isEmpty()) Value->SetText(QString());
}

void TCMValveDatabase::LookUpPN() {
    TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
    TClientDataSet* t = dmValveDB::DataModuleVDB()->FOVPNTable;
    const QString text = fListPN->GetText();
    if (!text.trimmed().isEmpty() && LocateText(t, "PNName", text)) {
        const TField* field = t->FieldByName(QStringLiteral("PNValue"));
        fPNV->AssignIfValid(field->IsNull() ? NA() : Extended(field->AsFloat()) + 1, true);
        return;
    }
    if (fValveFromDatabase->GetChecked()) {
        const tValveDescription* d = ValveDescription();
        // For an ANSI pipe class the valve's class is used if it has one, otherwise its PN.
        const Extended pn = fPipeClass->GetStandardId() == pcANSI && IsAvail(d->GetPNClass())
                                ? d->GetPNClass()
                                : d->GetPN();
        fPNV->AssignIfValid(pn, false);
        return;
    }
    fPNV->IsNotLongerLookedUp();
}

// ---- language change ---------------------------------------------------------------------

void TCMValveDatabase::DoAfterTranslate() {
    // The choice is saved before the base class translates, because translating and refilling the
    // lists can change the texts and switches.
    const bool fromDatabase = fValveFromDatabase->GetChecked();
    const QString manufacturer = fVManufacturer->GetText();
    const QString series = fVSeries->GetText();
    const QString fitting = fOnlyFittingValves->GetText();
    const QString built = fromDatabase ? BuiltValveName() : QString();
    const int32_t valveType = fValveType->GetSwitchStatus();
    const QString valveTypeText = fValveType->GetText();
    TCalcModule::DoAfterTranslate();
    try {
        TSyncWriteLocker lock(dmValveDB::ThreadSyncVDB());
        dmValveDB::DataModuleVDB()->CheckLanguage();
        FillManufacturers();
        FillPipeClasses();
        FillValves(false);
        // The position does not depend on the language and is preferred. The old text is searched
        // only if no position was set.
        const int32_t index = valveType >= 0 ? valveType : fValveType->IndexOfText(valveTypeText);
        fValveType->SetSwitchStatus(index);
        fValveType->SetText(fValveType->GetValueOfIndex(index));
        if (fromDatabase) {
            // The switch is checked before the texts are written, because the steps they start ask
            // it whether a database valve is in use.
            fValveFromDatabase->SetChecked(true);
            fVManufacturer->SetText(manufacturer);
            fVSeries->SetText(series);
            fOnlyFittingValves->SetText(built);
            // The steps started by the texts may have cleared the found flag through ResetChecks,
            // so it is set last.
            ValveDescription()->SetValveFound(true);
        } else {
            fVManufacturer->SetText(manufacturer);
            fVSeries->SetText(series);
            fOnlyFittingValves->SetText(fitting);
        }
    } catch (const Exception& e) {
        // The error is shown and not passed on. The choice may then be only partly restored.
        YRKComCtrls::YRKMessageDlg(
            QStringLiteral("Internal Error in TCMValveDatabase.DoAfterTranslate.\r") + e.Message(),
            mtWarning, {mbOK}, 0);
    }
}
