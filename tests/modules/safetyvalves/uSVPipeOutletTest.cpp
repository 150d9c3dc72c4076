#include "modules/safetyvalves/uSVPipe.h"

#include "base/declarations/MathUtil.h"
#include "core/framework/UBasicCalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <numbers>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSVPipeOutletTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr Extended cPi = std::numbers::pi_v<Extended>;
constexpr Extended cRs = 8314.4621L / 28.96L; // J/(kg·K) of air
constexpr Extended cT0 = 293.15L;

void ExpectRelative(Extended actual, Extended expected, Extended tolerance) {
    ASSERT_TRUE(IsAvail(actual)) << "expected " << double(expected);
    EXPECT_NEAR(double(actual / expected), 1.0, double(tolerance))
        << double(actual) << " vs " << double(expected);
}

Extended Area(Extended Dmm) {
    return cPi * Dmm * Dmm / 4 / 1E6L;
}

// Static pressure in bar of an air flow of mass flow qm (kg/s) through A (m²)
// at Mach Ma with the stagnation temperature cT0: ṁ = p·A·Ma·√(κ/(R·T)),
// T = T0/(1 + 0.2·Ma²).
Extended PressureAt(Extended qm, Extended Ma, Extended A) {
    const Extended T = cT0 / (1 + 0.2L * Ma * Ma);
    return qm / (A * Ma * std::sqrt(1.4L / (cRs * T))) / 1E5L;
}

// Velocity in m/s at Mach Ma.
Extended VelocityAt(Extended Ma) {
    return Ma * std::sqrt(1.4L * cRs * cT0 / (1 + 0.2L * Ma * Ma));
}

// 10 kg/s of air at 20 °C stagnation temperature discharged into a 100 mm
// section to 1 bar: the exit chokes (Mach 1 needs 2.84983 bar).
void AirOutlet(tDischargePipe& p, Extended D1 = 100) {
    p.SetUsePipe(true);
    p.SetCalculatedPhase(cpGas);
    p.SetQmmax(36000);
    p.Sett0(20);
    p.Sett1(20);
    p.SetkappaM(1.4L);
    p.Setm(28.96L);
    p.Setpu(1);
    p.SetD2(100);
    p.SetD1(D1);
    p.Setrho2(1.19L);
    p.SetetaM(1.8E-5L);
    p.Setk(0.05L);
    p.Setl(0);
    p.Setdpmax(5);
}

// Water discharged by a valve of 40 mm flow diameter into an 80 mm pipe.
void WaterOutlet(tDischargePipe& p) {
    p.SetUsePipe(true);
    p.SetCalculatedPhase(cpLiquid);
    p.SetQmmax(180000);
    p.SetAlphaW(0.6L);
    p.Setd0(40);
    p.SetD1(65);
    p.SetD2(80);
    p.Setp1(11);
    p.Setpu(1);
    p.Setrho1(998);
    p.Setrho2(998);
    p.SetetaM(1E-3L);
    p.Setk(0.05L);
    p.Setl(20);
    p.SetZetaI(3);
    p.Setdpmax(1.5L);
}

} // namespace

// The exit state: the pressure at the far end unless the flow would pass
// Mach 1 there, then Mach 1 at the critical pressure p* = ṁ/A·√(R·T*/κ),
// T* = 2·T0/(κ + 1).
TEST(DischargePipe, ChokedExitIsAtMachOneAndTheCriticalPressure) {
    tDischargePipe p;
    AirOutlet(p);
    EXPECT_EQ(p.GetMa2(), 1);
    const Extended pStar = 10 / Area(100) * std::sqrt(cRs * cT0 / 1.2L / 1.4L) / 1E5L;
    ExpectRelative(p.Getp2i(), pStar, 1E-12L);
    EXPECT_GT(p.Getp2i(), p.Getpu());
    // T* at the exit.
    ExpectRelative(p.Gett2i() + 273.15L, cT0 / 1.2L, 1E-15L);
    // No temperature below the lowest one the section may report.
    p.Settt(0);
    EXPECT_EQ(p.Gett2i(), 0);
    p.Settt(-40);
    ExpectRelative(p.Gett2i() + 273.15L, cT0 / 1.2L, 1E-15L);

    // A quarter of the flow leaves subsonic at the far end's pressure.
    p.SetQmmax(9000);
    EXPECT_LT(p.GetMa2(), 1);
    EXPECT_EQ(p.Getp2i(), 1);
    ExpectRelative(PressureAt(2.5L, p.GetMa2(), Area(100)), 1, 1E-12L);
}

TEST(DischargePipe, CompressibilityDefaultsToOneAndPercentageToTheOutletShare) {
    tDischargePipe p;
    AirOutlet(p);
    EXPECT_EQ(p.Getz(), 1);
    const Extended p2iIdeal = p.Getp2i();
    p.Setz(1);
    EXPECT_EQ(p.Getp2i(), p2iIdeal);
    // The critical pressure grows with √Z.
    p.Setz(0.81L);
    ExpectRelative(p.Getp2i(), p2iIdeal * 0.9L, 1E-12L);

    EXPECT_EQ(p.GetdpProcent(), 15);
    p.SetdpProcent(10);
    EXPECT_EQ(p.GetdpProcent(), 10);
}

// Fanno flow of air (κ 1.4) with the table values of 4f·L*/D, p/p* and T/T*
// (J. D. Anderson, Modern Compressible Flow, Table A.4): a section of that
// resistance ahead of a choked exit has the table's Mach number at its
// entry; without an expansion the valve outlet is at p/p*·p*.
TEST(DischargePipe, GasLossOfAChokedSectionFollowsTheFannoTable) {
    struct Row {
        Extended Ma, fLD, pRatio, TRatio;
    };
    const Row rows[] = {{0.3L, 5.2993L, 3.6191L, 1.1788L},
                        {0.5L, 1.06906L, 2.1381L, 1.1429L},
                        {0.8L, 0.07229L, 1.2893L, 1.0638L}};
    // One section whose fittings change from row to row.
    tDischargePipe p;
    AirOutlet(p);
    for (const Row& r : rows) {
        p.SetZetaI(UBasicCalculation::ZetaFriedel(r.Ma, 1, 1.4L));
        ExpectRelative(p.GetZetaI(), r.fLD, 1E-4L);
        ExpectRelative(p.GetMaE(), r.Ma, 1E-3L);
        ExpectRelative(p.GetMa1(), r.Ma, 1E-3L);
        const Extended pStar = p.Getp2i();
        // dp is the valve outlet's pressure above the far end's.
        ExpectRelative(p.Getdp() + 1, r.pRatio * pStar, 1E-4L);
        ExpectRelative(p.Getp1i(), r.pRatio * pStar, 1E-4L);
        ExpectRelative(p.GetpEi(), r.pRatio * pStar, 1E-4L);
        ExpectRelative((p.GettEi() + 273.15L) / (p.Gett2i() + 273.15L), r.TRatio, 1E-4L);
        EXPECT_NEAR(double(p.GetdpE()), 0, 1E-9);
    }
}

// The allowed resistance is the Fanno resistance from the entry Mach number
// at which the valve outlet reaches pu + dpmax to the exit.
TEST(DischargePipe, GasAllowedResistanceFollowsTheFannoTable) {
    for (Extended D1 : {Extended(100), NA()}) {
        for (const auto& [Ma, fLD, pRatio] :
             {std::tuple{0.3L, 5.2993L, 3.6190575L}, std::tuple{0.5L, 1.06906L, 2.1380899L}}) {
            tDischargePipe p;
            AirOutlet(p, D1);
            p.Setdpmax(pRatio * p.Getp2i() - 1);
            ExpectRelative(p.GetzetaZ(), fLD, 1E-4L);
        }
    }
}

TEST(DischargePipe, GasLossNeedsAValveOutletBelowTwiceThePipeArea) {
    struct Case {
        Extended D1;
        bool known;
    };
    const Case cases[] = {
        {NA(), false}, {141.5L, false}, {150, false}, {141.3L, true}, {100, true}};
    for (const Case& c : cases) {
        tDischargePipe p;
        AirOutlet(p, c.D1);
        p.SetZetaI(2);
        EXPECT_EQ(IsAvail(p.Getdp()), c.known) << double(c.D1);
        EXPECT_EQ(IsAvail(p.GetMa1()), c.known) << double(c.D1);
        EXPECT_EQ(IsAvail(p.GetMaE()), c.known) << double(c.D1);
    }
}

// Behind a valve outlet narrower than the pipe the flow expands suddenly:
// mass, stagnation temperature and momentum hold across the step, the
// pressure of the narrow jet acting on the whole area,
// p1·A2 + ṁ·v1 = pE·A2 + ṁ·vE.
TEST(DischargePipe, SuddenExpansionKeepsTheMomentumBalance) {
    tDischargePipe p;
    AirOutlet(p, 80);
    p.SetZetaI(6);
    const Extended Ma1 = p.GetMa1(), MaE = p.GetMaE();
    ASSERT_TRUE(IsAvail(Ma1) && IsAvail(MaE));
    EXPECT_GT(Ma1, MaE);
    const Extended p1 = (p.Getdp() + 1) * 1E5L, pE = p.GetpEi() * 1E5L;
    ExpectRelative(p1 * Area(100) + 10 * VelocityAt(Ma1), pE * Area(100) + 10 * VelocityAt(MaE),
                   1E-9L);
    // The valve outlet's pressure belongs to the flow at Ma1 in its own area.
    ExpectRelative(p1 / 1E5L, PressureAt(10, Ma1, Area(80)), 1E-9L);
    // The expansion's loss is the drop from the valve outlet to the entry.
    ExpectRelative(p.GetdpE(), p.Getp1i() - p.GetpEi(), 1E-15L);
}

// A short section behind a narrow valve outlet: the pressure the expansion
// gives at the valve outlet is below the exit pressure, so the valve outlet
// is taken at the exit pressure, with the Mach number of that pressure.
TEST(DischargePipe, ValveOutletBelowTheExitPressureIsLiftedToIt) {
    tDischargePipe p;
    AirOutlet(p, 75);
    p.SetQmmax(4500);
    p.SetZetaI(0.01L);
    ASSERT_LT(p.GetMa2(), 1);
    EXPECT_EQ(p.Getdp(), 0);
    const Extended Ma1 = p.GetMa1();
    ExpectRelative(PressureAt(1.25L, Ma1, Area(75)), p.Getp2i(), 1E-12L);
    EXPECT_GT(Ma1, p.GetMaE());
}

// The secant may settle on the supersonic root of the Fanno resistance; the
// entry Mach number is then limited to 1.
TEST(DischargePipe, EntryMachNumberAboveOneIsLimitedToOne) {
    const Extended A = cPi * 2500;
    Extended dp, Ma1, MaE;
    // The resistance of Mach 2 to Mach 1, started from above Mach 1.
    // Start values at Mach 1.8 and 9.
    const Extended zeta = UBasicCalculation::ZetaFriedel(2, 1, 1.4L);
    const Extended pStar = PressureAt(10, 1, Area(100));
    tDischargePipe::CalculatedpGas(dp, Ma1, MaE, pStar, 1, 1, 1.4L, 28.96L, NA(), 20, 36000, A, A,
                                   zeta, 0, zeta, pStar * (1 / 1.8L - 1));
    EXPECT_EQ(MaE, 1);
    EXPECT_NEAR(double(Ma1), 1, 1E-9);
    ExpectRelative(dp + 1, pStar, 1E-12L);
}

TEST(DischargePipe, OverruledLossGivesTheMachNumberAtItsPressure) {
    tDischargePipe p;
    AirOutlet(p);
    p.SetZetaI(2);
    ASSERT_TRUE(IsAvail(p.GetMaE()));
    p.Setdp(7, true);
    EXPECT_EQ(p.Getdp(), 7);
    EXPECT_TRUE(IsNA(p.GetMaE()));
    ExpectRelative(PressureAt(10, p.GetMa1(), Area(100)), 8, 1E-12L);
    p.Setdp(0, false);
    EXPECT_TRUE(IsAvail(p.GetMaE()));
    EXPECT_NE(p.Getdp(), 7);
}

// Without the pipe nothing of its flow is known; taking it into account
// again computes it.
TEST(DischargePipe, WithoutThePipeLossMachNumbersAndEntryPressureAreUnknown) {
    tDischargePipe p;
    AirOutlet(p);
    p.SetZetaI(2);
    const Extended dp = p.Getdp(), Ma1 = p.GetMa1(), MaE = p.GetMaE(), pEi = p.GetpEi();
    ASSERT_TRUE(IsAvail(dp) && IsAvail(Ma1) && IsAvail(MaE) && IsAvail(pEi));
    p.SetUsePipe(false);
    EXPECT_TRUE(IsNA(p.Getdp()));
    EXPECT_TRUE(IsNA(p.GetMa1()));
    EXPECT_TRUE(IsNA(p.GetMaE()));
    EXPECT_TRUE(IsNA(p.GetpEi()));
    p.SetUsePipe(true);
    EXPECT_EQ(p.GetMaE(), MaE);
    EXPECT_EQ(p.GetMa1(), Ma1);
    EXPECT_EQ(p.GetpEi(), pEi);
    EXPECT_EQ(p.Getdp(), dp);
}

// Values of the exit state follow the far end's pressure and the
// stagnation temperature after a first read.
TEST(DischargePipe, ExitStateFollowsItsInputs) {
    tDischargePipe p;
    AirOutlet(p);
    const Extended p2i = p.Getp2i();
    // A hotter gas needs more pressure for the same flow: p* grows with √T0.
    p.Sett0(100);
    ExpectRelative(p.Getp2i(), p2i * std::sqrt(373.15L / cT0), 1E-12L);
    p.Setpu(4);
    EXPECT_EQ(p.Getp2i(), 4);
    EXPECT_LT(p.GetMa2(), 1);
}

TEST(DischargePipe, SaturatedOrTwoPhaseMediumGivesNoResults) {
    for (teCalculatedPhase phase : {cpSaturated, cpZweiPhasig, cpSolid, cpUndef}) {
        tDischargePipe p;
        AirOutlet(p);
        p.SetZetaI(2);
        p.SetCalculatedPhase(phase);
        EXPECT_TRUE(IsNA(p.Getdp())) << int(phase);
        EXPECT_TRUE(IsNA(p.GetzetaZ())) << int(phase);
        EXPECT_TRUE(IsNA(p.GetMa1())) << int(phase);
        EXPECT_TRUE(IsNA(p.GetMaE())) << int(phase);
        EXPECT_TRUE(IsNA(p.GetMa2())) << int(phase);
        EXPECT_TRUE(IsNA(p.GetpEi())) << int(phase);
    }
}

// The liquid balance: the valve discharges ṁ = (αX/0.9)·A0·√(2·ρ·(p1 − pEi))
// at its certified coefficient, and the pipe's resistance takes
// pEi − p2i = ζ·ρ·u²/2 for that flow; the expansion into the pipe adds the
// Borda–Carnot loss (1 − A1/A2)²·ρ·v1²/2 for the engine's flow.
TEST(DischargePipe, LiquidEntryPressureBalancesValveAndPipe) {
    tDischargePipe p;
    WaterOutlet(p);
    const Extended pEi = p.GetpEi();
    const Extended zeta = p.GetzetaL() + 3;
    const Extended qm = 0.6L / 0.9L * Area(40) * std::sqrt(2 * 998 * (11 - pEi) * 1E5L);
    const Extended u = qm / (998 * Area(80));
    ExpectRelative((pEi - 1) * 1E5L, zeta * 998 * u * u / 2, 1E-12L);

    const Extended v1 = 50 / (998 * Area(65));
    const Extended ratio = 1 - (65.0L * 65) / (80.0L * 80);
    ExpectRelative(p.GetdpE(), ratio * ratio * 998 * v1 * v1 / 2 / 1E5L, 1E-7L);
    ExpectRelative(p.Getdp(), pEi - 1 + p.GetdpE(), 1E-15L);
    EXPECT_EQ(p.Getp2i(), 1);
    EXPECT_TRUE(IsNA(p.GetMa2()));

    // The allowed resistance leaves the expansion's loss out of the
    // allowed loss.
    const Extended uZ = p.GetuZ();
    ExpectRelative(p.GetzetaZ(), (1.5L - p.GetdpE()) * 1E5L / (uZ * uZ * 0.5L * 998), 1E-15L);
}

TEST(DischargePipe, LiquidWithoutPipeResistanceHasNoLoss) {
    tDischargePipe p;
    WaterOutlet(p);
    p.Setl(NA());
    EXPECT_TRUE(IsNA(p.GetzetaL()));
    EXPECT_TRUE(IsNA(p.Getdp()));
    EXPECT_TRUE(IsNA(p.GetpEi()));
}

// A flashing liquid is taken at the upstream density, also when that
// changes after a read.
TEST(DischargePipe, FlashingLiquidUsesTheUpstreamDensity) {
    tDischargePipe p;
    WaterOutlet(p);
    p.Setrho2(600);
    EXPECT_EQ(p.GetrhoM(), 600);
    p.SetFlashing(true);
    EXPECT_EQ(p.GetrhoM(), 998);
    p.Setrho1(950);
    EXPECT_EQ(p.GetrhoM(), 950);
    p.SetFlashing(false);
    p.Setrho2(NA());
    EXPECT_EQ(p.GetrhoM(), 950);
}

// The gas mean density moves the reference density to the mean
// temperature and pressure of the section, each only when known.
TEST(DischargePipe, GasMeanDensityFollowsTheMeanState) {
    struct Case {
        Extended tRef, tEi, t2i, pRef, p1i, p2i, rho;
    };
    const Case cases[] = {
        {20, 0, -20, 2, 3, 2, 10 * 293.15L / 263.15L * 1.25L},
        {20, NA(), -20, 2, 3, 2, 12.5L},
        {NA(), 0, -20, 2, 3, 1, 10},
        {20, 0, -20, 2, NA(), 1, 10 * 293.15L / 263.15L},
        {20, 0, -20, NA(), 3, 1, 10 * 293.15L / 263.15L},
    };
    for (const Case& c : cases)
        ExpectRelative(
            tDischargePipe::CalculateRhoM(10, c.tRef, c.tEi, c.t2i, c.pRef, c.p1i, c.p2i), c.rho,
            1E-15L);
    EXPECT_TRUE(IsNA(tDischargePipe::CalculateRhoM(NA(), 20, 0, -20, 2, 3, 1)));

    // The downstream state is the reference while its density is known,
    // else the upstream one.
    tDischargePipe p;
    AirOutlet(p);
    EXPECT_EQ(p.GetrhoM(), 1.19L);
    p.Setrho1(11.7L);
    p.Setrho2(NA());
    p.Sett1(NA());
    EXPECT_EQ(p.GetrhoM(), 11.7L);
}

// A target the valve outlet cannot reach within the steps leaves the
// allowed resistance undefined; a target the expansion alone exceeds is
// reported as no resistance.
TEST(DischargePipe, GasAllowedResistanceAtTheEndsOfItsRange) {
    const Extended A2 = cPi * 2500;
    // A target pressure below zero is never reached.
    EXPECT_TRUE(IsNA(
        tDischargePipe::CalculateZetaZGas(1, 1, 0.3L, -2, 28.96L, NA(), 20, 9000, A2, A2, 1.4L)));
    tDischargePipe p;
    AirOutlet(p, 75);
    p.SetQmmax(9000);
    p.Setdpmax(0.001L);
    EXPECT_EQ(p.GetzetaZ(), 0);
    p.Setdpmax(0.5L);
    EXPECT_GT(p.GetzetaZ(), 0);
}

// Without an entered molar mass the ideal gas gives it, from the downstream
// state while that is complete, else from the upstream one; the exit state
// follows a change of either (p* falls with √M).
TEST(DischargePipe, MolarMassFromTheIdealGasFollowsTheStates) {
    tDischargePipe p;
    AirOutlet(p);
    p.Setm(NA());
    p.Sett2(20);
    p.Setp2(1);
    p.Setrho2(1.19L);
    const Extended M = 293.15L * 1.19L * 8314.4621L / 1E5L;
    ExpectRelative(p.GetM(), M, 1E-15L);
    const Extended p2i = p.Getp2i();
    p.Setrho2(4.76L);
    ExpectRelative(p.GetM(), 4 * M, 1E-15L);
    ExpectRelative(p.Getp2i(), p2i / 2, 1E-12L);

    p.Setp2(NA());
    p.Sett1(100);
    p.Setp1(5);
    p.Setrho1(4.76L);
    ExpectRelative(p.GetM(), 373.15L * 4.76L * 8314.4621L / 5E5L, 1E-15L);
    ExpectRelative(p.Getp2i(), p2i * std::sqrt(M / p.GetM()), 1E-12L);
}

// The mean density of a gas section follows its entry temperature, which
// comes from the section's loss; the loss needs the friction factor. Read
// in any order, the results are those of one consistent state, and none
// stays undefined because it was first asked for in the middle of another.
TEST(DischargePipe, GasResultsDoNotDependOnTheOrderTheyAreRead) {
    const auto section = [](tDischargePipe& p) {
        AirOutlet(p, 80);
        p.SetQmmax(9000);
        p.Setl(20);
        p.SetZetaI(1);
        p.Sett2(15);
    };
    tDischargePipe lossFirst;
    section(lossFirst);
    ASSERT_TRUE(IsAvail(lossFirst.Getdp()));
    ASSERT_TRUE(IsAvail(lossFirst.GetrhoM()));
    // The results read first, each on a fresh section.
    using TRead = Extended (tDischargePipe::*)();
    const TRead firstReads[] = {&tDischargePipe::GetrhoM, &tDischargePipe::GetMaE,
                                &tDischargePipe::GetpEi, &tDischargePipe::GettEi};
    for (size_t first = 0; first < std::size(firstReads); ++first) {
        SCOPED_TRACE(first);
        tDischargePipe p;
        section(p);
        (p.*firstReads[first])();
        ExpectRelative(p.GetzetaL(), lossFirst.GetzetaL(), 1E-12L);
        ExpectRelative(p.GetMaE(), lossFirst.GetMaE(), 1E-9L);
        ExpectRelative(p.GetpEi(), lossFirst.GetpEi(), 1E-9L);
        ExpectRelative(p.Getdp(), lossFirst.Getdp(), 1E-9L);
        ExpectRelative(p.GetrhoM(), lossFirst.GetrhoM(), 1E-9L);
    }
}

} // namespace uSVPipeOutletTest
