// The calculation of the medium step module: the inputs go to the substance
// calculation, the results come back with their approximation marks, the
// plausibility checks post their messages and the phase may change.
#include "core/substances/CMSubstances.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/procs/BasicProcDisplay.h"
#include "base/rtl/ResourceString.h"
#include "base/rtl/Translate.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/CompCalcLinkDocument.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uSubstanceCalc.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

using namespace BasicProc;
using namespace CompCalcLink;
using BasicDecl::cSubstanceTypeNotSupported;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr Extended cZeroCelsius = 273.15L; // K

constinit const TResourceString rsPhaseChange{u"rsCMSubstancesPhaseChange", u"Phasenwechsel"};

using TItems = std::initializer_list<TCalcItem*>;

std::span<TCalcItem* const> AsSpan(TItems Items) {
    return {Items.begin(), Items.size()};
}

bool GasLike(int32_t Phase) {
    return Phase == cpVapour || Phase == cpGas || Phase == cpSuperCritical;
}

bool MoistMedium(int32_t Medium) {
    return Medium == gmGasMoist || Medium == gmGasMoistOp;
}

// The saturated phase that goes with an expected phase; -1 for none.
int32_t SaturatedOfPhase(int32_t Phase) {
    switch (Phase) {
    case phLiquid:
    case phMixPhaseG:
        return spLiquid;
    case phVapour:
    case phGas:
    case phGasOp:
        return spVapour;
    case phMixPhaseV:
        return spTwoPhase;
    default:
        return -1;
    }
}

// A quotient or product that is no finite number is the undefined value.
Extended Finite(Extended Value) {
    return std::isfinite(static_cast<double>(Value)) ? Value : NA();
}

// Clears a counter-based translation mark for a scope, also on an exception.
class TTranslateScope {
public:
    TTranslateScope(TSuperCalcModule* Document, int32_t& Counter)
        : fDocument(Document), fCounter(Counter) {
        if (fDocument)
            fDocument->DoBeforeTranslate();
        else
            ++fCounter;
    }
    ~TTranslateScope() noexcept(false) {
        if (fDocument)
            fDocument->DoAfterTranslate();
        else if (fCounter > 0)
            --fCounter;
    }
    TTranslateScope(const TTranslateScope&) = delete;
    TTranslateScope& operator=(const TTranslateScope&) = delete;

private:
    TSuperCalcModule* fDocument;
    int32_t& fCounter;
};

} // namespace

// ---- thermodynamic operations ----------------------------------------------------------

void TCMSubstances::CalculateT2(Extended& t2, Extended& xFG, bool& Approximated, Extended p1,
                                Extended p, Extended h, Extended qm, Extended u1, Extended D2,
                                Extended t1, Extended kappa1, Extended cf, Extended z1,
                                TECVFlowState FlowState, Extended z2, Extended cp2, Extended dhv2,
                                bool t2Overruled, bool UseStore) {
    fSubstanceModule->CalculateT2(t2, xFG, Approximated, p1, p, h, qm, u1, D2, t1, kappa1, cf, z1,
                                  FlowState, z2, cp2, dhv2, t2Overruled, UseStore);
}

void TCMSubstances::CalculateT2(Extended& t2, Extended p1, Extended p, Extended h, Extended qm,
                                Extended u1, Extended D2) {
    Extended xFG = NA();
    bool approximated = false;
    fSubstanceModule->CalculateT2(t2, xFG, approximated, p1, p, h, qm, u1, D2, NA(), NA(), NA(),
                                  NA(), fsUndefined, NA(), NA(), NA(), false, true);
}

void TCMSubstances::CalculateEntropy(Extended& s, Extended t, Extended p) {
    fSubstanceModule->CalculateEntropy(s, t, p);
}

void TCMSubstances::CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) {
    fSubstanceModule->CalculateRhoIsentrop(rhoS, t, p, s);
}

void TCMSubstances::CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended t1, Extended p1,
                                         Extended p2, Extended kappa1, Extended rho1) {
    TSubstanceCalc::CalculateRhoIsentrop(rhoS, t, t1, p1, p2, kappa1, rho1);
}

// ---- calculation -----------------------------------------------------------------------

void TCMSubstances::Calculate() {
    // The module's own assignments raise item events that would calculate again.
    if (fCalculating || !GetActive() || !CDSSubstances::CDSSubstance()) return;
    // An automatic phase change calculates the new phase once more.
    for (int32_t pass = 0; pass < 2; ++pass) {
        fPhaseChanged = false;
        fCalculating = true;
        DoBeforeCalculate();
        CompCalcLink::TryFinally(
            [&] {
                if (fFluidName->GetValueCount() == 0) InitSwitches();
                DoCalculate();
            },
            [&] {
                DoAfterCalculate();
                fCalculating = false;
            });
        if (!fPhaseChanged || !GetActive()) break;
    }
}

void TCMSubstances::AssignValueAndApprox(TCalcParameter* Parameter, Extended Value,
                                         bool Approximated, int32_t Digits) {
    if (!Parameter->ShouldBeAssigned()) return;
    if (Digits != 0 && EqualValue(Parameter, Value, Digits)) return;
    if (IsAvail(Value)) {
        Parameter->SetIsApproximated(Approximated);
        Parameter->AssignValue(Value, 0, false);
        if (Approximated && GetDetailLevel() != dlInvisible) {
            TCalcItem* const one[] = {Parameter};
            CheckParameters(one, false);
        }
    } else {
        Parameter->SetIsApproximated(false);
        Parameter->AssignValue(NA(), 0, false);
    }
}

void TCMSubstances::CheckValuesAMediumMayLack(TItems Items, bool Hint) {
    // "Fuer dieses Medium liegt kein Wert fuer §0 vor."
    constexpr int32_t cNoValueForTheMedium = 150;
    for (TCalcItem* item : Items) {
        const TCalcParameter* p = ParameterCast(item);
        if (!p || IsAvail(p->GetCalcValue()) || p->GetInputState() != isCalculated ||
            CompCalcLink::CalculatedWith(p)) {
            CheckParameters(AsSpan({item}), false);
            continue;
        }
        if (Hint && item->GetIsUsed() && item->GetUtilized() && item->GetEnabled())
            Post(cNoValueForTheMedium, {item});
    }
}

void TCMSubstances::Post(int32_t MessageNo, TItems Items) {
    CreateMessage(MessageNo, AsSpan(Items), cNormal);
}

void TCMSubstances::DoCalculate() {
    HandOverInputs();
    TakeResults();
    bool failed = false;
    CheckResults(failed);
    CheckPhase(failed);
    ChangePhaseAutomatically(failed);
    CompleteChecks(failed);
}

void TCMSubstances::HandOverInputs() {
    TSubstanceCalc& s = *fSubstanceModule;
    tPropertyDescription* d = fFluidName->GetPropertyDescription();
    s.SetActive(false);
    s.SetDissolvedGas(fDissolvedGas->GetChecked());
    s.SetFlashing(fFlashing->GetChecked());

    const QString cas = d->FluidFound() ? d->CANo() : fCASNo->GetText();
    s.SpecifyFluid(fFluidName->GetText(), cas, d);
    // After the fluid: whether its engine is used depends on its type.
    s.SetUseExtFluid(UseExtFluidChecked());
    s.SetConcentrationName(fConcentration->GetText());
    s.SetGasMixtureName(fGasMixture->GetText());
    s.SetLiqMixtureName(fLiqMixture->GetText());
    s.SetApproximate(fApproximate);

    const int32_t saturated = fSaturatedPhase->GetSwitchStatus();
    if (fChangePhase->GetChecked() && fChangePhase->GetUtilized() && saturated >= spLiquid &&
        saturated <= spTwoPhase) {
        s.SetSaturatedPhase(teSaturatedPhase(saturated));
    } else if (const int32_t fromPhase = SaturatedOfPhase(fPhase->GetSwitchStatus());
               fromPhase >= 0) {
        s.SetSaturatedPhase(teSaturatedPhase(fromPhase));
    }

    const teSubstanceType effective = InternalSubstanceType();
    if (effective == stOthers) {
        fRhoNRiM->SetReadOnly(false);
    } else {
        if (!CanHandleMoistGas(effective) && MoistMedium(fGasMedium->GetSwitchStatus()))
            fGasMedium->SetSwitchStatus(gmGas);
        fRhoNRiM->SetReadOnly(false);
        fRhoNRiM->SetSwitchStatus(rrmM);
        fRhoNRiM->SetReadOnly(true);
        d->SetRhonRiM(rrmM);
        fM->SetCanBeModified(false);
    }

    const auto index = [](TCustomCalcMultiSwitch* Switch, int32_t Count) {
        const int32_t i = Switch->GetSwitchStatus();
        return i >= 0 && i < Count ? i : -1;
    };
    if (const int32_t i = index(fPhase, phUndef + 1); i >= 0) s.SetPhase(TEPhase(i));
    if (const int32_t i = index(fGasMedium, gmGasMoistOp + 1); i >= 0)
        s.SetGasMedium(TEGasMedium(i));
    if (const int32_t i = index(fPulpeType, ptRecycled + 1); i >= 0) s.SetPulpeType(TEPulpeType(i));
    if (const int32_t i = index(fHumidityType, htAbsoluteHMoist + 1); i >= 0)
        s.SetHumidityType(TEHumidityType(i));
    if (const int32_t i = index(fRhoNRiM, rrmSg + 1); i >= 0) s.SetRhoNRiM(TERhonRiM(i));
    const auto condition =
        teStandardConditions(std::max(0, fStandardConditions->GetSwitchStatus()));
    s.SetTN0(GetStandardTemperature(fTN0->GetCalcValue(), condition));
    s.SetPN0(GetStandardPressure(fPN0->GetCalcValue(), condition));
    d->SetFluidName(fFluidName->GetText());

    if (d->FluidFound())
        TakeDescription();
    else {
        for (TCalcItem* item : TItems{fDescription, fFluidName, fFormula, fCASNo, fManufacturer})
            item->IsNotLongerCalculated();
        if (fFluidName->GetText().isEmpty()) fCASNo->Storno();
    }

    fRange->SetUtilized(s.GetUseWaterTable());
    const bool fromDatabase = fFluidName->GetInputState() == isDataBase;
    fChangePhase->SetUtilized(fromDatabase);
    fMessageIfChangePhase->SetUtilized(fromDatabase && fChangePhase->GetChecked());
    const bool automatic = fromDatabase && fChangePhase->GetChecked();
    fPhase->SetUtilized(!automatic);
    fDisplayPhase->SetUtilized(automatic);

    const teSubstanceType type = s.SubstanceType();
    fConcentration->SetUtilized(IsNaturalGasMixture(type));
    fGasMixture->SetUtilized(IsGasMixture(type) && !IsNaturalGasMixture(type));
    fLiqMixture->SetUtilized(IsLiqMixture(type));
    for (TDataListSwitch* composition : {fConcentration, fGasMixture, fLiqMixture})
        if (composition->GetUtilized() && composition->GetText().isEmpty()) {
            TCalcItem* const one[] = {composition};
            CheckParameters(one, false);
        }

    CheckFluidKind();

    // The constants.
    const bool mixture = IsMixture(type);
    const auto value = [](const TCalcParameter* P) { return P->GetCalcValue(); };
    if (type != stSolution) s.SetTt(value(fTt));
    s.SetTs(value(fTs));
    if (!mixture) {
        s.SetTc(value(fTc));
        s.SetPc(value(fPc));
    }
    s.SetZn(fZn->GetDoNotCalculate() || UseZnFromDB(), value(fZn));
    s.SetZc(value(fZc));
    s.SetOmega(value(fOmega));
    s.SetMy(value(fMy));
    s.SetRhoC(value(fRhoC));
    s.SetXSpec(value(fXSpec));
    s.SetFnF(value(fFnF));
    s.SetFnTr(value(fFnTr));
    s.SetFF(value(fFF));
    s.SetRho25(value(fRho25));
    if (s.HumidityType() == htRelative) s.SetPhiRel(value(fPhiRel));

    const TERhonRiM choice = s.RhoNRiM();
    s.SetRhoN(choice == rrmRhoN, value(fRhoN));
    s.SetRi(choice == rrmRi, value(fRi));
    s.SetM(choice == rrmM && !MustCalcM(type), value(fM));
    s.SetSg(choice == rrmSg, value(fSg));

    const auto given = [](const TCalcItem* Item) { return Item->GetDoNotCalculate(); };
    if (IsAvail(fkappa1->GetValue())) s.SetKappa(given(fkappa1), value(fkappa1));
    s.SetPv(given(fpv1), value(fpv1));
    s.SetZ(given(fz1), value(fz1));
    s.SetRho(given(frho1), value(frho1));
    const Extended rho = s.GetRho();
    s.SetrhoV(given(frhoV), value(frhoV));
    s.SetrhoVp(given(frhoVp), value(frhoVp));
    s.SetrhoL(given(frhoL), value(frhoL));
    s.SetxMv(given(fxMv), fxMv->GetUtilized() ? value(fxMv) : NA());

    const bool densityKnown = IsAvail(rho) && rho != 0;
    if (fViscosityType->GetSwitchStatus() == vtDynamic) {
        const Extended eta = value(feta1);
        s.SetEta(given(feta1), eta);
        s.SetNy(given(feta1), IsAvail(eta) && densityKnown ? Finite(eta / rho) : NA());
    } else if (fViscosityType->GetSwitchStatus() == vtKinematic) {
        const Extended ny = value(fNy1);
        s.SetNy(given(fNy1), ny);
        s.SetEta(given(fNy1), IsAvail(ny) && IsAvail(rho) ? Finite(ny * rho) : NA());
    }

    s.SetTv(given(ftv1), value(ftv1));
    s.SetCf(fcf->GetModified() || fcf->GetOverruled(), value(fcf));
    s.SetCStar(given(fCStar), value(fCStar));
    s.SetV(given(fv1), value(fv1));
    s.SetrhoStar(given(frhoStar), value(frhoStar));
    s.SetLambda(given(fLambda1), value(fLambda1));
    s.SetSigma(given(fSigma1), value(fSigma1));
    s.SetCp(given(fcp1), value(fcp1));
    s.SetCpL(given(fcpL), value(fcpL));
    s.SetS(given(fS1), value(fS1));
    s.SetH(given(fH1), value(fH1));
    s.SetDhv(given(fDhv), value(fDhv));
    s.SetdHvT(given(fdHvT), value(fdHvT));
    s.SetdHvp(given(fdHvp), value(fdHvp));
    s.SetP(value(fp1));
    s.SetxConc(value(fxConc));
    // A temperature that follows the boiling temperature follows it to a new
    // pressure: the one of the old pressure would put the state off the
    // boiling line, and the two-phase choice would be dropped.
    Extended t1 = value(fT1);
    if (T1FollowsTv1())
        if (const Extended tv = s.GetTv(); IsAvail(tv)) t1 = tv;
    s.SetT(t1);
}

void TCMSubstances::TakeDescription() {
    TSubstanceCalc& s = *fSubstanceModule;
    tPropertyDescription* d = fFluidName->GetPropertyDescription();
    if (d->IsTranslated() && d->FluidNameText() != fFluidName->GetText()) {
        // A translated name is no new choice of the user.
        TTranslateScope bracket(GetOwnerSuperCalcModule(), fTranslating);
        fFluidName->SetText(d->FluidNameText());
    }
    fFluidName->IsLookedUpAgain(false);
    const auto take = [](tCalcString* Item, const QString& Text) {
        Item->IsLookedUpAgain(false);
        Item->SetValuesParallel(Text, isDataBase);
    };
    take(fDescription, d->Description());
    take(fFormula, d->Formula());
    fCASNo->SetIsUsed(true);
    take(fCASNo, d->CANo());
    take(fManufacturer, d->Manufacturer());

    const teSubstanceType type = s.SubstanceType();
    fIsSolution->SetChecked(type == stSolution);
    const auto assign = [](TCalcParameter* P, Extended Value) {
        if (P->ShouldBeAssigned()) P->AssignValue(Value, 0, false);
    };
    if (type != stSolution) assign(fTt, d->tt());
    assign(fTs, d->ts());
    if (!IsMixture(type)) {
        assign(fTc, d->tc());
        assign(fPc, d->pc());
        assign(fRhoC, d->rhoc());
        assign(fZc, d->zc());
        assign(fOmega, d->omega());
    }
    assign(fMy, d->my());
    assign(fRho25, d->Rho25());

    if (s.RhoNRiM() == rrmM && !MustCalcM(type)) {
        if (fDissolvedGas->GetChecked() && (fDissolvedGas->GetUtilized() || fIsOutlet)) {
            if (fM->GetInputState() != isUser) fM->StornoDataValue();
            fM->IsNotLongerLookedUp();
        } else {
            fM->IsNotLongerCalculated(true, false);
            // A linked molar mass is the field the document shows for every
            // medium (the main module's, which the molar-mass choice links
            // in): it takes the database's value too, unless the person typed
            // one there.
            const bool typed = fM->GetInputState() == isUser && !fM->GetText().isEmpty();
            if (!fM->GetIsTarget() || fM->GetIsDataTarget() || !typed)
                fM->AssignValue(d->M(), 8, false);
        }
    }
}

void TCMSubstances::CheckFluidKind() {
    TSubstanceCalc& s = *fSubstanceModule;
    const teSubstanceType type = s.SubstanceType();
    const teForbiddenSubstanceTypes forbidden = fFluidName->GetForbiddenSubstanceTypes();
    if (type == stPulpe) {
        if (forbidden.Contains(stPulpe)) Post(100, {fFluidName, fFluidName});
    } else if (int32_t(type) <= 15 && forbidden.Contains(type)) {
        TCalcItem* const one[] = {fFluidName};
        CreateMessage(99, one,
                      {Rtl::Translate(QString::fromUtf16(cSubstanceTypeNotSupported[type]))},
                      cNormal);
    }

    if (OptionalExtSubstance(type)) {
        fUseExtFluid->SetUtilized(true);
        if (!UseExtFluidChecked()) {
            Post(128, {fFluidName, fUseExtFluid});
            Post(128, {fUseExtFluid});
        } else if (s.GetFluidDLLError()) {
            Post(129, {fFluidName, fFluidName});
        }
    } else {
        fUseExtFluid->SetUtilized(false);
        if (s.GetFluidDLLError()) Post(129, {fFluidName, fFluidName});
    }

    if (type == stGERG &&
        fFluidName->GetPropertyDescription()->AGAConcentration()->GetC(AGAWasser) > 0.1)
        Post(131, {fConcentration, fConcentration});

    const bool external = UseAsExtSubstance(type, UseExtFluidChecked());
    if (!external) return;
    if (type == stNISTpure || type == stNISTmix) Post(137, {fFluidName, fFluidName});
    if (type == stRUBochum || type == stWater) Post(140, {fFluidName, fFluidName});
    if (type == stGasMixNist || type == stLiqMixNist) {
        TDataListSwitch* mixture = type == stGasMixNist ? fGasMixture : fLiqMixture;
        Post(137, {mixture, mixture});
        if (const tExtSubstances* engine = s.GetExtSubstance();
            engine && engine->GeneralError() == 117)
            Post(136, {mixture, mixture});
    }
}

void TCMSubstances::TakeResults() {
    TSubstanceCalc& s = *fSubstanceModule;
    const tPropertyDescription* d = fFluidName->GetPropertyDescription();
    s.SetActive(true);
    fCalculatedPhase->SetSwitchStatus(s.GetCalculatedPhase());
    fDisplayPhase->SetSwitchStatus(s.GetDisplayPhase());
    fRange->SetSwitchStatus(s.GetRange());
    const teSubstanceType type = s.SubstanceType();
    fSubstanceType->SetOptimizedIndex(type);

    const auto free = [](const TCalcParameter* P) {
        return P->ShouldBeAssigned() && P->GetUtilized();
    };
    if (IsMixture(type) && !fFluidName->GetForbiddenSubstanceTypes().Contains(type)) {
        const bool naturalGas = IsNaturalGasMixture(type);
        const auto positive = [&](Extended V) { return !naturalGas || (IsAvail(V) && V > 0); };
        const auto fresh = [&](TCalcParameter* P, Extended V) {
            return free(P) && !EqualValue(P, V, 2);
        };
        if (const Extended pc = s.GetPc(); fresh(fPc, pc) && positive(pc))
            AssignValueAndApprox(fPc, pc, s.GetPcIsApproximated(), 0);
        if (const Extended tc = s.GetTc();
            fresh(fTc, tc) && (!naturalGas || (IsAvail(tc) && tc != 0)))
            AssignValueAndApprox(fTc, tc, s.GetTcIsApproximated(), 0);
        if (const Extended zc = s.GetZc(); fresh(fZc, zc) && positive(zc))
            fZc->AssignValue(zc, 0, false);
        if (const Extended rhoC = s.GetRhoC(); fresh(fRhoC, rhoC) && positive(rhoC))
            fRhoC->AssignValue(rhoC, 0, false);
        if (const Extended omega = s.GetOmega();
            fresh(fOmega, omega) && IsAvail(omega) && omega > 0)
            fOmega->AssignValue(omega, 0, false);
    }
    if (type == stSolution) AssignValueAndApprox(fTt, s.GetTt(), false, 0);

    if (UseZnFromDB()) {
        fZn->IsNotLongerCalculated(true, false);
        fZn->AssignValue(d->Zn(), 0, false);
    } else {
        fZn->SetModified(false);
        fZn->AssignCalculatedValue(s.GetZN(), false);
    }

    // The value first, then whether it is an estimate: the engine decides
    // that as it works the value out, and until then answers for the state
    // before. (The arguments of one call are evaluated in no set order.)
    using TValue = Extended (TSubstanceCalc::*)();
    using TFlag = bool (TSubstanceCalc::*)() const;
    const auto take = [&](TCalcParameter* P, TValue Value, TFlag Approximated, int32_t Digits) {
        const Extended v = (s.*Value)();
        AssignValueAndApprox(P, v, (s.*Approximated)(), Digits);
    };
    take(ftv1, &TSubstanceCalc::GetTv, &TSubstanceCalc::GetTvIsApproximated, 4);
    if (!(fIsOutlet && fDissolvedGas->GetChecked()))
        take(fpv1, &TSubstanceCalc::GetPv, &TSubstanceCalc::GetPvIsApproximated, 4);
    fPvErrNo = s.PvErrNo();
    AssignValueAndApprox(fPl1, s.GetPl(), false, 3);
    AssignValueAndApprox(ftl1, s.GetTl(), false, 3);
    take(frho1, &TSubstanceCalc::GetRho, &TSubstanceCalc::GetRhoIsApproximated, 0);
    fRhoErrNo = s.RhoErrNo();

    const auto takeSecond = [&](TOverruleParameter* P, TValue Value, TFlag Approximated) {
        const Extended v = (s.*Value)();
        P->SetOverruled(false);
        P->SetReadOnly(false);
        P->AssignValue(v, 0, false);
        P->SetIsApproximated(IsAvail(v) && (s.*Approximated)());
        P->SetReadOnly(true);
    };
    if (fViscosityType->GetSwitchStatus() == vtDynamic) {
        take(feta1, &TSubstanceCalc::GetEta, &TSubstanceCalc::GetEtaIsApproximated, 0);
        takeSecond(fNy1, &TSubstanceCalc::GetNy, &TSubstanceCalc::GetNyIsApproximated);
    } else if (fViscosityType->GetSwitchStatus() == vtKinematic) {
        take(fNy1, &TSubstanceCalc::GetNy, &TSubstanceCalc::GetNyIsApproximated, 0);
        takeSecond(feta1, &TSubstanceCalc::GetEta, &TSubstanceCalc::GetEtaIsApproximated);
    }

    take(fz1, &TSubstanceCalc::GetZ, &TSubstanceCalc::GetZIsApproximated, 0);
    take(fv1, &TSubstanceCalc::GetV, &TSubstanceCalc::GetVIsApproximated, 0);
    const struct {
        TCalcParameter* P;
        Extended V;
        bool Approximated;
    } results[] = {
        {frhoL, s.GetrhoL(), s.GetRhoLIsApproximated()},
        {frhoV, s.GetrhoV(), s.GetRhoVIsApproximated()},
        {frhoVp, s.GetrhoVp(), s.GetRhoIsApproximated()},
        {fLambda1, s.GetLambda(), s.GetLambdaIsApproximated()},
        {fSigma1, s.GetSigma(), s.GetSigmaIsApproximated()},
        {fS1, s.GetS(), s.GetSIsApproximated()},
        {fH1, s.GetH(), s.GetHIsApproximated()},
        {fDhv, s.GetDhv(), s.GetdhvIsApproximated()},
        {fdHvT, s.GetdHvT(), false},
        {fdHvp, s.GetdHvp(), false},
        {fcp1, s.GetCp(), s.GetCpIsApproximated()},
        {fcv1, s.GetCv(), s.GetCvIsApproximated()},
        {fcpL, s.GetCpL(), s.GetCpLIsApproximated()},
        {fkappa1, s.GetKappa(), s.GetKappaIsApproximated()},
        {fHn, s.GetHn(), false},
        {fHg, s.GetHg(), false},
        {fCStar, s.GetCStar(), s.GetCStarIsApproximated()},
    };
    for (const auto& r : results)
        if (free(r.P)) AssignValueAndApprox(r.P, r.V, r.Approximated, 0);
    const struct {
        TCalcParameter* P;
        Extended V;
    } plain[] = {{fpStar, s.GetpStar()},     {ftStar, s.GettStar()}, {fcfStar, s.GetcfStar()},
                 {frhoStar, s.GetrhoStar()}, {fPvW, s.GetPvW()},     {fEf, s.GetEf()}};
    for (const auto& r : plain)
        if (free(r.P)) r.P->AssignValue(r.V, 0, false);
    for (TOverruleParameter* p : {fxMv, fxVv})
        if (free(p) && p->GetInputState() != isUser)
            p->AssignValue(p == fxMv ? s.GetxMv() : s.GetxVv(), 0, false);

    // A two-phase state lies on the boiling line.
    const Extended tv = s.GetTv();
    if (fT1->ShouldBeAssigned() && fT1->GetInputState() != isUser && IsAvail(tv) &&
        GetRealPhase() == cpZweiPhasig && !IsMixture(type)) {
        const Extended tc = s.GetTc();
        if (IsAvail(tc) && tc <= tv) {
            fT1->AssignValue(NA(), 0, false);
        } else if (!EqualValue(fT1, tv, std::min<int32_t>(BasicDecl::cDigits(), 5))) {
            const Extended tl = s.GetTl();
            const Extended t = s.GetT();
            const bool between =
                IsAvail(tl) && IsAvail(t) && t >= std::min(tv, tl) && t <= std::max(tv, tl);
            if (!between) fT1->AssignValue(tv, 0, false);
        }
    }

    fRhoLDeviation->AssignValue(s.GetRhoLDeviation(), 0, false);
    fTmin->AssignValue(s.GetTmin(), 0, true);
    ftmax->AssignValue(s.GetTmax(), 0, true);
    fpmax->AssignValue(s.GetPMax(), 0, true);

    if (!fcf->GetModified() && !fcf->GetOverruled()) {
        fcf->IsNotLongerCalculated();
        if (GetRealPhase() == cpLiquid && IsStandardSubstance(type) && d->FluidFound())
            AssignValueAndApprox(fcf, d->cfliquid(), true, 0);
        else
            take(fcf, &TSubstanceCalc::GetCf, &TSubstanceCalc::GetCfIsApproximated, 0);
    }

    if (fPhiRel->GetUtilized()) {
        const TEHumidityType humidity = s.HumidityType();
        if (humidity >= htSpecific && humidity <= htAbsoluteHMoist)
            AssignValueAndApprox(fPhiRel, s.GetPhiRel(), false, 0);
        else
            fPhiRel->IsNotLongerCalculated();
    }

    // Standard density, gas constant, molar mass and specific gravity.
    const bool found = d->FluidFound();
    TModifyParameter* const group[] = {fRhoN, fRi, fM, fSg};
    const Extended values[] = {s.GetRhoN(), s.GetRi(), s.GetM(), s.GetSg()};
    const int32_t choice = s.RhoNRiM();
    for (int32_t i = 0; i < 4; ++i) {
        if (i == choice) continue;
        group[i]->AssignCalculatedValue(values[i], true);
    }
    if (choice == rrmM) {
        if (MustCalcM(type))
            fM->AssignCalculatedValue(values[rrmM], false);
        else if (found) {
            if (fM->GetInputState() == isCalculated) fM->IsNotLongerCalculated(true, false);
        } else {
            fM->IsNotLongerCalculated(false, true);
        }
    } else if (choice >= rrmRhoN && choice <= rrmSg) {
        if (found)
            group[choice]->SetModified(true);
        else
            group[choice]->IsNotLongerCalculated(false, true);
    }
}

void TCMSubstances::CheckResults(bool& Failed) {
    TSubstanceCalc& s = *fSubstanceModule;
    CheckParameters(AsSpan({frho1, feta1, fFluidName, fPhase}), false);

    // The validity range of the property source.
    const bool densityKnown = IsAvail(frho1->GetValue());
    const bool external = fUseExtFluid->GetChecked();
    const int32_t lowNo = densityKnown ? -10803 : external ? -10903 : -10703;
    const int32_t highNo = densityKnown ? -10804 : external ? -10904 : -10704;
    const auto range = [&](int32_t No, TCalcParameter* P, TCalcParameter* Limit) {
        Post(No, {P, P, Limit});
        if (external && !densityKnown) Post(No, {fUseExtFluid, P, Limit});
    };
    const Extended t = fT1->GetCalcValue();
    const Extended p = fp1->GetCalcValue();
    if (IsAvail(t) && IsAvail(fTmin->GetValue()) && t < fTmin->GetValue() &&
        GetRealPhase() != cpSolid)
        range(lowNo, fT1, fTmin);
    if (IsAvail(t) && IsAvail(ftmax->GetValue()) && t > ftmax->GetValue())
        range(highNo, fT1, ftmax);
    if (IsAvail(p) && IsAvail(fpmax->GetValue()) && p > fpmax->GetValue())
        range(highNo, fp1, fpmax);

    if (fFluidName->GetInputState() == isDataBase)
        CheckValuesAMediumMayLack({fLambda1, fcp1, fSigma1}, true);

    const teSubstanceType effective = InternalSubstanceType();
    const TEPhase phase = s.Phase();
    const int32_t real = GetRealPhase();
    const Extended tv = ftv1->GetCalcValue();
    const Extended pv = fpv1->GetCalcValue();
    const auto liquidPressure = [&] {
        Post(110, {fp1, fp1, fpv1});
        Post(110, {fpv1, fp1, fpv1});
    };
    if (effective == stPulpe) {
        if (phase != phLiquid) {
            CheckParameters(AsSpan({fcf}), false);
            if (IsAvail(t) && IsAvail(tv) && t > tv) Post(111, {fT1, fT1, ftv1});
            liquidPressure();
            Failed = true;
        } else {
            CheckParameters(AsSpan({fxPulp}), false);
        }
    } else if (effective == stGasMixStd && !GasLike(real)) {
        if (IsAvail(t) && IsAvail(tv) && t <= tv) Post(117, {fT1, fT1, ftv1});
        if (IsAvail(p) && IsAvail(pv)) {
            Post(116, {fp1, fp1, fpv1});
            Post(116, {fpv1, fp1, fpv1});
        }
        Failed = true;
    } else if (effective == stLiqMixStd && real != cpLiquid) {
        if (IsAvail(t) && IsAvail(tv) && tv <= t) Post(111, {fT1, fT1, ftv1});
        if (IsAvail(p) && IsAvail(pv)) liquidPressure();
        Failed = true;
    }

    if (phase == phUndef) Post(112, {fPhase});
    if (fDissolvedGas->GetChecked() && (fDissolvedGas->GetUtilized() || fIsOutlet)) {
        Post(fpv1->GetInputState() != isUser ? 146 : 147, {fpv1});
        Post(147, {fM});
    }

    if (s.SubstanceType() == stSolution) {
        const auto solution = [&](int32_t& ErrNo, TCalcParameter* Item) {
            if (IsAvail(Item->GetValue()) || Item->GetInputState() == isUser) ErrNo = 0;
            if (ErrNo < 1 || ErrNo > 4) return;
            const int32_t no = ErrNo % 2 == 1 ? 148 : 149;
            TCalcItem* cause = ErrNo <= 2 ? static_cast<TCalcItem*>(fxConc) : fT1;
            Post(no, {cause, cause});
            Post(no, {frho1, cause});
            Post(no, {fpv1, cause});
        };
        solution(fRhoErrNo, frho1);
        solution(fPvErrNo, fpv1);
    }

    const int32_t expected = fPhase->GetSwitchStatus();
    if (effective == stOthers || effective == stLiqMixStd || effective == stSolution) {
        fH1->SetCanBeOverruled(true);
        if (GasLike(real)) {
            const bool free = fDisplayPhase->GetSwitchStatus() == cpUndef || expected == phLiquid ||
                              (IsAvail(fpv1->GetValue()) && fpv1->GetInputState() == isUser);
            fpv1->SetCanBeModified(free);
            fpv1->SetAndCheckCanBeOverruled(free);
            if (expected != phLiquid && expected != phMixPhaseV)
                CheckParameters(AsSpan({fkappa1}), false);
        } else {
            if ((fpv1->GetIsTarget() || fpv1->GetIsSource()) && Getpv1Check())
                CheckValuesAMediumMayLack({fpv1}, true);
            fpv1->SetCanBeModified(true);
            fpv1->SetCanBeOverruled(true);
        }
    } else {
        if (fFlashing->GetChecked()) CheckParameters(AsSpan({fS1, fH1, fDhv}), false);
        if (Getpv1Check() && phase != phVapour && phase != phGas && phase != phGasOp)
            CheckValuesAMediumMayLack({fpv1}, true);
        fH1->SetAndCheckCanBeOverruled(false);
        fpv1->SetAndCheckCanBeOverruled(IsNA(s.GetPv()) || !IsMixture(effective));
    }

    const int32_t medium = fGasMedium->GetSwitchStatus();
    if (GasLike(real) && IsAvail(t) && t < 3 && (effective == stAGA || MoistMedium(medium)))
        Post(122, {fT1});

    if ((real == cpGas || real == cpSuperCritical) && MoistMedium(medium)) {
        const Extended tCalc = s.GetT();
        if (IsAvail(tCalc) && tCalc < 0) {
            Post(113, {fT1});
            Failed = true;
        }
        const Extended phi = s.GetPhiRel();
        if (IsAvail(phi) && phi > 100) {
            Post(125, {fPhiRel});
            Post(125, {fCalculatedPhase});
        }
        const Extended pvw = s.GetPvW();
        const Extended pCalc = s.GetP();
        const bool tooHigh = IsAvail(phi) && IsAvail(pvw) && IsAvail(pCalc) &&
                             (phi > fPhiRel->GetUpperBound() || phi / 100 * pvw > pCalc);
        if (tooHigh) Post(115, {fPhiRel, fPvW, fp1, fPhiRel});
        TCalcItem* humidity = nullptr;
        switch (s.HumidityType()) {
        case htSpecific:
            humidity = fXSpec;
            break;
        case htAbsoluteHnMoist:
            humidity = fFnF;
            break;
        case htAbsoluteHnDry:
            humidity = fFnTr;
            break;
        case htAbsoluteHMoist:
            humidity = fFF;
            break;
        default:
            break;
        }
        CheckParameters(AsSpan({fPhiRel, fPvW, humidity}), false);
        if (tooHigh && humidity) Post(115, {humidity, fPvW, fp1, fPhiRel});
        if (tooHigh) CalculationFails(AsSpan({frho1, feta1}), false);
    }

    // The limits of the natural-gas equations.
    if (IsAvail(fT1->GetValue())) {
        const teSubstanceType type = s.SubstanceType();
        if (type == stAGA) {
            fT1->SetLowerBound(193.15L - cZeroCelsius);
            fT1->SetUpperBound(673.15L - cZeroCelsius);
            fp1->SetUpperBound(2800);
        } else if (type == stGERG) {
            fT1->SetLowerBound(60 - cZeroCelsius);
            fT1->SetUpperBound(900 - cZeroCelsius);
            fp1->SetUpperBound(3000);
        } else {
            fT1->SetLowerBound(TQuantityArray::GetLowerBound(qTemperature));
            fT1->SetUpperBound(TQuantityArray::GetUpperBound(qTemperature));
            fp1->SetUpperBound(TQuantityArray::GetUpperBound(qPressureBar));
        }
    }
}

void TCMSubstances::CheckPhase(bool& Failed) {
    const int32_t real = GetRealPhase();
    if (real == cpSolid) {
        Post(114, {fT1, fT1, fTt});
        Post(114, {fTt, fT1, fTt});
        Failed = true;
        return;
    }
    const Extended t = fT1->GetCalcValue();
    const Extended p = fp1->GetCalcValue();
    const Extended pv = fpv1->GetCalcValue();
    if (IsNA(t) || IsNA(p) || IsNA(pv)) return;
    const Extended tv = ftv1->GetCalcValue();
    const Extended tl = ftl1->GetCalcValue();
    const Extended pl = fPl1->GetCalcValue();
    const int32_t expected = fPhase->GetSwitchStatus();
    if (real == cpZweiPhasig) {
        const bool allowed =
            !fPhaseCheck || (fChangePhase->GetChecked() && fChangePhase->GetUtilized());
        if (allowed || (expected != phMixPhaseV && expected != phMixPhaseG)) {
            const int32_t between = allowed ? 124 : 126;
            const int32_t plain = allowed ? 125 : 127;
            if (IsAvail(tv) && IsAvail(tl))
                Post(between, {fT1, ftv1, fT1, ftl1});
            else
                Post(plain, {fT1});
            if (IsAvail(pl))
                Post(between, {fp1, fPl1, fp1, fpv1});
            else
                Post(plain, {fp1});
            Post(plain, {fCalculatedPhase});
        }
        return;
    }
    if (fPhaseCheck && (expected == phVapour || expected == phGas || expected == phGasOp) &&
        !GasLike(real)) {
        if (IsAvail(tv) && tv > t) Post(117, {fT1, fT1, ftv1});
        Post(116, {fp1, fp1, fpv1});
        Post(116, {frho1, fp1, fpv1});
        Failed = true;
    }
    const bool pulp = InternalSubstanceType() == stPulpe && real != cpLiquid;
    const bool liquidExpected = fPhaseCheck && expected == phLiquid && real != cpLiquid;
    if (!pulp && !liquidExpected) return;
    const Extended tc = fSubstanceModule->GetTc();
    if (IsAvail(tc) && t > tc) {
        Post(111, {fT1, fT1, fTc});
        Post(111, {fTc, fT1, fTc});
        Failed = true;
        return;
    }
    if (IsAvail(tv) && tv < t) Post(111, {fT1, fT1, ftv1});
    Post(110, {fp1, fp1, fpv1});
    Post(110, {fpv1, fp1, fpv1});
    Failed = true;
}

void TCMSubstances::ChangePhaseAutomatically(bool& Failed) {
    const int32_t phase = fPhase->GetSwitchStatus();
    if (fFluidName->GetInputState() == isDataBase && fChangePhase->GetChecked()) {
        const int32_t real = GetRealPhase();
        const int32_t next = real == cpVapour                           ? phVapour
                             : real == cpGas || real == cpSuperCritical ? phGas
                                                                        : phLiquid;
        if (phase < 0) {
            fPhase->SetSwitchStatus(next);
            fPhaseChanged = true;
            return;
        }
        if (phase == phMixPhaseG || phase == next) return;
        if (fMessageIfChangePhase->GetChecked())
            YRKComCtrls::YRKMessageDlg(rsPhaseChange(), mtInformation, {mbOK}, 0);
        const bool clear = fClearOnPhaseChange;
        fClearOnPhaseChange = false;
        CompCalcLink::TryFinally(
            [&] {
                if (next == phGas && phase == phVapour) fGasMedium->SetSwitchStatus(gmGasOp);
                fPhase->SetSwitchStatus(next);
            },
            [&] {
                fClearOnPhaseChange = clear;
                Failed = false;
            });
        fPhaseChanged = true;
        return;
    }
    if (const int32_t saturated = SaturatedOfPhase(phase); saturated >= 0)
        fSaturatedPhase->SetSwitchStatus(saturated);
}

void TCMSubstances::CompleteChecks(bool Failed) {
    if (GetErrorCount() == 0 && IsAvail(frho1->GetValue())) return;
    const teSubstanceType effective = InternalSubstanceType();
    const int32_t real = GetRealPhase();
    if (Failed) {
        CalculationFails(AsSpan({frho1, feta1}), false);
        CheckValuesAMediumMayLack({fpv1, fLambda1, fSigma1, fcp1}, false);
        if (effective == stOthers || effective == stLiqMixStd || effective == stSolution) {
            if (real == cpGas || real == cpSuperCritical) CalculationFails(AsSpan({fZn}), false);
        } else {
            CalculationFails(AsSpan({fS1, fH1, fDhv}), false);
        }
    }
    CheckParameters(AsSpan({fp1, fT1}), false);
    if (fSubstanceModule->SubstanceType() == stSolution) CheckParameters(AsSpan({fxConc}), false);

    if (effective != stOthers && effective != stGasMixStd && effective != stLiqMixStd &&
        effective != stSolution)
        return;
    const auto abnormal = [](const TCalcParameter* P) { return P->GetValueState() != vsNormal; };
    const int32_t choice = fSubstanceModule->RhoNRiM();
    const auto check = [&](TItems Items) { CheckParameters(AsSpan(Items), false); };
    const auto cstar = [&] {
        if (fCStar->GetIsApproximated() || (IsAvail(fCStar->GetValue()) && abnormal(fCStar)))
            check({fkappa1, fCStar});
    };
    const auto choiceItem = [&] {
        if (choice == rrmRi)
            check({fRi});
        else if (choice == rrmM)
            check({fM});
        else if (choice == rrmSg)
            check({fSg});
        else
            check({fRhoN, fZn});
    };
    const int32_t medium = fGasMedium->GetSwitchStatus();
    const TEPhase phase = fSubstanceModule->Phase();
    const bool operating = phase == phVapour || phase == phGasOp ||
                           (phase == phGas && (medium == gmGasOp || medium == gmGasMoistOp));
    if (phase == phLiquid || phase == phMixPhaseG) {
        if (fLiqMedium->GetSwitchStatus() == lmLiquidStd) check({fRhoNL});
    } else if (operating) {
        if (abnormal(frho1)) {
            if (choice == rrmRi)
                check({fRi});
            else if (choice == rrmSg)
                check({fSg});
            else
                check({fRhoN, fZn});
            check({fTc, fPc, fM, fRi, fSg, fRhoN});
        }
        if (abnormal(feta1)) check({frho1});
        if (abnormal(fcf)) check({fkappa1, frho1});
        cstar();
    } else if (phase == phGas) {
        // At standard conditions.
        if (abnormal(frho1)) {
            check({fZn});
            choiceItem();
        }
        if (abnormal(fz1)) check({fTc, fPc});
        if (abnormal(fcf)) check({fkappa1, frho1});
        cstar();
        if (abnormal(feta1)) {
            check({fM, fRi, fSg, fRhoN});
            choiceItem();
        }
    }
}
