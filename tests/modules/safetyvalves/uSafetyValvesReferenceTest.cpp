// The safety-valve sizing engine against the results it gave for a few
// hundred random points (fixed seed), every value to the tolerance of the
// stored results (ReferenceResults::cTolerance) on every machine: gases,
// superheated steam by the steam equations and by the gas equations, and
// liquids that neither flash nor lose capacity by their viscosity, under
// every standard, blowing off critically and subcritically, with and without
// bellows. Each point is sized by a fresh engine, re-sized after a change of
// its required flow, and sized by one engine that carries every point
// before it.
//
// The stored results are written anew, after a deliberate change of an
// engine's result, by (one line)
//   build/bin/FQCMSafetyValvesTests --gtest_also_run_disabled_tests
//   --gtest_filter=SafetyValveReference.DISABLED_WriteFile
#include "modules/safetyvalves/uSafetyValves.h"

#include "FluvonTestPaths.h"
#include "ReferenceResults.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSafetyValvesReferenceTest {

using MathUtil::NA;

namespace {

const char* const cReferenceFile = FLUVON_TEST_DATA "/safety-valve-sizing-reference.txt";
constexpr int cPoints = 330;
constexpr uint64_t cSeed = 20261230;

using TRandom = ReferenceResults::TRandom<Extended>;

enum TKind { kGas, kSteam, kLiquid };

// Everything the engine is given for one point, in the order it is given.
struct TPoint {
    TKind Kind = kGas;
    TeSIVNorm Norm = svISO4126;
    TEPhase Phase = phGas;
    teCalculatedPhase CalculatedPhase = cpGas;
    bool UseSteamEq = false;
    teSIBellows Bellows = beNoBellows;
    Extended psp = NA(), Accumulation = NA(), p0a = NA(), T = NA(), Kappa = NA(), M = NA();
    Extended z = NA(), Rho = NA(), Eta = NA(), Pv = NA(), x = 100, Kc = 1;
    Extended AlphaWGas = NA(), AlphaWLiquid = NA(), kASMEGas = NA(), kASMELiquid = NA();
    Extended A0Valve = NA(), QmE = NA(), Change = 1;
};

constexpr TeSIVNorm cNorms[] = {svAd2000A2, svISO4126, svAPI520, svASME_VIII, svASME_XIII};

TPoint MakePoint(TRandom& r, int index) {
    TPoint p;
    p.Kind = TKind(index % 3);
    p.Norm = cNorms[r.Pick(5)];
    p.psp = r.Uniform(2, 60);
    p.Accumulation = r.Chance(0.8L) ? Extended(std::array<int, 3>{10, 16, 21}[r.Pick(3)]) : NA();
    p.Bellows = r.Chance(0.4L) ? beBellows : r.Chance(0.5L) ? beOptional : beNoBellows;
    p.Kc = r.Chance(0.3L) ? Extended(0.9L) : Extended(1);
    const Extended scale = r.Uniform(0.85L, 1);
    p.AlphaWGas = 0.75L * scale;
    p.AlphaWLiquid = 0.55L * scale;
    p.kASMEGas = 0.975L * scale;
    p.kASMELiquid = 0.65L * scale;
    p.A0Valve = std::exp(r.Uniform(std::log(Extended(100)), std::log(Extended(20000))));
    // Critical and subcritical discharge alike.
    const Extended backRatio = r.Chance(0.6L) ? r.Uniform(0.02L, 0.45L) : r.Uniform(0.55L, 0.9L);
    p.p0a = p.psp * backRatio;
    // The flux through the valve's area, to within a factor of two.
    const Extended area = p.A0Valve * r.Uniform(0.5L, 2);
    switch (p.Kind) {
    case kGas:
        p.Phase = phGas;
        p.CalculatedPhase = cpGas;
        p.T = r.Uniform(-40, 300);
        p.Kappa = r.Uniform(1.1L, 1.67L);
        p.M = r.Uniform(2, 120);
        p.z = r.Uniform(0.8L, 1);
        p.Rho = p.psp * 1E5L * p.M / (p.z * 8314.46L * (p.T + 273.15L));
        p.QmE = area * 0.3L * p.psp * std::sqrt(p.M / (p.T + 273.15L)) * 10;
        break;
    case kSteam: {
        p.Phase = phVapour;
        p.CalculatedPhase = cpVapour;
        p.UseSteamEq = r.Chance(0.7L);
        // Well above saturation: about 100 °C·(p/1.013 bar)^¼ and 40 K more.
        const Extended saturation = 100 * std::pow(p.psp / 1.01325L, 0.25L);
        p.T = saturation + r.Uniform(40, 200);
        p.Kappa = r.Uniform(1.26L, 1.31L);
        p.M = 18.015L;
        p.z = r.Uniform(0.9L, 0.99L);
        p.Rho = p.psp * 1E5L * p.M / (p.z * 8314.46L * (p.T + 273.15L));
        p.QmE = area * 0.3L * p.psp * std::sqrt(p.M / (p.T + 273.15L)) * 10;
        break;
    }
    case kLiquid:
        p.Phase = phLiquid;
        p.CalculatedPhase = cpLiquid;
        p.T = r.Uniform(5, 90);
        p.Rho = r.Uniform(600, 1100);
        // Far from flashing: the back pressure stays above 1.2·pv.
        p.Pv = std::min(p.p0a, p.psp) * r.Uniform(0.01L, 0.5L);
        p.QmE = area * 1.6L * std::sqrt(p.Rho * p.psp);
        // A viscosity that keeps the Reynolds number above 10⁵, where the
        // correction is 1, at every area the sizing tries.
        p.Eta = r.Chance(0.3L) ? NA() : 0.3134L * 0.1L * p.QmE / (4E5L * 1000);
        break;
    }
    p.Change = r.Uniform(0.8L, 1.25L);
    return p;
}

void Give(tSafetyValves& s, const TPoint& p) {
    s.SetNorm(p.Norm);
    s.SetPhase(p.Phase);
    s.SetCalculatedPhase(p.CalculatedPhase);
    s.SetUseSteamEq(p.UseSteamEq);
    s.SetBellows(p.Bellows);
    s.SetAccumulation(p.Accumulation);
    s.Setpsp(p.psp);
    s.Setp0a(p.p0a);
    s.SetT(p.T);
    s.SetKappa(p.Kappa);
    s.SetM(p.M);
    s.Setz(p.z);
    s.SetRho(p.Rho);
    s.SetEta(p.Eta);
    s.SetPv(p.Pv);
    s.Setx(p.x);
    s.SetKc(p.Kc);
    s.SetAlphaWGas(p.AlphaWGas);
    s.SetAlphaWLiquid(p.AlphaWLiquid);
    s.SetkASMEGas(p.kASMEGas);
    s.SetkASMELiquid(p.kASMELiquid);
    s.SetA0Valve(p.A0Valve);
    s.SetQmE(p.QmE);
}

std::string Bits(Extended x) {
    if (MathUtil::IsNAExact(x)) return "NA";
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

// The names of the values of one record, in the order they are read.
const char* const cValueNames = "A0Calc AlphaWCalc QmT Res QmMax FlowType FlashType P p0a dp etaB "
                                "psi pStar CStar KbISO KbAPI Kw Ksh Kn xacp gAPI alphaWMix ReAct "
                                "KviAct ReReq KviReq";

// Reads the results of a re-size first, as the calculation module does.
std::vector<std::string> Record(tSafetyValves& s) {
    std::vector<std::string> values;
    const auto add = [&values](Extended x) { values.push_back(Bits(x)); };
    add(s.GetA0Calc());
    add(s.GetAlphaWCalc());
    add(s.GetQmT());
    add(s.GetRes());
    add(s.GetQmMax());
    values.push_back(std::to_string(int(s.GetFlowType())));
    values.push_back(std::to_string(int(s.GetFlashType())));
    for (Extended x :
         {s.GetP(), s.Getp0a(), s.Getdp(), s.GetetaB(), s.Getpsi(), s.GetpStar(), s.GetCStar(),
          s.GetKbISO(), s.GetKbAPI(), s.GetKw(), s.GetKsh(), s.GetKn(), s.Getxacp(), s.GetgAPI(),
          s.GetalphaWMix(), s.GetReAct(), s.GetKviAct(), s.GetReReq(), s.GetKviReq()})
        add(x);
    return values;
}

std::string Line(int index, const char* label, const std::vector<std::string>& values) {
    std::string line = std::to_string(index) + ' ' + label;
    for (const std::string& v : values)
        line += ' ' + v;
    return line;
}

// Every record of every point, in order.
std::vector<std::string> ReferenceRecords() {
    TRandom random(cSeed);
    std::vector<std::string> lines;
    tSafetyValves carried;
    for (int i = 0; i < cPoints; ++i) {
        const TPoint p = MakePoint(random, i);
        tSafetyValves fresh;
        Give(fresh, p);
        lines.push_back(Line(i, "fresh", Record(fresh)));
        fresh.SetQmE(p.QmE * p.Change);
        lines.push_back(Line(i, "changed", Record(fresh)));
        Give(carried, p);
        lines.push_back(Line(i, "carried", Record(carried)));
    }
    return lines;
}

// On every machine: the numbers to the tolerance of the stored results, the
// flow and flash types as they stand. The largest move is told.
TEST(SafetyValveReference, EveryPointGivesItsStoredResults) {
    std::vector<std::string> stored;
    ASSERT_TRUE(ReferenceResults::Read(cReferenceFile, stored)) << cReferenceFile;
    const std::vector<std::string> now = ReferenceRecords();
    ASSERT_EQ(now.size(), stored.size());
    const std::vector<std::string> names = ReferenceResults::Words(cValueNames);
    long double largest = 0;
    std::string where;
    int differing = 0;
    for (size_t i = 0; i < now.size(); ++i) {
        const std::vector<std::string> before = ReferenceResults::Words(stored[i]);
        const ReferenceResults::TAgreement a =
            ReferenceResults::Compare(ReferenceResults::Words(now[i]), before);
        if (a.LargestMove > largest) {
            largest = a.LargestMove;
            where = before[0] + ' ' + before[1];
        }
        if (a.Agree || ++differing > 10) continue;
        const size_t k = size_t(a.Word) >= 2 ? size_t(a.Word) - 2 : names.size();
        ADD_FAILURE() << "point " << before[0] << ' ' << before[1] << ", "
                      << (k < names.size() ? names[k] : std::string("record")) << ": " << a.Now
                      << " instead of " << a.Stored;
    }
    std::printf("largest relative move against the stored results: %s (point %s)\n",
                ReferenceResults::MoveText(largest).c_str(), where.c_str());
    RecordProperty("LargestRelativeMove", ReferenceResults::MoveText(largest));
}

// The points cover what the comparison is meant for: each kind critical and
// subcritical, and sizes that the results do not leave undefined.
TEST(SafetyValveReference, ThePointsCoverEveryKindAndBothFlowTypes) {
    TRandom random(cSeed);
    int critical[3] = {}, subcritical[3] = {}, defined = 0;
    for (int i = 0; i < cPoints; ++i) {
        const TPoint p = MakePoint(random, i);
        tSafetyValves s;
        Give(s, p);
        if (MathUtil::IsAvail(s.GetA0Calc()) && MathUtil::IsAvail(s.GetQmT())) ++defined;
        if (p.Kind == kLiquid) continue;
        (s.GetFlowType() == flCritical ? critical : subcritical)[p.Kind]++;
    }
    EXPECT_GT(defined, cPoints * 9 / 10);
    for (const TKind kind : {kGas, kSteam}) {
        EXPECT_GT(critical[kind], 20) << "kind " << int(kind);
        EXPECT_GT(subcritical[kind], 20) << "kind " << int(kind);
    }
}

// Not a test: writes the stored results from the engine as it is now.
TEST(SafetyValveReference, DISABLED_WriteFile) {
    std::string comment =
        "# Results of the safety-valve sizing engine for random points, written by\n"
        "# uSafetyValvesReferenceTest.cpp; values as %La, one record a line:\n"
        "# point record ";
    comment += cValueNames;
    comment += '\n';
    ASSERT_TRUE(ReferenceResults::Write(cReferenceFile, comment, ReferenceRecords()))
        << cReferenceFile;
}

} // namespace

} // namespace uSafetyValvesReferenceTest
