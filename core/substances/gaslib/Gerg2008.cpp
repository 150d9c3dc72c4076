#include "core/substances/gaslib/Gerg2008.h"

#include "core/substances/gaslib/GasIdealTerms.h"
#include "core/substances/gaslib/Gerg2008Data.h"

#include <algorithm>
#include <cmath>

namespace Gerg {
namespace {

using namespace Data;

// The reducing functions as sums over pairs: for i < j the term
// C_ij x_i x_j (x_i + x_j) / (B_ij x_i + x_j) with B = beta^2 and
// C = 2 beta gamma Y_ij; for i = j, x_i^2 Y_i.
struct tTables {
    double BT[cN][cN], CT[cN][cN], BV[cN][cN], CV[cN][cN];
    int Model[cN][cN];
    double F[cN][cN];
    // The ideal-gas terms with R*/R applied: n1 ... n7 as the Helmholtz form uses them.
    double n[cN][7];
};

const tTables& Tables() {
    static const tTables t = [] {
        tTables r{};
        double bv[cN][cN], gv[cN][cN], bt[cN][cN], gt[cN][cN];
        for (int i = 0; i < cN; ++i)
            for (int j = 0; j < cN; ++j) {
                bv[i][j] = gv[i][j] = bt[i][j] = gt[i][j] = 1;
                r.Model[i][j] = -1;
                r.F[i][j] = 0;
            }
        for (int k = 0; k < cReducingCount; ++k) {
            const tReducing& e = cReducing[k];
            bv[e.i - 1][e.j - 1] = e.bv;
            gv[e.i - 1][e.j - 1] = e.gv;
            bt[e.i - 1][e.j - 1] = e.bt;
            gt[e.i - 1][e.j - 1] = e.gt;
        }
        for (int i = 0; i < cN; ++i)
            for (int j = i + 1; j < cN; ++j) {
                const double vc = std::pow(1 / std::cbrt(cPure[i].Dc) + 1 / std::cbrt(cPure[j].Dc), 3) / 8;
                const double tc = std::sqrt(cPure[i].Tc * cPure[j].Tc);
                r.BV[i][j] = bv[i][j] * bv[i][j];
                r.CV[i][j] = 2 * bv[i][j] * gv[i][j] * vc;
                r.BT[i][j] = bt[i][j] * bt[i][j];
                r.CT[i][j] = 2 * bt[i][j] * gt[i][j] * tc;
            }
        for (const tDeparturePair& p : cDeparturePairs) {
            r.Model[p.i][p.j] = r.Model[p.j][p.i] = p.Model;
            r.F[p.i][p.j] = r.F[p.j][p.i] = p.F;
        }
        // cp0 of the tables is in units of R* = 8.31451; the Helmholtz form
        // takes cp0/R - 1, and the density of the ideal gas at the reference
        // state leaves n1.
        const double ratio = cRIdeal / cR;
        const double T0 = 298.15;
        const double d0 = 101.325 / (cR * T0);
        for (int i = 0; i < cN; ++i) {
            const GasLib::tIdeal& c = GasLib::cIdeal[i];
            for (int k = 0; k < 7; ++k)
                r.n[i][k] = ratio * c.n[k];
            r.n[i][2] = ratio * (c.n[2] - 1);
            r.n[i][1] = ratio * (c.n[1] + T0) - T0;
            r.n[i][0] = ratio * c.n[0] - std::log(d0);
        }
        return r;
    }();
    return t;
}

// The factors n tau^t of every term of the present components and pairs.
void UpdateTau(const tMixture& m, double tau) {
    if (m.CacheTau == tau) return;
    m.CacheTau = tau;
    const double lnTau = std::log(tau);
    m.PureNT.clear();
    for (int a = 0; a < m.N; ++a) {
        const tPure& p = cPure[m.Idx[a]];
        for (int k = 0; k < p.Count; ++k)
            m.PureNT.push_back(p.Terms[k].n * std::exp(p.Terms[k].t * lnTau));
    }
    m.PairNT.clear();
    for (const tMixture::tPair& pr : m.Pairs) {
        const tDeparture& d = cDepartures[pr.Model];
        for (int k = 0; k < d.Count; ++k)
            m.PairNT.push_back(d.Terms[k].n * std::exp(d.Terms[k].t * lnTau));
    }
}

// Sums of one function (pure fluid or departure) and its scaled derivatives.
struct tSums {
    double a = 0, d = 0, dd = 0, ddd = 0, t = 0, tt = 0, dt = 0, ddt = 0;
    void Add(double f, double f1, double f2, double f3, double t_) {
        a += f;
        d += f1;
        dd += f2;
        ddd += f3;
        t += t_ * f;
        tt += t_ * (t_ - 1) * f;
        dt += t_ * f1;
        ddt += t_ * f2;
    }
};

// One pure-fluid function at delta (powers and exponentials prepared).
void PureSums(const tPure& p, const double* nt, const double* dp, const double* ex, tSums& s) {
    for (int k = 0; k < p.Count; ++k) {
        const tPureTerm& c = p.Terms[k];
        const double d = c.d;
        if (c.c == 0) {
            const double f = nt[k] * dp[c.d];
            s.Add(f, d * f, d * (d - 1) * f, d * (d - 1) * (d - 2) * f, c.t);
        } else {
            const double f = nt[k] * dp[c.d] * ex[c.c];
            const double e = c.c * dp[c.c];
            const double q = d - e;
            const double r = c.c * e;
            const double A2 = q * (q - 1) - r;
            s.Add(f, q * f, A2 * f, ((q - 2) * A2 + r * (1 - c.c - 2 * q)) * f, c.t);
        }
    }
}

void DepartureSums(const tDeparture& dep, const double* nt, double delta, const double* dp,
                   tSums& s) {
    for (int k = 0; k < dep.Count; ++k) {
        const tDepartureTerm& c = dep.Terms[k];
        const double d = c.d;
        if (!c.Exp) {
            const double f = nt[k] * dp[c.d];
            s.Add(f, d * f, d * (d - 1) * f, d * (d - 1) * (d - 2) * f, c.t);
        } else {
            const double u = delta - c.eps;
            const double f = nt[k] * dp[c.d] * std::exp(-c.eta * u * u - c.beta * (delta - c.gamma));
            const double E1 = delta * (-2 * c.eta * u - c.beta);
            const double q = d + E1;
            const double h = 2 * c.eta * delta * delta;
            const double A2 = q * q - d - h;
            s.Add(f, q * f, A2 * f, (q * (A2 - 2 * d - 2 * h) + 2 * d) * f, c.t);
        }
    }
}

struct tPowers {
    double dp[8];
    double ex[7];
};

tPowers DeltaPowers(double delta) {
    tPowers p;
    p.dp[0] = 1;
    for (int k = 1; k < 8; ++k)
        p.dp[k] = p.dp[k - 1] * delta;
    p.ex[0] = 1;
    for (int k = 1; k < 7; ++k)
        p.ex[k] = std::exp(-p.dp[k]);
    return p;
}

// The residual sums of the mixture and, when Ax is given, the derivative of
// a^r/(RT) by each present fraction at fixed delta and tau.
tResidual Evaluate(const tMixture& m, double T, double D, double* Ax) {
    const double tau = m.Tr / T;
    const double delta = D * m.Vr;
    UpdateTau(m, tau);
    const tPowers pw = DeltaPowers(delta);
    tSums total;
    const double* nt = m.PureNT.data();
    for (int a = 0; a < m.N; ++a) {
        const tPure& p = cPure[m.Idx[a]];
        tSums s;
        PureSums(p, nt, pw.dp, pw.ex, s);
        nt += p.Count;
        const double x = m.x[a];
        total.a += x * s.a;
        total.d += x * s.d;
        total.dd += x * s.dd;
        total.ddd += x * s.ddd;
        total.t += x * s.t;
        total.tt += x * s.tt;
        total.dt += x * s.dt;
        total.ddt += x * s.ddt;
        if (Ax) Ax[a] = s.a;
    }
    const double* pnt = m.PairNT.data();
    for (const tMixture::tPair& pr : m.Pairs) {
        const tDeparture& dep = cDepartures[pr.Model];
        tSums s;
        DepartureSums(dep, pnt, delta, pw.dp, s);
        pnt += dep.Count;
        const double w = m.x[pr.a] * m.x[pr.b] * pr.F;
        total.a += w * s.a;
        total.d += w * s.d;
        total.dd += w * s.dd;
        total.ddd += w * s.ddd;
        total.t += w * s.t;
        total.tt += w * s.tt;
        total.dt += w * s.dt;
        total.ddt += w * s.ddt;
        if (Ax) {
            Ax[pr.a] += m.x[pr.b] * pr.F * s.a;
            Ax[pr.b] += m.x[pr.a] * pr.F * s.a;
        }
    }
    tResidual r;
    r.a = total.a;
    r.d = total.d;
    r.dd = total.dd;
    r.ddd = total.ddd;
    r.t = total.t;
    r.tt = total.tt;
    r.dt = total.dt;
    r.ddt = total.ddt;
    return r;
}

// Only delta a^r_delta and delta^2 a^r_deltadelta, which the pressure and
// its derivative need: the density searches call nothing else.
void PressureSums(const tMixture& m, double T, double D, double& d1, double& d2) {
    const double tau = m.Tr / T;
    const double delta = D * m.Vr;
    UpdateTau(m, tau);
    const tPowers pw = DeltaPowers(delta);
    d1 = d2 = 0;
    const double* nt = m.PureNT.data();
    for (int a = 0; a < m.N; ++a) {
        const tPure& p = cPure[m.Idx[a]];
        double s1 = 0, s2 = 0;
        for (int k = 0; k < p.Count; ++k) {
            const tPureTerm& c = p.Terms[k];
            const double d = c.d;
            if (c.c == 0) {
                const double f = nt[k] * pw.dp[c.d];
                s1 += d * f;
                s2 += d * (d - 1) * f;
            } else {
                const double f = nt[k] * pw.dp[c.d] * pw.ex[c.c];
                const double e = c.c * pw.dp[c.c];
                const double q = d - e;
                s1 += q * f;
                s2 += (q * (q - 1) - c.c * e) * f;
            }
        }
        nt += p.Count;
        d1 += m.x[a] * s1;
        d2 += m.x[a] * s2;
    }
    const double* pnt = m.PairNT.data();
    for (const tMixture::tPair& pr : m.Pairs) {
        const tDeparture& dep = cDepartures[pr.Model];
        double s1 = 0, s2 = 0;
        for (int k = 0; k < dep.Count; ++k) {
            const tDepartureTerm& c = dep.Terms[k];
            const double d = c.d;
            if (!c.Exp) {
                const double f = pnt[k] * pw.dp[c.d];
                s1 += d * f;
                s2 += d * (d - 1) * f;
            } else {
                const double u = delta - c.eps;
                const double f =
                    pnt[k] * pw.dp[c.d] * std::exp(-c.eta * u * u - c.beta * (delta - c.gamma));
                const double q = d + delta * (-2 * c.eta * u - c.beta);
                s1 += q * f;
                s2 += (q * q - d - 2 * c.eta * delta * delta) * f;
            }
        }
        pnt += dep.Count;
        const double w = m.x[pr.a] * m.x[pr.b] * pr.F;
        d1 += w * s1;
        d2 += w * s2;
    }
}

// a0/(RT) with tau d/dtau and tau^2 d^2/dtau^2 (tau = Tr/T, so
// tau d/dtau = -T d/dT).
void Ideal(const tMixture& m, double T, double D, double& a, double& t, double& tt) {
    const tTables& tb = Tables();
    a = t = tt = 0;
    const double lnD = std::log(D > 0 ? D : 1e-20);
    const double lnT = std::log(T);
    for (int k = 0; k < m.N; ++k) {
        const int i = m.Idx[k];
        const double x = m.x[k];
        const double* n = tb.n[i];
        const GasLib::tIdeal& c = GasLib::cIdeal[i];
        double s0 = 0, s1 = 0, s2 = 0;
        for (int j = 0; j < 4; ++j) {
            const double th = c.th[j];
            if (!(th > 0)) continue;
            const double y = th / T;
            const double e = std::exp(y), ei = 1 / e;
            const double sh = (e - ei) / 2, ch = (e + ei) / 2;
            const double nj = n[3 + j];
            if (j == 0 || j == 2) {
                s0 += nj * std::log(std::fabs(sh));
                s1 += nj * y * ch / sh;
                s2 += nj * (y / sh) * (y / sh);
            } else {
                s0 -= nj * std::log(std::fabs(ch));
                s1 -= nj * y * sh / ch;
                s2 += nj * (y / ch) * (y / ch);
            }
        }
        a += x * (lnD + std::log(x) + n[0] + n[1] / T - n[2] * lnT + s0);
        t += x * (n[2] + n[1] / T + s1);
        tt += -x * (n[2] + s2);
    }
}

// The reducing functions and their derivatives by the present fractions.
void Reducing(tMixture& m) {
    const tTables& tb = Tables();
    m.Tr = m.Vr = 0;
    for (int a = 0; a < m.N; ++a)
        m.dTr[a] = m.dVr[a] = 0;
    for (int a = 0; a < m.N; ++a) {
        const int i = m.Idx[a];
        const double xi = m.x[a];
        const double tci = cPure[i].Tc, vci = 1 / cPure[i].Dc;
        m.Tr += xi * xi * tci;
        m.Vr += xi * xi * vci;
        m.dTr[a] += 2 * xi * tci;
        m.dVr[a] += 2 * xi * vci;
        for (int b = a + 1; b < m.N; ++b) {
            const int j = m.Idx[b];
            const double xj = m.x[b];
            auto add = [&](double B, double C, double& Y, double* dY) {
                const double den = B * xi + xj;
                const double s = xi + xj;
                const double f = xi * xj * s / den;
                Y += C * f;
                dY[a] += C * (xj * s / den + xi * xj / den - B * xi * xj * s / (den * den));
                dY[b] += C * (xi * s / den + xi * xj / den - xi * xj * s / (den * den));
            };
            add(tb.BT[i][j], tb.CT[i][j], m.Tr, m.dTr);
            add(tb.BV[i][j], tb.CV[i][j], m.Vr, m.dVr);
        }
    }
}

} // namespace

double CriticalT(int Component) {
    return Data::cPure[Component].Tc;
}
double CriticalD(int Component) {
    return Data::cPure[Component].Dc;
}

bool MakeMixture(const tFractions& xIn, tMixture& m) {
    double sum = 0;
    for (double v : xIn) {
        if (!(v >= 0) || !std::isfinite(v)) return false;
        sum += v;
    }
    if (!(sum > 0)) return false;
    const tTables& tb = Tables();
    m = tMixture{};
    double vcx = 0;
    for (int i = 0; i < cN; ++i) {
        m.Full[i] = xIn[i] / sum;
        if (!(m.Full[i] > 0)) continue;
        m.Idx[m.N] = i;
        m.x[m.N] = m.Full[i];
        ++m.N;
        m.M += m.Full[i] * cPure[i].M;
        m.Tcx += m.Full[i] * cPure[i].Tc;
        vcx += m.Full[i] / cPure[i].Dc;
    }
    m.Dcx = 1 / vcx;
    for (int a = 0; a < m.N; ++a)
        for (int b = a + 1; b < m.N; ++b) {
            const int i = m.Idx[a], j = m.Idx[b];
            if (tb.Model[i][j] >= 0) m.Pairs.push_back({a, b, tb.Model[i][j], tb.F[i][j]});
        }
    Reducing(m);
    return true;
}

tResidual Residual(const tMixture& m, double T, double D) {
    return Evaluate(m, T, D, nullptr);
}

void Pressure(const tMixture& m, double T, double D, double& P, double& dPdD) {
    double d1 = 0, d2 = 0;
    PressureSums(m, T, D, d1, d2);
    P = D * cR * T * (1 + d1);
    dPdD = cR * T * (1 + 2 * d1 + d2);
}

tState Properties(const tMixture& m, double T, double D) {
    tState s;
    const tResidual r = Evaluate(m, T, D, nullptr);
    double a0 = 0, a0t = 0, a0tt = 0;
    Ideal(m, T, D, a0, a0t, a0tt);
    const double RT = cR * T;
    s.T = T;
    s.D = D;
    s.Z = 1 + r.d;
    s.P = D * RT * s.Z;
    s.dPdD = RT * (1 + 2 * r.d + r.dd);
    s.dPdT = D * cR * (1 + r.d - r.dt);
    s.d2PdTD = cR * (1 + 2 * r.d + r.dd - 2 * r.dt - r.ddt);
    s.A = RT * (a0 + r.a);
    s.G = RT * (1 + r.d + a0 + r.a);
    s.U = RT * (a0t + r.t);
    s.H = RT * (1 + r.d + a0t + r.t);
    s.S = cR * (a0t + r.t - a0 - r.a);
    s.Cv = -cR * (a0tt + r.tt);
    if (D > 0) {
        s.Cp = s.Cv + T * (s.dPdT / D) * (s.dPdT / D) / s.dPdD;
        s.d2PdD2 = RT * (2 * r.d + 4 * r.dd + r.ddd) / D;
        s.JT = (T / D * s.dPdT / s.dPdD - 1) / s.Cp / D;
    } else {
        s.Cp = s.Cv + cR;
    }
    const double w2 = 1000 * s.Cp / s.Cv * s.dPdD / m.M;
    s.W = w2 > 0 ? std::sqrt(w2) : 0;
    s.Kappa = w2 * m.M / (RT * 1000 * s.Z);
    return s;
}

double PhaseParameter(const tState& s) {
    if (!(s.dPdT != 0) || !(s.dPdD != 0)) return 2;
    return 2 - s.D * (s.d2PdTD / s.dPdT - s.d2PdD2 / s.dPdD);
}

namespace {
// The liquid-like search of DensityFrom; Gone tells that it fell to the
// critical density, where a start from elsewhere would fall as well.
bool LiquidFrom(const tMixture& m, double T, double P, double Guess, double& D, bool& Gone);
} // namespace

bool DensityFrom(const tMixture& m, double T, double P, double Guess, double& D) {
    if (!(T > 0) || !(P > 0) || !(Guess > 0)) return false;
    if (Guess > m.Dcx) {
        bool gone = false;
        return LiquidFrom(m, T, P, Guess, D, gone);
    }
    return VapourFrom(m, T, P, Guess, D);
}

namespace {

bool LiquidFrom(const tMixture& m, double T, double P, double Guess, double& D, bool& Gone) {
    // A liquid-like root: Newton's method on p itself, whose logarithm would
    // swing across the loops of the equation below the liquid. A search that
    // falls to the critical density finds no root of its own there: the one
    // below is the vapour-like one.
    Gone = false;
    double d = Guess;
    for (int it = 0; it < 80; ++it) {
        if (d < 0.9 * m.Dcx) return Gone = true, false;
        double p = 0, dpdd = 0;
        Pressure(m, T, d, p, dpdd);
        if (!(dpdd > 0) || !std::isfinite(p)) {
            d *= 1.05;
            continue;
        }
        const double step = std::clamp((P - p) / dpdd, -0.3 * d, 0.3 * d);
        d += step;
        if (std::fabs(step) < 1e-12 * d) {
            Pressure(m, T, d, p, dpdd);
            if (!(dpdd > 0)) return false;
            D = d;
            return true;
        }
    }
    return false;
}

} // namespace

bool VapourFrom(const tMixture& m, double T, double P, double Guess, double& D) {
    // A vapour-like root: Newton's method in ln(v) on ln(p); a step into a
    // mechanically unstable state is turned back towards the gas.
    double lnv = -std::log(Guess);
    const double lnP = std::log(P);
    for (int it = 0; it < 60; ++it) {
        if (lnv < -7 || lnv > 100) return false;
        const double d = std::exp(-lnv);
        double p = 0, dpdd = 0;
        Pressure(m, T, d, p, dpdd);
        if (!(dpdd > 0) || !(p > 0)) {
            lnv += it > 10 ? 0.03 : 0.1;
            continue;
        }
        double step = (std::log(p) - lnP) * p / (d * dpdd);
        step = std::clamp(step, -1.0, 1.0);
        lnv += step;
        if (std::fabs(step) < 1e-11) {
            D = std::exp(-lnv);
            double pp = 0, dd = 0;
            Pressure(m, T, D, pp, dd);
            return dd > 0;
        }
    }
    return false;
}

bool Density(const tMixture& m, double T, double P, tRoot Root, double& D) {
    if (!(T > 0) || !(P >= 0) || !std::isfinite(P) || !std::isfinite(T)) return false;
    if (P == 0) return D = 0, true;
    double dv = 0, dl = 0;
    const bool vapour = Root != tRoot::Liquid && DensityFrom(m, T, P, P / (cR * T), dv);
    if (Root == tRoot::Vapour) return D = dv, vapour;
    bool liquid = false, gone = false;
    for (double f : {3.0, 2.5, 2.0, 4.0}) {
        liquid = LiquidFrom(m, T, P, f * m.Dcx, dl, gone);
        if (liquid || gone) break;
    }
    if (Root == tRoot::Liquid) {
        // Where no liquid-like root exists the state's one root is given.
        if (!liquid) return DensityFrom(m, T, P, P / (cR * T), D);
        return D = dl, true;
    }
    if (vapour && liquid && std::fabs(dl - dv) > 1e-9 * dl) {
        // Both roots exist: the stable one has the lower Gibbs energy.
        const tResidual rv = Evaluate(m, T, dv, nullptr), rl = Evaluate(m, T, dl, nullptr);
        const double gv = rv.a + rv.d + std::log(dv), gl = rl.a + rl.d + std::log(dl);
        D = gl < gv ? dl : dv;
        return true;
    }
    if (vapour) return D = dv, true;
    if (liquid) return D = dl, true;
    return false;
}

void ResidualPotentials(const tMixture& m, double T, double D, double* Out, double& Z) {
    double ax[cN];
    const tResidual r = Evaluate(m, T, D, ax);
    Z = 1 + r.d;
    double sumAx = 0, sumT = 0, sumV = 0;
    for (int k = 0; k < m.N; ++k) {
        sumAx += m.x[k] * ax[k];
        sumT += m.x[k] * m.dTr[k];
        sumV += m.x[k] * m.dVr[k];
    }
    for (int i = 0; i < m.N; ++i) {
        const double nT = m.dTr[i] - sumT; // n dTr/dn_i
        const double nV = m.dVr[i] - sumV; // n dVr/dn_i
        const double ndA = r.d * (1 + nV / m.Vr) + r.t * nT / m.Tr + ax[i] - sumAx;
        Out[i] = r.a + ndA;
    }
}

void LnPhi(const tMixture& m, double T, double D, double* Out, double& Z) {
    ResidualPotentials(m, T, D, Out, Z);
    const double lnZ = std::log(Z);
    for (int i = 0; i < m.N; ++i)
        Out[i] -= lnZ;
}

} // namespace Gerg
