// The actuator-force step module in a document of its own: the items reach
// the engines, the forces come back, the items follow the valve design and
// the plausibility messages sit on every item they compare.
#include "modules/actuatorforces/CMActuator.h"

#include "ActuatorTestDocument.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "modulebase/UDBControlValveInterface.h"
#include "modules/actuatorforces/UActuator.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CMActuatorTest {

using MathUtil::IsAvail;

namespace {

constexpr double cTol = 1e-6;

struct CMActuator : TActuatorFixture, ::testing::Test {
    TCMActuator* m = M();

    CMActuator() { WorkedValve(ifClosing); }

    // The worked valve of the engine tests: unbalanced straight-through,
    // PTFE single, class IV, no bellows.
    void WorkedValve(teCvInwardFlow Flow) {
        m->ValveType()->SetSwitchStatus(vtGlobe);
        m->InwardFlow()->SetSwitchStatus(Flow);
        m->EnterP1P2dP()->SetSwitchStatus(epP1P2);
        m->Packungstyp()->SetSwitchStatus(ptEinfach);
        m->Packungsmaterial()->SetSwitchStatus(pmPTFE);
        m->DEMaterial()->SetSwitchStatus(pmPTFE);
        m->Sitzdichtigkeit()->SetSwitchStatus(sdClassIV);
        m->ds()->SetValue(50);
        m->dst()->SetValue(16);
        m->hp()->SetValue(40);
        m->PN()->SetValue(40);
        m->p1a()->SetValue(17);
        m->p2a()->SetValue(1);
        m->p1_100()->SetValue(10);
        m->p2_100()->SetValue(6);
        m->dp0()->SetValue(10);
    }
    double V(const TCalcParameter* p) const { return double(p->GetValue()); }
};

TEST_F(CMActuator, WorkedValveComesBackIntoTheItems) {
    EXPECT_NEAR(V(m->FRS()), 912, cTol);
    EXPECT_NEAR(V(m->FD()), 785.398163, cTol);
    EXPECT_NEAR(V(m->fM0()), 2819.893566, cTol);
    EXPECT_NEAR(V(m->fs0()), 1697.398163, cTol);
    EXPECT_NEAR(V(m->fs100()), 912, cTol);
    EXPECT_NEAR(V(m->fo0()), 3731.893566, cTol);
    EXPECT_NEAR(V(m->fo100()), 1516.442427, cTol);
    EXPECT_NEAR(V(m->fdelta()), 2819.893566, cTol);
    EXPECT_NEAR(V(m->My()), 0.05, 1e-15);
    EXPECT_EQ(V(m->fS()), 5);
    EXPECT_NEAR(V(m->Ka()), 0.15, 1e-15);
    EXPECT_EQ(V(m->FF0()), 0);
    // Flow to close on an unbalanced plug: the positioning force counts.
    EXPECT_TRUE(m->fdelta()->GetUtilized());
    EXPECT_TRUE(m->dp0()->GetUtilized());
    EXPECT_FALSE(m->df()->GetUtilized());
    EXPECT_FALSE(m->FRD()->GetUtilized());
    EXPECT_FALSE(m->dk()->GetUtilized());
    EXPECT_TRUE(Messages(2505).empty());
    EXPECT_TRUE(Messages(101).empty());
    // A force may be negative.
    EXPECT_EQ(double(m->fM0()->GetLowerBound()), -1e20);
    // The bellows: its items in use and its force on the ring.
    m->Faltenbalg()->SetChecked(true);
    m->df()->SetValue(30);
    EXPECT_TRUE(m->df()->GetUtilized());
    EXPECT_TRUE(m->FF0()->GetUtilized());
    EXPECT_NEAR(V(m->FF0()), 809.274268, cTol);
}

TEST_F(CMActuator, OverruledForceIsKeptByTheEngine) {
    m->FRS()->OverruleValue(1000, false);
    EXPECT_TRUE(m->FRS()->GetDoNotCalculate());
    EXPECT_NEAR(V(m->fs100()), 1000, cTol);
    m->dst()->SetValue(20);
    EXPECT_EQ(V(m->FRS()), 1000);
    // Handed back to the calculation, the friction follows the stem again.
    m->FRS()->SetOverruled(false);
    m->FRS()->SetInputState(isCalculated);
    m->dst()->SetValue(16);
    EXPECT_NEAR(V(m->FRS()), 912, cTol);
    EXPECT_NEAR(V(m->fs100()), 912, cTol);
}

TEST_F(CMActuator, ValveTypesOtherThanLiftValvesAreReported) {
    const struct {
        int32_t Type;
        bool Reported;
    } cases[] = {{vtGlobe, false},    {vtAngleSeat, false},        {vtAngle, false}, {vtBall, true},
                 {vtButterfly, true}, {vtSleevedPlugValves, true}, {-1, true}};
    for (const auto& c : cases) {
        m->ValveType()->SetSwitchStatus(c.Type);
        EXPECT_EQ(Has(2505, {m->ValveType()}), c.Reported) << c.Type;
        // The forces are computed all the same.
        EXPECT_NEAR(V(m->fs0()), 1697.398163, cTol) << c.Type;
    }
    m->ValveType()->SetSwitchStatus(vtBall);
    EXPECT_EQ(m->ValveType()->GetText(), QStringLiteral("Kugelhahn"));
    EXPECT_TRUE(IsAvail(m->fo100()->GetValue()));
}

TEST_F(CMActuator, EitherFlowDirectionIsReportedAndComputedAsFlowToClose) {
    m->InwardFlow()->SetSwitchStatus(ifAny);
    EXPECT_EQ(m->InwardFlow()->GetText(), QStringLiteral("Beliebig"));
    EXPECT_TRUE(Has(101, {m->InwardFlow()}));
    EXPECT_FALSE(m->Actuator()->FTO());
    EXPECT_NEAR(V(m->fM0()), 2819.893566, cTol);
    EXPECT_NEAR(V(m->fo0()), 3731.893566, cTol);
}

TEST_F(CMActuator, PositioningForceInUse) {
    const struct {
        teCvInwardFlow Flow;
        bool Balanced, Used;
    } cases[] = {{ifClosing, false, true},
                 {ifOpening, false, false},
                 {ifClosing, true, false},
                 {ifOpening, true, false}};
    for (const auto& c : cases) {
        m->InwardFlow()->SetSwitchStatus(c.Flow);
        m->Druckentlastung()->SetChecked(c.Balanced);
        m->dk()->SetValue(60);
        EXPECT_EQ(m->fdelta()->GetUtilized(), c.Used) << int(c.Flow) << c.Balanced;
        EXPECT_EQ(m->dp0()->GetUtilized(), c.Used) << int(c.Flow) << c.Balanced;
        EXPECT_EQ(m->dk()->GetUtilized(), c.Balanced);
        EXPECT_EQ(m->FRD()->GetUtilized(), c.Balanced);
        EXPECT_EQ(m->DEMaterial()->GetUtilized(), c.Balanced);
        if (!c.Used) {
            EXPECT_FALSE(IsAvail(m->fdelta()->GetValue()));
        }
    }
}

TEST_F(CMActuator, MotorDrivePositionsWithTheOperatingPressures) {
    m->p1opmax()->SetValue(12);
    m->p2opmin()->SetValue(2);
    for (teCvInwardFlow flow : {ifOpening, ifClosing}) {
        for (bool balanced : {false, true}) {
            m->InwardFlow()->SetSwitchStatus(flow);
            m->Druckentlastung()->SetChecked(balanced);
            m->dk()->SetValue(60);
            m->Motorantrieb()->SetChecked(true);
            // The same valve, closed at the operating pressures.
            tActuator r;
            r.SetInwardFlow(flow);
            r.SetDruckentlastung(balanced);
            r.SetMotorantrieb(true);
            r.SetDs(50), r.Setdst(16), r.Setdk(60), r.Sethp(40), r.Setpn(40);
            r.Setp1a(12), r.Setp2a(2), r.Setp1_100(10), r.Setp2_100(6), r.Setdp0(10);
            const Extended expected =
                MathUtil::MaxExtAvail({r.Getfs0(), r.Getfo0(), r.Getfs100(), r.Getfo100()});
            ASSERT_TRUE(IsAvail(expected));
            EXPECT_NEAR(V(m->fdelta()), double(expected), cTol) << int(flow) << balanced;
            EXPECT_TRUE(m->fdelta()->GetUtilized());
            // The published forces keep the closed-position pressures.
            EXPECT_NEAR(V(m->fs0()), double(m->Actuator()->Getfs0()), 1e-9);
            EXPECT_EQ(double(m->Actuator()->Getp1a()), 17);
        }
    }
    // Closed-position pressures given as a differential pressure: the motor
    // drive still positions with the operating pressures.
    m->Druckentlastung()->SetChecked(false);
    m->InwardFlow()->SetSwitchStatus(ifClosing);
    m->EnterP1P2dP()->SetSwitchStatus(epDp);
    m->dpa()->SetValue(16);
    EXPECT_EQ(double(m->ActuatorControl()->Getp1a()), 12);
    EXPECT_TRUE(IsAvail(m->fdelta()->GetValue()));
}

TEST_F(CMActuator, PlausibilityMessagesSitOnEveryComparedItem) {
    m->Faltenbalg()->SetChecked(true);
    m->df()->SetValue(16);
    EXPECT_TRUE(Has(2502, {m->dst(), m->df(), m->dst()}));
    EXPECT_TRUE(Has(2502, {m->df(), m->df(), m->dst()}));
    EXPECT_EQ(Messages(2502).size(), 2u);
    m->df()->SetValue(30);
    EXPECT_TRUE(Messages(2502).empty());

    // A sleeve as wide as the seat is fine; a narrower one is not.
    m->Druckentlastung()->SetChecked(true);
    m->dk()->SetValue(50);
    EXPECT_TRUE(Messages(2502).empty());
    m->dk()->SetValue(49);
    EXPECT_TRUE(Has(2502, {m->ds(), m->dk(), m->ds()}));
    EXPECT_TRUE(Has(2502, {m->dk(), m->dk(), m->ds()}));
    m->dk()->SetValue(60);
    m->dst()->SetValue(55);
    EXPECT_TRUE(Has(2501, {m->dst(), m->ds(), m->dst()}));
    EXPECT_TRUE(Has(2501, {m->ds(), m->ds(), m->dst()}));
    m->dst()->SetValue(16);
    m->Druckentlastung()->SetChecked(false);
    EXPECT_TRUE(Messages(2501).empty());

    m->p2a()->SetValue(18);
    EXPECT_TRUE(Has(2502, {m->p2a(), m->p1a(), m->p2a()}));
    EXPECT_TRUE(Has(2502, {m->p1a(), m->p1a(), m->p2a()}));
    m->p2a()->SetValue(1);

    m->p2_100()->SetValue(11);
    EXPECT_TRUE(Has(2501, {m->p2_100(), m->p1_100(), m->p2_100()}));
    EXPECT_TRUE(Has(2501, {m->p1_100(), m->p1_100(), m->p2_100()}));
    m->p2_100()->SetValue(6);

    // dp0 below the open-position difference, only while dp0 is in use.
    m->dp0()->SetValue(3);
    const std::vector<TCalcItem*> args{m->dp0(), m->p1_100(), m->p2_100()};
    for (TCalcItem* on : args) {
        std::vector<TCalcItem*> items{on};
        items.insert(items.end(), args.begin(), args.end());
        EXPECT_TRUE(Has(2503, items)) << on->objectName().toStdString();
    }
    EXPECT_EQ(Messages(2503).size(), 3u);
    m->InwardFlow()->SetSwitchStatus(ifOpening);
    EXPECT_TRUE(Messages(2503).empty());
    m->InwardFlow()->SetSwitchStatus(ifClosing);

    // Given as a differential pressure: dp0 above it.
    m->EnterP1P2dP()->SetSwitchStatus(epDp);
    m->dpa()->SetValue(2);
    EXPECT_TRUE(Messages(2503).empty());
    EXPECT_TRUE(Has(2502, {m->dp0(), m->dpa(), m->dp0()}));
    EXPECT_TRUE(Has(2502, {m->dpa(), m->dpa(), m->dp0()}));
}

TEST_F(CMActuator, AfterAnErrorTheMissingInputsAreReported) {
    EXPECT_TRUE(Messages(101).empty());
    m->hp()->SetValue(MathUtil::NA());
    m->Faltenbalg()->SetChecked(true);
    // The forces wait for the missing inputs: those are listed, the forces'
    // failures (message 103) are not.
    EXPECT_TRUE(Messages(103).empty());
    EXPECT_TRUE(Has(101, {m->hp()}));
    EXPECT_TRUE(Has(101, {m->df()}));
    EXPECT_FALSE(Has(101, {m->dk()}));
    EXPECT_FALSE(Has(101, {m->dpa()}));
    EXPECT_FALSE(IsAvail(m->fs0()->GetValue()));
    // Given again, the forces and no missing-value messages return.
    m->hp()->SetValue(40);
    m->df()->SetValue(30);
    EXPECT_TRUE(Messages(101).empty());
    EXPECT_EQ(M()->GetErrorCount(), 0);
}

TEST(CMActuatorInterface, HoldsTheValveCalculationsValues) {
    TCMActuatorInterface i;
    EXPECT_FALSE(i.ValveType()->GetCanBeModified());
    EXPECT_FALSE(i.InwardFlow()->GetCanBeModified());
    EXPECT_EQ(i.ValveType()->GetValueList()->Count(), 11);
    EXPECT_EQ(i.InwardFlow()->GetValueList()->Count(), 3);
    EXPECT_NE(i.CalcItemByName(QStringLiteral("BalancedTrim")), nullptr);
    EXPECT_NE(i.CalcItemByName(QStringLiteral("PNText")), nullptr);
    EXPECT_NE(i.CalcItemByName(QStringLiteral("p2_100")), nullptr);
}

} // namespace

} // namespace CMActuatorTest
