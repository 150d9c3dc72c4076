/*
 * Converts between rectangular cross-sections and the circle of equal area, for a duct and for the
 * opening of a flow meter. The duct module goes one way, from two sides to a diameter. The opening
 * module goes either way: it computes the diameter from the sides, or, when the bore is wanted,
 * the sides from the diameter and the duct. Both calculations do nothing while inactive, write NA
 * for unusable input so that no old result remains, and close with DoAfterCalculate.
 */
#include "modules/flowmeters/CMRectangularFM.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Extended.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <cmath>
#include <numbers>

using CalcItemAids::AssignList;
using CalcItemAids::Make;
using MathUtil::IsAvail;
using MathUtil::NA;

using namespace BasicDecl;

namespace {

constexpr Extended cPi = std::numbers::pi_v<Extended>;

// The diameter of the circle with the area of the rectangle a × b.
Extended EquivalentDiameter(Extended a, Extended b) {
    // Equal area, not hydraulic diameter: 100 × 50 gives √(20000/π) = 79.79, where 2ab/(a + b)
    // would give 66.67. The product must not be negative, which the callers test beforehand.
    return std::sqrt(4 * a * b / cPi);
}

} // namespace

// ---- the duct ---------------------------------------------------------------------------

TCMSquarePipe::TCMSquarePipe(QObject* AOwner) : TCalcModule(AOwner) {
    fSectionalAreaP = Make<TCalcListSwitch>(this, 0);
    fSimDiameter = Make<TCalcListSwitch>(this, 0);
    fEnterDi = Make<TCalcListSwitch>(this, 0);
    fAP = Make<TInputParameter>(this, qNominalDiameter);
    fBP = Make<TInputParameter>(this, qNominalDiameter);
    fDiP = Make<TOutputParameter>(this, qNominalDiameter);
    AssignList(fSectionalAreaP, uFlowMeters::CFMSectionalArea);
    AssignList(fSimDiameter, uFlowMeters::CFMSimDiameter);
    AssignList(fEnterDi, CEnterDi);
    fEnterDi->SetSwitchStatus(edDi);
    BuildParameterList();
}

TCMSquarePipe::~TCMSquarePipe() = default;

void TCMSquarePipe::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    // The base step is left out: it would only remove the messages of this
    // pass again.
    CompCalcLink::TryFinally(
        [&] {
            const Extended a = fAP->GetCalcValue(), b = fBP->GetCalcValue();
            // The signs are tested one by one, because two negative sides would have a positive
            // product and pass as a valid area. A side of 0 is accepted here and gives a diameter
            // of 0.
            fDiP->AssignValue(IsAvail(a) && IsAvail(b) && a >= 0 && b >= 0
                                  ? EquivalentDiameter(a, b)
                                  : NA(),
                              0, true);
            // Only the items that describe the chosen section are checked, so empty sides raise no
            // complaint for a circular pipe.
            if (fSectionalAreaP->GetSwitchStatus() == fmsaCircle) {
                TCalcItem* const items[] = {fDiP};
                CheckParameters(items, false);
            } else {
                TCalcItem* const items[] = {fAP, fBP};
                CheckParameters(items, false);
            }
        },
        [&] { DoAfterCalculate(); });
}

void TCMSquarePipe::SetDetailLevels() {
    // The duct's sides and the kind of its diameter matter for a rectangle only.
    const TEDetailLevel level = fSectionalAreaP->GetSwitchStatus() == fmsaRectangle
                                    ? dlLow
                                    : dlInvisible;
    // The casts give the list one common element type, which the loop needs for items of different
    // classes.
    for (TCalcItem* item : {static_cast<TCalcItem*>(fSimDiameter), static_cast<TCalcItem*>(fAP),
                            static_cast<TCalcItem*>(fBP)})
        item->SetDetailLevel(level);
}

void TCMSquarePipe::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    // The levels are updated before the base class handles the event.
    if (Event == ceValueFieldChange && (Info == fSimDiameter || Info == fSectionalAreaP))
        SetDetailLevels();
    TCalcModule::CalcEvent(Event, Info);
}

// ---- the rectangular opening -----------------------------------------------------------

TCMRectangularFM::TCMRectangularFM(QObject* AOwner) : TCalcModule(AOwner) {
    fSimDiameter = Make<TCalcListSwitch>(this, 0);
    fFMWhatToCalc = Make<TCalcListSwitch>(this, 0);
    fFMReduceAorB = Make<TCalcListSwitch>(this, 0);
    fAP = Make<TInputParameter>(this, qNominalDiameter);
    fBP = Make<TInputParameter>(this, qNominalDiameter);
    // Input and output at once, since fFMWhatToCalc decides whether the sides or the diameter are
    // the result.
    fAPv = Make<TInOutParameter>(this, qNominalDiameter);
    fBPv = Make<TInOutParameter>(this, qNominalDiameter);
    fDv = Make<TInOutParameter>(this, qLengthMM);
    AssignList(fSimDiameter, uFlowMeters::CFMSimDiameter);
    AssignList(fFMWhatToCalc, CFMWhatToCalc);
    AssignList(fFMReduceAorB, cFMReduceAorB);
    BuildParameterList();
}

TCMRectangularFM::~TCMRectangularFM() = default;

void TCMRectangularFM::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            // Stricter than the duct's test: zero is refused too, because the sides and the
            // equivalent diameter are divisors below.
            const auto positive = [](Extended x) { return IsAvail(x) && x > 0; };
            if (fFMWhatToCalc->GetSwitchStatus() != wtcD) {
                // The sides may still be marked as results of an earlier pass in the other
                // direction; they are released before being read as inputs.
                fAPv->IsNotLongerCalculated();
                fBPv->IsNotLongerCalculated();
                const Extended a = fAPv->GetCalcValue(), b = fBPv->GetCalcValue();
                fDv->AssignValue(positive(a) && positive(b) ? EquivalentDiameter(a, b) : NA(), 0,
                                 true);
                // Leaves the inner function only; DoAfterCalculate still runs.
                return;
            }
            const Extended a = fAP->GetCalcValue(), b = fBP->GetCalcValue();
            const Extended dv = fDv->GetCalcValue();
            Extended av = NA(), bv = NA();
            if (positive(a) && positive(b) && positive(dv)) {
                const Extended area = cPi * dv * dv / 4;
                switch (fFMReduceAorB->GetSwitchStatus()) {
                case redA:
                    // Side b keeps the duct's width and a takes up the reduction: a = 100, b = 50
                    // and dv = 60 give an area of 2827.4 and av = 56.55.
                    av = area / b;
                    bv = b;
                    break;
                case redB:
                    av = a;
                    // The mirror case: with the same numbers a stays 100 and bv = 28.27.
                    bv = area / a;
                    break;
                default: {
                    // Shrinks both sides alike and so keeps their ratio: k = 60/79.79 = 0.752
                    // gives 75.2 × 37.6, again an area of about 2827.
                    const Extended k = dv / EquivalentDiameter(a, b);
                    av = k * a;
                    bv = k * b;
                    break;
                }
                }
            }
            // Assigned in every case, so missing or non-positive input replaces the earlier sides
            // with NA.
            fAPv->AssignValue(av, 0, true);
            fBPv->AssignValue(bv, 0, true);
        },
        [&] { DoAfterCalculate(); });
}
