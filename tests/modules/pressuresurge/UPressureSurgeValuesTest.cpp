// The closed-form results of the pressure-surge engine: the valve equation
// in its three modes, the flow velocity, the inner diameter at temperature,
// the Joukowsky rise Δp = ρ·a·Δv, the wave speed in an elastic pipe
// (Korteweg) and the reflection time 2·L/a.
#include "modules/pressuresurge/UPressureSurge.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UPressureSurgeValuesTest {

using MathUtil::IsNA;
using MathUtil::NA;
using T = TPressureSurge;

namespace {

constexpr double cPi = 3.14159265358979323846;

// 36 m³/h of water in a DN 100 bore.
void Line(TPressureSurge& e) {
    e.SetQm(36000);
    e.SetRho1(1000);
    e.SetDiP(100);
    e.SetAlphaLin(0);
    e.SetT1(20);
}

} // namespace

TEST(PressureSurgeValveEquation, ClosesForTheQuantityOfTheMode) {
    struct Case {
        TEPSCalcKvP1P2 Mode;
        Extended Rho1, P1, P2, Qm, Kvs;
        double Expected; // NaN: undefined
        const char* Name;
    };
    const double na = std::nan("");
    const Case cases[] = {
        {pscKv, 1000, 2, 1, 10000, 0, 10, "Kvs from 1 bar across"},
        {pscKv, 1000, 1, 1, 10000, 0, na, "no pressure drop"},
        {pscKv, 1000, 1, 2, 10000, 0, na, "P1 below P2"},
        {pscKv, NA(), 2, 1, 10000, 0, na, "no density"},
        {pscP1, 1000, 0, 1, 10000, 10, 2, "P1 with density"},
        {pscP1, 800, 0, 1, 10000, 10, 1 + std::pow(10000 / 800.0 / 10, 2) * 0.8, "oil"},
        {pscP1, NA(), 0, 1, 10000, 10, 2, "P1 as for water"},
        {pscP1, 1000, 0, NA(), 10000, 10, na, "no P2"},
        {pscP2, 800, 5, 0, 10000, 10, 5 - std::pow(10000 / 800.0 / 10, 2) * 0.8, "P2"},
        {pscP2, NA(), 5, 0, 10000, 10, na, "P2 needs the density"},
        {pscP2, 1000, 5, 0, 10000, NA(), na, "P2 needs Kvs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPressureSurge e;
        e.SetCalcKvP1P2(c.Mode);
        e.SetRho1(c.Rho1);
        e.SetP1(c.P1);
        e.SetP2(c.P2);
        e.SetQm(c.Qm);
        e.SetKvs(c.Kvs);
        const Extended got = c.Mode == pscKv ? e.GetKvs() : c.Mode == pscP1 ? e.GetP1() : e.GetP2();
        if (std::isnan(c.Expected))
            EXPECT_TRUE(IsNA(got));
        else
            EXPECT_NEAR(double(got), c.Expected, 1e-9);
    }
}

TEST(PressureSurgeValveEquation, EnteredValuesStandOutsideTheirMode) {
    TPressureSurge e;
    e.SetCalcKvP1P2(pscKv);
    e.SetRho1(1000);
    e.SetP1(2);
    e.SetP2(1);
    e.SetQm(10000);
    EXPECT_NEAR(double(e.GetKvs()), 10, 1e-12);
    // The result of the old mode is dropped for the entered value.
    e.SetKvs(20);
    e.SetCalcKvP1P2(pscP2);
    EXPECT_EQ(e.GetKvs(), 20);
    EXPECT_NEAR(double(e.GetP2()), 2 - 0.25, 1e-12);
    EXPECT_EQ(e.GetP1(), 2);
    // A changed operand reaches the result of the new mode.
    e.SetQm(20000);
    EXPECT_NEAR(double(e.GetP2()), 1, 1e-12);
}

TEST(PressureSurgeLine, VelocityDiameterJoukowskyAndReflection) {
    TPressureSurge e;
    Line(e);
    e.SetCf(1000);
    e.SetL(1000);
    EXPECT_NEAR(double(e.GetU()), 1.27324, 5e-6);
    EXPECT_EQ(e.GetDit(), 100);
    // Δp = ρ·a·Δv with the whole velocity stopped, in bar.
    EXPECT_NEAR(double(e.GetDpJ()), 1000 * 1000 * double(e.GetU()) * 1e-5, 1e-9);
    EXPECT_NEAR(double(e.GetDpJ()), 12.7324, 5e-5);
    EXPECT_NEAR(double(e.GetTR()), 2.0, 1e-15);
    e.SetL(1500);
    e.SetCf(1200);
    EXPECT_NEAR(double(e.GetTR()), 2.5, 1e-15);
    EXPECT_NEAR(double(e.GetDpJ()), 1000 * 1200 * double(e.GetU()) * 1e-5, 1e-9);

    // A steel pipe at 220 °C is wider by 1 + 200·12·10⁻⁶, and the flow slower.
    e.SetAlphaLin(12E-6L);
    e.SetT1(220);
    EXPECT_NEAR(double(e.GetDit()), 100 * (1 + 200 * 12e-6), 1e-10);
    EXPECT_NEAR(double(e.GetU()), 36 / 3600.0 / (cPi / 4 * std::pow(0.1 * (1 + 0.0024), 2)), 1e-9);
    // Without an expansion coefficient the bore stays as entered.
    e.SetAlphaLin(NA());
    EXPECT_EQ(e.GetDit(), 100);
}

TEST(PressureSurgeLine, ZeroBoreOrWaveSpeedLeavesResultsUndefined) {
    TPressureSurge e;
    Line(e);
    e.SetL(1000);
    e.SetCf(0);
    EXPECT_TRUE(IsNA(e.GetTR()));
    EXPECT_FALSE(IsNA(e.GetU()));
    e.SetCf(1000);
    e.SetDiP(0);
    EXPECT_TRUE(IsNA(e.GetU()));
    EXPECT_TRUE(IsNA(e.GetDpJ()));
    EXPECT_FALSE(IsNA(e.GetTR()));
}

TEST(PressureSurgeLine, WaveSpeedInAnElasticPipe) {
    // a = √(EF/ρ / (1 + D·EF/(s·ER))), EF and ER in N/mm².
    struct Case {
        Extended EF, ER, TP, DiP, Rho1;
        double Expected;
        const char* Name;
    };
    const double na = std::nan("");
    const Case cases[] = {
        {2100, 210000, 5, 100, 1000, 1322.876, "water in steel, D/s 20"},
        // A pipe far stiffer than the liquid: the sound speed of the liquid itself.
        {2190, 1E12L, 5, 100, 998, std::sqrt(2190e6 / 998.0), "rigid pipe"},
        // Thin-walled steel, D/s 100: a = 1031.6 m/s.
        {2190, 207000, 1, 100, 1000, std::sqrt(2.19e6 / (1 + 2190 / 2070.0)), "D/s 100"},
        {2100, 210000, 0, 100, 1000, na, "no wall"},
        {2100, 0, 5, 100, 1000, na, "no pipe modulus"},
        {2100, 210000, 5, 100, 0, na, "no density"},
        {NA(), 210000, 5, 100, 1000, na, "no liquid modulus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TPressureSurge e;
        e.SetEnterCf(ecEFER);
        e.SetCf(999); // entered; not used in this mode
        e.SetEF(c.EF);
        e.SetER(c.ER);
        e.SetTP(c.TP);
        e.SetDiP(c.DiP);
        e.SetRho1(c.Rho1);
        if (std::isnan(c.Expected))
            EXPECT_TRUE(IsNA(e.GetCf()));
        else
            EXPECT_NEAR(double(e.GetCf()), c.Expected, 5e-3);
    }
}

TEST(PressureSurgeLine, WaveSpeedFollowsTheModeAndItsOperands) {
    TPressureSurge e;
    Line(e);
    e.SetL(1000);
    e.SetCf(1000);
    e.SetEF(2100);
    e.SetER(210000);
    e.SetTP(5);
    EXPECT_NEAR(double(e.GetTR()), 2, 1e-15);
    e.SetEnterCf(ecEFER);
    EXPECT_NEAR(double(e.GetCf()), 1322.876, 5e-3);
    EXPECT_NEAR(double(e.GetTR()), 2000 / 1322.876, 1e-5);
    e.SetTP(10);
    EXPECT_NEAR(double(e.GetCf()), std::sqrt(2.1e6 / 1.1), 1e-6);
    // Back to an entered speed: the step module enters it again.
    e.SetEnterCf(ecCf);
    e.SetCf(1000);
    EXPECT_EQ(e.GetCf(), 1000);
    EXPECT_NEAR(double(e.GetTR()), 2, 1e-15);
}

TEST(PressureSurgeEngine, NamesItsValuesInIndexOrderAndReportsChangedInputs) {
    TPressureSurge e;
    ASSERT_EQ(e.CalcSet().ParamStr().size(), T::ciCount);
    EXPECT_EQ(e.CalcSet().ParamStr()[T::ciAlphaLin], "AlphaLin");
    EXPECT_EQ(e.CalcSet().ParamStr()[T::ciDit], "Dit");
    QStringList names;
    e.OnInputChange = [&](const QString& Name) { names << Name; };
    e.SetL(1000);
    e.SetL(1000);
    e.SetT1(0); // unchanged
    e.SetResolution(200);
    e.SetCharacteristicType(ctLinear);
    EXPECT_EQ(names, QStringList({"L", "Resolution", "CharacteristicType"}));
}

} // namespace UPressureSurgeValuesTest
