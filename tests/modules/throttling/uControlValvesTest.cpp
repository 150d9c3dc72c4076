#include "modules/throttling/uControlValves.h"

#include "FakeValveDescription.h"
#include "base/declarations/MathUtil.h"
#include "base/procs/BasicProcDisplay.h"
#include "core/database/UDBInterface.h"
#include "modules/throttling/uOrificePlates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uControlValvesTest {

using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

// Relative comparison to the figures of the worked examples.
::testing::AssertionResult Near(Extended actual, Extended expected, Extended relative) {
    if (IsAvail(actual) && std::fabs(actual - expected) <= relative * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "actual " << double(actual) << ", expected "
                                         << double(expected) << " within " << double(relative);
}

// A result against its formula of the engine's own values, or against the
// same result worked out another way: the Kv solve works in double and hands
// its values over once, which moves them by at most 1E-12 of the value.
::testing::AssertionResult Same(Extended actual, Extended expected) {
    if (actual == expected ||
        (IsAvail(actual) && IsAvail(expected) &&
         std::fabs(actual - expected) <= 1E-12L * std::fabs(expected)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << ", expected " << double(expected)
           << " within 1E-12 (relative " << double((actual - expected) / expected) << ")";
}

// The figure of a worked example, given to `decimals` decimal places.
::testing::AssertionResult Rounds(Extended actual, Extended expected, int decimals) {
    const Extended half = 0.5L * std::pow(10.0L, -decimals) * (1 + 1E-9L);
    if (IsAvail(actual) && std::fabs(actual - expected) <= half)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << double(actual) << " does not round to " << double(expected);
}

bool IsCavitating(TECVFlowState s) {
    return s == fsPartialCavitation || s == fsStrongCavitation || s == fsMaximumCavitation ||
           s == fsPartCavSigmaMr || s == fsMaxCavSigmaMr;
}

// The liquid of IEC 60534-2-1:2011 Annex E, examples 1 and 2: water at 363 K.
void SetWater(tControlValve& v) {
    v.SetPhase(phLiquid);
    v.SetCalculatedPhase(cpLiquid);
    v.SetRho1(965.4L);
    v.SetPv1(0.701L);
    v.Setpv2(NA());
    v.SetPc(221.2L);
    v.SetP1(6.8L);
    v.SetP2(2.2L);
    v.SetQm(347544);
    v.SetEta1(3.1472E-4L);
    v.SetViscosityNorm(vnEN60534_2011);
}

// Example 1: globe valve, parabolic plug, flow to open, line size DN 150.
std::unique_ptr<tControlValve> Example1(tValveDescription& valve) {
    auto v = std::make_unique<tControlValve>();
    v->SetValveDescription(&valve);
    SetWater(*v);
    v->SetValveType(vtGlobe);
    v->SetFl2(0.81L, true);
    v->SetFd(0.46L, true);
    v->SetDNV(150);
    v->SetDN1(150);
    v->SetDN2(150);
    return v;
}

// Example 2: segmented ball valve DN 100 with FL 0.6, Fd 0.98.
std::unique_ptr<tControlValve> Example2(tValveDescription& valve) {
    auto v = std::make_unique<tControlValve>();
    v->SetValveDescription(&valve);
    SetWater(*v);
    v->SetValveType(vtBall);
    v->SetFl2(0.36L, true);
    v->SetFd(0.98L, true);
    v->SetZy(0.25L, true);
    v->SetKc(0.3L, true);
    v->SetDNV(100);
    v->SetDN1(100);
    v->SetDN2(100);
    return v;
}

// Example 3: carbon dioxide through a rotary valve DN 50, xT 0.60 and FL 0.85
// at 75 %, Fd 0.42; without Kvs the factors are the 75 % values. The example's
// viscosity is not needed: any gas viscosity gives Re above 10⁴ here.
std::unique_ptr<tControlValve> Example3(tValveDescription& valve, Extended kappa, bool reducers) {
    auto v = std::make_unique<tControlValve>();
    v->SetValveDescription(&valve);
    v->SetPhase(phGas);
    v->SetCalculatedPhase(cpGas);
    v->SetValveType(vtRotary);
    v->SetP1(6.8L);
    v->SetP2(3.1L);
    v->SetQm(7461.3L);
    v->SetRho1(8.4136L);
    v->SetKappa1(kappa);
    v->SetEta1(NA());
    v->SetKvS(NA());
    v->SetXt_75(0.60L);
    v->SetFl2_75(0.85L * 0.85L);
    v->SetFd(0.42L, true);
    v->SetDNV(50);
    v->SetDN1(reducers ? 80 : 50);
    v->SetDN2(reducers ? 100 : 50);
    return v;
}

// --- A new engine

TEST(ControlValve, NewEngineSolvesForKvWithUnitFactorsAndUndefinedMainQuantities) {
    FakeValveDescription valve;
    tControlValve v;
    v.SetValveDescription(&valve);
    EXPECT_EQ(v.GetCanCalc(), ccKv);
    EXPECT_EQ(v.GetfpQm(), 1);
    EXPECT_EQ(v.GetfrQm(), 1);
    EXPECT_EQ(v.GetfPulpQm(), 1);
    EXPECT_EQ(v.GetnStages(), 1);
    EXPECT_FALSE(IsAvail(v.GetKv()));
    EXPECT_FALSE(IsAvail(v.GetQm()));
    EXPECT_FALSE(IsAvail(v.GetP1()));
    EXPECT_FALSE(IsAvail(v.GetP2()));
    EXPECT_FALSE(v.GetQmTooHigh());
    EXPECT_EQ(v.GetViscosityNorm(), vnvnEN60534_mod);
    EXPECT_EQ(v.GetValveType(), -1);

    v.SetValveClass(vcMultiStageStd);
    EXPECT_EQ(v.GetnStages(), 2);
    v.SetnStages(3.7L);
    EXPECT_EQ(v.GetnStages(), 3);
    EXPECT_EQ(QString::fromUtf16(uControlValves::cCVCanCalcText[ccKv]), QStringLiteral("Kv/Cv"));
    EXPECT_EQ(QString::fromUtf16(uControlValves::cCVCanCalcText[ccNone]), QStringLiteral("-"));
}

TEST(ControlValve, WithoutAnEnteredNumberEveryValveClassHasTheStagesOfItsKind) {
    tControlValve v;
    for (int c = vcUndefined; c <= vcSpecial; ++c) {
        const auto cls = static_cast<teCvValveClass>(c);
        v.SetValveClass(cls);
        v.SetnStages(NA());
        EXPECT_EQ(v.GetnStages(), BasicProc::IsMultiStage(cls) ? 2 : 1) << c;
        v.SetnStages(0);
        EXPECT_EQ(v.GetnStages(), BasicProc::IsMultiStage(cls) ? 2 : 1) << c;
        v.SetnStages(4);
        EXPECT_EQ(v.GetnStages(), 4) << c;
    }
}

TEST(ControlValve, NotifiesOnceForAnEffectiveChangeAndNeverFromItsOwnHandler) {
    tControlValve v;
    int calls = 0;
    v.OnResultsChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &v);
        ++calls;
        // A change made by the handler must not notify again.
        v.SetP2(Extended(calls));
    };
    v.SetP1(6.8L);
    EXPECT_EQ(calls, 1);
    v.SetP1(6.8L * (1 + 1E-13L));
    EXPECT_EQ(calls, 1) << "equal within cDigits";
    v.SetCanCalc(ccQm);
    EXPECT_EQ(calls, 2);
    v.SetCanCalc(ccQm);
    EXPECT_EQ(calls, 2) << "the same target changes nothing";
    EXPECT_TRUE(v.GetActive());

    v.SetActive(false);
    v.SetP1(7);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(v.CalcSet().GetValid(tControlValve::ciDp)) << "still invalidated";
}

TEST(ControlValve, ActiveComesBackWhenTheHandlerRaises) {
    tControlValve v;
    v.OnResultsChange = [](QObject*) { throw Exception(QStringLiteral("handler")); };
    EXPECT_THROW(v.SetP1(1), Exception);
    EXPECT_TRUE(v.GetActive());
}

// --- IEC 60534-2-1:2011 Annex E

TEST(ControlValveIEC, Example1TurbulentLiquidNotChoked) {
    FakeValveDescription valve;
    auto v = Example1(valve);
    EXPECT_TRUE(Rounds(v->GetKv(), 164.92L, 2));
    EXPECT_EQ(std::lround(double(v->GetKv())), 165);
    EXPECT_TRUE(Rounds(v->GetRe() / 1E6L, 2.968L, 3));
    EXPECT_EQ(v->GetfrQm(), 1);
    EXPECT_EQ(v->GetFlowType(), ftTurbulent);
    EXPECT_EQ(v->GetfpQm(), 1);
    EXPECT_NE(v->GetFlowState(), fsMaximumCavitation);
    EXPECT_TRUE(Near(v->GetDpX(), 4.6L, 1E-12L));

    // The same valve passes the example's flow back.
    const Extended kv = v->GetKv();
    v->SetCanCalc(ccQm);
    v->SetKv(kv);
    EXPECT_TRUE(Near(v->GetQm(), 347544, 1E-9L));
}

TEST(ControlValveIEC, Example2ChokedLiquidIsSizedWithTheChokedPressureDrop) {
    FakeValveDescription valve;
    auto v = Example2(valve);
    const Extended dpc = v->GetDpc();
    EXPECT_TRUE(Rounds(dpc, 2.2097L, 4));
    // FF from dpc = FL²·(p1 − FF·pv).
    EXPECT_TRUE(Rounds((6.8L - dpc / 0.36L) / 0.701L, 0.94424L, 5));
    EXPECT_EQ(v->GetFlowState(), fsMaximumCavitation);
    EXPECT_TRUE(Near(v->GetDpX(), dpc, 1E-15L));
    EXPECT_TRUE(Rounds(v->GetKv(), 237.95L, 2));
    EXPECT_EQ(std::lround(double(v->GetKv())), 238);
}

TEST(ControlValveIEC, Example2WithoutZyAndKcIsStillChoked) {
    // An unknown xFz and Kc stand back behind FL²: the choked check needs
    // neither, so the liquid is still sized as choked.
    FakeValveDescription valve;
    auto v = Example2(valve);
    v->SetZy(NA(), true);
    v->SetKc(NA(), true);
    EXPECT_FALSE(IsAvail(v->GetZy()));
    EXPECT_FALSE(IsAvail(v->GetDpcKc()));
    EXPECT_EQ(v->GetFlowState(), fsMaximumCavitation);
    EXPECT_TRUE(Rounds(v->GetKv(), 237.95L, 2));
}

TEST(ControlValveIEC, Example3GasWithoutReducersAtKappa14MatchesTheStandard) {
    FakeValveDescription valve;
    auto v = Example3(valve, 1.4L, false);
    const Extended kv = v->GetKv();
    // The standard's equations: Y = 1 − x/(3·Fγ·xT), W = N6·FP·C·Y·√(x·p1·ρ1).
    const Extended x = 3.7L / 6.8L;
    const Extended Y = 1 - x / (3 * 0.6L);
    EXPECT_TRUE(Near(kv, 7461.3L / std::sqrt(1000 * 8.4136L * 6.8L * x * Y * Y), 1E-12L));
    EXPECT_TRUE(Rounds(kv, 60.61L, 2));
    EXPECT_EQ(v->GetfpQm(), 1);
    EXPECT_EQ(v->GetFlowType(), ftTurbulent);
    EXPECT_EQ(v->GetFlowState(), fsNormal);
}

TEST(ControlValveIEC, Example3GasWithReducers) {
    FakeValveDescription valve;
    auto v = Example3(valve, 1.4L, true);
    EXPECT_TRUE(Rounds(v->GetKv(), 68.13L, 2));
    EXPECT_TRUE(Rounds(v->GetfpQm(), 0.8752L, 4));
    EXPECT_TRUE(Rounds(v->GetXT(), 0.6238L, 4));
    EXPECT_TRUE(Rounds(v->GetEZeta(), 0.658081L, 6));
    EXPECT_TRUE(Rounds(v->GetZeta1(), 1.033081L, 6));

    // The solved Kv reproduces the flow with the standard's equation.
    const Extended kv = v->GetKv(), fp = v->GetfpQm(), xtp = v->GetXT();
    const Extended x = 3.7L / 6.8L;
    const Extended Y = 1 - x / (3 * xtp);
    EXPECT_TRUE(Near(fp * kv * Y * std::sqrt(1000 * 6.8L * x * 8.4136L), 7461.3L, 1E-9L));
}

// With reducers the piping factor and Kv depend on each other; the solve
// ends on a Kv that its own equation gives back far below the setters'
// precision of 11 digits, from a fresh engine and after each change of the
// flow in either direction.
TEST(ControlValveSolve, KvOfAGasWithReducersReproducesItself) {
    FakeValveDescription valve;
    auto v = Example3(valve, 1.4L, true);
    for (const Extended qm : {7461.3L, 7300.0L, 7461.3L, 9000.0L, 5000.0L}) {
        v->SetQm(qm);
        const Extended kv = v->GetKv();
        Extended again;
        tControlValve::CalculateKv(again, v->GetQm(), v->GetRhoX(), v->GetDpX(), v->GetfpQm(),
                                   v->GetfrQm(), v->GetfPulpQm());
        EXPECT_TRUE(Near(again, kv, 1E-13L)) << "qm " << double(qm);
        // The piping factor belongs to that Kv.
        Extended fp = NA();
        tControlValve::CalculatefpQm(fp, v->GetDNV(), v->GetEZeta(), kv, v->GetLineSize());
        EXPECT_TRUE(Same(fp, v->GetfpQm())) << "qm " << double(qm);
    }
}

TEST(ControlValveSolve, KvIsTheSameWhicheverValueWorkedOutFromItIsReadFirst) {
    // A value worked out from Kv that is read first asks for Kv while it is
    // being worked out; the solve it starts must still work it out at the
    // Kv it settles on, so that the point sizes as when Kv is read first.
    using TMake = std::unique_ptr<tControlValve> (*)(tValveDescription&);
    const struct {
        const char* Name;
        TMake Make;
    } examples[] = {
        {"1", [](tValveDescription& d) { return Example1(d); }},
        {"1 laminar",
         [](tValveDescription& d) {
             auto v = Example1(d);
             v->SetEta1(2.0L);
             v->SetQm(20000);
             return v;
         }},
        {"3 with reducers", [](tValveDescription& d) { return Example3(d, 1.4L, true); }},
    };
    using TRead = Extended (*)(tControlValve&);
    const struct {
        const char* Name;
        TRead Read;
    } firsts[] = {
        {"Re", [](tControlValve& v) { return v.GetRe(); }},
        {"FR", [](tControlValve& v) { return v.GetfrQm(); }},
        {"FP", [](tControlValve& v) { return v.GetfpQm(); }},
        {"xFz", [](tControlValve& v) { return v.GetZy(); }},
        {"FL2", [](tControlValve& v) { return v.GetFl2(); }},
        {"RhoX", [](tControlValve& v) { return v.GetRhoX(); }},
    };
    for (const auto& example : examples)
        for (const auto& first : firsts) {
            SCOPED_TRACE(std::string("example ") + example.Name + ", " + first.Name +
                         " read first");
            FakeValveDescription valve;
            auto byKv = example.Make(valve);
            const Extended kv = byKv->GetKv(), value = first.Read(*byKv);
            ASSERT_TRUE(IsAvail(kv));
            auto v = example.Make(valve);
            EXPECT_TRUE(Near(first.Read(*v), value, 1E-12L));
            EXPECT_TRUE(Near(v->GetKv(), kv, 1E-12L));
            EXPECT_TRUE(Near(v->GetRe(), byKv->GetRe(), 1E-12L));
        }
}

TEST(ControlValveSolve, ALiquidGivesTheSameBitsWhicheverValueIsReadFirst) {
    // Liquids (the first two viscous enough not to be turbulent) whose Kv
    // solve starts from the sizing drop or the flow state, each of which asks
    // for Kv while it is worked out: the values the solve settles on are
    // those of a solve started by reading Kv, to the last bit. The inputs are
    // given exactly, as hexadecimal fractions.
    const struct {
        const char* Name;
        bool StateFirst;
        Extended p1, p2, rho, eta, qm, dnv, dn1, dn2, fl2, fd, pv;
        teCvViscosityNorm Norm;
    } cases[] = {
        {"drop first, reducers", false, 0xc.14f6977e85764a5p+2L, 0xf.c691cf67bf65314p+0L,
         0xd.4291a8c4450d5ap+6L, 0xa.ed469170a3e009p-4L, 0xd.3f5c257d928fbb9p+5L, 100, 50, 50,
         0xd.9418cd2a8012666p-5L, 0x9.7c11c5a313b2666p-5L, 0xb.fb570b917a0d1a1p+1L,
         teCvViscosityNorm(2)},
        {"state first", true, 0x9.65c68224ed1330cp-2L, 0xb.95a879aa7155b1bp-3L,
         0xd.6750e8587e3fbep+6L, 0xa.9609bc71a602f79p-6L, 0xa.f80d57729a9ad5p+8L, 150, 150, 150,
         0xd.24b1c450646dp-5L, 0x9.c3fb14fc6840ccdp-5L, 0x9.bed2736f60214cfp-4L,
         teCvViscosityNorm(4)},
        {"drop first, turbulent", false, 0xf.2496bc70af53a2p+0L, 0xe.233e152bf60c2fep-1L,
         0xf.9b9bb62fcae6ep+6L, 0xb.c71534c15716cc7p-18L, 0xc.8d871e245e766dbp+2L, 50, 200, 100,
         0xb.3b91600b086999ap-5L, 0x9.68ba6679d6dep-4L, 0xd.46e8bd92aa2dd87p-4L,
         teCvViscosityNorm(4)},
    };
    FakeValveDescription valve;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto make = [&] {
            auto v = std::make_unique<tControlValve>();
            v->SetValveDescription(&valve);
            v->SetPhase(phLiquid);
            v->SetCalculatedPhase(cpLiquid);
            v->SetValveType(vtGlobe);
            v->SetP1(c.p1);
            v->SetP2(c.p2);
            v->SetRho1(c.rho);
            v->SetEta1(c.eta);
            v->SetViscosityNorm(c.Norm);
            v->SetPv1(c.pv);
            v->SetPc(221.2L);
            v->SetFl2(c.fl2, true);
            v->SetFd(c.fd, true);
            v->SetDNV(c.dnv);
            v->SetDN1(c.dn1);
            v->SetDN2(c.dn2);
            v->SetQm(c.qm);
            return v;
        };
        auto byKv = make();
        const Extended kv = byKv->GetKv();
        ASSERT_TRUE(IsAvail(kv));
        auto v = make();
        if (c.StateFirst)
            v->GetFlowState();
        else
            v->GetDpX();
        EXPECT_EQ(v->GetKv(), kv);
        EXPECT_EQ(v->GetRe(), byKv->GetRe());
        EXPECT_EQ(v->GetfrQm(), byKv->GetfrQm());
    }
}

TEST(ControlValveIEC, Example3OutletPressureUnderTheIEC89ViscosityRuleSettles) {
    // The pressure drop of a gas reads the flow type, whose Reynolds number
    // reads the pressure drop under this rule: the circle must end.
    FakeValveDescription valve;
    auto v = Example3(valve, 1.4L, true);
    v->SetEta1(1.8E-5L);
    v->SetViscosityNorm(vnIEC89);
    v->SetCanCalc(ccP2);
    v->SetKv(68.13L);
    EXPECT_TRUE(Near(v->GetP2(), 3.1L, 0.01L));
    EXPECT_TRUE(IsAvail(v->GetDpLimit()));
    EXPECT_TRUE(IsAvail(v->GetDp()));
}

TEST(ControlValveIEC, Example3AtKappa13UsesTheEnginesChokedFactor) {
    FakeValveDescription valve;
    auto plain = Example3(valve, 1.3L, false);
    EXPECT_TRUE(Rounds(plain->GetKv(), 62.10L, 2));
    auto fitted = Example3(valve, 1.3L, true);
    EXPECT_TRUE(Rounds(fitted->GetKv(), 70.14L, 2));
    EXPECT_TRUE(Rounds(fitted->GetfpQm(), 0.8692L, 4));
}

TEST(ControlValve, ChokedGasFactorFollowsTheKappaUnderTheRoot) {
    FakeValveDescription valve;
    auto v = Example3(valve, 1.3L, false);
    EXPECT_TRUE(Rounds(v->Getfk(), 0.568545L, 6));
    EXPECT_TRUE(Near(v->GetDpc(), 6.8L * v->Getfk(), 1E-15L));
    EXPECT_TRUE(Rounds(v->GetKv(), 62.10L, 2)) << "read after its factors";
    v->SetKappa1(1.4L);
    EXPECT_TRUE(Near(v->Getfk(), 0.6L, 1E-12L));
}

// --- Expansion factor

TEST(ControlValveExpansion, RatioStopsAtTheChokedLimitAndYAtTwoThirds) {
    Extended Y, YT, x;
    tControlValve::CalculateY(Y, YT, x, 10, 0.5L, 0.6L, NA(), 0.6L, vnEN60534_2011, false, 1);
    EXPECT_EQ(x, 0.6L);
    EXPECT_TRUE(Near(Y, 2.0L / 3, 1E-15L));
    Extended dp, dpT;
    tControlValve::PressureDrop(dp, dpT, phGas, fsChokedFlow, ftTurbulent, 10, 0.5L, 0.6L, NA(),
                                0.6L, vnEN60534_2011, false, 1, 0, 1);
    EXPECT_TRUE(Near(dp, 10 * 0.6L * 4 / 9, 1E-15L));
    EXPECT_FALSE(IsAvail(dpT));
}

TEST(ControlValveExpansion, FourStageTrimNeverBelowTheSingleStageCurve) {
    const Extended xT = 0.7L, fk = 0.7L;
    for (Extended x = 0.01L; x <= 0.83L * xT; x += 0.01L) {
        Extended Y, YT, xr;
        tControlValve::CalculateY(Y, YT, xr, 10, 10 * (1 - x), fk, NA(), xT, vnvnEN60534_mod, false,
                                  4);
        ASSERT_TRUE(IsAvail(Y)) << double(x);
        EXPECT_GE(Y, 1 - xr / (3 * fk)) << double(x);
    }
}

TEST(ControlValveExpansion, NonTurbulentGasBlendsFromTheLaminarFactor) {
    const Extended p1 = 10, p2 = 8, fk = 0.6L, xT = 0.6L, x = 0.2L;
    const Extended yl = std::sqrt(1 - x / 2), yt = 1 - x / (3 * fk);
    Extended Y, YT, xr;
    tControlValve::CalculateY(Y, YT, xr, p1, p2, fk, 5000, xT, vnIEC94, false, 1);
    EXPECT_EQ(Y, 1);
    tControlValve::CalculateY(Y, YT, xr, p1, p2, fk, 800, xT, vnEN60534_2011, false, 1);
    EXPECT_TRUE(Near(Y, yl, 1E-15L));
    tControlValve::CalculateY(Y, YT, xr, p1, p2, fk, 5500, xT, vnEN60534_2011, false, 1);
    EXPECT_TRUE(Near(Y, yl + 0.5L * (yt - yl), 1E-15L));
    tControlValve::CalculateY(Y, YT, xr, p1, p2, fk, 10000, xT, vnEN60534_2011, false, 1);
    EXPECT_TRUE(Near(Y, yt, 1E-15L));
    EXPECT_TRUE(Near(YT, yt, 1E-15L));

    Extended dp, dpT;
    tControlValve::PressureDrop(dp, dpT, phGas, fsNormal, ftLaminar, p1, p2, fk, 800, xT,
                                vnEN60534_2011, false, 1, 0, 1);
    EXPECT_TRUE(Near(dp, (p1 - p2) * yl * yl, 1E-15L));
    EXPECT_TRUE(Near(dpT, p1 * x * yt * yt, 1E-15L));
}

TEST(ControlValveExpansion, LaminarGasIsSizedWithTheMeanDensityOfItsActualFlow) {
    // A small flow of a viscous gas: the Reynolds number comes from the flow
    // through the valve and makes it laminar.
    FakeValveDescription valve;
    tControlValve v;
    v.SetValveDescription(&valve);
    v.SetPhase(phGas);
    v.SetCalculatedPhase(cpGas);
    v.SetViscosityNorm(vnEN60534_2011);
    v.SetP1(2);
    v.SetP2(1.8L);
    v.SetRho1(2.4L);
    v.Setrho2(2.2L);
    v.SetKappa1(1.4L);
    v.SetEta1(1.8E-4L);
    v.SetQm(0.05L);
    v.SetXT(0.7L, true);
    v.SetFl2(0.81L, true);
    v.SetFd(0.46L, true);
    v.SetDNV(15);
    v.SetDN1(15);
    v.SetDN2(15);
    ASSERT_TRUE(IsAvail(v.GetKv()));
    EXPECT_LT(v.GetRe(), 1000);
    EXPECT_EQ(v.GetFlowType(), ftLaminar);
    EXPECT_TRUE(Same(v.GetRhoX(), (2.4L + 2.2L) / 2));
    EXPECT_LT(v.GetfrQm(), 1);
    const Extended x = 0.1L, yl = std::sqrt(1 - x / 2);
    EXPECT_TRUE(Near(v.GetDp(), 0.2L * yl * yl, 1E-12L));

    // The laminar valve passes the flow it was sized for.
    const Extended kv = v.GetKv();
    v.SetCanCalc(ccQm);
    v.SetKv(kv);
    v.ResetCalcTarget();
    EXPECT_TRUE(Near(v.GetQm(), 0.05L, 1E-9L));
}

// --- Solves

TEST(ControlValveSolve, KvTooBigForTheValveSizeIsUndefined) {
    FakeValveDescription valve;
    auto v = Example1(valve);
    v->SetDNV(20);
    v->SetDN1(20);
    v->SetDN2(20);
    EXPECT_FALSE(IsAvail(v->GetKv()));
    EXPECT_TRUE(v->GetQmTooHigh());

    auto w = Example1(valve);
    w->SetClearKvIfTooBigForQm(false);
    w->SetDNV(20);
    w->SetDN1(20);
    w->SetDN2(20);
    EXPECT_TRUE(Near(w->GetKv(), 164.92L, 1E-4L));
    EXPECT_FALSE(w->GetQmTooHigh());
}

TEST(ControlValveSolve, InletPressureOfAGasIsOneBarAboveTheOutlet) {
    FakeValveDescription valve;
    auto v = Example3(valve, 1.4L, false);
    v->SetCanCalc(ccP1);
    v->SetKv(60);
    EXPECT_EQ(v->GetP1(), 3.1L + 1);
}

TEST(ControlValveSolve, InletPressureOfALiquidReproducesTheSizingPoint) {
    FakeValveDescription valve;
    auto v = Example1(valve);
    const Extended kv = v->GetKv();
    v->SetCanCalc(ccP1);
    v->SetKv(kv);
    v->ResetCalcTarget();
    EXPECT_TRUE(Near(v->GetP1(), 6.8L, 1E-9L));
}

TEST(ControlValveSolve, OutletPressureStartsAtHalfTheInletPressure) {
    FakeValveDescription valve;
    auto v = Example1(valve);
    const Extended kv = v->GetKv();
    v->SetCanCalc(ccP2);
    v->SetKv(kv);
    v->ResetCalcTarget();
    Extended first = NA();
    v->OnResultsChange = [&](QObject*) {
        if (!IsAvail(first) && v->CalcSet().GetValid(tControlValve::ciP2)) first = v->GetP2();
    };
    const Extended p2 = v->GetP2();
    EXPECT_EQ(first, 3.4L);
    EXPECT_TRUE(Near(p2, 2.2L, 1E-9L));
    EXPECT_TRUE(Near(v->GetKv(), kv, 1E-9L)) << "a valve that is large enough is not lifted";
}

TEST(ControlValveSolve, OutletPressureIsNeverZeroOrBelow) {
    FakeValveDescription valve;
    auto v = Example1(valve);
    v->SetCanCalc(ccP2);
    v->SuppressKvLifting = true;
    v->SetKv(10);
    // The flow would need a drop of more than the inlet pressure.
    EXPECT_FALSE(IsAvail(v->GetP2()));
}

// Opens the outlet-pressure step of the p2 solve.
class ControlValveP2 : public tControlValve {
public:
    using tControlValve::CalculateP2;
};

TEST(ControlValveSolve, ChokedLiquidOutletPressureLiftsTooSmallAValve) {
    FakeValveDescription valve;
    auto sizing = Example2(valve);
    const Extended needed = sizing->GetKv(), dpc = sizing->GetDpc();

    for (const bool suppress : {false, true}) {
        ControlValveP2 v;
        v.SetValveDescription(&valve);
        SetWater(v);
        v.SetValveType(vtBall);
        v.SetFl2(0.36L, true);
        v.SetFd(0.98L, true);
        v.SetZy(0.25L, true);
        v.SetKc(0.3L, true);
        v.SetDNV(100);
        v.SetDN1(100);
        v.SetDN2(100);
        v.SetCanCalc(ccP2);
        v.SuppressKvLifting = suppress;
        Extended p2;
        v.CalculateP2(p2, 200, 965.4L, 6.8L, 347544, 1, 1, 1, NA(), NA(), ftTurbulent,
                      fsMaximumCavitation);
        EXPECT_EQ(v.GetCanCalc(), ccP2);
        if (!suppress) {
            EXPECT_TRUE(Near(p2, 6.8L - dpc, 1E-12L));
            EXPECT_TRUE(Near(v.GetKv(), needed, 1E-6L)) << "lifted to the Kv the flow needs";
        } else {
            EXPECT_TRUE(Near(p2, 6.8L - std::pow(347544 / 200.0L, 2) / (1000 * 965.4L), 1E-12L));
            EXPECT_EQ(v.GetKv(), 200);
        }
    }
}

TEST(ControlValveSolve, OutletPressureOfAChokedLiquidIsTheChokedOutletPressure) {
    FakeValveDescription valve;
    auto v = Example2(valve);
    const Extended dpc = v->GetDpc(), needed = v->GetKv();
    v->SetCanCalc(ccP2);
    v->SetKv(200);
    EXPECT_TRUE(Near(v->GetP2(), 6.8L - dpc, 1E-9L));
    EXPECT_TRUE(Near(v->GetKv(), needed, 1E-6L));
}

TEST(ControlValveSolve, OutletPressureOfAGasMatchesTheSizedKv) {
    FakeValveDescription valve;
    auto v = Example3(valve, 1.4L, true);
    const Extended kv = v->GetKv();
    v->SetCanCalc(ccP2);
    v->SetKv(kv);
    // The compressible correction is a fixed-point loop of at most 51 passes,
    // which settles here to four significant digits.
    EXPECT_TRUE(Near(v->GetP2(), 3.1L, 3E-4L));
}

TEST(ControlValveSolve, OutletPressureOfTheStandardsExamplesWhicheverValueIsReadFirst) {
    // Each example sized for its Kv gives its own outlet pressure back at
    // that Kv; a window may read any value first, and the solve it starts
    // leaves no value as it stood before the solve.
    using TMake = std::unique_ptr<tControlValve> (*)(tValveDescription&);
    const struct {
        const char* Name;
        TMake Make;
        Extended Tolerance;
    } examples[] = {
        {"1", [](tValveDescription& d) { return Example1(d); }, 1E-9L},
        {"2 choked", [](tValveDescription& d) { return Example2(d); }, 1E-9L},
        // The compressible correction's at most 51 passes end short of the
        // fixed point here, 0.16 % above it.
        {"3", [](tValveDescription& d) { return Example3(d, 1.4L, false); }, 2E-3L},
        {"3 with reducers", [](tValveDescription& d) { return Example3(d, 1.4L, true); }, 3E-4L},
    };
    using TRead = void (*)(tControlValve&);
    const struct {
        const char* Name;
        TRead Read;
    } firsts[] = {
        {"p2", [](tControlValve& v) { v.GetP2(); }},
        {"Dp", [](tControlValve& v) { v.GetDp(); }},
        {"DpX", [](tControlValve& v) { v.GetDpX(); }},
        {"X", [](tControlValve& v) { v.GetX(); }},
        {"FlowState", [](tControlValve& v) { v.GetFlowState(); }},
    };
    for (const auto& example : examples)
        for (const auto& first : firsts) {
            SCOPED_TRACE(std::string("example ") + example.Name + ", " + first.Name +
                         " read first");
            FakeValveDescription valve;
            auto v = example.Make(valve);
            const Extended kv = v->GetKv(), dpc = v->GetDpc();
            const bool gas = v->GetPhase() != phLiquid;
            // A choked liquid leaves through the choked drop.
            const Extended expected =
                gas ? 3.1L : v->GetFlowState() == fsMaximumCavitation ? 6.8L - dpc : 2.2L;
            v->SetCanCalc(ccP2);
            v->SetKv(kv);
            first.Read(*v);
            const Extended p2 = v->GetP2();
            EXPECT_TRUE(Near(p2, expected, example.Tolerance));
            EXPECT_TRUE(Near(v->GetKv(), kv, 1E-6L));
            EXPECT_TRUE(Near(v->GetX(), (v->GetP1() - p2) / v->GetP1(), gas ? 1E-12L : 1))
                << "x of a gas is its pressure ratio";
            if (gas)
                EXPECT_EQ(v->GetDpX(), v->GetDp()) << "a gas is sized with its effective drop";
            else
                EXPECT_TRUE(Near(v->GetDp(), v->GetP1() - p2, 1E-12L));
        }
}

TEST(ControlValveSolve, MassFlowOfAGasWithReducers) {
    FakeValveDescription valve;
    auto v = Example3(valve, 1.4L, true);
    const Extended kv = v->GetKv();
    v->SetCanCalc(ccQm);
    v->SetKv(kv);
    v->ResetCalcTarget();
    EXPECT_TRUE(Near(v->GetQm(), 7461.3L, 1E-9L));
}

TEST(ControlValveSolve, ResetCalcTargetClearsTheTarget) {
    FakeValveDescription valve;
    auto v = Example1(valve);
    ASSERT_TRUE(IsAvail(v->GetKv()));
    v->ResetCalcTarget();
    EXPECT_FALSE(v->CalcSet().GetValid(tControlValve::ciKv));
    EXPECT_TRUE(Near(v->GetKv(), 164.92L, 5E-5L)) << "and the next read solves again";
}

// An input changed on an engine that has worked out its results must leave
// none of them at its earlier value: the engine then answers as a new engine
// given the same inputs. Each case changes an input that some value reads
// with a calculation target under which nothing else the input moves leads
// to that value.
TEST(ControlValveSolve, AChangedInputLeavesNoResultOfTheEarlierValue) {
    FakeValveDescription valve;
    // Example 1 as a two-phase flow (pv above the pressure of the liquid
    // phase) with Kv given and the mass flow as the target; without a vapour
    // fraction the choked drop is 0.3·FL²·p1.
    const auto twoPhase = [&valve] {
        auto v = Example1(valve);
        v->SetCalculatedPhase(cpZweiPhasig);
        v->SetPv1(3);
        v->SetPvl1(2.5L);
        v->SetCanCalc(ccQm);
        v->SetKvOrH(inKv);
        v->SetKv(60);
        v->SetxFG1(NA());
        return v;
    };
    // Example 3 with Kv given and the mass flow as the target, in a valve
    // whose style carries its part-load corrections: xT then follows the
    // style's typical value at 75 %, which the valve type, the trim and the
    // flow direction select.
    FakeValveDescription styled;
    styled.CarryPartLoadCorrections();
    const auto gasFlow = [&styled] {
        auto v = Example3(styled, 1.3L, false);
        v->SetKvS(100);
        v->SetCanCalc(ccQm);
        v->SetKvOrH(inKv);
        v->SetKv(40);
        return v;
    };
    const struct {
        const char* Name;
        std::function<std::unique_ptr<tControlValve>()> Give;
        std::function<void(tControlValve&)> Change;
        // The one value read before the change; without it every result is read.
        Extended (tControlValve::*ReadAlone)() = nullptr;
    } cases[] = {
        // The choked drop of a two-phase flow reads the vapour fraction.
        {"vapour fraction given", twoPhase, [](tControlValve& v) { v.SetxFG1(20); }},
        {"vapour fraction dropped",
         [&] {
             auto v = twoPhase();
             v->SetxFG1(20);
             return v;
         },
         [](tControlValve& v) { v.SetxFG1(NA()); }},
        {"valve type", gasFlow, [](tControlValve& v) { v.SetValveType(vtBall); }},
        {"flow direction", gasFlow, [](tControlValve& v) { v.SetInwardFlow(ifClosing); }},
        {"trim",
         [&] {
             auto v = gasFlow();
             v->SetInwardFlow(ifClosing);
             return v;
         },
         [](tControlValve& v) { v.SetTrimType(22); }},
        // FR of a flow that is not turbulent reads Kvs where it is below Kv:
        // a laminar gas with xT, FL² and Fd given.
        {"valve size below the sized Kv",
         [&valve] {
             auto v = Example3(valve, 1.3L, false);
             v->SetEta1(0.05L);
             v->SetQm(100);
             v->SetXT(0.6L, true);
             v->SetFl2(0.7L, true);
             return v;
         },
         [](tControlValve& v) { v.SetKvS(0.5L); }},
        // A gas's inlet pressure is 1 bar above the outlet, a liquid's is solved.
        {"phase of a solved inlet pressure",
         [&valve] {
             auto v = Example3(valve, 1.3L, false);
             v->SetCanCalc(ccP1);
             v->SetKvOrH(inKv);
             v->SetKv(40);
             return v;
         },
         [](tControlValve& v) { v.SetPhase(phLiquid); }, &tControlValve::GetP1},
    };
    const struct {
        const char* Name;
        Extended (tControlValve::*Get)();
    } results[] = {{"Kv", &tControlValve::GetKv},   {"qm", &tControlValve::GetQm},
                   {"p1", &tControlValve::GetP1},   {"p2", &tControlValve::GetP2},
                   {"Dpc", &tControlValve::GetDpc}, {"DpX", &tControlValve::GetDpX},
                   {"xT", &tControlValve::GetXT},   {"Fd", &tControlValve::GetFd},
                   {"FR", &tControlValve::GetfrQm}};
    for (const auto& c : cases) {
        auto v = c.Give(), fresh = c.Give();
        if (c.ReadAlone)
            ((*v).*c.ReadAlone)();
        else
            for (const auto& r : results)
                ((*v).*r.Get)();
        c.Change(*v);
        c.Change(*fresh);
        // Each engine read once through, as the changed one was before its change.
        for (const auto& r : results)
            ((*fresh).*r.Get)();
        for (const auto& r : results) {
            const Extended expected = ((*fresh).*r.Get)(), actual = ((*v).*r.Get)();
            // A solved value ends within the precision of its solve.
            if (IsAvail(expected) || IsAvail(actual)) {
                EXPECT_TRUE(Near(actual, expected, 1E-12L)) << c.Name << ": " << r.Name;
            }
        }
        EXPECT_EQ(v->GetFlowState(), fresh->GetFlowState()) << c.Name;
        EXPECT_EQ(v->GetFlowType(), fresh->GetFlowType()) << c.Name;
    }
}

// --- Valve coefficients

TEST(ControlValveCoefficients, XFzFollowsTheCorrelationAndTheInletPressure) {
    FakeValveDescription valve;
    const auto zy = [&](Extended p1) {
        Extended z;
        tControlValve::CalculatexFz(z, NA(), 100, NA(), 0.46L, NA(), 0.81L, NA(), p1, NA(), false,
                                    1, 0, ifOpening, valve);
        return z;
    };
    EXPECT_TRUE(Near(zy(6), 0.22826L, 2E-5L));
    EXPECT_TRUE(Near(zy(10), 0.21414L, 2E-5L));
    EXPECT_EQ(tControlValve::xFzAtP1(0.3L, 6), 0.3L);
}

// The engine keeps whether its trim is a multi-port one for the trim code:
// zy must follow every change of the trim, to and from a multi-port trim,
// as the class function works it out for the same inputs.
TEST(ControlValveCoefficients, XFzFollowsTheTrimToAndFromMultiPortTrims) {
    FakeValveDescription valve;
    auto v = Example1(valve);
    v->SetFd_75c(0.5L);
    v->SetdH(3);
    // Globe parabolic, multi-hole and multi-channel plugs, no trim, a rotary
    // multi-hole code on the globe valve.
    const int32_t trims[] = {12, 14, 16, 0, 14, 23, 12, 16};
    Extended plain = NA(), multiPort = NA();
    for (const int32_t trim : trims) {
        v->SetTrimType(trim);
        const Extended kv = v->GetKv();
        Extended z;
        tControlValve::CalculatexFz(z, NA(), kv, v->GetKvS(), v->GetFd(), 0.5L, v->GetFl2(), NA(),
                                    v->GetP1(), 3, false, v->GetEqValveType(), trim, ifOpening,
                                    valve);
        EXPECT_TRUE(Same(v->GetZy(), z)) << trim;
        (trim == 14 || trim == 16 || trim == 23 ? multiPort : plain) = z;
    }
    EXPECT_NE(plain, multiPort) << "the kinds of trim must give different values";
}

TEST(ControlValveCoefficients, XFzStaysBelowFL2) {
    FakeValveDescription valve;
    valve.Curves[vmZy] = [](Extended) { return Extended(0.9L); };
    Extended z;
    tControlValve::CalculatexFz(z, NA(), 100, 200, 0.46L, NA(), 0.81L, NA(), 6, NA(), true, 1, 0,
                                ifOpening, valve);
    EXPECT_TRUE(Near(z, 0.81L * (1 - 0.03L * 0.19L), 1E-15L));
}

TEST(ControlValveCoefficients, SafetyRelevantValveHasUnitFactors) {
    FakeValveDescription valve;
    auto v = Example3(valve, 1.4L, true);
    v->SetSafetyRelevant(true);
    EXPECT_EQ(v->GetFl2(), 1);
    EXPECT_EQ(v->GetFlp2(), 1);
    EXPECT_EQ(v->GetXT(), 1);
}

TEST(ControlValveCoefficients, ValveDataWithoutAValveDescriptionRaise) {
    tControlValve v;
    v.SetXt_75(0.6L);
    try {
        v.GetXT();
        FAIL() << "no exception";
    } catch (const EDBInterface& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Internal Error: No Valve Description Module"));
    }
    EXPECT_THROW(v.GetFl2(), EDBInterface);
    EXPECT_THROW(v.GetXT(), EDBInterface) << "a failed read leaves the value to be calculated";
    v.SetXT(0.55L, true);
    EXPECT_EQ(v.GetXT(), 0.55L) << "an overruled value needs no valve data";
}

TEST(ControlValveCoefficients, DroppingAnOverruleCalculatesTheValueAgain) {
    FakeValveDescription valve;
    auto v = Example3(valve, 1.4L, false);
    v->SetXT(0.5L, true);
    EXPECT_EQ(v->GetXT(), 0.5L);
    v->SetXT(0.5L, false);
    EXPECT_EQ(v->GetXT(), 0.6L);
}

TEST(ControlValveCoefficients, SharedValuesAgreeInEitherReadOrder) {
    FakeValveDescription valve;
    auto first = Example3(valve, 1.4L, true);
    auto second = Example3(valve, 1.4L, true);
    first->SetKvS(100);
    second->SetKvS(100);
    first->SetCanCalc(ccQm);
    second->SetCanCalc(ccQm);
    for (const Extended kv : {60.0L, 70.0L, 45.0L}) {
        first->SetKv(kv);
        second->SetKv(kv);
        const Extended xtp = first->GetXTp(), xt = first->GetXT();
        EXPECT_EQ(second->GetXT(), xt) << double(kv);
        EXPECT_EQ(second->GetXTp(), xtp) << double(kv);
        EXPECT_NE(xt, xtp);
    }
    // After a change, reading xTP first must not leave an old xT behind.
    first->SetKv(50);
    const Extended xtp = first->GetXTp();
    auto fresh = Example3(valve, 1.4L, true);
    fresh->SetKvS(100);
    fresh->SetCanCalc(ccQm);
    fresh->SetKv(50);
    EXPECT_EQ(first->GetXT(), fresh->GetXT());
    EXPECT_EQ(xtp, fresh->GetXTp());
}

TEST(ControlValveCoefficients, FlowStateAndLimitAgreeInEitherReadOrder) {
    // A cavitating liquid with a gas fraction and a known vapour pressure:
    // the flow state stays a cavitation state whichever is read first.
    FakeValveDescription valve;
    auto a = Example1(valve);
    auto b = Example1(valve);
    a->SetxFG(5);
    b->SetxFG(5);
    const Extended limitA = a->GetDpLimit();
    const TECVFlowState stateA = a->GetFlowState();
    const TECVFlowState stateB = b->GetFlowState();
    const Extended limitB = b->GetDpLimit();
    EXPECT_EQ(stateA, stateB);
    EXPECT_EQ(limitA, limitB);
    EXPECT_NE(stateA, fsFlashing);
    EXPECT_TRUE(IsAvail(limitA));
}

TEST(ControlValve, ResultsDoNotDependOnWhatIsReadFirst) {
    // A result read before Kv solves Kv from inside its own calculation.
    FakeValveDescription valve;
    auto reference = Example3(valve, 1.3L, true);
    const Extended kv = reference->GetKv();
    const auto gas = [&] { return Example3(valve, 1.3L, true); };
    const std::function<void(tControlValve&)> firstReads[] = {
        [](tControlValve& v) { v.Getfk(); },        [](tControlValve& v) { v.GetXT(); },
        [](tControlValve& v) { v.GetFlowState(); }, [](tControlValve& v) { v.GetRe(); },
        [](tControlValve& v) { v.GetFl2(); },       [](tControlValve& v) { v.GetDpX(); }};
    for (const auto& read : firstReads) {
        auto v = gas();
        read(*v);
        EXPECT_TRUE(Same(v->GetKv(), kv));
        EXPECT_TRUE(Same(v->GetfpQm(), reference->GetfpQm()));
        EXPECT_TRUE(Same(v->GetXT(), reference->GetXT()));
    }
    auto liquid = Example1(valve);
    const Extended kvLiquid = liquid->GetKv();
    auto other = Example1(valve);
    other->GetFlowState();
    other->GetZy();
    EXPECT_EQ(other->GetKv(), kvLiquid);
    EXPECT_EQ(other->GetFlowState(), liquid->GetFlowState());
}

// Doubling or halving a value keeps its significand and changes its exponent
// alone: the results the engine keeps for equal inputs must be worked out
// again for it. Each change leaves Kv where it was (turbulent, not choked) or
// moves it; each result must then be its formula of the engine's own inputs
// (Kv within the precision at which its solve ends).
TEST(ControlValve, AnInputDoubledOrHalvedIsWorkedOutAgain) {
    FakeValveDescription valve;
    const auto kvOfItsInputs = [](tControlValve& v) {
        Extended kv;
        tControlValve::CalculateKv(kv, v.GetQm(), v.GetRhoX(), v.GetDpX(), v.GetfpQm(),
                                   v.GetfrQm(), v.GetfPulpQm());
        return kv;
    };
    const auto reOfItsInputs = [](tControlValve& v) {
        Extended re;
        const Extended eta = IsAvail(v.GetEta1()) ? v.GetEta1() : Extended(0.001L);
        tOrificePlate::CalculateRe(re, v.GetDNV(), v.GetDNav(), eta, v.GetQm(), v.GetFd(),
                                   v.GetFl2(), v.GetRho1(), NA(), v.GetKv(),
                                   v.GetViscosityNorm());
        return re;
    };
    const auto dpcOfItsInputs = [](tControlValve& v) {
        Extended dpc, dpcKc, dpXc, xc;
        const bool liquid = v.GetPhase() == phLiquid;
        tControlValve::CriticalPressureDrop(
            dpc, dpcKc, dpXc, xc, v.GetPhase(), v.GetCalculatedPhase(),
            liquid ? v.GetFl2() : NA(), liquid ? v.GetKc() : NA(), liquid ? NA() : v.GetXT(),
            v.GetP1(), v.GetPv1(), v.GetPc(), v.GetKappa1(), v.GetPvl1(),
            liquid ? v.GetP2() : NA(), v.GetxFG1(), false);
        return dpc;
    };
    const struct {
        const char* Name;
        std::function<void(tControlValve&)> Change;
    } changes[] = {
        {"qm doubled", [](tControlValve& v) { v.SetQm(v.GetQm() * 2); }},
        {"eta halved", [](tControlValve& v) { v.SetEta1(v.GetEta1() / 2); }},
        {"pc doubled", [](tControlValve& v) { v.SetPc(v.GetPc() * 2); }},
        {"kappa halved", [](tControlValve& v) { v.SetKappa1(v.GetKappa1() / 2); }},
        {"rho1 halved", [](tControlValve& v) { v.SetRho1(v.GetRho1() / 2); }},
    };
    for (bool gas : {false, true})
        for (const auto& change : changes) {
            auto v = gas ? Example3(valve, 1.3L, true) : Example1(valve);
            v->SetEta1(gas ? 1.5E-5L : v->GetEta1());
            v->GetKv();
            v->GetRe();
            v->GetDpc();
            change.Change(*v);
            const Extended kv = v->GetKv();
            // The solve ends on a pass that moves Kv less than the setters' precision.
            EXPECT_TRUE(Near(kv, kvOfItsInputs(*v), 1E-10L)) << change.Name << (gas ? " gas" : " liquid");
            EXPECT_TRUE(Same(v->GetRe(), reOfItsInputs(*v))) << change.Name << (gas ? " gas" : " liquid");
            EXPECT_TRUE(Same(v->GetDpc(), dpcOfItsInputs(*v))) << change.Name << (gas ? " gas" : " liquid");
        }
}

// A solve's passes take FP, FL², DNav, Re and the flow type over from an
// earlier calculation while nothing they read has changed: after an input
// that reaches one of them changes, each must still be what its formula gives
// for the values it reads.
TEST(ControlValve, ResultsTakenOverInASolveFollowEveryInputTheyRead) {
    FakeValveDescription valve;
    FakeValveDescription other;
    other.Curves[vmFl2] = [](Extended phi) { return 0.6L + 0.2L * phi; };
    const auto check = [](tControlValve& v, const std::string& what) {
        v.GetKv();
        Extended fp = v.GetfpQm();
        tControlValve::CalculatefpQm(fp, v.GetDNV(), v.GetEZeta(), v.GetKv(), v.GetLineSize());
        EXPECT_TRUE(Same(v.GetfpQm(), fp)) << what;
        EXPECT_TRUE(Same(v.GetDNav(), tControlValve::TypicalValveSize(v.GetKv(), v.GetValveType())))
            << what;
        Extended re;
        const Extended eta = IsAvail(v.GetEta1()) ? v.GetEta1() : Extended(0.001L);
        tOrificePlate::CalculateRe(re, v.GetDNV(), v.GetDNav(), eta, v.GetQm(), v.GetFd(),
                                   v.GetFl2(), v.GetRho1(), NA(), v.GetKv(),
                                   v.GetViscosityNorm());
        EXPECT_TRUE(Same(v.GetRe(), re)) << what;
        Extended fr;
        TECVFlowType ft;
        tOrificePlate::CalculatefrQm(fr, ft, v.GetRe(), v.GetKv(), v.GetKvS(), v.GetDNV(),
                                     v.GetDNav(), v.GetFl2(), false, v.GetViscosityNorm());
        EXPECT_TRUE(Same(v.GetfrQm(), fr)) << what;
        EXPECT_EQ(v.GetFlowType(), ft) << what;
    };
    const struct {
        const char* Name;
        std::function<void(tControlValve&)> Change;
    } changes[] = {
        {"qm", [](tControlValve& v) { v.SetQm(v.GetQm() * 1.01L); }},
        {"valve size", [](tControlValve& v) { v.SetDNV(40); }},
        {"inlet pipe", [](tControlValve& v) { v.SetDN1(150); }},
        {"outlet pipe", [](tControlValve& v) { v.SetDN2(150); }},
        {"line size", [](tControlValve& v) { v.SetLineSize(true); }},
        {"valve type", [](tControlValve& v) { v.SetValveType(vtButterfly); }},
        {"FL2 at 75 %", [](tControlValve& v) { v.SetFl2_75(0.5L); }},
        {"FL2 overruled", [](tControlValve& v) { v.SetFl2(0.5L, true); }},
        // FLP² is worked out with FL² overruled, FL² not.
        {"FL2 no longer overruled",
         [](tControlValve& v) {
             v.GetFlp2();
             v.SetFl2(NA(), false);
         }},
        {"viscosity", [](tControlValve& v) { v.SetEta1(0.2L); }},
        {"edition", [](tControlValve& v) { v.SetViscosityNorm(vnvnEN60534_mod); }},
        {"valve with an FL2 curve",
         [&other](tControlValve& v) {
             v.SetValveDescription(&other);
             v.SetFl2func(true);
         }},
    };
    for (bool gas : {false, true})
        for (const auto& change : changes) {
            auto v = gas ? Example3(valve, 1.3L, true) : Example1(valve);
            const std::string what = std::string(change.Name) + (gas ? " gas" : " liquid");
            check(*v, what + " before");
            change.Change(*v);
            check(*v, what);
            // FL² (and with it Kv) as an engine that had the change from the start
            // works it out, to the solve's precision.
            auto fresh = gas ? Example3(valve, 1.3L, true) : Example1(valve);
            change.Change(*fresh);
            for (const auto& [name, kept, anew] :
                 {std::tuple{"FL2", v->GetFl2(), fresh->GetFl2()},
                  std::tuple{"Kv", v->GetKv(), fresh->GetKv()}})
                EXPECT_TRUE(IsAvail(anew) ? Near(kept, anew, 1E-9L)
                                          : ::testing::AssertionResult(!IsAvail(kept)))
                    << what << " " << name;
        }
}

// FP and FL² read no flow and stand through the first pass after a new
// one; with fittings both follow Kv, so every later pass of a solve, and a
// read after a new Kv, must work them out again from the Kv they read. FP is
// read first: FL² then finds it standing.
TEST(ControlValve, FittingFactorsKeptAcrossANewFlowFollowKv) {
    FakeValveDescription valve;
    const Extended fl2At75 = 0.85L * 0.85L;
    const struct {
        const char* Name;
        std::function<std::unique_ptr<tControlValve>()> Make;
    } engines[] = {
        {"gas", [&valve] { return Example3(valve, 1.3L, true); }},
        {"liquid",
         [&valve, fl2At75] {
             auto v = Example1(valve);
             v->SetFl2(NA(), false);
             v->SetFl2_75(fl2At75);
             v->SetDN1(250);
             v->SetDN2(200);
             return v;
         }},
    };
    const struct {
        const char* Name;
        std::function<void(tControlValve&)> Change;
    } changes[] = {
        {"qm +1 %", [](tControlValve& v) { v.SetQm(v.GetQm() * 1.01L); }},
        {"qm doubled", [](tControlValve& v) { v.SetQm(v.GetQm() * 2); }},
        {"qm halved", [](tControlValve& v) { v.SetQm(v.GetQm() / 2); }},
        {"Kv given",
         [](tControlValve& v) {
             const Extended kv = v.GetKv();
             v.SetCanCalc(ccQm);
             v.SetKv(kv * 1.1L);
         }},
    };
    for (const auto& engine : engines)
        for (const auto& change : changes) {
            const std::string what = std::string(engine.Name) + " " + change.Name;
            auto v = engine.Make();
            v->GetKv();
            change.Change(*v);
            const Extended fpRead = v->GetfpQm(), kv = v->GetKv();
            Extended fp = NA(), fl2, flp2;
            tControlValve::CalculatefpQm(fp, v->GetDNV(), v->GetEZeta(), kv, v->GetLineSize());
            tControlValve::Calculatefl2(fl2, flp2, fl2At75, kv, v->GetKvS(), fp, v->GetDNV(),
                                        v->GetZeta1(), v->GetEqValveType(), v->GetTrimType(),
                                        v->GetInwardFlow(), false, valve, v->GetSafetyRelevant());
            ASSERT_LT(fp, 1) << what;
            EXPECT_EQ(fpRead, fp) << what;
            EXPECT_TRUE(Same(v->GetFlp2(), flp2)) << what;
            EXPECT_TRUE(Same(v->GetFl2(), fl2)) << what;
        }
}

// After a new flow, zy, Kc, the critical drops and the flow state of a
// liquid may stand as worked out while nothing else changed: every other
// input they read, set after the new flow, must reach them as in an engine
// that had it from the start.
TEST(ControlValve, LiquidValuesKeptAfterANewFlowFollowEveryOtherInput) {
    FakeValveDescription valve;
    // FL² and Fd overruled, as a re-size keeps them to the bit.
    const auto make = [&valve] { return Example1(valve); };
    const struct {
        const char* Name;
        std::function<void(tControlValve&)> Change;
    } changes[] = {
        {"p1", [](tControlValve& v) { v.SetP1(9.5L); }},
        {"p2", [](tControlValve& v) { v.SetP2(1.2L); }},
        {"vapour pressure", [](tControlValve& v) { v.SetPv1(1.9L); }},
        {"critical pressure", [](tControlValve& v) { v.SetPc(180); }},
        {"FL2 overruled", [](tControlValve& v) { v.SetFl2(0.6L, true); }},
        {"Kc at 75 %", [](tControlValve& v) { v.SetKc_75(0.5L); }},
        {"zy at 75 %", [](tControlValve& v) { v.SetZy_75(0.3L); }},
        {"Fd overruled", [](tControlValve& v) { v.SetFd(0.2L, true); }},
        {"valve type", [](tControlValve& v) { v.SetValveType(vtButterfly); }},
        {"Kvs", [](tControlValve& v) { v.SetKvS(200); }},
    };
    const auto read = [](tControlValve& v) {
        v.GetKv();
        return std::tuple{v.GetZy(), v.GetKc(), v.GetDpc(), v.GetFlowState(), v.GetKv()};
    };
    for (const auto& change : changes) {
        auto v = make();
        read(*v);
        v->SetQm(v->GetQm() * 1.01L);
        read(*v);
        change.Change(*v);
        auto fresh = make();
        fresh->SetQm(fresh->GetQm() * 1.01L);
        change.Change(*fresh);
        const auto [zy, kc, dpc, state, kv] = read(*v);
        const auto [zy0, kc0, dpc0, state0, kv0] = read(*fresh);
        EXPECT_EQ(state, state0) << change.Name;
        for (const auto& [name, kept, anew] :
             {std::tuple{"zy", zy, zy0}, std::tuple{"Kc", kc, kc0}, std::tuple{"dpc", dpc, dpc0},
              std::tuple{"Kv", kv, kv0}})
            EXPECT_TRUE(IsAvail(anew) ? Near(kept, anew, 1E-9L)
                                      : ::testing::AssertionResult(!IsAvail(kept)))
                << change.Name << " " << name;
    }
}

// Without a valve size the Reynolds number reads the typical valve size
// DNav. Read first after a new valve type, DNav solves Kv, whose passes read
// the DNav of the old type: the Reynolds number, the flow type and Kv must
// follow the new DNav as in a new engine of that type.
TEST(ControlValve, TypicalSizeReadFirstAfterANewValveTypeLeavesNoOldResult) {
    FakeValveDescription valve;
    const auto make = [&valve](int32_t type) {
        auto v = std::make_unique<tControlValve>();
        v->SetValveDescription(&valve);
        SetWater(*v);
        v->SetEta1(0.5L);
        v->SetQm(30000);
        v->SetValveType(type);
        v->SetFl2(0.81L, true);
        v->SetFd(0.46L, true);
        return v;
    };
    const int32_t types[][2] = {{vtGlobe, vtButterfly}, {vtButterfly, vtGlobe}, {vtRotary, vtBall}};
    for (const auto& [from, to] : types) {
        const std::string what = std::to_string(from) + " to " + std::to_string(to);
        auto v = make(from);
        v->GetKv();
        v->SetValveType(to);
        v->GetDNav();
        auto fresh = make(to);
        ASSERT_FALSE(IsAvail(fresh->GetDNV())) << what;
        ASSERT_LT(fresh->GetfrQm(), 0.99L) << what;
        EXPECT_TRUE(Near(v->GetKv(), fresh->GetKv(), 1E-9L)) << what;
        EXPECT_TRUE(Same(v->GetDNav(), tControlValve::TypicalValveSize(v->GetKv(), to))) << what;
        Extended re;
        tOrificePlate::CalculateRe(re, NA(), v->GetDNav(), v->GetEta1(), v->GetQm(), v->GetFd(),
                                   v->GetFl2(), v->GetRho1(), NA(), v->GetKv(),
                                   v->GetViscosityNorm());
        EXPECT_TRUE(Same(v->GetRe(), re)) << what;
        Extended fr;
        TECVFlowType ft;
        tOrificePlate::CalculatefrQm(fr, ft, v->GetRe(), v->GetKv(), v->GetKvS(), NA(),
                                     v->GetDNav(), v->GetFl2(), false, v->GetViscosityNorm());
        EXPECT_TRUE(Same(v->GetfrQm(), fr)) << what;
        EXPECT_EQ(v->GetFlowType(), ft) << what;
    }
}

// The 1989 edition works the Reynolds number out from the pressure drop, the
// others do not: an engine whose edition changes follows a new drop exactly
// when the new edition reads it. With every main quantity given, the outlet
// pressure reaches the Reynolds number through the drop alone.
TEST(ControlValve, ReynoldsNumberFollowsTheDropWhereTheEditionReadsIt) {
    const struct {
        teCvViscosityNorm From, To;
    } cases[] = {{vnEN60534_2011, vnIEC89}, {vnvnEN60534_mod, vnIEC89},
                 {vnIEC89, vnEN60534_2011}, {vnIEC89, vnIEC94}};
    FakeValveDescription valve;
    const auto viscous = [&valve](teCvViscosityNorm norm) {
        auto v = Example1(valve);
        v->SetCanCalc(ccNone);
        v->SetKv(40);
        v->SetEta1(2.5L);
        v->SetViscosityNorm(norm);
        return v;
    };
    for (const auto& c : cases) {
        auto v = viscous(c.From);
        v->GetRe();
        v->SetViscosityNorm(c.To);
        const Extended before = v->GetRe();
        v->SetP2(4.5L);
        auto fresh = viscous(c.To);
        fresh->SetP2(4.5L);
        ASSERT_TRUE(IsAvail(fresh->GetRe()));
        EXPECT_EQ(v->GetRe(), fresh->GetRe()) << int(c.From) << " to " << int(c.To);
        // Only the 1989 edition moves the number with the drop.
        EXPECT_EQ(c.To == vnIEC89, v->GetRe() != before) << int(c.From) << " to " << int(c.To);
    }
}

TEST(ControlValveCoefficients, LineSizeValveHasNoFittings) {
    Extended zeta1, kvRed1;
    tControlValve::Calculatezeta1(zeta1, kvRed1, 100, 100, 150, true);
    EXPECT_EQ(zeta1, 0);
    EXPECT_FALSE(IsAvail(kvRed1));
    Extended fp = 0.5L;
    tControlValve::CalculatefpQm(fp, 100, 0.6L, 500, true);
    EXPECT_EQ(fp, 1);
}

TEST(ControlValveCoefficients, PipeFarLargerThanTheValveCountsAsTheValveSize) {
    Extended ezeta, ekvRed;
    tControlValve::CalculateEzeta(ezeta, ekvRed, 0, 50, 600, false, false);
    EXPECT_EQ(ezeta, 0);
    tControlValve::CalculateEzeta(ezeta, ekvRed, 0, 50, 100, false, false);
    EXPECT_EQ(ezeta, -0.375L);
}

// A negative Σζ (an outlet widening that wins back more than the inlet
// loses) leaves FP at 1, also when the engine had worked FP out for fittings
// that lost more: FP and Kv are those of a new engine given the final sizes.
TEST(ControlValveSolve, NegativeSumOfFittingsGivesUnitPipingFactorWhateverCameBefore) {
    FakeValveDescription valve;
    struct Case {
        const char* What;
        std::function<std::unique_ptr<tControlValve>()> Make;
        std::function<void(tControlValve&)> Change;
    };
    const auto gas = [&valve] { return Example3(valve, 1.3L, true); };
    const auto liquid = [&valve] {
        auto v = Example2(valve);
        v->SetDN1(150);
        v->SetDN2(150);
        return v;
    };
    const Case cases[] = {
        {"gas, valve size 50 to 80", gas, [](tControlValve& v) { v.SetDNV(80); }},
        {"gas, inlet pipe 80 to 50", gas, [](tControlValve& v) { v.SetDN1(50); }},
        {"liquid, inlet pipe 150 to 100", liquid, [](tControlValve& v) { v.SetDN1(100); }},
    };
    for (const auto& c : cases) {
        auto v = c.Make();
        v->GetKv();
        ASSERT_LT(v->GetfpQm(), 0.99L) << c.What;
        c.Change(*v);
        auto fresh = c.Make();
        c.Change(*fresh);
        ASSERT_LT(fresh->GetEZeta(), 0) << c.What;
        EXPECT_EQ(fresh->GetfpQm(), 1) << c.What;
        EXPECT_EQ(v->GetfpQm(), 1) << c.What;
        EXPECT_TRUE(Near(v->GetKv(), fresh->GetKv(), 1E-12L)) << c.What;
    }
}

TEST(ControlValveCoefficients, CorrectedModifierIsTheValueAt75Percent) {
    EXPECT_TRUE(Near(tControlValve::CorrectedModifier(0.6L, 75, 100), 0.6L, 2E-5L));
    EXPECT_FALSE(IsAvail(tControlValve::CorrectedModifier(NA(), 75, 100)));
    // Towards the closed valve the value moves towards 1.
    EXPECT_GT(tControlValve::CorrectedModifier(0.6L, 30, 100), 0.6L);
    EXPECT_LT(tControlValve::CorrectedModifier(0.6L, 100, 100), 0.6L);
}

TEST(ControlValveCoefficients, KcFollowsFL2WhenItsReferenceIsFL3) {
    FakeValveDescription valve;
    const Extended fl2_75 = 0.81L;
    for (const Extended fl2 : {0.5L, 0.7L, 0.9L}) {
        Extended kc;
        tControlValve::CalculateKc(kc, std::pow(fl2_75, 1.5L), 50, 100, fl2, fl2_75, NA(), NA(),
                                   false, valve);
        EXPECT_TRUE(Near(kc, std::pow(fl2, 1.5L), 1E-15L)) << double(fl2);
    }
    Extended kc;
    tControlValve::CalculateKc(kc, 0.6L, 50, 100, 0.81L, 0.81L, NA(), NA(), false, valve);
    EXPECT_TRUE(Near(kc, 0.6L, 1E-15L)) << "at its own FL² Kc keeps its 75 % value";
}

// Kc read again for the same inputs keeps its result: each value it reads
// (FL², zy and the three values at 75 %), and its curve when switched on,
// must move it to its formula of the engine's inputs again. zy is overruled,
// so that its value at 75 % reaches Kc alone.
TEST(ControlValveCoefficients, KcFollowsEachValueItReads) {
    FakeValveDescription valve;
    valve.Curves[vmKc] = [](Extended phi) { return 0.4L + 0.1L * phi; };
    struct TInputs {
        Extended Fl2 = 0.81L, Zy = 0.45L, Kc75 = 0.55L, Fl2_75 = 0.81L, Zy75 = 0.5L;
        bool Curve = false;
    };
    const struct {
        const char* Name;
        void (*Change)(TInputs&);
    } changes[] = {
        {"FL2", [](TInputs& i) { i.Fl2 = 0.64L; }},
        {"zy", [](TInputs& i) { i.Zy = 0.6L; }},
        {"Kc at 75 %", [](TInputs& i) { i.Kc75 = 0.6L; }},
        {"FL2 at 75 %", [](TInputs& i) { i.Fl2_75 = 0.7L; }},
        {"zy at 75 %", [](TInputs& i) { i.Zy75 = 0.2L; }},
        {"curve", [](TInputs& i) { i.Curve = true; }},
    };
    const auto give = [](tControlValve& v, const TInputs& i) {
        v.SetFl2(i.Fl2, true);
        v.SetZy(i.Zy, true);
        v.SetKc_75(i.Kc75);
        v.SetFl2_75(i.Fl2_75);
        v.SetZy_75(i.Zy75);
        v.SetKcfunc(i.Curve);
    };
    for (const auto& change : changes) {
        auto v = Example1(valve);
        TInputs inputs;
        give(*v, inputs);
        const Extended before = v->GetKc();
        change.Change(inputs);
        give(*v, inputs);
        Extended kc;
        tControlValve::CalculateKc(kc, inputs.Kc75, v->GetKv(), v->GetKvS(), inputs.Fl2,
                                   inputs.Fl2_75, inputs.Zy, inputs.Zy75, inputs.Curve, valve);
        EXPECT_NE(kc, before) << change.Name << ": the change must move Kc";
        EXPECT_TRUE(Same(v->GetKc(), kc)) << change.Name;
    }
}

TEST(ControlValveCoefficients, FactorsComeFromTheValveCurvesWhenSwitchedOn) {
    FakeValveDescription valve;
    valve.Curves[vmXt] = [](Extended phi) { return 0.5L + 0.2L * phi; };
    valve.Curves[vmFl2] = [](Extended phi) { return 0.9L + 0.5L * phi; };
    auto v = Example3(valve, 1.4L, false);
    v->SetKvS(120);
    v->SetXtfunc(true);
    v->SetFl2func(true);
    const Extended kv = v->GetKv();
    const Extended phi = std::min(kv / 120, Extended(1));
    EXPECT_TRUE(Near(v->GetXT(), 0.5L + 0.2L * phi, 1E-9L));
    EXPECT_TRUE(Near(v->GetXTp(), 0.5L + 0.2L * phi, 1E-9L));
    EXPECT_EQ(v->GetFl2(), 1) << "limited to 1";
}

TEST(ControlValveCoefficients, WithoutTypicalValveDataPartLoadCorrectionsAreUndefined) {
    FakeValveDescription valve;
    const trValveDataStore store;
    EXPECT_FALSE(
        IsAvail(tControlValve::CorrectedModifier7FL2(1, store, ifOpening, 11, 100, 60, 0.81L)));
    EXPECT_FALSE(
        IsAvail(tControlValve::CorrectedModifier7xFz(1, store, ifOpening, 11, 100, 60, 0.4L)));
    Extended fd;
    tControlValve::Calculatefd(fd, 0.46L, 60, 100, 11, ifOpening, false, valve, 1);
    EXPECT_FALSE(IsAvail(fd));
    tControlValve::Calculatefd(fd, 0.46L, 60, NA(), 11, ifOpening, false, valve, 1);
    EXPECT_EQ(fd, 0.46L) << "without Kvs the 75 % value stands";
}

TEST(ControlValveCoefficients, SigmaValuesComeFromTheSigmaMrCurve) {
    FakeValveDescription valve;
    valve.Curves[vmSigma_mr] = [](Extended) { return Extended(0.5L); };
    Extended sp, sv, smr;
    tControlValve::CalculateSigmaMRs(sp, sv, smr, phLiquid, 100, 200, 1, 1, 100, 100, 100, true,
                                     false, valve);
    EXPECT_EQ(smr, 2);
    EXPECT_EQ(sv, 2);
    EXPECT_TRUE(Near(sp, 2, 1E-15L)) << "line size: no fittings";
    tControlValve::CalculateSigmaMRs(sp, sv, smr, phGas, 100, 200, 1, 1, 100, 100, 100, true, false,
                                     valve);
    EXPECT_FALSE(IsAvail(smr));
}

TEST(ControlValveCoefficients, ModifiedRecoveryFactorNearTheVapourPressure) {
    Extended fls;
    tControlValve::CalculateModValveFactor(fls, 0.81L, 6.8L, 0.701L, NA(), 221.2L);
    const Extended FF = 0.96L - 0.28L * std::sqrt(0.701L / 221.2L);
    EXPECT_TRUE(Near(fls, 0.81L * (6.8L - FF * 0.701L) / (6.8L - 0.701L), 1E-15L));
    tControlValve::CalculateModValveFactor(fls, 0.81L, 6.8L, 6.8L, NA(), 221.2L);
    EXPECT_EQ(fls, 1);
    tControlValve::CalculateModValveFactor(fls, 0.81L, 6.8L, 7, NA(), 221.2L);
    EXPECT_FALSE(IsAvail(fls));
}

// --- Pulp

TEST(ControlValvePulp, PulpWithoutCurveDataOrAboveSixteenPercentHasNoFactor) {
    for (const Extended xPulp : {3.0L, 8.0L, 17.0L}) {
        Extended f;
        TECVFlowType ft = ftTurbulent;
        tControlValve::CalculatefPulpQm(f, ft, phLiquid, cpLiquid, ptKraft, stPulpe, xPulp, 1);
        EXPECT_FALSE(IsAvail(f)) << double(xPulp);
        EXPECT_EQ(ft, ftTurbulent);
    }
    Extended f;
    TECVFlowType ft = ftTurbulent;
    tControlValve::CalculatefPulpQm(f, ft, phLiquid, cpLiquid, ptKraft, stWater, 8, 1);
    EXPECT_EQ(f, 1);
    tControlValve::CalculatefPulpQm(f, ft, phLiquid, cpSolid, ptKraft, stPulpe, 8, 1);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(ft, ftUndefined);
}

TEST(ControlValvePulp, UpToTwoPercentTheFactorRisesFromOneToTheKraftCurve) {
    struct Case {
        Extended xPulp, dp;
        double f;
    };
    // The 2 % kraft curve at dp (clamped to 0.6 bar), blended from 1 at 0 %.
    const Case cases[] = {
        {2, 1, 0.9998376629332479}, {2, 0.3L, 0.9784848597836001}, {1, 0.3L, 0.9892424298918001}};
    for (const Case& c : cases) {
        Extended f;
        TECVFlowType ft = ftTurbulent;
        tControlValve::CalculatefPulpQm(f, ft, phLiquid, cpLiquid, ptKraft, stPulpe, c.xPulp, c.dp);
        EXPECT_NEAR(double(f), c.f, 1E-12) << double(c.xPulp) << " " << double(c.dp);
        EXPECT_EQ(ft, ftTurbulent);
    }
}

// --- Outlet pressure at the end of cavitation

TEST(ControlValve, CavitationEndsAtTheOutletPressureP2nc) {
    FakeValveDescription valve;
    auto v = Example1(valve);
    ASSERT_TRUE(IsCavitating(v->GetFlowState()));
    const Extended p2nc = v->GetP2nc();
    ASSERT_TRUE(IsAvail(p2nc));
    EXPECT_GT(p2nc, 2.2L);
    EXPECT_LT(p2nc, 6.8L);
    auto check = Example1(valve);
    check->SetP2(p2nc);
    EXPECT_EQ(check->GetFlowState(), fsNormal);
}

} // namespace

} // namespace uControlValvesTest
