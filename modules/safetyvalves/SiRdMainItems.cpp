#include "modules/safetyvalves/SiRdMainItems.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/Exceptions.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/CustomMCMSubstances.h"
#include "modulebase/CustomMCMSubstancesPipeFlow.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <QVariant>

#include <initializer_list>
#include <algorithm>
#include <span>

namespace SiRdMainItems {

namespace {

QString Text(const char16_t* Value) {
    return QString::fromUtf16(Value);
}

void Caption(TCalcItem* Item, const TResourceString& Long, const char16_t* Short = nullptr) {
    Item->SetCaption(Long.Source ? Text(Long.Source) : QString());
    if (Short) Item->SetShortCaption(Text(Short));
}

} // namespace

void SetUp(TCalcItem* Item, uint32_t Flags, const TCalcItem* CaptionOf, const char16_t* Short,
           const char16_t* Caption) {
    if (Caption)
        Item->SetCaption(Text(Caption));
    else if (CaptionOf)
        Item->SetCaption(CaptionOf->GetCaption());
    if (Short) {
        const QString text = Text(Short);
        const QString base = CaptionOf ? CaptionOf->GetShortCaption() : QString();
        if (text.startsWith(u'+') && CaptionOf)
            Item->SetShortCaption(base + text.mid(1));
        else if (text.startsWith(u'~') && CaptionOf)
            Item->SetShortCaption(base.left(base.size() - 1) + text.mid(1));
        else
            Item->SetShortCaption(text);
    } else if (CaptionOf) {
        Item->SetShortCaption(CaptionOf->GetShortCaption());
    }
    if (Flags & ifNoOverrule) Item->SetCanBeOverruled(false);
    if (Flags & ifDataBase) Item->SetInputState(isDataBase);
    if (Flags & ifNoModify) Item->SetCanBeModified(false);
    if (Flags & ifUsed) Item->SetIsUsed(true);
    if (Flags & ifReadOnly) Item->SetReadOnly(true);
    if (Flags & ifHigh) Item->SetDetailLevel(dlHigh);
}

void ApplyMediumCaptions(TCustomMCMSubstances* Module) {
    using namespace uSiRDFunctions;
    TCustomMCMSubstances* m = Module;
    Caption(m->P1(), rsDruckimDruckraum, u"p0");
    Caption(m->T1(), rsMediumsTemperatur, u"t0");
    Caption(m->Pv1(), rsaSiededruck, u"pv");
    Caption(m->Tv1(), rsaSiedetemperatur, u"tv");
    m->Eta1()->SetCaption(QStringLiteral("Dynamische Viskositaet"));
    m->Eta1()->SetShortCaption(QStringLiteral(u"η"));
    m->Ny1()->SetCaption(QStringLiteral("Kinematische Viskositaet"));
    m->Ny1()->SetShortCaption(QStringLiteral(u"ν"));
    Caption(m->Rho1(), rsMediumssdichte, u"ϱ");
    Caption(m->Z1(), rsRealgasfaktor, u"Z");
    m->Kappa1()->SetCaption(QStringLiteral("Isentropenexponent"));
    // The vapour's density is the dew density, the liquid's the boiling density.
    Caption(m->RhoV(), rsaTaudichte);
    Caption(m->RhoL(), rsaSiededichte);
    Caption(m->rhoVp(), rsaSiededichteP);
    m->xMv1()->SetShortCaption(QStringLiteral("x0"));
    m->Cp1()->SetShortCaption(QStringLiteral("cp"));
    if (auto* flow = qobject_cast<TCustomMCMSubstancesPipeFlow*>(m)) {
        Caption(flow->Qv(), rsaVolumendurchfluss);
        flow->PipeClass()->SetCaption(QStringLiteral("Baulaenge und Druckstufe nach"));
    }
}

void ApplyTwoFluidCaptions(TCustomMCMSubstances* Module, bool TwoFluids) {
    TCustomMCMSubstances* m = Module;
    const struct {
        TCalcItem* Item;
        const char16_t* Short;
    } shorts[] = {{m->Pv1(), u"pv"}, {m->Tv1(), u"tv"}, {m->Eta1(), u"η"}, {m->Ny1(), u"ν"},
                  {m->Rho1(), u"ϱ"}, {m->Cp1(), u"cp"}, {m->Pc(), u"pc"},  {m->Tc(), u"tc"},
                  {m->Z1(), u"Z"},   {m->Zn(), u"Zn"},  {m->M(), u"M"}};
    for (const auto& s : shorts)
        s.Item->SetShortCaption(Text(s.Short) + (TwoFluids ? QStringLiteral("'") : QString()));
    m->FluidName()->SetCaption(TwoFluids ? QStringLiteral("Medium - nur Fluessigkeiten")
                                         : QStringLiteral("Medium"));
    // A medium that must be a liquid is not offered as air.
    teForbiddenSubstanceTypes forbidden = m->FluidName()->GetForbiddenSubstanceTypes();
    if (TwoFluids)
        forbidden.Include(stAir);
    else
        forbidden.Exclude(stAir);
    m->FluidName()->SetForbiddenSubstanceTypes(forbidden);
    m->Rho1()->SetCaption(TwoFluids ? QStringLiteral("Fluessigdichte (t1,p1)")
                                    : Text(uSiRDFunctions::rsMediumssdichte.Source));
}

void AssignSharedLists(const TSharedLists& Lists) {
    using namespace BasicDecl;
    using CalcItemAids::AssignList;
    using CalcItemAids::AssignTexts;
    AssignList(Lists.FluidState, cFluidState);
    AssignTexts(Lists.EnterAPI520, uSiRDFunctions::cSIVEnterAPI520);
    AssignTexts(Lists.FlowType, uSiRDFunctions::cSIVFlowType);
    AssignList(Lists.Phase2, CPhase);
    AssignList(Lists.DisplayPhase2, cCalculatedPhase);
    AssignList(Lists.CalculatedPhase2, cCalculatedPhase);
    AssignList(Lists.SaturatedPhase2, cSaturatedPhase);
    AssignList(Lists.SubstanceType2, cSubstanceType);
    AssignList(Lists.RhoNRiM2, CRhonRiM);
}

void TieFlashInputs(const TFlashInputs& Items) {
    const auto tie = [&](bool Radio, int32_t Value, std::initializer_list<TCalcItem*> List) {
        for (TCalcItem* item : List)
            if (Radio)
                Items.EnterAPI520->AddRadioItem(item, Value);
            else
                Items.EnterAPI520->AddParameter(item, Value);
    };
    const TFlashInputs& i = Items;
    tie(false, eaDHV, {i.Cp1, i.RhoL, i.RhoV, i.rhoVp, i.Rho12, i.Kappa12, i.dh, i.OmegaS});
    tie(false, eaRho9, {i.rho9, i.rho9mix, i.rho9v, i.rho9l, i.OmegaS});
    tie(false, eaIntegration, {i.pVC, i.tVC, i.rhoVC});
    tie(true, eaDHV, {i.Cp1, i.RhoL, i.RhoV, i.rhoVp, i.dh, i.Rho12, i.Kappa12});
    tie(true, eaRho9, {i.rho9v, i.rho9l, i.rho9, i.rho9mix});
    tie(true, eaIntegration, {i.gAPI, i.gISO, i.pVC, i.tVC, i.rhoVC});
}

teSubstanceType InternalSubstanceType2(const TCustomCalcMultiSwitch* SubstanceType2,
                                       const TCalcSwitch* UseExtFluid) {
    const teSubstanceType type = CalcItemAids::Chosen(SubstanceType2, stOthers);
    if (BasicProc::OptionalExtSubstance(type) && !UseExtFluid->GetChecked()) return stOthers;
    return type;
}

void CheckRho1CanBeOverruled(TCustomMCMSubstances* Module, const TCalcSwitch* ShowUseSteamEq,
                             const TCalcSwitch* UseSteamEq) {
    TCustomMCMSubstances* m = Module;
    if (!m->GetActive()) return;
    TCMSubstances::DoCheckRhoCanBeOverruled(
        m->Z1(), m->Rho1(), m->rhoStar(), m->SubstanceType()->GetSwitchStatus(),
        m->Phase()->GetSwitchStatus(), m->GasMedium()->GetSwitchStatus());
    if (ShowUseSteamEq->GetChecked() && UseSteamEq->GetChecked()) {
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Z1(), m->Rho1(), m->Kappa1(),
                                                                 m->Eta1(), m->Ny1()})
            item->SetOverruled(false);
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Rho1(), m->Z1(), m->Kappa1(),
                                                                 m->Eta1(), m->Ny1()})
            item->SetCanBeOverruled(false);
    } else {
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{m->Kappa1(), m->Eta1(), m->Ny1()})
            item->SetCanBeOverruled(true);
    }
}

void StoreP1OfOldFile(TCustomMCMSubstances* Module) {
    // Files before this version keep the relieving pressure apart.
    constexpr int32_t cP1StoreVersion = 9;
    if (!MathUtil::IsAvail(Module->P1()->GetValue())) return;
    TSuperCalcModule* document = Module->GetOwnerSuperCalcModule();
    // By name: the documents are built on the main modules.
    if (document && document->GetVersionNo() < cP1StoreVersion &&
        document->metaObject()->indexOfProperty("p1Store") >= 0)
        document->setProperty("p1Store", QVariant(double(Module->P1()->GetValue())));
}

void SeedOutletState(TCustomMCMSubstances* Module, const TOutletSeed& Outlet) {
    TCustomMCMSubstances* m = Module;
    const auto entered = [](const TCalcItem* Item) { return Item->GetInputState() == isUser; };
    const auto seed = [&](TCalcParameter* Target, const TCalcParameter* Source) {
        if (entered(Source))
            Target->OverruleValue(Source->GetValue(), true);
        else
            Target->SetOverruled(false);
    };
    seed(Outlet.kappa2, m->Kappa1());
    seed(Outlet.Z2, m->Z1());
    seed(Outlet.pv2, m->Pv1());
    if (!entered(m->Rho1())) {
        Outlet.rho2->SetOverruled(false);
    } else if (const int32_t calculated = m->CalculatedPhase()->GetSwitchStatus();
               calculated == cpLiquid) {
        Outlet.rho2->OverruleValue(m->Rho1()->GetValue(), true);
    } else if (calculated != cpZweiPhasig) {
        // Without the outlet state nothing can stand in for the outlet
        // substance's density.
        const Extended rho = UBasicCalculation::ApproxDensityOfGas(
            Outlet.p0a->GetValue(), Outlet.t2->GetValue(), m->Rho1()->GetValue(),
            m->P1()->GetValue(), m->T1()->GetValue());
        if (MathUtil::IsAvail(rho))
            Outlet.rho2->OverruleValue(rho, true);
        else
            Outlet.rho2->SetOverruled(false);
    }
    if (entered(m->Eta1()) ||
        (entered(m->Ny1()) && m->ViscosityType()->GetSwitchStatus() == vtKinematic))
        Outlet.eta2->OverruleValue(m->Eta1()->GetValue(), true);
    else
        Outlet.eta2->SetOverruled(false);
}

void ApplySecondSubstance(TCustomMCMSubstances* Module, const TSecondSubstance& Second) {
    TCustomMCMSubstances* m = Module;
    const auto use = [](std::initializer_list<TCalcItem*> Items, bool Value) {
        for (TCalcItem* item : Items)
            item->SetUtilized(Value);
    };
    const int32_t phase = m->Phase()->GetSwitchStatus();
    if (phase == phMixPhaseG) {
        use(Second.Items, true);
        const teSubstanceType type =
            InternalSubstanceType2(Second.SubstanceType2, m->UseExtFluid());
        const bool natural = BasicProc::IsNaturalGasMixture(type);
        Second.Concentration2->SetUtilized(natural);
        if (natural)
            m->CheckParameters(std::span<TCalcItem* const>(&Second.Concentration2, 1), false);
        const bool mixture = BasicProc::IsGasMixture(type);
        Second.GasMixture2->SetUtilized(mixture);
        if (mixture) m->CheckParameters(std::span<TCalcItem* const>(&Second.GasMixture2, 1), false);
        try {
            m->UseExtFluid()->SetUtilized(BasicProc::OptionalExtSubstance(
                CalcItemAids::Chosen(Second.SubstanceType2, stOthers)));
        } catch (const Exception&) {
            // A type the table does not know leaves the switch as it is.
        }
        Second.rho1Mix->SetUtilized(true);
        use({m->RhoL(), m->Ts(), m->Kappa1(), m->Z1()}, false);
        m->Pv1()->SetDetailLevel(dlLow);
        Second.Pv12->SetDetailLevel(dlHigh);
        return;
    }
    if (phase == phMixPhaseV) m->Z1()->SetUtilized(false);
    use(Second.Items, false);
    use({Second.Concentration2, Second.GasMixture2, Second.rho1Mix}, false);
    use({m->RhoL(), m->Ts()}, true);
}

namespace {

// The range of the special steam equations (°C, bar): API up to 677 °C, ISO up to
// 750 °C and from 1.05 to 420 bar.
constexpr Extended cApiSteamMaxT = 677;
constexpr Extended cIsoSteamMaxT = 750;
constexpr Extended cIsoSteamMaxP = 420;
constexpr Extended cIsoSteamMinP = 1.05L;

bool NormalValue(const TCalcParameter* Item) { return Item->GetValueState() == vsNormal; }

} // namespace

void CheckSteamEquation(const TSteamCheck& Items, const TPost& Post) {
    if (!Items.ShowUseSteamEq->GetChecked() || !Items.UseSteamEq->GetChecked()) return;
    TCustomMCMSubstances* m = Items.Module;
    const int32_t norm = Items.Norm->GetSwitchStatus();
    const Extended t1 = m->T1()->GetValue();
    const Extended p1 = m->P1()->GetValue();
    bool outside;
    TCalcItem* correction;
    if (uSiRDFunctions::API(TeSIVNorm(std::clamp(norm, 0, int32_t(svASME_XIII))))) {
        const Extended tc = m->Tc()->GetValue();
        const Extended pc = m->Pc()->GetValue();
        outside = (NormalValue(m->T1()) && t1 > cApiSteamMaxT) ||
                  (MathUtil::AreAvail({t1, tc, p1, pc}) && t1 >= tc && p1 >= pc);
        correction = Items.Ksh;
    } else {
        outside = (NormalValue(m->T1()) && t1 > cIsoSteamMaxT) ||
                  (NormalValue(m->P1()) && (p1 > cIsoSteamMaxP || p1 < cIsoSteamMinP));
        correction = Items.xacp;
    }
    if (!outside) return;
    for (TCalcItem* item : {static_cast<TCalcItem*>(m->T1()), static_cast<TCalcItem*>(m->P1()),
                            correction, static_cast<TCalcItem*>(Items.UseSteamEq)})
        Post(1827, {item, Items.Norm});
}

void CheckFluidState(const TFluidStateCheck& Items, const TPost& Post) {
    TCustomMCMSubstances* m = Items.Module;
    const int32_t state = Items.FluidState->GetSwitchStatus();
    const int32_t calculated = m->CalculatedPhase()->GetSwitchStatus();
    Items.rho9->SetCaption(state == fsTwoPhaseTwoFluid ||
                                   (state == fsSinglePhase && calculated == cpZweiPhasig)
                               ? QStringLiteral("Dichte bei 90% des Eingangsdrucks")
                               : QStringLiteral("Dichte bei 90% des Siededrucks"));
    if (state == fsTwoPhaseTwoFluid) {
        const Extended t1 = m->T1()->GetValue();
        const Extended tv1 = m->Tv1()->GetValue();
        if ((calculated == cpVapour || calculated == cpGas || calculated == cpSuperCritical) &&
            MathUtil::IsAvail(t1) && MathUtil::IsAvail(tv1) && !(tv1 > t1))
            Post(111, {m->FluidName(), m->T1(), m->Tv1()});
        const int32_t calculated2 = Items.CalculatedPhase2->GetSwitchStatus();
        const Extended tv12 = Items.Tv12->GetValue();
        if ((calculated2 == cpLiquid || calculated2 == cpSolid) && MathUtil::IsAvail(t1) &&
            MathUtil::IsAvail(tv12) && !(tv12 < t1))
            Post(117, {Items.Fluidname2, m->T1(), Items.Tv12});
        if (Items.SubstanceType2->GetSwitchStatus() == stGERG)
            Post(1835, {Items.FluidState});
        else if (m->Phase()->GetSwitchStatus() == phMixPhaseG &&
                 Items.Fluidname2->GetText().compare(m->FluidName()->GetText(),
                                                     Qt::CaseInsensitive) == 0)
            Post(1834, {Items.FluidState});
    }
    if ((state == fsTwoPhaseOneFluid || state == fsTwoPhaseTwoFluid) &&
        BasicProc::CanHandleTwoPhase(CalcItemAids::Chosen(m->SubstanceType(), stOthers)))
        Post(1835, {Items.FluidState});
}

} // namespace SiRdMainItems
