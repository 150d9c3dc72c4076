// The entry points of the property library, as the substance-library engine
// binds them by name: C functions, every argument a double by reference, the
// fluid number last (the air build has none: the engine calls air with the
// number -1 and passes none), the result a double (IVISCALC, ITCONCALC and
// ECODERUB: no argument, an integer result).
//
// Inputs: T in K, p in MPa, rho in kg/m³, h in kJ/kg, s in kJ/(kg K), the
// vapour fraction of DOTX 0 to 1 and of DOPX in percent. Results: p and
// fugacity in MPa, temperatures in K, vapour fractions 0 to 1; h, u, f, g in
// kJ/kg; s, cp, cv
// in kJ/(kg K); w in m/s; eta in Pa s; nu in m²/s; lambda in W/(m K);
// dp/dT in bar/K; dp/drho in bar m³/kg; drho/dT in kg/(m³ K); Joule-Thomson
// coefficient in K/bar; isothermal throttling coefficient in kJ/(kg bar);
// B in m³/kg, C in m⁶/kg²; M in kg/kmol; surface tension in N/m.
//
// A result that cannot be given is -9999 and ECODERUB then tells why: 0 when
// the property has no value there (in the two-phase region, a vapour
// fraction above Tc, or the second root of an entry ending in Z where there
// is only one), -10001 for an input outside the range (also an
// undefined or missing argument, and an enthalpy or entropy no state in the
// range has), -10006 when a search did not settle,
// -10007 for a fluid number the library does not carry. Each thread keeps
// its own code and its own last states; nothing is shared between threads.
//
// The diagram entries DIAGRAM + y + x + iso-line quantity (DIAGRAMHTP: h
// over T along isobars) fill the engine's table of 2020 rows of 204 doubles
// in one call (unit Diagrams). They take the fluid number first in either
// build (air's -1 is not read), then the molar flags of y, x and the
// iso-lines (-1: per kmol), the x range, the point count, the iso-lines
// (count, then values), the table and its filled columns and rows.
#include "core/substances/rublib/Diagrams.h"
#include "core/substances/rublib/FluidPairs.h"
#include "core/substances/rublib/FluidStates.h"
#include "core/substances/rublib/LibraryFluid.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#define RUB_EXPORT extern "C" __attribute__((visibility("default")))

// The fluid number after the state arguments, or none for air.
#if defined(RUBLIB_AIR)
#define RUB_ID_ARG
#define RUB_ID_ONLY
#define RUB_ID nullptr
#else
#define RUB_ID_ARG , double* Id
#define RUB_ID_ONLY double* Id
#define RUB_ID Id
#endif

namespace {

using namespace FluidStates;
using namespace FluidPairs;

constexpr double cNa = -9999;
enum : int32_t {
    ecOk = 0,
    ecOutOfRange = -10001,
    ecNoConvergence = -10006,
    ecUnknownFluid = -10007,
};

thread_local int32_t tlErrorCode = ecOk;

const tFluid& Fluid() {
    return LibraryFluid::Fluid();
}

double Fail(int32_t Code) {
    tlErrorCode = Code;
    return cNa;
}

// A value of a state or a search, checked.
double Result(tStatus Status, double Value) {
    switch (Status) {
    case stOk:
        if (!std::isfinite(Value)) return Fail(ecOutOfRange);
        tlErrorCode = ecOk;
        return Value;
    case stUndefined:
        return Fail(ecOk);
    case stOutOfRange:
        return Fail(ecOutOfRange);
    case stNoConvergence:
        break;
    }
    return Fail(ecNoConvergence);
}

bool Read(const double* Arg, double& Value) {
    if (!Arg) return false;
    Value = *Arg;
    return std::isfinite(Value);
}

// A fluid without a number (air) is called without one.
bool OurFluid(const double* Id) {
    return LibraryFluid::cFluidNumber <= -1 || (Id && *Id == Fluid().Id);
}

// Runs an entry; no exception leaves the library.
template <class tFn> double Guarded(tFn&& Fn) {
    try {
        return Fn();
    } catch (...) {
        return Fail(ecNoConvergence);
    }
}

// A property of the state at (T, rho).
template <class tFn> double AtTRho(const double* T, const double* Rho, const double* Id, tFn&& Fn) {
    return Guarded([&] {
        if (!OurFluid(Id)) return Fail(ecUnknownFluid);
        double t, rho;
        if (!Read(T, t) || !Read(Rho, rho)) return Fail(ecOutOfRange);
        const tPoint* point = nullptr;
        const tStatus status = PointAt(Fluid(), t, rho, point);
        if (status != stOk) return Result(status, 0);
        return Fn(*point);
    });
}

// A property of single-phase states only.
template <class tFn> double SinglePhase(const tPoint& Point, tFn&& Fn) {
    if (Point.TwoPhase) return Result(stUndefined, 0);
    return Result(stOk, Fn(Point.State));
}

// A value of one argument (a temperature, a pressure or a density).
template <class tFn> double AtX(const double* X, const double* Id, tFn&& Fn) {
    return Guarded([&] {
        if (!OurFluid(Id)) return Fail(ecUnknownFluid);
        double x;
        if (!Read(X, x)) return Fail(ecOutOfRange);
        return Fn(x);
    });
}

// A value of the saturation state at T.
template <class tFn> double AtSaturationT(const double* T, const double* Id, tFn&& Fn) {
    return AtX(T, Id, [&](double t) {
        tSaturation sat;
        const tStatus status = SaturationAtT(Fluid(), t, sat);
        return Result(status, status == stOk ? Fn(sat) : 0);
    });
}

// A value of the saturated liquid (Liquid) or vapour at p.
template <class tFn>
double AtSaturationP(const double* P, const double* Id, bool Liquid, tFn&& Fn) {
    return AtX(P, Id, [&](double p) {
        tSinglePhase phase;
        const tStatus status = SaturatedPhaseAtP(Fluid(), p, Liquid, phase);
        return Result(status, status == stOk ? Fn(phase) : 0);
    });
}

// A value of two arguments; Fn(a, b, value) gives the status.
template <class tFn> double OfPair(const double* A, const double* B, const double* Id, tFn&& Fn) {
    return Guarded([&] {
        if (!OurFluid(Id)) return Fail(ecUnknownFluid);
        double a, b, value = 0;
        if (!Read(A, a) || !Read(B, b)) return Fail(ecOutOfRange);
        const tStatus status = Fn(a, b, value);
        return Result(status, value);
    });
}

// The saturation temperature at which a saturated phase's property has X,
// and Fn of the saturation state there.
template <class tFn>
double AtSaturationOf(const double* X, const double* Id, tSaturationProperty Property, bool Falling,
                      tFn&& Fn) {
    return AtX(X, Id, [&](double x) {
        double T = 0;
        tStatus status = SaturationTemperatureOf(Fluid(), Property, x, Falling, T);
        tSaturation sat;
        if (status == stOk) status = SaturationAtT(Fluid(), T, sat);
        return Result(status, status == stOk ? Fn(sat) : 0);
    });
}

template <class tFn> double Constant(const double* Id, tFn&& Fn) {
    return Guarded([&] {
        if (!OurFluid(Id)) return Fail(ecUnknownFluid);
        return Fn();
    });
}

// Fn of the viscosity or the thermal conductivity of a point.
template <class tFn> double WithViscosity(const tPoint& Point, tFn&& Fn) {
    double eta = 0;
    const tStatus status = Point.Viscosity(eta);
    return Result(status, status == stOk ? Fn(eta) : 0);
}
template <class tFn> double WithConductivity(const tPoint& Point, tFn&& Fn) {
    double lambda = 0;
    const tStatus status = Point.Conductivity(lambda);
    return Result(status, status == stOk ? Fn(lambda) : 0);
}

} // namespace

// --- (T, rho)

RUB_EXPORT double POTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.P()); });
}
RUB_EXPORT double DPDTOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.DpDT() * 10); });
}
RUB_EXPORT double DPDDOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.DpDRho() * 10); });
}
RUB_EXPORT double DDDTOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        return SinglePhase(p, [](const tSinglePhase& s) { return s.DRhoDT(); });
    });
}
RUB_EXPORT double FUGOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.Fugacity()); });
}
RUB_EXPORT double CVOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.Cv()); });
}
RUB_EXPORT double CPOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        return SinglePhase(p, [](const tSinglePhase& s) { return s.Cp(); });
    });
}
RUB_EXPORT double WOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        return SinglePhase(p, [](const tSinglePhase& s) { return s.W(); });
    });
}
RUB_EXPORT double XOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        return std::isnan(p.X) ? Result(stUndefined, 0) : Result(stOk, p.X);
    });
}
RUB_EXPORT double FOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.F()); });
}
RUB_EXPORT double GOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.G()); });
}
RUB_EXPORT double UOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.U()); });
}
RUB_EXPORT double HOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.H()); });
}
RUB_EXPORT double SOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) { return Result(stOk, p.S()); });
}
RUB_EXPORT double RJTOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        return SinglePhase(p, [](const tSinglePhase& s) { return s.JouleThomson() / 10; });
    });
}
RUB_EXPORT double CAPOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        return SinglePhase(p, [](const tSinglePhase& s) { return s.Kappa(); });
    });
}
RUB_EXPORT double THCOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        return SinglePhase(p, [](const tSinglePhase& s) { return s.Throttling() / 10; });
    });
}
RUB_EXPORT double VISOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID,
                  [](const tPoint& p) { return WithViscosity(p, [](double eta) { return eta; }); });
}
RUB_EXPORT double VKIOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        return WithViscosity(p, [&](double eta) { return eta / p.Rho(); });
    });
}
RUB_EXPORT double TCONOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        return WithConductivity(p, [](double lambda) { return lambda; });
    });
}
RUB_EXPORT double PRNOTD(double* T, double* Rho RUB_ID_ARG) {
    return AtTRho(T, Rho, RUB_ID, [](const tPoint& p) {
        double eta = 0, lambda = 0;
        tStatus status = p.Viscosity(eta);
        if (status == stOk) status = p.Conductivity(lambda);
        return Result(status, status == stOk ? eta * p.State.Cp() * 1000 / lambda : 0);
    });
}

// --- (T, p)

RUB_EXPORT double DOTP(double* T, double* P RUB_ID_ARG) {
    return Guarded([&] {
        if (!OurFluid(RUB_ID)) return Fail(ecUnknownFluid);
        double t, p, rho = 0;
        if (!Read(T, t) || !Read(P, p)) return Fail(ecOutOfRange);
        const tStatus status = DensityAt(Fluid(), t, p, rho);
        return Result(status, rho);
    });
}

RUB_EXPORT double SOTP(double* T, double* P RUB_ID_ARG) {
    return OfPair(T, P, RUB_ID,
                  [](double t, double p, double& s) { return EntropyOfTP(Fluid(), t, p, s); });
}

// --- Density or temperature from other pairs

RUB_EXPORT double DOTS(double* T, double* S RUB_ID_ARG) {
    return OfPair(T, S, RUB_ID, [](double t, double s, double& rho) {
        return DensityOfTS(Fluid(), t, s, false, rho);
    });
}
RUB_EXPORT double DOTSZ(double* T, double* S RUB_ID_ARG) {
    return OfPair(T, S, RUB_ID, [](double t, double s, double& rho) {
        return DensityOfTS(Fluid(), t, s, true, rho);
    });
}
RUB_EXPORT double DOTH(double* T, double* H RUB_ID_ARG) {
    return OfPair(T, H, RUB_ID, [](double t, double h, double& rho) {
        return DensityOfTH(Fluid(), t, h, false, rho);
    });
}
RUB_EXPORT double DOTHZ(double* T, double* H RUB_ID_ARG) {
    return OfPair(T, H, RUB_ID, [](double t, double h, double& rho) {
        return DensityOfTH(Fluid(), t, h, true, rho);
    });
}
RUB_EXPORT double DOPS(double* P, double* S RUB_ID_ARG) {
    return OfPair(P, S, RUB_ID, [](double p, double s, double& rho) {
        double T = 0;
        return StateOfPS(Fluid(), p, s, T, rho);
    });
}
RUB_EXPORT double DOPH(double* P, double* H RUB_ID_ARG) {
    return OfPair(P, H, RUB_ID, [](double p, double h, double& rho) {
        double T = 0;
        return StateOfPH(Fluid(), p, h, T, rho);
    });
}
RUB_EXPORT double DOHS(double* H, double* S RUB_ID_ARG) {
    return OfPair(H, S, RUB_ID, [](double h, double s, double& rho) {
        double T = 0;
        return StateOfHS(Fluid(), h, s, T, rho);
    });
}
RUB_EXPORT double DOTX(double* T, double* X RUB_ID_ARG) {
    return OfPair(T, X, RUB_ID,
                  [](double t, double x, double& rho) { return DensityOfTX(Fluid(), t, x, rho); });
}
// The vapour fraction in percent.
RUB_EXPORT double DOPX(double* P, double* X RUB_ID_ARG) {
    return OfPair(P, X, RUB_ID, [](double p, double x, double& rho) {
        double T = 0;
        return DensityOfPX(Fluid(), p, x / 100, rho, T);
    });
}
RUB_EXPORT double TODP(double* Rho, double* P RUB_ID_ARG) {
    return OfPair(Rho, P, RUB_ID, [](double rho, double p, double& T) {
        return TemperatureOfRhoP(Fluid(), rho, p, false, T);
    });
}
RUB_EXPORT double TODPZ(double* Rho, double* P RUB_ID_ARG) {
    return OfPair(Rho, P, RUB_ID, [](double rho, double p, double& T) {
        return TemperatureOfRhoP(Fluid(), rho, p, true, T);
    });
}
RUB_EXPORT double TODS(double* Rho, double* S RUB_ID_ARG) {
    return OfPair(Rho, S, RUB_ID, [](double rho, double s, double& T) {
        return TemperatureOfRhoS(Fluid(), rho, s, T);
    });
}
RUB_EXPORT double TODH(double* Rho, double* H RUB_ID_ARG) {
    return OfPair(Rho, H, RUB_ID, [](double rho, double h, double& T) {
        return TemperatureOfRhoH(Fluid(), rho, h, T);
    });
}
RUB_EXPORT double TOPS(double* P, double* S RUB_ID_ARG) {
    return OfPair(P, S, RUB_ID, [](double p, double s, double& T) {
        double rho = 0;
        return StateOfPS(Fluid(), p, s, T, rho);
    });
}
RUB_EXPORT double TOPH(double* P, double* H RUB_ID_ARG) {
    return OfPair(P, H, RUB_ID, [](double p, double h, double& T) {
        double rho = 0;
        return StateOfPH(Fluid(), p, h, T, rho);
    });
}
RUB_EXPORT double TOHS(double* H, double* S RUB_ID_ARG) {
    return OfPair(H, S, RUB_ID, [](double h, double s, double& T) {
        double rho = 0;
        return StateOfHS(Fluid(), h, s, T, rho);
    });
}
RUB_EXPORT double XOTH(double* T, double* H RUB_ID_ARG) {
    return OfPair(T, H, RUB_ID, [](double t, double h, double& x) {
        return VapourFractionOfTH(Fluid(), t, h, x);
    });
}

// --- Saturation line and one-argument values

RUB_EXPORT double PSATOT(double* T RUB_ID_ARG) {
    return AtSaturationT(T, RUB_ID, [](const tSaturation& s) { return s.P; });
}
// The vapour's: a mixture's dew point.
RUB_EXPORT double TSATOP(double* P RUB_ID_ARG) {
    return AtSaturationP(P, RUB_ID, false, [](const tSinglePhase& s) { return s.T(); });
}
RUB_EXPORT double DLOT(double* T RUB_ID_ARG) {
    return AtSaturationT(T, RUB_ID, [](const tSaturation& s) { return s.Liquid.Rho(); });
}
RUB_EXPORT double DVOT(double* T RUB_ID_ARG) {
    return AtSaturationT(T, RUB_ID, [](const tSaturation& s) { return s.Vapour.Rho(); });
}
RUB_EXPORT double DLOP(double* P RUB_ID_ARG) {
    return AtSaturationP(P, RUB_ID, true, [](const tSinglePhase& s) { return s.Rho(); });
}
RUB_EXPORT double DVOP(double* P RUB_ID_ARG) {
    return AtSaturationP(P, RUB_ID, false, [](const tSinglePhase& s) { return s.Rho(); });
}
RUB_EXPORT double WLOT(double* T RUB_ID_ARG) {
    return AtSaturationT(T, RUB_ID, [](const tSaturation& s) { return s.Liquid.W(); });
}
RUB_EXPORT double HLOT(double* T RUB_ID_ARG) {
    return AtSaturationT(T, RUB_ID, [](const tSaturation& s) { return s.Liquid.H(); });
}
RUB_EXPORT double HVOT(double* T RUB_ID_ARG) {
    return AtSaturationT(T, RUB_ID, [](const tSaturation& s) { return s.Vapour.H(); });
}
RUB_EXPORT double TSATOD(double* Rho RUB_ID_ARG) {
    return AtX(Rho, RUB_ID, [](double rho) {
        double T = 0;
        const tStatus status = SaturationTemperatureOfDensity(Fluid(), rho, T);
        return Result(status, T);
    });
}
RUB_EXPORT double DJTIOT(double* T RUB_ID_ARG) {
    return AtX(T, RUB_ID, [](double t) {
        double rho = 0;
        const tStatus status = JouleThomsonInversion(Fluid(), t, rho);
        return Result(status, rho);
    });
}
// Saturation temperatures and saturated densities of an entropy or an
// enthalpy: the entropy of the saturated liquid up to the critical one, of
// the vapour above it; the enthalpy of the vapour has a peak, its colder
// root lies below it and the root of Z above.
RUB_EXPORT double TSATOS(double* S RUB_ID_ARG) {
    return AtX(S, RUB_ID, [](double s) {
        tSaturation critical;
        tStatus status = SaturationAtT(Fluid(), Fluid().Eos->Tc, critical);
        double T = 0;
        if (status == stOk) {
            const bool vapour = s > critical.Liquid.S();
            const tSaturationProperty property = vapour ? spVapourS : spLiquidS;
            status = SaturationTemperatureOf(Fluid(), property, s, vapour, T);
            if (status == stUndefined)
                status = SaturationTemperatureOf(Fluid(), property, s, !vapour, T);
        }
        return Result(status, T);
    });
}
RUB_EXPORT double TSATLOH(double* H RUB_ID_ARG) {
    return AtSaturationOf(H, RUB_ID, spLiquidH, false, [](const tSaturation& s) { return s.T; });
}
RUB_EXPORT double TSATVOH(double* H RUB_ID_ARG) {
    return AtSaturationOf(H, RUB_ID, spVapourH, false, [](const tSaturation& s) { return s.T; });
}
RUB_EXPORT double TSATVOHZ(double* H RUB_ID_ARG) {
    return AtSaturationOf(H, RUB_ID, spVapourH, true, [](const tSaturation& s) { return s.T; });
}
RUB_EXPORT double DLOH(double* H RUB_ID_ARG) {
    return AtSaturationOf(H, RUB_ID, spLiquidH, false,
                          [](const tSaturation& s) { return s.Liquid.Rho(); });
}
RUB_EXPORT double DLOHZ(double* H RUB_ID_ARG) {
    return AtSaturationOf(H, RUB_ID, spLiquidH, true,
                          [](const tSaturation& s) { return s.Liquid.Rho(); });
}
RUB_EXPORT double DVOH(double* H RUB_ID_ARG) {
    return AtSaturationOf(H, RUB_ID, spVapourH, false,
                          [](const tSaturation& s) { return s.Vapour.Rho(); });
}
RUB_EXPORT double DVOHZ(double* H RUB_ID_ARG) {
    return AtSaturationOf(H, RUB_ID, spVapourH, true,
                          [](const tSaturation& s) { return s.Vapour.Rho(); });
}
RUB_EXPORT double BOT(double* T RUB_ID_ARG) {
    return AtX(T, RUB_ID, [](double t) {
        double B = 0, C = 0;
        const tStatus status = Virial(Fluid(), t, B, C);
        return Result(status, B);
    });
}
RUB_EXPORT double COT(double* T RUB_ID_ARG) {
    return AtX(T, RUB_ID, [](double t) {
        double B = 0, C = 0;
        const tStatus status = Virial(Fluid(), t, B, C);
        return Result(status, C);
    });
}

// --- Constants

// The published critical point; a mixture's dome ends above it, at its
// maxcondentherm.
RUB_EXPORT double TCRIT(RUB_ID_ONLY) {
    return Constant(RUB_ID, [] {
        const tCriticalPoint* c = Fluid().Critical;
        return Result(stOk, c ? c->T : Fluid().Eos->Tc);
    });
}
RUB_EXPORT double TTRIPEL(RUB_ID_ONLY) {
    return Constant(RUB_ID, [] { return Result(stOk, Fluid().Ttriple); });
}
RUB_EXPORT double PCRIT(RUB_ID_ONLY) {
    return Constant(RUB_ID, [] {
        const tCriticalPoint* c = Fluid().Critical;
        return Result(stOk, c ? c->P : Fluid().Pc);
    });
}
RUB_EXPORT double DCRIT(RUB_ID_ONLY) {
    return Constant(RUB_ID, [] {
        const tCriticalPoint* c = Fluid().Critical;
        return Result(stOk, c ? c->Rho : Fluid().Eos->RhoC);
    });
}
RUB_EXPORT double SUBSTMOLM(RUB_ID_ONLY) {
    return Constant(RUB_ID, [] { return Result(stOk, Fluid().M); });
}
RUB_EXPORT double HHMAXOUT(RUB_ID_ONLY) {
    return Constant(RUB_ID, [] {
        double h = 0;
        const tStatus status = HighestVapourEnthalpy(Fluid(), h);
        return Result(status, h);
    });
}

// The library shows no progress; the flag stands in the fluid number's place.
RUB_EXPORT double PROBAR(double*) {
    tlErrorCode = ecOk;
    return 0;
}

RUB_EXPORT int32_t IVISCALC() {
    const tTransport* t = Fluid().Transport;
    return t && t->Viscosity ? 1 : 0;
}
RUB_EXPORT int32_t ITCONCALC() {
    const tTransport* t = Fluid().Transport;
    return t && t->Conductivity ? 1 : 0;
}
// The surface tension of the saturated liquid at T in N/m; 0 as the code
// where the fluid has no correlation or T lies outside its range.
RUB_EXPORT double SIGMAOT(double* T RUB_ID_ARG) {
    return AtX(T, RUB_ID, [](double t) {
        const tTransport* transport = Fluid().Transport;
        if (!transport || !transport->SurfaceTension) return Result(stUndefined, 0);
        const double sigma = transport->SurfaceTension(t);
        return std::isfinite(sigma) ? Result(stOk, sigma) : Result(stUndefined, 0);
    });
}
RUB_EXPORT int32_t ECODERUB() {
    return tlErrorCode;
}

// --- Diagram tables

namespace {

bool Flag(const int32_t* Value) {
    return Value && *Value != 0;
}
double Number(const double* Value) {
    return Value ? *Value : std::numeric_limits<double>::quiet_NaN();
}

void Diagram(Diagrams::tKind Kind, const double* Id, const int32_t* yMol, const int32_t* xMol,
             const int32_t* zMol, const double* x1, const double* x2, const double* xStep,
             const double* IsoLines, double* Buffer, int32_t* Cols, int32_t* Rows) {
    if (!Cols || !Rows) return;
    *Cols = *Rows = 0;
    if (!OurFluid(Id)) {
        tlErrorCode = ecUnknownFluid;
        return;
    }
    try {
        Diagrams::tRequest request;
        request.YMolar = Flag(yMol), request.XMolar = Flag(xMol), request.ZMolar = Flag(zMol);
        request.X1 = Number(x1), request.X2 = Number(x2), request.Points = Number(xStep);
        request.IsoLines = IsoLines;
        int32_t cols = 0, rows = 0;
        Diagrams::Fill(Fluid(), Kind, request, Buffer, cols, rows);
        *Cols = cols, *Rows = rows;
        tlErrorCode = rows > 0 ? ecOk : ecOutOfRange;
    } catch (...) {
        *Cols = *Rows = 0;
        tlErrorCode = ecNoConvergence;
    }
}

} // namespace

#define RUB_DIAGRAM(Name, Y, X, Z)                                                                 \
    RUB_EXPORT void DIAGRAM##Name(double* Id, int32_t* yMol, int32_t* xMol, int32_t* zMol,         \
                                  double* x1, double* x2, double* xStep, double* IsoLines,         \
                                  double* Buffer, int32_t* Cols, int32_t* Rows) {                  \
        Diagram({Diagrams::q##Y, Diagrams::q##X, Diagrams::q##Z}, Id, yMol, xMol, zMol, x1, x2,    \
                xStep, IsoLines, Buffer, Cols, Rows);                                              \
    }
// clang-format off
RUB_DIAGRAM(CPDP, Cp, D, P) RUB_DIAGRAM(CPDT, Cp, D, T) RUB_DIAGRAM(CPPT, Cp, P, T)
RUB_DIAGRAM(CPTP, Cp, T, P) RUB_DIAGRAM(CVDP, Cv, D, P) RUB_DIAGRAM(CVDT, Cv, D, T)
RUB_DIAGRAM(CVPT, Cv, P, T) RUB_DIAGRAM(CVTP, Cv, T, P) RUB_DIAGRAM(HPT, H, P, T)
RUB_DIAGRAM(HSP, H, S, P) RUB_DIAGRAM(HTP, H, T, P) RUB_DIAGRAM(HDP, H, D, P)
RUB_DIAGRAM(HDT, H, D, T) RUB_DIAGRAM(HST, H, S, T) RUB_DIAGRAM(PTD, P, T, D)
RUB_DIAGRAM(PDH, P, D, H) RUB_DIAGRAM(PDS, P, D, S) RUB_DIAGRAM(PDT, P, D, T)
RUB_DIAGRAM(PHS, P, H, S) RUB_DIAGRAM(PHT, P, H, T) RUB_DIAGRAM(TCONPT, Lambda, P, T)
RUB_DIAGRAM(TCONTP, Lambda, T, P) RUB_DIAGRAM(TDP, T, D, P) RUB_DIAGRAM(TSH, T, S, H)
RUB_DIAGRAM(TSP, T, S, P) RUB_DIAGRAM(VISPT, Eta, P, T) RUB_DIAGRAM(VISTP, Eta, T, P)
RUB_DIAGRAM(ZPT, Z, P, T) RUB_DIAGRAM(ZTP, Z, T, P) RUB_DIAGRAM(VKIPT, Nu, P, T)
RUB_DIAGRAM(VKITP, Nu, T, P) RUB_DIAGRAM(WDP, W, D, P) RUB_DIAGRAM(WDT, W, D, T)
RUB_DIAGRAM(WPT, W, P, T) RUB_DIAGRAM(WTP, W, T, P)
// clang-format on
#undef RUB_DIAGRAM

// Each entry as the engine calls it: its state arguments, then the fluid
// number unless the fluid has none (-1 or less), which the engine then leaves
// out.
namespace {
template <class tWith, class tWithout>
using tArity = std::conditional_t<(LibraryFluid::cFluidNumber > -1), tWith, tWithout>;
using tEntry2 = tArity<double (*)(double*, double*, double*), double (*)(double*, double*)>;
using tEntry1 = tArity<double (*)(double*, double*), double (*)(double*)>;
using tEntry0 = tArity<double (*)(double*), double (*)()>;
#define RUB_DECLARED_AS(Type, Name)                                                                \
    static_assert(std::is_same_v<decltype(&Name), Type>, #Name " differs from the engine's call");
#define RUB_CHECK2(Name) RUB_DECLARED_AS(tEntry2, Name)
#define RUB_CHECK1(Name) RUB_DECLARED_AS(tEntry1, Name)
#define RUB_CHECK0(Name) RUB_DECLARED_AS(tEntry0, Name)
// clang-format off
RUB_CHECK2(POTD) RUB_CHECK2(DPDTOTD) RUB_CHECK2(DPDDOTD) RUB_CHECK2(DDDTOTD) RUB_CHECK2(FUGOTD)
RUB_CHECK2(CVOTD) RUB_CHECK2(CPOTD) RUB_CHECK2(WOTD) RUB_CHECK2(XOTD) RUB_CHECK2(FOTD)
RUB_CHECK2(GOTD) RUB_CHECK2(UOTD) RUB_CHECK2(HOTD) RUB_CHECK2(SOTD) RUB_CHECK2(RJTOTD)
RUB_CHECK2(PRNOTD) RUB_CHECK2(CAPOTD) RUB_CHECK2(THCOTD) RUB_CHECK2(TCONOTD) RUB_CHECK2(VISOTD)
RUB_CHECK2(VKIOTD) RUB_CHECK2(DOTP) RUB_CHECK2(DOTS) RUB_CHECK2(DOTSZ) RUB_CHECK2(DOTH)
RUB_CHECK2(DOTHZ) RUB_CHECK2(DOPS) RUB_CHECK2(DOPH) RUB_CHECK2(DOHS) RUB_CHECK2(DOTX)
RUB_CHECK2(DOPX) RUB_CHECK2(TODP) RUB_CHECK2(TODPZ) RUB_CHECK2(TODS) RUB_CHECK2(TODH)
RUB_CHECK2(TOPS) RUB_CHECK2(TOPH) RUB_CHECK2(TOHS) RUB_CHECK2(SOTP) RUB_CHECK2(XOTH)
RUB_CHECK1(PSATOT) RUB_CHECK1(TSATOP) RUB_CHECK1(TSATOD) RUB_CHECK1(TSATOS) RUB_CHECK1(TSATLOH)
RUB_CHECK1(TSATVOH) RUB_CHECK1(TSATVOHZ) RUB_CHECK1(DLOT) RUB_CHECK1(DVOT) RUB_CHECK1(DLOP)
RUB_CHECK1(DVOP) RUB_CHECK1(DLOH) RUB_CHECK1(DLOHZ) RUB_CHECK1(DVOH) RUB_CHECK1(DVOHZ)
RUB_CHECK1(WLOT) RUB_CHECK1(HLOT) RUB_CHECK1(HVOT) RUB_CHECK1(DJTIOT) RUB_CHECK1(BOT)
RUB_CHECK1(COT) RUB_CHECK1(SIGMAOT)
RUB_CHECK0(TCRIT) RUB_CHECK0(TTRIPEL) RUB_CHECK0(PCRIT) RUB_CHECK0(DCRIT) RUB_CHECK0(SUBSTMOLM)
RUB_CHECK0(HHMAXOUT)
// The progress flag stands in the fluid number's place in either build.
RUB_DECLARED_AS(double (*)(double*), PROBAR)
RUB_DECLARED_AS(int32_t (*)(), IVISCALC)
RUB_DECLARED_AS(int32_t (*)(), ITCONCALC)
RUB_DECLARED_AS(int32_t (*)(), ECODERUB)
// The diagram entries take the fluid number first in either build.
using tDiagramEntry = void (*)(double*, int32_t*, int32_t*, int32_t*, double*, double*, double*,
                               double*, double*, int32_t*, int32_t*);
#define RUB_CHECK_DIAGRAM(Name) RUB_DECLARED_AS(tDiagramEntry, DIAGRAM##Name)
RUB_CHECK_DIAGRAM(CPDP) RUB_CHECK_DIAGRAM(CPDT) RUB_CHECK_DIAGRAM(CPPT) RUB_CHECK_DIAGRAM(CPTP)
RUB_CHECK_DIAGRAM(CVDP) RUB_CHECK_DIAGRAM(CVDT) RUB_CHECK_DIAGRAM(CVPT) RUB_CHECK_DIAGRAM(CVTP)
RUB_CHECK_DIAGRAM(HPT) RUB_CHECK_DIAGRAM(HSP) RUB_CHECK_DIAGRAM(HTP) RUB_CHECK_DIAGRAM(HDP)
RUB_CHECK_DIAGRAM(HDT) RUB_CHECK_DIAGRAM(HST) RUB_CHECK_DIAGRAM(PTD) RUB_CHECK_DIAGRAM(PDH)
RUB_CHECK_DIAGRAM(PDS) RUB_CHECK_DIAGRAM(PDT) RUB_CHECK_DIAGRAM(PHS) RUB_CHECK_DIAGRAM(PHT)
RUB_CHECK_DIAGRAM(TCONPT) RUB_CHECK_DIAGRAM(TCONTP) RUB_CHECK_DIAGRAM(TDP) RUB_CHECK_DIAGRAM(TSH)
RUB_CHECK_DIAGRAM(TSP) RUB_CHECK_DIAGRAM(VISPT) RUB_CHECK_DIAGRAM(VISTP) RUB_CHECK_DIAGRAM(ZPT)
RUB_CHECK_DIAGRAM(ZTP) RUB_CHECK_DIAGRAM(VKIPT) RUB_CHECK_DIAGRAM(VKITP) RUB_CHECK_DIAGRAM(WDP)
RUB_CHECK_DIAGRAM(WDT) RUB_CHECK_DIAGRAM(WPT) RUB_CHECK_DIAGRAM(WTP)
#undef RUB_CHECK_DIAGRAM
// clang-format on
} // namespace
