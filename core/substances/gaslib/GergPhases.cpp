#include "core/substances/gaslib/GergPhases.h"

#include "core/substances/gaslib/Gerg2008Data.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Gerg {
namespace {

constexpr double cR = Data::cR;

// The mixture of the present components of Mix with the fractions W (in
// the order of Mix.Idx). A fraction that underflowed stays present.
bool SubMixture(const tMixture& Mix, const double* W, tMixture& Out) {
    tFractions f{};
    for (int k = 0; k < Mix.N; ++k) {
        if (!std::isfinite(W[k])) return false;
        f[Mix.Idx[k]] = std::max(W[k], 1e-250);
    }
    return MakeMixture(f, Out) && Out.N == Mix.N;
}

// The critical pressure of a pure component from its own equation, kPa.
double CriticalP(int i) {
    static const std::vector<double> pc = [] {
        std::vector<double> r(cN);
        for (int k = 0; k < cN; ++k) {
            tFractions f{};
            f[k] = 1;
            tMixture m;
            MakeMixture(f, m);
            double p = 0, dpdd = 0;
            Pressure(m, CriticalT(k), CriticalD(k), p, dpdd);
            r[k] = p;
        }
        return r;
    }();
    return pc[i];
}

// Wilson's estimate of ln K = ln(y/x) with the acentric factor left at 0:
// the searches only need the direction and the rough size of each K.
double LnKWilson(int i, double T, double P) {
    return std::log(CriticalP(i) / P) + 5.373 * (1 - CriticalT(i) / T);
}

// ln phi of the mixture W at T and P on the given root; D is the density
// found. A positive D on entry is the density of a nearby composition on the
// same root, from which the search starts.
bool LnPhiAt(const tMixture& Mix, const double* W, double T, double P, tRoot Root, double* Out,
             double& D) {
    tMixture m;
    if (!SubMixture(Mix, W, m)) return false;
    const double guess = D;
    const bool near = guess > 0 && (Root == tRoot::Vapour ? guess < m.Dcx : guess > m.Dcx) &&
                      DensityFrom(m, T, P, guess, D);
    if (!near && !Density(m, T, P, Root, D)) return false;
    double Z = 0;
    LnPhi(m, T, D, Out, Z);
    for (int k = 0; k < Mix.N; ++k)
        if (!std::isfinite(Out[k])) return false;
    return true;
}

// Rachford-Rice: the vapour fraction of the feed z with the factors K.
double RachfordRice(const double* z, const double* K, int n) {
    double kmin = K[0], kmax = K[0];
    for (int i = 1; i < n; ++i) {
        kmin = std::min(kmin, K[i]);
        kmax = std::max(kmax, K[i]);
    }
    if (!(kmax > 1) || !(kmin < 1)) return kmax > 1 ? 1.0 : 0.0;
    double lo = 1 / (1 - kmax), hi = 1 / (1 - kmin);
    auto f = [&](double b) {
        double s = 0;
        for (int i = 0; i < n; ++i)
            s += z[i] * (K[i] - 1) / (1 + b * (K[i] - 1));
        return s;
    };
    double b = std::clamp(0.5, lo + 1e-12 * (hi - lo), hi - 1e-12 * (hi - lo));
    for (int it = 0; it < 200; ++it) {
        const double v = f(b);
        if (v > 0)
            lo = b;
        else
            hi = b;
        double d = 0;
        for (int i = 0; i < n; ++i) {
            const double q = (K[i] - 1) / (1 + b * (K[i] - 1));
            d -= z[i] * q * q;
        }
        double nb = d != 0 ? b - v / d : (lo + hi) / 2;
        if (!(nb > lo && nb < hi)) nb = (lo + hi) / 2;
        if (std::fabs(nb - b) < 1e-15 * std::max(1.0, std::fabs(b))) return nb;
        b = nb;
    }
    return b;
}

// The tangent-plane test of the feed at its density Dz: true when a trial
// phase of lower Gibbs energy exists; its ln K (ln(y/x) of a split) then
// starts the flash.
bool Unstable(const tMixture& m, double T, double P, double* LnK) {
    const int n = m.N;
    double Dz = 0;
    double lnphiZ[cN];
    if (!LnPhiAt(m, m.x, T, P, tRoot::Stable, lnphiZ, Dz)) return false;
    double d[cN];
    for (int i = 0; i < n; ++i)
        d[i] = std::log(m.x[i]) + lnphiZ[i];
    for (int trial = 0; trial < 2; ++trial) {
        const bool vapour = trial == 0;
        double lnW[cN], W[cN], w[cN], lnphi[cN];
        for (int i = 0; i < n; ++i) {
            const double k = LnKWilson(m.Idx[i], T, P);
            lnW[i] = std::log(m.x[i]) + (vapour ? k : -k);
        }
        bool ok = true, trivial = false;
        double sumW = 0, D = 0;
        for (int it = 0; it < 300; ++it) {
            sumW = 0;
            for (int i = 0; i < n; ++i)
                sumW += W[i] = std::exp(std::clamp(lnW[i], -700.0, 700.0));
            double dist = 0;
            for (int i = 0; i < n; ++i) {
                w[i] = W[i] / sumW;
                dist += std::fabs(std::log(w[i] / m.x[i]));
            }
            // On the way to the feed itself: no other phase along this trial.
            if (it > 2 && dist < 1e-4 * n) {
                trivial = true;
                break;
            }
            if (!LnPhiAt(m, w, T, P, vapour ? tRoot::Vapour : tRoot::Liquid, lnphi, D)) {
                ok = false;
                break;
            }
            double diff = 0;
            for (int i = 0; i < n; ++i) {
                const double v = d[i] - lnphi[i];
                diff = std::max(diff, std::fabs(v - lnW[i]));
                lnW[i] = v;
            }
            if (diff < 1e-10) break;
        }
        if (!ok || trivial) continue;
        sumW = 0;
        double dist = 0;
        for (int i = 0; i < n; ++i) sumW += W[i] = std::exp(lnW[i]);
        for (int i = 0; i < n; ++i) {
            w[i] = W[i] / sumW;
            dist += std::fabs(std::log(w[i] / m.x[i]));
        }
        if (dist < 1e-4 * n) continue; // the trivial solution
        if (sumW > 1 + 1e-9) {
            for (int i = 0; i < n; ++i)
                LnK[i] = vapour ? std::log(w[i] / m.x[i]) : std::log(m.x[i] / w[i]);
            return true;
        }
    }
    return false;
}

} // namespace

bool IsVapourLike(const tMixture& Mix, double T, double D) {
    if (T >= Mix.Tcx) return true;
    return PhaseParameter(Properties(Mix, T, D)) < 1;
}

tFlash Flash(const tMixture& m, double T, double P) {
    tFlash r;
    double D = 0;
    if (!Density(m, T, P, tRoot::Stable, D)) return r;
    r.Ok = true;
    r.D = D;
    r.Vapour = IsVapourLike(m, T, D);
    const int n = m.N;
    // A pure component splits only at its vapour pressure, which a flash at
    // (T, p) meets by chance alone.
    if (n < 2) return r;
    double lnK[cN];
    if (!Unstable(m, T, P, lnK)) return r;
    double K[cN], x[cN], y[cN], lnphiL[cN], lnphiV[cN];
    double beta = 0.5, DL = 0, DV = 0;
    bool converged = false;
    for (int it = 0; it < 1000; ++it) {
        for (int i = 0; i < n; ++i)
            K[i] = std::exp(std::clamp(lnK[i], -700.0, 700.0));
        beta = RachfordRice(m.x, K, n);
        double sx = 0, sy = 0;
        for (int i = 0; i < n; ++i) {
            x[i] = m.x[i] / (1 + beta * (K[i] - 1));
            y[i] = K[i] * x[i];
            sx += x[i];
            sy += y[i];
        }
        for (int i = 0; i < n; ++i) {
            x[i] /= sx;
            y[i] /= sy;
        }
        if (!LnPhiAt(m, x, T, P, tRoot::Liquid, lnphiL, DL) ||
            !LnPhiAt(m, y, T, P, tRoot::Vapour, lnphiV, DV))
            return r;
        double err = 0, size = 0;
        for (int i = 0; i < n; ++i) {
            const double v = lnphiL[i] - lnphiV[i];
            err += (v - lnK[i]) * (v - lnK[i]);
            size += v * v;
            lnK[i] = v;
        }
        if (size < 1e-10) return r; // collapsed onto one phase
        if (err < 1e-22) {
            converged = true;
            break;
        }
    }
    if (!converged) return r;
    for (int i = 0; i < n; ++i)
        K[i] = std::exp(lnK[i]);
    beta = RachfordRice(m.x, K, n);
    if (!(beta > 0 && beta < 1)) return r;
    double sx = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
        x[i] = m.x[i] / (1 + beta * (K[i] - 1));
        y[i] = K[i] * x[i];
        sx += x[i];
        sy += y[i];
    }
    r.TwoPhase = true;
    r.Beta = beta;
    r.DL = DL;
    r.DV = DV;
    for (int i = 0; i < n; ++i) {
        r.X[m.Idx[i]] = x[i] / sx;
        r.Y[m.Idx[i]] = y[i] / sy;
    }
    return r;
}

// ---------------------------------------------------------------- envelope

namespace {

// The envelope equations in the unknowns ln K (n, K = w/z of the incipient
// phase w against the feed z), ln T, ln P, ln D of the feed and ln D of
// the incipient phase, with one of them specified.
class tEnvelopeSystem {
public:
    explicit tEnvelopeSystem(const tMixture& Mix) : fMix(Mix), fN(Mix.N) {}

    int Size() const { return fN + 4; }
    int IT() const { return fN; }
    int IP() const { return fN + 1; }

    // The residuals of X; false when a property cannot be evaluated there.
    bool Residuals(const std::vector<double>& X, std::vector<double>& F) const {
        const int n = fN;
        F.assign(n + 3, 0);
        const double T = std::exp(X[n]), P = std::exp(X[n + 1]);
        const double Df = std::exp(X[n + 2]), Di = std::exp(X[n + 3]);
        double w[cN], sum = 0;
        for (int i = 0; i < n; ++i) {
            w[i] = fMix.x[i] * std::exp(std::clamp(X[i], -700.0, 700.0));
            sum += w[i];
        }
        for (int i = 0; i < n; ++i)
            w[i] /= sum;
        tMixture mi;
        if (!SubMixture(fMix, w, mi)) return false;
        // Equal fugacities x_i D R T exp(mu_i^r/(RT)) of both phases.
        double lf[cN], li[cN], Zf = 0, Zi = 0;
        ResidualPotentials(fMix, T, Df, lf, Zf);
        ResidualPotentials(mi, T, Di, li, Zi);
        for (int i = 0; i < n; ++i)
            F[i] = X[i] + li[i] - lf[i] + X[n + 3] - X[n + 2];
        F[n] = sum - 1;
        F[n + 1] = Df * cR * T * Zf / P - 1;
        F[n + 2] = Di * cR * T * Zi / P - 1;
        for (double v : F)
            if (!std::isfinite(v)) return false;
        return true;
    }

    // Newton's method with X[Held] held; false when it does not settle, or
    // when the whole tracing has spent its budget of steps.
    bool Solve(std::vector<double>& X, int Held, int& Iterations) const {
        const int m = Size();
        std::vector<double> F, J(m * m), rhs(m);
        for (Iterations = 1; Iterations <= 30; ++Iterations) {
            if (++fSpent > cBudget) return false;
            if (!Residuals(X, F)) return false;
            if (!Jacobian(X, Held, J)) return false;
            double res = 0;
            for (double v : F)
                res = std::max(res, std::fabs(v));
            // Settled: the equations hold to rounding (near the critical
            // point the difference Jacobian allows no finer steps).
            if (res < 1e-11 && Iterations > 1) return true;
            for (int r = 0; r < m - 1; ++r)
                rhs[r] = -F[r];
            rhs[m - 1] = 0;
            if (!SolveLinear(J, rhs, m)) return false;
            double step = 0;
            for (double v : rhs)
                step = std::max(step, std::fabs(v));
            // Damped when a step would jump far in one go.
            const double scale = step > 1 ? 1 / step : 1;
            for (int c = 0; c < m; ++c)
                X[c] += scale * rhs[c];
            if (step < 1e-10 && res < 1e-8) return true;
        }
        return false;
    }

    // dX/dS along the curve when X[Held] = S.
    bool Tangent(const std::vector<double>& X, int Held, std::vector<double>& dX) const {
        const int m = Size();
        std::vector<double> J(m * m);
        if (!Jacobian(X, Held, J)) return false;
        dX.assign(m, 0);
        dX[m - 1] = 1;
        return SolveLinear(J, dX, m);
    }

    // The Jacobian by central differences, whose error stays small against
    // the near-singular system close to the critical point; the last row
    // holds the variable held fixed.
    bool Jacobian(const std::vector<double>& X, int Held, std::vector<double>& J) const {
        const int m = Size();
        std::vector<double> up, down, Xc;
        for (int c = 0; c < m; ++c) {
            const double h = 1e-6 * std::max(1.0, std::fabs(X[c]));
            Xc = X;
            Xc[c] += h;
            if (!Residuals(Xc, up)) return false;
            Xc[c] = X[c] - h;
            if (!Residuals(Xc, down)) return false;
            for (int r = 0; r < m - 1; ++r)
                J[r * m + c] = (up[r] - down[r]) / (2 * h);
            J[(m - 1) * m + c] = c == Held ? 1 : 0;
        }
        return true;
    }

    static bool SolveLinear(std::vector<double>& A, std::vector<double>& b, int m) {
        for (int c = 0; c < m; ++c) {
            int piv = c;
            for (int r = c + 1; r < m; ++r)
                if (std::fabs(A[r * m + c]) > std::fabs(A[piv * m + c])) piv = r;
            if (!(std::fabs(A[piv * m + c]) > 1e-300)) return false;
            if (piv != c) {
                for (int k = 0; k < m; ++k)
                    std::swap(A[c * m + k], A[piv * m + k]);
                std::swap(b[c], b[piv]);
            }
            for (int r = c + 1; r < m; ++r) {
                const double f = A[r * m + c] / A[c * m + c];
                if (f == 0) continue;
                for (int k = c; k < m; ++k)
                    A[r * m + k] -= f * A[c * m + k];
                b[r] -= f * b[c];
            }
        }
        for (int c = m - 1; c >= 0; --c) {
            double s = b[c];
            for (int k = c + 1; k < m; ++k)
                s -= A[c * m + k] * b[k];
            b[c] = s / A[c * m + c];
        }
        for (double v : b)
            if (!std::isfinite(v)) return false;
        return true;
    }

    tEnvelopePoint Point(const std::vector<double>& X, bool FeedIsVapour) const {
        tEnvelopePoint p;
        const int n = fN;
        p.T = std::exp(X[n]);
        p.P = std::exp(X[n + 1]);
        double w[cN], sum = 0;
        for (int i = 0; i < n; ++i)
            sum += w[i] = fMix.x[i] * std::exp(X[i]);
        tFractions feed{}, inc{};
        for (int i = 0; i < n; ++i) {
            feed[fMix.Idx[i]] = fMix.x[i];
            inc[fMix.Idx[i]] = w[i] / sum;
        }
        const double Df = std::exp(X[n + 2]), Di = std::exp(X[n + 3]);
        if (FeedIsVapour) {
            p.Y = feed, p.X = inc, p.DV = Df, p.DL = Di;
        } else {
            p.X = feed, p.Y = inc, p.DL = Df, p.DV = Di;
        }
        return p;
    }

    bool Exhausted() const { return fSpent > cBudget; }
    // A fresh budget for the few exact points after the tracing.
    void RenewBudget() const { fSpent = 0; }

private:
    // Newton steps of one envelope: a mixture on which the tracing keeps
    // failing ends in seconds rather than minutes.
    static constexpr int cBudget = 2000;
    const tMixture& fMix;
    int fN;
    mutable int fSpent = 0;
};

// A start on the dew line at P: the temperature where the feed as vapour
// is in equilibrium with a trace of liquid, by successive substitution of
// the liquid and a secant search on 1/T.
bool DewStart(const tMixture& m, double P, double TMin, std::vector<double>& X) {
    const int n = m.N;
    // Wilson's dew temperature as the first guess.
    auto wilsonSum = [&](double T) {
        double s = 0;
        for (int i = 0; i < n; ++i)
            s += m.x[i] / std::exp(LnKWilson(m.Idx[i], T, P));
        return s - 1;
    };
    double lo = std::max(TMin, 20.0), hi = 1500;
    if (wilsonSum(lo) < 0) return false; // all vapour even at the lowest temperature
    for (int it = 0; it < 100; ++it) {
        const double mid = (lo + hi) / 2;
        (wilsonSum(mid) > 0 ? lo : hi) = mid;
    }
    double T = (lo + hi) / 2;
    double lnK[cN]; // ln(x/y) of the liquid against the feed vapour
    for (int i = 0; i < n; ++i)
        lnK[i] = -LnKWilson(m.Idx[i], T, P);
    double Df = 0, Di = 0;
    auto sumAt = [&](double t, double& s) {
        // A few substitutions of the liquid at t; s = sum of x before normalising.
        double lv[cN], ll[cN], xl[cN];
        if (!LnPhiAt(m, m.x, t, P, tRoot::Vapour, lv, Df)) return false;
        for (int k = 0; k < 30; ++k) {
            double sum = 0;
            for (int i = 0; i < n; ++i)
                sum += xl[i] = m.x[i] * std::exp(std::clamp(lnK[i], -700.0, 700.0));
            for (int i = 0; i < n; ++i)
                xl[i] /= sum;
            if (!LnPhiAt(m, xl, t, P, tRoot::Liquid, ll, Di)) return false;
            double diff = 0;
            for (int i = 0; i < n; ++i) {
                const double v = lv[i] - ll[i];
                diff = std::max(diff, std::fabs(v - lnK[i]));
                lnK[i] = v;
            }
            if (diff < 1e-9) break;
        }
        s = 0;
        for (int i = 0; i < n; ++i)
            s += m.x[i] * std::exp(lnK[i]);
        return true;
    };
    // Secant on 1/T for ln(sum x) = 0.
    double t0 = T, s0 = 0;
    if (!sumAt(t0, s0)) return false;
    double t1 = T * 1.02, s1 = 0;
    if (!sumAt(t1, s1)) return false;
    for (int it = 0; it < 60 && std::fabs(std::log(s1)) > 1e-10; ++it) {
        const double f0 = std::log(s0), f1 = std::log(s1);
        if (f1 == f0) break;
        double u = 1 / t1 - f1 * (1 / t1 - 1 / t0) / (f1 - f0);
        double t2 = 1 / u;
        if (!(t2 > 0) || !std::isfinite(t2)) t2 = t1 * (f1 > 0 ? 1.1 : 0.9);
        t2 = std::clamp(t2, t1 * 0.7, t1 * 1.3);
        double s2 = 0;
        if (!sumAt(t2, s2)) return false;
        t0 = t1, s0 = s1, t1 = t2, s1 = s2;
    }
    X.assign(n + 4, 0);
    for (int i = 0; i < n; ++i)
        X[i] = lnK[i];
    X[n] = std::log(t1);
    X[n + 1] = std::log(P);
    X[n + 2] = std::log(Df);
    X[n + 3] = std::log(Di);
    return true;
}

} // namespace

std::vector<tEnvelopePoint> Envelope(const tMixture& m, const tEnvelopeRequest& q) {
    std::vector<tEnvelopePoint> out;
    if (m.N < 2) return out;
    const int n = m.N;
    tEnvelopeSystem sys(m);
    std::vector<double> X;
    if (!DewStart(m, q.PStart, q.TMin, X)) return out;
    int iters = 0;
    if (!sys.Solve(X, sys.IP(), iters)) return out;

    // The traced points, each with the side it lies on.
    std::vector<std::vector<double>> xs{X};
    std::vector<bool> dewSide{true};
    bool dew = true;
    int held = sys.IP();
    double h = 0.1;
    std::vector<double> dirPrev;
    const int maxTraced = std::max(10, q.MaxPoints - 40);
    int critAt = -1, critK = 0;
    double critT = 0, critP = 0;
    while (int(xs.size()) < maxTraced && !sys.Exhausted()) {
        const std::vector<double>& Xc = xs.back();
        std::vector<double> t;
        if (!sys.Tangent(Xc, held, t)) break;
        // The unknown that changes most leads, among ln K, ln T and ln P.
        int lead = 0;
        for (int k = 1; k <= n + 1; ++k)
            if (std::fabs(t[k]) > std::fabs(t[lead])) lead = k;
        double kmax = 0;
        int kArg = 0;
        for (int i = 0; i < n; ++i)
            if (std::fabs(Xc[i]) > kmax) kmax = std::fabs(Xc[i]), kArg = i;
        // Close to the critical point ln K leads, so that the search cannot
        // fall onto the trivial solution of equal phases.
        if (kmax < 0.3) lead = kArg;
        const double tl = t[lead];
        if (!(std::fabs(tl) > 0)) break;
        std::vector<double> dir(t.size());
        for (std::size_t k = 0; k < t.size(); ++k)
            dir[k] = t[k] / tl;
        double sign = 1;
        if (!dirPrev.empty()) {
            double dot = 0;
            for (std::size_t k = 0; k < dir.size(); ++k)
                dot += dir[k] * dirPrev[k];
            if (dot < 0) sign = -1;
        } else {
            // The first step goes up in pressure.
            sign = dir[sys.IP()] >= 0 ? 1 : -1;
        }
        bool stepped = false;
        std::vector<double> Xn;
        for (int attempt = 0; attempt < 10 && !stepped; ++attempt) {
            // Limit the step so that no ln K, ln T or ln P moves too far.
            double limit = h;
            for (int k = 0; k <= n + 1; ++k) {
                // Close to the critical point ln K moves in small steps, so
                // that the point where it changes sign is met closely.
                const double cap = k == sys.IT()   ? 0.05
                                   : k == sys.IP() ? 0.3
                                   : kmax < 0.3    ? 0.1
                                                   : 1.0;
                if (std::fabs(dir[k]) * limit > cap) limit = cap / std::fabs(dir[k]);
            }
            double dS = sign * limit;
            // Step over the critical point rather than onto it.
            if (lead < n && std::fabs(Xc[lead]) < std::fabs(dS) &&
                (Xc[lead] + dS) * Xc[lead] < 0)
                dS = -2 * Xc[lead];
            Xn = Xc;
            for (std::size_t k = 0; k < Xn.size(); ++k)
                Xn[k] += dir[k] * dS;
            if (sys.Solve(Xn, lead, iters)) {
                stepped = true;
                if (iters <= 3) h = std::min(h * 1.6, 1.0);
                if (iters > 6) h *= 0.6;
            } else {
                h *= 0.4;
            }
        }
        if (!stepped) break;
        // The critical point lies where every ln K changes sign.
        if (Xn[kArg] * Xc[kArg] < 0 && critAt < 0) {
            const double f = Xc[kArg] / (Xc[kArg] - Xn[kArg]);
            critT = std::exp(Xc[n] + f * (Xn[n] - Xc[n]));
            critP = std::exp(Xc[n + 1] + f * (Xn[n + 1] - Xc[n + 1]));
            critAt = int(xs.size()) - 1;
            critK = kArg;
            dew = false;
        }
        dirPrev.assign(dir.begin(), dir.end());
        for (double& v : dirPrev)
            v *= sign;
        held = lead;
        const double T = std::exp(Xn[n]), P = std::exp(Xn[n + 1]);
        if (P > q.PMax || T < q.TMin || T > 2000) break;
        xs.push_back(Xn);
        dewSide.push_back(dew);
        if (!dew && P < q.PStart) break;
    }

    // A fresh budget for the few exact points after the tracing.
    sys.RenewBudget();

    // The traced points as the list, special points after the point they follow.
    struct tExtra {
        int After;
        tEnvelopePoint Point;
    };
    std::vector<tExtra> extras;
    auto at = [&](int k) { return sys.Point(xs[k], dewSide[k]); };
    const int count = int(xs.size());
    if (critAt >= 0 && critAt + 1 < count) {
        // Two points close on either side, where T and p are nearly linear
        // in ln K, give the critical point closer than the traced pair.
        const std::vector<double>& a = xs[critAt];
        const std::vector<double>& b = xs[critAt + 1];
        double T2[2], P2[2];
        bool ok = true;
        for (int side = 0; side < 2 && ok; ++side) {
            const double target = (side == 0 ? 1 : -1) * 0.005 * (a[critK] > 0 ? 1 : -1);
            const double f = (target - a[critK]) / (b[critK] - a[critK]);
            std::vector<double> X(a.size());
            for (std::size_t i = 0; i < X.size(); ++i)
                X[i] = a[i] + f * (b[i] - a[i]);
            X[critK] = target;
            int it = 0;
            ok = sys.Solve(X, critK, it);
            T2[side] = std::exp(X[n]);
            P2[side] = std::exp(X[n + 1]);
        }
        if (ok) {
            critT = (T2[0] + T2[1]) / 2;
            critP = (P2[0] + P2[1]) / 2;
        }
    }
    if (critAt >= 0) {
        tEnvelopePoint c = at(critAt);
        c.T = critT;
        c.P = critP;
        c.Kind = 1;
        extras.push_back({critAt, c});
    }
    // Highest temperature and pressure from a parabola through the highest
    // traced point and its neighbours.
    // The highest temperature (pressure) solved along the curve: the vertex
    // of the parabola through the highest traced point and its neighbours,
    // as a function of the pressure (temperature), solved with that value
    // held, then the parabola through the best three again, a few times.
    auto extremum = [&](bool ofT, int kind) {
        const int value = ofT ? n : n + 1, along = ofT ? n + 1 : n;
        int best = 0;
        for (int k = 1; k < count; ++k)
            if (xs[k][value] > xs[best][value]) best = k;
        tEnvelopePoint p = at(best);
        if (best > 0 && best + 1 < count) {
            std::vector<std::vector<double>> pts{xs[best - 1], xs[best], xs[best + 1]};
            const double span = std::fabs(xs[best + 1][along] - xs[best - 1][along]);
            for (int round = 0; round < 6; ++round) {
                std::sort(pts.begin(), pts.end(), [&](const auto& l, const auto& r) {
                    return l[along] < r[along];
                });
                const auto &l = pts[0], &m = pts[1], &r = pts[2];
                const double d1 = (m[value] - l[value]) / (m[along] - l[along]);
                const double d2 = (r[value] - m[value]) / (r[along] - m[along]);
                const double curv = (d2 - d1) / (r[along] - l[along]);
                if (!(curv < 0)) break;
                const double u = (l[along] + m[along]) / 2 - d1 / (2 * curv);
                if (!(u > l[along] && u < r[along])) break;
                // Start between the two traced points around u.
                const auto& lo = u < m[along] ? l : m;
                const auto& hi = u < m[along] ? m : r;
                const double f = (u - lo[along]) / (hi[along] - lo[along]);
                std::vector<double> X(lo.size());
                for (std::size_t i = 0; i < X.size(); ++i)
                    X[i] = lo[i] + f * (hi[i] - lo[i]);
                int it = 0;
                if (!sys.Solve(X, along, it)) break;
                // A solution far from the neighbours is another branch.
                if (std::fabs(X[value] - m[value]) > 0.05 || std::fabs(X[along] - u) > span) break;
                // The new point replaces the lowest of the three.
                auto worst = std::min_element(pts.begin(), pts.end(), [&](const auto& x, const auto& y) {
                    return x[value] < y[value];
                });
                const bool settled = std::fabs(X[value] - m[value]) < 1e-10;
                *worst = X;
                if (settled) break;
            }
            const auto top = std::max_element(pts.begin(), pts.end(), [&](const auto& x, const auto& y) {
                return x[value] < y[value];
            });
            p = sys.Point(*top, dewSide[best]);
        }
        p.Kind = kind;
        extras.push_back({best, p});
    };
    if (count >= 2) {
        extremum(true, 2);
        extremum(false, 3);
        // Of a nearly pure fluid the highest points may lie between the
        // traced ones at the critical point itself.
        if (critAt >= 0)
            for (tExtra& e : extras)
                if ((e.Point.Kind == 2 && e.Point.T < critT) || (e.Point.Kind == 3 && e.Point.P < critP)) {
                    e.Point.T = critT;
                    e.Point.P = critP;
                }
        int lowT = 0, lowP = 0;
        for (int k = 1; k < count; ++k) {
            if (xs[k][n] < xs[lowT][n]) lowT = k;
            if (xs[k][n + 1] < xs[lowP][n + 1]) lowP = k;
        }
        tEnvelopePoint a = at(lowT);
        a.Kind = 5;
        extras.push_back({lowT, a});
        tEnvelopePoint b = at(lowP);
        b.Kind = 6;
        extras.push_back({lowP, b});
    }
    // The points at the requested temperature and pressure, solved exactly.
    // Equal phases solve the equations at every temperature and pressure:
    // such a solution is no point of the envelope, nor is one that Newton's
    // method found outside the pair of traced points around the crossing.
    auto isEnvelopePoint = [&](const std::vector<double>& X, int k) {
        double lnK = 0;
        for (int i = 0; i < n; ++i)
            lnK = std::max(lnK, std::fabs(X[i]));
        const double lo = std::min(xs[k][n], xs[k + 1][n]), hi = std::max(xs[k][n], xs[k + 1][n]);
        return lnK > 1e-6 && X[n] >= lo - 1e-9 && X[n] <= hi + 1e-9;
    };
    auto crossings = [&](int index, double value, int kind) {
        if (!(value > 0)) return;
        const double target = std::log(value);
        for (int k = 0; k + 1 < count; ++k) {
            const double a = xs[k][index] - target, b = xs[k + 1][index] - target;
            if (!(a * b <= 0) || (a == 0 && b == 0)) continue;
            if (b == 0 && k + 2 < count) continue; // met by the next pair
            const double f = a / (a - b);
            std::vector<double> Xi(xs[k].size());
            for (std::size_t c = 0; c < Xi.size(); ++c)
                Xi[c] = xs[k][c] + f * (xs[k + 1][c] - xs[k][c]);
            Xi[index] = target;
            int it = 0;
            bool found = sys.Solve(Xi, index, it) && isEnvelopePoint(Xi, k);
            // A pair far apart (the step over the critical point) gives no
            // start close enough: the crossing is followed from either end
            // in small steps of the held value.
            for (int end = k; !found && end <= k + 1; ++end) {
                Xi = xs[end];
                const double from = Xi[index];
                constexpr int cSteps = 16;
                bool on = true;
                for (int step = 1; on && step <= cSteps; ++step) {
                    Xi[index] = from + (target - from) * step / cSteps;
                    on = sys.Solve(Xi, index, it);
                }
                found = on && isEnvelopePoint(Xi, k);
            }
            if (!found) continue;
            tEnvelopePoint p = sys.Point(Xi, dewSide[k + 1] && dewSide[k]);
            p.Kind = kind;
            extras.push_back({k, p});
        }
    };
    crossings(n, q.T, 7);
    crossings(n + 1, q.P, 8);

    std::stable_sort(extras.begin(), extras.end(),
                     [](const tExtra& a, const tExtra& b) { return a.After < b.After; });
    std::size_t e = 0;
    for (int k = 0; k < count && int(out.size()) < q.MaxPoints; ++k) {
        out.push_back(at(k));
        while (e < extras.size() && extras[e].After == k && int(out.size()) < q.MaxPoints)
            out.push_back(extras[e++].Point);
    }
    return out;
}

} // namespace Gerg
