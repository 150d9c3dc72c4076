/*
 * Keeps the choices of a valve, a pneumatic or hydraulic actuator and an electric actuator in step
 * with the database, and copies the located records into the module's items. A changed switch
 * reaches CalcEvent, whose look-up turns the text into a key (-1 for none); storing the key
 * locates the record again and refills the lists below it. A refilled list tries to choose its
 * former entry again, which carries the look-up one level further down. Calculate then takes the
 * correction, valve, drive medium and actuator steps in a fixed order. The list routines move the
 * cursors and indexes of shared tables, so they hold the database locks while they run.
 */
#include "modules/actuatedvalves/CMActValveDB.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DB.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UFormatSettingsSwitcher.h"
#include "core/framework/uActValveFormula.h"
#include "core/framework/uODCF.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

using namespace BasicDecl;
using namespace ActValveItemKinds;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The index the valve look-up locates its rows on.
const QString cValveIndex = QStringLiteral("VMID;VSID;DNValue;PNValue;VID");

// The net torques with the torque of the correction they feed, the gross
// torques with their factor items.
struct TCorrectedTorque {
    // The key under which CalculateCorrection hands the net torque to fODCF and later reads the
    // gross torque and its factor back.
    TTorqueSet Set;
    // Input of the correction. Its approximated mark is also copied to Gross, so a torque
    // estimated from another one stays recognisable after the factor is applied.
    TModifyParameter* Net;
    TModifyParameter* Gross;
    TOutputParameter* Factor;
};

// The entries keep the order of the caption table, and the caller owns the list. The constructor
// path stores such lists as members, because the explosion group checks return to the full list
// whenever a series sets no restriction.
template <class E> std::unique_ptr<TStringList> ListOfCaptions(const TCaptions<E>& Captions) {
    auto list = std::make_unique<TStringList>();
    for (const char16_t* caption : Captions)
        list->Add(QString::fromUtf16(caption));
    return list;
}

TDataModuleActValve* ValveDB() {
    return DMActValve::DataModuleActValve();
}

TDataModuleEActuator* EActuatorDB() {
    return DMElAct::DataModuleEActuator();
}

TDataModuleAVActuator* ActuatorDB() {
    return DMAVActuator::DataModuleAVActuator();
}

// The actuator lists move the cursors of tables that the record's look-up
// guards with the actuator database's lock; both locks in the order every
// path takes them.
struct TActuatorListLocks {
    // Members are constructed in the order of their declaration and destroyed in the reverse
    // order, so the valve lock is taken first and released last. Swapping the two lines would
    // change the lock order and could deadlock against a thread that takes them the other way
    // round.
    TSyncWriteLocker Valves{DMActValve::ThreadSyncActValve()};
    TSyncWriteLocker Actuators{DMAVActuator::ThreadSyncAVActuator()};
};

// Every locate of the module: letters in any case, every key field in full.
bool LocateNoCase(TDataSet* Table, const QString& Fields, const QVariantList& Values) {
    // A single key is passed as a plain value and several as a list, whose order has to match the
    // field names in Fields. A list of one would be a different kind of variant from the plain
    // value.
    return Table->Locate(Fields, Values.size() == 1 ? Values.front() : QVariant(Values),
                         {loCaseInsensitive});
}

// The entries of a selection list from the rows of Table in the order Index:
// from the first row whose fields LocateFields hold LocateValues, while the
// first Walk of those fields keep their (integer) values; without
// LocateFields every row, in the dataset's order. Entry gives the entry of
// the current row, false passing it over. False when no row was located.
bool FillEntries(TCustomCalcMultiSwitch* Switch, TClientDataSet* Table, const QString& Index,
                 const QString& LocateFields, const QVariantList& LocateValues,
                 std::initializer_list<const char*> Walk,
                 const std::function<bool(QString&)>& Entry) {
    // Emptied before anything can fail: when no row is located, the caller is left with an empty
    // list and not with the entries of the former key.
    Switch->ClearValues();
    // The index has to be set before the locate. The walk below relies on rows with equal keys
    // lying next to each other, so the fields in Walk must lead the index.
    Table->SetIndexFieldNames(Index);
    Table->First();
    if (!LocateFields.isEmpty() && !LocateNoCase(Table, LocateFields, LocateValues)) return false;
    for (; !Table->Eof(); Table->Next()) {
        // Walk is compared by position with LocateValues, so it has to be a leading part of the
        // same keys. FillVAddDescription passes five values but walks four fields; the fifth is a
        // text that an integer comparison could not judge, and its Entry function checks it
        // instead.
        int i = 0;
        bool same = true;
        for (const char* field : Walk)
            same = same && UDBActValveInterface::IntOf(Table, field) == LocateValues[i++].toInt();
        // The first row of another key ends the walk, since the index groups the rows. With the
        // keys 3 and 7, the rows (3,7), (3,7), (3,8) give two entries and stop at the third.
        if (!same) break;
        // The switch keeps each entry once.
        QString entry;
        // A row that Entry refuses is passed over without ending the walk, for example a valve
        // whose size id has no row in the size table.
        if (Entry(entry)) Switch->AddValue(entry);
    }
    // True says that a starting row was located or none was asked for. The list can still be empty
    // if Entry refused the rows, so callers must not take true as a promise of entries.
    return true;
}

// The names of the stem materials a located valve lists.
void AddStemNames(const tActValveDescription& Record, TStringList& Names) {
    // Without a located valve Names stays as it was; CheckStemList passes an empty list and so
    // gets an empty selection.
    if (Record.GetValveFound())
        for (const tActValveStem& stem : Record.StemList())
            Names.Add(stem.Material);
}

// A torque of its own, else a share of a fallback torque (marked as
// approximated), else undefined.
void TakeApproxVTorque(TModifyParameter* Item, Extended Own,
                       std::initializer_list<std::pair<Extended, Extended>> Fallbacks) {
    // The record's own torque wins over the shares. The mark is taken back here because it may
    // still be set from a former valve or pressure.
    if (IsAvail(Own)) {
        Item->AssignValue(Own, 0, false);
        Item->SetIsApproximated(false);
        return;
    }
    // The first fallback with a defined torque is used, so their order is a ranking. For the
    // closing break torque with shares 1.0 of ETO and 0.75 of BTO, ETO = 130 gives 130, while an
    // undefined ETO and BTO = 200 give 150.
    for (const auto& [factor, torque] : Fallbacks)
        if (IsAvail(torque)) {
            Item->AssignValue(factor * torque, 0, false);
            Item->SetIsApproximated(true);
            return;
        }
    // The undefined value is written so that the torque of the former valve or pressure does not
    // remain in the item.
    Item->AssignValue(NA(), 0, false);
}

} // namespace

// The items come first, since each later step works on them, and the list fillers come last. The
// flange lists have to be filled here once, because the later flange checks fall back on
// FlangeFullList without testing whether it exists.
TCMActValveDB::TCMActValveDB(QObject* AOwner)
    : TCalcModule(AOwner), fThetaba(NA()), fThetabaEnd(NA()), fODCF(std::make_unique<TODCF>()) {
// Each entry of the included table expands to one assignment, so an entry Name with the kind In
// becomes fName = MakeItem<TInputParameter>(...). Both captions are empty, which MakeItem leaves
// to the framework. A new table entry therefore also needs a member of the matching name and type.
#define AVDB_ITEM(Name, Kind, Quantity, Values)                                                    \
    f##Name = MakeItem<AV_CLASS_##Kind>(this, Quantity, u"", u"", Values);
#include "modules/actuatedvalves/CMActValveDBItems.h"
#undef AVDB_ITEM
    BuildParameterList();

    // The stem torque can be overruled although the list below closes it to modification. This is
    // why GetStemDataFromDB asks for both states before it treats the value as the user's own.
    fMAST->SetCanBeOverruled(true);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{fBTOnet,
                                                             fRTOnet,
                                                             fETOnet,
                                                             fBTCnet,
                                                             fRTCnet,
                                                             fETCnet,
                                                             fBTObanet,
                                                             fETCbanet,
                                                             fBTCbanet,
                                                             fETObanet,
                                                             fBTO,
                                                             fRTO,
                                                             fETO,
                                                             fBTC,
                                                             fRTC,
                                                             fETC,
                                                             fBTOba,
                                                             fBTCba,
                                                             fETOba,
                                                             fETCba,
                                                             fSTS,
                                                             fSTR,
                                                             fSTRba,
                                                             fSTRbaEnd,
                                                             fSTE,
                                                             fATS,
                                                             fATR,
                                                             fATRba,
                                                             fATRbaEnd,
                                                             fATE,
                                                             fETorqueMin,
                                                             fETorqueMax,
                                                             fETorqueRun,
                                                             fETorqueStall,
                                                             fEAMinVolt,
                                                             fEAMaxVolt,
                                                             fVdpMax,
                                                             fMAST,
                                                             fMaxFlangeTorque,
                                                             fpMinActuatorSupply,
                                                             fpMaxActuatorSupply,
                                                             fMaxAirTorque,
                                                             fEAOperatingTimeMin,
                                                             fEAOperatingTimeMax,
                                                             fEAOperatingTimeMin50,
                                                             fEAOperatingTimeMax50,
                                                             fEAOperatingTimeMin60,
                                                             fEAOperatingTimeMax60,
                                                             fEAOutputSpeedMin,
                                                             fEAOutputSpeedMax})
        item->SetCanBeModified(false);
    // The temperature limits stay open to the user. A changed one is recognised by its modified
    // state, and TakeRecordValue then leaves it alone, so it outlasts later calculations.
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{fVtMin, fVtMax, fAtMin, fAtMax, fEAtMin, fEAtMax})
        item->SetCanBeModified(true);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             fp0ATS, fp0ATR, fp0ATE, fp0ATS2, fp0ATR2, fp0ATE2, fmATS, fmATR, fmATE, fmATS2, fmATR2,
             fmATE2, fATSmax, fATRmax, fATEmax, fSTSmax, fSTRmax, fSTEmax})
        item->SetIsUsed(true);

    FillVManufacturer();
    InitialFillFlanges();
    FillAManufacturer();
    FillEAManufacturer();
    TDataModuleActValve* valves = DMActValve::DataModuleActValve();
    {
        TStartFormatSettingsScope startSettings;
        valves->FAVVTorques->SetFiltered(true);
        valves->FAVValve->SetFiltered(true);
        DMAVActuator::DataModuleAVActuator()->FAVActuator->SetFiltered(true);
    }
    valves->FAVValve->SetIndexFieldNames(cValveIndex);
}

// Switched off first: Calculate returns at once while the module is inactive, so a change that
// arrives during the teardown starts no calculation.
TCMActValveDB::~TCMActValveDB() {
    SetActive(false);
}

// ---- lists --------------------------------------------------------------------------------

void TCMActValveDB::InitialFillFlanges() {
    // The list is created before the switches are touched. It outlives this call as the
    // unrestricted choice that the three flange checks compare with and return to.
    FlangeFullList = std::make_unique<TStringList>();
    {
        TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
        TDataListSwitch* const flanges[] = {fVFlange, fAFlange, fEAFlange};
        CompCalcLink::TryFinally(
            [&] {
                for (TDataListSwitch* s : flanges)
                    s->ClearValues();
                TClientDataSet* table = DMActValve::DataModuleActValve()->FAVVFlange;
                // Sorted by torque, so the full flange list runs from the weakest flange to the
                // strongest instead of by name.
                table->SetIndexFieldNames(QStringLiteral("Torque"));
                for (table->First(); !table->Eof(); table->Next())
                    FlangeFullList->Add(UDBActValveInterface::StrOf(table, "Name"));
            },
            [&] {
                for (TDataListSwitch* s : flanges) {
                    s->AssignValues(*FlangeFullList);
                    s->CheckVisibleIndexes();
                }
            });
    }
    // Both explosion group lists are kept as members after they are assigned. A series may later
    // narrow the switch, and the full list is needed again when another series has no restriction.
    ExGroupIECFullList = ListOfCaptions(cExClassNEC505IEC);
    fEAExGroupIEC->ClearValues();
    fEAExGroupIEC->AssignValues(*ExGroupIECFullList);
    ExGroupNECFullList = ListOfCaptions(cExclassNEC500);
    fEAExGroupNEC->ClearValues();
    fEAExGroupNEC->AssignValues(*ExGroupNECFullList);
}

// Chooses an entry after a list was refilled. A single entry is taken whatever Text says;
// otherwise the entry with Text is chosen, and without a match the switch ends unselected unless
// SelectTopIfNone asks for the first one.
void TCMActValveDB::InitSwitchIndex(TCustomCalcMultiSwitch* Switch, const QString& Text,
                                    bool SelectTopIfNone) {
    // While a file is loading the selection is not touched, so the refilled lists do not replace
    // the choices being loaded.
    if (GetIsLoading()) return;
    if (Switch->GetValueCount() == 1) {
        // Announced also when the one entry takes the place of the last
        // choice, so that its look-up runs for the new list.
        if (Switch->GetSwitchStatus() == 0) Switch->SetSwitchStatus(-1);
        Switch->SetSwitchStatus(0);
        return;
    }
    // Reset first so that the choice counts as a change even when the index stays the same. Index
    // 2 of the old list and index 2 of the new one can be different entries, and the look-up has
    // to run for the new one.
    Switch->SetSwitchStatus(-1);
    // The text goes too; otherwise a former entry that the new list lacks would stay visible
    // beside an empty selection.
    Switch->SetText(QString());
    Switch->SetSwitchStatus(Switch->IndexOfText(Text));
    // Among the calls here FillVAddDescription is the one that asks for this. One entry was
    // handled above and an empty list has no top entry, hence the test for more than one.
    if (SelectTopIfNone && Switch->GetSwitchStatus() == -1 && Switch->GetValueCount() > 1)
        Switch->SetSwitchStatus(0);
}

// Common to the flange and explosion group switches: puts a narrowed or full list into the switch,
// notes whether it leaves a single choice, and tries to keep the entry Reselect.
void TCMActValveDB::RefreshRestrictedList(TDataListSwitch* Switch, const TStringList& Wanted,
                                          bool& LookedUp, const QString& Reselect) {
    // An unchanged list returns before the choice is touched. This also ends a loop: choosing a
    // flange raises a look-up, which stores the flange key and checks the same list again.
    if (Wanted.Text() == Switch->GetValueList()->Text()) return;
    Switch->AssignValues(Wanted);
    Switch->CheckVisibleIndexes();
    // Set before the selection below, because the look-up that the selection triggers reads it.
    // With one entry the value counts as coming from the database, with several it is the user's
    // choice.
    LookedUp = Switch->GetValueCount() == 1;
    InitSwitchIndex(Switch, Reselect, false);
    UpdateState(Switch);
}

// ---- look-up rules ------------------------------------------------------------------------

void TCMActValveDB::TakeRecordText(TCalcItem* Item, const QString& Text, bool Deny) {
    // The pattern of the TakeRecord routines: an item the user modified is left alone, missing
    // data takes the old database value back, and otherwise the item is marked as looked up before
    // the new value goes in.
    if (Item->GetModified()) return;
    if (Text.isEmpty()) {
        Item->StornoDataValue();
        return;
    }
    Item->IsLookedUpAgain(Deny);
    Item->SetText(Text);
}

// Always decides what an undefined X does. With false the item's database value is withdrawn; with
// true the undefined value itself is written, so the limit of a former record cannot stay behind.
void TCMActValveDB::TakeRecordValue(TCalcParameter* Item, bool Always, bool Deny, Extended X) {
    if (Item->GetModified()) return;
    if (!Always && !IsAvail(X)) {
        Item->StornoDataValue();
        return;
    }
    Item->IsLookedUpAgain(Deny);
    Item->AssignValue(X, 0, false);
}

// For lists whose index 0 stands for no data. Without Always a 0 withdraws the database value;
// with Always it is chosen like any other entry. Lists where 0 is a real choice need
// TakeRecordIndexOrClear.
void TCMActValveDB::TakeRecordIndex(TCustomCalcMultiSwitch* Item, int32_t Index, bool Always,
                                    bool Deny) {
    if (Item->GetModified()) return;
    if (!Always && Index == 0) {
        Item->StornoDataValue();
        return;
    }
    Item->IsLookedUpAgain(Deny);
    Item->SetSwitchStatus(Index);
}

// The database codes a flag as 1 for off and 2 for on. Any other code counts as no data and
// withdraws the value, unless Always is set, when it reads as off.
void TCMActValveDB::TakeRecordFlag(TCalcSwitch* Item, int32_t Value, bool Always, bool Deny) {
    if (Item->GetModified()) return;
    if (!Always && Value != 1 && Value != 2) {
        Item->StornoDataValue();
        return;
    }
    Item->IsLookedUpAgain(Deny);
    Item->SetChecked(Value == 2);
}

// Here -1 means no data, so 0 is a real entry. With Always the -1 is written, and the item ends as
// a looked-up switch without a choice.
void TCMActValveDB::TakeRecordIndexOrClear(TCustomCalcMultiSwitch* Item, int32_t Index,
                                           bool Always) {
    if (Item->GetModified()) return;
    if (!Always && Index == -1) {
        Item->StornoDataValue();
        return;
    }
    Item->IsLookedUpAgain(true);
    Item->SetSwitchStatus(Index);
    // Index -1 alone may leave a text in the switch, so the text is emptied separately. The test
    // avoids a needless change when it is empty already.
    if (Index == -1 && !Item->GetText().isEmpty()) Item->SetText(QString());
}

// The record stores the protection class as a number. It goes through its text form to the
// enumeration and from there to the caption, so 65 is looked up as the text "65" and the caption
// of the class found is what the switch shows.
void TCMActValveDB::TakeRecordIECProtection(TCustomCalcMultiSwitch* Item, int32_t Number,
                                            bool Deny) {
    if (Item->GetModified()) return;
    Item->IsLookedUpAgain(Deny);
    const teProtectionClassIEC ip =
        uActValveFormula::IECProtectionOfString(QString::number(Number));
    Item->SetText(QString::fromUtf16(cProtectionClassIEC[ip]));
}

// Ends the database's hold on an item but leaves a user's entry untouched. Clear also empties it:
// a found valve without a start angle clears the angle, while a lost valve leaves the last value
// standing.
void TCMActValveDB::ReleaseRecordValue(TCalcItem* Item, bool Clear) {
    if (Item->GetInputState() == isUser) return;
    if (Clear) Item->Storno();
    Item->IsNotLongerCalculated();
}

// ---- correction settings ------------------------------------------------------------------

void TCMActValveDB::SetODCFFromDatabase(bool Value) {
    // Acts on the change from true to false: the defaults are restored once when the series is
    // lost. The change to true is just noted, since LocateValve has already loaded the settings of
    // the found series.
    if (Value == fODCFFromDatabase) return;
    fODCFFromDatabase = Value;
    if (Value) return;
    // The settings belong to the valve record held by fSeatMaterial and are changed in place, so
    // they need no release here.
    TODCFSettings* settings = fSeatMaterial->GetActValveDescription()->GetODCFSettings();
    settings->RestoreDefaultValues();
    fSSF->SetODCFDescription(settings);
    ActualizeODCFSettings();
}

// The settings shown in fSSF have to reach fODCF before it recalculates, and Calculate comes last
// so that the torques use the new factors. While the module is inactive that last call does
// nothing.
void TCMActValveDB::ActualizeODCFSettings() {
    fODCF->SetSettings(fSSF->GetODCFDescription());
    fODCF->Recalculate();
    Calculate();
}

// ---- events -------------------------------------------------------------------------------

void TCMActValveDB::UncheckOthers(TCalcSwitch* Checked, TCalcSwitch* A, TCalcSwitch* B) {
    // The three conditions exclude each other. Unchecking one raises its own event, which comes
    // back here with an unchecked switch and returns; without this test the switches would go on
    // clearing one another.
    if (!Checked->GetChecked()) return;
    A->SetChecked(false);
    B->SetChecked(false);
}

void TCMActValveDB::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    // During construction and destruction the items may be incomplete, so the look-ups are skipped
    // then. The inherited handling below still gets the event.
    if (Info && !IsDestroying() && !GetCreating()) {
        // Taken before the dispatch, so that the look-up works with the text that raised the event
        // even if a handler changes the switch on its way.
        const QString text = Info->GetText();
        if (Event == ceFieldChange) {
            if (Info == fSeatMaterial)
                CheckVFlangeList(false);
            else if (Info == fAModel)
                CheckAFlangeList();
            else if (Info == fEAModelName)
                CheckEAFlangeList();
        } else if (Event == ceValueFieldChange) {
            // Each switch leads to the look-up of its own level. fBTOnet shares the look-up of the
            // stem material because the stem torque is derived from it when the database has none.
            if (Info == fVManufacturer)
                GetVManufacturerFromDB(text);
            else if (Info == fVSeries)
                GetVSeriesFromDB(text);
            else if (Info == fVSize)
                GetVDNFromDB(text);
            else if (Info == fVPN)
                GetVPNFromDB(text);
            else if (Info == fSeatMaterial)
                GetVSeatMaterialFromDB(text);
            else if (Info == fAddDescription)
                GetValveFromDB(text);
            else if (Info == fVFlange)
                GetVFlangeFromDB(text);
            else if (Info == fVStemMaterial || Info == fBTOnet)
                GetStemDataFromDB(fVStemMaterial->GetText());
            else if (Info == fAManufacturer)
                GetAManufacturerFromDB(text);
            else if (Info == fASeries)
                GetASeriesFromDB(text);
            else if (Info == fAModel)
                GetActuatorFromDB(text);
            else if (Info == fAFlange)
                GetAFlangeFromDB(text);
            else if (Info == fEAManufacturer)
                GetEAManufacturerFromDB(text);
            else if (Info == fEASeries)
                GetEASeriesFromDB(text);
            else if (Info == fEAModelName)
                GetEActuatorFromDB(text);
            else if (Info == fEAFlange)
                GetEAFlangeFromDB(text);
            else if (Info == fSSF)
                ActualizeODCFSettings();
            else if (Info == fTheta || Info == fThetaEnd || Info == fFailSafe) {
                // The two angles and the fail-safe action enter the torques at the intermediate
                // angles, so these are computed again before ShowTorques settles which of them are
                // visible.
                GetThetaTorques();
                ShowTorques();
            } else if (Info == fODC_NonLubricating)
                UncheckOthers(fODC_NonLubricating, fODC_Lubricating, fODC_StickingService);
            else if (Info == fODC_Lubricating)
                UncheckOthers(fODC_Lubricating, fODC_NonLubricating, fODC_StickingService);
            else if (Info == fODC_StickingService)
                UncheckOthers(fODC_StickingService, fODC_Lubricating, fODC_NonLubricating);
        } else if (Event == ceUpdateState && Info == fMAST) {
            // A state change of the stem torque, such as an overruling taken back, runs the
            // look-up again so that the database or derived value can return.
            GetStemDataFromDB(fVStemMaterial->GetText());
        }
    }
    TCalcModule::CalcEvent(Event, Info);
}

// Translation can change the captions of the lists, while the database look-ups work with texts.
// The choices are therefore carried across by index, and the look-ups return at once as long as
// GetTranslating holds.
void TCMActValveDB::DoAfterTranslate() {
    TCustomCalcMultiSwitch* const switches[] = {
        fVManufacturer,  fVSeries,       fVPN,           fVSize,   fSeatMaterial,
        fAddDescription, fVStemMaterial, fAManufacturer, fASeries, fAModel,
        fEAManufacturer, fEASeries,      fEAModelName};
    // Read before the inherited translation runs, because afterwards the switch may no longer find
    // its old text and would have lost the index.
    std::array<int32_t, std::size(switches)> indexes{};
    for (std::size_t i = 0; i < std::size(switches); ++i)
        indexes[i] = switches[i]->GetSwitchStatus();
    TCalcModule::DoAfterTranslate();
    for (std::size_t i = 0; i < std::size(switches); ++i) {
        TCustomCalcMultiSwitch* s = switches[i];
        // Database choices get their text back from the list, and texts of another origin keep
        // their wording. The index has to be checked again: -1 was no choice, and the list may be
        // shorter now than before the translation.
        if (s->GetInputState() == isDataBase && s->GetValueCount() > 0 && indexes[i] >= 0 &&
            indexes[i] < s->GetValueCount())
            s->SetText(s->GetValueOfIndex(indexes[i]));
    }
}

// ---- calculation --------------------------------------------------------------------------

void TCMActValveDB::FeedCorrection() {
    // An electric drive is corrected as fsFC whatever fFailSafe says; the other drives use the
    // chosen action, or fsUndef without a choice.
    const teFailSafe failSafe = fDesDriveMedium->GetSwitchStatus() == drElectric
                                    ? fsFC
                                    : CalcItemAids::Chosen(fFailSafe, fsUndef);
    fODCF->SetFailSafe(failSafe);
    fODCF->SetTMin(ft1Min->GetValue());
    fODCF->SetTMax(ft1Max->GetValue());
    fODCF->SetLongStandStillTime(fLongStandStillTime->GetValue());
    fODCF->SetFluidData(tomNonCleanService, fODC_NonCleanService->GetChecked());
    fODCF->SetFluidData(tomLubricating, fODC_Lubricating->GetChecked());
    fODCF->SetFluidData(tomSlurries, fODC_Slurries->GetChecked());
    fODCF->SetFluidData(tomStickingService, fODC_StickingService->GetChecked());
    fODCF->SetFluidData(tomChrystallizing, fODC_Chrystallizing->GetChecked());
    fODCF->SetFluidData(tomNonLubricating, fODC_NonLubricating->GetChecked());
}

// Shows a factor or neutralises it. When the condition applies and the correction is in use, the
// item takes the value and becomes visible; otherwise it is set to 1.0, which leaves a torque
// unchanged, and is hidden.
void TCMActValveDB::SetODCFactorItem(TModifyParameter* Item, Extended Value, bool Condition) {
    if (Condition && fUseODCCorrection->GetChecked()) {
        Item->AssignValue(Value, 0, false);
        Item->SetDetailLevel(dlHigh);
        return;
    }
    // The user's factor goes first, so that the neutral one is written.
    Item->SetModified(false);
    Item->AssignValue(1.0L, 0, false);
    Item->SetDetailLevel(dlInvisible);
}

// Runs in a strict order: conditions and net torques go in, the automatic factors come out into
// the items, the items with any factor the user changed go back in, and then the gross torques are
// read.
void TCMActValveDB::CalculateCorrection() {
    const bool use = fUseODCCorrection->GetChecked();
    TCalcItem* const conditions[] = {
        fODC_NonCleanService, fODC_NonLubricating, fODC_StickingService, fODC_Slurries,
        fODC_Lubricating,     fODC_Chrystallizing, fLongStandStillTime};
    if (use)
        MakeUtilized(conditions);
    else
        MakeNotUtilized(conditions);
    // The conditions matter to the factors, so they are skipped when the correction is off. The
    // net torques below are handed over in either case, because the gross values are read back
    // from fODCF even without a correction.
    if (use) FeedCorrection();

    const TCorrectedTorque torques[] = {
        {ttBTO, fBTOnet, fBTO, fCF_BTO}, {ttRTO, fRTOnet, fRTO, fCF_RTO},
        {ttETO, fETOnet, fETO, fCF_ETO}, {ttBTC, fBTCnet, fBTC, fCF_BTC},
        {ttRTC, fRTCnet, fRTC, fCF_RTC}, {ttETC, fETCnet, fETC, fCF_ETC}};
    for (const TCorrectedTorque& t : torques)
        fODCF->SetNetValue(t.Set, t.Net->GetValue());

    // Ties each fluid condition to its factor item and its key in fODCF. The table is used twice,
    // to show the automatic factors and to return the factors the user changed.
    const struct {
        TModifyParameter* Item;
        TODCFFluid Fluid;
        TCalcSwitch* Condition;
    } fluids[] = {{fODCF_NonCleanService, tomNonCleanService, fODC_NonCleanService},
                  {fODCF_NonLubricating, tomNonLubricating, fODC_NonLubricating},
                  {fODCF_StickingService, tomStickingService, fODC_StickingService},
                  {fODCF_Slurries, tomSlurries, fODC_Slurries},
                  {fODCF_Lubricating, tomLubricating, fODC_Lubricating},
                  {fODCF_Chrystallizing, tomChrystallizing, fODC_Chrystallizing}};
    // A factor is shown when its own condition is checked; the others are reset to 1.0 and hidden,
    // which also drops a user's factor left from an earlier condition.
    for (const auto& f : fluids)
        SetODCFactorItem(f.Item, fODCF->GetODCFFluidFactor(f.Fluid), f.Condition->GetChecked());
    SetODCFactorItem(fODCF_LongStandStill, fODCF->GetODCFTimeFactor(),
                     IsAvail(fLongStandStillTime->GetValue()));
    const Extended tMin = fODCF->GetODCFTempFactor(totMin);
    const Extended tMax = fODCF->GetODCFTempFactor(totMax);
    // The larger of the two temperature factors counts, so 1.1 and 1.25 give 1.25. If one is
    // undefined the other is taken, and if both are, the result is undefined as well.
    const Extended temperature =
        IsAvail(tMin) && IsAvail(tMax) ? std::max(tMin, tMax) : (IsAvail(tMin) ? tMin : tMax);
    SetODCFactorItem(fODCF_Temperature, temperature, IsAvail(ft1Min->GetValue()));

    // The factors are read back from the items together with their modified state, so a factor
    // entered by the user replaces the automatic one. This has to happen before the gross torques
    // are read, or they would ignore the entry.
    fODCF->SetManualTimeCorrection(fODCF_LongStandStill->GetValue(),
                                   fODCF_LongStandStill->GetModified());
    fODCF->SetManualTempCorrection(fODCF_Temperature->GetValue(), fODCF_Temperature->GetModified());
    for (const auto& f : fluids)
        fODCF->SetManualFluidCorrection(f.Item->GetValue(), f.Item->GetModified(), f.Fluid);

    // With the correction off, the gross torque is the plain net torque and the factor is shown as
    // 1.0. A net torque of 80 then also gives a gross torque of 80.
    for (const TCorrectedTorque& t : torques) {
        t.Gross->AssignValue(use ? fODCF->GetGrossValue(t.Set) : fODCF->GetNetValue(t.Set), 0,
                             false);
        t.Factor->AssignValue(use ? fODCF->GetODCFactor(t.Set) : 1.0L, 0, false);
    }
    // These four repeat the gross torques just computed, so they must follow the loop above.
    fBTOba->AssignValue(fBTO->GetValue(), 0, false);
    fBTCba->AssignValue(fBTC->GetValue(), 0, false);
    fETCba->AssignValue(fETC->GetValue(), 0, false);
    fETOba->AssignValue(fETO->GetValue(), 0, false);
    // A gross torque is as uncertain as the net torque behind it, so the mark of a value estimated
    // from another torque is passed on.
    for (const TCorrectedTorque& t : torques)
        t.Gross->SetIsApproximated(t.Net->GetIsApproximated());
}

void TCMActValveDB::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    // The closing call is kept in the finally part, so that it pairs with DoBeforeCalculate even
    // if one of the steps throws.
    CompCalcLink::TryFinally(
        [&] {
            CalculateCorrection();
            CalculateValveStep();
            CalculateDriveMediumStep();
            CalculateActuatorStep();
            CalculateEActuatorStep();
            // The sub-type has a meaning for scotch yoke actuators alone. The actuator step has
            // set the type by now, so the test sees the current record.
            fScotchYokeType->SetUtilized(fAType->GetSwitchStatus() == atScotchYoke);
            // Read after the valve step, which may have taken the valve type from the database.
            // The type decides which detail list applies and whose text fVDesign repeats; any type
            // but butterfly and ball leaves fVDesign empty.
            const int32_t valveType = fVType->GetSwitchStatus();
            fButterflyDetails->SetUtilized(valveType == vtButterfly);
            fBallDetails->SetUtilized(valveType == vtBall);
            fVDesign->SetText(valveType == vtButterfly ? fButterflyDetails->GetText()
                              : valveType == vtBall    ? fBallDetails->GetText()
                                                       : QString());
            TCalcModule::Calculate();
        },
        [&] { DoAfterCalculate(); });
}

// ---- valve look-up ------------------------------------------------------------------------

bool TCMActValveDB::KeyProceeds(int32_t Old, int32_t Value, const TCalcItem* Switch, bool Found) {
    // An unchanged key stops the cascade. The exception is a repeated -1 on an emptied switch
    // while the record still counts as found: Old = -1 and Value = -1 then proceed, so that the
    // stale record is located away. Old = 5 and Value = 5 do not.
    return Value != Old || (Value == -1 && Switch->GetText().isEmpty() && Found);
}

void TCMActValveDB::GetVManufacturerFromDB(const QString& Text) {
    // During a translation the texts change without a new choice. Looking them up could fail and
    // reset the key to -1, which would empty the lists below.
    if (GetTranslating()) return;
    TClientDataSet* t = ValveDB()->FAVVManufacturer;
    SetVManufacturerID(LocateNoCase(t, QStringLiteral("ManufacturerName"), {Text})
                           ? UDBActValveInterface::IntOf(t, "ManufacturerID")
                           : -1);
}

void TCMActValveDB::GetVSeriesFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = ValveDB()->FAVVSeries;
    // Without a manufacturer the locate is not even tried, so the series key falls to -1 and the
    // table's cursor stays where it was.
    const bool found =
        fVManufacturerID >= 0 &&
        LocateNoCase(t, QStringLiteral("ManufacturerID;SeriesName"), {fVManufacturerID, Text});
    SetVSeriesID(found ? UDBActValveInterface::IntOf(t, "SeriesID") : -1);
    // Must follow SetVSeriesID, which locates the record again; asked earlier, the record would
    // still answer for the former series.
    SetODCFFromDatabase(fSeatMaterial->GetActValveDescription()->GetODCFFound());
}

void TCMActValveDB::GetVDNFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = ValveDB()->FAVDNTable;
    // The switch may show either name, as FillVSize lists the ANSI names for one standard and the
    // DN names otherwise. Both columns are tried, and both lead to the same size id.
    const bool found = fVManufacturerID >= 0 && fVSeriesID >= 0 &&
                       (LocateNoCase(t, QStringLiteral("DNName"), {Text}) ||
                        LocateNoCase(t, QStringLiteral("ANSIDNName"), {Text}));
    SetVDNID(found ? UDBActValveInterface::IntOf(t, "NominalDiameterId") : -1);
}

void TCMActValveDB::GetVPNFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = ValveDB()->FAVPNTable;
    const bool found = fVManufacturerID >= 0 && fVSeriesID >= 0 && fVDNID >= 0 &&
                       LocateNoCase(t, QStringLiteral("PNName"), {Text});
    SetVPNID(found ? UDBActValveInterface::IntOf(t, "PressureClassID") : -1);
}

void TCMActValveDB::GetVSeatMaterialFromDB(const QString& Text) {
    if (GetTranslating()) return;
    // The seat material has no id of its own; the text itself is the key, and an empty text takes
    // the place of -1.
    SetVSeatMaterial(Text);
}

void TCMActValveDB::GetValveFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = ValveDB()->FAVValve;
    const QString fields = QStringLiteral("VMID;VSID;PNID;DNID;SeatMaterial;AddDescription");
    bool found = false;
    // A valve is sought when all keys above it are set. With one missing, the valve id becomes -1
    // and the record is located again without it.
    if (fVManufacturerID >= 0 && fVSeriesID >= 0 && fVDNID >= 0 && fVPNID >= 0 &&
        !FVSeatMaterial.isEmpty()) {
        // The values have to stand in the order of the field names, where the pressure class comes
        // before the size, although the switches are chosen the other way round. Two ids swapped
        // here would still be valid numbers and could find another valve.
        const QVariantList keys{fVManufacturerID, fVSeriesID, fVPNID, fVDNID, FVSeatMaterial};
        // An empty description also finds a row that leaves the field unset.
        if (Text.isEmpty()) found = LocateNoCase(t, fields, QVariantList(keys) << QVariant());
        // Second try for an empty description, this time as an empty text instead of an unset
        // field; for any other description it is the first and only one.
        if (!found) found = LocateNoCase(t, fields, QVariantList(keys) << Text);
    }
    if (!found) {
        SetValveID(-1);
        return;
    }
    SetValveID(UDBActValveInterface::IntOf(t, "VID"));
    // The record now holds the stems and flanges of this valve, so both are read after the id is
    // stored. They also run when the id did not change and SetValveID returned early.
    GetStemDataFromDB(fVStemMaterial->GetText());
    GetVFlangeFromDB(fVFlange->GetText());
}

void TCMActValveDB::GetVFlangeFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = ValveDB()->FAVVFlange;
    if (!LocateNoCase(t, QStringLiteral("Name"), {Text})) {
        SetVFlangeID(-1);
        fVFlange->IsNotLongerCalculated();
        // An unknown flange has no torque limit, so the limit of the former one is removed along
        // with its looked-up state.
        fMaxFlangeTorque->Storno();
        fMaxFlangeTorque->IsNotLongerLookedUp();
        return;
    }
    // Read before the key is stored: SetVFlangeID checks the flange list, which may choose an
    // entry and locate in this same table, so the cursor could stand on another row afterwards.
    const Extended torque = UDBActValveInterface::FloatOf(t, "Torque");
    if (fSeatMaterial->GetActValveDescription()->GetValveFound())
        SetVFlangeID(UDBActValveInterface::IntOf(t, "VFID"));
    // A single flange in the list came with the valve and is shown as looked up; among several it
    // was the user who chose.
    if (fVFlangeLookedUp)
        fVFlange->IsLookedUpAgain(false);
    else
        fVFlange->IsNotLongerCalculated();
    fMaxFlangeTorque->AssignValue(torque, 0, false);
}

void TCMActValveDB::GetStemDataFromDB(const QString& StemMaterial) {
    if (GetTranslating()) return;
    const Extended mast =
        fSeatMaterial->GetActValveDescription()->GetMastOfStemMaterial(StemMaterial);
    const bool loading = GetIsLoading();
    // An own value protects the item while a file is loading. Afterwards a defined database torque
    // replaces it, whereas the derived torque below does not.
    const bool own = fMAST->GetOverruled() || fMAST->GetModified();
    if (IsAvail(mast)) {
        if (!loading || !own) {
            fMAST->IsLookedUpAgain(false);
            fMAST->AssignValue(mast, 0, false);
        }
    } else if (!own && !loading) {
        // Without a database value the stem torque follows the break torque.
        const Extended bto = fBTOnet->GetValue();
        // The fallback is four times the opening break torque: 50 gives 200. If the break torque
        // is undefined too, the stem torque becomes undefined, and in both cases it is marked as
        // calculated and not as looked up.
        fMAST->SetValue(IsAvail(bto) ? 4 * bto : NA());
        fMAST->SetInputState(isCalculated);
    }
    CheckStemList();
}

void TCMActValveDB::SetVManufacturerID(int32_t Value) {
    if (!KeyProceeds(fVManufacturerID, Value, fVManufacturer,
                     fSeatMaterial->GetActValveDescription()->GetManufacturerFound()))
        return;
    // Stored before the record is located, because LocateValve reads the member. FillVSeries comes
    // last and refills the lower lists one after another.
    fVManufacturerID = Value;
    LocateValve();
    FillVSeries();
}

void TCMActValveDB::SetVSeriesID(int32_t Value) {
    if (!KeyProceeds(fVSeriesID, Value, fVSeries,
                     fSeatMaterial->GetActValveDescription()->GetSeriesFound()))
        return;
    fVSeriesID = Value;
    // The texts are saved before the lists are refilled, which empties them. The fill routines use
    // the saved texts to choose the same size, class or seat again if the new series offers it.
    SaveLastItems();
    LocateValve();
    FillVSize();
}

void TCMActValveDB::SetVDNID(int32_t Value) {
    if (!KeyProceeds(fVDNID, Value, fVSize,
                     fSeatMaterial->GetActValveDescription()->GetValveFound()))
        return;
    fVDNID = Value;
    SaveLastItems();
    LocateValve();
    FillVPN();
}

void TCMActValveDB::SetVPNID(int32_t Value) {
    if (!KeyProceeds(fVPNID, Value, fVPN, fSeatMaterial->GetActValveDescription()->GetValveFound()))
        return;
    fVPNID = Value;
    SaveLastItems();
    LocateValve();
    FillVSeatMaterial();
}

void TCMActValveDB::SetValveID(int32_t Value) {
    if (!KeyProceeds(fValveID, Value, fSeatMaterial,
                     fSeatMaterial->GetActValveDescription()->GetValveFound()))
        return;
    fValveID = Value;
    // The valve is the last level of the chain, so no list has to be refilled after the record is
    // located.
    SaveLastItems();
    LocateValve();
}

void TCMActValveDB::SetVSeatMaterial(const QString& Value) {
    // The same rule as in KeyProceeds with the empty text in place of -1: an unchanged material
    // stops here, unless it is empty while a valve still counts as found.
    if (Value == FVSeatMaterial &&
        !(Value.isEmpty() && fSeatMaterial->GetActValveDescription()->GetValveFound()))
        return;
    FVSeatMaterial = Value;
    SaveLastItems();
    LocateValve();
    FillVAddDescription();
}

void TCMActValveDB::SetVFlangeID(int32_t Value) {
    if (!KeyProceeds(fVFlangeID, Value, fVFlange,
                     fSeatMaterial->GetActValveDescription()->GetValveFound()))
        return;
    fVFlangeID = Value;
    CheckVFlangeList(false);
}

void TCMActValveDB::SetStemMatID(int32_t Value) {
    if (!KeyProceeds(fStemMatID, Value, fVStemMaterial,
                     fSeatMaterial->GetActValveDescription()->GetValveFound()))
        return;
    fStemMatID = Value;
    CheckStemList();
}

void TCMActValveDB::SaveLastItems() {
    // Empty texts are skipped, so the last real choice outlasts a pass in which the switch was
    // cleared and can be offered again later.
    const auto keep = [](QString& Last, const TCalcItem* Switch) {
        if (!Switch->GetText().isEmpty()) Last = Switch->GetText();
    };
    keep(fLastVSize, fVSize);
    keep(fLastVPN, fVPN);
    keep(fLastSeatMaterial, fSeatMaterial);
    keep(fLastVStemMaterial, fVStemMaterial);
    keep(fLastVFlange, fVFlange);
    // Stored even when empty, unlike the others: an empty description is a valid key of a valve,
    // and an older text must not take its place.
    fLastAddDescription = fAddDescription->GetText();
}

// Brings the shared valve record up to the current keys and texts. The stem and flange lists
// follow it at once, and a found series also delivers the standard and the correction settings.
void TCMActValveDB::LocateValve() {
    if (GetTranslating()) return;
    tActValveDescription* r = fSeatMaterial->GetActValveDescription();
    r->LocateValve(fVManufacturerID, fVSeriesID, fValveID, fVManufacturer->GetText(),
                   fVSeries->GetText(), fVPN->GetText(), fVSize->GetText(),
                   fSeatMaterial->GetText(), fAddDescription->GetText());
    CheckStemList();
    CheckVFlangeList(true);
    // Without a series there is no standard, and the correction settings are left alone here;
    // GetVSeriesFromDB resets them through SetODCFFromDatabase.
    if (!r->GetSeriesFound()) {
        SetVStandardID(-1);
        return;
    }
    SetVStandardID(r->GetStandardID());
    // The settings go into the item first because ActualizeODCFSettings reads them from there. It
    // ends in Calculate, so locating a valve of a known series also recalculates an active module.
    fSSF->SetODCFDescription(r->GetODCFSettings());
    ActualizeODCFSettings();
}

void TCMActValveDB::FillVManufacturer() {
    TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
    TClientDataSet* t = ValveDB()->FAVVManufacturer;
    FillEntries(fVManufacturer, t, QStringLiteral("ManufacturerName"), QString(), {}, {},
                [&](QString& Entry) {
                    Entry = UDBActValveInterface::StrOf(t, "ManufacturerName");
                    return true;
                });
}

void TCMActValveDB::FillVSeries() {
    // Held to the end of the method, where FillVSize takes the same lock again. It must therefore
    // be a lock that one thread can take repeatedly.
    TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
    // Read before FillEntries clears the switch; afterwards the former series could not be chosen
    // again.
    const QString before = fVSeries->GetText();
    TClientDataSet* t = ValveDB()->FAVVSeries;
    if (FillEntries(fVSeries, t, QStringLiteral("ManufacturerID;SeriesName"),
                    QStringLiteral("ManufacturerID"), {fVManufacturerID}, {"ManufacturerID"},
                    [&](QString& Entry) {
                        Entry = UDBActValveInterface::StrOf(t, "SeriesName");
                        return true;
                    }))
        InitSwitchIndex(fVSeries, before, false);
    else
        fVSeries->SetSwitchStatus(-1);
    UpdateState(fVSeries);
    // The lower lists are refilled here as well, so they also follow when the series list is empty
    // and no selection triggers their look-up.
    FillVSize();
}

void TCMActValveDB::FillVSize() {
    TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
    TClientDataSet* t = ValveDB()->FAVValve;
    TClientDataSet* sizes = ValveDB()->FAVDNTable;
    // Standard 2 lists the sizes under their ANSI names. GetVDNFromDB accepts both names, so the
    // key is found either way.
    const bool ansi = fVStandardID == 2;
    const auto sizeName = [&](QString& Entry) {
        const int32_t id = UDBActValveInterface::IntOf(t, "DNID");
        // A valve whose size is missing from the size table is left out, since there is no name to
        // show for it.
        if (!UDBActValveInterface::LocateOnKey(sizes, "NominalDiameterId", id)) return false;
        Entry = UDBActValveInterface::StrOf(sizes, ansi ? "ANSIDNName" : "DNName");
        return true;
    };
    // Sorting by DNValue puts the sizes in numerical order, so 80 comes before 100, which a sort
    // by name would reverse. Several valves of one size give one entry, as the switch keeps each
    // text once.
    if (FillEntries(fVSize, t, QStringLiteral("VMID;VSID;DNValue"), QStringLiteral("VMID;VSID"),
                    {fVManufacturerID, fVSeriesID}, {"VMID", "VSID"}, sizeName))
        InitSwitchIndex(fVSize, fLastVSize, false);
    else
        fVSize->SetSwitchStatus(-1);
    UpdateState(fVSize);
    FillVPN();
}

void TCMActValveDB::FillVPN() {
    TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
    TClientDataSet* t = ValveDB()->FAVValve;
    TClientDataSet* classes = ValveDB()->FAVPNTable;
    const auto className = [&](QString& Entry) {
        const int32_t id = UDBActValveInterface::IntOf(t, "PNID");
        if (!UDBActValveInterface::LocateOnKey(classes, "PressureClassID", id)) return false;
        Entry = UDBActValveInterface::StrOf(classes, "PNName");
        return true;
    };
    // The size is fixed by its id and the rest is sorted by PNValue, so the classes appear in
    // order of pressure and not of their names.
    if (FillEntries(fVPN, t, QStringLiteral("VMID;VSID;DNID;PNValue"),
                    QStringLiteral("VMID;VSID;DNID"), {fVManufacturerID, fVSeriesID, fVDNID},
                    {"VMID", "VSID", "DNID"}, className))
        InitSwitchIndex(fVPN, fLastVPN, false);
    else
        fVPN->SetSwitchStatus(-1);
    UpdateState(fVPN);
    FillVSeatMaterial();
}

void TCMActValveDB::FillVSeatMaterial() {
    TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
    TClientDataSet* t = ValveDB()->FAVValve;
    if (FillEntries(fSeatMaterial, t, QStringLiteral("VMID;VSID;PNID;DNID;VID"),
                    QStringLiteral("VMID;VSID;PNID;DNID"),
                    {fVManufacturerID, fVSeriesID, fVPNID, fVDNID},
                    {"VMID", "VSID", "PNID", "DNID"}, [&](QString& Entry) {
                        Entry = UDBActValveInterface::StrOf(t, "SeatMaterial");
                        return true;
                    })) {
        // InitSwitchIndex does nothing while a file is loading, so the reset is made here to hold
        // in that case too.
        fSeatMaterial->SetSwitchStatus(-1);
        InitSwitchIndex(fSeatMaterial, fLastSeatMaterial, false);
    } else {
        fSeatMaterial->SetSwitchStatus(-1);
    }
    UpdateState(fSeatMaterial);
    FillVAddDescription();
}

void TCMActValveDB::FillVAddDescription() {
    TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
    TClientDataSet* t = ValveDB()->FAVValve;
    // Read once before the walk: the text is both the locate key and the value each row is
    // compared with.
    const QString seat = fSeatMaterial->GetText();
    if (FillEntries(fAddDescription, t, QStringLiteral("VMID;VSID;PNID;DNID;SeatMaterial;VID"),
                    QStringLiteral("VMID;VSID;PNID;DNID;SeatMaterial"),
                    {fVManufacturerID, fVSeriesID, fVPNID, fVDNID, seat},
                    {"VMID", "VSID", "PNID", "DNID"}, [&](QString& Entry) {
                        // The walk covers all valves of this size and class, so rows with another
                        // seat are passed over here. The comparison ignores case, as the locate
                        // does.
                        if (UDBActValveInterface::StrOf(t, "SeatMaterial")
                                .compare(seat, Qt::CaseInsensitive) != 0)
                            return false;
                        Entry = UDBActValveInterface::StrOf(t, "AddDescription");
                        return true;
                    })) {
        fAddDescription->SetSwitchStatus(-1);
        // The first description is chosen if the last one is not offered, so a valve with several
        // variants is located without waiting for a further choice.
        InitSwitchIndex(fAddDescription, fLastAddDescription, true);
    } else {
        fAddDescription->SetSwitchStatus(-1);
    }
    UpdateState(fAddDescription);
}

void TCMActValveDB::CheckStemList() {
    TStringList wanted;
    AddStemNames(*fSeatMaterial->GetActValveDescription(), wanted);
    // An unchanged list keeps the chosen stem. It also ends the loop in which choosing a stem
    // starts its look-up, which checks this list again.
    if (wanted.Text() == fVStemMaterial->GetValueList()->Text()) return;
    fVStemMaterial->AssignValues(wanted);
    InitSwitchIndex(fVStemMaterial, fLastVStemMaterial, false);
    UpdateState(fVStemMaterial);
}

// The switch offers the flanges of the located valve, or the full list when there is no valve or
// it names none.
void TCMActValveDB::CheckVFlangeList(bool ResetWhenNone) {
    const tActValveDescription* r = fSeatMaterial->GetActValveDescription();
    const bool own = r->GetValveFound() && r->GetFlangeList()->Count() > 0;
    RefreshRestrictedList(fVFlange, own ? *r->GetFlangeList() : *FlangeFullList, fVFlangeLookedUp,
                          fLastVFlange);
    // A located valve without flange data says nothing about the flange, so one kept from the
    // former valve is dropped. LocateValve asks for this; the checks after a flange or seat change
    // pass false and keep the choice.
    if (ResetWhenNone && r->GetValveFound() && r->GetFlangeList()->Count() == 0) fVFlange->Storno();
}

Extended TCMActValveDB::InterpolateValveTorque(Extended T1, Extended T2, Extended p1, Extended p2,
                                               Extended d) {
    // Equal pressures would divide by zero, and one undefined value makes the result meaningless;
    // both give an undefined torque.
    if (!MathUtil::AreAvail({T1, T2, p1, p2, d}) || p1 == p2) return NA();
    // Above the table only a torque that does not fall is extended.
    if (p2 < d && T2 < T1) return NA();
    // With 100 at 5 bar and 140 at 10 bar, 7 bar gives 100 + 40 * 2 / 5 = 116. At 12 bar the line
    // is extended to 156, but with 90 instead of 140 at 10 bar the result would be undefined.
    return T1 + (T2 - T1) * (d - p1) / (p2 - p1);
}

void TCMActValveDB::GetValveTorques() {
    const tActValveDescription* r = fSeatMaterial->GetActValveDescription();
    const std::vector<tActValveTorques>& rows = r->TorquesList();
    if (!r->GetValveFound() || rows.empty()) {
        // Without torque rows the looked-up torques are withdrawn and the items are released, so
        // that torques can be entered by hand.
        DeleteTorques();
        SetVTUserFlags();
        return;
    }
    const Extended d = fVdp->GetCalcValue();
    // Without a differential pressure there is no place in the table. All six are passed as
    // undefined, so the shares of other torques come out undefined as well.
    if (!IsAvail(d)) {
        GetApproxVTorques(NA(), NA(), NA(), NA(), NA(), NA());
        return;
    }
    // The first row is used unchanged if it is the only one or if the pressure does not exceed it;
    // torques are not extended below the table.
    tActValveTorques t = rows.front();
    if (rows.size() > 1 && d > rows.front().dp) {
        std::size_t i = 0;
        // Finds the interval around d and needs the rows in ascending pressure. With rows at 0, 10
        // and 20, d = 15 gives the interval 10 to 20, and d = 25 stays on it because the limit of
        // size - 2 keeps row i + 1 inside the table.
        while (i < rows.size() - 2 && rows[i + 1].dp < d)
            ++i;
        const tActValveTorques& L = rows[i];
        const tActValveTorques& U = rows[i + 1];
        // Takes the torque column as a member pointer, so that all six columns are interpolated on
        // the same two rows.
        const auto at = [&](Extended tActValveTorques::*T) {
            return InterpolateValveTorque(L.*T, U.*T, L.dp, U.dp, d);
        };
        t.BTO = at(&tActValveTorques::BTO);
        t.RTO = at(&tActValveTorques::RTO);
        t.ETO = at(&tActValveTorques::ETO);
        t.BTC = at(&tActValveTorques::BTC);
        t.RTC = at(&tActValveTorques::RTC);
        t.ETC = at(&tActValveTorques::ETC);
    }
    GetApproxVTorques(t.BTO, t.RTO, t.ETO, t.BTC, t.RTC, t.ETC);
}

void TCMActValveDB::GetApproxVTorques(Extended BTO, Extended RTO, Extended ETO, Extended BTC,
                                      Extended RTC, Extended ETC) {
    // The opening break torque has no fallback, as the others are estimated from it. A change of
    // this item also starts the stem look-up, which may derive the stem torque.
    fBTOnet->AssignValue(BTO, 0, false);
    fBTObanet->AssignValue(BTO, 0, false);
    fBTCbanet->AssignValue(BTC, 0, false);
    // Shares of the break torque where the valve's maker gives no own value.
    TakeApproxVTorque(fRTOnet, RTO, {{0.4L, BTO}});
    // With BTO = 100 and no values of their own, ETO becomes 65 and ETC 100, both marked as
    // approximated.
    TakeApproxVTorque(fETOnet, ETO, {{0.65L, BTO}});
    TakeApproxVTorque(fETCnet, ETC, {{1.0L, BTO}});
    // Copied after the fallback was applied, so these two also carry an estimated value when the
    // record has none.
    fETCbanet->AssignValue(fETCnet->GetValue(), 0, false);
    fETObanet->AssignValue(fETOnet->GetValue(), 0, false);
    // The fallback is the ETO of the record and not the estimate written above, so no share is
    // taken of a share. With ETO undefined and BTO = 100 the result is 75.
    TakeApproxVTorque(fBTCnet, BTC, {{1.0L, ETO}, {0.75L, BTO}});
    // Here too the record's own RTO comes first; without it BTO = 100 gives 50.
    TakeApproxVTorque(fRTCnet, RTC, {{1.0L, RTO}, {0.5L, BTO}});
}

void TCMActValveDB::DeleteTorques() {
    for (TModifyParameter* p : {fBTOnet, fRTOnet, fETOnet, fBTCnet, fRTCnet, fETCnet, fBTObanet,
                                fETCbanet, fBTCbanet, fETObanet})
        p->StornoDataValue();
}

// Releases the torque items from the database after a lost valve and removes the approximated
// marks, since values entered from now on are not estimates.
void TCMActValveDB::SetVTUserFlags() {
    for (TModifyParameter* p : {fBTOnet, fRTOnet, fETOnet, fBTCnet, fRTCnet, fETCnet, fBTObanet,
                                fETCbanet, fBTCbanet, fETObanet}) {
        p->IsNotLongerCalculated(false, true);
        p->SetIsApproximated(false);
    }
    // The stem torque is released when it is undefined; a defined one, looked up or derived, keeps
    // its state.
    if (MathUtil::IsNA(fMAST->GetValue())) fMAST->IsNotLongerCalculated(false, true);
    fVFlange->IsNotLongerCalculated();
}

// Copies the valve record into the items on three levels: manufacturer, series and valve. Each
// level has its own found flag, so a known series fills its construction data even before a size
// is chosen.
void TCMActValveDB::CalculateValveStep() {
    const tActValveDescription* r = fSeatMaterial->GetActValveDescription();
    if (r->GetManufacturerFound())
        fVManufacturer->IsLookedUpAgain(false);
    else
        fVManufacturer->IsNotLongerCalculated();

    if (r->GetSeriesFound()) {
        fVSeries->IsLookedUpAgain(false);
        fVSeries->AssignComments(r->GetInfo());
        // A series without a valve type (0, or none at all) leaves no choice.
        TakeRecordIndexOrClear(fVType, std::max<int32_t>(r->GetValveTypeID() - 1, -1), false);
        // Depends on the type set just before. The last decimal digit of the design code is the
        // index in the detail list: 23 gives 3, while 20 gives 0, which TakeRecordIndex treats as
        // no data.
        if (fVType->GetSwitchStatus() == vtButterfly)
            TakeRecordIndex(fButterflyDetails, r->GetVdesign() % 10, false, true);
        else if (fVType->GetSwitchStatus() == vtBall)
            TakeRecordIndex(fBallDetails, r->GetVdesign() % 10, false, true);
        TakeRecordIndex(fVPortType, r->GetVporttype(), false, true);
        TakeRecordIndex(fVDirection, r->GetVDirection(), false, true);
        TakeRecordIndex(fSeatDesign, r->GetSeatType(), false, true);
        TakeRecordIndex(fSeatingMethod, r->GetSeatingMethod(), false, true);
    } else {
        // The values that depend on the series are released together, including size and class,
        // which have no meaning without it.
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{
                 fVSeries, fVType, fButterflyDetails, fBallDetails, fVDesign, fVPortType,
                 fVDirection, fSeatDesign, fSeatingMethod, fVPN, fVSize})
            item->IsNotLongerCalculated();
    }

    TCalcItem* const valveSwitches[] = {fVPN, fVSize, fSeatMaterial, fAddDescription};
    if (r->GetValveFound()) {
        GetValveTorques();
        for (TCalcItem* item : valveSwitches)
            item->IsLookedUpAgain(false);
        // A start angle of 0 counts as none, just like an undefined one, and an end angle of 90 or
        // more is treated the same way below. The item is then cleared, so the angle of the former
        // valve does not go on shaping the torques.
        const Extended theta = r->GetTheta();
        if (IsAvail(theta) && theta > 0)
            TakeRecordValue(fTheta, false, true, theta);
        else
            ReleaseRecordValue(fTheta, true);
        const Extended thetaEnd = r->GetThetaEnd();
        if (IsAvail(thetaEnd) && thetaEnd < 90)
            TakeRecordValue(fThetaEnd, false, true, thetaEnd);
        else
            ReleaseRecordValue(fThetaEnd, true);
        // The limits are written even when undefined, so that those of the former valve disappear.
        TakeRecordValue(fVdpMax, true, true, r->GetDpMax());
        TakeRecordValue(fVtMin, true, false, r->GettMin());
        TakeRecordValue(fVtMax, true, false, r->GettMax());
    } else {
        DeleteTorques();
        SetVTUserFlags();
        for (TCalcItem* item : valveSwitches)
            item->IsNotLongerCalculated();
        for (TCalcItem* item :
             std::initializer_list<TCalcItem*>{fTheta, fThetaEnd, fVdpMax, fVtMin, fVtMax})
            ReleaseRecordValue(item, false);
    }
}

// ---- pneumatic actuator look-up -----------------------------------------------------------

void TCMActValveDB::GetAManufacturerFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = ActuatorDB()->FAVActManufacturer;
    SetAManufacturerID(LocateNoCase(t, QStringLiteral("ManufacturerName"), {Text})
                           ? UDBActValveInterface::IntOf(t, "ManufacturerID")
                           : -1);
}

void TCMActValveDB::GetASeriesFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = ActuatorDB()->FAVActSeries;
    const bool found = fAManufacturerID >= 0 &&
                       LocateNoCase(t, QStringLiteral("MID;SeriesName"), {fAManufacturerID, Text});
    SetASeriesID(found ? UDBActValveInterface::IntOf(t, "SID") : -1);
}

void TCMActValveDB::GetActuatorFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = ActuatorDB()->FAVActuator;
    const bool found =
        fAManufacturerID >= 0 && fASeriesID >= 0 &&
        LocateNoCase(t, QStringLiteral("MID;SID;Model"), {fAManufacturerID, fASeriesID, Text});
    if (!found) {
        SetActuatorID(-1);
        return;
    }
    // The id is stored first, because this locates the model and narrows the flange list. The
    // valve's flange is offered last and then meets the list of this actuator.
    SetActuatorID(UDBActValveInterface::IntOf(t, "AID"));
    GetAFlangeFromDB(fAFlange->GetText());
    UseVFlange();
}

void TCMActValveDB::GetAFlangeFromDB(const QString& Text) {
    if (GetTranslating()) return;
    // Valves and actuators share one flange table, which is kept in the valve database.
    TClientDataSet* t = ValveDB()->FAVVFlange;
    if (!LocateNoCase(t, QStringLiteral("Name"), {Text})) {
        SetAFlangeID(-1);
        fAFlange->IsNotLongerCalculated();
        return;
    }
    if (fAModel->GetActuatorDescription()->GetModelFound())
        SetAFlangeID(UDBActValveInterface::IntOf(t, "VFID"));
    if (fAFlangeLookedUp)
        fAFlange->IsLookedUpAgain(false);
    else
        fAFlange->IsNotLongerCalculated();
}

void TCMActValveDB::SetAManufacturerID(int32_t Value) {
    if (!KeyProceeds(fAManufacturerID, Value, fAManufacturer,
                     fAModel->GetActuatorDescription()->GetManufacturerFound()))
        return;
    fAManufacturerID = Value;
    // The lower keys fall before the model is located; otherwise the old series and model ids
    // would be sought under the new manufacturer. The valve side differs and lets the refilled
    // lists replace its keys.
    SetASeriesID(-1);
    // Needed although the reset above may locate as well: if the series key was -1 already,
    // KeyProceeds can stop there and the new manufacturer would not reach the record.
    LocateModel();
    FillASeries();
}

void TCMActValveDB::SetASeriesID(int32_t Value) {
    if (!KeyProceeds(fASeriesID, Value, fASeries,
                     fAModel->GetActuatorDescription()->GetSeriesFound()))
        return;
    fASeriesID = Value;
    SetActuatorID(-1);
    LocateModel();
    FillAModel();
    // Clears the switch too when the series is lost, so that no text remains without a key behind
    // it.
    if (fASeriesID == -1) fASeries->Storno();
}

void TCMActValveDB::SetActuatorID(int32_t Value) {
    if (!KeyProceeds(fActuatorID, Value, fAModel,
                     fAModel->GetActuatorDescription()->GetModelFound()))
        return;
    fActuatorID = Value;
    LocateModel();
    if (fActuatorID == -1) fAModel->Storno();
}

void TCMActValveDB::SetAFlangeID(int32_t Value) {
    if (!KeyProceeds(fAFlangeID, Value, fAFlange,
                     fAModel->GetActuatorDescription()->GetModelFound()))
        return;
    fAFlangeID = Value;
    CheckAFlangeList();
}

void TCMActValveDB::LocateModel() {
    if (GetTranslating()) return;
    tActuatorDescription* r = fAModel->GetActuatorDescription();
    r->LocateModel(fAManufacturerID, fASeriesID, fActuatorID, fAManufacturer->GetText(),
                   fASeries->GetText(), fAModel->GetText());
    CheckAFlangeList();
    // Tells the next actuator step that a model was newly located, so that it takes the supply
    // pressure limits once.
    fRefreshModel = r->GetModelFound();
}

void TCMActValveDB::FillAManufacturer() {
    TActuatorListLocks locks;
    TClientDataSet* t = ActuatorDB()->FAVActManufacturer;
    FillEntries(fAManufacturer, t, QStringLiteral("ManufacturerName"), QString(), {}, {},
                [&](QString& Entry) {
                    Entry = UDBActValveInterface::StrOf(t, "ManufacturerName");
                    return true;
                });
}

void TCMActValveDB::FillASeries() {
    TActuatorListLocks locks;
    // Taken before the list is cleared, so the series can be chosen again if the new manufacturer
    // has one of the same name.
    const QString before = fASeries->GetText();
    TClientDataSet* t = ActuatorDB()->FAVActSeries;
    if (FillEntries(fASeries, t, QStringLiteral("MID;SeriesName"), QStringLiteral("MID"),
                    {fAManufacturerID}, {"MID"}, [&](QString& Entry) {
                        Entry = UDBActValveInterface::StrOf(t, "SeriesName");
                        return true;
                    }))
        InitSwitchIndex(fASeries, before, false);
    else
        fASeries->SetSwitchStatus(-1);
    UpdateState(fASeries);
    FillAModel();
}

void TCMActValveDB::FillAModel() {
    TActuatorListLocks locks;
    const QString before = fAModel->GetText();
    TClientDataSet* t = ActuatorDB()->FAVActuator;
    if (FillEntries(fAModel, t, QStringLiteral("MID;SID;AID"), QStringLiteral("MID;SID"),
                    {fAManufacturerID, fASeriesID}, {"MID", "SID"}, [&](QString& Entry) {
                        Entry = UDBActValveInterface::StrOf(t, "Model");
                        return true;
                    }))
        InitSwitchIndex(fAModel, before, false);
    else
        fAModel->SetSwitchStatus(-1);
    UpdateState(fAModel);
}

// Works like the valve's flange check, but reselects the flange now chosen instead of a saved one.
void TCMActValveDB::CheckAFlangeList() {
    const tActuatorDescription* r = fAModel->GetActuatorDescription();
    const bool own = r->GetModelFound() && r->GetFlangeList()->Count() > 0;
    RefreshRestrictedList(fAFlange, own ? *r->GetFlangeList() : *FlangeFullList, fAFlangeLookedUp,
                          fAFlange->GetText());
}

// Proposes the valve's flange for the actuator of the chosen drive. If the actuator's list lacks
// it, the switch ends unselected, except that a list with one entry keeps that entry.
void TCMActValveDB::UseVFlange() {
    const QString flange = fVFlange->GetText();
    if (flange.isEmpty()) return;
    switch (fDesDriveMedium->GetSwitchStatus()) {
    case drPneumatic:
    case drHydraulic:
        InitSwitchIndex(fAFlange, flange, false);
        break;
    case drElectric:
        InitSwitchIndex(fEAFlange, flange, false);
        break;
    default:
        break;
    }
}

bool TCMActValveDB::DoubleActing() const {
    return fActing->GetSwitchStatus() == actDouble;
}

// Extends the line on both sides of the interval, without the valve rule against falling torques.
// With 100 at 4 bar and 130 at 5 bar, 5.5 bar gives 100 + 30 * 1.5 = 145.
Extended TCMActValveDB::InterpolateActuatorTorque(Extended T1, Extended T2, Extended p1,
                                                  Extended p2, Extended p) {
    if (!MathUtil::AreAvail({T1, T2, p1, p2, p}) || p1 == p2) return NA();
    return T1 + (T2 - T1) * (p - p1) / (p2 - p1);
}

TCMActValveDB::TAirTorques TCMActValveDB::InterpolateAirTorques(Extended p) const {
    TAirTorques t{NA(), NA(), NA(), NA(), NA(), NA()};
    // Without a supply pressure all torques stay undefined, even when the actuator has a single
    // row that does not depend on the pressure.
    if (!IsAvail(p)) return t;
    const std::vector<tAVActuatorTorques>& rows = fAModel->GetActuatorDescription()->TorquesList();
    // One direction: the torque of a single row, of the line model without
    // rows, else on the interval around p (or the nearest one outside).
    const auto direction = [&](Extended tAVActuatorTorques::*T, TModifyParameter* Slope,
                               TModifyParameter* ZeroPressure) {
        if (rows.size() == 1) return rows.front().*T;
        if (rows.empty()) {
            // The line model m * (p - p0): a slope of 20 and a zero pressure of 1 give 80 at 5
            // bar. It reads the items and not the record, so values changed by the user count.
            const Extended m = Slope->GetValue();
            const Extended p0 = ZeroPressure->GetValue();
            return MathUtil::AreAvail({m, p0}) ? m * (p - p0) : NA();
        }
        // With rows at 3, 4 and 5 bar, a supply of 4.5 uses the interval 4 to 5. A supply of 2
        // stays on the first interval and 6 on the last, and the line is extended from there. The
        // rows must ascend in pressure.
        std::size_t i = 0;
        while (i < rows.size() - 2 && rows[i + 1].p < p)
            ++i;
        return InterpolateActuatorTorque(rows[i].*T, rows[i + 1].*T, rows[i].p, rows[i + 1].p, p);
    };
    t.S = direction(&tAVActuatorTorques::ATS, fmATS, fp0ATS);
    t.R = direction(&tAVActuatorTorques::ATR, fmATR, fp0ATR);
    t.E = direction(&tAVActuatorTorques::ATE, fmATE, fp0ATE);
    // A single-acting actuator has no second air direction, so those three values stay undefined
    // for it.
    if (DoubleActing()) {
        // The second direction falls back on the first.
        const auto orFirst = [](Extended Second, Extended First) {
            return IsAvail(Second) ? Second : First;
        };
        t.S2 = orFirst(direction(&tAVActuatorTorques::ATS2, fmATS2, fp0ATS2), t.S);
        t.R2 = orFirst(direction(&tAVActuatorTorques::ATR2, fmATR2, fp0ATR2), t.R);
        t.E2 = orFirst(direction(&tAVActuatorTorques::ATE2, fmATE2, fp0ATE2), t.E);
    }
    return t;
}

void TCMActValveDB::GetAirTorques() {
    const bool doubleActing = DoubleActing();
    // The lowest supply pressure gives the torques the actuator can be counted on for; the highest
    // one further down gives the largest load it can put on the valve.
    const TAirTorques low = InterpolateAirTorques(fpMinAirSupply->GetCalcValue());
    fATS->AssignValue(low.S, 0, false);
    fATR->AssignValue(low.R, 0, false);
    fATE->AssignValue(low.E, 0, false);
    // Reads the three items just written, so it has to follow them.
    CalcATRba();
    // For a single-acting actuator these items hold the spring torques of the record, which must
    // not be overwritten by air torques.
    if (doubleActing) {
        fSTS->AssignValue(low.S2, 0, false);
        fSTR->AssignValue(low.R2, 0, false);
        fSTE->AssignValue(low.E2, 0, false);
        CalcSTRba();
    }
    const TAirTorques high = InterpolateAirTorques(fpMaxAirSupply->GetCalcValue());
    fATSmax->AssignValue(high.S, 0, false);
    fATRmax->AssignValue(high.R, 0, false);
    fATEmax->AssignValue(high.E, 0, false);
    fSTSmax->AssignValue(high.S2, 0, false);
    fSTRmax->AssignValue(high.R2, 0, false);
    fSTEmax->AssignValue(high.E2, 0, false);
    // The largest defined torque over both supply pressures; it stays undefined when none is
    // defined. The torques at the lowest pressure are included too, since a torque need not rise
    // with the pressure.
    Extended largest = NA();
    const auto consider = [&](const TModifyParameter* p) {
        const Extended v = p->GetCalcValue();
        if (IsAvail(v) && (!IsAvail(largest) || v > largest)) largest = v;
    };
    for (const TModifyParameter* p : {fATSmax, fATRmax, fATEmax, fATS, fATR, fATE})
        consider(p);
    if (doubleActing)
        for (const TModifyParameter* p : {fSTSmax, fSTRmax, fSTEmax, fSTS, fSTR, fSTE})
            consider(p);
    fMaxAirTorque->AssignValue(largest, 0, false);
}

void TCMActValveDB::CalcATRba() {
    const teFailSafe failSafe = CalcItemAids::Chosen(fFailSafe, fsUndef);
    const teActuatorType type = CalcItemAids::Chosen(fAType, atUndef);
    const Extended e = fATE->GetCalcValue(), r = fATR->GetCalcValue(), s = fATS->GetCalcValue();
    // The same three torques are evaluated at the start and the end angle. Both angles are the
    // copies that GetThetaTorques last stored, not the current items.
    fATRba->AssignValue(
        uActValveFormula::CalculateActuatorTorque(failSafe, type, e, r, s, fThetaba), 0, false);
    fATRbaEnd->AssignValue(
        uActValveFormula::CalculateActuatorTorque(failSafe, type, e, r, s, fThetabaEnd), 0, false);
}

void TCMActValveDB::CalcSTRba() {
    const teFailSafe failSafe = CalcItemAids::Chosen(fFailSafe, fsUndef);
    const teActuatorType type = CalcItemAids::Chosen(fAType, atUndef);
    const Extended e = fSTE->GetCalcValue(), r = fSTR->GetCalcValue(), s = fSTS->GetCalcValue();
    fSTRba->AssignValue(
        uActValveFormula::CalculateActuatorTorque(failSafe, type, e, r, s, fThetaba), 0, false);
    fSTRbaEnd->AssignValue(
        uActValveFormula::CalculateActuatorTorque(failSafe, type, e, r, s, fThetabaEnd), 0, false);
}

void TCMActValveDB::GetThetaTorques() {
    // The angles are copied first, since both calculations below read the copies.
    fThetaba = fTheta->GetCalcValue();
    fThetabaEnd = fThetaEnd->GetCalcValue();
    // Called for either acting: GetAirTorques covers this direction for double-acting actuators
    // alone, so the spring torques at the angles come from here.
    CalcSTRba();
    CalcATRba();
}

void TCMActValveDB::ShowTorques() {
    // The torques at an intermediate angle are shown at a low detail level when they apply and are
    // hidden otherwise. Start and end are decided separately, as a valve may have just one of
    // them.
    const TEDetailLevel start = GetShowba() ? dlLow : dlInvisible;
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{fBTObanet, fETCbanet, fATRba, fSTRba})
        item->SetDetailLevel(start);
    const TEDetailLevel end = GetShowbaEnd() ? dlLow : dlInvisible;
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{fBTCbanet, fETObanet, fATRbaEnd, fSTRbaEnd})
        item->SetDetailLevel(end);
}

void TCMActValveDB::DeleteAirTorques() {
    for (TModifyParameter* p : {fATS, fATR, fATRba, fATRbaEnd, fATE})
        p->AssignValue(NA(), 0, false);
    // The second group holds air torques for double-acting actuators but spring torques for the
    // others, so it is emptied for the former alone.
    if (DoubleActing())
        for (TModifyParameter* p : {fSTS, fSTR, fSTRba, fSTRbaEnd, fSTE})
            p->AssignValue(NA(), 0, false);
}

void TCMActValveDB::DeleteMaxAirTorques() {
    for (TModifyParameter* p : {fATSmax, fATRmax, fATEmax})
        p->AssignValue(NA(), 0, false);
    DeleteMaxAir2Torques();
}

void TCMActValveDB::DeleteMaxAir2Torques() {
    for (TModifyParameter* p : {fSTSmax, fSTRmax, fSTEmax})
        p->AssignValue(NA(), 0, false);
}

// The medium shown is that of a located series of the chosen drive kind. An electric actuator sets
// it directly, while the other records name it themselves.
void TCMActValveDB::CalculateDriveMediumStep() {
    switch (fDesDriveMedium->GetSwitchStatus()) {
    case drPneumatic:
    case drHydraulic:
        if (const tActuatorDescription* r = fAModel->GetActuatorDescription();
            r->GetSeriesFound()) {
            TakeRecordIndex(fADriveMedium, r->GetDrive(), false, true);
            return;
        }
        break;
    case drElectric:
        if (fEAModelName->GetEActuatorDescription()->GetSeriesFound()) {
            TakeRecordIndex(fADriveMedium, drElectric, false, true);
            return;
        }
        break;
    default:
        break;
    }
    // Reached when no drive is chosen or its series is not found. Always is set so that the entry
    // is written even if its index is one that counts as no data.
    TakeRecordIndex(fADriveMedium, drNA, true, true);
}

void TCMActValveDB::CalculateActuatorStep() {
    tActuatorDescription* r = fAModel->GetActuatorDescription();
    if (r->GetManufacturerFound())
        fAManufacturer->IsLookedUpAgain(false);
    else
        fAManufacturer->IsNotLongerCalculated();

    if (r->GetSeriesFound()) {
        fASeries->IsLookedUpAgain(false);
        fASeries->AssignComments(r->GetInfo());
        TakeRecordIndex(fAType, r->GetATypeID(), false, true);
        TakeRecordIndex(fScotchYokeType, r->GetATDetails(), false, true);
        // Must be taken before the model part below, which asks DoubleActing whether the springs
        // or the second air direction fill the torque items.
        TakeRecordIndex(fActing, r->GetActing(), false, true);
    } else {
        for (TCalcItem* item :
             std::initializer_list<TCalcItem*>{fASeries, fAType, fScotchYokeType, fActing})
            item->IsNotLongerCalculated();
    }

    if (!r->GetModelFound()) {
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{fAModel, fSprings, fAFlange})
            item->IsNotLongerCalculated();
        // A lost model clears its figures instead of leaving them, because they would otherwise be
        // used as those of the next choice. The temperature limits further down are merely
        // released and keep their value.
        for (TModifyParameter* p :
             {fSTS, fSTR, fSTE, fSTRba, fSTRbaEnd, fmATS, fmATR, fmATE, fp0ATS, fp0ATR, fp0ATE,
              fpMinActuatorSupply, fpMaxActuatorSupply, fAirVolumeClose, fAirVolumeOpen, fArea,
              fMAWP, fAWeight})
            p->AssignValue(NA(), 0, false);
        ReleaseRecordValue(fAtMin, false);
        ReleaseRecordValue(fAtMax, false);
        for (TModifyParameter* p :
             {fmATS2, fmATR2, fmATE2, fp0ATS2, fp0ATR2, fp0ATE2, fMaxAirTorque})
            p->AssignValue(NA(), 0, false);
        DeleteAirTorques();
        DeleteMaxAirTorques();
        return;
    }

    fAModel->IsLookedUpAgain(false);
    TakeRecordText(fSprings, r->GetSprings(), true);
    const auto take = [](TModifyParameter* Item, Extended Value) {
        TakeRecordValue(Item, false, true, Value);
    };
    // Spring torques exist for single-acting actuators. For double-acting ones the same items
    // receive the second air direction in GetAirTorques.
    if (!DoubleActing()) {
        take(fSTS, r->GetSTS());
        take(fSTR, r->GetSTR());
        take(fSTE, r->GetSTE());
    }
    take(fmATS, r->GetmATS());
    take(fmATR, r->GetmATR());
    take(fmATE, r->GetmATE());
    take(fp0ATS, r->Getp0ATS());
    take(fp0ATR, r->Getp0ATR());
    take(fp0ATE, r->Getp0ATE());
    // The supply limits are taken once per located model and not at each calculation, so a later
    // value in these items is not replaced until a model is located again.
    if (fRefreshModel) {
        take(fpMinActuatorSupply, r->GetApmin());
        take(fpMaxActuatorSupply, r->GetApmax());
        fRefreshModel = false;
    }
    take(fAirVolumeClose, r->GetVolClose());
    take(fAirVolumeOpen, r->GetVolOpen());
    take(fArea, r->GetArea());
    take(fMAWP, r->GetMAWP());
    take(fAWeight, r->GetWeight());
    TakeRecordValue(fAtMin, true, false, r->GetMinTemp());
    TakeRecordValue(fAtMax, true, false, r->GetMaxTemp());
    // The second direction's line goes in before the air torques read it.
    take(fmATS2, r->GetmATS2());
    take(fmATR2, r->GetmATR2());
    take(fmATE2, r->GetmATE2());
    take(fp0ATS2, r->Getp0ATS2());
    take(fp0ATR2, r->Getp0ATR2());
    take(fp0ATE2, r->Getp0ATE2());
    // Needs the slopes and zero pressures written above. GetThetaTorques comes after it, as it
    // evaluates the fresh torques at the current angles.
    GetAirTorques();
    GetThetaTorques();
}

// ---- electric actuator look-up ------------------------------------------------------------

void TCMActValveDB::GetEAManufacturerFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = EActuatorDB()->FAEManufacturer;
    SetEAManufacturerID(LocateNoCase(t, QStringLiteral("ManufacturerName"), {Text})
                            ? UDBActValveInterface::IntOf(t, "ManufacturerID")
                            : -1);
}

void TCMActValveDB::GetEASeriesFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = EActuatorDB()->FAESeries;
    const bool found = fEAManufacturerID >= 0 &&
                       LocateNoCase(t, QStringLiteral("MID;SeriesName"), {fEAManufacturerID, Text});
    SetEASeriesID(found ? UDBActValveInterface::IntOf(t, "SID") : -1);
    // Both lists depend on the series' record, so they are checked after the series key is stored
    // and the record located.
    CheckExGroupIECList();
    CheckExGroupNECList();
}

int32_t TCMActValveDB::ChosenEModelID() const {
    const int32_t i = fEAModelName->GetSwitchStatus();
    // The ids are matched to the entries by position. If the counts differ, the list was not
    // filled together with the ids and a position proves nothing, so no model is returned.
    if (i < 0 || std::size_t(fEAModelName->GetValueCount()) != fEAModelIDs.size() ||
        std::size_t(i) >= fEAModelIDs.size())
        return -1;
    return fEAModelIDs[std::size_t(i)];
}

void TCMActValveDB::GetEActuatorFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = EActuatorDB()->FAEActuator;
    // The entries are built names: the model goes by the id stored with its entry.
    const int32_t id = ChosenEModelID();
    // An empty text counts as no model even if an index is still set.
    const bool found =
        fEAManufacturerID >= 0 && fEASeriesID >= 0 && !Text.isEmpty() && id >= 0 &&
        LocateNoCase(t, QStringLiteral("MID;SID;EID"), {fEAManufacturerID, fEASeriesID, id});
    if (!found) {
        SetEActuatorID(-1);
        return;
    }
    SetEActuatorID(UDBActValveInterface::IntOf(t, "EID"));
    GetEAFlangeFromDB(fEAFlange->GetText());
    // The wishes from the valve flange and the required explosion groups are applied after the
    // model is located, when the lists are those of this actuator.
    UseVFlange();
    UseDesExGroup();
}

void TCMActValveDB::GetEAFlangeFromDB(const QString& Text) {
    if (GetTranslating()) return;
    TClientDataSet* t = ValveDB()->FAVVFlange;
    if (!LocateNoCase(t, QStringLiteral("Name"), {Text})) {
        SetEAFlangeID(-1);
        fEAFlange->IsNotLongerCalculated();
        return;
    }
    if (fEAModelName->GetEActuatorDescription()->GetModelFound())
        SetEAFlangeID(UDBActValveInterface::IntOf(t, "VFID"));
    if (fEAFlangeLookedUp)
        fEAFlange->IsLookedUpAgain(false);
    else
        fEAFlange->IsNotLongerCalculated();
}

void TCMActValveDB::SetEAManufacturerID(int32_t Value) {
    if (!KeyProceeds(fEAManufacturerID, Value, fEAManufacturer,
                     fEAModelName->GetEActuatorDescription()->GetManufacturerFound()))
        return;
    fEAManufacturerID = Value;
    SetEASeriesID(-1);
    LocateEModel();
    FillEASeries();
}

void TCMActValveDB::SetEASeriesID(int32_t Value) {
    if (!KeyProceeds(fEASeriesID, Value, fEASeries,
                     fEAModelName->GetEActuatorDescription()->GetSeriesFound()))
        return;
    fEASeriesID = Value;
    // As on the pneumatic side, the model key falls first, so that the old model is not sought
    // under the new series.
    SetEActuatorID(-1);
    LocateEModel();
    FillEAModelName();
    if (fEASeriesID == -1) fEASeries->Storno();
}

void TCMActValveDB::SetEActuatorID(int32_t Value) {
    if (!KeyProceeds(fEActuatorID, Value, fEAModelName,
                     fEAModelName->GetEActuatorDescription()->GetModelFound()))
        return;
    fEActuatorID = Value;
    LocateEModel();
    if (fEActuatorID == -1) fEAModelName->Storno();
}

void TCMActValveDB::SetEAFlangeID(int32_t Value) {
    if (!KeyProceeds(fEAFlangeID, Value, fEAFlange,
                     fEAModelName->GetEActuatorDescription()->GetModelFound()))
        return;
    fEAFlangeID = Value;
    CheckEAFlangeList();
}

void TCMActValveDB::LocateEModel() {
    if (GetTranslating()) return;
    tEActuatorDescription* r = fEAModelName->GetEActuatorDescription();
    r->LocateEModel(fEAManufacturerID, fEASeriesID, fEActuatorID, fEAManufacturer->GetText(),
                    fEASeries->GetText(), fEAModelName->GetText());
    CheckEAFlangeList();
    fRefreshModel = r->GetModelFound();
}

void TCMActValveDB::FillEAManufacturer() {
    TSyncWriteLocker lock(DMElAct::ThreadSyncEActuator());
    TClientDataSet* t = EActuatorDB()->FAEManufacturer;
    FillEntries(fEAManufacturer, t, QStringLiteral("ManufacturerName"), QString(), {}, {},
                [&](QString& Entry) {
                    Entry = UDBActValveInterface::StrOf(t, "ManufacturerName");
                    return true;
                });
}

void TCMActValveDB::FillEASeries() {
    TSyncWriteLocker lock(DMElAct::ThreadSyncEActuator());
    const QString before = fEASeries->GetText();
    TClientDataSet* t = EActuatorDB()->FAESeries;
    if (FillEntries(fEASeries, t, QStringLiteral("MID;SeriesName"), QStringLiteral("MID"),
                    {fEAManufacturerID}, {"MID"}, [&](QString& Entry) {
                        Entry = UDBActValveInterface::StrOf(t, "SeriesName");
                        return true;
                    }))
        InitSwitchIndex(fEASeries, before, false);
    else
        fEASeries->SetSwitchStatus(-1);
    UpdateState(fEASeries);
    FillEAModelName();
}

void TCMActValveDB::FillEAModelName() {
    TSyncWriteLocker lock(DMElAct::ThreadSyncEActuator());
    const QString before = fEAModelName->GetText();
    TClientDataSet* t = EActuatorDB()->FAEActuator;
    // Emptied together with the list below, as the two have to stay parallel for ChosenEModelID.
    fEAModelIDs.clear();
    const auto name = [&](QString& Entry) {
        Entry = TDataModuleEActuator::GetModelName(t);
        // A name listed already keeps the id of its first row.
        if (fEAModelName->GetValueList()->IndexOf(Entry) >= 0) return false;
        // Stored when the entry is accepted, so position i means the same model in both lists.
        // Names A, B, A with the ids 4, 5, 6 give the entries A, B and the ids 4, 5.
        fEAModelIDs.push_back(UDBActValveInterface::IntOf(t, "EID"));
        return true;
    };
    if (FillEntries(fEAModelName, t, QStringLiteral("MID;SID;EID"), QStringLiteral("MID;SID"),
                    {fEAManufacturerID, fEASeriesID}, {"MID", "SID"}, name))
        InitSwitchIndex(fEAModelName, before, false);
    else
        fEAModelName->SetSwitchStatus(-1);
    UpdateState(fEAModelName);
}

void TCMActValveDB::CheckEAFlangeList() {
    const tEActuatorDescription* r = fEAModelName->GetEActuatorDescription();
    const bool own = r->GetModelFound() && r->GetFlangeList()->Count() > 0;
    RefreshRestrictedList(fEAFlange, own ? *r->GetFlangeList() : *FlangeFullList, fEAFlangeLookedUp,
                          fEAFlange->GetText());
}

void TCMActValveDB::CheckExGroupIECList() {
    const tEActuatorDescription* r = fEAModelName->GetEActuatorDescription();
    TStringList wanted;
    // A series without a group leaves the list empty, which the next call takes as no restriction
    // and replaces with the full list.
    if (r->GetSeriesFound() && !r->GetExGroupIEC().isEmpty())
        wanted.SetText(TDataModuleEActuator::ExGroupIECList(r->GetExGroupIEC()));
    RefreshRestrictedList(fEAExGroupIEC, wanted.Count() > 0 ? wanted : *ExGroupIECFullList,
                          fEAExGroupIECLookedUp, fEAExGroupIEC->GetText());
}

void TCMActValveDB::CheckExGroupNECList() {
    const tEActuatorDescription* r = fEAModelName->GetEActuatorDescription();
    TStringList wanted;
    // The stored groups are first brought into the separated form that the list routine takes; an
    // empty result again means the full list.
    if (r->GetSeriesFound() && !r->GetExGroupNEC().isEmpty())
        wanted.SetText(TDataModuleEActuator::ExGroupNECList(
            TDataModuleEActuator::SemicolonSep(r->GetExGroupNEC())));
    RefreshRestrictedList(fEAExGroupNEC, wanted.Count() > 0 ? wanted : *ExGroupNECFullList,
                          fEAExGroupNECLookedUp, fEAExGroupNEC->GetText());
}

void TCMActValveDB::UseDesExGroup() {
    // The requirement is passed on unless its entry 0 is chosen. If the actuator does not offer
    // the group, the switch ends without a choice, or with the one entry it has.
    if (fDesExClassNEC505IEC->GetSwitchStatus() != 0)
        InitSwitchIndex(fEAExGroupIEC, fDesExClassNEC505IEC->GetText(), false);
    if (fDesExClassNEC500->GetSwitchStatus() != 0)
        InitSwitchIndex(fEAExGroupNEC, fDesExClassNEC500->GetText(), false);
}

// Distributes the record's time columns by actuator type and mains frequency. It reads fEAType, so
// it has to run after the series part of the calculation step has set it.
void TCMActValveDB::TakeOperatingTimes() {
    const int32_t type = fEAType->GetSwitchStatus();
    if (type < 0) return;
    const tEActuatorDescription* r = fEAModelName->GetEActuatorDescription();
    const int32_t current = fDesCurrentType->GetSwitchStatus();
    // The 60 Hz column is preferred for alternating current at 60 Hz; direct current or any other
    // setting prefers the 50 Hz column.
    const bool at60 =
        (current == ctAC3 || current == ctAC1) && fDesCurrentFrequency->GetSwitchStatus() == cf60Hz;
    // Falls back on the other frequency when the preferred one has no value: at 60 Hz, with 12 in
    // the 50 Hz column and none in the other, the result is 12.
    const auto preferred = [&](Extended At50, Extended At60) {
        const Extended first = at60 ? At60 : At50;
        return IsAvail(first) ? first : (at60 ? At50 : At60);
    };
    const Extended tMin = preferred(r->GetMinOpT50(), r->GetMinOpT60());
    const Extended tMax = preferred(r->GetMaxOpT50(), r->GetMaxOpT60());
    const auto take = [](TModifyParameter* Item, Extended Value) {
        TakeRecordValue(Item, false, true, Value);
    };
    // Each type fills its own items, and the others get an undefined value, which withdraws what a
    // former actuator of another type had put there.
    const bool partTurn = type == eatPartTurn;
    const bool multiTurn = type == eatMultiturn;
    take(fEAOperatingTimeMin, partTurn ? tMin : NA());
    take(fEAOperatingTimeMax, partTurn ? tMax : NA());
    take(fEAOperatingTimeMin50, partTurn ? r->GetMinOpT50() : NA());
    take(fEAOperatingTimeMax50, partTurn ? r->GetMaxOpT50() : NA());
    take(fEAOperatingTimeMin60, partTurn ? r->GetMinOpT60() : NA());
    take(fEAOperatingTimeMax60, partTurn ? r->GetMaxOpT60() : NA());
    // A multi-turn actuator's time columns hold its output speeds.
    take(fEAOutputSpeedMin, multiTurn ? tMin : NA());
    take(fEAOutputSpeedMax, multiTurn ? tMax : NA());
}

void TCMActValveDB::CalculateEActuatorStep() {
    tEActuatorDescription* r = fEAModelName->GetEActuatorDescription();
    if (r->GetManufacturerFound())
        fEAManufacturer->IsLookedUpAgain(false);
    else
        fEAManufacturer->IsNotLongerCalculated();

    if (r->GetSeriesFound()) {
        fEASeries->IsLookedUpAgain(false);
        fEASeries->AssignComments(r->GetInfo());
        // Codes from 1; none (0, or no code at all) leaves no choice.
        const auto index = [](int32_t Code) { return std::max<int32_t>(Code - 1, -1); };
        TakeRecordIndexOrClear(fEAType, index(r->GetEType()), true);
        // These lists take the code as it is, with 0 for no data. The type, current and fail-safe
        // codes start at 1 for a real entry and are shifted instead, so 3 becomes index 2 and 0
        // becomes -1.
        TakeRecordIndex(fEADuty, r->GetDuty(), false, false);
        // Always is set, so a missing code writes -1 and takes the former choice away.
        TakeRecordIndex(fEACurrentType, index(r->GetCurrentType()), true, true);
        TakeRecordIndexOrClear(fEAFailSafe, index(r->GetFailSafe()), false);
        TakeRecordFlag(fSelfLocking, r->GetSelfLocking(), false, true);
        TakeRecordIndex(fEACorrosion, r->GetCorrosion(), false, false);
        TakeRecordIECProtection(fEAIECprotection, r->GetIECprotection(), false);
        TakeRecordIndex(fEANEMAprotection, r->GetNEMAprotection(), false, false);
        TakeRecordIndex(fEAExTempClass, r->GetExTempClass(), false, false);
        TakeRecordIndex(fEASIL, r->GetSIL(), false, false);
    } else {
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{
                 fEASeries, fEAType, fEADuty, fEACurrentType, fEAFailSafe, fSelfLocking,
                 fEACorrosion, fEAIECprotection, fEANEMAprotection, fEAExTempClass, fEASIL})
            item->IsNotLongerCalculated();
    }

    // Without a model all its figures are cleared and the step ends here. The series data above
    // stay, since they hold for any model of the series.
    if (!r->GetModelFound()) {
        fEAModel->Storno();
        fEAModel->IsNotLongerCalculated();
        fEAFlange->IsNotLongerCalculated();
        for (TModifyParameter* p : {fETorqueMin, fETorqueMax, fETorqueRun, fETorqueStall, fEAWeight,
                                    fEAMinVolt, fEAMaxVolt})
            p->AssignValue(NA(), 0, false);
        ReleaseRecordValue(fEAtMin, false);
        ReleaseRecordValue(fEAtMax, false);
        for (TModifyParameter* p : {fEAEngineSpeed, fEANomPower, fEANomCurrent, fEAMaxCurrent,
                                    fEAStartUpCurrent, fEACosPhi, fEAHandWheelD, fEAHandWheelTurns,
                                    fEAMaxCylShaft, fEAMaxSqShaft, fEAMaxTwoFlatShaft})
            p->AssignValue(NA(), 0, false);
        fEAMotorModel->IsNotLongerCalculated();
        for (TModifyParameter* p : {fEAOperatingTimeMin, fEAOperatingTimeMax, fEAOperatingTimeMin50,
                                    fEAOperatingTimeMax50, fEAOperatingTimeMin60,
                                    fEAOperatingTimeMax60, fEAOutputSpeedMin, fEAOutputSpeedMax})
            p->AssignValue(NA(), 0, false);
        return;
    }

    // The model's name is the database's, also over a changed one.
    fEAModel->IsLookedUpAgain(false);
    fEAModel->SetText(r->GetModel());
    // The torque range is written even when undefined, so the range of the former model cannot be
    // taken for this one's.
    TakeRecordValue(fETorqueMin, true, true, r->GetMinTorque());
    TakeRecordValue(fETorqueMax, true, true, r->GetMaxTorque());
    // A torque the main calculation approximated stays while the record has none.
    if (IsAvail(r->GetRunTorque()) || fETorqueRun->GetInputState() != isCalculated)
        TakeRecordValue(fETorqueRun, false, true, r->GetRunTorque());
    if (IsAvail(r->GetStallTorque()) || fETorqueStall->GetInputState() != isCalculated)
        TakeRecordValue(fETorqueStall, false, true, r->GetStallTorque());
    TakeOperatingTimes();
    const auto take = [](TModifyParameter* Item, Extended Value) {
        TakeRecordValue(Item, false, true, Value);
    };
    // From here on a missing figure withdraws the old database value, and one the user modified is
    // kept.
    take(fEAWeight, r->GetWeight());
    take(fEAMinVolt, r->GetMinVolt());
    take(fEAMaxVolt, r->GetMaxVolt());
    TakeRecordValue(fEAtMin, true, false, r->GetMinTemp());
    TakeRecordValue(fEAtMax, true, false, r->GetMaxTemp());
    take(fEAEngineSpeed, r->GetEngineSpeed());
    take(fEANomPower, r->GetNomPower());
    take(fEANomCurrent, r->GetNomCurrent());
    take(fEAMaxCurrent, r->GetMaxCurrent());
    take(fEAStartUpCurrent, r->GetStartUpCurrent());
    take(fEACosPhi, r->GetCosPhi());
    take(fEAHandWheelD, r->GetHandWheelD());
    take(fEAHandWheelTurns, r->GetHandWheelTurns());
    take(fEAMaxCylShaft, r->GetMaxCylShaft());
    take(fEAMaxSqShaft, r->GetMaxSqShaft());
    take(fEAMaxTwoFlatShaft, r->GetMaxTwoFlatShaft());
    TakeRecordText(fEAMotorModel, r->GetMotorModel(), true);
}
