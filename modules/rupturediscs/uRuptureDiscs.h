// The rupture-disc sizing engine's unit: the enumerations, display texts and
// constant tables of rupture discs, and the engine tRuptureDiscs that holds
// every input of one disc sizing and computes its values lazily over a
// calculation value set.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/ResourceString.h"
#include "core/document/CalcSet.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <QObject>

#include <array>
#include <cstdint>

class tRDDescription;
class TSCMSiRd;

// Disc material for the temperature dependence of the burst pressure.
enum tRDMatTDep : uint8_t {
    rdmtSteel,
    rdmtAluminium,
    rdmtNickel,
    rdmtInconel,
    rdmtSilver,
    rdmtMonel,
    rdmtHastelloyC
};
// Forward-acting (concave), reverse-acting (convex), graphite.
enum tRDBasicType : uint8_t { rdbtF, rdbtR, rdbtG };
// Arrangement of the inlet nozzle.
enum teNozzleType : uint8_t { ntSetThrough, ntSetIn, ntRounded };

template <> inline constexpr std::size_t BasicDecl::cEnumCount<tRDMatTDep> = rdmtHastelloyC + 1;
template <> inline constexpr std::size_t BasicDecl::cEnumCount<tRDBasicType> = rdbtG + 1;
template <> inline constexpr std::size_t BasicDecl::cEnumCount<teNozzleType> = ntRounded + 1;

// Sizing of one rupture disc after AD Merkblatt A1, ISO 4126 or API 520 /
// ASME. Nothing is computed before it is read; a value stays cached until an
// input it depends on changes. Units: bar absolute, °C, mm, mm², kg/h, kg/m³,
// m, per cent. A value that cannot be computed is the undefined value; no
// getter raises.
class tRuptureDiscs : public QObject {
    Q_OBJECT

public:
    // Numbers of the values in the value set.
    // clang-format off
    enum : int32_t {
        ixT, ixP, ixPv, ixPl, ixTc, ixPc, ixRho, ixrho2, ixrhoL, ixrhoV, ixrhoG, ixrhoMix, ixs,
        ixsV, ixEta, ixcp, ixdHvT, ixxMv, ixKappa, ixcf, ixM, ixz, ixPhase, ixCalculatedPhase,
        ixQmE, ixp0a, ixpu, ixpaf, ixpae, ixmaxdp2, ixuP, ixx,
        ixA0ord0, ixA0Valve, ixd0Valve, ixKdG, ixKdL, ixKrG, ixKrL, ixZetaRD, ixValveFromDatabase,
        ixUseFlowResistanceMethod, ixDiP, ixLRDPipe, ixkRDPipe, ixZetaiRDPipe,
        ixNorm, ixAPIRDType, ixISORDType, ixSpecBP, ixAPIPosMDR, ixAPINegMDR, ixAPIMarkedBP,
        ixBurstTolerance, ixISOPosTolerance, ixISONegTolerance, ixpOperate, ixtDependence,
        ixtBurst, ixtBurst2, ixRDMatTDep,
        ixUseSteamEq, ixEnterAPI520, ixNearCritPoint,
        ixOmegaS, ixrho9, ixgAPI, ixgISO, ixDesignPressure,
        ixNISO, ixFlowType, ixetaCr, ixetaB,
        ixQmT, ixQmmax, ixA0Calc, ixd0Calc, ixAlphaWCalc, ixpsi, ixKbISO, ixKsh, ixKn, ixxacp,
        ixCStar, ixpStar, ixt0, ixu1, ixu2, ixFr, ixLw, ixReAct, ixReReq, ixReReq2, ixKviAct,
        ixKviReq, ixKviReq2,
        ixDReq, ixAReq,
        ixRDBasicType, ixMinRatedBP, ixMaxRatedBP, ixAPIMinBP, ixAPIMaxBP, ixOperatingRatio,
        ixSpecBP2, ixMinRatedBP2, ixMaxRatedBP2, ixOperatingRatio2,
        ixc, ixdp, ixCapacityFactor
    };
    // clang-format on

    // Passes of the fixed points of QmT and A0Calc and of the omega
    // iteration; a value that still changes after them is undefined.
    static constexpr int32_t cMaxPasses = 100;
    // Passes of the flow-resistance method.
    static constexpr int32_t cMaxResistancePasses = 21;

    explicit tRuptureDiscs(QObject* AOwner = nullptr);
    ~tRuptureDiscs() override;

    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Called after every stored change while Active; changes made by the
    // handler notify no one.
    TNotifyEvent OnResultsChange;
    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Inputs: stored when they differ to cDigits significant digits
    // (T, Tc, tBurst and tBurst2 in kelvin; x, APIMarkedBP, APIPosMDR,
    // APINegMDR, switches and flags exactly)
    Extended GetT() const { return fT; }
    void SetT(Extended Value);
    Extended GetP() const { return fP; }
    void SetP(Extended Value);
    // Vapour pressure; a liquid whose P lies below it (not equal to 3
    // significant digits) reads the second vapour pressure Pl.
    Extended GetPv() const;
    void SetPv(Extended Value);
    Extended GetPl() const { return fPl; }
    void SetPl(Extended Value);
    Extended GetTc() const { return fTc; }
    void SetTc(Extended Value);
    Extended GetPc() const { return fPc; }
    void SetPc(Extended Value);
    Extended GetRho() const { return fRho; }
    void SetRho(Extended Value);
    Extended Getrho2() const { return frho2; }
    void Setrho2(Extended Value);
    Extended GetrhoL() const { return frhoL; }
    void SetrhoL(Extended Value);
    Extended GetrhoV() const { return frhoV; }
    void SetrhoV(Extended Value);
    Extended GetrhoG() const { return frhoG; }
    void SetrhoG(Extended Value);
    Extended GetrhoMix() const { return frhoMix; }
    void SetrhoMix(Extended Value);
    Extended Gets() const { return fs; }
    void Sets(Extended Value);
    Extended GetsV() const { return fsV; }
    void SetsV(Extended Value);
    Extended GetEta() const { return fEta; }
    void SetEta(Extended Value);
    Extended Getcp() const { return fcp; }
    void Setcp(Extended Value);
    Extended GetdHvT() const { return fdHvT; }
    void SetdHvT(Extended Value);
    Extended GetxMv() const { return fxMv; }
    void SetxMv(Extended Value);
    Extended GetKappa() const { return fKappa; }
    void SetKappa(Extended Value);
    Extended Getcf() const { return fcf; }
    void Setcf(Extended Value);
    Extended GetM() const { return fM; }
    void SetM(Extended Value);
    Extended Getz() const { return fz; }
    void Setz(Extended Value);
    TEPhase GetPhase() const { return fPhase; }
    void SetPhase(TEPhase Value);
    teCalculatedPhase GetCalculatedPhase() const { return fCalculatedPhase; }
    void SetCalculatedPhase(teCalculatedPhase Value);

    Extended GetQmE() const { return fQmE; }
    void SetQmE(Extended Value);
    // Back pressure, read at most 0.999·P; the stored value stays.
    Extended Getp0a();
    void Setp0a(Extended Value);
    // The back pressure reaches the inlet pressure: nothing flows, and the
    // area, the capacity and the coefficient they give are undefined.
    bool GetNoFlow() const;
    Extended Getpu() const { return fpu; }
    void Setpu(Extended Value);
    Extended Getpaf() const { return fpaf; }
    void Setpaf(Extended Value);
    Extended Getpae() const { return fpae; }
    void Setpae(Extended Value);
    Extended Getmaxdp2() const { return fmaxdp2; }
    void Setmaxdp2(Extended Value);
    Extended GetuP() const { return fuP; }
    void SetuP(Extended Value);
    Extended Getx() const { return fx; }
    void Setx(Extended Value);

    teSVA0ord0 GetA0ord0() const { return fA0ord0; }
    void SetA0ord0(teSVA0ord0 Value);
    // The flow area and diameter of the disc; the one A0ord0 does not give
    // is computed (the diameter to 3 significant digits).
    Extended GetA0Valve();
    void SetA0Valve(Extended Value);
    Extended Getd0Valve();
    void Setd0Valve(Extended Value);
    // The disc's coefficients and resistances; undefined unless given.
    Extended GetKdG() const;
    void SetKdG(Extended Value);
    Extended GetKdL() const;
    void SetKdL(Extended Value);
    Extended GetKrG() const;
    void SetKrG(Extended Value);
    Extended GetKrL() const;
    void SetKrL(Extended Value);
    Extended GetZetaRD() const;
    void SetZetaRD(Extended Value);
    bool GetValveFromDatabase() const { return fValveFromDatabase; }
    void SetValveFromDatabase(bool Value);

    bool GetUseFlowResistanceMethod() const { return fUseFlowResistanceMethod; }
    void SetUseFlowResistanceMethod(bool Value);
    Extended GetDiP() const { return fDiP; }
    void SetDiP(Extended Value);
    Extended GetLRDPipe() const { return fLRDPipe; }
    void SetLRDPipe(Extended Value);
    Extended GetkRDPipe() const { return fkRDPipe; }
    void SetkRDPipe(Extended Value);
    Extended GetZetaiRDPipe() const { return fZetaiRDPipe; }
    void SetZetaiRDPipe(Extended Value);
    // DiP with the flow-resistance method, else d0Valve.
    Extended GetDiameterInUse();

    TeSIVNorm GetNorm() const { return fNorm; }
    void SetNorm(TeSIVNorm Value);
    tAPIRDType GetAPIRDType() const { return fAPIRDType; }
    void SetAPIRDType(tAPIRDType Value);
    tISORDType GetISORDType() const { return fISORDType; }
    void SetISORDType(tISORDType Value);
    Extended GetSpecBP() const { return fSpecBP; }
    void SetSpecBP(Extended Value);
    Extended GetAPIPosMDR() const { return fAPIPosMDR; }
    void SetAPIPosMDR(Extended Value);
    Extended GetAPINegMDR() const { return fAPINegMDR; }
    void SetAPINegMDR(Extended Value);
    Extended GetAPIMarkedBP() const { return fAPIMarkedBP; }
    void SetAPIMarkedBP(Extended Value);
    Extended GetBurstTolerance() const { return fBurstTolerance; }
    void SetBurstTolerance(Extended Value);
    Extended GetISOPosTolerance() const { return fISOPosTolerance; }
    void SetISOPosTolerance(Extended Value);
    Extended GetISONegTolerance() const { return fISONegTolerance; }
    void SetISONegTolerance(Extended Value);
    Extended GetpOperate() const { return fpOperate; }
    void SetpOperate(Extended Value);
    bool GettDependence() const { return ftDependence; }
    void SettDependence(bool Value);
    Extended GettBurst() const { return ftBurst; }
    void SettBurst(Extended Value);
    Extended GettBurst2() const { return ftBurst2; }
    void SettBurst2(Extended Value);
    tRDMatTDep GetRDMatTDep() const { return fRDMatTDep; }
    void SetRDMatTDep(tRDMatTDep Value);

    bool GetUseSteamEq() const { return fUseSteamEq; }
    void SetUseSteamEq(bool Value);
    teSIVEnterAPI520 GetEnterAPI520() const { return fEnterAPI520; }
    // Also chooses the dependency rule of gAPI for the new method.
    void SetEnterAPI520(teSIVEnterAPI520 Value);
    // Tr > 0.9 and pr > 0.5, unless set.
    bool GetNearCritPoint();
    void SetNearCritPoint(bool Value);

    // --- Results the user may overrule: the overruled flag is taken first
    // (clearing it invalidates the value); the value is stored only while
    // overruled.
    void SetOmegaS(Extended Value, bool Overruled);
    void SetgAPI(Extended Value, bool Overruled);
    void SetgISO(Extended Value, bool Overruled);
    void SetDesignPressure(Extended Value, bool Overruled);
    // Stores also when CanCalc is false, that is when rho9 cannot be computed.
    void SetRho9(Extended Value, bool Overruled, bool CanCalc);
    // The flow state; a change chooses the dependency rule of gAPI again.
    void SetFlowType(teSIVFlowType Value);

    // --- Capacity by the coefficient of discharge (or, with the
    // flow-resistance method, of disc and pipe)
    Extended GetQmT();
    // QmT/0.9.
    Extended GetQmmax();
    Extended GetA0Calc();
    Extended Getd0Calc();
    Extended GetAlphaWCalc();
    Extended Getpsi();
    // Undefined with the flow-resistance method.
    Extended GetKbISO();
    Extended GetKsh();
    Extended GetKn();
    Extended Getxacp();
    Extended Gett0();
    Extended Getu1();
    Extended Getu2();
    Extended GetFr();
    // Sound power level and A-weighted sound level, dB.
    Extended GetLw();
    Extended GetLA();
    Extended GetReAct();
    Extended GetReReq();
    Extended GetReReq2();
    Extended GetKviAct();
    Extended GetKviReq();
    Extended GetKviReq2();

    // --- Mass flux, two-phase flow and the flow state
    Extended GetgAPI();
    Extended GetgISO();
    Extended GetcISO();
    Extended GetpVC();
    Extended GettVC();
    Extended GetrhoVC();
    Extended GetOmegaS();
    Extended GetOmega1();
    Extended Getrho9();
    Extended Getrho9l();
    Extended Getrho9v();
    Extended GetNISO();
    teSIVFlowType GetFlowType();
    teSIVFlashType GetFlashType();
    bool GetFlashTypeApproximated();
    Extended GetetaCr();

    // --- Flow-resistance method
    Extended GetDReq();
    Extended GetAReq();
    // Results of the pipe of diameter DiP, found with QmT.
    Extended GetZetaLRDPipe();
    Extended GetReRDPipe();
    Extended GetLambdaRDPipe();
    Extended GetNetExpansionFactor();
    Extended GetDpRD();

    // The smallest inner pipe diameter (mm) that passes QmE from P to p0a
    // through the disc's resistance (KrL for liquids, else KrG), the other
    // resistances ZetaiRDPipe and the friction of the pipe; undefined when
    // an input is missing or the search does not settle.
    static Extended CalculateDReq(Extended P, Extended p0a, Extended M, Extended QmE,
                                  Extended Kappa, Extended z, Extended T, Extended Rho, Extended cf,
                                  Extended LRDPipe, Extended kRDPipe, Extended ZetaiRDPipe,
                                  Extended Eta, Extended KrG, Extended KrL, bool TreatAsLiquid);
    // The mass flow (kg/h) that disc and pipe of diameter DiP pass, with the
    // pipe's friction, the outlet velocity, pressure and flow state; the
    // outputs are undefined (flUnknown) where not found.
    static Extended CalculateQmTWithZeta(Extended& Lambda, Extended& ZetaL, Extended& Re,
                                         Extended& NetExpansionFactor, Extended& DpRD, Extended& u2,
                                         Extended& pb, teSIVFlowType& FlowType, Extended P,
                                         Extended p0a, Extended M, Extended DiP, Extended Kappa,
                                         Extended z, Extended T, Extended Rho, Extended cf,
                                         Extended LRDPipe, Extended kRDPipe, Extended ZetaiRDPipe,
                                         Extended Eta, Extended KrG, Extended KrL,
                                         bool TreatAsLiquid);

    // --- Burst pressures (bar), ranges and tolerances in %
    // The specified burst pressure with the manufacturing range (API group)
    // or the manufacturing tolerances (ISO group).
    Extended GetMinRatedBP();
    Extended GetMaxRatedBP();
    // The rated range with the burst tolerance; API group only.
    Extended GetAPIMinBP();
    Extended GetAPIMaxBP();
    // The operating gauge pressure in % of the smallest burst pressure.
    Extended GetOperatingRatio();
    // The design pressure of the protected equipment, unless overruled.
    Extended GetDesignPressure();
    // The same at the second burst temperature tBurst2.
    Extended GetSpecBP2();
    Extended GetMinRatedBP2();
    Extended GetMaxRatedBP2();
    Extended GetOperatingRatio2();

    // Pressure·(1 ± Percent/100); undefined when either is missing.
    static Extended CalcMinMaxBP(bool Max, Extended Percent, Extended Pressure);
    // (pOperate − pu)·100 over the smallest burst pressure, less the burst
    // tolerance below 40 psi in the API group; undefined unless positive.
    static Extended CalculateOperatingRatio(Extended MarkedBP, Extended MinBP, Extended MaxBP,
                                            Extended pOperate, Extended pu, Extended SpecBP,
                                            Extended BurstTolerance, TeSIVNorm Norm);
    // SpecBP moved from tBurst to tBurst2 by the material's relative burst
    // pressure; undefined without tDependence and for graphite discs.
    static Extended CalculateSpecBP2(bool tDependence, tRDMatTDep MatTDep, tRDBasicType BasicType,
                                     Extended SpecBP, Extended tBurst, Extended tBurst2);
    // Burst pressure at t (°C) in % of that at 20 °C; undefined outside
    // −253 °C up to the material's limit (both inclusive).
    static Extended CalculateRelativeBurstPressure(tRDMatTDep MatTDep, Extended t);
    // The default burst tolerance in % of an ISO disc type at SpecBP (bar).
    static Extended CalculateISOTolerance(tISORDType ISORDType, Extended SpecBP);

    // --- Derived values
    // p0a/P when both are positive.
    Extended GetetaB();
    // P − p0a.
    Extended Getdp();
    // The critical flow function of Kappa and the critical pressure of P.
    Extended GetCStar();
    Extended GetpStar();
    tRDBasicType GetRDBasicType();
    // A liquid that flashes: two-phase, or a back pressure below 1.2·Pv.
    bool GetFlashing();
    // Phase tests of the entered medium.
    bool GetTreatAsLiquid() const;
    bool GetTreatAsGas() const { return !GetTreatAsLiquid(); }
    // Nothing in this system sets them.
    bool GetpGasToHigh() const { return fpGasToHigh; }
    bool GetpLiqToHigh() const { return fpLiqToHigh; }

    // The record of the selected disc; referenced, not owned. Reading it
    // while none is set raises EDBInterface.
    tRDDescription* GetValveDescription() const;
    void SetInternalValveDescription(tRDDescription* Value) { fInternalValveDescription = Value; }
    // The safety-valve or rupture-disc document of the module that owns the
    // engine, or null.
    TSCMSiRd* GetSCMS() const;

protected:
    void DoOnResultsChange();

private:
    void SetNumber(Extended& Field, Extended Value, int32_t Index);
    void SetTemperature(Extended& Field, Extended Value, int32_t Index);
    template <typename T> void SetPlain(T& Field, T Value, int32_t Index);
    void SetOverruled(Extended& Field, Extended Value, bool Overruled, int32_t Index);
    // Marks the value valid, computes and stores it; an error stores the
    // undefined value.
    template <typename F> Extended Evaluate(Extended& Field, int32_t Index, F Compute);
    template <typename F> Extended Result(Extended& Field, int32_t Index, F Compute);
    template <typename F> Extended Overrulable(Extended& Field, int32_t Index, F Compute);
    // Seeded with 1000 and repeated until a pass leaves the value unchanged;
    // undefined when it still changes after Passes passes. One pass where
    // nothing the pass reads depends on the value.
    template <typename F>
    Extended FixedPoint(Extended& Field, int32_t Index, F Compute, int32_t Passes = cMaxPasses);
    // Whether the viscosity factor is 1 whatever the Reynolds number: for a
    // gas, and under a norm without the correction.
    bool WithoutViscosityCorrection() const;
    uSiRDFunctions::TSIVCapacityInput CapacityInput(Extended Kvi);
    // The factor F of the capacity equations at the viscosity correction
    // Kvi, in double: kept without Kvi (ixCapacityFactor) while its inputs
    // stand, worked out from what CapacityInput reads; NaN where an input of
    // its branch is missing or one is beyond the range of double, and the
    // extended formulas are to tell. Not for the steam equations (the
    // coefficient's takes another xacp).
    double CapacityFactorInDouble(const Extended& Kvi);
    void CalculateGApi();
    void CalculateFlowType();
    void IterateOmega();
    void CalculateSound();

    // The plain store of ω used by the ω iteration.
    void SetPrivateOmegaS(Extended Value);
    void SetGApiRule();
    // P·10⁵/(Rho·8314.4621) for a gas; undefined for a liquid.
    Extended Getc();
    // Pressure with the range or tolerance of the standards group.
    Extended RatedBP(bool Max, Extended Pressure) const;

    TCalcSet FCalcSet;
    tRDDescription* fInternalValveDescription = nullptr;
    bool fActive = false;
    bool fpGasToHigh = false;
    bool fpLiqToHigh = false;

    Extended fT = 0;
    Extended fP = 0;
    Extended fPv = 0;
    Extended fPl = 0;
    Extended fTc = 0;
    Extended fPc = 0;
    Extended fRho = 0;
    Extended frho2 = 0;
    Extended frhoL = 0;
    Extended frhoV = 0;
    Extended frhoG = 0;
    Extended frhoMix = 0;
    Extended fs = 0;
    Extended fsV = 0;
    Extended fEta = 0;
    Extended fcp = 0;
    Extended fdHvT = 0;
    Extended fxMv = 0;
    Extended fKappa = 0;
    Extended fcf = 0;
    Extended fM = 0;
    Extended fz = 0;
    TEPhase fPhase = TEPhase();
    teCalculatedPhase fCalculatedPhase = teCalculatedPhase();
    Extended fQmE = 0;
    Extended fp0a = 0;
    Extended fpu = 0;
    Extended fpaf = 0;
    Extended fpae = 0;
    Extended fmaxdp2 = 0;
    Extended fuP = 0;
    Extended fx = 0;
    teSVA0ord0 fA0ord0 = teSVA0ord0();
    Extended fA0Valve = 0;
    Extended fd0Valve = 0;
    Extended fKdG = 0;
    Extended fKdL = 0;
    Extended fKrG = 0;
    Extended fKrL = 0;
    Extended fZetaRD = 0;
    bool fValveFromDatabase = false;
    bool fUseFlowResistanceMethod = false;
    Extended fDiP = 0;
    Extended fLRDPipe = 0;
    Extended fkRDPipe = 0;
    Extended fZetaiRDPipe = 0;
    TeSIVNorm fNorm = TeSIVNorm();
    tAPIRDType fAPIRDType = tAPIRDType();
    tISORDType fISORDType = tISORDType();
    Extended fSpecBP = 0;
    Extended fAPIPosMDR = 0;
    Extended fAPINegMDR = 0;
    Extended fAPIMarkedBP = 0;
    Extended fBurstTolerance = 0;
    Extended fISOPosTolerance = 0;
    Extended fISONegTolerance = 0;
    Extended fpOperate = 0;
    bool ftDependence = false;
    Extended ftBurst = 0;
    Extended ftBurst2 = 0;
    tRDMatTDep fRDMatTDep = tRDMatTDep();
    bool fUseSteamEq = false;
    teSIVEnterAPI520 fEnterAPI520 = eaDHV;
    bool fNearCritPoint = false;

    Extended fOmegaS = 0;
    // ω at the inlet.
    Extended fOmega1 = 0;
    Extended frho9 = 0;
    Extended fgAPI = 0;
    Extended fgISO = 0;
    Extended fDesignPressure = 0;
    teSIVFlowType fFlowType = flUnknown;
    Extended fetaB = 0;
    Extended fdp = 0;
    Extended fCStar = 0;
    Extended fpStar = 0;
    tRDBasicType fRDBasicType = rdbtF;
    Extended fc = 0;

    Extended fQmT = 0;
    Extended fQmmax = 0;
    Extended fA0Calc = 0;
    // The factor of ixCapacityFactor in double; NaN where the extended
    // formulas are to tell.
    double fCapacityFactor = 0;
    Extended fd0Calc = 0;
    Extended fAlphaWCalc = 0;
    Extended fpsi = 0;
    Extended fKbISO = 0;
    Extended fKsh = 0;
    Extended fKn = 0;
    Extended fxacp = 0;
    Extended ft0 = 0;
    Extended fu1 = 0;
    Extended fu2 = 0;
    Extended fFr = 0;
    Extended fLw = 0;
    Extended fLA = 0;
    Extended fReAct = 0;
    Extended fReReq = 0;
    Extended fReReq2 = 0;
    Extended fKviAct = 0;
    Extended fKviReq = 0;
    Extended fKviReq2 = 0;
    Extended fcISO = 0;
    Extended fpVC = 0;
    Extended ftVC = 0;
    Extended frhoVC = 0;
    Extended frho9l = 0;
    Extended frho9v = 0;
    Extended fNISO = 0;
    teSIVFlashType fFlashType = ftUnknown;
    bool fFlashTypeApproximated = false;
    Extended fetaCr = 0;
    Extended fDReq = 0;
    Extended fAReq = 0;
    Extended fZetaLRDPipe = 0;
    Extended fReRDPipe = 0;
    Extended fLambdaRDPipe = 0;
    Extended fNetExpansionFactor = 0;
    Extended fDpRD = 0;
    Extended fMinRatedBP = 0;
    Extended fMaxRatedBP = 0;
    Extended fAPIMinBP = 0;
    Extended fAPIMaxBP = 0;
    Extended fOperatingRatio = 0;
    Extended fSpecBP2 = 0;
    Extended fMinRatedBP2 = 0;
    Extended fMaxRatedBP2 = 0;
    Extended fOperatingRatio2 = 0;
    // Outlet pressure, velocity and flow state of the flow-resistance method.
    Extended fUFRMpb = 0;
    Extended fUFRMu2 = 0;
    teSIVFlowType fUFRMFlowType = flUnknown;
};

namespace uRuptureDiscs {

// Standards with their editions as rupture discs show them; as they stand.
inline constexpr TEnumArray<TeSIVNorm, const char16_t*, 5> CRDNorm{
    {u"AD Merkblatt A1", u"ISO 4126-2:2018", u"API 520:2020", u"ASME BPVC-VIII:2011",
     u"ASME BPVC-XIII:2021"}};

// Display texts in ordinal order (the unknown flashing state has none).
extern const TEnumArray<teSIVFlashType, const TResourceString*, 4> cSIVFlashType;
extern const TEnumArray<tAPIRDType, const TResourceString*> cAPIRDType;
extern const TEnumArray<tISORDType, const TResourceString*> cISORDType;
extern const TEnumArray<tRDBasicType, const TResourceString*> cRDBasicType;
extern const TEnumArray<tRDMatTDep, const TResourceString*> cRDMatTDep;
extern const TEnumArray<teNozzleType, const TResourceString*> cNozzleType;

// The largest operating ratio of a disc type, in per cent.
inline constexpr TEnumArray<tAPIRDType, Extended> cAPIRDMaxOperatingRatio{{70, 90, 80, 50, 90, 80}};
inline constexpr TEnumArray<tISORDType, Extended> cISORDMaxOperatingRatio{
    {70, 80, 80, 70, 90, 90, 90, 90, 90, 80, 50}};
// The flow resistance of a disc when none is known.
inline constexpr TEnumArray<TeSIVNorm, Extended, 5> cStdValueZetaRD{{2.4L, 2.4L, 1.5L, 2.4L, 2.4L}};

} // namespace uRuptureDiscs
