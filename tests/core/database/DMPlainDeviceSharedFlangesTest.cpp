#include "base/controls/YRKExtCtrlsDataSet.h"
#include "core/database/DMAVActuator.h"
#include "core/database/DMActValve.h"
#include "core/database/DMElAct.h"

#include "tests/core/database/PlainDeviceTestUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMPlainDeviceSharedFlangesTest {

using namespace PlainDeviceTest;

namespace {

// The three actuated-valve databases, each with a row in every table but
// the flange types, which the test gives them.
struct TThreeDatabases {
    TThreeDatabases() {
        Add(Valves.FAVValve, {1, 1, 1, 1, 50.0, 1, 16.0, 10.0, "Steel"});
        Add(Valves.FAVVTorques, {1, 1, 5.0, 10.0});
        Add(Valves.FAVDNTable, {1, 1, "DN 50", 50.0, "2\"", 50.8});
        Add(Valves.FAVPNTable, {1, "PN 16", 1, 16.0});
        Add(Valves.FOVValveType, {1, "Kugelhahn", 2});
        Add(Valves.FAVVSeries, {1, "Series", 1});
        Add(Valves.FAVVManufacturer, {1, "Maker"});
        Add(Valves.FAVVStemMat, {1, 1, "1.4021", 300.0});
        Add(Valves.FAVODCF, {1, 1, 0, 0});
        Add(Valves.FAVVFlCross, {1, 1, 1});
        Add(Actuators.FAVActuator, {1, 1, 1, "RP 100"});
        Add(Actuators.FAVActSeries, {1, 1, "RP"});
        Add(Actuators.FAVActManufacturer, {1, "Antriebe"});
        Add(Actuators.FAVActTorques, {1, 1, 1, 6.0, 100.0});
        Add(Actuators.FAVAFlCross, {1, 1, 1});
        Add(Electric.FAEManufacturer, {1, "E-Antriebe"});
        Add(Electric.FAEFlCross, {1, 1, 1});
        Add(Electric.FAESeries, {1, 1, "AM"});
        Add(Electric.FAEActuator, {1, 1, 1, "AM 05"});
    }
    std::vector<TFQPlainDeviceDataModule*> All() { return {&Valves, &Actuators, &Electric}; }
    std::vector<TClientDataSet*> Flanges() {
        return {Valves.FAVVFlange, Actuators.FAVVFlange, Electric.FAVVFlange};
    }

    TDataModuleActValve Valves;
    TDataModuleAVActuator Actuators;
    TDataModuleEActuator Electric;
};

bool Save(TFQPlainDeviceDataModule& Module, QString Folder) {
    return Module.SaveDatabase(Folder, true, false, false, false);
}

bool Load(TFQPlainDeviceDataModule& Module, QString Folder) {
    return Module.LoadDatabase(Folder, true, true);
}

} // namespace

TEST(SharedFlangeTable, TheThreeDatabasesOfAFolderKeepEachOthersFlangesAcrossSavesAndLoads) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QStringLiteral("/db/");
    QDir().mkpath(folder);
    Boxes boxes;

    // Each database brings a flange type of its own into the one folder.
    TThreeDatabases first;
    Add(first.Valves.FAVVFlange, {1, "F07", 125.0});
    Add(first.Actuators.FAVVFlange, {2, "F10", 250.0});
    Add(first.Electric.FAVVFlange, {3, "F12", 500.0});
    for (TFQPlainDeviceDataModule* db : first.All())
        ASSERT_TRUE(Save(*db, folder));
    const QStringList all{"1|F07|125", "2|F10|250", "3|F12|500"};
    // The last one saved holds every row at once.
    EXPECT_EQ(Dump(first.Electric.FAVVFlange), all);

    TThreeDatabases second;
    for (TFQPlainDeviceDataModule* db : second.All())
        ASSERT_TRUE(Load(*db, folder));
    for (TClientDataSet* flanges : second.Flanges())
        EXPECT_EQ(Dump(flanges), all);

    // One changes and deletes a row, another adds one without knowing of
    // that; the third saves without touching the flanges.
    TClientDataSet* valves = second.Valves.FAVVFlange;
    ASSERT_TRUE(valves->Locate(QStringLiteral("VFID"), 1));
    valves->Edit();
    valves->FieldByName(QStringLiteral("Torque"))->SetAsFloat(130.0);
    valves->Post();
    ASSERT_TRUE(valves->Locate(QStringLiteral("VFID"), 2));
    valves->Delete();
    ASSERT_TRUE(Save(second.Valves, folder));
    Add(second.Actuators.FAVVFlange, {4, "F14", 1000.0});
    ASSERT_TRUE(Save(second.Actuators, folder));
    ASSERT_TRUE(Save(second.Electric, folder));
    const QStringList changed{"1|F07|130", "3|F12|500", "4|F14|1000"};
    for (TClientDataSet* flanges : second.Flanges()) {
        if (flanges == valves) continue;
        EXPECT_EQ(Dump(flanges), changed) << flanges->parent()->metaObject()->className();
    }

    TThreeDatabases third;
    for (TFQPlainDeviceDataModule* db : third.All())
        ASSERT_TRUE(Load(*db, folder));
    for (TClientDataSet* flanges : third.Flanges())
        EXPECT_EQ(Dump(flanges), changed);
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'\n').toStdString();
}

TEST(SharedFlangeTable, ADatabaseSavedIntoAnotherFolderBringsAllItsFlangesToThatFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString one = root.path() + QStringLiteral("/one/");
    const QString two = root.path() + QStringLiteral("/two/");
    QDir().mkpath(one);
    QDir().mkpath(two);
    Boxes boxes;
    TThreeDatabases first;
    Add(first.Valves.FAVVFlange, {1, "F07", 125.0});
    Add(first.Valves.FAVVFlange, {2, "F10", 250.0});
    ASSERT_TRUE(Save(first.Valves, one));
    Add(first.Actuators.FAVVFlange, {2, "F10 neu", 260.0});
    Add(first.Actuators.FAVVFlange, {5, "F16", 2000.0});
    ASSERT_TRUE(Save(first.Actuators, two));

    // Loaded from one folder and saved into the other, where a flange of the
    // same number is replaced and every other stays.
    TThreeDatabases second;
    ASSERT_TRUE(Load(second.Valves, one));
    ASSERT_TRUE(Save(second.Valves, two));
    TClientDataSet stored;
    stored.LoadFromFile(two + QStringLiteral("FAVVFlange.CDS"));
    EXPECT_EQ(Dump(&stored), (QStringList{"1|F07|125", "2|F10|250", "5|F16|2000"}));
    EXPECT_TRUE(boxes.Texts.isEmpty()) << boxes.Texts.join(u'\n').toStdString();
}

} // namespace DMPlainDeviceSharedFlangesTest
