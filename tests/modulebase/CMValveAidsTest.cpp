// The characteristics step module on its own: its parameters reach the plant
// curves on every calculation, and the results at the flow of interest come
// back as outputs and public values. The low-noise module's fixed factors.
#include "modulebase/CMValveAids.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMValveAidsTest {

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Two points: p1 = 10 − 0.0002·q², p2 = 2 + 0.0004·q².
void EnterTwoPoints(TCMCharacteristics& m) {
    m.qm1()->SetValue(100);
    m.qm2()->SetValue(50);
    m.p11()->SetValue(8);
    m.p12()->SetValue(9.5L);
    m.p21()->SetValue(6);
    m.p22()->SetValue(3);
}

} // namespace

TEST(TCMCharacteristics, EachCalculationFitsTheCurvesAndCopiesTheResults) {
    TCMCharacteristics m;
    m.SetActive(true);
    EXPECT_FALSE(m.OptimizationPosible());
    // Without a number of points the curves run through points 1 and 2.
    EnterTwoPoints(m);
    EXPECT_TRUE(m.OptimizationPosible());
    EXPECT_NEAR(double(m.ax()->GetValue()), std::sqrt(8 / 0.0006) / 100, 1E-9);
    EXPECT_DOUBLE_EQ(double(m.a1()->GetValue()), 0);
    EXPECT_NEAR(double(m.dpMin()->GetValue()), 8, 1E-9);
    EXPECT_TRUE(IsNA(m.dpMax()->GetValue()));
    EXPECT_FALSE(m.BadPressureCurves()->GetChecked());

    m.SetQmx(50);
    const tCharDynamicValues& d = m.DynamicValues();
    EXPECT_NEAR(double(d.p1x), 9.5, 1E-9);
    EXPECT_NEAR(double(d.p2x), 3, 1E-9);
    EXPECT_NEAR(double(d.dp0x), 8, 1E-9);
    EXPECT_NEAR(double(d.vDynX), 6.5 / 8, 1E-9);
    EXPECT_TRUE(IsNA(d.t1x));

    m.qmax()->SetValue(100);
    EXPECT_NEAR(double(m.dpMax()->GetValue()), 2, 1E-9);

    // One point: every value is point 1's.
    m.NoOfValidOps()->SetValue(1);
    EXPECT_NEAR(double(m.DynamicValues().p1x), 8, 1E-9);
    EXPECT_NEAR(double(m.DynamicValues().p2x), 6, 1E-9);
}

// The medium's phase reaches the outlet resistor of the curves: one point at
// 100 from 10 to 6 bar with 1 bar behind the resistor, at half the flow.
TEST(TCMCharacteristics, ThePhaseChoosesTheLawOfTheOutletResistor) {
    const struct {
        TEPhase Phase;
        Extended p2x;
    } cases[] = {{phLiquid, 2.25L}, {phGas, 3}, {phVapour, 3}, {phGasOp, 3}};
    for (const auto& c : cases) {
        TCMCharacteristics m;
        m.SetActive(true);
        m.NoOfValidOps()->SetValue(1);
        m.UseResistors()->SetChecked(true);
        m.Phase()->SetSwitchStatus(c.Phase);
        m.qm1()->SetValue(100);
        m.p11()->SetValue(10);
        m.p21()->SetValue(6);
        m.pr1()->SetValue(1);
        m.SetQmx(50);
        EXPECT_NEAR(double(m.DynamicValues().p2x), double(c.p2x), 1E-9) << int(c.Phase);
    }
}

TEST(TCMCharacteristics, TheSameFlowOfInterestDoesNotRecalculate) {
    TCMCharacteristics m;
    m.SetActive(true);
    EnterTwoPoints(m);
    m.SetQmx(50);
    tCharDynamicValues hand;
    hand.p1x = 1;
    m.SetDynamicValues(hand);
    m.SetQmx(50);
    EXPECT_DOUBLE_EQ(double(m.DynamicValues().p1x), 1);
    m.SetQmx(100);
    EXPECT_NEAR(double(m.DynamicValues().p1x), 8, 1E-9);
    EXPECT_TRUE(m.OptimizationPosible());
}

TEST(TCMCharacteristics, FractionsAndHumidityCountOnlyWhileUtilized) {
    TCMCharacteristics m;
    m.SetActive(true);
    EnterTwoPoints(m);
    m.NoOfValidOps()->SetValue(1);
    m.phiRel1()->SetValue(50);
    m.xFG1()->SetValue(20);
    m.SetQmx(10);
    EXPECT_NEAR(double(m.DynamicValues().phiRelx), 50, 1E-9);
    EXPECT_NEAR(double(m.DynamicValues().xFGx), 20, 1E-9);
    m.phiRel1()->SetUtilized(false);
    m.xFG1()->SetUtilized(false);
    m.Calculate();
    EXPECT_TRUE(IsNA(m.DynamicValues().phiRelx));
    EXPECT_TRUE(IsNA(m.DynamicValues().xFGx));
}

TEST(TCMCharacteristics, AnInactiveModuleCalculatesNothing) {
    TCMCharacteristics m;
    EnterTwoPoints(m);
    m.SetQmx(50);
    EXPECT_FALSE(m.OptimizationPosible());
    EXPECT_TRUE(IsNA(m.DynamicValues().p1x));
    // Switching it on calculates.
    m.SetActive(true);
    EXPECT_TRUE(m.OptimizationPosible());
    EXPECT_NEAR(double(m.DynamicValues().p1x), 9.5, 1E-9);
}

TEST(TCMLowNoiseControlValves, ReportsTheFixedFactorsWhateverTheDesign) {
    TCMLowNoiseControlValves m;
    EXPECT_EQ(m.LowNoiseDesign()->GetValueCount(), 4);
    for (TCalcItem* item :
         std::initializer_list<TCalcItem*>{m.Fl2Func(), m.zyFunc(), m.Fl2_75(), m.zy_75()}) {
        EXPECT_EQ(item->GetInputState(), isDataBase);
        EXPECT_FALSE(item->GetCanBeModified());
    }
    EXPECT_EQ(m.Fl2_75()->GetValue(), 0.9L);
    EXPECT_EQ(m.zy_75()->GetValue(), 0.475L);
    m.Fl2_75()->SetIsUsed(true);
    m.zy_75()->SetIsUsed(true);
    m.SetActive(true);
    for (int32_t design : {lnNone, lnSilentPack, lnPerforatedPlug, lnUserDefined}) {
        m.Fl2Func()->SetChecked(true);
        m.zyFunc()->SetChecked(true);
        m.Fl2_75()->SetValue(0.5);
        m.LowNoiseDesign()->SetSwitchStatus(design);
        m.Calculate();
        EXPECT_FALSE(m.Fl2Func()->GetChecked()) << design;
        EXPECT_FALSE(m.zyFunc()->GetChecked()) << design;
        EXPECT_EQ(m.Fl2_75()->GetValue(), 0.9L) << design;
        EXPECT_EQ(m.zy_75()->GetValue(), 0.475L) << design;
        EXPECT_EQ(m.Fl2_75()->GetInputState(), isCalculated) << design;
    }
}

} // namespace CMValveAidsTest
