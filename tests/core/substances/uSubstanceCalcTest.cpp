/*
 * Drives the substance calculator through its writers and getters and checks which stored results
 * lose their validity, which events fire, and which source answers: an overrule, an attached
 * engine, a database curve or an approximation formula. Most tests share a fixture that records
 * both events and empties the process-wide engine list before and after. Engines are registered
 * there as prototypes; SetFluidName then attaches an engine object belonging to the calculator, so
 * a test presets values on the prototype before naming the fluid and on the attached engine
 * afterwards. Results are computed on reading, so a test reads a value first wherever it wants to
 * see a later write invalidate it.
 */
#include "core/substances/uSubstanceCalc.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/declarations/uWSConst.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/DBClient.h"
#include "core/document/CalcSet.h"
#include "core/substances/CDSSubstances.h"
#include "core/substances/UDBPropertyInterface.h"
#include "core/substances/uDataSubstances.h"
#include "core/substances/uExtSubstances.h"
#include "core/substances/uRUB2.h"
#include "tests/core/substances/FakeRUBLibrary.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

// An air engine of the library family whose liquid state the test decides.
class TTestAirEngine : public tRUBDLLInterface {
    Q_OBJECT

public:
    // The calculator works with an engine object other than the registered prototype. Q_INVOKABLE
    // exposes this constructor to Qt's meta-object system, through which a further object of this
    // same class, with the overrides below, can be created.
    Q_INVOKABLE TTestAirEngine(QObject* AOwner, teSubstanceType aSubstanceType)
        : tRUBDLLInterface(AOwner, aSubstanceType) {}
    teCalculatedPhase GetPhase() override { return cpLiquid; }
    // Lies 0.5 bar below the 5.5 bar and 15 bar below the 20 bar of the liquid air test, so the
    // two pressures fall on either side of that test's 1 bar limit.
    Extended GetPv() override { return 5; }
    // A constant, so an exact comparison tells the library's answer from the value of the
    // approximation formula.
    Extended GetRho() override { return 850; }
};

namespace {

// Per kmol: divided by a molar mass in kg/kmol it gives J/(kg K), for instance about 8314.46 /
// 18.015257 = 461.52 for water.
constexpr Extended cCalcR = uWSConst::cPhysics.r;
// The reference for specific gravity: 18.015257 divided by this is about 0.622.
constexpr Extended cMAir = uWSConst::cPhysics.MLuft;

// A straight line k0 + k1 t over [Tmin, Tmax].
void SetLine(tCustomFunctionDescription* Curve, Extended k0, Extended k1, Extended Tmin,
             Extended Tmax) {
    // The curve belongs to the description and is changed in place. The calculator gets no notice
    // of it, so a result it has already stored needs an input change before the new curve shows.
    Curve->SetValid(true);
    Curve->SetFunctionType(fnPolynomial1);
    Curve->Setk0(k0);
    Curve->Setk1(k1);
    Curve->SetTmin(Tmin);
    Curve->SetTmax(Tmax);
}

// Supplies a calculator with both events hooked up and a description that the tests may fill with
// curves. The description is passed by address and has to outlive the calculator.
class SubstanceCalc : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine list is shared by the whole process; an engine left by another test could
        // serve a fluid name that this test expects to be unknown.
        CDSSubstances::CDSSubstance()->ClearExtSubstances(true);
        fDescription.SetFluidFound(true);
        // This is the type the calculator falls back to when no engine serves a fluid name, see
        // the "Unbekannt" case.
        fDescription.SetCalcSubstanceType(stOthers);
        // No QObject parent is given, so the unique_ptr is the sole owner.
        fCalc = std::make_unique<TSubstanceCalc>(nullptr, &fDescription);
        fCalc->OnInputChange = [this](const QString& Name) { fInputs << Name; };
        fCalc->OnResultsChange = [this](QObject*) { ++fResults; };
        // Results events are raised just while the object is active; input events do not depend on
        // it.
        fCalc->SetActive(true);
    }
    void TearDown() override {
        // The calculator goes first, while the registered prototypes still exist.
        fCalc.reset();
        CDSSubstances::CDSSubstance()->ClearExtSubstances(true);
    }

    // An engine prototype in the substance database; the list owns it.
    tExtSubstances* Register(const QString& Name, teSubstanceType Type, bool Active) {
        // Created without a parent because the list takes it over. The returned pointer dangles
        // once ClearExtSubstances(true) has run, so it must not be kept beyond the test.
        auto* engine = new tExtSubstances(nullptr, Type);
        engine->SetName(Name);
        engine->SetActive(Active);
        CDSSubstances::CDSSubstance()->AddExtSubstance(Name, engine);
        return engine;
    }

    // A dry gas of gas constant 287.05 J/(kg K) without critical data.
    void DryGas(TSubstanceCalc& Calc) {
        // Selects the gas constant as the given standard value. At 20 °C and 1 bar the ideal
        // density is 100000 / (287.05 * 293.15), about 1.1884 kg/m³.
        Calc.SetRhoNRiM(rrmRi);
        Calc.SetRi(true, 287.05L);
        // Entered directly, since nothing here supplies a vapour pressure or a critical point from
        // which the state could be judged.
        Calc.SetPhase(phGas);
        Calc.SetT(20);
        Calc.SetP(1);
    }

    // A liquid below its vapour pressure line: T 20 °C, P 5 bar, Pv 1 bar.
    void Liquid(TSubstanceCalc& Calc) {
        Calc.SetTc(300);
        Calc.SetPc(50);
        Calc.SetOmega(0.3L);
        Calc.SetRhoC(300);
        // The reference density to which the liquid density approximation is fitted.
        Calc.SetRho25(800);
        Calc.SetT(20);
        Calc.SetP(5);
        // As an overrule it stays at 1 bar, so P alone can switch the state while T is below Tc: 5
        // bar gives cpLiquid, 0.5 bar gives cpGas.
        Calc.SetPv(true, 1);
    }

    // Looks at the validity flag without calling the getter, which would compute the value and
    // make it valid again.
    bool Valid(int32_t Index) const { return fCalc->CalcSet().GetValid(Index); }

    // Declared before fCalc so that it is destroyed after the object that holds its address.
    tPropertyDescription fDescription;
    std::unique_ptr<TSubstanceCalc> fCalc;
    QStringList fInputs;
    int fResults = 0;
};

} // namespace

// ---- Writers and events

TEST_F(SubstanceCalc, TemperatureEqualWithinDigitsFiresAndInvalidatesNothing) {
    fCalc->SetTc(100);
    fCalc->SetT(20);
    // Reading computes Tr and marks it valid; without this the later validity check would have
    // nothing to lose.
    EXPECT_TRUE(IsAvail(fCalc->GetTr()));
    ASSERT_TRUE(Valid(SCIdx::Tr));
    fInputs.clear();
    fResults = 0;
    fCalc->SetT(20 + 1E-10L);
    EXPECT_TRUE(fInputs.isEmpty());
    EXPECT_EQ(fResults, 0);
    EXPECT_TRUE(Valid(SCIdx::Tr));
    // The almost equal value is dropped, not stored silently: T is still exactly 20.
    EXPECT_EQ(fCalc->GetT(), 20);
}

TEST_F(SubstanceCalc, ChangedTemperatureInvalidatesDependantsWithoutResultsEvent) {
    fCalc->SetTc(100);
    fCalc->SetT(20);
    const Extended tr = fCalc->GetTr();
    // (20 + 273.15) / (100 + 273.15) is about 0.7856; after the change to 30 °C it is about
    // 0.8124.
    EXPECT_NEAR(double(tr), 293.15 / 373.15, 1E-15);
    fInputs.clear();
    fResults = 0;
    fCalc->SetT(30);
    EXPECT_EQ(fInputs, QStringList{QStringLiteral("T")});
    // A temperature change announces itself as an input but raises no results event, unlike the
    // pressure change in the next test.
    EXPECT_EQ(fResults, 0);
    // Must be checked before the getter below, which recomputes Tr.
    EXPECT_FALSE(Valid(SCIdx::Tr));
    EXPECT_NEAR(double(fCalc->GetTr()), 303.15 / 373.15, 1E-15);
}

TEST_F(SubstanceCalc, ChangedPressureRaisesResultsEvent) {
    fCalc->SetP(2);
    EXPECT_EQ(fInputs, QStringList{QStringLiteral("P")});
    EXPECT_EQ(fResults, 1);
    // Writing the same pressure again is no change, so the count stays at 1.
    fCalc->SetP(2);
    EXPECT_EQ(fResults, 1);
}

TEST_F(SubstanceCalc, ResultsHandlerReadsTheResultsOfTheNewPressureAndConcentration) {
    // The event came before the change was marked: a handler read the
    // density of the old pressure, and results of the old concentration
    // still counted as valid.
    DryGas(*fCalc);
    const Extended rho1 = fCalc->GetRho();
    ASSERT_NEAR(double(rho1), 100000 / (287.05 * 293.15), 1E-9);
    Extended seen = NA();
    // The handler reads inside the event. Twice the pressure gives twice the ideal density, about
    // 2.377 instead of 1.188 kg/m³, so a stale value would show.
    fCalc->OnResultsChange = [&](QObject*) { seen = fCalc->GetRho(); };
    fCalc->SetP(2);
    EXPECT_NEAR(double(seen), double(2 * rho1), 1E-9);

    // Liquid() does not touch the entered phase, so the phGas left by DryGas() has to be replaced
    // here.
    fCalc->SetPhase(phLiquid);
    Liquid(*fCalc);
    fCalc->GetRho();
    ASSERT_TRUE(Valid(SCIdx::Rho));
    // Starts as true so that the check also fails if the event never comes.
    bool stillValid = true;
    fCalc->OnResultsChange = [&](QObject*) { stillValid = Valid(SCIdx::Rho); };
    fCalc->SetxConc(10);
    EXPECT_FALSE(stillValid);
}

TEST_F(SubstanceCalc, ResultsHandlerThatWritesInputsRaisesNoNestedEvent) {
    int calls = 0;
    fCalc->OnResultsChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, fCalc.get());
        ++calls;
        // Both writes happen while the event is still running. They are stored, but neither calls
        // the handler again: P goes from 2 to 3, and Pc becomes 40 + 1 = 41.
        fCalc->SetP(fCalc->GetP() + 1);
        fCalc->SetPc(40 + calls);
    };
    fCalc->SetP(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fCalc->GetP(), 3);
    EXPECT_EQ(fCalc->GetPc(), 41);
    EXPECT_TRUE(fCalc->Active());

    // A handler that raises leaves the object active for the next change.
    fCalc->OnResultsChange = [&](QObject*) { throw std::runtime_error("handler"); };
    // 10 differs from the 3 left by the first handler, so the event is raised. The exception
    // reaches the caller, and the active state must be restored on that path too.
    EXPECT_THROW(fCalc->SetP(10), std::runtime_error);
    EXPECT_TRUE(fCalc->Active());
}

TEST_F(SubstanceCalc, InactiveObjectRaisesNoResultsEvent) {
    fCalc->SetActive(false);
    fCalc->SetP(2);
    fCalc->SetPc(40);
    EXPECT_EQ(fResults, 0);
    // Input events still arrive while the object is inactive, in the order of the writes.
    EXPECT_EQ(fInputs, (QStringList{QStringLiteral("P"), QStringLiteral("Pc")}));
}

// ---- Overrules

TEST_F(SubstanceCalc, RhoOverruleClearedGivesTheComputedDensity) {
    DryGas(*fCalc);
    const Extended ideal = 100000 / (287.05L * 293.15L);
    EXPECT_NEAR(double(fCalc->GetRho()), double(ideal), 1E-12);

    fCalc->SetRho(true, 2);
    EXPECT_EQ(fCalc->GetRho(), 2);
    // The overrule flag is kept separately from the validity flag: one says that the value was
    // given, the other that the stored value may be used.
    EXPECT_TRUE(fCalc->CalcSet().GetIsOverruled(SCIdx::Rho));

    // With false the second argument is not taken as a density; the call returns the value to
    // computation.
    fCalc->SetRho(false, 2);
    EXPECT_FALSE(fCalc->CalcSet().GetIsOverruled(SCIdx::Rho));
    // Clearing must also drop the stored 2, otherwise the next read would return it as if it had
    // been computed.
    EXPECT_FALSE(Valid(SCIdx::Rho));
    EXPECT_NEAR(double(fCalc->GetRho()), double(ideal), 1E-12);
}

TEST_F(SubstanceCalc, RhoOverruleWithTheStoredValueOnlySetsTheOverrule) {
    DryGas(*fCalc);
    const Extended rho = fCalc->GetRho();
    // Gives the density a dependant: Ny is Eta / Rho, and reading it below makes it valid.
    fCalc->SetEta(true, 1.8E-5L);
    EXPECT_TRUE(IsAvail(fCalc->GetNy()));
    ASSERT_TRUE(Valid(SCIdx::Ny));
    fInputs.clear();
    fResults = 0;

    // The value equals the stored one, so the number behind Ny does not change. The overrule is
    // set, but there is no event and Ny stays valid.
    fCalc->SetRho(true, rho);
    EXPECT_TRUE(fCalc->CalcSet().GetIsOverruled(SCIdx::Rho));
    EXPECT_TRUE(fInputs.isEmpty());
    EXPECT_EQ(fResults, 0);
    EXPECT_TRUE(Valid(SCIdx::Ny));
    EXPECT_EQ(fCalc->GetRho(), rho);

    // A new value is stored, announced and invalidates its dependants.
    fCalc->SetRho(true, 3);
    EXPECT_EQ(fInputs, QStringList{QStringLiteral("Rho")});
    EXPECT_EQ(fResults, 1);
    EXPECT_FALSE(Valid(SCIdx::Ny));
    // 1.8E-5 / 3 = 6E-6, computed with the new density.
    EXPECT_NEAR(double(fCalc->GetNy()), 1.8E-5 / 3, 1E-20);
}

TEST_F(SubstanceCalc, KinematicViscosityIsUndefinedOnAMathErrorWhileEtaKeepsItsValue) {
    fCalc->SetEta(true, 1E-3L);
    // Makes Eta / Rho a division by zero. The getter has to answer with NA instead of letting the
    // error out, and must leave the given Eta alone.
    fCalc->SetRho(true, 0);
    EXPECT_TRUE(IsNA(fCalc->GetNy()));
    EXPECT_EQ(fCalc->GetEta(), 1E-3L);
    EXPECT_TRUE(IsNA(fCalc->GetV()));
}

// ---- Fluid identity and engine choice

TEST_F(SubstanceCalc, FluidNameAsksTheDatabaseAndWritesTheSubstanceType) {
    tExtSubstances* prototype = Register(QStringLiteral("Testfluid"), stRUBochum, true);
    // Set before the fluid is named, so that the attached engine starts with it; the last check on
    // this engine expects the 150 back.
    prototype->SetTc(150);
    // Stands for a constant entered for the former substance type; the change of type has to
    // remove it.
    fCalc->SetTs(50);
    fInputs.clear();

    fCalc->SetFluidName(QStringLiteral("Testfluid"));
    EXPECT_EQ(fCalc->SubstanceType(), stRUBochum);
    // The order matters: the name is announced before the type that follows from it.
    EXPECT_EQ(fInputs, (QStringList{QStringLiteral("FluidName"), QStringLiteral("SubstanceType")}));
    ASSERT_NE(fCalc->GetTrueExtSubstance(), nullptr);
    // The attached engine is a separate object, so state written to it does not reach the
    // prototype in the shared list.
    EXPECT_NE(fCalc->GetTrueExtSubstance(), prototype);
    EXPECT_EQ(fCalc->GetTrueExtSubstance()->Name(), QStringLiteral("Testfluid"));
    EXPECT_EQ(fCalc->GetExtSubstance(), fCalc->GetTrueExtSubstance());
    // The constants of the former type are gone; the engine gives its own.
    EXPECT_TRUE(IsNA(fCalc->GetTs()));
    EXPECT_EQ(fCalc->GetTc(), 150);

    // A name no engine serves is a database substance of the description's type.
    fCalc->SetFluidName(QStringLiteral("Unbekannt"));
    EXPECT_EQ(fCalc->GetTrueExtSubstance(), nullptr);
    EXPECT_EQ(fCalc->SubstanceType(), stOthers);
}

TEST_F(SubstanceCalc, InactiveAttachedEngineLeavesTheFallbacksToAnswer) {
    tExtSubstances* prototype = Register(QStringLiteral("Inaktiv"), stRUBochum, false);
    prototype->SetTc(150);
    DryGas(*fCalc);
    fCalc->SpecifyFluid(QStringLiteral("Inaktiv"), QString(), &fDescription);
    ASSERT_NE(fCalc->GetTrueExtSubstance(), nullptr);
    // A value that would stand out if the inactive engine were asked for the density, which should
    // come to about 1.188.
    fCalc->GetTrueExtSubstance()->SetRho(99);

    // GetTrueExtSubstance gives the attached engine in any case; GetExtSubstance gives it just
    // when it may be used for calculation.
    EXPECT_EQ(fCalc->GetExtSubstance(), nullptr);
    EXPECT_TRUE(fCalc->GetFluidDLLError());
    // The gas constant is entered again because a change of substance type clears constants, as
    // the test before this one shows for Ts. T and P are not entered again.
    fCalc->SetRhoNRiM(rrmRi);
    fCalc->SetRi(true, 287.05L);
    EXPECT_NEAR(double(fCalc->GetRho()), double(100000 / (287.05L * 293.15L)), 1E-12);
    // For these two there is no fallback here: without a usable engine the limit is NA and the
    // range undefined.
    EXPECT_TRUE(IsNA(fCalc->GetPMax()));
    EXPECT_EQ(fCalc->GetRange(), raUndef);
}

TEST_F(SubstanceCalc, OptionalEnginesFollowUseExtFluidAndFixedOnesDoNot) {
    Register(QStringLiteral("Wasser"), stWater, true);
    Register(QStringLiteral("Erdgas"), stAGA, true);
    fCalc->SetFluidName(QStringLiteral("Wasser"));
    ASSERT_EQ(fCalc->SubstanceType(), stWater);
    EXPECT_NE(fCalc->GetExtSubstance(), nullptr);
    EXPECT_FALSE(fCalc->GetFluidDLLError());
    EXPECT_FALSE(fCalc->GetUseDatabase());

    // For water the engine is optional. Switching it off hides it from GetExtSubstance and turns
    // to the database, but the engine stays attached.
    fCalc->SetUseExtFluid(false);
    EXPECT_EQ(fCalc->GetExtSubstance(), nullptr);
    EXPECT_NE(fCalc->GetTrueExtSubstance(), nullptr);
    EXPECT_TRUE(fCalc->GetFluidDLLError());
    EXPECT_TRUE(fCalc->GetUseDatabase());

    // UseExtFluid is not switched on again before this, yet the stAGA engine is in use: for this
    // type the switch has no effect.
    fCalc->SetFluidName(QStringLiteral("Erdgas"));
    ASSERT_EQ(fCalc->SubstanceType(), stAGA);
    EXPECT_NE(fCalc->GetExtSubstance(), nullptr);
    EXPECT_FALSE(fCalc->GetFluidDLLError());
}

TEST_F(SubstanceCalc, EngineReceivesTheStateWhenItChanges) {
    Register(QStringLiteral("Testfluid"), stRUBochum, true);
    fCalc->SetFluidName(QStringLiteral("Testfluid"));
    // The checks look at the calculator's own engine; the prototype would not see the writes
    // below.
    tExtSubstances* engine = fCalc->GetTrueExtSubstance();
    ASSERT_NE(engine, nullptr);
    fCalc->SetT(42);
    fCalc->SetP(7);
    fCalc->SetSaturatedPhase(spVapour);
    fCalc->SetApproximate(true);
    EXPECT_EQ(engine->GetT(), 42);
    EXPECT_EQ(engine->GetP(), 7);
    EXPECT_FALSE(engine->Liquid());
    EXPECT_TRUE(engine->Approximate());
    // Never set in this test: the engine also receives the default standard temperature.
    EXPECT_EQ(engine->TN0(), uWSConst::cPhysics.tn);
}

// ---- Rules by state

TEST_F(SubstanceCalc, RuleSetFollowsPhaseAndGivenStandardValue) {
    Liquid(*fCalc);
    EXPECT_EQ(fCalc->GetCalculatedPhase(), cpLiquid);
    EXPECT_EQ(fCalc->RuleId(), 102);

    fCalc->SetGasMedium(gmGasMoist);
    fCalc->SetRhoNRiM(rrmM);
    // Falls below the 1 bar vapour pressure fixed by Liquid(), which turns the liquid into a gas.
    fCalc->SetP(0.5L);
    EXPECT_EQ(fCalc->GetCalculatedPhase(), cpGas);
    // The id depends on the phase, the gas medium and the given standard value together. Going
    // from moist to dry changes 323 to 313, and going from rrmM to rrmSg changes 313 to 314.
    EXPECT_EQ(fCalc->RuleId(), 323);

    fCalc->SetGasMedium(gmGas);
    EXPECT_EQ(fCalc->RuleId(), 313);
    fCalc->SetRhoNRiM(rrmSg);
    EXPECT_EQ(fCalc->RuleId(), 314);
}

TEST_F(SubstanceCalc, DensityRulesOfTheNewPhaseHoldAfterAPhaseChange) {
    Liquid(*fCalc);
    fCalc->GetRho();
    ASSERT_TRUE(Valid(SCIdx::Rho));
    // In the liquid phase the density depends on the reference density, so this write invalidates
    // it.
    fCalc->SetRho25(810);
    EXPECT_FALSE(Valid(SCIdx::Rho));

    // The gas rules need a given gas constant; without it the density in the new phase would be NA
    // and there would be nothing valid to check.
    fCalc->SetRhoNRiM(rrmRi);
    fCalc->SetRi(true, 287.05L);
    fCalc->SetP(0.5L);
    EXPECT_EQ(fCalc->GetCalculatedPhase(), cpGas);
    EXPECT_TRUE(IsAvail(fCalc->GetRho()));
    ASSERT_TRUE(Valid(SCIdx::Rho));
    // The same kind of write as before, but the gas rule does not use Rho25, so the density stays
    // valid. Dependencies follow the phase in force, not the one at the time of the first
    // calculation.
    fCalc->SetRho25(820);
    EXPECT_TRUE(Valid(SCIdx::Rho));
    // The gas density follows the gas constant instead.
    fCalc->SetRi(true, 300);
    EXPECT_FALSE(Valid(SCIdx::Rho));
}

// ---- Constants and standard state

TEST_F(SubstanceCalc, ZNReadsOneUnlessItsValueIsPositive) {
    // The setter accepts NA, -0.5 and 0, but each reads back as 1; 0.9994 comes back unchanged.
    EXPECT_EQ(fCalc->GetZN(), 1);
    fCalc->SetZn(true, NA());
    EXPECT_EQ(fCalc->GetZN(), 1);
    fCalc->SetZn(true, -0.5L);
    EXPECT_EQ(fCalc->GetZN(), 1);
    fCalc->SetZn(true, 0);
    EXPECT_EQ(fCalc->GetZN(), 1);
    fCalc->SetZn(true, 0.9994L);
    EXPECT_EQ(fCalc->GetZN(), 0.9994L);
}

TEST_F(SubstanceCalc, WaterAndPulpHaveTheGasConstantAndSpecificGravityOfWater) {
    for (teSubstanceType type : {stWater, stPulpe}) {
        for (TERhonRiM given : {rrmRhoN, rrmRi, rrmM, rrmSg}) {
            // A new calculator for each of the eight combinations, so that no stored value passes
            // from one to the next.
            TSubstanceCalc calc(nullptr, &fDescription);
            calc.SetSubstanceType(type);
            calc.SetRhoNRiM(given);
            calc.SetT(20);
            calc.SetP(1);
            // None of the given standard values is entered, yet the result is the same for all
            // four selections: for these types the constants of water take precedence.
            EXPECT_EQ(calc.GetRi(), cCalcR / 18.015257L) << int(type) << int(given);
            EXPECT_EQ(calc.GetSg(), 18.015257L / cMAir) << int(type) << int(given);
            // 461.52 J/(kg K) and the classic 0.622 of water vapour in air.
            EXPECT_NEAR(double(calc.GetRi()), 461.52, 0.01);
            EXPECT_NEAR(double(calc.GetSg()), 0.622, 0.0005);
        }
    }
}

TEST_F(SubstanceCalc, AirHasSpecificGravityOne) {
    fCalc->SetSubstanceType(stAir);
    fCalc->SetRhoNRiM(rrmM);
    // By the molar mass rule 28 would give about 0.967; the type stAir overrides that with exactly
    // 1.
    fCalc->SetM(true, 28);
    EXPECT_EQ(fCalc->GetSg(), 1);
}

TEST_F(SubstanceCalc, StandardStateValuesFollowTheGivenOne) {
    // Dry air: rho_N 1.2922 kg/m³ at 0 °C and 1.01325 bar.
    fCalc->SetRhoNRiM(rrmRhoN);
    // The other values follow in a chain: 101325 / (1.2922 * 273.15) is about 287.07 J/(kg K), R
    // divided by that is about 28.96 kg/kmol, and the ratio to air is about 1. The pressure is in
    // Pa here because the gas constant is in J.
    fCalc->SetRhoN(true, 1.2922L);
    const Extended ri = 101325 / (1.2922L * 273.15L);
    EXPECT_NEAR(double(fCalc->GetRi()), double(ri), 1E-10);
    EXPECT_NEAR(double(fCalc->GetRi()), 287.06, 0.01);
    EXPECT_NEAR(double(fCalc->GetM()), double(cCalcR / ri), 1E-10);
    EXPECT_NEAR(double(fCalc->GetSg()), double(1.2922L * 273.15L * cCalcR / (101325 * cMAir)), 1E-12);

    // A separate object, so that the density given above cannot influence the results. Starting
    // from 44.0095 the gas constant is about 188.92, the specific gravity about 1.52 and the
    // standard density about 1.963 kg/m³.
    TSubstanceCalc byM(nullptr, &fDescription);
    byM.SetRhoNRiM(rrmM);
    byM.SetM(true, 44.0095L);
    EXPECT_NEAR(double(byM.GetRi()), double(cCalcR / 44.0095L), 1E-10);
    EXPECT_NEAR(double(byM.GetSg()), double(44.0095L / cMAir), 1E-15);
    EXPECT_NEAR(double(byM.GetRhoN()), double(101325 / (cCalcR / 44.0095L * 273.15L)), 1E-10);
}

TEST_F(SubstanceCalc, WaterCriticalTemperatureComesFromTheWaterConstants) {
    fCalc->SetSubstanceType(stWater);
    fCalc->SetTc(370);
    fCalc->SetPc(200);
    // Without an engine the written values stay.
    EXPECT_EQ(fCalc->GetTc(), 370);
    EXPECT_EQ(fCalc->GetPc(), 200);

    tExtSubstances* prototype = Register(QStringLiteral("Wasser"), stWater, true);
    // Differs from both the written 370 and the expected 373.946, so the check shows which of the
    // three sources answered.
    prototype->SetTc(360);
    fCalc->SetFluidName(QStringLiteral("Wasser"));
    ASSERT_NE(fCalc->GetTrueExtSubstance(), nullptr);
    // 647.096 K and 22.064 MPa of IAPWS.
    EXPECT_EQ(fCalc->GetTc(), 373.946L);
    // In the units used here 22.064 MPa is 220.64 bar, and 647.096 K is 373.946 °C.
    EXPECT_EQ(fCalc->GetPc(), 220.64L);
    EXPECT_EQ(fCalc->GetZc(), 0.299L);
    EXPECT_EQ(fCalc->GetOmega(), 0.344L);
    EXPECT_EQ(fCalc->GetRhoC(), 322);
    EXPECT_FALSE(fCalc->GetTcIsApproximated());
}

TEST_F(SubstanceCalc, MixtureEngineCriticalDataAreApproximated) {
    tExtSubstances* prototype = Register(QStringLiteral("Gemisch"), stGasMixStd, true);
    prototype->SetTc(-50);
    prototype->SetPc(45);
    fCalc->SetFluidName(QStringLiteral("Gemisch"));
    EXPECT_EQ(fCalc->GetTc(), -50);
    // The engine's value is passed on unchanged, but for a mixture it carries the approximated
    // flag, which water does not get in the test above.
    EXPECT_TRUE(fCalc->GetTcIsApproximated());
    EXPECT_EQ(fCalc->GetPc(), 45);
    EXPECT_TRUE(fCalc->GetPcIsApproximated());
}

// ---- Approximated flags

TEST_F(SubstanceCalc, WaterConductivityIsApproximatedInsideTheNearCriticalWindowOnly) {
    Register(QStringLiteral("Wasser"), stWater, true);
    fCalc->SetFluidName(QStringLiteral("Wasser"));
    ASSERT_NE(fCalc->GetExtSubstance(), nullptr);
    // The same conductivity for every state, so that the cases differ in the flag alone.
    fCalc->GetExtSubstance()->SetLambda(0.1L);
    struct TCase {
        Extended P, T;
        bool Approximated;
    };
    // The window is open at its edges: P between 120 and 280 bar and T between 300 and 450 °C. The
    // points 120.01 / 300.01 and 279.99 / 449.99 lie inside, while 120, 280, 300 and 450
    // themselves lie outside.
    const TCase cases[] = {{200, 400, true},  {120.01L, 300.01L, true}, {279.99L, 449.99L, true},
                           {120, 400, false}, {280, 400, false},        {200, 300, false},
                           {200, 450, false}, {100, 400, false},        {200, 500, false}};
    for (const TCase& c : cases) {
        fCalc->SetP(c.P);
        fCalc->SetT(c.T);
        EXPECT_EQ(fCalc->GetLambda(), 0.1L);
        EXPECT_EQ(fCalc->GetLambdaIsApproximated(), c.Approximated)
            << double(c.P) << " bar " << double(c.T) << " °C";
    }
}

TEST_F(SubstanceCalc, GasKappaFromTheFormulaIsApproximatedOutsideTheIdealGasRange) {
    struct TCase {
        Extended Z;
        bool Approximated;
    };
    // 0.96 to 1.01 counts as ideal enough; 0.95 and 1.02 are flagged, and so is a missing factor,
    // because nothing then shows that the gas is ideal.
    const TCase cases[] = {{NA(), true}, {0.95L, true},  {0.96L, false},
                           {1, false},   {1.01L, false}, {1.02L, true}};
    for (const TCase& c : cases) {
        TSubstanceCalc calc(nullptr, &fDescription);
        calc.SetRhoNRiM(rrmM);
        calc.SetM(true, cMAir);
        calc.SetRi(true, cCalcR / cMAir);
        calc.SetPhase(phGas);
        calc.SetT(20);
        calc.SetP(1);
        // In kJ/(kg K). With R / M of about 0.287 the exponent is 1.005 / (1.005 - 0.287), about
        // 1.4; the factor Z changes the flag but not this value.
        calc.SetCp(true, 1.005L);
        calc.SetZ(true, c.Z);
        ASSERT_EQ(calc.GetCalculatedPhase(), cpGas);
        // Air as an ideal gas: 1.4.
        EXPECT_NEAR(double(calc.GetKappa()), 1.4, 0.001) << double(c.Z);
        EXPECT_EQ(calc.GetKappaIsApproximated(), c.Approximated) << double(c.Z);
    }
}

TEST(SubstanceCalcKappa, RealGasExponentNeedsAHeatCapacityAboveTheGasConstant) {
    // The gas constant in kJ/(kmol K), converted from 1.986 kcal with 4.1868 kJ per kcal.
    const Extended limit = 1.986L * 4.1868L;
    EXPECT_EQ(double(limit), 8.3149848);
    // What counts is the product of heat capacity and molar mass. Here, as in the next case, it
    // equals the gas constant and the denominator cp - R would be zero; with 1 * 8 it would be
    // negative. NA is returned in each case.
    EXPECT_TRUE(IsNA(TSubstanceCalc::KappaOfRealGas(limit, 1, NA(), NA())));
    EXPECT_TRUE(IsNA(TSubstanceCalc::KappaOfRealGas(limit / 2, 2, NA(), NA())));
    EXPECT_TRUE(IsNA(TSubstanceCalc::KappaOfRealGas(1, 8, NA(), NA())));
    // The smallest step above the limit already yields a value.
    EXPECT_TRUE(IsAvail(TSubstanceCalc::KappaOfRealGas(limit * 1.0001L, 1, NA(), NA())));
    EXPECT_TRUE(IsNA(TSubstanceCalc::KappaOfRealGas(NA(), 28, NA(), NA())));
    EXPECT_TRUE(IsNA(TSubstanceCalc::KappaOfRealGas(1, NA(), NA(), NA())));
    // Ideal diatomic gas, cp = 7/2 R: 1.4; monatomic, cp = 5/2 R: 5/3.
    const Extended rKcal = 1.986L * 4.1868L;
    // 3.5 / (3.5 - 1) = 1.4 with the molar mass set to 1; the next case divides by 39.948 and
    // passes it as the molar mass, so it cancels out: 2.5 / 1.5.
    EXPECT_NEAR(double(TSubstanceCalc::KappaOfRealGas(3.5L * rKcal, 1, NA(), NA())), 1.4, 1E-15);
    EXPECT_NEAR(double(TSubstanceCalc::KappaOfRealGas(2.5L * rKcal / 39.948L, 39.948L, NA(), NA())),
                5.0 / 3, 1E-15);
}

// ---- Two-phase states and vapour pressure

TEST_F(SubstanceCalc, TwoPhaseDensityMixesTheSaturatedDensities) {
    fCalc->SetPhase(phMixPhaseV);
    fCalc->SetT(100);
    fCalc->SetP(1.01325L);
    // Saturated water at 100 °C.
    fCalc->SetrhoL(true, 958.35L);
    fCalc->SetrhoV(true, 0.5976L);
    // Vapour content in per cent by mass: 100 gives the vapour density, 0 the liquid density.
    fCalc->SetxMv(true, 100);
    ASSERT_EQ(fCalc->GetCalculatedPhase(), cpZweiPhasig);
    EXPECT_EQ(fCalc->RuleId(), 402);
    EXPECT_NEAR(double(fCalc->GetRho()), 0.5976, 1E-15);
    fCalc->SetxMv(true, 0);
    EXPECT_NEAR(double(fCalc->GetRho()), 958.35, 1E-12);
    fCalc->SetxMv(true, 50);
    // The specific volumes are averaged, not the densities: 1 / (0.8367 + 0.0005) is about 1.194
    // kg/m³, whereas the mean of the densities would be about 479.
    EXPECT_NEAR(double(fCalc->GetRho()), 1 / (0.5 / 0.5976 + 0.5 / 958.35), 1E-12);
    // Contents outside 0 to 100 are not clamped to the nearest limit but give NA, even when they
    // exceed it by just 0.01.
    fCalc->SetxMv(true, 100.01L);
    EXPECT_TRUE(IsNA(fCalc->GetRho()));
    fCalc->SetxMv(true, -0.01L);
    EXPECT_TRUE(IsNA(fCalc->GetRho()));
}

TEST_F(SubstanceCalc, TwoPhaseEntryHasTheVapourPressureOfItsPressure) {
    fCalc->SetPhase(phMixPhaseV);
    fCalc->SetT(100);
    fCalc->SetP(1.5L);
    EXPECT_EQ(fCalc->GetPv(), 1.5L);
    // T stays at 100, so the new value can come from the pressure alone.
    fCalc->SetP(2);
    EXPECT_EQ(fCalc->GetPv(), 2);
    EXPECT_EQ(fCalc->GetCalculatedPhase(), cpZweiPhasig);
}

TEST_F(SubstanceCalc, LiquidWithDissolvedGasNeverHasAVapourPressureBelowItsPressure) {
    tCustomFunctionDescription* pv = fDescription.GetPropertyFunctionDescription(piPv);
    fCalc->SetPhase(phLiquid);
    fCalc->SetDissolvedGas(true);
    fCalc->SetT(20);
    fCalc->SetP(5);
    SetLine(pv, 2, 0, 0, 100);
    // The larger of curve and pressure applies: max(2, 5) = 5, and with the next curve max(8, 5) =
    // 8.
    EXPECT_EQ(fCalc->GetPv(), 5);
    SetLine(pv, 8, 0, 0, 100);
    // No calculator input changes between the two curves, so this read also shows that the curve
    // is consulted again.
    EXPECT_EQ(fCalc->GetPv(), 8);
    // Without dissolved gas the curve answers alone.
    SetLine(pv, 2, 0, 0, 100);
    fCalc->SetDissolvedGas(false);
    EXPECT_EQ(fCalc->GetPv(), 2);
    EXPECT_FALSE(fCalc->GetPvIsApproximated());
}

// ---- Curves of the substance database

TEST_F(SubstanceCalc, LiquidHeatCapacityComesFromTheIdealGasCurveWithoutALiquidCurve) {
    SetLine(fDescription.GetPropertyFunctionDescription(piCpG), 1.5L, 0, 0, 100);
    fCalc->SetRhoNRiM(rrmM);
    // The molar mass is needed by the formula that turns the ideal gas value into a liquid one.
    fCalc->SetM(true, 50);
    Liquid(*fCalc);
    ASSERT_EQ(fCalc->GetCalculatedPhase(), cpLiquid);
    Extended expected;
    bool outOfRange = false;
    // The expected value comes from the same library function, so the test checks that the right
    // inputs reach it: curve value, T, Tc, Omega and molar mass. The comparison with 1.5 below is
    // independent of that.
    uDataSubstances::HeatCapacityLiquid(expected, 1.5L, 20, 300, 0.3L, 50, outOfRange);
    ASSERT_TRUE(IsAvail(expected));
    EXPECT_EQ(fCalc->GetCp(), expected);
    EXPECT_EQ(fCalc->GetCpL(), expected);
    EXPECT_GT(double(expected), 1.5);

    // Beyond the curve the ideal-gas value would be an extrapolation.
    fCalc->SetT(150);
    // At 150 °C the substance is still below its Tc of 300 and above its Pv of 1 bar, so the NA
    // below stems from the curve's end at 100 °C and not from a change of phase.
    ASSERT_EQ(fCalc->GetCalculatedPhase(), cpLiquid);
    EXPECT_TRUE(IsNA(fCalc->GetCp()));

    // A liquid curve answers itself.
    SetLine(fDescription.GetPropertyFunctionDescription(piCpL), 2.1L, 0, 0, 200);
    // Besides lying within the liquid curve, the new temperature discards the result stored for
    // 150 °C.
    fCalc->SetT(100);
    EXPECT_EQ(fCalc->GetCp(), 2.1L);
    EXPECT_FALSE(fCalc->GetCpIsApproximated());
}

TEST_F(SubstanceCalc, BoilingTemperatureInvertsTheVapourPressureCurveWithinTtAndTc) {
    // Pv = 0.1 T bar over 0 … 200 °C.
    SetLine(fDescription.GetPropertyFunctionDescription(piPv), 0, 0.1L, 0, 200);
    // Sets the lower limit for the boiling temperature; Tc is the upper one.
    fCalc->SetTt(-10);
    fCalc->SetTc(300);
    fCalc->SetP(5);
    // Solves 0.1 T = 5 for T, which gives 50 °C, well within -10 to 300.
    EXPECT_NEAR(double(fCalc->GetTv()), 50, 1E-9);
    EXPECT_FALSE(fCalc->GetTvIsApproximated());

    // The curve still gives 50, but the result is capped at 40.
    fCalc->SetTc(40);
    EXPECT_EQ(fCalc->GetTv(), 40);
    fCalc->SetTt(70);
    // Raised again so that the limits do not cross; now the lower limit of 70 lifts the 50 from
    // the curve.
    fCalc->SetTc(300);
    EXPECT_EQ(fCalc->GetTv(), 70);
}

TEST_F(SubstanceCalc, BoilingTemperatureWithoutCurveComesFromTheApproximation) {
    // Water's constants on an ordinary substance: about 100 °C at 1 atm.
    fCalc->SetTt(0.01L);
    fCalc->SetTs(99.9743L);
    fCalc->SetTc(373.946L);
    fCalc->SetPc(220.64L);
    fCalc->SetOmega(0.344L);
    fCalc->SetP(1.01325L);
    // Note the argument order: the pressure comes before Omega.
    const Extended expected =
        uDataSubstances::BoilingTemperature(0.01L, 99.9743L, 373.946L, 220.64L, 1.01325L, 0.344L);
    ASSERT_TRUE(IsAvail(expected));
    EXPECT_EQ(fCalc->GetTv(), expected);
    // A check independent of the function itself: the approximation has to lie within 3 K of the
    // real boiling point.
    EXPECT_NEAR(double(fCalc->GetTv()), 100, 3);
}

TEST_F(SubstanceCalc, LiquidDensityComesFromTheCurveOrTheApproximation) {
    Liquid(*fCalc);
    Extended expected;
    bool outOfRange = false;
    // Computed first because DensityLiquid takes it as an input: it fits the general formula to
    // the given reference density of 800.
    const Extended deviation =
        uDataSubstances::CalculateRhoLDeviation(1, 300, 50, 0.3L, 300, 800, NA());
    uDataSubstances::DensityLiquid(expected, 20, 5, 1, 300, 50, 0.3L, 300, 800, deviation,
                                   outOfRange);
    ASSERT_TRUE(IsAvail(expected));
    EXPECT_EQ(fCalc->GetRho(), expected);
    EXPECT_EQ(fCalc->RhoErrNo(), 0);

    SetLine(fDescription.GetPropertyFunctionDescription(piRhoL), 1000, -0.5L, 0, 100);
    // Needed for two reasons: it invalidates the density stored before the curve existed, and it
    // gives the curve a point to evaluate, 1000 - 0.5 * 30 = 985.
    fCalc->SetT(30);
    EXPECT_EQ(fCalc->GetRho(), 985);
    EXPECT_FALSE(fCalc->GetRhoIsApproximated());
}

// ---- The air library in the liquid phase

TEST_F(SubstanceCalc, CompressedLiquidAirComesFromTheLiquidAirConstants) {
    TFakeRUB::UseFolder();
    TFakeRUB fake(QStringLiteral("Luft.rub"));
    ASSERT_TRUE(fake.Loaded());
    // Answers message dialogs with OK while the engine is set up, so that the test cannot stop to
    // wait for a user. It is removed again once the fluid is attached.
    YRKComCtrls::SetMessageDlgHook([](YRKComCtrls::TMessageDlgContent&) { return mrOk; });
    auto* air = new TTestAirEngine(nullptr, stAir);
    air->SetDLLName(QStringLiteral("Luft.rub"));
    CDSSubstances::CDSSubstance()->AddExtSubstance(QStringLiteral("Luft"), air);
    fCalc->SetFluidName(QStringLiteral("Luft"));
    YRKComCtrls::SetMessageDlgHook({});
    ASSERT_EQ(fCalc->SubstanceType(), stAir);
    ASSERT_NE(fCalc->GetExtSubstance(), nullptr);

    // 5.5 bar is 0.5 bar above the engine's vapour pressure of 5 bar, hence the library value.
    fCalc->SetT(-190);
    fCalc->SetP(5.5L);
    ASSERT_EQ(fCalc->GetCalculatedPhase(), cpLiquid);
    // Within 1 bar of the vapour pressure the library answers.
    EXPECT_EQ(fCalc->GetRho(), 850);
    EXPECT_FALSE(fCalc->GetRhoIsApproximated());

    // Now 15 bar above the vapour pressure, so the formula takes over and the result is flagged as
    // approximated.
    fCalc->SetP(20);
    Extended expected;
    bool outOfRange = false;
    // The vapour pressure of 5 still comes from the engine. The constants after it are written out
    // here, so the test notices when those used by the calculator change.
    uDataSubstances::DensityLiquid(expected, -190, 20, 5, -140.52L, 37.85L, 0.07L, 302.55L, 558,
                                   -8.930817610L, outOfRange);
    ASSERT_TRUE(IsAvail(expected));
    EXPECT_EQ(fCalc->GetRho(), expected);
    EXPECT_TRUE(fCalc->GetRhoIsApproximated());
    // Liquid air near its normal boiling point: about 870 kg/m³.
    EXPECT_NEAR(double(expected), 870, 40);
}

// ---- Solutions

namespace {

// A solution whose density table ends at 30 °C (so 50 °C lies beyond its
// tolerance of 10 K) and whose freezing temperature falls by 0.5 K per per
// cent; the description reads the tables, then the rows leave the database.
void FillSolutionTables(tPropertyDescription& Description) {
    TDataModuleCDSSubstance* db = CDSSubstances::CDSSubstance();
    constexpr int cId = 9001;
    TClientDataSet* table = db->PROValueTab;
    // Writes one table row. The points go into numbered column pairs, t1 and y1 for the first, t2
    // and y2 for the second, which is why k is raised before it is used.
    const auto row = [table](int Kind, int No, double c,
                             std::initializer_list<std::pair<double, double>> Points) {
        table->Append();
        table->FieldByName(QStringLiteral("SubstancesID"))->SetAsInteger(cId);
        table->FieldByName(QStringLiteral("PropType"))->SetAsInteger(Kind);
        table->FieldByName(QStringLiteral("SolValueTab"))->SetAsInteger(No);
        table->FieldByName(QStringLiteral("c"))->SetAsFloat(c);
        int k = 0;
        for (const auto& [t, y] : Points) {
            ++k;
            table->FieldByName(QStringLiteral("t%1").arg(k))->SetAsFloat(t);
            table->FieldByName(QStringLiteral("y%1").arg(k))->SetAsFloat(y);
        }
        table->Post();
    };
    // Together with the row for c = 100 this gives 1040 at any concentration, so the density test
    // depends on the temperature range alone.
    row(1, 1, 0, {{0, 1040}, {30, 1040}});
    row(1, 2, 100, {{0, 1040}, {30, 1040}});
    // In this table the t columns hold the concentration: the line from 0 at 0 % to -50 at 100 %
    // gives -15 at 30 % and -20 at 40 %.
    row(6, 1, 0, {{0, 0}, {100, -50}});
    // Has to run before DeleteTables; from then on the description answers from what it has read.
    Description.ProValues()->ReadFromDB(cId);
    db->DeleteTables(cId);
}

} // namespace

TEST(SubstanceCalcSolution, SolutionValuesComeFromTheDescriptionsTables) {
    // This test does without the fixture, so it has to empty the shared engine list itself.
    CDSSubstances::CDSSubstance()->ClearExtSubstances(true);
    tPropertyDescription description;
    FillSolutionTables(description);
    description.SetFluidFound(true);
    description.SetCalcSubstanceType(stSolution);
    // Ethylene glycol in water.
    description.SetMSolv(18.015257L);
    description.SetMDiss(62.068L);
    TSubstanceCalc calc(nullptr, &description);
    calc.SetSubstanceType(stSolution);
    calc.SetRhoNRiM(rrmM);
    calc.SetxConc(30);
    calc.SetTc(300);
    calc.SetPc(50);
    calc.SetT(20);
    calc.SetP(5);
    calc.SetPv(true, 1);

    // The concentration is in per cent by mass, so the amounts of substance add up: 30 / 62.068 +
    // 70 / 18.015257 is about 4.369 kmol per 100 kg, which gives about 22.89 kg/kmol.
    EXPECT_NEAR(double(calc.GetM()), 100 / (30 / 62.068 + 70 / 18.015257), 1E-12);
    EXPECT_NEAR(double(calc.GetM()), 22.89, 0.01);
    EXPECT_EQ(calc.GetTt(), -15);
    calc.SetxConc(40);
    // Shows that the new concentration discards the stored freezing temperature.
    EXPECT_EQ(calc.GetTt(), -20);

    ASSERT_EQ(calc.GetCalculatedPhase(), cpLiquid);
    EXPECT_EQ(calc.GetRho(), 1040);
    EXPECT_EQ(calc.RhoErrNo(), 0);
    // 20 K beyond the last table point. P and Pv are unchanged, so the phase stays liquid and the
    // missing density is due to the table, reported as error number 3.
    calc.SetT(50);
    ASSERT_EQ(calc.GetCalculatedPhase(), cpLiquid);
    EXPECT_TRUE(IsNA(calc.GetRho()));
    EXPECT_EQ(calc.RhoErrNo(), 3);
    // An overrule resets the error number.
    calc.SetRho(true, 1030);
    EXPECT_EQ(calc.RhoErrNo(), 0);
}

// ---- Moist gases and outgassing

TEST_F(SubstanceCalc, MoistGasDensityTakesTheWaterVapourIntoAccount) {
    fCalc->SetRhoNRiM(rrmRi);
    fCalc->SetRi(true, 287.05L);
    fCalc->SetGasMedium(gmGasMoist);
    fCalc->SetPhase(phGas);
    fCalc->SetT(20);
    fCalc->SetP(1.01325L);
    // Saturation pressure of water at 20 °C: 2.3393 kPa.
    fCalc->SetPvW(0.023393L);
    fCalc->SetPhiRel(50);
    ASSERT_EQ(fCalc->GetCalculatedPhase(), cpGas);
    // The moist counterpart of the dry gas rules, chosen here with the gas constant as the given
    // value.
    EXPECT_EQ(fCalc->RuleId(), 321);
    // Moist air at 20 °C and 50 % relative humidity: 1.1988 kg/m³.
    EXPECT_NEAR(double(fCalc->GetRho()), 1.1988, 0.0005);
    EXPECT_FALSE(fCalc->GetRhoIsApproximated());

    // Humidity above saturation is treated as 100 %: the expected density contains the full
    // 0.023393 bar of vapour, about 1.1936 kg/m³, and is flagged as approximated.
    fCalc->SetPhiRel(120);
    EXPECT_FALSE(Valid(SCIdx::Rho));
    const Extended saturated = fCalc->GetRho();
    EXPECT_NEAR(double(saturated),
                101325 / (287.05 * 293.15) * (1 - 0.023393 / 1.01325 * (1 - 287.05 / 461.526)),
                1E-12);
    EXPECT_TRUE(fCalc->GetRhoIsApproximated());
}

TEST(SubstanceCalcGas, DryAndMoistGasDensities) {
    bool outOfRange = false;
    Extended rho;
    // A missing real gas factor counts as 1.
    uSubstanceCalc::DensityDryGas(rho, NA(), 287.05L, 1.01325L, 0, outOfRange);
    // Dry air at 0 °C and 1 atm: 1.2922 kg/m³.
    EXPECT_NEAR(double(rho), 1.2922, 0.0005);
    // The factor stands in the denominator, so 0.9994 raises the density slightly, from about
    // 1.2923 to 1.2931.
    uSubstanceCalc::DensityDryGas(rho, 0.9994L, 287.05L, 1.01325L, 0, outOfRange);
    EXPECT_NEAR(double(rho), 101325 / (287.05 * 0.9994 * 273.15), 1E-12);
    uSubstanceCalc::DensityDryGas(rho, 1, NA(), 1, 0, outOfRange);
    EXPECT_TRUE(IsNA(rho));
    // A missing input gives NA but is not reported as out of range; the two signals are separate.
    EXPECT_FALSE(outOfRange);

    uSubstanceCalc::DensityWetGas(rho, 1, 287.05L, 1, 20, NA(), 50, outOfRange);
    EXPECT_TRUE(IsNA(rho));
    // Without humidity the correction changes nothing, and the dry density comes back exactly.
    uSubstanceCalc::WetGasCorrection(rho, 1.2L, 287.05L, 1, 0.023393L, 0, outOfRange);
    EXPECT_EQ(rho, 1.2L);
    EXPECT_FALSE(outOfRange);
    uSubstanceCalc::WetGasCorrection(rho, 1.2L, 287.05L, 1, 0.023393L, 100, outOfRange);
    // 100 % itself already sets the flag.
    EXPECT_TRUE(outOfRange);
    // More vapour than gas gives no density.
    uSubstanceCalc::WetGasCorrection(rho, 1.2L, 100, 0.01L, 0.05L, 100, outOfRange);
    // The correction factor would be about 1 - 5 * (1 - 100 / 461.5), which is negative; NA is
    // returned instead of a negative density.
    EXPECT_TRUE(IsNA(rho));
}

TEST_F(SubstanceCalc, OutgassingMediumHasNoCriticalDataRealGasFactorOrVapourPressure) {
    fCalc->SetSubstanceType(stWater);
    fCalc->SetTc(370);
    fCalc->SetPc(200);
    fCalc->SetT(20);
    fCalc->SetP(5);
    // Withdraws any overrule, so that the NA expected for Z below is not covered by a given value.
    fCalc->SetZ(false, 0);
    fCalc->SetPhase(phVapour);
    fCalc->SetDissolvedGas(true);
    // Vapour entry and dissolved gas are not enough; flashing has to be set as well.
    EXPECT_FALSE(fCalc->GetOutgassing());
    fCalc->SetFlashing(true);
    EXPECT_TRUE(fCalc->GetOutgassing());
    EXPECT_TRUE(IsNA(fCalc->GetTc()));
    EXPECT_TRUE(IsNA(fCalc->GetPc()));
    EXPECT_TRUE(IsNA(fCalc->GetZ()));
    EXPECT_TRUE(IsNA(fCalc->GetPv()));
    EXPECT_FALSE(fCalc->GetUseWaterTable());
    // A liquid entry does not flash.
    fCalc->SetPhase(phLiquid);
    // The entered Tc was hidden and not deleted while outgassing: with a liquid entry the 370 can
    // be read again, although flashing is still set.
    EXPECT_FALSE(fCalc->GetOutgassing());
    EXPECT_EQ(fCalc->GetTc(), 370);
}

TEST_F(SubstanceCalc, StornoFiresNothingAndClearsTheState) {
    Register(QStringLiteral("Testfluid"), stRUBochum, true);
    fCalc->SetFluidName(QStringLiteral("Testfluid"));
    fCalc->SetT(20);
    fCalc->SetP(3);
    // Moves the standard temperature off its default, so that the check for 273.15 proves a reset.
    fCalc->SetTN0(288.15L);
    fCalc->SetRho(true, 5);
    fInputs.clear();
    fResults = 0;
    fCalc->Storno();
    EXPECT_TRUE(fInputs.isEmpty());
    EXPECT_EQ(fResults, 0);
    EXPECT_EQ(fCalc->GetTrueExtSubstance(), nullptr);
    EXPECT_TRUE(fCalc->FluidName().isEmpty());
    EXPECT_EQ(fCalc->SubstanceType(), stOthers);
    EXPECT_TRUE(IsNA(fCalc->GetT()));
    EXPECT_TRUE(IsNA(fCalc->GetP()));
    EXPECT_EQ(fCalc->GetTN0(), 273.15L);
    EXPECT_EQ(fCalc->GetPN0(), 1.01325L);
    // The overrule stays; the stored value is gone.
    EXPECT_TRUE(fCalc->CalcSet().GetIsOverruled(SCIdx::Rho));
    // Since the overrule is still set, the getter does not fall back to a calculation but reports
    // the missing value.
    EXPECT_TRUE(IsNA(fCalc->GetRho()));
}

// ---- Phase of a state

TEST(SubstanceCalcPhase, PhaseOfTheState) {
    using uSubstanceCalc::CalculatePhaseOf;
    struct TCase {
        Extended T, Tc, P, Pv, Pc;
        teCalculatedPhase Phase;
    };
    // Above Tc the pressure is compared with Pc: 100 gives gas, 220 (equal to Pc) is already
    // supercritical, and missing pressures still give gas. At T = Tc and below, Pv decides: 2
    // against 1 is liquid, 0.5 against 1 is gas, and small differences such as 1.0133 against
    // 1.0132 count as saturated. A missing Tc does no harm if Pv is known, but without Pv below
    // Tc, or without T, the phase is undefined.
    const TCase cases[] = {{400, 374, 100, NA(), 220, cpGas},
                           {400, 374, 220, NA(), 220, cpSuperCritical},
                           {400, 374, NA(), NA(), NA(), cpGas},
                           {374, 374, 220, 220.1L, 220, cpSaturated},
                           {100, 374, 1.0133L, 1.0132L, 220, cpSaturated},
                           {100, 374, 0.5L, 1, 220, cpGas},
                           {100, 374, 2, 1, 220, cpLiquid},
                           {100, NA(), 2, 1, NA(), cpLiquid},
                           {100, 374, 2, NA(), 220, cpUndef},
                           {NA(), 374, 2, 1, 220, cpUndef}};
    for (const TCase& c : cases)
        EXPECT_EQ(CalculatePhaseOf(c.T, c.Tc, c.P, c.Pv, c.Pc), c.Phase)
            << double(c.T) << " °C " << double(c.P) << " bar";
}

TEST_F(SubstanceCalc, SaturatedStateIsResolvedBySaturatedPhase) {
    fCalc->SetTc(300);
    fCalc->SetPc(50);
    fCalc->SetT(80);
    fCalc->SetP(2);
    // Equal to P, which puts the state on the vapour pressure line.
    fCalc->SetPv(true, 2);
    // The display phase keeps reporting "saturated", while the calculated phase has to pick one
    // set of rules; without further input that is the liquid one.
    EXPECT_EQ(fCalc->GetDisplayPhase(), cpSaturated);
    EXPECT_EQ(fCalc->GetCalculatedPhase(), cpLiquid);
    fCalc->SetSaturatedPhase(spVapour);
    EXPECT_EQ(fCalc->GetCalculatedPhase(), cpGas);
    // A substance boiling above 0 °C is a vapour there.
    fCalc->SetTs(60);
    EXPECT_EQ(fCalc->GetCalculatedPhase(), cpVapour);
    EXPECT_EQ(fCalc->RuleId(), 202);
    // P and Pv remain equal throughout, so SaturatedPhase alone decides between liquid, vapour and
    // two-phase.
    fCalc->SetSaturatedPhase(spTwoPhase);
    EXPECT_EQ(fCalc->GetCalculatedPhase(), cpZweiPhasig);
    // Below the freezing temperature the state is solid.
    fCalc->SetTt(90);
    // 80 °C is now below Tt = 90, and this takes precedence over the saturated state.
    EXPECT_EQ(fCalc->GetDisplayPhase(), cpSolid);
}

#include "uSubstanceCalcTest.moc"
