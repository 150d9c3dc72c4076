/*
 * Holds the condensing-side inputs and results in one value array and works the results out on
 * demand. A setter goes through SetInput, which stores the value and raises the change events. A
 * getter goes through Result, which fetches its operands from the other getters and passes them to
 * a static formula, so reading QReal pulls in the chain of results behind it. dtD departs from
 * this pattern: it is an iterate that advances on reads, and Getfactor takes it from the array
 * instead of calling it. The formulas touch no object state and convert units themselves.
 */
#include "modules/condenser/UCondenser2.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"

#include <cmath>
#include <exception>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::lne;
using MathUtil::NA;
using MathUtil::Quot;

namespace {

constexpr Extended cPi = 3.14159265358979323846264338327950288L;
constexpr Extended cG = 9.80665L;
// Inputs are compared, and the film iteration converges, to this many
// significant digits.
constexpr Extended cDigits = 6;
// A film temperature difference above this is no solution.
constexpr Extended cMaxDtD = 1000;

// x^y for x > 0 (and 0^y for y > 0); anything else is a failed operation.
Extended Power(Extended x, Extended y) {
    if (x > 0) return std::pow(x, y);
    if (x == 0 && y > 0) return 0;
    // Raising here keeps the NaN or infinity that std::pow would give, for example for nu = 0
    // under a negative exponent, out of the results.
    throw EInvalidOp();
}

} // namespace

TCondenser2::TCondenser2(QObject* AOwner) : QObject(AOwner) {
    TCalcSet& s = FCalcSet;
    // Each rule names a result and then the values it is computed from. A formula that gains an
    // operand needs it here too, or its result stays cached when that operand changes.
    s.AddRule(ciC, {cinu, cirhoC, cilambdaC, cietaC, cidhvD, cirhoD, ciDaP});
    // dtD and factor name each other as sources: the factor corrects the film temperature
    // difference it was computed from.
    s.AddRule(cidtD, {citd, cit2K, cifactor});
    s.AddRule(cidtmD, {cit2K, ciTk, citd});
    s.AddRule(cit2K, {citvk});
    s.AddRule(citmC, {cit2K, citd, cidtD, citvD, cittC});
    s.AddRule(cialphaD, {ciC, cidtD});
    s.AddRule(ciDm, {ciDaP, ciDiP});
    s.AddRule(cikStar, {cialphaK, cilambdaP, ciRfK, ciDaP, citP, ciDm, ciRfD});
    s.AddRule(cikaD, {cialphaD, cikStar});
    s.AddRule(ciAa, {ciDaP, cil, cink, cigk});
    s.AddRule(ciQReal, {cidtmD, ciAa, cikaD});
    s.AddRule(cifactor, {ciC, cikStar, cidtmD, cidtD});
    s.AddRule(ciwStD, {ciqmD, cirhoD, cidStD});
    s.AddRule(ciwStC, {ciqmD, cirhoC, cidStC});
}

TCondenser2::~TCondenser2() = default;

void TCondenser2::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, FActive, this);
}

void TCondenser2::SetInput(int32_t Index, Extended Value, bool Temperature, const char16_t* Name) {
    if (CalcSetStore::StoreInput(FCalcSet, FValue[Index], Value, Index, cDigits, Temperature, [&] {
            if (OnInputChange) OnInputChange(QString::fromUtf16(Name));
        }))
        DoOnResultsChange();
}

#define CONDENSER_INPUT(Name, Index, Temperature)                                                  \
    void TCondenser2::Set##Name(Extended Value) {                                                  \
        SetInput(Index, Value, Temperature, Index == ciDiP ? u"Di" : u"" #Name);                   \
    }
CONDENSER_INPUTS(CONDENSER_INPUT)
#undef CONDENSER_INPUT

Extended TCondenser2::td() const {
    // The stored value starts at 0, which counts as available, so tvD is used only once td holds
    // the undefined value.
    return IsAvail(FValue[citd]) ? FValue[citd] : FValue[citvD];
}

void TCondenser2::Settd(Extended Value) {
    SetInput(citd, Value, true, u"td");
}

// ---- Getters ---------------------------------------------------------------------------

template <typename F> Extended TCondenser2::Result(int32_t Index, F Compute) {
    return CalcSetStore::Cached(FCalcSet, FValue[Index], Index, Compute);
}

Extended TCondenser2::GetC() {
    return Result(
        ciC, [&] { return CalculateC(nu(), rhoC(), lambdaC(), etaC(), dhvD(), rhoD(), DaP()); });
}

Extended TCondenser2::dtD() {
    if (FCalcSet.GetValid(cidtD)) return FValue[cidtD];
    // Marked valid before the operands are fetched; the flag is cleared again below while the
    // iteration still moves.
    FCalcSet.MakeValid(cidtD);
    Extended& value = FValue[cidtD];
    try {
        const Extended t = td();
        const Extended previous = value;
        const Extended f = Getfactor();
        const Extended next = CalculateDtD(t, t2K(), previous, f, dtmD());
        // A NaN would pass the range check in CalculateDtD, since both of its comparisons are
        // false, so it is caught here.
        value = std::isfinite(next) ? next : NA();
        // The factor still belongs to the previous value: 1 means the step
        // changed nothing any more.
        const Extended again = Getfactor();
        // With the flag cleared the next read takes another step. An undefined factor clears it
        // too, as on the first read, where the stored 0 gives no factor and only the starting
        // value has been set.
        if (!IsAvail(again) || !MathUtil::Equal(again, 1, cDigits)) FCalcSet.SetValid(cidtD, false);
    } catch (const std::exception&) {
        value = NA();
    }
    return value;
}

Extended TCondenser2::tmC() {
    return Result(citmC, [&] { return CalculateTMC(t2K(), td(), dtD(), tvD(), ttC()); });
}

Extended TCondenser2::dtmD() {
    return Result(cidtmD, [&] { return CalculateDtmD(t2K(), Tk(), td()); });
}

Extended TCondenser2::alphaD() {
    return Result(cialphaD, [&] { return CalculateAlphaD(GetC(), dtD()); });
}

Extended TCondenser2::GetDm() {
    return Result(ciDm, [&] { return CalculateDm(DaP(), DiP()); });
}

Extended TCondenser2::GetkStar() {
    return Result(cikStar, [&] {
        return CalculatekStar(alphaK(), lambdaP(), RfK(), DaP(), tP(), GetDm(), RfD());
    });
}

Extended TCondenser2::kaD() {
    return Result(cikaD, [&] { return CalculateKaD(alphaD(), GetkStar()); });
}

Extended TCondenser2::Aa() {
    return Result(ciAa, [&] { return CalculateAa(DaP(), l(), nk(), gk()); });
}

Extended TCondenser2::QReal() {
    return Result(ciQReal, [&] { return CalculateQReal(dtmD(), Aa(), kaD()); });
}

Extended TCondenser2::Getfactor() {
    // From the stored film temperature difference: its own read steps
    // through this factor.
    return Result(cifactor,
                  [&] { return CalculateFactor(GetC(), GetkStar(), dtmD(), FValue[cidtD]); });
}

Extended TCondenser2::wStD() {
    return Result(ciwStD, [&] { return CalculateWSt(qmD(), rhoD(), dStD()); });
}

Extended TCondenser2::wStC() {
    // The condensate carries the same mass flow as the vapour, so only density and nozzle diameter
    // differ from wStD.
    return Result(ciwStC, [&] { return CalculateWSt(qmD(), rhoC(), dStC()); });
}

// ---- Formulas --------------------------------------------------------------------------

Extended TCondenser2::CalculateC(Extended nu, Extended rhoC, Extended lambdaC, Extended etaC,
                                 Extended dhvD, Extended rhoD, Extended DaP) {
    if (!AreAvail({nu, rhoC, lambdaC, etaC, dhvD, rhoD, DaP}) || rhoC < 0) return NA();
    const Extended film = Quot(lambdaC * lambdaC * lambdaC * cG * rhoC * rhoC * (1000 * dhvD) *
                                   (1 - Quot(rhoD, rhoC)),
                               etaC * DaP / 1000);
    // The film temperature difference is left out of C and applied in CalculateAlphaD. The row
    // correction is 1 for nu = 1 and 0.5 for nu = 64. If rhoD exceeds rhoC, film is negative and
    // Power raises; if they are equal, C is 0.
    return 0.728L * Power(nu, -1.0L / 6.0L) * Power(film, 0.25L);
}

Extended TCondenser2::CalculateDtD(Extended td, Extended t2K, Extended dtD, Extended factor,
                                   Extended /*dtmD*/) {
    Extended next;
    // From the initial dtD of 0 there is no factor, so td = 40 and t2K = 30 start the iteration at
    // 5 K; later reads multiply the previous value.
    if (AreAvail({dtD, factor}))
        next = dtD * factor;
    else if (AreAvail({td, t2K}))
        next = (td - t2K) / 2;
    else
        return NA();
    return next < 0 || next > cMaxDtD ? NA() : next;
}

Extended TCondenser2::CalculateTMC(Extended t2K, Extended td, Extended dtD, Extended tvD,
                                   Extended ttC) {
    Extended t;
    if (AreAvail({td, dtD}))
        t = td - dtD / 2;
    else if (IsAvail(t2K))
        t = t2K;
    else if (IsAvail(tvD))
        t = tvD;
    else
        return NA();
    // The order matters: the floor of 0.01 K above ttC is applied last and wins over the cap at
    // tvD. With td = 40 and dtD = 5 the film mean is 37.5, unless one of the limits moves it.
    if (IsAvail(tvD) && tvD < t) t = tvD;
    if (IsAvail(ttC) && t < ttC + 0.01L) t = ttC + 0.01L;
    return t;
}

Extended TCondenser2::CalculateDtmD(Extended t2K, Extended Tk, Extended td) {
    // At t2K = td the logarithm's argument would divide by zero, and above it the argument changes
    // sign. Tk = 20, t2K = 30 and td = 40 give 10 / ln 2, about 14.4 K; t2K = Tk makes the
    // logarithm zero, and Quot raises.
    if (!AreAvail({t2K, Tk, td}) || t2K >= td) return NA();
    return Quot(t2K - Tk, lne(Quot(td - Tk, td - t2K)));
}

Extended TCondenser2::CalculateAlphaD(Extended C, Extended dtD) {
    if (!AreAvail({C, dtD})) return NA();
    // A dtD of 16 K halves C. A dtD of 0 raises because of the negative exponent.
    return C * Power(dtD, -0.25L);
}

Extended TCondenser2::CalculateDm(Extended DaP, Extended DiP) {
    if (!AreAvail({DaP, DiP})) return NA();
    return Quot(DaP - DiP, lne(Quot(DaP, DiP)));
}

Extended TCondenser2::CalculatekStar(Extended alphaK, Extended lambdaP, Extended RfK, Extended DaP,
                                     Extended tP, Extended Dm, Extended RfD) {
    if (!AreAvail({alphaK, lambdaP, RfK, DaP, tP, Dm, RfD})) return NA();
    // The bore for the area ratio comes from DaP and tP, while DiP enters only through Dm, so the
    // two inputs have to describe the same tube.
    const Extended di = DaP - 2 * tP;
    if (di <= 0) return NA();
    // Resistances are referred to the outer surface, hence the factor DaP / di on the coolant
    // side. With alphaK = 5000, RfK = 0.1, DaP = 20 and tP = 2 this is 0.0003 · 20 / 16 = 0.000375
    // m²·K/W.
    const Extended coolant = (Quot(1, alphaK) + RfK / 1000) * DaP / di;
    const Extended wall = Quot(tP / 1000, lambdaP) * Quot(DaP, Dm);
    return Quot(1, coolant + wall + RfD / 1000);
}

Extended TCondenser2::CalculateKaD(Extended alphaD, Extended kStar) {
    if (!AreAvail({alphaD, kStar})) return NA();
    // Two resistances in series: alphaD = 6000 and kStar = 2000 give 1500, below the smaller of
    // the two.
    return Quot(1, Quot(1, alphaD) + Quot(1, kStar));
}

Extended TCondenser2::CalculateAa(Extended DaP, Extended l, Extended nk, Extended gk) {
    if (!AreAvail({DaP, l, nk, gk})) return NA();
    return DaP / 1000 * cPi * l * nk * gk;
}

Extended TCondenser2::CalculateQReal(Extended dtmD, Extended Aa, Extended kaD) {
    if (!AreAvail({dtmD, Aa, kaD})) return NA();
    // W to kJ/h.
    return dtmD * Aa * kaD * 3.6L;
}

Extended TCondenser2::CalculateFactor(Extended C, Extended kStar, Extended dtmD, Extended dtD) {
    if (!AreAvail({C, kStar, dtmD, dtD}) || dtD == 0) return NA();
    // Zero where the flux through the film, C·x^(3/4), equals the flux
    // through wall, fouling and coolant, kStar·(dtmD − x).
    const Extended ratio = Quot(C, kStar);
    auto F = [&](Extended x) { return ratio * Power(x, 0.75L) - (dtmD - x); };
    const Extended g0 = F(dtD);
    // The slope is a difference over 1 K, not a derivative. With ratio = 2, dtmD = 10 and dtD = 1,
    // g0 is -7, the slope about 2.36 and next about 3.96, which is also the factor.
    const Extended slope = F(dtD + 1) - g0;
    const Extended next = Quot(slope * dtD - g0, slope);
    // The absolute value keeps the factor from turning the next difference negative when the step
    // overshoots below zero.
    return std::fabs(Quot(next, dtD));
}

Extended TCondenser2::CalculateWSt(Extended qm, Extended rho, Extended d) {
    if (!AreAvail({qm, rho, d})) return NA();
    // Millimetres become metres here and kg/h become kg/s below: 3600 kg/h at 1000 kg/m³ through
    // 100 mm give about 0.127 m/s.
    const Extended m = 0.001L * d;
    return Quot(4 * qm / 3600, cPi * m * m * rho);
}
