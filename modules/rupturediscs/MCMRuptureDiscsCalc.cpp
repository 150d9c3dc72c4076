// The main calculation of the rupture-disc main module: what is shown,
// used and editable, the seeds of the outlet state, the iteration of back
// pressure and outlet temperature at the disc, and the plausibility checks.
#include "modules/rupturediscs/MCMRuptureDiscs.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkModules.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/UDBPropertyInterface.h"
#include "modulebase/CCMSubstances2nd.h"
#include "modulebase/UDBZetaInterface.h"
#include "modules/rupturediscs/CMRuptureDiscs.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/rupturediscs/uRuptureDiscs.h"
#include "modules/safetyvalves/SiRdStepAids.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <QObject>

#include <algorithm>
#include <vector>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using SiRdStepAids::Calc;
using SiRdStepAids::IsUser;
using SiRdStepAids::Normal;
using SiRdStepAids::SetLevel;
using SiRdStepAids::SetUse;
using SiRdStepAids::Span;
using SiRdStepAids::Stored;

namespace {

// Every comparison "above a limit" of the burst checks allows this factor.
constexpr Extended cTolerance = 1.0001L;
// 15 psi in bar: the smallest burst pressure the API family covers alone.
constexpr Extended cApiMinBurstPressure = 1.03421358L;
// The smallest MAWP of the API family, in bar.
constexpr Extended cApiMinMAWP = 2.047L;
// Rounds of the outlet iteration at full and at reduced precision.
constexpr int32_t cFullPrecisionRounds = 100;
constexpr int32_t cMaxRounds = 110;

bool GasOrVapour(int32_t Phase) {
    return Phase == phVapour || Phase == phGas || Phase == phGasOp;
}

} // namespace

void TMCMRuptureDiscs::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, Span(Items), CompCalcLink::cNormal);
}

void TMCMRuptureDiscs::Check(std::initializer_list<TCalcItem*> Items) {
    CheckParameters(Span(Items), false);
}

void TMCMRuptureDiscs::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            ShowItems();
            SeedOutletState();
            TCustomMCMSubstancesPipeFlow::Calculate();
            if (Phase()->GetSwitchStatus() == phMixPhaseG && !IsUser(frho9))
                frho9->AssignValue(frho9mix->GetValue(), 0, false);
            {
                std::vector<TCalcItem*> items{ft2, fpv2, feta2, fkappa2, frho2};
                if (TCCMSubstances2nd* gas = SecondSubstance())
                    for (TCalcItem* item :
                         {static_cast<TCalcItem*>(gas->Pv1()), static_cast<TCalcItem*>(gas->T1())})
                        if (item) items.push_back(item);
                RemoveMessagesOf(items, false, -1);
                CompCalcLink::WatchDog().Check();
            }
            SettleBackPressure();
            ApplySecondFluid();
            Qm()->SetImportant(true);
            fDReq->SetImportant(true);
            CheckAreasAndRanges();
            CheckSteamEquation();
            CheckFluidState();
            CheckDatabaseSelection();
            CheckRDDescription();
            CheckRuptureDiscParameters();
        },
        [&] { DoAfterCalculate(); });
}

void TMCMRuptureDiscs::ShowItems() {
    const int32_t norm = fNorm->GetSwitchStatus();
    const int32_t phase = Phase()->GetSwitchStatus();
    const bool database = fValveFromDatabase->GetChecked();
    const bool resistance = fUseFlowResistanceMethod->GetChecked();
    if (resistance) {
        fNozzleType->SetDetailLevel(dlInvisible);
        SetUse({DN(), PN(), DaP(), tp(), PipeClass()}, !database);
    } else {
        const bool nozzle = norm == svAd2000A2 || (norm == svISO4126 && GasOrVapour(phase));
        fNozzleType->SetDetailLevel(nozzle ? dlLow : dlInvisible);
    }
    CheckDiscAgainstMedium();
    SetLevel({fpmin, fpmax, ftmax, fLiquid, fGas, fVacuumResistant, fPulsating, fNonFragmenting,
              fSanitary},
             database ? dlLow : dlHigh);

    const bool api = uSiRDFunctions::API(TeSIVNorm(std::clamp(norm, 0, int32_t(svASME_XIII))));
    const struct {
        TCalcItem* Item;
        const char* ApiShort;
        const char* IsoShort;
        bool Max;
    } rated[] = {{fMinRatedBP, "pMark-", "p-", false},
                 {fMaxRatedBP, "pMark+", "p+", true},
                 {fMinRatedBP2, "pMark-,a", "p-,a", false},
                 {fMaxRatedBP2, "pMark+,a", "p+,a", true}};
    for (const auto& r : rated) {
        if (api)
            r.Item->SetCaption(r.Max ? QStringLiteral("Hoechster gestempelter Berstdruck")
                                     : QStringLiteral("Kleinster gestempelter Berstdruck"));
        else
            r.Item->SetCaption(r.Max ? QStringLiteral("Maximaler Berstdruck")
                                     : QStringLiteral("Minimaler Berstdruck"));
        r.Item->SetShortCaption(QString::fromLatin1(api ? r.ApiShort : r.IsoShort));
    }

    SetLevel({Pv1(), Ny1(), Eta1(), ViscosityType()}, phase == phLiquid ? dlLow : dlHigh);
    const bool water = SubstanceType()->GetSwitchStatus() == stWater;
    fShowx->SetChecked(water && DisplayPhase()->GetSwitchStatus() == cpSaturated &&
                       SaturatedPhase()->GetSwitchStatus() == 1 && norm == svISO4126 &&
                       !resistance);
    fShowUseSteamEq->SetChecked(water && (phase == phVapour || phase == phGas) && !resistance);
}

void TMCMRuptureDiscs::CheckDiscAgainstMedium() {
    if (!fValveFromDatabase->GetChecked()) return;
    const int32_t phase = Phase()->GetSwitchStatus();
    if (phase == phLiquid && !fLiquid->GetChecked()) Post(2610, {fVSeries});
    if (GasOrVapour(phase) && !fGas->GetChecked()) Post(2611, {fVSeries});
}

void TMCMRuptureDiscs::SeedOutletState() {
    SiRdMainItems::SeedOutletState(this, {fkappa2, fZ2, fpv2, frho2, feta2, fp0a, ft2});
}

void TMCMRuptureDiscs::SettleBackPressure() {
    const int32_t phase = Phase()->GetSwitchStatus();
    const int32_t calculated = CalculatedPhase()->GetSwitchStatus();
    const bool keepT2 = phase == phMixPhaseV || SaturatedPhase()->GetSwitchStatus() == 2;
    const uint8_t digits = BasicDecl::cDigits();
    if (!IsUser(fp0a)) {
        const bool gasPhase =
            phase == phVapour || phase == phGas || phase == phGasOp || phase == phUndef;
        if (gasPhase && calculated != cpLiquid && calculated != cpZweiPhasig &&
            !fUseFlowResistanceMethod->GetChecked()) {
            IterateOutletState();
        } else {
            fp0a->AssignValue(fpu->GetValue(), digits, true);
            if (!keepT2) ft2->AssignValue(NA(), 0, true);
        }
    } else if (fFlashing->GetChecked()) {
        if (!keepT2) ft2->AssignValue(NA(), 0, true);
    } else {
        ft2->AssignValue(T1()->GetValue(), digits, true);
    }
}

void TMCMRuptureDiscs::IterateOutletState() {
    const int32_t calculated = CalculatedPhase()->GetSwitchStatus();
    const Extended p1 = Calc(P1());
    const Extended kappa1 = Calc(Kappa1());
    const Extended pu = Calc(fpu);
    const Extended m = Calc(M());
    const Extended d0 = Calc(fd0Valve);
    const Extended t0 = Calc(ft0);
    if (!(calculated == cpVapour || calculated == cpGas || calculated == cpSuperCritical) ||
        !MathUtil::AreAvail({p1, kappa1, pu, m, d0, t0})) {
        fp0a->AssignValue(Stored(fpu), BasicDecl::cDigits(), true);
        ft2->AssignValue(NA(), 0, true);
        return;
    }
    const Extended kappa = std::min(kappa1, Extended(3));
    const Extended z1 = Calc(Z1());
    const Extended z2 = Calc(fZ2);
    const Extended z = IsAvail(z1) && IsAvail(z2) ? std::max(z1, z2) : z1;
    const Extended qmmax = Calc(fQmmax);
    Extended ma = NA();
    Extended p = NA();
    UBasicCalculation::CalculateMa2(ma, p, t0, qmmax, kappa, d0, pu, m, z);
    const Extended t = UBasicCalculation::TofMa(ma, t0, kappa);
    const Extended pv2 = Calc(fpv2);
    if (IsAvail(pv2) && IsAvail(t) && t < Calc(Tc()) && IsAvail(p)) p = std::min(p, pv2);
    const bool found = MathUtil::AreAvail({p, t, qmmax, ma});

    // Whatever the state at the outlet, the disc is never sized without a
    // back pressure: an undefined one would make the sizing take critical
    // flow, far too small a disc when the back pressure is high. A back
    // pressure close to the inlet pressure is a state like any other.
    if (fCalcCounter >= cMaxRounds) {
        // The iteration does not settle: the larger back pressure of the
        // states it moves between (the larger disc), marked as approximate.
        const Extended p0a = Stored(fp0a);
        const Extended candidate = found ? p : Stored(fpu);
        if (IsNA(p0a) || (candidate > p0a && !MathUtil::Equal(p0a, candidate, 1))) {
            ++fCalcCounter;
            fp0a->AssignValue(candidate, 1, true);
            ft2->AssignValue(found ? t : NA(), 1, true);
        }
        Post(102, {fp0a});
        return;
    }
    if (!found) {
        // No flow to pass yet (the first round of a new case): the static
        // back pressure until the sizing gives one.
        ++fCalcCounter;
        fp0a->AssignValue(Stored(fpu), BasicDecl::cDigits(), true);
        ft2->AssignValue(NA(), 0, true);
        return;
    }
    const bool full = fCalcCounter < cFullPrecisionRounds;
    const int32_t precision = full ? 3 : 1;
    if (MathUtil::Equal(fp0a->GetValue(), p, precision) &&
        MathUtil::EqualTemp(ft2->GetValue(), t, precision))
        return;
    ++fCalcCounter;
    if (full || IsAvail(pv2)) fp0a->AssignValue(p, precision, true);
    ft2->AssignValue(t, precision, true);
}

void TMCMRuptureDiscs::ApplySecondFluid() {
    SiRdMainItems::ApplySecondSubstanceOf(this);
}

void TMCMRuptureDiscs::CheckAreasAndRanges() {
    const tRuptureDiscs* engine = nullptr;
    if (const QObject* document = parent())
        if (const auto* sizing = document->findChild<TCMRuptureDiscs*>(
                QStringLiteral("FCMRuptureDiscs1"), Qt::FindDirectChildrenOnly))
            engine = sizing->RuptureDiscs();
    const bool resistance =
        engine ? engine->GetUseFlowResistanceMethod() : fUseFlowResistanceMethod->GetChecked();
    const Extended required = Calc(fA0Calc);
    const Extended area = Calc(fA0Valve);
    const uint8_t digits = BasicDecl::cDigits();
    if (!resistance && IsAvail(required) && IsAvail(area)) {
        if (MathUtil::GT(required, area, digits)) {
            Post(1801, {fA0Valve, fA0Calc, fA0Valve});
            Post(1801, {fA0Calc, fA0Calc, fA0Valve});
        }
        if (MathUtil::GT(area, 2 * required, digits)) {
            Post(2608, {fA0Valve, fA0Calc, fA0Valve, fd0Valve});
            Post(2608, {fd0Valve, fA0Calc, fA0Valve, fd0Valve});
        }
    }
    const auto above = [&](TCalcParameter* Value, TCalcParameter* Limit, int32_t No) {
        if (!Normal(Value) || !Normal(Limit)) return;
        const bool fails =
            No == 1809 ? Stored(Value) > Stored(Limit) : Stored(Value) < Stored(Limit);
        if (!fails) return;
        Post(No, {Value, Value, Limit});
        Post(No, {Limit, Value, Limit});
    };
    above(fSpecBP, fpmax, 1809);
    above(fSpecBP, fpmin, 1803);
    above(ftBurst, ftmax, 1809);
    above(ftBurst, ftmin, 1803);
}

void TMCMRuptureDiscs::CheckSteamEquation() {
    SiRdMainItems::CheckSteamEquationOf(this, [this](int32_t No, auto Items) { Post(No, Items); });
}

void TMCMRuptureDiscs::CheckFluidState() {
    SiRdMainItems::CheckFluidStateOf(this, [this](int32_t No, auto Items) { Post(No, Items); });
    const int32_t phase = Phase()->GetSwitchStatus();
    if ((phase == phLiquid || phase == phMixPhaseV || phase == phMixPhaseG || phase == phUndef) &&
        fUseFlowResistanceMethod->GetChecked() && fFlashing->GetChecked())
        for (TCalcItem* item : {static_cast<TCalcItem*>(fNorm), static_cast<TCalcItem*>(fFlashType),
                                static_cast<TCalcItem*>(fQmT), static_cast<TCalcItem*>(fDReq)})
            Post(2603, {item});
}

void TMCMRuptureDiscs::CheckDatabaseSelection() {
    CheckDiscAgainstMedium();
    if (!fValveFromDatabase->GetChecked()) return;
    const auto entered = [](const TCalcItem* Item) {
        return !Item->GetText().isEmpty() && IsUser(Item);
    };
    if (entered(fVManufacturer))
        Post(143, {fVManufacturer});
    else if (entered(fVSeries))
        Post(142, {fVSeries});
    else if (entered(fOnlyFittingValves))
        Post(144, {fOnlyFittingValves});
    else if (entered(fVMaterial))
        Post(144, {fVMaterial});
    Check({fVMaterial});
}

void TMCMRuptureDiscs::CheckRDDescription() {
    if (!fValveFromDatabase->GetChecked()) return;
    const tRDDescription* record = fA0ord0->GetRDDescription();
    if (!record) return;
    if (fKrG->GetDetailLevel() != dlInvisible && IsNA(record->GetKrG())) Post(2606, {fKrG});
    if (fKrL->GetDetailLevel() != dlInvisible && IsNA(record->GetKrL())) Post(2606, {fKrL});
    if (fA0Valve->GetDetailLevel() != dlInvisible && IsNA(record->GetMNFA()))
        Post(2607, {fA0Valve});
}

void TMCMRuptureDiscs::CheckRuptureDiscParameters() {
    const int32_t norm = fNorm->GetSwitchStatus();
    const bool api = uSiRDFunctions::API(TeSIVNorm(std::clamp(norm, 0, int32_t(svASME_XIII))));
    const bool gas = GasOrVapour(Phase()->GetSwitchStatus());
    if (fUseFlowResistanceMethod->GetChecked()) {
        Check({fZetaiRDPipe, fLRDPipe});
        Check({gas ? fKrG : fKrL});
    } else {
        Check({fA0Valve, fd0Valve, fAlphaWCalc, fA0Calc, fd0Calc, xMv1()});
        Check({gas ? fKdG : fKdL});
    }
    if (ftDependence->GetChecked()) Check({ftBurst, ftBurst2});
    Check({fSpecBP, fpOperate});
    if (api)
        Check({fAPIPosMDR, fAPINegMDR, fAPIMarkedBP});
    else
        Check({fISOPosTolerance, fISONegTolerance});

    // A value above its limit, with the tolerance of the checks.
    const auto above = [](TCalcParameter* Value, Extended Limit) {
        return Stored(Value) > cTolerance * Limit;
    };
    if (Normal(fMaxOperatingRatio) && Normal(fOperatingRatio) &&
        above(fOperatingRatio, Stored(fMaxOperatingRatio))) {
        Post(1808, {fpOperate, fOperatingRatio, fMaxOperatingRatio});
        Post(1808, {fOperatingRatio, fOperatingRatio, fMaxOperatingRatio});
    } else {
        Check({fMaxOperatingRatio, fOperatingRatio});
    }
    if (Normal(fMaxOperatingRatio) && Normal(fOperatingRatio2) &&
        above(fOperatingRatio2, Stored(fMaxOperatingRatio)))
        Post(1808, {fOperatingRatio2, fOperatingRatio2, fMaxOperatingRatio});
    else
        Check({fOperatingRatio2});

    if (api && Normal(fMaxRatedBP) && Normal(fAPIMarkedBP) &&
        above(fAPIMarkedBP, Stored(fMaxRatedBP)))
        Post(904, {fAPIMarkedBP, fAPIMarkedBP, fMaxRatedBP});
    if (api && Normal(fMinRatedBP) && Normal(fAPIMarkedBP) &&
        above(fMinRatedBP, Stored(fAPIMarkedBP)))
        Post(903, {fAPIMarkedBP, fAPIMarkedBP, fMinRatedBP});
    if (api && Normal(fpsp) && Stored(fpsp) < cApiMinMAWP) Post(1107, {fpsp, fpsp});

    if (api && Normal(fSpecBP) && Stored(fSpecBP) < cApiMinBurstPressure) {
        Post(2612, {fOperatingRatio, fSpecBP, fOperatingRatio});
        fOperatingRatio->SetCanBeOverruled(true);
    } else {
        if (fOperatingRatio->GetOverruled()) fOperatingRatio->SetOverruled(false);
        fOperatingRatio->SetCanBeOverruled(false);
    }

    // The largest burst pressure against MAWP and back pressure.
    const auto againstMAWP = [&](TCalcParameter* Rated, bool Both, bool ApiCheck) {
        if (!Normal(Rated) || !Normal(fpsp) || !Normal(fpu)) return;
        const Extended rated = Stored(Rated);
        const Extended psp = Stored(fpsp);
        const Extended pu = Stored(fpu);
        if (api) {
            if (ApiCheck && above(Rated, psp - pu)) {
                Post(2601, {Rated, Rated, fpsp, fpu});
                if (Both) Post(2601, {fpsp, Rated, fpsp, fpu});
            }
        } else if (1.1L * psp < cTolerance * (pu + rated)) {
            CreateMessage(2609, Span({Rated, Rated, fpsp, fpu}), {10}, CompCalcLink::cNormal);
            if (Both)
                CreateMessage(2609, Span({fpsp, Rated, fpsp, fpu}), {10}, CompCalcLink::cNormal);
        }
    };
    againstMAWP(fMaxRatedBP, true, true);
    againstMAWP(fMaxRatedBP2, false, ftDependence->GetChecked());

    if (Normal(fDesignPressure) && Normal(fpsp) && above(fDesignPressure, Stored(fpsp))) {
        Post(904, {fDesignPressure, fDesignPressure, fpsp});
        Post(904, {fpsp, fDesignPressure, fpsp});
    }
    if (api && Normal(fMaxRatedBP) && Normal(fDesignPressure) && Normal(fpu) &&
        above(fMaxRatedBP, Stored(fDesignPressure) - Stored(fpu))) {
        Post(2601, {fMaxRatedBP, fMaxRatedBP, fDesignPressure, fpu});
        Post(2601, {fDesignPressure, fMaxRatedBP, fDesignPressure, fpu});
    }
    if (ftDependence->GetChecked() && fRDBasicType->GetSwitchStatus() == rdbtG)
        Post(2604, {fSpecBP2});
    // No flow passes the disc against a back pressure that reaches the inlet
    // pressure: an error, and the sizing gives nothing.
    if (Normal(P1()) && Normal(fpu) && !(Stored(P1()) > Stored(fpu))) {
        Post(1809, {fpu, fpu, P1()});
        Post(1809, {P1(), fpu, P1()});
    }
}
