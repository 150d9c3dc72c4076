#include "base/controls/YRKExtCtrlsDataSet.h"
#include "base/rtl/Exceptions.h"

#include <QObject>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKExtCtrlsDataSetTest {

namespace {

void AddRow(TClientDataSet& ds, const QVariantList& values) {
    ds.Append();
    for (int i = 0; i < values.size(); ++i)
        ds.Fields(i)->SetValue(values[i]);
    ds.Post();
}

// Nominal diameters as the valve database keeps them.
void BuildDN(TClientDataSet& ds) {
    ds.SetName("FAVDNTable");
    ds.FieldDefs().Add("NominalDiameterId", ftInteger);
    ds.FieldDefs().Add("DNName", ftString, 50);
    ds.FieldDefs().Add("DNValue", ftFloat);
    ds.IndexDefs().Add("ByValue", "DNValue", {ixDescending});
    ds.CreateDataSet();
    AddRow(ds, {1, "DN 25", 25.0});
    AddRow(ds, {2, "DN 50", 50.0});
    AddRow(ds, {3, "dn 80", 80.0});
    AddRow(ds, {4, "DN 100", 100.0});
}

QStringList Names(TClientDataSet& ds) {
    QStringList names;
    for (ds.First(); !ds.Eof(); ds.Next())
        names << ds.FieldByName("DNName")->AsString();
    return names;
}

TEST(YRKClientDataSet, AssignCopiesLayoutIndexesRowsAndLogSetting) {
    TClientDataSet source;
    BuildDN(source);
    source.SetLogChanges(false);
    TYRKClientDataSet copy;
    copy.Assign(&source);
    ASSERT_TRUE(copy.Active());
    EXPECT_FALSE(copy.LogChanges());
    EXPECT_EQ(copy.FieldDefs().Count(), 3);
    EXPECT_EQ(Names(copy), (QStringList{"DN 25", "DN 50", "dn 80", "DN 100"}));
    copy.SetIndexName("ByValue");
    copy.First();
    EXPECT_EQ(copy.FieldByName("DNName")->AsString(), "DN 100");

    // The copy is independent of its source.
    copy.Edit();
    copy.FieldByName("DNName")->SetValue("changed");
    copy.Post();
    source.First();
    EXPECT_EQ(source.FieldByName("DNName")->AsString(), "DN 25");
    EXPECT_EQ(source.RecordCount(), 4);
}

TEST(YRKClientDataSet, AssignOfAClosedSourceClosesAndOfAnotherObjectRaises) {
    TClientDataSet closed;
    TYRKClientDataSet copy;
    BuildDN(copy);
    copy.Assign(&closed);
    EXPECT_FALSE(copy.Active());

    QObject other;
    EXPECT_THROW(copy.Assign(&other), EConvertError);
    EXPECT_THROW(copy.Assign(nullptr), EConvertError);
}

TEST(YRKClientDataSet, CopyFieldsTakesTheStructureOnly) {
    TClientDataSet source;
    BuildDN(source);
    TYRKClientDataSet copy;
    copy.CopyFields(source, true);
    ASSERT_TRUE(copy.Active());
    EXPECT_EQ(copy.RecordCount(), 0);
    EXPECT_TRUE(copy.LogChanges());
    EXPECT_NE(copy.FieldByName("DNValue"), nullptr);
    EXPECT_EQ(copy.IndexDefs().Count(), 1);

    TClientDataSet closed;
    copy.CopyFields(closed, true);
    EXPECT_FALSE(copy.Active());
}

TEST(YRKClientDataSet, CopyFromCopiesEveryVisibleRecordAndKeepsTheSourcePosition) {
    TClientDataSet source;
    BuildDN(source);
    source.Locate("NominalDiameterId", 3);
    TYRKClientDataSet copy;
    copy.CopyFrom(source, false);
    EXPECT_EQ(Names(copy), (QStringList{"DN 25", "DN 50", "dn 80", "DN 100"}));
    EXPECT_EQ(copy.ChangeCount(), 0);
    EXPECT_EQ(source.FieldByName("NominalDiameterId")->AsInteger(), 3);
    EXPECT_FALSE(source.ControlsDisabled());
    EXPECT_FALSE(copy.ControlsDisabled());

    TYRKClientDataSet logged;
    logged.CopyFrom(source, true);
    EXPECT_EQ(logged.ChangeCount(), 4);
}

TEST(YRKClientDataSet, CopyFromStopsAtARecordThatCannotBePostedAndPassesTheErrorOn) {
    TClientDataSet source;
    BuildDN(source);
    source.Last();
    TYRKClientDataSet copy;
    int posts = 0;
    copy.BeforePost = [&posts](TDataSet& d) {
        if (d.FieldByName("NominalDiameterId")->AsInteger() == 3) throw EAbort();
        ++posts;
    };
    EXPECT_THROW(copy.CopyFrom(source, false), EAbort);
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(copy.State(), dsBrowse);
    EXPECT_EQ(copy.RecordCount(), 2);
    EXPECT_EQ(source.FieldByName("NominalDiameterId")->AsInteger(), 4);
    EXPECT_FALSE(source.ControlsDisabled());
    EXPECT_FALSE(copy.ControlsDisabled());
}

TEST(YRKClientDataSet, LocateViaFilterFindsTheEarliestMatchInTheCurrentOrder) {
    TYRKClientDataSet ds;
    BuildDN(ds);
    int before = 0, after = 0;
    ds.BeforeScroll = [&before](TDataSet&) { ++before; };
    ds.AfterScroll = [&after](TDataSet&) { ++after; };

    struct Case {
        const char* filter;
        bool caseSensitive;
        int expectedId; // 0: not found
    };
    const Case cases[] = {
        {"DNName = 'DN 80'", false, 3}, {"DNName = 'DN 80'", true, 0},
        {"DNName = 'dn 80'", true, 3},  {"DNValue > 30", false, 2},
        {"DNValue > 500", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        ds.First();
        before = after = 0;
        EXPECT_EQ(ds.LocateViaFilter(c.filter, c.caseSensitive), c.expectedId != 0);
        EXPECT_EQ(before, 1);
        EXPECT_EQ(after, c.expectedId != 0 ? 1 : 0);
        EXPECT_EQ(ds.FieldByName("NominalDiameterId")->AsInteger(),
                  c.expectedId ? c.expectedId : 1);
    }

    // In the current order, and the data set's own filter is left alone.
    ds.SetIndexName("ByValue");
    EXPECT_TRUE(ds.LocateViaFilter("DNValue > 30", false));
    EXPECT_EQ(ds.FieldByName("NominalDiameterId")->AsInteger(), 4);
    EXPECT_FALSE(ds.Filtered());
    EXPECT_EQ(ds.RecordCount(), 4);

    // A record being edited is posted before searching.
    ds.First();
    ds.Edit();
    ds.FieldByName("DNName")->SetValue("DN 125");
    EXPECT_TRUE(ds.LocateViaFilter("DNName = 'dn 125'", false));
    EXPECT_EQ(ds.State(), dsBrowse);

    EXPECT_THROW(ds.LocateViaFilter("DNName = ", false), EDatabaseError);
}

} // namespace

} // namespace YRKExtCtrlsDataSetTest
