#include "modules/pressureloss/MCMPressureLoss.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkConnectors.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/pressureloss/SCMPressureLoss.h"
#include "modules/pressureloss/UNPSH.h"

#include <QScopedValueRollback>

#include <vector>

using CalcItemAids::AssignList;
using CalcItemAids::ChangeVisible;
using CalcItemAids::Chosen;
using CalcItemAids::Make;
using MathUtil::AreAvail;
using MathUtil::IsAvail;

namespace {

QString Text(const char16_t* Caption) {
    return QString::fromUtf16(Caption);
}

void Utilize(std::initializer_list<TCalcItem*> Items, bool Value) {
    for (TCalcItem* item : Items)
        item->SetUtilized(Value);
}

} // namespace

TMCMPressureLoss::TMCMPressureLoss(QObject* AOwner) : TCustomMCMSubstancesPipeFlow(AOwner) {
#define PLM_ITEM(Name, Kind, Quantity, Short, Caption, Base)                                       \
    f##Name = Make<PLM_CLASS_##Kind>(this, Quantity);                                              \
    if (TCalcItem* base = Base()) {                                                                \
        f##Name->AssignCaptions(base);                                                             \
        f##Name->SetShortCaption(*(Short) ? Text(Short) : base->GetShortCaption() + u'"');         \
    } else {                                                                                       \
        if (*(Caption)) f##Name->SetCaption(Text(Caption));                                        \
        if (*(Short)) f##Name->SetShortCaption(Text(Short));                                       \
    }
#include "modules/pressureloss/MCMPressureLossItems.h"
#undef PLM_ITEM
    using namespace BasicDecl;
    AssignList(fFluidState, cFluidState);
    AssignList(fdp2PhaseMethod, cdp2PhaseMethod);
    AssignList(fPhase2, CPhase);
    AssignList(fDisplayPhase2, cCalculatedPhase);
    AssignList(fSaturatedPhase2, cSaturatedPhase);
    AssignList(fSubstanceType2, cSubstanceType);
    AssignList(fCalculatedPhase2, cCalculatedPhase);
    AssignList(fRhoNRiM2, CRhonRiM);
    AssignList(fViscosityType2, CViscosityType);
    AssignList(fGasMedium2, CGasMedium);
    AssignList(fHumidityType2, CHumidityType);

    fH->SetLowerBound(-12000);
    fH->SetUpperBound(12000);
    fZeta->SetLowerBound(0);
    fResolution->SetLowerBound(2);
    fResolution->SetUpperBound(100000);
    fDPZeta->SetLowerBound(0);
    for (TCalcParameter* p : {fDPl, fDPh, fDP})
        p->SetLowerBound(-1E20L);
    ftM->SetIsUsed(true);
    frhoAir->SetInputState(isDataBase);
    fps->SetLowerBound(0);
    fpL->SetLowerBound(0);
    fPhiRel2->SetLowerBound(0);
    fPhiRel2->SetUpperBound(100000);
    fPhiRel2->SetCanBeOverruled(false);
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{fDisplayPhase2, fSubstanceType2, fCalculatedPhase2}) {
        item->SetInputState(isDataBase);
        item->SetCanBeModified(false);
    }
    fCalculatedPhase2->SetIsUsed(true);
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{fDescription2, fManufacturer2, fFormula2, fCASNo2})
        item->SetCanBeModified(false);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{
             fHvs, fpL, fve, fDescription2, fManufacturer2, fFormula2, fCASNo2, fTc2, fZc2, fPc2,
             fZn2, fZ12, fPv12, fTv12, fDhv2, fTt2})
        item->SetDetailLevel(dlHigh);
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(fShowNPSH), static_cast<TCalcItem*>(fOperatingMode)})
        item->SetShortCaption(QString());
    BuildParameterList();
    for (const char16_t* mode : cOperatingMode)
        fOperatingMode->AddValue(QString::fromUtf16(mode));
}

TMCMPressureLoss::~TMCMPressureLoss() {
    SetActive(false);
}

bool TMCMPressureLoss::TwoFluidFlow() const {
    return fFluidState->GetSwitchStatus() == fsTwoPhaseTwoFluid;
}

teSubstanceType TMCMPressureLoss::InternalSubstanceType2() const {
    const teSubstanceType type = Chosen(fSubstanceType2, stOthers);
    if (BasicProc::OptionalExtSubstance(type) && !UseExtFluid()->GetChecked()) return stOthers;
    return type;
}

void TMCMPressureLoss::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    if (!fFineCalculation) fFastCalc->SetChecked(true);
    CompCalcLink::TryFinally(
        [&] {
            const bool npsh = fShowNPSH->GetChecked();
            Utilize({fOperatingMode, fps, fpL, fve, fHvs, fNPSH}, npsh);
            fHms->SetUtilized(npsh && fOperatingMode->GetSwitchStatus() == omSuction);

            const Extended t1 = T1()->GetCalcValue(), t2 = fT2->GetCalcValue();
            ftM->AssignValue(AreAvail({t1, t2}) ? (t1 + t2) / 2 : t1, 0, false);

            const bool twoFluid = TwoFluidFlow();
            fRhoNRiM2->SetUtilized(twoFluid);
            const teSubstanceType gas = InternalSubstanceType2();
            const bool naturalGas = twoFluid && BasicProc::IsNaturalGasMixture(gas);
            const bool gasMixture = twoFluid && BasicProc::IsGasMixture(gas);
            fConcentration2->SetUtilized(naturalGas);
            fGasMixture2->SetUtilized(gasMixture);

            TCustomMCMSubstancesPipe::Calculate();

            // After the pipe calculation, which starts by removing this
            // module's messages.
            if (naturalGas) CheckParameters(std::vector<TCalcItem*>{fConcentration2}, false);
            if (gasMixture) CheckParameters(std::vector<TCalcItem*>{fGasMixture2}, false);
            if (npsh) CheckParameters(std::vector<TCalcItem*>{fps, fH, fHvs}, false);
            CheckViscosity();
            HideIfMinus(std::vector<TCalcItem*>{Pv1()});
        },
        [&] { DoAfterCalculate(); });
}

void TMCMPressureLoss::DoAfterLastCalculate(bool Initializing) {
    TCustomMCMSubstancesPipeFlow::DoAfterLastCalculate(Initializing);
    if (fFineCalculation) return;
    QScopedValueRollback<bool> fine(fFineCalculation, true);
    // Recalculates the document with the fine march.
    fFastCalc->SetChecked(false);
}

void TMCMPressureLoss::UtilizeSigma() {
    const bool friedel = TwoFluidFlow() && fdp2PhaseMethod->GetSwitchStatus() == dmFriedel;
    Sigma1()->SetUtilized(friedel);
    Sigma1()->SetDetailLevel(IsAvail(Sigma1()->GetValue()) ? dlHigh : dlLow);
}

void TMCMPressureLoss::CaptionHvs() {
    fHvs->SetCaption(fOperatingMode->GetSwitchStatus() == omSuction
                         ? Text(u"Verlust in der Saugleitung")
                         : Text(u"Verlust in der Zulaufleitung"));
}

void TMCMPressureLoss::ApplyFluidState() {
    const int32_t state = fFluidState->GetSwitchStatus();
    if (state < fsSinglePhase || state > fsTwoPhaseTwoFluid) return;
    // The gas compound, once the document has created it.
    auto* document = qobject_cast<TSCMPressureLossND*>(parent());
    TCCMSubstances2nd* gas = document ? document->CCMSubstances2nd() : nullptr;
    TCalcConnector* gasConnector = gas ? gas->CalcConnectorSubstancesX() : nullptr;
    TCalcListSwitch* phase = Phase();
    TCalcSwitch* changePhase = ChangePhase();
    if (state == fsTwoPhaseTwoFluid) {
        if (gasConnector) gasConnector->SetEnabled(true);
        SetTwoFluids(true);
        changePhase->SetChecked(false);
        changePhase->SetReadOnly(true);
        changePhase->SetDetailLevel(dlInvisible);
        ChangeVisible(phase, {phMixPhaseG}, true);
        phase->SetSwitchStatus(phMixPhaseG);
        phase->SetReadOnly(true);
        phase->SetDetailLevel(dlInvisible);
        Utilize({fdp2PhaseMethod, fFluidname2, fRho12, fViscosityType2}, true);
        UtilizeSigma();
        frho1Mix->SetDetailLevel(dlLow);
        if (gas) gas->CMSubstancesX()->Calculate();
        return;
    }
    if (gasConnector) gasConnector->SetEnabled(false);
    SetTwoFluids(false);
    phase->SetReadOnly(false);
    changePhase->SetReadOnly(false);
    changePhase->SetChecked(true);
    changePhase->SetDetailLevel(dlHigh);
    const int32_t shown = phase->GetSwitchStatus();
    if (state == fsSinglePhase && (shown == phMixPhaseV || shown == phMixPhaseG))
        phase->SetSwitchStatus(phLiquid);
    ChangeVisible(phase, {phMixPhaseV, phMixPhaseG}, false);
    if (state == fsTwoPhaseOneFluid) phase->SetSwitchStatus(phLiquid);
    phase->SetDetailLevel(dlLow);
    Utilize({fdp2PhaseMethod, fFluidname2, fRho12, Sigma1(), fViscosityType2}, false);
    frho1Mix->SetDetailLevel(dlInvisible);
}

void TMCMPressureLoss::FollowPipeSize() {
    if (GetIsLoading() || EnterDi()->GetSwitchStatus() != edDnAndPn) return;
    const int32_t dn = UDBZetaInterface::PipeNominalSize(DN()->GetText());
    if (dn > 0) fZeta->FollowNominalSize(dn);
}

void TMCMPressureLoss::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    // The step modules hear of a change before this module calculates: the
    // pass of every change is a fast one from its start.
    if (Event == ceValueFieldChange && Info && Info != fFastCalc && !fFineCalculation &&
        GetActive())
        fFastCalc->SetChecked(true);
    if (Event == ceValueFieldChange && Info) {
        if (Info == fFluidState)
            ApplyFluidState();
        else if (Info == fdp2PhaseMethod)
            UtilizeSigma();
        else if (Info == fOperatingMode)
            CaptionHvs();
        else if (Info == DN() || Info == EnterDi() || Info == fZeta)
            FollowPipeSize();
    }
    TCustomMCMSubstancesPipeFlow::CalcEvent(Event, Info);
}

void TMCMPressureLoss::SetTwoFluids(bool Value) {
    if (Value == fTwoFluids) return;
    fTwoFluids = Value;
    const struct {
        TCalcItem* Item;
        const char16_t* Two;
        const char16_t* One;
    } shortCaptions[] = {{Pv1(), u"pv'", u"pv1"}, {Tv1(), u"tv'", u"tv1"}, {Eta1(), u"η'", u"η1"},
                         {Ny1(), u"ν'", u"ν1"},   {Rho1(), u"ϱ'", u"ϱ1"},  {Cp1(), u"cp'", u"cp1"},
                         {Pc(), u"pc'", u"pc"},   {Tc(), u"tc'", u"tc"},   {Z1(), u"Z'", u"Z"},
                         {Zn(), u"Zn'", u"Zn"},   {M(), u"M'", u"M"}};
    for (const auto& c : shortCaptions)
        c.Item->SetShortCaption(Text(Value ? c.Two : c.One));
    FluidName()->SetCaption(Value ? Text(u"Medium - nur Fluessigkeiten") : Text(u"Medium"));
    // A medium that must be a liquid is not offered as air.
    teForbiddenSubstanceTypes forbidden = FluidName()->GetForbiddenSubstanceTypes();
    if (Value)
        forbidden.Include(stAir);
    else
        forbidden.Exclude(stAir);
    FluidName()->SetForbiddenSubstanceTypes(forbidden);
    Rho1()->SetCaption(Value ? Text(u"Fluessigdichte (t1,p1)") : Text(u"Betriebsdichte (t1,p1)"));
}
