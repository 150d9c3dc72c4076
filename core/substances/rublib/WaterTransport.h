// The transport properties of water: the viscosity after the IAPWS 2008
// formulation (release R12-08) and the thermal conductivity after the IAPWS
// 2011 formulation (release R15-11), both with their critical enhancement,
// the thermodynamic state from IAPWS-95; the surface tension after the IAPWS
// release R1-76(2014). Units K, kg/m³, MPa, Pa s, W/(m K), N/m.
#pragma once

#include "core/substances/rublib/FluidStates.h"

namespace WaterTransport {

const FluidStates::tTransport& Transport();

// The correlation length of the critical enhancement, nm (0 far from the
// critical point).
double CorrelationLength(const FluidStates::tTransportInput& In);
double Viscosity(const FluidStates::tTransportInput& In, double Xi);
double Conductivity(const FluidStates::tTransportInput& In, double Xi, double Viscosity);

// The ranges of the two releases (the lower temperature bound is the state's).
bool InViscosityRange(double T, double P);
bool InConductivityRange(double T, double P);

// The surface tension of ordinary water against its vapour, from the triple
// point (and, as the release allows, the supercooled liquid down to
// 248.15 K) up to the critical temperature, where it vanishes; NaN outside.
double SurfaceTension(double T);

} // namespace WaterTransport
