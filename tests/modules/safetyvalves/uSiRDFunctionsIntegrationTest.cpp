#include "modules/safetyvalves/uSiRDFunctions.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"
#include "core/substances/uRefProp.h"

#include "tests/modules/safetyvalves/FakeSiRdDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uSiRDFunctionsIntegrationTest {

using namespace uSiRDFunctions;
using MathUtil::IsAvail;
using MathUtil::NA;

namespace {

struct TIntegration {
    Extended G = NA();
    Extended pt = NA();
    Extended tt = NA();
    Extended rhot = NA();
};

TIntegration Integrate(TFakeSiRdDocument& doc, Extended P0, Extended Pa, Extended rho0) {
    TIntegration r;
    r.G = CalculateGApiIntegration(P0, P0, Pa, 20, rho0, 1, 2, r.pt, r.tt, r.rhot, &doc);
    return r;
}

// κ = 1.4: the critical flux √(κ·(2/(κ+1))^((κ+1)/(κ−1)))·√(p0·ρ0) at
// 0.528·p0.
const Extended cIdealGasFlux = std::sqrt(1.4L * std::pow(2 / 2.4L, 2.4L / 0.4L));

} // namespace

TEST(uSiRDFunctionsIntegration, ConstantDensityReachesTheBackPressure) {
    TFakeSiRdDocument doc;
    const TIntegration r = Integrate(doc, 10, 1, 1000);
    EXPECT_NEAR(double(r.G), std::sqrt(2 * 1000 * 9e5), 1e-6);
    EXPECT_NEAR(double(r.G), 42426.4, 0.05);
    EXPECT_EQ(r.pt, 1);
    EXPECT_EQ(r.tt, 20);
    EXPECT_EQ(r.rhot, 1000);
    // 20 steps of 0.999/20 of the difference, then the back pressure.
    ASSERT_EQ(doc.Pressures.size(), 21u);
    EXPECT_NEAR(double(doc.Pressures[0]), 10 - 9 * 0.999 / 20, 1e-15);
    EXPECT_EQ(doc.Pressures.back(), 1);
}

TEST(uSiRDFunctionsIntegration, IdealGasPeaksAtTheCriticalPressure) {
    EXPECT_NEAR(double(cIdealGasFlux), 0.6847, 5e-5);
    for (Extended Pa : {Extended(1), Extended(0.1L), Extended(4)}) {
        SCOPED_TRACE(double(Pa));
        TFakeSiRdDocument doc;
        doc.Density = IdealGasIsentrope(10, 10, 1.4L);
        const TIntegration r = Integrate(doc, 10, Pa, 10);
        EXPECT_NEAR(double(r.G / (cIdealGasFlux * std::sqrt(10e5L * 10))), 1, 1e-3);
        EXPECT_NEAR(double(r.pt / 10), 0.5283, 0.005);
        EXPECT_NEAR(double(r.rhot), double(doc.Density(r.pt)), 1e-12);
        EXPECT_LE(doc.Pressures.size(), 80u);
    }
}

TEST(uSiRDFunctionsIntegration, ASmallPressureDifferenceEndsAtTheBackPressure) {
    // Pa = P0·(1 − 0.999/20): the flux still rises at every step, so the
    // integration runs its twenty steps down to Pa.
    TFakeSiRdDocument doc;
    const Extended Pa = 10 * (1 - 0.999L / 20);
    const TIntegration r = Integrate(doc, 10, Pa, 1000);
    EXPECT_EQ(r.pt, Pa);
    EXPECT_NEAR(double(r.G), double(std::sqrt(2 * 1000 * (10 - Pa) * 1e5L)), 1e-6);
    // Against the inlet pressure or above it nothing flows.
    for (Extended p : {Extended(10), Extended(11)}) {
        TFakeSiRdDocument still;
        const TIntegration none = Integrate(still, 10, p, 1000);
        EXPECT_FALSE(IsAvail(none.G));
        EXPECT_FALSE(IsAvail(none.pt));
        EXPECT_TRUE(still.Pressures.empty());
    }
}

TEST(uSiRDFunctionsIntegration, AFailingFlashIsBridgedOneStepLower) {
    TFakeSiRdDocument doc;
    const Extended step = 9 * 0.999L / 20;
    const Extended failing = 10 - 3 * step;
    doc.Density = [&](Extended p) {
        return MathUtil::Equal(p, failing, 12) ? NA() : Extended(1000);
    };
    const TIntegration r = Integrate(doc, 10, 1, 1000);
    EXPECT_NEAR(double(r.G), std::sqrt(2 * 1000 * 9e5), 1e-6);
    // The third pressure fails and the retry one step lower takes its place.
    ASSERT_GE(doc.Pressures.size(), 5u);
    EXPECT_NEAR(double(doc.Pressures[2]), double(failing), 1e-12);
    EXPECT_NEAR(double(doc.Pressures[3]), double(failing - step), 1e-12);
    EXPECT_NEAR(double(doc.Pressures[4]), double(failing - 2 * step), 1e-12);
    EXPECT_EQ(doc.Pressures.size(), 21u); // one point fewer, one retry more
}

TEST(uSiRDFunctionsIntegration, ADensityJumpIsReplacedByTheExtrapolation) {
    // The ideal gas with the density of the third pressure raised by a
    // factor: from 1 % on the point counts as invalid and its density is
    // extrapolated from the valid points before it.
    TFakeSiRdDocument smooth;
    smooth.Density = IdealGasIsentrope(10, 10, 1.4L);
    const TIntegration reference = Integrate(smooth, 10, 1, 10);
    const auto gas = IdealGasIsentrope(10, 10, 1.4L);
    const Extended step = 9 * 0.999L / 20;
    auto withJump = [&](Extended factor) {
        TFakeSiRdDocument doc;
        int calls = 0;
        doc.Density = [&, factor](Extended p) {
            ++calls;
            // 1 % above the density of the point before.
            return calls == 3 ? factor * gas(p + step) : gas(p);
        };
        return Integrate(doc, 10, 1, 10).G / reference.G - 1;
    };
    EXPECT_LT(std::fabs(withJump(1.01L)), 1e-3);
    EXPECT_LT(std::fabs(withJump(1.5L)), 1e-3);
    // Just below 1 % the density is taken as it came and spoils the flux
    // more than the extrapolation does.
    EXPECT_GT(std::fabs(withJump(1.0099L)), 2 * std::fabs(withJump(1.01L)));
}

TEST(uSiRDFunctionsIntegration, NeverMoreThanFortyOnePoints) {
    // A density that falls steeply at first and then hardly at all makes the
    // flux rise and fall in turns; the integration stops after point 40.
    TFakeSiRdDocument doc;
    doc.Density = [](Extended p) {
        return 10 * std::pow(p / 10, 0.7L) * (1 + 0.3L * std::sin(40 * p));
    };
    Integrate(doc, 10, 0.1L, 10);
    // Each point costs at most two density calls (with the retry); point 0
    // is the inlet state.
    EXPECT_LE(doc.Pressures.size(), 80u);
    TFakeSiRdDocument failing;
    failing.Density = [](Extended) { return NA(); };
    const TIntegration r = Integrate(failing, 10, 1, 1000);
    EXPECT_LE(failing.Pressures.size(), 80u);
    // Extrapolated points never count as a result.
    EXPECT_FALSE(IsAvail(r.G));
}

TEST(uSiRDFunctionsIntegration, ApproximationsAreOffDuringTheIntegrationOnlyAndOnAfterAnError) {
    TFakeSiRdDocument doc;
    std::vector<bool> seen;
    doc.Density = [&](Extended) {
        seen.push_back(uRefProp::AcceptAapproximations);
        return Extended(1000);
    };
    uRefProp::AcceptAapproximations = true;
    Integrate(doc, 10, 1, 1000);
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::none_of(seen.begin(), seen.end(), [](bool b) { return b; }));
    EXPECT_TRUE(uRefProp::AcceptAapproximations);

    TFakeSiRdDocument raising;
    raising.Density = [](Extended p) -> Extended {
        if (p < 5) throw EMathError(QStringLiteral("Overflow"));
        return 1000;
    };
    TIntegration r;
    EXPECT_THROW(
        r.G = CalculateGApiIntegration(10, 10, 1, 20, 1000, 1, 2, r.pt, r.tt, r.rhot, &raising),
        EMathError);
    EXPECT_TRUE(uRefProp::AcceptAapproximations);
    // The lock is free again: another thread takes it at once.
    EXPECT_TRUE(GApiIntegrationLock().try_lock());
    GApiIntegrationLock().unlock();
}

TEST(uSiRDFunctionsIntegration, NothingWithoutTheInletState) {
    struct Case {
        const char* name;
        Extended P0, Pa, T0, rho0, s1;
        bool entropy;
    } const cases[] = {
        {"entropy of another state", 10, 1, 20, 1000, 1, false},
        {"no inlet pressure", NA(), 1, 20, 1000, 1, true},
        {"no back pressure", 10, NA(), 20, 1000, 1, true},
        {"no temperature", 10, 1, NA(), 1000, 1, true},
        {"no density", 10, 1, 20, NA(), 1, true},
        {"no entropy", 10, 1, 20, 1000, NA(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TFakeSiRdDocument doc;
        doc.EntropyBelongs = c.entropy;
        TIntegration r;
        r.pt = r.tt = r.rhot = 5;
        r.G = CalculateGApiIntegration(c.P0, c.P0, c.Pa, c.T0, c.rho0, c.s1, 2, r.pt, r.tt, r.rhot,
                                       &doc);
        EXPECT_FALSE(IsAvail(r.G));
        EXPECT_FALSE(IsAvail(r.pt));
        EXPECT_FALSE(IsAvail(r.tt));
        EXPECT_FALSE(IsAvail(r.rhot));
        EXPECT_TRUE(doc.Pressures.empty());
    }
    TIntegration r;
    EXPECT_FALSE(
        IsAvail(CalculateGApiIntegration(10, 10, 1, 20, 1000, 1, 2, r.pt, r.tt, r.rhot, nullptr)));
}

} // namespace uSiRDFunctionsIntegrationTest
