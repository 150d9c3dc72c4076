#include "modules/safetyvalves/uFireCase.h"

#include "base/declarations/MathUtil.h"
#include "modules/safetyvalves/uVesselAreas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uFireCaseReliefLoadTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

constexpr long double cPi = std::numbers::pi_v<long double>;
constexpr long double cFt2PerM2 = 10.763910416709722L;
constexpr long double cKgPerLb = 0.45359237L;
constexpr long double cPsiPerBar = 14.503773773020923L;

long double Wetted(teTankShape shape, teCylEnds ends, teOrientation orientation, long double Ls,
                   long double D, long double H, long double F) {
    return tFireCase::CalculateWettedArea(fsmWetted, shape, ends, orientation, Ls, D, H, F);
}

} // namespace

TEST(tFireCase, WettedAreaCountsTheFireZoneUpTo762mAboveGrade) {
    const long double D = 2, L = 6;
    // A lying vessel 5 m above grade filled 1.5 m lies within the fire zone.
    EXPECT_NEAR(Wetted(tsCylindrical, ceFlat, orHorizontal, L, D, 5, 1.5L),
                uVesselAreas::AreaFlatCylinder(D, 1.5L, L, true, true), 1e-12);
    // A standing vessel 5 m above grade filled 4 m: only 2.62 m count.
    EXPECT_NEAR(Wetted(tsCylindrical, ceHemispheric, orVertical, L, D, 5, 4),
                uVesselAreas::AreaHemiCylinder(D, 7.62L - 5, L, false), 1e-12);
    // Entirely above the fire zone: level 0, a sphere still to its middle.
    EXPECT_EQ(Wetted(tsCylindrical, ceElliptic21, orHorizontal, L, D, 8, 1.5L), 0);
    EXPECT_NEAR(Wetted(tsSpherical, ceFlat, orHorizontal, L, D, 8, 1.5L), cPi * D * D / 2, 1e-12);
    // A sphere filled below its middle counts up to its middle.
    EXPECT_NEAR(Wetted(tsSpherical, ceFlat, orVertical, L, D, 0, 0.3L), cPi * D * D / 2, 1e-12);
    EXPECT_NEAR(Wetted(tsSpherical, ceFlat, orVertical, L, D, 0, 1.5L), cPi * D * 1.5L, 1e-12);
    // Missing or negative heights are undefined.
    for (const auto& [H, F] : {std::pair{NA(), 1.0L}, {1.0L, NA()}, {-1.0L, 1.0L}, {1.0L, -1.0L}})
        EXPECT_FALSE(IsAvail(Wetted(tsCylindrical, ceFlat, orVertical, L, D, H, F)));
    EXPECT_FALSE(IsAvail(Wetted(tsSpherical, ceFlat, orVertical, L, 0, 1, 1)));
}

TEST(tFireCase, UnwettedAreaIsTheWholeShell) {
    const long double D = 2, L = 6;
    for (const teOrientation o : {orHorizontal, orVertical}) {
        EXPECT_NEAR(tFireCase::CalculateWettedArea(fsmUnwetted, tsCylindrical, ceElliptic21, o, L,
                                                   D, NA(), NA()),
                    cPi * D * L + 2 * 1.0839853L * D * D, 1e-5);
        EXPECT_NEAR(
            tFireCase::CalculateWettedArea(fsmUnwetted, tsCylindrical, ceFlat, o, L, D, 20, 0.1L),
            cPi * D * L + cPi * D * D / 2, 1e-12);
    }
    EXPECT_NEAR(tFireCase::CalculateWettedArea(fsmUnwetted, tsSpherical, ceFlat, orVertical, L, D,
                                               NA(), NA()),
                cPi * D * D, 1e-12);
}

TEST(tFireCase, HeatInputAfterTheFireEquation) {
    // 6 787 713 kJ/h for 100 m² of bare vessel with drainage and fire fighting.
    EXPECT_NEAR(tFireCase::CalculateficaQ(true, 1, 100), 6787713, 1);
    // Within 0.1 % of the SI forms 43 200·F·A^0.82 W and 70 900·F·A^0.82 W.
    for (const long double A : {1.0L, 25.0L, 100.0L, 2500.0L}) {
        EXPECT_NEAR(tFireCase::CalculateficaQ(true, 1, A) / (43200 * 3.6L * std::pow(A, 0.82L)), 1,
                    1e-3);
        EXPECT_NEAR(tFireCase::CalculateficaQ(false, 1, A) / (70900 * 3.6L * std::pow(A, 0.82L)), 1,
                    1e-3);
    }
    EXPECT_EQ(tFireCase::CalculateficaQ(true, 0, 100), 0);
    EXPECT_FALSE(IsAvail(tFireCase::CalculateficaQ(true, NA(), 100)));
    EXPECT_FALSE(IsAvail(tFireCase::CalculateficaQ(false, 1, NA())));
}

TEST(tFireCase, EnvironmentFactors) {
    EXPECT_EQ(tFireCase::CalculateEnvFactor(inBare, NA(), NA(), NA()), 1);
    EXPECT_EQ(tFireCase::CalculateEnvFactor(inEarthCovered, NA(), NA(), NA()), 0.03L);
    EXPECT_EQ(tFireCase::CalculateEnvFactor(inBelowGrade, NA(), NA(), NA()), 0);
    // 50 mm of insulation with 0.05 W/(m·K) at 100 °C; the same by the
    // US form k·(1660 − T)/(21 000·t), k in Btu·in/(h·ft²·°F), T in °F, t in in.
    const long double kUS = 0.05L * 6.933471799L, TF = 212, tIn = 50 / 25.4L;
    EXPECT_NEAR(tFireCase::CalculateEnvFactor(inInsulated, 0.05L, 50, 100),
                kUS * (1660 - TF) / (21000 * tIn), 1e-6);
    // Limited to 0 to 1; undefined without a thickness.
    EXPECT_EQ(tFireCase::CalculateInsEnvFactor(0.05L, 0.1L, 100), 1);
    EXPECT_EQ(tFireCase::CalculateInsEnvFactor(0.05L, 50, 1000), 0);
    for (const long double DIns : {0.0L, NA()})
        EXPECT_FALSE(IsAvail(tFireCase::CalculateInsEnvFactor(0.05L, DIns, 100)));
    EXPECT_FALSE(IsAvail(tFireCase::CalculateInsEnvFactor(0.05L, 50, NA())));
}

TEST(tFireCase, RelievingTemperatureOfTheGas) {
    EXPECT_NEAR(tFireCase::CalculateT(10, 5, 20), (20 + 273.15L) * 2 - 273.15L, 1e-12);
    EXPECT_EQ(tFireCase::CalculateT(5, 5, 20), 20);
    EXPECT_EQ(tFireCase::CalculateT(4, 5, 20), 20);
    EXPECT_EQ(tFireCase::CalculateT(NA(), 5, 20), 20);
    EXPECT_FALSE(IsAvail(tFireCase::CalculateT(10, 5, NA())));
}

TEST(tFireCase, UnwettedSizingFactorAndLoad) {
    // Fallback and least value of the sizing factor.
    EXPECT_EQ(tFireCase::CalculateficaSizingFactor(1.4L, 600, 600, 0.975L), 0.045L);
    EXPECT_EQ(tFireCase::CalculateficaSizingFactor(1.4L, 650, 600, 0.975L), 0.045L);
    EXPECT_EQ(tFireCase::CalculateficaSizingFactor(NA(), 100, 600, 0.975L), 0.045L);
    EXPECT_EQ(tFireCase::CalculateficaSizingFactor(1.4L, 100, 600, 0), 0.045L);
    EXPECT_EQ(tFireCase::CalculateficaSizingFactor(1.4L, 100, 101, 0.975L), 0.01L);
    EXPECT_TRUE(IsAvail(tFireCase::CalculateficaSizingFactor(1.0L, 100, 600, 0.975L)));

    // Air at 10 bar and 100 °C in a vessel of 20 m², wall at 593 °C: the
    // load by F' and qm equals the direct form of the gas-vessel fire,
    // W = 0.1406·√(M·P1)·A·(Tw − T1)^1.25 / T1^1.1506 (lb/h, psia, ft², °R).
    const long double kappa = 1.4L, M = 28.9647L, p = 10, T = 100, TWall = 593, A = 20,
                      alpha = 0.975L;
    const long double rho = p * 1e5L * M / (8314.462618L * (T + 273.15L));
    const long double F = tFireCase::CalculateficaSizingFactor(kappa, T, TWall, alpha);
    EXPECT_GT(F, 0.01L);
    const long double qm = tFireCase::CalculateUnwettedqm(kappa, rho, F, alpha, A);
    const long double W = 0.1406L * std::sqrt(M * p * cPsiPerBar) * A * cFt2PerM2 *
                          std::pow((TWall - T) * 1.8L, 1.25L) /
                          std::pow((T + 273.15L) * 1.8L, 1.1506L);
    EXPECT_NEAR(qm / (W * cKgPerLb), 1, 1e-4);
    EXPECT_FALSE(IsAvail(tFireCase::CalculateUnwettedqm(kappa, NA(), F, alpha, A)));
    EXPECT_FALSE(IsAvail(tFireCase::CalculateUnwettedqm(kappa, rho, F, alpha, NA())));
}

TEST(tFireCase, EngineComputesLazilyAndKeepsOverruledResults) {
    tFireCase fc;
    int changes = 0;
    fc.OnResultsChange = [&](QObject*) { ++changes; };
    fc.SetFireSizingMethod(fsmWetted);
    fc.SetTankshape(tsCylindrical);
    fc.SetCylEnds(ceFlat);
    fc.SetOrientation(orVertical);
    fc.SetficaLs(6);
    fc.SetficaD(2);
    fc.SetficaH(0);
    fc.SetficaF(3);
    fc.SetInsulation(inBare);
    fc.SetGoodDrainage(true);
    fc.SetdHvp(400);
    const int afterInputs = changes;
    fc.SetficaF(3 * (1 + 1e-15L)); // equal to the digits compared
    EXPECT_EQ(changes, afterInputs);

    const long double A = cPi * 2 * 3 + cPi;
    EXPECT_NEAR(fc.GetWettedArea(), A, 1e-12);
    EXPECT_NEAR(fc.GetficaQm(), 155497.51020899L * std::pow(A, 0.82L) / 400, 1e-6);
    fc.SetInsulation(inEarthCovered);
    EXPECT_NEAR(fc.GetficaQ(), 0.03L * 155497.51020899L * std::pow(A, 0.82L), 1e-6);
    fc.SetInsulation(inBelowGrade);
    EXPECT_EQ(fc.GetficaQ(), 0);
    fc.SetInsulation(inBare);
    fc.SetdHvp(0);
    EXPECT_FALSE(IsAvail(fc.GetficaQm()));
    fc.SetdHvp(400);

    // An overruled area stands through changes of the vessel and feeds the load.
    fc.SetWettedArea(100, true);
    fc.SetficaD(3);
    EXPECT_EQ(fc.GetWettedArea(), 100);
    EXPECT_NEAR(fc.GetficaQm(), 6787713.0L / 400, 0.01L);
    fc.SetEnvFactor(0.5L, true);
    EXPECT_NEAR(fc.GetficaQ(), 0.5L * 6787713.0L, 1);
    // Released, they are computed again.
    fc.SetWettedArea(0, false);
    fc.SetEnvFactor(0, false);
    EXPECT_NEAR(fc.GetWettedArea(), cPi * 3 * 3 + cPi * 9 / 4, 1e-12);
    EXPECT_EQ(fc.GetEnvFactor(), 1);

    // The wetted method keeps the temperature it is given.
    fc.SetpOperate(5);
    fc.Setp(10);
    fc.SettOperate(20);
    fc.SetT(150, true);
    EXPECT_EQ(fc.GetT(), 150);
}

TEST(tFireCase, EngineUnwettedMethod) {
    tFireCase fc;
    fc.SetFireSizingMethod(fsmUnwetted);
    fc.SetTankshape(tsSpherical);
    fc.SetficaD(3);
    fc.SetKappa(1.4L);
    fc.SetAlpha(0.975L);
    fc.SetRho(9);
    fc.SetTWall(593);
    fc.SettOperate(20);
    fc.SetpOperate(5);
    fc.Setp(10);
    const long double T = (20 + 273.15L) * 2 - 273.15L;
    EXPECT_NEAR(fc.GetT(), T, 1e-12);
    const long double F = tFireCase::CalculateficaSizingFactor(1.4L, T, 593, 0.975L);
    EXPECT_NEAR(fc.GetficaSizingFactor(), F, 1e-15);
    EXPECT_NEAR(fc.GetficaQm(), tFireCase::CalculateUnwettedqm(1.4L, 9, F, 0.975L, cPi * 9), 1e-9);
    // A hotter gas than the wall allows the fallback factor.
    fc.Setp(40);
    EXPECT_EQ(fc.GetficaSizingFactor(), 0.045L);
    // An overruled sizing factor stands.
    fc.SetficaSizingFactor(0.02L, true);
    fc.SetTWall(700);
    EXPECT_EQ(fc.GetficaSizingFactor(), 0.02L);
    // An entered temperature stands against the pressures.
    fc.SetT(50, true);
    fc.Setp(12);
    EXPECT_EQ(fc.GetT(), 50);
}

} // namespace uFireCaseReliefLoadTest
