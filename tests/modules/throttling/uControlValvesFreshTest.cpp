// The control-valve engine gives the same results fresh and after it sized
// another valve: liquids and gases, with and without reducers, viscous
// liquids, solving for Kv, the mass flow, the inlet and the outlet pressure.
#include "modules/throttling/uControlValves.h"

#include "FakeValveDescription.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"

#include "tests/FreshAndUsedEngine.h"

#include <gtest/gtest.h>

#include <memory>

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

} // namespace uControlValvesFreshTest
