// Stateless formula layer that safety valves and rupture discs share: the
// supported standards, the flow states, the captions of the shared items and
// the single-phase sizing formulas (Reynolds number, viscosity, superheat and
// Napier corrections, back-pressure correction, outflow function, capacity).
//
// Units: pressures bar absolute, temperatures °C, areas mm², mass flows kg/h,
// densities kg/m³, mass fluxes kg/(s·m²), viscosity Pa·s, dryness in per
// cent. Every function answers the undefined value when an input it needs is
// missing, a guard fails or its arithmetic fails; none raises.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"
#include "base/rtl/ResourceString.h"

#include <cstdint>
#include <functional>
#include <mutex>

class TSCMSiRd;

// The standards a safety valve is sized after; stored by ordinal.
enum TeSIVNorm : uint8_t { svAd2000A2, svISO4126, svAPI520, svASME_VIII, svASME_XIII };
enum teSIVFlowType : uint8_t { flUnknown, flSubcritical, flCritical };
// Flashing of a liquid: none, at the throat (high subcooling), upstream of it.
enum teSIVFlashType : uint8_t { ftUnknown, ftNoFlash, ftFlashHigh, ftFlashLow };
// The two-phase mass flux after API 520: omega from one point, from two, or
// integrated directly.
enum teSIVEnterAPI520 : uint8_t { eaDHV, eaRho9, eaIntegration };

namespace uSiRDFunctions {

// The standards that size with the certified coefficient K (the API group).
inline constexpr TEnumSet<TeSIVNorm> cUsekASMENorm{svAPI520, svASME_VIII, svASME_XIII};

// Display texts in ordinal order (the first flow state has none).
extern const TEnumArray<teSIVFlowType, const TResourceString*, 3> cSIVFlowType;
extern const TEnumArray<teSIVEnterAPI520, const TResourceString*, 3> cSIVEnterAPI520;

// Membership of a standard: the API group, the ISO group (AD 2000 and
// ISO 4126), the current editions, the legacy edition, API 520 alone.
inline bool API(TeSIVNorm Norm) {
    return cUsekASMENorm.Contains(Norm);
}
inline bool ISO(TeSIVNorm Norm) {
    return !cUsekASMENorm.Contains(Norm);
}
inline bool Current(TeSIVNorm Norm) {
    return Norm == svISO4126 || Norm == svAPI520;
}
inline bool Legacy(TeSIVNorm Norm) {
    return Norm == svASME_VIII;
}
inline bool OnlyAPI(TeSIVNorm Norm) {
    return Norm == svAPI520;
}

// A two-phase inlet: calculated two-phase, or a liquid entered as a mixture.
bool TwoPhaseInlet(teCalculatedPhase CalculatedPhase, TEPhase Phase);

Extended CalculateDP(Extended p, Extended pa);
// Reynolds number of a liquid discharge (qm kg/h, eta Pa·s, A mm²); only for
// liquids under the current standards.
Extended CalculateRe(TeSIVNorm Norm, bool TreatAsGas, Extended eta, Extended qm, Extended A);
// Viscosity correction; 1 for gases and outside the current standards.
Extended CalculateKvi(TeSIVNorm Norm, bool TreatAsGas, Extended Re);
// Superheat correction of steam; undefined without the steam method.
Extended CalculateKsh(bool UseSteamEq, Extended p, Extended T);
// Napier correction of steam above 108.93 bar, where the formula gives 1.
Extended CalculateKn(bool UseSteamEq, Extended p);
// Outflow function ψ for pr = pa/p0 < 1; critical up to and at pcrit.
Extended CalculatePsi(Extended pr, Extended kappa, bool Skip);
// Back-pressure correction of a gas and its flow state; etaB = pa/p0, pStar
// the critical pressure, CStar the critical flow function. Kb starts at 1.
void CalculateKbISO(Extended& Kb, teSIVFlowType& FlowType, TeSIVNorm Norm, Extended p0a,
                    Extended pStar, Extended CStar, Extended kappa, Extended etaB, bool Skip);
// Single-phase mass flux √(a·b)·447.23…: (Δp, ρ) for liquids, (p, ρ) for gases.
Extended CalculateGApi1Phase(Extended a, Extended b);

// The numbers of one capacity equation. The first two are the two known
// quantities of the three (αw, A0, Qm); which they are depends on the function.
struct TSIVCapacityInput {
    Extended p;     // relieving pressure, bar abs
    Extended Kvi;   // viscosity correction
    Extended x;     // steam dryness, %
    Extended Kw;    // back-pressure correction of liquids (API)
    Extended KbAPI; // back-pressure correction of gases (API)
    Extended KbISO; // back-pressure correction of gases (ISO 4126)
    Extended Ksh;   // superheat correction
    Extended Kn;    // Napier correction
    Extended Kc;    // combination correction (rupture disc upstream)
    Extended gAPI;  // mass flux, kg/(s·m²)
    Extended CStar; // critical flow function without the factor 3.948
    Extended xacp;  // pressure-medium coefficient of steam
    bool UseSteamEq;
    bool TreatAsLiquid;
    TeSIVNorm Norm;
};

// Discharge capacity in kg/h of area A0 (mm²) at coefficient AlphaW; an
// unavailable AlphaW takes the fallback for liquid or gas.
Extended CalculateQmT(Extended AlphaW, Extended A0, const TSIVCapacityInput& In, Extended AlphaGas,
                      Extended AlphaLiquid);
// Required flow area in mm² for the mass flow Qm (kg/h).
Extended CalculateA0(Extended AlphaW, Extended Qm, const TSIVCapacityInput& In, Extended AlphaGas,
                     Extended AlphaLiquid);
// Discharge coefficient that area A0 needs for the mass flow Qm.
Extended CalculateAlphaW(Extended A0, Extended Qm, const TSIVCapacityInput& In);

// The numbers of a capacity equation in double, NaN for an undefined one,
// for an engine that works its capacity out in double.
struct TSIVCapacityDoubles {
    double p, Kvi, x, Kw, KbAPI, KbISO, Ksh, Kn, Kc, gAPI, CStar, xacp;
    bool UseSteamEq;
    bool TreatAsLiquid;
    TeSIVNorm Norm;
};
// The factor F of Qm = A0·C·F that the three functions above divide by or
// multiply with, in double: NaN where an input of the branch the switches
// choose is missing (only those inputs are read).
double CapacityFactorOf(const TSIVCapacityDoubles& In);
// The factor of In in double, without its viscosity correction (taken as
// 1): NaN where an input of the branch is missing or one of In is beyond
// the range of double, and the extended formulas are to tell.
double CapacityFactorWithoutKviInDouble(const TSIVCapacityInput& In);

// --- Flashing liquids and two-phase inlets (omega method) ---------------
// Inside these formulas pressures, densities, heat capacities, enthalpies
// and temperatures are taken in US units; the mass fluxes come back in
// kg/(s·m²). Every function answers undefined where it cannot tell.

// Start values of the critical pressure ratio: of a saturated liquid
// (0.9 at ω 40 from both sides) and of a two-phase inlet (0.119771 up to
// ω 0.01 and when ω is missing, 0.971080 above 100).
Extended EtaSaturated(Extended omega);
Extended EtaTwoPhase(Extended omega);
// The secant iteration of a critical pressure ratio from eta0 on the root of
// F, to 4 significant digits. A step that fails (F raises or answers no
// number) or the 100th step without agreement gives 0.99·eta0.
Extended IterateEtaCr(Extended eta0, const std::function<Extended(Extended)>& F);

// Omega parameter from the latent heat: Omega1 of the standard's formula,
// OmegaS = Omega1·NISO for sizing; NISO the boiling-delay factor (1 for the
// API group, at most 1). Omega outside 0…100 is undefined.
void CalculateOmegaS(Extended& OmegaS, Extended& Omega1, Extended& NISO, Extended T0, Extended p0,
                     Extended pv, Extended pa, Extended rho0, Extended rhoL, Extended rhoV,
                     Extended rhoG, Extended cp, Extended dHvT, Extended xMv, Extended kappa,
                     Extended eta, Extended etaCr, teCalculatedPhase CalculatedPhase, TEPhase Phase,
                     TeSIVNorm Norm, bool OmegaOverruled, bool NISOOverruled, bool NearCritPoint);
// Omega from the isentropic density at 90 % of the vapour or inlet pressure
// (two-point method); the densities come from the document SCM.
void CalculateOmega9(Extended& Omega, Extended& Omega1, Extended& rho9, Extended& rho9l,
                     Extended& rho9v, Extended p0, Extended pv, Extended s, Extended sV,
                     Extended rho0, teCalculatedPhase CalculatedPhase, TEPhase Phase,
                     bool Rho9Overruled, bool OmegaOverruled, TSCMSiRd* SCM);
// Flashing region, critical pressure ratio and flow state of a liquid or
// two-phase inlet; pc is not used.
void CalculateFlashType(teSIVFlashType& FlashType, bool& Approximated, teSIVFlowType& FlowType,
                        Extended& etaCr, Extended p0, Extended pv, Extended pa, Extended pc,
                        Extended Omega1, Extended OmegaS, Extended rho9,
                        teCalculatedPhase CalculatedPhase, TEPhase Phase,
                        teSIVEnterAPI520 EnterAPI520, TeSIVNorm Norm);
// Mass flux of a two-phase inlet at the critical (etaC) or the back-pressure
// ratio (etaA).
Extended CalculateGApi2Phase(Extended p0, Extended rho0, Extended omega, Extended etaC,
                             Extended etaA, teSIVFlowType FlowType, TeSIVNorm Norm);
// Mass flux of a flashing subcooled liquid; Ps the vapour pressure.
Extended CalculateGApiFlash(Extended P0, Extended Pa, Extended Ps, Extended rhoL0, Extended omega,
                            Extended etaC, Extended etaA, teSIVFlashType FlashType,
                            teSIVFlowType FlowType);

// Mass flux G = ρ·√(−2∫dp/ρ) of the isentropic expansion from P0 down to at
// most Pa, with the densities of the document SCM; pt, tt and rhot the state
// where G was taken. The approximations of the outside property library are
// off for the duration and on again afterwards, also when a density call
// raises (its errors then reach the caller). Undefined without a result.
Extended CalculateGApiIntegration(Extended P0, Extended Pv, Extended Pa, Extended T0, Extended rho0,
                                  Extended s1, Extended s2, Extended& pt, Extended& tt,
                                  Extended& rhot, TSCMSiRd* SCM);
// The lock of the approximation switch and of the integration result stores:
// documents are calculated on the main thread and, as clones, on the graph
// thread. Recursive, so that a store's lookup, integration and storing run
// under one hold.
std::recursive_mutex& GApiIntegrationLock();

// Captions of the shared items of the safety-valve and rupture-disc modules.
extern const TResourceString rsAusflussfunktion;
extern const TResourceString rsAustritt;
extern const TResourceString rsBenoetigteAusflusszifferfuerA0;
extern const TResourceString rsBoilingDelay;
extern const TResourceString rsDensity90p;
extern const TResourceString rsDensity90pv;
extern const TResourceString rsDensityVC;
extern const TResourceString rsDruckimDruckraum;
extern const TResourceString rsDruckmittelbeiwert;
extern const TResourceString rsDrucksteigerung;
extern const TResourceString rsEintritt;
extern const TResourceString rsEngsterStroemungsdurchmesser;
extern const TResourceString rsEngsterStroemungsquerschnitt;
extern const TResourceString rsEnterAPI520;
extern const TResourceString rsEnthalpiedifferenz;
extern const TResourceString rsFlashType;
extern const TResourceString rsFlowType;
extern const TResourceString rsFluessigkeiten;
extern const TResourceString rsFremdgegendruck;
extern const TResourceString rsGase;
extern const TResourceString rsGesamtgegendruck;
extern const TResourceString rsKb;
extern const TResourceString rsKn;
extern const TResourceString rsKsh;
extern const TResourceString rsKviAct;
extern const TResourceString rsMAWP;
extern const TResourceString rsMassFlux;
extern const TResourceString rsMaximalerMassendurchfluss;
extern const TResourceString rsMediumsTemperatur;
extern const TResourceString rsMediumssdichte;
extern const TResourceString rsNenndruckstufedesAustritts;
extern const TResourceString rsNenndruckstufedesEintritts;
extern const TResourceString rsNennweitedesAustritts;
extern const TResourceString rsNennweitedesEintritts;
extern const TResourceString rsOmegaS;
extern const TResourceString rsPressureVC;
extern const TResourceString rsReAct;
extern const TResourceString rsReaktionskraft;
extern const TResourceString rsRealgasfaktor;
extern const TResourceString rsReynoldszahl;
extern const TResourceString rsRohrreibungszahl;
extern const TResourceString rsRuhetemperatur;
extern const TResourceString rsSchallleistungspegel;
extern const TResourceString rsTemperatureVC;
extern const TResourceString rsUseSteamEq;
extern const TResourceString rsZuerkannterMassendurchfluss;
extern const TResourceString rsaDensitiOfTwoPhase;
extern const TResourceString rsaSiededichte;
extern const TResourceString rsaSiededichteP;
extern const TResourceString rsaSiededruck;
extern const TResourceString rsaSiedetemperatur;
extern const TResourceString rsaTaudichte;
extern const TResourceString rsaVolumendurchfluss;
extern const TResourceString rsrho1V;
extern const TResourceString rsx;

} // namespace uSiRDFunctions
