// What the air library's entries give outside its range, through the
// engine's own call wrappers with air's fluid number -1 (no number passed),
// and for random arguments: a value, or -9999 with the code that says why,
// never NaN, infinity or a crash.
#include "core/substances/uCustomRUBDLLInterface.h"
#include "core/substances/uRUB2.h"

#include "base/declarations/MathUtil.h"
#include "tests/core/substances/rublib/Users3Library.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace RUBEntriesAirBadInputTest {

namespace {

namespace W = uCustomRUBDLLInterface;

constexpr double cNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double cInf = std::numeric_limits<double>::infinity();
constexpr double cNa = TRUBLibrary::cNa;
constexpr int32_t cOutOfRange = -10001;

class RUBEntriesAirBadInput : public TLuftTest {};

} // namespace

// The range: 59.75 K to 2000 K, up to 2000 MPa.
TEST_F(RUBEntriesAirBadInput, OutsideTheRangeGivesTheSentinelAndItsCode) {
    const struct {
        const char* entry;
        double a, b;
    } cases[] = {
        {"POTD", 59.74, 900}, {"POTD", 2000.01, 1}, {"POTD", 300, 1500}, // above 2000 MPa
        {"POTD", 300, 0},     {"POTD", 300, -1},    {"POTD", cNaN, 1},      {"HOTD", 300, cInf},
        {"DOTP", 59.7, 1},    {"DOTP", 2000.5, 1},  {"DOTP", 300, 2000.01}, {"DOTP", 300, 0},
        {"DOTP", 1000, -1},   {"CPOTD", 2100, 10},  {"VISOTD", 50, 1000},   {"TCONOTD", 2500, 1},
        {"DOPH", 2001, 300},  {"DOPH", 0.1, 1e5},   {"TOPS", 0.1, -20},     {"DOTS", 2500, 7},
        {"DOTH", 30, 300},    {"TODP", 1000, 2500}, {"DOTX", 140, 0.5},     {"DOTX", 100, 1.5},
        {"DOPX", 4, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entry << "(" << c.a << ", " << c.b << ")");
        EXPECT_EQ(fLib.Pair(c.entry, c.a, c.b), cNa);
        EXPECT_EQ(fLib.Code(), cOutOfRange);
    }
    const struct {
        const char* entry;
        double x;
    } ones[] = {{"PSATOT", 59.7}, {"PSATOT", 140}, {"DLOT", 40},    {"TSATOP", 4},
                {"BOT", 2100},    {"COT", 50},     {"DJTIOT", 2500}};
    for (const auto& c : ones) {
        SCOPED_TRACE(::testing::Message() << c.entry << "(" << c.x << ")");
        EXPECT_EQ(fLib.One(c.entry, c.x), cNa);
        EXPECT_EQ(fLib.Code(), cOutOfRange);
    }
    // The edges themselves are in the range.
    EXPECT_GT(fLib.Pair("DOTP", 59.75, 2000), 1500);
    EXPECT_GT(fLib.Pair("DOTP", 2000, 2000), 900);
    EXPECT_GT(fLib.Pair("DOTP", 2000, 1e-6), 0);
    EXPECT_EQ(fLib.Code(), 0);
}

// Every name the engine binds, called through the engine's wrappers with the
// fluid number -1 in the program's units (°C, bar): each entry of the
// library gives a value, each name it does not export the undefined value.
TEST_F(RUBEntriesAirBadInput, EveryBoundNameThroughTheEnginesWrappers) {
    using MathUtil::IsAvail;
    const Extended t = 20, p = 10, rho = 11.92498, id = -1;
    const Extended h = fLib.Pair("HOTD", 293.15, 11.92498), s = fLib.Pair("SOTD", 293.15, 11.92498);
    // A saturation state: -190 °C, 2 bar, and its saturated densities.
    const Extended ts = -190, ps = 2, hs = fLib.One("HVOT", 83.15);
    const Extended rhoL = fLib.One("DLOT", 83.15);
    auto tRho = [&](void* fn) { return W::CallTRhoFunction(tTRhoFunc(fn), t, rho, id); };
    using tCall = std::function<Extended(void*)>;
    std::map<std::string, tCall> calls = {
        {"DOTP", [&](void* fn) { return W::CallTPFunction(tTPFunc(fn), t, p, id); }},
        {"SOTP", [&](void* fn) { return W::CallTPFunction(tTPFunc(fn), t, p, id); }},
        {"DOTS", [&](void* fn) { return W::CallTSFunction(tTSFunc(fn), t, s, id); }},
        {"DOTSZ", [&](void* fn) { return W::CallTSFunction(tTSFunc(fn), t, s, id); }},
        {"DOTH", [&](void* fn) { return W::CallTHFunction(tTHFunc(fn), t, h, id); }},
        {"DOTHZ", [&](void* fn) { return W::CallTHFunction(tTHFunc(fn), t, h, id); }},
        {"XOTH", [&](void* fn) { return W::CallTHFunction(tTHFunc(fn), ts, hs, id); }},
        {"DOPS", [&](void* fn) { return W::CallPSFunction(tPSFunc(fn), p, s, id); }},
        {"TOPS", [&](void* fn) { return W::CallPSFunction(tPSFunc(fn), p, s, id); }},
        {"DOPH", [&](void* fn) { return W::CallPHFunction(tPHFunc(fn), p, h, id); }},
        {"TOPH", [&](void* fn) { return W::CallPHFunction(tPHFunc(fn), p, h, id); }},
        {"DOHS", [&](void* fn) { return W::CallHSFunction(tHSFunc(fn), h, s, id); }},
        {"TOHS", [&](void* fn) { return W::CallHSFunction(tHSFunc(fn), h, s, id); }},
        {"DOTX", [&](void* fn) { return W::CallTXFunction(tTXFunc(fn), ts, 50, id); }},
        {"DOPX", [&](void* fn) { return W::CallPXFunction(tPXFunc(fn), ps, 50, id); }},
        {"TODP", [&](void* fn) { return W::CallRhoPFunction(tRhoPFunc(fn), rho, p, id); }},
        {"TODPZ", [&](void* fn) { return W::CallRhoPFunction(tRhoPFunc(fn), rho, p, id); }},
        {"TODS", [&](void* fn) { return W::CallRhoSFunction(tRhoSFunc(fn), rho, s, id); }},
        {"TODH", [&](void* fn) { return W::CallRhoHFunction(tRhoHFunc(fn), rho, h, id); }},
        {"TSATOP", [&](void* fn) { return W::CallPFunction(tPFunc(fn), ps, id); }},
        {"DLOP", [&](void* fn) { return W::CallPFunction(tPFunc(fn), ps, id); }},
        {"DVOP", [&](void* fn) { return W::CallPFunction(tPFunc(fn), ps, id); }},
        {"TSATOD", [&](void* fn) { return W::CallXFunction(tXFunc(fn), rhoL, id); }},
        {"TSATOS", [&](void* fn) { return W::CallXFunction(tXFunc(fn), 3, id); }},
        {"PROBAR", [&](void* fn) { return W::CallNFunction(tNFunc(fn), 1); }},
        {"XOTD", [&](void* fn) { return W::CallTRhoFunction(tTRhoFunc(fn), ts, rhoL, id); }},
        {"DJTIOT", [&](void* fn) { return W::CallTFunction(tTFunc(fn), t, id); }},
    };
    // The entries of a vapour enthalpy, of one temperature, of none.
    for (const char* name : {"TSATLOH", "TSATVOH", "TSATVOHZ", "DLOH", "DLOHZ", "DVOH", "DVOHZ"})
        calls[name] = [&](void* fn) { return W::CallXFunction(tXFunc(fn), hs, id); };
    // The entries whose state has a single root or no liquid enthalpy this high.
    const std::set<std::string> mayBeUndefined = {"DOTSZ", "DOTHZ",    "TODPZ", "TSATLOH", "DLOH",
                                                  "DLOHZ", "TSATVOHZ", "DVOHZ", "PROBAR"};
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath("Luft.rub"));
    ASSERT_TRUE(library.load());
    int exported = 0;
    auto check = [&](const char* name, const tCall& call) {
        SCOPED_TRACE(name);
        void* fn = reinterpret_cast<void*>(library.resolve(name));
        ASSERT_TRUE(fn);
        ++exported;
        const Extended value = call(fn);
        if (!mayBeUndefined.count(name)) {
            EXPECT_TRUE(IsAvail(value));
        }
    };
#define RUB_CHECK_TRHO(n) check(#n, calls.count(#n) ? calls.at(#n) : tCall(tRho));
#define RUB_CHECK_T(n)                                                                             \
    check(#n, calls.count(#n) ? calls.at(#n) : tCall([&](void* fn) {                               \
              return W::CallTFunction(tTFunc(fn), ts, id);                                         \
          }));
#define RUB_CHECK_N(n)                                                                             \
    check(#n, calls.count(#n) ? calls.at(#n) : tCall([&](void* fn) {                               \
              return W::CallNFunction(tNFunc(fn), id);                                             \
          }));
#define RUB_ABSENT(n)                                                                              \
    EXPECT_FALSE(library.resolve(#n)) << #n;                                                       \
    EXPECT_FALSE(IsAvail(W::CallNFunction(tNFunc(library.resolve(#n)), id)));
// The diagram entries are there; their tables are tested on their own.
#define RUB_DIAGRAM_EXPORTED(n) EXPECT_TRUE(library.resolve("DIAGRAM" #n)) << #n;
    RUB_ENTRIES_2(RUB_CHECK_TRHO)
    RUB_ENTRIES_1(RUB_CHECK_T)
    RUB_ENTRIES_0(RUB_CHECK_N)
    RUB_CHECK_N(SUBSTMOLM)
    RUB_ENTRIES_BOUND(RUB_ABSENT)
    RUB_ENTRIES_DIAGRAM(RUB_DIAGRAM_EXPORTED)
#undef RUB_CHECK_TRHO
#undef RUB_CHECK_T
#undef RUB_CHECK_N
#undef RUB_ABSENT
#undef RUB_DIAGRAM_EXPORTED
    EXPECT_EQ(exported, 40 + 21 + 6 + 1);
    for (const char* name : {"IVISCALC", "ITCONCALC"})
        EXPECT_EQ(W::CalliFunction(tiFunc(library.resolve(name))), 1) << name;
    EXPECT_EQ(W::CalliFunction(tiFunc(library.resolve("ECODERUB"))), 0);
}

// Random arguments in and around the range, every entry: a finite result,
// and -9999 exactly when the code says why.
TEST_F(RUBEntriesAirBadInput, RandomArgumentsNeverGiveNaNOrInfinity) {
    std::mt19937_64 rng(133);
    std::uniform_real_distribution<double> unit(0, 1);
    const double specials[] = {0,     -1,   cNaN,     cInf,     -cInf, 1e300,   -1e300, 1e-300,
                               59.75, 2000, 132.5306, 132.6312, 3.786, 3.78502, 302.6,  80};
    auto arg = [&](char kind) {
        if (unit(rng) < 0.03) return specials[rng() % std::size(specials)];
        const double u = unit(rng);
        switch (kind) {
        case 'T':
            return 50 + 2000 * u * u;
        case 'p':
            return 1e-8 * std::pow(3e11, u);
        case 'd':
            return 1e-6 * std::pow(2e9, u);
        case 'h':
            return -300 + 3000 * u;
        case 's':
            return -5 + 15 * u;
        case 'x':
            return -0.2 + 1.4 * u;
        }
        return -20 + 140 * u; // percent
    };
    const struct {
        const char* entry;
        char a, b;
    } pairs[] = {
        {"POTD", 'T', 'd'},   {"HOTD", 'T', 'd'},    {"CVOTD", 'T', 'd'},  {"WOTD", 'T', 'd'},
        {"VISOTD", 'T', 'd'}, {"TCONOTD", 'T', 'd'}, {"PRNOTD", 'T', 'd'}, {"DOTP", 'T', 'p'},
        {"DOTS", 'T', 's'},   {"DOTSZ", 'T', 's'},   {"DOTH", 'T', 'h'},   {"DOTHZ", 'T', 'h'},
        {"DOPS", 'p', 's'},   {"DOPH", 'p', 'h'},    {"DOHS", 'h', 's'},   {"DOTX", 'T', 'x'},
        {"DOPX", 'p', '%'},   {"TODP", 'd', 'p'},    {"TODPZ", 'd', 'p'},  {"TODS", 'd', 's'},
        {"TODH", 'd', 'h'},   {"TOPS", 'p', 's'},    {"TOPH", 'p', 'h'},   {"TOHS", 'h', 's'},
        {"SOTP", 'T', 'p'},   {"XOTH", 'T', 'h'},
    };
    const struct {
        const char* entry;
        char a;
    } ones[] = {{"PSATOT", 'T'}, {"TSATOP", 'p'}, {"TSATOD", 'd'}, {"DLOT", 'T'},
                {"DVOP", 'p'},   {"HVOT", 'T'},   {"TSATOS", 's'}, {"DLOH", 'h'},
                {"DVOHZ", 'h'},  {"DJTIOT", 'T'}, {"BOT", 'T'}};
    constexpr int cCalls = 60000;
    std::map<std::string, int> answered;
    for (int i = 0; i < cCalls; ++i) {
        double value;
        std::string name;
        if (i % 5 == 4) {
            const auto& e = ones[rng() % std::size(ones)];
            name = e.entry;
            value = fLib.One(e.entry, arg(e.a));
        } else {
            const auto& e = pairs[rng() % std::size(pairs)];
            name = e.entry;
            value = fLib.Pair(e.entry, arg(e.a), arg(e.b));
        }
        ASSERT_TRUE(std::isfinite(value)) << name << " at call " << i;
        const int32_t code = fLib.Code();
        if (value == cNa) {
            EXPECT_TRUE(code == 0 || code == cOutOfRange) << name << " " << code;
        } else {
            EXPECT_EQ(code, 0) << name;
            ++answered[name];
        }
    }
    for (const auto& e : pairs)
        if (std::string_view(e.entry).back() != 'Z' && std::string_view(e.entry) != "DOTX" &&
            std::string_view(e.entry) != "DOPX") {
            EXPECT_GT(answered[e.entry], 50) << e.entry;
        }
}

} // namespace RUBEntriesAirBadInputTest
