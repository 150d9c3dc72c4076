/*
 * Passes the user's fire-case entries to a calculation engine and shows the engine's answers in
 * the same set of items. The constructor creates the items and fills the list texts; Calculate
 * then guards each run and hands over to CalculateModule, which sets all the engine's inputs
 * before it reads a result. Temperature, wetted area, environment factor and sizing factor work in
 * both directions, so each goes to the engine with a flag telling whether its value is fixed or to
 * be computed.
 */
#include "modules/safetyvalves/CMFireCase.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/uSwitchValues.h"
#include "modules/safetyvalves/uFireCase.h"

#include <QScopedValueRollback>

#include <vector>

using MathUtil::IsAvail;
using MathUtil::NA;

using CalcItemAids::AssignTexts;
using CalcItemAids::Chosen;

namespace {

// Every parameter value given to the engine is read through here as GetCalcValue, whereas the
// write-back of fT reads GetValue.
Extended V(const TCalcParameter* Parameter) {
    return Parameter->GetCalcValue();
}

// Status "yes" of a list switch with the names of BasicDecl::CNoYes.
constexpr int32_t cYes = 1;
// The relieving temperature of a boiling liquid lies just above its boiling point.
constexpr Extended cAboveBoiling = 0.01L;

} // namespace

TCMFireCase::TCMFireCase(QObject* AOwner) : TCalcModule(AOwner), fFireCase(new tFireCase(this)) {
    fShowFireCase = new TCalcSwitch(this);
    fEnterFGas = new TCalcListSwitch(this);
    fT = new TOverruleParameter(this, qTemperature);
    ftOperate = new TInputParameter(this, qTemperature);
    ftv = new TInputParameter(this, qTemperature);
    fp = new TInputParameter(this, qPressureBar);
    fpOperate = new TInputParameter(this, qPressureBar);
    fRho = new TInputParameter(this, qDensity);
    fKappa = new TInputParameter(this, qNoUnitPositive);
    fFireSizingMethod = new TCalcListSwitch(this);
    fTankshape = new TCalcListSwitch(this);
    fCylEnds = new TCalcListSwitch(this);
    fOrientation = new TCalcListSwitch(this);
    fGoodDrainage = new TCalcSwitch(this);
    fInsulation = new TCalcListSwitch(this);
    fAlpha = new TOverruleParameter(this, qFixedPortion);
    fficaLs = new TInputParameter(this, qLengthM);
    fficaD = new TInputParameter(this, qLengthM);
    fdHvp = new TInputParameter(this, qEnthalpy);
    fKIns = new TInputParameter(this, qHeatConductivity);
    fDIns = new TInputParameter(this, qLengthMM);
    fficaH = new TInputParameter(this, qLengthM);
    fficaF = new TInputParameter(this, qLengthM);
    fWettedArea = new TOverruleParameter(this, qAreaQM);
    fEnvFactor = new TOverruleParameter(this, qNoUnitPositive);
    fficaSizingFactor = new TOverruleParameter(this, qNoUnitPositive);
    fficaQm = new TOutputParameter(this, qMassFlowrate);
    fficaQ = new TOutputParameter(this, qHeatPower);
    fTWall = new TInputParameter(this, qTemperature);

    uSwitchValues::AssignCaptions(fEnterFGas, BasicDecl::CNoYes);
    AssignTexts(fFireSizingMethod, uFireCase::cFireSizingMethod);
    AssignTexts(fTankshape, uFireCase::cTankShape);
    AssignTexts(fCylEnds, uFireCase::cCylEnds);
    AssignTexts(fOrientation, uFireCase::cOrientation);
    AssignTexts(fInsulation, uFireCase::cInsulation);

    BuildParameterList();
}

TCMFireCase::~TCMFireCase() {
    // Deactivating comes first, so that a Calculate call during teardown returns at its GetActive
    // test and does not reach the deleted engine.
    SetActive(false);
    delete fFireCase;
}

void TCMFireCase::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    // The guard resets the flag on every way out, an exception included; a flag left set would
    // block all later runs.
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally([&] { CalculateModule(); }, [&] { DoAfterCalculate(); });
}

// Either the yes/no list or the item's own overrule state makes the factor an entered one.
bool TCMFireCase::SizingFactorEntered() const {
    return fEnterFGas->GetSwitchStatus() == cYes || fficaSizingFactor->GetDoNotCalculate();
}

void TCMFireCase::CalculateModule() {
    // With the fire case switched off only fT is released; the engine and the other items keep
    // what they hold.
    if (!fShowFireCase->GetChecked()) {
        fT->IsNotLongerCalculated();
        return;
    }
    tFireCase& e = *fFireCase;
    const teFireSizingMethod method = Chosen(fFireSizingMethod, 2, fsmWetted);
    e.SetFireSizingMethod(method);

    // A boiling liquid relieves just above its boiling temperature unless
    // the user enters the temperature; an undefined boiling point stays so.
    const bool userT = fT->GetDoNotCalculate();
    const Extended tv = V(ftv);
    // A boiling point of 100 reaches the engine as 100.01, flagged as given. Otherwise fT goes
    // over with its own flag.
    if (method == fsmWetted && !userT)
        e.SetT(IsAvail(tv) ? tv + cAboveBoiling : NA(), true);
    else
        e.SetT(V(fT), userT);

    e.SetRho(V(fRho));
    e.SettOperate(V(ftOperate));
    e.Setp(V(fp));
    e.SetpOperate(V(fpOperate));
    e.SetKappa(V(fKappa));
    e.SetficaLs(V(fficaLs));
    e.SetficaD(V(fficaD));
    e.SetficaH(V(fficaH));
    e.SetficaF(V(fficaF));
    e.SetdHvp(V(fdHvp));
    e.SetKIns(V(fKIns));
    e.SetDIns(V(fDIns));
    e.SetTWall(V(fTWall));
    e.SetTankshape(Chosen(fTankshape, 2, tsCylindrical));
    e.SetCylEnds(Chosen(fCylEnds, 3, ceFlat));
    e.SetOrientation(Chosen(fOrientation, 2, orHorizontal));

    // Without the flag the value passed is just what the item holds, such as the result of the
    // previous run.
    e.SetWettedArea(V(fWettedArea), fWettedArea->GetDoNotCalculate());
    e.SetEnvFactor(V(fEnvFactor), fEnvFactor->GetDoNotCalculate());
    // Read once, so that the same decision governs both the input here and the write-back below.
    const bool factorEntered = SizingFactorEntered();
    e.SetficaSizingFactor(V(fficaSizingFactor), factorEntered);

    e.SetInsulation(Chosen(fInsulation, 4, inInsulated));
    e.SetGoodDrainage(fGoodDrainage->GetChecked());
    e.SetAlpha(V(fAlpha));

    // The unwetted method shows the engine's temperature. The wetted one forms it from ftv again,
    // and without a pressure it assigns nothing.
    if (method == fsmUnwetted)
        fT->AssignValue(e.GetT(), 0, false);
    else if (IsAvail(fp->GetValue()))
        fT->AssignValue(IsAvail(ftv->GetValue()) ? ftv->GetValue() + cAboveBoiling : NA(), 0,
                        false);
    fWettedArea->AssignValue(e.GetWettedArea(), 0, false);
    fEnvFactor->AssignValue(e.GetEnvFactor(), 0, false);
    // The list switch alone can make the factor an entered one while the item's own flag is unset,
    // so the user's number is protected by this test.
    if (!factorEntered) fficaSizingFactor->AssignValue(e.GetficaSizingFactor(), 0, false);
    fficaQm->AssignValue(e.GetficaQm(), 0, false);
    fficaQ->AssignValue(e.GetficaQ(), 0, false);

    CheckParameters(std::vector<TCalcItem*>{fpOperate, ftOperate}, false);
}
