// The two-phase inlet density step: the liquid density for one substance
// in two phases, the homogeneous density of a liquid carrying a gas, the
// instance for the inlet against that for 90 % of its pressure, and the
// enthalpy difference passed through.
#include "modules/safetyvalves/CMMixedPhaseSIV.h"

#include "base/declarations/MathUtil.h"

#include "tests/modulebase/ModuleTestSupport.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMMixedPhaseSIVDensityTest {

using MathUtil::IsAvail;
using MathUtil::IsNA;
using MathUtil::NA;

namespace {

struct TDensity : TActiveModule<TCMMixedPhaseSIV> {
    explicit TDensity(bool UseRho1L) {
        TCMMixedPhaseSIV& m = module;
        m.SetUseRho1L(UseRho1L);
        m.rho1()->SetIsUsed(true);
        m.dh()->SetIsUsed(true);
        m.qm()->SetValue(10000);
        m.rho1l()->SetValue(900);
    }
    TCMMixedPhaseSIV& m() { return module; }
};

} // namespace

TEST(CMMixedPhaseSIV, OneSubstanceInTwoPhasesHasTheLiquidDensity) {
    for (const Extended x : {0.0L, 10.0L, 60.0L, 100.0L}) {
        TDensity f(false);
        f.m().Phase()->SetSwitchStatus(phMixPhaseV);
        f.m().rho1v()->SetValue(5);
        f.m().xMv1()->SetValue(x);
        EXPECT_NEAR(double(f.m().rho1()->GetValue()), 900, 1E-9) << double(x);
    }
}

TEST(CMMixedPhaseSIV, LiquidWithGasIsHomogeneousAndWithoutGasDensityDependsOnTheInstance) {
    struct TCase {
        bool UseRho1L;
        Extended rho1v, Expected;
    };
    // 20 % gas by mass: 1/ρ = 0.2/5 + 0.8/900.
    const Extended homogeneous = 1 / (0.2L / 5 + 0.8L / 900);
    for (const TCase& c : {TCase{true, 5, homogeneous}, TCase{false, 5, homogeneous},
                           TCase{true, NA(), 900}, TCase{false, NA(), NA()}}) {
        TDensity f(c.UseRho1L);
        f.m().Phase()->SetSwitchStatus(phMixPhaseG);
        f.m().xMv1()->SetValue(20);
        f.m().rho1v()->SetValue(c.rho1v);
        f.m().Calculate();
        const Extended rho1 = f.m().rho1()->GetValue();
        if (IsNA(c.Expected))
            EXPECT_TRUE(IsNA(rho1)) << c.UseRho1L;
        else
            EXPECT_NEAR(double(rho1), double(c.Expected), 1E-9 * double(c.Expected))
                << c.UseRho1L << " " << double(c.rho1v);
    }
}

TEST(CMMixedPhaseSIV, EnthalpyDifferenceIsTheEnthalpyOfVaporisation) {
    TDensity f(true);
    f.m().Phase()->SetSwitchStatus(phMixPhaseG);
    f.m().dhvT()->SetValue(2257);
    EXPECT_NEAR(double(f.m().dh()->GetValue()), 2257, 1E-9);
    f.m().dhvT()->SetValue(NA());
    f.m().Calculate();
    EXPECT_TRUE(IsNA(f.m().dh()->GetValue()));
}

} // namespace CMMixedPhaseSIVDensityTest
