#include "modules/rupturediscs/MCMRuptureDiscs.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CCMNormPipeThickness.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/CustomSCMSubstancesPipe.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/rupturediscs/CMRuptureDiscs.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/rupturediscs/uRuptureDiscs.h"
#include "modules/safetyvalves/SCMSiRd.h"

using CalcItemAids::AssignList;
using CalcItemAids::AssignTexts;
using CalcItemAids::ChangeVisible;
using MathUtil::IsAvail;

namespace {

// Read-only with the detail level, or writable with it.
void Lock(TCalcItem* Item, bool ReadOnly, TEDetailLevel Level) {
    Item->SetReadOnly(ReadOnly);
    Item->SetDetailLevel(Level);
}

} // namespace

TMCMRuptureDiscs::TMCMRuptureDiscs(QObject* AOwner) : TCustomMCMSubstancesPipeFlow(AOwner) {
    using namespace SiRdMainItems;
    fCalcCounter = 0;
    fTwoFluids = false;
    ApplyMediumCaptions(this);
#define SIRD_ITEM(Name, Kind, Quantity, Flags, CaptionOf, Short, Caption)                          \
    f##Name = CalcItemAids::Make<SIRD_CLASS_##Kind>(this, Quantity);                               \
    SetUp(f##Name, Flags, CaptionOf, Short, Caption);
#include "modules/rupturediscs/MCMRuptureDiscsItems.h"
#undef SIRD_ITEM
    fValveFromFQ4Database->SetEnabled(false);
    ftBurst2->SetLowerBound(-253);
    ftBurst2->SetUpperBound(600);
    fAccumulation->SetUpperBound(25);
    fx->SetLowerBound(90);
    fNetExpansionFactor->SetUpperBound(1);
    fLRDPipe->SetLowerBound(0);
    fOmegaS->SetLowerBound(0);
    fPhiRel2->SetLowerBound(0);
    fPhiRel2->SetUpperBound(100000);
    AssignLists();
    BuildParameterList();
    Init();
}

TMCMRuptureDiscs::~TMCMRuptureDiscs() = default;

void TMCMRuptureDiscs::AssignLists() {
    using namespace uRuptureDiscs;
    AssignList(fNorm, CRDNorm);
    AssignTexts(fNozzleType, cNozzleType);
    AssignTexts(fAPIRDType, cAPIRDType);
    AssignTexts(fISORDType, cISORDType);
    AssignTexts(fRDBasicType, cRDBasicType);
    AssignTexts(fRDMatTDep, cRDMatTDep);
    AssignTexts(fFlashType, cSIVFlashType);
    AssignList(fA0ord0, BasicDecl::cSVA0ord0);
    AssignList(fCalculatedPhaseOut, BasicDecl::cCalculatedPhase);
    SiRdMainItems::AssignSharedLists({fFluidState, fEnterAPI520, fFlowType, fPhase2, fDisplayPhase2,
                                      fCalculatedPhase2, fSaturatedPhase2, fSubstanceType2,
                                      fRhoNRiM2});
}

void TMCMRuptureDiscs::Init() {
    SiRdMainItems::TieFlashInputs({fEnterAPI520, Cp1(), RhoL(), RhoV(), rhoVp(), fRho12, fKappa12,
                                   fdh, fOmegaS, frho9, frho9mix, frho9v, frho9l, fpVC, ftVC,
                                   frhoVC, fgAPI, fgISO});
}

tRuptureDiscs* TMCMRuptureDiscs::GetRuptureDiscs() const {
    // By name: the rupture-disc document is built on this module, and its
    // sizing step module is one of its owned modules.
    const QObject* document = parent();
    const auto* sizing =
        document ? document->findChild<TCMRuptureDiscs*>(QStringLiteral("FCMRuptureDiscs1"),
                                                         Qt::FindDirectChildrenOnly)
                 : nullptr;
    if (!sizing)
        throw EInvalidCast(
            QStringLiteral("TMCMRuptureDiscs::GetRuptureDiscs: %1 holds no rupture-disc sizing")
                .arg(document ? QString::fromLatin1(document->metaObject()->className())
                              : QStringLiteral("no owner")));
    return sizing->RuptureDiscs();
}

int32_t TMCMRuptureDiscs::FirstPNIndex() const {
    const auto* document = qobject_cast<const TCustomSCMSubstancesPipe*>(parent());
    TCCMNormPipeThickness* thickness = document ? document->CCMNormPipeThickness1() : nullptr;
    return thickness ? thickness->FirstPNIndex() : -1;
}

teSubstanceType TMCMRuptureDiscs::InternalSubstanceType2() const {
    return SiRdMainItems::InternalSubstanceType2(fSubstanceType2, UseExtFluid());
}

void TMCMRuptureDiscs::SetTwoFluids(bool Value) {
    if (Value == fTwoFluids) return;
    fTwoFluids = Value;
    SiRdMainItems::ApplyTwoFluidCaptions(this, Value);
}

TCCMSubstances2nd* TMCMRuptureDiscs::SecondSubstance() const {
    // By name: the document that owns it is built on this module.
    QObject* document = parent();
    return document ? document->findChild<TCCMSubstances2nd*>(QStringLiteral("FCCMSubstances2nd"),
                                                              Qt::FindDirectChildrenOnly)
                    : nullptr;
}

// ---- events ----

void TMCMRuptureDiscs::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    TCustomMCMSubstancesPipeFlow::CalcEvent(Event, Info);
    if (Event != ceValueFieldChange || !Info) return;
    if (Info == P1()) SiRdMainItems::StoreP1OfOldFile(this);
    if (Info == fEnterAPI520) {
        const bool integration = fEnterAPI520->GetSwitchStatus() == eaIntegration;
        for (TCalcItem* flux : {static_cast<TCalcItem*>(fgAPI), static_cast<TCalcItem*>(fgISO)}) {
            if (!integration && flux->GetOverruled()) flux->SetOverruled(false);
            flux->SetCanBeOverruled(integration);
        }
    }
    if (Info == fFluidState) ApplyFluidState();
    if (Info == fUseFlowResistanceMethod) ApplyFlowResistanceMethod();
    if (Info == fNorm) ApplyNormCaptions();
    if (Info == fUseSteamEq || Info == Phase() || Info == SubstanceType() || Info == GasMedium() ||
        Info == fShowUseSteamEq)
        CheckRho1CanBeOverruled();
}

void TMCMRuptureDiscs::DoAfterLastCalculate(bool Initializing) {
    TCustomMCMSubstancesPipeFlow::DoAfterLastCalculate(Initializing);
    fCalcCounter = 0;
}

void TMCMRuptureDiscs::ApplyFluidState() {
    const int32_t state = fFluidState->GetSwitchStatus();
    TCCMSubstances2nd* gas = SecondSubstance();
    TCalcConnector* gasConnector = gas ? gas->CalcConnectorSubstancesX() : nullptr;
    if (state == fsSinglePhase) {
        SetTwoFluids(false);
        fUseFlowResistanceMethod->SetDetailLevel(dlLow);
        Phase()->SetReadOnly(false);
        ChangePhase()->SetReadOnly(false);
        ChangePhase()->SetChecked(true);
        ChangePhase()->SetDetailLevel(dlHigh);
        ChangeVisible(Phase(), {phMixPhaseV, phMixPhaseG}, false);
        Phase()->SetDetailLevel(dlLow);
        if (const int32_t phase = Phase()->GetSwitchStatus();
            phase == phMixPhaseV || phase == phMixPhaseG)
            Phase()->SetSwitchStatus(phLiquid);
        if (gasConnector) gasConnector->SetEnabled(false);
        T1()->SetInputState(isUser);
        return;
    }
    if (state != fsTwoPhaseOneFluid && state != fsTwoPhaseTwoFluid) return;
    const bool twoFluids = state == fsTwoPhaseTwoFluid;
    SetTwoFluids(twoFluids);
    // Two phases leave no room for the flow-resistance method and fix the phase.
    fUseFlowResistanceMethod->SetChecked(false);
    fUseFlowResistanceMethod->SetDetailLevel(dlInvisible);
    ChangePhase()->SetChecked(false);
    Lock(ChangePhase(), true, dlInvisible);
    const int32_t phase = twoFluids ? phMixPhaseG : phMixPhaseV;
    ChangeVisible(Phase(), {phase}, true);
    Phase()->SetReadOnly(false);
    Phase()->SetSwitchStatus(phase);
    Lock(Phase(), true, dlInvisible);
    if (gasConnector) gasConnector->SetEnabled(twoFluids);
}

void TMCMRuptureDiscs::ApplyFlowResistanceMethod() {
    const bool on = fUseFlowResistanceMethod->GetChecked();
    for (TCalcItem* item : {static_cast<TCalcItem*>(fDNV1), static_cast<TCalcItem*>(fDNV2)})
        item->SetDetailLevel(on ? dlInvisible : dlLow);
    fMaterialClassRDPipe->SetDetailLevel(on ? dlHigh : dlInvisible);
    fConditionRDPipe->SetDetailLevel(on ? dlHigh : dlInvisible);
    EnterDi()->SetDetailLevel(on ? dlLow : dlInvisible);
}

void TMCMRuptureDiscs::ApplyNormCaptions() {
    const bool ad = fNorm->GetSwitchStatus() == svAd2000A2;
    fAlphaRD->SetShortCaption(ad ? QStringLiteral(u"α") : QStringLiteral("Kd"));
    fAlphaWCalc->SetShortCaption(ad ? QStringLiteral(u"α,min") : QStringLiteral("Kd,min"));
}

void TMCMRuptureDiscs::CheckRho1CanBeOverruled() {
    SiRdMainItems::CheckRho1CanBeOverruled(this, fShowUseSteamEq, fUseSteamEq);
}
