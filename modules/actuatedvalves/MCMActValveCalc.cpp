// The calculation of the actuated-valve main module: torques with safety
// factor, the torques required of the actuator, margins, the items in use
// for the requested drive, and the checks of valve and actuator.
#include "modules/actuatedvalves/MCMActValve.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/uActValveFormula.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"

#include <cmath>
#include <utility>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Temperatures may pass the limits by this much (kelvin or degrees Celsius).
constexpr Extended cTemperatureSlack = 2;
// Relative slack of "greater than" tests of torques and pressures.
constexpr Extended cSlack = 1.001L;

// A result: a calculated value, not marking the item used.
void SetResult(TCalcParameter* Item, Extended Value) {
    if (auto* m = qobject_cast<TModifyParameter*>(Item))
        m->AssignCalculatedValue(Value, false);
    else
        Item->AssignValue(Value, 0, false);
}

// t, s·t with a factor, undefined without t.
Extended SafetyProduct(Extended s, Extended t) {
    if (!IsAvail(t)) return NA();
    return IsAvail(s) ? s * t : t;
}

// Per cent of A over B, rounded to the nearest integer after taking half a
// per cent off, halves to even.
Extended Margin(Extended A, Extended B) {
    if (!MathUtil::AreAvail({A, B})) return NA();
    return std::nearbyint((A / B - 1) * 100 - 0.5L);
}

Extended Largest(std::initializer_list<TCalcParameter*> Items) {
    Extended largest = NA();
    for (const TCalcParameter* p : Items) {
        const Extended v = p->GetValue();
        if (IsAvail(v) && (!IsAvail(largest) || v > largest)) largest = v;
    }
    return largest;
}

Extended Calc(const TCalcParameter* P) {
    return P->GetCalcValue();
}

bool Both(Extended A, Extended B) {
    return MathUtil::AreAvail({A, B});
}

} // namespace

void TMCMActValve::Post(int32_t No, TCalcItem* At, std::initializer_list<TCalcItem*> Links) {
    std::vector<TCalcItem*> items{At};
    for (TCalcItem* link : Links)
        if (link != At) items.push_back(link);
    CreateMessage(No, items, 0);
}

void TMCMActValve::PostBoth(int32_t No, TCalcItem* A, TCalcItem* B) {
    Post(No, A, {B});
    Post(No, B, {A});
}

void TMCMActValve::Requirement(bool Flag, TCalcItem* Act, TCalcItem* Req, int32_t No) {
    if (!Flag) {
        Act->SetDetailLevel(dlHigh);
        return;
    }
    Post(No, Req, {Act, Req});
    Post(No, Act, {Act, Req});
    Act->SetDetailLevel(dlLow);
    Req->SetDetailLevel(dlLow);
}

void TMCMActValve::Calculate() {
    if (!GetActive()) return;
    const int32_t entries = fAddDescription->GetValueCount();
    fAddDescription->SetUtilized(
        fVSize->GetInputState() == isDataBase &&
        (entries > 1 || (entries == 1 && !fAddDescription->GetText().isEmpty())));
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            // The base's calculation first: it clears the module's messages.
            TCustomMCMMaterial::Calculate();
            const bool theta = IsAvail(Calc(fTheta));
            const bool thetaEnd = IsAvail(Calc(fThetaEnd));
            fBTObassf->SetDetailLevel(theta ? dlLow : dlInvisible);
            fETCbassf->SetDetailLevel(theta ? dlLow : dlInvisible);
            fBTCbassf->SetDetailLevel(thetaEnd ? dlLow : dlInvisible);
            fETObassf->SetDetailLevel(thetaEnd ? dlLow : dlInvisible);
            for (TModifyParameter* p : {fVtMin, fVtMax, fAtMin, fAtMax})
                p->SetDetailLevel(IsAvail(Calc(p)) ? dlLow : dlHigh);
            if (const QString flange = fVFlange->GetText(); !flange.isEmpty()) {
                fAFlange->SetDetailLevel(fAFlange->GetText() != flange ? dlLow : dlHigh);
                fEAFlange->SetDetailLevel(fEAFlange->GetText() != flange ? dlLow : dlHigh);
            }
            SafetyFactorTorques();
            RequiredTorques();
            TorqueMargins();
            CheckInputs();
            UseItemsOfTheDrive();
            FailSafeChoices();
            if (fDesActing->GetSwitchStatus() > 0 && fActing->GetSwitchStatus() > 0 &&
                fDesActing->GetSwitchStatus() != fActing->GetSwitchStatus())
                PostBoth(3001, fActing, fDesActing);
            if (fDesDriveMedium->GetSwitchStatus() > 0 && fADriveMedium->GetSwitchStatus() > 0 &&
                fDesDriveMedium->GetSwitchStatus() != fADriveMedium->GetSwitchStatus())
                PostBoth(3001, fADriveMedium, fDesDriveMedium);
            CheckValveLimits();
            switch (fDesDriveMedium->GetSwitchStatus()) {
            case drPneumatic:
            case drHydraulic:
                CheckPneumaticTemperatures();
                CheckPneumaticTorques();
                break;
            case drElectric:
                CheckElectricRequirements();
                CheckElectricTorques();
                break;
            default:
                break;
            }
            using TRange = std::pair<TCalcParameter*, TCalcParameter*>;
            for (auto [min, max] : {TRange{ftAmbientMin, ftAmbientMax}, TRange{ft1Min, ft1Max}})
                if (const Extended a = Calc(min), b = Calc(max); Both(a, b) && a > cSlack * b)
                    PostBoth(1004, min, max);
        },
        [&] { DoAfterCalculate(); });
}

void TMCMActValve::SafetyFactorTorques() {
    const Extended ssf = fSSF->GetValue();
    const struct {
        TModifyParameter* Ssf;
        TModifyParameter* Torque;
        TModifyParameter* Ba;
    } rows[] = {{fBTOssf, fBTO, fBTObassf}, {fRTOssf, fRTO, nullptr}, {fETOssf, fETO, fETObassf},
                {fBTCssf, fBTC, fBTCbassf}, {fRTCssf, fRTC, nullptr}, {fETCssf, fETC, fETCbassf}};
    for (const auto& r : rows) {
        SetResult(r.Ssf, SafetyProduct(ssf, r.Torque->GetValue()));
        if (r.Ba) SetResult(r.Ba, r.Ssf->GetValue());
    }
    for (const auto& r : rows)
        r.Ssf->SetIsApproximated(r.Torque->GetIsApproximated());
}

void TMCMActValve::RequiredTorques() {
    const int32_t failSafe = fFailSafe->GetSwitchStatus();
    const bool open =
        fDesDriveMedium->GetSwitchStatus() == drElectric || uActValveFormula::FSIsFO(failSafe);
    const bool close = !open && uActValveFormula::FSIsFC(failSafe);
    const bool theta = IsAvail(fTheta->GetValue());
    const bool thetaEnd = IsAvail(fThetaEnd->GetValue());
    const struct {
        TModifyParameter* Req;
        TModifyParameter* Open;
        TModifyParameter* Close;
        bool Given;
    } rows[] = {{fSTSReq, fBTOssf, fBTCssf, true},
                {fSTRReq, fRTOssf, fRTCssf, true},
                {fSTEReq, fETOssf, fETCssf, true},
                {fATSReq, fBTCssf, fBTOssf, true},
                {fATRReq, fRTCssf, fRTOssf, true},
                {fATEReq, fETCssf, fETOssf, true},
                {fSTRbaReq, fBTObassf, fETCbassf, theta},
                {fATRbaReq, fETCbassf, fBTObassf, theta},
                {fSTRbaEndReq, fETObassf, fBTCbassf, thetaEnd},
                {fATRbaEndReq, fBTCbassf, fETObassf, thetaEnd}};
    for (const auto& r : rows) {
        const TModifyParameter* source = open ? r.Open : close ? r.Close : nullptr;
        SetResult(r.Req, source && r.Given ? source->GetValue() : NA());
    }
}

void TMCMActValve::TorqueMargins() {
    const struct {
        TOutputParameter* Margin;
        TModifyParameter* Torque;
        TModifyParameter* Req;
    } rows[] = {{fMarginSTS, fSTS, fSTSReq},       {fMarginSTR, fSTR, fSTRReq},
                {fMarginSTE, fSTE, fSTEReq},       {fMarginATS, fATS, fATSReq},
                {fMarginATR, fATR, fATRReq},       {fMarginATE, fATE, fATEReq},
                {fMarginSTRba, fSTRba, fSTRbaReq}, {fMarginSTRbaEnd, fSTRbaEnd, fSTRbaEndReq},
                {fMarginATRba, fATRba, fATRbaReq}, {fMarginATRbaEnd, fATRbaEnd, fATRbaEndReq}};
    for (const auto& r : rows)
        SetResult(r.Margin, Margin(r.Torque->GetValue(), r.Req->GetValue()));
}

void TMCMActValve::CheckInputs() {
    std::vector<TCalcItem*> items{
        fpMinAirSupply, fpMaxAirSupply, fSSF,           fVManufacturer, fVSeries,        fVPN,
        fVSize,         fSeatMaterial,  fVStemMaterial, fAManufacturer, fEAManufacturer, fASeries,
        fEASeries,      fAModel,        fEAModel,       fVdp,           fBTOnet,         fRTOnet,
        fETOnet,        fETCnet,        fRTCnet,        fBTCnet};
    if (IsAvail(fBTOnet->GetValue())) items.push_back(fMAST);
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{fSTSReq, fSTRReq, fSTEReq, fATSReq, fATRReq, fATEReq,
                                           fBTO, fRTO, fETO, fETC, fRTC, fBTC})
        items.push_back(item);
    if (fUseODCCorrection->GetChecked())
        for (TCalcItem* item :
             std::initializer_list<TCalcItem*>{fLongStandStillTime, ft1Min, ft1Max})
            items.push_back(item);
    if (IsAvail(fTheta->GetValue())) items.push_back(fTheta);
    const bool thetaEnd = IsAvail(fThetaEnd->GetValue());
    if (thetaEnd) items.push_back(fThetaEnd);
    fThetaEnd->SetDetailLevel(thetaEnd ? dlLow : dlHigh);
    CheckParameters(items, false);
}

void TMCMActValve::UseItemsOfTheDrive() {
    const std::vector<TCalcItem*> electric{fEAManufacturer,
                                           fEASeries,
                                           fEAModelName,
                                           fEAModel,
                                           fDesDutyClass,
                                           fDesEActuatorType,
                                           fDesCurrentType,
                                           fDesCurrentFrequency,
                                           fExClassType,
                                           fDesExClassNEC505IEC,
                                           fDesExClassNEC500,
                                           fDesExClassTemp,
                                           fProtectionClassType,
                                           fDesProtectionClassNema,
                                           fDesProtectionClassIEC,
                                           fDesCorrosionClass,
                                           fDesEFailSafe,
                                           fDesOperatingTime,
                                           fMaxOpT60,
                                           fMinOpT60,
                                           fMaxOpT50,
                                           fMinOpT50,
                                           fDesOutputSpeed,
                                           fVoltage,
                                           fDesSIL,
                                           fSelfLocking,
                                           fConsiderStallTorque,
                                           fEACurrentType,
                                           fEAFlange,
                                           fEAWeight,
                                           fEAMinVolt,
                                           fEAMaxVolt,
                                           fEAtMin,
                                           fEAtMax,
                                           fEANomPower,
                                           fEANomCurrent,
                                           fEAMaxCurrent,
                                           fEAStartUpCurrent,
                                           fEACosPhi,
                                           fEAHandWheelD,
                                           fEAHandWheelTurns,
                                           fEAMaxCylShaft,
                                           fEAMaxSqShaft,
                                           fEAMaxTwoFlatShaft,
                                           fEAMotorModel,
                                           fEAEngineSpeed,
                                           fEAType,
                                           fEADuty,
                                           fEAFailSafe,
                                           fEACorrosion,
                                           fEAIECprotection,
                                           fEANEMAprotection,
                                           fEAExTempClass,
                                           fEASIL,
                                           fEAExGroupIEC,
                                           fEAExGroupNEC,
                                           fETorqueMin,
                                           fETorqueMax,
                                           fETorqueRun,
                                           fETorqueStall,
                                           fETorquePreSet,
                                           fEAOperatingTimeMin,
                                           fEAOperatingTimeMax,
                                           fEAOutputSpeedMin,
                                           fEAOutputSpeedMax};
    const std::vector<TCalcItem*> pneumatic{fAManufacturer,
                                            fASeries,
                                            fAModel,
                                            fDesActing,
                                            fFailSafe,
                                            fpMinAirSupply,
                                            fpMaxAirSupply,
                                            fpMinActuatorSupply,
                                            fpMaxActuatorSupply,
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
                                            fMaxAirTorque,
                                            fSTSmax,
                                            fSTRmax,
                                            fSTEmax,
                                            fATSmax,
                                            fATRmax,
                                            fATEmax,
                                            fSTSReq,
                                            fSTRReq,
                                            fSTRbaReq,
                                            fSTRbaEndReq,
                                            fSTEReq,
                                            fATSReq,
                                            fATRReq,
                                            fATRbaReq,
                                            fATRbaEndReq,
                                            fATEReq,
                                            fp0ATS,
                                            fp0ATR,
                                            fp0ATE,
                                            fmATS,
                                            fmATR,
                                            fmATE,
                                            fAFlange,
                                            fAWeight,
                                            fMAWP,
                                            fAirVolumeOpen,
                                            fAirVolumeClose,
                                            fADriveMediumQuality,
                                            fAType,
                                            fArea,
                                            fSprings,
                                            fActing,
                                            fAppAirSupplyPressureMin,
                                            fAppAirSupplyPressureMax,
                                            fTravelTimeOpen,
                                            fTravelTimeClose,
                                            fResponseTimeOpen,
                                            fResponseTimeClose,
                                            fAtMin,
                                            fAtMax};
    const std::vector<TCalcItem*> doubleActing{fDAFailSafe, fp0ATS2, fp0ATR2, fp0ATE2,
                                               fmATS2,      fmATR2,  fmATE2};
    const auto use = [](TCalcItem* Item, bool Value) { Item->SetUtilized(Value); };
    switch (fDesDriveMedium->GetSwitchStatus()) {
    case drPneumatic:
    case drHydraulic:
        MakeNotUtilized(electric);
        MakeUtilized(pneumatic);
        for (TCalcItem* item : doubleActing)
            use(item, fDesActing->GetSwitchStatus() == actDouble);
        if (!uActValveFormula::FSIsValid(fFailSafe->GetSwitchStatus())) Post(101, fFailSafe);
        if (fDesActing->GetSwitchStatus() == actUndef) Post(101, fDesActing);
        break;
    case drElectric: {
        MakeNotUtilized(pneumatic);
        MakeNotUtilized(doubleActing);
        MakeUtilized(electric);
        const int32_t current = fDesCurrentType->GetSwitchStatus();
        const int32_t ex = fExClassType->GetSwitchStatus();
        const int32_t protection = fProtectionClassType->GetSwitchStatus();
        const int32_t type = fDesEActuatorType->GetSwitchStatus();
        use(fDesCurrentFrequency, current >= 0 && current < ctDC);
        use(fDesExClassNEC505IEC, ex == ectNEC505IEC);
        use(fDesExClassNEC500, ex == ectNEC500);
        use(fDesExClassTemp, ex == ectNEC505IEC || ex == ectNEC500);
        use(fDesProtectionClassNema, protection == pctNEMA);
        use(fDesProtectionClassIEC, protection == pctIECIP);
        for (TCalcItem* item :
             std::initializer_list<TCalcItem*>{fDesOperatingTime, fMaxOpT60, fMinOpT60, fMaxOpT50,
                                               fMinOpT50, fEAOperatingTimeMin, fEAOperatingTimeMax})
            use(item, type == eatPartTurn);
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{
                 fEAOutputSpeedMin, fEAOutputSpeedMax, fDesOutputSpeed})
            use(item, type == eatMultiturn);
        break;
    }
    default:
        for (TCalcItem* item : electric)
            use(item, item == fEAIECprotection || item == fEANEMAprotection);
        MakeNotUtilized(pneumatic);
        MakeNotUtilized(doubleActing);
        Post(101, fDesDriveMedium);
        break;
    }
}

void TMCMActValve::FailSafeChoices() {
    const int32_t index = fFailSafe->GetSwitchStatus();
    switch (fDesActing->GetSwitchStatus()) {
    case actSpring:
        fFailSafe->SetCaption(QStringLiteral("Sicherheitsstellung"));
        fFailSafe->SetVisibleIndexes(TVisibleSwitchIndexes{fsUndef, fsFC, fsFO});
        if (index < fsUndef || index > fsFO)
            fFailSafe->SetSwitchStatus(index == fsDALeft ? fsFC : index == fsDARight ? fsFO : 0);
        break;
    case actDouble:
        fFailSafe->SetCaption(QStringLiteral("Drehrichtung des Antriebs"));
        fFailSafe->SetVisibleIndexes(TVisibleSwitchIndexes{fsUndef, fsDALeft, fsDARight});
        if (index != fsUndef && index != fsDALeft && index != fsDARight)
            fFailSafe->SetSwitchStatus(index == fsFC ? fsDALeft : index == fsFO ? fsDARight : 0);
        break;
    default:
        fFailSafe->SetVisibleIndexes(TVisibleSwitchIndexes{});
        break;
    }
}

void TMCMActValve::CheckTemperatureRange(TCalcParameter* Min, TCalcParameter* Max) {
    const Extended lo = Calc(Min), hi = Calc(Max);
    const Extended t1Min = Calc(ft1Min), t1Max = Calc(ft1Max);
    if (Both(hi, t1Max) && hi < t1Max - cTemperatureSlack) Post(934, ft1Max, {Max});
    if (Both(lo, t1Min) && lo > t1Min + cTemperatureSlack) Post(935, ft1Min, {Min});
    if (Both(lo, t1Max) && lo > t1Max + cTemperatureSlack) Post(935, ft1Max, {Min});
    if (Both(hi, t1Min) && hi < t1Min - cTemperatureSlack) Post(934, ft1Min, {Max});
}

void TMCMActValve::CheckValveLimits() {
    if (const Extended max = Calc(fVdpMax), dp = Calc(fVdp); Both(max, dp)) {
        if (max < dp / 1.1L)
            Post(934, fVdp, {fVdpMax});
        else if (max < dp / 1.01L)
            Post(932, fVdp, {fVdpMax});
    }
    if (const Extended lo = Calc(fVtMin), hi = Calc(fVtMax); Both(lo, hi) && lo > hi)
        PostBoth(1004, fVtMin, fVtMax);
    CheckTemperatureRange(fVtMin, fVtMax);
    const Extended pMin = Calc(fpMinAirSupply), pMax = Calc(fpMaxAirSupply);
    if (Both(pMin, pMax) && pMin > cSlack * pMax) PostBoth(1004, fpMinAirSupply, fpMaxAirSupply);
    if (const Extended a = Calc(fpMinActuatorSupply); Both(a, pMin) && a > 1.01L * pMin) {
        // The shared pair message names the value that must be larger first.
        for (TCalcItem* at : {static_cast<TCalcItem*>(fpMinActuatorSupply),
                              static_cast<TCalcItem*>(fpMinAirSupply)})
            CreateMessage(1102, std::vector<TCalcItem*>{at, fpMinAirSupply, fpMinActuatorSupply},
                          0);
    }
    if (const Extended a = Calc(fpMaxActuatorSupply); Both(a, pMax) && a < pMax / 1.01L) {
        Post(1004, fpMaxActuatorSupply, {fpMaxAirSupply, fpMaxActuatorSupply});
        Post(1004, fpMaxAirSupply, {fpMaxAirSupply, fpMaxActuatorSupply});
    }
    if (IsAvail(fMAST->GetValue()) && fMAST->GetInputState() == isCalculated) {
        CreateMessage(3003, std::vector<TCalcItem*>{fMAST, fBTOnet}, {4}, 0);
        Post(1846, fMAST);
    }
    const std::initializer_list<TCalcParameter*> torques{fBTOssf, fRTOssf, fETOssf,
                                                         fBTCssf, fRTCssf, fETCssf};
    for (TCalcParameter* p : torques)
        CheckStemTorque(p);
    for (TCalcParameter* p : torques)
        CheckLimit(p, fMaxFlangeTorque);
    for (TCalcParameter* p : torques)
        CheckCoupling(p);
}

void TMCMActValve::CheckStemTorque(TCalcParameter* P) {
    const Extended p = Calc(P), mast = Calc(fMAST);
    if (!Both(p, mast)) return;
    const Extended tol = uActValveFormula::ActuatorRating()->GetMastTolerance();
    if (p > mast * (100 + tol) / 100)
        PostBoth(1004, P, fMAST);
    else if (p > cSlack * mast)
        PostBoth(934, P, fMAST);
}

void TMCMActValve::CheckLimit(TCalcParameter* P, TCalcParameter* Limit) {
    const Extended p = Calc(P), limit = Calc(Limit);
    if (!Both(p, limit)) return;
    const Extended tol = uActValveFormula::ActuatorRating()->GetMastTolerance();
    if (p <= limit * (100 + tol) / 100) return;
    if (Limit == fMaxFlangeTorque && fVFlange->GetInputState() == isUser) {
        Post(1819, fVFlange, {P, fMaxFlangeTorque, fVFlange});
        Post(1819, P, {P, fMaxFlangeTorque, fVFlange});
    } else {
        PostBoth(932, P, Limit);
    }
}

void TMCMActValve::CheckCoupling(TCalcParameter* P) {
    const Extended p = Calc(P), coupling = Calc(fMKMAST);
    if (Both(p, coupling) && p > cSlack * coupling) PostBoth(1004, P, fMKMAST);
}

void TMCMActValve::LimitMargins(std::initializer_list<TCalcParameter*> Torques) {
    const Extended r = Largest(Torques);
    const auto left = [&](TCalcParameter* Limit) {
        const Extended l = Limit->GetValue();
        return IsAvail(r) && IsAvail(l) ? Margin(2 * l - r, l) : NA();
    };
    SetResult(fMarginMAST, left(fMAST));
    SetResult(fMarginFL, left(fMaxFlangeTorque));
    SetResult(fMarginMACT, left(fMKMAST));
}

void TMCMActValve::CheckPneumaticTemperatures() {
    if (fAModel->GetInputState() == isDataBase) CheckTemperatureRange(fAtMin, fAtMax);
}

void TMCMActValve::CheckPneumaticTorques() {
    const std::initializer_list<TCalcParameter*> torques{fSTS, fSTR, fSTE,         fATS,
                                                         fATR, fATE, fMaxAirTorque};
    for (TCalcParameter* p : torques)
        CheckStemTorque(p);
    for (TCalcParameter* p : torques)
        CheckLimit(p, fMaxFlangeTorque);
    for (TCalcParameter* p : torques)
        CheckCoupling(p);
    LimitMargins({fSTS, fSTR, fSTE, fMaxAirTorque});

    const int32_t failSafe = fFailSafe->GetSwitchStatus();
    struct TPair {
        TModifyParameter* Torque;
        TModifyParameter* Source;
        TModifyParameter* Req;
    };
    const std::vector<TPair> close{
        {fSTS, fBTCssf, fSTSReq},       {fSTR, fRTCssf, fSTRReq},
        {fSTE, fETCssf, fSTEReq},       {fATS, fBTOssf, fATSReq},
        {fATR, fRTOssf, fATRReq},       {fATE, fETOssf, fATEReq},
        {fATRba, fBTObassf, fATRbaReq}, {fATRbaEnd, fETObassf, fATRbaEndReq},
        {fSTRba, fETCbassf, fSTRbaReq}, {fSTRbaEnd, fBTCbassf, fSTRbaEndReq}};
    const std::vector<TPair> open{
        {fSTS, fBTOssf, fSTSReq},       {fSTR, fRTOssf, fSTRReq},
        {fSTE, fETOssf, fSTEReq},       {fATS, fBTCssf, fATSReq},
        {fATR, fRTCssf, fATRReq},       {fATE, fETCssf, fATEReq},
        {fATRba, fETCbassf, fATRbaReq}, {fATRbaEnd, fBTCbassf, fATRbaEndReq},
        {fSTRba, fBTObassf, fSTRbaReq}, {fSTRbaEnd, fETObassf, fSTRbaEndReq}};
    const std::vector<TPair>* pairs = uActValveFormula::FSIsFC(failSafe)   ? &close
                                      : uActValveFormula::FSIsFO(failSafe) ? &open
                                                                           : nullptr;
    if (pairs)
        for (const TPair& pair : *pairs)
            if (const Extended a = Calc(pair.Torque), req = Calc(pair.Req);
                Both(a, req) && cSlack * a < req)
                Post(3002, pair.Torque, {pair.Source, pair.Req});

    const Extended appMin = Calc(fAppAirSupplyPressureMin), appMax = Calc(fAppAirSupplyPressureMax);
    const Extended pMin = Calc(fpMinAirSupply), pMax = Calc(fpMaxAirSupply);
    if (Both(appMin, pMin) && appMin > cSlack * pMin) {
        for (TCalcItem* at : {static_cast<TCalcItem*>(fAppAirSupplyPressureMin),
                              static_cast<TCalcItem*>(fpMinAirSupply)})
            CreateMessage(1102,
                          std::vector<TCalcItem*>{at, fpMinAirSupply, fAppAirSupplyPressureMin}, 0);
    }
    if (Both(pMax, appMax) && pMax > cSlack * appMax) {
        Post(1004, fAppAirSupplyPressureMax, {fpMaxAirSupply, fAppAirSupplyPressureMax});
        Post(1004, fpMaxAirSupply, {fpMaxAirSupply, fAppAirSupplyPressureMax});
    }
    if (Both(appMin, appMax) && appMin > cSlack * appMax)
        PostBoth(1004, fAppAirSupplyPressureMin, fAppAirSupplyPressureMax);
}

void TMCMActValve::CheckElectricRequirements() {
    if (fEAModel->GetInputState() != isDataBase) return;
    CheckTemperatureRange(fEAtMin, fEAtMax);

    const int32_t desDuty = fDesDutyClass->GetSwitchStatus();
    const int32_t duty = fEADuty->GetSwitchStatus();
    const auto onOff = [](int32_t i) { return i == dcOnOff || i == dcPositioning; };
    const auto modulating = [](int32_t i) {
        return i == dcModulating || i == dcContinuousModulating;
    };
    Requirement(desDuty >= 1 && duty >= 1 &&
                    ((onOff(desDuty) && modulating(duty)) || (modulating(desDuty) && onOff(duty))),
                fEADuty, fDesDutyClass, 3001);
    Requirement(fDesCurrentType->GetSwitchStatus() != fEACurrentType->GetSwitchStatus(),
                fEACurrentType, fDesCurrentType, 3001);
    Requirement(fDesEActuatorType->GetSwitchStatus() != fEAType->GetSwitchStatus(), fEAType,
                fDesEActuatorType, 3001);

    const auto lower = [](const TCustomCalcMultiSwitch* Act, const TCustomCalcMultiSwitch* Req) {
        return Req->GetSwitchStatus() > 0 && Act->GetSwitchStatus() < Req->GetSwitchStatus();
    };
    const auto group = [&](TCustomCalcMultiSwitch* Act, TCustomCalcMultiSwitch* Req) {
        Requirement(Req->GetSwitchStatus() > 0 && Req->GetText() != Act->GetText(), Act, Req, 3001);
        Requirement(lower(fEAExTempClass, fDesExClassTemp), fEAExTempClass, fDesExClassTemp, 3001);
    };
    switch (fExClassType->GetSwitchStatus()) {
    case ectNEC505IEC:
        group(fEAExGroupIEC, fDesExClassNEC505IEC);
        break;
    case ectNEC500:
        group(fEAExGroupNEC, fDesExClassNEC500);
        break;
    default:
        break;
    }

    const bool protected_ = uActValveFormula::ValidProtection(
        CalcItemAids::Chosen(fProtectionClassType, pctOhne),
        CalcItemAids::Chosen(fDesProtectionClassNema, teProtectionClassNEMA(0)),
        CalcItemAids::Chosen(fDesProtectionClassIEC, pciNA),
        CalcItemAids::Chosen(fEANEMAprotection, teProtectionClassNEMA(0)),
        CalcItemAids::Chosen(fEAIECprotection, pciNA));
    if (protected_) {
        fEANEMAprotection->SetDetailLevel(dlHigh);
        fEAIECprotection->SetDetailLevel(dlHigh);
    } else {
        Requirement(true, fEANEMAprotection, fDesProtectionClassNema, 3001);
        Requirement(true, fEAIECprotection, fDesProtectionClassIEC, 3001);
    }
    Requirement(lower(fEACorrosion, fDesCorrosionClass), fEACorrosion, fDesCorrosionClass, 3001);
    Requirement(lower(fEASIL, fDesSIL), fEASIL, fDesSIL, 3001);

    if (const Extended u = fVoltage->GetValue(); IsAvail(u)) {
        const Extended lo = fEAMinVolt->GetValue(), hi = fEAMaxVolt->GetValue();
        Requirement(IsAvail(lo) && lo > u, fEAMinVolt, fVoltage, 935);
        Requirement(IsAvail(hi) && hi < u, fEAMaxVolt, fVoltage, 934);
    }
    if (const Extended t = fDesOperatingTime->GetValue(); IsAvail(t)) {
        const Extended lo = fEAOperatingTimeMin->GetValue(), hi = fEAOperatingTimeMax->GetValue();
        Requirement(IsAvail(lo) && lo > t, fEAOperatingTimeMin, fDesOperatingTime, 935);
        Requirement(IsAvail(hi) && hi < t, fEAOperatingTimeMax, fDesOperatingTime, 932);
    }
}

void TMCMActValve::CheckElectricTorques() {
    ApproximateETorques();
    CheckStemTorque(fETorqueMin);
    CheckStemTorque(fETorqueRun);
    CheckLimit(fETorqueMax, fMAST);
    CheckLimit(fETorquePreSet, fMAST);
    if (fConsiderStallTorque->GetChecked()) {
        fConsiderStallTorque->SetDetailLevel(dlHigh);
        CheckStemTorque(fETorqueStall);
    } else {
        fConsiderStallTorque->SetDetailLevel(dlLow);
        CheckLimit(fETorqueStall, fMAST);
    }
    const std::initializer_list<TCalcParameter*> torques{fETorqueMin, fETorqueMax, fETorqueRun,
                                                         fETorqueStall, fETorquePreSet};
    for (TCalcParameter* p : torques)
        CheckLimit(p, fMaxFlangeTorque);
    for (TCalcParameter* p : torques)
        CheckCoupling(p);

    TModifyParameter* ref = nullptr;
    const int32_t duty = fDesDutyClass->GetSwitchStatus();
    if (duty == dcModulating || duty == dcContinuousModulating) {
        ref = fETorqueRun;
    } else {
        const Extended lo = fETorqueMin->GetValue(), hi = fETorqueMax->GetValue();
        ref = IsAvail(lo) && IsAvail(hi) ? (lo > hi ? fETorqueMin : fETorqueMax)
              : IsAvail(lo)              ? fETorqueMin
                                         : fETorqueMax;
    }
    LimitMargins({fETorqueMin, fETorqueStall, fETorqueRun});
    if (!IsAvail(ref->GetValue())) return;
    const Extended tref = Calc(ref);
    const struct {
        TModifyParameter* Req;
        TModifyParameter* Source;
    } rows[] = {{fSTSReq, fBTOssf},       {fSTRReq, fRTOssf},        {fSTEReq, fETOssf},
                {fATSReq, fBTCssf},       {fATRReq, fRTCssf},        {fATEReq, fETCssf},
                {fATRbaReq, fETCbassf},   {fATRbaEndReq, fBTCbassf}, {fSTRbaReq, fBTObassf},
                {fSTRbaEndReq, fETObassf}};
    for (const auto& r : rows)
        if (const Extended req = Calc(r.Req); Both(tref, req) && cSlack * tref < req)
            Post(3002, ref, {r.Source});
}
