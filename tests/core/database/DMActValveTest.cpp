/*
 * Exercises TDataModuleActValve through real table files in a temporary folder and through rows
 * added directly to its tables. The file tests share one path: a second module saves a complete
 * folder, single files are then replaced, renamed, damaged or removed, and the module under test
 * loads or converts what is left. Message texts and dialog titles are collected in boxes and
 * compared there. The remaining tests fill the tables in memory and check numbering, searches,
 * deleting and merging, mostly with a filter set beforehand, because hidden rows must still be
 * found or deliberately spared. Dump reports rows whether or not a filter hides them, while
 * Visible gives the first field of the rows the filter lets through.
 */
#include "core/database/DMActValve.h"

#include "base/controls/YRKExtCtrlsDataSet.h"
#include "core/database/DBLayouts.h"
#include "tests/core/database/PlainDeviceTestUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DMActValveTest {

using namespace PlainDeviceTest;

namespace {

// An invalid QVariant stands for a database null, so a row written by position can leave a field
// in its middle unset. Dump prints such a field as <null>.
const QVariant Null;

// Gives each test a fresh module and its own folder. Members are destroyed in reverse order, so
// the module goes first, then the folder, and boxes last.
class ActValveDB : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test writes to a folder
        // that could not be created.
        ASSERT_TRUE(fRoot.isValid());
        db = std::make_unique<TDataModuleActValve>();
    }
    // The result ends in a slash, so callers append a bare file name to it. mkpath also accepts a
    // folder that exists already.
    QString Folder(const QString& Name) {
        const QString f = fRoot.path() + u'/' + Name + u'/';
        QDir().mkpath(f);
        return f;
    }
    // A saved database with a row in every table; Tag marks its names.
    QString SavedFolder(const QString& Name, const QString& Tag) {
        // A module of its own writes the files, which leaves db empty. What a test later finds in
        // db must therefore have come from the files.
        const QString folder = Folder(Name);
        TDataModuleActValve source;
        // Values go to the fields by position. This row gives 9 of the 22 valve fields, and the
        // rest stay unset.
        Add(source.FAVValve, {1, 1, 1, 1, 50.0, 1, 16.0, 10.0, "Steel " + Tag});
        Add(source.FAVVTorques, {1, 1, 5.0, 10.0});
        Add(source.FAVVFlange, {1, "F07 " + Tag, 125.0});
        Add(source.FAVDNTable, {1, 1, "DN 50 " + Tag, 50.0, "2\"", 50.8});
        Add(source.FAVPNTable, {1, "PN 16 " + Tag, 1, 16.0});
        Add(source.FOVValveType, {1, "Kugelhahn", 2});
        Add(source.FAVVSeries, {1, "Series " + Tag, 1});
        Add(source.FAVVManufacturer, {1, "Maker " + Tag});
        Add(source.FAVVStemMat, {1, 1, "1.4021", 300.0});
        Add(source.FAVODCF, {1, 1, 0, 0});
        Add(source.FAVVFlCross, {1, 1, 1});
        QString path = folder;
        // EXPECT instead of ASSERT, because the ASSERT macros return without a value and cannot
        // stand in a function that returns a QString.
        EXPECT_TRUE(source.SaveDatabase(path, true, false, false, false));
        return folder;
    }

    Boxes boxes;
    QTemporaryDir fRoot;
    std::unique_ptr<TDataModuleActValve> db;
};

} // namespace

// ---- Files and loading ----

TEST_F(ActValveDB, DescribesItsFilesInComponentOrder) {
    EXPECT_EQ(db->GetDatabaseName(), "Ventildatenbank");
    EXPECT_EQ(db->GetMainCDSName(), "FAVValve.CDS");
    EXPECT_EQ(db->GetLockFileName(), "FAV.Loc");
    EXPECT_EQ(db->GetSaveLogName(), "FAV.SAV");
    EXPECT_EQ(db->GetUserFlagName(), "Flag");
    EXPECT_EQ(db->GetDatabaseURL(), QString::fromUtf16(BasicDecl::cAVDatabaseURL));
    // The list is compared in order, not as a set. The order matters when several files are
    // missing, since the message then names the first one.
    EXPECT_EQ(
        db->GetCDSNames(),
        (QStringList{"FAVValve.CDS", "FAVVTorques.CDS", "FAVVFlange.CDS", "FAVDNTable.CDS",
                     "FAVPNTable.CDS", "FOVValveType.CDS", "FAVVSeries.CDS", "FAVVManufacturer.CDS",
                     "FAVVStemMat.CDS", "FAVODCF.CDS", "FAVVFlCross.CDS"}));
    // These counts are the current widths. The release tests below start from 17 and 21 valve
    // fields and from 15 and 16 series fields and must arrive at 22 and 18.
    EXPECT_EQ(db->FAVValve->FieldCount(), 22);
    EXPECT_EQ(db->FAVVSeries->FieldCount(), 18);
    EXPECT_EQ(db->FAVODCF->FieldCount(), 31);

    QString path;
    // With an empty path and false as the second argument the module asks for a folder. The dialog
    // yields none here, so the call returns false, and its title is the only trace it leaves.
    EXPECT_FALSE(db->SaveDatabase(path, false, false, false, false));
    bool readOnly = false;
    EXPECT_FALSE(db->LoadDatabase(path, readOnly, false, false, false));
    // One title for the save and one for the load, in the order of the calls, shows that each call
    // asked exactly once.
    EXPECT_EQ(boxes.Dialogs, (QStringList{"Ventildatenbank speichern", "Ventildatenbank oeffnen"}));
}

TEST_F(ActValveDB, ACurrentFolderLoadsEveryTableAndAMissingOneIsNamed) {
    const QString folder = SavedFolder("current", "A");
    QString path = folder;
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    EXPECT_TRUE(boxes.Texts.isEmpty());
    // One row in each of the eleven tables proves that no file was skipped, because db was empty
    // before the load.
    for (TClientDataSet* t : db->ClientDataSets())
        EXPECT_EQ(t->RecordCount(), 1) << t->Name().toStdString();
    EXPECT_EQ(db->ImportPath(), folder);

    ASSERT_TRUE(QFile::remove(folder + "FAVODCF.CDS"));
    // One missing file is enough to refuse the whole database, even though the other ten can be
    // read.
    EXPECT_FALSE(db->LoadDatabase(path, true, true));
    EXPECT_EQ(boxes.Texts, (QStringList{"Die Ventildatenbank fuer automatisierte Armaturen ist "
                                        "unvollstaendig:\r[" +
                                        folder + "FAVODCF.CDS] kann nicht geoeffnet werden."}));
    // The texts add up over the calls. Without clearing them the size check below would also count
    // the first message.
    boxes.Texts.clear();
    ASSERT_TRUE(QFile::remove(folder + "FAVVSeries.CDS"));
    EXPECT_FALSE(db->LoadDatabase(path, true, true));
    // Two files are missing now, but one message appears. It names FAVVSeries.CDS, which stands
    // before FAVODCF.CDS in the file list, so loading stops at the first gap.
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains("[" + folder + "FAVVSeries.CDS]"));
}

TEST_F(ActValveDB, Release10FolderLoadsThroughTheTransferWithoutFlangeAssignments) {
    const QString folder = SavedFolder("r10", "A");
    // Overwrites the saved series with the 15-field layout, while most of the folder stays
    // current. The row fills all 15 fields, so each null found later belongs to a field that the
    // transfer added.
    WriteTable(folder + "FAVVSeries.CDS", DBLayouts::FAVVSeries10(),
               {{7, "Old series", 3, "d", "l", 1, 2, 1, 1, 1, 1, 1, 45.0, 4, 5}});
    WriteTable(
        folder + "FAVValve.CDS", DBLayouts::FAVValve10(),
        {{9, 3, 7, 1, 50.0, 1, 16.0, 10.0, "Steel", 1, 2, 100.0, 115.6, 80.0, Null, Null, "U"}});
    // The folder still holds a flange-assignment file, and the module held one row.
    Add(db->FAVVFlCross, {5, 5, 5});
    QString path = folder;
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    EXPECT_TRUE(boxes.Texts.isEmpty());
    // 15 stored values and 3 nulls make up the 18 current fields.
    EXPECT_EQ(Dump(db->FAVVSeries),
              (QStringList{"7|Old series|3|d|l|1|2|1|1|1|1|1|45|4|5|<null>|<null>|<null>"}));
    ASSERT_EQ(db->FAVValve->RecordCount(), 1);
    // These five fields make the difference between the 17 stored fields and the 22 current ones.
    // They must stay null and not take over a neighbour's value.
    for (const char* f : {"AddDescription", "x1", "x2", "x3", "ThetaClose"})
        EXPECT_TRUE(db->FAVValve->FieldByName(f)->IsNull()) << f;
    EXPECT_EQ(db->FAVValve->FieldByName("Flag")->AsString(), "U");
    EXPECT_EQ(db->FAVValve->FieldByName("CV")->AsFloat(), 115.6);
    // Zero rows shows two things at once: the row 5|5|5 held before the load is gone, and the row
    // in the folder's own file was not read.
    EXPECT_EQ(db->FAVVFlCross->RecordCount(), 0);
    // The tables whose layout did not change are still read from the folder in the same load.
    EXPECT_EQ(db->FAVVStemMat->RecordCount(), 1);

    // Release 11.01: 16 series and 21 valve fields; the assignments are read.
    WriteTable(folder + "FAVVSeries.CDS", DBLayouts::FAVVSeries1101(),
               {{7, "Old series", 3, "d", "l", 1, 2, 1, 1, 1, 1, 1, 45.0, 4, 5, 6}});
    WriteTable(folder + "FAVValve.CDS", DBLayouts::FAVValve1101(),
               {{9,     3,     7,    1,    50.0, 1,   16.0,      10.0,  "Steel", 1,   2,
                 100.0, 115.6, 80.0, Null, Null, "U", "reduced", -20.0, 180.0,   90.0}});
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    // Section 15 starts at the 16th field. The stored 6 is the last value of that release, and the
    // two fields added after it are null.
    EXPECT_EQ(Dump(db->FAVVSeries).value(0).section(u'|', 15), "6|<null>|<null>");
    // Section 17 starts at the 18th field: four stored values, then one null, because 21 of the 22
    // fields were in the file.
    EXPECT_EQ(Dump(db->FAVValve).value(0).section(u'|', 17), "reduced|-20|180|90|<null>");
    EXPECT_EQ(Dump(db->FAVVFlCross), (QStringList{"1|1|1"}));
}

TEST_F(ActValveDB, AFailedTransferNamesTheFileAndTheReasonAndChangesNoFile) {
    const QString folder = SavedFolder("broken", "A");
    // The 15-field series file sends the load through the transfer, so the damaged valve file is
    // met there and not in a plain load.
    WriteTable(folder + "FAVVSeries.CDS", DBLayouts::FAVVSeries10(), {{7, "Old"}});
    const QString valves = folder + "FAVValve.CDS";
    const QString head =
        "Die Ventildatenbank fuer automatisierte Armaturen ist unvollstaendig:\r[" + valves +
        "] kann nicht geoeffnet werden.\r";
    // The valves of that release, damaged: the last byte of the file is off.
    {
        // The inner block closes the file before the snapshot is taken and before the module opens
        // it.
        QFile file(valves);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // XOR with a non-zero value changes the byte whatever it was, so the damage does not
        // depend on the stored content.
        bytes.back() = char(bytes.back() ^ 0x5A);
        // readAll leaves the position at the end. Without going back the changed bytes would be
        // appended behind the old ones.
        file.seek(0);
        file.write(bytes);
    }
    // Taken after the damage, so the comparison at the end covers only what the load itself does
    // to the folder.
    const auto before = Snapshot(folder);
    QString path = folder;
    EXPECT_FALSE(db->LoadDatabase(path, true, true));
    ASSERT_EQ(boxes.Texts.size(), 1);
    // Only the beginning is fixed. The reason behind it comes from the failing read, so its
    // wording is not compared, just its presence.
    EXPECT_TRUE(boxes.Texts[0].startsWith(head)) << boxes.Texts[0].toStdString();
    EXPECT_GT(boxes.Texts[0].size(), head.size()) << "the reason follows";
    EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(ActValveDB, SizeAndClassTablesFallBackToThoseOfTheControlValveDatabase) {
    const QString folder = SavedFolder("fallback", "A");
    // After the two renames the folder lacks the module's own size and class files and holds them
    // only under the names with FOV.
    ASSERT_TRUE(QFile::rename(folder + "FAVDNTable.CDS", folder + "FOVDNTable.CDS"));
    ASSERT_TRUE(QFile::rename(folder + "FAVPNTable.CDS", folder + "FOVPNTable.CDS"));
    QString path = folder;
    ASSERT_TRUE(db->LoadDatabase(path, true, true));
    EXPECT_EQ(Dump(db->FAVDNTable), (QStringList{"1|1|DN 50 A|50|2\"|50.8"}));
    EXPECT_EQ(Dump(db->FAVPNTable), (QStringList{"1|PN 16 A|1|16"}));

    // A save writes the module's own files.
    path = Folder("saved");
    ASSERT_TRUE(db->SaveDatabase(path, true, false, false, false));
    TClientDataSet stored;
    // Reads the written file into a plain table, which shows the stored content without the
    // module's own loading and its fallback.
    stored.LoadFromFile(path + "FAVDNTable.CDS");
    EXPECT_EQ(Dump(&stored), (QStringList{"1|1|DN 50 A|50|2\"|50.8"}));
    EXPECT_TRUE(QFileInfo::exists(path + "FAVPNTable.CDS"));
    EXPECT_FALSE(QFileInfo::exists(path + "FOVDNTable.CDS"));

    // Neither file: the message names the module's own.
    ASSERT_TRUE(QFile::remove(folder + "FOVDNTable.CDS"));
    path = folder;
    EXPECT_FALSE(db->LoadDatabase(path, true, true));
    // The class table still has its fallback file, so the size table alone causes the message.
    ASSERT_EQ(boxes.Texts.size(), 1);
    EXPECT_TRUE(boxes.Texts[0].contains("[" + folder + "FAVDNTable.CDS]"));
}

// ---- Numbers, names and searches ----

TEST_F(ActValveDB, NextNumbersFollowTheLargestKeyOfEveryTable) {
    using TNext = int32_t (TDataModuleActValve::*)();
    // Pairs each table with the method that numbers it. The calls go through member pointers, so
    // one loop body checks all nine.
    const std::pair<TClientDataSet*, TNext> functions[] = {
        {db->FAVValve, &TDataModuleActValve::GetMaxValveID},
        {db->FAVVTorques, &TDataModuleActValve::GetMaxVTorqueID},
        {db->FAVDNTable, &TDataModuleActValve::GetMaxDNID},
        {db->FAVPNTable, &TDataModuleActValve::GetMaxPNID},
        {db->FAVVSeries, &TDataModuleActValve::GetMaxSeriesID},
        {db->FAVVManufacturer, &TDataModuleActValve::GetMaxManufacturerID},
        {db->FAVVStemMat, &TDataModuleActValve::GetMaxStemMatID},
        {db->FAVODCF, &TDataModuleActValve::GetMaxODCFID},
        {db->FAVVFlCross, &TDataModuleActValve::GetMaxFlCrossID},
    };
    for (const auto& [table, next] : functions) {
        SCOPED_TRACE(table->Name().toStdString());
        // An empty table starts at 1.
        EXPECT_EQ(((*db).*next)(), 1);
        // The larger key is added first. A method that took the last row would answer 8 instead of
        // 42.
        for (int id : {41, 7})
            Add(table, {id});
        // The filter hides key 41 and shows 7. A search through visible rows would again give 8,
        // so the method has to look past the filter, and the check after it wants the filter still
        // on.
        table->SetFilter(QStringLiteral("%1 < 20").arg(table->Fields(0)->FieldName()));
        table->SetFiltered(true);
        EXPECT_EQ(((*db).*next)(), 42);
        EXPECT_TRUE(table->Filtered());
    }
}

TEST_F(ActValveDB, SeriesAndManufacturersAreFoundIgnoringCase) {
    Add(db->FAVVManufacturer, {1, "Armaturenbau"});
    // Both series carry the same name under manufacturers 1 and 12. The name alone cannot decide,
    // so the answers 4 and 5 prove that the manufacturer is compared too.
    Add(db->FAVVSeries, {4, "Ball-V", 1});
    Add(db->FAVVSeries, {5, "Ball-V", 12});
    EXPECT_EQ(db->SeriesAlreadyExists(1, "BALL-v"), 4);
    EXPECT_EQ(db->SeriesAlreadyExists(12, "ball-v"), 5);
    EXPECT_EQ(db->SeriesAlreadyExists(2, "Ball-V"), -1);
    EXPECT_TRUE(db->ManufacturerAlreadyExists("ARMATURENBAU"));
    // The beginning of a stored name is no match; the whole name has to agree.
    EXPECT_FALSE(db->ManufacturerAlreadyExists("Armaturen"));
}

TEST_F(ActValveDB, ValveIdentifierTrimsTheTexts) {
    Add(db->FAVValve, {1, 1, 1, 5, 50.0, 2, 16.0, 10.0, " Steel "});
    // AddDescription is still unset and gives an empty text, so the result ends in the blank that
    // follows its label.
    EXPECT_EQ(db->ValveIdentifier(), "DNID 5 PNID 2 SeatMaterial Steel AddDescription ");
    // A field can be written only while its row is being edited, and Post stores the row. The
    // identifier is then built from that same current row.
    db->FAVValve->Edit();
    db->FAVValve->FieldByName("AddDescription")->SetAsString("  reduced bore ");
    db->FAVValve->Post();
    EXPECT_EQ(db->ValveIdentifier(),
              "DNID 5 PNID 2 SeatMaterial Steel AddDescription reduced bore");
}

// ---- Deleting ----

namespace {

// Adds two series, four valves and their dependent rows. Valves 1 and 2 belong to series 1, valves
// 3 and 4 to series 2. Every valve has two rows in each of three dependent tables, numbered from 1
// to 8 in all.
class DeleteActValves : public ActValveDB {
protected:
    void SetUp() override {
        ActValveDB::SetUp();
        for (int s : {1, 2})
            Add(db->FAVVSeries, {s, QStringLiteral("S%1").arg(s), 1});
        int row = 0;
        for (int v = 1; v <= 4; ++v) {
            const int series = v <= 2 ? 1 : 2;
            Add(db->FAVValve, {v, 1, series});
            for (int n = 0; n < 2; ++n) {
                ++row;
                Add(db->FAVVTorques, {row, v, 1.0 * n});
                Add(db->FAVVStemMat, {row, v, "M"});
                Add(db->FAVVFlCross, {row, v, 1});
            }
        }
        // Factors 1 and 2 belong to series 1 and factor 3 to series 2. Factors 4 and 5 point to
        // series 9, which has no row of its own.
        for (int id : {1, 2, 3})
            Add(db->FAVODCF, {id, id == 3 ? 2 : 1});
        Add(db->FAVODCF, {4, 9});
        Add(db->FAVODCF, {5, 9});
        // The filter hides the dependent rows of valves 1 to 3. A delete that walked the visible
        // rows would leave theirs behind, so the methods have to lift it first.
        for (TClientDataSet* t : {db->FAVVTorques, db->FAVVStemMat, db->FAVVFlCross}) {
            t->SetFilter("VID = 4");
            t->SetFiltered(true);
        }
    }
    // Takes the second column, which is VID in the three dependent tables. In the valve table that
    // column is another field, so there the result serves only to count rows.
    QStringList VIDs(TClientDataSet* Table) {
        QStringList v;
        for (const QString& row : Dump(Table))
            v << row.section(u'|', 1, 1);
        return v;
    }
};

} // namespace

TEST_F(DeleteActValves, DeleteValveTakesItsRowsEvenWhenTheFilterHidesIt) {
    // Hides valve 1, the one to be deleted. The method has to drop the filter to reach it and
    // leaves it off afterwards.
    db->FAVValve->SetFilter("VID > 2");
    db->FAVValve->SetFiltered(true);
    db->DeleteValve(1);
    EXPECT_FALSE(db->FAVValve->Filtered());
    EXPECT_EQ(Visible(db->FAVValve), (QStringList{"2", "3", "4"}));
    for (TClientDataSet* t : {db->FAVVTorques, db->FAVVStemMat, db->FAVVFlCross}) {
        SCOPED_TRACE(t->Name().toStdString());
        EXPECT_FALSE(t->Filtered());
        EXPECT_EQ(VIDs(t), (QStringList{"2", "2", "3", "3", "4", "4"}));
    }
    // A valve the filter shows leaves the filter on.
    db->FAVValve->SetFiltered(true);
    // The filter text is still VID > 2, so valve 3 is visible and can be deleted without touching
    // the filter. Of the remaining valves 2 and 4 it shows just 4.
    db->DeleteValve(3);
    EXPECT_TRUE(db->FAVValve->Filtered());
    EXPECT_EQ(Visible(db->FAVValve), (QStringList{"4"}));
    EXPECT_EQ(VIDs(db->FAVVTorques), (QStringList{"2", "2", "4", "4"}));
}

TEST_F(DeleteActValves, DeleteValveOfSeriesTakesItsValvesAndFactorsButKeepsTheSeries) {
    // Hides series 1, so the method has to lift this filter before it can find the series it was
    // asked for.
    db->FAVVSeries->SetFilter("SeriesID = 2");
    db->FAVVSeries->SetFiltered(true);
    db->FAVODCF->SetFilter("ID < 3");
    db->FAVODCF->SetFiltered(true);
    EXPECT_TRUE(db->DeleteValveOfSeries(1, true));
    EXPECT_FALSE(db->FAVVSeries->Filtered());
    EXPECT_EQ(db->FAVVSeries->RecordCount(), 2);
    // The method narrows the valve table to the series and leaves it like that. A caller sees an
    // empty table afterwards, although the two valves of series 2 are still there.
    EXPECT_EQ(db->FAVValve->Filter(), "VSID=1");
    EXPECT_TRUE(db->FAVValve->Filtered());
    EXPECT_EQ(Visible(db->FAVValve), QStringList{});
    EXPECT_EQ(VIDs(db->FAVValve).size(), 2);
    for (TClientDataSet* t : {db->FAVVTorques, db->FAVVStemMat, db->FAVVFlCross}) {
        SCOPED_TRACE(t->Name().toStdString());
        EXPECT_FALSE(t->Filtered());
        EXPECT_EQ(VIDs(t), (QStringList{"3", "3", "4", "4"}));
    }
    // The factors' filter stays and limits what goes.
    EXPECT_TRUE(db->FAVODCF->Filtered());
    // Of the five factors, 1 and 2 belong to series 1 and pass the filter ID < 3. Three are left.
    EXPECT_EQ(Dump(db->FAVODCF).size(), 3);
    db->FAVODCF->SetFiltered(false);
    EXPECT_EQ(Visible(db->FAVODCF), (QStringList{"3", "4", "5"}));
}

TEST_F(DeleteActValves, DeleteValveOfAMissingSeriesStillTakesItsFactors) {
    // False reports that series 9 does not exist, yet its factors 4 and 5 are gone. The valves and
    // their 4 x 2 torque rows stay untouched.
    EXPECT_FALSE(db->DeleteValveOfSeries(9, false));
    EXPECT_EQ(Visible(db->FAVODCF), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(db->FAVValve->RecordCount(), 4);
    EXPECT_FALSE(db->FAVValve->Filtered());
    EXPECT_EQ(Dump(db->FAVVTorques).size(), 8);
}

// ---- Converting and merging ----

TEST_F(ActValveDB, ActualizeCDSConvertsOnlyOlderFiles) {
    const QString folder = SavedFolder("actualize", "A");
    // The snapshot holds the content of the files, so an unneeded rewrite with other bytes would
    // show as well.
    const auto before = Snapshot(folder);
    EXPECT_FALSE(TDataModuleActValve::ActualizeCDS(folder, db->FAVValve, db->FAVVSeries));
    EXPECT_EQ(Snapshot(folder), before);

    WriteTable(folder + "FAVValve.CDS", DBLayouts::FAVValve10(), {{9, 3, 7, 5}});
    EXPECT_TRUE(TDataModuleActValve::ActualizeCDS(folder, db->FAVValve, db->FAVVSeries));
    EXPECT_EQ(StoredFieldCount(folder + "FAVValve.CDS"), 22);
    // Only the valve file was old, and the series file keeps its bytes. Each file is judged by
    // itself.
    EXPECT_EQ(Snapshot(folder)["FAVVSeries.CDS"], before["FAVVSeries.CDS"]);
    // The table handed in holds the converted rows afterwards, not just the file.
    EXPECT_EQ(Dump(db->FAVValve).value(0).section(u'|', 0, 3), "9|3|7|5");

    WriteTable(folder + "FAVVSeries.CDS", DBLayouts::FAVVSeries1101(), {{7, "Old", 3}});
    // The valve file is current by now, so converting the series alone is enough for true.
    EXPECT_TRUE(TDataModuleActValve::ActualizeCDS(folder, db->FAVValve, db->FAVVSeries));
    EXPECT_EQ(StoredFieldCount(folder + "FAVVSeries.CDS"), 18);

    // A file that cannot be read raises; the valves converted before stay written.
    WriteTable(folder + "FAVValve.CDS", DBLayouts::FAVValve10(), {{10}});
    ASSERT_TRUE(QFile::remove(folder + "FAVVSeries.CDS"));
    EXPECT_ANY_THROW(TDataModuleActValve::ActualizeCDS(folder, db->FAVValve, db->FAVVSeries));
    // The file had 17 fields a moment ago and has 22 now, so the valves are written before the
    // missing series file is met.
    EXPECT_EQ(StoredFieldCount(folder + "FAVValve.CDS"), 22);
}

TEST_F(ActValveDB, ActualizeCDSNeverWritesAHalfConvertedTable) {
    const QString folder = SavedFolder("halfway", "A");
    // An older file whose second valve holds a text where the size goes.
    const TFieldDefs layout = DBLayouts::FAVValve10();
    TFieldDefs defs;
    // Rebuilds the 17-field layout with one change: DNValue becomes a text of 20 characters. Names
    // and field count stay, so the file still passes for an older one.
    for (int i = 0; i < layout.Count(); ++i) {
        const bool text = layout[i].Name == "DNValue";
        defs.Add(layout[i].Name, text ? ftWideString : layout[i].DataType,
                 text ? 20 : layout[i].Size);
    }
    // DNValue is the fifth field. Valve 1 leaves it unset and converts; valve 2 holds "fifty",
    // which is no number, and stops the conversion halfway.
    WriteTable(folder + "FAVValve.CDS", defs, {{1}, {2, 1, 1, 1, "fifty"}});
    const auto before = Snapshot(folder);
    EXPECT_ANY_THROW(TDataModuleActValve::ActualizeCDS(folder, db->FAVValve, db->FAVVSeries));
    // Unchanged bytes show that writing waits until all rows are converted; the good first row
    // must not reach the file alone.
    EXPECT_EQ(Snapshot(folder), before);
}

TEST_F(ActValveDB, PressureClassesMatchByNameThenValueWithinTheirStandard) {
    TDataModuleActValve source;
    Add(db->FAVPNTable, {1, "PN 16", 1, 16.0});
    Add(db->FAVPNTable, {2, "Class 150", 2, 20.0});
    // Hides class 1. Unless the merge lifts the filter, "pn 16" finds no partner and would be
    // added a second time.
    db->FAVPNTable->SetFilter("PressureClassID = 2");
    db->FAVPNTable->SetFiltered(true);
    Add(source.FAVPNTable, {3, "pn 16", 1, 16.0});  // name differs in case only
    Add(source.FAVPNTable, {4, "CL 150", 2, 20.0}); // same standard and value
    Add(source.FAVPNTable, {5, "PN 16", 2, 16.0});  // other standard: new
    Add(source.FAVPNTable, {1, "PN 40", 1, 40.0});  // new
    TDataModuleActValve::ActualizePNTable(db.get(), &source);
    EXPECT_FALSE(db->FAVPNTable->Filtered());
    // The source is taken in key order. PN 40 is new and gets 3, the next free number; the PN 16
    // of standard 2 gets 4. The other two match existing rows and add nothing.
    EXPECT_EQ(Dump(db->FAVPNTable),
              (QStringList{"1|PN 16|1|16", "2|Class 150|2|20", "3|PN 40|1|40", "4|PN 16|2|16"}));
    // The source keeps its own keys. A class matched by value takes the target's name, so CL 150
    // becomes Class 150, while one matched by name keeps its spelling.
    EXPECT_EQ(Dump(source.FAVPNTable),
              (QStringList{"1|PN 40|1|40", "3|pn 16|1|16", "4|Class 150|2|20", "5|PN 16|2|16"}));
}

TEST_F(ActValveDB, AnEmptyInchNameMatchesNoOtherSize) {
    TDataModuleActValve source;
    // Both rows have an empty inch name and differ in everything else but the key. If two empty
    // names counted as equal, DN 20 would be taken for DN 15 and lost.
    Add(db->FAVDNTable, {1, 1, "DN 15", 15.0, "", 21.3});
    Add(source.FAVDNTable, {1, 1, "DN 20", 20.0, "", 26.9});
    TDataModuleActValve::ActualizeDNTable(db.get(), &source);
    // The added row gets the next key 2, and its second field is 3 where the source has 1. The
    // source row itself stays as it was.
    EXPECT_EQ(Dump(db->FAVDNTable), (QStringList{"1|1|DN 15|15||21.3", "2|3|DN 20|20||26.9"}));
    EXPECT_EQ(Dump(source.FAVDNTable), (QStringList{"1|1|DN 20|20||26.9"}));
}

TEST_F(ActValveDB, NominalDiametersMatchByNamesThenValues) {
    TDataModuleActValve source;
    Add(db->FAVDNTable, {1, 1, "DN 50", 50.0, "2\"", 50.8});
    // Three ways through the merge: this row matches by name apart from case, the next only by its
    // values 50 and 50.8, and the last not at all.
    Add(source.FAVDNTable, {1, 1, "dn 50", 50.0, "2\"", 50.8});
    Add(source.FAVDNTable, {2, 1, "DN50", 50.0, "2 in", 50.8});
    Add(source.FAVDNTable, {3, 1, "DN 65", 65.0, "2 1/2\"", 63.5});
    TDataModuleActValve::ActualizeDNTable(db.get(), &source);
    EXPECT_EQ(Dump(db->FAVDNTable),
              (QStringList{"1|1|DN 50|50|2\"|50.8", "2|3|DN 65|65|2 1/2\"|63.5"}));
    // Row 2 took over both names of the size it matched by value. Row 1 keeps its own spelling,
    // and row 3 was copied to the target under key 2.
    EXPECT_EQ(Dump(source.FAVDNTable),
              (QStringList{"1|1|dn 50|50|2\"|50.8", "2|1|DN 50|50|2\"|50.8",
                           "3|1|DN 65|65|2 1/2\"|63.5"}));
}

} // namespace DMActValveTest
