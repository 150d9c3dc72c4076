// The states of a pure fluid over its Helmholtz energy (unit Helmholtz): the
// properties of a single-phase state, the saturation line by equal pressure
// and Gibbs energy, the density at a temperature and a pressure, and the
// state at a temperature and a density, in the two-phase region by the lever
// rule. A fluid is its coefficient set, its ranges and the start values of
// its searches (tFluid); nothing here knows a particular fluid.
//
// Units: K, MPa, kg/m³, kJ/kg, kJ/(kg K), m/s, Pa s, W/(m K).
// Each thread keeps its last state and its last saturation state, so the
// properties of one state cost one evaluation of the Helmholtz energy.
#pragma once

#include "core/substances/rublib/Helmholtz.h"

#include <cstdint>

namespace FluidStates {

enum tStatus : uint8_t {
    stOk,
    stOutOfRange,    // an input outside the fluid's range
    stNoConvergence, // a search that did not settle
    stUndefined,     // the property has no value at the state (no error)
};

// What the transport correlations read of a single-phase state.
struct tTransportInput {
    double T, Rho, P, Cp, Cv;
    double DpDRho; // (dp/drho)_T, MPa m³/kg
    // (dp/drho)_T at the same density and the correlation's reference
    // temperature; NaN without one.
    double DpDRhoAtReference;
};
// The transport correlations of a fluid.
struct tTransport {
    // The residual Helmholtz energy at the reference temperature of the
    // critical enhancement, evaluated with every state; null for none.
    const Helmholtz::tResidualAtTau* (*Reference)();
    bool (*InViscosityRange)(double T, double P);
    bool (*InConductivityRange)(double T, double P);
    // Work both share (the critical enhancement), once per state.
    double (*Shared)(const tTransportInput& In);
    double (*Viscosity)(const tTransportInput& In, double Shared);
    double (*Conductivity)(const tTransportInput& In, double Shared, double Viscosity);
    // The surface tension of the liquid against its vapour at T, N/m; NaN
    // outside its correlation's range; null for a fluid without one.
    double (*SurfaceTension)(double T) = nullptr;
};

// The bubble and dew lines of a mixture taken as a pseudo-pure fluid: its
// saturated liquid is at the bubble point, its saturated vapour at the dew
// point. Each gives its pressure at T, from Tmin to the top of the dome
// (Eos->Tc, where both end at Pc), and its slope dp/dT.
struct tBubbleDew {
    double (*Bubble)(double T, double& Slope);
    double (*Dew)(double T, double& Slope);
};

// A critical point the entries report where it is not the top of the dome.
struct tCriticalPoint {
    double T, P, Rho;
};

struct tFluid {
    const Helmholtz::tCoefficients* Eos;
    int32_t Id;     // the fluid number of the library entries
    double M;       // kg/kmol
    double Pc;      // the pressure at the top of the dome (a pure fluid's critical pressure)
    double Ttriple; // triple-point temperature
    double Tmin, Tmax, Pmax;
    double RhoMax; // above the density of every state in the range
    // Start values of the saturation line.
    double (*PsatStart)(double T);
    double (*TsatStart)(double p);
    double (*RhoLStart)(double T);
    double (*RhoVStart)(double T);
    // A start density at (T, p) on the liquid (or vapour) side; NaN for none.
    double (*RhoStart)(double T, double p, bool Liquid);
    // The lowest fluid temperature at p where a solid bounds the range above
    // Tmin, NaN where none does; null when no solid does at all.
    double (*Tmelt)(double p);
    const tTransport* Transport; // null: no transport properties
    // A mixture's bubble and dew lines; null for a pure fluid, whose phases
    // meet at one pressure. A mixture's start values of the saturation line
    // are those of its dew line, RhoLStart and RhoVStart its bubble and dew
    // densities.
    const tBubbleDew* Mixture = nullptr;
    // Null where the critical point is the top of the dome (Eos->Tc,
    // Eos->RhoC and Pc).
    const tCriticalPoint* Critical = nullptr;
};

// A single-phase state and its properties.
class tSinglePhase {
public:
    tSinglePhase() = default;
    tSinglePhase(const tFluid& Fluid, double T, double Rho, const Helmholtz::tDerivatives& Ideal,
                 const Helmholtz::tDerivatives& Residual);

    double T() const { return fT; }
    double Rho() const { return fRho; }
    const Helmholtz::tDerivatives& Residual() const { return fRes; }

    double Z() const { return 1 + fRes.d; }
    double P() const;
    double H() const;
    double S() const;
    double U() const;
    double F() const; // Helmholtz energy
    double G() const; // Gibbs energy
    double Cv() const;
    double Cp() const;
    double W() const;
    double Kappa() const;        // isentropic exponent w² rho / p
    double DpDT() const;         // (dp/dT)_rho, MPa/K
    double DpDRho() const;       // (dp/drho)_T, MPa m³/kg
    double DRhoDT() const;       // (drho/dT)_p
    double JouleThomson() const; // (dT/dp)_h, K/MPa
    double Throttling() const;   // (dh/dp)_T, kJ/(kg MPa)
    double Fugacity() const;     // MPa
    // Slopes of h and s in T at constant density and in rho at constant T,
    // kJ/(kg K), kJ m³/kg², kJ/(kg K²) and kJ m³/(kg² K).
    double DhDT() const;
    double DhDRho() const;
    double DsDT() const;
    double DsDRho() const;

private:
    double RT() const { return fR * fT; }
    double X1() const { return 1 + fRes.d - fRes.dt; }
    double X2() const { return 1 + 2 * fRes.d + fRes.dd; }
    double Tau2PhiTT() const { return fIdeal.tt + fRes.tt; }

    double fT = 0, fRho = 0, fR = 0;
    Helmholtz::tDerivatives fIdeal, fRes;
};

// The saturated liquid and vapour at one temperature, or at one pressure.
// A mixture's liquid lies on its bubble line and its vapour on its dew line:
// at one temperature at two pressures, at one pressure at two temperatures
// (each phase holds its own, T is the vapour's).
struct tSaturation {
    double T = 0, P = 0; // P: the vapour's pressure
    tSinglePhase Liquid, Vapour;
    double PLiquid = 0; // the liquid's pressure; P for a pure fluid
    // A mixture's at one temperature: the slopes of its bubble and dew lines.
    double SlopeLiquid = 0, SlopeVapour = 0;
    // Slope of a pure fluid's saturation pressure (Clausius-Clapeyron), MPa/K.
    double DpDT() const;
};

// The saturation state at T, from Tmin up to Tc (at Tc the critical point,
// the top of a mixture's dome).
tStatus SaturationAtT(const tFluid& Fluid, double T, tSaturation& Out);
// The saturation state at p, from the pressure at Tmin up to the published
// critical pressure (a mixture's: from its bubble pressure at Tmin up to the
// top of its dome).
tStatus SaturationAtP(const tFluid& Fluid, double p, tSaturation& Out);
// The saturated liquid (Liquid) or vapour at p, as SaturationAtP gives it;
// a mixture's dew point from the dew pressure at Tmin up, though the bubble
// point of a pressure that low lies below Tmin.
tStatus SaturatedPhaseAtP(const tFluid& Fluid, double p, bool Liquid, tSinglePhase& Out);
// The temperature at which a mixture's bubble line (Liquid) or dew line
// reaches p.
tStatus LineTemperature(const tFluid& Fluid, bool Liquid, double p, double& T);
// Above the top of a mixture's dome its bubble line still rises a little,
// to its highest pressure: an isobar between the two passes between the lines
// from the bubble point T1 to the bubble point T2 (retrograde); stUndefined
// for every other isobar and for a pure fluid.
tStatus RetrogradeStretch(const tFluid& Fluid, double p, double& T1, double& T2);
// The temperature of the wet state of the vapour fraction X on the isobar p:
// a pure fluid's saturation temperature; a mixture's glides from its bubble
// point (X = 0) to its dew point (X = 1), where the pressure of the lever
// rule at T, (1 - X) times the bubble pressure plus X times the dew
// pressure, is p.
tStatus WetTemperature(const tFluid& Fluid, double p, double X, double& T);

// A state at (T, rho): one phase, or the two-phase mixture of the
// saturated phases with the vapour fraction X.
class tPoint {
public:
    const tFluid* Fluid = nullptr;
    bool TwoPhase = false;
    // Vapour fraction by mass: in the dome the fraction, below Tc 0 for a
    // liquid and 1 for a vapour, NaN at and above Tc.
    double X = 0;
    tSinglePhase State; // the single-phase state
    tSaturation Sat;    // the saturated phases of a two-phase state

    double T() const { return State.T(); }
    double Rho() const { return State.Rho(); }
    double P() const;
    double H() const;
    double S() const;
    double U() const;
    double F() const;
    double G() const;
    // In the dome the isochoric heat capacity of the mixture, which takes the
    // evaporation at constant volume into account. A mixture's pressure
    // there is the lever rule's of its bubble and dew pressures.
    double Cv() const;
    double DpDT() const;
    double DpDRho() const;
    double Fugacity() const;

    // Transport properties of a single-phase state in the correlation's
    // range (stUndefined in the dome, stOutOfRange outside the range);
    // computed once per state.
    tStatus Viscosity(double& Value) const;
    tStatus Conductivity(double& Value) const;

    // (dp/drho)_T at the transport's reference temperature (NaN for none).
    double DpDRhoAtReference = 0;

private:
    tStatus Transport() const;
    mutable bool fTransportDone = false;
    mutable tStatus fTransportStatus = stOk;
    mutable double fShared = 0, fEta = 0, fLambda = 0;
    mutable bool fEtaOk = false, fLambdaOk = false;
};

// The state at (T, rho); Out stays valid until the thread asks for another.
tStatus PointAt(const tFluid& Fluid, double T, double Rho, const tPoint*& Out);
// The state at (T, rho) as PointAt finds it, but without the range check
// and without becoming the thread's last point: for searches along a line
// that may pass outside the range. No transport properties.
tStatus PointOnLine(const tFluid& Fluid, double T, double Rho, tPoint& Out);
// The mixture of density Rho of the saturated phases Sat as the thread's
// last point (Rho between their densities).
tStatus MixtureAt(const tFluid& Fluid, const tSaturation& Sat, double Rho, const tPoint*& Out);
// The single-phase state at (T, rho) from the residual sums of T.
tSinglePhase StateAt(const tFluid& Fluid, const Helmholtz::tResidualAtTau& Rt, double T,
                     double Rho);
// The density at (T, p): the liquid at and above the saturation pressure,
// the vapour below it; for a mixture the liquid from its bubble pressure up,
// the vapour from its dew pressure down and stUndefined between them. The
// state becomes the thread's last point.
tStatus DensityAt(const tFluid& Fluid, double T, double p, double& Rho);

// The second and third virial coefficients, m³/kg and m⁶/kg².
tStatus Virial(const tFluid& Fluid, double T, double& B, double& C);
// The density of the state at T on the Joule-Thomson inversion curve.
tStatus JouleThomsonInversion(const tFluid& Fluid, double T, double& Rho);
// The saturation temperature of the saturated liquid or vapour of density Rho.
tStatus SaturationTemperatureOfDensity(const tFluid& Fluid, double Rho, double& T);
// The highest enthalpy of the saturated vapour, kJ/kg.
tStatus HighestVapourEnthalpy(const tFluid& Fluid, double& H);

// A property of the saturated liquid or vapour as a function of the
// saturation temperature: it rises from Tmin to its peak and falls from
// there to Tc (the peak may lie at either end).
enum tSaturationProperty : uint8_t { spLiquidH, spVapourH, spLiquidS, spVapourS };
struct tSaturationPeak {
    double T = 0, Value = 0;
};
// The peak of a saturation property; each thread finds it once per fluid.
tStatus SaturationPeak(const tFluid& Fluid, tSaturationProperty Property, tSaturationPeak& Out);
// The saturation temperature at which Property equals Value, on the rising
// branch (Falling false) or on the falling one: stUndefined when that
// branch does not reach Value but the other does, stOutOfRange when
// neither does.
tStatus SaturationTemperatureOf(const tFluid& Fluid, tSaturationProperty Property, double Value,
                                bool Falling, double& T);

// Whether (T, p) lies in the fluid's range of states.
bool InRange(const tFluid& Fluid, double T, double p);

} // namespace FluidStates
