/*
 * Checks how the sound levels of throttling stages in series add up to one level: each stage is
 * first lowered by an attenuation per stage behind it, then the levels are summed as energies.
 */
#include "modules/throttling/uResistorChain.h"

#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

using MathUtil::IsAvail;
using MathUtil::NA;

TEST(ResistorChainLevel, EachStageIsLoweredByTheStagesBehindIt) {
    const struct {
        teResistorType Type;
        Extended Attenuation;
        Extended Rise;
    } cases[] = {
        // 10·log10(1 + 10^(−k/10)) above two equal levels.
        {rtSingleHole, 1, 2.539L},
        {rtValve, 5, 1.193L},
        {rtSilencerDirect, 4, 1.455L},
        {rtInjectionNozzle, 0, 3.010L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Type));
        const Extended k = uResistorChain::StageAttenuation(c.Type);
        EXPECT_EQ(k, c.Attenuation);
        // The first 80 dB drops to 80 − k and the last stays, so k = 0 gives the full 3.01 dB of
        // two equal sources.
        EXPECT_NEAR(double(uResistorChain::ChainLevel({80, 80}, k)), double(80 + c.Rise), 1e-3);
    }
}

TEST(ResistorChainLevel, OneStageKeepsItsLevelAndAMissingLevelLeavesNone) {
    EXPECT_NEAR(double(uResistorChain::ChainLevel({95}, 4)), 95, 1e-12);
    // Stage 1 (90 dB) has two stages behind it: 82, 84 and 70 dB.
    EXPECT_NEAR(double(uResistorChain::ChainLevel({90, 88, 70}, 4)), 86.229, 1e-3);
    // One missing level makes the whole sum missing, as does an empty chain.
    EXPECT_FALSE(IsAvail(uResistorChain::ChainLevel({90, NA()}, 1)));
    EXPECT_FALSE(IsAvail(uResistorChain::ChainLevel({}, 1)));
}
