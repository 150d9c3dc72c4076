// The engine of natural gases and other mixtures of the 21 natural-gas
// components computed with the GERG-2004 equation of state of an outside
// library ("Users4.CDS"): one isothermal-isobaric flash per state, single
// values of (T, p, x) and the phase envelope, cached process-wide.
//
// Units: °C, bar, kg/m³, kJ/kg and vapour fractions in percent; the library
// gets K and MPa and returns envelope points in K and MPa.
#pragma once

#include "core/substances/uCustomRUBDLLInterface.h"

#include <QFunctionPointer>

#include <array>
#include <cstdint>

class TMultiReadExclusiveWriteSynchronizer;

// Arrays the library reads and writes by reference.
using tGERGResult = std::array<double, 24>;
using tGERGPoints = std::array<double, 200>;
using tGERGInts = std::array<int32_t, 200>;
// Component index outer.
using tGERGArray = std::array<std::array<double, 200>, 21>;

// The 21 fractions, each by reference, in tAGAItems order.
#define GERG_X21                                                                                   \
    double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,      \
        double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,  \
        double*

// Entry points of the library, every argument by reference.
// (t, p, x, iPTyp, iUnit): DOTPX, HOTPX, SOTPX.
using tGERGTPXFunc = double (*)(double*, double*, GERG_X21, int32_t*, int32_t*);
// (t, p, x, iPTyp): WOTPX.
using tGERGWFunc = double (*)(double*, double*, GERG_X21, int32_t*);
// (t, p, x): FMASOTPX, FRACOTPX.
using tGERGXFunc = double (*)(double*, double*, GERG_X21);
// (h or s, p, x, iUnit): TOHPX, TOSPX.
using tGERGToFunc = double (*)(double*, double*, GERG_X21, int32_t*);
// (x): XMOLOX.
using tGERGMFunc = double (*)(GERG_X21);
// STPFLASH (t, p, x, iUnit; out FRAC, HTOT, STOT, UTOT, VTOT, PROPTOT, XL, XV,
// PROPL, PROPV, FUGL, FUGV, FUGAL, FUGAV).
using tGERGFlashProc = void (*)(double*, double*, GERG_X21, int32_t*, double*, double*, double*,
                                double*, double*, double*, double*, double*, double*, double*,
                                double*, double*, double*, double*);
// SPHASENV (t, p, x, pStart, pmax, tmin, step, x; out np, ta, pa, na, xa, ya, da).
using tGERGPhaseEnvProc = void (*)(double*, double*, GERG_X21, double*, double*, double*, double*,
                                   double*, int32_t*, double*, double*, int32_t*, double*, double*,
                                   double*);

// One phase-envelope request and its results.
struct tCallTPEnvProcEntry {
    double ft = 0, fp = 0, fpStart = 0;
    tAGAConcentrationArray fC{};
    Extended fpv = 0, ftv = 0, fpl = 0, ftl = 0, fpc = 0, ftc = 0, ftmax = 0, ftmin = 0, fpmax = 0,
             fpmin = 0;
    tGERGPoints fta{}, fpa{};
};

// The phase envelopes of every GERG-2004 engine: 2001 entries in ring order.
class tCallTPEnvProcStore : public tCustomResultStore<tCallTPEnvProcEntry, 2000> {
public:
    // t and p within 4 digits (t on the absolute scale), pStart within 1,
    // each fraction within 4.
    bool Valid(Extended t, Extended p, Extended pStart, const tAGAConcentrationArray& CInfo);
    void Store(Extended t, Extended p, Extended pStart, const tAGAConcentrationArray& CInfo,
               Extended pv, Extended tv, Extended pl, Extended tl, Extended pc, Extended tc,
               Extended tmax, Extended tmin, Extended pmax, Extended pmin, const tGERGPoints& ta,
               const tGERGPoints& pa);
    // Call only after Valid returned true.
    void Get(Extended& pv, Extended& tv, Extended& pl, Extended& tl, Extended& pc, Extended& tc,
             Extended& tmax, Extended& tmin, Extended& pmax, Extended& pmin, tGERGPoints& ta,
             tGERGPoints& pa);
};

namespace uGERG2004 {
// One of the library's 22 "no result" values (exact comparison).
bool IsGERGNa(double Value);
// Every call into the library holds its write side.
TMultiReadExclusiveWriteSynchronizer& GERGLock();
tCallTPEnvProcStore& CallTPEnvProcStore();
// The outlet temperatures of every engine of this kind.
tStoreT2Store& StoreT2();
} // namespace uGERG2004

class tGERG2004Property : public tCustomRUBDLLInterface {
    Q_OBJECT

public:
    Q_INVOKABLE tGERG2004Property(QObject* AOwner, teSubstanceType aSubstanceType);
    ~tGERG2004Property() override;

    void OnConcentrationChange(QObject* Sender);
    void AssignDLLFunctions(tDLLEntry* Entry) override;
    // Also the library name, the slot, the mixture vector and Active; the
    // copy binds its own entry points.
    void Assign(const QObject* Source) override;

    Extended GetPv() override;
    Extended GetPl() override;
    Extended GetTv() override;
    Extended GetTl() override;
    // The critical point of the envelope at 1 bar and 20 °C.
    Extended GetPc() override;
    Extended GetTc() override;
    Extended GetRho() override;
    Extended GetRhoL() override;
    Extended GetRhoV() override;
    Extended GetrhoVp() override;
    Extended Getdddt() override;
    Extended Getdpdd() override;
    Extended Getdpdt() override;
    Extended GetF() override;
    Extended GetG() override;
    Extended GetJTC() override;
    Extended GetU() override;
    Extended GetRhoN() override;
    Extended Getcp() override;
    Extended Getcv() override;
    Extended Getcf() override;
    Extended GetS() override;
    Extended GetH() override;
    Extended GetM() override;
    Extended Getdhv() override;
    Extended GetdHvT() override;
    Extended GetdHvp() override;
    Extended GetKappa() override;
    // The critical flow state of the current state, all five computed at once.
    Extended GetCStar() override;
    Extended GetPStar() override;
    Extended GetTStar() override;
    Extended GetCfStar() override;
    Extended GetRhoStar() override;
    Extended GetxFG() override;
    Extended GetxMol() override;
    Extended GetV() override;
    // The library has no viscosity: always undefined.
    Extended GetEta() override;
    teCalculatedPhase GetPhase() override;

    void SetPl(Extended Value) override;
    void SetTl(Extended Value) override;
    // The overruling setters write into the mixture vector and keep the flash.
    void SetRho(Extended Value) override;
    void SetZ(Extended Value) override;
    void Setcp(Extended Value) override;
    void Setcv(Extended Value) override;
    void Setcf(Extended Value) override;
    void SetS(Extended Value) override;
    void SetH(Extended Value) override;
    void SetKappa(Extended Value) override;

    // The engine answers no point functions.
    Extended GetHOTD(Extended, Extended) override;
    Extended GetCpOTD(Extended, Extended) override;
    Extended GetCvOTD(Extended, Extended) override;
    Extended GetEtaOTD(Extended, Extended) override;
    Extended GetLambdaOTD(Extended, Extended) override;
    Extended GetNyOTD(Extended, Extended) override;
    Extended GetPOTD(Extended, Extended) override;
    Extended GetWOTD(Extended, Extended) override;
    Extended GetSVOP(Extended) override;
    Extended GetSLOP(Extended) override;
    Extended GetSVOT(Extended) override;
    Extended GetSLOT(Extended) override;
    Extended GetTSOD(Extended) override;
    Extended GetHVOT(Extended) override;
    Extended GetHLOT(Extended) override;
    Extended GetDJTIOT(Extended) override;
    Extended GetPSATOT(Extended) override;
    Extended GetDVOT(Extended) override;
    Extended GetDLOT(Extended) override;
    Extended GetWLOT(Extended) override;
    Extended GetDLOP(Extended) override;
    Extended GetDVOP(Extended) override;
    Extended GetDVOH(Extended) override;
    Extended GetDVOHZ(Extended) override;
    Extended GetDLOH(Extended) override;
    Extended GetDLOHZ(Extended) override;
    Extended GetSVOH(Extended) override;
    Extended GetSLOH(Extended) override;
    Extended GetHLOS(Extended) override;
    Extended GetHVOS(Extended) override;

    // Single values of (T, p, x): undefined when an input is missing, the
    // entry is null, a test fails (incomplete composition, T outside 60 … 900
    // K, water present at or below 0 °C) or the call raises.
    static void CalculateRho(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                             tAGAConcentration& C, tGERGTPXFunc Entry);
    static void CalculateRhoN(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                              tAGAConcentration& C, tGERGTPXFunc Entry);
    static void Calculateh(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                           tAGAConcentration& C, tGERGTPXFunc Entry);
    static void Calculates(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                           tAGAConcentration& C, tGERGTPXFunc Entry);
    static void Calculatecf(Extended& Result, Extended T, Extended p, int32_t iPTyp,
                            tAGAConcentration& C, tGERGWFunc Entry);
    // Vapour fraction in percent.
    static void Calculatex(Extended& Result, Extended T, Extended p, tAGAConcentration& C,
                           tGERGXFunc Entry);
    static void CalculateM(Extended& Result, tAGAConcentration& C, tGERGMFunc Entry);
    // All is filled with -97777 first; Liq and Gas keep their values unless
    // the flash runs.
    static void CalculateTPFlash(tGERGResult& All, tGERGResult& Liq, tGERGResult& Gas, Extended T,
                                 Extended p, tAGAConcentration& C, tGERGFlashProc Entry);
    // The envelope at (T, p): the saturation pressures and temperatures, the
    // critical point, the extremes and the points; cached in the store.
    static void CalculatePhase(Extended& pv, Extended& Tv, Extended& pl, Extended& Tl, Extended& pc,
                               Extended& Tc, Extended& tmax, Extended& tmin, Extended& pmax,
                               Extended& pmin, tGERGPoints& ta, tGERGPoints& pa, Extended T,
                               Extended p, tAGAConcentration& C, tGERGPhaseEnvProc Entry);

    Extended Calculatedhv(Extended Tv, Extended Tl, Extended T, Extended h, teCalculatedPhase Phase,
                          bool Liquid);
    Extended CalculatedHvT(Extended pv, Extended pl, Extended T, Extended p, Extended h);
    Extended CalculatedHvp(Extended Tv, Extended Tl, Extended T, Extended p, Extended h);
    // Temperature (°C) at pressure and enthalpy or entropy.
    Extended CalculateTofPH(Extended p, Extended h);
    Extended CalculateTofPS(Extended p, Extended s);

    // The critical (sonic) flow state of an isentropic expansion from (T, P)
    // of the composition C, searched down to 60 K. Every output undefined
    // for a state at or below Tv, a missing input or a search that does not
    // settle.
    void CalculateCStar(Extended& CStar, Extended& TStar, Extended& PStar, Extended& CfStar,
                        Extended& RhoStar, Extended T, Extended P, Extended Rho, Extended H,
                        Extended S, Extended Kappa, Extended M, Extended Tv, tAGAConcentration& C);
    // Pressure between 0.001 and PMax (at most 3000 bar) at which the entropy
    // at T is S; undefined unless it is met in 2 digits.
    Extended CalculatePofTS(Extended T, Extended S, Extended PMax);
    // Outlet temperature of a throttling to p: isenthalpic, corrected for the
    // kinetic energy of inlet and outlet (the isenthalpic value with App when
    // the correction fails), xFG the vapour mass fraction there (percent).
    // Results come from the process-wide store when UseStore is set and it
    // holds the request.
    void CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended p, Extended h, Extended qm,
                     Extended u1, Extended D2, TECVFlowState FlowState, bool t2Overruled,
                     bool UseStore) override;
    void CalculateRhoIsentrop(Extended& rhoS, Extended& t, Extended p, Extended s) override;
    void CalculateEntropy(Extended& s, Extended t, Extended p) override;

    // The envelope for the phase diagram at the engine's T and p (20 °C and
    // 1 bar when missing); the saturation values and the critical point go
    // to the engine's own fields.
    void CalculateGERGCurves(tGERGPoints& ta, tGERGPoints& pa, Extended& tmax, Extended& tmin,
                             Extended& pmax, Extended& pmin);

    const tGERGResult& All() const { return fAll; }
    const tGERGResult& Liq() const { return fLiq; }
    const tGERGResult& Gas() const { return fGas; }

private:
    void ClearGERGProcs();
    // The flash at the engine's state once per state.
    void CheckFlash();
    // A position of the mixture vector after the flash; undefined when the
    // engine is not usable or, unless InApprox, in approximation mode.
    Extended VectorValue(Extended& Field, int32_t Pos, bool InApprox = false);
    void SetVectorValue(Extended& Field, Extended Value, int32_t Pos);
    // The envelope at the engine's state (saturation group) or at 1 bar and
    // 20 °C (critical group), once each.
    void CheckSaturation();
    void CheckCritical();
    // A saturation or critical value of the envelope, computed on first use.
    Extended SaturationValue(const Extended& Field);
    Extended CriticalValue(const Extended& Field);
    Extended Enthalpy(Extended T, Extended p, int32_t iPTyp);
    void CheckCStar();
    Extended CalculatePofTS(Extended T, Extended S, Extended PMax, tAGAConcentration& C);

    Extended ftmax, ftmin, fpmax, fpmin;
    int32_t fiPTyp = 0;
    tGERGResult fAll{}, fLiq{}, fGas{};
    tGERGTPXFunc fGERGRho = nullptr;
    QFunctionPointer fGERGZ = nullptr;
    QFunctionPointer fGERGcp = nullptr;
    QFunctionPointer fGERGcv = nullptr;
    tGERGWFunc fGERGcf = nullptr;
    tGERGTPXFunc fGERGs = nullptr;
    tGERGTPXFunc fGERGh = nullptr;
    tGERGMFunc fGERGm = nullptr;
    QFunctionPointer fGERGkappa = nullptr;
    tGERGXFunc fGERGxMass = nullptr;
    tGERGXFunc fGERGxMol = nullptr;
    tGERGFlashProc fGERGTPFLASH = nullptr;
    tGERGPhaseEnvProc fGERGPHASENV = nullptr;
    tGERGToFunc fGERGToHP = nullptr;
    tGERGToFunc fGERGToSP = nullptr;
    tGERGPoints fta{}, fpa{};
};
