// The reactions of the safety-valve main module to changes of its items:
// pipe sections, phases and fluid states, the fire case, the pipe sizes that
// follow the valve, captions by standard, and what follows the last
// calculation of a burst.
#include "modules/safetyvalves/MCMSafetyValves.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CCMSubstances.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/safetyvalves/SiRdStepAids.h"
#include "modules/safetyvalves/uFireCase.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <QScopeGuard>

#include <algorithm>
#include <vector>

using CalcItemAids::ChangeVisible;
using SiRdStepAids::SetUse;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// The valve's size steps the pipe up while it is more than this times the
// pipe's inside diameter.
constexpr Extended cValveToPipe = 1.1L;

// Read-only with the detail level, or writable with it.
void Lock(TCalcItem* Item, bool ReadOnly, TEDetailLevel Level) {
    Item->SetReadOnly(ReadOnly);
    Item->SetDetailLevel(Level);
}

} // namespace

void TMCMSafetyValves::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCustomMCMSubstancesPipeFlow::CalcEvent(Event, Info);
    if (!Info) return;
    if (Event == ceBeforeFieldChange) {
        if (Info == Phase()) DoBeforePhaseChanged();
        if (Info == fShowFireCase) {
            // The old state: on means it is being switched off.
            if (fShowFireCase->GetChecked())
                T1()->SetOverruled(false);
            else if (GetIsLoading())
                SetTemperatureStore();
        }
        return;
    }
    if (Event != ceValueFieldChange) return;

    if (Info == P1()) SiRdMainItems::StoreP1OfOldFile(this);
    if (Info == fEnterAPI520) {
        const bool integration = fEnterAPI520->GetSwitchStatus() == eaIntegration;
        fgAPI->SetAndCheckCanBeOverruled(integration);
        fgISO->SetAndCheckCanBeOverruled(integration);
    }
    if (Info == fFireSizingMethod) {
        CheckPhaseAndFireCase();
        fWettedArea->SetCaption(fFireSizingMethod->GetSwitchStatus() == fsmUnwetted
                                    ? QStringLiteral("Oberflaeche")
                                    : QStringLiteral("Benetzte Flaeche"));
    }
    if (Info == fDisplayPhaseOp) {
        switch (fDisplayPhaseOp->GetSwitchStatus()) {
        case cpLiquid:
            fFireSizingMethod->SetSwitchStatus(fsmWetted);
            fFireSizingMethod->SetReadOnly(true);
            break;
        case cpVapour:
        case cpGas:
        case cpSaturated:
            fFireSizingMethod->SetSwitchStatus(fsmUnwetted);
            fFireSizingMethod->SetReadOnly(true);
            break;
        default:
            fFireSizingMethod->SetReadOnly(false);
        }
    }
    if (Info == PipeClass()) {
        CompCalcLink::SetPipeCaptions(fDN1, fPN1, PipeClass(), QStringLiteral(",F"), QString());
        CompCalcLink::SetPipeCaptions(fDNP2, fPNP2, PipeClass(), QStringLiteral(",2"), QString());
        CompCalcLink::SetPipeCaptions(fDNP3, fPNP3, PipeClass(), QStringLiteral(",3"), QString());
        CompCalcLink::SetPipeCaptions(fDNP4, fPNP4, PipeClass(), QStringLiteral(",4"), QString());
    }
    if (Info == fEnterFGas) {
        if (fEnterFGas->GetSwitchStatus() == coYes) {
            fficaSizingFactor->SetOverruled(false);
            fficaSizingFactor->SetInputState(isUser);
        } else {
            fficaSizingFactor->SetInputState(isCalculated);
        }
    }
    if (Info == fShowFireCase) {
        const bool fire = fShowFireCase->GetChecked();
        if (fire) {
            if (GetIsLoading() && IsAvail(ft1Store.Value))
                GetTemperatureStore();
            else
                ft1Store.Value = NA();
        } else {
            T1()->SetOverruled(false);
        }
        CheckPhaseAndFireCase();
        if (fire) {
            QmOrQv()->SetSwitchStatus(0);
            QmOrQvMoist()->SetSwitchStatus(0);
        }
        QmOrQv()->SetReadOnly(fire);
        QmOrQvMoist()->SetReadOnly(fire);
    }
    if (Info == fFluidState) ApplyFluidState();
    if (Info == fNorm) {
        const bool ad2000 = fNorm->GetSwitchStatus() == svAd2000A2;
        fAlphaWLiquid->SetShortCaption(ad2000 ? QStringLiteral(u"αW,L") : QStringLiteral("Kdr,L"));
        fAlphaWGas->SetShortCaption(ad2000 ? QStringLiteral(u"αW,G") : QStringLiteral("Kdr,G"));
        fAlphaWMix->SetShortCaption(ad2000 ? QStringLiteral(u"αW,2") : QStringLiteral("Kdr,2"));
        fAlphaWCalc->SetShortCaption(ad2000 ? QStringLiteral(u"αW,min")
                                            : QStringLiteral("Kdr,min"));
        fkASMELiquid->SetShortCaption(QStringLiteral("Kdr,L"));
        fkASMEGas->SetShortCaption(QStringLiteral("Kdr,G"));
        fAlphaWxLiquid->SetShortCaption(fAlphaWLiquid->GetShortCaption());
        fAlphaWxGas->SetShortCaption(fAlphaWGas->GetShortCaption());
    }
    if (Info == fDNValve1) FollowValveSize(fDNValve1, fDNV1, fDN1, fDiP1);
    if (Info == fDNV2 || Info == DN() || Info == EnterDi() || Info == fManualDN)
        fLineSize->SetChecked(EnterDi()->GetSwitchStatus() == edDnAndPn &&
                              fDNV2->GetText() == DN()->GetText() && !fManualDN->GetChecked());
    if (Info == fDNValve2) FollowValveSize(fDNValve2, fDNV2, DN(), DiP());
    if (Info == fDN1 && fPN1->GetTroubleMaker()) fPN1->SetSwitchStatus(FirstPN1Index());
    if (Info == DN() && PN()->GetTroubleMaker()) PN()->SetSwitchStatus(FirstPNIndex());
    if (Info == fUseSteamEq || Info == SubstanceType() || Info == GasMedium() ||
        Info == fShowUseSteamEq)
        CheckRho1CanBeOverruled();
    if (Info == Phase()) {
        CheckRho1CanBeOverruled();
        CheckPipe();
        CheckPipeP2();
        CheckPipeP3();
        CheckPipeP4();
    }
    if (Info == fUsePipe1) CheckPipeF();
    if (Info == fUsePipe || Info == fNorm) CheckPipe();
    if (Info == fUsePipeP2 || Info == EnterDi()) CheckPipeP2();
    if (Info == fUsePipeP3 || Info == EnterDi()) CheckPipeP3();
    if (Info == fUsePipeP4 || Info == EnterDi()) CheckPipeP4();
    if (Info == fValveFromDatabase || Info == fUsehMax) CheckHSugg();
    if (Info == T1()) fTIns->SetValue(T1()->GetValue());
}

void TMCMSafetyValves::DoAfterLastCalculate(bool Initializing) {
    TCustomMCMSubstancesPipeFlow::DoAfterLastCalculate(Initializing);
    RemoveGhostMessages();
    fCalcCounter = 0;
}

TCCMSubstances2nd* TMCMSafetyValves::SecondSubstance() const {
    // By name: the document that owns it is built on this module.
    QObject* document = parent();
    return document ? document->findChild<TCCMSubstances2nd*>(QStringLiteral("FCCMSubstances2nd"),
                                                              Qt::FindDirectChildrenOnly)
                    : nullptr;
}

void TMCMSafetyValves::RemoveGhostMessages() {
    TCalcMessageContainer* messages = GetCalcMessages();
    if (!messages) return;
    std::vector<TCalcItem*> items{ft2, fpv2, feta2, fkappa2, frho2};
    if (TCCMSubstances2nd* gas = SecondSubstance())
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{gas->Pv1(), gas->T1()})
            if (item) items.push_back(item);
    const auto on = [](const TCalcMessage* Message, const TCalcItem* Item) {
        const TCalcItem* main = Message->GetCalcItem();
        return main && (main == Item || main->GetRootCalcItem() == Item->GetRootCalcItem());
    };
    // Only this module's: other modules post on these items in the same
    // burst, and their messages stand.
    for (int32_t i = messages->GetMessageCount(); i-- > 0;) {
        TCalcMessage* message = messages->GetMessageItem(i);
        if (message->GetCalcModule() != this) continue;
        const bool ghost = (message->GetNo() == 110 && on(message, fp0a)) ||
                           std::any_of(items.begin(), items.end(),
                                       [&](TCalcItem* Item) { return on(message, Item); });
        if (ghost) messages->RemoveCalcMessage(message);
    }
}

// ---- phase change ----

void TMCMSafetyValves::DoBeforePhaseChanged() {
    if (fPhaseChanged || GetIsLoading()) return;
    fPhaseChanged = true;
    fDischargePipeStore = fUsePipe->GetChecked();
    fUsePipe->SetChecked(false);
}

void TMCMSafetyValves::DoAfterPhaseChanged() {
    if (!fPhaseChanged) return;
    fPhaseChanged = false;
    fUsePipe->SetChecked(fDischargePipeStore);
}

void TMCMSafetyValves::ResetPhaseChanged() {
    fPhaseChanged = false;
    fDischargePipeStore = false;
}

// ---- fire case and fluid state ----

void TMCMSafetyValves::SetTemperatureStore() {
    ft1Store.Value = T1()->GetValue();
    ft1Store.Overruled = T1()->GetOverruled();
}

void TMCMSafetyValves::GetTemperatureStore() {
    if (ft1Store.Overruled)
        T1()->OverruleValue(ft1Store.Value, false);
    else
        T1()->SetOverruled(false);
}

void TMCMSafetyValves::CheckPhaseAndFireCase() {
    ChangeVisible(Phase(), {phMixPhaseV, phMixPhaseG}, false);
    if (fShowFireCase->GetChecked()) {
        const tInputState t1State = T1()->GetInputState();
        const auto restore = qScopeGuard([&] { T1()->SetInputState(t1State); });
        fFluidState->SetOptimizedIndex(fsSinglePhase);
        Lock(fFluidState, true, dlInvisible);
        ChangePhase()->SetChecked(false);
        Lock(ChangePhase(), true, dlInvisible);
        Phase()->SetReadOnly(false);
        Phase()->SetOptimizedIndex(phGas);
        Lock(Phase(), true, dlInvisible);
    } else {
        Lock(fFluidState, false, dlLow);
        ChangePhase()->SetReadOnly(false);
        ChangePhase()->SetChecked(true);
        ChangePhase()->SetDetailLevel(dlHigh);
        Lock(Phase(), false, dlLow);
    }
}

void TMCMSafetyValves::ApplyFluidState() {
    const int32_t state = fFluidState->GetSwitchStatus();
    TCCMSubstances2nd* gas = SecondSubstance();
    TCalcConnector* gasConnector = gas ? gas->CalcConnectorSubstancesX() : nullptr;
    if (state == fsSinglePhase) {
        SetTwoFluids(false);
        Lock(fShowFireCase, false, dlLow);
        CheckPhaseAndFireCase();
        Lock(fPhase2, false, dlLow);
        if (const int32_t phase = Phase()->GetSwitchStatus();
            phase == phMixPhaseV || phase == phMixPhaseG)
            Phase()->SetSwitchStatus(phLiquid);
        SetUse({fUsePipe1, fUsePipe}, true);
        if (gasConnector) gasConnector->SetEnabled(false);
        T1()->SetInputState(isUser);
        return;
    }
    if (state != fsTwoPhaseOneFluid && state != fsTwoPhaseTwoFluid) return;
    const bool twoFluids = state == fsTwoPhaseTwoFluid;
    SetTwoFluids(twoFluids);
    // The two-phase states leave no room for the fire case and fix the phases.
    fShowFireCase->SetChecked(false);
    Lock(fShowFireCase, true, dlInvisible);
    ChangePhase()->SetChecked(false);
    Lock(ChangePhase(), true, dlInvisible);
    const int32_t phase = twoFluids ? phMixPhaseG : phMixPhaseV;
    ChangeVisible(Phase(), {phase}, true);
    Phase()->SetSwitchStatus(phase);
    Lock(Phase(), true, dlInvisible);
    fPhase2->SetSwitchStatus(phGas);
    Lock(fPhase2, true, dlInvisible);
    fUsePipe1->SetChecked(false);
    fUsePipe->SetChecked(false);
    SetUse({fUsePipe1, fUsePipe}, false);
    if (gasConnector) gasConnector->SetEnabled(twoFluids);
}

void TMCMSafetyValves::SetTwoFluids(bool Value) {
    if (Value == fTwoFluids) return;
    fTwoFluids = Value;
    SiRdMainItems::ApplyTwoFluidCaptions(this, Value);
}

// ---- pipes ----

void TMCMSafetyValves::FollowValveSize(TCalcParameter* ValveSize, TDataListSwitch* ValveList,
                                       TDataListSwitch* PipeSize, TCalcParameter* PipeDi) {
    const Extended valve = ValveSize->GetValue();
    if (!IsAvail(valve)) return;
    BeginUpdate();
    const auto end = qScopeGuard([&] { EndUpdate(); });
    if (!fManualDN->GetChecked() && !ValveList->GetText().isEmpty()) {
        const Extended di = PipeDi->GetCalcValue();
        if ((IsAvail(di) && di < valve) || PipeSize->GetSwitchStatus() < 0) {
            PipeSize->SetText(ValveList->GetText());
            return;
        }
    }
    if (GetIsLoading() || GetTranslating()) return;
    const int32_t last = PipeSize->GetValueCount() - 1;
    while (last >= 0 && PipeSize->GetSwitchStatus() < last) {
        const Extended di = PipeDi->GetCalcValue();
        if (!IsAvail(di) || !(valve > cValveToPipe * di)) break;
        PipeSize->SetSwitchStatus(std::max(PipeSize->GetSwitchStatus(), -1) + 1);
    }
}

void TMCMSafetyValves::CheckPipeF() {
    SetUse({fMaterialClass1, fCondition1, fEnterDi1, fDN1, fPN1, fDaP1, ftp1, fDiP1, fK1, fZetaI1,
             fl1inp, fdp1, fzetaZ1, fl1, fdeltap1, fu1, flambdaPipe1, fRe1},
            fUsePipe1->GetChecked());
}

void TMCMSafetyValves::CheckPipe() {
    const bool on = fUsePipe->GetChecked();
    SetUse({fUsePipeP2, fUsePipeP3, fUsePipeP4, DN(),  PN(),   DaP(),           tp(),
             DiP(),      K(),        fZetaI,     flinp, fdp,    flambdai,        frhoMi,
             fzetal,     fp1i,       fpEi,       fp2i,  fumi,   MaterialClass(), Condition(),
             EnterDi(),  fpae,       fmaxdp2,    fl,    fzetaZ, fdeltap},
            on);
    SetUse({fMAWP, fUseMAWP}, on && fNorm->GetSwitchStatus() == svAPI520);
    SetUse({fMa1i, fMaEi, fMa2i, ft1i, ft2i}, on && Phase()->GetSwitchStatus() != phLiquid);
    if (on) {
        fUsePipeP2->SetEnabled(true);
    } else {
        fUsePipeP2->SetChecked(false);
        fUsePipeP2->SetEnabled(false);
    }
}

void TMCMSafetyValves::CheckExpansion(TCalcSwitch* Use, std::initializer_list<TCalcItem*> Items,
                                      std::initializer_list<TCalcItem*> GasItems, TCalcSwitch* Next,
                                      TDataListSwitch* Size, TDataListSwitch* Before) {
    const bool on = Use->GetChecked();
    SetUse(Items, on);
    SetUse(GasItems, on && Phase()->GetSwitchStatus() != phLiquid);
    if (!on) {
        if (Next) {
            Next->SetChecked(false);
            Next->SetEnabled(false);
        }
        return;
    }
    if (Next) Next->SetEnabled(true);
    // An expansion is always larger than the section before it.
    if (Size->GetSwitchStatus() <= Before->GetSwitchStatus())
        Size->SetSwitchStatus(Before->GetSwitchStatus() + 1);
}

void TMCMSafetyValves::CheckPipeP2() {
    CheckExpansion(fUsePipeP2,
                   {fDNP2, fPNP2, fDaPP2, ftpP2, fDiPP2, fKP2, fZetaIP2, flinpP2, fdpP2, flambdaiP2,
                    frhoMiP2, fzetalP2, fp1iP2, fpEiP2, fp2iP2, fumiP2},
                   {fMa1iP2, fMaEiP2, fMa2iP2, ft1iP2, ft2iP2}, fUsePipeP3, fDNP2, DN());
}

void TMCMSafetyValves::CheckPipeP3() {
    CheckExpansion(fUsePipeP3,
                   {fDNP3, fPNP3, fDaPP3, ftpP3, fDiPP3, fKP3, fZetaIP3, flinpP3, fdpP3, flambdaiP3,
                    frhoMiP3, fzetalP3, fp1iP3, fpEiP3, fp2iP3, fumiP3},
                   {fMa1iP3, fMaEiP3, fMa2iP3, ft1iP3, ft2iP3}, fUsePipeP4, fDNP3, fDNP2);
}

void TMCMSafetyValves::CheckPipeP4() {
    CheckExpansion(fUsePipeP4,
                   {fDNP4, fPNP4, fDaPP4, ftpP4, fDiPP4, fKP4, fZetaIP4, flinpP4, fdpP4, flambdaiP4,
                    frhoMiP4, fzetalP4, fp1iP4, fpEiP4, fp2iP4, fumiP4},
                   {fMa1iP4, fMaEiP4, fMa2iP4, ft1iP4, ft2iP4}, nullptr, fDNP4, fDNP3);
}

// ---- valve and medium ----

void TMCMSafetyValves::CheckHSugg() {
    fhSugg->SetUtilized(fValveFromDatabase->GetChecked() && fUsehMax->GetChecked());
}

void TMCMSafetyValves::CheckRho1CanBeOverruled() {
    SiRdMainItems::CheckRho1CanBeOverruled(this, fShowUseSteamEq, fUseSteamEq);
}
