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

// The result, or the undefined value when it is not a finite number (a
// zero density among the operands).
Extended Finite(Extended Value) {
    return std::isfinite(Value) ? Value : NA();
}

} // namespace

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

Extended TNPSH::Store(int32_t Index, Extended Value) {
    fValues[std::size_t(Index)] = Value;
    FCalcSet.HasChanged(Index);
    return Value;
}

Extended TNPSH::VesselPressure() const {
    const Extended ps = Value(cips), pL = Value(cipL);
    if (IsAvail(ps) && IsAvail(pL)) return ps - uWSConst::cPhysics.pn + pL;
    return ps;
}

Extended TNPSH::PressureHead() const {
    const Extended p = VesselPressure(), pv = Value(ciPv1), rho = Value(ciRho1);
    if (!AreAvail({p, pv, rho})) return NA();
    return Finite((p - pv) * cPaPerBar / (rho * cG));
}

Extended TNPSH::GetHvs() {
    if (FCalcSet.GetValid(ciHvs)) return Value(ciHvs);
    const Extended dpl = Value(ciDPl), dpz = Value(ciDPZeta), rho = Value(ciRho1);
    Extended r = NA();
    if (FShowNPSH && AreAvail({dpl, dpz, rho})) r = Finite((dpl + dpz) * cPaPerBar / (rho * cG));
    return Store(ciHvs, r);
}

Extended TNPSH::GetNPSH() {
    if (FCalcSet.GetValid(ciNPSH)) return Value(ciNPSH);
    const Extended hvs = GetHvs(), head = PressureHead(), h = Value(ciH);
    Extended r = NA();
    if (FShowNPSH && IsAvail(Value(cips)) && AreAvail({hvs, head, h})) {
        const Extended v = IsAvail(Value(cive)) ? Value(cive) : 0;
        // The sign of the entered height does not matter: the mode says
        // whether the level lies below or above the pump.
        const Extended height = FOperatingMode == omSupply ? -std::fabs(h) : std::fabs(h);
        r = Finite(head + v * v / (2 * cG) - hvs - height);
    }
    return Store(ciNPSH, r);
}

Extended TNPSH::GetHms() {
    if (FCalcSet.GetValid(ciHms)) return Value(ciHms);
    const Extended hvs = GetHvs(), head = PressureHead();
    Extended r = NA();
    if (FShowNPSH && FOperatingMode == omSuction && IsAvail(Value(cips)) && AreAvail({hvs, head}))
        r = Finite(head - hvs);
    return Store(ciHms, r);
}
