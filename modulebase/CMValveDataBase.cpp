/*
 * Evaluates valve coefficients and styles from the arguments and, where one is passed, a valve
 * description. No function here reads a member of the module object, so results depend on the
 * inputs and on the data store inside that description. RefillTypicalData writes the typical
 * values and polynomials into that store, and Calculatefd later hands the same store to
 * CorrectedModifier7Fd, so the refill has to come first for a part-travel correction to match the
 * current style. The numeric functions report missing input by returning or assigning NA, which
 * callers must test for.
 */
#include "modulebase/CMValveDataBase.h"

#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "modulebase/CDSValves.h"
#include "modulebase/UDBControlValveInterface.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

using MathUtil::NA;

namespace {

using ExtendedAvail::AreAvail;
using ExtendedAvail::Finite;
using ExtendedAvail::IsAvail;

} // namespace

namespace CMValveDataBase {

TVisibleSwitchIndexes AvailableChars(teCVValveTypes ValveType) {
    if (ValveType == vtButterfly) return {ctEqualPercentage, ctLinear, ctModified_eq};
    return {ctEqualPercentage, ctLinear, ctModified_eq, ctOnOff};
}

void SetTrimSwitchIndex(TCalcListSwitch* TrimSwitch, TDNVDataListSwitch* ValveTypeSwitch) {
    if (!TrimSwitch || !ValveTypeSwitch) return;
    const tValveDescription* valve = ValveTypeSwitch->GetValveDescription();
    if (!valve || !valve->GetValveFound()) return;
    // The stored trim only has a meaning within one valve type, so the type switch's current
    // status goes into the lookup along with it.
    const int32_t detail = tValveDescription::SetValveTypeDetails(
        ValveTypeSwitch->GetSwitchStatus(), valve->GetValveTrim());
    if (detail < 0) {
        TrimSwitch->SetInputState(isUser);
        return;
    }
    TrimSwitch->SetSwitchStatus(detail);
    TrimSwitch->SetInputState(isDataBase);
}

} // namespace CMValveDataBase

Extended TCMValveDatabase::CalculateXfZPerforatedPlug(Extended dH, Extended Fd100, Extended Fd,
                                                      Extended Fl2, Extended kvs, Extended kv) {
    // Fd100 is required even when dH is given and the hole count is never derived from it.
    if (!AreAvail(Fd, Fd100, Fl2) || !(Fl2 > 0) || !(Fd > 0)) return NA();
    // The 5 mm apply only when dH, kvs and kv are all undefined. With Fl2 = 0.81 and Fd = 0.1 they
    // give 1650 · 0.005² / (0.9 · 0.01) = 4.58, hence xFz = 1/√9.08 = 0.33.
    Extended d = 5;
    if (IsAvail(dH))
        d = dH;
    else if (IsAvail(kvs) || IsAvail(kv))
        d = Calculatedh(Finite(1 / (Fd100 * Fd100)), kvs, kv);
    if (!IsAvail(d)) return NA();
    const Extended h = d / 1000;
    return Finite(1 / std::sqrt(4.5L + 1650 * h * h / (std::sqrt(Fl2) * Fd * Fd)));
}

Extended TCMValveDatabase::Calculatedh(Extended N0, Extended C, Extended kv) {
    // Only an exactly undefined C is replaced by 1.3 · kv; a C that is unavailable in some other
    // way ends in NA below, even with a valid kv.
    const Extended c = MathUtil::IsNAExact(C) && IsAvail(kv) ? 1.3L * kv : C;
    if (!AreAvail(N0, c) || !(N0 > 0)) return NA();
    // The exponent is the reciprocal of the one in CalculateN0, and both share the factor 5.51…;
    // change them together or the two functions stop being inverses. C = 100 through 100 holes
    // gives a ratio of 1 and so 5.51 mm.
    const Extended dH = Finite(5.5145664975878L * std::pow(c / N0, 0.49654562000682L));
    return IsAvail(dH) ? MathUtil::RoundSignificant(dH, 3) : NA();
}

Extended TCMValveDatabase::CalculateN0(Extended dH, Extended C, Extended kv) {
    const Extended c = MathUtil::IsNAExact(C) && IsAvail(kv) ? 1.3L * kv : C;
    if (!AreAvail(dH, c) || !(dH > 0)) return NA();
    // Rounding to a whole number absorbs the three-digit rounding of Calculatedh: 5.51 mm with C =
    // 100 gives 100.17, which returns to 100 holes.
    const Extended n = Finite(c / std::pow(dH / 5.5145664975878L, 2.0139136460135628806L));
    // Halves go to the even neighbour.
    return IsAvail(n) ? std::nearbyint(n) : NA();
}

void TCMValveDatabase::CorrectedModifier7Fd(Extended& xy, Extended x, Extended kv, Extended kvs,
                                            int32_t EqValveType, int32_t TrimType,
                                            teCvInwardFlow InwardFlow,
                                            const trValveDataStore& ValveDataStore) {
    xy = NA();
    if (!IsAvail(x)) return;
    // Testing the product makes a zero kv count as full opening too, just like a missing or zero
    // kvs. An opening above 1 is cut to 1.
    const Extended ratio =
        AreAvail(kv, kvs) && kv * kvs != 0 ? std::min(kv / kvs, 1.0L) : Extended(1);
    const Extended a =
        TStandardValveData::x75IEC(EqValveType, TrimType, int32_t(InwardFlow) + 1, kvs, vdFD);
    const Extended p = PolynomValue(ValveDataStore.fdPoly, ratio);
    // Without the typical data of the style there is nothing to scale by.
    if (!AreAvail(a, p)) return;
    // Up to the typical value a, Fd is scaled by p; above it a straight line runs from p·a at x =
    // a to 1 at x = 1, so the two branches meet and a full Fd stays 1. With a = 0.4 and p = 1.2, x
    // = 0.3 gives 0.36 and x = 0.7 gives 0.52 · 0.3 / 0.6 + 0.48 = 0.74. The test for a == 1 keeps
    // the divisor from being zero.
    Extended r = x <= a || a == 1 ? x * p : (1 - p * a) * (x - a) / (1 - a) + p * a;
    if (std::isnan(r) || r > 1) r = 1;
    if (r < 0) r = 0;
    xy = r;
}

void TCMValveDatabase::Calculatefd(Extended& fd, Extended Fd_75, Extended kv, Extended kvs,
                                   int32_t EqValveType, int32_t TrimType, teCvInwardFlow InwardFlow,
                                   bool fdFunc, const tValveDescription& ValveDescription) {
    fd = NA();
    try {
        if (fdFunc && ValveDescription.GetCurveValid(vmFd)) {
            // Without a usable kv/kvs the curve is read at 0.75, the opening Fd_75 refers to,
            // whereas CorrectedModifier7Fd assumes full opening in that case.
            Extended ratio = AreAvail(kv, kvs) && kvs != 0 ? kv / kvs : Extended(0.75L);
            ratio = std::min(ratio, 1.0L);
            bool outOfRange = false;
            const Extended v = ValveDescription.GetCurveValue(vmFd, ratio, outOfRange);
            fd = std::isnan(v) || (IsAvail(v) && v > 1) ? Extended(1) : v;
        } else if (AreAvail(Fd_75, kv, kvs)) {
            CorrectedModifier7Fd(fd, Fd_75, kv, kvs, EqValveType, TrimType, InwardFlow,
                                 ValveDescription.GetValveDataStore());
        } else {
            // With no opening to correct to, or no Fd_75, the given value passes through
            // unchanged, undefined included.
            fd = Fd_75;
        }
    } catch (const EMathError&) {
        fd = NA();
    }
}

void TCMValveDatabase::RefillTypicalData(tValveDescription& ValveDescription, int32_t ValveType,
                                         int32_t Detail, teCvInwardFlow InwardFlow,
                                         int32_t ValveClass, Extended kvs, Extended kv,
                                         Extended DNV, Extended nSt) {
    // Works on a copy, so fields not assigned below keep their earlier contents when the store is
    // written back.
    trValveDataStore store = ValveDescription.GetValveDataStore();
    // Type ordinals count from 0 and standard type IDs from 1, hence the + 1 here and the - 1 in
    // the detail lookup.
    const int32_t eqValveType = TStandardValveData::EquivalentValveTypeID(ValveType + 1);
    if (!TStandardValveData::StandardValveExists(eqValveType)) {
        // Clearing keeps the values of a previously chosen style from lingering; rw, Stp, Aeta and
        // AEtaL are left as they were.
        for (Extended* v : {&store.f1, &store.f2, &store.g1, &store.g2, &store.fl2, &store.zy,
                            &store.xt, &store.fd})
            *v = NA();
        store.flPoly.fill(NA());
        store.fdPoly.fill(NA());
        ValveDescription.SetValveDataStore(store);
        return;
    }
    // The detail list belongs to the equivalent type: globe, rotary,
    // butterfly, ball, axial.
    const bool hasDetails = eqValveType == 1 || eqValveType == 2 || eqValveType == 3 ||
                            eqValveType == 4 || eqValveType == 7;
    const int32_t trim =
        tValveDescription::GetValveTypedetails(eqValveType - 1, hasDetails ? Detail : 0);
    // A kv of 30 is taken as 75 % of the full coefficient and gives 40.
    const Extended calcKvs = IsAvail(kvs) ? kvs : IsAvail(kv) ? kv / 0.75L : Extended(25);
    tValveValuesRow row{};
    TStandardValveData::GetStandardData(eqValveType, trim, int32_t(InwardFlow) + 1, ValveClass,
                                        calcKvs, DNV, nSt, row, store.flPoly, store.fdPoly);
    store.f1 = row[vdF1];
    store.f2 = row[vdF2];
    store.g1 = row[vdG1];
    store.g2 = row[vdG2];
    store.fl2 = row[vdFLQ];
    store.zy = row[vdXFZ];
    store.xt = row[vdXT];
    store.fd = row[vdFD];
    store.rw = row[vdRw];
    store.Stp = row[vdStp];
    store.Aeta = row[vdAeta];
    store.AEtaL = row[vdAetaL];
    ValveDescription.SetValveDataStore(store);
}

tValveStyle TCMValveDatabase::CheckValveStyle(teCVValveTypes ValveType, int32_t GlobeType,
                                              int32_t ButterflyType, int32_t GlobeClass,
                                              Extended PN, bool BalancedTrim, bool /*Bellows*/) {
    tValveStyle style;
    // PN 60 itself still counts as standard; an undefined PN leaves the class undefined.
    const teCvValveClass byPressure = !IsAvail(PN) ? vcUndefined
                                      : PN <= 60   ? vcStandard
                                                   : vcHeavyDuty;
    teCvValveClass base = vcUndefined;
    switch (ValveType) {
    case vtGlobe:
    case vtAngleSeat:
    case vtAngle:
        style.BellowsPossible = true;
        switch (GlobeType) {
        case gdParabolicPlug:
            style.BalancedTrimPossible = true;
            style.GlobeClassVisible = true;
            // A balanced trim outranks both globe class and pressure: a stem-guided plug at PN 16
            // becomes heavy-duty with it and standard without it.
            if (BalancedTrim) {
                base = vcHeavyDuty;
                break;
            }
            switch (GlobeClass) {
            case gcStemGuided:
                base = byPressure;
                break;
            case gcShaftGuided:
            case gcDoubleGuided:
                base = vcHeavyDuty;
                break;
            default:
                base = vcUndefined;
                break;
            }
            break;
        case gdVPportPlug:
            base = vcHeavyDuty;
            break;
        case gdCageTrim:
        case gdMultiholePlug:
        case gdContourPlug:
            style.BalancedTrimPossible = true;
            base = vcHeavyDuty;
            break;
        case gdMultiChannel:
            style.BalancedTrimPossible = true;
            base = vcMultiStageHD;
            break;
        default:
            style.BalancedTrimPossible = true;
            base = vcUndefined;
            break;
        }
        break;
    case vtRotary:
    case vtAxial:
        base = vcHeavyDuty;
        break;
    case vtButterfly:
        switch (ButterflyType) {
        case bdEccentric:
        case bdDoubleEccentric:
        case bdTripleEccentric:
        case bdCentricReinforced:
            base = vcHeavyDuty;
            break;
        case bdSwingThrough70:
        case bdFlutedVane:
        case bdSwingThrough60:
        case bdSwingThrough90:
            base = byPressure;
            // The flag starts out true, so among these four discs only the fluted vane keeps it.
            style.FlowDirectionMatters = ButterflyType == bdFlutedVane;
            break;
        default:
            base = vcUndefined;
            break;
        }
        break;
    case vtBall:
    case vtSleevedPlugValves:
        style.FlowDirectionMatters = false;
        base = vcHeavyDuty;
        break;
    default:
        base = byPressure;
        break;
    }
    // The offered classes follow from the style's own class, leaving out those below it: a
    // heavy-duty style doesn't offer vcStandard. A style without a class of its own offers the
    // full range.
    switch (base) {
    case vcStandard:
        style.ValveClasses = {vcUndefined, vcStandard, vcMultiStageStd, vcMultiStageHD, vcSpecial};
        break;
    case vcHeavyDuty:
        style.ValveClasses = {vcUndefined, vcHeavyDuty, vcMultiStageStd, vcMultiStageHD, vcSpecial};
        break;
    case vcMultiStageStd:
        style.ValveClasses = {vcMultiStageStd, vcMultiStageHD, vcSpecial};
        break;
    case vcMultiStageHD:
        style.ValveClasses = {vcMultiStageHD, vcSpecial};
        break;
    default:
        style.ValveClasses = TEnumSet<teCvValveClass>::Range(vcUndefined, vcSpecial);
        break;
    }
    // The pressure serves as a fallback for the suggestion only. An unlisted globe detail at PN 40
    // offers every class and suggests vcStandard; without a PN the suggestion stays undefined.
    style.SuggValveClass = base == vcUndefined ? byPressure : base;
    return style;
}
