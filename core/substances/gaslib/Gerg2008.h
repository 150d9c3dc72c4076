// The GERG-2008 wide-range equation of state for natural gases and other
// mixtures of 21 components (Kunz and Wagner, J. Chem. Eng. Data 57 (2012)
// 3032-3091; ISO 20765-2): the Helmholtz energy of the mixture from the
// pure-fluid equations, the reducing functions and the departure functions,
// with the fugacity coefficients that the phase equilibria need.
//
// Components in the order of the equation's tables as AGA8 Part 2 prints
// them: methane, nitrogen, carbon dioxide, ethane, propane, isobutane,
// n-butane, isopentane, n-pentane, n-hexane, n-heptane, n-octane, n-nonane,
// n-decane, hydrogen, oxygen, carbon monoxide, water, hydrogen sulphide,
// helium, argon.
//
// Molar units inside: T in K, density in mol/dm³, p in kPa, energies in
// J/mol; h and s refer to the ideal gas at 298.15 K and 101.325 kPa.
#pragma once

#include <array>
#include <vector>

namespace Gerg {

inline constexpr int cN = 21;
using tFractions = std::array<double, cN>;

// One departure or pure-fluid term with its factor n tau^t at the last tau.
struct tTermCache {
    double nt = 0;
};

// The composition and everything that depends on it alone. Only the
// components present take part; their positions in the tables are Idx.
struct tMixture {
    int N = 0;
    int Idx[cN]{};
    double x[cN]{}; // fractions of the present components, summing to 1
    tFractions Full{};
    double M = 0;    // g/mol
    double Tr = 0;   // reducing temperature, K
    double Vr = 0;   // reducing molar volume, dm³/mol
    double Tcx = 0;  // mole-fraction mean of the critical temperatures
    double Dcx = 0;  // density of the mean critical volume
    // Derivatives of Tr and Vr by each present fraction (the others fixed).
    double dTr[cN]{}, dVr[cN]{};
    // Present pairs with a departure function: positions a < b, model, F_ab.
    struct tPair {
        int a, b, Model;
        double F;
    };
    std::vector<tPair> Pairs;
    // Factors of tau of the last evaluation.
    mutable double CacheTau = -1;
    mutable std::vector<double> PureNT, PairNT;
};

// Fractions of 1 (negative ones refused); scaled to a sum of 1.
bool MakeMixture(const tFractions& x, tMixture& Mix);

// The residual Helmholtz energy a^r/(RT) and its derivatives, each scaled by
// its variables: delta^k d^k/d delta^k (d, dd, ddd), tau d/dtau (t),
// tau^2 d^2/dtau^2 (tt), delta tau (dt), delta^2 tau (ddt).
struct tResidual {
    double a = 0, d = 0, dd = 0, ddd = 0, t = 0, tt = 0, dt = 0, ddt = 0;
};
tResidual Residual(const tMixture& Mix, double T, double D);

struct tState {
    double T = 0, D = 0, P = 0, Z = 0;
    double dPdD = 0, d2PdD2 = 0, d2PdTD = 0, dPdT = 0;
    double U = 0, H = 0, S = 0, A = 0, G = 0;
    double Cv = 0, Cp = 0, W = 0, JT = 0, Kappa = 0;
};
tState Properties(const tMixture& Mix, double T, double D);

// Which density root of (T, p): the stable one of the homogeneous mixture
// (the lower Gibbs energy when both exist), the liquid-like or the
// vapour-like one.
enum class tRoot { Stable, Liquid, Vapour };
// Density at T and P; false when no root of the kind asked for is found.
bool Density(const tMixture& Mix, double T, double P, tRoot Root, double& D);
// Newton's method from the density Guess (positive); false when it does
// not settle on a mechanically stable root.
bool DensityFrom(const tMixture& Mix, double T, double P, double Guess, double& D);
// The vapour-like search of DensityFrom, from any guess.
bool VapourFrom(const tMixture& Mix, double T, double P, double Guess, double& D);
void Pressure(const tMixture& Mix, double T, double D, double& P, double& dPdD);

// The natural logarithms of the fugacity coefficients of the present
// components at T and D, in the order of Mix.Idx; also Z.
void LnPhi(const tMixture& Mix, double T, double D, double* LnPhi, double& Z);
// The residual chemical potentials mu_i^r/(RT) at T and D (ln phi + ln Z),
// which stay smooth where Z of a liquid at low pressure nearly vanishes.
void ResidualPotentials(const tMixture& Mix, double T, double D, double* MuR, double& Z);

// The phase identification parameter of Venkatarathnam and Oellrich
// (2011): above 1 the state is liquid-like, below 1 vapour-like.
double PhaseParameter(const tState& S);

// Critical temperature (K) and density (mol/dm³) of a pure component, the
// reducing values of its equation.
double CriticalT(int Component);
double CriticalD(int Component);

} // namespace Gerg
