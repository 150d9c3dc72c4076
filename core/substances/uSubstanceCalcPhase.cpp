// Phase of the medium, the water content of a moist gas and the densities
// of dry and moist gases.
#include "core/substances/uSubstanceCalc.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSet.h"
#include "core/substances/uExtSubstances.h"

#include <QMutex>
#include <QMutexLocker>

using MathUtil::AreAvail;
using MathUtil::Equal;
using MathUtil::EqualTemp;
using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;
using MathUtil::Quot;
namespace I = SCIdx;

namespace {

constexpr Extended cT0 = uWSConst::cPhysics.tn;
constexpr Extended cPN = uWSConst::cPhysics.pn;
// Specific gas constant of water vapour, J/(kg K).
constexpr Extended cRWater = uWSConst::cWaterValues.r * 1000;
// Density of water vapour at the normal state, kg/m³.
constexpr Extended cRhoWN = uWSConst::cWaterValues.RhoN;

// The water engine is shared by every medium of the process and keeps the
// temperature of its last caller: setting it and reading the pressure must
// not interleave with another thread's.
QMutex& WaterEngineLock() {
    static QMutex lock;
    return lock;
}

Extended Finite(Extended x) {
    return IsAvail(x) ? x : NA();
}

} // namespace

namespace uSubstanceCalc {

teCalculatedPhase CalculatePhaseOf(Extended T, Extended Tc, Extended P, Extended Pv, Extended Pc) {
    if (AreAvail({T, Tc}) && (T >= Tc || EqualTemp(T, Tc, 3))) {
        if (AreAvail({P, Pv}) && Equal(Pv, P, 3) && EqualTemp(T, Tc, 3)) return cpSaturated;
        if (IsNA(P) || IsNA(Pc) || P < Pc) return cpGas;
        return cpSuperCritical;
    }
    if (!AreAvail({T, P, Pv})) return cpUndef;
    if (Equal(Pv, P, 3)) return cpSaturated;
    return P < Pv ? cpGas : cpLiquid;
}

void DensityDryGas(Extended& Rho, Extended Z, Extended Ri, Extended P, Extended T, bool&) {
    if (!AreAvail({P, Ri, T})) {
        Rho = NA();
        return;
    }
    const Extended z = IsAvail(Z) ? Z : 1;
    Rho = Finite(P * 100000 / (Ri * z * (T + cT0)));
}

void WetGasCorrection(Extended& Rho, Extended RhoDry, Extended Ri, Extended P, Extended PvW,
                      Extended PhiRel, bool& OutOfRange) {
    Rho = NA();
    if (!AreAvail({RhoDry, Ri, P, PvW, PhiRel})) return;
    try {
        Extended rho;
        if (PhiRel < 100) {
            rho = (1 - PvW * PhiRel / (100 * P) * (1 - Ri / cRWater)) * RhoDry;
        } else {
            // More water than the gas can hold: saturated.
            rho = (1 - PvW / P * (1 - Ri / cRWater)) * RhoDry;
            OutOfRange = true;
        }
        rho = Finite(rho);
        if (IsAvail(rho) && rho >= 0) Rho = rho;
    } catch (...) {
        Rho = NA();
    }
}

void DensityWetGas(Extended& Rho, Extended Z, Extended Ri, Extended P, Extended T, Extended PvW,
                   Extended PhiRel, bool& OutOfRange) {
    Rho = NA();
    if (!AreAvail({P, Ri, T, PvW, PhiRel})) return;
    Extended dry;
    DensityDryGas(dry, Z, Ri, P, T, OutOfRange);
    WetGasCorrection(Rho, dry, Ri, P, PvW, PhiRel, OutOfRange);
}

void RelativeHumidity(Extended& PhiRel, TEHumidityType HumidityType, Extended XSpec, Extended FnF,
                      Extended FnTr, Extended FF, Extended P, Extended T, Extended PvW,
                      Extended RhoN) {
    if (HumidityType == htRelative) return;
    PhiRel = NA();
    try {
        Extended phi = NA();
        switch (HumidityType) {
        case htRelative:
            break;
        case htSpecific:
            // Partial pressure of the water from its mass ratio; the ratio of
            // the normal densities stands for Ri/Rw.
            if (AreAvail({XSpec, P, PvW, RhoN}))
                phi = Quot(100 * XSpec * P, (XSpec + Quot(cRhoWN, RhoN)) * PvW);
            break;
        case htAbsoluteHnMoist:
            if (AreAvail({FnF, P, PvW})) phi = Quot(100 * FnF * P, cRhoWN * PvW);
            break;
        case htAbsoluteHnDry:
            if (AreAvail({FnTr, P, PvW})) phi = Quot(100 * FnTr * P, (FnTr + cRhoWN) * PvW);
            break;
        case htAbsoluteHMoist:
            if (AreAvail({FF, T, PvW})) phi = Quot(100 * FF * cPN * (T + cT0), PvW * cT0 * cRhoWN);
            break;
        }
        PhiRel = Finite(phi);
    } catch (const EMathError&) {
        PhiRel = NA();
    }
}

} // namespace uSubstanceCalc

bool TSubstanceCalc::GetOutgassing() const {
    return fDissolvedGas && fFlashing && fPhase != phLiquid;
}

teCalculatedPhase TSubstanceCalc::GetDisplayPhase() {
    tExtSubstances* engine = GetExtSubstance();
    if (engine && !fApproximate && (fSubstanceType == stGERG || !Overruled(I::Pv))) {
        const teCalculatedPhase phase = engine->GetPhase();
        if (phase != fDisplayPhase) {
            fDisplayPhase = phase;
            HasChanged(I::DisplayPhase);
        }
        return fDisplayPhase;
    }
    if (Valid(I::DisplayPhase)) return fDisplayPhase;
    // Valid first: the vapour pressure asks for the phase on its way.
    MakeValid(I::DisplayPhase);
    const Extended Tt = GetTt();
    teCalculatedPhase phase = cpSolid;
    if (IsNA(fT) || IsNA(Tt) || fT >= Tt || EqualTemp(fT, Tt, 3))
        phase = uSubstanceCalc::CalculatePhaseOf(fT, GetTc(), fP, GetPv(), GetPc());
    if (phase == cpGas && IsAvail(fTs) && fTs > 0) phase = cpVapour;
    if (phase == cpSaturated && fPhase == phLiquid && fDissolvedGas) phase = cpLiquid;
    if (phase != fDisplayPhase) {
        fDisplayPhase = phase;
        HasChanged(I::DisplayPhase);
    }
    return fDisplayPhase;
}

teCalculatedPhase TSubstanceCalc::GetCalculatedPhase() {
    // The displayed phase first, even for a valid value: an engine's phase
    // follows inputs the rules do not list (a composition), and only asking
    // for it tells that it changed and invalidates this value.
    teCalculatedPhase phase = GetDisplayPhase();
    if (Valid(I::CalculatedPhase)) return fCalculatedPhase;
    MakeValid(I::CalculatedPhase);
    if (phase == cpSaturated) {
        if (fPhase == phMixPhaseV)
            phase = cpZweiPhasig;
        else if (fPhase == phLiquid && fDissolvedGas)
            phase = cpLiquid;
        else if (fSaturatedPhase == spLiquid)
            phase = cpLiquid;
        else if (fSaturatedPhase == spVapour)
            phase = cpGas;
        else
            phase = cpZweiPhasig;
        if ((phase == cpGas || phase == cpSuperCritical) && IsAvail(fTs) && fTs > 0)
            phase = cpVapour;
    }
    if (phase == cpUndef) {
        switch (fPhase) {
        case phLiquid:
        case phMixPhaseG:
            phase = cpLiquid;
            break;
        case phVapour:
        case phGasOp:
            phase = cpVapour;
            break;
        case phGas:
            phase = cpGas;
            break;
        case phMixPhaseV:
            phase = cpZweiPhasig;
            break;
        case phUndef:
            break;
        }
    }
    if (phase != fCalculatedPhase) {
        fCalculatedPhase = phase;
        HasChanged(I::CalculatedPhase);
    }
    SetRuleId();
    return fCalculatedPhase;
}

// ---- Water content of a moist gas

Extended TSubstanceCalc::PvOfWater(Extended T) {
    if (IsNA(T)) return NA();
    // Below 0 °C the engine is not asked: the gas counts as dry.
    if (T < 0) return 0;
    QMutexLocker lock(&WaterEngineLock());
    tExtSubstances* water = GetWaterSteam();
    if (!water) return NA();
    water->SetT(T);
    return Finite(water->GetPv());
}

Extended TSubstanceCalc::GetPvW() {
    if (Valid(I::PvW)) return fPvW;
    const bool moistGas = IsMoistGas() && IsGasState(GetCalculatedPhase());
    MakeValid(I::PvW);
    fPvW = NA();
    if (!moistGas) return fPvW;
    try {
        fPvW = PvOfWater(fT);
    } catch (const EMathError&) {
        fPvW = NA();
    }
    return fPvW;
}

Extended TSubstanceCalc::GetPhiRel() {
    if (Overruled(I::PhiRel) || Valid(I::PhiRel)) return fPhiRel;
    if (fHumidityType == htRelative) {
        // The written value stays.
        MakeValid(I::PhiRel);
        return fPhiRel;
    }
    // The inputs first: reading them may rebuild the rules, which lists this value.
    const Extended pvW = GetPvW();
    const Extended rhoN = fHumidityType == htSpecific ? GetRhoN() : NA();
    MakeValid(I::PhiRel);
    uSubstanceCalc::RelativeHumidity(fPhiRel, fHumidityType, fXSpec, fFnF, fFnTr, fFF, fP, fT, pvW,
                                     rhoN);
    return fPhiRel;
}
