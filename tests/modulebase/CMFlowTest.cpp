#include "modulebase/CMFlow.h"

#include "ModuleTestSupport.h"
#include "base/declarations/MathUtil.h"
#include "modulebase/uQmQnQv.h"

#include <gtest/gtest.h>

namespace {

using MathUtil::IsAvail;

struct Flow : TActiveModule<TCMAllFlow> {
    TCMAllFlow& m = module;

    // Without links to a document nothing would count as used; a module
    // that does not optimise checks every item it is told to.
    Flow() { m.SetNoOptimization(true); }

    void Choose(TEPhase Phase, int32_t Medium, int32_t Input) {
        m.Phase()->SetSwitchStatus(Phase);
        if (Phase == phGas)
            m.GasMedium()->SetSwitchStatus(Medium);
        else
            m.LiqMedium()->SetSwitchStatus(Medium);
        m.QmOrQv()->SetSwitchStatus(Input);
    }
};

TEST(CMAllFlow, PublishesItsItemsAndStartsAtZeroDegreesAndOneAtmosphere) {
    TCMAllFlow flow;
    for (const char* name :
         {"Qm",    "Qn",     "Qv",          "QnTr",  "QnF",       "Rho",       "RhoN",
          "RhoNL", "QmOrQv", "QmOrQvMoist", "Phase", "GasMedium", "LiqMedium", "StandardConditions",
          "p1",    "t1",     "z1",          "zn",    "PhiRel",    "pvw1",      "TN0",
          "PN0"})
        EXPECT_NE(flow.CalcItemByName(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(flow.StandardConditions()->GetSwitchStatus(), sc0DegC);
    EXPECT_EQ(flow.StandardConditions()->GetValueCount(), 13);
    EXPECT_EQ(flow.Phase()->GetValueCount(), 7);
    EXPECT_EQ(flow.QmOrQvMoist()->GetValueList()->Strings(1), QStringLiteral("qn,dry"));
    EXPECT_EQ(flow.PhiRel()->GetUpperBound(), 100000);
}

TEST(CMAllFlow, LiquidAtOperatingConditionsFromVolumeFlow) {
    Flow f;
    f.Choose(phLiquid, lmLiquidOp, qoqQv);
    f.m.Rho()->SetValue(800);
    f.m.Qv()->SetValue(2);
    EXPECT_EQ(f.m.Qm()->GetValue(), 1600);
    EXPECT_EQ(f.m.Qv()->GetInputState(), isUser);
    EXPECT_EQ(f.m.Qm()->GetInputState(), isCalculated);
    for (TCalcItem* unused : std::initializer_list<TCalcItem*>{f.m.Qn(), f.m.QnTr(), f.m.QnF()})
        EXPECT_FALSE(unused->GetUtilized()) << unused->Name().toStdString();
    EXPECT_TRUE(f.m.Qv()->GetUtilized());
}

TEST(CMAllFlow, LiquidAtStandardConditionsDividesByTheLiquidNormalDensity) {
    Flow f;
    f.Choose(phLiquid, lmLiquidStd, qoqQm);
    f.m.RhoN()->SetValue(1.2L);
    f.m.RhoNL()->SetValue(1000);
    f.m.Rho()->SetValue(950);
    f.m.Qm()->SetValue(5000);
    EXPECT_NEAR(f.m.Qn()->GetValue(), 5, 1e-12);
    EXPECT_FALSE(f.m.Qv()->GetUtilized());
    EXPECT_FALSE(IsAvail(f.m.Qv()->GetValue()));
    EXPECT_TRUE(f.container.GetMessageCount() == 0) << f.container.GetMessageCount();

    // Without the liquid normal density the normal flow is reported.
    f.m.RhoNL()->SetValue(MathUtil::NA());
    f.m.Calculate();
    EXPECT_TRUE(HasMessage(f.container, f.m.RhoNL(), 101));
    EXPECT_FALSE(HasMessage(f.container, f.m.RhoN(), 101));
}

TEST(CMAllFlow, VapourAtStandardConditionsDividesByTheGasNormalDensity) {
    Flow f;
    f.Choose(phVapour, lmLiquidStd, qoqQm);
    f.m.RhoN()->SetValue(0.8L);
    f.m.RhoNL()->SetValue(1000);
    f.m.Qm()->SetValue(400);
    EXPECT_NEAR(f.m.Qn()->GetValue(), 500, 1e-12);
    EXPECT_TRUE(f.m.QmQnQv()->Gas());
}

TEST(CMAllFlow, GasAtOperatingConditionsChecksVolumeFlowAndDensity) {
    Flow f;
    f.Choose(phGas, gmGasOp, qoqQm);
    f.m.RhoN()->SetValue(1.2L);
    f.m.Qm()->SetValue(100);
    EXPECT_FALSE(f.m.QmQnQv()->Gas());
    EXPECT_FALSE(f.m.Qn()->GetUtilized());
    // The missing density is reported, not the volume flow it leaves open.
    EXPECT_TRUE(HasMessage(f.container, f.m.Rho(), 101));
    EXPECT_TRUE(MessagesOf(f.container, f.m.Qv()).empty());
    EXPECT_FALSE(IsAvail(f.m.Qv()->GetValue()));

    f.m.Rho()->SetValue(4);
    EXPECT_EQ(f.m.Qv()->GetValue(), 25);
    EXPECT_EQ(f.container.GetMessageCount(), 0);
}

TEST(CMAllFlow, MoistGasAtOperatingConditionsTakesItsInputFromQmOrQv) {
    Flow f;
    f.Choose(phGas, gmGasMoistOp, qoqQv);
    f.m.QmOrQvMoist()->SetSwitchStatus(qqmQnTr);
    f.m.Rho()->SetValue(2);
    f.m.Qv()->SetValue(10);
    f.m.QnTr()->SetValue(77);
    EXPECT_TRUE(f.m.QmQnQv()->Moist());
    EXPECT_FALSE(f.m.QmQnQv()->Gas());
    EXPECT_EQ(f.m.Qm()->GetValue(), 20);
    EXPECT_EQ(f.m.Qv()->GetInputState(), isUser);
    EXPECT_FALSE(f.m.QnTr()->GetUtilized());
}

TEST(CMAllFlow, MoistNormalFlowFromTheDryShare) {
    Flow f;
    f.Choose(phGas, gmGasMoist, qoqQm);
    f.m.QmOrQvMoist()->SetSwitchStatus(qqmQnTr);
    f.m.RhoN()->SetValue(1.2L);
    f.m.Rho()->SetValue(10);
    f.m.PhiRel()->SetValue(50);
    f.m.pvw1()->SetValue(0.03169L);
    f.m.p1()->SetValue(10);
    f.m.QnTr()->SetValue(1000);

    // Normal state 0 °C and 1 atm, zn left open (1): the water-vapour to gas
    // density ratio is the ratio of the normal densities.
    const Extended x = 0.8038L / 1.2L;
    const Extended dryRho = 10 / (1 - (1 - x) * 0.03169L * 50 / (10 * 100));
    const Extended factorQnF = dryRho / 1.2L;
    const Extended factorQnTr = 1 - 0.5L * 0.03169L / 10;
    const Extended qm = 1000 * 10 / (factorQnF * factorQnTr);
    EXPECT_NEAR(f.m.Qm()->GetValue(), qm, 1e-9);
    EXPECT_NEAR(f.m.QnF()->GetValue(), factorQnF * qm / 10, 1e-9);
    EXPECT_EQ(f.m.QnTr()->GetInputState(), isUser);
    EXPECT_FALSE(f.m.Qn()->GetUtilized());
    EXPECT_FALSE(f.m.QmOrQv()->GetUtilized());
    EXPECT_TRUE(f.m.QmOrQvMoist()->GetUtilized());
}

TEST(CMAllFlow, StandardConditionsGiveTheNormalState) {
    struct Case {
        teStandardConditions Conditions;
        Extended TN0; // °C, stored
        Extended PN0; // bar, stored
        Extended Kelvin;
        Extended Bar;
    };
    const Extended na = MathUtil::NA();
    const Case cases[] = {
        {sc0DegC, 20, 2, 273.15L, 1.01325L},
        {scUser, na, na, 273.15L, 1.01325L},
        {scUser, 20, 2, 293.15L, 2},
        {sc15C1000mbar, na, na, 288.15L, 1},
        {sc60F14730psi, na, na, 273.15L + 140 / 9.0L, MathUtil::PsiToBar(14.73L)},
    };
    for (const Case& c : cases) {
        Flow f;
        f.m.StandardConditions()->SetSwitchStatus(c.Conditions);
        f.m.TN0()->SetValue(c.TN0);
        f.m.PN0()->SetValue(c.PN0);
        f.m.Calculate();
        EXPECT_NEAR(f.m.QmQnQv()->TN0(), c.Kelvin, 1e-12) << int(c.Conditions);
        EXPECT_NEAR(f.m.QmQnQv()->PN0(), c.Bar, 1e-12) << int(c.Conditions);
    }
}

} // namespace
