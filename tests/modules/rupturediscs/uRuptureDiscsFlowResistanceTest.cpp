// The flow-resistance method of rupture discs: the disc as one resistance of
// its relief pipe, for a liquid (Δp = ζ·ρ·w²/2) and for a gas (adiabatic
// pipe flow with friction), required diameter and capacity.
#include "modules/rupturediscs/uRuptureDiscs.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uRuptureDiscsFlowResistanceTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Water through a disc of ζ 2.4 without a pipe, 5 bar above the back pressure.
tRuptureDiscs* Liquid(tRuptureDiscs& rd) {
    rd.SetPhase(phLiquid);
    rd.SetCalculatedPhase(cpLiquid);
    rd.SetUseFlowResistanceMethod(true);
    rd.SetP(6);
    rd.Setp0a(1);
    rd.SetRho(1000);
    rd.SetEta(1e-3L);
    rd.SetKrL(2.4L);
    rd.SetZetaiRDPipe(0);
    rd.SetLRDPipe(0);
    rd.SetkRDPipe(0.05L);
    return &rd;
}

// Air at 10 bar and 20 °C.
struct TAir {
    Extended P = 10, p0a = 1.01325L, M = 28.96L, Kappa = 1.4L, z = 1, T = 20;
    Extended Rho = 10e5L * 28.96L / (8314.4621L * 293.15L), Eta = 1.81e-5L;
    Extended L = 10, k = 0.05L, Zeta = 2.4L;
    Extended QmT(Extended DiP, teSIVFlowType& Flow, Extended& Expansion) const {
        Extended lambda, zetaL, re, dp, u2, pb;
        return tRuptureDiscs::CalculateQmTWithZeta(lambda, zetaL, re, Expansion, dp, u2, pb, Flow,
                                                   P, p0a, M, DiP, Kappa, z, T, Rho, NA(), L, k, 0,
                                                   Eta, Zeta, NA(), false);
    }
    Extended DReq(Extended QmE) const {
        return tRuptureDiscs::CalculateDReq(P, p0a, M, QmE, Kappa, z, T, Rho, NA(), L, k, 0, Eta,
                                            Zeta, NA(), false);
    }
};

} // namespace

TEST(uRuptureDiscsFlowResistance, ALiquidThroughTheDisc) {
    tRuptureDiscs rd;
    Liquid(rd);
    rd.SetQmE(9000);
    rd.SetDiP(50);
    EXPECT_NEAR(double(rd.GetDReq()), 13.1631, 5e-5);
    EXPECT_NEAR(double(rd.GetAReq()), double(std::acos(-1.0L) / 4 * rd.GetDReq() * rd.GetDReq()),
                1e-9);
    EXPECT_NEAR(double(rd.GetQmT()), 129858.2, 0.05);
    EXPECT_EQ(rd.GetZetaLRDPipe(), 0);
    EXPECT_TRUE(IsNA(rd.GetKbISO()));
    // With a pipe the friction lowers the flow and raises the diameter.
    rd.SetLRDPipe(5);
    EXPECT_LT(rd.GetQmT(), 129858.2);
    EXPECT_GT(rd.GetZetaLRDPipe(), 0);
    EXPECT_GT(rd.GetDReq(), 13.1631);
    // ζ₀ 0 is accepted by the diameter and refused by the capacity.
    rd.SetKrL(0);
    EXPECT_TRUE(IsAvail(rd.GetDReq()));
    EXPECT_TRUE(IsNA(rd.GetQmT()));
    // No required flow, no diameter; a back pressure above P, no result.
    rd.SetKrL(2.4L);
    rd.SetQmE(NA());
    EXPECT_TRUE(IsNA(rd.GetDReq()));
    Extended lambda, zetaL, re, expansion, dp, u2, pb;
    teSIVFlowType flow = flCritical;
    EXPECT_TRUE(IsNA(tRuptureDiscs::CalculateQmTWithZeta(
        lambda, zetaL, re, expansion, dp, u2, pb, flow, 6, 7, NA(), 50, NA(), NA(), NA(), 1000,
        NA(), 0, 0.05L, 0, 1e-3L, NA(), 2.4L, true)));
    EXPECT_EQ(flow, flUnknown);
    EXPECT_TRUE(IsNA(tRuptureDiscs::CalculateDReq(6, 7, NA(), 9000, NA(), NA(), NA(), 1000, NA(), 0,
                                                  0.05L, 0, 1e-3L, NA(), 2.4L, true)));
}

TEST(uRuptureDiscsFlowResistance, AGasThroughDiscAndPipe) {
    const TAir air;
    teSIVFlowType flow = flUnknown;
    Extended expansion = NA();
    const Extended qm = air.QmT(50, flow, expansion);
    ASSERT_TRUE(IsAvail(qm));
    EXPECT_EQ(flow, flCritical); // 10 bar to the atmosphere chokes the pipe
    // The diameter for that flow is the pipe's again.
    EXPECT_NEAR(double(air.DReq(qm) / 50), 1, 1e-3);

    // A small pressure drop behaves as an incompressible flow.
    TAir small = air;
    small.p0a = 9.99L;
    const Extended qmSmall = small.QmT(50, flow, expansion);
    ASSERT_TRUE(IsAvail(qmSmall));
    EXPECT_EQ(flow, flSubcritical);
    EXPECT_NEAR(double(expansion), 1, 1e-3);

    // 100 km of pipe behind almost no pressure drop: the search does not
    // come within 1 % in 21 passes.
    TAir endless = air;
    endless.Zeta = 0.01L;
    endless.L = 1e5L;
    endless.p0a = 9.9999L;
    EXPECT_TRUE(IsNA(endless.QmT(50, flow, expansion)));

    // A missing resistance gives nothing.
    TAir none = air;
    none.Zeta = NA();
    EXPECT_TRUE(IsNA(none.QmT(50, flow, expansion)));
    EXPECT_TRUE(IsNA(none.DReq(1000)));
}

TEST(uRuptureDiscsFlowResistance, TheEngineUsesTheMethodsFlowState) {
    const TAir air;
    tRuptureDiscs rd;
    rd.SetPhase(phGas);
    rd.SetCalculatedPhase(cpGas);
    rd.SetUseFlowResistanceMethod(true);
    rd.SetP(air.P);
    rd.Setp0a(air.p0a);
    rd.SetM(air.M);
    rd.SetKappa(air.Kappa);
    rd.Setz(air.z);
    rd.SetT(air.T);
    rd.SetRho(air.Rho);
    rd.Setcf(NA());
    rd.SetEta(air.Eta);
    rd.SetDiP(50);
    rd.SetLRDPipe(air.L);
    rd.SetkRDPipe(air.k);
    rd.SetZetaiRDPipe(0);
    rd.SetKrG(air.Zeta);
    teSIVFlowType flow = flUnknown;
    Extended expansion = NA();
    EXPECT_EQ(rd.GetQmT(), air.QmT(50, flow, expansion));
    EXPECT_EQ(rd.GetFlowType(), flCritical);
    EXPECT_TRUE(IsAvail(rd.GetDpRD()) && IsAvail(rd.GetNetExpansionFactor()));
    EXPECT_TRUE(IsAvail(rd.Getu2()) && IsAvail(rd.GetFr()));
    rd.Setp0a(9.99L);
    EXPECT_EQ(rd.GetFlowType(), flSubcritical);
}

} // namespace uRuptureDiscsFlowResistanceTest
