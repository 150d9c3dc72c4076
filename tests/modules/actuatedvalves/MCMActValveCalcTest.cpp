// The calculation of the actuated-valve main module: torques with safety
// factor, the torques required of the actuator by fail-safe action, margins,
// the fail-safe choices of the acting method, and the numbered messages of
// the valve and actuator checks with their items and arguments.
#include "modules/actuatedvalves/MCMActValve.h"

#include "ActValveTestDocument.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkMessages.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/CompCalcLinkSwitches.h"
#include "core/framework/uODCF.h"

#include <gtest/gtest.h>

#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

// Drives the module through its parameters and switches alone: a test sets values and reads
// results and messages straight afterwards, with no call to start a calculation. The database is
// switched off, so the inputs are those the test sets. TActValveFixture must stay a base class,
// because Document has to exist before m is initialised from it.
struct MCMActValveCalc : TActValveFixture, ::testing::Test {
    MCMActValveCalc() { Document->DB()->SetActive(false); }

    TMCMActValve* m = Document->Main();

    // Scans the container afresh on each call and returns matches in its order. The pointers
    // belong to the container, so fetch them again after changing an input.
    std::vector<const TCalcMessage*> Messages(int32_t No) const {
        std::vector<const TCalcMessage*> found;
        for (int32_t i = 0; i < Container.GetMessageCount(); ++i)
            if (const TCalcMessage* msg = Container.GetMessageItem(i); msg->GetNo() == No)
                found.push_back(msg);
        return found;
    }
    // A message of that number at At naming exactly Items (At first).
    bool Has(int32_t No, std::vector<TCalcItem*> Items) const {
        // Vector equality compares order as well as content: {Vdp, VdpMax} does not match a
        // message that lists VdpMax first. Mutual messages are therefore checked once in each
        // order.
        for (const TCalcMessage* msg : Messages(No))
            if (msg->GetCalcItems() == Items) return true;
        return false;
    }
    int Count(int32_t No) const { return int(Messages(No).size()); }
    // FailSafe is set last because a change of DesActing can itself move the FailSafe switch.
    void Pneumatic(int FailSafe) {
        m->DesDriveMedium()->SetSwitchStatus(drPneumatic);
        m->DesActing()->SetSwitchStatus(actSpring);
        m->FailSafe()->SetSwitchStatus(FailSafe);
    }
    void Torques(Extended BTO, Extended RTO, Extended ETO, Extended BTC, Extended RTC,
                 Extended ETC) {
        m->BTO()->SetValue(BTO);
        m->RTO()->SetValue(RTO);
        m->ETO()->SetValue(ETO);
        m->BTC()->SetValue(BTC);
        m->RTC()->SetValue(RTC);
        m->ETC()->SetValue(ETC);
    }
    // Narrows Extended to double for exact comparison, so expected values should be ones a double
    // holds exactly. Missing values are tested with IsNA instead.
    static double V(const TCalcParameter* P) { return double(P->GetValue()); }
};

TEST_F(MCMActValveCalc, SafetyFactorMultipliesTheValveTorques) {
    Pneumatic(fsFC);
    m->BTO()->SetIsApproximated(true);
    // 100 times 1.25 gives 125. Without a factor the torque passes unchanged, as if the factor
    // were 1, but without a torque the result is NA. The approximated mark set on BTO carries over
    // to the product.
    m->SSF()->SetValue(1.25L);
    m->BTO()->SetValue(100);
    EXPECT_EQ(V(m->BTOssf()), 125);
    EXPECT_EQ(V(m->BTObassf()), 125);
    EXPECT_TRUE(m->BTOssf()->GetIsApproximated());
    m->SSF()->SetValue(NA());
    EXPECT_EQ(V(m->BTOssf()), 100);
    m->BTO()->SetValue(NA());
    EXPECT_TRUE(IsNA(m->BTOssf()->GetValue()));
}

TEST_F(MCMActValveCalc, RequiredTorquesFollowTheFailSafeAction) {
    m->Theta()->SetValue(5);
    m->ThetaEnd()->SetValue(NA());
    // Six different torques, so a requirement taken from the wrong column shows up as a wrong
    // number.
    Torques(100, 40, 65, 75, 50, 90);
    Pneumatic(fsFC);
    EXPECT_EQ(V(m->STSReq()), V(m->BTCssf()));
    EXPECT_EQ(V(m->ATSReq()), V(m->BTOssf()));
    EXPECT_EQ(V(m->STRbaReq()), V(m->ETCbassf()));
    EXPECT_EQ(V(m->ATRbaReq()), V(m->BTObassf()));
    // ThetaEnd is NA, so the two requirements for the end position have no value although all the
    // torques are known.
    EXPECT_TRUE(IsNA(m->STRbaEndReq()->GetValue()));
    EXPECT_TRUE(IsNA(m->ATRbaEndReq()->GetValue()));
    // Break-angle torques that the chosen fail action does not use are hidden; BTObassf feeds
    // ATRbaReq and stays visible.
    EXPECT_EQ(m->BTCbassf()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->ETObassf()->GetDetailLevel(), dlInvisible);
    EXPECT_EQ(m->BTObassf()->GetDetailLevel(), dlLow);

    // An electric drive takes the fail-open column whatever FailSafe shows.
    m->DesDriveMedium()->SetSwitchStatus(drElectric);
    // FailSafe was left at fsFC, yet STSReq moves from the BTC column (75 before the factor) to
    // the BTO column (100).
    EXPECT_EQ(V(m->STSReq()), V(m->BTOssf()));
    EXPECT_EQ(V(m->ATEReq()), V(m->ETCssf()));

    // No fail-safe action with a pneumatic drive: nothing is required.
    m->STS()->SetValue(150);
    // STS already has a value, so an NA in MarginSTS can only come from the missing requirement.
    Pneumatic(fsUndef);
    for (TCalcParameter* p :
         {m->STSReq(), m->STRReq(), m->STEReq(), m->ATSReq(), m->ATRReq(), m->ATEReq(),
          m->STRbaReq(), m->ATRbaReq(), m->STRbaEndReq(), m->ATRbaEndReq()})
        EXPECT_TRUE(IsNA(p->GetValue())) << p->Name().toStdString();
    for (TCalcParameter* p : {m->MarginSTS(), m->MarginSTR(), m->MarginSTE(), m->MarginATS(),
                              m->MarginATR(), m->MarginATE(), m->MarginSTRba(), m->MarginSTRbaEnd(),
                              m->MarginATRba(), m->MarginATRbaEnd()})
        EXPECT_TRUE(IsNA(p->GetValue())) << p->Name().toStdString();
    EXPECT_TRUE(Has(101, {m->FailSafe()}));
}

// The expected margins fit the surplus in percent, less 0.5, rounded half to even. 150 against 120
// is 25, then 24.5, giving 24; 150 against 100 is 50, then 49.5, giving 50; 75 against 100 is -25,
// then -25.5, giving -26.
TEST_F(MCMActValveCalc, MarginsRoundHalvesToEven) {
    Pneumatic(fsFO);
    const struct {
        Extended Torque, Required;
        double Margin;
    } cases[] = {{150, 120, 24}, {150, 100, 50}, {100, 100, -0}, {75, 100, -26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.Required));
        m->STS()->SetValue(c.Torque);
        // Under fsFO the requirement for STS follows BTO, so setting BTO sets the required torque.
        // The check below confirms that no safety factor alters it.
        m->BTO()->SetValue(c.Required);
        EXPECT_EQ(V(m->STSReq()), double(c.Required));
        EXPECT_EQ(V(m->MarginSTS()), c.Margin);
    }
    // The stem margin: the share of MAST left by the largest actuator torque.
    m->MAST()->SetValue(200);
    m->STS()->SetValue(150);
    m->STR()->SetValue(90);
    // STS is the larger torque: (200 - 150) / 200 leaves 25 percent, which rounds to 24 in the
    // same way.
    EXPECT_EQ(V(m->MarginMAST()), 24);
}

TEST_F(MCMActValveCalc, ValveChecksPostTheirNumbers) {
    Pneumatic(fsFC);
    m->VdpMax()->SetValue(10);
    // A pressure 5 percent above the limit posts 932, one 20 percent above posts 934, and the two
    // numbers replace each other.
    m->Vdp()->SetValue(10.5L);
    EXPECT_TRUE(Has(932, {m->Vdp(), m->VdpMax()}));
    EXPECT_EQ(Count(934), 0);
    m->Vdp()->SetValue(12);
    EXPECT_TRUE(Has(934, {m->Vdp(), m->VdpMax()}));
    EXPECT_EQ(Count(932), 0);
    // Back below the limit, so that the next count of 934 concerns the temperature alone.
    m->Vdp()->SetValue(5);

    m->VtMax()->SetValue(200);
    // One degree above VtMax is tolerated, three degrees post 934.
    m->t1Max()->SetValue(201);
    EXPECT_EQ(Count(934), 0);
    m->t1Max()->SetValue(203);
    EXPECT_TRUE(Has(934, {m->t1Max(), m->VtMax()}));
    m->t1Max()->SetValue(100);

    m->BTOnet()->SetValue(50);
    m->MAST()->SetValue(200);
    m->MAST()->SetInputState(isCalculated);
    // 6 is still below VdpMax, so this last change before the messages are read adds no pressure
    // message. MAST is marked as calculated and equals 4 times BTOnet (4 x 50 = 200), the factor
    // named in the text.
    m->Vdp()->SetValue(6);
    // Asserted, because front() on an empty vector would be undefined.
    ASSERT_TRUE(Has(3003, {m->MAST(), m->BTOnet()}));
    EXPECT_TRUE(Messages(3003).front()->GetMessageText().contains(QStringLiteral("4-fache")));
    EXPECT_TRUE(Has(1846, {m->MAST()}));

    m->Acting()->SetSwitchStatus(actDouble);
    EXPECT_TRUE(Has(3001, {m->Acting(), m->DesActing()}));
    EXPECT_TRUE(Has(3001, {m->DesActing(), m->Acting()}));
}

TEST_F(MCMActValveCalc, DoubleActingOffersTheOrientations) {
    Pneumatic(fsFO);
    m->DesActing()->SetSwitchStatus(actDouble);
    // The switch moves by itself from fsFO to fsDARight when the acting method changes, and the
    // way back below restores fsFO.
    EXPECT_EQ(m->FailSafe()->GetSwitchStatus(), fsDARight);
    EXPECT_EQ(m->FailSafe()->GetCaption(), QStringLiteral("Drehrichtung des Antriebs"));
    const TVisibleSwitchIndexes& offered = m->FailSafe()->GetVisibleIndexes();
    EXPECT_TRUE(offered.Contains(0));
    EXPECT_TRUE(offered.Contains(fsDALeft));
    EXPECT_TRUE(offered.Contains(fsDARight));
    EXPECT_FALSE(offered.Contains(fsFC));
    // With the three indexes found above, a count of 3 leaves no room for another choice.
    EXPECT_EQ(m->FailSafe()->GetNoOfVisibleIndexes(), 3);
    // Back to spring return: the orientation becomes the fail action again.
    m->DesActing()->SetSwitchStatus(actSpring);
    EXPECT_EQ(m->FailSafe()->GetSwitchStatus(), fsFO);
    EXPECT_EQ(m->FailSafe()->GetCaption(), QStringLiteral("Sicherheitsstellung"));
}

TEST_F(MCMActValveCalc, AnActuatorTorqueBelowItsRequirement) {
    Pneumatic(fsFC);
    m->STS()->SetValue(100);
    m->BTC()->SetValue(100.05L);
    // An excess of 0.05 over 100 is tolerated, 0.2 is not. The message also names BTCssf, the
    // torque that sets the requirement under fsFC.
    EXPECT_EQ(Count(3002), 0);
    m->BTC()->SetValue(100.2L);
    EXPECT_TRUE(Has(3002, {m->STS(), m->BTCssf(), m->STSReq()}));
}

// Runs after the base constructor and turns the document into an electric drive whose model counts
// as taken from the database, although the database itself is off.
struct MCMActValveElectric : MCMActValveCalc {
    MCMActValveElectric() {
        m->DesDriveMedium()->SetSwitchStatus(drElectric);
        m->EAModel()->SetText(QStringLiteral("Q-60"));
        m->EAModel()->SetInputState(isDataBase);
    }
};

TEST_F(MCMActValveElectric, StallAndRunTorquesAreApproximated) {
    m->ETorqueMin()->SetValue(40);
    m->ETorqueMax()->SetValue(100);
    // Stall is twice ETorqueMax and run is 30 percent of it: 100 gives 200 and 30.
    EXPECT_EQ(V(m->ETorqueStall()), 200);
    EXPECT_EQ(V(m->ETorqueRun()), 30);
    EXPECT_EQ(m->ETorqueStall()->GetInputState(), isCalculated);
    EXPECT_EQ(m->ETorqueRun()->GetInputState(), isCalculated);
    ASSERT_TRUE(Has(3003, {m->ETorqueStall(), m->ETorqueMax()}));
    EXPECT_TRUE(Messages(3003).front()->GetMessageText().contains(QStringLiteral("2-fache")));
    EXPECT_TRUE(Has(1846, {m->ETorqueStall()}));
    EXPECT_TRUE(Has(2607, {m->ETorqueRun()}));
    EXPECT_TRUE(Has(1846, {m->ETorqueRun()}));
    // The engineer's stall torque stays.
    m->ETorqueStall()->SetOverruled(true);
    m->ETorqueStall()->SetValue(150);
    // An approximation would now give 240, but the overruled 150 stays. The run torque is not
    // overruled and follows to 0.3 x 120 = 36.
    m->ETorqueMax()->SetValue(120);
    EXPECT_EQ(V(m->ETorqueStall()), 150);
    EXPECT_EQ(V(m->ETorqueRun()), 36);
}

TEST_F(MCMActValveElectric, RequirementsOfSafetyLevelAndVoltage) {
    m->DesSIL()->SetSwitchStatus(slSIL2);
    m->EASIL()->SetSwitchStatus(slSIL1);
    EXPECT_TRUE(Has(3001, {m->DesSIL(), m->EASIL()}));
    EXPECT_TRUE(Has(3001, {m->EASIL(), m->DesSIL()}));
    // Both switches are at dlLow while the actuator's level falls short; raising it to slSIL3
    // lifts EASIL to dlHigh.
    EXPECT_EQ(m->DesSIL()->GetDetailLevel(), dlLow);
    EXPECT_EQ(m->EASIL()->GetDetailLevel(), dlLow);
    m->EASIL()->SetSwitchStatus(slSIL3);
    EXPECT_EQ(m->EASIL()->GetDetailLevel(), dlHigh);

    m->EAMinVolt()->SetValue(380);
    m->EAMaxVolt()->SetValue(420);
    // 230 lies below the range of 380 to 420, so 935 is posted at both parameters, and 934, the
    // number for exceeding a maximum, must not appear.
    m->Voltage()->SetValue(230);
    EXPECT_TRUE(Has(935, {m->Voltage(), m->EAMinVolt()}));
    EXPECT_TRUE(Has(935, {m->EAMinVolt(), m->Voltage()}));
    EXPECT_EQ(Count(934), 0);
}

} // namespace
