/*
 * Checks TDataModuleEActuator: its files, the names it builds for actuators, its lists of
 * explosion groups, and numbering, searching and deleting. The name tests call static functions
 * and need no module, while the others work on a fresh module and a temporary folder. GetModelName
 * reads the current row and is expected to give the same form of name that DoBuildActuatorName
 * builds from plain values. The delete tests set filters first, since rows hidden by them must be
 * reached too.
 */
#include "core/database/DMElAct.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "tests/core/database/PlainDeviceTestUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMElActTest {

using namespace PlainDeviceTest;

namespace {

// Marks a number that is not given. The name builder leaves such a voltage or time out, as it does
// with zero and negative ones.
const Extended NA = MathUtil::NA();

class EActuatorDB : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        db = std::make_unique<TDataModuleEActuator>();
    }
    // Declared before db and therefore destroyed after it.
    Boxes boxes;
    QTemporaryDir fRoot;
    std::unique_ptr<TDataModuleEActuator> db;
};

// Fixes the model to "M", so the expected texts differ only in current, voltages and times. The 50
// pair comes before the 60 pair, and the voltages come last.
QString Name(teCurrentType Current, Extended Min50, Extended Max50, Extended Min60, Extended Max60,
             Extended MinV, Extended MaxV) {
    return TDataModuleEActuator::DoBuildActuatorName("M", Current, Min50, Max50, Min60, Max60, MinV,
                                                     MaxV);
}

} // namespace

TEST_F(EActuatorDB, DescribesItsFilesAndLoadsEveryTableAsStored) {
    EXPECT_EQ(db->GetDatabaseName(), "E-Antriebsdatenbank");
    EXPECT_EQ(db->GetMainCDSName(), "FAEActuator.CDS");
    EXPECT_EQ(db->GetLockFileName(), "FAE.Loc");
    EXPECT_EQ(db->GetSaveLogName(), "FAE.SAV");
    EXPECT_EQ(db->GetUserFlagName(), "Flag");
    EXPECT_EQ(db->GetDatabaseURL(), QString::fromUtf16(BasicDecl::cAVDatabaseURL));
    EXPECT_EQ(db->GetCDSNames(),
              (QStringList{"FAEManufacturer.CDS", "FAEFlCross.CDS", "FAVVFlange.CDS",
                           "FAESeries.CDS", "FAEActuator.CDS"}));
    EXPECT_EQ(db->FAESeries->FieldCount(), 31);
    EXPECT_EQ(db->FAEActuator->FieldCount(), 48);

    const QString folder = fRoot.path() + "/saved/";
    QDir().mkpath(folder);
    {
        // The block ends the saving module before db loads, so the rows counted below can come
        // only from the files.
        TDataModuleEActuator source;
        Add(source.FAEManufacturer, {1, "E-Antriebe"});
        Add(source.FAEFlCross, {1, 1, 1});
        Add(source.FAVVFlange, {1, "F10", 250.0});
        Add(source.FAESeries, {1, 1, "AM"});
        Add(source.FAEActuator, {1, 1, 1, "AM 05"});
        QString path = folder;
        ASSERT_TRUE(source.SaveDatabase(path, true, false, false, false));
    }
    QString path = folder;
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    for (TClientDataSet* t : db->ClientDataSets())
        EXPECT_EQ(t->RecordCount(), 1) << t->Name().toStdString();

    ASSERT_TRUE(QFile::remove(folder + "FAVVFlange.CDS"));
    EXPECT_FALSE(db->LoadDatabase(path, true, true));
    EXPECT_EQ(boxes.Texts, (QStringList{"Die E-Antriebsdatenbank fuer automatisierte Armaturen "
                                        "ist unvollstaendig:\r[" +
                                        folder + "FAVVFlange.CDS] kann nicht geoeffnet werden."}));
    // An empty path makes the save ask for a folder. None is chosen, so it returns false and just
    // the dialog title remains.
    path.clear();
    EXPECT_FALSE(db->SaveDatabase(path, false, false, false, false));
    EXPECT_EQ(boxes.Dialogs, (QStringList{"E-Antriebsdatenbank speichern"}));
}

// ---- Names ----

TEST(EActuatorNames, NamesShowCurrentVoltagesAndTimesAsGiven) {
    // The expected text is built with the same formatter, so the test does not depend on the
    // decimal separator in force.
    const QString t1225 = Rtl::FormatFloat("0.#", Extended(12.25));
    // Two positive voltages give a range, even when equal; a single positive one stands alone. The
    // 50 pair is used if its minimum is positive, otherwise the 60 pair: 0, 30, 12.25, 0 shows
    // 12.25. With -1, 5, 0, 5 neither minimum counts and no time appears. Voltages are rounded
    // after that test, so 0.5 still opens the range as 0, and 229.5 and 230.5 both become 230.
    // Values outside the three currents add no text.
    struct Case {
        teCurrentType Current;
        Extended Min50, Max50, Min60, Max60, MinV, MaxV;
        QString Expected;
    } cases[] = {
        {ctAC3, 20, 30, NA, NA, 380, 420, "M, AC3, 380-420V, t:20-30s"},
        {ctAC1, NA, NA, 12.25, NA, 230, 230, "M, AC, 230-230V, t:" + t1225 + "s"},
        {ctDC, 0, 30, 12.25, 0, NA, 24, "M, DC, 24V, t:" + t1225 + "s"},
        // Halves to the even neighbour.
        {ctDC, NA, NA, NA, NA, 229.5, 230.5, "M, DC, 230-230V"},
        {ctDC, NA, NA, NA, NA, 0.5, 1.5, "M, DC, 0-2V"},
        {ctAC3, NA, NA, NA, NA, 0, 230, "M, AC3, 230V"},
        {ctAC3, NA, NA, NA, NA, 400, -1, "M, AC3, 400V"},
        {ctAC3, 7.5, 0, NA, NA, NA, NA, "M, AC3, t:" + Rtl::FormatFloat("0.#", 7.5) + "s"},
        {teCurrentType(255), NA, NA, NA, NA, NA, NA, "M"},
        {teCurrentType(3), -1, 5, 0, 5, 0, 0, "M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Name(c.Current, c.Min50, c.Max50, c.Min60, c.Max60, c.MinV, c.MaxV), c.Expected)
            << c.Expected.toStdString();
}

TEST(EActuatorNames, TimesUseTheCurrentDecimalSeparator) {
    // A reference to the shared settings, so the change reaches the formatter that the name
    // builder uses.
    TFormatSettings& settings = Rtl::FormatSettings();
    const QChar old = settings.DecimalSeparator;
    settings.DecimalSeparator = u',';
    const QString name = Name(ctAC3, 12.25, 20.5, NA, NA, NA, NA);
    // Restored before the check, so that the later tests get the old separator back whatever the
    // outcome.
    settings.DecimalSeparator = old;
    EXPECT_EQ(name, "M, AC3, t:12,3-20,5s");
}

TEST_F(EActuatorDB, ModelNamesCountTheKindOfCurrentFromOne) {
    TClientDataSet* a = db->FAEActuator;
    // The field counts from 1, the enumeration from 0. Zero, null and 4 therefore name no current.
    // 257 guards the range check: less one it is 256, which cut to eight bits would be 0 and read
    // as AC3.
    struct Case {
        QVariant Supply;
        QString Expected;
    } cases[] = {{1, "AM 05, AC3, 400V, t:20-30s"},     {2, "AM 05, AC, 400V, t:20-30s"},
                 {3, "AM 05, DC, 400V, t:20-30s"},      {0, "AM 05, 400V, t:20-30s"},
                 {QVariant(), "AM 05, 400V, t:20-30s"}, {4, "AM 05, 400V, t:20-30s"},
                 {257, "AM 05, 400V, t:20-30s"}};
    int id = 0;
    for (const Case& c : cases) {
        // The row just posted is the current one, and that is the row GetModelName reads.
        a->Append();
        a->FieldByName("EID")->SetAsInteger(++id);
        a->FieldByName("Model")->SetAsString("AM 05");
        a->FieldByName("PowerSupply")->SetValue(c.Supply);
        a->FieldByName("MaxVolt")->SetAsFloat(400);
        a->FieldByName("MinOpT50")->SetAsFloat(20);
        a->FieldByName("MaxOpT50")->SetAsFloat(30);
        a->Post();
        EXPECT_EQ(TDataModuleEActuator::GetModelName(a), c.Expected);
    }
}

TEST(EActuatorNames, ExplosionGroupsGiveTheirLongDesignations) {
    // Entries are trimmed and compared without regard to case, and unknown or empty ones are
    // dropped. Each entry kept ends in its own line break, the last one included.
    EXPECT_EQ(TDataModuleEActuator::ExGroupIECList(" iib ; IIC ; xx"), "II B\r\nII C\r\n");
    EXPECT_EQ(TDataModuleEActuator::ExGroupIECList("I;IIB+H2;;IIIC"), "I\r\nII B+H2\r\nIII C\r\n");
    EXPECT_EQ(TDataModuleEActuator::ExGroupIECList(""), "");
    EXPECT_EQ(TDataModuleEActuator::ExGroupIECList("   "), "");
    // SemicolonSep turns "ABD" into "A;B;D", the form that the list functions split. A single
    // letter or an empty text comes back unchanged.
    EXPECT_EQ(TDataModuleEActuator::ExGroupNECList(TDataModuleEActuator::SemicolonSep("ABD")),
              "I A\r\nI B\r\nI D\r\n");
    EXPECT_EQ(TDataModuleEActuator::ExGroupNECList("m;3;g"), "Mining\r\nIII\r\nII G\r\n");
    EXPECT_EQ(TDataModuleEActuator::SemicolonSep("a"), "a");
    EXPECT_EQ(TDataModuleEActuator::SemicolonSep(""), "");
    EXPECT_EQ(TDataModuleEActuator::SemicolonSep("ab"), "a;b");
}

TEST_F(EActuatorDB, ValveIdentifierNamesTheKeyFields) {
    Add(db->FAEActuator, {1, 1, 1, "  AM 05 "});
    db->FAEActuator->Edit();
    db->FAEActuator->FieldByName("PowerSupply")->SetAsInteger(1);
    db->FAEActuator->FieldByName("MaxVolt")->SetAsFloat(400);
    db->FAEActuator->FieldByName("MinOpT50")->SetAsFloat(12.5);
    db->FAEActuator->Post();
    // The blanks around the model are trimmed. The times that were not set read as 0, so an unset
    // time and a stored zero give the same identifier.
    EXPECT_EQ(db->ValveIdentifier(), "Model AM 05 PowerSupply 1 MaxVolt 400 MinOpT50 = 12.5 "
                                     "MaxOpT50 = 0 MinOpT60 = 0 MaxOpT60 = 0");
}

// ---- Numbers, searches and deleting ----

TEST_F(EActuatorDB, NextNumbersAndSeriesLookups) {
    using TNext = int32_t (TDataModuleEActuator::*)();
    const std::pair<TClientDataSet*, TNext> functions[] = {
        {db->FAEActuator, &TDataModuleEActuator::GetMaxActuatorID},
        {db->FAESeries, &TDataModuleEActuator::GetMaxSeriesID},
        {db->FAEManufacturer, &TDataModuleEActuator::GetMaxManufacturerID},
        {db->FAEFlCross, &TDataModuleEActuator::GetMaxFlCrossID},
    };
    for (const auto& [table, next] : functions) {
        SCOPED_TRACE(table->Name().toStdString());
        EXPECT_EQ(((*db).*next)(), 1);
        // 41 is added before 7, so 42 follows from the largest key and not from the last row.
        for (int id : {41, 7})
            Add(table, {id, 1});
        EXPECT_EQ(((*db).*next)(), 42);
    }
    // The series with keys 41 and 7 belong to manufacturer 1 and have no name. Asking manufacturer
    // 1 for this name must give -1, although manufacturer 3 has it.
    Add(db->FAESeries, {50, 3, "Multi-Turn"});
    EXPECT_EQ(db->SeriesAlreadyExists(3, "MULTI-turn"), 50);
    EXPECT_EQ(db->SeriesAlreadyExists(1, "Multi-Turn"), -1);
}

TEST_F(EActuatorDB, DeletesActuatorsWithTheirFlangeAssignments) {
    // Actuators 1 and 2 belong to series 1, actuators 3 and 4 to series 2, and each has one flange
    // assignment with its own number as key.
    for (int s : {1, 2})
        Add(db->FAESeries, {s, 1, QStringLiteral("S%1").arg(s)});
    for (int e = 1; e <= 4; ++e) {
        Add(db->FAEActuator, {e, e <= 2 ? 1 : 2, 1});
        Add(db->FAEFlCross, {e, e, 1});
    }
    // Both filters hide what is deleted first: the assignments show only actuator 4 and the
    // actuators start at 2.
    db->FAEFlCross->SetFilter("EID = 4");
    db->FAEFlCross->SetFiltered(true);
    db->FAEActuator->SetFilter("EID > 1");
    db->FAEActuator->SetFiltered(true);

    EXPECT_FALSE(db->DeleteValveOfSeries(9, false));
    EXPECT_EQ(Dump(db->FAEActuator).size(), 4);
    // For a series that does not exist the method returns before it touches the assignments or
    // their filter.
    EXPECT_TRUE(db->FAEFlCross->Filtered());

    db->DeleteValve(1);
    EXPECT_FALSE(db->FAEActuator->Filtered());
    EXPECT_FALSE(db->FAEFlCross->Filtered());
    EXPECT_EQ(Visible(db->FAEFlCross), (QStringList{"2", "3", "4"}));

    EXPECT_TRUE(db->DeleteValveOfSeries(2, false));
    // The actuator table stays narrowed to the deleted series. The one row counted next is
    // actuator 2, which this filter hides.
    EXPECT_EQ(db->FAEActuator->Filter(), "SID=2");
    EXPECT_EQ(Dump(db->FAEActuator).size(), 1);
    EXPECT_EQ(Visible(db->FAEFlCross), (QStringList{"2"}));
    // The series rows themselves stay; only their actuators and assignments went.
    EXPECT_EQ(db->FAESeries->RecordCount(), 2);
}

} // namespace DMElActTest
