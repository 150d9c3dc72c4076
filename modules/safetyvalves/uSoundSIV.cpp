#include "modules/safetyvalves/uSoundSIV.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/UBasicCalculation.h"

#include <cmath>
#include <numbers>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

constexpr Extended cTwoPi = 2 * std::numbers::pi_v<Extended>;
// The API 521 level is given at 30 m from the outlet.
constexpr Extended cApiDistance = 30;

} // namespace

tSoundSIV::tSoundSIV(QObject* AOwner)
    : QObject(AOwner), fT(NA()), fQmMax(NA()), fDN2(NA()), fRho1(NA()), fRho2(NA()), fcfOut(NA()),
      fp1(NA()), fpu(NA()), fp0a(NA()), fM(NA()), fLw(NA()), fLA(NA()) {
    FCalcSet.AddRule(ixLevels, {ixQmMax, ixT, ixDN2, ixRho1, ixRho2, ixNorm, ixCalculatedPhase,
                                ixcfOut, ixp1, ixpu, ixp0a, ixUsePipe, ixM});
}

void tSoundSIV::Changed(bool Stored) {
    if (Stored) NotifyResultsGuarded(OnResultsChange, fActive, this);
}

void tSoundSIV::SetCalculatedPhase(teCalculatedPhase Value) {
    Changed(CalcSetStore::StorePlain(FCalcSet, fCalculatedPhase, Value, ixCalculatedPhase));
}
void tSoundSIV::SetNorm(TeSIVNorm Value) {
    Changed(CalcSetStore::StorePlain(FCalcSet, fNorm, Value, ixNorm));
}
void tSoundSIV::SetUsePipe(bool Value) {
    Changed(CalcSetStore::StorePlain(FCalcSet, fUsePipe, Value, ixUsePipe));
}
void tSoundSIV::SetT(Extended Value) {
    Changed(CalcSetStore::StoreTemperature(FCalcSet, fT, Value, ixT));
}
void tSoundSIV::SetQmMax(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fQmMax, Value, ixQmMax));
}
void tSoundSIV::SetDN2(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fDN2, Value, ixDN2));
}
void tSoundSIV::SetRho1(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fRho1, Value, ixRho1));
}
void tSoundSIV::SetRho2(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fRho2, Value, ixRho2));
}
void tSoundSIV::SetcfOut(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fcfOut, Value, ixcfOut));
}
void tSoundSIV::Setp1(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fp1, Value, ixp1));
}
void tSoundSIV::Setpu(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fpu, Value, ixpu));
}
void tSoundSIV::Setp0a(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fp0a, Value, ixp0a));
}
void tSoundSIV::SetM(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fM, Value, ixM));
}
void tSoundSIV::SetLw(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fLw, Value, ixLevels));
}
void tSoundSIV::SetLA(Extended Value) {
    Changed(CalcSetStore::StoreNumber(FCalcSet, fLA, Value, ixLevels));
}

void tSoundSIV::Levels() {
    if (FCalcSet.GetValid(ixLevels)) return;
    FCalcSet.MakeValid(ixLevels);
    fLw = NA();
    fLA = NA();
    if (fCalculatedPhase == cpLiquid) return;
    CalculateLA(fLw, fLA, fQmMax, fT, fDN2, fRho1, fRho2, fp1, fpu, fp0a, fcfOut, fM, fNorm,
                fUsePipe);
}

Extended tSoundSIV::GetLw() {
    Levels();
    return fLw;
}

Extended tSoundSIV::GetLA() {
    Levels();
    return fLA;
}

Extended tSoundSIV::Y(Extended pHigh, Extended pLow) {
    return CalcSetStore::Computed([&]() -> Extended {
        if (!AreAvail({pHigh, pLow}) || pLow <= 0 || pLow >= pHigh) return NA();
        const Extended r = pHigh / pLow;
        if (r <= 1.5L) return 28.5L;
        if (r <= 2.9L) return 28.5L + 25.6L * std::log10(r / 1.5L) / std::log10(2.9L / 1.5L);
        return 54.1L + 2.7L * std::log10(r / 2.9L) / std::log10(10 / 2.9L);
    });
}

void tSoundSIV::CalculateLA(Extended& Lw, Extended& LA, Extended QmMax, Extended T, Extended DN2,
                            Extended Rho1, Extended Rho2, Extended p1, Extended pu, Extended p0a,
                            Extended cfOut, Extended M, TeSIVNorm Norm, bool UsePipe) {
    Lw = NA();
    LA = NA();
    const Extended T0 = uWSConst::cPhysics.tn;
    // A level that is not a number leaves the levels as they stand.
    auto put = [](Extended& Level, Extended Value) {
        if (!IsAvail(Value)) return false;
        Level = Value;
        return true;
    };
    switch (Norm) {
    case svAd2000A2:
        if (AreAvail({QmMax, T}) && QmMax > 0 && T + T0 > 0 &&
            put(Lw, 17 * std::log10(QmMax / 1000) + 50 * std::log10(T + T0) - 15))
            put(LA, Lw - 10 * std::log10(cTwoPi));
        return;
    case svISO4126: {
        if (!AreAvail({DN2, Rho1, Rho2, QmMax})) return;
        const Extended w = UBasicCalculation::FlowVelocity(QmMax, Rho2, DN2);
        if (!IsAvail(w) || w <= 0 || DN2 <= 0 || Rho1 <= 0) return;
        if (put(Lw,
                20 * std::log10(DN2 / 1000) - 10 * std::log10(1 / Rho1) + 80 * std::log10(w) - 53))
            put(LA, Lw - 10 * std::log10(cTwoPi));
        return;
    }
    case svAPI520:
    case svASME_VIII:
    case svASME_XIII: {
        const bool outletLine = UsePipe && IsAvail(p0a);
        const Extended c = outletLine ? p0a : pu;
        if (AreAvail({QmMax, p1, c, T, M}) && p1 > c && c >= 0 && M > 0 && T + T0 > 0)
            put(Lw, 10 * std::log10(std::pow((T + T0) / M, 1.2L) * std::pow((p1 - c) / p1, 3.6L) *
                                    std::pow(QmMax / 3600, 2)) +
                        126);
        if (!AreAvail({p1, pu, cfOut, QmMax}) || QmMax <= 0 || cfOut <= 0) return;
        Extended y = NA();
        if (outletLine) {
            const Extended inValve = Y(p1, p0a), inLine = Y(p0a, pu);
            y = IsAvail(inLine) && IsAvail(inValve) ? UBasicCalculation::SumNoise({inValve, inLine})
                                                    : inValve;
        } else {
            y = Y(p1, pu);
        }
        if (!IsAvail(y)) return;
        const Extended L30 = y + 10 * std::log10(0.5L * QmMax / 3600 * cfOut * cfOut);
        if (!put(LA, L30 + 20 * std::log10(cApiDistance))) return;
        if (!IsAvail(Lw)) put(Lw, LA + 10 * std::log10(cTwoPi));
        return;
    }
    }
}
