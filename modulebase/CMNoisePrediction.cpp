/*
 * Holds the shared part of a valve noise calculation: it creates the items, derives the velocity
 * limits, decides on mechanical damage and hands the inputs to a tVDMA79 engine. A derived module
 * first writes its velocities and Mach number into the items; CalculateCommon then reads them
 * back, so it has to run after the engine results are stored. Undefined values (NA) may travel the
 * whole way, which is why limits and velocities are tested for availability before they are
 * compared. The static functions work on their arguments alone and touch no item.
 */
#include "modulebase/CMNoisePrediction.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/GraphicProc.h"
#include "core/framework/uSwitchValues.h"
#include "modulebase/uVDMA79.h"

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using uSwitchValues::AssignCaptions;

// Every item gets this module as its owner. The pointers are null until this body has run, so a
// derived constructor may use them but nothing called from the TCalcModule constructor can.
TCMCustomNoisePrediction::TCMCustomNoisePrediction(QObject* AOwner) : TCalcModule(AOwner) {
    fPhase = new TCalcListSwitch(this);
    fCalculatedPhase = new TCalcListSwitch(this);
    fNoiseNormLiquid = new TCalcListSwitch(this);
    fNoiseNormGas = new TCalcListSwitch(this);
    fPipeClass = new TPipeClassSwitch(this);
    fValveType = new TDNVDataListSwitch(this);
    fSubstanceType = new TCalcListSwitch(this);
    fGasMedium = new TCalcListSwitch(this);
    fLowNoiseDesign = new TCalcListSwitch(this);
    fLowNoise = new TDataMultiSwitch(this);
    fUseMaCorrection = new TCalcSwitch(this);
    fUseLNCorrection = new TCalcSwitch(this);
    fResistorType = new TCalcListSwitch(this);
    fAddNoise = new TCalcSwitch(this);
    fUseResistors = new TCalcSwitch(this);
    fFlowState = new TCalcListSwitch(this);
    fValveClass = new TCalcListSwitch(this);
    fMechDamage = new TCalcSwitch(this);
    fx = new TInputParameter(this, qFixedPortion);
    fqm = new TInputParameter(this, qMassFlowrate);
    fqmwi = new TInputParameter(this, qMassFlowrate);
    fkv = new TInputParameter(this, qKvCv);
    fkvs = new TInputParameter(this, qKvCv);
    fp1 = new TInputParameter(this, qPressureBar);
    fp2 = new TInputParameter(this, qPressureBar);
    fp2res = new TInputParameter(this, qPressureBar);
    ft1 = new TInputParameter(this, qTemperature);
    fxPulp = new TInputParameter(this, qPortion, 16, 0);
    ft2 = new TInputParameter(this, qTemperature);
    fDiP = new TInputParameter(this, qNominalDiameter);
    fDiP1 = new TInputParameter(this, qNominalDiameter);
    frho2v = new TInputParameter(this, qDensity);
    frho2r = new TInputParameter(this, qDensity);
    frho1 = new TInputParameter(this, qDensity);
    fpv1 = new TInputParameter(this, qPressureBar);
    fpv2 = new TInputParameter(this, qPressureBar);
    fpl1 = new TInputParameter(this, qPressureBar);
    frhoN = new TInputParameter(this, qDensity);
    fkappa1 = new TInputParameter(this, qNoUnitPositive);
    fnSt = new TModifyParameter(this, qInteger);
    fdLaCo = new TInputParameter(this, qUnweightSoundPress);
    fdLaIso = new TInputParameter(this, qUnweightSoundPress);
    fLaRes = new tSoundOutputParameter(this, qWeightSoundPress);
    fzy = new TInputParameter(this, qFixedPortion);
    ffl2 = new TInputParameter(this, qFixedPortion);
    fValveDN = new TInputParameter(this, qNominalDiameter);
    fValveDN1 = new TInputParameter(this, qNominalDiameter);
    fSugMa = new TInputParameter(this, qNoUnitPositive);
    fCf2 = new TInputParameter(this, qVelocity);
    fuMaxNoCav = new TInputParameter(this, qVelocity);
    fuMaxCav = new TInputParameter(this, qVelocity);
    fuMaxPartCav = new TInputParameter(this, qVelocity);
    fuMaxFlashing = new TInputParameter(this, qVelocity);
    fu = new TOutputParameter(this, qVelocity);
    fu2 = new TOutputParameter(this, qVelocity);
    fu2v = new TOutputParameter(this, qVelocity);
    fu2r = new TOutputParameter(this, qVelocity);
    fuDiP1 = new TOutputParameter(this, qVelocity);
    fuDiP2 = new TOutputParameter(this, qVelocity);
    fPVer = new TOutputParameter(this, qPower);
    fPVerTot = new TOutputParameter(this, qPower);
    fLa1 = new TOutputParameter(this, qUnweightSoundPress);
    fla2 = new TOutputParameter(this, qUnweightSoundPress);
    fMaDN = new TOutputParameter(this, qNoUnitPositive);
    fLpAa = new tSoundOutputParameter(this, qWeightSoundPress);
    fLaTot = new tSoundOutputParameter(this, qWeightSoundPress);
    fDLaMa = new TOutputParameter(this, qUnweightSoundPress);
    fDLaLN = new TOutputParameter(this, qUnweightSoundPress);
    fdLaRed = new TOutputParameter(this, qUnweightSoundPress);
    // The one item of the set that can be overruled: WriteResistorInputs passes its value together
    // with its GetDoNotCalculate flag.
    fdLaRes = new TOverruleParameter(this, qUnweightSoundPress);
    fdLaPulp = new TOutputParameter(this, qUnweightSoundPress);
    fDNSug10 = new TOutputParameter(this, qNominalDiameter);
    fDNSug07 = new TOutputParameter(this, qNominalDiameter);
    fDNSug03 = new TOutputParameter(this, qNominalDiameter);
    fDNSugX = new TOutputParameter(this, qNominalDiameter);
    fDNSug100 = new TOutputParameter(this, qNominalDiameter);
    fu1Max = new TOutputParameter(this, qVelocity);
    fu2Max = new TOutputParameter(this, qVelocity);

    // The lists are filled once every item exists: a list change reaches
    // CalcEvent, which touches other items.
    AssignCaptions(fPhase, BasicDecl::CPhase);
    // The caption arrays have to keep the order of their enumerations, because StatusOf casts the
    // chosen index straight to the enumerator. A caption inserted in the middle would shift every
    // later choice.
    AssignCaptions(fCalculatedPhase, BasicDecl::cCalculatedPhase);
    AssignCaptions(fNoiseNormLiquid, BasicDecl::cCVNoiseNormLiquid);
    AssignCaptions(fNoiseNormGas, BasicDecl::cCVNoiseNormGas);
    AssignCaptions(fValveType, BasicDecl::cCVValveTypes);
    AssignCaptions(fSubstanceType, BasicDecl::cSubstanceType);
    AssignCaptions(fGasMedium, BasicDecl::CGasMedium);
    AssignCaptions(fLowNoiseDesign, BasicDecl::cLowNoiseDesign);
    AssignCaptions(fResistorType, BasicDecl::cResistorType);
    AssignCaptions(fFlowState, BasicDecl::cCVFlowState);
    AssignCaptions(fValveClass, BasicDecl::cCvValveClass);
    // The flow state comes from the sizing through the document.
    fFlowState->SetInputState(isDataBase);
    // Locked against editing, because GetMaxU picks the limit by this state and a changed entry
    // would no longer match the sizing.
    fFlowState->SetCanBeModified(false);

    // u1Max and u2Max are not in this list, since CalculateCommon marks them used each time it
    // writes them.
    for (TCalcItem* item : TItems{fx, fu2v, fu2r, fLa1, fla2, fMaDN, fLpAa, fLaTot, fDLaMa, fDLaLN,
                                  fdLaRed, fdLaRes, fdLaPulp})
        item->SetIsUsed(true);
    fLpAa->SetImportant(true);
    // PVer and MechDamage are left out here: CalculateCommon chooses between ShowIfMinus and
    // HideIfMinus for them on every run.
    HideIfMinus(Span({fLa1, fla2, fDLaMa, fDLaLN, fdLaRed, fdLaPulp, fdLaRes, fuDiP1, fuDiP2,
                      fDNSug10, fDNSug07, fDNSug03, fDNSugX, fDNSug100, fCf2}));
}

TCMCustomNoisePrediction::~TCMCustomNoisePrediction() = default;

bool TCMCustomNoisePrediction::IsTwoPhase(TEPhase Phase) {
    return Phase == phMixPhaseV || Phase == phMixPhaseG;
}

bool TCMCustomNoisePrediction::IsGasPhase(TEPhase Phase) {
    return Phase != phLiquid && !IsTwoPhase(Phase);
}

// The phase is settled first, then the calculated phase, and the flow state only counts for a
// liquid that is still single-phase. Example: a liquid with fsPartialCavitation, class vcSpecial
// and no user limit gets 10; with another class it gets 5; with a user limit of 7 it gets 7 in
// both cases.
Extended TCMCustomNoisePrediction::GetMaxU(int32_t Index, TEPhase Phase, int32_t CalculatedPhase,
                                           TECVFlowState FlowState, teCvValveClass ValveClass,
                                           Extended uMaxNoCav, Extended uMaxPartCav,
                                           Extended uMaxCav, Extended uMaxFlashing, Extended cf2) {
    // A flashing limit entered as exactly 60 m/s counts as not given. The
    // default from cF2 is rounded only where a flashing limit is the answer.
    const auto flashing = [&]() -> Extended {
        // With 45 entered the answer is 45. With 60 entered and a cF2 of 23.4 the answer is 23,
        // and without cF2 it is 60 again.
        if (IsAvail(uMaxFlashing) && uMaxFlashing != 60) return uMaxFlashing;
        if (IsAvail(cf2)) return MathUtil::RoundSignificant(cf2, 2);
        return 60;
    };

    if (IsTwoPhase(Phase)) return flashing();
    // Gas, vapour and an undefined phase have no velocity limit; CalculateCommon judges them by
    // the Mach number instead.
    if (Phase != phLiquid) return NA();
    // Tested before the flow state, so a liquid without a chosen calculated phase (-1) gets the
    // flashing limit even in fsNormal: 60 rather than 10 when nothing else is given.
    if (CalculatedPhase == cpZweiPhasig || CalculatedPhase < 0) return flashing();

    // The class only raises the defaults for cavitation and mechanical damage. A limit from the
    // user wins over it, and the normal and flashing cases ignore it.
    const bool high = ValveClass == vcMultiStageHD || ValveClass == vcSpecial;
    const auto given = [](Extended Limit, Extended Default) {
        return IsAvail(Limit) ? Limit : Default;
    };
    switch (FlowState) {
    case fsUndefined:
    case fsNormal:
        // An undefined state is treated like normal flow, so a module without sizing data still
        // gets a limit.
        return given(uMaxNoCav, 10);
    case fsPartialCavitation:
    case fsStrongCavitation:
    case fsMaximumCavitation:
    case fsPartCavSigmaMr:
    case fsMaxCavSigmaMr:
        return given(uMaxPartCav, high ? 10 : 5);
    case fsMechDamage:
        return given(uMaxCav, high ? 10 : 3);
    case fsFlashing:
        // The one state where Index matters: at the inlet the liquid has not flashed yet and keeps
        // the limit without cavitation, while the outlet takes the flashing limit.
        return Index == 1 ? given(uMaxNoCav, 10) : flashing();
    case fsChokedFlow:
    case fsCriticalChokedFlow:
        return NA();
    }
    // Reached for a state value that none of the cases names; the result is then no limit rather
    // than a wrong one.
    return NA();
}

bool TCMCustomNoisePrediction::TwoPhaseOut(TEPhase Phase, int32_t CalculatedPhase,
                                           TECVFlowState FlowState) {
    // A flashing state only counts together with a liquid phase, whereas a calculated phase of
    // cpZweiPhasig is enough by itself, whatever the other two say.
    return IsTwoPhase(Phase) || (Phase == phLiquid && FlowState == fsFlashing) ||
           CalculatedPhase == cpZweiPhasig;
}

void TCMCustomNoisePrediction::Calculate() {
    // Stands outside the protected step: if it throws, neither CalculateCommon nor
    // DoAfterCalculate is run.
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateCommon(); }, [&] { DoAfterCalculate(); });
}

void TCMCustomNoisePrediction::CalculateCommon() {
    const TEPhase phase = PhaseOf();
    const int32_t calculatedPhase = fCalculatedPhase->GetSwitchStatus();
    const TECVFlowState flowState = FlowStateOf();

    // The outlet velocity that is checked: behind a perforated plug the one
    // in the resistor, behind any other resistor the one at the valve.
    const bool perforated =
        fUseResistors->GetChecked() && StatusOf(fResistorType, rtUnknown) == rtPerforatedPlug;
    // Without resistors the value is taken from u2r as well, so a noise module has to fill u2r in
    // that case too. With resistors and no type chosen, rtUnknown leads to u2v.
    const Extended r =
        !fUseResistors->GetChecked() || perforated ? fu2r->GetValue() : fu2v->GetValue();
    const Extended u = fu->GetValue();

    Extended L1 = NA(), L2 = NA();
    bool damage = false;
    // An unset phase becomes phUndef and takes this branch. L1 and L2 stay undefined here, so the
    // limits of an earlier liquid run are overwritten below.
    if (IsGasPhase(phase)) {
        ShowIfMinus(Span({fPVer}));
        const Extended ma = fMaDN->GetValue();
        // Equality counts as damage: 1.0 sets it, 0.99 does not, and a missing Mach number never
        // does.
        damage = IsAvail(ma) && ma >= 1;
    } else {
        HideIfMinus(Span({fPVer}));
        const teCvValveClass valveClass = StatusOf(fValveClass, vcUndefined);
        const Extended cf2 = fCf2->GetCalcValue();
        // Called with User false, the four user limits are passed as undefined and GetMaxU answers
        // with its defaults. cF2 is passed either way, so it shapes the default flashing limit as
        // well.
        const auto limit = [&](int32_t Index, bool User) {
            return GetMaxU(Index, phase, calculatedPhase, flowState, valveClass,
                           User ? fuMaxNoCav->GetCalcValue() : NA(),
                           User ? fuMaxPartCav->GetCalcValue() : NA(),
                           User ? fuMaxCav->GetCalcValue() : NA(),
                           User ? fuMaxFlashing->GetCalcValue() : NA(), cf2);
        };
        L1 = limit(1, true);
        L2 = limit(2, true);
        const Extended D1 = limit(1, false), D2 = limit(2, false);
        // Reaching a limit is already damage, at either end of the valve. A missing velocity or a
        // missing limit leaves that end out of the decision.
        damage = (IsAvail(u) && IsAvail(L1) && u >= L1) || (IsAvail(r) && IsAvail(L2) && r >= L2);
        if (!damage) {
            // The user raised a limit, and the velocity lies between the
            // default and the user's limit.
            if (IsAvail(u) && IsAvail(D1) && IsAvail(L1) && u >= D1 && D1 < L1) {
                // Example: in normal flow the default is 10 and the user entered 12. A velocity of
                // 11 brings this message, 9 brings nothing, and 12 is damage and never gets here.
                TCalcItem* const items[] = {fu};
                CreateMessage(967, items,
                              {fu->ConvertToUnitString(L1), fu->ConvertToUnitString(D1)},
                              CompCalcLink::cNormal);
            }
            if (IsAvail(r) && IsAvail(D2) && IsAvail(L2) && r >= D2 && D2 < L2) {
                TCalcItem* const items[] = {fu2};
                CreateMessage(967, items,
                              {fu2->ConvertToUnitString(L2), fu2->ConvertToUnitString(D2)},
                              CompCalcLink::cNormal);
            }
        }
    }
    // Written on every run, also when there is no damage, so that a mark from the previous
    // operating point does not remain.
    fMechDamage->SetValuesParallel(damage ? cbChecked : cbUnchecked, isCalculated);
    if (damage)
        ShowIfMinus(Span({fMechDamage}));
    else
        HideIfMinus(Span({fMechDamage}));

    Put(fu1Max, L1, true);
    Put(fu2Max, L2, true);
    // u2 repeats the outlet velocity that was checked, so it can be compared directly with u2Max.
    Put(fu2, r);

    if (phase != phLiquid) {
        // The liquid branch does not touch UseLNCorrection; it is only taken out of use here.
        MakeNotUtilized(Span({fdLaRed, fdLaPulp, fUseLNCorrection}));
    } else {
        // With no substance chosen the default stWater applies, and the pulp correction stays out
        // of use.
        if (StatusOf(fSubstanceType, stWater) == stPulpe)
            MakeUtilized(Span({fdLaPulp}));
        else
            MakeNotUtilized(Span({fdLaPulp}));
        MakeUtilized(Span({fdLaRed}));
    }

    if (TwoPhaseOut(phase, calculatedPhase, flowState)) {
        // Each norm that is in use gets its own message, so two can appear in one run.
        for (TCalcItem* norm : TItems{fNoiseNormLiquid, fNoiseNormGas})
            if (norm->GetUtilized()) {
                TCalcItem* const items[] = {norm};
                CreateMessage(9963, items, CompCalcLink::cNormal);
            }
    }
}

void TCMCustomNoisePrediction::WriteCommonInputs(tVDMA79& E) const {
    E.SetValveDescription(fValveType->GetValveDescription());
    E.SetPhase(PhaseOf());
    E.SetLowNoiseDesign(StatusOf(fLowNoiseDesign, lnNone));
    E.SetSubstanceType(StatusOf(fSubstanceType, stWater));
    E.SetResistorType(StatusOf(fResistorType, rtUnknown));
    E.SetPipeClass(fPipeClass->GetStandardId());
    E.SetLOwNoise(fLowNoise->GetText());
    E.SetUseResistors(fUseResistors->GetChecked());
    E.SetAddNoise(fAddNoise->GetChecked());
    E.SetUseMaCorrection(fUseMaCorrection->GetChecked());
    E.SetxPulp(fxPulp->GetCalcValue());
    E.Setqm(fqm->GetCalcValue());
    // A value left in an item that is not in use must not reach the engine, hence the undefined
    // value.
    E.Setqmwi(fqmwi->GetUtilized() ? fqmwi->GetCalcValue() : NA());
    E.Setkv(fkv->GetCalcValue());
    E.Setkvs(fkvs->GetCalcValue());
    E.Setp1(fp1->GetCalcValue());
    E.Setp2(fp2->GetCalcValue());
    E.Setp2res(fp2res->GetCalcValue());
    E.Sett1(ft1->GetCalcValue());
    E.Setrho1(frho1->GetCalcValue());
    E.SetdLaCo(fdLaCo->GetCalcValue());
    E.SetdLaIso(fdLaIso->GetCalcValue());
    E.Setzy(fzy->GetCalcValue());
    E.Setfl2(ffl2->GetCalcValue());
    E.SetDiP(fDiP->GetCalcValue());
    E.SetDiP1(fDiP1->GetCalcValue());
    E.SetLaRes(fLaRes->GetCalcValue());
    E.Setrho2Input(frho2v->GetCalcValue());
    E.SetcF2(fCf2->GetCalcValue());
    E.SetrhoNInput(frhoN->GetCalcValue());
    E.SetDNV(fValveDN->GetCalcValue());
    E.SetDNV1(fValveDN1->GetCalcValue());
    // The unit number goes along with the diameters; it is taken from ValveDN and stands for
    // ValveDN1 too.
    E.SetDNUnit(fValveDN->GetRootUnitNo());
    WriteResistorInputs(E);
    E.Setpv1(VapourPressure());
}

Extended TCMCustomNoisePrediction::VapourPressure() const {
    const Extended pv1 = fpv1->GetCalcValue(), pl1 = fpl1->GetCalcValue();
    // Example: with pv1 at 3 and pl1 at 2.5 a two-phase calculation gets 2.5; with pl1 at 3.2, or
    // with pl1 missing, it gets 3. If pv1 is missing the result is undefined.
    if (fCalculatedPhase->GetSwitchStatus() == cpZweiPhasig && IsAvail(pv1) && IsAvail(pl1) &&
        fpl1->GetValue() < fpv1->GetValue())
        return pl1;
    return pv1;
}

void TCMCustomNoisePrediction::WriteResistorInputs(tVDMA79& Engine) const {
    if (fUseResistors->GetChecked()) {
        Engine.Setrho2r(frho2r->GetCalcValue());
        Engine.SetdLaRes(fdLaRes->GetValue(), fdLaRes->GetDoNotCalculate());
    } else {
        // Set explicitly, because an engine that is used again would otherwise keep the density of
        // a run with resistors.
        Engine.Setrho2r(NA());
        Engine.SetdLaRes(fdLaRes->GetValue(), false);
    }
}

void TCMCustomNoisePrediction::UtilizeDNSuggestions() {
    const Extended ma = fMaDN->GetValue();
    // Without a Mach number the suggestions keep the state they had before the call.
    if (IsNA(ma)) return;
    const auto utilize = [&](TCalcItem* Item, bool On) {
        if (On)
            MakeUtilized(Span({Item}));
        else
            MakeNotUtilized(Span({Item}));
    };
    // The thresholds build on each other and include their bounds: 0.7 shows DNSug07 and DNSug03
    // but not DNSug10, 0.95 shows all three, and 0.2 shows none of them.
    utilize(fDNSug10, ma >= 0.95L);
    utilize(fDNSug07, ma >= 0.65L);
    utilize(fDNSug03, ma >= 0.25L);
}
