// The gas and vapour computations of the reliability index: the index with
// its six weighted risk items and the hardening suggestion, and the
// valve-class and sub-class suggestion.
#include "modulebase/uReliability.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using uReliability::IsStandardClass;

namespace {

// A limit of 0 leaves the term out instead of dividing by it.
Extended Ratio(Extended a, Extended b) {
    // Two zero arguments also give 0 here rather than NaN, which would otherwise spread into the
    // sum of the index.
    return b == 0 ? 0 : a / b;
}

Extended Poly(std::initializer_list<Extended> c, Extended x) {
    Extended sum = 0, power = 1;
    for (Extended ci : c) {
        // The coefficients run from the constant term upwards, and power holds x to the i-th at
        // step i. With c = {1, 2, 3} and x = 2 the sum is 1 + 4 + 12 = 17.
        sum += ci * power;
        power *= x;
    }
    return sum;
}

// Evaporation item: the flow-area term (argument 100·kv/Seat²) and the Mach-number term.
Extended PA(Extended A) {
    // The result is a base-10 logarithm, which the caller raises 10 to: A = 0 gives 10^-0.30103,
    // about 0.5.
    return Poly({-0.301029995663222L, -0.271158050945056L, 0.0554197440010703L,
                 -0.00649152253285759L, 0.000390274450991954L, -0.00000919459264454841L},
                A);
}

Extended PM(Extended Ma) {
    return Poly({0.199364977174283L, 0.0541188692504307L, 0.687851164692288L, -2.07894377462401L,
                 2.63788091614659L},
                Ma);
}

// Pipe-stress factor of an outlet Mach number, 0..5.
Extended FM(Extended Ma) {
    const Extended f =
        Poly({-0.182099985L, 0.237781934L, 19.18986618L, -35.50257231L, 19.25702418L}, Ma);
    // The finite test has to come first, since std::clamp would pass a NaN through. Ma = 0 gives
    // -0.18 and is raised to 0, while Ma = 1 gives 3.
    return std::isfinite(f) ? std::clamp<Extended>(f, 0, 5) : 0;
}

// The power passed into the valve of the total W: W·ln(1/(1 − xCR))/ln(1/(1 − xF)).
Extended ValvePower(Extended W, Extended xF, Extended xCR) {
    if (!AreAvail({W, xF, xCR})) return NA();
    try {
        // With xF = 0.75 and xCR = 0.5 the quotient is ln 2 / ln 4, so half of W stays in the
        // valve. At xF = xCR it is the whole of W.
        const Extended v = W * MathUtil::Quot(MathUtil::lne(MathUtil::Quot(1, 1 - xCR)),
                                              MathUtil::lne(MathUtil::Quot(1, 1 - xF)));
        return std::isfinite(v) ? v : NA();
    } catch (const Exception&) {
        // An arithmetic exception ends as NA, and the pipe item of CalculateRig then stays 0
        // instead of the whole calculation failing.
        return NA();
    }
}

// The inputs that stay the same while ValvePowerItem is tried with different valve classes, as the
// class suggestion does for heavy duty and standard.
struct TPowerInputs {
    Extended W, xF, xCR, n, Seat, PNV;
    bool Abrasive;
    teCvHardClass HardClass;
};

// The valve power item for a valve class; may suggest a hardening class.
Extended ValvePowerItem(const TPowerInputs& In, teCvValveClass ValveClass, const tRigWeight& Wg,
                        teCvHardClass& SuggHardClass) {
    // This stands before the class test, so abrasive media lead to the suggestion for vcSpecial as
    // well.
    if (In.Abrasive) SuggHardClass = haHardened;
    Extended v = 0;
    if (ValveClass != vcSpecial) {
        const bool choked = AreAvail({In.xF, In.xCR}) && In.xF > In.xCR;
        teRigTriggerIndexes limit = rigWvH;
        // Abrasive media on a trim that is neither hardened nor ceramic take precedence over the
        // valve class in the choice of the limit.
        if (In.Abrasive && !uReliability::IsHardened(In.HardClass) &&
            !uReliability::IsCeramic(In.HardClass))
            limit = rigWvA;
        else if (IsStandardClass(ValveClass))
            limit = rigWvS;
        const Extended t = tReliability::GetMaxPower(In.Seat, In.PNV, In.xF, In.xCR, choked, limit);
        // The risk is the part of W above the limit, relative to W: W = 500 and t = 400 give 0.2
        // times the weight. At or below the limit it is 0.
        if (IsAvail(In.W) && In.W > t) v = (In.W - t) * Ratio(Wg[rigPWRv], In.W);
        // Abrasive media add a surcharge even below the limit. It grows with W/t, 0.05 at half the
        // limit, and stops at 0.1; a limit that is not positive gives the full 0.1.
        if (In.Abrasive && IsAvail(In.W))
            v += t > 0 ? std::min<Extended>(0.1L, 0.1L * In.W / t) : 0.1L;
        // The stages share the load, so both the excess and the abrasive surcharge are divided by
        // n. The soft-trim surcharge below is added afterwards and is not divided.
        if (ValveClass == vcMultiStageHD) v = Ratio(v, In.n);
    }
    if (In.Abrasive && uReliability::IsSoft(In.HardClass)) v += 1;
    return v;
}

// The quadratic through (c, 0), (h, 1) and (1.3, 5).
Extended MachQuadratic(Extended Ma, Extended c) {
    // h is the Mach number at which the risk reaches 1, derived from the threshold c. For c = 0.3
    // it is 0.419 + 0.2463 - 0.0107, about 0.655.
    const Extended h = 0.419L + 0.821L * c - 0.119L * c * c;
    const Extended top = 1.3L;
    // Lagrange form: l1 is 1 at h and 0 at c and 1.3, l2 is 1 at 1.3 and 0 at c and h. If two of
    // the points coincide the division is not finite, and the result becomes 0.
    const Extended l1 = (Ma - c) * (Ma - top) / ((h - c) * (h - top));
    const Extended l2 = (Ma - c) * (Ma - h) / ((top - c) * (top - h));
    const Extended q = l1 + 5 * l2;
    return std::isfinite(q) ? q : 0;
}

} // namespace

// The items are worked out one by one into value[] with their weights already applied, so Ri is
// their plain sum, unlike in CalculateRi, which weights while summing. The hardening suggestions
// made on the way are all haHardened, so a later item cannot weaken an earlier one.
void tReliability::CalculateRig(Extended& Ri, tRigItems& Items, teCvHardClass& SuggHardClass,
                                Extended& u2cav, Extended t1, Extended p1, Extended p2, Extended tv,
                                Extended W, Extended xF, Extended xCR, Extended Ma, Extended LpAeV,
                                Extended kv, Extended nStages, Extended Seat, Extended PNV,
                                bool Abrasive, bool UseResistors, bool LeakageCheck,
                                bool NoDownstreamPipe, TECVFlowState FlowState,
                                teCvValveClass ValveClass, teCvHardClass HardClass,
                                int32_t /*EqValveType*/, int32_t /*TrimType*/,
                                teCvInwardFlow /*InwardFlow*/, teCVValveTypes /*ValveType*/) {
    SuggHardClass = haNA;
    u2cav = NA();
    // Without these inputs there is no index, and the items are reset so that the caller sees no
    // results of an earlier call. A missing LpAeV does not stop the calculation; the sound item
    // just stays 0.
    if (!AreAvail({kv, p1, p2, xF, xCR, Ma}) || FlowState == fsUndefined) {
        Ri = NA();
        for (tRiItem& item : Items.Items)
            item = tRiItem{};
        return;
    }
    const tRiTables& T = uReliability::CurrentTables();
    const tRigTriggersArray& G = T.RigTriggers;
    const tRigWeight& Wg = T.RigWeight;
    const tRigMitigate& Mg = T.RigMitigate;
    const bool hardened = uReliability::IsHardened(HardClass);
    const bool ceramic = uReliability::IsCeramic(HardClass);
    const bool soft = uReliability::IsSoft(HardClass);
    const bool standard = IsStandardClass(ValveClass);
    const bool choked = xF > xCR;
    const Extended dp = p1 - p2;
    auto limit = [&](teRigTriggerIndexes t) { return GetMaxPower(Seat, PNV, xF, xCR, choked, t); };

    Extended value[cRigRangeCount] = {};

    // Too little superheat.
    if (AreAvail({t1, tv, kv, Seat, Ma}) && t1 - tv < G[rigDT]) {
        // Small pressure differences damp the item: dp = 4 gives 0.4, dp of 10 or more gives 1,
        // and 0.1 is the floor.
        const Extended w = std::min<Extended>(1, std::max<Extended>(0.1L, dp / 10));
        const Extended A = Ratio(100 * kv, Seat * Seat);
        Extended C = std::pow(10.0L, PA(A)) * w;
        Extended D = PM(Ma) * w;
        // The share grows as the superheat shrinks: half of the trigger gives 0.5, t1 = tv gives
        // 1, and t1 below tv gives more than 1.
        const Extended share = 1 - Ratio(t1 - tv, G[rigDT]);
        Extended m = share * Wg[rigEVAP] * (C + D);
        // The suggestion comes from the unmitigated value, so it does not vanish once the valve is
        // already hardened. The credit for the present trim follows below.
        if (m > 0.1L) SuggHardClass = haHardened;
        if (hardened || HardClass == haCeramicTrim) {
            C *= 1 - Mg.Hard;
            if (HardClass == haCeramicTrim) C *= 1 - Mg.Ceramic;
            D = std::max<Extended>(0, D - 0.3L);
            m = share * Wg[rigEVAP] * (C + D);
        } else if (soft) {
            m += 1;
        } else if (HardClass == haCeramicBody) {
            m = 0;
        }
        // A value that is not finite is dropped here, so this item cannot turn the whole index
        // into NA.
        value[rigEVAP] = std::isfinite(m) ? std::min<Extended>(5, m) : 0;
    }

    // Seat tightness at high temperature and high power loss.
    if (LeakageCheck) {
        const Extended a =
            SeatHighW(W, Seat, PNV, xF, xCR) ? Ratio(W - limit(rigMaxW), W) * Wg[rigHIGHW] : 0;
        // The excess temperature is related to the absolute temperature, hence 273.15: t1 = 500 °C
        // with a limit of 400 °C gives 100 / 773.15, about 0.13 before the weight.
        const Extended b = SeatHighT(t1) ? (t1 - G[rigMaxT]) / (t1 + 273.15L) * Wg[rigHIGHT] : 0;
        Extended e = a + b;
        if (e > 0.1L) SuggHardClass = haHardened;
        if (hardened || ceramic) e *= 1 - Mg.Hard;
        if (ceramic) e *= 1 - Mg.Ceramic;
        // The power part and the temperature part share this one item. Each already carries its
        // own weight.
        value[rigHIGHT] = e;
    }

    // Sound level.
    if (IsAvail(LpAeV) && (LpAeV > G[rigSPLH] || (LpAeV > G[rigSPLS] && standard))) {
        // Each polynomial takes the excess over the trigger of its own class group. Valve classes
        // covered by neither branch keep 0, even above the trigger.
        if (standard)
            value[rigSPL] =
                std::max<Extended>(0, T.RigLpAePolySTD.Value(LpAeV - G[rigSPLS])) * Wg[rigSPL];
        else if (ValveClass == vcHeavyDuty || ValveClass == vcMultiStageStd)
            value[rigSPL] =
                std::max<Extended>(0, T.RigLpAePolyHD.Value(LpAeV - G[rigSPLH])) * Wg[rigSPL];
    }

    // Outlet Mach number.
    {
        // c is the Mach number from which the risk starts. For abrasive media it depends on the
        // valve class and on the hardening, otherwise on the valve class alone.
        Extended c;
        if (Abrasive) {
            if (ValveClass == vcSpecial)
                c = G[rigMaH];
            else if (HardClass == haHardAngle || HardClass == haHardOutlet ||
                     HardClass == haCeramicBody)
                c = G[rigMaS];
            else
                c = G[rigMaA];
        } else {
            c = standard ? G[rigMaS] : G[rigMaH];
        }
        // At or below c the quadratic must not be used, as it is only meant to rise from its zero
        // at c. From 1.3 on the item is 5 whatever the weight.
        if (!(Ma > c))
            value[rigMA] = 0;
        else if (Ma >= 1.3L)
            value[rigMA] = 5;
        else
            value[rigMA] = std::min<Extended>(5, Wg[rigMA] * MachQuadratic(Ma, c));
    }

    // Power loss in the valve.
    const TPowerInputs power{W, xF, xCR, nStages, Seat, PNV, Abrasive, HardClass};
    value[rigPWRv] = ValvePowerItem(power, ValveClass, Wg, SuggHardClass);

    // Power passed on to the pipe.
    if (ValveClass != vcSpecial && !NoDownstreamPipe && !UseResistors) {
        Extended C, B;
        // With abrasive media the lower part of the decision is reached just by valves with a hard
        // angle body, hard outlet or ceramic body, which are then judged like clean service.
        if (Abrasive && HardClass != haHardAngle && HardClass != haHardOutlet &&
            HardClass != haCeramicBody) {
            C = limit(rigWvA);
            B = G[rigWpA];
        } else if (standard) {
            C = limit(rigWvS);
            B = G[rigWpS];
        } else {
            C = limit(rigWvH);
            B = limit(rigWpH);
        }
        const Extended Wv = ValvePower(W, xF, xCR);
        Extended v = 0;
        if (AreAvail({Wv, W, Ma})) {
            // D is the share of the power the pipe may take, Gp the share it does take. With W =
            // 1000 and Wv = 600, Gp is 0.4; with D = 0.25, J is 0.15 and the polynomial below
            // gives 0.07 + 0.06 = 0.13.
            const Extended D = Ratio(B, C);
            const Extended Gp = 1 - Ratio(Wv, W);
            if (Gp > D) {
                Extended H = FM(Ma);
                // Abrasive wear without a resistant outlet is modelled by tripling the Mach
                // number: Ma = 0.2 raises the factor from 0.38 to about 1.70.
                if (Abrasive) {
                    if (HardClass == haCeramicBody)
                        H = FM(Ma) * (1 - Mg.Ceramic);
                    else if (HardClass != haHardOutlet && HardClass != haCeramicTrim)
                        H = FM(3 * Ma);
                }
                if (H > 0) {
                    const Extended J = Gp - D;
                    v = Wg[rigPWRp] * H * (0.46667L * J + 2.6667L * J * J);
                }
            }
        }
        value[rigPWRp] = std::min<Extended>(5, v);
    }

    Extended sum = 0;
    for (int i = rigEVAP; i <= rigPWRp; ++i) {
        tRiItem& item = Items[static_cast<teRigIndexes>(i)];
        item.Value = value[i];
        item.Active = value[i] > 0 || std::isnan(value[i]);
        sum += value[i];
    }
    // Value and Active are already stored at this point, so the caller can still see which item
    // made the sum undefined.
    if (!std::isfinite(sum)) {
        Ri = NA();
        return;
    }
    // Returning here also avoids dividing by a sum of zero when the shares are formed.
    if (sum < 0.01L) {
        Ri = 0;
        return;
    }
    Ri = sum;
    for (int i = rigEVAP; i <= rigPWRp; ++i)
        Items[static_cast<teRigIndexes>(i)].Amount = value[i] / sum;
}

// The valve class is settled in stages, a later stage overriding an earlier one: abrasion or
// noise, then Mach number, then power. The sub-class SC is worked out separately at the end from
// row and column tests.
void tReliability::CalculateSuggValveClassGas(teCvValveClass& ValveClass, teSubClasses& SC,
                                              Extended LpAeV, Extended W, Extended xF, Extended xCR,
                                              Extended Ma, Extended nStages, Extended Seat,
                                              Extended PNV, bool /*Corrosive*/, bool Abrasive,
                                              bool /*UseResistors*/, bool /*NoDownstreamPipe*/,
                                              bool /*LeakageCheck*/, teCvHardClass HardClass,
                                              TECVFlowState /*FlowState*/) {
    ValveClass = vcUndefined;
    SC = cEmptyClass;
    const tRiTables& T = uReliability::CurrentTables();
    const tRigTriggersArray& G = T.RigTriggers;
    const bool choked = AreAvail({xF, xCR}) && xF > xCR;
    auto limit = [&](teRigTriggerIndexes t) { return GetMaxPower(Seat, PNV, xF, xCR, choked, t); };

    if (Abrasive && !uReliability::IsHardened(HardClass) && !uReliability::IsCeramic(HardClass)) {
        ValveClass = vcHeavyDuty;
    } else {
        if (AreAvail({xF, xCR})) {
            // An unknown sound level counts as loud in choked flow and leads to heavy duty, but as
            // quiet below choking, where standard remains.
            if (choked)
                ValveClass = IsNA(LpAeV) || LpAeV > G[rigSPLS] ? vcHeavyDuty : vcStandard;
            else
                ValveClass = IsAvail(LpAeV) && LpAeV > G[rigSPLH] ? vcHeavyDuty : vcStandard;
        }
        if (IsAvail(Ma) && Ma > G[rigMaS]) ValveClass = vcHeavyDuty;
    }

    if (AreAvail({W, xF, xCR})) {
        const TPowerInputs power{W, xF, xCR, nStages, Seat, PNV, Abrasive, HardClass};
        teCvHardClass discarded = haNA;
        // Both classes are tried with the same inputs. Exceeding the power limit is not enough,
        // the risk must also be noticeable: without abrasion and with a weight of 1, W at 1.1
        // times the limit gives 0.09, below both thresholds.
        const Extended pHD = ValvePowerItem(power, vcHeavyDuty, T.RigWeight, discarded);
        const Extended pStd = ValvePowerItem(power, vcStandard, T.RigWeight, discarded);
        if (W > limit(rigWvH) && pHD > 0.35L)
            ValveClass = vcSpecial;
        else if (W > limit(rigWvS) && pStd > 0.2L)
            ValveClass = vcHeavyDuty;
    }

    // The undefined value counts as larger than every limit here.
    const int32_t c = xF > xCR ? (LpAeV > G[rigSPLS] ? 2 : 3) : (LpAeV > G[rigSPLH] ? 1 : 0);
    // The rows are tested from the highest power down and the first hit counts. Row 1 depends on
    // the sound level, not on power.
    int32_t r = 0;
    if (W > limit(rigWvH) + 500)
        r = 4;
    else if (W > limit(rigMaxW))
        r = 3;
    else if (W > limit(rigWvS))
        r = 2;
    else if (LpAeV > G[rigSPLH])
        r = 1;
    SC = {r, c};
}
