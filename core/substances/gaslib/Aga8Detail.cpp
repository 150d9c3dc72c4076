#include "core/substances/gaslib/Aga8Detail.h"
#include "core/substances/gaslib/GasIdealTerms.h"

#include <array>
#include <cmath>

// Source of every figure below: AGA Report No. 8 Part 1 (2017), the tables
// of the DETAIL characterisation equation (also ISO 20765-1 and
// ISO 12213-2): the 58 terms, the component characterisation parameters,
// the binary interaction parameters and the ideal-gas heat-capacity terms.

namespace Aga8 {
namespace {

constexpr double cR = 8.31451; // J/(mol K), the equation's own value

// One term: a_n, density exponent b_n, exponent k_n of the exponential (its
// factor c_n is 1 when k_n is not 0), temperature exponent u_n and which of
// the orientation (g), quadrupole (q), high-temperature (f), dipole (s) and
// association (w) parameters it carries.
struct tTerm {
    double a;
    int b, k;
    double u;
    bool g, q, f, s, w;
};

// clang-format off
constexpr tTerm cTerms[58] = {
    {0.1538326, 1, 0, 0, 0,0,0,0,0},        {1.341953, 1, 0, 0.5, 0,0,0,0,0},
    {-2.998583, 1, 0, 1, 0,0,0,0,0},        {-0.04831228, 1, 0, 3.5, 0,0,0,0,0},
    {0.3757965, 1, 0, -0.5, 1,0,0,0,0},     {-1.589575, 1, 0, 4.5, 1,0,0,0,0},
    {-0.05358847, 1, 0, 0.5, 0,1,0,0,0},    {0.88659463, 1, 0, 7.5, 0,0,0,1,0},
    {-0.71023704, 1, 0, 9.5, 0,0,0,1,0},    {-1.471722, 1, 0, 6, 0,0,0,0,1},
    {1.32185035, 1, 0, 12, 0,0,0,0,1},      {-0.78665925, 1, 0, 12.5, 0,0,0,0,1},
    {0.00000000229129, 1, 3, -6, 0,0,1,0,0}, {0.1576724, 1, 2, 2, 0,0,0,0,0},
    {-0.4363864, 1, 2, 3, 0,0,0,0,0},       {-0.04408159, 1, 2, 2, 0,1,0,0,0},
    {-0.003433888, 1, 4, 2, 0,0,0,0,0},     {0.03205905, 1, 4, 11, 0,0,0,0,0},
    {0.02487355, 2, 0, -0.5, 0,0,0,0,0},    {0.07332279, 2, 0, 0.5, 0,0,0,0,0},
    {-0.001600573, 2, 2, 0, 0,0,0,0,0},     {0.6424706, 2, 2, 4, 0,0,0,0,0},
    {-0.4162601, 2, 2, 6, 0,0,0,0,0},       {-0.06689957, 2, 4, 21, 0,0,0,0,0},
    {0.2791795, 2, 4, 23, 1,0,0,0,0},       {-0.6966051, 2, 4, 22, 0,1,0,0,0},
    {-0.002860589, 2, 4, -1, 0,0,1,0,0},    {-0.008098836, 3, 0, -0.5, 0,1,0,0,0},
    {3.150547, 3, 1, 7, 1,0,0,0,0},         {0.007224479, 3, 1, -1, 0,0,1,0,0},
    {-0.7057529, 3, 2, 6, 0,0,0,0,0},       {0.5349792, 3, 2, 4, 1,0,0,0,0},
    {-0.07931491, 3, 3, 1, 1,0,0,0,0},      {-1.418465, 3, 3, 9, 1,0,0,0,0},
    {-5.99905E-17, 3, 4, -13, 0,0,1,0,0},   {0.1058402, 3, 4, 21, 0,0,0,0,0},
    {0.03431729, 3, 4, 8, 0,1,0,0,0},       {-0.007022847, 4, 0, -0.5, 0,0,0,0,0},
    {0.02495587, 4, 0, 0, 0,0,0,0,0},       {0.04296818, 4, 2, 2, 0,0,0,0,0},
    {0.7465453, 4, 2, 7, 0,0,0,0,0},        {-0.2919613, 4, 2, 9, 0,1,0,0,0},
    {7.294616, 4, 4, 22, 0,0,0,0,0},        {-9.936757, 4, 4, 23, 0,0,0,0,0},
    {-0.005399808, 5, 0, 1, 0,0,0,0,0},     {-0.2432567, 5, 2, 9, 0,0,0,0,0},
    {0.04987016, 5, 2, 3, 0,1,0,0,0},       {0.003733797, 5, 4, 8, 0,0,0,0,0},
    {1.874951, 5, 4, 23, 0,1,0,0,0},        {0.002168144, 6, 0, 1.5, 0,0,0,0,0},
    {-0.6587164, 6, 2, 5, 1,0,0,0,0},       {0.000205518, 7, 0, -0.5, 0,1,0,0,0},
    {0.009776195, 7, 2, 4, 0,0,0,0,0},      {-0.02048708, 8, 1, 7, 1,0,0,0,0},
    {0.01557322, 8, 2, 3, 0,0,0,0,0},       {0.006862415, 8, 2, 0, 1,0,0,0,0},
    {-0.001226752, 9, 2, 1, 0,0,0,0,0},     {0.002850908, 9, 2, 0, 0,1,0,0,0},
};

// Molar mass (g/mol), energy E, size K, orientation G, quadrupole Q,
// high-temperature F, dipole S and association W parameters.
struct tComponent {
    double M, E, K, G, Q, F, S, W;
};
constexpr tComponent cComponents[cN] = {
    {16.043,   151.3183,   0.4619255, 0,        0,        0, 0,      0}, // methane
    {28.0135,  99.73778,   0.4479153, 0.027815, 0,        0, 0,      0}, // nitrogen
    {44.01,    241.9606,   0.4557489, 0.189065, 0.69,     0, 0,      0}, // carbon dioxide
    {30.07,    244.1667,   0.5279209, 0.0793,   0,        0, 0,      0}, // ethane
    {44.097,   298.1183,   0.583749,  0.141239, 0,        0, 0,      0}, // propane
    {58.123,   324.0689,   0.6406937, 0.256692, 0,        0, 0,      0}, // isobutane
    {58.123,   337.6389,   0.6341423, 0.281835, 0,        0, 0,      0}, // n-butane
    {72.15,    365.5999,   0.6738577, 0.332267, 0,        0, 0,      0}, // isopentane
    {72.15,    370.6823,   0.6798307, 0.366911, 0,        0, 0,      0}, // n-pentane
    {86.177,   402.636293, 0.7175118, 0.289731, 0,        0, 0,      0}, // n-hexane
    {100.204,  427.72263,  0.7525189, 0.337542, 0,        0, 0,      0}, // n-heptane
    {114.231,  450.325022, 0.784955,  0.383381, 0,        0, 0,      0}, // n-octane
    {128.258,  470.840891, 0.8152731, 0.427354, 0,        0, 0,      0}, // n-nonane
    {142.285,  489.558373, 0.8437826, 0.469659, 0,        0, 0,      0}, // n-decane
    {2.0159,   26.95794,   0.3514916, 0.034369, 0,        1, 0,      0}, // hydrogen
    {31.9988,  122.7667,   0.4186954, 0.021,    0,        0, 0,      0}, // oxygen
    {28.01,    105.5348,   0.4533894, 0.038953, 0,        0, 0,      0}, // carbon monoxide
    {18.0153,  514.0156,   0.3825868, 0.3325,   1.06775,  0, 1.5822, 1}, // water
    {34.082,   296.355,    0.4618263, 0.0885,   0.633276, 0, 0.39,   0}, // hydrogen sulphide
    {4.0026,   2.610111,   0.3589888, 0,        0,        0, 0,      0}, // helium
    {39.948,   119.6299,   0.4216551, 0,        0,        0, 0,      0}, // argon
};

// Binary energy E_ij, conformal energy U_ij, size K_ij and orientation G_ij
// parameters that differ from 1 (indices from 0 in the order above).
struct tBinary {
    int i, j;
    double E, U, K, G;
};
constexpr tBinary cBinaries[] = {
    {0, 1, 0.97164, 0.886106, 1.00363, 1},       {0, 2, 0.960644, 0.963827, 0.995933, 0.807653},
    {0, 4, 0.994635, 0.990877, 1.007619, 1},     {0, 5, 1.01953, 1, 1, 1},
    {0, 6, 0.989844, 0.992291, 0.997596, 1},     {0, 7, 1.00235, 1, 1, 1},
    {0, 8, 0.999268, 1.00367, 1.002529, 1},      {0, 9, 1.107274, 1.302576, 0.982962, 1},
    {0, 10, 0.88088, 1.191904, 0.983565, 1},     {0, 11, 0.880973, 1.205769, 0.982707, 1},
    {0, 12, 0.881067, 1.219634, 0.981849, 1},    {0, 13, 0.881161, 1.233498, 0.980991, 1},
    {0, 14, 1.17052, 1.15639, 1.02326, 1.95731}, {0, 16, 0.990126, 1, 1, 1},
    {0, 17, 0.708218, 1, 1, 1},                  {0, 18, 0.931484, 0.736833, 1.00008, 1},
    {1, 2, 1.02274, 0.835058, 0.982361, 0.982746}, {1, 3, 0.97012, 0.816431, 1.00796, 1},
    {1, 4, 0.945939, 0.915502, 1, 1},            {1, 5, 0.946914, 1, 1, 1},
    {1, 6, 0.973384, 0.993556, 1, 1},            {1, 7, 0.95934, 1, 1, 1},
    {1, 8, 0.94552, 1, 1, 1},                    {1, 14, 1.08632, 0.408838, 1.03227, 1},
    {1, 15, 1.021, 1, 1, 1},                     {1, 16, 1.00571, 1, 1, 1},
    {1, 17, 0.746954, 1, 1, 1},                  {1, 18, 0.902271, 0.993476, 0.942596, 1},
    {2, 3, 0.925053, 0.96987, 1.00851, 0.370296}, {2, 4, 0.960237, 1, 1, 1},
    {2, 5, 0.906849, 1, 1, 1},                   {2, 6, 0.897362, 1, 1, 1},
    {2, 7, 0.726255, 1, 1, 1},                   {2, 8, 0.859764, 1, 1, 1},
    {2, 9, 0.855134, 1.066638, 0.910183, 1},     {2, 10, 0.831229, 1.077634, 0.895362, 1},
    {2, 11, 0.80831, 1.088178, 0.881152, 1},     {2, 12, 0.786323, 1.098291, 0.86752, 1},
    {2, 13, 0.765171, 1.108021, 0.854406, 1},    {2, 14, 1.28179, 1, 1, 1},
    {2, 16, 1.5, 0.9, 1, 1},                     {2, 17, 0.849408, 1, 1, 1.67309},
    {2, 18, 0.955052, 1.04529, 1.00779, 1},      {3, 4, 1.02256, 1.065173, 0.986893, 1},
    {3, 5, 1, 1.25, 1, 1},                       {3, 6, 1.01306, 1.25, 1, 1},
    {3, 7, 1, 1.25, 1, 1},                       {3, 8, 1.00532, 1.25, 1, 1},
    {3, 14, 1.16446, 1.61666, 1.02034, 1},       {3, 17, 0.693168, 1, 1, 1},
    {3, 18, 0.946871, 0.971926, 0.999969, 1},    {4, 6, 1.0049, 1, 1, 1},
    {4, 14, 1.034787, 1, 1, 1},                  {5, 14, 1.3, 1, 1, 1},
    {6, 14, 1.3, 1, 1, 1},                       {9, 18, 1.008692, 1.028973, 0.96813, 1},
    {10, 18, 1.010126, 1.033754, 0.96287, 1},    {11, 18, 1.011501, 1.038338, 0.957828, 1},
    {12, 18, 1.012821, 1.042735, 0.952441, 1},   {13, 18, 1.014089, 1.046966, 0.948338, 1},
    {14, 16, 1.1, 1, 1, 1},
};

// clang-format on

// Pair tables derived once from the figures above.
struct tTables {
    double B[cN][cN][18]; // pair parts of the second virial coefficient, i <= j
    double K5[cN][cN];    // (K_ij^5 - 1) (K_i K_j)^2.5
    double U5[cN][cN];    // (U_ij^5 - 1) (E_i E_j)^2.5
    double G1[cN][cN];    // (G_ij - 1) (G_i + G_j) / 2
    double K25[cN], E25[cN];
    double n1[cN], n3[cN]; // the ideal-gas n1 and n3 as the Helmholtz form uses them
};

const tTables& Tables() {
    static const tTables t = [] {
        tTables r{};
        double E[cN][cN], U[cN][cN], K[cN][cN], G[cN][cN];
        for (int i = 0; i < cN; ++i)
            for (int j = 0; j < cN; ++j)
                E[i][j] = U[i][j] = K[i][j] = G[i][j] = 1;
        for (const tBinary& b : cBinaries) {
            E[b.i][b.j] = b.E;
            U[b.i][b.j] = b.U;
            K[b.i][b.j] = b.K;
            G[b.i][b.j] = b.G;
        }
        for (int i = 0; i < cN; ++i) {
            r.K25[i] = std::pow(cComponents[i].K, 2.5);
            r.E25[i] = std::pow(cComponents[i].E, 2.5);
        }
        for (int i = 0; i < cN; ++i) {
            const tComponent& ci = cComponents[i];
            for (int j = i; j < cN; ++j) {
                const tComponent& cj = cComponents[j];
                for (int n = 0; n < 18; ++n) {
                    const tTerm& t = cTerms[n];
                    double f = 1;
                    if (t.g) f = G[i][j] * (ci.G + cj.G) / 2;
                    if (t.q) f *= ci.Q * cj.Q;
                    if (t.f) f *= ci.F * cj.F;
                    if (t.s) f *= ci.S * cj.S;
                    if (t.w) f *= ci.W * cj.W;
                    r.B[i][j][n] = t.a * std::pow(E[i][j] * std::sqrt(ci.E * cj.E), t.u) *
                                   std::pow(ci.K * cj.K, 1.5) * f;
                }
                r.K5[i][j] = (std::pow(K[i][j], 5) - 1) * r.K25[i] * r.K25[j];
                r.U5[i][j] = (std::pow(U[i][j], 5) - 1) * r.E25[i] * r.E25[j];
                r.G1[i][j] = (G[i][j] - 1) * (ci.G + cj.G) / 2;
            }
        }
        // The Helmholtz form takes cp0/R - 1 and the density of the ideal
        // gas at the reference state out of n1.
        const double d0 = 101.325 / (cR * 298.15);
        for (int i = 0; i < cN; ++i) {
            r.n3[i] = GasLib::cIdeal[i].n[2] - 1;
            r.n1[i] = GasLib::cIdeal[i].n[0] - std::log(d0);
        }
        return r;
    }();
    return t;
}

// The factors T^-u_n of the 58 terms at one temperature. Every u_n is a
// multiple of 1/2 between -13 and 23, so the factors are products of powers
// of sqrt(T): one square root and a few dozen products instead of 58 powers.
struct tTemperature {
    double T = 0;
    double Tu[58];
    explicit tTemperature(double Temperature) : T(Temperature) {
        // p[k] = T^(-k/2) for k = -26 ... 46.
        constexpr int lo = -26, hi = 46;
        double p[hi - lo + 1];
        const double r = 1 / std::sqrt(T);
        p[0 - lo] = 1;
        for (int k = 1; k <= hi; ++k)
            p[k - lo] = p[k - 1 - lo] * r;
        const double q = std::sqrt(T);
        for (int k = -1; k >= lo; --k)
            p[k - lo] = p[k + 1 - lo] * q;
        static const auto index = [] {
            std::array<int, 58> i{};
            for (int n = 0; n < 58; ++n)
                i[std::size_t(n)] = int(std::lround(2 * cTerms[n].u)) - lo;
            return i;
        }();
        for (int n = 0; n < 58; ++n)
            Tu[n] = p[index[std::size_t(n)]];
    }
};

// The residual Helmholtz energy a^r/(RT) and its scaled derivatives:
// D^k d^k/dD^k (d, dd, ddd), T d/dT (t), T^2 d^2/dT^2 (tt), D T d^2/dDdT (dt).
struct tResidual {
    double a = 0, d = 0, dd = 0, ddd = 0, t = 0, tt = 0, dt = 0;
};

// PressureOnly: only d and dd, which the density search needs.
template <bool PressureOnly = false>
tResidual Residual(const tMixture& m, const tTemperature& tt, double D) {
    tResidual r;
    const double Dr = m.K3 * D;
    double Drp[10];
    Drp[0] = 1;
    for (int n = 1; n < 10; ++n)
        Drp[n] = Drp[n - 1] * Dr;
    double ex[5];
    for (int k = 0; k < 5; ++k)
        ex[k] = k == 0 ? 1 : std::exp(-Drp[k]);
    for (int n = 0; n < 58; ++n) {
        const tTerm& c = cTerms[n];
        const double Tu = tt.Tu[n];
        // f(D) of the term and its scaled density derivatives.
        double f = 0, f1 = 0, f2 = 0, f3 = 0;
        if (n < 18) {
            // Second-virial part; from term 13 on less its share of the
            // exponential term's linear part.
            const double lin = (m.Bs[n] * D - (n >= 12 ? m.Cs[n] * Dr : 0));
            f += lin;
            f1 += lin;
        }
        if (n >= 12) {
            const double g = m.Cs[n] * Drp[c.b] * ex[c.k];
            const double ck = c.k == 0 ? 0 : c.k * Drp[c.k]; // c k Dr^k with c = 1
            const double q = c.b - ck;
            const double rr = c.k * ck; // c k^2 Dr^k
            const double A2 = q * (q - 1) - rr;
            f += g;
            f1 += g * q;
            f2 += g * A2;
            if (!PressureOnly) f3 += g * ((q - 2) * A2 + rr * (1 - c.k - 2 * q));
        }
        if (PressureOnly) {
            r.d += f1 * Tu;
            r.dd += f2 * Tu;
            continue;
        }
        r.a += f * Tu;
        r.d += f1 * Tu;
        r.dd += f2 * Tu;
        r.ddd += f3 * Tu;
        r.t += -c.u * f * Tu;
        r.tt += c.u * (c.u + 1) * f * Tu;
        r.dt += -c.u * f1 * Tu;
    }
    return r;
}

// Pressure and its density derivative at one temperature.
void PressureAt(const tMixture& m, const tTemperature& tt, double D, double& P, double& dPdD) {
    const tResidual r = Residual<true>(m, tt, D);
    P = D * cR * tt.T * (1 + r.d);
    dPdD = cR * tt.T * (1 + 2 * r.d + r.dd);
}

// The ideal-gas Helmholtz energy a0/(RT) with T d/dT and T^2 d^2/dT^2.
void Ideal(const tMixture& m, double T, double D, double& a, double& t, double& tt) {
    const tTables& tb = Tables();
    a = t = tt = 0;
    const double lnD = std::log(D > 0 ? D : 1e-20);
    const double lnT = std::log(T);
    for (int i = 0; i < cN; ++i) {
        const double x = m.x[i];
        if (!(x > 0)) continue;
        const GasLib::tIdeal& c = GasLib::cIdeal[i];
        // a0/(RT) = ln(x D) + n1 + n2/T - n3 ln T + sum(+-n_k ln sinh|cosh(th/T)).
        double s0 = 0, s1 = 0, s2 = 0;
        for (int k = 0; k < 4; ++k) {
            const double th = c.th[k];
            if (!(th > 0)) continue;
            const double y = th / T;
            const double e = std::exp(y), ei = 1 / e;
            const double sh = (e - ei) / 2, ch = (e + ei) / 2;
            const double nk = c.n[3 + k];
            if (k == 0 || k == 2) {
                // n ln sinh(y): T d/dT = -n y coth y; T^2 d2/dT2 = n y (2 coth y - y/sinh^2 y)
                s0 += nk * std::log(std::fabs(sh));
                s1 += -nk * y * ch / sh;
                s2 += nk * y * (2 * ch / sh - y / (sh * sh));
            } else {
                // -n ln cosh(y): T d/dT = n y tanh y; T^2 d2/dT2 = -n y (2 tanh y + y/cosh^2 y)
                s0 += -nk * std::log(std::fabs(ch));
                s1 += nk * y * sh / ch;
                s2 += -nk * y * (2 * sh / ch + y / (ch * ch));
            }
        }
        const double n2 = c.n[1], n3 = tb.n3[i];
        a += x * (lnD + std::log(x) + tb.n1[i] + n2 / T - n3 * lnT + s0);
        t += x * (-n2 / T - n3 + s1);
        tt += x * (2 * n2 / T + n3 + s2);
    }
}

} // namespace

bool MakeMixture(const tFractions& xIn, tMixture& m) {
    double sum = 0;
    for (double v : xIn) {
        if (!(v >= 0) || !std::isfinite(v)) return false;
        sum += v;
    }
    if (!(sum > 0)) return false;
    const tTables& tb = Tables();
    m = tMixture{};
    for (int i = 0; i < cN; ++i) {
        m.x[i] = xIn[i] / sum;
        m.M += m.x[i] * cComponents[i].M;
    }
    const tFractions& x = m.x;
    double K5 = 0, U5 = 0, G = 0, Q = 0, F = 0;
    for (int i = 0; i < cN; ++i) {
        if (!(x[i] > 0)) continue;
        K5 += x[i] * tb.K25[i];
        U5 += x[i] * tb.E25[i];
        G += x[i] * cComponents[i].G;
        Q += x[i] * cComponents[i].Q;
        F += x[i] * x[i] * cComponents[i].F;
        for (int n = 0; n < 18; ++n)
            m.Bs[n] += x[i] * x[i] * tb.B[i][i][n];
    }
    K5 *= K5;
    U5 *= U5;
    for (int i = 0; i < cN; ++i) {
        if (!(x[i] > 0)) continue;
        for (int j = i + 1; j < cN; ++j) {
            if (!(x[j] > 0)) continue;
            const double xij = 2 * x[i] * x[j];
            K5 += xij * tb.K5[i][j];
            U5 += xij * tb.U5[i][j];
            G += xij * tb.G1[i][j];
            for (int n = 0; n < 18; ++n)
                m.Bs[n] += xij * tb.B[i][j][n];
        }
    }
    m.K3 = std::pow(K5, 0.6);
    const double U = std::pow(U5, 0.2);
    for (int n = 12; n < 58; ++n) {
        const tTerm& t = cTerms[n];
        double c = t.a * std::pow(U, t.u);
        if (t.g) c *= G;
        if (t.q) c *= Q * Q;
        if (t.f) c *= F;
        m.Cs[n] = c;
    }
    return true;
}

void Pressure(const tMixture& m, double T, double D, double& P, double& dPdD) {
    PressureAt(m, tTemperature(T), D, P, dPdD);
}

bool Density(const tMixture& m, double T, double P, double& D) {
    if (!(T > 0) || !(P >= 0) || !std::isfinite(P)) return false;
    if (P == 0) return D = 0, true;
    // Newton's method in ln(v) on ln(p), from the ideal gas; a step into a
    // state of negative compressibility is turned back towards the gas.
    const tTemperature tt(T);
    double lnv = -std::log(P / (cR * T));
    const double lnP = std::log(P);
    for (int it = 0; it < 50; ++it) {
        if (lnv < -7 || lnv > 100) return false;
        const double d = std::exp(-lnv);
        double p = 0, dpdd = 0;
        PressureAt(m, tt, d, p, dpdd);
        if (!(dpdd > 0) || !(p > 0)) {
            lnv += 0.1;
            continue;
        }
        const double step = (std::log(p) - lnP) * p / (d * dpdd);
        lnv += step;
        if (std::fabs(step) < 1e-11) {
            D = std::exp(-lnv);
            return true;
        }
    }
    return false;
}

tState Properties(const tMixture& m, double T, double D) {
    tState s;
    const tResidual r = Residual(m, tTemperature(T), D);
    double a0 = 0, a0t = 0, a0tt = 0;
    Ideal(m, T, D, a0, a0t, a0tt);
    const double RT = cR * T;
    s.T = T;
    s.D = D;
    s.Z = 1 + r.d;
    s.P = D * RT * s.Z;
    s.dPdD = RT * (1 + 2 * r.d + r.dd);
    s.dPdT = D * cR * (1 + r.d + r.dt);
    s.A = RT * (a0 + r.a);
    s.S = -cR * (a0 + r.a + a0t + r.t);
    s.U = s.A + T * s.S;
    s.Cv = -cR * (a0tt + r.tt + 2 * (a0t + r.t));
    if (D > 0) {
        s.H = s.U + s.P / D;
        s.G = s.A + s.P / D;
        s.Cp = s.Cv + T * (s.dPdT / D) * (s.dPdT / D) / s.dPdD;
        s.d2PdD2 = RT * (2 * r.d + 4 * r.dd + r.ddd) / D;
        s.JT = (T / D * s.dPdT / s.dPdD - 1) / s.Cp / D;
    } else {
        s.H = s.U + RT;
        s.G = s.A + RT;
        s.Cp = s.Cv + cR;
    }
    const double w2 = 1000 * s.Cp / s.Cv * s.dPdD / m.M;
    s.W = w2 > 0 ? std::sqrt(w2) : 0;
    s.Kappa = w2 * m.M / (RT * 1000 * s.Z);
    return s;
}

void Virial(const tMixture& m, double T, double& B, double& C) {
    const tTemperature tt(T);
    B = 0;
    C = 0;
    for (int n = 0; n < 18; ++n)
        B += m.Bs[n] * tt.Tu[n];
    // The terms of density exponent 2 give C: their D^2 coefficient of Z
    // is 2 C*_n K^6 T^-u_n.
    for (int n = 18; n < 27; ++n)
        C += 2 * m.Cs[n] * m.K3 * m.K3 * tt.Tu[n];
}

} // namespace Aga8
