// The rupture-disc engine gives the same results fresh and after sizing
// another disc: gases, vapours and liquids by the coefficient of discharge,
// and by the flow-resistance method through a relief pipe.
#include "modules/rupturediscs/uRuptureDiscs.h"

#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

#include "tests/FreshAndUsedEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uRuptureDiscsFreshTest {

using FreshAndUsed::OneOf;
using FreshAndUsed::Uniform;
using MathUtil::NA;

namespace {

// Inputs of one sizing, in the order of the members: the gas case further down fills them by
// position, so inserting or moving a member shifts its values. Pressures are in bar and T in °C,
// as the density formula in NewCase shows.
struct TCase {
    TeSIVNorm Norm;
    TEPhase Phase;
    teCalculatedPhase Calculated;
    bool Resistance;
    Extended P, p0a, T, Rho, Eta, Kappa, M, z, x, KdG, KdL, KrG, KrL, QmE, A0Valve, DiP, L, k, Pv;
};

// Draws one consistent set of inputs from R. The draws happen in a fixed sequence, so adding,
// removing or moving one changes all the values drawn after it.
TCase NewCase(std::mt19937& R) {
    TCase c{};
    c.Norm = OneOf(R, {svAd2000A2, svISO4126, svAPI520, svASME_VIII});
    // Listing false twice weights the draw towards the coefficient of discharge.
    c.Resistance = OneOf(R, {false, false, true});
    c.P = Uniform(R, 2, 80);
    // Keeps the back pressure between atmospheric and below P: at P = 2 it reaches at most 1.01325
    // + 0.4 · 0.98675 = 1.408, at P = 80 at most 32.6.
    c.p0a = 1.01325L + Uniform(R, 0, 0.4) * (c.P - 1.01325L);
    c.T = Uniform(R, -20, 300);
    c.M = Uniform(R, 2, 100);
    c.z = Uniform(R, 0.8, 1);
    c.Kappa = Uniform(R, 1.05, 1.66);
    c.x = 100;
    c.KdG = Uniform(R, 0.5, 0.9);
    c.KdL = Uniform(R, 0.4, 0.7);
    c.KrG = Uniform(R, 0.5, 4);
    c.KrL = Uniform(R, 0.5, 4);
    c.QmE = Uniform(R, 500, 100000);
    c.A0Valve = Uniform(R, 300, 20000);
    c.DiP = Uniform(R, 25, 200);
    c.L = Uniform(R, 0, 20);
    c.k = Uniform(R, 0.01, 0.1);
    c.Pv = NA();
    if (OneOf(R, {true, false})) {
        c.Phase = OneOf(R, {phGas, phVapour});
        c.Calculated = c.Phase == phGas ? cpGas : cpVapour;
        // Gas density comes from P, M, z and T instead of a draw, so that the inputs don't
        // contradict each other. P = 10, M = 28.96, z = 1 and T = 20 give 28.96E6 / (8314.46 ·
        // 293.15) = 11.88 kg/m³.
        c.Rho = c.P * 1E5L * c.M / (c.z * 8314.46L * (c.T + 273.15L));
        c.Eta = Uniform(R, 1E-5, 3E-5);
    } else {
        c.Phase = phLiquid;
        c.Calculated = cpLiquid;
        // Replaces the wider range drawn above; M, z and Kappa keep their drawn values for a
        // liquid too.
        c.T = Uniform(R, 0, 80);
        c.Rho = Uniform(R, 600, 1400);
        c.Eta = Uniform(R, 3E-4, 3E-3);
        c.Pv = Uniform(R, 0.01, 0.5);
    }
    return c;
}

// Sets every member of TCase, including an undefined Pv, so that an engine used before keeps none
// of the previous case's values. A new member needs its setter here.
void Apply(tRuptureDiscs& rd, const TCase& c) {
    rd.SetNorm(c.Norm);
    rd.SetPhase(c.Phase);
    rd.SetCalculatedPhase(c.Calculated);
    rd.SetUseFlowResistanceMethod(c.Resistance);
    rd.SetP(c.P);
    rd.Setp0a(c.p0a);
    rd.SetT(c.T);
    rd.SetRho(c.Rho);
    rd.SetEta(c.Eta);
    rd.SetKappa(c.Kappa);
    rd.SetM(c.M);
    rd.Setz(c.z);
    rd.Setx(c.x);
    rd.SetPv(c.Pv);
    // With both vapour pressures equal, GetPv reads the same value whichever of the two it
    // selects.
    rd.SetPl(c.Pv);
    rd.SetKdG(c.KdG);
    rd.SetKdL(c.KdL);
    rd.SetKrG(c.KrG);
    rd.SetKrL(c.KrL);
    rd.SetDiP(c.DiP);
    rd.SetLRDPipe(c.L);
    rd.SetkRDPipe(c.k);
    rd.SetZetaiRDPipe(0);
    rd.SetA0ord0(svA0);
    rd.SetA0Valve(c.A0Valve);
    rd.SetQmE(c.QmE);
}

// The required size stands first because the single-change test checks the front entry for
// availability. The order is fixed, since results are compared by index.
FreshAndUsed::TResults Read(tRuptureDiscs& rd) {
    const bool resistance = rd.GetUseFlowResistanceMethod();
    return {{resistance ? "DReq" : "A0Calc", resistance ? rd.GetDReq() : rd.GetA0Calc()},
            {"QmT", rd.GetQmT()},
            {"Qmmax", rd.GetQmmax()},
            {"AlphaWCalc", rd.GetAlphaWCalc()},
            {"psi", rd.Getpsi()},
            {"KbISO", rd.GetKbISO()},
            {"Ksh", rd.GetKsh()},
            {"xacp", rd.Getxacp()},
            {"ZetaLRDPipe", rd.GetZetaLRDPipe()},
            {"AReq", rd.GetAReq()},
            {"FlowType", Extended(rd.GetFlowType())}};
}

} // namespace

TEST(uRuptureDiscsFresh, ASizingAfterAnotherDiscGivesTheFreshResults) {
    const int sized = FreshAndUsed::ExpectAgree<tRuptureDiscs, TCase>(
        300, 2007, NewCase, [] { return std::make_unique<tRuptureDiscs>(); }, Apply, Read);
    // Agreement alone isn't enough: the returned count must also exceed 250.
    EXPECT_GT(sized, 250);
}

// One input changed on an engine that has sized and read its results: the
// results it keeps (the capacity factor the sizing results share among
// them) follow the change as on an engine that reads them for the first
// time. A gas under ISO 4126 with a back pressure that makes the flow
// subcritical, so that the back-pressure factor counts.
TEST(uRuptureDiscsFresh, OneChangedInputGivesTheFreshResults) {
    // The pressure ratio is 3.5 / 5 = 0.7, above the critical (2 / 2.3)^(1.3 / 0.3) = 0.546.
    // Lowering the back pressure to 2 gives 0.4 and so crosses into critical flow.
    const TCase gas{svISO4126, phGas, cpGas, false, 5, 3.5L, 80, 4.6L, 1.2E-5L, 1.3L, 29, 0.98L,
                    100, 0.7L, 0.6L, 1.5L, 1.5L, 3000, 800, 50, 5, 0.05L, NA()};
    struct TChange {
        const char* What;
        std::function<void(tRuptureDiscs&)> Change;
    };
    const TChange changes[] = {
        {"the relieving pressure", [](tRuptureDiscs& rd) { rd.SetP(6); }},
        {"the back pressure", [](tRuptureDiscs& rd) { rd.Setp0a(2); }},
        {"the isentropic exponent", [](tRuptureDiscs& rd) { rd.SetKappa(1.4L); }},
        {"the quality", [](tRuptureDiscs& rd) { rd.Setx(90); }},
        {"the coefficient of discharge", [](tRuptureDiscs& rd) { rd.SetKdG(0.62L); }},
        {"the required flow", [](tRuptureDiscs& rd) { rd.SetQmE(3500); }},
        {"the disc's area", [](tRuptureDiscs& rd) { rd.SetA0Valve(900); }},
        {"a liquid",
         [](tRuptureDiscs& rd) {
             rd.SetPhase(phLiquid);
             rd.SetCalculatedPhase(cpLiquid);
             rd.SetRho(998);
             rd.SetEta(1E-3L);
         }},
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.What);
        tRuptureDiscs fresh;
        Apply(fresh, gas);
        // Changed before the first read, so no result of the old inputs has been calculated yet.
        change.Change(fresh);
        const FreshAndUsed::TResults expected = Read(fresh);
        tRuptureDiscs used;
        Apply(used, gas);
        // This read makes the engine a used one, holding results of the old inputs when the change
        // arrives.
        const FreshAndUsed::TResults before = Read(used);
        change.Change(used);
        const FreshAndUsed::TResults actual = Read(used);
        ASSERT_EQ(expected.size(), actual.size());
        EXPECT_TRUE(MathUtil::IsAvail(expected.front().second));
        bool reached = false;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            // Compares the results before and after the change; without a difference somewhere, a
            // stale result would agree as well and the test would prove nothing.
            reached = reached || !FreshAndUsed::Agree(before[k].second, expected[k].second, 1e-9);
            EXPECT_TRUE(FreshAndUsed::Agree(expected[k].second, actual[k].second, 1e-12))
                << expected[k].first << " fresh " << double(expected[k].second) << ", used "
                << double(actual[k].second);
        }
        EXPECT_TRUE(reached) << "the change reaches no result";
    }
}

} // namespace uRuptureDiscsFreshTest
