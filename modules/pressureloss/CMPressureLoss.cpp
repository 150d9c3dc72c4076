#include "modules/pressureloss/CMPressureLoss.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/fCustomProgress.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uSubstanceCalc.h"
#include "modulebase/uCustomMixedPhaseCorr.h"
#include "modules/pressureloss/UPressureLossPart.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QScopedValueRollback>

#include <cmath>
#include <vector>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

using CalcItemAids::AssignList;
using CalcItemAids::Chosen;
using CalcItemAids::Make;

namespace {

// The largest number of accepted sections with refinement of the running pass.
int32_t gSectionLimit = TCMPressureLoss::cDefaultSectionLimit;
// Refinement stops below this number of sections.
constexpr Extended cMaxSections = 1000000000;

Extended Calc(const TCalcParameter* Item) { return Item->GetCalcValue(); }

bool IsUser(const TCalcItem* Item) { return Item->GetInputState() == isUser; }

bool GasLike(teCalculatedPhase Phase) {
    return Phase == cpVapour || Phase == cpGas || Phase == cpSuperCritical;
}

// Copies for characteristic data from this module into a substance module.
// Modify parameters: the user's or a modified value goes over.
void RuleA(const TCalcParameter* Source, TCalcParameter* Target) {
    if (Source->GetModified() || IsUser(Source))
        Target->Assign(Source);
    else
        Target->SetModified(false);
}
// Modify parameters that may also be overruled.
void RuleB(const TCalcParameter* Source, TCalcParameter* Target) {
    if (Source->GetOverruled() || Source->GetModified() || IsUser(Source)) {
        Target->Assign(Source);
    } else {
        Target->SetOverruled(false);
        Target->SetModified(false);
    }
}
// Overrule parameters.
void RuleC(const TCalcParameter* Source, TCalcParameter* Target) {
    if (Source->GetOverruled() || IsUser(Source))
        Target->Assign(Source);
    else
        Target->SetOverruled(false);
}
// A viscosity the user gave, dynamic or kinematic, goes over as dynamic.
void ViscosityRule(const TCalcParameter* Ny, const TCalcParameter* Eta, TCalcParameter* Target) {
    if (!IsUser(Ny) && !IsUser(Eta))
        Target->SetOverruled(false);
    else
        Target->OverruleValue(Eta->GetValue(), false);
}

void CopyText(const TCalcItem* Source, TCalcItem* Target) { Target->SetText(Source->GetText()); }

// The density of a medium at the state of its calculation: an entered gas
// density moves to the state as an ideal gas, the calculation's next, and
// for a liquid the entered one.
Extended DensityAt(TCMSubstances* Module, const TCalcParameter* Entered, Extended p1, Extended T1,
                   bool OnlyPositive) {
    TSubstanceCalc* s = Module->SubstanceModule();
    const teCalculatedPhase phase = s->GetCalculatedPhase();
    const TCalcParameter* rho = Module->rho1();
    const Extended p = s->GetP(), t = s->GetT();
    if (GasLike(phase) && (rho->GetOverruled() || IsUser(rho))) {
        try {
            const Extended r = UBasicCalculation::ApproxDensityOfGas(p, t, Calc(Entered), p1, T1);
            if (IsAvail(r)) return r;
        } catch (const Exception&) {
        }
        return s->GetRho();
    }
    const Extended r = s->GetRho();
    if (IsAvail(r) && (!OnlyPositive || r > 0)) return r;
    if (phase == cpLiquid) return Calc(Entered);
    return NA();
}

} // namespace

struct TCMPressureLoss::TTotals {
    Extended dP = 0, dpl = 0, dph = 0, dPzeta = 0, P = 0, uMax = 0, re = 0, lambda = 0,
             rhoMix = 0, etaMix = 0, ny = 0, Dit = 0, cfMin = 1E20L, length = 0;
};

int32_t TCMPressureLoss::SectionLimit() { return gSectionLimit; }

TCMPressureLoss::TCMPressureLoss(QObject* AOwner)
    : TCalcModule(AOwner), FPressureLoss(new TPressureLossPart(this)) {
    fCMSubstances1 = new TCMSubstances(this);
    fCMSubstances1->setObjectName(QStringLiteral("CMSubstOfCMPressureLoss"));
    fCMSubstances2 = new TCMSubstances(this);
    fCMSubstances2->setObjectName(QStringLiteral("CMSubstOfCMPressureLossGas"));
    for (TCMSubstances* s : {fCMSubstances1, fCMSubstances2}) {
        s->StartEdit();
        for (TCalcItem* item : std::initializer_list<TCalcItem*>{s->cp1(), s->cv1(), s->Lambda1(),
                                                               s->H1(), s->Dhv(), s->S1()})
            item->SetIsUsed(false);
    }

#define PL_ITEM(Name, Kind, Quantity) f##Name = Make<PL_CLASS_##Kind>(this, Quantity);
#include "modules/pressureloss/CMPressureLossItems.h"
#undef PL_ITEM
    AssignList(fPhase, BasicDecl::CPhase);
    for (TCalcListSwitch* s : {fSaturatedPhase})
        AssignList(s, BasicDecl::cSaturatedPhase);
    for (TCalcListSwitch* s : {fGasMedium, fGasMedium2})
        AssignList(s, BasicDecl::CGasMedium);
    AssignList(fPulpeType, BasicDecl::CPulpeType);
    for (TCalcListSwitch* s : {fHumidityType, fHumidityType2})
        AssignList(s, BasicDecl::CHumidityType);
    for (TCalcListSwitch* s : {fRhoNRiM, fRhoNRiM2})
        AssignList(s, BasicDecl::CRhonRiM);
    AssignList(fStandardConditions, BasicDecl::cStandardConditions);
    AssignList(fViscosityType, BasicDecl::CViscosityType);
    AssignList(fFluidState, BasicDecl::cFluidState);
    AssignList(fdp2PhaseMethod, BasicDecl::cdp2PhaseMethod);
    fSaturatedPhase->SetSwitchStatus(0);
    fRhoNRiM->SetSwitchStatus(2);
    fRhoNRiM2->SetSwitchStatus(2);
    fStandardConditions->SetSwitchStatus(0);
    fChangePhase->SetChecked(true);
    fCanHandlePulp->SetChecked(false);
    fMessageIfChangePhase->SetChecked(false);
    for (TCalcItem* item : std::initializer_list<TCalcItem*>{fChangePhase, fMessageIfChangePhase, fcf,
                                                           fcf2, ftv1, ftv12})
        item->SetDetailLevel(dlHigh);
    fCanHandlePulp->SetDetailLevel(dlInvisible);
    fxConc->SetUtilized(false);
    for (TCalcItem* item : {fM, fRhoN, fRi, fSg, fM2, fRhoN2, fRi2, fSg2})
        item->SetCanBeOverruled(false);
    BuildParameterList();

    fK->SetLowerBound(0);
    fK->SetUpperBound(10);
    fH->SetLowerBound(-12000);
    fH->SetUpperBound(12000);
    fZeta->SetLowerBound(0);
    fResolution->SetLowerBound(2);
    fResolution->SetUpperBound(100000);
    for (TCalcParameter* p : {fPhiRel, fPhiRel2}) {
        p->SetLowerBound(0);
        p->SetUpperBound(100000);
    }
    for (TCalcParameter* p : {fDPl, fDPzeta})
        p->SetLowerBound(0);
    for (TCalcParameter* p : {fDPh, fDP})
        p->SetLowerBound(-1E20L);
}

TCMPressureLoss::~TCMPressureLoss() { SetActive(false); }

void TCMPressureLoss::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    if (Event == ceValueFieldChange && Info == fUsedResolution) {
        CalcEvent(ceFieldChange, Info);
        return;
    }
    if (Event == ceValueFieldChange && Info == fUseResolution && fUseResolution->GetChecked())
        fResolution->SetValue(cStartSections);
    TCalcModule::CalcEvent(Event, Info);
}

bool TCMPressureLoss::TwoFluid() const {
    return Chosen(fFluidState, fsSinglePhase) == fsTwoPhaseTwoFluid;
}

bool TCMPressureLoss::Fast() const { return fFastCalc->GetChecked(); }

void TCMPressureLoss::Post(int32_t No, std::initializer_list<TCalcItem*> Items) {
    CreateMessage(No, std::span(Items.begin(), Items.size()), CompCalcLink::cNormal);
}

void TCMPressureLoss::Calculate() {
    if (!GetActive() || fCalculating) return;
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    // The base step would only remove the messages of this pass again.
    CompCalcLink::TryFinally([&] { CalculatePass(); }, [&] { DoAfterCalculate(); });
}

void TCMPressureLoss::CheckTemperatureLimits() {
    const Extended tMin = Calc(ftMatMin), tMax = Calc(ftMatMax);
    for (TInputParameter* t : {fT1, fT2}) {
        const Extended v = Calc(t);
        if (AreAvail({tMin, v}) && tMin > v) {
            Post(903, {ftMatMin, t, ftMatMin});
            Post(903, {t, t, ftMatMin});
        }
        if (AreAvail({tMax, v}) && tMax < v) {
            Post(904, {ftMatMax, t, ftMatMax});
            Post(904, {t, t, ftMatMax});
        }
    }
}

void TCMPressureLoss::SetUpSections(int32_t N) {
    TPressureLossPart& e = *FPressureLoss;
    e.SetFluidState(Chosen(fFluidState, fsSinglePhase));
    e.Setdp2PhaseMethod(Chosen(fdp2PhaseMethod, dmFriedel));
    e.SetQm(Calc(fQm));
    e.SetK(Calc(fK));
    e.SetAlphaLin(Calc(fAlphaLin));
    e.SetDi(Calc(fDiP));
    e.SetSigma(Calc(fSigma));
    e.Setx(Calc(fxmv1));
    e.SetRhoAir(frhoAir->GetValue(), IsUser(frhoAir));
    const auto normal = [](const TCalcParameter* p) { return p->GetValueState() == vsNormal; };
    e.SetDZeta(normal(fZeta) ? Calc(fZeta) / N : 0);
    e.SetL(normal(fL) ? Calc(fL) / N : NA());
    e.SetH(normal(fH) ? Calc(fH) / N : 0);
}

TCMPressureLoss::tDataStore TCMPressureLoss::Snapshot() const {
    TPressureLossPart& e = *FPressureLoss;
    tDataStore s;
    s.p1 = e.P1();
    s.t1 = e.T1();
    s.dpl = e.GetDPl();
    s.dph = e.GetDPh();
    s.dPzeta = e.GetDPZeta();
    s.dP = e.GetDP();
    s.P = e.GetP();
    s.u = e.GetU();
    s.lambda = e.GetLambda();
    s.re = e.GetRe();
    s.rhoMix = e.GetRhoMix();
    s.etaMix = e.GetEtaMix();
    s.Dit = e.GetDiT();
    s.cf = fCMSubstances1->SubstanceModule()->GetCf();
    s.l = e.L();
    return s;
}

void TCMPressureLoss::ClearResults() {
    QScopedValueRollback<bool> check(CompCalcLink::CheckOutputParameter, false);
    for (TOutputParameter* p : {fDP, fDPl, fDPh, fDPzeta, fP2, fP, fUMax, fcfMin, fLambda, fRe,
                                fRhoM, fEtaM, fNyM, fDiM})
        p->AssignValue(NA(), 0, false);
}

void TCMPressureLoss::CalculatePass() {
    TPressureLossPart& e = *FPressureLoss;
    const TEPhase phase = Chosen(fPhase, phUndef);
    const bool gas = phase == phVapour || phase == phGas || phase == phGasOp;
    const std::vector<TCalcItem*> sound{fcf, fcfMin};
    if (gas)
        MakeUtilized(sound);
    else
        MakeNotUtilized(sound);
    fUsedResolution->SetUtilized(!fUseResolution->GetChecked());

    frho1mix->AssignValue(InletMixtureDensity(), 0, false);
    // An empty field is no density of the user's.
    if (!IsUser(frhoAir) || IsNA(frhoAir->GetValue()))
        frhoAir->AssignValue(e.GetRhoAir(), 0, false);

    TTotals totals;
    gSectionLimit = cDefaultSectionLimit;
    if (fUseResolution->GetChecked() && IsAvail(Calc(fResolution))) {
        const Extended limit = std::trunc(Calc(fResolution) * 0.9L);
        gSectionLimit = std::isfinite(limit) && std::fabs(limit) < 2E9L ? int32_t(limit)
                                                                        : cDefaultSectionLimit;
    }
    CheckTemperatureLimits();

    const bool fast = Fast();
    int32_t N = cStartSections;
    if (fast && N > gSectionLimit) N = gSectionLimit;
    const bool twoFluid = TwoFluid();
    const bool friedel = Chosen(fdp2PhaseMethod, dmFriedel) == dmFriedel;
    const Extended L = Calc(fL), T1 = Calc(fT1), T2 = Calc(fT2), p1 = Calc(fp1);

    bool unsettled = false;
    const auto finalChecks = [&] {
        if (twoFluid) {
            CheckParameters(std::vector<TCalcItem*>{fxmv1}, false);
            if (friedel) CheckParameters(std::vector<TCalcItem*>{fSigma}, false);
        }
        if (AreAvail({fH->GetValue(), fL->GetValue()}) && fL->GetValue() < fH->GetValue())
            Post(903, {fL, fL, fH});
        CheckParameters(
            std::vector<TCalcItem*>{fp1, fP2, fT1, fT2, fL, fQm, fDiP, fL, fK, feta1, frho1},
            false);
        if (!fast) {
            const std::vector<TCalcItem*> resolution{fResolution, fUsedResolution};
            if (fUseResolution->GetChecked() || unsettled) {
                ShowIfMinus(resolution);
                CheckParameters(std::vector<TCalcItem*>{fResolution}, false);
            } else {
                HideIfMinus(resolution);
            }
        }
        const Extended h = fH->GetValue();
        if (IsAvail(h) && h != 0 && IsUser(frhoAir)) {
            frhoAir->SetDetailLevel(dlLow);
            CheckParameters(std::vector<TCalcItem*>{fH, frhoAir}, false);
        } else {
            frhoAir->SetDetailLevel(dlHigh);
        }
    };

    if (!AreAvail({Calc(fK), p1, T1, T2, L, Calc(fQm), Calc(fDiP)}) ||
        (twoFluid && friedel && IsNA(Calc(fSigma))) || N <= 0) {
        ClearResults();
        CheckParameters(std::vector<TCalcItem*>{fDP}, false);
        finalChecks();
        return;
    }

    TransferMedium();
    SetState(T1, p1);
    if (twoFluid) {
        const teCalculatedPhase liquid = fCMSubstances1->SubstanceModule()->GetCalculatedPhase();
        if (GasLike(liquid)) {
            if (!(fT1->GetValue() < ftv1->GetValue())) Post(111, {fFluidName, fT1, ftv1});
            ClearResults();
            return;
        }
        const teCalculatedPhase gasPhase = fCMSubstances2->SubstanceModule()->GetCalculatedPhase();
        if (gasPhase == cpLiquid || gasPhase == cpSolid) {
            if (!(fT1->GetValue() > ftv12->GetValue())) Post(117, {fFluidName2, fT1, ftv12});
            ClearResults();
            return;
        }
    }

    // The march.
    fNoOfSteps = N;
    SetUpSections(N);
    Extended dT = (T2 - T1) / N, dL = L / N, Lsum = 0;
    int32_t accepted = 0;
    TFormCustomProgress* progress = fast ? nullptr : fCustomProgress::FormProgress.data();
    QElapsedTimer clock;
    clock.start();
    qint64 lastProgress = 0;
    if (progress) {
        progress->Reset(true, QStringLiteral("PressureLoss"));
        QString description = fFluidName->GetText();
        if (twoFluid) description += QStringLiteral(" / ") + fFluidName2->GetText();
        progress->SetCaption(description);
    }
    bool canceled = false, covered = false, exhausted = false, noLoss = false;
    {
        QScopedValueRollback<bool> check(CompCalcLink::CheckOutputParameter, false);
        auto closeProgress = qScopeGuard([&] {
            if (progress && progress->isVisible()) progress->close();
        });
        const auto mustStop = [&] {
            const Extended dp = e.GetDP(), p = e.P1();
            noLoss = IsNA(dp);
            exhausted = (IsAvail(p) && !(p > 0)) || (AreAvail({p, dp}) && p < dp - 0.01L);
            return noLoss || exhausted;
        };
        SetState(T1, p1);
        bool again = EvaluateProperties();
        tDataStore snapshot = Snapshot();
        bool stop = false;
        do {
            try {
                stop = mustStop();
                if (!stop) {
                    if (!again) snapshot = Snapshot();
                    SetState(snapshot.t1 + dT, snapshot.p1 - e.GetDP());
                    again = EvaluateProperties();
                    if (again && accepted < gSectionLimit && N < cMaxSections && !fast &&
                        !(fUseResolution->GetChecked() && N > gSectionLimit)) {
                        unsettled = false;
                        N = N < 20 ? N + 2 : int32_t(std::nearbyint(N * 1.1L));
                        fNoOfSteps = N;
                        dT = (T2 - T1) / N;
                        dL = L / N;
                        SetUpSections(N);
                    } else {
                        unsettled = unsettled || again;
                        again = false;
                        if (progress) {
                            const qint64 now = clock.elapsed();
                            if (progress->isVisible() && now - lastProgress > 2000) {
                                progress->SetProgress(Lsum / L);
                                lastProgress = now;
                            } else if (!progress->isVisible() && now - lastProgress > 5000) {
                                progress->SetProgress(Lsum / L);
                                progress->show();
                                lastProgress = now;
                            }
                        }
                        ++accepted;
                        Lsum += dL;
                        Extended w = Lsum > L ? (L - (Lsum - dL)) / dL : 1;
                        w = w * e.L() / snapshot.l;
                        totals.dpl += w * snapshot.dpl;
                        totals.dph += w * snapshot.dph;
                        totals.dPzeta += w * snapshot.dPzeta;
                        totals.dP += w * snapshot.dP;
                        totals.P += w * snapshot.P;
                        totals.uMax = MathUtil::MaxExtValue({totals.uMax, snapshot.u});
                        totals.lambda += w * snapshot.lambda / N;
                        totals.re += w * snapshot.re / N;
                        totals.rhoMix += w * snapshot.rhoMix / N;
                        totals.etaMix += w * snapshot.etaMix / N;
                        totals.ny += w * (snapshot.etaMix / snapshot.rhoMix) / N;
                        totals.Dit += w * snapshot.Dit / N;
                        totals.length += w * snapshot.l;
                        if (IsAvail(snapshot.cf))
                            totals.cfMin = MathUtil::MinExtValue({totals.cfMin, snapshot.cf});
                        Lsum = totals.length;
                    }
                }
            } catch (...) {
                // A failure ends the march like a cancel.
                canceled = true;
                if (progress) progress->SetCanceled(true);
            }
            covered = Lsum >= L || MathUtil::Equal(Lsum, L, BasicDecl::cDigits());
            if (progress && progress->Canceled()) canceled = true;
        } while (!covered && !stop && !canceled);
    }
    if (canceled && !covered) {
        exhausted = false;
        noLoss = false;
    }
    if (canceled) {
        fUseResolution->SetChecked(true);
        fResolution->SetValue(cStartSections);
    }

    // The evaluation.
    {
        QScopedValueRollback<bool> check(CompCalcLink::CheckOutputParameter, false);
        if (covered) {
            fUsedResolution->AssignValue(accepted, 0, false);
            const std::pair<TOutputParameter*, Extended> marked[] = {
                {fDP, totals.dP},
                {fDPl, totals.dpl},
                {fDPh, totals.dph},
                {fDPzeta, totals.dPzeta},
                {fP2, p1 - totals.dP}};
            for (const auto& [item, value] : marked) {
                item->AssignValue(value, 0, false);
                item->SetIsApproximated(unsettled);
            }
            const std::pair<TOutputParameter*, Extended> results[] = {
                {fP, totals.P},         {fUMax, totals.uMax},     {fcfMin, totals.cfMin},
                {fLambda, totals.lambda}, {fRe, totals.re},       {fRhoM, totals.rhoMix},
                {fEtaM, totals.etaMix}, {fNyM, totals.ny},        {fDiM, totals.Dit}};
            for (const auto& [item, value] : results)
                item->AssignValue(value, 0, false);
        }
    }
    if (covered) {
        if (unsettled) {
            const int32_t no = accepted > gSectionLimit ? 1304 : 1309;
            Post(no, {fResolution});
            Post(no, {fUsedResolution});
        }
        const Extended p2 = fP2->GetValue();
        if (IsAvail(p2) && !(p2 > 0)) Post(1307, {fQm});
        CheckParameters(std::vector<TCalcItem*>{fDP, fP2}, false);
        const Extended cfMin = fcfMin->GetValue(), uMax = fUMax->GetValue();
        if (AreAvail({cfMin, uMax}) && cfMin < uMax) {
            Post(1305, {fUMax, fcfMin});
            Post(1307, {fQm});
            Post(1306, {fDP});
        }
    } else {
        ClearResults();
        if (exhausted) {
            Post(1306, {fDP});
            const Extended third = totals.dP / 3;
            if (totals.dpl > third) {
                Post(1307, {fQm});
                Post(1306, {fDPl});
                Post(1307, {fL});
            }
            if (totals.dph > third) {
                Post(1306, {fDPh});
                Post(1307, {fH});
            }
            if (totals.dPzeta > third) {
                Post(1307, {fQm});
                Post(1306, {fDPzeta});
                Post(1307, {fZeta});
            }
        } else {
            CheckParameters(std::vector<TCalcItem*>{fDP}, false);
        }
    }
    finalChecks();
}

// ---- the medium -----------------------------------------------------------------------------

void TCMPressureLoss::TransferMedium() {
    const int32_t phase = Chosen(fFluidState, fsSinglePhase) != fsSinglePhase
                              ? int32_t(phLiquid)
                              : fPhase->GetSwitchStatus();
    // clang-format off
    TransferMediumTo(fCMSubstances1, phase, {
        .FluidName = fFluidName, .Concentration = fConcentration, .GasMixture = fGasMixture,
        .GasMedium = fGasMedium, .PulpeType = fPulpeType, .HumidityType = fHumidityType,
        .RhoNRiM = fRhoNRiM, .xConc = fxConc, .XSpec = fXSpec, .FnTr = fFnTr, .FnF = fFnF,
        .FF = fFF, .PhiRel = fPhiRel,
        .Tt = fTt, .Ts = fTs, .Tc = fTc, .Pc = fPc, .Zc = fZc, .Omega = fOmega, .My = fMy,
        .RhoC = fRhoC, .Zn = fZn,
        .M = fM, .RhoN = fRhoN, .Ri = fRi, .Sg = fSg, .cf = fcf,
        .pv1 = fpv1, .rho1 = frho1, .z1 = fz1, .Ny1 = fNy1, .eta1 = feta1, .kappa1 = fkappa1});
    // clang-format on

    fCMSubstances2->SetActive(false);
    if (!TwoFluid()) return;
    // clang-format off
    TransferMediumTo(fCMSubstances2, phGas, {
        .FluidName = fFluidName2, .Concentration = fConcentration2, .GasMixture = fGasMixture2,
        .GasMedium = fGasMedium2, .PulpeType = nullptr, .HumidityType = fHumidityType2,
        .RhoNRiM = fRhoNRiM2, .xConc = nullptr, .XSpec = fXSpec2, .FnTr = fFnTr2, .FnF = fFnF2,
        .FF = fFF2, .PhiRel = fPhiRel2,
        .Tt = fTt2, .Ts = fTs2, .Tc = fTc2, .Pc = fPc2, .Zc = fZc2, .Omega = fOmega2,
        .My = fMy2, .RhoC = fRhoC2, .Zn = fZn2,
        .M = fM2, .RhoN = fRhoN2, .Ri = fRi2, .Sg = fSg2, .cf = fcf2,
        .pv1 = fpv12, .rho1 = fRho12, .z1 = fz12, .Ny1 = fNy12, .eta1 = fEta12,
        .kappa1 = fkappa12});
    // clang-format on
}

void TCMPressureLoss::TransferMediumTo(TCMSubstances* Target, int32_t Phase,
                                       const TMediumItems& Medium) {
    Target->SetActive(false);
    Target->ChangePhase()->SetChecked(true);
    Target->Phase()->SetSwitchStatus(Phase);
    Target->MessageIfChangePhase()->SetChecked(false);
    if (Target->FluidName()->GetText() != Medium.FluidName->GetText() ||
        Target->FluidName()->GetValueCount() != Medium.FluidName->GetValueCount())
        Target->FluidName()->Assign(Medium.FluidName);
    CopyText(Medium.Concentration, Target->Concentration());
    CopyText(Medium.GasMixture, Target->GasMixture());
    Target->UseExtFluid()->SetChecked(fUseExtFluid->GetChecked());
    CopyText(Medium.GasMedium, Target->GasMedium());
    if (Medium.PulpeType) CopyText(Medium.PulpeType, Target->PulpeType());
    CopyText(Medium.HumidityType, Target->HumidityType());
    CopyText(Medium.RhoNRiM, Target->RhoNRiM());
    CopyText(fStandardConditions, Target->StandardConditions());
    Target->TN0()->SetValue(fTN0->GetValue());
    Target->PN0()->SetValue(fPN0->GetValue());
    if (Medium.xConc) Target->xConc()->SetValue(Medium.xConc->GetValue());
    if (Target->HumidityType()->GetSwitchStatus() != 0) {
        Target->XSpec()->SetValue(Medium.XSpec->GetValue());
        Target->FnTr()->SetValue(Medium.FnTr->GetValue());
        Target->FnF()->SetValue(Medium.FnF->GetValue());
        Target->FF()->SetValue(Medium.FF->GetValue());
    } else {
        Target->PhiRel()->SetValue(Medium.PhiRel->GetValue());
    }
    RuleA(Medium.Tt, Target->Tt());
    RuleA(Medium.Ts, Target->Ts());
    RuleA(Medium.Tc, Target->Tc());
    RuleA(Medium.Pc, Target->Pc());
    RuleA(Medium.Zc, Target->Zc());
    RuleA(Medium.Omega, Target->Omega());
    RuleA(Medium.My, Target->My());
    RuleA(Medium.RhoC, Target->RhoC());
    RuleA(Medium.Zn, Target->Zn());
    RuleB(Medium.M, Target->M());
    RuleB(Medium.RhoN, Target->RhoN());
    RuleB(Medium.Ri, Target->Ri());
    RuleB(Medium.Sg, Target->Sg());
    RuleB(Medium.cf, Target->cf());
    RuleC(Medium.PhiRel, Target->PhiRel());
    RuleC(Medium.pv1, Target->pv1());
    RuleC(Medium.rho1, Target->rho1());
    RuleC(Medium.z1, Target->z1());
    ViscosityRule(Medium.Ny1, Medium.eta1, Target->eta1());
    RuleC(Medium.kappa1, Target->kappa1());
    Target->SetActive(true);
}

void TCMPressureLoss::SetState(Extended T, Extended P) {
    TSubstanceCalc* s = fCMSubstances1->SubstanceModule();
    s->SetT(T);
    s->SetP(P);
    if (TwoFluid()) {
        TSubstanceCalc* g = fCMSubstances2->SubstanceModule();
        g->SetT(T);
        g->SetP(P);
    }
}

bool TCMPressureLoss::EvaluateProperties() {
    TPressureLossPart& e = *FPressureLoss;
    const Extended rhoMixBefore = e.GetRhoMix();
    TSubstanceCalc* s = fCMSubstances1->SubstanceModule();
    e.SetPhase(Chosen(fCMSubstances1->Phase(), phUndef));
    e.SetT1(s->GetT());
    e.SetP1(s->GetP());
    e.SetPv1(s->GetPv());
    const Extended p1 = Calc(fp1), T1 = Calc(fT1);
    e.SetRho1(DensityAt(fCMSubstances1, frho1, p1, T1, false));
    e.SetEta1(s->GetEta());
    const bool twoFluid = TwoFluid();
    const teCalculatedPhase phase = s->GetCalculatedPhase();
    teCalculatedPhase gasPhase = cpUndef;
    if (twoFluid) {
        TSubstanceCalc* g = fCMSubstances2->SubstanceModule();
        e.SetRho2(DensityAt(fCMSubstances2, fRho12, p1, T1, true));
        e.SetEta2(g->GetEta());
        gasPhase = g->GetCalculatedPhase();
    }

    bool expected = true;
    if (phase == cpSolid) {
        Post(1301, {fDP});
        e.SetRho1(NA());
        e.SetEta1(NA());
        expected = false;
    } else if (twoFluid) {
        expected = phase == cpLiquid && GasLike(gasPhase);
    } else {
        const TEPhase chosen = Chosen(fPhase, phUndef);
        switch (phase) {
        case cpLiquid:
            expected = chosen == phLiquid;
            break;
        case cpVapour:
        case cpGas:
        case cpSuperCritical:
            expected = chosen == phVapour || chosen == phGas || chosen == phGasOp;
            break;
        case cpZweiPhasig:
            expected = false;
            break;
        default:
            expected = true;
        }
    }

    const Extended dpl = e.GetDPl();
    const bool again = !MathUtil::Equal(e.GetRhoMix(), rhoMixBefore, 3) && IsAvail(dpl) &&
                       dpl > 0.5L / 100 * e.P1();

    if (expected) {
        if (IsNA(e.Eta1()) && (IsUser(feta1) || IsUser(fNy1))) {
            fCMSubstances1->eta1()->OverruleValue(feta1->GetValue(), false);
            e.SetEta1(feta1->GetValue());
        }
    } else if (FPhaseCheck && phase != cpSolid) {
        if (!twoFluid && fCMSubstances1->FluidName()->GetInputState() == isDataBase) {
            Post(1303, {fDP});
            Post(1303, {fFluidName});
            Post(1303, {fpv1});
            fCMSubstances1->eta1()->SetOverruled(false);
            fCMSubstances1->rho1()->SetOverruled(false);
            if (IsNA(e.Eta1())) {
                // Typical viscosities of the phase found (Pa·s).
                switch (phase) {
                case cpLiquid:
                    e.SetEta1(0.005L);
                    break;
                case cpVapour:
                    e.SetEta1(1E-5L);
                    break;
                case cpGas:
                case cpSuperCritical:
                    e.SetEta1(1E-4L);
                    break;
                case cpZweiPhasig:
                    e.SetEta1(5E-5L);
                    break;
                default:
                    break;
                }
            }
        } else if (!twoFluid) {
            Post(1302, {fDP});
            Post(1302, {fpv1});
            e.SetRho1(NA());
            e.SetEta1(NA());
        } else {
            Post(1302, {fDP});
        }
    }
    return again;
}

Extended TCMPressureLoss::InletMixtureDensity() const {
    if (Chosen(fFluidState, fsSinglePhase) == fsSinglePhase) return Calc(frho1);
    const Extended rhoL = Calc(frho1), rhoG = Calc(fRho12), x = Calc(fxmv1);
    if (!AreAvail({rhoL, rhoG, x})) return NA();
    Extended rho = NA();
    TCustomMixedPhaseCorr::Calculaterho(rho, x, rhoL, rhoG);
    return rho;
}
