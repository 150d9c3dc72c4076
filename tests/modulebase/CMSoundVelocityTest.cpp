/*
 * Checks the sound velocity against hand-calculated values for a water-filled steel pipe, and that
 * a zero Kt or a missing density leaves it NA. The fixture fills the inputs of an active module,
 * so a changed input recalculates at once.
 */
#include "modulebase/CMSoundVelocity.h"

#include "ModuleTestSupport.h"
#include "base/declarations/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Velocity : TActiveModule<TCMSoundVelocity> {
    TCMSoundVelocity& m = module;

    Velocity() {
        m.SetNoOptimization(true);
        m.Rho()->SetValue(1000);
        m.EF()->SetValue(2100);
        m.ER()->SetValue(210000);
        m.Di()->SetValue(100);
        m.S()->SetValue(5);
        m.Kt()->SetValue(1);
    }
};

TEST(CMSoundVelocity, PublishesItsItems) {
    TCMSoundVelocity v;
    for (const char* name : {"Cf", "Rho", "Di", "Da", "Kt", "S", "EF", "ER"})
        EXPECT_NE(v.CalcItemByName(QString::fromLatin1(name)), nullptr) << name;
}

TEST(CMSoundVelocity, WaterInASteelPipe) {
    Velocity v;
    EXPECT_TRUE(MathUtil::IsNA(v.m.Da()->GetValue()));
    // 2100 becomes 2.1e9 in SI units, and 1200 is 1000 · (1 + 2100 / 210000 · 100 / 5).
    EXPECT_NEAR(v.m.Cf()->GetValue(), std::sqrt(2.1e9 / 1200), 1e-9);
    EXPECT_NEAR(v.m.Cf()->GetValue(), 1322.88, 5e-3);
    v.m.Kt()->SetValue(0.5); // a softer support: 1 + 0.4
    EXPECT_NEAR(v.m.Cf()->GetValue(), std::sqrt(2.1e9 / 1400), 1e-9);
}

TEST(CMSoundVelocity, FaultsAndMissingInputsLeaveItUndefined) {
    Velocity v;
    v.m.Kt()->SetValue(0);
    EXPECT_TRUE(MathUtil::IsNA(v.m.Cf()->GetValue()));
    // A valid Kt brings the result back, so the fault does not stick.
    v.m.Kt()->SetValue(1);
    EXPECT_TRUE(MathUtil::IsAvail(v.m.Cf()->GetValue()));
    v.m.Rho()->SetValue(MathUtil::NA());
    EXPECT_TRUE(MathUtil::IsNA(v.m.Cf()->GetValue()));
}

} // namespace
