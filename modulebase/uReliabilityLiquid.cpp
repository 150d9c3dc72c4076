// The liquid computations of the reliability index: the valve-class
// suggestion with the permitted outlet velocity, and the index with its nine
// risk items and the hardening suggestion.
#include "modulebase/uReliability.h"

#include "base/declarations/MathUtil.h"

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using uReliability::IsStandardClass;

namespace {

// A weight of 0 leaves the term out instead of dividing by it.
Extended Ratio(Extended a, Extended b) {
    // The liquid items use this mostly to convert between weights, so an item whose weight is 0
    // drops out without making the sum undefined.
    return b == 0 ? 0 : a / b;
}

// A negative radicand (the point lies below the limit) counts as 0.
Extended Root(Extended x) {
    return x > 0 ? std::sqrt(x) : 0;
}

bool IsCavitating(TECVFlowState FlowState) {
    // fsFlashing falls under the default, so the cavitation and flashing items are not active
    // together at the start of CalculateRi.
    switch (FlowState) {
    case fsPartialCavitation:
    case fsStrongCavitation:
    case fsMaximumCavitation:
    case fsChokedFlow:
    case fsMechDamage:
    case fsPartCavSigmaMr:
    case fsMaxCavSigmaMr:
        return true;
    default:
        return false;
    }
}

// The cavitation coefficient of the valve: 1/σ, else Kc*, else the trigger x4.
Extended LiquidKc(Extended SigmaP, Extended KcStar, Extended x4) {
    // The sign test keeps a zero from being divided by. SigmaP = 1.25 gives 0.8, and cavitation
    // damage is then considered once xF exceeds 0.8.
    if (IsAvail(SigmaP) && SigmaP > 0) return 1 / SigmaP;
    return IsAvail(KcStar) ? KcStar : x4;
}

// The mitigation of a risk by hardening, ceramic parts and the valve class.
class TMitigation {
public:
    // Holds the tables by reference, so an object must not outlive the tRiMitigate it was built
    // from.
    TMitigation(const tRiMitigate& M, teCvValveClass ValveClass) : fM(M), fValveClass(ValveClass) {}
    // The reductions multiply and the class factor applies whatever the two flags are. With
    // HardCav 0.5, Ceramic 0.5 and HeavyDuty 0.2, a heavy-duty valve with both flags turns v = 1
    // into 0.5 · 0.5 · 0.8 = 0.2.
    Extended operator()(bool Hardened, bool Ceramic, Extended v) const {
        if (Hardened) v *= 1 - fM.HardCav;
        if (Ceramic) v *= 1 - fM.Ceramic;
        switch (fValveClass) {
        case vcHeavyDuty:
            return v * (1 - fM.HeavyDuty);
        case vcMultiStageStd:
        case vcMultiStageHD:
            return v * (1 - fM.MultiStage);
        case vcSpecial:
            return v * (1 - fM.Special);
        default:
            return v;
        }
    }

private:
    const tRiMitigate& fM;
    teCvValveClass fValveClass;
};

// CalculateRi fills this by position, and the first six members have the same type, so a change of
// order here must be repeated there.
struct TFlashInputs {
    Extended p1, p2, pv, dpc, kv, DNV;
    teCvValveClass ValveClass;
    teCvHardClass HardClass;
    bool NoDownstreamPipe;
    teCvInwardFlow InwardFlow;
    teCVValveTypes ValveType;
};

// The flashing value Φ of valve and pipe, scaled so that W[riFLASHv]·Φ is its
// share of Ri; may change the hardening suggestion.
Extended FlashingValue(const TFlashInputs& In, const tRiTables& T, teCvHardClass& SuggHardClass) {
    const tRiMitigate& M = T.RiMitigate;
    const tRiWeight& W = T.RiWeight;
    const Extended dp = In.p1 - In.p2;
    // q relates the flow capacity to the nominal area: kv = 100 and DNV = 100 give 1. Without a
    // usable DNV it is 0, and V0 and P0 vanish with it.
    const Extended q = IsAvail(In.DNV) && In.DNV > 0 ? 100 * In.kv / (In.DNV * In.DNV) : 0;
    // The valve part counts the pressure drop only up to dpc; what remains beyond it goes to the
    // pipe part P0.
    const Extended r = IsAvail(In.dpc) ? std::min(In.dpc, dp) : dp;
    const Extended e = IsAvail(In.pv) ? std::max<Extended>(In.pv - In.p2, 0) : 0;
    const Extended rootQ = Root(q);
    // V0 and P0 before the hardening factor of the flashing valve, V and P after it.
    Extended V0 = rootQ * (1 + Root(Ratio(e, dp))) * r;
    Extended P0 = 0;
    if (IsAvail(In.dpc) && In.p1 - In.dpc - In.p2 > 0) P0 = rootQ * (In.p1 - In.dpc - In.p2);
    if (In.NoDownstreamPipe) P0 *= 1 - M.FlashNoPipe;
    const Extended classFactor = IsStandardClass(In.ValveClass) ? 1 - M.Standard : 1 - M.HeavyDuty;
    V0 *= classFactor;
    P0 *= classFactor;
    Extended V = V0 * (1 - M.HardFlashV);
    Extended P = P0 * (1 - 0.25L * M.HardFlashV);

    // A costly suggestion is lowered when V and P, both taken as hardened, already show little
    // risk. This must run before the switch below, which adapts them to the actual HardClass.
    if (SuggHardClass == haHardAngle || SuggHardClass == haHardOutlet ||
        SuggHardClass == haCeramicBody) {
        const Extended pipe = W[riFLASHp] * P, valve = W[riFLASHv] * V;
        if (IsStandardClass(In.ValveClass) || (pipe < 0.3L && valve < 0.3L))
            SuggHardClass = haHardened;
        else if (BasicDecl::cGlobeValves.Contains(In.ValveType) && pipe < 0.6L && valve < 0.6L)
            SuggHardClass = haHardAngle;
    }

    // P0 is P with the flashing-valve factor taken out again.
    switch (In.HardClass) {
    case haHardened:
    case haHardAngle:
        // Without this combination of angle valve and closing flow, V and P keep the values for a
        // hardened trim worked out above.
        if (In.ValveType == vtAngle && In.InwardFlow == ifClosing) {
            V *= 1 - 0.5L * M.AngleFlash;
            P = (1 - M.AngleFlash) * P0;
        }
        break;
    case haHardOutlet:
        V *= 1 - 0.5L * M.HardFlashP;
        P = (1 - M.HardFlashP) * P0;
        break;
    case haCeramicTrim:
        // Ceramic trim protects the valve part only; with a ceramic body the same factor also
        // reduces the pipe part.
        V = (1 - M.Ceramic) * V * (1 - 0.5L * M.HardFlashP);
        P = (1 - M.HardFlashP) * P0;
        break;
    case haCeramicBody:
        V = (1 - M.Ceramic) * V * (1 - 0.5L * M.HardFlashP);
        P = (1 - M.Ceramic) * (1 - M.HardFlashP) * P0;
        break;
    default:
        // Other hardening classes get no hardening credit, plus a surcharge. Dividing 0.3 by the
        // weight makes it exactly 0.3 once the weight is applied.
        V = V0 + Ratio(0.3L, W[riFLASHv]);
        P = P0;
        break;
    }
    // E is in units of Ri, and dividing by the valve weight lets the final sum multiply it back
    // in. With a weight of 0.5, E = 1.2 is returned as 2.4.
    Extended E = W[riFLASHv] * V + W[riFLASHp] * P;
    if (In.ValveClass == vcSpecial) E *= 1 - M.Special;
    return Ratio(E, W[riFLASHv]);
}

} // namespace

// Row r follows from the pressure difference, column c from the flow state, noise and closeness to
// the vapour pressure; together they select the valve class from a fixed table. CalculateRi takes
// the resulting SC to start its hardening suggestion.
void tReliability::CalculateSuggValveClass(
    teCvValveClass& ValveClass, Extended& u2Max, teSubClasses& SC, int32_t iTrigger, Extended p1,
    Extended p2, Extended pv, Extended xF, Extended SigmaP, Extended KcStar, Extended PNV,
    Extended cf2, Extended LpAeV, bool /*Corrosive*/, bool Abrasive, teCvHardClass /*HardClass*/,
    Extended uMaxCav, Extended uMaxNoCav, Extended uMaxPartCav, Extended uMaxFlashing,
    TECVFlowState FlowState, bool CalcU2Max) {
    ValveClass = vcUndefined;
    SC = cEmptyClass;
    // iTrigger indexes the trigger table and must be checked before it is used. On this path u2Max
    // is set even when CalcU2Max is false.
    if (!AreAvail({p1, p2, xF}) || iTrigger < 0 || iTrigger > 7) {
        u2Max = uMaxNoCav;
        return;
    }
    const tRiTriggers& x = uReliability::CurrentTables().RiTriggers[std::size_t(iTrigger)];
    const Extended dp = p1 - p2;
    // The tests go from the largest trigger down. x[3] and x[4] are skipped since they are not
    // pressures but the cavitation fallback and a sound level.
    const int32_t r = dp > x[5] ? 4 : dp > x[2] ? 3 : dp > x[1] ? 2 : dp > x[0] ? 1 : 0;
    const bool flashing = FlowState == fsFlashing;
    const bool cavitating = IsCavitating(FlowState);
    const bool loud = IsAvail(LpAeV) && LpAeV > x[4];
    const bool full = xF > LiquidKc(SigmaP, KcStar, x[3]);
    int32_t c = 0;
    if (flashing)
        c = (p1 - pv) / p1 < 0.03L ? 7 : (pv - p2) / p2 < 0.03L ? 5 : 6;
    else if (cavitating)
        c = full ? (loud ? 3 : 4) : (loud ? 2 : 1);

    if (CalcU2Max) {
        teUmaxIndexes category;
        // The order is a ranking: flashing comes before abrasion, and abrasion before cavitation.
        // Fully developed cavitation gets the strict category only when dp also exceeds the first
        // trigger.
        if (flashing)
            category = riU2Flash;
        else if (Abrasive)
            category = riU2e3;
        else if (cavitating)
            category = full && dp > x[0] ? riU2e3 : riU2e5;
        else
            category = IsAvail(PNV) && PNV > 60 ? riU2e10 : riU2e8;
        // A limit equal to the built-in one of its category counts as not given.
        switch (category) {
        case riU2e3:
            u2Max = IsAvail(uMaxCav) && uMaxCav != 3 ? uMaxCav : 3;
            break;
        case riU2e5:
            u2Max = IsAvail(uMaxPartCav) && uMaxPartCav != 5 ? uMaxPartCav : 5;
            break;
        case riU2Flash:
            // A given flashing limit other than 60 is taken as it stands; otherwise half the speed
            // of sound applies, so cf2 = 80 gives 40. Without cf2 there is nothing but
            // uMaxFlashing to return.
            u2Max = IsNA(cf2) || (IsAvail(uMaxFlashing) && uMaxFlashing != 60) ? uMaxFlashing
                                                                               : 0.5L * cf2;
            break;
        default:
            u2Max =
                IsAvail(uMaxNoCav) && uMaxNoCav != 10 ? uMaxNoCav : uReliability::cMaxU2[category];
            break;
        }
    }
    // The table is indexed by column first and row second, the reverse of the order in SC.
    ValveClass = uReliability::cRiSubClasses[std::size_t(c)][std::size_t(r)].ValveClass;
    SC = {r, c};
}

// First the active risks are determined, then their values, and at the end the weights are applied
// in the sum. Later blocks add to items of earlier ones, notably riHDP and riCDAM, and the outlet
// velocity block needs value[riCAV], so their order matters.
void tReliability::CalculateRi(
    Extended& Ri, Extended& u2cav, tRiItems& Items, teCvHardClass& SuggHardClass, int32_t iTrigger,
    Extended p1, Extended p2, Extended pv, Extended dpc, Extended kv, Extended xF, Extended zy,
    Extended SigmaP, Extended KcStar, Extended DNV, Extended PNV, Extended cf2, Extended u1,
    Extended u2, Extended u2Max, Extended LpAeV, Extended nStages, teSubClasses SC,
    TECVFlowState FlowState, teCvValveClass ValveClass, teCvHardClass HardClass, Extended uMaxCav,
    Extended uMaxNoCav, Extended uMaxPartCav, Extended uMaxFlashing, bool /*StraightUpstream*/,
    bool NoDownstreamPipe, bool Abrasive, bool LeakageCheck, bool InternalStages,
    int32_t EqValveType, int32_t TrimType, teCvInwardFlow InwardFlow, teCVValveTypes ValveType) {
    // A starting value that also holds on the early return; the outlet velocity block replaces it
    // under cavitation or abrasion.
    u2cav = u2Max;
    // An empty class must not reach the table, as a negative index would become a huge unsigned
    // one.
    const bool emptyClass = SC.r < 0 || SC.c < 0 || SC.r >= cSubClassRows || SC.c >= cSubClassCols;
    SuggHardClass =
        emptyClass ? haNA
                   : uReliability::cRiSubClasses[std::size_t(SC.c)][std::size_t(SC.r)].HardClass;
    if (!AreAvail({kv, p1, p2, xF, zy, u2}) || FlowState == fsUndefined || iTrigger < 0 ||
        iTrigger > 7) {
        Ri = NA();
        for (tRiItem& item : Items.Items)
            item = tRiItem{};
        return;
    }

    const tRiTables& T = uReliability::CurrentTables();
    const tRiWeight& W = T.RiWeight;
    const tRiMitigate& M = T.RiMitigate;
    const tRiTriggers& x = T.RiTriggers[std::size_t(iTrigger)];
    const Extended x1 = x[0], x2 = x[1], x3 = x[2], x4 = x[3], x5 = x[4], x6 = x[5], x7 = x[6];
    const Extended dp = p1 - p2;
    const Extended n = nStages;
    const Extended dpLim = ValveClass == vcMultiStageHD || ValveClass == vcSpecial ? x3 : x2;
    const Extended Kc = LiquidKc(SigmaP, KcStar, x4);
    const bool hardened = uReliability::IsHardened(HardClass);
    const bool ceramic = uReliability::IsCeramic(HardClass);
    const bool standard = IsStandardClass(ValveClass);
    const TMitigation Mit(M, ValveClass);

    Extended value[cRiRangeCount] = {};
    bool active[cRiRangeCount] = {};

    // Which risks the operating point carries.
    active[riCAV] = IsCavitating(FlowState);
    active[riFLASHv] = FlowState == fsFlashing;
    // A hardened or ceramic valve withstands more: with x1 = 5, dpLim = 15 and n = 2 the
    // thresholds are 10 and 30, so dp = 20 is a damage risk only for a valve that is neither.
    active[riCDAM] = active[riCAV] && AreAvail({dp, xF, Kc}) && dp > x1 * n && xF > Kc &&
                     (dp >= dpLim * n || !(hardened || ceramic));
    active[riSPL] = IsAvail(LpAeV) && (LpAeV > x5 || (LpAeV > x7 && standard));
    // Reads the damage and flashing flags, so it has to follow them.
    active[riCDP] = standard && IsAvail(dp) && dp > dpLim && (active[riCDAM] || active[riFLASHv]);
    active[riHDP] = LeakageCheck && IsAvail(dp) && dp > x3 && (!(hardened || ceramic) || standard);
    active[riHHDP] = LeakageCheck && IsAvail(dp) && dp > x6 && active[riCDAM];
    active[riPOWER] = false;
    // ValveClass < vcSpecial relies on the order of the enumeration.
    active[riU2] = (IsAvail(u2) && u2 > uMaxCav) ||
                   (Abrasive && HardClass != haHardAngle && HardClass != haHardOutlet &&
                    HardClass != haCeramicBody && ValveClass < vcSpecial);

    value[riCAV] = active[riCAV] ? xF - zy : 0;

    // Pressure differences, all collected in the riHDP item.
    auto excess = [&T](Extended e) { return T.RiHDPPoly.Used ? T.RiHDPPoly.Value(e) : e; };
    if (active[riHDP])
        value[riHDP] = std::max<Extended>(0, Mit(false, ceramic, Ratio(excess(dp - x3), dp)));
    if (active[riHHDP]) {
        // The final sum multiplies this item by W[riHDP], so the quotient swaps in the other
        // weight: 0.3 · 2/4 is 0.15, and times 4 this is 0.6, the same as 0.3 · 2.
        value[riHDP] += std::max<Extended>(0, Mit(false, ceramic, Ratio(excess(dp - x6), dp))) *
                        Ratio(W[riHHDP], W[riHDP]);
        // The shared item must show as active even if its own condition was not met.
        active[riHDP] = true;
    }
    if (active[riCDP]) {
        value[riHDP] += std::max<Extended>(
                            0, Mit(hardened || ceramic, ceramic, Ratio(excess(dp - dpLim), dp))) *
                        Ratio(W[riCDP], W[riHDP]);
        active[riHDP] = true;
    }

    // Sound level.
    if (active[riSPL]) {
        if (standard) {
            const Extended s = std::min<Extended>(35, LpAeV - x7);
            // Only the last decimal digit of TrimType counts, so 1, 11 and 21 are treated alike.
            const bool flowToClose =
                EqValveType == 1 && TrimType % 10 == 1 && InwardFlow == ifClosing;
            const tRiPoly& poly = flowToClose ? T.RiLpAePolyFTC : T.RiLpAePolyFTO;
            value[riSPL] = std::max<Extended>(0, poly.Value(s));
        } else {
            // The level is reduced for multi-stage designs before the trigger is subtracted, so it
            // can fall below x5 although the item is active; the floor of 0 covers the result.
            const Extended level =
                MitigateSPLforMultiStage(LpAeV, true, ValveClass > vcHeavyDuty || InternalStages);
            const Extended s = std::min<Extended>(35, level - x5);
            value[riSPL] = std::max<Extended>(0, T.RiLpAePolyHRD.Value(s));
        }
    }

    // Cavitation damage.
    if (active[riCDAM]) {
        // Hardening is credited through the higher threshold dpLim instead of x1, hence false for
        // the hardening flag. With xF = 0.8, Kc = 0.4, dp = 40 and dpLim · n = 30, the root is
        // that of 0.4 · 0.25, about 0.32.
        if (hardened || ceramic)
            value[riCDAM] = Mit(false, ceramic, Root((xF - Kc) * Ratio(dp - dpLim * n, dp)));
        else
            value[riCDAM] = Mit(false, false, Root((xF - Kc) * Ratio(dp - x1 * n, dp)));
        if (Abrasive) value[riCDAM] *= 3 * (1 - M.HardCav);
    }
    if (active[riCAV] && uReliability::IsSoft(HardClass)) {
        // Soft trim under cavitation adds 1 to Ri after weighting, also where the damage condition
        // itself was not met.
        value[riCDAM] += Ratio(1, W[riCDAM]);
        active[riCDAM] = true;
    }

    // Flashing in valve and pipe, and the cavitation risk just above the vapour pressure.
    if (active[riFLASHv]) {
        const TFlashInputs flash{
            p1,         p2,       pv, dpc, kv, DNV, ValveClass, HardClass, NoDownstreamPipe,
            InwardFlow, ValveType};
        value[riFLASHv] = FlashingValue(flash, T, SuggHardClass);
        if (IsAvail(pv) && p2 <= pv && pv < p2 + 1 &&
            (dp > dpLim * n || (dp > x1 * n && !(hardened || ceramic)))) {
            // Just below the vapour pressure the risk is divided between flashing and cavitation.
            // At pv = p2, s is 1 and all of it is cavitation; with pv - p2 = 0.2, s is 0.64 and
            // flashing keeps 0.36.
            const Extended below = 1 - (pv - p2);
            const Extended s = std::min<Extended>(1, below * below);
            value[riFLASHv] *= 1 - s;
            const Extended rL = Root((xF - Kc) * Ratio(dp - dpLim * n, dp));
            const Extended r1 = Root((xF - Kc) * Ratio(dp - x1 * n, dp));
            // The same point is valued for a ceramic, a hardened and an untreated valve. The last
            // two decide the suggestion, and the one matching the actual valve becomes the item.
            const Extended vC = Mit(false, true, rL) * s * W[riFLASHcav];
            const Extended vH = Mit(false, false, rL) * s * W[riFLASHcav];
            const Extended vS = Mit(false, false, r1) * s * W[riFLASHcav];
            // If even a hardened valve would contribute more than 0.5 to Ri, ceramic trim is
            // suggested. Hardening is enough when just the untreated valve exceeds that, and it
            // does not replace an outlet hardening already suggested.
            if (vH * W[riCDAM] > 0.5L)
                SuggHardClass = haCeramicTrim;
            else if (vS * W[riCDAM] > 0.5L && SuggHardClass != haHardOutlet)
                SuggHardClass = haHardened;
            value[riCDAM] = ceramic ? vC : hardened ? vH : vS;
            active[riCDAM] = true;
        }
    }

    // Outlet velocity. The limit under cavitation is worked out also when the
    // item carries no risk; the item's value counts only when it is active.
    {
        // uA and uB make up the velocity item, while uC is an abrasion term that goes to the
        // cavitation damage item.
        Extended uA = 0, uB = 0, uC = 0;
        auto abrasiveTerms = [&](Extended u) {
            // Below a pressure difference of 1 the abrasion term fades with the root, down to 0.2:
            // dp = 0.25 gives 0.5.
            const Extended q = IsAvail(dp) && dp < 1 ? std::max<Extended>(0.2L, Root(dp)) : 1;
            if (IsAvail(u) && u > 3) uA = (u - 3) / u * W[riU2e10];
            Extended k = 1;
            if (HardClass == haHardened)
                k = 0.5L;
            else if (HardClass == haHardAngle || HardClass == haHardOutlet || ceramic)
                k = 0;
            uC = q * Ratio(W[riAbrasive], W[riCDAM]) * k;
            if (ceramic) uA *= 1 - M.Ceramic;
        };
        const bool abrasiveTrim = Abrasive && ValveClass < vcSpecial;
        if (active[riFLASHv]) {
            if (abrasiveTrim) abrasiveTerms(u1);
            // Without a speed of sound the choking margin is unknown.
            if (u2 > 0.6L * uMaxFlashing && IsAvail(cf2) && cf2 > 0) {
                // The sum equals (u2 - uMaxFlashing) / cf2 + 0.1, so the risk begins slightly
                // below the limit. With u2 = 60, uMaxFlashing = 50 and cf2 = 100, d is 0.2 and the
                // polynomial gives 0.1 + 0.2 = 0.3.
                const Extended d = (u2 / cf2 - 0.4L) + (0.5L - uMaxFlashing / cf2);
                uB = (d > 0 ? std::min<Extended>(5, 0.5L * d + 5 * d * d) : 0) *
                     Ratio(W[riU2Flash], W[riU2]);
            }
        } else {
            if (abrasiveTrim) {
                abrasiveTerms(u2);
            } else if (u2 > uMaxNoCav) {
                uA = Ratio(u2 - uMaxNoCav, u2) * W[IsAvail(PNV) && PNV > 60 ? riU2e10 : riU2e8];
                if (ceramic) uA *= 1 - M.Ceramic;
            }
            if (xF > zy) {
                // Rises from 0 at zy to 1 at Kc, more slowly with more stages: zy = 0.3, Kc = 0.7,
                // xF = 0.5 and n = 2 give 0.25. Since xF > zy holds here, testing xF > Kc first
                // also keeps Kc - zy from being zero or negative.
                const Extended fc =
                    xF > Kc ? 1 : std::pow((xF - zy) / (Kc - zy), static_cast<Extended>(n));
                const Extended xLimit =
                    ValveClass == vcMultiStageHD || ValveClass == vcSpecial ? x2 : x1;
                const Extended g = std::min<Extended>(1, Ratio(dp, xLimit * n));
                const Extended share = fc * g;
                // The permitted velocity falls from uMaxPartCav to uMaxCav as cavitation develops.
                // Limits of 5 and 3 with a share of 0.5 give 5 - 2 · 0.25 = 4.5.
                u2cav = uMaxPartCav - (uMaxPartCav - uMaxCav) * share * share;
                if (u2 > u2cav) {
                    const Extended h = W[riU2e5] - (W[riU2e5] - W[riU2e3]) * share;
                    // value[riCAV] is 0 unless the flow state is a cavitating one, so uB can be 0
                    // even when u2 exceeds u2cav.
                    uB = Ratio(u2 - u2cav, u2) * h * W[riCAV] * value[riCAV];
                }
            }
            if (Abrasive) {
                // Set after uB has been worked out, so it changes the reported limit but not the
                // risk.
                u2cav = 3;
                if (uC > 0) {
                    value[riCDAM] += uC;
                    active[riCDAM] = true;
                }
            }
        }
        value[riU2] = active[riU2] ? uA + uB : 0;
    }

    // The high-pressure part has already been added to riHDP, and leaving it here would count it
    // twice.
    value[riHHDP] = 0;
    value[riPOWER] = 0;
    // Placed last so that it overrides the suggestions of the table and the flashing block.
    if (Abrasive) SuggHardClass = haHardOutlet;

    Extended sum = 0;
    // The sum starts at riCDAM; cavitation as such enters Ri through the damage and velocity
    // items.
    for (int i = riCDAM; i <= riFLASHv; ++i)
        sum += W[static_cast<teRiIndexes>(i)] * value[i];
    if (!std::isfinite(sum)) sum = NA();
    for (int i = riCAV; i <= riFLASHv; ++i) {
        tRiItem& item = Items[static_cast<teRiIndexes>(i)];
        item.Active = active[i];
        item.Value = value[i];
    }
    // Besides reporting a negligible risk as 0, this keeps a zero sum from being divided by below.
    if (IsAvail(sum) && sum < 0.01L) {
        Ri = 0;
        return;
    }
    Ri = sum;
    if (IsNA(sum)) return;
    for (int i = riCDAM; i <= riFLASHv; ++i) {
        const auto index = static_cast<teRiIndexes>(i);
        // The weighted value over the sum, so the amounts of these items add up to 1.
        Items[index].Amount = W[index] * value[i] / sum;
    }
}
