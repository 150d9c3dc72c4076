#include "modules/actuatedvalves/CMActValveDB.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Classes.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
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
#include <memory>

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
    TTorqueSet Set;
    TModifyParameter* Net;
    TModifyParameter* Gross;
    TOutputParameter* Factor;
};

template <class E> std::unique_ptr<TStringList> ListOfCaptions(const TCaptions<E>& Captions) {
    auto list = std::make_unique<TStringList>();
    for (const char16_t* caption : Captions)
        list->Add(QString::fromUtf16(caption));
    return list;
}

} // namespace

TCMActValveDB::TCMActValveDB(QObject* AOwner)
    : TCalcModule(AOwner), fThetaba(NA()), fThetabaEnd(NA()), fODCF(std::make_unique<TODCF>()) {
#define AVDB_ITEM(Name, Kind, Quantity, Values)                                                    \
    f##Name = MakeItem<AV_CLASS_##Kind>(this, Quantity, u"", u"", Values);
#include "modules/actuatedvalves/CMActValveDBItems.h"
#undef AVDB_ITEM
    BuildParameterList();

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

TCMActValveDB::~TCMActValveDB() {
    SetActive(false);
}

// ---- lists --------------------------------------------------------------------------------

void TCMActValveDB::InitialFillFlanges() {
    FlangeFullList = std::make_unique<TStringList>();
    {
        TSyncWriteLocker lock(DMActValve::ThreadSyncActValve());
        TDataListSwitch* const flanges[] = {fVFlange, fAFlange, fEAFlange};
        CompCalcLink::TryFinally(
            [&] {
                for (TDataListSwitch* s : flanges)
                    s->ClearValues();
                TClientDataSet* table = DMActValve::DataModuleActValve()->FAVVFlange;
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
    ExGroupIECFullList = ListOfCaptions(cExClassNEC505IEC);
    fEAExGroupIEC->ClearValues();
    fEAExGroupIEC->AssignValues(*ExGroupIECFullList);
    ExGroupNECFullList = ListOfCaptions(cExclassNEC500);
    fEAExGroupNEC->ClearValues();
    fEAExGroupNEC->AssignValues(*ExGroupNECFullList);
}

void TCMActValveDB::InitSwitchIndex(TCustomCalcMultiSwitch* Switch, const QString& Text,
                                    bool SelectTopIfNone) {
    if (GetIsLoading()) return;
    if (Switch->GetValueCount() == 1) {
        Switch->SetSwitchStatus(0);
        return;
    }
    Switch->SetSwitchStatus(-1);
    Switch->SetText(QString());
    Switch->SetSwitchStatus(Switch->IndexOfText(Text));
    if (SelectTopIfNone && Switch->GetSwitchStatus() == -1 && Switch->GetValueCount() > 1)
        Switch->SetSwitchStatus(0);
}

void TCMActValveDB::RefreshRestrictedList(TDataListSwitch* Switch, const TStringList& Wanted,
                                          bool& LookedUp, const QString& Reselect) {
    if (Wanted.Text() == Switch->GetValueList()->Text()) return;
    Switch->AssignValues(Wanted);
    Switch->CheckVisibleIndexes();
    LookedUp = Switch->GetValueCount() == 1;
    InitSwitchIndex(Switch, Reselect, false);
    UpdateState(Switch);
}

// ---- look-up rules ------------------------------------------------------------------------

void TCMActValveDB::TakeRecordText(TCalcItem* Item, const QString& Text, bool Deny) {
    if (Item->GetModified()) return;
    if (Text.isEmpty()) {
        Item->StornoDataValue();
        return;
    }
    Item->IsLookedUpAgain(Deny);
    Item->SetText(Text);
}

void TCMActValveDB::TakeRecordValue(TCalcParameter* Item, bool Always, bool Deny, Extended X) {
    if (Item->GetModified()) return;
    if (!Always && !IsAvail(X)) {
        Item->StornoDataValue();
        return;
    }
    Item->IsLookedUpAgain(Deny);
    Item->AssignValue(X, 0, false);
}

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

void TCMActValveDB::TakeRecordFlag(TCalcSwitch* Item, int32_t Value, bool Always, bool Deny) {
    if (Item->GetModified()) return;
    if (!Always && Value != 1 && Value != 2) {
        Item->StornoDataValue();
        return;
    }
    Item->IsLookedUpAgain(Deny);
    Item->SetChecked(Value == 2);
}

void TCMActValveDB::TakeRecordIndexOrClear(TCustomCalcMultiSwitch* Item, int32_t Index,
                                           bool Always) {
    if (Item->GetModified()) return;
    if (!Always && Index == -1) {
        Item->StornoDataValue();
        return;
    }
    Item->IsLookedUpAgain(true);
    Item->SetSwitchStatus(Index);
    if (Index == -1 && !Item->GetText().isEmpty()) Item->SetText(QString());
}

void TCMActValveDB::TakeRecordIECProtection(TCustomCalcMultiSwitch* Item, int32_t Number,
                                            bool Deny) {
    if (Item->GetModified()) return;
    Item->IsLookedUpAgain(Deny);
    const teProtectionClassIEC ip =
        uActValveFormula::IECProtectionOfString(QString::number(Number));
    Item->SetText(QString::fromUtf16(cProtectionClassIEC[ip]));
}

void TCMActValveDB::ReleaseRecordValue(TCalcItem* Item, bool Clear) {
    if (Item->GetInputState() == isUser) return;
    if (Clear) Item->Storno();
    Item->IsNotLongerCalculated();
}

// ---- correction settings ------------------------------------------------------------------

void TCMActValveDB::SetODCFFromDatabase(bool Value) {
    if (Value == fODCFFromDatabase) return;
    fODCFFromDatabase = Value;
    if (Value) return;
    TODCFSettings* settings = fSeatMaterial->GetActValveDescription()->GetODCFSettings();
    settings->RestoreDefaultValues();
    fSSF->SetODCFDescription(settings);
    ActualizeODCFSettings();
}

void TCMActValveDB::ActualizeODCFSettings() {
    fODCF->SetSettings(fSSF->GetODCFDescription());
    fODCF->Recalculate();
    Calculate();
}

// ---- events -------------------------------------------------------------------------------

void TCMActValveDB::UncheckOthers(TCalcSwitch* Checked, TCalcSwitch* A, TCalcSwitch* B) {
    if (!Checked->GetChecked()) return;
    A->SetChecked(false);
    B->SetChecked(false);
}

void TCMActValveDB::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Info && !IsDestroying() && !GetCreating()) {
        const QString text = Info->GetText();
        if (Event == ceFieldChange) {
            if (Info == fSeatMaterial)
                CheckVFlangeList(false);
            else if (Info == fAModel)
                CheckAFlangeList();
            else if (Info == fEAModelName)
                CheckEAFlangeList();
        } else if (Event == ceValueFieldChange) {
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
                GetThetaTorques();
                ShowTorques();
            } else if (Info == fODC_NonLubricating)
                UncheckOthers(fODC_NonLubricating, fODC_Lubricating, fODC_StickingService);
            else if (Info == fODC_Lubricating)
                UncheckOthers(fODC_Lubricating, fODC_NonLubricating, fODC_StickingService);
            else if (Info == fODC_StickingService)
                UncheckOthers(fODC_StickingService, fODC_Lubricating, fODC_NonLubricating);
        } else if (Event == ceUpdateState && Info == fMAST) {
            GetStemDataFromDB(fVStemMaterial->GetText());
        }
    }
    TCalcModule::CalcEvent(Event, Info);
}

void TCMActValveDB::DoAfterTranslate() {
    TCustomCalcMultiSwitch* const switches[] = {
        fVManufacturer,  fVSeries,       fVPN,           fVSize,   fSeatMaterial,
        fAddDescription, fVStemMaterial, fAManufacturer, fASeries, fAModel,
        fEAManufacturer, fEASeries,      fEAModelName};
    std::array<int32_t, std::size(switches)> indexes{};
    for (std::size_t i = 0; i < std::size(switches); ++i)
        indexes[i] = switches[i]->GetSwitchStatus();
    TCalcModule::DoAfterTranslate();
    for (std::size_t i = 0; i < std::size(switches); ++i) {
        TCustomCalcMultiSwitch* s = switches[i];
        if (s->GetInputState() == isDataBase && s->GetValueCount() > 0 && indexes[i] >= 0 &&
            indexes[i] < s->GetValueCount())
            s->SetText(s->GetValueOfIndex(indexes[i]));
    }
}

// ---- calculation --------------------------------------------------------------------------

void TCMActValveDB::FeedCorrection() {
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

void TCMActValveDB::CalculateCorrection() {
    const bool use = fUseODCCorrection->GetChecked();
    TCalcItem* const conditions[] = {
        fODC_NonCleanService, fODC_NonLubricating, fODC_StickingService, fODC_Slurries,
        fODC_Lubricating,     fODC_Chrystallizing, fLongStandStillTime};
    if (use)
        MakeUtilized(conditions);
    else
        MakeNotUtilized(conditions);
    if (use) FeedCorrection();

    const TCorrectedTorque torques[] = {
        {ttBTO, fBTOnet, fBTO, fCF_BTO}, {ttRTO, fRTOnet, fRTO, fCF_RTO},
        {ttETO, fETOnet, fETO, fCF_ETO}, {ttBTC, fBTCnet, fBTC, fCF_BTC},
        {ttRTC, fRTCnet, fRTC, fCF_RTC}, {ttETC, fETCnet, fETC, fCF_ETC}};
    for (const TCorrectedTorque& t : torques)
        fODCF->SetNetValue(t.Set, t.Net->GetValue());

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
    for (const auto& f : fluids)
        SetODCFactorItem(f.Item, fODCF->GetODCFFluidFactor(f.Fluid), f.Condition->GetChecked());
    SetODCFactorItem(fODCF_LongStandStill, fODCF->GetODCFTimeFactor(),
                     IsAvail(fLongStandStillTime->GetValue()));
    const Extended tMin = fODCF->GetODCFTempFactor(totMin);
    const Extended tMax = fODCF->GetODCFTempFactor(totMax);
    const Extended temperature =
        IsAvail(tMin) && IsAvail(tMax) ? std::max(tMin, tMax) : (IsAvail(tMin) ? tMin : tMax);
    SetODCFactorItem(fODCF_Temperature, temperature, IsAvail(ft1Min->GetValue()));

    fODCF->SetManualTimeCorrection(fODCF_LongStandStill->GetValue(),
                                   fODCF_LongStandStill->GetModified());
    fODCF->SetManualTempCorrection(fODCF_Temperature->GetValue(), fODCF_Temperature->GetModified());
    for (const auto& f : fluids)
        fODCF->SetManualFluidCorrection(f.Item->GetValue(), f.Item->GetModified(), f.Fluid);

    for (const TCorrectedTorque& t : torques) {
        t.Gross->AssignValue(use ? fODCF->GetGrossValue(t.Set) : fODCF->GetNetValue(t.Set), 0,
                             false);
        t.Factor->AssignValue(use ? fODCF->GetODCFactor(t.Set) : 1.0L, 0, false);
    }
    fBTOba->AssignValue(fBTO->GetValue(), 0, false);
    fBTCba->AssignValue(fBTC->GetValue(), 0, false);
    fETCba->AssignValue(fETC->GetValue(), 0, false);
    fETOba->AssignValue(fETO->GetValue(), 0, false);
    for (const TCorrectedTorque& t : torques)
        t.Gross->SetIsApproximated(t.Net->GetIsApproximated());
}

void TCMActValveDB::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            CalculateCorrection();
            CalculateValveStep();
            CalculateDriveMediumStep();
            CalculateActuatorStep();
            CalculateEActuatorStep();
            fScotchYokeType->SetUtilized(fAType->GetSwitchStatus() == atScotchYoke);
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

// ---- the look-ups of the valve, actuator and electric-actuator databases ----------------

void TCMActValveDB::GetVManufacturerFromDB(const QString&) {}
void TCMActValveDB::GetVSeriesFromDB(const QString&) {}
void TCMActValveDB::GetVDNFromDB(const QString&) {}
void TCMActValveDB::GetVPNFromDB(const QString&) {}
void TCMActValveDB::GetVSeatMaterialFromDB(const QString&) {}
void TCMActValveDB::GetValveFromDB(const QString&) {}
void TCMActValveDB::GetVFlangeFromDB(const QString&) {}
void TCMActValveDB::GetStemDataFromDB(const QString&) {}
void TCMActValveDB::GetAManufacturerFromDB(const QString&) {}
void TCMActValveDB::GetASeriesFromDB(const QString&) {}
void TCMActValveDB::GetActuatorFromDB(const QString&) {}
void TCMActValveDB::GetAFlangeFromDB(const QString&) {}
void TCMActValveDB::GetEAManufacturerFromDB(const QString&) {}
void TCMActValveDB::GetEASeriesFromDB(const QString&) {}
void TCMActValveDB::GetEActuatorFromDB(const QString&) {}
void TCMActValveDB::GetEAFlangeFromDB(const QString&) {}
void TCMActValveDB::GetThetaTorques() {}
void TCMActValveDB::ShowTorques() {}
void TCMActValveDB::CheckVFlangeList(bool) {}
void TCMActValveDB::CheckAFlangeList() {}
void TCMActValveDB::CheckEAFlangeList() {}
void TCMActValveDB::FillVManufacturer() {}
void TCMActValveDB::FillAManufacturer() {}
void TCMActValveDB::FillEAManufacturer() {}
void TCMActValveDB::CalculateValveStep() {}
void TCMActValveDB::CalculateDriveMediumStep() {}
void TCMActValveDB::CalculateActuatorStep() {}
void TCMActValveDB::CalculateEActuatorStep() {}
