// The safety-valve sizing engine's unit: the display texts of the standards
// and of the flashing states of a liquid, the process-wide store of the
// integrated two-phase mass fluxes, and the engine tSafetyValves that sizes
// one valve lazily over a calculation value set.
#pragma once

#include "base/declarations/BasicClasses.h"
#include "base/declarations/BasicDecl.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/ResourceString.h"
#include "core/document/CalcSet.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <functional>

class tSIVDescription2;

// One integrated inlet state with its mass flux and the state at the point
// of the largest flux (the vena contracta).
struct tGAPIStore {
    Extended p;   // inlet pressure
    Extended p0a; // back pressure
    Extended t;   // inlet temperature
    Extended rho; // inlet density
    Extended s;   // entropy of the liquid
    Extended sv;  // entropy of the vapour
    Extended g;   // mass flux
    Extended pVC;
    Extended tVC;
    Extended rhoVC;
};

using tStoreGapiInp = std::array<tGAPIStore, 501>;

// A ring of the last 501 integrations, keyed by the inlet state. Not locked
// itself: callers hold uSiRDFunctions::GApiIntegrationLock().
class tStoreGapiStore {
public:
    tStoreGapiStore() { Reset(); }

    void Reset();
    // Whether a stored state equals the given one to 6 significant digits
    // (temperatures in kelvin); the current entry is tried first, and the
    // entry found becomes the current one.
    bool Valid(Extended p, Extended p0a, Extended t, Extended rho, Extended s, Extended sv) {
        // A repeated calculation asks with the very numbers of the current
        // entry: settled here, without a call.
        const tGAPIStore& e = fStore[size_t(fActIndex)];
        if (fCount > 0 && e.p == p && e.p0a == p0a && e.t == t && e.rho == rho && e.s == s &&
            e.sv == sv)
            return true;
        return Search(p, p0a, t, rho, s, sv);
    }
    // Writes the next entry of the ring (the oldest once it is full) and makes
    // it the current one.
    void Store(Extended p, Extended p0a, Extended t, Extended rho, Extended s, Extended sv,
               Extended g, Extended pVC, Extended tVC, Extended rhoVC);
    // The results of the current entry.
    void Get(Extended& g, Extended& pVC, Extended& tVC, Extended& rhoVC) const;

    int32_t Count() const { return fCount; }

private:
    bool Search(Extended p, Extended p0a, Extended t, Extended rho, Extended s, Extended sv);
    bool Matches(int32_t index, Extended p, Extended p0a, Extended t, Extended rho, Extended s,
                 Extended sv) const;

    int32_t fActIndex = 0;
    int32_t fLastIndex = -1;
    int32_t fCount = 0;
    tStoreGapiInp fStore{};
};

// Raised by the safety-valve modules on a failed calculation; the engine
// itself raises none.
class ESVCalcError : public Exception {
public:
    using Exception::Exception;
};

// The overpressures of the standards.
enum TAllowedOverpressures : uint8_t { ao10, ao16, ao21 };

// Sizing of one safety valve after AD 2000-Merkblatt A2, ISO 4126, API 520
// or ASME: discharge capacity, required area and coefficient, corrections,
// mass flux and the two-phase omega parameter. Nothing is computed before it
// is read; a value stays cached until an input it depends on changes.
// Units: bar absolute, °C, mm, mm², kg/h, kg/m³, kg/(s·m²), Pa·s, kJ/kg,
// kJ/(kg·K), per cent for fractions. A result that cannot be computed is the
// undefined value; no getter raises.
class tSafetyValves : public QObject {
    Q_OBJECT

public:
    // Numbers of the values in the value set.
    // clang-format off
    enum : int32_t {
        ixT = 0, ixP = 1, ixRho = 2, ixEta = 3, ixKappa = 4, ixPhase = 5, ixQmE = 6, ixp0a = 7,
        ixAlphaWLiquid = 8, ixAlphaWGas = 9, ixA0Valve = 10, ixDN1 = 11, ixDN2 = 12, ixdp = 14,
        ixpsi = 15, ixAlphaWCalc = 16, ixA0Calc = 17, ixFr = 18, ixQmT = 19, ixd0Valve = 20,
        ixA0ord0 = 21, ixhMaxValve = 22, ixAlphaWxLiquid = 23, ixAlphaWxGas = 24,
        ixPolyP0aG = 25, ixPolyP0aL = 26, ixPolyhG = 27, ixPolyhL = 28, ixhSugg = 29,
        ixNorm = 31, ixKviAct = 32, ixKviReq = 33, ixNearCritPoint = 34, ixReAct = 35,
        ixReReq = 36, ixx = 37, ixKviReq2 = 38, ixReReq2 = 39, ixAccumulation = 40, ixpsp = 41,
        ixKw = 42, ixBellows = 43, ixKbAPI = 44, ixBellowsUsed = 45, ixUseSteamEq = 46,
        ixKsh = 47, ixKn = 48, ixrhoL = 49, ixrhoV = 50, ixdHvT = 51, ixPv = 52, ixOmegaS = 53,
        ixFlowType = 54, ixPc = 55, ixTc = 56, ixcp = 57, ixgAPI = 58, ixCalculatedPhase = 59,
        ixxMv = 60, ixs = 61, ixrho9 = 62, ixPl = 63, ixalphaWMix = 64, ixDi = 66, ixuP = 67,
        ixpae = 68, ixpaf = 69, ixpu = 70, ixQmMax = 71, ixCStar = 72, ixpStar = 73,
        ixKbISO = 74, ixetaCr = 75, ixmaxdp2 = 76, ixPaeMax = 77, ixrhoMix = 78, ixrho2 = 79,
        ixu2 = 80, ixu1 = 81, ixt0 = 82, ixcf = 83, ixsV = 84, ixrhoG = 85, ixkASMELiquid = 86,
        ixkASMEGas = 87, ixKc = 88, ixM = 89, ixz = 90, ixPhi = 91, ixxacp = 92, ixdhvp = 93,
        ixetaB = 94, ixNISO = 95, ixgISO = 96, ixMAWP = 97,
        // Not a result: the factor of the capacity equations (Qm = A0·C·F)
        // without the viscosity correction, which the three equations share.
        ixCapacityFactor = 98
    };
    // clang-format on

    // Passes of the fixed points of QmT and A0Calc and of the omega
    // iteration before the last value stands.
    static constexpr int32_t cMaxPasses = 100;

    explicit tSafetyValves(QObject* AOwner = nullptr);
    ~tSafetyValves() override;

    bool GetActive() const { return fActive; }
    void SetActive(bool Value) { fActive = Value; }
    // Called after every stored change while Active; changes made by the
    // handler notify no one.
    TNotifyEvent OnResultsChange;
    const TCalcSet& CalcSet() const { return FCalcSet; }

    // --- Inputs: stored when they differ to cDigits significant digits
    // (temperatures in kelvin, x and switches exactly)
    Extended GetT() const { return fT; }
    void SetT(Extended Value);
    Extended GetRho() const { return fRho; }
    void SetRho(Extended Value);
    Extended GetEta() const { return fEta; }
    void SetEta(Extended Value);
    Extended GetKappa() const { return fKappa; }
    void SetKappa(Extended Value);
    TEPhase GetPhase() const { return fPhase; }
    void SetPhase(TEPhase Value);
    Extended GetQmE() const { return fQmE; }
    void SetQmE(Extended Value);
    Extended GetAlphaWLiquid() const { return fAlphaWLiquid; }
    void SetAlphaWLiquid(Extended Value);
    Extended GetAlphaWGas() const { return fAlphaWGas; }
    void SetAlphaWGas(Extended Value);
    Extended GetDN1() const { return fDN1; }
    void SetDN1(Extended Value);
    Extended GetDN2() const { return fDN2; }
    void SetDN2(Extended Value);
    teSVA0ord0 GetA0ord0() const { return fA0ord0; }
    void SetA0ord0(teSVA0ord0 Value);
    Extended GethMaxValve() const { return fhMaxValve; }
    void SethMaxValve(Extended Value);
    TeSIVNorm GetNorm() const { return fNorm; }
    void SetNorm(TeSIVNorm Value);
    Extended Getx() const { return fx; }
    void Setx(Extended Value);
    Extended GetAccumulation() const { return fAccumulation; }
    void SetAccumulation(Extended Value);
    Extended Getpsp() const { return fpsp; }
    void Setpsp(Extended Value);
    teSIBellows GetBellows() const { return fBellows; }
    void SetBellows(teSIBellows Value);
    bool GetBellowsUsed() const { return fBellowsUsed; }
    void SetBellowsUsed(bool Value);
    bool GetUseSteamEq() const { return fUseSteamEq; }
    void SetUseSteamEq(bool Value);
    Extended GetrhoL() const { return frhoL; }
    void SetrhoL(Extended Value);
    Extended GetrhoV() const { return frhoV; }
    void SetrhoV(Extended Value);
    Extended GetdHvT() const { return fdHvT; }
    void SetdHvT(Extended Value);
    Extended GetPc() const { return fPc; }
    void SetPc(Extended Value);
    Extended GetTc() const { return fTc; }
    void SetTc(Extended Value);
    Extended Getcp() const { return fcp; }
    void Setcp(Extended Value);
    teCalculatedPhase GetCalculatedPhase() const { return fCalculatedPhase; }
    void SetCalculatedPhase(teCalculatedPhase Value);
    Extended GetxMv() const { return fxMv; }
    void SetxMv(Extended Value);
    Extended Gets() const { return fs; }
    void Sets(Extended Value);
    Extended GetPl() const { return fPl; }
    void SetPl(Extended Value);
    Extended GetuP() const { return fuP; }
    void SetuP(Extended Value);
    Extended Getpae() const { return fpae; }
    void Setpae(Extended Value);
    Extended Getpaf() const { return fpaf; }
    void Setpaf(Extended Value);
    Extended Getpu() const { return fpu; }
    void Setpu(Extended Value);
    Extended Getmaxdp2() const { return fmaxdp2; }
    void Setmaxdp2(Extended Value);
    Extended GetrhoMix() const { return frhoMix; }
    void SetrhoMix(Extended Value);
    Extended Getrho2() const { return frho2; }
    void Setrho2(Extended Value);
    Extended Getcf() const { return fcf; }
    void Setcf(Extended Value);
    Extended GetsV() const { return fsV; }
    void SetsV(Extended Value);
    Extended GetrhoG() const { return frhoG; }
    void SetrhoG(Extended Value);
    Extended GetkASMELiquid() const { return fkASMELiquid; }
    void SetkASMELiquid(Extended Value);
    Extended GetkASMEGas() const { return fkASMEGas; }
    void SetkASMEGas(Extended Value);
    Extended GetKc() const { return fKc; }
    void SetKc(Extended Value);
    Extended GetM() const { return fM; }
    void SetM(Extended Value);
    Extended Getz() const { return fz; }
    void Setz(Extended Value);
    Extended Getdhvp() const { return fdhvp; }
    void Setdhvp(Extended Value);
    Extended GetMAWP() const { return fMAWP; }
    void SetMAWP(Extended Value);

    // Relieving pressure: psp plus the overpressure; a value set here stays
    // until psp or Accumulation changes.
    Extended GetP();
    void SetP(Extended Value);
    // Back pressure, read at most 0.999·P.
    Extended Getp0a();
    void Setp0a(Extended Value);
    // The back pressure reaches the relieving pressure: nothing flows, and
    // the area, the capacity and the coefficient they give are undefined.
    bool GetNoFlow();
    // The flow area and diameter; the one A0ord0 does not give is computed.
    Extended GetA0Valve();
    void SetA0Valve(Extended Value);
    Extended Getd0Valve();
    void Setd0Valve(Extended Value);
    // Vapour pressure; for a liquid whose Pv lies above P it reads Pl.
    Extended GetPv();
    void SetPv(Extended Value);
    // Inner diameter of the outlet, DN2 when not given.
    Extended GetDi();
    void SetDi(Extended Value);
    bool GetNearCritPoint();
    void SetNearCritPoint(bool Value);
    Extended GetKbISO();
    void SetKbISO(Extended Value);
    Extended Gett0();
    void Sett0(Extended Value);

    bool GetValveFromDB() const { return fValveFromDB; }
    // Raises EDBInterface "Internal Error: No Safety Valve Description
    // Module" when the valve comes from the database and no description is set.
    void SetValveFromDB(bool Value);
    teSIVEnterAPI520 GetEnterAPI520() const { return fEnterAPI520; }
    void SetEnterAPI520(teSIVEnterAPI520 Value);
    // The record of the selected valve; referenced, not owned.
    tSIVDescription2* GetValveDescription() const;
    void SetInternalValveDescription(tSIVDescription2* Value);
    bool GetPolyP0aG() const { return fPolyP0aG; }
    bool GetPolyP0aL() const { return fPolyP0aL; }
    bool GetPolyhG() const { return fPolyhG; }
    bool GetPolyhL() const { return fPolyhL; }
    // The back pressure lay above the range of the valve's curve.
    bool GetpGasToHigh() const { return fpGasToHigh; }
    bool GetpLiqToHigh() const { return fpLiqToHigh; }

    // --- Results
    Extended Getdp();
    Extended Getpsi();
    Extended GetetaB();
    Extended GetpStar();
    Extended GetCStar();
    teSIVFlowType GetFlowType();
    teSIVFlashType GetFlashType();
    bool GetFlashTypeApproximated();
    Extended GetetaCr();
    Extended GetKsh();
    Extended GetKn();
    Extended Getxacp();
    Extended GetReAct();
    Extended GetReReq();
    Extended GetReReq2();
    Extended GetKviAct();
    Extended GetKviReq();
    Extended GetKviReq2();
    Extended GetAlphaWxLiquid();
    Extended GetAlphaWxGas();
    Extended GetQmT();
    Extended GetA0Calc();
    Extended GetAlphaWCalc();
    Extended GetQmMax();
    // (QmT − QmE)·100/QmE, on every read.
    Extended GetRes();
    Extended GetPaeMax();
    Extended Getu1();
    Extended Getu2();
    Extended GetFr();
    Extended GetPhi();
    Extended GethSugg();
    Extended GetcISO();
    Extended GetpVC();
    Extended GettVC();
    Extended GetrhoVC();
    Extended Getrho9l();
    Extended Getrho9v();
    Extended GetOmega1();

    // --- Results the user may overrule: while Overruled the value given
    // stands; clearing the overrule invalidates it.
    Extended GetKw();
    void SetKw(Extended Value, bool Overruled);
    Extended GetKbAPI();
    void SetKbAPI(Extended Value, bool Overruled);
    Extended GetOmegaS();
    void SetOmegaS(Extended Value, bool Overruled);
    Extended Getrho9();
    // Stores also when CanCalc is false, that is when rho9 cannot be computed.
    void SetRho9(Extended Value, bool Overruled, bool CanCalc);
    Extended GetalphaWMix();
    void SetalphaWMix(Extended Value, bool Overruled);
    Extended GetgAPI();
    void SetgAPI(Extended Value, bool Overruled);
    Extended GetgISO();
    void SetgISO(Extended Value, bool Overruled);
    Extended GetNISO();
    void SetNISO(Extended Value, bool Overruled);

    // Phase tests of the entered medium.
    bool GetTreatAsLiquid() const;
    bool GetTreatAsGas() const { return !GetTreatAsLiquid(); }
    // A liquid that flashes: two-phase, or a back pressure below 1.2·Pv.
    bool GetFlashing();
    // The safety-valve or rupture-disc document of the module that owns the
    // engine, or null.
    TSCMSiRd* GetSCMS() const;

    // --- Formulas (no instance state)
    // The discharge coefficient for sizing: the gas coefficient for a gas or
    // vapour, the liquid one for a liquid, blended by the gas share for a
    // two-phase inlet. Nothing is written while AlphaOverruled.
    static void CalculatealphaWMix(Extended& alphaWMix, bool AlphaOverruled, TeSIVNorm Norm,
                                   teCalculatedPhase CalculatedPhase, TEPhase Phase,
                                   Extended OmegaS, Extended etaCr, Extended etaB, Extended Rho,
                                   Extended rhoL, Extended rhoG, Extended xMv, Extended alphaWGas,
                                   Extended alphaWLiquid);
    // The coefficient αw (or K in the API group) corrected by the valve's
    // back-pressure and lift curves; RangeFlag tells that etaB lay above the
    // back-pressure curve. Description may be null when no curve is used.
    static Extended CalculateAlphaWxGas(bool& RangeFlag, const tSIVDescription2* Description,
                                        Extended AlphaW, Extended k, Extended etaB,
                                        Extended d0Valve, Extended hMaxValve, bool PolyP0a,
                                        bool Polyh, TeSIVNorm Norm);
    static Extended CalculateAlphaWxLiquid(bool& RangeFlag, const tSIVDescription2* Description,
                                           Extended AlphaW, Extended k, Extended etaB,
                                           Extended d0Valve, Extended hMaxValve, bool PolyP0a,
                                           bool Polyh, TeSIVNorm Norm);
    // The lift at which the valve discharges QmE, from its lift curve.
    static Extended CalculateHSugg(const tSIVDescription2* Description, bool TreatAsGas, bool Polyh,
                                   Extended QmT, Extended QmE, Extended hMaxValve,
                                   Extended d0Valve);
    // Back-pressure correction of liquids for balanced bellows (API 520).
    static Extended Calculatekw(Extended p0a, Extended psp);
    // Back-pressure correction of gases for balanced bellows (API 520).
    static Extended CalculateKbAPI(Extended p0a, Extended psp, Extended Accumulation,
                                   teSIVFlowType FlowType);

protected:
    void DoOnResultsChange();

private:
    void SetNumber(Extended& Field, Extended Value, int32_t Index);
    void SetTemperature(Extended& Field, Extended Value, int32_t Index);
    template <typename T> void SetPlain(T& Field, T Value, int32_t Index);
    void SetOverruled(Extended& Field, Extended Value, bool Overruled, int32_t Index);
    // Stores a computed value; a value that differs invalidates its
    // dependants (the fixed points run until it no longer does).
    void StoreComputed(Extended& Field, Extended Value, int32_t Index);
    // Seeded with 1000 and repeated until a pass leaves the value unchanged,
    // at most Passes times (one where the pass cannot read the value).
    template <typename F>
    Extended FixedPoint(Extended& Field, int32_t Index, F Compute, int32_t Passes = cMaxPasses);

    void SetPrivateOmegaS(Extended Value);
    void SetGApiRule();
    void SetCurveFlags();
    void InvalidateValveData();
    bool BellowsFitted() const;
    uSiRDFunctions::TSIVCapacityInput CapacityInput(Extended Kvi);
    // The factor F of the capacity equations at the viscosity correction
    // Kvi, in double: kept without Kvi (ixCapacityFactor) while its inputs
    // stand, worked out from what CapacityInput reads; NaN where an input of
    // its branch is missing or one is beyond the range of double, and the
    // extended formulas are to tell.
    // Kvi by reference: only a liquid's factor reads it, and a value passed
    // on the stack would be read back there at once, word by word, from the
    // floating-point stack's store, which stalls.
    double CapacityFactorInDouble(const Extended& Kvi);
    void CalculateFlowType();
    void IterateOmega();
    void CalculateGApi();
    Extended CalculateXacp();

    TCalcSet FCalcSet;
    tSIVDescription2* fInternalValveDescription = nullptr;
    bool fActive = false;
    bool fValveFromDB = false;
    bool fPolyP0aG = false;
    bool fPolyP0aL = false;
    bool fPolyhG = false;
    bool fPolyhL = false;
    bool fpGasToHigh = false;
    bool fpLiqToHigh = false;
    teSIVEnterAPI520 fEnterAPI520 = eaDHV;

    Extended fT = 0;
    Extended fRho = 0;
    Extended fEta = 0;
    Extended fKappa = 0;
    TEPhase fPhase = TEPhase();
    Extended fQmE = 0;
    Extended fAlphaWLiquid = 0;
    Extended fAlphaWGas = 0;
    Extended fDN1 = 0;
    Extended fDN2 = 0;
    teSVA0ord0 fA0ord0 = teSVA0ord0();
    Extended fhMaxValve = 0;
    TeSIVNorm fNorm = TeSIVNorm();
    Extended fx = 0;
    Extended fAccumulation = 0;
    Extended fpsp = 0;
    teSIBellows fBellows = teSIBellows();
    bool fBellowsUsed = false;
    bool fUseSteamEq = false;
    Extended frhoL = 0;
    Extended frhoV = 0;
    Extended fdHvT = 0;
    Extended fPc = 0;
    Extended fTc = 0;
    Extended fcp = 0;
    teCalculatedPhase fCalculatedPhase = teCalculatedPhase();
    Extended fxMv = 0;
    Extended fs = 0;
    Extended fPl = 0;
    Extended fuP = 0;
    Extended fpae = 0;
    Extended fpaf = 0;
    Extended fpu = 0;
    Extended fmaxdp2 = 0;
    Extended frhoMix = 0;
    Extended frho2 = 0;
    Extended fcf = 0;
    Extended fsV = 0;
    Extended frhoG = 0;
    Extended fkASMELiquid = 0;
    Extended fkASMEGas = 0;
    Extended fKc = 0;
    Extended fM = 0;
    Extended fz = 0;
    Extended fdhvp = 0;
    Extended fMAWP = 0;
    Extended fP = 0;
    Extended fp0a = 0;
    Extended fA0Valve = 0;
    Extended fd0Valve = 0;
    Extended fPv = 0;
    Extended fDi = 0;
    bool fNearCritPoint = false;
    Extended fKbISO = 0;
    Extended ft0 = 0;
    Extended fdp = 0;
    Extended fpsi = 0;
    Extended fetaB = 0;
    Extended fpStar = 0;
    Extended fCStar = 0;
    teSIVFlowType fFlowType = flUnknown;
    teSIVFlashType fFlashType = ftUnknown;
    bool fFlashTypeApproximated = false;
    Extended fetaCr = 0;
    Extended fKsh = 0;
    Extended fKn = 0;
    Extended fxacp = 0;
    Extended fReAct = 0;
    Extended fReReq = 0;
    Extended fReReq2 = 0;
    Extended fKviAct = 0;
    Extended fKviReq = 0;
    Extended fKviReq2 = 0;
    Extended fAlphaWxLiquid = 0;
    Extended fAlphaWxGas = 0;
    Extended fQmT = 0;
    Extended fA0Calc = 0;
    Extended fAlphaWCalc = 0;
    Extended fQmMax = 0;
    Extended fPaeMax = 0;
    Extended fu1 = 0;
    Extended fu2 = 0;
    Extended fFr = 0;
    Extended fPhi = 0;
    Extended fhSugg = 0;
    Extended fKw = 0;
    Extended fKbAPI = 0;
    Extended fOmegaS = 0;
    Extended fOmega1 = 0;
    Extended frho9 = 0;
    Extended frho9l = 0;
    Extended frho9v = 0;
    Extended falphaWMix = 0;
    Extended fgAPI = 0;
    Extended fgISO = 0;
    Extended fNISO = 0;
    Extended fcISO = 0;
    Extended fpVC = 0;
    Extended ftVC = 0;
    Extended frhoVC = 0;
    // The factor of ixCapacityFactor in double; NaN where the extended
    // formulas are to tell.
    double fCapacityFactor = 0;
};

namespace uSafetyValves {

// The pressure-medium coefficient of steam for a capacity at the back
// pressure p0a: below 2 bar the table's value, which holds the discharge to
// 1.0 bar absolute, corrected to p0a; from 2 bar divided by the back-pressure
// factor KbISO (read only there) when 0 < KbISO < 1. Undefined without a
// table value.
Extended SteamXacp(Extended P, Extended T, Extended p0a, Extended Kappa,
                   const std::function<Extended()>& KbISO);

// The store that every safety-valve engine of the process shares.
tStoreGapiStore& StoreGapi();

// The integrated mass flux of an inlet state from Store, or integrated with
// the document SCM and stored; one hold of the integration lock covers the
// lookup, the integration and the storing.
Extended CalculateGApiStored(tStoreGapiStore& Store, Extended P, Extended Pv, Extended p0a,
                             Extended T, Extended Rho, Extended s, Extended sV, Extended& pVC,
                             Extended& tVC, Extended& rhoVC, TSCMSiRd* SCM);

// Standards with their editions, in ordinal order; shown as they stand.
inline constexpr TEnumArray<TeSIVNorm, const char16_t*, 5> CSIVNorm{
    {u"AD 2000-Merkblatt A2:2015", u"ISO 4126:2016", u"API 520:2020", u"ASME BPVC-VIII:2011",
     u"ASME BPVC-XIII:2021"}};

extern const TResourceString rsAllLiquidFlow;
extern const TResourceString rsFlashingAtTheThroat;
extern const TResourceString rsFlashingUpstreamOfThroat;
// Flashing states in ordinal order (the unknown state has no text).
extern const TEnumArray<teSIVFlashType, const TResourceString*, 4> cSIVFlashType;

// Overpressures shown for TAllowedOverpressures.
inline constexpr std::array<const char16_t*, 3> cAllowedOverpressures{u"10 %", u"16 %", u"21%"};
inline constexpr std::array<int32_t, 2> cPortion{3, 15};
// Standard discharge coefficients by standard.
inline constexpr std::array<Extended, 5> cStdValueAlphaGas{0.75L, 0.75L, 0.975L, 0.8775L, 0.8775L};
inline constexpr std::array<Extended, 5> cStdValueAlphaLiq{0.55L, 0.55L, 0.65L, 0.585L, 0.585L};
inline constexpr std::array<Extended, 5> cStdValueAlpha2Phase{0.675L, 0.675L, 0.85L, 0.765L,
                                                              0.765L};

} // namespace uSafetyValves
