/*
 * Connects the input and output items of a regression with the engine tRegression. TCMRegression
 * hands the items' values to the engine, reads back coefficients, bounds and deviations, and marks
 * which items take part in the chosen curve. The direction depends on fInputOf: coefficients are
 * either results of the measured points or inputs of the user. Calculate guards against re-entry
 * and brackets CalculateOnce, which does the transfer. TMCMRegression carries the same set of
 * items with captions.
 */
#include "modules/regression/CMRegression.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkDecl.h"
#include "core/framework/PointSeries.h"
#include "modules/regression/regressi.h"

#include <QScopedValueRollback>

#include <initializer_list>
#include <span>

using CompCalcLink::cNormal;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using TItems = std::initializer_list<TCalcItem*>;

// The span only views the list. A braced list written in the call lives until the end of that full
// expression, so the result may be passed on but not stored; a list used longer needs a named
// variable, as figures and higher have.
std::span<TCalcItem* const> Span(TItems Items) {
    return {Items.begin(), Items.size()};
}

template <class E> void FillValues(TCalcListSwitch* Switch, const TCaptions<E>& Values) {
    TStringList list;
    for (const char16_t* text : Values)
        list.Add(QString::fromUtf16(text));
    Switch->AssignValues(list);
}

// The items of both modules, in the order they are created.
template <class Module>
void CreateItems(Module* M, tVarQuantityParameter*& x, tVarQuantityParameter*& y,
                 tVarQuantityParameter*& minX, tVarQuantityParameter*& maxX,
                 TInOutParameter*& Level, std::array<TInOutParameter*, 10>& k,
                 TCalcListSwitch*& RegressionType, TCalcListSwitch*& InputOf,
                 TCalcSwitch*& yAxisLog, TCalcSwitch*& Automatic, TCalcSwitch*& PreventYAxisLog,
                 TOutputParameter*& MaxDeviation, TOutputParameter*& AvDeviation,
                 TOutputParameter*& Roughness) {
    x = new tVarQuantityParameter(M);
    y = new tVarQuantityParameter(M);
    minX = new tVarQuantityParameter(M);
    maxX = new tVarQuantityParameter(M);
    // Both bounds start as calculated values that the user may overrule; TCMRegression changes
    // this state later in CheckMinXMaxXInputState.
    for (tVarQuantityParameter* bound : {minX, maxX}) {
        bound->SetCanBeOverruled(true);
        bound->SetInputState(isCalculated);
    }
    Level = new TInOutParameter(M, qInteger, 9, 0);
    for (TInOutParameter*& coefficient : k)
        coefficient = new TInOutParameter(M, qNoUnit);
    RegressionType = new TCalcListSwitch(M);
    InputOf = new TCalcListSwitch(M);
    yAxisLog = new TCalcSwitch(M);
    Automatic = new TCalcSwitch(M);
    PreventYAxisLog = new TCalcSwitch(M);
    MaxDeviation = new TOutputParameter(M, qPortion);
    AvDeviation = new TOutputParameter(M, qPortion);
    Roughness = new TOutputParameter(M, qPortion);
    // The lists once every item exists: a list change reaches CalcEvent.
    FillValues(RegressionType, BasicDecl::cRegressionType);
    FillValues(InputOf, BasicDecl::cInputOf);
}

} // namespace

// ---- TCMRegression --------------------------------------------------------------------

TCMRegression::TCMRegression(QObject* AOwner)
    : TCalcModule(AOwner), fRegression(std::make_unique<tRegression>()) {
    // The engine is made in the initializer list, before the items, because filling the lists can
    // already reach CalcEvent.
    CreateItems(this, fx, fy, fminX, fmaxX, fLevel, fk, fRegressionType, fInputOf, fyAxisLog,
                fAutomatic, fPreventYAxisLog, fMaxDeviation, fAvDeviation, fRoughness);
    BuildParameterList();
}

TCMRegression::~TCMRegression() = default;

tInputOf TCMRegression::InputOfStatus() const {
    // Whatever is not ioMeasuredValues, an unset switch included, counts as input of coefficients.
    return fInputOf->GetSwitchStatus() == ioMeasuredValues ? ioMeasuredValues : ioCoefficiants;
}

tRegressionType TCMRegression::TypeStatus() const {
    const int32_t status = fRegressionType->GetSwitchStatus();
    // A status outside the known curve types becomes rtUndef, for which InternalLevel returns -1.
    return status >= rtPolynomial && status < rtUndef ? tRegressionType(status) : rtUndef;
}

int32_t TCMRegression::PointCount() const {
    return fMeasuredValues ? fMeasuredValues->Count() : 0;
}

// The index of the highest coefficient the curve uses, or -1 when there is no usable curve. A
// spline takes all ten coefficients, hence 9; the exponential, logarithmic and power curves take
// k0 and k1, hence 1.
int32_t TCMRegression::InternalLevel() const {
    switch (TypeStatus()) {
    case rtPolynomial: {
        const Extended level = fLevel->GetValue();
        // The conversion cuts off decimals: a level of 2.7 counts as 2.
        return IsAvail(level) ? int32_t(level) : -1;
    }
    case rtSpline:
        return 9;
    case rtExponential:
    case rtLogarithmic:
    case rtPower:
        return 1;
    default:
        return -1;
    }
}

Extended TCMRegression::yValue(Extended x) {
    const int32_t level = InternalLevel();
    // An available k0 stands for a curve that has been determined, since every curve type uses it.
    if (!IsAvail(x) || !IsAvail(fRegression->Getk0()) || level < 0) return NA();
    return regressi::ordinate(fRegression->Coefficients(), level, x, TypeStatus(),
                              fyAxisLog->GetChecked());
}

// The integral as the difference of the antiderivative at both bounds. For a polynomial of level 0
// with k0 = 2, the bounds 1 and 4 give 6; swapped bounds give -6.
Extended TCMRegression::Area(Extended MinX, Extended MaxX) {
    const int32_t level = InternalLevel();
    if (!IsAvail(MinX) || !IsAvail(MaxX) || !IsAvail(fRegression->Getk0()) || level < 0)
        return NA();
    const tCoefficients& k = fRegression->Coefficients();
    const bool yLog = fyAxisLog->GetChecked();
    const Extended upper = regressi::StammFunktion(k, level, MaxX, TypeStatus(), yLog);
    const Extended lower = regressi::StammFunktion(k, level, MinX, TypeStatus(), yLog);
    if (!IsAvail(upper) || !IsAvail(lower)) return NA();
    return upper - lower;
}

// A change recalculates at once and then adjusts the bounds. Neither this method nor CalculateOnce
// lowers the flag again, so it stays set until a call with false.
void TCMRegression::SetMeasuredValuesChanged(bool Value) {
    fMeasuredValuesChanged = Value;
    if (!Value) return;
    Calculate();
    CheckMinXMaxXInputState();
}

void TCMRegression::CheckMinXMaxXInputState() {
    if (!fMeasuredValues) return;
    TCalcItem* const bounds[] = {fminX, fmaxX};
    // The bounds can be derived as soon as points exist, even if coefficients are entered. Only
    // with entered coefficients and no points is there nothing to derive them from, and the user
    // has to supply them.
    if (InputOfStatus() != ioCoefficiants || !fMeasuredValues->IsEmpty()) {
        for (TCalcItem* bound : bounds) {
            bound->SetInputState(isCalculated);
            bound->SetCanBeOverruled(true);
        }
        HideIfMinus(bounds);
    } else {
        ShowIfMinus(bounds);
        for (TCalcItem* bound : bounds) {
            // The overruled mark is removed before overruling is forbidden; from then on the bound
            // is a plain user input.
            bound->SetOverruled(false);
            bound->SetCanBeOverruled(false);
            bound->SetInputState(isUser);
        }
    }
}

void TCMRegression::CalcEvent(tCalcEvent Event, TCalcItem* Info) {
    // The state of the bounds is settled before the base class handles the event, so a calculation
    // started there already sees it. During destruction the bounds are left alone.
    if (Event == ceValueFieldChange && Info == fInputOf && !IsDestroying())
        CheckMinXMaxXInputState();
    TCalcModule::CalcEvent(Event, Info);
}

void TCMRegression::Calculate() {
    // The calculation sets its own switches, which would start it again.
    if (!GetActive() || fCalculating) return;
    // The flag returns to its old value on every way out, an exception included; otherwise one
    // failed run would block all later ones.
    QScopedValueRollback<bool> calculating(fCalculating, true);
    DoBeforeCalculate();
    // DoAfterCalculate runs even if the calculation raises, so it always pairs with
    // DoBeforeCalculate.
    CompCalcLink::TryFinally([&] { CalculateOnce(); }, [&] { DoAfterCalculate(); });
}

void TCMRegression::CalculateOnce() {
    tRegression& r = *fRegression;
    const bool fromPoints = InputOfStatus() == ioMeasuredValues;
    // Without a list of measured values the engine is neither fed nor read, and the items keep
    // their values.
    if (fMeasuredValues) {
        // The points and all settings go to the engine before the first result is read from it
        // below.
        r.InitMeasuredValues(fMeasuredValues, fMeasuredValuesChanged);
        r.SetMinX(fminX->GetCalcValue(), fminX->GetDoNotCalculate());
        r.SetMaxX(fmaxX->GetCalcValue(), fmaxX->GetDoNotCalculate());
        r.SetAutomatic(fAutomatic->GetChecked());
        r.SetPreventYAxisLog(fPreventYAxisLog->GetChecked());
        r.SetInputOf(InputOfStatus());

        // Search options and deviations make sense only for a fit to points, so they are set aside
        // when coefficients are entered.
        const TItems figures{fAutomatic, fPreventYAxisLog, fMaxDeviation, fAvDeviation, fRoughness};
        if (fromPoints)
            MakeUtilized(Span(figures));
        else
            MakeNotUtilized(Span(figures));

        // In automatic mode the engine picks level, curve type and logarithmic evaluation itself.
        // The items' values are therefore not passed in but are overwritten with its choice
        // further down.
        const bool chosen = fromPoints && fAutomatic->GetChecked();
        if (!chosen) {
            r.SetLevel(InternalLevel());
            r.SetRegressionType(TypeStatus());
            r.SetyAxisLog(fyAxisLog->GetChecked());
        }

        if (fromPoints) {
            for (int32_t i = 0; i < 10; ++i)
                fk[std::size_t(i)]->AssignValue(r.Getk(i), 0, true);
        } else {
            // Here the flow is reversed: the items supply the coefficients. k0 belongs to every
            // curve and is passed without a check of the level.
            r.Setk(0, fk[0]->GetCalcValue());
            fk[0]->IsNotLongerCalculated();
            for (int32_t i = 1; i < 10; ++i) {
                // Coefficients above the curve's level do not take part.
                if (r.GetLevel() > i - 1) {
                    r.Setk(i, fk[std::size_t(i)]->GetCalcValue());
                    fk[std::size_t(i)]->IsNotLongerCalculated();
                } else {
                    r.Setk(i, 0);
                }
            }
        }

        // An overruled bound keeps the user's value.
        if (!fMeasuredValues->IsEmpty()) {
            fminX->AssignValue(r.GetMinX(), 0, true);
            fmaxX->AssignValue(r.GetMaxX(), 0, true);
        }

        // Shows the engine's choice as calculated values. Setting the switches raises change
        // events; fCalculating keeps them from starting a second run.
        if (chosen) {
            fLevel->AssignValue(r.GetLevel(), 0, true);
            fRegressionType->SetSwitchStatus(r.GetRegressionType());
            fRegressionType->SetInputState(isCalculated);
            fyAxisLog->SetChecked(r.GetyAxisLog());
        } else {
            // After a change back from automatic mode, level and curve type become ordinary inputs
            // again.
            fLevel->IsNotLongerCalculated();
            fRegressionType->IsNotLongerCalculated();
        }

        // k0 is missing from this list because it takes part in every curve type.
        const TItems higher{fk[1], fk[2], fk[3], fk[4], fk[5], fk[6], fk[7], fk[8], fk[9]};
        switch (r.GetRegressionType()) {
        case rtPolynomial: {
            MakeUtilized(Span({fLevel}));
            // All higher coefficients are switched off first, then those up to the level on again.
            // At level 3 this leaves k1 to k3 in use and k4 to k9 out.
            MakeNotUtilized(Span(higher));
            const Extended level = r.GetLevel();
            if (IsAvail(level))
                for (int32_t i = 1; i < 10; ++i)
                    if (level > i - 1) {
                        MakeUtilized(Span({fk[std::size_t(i)]}));
                        CheckParameters(Span({fk[std::size_t(i)]}), false);
                    }
            CheckParameters(Span({fLevel, fk[0]}), false);
            break;
        }
        case rtSpline:
            MakeNotUtilized(Span({fLevel}));
            MakeUtilized(Span(higher));
            CheckParameters(
                Span({fk[0], fk[1], fk[2], fk[3], fk[4], fk[5], fk[6], fk[7], fk[8], fk[9]}),
                false);
            break;
        default:
            // The curves with two coefficients, and also an undefined type: only k0 and k1 are
            // used and checked.
            MakeNotUtilized(Span({fLevel, fk[2], fk[3], fk[4], fk[5], fk[6], fk[7], fk[8], fk[9]}));
            MakeUtilized(Span({fk[1]}));
            CheckParameters(Span({fk[0], fk[1]}), false);
            break;
        }

        fMaxDeviation->AssignValue(r.GetMaxDeviation(), 0, true);
        fAvDeviation->AssignValue(r.GetAvDeviation(), 0, true);
        fRoughness->AssignValue(r.GetRoughness(), 0, true);
    }

    // Asks the engine rather than the switch, because without a list of measured values the switch
    // was not passed on.
    const bool componentFromPoints = r.GetInputOf() == ioMeasuredValues;
    // One point, or no list at all, gives the message about too few points; two points are enough
    // for a calculation.
    if (componentFromPoints && PointCount() < 2)
        CreateMessage(cMsgTooFewPoints, Span({fInputOf}), cNormal);
    else
        CheckParameters(Span({fMaxDeviation, fAvDeviation, fRoughness, fminX, fmaxX}), false);

    // At least two points also means that fMeasuredValues is not null, which CheckPositive relies
    // on.
    if (componentFromPoints && PointCount() >= 2) {
        // The curve types differ in which values must have a logarithm: y for the exponential, x
        // for the logarithmic and both for the power curve.
        switch (r.GetRegressionType()) {
        case rtExponential:
            CheckPositive(false);
            break;
        case rtLogarithmic:
            CheckPositive(true);
            break;
        case rtPower:
            CheckPositive(true);
            CheckPositive(false);
            break;
        default:
            break;
        }
    }
}

void TCMRegression::CheckPositive(bool OfX) {
    // If the smallest value is positive, all are, so one comparison covers the whole series.
    const Extended smallest = OfX ? fMeasuredValues->MinXValue() : fMeasuredValues->MinYValue();
    // Not a number counts as not positive.
    if (smallest > 0) return;
    TCalcItem* const value = OfX ? static_cast<TCalcItem*>(fx) : fy;
    // The two messages differ only in their first item: one is raised for the value, the other for
    // the curve type.
    CreateMessage(cMsgNotPositive, Span({value, fRegressionType, value}), cNormal);
    CreateMessage(cMsgNotPositive, Span({fRegressionType, fRegressionType, value}), cNormal);
}

// ---- TMCMRegression -------------------------------------------------------------------

TMCMRegression::TMCMRegression(QObject* AOwner) : TMainCalcModule(AOwner) {
    CreateItems(this, fx, fy, fminX, fmaxX, fLevel, fk, fRegressionType, fInputOf, fyAxisLog,
                fAutomatic, fPreventYAxisLog, fMaxDeviation, fAvDeviation, fRoughness);
    const auto caption = [](TCalcItem* Item, const QString& Caption, const QString& Short) {
        Item->SetCaption(Caption);
        // An empty short text leaves the item's short caption as it is.
        if (!Short.isEmpty()) Item->SetShortCaption(Short);
    };
    caption(fx, QStringLiteral("x-Parameter"), QStringLiteral("x"));
    caption(fy, QStringLiteral("y-Parameter"), QStringLiteral("y"));
    caption(fminX, QStringLiteral("Kleinster x-Wert"), QStringLiteral("x,min"));
    caption(fmaxX, QStringLiteral("Groesster x-Wert"), QStringLiteral("x,max"));
    caption(fLevel, QStringLiteral("Polynomgrad"), QStringLiteral("n"));
    // All ten coefficients share one caption; the short captions k0 to k9 tell them apart.
    for (int32_t i = 0; i < 10; ++i)
        caption(fk[std::size_t(i)], BasicDecl::rsKoeffizient(), QStringLiteral("k%1").arg(i));
    caption(fRegressionType, QStringLiteral("Funktionsart"), {});
    caption(fInputOf, QStringLiteral("Eingabe (Koeffizienten, Messwerte)"), {});
    caption(fyAxisLog, QStringLiteral("y-Werte logarithmisch auswerten"), {});
    caption(fAutomatic, QStringLiteral("Beste Naeherung automatisch suchen"),
            QStringLiteral("Automatik"));
    caption(fPreventYAxisLog, QStringLiteral("Keine log. Auswertung bei Automatik"), {});
    caption(fMaxDeviation, QStringLiteral("Maximale Abweichnung"), QStringLiteral("a,max"));
    caption(fAvDeviation, QStringLiteral("Durchschnittliche Abweichnung"), QStringLiteral("a,ø"));
    caption(fRoughness, QStringLiteral("Mass fuer Stetigkeit"), QStringLiteral("φ"));
    BuildParameterList();
}

TMCMRegression::~TMCMRegression() = default;

void TMCMRegression::Calculate() {
    if (!GetActive()) return;
    // The bounds are set to a quantity without unit on each active run, before the base class
    // calculates with them.
    fminX->SetCalcQuantity(qNoUnit);
    fmaxX->SetCalcQuantity(qNoUnit);
    TMainCalcModule::Calculate();
}
