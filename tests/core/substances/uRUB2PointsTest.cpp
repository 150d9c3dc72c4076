/*
 * Checks the engine's direct point functions and its making of diagram tables against a fake
 * library with simple formulas. An engine starts unbound: the first constant getter, here GetTc,
 * binds the library, and only then do the point functions and CreateRUBCurves answer. Inputs go in
 * as °C, bar and, in molar mode, molar quantities, while the expected values are worked out in K
 * and MPa and converted in the test. Forced results and call counts sit in the fake, so a test
 * resets it wherever an earlier step would disturb a later one.
 */
#include "core/substances/uRUB2.h"

#include "base/declarations/MathUtil.h"
#include "core/substances/uRUBCurves.h"
#include "tests/core/substances/FakeRUBLibrary.h"

#include <QReadWriteLock>

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uRUB2PointsTest {

using MathUtil::IsAvail;

namespace {

// The fake's formulas (K, MPa): Tsat = 200 + p / 0.025, rho' = 1000 - T,
// rho'' = T / 10, h = 2 T - 0.1 rho, s = T / 100 + rho / 1000; Tc 400 K,
// pc 5 MPa, TT 200 K, M 20 kg/kmol.
constexpr double cK = 273.15;
// The two densities stay apart even at the critical temperature, 600 against 40 at 400 K, so
// taking the wrong phase there changes the result visibly.
double Dl(double T) {
    return 1000 - T;
}
double Dv(double T) {
    return T / 10;
}
double H(double T, double d) {
    return 2 * T - 0.1 * d;
}
// Worked at 240 K: vapour has density 24, so s = 2.4 + 0.024 = 2.424, and liquid has 760, so s =
// 2.4 + 0.76 = 3.16.
double S(double T, double d) {
    return T / 100 + d / 1000;
}

// Gives each test a loaded fake without forced results or old counts. The engines are made by the
// static helpers and belong to the test that asks for them.
class RUBPoints : public ::testing::Test {
protected:
    void SetUp() override {
        TFakeRUB::UseFolder();
        // A fatal failure in SetUp keeps the test body from running, so no test works on a library
        // that did not load.
        ASSERT_TRUE(fFake.Loaded());
        fFake.Reset();
    }
    // An engine of the library that nothing has bound yet.
    static std::unique_ptr<tRUBDLLInterface>
    Engine(const QString& Library = QStringLiteral("Users3.CDS"), bool Molar = false) {
        auto e = std::make_unique<tRUBDLLInterface>(nullptr, stRUBochum);
        e->SetFluid(QStringLiteral("Testfluid"), QStringLiteral("X"), Library, QString(), 5);
        e->SetUseMols(Molar);
        return e;
    }
    // An engine whose library one getter has bound.
    static std::unique_ptr<tRUBDLLInterface> Bound(bool Molar = false) {
        auto e = Engine(QStringLiteral("Users3.CDS"), Molar);
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns the engine.
        EXPECT_TRUE(IsAvail(e->GetTc()));
        return e;
    }

    TFakeRUB fFake;
};

using TPoint = std::function<Extended(tRUBDLLInterface&)>;
// One row per point function. Expected is in the units the engine returns, so °C and bar, and Name
// only labels a failure.
struct TPointCase {
    const char* Name;
    TPoint Fn;
    double Expected;
};

// Inputs: 50 °C, 500 kg/m³, 10 bar, h 1000 kJ/kg, s 50 kJ/(kg K).
const double T = 50 + cK;
// 10 bar is 1 MPa, which gives a saturation temperature of 200 + 40 = 240 K.
const double TsP10 = 200 + 1 / 0.025;
// The fake has separate saturation temperatures for liquid and vapour at an enthalpy: 310 K and
// 320 K at 1000 kJ/kg. At entropy 50 it is 350 K for both phases.
const double TsH = 300 + 1000.0 / 100, TsVH = 310 + 1000.0 / 100, TsS = 300 + 50;
// Pressures carry a factor 10 from MPa to bar: POTD is 500 * 323.15 * 1e-4 = 16.1575 MPa, so
// 161.575 bar. HVOT and HLOT are plain 2 T and T in the fake and do not follow H(). The rows use
// the constants above, which must stay defined before the table because initialisation runs in
// order of definition.
const TPointCase cPoints[] = {
    {"HOTD", [](tRUBDLLInterface& e) { return e.GetHOTD(50, 500); }, H(T, 500)},
    {"CpOTD", [](tRUBDLLInterface& e) { return e.GetCpOTD(50, 500); }, 1 + T / 1000 + 500 / 1e4},
    {"CvOTD", [](tRUBDLLInterface& e) { return e.GetCvOTD(50, 500); }, 0.5 + T / 1000},
    {"EtaOTD", [](tRUBDLLInterface& e) { return e.GetEtaOTD(50, 500); }, 1e-5 + T / 1e8},
    {"LambdaOTD", [](tRUBDLLInterface& e) { return e.GetLambdaOTD(50, 500); }, 0.02 + T / 1e5},
    {"NyOTD", [](tRUBDLLInterface& e) { return e.GetNyOTD(50, 500); }, 1e-5 / 500},
    {"POTD", [](tRUBDLLInterface& e) { return e.GetPOTD(50, 500); }, 500 * T * 1e-4 * 10},
    {"WOTD", [](tRUBDLLInterface& e) { return e.GetWOTD(50, 500); }, 20 * std::sqrt(T)},
    {"SVOP", [](tRUBDLLInterface& e) { return e.GetSVOP(10); }, S(TsP10, Dv(TsP10))},
    {"SLOP", [](tRUBDLLInterface& e) { return e.GetSLOP(10); }, S(TsP10, Dl(TsP10))},
    {"SVOT", [](tRUBDLLInterface& e) { return e.GetSVOT(50); }, S(T, Dv(T))},
    {"SLOT", [](tRUBDLLInterface& e) { return e.GetSLOT(50); }, S(T, Dl(T))},
    {"TSOD", [](tRUBDLLInterface& e) { return e.GetTSOD(500); }, 500 - cK},
    {"HVOT", [](tRUBDLLInterface& e) { return e.GetHVOT(50); }, 2 * T},
    {"HLOT", [](tRUBDLLInterface& e) { return e.GetHLOT(50); }, T},
    {"DJTIOT", [](tRUBDLLInterface& e) { return e.GetDJTIOT(50); }, 500 - T},
    {"PSATOT", [](tRUBDLLInterface& e) { return e.GetPSATOT(50); }, 0.025 * (T - 200) * 10},
    {"DVOT", [](tRUBDLLInterface& e) { return e.GetDVOT(50); }, Dv(T)},
    {"DLOT", [](tRUBDLLInterface& e) { return e.GetDLOT(50); }, Dl(T)},
    {"WLOT", [](tRUBDLLInterface& e) { return e.GetWLOT(50); }, 1000 + T},
    {"DLOP", [](tRUBDLLInterface& e) { return e.GetDLOP(10); }, Dl(TsP10)},
    {"DVOP", [](tRUBDLLInterface& e) { return e.GetDVOP(10); }, Dv(TsP10)},
    {"DVOH", [](tRUBDLLInterface& e) { return e.GetDVOH(1000); }, 10},
    {"DVOHZ", [](tRUBDLLInterface& e) { return e.GetDVOHZ(1000); }, 11},
    {"DLOH", [](tRUBDLLInterface& e) { return e.GetDLOH(1000); }, 800},
    {"DLOHZ", [](tRUBDLLInterface& e) { return e.GetDLOHZ(1000); }, 801},
    {"SVOH", [](tRUBDLLInterface& e) { return e.GetSVOH(1000); }, S(TsVH, Dv(TsVH))},
    {"SLOH", [](tRUBDLLInterface& e) { return e.GetSLOH(1000); }, S(TsH, Dl(TsH))},
    {"HLOS", [](tRUBDLLInterface& e) { return e.GetHLOS(50); }, H(TsS, Dl(TsS))},
    {"HVOS", [](tRUBDLLInterface& e) { return e.GetHVOS(50); }, H(TsS, Dv(TsS))},
};

// Runs each row twice on the same engine, before and after binding, so the only thing that differs
// between the undefined and the defined answer is the GetTc call in between.
TEST_F(RUBPoints, PointFunctionsAnswerOnlyOnceAGetterHasBoundTheLibrary) {
    for (const TPointCase& c : cPoints) {
        // A new engine for each row: the GetTc below binds it, and a shared one would already be
        // bound when the next row starts.
        auto e = Engine();
        EXPECT_FALSE(e->CreateRUBCurves(rd1H, rd2TP)) << c.Name;
        // Also where the function reads a constant on the way, which binds.
        EXPECT_FALSE(IsAvail(c.Fn(*e))) << c.Name;
        EXPECT_TRUE(IsAvail(e->GetTc()));
        // The tolerance is relative because the expected values run from 2e-8 for NyOTD to above
        // 1000 for WLOT. A fixed 1e-9 would let the small one be wrong by 5 percent.
        EXPECT_NEAR(double(c.Fn(*e)), c.Expected, 1e-9 * std::fabs(c.Expected)) << c.Name;
        EXPECT_TRUE(e->CreateRUBCurves(rd1H, rd2TP)) << c.Name;
    }
}

TEST_F(RUBPoints, UndefinedInputsGiveUndefinedWithoutCallingTheLibrary) {
    auto e = Bound();
    const Extended na = MathUtil::NA();
    // Clears the counts left from binding, so that the zeros checked below speak of the undefined
    // inputs alone.
    fFake.Reset();
    for (Extended v : {e->GetHOTD(na, 500), e->GetPOTD(50, na), e->GetSLOP(na), e->GetTSOD(na),
                       e->GetDLOH(na), e->GetSVOH(na), e->GetHLOS(na), e->GetDLOP(na)})
        EXPECT_FALSE(IsAvail(v));
    for (const char* entry : {"HOTD", "POTD", "TSATOP", "TSATOD", "DLOH", "TSATVOH", "TSATOS"})
        EXPECT_EQ(fFake.CallsOf(entry), 0) << entry;
}

// 60 bar is above the critical 50 bar, so the state is taken at 400 K: s is 4 + 0.6 = 4.6 for
// liquid and 4 + 0.04 = 4.04 for vapour. 30 bar gives 320 K and 3.88 for liquid.
TEST_F(RUBPoints, EntropyAtPressureAboveTheCriticalPressureIsThatAtTheCriticalTemperature) {
    auto e = Bound();
    const double tc = 400, ts = 200 + 3 / 0.025;
    EXPECT_NEAR(double(e->GetSLOP(60)), S(tc, Dl(tc)), 1e-12);
    EXPECT_NEAR(double(e->GetSVOP(60)), S(tc, Dv(tc)), 1e-12);
    EXPECT_NEAR(double(e->GetSLOP(30)), S(ts, Dl(ts)), 1e-12);
    // Only the call at 30 bar asks for a saturation temperature; above the critical pressure the
    // critical temperature is used without it.
    EXPECT_EQ(fFake.CallsOf("TSATOP"), 1);
}

TEST_F(RUBPoints, EnthalpyAtEntropyFallsBackToTheTriplePoint) {
    auto e = Bound();
    // A forced negative result stands for a failed saturation temperature. The state then moves to
    // 200 K, where h is 400 - 80 = 320 for liquid and 400 - 2 = 398 for vapour.
    fFake.SetResult("TSATOS", -999);
    const double tt = 200;
    EXPECT_NEAR(double(e->GetHLOS(50)), H(tt, Dl(tt)), 1e-12);
    EXPECT_NEAR(double(e->GetHVOS(50)), H(tt, Dv(tt)), 1e-12);

    // A saturation temperature at or above the critical one has no state.
    fFake.Reset();
    // The fake answers 300 + s, so s = 100 gives exactly 400 K and is refused, while s = 99 gives
    // 399 K and still has a state.
    EXPECT_FALSE(IsAvail(e->GetHLOS(100)));
    EXPECT_FALSE(IsAvail(e->GetHVOS(150)));
    EXPECT_TRUE(IsAvail(e->GetHLOS(99)));
}

// The two entries differ by 1 K, 320 against 321 at 1000 kJ/kg, which moves s from 3.232 to
// 3.2421. That is far outside the tolerance, so the value itself tells which entry was used.
TEST_F(RUBPoints, VapourEntropyAtEnthalpyTakesTheSecondSaturationTemperatureOnlyAsFallback) {
    auto e = Bound();
    const double t1 = 310 + 10, t2 = 311 + 10;
    EXPECT_NEAR(double(e->GetSVOH(1000)), S(t1, Dv(t1)), 1e-12);
    EXPECT_EQ(fFake.CallsOf("TSATVOHZ"), 0);
    fFake.SetResult("TSATVOH", -9999);
    EXPECT_NEAR(double(e->GetSVOH(1000)), S(t2, Dv(t2)), 1e-12);
    EXPECT_EQ(fFake.CallsOf("TSATVOHZ"), 1);

    fFake.Reset();
    // Both enthalpies lead to exactly 400 K: 310 + 90 for the vapour, 300 + 100 for the liquid.
    // The critical temperature is already outside the range.
    EXPECT_FALSE(IsAvail(e->GetSVOH(9000)));
    EXPECT_FALSE(IsAvail(e->GetSLOH(10000)));
}

// Enthalpy and entropy are multiplied by M and densities divided by it, on input the other way
// round: TSOD gets 25 kmol/m³, which is 500 kg/m³ and so 500 K. The heat capacity and the speed of
// sound come back unchanged.
TEST_F(RUBPoints, MolarModeConvertsWithTheMolarMass) {
    auto e = Bound(true);
    const double m = 20;
    const double t = 50 + cK, th = 300 + 10;
    struct {
        const char* Name;
        Extended Value;
        double Expected;
    } const cases[] = {
        {"HOTD", e->GetHOTD(50, 500), H(t, 500) * m},
        {"CpOTD", e->GetCpOTD(50, 500), 1 + t / 1000 + 500 / 1e4},
        {"SLOT", e->GetSLOT(50), S(t, Dl(t)) * m},
        {"HVOT", e->GetHVOT(50), 2 * t * m},
        {"DLOT", e->GetDLOT(50), Dl(t) / m},
        {"DJTIOT", e->GetDJTIOT(50), (500 - t) / m},
        {"DVOP", e->GetDVOP(10), Dv(240) / m},
        {"WLOT", e->GetWLOT(50), 1000 + t},
        {"TSOD", e->GetTSOD(25), 500 - cK},
        {"DLOH", e->GetDLOH(1000 * m), 800 / m},
        {"SLOH", e->GetSLOH(1000 * m), S(th, Dl(th)) * m},
        {"HLOS", e->GetHLOS(50 * m), H(350, Dl(350)) * m},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(double(c.Value), c.Expected, 1e-9 * std::fabs(c.Expected)) << c.Name;
}

TEST_F(RUBPoints, MolarModeWithoutAMolarMassLeavesOnlyTheUnconvertedValues) {
    auto e = Bound(true);
    fFake.SetResult("SUBSTMOLM", -999);
    // The failure is forced before M is first asked for. The checks below mean something only if M
    // really is undefined.
    ASSERT_FALSE(IsAvail(e->GetM()));
    for (Extended v : {e->GetHOTD(50, 500), e->GetDLOT(50), e->GetSLOH(1000), e->GetTSOD(25),
                       e->GetDLOH(1000), e->GetHLOS(50), e->GetSVOP(10)})
        EXPECT_FALSE(IsAvail(v));
    for (Extended v : {e->GetCpOTD(50, 500), e->GetWLOT(50), e->GetPOTD(50, 500), e->GetPSATOT(50)})
        EXPECT_TRUE(IsAvail(v));
    // An entropy that cannot become specific does not fall back to the
    // triple point.
    EXPECT_EQ(fFake.CallsOf("TSATOS"), 0);
}

// Overrides the one virtual step through which the conductivity is computed. Doubling its result
// makes visible whether a caller passes through it.
class DoubledLambda : public tRUBDLLInterface {
public:
    DoubledLambda() : tRUBDLLInterface(nullptr, stRUBochum) {}
    void CalculateLambda(Extended& fLambda, Extended t, Extended rho, int32_t Id,
                         tTRhoFunc RUBTCONOTD) override {
        tRUBDLLInterface::CalculateLambda(fLambda, t, rho, Id, RUBTCONOTD);
        fLambda *= 2;
    }
};

TEST_F(RUBPoints, ThermalConductivityGoesThroughTheEnginesOwnComputation) {
    // Set up by hand because Engine() creates the base class. The expected value is 2 * 0.0232315;
    // half of it would mean the override was bypassed.
    DoubledLambda e;
    e.SetFluid(QStringLiteral("Testfluid"), QStringLiteral("X"), QStringLiteral("Users3.CDS"),
               QString(), 5);
    ASSERT_TRUE(IsAvail(e.GetTc()));
    EXPECT_NEAR(double(e.GetLambdaOTD(50, 500)), 2 * (0.02 + (50 + cK) / 1e5), 1e-12);
}

// The library's diagram entry of each property over each axis pair.
const std::map<std::pair<int, int>, std::string> cEntries = {
    {{rd1H, rd2DT}, "DIAGRAMHDT"},         {{rd1H, rd2DP}, "DIAGRAMHDP"},
    {{rd1H, rd2TP}, "DIAGRAMHTP"},         {{rd1H, rd2PT}, "DIAGRAMHPT"},
    {{rd1H, rd2SP}, "DIAGRAMHSP"},         {{rd1H, rd2ST}, "DIAGRAMHST"},
    {{rd1T, rd2DP}, "DIAGRAMTDP"},         {{rd1T, rd2SP}, "DIAGRAMTSP"},
    {{rd1T, rd2SH}, "DIAGRAMTSH"},         {{rd1P, rd2DT}, "DIAGRAMPDT"},
    {{rd1P, rd2DS}, "DIAGRAMPDS"},         {{rd1P, rd2DH}, "DIAGRAMPDH"},
    {{rd1P, rd2TD}, "DIAGRAMPTD"},         {{rd1P, rd2HS}, "DIAGRAMPHS"},
    {{rd1P, rd2HT}, "DIAGRAMPHT"},         {{rd1z, rd2TP}, "DIAGRAMZTP"},
    {{rd1z, rd2PT}, "DIAGRAMZPT"},         {{rd1cp, rd2DT}, "DIAGRAMCPDT"},
    {{rd1cp, rd2DP}, "DIAGRAMCPDP"},       {{rd1cp, rd2TP}, "DIAGRAMCPTP"},
    {{rd1cp, rd2PT}, "DIAGRAMCPPT"},       {{rd1cv, rd2DT}, "DIAGRAMCVDT"},
    {{rd1cv, rd2DP}, "DIAGRAMCVDP"},       {{rd1cv, rd2TP}, "DIAGRAMCVTP"},
    {{rd1cv, rd2PT}, "DIAGRAMCVPT"},       {{rd1lambda, rd2TP}, "DIAGRAMTCONTP"},
    {{rd1lambda, rd2PT}, "DIAGRAMTCONPT"}, {{rd1eta, rd2TP}, "DIAGRAMVISTP"},
    {{rd1eta, rd2PT}, "DIAGRAMVISPT"},     {{rd1ny, rd2TP}, "DIAGRAMVKITP"},
    {{rd1ny, rd2PT}, "DIAGRAMVKIPT"},      {{rd1w, rd2DT}, "DIAGRAMWDT"},
    {{rd1w, rd2DP}, "DIAGRAMWDP"},         {{rd1w, rd2TP}, "DIAGRAMWTP"},
    {{rd1w, rd2PT}, "DIAGRAMWPT"}};

// Tries each pair of property and axes, so a pair without a library entry must give no table and a
// listed one must give the right entry. The loops rely on the enumerators being numbered without
// gaps.
TEST_F(RUBPoints, DiagramTablesAreBoundToTheEntryOfTheirPropertyAndAxes) {
    auto e = Bound(true);
    e->SetFunctionNo(12);
    int tables = 0;
    for (int s1 = rd1H; s1 <= rd1w; ++s1)
        for (int s2 = rd2DT; s2 <= rd2HT; ++s2) {
            const auto table = e->CreateRUBCurves(tRUBDiagram1(s1), tRUBDiagram2(s2));
            const auto it = cEntries.find({s1, s2});
            if (it == cEntries.end()) {
                EXPECT_FALSE(table) << s1 << " " << s2;
                continue;
            }
            ASSERT_TRUE(table) << it->second;
            ++tables;
            // Both sides are brought to one function pointer type, so the comparison is of
            // addresses: the table must hold the very entry the fake exports under that name.
            EXPECT_EQ(reinterpret_cast<QFunctionPointer>(table->Diagram()),
                      fFake.Entry(it->second.c_str()))
                << it->second;
            EXPECT_EQ(table->Sub1(), s1);
            EXPECT_EQ(table->Sub2(), s2);
            // The tables share one lock, which is what keeps their calculations in the library
            // apart.
            EXPECT_EQ(table->ThreadSync(), &uRUB2::DiagramLock());
            EXPECT_TRUE(table->UseMols());
            EXPECT_EQ(table->FunctionId(), 12);
        }
    // Equals the number of rows in cEntries, so no listed pair lies outside the loops unnoticed.
    EXPECT_EQ(tables, 35);
    EXPECT_FALSE(e->CreateRUBCurves(rd1T, rd2DT));

    // The table computes through its entry with the engine's fluid number.
    auto t = e->CreateRUBCurves(rd1w, rd2PT);
    // The x axis is pressure in bar and the iso-lines are temperatures in °C. All six settings are
    // needed before Calculate does anything.
    t->Setx1(1), t->Setx2(100), t->Setz1(0), t->Setz2(100), t->SetxStep(20), t->SetzStep(2);
    t->Calculate();
    EXPECT_TRUE(t->Calculated());
    EXPECT_EQ(fFake.CallsOf("DIAGRAMWPT"), 1);
    EXPECT_EQ(fFake.DiagramArg(0), 12);
    // Molar mode reaches the library as -1.
    EXPECT_EQ(fFake.DiagramArg(1), -1);

    // A library without the entry gives no table.
    auto partial = Engine(QStringLiteral("Partial.CDS"));
    // Binding must succeed first; otherwise the empty table below could come from an unbound
    // engine and not from the absent entry.
    ASSERT_TRUE(IsAvail(partial->GetTc()));
    EXPECT_FALSE(partial->CreateRUBCurves(rd1w, rd2PT));
    EXPECT_TRUE(partial->CreateRUBCurves(rd1w, rd2TP));
}

} // namespace

} // namespace uRUB2PointsTest
