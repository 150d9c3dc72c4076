// The REFPROP engines against the fake REFPROP library: the state
// evaluation with its phases, the critical flow state, the limits, loading
// the fluid sets of fluids and mixtures, the mixture constants, refused
// setups, and the outlet temperature after throttling with its stores.
#include "core/substances/uRefProp.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/UBasicCalculation.h"
#include "core/substances/dmRefProp.h"
#include "core/substances/refprop_unit.h"
#include "core/substances/uDataSubstances.h"
#include "core/windows/UMainOptions.h"
#include "tests/core/substances/FakeRefpropFolder.h"
#include "tests/core/substances/FakeRefpropLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uRefPropTest {

namespace R = refprop_unit;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

using TFake = TFakeRefprop;

// Base fixture: it binds the fake library, clears the process-wide state the engines share and
// builds engines with known constants. A test scripts answers in REFPROP's units (K, kPa, mol/L,
// J/mol) and checks the engine's values in °C, bar, kg/m³ and kJ/kg, along with the calls and
// arguments the fake recorded.
class RefPropEngine : public ::testing::Test {
protected:
    // The program's REFPROP, bound again for each test: a test of another
    // suite may have bound another library.
    void SetUp() override {
        // Every message dialog is answered with OK at once, so an engine that reports something
        // cannot halt the run.
        YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
        sHandle = FakeRefpropFolder::Use();
        // The member was initialised when the fixture was constructed, before Use() ran, so in the
        // first test it still holds the null handle. It has to be built again from the current
        // one.
        fFake = TFake(sHandle);
        ASSERT_TRUE(dmRefProp::Refprop()->GetDLLInitialized());
        ASSERT_NE(sHandle, nullptr);
        ASSERT_NE(R::SETUPdll, nullptr);
        fFake.Reset();
        // These globals name the fluid set the library holds. If one survived from an earlier
        // test, an engine could find its set already loaded and the SetupCalls() counts would
        // depend on the test order.
        R::NistDLL.clear();
        R::SingleNistDLL.clear();
        R::SingleNistDLLNo = 1;
        R::NistMixSetupError = 0;
        // Stored outlet and isentropic results outlive an engine, so a repeated key from an
        // earlier test would be answered without any flash.
        uRefProp::ResetStores();
        uRefProp::AcceptAapproximations = true;
        // Neither saturation line unless a test scripts one.
        for (const char* r : {"SATTdll1", "SATTdll2", "SATPdll1", "SATPdll2"})
            fFake.Error(r, 1);
    }
    // The hook and the fake folder are global too, so both are given back for the suites that run
    // afterwards.
    void TearDown() override {
        FakeRefpropFolder::Leave();
        YRKComCtrls::SetMessageDlgHook({});
    }

    // Propane from the fluid list: M, Tc, pc, Ts, Tt.
    static std::unique_ptr<tRefProp> Fluid(const QString& File = QStringLiteral("PROPANE.FLD"),
                                           Extended M = 44.096L) {
        // Temperatures are in °C, the pressure in bar and M in g/mol. Tests rely on these numbers:
        // 96.74 °C decides whether a state is above critical, and 42.51 bar is the vapour pressure
        // expected there.
        auto e = std::make_unique<tRefProp>(nullptr, stNISTpure);
        e->SetFluid(QStringLiteral("Propan"), QStringLiteral("C3H8"), File,
                    QStringLiteral("74-98-6"));
        e->SetM(M);
        e->SetTc(96.74L);
        e->SetPc(42.51L);
        e->SetTs(-42.11L);
        e->SetTT(-187.62L);
        return e;
    }
    // Setting the list gives the mixture its composition; M, Tc and pc are not set here, unlike
    // for a pure fluid.
    static std::unique_ptr<tRefPropMix> Mixture(const tRefPropMixtureList& List) {
        auto e = std::make_unique<tRefPropMix>(nullptr, stNISTmix);
        e->SetRefPropMixtureList(List);
        return e;
    }
    // The order matters: isobutane is component 1 and butane component 2, and BUTANE.FLD is a
    // piece of the first file name. Both traits are used by the lookup test.
    static tRefPropMixtureList Butanes() {
        return {{QStringLiteral("ISOBUTANE.FLD"), QStringLiteral("Isobutan"),
                 QStringLiteral("75-28-5"), 0.3L},
                {QStringLiteral("BUTANE.FLD"), QStringLiteral("Butan"), QStringLiteral("106-97-8"),
                 0.7L}};
    }
    // A flash answer: D, Dl, Dv, q, e, h, s, cv, cp, w.
    void Flash(const char* Routine, double D, double q, double w, double Dl = 11, double Dv = 0.5) {
        // The slots follow the flash's output order, with the inner energy left at 0. For propane
        // the fixed h of 1500 J/mol becomes 1500 / 44.096 = 34.02 kJ/kg, and s, cv and cp are
        // divided by M in the same way.
        fFake.Outs(Routine, {D, Dl, Dv, q, 0, 1500, 60, 70, 90, w});
    }

    // Static, so that the handle outlasts the fixture object, which GoogleTest creates anew for
    // each test.
    static inline void* sHandle = nullptr;
    TFake fFake{sHandle};
};

// ---- state evaluation and phases

TEST_F(RefPropEngine, VapourPressureBelowTcIsSaturatedAtTheDensityOfTheLiquidFlag) {
    // Both passes describe the same point on the saturation line; the liquid flag alone selects
    // the density handed to the flash and the phase reported.
    for (bool liquid : {true, false}) {
        fFake.Reset();
        for (const char* r : {"SATTdll1", "SATTdll2"}) {
            fFake.Error(r, 0);
            fFake.Outs(r, {1000, 11, 0.5});
        }
        fFake.Outs("TDFLSHdll", {1000, 11, 0.5, 0.2, 0, 1500, 60, 70, 90, 250});
        auto e = Fluid();
        e->SetLiquid(liquid);
        e->SetT(20);
        // The scripted line gives 1000 kPa = 10 bar. 10.004 equals that in three digits and counts
        // as saturated, while the 10.2 used further down does not.
        e->SetP(10.004L); // the vapour pressure in 3 digits
        EXPECT_EQ(e->GetPhase(), cpSaturated);
        EXPECT_EQ(fFake.Calls("TDFLSHdll"), 1);
        EXPECT_DOUBLE_EQ(fFake.In("TDFLSHdll", 0), 293.15);
        // On the line p and T do not fix the state, so the flash runs with T and density: 11 mol/L
        // for the liquid, 0.5 mol/L for the vapour, which are 485.06 and 22.05 kg/m³.
        EXPECT_DOUBLE_EQ(fFake.In("TDFLSHdll", 1), liquid ? 11 : 0.5);
        EXPECT_EQ(fFake.Calls("TPFLSHdll"), 0);
        EXPECT_NEAR(double(e->GetRho()), 44.096 * (liquid ? 11 : 0.5), 1e-9);
        EXPECT_NEAR(double(e->GetH()), 1500 / 44.096, 1e-9);
        EXPECT_NEAR(double(e->GetPv()), 10, 1e-12);
        EXPECT_EQ(e->GetCalculatedPhase(), liquid ? cpLiquid : cpGas);
    }
    // Off the vapour pressure the flash decides.
    auto e = Fluid();
    e->SetT(20);
    e->SetP(10.2L);
    Flash("TPFLSHdll", 11, 0, 900);
    EXPECT_EQ(e->GetPhase(), cpLiquid);
    // Still the one call of the loop's last pass, as the fake was not reset since; the new state
    // added none.
    EXPECT_EQ(fFake.Calls("TDFLSHdll"), 1);
    EXPECT_EQ(fFake.Calls("TPFLSHdll"), 1);
}

TEST_F(RefPropEngine, AboveTcTheDewLineFailureMakesItSupercriticalWithPcAsVapourPressure) {
    // Code 121 from the dew line is the one that marks the state as above critical. The bubble
    // line keeps the plain failure from SetUp.
    fFake.Error("SATTdll2", 121);
    Flash("TPFLSHdll", 5, 999, 300);
    auto e = Fluid();
    e->SetT(120);
    e->SetP(50);
    EXPECT_EQ(e->GetPhase(), cpSuperCritical);
    EXPECT_NEAR(double(e->GetPv()), 42.51, 1e-12);
    // Without a pressure there is no flash: the 121 alone gives the quality.
    auto f = Fluid();
    f->SetT(120);
    // The count is taken before GetPv(), so the comparison after it shows that asking for the
    // vapour pressure did not start a flash.
    const int flashes = fFake.Calls("TPFLSHdll");
    EXPECT_NEAR(double(f->GetPv()), 42.51, 1e-12);
    EXPECT_EQ(fFake.Calls("TPFLSHdll"), flashes);
    // Another failure of the dew line leaves the vapour pressure open.
    fFake.Error("SATTdll2", 1);
    auto g = Fluid();
    g->SetT(120);
    EXPECT_FALSE(IsAvail(g->GetPv()));
}

TEST_F(RefPropEngine, HalfQualityIsTwoPhaseWithMassQualityAndMixtureSpeedOfSound) {
    for (const char* r : {"SATTdll1", "SATTdll2"}) {
        fFake.Error(r, 0);
        fFake.Outs(r, {800, 11, 0.5});
    }
    // Slot 6 is the speed of sound, here 300 m/s for the single phases. The flash below reports w
    // = 0 in the two-phase region, so the mixture value has to be built from these.
    fFake.Outs("THERMdll", {800, 0, 0, 0, 0, 0, 300, 0});
    Flash("TPFLSHdll", 2, 0.5, 0, 12, 0.6);
    // The answers are the mass quality and the molar masses of liquid and vapour. Each phase
    // density uses its own molar mass: 12 · 44 = 528 and 0.6 · 44.2 = 26.52 kg/m³.
    fFake.Outs("QMASSdll", {0.4, 44, 44.2});
    auto e = Fluid();
    e->SetT(20);
    // The saturation lines give 800 kPa = 8 bar, so 10 bar lies off the vapour pressure and the
    // ordinary flash with T and p is taken.
    e->SetP(10);
    EXPECT_EQ(e->GetPhase(), cpZweiPhasig);
    EXPECT_DOUBLE_EQ(fFake.In("QMASSdll", 0), 0.5);
    EXPECT_NEAR(double(e->GetxFG()), 40, 1e-9);
    EXPECT_NEAR(double(e->GetRhoL()), 12 * 44, 1e-9);
    EXPECT_NEAR(double(e->GetRhoV()), 0.6 * 44.2, 1e-9);
    EXPECT_NEAR(double(e->GetCfL()), 300, 1e-12);
    const Extended cf = uDataSubstances::cfMixStoffel(40, 10, 12 * 44, 0.6L * 44.2L, 300, 300);
    ASSERT_TRUE(IsAvail(cf));
    EXPECT_NEAR(double(e->Getcf()), double(cf), 1e-9);
    // A flash speed of sound is kept.
    Flash("TPFLSHdll", 2, 0.5, 123, 12, 0.6);
    // The new temperature discards the evaluated state; without it the getter would answer from
    // the earlier evaluation and not see the new script.
    e->SetT(21);
    EXPECT_NEAR(double(e->Getcf()), 123, 1e-12);
}

TEST_F(RefPropEngine, FlashCodesAndQualitiesGiveThePhases) {
    // The first two rows differ in Ts alone, which turns quality 998 from vapour into gas. For
    // code 300 the temperature decides: -200 °C is below the triple point of -187.62 °C and gives
    // solid, 20 °C gives an undefined phase.
    const struct {
        int error;
        double q;
        Extended t, Ts;
        teCalculatedPhase phase;
    } cases[] = {
        {0, 998, 20, 10, cpVapour},
        {0, 998, 20, -42, cpGas},
        {0, 1, 20, 10, cpVapour},
        {0, 0, 20, -42, cpLiquid},
        {0, 999, 120, 10, cpSuperCritical},
        {216, 0.5, 20, -42, cpZweiPhasig},
        {219, 0.5, 20, -42, cpZweiPhasig},
        {213, 0, 20, -42, cpLiquid},
        {214, 0, 20, 10, cpGas},
        {215, 0, 20, -42, cpSuperCritical},
        {300, 0, -200, -42, cpSolid},
        {300, 0, 20, -42, cpUndef},
    };
    for (const auto& c : cases) {
        fFake.Error("TPFLSHdll", c.error);
        Flash("TPFLSHdll", 2, c.q, 250, 11, 0.5);
        auto e = Fluid();
        // Replaces the propane boiling point from Fluid() before the state is evaluated, since the
        // phase depends on it.
        e->SetTs(c.Ts);
        e->SetT(c.t);
        e->SetP(5);
        EXPECT_EQ(e->GetPhase(), c.phase) << c.error << " " << c.q;
        // A positive code may still name a phase, but no number from that flash may reach the
        // caller, even though the fake filled in every output.
        if (c.error > 0) {
            for (Extended v :
                 {e->GetRho(), e->GetH(), e->GetS(), e->Getcf(), e->Getcp(), e->Getcv(),
                  e->GetKappa(), e->GetSigma(), e->GetPv(), e->GetRhoL(), e->GetxFG()})
                EXPECT_FALSE(IsAvail(v)) << c.error;
        }
    }
}

TEST_F(RefPropEngine, KappaFromSpeedOfSoundDensityAndPressure) {
    Flash("TPFLSHdll", 0.5, 998, 250);
    auto e = Fluid();
    e->SetT(50);
    e->SetP(5);
    const double rho = 0.5 * 44.096;
    EXPECT_NEAR(double(e->GetRho()), rho, 1e-12);
    // The factor 1e5 turns bar into Pa: 250² · 22.048 / 500000 = 2.756.
    EXPECT_NEAR(double(e->GetKappa()), 250.0 * 250 * rho / (5 * 1e5), 1e-12);
    EXPECT_NEAR(double(e->Getcp()), 90 / 44.096, 1e-12);
    // The library is given K and kPa: 50 °C becomes 323.15 and 5 bar becomes 500.
    EXPECT_DOUBLE_EQ(fFake.In("TPFLSHdll", 0), 323.15);
    EXPECT_DOUBLE_EQ(fFake.In("TPFLSHdll", 1), 500);
    // One evaluation serves every state value.
    const int flashes = fFake.Calls("TPFLSHdll");
    e->GetH();
    e->GetS();
    e->Getcv();
    EXPECT_EQ(fFake.Calls("TPFLSHdll"), flashes);
}

TEST_F(RefPropEngine, GivenVapourFractionMixesTheSaturatedDensities) {
    for (const char* r : {"SATTdll1", "SATTdll2"}) {
        fFake.Error(r, 0);
        fFake.Outs(r, {1000, 10, 0.5});
    }
    auto e = Fluid();
    // Makes the vapour fraction an input. The 50 set next is a percentage by mass.
    e->SetInputX(true);
    e->SetxFG(50);
    e->SetT(20);
    // Equals the scripted 1000 kPa, so the state is on the saturation line, where a vapour
    // fraction can choose the density.
    e->SetP(10);
    EXPECT_EQ(e->GetPhase(), cpSaturated);
    // Specific volumes add by mass fraction, not densities: 1 / (0.5/0.5 + 0.5/10) = 1 / 1.05 =
    // 0.952 mol/L, far from the mean density of 5.25.
    EXPECT_NEAR(fFake.In("TDFLSHdll", 1), 1 / (0.5 / 0.5 + 0.5 / 10), 1e-12);
    EXPECT_NEAR(double(e->GetxFG()), 50, 1e-12);
}

TEST_F(RefPropEngine, MissingMixingParametersCheckTheFlashDensity) {
    // Code 117 does not stop the engine, but it makes the engine compare the density of each flash
    // with a separate TPRHOdll call.
    fFake.SetSetupError(117);
    Flash("TPFLSHdll", 0.5, 998, 250);
    // The same 0.5 mol/L as the flash, so the check passes and all flash values are kept.
    fFake.Out("TPRHOdll", 0, 0.5);
    auto e = Fluid();
    e->SetT(50);
    e->SetP(5);
    EXPECT_NEAR(double(e->GetRho()), 0.5 * 44.096, 1e-12);
    EXPECT_EQ(e->GeneralError(), 117);
    EXPECT_EQ(fFake.Calls("TPRHOdll"), 1);
    EXPECT_NEAR(double(e->GetH()), 1500 / 44.096, 1e-12);
    // Another root: its density stays, the rest of the flash is dropped and
    // the speed of sound comes from the equation at that density.
    fFake.Out("TPRHOdll", 0, 0.6);
    fFake.Outs("THERMdll", {480, 0, 0, 0, 0, 0, 240, 0});
    // A changed temperature is needed for the new density to be asked for at all; otherwise the
    // state evaluated at 50 °C would be reused.
    e->SetT(51);
    const double rho = 0.6 * 44.096;
    EXPECT_NEAR(double(e->GetRho()), rho, 1e-12);
    EXPECT_FALSE(IsAvail(e->GetH()));
    EXPECT_EQ(e->GetPhase(), cpGas);
    EXPECT_NEAR(double(e->Getcf()), 240, 1e-12);
    // The pressure here is the equation's own 480 kPa = 4.8 bar, not the 5 bar that was set, so
    // that w, density and pressure belong together: 240² · 26.458 / 480000 = 3.175.
    EXPECT_NEAR(double(e->GetKappa()), 240.0 * 240 * rho / (480 / 100.0 * 1e5), 1e-9);
    EXPECT_NEAR(fFake.In("THERMdll", 1), 0.6, 1e-12);
}

TEST_F(RefPropEngine, TransportHeatingValuesAndJouleThomsonAtTheStateDensity) {
    Flash("TPFLSHdll", 0.5, 998, 250);
    fFake.Outs("TRNPRPdll", {12.5, 0.02});
    fFake.Outs("HEATdll", {2220000, 2040000});
    fFake.Outs("THERMdll", {500, 0, 0, 0, 0, 0, 250, 0.004});
    auto e = Fluid();
    e->SetT(50);
    e->SetP(5);
    // The library answers the viscosity in µPa·s, so 12.5 becomes 12.5e-6 Pa·s; the thermal
    // conductivity is passed on unchanged.
    EXPECT_NEAR(double(e->GetEta()), 12.5e-6, 1e-18);
    EXPECT_NEAR(double(e->GetLambda()), 0.02, 1e-15);
    // Viscosity and conductivity come from one call, whichever is read first, and so do the two
    // heating values below.
    EXPECT_EQ(fFake.Calls("TRNPRPdll"), 1);
    EXPECT_DOUBLE_EQ(fFake.In("TRNPRPdll", 1), 0.5);
    EXPECT_NEAR(double(e->GetHg()), 2220000 / 44.096, 1e-6);
    EXPECT_NEAR(double(e->GetHn()), 2040000 / 44.096, 1e-6);
    EXPECT_EQ(fFake.Calls("HEATdll"), 1);
    // The coefficient sits in slot 7 of THERMdll as 0.004 K/kPa and is reported multiplied by
    // 1000.
    EXPECT_NEAR(double(e->GetJTC()), 4, 1e-12);
    // A failing transport call leaves both open.
    fFake.Error("TRNPRPdll", 1);
    // The transport values are kept per state, so the scripted failure takes effect once the
    // temperature changes.
    e->SetT(60);
    EXPECT_FALSE(IsAvail(e->GetEta()));
    EXPECT_FALSE(IsAvail(e->GetLambda()));
}

TEST_F(RefPropEngine, EvaporationEnthalpiesFromTheSaturationLines) {
    // All four lines get the same densities, so the enthalpies of evaporation at given T and at
    // given p must come out equal.
    for (const char* r : {"SATTdll1", "SATTdll2", "SATPdll1", "SATPdll2"}) {
        fFake.Error(r, 0);
        fFake.Outs(r, {260, 12, 0.4});
    }
    // h = 1000 + 100·D J/mol at the density passed.
    fFake.Outs("ENTHALdll", {1000, 100});
    Flash("TPFLSHdll", 12, 0, 900);
    auto e = Fluid();
    e->SetT(-20);
    e->SetP(5);
    // With the linear enthalpy the constant 1000 cancels: 100 · 11.6 = 1160 J/mol, or 26.31 kJ/kg.
    const double apart = 100 * (12 - 0.4);
    EXPECT_NEAR(double(e->GetdHvp()), apart / 44.096, 1e-9);
    EXPECT_NEAR(double(e->GetdHvT()), apart / 44.096, 1e-9);
    // A liquid goes to the dew line: h − h_V / M.
    EXPECT_EQ(e->GetPhase(), cpLiquid);
    // The liquid's own h is the 1500 J/mol of the flash, and the dew line gives 1000 + 100 · 0.4 =
    // 1040. The difference of 460 J/mol is 10.43 kJ/kg.
    EXPECT_NEAR(double(e->Getdhv()), std::fabs(1500 / 44.096 - (1000 + 100 * 0.4) / 44.096), 1e-9);
    // Above Tc there is none.
    auto hot = Fluid();
    // 100 °C is above the Tc of 96.74 °C. The fake saturation lines would still answer, so a
    // missing value shows that the engine looked at the temperature itself.
    hot->SetT(100);
    hot->SetP(5);
    EXPECT_FALSE(IsAvail(hot->GetdHvp()));
    EXPECT_FALSE(IsAvail(hot->GetdHvT()));
}

// ---- critical flow, saturated liquid, standard density and limits

TEST_F(RefPropEngine, CriticalFlowValuesComeFromOneCallInAnyOrder) {
    // Output order: C*, T*, density, pressure and speed of sound, in K, mol/L, kPa and m/s. They
    // become 26.85 °C, 132.29 kg/m³ and 5 bar.
    fFake.Outs("CSTARdll", {0.7, 300, 3, 500, 260});
    auto a = Fluid();
    a->SetT(50);
    a->SetP(10);
    // This engine is asked for the pressure first and the second one for C*. Whichever getter
    // comes first has to make the call and fill all five values.
    const Extended pStar = a->GetPStar();
    const Extended first[] = {a->GetCStar(), a->GetTStar(), pStar, a->GetCfStar(), a->GetRhoStar()};
    EXPECT_EQ(fFake.Calls("CSTARdll"), 1);
    // The third input is the upstream velocity, passed as 0.
    EXPECT_DOUBLE_EQ(fFake.In("CSTARdll", 2), 0);
    auto b = Fluid();
    b->SetT(50);
    b->SetP(10);
    const Extended cStar = b->GetCStar();
    const Extended second[] = {cStar, b->GetTStar(), b->GetPStar(), b->GetCfStar(),
                               b->GetRhoStar()};
    EXPECT_EQ(fFake.Calls("CSTARdll"), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first[i], second[i]) << i;
    EXPECT_NEAR(double(first[0]), 0.7, 1e-12);
    EXPECT_NEAR(double(first[1]), 300 - 273.15, 1e-12);
    EXPECT_NEAR(double(first[2]), 5, 1e-12);
    EXPECT_NEAR(double(first[3]), 260, 1e-12);
    EXPECT_NEAR(double(first[4]), 3 * 44.096, 1e-12);
    // A non-positive answer leaves all five open.
    fFake.Out("CSTARdll", 2, 0);
    // A new pressure drops the values found before, so the next getter meets the zero density in
    // slot 2. C* itself is still scripted as 0.7 and must be withheld too.
    b->SetP(11);
    EXPECT_FALSE(IsAvail(b->GetCStar()));
    EXPECT_FALSE(IsAvail(b->GetPStar()));
}

TEST_F(RefPropEngine, ChangedTemperatureRecomputesTheSaturatedLiquidDensity) {
    fFake.Error("SATTdll1", 0);
    fFake.Outs("SATTdll1", {500, 12, 0.3});
    auto e = Fluid();
    e->SetT(0);
    e->SetP(20);
    EXPECT_NEAR(double(e->GetRhoL()), 12 * 44.096, 1e-9);
    fFake.Out("SATTdll1", 1, 11);
    // The script already says 11, but the state is unchanged, so the kept value of 12 mol/L is
    // returned.
    EXPECT_NEAR(double(e->GetRhoL()), 12 * 44.096, 1e-9);
    e->SetT(10);
    EXPECT_NEAR(double(e->GetRhoL()), 11 * 44.096, 1e-9);
    EXPECT_DOUBLE_EQ(fFake.In("SATTdll1", 0), 283.15);
}

TEST_F(RefPropEngine, StandardDensityNeedsAnActiveEngine) {
    fFake.Out("TPRHOdll", 0, 0.04);
    auto e = Fluid();
    e->SetTN0(273.15L);
    e->SetPN0(1.01325L);
    EXPECT_NEAR(double(e->GetRhoN()), 0.04 * 44.096, 1e-12);
    EXPECT_DOUBLE_EQ(fFake.In("TPRHOdll", 0), 273.15);
    EXPECT_NEAR(fFake.In("TPRHOdll", 1), 101.325, 1e-12);
    // Phase flag 2 asks TPRHOdll for the vapour root; the density at 25 °C of a mixture asks for
    // the liquid with 1.
    EXPECT_DOUBLE_EQ(fFake.In("TPRHOdll", 2), 2);
    auto inactive = Fluid(QString());
    inactive->SetTN0(273.15L);
    inactive->SetPN0(1.01325L);
    EXPECT_FALSE(inactive->Active());
    EXPECT_FALSE(IsAvail(inactive->GetRhoN()));
}

TEST_F(RefPropEngine, LimitsWidenREFPROPsUpperTemperatureAndPressure) {
    fFake.Outs("LIMITXdll", {90, 400, 20, 10000});
    auto e = Fluid();
    EXPECT_NEAR(double(e->GetTmin()), 90 - 273.15, 1e-12);
    // The upper temperature is widened in kelvin before the conversion: 1.5 · 400 = 600 K = 326.85
    // °C. The pressure limit doubles to 20000 kPa = 200 bar, while the lower temperature and the
    // density are taken as they are.
    EXPECT_NEAR(double(e->GetTmax()), 1.5 * 400 - 273.15, 1e-12);
    EXPECT_NEAR(double(e->GetPmax()), 2 * 10000 / 100.0, 1e-12);
    EXPECT_NEAR(double(e->GetRhomax()), 20 * 44.096, 1e-12);
    EXPECT_EQ(fFake.Text("LIMITXdll"), "EOS");
    // The temperature input is -1, since the limits do not belong to the state of the engine.
    EXPECT_DOUBLE_EQ(fFake.In("LIMITXdll", 0), -1);
    EXPECT_EQ(fFake.Calls("LIMITXdll"), 1);
    // A failing call still counts as done.
    auto f = Fluid(QStringLiteral("BUTANE.FLD"));
    fFake.Error("LIMITXdll", 1);
    // The failed attempt is remembered: the second getter does not call the library again, so the
    // total rises by one for this engine.
    EXPECT_FALSE(IsAvail(f->GetTmax()));
    EXPECT_FALSE(IsAvail(f->GetPmax()));
    EXPECT_EQ(fFake.Calls("LIMITXdll"), 2);
}

// ---- fluid sets

TEST_F(RefPropEngine, FluidsUsedAlternatelyReloadAtEverySwitch) {
    auto a = Fluid(QStringLiteral("PROPANE.FLD"));
    auto b = Fluid(QStringLiteral("BUTANE.FLD"));
    for (auto* e : {a.get(), b.get()}) {
        e->SetT(20);
        e->SetP(5);
    }
    a->GetRho();
    // The library holds one fluid set for the whole process. An engine compares its file with the
    // loaded one before it answers and sets the library up again if they differ.
    EXPECT_EQ(fFake.SetupCalls(), 1);
    EXPECT_EQ(fFake.SetupNc(), 1);
    EXPECT_EQ(fFake.SetupText(0), FakeRefpropFolder::Folder() + QStringLiteral("/PROPANE.FLD"));
    EXPECT_EQ(fFake.SetupText(1), FakeRefpropFolder::Folder() + QStringLiteral("/hmx.bnc"));
    a->GetH();
    EXPECT_EQ(fFake.SetupCalls(), 1);
    b->GetRho();
    a->GetRho();
    b->GetRho();
    // Loading b, a and b again adds three to the first load. The later reads reload even though
    // neither engine's T or p has changed.
    EXPECT_EQ(fFake.SetupCalls(), 4);
    EXPECT_EQ(R::NistDLL, QStringLiteral("BUTANE.FLD"));
    // A setup error does not stop the engine; it becomes the general error.
    fFake.SetSetupError(101);
    // Butane is loaded at this point, so propane needs a fresh setup and receives the scripted
    // error.
    a->GetRho();
    EXPECT_TRUE(a->Active());
    EXPECT_EQ(a->GeneralError(), 101);
}

TEST_F(RefPropEngine, FluidOfTheLoadedMixtureUsesAUnitVectorAtItsPosition) {
    fFake.Out("WMOLdll", 0, 58.122);
    auto mix = Mixture(Butanes());
    mix->SetT(20);
    mix->SetP(5);
    mix->GetRho();
    EXPECT_EQ(fFake.SetupCalls(), 1);
    EXPECT_EQ(fFake.SetupNc(), 2);
    // The file names are joined with a bar after each one, the last included.
    EXPECT_EQ(fFake.SetupText(0), FakeRefpropFolder::Folder() + QStringLiteral("/ISOBUTANE.FLD|") + FakeRefpropFolder::Folder() +
                                      QStringLiteral("/BUTANE.FLD|"));
    // Called once per load of the mixture; flag 1 switches the library to the GERG model.
    EXPECT_EQ(fFake.Calls("GERG04dll"), 1);
    EXPECT_DOUBLE_EQ(fFake.In("GERG04dll", 1), 1);
    EXPECT_DOUBLE_EQ(fFake.Z("TPFLSHdll", 0), 0.3);
    EXPECT_DOUBLE_EQ(fFake.Z("TPFLSHdll", 1), 0.7);

    // BUTANE.FLD also occurs inside ISOBUTANE.FLD; its own part is the second.
    auto butane = Fluid(QStringLiteral("BUTANE.FLD"), 58.122L);
    butane->SetT(30);
    butane->SetP(5);
    butane->GetRho();
    // No new setup: the pure fluid is found in the loaded mixture and calculated there with the
    // composition (0, 1). DLLNo() keeps its position, counted from 1.
    EXPECT_EQ(fFake.SetupCalls(), 1);
    EXPECT_EQ(butane->DLLNo(), 2);
    EXPECT_EQ(R::SingleNistDLL, QStringLiteral("BUTANE.FLD"));
    EXPECT_EQ(R::SingleNistDLLNo, 2);
    EXPECT_DOUBLE_EQ(fFake.Z("TPFLSHdll", 0), 0);
    EXPECT_DOUBLE_EQ(fFake.Z("TPFLSHdll", 1), 1);
    auto isobutane = Fluid(QStringLiteral("ISOBUTANE.FLD"), 58.122L);
    isobutane->SetT(30);
    isobutane->SetP(5);
    isobutane->GetRho();
    EXPECT_EQ(fFake.SetupCalls(), 1);
    EXPECT_EQ(isobutane->DLLNo(), 1);
    // A name that is only a piece of a listed file is another fluid.
    auto utane = Fluid(QStringLiteral("UTANE.FLD"));
    utane->SetT(30);
    utane->SetP(5);
    utane->GetRho();
    // UTANE.FLD is contained in the loaded text as well, but names must match a whole entry, so
    // this one forces a setup of its own.
    EXPECT_EQ(fFake.SetupCalls(), 2);
}

TEST_F(RefPropEngine, UnchangedCompositionTextLoadsTheMixtureOnce) {
    auto mix = Mixture(Butanes());
    // This text is the key that decides about reloading: file and fraction of each component, the
    // fraction with six decimals in exponent form.
    EXPECT_EQ(mix->RefPropMixtureListAsString(),
              QStringLiteral("ISOBUTANE.FLD;3.000000e-01|BUTANE.FLD;7.000000e-01|"));
    mix->SetT(20);
    mix->SetP(5);
    mix->GetRho();
    mix->SetT(25);
    mix->GetRho();
    // A second object with an equal list yields the same text and uses the loaded set, so the key
    // is the text and not the engine.
    auto same = Mixture(Butanes());
    same->SetT(20);
    same->SetP(5);
    same->GetRho();
    EXPECT_EQ(fFake.SetupCalls(), 1);
    // Another fraction is another text.
    tRefPropMixtureList other = Butanes();
    other[0].fPortion = 0.4L;
    other[1].fPortion = 0.6L;
    mix->SetRefPropMixtureList(other);
    mix->GetRho();
    EXPECT_EQ(fFake.SetupCalls(), 2);
    // The mixture's setup error is the general error of the engines using it.
    fFake.SetSetupError(117);
    // The library now holds the 0.4/0.6 mixture, so the engine with 0.3/0.7 has to load again and
    // meets error 117. Going back to the other engine costs one more load.
    same->GetRho();
    EXPECT_EQ(fFake.SetupCalls(), 3);
    EXPECT_EQ(R::NistMixSetupError, 117);
    EXPECT_EQ(same->GeneralError(), 117);
    mix->GetRho();
    EXPECT_EQ(fFake.SetupCalls(), 4);
    EXPECT_EQ(mix->GeneralError(), 117);
}

TEST_F(RefPropEngine, EmptyFileNameIsInactive) {
    auto e = Fluid(QString());
    e->SetT(20);
    e->SetP(5);
    EXPECT_FALSE(e->Active());
    EXPECT_FALSE(IsAvail(e->GetRho()));
    EXPECT_EQ(e->GetPhase(), cpUndef);
    EXPECT_EQ(fFake.SetupCalls(), 0);
    // Not one call of any kind may reach the library for an engine without a file, where it would
    // run on whichever fluid happens to be loaded.
    EXPECT_EQ(fFake.Total(), 0);
    EXPECT_TRUE(Fluid()->Active());
}

TEST_F(RefPropEngine, EmptyMixtureIsInactiveAndApproximatedMixtureHasNoVapourPressure) {
    auto empty = std::make_unique<tRefPropMix>(nullptr, stNISTmix);
    empty->SetT(20);
    empty->SetP(5);
    EXPECT_FALSE(IsAvail(empty->GetRho()));
    EXPECT_FALSE(empty->Active());
    EXPECT_EQ(fFake.Total(), 0);

    fFake.Out("WMOLdll", 0, 58.122);
    fFake.Error("SATTdll1", 0);
    // 400 kPa, hence the vapour pressure of 4 bar. Setting exactly this pressure below would make
    // a pure fluid saturated and run TDFLSHdll.
    fFake.Outs("SATTdll1", {400, 10, 0.5});
    Flash("TPFLSHdll", 10, 0, 900);
    auto mix = Mixture(Butanes());
    mix->SetT(20);
    mix->SetP(5);
    EXPECT_NEAR(double(mix->GetPv()), 4, 1e-12);
    EXPECT_EQ(mix->GetPhase(), cpLiquid);
    // A mixture handles its two phases itself: no saturated state at Pv.
    mix->SetP(4);
    EXPECT_EQ(mix->GetPhase(), cpLiquid);
    EXPECT_EQ(fFake.Calls("TDFLSHdll"), 0);
    mix->SetApproximate(true);
    EXPECT_FALSE(IsAvail(mix->GetPv()));
    EXPECT_EQ(mix->GetPhase(), cpUndef);
}

TEST_F(RefPropEngine, CopiesKeepTheFluidSet) {
    fFake.Out("WMOLdll", 0, 58.122);
    auto fluid = Fluid(QStringLiteral("BUTANE.FLD"), 58.122L);
    // Copy() takes the pointer by reference. Starting from null, it comes back with a new object
    // that the test owns and deletes.
    tExtSubstances* copy = nullptr;
    fluid->Copy(copy);
    auto* fluidCopy = qobject_cast<tRefProp*>(copy);
    ASSERT_NE(fluidCopy, nullptr);
    EXPECT_EQ(fluidCopy->DLLName(), QStringLiteral("BUTANE.FLD"));
    EXPECT_NEAR(double(fluidCopy->GetM()), 58.122, 1e-12);
    delete copy;
    copy = nullptr;
    auto mix = Mixture(Butanes());
    mix->Copy(copy);
    auto* mixCopy = qobject_cast<tRefPropMix*>(copy);
    ASSERT_NE(mixCopy, nullptr);
    EXPECT_EQ(mixCopy->RefPropMixtureListAsString(), mix->RefPropMixtureListAsString());
    EXPECT_EQ(mixCopy->RefPropMixtureList().size(), 2u);
    // One load in total for the four engines: copying does not cause a setup of its own.
    EXPECT_EQ(fFake.SetupCalls(), 1);
    delete copy;
}

TEST_F(RefPropEngine, MixtureRho25ConstantsAndKappaN) {
    // Without a usable molar mass the critical density could not be converted, so the engine does
    // not ask for the critical point at all.
    fFake.Out("WMOLdll", 0, 0);
    auto mix = Mixture(Butanes());
    EXPECT_FALSE(IsAvail(mix->GetM()));
    EXPECT_FALSE(IsAvail(mix->GetTc()));
    EXPECT_FALSE(IsAvail(mix->GetPc()));
    EXPECT_EQ(fFake.Calls("CRITPdll"), 0);

    fFake.Out("WMOLdll", 0, 58.122);
    fFake.Outs("CRITPdll", {420, 3700, 3.9});
    fFake.Out("TPRHOdll", 0, 10);
    fFake.Outs("THERMdll", {0.0645, 0, 0, 0, 0, 0, 230, 0});
    tRefPropMixtureList other = Butanes();
    other[0].fPortion = 0.5L;
    other[1].fPortion = 0.5L;
    // A changed composition makes the engine read its constants again, now with the answers
    // scripted above.
    mix->SetRefPropMixtureList(other);
    EXPECT_NEAR(double(mix->GetM()), 58.122, 1e-12);
    EXPECT_NEAR(double(mix->GetTc()), 420 - 273.15, 1e-12);
    EXPECT_NEAR(double(mix->GetPc()), 37, 1e-12);
    EXPECT_NEAR(double(mix->GetRhoC()), 3.9 * 58.122, 1e-9);
    mix->SetTT(30);
    EXPECT_NEAR(double(mix->GetRho25()), 10 * 58.122, 1e-9);
    // The triple point was set to 30 °C, so the density meant for 25 °C is taken 5 K above it, at
    // 35 °C, to stay in the liquid. At -150 °C, in the last lines, the temperature remains 25 °C.
    EXPECT_DOUBLE_EQ(fFake.In("TPRHOdll", 0), 308.15);
    EXPECT_DOUBLE_EQ(fFake.In("TPRHOdll", 1), 100);
    EXPECT_DOUBLE_EQ(fFake.In("TPRHOdll", 2), 1);
    // The standard isentropic exponent at Tc + 100 °C and 1.5 kg/m³.
    EXPECT_NEAR(double(mix->GetKappaN()), 230.0 * 230 * 1.5 / (0.0645 / 100 * 1e5), 1e-9);
    EXPECT_NEAR(fFake.In("THERMdll", 0), 520, 1e-9);
    EXPECT_NEAR(fFake.In("THERMdll", 1), 1.5 / 58.122, 1e-12);

    auto cold = Mixture(Butanes());
    cold->SetTT(-150);
    cold->GetRho25();
    EXPECT_DOUBLE_EQ(fFake.In("TPRHOdll", 0), 298.15);
}

TEST_F(RefPropEngine, TooManyComponentsOrTooLongAFolderAreRefused) {
    // One component more than the 20 accepted. The refusal has to come before the setup call, and
    // the loaded name has to stay empty, or a later engine would take the set for loaded.
    tRefPropMixtureList many;
    for (int i = 0; i < 21; ++i)
        many.emplace_back(QStringLiteral("F%1.FLD").arg(i), QString(), QString(), 1 / 21.0L);
    auto mix = Mixture(many);
    mix->SetT(20);
    mix->SetP(5);
    EXPECT_FALSE(IsAvail(mix->GetRho()));
    EXPECT_FALSE(mix->Active());
    EXPECT_EQ(mix->GeneralError(), uRefProp::cSetupTooLong);
    EXPECT_EQ(fFake.SetupCalls(), 0);
    EXPECT_TRUE(R::NistDLL.isEmpty());
    // With 20 components the same engine becomes active again, so a refusal lasts no longer than
    // its cause.
    many.pop_back();
    mix->SetRefPropMixtureList(many);
    EXPECT_TRUE(mix->Active());
    EXPECT_EQ(fFake.SetupCalls(), 1);

    // A path of 305 characters makes the setup text too long, and it is refused with the same code
    // as too many components.
    const QString folder = QStringLiteral("/tmp/") + QString(300, u'f');
    dmRefProp::Refprop()->SetRefPropPath(folder);
    auto e = Fluid();
    e->SetT(20);
    e->SetP(5);
    EXPECT_FALSE(IsAvail(e->GetRho()));
    EXPECT_FALSE(e->Active());
    EXPECT_EQ(e->GeneralError(), uRefProp::cSetupTooLong);
    EXPECT_EQ(fFake.SetupCalls(), 1);
    // The set loaded before is still the loaded one.
    EXPECT_EQ(R::NistDLL, mix->RefPropMixtureListAsString());
    // With the path usable again the same engine recovers on its next read, without being given
    // its fluid anew.
    dmRefProp::Refprop()->SetRefPropPath(FakeRefpropFolder::Folder());
    e->GetRho();
    EXPECT_TRUE(e->Active());
    EXPECT_EQ(fFake.SetupCalls(), 2);
}

// ---- outlet temperature, isentropic state and entropy

class RefPropExpansion : public RefPropEngine {
protected:
    void SetUp() override {
        // The base part must run first, since building an engine needs the library bound and the
        // loaded set cleared.
        RefPropEngine::SetUp();
        fEngine = Fluid();
    }
    // An outlet flash: T, D, Dl, Dv, q, e, s, cv, cp, w.
    void Outlet(double T, double D, double q, double w) {
        // Unlike Flash(), the outputs begin with the temperature and leave out the enthalpy, which
        // is an input of this flash.
        fFake.Outs("PHFLSHdll", {T, D, 11, 0.5, q, 0, 60, 70, 90, w});
    }
    std::unique_ptr<tRefProp> fEngine;
};

TEST_F(RefPropExpansion, UndefinedEnthalpyAndOverruledOutletTemperature) {
    Extended t2 = 40, xFG = 5;
    bool app = true;
    // Without an enthalpy a flashing outlet has no temperature, so the old 40 is cleared. The
    // normal flow further down keeps the caller's value.
    fEngine->CalculateT2(t2, xFG, app, 2, NA(), 1000, 10, 50, fsFlashing, false, true);
    EXPECT_FALSE(IsAvail(t2));
    EXPECT_FALSE(IsAvail(xFG));
    EXPECT_FALSE(app);
    t2 = 40;
    fEngine->CalculateT2(t2, xFG, app, 2, NA(), 1000, 10, 50, fsNormal, false, true);
    EXPECT_EQ(t2, 40);
    t2 = 40;
    xFG = 5;
    // The last flag but one marks t2 as overruled: the given temperature stays although the
    // enthalpy is known, but the vapour fraction is cleared.
    fEngine->CalculateT2(t2, xFG, app, 2, 400, 1000, 10, 50, fsNormal, true, true);
    EXPECT_EQ(t2, 40);
    EXPECT_FALSE(IsAvail(xFG));
    EXPECT_EQ(fFake.Calls("PHFLSHdll"), 0);
}

TEST_F(RefPropExpansion, LiquidOutletSkipsTheKineticEnergyCorrection) {
    Outlet(300, 12, 0, 900);
    Extended t2 = NA(), xFG = NA();
    bool app = false;
    // Mass flow, inlet velocity and diameter are all given and would allow a correction; the
    // liquid quality of 0 is what prevents it. Otherwise a TPFLSHdll call and a second PHFLSHdll
    // call would follow.
    fEngine->CalculateT2(t2, xFG, app, 2, 400, 50000, 10, 25, fsNormal, false, false);
    EXPECT_NEAR(double(t2), double(MathUtil::CorrectedT(300 - 273.15L)), 1e-9);
    EXPECT_EQ(fFake.Calls("PHFLSHdll"), 1);
    EXPECT_EQ(fFake.Calls("TPFLSHdll"), 0);
    // Inputs are 200 kPa for 2 bar and the molar enthalpy 400 · 44.096 = 17638.4 J/mol.
    EXPECT_NEAR(fFake.In("PHFLSHdll", 0), 200, 1e-12);
    EXPECT_NEAR(fFake.In("PHFLSHdll", 1), 400 * 44.096, 1e-9);
    // A liquid outlet reports its vapour fraction from the mass quality.
    EXPECT_EQ(fFake.Calls("QMASSdll"), 1);
}

TEST_F(RefPropExpansion, OutletVelocityAboveTheSpeedOfSoundIsTheSpeedOfSound) {
    // A thin gas at a high mass flow: the outlet velocity exceeds w.
    const double D = 0.05, w = 200;
    Outlet(280, D, 998, w);
    Flash("TPFLSHdll", D, 998, w);
    const Extended qm = 50000, u1 = 10, D2 = 25, h = 400;
    // Guards the premise of the test: if the velocity at this density were below w, the limit
    // would not be reached and the expected enthalpy would be wrong.
    ASSERT_GT(double(UBasicCalculation::FlowVelocity(qm, D * 44.096L, D2)), w);
    Extended t2 = NA(), xFG = NA();
    bool app = false;
    fEngine->CalculateT2(t2, xFG, app, 2, h, qm, u1, D2, fsNormal, false, false);
    // The outlet enthalpy loses the gain in kinetic energy, and the divisor 2000 turns m²/s² into
    // kJ/kg: 400 + (100 - 40000) / 2000 = 380.05.
    const double J = double(h + (u1 * u1 - w * w) / 2000);
    EXPECT_EQ(fFake.Calls("TPFLSHdll"), 1);
    // The first flash is at constant enthalpy, TPFLSHdll then gives the speed of sound at that
    // outlet, and the second flash uses the corrected enthalpy.
    EXPECT_EQ(fFake.Calls("PHFLSHdll"), 2);
    EXPECT_NEAR(fFake.In("PHFLSHdll", 1), 44.096 * J, 1e-9);
    EXPECT_NEAR(double(t2), double(MathUtil::CorrectedT(280 - 273.15L)), 1e-9);
    EXPECT_EQ(fFake.Calls("QMASSdll"), 0);
    EXPECT_FALSE(IsAvail(xFG));
}

TEST_F(RefPropExpansion, FlashingOutletKeepsTheIsenthalpicTemperatureOn249) {
    const double D = 0.05, w = 200;
    Outlet(280, D, 0.5, w);
    Flash("TPFLSHdll", D, 0.5, w);
    // Pushed codes are used up one per call: the first flash succeeds and the corrected one fails
    // with 249.
    fFake.Push("PHFLSHdll", 0);
    fFake.Push("PHFLSHdll", 249);
    fFake.Outs("QMASSdll", {0.00002, 44, 44});
    Extended t2 = NA(), xFG = NA();
    bool app = false;
    fEngine->CalculateT2(t2, xFG, app, 2, 400, 50000, 10, 25, fsFlashing, false, false);
    EXPECT_NEAR(double(t2), double(MathUtil::CorrectedT(280 - 273.15L)), 1e-9);
    // After code 249 the quality is taken as 0.00001 instead of the scripted 0.5. The mass quality
    // 0.00002 then becomes 0.002 percent.
    EXPECT_DOUBLE_EQ(fFake.In("QMASSdll", 0), 0.00001);
    EXPECT_NEAR(double(xFG), 0.002, 1e-12);
    // A flashing outlet outside the two-phase region has no temperature.
    fFake.Reset();
    Outlet(280, D, 998, w);
    Flash("TPFLSHdll", D, 998, w);
    // Quality 998 is a gas, which contradicts the flashing flow form, so the temperature left from
    // the call above must be cleared.
    fEngine->CalculateT2(t2, xFG, app, 2, 400, 50000, 10, 25, fsFlashing, false, false);
    EXPECT_FALSE(IsAvail(t2));
}

TEST_F(RefPropExpansion, TwoPhaseOutletReportsTheMassQuality) {
    Outlet(250, 3, 0.3, 0);
    fFake.Outs("QMASSdll", {0.25, 44, 44});
    Extended t2 = NA(), xFG = NA();
    bool app = true;
    // Without mass flow, velocity and diameter there is no correction, so the single flash
    // decides. The flag starts as true to show that the call resets it.
    fEngine->CalculateT2(t2, xFG, app, 2, 400, NA(), NA(), NA(), fsNormal, false, false);
    EXPECT_NEAR(double(xFG), 25, 1e-9);
    EXPECT_FALSE(app);
    fFake.Error("QMASSdll", 1);
    fEngine->CalculateT2(t2, xFG, app, 2, 401, NA(), NA(), NA(), fsNormal, false, false);
    EXPECT_FALSE(IsAvail(xFG));
    // A failed flash leaves t2 open.
    fFake.Error("PHFLSHdll", 1);
    fEngine->CalculateT2(t2, xFG, app, 2, 402, NA(), NA(), NA(), fsNormal, false, false);
    EXPECT_FALSE(IsAvail(t2));
}

TEST_F(RefPropExpansion, RepeatedKeyIsAnsweredFromTheStore) {
    Outlet(250, 3, 0.3, 0);
    fFake.Outs("QMASSdll", {0.25, 44, 44});
    Extended t2 = NA(), xFG = NA();
    bool app = false;
    fEngine->CalculateT2(t2, xFG, app, 2, 400, NA(), NA(), NA(), fsNormal, false, true);
    const Extended first = t2;
    // Counts every library call, so equality after the repeat excludes not just a flash but also a
    // second QMASSdll call.
    const int calls = fFake.Total();
    Extended t2b = NA(), xFGb = NA();
    fEngine->CalculateT2(t2b, xFGb, app, 2, 400, NA(), NA(), NA(), fsNormal, false, true);
    EXPECT_EQ(fFake.Total(), calls);
    EXPECT_EQ(t2b, first);
    EXPECT_NEAR(double(xFGb), 25, 1e-9);
    // Without the store the flash runs again.
    fEngine->CalculateT2(t2b, xFGb, app, 2, 400, NA(), NA(), NA(), fsNormal, false, false);
    EXPECT_GT(fFake.Total(), calls);
}

TEST_F(RefPropExpansion, FluidsOfEqualMolarMassNeverShareStoredResults) {
    auto butane = Fluid(QStringLiteral("BUTANE.FLD"), 58.122L);
    auto isobutane = Fluid(QStringLiteral("ISOBUTANE.FLD"), 58.122L);
    Outlet(270, 3, 0.5, 0);
    Extended t2 = NA(), xFG = NA();
    bool app = false;
    isobutane->CalculateT2(t2, xFG, app, 2, 400, NA(), NA(), NA(), fsNormal, false, true);
    EXPECT_NEAR(double(t2), double(MathUtil::CorrectedT(270 - 273.15L)), 1e-9);
    // The pressure, enthalpy and molar mass are the same as before, so a key without the fluid
    // would wrongly return the 270 K of isobutane.
    Outlet(275, 3, 0.5, 0);
    butane->CalculateT2(t2, xFG, app, 2, 400, NA(), NA(), NA(), fsNormal, false, true);
    EXPECT_NEAR(double(t2), double(MathUtil::CorrectedT(275 - 273.15L)), 1e-9);
    EXPECT_EQ(fFake.Calls("PHFLSHdll"), 2);
    // The fake now answers 275 K, so getting 270 K without another flash proves that isobutane's
    // own entry was used.
    isobutane->CalculateT2(t2, xFG, app, 2, 400, NA(), NA(), NA(), fsNormal, false, true);
    EXPECT_NEAR(double(t2), double(MathUtil::CorrectedT(270 - 273.15L)), 1e-9);
    EXPECT_EQ(fFake.Calls("PHFLSHdll"), 2);
}

TEST_F(RefPropExpansion, IsentropicStateRetriesAndIsStored) {
    fFake.Outs("PSFLSHdll", {290, 4, 11, 0.5, 998, 0, 1500, 70, 90, 250});
    fFake.Push("PSFLSHdll", 247);
    fFake.Push("PSFLSHdll", 0);   // at 0.9·s
    fFake.Push("PSFLSHdll", 3);   // at s again
    fFake.Push("PSFLSHdll", 242); // 0.995·s
    Extended rho = NA(), t = NA();
    fEngine->CalculateRhoIsentrop(rho, t, 5, 2);
    EXPECT_EQ(fFake.Calls("PSFLSHdll"), 5);
    // The failure at s is retried at 0.9·s and, after that success, at s again. Each further
    // failure lowers the entropy by the factor 0.995: 88.192 · 0.995² = 87.312 J/(mol·K) on the
    // fifth call, which succeeds as no pushed code is left.
    EXPECT_NEAR(fFake.In("PSFLSHdll", 1), 2 * 44.096 * 0.995 * 0.995, 1e-9);
    EXPECT_NEAR(double(rho), 4 * 44.096, 1e-9);
    EXPECT_NEAR(double(t), 290 - 273.15, 1e-9);
    Extended rho2 = NA(), t2 = NA();
    fEngine->CalculateRhoIsentrop(rho2, t2, 5, 2);
    EXPECT_EQ(fFake.Calls("PSFLSHdll"), 5);
    EXPECT_EQ(rho2, rho);
    // Without approximations the first failure is final, and stored so.
    uRefProp::AcceptAapproximations = false;
    fFake.Push("PSFLSHdll", 247);
    // The pressure of 6 bar makes a new key; at 5 bar the stored success would be returned. The
    // repeat below adds no call, so an unavailable result counts as an answer.
    fEngine->CalculateRhoIsentrop(rho, t, 6, 2);
    EXPECT_EQ(fFake.Calls("PSFLSHdll"), 6);
    EXPECT_FALSE(IsAvail(rho));
    fEngine->CalculateRhoIsentrop(rho, t, 6, 2);
    EXPECT_EQ(fFake.Calls("PSFLSHdll"), 6);
}

// A thread that has the approximations off (a safety valve's integration
// on a graph thread) leaves those of the other threads on.
TEST_F(RefPropExpansion, ApproximationsSwitchedOffInOneThreadStayOnInTheOthers) {
    fFake.Outs("PSFLSHdll", {290, 4, 11, 0.5, 998, 0, 1500, 70, 90, 250});
    fFake.Push("PSFLSHdll", 247);
    fFake.Push("PSFLSHdll", 0);
    fFake.Push("PSFLSHdll", 0);
    std::mutex m;
    std::condition_variable cv;
    bool off = false, done = false, otherSaw = true;
    // This thread switches its own flag off and then waits, so that it is still alive with the
    // flag off while the main thread calculates.
    std::thread other([&] {
        uRefProp::AcceptAapproximations = false;
        otherSaw = uRefProp::AcceptAapproximations;
        std::unique_lock lock(m);
        off = true;
        cv.notify_all();
        // The predicate covers wake-ups without cause and a notification sent before the wait
        // began.
        cv.wait(lock, [&] { return done; });
        uRefProp::AcceptAapproximations = true;
    });
    {
        // The inner block releases the mutex before the calculation; it is not recursive, and this
        // thread locks it again below.
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return off; });
    }
    Extended rho = NA(), t = NA();
    fEngine->CalculateRhoIsentrop(rho, t, 5, 2);
    {
        std::lock_guard lock(m);
        done = true;
    }
    cv.notify_all();
    // The join comes before otherSaw is read, as that variable is written without the lock.
    other.join();
    EXPECT_FALSE(otherSaw);
    EXPECT_TRUE(uRefProp::AcceptAapproximations);
    // The first failure was retried: this thread still accepts approximations.
    EXPECT_EQ(fFake.Calls("PSFLSHdll"), 3);
    EXPECT_NEAR(double(rho), 4 * 44.096, 1e-9);
}

TEST_F(RefPropExpansion, EntropyFromTheFlash) {
    Flash("TPFLSHdll", 2, 998, 250);
    Extended s = 0;
    fEngine->CalculateEntropy(s, 20, 3);
    // 60 J/(mol·K) divided by M gives 1.361 kJ/(kg·K), at 20 °C and 3 bar.
    EXPECT_NEAR(double(s), 60 / 44.096, 1e-12);
    EXPECT_DOUBLE_EQ(fFake.In("TPFLSHdll", 1), 300);
    fEngine->CalculateEntropy(s, NA(), 3);
    // The result variable still held the earlier entropy, so an undefined input has to clear it,
    // and so does a failed flash.
    EXPECT_FALSE(IsAvail(s));
    fFake.Error("TPFLSHdll", 1);
    fEngine->CalculateEntropy(s, 20, 3);
    EXPECT_FALSE(IsAvail(s));
}

} // namespace

} // namespace uRefPropTest
