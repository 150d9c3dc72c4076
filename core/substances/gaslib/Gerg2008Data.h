// The coefficient tables of GERG-2008 (Kunz and Wagner, J. Chem. Eng. Data
// 57 (2012) 3032-3091, Tables A3 ... A8, B1 ... B4, as AGA Report No. 8
// Part 2 (2017) prints them). Components in the order of those tables:
// methane, nitrogen, carbon dioxide, ethane, propane, isobutane, n-butane,
// isopentane, n-pentane, n-hexane ... n-decane, hydrogen, oxygen, carbon
// monoxide, water, hydrogen sulphide, helium, argon (indices from 0).
#pragma once

namespace Gerg::Data {

inline constexpr double cR = 8.314472;         // J/(mol K), the equation's value
inline constexpr double cRIdeal = 8.31451;     // of the ideal-gas heat capacities

// One term n delta^d tau^t exp(-delta^c) of a pure-fluid equation (c = 0:
// no exponential).
struct tPureTerm {
    double n, t;
    int d, c;
};
struct tPure {
    double M, Tc, Dc; // g/mol, K, mol/dm³
    const tPureTerm* Terms;
    int Count;
};
extern const tPure cPure[21];

// One term of a departure function: n delta^d tau^t, times
// exp(-eta (delta - eps)^2 - beta (delta - gamma)) when Exp is set.
struct tDepartureTerm {
    double n, t;
    int d;
    bool Exp;
    double eta, eps, beta, gamma;
};
struct tDeparture {
    const tDepartureTerm* Terms;
    int Count;
};
// Departure functions by model: 0 CH4-C2H6, 1 CH4-C3H8, 2 CH4-N2, 3 CH4-CO2,
// 4 N2-CO2, 5 N2-C2H6, 6 CH4-H2, 7 the generalised one.
extern const tDeparture cDepartures[8];

// Pairs with a departure function: components, model, F_ij.
struct tDeparturePair {
    int i, j, Model;
    double F;
};
extern const tDeparturePair cDeparturePairs[15];

// Reducing-function parameters beta_v, gamma_v, beta_T, gamma_T of the
// pairs that differ from 1 (i < j, indices from 1 as in the tables).
struct tReducing {
    int i, j;
    double bv, gv, bt, gt;
};
extern const tReducing cReducing[];
extern const int cReducingCount;

} // namespace Gerg::Data
