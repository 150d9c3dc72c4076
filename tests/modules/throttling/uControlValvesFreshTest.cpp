// The control-valve engine gives the same results fresh and after it sized
// another valve: liquids and gases, with and without reducers, viscous
// liquids, solving for Kv, the mass flow, the inlet and the outlet pressure.
#include "modules/throttling/uControlValves.h"

#include "FakeValveDescription.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

#include "tests/FreshAndUsedEngine.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uControlValvesFreshTest {

using FreshAndUsed::OneOf;
using FreshAndUsed::Uniform;
using MathUtil::NA;

namespace {

struct TCase {
    bool Gas;
    teCVCanCalcRest Target;
    int32_t ValveType;
    Extended P1, P2, Qm, Kv, Rho1, Eta1, Pv1, Pc, Kappa1, DNV, DN1, DN2, Fl2, Xt, Fd, Zy, Kc;
};

TCase NewCase(std::mt19937& R) {
    TCase c{};
    c.Gas = OneOf(R, {true, false});
    c.Target = OneOf(R, {ccKv, ccKv, ccQm, ccP1, ccP2});
    c.ValveType = OneOf<int32_t>(R, {vtGlobe, vtRotary, vtBall, vtButterfly});
    c.DNV = OneOf<Extended>(R, {25, 50, 80, 100, 150});
    c.DN1 = c.DNV * OneOf<Extended>(R, {1, 1, 1.5L, 2});
    c.DN2 = c.DNV * OneOf<Extended>(R, {1, 1, 1.5L, 2});
    c.Fl2 = Uniform(R, 0.5, 0.9) * Uniform(R, 0.6, 1.0);
    c.Xt = Uniform(R, 0.3, 0.8);
    c.Fd = Uniform(R, 0.3, 1.0);
    c.Zy = c.Fl2 * Uniform(R, 0.4, 0.9);
    c.Kc = c.Zy;
    c.P1 = Uniform(R, 2, 60);
    c.P2 = c.P1 * Uniform(R, 0.2, 0.95);
    c.Pc = 221.2L;
    if (c.Gas) {
        c.Rho1 = c.P1 * Uniform(R, 0.5, 2.0);
        c.Kappa1 = Uniform(R, 1.1, 1.66);
        c.Eta1 = Uniform(R, 1E-5, 3E-5);
        c.Pv1 = NA();
    } else {
        c.Rho1 = Uniform(R, 700, 1200);
        c.Kappa1 = NA();
        // Water-like, now and then a viscous oil that flows laminar.
        c.Eta1 = OneOf(R, {true, true, false}) ? Uniform(R, 2E-4, 2E-3) : Uniform(R, 0.1, 2);
        c.Pv1 = c.P1 * Uniform(R, 0.001, 0.3);
    }
    // A Kv for a throttling that fits the valve: about 1/3 to 2/3 of the
    // bore's area in Kv.
    c.Kv = Uniform(R, 0.02, 0.2) * c.DNV * c.DNV;
    c.Qm = c.Kv * Uniform(R, 0.3, 1.0) *
           (c.Gas ? 30 * std::sqrt(double(c.Rho1 * (c.P1 - c.P2)))
                  : 100 * std::sqrt(double(c.Rho1 * (c.P1 - c.P2))));
    return c;
}

void Apply(tControlValve& v, const TCase& c) {
    v.SetPhase(c.Gas ? phGas : phLiquid);
    v.SetCalculatedPhase(c.Gas ? cpGas : cpLiquid);
    v.SetValveType(c.ValveType);
    v.SetViscosityNorm(vnEN60534_2011);
    v.SetCanCalc(c.Target);
    v.SetRho1(c.Rho1);
    v.SetEta1(c.Eta1);
    v.SetKappa1(c.Kappa1);
    v.SetPv1(c.Pv1);
    v.Setpv2(NA());
    v.SetPc(c.Pc);
    v.SetKvS(NA());
    v.SetFl2(c.Fl2, true);
    v.SetXT(c.Xt, true);
    v.SetFd(c.Fd, true);
    v.SetZy(c.Zy, true);
    v.SetKc(c.Kc, true);
    v.SetDNV(c.DNV);
    v.SetDN1(c.DN1);
    v.SetDN2(c.DN2);
    // The quantity solved for is left as it is, as the step module leaves it.
    if (c.Target != ccP1) v.SetP1(c.P1);
    if (c.Target != ccP2) v.SetP2(c.P2);
    if (c.Target != ccQm) v.SetQm(c.Qm);
    if (c.Target != ccKv) v.SetKv(c.Kv);
}

FreshAndUsed::TResults Read(tControlValve& v) {
    // The value solved for first.
    Extended solved = NA();
    switch (v.GetCanCalc()) {
    case ccKv:
        solved = v.GetKv();
        break;
    case ccQm:
        solved = v.GetQm();
        break;
    case ccP1:
        solved = v.GetP1();
        break;
    case ccP2:
        solved = v.GetP2();
        break;
    default:
        break;
    }
    return {{"solved", solved},
            {"Kv", v.GetKv()},
            {"Qm", v.GetQm()},
            {"P1", v.GetP1()},
            {"P2", v.GetP2()},
            {"Dp", v.GetDp()},
            {"Dpc", v.GetDpc()},
            {"X", v.GetX()},
            {"Re", v.GetRe()},
            {"frQm", v.GetfrQm()},
            {"fpQm", v.GetfpQm()},
            {"Flp2", v.GetFlp2()},
            {"XTp", v.GetXTp()},
            {"FlowType", Extended(v.GetFlowType())},
            {"FlowState", Extended(v.GetFlowState())}};
}

} // namespace

TEST(ControlValveFresh, ASizingAfterAnotherValveGivesTheFreshResults) {
    FakeValveDescription valve;
    const int sized = FreshAndUsed::ExpectAgree<tControlValve, TCase>(
        400, 60534, NewCase,
        [&] {
            auto v = std::make_unique<tControlValve>();
            v->SetValveDescription(&valve);
            return v;
        },
        Apply, Read);
    EXPECT_GT(sized, 200);
}

namespace {

// A liquid sized for Kv whose flow state (zy, Kc, the critical drops, σ and
// the state) the engine works out only when one of those is read.
struct TLiquidPoint {
    const char* Name;
    Extended P1, P2, Qm, Pv1, Fl2, Fd;
};

void GiveLiquid(tControlValve& v, const TLiquidPoint& p) {
    v.SetPhase(phLiquid);
    v.SetCalculatedPhase(cpLiquid);
    v.SetValveType(vtGlobe);
    v.SetViscosityNorm(vnEN60534_2011);
    v.SetRho1(965.4L);
    v.SetEta1(3.1472E-4L);
    v.SetPv1(p.Pv1);
    v.Setpv2(NA());
    v.SetPc(221.2L);
    v.SetP1(p.P1);
    v.SetP2(p.P2);
    v.SetFl2(p.Fl2, true);
    v.SetFd(p.Fd, true);
    v.SetFd_75c(p.Fd);
    v.SetFl2_75(p.Fl2);
    v.SetZy_75(0.6L * p.Fl2);
    v.SetKc_75(0.7L * p.Fl2);
    v.SetDNV(100);
    v.SetDN1(100);
    v.SetDN2(100);
    v.SetQm(p.Qm);
}

// The state's values, read zy first or the flow state first; given in one
// order.
std::vector<Extended> ReadState(tControlValve& v, bool ZyFirst) {
    Extended zy = NA();
    if (ZyFirst) zy = v.GetZy();
    const Extended state = Extended(v.GetFlowState());
    const Extended limit = v.GetDpLimit(), dpc = v.GetDpc(), dpcKc = v.GetDpcKc();
    const Extended kc = v.GetKc();
    if (!ZyFirst) zy = v.GetZy();
    return {zy, state, limit, dpc, dpcKc, kc, v.GetX(), v.GetSigmaP(), v.GetPSE(), v.GetSSE()};
}

// Each value within 1e-12 of the other, undefined and zero values equal.
void ExpectWithin(const std::vector<Extended>& Got, const std::vector<Extended>& Want) {
    ASSERT_EQ(Got.size(), Want.size());
    for (size_t i = 0; i < Got.size(); ++i) {
        SCOPED_TRACE(i);
        if (Want[i] == 0 || !MathUtil::IsAvail(Want[i]) || !MathUtil::IsAvail(Got[i]))
            EXPECT_EQ(Got[i], Want[i]);
        else
            EXPECT_NEAR(double(Got[i] / Want[i]), 1, 1e-12);
    }
}

const TLiquidPoint cLiquidPoints[] = {
    {"not cavitating", 6.8L, 5.9L, 120000, 0.701L, 0.81L, 0.46L},
    {"cavitating", 6.8L, 2.2L, 347544, 0.701L, 0.81L, 0.46L},
    {"choked", 9.5L, 1.2L, 300000, 0.9L, 0.64L, 0.52L},
    {"flashing", 4.0L, 1.0L, 200000, 1.5L, 0.72L, 0.40L},
};

} // namespace

// Read later, in any order, the state is that which the engine works out
// through its items (a handler of its changes keeps it from the quick solve),
// to 1e-12.
TEST(ControlValveFresh, TheFlowStateOfAKvSolveReadLaterIsThatOfTheItems) {
    FakeValveDescription valve;
    for (const TLiquidPoint& p : cLiquidPoints) {
        SCOPED_TRACE(p.Name);
        tControlValve quick, items;
        for (tControlValve* v : {&quick, &items}) {
            v->SetValveDescription(&valve);
            GiveLiquid(*v, p);
        }
        items.OnResultsChange = [](QObject*) {};
        ASSERT_TRUE(MathUtil::IsAvail(quick.GetKv()));
        EXPECT_NEAR(double(quick.GetKv() / items.GetKv()), 1, 1e-12);
        for (const bool zyFirst : {true, false}) {
            tControlValve other;
            other.SetValveDescription(&valve);
            GiveLiquid(other, p);
            ASSERT_TRUE(MathUtil::IsAvail(other.GetKv()));
            ExpectWithin(ReadState(other, zyFirst), ReadState(items, true));
        }
        ExpectWithin(ReadState(quick, true), ReadState(items, true));
    }
}

// A state left to be read later counts for the inputs it was solved with
// only: an input changed before the read gives what an engine given the new
// input from the start gives.
TEST(ControlValveFresh, AnInputChangedBeforeTheStateIsReadCountsAsGivenFromTheStart) {
    FakeValveDescription valve;
    const struct {
        const char* Name;
        void (*Change)(tControlValve&);
    } changes[] = {
        {"p2", [](tControlValve& v) { v.SetP2(3.3L); }},
        {"qm", [](tControlValve& v) { v.SetQm(250000); }},
        {"pv1", [](tControlValve& v) { v.SetPv1(0.2L); }},
        {"FL2", [](tControlValve& v) { v.SetFl2(0.7L, true); }},
        {"Kvs", [](tControlValve& v) { v.SetKvS(400); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.Name);
        tControlValve solved, fresh;
        for (tControlValve* v : {&solved, &fresh}) {
            v->SetValveDescription(&valve);
            GiveLiquid(*v, cLiquidPoints[1]);
        }
        ASSERT_TRUE(MathUtil::IsAvail(solved.GetKv()));
        c.Change(solved);
        c.Change(fresh);
        ExpectWithin(ReadState(solved, true), ReadState(fresh, true));
        ExpectWithin({solved.GetKv()}, {fresh.GetKv()});
    }
}

// A liquid re-sized from the Kv of an earlier flow (the pass at the new Kv
// that the quick solve leaves out where FP, FL² and Fd do not follow Kv) gives
// the Kv, Reynolds number and state that the items give, to 1e-12.
TEST(ControlValveFresh, AReSizedLiquidGivesWhatTheItemsGive) {
    FakeValveDescription valve;
    for (const TLiquidPoint& p : cLiquidPoints) {
        SCOPED_TRACE(p.Name);
        tControlValve quick, items;
        items.OnResultsChange = [](QObject*) {};
        for (tControlValve* v : {&quick, &items}) {
            v->SetValveDescription(&valve);
            GiveLiquid(*v, p);
            ASSERT_TRUE(MathUtil::IsAvail(v->GetKv()));
        }
        for (const Extended factor : {0.97L, 1.1L, 0.5L}) {
            SCOPED_TRACE(double(factor));
            for (tControlValve* v : {&quick, &items}) v->SetQm(p.Qm * factor);
            ExpectWithin({quick.GetKv(), quick.GetRe(), quick.GetfpQm(), quick.GetFl2()},
                         {items.GetKv(), items.GetRe(), items.GetfpQm(), items.GetFl2()});
            ExpectWithin(ReadState(quick, true), ReadState(items, true));
        }
    }
}

// A viscosity not given is 1 mPa·s and an outlet vapour pressure not given
// is the inlet's, in the quick solve of a new point as in the items: the
// results are those of the values given, to the bit, fresh and after the
// engine sized the other point.
TEST(ControlValveFresh, AViscosityOrOutletVapourPressureNotGivenIsTheDefault) {
    for (const TLiquidPoint& p : cLiquidPoints) {
        SCOPED_TRACE(p.Name);
        FakeValveDescription valve;
        const auto sized = [&](bool Given, tControlValve& v) {
            GiveLiquid(v, p);
            v.SetEta1(Given ? Extended(0.001L) : NA());
            v.Setpv2(Given ? p.Pv1 : NA());
            std::vector<Extended> r = {v.GetKv(), v.GetRe(), v.GetfrQm(), v.GetDp()};
            const std::vector<Extended> state = ReadState(v, false);
            r.insert(r.end(), state.begin(), state.end());
            return r;
        };
        tControlValve withValues, without, used;
        for (tControlValve* v : {&withValues, &without, &used})
            v->SetValveDescription(&valve);
        const std::vector<Extended> given = sized(true, withValues);
        EXPECT_EQ(sized(false, without), given);
        GiveLiquid(used, cLiquidPoints[(&p - cLiquidPoints + 1) % std::size(cLiquidPoints)]);
        (void)used.GetKv();
        EXPECT_EQ(sized(false, used), given);
    }
}

} // namespace uControlValvesFreshTest
