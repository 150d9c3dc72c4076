// The natural-gas libraries through their entries, as the AGA8 and GERG
// engines call them: one state of temperature and pressure of the pipeline
// gas (methane 0.90, ethane 0.05, propane 0.02, nitrogen 0.02, carbon
// dioxide 0.01) with its density and caloric values, 64 states of 263 to
// 338 K and 1 to 120 bar in turn, so none is the one computed before; and,
// for GERG-2008, the flash the engine's vector values come from and the
// phase envelope.
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

#define BENCH_X21                                                                                  \
    double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,      \
        double*, double*, double*, double*, double*, double*, double*, double*, double*, double*,  \
        double*
#define BENCH_XARGS(x)                                                                             \
    &x[0], &x[1], &x[2], &x[3], &x[4], &x[5], &x[6], &x[7], &x[8], &x[9], &x[10], &x[11], &x[12],  \
        &x[13], &x[14], &x[15], &x[16], &x[17], &x[18], &x[19], &x[20]

using tAga8TP = double (*)(double*, double*, BENCH_X21);
using tGergTP = double (*)(double*, double*, BENCH_X21, int32_t*, int32_t*);
using tGergW = double (*)(double*, double*, BENCH_X21, int32_t*);
using tGergFlash = void (*)(double*, double*, BENCH_X21, int32_t*, double*, double*, double*,
                            double*, double*, double*, double*, double*, double*, double*,
                            double*, double*, double*, double*);
using tGergEnvelope = void (*)(double*, double*, BENCH_X21, double*, double*, double*, double*,
                               double*, int32_t*, double*, double*, int32_t*, double*, double*,
                               double*);

QLibrary& Library(const char* Name) {
    static QLibrary aga8(QDir(QCoreApplication::applicationDirPath()).filePath("aga8.CDS"));
    static QLibrary gerg(QDir(QCoreApplication::applicationDirPath()).filePath("Users4.CDS"));
    QLibrary& l = QByteArray(Name) == "aga8.CDS" ? aga8 : gerg;
    l.load();
    return l;
}

// The pipeline gas in the program's composition order.
std::vector<double> PipelineGas() {
    std::vector<double> x(21, 0.0);
    x[0] = 0.90;
    x[3] = 0.05;
    x[4] = 0.02;
    x[1] = 0.02;
    x[2] = 0.01;
    return x;
}

struct tState {
    double T, p; // K, MPa
};

std::vector<tState> States() {
    std::vector<tState> states;
    for (int i = 0; i < 64; ++i) {
        const double u = ((i * 37) % 64) / 63.0, v = ((i * 21) % 64) / 63.0;
        states.push_back({263 + 75 * v, 0.1 + 11.9 * u});
    }
    return states;
}

// Density, enthalpy, entropy, cp, cv, speed of sound, isentropic exponent
// and Joule-Thomson coefficient of one state: the library computes the
// state once and answers the other entries from it.
void BM_Aga8PipelineGasState(benchmark::State& state) {
    QLibrary& lib = Library("aga8.CDS");
    const char* names[] = {"DOX", "HOX", "SOX", "CPOX", "CVOX", "WOX", "CAPOX", "RJTOX"};
    std::vector<tAga8TP> fn;
    for (const char* n : names)
        fn.push_back(reinterpret_cast<tAga8TP>(lib.resolve(n)));
    for (tAga8TP f : fn)
        if (!f) return state.SkipWithError("aga8.CDS not found beside the program");
    std::vector<double> x = PipelineGas();
    const std::vector<tState> states = States();
    double sum = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        tState s = states[i++ % states.size()];
        for (tAga8TP f : fn)
            sum += f(&s.T, &s.p, BENCH_XARGS(x));
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Aga8PipelineGasState);

// The mixture of the equations' check values: all 21 components.
std::vector<double> ReferenceMixture() {
    return {0.77824, 0.02,    0.06,    0.08,    0.03,   0.003,  0.0015,
            0.00165, 0.0005,  0.00215, 0.00088, 0.00024, 0.00015, 0.00009,
            0.004,   0.005,   0.002,   0.0001,  0.0025, 0.007,  0.001};
}

// The same values from GERG-2008 of the homogeneous mixture (the stable
// density root).
void GergState(benchmark::State& state, std::vector<double> x) {
    QLibrary& lib = Library("Users4.CDS");
    const char* names[] = {"DOTPX", "HOTPX", "SOTPX", "CPOTPX", "CVOTPX", "CAPOTPX"};
    std::vector<tGergTP> fn;
    for (const char* n : names)
        fn.push_back(reinterpret_cast<tGergTP>(lib.resolve(n)));
    auto w = reinterpret_cast<tGergW>(lib.resolve("WOTPX"));
    for (tGergTP f : fn)
        if (!f || !w) return state.SkipWithError("Users4.CDS not found beside the program");
    const std::vector<tState> states = States();
    int32_t root = 0, unit = 1;
    double sum = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        tState s = states[i++ % states.size()];
        for (tGergTP f : fn)
            sum += f(&s.T, &s.p, BENCH_XARGS(x), &root, &unit);
        sum += w(&s.T, &s.p, BENCH_XARGS(x), &root);
    }
    benchmark::DoNotOptimize(sum);
}

void BM_GergPipelineGasState(benchmark::State& state) {
    GergState(state, PipelineGas());
}
BENCHMARK(BM_GergPipelineGasState);

void BM_GergReferenceMixtureState(benchmark::State& state) {
    GergState(state, ReferenceMixture());
}
BENCHMARK(BM_GergReferenceMixtureState);

void BM_Aga8ReferenceMixtureState(benchmark::State& state) {
    QLibrary& lib = Library("aga8.CDS");
    auto fn = reinterpret_cast<tAga8TP>(lib.resolve("DOX"));
    auto h = reinterpret_cast<tAga8TP>(lib.resolve("HOX"));
    if (!fn || !h) return state.SkipWithError("aga8.CDS not found beside the program");
    std::vector<double> x = ReferenceMixture();
    const std::vector<tState> states = States();
    double sum = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        tState s = states[i++ % states.size()];
        sum += fn(&s.T, &s.p, BENCH_XARGS(x)) + h(&s.T, &s.p, BENCH_XARGS(x));
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_Aga8ReferenceMixtureState);

// The engine's flash of one state: the stability test and, inside the
// envelope, the split into liquid and vapour.
void BM_GergPipelineGasFlash(benchmark::State& state) {
    auto flash = reinterpret_cast<tGergFlash>(Library("Users4.CDS").resolve("STPFLASH"));
    if (!flash) return state.SkipWithError("Users4.CDS not found beside the program");
    std::vector<double> x = PipelineGas();
    const std::vector<tState> states = States();
    int32_t unit = 1;
    double frac, h, s, u, v, all[24], liq[24], gas[24], xl[21], xv[21], f1[21], f2[21], f3[21],
        f4[21];
    double sum = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        tState st = states[i++ % states.size()];
        flash(&st.T, &st.p, BENCH_XARGS(x), &unit, &frac, &h, &s, &u, &v, all, xl, xv, liq, gas,
              f1, f2, f3, f4);
        sum += all[4];
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GergPipelineGasFlash);

// The whole phase envelope as the engine asks for it at 15 °C and 50 bar,
// from a dew point at 0.5 bar.
void Envelope(benchmark::State& state, std::vector<double> x) {
    auto env = reinterpret_cast<tGergEnvelope>(Library("Users4.CDS").resolve("SPHASENV"));
    if (!env) return state.SkipWithError("Users4.CDS not found beside the program");
    std::vector<double> xa(21 * 200), ya(21 * 200), da(21 * 200);
    double ta[200], pa[200];
    int32_t na[200], np = 0;
    double sum = 0;
    for (auto _ : state) {
        double T = 288.15, p = 5, pStart = 0.05, pmax = 100, tmin = 60, step = 1, frac = 1;
        env(&T, &p, BENCH_XARGS(x), &pStart, &pmax, &tmin, &step, &frac, &np, ta, pa, na,
            xa.data(), ya.data(), da.data());
        sum += np;
    }
    benchmark::DoNotOptimize(sum);
}

void BM_GergPipelineGasEnvelope(benchmark::State& state) {
    Envelope(state, PipelineGas());
}
BENCHMARK(BM_GergPipelineGasEnvelope)->Unit(benchmark::kMillisecond);

void BM_GergReferenceMixtureEnvelope(benchmark::State& state) {
    Envelope(state, ReferenceMixture());
}
BENCHMARK(BM_GergReferenceMixtureEnvelope)->Unit(benchmark::kMillisecond);

} // namespace
