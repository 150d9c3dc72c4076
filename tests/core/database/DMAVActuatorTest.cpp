#include "core/database/DMAVActuator.h"

#include "core/database/DBLayouts.h"
#include "tests/core/database/PlainDeviceTestUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMAVActuatorTest {

using namespace PlainDeviceTest;

namespace {

const QVariant Null;

class AVActuatorDB : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        db = std::make_unique<TDataModuleAVActuator>();
    }
    // A saved database with a row in every table.
    QString SavedFolder(const QString& Name) {
        const QString folder = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(folder);
        TDataModuleAVActuator source;
        Add(source.FAVActuator, {1, 1, 1, "RP 100"});
        Add(source.FAVActSeries, {1, 1, "RP"});
        Add(source.FAVActManufacturer, {1, "Antriebe"});
        Add(source.FAVActTorques, {1, 1, 1, 6.0, 100.0});
        Add(source.FAVAFlCross, {1, 1, 1});
        Add(source.FAVVFlange, {1, "F07", 125.0});
        QString path = folder;
        EXPECT_TRUE(source.SaveDatabase(path, true, false, false, false));
        return folder;
    }
    // An actuator row of the first Count fields: number, series, model, flag.
    static Row ActuatorRow(int Count, int Id, int Series, const QString& Model) {
        Row r(static_cast<size_t>(Count));
        r[0] = Id;
        r[1] = Series;
        r[2] = 1;
        r[3] = Model;
        r[4] = 50.0;
        r[34] = "U";
        if (Count > 35) r[35] = 3;
        return r;
    }

    Boxes boxes;
    QTemporaryDir fRoot;
    std::unique_ptr<TDataModuleAVActuator> db;
};

} // namespace

TEST_F(AVActuatorDB, DescribesItsFilesInComponentOrder) {
    EXPECT_EQ(db->GetDatabaseName(), "Datenbank pneumatische Antriebe");
    EXPECT_EQ(db->GetMainCDSName(), "FAVActuator.CDS");
    EXPECT_EQ(db->GetLockFileName(), "FAA.Loc");
    EXPECT_EQ(db->GetSaveLogName(), "FAA.SAV");
    EXPECT_EQ(db->GetUserFlagName(), "Flag");
    EXPECT_EQ(db->GetDatabaseURL(), QString::fromUtf16(BasicDecl::cAVDatabaseURL));
    EXPECT_EQ(db->GetCDSNames(),
              (QStringList{"FAVActuator.CDS", "FAVActSeries.CDS", "FAVActManufacturer.CDS",
                           "FAVActTorques.CDS", "FAVAFlCross.CDS", "FAVVFlange.CDS"}));
    EXPECT_EQ(db->FAVActuator->FieldCount(), 38);
    EXPECT_EQ(db->FAVActSeries->FieldCount(), 19);
    QString path;
    EXPECT_FALSE(db->SaveDatabase(path, false, false, false, false));
    bool readOnly = false;
    EXPECT_FALSE(db->LoadDatabase(path, readOnly, false, false, false));
    EXPECT_EQ(boxes.Dialogs,
              (QStringList{"Antriebsdatenbank speichern", "Antriebsdatenbank oeffnen"}));
}

TEST_F(AVActuatorDB, ACurrentFolderLoadsAndAMissingTableIsNamed) {
    const QString folder = SavedFolder("current");
    QString path = folder;
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    for (TClientDataSet* t : db->ClientDataSets())
        EXPECT_EQ(t->RecordCount(), 1) << t->Name().toStdString();
    ASSERT_TRUE(QFile::remove(folder + "FAVActTorques.CDS"));
    EXPECT_FALSE(db->LoadDatabase(path, true, true));
    EXPECT_EQ(boxes.Texts,
              (QStringList{"Die Datenbank pneumatische Antriebe fuer automatisierte "
                           "Armaturen ist unvollstaendig:\r[" +
                           folder + "FAVActTorques.CDS] kann nicht geoeffnet werden."}));
}

TEST_F(AVActuatorDB, OlderReleasesLoadThroughTheirLayouts) {
    const QString folder = SavedFolder("older");
    // Release 11.01: 16 series and 36 actuator fields; the assignments are read.
    WriteTable(folder + "FAVActSeries.CDS", DBLayouts::FAVActSeries1101(),
               {{4, 1, "Old", "d", "l", 1, 1, 0, 1, 1, 2, 3, 4, 5, 6, 7}});
    WriteTable(folder + "FAVActuator.CDS", DBLayouts::FAVActuator1101(),
               {ActuatorRow(36, 9, 4, "Old 1")});
    QString path = folder;
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    EXPECT_TRUE(boxes.Texts.isEmpty());
    EXPECT_EQ(Dump(db->FAVActSeries),
              (QStringList{"4|1|Old|d|l|1|1|0|1|1|2|3|4|5|6|7|<null>|<null>|<null>"}));
    ASSERT_EQ(db->FAVActuator->RecordCount(), 1);
    EXPECT_EQ(db->FAVActuator->FieldByName("Model")->AsString(), "Old 1");
    EXPECT_EQ(db->FAVActuator->FieldByName("Flag")->AsString(), "U");
    EXPECT_EQ(db->FAVActuator->FieldByName("FlangeID")->AsInteger(), 3);
    EXPECT_TRUE(db->FAVActuator->FieldByName("MinTemp")->IsNull());
    EXPECT_TRUE(db->FAVActuator->FieldByName("MaxTemp")->IsNull());
    EXPECT_EQ(Dump(db->FAVAFlCross), (QStringList{"1|1|1"}));

    // Release 10: 15 series and 35 actuator fields, no assignments.
    WriteTable(folder + "FAVActSeries.CDS", DBLayouts::FAVActSeries10(),
               {{4, 1, "Old", "d", "l", 1, 1, 0, 1, 1, 2, 3, 4, 5, 6}});
    WriteTable(folder + "FAVActuator.CDS", DBLayouts::FAVActuator10(),
               {ActuatorRow(35, 9, 4, "Old 1"), ActuatorRow(35, 10, 4, "Old 2")});
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    EXPECT_EQ(Dump(db->FAVActSeries).value(0).section(u'|', 14), "6|<null>|<null>|<null>|<null>");
    EXPECT_EQ(db->FAVActuator->RecordCount(), 2);
    EXPECT_TRUE(db->FAVActuator->FieldByName("FlangeID")->IsNull());
    EXPECT_EQ(db->FAVAFlCross->RecordCount(), 0);
    EXPECT_EQ(db->FAVActTorques->RecordCount(), 1);
}

TEST_F(AVActuatorDB, NextNumbersAndSeriesLookups) {
    using TNext = int32_t (TDataModuleAVActuator::*)();
    const std::pair<TClientDataSet*, TNext> functions[] = {
        {db->FAVActuator, &TDataModuleAVActuator::GetMaxActuatorID},
        {db->FAVActTorques, &TDataModuleAVActuator::GetMaxTorqueID},
        {db->FAVActSeries, &TDataModuleAVActuator::GetMaxSeriesID},
        {db->FAVActManufacturer, &TDataModuleAVActuator::GetMaxManufacturerID},
        {db->FAVAFlCross, &TDataModuleAVActuator::GetMaxFlCrossID},
    };
    for (const auto& [table, next] : functions) {
        SCOPED_TRACE(table->Name().toStdString());
        EXPECT_EQ(((*db).*next)(), 1);
        for (int id : {41, 7})
            Add(table, {id, 1});
        table->SetFilter(QStringLiteral("%1 < 20").arg(table->Fields(0)->FieldName()));
        table->SetFiltered(true);
        EXPECT_EQ(((*db).*next)(), 42);
        table->SetFiltered(false);
    }
    // The series of a manufacturer: MID exact, the name ignoring case.
    Add(db->FAVActSeries, {50, 3, "Rack-Pinion"});
    EXPECT_EQ(db->SeriesAlreadyExists(3, "RACK-pinion"), 50);
    EXPECT_EQ(db->SeriesAlreadyExists(1, "Rack-Pinion"), -1);
    Add(db->FAVActManufacturer, {50, "Antriebsbau"});
    EXPECT_TRUE(db->ManufacturerAlreadyExists("antriebsbau"));
}

namespace {

class DeleteActuators : public AVActuatorDB {
protected:
    void SetUp() override {
        AVActuatorDB::SetUp();
        for (int s : {1, 2})
            Add(db->FAVActSeries, {s, 1, QStringLiteral("S%1").arg(s)});
        int row = 0;
        for (int a = 1; a <= 4; ++a) {
            Add(db->FAVActuator, {a, a <= 2 ? 1 : 2, 1});
            for (int n = 0; n < 2; ++n) {
                ++row;
                Add(db->FAVActTorques, {row, a, 1, 4.0 + n});
                Add(db->FAVAFlCross, {row, a, 1});
            }
        }
        for (TClientDataSet* t : {db->FAVActTorques, db->FAVAFlCross}) {
            t->SetFilter("AID = 4");
            t->SetFiltered(true);
        }
    }
    static QStringList AIDs(TClientDataSet* Table) {
        QStringList v;
        for (const QString& row : Dump(Table))
            v << row.section(u'|', 1, 1);
        return v;
    }
};

} // namespace

TEST_F(DeleteActuators, DeleteValveOfAHiddenActuatorDeletesItAndLeavesTheFilterOff) {
    db->FAVActuator->SetFilter("AID > 2");
    db->FAVActuator->SetFiltered(true);
    db->DeleteValve(2);
    EXPECT_FALSE(db->FAVActuator->Filtered());
    EXPECT_EQ(Visible(db->FAVActuator), (QStringList{"1", "3", "4"}));
    for (TClientDataSet* t : {db->FAVActTorques, db->FAVAFlCross}) {
        EXPECT_FALSE(t->Filtered());
        EXPECT_EQ(AIDs(t), (QStringList{"1", "1", "3", "3", "4", "4"}));
    }
}

TEST_F(DeleteActuators, DeleteValveOfSeriesDeletesItsActuatorsOnly) {
    const auto tables = {db->FAVActuator, db->FAVActTorques, db->FAVAFlCross, db->FAVActSeries};
    std::vector<QStringList> before;
    for (TClientDataSet* t : tables)
        before.push_back(Dump(t));
    EXPECT_FALSE(db->DeleteValveOfSeries(7, false));
    size_t i = 0;
    for (TClientDataSet* t : tables)
        EXPECT_EQ(Dump(t), before[i++]) << t->Name().toStdString();
    EXPECT_TRUE(db->FAVActTorques->Filtered());

    db->FAVActSeries->SetFilter("SID = 1");
    db->FAVActSeries->SetFiltered(true);
    EXPECT_TRUE(db->DeleteValveOfSeries(2, false));
    EXPECT_FALSE(db->FAVActSeries->Filtered());
    EXPECT_EQ(db->FAVActSeries->RecordCount(), 2);
    EXPECT_EQ(db->FAVActuator->Filter(), "SID=2");
    EXPECT_TRUE(db->FAVActuator->Filtered());
    EXPECT_EQ(AIDs(db->FAVActuator), (QStringList{"1", "1"}));
    EXPECT_EQ(AIDs(db->FAVActTorques), (QStringList{"1", "1", "2", "2"}));
    EXPECT_EQ(AIDs(db->FAVAFlCross), (QStringList{"1", "1", "2", "2"}));
}

} // namespace DMAVActuatorTest
