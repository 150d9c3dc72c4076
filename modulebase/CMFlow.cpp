/*
 * Takes the flow rate of one operating point in one form and works out the others: mass flow,
 * normal volume flow (for moist gas in two variants) and operating volume flow. The constructors
 * create the items, and Calculate copies switches and state values into the shared converter
 * fQmQnQv, marks which flow items apply, hands over the single flow that the switches name as
 * input and reads the remaining forms back. State and input have to be in the converter before a
 * result is read from it. The parameter check comes last and looks at the form in use together
 * with its density.
 */
#include "modulebase/CMFlow.h"

#include "base/declarations/BasicDecl.h"
#include "base/procs/BasicProcDisplay.h"
#include "modulebase/uQmQnQv.h"
#include "core/framework/uSwitchValues.h"

using uSwitchValues::AssignCaptions;

namespace {

// A switch index as the byte the decisions compare: no choice (-1) is none
// of the named entries.
uint8_t Index(const TCustomCalcMultiSwitch* Switch) {
    // The cast turns -1 into 255, so that a test such as phase == phGas simply fails for a switch
    // without a choice.
    return static_cast<uint8_t>(Switch->GetSwitchStatus());
}

} // namespace

// ---- TCMCustomFlow --------------------------------------------------------------------

TCMCustomFlow::TCMCustomFlow(QObject* AOwner)
    : TCalcModule(AOwner), fQmQnQv(new TQmQnQv(this)),
      fQm(new TInOutParameter(this, qMassFlowrate)),
      fQn(new TInOutParameter(this, qNormVolumeFlowrate)),
      fQv(new TInOutParameter(this, qVolumeFlowrate)), fRho(new TInputParameter(this, qDensity)),
      fRhoN(new TInputParameter(this, qDensity)), fRhoNL(new TInputParameter(this, qDensity)),
      fQmOrQv(new TCalcListSwitch(this)), fPhase(new TCalcListSwitch(this)),
      fGasMedium(new TCalcListSwitch(this)), fLiqMedium(new TCalcListSwitch(this)) {
    AssignCaptions(fQmOrQv, BasicDecl::CQmOrQv);
    AssignCaptions(fPhase, BasicDecl::CPhase);
    AssignCaptions(fGasMedium, BasicDecl::CGasMedium);
    AssignCaptions(fLiqMedium, BasicDecl::CLiqMedium);
}

TCMCustomFlow::~TCMCustomFlow() {
    SetActive(false);
    delete fQmQnQv;
    fQmQnQv = nullptr;
}

// ---- TCMAllFlow -----------------------------------------------------------------------

TCMAllFlow::TCMAllFlow(QObject* AOwner)
    : TCMCustomFlow(AOwner), fStandardConditions(new TCalcListSwitch(this)),
      fQmOrQvMoist(new TCalcListSwitch(this)),
      fQnTr(new TInOutParameter(this, qNormVolumeFlowrate)),
      fQnF(new TInOutParameter(this, qNormVolumeFlowrate)),
      fp1(new TInputParameter(this, qPressureBar)), ft1(new TInputParameter(this, qTemperature)),
      fz1(new TInputParameter(this, qNoUnitPositive)),
      fzn(new TInputParameter(this, qNoUnitPositive)),
      fPhiRel(new TInputParameter(this, qPortion, 100000, 0)),
      fpvw1(new TInputParameter(this, qPressureBar)), fTN0(new TInputParameter(this, qTemperature)),
      fPN0(new TInputParameter(this, qPressureBar)) {
    AssignCaptions(fStandardConditions, BasicDecl::cStandardConditions);
    // Gives the switch a defined choice from the start, so that the lookups of standard
    // temperature and pressure in Calculate have a named condition to work with.
    fStandardConditions->SetSwitchStatus(sc0DegC);
    AssignCaptions(fQmOrQvMoist, BasicDecl::CQmOrQvMoist);
    // A gas's flow at standard conditions and a liquid's at the operating
    // state take turns with the medium's state: each keeps its row.
    for (TCalcItem* item : {static_cast<TCalcItem*>(fQn), static_cast<TCalcItem*>(fQv)})
        item->SetHoldsPlace(true);
    // Stands at the end because the items of the base constructor and of this one have to exist by
    // then.
    BuildParameterList();
}

TCMAllFlow::~TCMAllFlow() = default;

void TCMAllFlow::Calculate() {
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TQmQnQv& flow = *fQmQnQv;
            // The indices are read once, so that all decisions further down rest on the same
            // choices.
            const uint8_t phase = Index(fPhase);
            const uint8_t gasMedium = Index(fGasMedium);
            const uint8_t liqMedium = Index(fLiqMedium);
            const uint8_t qmOrQv = Index(fQmOrQv);
            const uint8_t qmOrQvMoist = Index(fQmOrQvMoist);

            // True when the volume flow refers to standard conditions. Gas is judged by
            // fGasMedium, liquid and vapour by fLiqMedium: a vapour with lmLiquidStd is normal,
            // whatever fGasMedium says.
            const bool normal =
                (phase == phGas && (gasMedium == gmGas || gasMedium == gmGasMoist)) ||
                ((phase == phLiquid || phase == phVapour) && liqMedium == lmLiquidStd);
            const bool moist =
                phase == phGas && (gasMedium == gmGasMoist || gasMedium == gmGasMoistOp);
            // Moist gas at the operating state (gmGasMoistOp) is moist but not normal. It is
            // entered by fQmOrQv like any other operating flow; only moistNormal hands the
            // decision to fQmOrQvMoist.
            const bool moistNormal = normal && moist;
            // The argument is the normal flag, not the phase: a liquid with lmLiquidStd passes
            // true, a gas given at its operating state passes false.
            flow.SetGas(normal);
            flow.SetMoist(moist);

            flow.Setp1(fp1->GetCalcValue());
            flow.Sett1(ft1->GetCalcValue());
            flow.Setz1(fz1->GetCalcValue());
            flow.SetZn(fzn->GetCalcValue());
            flow.SetPhiRel(fPhiRel->GetCalcValue());
            flow.Setpvw(fpvw1->GetCalcValue());
            flow.SetQmOrQv(static_cast<TEQmOrQv>(qmOrQv));
            flow.SetQmOrQvMoist(static_cast<TEQmOrQvMoist>(qmOrQvMoist));
            // Only the liquid phase reads fRhoNL; gas, vapour and a phase without a choice read
            // fRhoN.
            flow.SetRhoN(phase == phLiquid ? fRhoNL->GetCalcValue() : fRhoN->GetCalcValue());
            flow.SetRho(fRho->GetCalcValue());
            // The stored values count only for user-defined conditions.
            const auto conditions = static_cast<teStandardConditions>(Index(fStandardConditions));
            flow.SetTN0(BasicProc::GetStandardTemperature(fTN0->GetValue(), conditions));
            flow.SetPN0(BasicProc::GetStandardPressure(fPN0->GetValue(), conditions));

            // Each branch settles all of fQn, fQv, fQnTr, fQnF and both input switches, in use or
            // not, so nothing stays in use from an earlier medium. fQm is in no list because it
            // belongs to every case.
            if (normal) {
                if (moist) {
                    MakeUtilized(std::array<TCalcItem*, 3>{fQnTr, fQnF, fQmOrQvMoist});
                    MakeNotUtilized(std::array<TCalcItem*, 2>{fQn, fQmOrQv});
                } else {
                    MakeUtilized(std::array<TCalcItem*, 2>{fQn, fQmOrQv});
                    MakeNotUtilized(std::array<TCalcItem*, 3>{fQnTr, fQnF, fQmOrQvMoist});
                }
                MakeNotUtilized(std::array<TCalcItem*, 1>{fQv});
            } else {
                MakeUtilized(std::array<TCalcItem*, 2>{fQv, fQmOrQv});
                MakeNotUtilized(std::array<TCalcItem*, 4>{fQn, fQnTr, fQnF, fQmOrQvMoist});
            }

            // The input form goes into the converter and stays the user's.
            const auto take = [](TInOutParameter* Item, auto Store) {
                Store(Item->GetCalcValue());
                Item->IsNotLongerCalculated();
            };
            // Just one of the two switches counts. With moist normal gas, fQmOrQv at qoqQm and
            // fQmOrQvMoist at qqmQnF, this is false and fQnF is the input.
            const bool massInput =
                (qmOrQv == qoqQm && !moistNormal) || (moistNormal && qmOrQvMoist == qqmQm);
            // For flows other than moist normal gas, a switch without a choice ends in a volume
            // branch, since mass input needs its own entry to be chosen.
            if (massInput)
                take(fQm, [&](Extended v) { flow.SetQm(v); });
            else if (!normal)
                take(fQv, [&](Extended v) { flow.SetQv(v); });
            else if (moist) {
                if (qmOrQvMoist == qqmQnTr)
                    take(fQnTr, [&](Extended v) { flow.SetQnTr(v); });
                else if (qmOrQvMoist == qqmQnF)
                    take(fQnF, [&](Extended v) { flow.SetQnF(v); });
            } else
                take(fQn, [&](Extended v) { flow.SetQn(v); });

            const auto assign = [](TInOutParameter* Item, Extended Value) {
                Item->AssignValue(Value, 0, true);
            };
            // The input form is left out of the assignments, so the user's value is never
            // overwritten by its own result. Volume input yields fQm, and mass input yields the
            // volume form or, for moist normal gas, both of them.
            if (!massInput) {
                if (moist) {
                    if (qmOrQvMoist == qqmQnTr)
                        assign(fQnF, flow.GetQnF());
                    else if (qmOrQvMoist == qqmQnF)
                        assign(fQnTr, flow.GetQnTr());
                }
                assign(fQm, flow.GetQm());
            } else if (!normal) {
                assign(fQv, flow.GetQv());
            } else if (moist) {
                assign(fQnF, flow.GetQnF());
                assign(fQnTr, flow.GetQnTr());
            } else {
                assign(fQn, flow.GetQn());
            }

            // fQm is checked in every case, then the volume form with the density that links it to
            // mass: fRho for operating and moist normal flows, fRhoNL for a normal liquid, fRhoN
            // otherwise.
            CheckParameters(std::array<TCalcItem*, 1>{fQm}, false);
            if (!normal)
                CheckParameters(std::array<TCalcItem*, 2>{fQv, fRho}, false);
            else if (moist)
                CheckParameters(std::array<TCalcItem*, 3>{fQnTr, fQnF, fRho}, false);
            else if (phase == phLiquid)
                CheckParameters(std::array<TCalcItem*, 2>{fQn, fRhoNL}, false);
            else if (phase == phVapour)
                CheckParameters(std::array<TCalcItem*, 2>{fQn, fRhoN}, true);
            else
                CheckParameters(std::array<TCalcItem*, 2>{fQn, fRhoN}, false);
        },
        [&] { DoAfterCalculate(); });
}
