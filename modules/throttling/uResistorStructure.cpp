#include "modules/throttling/uResistorStructure.h"

#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/substances/CMSubstances.h"

#include <cmath>

using MathUtil::AreAvail;
using MathUtil::IsAvail;
using MathUtil::NA;

tResistorStructure::tResistorStructure(QObject* AOwner)
    : QObject(AOwner), fqm(NA()), fu1(NA()), fDN1Res(NA()), fDN2Res(NA()), fDNLast(NA()), fP1(NA()),
      fP2(NA()), ft1(NA()), fh1(NA()), ft2(NA()), fRho1(NA()), feta1(NA()), fRho2(NA()), fPv(NA()),
      fPhiRel(NA()), fxConc(NA()), fXRes(NA()), fXtotal(NA()), fP1Res(NA()), fP2Res(NA()),
      fP2Last(NA()), fT1Res(NA()), fT2Res(NA()), frho1Res(NA()), feta1Res(NA()), fphiRelRes(NA()),
      frho2Res(NA()), fk0(NA()), fk1(NA()) {
    InstallRules();
}

tResistorStructure::~tResistorStructure() = default;

void tResistorStructure::InstallRules() {
    TCalcSet& s = FCalcSet;
    s.AddRule(ciXRes, {ciXTotal, ciNRes});
    s.AddRule(ciXTotal, {ciP1, ciP2, ciP2Last, ciPhase, ciPv});
    s.AddRule(ciP1Res, {ciK1, ciK0, ciP1, ciPv, ciXRes, ciNRes, ciNoRes, ciPhase, ciRecalculate});
    s.AddRule(ciP2Res, {ciK1, ciK0, ciP1, ciPv, ciXRes, ciNRes, ciNoRes, ciPhase, ciRecalculate});
    s.AddRule(ciP2Last, {ciP1, ciP2, ciPv, ciPhase});
    s.AddRule(ciRho1Res,
              {ciRho1, ciRho2, ciP1, ciP2, ciP1Res, ciT1, ciT1Res, ciPhase, ciSubstanceType});
    // The outlet density of a gas stage also follows its temperature.
    s.AddRule(ciRho2Res,
              {ciRho1, ciRho2, ciP1, ciP2, ciP2Res, ciT1, ciT2Res, ciPhase, ciSubstanceType});
    s.AddRule(ciEta1Res, {ciEta1});
    s.AddRule(ciPhiRelRes, {ciPhiRel, ciP1, ciP1Res});
    // Rho2 and t2 are read from the medium at P2 itself, and the medium is
    // asked only with ExtendedCalc: both enter their rules besides P2Last.
    s.AddRule(ciRho2, {ciP2Last, ciP2, ciT1, ciT2, ciPhase, ciRho1, ciXConc, ciSubstanceType,
                       ciExtendedCalc});
    s.AddRule(ciT2, {ciH1, ciP1, ciP2Last, ciP2, ciPhase, ciSubstanceType, ciDNLast, ciQm, ciU1,
                     ciExtendedCalc});
    s.AddRule(ciT1Res, {ciT1, ciT2, ciP1Res, ciRecalculate, ciDN1Res, ciP1, ciP2, ciH1, ciQm, ciU1,
                        ciExtendedCalc});
    s.AddRule(ciT2Res, {ciT1, ciT2, ciP2Res, ciRecalculate, ciDN2Res, ciP1, ciP2, ciH1, ciQm, ciU1,
                        ciExtendedCalc});
    s.AddRule(ciK0, {ciK1, ciP1});
    s.AddRule(ciK1, {ciP1, ciP2});
}

// --- Setters

void tResistorStructure::Changed(int32_t Item) {
    FCalcSet.HasChanged(Item);
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

void tResistorStructure::SetNumber(Extended& Field, Extended Value, int32_t Item) {
    if (MathUtil::Equal(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    Changed(Item);
}

void tResistorStructure::SetTemp(Extended& Field, Extended Value, int32_t Item) {
    if (MathUtil::EqualTemp(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    Changed(Item);
}

template <class T> void tResistorStructure::SetSwitch(T& Field, T Value, int32_t Item) {
    if (Field == Value) return;
    Field = Value;
    Changed(Item);
}

void tResistorStructure::SetPhase(TEPhase Value) {
    SetSwitch(fPhase, Value, ciPhase);
}
void tResistorStructure::SetSubstanceType(teSubstanceType Value) {
    SetSwitch(fSubstanceType, Value, ciSubstanceType);
}
void tResistorStructure::SetNoRes(uint16_t Value) {
    SetSwitch(fNoRes, Value, ciNoRes);
}
void tResistorStructure::SetRecalculate(TEResistorCalcKind Value) {
    SetSwitch(fRecalculate, Value, ciRecalculate);
}
void tResistorStructure::SetExtendedCalc(bool Value) {
    SetSwitch(fExtendedCalc, Value, ciExtendedCalc);
}
void tResistorStructure::SetNRes(uint16_t Value) {
    SetSwitch(fNRes, Value, ciNRes);
}
void tResistorStructure::SetQm(Extended Value) {
    SetNumber(fqm, Value, ciQm);
}
void tResistorStructure::SetU1(Extended Value) {
    SetNumber(fu1, Value, ciU1);
}
void tResistorStructure::SetDN1Res(Extended Value) {
    SetNumber(fDN1Res, Value, ciDN1Res);
}
void tResistorStructure::SetDN2Res(Extended Value) {
    SetNumber(fDN2Res, Value, ciDN2Res);
}
void tResistorStructure::SetDNLast(Extended Value) {
    SetNumber(fDNLast, Value, ciDNLast);
}
void tResistorStructure::SetP1(Extended Value) {
    SetNumber(fP1, Value, ciP1);
}
void tResistorStructure::SetP2(Extended Value) {
    SetNumber(fP2, Value, ciP2);
}
void tResistorStructure::SetT1(Extended Value) {
    SetTemp(ft1, Value, ciT1);
}
void tResistorStructure::SetH1(Extended Value) {
    SetNumber(fh1, Value, ciH1);
}
void tResistorStructure::SetRho1(Extended Value) {
    SetNumber(fRho1, Value, ciRho1);
}
void tResistorStructure::SetEta1(Extended Value) {
    SetNumber(feta1, Value, ciEta1);
}
void tResistorStructure::SetPv(Extended Value) {
    SetNumber(fPv, Value, ciPv);
}
void tResistorStructure::SetPhiRel(Extended Value) {
    SetNumber(fPhiRel, Value, ciPhiRel);
}
void tResistorStructure::SetRho2(Extended Value) {
    SetNumber(fRho2, Value, ciRho2);
}
void tResistorStructure::Sett2(Extended Value) {
    SetTemp(ft2, Value, ciT2);
}
void tResistorStructure::SetP1Res(Extended Value) {
    SetNumber(fP1Res, Value, ciP1Res);
}
void tResistorStructure::SetP2Res(Extended Value) {
    SetNumber(fP2Res, Value, ciP2Res);
}
void tResistorStructure::SetT1Res(Extended Value) {
    SetTemp(fT1Res, Value, ciT1Res);
}
void tResistorStructure::SetT2Res(Extended Value) {
    SetTemp(fT2Res, Value, ciT2Res);
}

void tResistorStructure::SetxConc(Extended Value) {
    if (MathUtil::Equal(fxConc, Value, BasicDecl::cDigits())) return;
    fxConc = Value;
    if (fCMSubstances && fCMSubstances->xConc()) fCMSubstances->xConc()->SetValue(Value);
    Changed(ciXConc);
}

// --- Routines

Extended tResistorStructure::KorrP1(Extended p) {
    if (!IsAvail(p) || !(p > 0)) return NA();
    return p * std::pow(6 / p, 0.125L);
}

void tResistorStructure::CalculateXRes(Extended& XRes, Extended xTotal, uint16_t NRes) {
    XRes = NA();
    if (!IsAvail(xTotal) || NRes == 0 || !(xTotal <= 1)) return;
    XRes = 1 - std::pow(1 - xTotal, 1.0L / NRes);
}

void tResistorStructure::CalculateP2Last(Extended& P2Last, Extended P1, Extended P2, Extended Pv,
                                         TEPhase Phase) {
    P2Last = NA();
    if (!AreAvail({P1, P2}) || !(P1 > 0) || !(P2 < P1)) return;
    if (Phase != phLiquid) {
        P2Last = P2;
        return;
    }
    if (IsAvail(Pv) && Pv + cPvMargin < P1) P2Last = std::max(P2, Pv + cPvMargin);
}

void tResistorStructure::CalculatexTotal(Extended& xTotal, Extended P1, Extended P2,
                                         Extended P2Last, Extended Pv, TEPhase Phase) {
    xTotal = NA();
    if (!AreAvail({P1, P2, P2Last}) || !(P1 > 0) || !(P2 < P1)) return;
    if (Phase == phLiquid) {
        if (IsAvail(Pv) && P1 != Pv) xTotal = (P1 - P2Last) / (P1 - Pv);
    } else {
        xTotal = (P1 - P2) / P1;
    }
}

void tResistorStructure::CalculateP1Res(Extended& P1Res, Extended P1, Extended Pv, Extended XRes,
                                        uint16_t NRes, uint16_t NoRes, Extended k0, Extended k1,
                                        TEPhase Phase) {
    P1Res = NA();
    if (!AreAvail({P1, XRes}) || NRes < 1 || NoRes < 1 || NoRes > NRes + 1) return;
    const Extended f = std::pow(1 - XRes, Extended(NoRes - 1));
    if (Phase == phLiquid && IsAvail(Pv)) {
        Extended p = f * (P1 - Pv) + Pv;
        if (AreAvail({k0, k1}) && k1 != 0) p = (KorrP1(p) - k0) / k1;
        if (IsAvail(p) && p >= Pv + cPvMargin) P1Res = p;
        return;
    }
    P1Res = f * P1;
}

void tResistorStructure::CalculateRhoRes(Extended& Rho1Res, Extended rho1, Extended rho2,
                                         Extended p1, Extended p2, Extended p1Res, Extended t1,
                                         Extended T1Res, TEPhase Phase) {
    Rho1Res = NA();
    if (!IsAvail(rho1)) return;
    const bool canInterpolate = AreAvail({rho2, p1, p2, p1Res}) && p2 < p1;
    const auto interpolated = [&] { return rho1 - (rho1 - rho2) * (p1 - p1Res) / (p1 - p2); };
    if (Phase == phLiquid) {
        Rho1Res = canInterpolate ? interpolated() : rho1;
        return;
    }
    if (AreAvail({p1Res, p1}) && p1 != 0) {
        Rho1Res = rho1 * p1Res / p1;
        // A gas is the denser the colder it is at the same pressure.
        const Extended tn = uWSConst::cPhysics.tn;
        if (AreAvail({t1, T1Res}) && T1Res + tn != 0) Rho1Res *= (t1 + tn) / (T1Res + tn);
    }
    if (!IsAvail(Rho1Res) && canInterpolate) Rho1Res = interpolated();
}

Extended tResistorStructure::CalculateTRes(Extended p, Extended DN) {
    if (!IsAvail(ft1)) return NA();
    Extended t = NA();
    if (fExtendedCalc && fCMSubstances) fCMSubstances->CalculateT2(t, fP1, p, fh1, fqm, fu1, DN);
    if (IsAvail(t)) return t;
    const Extended t2 = Gett2();
    if (AreAvail({t2, fP1, fP2, p}) && fP1 > fP2) return ft1 - (ft1 - t2) * (fP1 - p) / (fP1 - fP2);
    return ft1;
}

// --- Results

bool tResistorStructure::Begin(int32_t Item) {
    if (FCalcSet.GetValid(Item)) return false;
    FCalcSet.MakeValid(Item);
    return true;
}

Extended tResistorStructure::Getk1() {
    if (Begin(ciK1)) {
        fk1 = NA();
        const Extended f1 = KorrP1(fP1), f2 = KorrP1(fP2);
        if (AreAvail({f1, f2}) && fP1 != fP2) fk1 = (f1 - f2) / (fP1 - fP2);
    }
    return fk1;
}

Extended tResistorStructure::Getk0() {
    if (Begin(ciK0)) {
        const Extended k1 = Getk1(), f1 = KorrP1(fP1);
        fk0 = AreAvail({k1, f1}) ? f1 - k1 * fP1 : NA();
    }
    return fk0;
}

Extended tResistorStructure::GetP2Last() {
    if (Begin(ciP2Last)) CalculateP2Last(fP2Last, fP1, fP2, fPv, fPhase);
    return fP2Last;
}

Extended tResistorStructure::GetxTotal() {
    if (Begin(ciXTotal)) CalculatexTotal(fXtotal, fP1, fP2, GetP2Last(), fPv, fPhase);
    return fXtotal;
}

Extended tResistorStructure::GetXRes() {
    if (Begin(ciXRes)) CalculateXRes(fXRes, GetxTotal(), fNRes);
    return fXRes;
}

Extended tResistorStructure::StagePressure(uint16_t Stage) {
    Extended p = NA();
    CalculateP1Res(p, fP1, fPv, GetXRes(), fNRes, Stage, Getk0(), Getk1(), fPhase);
    return p;
}

Extended tResistorStructure::GetP1Res() {
    if (fRecalculate == rkDesignAuto && Begin(ciP1Res)) fP1Res = StagePressure(fNoRes);
    return fP1Res;
}

Extended tResistorStructure::GetP2Res() {
    if (fRecalculate == rkDesignAuto && Begin(ciP2Res))
        fP2Res = StagePressure(uint16_t(fNoRes + 1));
    return fP2Res;
}

Extended tResistorStructure::Gett2() {
    if (fSubstanceType == stOthers) return ft2;
    if (!FCalcSet.GetValid(ciT2) || !IsAvail(ft2)) {
        FCalcSet.MakeValid(ciT2);
        ft2 = NA();
        try {
            if (fCMSubstances && fExtendedCalc)
                fCMSubstances->CalculateT2(ft2, fP1, fP2, fh1, fqm, fu1, fDNLast);
        } catch (...) {
            ft2 = NA();
        }
    }
    return ft2;
}

Extended tResistorStructure::GetRho2() {
    if (Begin(ciRho2)) {
        fRho2 = NA();
        try {
            TCMSubstances* m = fCMSubstances;
            if (m && fExtendedCalc && m->DisplayPhase() && m->rho1() && m->T1() && m->p1()) {
                m->DisplayPhase()->SetIsUsed(true);
                m->rho1()->SetIsUsed(true);
                m->rho1()->SetOverruled(false);
                const Extended t2 = Gett2();
                m->T1()->SetValue(IsAvail(t2) ? t2 : ft1);
                m->p1()->SetValue(fP2);
                if (m->xConc()) m->xConc()->SetValue(fxConc);
                const bool liquid = m->DisplayPhase()->GetSwitchStatus() == cpLiquid;
                if (liquid == (fPhase == phLiquid)) fRho2 = m->rho1()->GetValue();
            }
        } catch (...) {
            fRho2 = NA();
        }
    }
    return fRho2;
}

Extended tResistorStructure::GetT1Res() {
    if (fRecalculate != rkRecalc && Begin(ciT1Res)) {
        try {
            fT1Res = CalculateTRes(GetP1Res(), fDN1Res);
        } catch (...) {
            fT1Res = NA();
        }
    }
    return fT1Res;
}

Extended tResistorStructure::GetT2Res() {
    if (fRecalculate != rkRecalc && Begin(ciT2Res)) {
        try {
            fT2Res = CalculateTRes(GetP2Res(), fDN2Res);
        } catch (...) {
            fT2Res = NA();
        }
    }
    return fT2Res;
}

Extended tResistorStructure::Getrho1Res() {
    if (Begin(ciRho1Res)) {
        try {
            CalculateRhoRes(frho1Res, fRho1, GetRho2(), fP1, fP2, GetP1Res(), ft1, GetT1Res(),
                            fPhase);
        } catch (...) {
            frho1Res = NA();
        }
    }
    return frho1Res;
}

Extended tResistorStructure::Getrho2Res() {
    if (Begin(ciRho2Res)) {
        try {
            CalculateRhoRes(frho2Res, fRho1, GetRho2(), fP1, fP2, GetP2Res(), ft1, GetT2Res(),
                            fPhase);
        } catch (...) {
            frho2Res = NA();
        }
    }
    return frho2Res;
}

Extended tResistorStructure::Geteta1Res() {
    if (Begin(ciEta1Res)) feta1Res = feta1;
    return feta1Res;
}

Extended tResistorStructure::GetphiRelRes() {
    if (Begin(ciPhiRelRes)) {
        const Extended p1Res = GetP1Res();
        fphiRelRes = AreAvail({p1Res, fPhiRel, fP1}) && fP1 != 0 ? p1Res * fPhiRel / fP1 : NA();
    }
    return fphiRelRes;
}
