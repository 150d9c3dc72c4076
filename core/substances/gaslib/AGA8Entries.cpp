// The entry points of "aga8.CDS", as the AGA8 engine binds them by name: C
// functions returning a double, every argument a double by reference; the
// state ones take (T, p, x1 ... x21), the virial ones (T, x1 ... x21), the
// molar mass (x1 ... x21) and the critical-point ones a single argument.
//
// Inputs: T in K, p in MPa, the fractions of 1 (scaled to a sum of 1).
// Results: density in kg/m³; h, u, f (Helmholtz) and g (Gibbs) in kJ/kg;
// s, cp, cv in kJ/(kg K); w in m/s; dp/drho in bar m³/kg; dp/dT in bar/K;
// the Joule-Thomson coefficient in K/bar; B in m³/kg, C in m⁶/kg²; the
// molar mass in kg/kmol. -9999 stands for no result: a missing or negative
// input, fractions that do not sum to a positive number, or a density
// search that does not settle. The DETAIL equation gives no critical point
// of a mixture, so TCRIT, PCRIT and DCRIT always answer -9999.
//
// The library computes the gas state once per (T, p, composition) and each
// thread keeps its own last state, so the engine's one call per property
// costs one density search.
#include "core/substances/gaslib/Aga8Detail.h"
#include "core/substances/gaslib/GasEntryArgs.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double cNa = -9999;

struct tLast {
    bool Valid = false;
    double T = 0, P = 0;
    GasLib::tTableFractions x{};
    Aga8::tMixture Mix;
    bool Ok = false;
    Aga8::tState State;
};

bool SameFractions(const GasLib::tTableFractions& a, const GasLib::tTableFractions& b) {
    return std::memcmp(a.data(), b.data(), sizeof(double) * a.size()) == 0;
}

// The composition part of the last call, kept apart so that the virial and
// molar-mass entries reuse it too.
struct tLastMixture {
    bool Valid = false;
    bool Ok = false;
    GasLib::tTableFractions x{};
    Aga8::tMixture Mix;
};

thread_local tLastMixture gMix;
thread_local tLast gState;

const Aga8::tMixture* MixtureOf(double* const (&X)[21]) {
    GasLib::tTableFractions x;
    if (!GasLib::TableOrder(X, x)) return nullptr;
    if (!gMix.Valid || !SameFractions(gMix.x, x)) {
        gMix.Valid = true;
        gMix.x = x;
        gMix.Ok = Aga8::MakeMixture(x, gMix.Mix);
    }
    return gMix.Ok ? &gMix.Mix : nullptr;
}

// The state at T (K) and p (MPa), or null.
const Aga8::tState* StateOf(double* t, double* p, double* const (&X)[21]) {
    if (!t || !p) return nullptr;
    const double T = *t, P = *p;
    if (!(T > 0) || !(P >= 0) || !std::isfinite(T) || !std::isfinite(P)) return nullptr;
    const Aga8::tMixture* mix = MixtureOf(X);
    if (!mix) return nullptr;
    if (!gState.Valid || gState.T != T || gState.P != P || !SameFractions(gState.x, gMix.x)) {
        gState.Valid = true;
        gState.T = T;
        gState.P = P;
        gState.x = gMix.x;
        double D = 0;
        gState.Ok = Aga8::Density(*mix, T, P * 1000, D) && D > 0;
        if (gState.Ok) gState.State = Aga8::Properties(*mix, T, D);
    }
    return gState.Ok ? &gState.State : nullptr;
}

double Finite(double v) {
    return std::isfinite(v) ? v : cNa;
}

} // namespace

#define AGA8_STATE_ENTRY(Name, Expr)                                                               \
    GASLIB_EXPORT double Name(double* t, double* p, GASLIB_X21_PARAMS) {                           \
        double* const X[21] = {GASLIB_X21_ARGS};                                                   \
        const Aga8::tState* s = StateOf(t, p, X);                                                  \
        if (!s) return cNa;                                                                        \
        const double M = gMix.Mix.M;                                                               \
        (void)M;                                                                                   \
        return Finite(Expr);                                                                       \
    }

AGA8_STATE_ENTRY(DOX, s->D * M)
AGA8_STATE_ENTRY(HOX, s->H / M)
AGA8_STATE_ENTRY(SOX, s->S / M)
AGA8_STATE_ENTRY(UOX, s->U / M)
AGA8_STATE_ENTRY(FOX, s->A / M)
AGA8_STATE_ENTRY(GOX, s->G / M)
AGA8_STATE_ENTRY(CPOX, s->Cp / M)
AGA8_STATE_ENTRY(CVOX, s->Cv / M)
AGA8_STATE_ENTRY(WOX, s->W)
AGA8_STATE_ENTRY(CAPOX, s->Kappa)
// kPa/(mol/dm³) to bar/(kg/m³); kPa/K to bar/K; K/kPa to K/bar.
AGA8_STATE_ENTRY(DPDDOX, s->dPdD / M / 100)
AGA8_STATE_ENTRY(DPDTOX, s->dPdT / 100)
AGA8_STATE_ENTRY(RJTOX, s->JT * 100)
#undef AGA8_STATE_ENTRY

// dm³/mol to m³/kg is 1/M (g/mol).
GASLIB_EXPORT double BOX(double* t, GASLIB_X21_PARAMS) {
    double* const X[21] = {GASLIB_X21_ARGS};
    if (!t || !(*t > 0) || !std::isfinite(*t)) return cNa;
    const Aga8::tMixture* mix = MixtureOf(X);
    if (!mix) return cNa;
    double B = 0, C = 0;
    Aga8::Virial(*mix, *t, B, C);
    return Finite(B / mix->M);
}

GASLIB_EXPORT double COX(double* t, GASLIB_X21_PARAMS) {
    double* const X[21] = {GASLIB_X21_ARGS};
    if (!t || !(*t > 0) || !std::isfinite(*t)) return cNa;
    const Aga8::tMixture* mix = MixtureOf(X);
    if (!mix) return cNa;
    double B = 0, C = 0;
    Aga8::Virial(*mix, *t, B, C);
    return Finite(C / (mix->M * mix->M));
}

GASLIB_EXPORT double XMOLX(GASLIB_X21_PARAMS) {
    double* const X[21] = {GASLIB_X21_ARGS};
    const Aga8::tMixture* mix = MixtureOf(X);
    return mix ? mix->M : cNa;
}

GASLIB_EXPORT double TCRIT(double*) {
    return cNa;
}
GASLIB_EXPORT double PCRIT(double*) {
    return cNa;
}
GASLIB_EXPORT double DCRIT(double*) {
    return cNa;
}
