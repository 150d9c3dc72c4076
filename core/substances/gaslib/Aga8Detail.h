// The AGA8 DETAIL characterisation equation of natural gases (AGA Report
// No. 8 Part 1, 2017; ISO 20765-1; the 58-term equation of ISO 12213-2) for
// the 21 components, with the ideal-gas heat capacities of the 2017 report.
//
// Components in the order of the equation's tables: methane, nitrogen,
// carbon dioxide, ethane, propane, isobutane, n-butane, isopentane,
// n-pentane, n-hexane, n-heptane, n-octane, n-nonane, n-decane, hydrogen,
// oxygen, carbon monoxide, water, hydrogen sulphide, helium, argon.
//
// Molar units inside: T in K, density in mol/dm³, p in kPa, energies in
// J/mol; the reference of h and s is the ideal gas at 298.15 K and
// 101.325 kPa.
#pragma once

#include <array>

namespace Aga8 {

inline constexpr int cN = 21;
using tFractions = std::array<double, cN>;

// Everything that depends on the composition alone.
struct tMixture {
    tFractions x{};
    double M = 0;  // g/mol
    double K3 = 0; // cube of the mixture size parameter
    double Bs[18]{};
    double Cs[58]{};
};

// Fractions of 1 that sum to 1; false for a negative fraction or a sum that
// is not positive. The fractions are scaled to a sum of 1.
bool MakeMixture(const tFractions& x, tMixture& Mix);

struct tState {
    double T = 0, D = 0, P = 0, Z = 0;
    double dPdD = 0, d2PdD2 = 0, dPdT = 0;
    double U = 0, H = 0, S = 0, A = 0, G = 0;
    double Cv = 0, Cp = 0, W = 0, JT = 0, Kappa = 0;
};

// Pressure (kPa) and d(P)/d(D) at T and D.
void Pressure(const tMixture& Mix, double T, double D, double& P, double& dPdD);
// Density at T and P by Newton's method from the ideal gas; false when the
// search does not settle (no gas root, or a state outside any sense).
bool Density(const tMixture& Mix, double T, double P, double& D);
// Every property at T and D.
tState Properties(const tMixture& Mix, double T, double D);
// Second (dm³/mol) and third ((dm³/mol)²) virial coefficients.
void Virial(const tMixture& Mix, double T, double& B, double& C);

} // namespace Aga8
