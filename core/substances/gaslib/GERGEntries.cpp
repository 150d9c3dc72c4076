// The entry points of "Users4.CDS", as the GERG engine binds them by name:
// C functions, every argument by reference, the 21 fractions in the
// program's composition order after the state arguments.
//
//   DOTPX, HOTPX, SOTPX, ZOTPX, CPOTPX, CVOTPX, CAPOTPX (t, p, x, iPTyp, iUnit)
//   WOTPX (t, p, x, iPTyp)
//   FMASOTPX, FRACOTPX (t, p, x): vapour fraction by mass and by moles, 0 ... 1
//   TOHPX, TOSPX (h or s, p, x, iUnit): the temperature in K
//   XMOLOX (x): the molar mass in kg/kmol
//   STPFLASH (t, p, x, iUnit; out FRAC, HTOT, STOT, UTOT, VTOT, PROPTOT[24],
//             XL[21], XV[21], PROPL[24], PROPV[24], FUGL, FUGV, FUGAL, FUGAV)
//   SPHASENV (t, p, x, pStart, pmax, tmin, step, x; out np, ta[200], pa[200],
//             na[200], xa, ya, da [21][200])
//
// Units (iUnit 1, the only one offered): T in K, p in MPa, density in
// kg/m³, h, u, g, f in kJ/kg, s, cp, cv in kJ/(kg K), w in m/s, the
// Joule-Thomson coefficient in K/bar, dp/dT in bar/K, dp/drho in bar m³/kg,
// drho/dT in kg/(m³ K), fugacities in MPa.
//
// iPTyp picks the density root of the homogeneous mixture at (t, p): 0 the
// stable one (the lower Gibbs energy where two exist), 1 the liquid-like,
// 2 the vapour-like (where the state has a single root, each of them gives
// that one); these functions do not split the mixture. The flash,
// the vapour fractions and TOHPX, TOSPX do: a state inside the phase
// envelope is the equilibrium of a liquid and a vapour.
//
// Property vectors (24 places): 0 T, 1 p, 2 Z, 3 M, 4 rho, 5 h, 6 s, 7 u,
// 8 cp, 9 cv, 10 w, 11 kappa, 12 Joule-Thomson coefficient, 13 dp/dT,
// 15 dp/drho, 16 g, 17 drho/dT, 18 f, 19 the molar density in mol/dm³; the
// other places and a vector without a phase hold -97777. The whole mixture
// of two phases has -95555 in places 8 to 15 and 17 (no such derivative of
// the mixture). xa and ya of the envelope hold the liquid and vapour
// compositions of each point, da the liquid (index 0) and vapour (index 1)
// densities in kg/m³; the kinds na: 0 an ordinary point, 1 the critical
// point, 2 the highest temperature, 3 the highest pressure, 5 the lowest
// temperature, 6 the lowest pressure, 7 a point at t, 8 a point at p.
//
// No result: -99991 an input missing or outside 60 ... 900 K (T) or
// 0 ... 100 MPa (p), -99992 no density root of the kind asked for,
// -99993 a search that did not settle, -99994 a unit other than 1.
#include "core/substances/gaslib/GasEntryArgs.h"
#include "core/substances/gaslib/Gerg2008.h"
#include "core/substances/gaslib/GergPhases.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double cBadInput = -99991, cNoRoot = -99992, cNoSolution = -99993, cBadUnit = -99994;
constexpr double cNoVector = -97777, cTwoPhase = -95555;
constexpr double cTMin = 60, cTMax = 900, cPMax = 100; // K, MPa

// Program order from the tables' order.
constexpr int cToTable[21] = {0, 1, 2, 3, 4, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};

bool SameFractions(const GasLib::tTableFractions& a, const GasLib::tTableFractions& b) {
    return std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

struct tLastMixture {
    bool Valid = false, Ok = false;
    GasLib::tTableFractions x{};
    Gerg::tMixture Mix;
};
thread_local tLastMixture gMix;

const Gerg::tMixture* MixtureOf(double* const (&X)[21]) {
    GasLib::tTableFractions x;
    if (!GasLib::TableOrder(X, x)) return nullptr;
    if (!gMix.Valid || !SameFractions(gMix.x, x)) {
        gMix.Valid = true;
        gMix.x = x;
        gMix.Ok = Gerg::MakeMixture(x, gMix.Mix);
    }
    return gMix.Ok ? &gMix.Mix : nullptr;
}

bool InRange(const double* t, const double* p) {
    return t && p && *t >= cTMin && *t <= cTMax && *p > 0 && *p <= cPMax;
}

// The homogeneous state of the last (T, p, composition, root).
struct tLastState {
    bool Valid = false, Ok = false;
    double T = 0, P = 0;
    int Root = 0;
    GasLib::tTableFractions x{};
    Gerg::tState State;
};
thread_local tLastState gState;

// The state, or the reason there is none.
const Gerg::tState* StateOf(double* t, double* p, double* const (&X)[21], int32_t* iPTyp,
                            double& Fail) {
    Fail = cBadInput;
    if (!InRange(t, p)) return nullptr;
    const Gerg::tMixture* mix = MixtureOf(X);
    if (!mix) return nullptr;
    const int root = iPTyp ? *iPTyp : 0;
    if (root < 0 || root > 2) return nullptr;
    if (!gState.Valid || gState.T != *t || gState.P != *p || gState.Root != root ||
        !SameFractions(gState.x, gMix.x)) {
        gState.Valid = true;
        gState.T = *t;
        gState.P = *p;
        gState.Root = root;
        gState.x = gMix.x;
        const Gerg::tRoot kind = root == 1   ? Gerg::tRoot::Liquid
                                 : root == 2 ? Gerg::tRoot::Vapour
                                             : Gerg::tRoot::Stable;
        double D = 0;
        gState.Ok = Gerg::Density(*mix, *t, *p * 1000, kind, D) && D > 0;
        if (gState.Ok) gState.State = Gerg::Properties(*mix, *t, D);
    }
    Fail = cNoRoot;
    return gState.Ok ? &gState.State : nullptr;
}

double Finite(double v) {
    return std::isfinite(v) ? v : cNoSolution;
}

// The vector of a homogeneous state of the molar mass M (g/mol).
void FillVector(double* V, const Gerg::tState& s, double M) {
    std::fill(V, V + 24, cNoVector);
    V[0] = s.T;
    V[1] = s.P / 1000;
    V[2] = s.Z;
    V[3] = M;
    V[4] = s.D * M;
    V[5] = s.H / M;
    V[6] = s.S / M;
    V[7] = s.U / M;
    V[8] = s.Cp / M;
    V[9] = s.Cv / M;
    V[10] = s.W;
    V[11] = s.Kappa;
    V[12] = s.JT * 100;
    V[13] = s.dPdT / 100;
    V[15] = s.dPdD / M / 100;
    V[16] = s.G / M;
    V[17] = -s.dPdT / s.dPdD * M;
    V[18] = s.A / M;
    V[19] = s.D;
    for (int i = 0; i < 24; ++i)
        if (!std::isfinite(V[i])) V[i] = cNoSolution;
}

double MolarMass(const GasLib::tTableFractions& x) {
    Gerg::tMixture m;
    return Gerg::MakeMixture(x, m) ? m.M : 0;
}

// The flash and its summary of the last (T, p, composition).
struct tFlashResult {
    bool Ok = false;
    double Frac = 1, FracMass = 1;   // vapour fractions
    double H = 0, S = 0, U = 0, V = 0; // of the whole mixture, per kg
    double All[24], Liq[24], Gas[24];
    GasLib::tTableFractions XL{}, XV{};
    double FugL[21], FugV[21], PhiL[21], PhiV[21];
};

struct tLastFlash {
    bool Valid = false;
    double T = 0, P = 0;
    GasLib::tTableFractions x{};
    tFlashResult R;
};
thread_local tLastFlash gFlash;

void Fugacities(const Gerg::tMixture& m, const GasLib::tTableFractions& w, double T, double D,
                double P, double* Fug, double* Phi) {
    Gerg::tMixture mw;
    std::fill(Fug, Fug + 21, 0.0);
    std::fill(Phi, Phi + 21, 0.0);
    GasLib::tTableFractions f{};
    for (int k = 0; k < m.N; ++k)
        f[m.Idx[k]] = std::max(w[m.Idx[k]], 1e-250);
    if (!Gerg::MakeMixture(f, mw)) return;
    double lnphi[21], Z = 0;
    Gerg::LnPhi(mw, T, D, lnphi, Z);
    for (int k = 0; k < mw.N; ++k) {
        const int i = mw.Idx[k];
        Phi[i] = std::exp(lnphi[k]);
        Fug[i] = w[i] * Phi[i] * P / 1000;
    }
}

const tFlashResult* FlashOf(double T, double P, const Gerg::tMixture& m) {
    if (gFlash.Valid && gFlash.T == T && gFlash.P == P && SameFractions(gFlash.x, gMix.x))
        return gFlash.R.Ok ? &gFlash.R : nullptr;
    gFlash.Valid = true;
    gFlash.T = T;
    gFlash.P = P;
    gFlash.x = gMix.x;
    tFlashResult& r = gFlash.R;
    r = tFlashResult{};
    std::fill(r.All, r.All + 24, cNoVector);
    std::fill(r.Liq, r.Liq + 24, cNoVector);
    std::fill(r.Gas, r.Gas + 24, cNoVector);
    const Gerg::tFlash f = Gerg::Flash(m, T, P * 1000);
    if (!f.Ok) return nullptr;
    r.Ok = true;
    if (!f.TwoPhase) {
        const Gerg::tState s = Gerg::Properties(m, T, f.D);
        FillVector(r.All, s, m.M);
        std::copy(r.All, r.All + 24, f.Vapour ? r.Gas : r.Liq);
        r.Frac = r.FracMass = f.Vapour ? 1 : 0;
        r.H = s.H / m.M;
        r.S = s.S / m.M;
        r.U = s.U / m.M;
        r.V = 1 / (s.D * m.M);
        (f.Vapour ? r.XV : r.XL) = m.Full;
        double* fug = f.Vapour ? r.FugV : r.FugL;
        double* phi = f.Vapour ? r.PhiV : r.PhiL;
        Fugacities(m, m.Full, T, f.D, P * 1000, fug, phi);
        return &r;
    }
    Gerg::tMixture ml, mv;
    Gerg::MakeMixture(f.X, ml);
    Gerg::MakeMixture(f.Y, mv);
    const Gerg::tState sl = Gerg::Properties(ml, T, f.DL), sv = Gerg::Properties(mv, T, f.DV);
    FillVector(r.Liq, sl, ml.M);
    FillVector(r.Gas, sv, mv.M);
    const double mV = f.Beta * mv.M, mL = (1 - f.Beta) * ml.M;
    const double q = mV / (mV + mL); // vapour mass fraction
    r.Frac = f.Beta;
    r.FracMass = q;
    r.H = q * sv.H / mv.M + (1 - q) * sl.H / ml.M;
    r.S = q * sv.S / mv.M + (1 - q) * sl.S / ml.M;
    r.U = q * sv.U / mv.M + (1 - q) * sl.U / ml.M;
    r.V = q / (sv.D * mv.M) + (1 - q) / (sl.D * ml.M);
    const double molarD = 1 / (f.Beta / f.DV + (1 - f.Beta) / f.DL);
    std::fill(r.All, r.All + 24, cNoVector);
    r.All[0] = T;
    r.All[1] = P;
    r.All[2] = P * 1000 / (molarD * 8.314472 * T);
    r.All[3] = m.M;
    r.All[4] = 1 / r.V;
    r.All[5] = r.H;
    r.All[6] = r.S;
    r.All[7] = r.U;
    for (int k : {8, 9, 10, 11, 12, 13, 14, 15, 17})
        r.All[k] = cTwoPhase;
    r.All[16] = q * sv.G / mv.M + (1 - q) * sl.G / ml.M;
    r.All[18] = q * sv.A / mv.M + (1 - q) * sl.A / ml.M;
    r.All[19] = molarD;
    r.XL = f.X;
    r.XV = f.Y;
    Fugacities(m, f.X, T, f.DL, P * 1000, r.FugL, r.PhiL);
    Fugacities(m, f.Y, T, f.DV, P * 1000, r.FugV, r.PhiV);
    return &r;
}

// The temperature (K) at p (MPa) where the whole mixture's h (Enthalpy) or s
// is Target, searched in 60 ... 900 K; 0 when there is none.
double TemperatureOf(const Gerg::tMixture& m, double P, double Target, bool Enthalpy) {
    auto value = [&](double T, double& v) {
        const tFlashResult* r = FlashOf(T, P, m);
        if (!r) return false;
        v = (Enthalpy ? r->H : r->S) - Target;
        return std::isfinite(v);
    };
    double lo = cTMin, hi = cTMax, flo = 0, fhi = 0;
    if (!value(lo, flo) || !value(hi, fhi)) return 0;
    if (flo > 0 || fhi < 0) return 0;
    if (flo == 0) return lo;
    if (fhi == 0) return hi;
    // Illinois regula falsi, started near a typical state.
    double a = lo, fa = flo, b = hi, fb = fhi;
    double t = 300, ft = 0;
    if (!value(t, ft)) return 0;
    (ft > 0 ? b : a) = t;
    (ft > 0 ? fb : fa) = ft;
    int side = 0;
    for (int it = 0; it < 100; ++it) {
        double c = b - fb * (b - a) / (fb - fa);
        if (!(c > a && c < b)) c = (a + b) / 2;
        double fc = 0;
        if (!value(c, fc)) return 0;
        if (fc == 0 || std::fabs(b - a) < 1e-10 * c) return c;
        if ((fc > 0) == (fb > 0)) {
            b = c;
            fb = fc;
            if (side == -1) fa /= 2;
            side = -1;
        } else {
            a = c;
            fa = fc;
            if (side == 1) fb /= 2;
            side = 1;
        }
        if (std::fabs(b - a) < 1e-10 * c) return (a + b) / 2;
    }
    return 0;
}

} // namespace

#define GERG_STATE_ENTRY(Name, Expr)                                                               \
    GASLIB_EXPORT double Name(double* t, double* p, GASLIB_X21_PARAMS, int32_t* iPTyp,             \
                              int32_t* iUnit) {                                                    \
        if (iUnit && *iUnit != 1) return cBadUnit;                                                 \
        double* const X[21] = {GASLIB_X21_ARGS};                                                   \
        double fail = 0;                                                                           \
        const Gerg::tState* s = StateOf(t, p, X, iPTyp, fail);                                     \
        if (!s) return fail;                                                                       \
        const double M = gMix.Mix.M;                                                               \
        (void)M;                                                                                   \
        return Finite(Expr);                                                                       \
    }

GERG_STATE_ENTRY(DOTPX, s->D * M)
GERG_STATE_ENTRY(HOTPX, s->H / M)
GERG_STATE_ENTRY(SOTPX, s->S / M)
GERG_STATE_ENTRY(ZOTPX, s->Z)
GERG_STATE_ENTRY(CPOTPX, s->Cp / M)
GERG_STATE_ENTRY(CVOTPX, s->Cv / M)
GERG_STATE_ENTRY(CAPOTPX, s->Kappa)
#undef GERG_STATE_ENTRY

GASLIB_EXPORT double WOTPX(double* t, double* p, GASLIB_X21_PARAMS, int32_t* iPTyp) {
    double* const X[21] = {GASLIB_X21_ARGS};
    double fail = 0;
    const Gerg::tState* s = StateOf(t, p, X, iPTyp, fail);
    return s ? Finite(s->W) : fail;
}

GASLIB_EXPORT double XMOLOX(GASLIB_X21_PARAMS) {
    double* const X[21] = {GASLIB_X21_ARGS};
    const Gerg::tMixture* m = MixtureOf(X);
    return m ? m->M : cBadInput;
}

GASLIB_EXPORT double FMASOTPX(double* t, double* p, GASLIB_X21_PARAMS) {
    double* const X[21] = {GASLIB_X21_ARGS};
    if (!InRange(t, p)) return cBadInput;
    const Gerg::tMixture* m = MixtureOf(X);
    if (!m) return cBadInput;
    const tFlashResult* r = FlashOf(*t, *p, *m);
    return r ? r->FracMass : cNoSolution;
}

GASLIB_EXPORT double FRACOTPX(double* t, double* p, GASLIB_X21_PARAMS) {
    double* const X[21] = {GASLIB_X21_ARGS};
    if (!InRange(t, p)) return cBadInput;
    const Gerg::tMixture* m = MixtureOf(X);
    if (!m) return cBadInput;
    const tFlashResult* r = FlashOf(*t, *p, *m);
    return r ? r->Frac : cNoSolution;
}

GASLIB_EXPORT double TOHPX(double* h, double* p, GASLIB_X21_PARAMS, int32_t* iUnit) {
    if (iUnit && *iUnit != 1) return cBadUnit;
    double* const X[21] = {GASLIB_X21_ARGS};
    if (!h || !p || !std::isfinite(*h) || !(*p > 0 && *p <= cPMax)) return cBadInput;
    const Gerg::tMixture* m = MixtureOf(X);
    if (!m) return cBadInput;
    const double T = TemperatureOf(*m, *p, *h, true);
    return T > 0 ? T : cNoSolution;
}

GASLIB_EXPORT double TOSPX(double* s, double* p, GASLIB_X21_PARAMS, int32_t* iUnit) {
    if (iUnit && *iUnit != 1) return cBadUnit;
    double* const X[21] = {GASLIB_X21_ARGS};
    if (!s || !p || !std::isfinite(*s) || !(*p > 0 && *p <= cPMax)) return cBadInput;
    const Gerg::tMixture* m = MixtureOf(X);
    if (!m) return cBadInput;
    const double T = TemperatureOf(*m, *p, *s, false);
    return T > 0 ? T : cNoSolution;
}

GASLIB_EXPORT void STPFLASH(double* t, double* p, GASLIB_X21_PARAMS, int32_t* iUnit, double* FRAC,
                            double* HTOT, double* STOT, double* UTOT, double* VTOT,
                            double* PROPTOT, double* XL, double* XV, double* PROPL, double* PROPV,
                            double* FUGL, double* FUGV, double* FUGAL, double* FUGAV) {
    double* const X[21] = {GASLIB_X21_ARGS};
    auto put = [](double* v, double value) {
        if (v) *v = value;
    };
    auto vector = [](double* v, const double* from) {
        if (v) std::copy(from, from + 24, v);
    };
    double none[24];
    std::fill(none, none + 24, cNoVector);
    vector(PROPTOT, none);
    vector(PROPL, none);
    vector(PROPV, none);
    for (double* v : {FRAC, HTOT, STOT, UTOT, VTOT})
        put(v, cNoVector);
    if ((iUnit && *iUnit != 1) || !InRange(t, p)) return;
    const Gerg::tMixture* m = MixtureOf(X);
    if (!m) return;
    const tFlashResult* r = FlashOf(*t, *p, *m);
    if (!r) return;
    put(FRAC, r->Frac);
    put(HTOT, r->H);
    put(STOT, r->S);
    put(UTOT, r->U);
    put(VTOT, r->V);
    vector(PROPTOT, r->All);
    vector(PROPL, r->Liq);
    vector(PROPV, r->Gas);
    for (int i = 0; i < 21; ++i) {
        const int k = cToTable[i];
        if (XL) XL[i] = r->XL[k];
        if (XV) XV[i] = r->XV[k];
        if (FUGL) FUGL[i] = r->FugL[k];
        if (FUGV) FUGV[i] = r->FugV[k];
        if (FUGAL) FUGAL[i] = r->PhiL[k];
        if (FUGAV) FUGAV[i] = r->PhiV[k];
    }
}

GASLIB_EXPORT void SPHASENV(double* t, double* p, GASLIB_X21_PARAMS, double* pStart, double* pmax,
                            double* tmin, double* step, double* x, int32_t* np, double* ta,
                            double* pa, int32_t* na, double* xa, double* ya, double* da) {
    (void)step;
    (void)x;
    double* const X[21] = {GASLIB_X21_ARGS};
    if (np) *np = 0;
    if (!np || !ta || !pa || !na || !t || !p || !pStart || !pmax || !tmin) return;
    const Gerg::tMixture* m = MixtureOf(X);
    if (!m || !(*pStart > 0) || !(*pmax > *pStart) || !(*tmin > 0)) return;
    Gerg::tEnvelopeRequest q;
    q.T = *t;
    q.P = *p * 1000;
    q.PStart = *pStart * 1000;
    q.PMax = *pmax * 1000;
    q.TMin = std::max(*tmin, cTMin);
    q.MaxPoints = 200;
    const std::vector<Gerg::tEnvelopePoint> pts = Gerg::Envelope(*m, q);
    const int n = int(std::min<std::size_t>(pts.size(), 200));
    for (int k = 0; k < n; ++k) {
        const Gerg::tEnvelopePoint& e = pts[k];
        ta[k] = e.T;
        pa[k] = e.P / 1000;
        na[k] = e.Kind;
        for (int i = 0; i < 21; ++i) {
            const int c = cToTable[i];
            if (xa) xa[i * 200 + k] = e.X[c];
            if (ya) ya[i * 200 + k] = e.Y[c];
        }
        if (da) {
            da[k] = e.DL * MolarMass(e.X);
            da[200 + k] = e.DV * MolarMass(e.Y);
        }
    }
    *np = n;
}
