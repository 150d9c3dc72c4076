// A stand-in for the AGA8 natural-gas library, for the tests of the AGA8
// engine: an ideal gas of the composition's molar mass with a constant
// isentropic exponent of 1.3, in the library's units (K, MPa, kg/m³, kJ/kg).
// It records its calls and the arguments they received, can be told to
// return a fixed result or to throw, and counts how many calls run inside
// it at the same time.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

namespace {

constexpr int cN = 21;
// Molar masses of the 21 components in the order of the composition, kg/kmol.
constexpr double cM[cN] = {16.043, 28.0135, 44.01,   30.07,   44.097,  58.123,  58.123,
                           72.15,  72.15,   86.177,  100.204, 114.231, 128.258, 142.285,
                           2.0159, 31.9988, 28.0101, 18.0153, 34.082,  4.0026,  39.948};
constexpr double cKappa = 1.3;
constexpr double cRu = 8.3144621;
constexpr double cT0 = 273.15, cP0 = 0.101325;

struct TRange {
    double Min0 = 1e300, Max0 = -1e300, Min1 = 1e300, Max1 = -1e300;
};

std::mutex gLock;
std::atomic<int> gInside{0};
std::atomic<int> gMaxInside{0};
int gCalls = 0;
std::map<std::string, int> gCallsOf;
std::map<std::string, double> gResults;
std::map<std::string, bool> gThrows;
std::map<std::string, TRange> gRanges;
double gLastX[cN] = {};
double gLastN = -1;

// Marks a call as running inside the library and spends a little time there,
// so that two unserialised callers overlap.
class TInside {
public:
    TInside() {
        const int now = ++gInside;
        int seen = gMaxInside.load();
        while (now > seen && !gMaxInside.compare_exchange_weak(seen, now)) {
        }
        volatile double spin = 0;
        for (int i = 0; i < 2000; ++i)
            spin = spin + std::sqrt(double(i));
    }
    ~TInside() { --gInside; }
};

double Record(const char* Name, double Value, const double* A, const double* B, double* const* X) {
    std::lock_guard<std::mutex> lock(gLock);
    ++gCalls;
    ++gCallsOf[Name];
    TRange& r = gRanges[Name];
    if (A) {
        r.Min0 = std::min(r.Min0, *A);
        r.Max0 = std::max(r.Max0, *A);
    }
    if (B) {
        r.Min1 = std::min(r.Min1, *B);
        r.Max1 = std::max(r.Max1, *B);
    }
    if (X)
        for (int i = 0; i < cN; ++i)
            gLastX[i] = *X[i];
    if (gThrows[Name]) throw std::runtime_error("fake failure");
    const auto it = gResults.find(Name);
    return it == gResults.end() ? Value : it->second;
}

double MolarMass(double* const* X) {
    double m = 0;
    for (int i = 0; i < cN; ++i)
        m += *X[i] * cM[i];
    return m;
}

struct TGas {
    double R, cp, cv;
    explicit TGas(double* const* X) {
        R = cRu / MolarMass(X);
        cp = cKappa * R / (cKappa - 1);
        cv = cp - R;
    }
    double Rho(double T, double p) const { return p * 1000 / (R * T); }
    double H(double T) const { return cp * (T - cT0); }
    double S(double T, double p) const { return cp * std::log(T / cT0) - R * std::log(p / cP0); }
    double W(double T) const { return std::sqrt(cKappa * R * 1000 * T); }
};

} // namespace

#define EXPORT extern "C" __attribute__((visibility("default")))
#define X21_PARAMS                                                                                 \
    double *x1, double *x2, double *x3, double *x4, double *x5, double *x6, double *x7,            \
        double *x8, double *x9, double *x10, double *x11, double *x12, double *x13, double *x14,   \
        double *x15, double *x16, double *x17, double *x18, double *x19, double *x20, double *x21
#define X21_ARRAY                                                                                  \
    double* const X[cN] = {x1,  x2,  x3,  x4,  x5,  x6,  x7,  x8,  x9,  x10, x11,                  \
                           x12, x13, x14, x15, x16, x17, x18, x19, x20, x21}

// (T, p, x1 ... x21)
#define ETP(n, expr)                                                                               \
    EXPORT double n(double* t, double* p, X21_PARAMS) {                                            \
        TInside inside;                                                                            \
        X21_ARRAY;                                                                                 \
        const TGas g(X);                                                                           \
        const double T = *t, P = *p;                                                               \
        (void)g;                                                                                   \
        (void)T;                                                                                   \
        (void)P;                                                                                   \
        return Record(#n, (expr), t, p, X);                                                        \
    }
// (T, x1 ... x21)
#define ET(n, expr)                                                                                \
    EXPORT double n(double* t, X21_PARAMS) {                                                       \
        TInside inside;                                                                            \
        X21_ARRAY;                                                                                 \
        const double T = *t;                                                                       \
        return Record(#n, (expr), t, nullptr, X);                                                  \
    }
// (one argument)
#define EN(n, value)                                                                               \
    EXPORT double n(double* a) {                                                                   \
        TInside inside;                                                                            \
        gLastN = *a;                                                                               \
        return Record(#n, (value), a, nullptr, nullptr);                                           \
    }

ETP(DOX, g.Rho(T, P))
ETP(CPOX, g.cp)
ETP(CVOX, g.cv)
ETP(WOX, g.W(T))
ETP(SOX, g.S(T, P))
ETP(HOX, g.H(T))
ETP(DPDDOX, g.R* T / 1000)
ETP(DPDTOX, g.Rho(T, P) * g.R / 1000)
ETP(FOX, g.H(T) - g.R * T - T * g.S(T, P))
ETP(GOX, g.H(T) - T * g.S(T, P))
ETP(RJTOX, 0.0042)
ETP(UOX, g.H(T) - g.R * T)
ETP(CAPOX, cKappa)
ET(BOX, -0.1 + T / 5000)
ET(COX, 0.002 + T / 1e6)
EN(TCRIT, 200)
EN(PCRIT, 4.8)
EN(DCRIT, 160)

EXPORT double XMOLX(X21_PARAMS) {
    TInside inside;
    X21_ARRAY;
    return Record("XMOLX", MolarMass(X), nullptr, nullptr, X);
}

// Control of the fake.
EXPORT void FakeAGA8_Reset() {
    std::lock_guard<std::mutex> lock(gLock);
    gCalls = 0;
    gCallsOf.clear();
    gResults.clear();
    gThrows.clear();
    gRanges.clear();
    gMaxInside = 0;
    gLastN = -1;
    std::fill(std::begin(gLastX), std::end(gLastX), 0.0);
}
EXPORT int FakeAGA8_Calls() {
    std::lock_guard<std::mutex> lock(gLock);
    return gCalls;
}
EXPORT int FakeAGA8_CallsOf(const char* Name) {
    std::lock_guard<std::mutex> lock(gLock);
    const auto it = gCallsOf.find(Name);
    return it == gCallsOf.end() ? 0 : it->second;
}
// Every later call of the entry returns Value.
EXPORT void FakeAGA8_SetResult(const char* Name, double Value) {
    std::lock_guard<std::mutex> lock(gLock);
    gResults[Name] = Value;
}
// Every later call of the entry throws.
EXPORT void FakeAGA8_SetThrows(const char* Name) {
    std::lock_guard<std::mutex> lock(gLock);
    gThrows[Name] = true;
}
// Lowest and highest first (Arg 0) or second (Arg 1) argument the entry received.
EXPORT double FakeAGA8_Min(const char* Name, int Arg) {
    std::lock_guard<std::mutex> lock(gLock);
    const TRange& r = gRanges[Name];
    return Arg == 0 ? r.Min0 : r.Min1;
}
EXPORT double FakeAGA8_Max(const char* Name, int Arg) {
    std::lock_guard<std::mutex> lock(gLock);
    const TRange& r = gRanges[Name];
    return Arg == 0 ? r.Max0 : r.Max1;
}
// The fractions of the last call with a composition.
EXPORT double FakeAGA8_LastX(int Index) {
    std::lock_guard<std::mutex> lock(gLock);
    return Index >= 0 && Index < cN ? gLastX[Index] : -1;
}
// The argument of the last critical-point call.
EXPORT double FakeAGA8_LastN() {
    std::lock_guard<std::mutex> lock(gLock);
    return gLastN;
}
// The most calls that ran inside the library at one time.
EXPORT int FakeAGA8_MaxInside() {
    return gMaxInside.load();
}
