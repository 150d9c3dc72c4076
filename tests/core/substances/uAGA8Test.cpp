#include "core/substances/uAGA8.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/uDataSubstances.h"
#include "tests/core/substances/FakeAGA8Library.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uAGA8Test {

using MathUtil::Equal;
using MathUtil::EqualTemp;
using MathUtil::IsAvail;

namespace {

// The fake is an ideal gas with kappa 1.3 of the composition's molar mass
// (K, MPa, kJ/kg): rho = p 1000 / (R T), h = cp (T - 273.15),
// s = cp ln(T / 273.15) - R ln(p / 0.101325), w = sqrt(kappa R 1000 T);
// critical point 200 K and 4.8 MPa.
constexpr double cK = 273.15;
constexpr double cKappa = 1.3;
constexpr double cM = 0.9 * 16.043 + 0.06 * 30.07 + 0.03 * 28.0135 + 0.01 * 44.01;
constexpr double cR = 8.3144621 / cM;
constexpr double cCp = cKappa * cR / (cKappa - 1);
// The critical temperature exactly as the engine computes it.
constexpr Extended cTc = 200 - 273.15L;
constexpr double cPc = 48;

double Rho(double t, double p) {
    return p / 10 * 1000 / (cR * (t + cK));
}
double H(double t) {
    return cCp * t;
}
double S(double t, double p) {
    return cCp * std::log((t + cK) / cK) - cR * std::log(p / 10 / 0.101325);
}
double W(double t) {
    return std::sqrt(cKappa * cR * 1000 * (t + cK));
}

void SetNaturalGas(tAGAConcentration& C, double Water = 0) {
    C.Storno();
    C.SetC(AGAMethan, 0.9 - Water);
    C.SetC(AGAEthan, 0.06);
    C.SetC(AGAStickstoff, 0.03);
    C.SetC(AGAKohlendioxid, 0.01);
    C.SetC(AGAWasser, Water);
}

// The natural-gas prototype as the substance database sets it up.
std::unique_ptr<tAGA8Property> Prototype() {
    auto e = std::make_unique<tAGA8Property>(nullptr, stAGA);
    e->SetName(QStringLiteral("Erdgas"));
    e->SetTT(-182.45L);
    e->SetTc(-82.55L);
    e->SetTs(-161.45L);
    e->SetM(16.80358L);
    e->SetPc(46);
    e->SetDLLName(QStringLiteral("aga8.CDS"));
    return e;
}

class AGA8Engine : public ::testing::Test {
protected:
    void SetUp() override {
        TFakeRUB::UseFolder();
        ASSERT_TRUE(fFake.Loaded());
        fFake.Reset();
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fMessages << Content.Text;
            return mrOk;
        });
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }

    std::unique_ptr<tAGA8Property> Gas(Extended t, Extended p, double Water = 0) {
        auto e = Prototype();
        SetNaturalGas(*e->GetC(), Water);
        e->SetT(t);
        e->SetP(p);
        e->SetTN0(273.15L);
        e->SetPN0(1.01325L);
        return e;
    }

    TFakeAGA8 fFake;
    QStringList fMessages;
};

TEST_F(AGA8Engine, IncompleteCompositionMakesEveryLibraryValueUndefinedWithoutACall) {
    auto e = Gas(20, 50);
    e->GetC()->SetC(AGAKohlendioxid, 0.009); // the fractions sum to 0.999
    ASSERT_FALSE(e->GetC()->GetCOk());
    const Extended values[] = {
        e->GetRho(), e->GetRhoN(),  e->Getcp(),   e->Getcv(),   e->Getcf(),   e->GetS(),
        e->GetH(),   e->GetKappa(), e->Getdpdd(), e->Getdpdt(), e->GetF(),    e->GetG(),
        e->GetJTC(), e->GetU(),     e->GetM(),    e->GetBVir(), e->GetCVir(), e->GetTc(),
        e->GetPc(),  e->GetCStar(), e->GetV(),    e->GetPv(),   e->GetTv(),   e->GetMh()};
    for (Extended v : values)
        EXPECT_FALSE(IsAvail(v));
    EXPECT_EQ(fFake.Calls(), 0);
    EXPECT_EQ(e->GetPhase(), cpUndef);

    // Completing the composition makes the values stale.
    e->GetC()->SetC(AGAKohlendioxid, 0.01);
    EXPECT_NEAR(double(e->GetRho()), Rho(20, 50), 1e-9);
}

TEST_F(AGA8Engine, StateValuesComeFromTheLibraryInKelvinAndMegapascal) {
    auto e = Gas(20, 50);
    EXPECT_NEAR(double(e->GetRho()), Rho(20, 50), 1e-9);
    EXPECT_DOUBLE_EQ(fFake.Max("DOX", 0), 20 + cK);
    EXPECT_DOUBLE_EQ(fFake.Max("DOX", 1), 5);
    const double x[21] = {0.9, 0.03, 0.01, 0.06};
    for (int i = 0; i < 21; ++i)
        EXPECT_DOUBLE_EQ(fFake.LastX(i), x[i]) << i;
    EXPECT_NEAR(double(e->GetV()), 1 / Rho(20, 50), 1e-12);
    EXPECT_NEAR(double(e->GetH()), H(20), 1e-9);
    EXPECT_NEAR(double(e->GetS()), S(20, 50), 1e-9);
    EXPECT_NEAR(double(e->Getcf()), W(20), 1e-9);
    EXPECT_NEAR(double(e->Getcp()), cCp, 1e-12);
    EXPECT_DOUBLE_EQ(double(e->GetKappa()), cKappa);
    EXPECT_DOUBLE_EQ(double(e->GetJTC()), 0.0042);
    EXPECT_NEAR(double(e->GetBVir()), -0.1 + (20 + cK) / 5000, 1e-12);
    EXPECT_NEAR(double(e->GetM()), cM, 1e-12);
    // The normal density at the normal state held in kelvin and bar.
    EXPECT_NEAR(double(e->GetRhoN()), Rho(0, 1.01325), 1e-9);
    EXPECT_NEAR(double(e->GetZ()), 1, 1e-9);

    // Each value is asked once per state; a new state or composition asks again.
    const int calls = fFake.CallsOf("DOX");
    e->GetRho();
    e->GetV();
    EXPECT_EQ(fFake.CallsOf("DOX"), calls);
    e->SetP(40);
    EXPECT_NEAR(double(e->GetRho()), Rho(20, 40), 1e-9);
    e->GetC()->SetC(AGAMethan, 0.89);
    e->GetC()->SetC(AGAHelium, 0.01);
    EXPECT_EQ(fFake.LastX(AGAHelium), 0); // not asked yet
    e->GetRho();
    EXPECT_DOUBLE_EQ(fFake.LastX(AGAHelium), 0.01);
}

TEST_F(AGA8Engine, TemperaturesOutsideTheLibraryRangeAreUndefinedWithoutACall) {
    const struct {
        double t;
        bool avail;
    } cases[] = {{-81, false}, {-80.0001, false}, {-80, true}, {400, true}, {400.0001, false}};
    for (const auto& c : cases) {
        fFake.Reset();
        auto e = Gas(c.t, 10);
        EXPECT_EQ(IsAvail(e->GetRho()), c.avail) << c.t;
        EXPECT_EQ(IsAvail(e->GetBVir()), c.avail) << c.t;
        EXPECT_EQ(fFake.CallsOf("DOX"), c.avail ? 1 : 0) << c.t;
        if (c.avail) {
            EXPECT_NEAR(double(e->GetRho()), Rho(c.t, 10), 1e-9);
        }
    }
}

TEST_F(AGA8Engine, LibraryFailuresAndNonPositiveDensitiesAreUndefined) {
    const struct {
        const char* entry;
        double result;
        bool throws;
        bool avail;
    } cases[] = {{"DOX", 0, false, false},      {"DOX", -1, false, false},
                 {"DOX", -9999, false, false},  {"DOX", 0, true, false},
                 {"CPOX", -9999, false, false}, {"CPOX", -9998.9, false, true},
                 {"CPOX", -5555, false, true},  {"DOX", 1e-9, false, true}};
    for (const auto& c : cases) {
        fFake.Reset();
        if (c.throws)
            fFake.SetThrows(c.entry);
        else
            fFake.SetResult(c.entry, c.result);
        auto e = Gas(20, 10);
        const bool density = std::string(c.entry) == "DOX";
        const Extended v = density ? e->GetRho() : e->Getcp();
        EXPECT_EQ(IsAvail(v), c.avail) << c.entry << " " << c.result;
        if (c.avail && !c.throws) {
            EXPECT_DOUBLE_EQ(double(v), c.result);
        }
        if (density) {
            EXPECT_EQ(IsAvail(e->GetV()), c.avail);
            EXPECT_EQ(IsAvail(e->GetRhoN()), c.avail);
        }
    }
}

TEST_F(AGA8Engine, ActiveEngineReportsTheLibrarysCriticalPointOnEveryRead) {
    auto e = Gas(20, 10);
    EXPECT_EQ(e->GetTc(), cTc);
    EXPECT_NEAR(double(e->GetPc()), cPc, 1e-12);
    EXPECT_EQ(fFake.LastN(), 0);
    e->GetTc();
    EXPECT_EQ(fFake.CallsOf("TCRIT"), 2);
    // Without the library the prototype's constants are no answer either.
    auto idle = Gas(20, 10);
    idle->SetDLLName(QString());
    EXPECT_FALSE(IsAvail(idle->GetTc()));
    EXPECT_FALSE(IsAvail(idle->GetPc()));
    EXPECT_FALSE(IsAvail(idle->GetRho()));
    EXPECT_EQ(idle->GetTT(), -182.45L);
}

TEST_F(AGA8Engine, VapourPressureAndBoilingTemperatureExistOnlyAtTheCriticalPoint) {
    const struct {
        Extended t, p;
        bool pv;
        bool tv;
    } cases[] = {{cTc, 10, true, false},
                 {0, 10, true, false},
                 {-79, 10, false, false},
                 {-75, 48, false, true},
                 {-75, 48 / 1.0001 + 1e-9, false, true},
                 {-75, 47.99, false, false},
                 {0, 60, true, true}};
    for (const auto& c : cases) {
        auto e = Gas(c.t, c.p);
        const Extended pv = e->GetPv();
        const Extended tv = e->GetTv();
        EXPECT_EQ(IsAvail(pv), c.pv) << double(c.t) << " " << double(c.p);
        EXPECT_EQ(IsAvail(tv), c.tv) << double(c.t) << " " << double(c.p);
        if (c.pv) {
            EXPECT_NEAR(double(pv), cPc, 1e-12);
        }
        if (c.tv) {
            EXPECT_EQ(tv, cTc);
        }
    }
}

TEST_F(AGA8Engine, PhaseFollowsTriplePointCriticalPointAndDensity) {
    // Between the triple point and the library's range neither a density nor
    // a phase is known.
    const struct {
        Extended t, p;
        teCalculatedPhase phase;
    } cases[] = {{-190, 10, cpSolid},     {-182.45L, 10, cpUndef}, {-150, 10, cpUndef},
                 {-79, 10, cpGas},        {0, 10, cpGas},          {0, 60, cpSuperCritical},
                 {cTc, cPc, cpSaturated}, {cTc, 10, cpGas}};
    for (const auto& c : cases) {
        auto e = Gas(c.t, c.p);
        EXPECT_EQ(e->GetPhase(), c.phase) << double(c.t) << " " << double(c.p);
    }
}

TEST_F(AGA8Engine, GasPhaseEngineHasNoLiquidOrTransportValues) {
    auto e = Gas(20, 10);
    ASSERT_TRUE(IsAvail(e->GetRho()));
    for (Extended v : {e->GetEta(), e->GetLambda(), e->Getdhv(), e->GetHOTD(20, 10),
                       e->GetPSATOT(20), e->GetDLOP(10), e->GetHVOS(1)})
        EXPECT_FALSE(IsAvail(v));
}

TEST_F(AGA8Engine, CriticalFlowOfAnIdealGasMatchesTheClosedForm) {
    for (double t : {20.0, 150.0}) {
        auto e = Gas(t, 50);
        const double tStar = (t + cK) * 2 / (cKappa + 1) - cK;
        const double pStar = 50 * std::pow(2 / (cKappa + 1), cKappa / (cKappa - 1));
        EXPECT_TRUE(EqualTemp(e->GetTStar(), tStar, 6)) << double(e->GetTStar());
        EXPECT_TRUE(Equal(e->GetPStar(), pStar, 5)) << double(e->GetPStar());
        EXPECT_TRUE(Equal(e->GetCfStar(), W(tStar), 6));
        EXPECT_TRUE(Equal(e->GetRhoStar(), Rho(tStar, pStar), 5));
        EXPECT_TRUE(Equal(e->GetCStar(), uDataSubstances::CalculateCStar(cKappa, 1), 5))
            << double(e->GetCStar());
    }
}

TEST_F(AGA8Engine, CriticalFlowNeedsAGasAboveItsSaturationTemperature) {
    // At or above Pc the saturation temperature is Tc.
    for (Extended t : {cTc - 2, cTc}) {
        auto e = Gas(t, 50);
        ASSERT_TRUE(IsAvail(e->GetTv()));
        for (Extended v :
             {e->GetCStar(), e->GetTStar(), e->GetPStar(), e->GetCfStar(), e->GetRhoStar()})
            EXPECT_FALSE(IsAvail(v)) << double(t);
    }
    // A throat that would lie below the library's range gives no state.
    auto cold = Gas(-60, 10);
    EXPECT_FALSE(IsAvail(cold->GetCStar()));
    EXPECT_FALSE(IsAvail(cold->GetTStar()));
}

TEST_F(AGA8Engine, PressureOfAnEntropySearchesAtMostUpTo2800Bar) {
    auto e = Gas(20, 10);
    EXPECT_TRUE(Equal(e->CalculatePofTS(20, S(20, 100), 5000), 100, 5));
    EXPECT_TRUE(Equal(e->CalculatePofTS(20, S(20, 2000), 5000), 2000, 5));
    // A pressure beyond the limit is not found, and none above it is tried.
    EXPECT_FALSE(IsAvail(e->CalculatePofTS(20, S(20, 4500), 5000)));
    EXPECT_FALSE(IsAvail(e->CalculatePofTS(20, S(20, 100), 50)));
    EXPECT_DOUBLE_EQ(fFake.Max("SOX", 1), 280.0);
    EXPECT_GE(fFake.Min("SOX", 1), 0.0001 - 1e-12);
}

TEST_F(AGA8Engine, TemperatureOfAnEnthalpySearchesAboveZeroWithWaterInTheGas) {
    const struct {
        double water, t;
        bool found;
        double tmin;
    } cases[] = {{0, 50, true, -80},
                 {0, -70, true, -80},
                 {0.01, 50, true, 0.0001},
                 {0.01, -20, false, 0.0001}};
    for (const auto& c : cases) {
        // The enthalpy of this gas at the wanted temperature.
        const Extended h = Gas(c.t, 10, c.water)->GetH();
        ASSERT_TRUE(IsAvail(h));
        fFake.Reset();
        auto e = Gas(20, 10, c.water);
        Extended tsat = 0;
        const Extended t = e->CalculateTofPH(10, h, tsat, fsUndefined);
        EXPECT_EQ(IsAvail(t), c.found) << c.water << " " << c.t;
        if (c.found) {
            EXPECT_TRUE(EqualTemp(t, c.t, 6)) << double(t);
        }
        EXPECT_GE(fFake.Min("HOX", 0), c.tmin + cK - 1e-9);
        EXPECT_LE(fFake.Max("HOX", 0), 400 + cK + 1e-9);
        // Below the critical pressure there is no saturation temperature.
        EXPECT_FALSE(IsAvail(tsat));
    }
}

TEST_F(AGA8Engine, OverruledOrMissingInputsLeaveTheOutletTemperature) {
    auto e = Gas(20, 50);
    const Extended na = MathUtil::NA();
    const struct {
        Extended p, h;
        TECVFlowState state;
        bool overruled;
        bool keeps;
    } cases[] = {{10, H(15), fsUndefined, true, true},
                 {na, H(15), fsUndefined, false, true},
                 {10, na, fsUndefined, false, true},
                 {10, na, fsFlashing, false, false}};
    for (const auto& c : cases) {
        Extended t2 = 12.5L, xFG = 5;
        bool app = true;
        e->CalculateT2(t2, xFG, app, c.p, c.h, 1000, 10, 50, c.state, c.overruled, false);
        if (c.keeps)
            EXPECT_EQ(t2, 12.5L);
        else
            EXPECT_FALSE(IsAvail(t2));
        EXPECT_FALSE(IsAvail(xFG));
        EXPECT_FALSE(app);
    }
}

TEST_F(AGA8Engine, OutletTemperatureIsCorrectedForTheOutletVelocity) {
    auto e = Gas(20, 50);
    const double p = 10, h = H(15), qm = 20000, u1 = 30, D2 = 80;
    // Isenthalpic without flow data.
    Extended t2 = 0, xFG = 0;
    bool app = true;
    e->CalculateT2(t2, xFG, app, p, h, MathUtil::NA(), u1, D2, fsUndefined, false, false);
    EXPECT_TRUE(EqualTemp(t2, 15, 6)) << double(t2);
    EXPECT_FALSE(app);

    // The energy balance h + u1²/2 = h2 + u2²/2 at the outlet state.
    double t = 15;
    for (int i = 0; i < 200; ++i) {
        const double u2 = double(UBasicCalculation::FlowVelocity(qm, Rho(t, p), D2));
        t = (h + (u1 * u1 - u2 * u2) / 2000) / cCp;
    }
    ASSERT_LT(t, 14);
    e->CalculateT2(t2, xFG, app, p, h, qm, u1, D2, fsUndefined, false, false);
    // The passes stop when two agree in 3 digits on the kelvin scale.
    EXPECT_NEAR(double(t2), t, 0.6);
    EXPECT_FALSE(app);
    EXPECT_FALSE(IsAvail(xFG));
}

TEST_F(AGA8Engine, FailedVelocityCorrectionFallsBackToTheIsenthalpicTemperature) {
    auto e = Gas(20, 50);
    // Without a speed of sound the velocity in a narrow outlet is not capped
    // and the corrected enthalpy lies far outside the library's range.
    fFake.SetResult("WOX", -9999);
    Extended t2 = 0, xFG = 0;
    bool app = false;
    e->CalculateT2(t2, xFG, app, 2, H(15), 36000, 10, 10, fsUndefined, false, false);
    EXPECT_TRUE(EqualTemp(t2, 15, 6)) << double(t2);
    EXPECT_TRUE(app);
}

TEST_F(AGA8Engine, OutletTemperatureStoreAnswersARepeatedThrottling) {
    auto e = Gas(20, 50);
    const double h = H(11.234567);
    Extended t2 = 0, xFG = 0;
    bool app = true;
    e->CalculateT2(t2, xFG, app, 7, h, 4321, 12, 65, fsUndefined, false, true);
    const Extended first = t2;
    const int calls = fFake.CallsOf("HOX");
    Extended again = 0;
    e->CalculateT2(again, xFG, app, 7, h, 4321, 12, 65, fsUndefined, false, true);
    EXPECT_EQ(again, first);
    EXPECT_EQ(fFake.CallsOf("HOX"), calls);
}

TEST_F(AGA8Engine, CopyBindsItsOwnLibraryButNotTheComposition) {
    auto prototype = Gas(20, 10);
    prototype->SetSlotNo(3);
    tExtSubstances* copy = nullptr;
    prototype->Copy(copy);
    std::unique_ptr<tExtSubstances> owner(copy);
    auto* gas = qobject_cast<tAGA8Property*>(copy);
    ASSERT_NE(gas, nullptr);
    EXPECT_TRUE(gas->Active());
    EXPECT_TRUE(gas->DLLInitialized());
    EXPECT_EQ(gas->GetDLLName(), QStringLiteral("aga8.CDS"));
    EXPECT_EQ(gas->SlotNo(), 3);
    EXPECT_EQ(gas->GetTT(), -182.45L);
    EXPECT_FALSE(gas->GetC()->GetCOk());
    gas->SetT(20);
    gas->SetP(10);
    EXPECT_FALSE(IsAvail(gas->GetRho()));
    gas->SetC(prototype->GetC());
    EXPECT_NEAR(double(gas->GetRho()), Rho(20, 10), 1e-9);
}

TEST_F(AGA8Engine, MissingLibraryLeavesTheEngineWithoutValues) {
    auto e = Gas(20, 10);
    // A name of its own for each run: the process remembers a library that
    // failed and names it once.
    static int run = 0;
    e->SetDLLName(QStringLiteral("NoAGA8Here%1.CDS").arg(++run));
    EXPECT_FALSE(IsAvail(e->GetRho()));
    EXPECT_FALSE(IsAvail(e->GetTc()));
    EXPECT_FALSE(IsAvail(e->GetM()));
    EXPECT_EQ(e->GetPhase(), cpUndef);
    EXPECT_EQ(fMessages.size(), 1);
}

TEST_F(AGA8Engine, TwoThreadsNeverRunInsideTheLibraryAtTheSameTime) {
    // The library is loaded before the threads start.
    ASSERT_TRUE(IsAvail(Gas(20, 10)->GetRho()));
    fFake.Reset();
    auto work = [](int Offset) {
        tAGA8Property e(nullptr, stAGA);
        e.SetTT(-182.45L);
        e.SetDLLName(QStringLiteral("aga8.CDS"));
        SetNaturalGas(*e.GetC());
        e.SetP(30);
        for (int i = 0; i < 150; ++i) {
            e.SetT(Offset + i);
            e.GetRho();
            e.Getcp();
            e.GetH();
            e.GetPhase();
        }
    };
    std::thread a(work, 0);
    std::thread b(work, 200);
    a.join();
    b.join();
    EXPECT_GE(fFake.Calls(), 2 * 150 * 3);
    EXPECT_EQ(fFake.MaxInside(), 1);
}

} // namespace

} // namespace uAGA8Test
