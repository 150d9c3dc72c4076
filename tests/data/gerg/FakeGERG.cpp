// A stand-in for the GERG-2004 property library, for the tests of its
// engine: simple formulas in the library's units (K, MPa), flash vectors and
// envelope points of the test's choosing, the arguments of the last call of
// each entry, call counters, entries that throw, and a count of the threads
// inside the library at once. Built with FAKE_GERG_IDEAL_GAS its state
// entries and its flash are those of an ideal gas.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TPoint {
    double t, p;
    int32_t kind;
};

std::mutex gMutex;
std::map<std::string, int> gCalls;
std::map<std::string, double> gResults;
std::map<std::string, std::vector<double>> gArgs;
// The smallest and the largest value of each argument since the reset.
std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> gRanges;
std::string gThrow;
double gVectors[3][24];
std::vector<TPoint> gPoints;
std::atomic<int> gInside{0};
std::atomic<int> gMaxInside{0};
std::atomic<int> gYields{0};

void ResetVectors() {
    for (int v = 0; v < 3; ++v)
        for (int i = 0; i < 24; ++i)
            gVectors[v][i] = 100 * v + i + 1;
}
[[maybe_unused]] const bool gVectorsSet = (ResetVectors(), true);

// Counts the threads inside the library while a call lasts.
class TInside {
public:
    explicit TInside(const char* Name) : fName(Name) {
        const int now = ++gInside;
        int max = gMaxInside.load();
        while (now > max && !gMaxInside.compare_exchange_weak(max, now)) {
        }
        // Gives another thread the chance to enter meanwhile.
        for (int i = 0, n = gYields.load(); i < n; ++i)
            std::this_thread::yield();
        std::lock_guard lock(gMutex);
        ++gCalls[fName];
        if (gThrow == fName) {
            --gInside;
            throw std::runtime_error("fake GERG failure");
        }
    }
    ~TInside() { --gInside; }
    TInside(const TInside&) = delete;
    TInside& operator=(const TInside&) = delete;

    void Record(std::vector<double> Args) {
        std::lock_guard lock(gMutex);
        auto& [lo, hi] = gRanges[fName];
        lo.resize(Args.size(), 1e300);
        hi.resize(Args.size(), -1e300);
        for (std::size_t i = 0; i < Args.size(); ++i) {
            lo[i] = std::min(lo[i], Args[i]);
            hi[i] = std::max(hi[i], Args[i]);
        }
        gArgs[fName] = std::move(Args);
    }
    double Result(double Value) {
        std::lock_guard lock(gMutex);
        const auto it = gResults.find(fName);
        return it == gResults.end() ? Value : it->second;
    }

private:
    std::string fName;
};

#ifdef FAKE_GERG_IDEAL_GAS
// An ideal gas of air's molar mass with kappa 1.4 (T K, p MPa, rho kg/m3,
// h kJ/kg, s kJ/(kg K)): h = cp T, s from cp and R, zero at 273.15 K and
// 0.101325 MPa.
namespace Ideal {
constexpr double cM = 28.96546, cKappa = 1.4;
constexpr double cR = 8314.4621 / cM;
constexpr double cCp = cKappa / (cKappa - 1) * cR;
constexpr double cT0 = 273.15, cP0 = 0.101325;
double D(double T, double p) {
    return p * 1e6 / (cR * T);
}
double H(double T) {
    return cCp * T / 1000;
}
double S(double T, double p) {
    return (cCp * std::log(T / cT0) - cR * std::log(p / cP0)) / 1000;
}
double W(double T) {
    return std::sqrt(cKappa * cR * T);
}
double TofH(double h) {
    return h * 1000 / cCp;
}
double TofPS(double p, double s) {
    return cT0 * std::exp((s * 1000 + cR * std::log(p / cP0)) / cCp);
}
} // namespace Ideal
#endif

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))
#define XP                                                                                         \
    double *x0, double *x1, double *x2, double *x3, double *x4, double *x5, double *x6,            \
        double *x7, double *x8, double *x9, double *x10, double *x11, double *x12, double *x13,    \
        double *x14, double *x15, double *x16, double *x17, double *x18, double *x19, double *x20
#define XV                                                                                         \
    *x0, *x1, *x2, *x3, *x4, *x5, *x6, *x7, *x8, *x9, *x10, *x11, *x12, *x13, *x14, *x15, *x16,    \
        *x17, *x18, *x19, *x20

// (t, p, x, iPTyp, iUnit): rho = 1e4 p / t + 1000 iPTyp, h = t + 10 p + 100 iPTyp,
// s = t / 100 + p.
#define TPX(n, expr)                                                                               \
    EXPORT double n(double* t, double* p, XP, int32_t* typ, int32_t* unit) {                       \
        TInside in(#n);                                                                            \
        in.Record({*t, *p, XV, double(*typ), double(*unit)});                                      \
        const double T = *t, P = *p, Typ = *typ;                                                   \
        (void)T;                                                                                   \
        (void)P;                                                                                   \
        (void)Typ;                                                                                 \
        return in.Result(expr);                                                                    \
    }
#ifndef FAKE_GERG_IDEAL_GAS
TPX(DOTPX, 1e4 * P / T + 1000 * Typ)
TPX(HOTPX, T + 10 * P + 100 * Typ)
TPX(SOTPX, T / 100 + P)
#define FAKE_W(T) 300 + *typ
#else
TPX(DOTPX, Ideal::D(T, P))
TPX(HOTPX, Ideal::H(T))
TPX(SOTPX, Ideal::S(T, P))
#define FAKE_W(T) Ideal::W(T)
#endif

// w = 300 + iPTyp; the speed of sound of the ideal gas.
EXPORT double WOTPX(double* t, double* p, XP, int32_t* typ) {
    TInside in("WOTPX");
    in.Record({*t, *p, XV, double(*typ)});
    return in.Result(FAKE_W(*t));
}
#undef FAKE_W

// Vapour fractions of 1 unless set.
#define TPXF(n)                                                                                    \
    EXPORT double n(double* t, double* p, XP) {                                                    \
        TInside in(#n);                                                                            \
        in.Record({*t, *p, XV});                                                                   \
        return in.Result(1);                                                                       \
    }
TPXF(FMASOTPX)
TPXF(FRACOTPX)

// T = 200 + h + p and T = 300 + s + p (K).
#define TO(n, base)                                                                                \
    EXPORT double n(double* a, double* p, XP, int32_t* unit) {                                     \
        TInside in(#n);                                                                            \
        in.Record({*a, *p, XV, double(*unit)});                                                    \
        return in.Result(base + *a + *p);                                                          \
    }
#ifndef FAKE_GERG_IDEAL_GAS
TO(TOHPX, 200)
TO(TOSPX, 300)
#else
EXPORT double TOHPX(double* h, double* p, XP, int32_t* unit) {
    TInside in("TOHPX");
    in.Record({*h, *p, XV, double(*unit)});
    return in.Result(Ideal::TofH(*h));
}
EXPORT double TOSPX(double* s, double* p, XP, int32_t* unit) {
    TInside in("TOSPX");
    in.Record({*s, *p, XV, double(*unit)});
    return in.Result(Ideal::TofPS(*p, *s));
}
#endif

// M = sum of x_i (i + 10).
EXPORT double XMOLOX(XP) {
    TInside in("XMOLOX");
    const double x[21] = {XV};
    in.Record(std::vector<double>(x, x + 21));
    double m = 0;
    for (int i = 0; i < 21; ++i)
        m += x[i] * (i + 10);
#ifdef FAKE_GERG_IDEAL_GAS
    m = Ideal::cM;
#endif
    return in.Result(m);
}

EXPORT void STPFLASH(double* t, double* p, XP, int32_t* unit, double* frac, double* htot,
                     double* stot, double* utot, double* vtot, double* all, double* xl, double* xv,
                     double* liq, double* gas, double* fugl, double* fugv, double* fugal,
                     double* fugav) {
    TInside in("STPFLASH");
    in.Record({*t, *p, XV, double(*unit)});
    *frac = *htot = *stot = *utot = *vtot = 0;
    for (double* a : {xl, xv, fugl, fugv, fugal, fugav})
        std::fill(a, a + 21, 0.0);
    std::lock_guard lock(gMutex);
    std::copy(gVectors[0], gVectors[0] + 24, all);
    std::copy(gVectors[1], gVectors[1] + 24, liq);
    std::copy(gVectors[2], gVectors[2] + 24, gas);
#ifdef FAKE_GERG_IDEAL_GAS
    // Z, rho, h, s, u, cp, cv, w and kappa of the gas at their positions.
    const double T = *t, P = *p;
    all[2] = 1;
    all[4] = Ideal::D(T, P);
    all[5] = Ideal::H(T);
    all[6] = Ideal::S(T, P);
    all[7] = Ideal::cCp / Ideal::cKappa * T / 1000;
    all[8] = Ideal::cCp / 1000;
    all[9] = Ideal::cCp / Ideal::cKappa / 1000;
    all[10] = Ideal::W(T);
    all[11] = Ideal::cKappa;
#endif
}

EXPORT void SPHASENV(double* t, double* p, XP, double* pStart, double* pmax, double* tmin,
                     double* step, double* x, int32_t* np, double* ta, double* pa, int32_t* na,
                     double* xa, double* ya, double* da) {
    TInside in("SPHASENV");
    in.Record({*t, *p, XV, *pStart, *pmax, *tmin, *step, *x});
    std::fill(xa, xa + 21 * 200, 0.0);
    std::fill(ya, ya + 21 * 200, 0.0);
    std::fill(da, da + 21 * 200, 0.0);
    std::lock_guard lock(gMutex);
    *np = int32_t(std::min<std::size_t>(gPoints.size(), 200));
    for (int32_t i = 0; i < *np; ++i) {
        ta[i] = gPoints[i].t;
        pa[i] = gPoints[i].p;
        na[i] = gPoints[i].kind;
    }
}

// Bound by the engine, never called.
EXPORT double ZOTPX() {
    return 0;
}
EXPORT double CPOTPX() {
    return 0;
}
EXPORT double CVOTPX() {
    return 0;
}
EXPORT double CAPOTPX() {
    return 0;
}

// Control of the fake.
EXPORT void FakeGERG_Reset() {
    std::lock_guard lock(gMutex);
    gCalls.clear();
    gResults.clear();
    gArgs.clear();
    gRanges.clear();
    gThrow.clear();
    gPoints.clear();
    ResetVectors();
    gInside = 0;
    gMaxInside = 0;
    gYields = 0;
}
EXPORT int FakeGERG_CallsOf(const char* Name) {
    std::lock_guard lock(gMutex);
    const auto it = gCalls.find(Name);
    return it == gCalls.end() ? 0 : it->second;
}
EXPORT int FakeGERG_Calls() {
    std::lock_guard lock(gMutex);
    int n = 0;
    for (const auto& [name, count] : gCalls)
        n += count;
    return n;
}
// Argument Index of the last call of the entry: t (or h, s), p, the 21
// fractions, then the entry's further inputs; -1e300 when never called.
EXPORT double FakeGERG_Arg(const char* Name, int Index) {
    std::lock_guard lock(gMutex);
    const auto it = gArgs.find(Name);
    if (it == gArgs.end() || Index < 0 || std::size_t(Index) >= it->second.size()) return -1e300;
    return it->second[std::size_t(Index)];
}
// The smallest (Max 0) or the largest (Max 1) value of argument Index of the
// entry since the reset; 1e300 or -1e300 when never called.
EXPORT double FakeGERG_ArgRange(const char* Name, int Index, int Max) {
    std::lock_guard lock(gMutex);
    const auto it = gRanges.find(Name);
    const double none = Max ? -1e300 : 1e300;
    if (it == gRanges.end()) return none;
    const std::vector<double>& v = Max ? it->second.second : it->second.first;
    return Index >= 0 && std::size_t(Index) < v.size() ? v[std::size_t(Index)] : none;
}
// Every later call of the entry returns Value.
EXPORT void FakeGERG_SetResult(const char* Name, double Value) {
    std::lock_guard lock(gMutex);
    gResults[Name] = Value;
}
// Every later call of the entry throws.
EXPORT void FakeGERG_SetThrow(const char* Name) {
    std::lock_guard lock(gMutex);
    gThrow = Name;
}
// Vector 0 mixture, 1 liquid, 2 vapour of the flash; position 0 … 23.
EXPORT void FakeGERG_SetVector(int Vector, int Pos, double Value) {
    std::lock_guard lock(gMutex);
    gVectors[Vector][Pos] = Value;
}
EXPORT void FakeGERG_ClearPoints() {
    std::lock_guard lock(gMutex);
    gPoints.clear();
}
// One envelope point (K, MPa) of a kind.
EXPORT void FakeGERG_AddPoint(double T, double P, int32_t Kind) {
    std::lock_guard lock(gMutex);
    gPoints.push_back({T, P, Kind});
}
// Highest number of threads inside the library at once.
EXPORT int FakeGERG_MaxInside() {
    return gMaxInside.load();
}
// Yields of the processor inside every call.
EXPORT void FakeGERG_SetYields(int N) {
    gYields = N;
}
