/*
 * Checks how a mixed-phase valve point is turned into phase flows, a volume fraction, densities, a
 * speed of sound and a correction factor. Tests on an object fill it through its setters and then
 * read getters, whose results are kept until an input changes. Expected values come from hand
 * arithmetic or from the class's static formulas called with the same numbers. Missing values
 * travel as NA, and some results can be overruled by a value with a mark. The last two tests cover
 * the kept results and the change event.
 */
#include "modulebase/uCustomMixedPhaseCorr.h"

#include "base/declarations/MathUtil.h"
#include "core/substances/uDataSubstances.h"

#include <gtest/gtest.h>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// An operating point of 1000 kg/h with both phases' densities and sound speeds.
void SetPoint(TCustomMixedPhaseCorr& c, Extended xFG1, Extended xFG2l) {
    // Fractions are in percent of mass, so at 1000 kg/h each percent is 10 kg/h: 14.5 gives 145
    // vapour and 855 liquid.
    c.Setqm(1000);
    c.SetxFG1(xFG1);
    c.SetxFG2l(xFG2l);
    c.Setrho1v(5);
    c.Setrho1l(900);
    c.Setrho2v(2);
    c.Setrho2l(950);
}

} // namespace

TEST(CustomMixedPhaseCorr, SheldonShuderFollowsBothBranchesWithinItsLimits) {
    struct TCase {
        Extended x;
        Extended expected;
    };
    // Here x is a fraction from 0 to 1, not a percentage. At both ends the result is held at 1,
    // outside the range it is 2, and a missing x stays missing.
    const TCase cases[] = {
        {0, 1},             // the polynomial gives 0.99976, raised to 1
        {0.5L, 1.47975L},   // lower branch
        {0.903L, 1.99725L}, // upper branch where both meet
        {0.95L, 1.89315L},
        {1, 1},    // the polynomial gives 0.99887, raised to 1
        {1.2L, 2}, // outside 0..1
        {-0.1L, 2},
    };
    for (const TCase& c : cases)
        EXPECT_NEAR(double(TCustomMixedPhaseCorr::SheldonShuder(c.x)), double(c.expected), 5e-6)
            << double(c.x);
    EXPECT_TRUE(IsNA(TCustomMixedPhaseCorr::SheldonShuder(NA())));
}

TEST(CustomMixedPhaseCorr, NoVapourAtTheInletGivesNoCorrection) {
    TCustomMixedPhaseCorr c;
    // The flashed share is missing, yet without vapour at the inlet the outlet fraction is still 0
    // and not NA.
    SetPoint(c, 0, NA());
    EXPECT_EQ(c.GetxFG2(), 0);
    EXPECT_EQ(c.Getqmv1(), 0);
    EXPECT_EQ(c.Getqml1(), 1000);
    EXPECT_EQ(c.Getxv1(), 0);
    EXPECT_EQ(c.Getfmss1(), 1);
}

TEST(CustomMixedPhaseCorr, OnlyVapourAtTheInletGivesNoCorrection) {
    TCustomMixedPhaseCorr c;
    SetPoint(c, 100, NA());
    EXPECT_EQ(c.Getqml1(), 0);
    EXPECT_EQ(c.Getxv1(), 100);
    EXPECT_EQ(c.Getfmss1(), 1);
}

TEST(CustomMixedPhaseCorr, FlashedShareAddsToTheOutletFraction) {
    TCustomMixedPhaseCorr c;
    SetPoint(c, 10, 5);
    // (1 - 10/100) * 5 + 10
    EXPECT_NEAR(double(c.GetxFG2()), 14.5, 1e-12);
    EXPECT_NEAR(double(c.Getqmv2()), 145, 1e-9);
    EXPECT_NEAR(double(c.Getqml2()), 855, 1e-9);
    // Volume fraction at the inlet: (100/5) / (100/5 + 900/900).
    EXPECT_NEAR(double(c.Getxv1()), 100 * 20.0 / 21.0, 1e-9);
    // Getxv1 is in percent but SheldonShuder takes a fraction, hence 20/21, about 0.952, on the
    // upper branch.
    EXPECT_NEAR(double(c.Getfmss1()), double(TCustomMixedPhaseCorr::SheldonShuder(20.0L / 21.0L)),
                1e-12);
    Extended rho1 = 0;
    // The liquid density comes before the vapour density: 1 / (0.02 + 0.001) is about 47.6.
    TCustomMixedPhaseCorr::Calculaterho(rho1, 10, 900, 5);
    EXPECT_NEAR(double(c.Getrho1()), double(rho1), 1e-9);
    EXPECT_NEAR(double(rho1), 1 / (0.1 / 5 + 0.9 / 900), 1e-9);
}

TEST(CustomMixedPhaseCorr, InletDensityFallsBackToTheLiquidOnlyWhenAsked) {
    TCustomMixedPhaseCorr c;
    SetPoint(c, 10, 5);
    c.Setrho1v(NA());
    EXPECT_TRUE(IsNA(c.Getrho1()));
    // The choice counts at once, also after the density was read.
    c.SetUseRho1L(true);
    EXPECT_EQ(c.Getrho1(), 900);
    c.SetUseRho1L(false);
    EXPECT_TRUE(IsNA(c.Getrho1()));
}

TEST(CustomMixedPhaseCorr, OverruledOutletFractionDrivesTheOutletFlowsAndDensity) {
    TCustomMixedPhaseCorr c;
    SetPoint(c, 10, 5);
    ASSERT_NEAR(double(c.GetxFG2()), 14.5, 1e-12);
    // The mark true puts 30 in place of the 14.5 already computed, and the outlet flows must
    // follow it.
    c.SetxFG2(30, true);
    EXPECT_EQ(c.GetxFG2(), 30);
    EXPECT_NEAR(double(c.Getqmv2()), 300, 1e-9);
    EXPECT_NEAR(double(c.Getqml2()), 700, 1e-9);
    // Without the part flashed in the valve: 30 - 90 * 5 / 100.
    Extended rho2 = 0;
    TCustomMixedPhaseCorr::Calculaterho(rho2, 25.5L, 950, 2);
    EXPECT_NEAR(double(c.Getrho2()), double(rho2), 1e-9);
    // Released, the fraction is computed again.
    c.SetxFG2(30, false);
    EXPECT_NEAR(double(c.GetxFG2()), 14.5, 1e-12);
    EXPECT_NEAR(double(c.Getqmv2()), 145, 1e-9);
}

TEST(CustomMixedPhaseCorr, OverruledInletCorrectionIsKept) {
    TCustomMixedPhaseCorr c;
    SetPoint(c, 10, 5);
    const Extended computed = c.Getfmss1();
    c.Setfmss1(1.25L, true);
    EXPECT_EQ(c.Getfmss1(), 1.25L);
    // Doubling the inlet vapour would change a computed factor, so an unchanged 1.25 shows that
    // the overrule outlives input changes.
    c.SetxFG1(20);
    EXPECT_EQ(c.Getfmss1(), 1.25L);
    c.Setfmss1(1.25L, false);
    c.SetxFG1(10);
    EXPECT_EQ(c.Getfmss1(), computed);
}

TEST(CustomMixedPhaseCorr, MissingOrZeroFlowLeavesResultsUndefined) {
    TCustomMixedPhaseCorr c;
    SetPoint(c, 10, 5);
    c.Setqm(0);
    // Both phase volumes are zero: the division fails and is caught.
    EXPECT_TRUE(IsNA(c.Getxv1()));
    EXPECT_TRUE(IsNA(c.Getfmss1()));
    c.Setqm(NA());
    EXPECT_TRUE(IsNA(c.Getqml1()));
    EXPECT_TRUE(IsNA(c.Getqmv2()));
    EXPECT_TRUE(IsNA(c.Getrho2()));
}

TEST(CustomMixedPhaseCorr, OutletSpeedOfSoundIsTheMixtureOfBothPhases) {
    TCustomMixedPhaseCorr c;
    SetPoint(c, 10, 5);
    c.Setpv2(3);
    c.Setcf2l(1400);
    c.Setcf2v(450);
    // The mixture takes the full outlet fraction of 14.5, flashed share included, whereas the
    // outlet density leaves that share out.
    EXPECT_EQ(c.Getcf2(), uDataSubstances::cfMixStoffel(14.5L, 3, 950, 2, 1400, 450));
    EXPECT_TRUE(MathUtil::IsAvail(c.Getcf2()));
    c.Setpv2(NA());
    EXPECT_TRUE(IsNA(c.Getcf2()));
}

TEST(CustomMixedPhaseCorr, InletTemperatureOnlyForALiquidWithVapour) {
    TCustomMixedPhaseCorr c;
    c.Settv1(120);
    EXPECT_TRUE(IsNA(c.Gett1()));
    c.SetPhase(phMixPhaseV);
    EXPECT_EQ(c.Gett1(), 120);
    c.SetPhase(phMixPhaseG);
    EXPECT_TRUE(IsNA(c.Gett1()));
}

TEST(CustomMixedPhaseCorr, MixingTemperatureWeighsByMass) {
    Extended t = 0;
    // Equal halves: 0.5 * 20 + 0.5 * 100 = 60.
    TCustomMixedPhaseCorr::CalculateMixTemp(t, 50, 20, 100);
    EXPECT_NEAR(double(t), 60, 1e-12);
    TCustomMixedPhaseCorr::CalculateMixTemp(t, 50, NA(), 100);
    EXPECT_TRUE(IsNA(t));
}

TEST(CustomMixedPhaseCorr, ResultsAreComputedOnceAndChangesBelowSixDigitsAreIgnored) {
    TCustomMixedPhaseCorr c;
    SetPoint(c, 10, 5);
    int events = 0;
    c.OnResultsChange = [&](QObject*) { ++events; };
    const Extended xv1 = c.Getxv1();
    EXPECT_TRUE(c.CalcSet().GetValid(TCustomMixedPhaseCorr::mpXv1));
    // A relative change of 1E-7 lies below six digits: no event fires and the valid mark stays, so
    // the getter returns the very same value.
    c.Setqm(1000.0001L);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(c.CalcSet().GetValid(TCustomMixedPhaseCorr::mpXv1));
    EXPECT_EQ(c.Getxv1(), xv1);
    // From 5 to 6 is a real change: one event fires, and neither the volume fraction nor the
    // factor is valid afterwards.
    c.Setrho1v(6);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(c.CalcSet().GetValid(TCustomMixedPhaseCorr::mpXv1));
    EXPECT_FALSE(c.CalcSet().GetValid(TCustomMixedPhaseCorr::mpFmss1));
}

TEST(CustomMixedPhaseCorr, ChangesMadeByTheHandlerFireNoNestedEvent) {
    TCustomMixedPhaseCorr c;
    int events = 0;
    c.OnResultsChange = [&](QObject* Sender) {
        ++events;
        EXPECT_EQ(Sender, &c);
        EXPECT_FALSE(c.GetActive());
        // The new density is stored, but the object is inactive inside its handler, so this change
        // fires no second event and the count stays at 1.
        c.Setrho2l(800);
    };
    c.Setqm(10);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(c.Getrho2l(), 800);
    EXPECT_TRUE(c.GetActive());
}
