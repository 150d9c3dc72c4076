// The pneumatic actuator chain of the actuated-valve database step module on
// a small actuator database: maker, series and model, the model's values
// copied into the items, a maker not found, and the locks the list fills
// share with the record's look-up.
#include "modules/actuatedvalves/CMActValveDB.h"

#include "ActValveDatabaseFixture.h"
#include "ActValveTestDocument.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/SyncObjs.h"
#include "core/database/DMAVActuator.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"
#include "core/framework/CompCalcLinkParamKinds.h"
#include "modules/actuatedvalves/UDBActValveActuatorInterface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using ActValveTest::AddRow;
using MathUtil::IsNA;

class TFillingActValveDB : public TCMActValveDB {
public:
    using TCMActValveDB::FillAModel;
    using TCMActValveDB::TCMActValveDB;
};

// One maker with series 20 (rack and pinion, spring return) and its models
// 200 and 201.
class CMActValveDBActuators : public ActValveTest::TDatabases {
protected:
    CMActValveDBActuators() {
        TDataModuleAVActuator& a = Actuators();
        AddRow(a.FAVActManufacturer, {{"ManufacturerID", 1}, {"ManufacturerName", "Drives"}});
        AddRow(a.FAVActSeries, {{"SID", 20},
                                {"MID", 1},
                                {"SeriesName", "RP"},
                                {"SerATypeID", 2},
                                {"SerActing", 1},
                                {"SerDrive", 1}});
        AddRow(a.FAVActuator, {{"AID", 200},
                               {"SID", 20},
                               {"MID", 1},
                               {"Model", "RP-100"},
                               {"Springs", "S6"},
                               {"ATypeID", 2},
                               {"Acting", 1},
                               {"STS", 120.0},
                               {"STR", 100.0},
                               {"STE", 80.0},
                               {"mATS", 30.0},
                               {"p0ATS", 0.5},
                               {"Apmin", 3.0},
                               {"Apmax", 8.0},
                               {"VolOpen", 2.5},
                               {"FlangeID", 0}});
        AddRow(a.FAVActuator,
               {{"AID", 201}, {"SID", 20}, {"MID", 1}, {"Model", "RP-200"}, {"FlangeID", 0}});
        Fixture = std::make_unique<TActValveFixture>(
            [](QObject* Owner) { return new TFillingActValveDB(Owner); });
        db = static_cast<TFillingActValveDB*>(Fixture->Document->DB());
    }

    tActuatorDescription* Record() const { return db->AModel()->GetActuatorDescription(); }

    std::unique_ptr<TActValveFixture> Fixture;
    TFillingActValveDB* db = nullptr;
};

TEST_F(CMActValveDBActuators, AModelFillsItsItemsAndTheSupplyRangeOnce) {
    db->AManufacturer()->SetText(QStringLiteral("drives"));
    // The one series is chosen at once.
    EXPECT_EQ(db->ASeries()->GetText(), QStringLiteral("RP"));
    ASSERT_EQ(db->AModel()->GetValueCount(), 2);
    db->AModel()->SetText(QStringLiteral("RP-100"));
    ASSERT_TRUE(Record()->GetModelFound());
    db->pMinAirSupply()->SetValue(6);
    EXPECT_EQ(db->Springs()->GetText(), QStringLiteral("S6"));
    EXPECT_EQ(double(db->STS()->GetValue()), 120);
    EXPECT_EQ(double(db->ATS()->GetValue()), 165);
    EXPECT_EQ(double(db->pMinActuatorSupply()->GetValue()), 3);
    EXPECT_EQ(db->pMinActuatorSupply()->GetInputState(), isDataBase);
    EXPECT_EQ(db->AType()->GetSwitchStatus(), 2);
    // Taken once per located model: later calculations leave the range.
    Record()->SetApmin(5);
    db->Calculate();
    EXPECT_EQ(double(db->pMinActuatorSupply()->GetValue()), 3);
}

TEST_F(CMActValveDBActuators, AMakerNotFoundReleasesTheModel) {
    db->AManufacturer()->SetText(QStringLiteral("Drives"));
    db->AModel()->SetText(QStringLiteral("RP-100"));
    db->pMinAirSupply()->SetValue(6);
    ASSERT_EQ(db->Springs()->GetInputState(), isDataBase);
    db->AManufacturer()->SetText(QStringLiteral("Nobody"));
    EXPECT_FALSE(Record()->GetManufacturerFound());
    EXPECT_FALSE(Record()->GetSeriesFound());
    EXPECT_FALSE(Record()->GetModelFound());
    EXPECT_EQ(db->ASeries()->GetValueCount(), 0);
    EXPECT_TRUE(db->ASeries()->GetText().isEmpty());
    EXPECT_EQ(db->AModel()->GetValueCount(), 0);
    EXPECT_EQ(db->Springs()->GetInputState(), isUser);
    EXPECT_EQ(db->AFlange()->GetInputState(), isUser);
    for (TModifyParameter* p : {db->STS(), db->ATS(), db->mATS(), db->pMinActuatorSupply(),
                                db->AirVolumeOpen(), db->MaxAirTorque()})
        EXPECT_TRUE(IsNA(p->GetValue())) << p->Name().toStdString();
}

TEST_F(CMActValveDBActuators, ListFillWaitsForTheActuatorLookUp) {
    TMultiReadExclusiveWriteSynchronizer& actuators = DMAVActuator::ThreadSyncAVActuator();
    std::atomic<bool> held{false}, release{false}, filled{false};
    // Another thread inside the record's look-up holds the actuator lock.
    std::thread lookUp([&] {
        TSyncWriteLocker lock(actuators);
        held = true;
        while (!release)
            std::this_thread::yield();
    });
    while (!held)
        std::this_thread::yield();
    std::thread fill([&] {
        db->FillAModel();
        filled = true;
    });
    // Without the lock the fill would finish here.
    while (actuators.WaitingThreads() == 0 && !filled)
        std::this_thread::yield();
    EXPECT_FALSE(filled);
    release = true;
    lookUp.join();
    fill.join();
    EXPECT_TRUE(filled);
}

} // namespace
