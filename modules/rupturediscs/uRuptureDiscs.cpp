#include "modules/rupturediscs/uRuptureDiscs.h"

#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/database/UDBInterface.h"
#include "core/document/CalcSetStore.h"
#include "core/document/ResultsNotify.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uDataSubstances.h"
#include "modules/rupturediscs/UDBRuptureDiscInterface.h"
#include "modules/safetyvalves/SCMSiRd.h"
#include "modules/safetyvalves/uSafetyValves.h"

#include <cmath>

using namespace MathUtil;
using namespace uSiRDFunctions;

namespace {

// The universal gas constant in J/(kmol·K) and the factor of bar to Pa.
constexpr Extended cRGas = 8314.4621L;
constexpr Extended cBarToPa = 1e5L;

} // namespace

tRuptureDiscs::tRuptureDiscs(QObject* AOwner) : QObject(AOwner) {
    fp0a = NA();
    frho9 = NA();

    TCalcSet& c = FCalcSet;
    c.AddRule(ixd0Valve, {ixA0Valve, ixA0ord0});
    c.AddRule(ixA0Valve, {ixd0Valve, ixA0ord0});
    c.AddRule(ixQmmax, {ixQmT});
    c.AddRule(ixDReq, {ixP, ixp0a, ixM, ixQmE, ixKappa, ixKrG, ixKrL, ixT, ixcf, ixz, ixPhase,
                       ixUseFlowResistanceMethod, ixLRDPipe, ixkRDPipe, ixZetaiRDPipe, ixEta});
    c.AddRule(ixAReq, {ixDReq});
    c.AddRule(ixQmT, {ixPhase,   ixA0Valve,     ixKdG,   ixKdL,   ixP,
                      ixKviAct,  ixx,           ixKbISO, ixCStar, ixUseSteamEq,
                      ixKsh,     ixKn,          ixgAPI,  ixp0a,   ixUseFlowResistanceMethod,
                      ixM,       ixDiP,         ixKappa, ixKrG,   ixKrL,
                      ixT,       ixz,           ixRho,   ixcf,    ixLRDPipe,
                      ixkRDPipe, ixZetaiRDPipe, ixEta});
    c.AddRule(ixA0Calc, {ixPhase, ixQmE, ixKdG, ixKdL, ixP, ixKviReq, ixx, ixKbISO, ixCStar,
                         ixUseSteamEq, ixKsh, ixKn, ixgAPI});
    c.AddRule(ixd0Calc, {ixA0Calc});
    c.AddRule(ixAlphaWCalc, {ixPhase, ixQmE, ixA0Valve, ixP, ixKviReq2, ixx, ixKbISO, ixKsh, ixKn,
                             ixgAPI, ixCStar, ixUseSteamEq});
    c.AddRule(ixFr, {ixPhase, ixQmmax, ixu2, ixp0a, ixpu, ixUseFlowResistanceMethod, ixDiP,
                     ixd0Valve, ixNorm, ixKappa, ixT, ixM});
    c.AddRule(ixc, {ixPhase, ixP, ixRho});
    c.AddRule(ixdp, {ixP, ixp0a});
    c.AddRule(ixpsi, {ixPhase, ixetaB, ixKappa});
    c.AddRule(ixu2, {ixQmmax, ixrho2, ixRho, ixUseFlowResistanceMethod, ixDiP, ixd0Valve});
    c.AddRule(ixu1, {ixQmmax, ixRho, ixUseFlowResistanceMethod, ixDiP, ixd0Valve});
    c.AddRule(ixLw, {ixQmmax, ixT, ixu2, ixNorm, ixCalculatedPhase, ixUseFlowResistanceMethod,
                     ixDiP, ixd0Valve});
    c.AddRule(ixKviAct, {ixReAct, ixNorm, ixPhase});
    c.AddRule(ixKviReq, {ixReReq, ixNorm, ixPhase});
    c.AddRule(ixKviReq2, {ixReReq2, ixNorm, ixPhase});
    c.AddRule(ixReAct, {ixNorm, ixPhase, ixEta, ixQmT, ixA0Valve});
    c.AddRule(ixReReq, {ixNorm, ixPhase, ixEta, ixQmE, ixA0Calc});
    c.AddRule(ixReReq2, {ixNorm, ixPhase, ixEta, ixQmE, ixAlphaWCalc});
    c.AddRule(ixKbISO, {ixNorm, ixPhase, ixp0a, ixpStar, ixCStar, ixKappa, ixetaB,
                        ixUseFlowResistanceMethod});
    c.AddRule(ixKsh, {ixUseSteamEq, ixT, ixP});
    c.AddRule(ixKn, {ixUseSteamEq, ixP});
    c.AddRule(ixrho9, {ixP, ixPv, ixsV, ixRho, ixCalculatedPhase, ixPhase, ixp0a, ixFlowType});
    c.AddRule(ixOmegaS, {ixP,     ixPv,   ixsV,       ixRho,  ixCalculatedPhase,
                         ixPhase, ixp0a,  ixFlowType, ixT,    ixrhoL,
                         ixrhoV,  ixrhoG, ixcp,       ixdHvT, ixxMv,
                         ixKappa, ixEta,  ixetaCr,    ixNorm, ixNearCritPoint});
    c.AddRule(ixNearCritPoint, {ixCalculatedPhase, ixP, ixT, ixPc, ixTc});
    c.AddRule(ixgISO, {ixgAPI, ixKdL});
    c.AddRule(ixt0, {ixT, ixu1, ixcf, ixKappa, ixPhase});
    c.AddRule(ixFlowType,
              {ixP, ixPv, ixp0a, ixPc, ixOmegaS, ixCalculatedPhase, ixPhase, ixpStar, ixCStar,
               ixKappa, ixUseFlowResistanceMethod, ixQmT, ixrho9, ixNorm, ixetaB});
    c.AddRule(ixetaCr, {ixP, ixPv, ixPc, ixOmegaS, ixp0a, ixPhase, ixpStar});
    c.AddRule(ixp0a, {ixpu, ixpaf, ixpae});
    c.AddRule(ixpStar, {ixP, ixKappa});
    c.AddRule(ixCStar, {ixKappa});
    c.AddRule(ixRDBasicType, {ixNorm, ixISORDType, ixAPIRDType});
    c.AddRule(ixMinRatedBP, {ixSpecBP, ixAPINegMDR, ixNorm, ixISONegTolerance});
    c.AddRule(ixMaxRatedBP, {ixSpecBP, ixAPIPosMDR, ixNorm, ixISOPosTolerance});
    c.AddRule(ixAPIMinBP,
              {ixMinRatedBP, ixAPIMarkedBP, ixMaxRatedBP, ixNorm, ixSpecBP, ixBurstTolerance});
    c.AddRule(ixAPIMaxBP, {ixMaxRatedBP, ixNorm, ixSpecBP, ixBurstTolerance});
    c.AddRule(ixOperatingRatio, {ixAPIMarkedBP, ixMinRatedBP, ixMaxRatedBP, ixpOperate, ixpu,
                                 ixNorm, ixSpecBP, ixBurstTolerance});
    c.AddRule(ixDesignPressure, {ixNorm, ixMinRatedBP, ixISOPosTolerance, ixISONegTolerance,
                                 ixAPIPosMDR, ixAPINegMDR, ixpu});
    c.AddRule(ixSpecBP2,
              {ixtDependence, ixtBurst, ixtBurst2, ixRDMatTDep, ixSpecBP, ixRDBasicType});
    c.AddRule(ixMinRatedBP2, {ixSpecBP2, ixAPINegMDR, ixNorm, ixISONegTolerance});
    c.AddRule(ixMaxRatedBP2, {ixSpecBP2, ixAPIPosMDR, ixNorm, ixISOPosTolerance});
    c.AddRule(ixOperatingRatio2, {ixAPIMarkedBP, ixMinRatedBP2, ixMaxRatedBP2, ixpOperate, ixpu,
                                  ixNorm, ixSpecBP2, ixBurstTolerance});
    c.AddRule(ixxacp, {ixP, ixT, ixNorm, ixUseSteamEq, ixKbISO});
    c.AddRule(ixetaB, {ixP, ixp0a});
    SetGApiRule();
    fActive = true;
}

tRuptureDiscs::~tRuptureDiscs() = default;

// The integration reads P, Pv, p0a, T, Rho, s and sV: each of them is a
// source of its rule, so that no change of them leaves a stale mass flux.
void tRuptureDiscs::SetGApiRule() {
    if (fEnterAPI520 == eaIntegration)
        FCalcSet.AddRule(ixgAPI, {ixCalculatedPhase, ixNorm, ixFlowType, ixP, ixp0a, ixgISO, ixs,
                                  ixsV, ixT, ixPv, ixRho});
    else
        FCalcSet.AddRule(ixgAPI, {ixCalculatedPhase, ixNorm, ixPhase, ixFlowType, ixP, ixp0a,
                                  ixetaCr, ixetaB, ixPv, ixOmegaS, ixdp, ixRho, ixKdL, ixgISO});
}

void tRuptureDiscs::DoOnResultsChange() {
    NotifyResultsGuarded(OnResultsChange, fActive, this);
}

// ---------------------------------------------------------------------------------------------
// Storing

void tRuptureDiscs::SetNumber(Extended& Field, Extended Value, int32_t Index) {
    if (CalcSetStore::StoreNumber(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

void tRuptureDiscs::SetTemperature(Extended& Field, Extended Value, int32_t Index) {
    if (CalcSetStore::StoreTemperature(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

template <typename T> void tRuptureDiscs::SetPlain(T& Field, T Value, int32_t Index) {
    if (CalcSetStore::StorePlain(FCalcSet, Field, Value, Index)) DoOnResultsChange();
}

void tRuptureDiscs::SetOverruled(Extended& Field, Extended Value, bool Overruled, int32_t Index) {
    if (CalcSetStore::StoreOverruled(FCalcSet, Field, Value, Overruled, Index)) DoOnResultsChange();
}

template <typename F> Extended tRuptureDiscs::Result(Extended& Field, int32_t Index, F Compute) {
    if (FCalcSet.GetValid(Index)) return Field;
    FCalcSet.MakeValid(Index);
    try {
        const Extended v = Compute();
        Field = std::isfinite(v) ? v : NA();
    } catch (const std::exception&) {
        Field = NA();
    }
    return Field;
}

// clang-format off
void tRuptureDiscs::SetT(Extended Value) { SetTemperature(fT, Value, ixT); }
void tRuptureDiscs::SetP(Extended Value) { SetNumber(fP, Value, ixP); }
void tRuptureDiscs::SetPv(Extended Value) { SetNumber(fPv, Value, ixPv); }
void tRuptureDiscs::SetPl(Extended Value) { SetNumber(fPl, Value, ixPl); }
void tRuptureDiscs::SetTc(Extended Value) { SetTemperature(fTc, Value, ixTc); }
void tRuptureDiscs::SetPc(Extended Value) { SetNumber(fPc, Value, ixPc); }
void tRuptureDiscs::SetRho(Extended Value) { SetNumber(fRho, Value, ixRho); }
void tRuptureDiscs::Setrho2(Extended Value) { SetNumber(frho2, Value, ixrho2); }
void tRuptureDiscs::SetrhoL(Extended Value) { SetNumber(frhoL, Value, ixrhoL); }
void tRuptureDiscs::SetrhoV(Extended Value) { SetNumber(frhoV, Value, ixrhoV); }
void tRuptureDiscs::SetrhoG(Extended Value) { SetNumber(frhoG, Value, ixrhoG); }
void tRuptureDiscs::SetrhoMix(Extended Value) { SetNumber(frhoMix, Value, ixrhoMix); }
void tRuptureDiscs::Sets(Extended Value) { SetNumber(fs, Value, ixs); }
void tRuptureDiscs::SetsV(Extended Value) { SetNumber(fsV, Value, ixsV); }
void tRuptureDiscs::SetEta(Extended Value) { SetNumber(fEta, Value, ixEta); }
void tRuptureDiscs::Setcp(Extended Value) { SetNumber(fcp, Value, ixcp); }
void tRuptureDiscs::SetdHvT(Extended Value) { SetNumber(fdHvT, Value, ixdHvT); }
void tRuptureDiscs::SetxMv(Extended Value) { SetNumber(fxMv, Value, ixxMv); }
void tRuptureDiscs::SetKappa(Extended Value) { SetNumber(fKappa, Value, ixKappa); }
void tRuptureDiscs::Setcf(Extended Value) { SetNumber(fcf, Value, ixcf); }
void tRuptureDiscs::SetM(Extended Value) { SetNumber(fM, Value, ixM); }
void tRuptureDiscs::Setz(Extended Value) { SetNumber(fz, Value, ixz); }
void tRuptureDiscs::SetPhase(TEPhase Value) { SetPlain(fPhase, Value, ixPhase); }
void tRuptureDiscs::SetCalculatedPhase(teCalculatedPhase Value) { SetPlain(fCalculatedPhase, Value, ixCalculatedPhase); }
void tRuptureDiscs::SetQmE(Extended Value) { SetNumber(fQmE, Value, ixQmE); }
void tRuptureDiscs::Setp0a(Extended Value) { SetNumber(fp0a, Value, ixp0a); }
void tRuptureDiscs::Setpu(Extended Value) { SetNumber(fpu, Value, ixpu); }
void tRuptureDiscs::Setpaf(Extended Value) { SetNumber(fpaf, Value, ixpaf); }
void tRuptureDiscs::Setpae(Extended Value) { SetNumber(fpae, Value, ixpae); }
void tRuptureDiscs::Setmaxdp2(Extended Value) { SetNumber(fmaxdp2, Value, ixmaxdp2); }
void tRuptureDiscs::SetuP(Extended Value) { SetNumber(fuP, Value, ixuP); }
void tRuptureDiscs::Setx(Extended Value) { SetPlain(fx, Value, ixx); }
void tRuptureDiscs::SetA0ord0(teSVA0ord0 Value) { SetPlain(fA0ord0, Value, ixA0ord0); }
void tRuptureDiscs::SetA0Valve(Extended Value) { SetNumber(fA0Valve, Value, ixA0Valve); }
void tRuptureDiscs::Setd0Valve(Extended Value) { SetNumber(fd0Valve, Value, ixd0Valve); }
void tRuptureDiscs::SetKdG(Extended Value) { SetNumber(fKdG, Value, ixKdG); }
void tRuptureDiscs::SetKdL(Extended Value) { SetNumber(fKdL, Value, ixKdL); }
void tRuptureDiscs::SetKrG(Extended Value) { SetNumber(fKrG, Value, ixKrG); }
void tRuptureDiscs::SetKrL(Extended Value) { SetNumber(fKrL, Value, ixKrL); }
void tRuptureDiscs::SetZetaRD(Extended Value) { SetNumber(fZetaRD, Value, ixZetaRD); }
void tRuptureDiscs::SetValveFromDatabase(bool Value) { SetPlain(fValveFromDatabase, Value, ixValveFromDatabase); }
void tRuptureDiscs::SetUseFlowResistanceMethod(bool Value) { SetPlain(fUseFlowResistanceMethod, Value, ixUseFlowResistanceMethod); }
void tRuptureDiscs::SetDiP(Extended Value) { SetNumber(fDiP, Value, ixDiP); }
void tRuptureDiscs::SetLRDPipe(Extended Value) { SetNumber(fLRDPipe, Value, ixLRDPipe); }
void tRuptureDiscs::SetkRDPipe(Extended Value) { SetNumber(fkRDPipe, Value, ixkRDPipe); }
void tRuptureDiscs::SetZetaiRDPipe(Extended Value) { SetNumber(fZetaiRDPipe, Value, ixZetaiRDPipe); }
void tRuptureDiscs::SetNorm(TeSIVNorm Value) { SetPlain(fNorm, Value, ixNorm); }
void tRuptureDiscs::SetAPIRDType(tAPIRDType Value) { SetPlain(fAPIRDType, Value, ixAPIRDType); }
void tRuptureDiscs::SetISORDType(tISORDType Value) { SetPlain(fISORDType, Value, ixISORDType); }
void tRuptureDiscs::SetSpecBP(Extended Value) { SetNumber(fSpecBP, Value, ixSpecBP); }
void tRuptureDiscs::SetAPIPosMDR(Extended Value) { SetPlain(fAPIPosMDR, Value, ixAPIPosMDR); }
void tRuptureDiscs::SetAPINegMDR(Extended Value) { SetPlain(fAPINegMDR, Value, ixAPINegMDR); }
void tRuptureDiscs::SetAPIMarkedBP(Extended Value) { SetPlain(fAPIMarkedBP, Value, ixAPIMarkedBP); }
void tRuptureDiscs::SetBurstTolerance(Extended Value) { SetNumber(fBurstTolerance, Value, ixBurstTolerance); }
void tRuptureDiscs::SetISOPosTolerance(Extended Value) { SetNumber(fISOPosTolerance, Value, ixISOPosTolerance); }
void tRuptureDiscs::SetISONegTolerance(Extended Value) { SetNumber(fISONegTolerance, Value, ixISONegTolerance); }
void tRuptureDiscs::SetpOperate(Extended Value) { SetNumber(fpOperate, Value, ixpOperate); }
void tRuptureDiscs::SettDependence(bool Value) { SetPlain(ftDependence, Value, ixtDependence); }
void tRuptureDiscs::SettBurst(Extended Value) { SetTemperature(ftBurst, Value, ixtBurst); }
void tRuptureDiscs::SettBurst2(Extended Value) { SetTemperature(ftBurst2, Value, ixtBurst2); }
void tRuptureDiscs::SetRDMatTDep(tRDMatTDep Value) { SetPlain(fRDMatTDep, Value, ixRDMatTDep); }
void tRuptureDiscs::SetUseSteamEq(bool Value) { SetPlain(fUseSteamEq, Value, ixUseSteamEq); }
void tRuptureDiscs::SetNearCritPoint(bool Value) { SetPlain(fNearCritPoint, Value, ixNearCritPoint); }
void tRuptureDiscs::SetgAPI(Extended Value, bool Overruled) { SetOverruled(fgAPI, Value, Overruled, ixgAPI); }
void tRuptureDiscs::SetgISO(Extended Value, bool Overruled) { SetOverruled(fgISO, Value, Overruled, ixgISO); }
void tRuptureDiscs::SetDesignPressure(Extended Value, bool Overruled) { SetOverruled(fDesignPressure, Value, Overruled, ixDesignPressure); }
void tRuptureDiscs::SetPrivateOmegaS(Extended Value) { SetNumber(fOmegaS, Value, ixOmegaS); }
// clang-format on

void tRuptureDiscs::SetOmegaS(Extended Value, bool Overruled) {
    FCalcSet.SetIsOverruled(ixOmegaS, Overruled);
    if (!Overruled) return;
    fOmega1 = Value;
    SetNumber(fOmegaS, Value, ixOmegaS);
}

void tRuptureDiscs::SetRho9(Extended Value, bool Overruled, bool CanCalc) {
    FCalcSet.SetIsOverruled(ixrho9, Overruled);
    if (!Overruled && CanCalc) return;
    SetNumber(frho9, Value, ixrho9);
}

void tRuptureDiscs::SetFlowType(teSIVFlowType Value) {
    if (fFlowType == Value) return;
    fFlowType = Value;
    FCalcSet.HasChanged(ixFlowType);
    SetGApiRule();
    DoOnResultsChange();
}

void tRuptureDiscs::SetEnterAPI520(teSIVEnterAPI520 Value) {
    if (fEnterAPI520 == Value) return;
    fEnterAPI520 = Value;
    FCalcSet.SetValid(ixFlowType, false);
    // The mass flux of the other method depends on other inputs.
    SetGApiRule();
    FCalcSet.SetValid(ixgAPI, false);
    DoOnResultsChange();
}

// ---------------------------------------------------------------------------------------------
// Inputs with a read rule

Extended tRuptureDiscs::GetPv() const {
    // A sub-cooled liquid below its vapour pressure reads the second one.
    if (fCalculatedPhase == cpLiquid && AreAvail({fP, fPv, fPl}) && fP < fPv && !Equal(fP, fPv, 3))
        return fPl;
    return fPv;
}

Extended tRuptureDiscs::Getp0a() {
    // Read means current: a later change of pu, paf or pae must find it valid
    // to reach the values computed from it.
    FCalcSet.MakeValid(ixp0a);
    if (AreAvail({fp0a, fP}) && fp0a > 0.999L * fP) return 0.999L * fP;
    return fp0a;
}

Extended tRuptureDiscs::GetA0Valve() {
    if (fA0ord0 != svd0) {
        FCalcSet.MakeValid(ixA0Valve);
        return fA0Valve;
    }
    return Result(fA0Valve, ixA0Valve, [&] { return UBasicCalculation::AreaOfD(Getd0Valve()); });
}

Extended tRuptureDiscs::Getd0Valve() {
    if (fA0ord0 != svA0) {
        FCalcSet.MakeValid(ixd0Valve);
        return fd0Valve;
    }
    return Result(fd0Valve, ixd0Valve, [&] {
        return RoundSignificant(UBasicCalculation::DiameterOfA(GetA0Valve()), 3);
    });
}

Extended tRuptureDiscs::GetKdG() const {
    return IsAvail(fKdG) ? fKdG : NA();
}

Extended tRuptureDiscs::GetKdL() const {
    return IsAvail(fKdL) ? fKdL : NA();
}

Extended tRuptureDiscs::GetKrG() const {
    return IsAvail(fKrG) ? fKrG : NA();
}

Extended tRuptureDiscs::GetKrL() const {
    return IsAvail(fKrL) ? fKrL : NA();
}

Extended tRuptureDiscs::GetZetaRD() const {
    return IsAvail(fZetaRD) ? fZetaRD : NA();
}

Extended tRuptureDiscs::GetDiameterInUse() {
    return fUseFlowResistanceMethod ? fDiP : Getd0Valve();
}

bool tRuptureDiscs::GetNearCritPoint() {
    if (!FCalcSet.GetShouldBecalculated(ixNearCritPoint)) return fNearCritPoint;
    FCalcSet.MakeValid(ixNearCritPoint);
    const Extended Tr = uDataSubstances::ReducedTemperature(fT, fTc);
    const Extended Pr = uDataSubstances::ReducedPressure(fP, fPc);
    fNearCritPoint = AreAvail({Tr, Pr}) && Tr > 0.9L && Pr > 0.5L;
    return fNearCritPoint;
}

// ---------------------------------------------------------------------------------------------
// Derived values

Extended tRuptureDiscs::GetetaB() {
    return Result(fetaB, ixetaB, [&]() -> Extended {
        const Extended pa = Getp0a();
        return AreAvail({fP, pa}) && fP > 0 && pa > 0 ? pa / fP : NA();
    });
}

Extended tRuptureDiscs::Getdp() {
    return Result(fdp, ixdp, [&] { return CalculateDP(fP, Getp0a()); });
}

Extended tRuptureDiscs::GetCStar() {
    return Result(fCStar, ixCStar, [&] { return uDataSubstances::CalculateCStar(fKappa, 1); });
}

Extended tRuptureDiscs::GetpStar() {
    return Result(fpStar, ixpStar, [&] { return uDataSubstances::CalculatepStar(fKappa, fP); });
}

Extended tRuptureDiscs::Getc() {
    return Result(fc, ixc, [&]() -> Extended {
        if (GetTreatAsLiquid() || !AreAvail({fP, fRho}) || !(fRho > 0)) return NA();
        return fP * cBarToPa / (fRho * cRGas);
    });
}

tRDBasicType tRuptureDiscs::GetRDBasicType() {
    if (FCalcSet.GetValid(ixRDBasicType)) return fRDBasicType;
    FCalcSet.MakeValid(ixRDBasicType);
    if (API(fNorm))
        fRDBasicType = fAPIRDType == APIrdtRA ? rdbtR : fAPIRDType == APIrdtG ? rdbtG : rdbtF;
    else if (fISORDType == ISOrdtG)
        fRDBasicType = rdbtG;
    else if (fISORDType >= ISOrdtRV && fISORDType <= ISOrdtRC)
        fRDBasicType = rdbtR;
    else
        fRDBasicType = rdbtF;
    return fRDBasicType;
}

bool tRuptureDiscs::GetTreatAsLiquid() const {
    return BasicProc::TreatAsLiquid(fPhase);
}

bool tRuptureDiscs::GetFlashing() {
    if (fCalculatedPhase == cpZweiPhasig || fPhase == phMixPhaseV || fPhase == phMixPhaseG)
        return true;
    const Extended pa = Getp0a(), pv = GetPv();
    return AreAvail({pa, pv}) && pa < 1.2L * pv;
}

tRDDescription* tRuptureDiscs::GetValveDescription() const {
    if (!fInternalValveDescription)
        throw EDBInterface(QStringLiteral("Internal Error: No Safety Valve Description Module"));
    return fInternalValveDescription;
}

TSCMSiRd* tRuptureDiscs::GetSCMS() const {
    QObject* owner = parent();
    return owner ? qobject_cast<TSCMSiRd*>(owner->parent()) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Tables

namespace uRuptureDiscs {

namespace {

constinit const TResourceString rsNoFlashType{u"", u""};
constinit const TResourceString rsFlashingAtTheNarrowestSection{
    u"rsFlashingAtTheNarrowestSection", u"Flashing im engsten Stroemungsquerschnitt"};

constinit const TResourceString rsAPIrdtFAM{u"rsAPIrdtFAM", u"Zugbelastet, Metall"};
constinit const TResourceString rsAPIrdtFAS{u"rsAPIrdtFAS", u"Zugbelastet, mit Vorkerbungen"};
constinit const TResourceString rsAPIrdtFACD{u"rsAPIrdtFACD",
                                             u"Zugbelastet, zusammengesetzt, gewoelbt"};
constinit const TResourceString rsAPIrdtFACF{u"rsAPIrdtFACF",
                                             u"Zugbelastet, zusammengesetzt, flach"};
constinit const TResourceString rsAPIrdtRA{u"rsAPIrdtRA", u"Umkehrberstscheibe"};
// Shared by the disc types of both standards.
constinit const TResourceString rsRDGraphite{u"rsRDGraphite", u"Graphitberstscheibe"};
constinit const TResourceString rsRDConcave{u"rsRDConcave", u"Konkav"};

constinit const TResourceString rsISOrdtFC{u"rsISOrdtFC", u"Konkav, zusammengesetzt"};
constinit const TResourceString rsISOrdtFV{u"rsISOrdtFV", u"Konkav, mit Vorkerbungen"};
constinit const TResourceString rsISOrdtFM{u"rsISOrdtFM", u"Konkav, mit Messeranordnung"};
constinit const TResourceString rsISOrdtRV{u"rsISOrdtRV", u"Konvex, mit Vorkerbungen"};
constinit const TResourceString rsISOrdtRA{u"rsISOrdtRA", u"Konvex, Abstreif- oder Abreissprinzip"};
constinit const TResourceString rsISOrdtRM{u"rsISOrdtRM", u"Konvex, mit Messeranordnung"};
constinit const TResourceString rsISOrdtRS{u"rsISOrdtRS", u"Konvex, Abscherprinzip"};
constinit const TResourceString rsISOrdtRC{u"rsISOrdtRC", u"Konvex, zusammengesetzt"};
constinit const TResourceString rsISOrdtCF{u"rsISOrdtCF", u"Eben, zusammengesetzt"};

constinit const TResourceString rsRDConvex{u"rsRDConvex", u"Konvex"};
constinit const TResourceString rsRDGraphiteType{u"rsRDGraphiteType", u"Graphit"};

constinit const TResourceString rsrdmtSteel{u"rsrdmtSteel", u"Edelstahl"};
constinit const TResourceString rsrdmtAluminium{u"rsrdmtAluminium", u"Aluminium"};
constinit const TResourceString rsrdmtNickel{u"rsrdmtNickel", u"Nickel"};
constinit const TResourceString rsrdmtInconel{u"rsrdmtInconel", u"Inconel"};
constinit const TResourceString rsrdmtSilver{u"rsrdmtSilver", u"Silber"};
constinit const TResourceString rsrdmtMonel{u"rsrdmtMonel", u"Monel"};
constinit const TResourceString rsrdmtHastelloyC{u"rsrdmtHastelloyC", u"Hastelloy C"};

constinit const TResourceString rsntSetThrough{u"rsntSetThrough", u"Durchgesteckt"};
constinit const TResourceString rsntSetIn{u"rsntSetIn", u"Eingesetzt"};
constinit const TResourceString rsntRounded{u"rsntRounded", u"Eingesetzt, abgerundet"};

} // namespace

const TEnumArray<teSIVFlashType, const TResourceString*, 4> cSIVFlashType{
    {&rsNoFlashType, &uSafetyValves::rsAllLiquidFlow, &rsFlashingAtTheNarrowestSection,
     &uSafetyValves::rsFlashingUpstreamOfThroat}};
const TEnumArray<tAPIRDType, const TResourceString*> cAPIRDType{
    {&rsAPIrdtFAM, &rsAPIrdtFAS, &rsAPIrdtFACD, &rsAPIrdtFACF, &rsAPIrdtRA, &rsRDGraphite}};
const TEnumArray<tISORDType, const TResourceString*> cISORDType{
    {&rsRDConcave, &rsISOrdtFC, &rsISOrdtFV, &rsISOrdtFM, &rsISOrdtRV, &rsISOrdtRA, &rsISOrdtRM,
     &rsISOrdtRS, &rsISOrdtRC, &rsRDGraphite, &rsISOrdtCF}};
const TEnumArray<tRDBasicType, const TResourceString*> cRDBasicType{
    {&rsRDConcave, &rsRDConvex, &rsRDGraphiteType}};
const TEnumArray<tRDMatTDep, const TResourceString*> cRDMatTDep{
    {&rsrdmtSteel, &rsrdmtAluminium, &rsrdmtNickel, &rsrdmtInconel, &rsrdmtSilver, &rsrdmtMonel,
     &rsrdmtHastelloyC}};
const TEnumArray<teNozzleType, const TResourceString*> cNozzleType{
    {&rsntSetThrough, &rsntSetIn, &rsntRounded}};

} // namespace uRuptureDiscs
