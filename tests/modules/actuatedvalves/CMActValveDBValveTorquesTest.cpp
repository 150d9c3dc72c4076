// The valve step of the actuated-valve database step module on a located
// valve record: the torques read from its table at the differential
// pressure with the shares that fill its gaps, the stem torque from the stem
// material or from the break torque, and the breakaway angles.
#include "modules/actuatedvalves/CMActValveDB.h"

#include "ActValveTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/actuatedvalves/UDBActValveInterface.h"

#include <gtest/gtest.h>

#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

struct CMActValveDBValve : TActValveFixture, ::testing::Test {
    TCMActValveDB* db = Document->DB();
    tActValveDescription* r = db->SeatMaterial()->GetActValveDescription();

    void Valve(std::vector<tActValveTorques> Rows) {
        r->SetValveFound(true);
        r->TorquesList() = std::move(Rows);
    }
    // Changing the pressure drop calculates.
    void AtDp(Extended Dp) {
        db->Vdp()->SetValue(NA());
        db->Vdp()->SetValue(Dp);
    }
    std::vector<Extended> Net() const {
        return {db->BTOnet()->GetValue(), db->RTOnet()->GetValue(), db->ETOnet()->GetValue(),
                db->BTCnet()->GetValue(), db->RTCnet()->GetValue(), db->ETCnet()->GetValue()};
    }
};

void ExpectTorques(const std::vector<Extended>& Actual, const std::vector<Extended>& Expected) {
    ASSERT_EQ(Actual.size(), Expected.size());
    for (std::size_t i = 0; i < Actual.size(); ++i) {
        SCOPED_TRACE(i);
        if (IsNA(Expected[i]))
            EXPECT_TRUE(IsNA(Actual[i])) << double(Actual[i]);
        else
            EXPECT_NEAR(double(Actual[i]), double(Expected[i]), 1e-12);
    }
}

TEST_F(CMActValveDBValve, TorquesAtThePressureDropFromTheTable) {
    // BTO and RTO fall from 20 to 40 bar, the others rise.
    Valve({{10, 100, 40, 60, 80, 30, 90},
           {20, 160, 50, 70, 90, 40, 100},
           {40, 150, 45, 110, 130, 60, 140}});
    const Extended na = NA();
    const struct {
        Extended Dp;
        std::vector<Extended> Torques;
    } cases[] = {
        {30, {155, 47.5, 90, 110, 50, 120}},
        {5, {100, 40, 60, 80, 30, 90}},
        {10, {100, 40, 60, 80, 30, 90}},
        {20, {160, 50, 70, 90, 40, 100}},
        {15, {130, 45, 65, 85, 35, 95}},
        // Above the table only the rising torques are extended; RTO has no
        // break torque to take a share of.
        {50, {na, na, 130, 150, 70, 160}},
        {na, {na, na, na, na, na, na}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.Dp));
        AtDp(c.Dp);
        ExpectTorques(Net(), c.Torques);
    }
    EXPECT_EQ(db->BTOnet()->GetInputState(), isDataBase);
}

TEST_F(CMActValveDBValve, EqualPressuresGiveNoTorques) {
    Valve({{10, 100, 40, 60, 80, 30, 90}, {10, 120, 50, 70, 90, 40, 100}});
    AtDp(15);
    for (Extended t : Net())
        EXPECT_TRUE(IsNA(t));
}

TEST_F(CMActValveDBValve, AnEmptyTableGivesTheTorquesBackToTheEngineer) {
    Valve({{10, 100, 40, 60, 80, 30, 90}});
    AtDp(12);
    EXPECT_EQ(db->ETCnet()->GetInputState(), isDataBase);
    r->TorquesList().clear();
    AtDp(13);
    for (TModifyParameter* p : {db->BTOnet(), db->ETCnet(), db->BTObanet(), db->ETObanet()}) {
        EXPECT_EQ(p->GetInputState(), isUser) << p->Name().toStdString();
        EXPECT_TRUE(p->GetText().isEmpty()) << p->Name().toStdString();
    }
}

TEST_F(CMActValveDBValve, MissingTorquesAreSharesOfTheBreakTorque) {
    const Extended na = NA();
    Valve({{10, 200, na, na, na, na, na}});
    AtDp(10);
    ExpectTorques(Net(), {200, 80, 130, 150, 100, 200});
    for (TModifyParameter* p :
         {db->RTOnet(), db->ETOnet(), db->BTCnet(), db->RTCnet(), db->ETCnet()})
        EXPECT_TRUE(p->GetIsApproximated()) << p->Name().toStdString();
    EXPECT_FALSE(db->BTOnet()->GetIsApproximated());
    // The breakaway values follow the break and end torques.
    EXPECT_EQ(double(db->BTObanet()->GetValue()), 200);
    EXPECT_EQ(double(db->ETCbanet()->GetValue()), 200);
    EXPECT_EQ(double(db->ETObanet()->GetValue()), 130);
    // An end torque of its own is the break torque to close.
    r->TorquesList() = {{10, 200, 90, 120, na, na, na}};
    AtDp(10);
    EXPECT_EQ(double(db->BTCnet()->GetValue()), 120);
    EXPECT_TRUE(db->BTCnet()->GetIsApproximated());
    EXPECT_EQ(double(db->RTCnet()->GetValue()), 90);
    EXPECT_FALSE(db->ETOnet()->GetIsApproximated());
}

TEST_F(CMActValveDBValve, StemTorqueFromTheMaterialOrFourTimesTheBreakTorque) {
    Valve({});
    r->StemList() = {{QStringLiteral("Steel"), 300}, {QStringLiteral("Bronze"), NA()}};
    db->BTOnet()->SetValue(50);
    EXPECT_EQ(double(db->MAST()->GetValue()), 200);
    EXPECT_EQ(db->MAST()->GetInputState(), isCalculated);
    db->BTOnet()->SetValue(60);
    EXPECT_EQ(double(db->MAST()->GetValue()), 240);
    // The stem list came with the valve.
    ASSERT_EQ(db->VStemMaterial()->GetValueCount(), 2);
    db->VStemMaterial()->SetText(QStringLiteral("steel"));
    EXPECT_EQ(double(db->MAST()->GetValue()), 300);
    EXPECT_EQ(db->MAST()->GetInputState(), isDataBase);
    db->VStemMaterial()->SetText(QStringLiteral("Bronze"));
    EXPECT_EQ(double(db->MAST()->GetValue()), 240);
    // The engineer's stem torque stays.
    db->MAST()->SetOverruled(true);
    db->MAST()->SetValue(500);
    db->BTOnet()->SetValue(70);
    EXPECT_EQ(double(db->MAST()->GetValue()), 500);
}

TEST_F(CMActValveDBValve, BreakawayAnglesOnlyWhenTheValveGivesUsableOnes) {
    Valve({{10, 100, 40, 60, 80, 30, 90}});
    r->SetTheta(0);
    r->SetThetaEnd(90);
    db->Theta()->SetValue(5);
    AtDp(10);
    EXPECT_EQ(double(db->Theta()->GetValue()), 5);
    EXPECT_EQ(db->Theta()->GetInputState(), isUser);
    EXPECT_TRUE(IsNA(db->ThetaEnd()->GetValue()));
    r->SetTheta(7);
    r->SetThetaEnd(80);
    AtDp(11);
    EXPECT_EQ(double(db->Theta()->GetValue()), 7);
    EXPECT_EQ(double(db->ThetaEnd()->GetValue()), 80);
    EXPECT_EQ(db->ThetaEnd()->GetInputState(), isDataBase);
    // Without the valve the angles go back to the engineer as they stand.
    r->SetValveFound(false);
    AtDp(12);
    EXPECT_EQ(db->Theta()->GetInputState(), isUser);
    EXPECT_EQ(double(db->Theta()->GetValue()), 7);
}

} // namespace
