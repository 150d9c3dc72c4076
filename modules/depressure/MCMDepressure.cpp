#include "modules/depressure/MCMDepressure.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/UDBZetaInterface.h"

#include <algorithm>
#include <type_traits>
#include <vector>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

enum TCopy : int { cpCaption = 1, cpShort = 2, cpQuantity = 4 };
const Extended cNoBound = MathUtil::NA();

template <class C> C* MakeItem(QObject* Owner, int Quantity) {
    if constexpr (std::is_base_of_v<TCalcParameter, C>)
        return new C(Owner, TQuantity(Quantity));
    else
        return new C(Owner);
}

// The item's caption, short caption and bounds; the parts the row copies
// come from the inherited item Base.
void Describe(TCalcItem* Item, const char16_t* Short, const char16_t* Caption, TCalcItem* Base,
              int Copy, Extended Lower, Extended Upper) {
    Item->SetCaption((Copy & cpCaption) && Base ? Base->GetCaption() : QString::fromUtf16(Caption));
    Item->SetShortCaption((Copy & cpShort) && Base ? Base->GetShortCaption()
                                                   : QString::fromUtf16(Short));
    if (auto* p = qobject_cast<TCalcParameter*>(Item)) {
        if (IsAvail(Lower)) p->SetLowerBound(Lower);
        if (IsAvail(Upper)) p->SetUpperBound(Upper);
    }
}

int QuantityOf(TCalcItem* Base, int Copy, int Quantity) {
    if (!(Copy & cpQuantity)) return Quantity;
    const auto* p = qobject_cast<const TCalcParameter*>(Base);
    return p ? int(p->GetCalcQuantity()) : Quantity;
}

bool Checked(const TCalcSwitch* Switch) {
    return Switch && Switch->GetChecked();
}

} // namespace

TCustomMCMDepressure::TCustomMCMDepressure(QObject* AOwner) : TCustomMCM3ControlValves(AOwner) {
    FluidName()->SetCaption(QStringLiteral("Medium - nur Gase und Daempfe"));
#define DPM_ITEM(Name, Kind, Quantity, Short, Caption, Base, Copy, Lower, Upper)                   \
    f##Name = MakeItem<DPM_CLASS_##Kind>(this, QuantityOf(Base(), Copy, Quantity));                \
    Describe(f##Name, Short, Caption, Base(), Copy, Lower, Upper);
#include "modules/depressure/MCMDepressureItems.h"
#undef DPM_ITEM
    // Pipe 2 is the inherited pipe.
    K()->SetShortCaption(QStringLiteral("k2"));
    for (TCalcListSwitch* viscosity : {fViscosityType1, fViscosityType2})
        uSwitchValues::AssignCaptions(viscosity, BasicDecl::CViscosityType);
    uSwitchValues::AssignCaptions(fCalcType, BasicDecl::cCalcType);
}

TCustomMCMDepressure::~TCustomMCMDepressure() = default;

void TCustomMCMDepressure::SetValuesAreUpTodate(bool Value) {
    if (Value == fValuesAreUpTodate) return;
    fValuesAreUpTodate = Value;
    CalcEvent(ceParametersChange, nullptr);
}

void TCustomMCMDepressure::PassGasProperties() {
    const Extended p1 = fp1V1->GetValue();
    const Extended valveInlet = P1()->GetValue();
    const Extended valveOutlet = p2()->GetValue();
    const Extended t1 = T1()->GetValue(), t2 = ft2V2->GetValue();
    struct TPass {
        TOverruleParameter* Vessel;
        TOverruleParameter* Valve;
        TOverruleParameter* Pipe2;
        bool Density;
    };
    const TPass passes[] = {{frho1V1, Rho1(), frho1V2, true},
                            {fEta1V1, Eta1(), fEta1V2, false},
                            {fkappa1V1, Kappa1(), fKappa1V2, false}};
    for (const TPass& pass : passes) {
        const tInputState state = pass.Vessel->GetInputState();
        if (state == isCalculated) {
            pass.Valve->SetOverruled(false);
            pass.Pipe2->SetOverruled(false);
            continue;
        }
        if (state != isUser) continue;
        const Extended v = pass.Vessel->GetValue();
        if (!AreAvail({v, p1})) continue;
        if (IsAvail(valveInlet))
            pass.Valve->OverruleValue(pass.Density ? v * valveInlet / p1 : v, true);
        if (AreAvail({valveOutlet, t1, t2}))
            pass.Pipe2->OverruleValue(
                pass.Density ? UBasicCalculation::ApproxDensityOfGas(valveOutlet, t2, v, p1, t1)
                             : v,
                true);
    }
}

void TCustomMCMDepressure::WithdrawValveMessages() {
    const std::vector<TCalcItem*> limit{kv(), kvLimit()};
    RemoveMessagesOf(limit, false, 935);
    const std::vector<TCalcItem*> flow{FlowState(), kv(), Qm()};
    RemoveMessagesOf(flow, false, 976);
    const std::vector<TCalcItem*> velocity{FlowState(), kv(), Qm(), MaDN(), u2()};
    RemoveMessagesOf(velocity, false, 974);
    // Between estimates the valve and the pipes carry the placeholder flow
    // of 1 kg/h: its flow state, Reynolds regime, velocities and the valve's
    // reliability say nothing of the let-down (a vessel at 10 bar let into
    // the atmosphere is no normal, subcritical flow), on whichever item of
    // the valve or a pipe they stand.
    static constexpr int32_t cStateOfThePlaceholderFlow[] = {
        911,  // plug flow
        912,  // flow form that lets mechanical damage be expected
        913,  // transitional flow
        914,  // laminar flow
        973,  // normal flow without cavitation
        974,  // velocity admissible
        976,  // normal flow, not critical
        9990, // reliability of the operating point
    };
    TCalcMessageContainer* messages = GetCalcMessages();
    for (int32_t i = messages ? messages->GetMessageCount() : 0; i-- > 0;) {
        TCalcMessage* message = messages->GetMessageItem(i);
        if (message && (std::ranges::find(cStateOfThePlaceholderFlow, message->GetNo()) !=
                            std::end(cStateOfThePlaceholderFlow) ||
                        AskedForElsewhere(*message)))
            messages->RemoveCalcMessage(message);
    }
}

bool TCustomMCMDepressure::AskedForElsewhere(const TCalcMessage& Message) const {
    constexpr int32_t cMissingInput = 101; // "Bitte geben Sie einen Wert fuer %s ein."
    const TCalcItem* item = Message.GetCalcItem();
    if (Message.GetNo() != cMissingInput || !item) return false;
    // The pipes' documents and the look-ups of standard pipe dimensions work
    // on what this module hands them: a value they miss is one of this
    // module's inputs, which asks for it itself, under its own name.
    if (item->CalcModule() != this) return true;
    // Kv follows the rated Kv (or its limit), which is asked for.
    if (item == kv()) return true;
    // The seat serves the valve's check of seat against size alone: the
    // estimate and the simulation take the valve's typical factors.
    if (item == Seat() && IsNA(Seat()->GetCalcValue())) return true;
    // A pipe that takes the valve's size has its diameters from that size,
    // which is asked for.
    return LineSize()->GetChecked() && (item == DiP() || item == DiP1());
}

void TCustomMCMDepressure::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            fValuesAreUpTodate = false;
            Phase()->SetVisibleIndexes(TVisibleSwitchIndexes{phVapour, phGas});
            MakeNotUtilized(std::vector<TCalcItem*>{ChangePhase(), MessageIfChangePhase(), Pv1(),
                                                    fDP1, fDPl1, fDPh1, fDPZeta1, fDP2, fDPl2,
                                                    fDPh2, fDPZeta2, fdH1, fdH2, Qm()});
            if (IsNA(kv()->GetValue()))
                if (TCalcParameter* kvMax = GetKvMaxParam()) kv()->SetValue(kvMax->GetValue());
            const Extended p1 = fp1V1->GetValue(), limit = fp1Gov->GetValue();
            fp1V1max->AssignValue(!Checked(fpump) && Checked(fPressureGovernor) &&
                                          AreAvail({p1, limit})
                                      ? std::min(p1, limit)
                                      : p1,
                                  0, false);
            PassGasProperties();

            TCustomMCM3ControlValves::Calculate();

            WithdrawValveMessages();
            CheckParameters(std::vector<TCalcItem*>{kvs(), DNV(), Eta1(), fTClose}, true);
            const int32_t phase = Phase()->GetSwitchStatus();
            if (phase == phGasOp && IsNA(Eta1()->GetValue()))
                ShowIfMinus(std::vector<TCalcItem*>{fViscosityType1, fEta1V1, fny1V1});
            if (phase == phLiquid)
                RemoveMessagesOf(std::vector<TCalcItem*>{T1(), fp1V1, ft2V2}, false, -1);
            RemoveMessagesOf(std::vector<TCalcItem*>{vDyn(), RecommendedCharacteristic()}, false,
                             -1);
            if (fCalcType->GetSwitchStatus() == ctSimulation)
                CheckParameters(std::vector<TCalcItem*>{fki, fdpe, fResolution}, true);
            else
                CheckParameters(std::vector<TCalcItem*>{fdpe}, true);
            if (EnterDi1()->GetDetailLevel() == dlLow && EnterDi1()->GetSwitchStatus() == edDi) {
                HideIfMinus(std::vector<TCalcItem*>{PipeClass(), DN1(), PN1(), DaP1(), tP1()});
                ShowIfMinus(std::vector<TCalcItem*>{DiP1()});
            }
            if (EnterDi()->GetDetailLevel() == dlLow && EnterDi()->GetSwitchStatus() == edDi) {
                HideIfMinus(std::vector<TCalcItem*>{PipeClass(), DN(), PN(), DaP(), tp()});
                ShowIfMinus(std::vector<TCalcItem*>{DiP()});
            }
        },
        [&] { DoAfterCalculate(); });
}

void TCustomMCMDepressure::CheckMessages(TCalcItem* DNItem, TCalcItem* DN1Item, bool Initializing) {
    fp2Test[0] = fp2V2;
    fP2maxParam = fp2V2;
    TCustomMCM3ControlValves::CheckMessages(DNItem, DN1Item, Initializing);
    // The base posts its Kv and velocity messages here.
    WithdrawValveMessages();
}

void TCustomMCMDepressure::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Info && Event == ceValueFieldChange && GetOwnerSuperCalcModule() && !IsDestroying()) {
        const bool simulation = fCalcType->GetSwitchStatus() == ctSimulation;
        if (Info == kvs() || Info == kvLimit() || Info == UsekvLimit()) {
            const Extended limit = kvLimit()->GetValue();
            kv()->SetValue(UsekvLimit()->GetChecked() && IsAvail(limit) ? limit
                                                                        : kvs()->GetValue());
        } else if (Info == fpump) {
            if (fpump->GetChecked()) {
                fPressureGovernor->SetChecked(false);
                for (TCalcItem* item :
                     {static_cast<TCalcItem*>(fVol1), static_cast<TCalcItem*>(fp1Gov),
                      static_cast<TCalcItem*>(fPressureGovernor)})
                    item->SetEnabled(false);
                MakeNotUtilized(std::vector<TCalcItem*>{fVol1Plus, ft1e});
            } else {
                fVol1->SetEnabled(true);
                fPressureGovernor->SetEnabled(true);
                fp1Gov->SetEnabled(fPressureGovernor->GetChecked());
                fVol1Plus->SetUtilized(true);
                ft1e->SetUtilized(simulation);
            }
        } else if (Info == fatmosphere) {
            const bool atmosphere = fatmosphere->GetChecked();
            fVol2->SetEnabled(!atmosphere);
            fVol2Plus->SetUtilized(!atmosphere);
            ft2e->SetUtilized(!atmosphere && simulation);
            if (atmosphere) FillAtmosphere();
        } else if (Info == T1() && fatmosphere->GetChecked()) {
            FillAtmosphere();
        } else if (Info == fCalcType) {
            fTClose->SetUtilized(true);
            fResolution->SetUtilized(simulation);
            fki->SetUtilized(simulation);
            ft1e->SetUtilized(simulation && !fpump->GetChecked());
            ft2e->SetUtilized(simulation && !fatmosphere->GetChecked());
        } else if (Info == fPressureGovernor) {
            fp1Gov->SetEnabled(fPressureGovernor->GetChecked());
        }
    }
    TCustomMCM3ControlValves::CalcEvent(Event, Info);
}

void TCustomMCMDepressure::FillAtmosphere() {
    // The atmosphere stands at standard pressure (ISO 2533), and the gas let
    // into it leaves the valve at about the vessel's temperature (a gas
    // throttled near ideal keeps its temperature). Only where the person has
    // given nothing: a typed site pressure or temperature stays.
    constexpr Extended cStandardAtmosphere = 1.01325L; // bar
    if (IsNA(fp2V2->GetValue())) fp2V2->SetValue(cStandardAtmosphere);
    const Extended t1 = T1()->GetValue();
    if (IsNA(ft2V2->GetValue()) && IsAvail(t1)) ft2V2->SetValue(t1);
}

void TCustomMCMDepressure::Storno() {
    TCustomMCM3ControlValves::Storno();
    fp1Gov->SetEnabled(false);
    for (TCalcSwitch* off : {fPressureGovernor, fpump, fatmosphere})
        off->SetChecked(false);
}

TMCMDepressure::TMCMDepressure(QObject* AOwner) : TCustomMCMDepressure(AOwner) {
    BuildParameterList();
}
