// What the library's entries give for input they cannot answer: -9999 and
// an error code of the calling thread, never NaN, infinity or a crash.
#include "tests/core/substances/rublib/Users3Library.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace RUBEntriesBadInputTest {

namespace {

constexpr double cNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double cInf = std::numeric_limits<double>::infinity();
constexpr int32_t cOutOfRange = -10001, cUnknownFluid = -10007;

const char* const cTRho[] = {"POTD",    "DPDTOTD", "DPDDOTD", "DDDTOTD", "FUGOTD", "CVOTD",
                             "CPOTD",   "WOTD",    "XOTD",    "FOTD",    "GOTD",   "UOTD",
                             "HOTD",    "SOTD",    "RJTOTD",  "PRNOTD",  "CAPOTD", "THCOTD",
                             "TCONOTD", "VISOTD",  "VKIOTD",  "DOTP"};
const char* const cOne[] = {"PSATOT", "TSATOP", "TSATOD", "DLOT",   "DVOT", "DLOP", "DVOP",
                            "WLOT",   "HLOT",   "HVOT",   "DJTIOT", "BOT",  "COT"};
// The entries of two state inputs besides (T, rho) and (T, p).
const char* const cPairs[] = {"DOTS", "DOTSZ", "DOTH", "DOTHZ", "DOPS",  "DOPH",
                              "DOHS", "DOTX",  "DOPX", "TODP",  "TODPZ", "TODS",
                              "TODH", "TOPS",  "TOPH", "TOHS",  "SOTP",  "XOTH"};
const char* const cOfEnthalpy[] = {"TSATOS", "TSATLOH", "TSATVOH", "TSATVOHZ",
                                   "DLOH",   "DLOHZ",   "DVOH",    "DVOHZ"};
const char* const cConstants[] = {"TCRIT",     "TTRIPEL",  "PCRIT", "DCRIT",
                                  "SUBSTMOLM", "HHMAXOUT", "PROBAR"};

class RUBEntriesBadInput : public TUsers3Test {};

} // namespace

TEST_F(RUBEntriesBadInput, EachGivesTheSentinelAndItsCode) {
    const struct {
        const char* entry;
        double a, b, id;
        int32_t code;
    } cases[] = {
        {"POTD", 273.14, 1000, 50, cOutOfRange}, // below 273.15 K
        {"POTD", 1273.16, 1, 50, cOutOfRange},   // above 1273.15 K
        {"POTD", 300, 0, 50, cOutOfRange},       // no density
        {"POTD", 300, -1, 50, cOutOfRange},
        {"POTD", 300, 1300, 50, cOutOfRange},  // above 1000 MPa
        {"POTD", 280, 1230, 50, cOutOfRange},  // ice VI
        {"POTD", cNaN, 1000, 50, cOutOfRange}, // undefined arguments
        {"POTD", 300, cInf, 50, cOutOfRange},
        {"POTD", 300, 996.556, 49, cUnknownFluid},
        {"POTD", 300, 996.556, cNaN, cUnknownFluid},
        {"HOTD", 300, 996.556, 74, cUnknownFluid}, // pulp's row, not a fluid number
        {"DOTP", 300, 1000.001, 50, cOutOfRange},
        {"DOTP", 300, 0, 50, cOutOfRange},
        {"DOTP", 300, -0.1, 50, cOutOfRange},
        {"DOTP", 280, 800, 50, cOutOfRange}, // ice VI at 280 K and 800 MPa
        {"DOTP", 1300, 1, 50, cOutOfRange},
        {"VISOTD", 1200, 1, 50, cOutOfRange}, // above the viscosity's 1173.15 K
        {"TCONOTD", 1200, 1, 50, cOutOfRange},
        {"VISOTD", 400, 1100, 50, cOutOfRange}, // above 500 MPa only to 373.15 K
        {"TCONOTD", 700, 850, 50, cOutOfRange}, // above 250 MPa only to 573 K
        {"PRNOTD", 1200, 1, 50, cOutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.entry << "(" << c.a << ", " << c.b << ", " << c.id << ")");
        EXPECT_EQ(fLib.Pair(c.entry, c.a, c.b, c.id), TUsers3::cNa);
        EXPECT_EQ(fLib.Code(), c.code);
    }
    const struct {
        const char* entry;
        double x, id;
        int32_t code;
    } ones[] = {
        {"PSATOT", 700, 50, cOutOfRange},  {"PSATOT", 273, 50, cOutOfRange},
        {"DLOT", 650, 50, cOutOfRange},    {"HVOT", cNaN, 50, cOutOfRange},
        {"TSATOP", 23, 50, cOutOfRange},   {"TSATOP", 1e-4, 50, cOutOfRange},
        {"DVOP", 0, 50, cOutOfRange},      {"TSATOD", 1200, 50, cOutOfRange},
        {"TSATOD", 1e-3, 50, cOutOfRange}, {"DJTIOT", 400, 50, cOutOfRange},
        {"BOT", 200, 50, cOutOfRange},     {"COT", 1300, 50, cOutOfRange},
        {"WLOT", 300, 51, cUnknownFluid},
    };
    for (const auto& c : ones) {
        SCOPED_TRACE(::testing::Message() << c.entry << "(" << c.x << ", " << c.id << ")");
        EXPECT_EQ(fLib.One(c.entry, c.x, c.id), TUsers3::cNa);
        EXPECT_EQ(fLib.Code(), c.code);
    }
    for (const char* constant : cConstants) {
        if (std::string_view(constant) == "PROBAR") continue;
        EXPECT_EQ(fLib.Constant(constant, 51), TUsers3::cNa) << constant;
        EXPECT_EQ(fLib.Code(), cUnknownFluid) << constant;
    }
    // A call that succeeds clears the code.
    EXPECT_GT(fLib.Pair("POTD", 300, 996.556), 0);
    EXPECT_EQ(fLib.Code(), 0);
}

TEST_F(RUBEntriesBadInput, MissingArgumentsAreNoCrash) {
    using tTRho = double (*)(double*, double*, double*);
    using tOne = double (*)(double*, double*);
    double T = 300, rho = 996.556, id = 50;
    for (const char* name : cTRho) {
        const tTRho fn = fLib.Entry<tTRho>(name);
        EXPECT_EQ(fn(nullptr, &rho, &id), TUsers3::cNa) << name;
        EXPECT_EQ(fLib.Code(), cOutOfRange) << name;
        EXPECT_EQ(fn(&T, nullptr, &id), TUsers3::cNa) << name;
        EXPECT_EQ(fn(&T, &rho, nullptr), TUsers3::cNa) << name;
        EXPECT_EQ(fLib.Code(), cUnknownFluid) << name;
    }
    for (const char* name : cPairs) {
        const tTRho fn = fLib.Entry<tTRho>(name);
        ASSERT_TRUE(fn) << name;
        EXPECT_EQ(fn(nullptr, &rho, &id), TUsers3::cNa) << name;
        EXPECT_EQ(fLib.Code(), cOutOfRange) << name;
        EXPECT_EQ(fn(&T, nullptr, &id), TUsers3::cNa) << name;
        EXPECT_EQ(fn(&T, &rho, nullptr), TUsers3::cNa) << name;
        EXPECT_EQ(fLib.Code(), cUnknownFluid) << name;
    }
    for (const char* name : cOne) {
        const tOne fn = fLib.Entry<tOne>(name);
        EXPECT_EQ(fn(nullptr, &id), TUsers3::cNa) << name;
        EXPECT_EQ(fn(&T, nullptr), TUsers3::cNa) << name;
    }
    for (const char* name : cOfEnthalpy) {
        const tOne fn = fLib.Entry<tOne>(name);
        ASSERT_TRUE(fn) << name;
        EXPECT_EQ(fn(nullptr, &id), TUsers3::cNa) << name;
        EXPECT_EQ(fn(&T, nullptr), TUsers3::cNa) << name;
    }
    using tConstant = double (*)(double*);
    for (const char* name : cConstants) {
        if (std::string_view(name) == "PROBAR") continue;
        EXPECT_EQ(fLib.Entry<tConstant>(name)(nullptr), TUsers3::cNa) << name;
    }
    EXPECT_EQ(fLib.Entry<tConstant>("PROBAR")(nullptr), 0);
    double flag = 1;
    EXPECT_EQ(fLib.Entry<tConstant>("PROBAR")(&flag), 0);
}

// Random arguments in and around the range, every entry: a finite result,
// and -9999 exactly when the code says why.
TEST_F(RUBEntriesBadInput, RandomArgumentsNeverGiveNaNOrInfinity) {
    std::mt19937_64 rng(131);
    std::uniform_real_distribution<double> unit(0, 1);
    const double specials[] = {0,      -1,      cNaN,    cInf, -cInf,  1e300, 1e-300,
                               273.15, 1273.15, 647.096, 322,  22.064, 1000};
    auto arg = [&](double lo, double hi, bool logScale) {
        if (unit(rng) < 0.03) return specials[rng() % std::size(specials)];
        const double u = unit(rng);
        return logScale ? lo * std::pow(hi / lo, u) : lo + (hi - lo) * u;
    };
    constexpr int cCalls = 100000;
    int answered = 0;
    for (int i = 0; i < cCalls; ++i) {
        const double T = arg(200, 1400, false);
        const size_t pick = rng() % (std::size(cTRho) + std::size(cOne));
        double value;
        std::string name;
        if (pick < std::size(cTRho)) {
            name = cTRho[pick];
            const double second = name == "DOTP" ? arg(1e-8, 3000, true) : arg(1e-6, 2000, true);
            value = fLib.Pair(cTRho[pick], T, second);
        } else {
            name = cOne[pick - std::size(cTRho)];
            const double x = name == "TSATOP" || name == "DLOP" || name == "DVOP"
                                 ? arg(1e-5, 30, true)
                             : name == "TSATOD" ? arg(1e-3, 1100, true)
                                                : T;
            value = fLib.One(name.c_str(), x);
        }
        ASSERT_TRUE(std::isfinite(value)) << name << " at call " << i;
        const int32_t code = fLib.Code();
        if (value == TUsers3::cNa) {
            EXPECT_TRUE(code == 0 || code == cOutOfRange || code == -10006) << name << " " << code;
        } else {
            EXPECT_EQ(code, 0) << name;
            ++answered;
        }
    }
    // Most arguments lie in the range.
    EXPECT_GT(answered, cCalls / 3);
}

// The pairs: inputs outside the range, a density of 0 or below, and an
// enthalpy or entropy that no state in the range has.
TEST_F(RUBEntriesBadInput, PairsOutsideTheRangeGiveTheSentinelAndItsCode) {
    const struct {
        const char* entry;
        double a, b;
    } cases[] = {
        {"DOTS", 1300, 7},    {"DOTS", 500, -3},     // no state that cold at 500 K
        {"DOTH", 500, 4000},  {"DOTH", 300, 50},     // above the ideal gas, below h'
        {"DOTSZ", 260, 1},    {"DOTHZ", 1280, 3000}, // below and above the range
        {"DOPS", 0, 5},       {"DOPS", 1001, 5},     {"DOPS", 0.1, 20},    {"DOPH", -1, 500},
        {"DOPH", 0.1, 10000}, {"DOPH", 10, -100},    {"TOPH", 1e-3, 6000}, {"TOPS", 500, -1},
        {"DOHS", 1000, 9},    {"TOHS", 5000, 1},     {"DOHS", -500, 1},    {"DOTX", 500, 1.2},
        {"DOTX", 500, -0.1},  {"DOTX", 700, 0.5},    {"DOPX", 1, 120},     {"DOPX", 25, 50},
        {"DOPX", 0, 50},      {"TODP", 0, 1},        {"TODP", -5, 1},      {"TODP", 1000, 0},
        {"TODP", 1000, 1001}, {"TODPZ", 0, 1},       {"TODS", 0, 1},       {"TODS", 1600, 1},
        {"TODS", 10, 20},     {"TODH", -1, 100},     {"TODH", 500, 1e5},   {"SOTP", 300, 0},
        {"SOTP", 1300, 1},    {"XOTH", 400, 300},    {"XOTH", 1300, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entry << "(" << c.a << ", " << c.b << ")");
        EXPECT_EQ(fLib.Pair(c.entry, c.a, c.b), TUsers3::cNa);
        EXPECT_EQ(fLib.Code(), cOutOfRange);
    }
    const struct {
        const char* entry;
        double x;
    } ones[] = {{"TSATOS", -1},  {"TSATOS", 10},     {"TSATLOH", -10},   {"TSATLOH", 2200},
                {"DLOH", 3000},  {"TSATVOH", 2000},  {"TSATVOHZ", 2810}, {"DVOH", 2900},
                {"DVOHZ", 1000}, {"TSATOP", 1e-300}, {"DVOP", 1e-30}};
    for (const auto& c : ones) {
        SCOPED_TRACE(::testing::Message() << c.entry << "(" << c.x << ")");
        EXPECT_EQ(fLib.One(c.entry, c.x), TUsers3::cNa);
        EXPECT_EQ(fLib.Code(), cOutOfRange);
    }
    EXPECT_EQ(fLib.Pair("DOPH", 1, 500, 51), TUsers3::cNa);
    EXPECT_EQ(fLib.Code(), cUnknownFluid);
}

// Random pairs in and around the range: a finite result, and -9999
// exactly when the code says why.
TEST_F(RUBEntriesBadInput, RandomPairsNeverGiveNaNOrInfinity) {
    std::mt19937_64 rng(132);
    std::uniform_real_distribution<double> unit(0, 1);
    const double specials[] = {0,      -1,      cNaN,    cInf, -cInf,  1e300, -1e300,  1e-300,
                               273.15, 1273.15, 647.096, 322,  22.064, 1000,  2803.17, 4.407};
    auto arg = [&](char kind) {
        if (unit(rng) < 0.03) return specials[rng() % std::size(specials)];
        const double u = unit(rng);
        switch (kind) {
        case 'T':
            return 200 + 1200 * u;
        case 'p':
            return 1e-8 * std::pow(3e11, u);
        case 'd':
            return 1e-6 * std::pow(2e9, u);
        case 'h':
            return -500 + 5500 * u;
        case 's':
            return -1 + 16 * u;
        case 'x':
            return -0.2 + 1.4 * u;
        }
        return -20 + 140 * u; // percent
    };
    // The kinds of each entry's arguments.
    const struct {
        const char* entry;
        char a, b;
    } pairs[] = {{"DOTS", 'T', 's'}, {"DOTSZ", 'T', 's'}, {"DOTH", 'T', 'h'},  {"DOTHZ", 'T', 'h'},
                 {"DOPS", 'p', 's'}, {"DOPH", 'p', 'h'},  {"DOHS", 'h', 's'},  {"DOTX", 'T', 'x'},
                 {"DOPX", 'p', '%'}, {"TODP", 'd', 'p'},  {"TODPZ", 'd', 'p'}, {"TODS", 'd', 's'},
                 {"TODH", 'd', 'h'}, {"TOPS", 'p', 's'},  {"TOPH", 'p', 'h'},  {"TOHS", 'h', 's'},
                 {"SOTP", 'T', 'p'}, {"XOTH", 'T', 'h'}};
    constexpr int cCalls = 100000;
    std::map<std::string, int> answered;
    for (int i = 0; i < cCalls; ++i) {
        double value;
        std::string name;
        if (i % 10 == 9) {
            name = cOfEnthalpy[rng() % std::size(cOfEnthalpy)];
            value = fLib.One(name.c_str(), arg(name == "TSATOS" ? 's' : 'h'));
        } else {
            const auto& e = pairs[rng() % std::size(pairs)];
            name = e.entry;
            value = fLib.Pair(e.entry, arg(e.a), arg(e.b));
        }
        ASSERT_TRUE(std::isfinite(value)) << name << " at call " << i;
        const int32_t code = fLib.Code();
        if (value == TUsers3::cNa) {
            EXPECT_TRUE(code == 0 || code == cOutOfRange) << name << " " << code;
        } else {
            EXPECT_EQ(code, 0) << name;
            ++answered[name];
        }
    }
    // Every entry answers some of them (second roots are rare).
    for (const auto& e : pairs)
        if (std::string_view(e.entry).back() != 'Z') {
            EXPECT_GT(answered[e.entry], 100) << e.entry;
        }
}

// The error code is the calling thread's own.
TEST_F(RUBEntriesBadInput, ErrorCodeBelongsToTheCallingThread) {
    std::array<int32_t, 2> codes{};
    std::array<double, 2> values{};
    auto failing = [&] {
        for (int i = 0; i < 2000; ++i)
            values[0] = fLib.Pair("POTD", 200, 1000);
        codes[0] = fLib.Code();
    };
    auto working = [&] {
        for (int i = 0; i < 2000; ++i)
            values[1] = fLib.Pair("DOTP", 300 + i % 50, 1 + i % 7);
        codes[1] = fLib.Code();
    };
    std::thread a(failing), b(working);
    a.join(), b.join();
    EXPECT_EQ(values[0], TUsers3::cNa);
    EXPECT_EQ(codes[0], cOutOfRange);
    EXPECT_GT(values[1], 900);
    EXPECT_EQ(codes[1], 0);
}

} // namespace RUBEntriesBadInputTest
