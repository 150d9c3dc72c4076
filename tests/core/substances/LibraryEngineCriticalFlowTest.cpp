// The critical flow state, the outlet temperature of a throttling and the
// isentropic states of the substance-specific and the GERG-2004 engine, on
// the ideal-gas builds of their fake libraries and checked against the
// closed forms of the ideal gas (ISO 9300: C* 0.68473, p*/p 0.52828 and
// T*/T0 0.83333 for kappa 1.4).
#include "core/substances/uGERG2004.h"
#include "core/substances/uRUB2.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uDataSubstances.h"
#include "tests/core/substances/FakeGERGLibrary.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace LibraryEngineCriticalFlowTest {

using MathUtil::Equal;
using MathUtil::EqualTemp;
using MathUtil::IsAvail;
using MathUtil::NA;
using uCustomRUBDLLInterface::tCriticalFlow;
using uCustomRUBDLLInterface::tCriticalFlowInlet;

namespace {

// The ideal gas of the fakes: air's molar mass, kappa 1.4, h = cp T and s
// from cp and R with s = 0 at 273.15 K and 1.01325 bar (T in K, p in bar).
constexpr double cK = 273.15;
constexpr double cM = 28.96546, cKappa = 1.4;
constexpr double cR = 8314.4621 / cM;
constexpr double cCp = cKappa / (cKappa - 1) * cR;
double Rho(double T, double p) {
    return p * 1e5 / (cR * T);
}
double H(double T) {
    return cCp * T / 1000;
}
double S(double T, double p) {
    return (cCp * std::log(T / cK) - cR * std::log(p / 1.01325)) / 1000;
}
double W(double T) {
    return std::sqrt(cKappa * cR * T);
}

// ISO 9300, kappa 1.4.
constexpr double cIsoCStar = 0.68473, cIsoPRatio = 0.52828, cIsoTRatio = 0.83333;

bool Within(Extended Value, double Expected, double Percent) {
    return IsAvail(Value) && std::fabs(double(Value) / Expected - 1) <= Percent / 100;
}

bool NoneAvailable(std::initializer_list<Extended> Values) {
    for (Extended v : Values)
        if (IsAvail(v)) return false;
    return true;
}

// The substance engine on Library with the inputs t (°C) and p (bar).
std::unique_ptr<tRUBDLLInterface> SubstanceEngine(const QString& Library, Extended t, Extended p) {
    auto e = std::make_unique<tRUBDLLInterface>(nullptr, stRUBochum);
    e->SetFluid(QStringLiteral("Testfluid"), QStringLiteral("X"), Library, QString(), 0);
    e->SetInput1(inT);
    e->SetInput2(0);
    e->SetT(t);
    e->SetP(p);
    return e;
}

// The GERG-2004 engine on its ideal-gas fake, methane only.
std::unique_ptr<tGERG2004Property> IdealGERG(Extended t, Extended p) {
    auto e = std::make_unique<tGERG2004Property>(nullptr, stGERG);
    e->SetDLLName(QStringLiteral("IdealGERG.CDS"));
    e->GetC()->Storno();
    e->GetC()->SetC(AGAMethan, 1);
    e->SetT(t);
    e->SetP(p);
    return e;
}

enum TEngineKind { ekRUB, ekRUBWithoutDOTS, ekGERG };

const char* KindName(TEngineKind Kind) {
    switch (Kind) {
    case ekRUB:
        return "RUB";
    case ekRUBWithoutDOTS:
        return "RUBWithoutDOTS";
    default:
        return "GERG";
    }
}

// The fake of one engine kind and the names of its entries.
struct TEntryNames {
    const char *Density, *Enthalpy, *SoundSpeed, *Entropy, *TofPH;
};

class IdealGasEngine : public ::testing::TestWithParam<TEngineKind> {
protected:
    void SetUp() override {
        TFakeRUB::UseFolder();
        ASSERT_TRUE(fRUB.Loaded());
        ASSERT_TRUE(fRUBWithoutDOTS.Loaded());
        ASSERT_TRUE(fGERG.Loaded());
        fRUB.Reset();
        fRUBWithoutDOTS.Reset();
        fGERG.Reset();
        uRUB2::StoreT2().Reset();
        uGERG2004::StoreT2().Reset();
        uGERG2004::CallTPEnvProcStore().Reset();
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }

    TEngineKind Kind() const { return GetParam(); }
    bool IsGERG() const { return Kind() == ekGERG; }

    // An engine of the kind at t (°C) and p (bar).
    std::unique_ptr<tCustomRUBDLLInterface> Engine(Extended t, Extended p) {
        if (IsGERG()) return IdealGERG(t, p);
        return SubstanceEngine(Kind() == ekRUB ? QStringLiteral("IdealGas.CDS")
                                               : QStringLiteral("IdealGasNoDOTS.CDS"),
                               t, p);
    }

    TEntryNames Names() const {
        if (IsGERG()) return {"DOTPX", "HOTPX", "WOTPX", "SOTPX", "TOHPX"};
        return {"DOTP", "HOTD", "WOTD", "SOTP", "TOPH"};
    }
    int Calls() {
        if (IsGERG()) return fGERG.Calls();
        return Kind() == ekRUB ? fRUB.Calls() : fRUBWithoutDOTS.Calls();
    }
    int CallsOf(const char* Name) {
        if (IsGERG()) return fGERG.CallsOf(Name);
        return Kind() == ekRUB ? fRUB.CallsOf(Name) : fRUBWithoutDOTS.CallsOf(Name);
    }
    void SetResult(const char* Name, double Value) {
        if (IsGERG())
            fGERG.SetResult(Name, Value);
        else if (Kind() == ekRUB)
            fRUB.SetResult(Name, Value);
        else
            fRUBWithoutDOTS.SetResult(Name, Value);
    }
    double MinArg(const char* Name, int Index) {
        if (IsGERG()) return fGERG.MinArg(Name, Index);
        return Kind() == ekRUB ? fRUB.MinArg(Name, Index) : fRUBWithoutDOTS.MinArg(Name, Index);
    }
    double MaxArg(const char* Name, int Index) {
        if (IsGERG()) return fGERG.MaxArg(Name, Index);
        return Kind() == ekRUB ? fRUB.MaxArg(Name, Index) : fRUBWithoutDOTS.MaxArg(Name, Index);
    }

    // The public critical-flow operation of the engine with explicit inputs.
    tCriticalFlow CStarOf(tCustomRUBDLLInterface& e, const tCriticalFlowInlet& In) {
        tCriticalFlow r;
        if (auto* g = qobject_cast<tGERG2004Property*>(&e))
            g->CalculateCStar(r.CStar, r.TStar, r.PStar, r.CfStar, r.RhoStar, In.T, In.P, In.Rho,
                              In.H, In.S, In.Kappa, In.M, In.Tv, *g->GetC());
        else
            static_cast<tRUBDLLInterface&>(e).CalculateCStar(r.CStar, r.TStar, r.PStar, r.CfStar,
                                                             r.RhoStar, In.T, In.P, In.Rho, In.H,
                                                             In.S, In.Kappa, In.M, In.Tv, 0);
        return r;
    }

    Extended PofTS(tCustomRUBDLLInterface& e, Extended T, Extended S, Extended PMax) {
        if (auto* g = qobject_cast<tGERG2004Property*>(&e)) return g->CalculatePofTS(T, S, PMax);
        return static_cast<tRUBDLLInterface&>(e).CalculatePofTS(T, S, PMax, 0);
    }

    TFakeRUB fRUB{QStringLiteral("IdealGas.CDS")};
    TFakeRUB fRUBWithoutDOTS{QStringLiteral("IdealGasNoDOTS.CDS")};
    TFakeGERG fGERG{QStringLiteral("IdealGERG.CDS")};
};

// The inlet of the ideal gas at T (K) and p (bar) in the engines' units.
tCriticalFlowInlet Inlet(double T, double p) {
    return {T - cK, p, Rho(T, p), H(T), S(T, p), cKappa, cM, NA()};
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Engines, IdealGasEngine,
                         ::testing::Values(ekRUB, ekRUBWithoutDOTS, ekGERG),
                         [](const ::testing::TestParamInfo<TEngineKind>& Info) {
                             return std::string(KindName(Info.param));
                         });

// ---------------------------------------------------------------- critical flow

TEST_P(IdealGasEngine, CriticalFlowOfTheIdealGasMatchesIso9300) {
    const struct { double T, p; } states[] = {{300, 10}, {500, 50}};
    for (const auto& [T, p] : states) {
        SCOPED_TRACE(testing::Message() << T << " K " << p << " bar");
        auto e = Engine(T - cK, p);
        const Extended cStar = e->GetCStar();
        EXPECT_TRUE(Within(cStar, cIsoCStar, 0.05)) << double(cStar);
        EXPECT_TRUE(Equal(cStar, uDataSubstances::CalculateCStar(cKappa, 1), 5));
        EXPECT_TRUE(Within(e->GetPStar(), cIsoPRatio * p, 0.05)) << double(e->GetPStar());
        EXPECT_TRUE(Within(e->GetTStar() + cK, cIsoTRatio * T, 0.05)) << double(e->GetTStar());
        // The throat of the ideal gas lies at T / 1.2 exactly.
        const double tStar = T / 1.2;
        EXPECT_TRUE(Within(e->GetTStar() + cK, tStar, 1e-5)) << double(e->GetTStar());
        EXPECT_TRUE(Within(e->GetCfStar(), W(tStar), 1e-5));
        EXPECT_TRUE(Within(e->GetRhoStar(), Rho(tStar, double(e->GetPStar())), 1e-5));

        // All five come from one search, which a new state repeats.
        const int calls = Calls();
        for (Extended v :
             {e->GetCStar(), e->GetTStar(), e->GetPStar(), e->GetCfStar(), e->GetRhoStar()})
            EXPECT_TRUE(IsAvail(v));
        EXPECT_EQ(Calls(), calls);
        e->SetT(T / 2 - cK);
        EXPECT_TRUE(Within(e->GetTStar() + cK, tStar / 2, 1e-5));
    }
}

TEST_P(IdealGasEngine, CriticalFlowNeedsACompleteGasAboveItsSaturationTemperature) {
    auto e = Engine(300 - cK, 10);
    ASSERT_TRUE(e->GetCStar() > 0);
    struct Case {
        const char* Name;
        std::function<void(tCriticalFlowInlet&)> Change;
        bool Found;
    };
    const Case cases[] = {
        {"as it is", [](tCriticalFlowInlet&) {}, true},
        {"saturation below", [](tCriticalFlowInlet& in) { in.Tv = in.T - 1; }, true},
        {"at saturation", [](tCriticalFlowInlet& in) { in.Tv = in.T; }, false},
        {"below saturation", [](tCriticalFlowInlet& in) { in.Tv = in.T + 1; }, false},
        {"no enthalpy", [](tCriticalFlowInlet& in) { in.H = NA(); }, false},
        {"no density", [](tCriticalFlowInlet& in) { in.Rho = NA(); }, false},
        {"no kappa", [](tCriticalFlowInlet& in) { in.Kappa = NA(); }, false},
        // The square root of a negative gas constant raises inside.
        {"negative molar mass", [](tCriticalFlowInlet& in) { in.M = -in.M; }, false},
        {"zero pressure", [](tCriticalFlowInlet& in) { in.P = 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        tCriticalFlowInlet in = Inlet(300, 10);
        c.Change(in);
        tCriticalFlow r{};
        ASSERT_NO_THROW(r = CStarOf(*e, in));
        if (c.Found) {
            EXPECT_TRUE(Within(r.CStar, cIsoCStar, 0.05)) << double(r.CStar);
            EXPECT_TRUE(Within(r.TStar + cK, 250, 1e-5));
        } else {
            EXPECT_TRUE(NoneAvailable({r.CStar, r.TStar, r.PStar, r.CfStar, r.RhoStar}));
        }
    }
}

TEST_P(IdealGasEngine, SearchThatDoesNotSettleGivesNoStateAndNoException) {
    // A flat residual gives the secant no slope.
    SetResult(Names().Enthalpy, 200);
    SetResult(Names().SoundSpeed, 300);
    auto e = Engine(300 - cK, 10);
    Extended cStar = 0;
    ASSERT_NO_THROW(cStar = e->GetCStar());
    EXPECT_FALSE(IsAvail(cStar));
    EXPECT_TRUE(NoneAvailable({e->GetTStar(), e->GetPStar(), e->GetCfStar(), e->GetRhoStar()}));
}

TEST_P(IdealGasEngine, LowerTemperatureLimitOfTheThroat) {
    // The substance engine stops at the saturation temperature of the inlet
    // entropy, the GERG-2004 engine at 60 K.
    const double limit = IsGERG() ? 60 : 260;
    if (!IsGERG()) SetResult("TSATOS", limit);
    // From 300 K (or 70 K) the throat would lie at 250 K (58.33 K), below it.
    const double T = IsGERG() ? 70 : 300;
    auto e = Engine(T - cK, 10);
    EXPECT_TRUE(NoneAvailable(
        {e->GetCStar(), e->GetTStar(), e->GetPStar(), e->GetCfStar(), e->GetRhoStar()}));
    // The start below the limit is raised to 0.0001 K above it, and nothing
    // lower is tried.
    EXPECT_NEAR(MinArg(Names().Enthalpy, 0), limit + 0.0001, 1e-7);
}

TEST(RUBCriticalFlow, StartBelowTheLimitIsRaisedAndTheSearchStillFindsTheThroat) {
    TFakeRUB::UseFolder();
    TFakeRUB fake(QStringLiteral("IdealGas.CDS"));
    ASSERT_TRUE(fake.Loaded());
    // A kappa of 3 would start at 150 K, below the limit of 200 K; the
    // library's own states still put the throat at 250 K.
    fake.SetResult("CAPOTD", 3);
    fake.SetResult("TSATOS", 200);
    auto e = SubstanceEngine(QStringLiteral("IdealGas.CDS"), 300 - cK, 10);
    EXPECT_TRUE(Within(e->GetCStar(), cIsoCStar, 0.05)) << double(e->GetCStar());
    EXPECT_TRUE(Within(e->GetTStar() + cK, 250, 1e-5));
    EXPECT_NEAR(fake.MinArg("DOTS", 0), 200.0001, 1e-7);
    fake.Reset();
}

TEST_P(IdealGasEngine, PressureOfAnEntropyAndTheGERGCapAt3000Bar) {
    auto e = Engine(300 - cK, 10);
    struct Case {
        double p, PMax;
        bool Found;
    };
    const Case cases[] = {{5, 10, true},
                          {0.01, 100, true},
                          {2000, 5000, true},
                          // Beyond the cap of the GERG engine; reachable for the other.
                          {4000, 5000, !IsGERG()},
                          // Above PMax: the entropy is missed.
                          {20, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " bar, PMax " << c.PMax);
        const Extended p = PofTS(*e, 300 - cK, S(300, c.p), c.PMax);
        if (c.Found)
            EXPECT_TRUE(Equal(p, c.p, 5)) << double(p);
        else
            EXPECT_FALSE(IsAvail(p)) << double(p);
    }
    // The GERG library saw no pressure above 3000 bar (300 MPa), the other
    // one pressures up to PMax.
    EXPECT_DOUBLE_EQ(MaxArg(Names().Entropy, 1), IsGERG() ? 300 : 500);
    EXPECT_FALSE(IsAvail(PofTS(*e, NA(), S(300, 5), 10)));
    EXPECT_FALSE(IsAvail(PofTS(*e, 300 - cK, NA(), 10)));
}

// ---------------------------------------------------------------- outlet temperature

// The temperature (K) at which the outlet flow qm (kg/h) through D2 (mm) at
// p (bar) carries the energy of the inlet: cp T2 + u2^2 / 2 = h + u1^2 / 2.
double EnergyBalance(double h, double u1, double qm, double D2, double p, bool Sonic) {
    double T = h * 1000 / cCp;
    for (int i = 0; i < 200; ++i) {
        const double u2 = Sonic ? W(T) : qm * 353.67765612 / (Rho(T, p) * D2 * D2);
        T = (h * 1000 + (u1 * u1 - u2 * u2) / 2) / cCp;
    }
    return T;
}

TEST_P(IdealGasEngine, ThrottlingCorrectsTheOutletTemperatureForTheKineticEnergy) {
    auto e = Engine(300 - cK, 10);
    const Extended h = e->GetH();
    ASSERT_TRUE(Within(h, H(300), 1e-9));
    struct Case {
        const char* Name;
        double qm;
        double T2;
    };
    // Through 50 mm at 5 bar the outlet moves at about 12 and 150 m/s.
    const Case cases[] = {
        {"small change stays isenthalpic", 490, 300},
        {"kinetic energy lowers t2", 6150, EnergyBalance(H(300), 10, 6150, 50, 5, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Extended t2 = 99, xFG = 12;
        bool app = true;
        e->CalculateT2(t2, xFG, app, 5, h, c.qm, 10, 50, fsNormal, false, false);
        EXPECT_TRUE(EqualTemp(t2, c.T2 - cK, 5)) << double(t2) << " " << c.T2 - cK;
        EXPECT_FALSE(app);
        // The GERG engine reports the vapour mass fraction of the outlet.
        if (IsGERG())
            EXPECT_DOUBLE_EQ(double(xFG), 100);
        else
            EXPECT_FALSE(IsAvail(xFG));
    }
    ASSERT_LT(EnergyBalance(H(300), 10, 6150, 50, 5, false), 299);
}

TEST_P(IdealGasEngine, OverruledOutletTemperatureStaysAndCallsNothing) {
    auto e = Engine(300 - cK, 10);
    const Extended h = e->GetH();
    const int calls = Calls();
    Extended t2 = 55, xFG = 12;
    bool app = true;
    e->CalculateT2(t2, xFG, app, 5, h, 6150, 10, 50, fsFlashing, true, true);
    EXPECT_EQ(t2, 55);
    EXPECT_FALSE(IsAvail(xFG));
    EXPECT_FALSE(app);
    EXPECT_EQ(Calls(), calls);
    // Without an outlet pressure nothing is computed either.
    e->CalculateT2(t2, xFG, app, NA(), h, 6150, 10, 50, fsNormal, false, false);
    EXPECT_EQ(t2, 55);
    EXPECT_EQ(Calls(), calls);
}

TEST_P(IdealGasEngine, SecondIdenticalThrottlingComesFromTheStore) {
    auto e = Engine(300 - cK, 10);
    const Extended h = e->GetH();
    Extended first = NA(), firstX = NA();
    bool firstApp = true;
    e->CalculateT2(first, firstX, firstApp, 5, h, 6150, 10, 50, fsNormal, false, true);
    ASSERT_TRUE(IsAvail(first));
    // Another engine of the class with the same inlet and request.
    auto other = Engine(300 - cK, 10);
    other->GetH();
    other->GetPv();
    other->GetCalculatedPhase();
    // The substance engine reads its molar mass from the library each time.
    auto calls = [&] { return Calls() - (IsGERG() ? 0 : CallsOf("SUBSTMOLM")); };
    const int before = calls();
    Extended again = NA(), x = NA();
    bool app = true;
    other->CalculateT2(again, x, app, 5, h, 6150, 10, 50, fsNormal, false, true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(IsAvail(x), IsAvail(firstX));
    EXPECT_EQ(app, firstApp);
    EXPECT_EQ(calls(), before);
    // Without the store the same request is computed again.
    other->CalculateT2(again, x, app, 5, h, 6150, 10, 50, fsNormal, false, false);
    EXPECT_GT(calls(), before);
    EXPECT_TRUE(EqualTemp(again, first, 10));
}

TEST_P(IdealGasEngine, EntropyAndIsentropicStateAtTemperatureAndPressure) {
    auto e = Engine(300 - cK, 10);
    Extended s = NA();
    e->CalculateEntropy(s, 400 - cK, 20);
    EXPECT_TRUE(Within(s, S(400, 20), 1e-9)) << double(s);
    Extended rhoS = NA(), t = NA();
    e->CalculateRhoIsentrop(rhoS, t, 20, S(400, 20));
    EXPECT_TRUE(EqualTemp(t, 400 - cK, 9)) << double(t);
    EXPECT_TRUE(Within(rhoS, Rho(400, 20), 1e-9)) << double(rhoS);
    // Missing inputs give undefined results.
    const struct { Extended a, b; } missing[] = {{NA(), 20}, {100, NA()}};
    for (const auto& [tt, p] : missing) {
        e->CalculateEntropy(s, tt, p);
        EXPECT_FALSE(IsAvail(s));
    }
    const struct { Extended a, b; } missingPS[] = {{NA(), S(400, 20)}, {20, NA()}};
    for (const auto& [p, ss] : missingPS) {
        rhoS = t = 1;
        e->CalculateRhoIsentrop(rhoS, t, p, ss);
        EXPECT_FALSE(IsAvail(rhoS));
        EXPECT_FALSE(IsAvail(t));
    }
}

TEST(RUBThrottling, ChokedOutletLeavesAtTheSonicTemperature) {
    TFakeRUB::UseFolder();
    TFakeRUB fake(QStringLiteral("IdealGas.CDS"));
    ASSERT_TRUE(fake.Loaded());
    uRUB2::StoreT2().Reset();
    auto e = SubstanceEngine(QStringLiteral("IdealGas.CDS"), 300 - cK, 10);
    const Extended h = e->GetH();
    // 20000 kg/h through 50 mm at sound speed need about 6.4 bar, above the
    // outlet's 2 bar: the outlet flow is sonic.
    const double sonic = EnergyBalance(H(300), 10, 0, 0, 0, true);
    const double pStar = 20000 * 353.67765612 / (W(sonic) * 2500) * cR * sonic / 1e5;
    ASSERT_GT(pStar, 6);
    Extended t2 = NA(), xFG = NA();
    bool app = true;
    e->CalculateT2(t2, xFG, app, 2, h, 20000, 10, 50, fsNormal, false, false);
    EXPECT_TRUE(EqualTemp(t2, sonic - cK, 3)) << double(t2) << " " << sonic - cK;
    EXPECT_FALSE(app);
    // A smaller flow leaves the outlet subsonic and warmer.
    e->CalculateT2(t2, xFG, app, 2, h, 2000, 10, 50, fsNormal, false, false);
    EXPECT_TRUE(EqualTemp(t2, EnergyBalance(H(300), 10, 2000, 50, 2, false) - cK, 5)) << double(t2);
    EXPECT_GT(t2, sonic - cK + 10);
}

TEST(GERGThrottling, FailedCorrectionGivesTheIsenthalpicTemperatureMarkedApproximated) {
    TFakeRUB::UseFolder();
    TFakeGERG fake(QStringLiteral("IdealGERG.CDS"));
    ASSERT_TRUE(fake.Loaded());
    uGERG2004::StoreT2().Reset();
    uGERG2004::CallTPEnvProcStore().Reset();
    auto e = IdealGERG(300 - cK, 10);
    const Extended h = e->GetH();
    // No outlet density: no outlet velocity.
    fake.SetResult("DOTPX", -97777);
    Extended t2 = NA(), xFG = NA();
    bool app = false;
    e->CalculateT2(t2, xFG, app, 5, h, 6150, 10, 50, fsNormal, false, false);
    EXPECT_TRUE(EqualTemp(t2, 300 - cK, 9)) << double(t2);
    EXPECT_TRUE(app);
    EXPECT_DOUBLE_EQ(double(xFG), 100);
    // The store gives the same answer, approximated flag included.
    Extended again = NA();
    app = false;
    e->CalculateT2(again, xFG, app, 5, h, 6150, 10, 50, fsNormal, false, true);
    EXPECT_EQ(again, t2);
    EXPECT_TRUE(app);
    fake.Reset();
}

// The plain fake (K, MPa): Tc 400 K, Tsat(p) = 200 + p / 0.025, XOTH 0.25,
// TOPH = 300 + p + h / 100.
TEST(RUBThrottling, FlashingLiquidGetsItsVapourFractionAndAtLeastItsSaturationTemperature) {
    TFakeRUB::UseFolder();
    TFakeRUB fake;
    ASSERT_TRUE(fake.Loaded());
    uRUB2::StoreT2().Reset();
    auto e = SubstanceEngine(QStringLiteral("Users3.CDS"), 20, 30);
    ASSERT_EQ(e->GetCalculatedPhase(), cpLiquid);
    const double tsp = 200 + 1 / 0.025 - cK;
    struct Case {
        const char* Name;
        Extended h;
        TECVFlowState State;
        Extended T2, xFG;
    };
    const Case cases[] = {
        {"flashing", 50, fsFlashing, 301.5 - cK, 25},
        {"not flashing", 50, fsNormal, 301.5 - cK, NA()},
        {"flashing just below saturation", -6110, fsFlashing, tsp, 25},
        {"normal just below saturation", -6110, fsNormal, 239.9 - cK, NA()},
        {"flashing without enthalpy", NA(), fsFlashing, tsp, NA()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Extended t2 = 77, xFG = 12;
        bool app = true;
        e->CalculateT2(t2, xFG, app, 10, c.h, 1000, 2, 25, c.State, false, false);
        EXPECT_TRUE(EqualTemp(t2, c.T2, 9)) << double(t2);
        EXPECT_EQ(IsAvail(xFG), IsAvail(c.xFG));
        if (IsAvail(c.xFG)) {
            EXPECT_DOUBLE_EQ(double(xFG), double(c.xFG));
        }
        EXPECT_FALSE(app);
    }
}

TEST(RUBThrottling, VapourFractionWithoutTheLibraryFollowsTheSaturationSide) {
    TFakeRUB::UseFolder();
    TFakeRUB fake;
    ASSERT_TRUE(fake.Loaded());
    auto e = SubstanceEngine(QStringLiteral("Users3.CDS"), 20, 30);
    const Extended tc = e->GetTc();
    // From the library while it answers.
    EXPECT_DOUBLE_EQ(double(e->Calculatex2(20, 50, tc, 10)), 25);
    fake.SetResult("XOTH", -9999);
    // At 10 bar the saturation temperature is 240 K.
    struct Case {
        Extended t, h, tc, p, x;
    };
    const Case cases[] = {
        {150, 50, tc, 10, 100},      // above Tc
        {150, 50, tc, NA(), 100},    // above Tc, no pressure needed
        {0, 50, tc, 10, 100},        // above the saturation temperature
        {-50, 50, tc, 10, 0},        // below it
        {-50, 50, NA(), NA(), NA()}, // nothing to decide by
        {NA(), 50, tc, 10, NA()},    {20, NA(), tc, 10, NA()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << double(c.t) << " °C " << double(c.p) << " bar");
        const Extended x = e->Calculatex2(c.t, c.h, c.tc, c.p);
        EXPECT_EQ(IsAvail(x), IsAvail(c.x));
        if (IsAvail(c.x)) {
            EXPECT_DOUBLE_EQ(double(x), double(c.x));
        }
    }
    fake.Reset();
}

} // namespace LibraryEngineCriticalFlowTest
