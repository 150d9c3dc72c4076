// The orifice-plate engine's formula building blocks shared with the
// control-valve engine and the flow elements: the choked pressure drop of a
// liquid, the flow state with its limiting pressure drop, Reynolds numbers and
// the viscous correction FR of IEC 60534-2-1.
//
// Units: pressures bar (absolute), pressure drops bar, mass flow kg/h,
// diameters mm, dynamic viscosity Pa·s, density kg/m³, Kv m³/h. A result
// that cannot be computed is the undefined value; nothing here raises.
#pragma once

#include "base/declarations/BasicDecl.h"
#include "base/rtl/Extended.h"

class tOrificePlate {
public:
    // Choked pressure drop of a liquid, or of a liquid with the vapour
    // fraction x when the phase is two-phase or pv > p1 (flashing at the inlet).
    static void CriticalPressureDropLiquid(Extended& dpc, Extended Fl2, Extended p1, Extended pv,
                                           Extended pc, Extended pvl, Extended p2, Extended x,
                                           bool EstimatePc, teCalculatedPhase CalculatedPhase);
    // Flow state at p1 → p2 and the pressure drop that limits it. xt and kappa
    // are accepted for the callers' sake and not used; u2, cf, La and PVer
    // (outlet velocity, sound velocity, sound level, dissipated power) only
    // rate a choked gas flow of regimes re4 and re5.
    static TECVFlowState CalculateFlowState(Extended& dpLimit, TEPhase Phase,
                                            teCalculatedPhase CalculatedPhase, Extended p1,
                                            Extended p2, Extended dpc, Extended dpcKc, Extended pv,
                                            Extended fl2, Extended sigma, Extended SigmaP,
                                            Extended xFz, Extended kc, Extended xt, Extended kappa,
                                            Extended u2, Extended cf, Extended La, Extended PVer,
                                            teRegime Regime, TECVFlowType FlowType);
    // Pipe Reynolds number Qm·B1/(0.9·π·Di·Eta).
    static void CalculateReD(Extended& ReD, Extended Qm, Extended B1, Extended Di, Extended Eta);
    // Valve Reynolds number after the chosen edition; MinDN stands in for a
    // missing DNV; dp is used by vnIEC89 only.
    static void CalculateRe(Extended& Re, Extended DNV, Extended MinDN, Extended eta1, Extended qm,
                            Extended fd, Extended fl2, Extended rho1, Extended dp, Extended kv,
                            teCvViscosityNorm ViscosityNorm);
    // Reynolds-number factor FR (1 for turbulent flow) and the flow type.
    static void CalculatefrQm(Extended& frQm, TECVFlowType& FlowType, Extended Re, Extended kv,
                              Extended kvs, Extended DNV, Extended MinDN, Extended fl2,
                              bool NoCorrection, teCvViscosityNorm ViscosityNorm);
};
