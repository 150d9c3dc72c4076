/*
 * Checks a gas property engine against a fake of its native library, which answers with preset
 * vectors and envelope points and records arguments and call counts. Fixture tests build an engine
 * from a composition, a temperature in °C and a pressure in bar, read results, and then look at
 * what reached the fake in K and MPa. The envelope store is shared by the whole process and
 * outlives an engine, so it is emptied before each fixture test and again inside tables whose
 * points change while the state stays the same. Expected numbers rest on the fake's own simple
 * formulas, not on real gas data.
 */
#include "core/substances/uGERG2004.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/document/CalcSet.h"
#include "core/substances/dmAGA.h"
#include "tests/core/substances/FakeGERGLibrary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uGERG2004Test {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Added to the engine's °C to get the kelvin the library receives: 20 °C is looked for as 293.15.
constexpr double cK = 273.15;
// Argument positions of the fake's record.
constexpr int cArgX0 = 2;
// The fractions lie in the record in the order of tAGAItems, directly behind temperature and
// pressure, so an item's enumerator serves as its offset.
constexpr int cArgWater = cArgX0 + AGAWasser;
// Slots 2 to 22 hold the fractions. Slot 23 carries iUnit for STPFLASH and iPTyp for DOTPX, but
// the start pressure for SPHASENV, so these positions hold for the envelope call alone.
constexpr int cEnvPStart = 23, cEnvPMax = 24, cEnvTMin = 25, cEnvStep = 26, cEnvX = 27;

using tFractions = std::initializer_list<std::pair<tAGAItems, double>>;
// Sums to 1, which the engine demands before it calls the library. An initializer_list does not
// own its elements; at namespace scope the array behind it lasts as long as the list, so passing
// it by value as a default argument is valid.
const tFractions cNaturalGas = {{AGAMethan, 0.9}, {AGAEthan, 0.1}};

// Writes through the pointer from GetC(), so the engine's composition changes in place. Storno()
// has to run before the loop, or it would act on the fractions just written.
void Compose(tExtSubstances& Engine, tFractions Fractions) {
    tAGAConcentration* c = Engine.GetC();
    c->Storno();
    for (const auto& [item, x] : Fractions)
        c->SetC(item, x);
}

class GERGEngine : public ::testing::Test {
protected:
    // A failed ASSERT here makes the test framework skip the test body, so no test runs without
    // the fake library; TearDown() still runs.
    void SetUp() override {
        TFakeRUB::UseFolder();
        ASSERT_TRUE(fFake.Loaded());
        fFake.Reset();
        // Many tests use the same gas at 20 °C and 10 bar. An envelope left by an earlier test
        // would answer for them and spoil both values and call counts.
        uGERG2004::CallTPEnvProcStore().Reset();
        // The hook answers mrOk in place of a dialog, so no test waits for input. It captures this
        // and is therefore valid only while the fixture lives.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fMessages << Content.Text;
            return mrOk;
        });
    }
    // The fixture is destroyed after TearDown(); a hook left in place would append to a dead
    // fMessages.
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }

    // T in °C and p in bar; NA() for both gives an engine without a state. No library result is
    // read here, so a test can still prepare the fake after building the engine.
    std::unique_ptr<tGERG2004Property> Engine(Extended T, Extended p,
                                              tFractions Fractions = cNaturalGas) {
        auto e = std::make_unique<tGERG2004Property>(nullptr, stGERG);
        e->SetDLLName(QStringLiteral("Users4.CDS"));
        Compose(*e, Fractions);
        e->SetT(T);
        e->SetP(p);
        return e;
    }
    // Two crossings of the state temperature (20 and 5 bar) below a critical
    // point at 126.85 °C and 50 bar.
    void TwoPhaseEnvelope() {
        // Points are given in K, MPa and kind. Kind 1 is the critical point: 400 − 273.15 = 126.85
        // °C, 5 MPa = 50 bar. Kind 7 is a crossing at the state temperature; the higher pressure
        // becomes pv (20 bar), the lower one pl (5 bar).
        fFake.AddPoint(400, 5, 1);
        fFake.AddPoint(293.15, 2.0, 7);
        fFake.AddPoint(293.15, 0.5, 7);
    }

    TFakeGERG fFake;
    QStringList fMessages;
};

TEST(GERGSentinels, The22NoResultValuesAreRecognisedExactly) {
    for (double v : {-99991., -99992., -99993., -99994., -99995., -99996., -99997., -99998.,
                     -99999., -99990., -99910., -99920., -99930., -99940., -99950., -91111.,
                     -93333., -94444., -95555., -96666., -97777., -98888.})
        EXPECT_TRUE(uGERG2004::IsGERGNa(v)) << v;
    // Near misses: −95555.5 is half a unit off a marker, 97777 has the other sign and −9999 lacks
    // a digit. They rule out a test by range, rounding or absolute value.
    for (double v : {-99989., -95555.5, -9999., 0., 97777.})
        EXPECT_FALSE(uGERG2004::IsGERGNa(v)) << v;
}

TEST_F(GERGEngine, TemperatureLimitsOfTheTPXCallsAndTheFlash) {
    struct Case {
        double T;
        double Water;
        bool Accepted;
    };
    // In kelvin the limits are 60 and 900, both included: −213.15 + 273.15 = 60 passes and 59.99
    // does not. With water in the gas 0 °C is refused as well, while the dry gas is accepted
    // there.
    const Case cases[] = {
        {-213.15, 0, true}, {-213.16, 0, false}, {626.85, 0, true},  {626.86, 0, false},
        {0, 0.001, false},  {-10, 0.001, false}, {0.5, 0.001, true}, {0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " water " << c.Water);
        fFake.Reset();
        // The water is taken from the methane, for example 0.899 + 0.1 + 0.001 = 1, so a refusal
        // can only come from the temperature and not from an incomplete composition.
        auto e =
            Engine(c.T, 10, {{AGAMethan, 0.9 - c.Water}, {AGAEthan, 0.1}, {AGAWasser, c.Water}});
        const Extended rho = e->GetRho();
        const Extended x = e->GetxFG();
        Extended single;
        // The static form gets the library function as an argument. It has to write its result on
        // refusal too, because single has no initial value here.
        tGERG2004Property::CalculateRho(single, c.T, 10, 2, *e->GetC(),
                                        fFake.Entry<tGERGTPXFunc>("DOTPX"));
        EXPECT_EQ(IsAvail(rho), c.Accepted);
        EXPECT_EQ(IsAvail(x), c.Accepted);
        EXPECT_EQ(IsAvail(single), c.Accepted);
        // Zero calls for a refused state show that the limits are tested before the library is
        // entered, not read from its answer.
        EXPECT_EQ(fFake.CallsOf("STPFLASH"), c.Accepted ? 1 : 0);
        EXPECT_EQ(fFake.CallsOf("FMASOTPX"), c.Accepted ? 1 : 0);
        if (!c.Accepted) continue;
        EXPECT_DOUBLE_EQ(rho, 5); // position 4 of the fake's mixture vector
        EXPECT_DOUBLE_EQ(x, 100); // fraction of 1 in percent
        EXPECT_NEAR(fFake.Arg("STPFLASH", 0), c.T + cK, 1e-9);
        EXPECT_DOUBLE_EQ(fFake.Arg("STPFLASH", 1), 1.0);  // MPa
        EXPECT_EQ(fFake.Arg("STPFLASH", cArgX0 + 21), 1); // iUnit
        // The water reaches the library unchanged.
        EXPECT_DOUBLE_EQ(fFake.Arg("STPFLASH", cArgWater), c.Water);
        EXPECT_DOUBLE_EQ(fFake.Arg("FMASOTPX", cArgWater), c.Water);
        EXPECT_DOUBLE_EQ(fFake.Arg("DOTPX", cArgWater), c.Water);
        EXPECT_EQ(fFake.Arg("DOTPX", cArgX0 + 21), 2); // iPTyp
        // For phase type 2 the fake answers 1e4/T + 2000 here; at 60 K that is 166.67 + 2000 =
        // 2166.67. A wrong phase type or a temperature in °C would show at once.
        EXPECT_NEAR(double(single), 1e4 / (c.T + cK) + 2000, 1e-9);
    }
}

TEST_F(GERGEngine, IncompleteCompositionGivesUndefinedWithoutLibraryCall) {
    // The fractions sum to 0.6 only. Temperature and pressure are valid, so the composition is the
    // one reason for the undefined results.
    auto e = Engine(20, 10, {{AGAMethan, 0.5}, {AGAEthan, 0.1}});
    Extended tmax, tmin, pmax, pmin;
    tGERGPoints ta{}, pa{};
    e->CalculateGERGCurves(ta, pa, tmax, tmin, pmax, pmin);
    const Extended values[] = {e->GetRho(),  e->GetH(),
                               e->GetxFG(),  e->GetxMol(),
                               e->GetM(),    e->GetRhoN(),
                               e->GetPv(),   e->GetPl(),
                               e->GetPc(),   e->GetTc(),
                               e->Getcf(),   e->GetdHvT(),
                               e->GetRhoL(), e->CalculateTofPH(10, 300),
                               tmax,         pmin};
    for (Extended v : values)
        EXPECT_FALSE(IsAvail(v));
    // Holds for the molar mass, the envelope and the inverse calculation too, not just for the
    // flash.
    EXPECT_EQ(fFake.Calls(), 0);
}

TEST_F(GERGEngine, AbsentLibraryLeavesTheEngineInactive) {
    tGERG2004Property e(nullptr, stGERG);
    // Built by hand because Engine() names the library that exists. Zero calls below also show
    // that the engine does not borrow the fake already loaded by the fixture.
    e.SetDLLName(QStringLiteral("NoGERG.CDS"));
    Compose(e, cNaturalGas);
    e.SetT(20);
    e.SetP(10);
    EXPECT_FALSE(IsAvail(e.GetRho()));
    EXPECT_FALSE(IsAvail(e.GetPc()));
    EXPECT_FALSE(IsAvail(e.GetM()));
    EXPECT_EQ(fFake.Calls(), 0);
}

TEST_F(GERGEngine, PhaseInsideTheTwoPhaseRegionFollowsDensityUnlessVapourFractionSaysTwoPhase) {
    struct Case {
        double Rho;
        double VapourFraction; // of 1
        teCalculatedPhase Phase;
    };
    // At 10 bar, between pl and pv, a density of 100 or more means liquid and 99.9 means gas. A
    // vapour fraction clearly between 0 and 1 overrides this: 0.0000101 is two-phase, while
    // 0.000005 and 0.999995 count as single-phase and leave the choice to the density.
    const Case cases[] = {
        {99.9, 1, cpGas},          {100, 1, cpLiquid},
        {500, 1, cpLiquid},        {50, 0.5, cpZweiPhasig},
        {500, 0.5, cpZweiPhasig},  {50, 0.000005, cpGas},
        {500, 0.999995, cpLiquid}, {500, 0.0000101, cpZweiPhasig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rho " << c.Rho << " x " << c.VapourFraction);
        fFake.Reset();
        // The envelope store is not emptied between these cases, so a later case may be answered
        // from it. This works only because points, gas and state are the same each time.
        TwoPhaseEnvelope();
        fFake.SetVector(TFakeGERG::vAll, 4, c.Rho);
        fFake.SetResult("FMASOTPX", c.VapourFraction);
        auto e = Engine(20, 10);
        EXPECT_EQ(e->GetPhase(), c.Phase);
    }
    // Outside pl … pv the pressure decides; pv itself still lies inside.
    for (auto [p, phase] : {std::pair{25., cpLiquid}, {20., cpLiquid}, {4.9, cpGas}}) {
        fFake.Reset();
        TwoPhaseEnvelope();
        // Density 500 stands for liquid inside the region. Gas at 4.9 bar therefore proves that
        // below pl = 5 bar the density is not asked.
        fFake.SetVector(TFakeGERG::vAll, 4, 500);
        EXPECT_EQ(Engine(20, p)->GetPhase(), phase) << p;
    }
}

TEST_F(GERGEngine, TwoPhaseSpeedOfSoundComesFromItsParts) {
    const double wg = 400, wl = 1200, rg = 20, rl = 600, p = 10;
    // x is the vapour mass fraction, a the volume fraction that follows from it, and p · 1e5 turns
    // bar into Pa. For x = 0.3, a = 180/194 = 0.928 and the result is about 148 m/s, far below
    // both 400 and 1200.
    auto mixture = [&](double x) {
        const double a = x * rl / (x * (rl - rg) + rg);
        return 1 / std::sqrt(std::pow((1 - a) / wl, 2) + std::pow(a / wg, 2) +
                             a * (1 - a) * rl / (p * 1e5));
    };
    struct Case {
        double VapourFraction;
        double Cf;
    };
    // At the ends the formula meets the pure phases: x = 1 gives a = 1 and leaves wg, x = 0 gives
    // a = 0 and leaves wl.
    const Case cases[] = {{1, wg}, {0, wl}, {0.3, mixture(0.3)}, {0.9, mixture(0.9)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.VapourFraction);
        fFake.Reset();
        // The two-phase marker at the position of the speed of sound makes the engine turn to the
        // gas and liquid vectors.
        fFake.SetVector(TFakeGERG::vAll, 10, -95555);
        fFake.SetVector(TFakeGERG::vGas, 10, wg);
        fFake.SetVector(TFakeGERG::vLiq, 10, wl);
        fFake.SetVector(TFakeGERG::vGas, 4, rg);
        fFake.SetVector(TFakeGERG::vLiq, 4, rl);
        fFake.SetResult("FMASOTPX", c.VapourFraction);
        auto e = Engine(20, p);
        EXPECT_NEAR(double(e->Getcf()), c.Cf, 1e-9 * c.Cf);
    }
    // A single-phase mixture answers its own value; a missing part leaves
    // the two-phase marker, which is undefined.
    fFake.Reset();
    // Unset positions of the fake's vectors hold their index plus 1, hence 11 at position 10 and 5
    // for the density at position 4.
    EXPECT_DOUBLE_EQ(Engine(20, p)->Getcf(), 11);
    fFake.SetVector(TFakeGERG::vAll, 10, -95555);
    fFake.SetVector(TFakeGERG::vGas, 10, -97777);
    auto e = Engine(21, p);
    EXPECT_FALSE(IsAvail(e->Getcf()));
    // The raw vector keeps the marker; only the getter turns it into an undefined value.
    EXPECT_EQ(e->All()[10], -95555);
}

TEST_F(GERGEngine, VectorValuesPassTheSentinelsAndTwoPhaseHeatCapacitiesComeFromTheLiquid) {
    fFake.SetVector(TFakeGERG::vAll, 8, -95555);
    fFake.SetVector(TFakeGERG::vLiq, 8, 2.5);
    fFake.SetVector(TFakeGERG::vAll, 9, -95555);
    fFake.SetVector(TFakeGERG::vLiq, 9, 1.8);
    // Positions 6 and 5 are entropy and enthalpy. GetG() below is undefined along with them
    // although no position of its own was set to a marker.
    fFake.SetVector(TFakeGERG::vAll, 6, -99991);
    fFake.SetVector(TFakeGERG::vAll, 5, -97777);
    auto e = Engine(20, 10);
    EXPECT_DOUBLE_EQ(e->Getcp(), 2.5);
    EXPECT_DOUBLE_EQ(e->Getcv(), 1.8);
    EXPECT_FALSE(IsAvail(e->GetS()));
    EXPECT_FALSE(IsAvail(e->GetH()));
    EXPECT_FALSE(IsAvail(e->GetG()));
    EXPECT_DOUBLE_EQ(e->GetU(), 8);
    EXPECT_DOUBLE_EQ(e->GetKappa(), 12);
    EXPECT_DOUBLE_EQ(e->GetJTC(), 13);
    EXPECT_DOUBLE_EQ(e->Getdddt(), 18);
    EXPECT_EQ(fFake.CallsOf("STPFLASH"), 1); // one flash serves the state

    // In approximation mode only the density and kappa are read.
    e->SetApproximate(true);
    EXPECT_DOUBLE_EQ(e->GetRho(), 5);
    EXPECT_DOUBLE_EQ(e->GetKappa(), 12);
    EXPECT_FALSE(IsAvail(e->Getcp()));
    EXPECT_FALSE(IsAvail(e->GetU()));
    EXPECT_FALSE(IsAvail(e->GetxFG()));
    EXPECT_FALSE(IsAvail(e->GetPv()));
}

TEST_F(GERGEngine, ViscosityIsUndefinedForEveryState) {
    TwoPhaseEnvelope();
    // Against TwoPhaseEnvelope() these lie between pl and pv, above pv, above the critical
    // temperature of 126.85 °C and far below it.
    for (auto [t, p] : {std::pair{20., 10.}, {20., 30.}, {200., 10.}, {-150., 1.}}) {
        auto e = Engine(t, p);
        EXPECT_FALSE(IsAvail(e->GetEta())) << t << " " << p;
    }
}

TEST_F(GERGEngine, OverrulingSettersWriteTheMixtureVectorAndKeepTheFlash) {
    struct Case {
        void (tGERG2004Property::*Set)(Extended);
        Extended (tGERG2004Property::*Get)();
        int Pos;
    };
    // Z has no getter in this table, so its override is checked through the vector alone.
    const Case cases[] = {
        {&tGERG2004Property::SetRho, &tGERG2004Property::GetRho, 4},
        {&tGERG2004Property::SetZ, nullptr, 2},
        {&tGERG2004Property::Setcp, &tGERG2004Property::Getcp, 8},
        {&tGERG2004Property::Setcv, &tGERG2004Property::Getcv, 9},
        {&tGERG2004Property::Setcf, &tGERG2004Property::Getcf, 10},
        {&tGERG2004Property::SetS, &tGERG2004Property::GetS, 6},
        {&tGERG2004Property::SetH, &tGERG2004Property::GetH, 5},
        {&tGERG2004Property::SetKappa, &tGERG2004Property::GetKappa, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Pos);
        fFake.Reset();
        auto e = Engine(20, 10);
        // Read before the override on purpose: the volume is then already calculated, and a stale
        // 1/5 after SetRho(42) would be noticed.
        EXPECT_DOUBLE_EQ(e->GetV(), 1.0 / 5);
        int changes = 0;
        e->OnResultsChange = [&](QObject*) { ++changes; };
        (e.get()->*c.Set)(42);
        EXPECT_EQ(e->All()[c.Pos], 42);
        EXPECT_TRUE(e->CalcSet().GetValid(77));
        EXPECT_EQ(changes, 1);
        if (c.Get) {
            EXPECT_DOUBLE_EQ((e.get()->*c.Get)(), 42);
        }
        // The flash stays; what depends on it is computed again.
        EXPECT_DOUBLE_EQ(e->GetV(), c.Pos == 4 ? 1.0 / 42 : 1.0 / 5);
        EXPECT_EQ(fFake.CallsOf("STPFLASH"), 1);
        (e.get()->*c.Set)(42);
        // Setting the value already held sends no second notice.
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(GERGEngine, EnvelopeCrossingsGiveTheSaturationValues) {
    struct TPoint {
        double T, P;
        int32_t Kind;
    };
    struct Case {
        const char* Name;
        std::vector<TPoint> Points;
        double pv, pl, Tl, Tv, pc, Tc;
    };
    // Marks a value that must be undefined; expect() below recognises it with isinf.
    const double na = HUGE_VAL;
    // Of two pressures the higher is pv whatever their order, and a single one counts as pv. Of
    // two temperatures the higher is Tl: 300 K gives 26.85 °C. Without a point of kind 1 the first
    // of kind 2 serves as critical point, 6 MPa here although 7 and 8 follow. A marker in either
    // coordinate drops the point.
    const Case cases[] = {
        {"two T crossings",
         {{400, 5, 1}, {293.15, 2.0, 7}, {293.15, 0.5, 7}},
         20,
         5,
         na,
         na,
         50,
         400 - cK},
        {"two T crossings, lower first",
         {{293.15, 0.5, 7}, {293.15, 2.0, 7}},
         20,
         5,
         na,
         na,
         na,
         na},
        {"one T crossing", {{293.15, 1.2, 7}}, 12, na, na, na, na, na},
        {"two p crossings", {{250, 1, 8}, {300, 1, 8}}, na, na, 300 - cK, 250 - cK, na, na},
        {"one p crossing", {{280, 1, 8}}, na, na, 280 - cK, na, na, na},
        {"no critical point",
         {{350, 6, 2}, {340, 7, 2}, {320, 8, 3}},
         na,
         na,
         na,
         na,
         60,
         350 - cK},
        {"no-result points are skipped",
         {{-99991, 3, 7}, {293.15, -97777, 7}, {293.15, 1, 7}},
         10,
         na,
         na,
         na,
         na,
         na},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fFake.Reset();
        // All cases share gas and state, so without this the first envelope would answer for the
        // rest.
        uGERG2004::CallTPEnvProcStore().Reset();
        for (const TPoint& p : c.Points)
            fFake.AddPoint(p.T, p.P, p.Kind);
        auto e = Engine(20, 10);
        auto expect = [](Extended v, double x) {
            if (std::isinf(x))
                EXPECT_FALSE(IsAvail(v)) << double(v);
            else
                EXPECT_NEAR(double(v), x, 1e-9);
        };
        expect(e->GetPv(), c.pv);
        expect(e->GetPl(), c.pl);
        expect(e->GetTl(), c.Tl);
        expect(e->GetTv(), c.Tv);
        expect(e->GetPc(), c.pc);
        expect(e->GetTc(), c.Tc);
    }
}

TEST_F(GERGEngine, EnvelopeArgumentsAndTheWaterBound) {
    struct Case {
        double T;
        double Water;
        bool Called;
        double PassedWater, TMin, PStart;
    };
    // Water of 0.001 is passed as 0, 0.002 unchanged; yet water of either amount raises the lowest
    // temperature from 60 to 273.15 K and the start pressure from 0.01 to 0.1 MPa. Unlike the
    // flash, the envelope accepts 0 °C with water.
    const Case cases[] = {
        {20, 0.001, true, 0, 273.15, 0.1}, {0, 0.001, true, 0, 273.15, 0.1},
        {-0.5, 0.001, false, 0, 0, 0},     {20, 0.002, true, 0.002, 273.15, 0.1},
        {20, 0, true, 0, 60, 0.01},        {-213.15, 0, true, 0, 60, 0.01},
        {-213.2, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "T " << c.T << " water " << c.Water);
        fFake.Reset();
        uGERG2004::CallTPEnvProcStore().Reset();
        // Both crossings are supplied so that the engine does not repeat the call with another
        // start pressure, which would change the count and the recorded arguments.
        fFake.AddPoint(293.15, 2.0, 7);
        fFake.AddPoint(293.15, 0.5, 7);
        auto e =
            Engine(c.T, 10, {{AGAMethan, 0.9 - c.Water}, {AGAEthan, 0.1}, {AGAWasser, c.Water}});
        const Extended pv = e->GetPv();
        EXPECT_EQ(fFake.CallsOf("SPHASENV"), c.Called ? 1 : 0);
        EXPECT_EQ(IsAvail(pv), c.Called);
        if (!c.Called) continue;
        EXPECT_NEAR(fFake.Arg("SPHASENV", 0), c.T + cK, 1e-9);
        EXPECT_DOUBLE_EQ(fFake.Arg("SPHASENV", 1), 1.0);
        EXPECT_DOUBLE_EQ(fFake.Arg("SPHASENV", cArgWater), c.PassedWater);
        EXPECT_DOUBLE_EQ(fFake.Arg("SPHASENV", cEnvTMin), c.TMin);
        EXPECT_DOUBLE_EQ(fFake.Arg("SPHASENV", cEnvPStart), c.PStart);
        EXPECT_EQ(fFake.Arg("SPHASENV", cEnvPMax), 100);
        EXPECT_EQ(fFake.Arg("SPHASENV", cEnvStep), 1);
        EXPECT_EQ(fFake.Arg("SPHASENV", cEnvX), 1);
    }
}

TEST_F(GERGEngine, MissingSaturationSideRepeatsTheEnvelopeFromALowStartPressure) {
    fFake.AddPoint(293.15, 1.2, 7);
    fFake.AddPoint(350, 6, 2);
    auto e = Engine(20, 10);
    EXPECT_DOUBLE_EQ(e->GetPv(), 12);
    EXPECT_EQ(fFake.CallsOf("SPHASENV"), 2);
    // The arguments are those of the second call; the first one for a dry gas starts at 0.01 MPa.
    EXPECT_DOUBLE_EQ(fFake.Arg("SPHASENV", cEnvPStart), 0.0001);
    // Cached for the request: another engine at the same state asks nothing.
    auto other = Engine(20, 10);
    EXPECT_DOUBLE_EQ(other->GetPv(), 12);
    // The critical point comes with the stored envelope of this state, so it costs no further
    // call.
    EXPECT_DOUBLE_EQ(other->GetPc(), 60);
    EXPECT_EQ(fFake.CallsOf("SPHASENV"), 2);
}

// A journal that knows every composition as trouble, or none.
class TTestJournal : public TCDSAGA {
public:
    // SetCDSAGA() returns the journal used until now and the destructor puts it back. Journals
    // must therefore end in reverse order of their creation, which block scope ensures.
    explicit TTestJournal(bool Known) : fKnown(Known) { fBefore = dmAGA::SetCDSAGA(this); }
    ~TTestJournal() override { dmAGA::SetCDSAGA(fBefore); }
    bool CheckGERGIssues(tAGAConcentration*, Extended P, Extended T) override {
        ++Checks;
        LastP = P;
        LastT = T;
        return fKnown;
    }
    // The engine calls this after an envelope call that returned, to take the composition out of
    // the journal; the count tells whether it did.
    bool NoGERGIssues(tAGAConcentration*) override {
        ++Removals;
        return true;
    }
    int Checks = 0, Removals = 0;
    Extended LastP = 0, LastT = 0;

private:
    bool fKnown;
    TCDSAGA* fBefore;
};

TEST_F(GERGEngine, RiskyCompositionsAskTheProblemJournalFirst) {
    fFake.AddPoint(293.15, 2.0, 7);
    fFake.AddPoint(293.15, 0.5, 7);
    {
        TTestJournal known(true);
        // Nitrogen at 0.96 lies above the bound of 0.95 from which the journal is asked. Its yes
        // keeps the engine from entering the library.
        auto e = Engine(20, 10, {{AGAStickstoff, 0.96}, {AGAMethan, 0.04}});
        EXPECT_FALSE(IsAvail(e->GetPv()));
        EXPECT_EQ(fFake.CallsOf("SPHASENV"), 0);
        EXPECT_GE(known.Checks, 1);
        // The journal is asked in library units: 20 °C and 10 bar arrive as 293.15 K and 1 MPa.
        EXPECT_NEAR(double(known.LastT), 293.15, 1e-9);
        EXPECT_DOUBLE_EQ(known.LastP, 1.0);
    }
    struct Case {
        const char* Name;
        tFractions Fractions;
        bool Risky;
    };
    // A share above 0.95 of ethane, propane or nitrogen is risky, 0.95 itself is not. Methane has
    // no such bound, as 0.9981 shows. Water is risky only from the amount that is really passed
    // on, 0.002.
    const Case cases[] = {
        {"natural gas", cNaturalGas, false},
        {"ethane", {{AGAEthan, 0.951}, {AGAMethan, 0.049}}, true},
        {"propane", {{AGAPropan, 0.96}, {AGAMethan, 0.04}}, true},
        {"nitrogen at the bound", {{AGAStickstoff, 0.95}, {AGAMethan, 0.05}}, false},
        {"water passed", {{AGAWasser, 0.002}, {AGAMethan, 0.998}}, true},
        {"water passed as 0", {{AGAWasser, 0.0019}, {AGAMethan, 0.9981}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fFake.Reset();
        uGERG2004::CallTPEnvProcStore().Reset();
        fFake.AddPoint(293.15, 2.0, 7);
        fFake.AddPoint(293.15, 0.5, 7);
        // Lives for one case only, so both counters start at 0 each time.
        TTestJournal none(false);
        auto e = Engine(20, 10, c.Fractions);
        EXPECT_DOUBLE_EQ(e->GetPv(), 20);
        EXPECT_EQ(fFake.CallsOf("SPHASENV"), 1);
        EXPECT_EQ(none.Checks, c.Risky ? 1 : 0);
        EXPECT_EQ(none.Removals, c.Risky ? 1 : 0);
    }
    // A call that raises keeps the record in the journal.
    fFake.Reset();
    uGERG2004::CallTPEnvProcStore().Reset();
    fFake.SetThrow("SPHASENV");
    TTestJournal none(false);
    auto e = Engine(20, 10, {{AGAPropan, 0.96}, {AGAMethan, 0.04}});
    EXPECT_FALSE(IsAvail(e->GetPv()));
    EXPECT_GE(none.Checks, 1);
    // The removal comes only after a call that returned, so a composition that raised stays known
    // as trouble for the next run.
    EXPECT_EQ(none.Removals, 0);
}

TEST_F(GERGEngine, TheOwnJournalKnowsNoTrouble) {
    tAGAConcentration c;
    c.SetC(AGAStickstoff, 1);
    EXPECT_FALSE(dmAGA::CDSAGA()->CheckGERGIssues(&c, 1, 293.15));
    // Asked twice, because the first question must not itself leave a record that changes the
    // second answer.
    EXPECT_FALSE(dmAGA::CDSAGA()->CheckGERGIssues(&c, 1, 293.15));
    EXPECT_FALSE(dmAGA::CDSAGA()->NoGERGIssues(&c));
}

TEST_F(GERGEngine, CriticalPointIsEvaluatedAtOneBarAnd20Degrees) {
    fFake.AddPoint(400, 5, 1);
    fFake.AddPoint(323.15, 2.0, 7);
    fFake.AddPoint(323.15, 0.5, 7);
    auto e = Engine(50, 30);
    EXPECT_DOUBLE_EQ(e->GetPc(), 50);
    // The engine stands at 50 °C and 30 bar, but the critical point does not depend on the state
    // and is asked for at the fixed 293.15 K and 0.1 MPa.
    EXPECT_NEAR(fFake.Arg("SPHASENV", 0), 293.15, 1e-9);
    EXPECT_DOUBLE_EQ(fFake.Arg("SPHASENV", 1), 0.1);
    EXPECT_FALSE(e->CalcSet().GetValid(24));
    // The run for the critical point does not count as the saturation result. The library is
    // called again at the engine's own state, 323.15 K and 3 MPa.
    EXPECT_DOUBLE_EQ(e->GetPv(), 20);
    EXPECT_NEAR(fFake.Arg("SPHASENV", 0), 323.15, 1e-9);
    EXPECT_DOUBLE_EQ(fFake.Arg("SPHASENV", 1), 3.0);
    const int calls = fFake.CallsOf("SPHASENV");
    EXPECT_NEAR(double(e->GetTc()), 400 - cK, 1e-9);
    EXPECT_DOUBLE_EQ(e->GetPl(), 5);
    EXPECT_EQ(fFake.CallsOf("SPHASENV"), calls);
}

TEST_F(GERGEngine, DiagramEnvelopeWithoutStateUses20DegreesAndOneBar) {
    fFake.AddPoint(400, 5, 1);
    fFake.AddPoint(390, 5.5, 2);
    fFake.AddPoint(380, 6.5, 3);
    fFake.AddPoint(150, 0.01, 5);
    fFake.AddPoint(160, 0.001, 6);
    fFake.AddPoint(293.15, 2.0, 7);
    fFake.AddPoint(293.15, 0.5, 7);
    auto e = Engine(NA(), NA());
    tGERGPoints ta{}, pa{};
    Extended tmax, tmin, pmax, pmin;
    e->CalculateGERGCurves(ta, pa, tmax, tmin, pmax, pmin);
    EXPECT_NEAR(fFake.Arg("SPHASENV", 0), 293.15, 1e-9);
    EXPECT_DOUBLE_EQ(fFake.Arg("SPHASENV", 1), 0.1);
    // The arrays hand back the points in K and MPa as the library delivers them, and slots behind
    // the last point are 0. The four extremes are converted to °C and bar.
    EXPECT_DOUBLE_EQ(ta[1], 390);
    EXPECT_DOUBLE_EQ(pa[1], 5.5);
    EXPECT_EQ(ta[7], 0);
    // The extremes come from the marked points, not from a search: tmax is 390 K of kind 2
    // although the critical point lies at 400 K. Kinds 5, 3 and 6 give tmin, pmax and pmin.
    EXPECT_NEAR(double(tmax), 390 - cK, 1e-9);
    EXPECT_NEAR(double(tmin), 150 - cK, 1e-9);
    EXPECT_DOUBLE_EQ(pmax, 65);
    EXPECT_DOUBLE_EQ(pmin, 0.01);
}

TEST(GERGEnvelopeStore, RingOf2001EntriesOverwritesTheOldestAndFindsTheNewest) {
    auto store = std::make_unique<tCallTPEnvProcStore>();
    tAGAConcentrationArray c{};
    c[AGAMethan] = 1;
    tGERGPoints pts{};
    // Tags an entry with its temperature: pts[0] holds t and pv holds t + 1, so a later Get()
    // shows which entry answered.
    auto put = [&](double t) {
        pts[0] = t;
        store->Store(t, 10, 0.1, c, t + 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, pts, pts);
    };
    for (int i = 0; i <= 2000; ++i)
        put(i);
    // Count() is the highest index in use, not the number of entries: 2001 puts fill indexes 0 to
    // 2000.
    EXPECT_EQ(store->Count(), 2000);
    EXPECT_EQ(store->LastIndex(), 2000);
    EXPECT_TRUE(store->Valid(0, 10, 0.1, c));
    // The store is full, so this entry takes index 0 and the one for t = 0 is lost.
    put(5000);
    EXPECT_EQ(store->LastIndex(), 0);
    EXPECT_FALSE(store->Valid(0, 10, 0.1, c));
    EXPECT_TRUE(store->Valid(1, 10, 0.1, c));
    EXPECT_EQ(store->ActIndex(), 1);
    // The entry with the highest index is found while another one is active.
    EXPECT_TRUE(store->Valid(2000, 10, 0.1, c));
    Extended pv, v;
    tGERGPoints ta{}, pa{};
    // Get() answers for the entry that the last successful Valid() made active. The values of no
    // interest share v.
    store->Get(pv, v, v, v, v, v, v, v, v, v, ta, pa);
    EXPECT_DOUBLE_EQ(pv, 2001);
    EXPECT_EQ(ta[0], 2000);
    // Each fraction within 4 digits.
    tAGAConcentrationArray d = c;
    // A shift of 0.001 between two fractions is larger than the 4 digits allow, so the entry must
    // not match.
    d[AGAMethan] = 0.999;
    d[AGAEthan] = 0.001;
    EXPECT_FALSE(store->Valid(2000, 10, 0.1, d));
}

TEST_F(GERGEngine, CopyKeepsTheMixtureVectorAndBindsItsOwnEntries) {
    auto e = Engine(20, 10);
    EXPECT_DOUBLE_EQ(e->GetRho(), 5);
    tExtSubstances* copy = nullptr;
    e->Copy(copy);
    // Copy() creates the object and leaves it to the caller, so it is owned from here on, even if
    // the ASSERT below ends the test.
    std::unique_ptr<tExtSubstances> owner(copy);
    auto* g = qobject_cast<tGERG2004Property*>(copy);
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->Active());
    EXPECT_EQ(g->GetDLLName(), QStringLiteral("Users4.CDS"));
    EXPECT_EQ(g->All(), e->All());
    Compose(*g, cNaturalGas);
    g->SetT(30);
    g->SetP(10);
    // The fake uses molar masses of 10 and 13: 9 + 1.3 = 10.3. A result proves that the copy can
    // call the library itself.
    EXPECT_DOUBLE_EQ(g->GetM(), 0.9 * 10 + 0.1 * 13);
    // The fake returns 200 + h + p in K with p in MPa: 251 K = −22.15 °C. The entropy form starts
    // at 300, so swapped library functions would show.
    EXPECT_NEAR(double(g->CalculateTofPH(10, 50)), 200 + 50 + 1 - cK, 1e-9);
    EXPECT_NEAR(double(g->CalculateTofPS(10, 2)), 300 + 2 + 1 - cK, 1e-9);
}

TEST_F(GERGEngine, EvaporationEnthalpiesAtTheSaturationStates) {
    // h = t + 10 p + 100 iPTyp (K, MPa) in the fake.
    TwoPhaseEnvelope();
    fFake.SetVector(TFakeGERG::vAll, 5, 400);
    auto e = Engine(20, 10);
    // Temperature and phase type cancel: 10 · 2 − 10 · 0.5 = 15. Different phase types for the two
    // sides would leave a multiple of 100.
    EXPECT_DOUBLE_EQ(e->GetdHvT(), 15); // |h(T, pv) - h(T, pl)|
    // One crossing: the missing side from the library's phase type.
    fFake.Reset();
    uGERG2004::CallTPEnvProcStore().Reset();
    fFake.AddPoint(293.15, 2.0, 7);
    fFake.SetVector(TFakeGERG::vAll, 5, 400);
    auto single = Engine(20, 10);
    // a = h(T, p, 1) = t + 10 + 100, b = h(T, pv) = t + 20.
    EXPECT_NEAR(double(single->GetdHvT()), 90, 1e-9);
}

TEST_F(GERGEngine, TwoThreadsNeverRunInsideTheLibraryAtOnce) {
    TwoPhaseEnvelope();
    // Makes the fake yield while inside a call, which gives the other thread a chance to enter if
    // nothing holds it back.
    fFake.SetYields(20);
    // The library is loaded before the threads start.
    auto first = Engine(20, 10);
    // The engines run from 20 to 94.5 °C and from 100.25 to 174.75 °C. They share no temperature,
    // so neither is served by an envelope of the other.
    auto second = Engine(100.25, 10);
    ASSERT_TRUE(IsAvail(first->GetM()) && IsAvail(second->GetM()));
    auto work = [](tGERG2004Property* e) {
        const Extended t0 = e->GetT();
        for (int i = 0; i < 150; ++i) {
            // A new temperature in each round forces a new flash, 2 · 150 = 300 in all. Each
            // engine is used by one thread only; just the library is shared.
            e->SetT(t0 + i * 0.5);
            e->GetRho();
            e->GetxFG();
            e->GetPv();
        }
    };
    std::thread a(work, first.get()), b(work, second.get());
    a.join();
    b.join();
    EXPECT_GE(fFake.CallsOf("STPFLASH"), 300);
    EXPECT_EQ(fFake.MaxInside(), 1);
}

} // namespace

} // namespace uGERG2004Test
