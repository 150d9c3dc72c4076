#include "modules/throttling/uOrificePlates.h"

#include "base/declarations/ExtendedAvail.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/database/dmValveDB.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/UBasicCalculation.h"
#include "modulebase/UDBMaterialInterface.h"
#include "modulebase/cdsCurves.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

using MathUtil::Equal;
using MathUtil::NA;

namespace {

using ExtendedAvail::AreAvail;
using ExtendedAvail::Finite;
using ExtendedAvail::IsAvail;

Extended Sqr(Extended x) {
    return x * x;
}

} // namespace

void tOrificePlate::CalculateReD(Extended& ReD, Extended Qm, Extended B1, Extended Di,
                                 Extended Eta) {
    ReD = NA();
    if (!AreAvail(Qm, B1, Di, Eta) || !(Di > 0) || !(Eta > 0)) return;
    ReD = Finite(Qm * B1 / (0.9L * std::numbers::pi_v<Extended> * Di * Eta));
}

void tOrificePlate::CalculateRe(Extended& Re, Extended DNV, Extended MinDN, Extended eta1,
                                Extended qm, Extended fd, Extended fl2, Extended rho1, Extended dp,
                                Extended kv, teCvViscosityNorm ViscosityNorm) {
    CalculateRe(Re, TReInputs{kv, qm, fl2, fd, DNV, MinDN, eta1, rho1, dp}, ViscosityNorm);
}

void tOrificePlate::CalculateRe(Extended& Re, const TReInputs& In,
                                teCvViscosityNorm ViscosityNorm) {
    const auto& [kv, qm, fl2, fd, DNV, MinDN, eta1, rho1, dp] = In;
    Re = NA();
    const Extended D = IsAvail(DNV) ? DNV : MinDN;
    if (!AreAvail(D, eta1, qm, fd, fl2)) return;
    Extended r = NA();
    switch (ViscosityNorm) {
    case vnIEC89:
        if (AreAvail(rho1, dp) && rho1 != 0 && fl2 != 0 && eta1 != 0)
            r = fd * 396000 * rho1 / (eta1 * 1E6L) *
                std::sqrt(std::sqrt(dp / (rho1 * fl2)) * qm / rho1);
        break;
    case vnIEC94:
        if (IsAvail(kv) && fl2 > 0 && eta1 > 0 && kv > 0)
            r = fd * 70700 * qm / (std::sqrt(std::sqrt(fl2) * kv) * eta1 * 1E6L);
        break;
    default:
        if (IsAvail(kv) && fl2 > 0 && eta1 > 0 && kv > 0) {
            const Extended D2 = D * D;
            // (kv²·fl2/(N2·D⁴) + 1)^(1/4) with N2 = 0.0016.
            const Extended f = std::sqrt(std::sqrt(kv * kv * fl2 / (0.0016L * D2 * D2) + 1));
            r = 0.0707L * fd * qm / (std::sqrt(std::sqrt(fl2) * kv) * eta1) * f;
        }
        break;
    }
    Re = IsAvail(r) && r > 0 ? r : NA();
}

namespace {

// Exponent n of the valve-style factor from C/d² (x, at most 0.25).
Extended StyleExponent(Extended x, Extended factor, Extended limit) {
    return x < limit ? 1 + factor * std::cbrt(x * x) : 0.0016L / (x * x);
}

void FrIEC89(Extended& fr, TECVFlowType& type, Extended Re) {
    if (Re < 22.91L) {
        fr = 0.02L * std::pow(Re, 0.66L);
        type = ftLaminar;
    } else if (std::log10(Re) < 5) {
        // No curve data, no factor: a guess of 1 would pass a laminar flow as turbulent.
        const Extended curve = cdsCurves::CDSCurve().GetFrFromCurves(Re);
        if (!IsAvail(curve)) {
            fr = NA();
            return;
        }
        fr = std::min(1.0L, curve);
        type = fr < 1 ? ftTransient : ftTurbulent;
    } else {
        type = ftTurbulent;
    }
}

void FrIEC94(Extended& fr, TECVFlowType& type, Extended Re, Extended K, Extended D) {
    if (!AreAvail(K, D) || !(D > 0)) return;
    if (Re > 100000) {
        type = ftTurbulent;
        return;
    }
    const Extended x = std::min(K / (D * D), 0.25L);
    const Extended n = StyleExponent(x, 138, 0.0137L);
    const Extended FL = 0.026L * std::sqrt(n * Re);
    Extended FT = 1;
    if (Re <= 10) {
        type = ftLaminar;
    } else {
        FT = std::pow(Re / 1E4L, 1 / (1 + n + std::log10(Re)));
        type = FL <= FT ? ftLaminar : FT < 1 ? ftTransient : ftTurbulent;
    }
    fr = std::min({1.0L, FL, FT});
}

void FrModified(Extended& fr, TECVFlowType& type, Extended Re, Extended K, Extended D,
                Extended fl2) {
    // A Reynolds number above 10⁴ is answered before (TurbulentFrQm).
    if (!AreAvail(K, D, fl2) || !(D > 0)) return;
    const Extended x = std::min(K / (D * D), 0.25L);
    const Extended n = StyleExponent(x, 140, 0.01384L);
    const auto g = [&](Extended R) { return 0.000676L * n / fl2 + 1 / R; };
    fr = std::sqrt(g(1E4L) / g(Re));
    if (fr > 1 || Equal(fr, 1, 8)) {
        fr = 1;
        type = ftTurbulent;
    } else {
        type = Re <= 100 ? ftLaminar : ftTransient;
    }
}

void FrEN60534(Extended& fr, TECVFlowType& type, Extended Re, Extended K, Extended D,
               Extended fl2) {
    // A Reynolds number above 10⁴ is answered before (TurbulentFrQm).
    if (!AreAvail(K, D, fl2) || !(D > 0)) return;
    const Extended x = std::min(K / (D * D), 0.25L);
    const Extended n = StyleExponent(x, 140, 0.0134075L);
    const Extended FL = 0.026L * std::sqrt(Re * n / fl2);
    const Extended L = std::log10(std::sqrt(n / fl2));
    const Extended ReL = std::pow(10.0L, 1.94910993L - 3.115553594L * L - 0.093249582L * L * L -
                                             1.108152328L * L * L * L);
    Extended FT = 1;
    if (Re > ReL) {
        FT = 1 + 0.33L * std::sqrt(std::sqrt(fl2 / n)) * std::log10(Re / 1E4L);
        const bool countT = FT > 0 && FT < 1;
        const bool countL = FL > 0 && FL < 1;
        if (countT && countL)
            type = FL <= FT ? ftLaminar : ftTransient;
        else if (countL)
            type = ftLaminar;
        else if (countT)
            type = ftTransient;
        else
            type = ftTurbulent;
    } else {
        type = ftLaminar;
    }
    fr = type == ftTransient ? std::min(1.0L, FT) : type == ftLaminar ? std::min(1.0L, FL) : 1;
    if (Equal(fr, 1, 8)) type = ftTurbulent;
}

} // namespace

void tOrificePlate::CalculatefrQm(Extended& frQm, TECVFlowType& FlowType, Extended Re, Extended kv,
                                  Extended kvs, Extended DNV, Extended MinDN, Extended fl2,
                                  bool NoCorrection, teCvViscosityNorm ViscosityNorm) {
    CalculatefrQm(frQm, FlowType, TFrInputs{Re, kv, kvs, DNV, MinDN, fl2}, NoCorrection,
                  ViscosityNorm);
}

void tOrificePlate::CalculatefrQm(Extended& frQm, TECVFlowType& FlowType, const TFrInputs& In,
                                  bool NoCorrection, teCvViscosityNorm ViscosityNorm) {
    // No correction, and a turbulent flow after 1994, need no factor.
    if (TurbulentFrQm(frQm, FlowType, In, NoCorrection, ViscosityNorm)) return;
    const auto& [Re, kv, kvs, DNV, MinDN, fl2] = In;
    frQm = 1;
    FlowType = ftUndefined;
    if (!IsAvail(Re)) return;
    const Extended D = IsAvail(DNV) ? DNV : MinDN;
    // The comparison first: a Kvs not below Kv (or none) needs no more.
    const Extended K = kvs < kv && AreAvail(kv, kvs) ? kvs : kv;
    // Worked out in locals and given at the end: the inputs are read where they are
    // kept, and no write in between makes them to be read again.
    Extended fr = 1;
    TECVFlowType type = ftUndefined;
    switch (ViscosityNorm) {
    case vnIEC89:
        FrIEC89(fr, type, Re);
        break;
    case vnIEC94:
        FrIEC94(fr, type, Re, K, D);
        break;
    case vnvnEN60534_mod:
        FrModified(fr, type, Re, K, D, fl2);
        break;
    default:
        FrEN60534(fr, type, Re, K, D, fl2);
        break;
    }
    if (!IsAvail(fr)) {
        fr = NA();
        type = ftUndefined;
    }
    frQm = fr;
    FlowType = type;
}

// ---------------------------------------------------------------------------------------------
// The engine: construction, rules and notification

namespace {

// Fixed rules: target ← sources.
struct TFixedRule {
    int32_t target;
    std::initializer_list<int32_t> sources;
};

using OP = tOrificePlate;

// clang-format off
const TFixedRule cFixedRules[] = {
    {OP::oiD, {OP::oiDt, OP::oiAlphaLinRes, OP::oiT, OP::oiDk, OP::oiDrainhole}},
    {OP::oiFl2, {OP::oiOPType, OP::oiDt, OP::oiD, OP::oiDit, OP::oiDk, OP::oiDrainhole, OP::oiNBores,
                 OP::oiApproach, OP::oiECyl, OP::oiBoreType, OP::oiSafetyRelevant}},
    // With D and D/2 taps xT is per differential pressure, which reads β, C
    // and the pressure loss.
    {OP::oiXT, {OP::oiOPType, OP::oiDt, OP::oiD, OP::oiDit, OP::oiDk, OP::oiDrainhole, OP::oiNBores,
                OP::oiKappa, OP::oiP, OP::oiApproach, OP::oiECyl, OP::oiBoreType,
                OP::oiSafetyRelevant, OP::oiTaps, OP::oiBetaT, OP::oiC, OP::oiDp}},
    {OP::oiDpc, {OP::oiP, OP::oiPv, OP::oiPvl, OP::oiCStar, OP::oiNBores, OP::oiKappa, OP::oiPhase,
                 OP::oiFl2, OP::oiXT, OP::oiPc, OP::oiBetaT, OP::oiC, OP::oiTaps,
                 OP::oiTheoreticaldpc}},
    {OP::oiE, {OP::oiP, OP::oiTaps, OP::oiKappa, OP::oiPhase, OP::oiDp, OP::oiDpc, OP::oiFkDw,
               OP::oiBetaT}},
    {OP::oiFr, {OP::oiP, OP::oiRe, OP::oiKv, OP::oiKvs, OP::oiPhase, OP::oiDit, OP::oiFl2}},
    // A liquid's Kv has no expansion factor, whatever κ holds.
    {OP::oiKv, {OP::oiOPType, OP::oiQm, OP::oiRho, OP::oiDp, OP::oiP, OP::oiXTV, OP::oiKappa,
                OP::oiApproach, OP::oiPhase}},
    {OP::oiFdV, {OP::oiOPType, OP::oiNBores}},
    {OP::oiXFz, {OP::oiOPType, OP::oiFl2, OP::oiDt, OP::oiDit, OP::oiDk, OP::oiDrainhole,
                 OP::oiNBores, OP::oiApproach, OP::oiP}},
    {OP::oiDit, {OP::oiDi, OP::oiAlphaLin, OP::oiT}},
    {OP::oiDt, {OP::oiD, OP::oiAlphaLinRes, OP::oiT}},
    {OP::oiRe, {OP::oiD, OP::oiEta, OP::oiQm, OP::oiDk, OP::oiDrainhole, OP::oiNBores}},
    {OP::oiFlowType, {OP::oiRe, OP::oiKv, OP::oiDit, OP::oiPhase, OP::oiDw}},
    {OP::oiSMin, {OP::oiDi, OP::oiTP, OP::oiDpMax, OP::oiRp02Res, OP::oiRp10Res, OP::oiEMRes,
                  OP::oiStMaxRes, OP::oiD, OP::oiARes, OP::oiC, OP::oiNBores, OP::oiDNRes}},
    {OP::oiSMinAct, {OP::oiDi, OP::oiTP, OP::oiDw, OP::oiDp, OP::oiRp02Res, OP::oiRp10Res,
                     OP::oiEMRes, OP::oiStMaxRes, OP::oiD, OP::oiARes, OP::oiC, OP::oiNBores,
                     OP::oiDNRes}},
    {OP::oiUp, {OP::oiQm, OP::oiRho, OP::oiDit, OP::oiDi}},
    {OP::oiUo, {OP::oiQm, OP::oiRho, OP::oiDt, OP::oiD, OP::oiDk, OP::oiDrainhole, OP::oiNBores}},
    {OP::oiECyl, {OP::oiEPlate, OP::oiBoreType}},
    // The sound level and the dissipated power rate a choked gas flow.
    {OP::oiFlowState, {OP::oiPhase, OP::oiXT, OP::oiFr, OP::oiReserved8, OP::oiDpc, OP::oiRho,
                       OP::oiFl2, OP::oiXFz, OP::oiKappa, OP::oiU2, OP::oiCf, OP::oiFlowType,
                       OP::oiRegime, OP::oiLa, OP::oiPVer}},
    {OP::oiU2, {OP::oiQm, OP::oiRho2, OP::oiDit, OP::oiDi}},
    {OP::oiBetaT, {OP::oiDt, OP::oiDit, OP::oiDk, OP::oiDrainhole, OP::oiNBores}},
    {OP::oiReD, {OP::oiDit, OP::oiEta, OP::oiQm}},
    {OP::oiFStag, {OP::oiKappa, OP::oiUp, OP::oiCf}},
    {OP::oiD0, {OP::oiDt, OP::oiNBores}},
    {OP::oiAetaL, {OP::oiOPType, OP::oiNBores}},
    {OP::oiAeta, {OP::oiOPType, OP::oiNBores}},
    {OP::oiStp, {OP::oiOPType, OP::oiNBores}},
    {OP::oiRw, {OP::oiOPType, OP::oiNBores}},
    {OP::oiXTV, {OP::oiOPType, OP::oiDt, OP::oiD, OP::oiNBores, OP::oiECyl, OP::oiBetaT, OP::oiXT,
                 OP::oiSafetyRelevant}},
};

// Rules switched by the target: rules deleted, rules added.
struct TTargetRules {
    std::initializer_list<int32_t> deleted;
    std::initializer_list<TFixedRule> added;
    bool dwOrDpRule;
};

const TTargetRules cTargetRules[] = {
    // dcD
    {{OP::oiD, OP::oiDp, OP::oiQm},
     {{OP::oiNBores, {OP::oiOPType, OP::oiCStar}},
      {OP::oiDt, {OP::oiRho, OP::oiFkDw, OP::oiDp, OP::oiBetaT, OP::oiQm, OP::oiC, OP::oiCStar,
                  OP::oiNBores, OP::oiECyl, OP::oiBoreType, OP::oiDpc, OP::oiE, OP::oiFr,
                  OP::oiCanCalc, OP::oiDk, OP::oiDrainhole, OP::oiOPType, OP::oiTheoreticaldpc}},
      {OP::oiD, {OP::oiDt, OP::oiAlphaLinRes, OP::oiT}}},
     true},
    // dcDp
    {{OP::oiNBores, OP::oiDt, OP::oiD, OP::oiQm},
     {{OP::oiDt, {OP::oiD, OP::oiAlphaLinRes, OP::oiT}},
      {OP::oiDp, {OP::oiC, OP::oiDt, OP::oiRho, OP::oiFr, OP::oiFkDw, OP::oiNBores, OP::oiBetaT,
                  OP::oiQm, OP::oiE, OP::oiCanCalc, OP::oiDpc, OP::oiDk, OP::oiDrainhole,
                  OP::oiOPType, OP::oiApproach}},
      {OP::oiDw, {OP::oiDp, OP::oiFkDw}}},
     false},
    // dcQm
    {{OP::oiNBores, OP::oiDt, OP::oiD, OP::oiDp},
     {{OP::oiDt, {OP::oiD, OP::oiAlphaLinRes, OP::oiT}},
      {OP::oiQm, {OP::oiRho, OP::oiDp, OP::oiDt, OP::oiFkDw, OP::oiC, OP::oiCStar, OP::oiNBores,
                  OP::oiDpc, OP::oiE, OP::oiFr, OP::oiCanCalc, OP::oiDk, OP::oiDrainhole,
                  OP::oiFStag, OP::oiOPType, OP::oiPhase, OP::oiFlowState, OP::oiApproach,
                  OP::oiTheoreticaldpc}}},
     true},
    // dcN
    {{OP::oiD, OP::oiDp, OP::oiQm},
     {{OP::oiDt, {OP::oiD, OP::oiAlphaLinRes, OP::oiT}},
      {OP::oiNBores, {OP::oiQm, OP::oiFkDw, OP::oiFr, OP::oiC, OP::oiE, OP::oiDt, OP::oiECyl,
                      OP::oiTheoreticaldpc, OP::oiRho, OP::oiDp, OP::oiFStag, OP::oiBoreType}}},
     true},
};
// clang-format on

} // namespace

tOrificePlate::tOrificePlate(QObject* AOwner) : QObject(AOwner) {
    const Extended na = NA();
    for (Extended* v :
         {&feCyl,  &fEPlate, &fDi,  &fDit,  &fCStar, &fDNRes, &fDNcalc,  &fARes, &fDt,  &fD0,
          &fBetaT, &fAlpha,  &fC,   &fDp,   &fDw,    &fFkDw,  &fQm,      &fE,    &fFr,  &ffStag,
          &fDpc,   &fQmc,    &fFl2, &fXT,   &fXTV,   &fxFz,   &fFdV,     &fKv,   &fKvs, &fRe,
          &fReD,   &frw,     &fStp, &fAeta, &fAetaL, &fsMin,  &fsMinAct, &fup,   &fu2,  &fuo})
        *v = na;
    for (const TFixedRule& r : cFixedRules)
        FCalcSet.AddRule(r.target, r.sources);
    CanCalcChange();
    ApproachChange();
    fActive = true;
}

tOrificePlate::~tOrificePlate() = default;

void tOrificePlate::CanCalcChange() {
    TCalcSet& s = FCalcSet;
    if (fOPType == otSingleHole) {
        s.AddRule(oiARes, {oiOPType});
        s.AddRule(oiDNRes, {oiOPType});
    } else {
        s.AddRule(oiARes, {oiT, oiD, oiNBores, oiC, oiOPType});
        s.AddRule(oiDNRes, {oiT, oiD, oiNBores, oiOPType, oiC, oiARes, oiDNUnit});
    }
    const TTargetRules& t = cTargetRules[fCanCalc];
    for (int32_t item : t.deleted)
        s.DeleteRule(item);
    if (t.dwOrDpRule) {
        if (fDwOrDp == dodDw) {
            s.DeleteRule(oiDw);
            s.AddRule(oiDp, {oiDw, oiDpc, oiFkDw});
        } else {
            s.DeleteRule(oiDp);
            s.AddRule(oiDw, {oiDp, oiFkDw});
        }
    }
    for (const TFixedRule& r : t.added)
        s.AddRule(r.target, r.sources);
}

void tOrificePlate::ApproachChange() {
    fOPType = otSingleHole;
    TCalcSet& s = FCalcSet;
    if (fApproach == apFQ9) {
        s.AddRule(oiFkDw, {oiC, oiDt, oiECyl, oiDit, oiDp, oiDpc, oiUseDpInsteadOfDw, oiDk,
                           oiDrainhole, oiBoreType, oiApproach});
        s.AddRule(oiC, {oiBetaT, oiApproach, oiAlphaKnown, oiCKnown, oiBoreType});
    } else {
        s.AddRule(oiFkDw, {oiApproach});
        s.AddRule(oiC, {oiDt, oiTaps, oiDk, oiDrainhole, oiReD, oiECyl, oiBetaT, oiBoreType,
                        oiApproach, oiCKnown});
    }
}

void tOrificePlate::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

// ---------------------------------------------------------------------------------------------
// Setters

void tOrificePlate::SetNumber(Extended& Field, Extended Value, int32_t Item) {
    if (Equal(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    FCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

template <class T> void tOrificePlate::SetSwitch(T& Field, T Value, int32_t Item) {
    if (Field == Value) return;
    Field = Value;
    FCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

void tOrificePlate::SetOverrulable(Extended& Field, Extended Value, bool Overruled, int32_t Item) {
    FCalcSet.SetIsOverruled(Item, Overruled);
    if (!Overruled || Equal(Field, Value, BasicDecl::cDigits())) return;
    Field = Value;
    FCalcSet.HasChanged(Item);
    DoOnResultsChange();
}

void tOrificePlate::SetT(Extended Value) {
    if (MathUtil::EqualTemp(fT, Value, BasicDecl::cDigits())) return;
    fT = Value;
    FCalcSet.HasChanged(oiT);
    DoOnResultsChange();
}

// clang-format off
void tOrificePlate::SetP(Extended Value) { SetNumber(fP, Value, oiP); }
void tOrificePlate::SetPv(Extended Value) { SetNumber(fPv, Value, oiPv); }
void tOrificePlate::Setpc(Extended Value) { SetNumber(fpc, Value, oiPc); }
void tOrificePlate::Setpvl(Extended Value) { SetNumber(fpvl, Value, oiPvl); }
void tOrificePlate::SetRho(Extended Value) { SetNumber(fRho, Value, oiRho); }
void tOrificePlate::Setz1(Extended Value) { SetNumber(fz1, Value, oiZ1); }
void tOrificePlate::SetRho2(Extended Value) { SetNumber(fRho2, Value, oiRho2); }
void tOrificePlate::SetEta(Extended Value) { SetNumber(fEta, Value, oiEta); }
void tOrificePlate::SetKappa(Extended Value) { SetNumber(fKappa, Value, oiKappa); }
void tOrificePlate::SetCStar(Extended Value) { SetNumber(fCStar, Value, oiCStar); }
void tOrificePlate::Setcf(Extended Value) { SetNumber(fcf, Value, oiCf); }
void tOrificePlate::SetDi(Extended Value) { SetNumber(fDi, Value, oiDi); }
void tOrificePlate::SettP(Extended Value) { SetNumber(ftP, Value, oiTP); }
void tOrificePlate::SetDit(Extended Value) { SetNumber(fDit, Value, oiDit); }
void tOrificePlate::SetAlphaLin(Extended Value) { SetNumber(fAlphaLin, Value, oiAlphaLin); }
void tOrificePlate::SetAlphaLinRes(Extended Value) { SetNumber(fAlphaLinRes, Value, oiAlphaLinRes); }
void tOrificePlate::SetdpMax(Extended Value) { SetNumber(fdpMax, Value, oiDpMax); }
void tOrificePlate::SeteCyl(Extended Value) { SetNumber(feCyl, Value, oiECyl); }
void tOrificePlate::SetEPlate(Extended Value) { SetNumber(fEPlate, Value, oiEPlate); }
void tOrificePlate::SetRp02Res(Extended Value) { SetNumber(fRp02Res, Value, oiRp02Res); }
void tOrificePlate::SetRp10Res(Extended Value) { SetNumber(fRp10Res, Value, oiRp10Res); }
void tOrificePlate::SetEMRes(Extended Value) { SetNumber(fEMRes, Value, oiEMRes); }
void tOrificePlate::SetStMaxRes(Extended Value) { SetNumber(fStMaxRes, Value, oiStMaxRes); }
void tOrificePlate::SetsMin(Extended Value) { SetNumber(fsMin, Value, oiSMin); }
void tOrificePlate::SetsMinAct(Extended Value) { SetNumber(fsMinAct, Value, oiSMinAct); }
void tOrificePlate::SetRe(Extended Value) { SetNumber(fRe, Value, oiRe); }
void tOrificePlate::SetReD(Extended Value) { SetNumber(fReD, Value, oiReD); }
void tOrificePlate::SetDNRes(Extended Value) { SetNumber(fDNRes, Value, oiDNRes); }
void tOrificePlate::SetDNcalc(Extended Value) { SetNumber(fDNcalc, Value, oiDNRes); }
void tOrificePlate::SetDp(Extended Value) { SetNumber(fDp, Value, oiDp); }
void tOrificePlate::SetDw(Extended Value) { SetNumber(fDw, Value, oiDw); }
void tOrificePlate::SetFkDw(Extended Value) { SetNumber(fFkDw, Value, oiFkDw); }
void tOrificePlate::SetQm(Extended Value) { SetNumber(fQm, Value, oiQm); }
void tOrificePlate::SetnBores(Extended Value) { SetNumber(fnBores, Value, oiNBores); }
void tOrificePlate::SetD(Extended Value) { SetNumber(fD, Value, oiD); }
void tOrificePlate::SetDt(Extended Value) { SetNumber(fDt, Value, oiDt); }
void tOrificePlate::SetD0(Extended Value) { SetNumber(fD0, Value, oiD0); }
void tOrificePlate::SetDpc(Extended Value) { SetNumber(fDpc, Value, oiDpc); }
void tOrificePlate::SetQmc(Extended Value) { SetNumber(fQmc, Value, oiDpc); }
void tOrificePlate::SetfStag(Extended Value) { SetNumber(ffStag, Value, oiFStag); }
void tOrificePlate::SetE(Extended Value) { SetNumber(fE, Value, oiE); }
void tOrificePlate::SetFr(Extended Value) { SetNumber(fFr, Value, oiFr); }
void tOrificePlate::SetKvs(Extended Value) { SetNumber(fKvs, Value, oiKvs); }
void tOrificePlate::SetLa(Extended Value) { SetNumber(fLa, Value, oiLa); }
void tOrificePlate::SetPVer(Extended Value) { SetNumber(fPVer, Value, oiPVer); }
void tOrificePlate::Setdk(Extended Value) { SetNumber(fdk, Value, oiDk); }
void tOrificePlate::SetC(Extended Value) { SetNumber(fC, Value, oiC); }

void tOrificePlate::SetPhase(TEPhase Value) { SetSwitch(fPhase, Value, oiPhase); }
void tOrificePlate::SetTheoreticaldpc(bool Value) { SetSwitch(fTheoreticaldpc, Value, oiTheoreticaldpc); }
void tOrificePlate::SetBoreType(tOPBoreType Value) { SetSwitch(fBoreType, Value, oiBoreType); }
void tOrificePlate::SetSafetyRelevant(bool Value) { SetSwitch(fSafetyRelevant, Value, oiSafetyRelevant); }
void tOrificePlate::SetRegime(teRegime Value) { SetSwitch(fRegime, Value, oiRegime); }
void tOrificePlate::SetAlphaKnown(bool Value) { SetSwitch(fAlphaKnown, Value, oiAlphaKnown); }
void tOrificePlate::SetCKnown(bool Value) { SetSwitch(fCKnown, Value, oiCKnown); }
void tOrificePlate::SetDNUnit(int32_t Value) { SetSwitch(fDNUnit, Value, oiDNUnit); }
void tOrificePlate::SetTaps(TEOPTaps Value) { SetSwitch(fTaps, Value, oiTaps); }
void tOrificePlate::SetUseDpInsteadOfDw(bool Value) { SetSwitch(fUseDpInsteadOfDw, Value, oiUseDpInsteadOfDw); }
void tOrificePlate::SetDrainhole(bool Value) { SetSwitch(fDrainhole, Value, oiDrainhole); }
// clang-format on

void tOrificePlate::SetAlpha(Extended Value) {
    SetNumber(fAlpha, Value, oiC);
    FCalcSet.MakeInvalid(oiC);
}

void tOrificePlate::SetDwOrDp(TEDwOrDp Value) {
    if (fDwOrDp == Value) return;
    fDwOrDp = Value;
    CanCalcChange();
    FCalcSet.HasChanged(oiDwOrDp);
    DoOnResultsChange();
}

void tOrificePlate::SetCanCalc(tOPDoCalcRest Value) {
    if (fCanCalc == Value) return;
    fCanCalc = Value;
    CanCalcChange();
    FCalcSet.HasChanged(oiCanCalc);
    DoOnResultsChange();
}

void tOrificePlate::SetOPType(TEOPType Value) {
    if (fOPType == Value) return;
    fOPType = Value;
    CanCalcChange();
    FCalcSet.HasChanged(oiOPType);
    DoOnResultsChange();
}

void tOrificePlate::SetApproach(TEOPApproach Value) {
    if (fApproach == Value) return;
    fApproach = Value;
    const bool wasSilencer = fOPType != otSingleHole;
    ApproachChange();
    // The plate kind's rules follow the reset type.
    if (wasSilencer) {
        CanCalcChange();
        FCalcSet.HasChanged(oiOPType);
    }
    FCalcSet.HasChanged(oiApproach);
    DoOnResultsChange();
}

void tOrificePlate::SetEstimatePc(bool Value) {
    if (fEstimatePc == Value) return;
    fEstimatePc = Value;
    FCalcSet.HasChanged(oiPc);
}

void tOrificePlate::SetFl2(Extended Value, bool Overruled) {
    SetOverrulable(fFl2, Value, Overruled, oiFl2);
}
void tOrificePlate::SetxFz(Extended Value, bool Overruled) {
    SetOverrulable(fxFz, Value, Overruled, oiXFz);
}
void tOrificePlate::SetXT(Extended Value, bool Overruled) {
    SetOverrulable(fXT, Value, Overruled, oiXT);
}
void tOrificePlate::SetXTV(Extended Value, bool Overruled) {
    SetOverrulable(fXTV, Value, Overruled, oiXTV);
}
void tOrificePlate::SetFdV(Extended Value, bool Overruled) {
    SetOverrulable(fFdV, Value, Overruled, oiFdV);
}
void tOrificePlate::SetARes(Extended Value, bool Overruled) {
    SetOverrulable(fARes, Value, Overruled, oiARes);
}

// ---------------------------------------------------------------------------------------------
// Getters

namespace {

// x·BetaLin(α, t), x itself without α or t; undefined on a math error.
Extended Expanded(Extended x, Extended alpha, Extended t) {
    if (!IsAvail(x)) return NA();
    if (!AreAvail(alpha, t)) return x;
    try {
        return Finite(x * UBasicCalculation::BetaLin(alpha, t));
    } catch (const EMathError&) {
        return NA();
    }
}

} // namespace

Extended tOrificePlate::GetDit() {
    if (FCalcSet.GetValid(oiDit)) return fDit;
    FCalcSet.MakeValid(oiDit);
    fDit = Expanded(fDi, fAlphaLin, fT);
    return fDit;
}

Extended tOrificePlate::GetDt() {
    if (FCalcSet.GetValid(oiDt)) return fDt;
    // For dcD the bore at operating temperature is what the solve finds.
    if (fCanCalc == dcD) {
        if (!fIterateD) SolveDt();
        return fDt;
    }
    FCalcSet.MakeValid(oiDt);
    fDt = Expanded(fD, fAlphaLinRes, fT);
    return fDt;
}

Extended tOrificePlate::GetD() {
    if (FCalcSet.GetValid(oiD) || fCanCalc != dcD) return fD;
    FCalcSet.MakeValid(oiD);
    const Extended dt = GetDt();
    fD = NA();
    if (!IsAvail(dt)) return fD;
    if (!AreAvail(fAlphaLinRes, fT)) {
        fD = dt;
        return fD;
    }
    try {
        fD = Finite(dt / UBasicCalculation::BetaLin(fAlphaLinRes, fT));
    } catch (const EMathError&) {
        fD = NA();
    }
    return fD;
}

Extended tOrificePlate::GeteCyl() {
    FCalcSet.MakeValid(oiECyl);
    return fBoreType == btSharpe ? fEPlate : feCyl;
}

Extended tOrificePlate::GetDa() const {
    return AreAvail(fDi, ftP) ? fDi + 2 * ftP : NA();
}

Extended tOrificePlate::GetD0() {
    if (FCalcSet.GetValid(oiD0)) return fD0;
    FCalcSet.MakeValid(oiD0);
    const Extended dt = GetDt();
    fD0 = IsAvail(fnBores) && fnBores > 0 && IsAvail(dt) ? Finite(dt * std::sqrt(fnBores)) : dt;
    return fD0;
}

Extended tOrificePlate::CorrectedDt() {
    return CalculateDCorr(GetDt(), fdk, fDrainhole, fmdOrifice2D8D, dtISO);
}

Extended tOrificePlate::GetBetaT() {
    if (FCalcSet.GetValid(oiBetaT)) return fBetaT;
    FCalcSet.MakeValid(oiBetaT);
    CalculateBeta(fBetaT, CorrectedDt(), GetDit(), fnBores);
    return fBetaT;
}

Extended tOrificePlate::Getup() {
    if (FCalcSet.GetValid(oiUp)) return fup;
    FCalcSet.MakeValid(oiUp);
    fup = Finite(UBasicCalculation::FlowVelocity(GetQm(), fRho, GetDit()));
    return fup;
}

Extended tOrificePlate::Getu2() {
    if (FCalcSet.GetValid(oiU2)) return fu2;
    FCalcSet.MakeValid(oiU2);
    fu2 = Finite(UBasicCalculation::FlowVelocity(GetQm(), fRho2, GetDit()));
    return fu2;
}

Extended tOrificePlate::Getuo() {
    if (FCalcSet.GetValid(oiUo)) return fuo;
    FCalcSet.MakeValid(oiUo);
    const Extended qm = GetQm(), n = GetnBores();
    fuo = AreAvail(qm, n) && n > 0
              ? Finite(UBasicCalculation::FlowVelocity(qm / n, fRho, CorrectedDt()))
              : NA();
    return fuo;
}

Extended tOrificePlate::GetFdV() {
    if (!FCalcSet.GetShouldBecalculated(oiFdV)) return fFdV;
    FCalcSet.MakeValid(oiFdV);
    fFdV = IsAvail(fnBores) && fnBores > 0 ? 1 / std::sqrt(fnBores) : Extended(1);
    return fFdV;
}

Extended tOrificePlate::GetRe() {
    if (FCalcSet.GetValid(oiRe)) return fRe;
    FCalcSet.MakeValid(oiRe);
    CalculateReD(fRe, GetQm(), 1, CorrectedDt(), fEta);
    if (!IsAvail(fRe)) fRe = 100000;
    return fRe;
}

Extended tOrificePlate::GetReD() {
    if (FCalcSet.GetValid(oiReD)) return fReD;
    FCalcSet.MakeValid(oiReD);
    CalculateReD(fReD, GetQm(), 1, GetDit(), fEta);
    if (!IsAvail(fReD)) fReD = 100000;
    return fReD;
}

Extended tOrificePlate::GetAlpha() {
    if (!FCalcSet.GetValid(oiC)) CalculateFlowCoefficient();
    return fAlpha;
}

Extended tOrificePlate::GetC() {
    if (!FCalcSet.GetValid(oiC)) CalculateFlowCoefficient();
    return fC;
}

// The main quantities: an input unless it is what the engine solves for.
Extended tOrificePlate::GetDpTheoretical() {
    if (fCanCalc == dcDp) {
        if (!FCalcSet.GetValid(oiDp) && !fIterateDp) SolveDp();
        return fDp;
    }
    if (fDwOrDp == dodDw && !FCalcSet.GetValid(oiDp)) {
        FCalcSet.MakeValid(oiDp);
        const Extended dw = GetDw(), dpc = GetDpc(), fk = GetFkDw();
        Extended dp = NA();
        if (IsAvail(dw)) CalculateDpDw(dp, IsAvail(dpc) ? std::min(dw, dpc) : dw, fk);
        fDp = dp;
    }
    return fDp;
}

Extended tOrificePlate::GetDp() {
    const Extended dp = GetDpTheoretical();
    const Extended dpc = GetDpc();
    // The pressure loss never exceeds the critical pressure drop.
    return AreAvail(dp, dpc) ? std::min(dp, dpc) : dp;
}

Extended tOrificePlate::GetDw() {
    if (!FCalcSet.GetExists(oiDw) || FCalcSet.GetValid(oiDw)) return fDw;
    FCalcSet.MakeValid(oiDw);
    const Extended dp = GetDp(), fk = GetFkDw();
    CalculateDwDp(fDw, dp, fk);
    return fDw;
}

Extended tOrificePlate::GetQm() {
    if (fCanCalc != dcQm || FCalcSet.GetValid(oiQm) || fIterateQm) return fQm;
    SolveQm();
    return fQm;
}

Extended tOrificePlate::GetnBores() {
    if (fCanCalc != dcN || FCalcSet.GetValid(oiNBores) || fIterateN) return fnBores;
    if (fOPType == otSingleHole) {
        SetnBores(1);
        FCalcSet.MakeValid(oiNBores);
        return fnBores;
    }
    SolvenBores();
    return fnBores;
}

Extended tOrificePlate::GetFkDw() {
    if (FCalcSet.GetValid(oiFkDw)) return fFkDw;
    // Pressure loss and differential pressure are one for these approaches.
    if (fUseDpInsteadOfDw || fApproach != apFQ9) {
        FCalcSet.MakeValid(oiFkDw);
        fFkDw = 1;
        return fFkDw;
    }
    if (!fIterateFkdw) SolveFkDw();
    return fFkDw;
}

Extended tOrificePlate::GetE() {
    if (FCalcSet.GetValid(oiE)) return fE;
    FCalcSet.MakeValid(oiE);
    const Extended beta = GetBetaT(), dp = GetDp(), dpc = GetDpc(), alpha = GetAlpha();
    Epsilon(fE, fPhase, beta, dp, dpc, fKappa, fP, alpha, fApproach, fTaps);
    return fE;
}

Extended tOrificePlate::GetfStag() {
    if (FCalcSet.GetValid(oiFStag)) return ffStag;
    FCalcSet.MakeValid(oiFStag);
    ffStag = CalculatefStag(fKappa, Getup(), fcf);
    return ffStag;
}

Extended tOrificePlate::GetDpc() {
    if (!FCalcSet.GetValid(oiDpc)) CalculateCriticalFlow();
    return fDpc;
}

Extended tOrificePlate::GetQmc() {
    GetDpc();
    return fQmc;
}

bool tOrificePlate::GetCriticalFlow() {
    fCriticalFlow = false;
    if (fApproach == apFQ9 || !fTheoreticaldpc || fPhase == phLiquid) return fCriticalFlow;
    const TECVFlowState state = GetFlowState();
    fCriticalFlow = state == fsChokedFlow || state == fsCriticalChokedFlow;
    return fCriticalFlow;
}

// FL² and xT are worked out again also when they hold exactly 0.
Extended tOrificePlate::GetFl2() {
    if (!FCalcSet.GetShouldBecalculated(oiFl2) && fFl2 != 0) return fFl2;
    FCalcSet.MakeValid(oiFl2);
    const Extended d = CorrectedDt(), dit = GetDit(), n = GetnBores(), e = GeteCyl();
    Fl2OfOrifice(fFl2, d, dit, n, e, fApproach, fBoreType, fSafetyRelevant);
    return fFl2;
}

Extended tOrificePlate::GetXT() {
    if (!FCalcSet.GetShouldBecalculated(oiXT) && fXT != 0) return fXT;
    FCalcSet.MakeValid(oiXT);
    const Extended d = CorrectedDt(), dit = GetDit(), n = GetnBores(), e = GeteCyl();
    xTOfOrifice(fXT, d, dit, n, e, fKappa, fP, fApproach, fBoreType, fSafetyRelevant);
    if (fTaps == tpRadius && IsAvail(fXT)) fXT = PerDifferentialPressure(fXT);
    return fXT;
}

Extended tOrificePlate::GetXTV() {
    if (!FCalcSet.GetShouldBecalculated(oiXTV)) return fXTV;
    FCalcSet.MakeValid(oiXTV);
    if (fSafetyRelevant) {
        fXTV = 1;
        return fXTV;
    }
    // The bore at 20 °C.
    const Extended d = GetD(), n = GetnBores();
    fXTV = NA();
    try {
        Extended base = 0.5L;
        if (IsAvail(d) && d > 0) {
            const TFluvonCurves& curves = cdsCurves::CDSCurve();
            const Extended fl2 =
                !IsAvail(n) || n > 1 ? curves.GetFl2OfSilencer(d) : curves.GetFl2OfOrifices(d);
            base = IsAvail(fl2) ? 0.85L * fl2 : NA();
        }
        if (!IsAvail(base)) return fXTV;
        const Extended f = LengthFactor(d, EffectiveLength(GeteCyl(), d, fBoreType), GetBetaT(), 1);
        if (IsAvail(f)) fXTV = Finite(f * f * (1 - base) + base);
    } catch (const EMathError&) {
        fXTV = NA();
    }
    return fXTV;
}

Extended tOrificePlate::GetxFz() {
    if (!FCalcSet.GetShouldBecalculated(oiXFz)) return fxFz;
    FCalcSet.MakeValid(oiXFz);
    const Extended d = CorrectedDt(), dit = GetDit(), n = GetnBores(), fl2 = GetFl2();
    xFzOfOrifice(fxFz, d, dit, n, fP, fl2, fApproach);
    return fxFz;
}

Extended tOrificePlate::GetKv() {
    if (FCalcSet.GetValid(oiKv)) return fKv;
    FCalcSet.MakeValid(oiKv);
    const Extended qm = GetQm(), dp = GetDp();
    fKv = NA();
    if (fPhase == phLiquid || !IsAvail(fKappa) || !(fKappa > 0)) {
        fKv = UBasicCalculation::FlowKv(qm, fRho, dp);
        return fKv;
    }
    if (!AreAvail(dp, fP) || fP == 0) return fKv;
    try {
        // Pressure-drop ratio, limited to the choked one, and the expansion factor Y.
        Extended x = dp / fP, Y = 1;
        const Extended xc = UBasicCalculation::fkOfXtFisher(GetXTV(), fKappa);
        if (IsAvail(xc) && xc > 0) {
            x = std::min(x, xc);
            Y = 1 - x / (3 * xc);
        }
        fKv = UBasicCalculation::FlowKv(qm, fRho, Finite(x * fP * Y * Y));
    } catch (const EMathError&) {
        fKv = NA();
    }
    return fKv;
}

Extended tOrificePlate::GetKvs() {
    return fKvs;
}

Extended tOrificePlate::Getrw() {
    if (FCalcSet.GetValid(oiRw)) return frw;
    FCalcSet.MakeValid(oiRw);
    frw = Calculaterw(GetnBores());
    return frw;
}

Extended tOrificePlate::GetStp() {
    if (FCalcSet.GetValid(oiStp)) return fStp;
    FCalcSet.MakeValid(oiStp);
    fStp = St(GetnBores());
    return fStp;
}

Extended tOrificePlate::GetAeta() {
    if (FCalcSet.GetValid(oiAeta)) return fAeta;
    FCalcSet.MakeValid(oiAeta);
    fAeta = AetaGas(GetnBores());
    return fAeta;
}

Extended tOrificePlate::GetAetaL() {
    if (FCalcSet.GetValid(oiAetaL)) return fAetaL;
    FCalcSet.MakeValid(oiAetaL);
    fAetaL = AetaLiq(GetnBores());
    return fAetaL;
}

// The pitch is the user's while it is overruled.
Extended tOrificePlate::GetARes() {
    if (FCalcSet.GetShouldBecalculated(oiARes)) CalculateSilencerSize();
    return fARes;
}

Extended tOrificePlate::GetDNRes() {
    if (!FCalcSet.GetValid(oiDNRes)) CalculateSilencerSize();
    return fDNRes;
}

Extended tOrificePlate::GetDNcalc() {
    GetDNRes();
    return fDNcalc;
}

void tOrificePlate::CalculateSilencerSize() {
    const bool fixA = FCalcSet.GetIsOverruled(oiARes);
    // The inputs first: solving for the bore or the bores must not find
    // these items valid before their values are there.
    const bool silencer = fOPType != otSingleHole;
    const Extended d = silencer ? GetD() : NA(), n = silencer ? GetnBores() : NA();
    FCalcSet.MakeValid(oiDNRes);
    if (!fixA) FCalcSet.MakeValid(oiARes);
    if (!silencer) {
        fDNRes = NA();
        fDNcalc = NA();
        if (!fixA) fARes = NA();
        return;
    }
    CalculateDNandA(fDNRes, fARes, fDNcalc, d, n, rtSilencerDirect, fixA, fDNUnit);
}

Extended tOrificePlate::GetsMin() {
    if (FCalcSet.GetValid(oiSMin)) return fsMin;
    const Extended s = PlateThickness(fdpMax);
    FCalcSet.MakeValid(oiSMin);
    fsMin = s;
    return fsMin;
}

Extended tOrificePlate::GetsMinAct() {
    if (FCalcSet.GetValid(oiSMinAct)) return fsMinAct;
    const Extended s = PlateThickness(GetDpTheoretical());
    FCalcSet.MakeValid(oiSMinAct);
    fsMinAct = s;
    return fsMinAct;
}

Extended tOrificePlate::PlateThickness(Extended dp) {
    // The assumed strength is for a plate of unknown material: a material of
    // the database without a strength at the temperature gives no plate.
    if (fEN13480Description && fEN13480Description->GetMaterialFound() &&
        !IsAvail(fRp02Res) && !IsAvail(fRp10Res) && !IsAvail(fStMaxRes))
        return NA();
    const Extended d = GetD(), c = GetC(), n = GetnBores(), a = GetARes(), dn = GetDNcalc();
    Extended s;
    CalculatesMin(s, GetDa(), fDi, d, dp, fRp02Res, fRp10Res, fStMaxRes, fEMRes, c, n, a, dn, true,
                  ForceRp02(fRp02Res));
    return s;
}

bool tOrificePlate::ForceRp02(Extended Rp02) const {
    return fEN13480Description && fEN13480Description->ForceRp02(Rp02);
}

// Reading FR or the flow type works out both.
Extended tOrificePlate::GetFr() {
    if (!FCalcSet.GetValid(oiFr) || !FCalcSet.GetValid(oiFlowType)) {
        FCalcSet.MakeValid(oiFr);
        FCalcSet.MakeValid(oiFlowType);
        const Extended re = GetRe(), kv = GetKv(), dit = GetDit(), fl2 = GetFl2();
        CalculatefrQm(fFr, fFlowType, re, kv, kv, dit, NA(), fl2, false, vnvnEN60534_mod);
    }
    return fFr;
}

TECVFlowType tOrificePlate::GetFlowType() {
    GetFr();
    return fFlowType;
}

TECVFlowState tOrificePlate::GetFlowState() {
    if (FCalcSet.GetValid(oiFlowState)) return fFlowState;
    FCalcSet.MakeValid(oiFlowState);
    const teCalculatedPhase phase = fPhase == phLiquid ? cpLiquid : cpGas;
    const Extended fl2 = GetFl2();
    // Incipient cavitation at kc = FL³.
    Extended kc = NA(), dpcKc = NA();
    if (AreAvail(fP, fPv, fl2) && fP > fPv) {
        kc = Finite(std::pow(fl2, 1.5L));
        dpcKc = IsAvail(kc) ? Finite((fP - fPv) * kc) : NA();
    }
    Extended p2 = NA();
    const Extended dp = fApproach == apFQ9 ? GetDw() : GetDpTheoretical();
    if (AreAvail(fP, dp)) p2 = fP - dp;
    const Extended dpc = GetDpc(), xFz = GetxFz(), xT = GetXT(), u2 = Getu2();
    const TECVFlowType type = GetFlowType();
    Extended limit;
    fFlowState = CalculateFlowState(limit, fPhase, phase, fP, p2, dpc, dpcKc, fPv, fl2, NA(), NA(),
                                    xFz, kc, xT, fKappa, u2, fcf, fLa, fPVer, fRegime, type);
    return fFlowState;
}

// ---------------------------------------------------------------------------------------------
// Diameter ratio, discharge and flow coefficient

void tOrificePlate::CalculateBeta(Extended& Beta, Extended d, Extended D, Extended n) {
    Beta = NA();
    if (!AreAvail(d, D) || !(D > 0)) return;
    const Extended ratio = IsAvail(n) && n > 1 ? std::sqrt(n) * d / D : d / D;
    Beta = Finite(std::min(Extended(1), ratio));
}

Extended tOrificePlate::CalculateDCorr(Extended DUncorr, Extended ldk, bool lDrainhole,
                                       TEFMDevice lFMDevice, teDeviceType lDeviceType) {
    if (!lDrainhole || !AreAvail(DUncorr, ldk) || (lDeviceType != dtISO && lDeviceType != dtASME))
        return DUncorr;
    try {
        switch (lFMDevice) {
        case fmdOrificeCorner:
        case fmdOrificeD:
        case fmdOrificeFlange:
        case fmdOrifice2D8D:
            return Finite(DUncorr * (1 + 0.55L * Sqr(ldk / DUncorr)));
        case fmdNozzleISA1932:
            return Finite(DUncorr * (1 + 0.4L * Sqr(ldk / DUncorr)));
        default:
            return DUncorr;
        }
    } catch (const Exception&) {
        return NA();
    }
}

namespace {

// Tap equations hold up to β 0.77; above it C moves linearly towards 1 at β 1.
Extended TowardsOne(Extended C, Extended Beta, Extended Beta0) {
    if (!AreAvail(C, Beta) || !(Beta > Beta0)) return C;
    return C + (Beta - Beta0) / (1 - Beta0) * (1 - C);
}

// α from C and β; C itself without β.
Extended AlphaOf(Extended C, Extended Beta) {
    if (!IsAvail(C)) return NA();
    if (!IsAvail(Beta)) return C;
    return Finite(C / std::sqrt(std::fabs(1 - std::pow(Beta, 4))));
}

} // namespace

void tOrificePlate::CalculateCPipeTaps(Extended& C, Extended& Unc, Extended Beta, Extended ReD,
                                       bool UnCIsCalculated) {
    C = NA();
    Unc = NA();
    if (!AreAvail(Beta, ReD) || !(ReD > 0)) return;
    const Extended b0 = std::min(Beta, Extended(0.77L));
    const Extended b4 = std::pow(b0, 4);
    C = Finite(0.5959L + 0.461L * std::pow(b0, 2.1L) + 0.48L * std::pow(b0, 8) +
               0.039L * b4 / (1 - b4) + 91.706L * std::pow(b0, 2.5L) / std::pow(ReD, 0.75L));
    if (UnCIsCalculated && IsAvail(C)) Unc = b0 <= 0.5L ? 0.8L : 1.6L;
    C = TowardsOne(C, Beta, b0);
}

void tOrificePlate::CalculateCRadiusTaps(Extended& C, Extended Beta, Extended ReD) {
    C = NA();
    if (!AreAvail(Beta, ReD) || !(ReD > 0)) return;
    const Extended b0 = std::min(Beta, Extended(0.77L));
    const Extended b4 = std::pow(b0, 4);
    C = Finite(0.5959L + 0.0312L * std::pow(b0, 2.1L) - 0.184L * std::pow(b0, 8) +
               0.0029L * std::pow(b0, 2.5L) * std::pow(1E6L / ReD, 0.75L) +
               0.038997L * b4 / (1 - b4) - 0.015839L * b0 * b0 * b0);
    C = TowardsOne(C, Beta, b0);
}

Extended tOrificePlate::ThickOrificeC(Extended C, Extended d, Extended e, Extended Beta) {
    if (!AreAvail(C, d, e, Beta) || !(d > 0)) return C;
    const Extended r = e / d;
    Extended F = 0.55L + 0.45L / (1 + 11.314L * std::pow(r, 3.5L));
    if (r > 1.5L) {
        const Extended b = std::clamp(Beta * Beta, Extended(0.3L), Extended(0.82L));
        const Extended P = -3.802651501L + 55.68356626L * b - 251.1228279L * b * b +
                           555.4924898L * std::pow(b, 3) - 599.5841835L * std::pow(b, 4) +
                           252.6843097L * std::pow(b, 5);
        F *= std::pow(P / 1.1L, (std::min(Extended(10), r) - 1.5L) / 3.5L);
    }
    const Extended c = Finite(C / std::sqrt(F));
    return IsAvail(c) ? std::min(Extended(1), c) : c;
}

void tOrificePlate::CalculateC_FQ9(Extended& C, Extended& Alpha, Extended Beta,
                                   tOPBoreType BoreType, bool CKnown, bool AlphaKnown) {
    try {
        if (!AlphaKnown) {
            if (BoreType == btSharpe) {
                Alpha = 0.815L;
            } else {
                const Extended b = IsAvail(Beta) ? std::max(Extended(0.05L), Beta * Beta) : NA();
                Alpha = IsAvail(b) ? 0.6L + 0.41L * b * b : NA();
            }
        }
        if (!CKnown)
            C = AreAvail(Alpha, Beta)
                    ? Finite(Alpha * std::sqrt(std::fabs(1 - std::pow(Beta, 4))))
                    : Alpha;
    } catch (const Exception&) {
        C = NA();
    }
}

void tOrificePlate::CalculateC_Miller(Extended& C, Extended& Alpha, Extended d, Extended e,
                                      Extended Beta, Extended ReD, tOPBoreType BoreType,
                                      bool CKnown, bool AlphaKnown, TEOPApproach Approach,
                                      TEOPTaps Taps) {
    if (!CKnown) {
        C = NA();
        try {
            const auto tapC = [&] {
                Extended c, unc;
                if (Taps == tpRadius)
                    CalculateCRadiusTaps(c, Beta, ReD);
                else
                    CalculateCPipeTaps(c, unc, Beta, ReD, true);
                return c;
            };
            if (Approach == apIEC) {
                C = tapC();
                if (AreAvail(C, d, Beta)) {
                    if (IsAvail(e))
                        C = ThickOrificeC(C, d, e, Beta);
                    else if (BoreType == btSharpe)
                        C = ThickOrificeC(C, d, d, Beta);
                }
            } else if (Approach == apMiller) {
                if (AreAvail(d, e)) {
                    if (e >= d || Equal(e, d, 1))
                        C = e >= 6 * d || Equal(e, 6 * d, 1) ? Extended(0.899L)
                                                             : Extended(0.83932L);
                    else
                        C = tapC();
                } else {
                    C = BoreType == btSharpe ? Extended(0.83932L) : tapC();
                }
            }
        } catch (const Exception&) {
            C = NA();
        }
    }
    if (!AlphaKnown) Alpha = AlphaOf(C, Beta);
}

void tOrificePlate::CalculateC_WardSmith(Extended& C, Extended& Alpha, Extended d, Extended e,
                                         Extended Beta, tOPBoreType /*BoreType*/, bool CKnown,
                                         bool AlphaKnown) {
    if (!CKnown) {
        C = NA();
        if (AreAvail(d, e) && d > 0) {
            const Extended r = e / d;
            const auto thick = [](Extended x) {
                return 0.292L * (1 + std::pow(x, -0.068L)) + 0.292L / (1 + std::pow(x, 0.15L));
            };
            if (r < 0.9L)
                C = 0.255L * (1 + std::pow(r, 2.195L)) + 0.356L / (1 + std::pow(r, 0.14L));
            else if (r < 2.5L)
                C = 0.876L - 0.0139L * r - 0.084L / r;
            else
                C = thick(std::min(r, Extended(9.5L)));
            C = Finite(C);
        }
    }
    if (!AlphaKnown) Alpha = AlphaOf(C, Beta);
}

Extended tOrificePlate::CalculateCdCritical(tOPBoreType BoreType, Extended e, Extended d,
                                            Extended Beta) {
    Extended Cd;
    if (AreAvail(e, d) && d != 0) {
        const Extended r = e / d;
        if (r < 0)
            Cd = 1;
        else if (r < 1)
            Cd = 1 - 0.31867984796073L * r + 0.15799984796073L * r * r;
        else
            Cd = 0.83932L;
    } else {
        Cd = BoreType == btSharpe ? Extended(0.83932L) : Extended(1);
    }
    if (IsAvail(Beta) && Beta > 0.77L)
        Cd = std::min(Extended(1), Cd + (Beta - 0.77L) / 0.23L * (1 - Cd));
    return Cd;
}

void tOrificePlate::CalculateFlowCoefficient() {
    FCalcSet.MakeValid(oiC);
    if (fCKnown) return;
    try {
        Extended beta = GetBetaT();
        if (!IsAvail(beta) && fCanCalc == dcD) beta = 0.6L;
        switch (fApproach) {
        case apFQ9:
            CalculateC_FQ9(fC, fAlpha, beta, fBoreType, fCKnown, fAlphaKnown);
            break;
        case apIEC:
            CalculateC_Miller(fC, fAlpha, CorrectedDt(), GeteCyl(), beta, GetReD(), fBoreType,
                              fCKnown, fAlphaKnown, fApproach, fTaps);
            break;
        case apMiller:
            CalculateC_WardSmith(fC, fAlpha, CorrectedDt(), GeteCyl(), beta, fBoreType, fCKnown,
                                 fAlphaKnown);
            break;
        default:
            fC = NA();
            fAlpha = NA();
            break;
        }
    } catch (const EMathError&) {
        fC = NA();
        fAlpha = NA();
    }
}

// ---------------------------------------------------------------------------------------------
// Flow equations, expansion factor and pressure-loss ratio

namespace {

// Area in m² of a bore of d mm.
Extended BoreArea(Extended d) {
    return std::numbers::pi_v<Extended> / 4 * Sqr(d / 1000);
}

// √10⁵·π/4·10⁻⁶·3600: the critical nozzle flow in kg/h from bar, kg/m³ and mm.
constexpr Extended cISO9300 = 0.894112943L;

// Sets its flag for the life of the object, so that a getter re-entered while
// its iteration runs returns the stored value.
class TIterationGuard {
public:
    explicit TIterationGuard(bool& Flag) : fFlag(Flag) { fFlag = true; }
    ~TIterationGuard() { fFlag = false; }
    TIterationGuard(const TIterationGuard&) = delete;
    TIterationGuard& operator=(const TIterationGuard&) = delete;

private:
    bool& fFlag;
};

Extended Digits() {
    return BasicDecl::cDigits();
}

} // namespace

void tOrificePlate::CalculateDp(Extended& dp, Extended C, Extended d, Extended Rho, Extended Fr,
                                Extended nBores, Extended betaT, Extended qm, Extended Epsilon,
                                bool NoPipe) {
    dp = NA();
    const Extended b = NoPipe ? Extended(0) : betaT;
    if (!AreAvail(qm, d, Fr, nBores, b, C, Epsilon, Rho)) return;
    // Mass flux through the bores in kg/(m²·s).
    const Extended v = qm / (Fr * 3600 * nBores * C * Epsilon * BoreArea(d));
    dp = Finite((1 - std::pow(b, 4)) * v * v / (2 * Rho * 1E5L));
}

void tOrificePlate::CalculateQm(Extended& Qm, Extended C, Extended d, Extended Rho, Extended Fr,
                                Extended nBores, Extended betaT, Extended Dp, Extended Epsilon,
                                bool NoPipe) {
    Qm = NA();
    const Extended b = NoPipe || !IsAvail(betaT) || betaT >= 1 ? Extended(0) : betaT;
    if (!AreAvail(C, d, Rho, Fr, nBores, Dp, Epsilon) || !(C > 0) || !(Dp > 0)) return;
    // Dp in mbar: 2·100·Dp is 2·Δp in Pa.
    Qm = Finite(std::sqrt(2 * 100 * Dp * Rho / (1 - std::pow(b, 4))) * C * 3600 * Epsilon *
                BoreArea(d) * Fr * nBores);
}

void tOrificePlate::CalculateDpSegment(Extended& dp, Extended C, Extended Di, Extended Rho,
                                       Extended betaT, Extended qm, Extended Epsilon) {
    dp = NA();
    // The segment's share of the pipe area stands in for the factor FR.
    if (IsAvail(betaT)) CalculateDp(dp, C, Di, Rho, Sqr(betaT), 1, betaT, qm, Epsilon, false);
}

void tOrificePlate::CalculateQmSeqment(Extended& Qm, Extended C, Extended Di, Extended Rho,
                                       Extended betaT, Extended Dp, Extended Epsilon) {
    Qm = NA();
    if (IsAvail(betaT)) CalculateQm(Qm, C, Di, Rho, Sqr(betaT), 1, betaT, Dp, Epsilon, false);
}

void tOrificePlate::CalculateQmISO9300(Extended& Qm, Extended C, Extended d, Extended Rho0,
                                       Extended Fr, Extended nBores, Extended P0, Extended cStar,
                                       Extended Z0, Extended fStag) {
    Qm = NA();
    if (!AreAvail(C, d, Rho0, Fr, nBores, P0, cStar, fStag)) return;
    const Extended Z = IsAvail(Z0) ? Z0 : Extended(1);
    Qm = Finite(cISO9300 * C * cStar * d * d * fStag * std::sqrt(P0 * Rho0 * Z) * Fr * nBores);
}

Extended tOrificePlate::E_MillerPipeTaps(Extended beta, Extended x, Extended kappa) {
    const Extended b2 = beta * beta;
    return Finite(
        1 -
        x * (0.333L + 1.145L * (b2 + 0.7L * std::pow(beta, 5) + 12 * std::pow(beta, 13))) / kappa);
}

Extended tOrificePlate::E_MillerRadiusTaps(Extended beta, Extended x, Extended kappa) {
    return Finite(1 - x * (0.41L + 0.35L * std::pow(beta, 4)) / kappa);
}

void tOrificePlate::Epsilon(Extended& E, TEPhase Phase, Extended Beta, Extended Dp, Extended Dpc,
                            Extended Kappa, Extended P, Extended Alpha, TEOPApproach /*Approach*/,
                            TEOPTaps Taps) {
    E = 1;
    if (Phase == phLiquid) return;
    if (!AreAvail(Beta, Dp, Kappa, P, Alpha) || Beta >= 1 || Beta <= 0 || Dp >= P || P == 0 ||
        Kappa == 0)
        return;
    const Extended x = (IsAvail(Dpc) ? std::min(Dp, Dpc) : Dp) / P;
    const Extended b = std::min(Beta, Extended(0.77L));
    // Beyond the range of the equations ε falls on linearly.
    if (Taps == tpRadius)
        E = x < 0.37L ? E_MillerRadiusTaps(b, x, Kappa)
                      : E_MillerRadiusTaps(b, 0.37L, Kappa) - 0.035L * (x - 0.37L);
    else
        E = x < 0.23L ? E_MillerPipeTaps(b, x, Kappa)
                      : E_MillerPipeTaps(b, 0.23L, Kappa) - 0.0364L * (x - 0.23L);
    E = Finite(E);
}

void tOrificePlate::CalcDwNozISO2019(Extended& dp, Extended dw, Extended C, Extended beta) {
    dp = NA();
    if (!AreAvail(dw, C, beta)) return;
    const Extended b2 = Sqr(std::min(beta, Extended(0.8L)));
    const Extended s = std::sqrt(1 - b2 * b2);
    dp = Finite(dw * (s + C * b2) / (s - C * b2));
}

void tOrificePlate::CalculateFkDwISO(Extended& FkDw, Extended beta, Extended C, Extended dp,
                                     Extended dpMax, TEOPApproach Approach, bool UseDpInsteadOfDw) {
    if (UseDpInsteadOfDw || Approach != apFQ9) {
        FkDw = 1;
        return;
    }
    FkDw = NA();
    if (!AreAvail(beta, C)) return;
    // The ratio of CalcDwNozISO2019 in closed form, so that it needs no pressure.
    const Extended b2 = Sqr(std::min(beta, Extended(0.8L)));
    const Extended s = std::sqrt(1 - b2 * b2);
    FkDw = Finite((s - C * b2) / (s + C * b2));
    // The differential pressure never exceeds dpMax.
    if (AreAvail(FkDw, dp, dpMax) && FkDw > 0 && dpMax > 0 && dpMax < dp / FkDw)
        FkDw = Finite(dp / dpMax);
}

void tOrificePlate::CalculateDwDp(Extended& Dw, Extended Dp, Extended FkDw) {
    Dw = AreAvail(Dp, FkDw) ? Finite(Dp / FkDw) : NA();
    if (IsAvail(Dw) && Dw < 0) Dw = NA();
}

void tOrificePlate::CalculateDpDw(Extended& Dp, Extended Dw, Extended FkDw) {
    Dp = AreAvail(Dw, FkDw) ? Finite(Dw * FkDw) : NA();
    if (IsAvail(Dp) && Dp < 0) Dp = NA();
}

void tOrificePlate::MassFlow(Extended& Qm, Extended Fr, Extended C, Extended CStar, Extended E,
                             Extended d, Extended e, Extended betaT, Extended Rho, Extended z1,
                             Extended P, Extended Dp, Extended fkdw, Extended nBores,
                             Extended fStag, Extended Qmc, tOPBoreType BoreType,
                             bool CriticalFlow) {
    Qm = NA();
    if (CriticalFlow) {
        if (IsAvail(Qmc)) {
            Qm = Qmc;
            return;
        }
        // The bore's own coefficient, not that of the approach.
        const Extended Cd = CalculateCdCritical(BoreType, e, d, betaT);
        CalculateQmISO9300(Qm, Cd, d, Rho, Fr, nBores, P, CStar, z1, fStag);
        return;
    }
    if (!AreAvail(fkdw, Dp)) return;
    CalculateQm(Qm, C, d, Rho, Fr, nBores, betaT, Finite(Dp * 1000 / fkdw), E, false);
}

void tOrificePlate::PressureDifference(Extended& dp, Extended C, Extended d, Extended rho,
                                       Extended Fr, Extended fkdw, Extended nBores, Extended betaT,
                                       Extended qm, Extended E) {
    dp = NA();
    if (!IsAvail(fkdw)) return;
    Extended dw;
    CalculateDp(dw, C, d, rho, Fr, nBores, betaT, qm, E, false);
    if (IsAvail(dw)) dp = Finite(fkdw * dw);
}

Extended tOrificePlate::CalculateDtFactor(Extended Qm, Extended BetaT, Extended E, Extended Dp,
                                          Extended Rho, Extended P, Extended C, Extended CStar,
                                          Extended z1, Extended d, Extended eCyl, Extended fStag,
                                          Extended Fr, Extended nBores, Extended fkdw,
                                          tOPBoreType BoreType, bool CriticalFlow) {
    Extended q1 = NA();
    if (CriticalFlow) {
        // The critical flow grows with d²: one step lands on the bore.
        const Extended Cd = CalculateCdCritical(BoreType, eCyl, d, BetaT);
        CalculateQmISO9300(q1, Cd, d, Rho, Fr, nBores, P, CStar, z1, fStag);
        if (!AreAvail(Qm, q1) || !(q1 > 0)) return NA();
        return Finite(std::sqrt(Qm / q1));
    }
    if (AreAvail(Dp, fkdw))
        CalculateQm(q1, C, d, Rho, Fr, nBores, BetaT, Finite(Dp * 1000 / fkdw), E, false);
    if (!AreAvail(Qm, q1) || !(q1 > 0)) return NA();
    // Damped more the nearer β comes to 1, where the flow grows faster than d².
    const Extended b =
        IsAvail(BetaT) ? std::clamp(BetaT, Extended(0.5L), Extended(0.99L)) : Extended(0.5L);
    Extended f = Finite(std::pow(Qm / q1, 1 - b));
    // One step takes β at most a third of the way to 1.
    if (IsAvail(f) && IsAvail(BetaT) && BetaT > 0 && f * BetaT > (BetaT + 2) / 3)
        f = (BetaT + 2) / 3 / BetaT;
    return f;
}

void tOrificePlate::CalculateNBores(Extended& NBores, Extended qm, Extended Fr, Extended C,
                                    Extended CStar, Extended E, Extended dt, Extended eCyl,
                                    Extended beta, Extended rho, Extended z1, Extended p,
                                    Extended dp, Extended fkdw, Extended fStag,
                                    TEOPApproach /*Approach*/, tOPBoreType BoreType,
                                    bool CriticalFlow) {
    NBores = NA();
    Extended q1;
    MassFlow(q1, Fr, C, CStar, E, dt, eCyl, beta, rho, z1, p, dp, fkdw, 1, fStag, NA(), BoreType,
             CriticalFlow);
    // Nearest integer, halves to even.
    if (AreAvail(qm, q1) && q1 > 0) NBores = Finite(std::nearbyint(qm / q1));
}

// ---------------------------------------------------------------------------------------------
// Critical flow and the stagnation factor

void tOrificePlate::CriticalPressureDrop(Extended& dpc, TEPhase Phase, Extended Fl2, Extended xT,
                                         Extended p1, Extended pv, Extended pvl, Extended kappa,
                                         Extended pc, bool EstimatePc) {
    dpc = NA();
    try {
        if (Phase != phLiquid)
            UBasicCalculation::CriticalPressureDropGas(dpc, p1, xT, kappa);
        else
            CriticalPressureDropLiquid(dpc, Fl2, p1, pv, pc, pvl, NA(), NA(), EstimatePc, cpLiquid);
    } catch (const EMathError&) {
        dpc = NA();
    }
}

Extended tOrificePlate::CalculatefStag(Extended Kappa, Extended up, Extended cf) {
    if (!AreAvail(Kappa, up, cf) || !(cf > 0)) return NA();
    const Extended Ma2 = Sqr(up / cf);
    // Stagnation over static state, √(p0·ρ0/(p·ρ)).
    if (Kappa == 1) return Finite(std::exp(Ma2 / 2));
    return Finite(std::pow(1 + (Kappa - 1) / 2 * Ma2, (Kappa + 1) / (2 * (Kappa - 1))));
}

void tOrificePlate::CriticalMassFlow(Extended& Qmc, Extended& Dpc, Extended CStar, Extended d,
                                     Extended BetaT, Extended Rho, Extended Eta, Extended kappa,
                                     Extended cf, Extended z1, Extended P, Extended nBores,
                                     Extended Dit, Extended eCyl, tOPBoreType BoreType, bool CKnown,
                                     bool AlphaKnown, TEOPApproach Approach, TEOPTaps Taps) {
    Qmc = NA();
    if (!AreAvail(CStar, d, BetaT, Rho, Eta, kappa, cf, P, nBores, Dit)) return;
    try {
        const Extended Cd = CalculateCdCritical(BoreType, eCyl, d, BetaT);
        Extended fStag = 1, qm, ReD = NA();
        CalculateQmISO9300(qm, Cd, d, Rho, 1, nBores, P, CStar, z1, fStag);
        // The inlet velocity raises the stagnation state the nozzle sees.
        for (int32_t pass = 0; pass < 11; ++pass) {
            Qmc = qm;
            CalculateReD(ReD, Qmc, 1, Dit, Eta);
            fStag = CalculatefStag(kappa, UBasicCalculation::FlowVelocity(Qmc, Rho, Dit), cf);
            CalculateQmISO9300(qm, Cd, d, Rho, 1, nBores, P, CStar, z1, fStag);
            if (Equal(qm, Qmc, Digits())) break;
        }
        // The pressure loss of the incompressible equations at that flow.
        Extended p = P / 2;
        for (int32_t pass = 0; pass < 11; ++pass) {
            Dpc = p;
            Extended C = Cd, alpha = AlphaOf(Cd, BetaT), eps;
            CalculateC_Miller(C, alpha, d, eCyl, BetaT, ReD, BoreType, CKnown, AlphaKnown, Approach,
                              Taps);
            Epsilon(eps, phGas, BetaT, p, NA(), kappa, P, alpha, Approach, Taps);
            CalculateDp(p, C, d, Rho, 1, nBores, BetaT, Qmc, eps, false);
            if (Equal(p, Dpc, Digits())) break;
        }
    } catch (const EMathError&) {
        Qmc = NA();
    }
}

Extended tOrificePlate::PerDifferentialPressure(Extended Value) {
    Extended fk;
    CalculateFkDwISO(fk, GetBetaT(), GetC(), fDp, NA(), apFQ9, false);
    return IsAvail(fk) && fk > 0 ? Finite(Value / fk) : NA();
}

void tOrificePlate::CalculateCriticalFlow() {
    FCalcSet.MakeValid(oiDpc);
    fDpc = NA();
    fQmc = NA();
    try {
        if (fPhase == phLiquid) {
            if (fApproach == apMiller)
                fDpc = AreAvail(fP, fPv) ? fP - fPv : NA();
            else if (fApproach == apFQ9 || fApproach == apIEC)
                CriticalPressureDrop(fDpc, fPhase, GetFl2(), NA(), fP, fPv, fpvl, fKappa, fpc,
                                     fEstimatePc);
            return;
        }
        switch (fApproach) {
        case apFQ9: {
            const Extended fl2 = GetFl2();
            Extended xcr;
            UBasicCalculation::CalculateXcr(xcr, fDpc, fKappa, IsAvail(fl2) ? 0.85L * fl2 : NA(),
                                            fP);
            break;
        }
        case apIEC:
        case apMiller:
            if (fTheoreticaldpc) {
                const Extended d = CorrectedDt(), beta = GetBetaT(), n = GetnBores();
                const Extended dit = GetDit(), e = GeteCyl();
                CriticalMassFlow(fQmc, fDpc, fCStar, d, beta, fRho, fEta, fKappa, fcf, fz1, fP, n,
                                 dit, e, fBoreType, fCKnown, fAlphaKnown, fApproach, tpPipe);
            } else {
                const Extended fl2 = GetFl2(), xT = GetXT();
                CriticalPressureDrop(fDpc, fPhase, fl2, xT, fP, fPv, fpvl, fKappa, fpc,
                                     fEstimatePc);
                if (fTaps == tpRadius && IsAvail(fDpc)) fDpc = PerDifferentialPressure(fDpc);
            }
            break;
        }
    } catch (const EMathError&) {
        fDpc = NA();
        fQmc = NA();
    }
}

// ---------------------------------------------------------------------------------------------
// Solving for the target

void tOrificePlate::SolveQm() {
    TIterationGuard guard(fIterateQm);
    const bool critical = GetCriticalFlow();
    const Extended dt = GetDt(), dp = GetDp();
    Extended q = NA();
    if (AreAvail(dt, fRho, fP, dp))
        q = critical ? cISO9300 * dt * dt * std::sqrt(fRho) * std::sqrt(fP)
                     : 0.024L * dt * dt * std::sqrt(fRho) * std::sqrt(dp);
    SetQm(Finite(q));
    bool agreed = false, agreed3 = false;
    for (int32_t pass = 1; pass <= 101 && !agreed; ++pass) {
        FCalcSet.MakeValid(oiQm);
        const Extended fr = GetFr(), C = GetC(), E = GetE(), d = CorrectedDt(), e = GeteCyl();
        const Extended beta = GetBetaT(), dpNow = GetDp(), fk = GetFkDw(), n = GetnBores();
        const Extended fStag = GetfStag(), qmc = GetQmc();
        const bool crit = GetCriticalFlow();
        MassFlow(q, fr, C, fCStar, E, d, e, beta, fRho, fz1, fP, dpNow, fk, n, fStag, qmc,
                 fBoreType, crit);
        agreed = Equal(q, fQm, Digits());
        agreed3 = Equal(q, fQm, 3);
        SetQm(q);
    }
    if (!agreed && !agreed3) SetQm(NA());
    FCalcSet.MakeValid(oiQm);
}

void tOrificePlate::SolveDp() {
    TIterationGuard guard(fIterateDp);
    if (!AreAvail(fP, fRho)) {
        SetDp(NA());
        FCalcSet.MakeValid(oiDp);
        return;
    }
    SetDp(fP / 5);
    bool agreed = false, agreed3 = false, limited = false;
    for (int32_t pass = 1; pass <= 101 && !agreed && !limited; ++pass) {
        FCalcSet.MakeValid(oiDp);
        const Extended beta = GetBetaT(), C = GetC(), dpc = GetDpc();
        CalculateFkDwISO(fFkDw, beta, C, fDp, dpc, fApproach, fUseDpInsteadOfDw);
        const Extended d = CorrectedDt(), fr = GetFr(), n = GetnBores(), qm = GetQm();
        const Extended E = GetE();
        Extended dp;
        PressureDifference(dp, C, d, fRho, fr, fFkDw, n, beta, qm, E);
        // Beyond the inlet pressure there is no solution.
        if (IsAvail(dp) && dp > 0.999L * fP) {
            dp = 0.999L * fP;
            limited = true;
        }
        agreed = Equal(dp, fDp, Digits());
        agreed3 = Equal(dp, fDp, 3);
        SetDp(dp);
    }
    if (!agreed && !agreed3 && !limited) SetDp(NA());
    FCalcSet.MakeValid(oiDp);
}

void tOrificePlate::SolveDt() {
    TIterationGuard guard(fIterateD);
    const Extended n = GetnBores(), dit = GetDit();
    Extended dt = NA();
    if (IsAvail(dit)) dt = IsAvail(n) && n > 0 ? dit / (2 * std::sqrt(n)) : dit / 2;
    SetDt(Finite(dt));
    bool agreed = false, agreed3 = false, previousCritical = false;
    for (int32_t pass = 1; pass <= 200 && !agreed && IsAvail(fDt); ++pass) {
        FCalcSet.MakeValid(oiDt);
        const Extended qm = GetQm(), beta = GetBetaT(), E = GetE(), dp = GetDp(), C = GetC();
        const Extended d = CorrectedDt(), e = GeteCyl(), fStag = GetfStag(), fr = GetFr();
        const Extended nb = GetnBores(), fk = GetFkDw();
        const bool critical = GetCriticalFlow();
        const Extended f = CalculateDtFactor(qm, beta, E, dp, fRho, fP, C, fCStar, fz1, d, e, fStag,
                                             fr, nb, fk, fBoreType, critical);
        if (!IsAvail(f)) {
            dt = NA();
        } else if (pass > 30 && ((pass > 1 && critical != previousCritical) ||
                                 (IsAvail(beta) && beta > 0.75L))) {
            // Switching in and out of critical flow or a wide bore: only the
            // damped step close to the solution.
            dt = Equal(f, 1, 3) ? Finite(fDt * std::sqrt(f)) : NA();
        } else {
            dt = Finite(fDt * f);
        }
        previousCritical = critical;
        agreed = Equal(dt, fDt, Digits());
        agreed3 = Equal(dt, fDt, 3);
        SetDt(dt);
    }
    if (!agreed && !agreed3) SetDt(NA());
    FCalcSet.MakeValid(oiDt);
}

void tOrificePlate::SolvenBores() {
    TIterationGuard guard(fIterateN);
    const Extended old = fnBores;
    SetnBores(IsAvail(old) ? old + 0.5L : Extended(30.5L));
    bool converged = false, agreed1 = false;
    Extended n = NA(), before = NA();
    for (int32_t pass = 1; pass <= 21 && !converged; ++pass) {
        FCalcSet.MakeValid(oiNBores);
        const Extended qm = GetQm(), fr = GetFr(), C = GetC(), E = GetE(), d = CorrectedDt();
        const Extended e = GeteCyl(), beta = GetBetaT(), dp = GetDp(), fk = GetFkDw();
        const Extended fStag = GetfStag();
        const bool critical = GetCriticalFlow();
        CalculateNBores(n, qm, fr, C, fCStar, E, d, e, beta, fRho, fz1, fP, dp, fk, fStag,
                        fApproach, fBoreType, critical);
        before = fnBores;
        agreed1 = Equal(n, fnBores, 1);
        SetnBores(n);
        // Unchanged: nothing it feeds was invalidated.
        converged = FCalcSet.GetValid(oiNBores);
    }
    if (!converged) {
        // Swinging between neighbours: the count the plate had, when it is one of them.
        const bool close = agreed1 || (AreAvail(n, before) && std::fabs(n - before) <= 1);
        if (close && IsAvail(old) && (Equal(old, fnBores, 2) || std::fabs(old - fnBores) < 2))
            SetnBores(old);
        else
            SetnBores(NA());
    }
    FCalcSet.MakeValid(oiNBores);
}

void tOrificePlate::SolveFkDw() {
    TIterationGuard guard(fIterateFkdw);
    bool settled = false, agreed3 = false;
    for (int32_t pass = 1; pass <= 101 && !settled; ++pass) {
        FCalcSet.MakeValid(oiFkDw);
        const Extended beta = GetBetaT(), C = GetC(), dp = GetDp(), dpc = GetDpc();
        Extended fk;
        CalculateFkDwISO(fk, beta, C, dp, dpc, apFQ9, false);
        agreed3 = Equal(fk, fFkDw, 3);
        SetFkDw(fk);
        settled = !IsAvail(fk) || FCalcSet.GetValid(oiFkDw);
    }
    if (!settled && !agreed3) SetFkDw(NA());
    FCalcSet.MakeValid(oiFkDw);
}

// ---------------------------------------------------------------------------------------------
// Throttle factors in valve terms and silencer acoustics

Extended tOrificePlate::RecoveryF0(Extended Beta) {
    if (!IsAvail(Beta)) return NA();
    const Extended b = std::clamp(Beta, Extended(0.01L), Extended(1));
    if (b < 0.4L)
        return Finite(std::pow(10.0L, 0.00841812377254005L - 2.38230565106285L * b +
                                          7.54965584001699L * b * b -
                                          10.2902781916638L * b * b * b));
    return Finite(0.35L - 0.05739444716682L * std::log(b));
}

Extended tOrificePlate::EffectiveLength(Extended e, Extended d, tOPBoreType BoreType) {
    if (IsAvail(e)) return e;
    if (!IsAvail(d)) return NA();
    return BoreType == bt45Degree ? 0.2L * d : d;
}

Extended tOrificePlate::LengthFactor(Extended d, Extended e, Extended Beta, Extended n) {
    if (!AreAvail(d, e) || !(d > 0)) return NA();
    const Extended dn = IsAvail(n) && n > 1 ? d * std::sqrt(n) : d;
    const Extended r = e / dn;
    Extended G = 0;
    if (r < 0)
        G = 1;
    else if (r <= 1.5L)
        G = 1 - 2.19840976979508L * r + 1.67901559246099L * r * r - 0.438569015805804L * r * r * r;
    if (IsAvail(Beta) && Beta > 0.5L) G *= 1 - std::pow(Beta - 0.5L, 0.3L);
    return Finite(G);
}

void tOrificePlate::Fl2OfOrifice(Extended& Fl2, Extended d, Extended Di, Extended nBores,
                                 Extended e, TEOPApproach Approach, tOPBoreType BoreType,
                                 bool SafetyRelevant) {
    Fl2 = NA();
    if (!IsAvail(d)) return;
    try {
        switch (Approach) {
        case apFQ9: {
            if (BoreType == bt45Degree && SafetyRelevant) {
                Fl2 = 1;
                return;
            }
            const TFluvonCurves& curves = cdsCurves::CDSCurve();
            Fl2 = !IsAvail(nBores) || nBores > 1 ? curves.GetFl2OfSilencer(d)
                                                 : curves.GetFl2OfOrifices(d);
            break;
        }
        case apIEC:
        case apMiller: {
            if (SafetyRelevant) {
                Fl2 = 1;
                return;
            }
            Extended beta;
            CalculateBeta(beta, d, Di, nBores);
            const Extended F0 = RecoveryF0(beta);
            if (!IsAvail(F0)) {
                Fl2 = BoreType == bt45Degree ? Extended(1) : NA();
                return;
            }
            const Extended G = LengthFactor(d, EffectiveLength(e, d, BoreType), beta, nBores);
            Fl2 = IsAvail(G) ? Finite(G * (1 - F0) + F0) : NA();
            break;
        }
        }
    } catch (const EMathError&) {
        Fl2 = NA();
    }
}

void tOrificePlate::xTOfOrifice(Extended& xT, Extended d, Extended Di, Extended nBores, Extended e,
                                Extended kappa, Extended p1, TEOPApproach Approach,
                                tOPBoreType BoreType, bool SafetyRelevant) {
    xT = NA();
    if (Approach == apFQ9 && BoreType == bt45Degree && SafetyRelevant) {
        xT = 1;
        return;
    }
    if (!AreAvail(kappa, p1)) return;
    try {
        if (Approach == apIEC || Approach == apMiller) {
            Extended beta;
            CalculateBeta(beta, d, Di, nBores);
            const Extended F0 = RecoveryF0(beta);
            if (!IsAvail(F0)) return;
            if (SafetyRelevant) {
                xT = 1;
                return;
            }
            // The bores do not enter the length factor of xT.
            const Extended f = LengthFactor(d, EffectiveLength(e, d, BoreType), beta, 1);
            if (!IsAvail(f)) return;
            const Extended x = 0.85L * F0;
            Extended xcr, dpc;
            UBasicCalculation::CalculateXcr(xcr, dpc, kappa, f * f * (1 - x) + x, p1);
            UBasicCalculation::XtOfDpc(xT, p1, dpc, kappa);
        } else {
            Extended fl2;
            Fl2OfOrifice(fl2, d, Di, nBores, NA(), Approach, btSharpe, SafetyRelevant);
            if (IsAvail(fl2)) xT = 0.85L * fl2;
        }
    } catch (const EMathError&) {
        xT = NA();
    }
}

void tOrificePlate::xFzOfOrifice(Extended& xFz, Extended d, Extended Di, Extended nBores,
                                 Extended p1, Extended Fl2, TEOPApproach Approach) {
    xFz = NA();
    try {
        switch (Approach) {
        case apIEC:
        case apMiller:
            // Multi-hole trims after IEC 60534-8-4, hole diameter in m.
            if (AreAvail(d, nBores, Fl2) && Fl2 > 0)
                xFz = Finite(1 / std::sqrt(4.5L + 1650 * nBores * Sqr(d / 1000) / std::sqrt(Fl2)));
            break;
        case apFQ9:
            if (IsAvail(nBores) && nBores <= 1) {
                if (IsAvail(d)) xFz = cdsCurves::CDSCurve().GetZyOfOrifices(d);
            } else if (AreAvail(Di, d)) {
                // Pipe class from the pipe bore, bore class from two bore limits of it.
                constexpr Extended cPipeLimits[] = {40, 100, 250, 350, 600};
                constexpr Extended cBoreLimits[6][2] = {{4, 5}, {4, 5}, {4, 5},
                                                        {5, 6}, {6, 8}, {8, 10}};
                constexpr Extended cBoreStep[3] = {0, 0.05L, 0.15L};
                int32_t a = 0;
                for (Extended limit : cPipeLimits)
                    if (Di >= limit) ++a;
                const int32_t k = d < cBoreLimits[a][0] ? 0 : d < cBoreLimits[a][1] ? 1 : 2;
                xFz = std::max(Extended(0.05L), 0.6L - 0.05L * a - cBoreStep[k]);
            }
            break;
        }
        if (AreAvail(xFz, p1) && p1 > 0) xFz = Finite(xFz * std::pow(6 / p1, 0.125L));
    } catch (const EMathError&) {
        xFz = NA();
    }
}

Extended tOrificePlate::KvOfOrifice(Extended d, Extended C) {
    if (!AreAvail(d, C) || d < 1 || d > 20) return NA();
    return Finite(C *
                  (0.00515244336720287L - 0.0022212375334145L * d + 0.0398866013662464L * d * d));
}

Extended tOrificePlate::KvOfOrifice(Extended C, Extended d, Extended beta, Extended nBores,
                                    TEOPApproach Approach) {
    // Differential pressure per bar of pressure loss.
    Extended k = 1;
    if (Approach == apFQ9) {
        const Extended alpha = AlphaOf(C, beta);
        if (!AreAvail(alpha, beta)) return NA();
        const Extended s = beta * beta * alpha;
        k = Finite((1 + s) / (1 - s));
    }
    Extended q;
    MassFlow(q, 1, C, NA(), 1, d, NA(), beta, 1000, NA(), NA(), k, 1, nBores, NA(), NA(), btSharpe,
             false);
    return UBasicCalculation::FlowKv(q, 1000, 1);
}

namespace {

// Sound-level reduction of a silencer in tenths of dB by stage count 1 to 7
// and bore 3 to 10 mm.
// clang-format off
constexpr int16_t cSilencerLiquid[7][8] = {
    {0, 0, 0, 0, 0, 0, 0, 0},         {10, 9, 9, 8, 8, 7, 7, 7},
    {15, 14, 13, 12, 11, 10, 10, 10}, {21, 20, 19, 18, 17, 16, 14, 13},
    {25, 24, 23, 22, 21, 20, 17, 15}, {28, 27, 26, 25, 24, 23, 21, 18},
    {30, 29, 28, 27, 26, 25, 23, 20}};
constexpr int16_t cSilencerGas[7][8] = {
    {40, 35, 30, 26, 22, 21, 20, 15}, {60, 55, 50, 46, 42, 41, 40, 40},
    {75, 73, 70, 65, 60, 55, 50, 40}, {78, 76, 73, 68, 63, 58, 53, 50},
    {81, 79, 76, 71, 68, 63, 58, 53}, {84, 82, 79, 74, 71, 66, 61, 58},
    {89, 88, 82, 77, 74, 71, 66, 61}};
// clang-format on

} // namespace

Extended tOrificePlate::dLASilencer(Extended dRes, Extended nRes, Extended nBores, TEPhase Phase) {
    if (!AreAvail(dRes, nRes, nBores) || !(nBores > 0)) return NA();
    Extended m = 0;
    if (nRes > 0 && dRes < 100) {
        const Extended c = std::clamp(Extended(std::nearbyint(dRes)), Extended(3), Extended(10));
        const int32_t row = int32_t(std::clamp(std::ceil(nRes), Extended(1), Extended(7))) - 1;
        const int32_t col = int32_t(c) - 3;
        m = (Phase == phLiquid ? cSilencerLiquid : cSilencerGas)[row][col] / Extended(10);
        // Larger bores: falling linearly to nothing at 100 mm.
        if (dRes > 10) m *= (100 - dRes) / (100 - c);
    }
    return Finite(m * std::log10(nBores / std::log10(Extended(2))));
}

Extended tOrificePlate::Calculaterw(Extended nBores) {
    return IsAvail(nBores) ? Finite(std::pow(nBores, -0.411L)) : NA();
}

Extended tOrificePlate::St(Extended nBores) {
    if (!IsAvail(nBores)) return NA();
    return nBores <= 50 ? 0.2L + 0.1L * (51 - nBores) / 50 : Extended(0.2L);
}

Extended tOrificePlate::AetaGas(Extended nBores) {
    const Extended rw = Calculaterw(nBores);
    return IsAvail(rw) ? Finite(0.9L * std::log10(std::max(rw, Extended(0.15L))) / 0.7L - 3.8L)
                       : NA();
}

Extended tOrificePlate::AetaLiq(Extended nBores) {
    const Extended rw = Calculaterw(nBores);
    return IsAvail(rw) ? Finite(0.6L * std::log10(rw) / 0.7L - 4) : NA();
}

// ---------------------------------------------------------------------------------------------
// Plate thickness and silencer size

void tOrificePlate::CalculatesMin(Extended& sMin, Extended Da, Extended Di, Extended D, Extended dp,
                                  Extended Rp02, Extended Rp10, Extended StMax, Extended EM,
                                  Extended C, Extended nBores, Extended ARes, Extended DNcalc,
                                  bool UseNozzleLoss, bool ForceRp02) {
    sMin = NA();
    if (!AreAvail(dp, D, Di)) return;
    const Extended rootN = IsAvail(nBores) && nBores > 1 ? std::sqrt(nBores) : Extended(1);
    if (!(Di > rootN * D) || !(D > 0) || !(dp > 0)) return;
    const Extended da = IsAvail(Da) ? Da : 1.1L * Di;
    Extended beta, betaA;
    CalculateBeta(beta, D, Di, nBores);
    CalculateBeta(betaA, D, da, nBores);
    // The plate carries the differential pressure of a nozzle-like flow.
    Extended dpw = dp;
    if (UseNozzleLoss) CalcDwNozISO2019(dpw, dp, C, beta);
    if (!AreAvail(dpw, betaA)) return;

    const auto positive = [](Extended x) { return IsAvail(x) && x > 0; };
    Extended K = 200;
    if (positive(StMax) && !ForceRp02)
        K = 1.707517L * StMax;
    else if (positive(Rp02))
        K = 4 * Rp02 / 3;
    else if (positive(Rp10))
        K = 4 * Rp10 / (3 * 1.165L);

    const Extended b = betaA;
    const Extended phi = std::clamp(0.75001558L + 0.06515376L * b - 0.30859968L * b * b -
                                        3.16422713L * b * b * b + 2.73542161L * b * b * b * b,
                                    Extended(0.1L), Extended(0.75L));
    const Extended sP = Finite(std::sqrt(phi / 0.75L) * 0.17893L * da * std::sqrt(dpw / K));

    Extended sL = NA();
    if (AreAvail(nBores, ARes, DNcalc) && nBores > 1 && ARes != 0) {
        const Extended w = 0.9L * Sqr(D / ARes);
        const Extended k = w > 0 ? K * std::min(Extended(1), 0.12L / w) : K;
        sL = Finite(std::sqrt(dpw / k) * 0.17893L * (DNcalc - D) * std::sqrt(phi / 0.75L));
    }

    const Extended E = positive(EM) ? EM : Extended(150000);
    const Extended psi = 0.17099346L + 0.2584224L * b - 0.86873841L * b * b -
                         2.67382898L * b * b * b + 6.84029104L * b * b * b * b -
                         3.82088461L * b * b * b * b * b;
    Extended sD = NA();
    if (psi > 0.001L)
        sD = Finite(std::cbrt(psi * dpw * Sqr(Sqr(da)) / ((Di - rootN * D) * E * 160 * 0.005L)));

    for (Extended s : {sP, sL, sD})
        if (IsAvail(s) && (!IsAvail(sMin) || s > sMin)) sMin = s;
}

namespace {

// Hole pitch (mm) of silencer bores, by the smallest tabulated bore not
// below the bore; column 2 is the wider pitch of large bodies.
Extended SilencerPitch(Extended dRes, int32_t Column) {
    static constexpr int32_t cPitch[2][18] = {
        {5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
        {6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}};
    if (dRes > 20) return std::trunc(dRes + 5.9999L);
    const int32_t bore = std::max(3, int32_t(std::ceil(dRes)));
    return cPitch[Column][bore - 3];
}

} // namespace

void tOrificePlate::CalculateDNandA(Extended& DNRes, Extended& ARes, Extended& DNcalc,
                                    Extended dRes, Extended nBores, teResistorType ResistorType,
                                    bool FixA, int32_t DNUnit) {
    DNRes = NA();
    DNcalc = NA();
    if (!FixA) ARes = NA();
    if (ResistorType != rtSilencerDirect && ResistorType != rtSilencerIndirect &&
        ResistorType != rtPerforatedPlug)
        return;
    if (!AreAvail(dRes, nBores) || (FixA && !IsAvail(ARes))) return;
    // Holes on a triangular pitch within a circle, plus one hole diameter.
    const auto size = [&](Extended a) {
        const Extended d =
            Finite(dRes + std::sqrt(2 * std::numbers::sqrt3_v<Extended> * (nBores - 1) * a * a /
                                    std::numbers::pi_v<Extended>));
        DNcalc = d;
        DNRes = IsAvail(d) ? dmValveDB::DataModuleVDB()->SuggestDN(d, DNUnit) : NA();
    };
    if (!FixA) ARes = SilencerPitch(dRes, 0);
    size(ARes);
    if (!FixA && IsAvail(DNcalc) && (DNcalc > 250 || (DNcalc > 200 && dRes <= 5))) {
        ARes = SilencerPitch(dRes, 1);
        size(ARes);
    }
}
