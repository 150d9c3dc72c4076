#include "modules/actuatedvalves/MCMActValve.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/uODCF.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"

#include <QStringView>

#include <vector>

using namespace BasicDecl;
using namespace ActValveItemKinds;

namespace {

// Volts: a mains type takes no voltage beyond its bound.
constexpr Extended cMinThreePhaseVoltage = 200;
constexpr Extended cMaxSinglePhaseVoltage = 300;
constexpr Extended cMaxDCVoltage = 100;
// An electric actuator without stall or run torques of its own: these
// shares of its larger settable torque.
constexpr Extended cStallShare = 2;
constexpr Extended cRunShare = 0.3L;

// The captions of the spring and the air torques for one fail-safe action:
// start, run, end, run at the start angle, run at the end angle.
struct TTorqueCaptions {
    const char16_t* Start;
    const char16_t* Run;
    const char16_t* End;
    const char16_t* RunBa;
    const char16_t* RunBaEnd;
};

constexpr TTorqueCaptions cAirClosesCaptions{
    u"Luft schliesst, Anfang", u"Luft schliesst, Lauf", u"Luft schliesst, Ende",
    u"Luft schliesst, Lauf (θ,BTO)", u"Luft schliesst, Lauf (θ,ETO)"};
constexpr TTorqueCaptions cAirOpensCaptions{u"Luft oeffnet, Anfang", u"Luft oeffnet, Lauf",
                                            u"Luft oeffnet, Ende", u"Luft oeffnet, Lauf (θ,BTO)",
                                            u"Luft oeffnet, Lauf (θ,ETO)"};
constexpr TTorqueCaptions cSpringCaptions{u"Federdrehmoment Anfang", u"Federdrehmoment Lauf",
                                          u"Federdrehmoment Ende", u"Federdrehmoment Lauf (θ,BTO)",
                                          u"Federdrehmoment Lauf (θ,ETO)"};
constexpr TTorqueCaptions cAirCaptions{u"Luftdrehmoment Anfang", u"Luftdrehmoment Lauf",
                                       u"Luftdrehmoment Ende", u"Luftdrehmoment Lauf (θ,BTO)",
                                       u"Luftdrehmoment Lauf (θ,ETO)"};

void SetCaptions(const TTorqueCaptions& Captions, TCalcItem* Start, TCalcItem* StartReq,
                 TCalcItem* Run, TCalcItem* RunReq, TCalcItem* End, TCalcItem* EndReq,
                 TCalcItem* RunBa, TCalcItem* RunBaReq, TCalcItem* RunBaEnd,
                 TCalcItem* RunBaEndReq) {
    const auto set = [](const char16_t* Caption, TCalcItem* A, TCalcItem* B) {
        const QString text = QString::fromUtf16(Caption);
        A->SetCaption(text);
        B->SetCaption(text);
    };
    set(Captions.Start, Start, StartReq);
    set(Captions.Run, Run, RunReq);
    set(Captions.End, End, EndReq);
    set(Captions.RunBa, RunBa, RunBaReq);
    set(Captions.RunBaEnd, RunBaEnd, RunBaEndReq);
}

} // namespace

TMCMActValve::TMCMActValve(QObject* AOwner) : TCustomMCMMaterial(AOwner) {
#define AV_ITEM(Name, Kind, Quantity, Caption, Short, Values, DocName)                                      \
    f##Name = MakeItem<AV_CLASS_##Kind>(this, Quantity, Caption, Short, Values);
#include "modules/actuatedvalves/MCMActValveItems.h"
#undef AV_ITEM
    // The engineer may replace the approximated electric torques.
    fETorqueRun->SetCanBeOverruled(true);
    fETorqueStall->SetCanBeOverruled(true);
    BuildParameterList();
    fDesActing->SetVisibleIndexes(TVisibleSwitchIndexes{actSpring, actDouble});
    fDesDriveMedium->SetVisibleIndexes(TVisibleSwitchIndexes{drPneumatic, drHydraulic, drElectric});
}

TMCMActValve::~TMCMActValve() {
    SetActive(false);
}

void TMCMActValve::ApproximateETorques() {
    if (GetIsLoading() || !GetActive()) return;
    const Extended lo = fETorqueMin->GetValue(), hi = fETorqueMax->GetValue();
    const Extended base = !MathUtil::IsAvail(lo) || (MathUtil::IsAvail(hi) && hi >= lo) ? hi : lo;
    const tEActuatorDescription* r = fEAModelName->GetEActuatorDescription();
    // A torque of the record or of the engineer stays.
    const auto approximate = [&](TModifyParameter* Item, Extended Recorded, Extended Share) {
        if (r->GetModelFound() && MathUtil::IsAvail(Recorded)) return;
        if (Item->GetOverruled() || Item->GetModified()) return;
        Item->SetValue(MathUtil::IsAvail(base) ? Share * base : MathUtil::NA());
        if (MathUtil::IsAvail(base)) {
            Item->SetInputState(isCalculated);
            Item->SetCanBeOverruled(true);
        }
    };
    approximate(fETorqueStall, r->GetStallTorque(), cStallShare);
    approximate(fETorqueRun, r->GetRunTorque(), cRunShare);
    if (MathUtil::IsAvail(fETorqueStall->GetValue()) &&
        fETorqueStall->GetInputState() == isCalculated) {
        CreateMessage(3003, std::vector<TCalcItem*>{fETorqueStall, fETorqueMax}, {2}, 0);
        CreateMessage(1846, std::vector<TCalcItem*>{fETorqueStall}, 0);
    }
    if (MathUtil::IsAvail(fETorqueRun->GetValue()) &&
        fETorqueRun->GetInputState() == isCalculated) {
        CreateMessage(2607, std::vector<TCalcItem*>{fETorqueRun}, 0);
        CreateMessage(1846, std::vector<TCalcItem*>{fETorqueRun}, 0);
    }
}

void TMCMActValve::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCustomMCMMaterial::CalcEvent(Event, Info);
    if (!Info || IsDestroying() || GetCreating()) return;
    if (Event == ceUpdateState && (Info == fETorqueStall || Info == fETorqueRun)) {
        ApproximateETorques();
        return;
    }
    if (Event != ceValueFieldChange) return;
    if (Info == fDesCurrentType) {
        CheckVoltageForMains();
    } else if (Info == ft1Min) {
        // The correction settings show temperatures in the unit of the document.
        fSSF->GetODCFDescription()->SetTempUnitNo(ft1Min->GetRootUnitNo());
    } else if (Info == fFailSafe) {
        CaptionTorquesByFailSafe();
    }
}

void TMCMActValve::CheckVoltageForMains() {
    const Extended u = fVoltage->GetValue();
    if (!MathUtil::IsAvail(u)) return;
    bool fits = true;
    switch (fDesCurrentType->GetSwitchStatus()) {
    case ctAC3:
        fits = u >= cMinThreePhaseVoltage;
        break;
    case ctAC1:
        fits = u <= cMaxSinglePhaseVoltage;
        break;
    case ctDC:
        fits = u <= cMaxDCVoltage;
        break;
    default:
        break;
    }
    if (!fits) fVoltage->SetText(QString());
}

void TMCMActValve::CaptionTorquesByFailSafe() {
    const TTorqueCaptions* spring = &cSpringCaptions;
    const TTorqueCaptions* air = &cAirCaptions;
    switch (fFailSafe->GetSwitchStatus()) {
    case fsDALeft:
        spring = &cAirClosesCaptions;
        air = &cAirOpensCaptions;
        break;
    case fsDARight:
        spring = &cAirOpensCaptions;
        air = &cAirClosesCaptions;
        break;
    default:
        break;
    }
    SetCaptions(*spring, fSTS, fSTSReq, fSTR, fSTRReq, fSTE, fSTEReq, fSTRba, fSTRbaReq, fSTRbaEnd,
                fSTRbaEndReq);
    SetCaptions(*air, fATS, fATSReq, fATR, fATRReq, fATE, fATEReq, fATRba, fATRbaReq, fATRbaEnd,
                fATRbaEndReq);
}
