/*
 * Feeds the power engine from the module's parameters and publishes what it returns. A run of
 * Calculate copies phase, pressures, flow, densities, enthalpies and efficiency into the engine,
 * reads the results back into the output items, and then checks the parameters. The constructor
 * creates the items and the engine that every run relies on, and a changed motor table reaches the
 * engine through DataBaseHasChanged.
 */
#include "modules/pumpmotor/CMPumpMotor.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/uSwitchValues.h"
#include "modules/pumpmotor/UPumpMotor.h"

#include <QScopedValueRollback>

namespace {

// The message when no motor of the standard table is large enough, and
// when the table holds no motor at all.
constexpr int32_t cNoStandardMotor = 2401;
constexpr int32_t cNoMotorTable = 2402;

} // namespace

TCMPumpMotor::TCMPumpMotor(QObject* AOwner) : TCalcModule(AOwner) {
    FPhase = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(FPhase, BasicDecl::CPhase);
    FCalculatedPhase = new TCalcListSwitch(this);
    uSwitchValues::AssignCaptions(FCalculatedPhase, BasicDecl::cCalculatedPhase);
    FPumpMotor = new TPumpMotor(this);
    FQm = new TInOutParameter(this, qMassFlowrate);
    FRho1 = new TInOutParameter(this, qDensity);
    FRho2 = new TInOutParameter(this, qDensity);
    FEta = new TInputParameter(this, qPortion);
    // The efficiency is a percentage; zero lies within the bounds here, whereas TMCMPumpMotor
    // starts its own range at 1.
    FEta->SetLowerBound(0);
    FEta->SetUpperBound(100);
    Fkappa1 = new TInOutParameter(this, qNoUnitPositive);
    Fp2 = new TInputParameter(this, qPressureBar);
    Fp1 = new TInputParameter(this, qPressureBar);
    Fh2 = new TInOutParameter(this, qEnthalpy);
    Fh1 = new TInOutParameter(this, qEnthalpy);
    FdH = new TOutputParameter(this, qEnthalpy);
    FP = new TOutputParameter(this, qPower);
    FPTip1 = new TOutputParameter(this, qPower);
    FPTip2 = new TOutputParameter(this, qPower);
    // The loop runs over the addresses of the two fields so that the assignment reaches the
    // members; a loop over the pointers would leave both null.
    for (tCalcString** motor : {&FPTip1Motor, &FPTip2Motor}) {
        *motor = new tCalcString(this);
        (*motor)->SetInputState(isCalculated);
    }
    // Comes after the last item is created; before that, a property read would still give null.
    BuildParameterList();
}

// Deactivates first, so that a Calculate set off during the teardown returns before it touches the
// engine.
TCMPumpMotor::~TCMPumpMotor() {
    SetActive(false);
    delete FPumpMotor;
    FPumpMotor = nullptr;
}

void TCMPumpMotor::DataBaseHasChanged() {
    FPumpMotor->ReCalc();
}

// The span points into the caller's braced list, which lives only until the call ends, so it must
// not be kept.
void TCMPumpMotor::Check(std::initializer_list<TCalcItem*> Items) {
    CheckParameters(std::span<TCalcItem* const>(Items.begin(), Items.size()), false);
}

void TCMPumpMotor::Calculate() {
    // Writing the results raises change events of the module's own items.
    if (!GetActive() || fCalculating) return;
    // Resets the flag on the way out, also after an exception; left at true, it would make later
    // runs return at once.
    QScopedValueRollback<bool> guard(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TPumpMotor& e = *FPumpMotor;
            // The liquid formula also serves while the phase is not known yet.
            const int32_t phase = FCalculatedPhase->GetSwitchStatus();
            e.SetLiquid(phase == cpUndef || phase == cpLiquid || phase == cpZweiPhasig);
            // The operands are all set before the first result is read; a read in between would
            // mix new values with those of the previous run.
            e.Setp1(Fp1->GetCalcValue());
            e.Setp2(Fp2->GetCalcValue());
            e.SetQm(FQm->GetCalcValue());
            e.SetRho1(FRho1->GetCalcValue());
            e.Setrho2(FRho2->GetCalcValue());
            e.Setkappa1(Fkappa1->GetCalcValue());
            e.SetH1(Fh1->GetCalcValue());
            e.SetH2(Fh2->GetCalcValue());
            e.SetEta(FEta->GetCalcValue());
            FdH->AssignValue(e.dH(), 0, false);
            FP->AssignValue(e.P(), 0, false);
            FPTip1->AssignValue(e.PTip1(), 0, false);
            FPTip2->AssignValue(e.PTip2(), 0, false);
            FPTip1Motor->SetText(UPumpMotor::MotorText(e.Tip1Motor()));
            FPTip2Motor->SetText(UPumpMotor::MotorText(e.Tip2Motor()));
            Check({FP, FPTip1, FPTip2});
            // A proposal is looked for once the power demand is known.
            if (MathUtil::IsAvail(FP->GetValue()) && !e.NormMotorFound()) {
                TCalcItem* on[] = {FPTip1};
                // The empty table has its own message because there even the smallest demand finds
                // no motor.
                CreateMessage(e.MotorTableEmpty() ? cNoMotorTable : cNoStandardMotor,
                              std::span<TCalcItem* const>(on), 0);
            }
            Check({Fp1, Fp2, Fkappa1, FEta, FQm, FRho1});
        },
        [&] { DoAfterCalculate(); });
}
