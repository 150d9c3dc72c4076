// The actuated-valve database step module as a document creates it: the
// unrestricted flange list from the flange table in torque order into the
// three flange switches, the explosion groups, and the valve and actuator
// tables filtered and the valve table on its look-up index.
#include "modules/actuatedvalves/CMActValveDB.h"

#include "ActValveDatabaseFixture.h"
#include "ActValveTestDocument.h"
#include "base/rtl/Classes.h"
#include "core/framework/CompCalcLinkLookupSwitches.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using ActValveTest::AddRow;
using ActValveTest::Values;

struct CMActValveDBConstruction : ActValveTest::TDatabases {};

TEST_F(CMActValveDBConstruction, FlangesInTorqueOrderAndTheExplosionGroups) {
    TClientDataSet* flanges = Valves().FAVVFlange;
    AddRow(flanges, {{"VFID", 1}, {"Name", "F10"}, {"Torque", 500.0}});
    AddRow(flanges, {{"VFID", 2}, {"Name", "F05"}, {"Torque", 125.0}});
    AddRow(flanges, {{"VFID", 3}, {"Name", "F07"}, {"Torque", 250.0}});
    TActValveFixture f;
    const TCMActValveDB* db = f.Document->DB();
    const QStringList byTorque{"F05", "F07", "F10"};
    EXPECT_EQ(Values(db->VFlange()), byTorque);
    EXPECT_EQ(Values(db->AFlange()), byTorque);
    EXPECT_EQ(Values(db->EAFlange()), byTorque);
    EXPECT_EQ(db->EAExGroupIEC()->GetValueCount(), 9);
    EXPECT_EQ(db->EAExGroupIEC()->GetValueOfIndex(4), QStringLiteral("II B+H2"));
    EXPECT_EQ(db->EAExGroupNEC()->GetValueCount(), 10);
    EXPECT_EQ(db->EAExGroupNEC()->GetValueOfIndex(9), QStringLiteral("III"));
    EXPECT_EQ(Valves().FAVValve->IndexFieldNames(),
              QStringLiteral("VMID;VSID;DNValue;PNValue;VID"));
    EXPECT_TRUE(Valves().FAVValve->Filtered());
    EXPECT_TRUE(Valves().FAVVTorques->Filtered());
    EXPECT_TRUE(Actuators().FAVActuator->Filtered());
}

TEST_F(CMActValveDBConstruction, NoFlangesGiveEmptyFlangeLists) {
    TActValveFixture f;
    EXPECT_EQ(f.Document->DB()->VFlange()->GetValueCount(), 0);
    EXPECT_EQ(f.Document->DB()->EAFlange()->GetValueCount(), 0);
    EXPECT_EQ(f.Document->DB()->EAExGroupNEC()->GetValueCount(), 10);
}

} // namespace
