// The flow search, the estimate and the time simulation of the
// depressurisation document: the steady flow through pipe 1, valve and pipe 2
// for one state of the vessels, found on the live document, the closed-form
// estimate around it, and the stepping of both vessels through time.
#include "modules/depressure/SCMDepressure.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/fCustomProgress.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"
#include "core/framework/CalculationsAfterScope.h"
#include "core/framework/CompCalcLink.h"
#include "core/framework/CompCalcLinkItems.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/pressureloss/SCMPressureLoss.h"
#include "modules/throttling/uControlValves.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <numbers>

using MathUtil::AreAvail;
using MathUtil::Equal;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using UBasicCalculation::ApproxDensityOfGas;

namespace {

// The lower end of a search bracket that nothing has bounded yet.
const Extended cNoLowerBound = -MathUtil::NA();
// The mass and volume of a side that is a constant reservoir.
constexpr Extended cReservoir = 1E10L;
// The decade search of a flow search gives up below 1E-20 kg/h.
constexpr int cDecades = 30;

// Saturated and supercritical states count as gas as well. An undefined or two-phase state does
// not, and both Estimation and Simulate treat such a state as a phase change.
bool GasPhase(teCalculatedPhase Phase) {
    return Phase == cpVapour || Phase == cpGas || Phase == cpSaturated || Phase == cpSuperCritical;
}

// A missing switch or a status outside the enumeration's range becomes cpUndef, so the cast cannot
// produce a phase that does not exist, and GasPhase then answers no.
teCalculatedPhase PhaseOf(const TCalcListSwitch* Switch) {
    const int32_t status = Switch ? Switch->GetSwitchStatus() : -1;
    return status >= 0 && status <= cpZweiPhasig ? teCalculatedPhase(status) : cpUndef;
}

// A value that a failed operation (NaN, infinity) left is the undefined value.
Extended Checked(Extended Value) {
    return std::isfinite(double(Value)) || IsNA(Value) ? Value : NA();
}

} // namespace

Extended TSCMDepressure::TotalVolume(Extended V, Extended L, Extended Di) {
    if (!AreAvail({V, L, Di})) return NA();
    // Di is in mm and the volume in m³, hence the factor 0.001. With V = 10 m³, L = 5 m and Di =
    // 100 mm the pipe adds 5·π/4·0.1² = 0.039 m³, which gives 10.039 m³.
    const Extended d = Di * 0.001L;
    return V + L * std::numbers::pi_v<long double> / 4 * d * d;
}

// ---- readiness ----

bool TSCMDepressure::CalculationIsPossible() const {
    TCustomMCMDepressure* m = MCMDepressure1();
    // p2V2Calc is the pressure the chain gives at the end of pipe 2, so a defined value there
    // shows that pipe 1, the valve and pipe 2 have all calculated with the entered flow.
    if (!AreAvail({m->p2V2()->GetCalcValue(), m->p2V2Calc()->GetCalcValue()})) return false;
    // Vessel 2 at or above vessel 1 (message 1903) has no flow to search.
    const Extended p1 = m->p1V1()->GetCalcValue();
    // Written as a negated "greater than" so that equal pressures are refused too. An undefined
    // p1V1 is not refused by this line.
    if (IsAvail(p1) && !(p1 > m->p2V2()->GetCalcValue())) return false;
    const int32_t phase = m->Phase()->GetSwitchStatus();
    if (phase != phVapour && phase != phGas && phase != phGasOp) return false;
    const bool pump = m->pump()->GetChecked(), atmosphere = m->atmosphere()->GetChecked();
    // With a constant reservoir on both sides neither pressure would change, and there would be no
    // end of the process to calculate.
    if (pump && atmosphere) return false;
    // A side marked as a reservoir takes part with cReservoir in place of its volume, so its
    // volume may stay empty. The next line does the same for vessel 2.
    if (!pump && IsNA(m->Vol1()->GetCalcValue())) return false;
    if (!atmosphere && IsNA(m->Vol2()->GetCalcValue())) return false;
    return true;
}

bool TSCMDepressure::EstimationIsPossible() const {
    TCustomMCMDepressure* m = MCMDepressure1();
    return CalculationIsPossible() && m->CalcType()->GetSwitchStatus() == ctEstimation &&
           AreAvail({m->dpe()->GetCalcValue(), m->TClose()->GetCalcValue()});
}

namespace {
// "Bitte geben Sie einen Wert fuer %s ein."
constexpr int32_t cMessageMissingInput = 101;
// "Fuer die Bestimmung der Stroemungsform fehlt die Nennweite."
constexpr int32_t cMessageMissingSize = 9869;
} // namespace

namespace {

// The item a person fills in for a missing one: the pipes' dimensions come
// from the valve's size while the pipe takes the valve's size, else from the
// pipe's own nominal size, and neither pipe shows its diameters itself.
const TCalcItem* InputOf(TCustomMCMDepressure* M, const TCalcItem* Item) {
    const auto is = [Item](std::initializer_list<const char*> Names) {
        for (const char* name : Names)
            if (Item->Name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    const bool lineSize = M->LineSize()->GetChecked();
    // The valve inlet has a size of its own unless LineValveSize is checked; then the one size
    // ListDN stands for both ends of the valve.
    TCalcItem* valveInlet = M->LineValveSize()->GetChecked() ? static_cast<TCalcItem*>(M->ListDN())
                                                             : M->ListDN1();
    // With LineSize checked, a missing DiP1 leads to the valve's inlet size; unchecked, it leads
    // to the pipe's own DN1. DNV1 belongs to the valve and leads to the inlet size in both cases.
    if (is({"DiP1", "DaP1", "tP1", "DN1", "PN1", "DNV1"}))
        return lineSize || is({"DNV1"}) ? valveInlet : M->CalcItemByName(QStringLiteral("DN1"));
    // The same mapping for pipe 2, whose valve-side size is ListDN regardless of LineValveSize.
    if (is({"DiP", "DaP", "tP", "DN", "PN", "DNV"}))
        return lineSize || is({"DNV"}) ? static_cast<TCalcItem*>(M->ListDN())
                                       : M->CalcItemByName(QStringLiteral("DN"));
    // The valve's Kv follows its rated Kv (or its limit) until the estimate.
    if (is({"kv"}))
        return M->UsekvLimit()->GetChecked() ? static_cast<TCalcItem*>(M->kvLimit()) : M->kvs();
    return Item;
}

} // namespace

// Names missing inputs and nothing else. A vessel 1 not above vessel 2, both reservoirs chosen or
// another calculation type add no name, so the decision whether an estimate may run stays with
// EstimationIsPossible.
QStringList TSCMDepressure::EstimationMissingItems() const {
    TCustomMCMDepressure* m = MCMDepressure1();
    QStringList missing;
    const auto add = [&](const TCalcItem* Item) {
        // Several missing dimensions of one pipe lead to the same size through InputOf, so the
        // name is tested before it is added. A null item, as a lookup by name may give, is passed
        // over.
        if (Item && !missing.contains(Item->Name(), Qt::CaseInsensitive)) missing << Item->Name();
    };
    const auto need = [&](const TCalcItem* Item, bool Missing) {
        if (Missing) add(Item);
    };
    const int32_t phase = m->Phase()->GetSwitchStatus();
    need(m->Phase(), phase != phVapour && phase != phGas && phase != phGasOp);
    const bool pump = m->pump()->GetChecked(), atmosphere = m->atmosphere()->GetChecked();
    need(m->Vol1(), !pump && IsNA(m->Vol1()->GetCalcValue()));
    need(m->Vol2(), !atmosphere && IsNA(m->Vol2()->GetCalcValue()));
    need(m->p1V1(), IsNA(m->p1V1()->GetCalcValue()));
    need(m->p2V2(), IsNA(m->p2V2()->GetCalcValue()));
    // The flow through pipe 1, the valve and pipe 2 gives the pressure at
    // the end of the pipe: it is missing while any of their inputs is, and
    // those inputs are named, as their messages ask for them.
    if (IsAvail(m->p2V2()->GetCalcValue()) && IsNA(m->p2V2Calc()->GetCalcValue())) {
        // Remembered so that it can be seen below whether the messages contributed a name.
        const qsizetype before = missing.size();
        if (const TCalcMessageContainer* messages = GetCalcMessages())
            for (int32_t i = 0; i < messages->GetMessageCount(); ++i) {
                const TCalcMessage* message = messages->GetMessageItem(i);
                const TCalcItem* item = message->GetCalcItem();
                const int32_t no = message->GetNo();
                // Other messages report results or limits and name no empty input, so they are
                // skipped along with messages that carry no item.
                if ((no != cMessageMissingInput && no != cMessageMissingSize) || !item) continue;
                // An item the user cannot see cannot be filled in, so asking for it would lead
                // nowhere.
                if (item->GetDisplayState() == dsInvisible) continue;
                // The size message stands on the valve's size and on p2.
                if (no == cMessageMissingSize && !item->Name().startsWith(u"ListDN", Qt::CaseInsensitive))
                    continue;
                // The message may stand on a linked item of a pipe document. Its root is taken
                // first and then looked up by name in the main module, so that the name returned
                // is one EstimationMissing can find there.
                const TCalcItem* root = item->GetRootCalcItem() ? item->GetRootCalcItem() : item;
                // The document's own item of that name, which the window shows.
                if (TCalcItem* own = m->CalcItemByName(root->Name())) root = own;
                add(InputOf(m, root));
            }
        // If the messages added no new name, the end pressure itself is reported, so that the gap
        // in the chain does not go unmentioned.
        if (missing.size() == before) add(m->p2V2Calc());
    }
    need(m->dpe(), IsNA(m->dpe()->GetCalcValue()));
    need(m->TClose(), IsNA(m->TClose()->GetCalcValue()));
    return missing;
}

// Turns the item names into captions for display. Names the main module does not know are dropped.
QStringList TSCMDepressure::EstimationMissing() const {
    TCustomMCMDepressure* m = MCMDepressure1();
    QStringList missing;
    for (const QString& name : EstimationMissingItems()) {
        const TCalcItem* item = m->CalcItemByName(name);
        if (!item) continue;
        const QString caption = item->GetCaption(), symbol = item->GetShortCaption();
        // Caption and symbol are joined with a blank, and whichever is empty is left out together
        // with the blank.
        const QString text = symbol.isEmpty() ? caption
                             : caption.isEmpty() ? symbol
                                                 : caption + u' ' + symbol;
        // Two different items can have the same caption and symbol, so the finished text is tested
        // again although the names were already distinct.
        if (!missing.contains(text)) missing << text;
    }
    return missing;
}

bool TSCMDepressure::SimulationIsPossible() const {
    TCustomMCMDepressure* m = MCMDepressure1();
    return CalculationIsPossible() && m->CalcType()->GetSwitchStatus() == ctSimulation &&
           AreAvail({m->TClose()->GetCalcValue(), m->Resolution()->GetCalcValue(),
                     m->ki()->GetCalcValue(), m->dpe()->GetCalcValue()});
}

// ---- the state of the chain ----

Extended TSCMDepressure::PressureMismatch() const {
    // The deviation of the chain's end pressure from vessel 2 in percent, taken as the larger of
    // two ratios: to the pressure of vessel 2 and to the difference between the vessels. With p1V1
    // = 2.1, Pv2 = 2 and an end pressure of 2.01 bar the first gives 0.5 % and the second 10 %, so
    // the result is 10. The second ratio keeps the search strict when the vessels are nearly
    // equal.
    TCustomMCMDepressure* m = MCMDepressure1();
    const Extended end = m->p2V2Calc()->GetValue();
    // A chain without an end pressure counts as 100 % off, far beyond the 1 % that FlowConverged
    // accepts.
    if (IsNA(end)) return 100;
    const Extended d = end - fSearch.Pv2;
    const Extended span = m->p1V1()->GetValue() - fSearch.Pv2;
    const Extended relative = fSearch.Pv2 != 0 ? std::fabs(d / fSearch.Pv2) : NA();
    const Extended toVessel1 = span != 0 ? std::fabs(d / span) : NA();
    return 100 * std::max(relative, toVessel1);
}

bool TSCMDepressure::KvExceeded() const {
    // The valve raises kv when the trial flow needs more than it was given. Comparing the item
    // with the value EvaluateFlow wrote therefore shows whether the valve can pass the flow;
    // differences within the tolerance of Equal do not count.
    const Extended kv = MCMDepressure1()->kv()->GetValue();
    return kv > fSearch.Kv && !Equal(fSearch.Kv, kv, 3);
}

// A matching end pressure is not enough: the valve must also reach it with the Kv of the search,
// otherwise the flow found would belong to a valve opened wider.
bool TSCMDepressure::FlowConverged() const {
    return IsAvail(MCMDepressure1()->p2V2Calc()->GetValue()) && PressureMismatch() < 1 &&
           !KvExceeded();
}

// An end pressure still above vessel 2 means that the losses have not used up the available
// difference. This also holds when the valve is at its limit, which is why EvaluateFlow combines
// it with KvExceeded to recognise choking.
bool TSCMDepressure::FlowTooSmall() const {
    const Extended end = MCMDepressure1()->p2V2Calc()->GetValue();
    return IsAvail(end) && end > fSearch.Pv2 && !FlowConverged();
}

// An undefined end pressure counts as too large a flow, because the chain could not carry it at
// all.
bool TSCMDepressure::FlowTooLarge() const {
    const Extended end = MCMDepressure1()->p2V2Calc()->GetValue();
    return IsNA(end) || (end < fSearch.Pv2 && !FlowConverged());
}

// One pass of the chain at flow q. It leaves the document standing at that flow and returns up to
// three guesses for the next one: E1 from the pressure losses, E2 from two passes and E3 from the
// Kv. Go chooses among them.
TSCMDepressure::TFlowEstimates TSCMDepressure::EvaluateFlow(Extended q) {
    TCustomMCMDepressure* m = MCMDepressure1();
    ++fGoPasses;
    {
        // The chain at the trial flow and the given Kv, which the valve raises
        // where the flow needs more: every module these values reach
        // calculates once they are all in place, along the chain from pipe 1
        // through the valve to pipe 2. A flow already in place changes
        // twice, so that the valve calculates again; so does a flow after one
        // the chain could not carry, as a change too small to move the
        // chain's values would leave it without an end pressure.
        const TCalculateReachedScope reached{fSCMPressureLoss1, this, fSCMPressureLoss2};
        // Read before the items are changed, since it asks about the result of the previous pass.
        const bool carried = IsAvail(m->p2V2Calc()->GetValue());
        // SolveOutletPressure leaves p2 overruled. Without this release the valve outlet would
        // keep that pressure and not follow the new flow.
        m->p2()->SetOverruled(false);
        if (m->Qm()->GetValue() == q || !carried) m->Qm()->SetValue(0.9L * q);
        m->Qm()->SetValue(q);
        // Written anew on each pass, because the valve may have raised the item in the previous
        // one.
        m->kv()->SetValue(fSearch.Kv);
        m->p1V1()->SetValue(fSearch.Pv1);
    }
    {
        // The vessel's entered gas data at the valve inlet the flow gives.
        const TCalculateReachedScope reached{fSCMPressureLoss1, this, fSCMPressureLoss2};
        // The entered density holds at the vessel's pressure and is scaled with the pressure to
        // the valve inlet: 12 kg/m³ at 10 bar become 10.8 at an inlet of 9 bar. This needs a
        // second scope, because the inlet pressure for the new flow exists only once the first has
        // closed and the modules have calculated.
        if (m->rho1V1()->GetInputState() == isUser) {
            const Extended rho = m->rho1V1()->GetValue(), inlet = m->P1()->GetValue();
            m->Rho1()->OverruleValue(IsAvail(inlet) ? rho * inlet / m->p1V1()->GetValue() : rho,
                                     true);
        }
        // The isentropic exponent is carried over without scaling.
        if (m->kappa1V1()->GetInputState() == isUser)
            m->Kappa1()->OverruleValue(m->kappa1V1()->GetValue(), true);
    }

    TFlowEstimates e;
    // Choking here means that the valve needs more Kv than it has while the end pressure is still
    // above vessel 2: more flow is wanted and the valve cannot give it.
    e.Choke = KvExceeded() && FlowTooSmall();
    const Extended end = m->p2V2Calc()->GetValue();
    // Returning here leaves QPrev and PPrev at the last pass that had an end pressure, so an
    // uncarried flow does not spoil the next E2.
    if (IsNA(end)) {
        e.E1 = e.E2 = e.E3 = NA();
        return e;
    }
    const Extended p1 = m->p1V1()->GetValue();
    try {
        // E1 takes the pressure loss as proportional to q². With q = 100 kg/h, p1 = 10, vessel 2
        // at 2 and an end pressure of 6 bar the ratio is 8/4 = 2 and E1 = 141 kg/h. A negative
        // ratio or a failed division gives no estimate.
        const Extended ratio = MathUtil::Quot(p1 - fSearch.Pv2, p1 - end);
        e.E1 = ratio >= 0 ? Checked(q * std::sqrt(ratio)) : NA();
    } catch (const Exception&) {
        e.E1 = NA();
    }
    if (KvExceeded()) {
        e.E2 = NA();
        // The Kv needed grows in proportion to the flow: if 100 kg/h need a Kv of 50 and 40 is
        // given, E3 is 80 kg/h.
        e.E3 = q * fSearch.Kv / m->kv()->GetValue();
    } else {
        e.E3 = NA();
        e.E2 = NA();
        // E2 needs two passes with an end pressure and within the Kv. Go clears the stored pair at
        // the start, so its first pass yields no E2.
        if (AreAvail({fSearch.QPrev, fSearch.PPrev})) {
            try {
                // Takes q² as linear in the end pressure through the previous and the present
                // pass. With 80 kg/h at 8 bar, 100 kg/h at 6 bar and vessel 2 at 2 bar:
                // (2−8)/(6−8)·(10000−6400)+6400 = 17200, the square of the flow sought.
                const Extended r =
                    MathUtil::Quot(fSearch.Pv2 - fSearch.PPrev, end - fSearch.PPrev) *
                        (q * q - fSearch.QPrev * fSearch.QPrev) +
                    fSearch.QPrev * fSearch.QPrev;
                e.E2 = Checked(MathUtil::Radi(r));
            } catch (const Exception&) {
                e.E2 = NA();
            }
        }
        // Stored for the next pass. Passes beyond the Kv do not reach this point, as their end
        // pressure belongs to a valve opened further.
        fSearch.QPrev = m->Qm()->GetValue();
        fSearch.PPrev = end;
    }
    return e;
}

// For a choked flow: holds the flow and varies the valve's outlet pressure p2 until pipe 2 ends at
// the pressure of vessel 2. Go calls it with an end pressure present and p2 free to be overruled,
// and the document is left with p2 overruled.
void TSCMDepressure::SolveOutletPressure() {
    TCustomMCMDepressure* m = MCMDepressure1();
    TOverruleParameter* p2 = m->p2();
    const Extended pv2 = fSearch.Pv2;
    // The bracket of p2: A is an outlet pressure whose pipe end lies above vessel 2, B one whose
    // pipe end does not. The present state gives one of the two ends.
    Extended A = NA(), B = cNoLowerBound;
    if (m->p2V2Calc()->GetValue() > pv2)
        A = p2->GetValue();
    else
        B = p2->GetValue();
    Extended X = (p2->GetValue() + pv2) / 2;
    Extended D = (p2->GetValue() + pv2) / 4;
    // Ends on agreement, on a step of less than a millionth of the pressure, or after 50 passes,
    // so it can end without agreement.
    for (int i = 0; !FlowConverged() && std::fabs(D / X) > 1E-6L && i < 50; ++i) {
        {
            const TCalculateReachedScope reached{fSCMPressureLoss1, this, fSCMPressureLoss2};
            p2->OverruleValue(X, true);
        }
        const Extended end = m->p2V2Calc()->GetCalcValue();
        const Extended outlet = p2->GetValue();
        if (IsAvail(end)) {
            // While A is undefined it compares as larger than a real pressure, so the first outlet
            // pressure with too high an end sets it without a separate test.
            if (end > pv2 && A > outlet) A = outlet;
            if (end < pv2 && B < outlet) B = outlet;
            const Extended p1 = m->p1V1()->GetValue();
            // Halves the bracket once both ends are known. Before that it scales the drop from p1
            // in proportion: with p1 = 10, outlet 4, end 3 and vessel 2 at 2 bar the next outlet
            // pressure is 10 − 6·8/7 = 3.14 bar.
            const Extended next =
                AreAvail({A, B}) ? (A + B) / 2 : p1 - (p1 - outlet) * (p1 - pv2) / (p1 - end);
            D = next - X;
        } else {
            // No end pressure means that the outlet pressure was too low to drive the flow through
            // pipe 2. It becomes the lower end, and a downward step is turned into an upward one
            // of half its size.
            B = outlet;
            if (D < 0) D = -D / 2;
            // Kept as the search has always done it.
            if (AreAvail({A, B}) && X + D > A) {
                D = std::min(D, A - B / 3);
                X = (A + B) / 2 - D;
            }
        }
        X = X + D;
    }
    // The last step may have stopped at a pressure that pipe 2 could not carry. The document then
    // goes back to the upper end of the bracket, where an end pressure was seen.
    if (IsNA(m->p2V2Calc()->GetCalcValue())) {
        const TCalculateReachedScope reached{fSCMPressureLoss1, this, fSCMPressureLoss2};
        p2->OverruleValue(A, true);
    }
}

// Works in three parts: a starting bracket, by decades or from the caller; up to 101 passes of
// EvaluateFlow that narrow it; and the reading of the results, with SolveOutletPressure first if
// the flow is choked. The document is left in the state of the flow found, so callers must put
// back the items they need.
void TSCMDepressure::Go(Extended& qm, Extended& Ma, Extended& LpAa, Extended& dpcOut, bool& Choked,
                        Extended qmHi, Extended kv, Extended pv1, Extended pv2, Extended tv1,
                        Extended tv2, Extended Step) {
    TCustomMCMDepressure* m = MCMDepressure1();
    fGoPasses = 0;
    if (IsNA(m->Qm()->GetValue()) || IsNA(kv) || IsNA(pv1) ||
        FormProgressLink::Progress().Canceled() || (fProgress && fProgress->Canceled()))
        return;
    // The precision of comparisons is a global setting. It is lowered for the search, and the
    // guard puts it back if a pass throws.
    const uint8_t digits = BasicDecl::cDigits();
    BasicDecl::SetCDigits(5);
    auto restoreDigits = qScopeGuard([digits] { BasicDecl::SetCDigits(digits); });
    fSearch = {kv, pv1, pv2, NA(), NA()};
    {
        // The temperatures do not change during one search, so they are set once, ahead of the
        // passes that set flow, Kv and pressure.
        const TCalculateReachedScope reached{fSCMPressureLoss1, this, fSCMPressureLoss2};
        m->T1()->SetValue(tv1);
        m->t2V2()->SetValue(tv2);
    }

    // Lo and Hi enclose the flow. Ch keeps the latest estimate from the Kv, so that two of them in
    // a row can be compared.
    Extended Lo = cNoLowerBound, Hi = NA(), Ch = NA();
    bool settled = false;
    Extended q = 0, Next = 0, S = 0;
    bool stepped = false;
    const auto end = [m] { return m->p2V2Calc()->GetValue(); };
    if (IsNA(qmHi)) {
        // From 1E9 kg/h down by decades to the first flow the chain carries
        // with the end pressure still above vessel 2.
        q = 1E10L;
        bool found = false;
        for (int decade = 0; decade < cDecades && !found; ++decade) {
            q /= 10;
            EvaluateFlow(q);
            // The valve must also pass the flow within its Kv; a decade at which it is beyond its
            // limit is left behind and the next lower one tried.
            found = IsAvail(end()) && !KvExceeded() && FlowTooSmall();
        }
        if (!found) {
            qm = Ma = LpAa = dpcOut = NA();
            return;
        }
        // The decade above was refused, so it bounds the flow. If 10000 kg/h fail and 1000 pass,
        // the search runs between the two and starts at 2000.
        Lo = q;
        Hi = 10 * q;
        Next = 2 * q;
        S = 2 * q;
    } else {
        // With a step the search backs away from the trial flow in even strides, otherwise by
        // halving.
        stepped = IsAvail(Step);
        Hi = qmHi;
        Next = qm;
        // Doubled because the loop halves S before using it.
        S = stepped ? 2 * Step : Next;
    }

    for (int i = 1;; ++i) {
        S = S / 2;
        q = Next;
        TFlowEstimates e = EvaluateFlow(q);
        if (IsAvail(end())) {
            // The flow is limited by the Kv and not by the pressure: the valve is choked, or the
            // estimate from the Kv, or the last one of that kind, lies below the one from the
            // pressure losses.
            if (e.Choke || (KvExceeded() && (e.E3 < e.E1 || Ch < e.E1))) {
                // Two successive Kv estimates that agree end the search. No end pressure equal to
                // vessel 2 is to be expected in that case, so FlowConverged alone would not end
                // it.
                settled = Equal(e.E3, Ch, 2.5L);
                if (settled) {
                    // The last pass ran at q, so the chain is evaluated once more to leave the
                    // document at the flow that is reported.
                    EvaluateFlow(e.E3);
                } else {
                    // A choked valve is tried 5 % above its Kv estimate but not above E1: with E3
                    // = 80 and E1 = 141 kg/h the next flow is 84.
                    if (e.Choke)
                        Next = std::min(1.05L * e.E3, e.E1);
                    else if (IsAvail(e.E3))
                        Next = e.E3;
                    else if (IsAvail(Hi))
                        Next = std::min((Ch + Hi) / 2, e.E1);
                    else
                        Next = std::min(1.05L * Ch, e.E1);
                    if (Hi > q) Hi = q;
                }
            } else {
                // An undefined Hi compares as larger than a flow, so the minimum takes q as the
                // first upper bound, and the lower starting value works the same way for the
                // maximum.
                if (FlowTooLarge()) Hi = std::min(Hi, q);
                if (FlowTooSmall()) Lo = std::max(Lo, q);
                // The estimate from two passes rests on the chain's own behaviour and takes
                // precedence over the one from a single pass.
                if (IsAvail(e.E2)) e.E1 = e.E2;
                // An estimate outside the bracket would go back over flows already excluded, so
                // the middle of the bracket is taken instead.
                if (IsAvail(Hi) && IsAvail(Lo) && (e.E1 > Hi || e.E1 < Lo))
                    Next = (Hi + Lo) / 2;
                else if (Lo < e.E1 && e.E1 < Hi)
                    Next = e.E1;
                else
                    Next = IsAvail(Hi) ? (Hi + q) / 2 : (Lo + q) / 2;
            }
            S = Next;
            if (IsAvail(e.E3)) Ch = e.E3;
        } else {
            // The chain cannot carry q.
            if (Hi > q || IsNA(Hi)) Hi = q;
            // Backs off by half of Step on each uncarried flow: with q = 100 and Step = 10 the
            // trials are 95, 90, 85. The doubling undoes the halving at the top of the loop and is
            // left out near zero, where the strides shrink so that the flow stays positive.
            if (stepped) {
                Next = q - S / 2;
                if (Next - S > 0) S = 2 * S;
            } else {
                // Without a known lower bound the flow is halved from pass to pass. With one, the
                // strides halve and the trials close in from above.
                if (Lo == cNoLowerBound) S = q;
                Next = q - S / 2;
            }
            // A stride past the lower bound would leave the bracket, so the search returns to its
            // middle.
            if (Next < Lo && q == Hi) {
                Next = (Hi + Lo) / 2;
                S = Hi - Lo;
            }
        }
        if (FlowConverged() || settled || Equal(Lo, Hi, 6) || i > 100) break;
    }
    // The bracket has closed, but the last pass was at a flow the chain cannot carry. One more
    // pass at the lower end gives the results a valid state to be read from.
    if (IsNA(m->p2V2Calc()->GetCalcValue()) && !FlowConverged() && !settled && Equal(Lo, Hi, 6))
        EvaluateFlow(Lo);
    // The caller's precision is put back before the results are judged, so SolveOutletPressure and
    // the tests below work with it and not with the 5 digits of the search.
    restoreDigits.dismiss();
    BasicDecl::SetCDigits(digits);

    if (IsAvail(end())) {
        // Whatever ends with a pressure at the pipe end but without agreement counts as choked.
        // Without an end pressure Choked is not written and keeps the caller's value.
        Choked = FlowTooSmall() || !FlowConverged();
        dpcOut = NA();
        if (Choked) {
            // Must come before SolveOutletPressure, which works by overruling p2.
            m->p2()->SetCanBeOverruled(true);
            SolveOutletPressure();
            const Extended d = m->P1()->GetValue() - m->p2()->GetValue();
            const Extended dpc = m->dpc()->GetValue();
            // Reported where the drop across the valve really exceeds its critical value;
            // otherwise it stays undefined and the simulation adds no point to that curve.
            dpcOut = AreAvail({d, dpc}) && d > dpc ? dpc : NA();
        }
        // Read back from the document, because the last pass may have run at another flow than the
        // last trial.
        qm = m->Qm()->GetValue();
        Ma = m->MaDN()->GetValue();
        LpAa = m->LpAa()->GetValue();
    } else {
        qm = Ma = LpAa = dpcOut = NA();
    }
}

// ---- the estimate ----

void TSCMDepressure::TimeToGo(Extended& te, Extended& pe, Extended& mass, Extended pv1,
                              Extended rho1, Extended pv2, Extended rho2, Extended qm,
                              Extended /*p1Start*/, Extended /*p2Start*/, Extended tNow,
                              Extended tClose) {
    TCustomMCMDepressure* m = MCMDepressure1();
    try {
        const Extended V1 = m->Vol1Plus()->GetCalcValue(), V2 = m->Vol2Plus()->GetCalcValue();
        const Extended dpr = m->dpe()->GetCalcValue();
        // Vessel 1 keeps its pressure, so the gas counted is what vessel 2 still has to take in:
        // 10 m³ at 1 bar and 1.2 kg/m³ brought to 5 bar need 48 kg.
        if (m->pump()->GetChecked()) {
            pe = m->p1V1()->GetCalcValue();
            mass = AreAvail({V2, rho2, pv2, pe}) ? std::fabs((1 - pe / pv2) * rho2 * V2) : NA();
        } else if (m->atmosphere()->GetChecked()) {
            // Vessel 2 keeps its pressure, so vessel 1 empties down to it: 10 m³ at 10 bar and 12
            // kg/m³ lose 0.9·120 = 108 kg on the way to 1 bar.
            pe = m->p2V2()->GetCalcValue();
            mass = AreAvail({V1, rho1, pv1, pe}) ? (1 - pe / pv1) * rho1 * V1 : NA();
        } else if (AreAvail({V1, V2, pv1, pv2, rho1, rho2})) {
            // The end pressure is the mean weighted by volume: 10 m³ at 10 bar and 30 m³ at 2 bar
            // meet at 4 bar. The mass is the mean of what vessel 1 loses and vessel 2 gains; at 12
            // and 2.4 kg/m³ both are 72 kg.
            pe = (pv2 * V2 + pv1 * V1) / (V1 + V2);
            mass = ((1 - pe / pv1) * rho1 * V1 + std::fabs((1 - pe / pv2) * rho2 * V2)) / 2;
        } else {
            pe = mass = NA();
        }
        // The time at constant flow, in seconds, stretched because the flow dies away: by 4/1.4 =
        // 2.86 if pe equals pv2 (discharge to the atmosphere) and by 1.8/1.4 = 1.29 if it equals
        // pv1 (vessel 1 a reservoir). The last factor stops the count at the difference dpe and
        // becomes 0 when that is reached.
        if (AreAvail({mass, pe, pv1, pv2, dpr, qm}))
            te = mass / qm * 3600 * (4 - 2.2L * (pe - pv2) / (pv1 - pv2)) / 1.4L *
                 (1 - MathUtil::Radi(dpr / (pv1 - pv2)));
        else
            te = NA();
        // The rest of the opening time is added: 100 s with tClose = 20 s give 120 s at tNow = 0.
        // Once the valve is moving, the sum is scaled by tNow/tClose.
        if (AreAvail({tNow, te, tClose}) && tNow < tClose) {
            te = te + (tClose - tNow);
            if (tNow > 0) te = te * (1 - (tClose - tNow) / tClose);
        }
        te = Checked(te);
        pe = Checked(pe);
        mass = Checked(mass);
    } catch (...) {
        // The estimate is an aid, so an error in its arithmetic is not passed on; the three
        // results become undefined together.
        te = pe = mass = NA();
    }
}

// The end temperatures t1e and t2e are not among these items; Estimation and FineCalculation clear
// them themselves.
void TSCMDepressure::ClearResults() {
    TCustomMCMDepressure* m = MCMDepressure1();
    for (TCalcParameter* result :
         {static_cast<TCalcParameter*>(m->qmMax()), static_cast<TCalcParameter*>(m->MaMax()),
          static_cast<TCalcParameter*>(m->LpAaMax()), static_cast<TCalcParameter*>(m->te()),
          static_cast<TCalcParameter*>(m->pe()), static_cast<TCalcParameter*>(m->Vol1Plus()),
          static_cast<TCalcParameter*>(m->Vol2Plus())})
        result->AssignValue(NA(), 0, false);
}

void TSCMDepressure::Estimation() {
    TCustomMCMDepressure* m = MCMDepressure1();
    // The estimate is made for the opened valve, so kv starts at the module's upper limit where
    // there is one. This value is not put back afterwards.
    if (TCalcParameter* kvMax = m->GetKvMaxParam()) m->kv()->SetValue(kvMax->GetValue());
    const struct {
        TOverruleParameter* Vessel;
        TOverruleParameter* Valve;
        TOverruleParameter* Pipe2;
    } pairs[] = {{m->rho1V1(), m->Rho1(), m->rho1V2()},
                 {m->Eta1V1(), m->Eta1(), m->Eta1V2()},
                 {m->kappa1V1(), m->Kappa1(), m->Kappa1V2()}};
    // Gas data that the document calculates must not stay fixed by an earlier EvaluateFlow. Data
    // the user entered are left alone.
    for (const auto& pair : pairs)
        if (pair.Vessel->GetInputState() == isCalculated) {
            pair.Valve->SetOverruled(false);
            pair.Pipe2->SetOverruled(false);
        }
    // An estimate has no end temperatures, so those of an earlier simulation must not remain
    // beside the new results.
    m->t1e()->AssignValue(NA(), 0, false);
    m->t2e()->AssignValue(NA(), 0, false);
    if (!CalculationIsPossible()) {
        ClearResults();
        // Cleared results also belong to the present inputs, so they count as up to date.
        SetValuesAreUpToDate(true);
        return;
    }
    // Go changes the flow item, so the entered flow is kept and set again once the search is done.
    const Extended flow = m->Qm()->GetCalcValue();
    m->CheckP1()->SetChecked(false);
    StartEditRelevant();
    BeginUpdate();
    CompCalcLink::TryFinally(
        [&] {
            SetActive(true);
            try {
                Extended qm = NA(), Ma = NA(), LpAa = NA(), dpc = NA();
                bool choked = false;
                // No upper bound is known yet, which makes Go look for the flow by decades.
                Go(qm, Ma, LpAa, dpc, choked, NA(), m->kv()->GetCalcValue(),
                   m->p1V1()->GetCalcValue(), m->p2V2()->GetCalcValue(), m->T1()->GetCalcValue(),
                   m->t2V2()->GetCalcValue(), NA());
                m->qmMax()->AssignValue(qm, 0, false);
                m->MaMax()->AssignValue(Ma, 0, false);
                m->LpAaMax()->AssignValue(LpAa, 0, false);
                // Assigned ahead of TimeToGo, which reads both total volumes from the items.
                m->Vol1Plus()->AssignValue(m->pump()->GetChecked()
                                               ? cReservoir
                                               : TotalVolume(m->Vol1()->GetValue(),
                                                             m->Len1()->GetValue(),
                                                             m->DiP1()->GetValue()),
                                           0, false);
                m->Vol2Plus()->AssignValue(m->atmosphere()->GetChecked()
                                               ? cReservoir
                                               : TotalVolume(m->Vol2()->GetValue(),
                                                             m->Len2()->GetValue(),
                                                             m->DiP()->GetValue()),
                                           0, false);
                const Extended p1 = m->p1V1()->GetValue(), p2 = m->p2V2()->GetValue();
                const Extended rho1 = m->rho1V1()->GetValue();
                // The density in vessel 2 at the start. A calculated one is taken from the valve
                // outlet and scaled to the vessel's pressure, so 4 kg/m³ at 4 bar become 2 at 2
                // bar; with entered gas data it is derived from vessel 1.
                const Extended rho2 = m->rho1V1()->GetInputState() == isCalculated
                                          ? m->rho1V2()->GetValue() * p2 / m->p2()->GetValue()
                                          : ApproxDensityOfGas(p2, m->t2V2()->GetValue(), rho1, p1,
                                                               m->T1()->GetValue());
                Extended te = NA(), pe = NA(), mass = NA();
                TimeToGo(te, pe, mass, p1, rho1, p2, rho2, m->qmMax()->GetValue(), p1, p2, 0,
                         m->TClose()->GetValue());
                m->te()->AssignValue(te, 0, false);
                m->pe()->AssignValue(pe, 0, false);
            } catch (...) {
                ClearResults();
            }
        },
        [&] { EndUpdate(true, false); });
    // Stands outside the update bracket of the search, and its second part ends the edit bracket
    // even if putting the flow back throws.
    CompCalcLink::TryFinally(
        [&] {
            m->Qm()->SetValue(flow);
            // Judged at pipe 2 after the entered flow is back. If the gas does not stay a gas
            // there, the estimate does not hold and its results are withdrawn.
            if (!GasPhase(PhaseOf(fSCMPressureLoss2->MCMPressureLoss()->CalculatedPhase()))) {
                ClearResults();
                if (!GetSuppressMessages()) ShowPhaseChange();
            }
            m->p2()->SetOverruled(false);
            m->CheckP1()->SetChecked(true);
        },
        [&] { EndEditRelevant(); });
    SetValuesAreUpToDate(true);
}

void TSCMDepressure::ShowPhaseChange() {
    YRKComCtrls::YRKMessageDlg(
        Rtl::Translate(QStringLiteral("Die Kennlinienberechnung ist nicht moeglich!")) + QChar(13) +
            Rtl::Translate(
                QStringLiteral("Bei der Kennlinienberechnung tritt ein Phasenwechsel auf!")),
        mtError, {mbOK}, 0);
}

// ---- the time simulation ----

namespace {

// The exponent m of the polytropic change p·ρ^−m = const: κ limited to 1 … 2
// (an undefined κ, larger than 2, counts as 2) raised to ki; undefined
// without ki or for κ < 0.
Extended PolytropicExponent(Extended Kappa, Extended ki) {
    // For κ = 1.4 a ki of 1 gives 1.4, a ki of 0.5 gives 1.18 and a ki of 0 gives 1, which is the
    // isothermal case.
    if (IsNA(ki) || Kappa < 0) return NA();
    return std::pow(std::clamp(Kappa, 1.0L, 2.0L), ki);
}

} // namespace

Extended TSCMDepressure::PolytropicTemperature(Extended Kappa, Extended ki, Extended pNew,
                                               Extended pOld, Extended T) {
    const Extended exponent = PolytropicExponent(Kappa, ki);
    if (!AreAvail({exponent, pNew, pOld, T}) || pOld <= 0 || pNew <= 0) return NA();
    // Calculated in kelvin: gas at 20 °C going from 10 to 5 bar with an exponent of 1.4 becomes
    // 293.15·0.5^0.286 = 240.5 K, or −32.7 °C. With an exponent of 1 the power is 1 and the
    // temperature stays.
    return Checked((T + 273.15L) * std::pow(pNew / pOld, 1 - 1 / exponent) - 273.15L);
}

void TSCMDepressure::DescribeProgress(TFormCustomProgress* Progress) const {
    if (!Progress) return;
    TCustomMCMDepressure* m = MCMDepressure1();
    Progress->SetCaption(Rtl::Translate(QStringLiteral("Geschaetzte Entspannungszeit")) +
                         QStringLiteral(": ") + m->te()->GetDisplayText() + u' ' +
                         m->te()->GetCalcUnitName());
}

// Runs in the order check, Estimation, Simulate, clean-up. The four flags are set inside Simulate
// and live here so that the clean-up can report a phase change after the document is back in
// order.
void TSCMDepressure::FineCalculation(TFormCustomProgress* Progress) {
    TCustomMCMDepressure* m = MCMDepressure1();
    bool linearFallback = false, answered = false, phaseChange = false, openingFinished = false;
    // Clears the end temperatures as well, which ClearResults leaves. The window has not been
    // opened at this point.
    if (!SimulationIsPossible()) {
        for (TCalcParameter* result :
             {static_cast<TCalcParameter*>(m->qmMax()), static_cast<TCalcParameter*>(m->MaMax()),
              static_cast<TCalcParameter*>(m->LpAaMax()), static_cast<TCalcParameter*>(m->te()),
              static_cast<TCalcParameter*>(m->t1e()), static_cast<TCalcParameter*>(m->t2e()),
              static_cast<TCalcParameter*>(m->pe()), static_cast<TCalcParameter*>(m->Vol1Plus()),
              static_cast<TCalcParameter*>(m->Vol2Plus())})
            result->AssignValue(NA(), 0, false);
        return;
    }
    // The window may be destroyed while the run lets the user act on it. The guarded pointer then
    // becomes null, and the tests before its uses skip it.
    QPointer<TFormCustomProgress> progress(Progress);
    // Makes the window known to Go, which looks there for a cancel, and puts back the previous one
    // on every way out.
    QScopedValueRollback<QPointer<TFormCustomProgress>> current(fProgress, progress);
    const auto describe = [&] { DescribeProgress(progress); };
    const auto closeWindow = [&] {
        if (progress) progress->close();
    };
    describe();
    if (progress) {
        progress->show();
        progress->Reset(true, QString());
    }
    // Supplies what the simulation starts from: the steady flow qmMax, the end pressure, the total
    // volumes, and the time te from which the step width follows.
    Estimation();
    const Extended teStart = m->te()->GetValue();
    // An estimated time of 0 or below would never end the steps.
    if (!AreAvail({m->pe()->GetValue(), teStart, m->qmMax()->GetValue(), m->MaMax()->GetValue()}) ||
        !(teStart > 0)) {
        closeWindow();
        return;
    }
    // Estimation has closed its own edit bracket by now, so the simulation opens another, which
    // the clean-up below ends.
    StartEditRelevant();
    CompCalcLink::TryFinally(
        [&] { Simulate(linearFallback, answered, phaseChange, openingFinished); },
        [&] {
            closeWindow();
            CompCalcLink::SetScreenCursor(Qt::ArrowCursor);
            // The last choked step may have left p2 overruled by SolveOutletPressure.
            m->p2()->SetOverruled(false);
            EndEditRelevant();
            // Putting the items back calculated the document again; the
            // results shown are still those of these inputs.
            SetValuesAreUpToDate(true);
            // Shown last, so that the dialog appears over a document whose inputs are back and
            // whose window is closed.
            if (phaseChange) ShowPhaseChange();
        });
}

namespace {

// An item back at a remembered value in the state it had.
void RestoreValue(TCalcParameter* P, Extended Value, tInputState State) {
    // The state decides the way back: an entered value returns as an entry, overruled where the
    // item allows it, and a calculated one is assigned without becoming an entry. Setting a
    // calculated density as an entry would switch later runs to the branch for user data.
    if (State == isUser && qobject_cast<TOverruleParameter*>(P))
        P->OverruleValue(Value, false);
    else if (State == isUser)
        P->SetValue(Value);
    else
        P->AssignValue(Value, 0, false);
}

} // namespace

// Steps both vessels through time: mass moved, new pressures and temperatures, new flow from Go,
// then the curves and the remaining time. It needs the results Estimation left in the items.
// Inputs are remembered at the start and put back at the end, also after an exception or a cancel.
void TSCMDepressure::Simulate(bool& LinearFallback, bool& Answered, bool& PhaseChange,
                              bool& OpeningFinished) {
    TCustomMCMDepressure* m = MCMDepressure1();
    Extended MaS = 0, LpS = 0, qmS = 0, h = 0;
    const bool governor = m->PressureGovernor()->GetChecked();
    struct TRemembered {
        TCalcParameter* Item;
        Extended Value;
        tInputState State;
    };
    const auto remember = [](TCalcParameter* P) {
        return TRemembered{P, P->GetCalcValue(), P->GetInputState()};
    };
    // The items that Go and the time steps write to. Whoever makes a step change a further input
    // must add it here and to the list in restore.
    const TRemembered t1 = remember(m->T1()), t2 = remember(m->t2V2()), p1 = remember(m->p1V1()),
                      p1max = remember(m->p1V1max()), kv = remember(m->kv()),
                      rho1V1 = remember(m->rho1V1()), rho1V2 = remember(m->rho1V2()),
                      rho1 = remember(m->Rho1()), flow = remember(m->Qm());
    const Extended kv0 = kv.Value;
    const Extended p1Start = m->p1V1()->GetValue(), p2Start = m->p2V2()->GetValue();
    Extended pv2 = m->p2V2()->GetValue();
    const Extended n = std::trunc(m->Resolution()->GetValue());
    Extended t = 0, qmPrev = 0;
    bool falling = false;
    // The curves are emptied and marked not valid before the first point; they become valid again
    // in SeriesFinished, so a run that breaks off leaves them not valid.
    ClearSeries();
    SetActive(true);
    BeginUpdate();
    // The values go back inside one set bracket, so that the document does not calculate with a
    // mixture of start and end values.
    const auto restore = [&] {
        BeginSetValues();
        CompCalcLink::TryFinally(
            [&] {
                m->PressureGovernor()->SetChecked(governor);
                m->CheckP1()->SetChecked(true);
                for (const TRemembered& r : {t1, p1, p1max, rho1V1, t2, rho1V2, kv, flow, rho1})
                    RestoreValue(r.Item, r.Value, r.State);
            },
            [&] { EndSetValues(); });
    };
    CompCalcLink::TryFinally(
        [&] {
            m->CheckP1()->SetChecked(false);
            TFormCustomProgress* progress = fProgress;
            const auto describe = [&] { DescribeProgress(progress); };
            describe();
            if (progress) progress->Reset(true, QString());
            const Extended qm0 = m->qmMax()->GetValue();
            // The vessels' curves begin at t = 0; the curves of flow, valve and noise begin with
            // the first step, when Go has results for them.
            fSeriesp1.Add(0, m->p1V1()->GetValue());
            fSeriesp2.Add(0, m->p2V2()->GetValue());
            fSeriest1.Add(0, m->T1()->GetValue() + 273.15L);
            fSeriest2.Add(0, m->t2V2()->GetValue() + 273.15L);

            Extended tv1 = m->T1()->GetCalcValue(), tv2 = m->t2V2()->GetCalcValue();
            Extended pv1 = m->p1V1()->GetCalcValue();
            Extended teRem = m->te()->GetValue();
            const Extended te0 = teRem;
            Extended peCur = m->pe()->GetValue();
            Extended qm = qm0;
            const Extended V1 = m->Vol1Plus()->GetValue(), V2 = m->Vol2Plus()->GetValue();
            const Extended tS = m->TClose()->GetValue();
            // The estimated time divided by the resolution: 500 s at 100 steps give 5 s. The
            // number of steps really taken differs, because the loop runs until the pressures have
            // met.
            const Extended dt = te0 / n;
            const auto characteristic =
                teCharacteristicType(m->CharacteristicType()->GetSwitchStatus());
            const Extended phi0 = m->Phi0()->GetValue();
            const tValveDescription* valve = m->ValveType()->GetValveDescription();
            const auto kvAt = [&](Extended Travel, bool Origin) {
                return tControlValve::CalculateKvByStroke(characteristic, Travel, kv0, phi0, valve,
                                                          Origin);
            };

            // The opening phase at the start.
            Extended dtS = dt, kvO = kv0;
            // An actuating time of up to 1/200 of the estimate is too short to resolve; the valve
            // then counts as open from the start.
            if (tS > te0 / 200) {
                // Divides the opening into at least ten steps, and more until each is shorter than
                // dt. With dt = 5 s, 20 s of opening give 2 s steps, while 100 s need 21 steps of
                // 4.76 s.
                for (int k = 10;; ++k) {
                    dtS = tS / k;
                    if (dtS < dt) break;
                }
                const Extended h1 = std::min(dt, dtS);
                t = h1;
                // Looks for the first travel at which the characteristic gives a Kv above 0, since
                // near the closed position it may give none and Go could find no flow. An
                // undefined Kv compares as large and ends the loop too.
                do {
                    kvO = kvAt(t / tS, true);
                    t += h1;
                } while (!(kvO > 0 || t > tS));
                // Without a usable characteristic the valve is taken as opening in proportion to
                // time. The flag brings up a warning at the end of a finished run.
                if (IsNA(kvO)) {
                    kvO = h1 / tS * kv0;
                    LinearFallback = true;
                }
                // Trial flow in proportion to the opening with half as much again: at a tenth of
                // the Kv and qm0 = 1000 kg/h it is 150 kg/h.
                qm = qm0 * 1.5L * kvO / kv0;
            } else {
                dtS = dt;
                kvO = kv0;
                qm = qm0;
            }
            Extended Ma = NA(), LpAa = NA(), dpcOut = NA();
            bool choked = false;
            Go(qm, Ma, LpAa, dpcOut, choked, 1.1L * qm0, kvO, pv1, pv2, tv1, tv2, NA());
            const bool pump = m->pump()->GetChecked(), atmosphere = m->atmosphere()->GetChecked();
            const auto vesselDensitiesCalculated = [m] {
                return m->rho1V1()->GetInputState() == isCalculated;
            };
            // Reference values for the density in vessel 2: the valve outlet if densities are
            // calculated, else the entered density of vessel 1. In the first case both
            // temperatures passed are tv2, so the difference lies in the pressure alone.
            Extended rho2 = vesselDensitiesCalculated()
                                ? ApproxDensityOfGas(pv2, tv2, m->rho1V2()->GetValue(),
                                                     m->p2()->GetValue(), tv2)
                                : ApproxDensityOfGas(pv2, tv2, m->rho1V1()->GetValue(), pv1, tv1);
            Extended M1 = pump ? cReservoir : m->rho1V1()->GetValue() * V1;
            Extended M2 = atmosphere ? cReservoir : rho2 * V2;
            // The search for the first opening used t as its own counter, so the clock starts
            // again here.
            t = 0;
            // Weights for the progress display, counted in steps: tS = 20 s in steps of 2 s gives
            // r = 10, and the remaining 480 s of a 500 s estimate in steps of 5 s give X = 96.
            const Extended r = tS / dtS;
            const Extended X = std::fabs(te0 - tS) / dt;
            const Extended dpe = m->dpe()->GetValue();

            // A "No" to the step-count question ends the run like a cancel.
            bool stopped = false;
            const auto cancelled = [&] { return stopped || (progress && progress->Canceled()); };
            // Ends when the difference falls below dpe, the pressures agree, the flow has died
            // away, the phase has changed or the run is cancelled. The separate test for an
            // undefined flow is needed because an undefined value compares as larger than 0.001.
            while (!(pv1 - pv2 < dpe) && !Equal(pv1, pv2, 2.5L) && qm > 0.001L && IsAvail(qm) &&
                   !PhaseChange && !cancelled()) {
                // The short steps hold while the valve is opening, then the loop changes to dt.
                h = t <= tS && dtS < dt ? dtS : dt;
                const Extended pv1Prev = pv1, pv2Prev = pv2;
                t += h;
                // The flow is in kg/h and the step in seconds: 3600 kg/h over 2 s move 2 kg.
                const Extended dm = qm * h / 3600;
                // With calculated densities the masses are taken afresh from the document at each
                // step, so errors do not add up. With entered ones M1 and M2 themselves carry the
                // state from step to step.
                if (vesselDensitiesCalculated()) {
                    if (!pump) M1 = m->rho1V1()->GetValue() * V1;
                    if (!atmosphere) {
                        rho2 =
                            ApproxDensityOfGas(m->p2V2Calc()->GetValue(), tv2,
                                               m->rho1V2()->GetValue(), m->p2()->GetValue(), tv2);
                        M2 = V2 * rho2;
                    }
                }
                if (!pump) M1 -= dm;
                if (!atmosphere) M2 += dm;
                const Extended p1x = m->p1V1()->GetValue();
                tv1 = m->T1()->GetValue();
                // Vessel 2 mixes its gas with the inflow at vessel 1's temperature.
                if (!atmosphere)
                    tv2 = (m->t2V2()->GetValue() * M2 + m->T1()->GetValue() * dm) / (M2 + dm);
                const Extended dpOld = pv1 - pv2;
                const Extended ki = m->ki()->GetValue();
                if (vesselDensitiesCalculated()) {
                    if (!pump) {
                        // The mass left at the polytropic exponent (p·ρ^−m stays):
                        // the pressure follows the cooling of the gas as well, so
                        // that the next step's density of pipe 1 gives back the
                        // mass left.
                        const Extended left = (M1 / V1) / m->rho1V1()->GetValue();
                        const Extended exponent = PolytropicExponent(m->kappa1V1()->GetValue(), ki);
                        // With 98 % of the mass left and an exponent of 1.4 the pressure falls to
                        // 0.98^1.4 = 97.2 %. An undefined exponent falls back to 1, the isothermal
                        // change.
                        pv1 = p1x * std::pow(left, IsAvail(exponent) ? exponent : 1.0L);
                        tv1 =
                            PolytropicTemperature(m->kappa1V1()->GetValue(), ki, pv1, pv1Prev, tv1);
                    }
                    if (!atmosphere) {
                        rho2 = M2 / V2;
                        pv2 = (M2 + dm) * pv2Prev / M2;
                        tv2 =
                            PolytropicTemperature(m->Kappa1V2()->GetValue(), ki, pv2, pv2Prev, tv2);
                    }
                } else {
                    const Extended tv1s = tv1, tv2s = tv2;
                    if (!pump) {
                        m->rho1V1()->OverruleValue(M1 / V1, false);
                        pv1 = (M1 - dm) * pv1Prev / M1;
                    }
                    if (!atmosphere) {
                        rho2 = M2 / V2;
                        pv2 = (M2 + dm) * pv2Prev / M2;
                    }
                    m->rho1V2()->OverruleValue(rho2 * m->p2()->GetValue() / m->p2V2()->GetValue(),
                                               false);
                    // A reservoir's pressure has not changed in this step, so the ratio is 1 and
                    // its temperature stays as it is.
                    tv1 = PolytropicTemperature(m->kappa1V1()->GetValue(), ki, pv1, pv1Prev, tv1);
                    tv2 = PolytropicTemperature(m->Kappa1V2()->GetValue(), ki, pv2, pv2Prev, tv2);
                    // The pressures above follow from the mass alone; the change in absolute
                    // temperature is applied here. 9.8 bar with a cooling from 20 to 18 °C become
                    // 9.8·291.15/293.15 = 9.73 bar.
                    if (!pump) pv1 = pv1 * (tv1 + 273.15L) / (tv1s + 273.15L);
                    if (!atmosphere) pv2 = pv2 * (tv2 + 273.15L) / (tv2s + 273.15L);
                }
                // A step past the equalisation ends at the estimated end pressure.
                if (pv1 <= pv2) {
                    // The two values lie 2/3 of dpe apart, so the loop ends at its next test after
                    // this step has still been calculated and recorded: 4 bar with dpe = 0.3 gives
                    // 4.1 and 3.9.
                    pv1 = peCur + dpe / 3;
                    pv2 = peCur - dpe / 3;
                }
                // A slightly smaller trial flow for the next search, 2 % less at 100 steps.
                qm = qm * (1 - 2 / n);

                // Asked at most once per run, and not at all while messages are suppressed, in
                // which case the run simply goes on.
                if (!Answered && !GetSuppressMessages()) {
                    const Extended drop = dpOld - (pv1 - pv2);
                    const Extended te = m->te()->GetValue();
                    // The later in the run, the smaller the drop that is tolerated, because large
                    // steps near the end overshoot the equalisation. With dpe = 0.1 bar and te =
                    // 500 s a step of 0.25 bar raises the question once t is above 400 s.
                    if ((drop > 1.5L * dpe && t > 0.9L * te) || (drop > 2 * dpe && t > 0.8L * te) ||
                        (drop > 4 * dpe && t > 0.6L * te) || (drop > 10 * dpe && t > 0.5L * te)) {
                        const QString text =
                            Rtl::Translate(QStringLiteral(
                                "Die Zahl der Rechenschritte ist nicht ausreichend.")) +
                            QStringLiteral("\r\r") +
                            Rtl::Format(Rtl::Translate(QStringLiteral(
                                            "Erhoehen Sie entweder den Wert fuer %s, ")),
                                        {m->Resolution()->GetCaption()}) +
                            u'\r' +
                            Rtl::Format(Rtl::Translate(QStringLiteral(
                                            "oder geben Sie einen groesseren Wert fuer %s ein.")),
                                        {m->dpe()->GetCaption()}) +
                            QStringLiteral("\r\r") +
                            Rtl::Translate(
                                QStringLiteral("Moechten Sie die Simulation dennoch fortfuehren?"));
                        if (YRKComCtrls::YRKMessageDlg(text, mtConfirmation, {mbYes, mbNo}, 0) ==
                            mrYes) {
                            Answered = true;
                        } else {
                            // The flag ends the run even without a window. The current step still
                            // goes to its end before the loop tests it.
                            stopped = true;
                            if (progress) progress->SetCanceled(true);
                        }
                    }
                }

                if (t <= tS) {
                    const Extended kvPrev = kvO;
                    kvO = kvAt(t / tS, m->Origin()->GetChecked());
                    // Near the closed position the characteristic may give 0. Keeping the previous
                    // Kv leaves Go a valve through which a flow can be found.
                    if (!(kvO > 0)) kvO = kvPrev;
                    if (IsNA(kvO)) {
                        kvO = t / tS * kv0;
                        LinearFallback = true;
                    }
                    // While the flow still rises with the opening, the trial flow starts anew from
                    // the Kv reached, up to 1.1·qm0. Once it falls, the last flow is the better
                    // start, and Go backs away from it in small strides.
                    if (!falling) {
                        qm = std::min(1.5L * qm0 * kvO / kv0, 1.1L * qm0);
                        Go(qm, Ma, LpAa, dpcOut, choked, qm0, kvO, pv1, pv2, tv1, tv2, NA());
                    } else {
                        Go(qm, Ma, LpAa, dpcOut, choked, qm0, kvO, pv1, pv2, tv1, tv2,
                           qm / (n / 2));
                    }
                    // An undefined flow on either side counts as falling. qmPrev starts at 0, so
                    // the first defined flow counts as rising.
                    falling = !AreAvail({qmPrev, qm}) || qmPrev > qm;
                    qmPrev = qm;
                } else {
                    kvO = kv0;
                    // At the first step after the opening the bound is set to qm0 and, through
                    // choked, raised to 1.1·qm0, since the flow can still grow with the last bit
                    // of opening.
                    if (!OpeningFinished) {
                        OpeningFinished = true;
                        choked = true;
                        qmPrev = qm0;
                    }
                    // qmPrev is the upper end of Go's bracket. After a choked step it gets 10 % of
                    // headroom; otherwise the last flow bounds the next.
                    if (choked) qmPrev = 1.1L * qmPrev;
                    Go(qm, Ma, LpAa, dpcOut, choked, qmPrev, kv0, pv1, pv2, tv1, tv2, qm / (n / 2));
                    qmPrev = qm;
                }

                const Extended p1V1 = m->p1V1()->GetValue(), valveIn = m->P1()->GetValue();
                const Extended valveOut = m->p2()->GetValue();
                // The points are read from the document in the state Go left it in. An undefined
                // value adds no point, so the curves can have different numbers of points.
                if (IsAvail(p1V1)) fSeriesp1.Add(t, p1V1);
                fSeriesp2.Add(t, pv2);
                if (IsAvail(valveIn)) fSeriesp1v.Add(t, valveIn);
                if (IsAvail(valveOut)) fSeriesp2v.Add(t, valveOut);
                if (IsAvail(m->T1()->GetValue())) fSeriest1.Add(t, m->T1()->GetValue() + 273.15L);
                if (IsAvail(m->t2V2()->GetValue()))
                    fSeriest2.Add(t, m->t2V2()->GetValue() + 273.15L);
                if (IsAvail(qm)) {
                    // Scaled so that qm0 stands at the height of the starting pressure: 600 of
                    // 1000 kg/h at 10 bar are drawn at 6. The right-hand curve keeps the flow
                    // unscaled.
                    fSeriesqm.Add(t, qm / qm0 * p1Start);
                    fSeriesqmRight.Add(t, qm);
                    qmS = std::max(qmS, qm);
                }
                const Extended kvNow = m->kv()->GetValue(), kvs = m->kvs()->GetValue();
                if (AreAvail({kvNow, kvs}) && kvs > 0) fSerieskv.Add(t, kvNow / kvs * p1Start);
                // The outlet pressure below which the flow through the valve no longer grows. It
                // exists for steps where Go reported a critical drop.
                if (AreAvail({valveIn, valveOut, dpcOut})) fSeriesDpc.Add(t, valveIn - dpcOut);
                if (AreAvail({LpAa, Ma})) {
                    Ma = std::min(Ma, 1.0L);
                    fSeriesLpAa.Add(t, LpAa);
                    fSeriesMa.Add(t, Ma * p1Start);
                    MaS = std::max(MaS, Ma);
                    LpS = std::max(LpS, LpAa);
                }

                Extended mass = NA();
                TimeToGo(teRem, peCur, mass, pv1, m->rho1V1()->GetValue(), pv2, rho2, qm, p1Start,
                         p2Start, t, tS);
                const Extended te = m->te()->GetValue();
                // During the opening the remaining time is a poor guide, so te is replaced after
                // tS or once 85 % of the present estimate has passed.
                if ((!AreAvail({teRem}) || teRem > 0) && (t > tS || t > 0.85L * te)) {
                    m->te()->AssignValue(t + teRem, 0, false);
                    describe();
                    if (progress)
                        progress->SetProgress((t / m->te()->GetValue() * X + r) / (r + X));
                } else if (progress) {
                    progress->SetProgress((t / dtS) / (r + X));
                }
                // Looked at after the step is recorded. The flag stops the loop at its next test,
                // and FineCalculation then shows the message.
                if (!GasPhase(PhaseOf(m->CalculatedPhase()))) PhaseChange = true;
                DoActualizeChart();
            }

            // A run that was cancelled or changed phase writes no final results: t1e and t2e stay
            // undefined, as Estimation left them, and the curves do not become valid.
            if (!cancelled() && IsAvail(qm) && !PhaseChange) {
                if (LinearFallback)
                    YRKComCtrls::YRKMessageDlg(
                        Rtl::Translate(QStringLiteral(
                            "Die Daten der modifizierten Ventilkennlinie sind beschaedigt.")) +
                            QChar(13) +
                            Rtl::Translate(QStringLiteral(
                                "Die Simulation erfolgt naeherungsweise mit einer linearen "
                                "Kennlinie.")),
                        mtWarning, {mbOK}, 0);
                t += h;
                m->te()->AssignValue(t, 0, false);
                // The pressure reported is that of the vessel that really changed, so vessel 2 if
                // vessel 1 is a reservoir.
                m->pe()->AssignValue(pump ? pv2 : pv1, 0, false);
                m->LpAaMax()->AssignValue(LpS, 0, false);
                m->MaMax()->AssignValue(MaS, 0, false);
                m->t1e()->AssignValue(tv1, 0, false);
                m->t2e()->AssignValue(tv2, 0, false);
                m->qmMax()->AssignValue(qmS, 0, false);
                m->Vol1Plus()->AssignValue(V1, 0, false);
                m->Vol2Plus()->AssignValue(V2, 0, false);
                // The flow's peak at the height of vessel 1's highest pressure.
                if (!fSeriesqm.IsEmpty() && !fSeriesp1.IsEmpty()) {
                    // If the scaled flow peaks at 6 and vessel 1 at 10 bar, a point at 3 moves to
                    // 5. The unscaled curve for the right-hand axis is not touched.
                    const Extended top = fSeriesqm.MaxYValue(), p1Top = fSeriesp1.MaxYValue();
                    for (int32_t i = 0; i < fSeriesqm.Count(); ++i)
                        fSeriesqm.SetYValue(i, top != 0 ? fSeriesqm.YValue(i) / top * p1Top : NA());
                }
                // Must follow the rescaling, because the display copies are made here from the
                // recorded curves.
                SeriesFinished();
            }
        },
        [&] { CompCalcLink::TryFinally([&] { restore(); }, [&] { EndUpdate(true, false); }); });
}
