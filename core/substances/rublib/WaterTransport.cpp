#include "core/substances/rublib/WaterTransport.h"

#include "core/substances/rublib/Water95.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace WaterTransport {

namespace {

using FluidStates::tTransportInput;

// Reference values of both releases.
constexpr double cTs = 647.096, cRhoS = 322, cPs = 22.064;
// Critical region: the reference temperature of the reduced susceptibility,
// critical exponents and amplitudes.
constexpr double cTR = 1.5, cNu = 0.630, cGamma = 1.239, cXi0 = 0.13, cGamma0 = 0.06;

// Viscosity, dilute gas and residual part.
constexpr double cH0[4] = {1.67752, 2.20462, 0.6366564, -0.241605};
constexpr double cH1[6][7] = {
    {5.20094e-1, 2.22531e-1, -2.81378e-1, 1.61913e-1, -3.25372e-2, 0, 0},
    {8.50895e-2, 9.99115e-1, -9.06851e-1, 2.57399e-1, 0, 0, 0},
    {-1.08374, 1.88797, -7.72479e-1, 0, 0, 0, 0},
    {-2.89555e-1, 1.26613, -4.89837e-1, 0, 6.98452e-2, 0, -4.35673e-3},
    {0, 0, -2.57040e-1, 0, 0, 8.72102e-3, 0},
    {0, 1.20573e-1, 0, 0, 0, 0, -5.93264e-4},
};
// Viscosity, critical enhancement: exponent x_mu and the cut-off wave numbers.
constexpr double cXMu = 0.068, cQC = 1 / 1.9, cQD = 1 / 1.1; // 1/nm

// Thermal conductivity.
constexpr double cL0[5] = {2.443221e-3, 1.323095e-2, 6.770357e-3, -3.454586e-3, 4.096266e-4};
constexpr double cL1[5][6] = {
    {1.60397357, -0.646013523, 0.111443906, 0.102997357, -0.0504123634, 0.00609859258},
    {2.33771842, -2.78843778, 1.53616167, -0.463045512, 0.0832827019, -0.00719201245},
    {2.19650529, -4.54580785, 3.55777244, -1.40944978, 0.275418278, -0.0205938816},
    {-1.21051378, 1.60812989, -0.621178141, 0.0716373224, 0, 0},
    {-2.7203370, 4.57586331, -3.18369245, 1.1168348, -0.19268305, 0.012913842},
};
constexpr double cLambda = 177.8514, cQDLambda = 1 / 0.40; // 1/nm

// The residual parts of both releases: exp(rhoR sum_i (1 / TR - 1)^i sum_j
// c_ij (rhoR - 1)^j).
template <size_t I, size_t J> double Residual(const double (&c)[I][J], double TR, double rhoR) {
    const double a = 1 / TR - 1, b = rhoR - 1;
    double sum = 0, ai = 1;
    for (const auto& row : c) {
        double inner = 0, bj = 1;
        for (double cij : row) {
            inner += cij * bj;
            bj *= b;
        }
        sum += ai * inner;
        ai *= a;
    }
    return std::exp(rhoR * sum);
}

// The residual part at the reference temperature of the critical region.
const Helmholtz::tResidualAtTau* Reference() {
    static const Helmholtz::tResidualAtTau reference(Water95::Coefficients(), 1 / cTR);
    return &reference;
}

} // namespace

const FluidStates::tTransport& Transport() {
    static constexpr FluidStates::tTransport transport{
        .Reference = Reference,
        .InViscosityRange = InViscosityRange,
        .InConductivityRange = InConductivityRange,
        .Shared = CorrelationLength,
        .Viscosity = Viscosity,
        .Conductivity = Conductivity,
        .SurfaceTension = SurfaceTension,
    };
    return transport;
}

double SurfaceTension(double T) {
    // sigma = B tau^mu (1 + b tau), tau = 1 - T/Tc.
    constexpr double cTc = 647.096, cB = 235.8E-3, cb = -0.625, cMu = 1.256;
    constexpr double cTLow = 248.15;
    if (!(T >= cTLow && T <= cTc)) return std::numeric_limits<double>::quiet_NaN();
    const double tau = 1 - T / cTc;
    return cB * std::pow(tau, cMu) * (1 + cb * tau);
}

double CorrelationLength(const tTransportInput& In) {
    const double rhoR = In.Rho / cRhoS, TR = In.T / cTs;
    const double zeta = cPs / cRhoS / In.DpDRho;
    const double zetaR = cPs / cRhoS / In.DpDRhoAtReference;
    const double chi = rhoR * (zeta - zetaR * cTR / TR);
    if (!(chi > 0)) return 0;
    return cXi0 * std::pow(chi / cGamma0, cNu / cGamma);
}

double Viscosity(const tTransportInput& In, double Xi) {
    const double TR = In.T / cTs, rhoR = In.Rho / cRhoS;
    const double mu0 =
        100 * std::sqrt(TR) / (cH0[0] + cH0[1] / TR + cH0[2] / (TR * TR) + cH0[3] / (TR * TR * TR));
    const double mu1 = Residual(cH1, TR, rhoR);
    // The critical enhancement, a series below the length where the closed
    // form loses its digits.
    double Y = 0;
    if (Xi > 0) {
        const double qc = cQC * Xi, qd = cQD * Xi;
        if (Xi <= 0.3817016416) {
            const double qd5 = qd * qd * qd * qd * qd;
            Y = 0.2 * qc * qd5 * (1 - qc + qc * qc - 765.0 / 504 * qd * qd);
        } else {
            const double psiD = std::acos(1 / std::sqrt(1 + qd * qd));
            const double w = std::sqrt(std::fabs((qc - 1) / (qc + 1))) * std::tan(psiD / 2);
            const double L = qc > 1 ? std::log((1 + w) / (1 - w)) : 2 * std::atan(std::fabs(w));
            Y = std::sin(3 * psiD) / 12 - std::sin(2 * psiD) / (4 * qc) +
                (1 - 1.25 * qc * qc) * std::sin(psiD) / (qc * qc) -
                ((1 - 1.5 * qc * qc) * psiD - std::pow(std::fabs(qc * qc - 1), 1.5) * L) /
                    (qc * qc * qc);
        }
    }
    const double mu2 = std::exp(cXMu * Y);
    return mu0 * mu1 * mu2 * 1e-6;
}

double Conductivity(const tTransportInput& In, double Xi, double Eta) {
    const double TR = In.T / cTs, rhoR = In.Rho / cRhoS;
    double s0 = 0, ti = 1;
    for (double l : cL0) {
        s0 += l * ti;
        ti /= TR;
    }
    const double l0 = std::sqrt(TR) / s0;
    const double l1 = Residual(cL1, TR, rhoR);
    double l2 = 0;
    const double y = cQDLambda * Xi;
    if (y >= 1.2e-7) {
        const double cpR = In.Cp / Water95::cR, kappa = In.Cp / In.Cv;
        const double Z = 2 / (std::numbers::pi * y) *
                         (((1 - 1 / kappa) * std::atan(y) + y / kappa) -
                          (1 - std::exp(-1 / (1 / y + y * y / (3 * rhoR * rhoR)))));
        l2 = cLambda * rhoR * cpR * TR / (Eta * 1e6) * Z;
    }
    return (l0 * l1 + l2) * 1e-3;
}

bool InViscosityRange(double T, double P) {
    const double Tmax = P <= 300 ? 1173.15 : P <= 350 ? 873.15 : P <= 500 ? 433.15 : 373.15;
    return T <= Tmax;
}

bool InConductivityRange(double T, double P) {
    const double Tmax = P <= 100 ? 1173.15 : P <= 250 ? 874 : P <= 687 ? 573 : P <= 785 ? 403 : 348;
    return T <= Tmax;
}

} // namespace WaterTransport
