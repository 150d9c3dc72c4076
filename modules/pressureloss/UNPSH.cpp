/*
 * Computes the loss head, the NPSH and the largest suction height from stored inputs. Setters
 * store a value and notify; getters compute on demand through the cache, whose rules say which
 * inputs outdate a result. GetNPSH and GetHms both build on GetHvs and PressureHead.
 */
#include "modules/pressureloss/UNPSH.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Standard gravity (m/s²) and Pa per bar.
constexpr Extended cG = 9.80665L;
constexpr Extended cPaPerBar = 100000;

} // namespace

// A value read by a getter but absent from its rule would leave an outdated result in the cache.
// NPSH and Hms name Hvs in place of the losses behind it.
TNPSH::TNPSH(QObject* AOwner) : QObject(AOwner) {
    TCalcSet& s = FCalcSet;
    s.AddRule(ciHvs, {ciShowNPSH, ciDPl, ciDPZeta, ciRho1});
    s.AddRule(ciNPSH, {ciShowNPSH, ciOperatingMode, cips, cipL, ciPv1, ciRho1, cive, ciHvs, ciH});
    s.AddRule(ciHms, {ciShowNPSH, ciOperatingMode, cips, cipL, ciPv1, ciRho1, ciHvs});
}

TNPSH::~TNPSH() = default;

void TNPSH::SetNumber(int32_t Index, Extended Value) {
    if (CalcSetStore::StoreNumber(FCalcSet, fValues[std::size_t(Index)], Value, Index))
        DoOnResultsChange(this);
}

void TNPSH::SetShowNPSH(bool Value) {
    if (CalcSetStore::StorePlain(FCalcSet, FShowNPSH, Value, ciShowNPSH)) DoOnResultsChange(this);
}

void TNPSH::SetOperatingMode(teOperatingMode Value) {
    if (CalcSetStore::StorePlain(FCalcSet, FOperatingMode, Value, ciOperatingMode))
        DoOnResultsChange(this);
}

void TNPSH::DoOnResultsChange(QObject* Sender) {
    NotifyResultsGuarded(OnResultsChange, FActive, Sender);
}

// With pL equal to pn the correction vanishes; without pL, ps is used as entered.
Extended TNPSH::VesselPressure() const {
    const Extended ps = Value(cips), pL = Value(cipL);
    if (IsAvail(ps) && IsAvail(pL)) return ps - uWSConst::cPhysics.pn + pL;
    return ps;
}

// For example, 1 bar above vapour pressure at 1000 kg/m³ gives about 10.2 m.
Extended TNPSH::PressureHead() const {
    const Extended p = VesselPressure(), pv = Value(ciPv1), rho = Value(ciRho1);
    if (!AreAvail({p, pv, rho})) return NA();
    return CalcSetStore::Checked((p - pv) * cPaPerBar / (rho * cG));
}

Extended TNPSH::GetHvs() {
    return CalcSetStore::Cached(FCalcSet, fValues[ciHvs], ciHvs, [&]() -> Extended {
        const Extended dpl = Value(ciDPl), dpz = Value(ciDPZeta), rho = Value(ciRho1);
        if (!FShowNPSH || !AreAvail({dpl, dpz, rho})) return NA();
        return (dpl + dpz) * cPaPerBar / (rho * cG);
    });
}

// A missing ve counts as zero. With head 10.2, ve 2, Hvs 3.06 and H 3, suction gives about 4.34 m
// and supply 10.34 m.
Extended TNPSH::GetNPSH() {
    return CalcSetStore::Cached(FCalcSet, fValues[ciNPSH], ciNPSH, [&]() -> Extended {
        const Extended hvs = GetHvs(), head = PressureHead(), h = Value(ciH);
        if (!FShowNPSH || !IsAvail(Value(cips)) || !AreAvail({hvs, head, h})) return NA();
        const Extended v = IsAvail(Value(cive)) ? Value(cive) : 0;
        // The sign of the entered height does not matter: the mode says
        // whether the level lies below or above the pump.
        const Extended height = FOperatingMode == omSupply ? -std::fabs(h) : std::fabs(h);
        return head + v * v / (2 * cG) - hvs - height;
    });
}

// This is the height at which NPSH, without its velocity term, reaches zero: 10.2 - 3.06 = 7.14 m.
Extended TNPSH::GetHms() {
    return CalcSetStore::Cached(FCalcSet, fValues[ciHms], ciHms, [&]() -> Extended {
        const Extended hvs = GetHvs(), head = PressureHead();
        if (!FShowNPSH || FOperatingMode != omSuction || !IsAvail(Value(cips)) ||
            !AreAvail({hvs, head}))
            return NA();
        return head - hvs;
    });
}
