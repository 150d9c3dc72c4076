// The actuator-force engine: the factors and constants, the closed-position
// pressures, a worked valve computed by hand from F = p·A with
// 1 bar = 0.1 N/mm², the design cases, and what a change invalidates.
#include "modules/actuatorforces/UActuator.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UActuatorTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

constexpr double cTol = 1e-6;

// The worked valve: unbalanced straight-through, PTFE single packing,
// class IV, no bellows, Ds 50 mm, dst 16 mm, hp 40 mm, PN 40, closed 17/1 bar,
// open 10/6 bar, dp0 10 bar.
void WorkedValve(tActuator& a, teCvInwardFlow Flow) {
    a.SetInwardFlow(Flow);
    a.SetPackungsmaterial(pmPTFE);
    a.SetPackungstyp(ptEinfach);
    a.SetSeatSealing(sdClassIV);
    a.SetDs(50);
    a.Setdst(16);
    a.Sethp(40);
    a.Setpn(40);
    a.Setp1a(17);
    a.Setp2a(1);
    a.Setp1_100(10);
    a.Setp2_100(6);
    a.Setdp0(10);
}

// Reads every result, so that all of them are valid.
void ReadAll(tActuator& a) {
    a.GetMy(), a.GetfS(), a.GetKa(), a.GetFRS(), a.GetFD(), a.GetFRD(), a.GetfM0(), a.GetfM100();
    a.GetFF0(), a.GetFF100(), a.Getfs0(), a.Getfs100(), a.Getfo0(), a.Getfo100(), a.Getfdelta();
}

const std::vector<int32_t> cResults = {tActuator::ciMy,    tActuator::cifS,    tActuator::ciKa,
                                       tActuator::ciFRS,   tActuator::ciFD,    tActuator::ciFRD,
                                       tActuator::cifM0,   tActuator::cifM100, tActuator::ciFF0,
                                       tActuator::ciFF100, tActuator::cifs0,   tActuator::cifs100,
                                       tActuator::cifo0,   tActuator::cifo100, tActuator::cifdelta};

} // namespace

TEST(UActuator, FactorsAndConstant) {
    EXPECT_NEAR(double(tActuator::K), 0.0785398163397448, 1e-16);
    EXPECT_NEAR(double(tActuator::K), std::numbers::pi / 4 * 0.1, 1e-17);
    Extended r = 0;
    const struct {
        tePackungsmaterial Material;
        double My, FRDPerMm;
    } materials[] = {{pmPTFE, 0.05, 15}, {pmGP, 0.1, 25}, {tePackungsmaterial(7), 0.1, 25}};
    for (const auto& c : materials) {
        tActuator::CalculateMy(r, c.Material);
        EXPECT_NEAR(double(r), c.My, 1e-18) << int(c.Material);
        tActuator::CalculateFRD(r, 20, c.Material);
        EXPECT_NEAR(double(r), 20 * c.FRDPerMm, 1e-15) << int(c.Material);
    }
    tActuator::CalculateFRD(r, NA(), pmPTFE);
    EXPECT_FALSE(IsAvail(r));
    const struct {
        teSeatSealing Class;
        double fS;
    } classes[] = {{sdClassIV, 5},  {sdClassV, 15}, {sdClassVI, 7},
                   {sdClassIII, 3}, {sdClassII, 3}, {teSeatSealing(9), 5}};
    for (const auto& c : classes) {
        tActuator::CalculatefS(r, c.Class);
        EXPECT_EQ(double(r), c.fS) << int(c.Class);
    }
    const struct {
        tePackungstyp Type;
        double Ka;
    } types[] = {{ptEinfach, 0.15}, {ptDoppelt, 0.3}, {tePackungstyp(4), 0.3}};
    for (const auto& c : types) {
        tActuator::CalculateKa(r, c.Type);
        EXPECT_NEAR(double(r), c.Ka, 1e-18) << int(c.Type);
    }
}

TEST(UActuator, ClosedPressuresFromTheDifferentialPressure) {
    tActuator a;
    WorkedValve(a, ifOpening);
    a.SetEnterP1P2dP(epDp);
    a.Setdpa(5);
    EXPECT_EQ(double(a.Getp1a()), 6);
    EXPECT_EQ(double(a.Getp2a()), 1);
    EXPECT_TRUE(IsAvail(a.GetfM0()));
    for (Extended dpa : {Extended(0), NA()}) {
        a.Setdpa(dpa);
        a.SetFaltenbalg(true);
        a.Setdf(30);
        EXPECT_FALSE(IsAvail(a.Getp1a()));
        EXPECT_FALSE(IsAvail(a.Getp2a()));
        EXPECT_FALSE(IsAvail(a.GetfM0()));
        EXPECT_FALSE(IsAvail(a.GetFF0()));
        EXPECT_FALSE(IsAvail(a.Getfs0()));
        EXPECT_FALSE(IsAvail(a.Getfo0()));
        // The open position does not depend on them.
        EXPECT_TRUE(IsAvail(a.Getfs100()));
        // Without bellows there is no bellows force, whatever is missing.
        a.SetFaltenbalg(false);
        a.Setdf(NA());
        EXPECT_EQ(double(a.GetFF0()), 0);
        EXPECT_EQ(double(a.GetFF100()), 0);
    }
    // Given as inlet and outlet pressure, the stored values count again.
    a.SetEnterP1P2dP(epP1P2);
    EXPECT_EQ(double(a.Getp1a()), 17);
    EXPECT_NEAR(double(a.GetfM0()), 3141.592654, cTol);
}

TEST(UActuator, WorkedValveFlowToOpen) {
    tActuator a;
    WorkedValve(a, ifOpening);
    EXPECT_TRUE(a.FTO());
    EXPECT_NEAR(double(a.GetFRS()), 912, cTol);
    EXPECT_NEAR(double(a.GetFD()), 785.398163, cTol);
    EXPECT_NEAR(double(a.GetfM0()), 3141.592654, cTol);
    EXPECT_NEAR(double(a.GetfM100()), 885.929128, cTol);
    EXPECT_NEAR(double(a.Getfs0()), 4838.990817, cTol);
    EXPECT_NEAR(double(a.Getfs100()), 1797.929128, cTol);
    // A medium force that opens does not reduce the opening forces.
    EXPECT_NEAR(double(a.Getfo0()), 912, cTol);
    EXPECT_NEAR(double(a.Getfo100()), 912, cTol);
    EXPECT_FALSE(IsAvail(a.Getfdelta()));
    EXPECT_EQ(double(a.GetFF0()), 0);
}

TEST(UActuator, WorkedValveFlowToClose) {
    tActuator a;
    WorkedValve(a, ifClosing);
    EXPECT_FALSE(a.FTO());
    EXPECT_NEAR(double(a.GetFRS()), 912, cTol);
    EXPECT_NEAR(double(a.GetFD()), 785.398163, cTol);
    EXPECT_NEAR(double(a.GetfM0()), 2819.893566, cTol);
    EXPECT_NEAR(double(a.Getfs0()), 1697.398163, cTol);
    EXPECT_NEAR(double(a.Getfs100()), 912, cTol);
    EXPECT_NEAR(double(a.Getfo0()), 3731.893566, cTol);
    EXPECT_NEAR(double(a.Getfo100()), 1516.442427, cTol);
    EXPECT_NEAR(double(a.Getfdelta()), 2819.893566, cTol);
    // With a bellows of 30 mm the closed inlet pressure acts on its ring.
    a.SetFaltenbalg(true);
    a.Setdf(30);
    EXPECT_NEAR(double(a.GetFF0()), 809.274268, cTol);
    EXPECT_NEAR(double(a.Getfs0()), 1697.398163 + 809.274268, cTol);
    // The motor drive and a balanced plug have no positioning force here.
    a.SetMotorantrieb(true);
    EXPECT_FALSE(IsAvail(a.Getfdelta()));
    a.SetMotorantrieb(false);
    EXPECT_NEAR(double(a.Getfdelta()), 2819.893566, cTol);
}

TEST(UActuator, BalancedPlugNeedsASleeveAroundTheSeat) {
    tActuator a;
    WorkedValve(a, ifOpening);
    a.SetDruckentlastung(true);
    a.Setdk(52);
    // FTO: K·[(p2 − p1)·(dk² − Ds²) + (p1 − 1)·dst²] with 17/1 bar.
    const double ring = 52.0 * 52 - 2500;
    EXPECT_NEAR(double(a.GetfM0()), 0.0785398163397448 * ((1 - 17) * ring + 16 * 256.0), cTol);
    EXPECT_NEAR(double(a.GetFRD()), 52 * 15, cTol);
    EXPECT_TRUE(IsAvail(a.Getfs0()));
    const struct {
        Extended Ds, dst, dk;
    } cases[] = {{50, 16, 49.9L}, {50, 50, 60}, {50, 51, 60}, {50, 16, NA()}};
    for (const auto& c : cases) {
        a.SetDs(c.Ds);
        a.Setdst(c.dst);
        a.Setdk(c.dk);
        for (Extended v :
             {a.GetfM0(), a.GetfM100(), a.Getfs0(), a.Getfs100(), a.Getfo0(), a.Getfo100()})
            EXPECT_FALSE(IsAvail(v)) << double(c.Ds) << " " << double(c.dst) << " " << double(c.dk);
    }
}

TEST(UActuator, MixingAndDivertingValvesSumWithoutClamps) {
    // A negative bellows force and a medium force of either sign stand.
    const Extended fM0 = -300, fM100 = 200, FRS = 900, FRD = 50, FD = 700, FF = -80;
    for (teVentilAusfuehrung va : {vaMischventil, vaVerteilventil}) {
        for (bool balanced : {false, true}) {
            for (bool fto : {false, true}) {
                Extended r;
                tActuator::Calculatefs0(r, balanced, fto, va, fM0, fM100, FRS, FRD, FD, FF);
                EXPECT_EQ(double(r), double(fM0 - fM100 + FRS + FD + FF));
                tActuator::Calculatefs100(r, balanced, fto, va, fM0, fM100, FRS, FRD, FF);
                EXPECT_EQ(double(r), double(fM100 - fM0 + FRS + FF));
                tActuator::Calculatefo0(r, balanced, fto, va, fM0, fM100, FRS, FRD, FF);
                EXPECT_EQ(double(r), double(fM100 - fM0 + FRS - FF));
                tActuator::Calculatefo100(r, balanced, fto, va, fM0, fM100, FRS, FRD, FD, FF);
                EXPECT_EQ(double(r), double(fM0 - fM100 + FRS + FD - FF));
            }
        }
    }
    // The straight-through valve drops the negative bellows force and, with
    // flow to close, the medium force that closes.
    Extended r;
    tActuator::Calculatefs0(r, false, false, vaDurchgang, fM0, fM100, FRS, FRD, FD, FF);
    EXPECT_EQ(double(r), double(FRS + FD - fM0));
    tActuator::Calculatefs0(r, false, true, vaDurchgang, fM0, fM100, FRS, FRD, FD, FF);
    EXPECT_EQ(double(r), double(FRS + FD));
    tActuator::Calculatefs0(r, true, true, teVentilAusfuehrung(5), fM0, fM100, FRS, FRD, FD, FF);
    EXPECT_FALSE(IsAvail(r));
    // The bellows pressure of each design.
    const struct {
        teVentilAusfuehrung va;
        bool balanced, fto;
        double p;
    } bellows[] = {{vaDurchgang, false, false, 17},  {vaDurchgang, true, true, 17},
                   {vaDurchgang, false, true, 1},    {vaDurchgang, true, false, 1},
                   {vaMischventil, false, true, 17}, {vaVerteilventil, false, false, 1}};
    for (const auto& c : bellows) {
        tActuator::Calculateff(r, true, c.balanced, c.fto, c.va, 16, 30, 17, 1);
        EXPECT_NEAR(double(r), 0.0785398163397448 * 644 * (c.p - 1), cTol) << int(c.va);
    }
    tActuator::Calculateff(r, true, false, false, teVentilAusfuehrung(5), 16, 30, 17, 1);
    EXPECT_FALSE(IsAvail(r));
}

TEST(UActuator, OverflowGivesTheUndefinedValue) {
    Extended r = 1;
    tActuator::CalculateFM(r, false, true, 1e3000L, 16, 0, 17, 1);
    EXPECT_FALSE(IsAvail(r));
    tActuator::CalculateFRS(r, 1e3000L, 1e3000L, 40, 0.05L, 0.15L);
    EXPECT_FALSE(IsAvail(r));
    tActuator a;
    WorkedValve(a, ifClosing);
    a.SetDs(1e3000L);
    EXPECT_FALSE(IsAvail(a.GetfM0()));
    EXPECT_FALSE(IsAvail(a.Getfs0()));
}

TEST(UActuator, SeatSealingInvalidatesExactlyItsDependants) {
    tActuator a;
    WorkedValve(a, ifClosing);
    ReadAll(a);
    for (int32_t i : cResults)
        EXPECT_TRUE(a.CalcSet().GetValid(i)) << i;
    a.SetSeatSealing(sdClassV);
    for (int32_t i : cResults) {
        const bool expected = !(i == tActuator::cifS || i == tActuator::ciFD ||
                                i == tActuator::cifs0 || i == tActuator::cifo100);
        EXPECT_EQ(a.CalcSet().GetValid(i), expected) << i;
    }
    // Reading fs0 recomputes fS and FD with it, and nothing else.
    EXPECT_NEAR(double(a.Getfs0()), 912 + std::numbers::pi * 50 * 15, cTol);
    EXPECT_TRUE(a.CalcSet().GetValid(tActuator::cifS));
    EXPECT_TRUE(a.CalcSet().GetValid(tActuator::ciFD));
    EXPECT_FALSE(a.CalcSet().GetValid(tActuator::cifo100));
}

TEST(UActuator, EqualValuesChangeNothing) {
    tActuator a;
    WorkedValve(a, ifClosing);
    ReadAll(a);
    int calls = 0;
    a.OnResultsChange = [&](QObject*) { ++calls; };
    a.SetDs(50 * (1 + 1e-14L));
    a.SetSeatSealing(sdClassIV);
    a.SetFRS(912, false);
    a.SetMy(0.05L, false);
    EXPECT_EQ(calls, 0);
    for (int32_t i : cResults)
        EXPECT_TRUE(a.CalcSet().GetValid(i)) << i;
    a.SetDs(51);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(a.CalcSet().GetValid(tActuator::cifM0));
}

TEST(UActuator, HandlerRunsOnceAndActiveIsRestored) {
    tActuator a;
    int calls = 0;
    a.OnResultsChange = [&](QObject* Sender) {
        ++calls;
        EXPECT_EQ(Sender, &a);
        EXPECT_FALSE(a.GetActive());
        // A write from inside the handler does not notify again.
        a.Sethp(a.Gethp() + 1);
    };
    a.SetDs(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(a.GetActive());
    a.OnResultsChange = [&](QObject*) { throw std::runtime_error("handler"); };
    EXPECT_THROW(a.SetDs(11), std::runtime_error);
    EXPECT_TRUE(a.GetActive());
    // Switched off, nothing is called.
    a.SetActive(false);
    a.OnResultsChange = [&](QObject*) { ++calls; };
    a.SetDs(12);
    EXPECT_EQ(calls, 1);
}

TEST(UActuator, OverruledFrictionStandsUntilCleared) {
    tActuator a;
    WorkedValve(a, ifClosing);
    a.SetFRS(1000, true);
    EXPECT_EQ(double(a.GetFRS()), 1000);
    a.Setdst(20);
    EXPECT_EQ(double(a.GetFRS()), 1000);
    EXPECT_NEAR(double(a.Getfs100()), 1000, cTol);
    a.SetFRS(1000, false);
    EXPECT_NEAR(double(a.GetFRS()), 0.15 * 0.05 * 20 * 40 * 190, cTol);
    EXPECT_NEAR(double(a.Getfs100()), 0.15 * 0.05 * 20 * 40 * 190, cTol);
    // Not overruled, a value handed in is not taken.
    a.SetFRS(5, false);
    EXPECT_NEAR(double(a.GetFRS()), 1140, cTol);
    // An overruled factor stands too, and clearing it computes it again.
    a.SetMy(0.2L, true);
    EXPECT_NEAR(double(a.GetFRS()), 0.15 * 0.2 * 20 * 40 * 190, cTol);
    a.SetMy(0.2L, false);
    EXPECT_NEAR(double(a.GetMy()), 0.05, 1e-18);
    EXPECT_NEAR(double(a.GetFRS()), 1140, cTol);
}

} // namespace UActuatorTest
