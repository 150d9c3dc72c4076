// The natural frequency of a thermowell of up to three sections against
// Euler–Bernoulli beam theory, its geometry rules and the model's matrices.
#include "modules/thermowells/uThermowellFrequency.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace uThermowellFrequencyTest {

using namespace uThermowellFrequency;
using MathUtil::IsAvail;

namespace {

const Extended cNA = MathUtil::NA();
constexpr Extended cPi = 3.14159265358979323846264338327950288L;

// Euler–Bernoulli fundamental frequency of a uniform clamped tube (β₁L = 1.8751041).
Extended BeamFrequency(Extended E, Extended rhom, Extended D, Extended d, Extended L) {
    const Extended I = cPi / 64 * (D * D * D * D - d * d * d * d) * 1E-12L;
    const Extended m = cPi / 4 * (D * D - d * d) * 1E-6L * rhom;
    const Extended beta = 1.8751041L;
    return beta * beta / (2 * cPi) * std::sqrt(E * 1E6L * I / m) / (L * L * 1E-6L);
}

// A single section (L3, L2 and the other diameters undefined).
Extended OneSection(Extended d, Extended L, Extended t, Extended Da1, Extended De1,
                    Extended dPU = MathUtil::NA()) {
    return CalculateFEigen(200000, 8000, d, L, t, cNA, cNA, Da1, cNA, cNA, De1, cNA, cNA, dPU);
}

} // namespace

TEST(uThermowellFrequency, UniformTubeIsTheEulerBernoulliBeam) {
    const Extended f = OneSection(6.6L, 200, 0, 20, 20);
    ASSERT_TRUE(IsAvail(f));
    const Extended beam = BeamFrequency(200000, 8000, 20, 6.6L, 200);
    EXPECT_NEAR(double(beam), 368.296, 1E-3);
    EXPECT_NEAR(double(f / beam), 1, 1E-5);
    // A longer well by its plus deviation: the frequency falls with the square.
    const Extended longer = OneSection(6.6L, 200, 0, 20, 20, 2);
    EXPECT_NEAR(double(longer / f), double((0.2L / 0.202L) * (0.2L / 0.202L)), 1E-15);
    // The same tube passed as two or three sections of equal diameters.
    EXPECT_NEAR(double(CalculateFEigen(200000, 8000, 6.6L, 200, 0, cNA, 80, 20, 20, cNA, 20, 20, cNA, cNA) / beam), 1, 1E-5);
    EXPECT_NEAR(double(CalculateFEigen(200000, 8000, 6.6L, 200, 0, 50, 70, 20, 20, 20, 20, 20, 20, cNA) / beam), 1, 1E-5);
}

TEST(uThermowellFrequency, SteppedAndTaperedWellsAgainstABeamModel) {
    // Reference values: the Euler–Bernoulli equation (EI·w″)″ = ω²·m·w of the
    // same wells (bore up to the solid bottom) integrated from the clamped
    // root by fourth-order Runge–Kutta in 4000 steps, ω bisected until the
    // free tip carries neither moment nor shear.
    struct TCase {
        const char* name;
        Extended L3, L2, Da1, Da2, Da3, De1, De2, De3, t;
        double expected;
    } cases[] = {
        {"stepped 26/18", cNA, 80, 26, 18, cNA, 26, 18, cNA, 6, 407.2238},
        {"tapered 24 to 16", cNA, cNA, 24, cNA, cNA, 16, cNA, cNA, 6, 348.4007},
        {"three sections", 50, 60, 28, 22, 16, 25, 19, 14, 5, 499.3171},
    };
    for (const TCase& c : cases) {
        const Extended f = CalculateFEigen(200000, 8000, 8, 250, c.t, c.L3, c.L2, c.Da1, c.Da2,
                                           c.Da3, c.De1, c.De2, c.De3, cNA);
        ASSERT_TRUE(IsAvail(f)) << c.name;
        EXPECT_NEAR(double(f), c.expected, c.expected * 2E-4) << c.name;
    }
}

TEST(uThermowellFrequency, GeometryRules) {
    // A single section may have a bottom of at most a third of its length.
    EXPECT_FALSE(IsAvail(OneSection(6.6L, 150, 50.001L, 20, 16)));
    EXPECT_TRUE(IsAvail(OneSection(6.6L, 150, 50, 20, 16)));
    // A bore equal to any diameter leaves no wall.
    EXPECT_FALSE(IsAvail(OneSection(16, 150, 5, 20, 16)));
    EXPECT_FALSE(IsAvail(CalculateFEigen(200000, 8000, 18, 200, 5, 50, 60, 28, 22, 18, 25, 19, 18.5L, cNA)));
    // Missing values.
    EXPECT_FALSE(IsAvail(OneSection(6.6L, 150, cNA, 20, 16)));
    EXPECT_FALSE(IsAvail(CalculateFEigen(200000, cNA, 6.6L, 200, 5, cNA, cNA, 20, cNA, cNA, 16, cNA, cNA, cNA)));
    // A second section without its diameters, or longer than the well.
    EXPECT_FALSE(IsAvail(CalculateFEigen(200000, 8000, 6.6L, 200, 5, cNA, 80, 26, cNA, cNA, 26, 18, cNA, cNA)));
    EXPECT_FALSE(IsAvail(CalculateFEigen(200000, 8000, 6.6L, 200, 5, cNA, 210, 26, 18, cNA, 26, 18, cNA, cNA)));
    // The tip section shorter than the bottom.
    EXPECT_FALSE(IsAvail(CalculateFEigen(200000, 8000, 6.6L, 200, 5, 4, 60, 28, 22, 16, 25, 19, 14, cNA)));
    // Sections longer than the well.
    EXPECT_FALSE(IsAvail(CalculateFEigen(200000, 8000, 6.6L, 200, 5, 100, 120, 28, 22, 16, 25, 19, 14, cNA)));

    // A second section as long as the well is the only section, with its diameters.
    const Extended whole = CalculateFEigen(200000, 8000, 6.6L, 200, 5, cNA, 200 * (1 - 5E-7L), 30, 22,
                                           cNA, 30, 18, cNA, cNA);
    EXPECT_EQ(whole, OneSection(6.6L, 200, 5, 22, 18));
}

TEST(uThermowellFrequency, TwoSectionsAreSplitIntoThree) {
    TFEigenModel longRoot, longTip;
    // L1 = 140 > L2 − t: the root section is halved.
    ASSERT_TRUE(BuildFEigenModel(200000, 8000, 6.6L, 200, 5, cNA, 60, 26, 18, cNA, 24, 16, cNA, cNA, longRoot));
    EXPECT_NEAR(double(longRoot.x1), 0.35, 1E-15);
    EXPECT_NEAR(double(longRoot.l2), 0.35, 1E-15);
    EXPECT_NEAR(double(longRoot.l3), 0.30, 1E-15);
    // L1 = 60 ≤ L2 − t: the tip section is split at (L2 − t)/2.
    ASSERT_TRUE(BuildFEigenModel(200000, 8000, 6.6L, 200, 5, cNA, 140, 26, 18, cNA, 24, 16, cNA, cNA, longTip));
    EXPECT_NEAR(double(longTip.x1), 0.30, 1E-15);
    EXPECT_NEAR(double(longTip.l2), 0.3375, 1E-15);
    EXPECT_NEAR(double(longTip.l3), 0.3625, 1E-15);
    EXPECT_NEAR(double(longTip.l3h), 0.3375, 1E-15);
}

TEST(uThermowellFrequency, MatricesAreSymmetricAndShapesEndInOne) {
    TFEigenModel model;
    ASSERT_TRUE(BuildFEigenModel(200000, 8000, 8, 250, 5, 50, 60, 28, 22, 16, 25, 19, 14, cNA, model));
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(double(ShapeTipValue(model, i)), 1, 1E-15) << i;
        EXPECT_GT(model.K[i][i], 0);
        EXPECT_GT(model.M[i][i], 0);
        for (int j = 0; j < 7; ++j) {
            EXPECT_EQ(model.K[i][j], model.K[j][i]);
            EXPECT_EQ(model.M[i][j], model.M[j][i]);
        }
    }
}

TEST(uThermowellFrequency, DeterminantOfKnownMatrices) {
    M77 C{};
    for (int i = 0; i < 7; ++i)
        C[i][i] = i + 1;
    EXPECT_NEAR(double(Determinant(C)), 5040, 1E-9);
    // A row swap flips the sign; a zero column gives (nearly) zero.
    std::swap(C[0], C[3]);
    EXPECT_NEAR(double(Determinant(C)), -5040, 1E-9);
    M77 H{};
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j)
            H[i][j] = 1.0L / (i + j + 1);
    // The 7 × 7 Hilbert matrix: 1 / 2 067 909 047 925 770 649 600 000.
    EXPECT_NEAR(double(Determinant(H) * 2.0679090479257706496E24L), 1, 1E-6);
}

} // namespace uThermowellFrequencyTest
