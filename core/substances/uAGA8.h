// The natural-gas engine after AGA8-1992: the gas-phase properties of the
// 21-component composition come from the outside AGA8 library ("aga8.CDS");
// the engine adds the critical flow state, the outlet temperature after
// throttling and the phase. It knows no liquid: viscosity, conductivity,
// enthalpy of vaporisation and vapour pressure below Tc are undefined.
//
// Units as in every engine (°C, bar, kg/m³); the library is called with K,
// MPa and the fractions of 1, and its caloric values are taken as kJ/kg.
#pragma once

#include "core/substances/uCustomRUBDLLInterface.h"

class TMultiReadExclusiveWriteSynchronizer;

// Entry points of the AGA8 library: every argument a double by reference,
// the 21 fractions last.
#define AGA8_X21                                                                                   \
    double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,      \
        double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,  \
        double*
using tTPxFunc = double (*)(double*, double*, AGA8_X21);
using tTxFunc = double (*)(double*, AGA8_X21);
using tNxFunc = double (*)(AGA8_X21);
#undef AGA8_X21

namespace uAGA8 {

// Serialises every call into the AGA8 library, of every engine.
TMultiReadExclusiveWriteSynchronizer& ThreadSyncAGA8();
// The outlet temperatures of every AGA8 engine.
tStoreT2Store& StoreT2();

// Validity index of the composition.
inline constexpr int32_t cIdxComposition = 77;
// Temperature range of the library, °C (193.15 K to 673.15 K).
inline constexpr Extended cTMin = -80;
inline constexpr Extended cTMax = 400;
// Highest pressure of the entropy inversion, bar.
inline constexpr Extended cPMaxOfTS = 2800;

// Checked calls: undefined without calling unless the composition is
// complete, the inputs are available and t lies inside cTMin ... cTMax; a
// result of -9999 or an exception is undefined. t in °C, p in bar.
Extended CallTPxFunction(tTPxFunc Fn, Extended t, Extended p, tAGAConcentration& C);
Extended CallTxFunction(tTxFunc Fn, Extended t, tAGAConcentration& C);
Extended CallNxFunction(tNxFunc Fn, tAGAConcentration& C);
// The critical-point entries, called with 0.
Extended CallNFunction(tNFunc Fn, tAGAConcentration& C);

} // namespace uAGA8

class tAGA8Property : public tCustomRUBDLLInterface {
    Q_OBJECT

public:
    Q_INVOKABLE tAGA8Property(QObject* AOwner, teSubstanceType aSubstanceType);
    ~tAGA8Property() override;

    // Also the library name, slot and Active of another AGA8 engine; the copy
    // binds its own entry points. The composition is not copied.
    void Assign(const QObject* Source) override;
    void AssignDLLFunctions(tDLLEntry* Entry) override;

    Extended GetM() override;
    // The library's critical point, read on every call.
    Extended GetPc() override;
    Extended GetTc() override;
    Extended Getcf() override;
    Extended GetCStar() override;
    Extended GetPStar() override;
    Extended GetTStar() override;
    Extended GetCfStar() override;
    Extended GetRhoStar() override;
    Extended Getcp() override;
    Extended Getcv() override;
    Extended GetJTC() override;
    Extended Getdhv() override;
    Extended GetEta() override;
    Extended GetH() override;
    Extended GetKappa() override;
    Extended GetLambda() override;
    // Pc at or above Tc; no vapour pressure below it.
    Extended GetPv() override;
    Extended GetRho() override;
    Extended GetRhoN() override;
    Extended GetS() override;
    // Tc at or above Pc; no saturation temperature below it.
    Extended GetTv() override;
    Extended GetV() override;
    teCalculatedPhase GetPhase() override;
    void CalculateT2(Extended& t2, Extended& xFG, bool& App, Extended p, Extended h, Extended qm,
                     Extended u1, Extended D2, TECVFlowState FlowState, bool t2Overruled,
                     bool UseStore) override;

    Extended GetF() override;
    Extended GetG() override;
    Extended GetU() override;
    Extended Getdpdd() override;
    Extended Getdpdt() override;
    Extended GetBVir() override;
    Extended GetCVir() override;

    // The engine draws no diagrams: every point function is undefined.
    Extended GetHOTD(Extended t, Extended d) override;
    Extended GetCpOTD(Extended t, Extended d) override;
    Extended GetCvOTD(Extended t, Extended d) override;
    Extended GetEtaOTD(Extended t, Extended d) override;
    Extended GetLambdaOTD(Extended t, Extended d) override;
    Extended GetNyOTD(Extended t, Extended d) override;
    Extended GetPOTD(Extended t, Extended d) override;
    Extended GetWOTD(Extended t, Extended d) override;
    Extended GetSVOP(Extended p) override;
    Extended GetSLOP(Extended p) override;
    Extended GetSVOT(Extended t) override;
    Extended GetSLOT(Extended t) override;
    Extended GetTSOD(Extended d) override;
    Extended GetHVOT(Extended t) override;
    Extended GetHLOT(Extended t) override;
    Extended GetDJTIOT(Extended t) override;
    Extended GetPSATOT(Extended t) override;
    Extended GetDVOT(Extended t) override;
    Extended GetDLOT(Extended t) override;
    Extended GetWLOT(Extended t) override;
    Extended GetDLOP(Extended p) override;
    Extended GetDVOP(Extended p) override;
    Extended GetDVOH(Extended h) override;
    Extended GetDVOHZ(Extended h) override;
    Extended GetDLOH(Extended h) override;
    Extended GetDLOHZ(Extended h) override;
    Extended GetSVOH(Extended h) override;
    Extended GetSLOH(Extended h) override;
    Extended GetHLOS(Extended s) override;
    Extended GetHVOS(Extended s) override;

    // Pressure (bar) at which the entropy at T (°C) is s, searched between
    // 0.001 and PMax (at most cPMaxOfTS); undefined unless it is met in 2 digits.
    Extended CalculatePofTS(Extended T, Extended s, Extended PMax);
    // Temperature (°C) at which the enthalpy at p is h, searched in the
    // library's range (from 0.0001 °C with water in the gas); undefined
    // unless it is met in 2 digits. Tsat: the stored Tv when p is the
    // engine's pressure, else undefined.
    Extended CalculateTofPH(Extended p, Extended h, Extended& Tsat, TECVFlowState FlowState);

protected:
    tTPxFunc fAGA8Rho = nullptr, fAGA8cp = nullptr, fAGA8cv = nullptr, fAGA8cf = nullptr,
             fAGA8s = nullptr, fAGA8h = nullptr, fAGA8dpdd = nullptr, fAGA8dpdt = nullptr,
             fAGA8f = nullptr, fAGA8g = nullptr, fAGA8rjt = nullptr, fAGA8u = nullptr,
             fAGA8kappa = nullptr;
    tTxFunc fAGA8b = nullptr, fAGA8c = nullptr;
    tNxFunc fAGA8m = nullptr;
    tNFunc fAGA8tc = nullptr, fAGA8pc = nullptr, fAGA8rhoc = nullptr;

private:
    void ClearAGA8Procs();
    void CompositionChanged(QObject* Sender);
    // A (T, p) value once per state.
    Extended TPValue(Extended& Field, int32_t Index, const tTPxFunc& Fn);
    Extended TPCall(const tTPxFunc& Fn, Extended t, Extended p);
    // The critical flow state of the current state, all five values at once.
    void CalculateCStar();
};
