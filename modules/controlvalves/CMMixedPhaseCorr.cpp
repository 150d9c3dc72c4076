/*
 * Runs the two-phase correction engine for one operating point and writes its answers into the
 * module's result items. A calculation goes in passes: the inputs are snapshotted, pushed into the
 * engine, the results written, and a second snapshot compared with the first, until nothing has
 * moved or the pass limit is reached. Within a pass the inlet states are settled before the first
 * result is read. The outlet temperature is the one result mixed here, from the engine's outlet
 * vapour fraction and the temperatures of the two phases. The engine is the state that the steps
 * share.
 */
#include "modules/controlvalves/CMMixedPhaseCorr.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/framework/CalculationsAfterScope.h"
#include "core/framework/uSwitchValues.h"
#include "modules/controlvalves/uMixedPhaseCorr.h"
#include "modules/throttling/CMResistorAids.h"

#include <QScopedValueRollback>

#include <initializer_list>

using CMResistorAids::StatusOf;
using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

Extended V(const TCalcParameter* Parameter) {
    return Parameter->GetCalcValue();
}

// A change of the state raises events: set it only when it differs.
void SetState(TCalcItem* Item, tInputState State) {
    if (Item->GetInputState() != State) Item->SetInputState(State);
}

} // namespace

// The item pointers have no initial value until their line here has run, so a new item has to be
// created above the loops and calls at the end that use the items.
TCMMixedPhaseCorr::TCMMixedPhaseCorr(QObject* AOwner)
    : TCalcModule(AOwner), fMixedPhaseCorr(new TMixedPhaseCorr(this)) {
    fCharacteristicType = new TCalcListSwitch(this);
    fPhase = new TCalcListSwitch(this);
    fSubstanceType = new TCalcListSwitch(this);
    fSubstancetypeV = new TCalcListSwitch(this);
    fCalculatedPhaseV = new TCalcListSwitch(this);
    fNoiseNormLiquid = new TCalcListSwitch(this);
    fNoiseNormGas = new TCalcListSwitch(this);
    fValveType = new TDNVDataListSwitch(this);
    fqm = new TInputParameter(this, qMassFlowrate);
    fkvs = new TInputParameter(this, qKvCv);
    fphi0 = new TInputParameter(this, qPortion);
    fxFG1 = new TInputParameter(this, qPortion);
    fxFG2l = new TInputParameter(this, qPortion);
    ft2VP = new TInputParameter(this, qTemperature);
    ft2LP = new TInputParameter(this, qTemperature);
    fkvv = new TInputParameter(this, qKvCv);
    fkvl = new TInputParameter(this, qKvCv);
    fLpAav = new tSoundOutputParameter(this, qWeightSoundPress);
    fLpAal = new tSoundOutputParameter(this, qWeightSoundPress);
    fPVerv = new TInputParameter(this, qPower);
    fPVerl = new TInputParameter(this, qPower);
    fx = new TInputParameter(this, qFixedPortion);
    frho1v = new TInputParameter(this, qDensity);
    frho1l = new TInputParameter(this, qDensity);
    frho2v = new TInputParameter(this, qDensity);
    frho2l = new TInputParameter(this, qDensity);
    fcf2v = new TInputParameter(this, qVelocity);
    fcf2l = new TInputParameter(this, qVelocity);
    ft1 = new TInOutParameter(this, qTemperature);
    fp1 = new TInOutParameter(this, qPressureBar);
    fp2 = new TInOutParameter(this, qPressureBar);
    ftv1 = new TInOutParameter(this, qTemperature);
    ftv2 = new TInOutParameter(this, qTemperature);
    fpv1 = new TInOutParameter(this, qPressureBar);
    fqml = new TOutputParameter(this, qMassFlowrate);
    fqmv = new TOutputParameter(this, qMassFlowrate);
    frho1 = new TOverruleParameter(this, qDensity);
    frho2 = new TOverruleParameter(this, qDensity);
    ft2 = new TOverruleParameter(this, qTemperature);
    fcf2 = new TOverruleParameter(this, qVelocity);
    fxFG2 = new TOverruleParameter(this, qPortion);
    fkv = new TOutputParameter(this, qKvCv);
    fMaSS = new TOutputParameter(this, qFixedPortion);
    fMpSS = new TOutputParameter(this, qFixedPortion);
    fFss = new TOutputParameter(this, qFixedPortion);
    fkvkvs = new TOutputParameter(this, qPortion);
    fh = new TOutputParameter(this, qPortion);
    fLpAa = new tSoundOutputParameter(this, qWeightSoundPress);
    fPVer = new TOutputParameter(this, qPower);
    fxv1 = new TOutputParameter(this, qPortion);
    ffmss = new TOverruleParameter(this, qNoUnitPositive);
    // Flow coefficients and partial mass flows of the two phases cannot be negative; a phase that
    // is absent has 0, so 0 itself stays allowed.
    for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{fkvv, fkvl, fqml, fqmv})
        p->SetLowerBound(0);

    uSwitchValues::AssignCaptions(fCharacteristicType, BasicDecl::cCharacteristicType);
    uSwitchValues::AssignCaptions(fPhase, BasicDecl::CPhase);
    uSwitchValues::AssignCaptions(fSubstanceType, BasicDecl::cSubstanceType);
    uSwitchValues::AssignCaptions(fSubstancetypeV, BasicDecl::cSubstanceType);
    uSwitchValues::AssignCaptions(fCalculatedPhaseV, BasicDecl::cCalculatedPhase);
    uSwitchValues::AssignCaptions(fNoiseNormLiquid, BasicDecl::cCVNoiseNormLiquid);
    uSwitchValues::AssignCaptions(fNoiseNormGas, BasicDecl::cCVNoiseNormGas);
    uSwitchValues::AssignCaptions(fValveType, BasicDecl::cCVValveTypes);

    BuildParameterList();
    fcf2v->SetIsUsed(true);
    fcf2->SetIsUsed(true);
}

TCMMixedPhaseCorr::~TCMMixedPhaseCorr() {
    // Deactivation comes first, while the engine still exists, so that nothing it sets off meets a
    // deleted engine.
    SetActive(false);
    delete fMixedPhaseCorr;
}

void TCMMixedPhaseCorr::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (fCalculating) return;
    // The rollback puts the flag back to false on every way out, an exception included; otherwise
    // one failed calculation would block the later ones for good.
    QScopedValueRollback<bool> guard(fCalculating, true);
    // The results written can change the inputs on their way through the
    // document (the parts' Kv values, say): the module then calculates once
    // more with them, a few times at most.
    constexpr int cMaxPasses = 10;
    // If the results change nothing, the first pass is also the last. If writing them moves fkvv
    // from 10 to 12, a second pass calculates with 12 and ends the loop when 12 is still there
    // afterwards. Inputs that keep swinging stop after ten passes with the results of the tenth.
    for (int pass = 0; pass < cMaxPasses; ++pass) {
        const std::array<Extended, cInputCount> before = InputValues();
        DoBeforeCalculate();
        // DoAfterCalculate is the closing half of DoBeforeCalculate and is handed over as the
        // final step, so that the pair stays matched in a pass whose calculation throws.
        CompCalcLink::TryFinally(
            [&] {
                // The results reach the main module in one go: it
                // calculates once after them instead of once for each. The
                // bracket closes before the noise message is posted, so
                // that the message comes after that calculation.
                {
                    TResultBracket results;
                    CalculateSteps();
                }
                TCalcItem* const items[] = {fLpAa, fNoiseNormLiquid};
                CreateMessage(9963, items, CompCalcLink::cNormal);
            },
            [&] { DoAfterCalculate(); });
        // Taken after DoAfterCalculate, so a change of an input made by that call counts as well
        // and leads to another pass.
        const std::array<Extended, cInputCount> after = InputValues();
        // The comparison is exact, without a tolerance, and stops at the first difference. Two
        // empty values count as equal through their own test, whatever the comparison operator
        // says of them; an input that went from empty to filled, or back, counts as changed.
        bool same = true;
        for (std::size_t i = 0; i < before.size() && same; ++i)
            same = (IsNA(before[i]) && IsNA(after[i])) || before[i] == after[i];
        if (same) break;
    }
}

// Snapshots the inputs as plain numbers in a fixed order, which lets Calculate compare two
// snapshots position by position. The valve type and the results that can be overruled are not
// among them, so a change in those alone starts no further pass.
std::array<Extended, TCMMixedPhaseCorr::cInputCount> TCMMixedPhaseCorr::InputValues() const {
    // In place: the module compares them twice on every pass.
    const TCalcParameter* const parameters[] = {
        fqm,    fkvs,   fphi0,  fxFG1,  fxFG2l, ft2VP,  ft2LP,  fkvv,   fkvl,
        fLpAav, fLpAal, fPVerv, fPVerl, fx,     frho1v, frho1l, frho2v, frho2l,
        fcf2v,  fcf2l,  ft1,    fp1,    fp2,    ftv1,   ftv2,   fpv1};
    const TCustomCalcMultiSwitch* const switches[] = {
        fCharacteristicType, fPhase,           fSubstanceType, fSubstancetypeV,
        fCalculatedPhaseV,   fNoiseNormLiquid, fNoiseNormGas};
    // Ties the two lists to the array's size: 26 parameters and 7 switches fill the 33 places. An
    // input added to a list without raising cInputCount stops the build here instead of writing
    // past the end.
    static_assert(std::size(parameters) + std::size(switches) == cInputCount);
    std::array<Extended, cInputCount> values;
    std::size_t n = 0;
    for (const TCalcParameter* p : parameters)
        values[n++] = V(p);
    // A switch that is null gives -1, while the parameters above are dereferenced without a test
    // and must be set.
    for (const TCustomCalcMultiSwitch* s : switches)
        values[n++] = s ? s->GetSwitchStatus() : -1;
    return values;
}

// One pass through the engine: first the inputs go in, then the results come out. A new input has
// to be set before the first result is read, or that result would rest on the value of the pass
// before.
void TCMMixedPhaseCorr::CalculateSteps() {
    TMixedPhaseCorr& e = *fMixedPhaseCorr;
    e.SetValveDescription(fValveType->GetValveDescription());
    e.SetCharacteristicType(StatusOf(fCharacteristicType, ctEqualPercentage));
    e.SetPhase(StatusOf(fPhase, phLiquid));
    e.SetSubstanceTypeL(StatusOf(fSubstanceType, stWater));
    e.SetSubstancetypeV(StatusOf(fSubstancetypeV, stWater));
    e.SetCalculatedPhaseV(StatusOf(fCalculatedPhaseV, cpUndef));
    e.Setpv2(V(fp2));
    e.Setqm(V(fqm));
    e.Setkvs(V(fkvs));
    e.Setx(V(fx));
    e.Setphi0(V(fphi0));
    e.SetxFG1(V(fxFG1));
    // A disabled item may still hold a number; the engine then gets an empty value instead of it.
    e.SetxFG2l(fxFG2l->GetEnabled() ? V(fxFG2l) : NA());
    e.Setkvv(V(fkvv));
    e.Setkvl(V(fkvl));
    e.SetLpAav(V(fLpAav));
    e.SetLpAal(V(fLpAal));
    e.SetPVerv(V(fPVerv));
    e.SetPVerl(V(fPVerl));
    e.Setrho1v(V(frho1v));
    e.Setrho1l(V(frho1l));
    e.Setrho2v(V(frho2v));
    e.Setrho2l(V(frho2l));
    e.Setcf2v(V(fcf2v));
    e.Setcf2l(V(fcf2l));

    // Has to stand before the results are read: outside phMixPhaseV this step also hands the inlet
    // temperature to the engine.
    InletStates();

    // These two are result and input at once. The flag tells the engine whether the value passed
    // is to be kept rather than calculated; the engine's answer is written back to the same item
    // further down.
    e.SetxFG2(V(fxFG2), fxFG2->GetDoNotCalculate());
    e.Setfmss1(V(ffmss), ffmss->GetDoNotCalculate());
    // The outlet vapour fraction may be overruled once inlet pressure, inlet vapour fraction and
    // inlet temperature are there, and not for an external mixture. With one of the three empty
    // the item is locked.
    fxFG2->SetCanBeOverruled(AreAvail({V(fp1), V(fxFG1), V(ft1)}) &&
                             !BasicProc::IsExtMixture(e.GetSubstanceTypeL()));

    fqml->AssignValue(e.Getqml1(), 0, false);
    fqmv->AssignValue(e.Getqmv1(), 0, false);
    fxFG2->AssignValue(e.GetxFG2(), 0, false);
    frho1->AssignValue(e.Getrho1(), 0, false);
    frho2->AssignValue(e.Getrho2(), 0, false);

    // Uses the engine's outlet vapour fraction, so it needs the inputs above to be complete.
    OutletTemperature();

    fcf2->AssignValue(e.Getcf2(), 0, false);
    fkv->AssignValue(e.Getkv(), 0, false);
    fMaSS->AssignValue(e.GetMa(), 0, false);
    fMpSS->AssignValue(e.GetMp(), 0, false);
    fFss->AssignValue(e.GetFm(), 0, false);
    fkvkvs->AssignValue(e.Getkvkvs(), 0, false);
    fh->AssignValue(e.Geth(), 0, false);
    ffmss->AssignValue(e.Getfmss1(), 0, false);
    fxv1->AssignValue(e.Getxv1(), 0, false);
    fLpAa->AssignValue(e.GetLpAa(), 0, false);
    fPVer->AssignValue(e.GetPVer(), 0, false);

    // Only a value can be overruled; an empty one is calculated again.
    for (TOverruleParameter* p : {frho1, frho2, fcf2}) {
        // Judged after the assignments above, on the value the item holds now and not on the one
        // it held when the pass began.
        const bool filled = IsAvail(p->GetValue());
        p->SetCanBeOverruled(filled);
        if (!filled && p->GetOverruled()) p->SetOverruled(false);
    }
}

// Decides for the inlet which of temperature, saturation temperature and vapour pressure are
// entered and which follow. The temperature is settled first, because the test for the vapour
// pressure reads it.
void TCMMixedPhaseCorr::InletStates() {
    // Without a liquid boiling in its own vapour the inlet pressure and temperature are
    // independent, so both are entered, and the vapour pressure stays open for editing.
    if (StatusOf(fPhase, phLiquid) != phMixPhaseV) {
        SetState(fp1, isUser);
        SetState(ft1, isUser);
        fMixedPhaseCorr->Sett1(V(ft1));
        fpv1->SetReadOnly(false);
        return;
    }
    // A liquid with its own vapour: the inlet temperature follows the
    // saturation temperature unless that is what the user gave.
    if (ftv1->GetInputState() != isUser && AreAvail({V(fp1), V(ftv1)})) {
        SetState(ft1, isCalculated);
        ftv1->SetReadOnly(false);
        ft1->SetCanBeOverruled(false);
    } else {
        SetState(ft1, isUser);
        ft1->SetCanBeOverruled(true);
        ftv1->OverruleValue(ft1->GetValue(), true);
        ftv1->SetReadOnly(true);
    }
    // A liquid in equilibrium with its vapour is at its vapour pressure, so without a vapour
    // pressure of its own the item takes the inlet pressure: 10 bar at the inlet gives 10 bar
    // here.
    if (fpv1->GetInputState() != isUser && AreAvail({V(ft1), V(fpv1)})) {
        fpv1->SetReadOnly(false);
    } else {
        fpv1->OverruleValue(fp1->GetValue(), true);
        fpv1->SetReadOnly(true);
    }
}

// Mixes the outlet temperature from the two phases, weighted with the vapour fraction. With 25 %
// vapour at 120 and liquid at 100 the result is 0.75 * 100 + 0.25 * 120 = 105.
void TCMMixedPhaseCorr::OutletTemperature() {
    // The outlet temperatures of the two phases lose their overruling unless the user has given
    // the mixture's temperature. This precedes the reading of both values below.
    if (ft2->GetInputState() != isUser) {
        ft2LP->SetOverruled(false);
        ft2VP->SetOverruled(false);
    }
    const Extended xFG2 = fMixedPhaseCorr->GetxFG2();
    const Extended t2VP = V(ft2VP), t2LP = V(ft2LP), t1 = V(ft1);
    // The inlet temperature is required even where the liquid's outlet temperature is known and it
    // does not enter the sum.
    if (!AreAvail({xFG2, t2VP, t1})) {
        ft2->AssignValue(NA(), 0, false);
        return;
    }
    const Extended share = xFG2 / 100;
    Extended t2 = NA();
    // For phMixPhaseV the saturation temperature at the outlet is taken as it is, without
    // weighting. Where the liquid's outlet temperature is empty, the inlet temperature stands in
    // for it: 140 at the inlet with 25 % vapour at 120 gives 105 + 30 = 135.
    if (IsAvail(t2LP))
        t2 =
            StatusOf(fPhase, phLiquid) == phMixPhaseV ? V(ftv2) : (1 - share) * t2LP + share * t2VP;
    else
        t2 = (1 - share) * t1 + share * t2VP;
    // An empty ftv2 ends here without an assignment, so the item keeps what it holds; the early
    // return above clears it instead.
    if (IsAvail(t2)) ft2->AssignValue(t2, 0, false);
}
