/*
 * Derives outlet pressure and outlet temperature from the inlet state. Calculate lets the base
 * class work first; then Calculatep2 completes pressure, pressure rise and head from the one the
 * user enters, CalculateOutlet asks the substance module of the owning document for the
 * temperatures, and SetDetailLevels decides how prominently the items appear. The order matters
 * because the outlet step reads the pressure just found. Power, enthalpy difference and motor
 * proposals are created here but not calculated here.
 */
#include "modules/pumpmotor/MCMPumpMotor.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CalcItemAids.h"
#include "core/substances/CCMSubstances.h"
#include "core/substances/CMSubstances.h"
#include "core/substances/CustomSCMSubstances.h"
#include "modules/pumpmotor/UPumpMotor.h"

#include <initializer_list>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

bool Has(const TCalcParameter* Item) {
    return IsAvail(Item->GetCalcValue());
}

void Levels(std::initializer_list<TCalcItem*> Items, TEDetailLevel Level) {
    for (TCalcItem* item : Items)
        item->SetDetailLevel(Level);
}

} // namespace

TMCMPumpMotor::TMCMPumpMotor(QObject* AOwner) : TCustomMCMSubstancesFlow(AOwner) {
    fdpInput = new TCalcListSwitch(this);
    CalcItemAids::AssignList(fdpInput, UPumpMotor::cInputDpText);
    fdpInput->SetCaption(QStringLiteral(u"Eingabe"));

    // Also marks the item as used, which the items captioned by hand further down do not get.
    auto caption = [](TCalcItem* Item, const QString& Caption, const char16_t* Short) {
        Item->SetCaption(Caption);
        Item->SetShortCaption(QString::fromUtf16(Short));
        Item->SetIsUsed(true);
    };
    fs2 = new TOverruleParameter(this, qEntropy);
    caption(fs2, S1()->GetCaption(), u"s2");
    fp2 = new TInOutParameter(this, qPressureBar);
    caption(fp2, P1()->GetCaption(), u"p2");
    fsl = new TInOutParameter(this, qLengthM);
    caption(fsl, QStringLiteral(u"Foerderhoehe"), u"s");
    frho2 = new TOverruleParameter(this, qDensity);
    caption(frho2, Rho1()->GetCaption(), u"ϱ2");
    ft2 = new TOutputParameter(this, qTemperature);
    caption(ft2, T1()->GetCaption(), u"t2");
    ft2s = new TOutputParameter(this, qTemperature);
    caption(ft2s, T1()->GetCaption(), u"t2s");
    fh2 = new TOverruleParameter(this, qEnthalpy);
    caption(fh2, H1()->GetCaption(), u"h2");
    fh2s = new TOverruleParameter(this, qEnthalpy);
    caption(fh2s, H1()->GetCaption(), u"h2s");

    FDp = new TInOutParameter(this, qPressureDropBar);
    FDp->SetCaption(QStringLiteral(u"Druckerhoehung der Pumpe"));
    FDp->SetShortCaption(QStringLiteral(u"Δp"));
    FEta = new TInputParameter(this, qPortion);
    FEta->SetCaption(QStringLiteral(u"Wirkungsgrad der Pumpe"));
    FEta->SetShortCaption(QStringLiteral(u"η"));
    // The lower bound keeps zero out of the range, since CalculateOutlet divides by this
    // percentage.
    FEta->SetLowerBound(1);
    FEta->SetUpperBound(100);
    FP = new TOutputParameter(this, qPower);
    FP->SetCaption(QStringLiteral(u"Leistungsbedarf der Pumpe"));
    FP->SetShortCaption(QStringLiteral(u"P"));
    FdH = new TOutputParameter(this, qEnthalpy);
    FdH->SetCaption(QStringLiteral(u"Enthalpiedifferenz der Druckerhoehung"));
    FdH->SetShortCaption(QStringLiteral(u"Δh"));
    FPTip1 = new TOutputParameter(this, qPower);
    FPTip1->SetCaption(QStringLiteral(u"1. Vorschlag Normmotor"));
    FPTip1->SetShortCaption(QStringLiteral(u"P1"));
    FPTip2 = new TOutputParameter(this, qPower);
    FPTip2->SetCaption(QStringLiteral(u"2. Vorschlag Normmotor"));
    FPTip2->SetShortCaption(QStringLiteral(u"P2"));
    const auto motor = [this](const char16_t* Caption) {
        auto* item = new tCalcString(this);
        item->SetCaption(QString::fromUtf16(Caption));
        item->SetInputState(isCalculated);
        item->SetCanBeModified(false);
        return item;
    };
    FPTip1Motor = motor(u"Effizienzklasse und Polzahl des 1. Vorschlags");
    FPTip2Motor = motor(u"Effizienzklasse und Polzahl des 2. Vorschlags");
    // Inlet entropy and enthalpy belong to the base class and are switched on here because
    // CalculateOutlet needs them, the first for the isentropic state, the second for the real one.
    S1()->SetIsUsed(true);
    H1()->SetIsUsed(true);
    BuildParameterList();
}

TMCMPumpMotor::~TMCMPumpMotor() = default;

bool TMCMPumpMotor::IsLiquid() const {
    return CalculatedPhase()->GetSwitchStatus() == cpLiquid;
}

bool TMCMPumpMotor::IsTwoPhase() const {
    return CalculatedPhase()->GetSwitchStatus() == cpZweiPhasig;
}

// Null when the owner is not a substance document or holds no substance collection; the caller has
// to test for it.
TCMSubstances* TMCMPumpMotor::InletMedium() const {
    auto* document = qobject_cast<TCustomSCMSubstances*>(GetOwnerSuperCalcModule());
    if (!document || !document->CCMSubstances1()) return nullptr;
    return document->CCMSubstances1()->CMSubstancesX();
}

// Ties the three quantities together by p2 = p1 + Δp and Δp = ϱ·g·s. The switch names the one
// taken as entry, and the others follow from it; a missing operand makes the dependent value
// undefined instead of leaving an old number.
void TMCMPumpMotor::Calculatep2() {
    const Extended p1 = P1()->GetCalcValue();
    const Extended rho1 = Rho1()->GetCalcValue();
    // Head from pressure rise, for liquids only: 2 bar at 1000 kg/m³ give 200000 / (1000 · 9.81),
    // about 20.4 m. Any other phase makes the head undefined.
    auto head = [&] {
        const Extended dp = FDp->GetCalcValue();
        fsl->AssignValue(IsLiquid() && AreAvail({dp, rho1}) ? dp * cPaPerBar / (rho1 * cG) : NA(),
                         0, false);
    };
    switch (fdpInput->GetSwitchStatus()) {
    case idP2: {
        fp2->SetInputState(isUser);
        const Extended p2 = fp2->GetCalcValue();
        // With 1 bar at the inlet and 6 bar entered at the outlet, the rise is 5 bar.
        FDp->AssignValue(AreAvail({p2, p1}) ? p2 - p1 : NA(), 0, false);
        head();
        break;
    }
    case idDp: {
        FDp->SetInputState(isUser);
        const Extended dp = FDp->GetCalcValue();
        fp2->AssignValue(AreAvail({p1, dp}) ? p1 + dp : NA(), 0, false);
        head();
        break;
    }
    case idSl: {
        // A head cannot serve as entry without a liquid, so the switch goes back to the pressure
        // rise, and this pass assigns nothing further.
        if (!IsLiquid()) {
            fdpInput->SetSwitchStatus(idDp);
            return;
        }
        fsl->SetInputState(isUser);
        const Extended sl = fsl->GetCalcValue();
        // The inverse of the head formula: 50 m at 998 kg/m³ give 998 · 9.81 · 50 / 100000, about
        // 4.9 bar.
        const Extended dp = AreAvail({p1, sl, rho1}) ? rho1 * cG * sl / cPaPerBar : NA();
        FDp->AssignValue(dp, 0, false);
        fp2->AssignValue(AreAvail({p1, dp}) ? p1 + dp : NA(), 0, false);
        break;
    }
    default:
        break;
    }
}

// Looks for the isentropic outlet temperature first, then for the real one, each with a fallback.
// A failing property call counts as a missing value and does not end the run.
void TMCMPumpMotor::CalculateOutlet() {
    const Extended p1 = P1()->GetCalcValue();
    const Extended p2 = fp2->GetCalcValue();
    if (!AreAvail({p1, p2})) return;
    TCMSubstances* medium = InletMedium();
    // Two-phase flow is treated like a liquid throughout this method.
    const bool liquidLike = IsLiquid() || IsTwoPhase();
    const Extended t1 = T1()->GetCalcValue();
    const Extended eta = FEta->GetCalcValue();

    Extended rhoS = NA(), t2s = NA();
    if (medium) {
        try {
            // The isentropic outlet state: outlet pressure at the entropy of the inlet.
            medium->CalculateRhoIsentrop(rhoS, t2s, p2, S1()->GetCalcValue());
        } catch (...) {
            // Cleared again because the call may have written its result argument before it threw.
            t2s = NA();
        }
        // Second attempt without the entropy, from the inlet state and Kappa1; it is made for
        // gases only.
        if (!IsAvail(t2s) && !liquidLike) {
            try {
                medium->CalculateRhoIsentrop(rhoS, t2s, t1, p1, p2, Kappa1()->GetCalcValue(),
                                             Rho1()->GetCalcValue());
            } catch (...) {
                t2s = NA();
            }
        }
    }
    ft2s->AssignValue(IsAvail(t2s) ? t2s : NA(), 0, false);

    Extended t2 = NA();
    const Extended h1 = H1()->GetCalcValue();
    const Extended h2s = fh2s->GetCalcValue();
    // For example, h1 = 100, h2s = 180 and 80 % efficiency give 100 + 80 / 0.8 = 200 as the real
    // outlet enthalpy, from which the temperature is then sought.
    if (medium && AreAvail({h2s, h1, eta}) && eta != 0) {
        // The real compression: the isentropic enthalpy rise over the efficiency.
        const Extended h = h1 + (h2s - h1) / (eta / 100);
        try {
            medium->CalculateT2(t2, p1, p2, h, Qm()->GetCalcValue(), NA(), NA());
        } catch (...) {
            t2 = NA();
        }
    }
    if (IsAvail(t2)) {
        ft2->AssignValue(t2, 0, false);
    } else if (AreAvail({t2s, t1, eta}) && eta != 0) {
        // Fallback without a temperature from the enthalpy. A gas has its isentropic temperature
        // rise divided by the efficiency: 20 °C, 100 °C and 80 % give 20 + 80 · 100 / 80 = 120 °C.
        // A liquid simply takes the isentropic temperature.
        ft2->AssignValue(liquidLike ? t2s : t1 + (t2s - t1) * 100 / eta, 0, false);
    } else {
        ft2->Storno();
    }
}

void TMCMPumpMotor::SetDetailLevels() {
    // Later calls override earlier ones: the level given here to ft2 and frho2 is replaced in both
    // branches below, while the other items keep it.
    Levels({ft2, frho2, FdH, Pv1(), Tv1(), Z1()}, dlHigh);
    // Hidden from view, although the inlet entropy still enters the calculation.
    Levels({S1(), fs2}, dlInvisible);
    const bool liquidLike = IsLiquid() || IsTwoPhase();
    // Both enthalpies must be known; one alone hides the whole group, h2s included.
    const bool enthalpies = Has(H1()) && Has(fh2);
    Levels({H1(), fh2, fh2s}, enthalpies ? dlHigh : dlInvisible);
    if (liquidLike) {
        Levels({ft2, frho2}, enthalpies ? dlHigh : dlInvisible);
    } else {
        // For a gas the outlet temperature and density keep fixed levels, whether or not the
        // enthalpies are known.
        ft2->SetDetailLevel(dlLow);
        frho2->SetDetailLevel(dlHigh);
    }
}

void TMCMPumpMotor::Calculate() {
    if (!GetActive()) return;
    DoBeforeCalculate();
    CompCalcLink::TryFinally(
        [&] {
            // Has to come first, since the steps below read the inlet items and the phase that
            // belong to the base class.
            TCustomMCMSubstancesFlow::Calculate();
            Calculatep2();
            CalculateOutlet();
            SetDetailLevels();
            // Matches Calculatep2, which gives the head a value for liquids only.
            fsl->SetUtilized(IsLiquid());
            TCalcItem* checked[] = {fp2, FDp};
            CheckParameters(std::span<TCalcItem* const>(checked), false);
        },
        [&] { DoAfterCalculate(); });
}
