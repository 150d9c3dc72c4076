// The surge simulation along the characteristics for a reservoir (a pump
// without a curve), a pipe and a valve: instant closure against Joukowsky,
// slow closure against Allievi's interlocking equations, the time grid, the
// resolution limits and the runs that cannot start.
#include "modules/pressuresurge/UPressureSurge.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/FormProgressLink.h"
#include "core/database/UDBInterface.h"
#include "modulebase/UDBControlValveInterface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace UPressureSurgeSimulationTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

constexpr double cPi = 3.14159265358979323846;

// A frictionless line of 1000 m, a = 1000 m/s, DN 100, 36 m³/h of water;
// 10 bar at the pump and before the valve, Kvs 36 gives 9 bar after it.
struct Surge {
    tValveDescription Valve;
    TPressureSurge E;

    Surge() {
        E.SetValveDescription(&Valve);
        E.SetCalcKvP1P2(pscP2);
        E.SetCharacteristicType(ctLinear);
        E.SetQm(36000);
        E.SetRho1(1000);
        E.SetDiP(100);
        E.SetAlphaLin(0);
        E.SetT1(20);
        E.SetCf(1000);
        E.SetL(1000);
        E.SetPp(10);
        E.SetPb(10);
        E.SetP1(10);
        E.SetKvs(36);
        E.SetTs1(0);
        E.SetResolution(0);
    }
    double Step() const {
        const TPointSeries& p = E.SeriesP();
        return double(p.XValue(1) - p.XValue(0));
    }
    // The number of reaches from the time step dt = L/(N·a).
    long Reaches() const { return std::lround(1000 / (1000 * Step())); }
};

// The pressure before the valve at time t after Allievi: the wave leaving
// the valve at t meets the reflection of the one that left it at t − 2L/a,
// H(t) + H(t − 2L/a) − 2·H0 = B·(Q(t − 2L/a) − Q(t)), before the first
// reflection H(t) − H0 = B·(Q0 − Q(t)); the valve passes
// Q = Kv·√(1000·(H − P2)/ρ) with Kv = Kvs·(1 − t/Ts) (linear, through 0).
double Allievi(double t, double H0, double P2, double Q0, double B, double Kvs, double Ts,
               double TR, double Rho) {
    double h = H0, q = Q0;
    int k = int(std::floor(t / TR));
    for (double tau = t - k * TR; tau <= t + 1e-12; tau += TR) {
        const double kv = Kvs * std::max(0.0, 1 - tau / Ts);
        const double c = 2 * H0 - h + B * q; // H = c − B·Q
        const double g = kv * kv * 1000 / Rho;
        const double qn = (-g * B + std::sqrt(g * g * B * B + 4 * g * (c - P2))) / 2;
        h = c - B * qn;
        q = qn;
    }
    return h;
}

} // namespace

TEST(PressureSurgeSimulation, InstantClosureRaisesByJoukowskyUntilTheStopTime) {
    Surge s;
    ASSERT_NEAR(double(s.E.GetP2()), 9, 1e-12);
    const double p1max = double(s.E.GetP1Max());
    EXPECT_NEAR(p1max, 22.7324, 5e-5);
    EXPECT_NEAR(p1max, double(s.E.GetP1() + s.E.GetDpJ()), 1e-9);
    EXPECT_TRUE(s.E.GetSeriesValid());
    EXPECT_EQ(s.E.PMaxError(), 0);
    // About 1000 steps over Ts1 + 3·TR = 6 s: N = Round(1000·1000/(1000·6)).
    EXPECT_EQ(s.Reaches(), 167);
    // The pressure rose above the pump's at once: four reflection times.
    const TPointSeries& p = s.E.SeriesP();
    EXPECT_GE(p.XValue(p.Count() - 1), 8 - 1e-9);
    EXPECT_LT(p.XValue(p.Count() - 2), 8);
    // The valve is shut from the first step on; the flows agree by density.
    EXPECT_EQ(s.E.SeriesQv().YValue(0), 0);
    EXPECT_EQ(s.E.SeriesQm().Count(), p.Count());
    EXPECT_EQ(s.E.SeriesQv().Count(), p.Count());
    EXPECT_NEAR(double(p.YValue(0)), p1max, 1e-9);
    // The pump takes no backflow: the reflected wave finds a closed end
    // there too, and the line stays at the raised pressure instead of
    // swinging down to P1 − ΔpJ after 2·L/a.
    EXPECT_NEAR(double(p.MinYValue()), p1max, 1e-9);
    // The grid ends exactly on Ts1 + 3·TR.
    const double t0 = double(p.XValue(0));
    const double steps = (6 - t0) / s.Step();
    EXPECT_NEAR(steps, std::round(steps), 1e-6);
}

TEST(PressureSurgeSimulation, SlowClosureFollowsAllievisChain) {
    Surge s;
    const double TR = 2, Ts = 5 * TR;
    s.E.SetTs1(Ts);
    const double p1max = double(s.E.GetP1Max());
    const double dpj = double(s.E.GetDpJ());
    EXPECT_GT(p1max, 10);
    EXPECT_LT(p1max, 10 + dpj);
    EXPECT_TRUE(s.E.GetSeriesValid());
    // B = ρ·a/A in bar per m³/h.
    const double B = 1000.0 * 1000 / (3600 * cPi / 4 * 0.01) * 1e-5;
    const TPointSeries& p = s.E.SeriesP();
    const TPointSeries& q = s.E.SeriesQv();
    double highest = 0;
    int compared = 0;
    for (int i = 0; i < p.Count() && p.XValue(i) <= Ts; i += 7) {
        const double t = double(p.XValue(i));
        const double h = Allievi(t, 10, 9, 36, B, 36, Ts, TR, 1000);
        ASSERT_NEAR(double(p.YValue(i)), h, 1e-8) << "t = " << t;
        EXPECT_NEAR(double(q.YValue(i)), 36 * (1 - t / Ts) * std::sqrt(h - 9), 1e-8);
        highest = std::max(highest, h);
        ++compared;
    }
    EXPECT_GT(compared, 80);
    EXPECT_GE(p1max, highest - 1e-9);
    EXPECT_EQ(p1max, double(p.MaxYValue()));
}

TEST(PressureSurgeSimulation, ClosingTimeAndPumpCurveShapeTheRise) {
    struct Case {
        double Ts1, Pp, Pb, P1;
        const char* Name;
    };
    const Case cases[] = {
        {0, 10, 10, 10, "instant, frictionless"},
        {0, 12, 10, 10, "instant, pump curve"},
        {0, 12, 10, 9.5, "instant, pump curve and friction"},
        {1, 10, 10, 10, "within the reflection time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Surge s;
        s.E.SetTs1(c.Ts1);
        s.E.SetPp(c.Pp);
        s.E.SetPb(c.Pb);
        s.E.SetP1(c.P1);
        const double p1max = double(s.E.GetP1Max());
        // No closing within 2·L/a lets a relief wave back before the valve is shut.
        EXPECT_GE(p1max, double(c.P1 + s.E.GetDpJ()) - 1e-6);
        EXPECT_TRUE(s.E.GetSeriesValid());
        // The first point still sees the steady pressure rising by B·ΔQ only.
        const TPointSeries& p = s.E.SeriesP();
        const double dq = 36 - double(s.E.SeriesQv().YValue(0));
        EXPECT_NEAR(double(p.YValue(0)), c.P1 + dq * double(s.E.GetDpJ()) / 36, 1e-6);
    }
}

TEST(PressureSurgeSimulation, ResolutionIsLimitedBeforeTheReachesAreFormed) {
    struct Case {
        int32_t Resolution;
        long Reaches;
    };
    // Tend 6 s: N = Round(n·1000/6000).
    const Case cases[] = {{50, 17}, {100, 17}, {600, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Resolution);
        Surge s;
        s.E.SetResolution(c.Resolution);
        EXPECT_FALSE(IsNA(s.E.GetP1Max()));
        EXPECT_EQ(s.E.PMaxError(), 0);
        EXPECT_EQ(s.Reaches(), c.Reaches);
    }
    // 250000 unlimited would be 41667 reaches, beyond what the grid holds;
    // limited to 100000 they are 16667 and pass the check. A measured
    // characteristic without a valve ends the run at its first step, so the
    // check is seen without running 19999 steps over 16667 reaches.
    Surge s;
    s.E.SetCharacteristicType(ctMeasuredValues);
    s.E.SetResolution(250000);
    s.E.GetP1Max();
    EXPECT_EQ(s.E.PMaxError(), 0);
    s.E.SetTs1(-5.99L); // Tend 0.01 s: even 100000 intervals make too many reaches
    s.E.GetP1Max();
    EXPECT_TRUE(s.E.HasPMaxError(pmeLHigh));
}

TEST(PressureSurgeSimulation, RunsThatStopAtTheirLimits) {
    {
        SCOPED_TRACE("no resolution");
        Surge s;
        ASSERT_FALSE(IsNA(s.E.GetP1Max()));
        s.E.SetResolution(-1);
        EXPECT_TRUE(IsNA(s.E.GetP1Max()));
        EXPECT_EQ(s.E.PMaxError(), 0);
        EXPECT_EQ(s.E.SeriesP().Count(), 0);
        EXPECT_EQ(s.E.SeriesQm().Count(), 0);
        EXPECT_FALSE(s.E.GetSeriesValid());
    }
    {
        SCOPED_TRACE("closing too long for the grid");
        Surge s;
        s.E.SetTs1(9997.5L * 2);
        EXPECT_TRUE(IsNA(s.E.GetP1Max()));
        EXPECT_TRUE(s.E.HasPMaxError(pmeLLow));
        EXPECT_FALSE(s.E.HasPMaxError(pmeLHigh));
        s.E.SetTs1(9997 * 2);
        EXPECT_FALSE(IsNA(s.E.GetP1Max()));
        EXPECT_EQ(s.E.PMaxError(), 0);
        // 19999 points do not reach the end of such a closing.
        EXPECT_EQ(s.E.SeriesP().Count(), TPressureSurge::cMaxPoints);
        EXPECT_FALSE(s.E.GetSeriesValid());
    }
    {
        // Only a negative closing time shortens the run below 3·TR enough.
        SCOPED_TRACE("too many reaches");
        Surge s;
        s.E.SetTs1(-5.99L);
        EXPECT_TRUE(IsNA(s.E.GetP1Max()));
        EXPECT_TRUE(s.E.HasPMaxError(pmeLHigh));
        // A run that cannot start clears the limit of the last one.
        s.E.SetPp(5);
        EXPECT_TRUE(IsNA(s.E.GetP1Max()));
        EXPECT_EQ(s.E.PMaxError(), 0);
    }
}

TEST(PressureSurgeSimulation, NoRunWithoutItsOperandsOrAValve) {
    {
        SCOPED_TRACE("pump below its operating pressure");
        Surge s;
        ASSERT_TRUE(s.E.GetSeriesValid());
        const int32_t points = s.E.SeriesP().Count();
        s.E.SetPp(9);
        EXPECT_TRUE(IsNA(s.E.GetP1Max()));
        EXPECT_FALSE(s.E.GetSeriesValid());
        // The old points stay until the next run.
        EXPECT_EQ(s.E.SeriesP().Count(), points);
    }
    {
        SCOPED_TRACE("no closing time");
        Surge s;
        s.E.SetTs1(NA());
        EXPECT_TRUE(IsNA(s.E.GetP1Max()));
    }
    {
        SCOPED_TRACE("measured characteristic without a database valve");
        Surge s;
        s.E.SetCharacteristicType(ctMeasuredValues);
        EXPECT_TRUE(IsNA(s.E.GetP1Max()));
        EXPECT_EQ(s.E.SeriesP().Count(), 0);
        EXPECT_FALSE(s.E.GetSeriesValid());
    }
    {
        SCOPED_TRACE("no valve description");
        Surge s;
        s.E.SetValveDescription(nullptr);
        EXPECT_TRUE(IsNA(s.E.GetP1Max()));
        EXPECT_FALSE(s.E.GetSeriesValid());
    }
}

TEST(PressureSurgeSimulation, SeriesAreRebuiltOnlyAfterAChange) {
    Surge s;
    s.E.GetP1Max();
    EXPECT_TRUE(s.E.SeriesRefresh());
    s.E.Reset();
    s.E.GetP1Max();
    EXPECT_FALSE(s.E.SeriesRefresh());
    s.E.SetResolution(0);
    s.E.GetP1Max();
    EXPECT_FALSE(s.E.SeriesRefresh());
    s.E.ResInputChange();
    s.E.GetP1Max();
    EXPECT_TRUE(s.E.SeriesRefresh());
}

TEST(PressureSurgeEngine, MissingDescriptionRaisesTheDatabaseError) {
    TPressureSurge e;
    try {
        e.GetValveDescription();
        FAIL() << "no exception";
    } catch (const EDBInterface& x) {
        EXPECT_EQ(x.Message(), "Internal Error: No ValveDescription Module");
    }
}

namespace {

// A progress window that cancels when first asked.
class TCancelAtOnce final : public FormProgressLink::IProgress {
public:
    void Reset(bool, const QString&) override { fCanceled = false; }
    void SetCaption(const QString&) override {}
    void SetProgress(Extended) override {}
    Extended Progress() const override { return 0; }
    bool Canceled() override {
        ++Asked;
        fCanceled = true;
        return true;
    }
    void Show() override {}
    void Close() override {}
    bool Visible() const override { return false; }
    int Asked = 0;

private:
    bool fCanceled = false;
};

} // namespace

// A run cancelled in the progress window gives no maximum and no valid
// series; the next one, not cancelled, runs to its end. Off the main thread
// nobody is asked.
TEST(PressureSurgeSimulation, ACancelledRunGivesNoMaximum) {
    TCancelAtOnce progress;
    FormProgressLink::SetProgress(&progress);
    Surge s;
    s.E.SetResolution(100000);
    EXPECT_TRUE(IsNA(s.E.GetP1Max()));
    EXPECT_TRUE(s.E.Canceled());
    EXPECT_FALSE(s.E.GetSeriesValid());
    EXPECT_EQ(progress.Asked, 1);

    Surge other;
    Extended pmax = NA();
    std::thread([&] { pmax = other.E.GetP1Max(); }).join();
    EXPECT_EQ(progress.Asked, 1);
    FormProgressLink::SetProgress(nullptr);
    EXPECT_FALSE(other.E.Canceled());
    EXPECT_NEAR(double(pmax), 22.7324, 5e-5);
}

} // namespace UPressureSurgeSimulationTest
