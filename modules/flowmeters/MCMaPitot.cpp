/*
 * Sets up the items of a calculation module and, in each cycle, enables the inputs that the chosen
 * switch positions call for, compares the limits and completes a polynomial's coefficients. The
 * constructor creates the items from a table, so the later steps can use them through their
 * fields. Calculate runs the base calculation first, then the enabling, the checks and the filling
 * in of coefficients, all under a flag that blocks re-entry.
 */
#include "modules/flowmeters/MCMaPitot.h"

#include "base/declarations/MathUtil.h"
#include "base/units/CalcUnit.h"
#include "core/framework/CalcItemAids.h"
#include "core/framework/CompCalcLink.h"
#include "modules/flowmeters/FlowMeterItemAids.h"
#include "modules/flowmeters/uFlowMeters.h"

#include <QScopedValueRollback>

using MathUtil::IsAvail;

using CalcItemAids::AssignList;
using CalcItemAids::Make;
using FlowMeterItemAids::Span;

namespace {

// A value as stored (the checks compare stored values, not those for calculation).
bool HasStored(const TInputParameter* P) {
    return IsAvail(P->GetValue());
}

} // namespace

tMCMaPitot::tMCMaPitot(QObject* AOwner) : TMainCalcModule(AOwner) {
// Each table row expands to these three statements, so this include has to precede the code below,
// which dereferences the fields.
#define AP_ITEM(Name, Kind, Quantity, Short, Caption)                                              \
    f##Name = Make<AP_CLASS_##Kind>(this, Quantity);                                               \
    f##Name->SetShortCaption(QString::fromUtf16(Short));                                           \
    f##Name->SetCaption(QString::fromUtf16(Caption));
#include "modules/flowmeters/MCMaPitotItems.h"
#undef AP_ITEM
    AssignList(fOppSupport, uFlowMeters::CCheckBearing);
    AssignList(fEpsilonCalculation, uFlowMeters::cEpsilonCalculationAn);
    fpMin->SynchronizeUnits(fpMax);
    fDiMin->SynchronizeUnits(fDiMax);
    fDiMin->SynchronizeUnits(fDNOppSupp);
    for (TInputParameter* p : {fpMin, fpMax, fDiMin, fDiMax, fDNOppSupp})
        p->SetLowerBound(0);
    BuildParameterList();
}

tMCMaPitot::~tMCMaPitot() = default;

void tMCMaPitot::Calculate() {
    // The coefficients it fills in would start it again.
    if (fCalculating) return;
    // The rollback restores the flag on every way out, an exception included; otherwise one failed
    // cycle would block all later ones.
    const QScopedValueRollback<bool> calculating(fCalculating, true);
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            TMainCalcModule::Calculate();
            fDNOppSupp->SetEnabled(fOppSupport->GetSwitchStatus() == cbCheck);
            // This input and the next depend on different positions of one switch, so at most one
            // of them is enabled.
            fBs->SetEnabled(fEpsilonCalculation->GetSwitchStatus() == ecBs);
            fProbeSize->SetEnabled(fEpsilonCalculation->GetSwitchStatus() == ecProbeSize);
            CheckParameters(Span({fpMin, fpMax, fDiMin, fDiMax, fDNOppSupp, fBs, fEZeta,
                                  fOppSupport, fEpsilonCalculation, fMinReynoldsNo, fProbeSize}),
                            false);
            CheckRanges();
            FillLowerCoefficients();
            // Read after the filling step, so a lone higher coefficient is enough to enable this
            // item, because A0 has been set to 0 by then.
            fDpMaxMatDependent->SetEnabled(HasStored(fA0dpMax));
        },
        [&] { DoAfterCalculate(); });
}

void tMCMaPitot::CheckRanges() {
    // The message sits on its first item and names the larger, then the smaller one.
    const auto post = [&](TCalcItem* On, TCalcItem* Larger, TCalcItem* Smaller) {
        CreateMessage(cMsgNotGreater, Span({On, Larger, Smaller}), CompCalcLink::cNormal);
    };
    // Equal limits are reported too, and the message goes on both items; a missing limit skips the
    // comparison.
    if (HasStored(fpMin) && HasStored(fpMax) && fpMin->GetValue() >= fpMax->GetValue()) {
        post(fpMin, fpMax, fpMin);
        post(fpMax, fpMax, fpMin);
    }
    if (HasStored(fDiMin) && HasStored(fDiMax) && fDiMin->GetValue() >= fDiMax->GetValue()) {
        post(fDiMin, fDiMax, fDiMin);
        post(fDiMax, fDiMax, fDiMin);
    }
    // The limits themselves are accepted here: with 50 and 100, a value of 50 or 100 passes, 40 is
    // reported here and 120 by the next check.
    if (HasStored(fDNOppSupp) && HasStored(fDiMin) && fDNOppSupp->GetValue() < fDiMin->GetValue())
        post(fDNOppSupp, fDNOppSupp, fDiMin);
    if (HasStored(fDNOppSupp) && HasStored(fDiMax) && fDNOppSupp->GetValue() > fDiMax->GetValue())
        post(fDNOppSupp, fDiMax, fDNOppSupp);
}

void tMCMaPitot::FillLowerCoefficients() {
    // A polynomial given up to some order has its lower terms, zero when not entered.
    TInputParameter* const a[] = {fA0dpMax, fA1dpMax, fA2dpMax, fA3dpMax};
    // With only A2 entered, order 3 is skipped and order 2 sets A1 and A0 to 0, while A3 stays
    // empty. Entered values are never overwritten.
    for (int high = 3; high > 0; --high) {
        if (!HasStored(a[high])) continue;
        for (int low = high - 1; low >= 0; --low)
            if (!HasStored(a[low])) a[low]->SetValue(0);
    }
}
