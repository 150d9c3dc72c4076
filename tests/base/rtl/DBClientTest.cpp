/*
 * Exercises TClientDataSet through its public calls: ordering, searching, filtering, cloned
 * cursors, master-detail links, the change log, calculated fields and bulk moves of rows. The
 * builder functions fill small tables with fixed rows, AddRow writes them by field position, and
 * Column reads one field back in visible order so that a whole state can be compared as a list of
 * integers. Added rows are themselves logged changes, so tests that count or undo changes usually
 * call MergeChangeLog first to make the built rows the baseline. Expected lists depend on the
 * exact built rows and their stored order, so changing a builder means tracing the lists again.
 */
#include "base/rtl/DBClient.h"
#include "base/rtl/DBCommon.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DBClientTest {

namespace {

using Ints = std::vector<int>;

// Values go to the fields by position, so their order must match the FieldDefs order and there
// must be no more values than fields. The cursor ends on the new row, which lets a caller Edit or
// Delete it straight away.
void AddRow(TClientDataSet& ds, const QVariantList& values) {
    ds.Append();
    for (int i = 0; i < values.size(); ++i)
        ds.Fields(i)->SetValue(values[i]);
    ds.Post();
}

// The values of one field over the visible rows, in their order.
Ints Column(TClientDataSet& ds, const char* field) {
    Ints values;
    // The scan below moves the cursor, so the position is kept first. Tests can then call this
    // between steps and still read or edit the row they were on.
    const TBookmark keep = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next())
        values.push_back(ds.FieldByName(field)->AsInteger());
    // An empty data set has no row to return to, so the bookmark is checked before it is used.
    if (ds.BookmarkValid(keep)) ds.GotoBookmark(keep);
    return values;
}

// Material value tables: number, property type, table number.
void BuildValueTab(TClientDataSet& ds) {
    ds.SetName("MatValueTab");
    ds.FieldDefs().Add("Id", ftInteger);
    ds.FieldDefs().Add("MatNo", ftInteger);
    ds.FieldDefs().Add("PropType", ftSmallint);
    ds.FieldDefs().Add("MatValueTab", ftInteger);
    ds.CreateDataSet();
    // Columns are Id, MatNo, PropType, MatValueTab. Ids 2 and 3 share the MatValueTab value 1,
    // which gives the ordering tests a tie to resolve.
    const int rows[][4] = {{1, 2, 1, 3}, {2, 1, 2, 1}, {3, 2, 1, 1},
                           {4, 1, 1, 5}, {5, 1, 2, 0}, {6, 2, 0, 9}};
    for (const auto& r : rows)
        AddRow(ds, {r[0], r[1], r[2], r[3]});
}

// Series of manufacturers with names and DIN numbers.
void BuildSeries(TClientDataSet& ds) {
    ds.SetName("FOVSeries");
    ds.FieldDefs().Add("SeriesID", ftInteger);
    ds.FieldDefs().Add("ManufacturerID", ftInteger);
    ds.FieldDefs().Add("SeriesName", ftWideString, 30);
    ds.FieldDefs().Add("DINNo", ftString, 10);
    ds.CreateDataSet();
    // Tests rely on these overlaps: rows 1 and 2 have the same name, row 4 differs from them in
    // the case of its first letter, and "1.45" is the beginning of "1.4571".
    AddRow(ds, {1, 7, "Globe 100", "1.0460"});
    AddRow(ds, {2, 8, "Globe 100", "1.4571"});
    AddRow(ds, {3, 8, "Ball 3", "1.4408"});
    AddRow(ds, {4, 8, "globe 200", "1.45"});
}

// Resistance groups and types, linked by ZGroupID.
struct ZetaTables {
    // Members are destroyed in reverse order, so types goes before groups and its master source
    // outlives it.
    TClientDataSet groups, types;
    ZetaTables() {
        groups.SetName("ZgName");
        groups.FieldDefs().Add("ZGroupID", ftInteger);
        groups.FieldDefs().Add("ZetaGroupName", ftWideString, 50);
        groups.CreateDataSet();
        AddRow(groups, {1, "Bogen"});
        AddRow(groups, {2, "Ventile"});
        AddRow(groups, {3, "leer"});
        types.SetName("ZvName");
        types.FieldDefs().Add("ZGroupID", ftInteger);
        types.FieldDefs().Add("ZValueID", ftInteger);
        types.FieldDefs().Add("ZetaValueName", ftWideString, 50);
        types.CreateDataSet();
        // Stored out of key order, so the ascending ZValueID lists seen in the tests come from the
        // index and not from the order of insertion.
        AddRow(types, {2, 1, "Schieber"});
        AddRow(types, {1, 2, "90 Grad"});
        AddRow(types, {1, 1, "45 Grad"});
        AddRow(types, {2, 2, "Klappe"});
        types.SetIndexFieldNames("ZGroupID;ZValueID");
        types.SetMasterFields("ZGroupID");
        types.SetMasterSource(&groups);
    }
};

// Counts what a bound view was told.
struct CountingLink : TDataLink {
    // Kept in order of arrival, so a test can compare the exact sequence and clear it between
    // steps.
    std::vector<TDataEvent> events;
    void DataEvent(TDataEvent event) override { events.push_back(event); }
};

} // namespace

TEST(ClientDataSet, IndexFieldNamesOrdersTheRowsAndNamedIndexesToo) {
    TClientDataSet ds;
    BuildValueTab(ds);
    ds.SetIndexFieldNames("MatNo;PropType;MatValueTab");
    // MatNo 1 comes first with ids 4, 5, 2: PropType 1 precedes 2, and within PropType 2 the value
    // 0 of id 5 precedes the 1 of id 2. MatNo 2 follows with 6, 3, 1 in the same way.
    EXPECT_EQ(Column(ds, "Id"), (Ints{4, 5, 2, 6, 3, 1}));
    ds.IndexDefs().Add("Desc", "MatValueTab", {ixDescending});
    ds.SetIndexName("Desc");
    // Choosing a named index clears the field list; the two ways of ordering replace each other.
    EXPECT_EQ(ds.IndexFieldNames(), "");
    // Values run 9, 5, 3, 1, 1, 0. The tied ids 2 and 3 stay in stored order although the index is
    // descending.
    EXPECT_EQ(Column(ds, "Id"), (Ints{6, 4, 1, 2, 3, 5}));
    EXPECT_THROW(ds.SetIndexFieldNames("MatNo;Nope"), EDatabaseError);
    EXPECT_THROW(ds.SetIndexName("Nope"), EDatabaseError);
    EXPECT_EQ(ds.IndexName(), "Desc"); // the order stays
    EXPECT_EQ(Column(ds, "Id"), (Ints{6, 4, 1, 2, 3, 5}));
    ds.SetIndexName("");
    // With no index the rows appear in stored order.
    EXPECT_EQ(Column(ds, "Id"), (Ints{1, 2, 3, 4, 5, 6}));
    // A posted row goes to its place in the order.
    ds.SetIndexFieldNames("MatValueTab");
    ds.Locate("Id", 6);
    ds.Edit();
    ds.FieldByName("MatValueTab")->SetAsInteger(2);
    ds.Post();
    EXPECT_EQ(ds.FieldByName("Id")->AsInteger(), 6);
    // Id 6 changed from 9 to 2, so it now sorts after 0, 1, 1 and stands fourth. The cursor went
    // along with the row, as the check before shows.
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(Column(ds, "MatValueTab"), (Ints{0, 1, 1, 2, 3, 5}));
}

TEST(ClientDataSet, TextsSortByCodeIgnoringCaseFirstAndNullsFirst) {
    TClientDataSet ds;
    ds.FieldDefs().Add("Id", ftInteger);
    ds.FieldDefs().Add("Name", ftWideString, 10);
    ds.CreateDataSet();
    AddRow(ds, {1, "b"});
    AddRow(ds, {2, "B"});
    AddRow(ds, {3, QVariant()});
    AddRow(ds, {4, "a"});
    AddRow(ds, {5, "C"});
    ds.SetIndexFieldNames("Name");
    // Case is ignored at first, so both forms of b stand between a and C. The tie is then broken
    // by character code, where "B" (66) precedes "b" (98), giving id 2 before id 1.
    EXPECT_EQ(Column(ds, "Id"), (Ints{3, 4, 2, 1, 5}));
    ds.IndexDefs().Add("CI", "Name", {ixCaseInsensitive});
    ds.SetIndexName("CI"); // equal keys keep their stored order
    EXPECT_EQ(Column(ds, "Id"), (Ints{3, 4, 1, 2, 5}));
}

TEST(ClientDataSet, LocateMatchesCaseAndPartialKeysAsAsked) {
    TClientDataSet ds;
    BuildSeries(ds);
    // Only row 4 has manufacturer 8 and this name once case is ignored. The same keys without the
    // option fail below, because the stored text is "globe 200".
    EXPECT_TRUE(
        ds.Locate("ManufacturerID;SeriesName", QVariantList{8, "GLOBE 200"}, {loCaseInsensitive}));
    EXPECT_EQ(ds.FieldByName("SeriesID")->AsInteger(), 4);
    EXPECT_FALSE(ds.Locate("ManufacturerID;SeriesName", QVariantList{8, "GLOBE 200"}));
    EXPECT_EQ(ds.FieldByName("SeriesID")->AsInteger(), 4); // a failed locate stays
    // Both values occur in the table but in different rows, and the keys must match within a
    // single row.
    EXPECT_FALSE(
        ds.Locate("ManufacturerID;SeriesName", QVariantList{7, "Ball 3"}, {loCaseInsensitive}));
    EXPECT_TRUE(ds.Locate("DINNo", "1.45", {loPartialKey}));
    // Rows 2 and 4 both begin with "1.45". Row 2 comes first and wins, though row 4 is the exact
    // match; the next call, without the partial option, finds row 4.
    EXPECT_EQ(ds.FieldByName("DINNo")->AsString(), "1.4571"); // the first in the order
    EXPECT_TRUE(ds.Locate("DINNo", "1.45", {}));
    EXPECT_EQ(ds.FieldByName("SeriesID")->AsInteger(), 4);
    EXPECT_TRUE(ds.Locate("seriesid", "3")); // a text key on a number field
    // A text that is no number simply matches nothing; it does not raise an error.
    EXPECT_FALSE(ds.Locate("SeriesID", "three"));
    // Two key fields need a list of two values, so a single value is refused. An unknown field
    // name is refused as well.
    EXPECT_THROW(ds.Locate("SeriesID;ManufacturerID", 3), EDatabaseError);
    EXPECT_THROW(ds.Locate("Nope", 3), EDatabaseError);
    // Lookup finds without moving.
    EXPECT_EQ(ds.Lookup("SeriesID", 1, "SeriesName"), QVariant("Globe 100"));
    // Several result fields come back as one list in the order they were named, a single field as
    // a plain value, and no match as an invalid variant.
    EXPECT_EQ(ds.Lookup("SeriesID", 2, "ManufacturerID;DINNo"),
              QVariant(QVariantList{8, "1.4571"}));
    EXPECT_FALSE(ds.Lookup("SeriesID", 9, "SeriesName").isValid());
    // Row 3 was found by the text key "3". The failed and refused searches since then, and the
    // lookups, have left the cursor there.
    EXPECT_EQ(ds.FieldByName("SeriesID")->AsInteger(), 3);
}

TEST(ClientDataSet, ClonedCursorSeesTheRowsWithoutTheSourcesFilterAndOrder) {
    TClientDataSet source;
    BuildSeries(source);
    // Takes the four built inserts out of the log, so the count checked through the clone below
    // covers just the changes made in this test.
    source.MergeChangeLog();
    source.SetIndexFieldNames("SeriesName");
    source.SetFilter("ManufacturerID = 8");
    source.SetFiltered(true);
    TClientDataSet clone;
    clone.CloneCursor(&source, true);
    // Reset leaves the clone without filter or index, so it shows the four rows in stored order
    // while the source shows three by name.
    EXPECT_EQ(Column(clone, "SeriesID"), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(Column(source, "SeriesID"), (Ints{3, 2, 4}));
    // Changes through either cursor are seen by both.
    clone.Locate("SeriesID", 1);
    clone.Edit();
    clone.FieldByName("ManufacturerID")->SetAsInteger(8);
    clone.Post();
    // Row 1 now passes the source's filter. Its name equals that of row 2, so the two stand in
    // stored order after "Ball 3".
    EXPECT_EQ(Column(source, "SeriesID"), (Ints{3, 1, 2, 4}));
    source.First();
    // The source's first row by name is "Ball 3", id 3, so that is the row the clone loses.
    source.Delete();
    EXPECT_EQ(Column(clone, "SeriesID"), (Ints{1, 2, 4}));
    // One modified and one deleted row: the log is shared, so the clone also counts the delete
    // made through the source.
    EXPECT_EQ(clone.ChangeCount(), 2);
    // Without reset the clone takes the source's settings.
    TClientDataSet same;
    same.CloneCursor(&source, false);
    EXPECT_EQ(same.Filter(), "ManufacturerID = 8");
    EXPECT_EQ(Column(same, "SeriesID"), (Ints{1, 2, 4}));
    // Closing the source leaves the clones their rows.
    source.Close();
    EXPECT_EQ(clone.RecordCount(), 3);
    // Existing clones keep working after the close, but a closed data set can't be cloned anew.
    EXPECT_THROW(same.CloneCursor(&source, true), EDatabaseError);
}

TEST(ClientDataSet, ARecordHookNarrowsTheFilteredRowsAndReadsTheRecordAsked) {
    TClientDataSet ds;
    BuildSeries(ds);
    ds.SetFilter("SeriesName like 'globe%'");
    ds.SetFilterOptions(TFilterOptions{foCaseInsensitive});
    int asked = 0;
    ds.OnFilterRecord = [&asked](TDataSet& DataSet, bool& Accept) {
        ++asked;
        Accept = DataSet.FieldByName("ManufacturerID")->AsInteger() == 8;
    };
    // Only a filtered data set asks the hook, and only for rows the text keeps.
    EXPECT_EQ(Column(ds, "SeriesID"), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(asked, 0);
    ds.SetFiltered(true);
    EXPECT_EQ(Column(ds, "SeriesID"), (Ints{2, 4}));
    // The text keeps rows 1, 2 and 4, hence three calls. Row 3 is rejected before the hook runs,
    // and Column's scan adds no calls, so the answers are kept while the filter stands.
    EXPECT_EQ(asked, 3);
    // An empty text leaves the hook alone in force.
    ds.SetFilter(QString());
    // Row 3 returns because the text no longer rejects it, and row 1 stays out because the hook
    // wants manufacturer 8.
    EXPECT_EQ(Column(ds, "SeriesID"), (Ints{2, 3, 4}));
    // A changed rule takes effect when filtering is switched off and on.
    ds.OnFilterRecord = [](TDataSet& DataSet, bool& Accept) {
        Accept = DataSet.FieldByName("SeriesName")->AsString().startsWith("Ball");
    };
    // Assigning a new hook does not by itself re-evaluate the rows, so the answers of the former
    // hook still hold here.
    EXPECT_EQ(Column(ds, "SeriesID"), (Ints{2, 3, 4}));
    ds.SetFiltered(false);
    ds.SetFiltered(true);
    EXPECT_EQ(Column(ds, "SeriesID"), (Ints{3}));
    EXPECT_EQ(ds.FieldByName("SeriesName")->AsString(), "Ball 3");
}

TEST(ClientDataSet, DetailShowsOnlyTheRowsOfTheCurrentMaster) {
    ZetaTables z;
    z.groups.First();
    EXPECT_EQ(Column(z.types, "ZValueID"), (Ints{1, 2}));
    // Column put the cursor back, so this reads the row selected by the master's move: the first
    // in index order, ZValueID 1 of group 1.
    EXPECT_EQ(z.types.FieldByName("ZetaValueName")->AsString(), "45 Grad");
    z.groups.Next();
    EXPECT_EQ(Column(z.types, "ZValueID"), (Ints{1, 2}));
    EXPECT_EQ(z.types.FieldByName("ZetaValueName")->AsString(), "Schieber");
    z.groups.Next();
    EXPECT_TRUE(z.types.IsEmpty());
    // A new detail row takes the master's key.
    z.types.Append();
    z.types.FieldByName("ZValueID")->SetAsInteger(1);
    z.types.Post();
    // The test sets only ZValueID. Group 3 was filled in from the master's current row, which is
    // also why the new row stays visible in the detail.
    EXPECT_EQ(z.types.FieldByName("ZGroupID")->AsInteger(), 3);
    EXPECT_EQ(z.types.RecordCount(), 1);
    // Controls disabled on the master: the detail follows when they are enabled.
    z.groups.DisableControls();
    z.groups.First();
    // The master already stands on group 1, yet the detail still shows group 3 until the controls
    // are enabled again.
    EXPECT_EQ(z.types.FieldByName("ZGroupID")->AsInteger(), 3);
    z.groups.EnableControls();
    EXPECT_EQ(z.types.FieldByName("ZGroupID")->AsInteger(), 1);
    // Without the link the detail shows every row.
    z.types.SetMasterSource(nullptr);
    // The four built rows plus the one appended under group 3.
    EXPECT_EQ(z.types.RecordCount(), 5);
    z.groups.EmptyDataSet();
    z.types.SetMasterSource(&z.groups);
    // An empty master has no current key, so the detail shows nothing although its five rows are
    // still stored.
    EXPECT_TRUE(z.types.IsEmpty());
}

TEST(ClientDataSet, ThreeSavePointsRestoreTheirThreeStates) {
    TClientDataSet ds;
    BuildValueTab(ds);
    // Without this the four steps back would start from a log that already holds the built rows as
    // inserts, and the counts of 0 would not hold.
    ds.MergeChangeLog();
    EXPECT_EQ(ds.ChangeCount(), 0);
    const Ints state0 = Column(ds, "MatValueTab");
    const int sp1 = ds.SavePoint();
    ds.Locate("Id", 2);
    ds.Edit();
    ds.FieldByName("MatValueTab")->SetAsInteger(100);
    ds.Post();
    const Ints state1 = Column(ds, "MatValueTab");
    const int sp2 = ds.SavePoint();
    ds.Locate("Id", 4);
    ds.Delete();
    AddRow(ds, {7, 3, 3, 300});
    const Ints state2 = Column(ds, "MatValueTab");
    const int sp3 = ds.SavePoint();
    ds.First();
    ds.Insert();
    ds.FieldByName("Id")->SetAsInteger(8);
    ds.Post();
    ds.Locate("Id", 7);
    ds.Edit();
    ds.FieldByName("MatValueTab")->SetAsInteger(301);
    ds.Post();
    // The count is 5: row 2 edited, row 4 deleted, row 7 added, row 8 inserted and row 7 edited.
    // The edit of the new row 7 counts beside its insert.
    EXPECT_EQ(ds.ChangeCount(), 5);
    EXPECT_EQ(Column(ds, "Id"), (Ints{8, 1, 2, 3, 5, 6, 7}));

    // Save points are restored from the latest to the earliest, each call undoing the changes
    // logged after that point.
    ds.SetSavePoint(sp3);
    EXPECT_EQ(Column(ds, "MatValueTab"), state2);
    ds.SetSavePoint(sp2);
    EXPECT_EQ(Column(ds, "MatValueTab"), state1);
    EXPECT_EQ(Column(ds, "Id"), (Ints{1, 2, 3, 4, 5, 6})); // the deleted row is back in its place
    ds.SetSavePoint(sp1);
    EXPECT_EQ(Column(ds, "MatValueTab"), state0);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_THROW(ds.SetSavePoint(sp3 + 100), EDatabaseError);
}

TEST(ClientDataSet, CancelUpdatesDropsEveryChangeAndMergeKeepsThem) {
    TClientDataSet ds;
    BuildSeries(ds);
    EXPECT_EQ(ds.ChangeCount(), 4);
    // CancelUpdates further down undoes logged inserts too, so without this merge the four built
    // rows would vanish with the test's own changes.
    ds.MergeChangeLog();
    ds.First();
    ds.Edit();
    ds.FieldByName("SeriesName")->SetAsString("Changed");
    ds.Post();
    ds.Last();
    ds.Delete();
    AddRow(ds, {5, 9, "New", "1.0"});
    ds.Edit();
    ds.FieldByName("DINNo")->SetAsString("2.0");
    // CancelUpdates cancels the pending edit and undoes every posted change.
    ds.CancelUpdates();
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_EQ(Column(ds, "SeriesID"), (Ints{1, 2, 3, 4}));
    EXPECT_TRUE(ds.Locate("SeriesID", 1));
    EXPECT_EQ(ds.FieldByName("SeriesName")->AsString(), "Globe 100");

    ds.Edit();
    ds.FieldByName("SeriesName")->SetAsString("Kept");
    ds.Post();
    ds.MergeChangeLog();
    EXPECT_EQ(ds.ChangeCount(), 0);
    // After the merge the log is empty, so there is nothing to undo and the edited name stays.
    ds.CancelUpdates();
    EXPECT_EQ(ds.FieldByName("SeriesName")->AsString(), "Kept");
    // With logging off a change is not logged.
    ds.SetLogChanges(false);
    ds.Edit();
    ds.FieldByName("SeriesName")->SetAsString("Silent");
    ds.Post();
    EXPECT_EQ(ds.ChangeCount(), 0);
    EXPECT_FALSE(ds.LogChanges());
}

TEST(ClientDataSet, DeltaListsChangedRowsAndOneMergedOutLeavesTheOthers) {
    TClientDataSet ds;
    BuildSeries(ds);
    ds.MergeChangeLog();
    ds.SetOptionalParam("CHECKED_OUT", 1);
    // The third argument puts the parameter into deltas. CHECKED_OUT was set without it, so the
    // list checked below has a single entry.
    ds.SetOptionalParam("Tracked", "yes", true);
    ds.Locate("SeriesID", 2);
    ds.Edit();
    ds.FieldByName("SeriesName")->SetAsString("Globe 101");
    ds.Post();
    ds.Edit();
    ds.FieldByName("SeriesName")->SetAsString("Globe 102");
    ds.Post();
    ds.Locate("SeriesID", 3);
    ds.Delete();
    AddRow(ds, {5, 9, "New", QVariant()});
    AddRow(ds, {6, 9, "Gone", QVariant()});
    ds.Delete(); // inserted and deleted: no change left
    const TDelta delta = ds.Delta();
    // ASSERT ends the test on a wrong size, since the lines below index into the list.
    ASSERT_EQ(delta.Records.size(), 3u);
    const TDeltaRecord& modified = delta.Records[0];
    EXPECT_EQ(modified.UpdateKind, ukModify);
    // Two posts on one row make one record: the old value is from before the first edit, the new
    // one from after the second, and the intermediate "Globe 101" does not appear.
    EXPECT_EQ(modified.OldValues[2], QVariant("Globe 100"));
    EXPECT_EQ(modified.NewValues[2], QVariant("Globe 102"));
    // One flag per field, set just for SeriesName, so an unchanged field can be told from one
    // changed to null.
    EXPECT_EQ(modified.NewValueAssigned, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(delta.Records[1].UpdateKind, ukDelete);
    EXPECT_EQ(delta.Records[1].OldValues[0], QVariant(3));
    EXPECT_TRUE(delta.Records[1].NewValues.isEmpty());
    EXPECT_EQ(delta.Records[2].UpdateKind, ukInsert);
    EXPECT_EQ(delta.Records[2].NewValues[2], QVariant("New"));
    EXPECT_FALSE(delta.Records[2].NewValues[3].isValid());
    // The check-out flag stays out of deltas.
    ASSERT_EQ(delta.Params.size(), 1u);
    EXPECT_EQ(delta.Params[0].first, "Tracked");

    // Accepts a single change by its RecordId: the delete leaves the log for good, while the
    // modified and the inserted row stay pending.
    ds.MergeDeltaRecord(delta.Records[1].RecordId);
    const TDelta rest = ds.Delta();
    ASSERT_EQ(rest.Records.size(), 2u);
    EXPECT_EQ(rest.Records[0].UpdateKind, ukModify);
    EXPECT_EQ(rest.Records[1].UpdateKind, ukInsert);
    // Undoing everything left keeps the merged-out delete.
    ds.CancelUpdates();
    // Row 5 goes because its insert was still pending, but row 3 does not come back.
    EXPECT_EQ(Column(ds, "SeriesID"), (Ints{1, 2, 4}));
    EXPECT_EQ(ds.Lookup("SeriesID", 2, "SeriesName"), QVariant("Globe 100"));
}

TEST(ClientDataSet, NavigationFollowsTheBofAndEofRules) {
    TClientDataSet ds;
    BuildSeries(ds);
    ds.First();
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 1);
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    // Ten rows are asked for from row 1 of 4. The result is the distance really moved, 3, and
    // running into the end sets Eof.
    EXPECT_EQ(ds.MoveBy(10), 3);
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 4);
    // Moving on at the end neither raises an error nor changes the row.
    ds.Next();
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 4);
    ds.SetRecNo(2);
    EXPECT_EQ(ds.FieldByName("SeriesID")->AsInteger(), 2);
    // Deleting rows until Eof empties the data set.
    ds.First();
    // No Next is needed here, as each Delete leaves the cursor on the following row; adding one
    // would skip rows.
    while (!ds.Eof())
        ds.Delete();
    EXPECT_TRUE(ds.IsEmpty());
    EXPECT_TRUE(ds.Bof());
    EXPECT_TRUE(ds.FieldByName("SeriesID")->IsNull());
    EXPECT_THROW(ds.Delete(), EDatabaseError);
    // Edit on an empty data set inserts.
    ds.Edit();
    EXPECT_EQ(ds.State(), dsInsert);
    ds.Cancel();
    TClientDataSet closed;
    EXPECT_THROW(closed.First(), EDatabaseError);
    EXPECT_THROW(closed.Open(), EDatabaseError);
}

TEST(ClientDataSet, InsertGoesBeforeTheCurrentRowAndMovingPostsTheEdit) {
    TClientDataSet ds;
    BuildSeries(ds);
    ds.Locate("SeriesID", 3);
    ds.Insert();
    ds.FieldByName("SeriesID")->SetAsInteger(9);
    ds.Next(); // posts
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(Column(ds, "SeriesID"), (Ints{1, 2, 9, 3, 4}));
    ds.Locate("SeriesID", 9);
    ds.Edit();
    ds.FieldByName("SeriesID")->SetAsInteger(10);
    ds.Cancel();
    // Cancel returns to the last posted value, 9, since the insert was already posted by the Next
    // above.
    EXPECT_EQ(ds.FieldByName("SeriesID")->AsInteger(), 9);
}

TEST(ClientDataSet, BeforePostMayRefuseThePostAndAfterEventsFollowChanges) {
    TClientDataSet ds;
    BuildSeries(ds);
    int posted = 0, deleted = 0;
    ds.BeforePost = [](TDataSet& d) {
        if (d.FieldByName("SeriesName")->AsString().isEmpty()) throw EAbort();
        d.FieldByName("DINNo")->SetAsString("set"); // a handler may still write
    };
    // Assigned after BuildSeries, so the four posts made there are not counted.
    ds.AfterPost = [&](TDataSet&) { ++posted; };
    ds.AfterDelete = [&](TDataSet&) { ++deleted; };
    ds.Append();
    ds.FieldByName("SeriesID")->SetAsInteger(5);
    EXPECT_THROW(ds.Post(), EAbort);
    // A refused post leaves the row open for editing, so the missing name can be set and Post
    // called again without entering the id twice.
    EXPECT_EQ(ds.State(), dsInsert);
    ds.FieldByName("SeriesName")->SetAsString("Named");
    ds.Post();
    EXPECT_EQ(ds.FieldByName("DINNo")->AsString(), "set");
    ds.Delete();
    // The refused attempt did not reach AfterPost, so one post is counted for two calls.
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(ds.RecordCount(), 4);
}

TEST(ClientDataSet, CalculatedAndLookupFieldsAreComputedWhenARecordIsRead) {
    ZetaTables z;
    z.types.SetMasterSource(nullptr);
    TClientDataSet values;
    values.FieldDefs().Add("ZGroupID", ftInteger);
    values.FieldDefs().Add("ZValueID", ftInteger);
    values.FieldDefs().Add("ZetaValue", ftFloat);
    // Finds the group whose ZGroupID equals this row's ZGroupID and shows its ZetaGroupName. Such
    // fields must be added before CreateDataSet, as the refused "Late" field below shows.
    TField* groupName = values.AddLookupField("GroupName", ftWideString, 50, "ZGroupID", &z.groups,
                                              "ZGroupID", "ZetaGroupName");
    TField* caption = values.AddCalcField("Caption", ftWideString, 80);
    int calculations = 0;
    values.OnCalcFields = [&](TDataSet& d) {
        ++calculations;
        EXPECT_EQ(d.State(), dsCalcFields);
        // Lookup fields are already filled in when this handler runs, so it can build on
        // GroupName.
        d.FieldByName("Caption")->SetAsString(d.FieldByName("GroupName")->AsString() + " " +
                                              d.FieldByName("ZetaValue")->AsString());
    };
    values.SetAutoCalcFields(false);
    values.CreateDataSet();
    EXPECT_THROW(values.AddCalcField("Late", ftInteger), EDatabaseError);
    AddRow(values, {2, 1, 2.0});
    // Only the three stored fields are counted, which keeps loops by position away from lookup and
    // calculated ones.
    EXPECT_EQ(values.FieldCount(), 3);
    EXPECT_EQ(groupName->AsString(), "Ventile");
    EXPECT_EQ(caption->AsString(), "Ventile 2");
    EXPECT_THROW(groupName->SetAsString("x"), EDatabaseError);
    // Without automatic calculation an edit leaves the calculated value.
    values.Edit();
    values.FieldByName("ZetaValue")->SetAsFloat(3);
    EXPECT_EQ(caption->AsString(), "Ventile 2");
    values.Post();
    EXPECT_EQ(caption->AsString(), "Ventile 3");
    values.SetAutoCalcFields(true);
    values.Edit();
    values.FieldByName("ZGroupID")->SetAsInteger(1);
    // With automatic calculation on, setting the key renews the lookup and then the caption while
    // the edit is still open.
    EXPECT_EQ(caption->AsString(), "Bogen 3");
    values.Cancel();
    const int before = calculations;
    EXPECT_EQ(caption->AsString(), "Ventile 3");
    EXPECT_EQ(caption->AsString(), "Ventile 3");
    // The counter is taken after Cancel, so the one extra call comes from the first read of the
    // caption; the second read uses the kept value.
    EXPECT_EQ(calculations, before + 1); // once per record read
    // A calculated field is not searched or filtered.
    EXPECT_THROW(values.Locate("Caption", "x"), EDatabaseError);
    values.SetFilter("Caption = 'x'");
    // Setting the text while filtering is off is accepted; the calculated field is refused once
    // the filter has to be applied.
    EXPECT_THROW(values.SetFiltered(true), EDatabaseError);
}

TEST(ClientDataSet, BoundViewsHearNothingWhileControlsAreDisabled) {
    TClientDataSet ds;
    BuildSeries(ds);
    CountingLink link;
    link.SetDataSet(&ds);
    // BuildSeries leaves the cursor on its last row, so First is a real move here.
    ds.First();
    ds.Next();
    EXPECT_EQ(link.events, (std::vector<TDataEvent>{deDataSetScroll, deDataSetScroll}));
    link.events.clear();
    ds.DisableControls();
    ds.DisableControls();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        ds.Edit();
        ds.FieldByName("ManufacturerID")->SetAsInteger(1);
        ds.Post();
    }
    ds.EnableControls();
    EXPECT_TRUE(link.events.empty());
    // Disabling nests: two calls need two enables, and the first one sends nothing.
    EXPECT_TRUE(ds.ControlsDisabled());
    ds.EnableControls();
    // All the scrolling and posting in the loop is reported as one change event at the end.
    EXPECT_EQ(link.events, std::vector<TDataEvent>{deDataSetChange});
    {
        TClientDataSet shortLived;
        BuildSeries(shortLived);
        link.SetDataSet(&shortLived);
    }
    // The data set went out of scope while linked and cleared the link, so the view holds no
    // dangling pointer.
    EXPECT_EQ(link.DataSet(), nullptr);
}

TEST(ClientDataSet, PositionalCopyConvertsBetweenEightBitAndWideTexts) {
    TClientDataSet older;
    older.FieldDefs().Add("ZetaName", ftString, 50);
    older.FieldDefs().Add("Flag", ftString, 1);
    older.CreateDataSet();
    AddRow(older, {QString::fromUtf8("Kniestück"), "U"});
    AddRow(older, {QVariant(), QVariant()});
    TClientDataSet current;
    current.FieldDefs().Add("ZetaName", ftWideString, 50);
    current.FieldDefs().Add("Flag", ftWideString, 1);
    current.FieldDefs().Add("Modified", ftDate);
    current.CreateDataSet();
    for (older.First(); !older.Eof(); older.Next()) {
        current.Append();
        for (int i = 0; i < older.FieldCount(); ++i)
            current.Fields(i)->SetValue(older.Fields(i)->Value());
        current.Post();
    }
    current.First();
    EXPECT_EQ(current.FieldByName("ZetaName")->AsString(), QString::fromUtf8("Kniestück"));
    // The source has two fields and the target three, so the copy loop never reaches Modified and
    // it stays null.
    EXPECT_TRUE(current.FieldByName("Modified")->IsNull());
    current.Next();
    EXPECT_TRUE(current.FieldByName("ZetaName")->IsNull());
}

TEST(ClientDataSet, MoveDataFromReplacesTheRowsSeenByClonesAndEmptiesTheSource) {
    TClientDataSet target;
    BuildSeries(target);
    target.SetOptionalParam("CHECKED_OUT", 1);
    target.SetIndexFieldNames("SeriesName");
    TClientDataSet clone;
    clone.CloneCursor(&target, true);
    TClientDataSet aside;
    // The move requires matching fields, so the definitions are copied from the target.
    aside.FieldDefs().Assign(target.FieldDefs());
    aside.CreateDataSet();
    AddRow(aside, {9, 1, "Zeta", "1.0"});
    AddRow(aside, {8, 1, "Alpha", "1.1"});
    aside.SetOptionalParam("Origin", "aside");

    target.MoveDataFrom(aside);
    EXPECT_EQ(Column(target, "SeriesID"), (Ints{8, 9}));
    // The clone has no index and shows the moved rows in stored order, while the target keeps its
    // own index and sorts Alpha before Zeta.
    EXPECT_EQ(Column(clone, "SeriesID"), (Ints{9, 8}));
    // Neither the four inserts pending in the target nor the two logged in aside survive a move
    // without the change log.
    EXPECT_EQ(target.ChangeCount(), 0);
    EXPECT_EQ(target.GetOptionalParam("Origin").toString(), "aside");
    // The optional parameters are replaced along with the rows, so a flag set on the target before
    // the move is gone.
    EXPECT_FALSE(target.GetOptionalParam("CHECKED_OUT").isValid());
    EXPECT_TRUE(aside.IsEmpty());
    EXPECT_EQ(aside.ChangeCount(), 0);
    // Changes after the move are logged as usual; undoing them keeps the moved rows.
    target.Locate("SeriesID", 8);
    target.Delete();
    target.CancelUpdates();
    EXPECT_EQ(Column(target, "SeriesID"), (Ints{8, 9}));

    // Other fields, or a closed data set, change nothing.
    TClientDataSet other;
    other.FieldDefs().Add("SeriesID", ftInteger);
    other.CreateDataSet();
    AddRow(other, {1});
    EXPECT_THROW(target.MoveDataFrom(other), EDatabaseError);
    EXPECT_EQ(Column(target, "SeriesID"), (Ints{8, 9}));
    // A refused move leaves the source its row as well, not just the target.
    EXPECT_EQ(other.RecordCount(), 1);
    TClientDataSet closed;
    EXPECT_THROW(target.MoveDataFrom(closed), EDatabaseError);
    EXPECT_EQ(target.RecordCount(), 2);
}

TEST(ClientDataSet, MoveDataFromWithChangeLogKeepsThePendingChanges) {
    TClientDataSet target;
    BuildSeries(target);
    TClientDataSet clone;
    clone.CloneCursor(&target, true);
    TClientDataSet aside;
    aside.FieldDefs().Assign(target.FieldDefs());
    aside.CreateDataSet();
    AddRow(aside, {1, 1, "Alpha", "1.0"});
    AddRow(aside, {2, 1, "Beta", "1.0"});
    AddRow(aside, {3, 1, "Gamma", "1.0"});
    aside.MergeChangeLog();
    aside.Locate("SeriesID", 2);
    aside.Edit();
    aside.FieldByName("SeriesName")->SetValue("Beta 2");
    aside.Post();
    aside.Locate("SeriesID", 3);
    aside.Delete();
    AddRow(aside, {4, 1, "Delta", "1.0"});
    ASSERT_EQ(aside.ChangeCount(), 3);

    target.MoveDataFrom(aside, true);
    // These are aside's three changes: one edit, one delete, one insert. The four inserts that
    // were pending in the target are gone.
    EXPECT_EQ(target.ChangeCount(), 3);
    EXPECT_EQ(Column(clone, "SeriesID"), (Ints{1, 2, 4}));
    EXPECT_EQ(aside.ChangeCount(), 0);
    EXPECT_TRUE(aside.IsEmpty());
    EXPECT_EQ(target.Delta().Records.size(), 3u);
    // Undoing the moved log gives back the rows as they were before the changes.
    target.CancelUpdates();
    // Row 4 was a pending insert and disappears, row 3 was a pending delete and returns, and row 2
    // gets back its name "Beta".
    EXPECT_EQ(Column(target, "SeriesID"), (Ints{1, 2, 3}));
    ASSERT_TRUE(target.Locate("SeriesID", 2));
    EXPECT_EQ(target.FieldByName("SeriesName")->AsString(), "Beta");
    EXPECT_EQ(target.ChangeCount(), 0);
}

} // namespace DBClientTest
