/*
 * Checks the stateful engine: a test picks the pair of inputs, sets their values and reads
 * properties, which the engine derives through the fake library and keeps until an input changes.
 * Density is the hub, since many properties are computed from temperature and density, and it
 * comes from whichever input pair is active. The fake's formulas are simple enough to work out
 * each expected number, and its call counts show what was cached or refused. Message boxes are
 * caught by a hook that the fixture installs before and removes after each test.
 */
#include "core/substances/uRUB2.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "core/document/CalcSet.h"
#include "tests/core/substances/FakeRUBLibrary.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uRUB2Test {

using MathUtil::IsAvail;

namespace {

// The fake's formulas (K, MPa): pv = 0.025 (T - 200), Tsat = 200 + p / 0.025,
// rho' = 1000 - T, rho'' = T / 10, p = rho T 1e-4, h = 2 T - 0.1 rho.
constexpr double cK = 273.15;
// At 300 K the liquid has density 700 and the vapour 30, the pair used in several tests below.
double Dl(double T) {
    return 1000 - T;
}
double Dv(double T) {
    return T / 10;
}
double H(double T, double d) {
    return 2 * T - 0.1 * d;
}
// Density of a mixture with vapour mass fraction x: the specific volumes are weighted, not the
// densities. At 240 K and x = 0.5 this is 1 / (0.5 / 24 + 0.5 / 760), about 46.5.
double Dotx(double T, double x) {
    return 1 / (x / Dv(T) + (1 - x) / Dl(T));
}

// Holds the fake, the message hook and helpers that build an engine for a given input pair. The
// engines go to the caller, so they are gone before the fixture is.
class RUBEngine : public ::testing::Test {
protected:
    void SetUp() override {
        TFakeRUB::UseFolder();
        ASSERT_TRUE(fFake.Loaded());
        fFake.Reset();
        // Answers message boxes with OK at once and records their text. Without it a load failure
        // would wait for a user.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            fMessages << Content.Text;
            return mrOk;
        });
    }
    // The hook captures this, so it has to go before the fixture is destroyed.
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }

    // First names the leading input, Position picks its partner. The tests use inT with 0 for p
    // and 4 for s, and 0 with inX, inD, inV or inH for p.
    std::unique_ptr<tRUBDLLInterface> Engine(const QString& Library, teInput First,
                                             uint8_t Position, int32_t Fluid = 0) {
        auto e = std::make_unique<tRUBDLLInterface>(nullptr, stRUBochum);
        e->SetFluid(QStringLiteral("Testfluid"), QStringLiteral("X"), Library, QString(), Fluid);
        e->SetInput1(First);
        e->SetInput2(Position);
        return e;
    }
    // Inputs T and p.
    std::unique_ptr<tRUBDLLInterface> TP(Extended t, Extended p,
                                         const QString& Library = QStringLiteral("Users3.CDS")) {
        auto e = Engine(Library, inT, 0);
        e->SetT(t);
        e->SetP(p);
        return e;
    }

    TFakeRUB fFake;
    QStringList fMessages;
};

// All the getters run while the array is filled, before the first value is checked, so each one is
// exercised on the failing engine.
bool AllUndefined(tRUBDLLInterface& e) {
    const Extended values[] = {e.GetT(),    e.GetP(),    e.GetRho(),  e.Getcp(),   e.Getcv(),
                               e.GetEta(),  e.GetH(),    e.GetS(),    e.GetPv(),   e.GetTv(),
                               e.GetTc(),   e.GetPc(),   e.GetRhoC(), e.GetM(),    e.GetRhoN(),
                               e.Getdhv(),  e.GetdHvT(), e.GetBVir(), e.GetMh(),   e.GetMcp(),
                               e.GetRhoL(), e.GetRhoV(), e.GetV(),    e.Gethmax(), e.GetLambda()};
    for (Extended v : values)
        if (IsAvail(v)) return false;
    return true;
}

TEST_F(RUBEngine, InactiveOrUnloadableEngineAnswersUndefined) {
    tRUBDLLInterface idle(nullptr, stRUBochum);
    EXPECT_FALSE(idle.Active());
    EXPECT_TRUE(AllUndefined(idle));
    EXPECT_FALSE(idle.GetCanCalcEta());

    // A name of its own for each run: the process remembers a library that
    // failed and names it once, whatever the letter case.
    static int run = 0;
    // The counter keeps the single message expected below valid when the test is repeated within
    // one process.
    ++run;
    auto missing = TP(20, 3, QStringLiteral("NoSuchLibrary%1.CDS").arg(run));
    EXPECT_TRUE(AllUndefined(*missing));
    auto again = TP(20, 3, QStringLiteral("nosuchlibrary%1.cds").arg(run));
    EXPECT_TRUE(AllUndefined(*again));
    // Two engines with 25 getters each produce one message between them, because the second name
    // differs from the first only in letter case.
    EXPECT_EQ(fMessages.size(), 1);
}

// An absent entry disables its own property only: cp is undefined, cv is 0.5 + 0.29315, and the
// engine stays active.
TEST_F(RUBEngine, MissingEntriesStayNullAndTheRestWorks) {
    auto e = TP(20, 3, QStringLiteral("Partial.CDS"));
    EXPECT_FALSE(IsAvail(e->Getcp()));
    EXPECT_NEAR(double(e->Getcv()), 0.5 + 293.15 / 1000, 1e-12);
    EXPECT_TRUE(e->Active());
}

// Lets a test raise an exception from within the binding of the library. The flag starts off, so
// that construction and naming the library go through.
class ThrowingEngine : public tRUBDLLInterface {
public:
    ThrowingEngine() : tRUBDLLInterface(nullptr, stRUBochum) {}
    bool EnableFluid() override {
        if (fArmed) throw Exception(QStringLiteral("kaputt"));
        return true;
    }
    bool fArmed = false;
};

TEST_F(RUBEngine, ExceptionWhileBindingShowsTheErrorAndDeactivates) {
    ThrowingEngine e;
    e.SetDLLName(QStringLiteral("Users3.CDS"));
    e.fArmed = true;
    e.SetT(20);
    // The exception does not leave the getter: the caller sees an undefined value, one message and
    // an engine that is no longer active.
    EXPECT_FALSE(IsAvail(e.GetTc()));
    ASSERT_EQ(fMessages.size(), 1);
    EXPECT_EQ(fMessages[0], QStringLiteral("Error loading file \"Users3.CDS\"\rkaputt"));
    EXPECT_FALSE(e.Active());
}

TEST_F(RUBEngine, EachPropertyIsComputedOncePerState) {
    auto e = TP(20, 3);
    // The density for 3 bar and 20 °C, from p = rho T 1e-4 with p = 0.3 MPa, about 10.23.
    const double T = 293.15, rho = 0.3 / (T * 1e-4);
    EXPECT_NEAR(double(e->Getcp()), 1 + T / 1000 + rho / 1e4, 1e-12);
    // Asked again on purpose: the counts below stay at one only if this answer is the stored one.
    EXPECT_NEAR(double(e->Getcp()), 1 + T / 1000 + rho / 1e4, 1e-12);
    EXPECT_EQ(fFake.CallsOf("CPOTD"), 1);
    // The density is also computed once, although cp needs it each time it is evaluated.
    EXPECT_EQ(fFake.CallsOf("DOTP"), 1);
    const char* entries[] = {"CVOTD",  "VISOTD", "VKIOTD",  "CAPOTD",  "THCOTD",
                             "RJTOTD", "PRNOTD", "DDDTOTD", "DPDDOTD", "DPDTOTD",
                             "FOTD",   "GOTD",   "UOTD",    "WOTD",    "FUGOTD",
                             "HOTD",   "SOTD",   "TCONOTD", "BOT",     "COT"};
    // Twenty getters for the twenty entries above, in two rounds. The second round must add no
    // library call.
    for (int round = 0; round < 2; ++round) {
        e->Getcv(), e->GetEta(), e->GetNy(), e->GetKappa(), e->GetDelta(), e->GetJTC();
        e->GetPr(), e->Getdddt(), e->Getdpdd(), e->Getdpdt(), e->GetF(), e->GetG(), e->GetU();
        e->Getcf(), e->Getfug(), e->GetH(), e->GetS(), e->GetLambda(), e->GetBVir(), e->GetCVir();
    }
    for (const char* entry : entries)
        EXPECT_EQ(fFake.CallsOf(entry), 1) << entry;
    EXPECT_NEAR(double(e->Getfug()), 0.9 * 0.3 * 10, 1e-12);

    // A new temperature: the state's dependants again, the virial
    // coefficients too; a new pressure leaves B and C.
    e->SetT(30);
    e->Getcp(), e->GetH(), e->GetBVir(), e->GetCVir();
    EXPECT_EQ(fFake.CallsOf("CPOTD"), 2);
    EXPECT_EQ(fFake.CallsOf("HOTD"), 2);
    EXPECT_EQ(fFake.CallsOf("BOT"), 2);
    // B and C depend on temperature alone, so their counts stay at 2 while cp, which depends on
    // the density, goes to 3.
    e->SetP(4);
    e->Getcp(), e->GetBVir(), e->GetCVir();
    EXPECT_EQ(fFake.CallsOf("CPOTD"), 3);
    EXPECT_EQ(fFake.CallsOf("BOT"), 2);
    EXPECT_EQ(fFake.CallsOf("COT"), 2);
}

// Covers one way to the density after another. The fake's variants add a small offset, 1 or 0.5,
// so the number shows which entry has answered.
TEST_F(RUBEngine, DensityFollowsTheInputPrecedence) {
    auto ps = Engine(QStringLiteral("Users3.CDS"), inT, 4); // T, s
    ps->SetT(26.85L);
    ps->SetS(3.5L);
    EXPECT_NEAR(double(ps->GetRho()), (3.5 - 3.0) * 1000, 1e-9);
    // Switching to the other solution must drop the stored density, otherwise the next read would
    // still give 500.
    ps->SetDoCalcRhoZ(true);
    EXPECT_NEAR(double(ps->GetRho()), (3.5 - 3.0) * 1000 + 1, 1e-9);

    // (p, x): DOPX where the library has it, else DOTX at the boiling point.
    auto px = Engine(QStringLiteral("Users3.CDS"), inX, 0);
    px->SetP(10);
    // The vapour fraction goes in as a percentage, so 50 is x = 0.5.
    px->SetxFG(50);
    EXPECT_NEAR(double(px->GetRho()), Dotx(240, 0.5) + 0.5, 1e-9);
    auto pxPartial = Engine(QStringLiteral("Partial.CDS"), inX, 0);
    pxPartial->SetP(10);
    pxPartial->SetxFG(50);
    EXPECT_NEAR(double(pxPartial->GetRho()), Dotx(240, 0.5), 1e-9);

    // p and T on the boiling line: the saturated liquid or vapour.
    auto sat = TP(26.85L, 25);
    // At 300 K the vapour pressure is 0.025 * 100 = 2.5 MPa, so 25 bar lies on the line. There p
    // and T do not fix the density, and SetLiquid chooses between 30 and 700.
    EXPECT_EQ(sat->GetPhase(), cpSaturated);
    EXPECT_NEAR(double(sat->GetRho()), Dv(300), 1e-9);
    sat->SetLiquid(true);
    EXPECT_NEAR(double(sat->GetRho()), Dl(300), 1e-9);

    auto v = Engine(QStringLiteral("Users3.CDS"), inV, 0);
    v->SetP(3);
    v->SetV(0.01L);
    EXPECT_NEAR(double(v->GetRho()), 100, 1e-9);

    auto zero = TP(20, 0);
    // No pressure means density 0, and the specific volume, its reciprocal, is then undefined.
    EXPECT_EQ(zero->GetRho(), 0);
    EXPECT_FALSE(IsAvail(zero->GetV()));
    auto tp = TP(20, 3);
    EXPECT_NEAR(double(tp->GetV()), 293.15e-4 / 0.3, 1e-12);
}

// Solves p = rho T 1e-4 for T: 0.3 / 0.001 = 300 K. The second solution lies 1 K higher in the
// fake and must replace the stored one.
TEST_F(RUBEngine, TemperatureFromDensityAndPressure) {
    auto e = Engine(QStringLiteral("Users3.CDS"), inD, 0);
    e->SetRho(10);
    e->SetP(3);
    EXPECT_NEAR(double(e->GetT()), 0.3 / (10 * 1e-4) - cK, 1e-9);
    e->SetDoCalcTZ(true);
    EXPECT_NEAR(double(e->GetT()), 0.3 / (10 * 1e-4) + 1 - cK, 1e-9);
}

// Beyond the critical point the values stop at it. 130 °C is 403.15 K, where the fake's line would
// give about 50.8 bar, but the answer is 50; 60 bar would give 440 K, but the answer is 400 K.
TEST_F(RUBEngine, SaturationAtAndAboveTheCriticalPoint) {
    auto hot = TP(130, 10);
    EXPECT_NEAR(double(hot->GetPv()), 50, 1e-12);
    auto cold = TP(26.85L, 10);
    EXPECT_NEAR(double(cold->GetPv()), 25, 1e-9);
    EXPECT_NEAR(double(cold->GetTv()), 240 - cK, 1e-9);
    auto high = TP(20, 60);
    EXPECT_NEAR(double(high->GetTv()), 400 - cK, 1e-9);
    auto none = Engine(QStringLiteral("Users3.CDS"), inT, 0);
    none->SetT(20);
    EXPECT_FALSE(IsAvail(none->GetTv()));
}

// The air library is known by its file name in either letter case. Enthalpies up to 80 are turned
// down before the library is asked, and the critical density is the engine's 344.344, not the
// fake's 300.
TEST_F(RUBEngine, AirLibraryRefusesLowEnthalpiesAndUsesTheAirCriticalDensity) {
    TFakeRUB air(QStringLiteral("Luft.rub"));
    ASSERT_TRUE(air.Loaded());
    for (const QString& name : {QStringLiteral("Luft.rub"), QStringLiteral("LUFT.RUB")}) {
        auto e = Engine(name, inH, 0); // h, p
        e->SetP(10);
        e->SetH(80);
        EXPECT_FALSE(IsAvail(e->GetT()));
        EXPECT_FALSE(IsAvail(e->GetRho()));
        EXPECT_EQ(air.CallsOf("TOPH") + air.CallsOf("DOPH"), 0);
        e->SetH(81);
        // The fake's T(p, h) is 300 + p + h / 100 with p in MPa: 300 + 1 + 0.81 = 301.81 K.
        EXPECT_NEAR(double(e->GetT()), 300 + 1 + 0.81 - cK, 1e-9);
        EXPECT_NEAR(double(e->GetRhoC()), 344.344, 1e-12);
        EXPECT_EQ(e->HMin(), 80);
        // The accepted enthalpy above has been counted, so the second spelling needs the counts at
        // zero again.
        air.Reset();
    }
    auto other = TP(20, 3);
    EXPECT_EQ(other->GetRhoC(), 300);
}

// The limit depends on the fluid number and is itself excluded: fluid 62 gives nothing at 6500 bar
// but a temperature at 6499. Fluid 1 still answers at 7000, above all three limits.
TEST_F(RUBEngine, SomeFluidsGiveNoStateFromPressureAndEnthalpyAtHighPressure) {
    struct Case {
        int32_t Fluid;
        Extended PMax;
    };
    for (const Case c : {Case{62, 6500}, Case{67, 5000}, Case{74, 2700}}) {
        auto e = Engine(QStringLiteral("Users3.CDS"), inH, 0, c.Fluid);
        e->SetH(500);
        e->SetP(c.PMax);
        EXPECT_FALSE(IsAvail(e->GetT())) << c.Fluid;
        EXPECT_FALSE(IsAvail(e->GetRho())) << c.Fluid;
        e->SetP(c.PMax - 1);
        EXPECT_TRUE(IsAvail(e->GetT())) << c.Fluid;
    }
    auto free = Engine(QStringLiteral("Users3.CDS"), inH, 0, 1);
    free->SetH(500);
    free->SetP(7000);
    EXPECT_TRUE(IsAvail(free->GetT()));
}

// At 300 K the vapour pressure is 25 bar, so 10 bar is gaseous and 30 bar liquid. The same gaseous
// state counts as vapour once SetTs has been given 10.
TEST_F(RUBEngine, PhaseClassification) {
    auto gas = TP(26.85L, 10);
    EXPECT_EQ(gas->GetPhase(), cpGas);
    auto vapour = TP(26.85L, 10);
    vapour->SetTs(10);
    EXPECT_EQ(vapour->GetPhase(), cpVapour);
    auto liquid = TP(26.85L, 30);
    EXPECT_EQ(liquid->GetPhase(), cpLiquid);
    auto super = TP(150, 60);
    EXPECT_EQ(super->GetPhase(), cpSuperCritical);

    // Without a vapour pressure only the 200 K of the triple point is left to decide: -100 °C is
    // 173.15 K and solid, -50 °C is 223.15 K and stays undecided.
    fFake.SetResult("PSATOT", -9999);
    auto solid = TP(-100, 1);
    EXPECT_EQ(solid->GetPhase(), cpSolid);
    auto undef = TP(-50, 1);
    EXPECT_EQ(undef->GetPhase(), cpUndef);
}

TEST_F(RUBEngine, NormalDensityOnlyBelowTheVapourPressure) {
    auto e = TP(20, 3);
    // The normal temperature is given in K and the normal pressure in bar, unlike SetT, which
    // takes °C.
    e->SetTN0(273.15L);
    e->SetPN0(1.01325L);
    EXPECT_NEAR(double(e->GetRhoN()), 0.101325 / (273.15e-4), 1e-9);
    e->SetPN0(20); // pv at 0 °C: 18.29 bar
    EXPECT_FALSE(IsAvail(e->GetRhoN()));
}

// For the gas the reference is the boiling liquid at the same pressure: 596.67 - 404 = 192.67. At
// equal temperature the phases differ by 597 - 530 = 67, at equal pressure by 477.6 - 404 = 73.6.
TEST_F(RUBEngine, EvaporationEnthalpies) {
    auto e = TP(26.85L, 10); // gas, Tv 240 K
    const double rho = 1.0 / (300e-4);
    EXPECT_NEAR(double(e->Getdhv()), H(300, rho) - H(240, Dl(240)), 1e-9);
    EXPECT_NEAR(double(e->GetdHvT()), H(300, Dv(300)) - H(300, Dl(300)), 1e-9);
    EXPECT_NEAR(double(e->GetdHvp()), H(240, Dv(240)) - H(240, Dl(240)), 1e-9);
    auto liquid = TP(26.85L, 30); // liquid: measured against the vapour
    const double rhoL = 3.0 / (300e-4);
    // h is 590 for the liquid and 636.8 for the vapour at 320 K; the amount is returned as a
    // positive 46.8.
    EXPECT_NEAR(double(liquid->Getdhv()), std::fabs(H(300, rhoL) - H(320, Dv(320))), 1e-9);
    auto hot = TP(130, 10);
    EXPECT_FALSE(IsAvail(hot->GetdHvT()));
}

// The library's molar mass replaces one set by hand, and the set one remains where the library
// supplies none.
TEST_F(RUBEngine, MolarMassFromTheLibraryOrAsSetBefore) {
    auto e = TP(20, 3);
    e->SetM(18);
    EXPECT_EQ(e->GetM(), 20);
    auto partial = TP(20, 3, QStringLiteral("Partial.CDS"));
    partial->SetM(18);
    EXPECT_EQ(partial->GetM(), 18);
}

// One engine is asked under three modes and follows each change, so the capability is not
// remembered from the first answer.
TEST_F(RUBEngine, ViscosityCapabilityFromTheLibrary) {
    auto e = TP(20, 3);
    for (const auto& [mode, expected] :
         {std::pair{1, true}, std::pair{0, false}, std::pair{2, true}}) {
        fFake.SetVisMode(mode);
        EXPECT_EQ(e->GetCanCalcEta(), expected) << mode;
    }
    EXPECT_FALSE(e->GetCanCalcLambda());
}

TEST_F(RUBEngine, AssignCopiesTheConfigurationAndBindsItsOwnEntries) {
    auto source = Engine(QStringLiteral("Luft.rub"), inH, 1, 67);
    source->SetSlotNo(4);
    source->SetTs(-194);
    tExtSubstances* copy = nullptr;
    source->Copy(copy);
    // Copy hands over a new object through the pointer. It is put under an owner before the
    // ASSERT, which could otherwise leave the test without freeing it.
    std::unique_ptr<tExtSubstances> owner(copy);
    auto* c = qobject_cast<tRUBDLLInterface*>(copy);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetDLLName(), QStringLiteral("Luft.rub"));
    EXPECT_EQ(c->Name(), QStringLiteral("Testfluid"));
    EXPECT_EQ(c->FunctionNo(), 67);
    EXPECT_EQ(c->SlotNo(), 4);
    // The enthalpy limit belongs to the air library and the pressure limit to fluid 67; both have
    // to arrive with the copy.
    EXPECT_EQ(c->HMin(), 80);
    EXPECT_EQ(c->PMaxPH(), 5000);
    EXPECT_EQ(c->GetInput1(), inH);
    EXPECT_EQ(c->GetInput2(), 1);
    EXPECT_TRUE(c->Active());
    // Checked before the copy is asked for any property, so the binding comes from the copying and
    // not from a getter.
    EXPECT_TRUE(c->DLLInitialized());
    EXPECT_NEAR(double(c->GetTc()), 400 - cK, 1e-12);
}

TEST_F(RUBEngine, ShowProgressReachesTheLibrary) {
    auto e = TP(20, 3);
    // Binds the library first. After that each switch is passed on at once, with no getter in
    // between.
    e->GetTc();
    e->SetShowProgress(true);
    EXPECT_EQ(fFake.LastProgress(), 1);
    e->SetShowProgress(false);
    EXPECT_EQ(fFake.LastProgress(), 0);
}

TEST_F(RUBEngine, LibraryErrorsAreCollectedAfterEachValue) {
    auto e = TP(20, 3);
    fFake.SetErrorCode(-10007);
    e->Getcp();
    // The code -10007 is recorded as bit 7 and stays set until it is cleared explicitly.
    EXPECT_TRUE(e->GetErrorCodes().test(7));
    e->ClearErrorCodes();
    EXPECT_TRUE(e->GetErrorCodes().none());
}

} // namespace

} // namespace uRUB2Test
