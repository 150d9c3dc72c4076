// The pipe steps of the safety-valve document: what the outlet step hands
// its engine, how it counts its assignments and when it calls the
// alternation of valve and outlet pipe failed, and the messages of both steps.
#include "modules/safetyvalves/CMSVPipe.h"

#include "base/declarations/MathUtil.h"
#include "modules/safetyvalves/uSVPipe.h"
#include "modules/safetyvalves/uSiRDFunctions.h"

#include "tests/modulebase/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMSVPipeModulesTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

using TValues = std::initializer_list<std::pair<TCalcParameter*, Extended>>;

void Set(TValues Values) {
    for (const auto& [p, v] : Values)
        p->SetValue(v);
}

// A step module set up as the document sets one up; the items are filled
// before it is switched on, so that switching on is its first assignment.
template <class TModule> struct TPipeFixture {
    TPipeFixture() {
        Container.SetActive(true);
        m.SetCalcMessages(&Container);
        // Results are kept only in items that someone reads, as in a document.
        for (TCalcParameter* p : std::initializer_list<TCalcParameter*>{
                 m.u(), m.lambda(), m.Re(), m.zetaZ(), m.zetaL(), m.lmax(), m.rhoM(), m.t1i(),
                 m.t2i(), m.Ma1i(), m.MaEi(), m.Ma2i()})
            p->SetIsUsed(true);
    }
    ~TPipeFixture() { m.SetCalcMessages(nullptr); }
    void Start() { m.SetActive(true); }
    int Count(int32_t No) const { return CountMessages(Container, No); }

    TCalcMessageContainer Container;
    TModule m;
};

// 10 kg/s of air at 20 °C from a valve set at 10 bar through 10 m of a
// 100 mm outlet pipe into the atmosphere.
struct TAirOutlet : TPipeFixture<TCMDischargePipe> {
    TAirOutlet() {
        m.UsePipe()->SetChecked(true);
        m.CalculatedPhase()->SetSwitchStatus(cpGas);
        m.CalculatedPhaseOut()->SetSwitchStatus(cpGas);
        Set({{m.Qmmax(), 36000},
             {m.t0(), 20},
             {m.t1(), 20},
             {m.kappa1(), 1.4L},
             {m.m(), 28.96L},
             {m.pu(), 1},
             {m.D2(), 100},
             {m.D1(), 80},
             {m.rho2(), 1.19L},
             {m.etaM(), 1.8E-5L},
             {m.k(), 0.05L},
             {m.l(), 10},
             {m.PA(), 10},
             {m.p1(), 11},
             {m.maxdp2(), 15},
             {m.deltap(), 1.5L}});
    }
    tDischargePipe& e() { return static_cast<tDischargePipe&>(*m.SVPipe()); }
};

// 50 kg/s of water from a valve of 40 mm flow diameter into an 80 mm pipe.
struct TWaterOutlet : TPipeFixture<TCMDischargePipe> {
    TWaterOutlet() {
        m.UsePipe()->SetChecked(true);
        m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
        m.CalculatedPhaseOut()->SetSwitchStatus(cpLiquid);
        Set({{m.Qmmax(), 180000},
             {m.alphaWMix(), 0.6L},
             {m.d0Valve(), 40},
             {m.D1(), 65},
             {m.D2(), 80},
             {m.p1(), 11},
             {m.pu(), 1},
             {m.rho1(), 998},
             {m.rho2(), 998},
             {m.etaM(), 1E-3L},
             {m.k(), 0.05L},
             {m.l(), 20},
             {m.ZetaI(), 3},
             {m.deltap(), 1.5L}});
    }
};

} // namespace

TEST(CMDischargePipe, FirstAssignmentIgnoresThePressureDownstream) {
    TAirOutlet f;
    Set({{f.m.p2(), 3}});
    f.Start();
    ASSERT_EQ(f.m.Getn(), 1);
    EXPECT_TRUE(IsNA(f.e().Getp2()));
    f.m.Calculate();
    EXPECT_EQ(f.m.Getn(), 2);
    EXPECT_NEAR(double(f.e().Getp2()), 3.0, 1E-12);
    f.m.Reset();
    EXPECT_EQ(f.m.Getn(), 0);
}

TEST(CMDischargePipe, HandsTheEngineALimitedExponentAndTheValveOutlet) {
    struct TCase {
        Extended kappa1;
        bool LineSize;
        Extended kappaM, D1;
    };
    for (const TCase& c :
         {TCase{4, false, 3, 80}, TCase{1.3L, true, 1.3L, 100}, TCase{3, false, 3, 80}}) {
        TAirOutlet f;
        Set({{f.m.kappa1(), c.kappa1}});
        f.m.LineSize()->SetChecked(c.LineSize);
        f.Start();
        EXPECT_NEAR(double(f.e().GetkappaM()), double(c.kappaM), 1E-12) << double(c.kappa1);
        EXPECT_NEAR(double(f.e().GetD1()), double(c.D1), 1E-12) << c.LineSize;
    }
}

TEST(CMDischargePipe, EachFlipOfThePhaseChangeCountsTen) {
    TAirOutlet f;
    f.Start();
    ASSERT_EQ(f.m.Getn(), 1);
    // Each switch of the outlet phase calculates once; a gas condensing in
    // the pipe flips the state, and so does the return to a steady gas.
    struct TStep {
        teCalculatedPhase Out;
        int32_t Added;
    };
    for (const TStep& s : {TStep{cpLiquid, 11}, TStep{cpGas, 11}, TStep{cpLiquid, 11}}) {
        const int32_t before = f.m.Getn();
        f.m.CalculatedPhaseOut()->SetSwitchStatus(s.Out);
        EXPECT_EQ(f.m.Getn(), before + s.Added) << int(s.Out);
        f.m.Calculate();
        EXPECT_EQ(f.m.Getn(), before + s.Added + 1) << "a steady state adds only the assignment";
    }
    // While the medium changes its phase the gas's molar mass and real-gas
    // factor do not describe the pipe.
    EXPECT_TRUE(IsNA(f.e().Getz()) || f.e().Getz() == 1);
}

TEST(CMDischargePipe, WithoutPipeTheLossIsUndefinedAndThePressureThatOfTheExit) {
    TAirOutlet f;
    f.Start();
    ASSERT_TRUE(IsAvail(f.m.p2i()->GetValue()));
    ASSERT_TRUE(IsAvail(f.m.dp()->GetValue()));
    const Extended p2i = f.m.p2i()->GetValue();
    f.m.UsePipe()->SetChecked(false);
    f.m.Calculate();
    EXPECT_TRUE(IsNA(f.m.dp()->GetValue()));
    EXPECT_NEAR(double(f.m.p1i()->GetValue()), double(p2i), 1E-9);
}

TEST(CMDischargePipe, UpperLimitOfTheUpstreamPressure) {
    const Extended pStar = 10 * std::pow(2 / 2.4L, 1.4L / 0.4L);
    struct TCase {
        teCalculatedPhase Phase;
        Extended p2, deltap, maxdp2, Expected;
    };
    for (const TCase& c :
         {TCase{cpLiquid, 2, 1, 10, 10}, TCase{cpGas, NA(), 1, 10, pStar},
          TCase{cpGas, 2, 1, 10, (1 / 10.0L * 75 + 2) * 1.1L}, TCase{cpGas, 1, 0.1L, 15, pStar}}) {
        const Extended v =
            TCMDischargePipe::GetP1PipeMax(c.Phase, 10, c.p2, c.deltap, c.maxdp2, 1.4L);
        EXPECT_NEAR(double(v), double(c.Expected), 1E-9) << double(c.p2) << " " << double(c.deltap);
    }
    EXPECT_NEAR(double(pStar), 5.28282, 1E-5);
}

TEST(CMDischargePipe, IterationFailsAfterTenAssignmentsWhenTheLimitIsNotAboveTheUpstreamPressure) {
    TAirOutlet probe;
    probe.Start();
    const Extended p1i = probe.e().Getp1i();
    ASSERT_TRUE(IsAvail(p1i));
    const Extended pStarRatio = std::pow(2 / 2.4L, 1.4L / 0.4L);
    struct TCase {
        Extended LimitShare; // the critical pressure of p1 as a share of p1i
        bool Fails;
    };
    for (const TCase& c : {TCase{0.8L, true}, TCase{1.0L, true}, TCase{1.5L, false}}) {
        TAirOutlet f;
        Set({{f.m.maxdp2(), NA()}, {f.m.p1(), c.LimitShare * p1i / pStarRatio}});
        f.Start();
        while (f.m.Getn() < 10)
            f.m.Calculate();
        EXPECT_FALSE(f.m.IterationFailed()) << "ten assignments never fail";
        EXPECT_EQ(f.Count(1833), 0);
        f.m.Calculate();
        ASSERT_EQ(f.m.Getn(), 11);
        EXPECT_EQ(f.m.IterationFailed(), c.Fails) << double(c.LimitShare);
        EXPECT_EQ(f.Count(1833), c.Fails ? 2 : 0) << double(c.LimitShare);
    }
}

TEST(CMDischargePipe, IterationAlwaysFailsAfterAThousandAssignmentsAndKeepsItsResults) {
    TAirOutlet f;
    Set({{f.m.p1(), 100}});
    f.Start();
    while (f.m.Getn() < 1000)
        f.m.Calculate();
    EXPECT_FALSE(f.m.IterationFailed()) << "the limit stays above p1i";
    const Extended dp = f.m.dp()->GetValue();
    ASSERT_TRUE(IsAvail(dp));
    f.m.pu()->SetValue(2);
    ASSERT_GT(f.m.Getn(), 1000);
    EXPECT_TRUE(f.m.IterationFailed());
    EXPECT_EQ(f.Count(1833), 2);
    EXPECT_TRUE(HasMessage(f.Container, f.m.pae(), 1833));
    EXPECT_TRUE(HasMessage(f.Container, f.m.dp(), 1833));
    // The results stand as they were for the old back pressure.
    EXPECT_EQ(f.m.dp()->GetValue(), dp);
    EXPECT_NE(f.e().Getdp(), dp);
}

TEST(CMDischargePipe, FlashingLiquidAsksForTheDownstreamPressure) {
    struct TCase {
        bool UserP2;
        int Expected1831;
    };
    for (const TCase& c : {TCase{false, 1}, TCase{true, 0}}) {
        TWaterOutlet f;
        // Not entered: the document's own calculation has not given it yet.
        if (c.UserP2)
            f.m.p2()->SetUserValue(2);
        else
            f.m.p2()->SetInputState(isCalculated);
        f.m.FlashType()->SetSwitchStatus(ftFlashHigh);
        f.Start();
        EXPECT_EQ(f.Count(1830), 2) << c.UserP2;
        EXPECT_TRUE(HasMessage(f.Container, f.m.pae(), 1830));
        EXPECT_EQ(f.Count(1831), c.Expected1831) << c.UserP2;
        EXPECT_EQ(f.Count(1832), 0);
    }
}

TEST(CMDischargePipe, LiquidAtItsVapourPressureNamesEachPressureNotAboveIt) {
    TWaterOutlet probe;
    probe.Start();
    const Extended p2i = probe.m.p2i()->GetValue(), pEi = probe.m.pEi()->GetValue(),
                   p1i = probe.m.p1i()->GetValue();
    ASSERT_TRUE(IsAvail(p2i) && IsAvail(pEi) && IsAvail(p1i));
    ASSERT_LT(p2i, pEi);
    ASSERT_LT(pEi, p1i);
    struct TCase {
        Extended pv;
        int Expected1832;
        bool OnP2i, OnPEi, OnP1i;
    };
    for (const TCase& c :
         {TCase{p2i - 0.01L, 0, false, false, false}, TCase{p2i, 2, true, false, false},
          TCase{(pEi + p1i) / 2, 2, true, true, false}, TCase{p1i + 1, 2, true, true, true}}) {
        TWaterOutlet f;
        f.m.pv()->SetValue(c.pv);
        f.Start();
        EXPECT_EQ(f.Count(1832), c.Expected1832) << double(c.pv);
        EXPECT_EQ(HasMessage(f.Container, f.m.p2i(), 133), c.OnP2i) << double(c.pv);
        EXPECT_EQ(HasMessage(f.Container, f.m.pEi(), 133), c.OnPEi) << double(c.pv);
        EXPECT_EQ(HasMessage(f.Container, f.m.p1i(), 133), c.OnP1i) << double(c.pv);
    }
}

TEST(CMDischargePipe, LossForTheRequiredFlowIsNoted) {
    for (const teQmType type : {qtQmmax, qtQmdes}) {
        TWaterOutlet f;
        f.m.qmType()->SetSwitchStatus(type);
        f.m.Qm()->SetValue(150000);
        f.Start();
        ASSERT_TRUE(IsAvail(f.m.dp()->GetValue()));
        EXPECT_EQ(HasMessage(f.Container, f.m.dp(), 1851), type == qtQmdes);
    }
}

// The oil inlet of the engine's tests: 1 kg/s of oil at 0.1 Pa·s in a 50 mm
// pipe of a valve set at 10 bar.
TEST(CMFeedingPipe, ResistanceAndLengthAboveTheirLimitsAreNamedOnce) {
    TPipeFixture<TCMFeedingPipe> probe;
    auto oil = [](TCMFeedingPipe& m) {
        m.UsePipe()->SetChecked(true);
        m.CalculatedPhase()->SetSwitchStatus(cpLiquid);
        Set({{m.PA(), 10},
             {m.pu(), 1},
             {m.p1(), 11},
             {m.rho2(), 870},
             {m.etaM(), 0.1L},
             {m.D2(), 50},
             {m.k(), 0.03L},
             {m.Qmmax(), 3600},
             {m.l(), 1}});
    };
    oil(probe.m);
    probe.Start();
    const Extended zetaZ = probe.m.zetaZ()->GetValue(), lmax = probe.m.lmax()->GetValue();
    ASSERT_TRUE(IsAvail(zetaZ) && zetaZ > 0);
    ASSERT_TRUE(IsAvail(lmax) && lmax > 0);
    EXPECT_TRUE(IsAvail(probe.m.dp()->GetValue()));
    EXPECT_EQ(probe.Count(904), 0);

    struct TCase {
        Extended ZetaI, l;
        bool OnZeta, OnL;
    };
    for (const TCase& c :
         {TCase{zetaZ * 2, lmax / 2, true, false}, TCase{zetaZ / 100, lmax * 2, false, true}}) {
        TPipeFixture<TCMFeedingPipe> f;
        oil(f.m);
        Set({{f.m.ZetaI(), c.ZetaI}, {f.m.l(), c.l}});
        f.Start();
        EXPECT_EQ(f.Count(904), int(c.OnZeta) + int(c.OnL));
        EXPECT_EQ(HasMessage(f.Container, f.m.ZetaI(), 904), c.OnZeta);
        EXPECT_EQ(HasMessage(f.Container, f.m.l(), 904), c.OnL);
    }
}

TEST(CMDischargePipe, EnteredLossAndUpstreamPressureStandInTheEngine) {
    TAirOutlet computed;
    computed.Start();
    ASSERT_TRUE(IsAvail(computed.e().Getdp()));
    struct TCase {
        bool EnterDp;
        Extended Value;
    };
    for (const TCase& c : {TCase{true, 0.5L}, TCase{false, 4}}) {
        TAirOutlet f;
        TOverruleParameter* entered = c.EnterDp ? f.m.dp() : f.m.p1i();
        entered->SetOverruled(true);
        entered->SetUserValue(c.Value);
        f.Start();
        EXPECT_NEAR(double(c.EnterDp ? f.e().Getdp() : f.e().Getp1i()), double(c.Value), 1E-12);
        EXPECT_NEAR(double(entered->GetValue()), double(c.Value), 1E-12);
    }
}

} // namespace CMSVPipeModulesTest
