// What the tests of the noise engines share: the inputs of the engine base
// changed one at a time, and the check that a used engine then gives the
// results of a fresh one with the same inputs.
#pragma once

#include "base/declarations/MathUtil.h"
#include "modulebase/uVDMA79.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace NoiseEngineTest {

template <class TEngine> struct tInputChange {
    const char* Name;
    std::function<void(TEngine&)> Apply;
};

template <class TEngine>
using tStarts = std::vector<std::pair<const char*, std::function<void(TEngine&)>>>;

// A band of 33 levels, each the given value.
inline tTerzBand Band(Extended Value) {
    tTerzBand b;
    b.fill(Value);
    return b;
}

inline void ExpectSame(const std::vector<Extended>& a, const std::vector<Extended>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        if (MathUtil::IsNA(a[i]))
            EXPECT_TRUE(MathUtil::IsNA(b[i])) << "result " << i;
        else
            EXPECT_DOUBLE_EQ(double(a[i]), double(b[i])) << "result " << i;
    }
}

// The stored bytes of a value, padding left aside.
inline std::vector<unsigned char> BitsOf(std::initializer_list<Extended> Values) {
    constexpr std::size_t n = std::numeric_limits<Extended>::digits == 64 ? 10 : sizeof(Extended);
    std::vector<unsigned char> bits;
    for (Extended v : Values) {
        unsigned char b[sizeof(Extended)];
        std::memcpy(b, &v, sizeof v);
        bits.insert(bits.end(), b, b + n);
    }
    return bits;
}

inline std::vector<unsigned char> BitsOf(const tTerzBand& Band) {
    std::vector<unsigned char> bits;
    for (Extended v : Band) {
        const std::vector<unsigned char> b = BitsOf({v});
        bits.insert(bits.end(), b.begin(), b.end());
    }
    return bits;
}

// Runs F on a thread of its own, where nothing has been computed before.
template <class F> auto OnAFreshThread(F f) {
    decltype(f()) result;
    std::thread([&] { result = f(); }).join();
    return result;
}

// The inputs of the engine base, and the resistor spectra that both engines
// take, whose new values fit a gas and a liquid alike.
template <class TEngine> std::vector<tInputChange<TEngine>> CommonInputChanges() {
    return {
        {"PipeClass", [](TEngine& e) { e.SetPipeClass(tPipeClass(2)); }},
        {"ValveClass", [](TEngine& e) { e.SetValveClass(vcMultiStageStd); }},
        {"DNUnit", [](TEngine& e) { e.SetDNUnit(1); }},
        {"ResistorType", [](TEngine& e) { e.SetResistorType(rtSilencerDirect); }},
        {"UseResistors", [](TEngine& e) { e.SetUseResistors(!e.UseResistors()); }},
        {"AddNoise", [](TEngine& e) { e.SetAddNoise(!e.AddNoise()); }},
        {"UseMaCorrection", [](TEngine& e) { e.SetUseMaCorrection(!e.UseMaCorrection()); }},
        {"UseLNCorrection", [](TEngine& e) { e.SetUseLNCorrection(!e.UseLNCorrection()); }},
        {"qmwi", [](TEngine& e) { e.Setqmwi(500); }},
        {"kvs", [](TEngine& e) { e.Setkvs(160); }},
        {"p1", [](TEngine& e) { e.Setp1(12); }},
        {"t1", [](TEngine& e) { e.Sett1(80); }},
        {"DiP", [](TEngine& e) { e.SetDiP(150); }},
        {"DiP1", [](TEngine& e) { e.SetDiP1(80); }},
        {"DNV", [](TEngine& e) { e.SetDNV(80); }},
        {"DNV1", [](TEngine& e) { e.SetDNV1(65); }},
        {"xPulp", [](TEngine& e) { e.SetxPulp(2); }},
        {"kappa1", [](TEngine& e) { e.Setkappa1(1.3L); }},
        {"dLaCo", [](TEngine& e) { e.SetdLaCo(-3); }},
        {"dLaIso", [](TEngine& e) { e.SetdLaIso(-6); }},
        {"LaRes", [](TEngine& e) { e.SetLaRes(70); }},
        {"SugMA", [](TEngine& e) { e.SetSugMA(0.2L); }},
        {"nSt", [](TEngine& e) { e.SetnSt(e.nSt() == 3 ? 4 : 3); }},
        {"Cn", [](TEngine& e) { e.SetCn(200); }},
        {"An", [](TEngine& e) { e.SetAn(900); }},
        {"Fl2n", [](TEngine& e) { e.SetFl2n(0.5L); }},
        {"dLaRes", [](TEngine& e) { e.SetdLaRes(-4, true); }},
        {"rhoP", [](TEngine& e) { e.SetrhoP(2700); }},
        {"tP", [](TEngine& e) { e.SettP(8); }},
        {"cPipe", [](TEngine& e) { e.SetcPipe(4000); }},
        {"LpeRes_fi", [](TEngine& e) { e.SetLpeRes_fi(Band(60)); }},
        {"LpiRes_fi", [](TEngine& e) { e.SetLpiRes_fi(Band(120)); }},
        {"TLRes_fi", [](TEngine& e) { e.SetTLRes_fi(Band(-40)); }},
    };
}

// From every starting point, each change alone on an engine that has
// calculated gives what a fresh engine with the same inputs gives.
template <class TEngine>
void ExpectEachChangeLikeAFreshEngine(const tStarts<TEngine>& Starts,
                                      const std::vector<tInputChange<TEngine>>& Changes,
                                      const std::function<std::vector<Extended>(TEngine&)>& All) {
    for (const auto& [start, Start] : Starts) {
        for (const tInputChange<TEngine>& change : Changes) {
            SCOPED_TRACE(std::string(start) + ", " + change.Name);
            TEngine used;
            Start(used);
            All(used);
            change.Apply(used);
            TEngine fresh;
            Start(fresh);
            change.Apply(fresh);
            ExpectSame(All(fresh), All(used));
        }
    }
}

} // namespace NoiseEngineTest
