// The pneumatic actuator step of the actuated-valve database step module on
// a located actuator record: the air torques at the plant's supply
// pressures from the torque rows or the line model, the second direction of
// a double-acting actuator, the torques at the breakaway angles and their
// visibility, and the drive medium shown.
#include "modules/actuatedvalves/CMActValveDB.h"

#include "ActValveTestDocument.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "core/framework/CompCalcLinkMultiSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "core/framework/uActValveFormula.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"
#include "modules/actuatedvalves/UDBActValveEActuatorInterface.h"

#include <gtest/gtest.h>

#include <vector>

using MathUtil::IsNA;
using MathUtil::NA;

namespace {

struct CMActValveDBAir : TActValveFixture, ::testing::Test {
    TCMActValveDB* db = Document->DB();
    tActuatorDescription* r = db->AModel()->GetActuatorDescription();

    void Model(int Acting, std::vector<tAVActuatorTorques> Rows) {
        r->SetManufacturerFound(true);
        r->SetSeriesFound(true);
        r->SetModelFound(true);
        r->SetActing(Acting);
        r->SetATypeID(atRackAndPinion);
        r->TorquesList() = std::move(Rows);
    }
    void Supply(Extended Min, Extended Max) {
        db->pMaxAirSupply()->SetValue(Max);
        db->pMinAirSupply()->SetValue(NA());
        db->pMinAirSupply()->SetValue(Min);
    }
    static double V(const TCalcParameter* P) { return double(P->GetValue()); }
};

TEST_F(CMActValveDBAir, RowsAreInterpolatedAndExtendedOnBothSides) {
    Model(actSpring, {{4, 40, 24, 32, NA(), NA(), NA()}, {6, 60, 36, 48, NA(), NA(), NA()}});
    const struct {
        Extended P;
        double S, R, E;
    } cases[] = {{5, 50, 30, 40}, {3, 30, 18, 24}, {7, 70, 42, 56}, {4, 40, 24, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(double(c.P));
        Supply(c.P, c.P);
        EXPECT_NEAR(V(db->ATS()), c.S, 1e-12);
        EXPECT_NEAR(V(db->ATR()), c.R, 1e-12);
        EXPECT_NEAR(V(db->ATE()), c.E, 1e-12);
        EXPECT_NEAR(V(db->ATRmax()), c.R, 1e-12);
    }
}

TEST_F(CMActValveDBAir, OneRowServesEverySupplyPressure) {
    Model(actSpring, {{5, 50, 30, 40, NA(), NA(), NA()}});
    Supply(3, 8);
    EXPECT_EQ(V(db->ATS()), 50);
    EXPECT_EQ(V(db->ATSmax()), 50);
    EXPECT_EQ(V(db->ATEmax()), 40);
}

TEST_F(CMActValveDBAir, WithoutRowsTheLineModelGivesTheAirTorque) {
    Model(actSpring, {});
    r->SetmATS(10);
    r->Setp0ATS(1);
    Supply(6, 6);
    EXPECT_EQ(V(db->ATS()), 50);
    EXPECT_TRUE(IsNA(db->ATR()->GetValue()));
    r->Setp0ATS(NA());
    Supply(6, 7);
    EXPECT_TRUE(IsNA(db->ATS()->GetValue()));
}

TEST_F(CMActValveDBAir, SpringReturnTakesTheSpringTorquesOfTheRecord) {
    Model(actSpring, {{4, 40, 24, 32, 1, 2, 3}, {6, 60, 36, 48, 1, 2, 3}});
    r->SetSTS(110);
    r->SetSTR(90);
    r->SetSTE(70);
    Supply(4, 6);
    EXPECT_EQ(V(db->STS()), 110);
    EXPECT_EQ(V(db->STR()), 90);
    EXPECT_EQ(V(db->STE()), 70);
    EXPECT_TRUE(IsNA(db->STSmax()->GetValue()));
    EXPECT_TRUE(IsNA(db->STEmax()->GetValue()));
    // The spring's torques count for no air torque.
    EXPECT_EQ(V(db->MaxAirTorque()), 60);
}

TEST_F(CMActValveDBAir, DoubleActingShowsTheSecondDirectionAsSpringTorques) {
    // The rows lack ATR2: the run torque of the first direction stands in.
    Model(actDouble, {{4, 40, 24, 32, 44, NA(), 36}, {6, 60, 36, 48, 66, NA(), 54}});
    r->SetSTS(999);
    Supply(4, 6);
    EXPECT_EQ(V(db->STS()), 44);
    EXPECT_EQ(V(db->STR()), V(db->ATR()));
    EXPECT_EQ(V(db->STE()), 36);
    EXPECT_EQ(V(db->STSmax()), 66);
    EXPECT_EQ(V(db->STRmax()), 36);
    EXPECT_EQ(V(db->MaxAirTorque()), 66);
}

// The actuator step on its own: no value change calculates again.
class TStepActValveDB : public TCMActValveDB {
public:
    using TCMActValveDB::CalculateActuatorStep;
    using TCMActValveDB::TCMActValveDB;
};

TEST(CMActValveDBAirStep, ANewLineModelCountsFromItsFirstCalculation) {
    TActValveFixture f([](QObject* Owner) { return new TStepActValveDB(Owner); });
    auto* db = static_cast<TStepActValveDB*>(f.Document->DB());
    db->pMinAirSupply()->SetValue(6);
    db->SetActive(false);
    tActuatorDescription* r = db->AModel()->GetActuatorDescription();
    r->SetSeriesFound(true);
    r->SetModelFound(true);
    r->SetActing(actDouble);
    r->SetmATS2(2);
    r->Setp0ATS2(1);
    db->CalculateActuatorStep();
    EXPECT_EQ(double(db->STS()->GetValue()), 10);
    // Another double-acting model on its line: its second direction counts
    // in the very step that takes it.
    r->SetmATS2(3);
    r->Setp0ATS2(2);
    db->CalculateActuatorStep();
    EXPECT_EQ(double(db->STS()->GetValue()), 12);
}

TEST_F(CMActValveDBAir, TorquesAtTheBreakawayAnglesAndTheirVisibility) {
    Model(actSpring, {{4, 40, 24, 32, NA(), NA(), NA()}});
    r->SetSTS(110);
    r->SetSTR(90);
    r->SetSTE(70);
    db->FailSafe()->SetSwitchStatus(fsFC);
    db->Theta()->SetValue(NA());
    db->ThetaEnd()->SetValue(80);
    Supply(4, 4);
    for (TCalcItem* item :
         {static_cast<TCalcItem*>(db->BTObanet()), static_cast<TCalcItem*>(db->ETCbanet()),
          static_cast<TCalcItem*>(db->ATRba()), static_cast<TCalcItem*>(db->STRba())})
        EXPECT_EQ(item->GetDetailLevel(), dlInvisible) << item->Name().toStdString();
    EXPECT_EQ(db->ATRbaEnd()->GetDetailLevel(), dlLow);
    EXPECT_TRUE(IsNA(db->ATRba()->GetValue()));
    db->Theta()->SetValue(10);
    EXPECT_EQ(db->ATRba()->GetDetailLevel(), dlLow);
    EXPECT_EQ(db->BTObanet()->GetDetailLevel(), dlLow);
    const Extended expected =
        uActValveFormula::CalculateActuatorTorque(fsFC, atRackAndPinion, db->ATE()->GetValue(),
                                                  db->ATR()->GetValue(), db->ATS()->GetValue(), 10);
    ASSERT_FALSE(IsNA(expected));
    EXPECT_NEAR(V(db->ATRba()), double(expected), 1e-12);
    EXPECT_FALSE(IsNA(db->STRba()->GetValue()));
}

TEST_F(CMActValveDBAir, DriveMediumFollowsTheRequestedKind) {
    Model(actSpring, {});
    r->SetDrive(drHydraulic);
    tEActuatorDescription* e = db->EAModelName()->GetEActuatorDescription();
    e->SetSeriesFound(true);
    const struct {
        int Requested;
        int Shown;
        tInputState State;
    } cases[] = {{drPneumatic, drHydraulic, isDataBase},
                 {drElectric, drElectric, isDataBase},
                 {drNA, drNA, isDataBase}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Requested);
        db->DesDriveMedium()->SetSwitchStatus(c.Requested);
        EXPECT_EQ(db->ADriveMedium()->GetSwitchStatus(), c.Shown);
        EXPECT_EQ(db->ADriveMedium()->GetInputState(), c.State);
    }
    // An actuator series without a drive gives the switch back.
    r->SetDrive(0);
    db->DesDriveMedium()->SetSwitchStatus(drPneumatic);
    EXPECT_EQ(db->ADriveMedium()->GetInputState(), isUser);
}

} // namespace
