#include "base/rtl/DBCommon.h"
#include "base/rtl/DBClient.h"

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace DBCommonTest {

namespace {

// Rows numbered by Id; each column null where the row gives no value.
struct FilterTable {
    TClientDataSet ds;
    FilterTable() {
        ds.SetName("Rows");
        ds.FieldDefs().Add("Id", ftInteger);
        ds.FieldDefs().Add("LanguageNo", ftInteger);
        ds.FieldDefs().Add("V", ftSmallint);
        ds.FieldDefs().Add("SeriesID", ftInteger);
        ds.FieldDefs().Add("VValveClass", ftInteger);
        ds.FieldDefs().Add("ZGroupID", ftInteger);
        ds.FieldDefs().Add("ZValueID", ftInteger);
        ds.FieldDefs().Add("PNValue", ftFloat);
        ds.FieldDefs().Add("Name", ftWideString, 40);
        ds.FieldDefs().Add("Ylog", ftBoolean);
        ds.CreateDataSet();
        const QVariant null;
        const QVariantList rows[] = {
            // Id, LanguageNo, V, SeriesID, VValveClass, ZGroupID, ZValueID, PNValue, Name, Ylog
            {1, -1, 5, 2, 3, 1, 2, 15.9, "Kugelhahn", true},
            {2, 3, null, 2, null, 1, 1, 15.91, "O'Brien", false},
            {3, 2, 0, 2, 4, 2, 2, 16.0, "o'brien", null},
            {4, 3, 7, 1, 3, 1, 2, null, "O''Brien", true},
            {5, null, null, 2, 3, 2, 1, -1.0, "Klappe", false},
        };
        for (const QVariantList& row : rows) {
            ds.Append();
            for (int i = 0; i < row.size(); ++i)
                ds.Fields(i)->SetValue(row[i]);
            ds.Post();
        }
    }
    // The ids of the visible rows in their order.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (ds.First(); !ds.Eof(); ds.Next())
            ids.push_back(ds.FieldByName("Id")->AsInteger());
        return ids;
    }
    std::vector<int> Filtered(const QString& filter, TFilterOptions options = {}) {
        ds.SetFilterOptions(options);
        ds.SetFilter(filter);
        ds.SetFiltered(true);
        return Ids();
    }
};

using Ids = std::vector<int>;

QString ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(FilterExpression, TheFiltersOfTheDatabasesSelectTheirRows) {
    const struct {
        const char* filter;
        Ids ids;
    } cases[] = {
        {"(LanguageNo = -1) or (LanguageNo = 3)", {1, 2, 4}},
        {"not (V=Null)", {1, 3, 4}},
        {"(SeriesID = 2) and ((VValveClass = 3) or (VValveClass = Null))", {1, 2, 5}},
        {"(ZGroupID=1)and(ZValueID=2)", {1, 4}},
        {"PNValue > 15.90", {2, 3}},
        {"PNValue >= 15.9", {1, 2, 3}},
        {"LanguageNo <> 3", {1, 3}}, // a null value compares as false
        {"V is null", {2, 5}},
        {"[VValveClass] IS NOT NULL AND Ylog = 1", {1, 4}},
        {"Ylog = 'true'", {1, 4}},
        {"SeriesID = '2' and PNValue < 0", {5}},
        {"Name = 'kugelhahn'", {}},
        {"Name > 'K'", {1, 2, 3, 4, 5}},
        {"Name < 'L' and Name >= 'Kl'", {1, 5}},
        {"V = 5 or V = 7", {1, 4}},
        {"1 = 1", {1, 2, 3, 4, 5}},
        {"Null = V", {2, 5}},
    };
    FilterTable t;
    for (const auto& c : cases)
        EXPECT_EQ(t.Filtered(c.filter), c.ids) << c.filter;
    EXPECT_EQ(t.Filtered("Name = 'kugelhahn'", {foCaseInsensitive}), Ids{1});
    t.ds.SetFiltered(false);
    EXPECT_EQ(t.Ids(), (Ids{1, 2, 3, 4, 5}));
}

TEST(FilterExpression, BooleanFieldsStandAloneAndNumericFieldsMultiply) {
    const struct {
        const char* filter;
        Ids ids;
    } cases[] = {
        // A null Boolean is not true, and "not" of it is true.
        {"Ylog", {1, 4}},
        {"not Ylog", {2, 3, 5}},
        {"(SeriesID = 2) and Ylog", {1}},
        {"(Ylog) or (V = 0)", {1, 3, 4}},
        // A null factor makes the product null: the comparison is false.
        {"V * PNValue > 0", {1}},
        {"V * PNValue >= 0", {1, 3}},
        {"2 * V = 10", {1}},
        {"SeriesID * ZGroupID * ZValueID = 4", {1, 5}},
        {"PNValue * -1 > 0", {5}},
        {"ZValueID = ZGroupID * 2", {1, 4}},
    };
    FilterTable t;
    for (const auto& c : cases)
        EXPECT_EQ(t.Filtered(c.filter), c.ids) << c.filter;
    for (const char* bad : {"Name * V > 0", "Id * 'a' = 1", "Id Ylog"})
        EXPECT_NE(ErrorOf([&] { t.Filtered(bad); }), "<no error>") << bad;
}

TEST(FilterExpression, ATextMadeALiteralMatchesOnlyItself) {
    FilterTable t;
    EXPECT_EQ(DBCommon::FilterLiteral("O'Brien"), "'O''Brien'");
    EXPECT_EQ(t.Filtered("Name = " + DBCommon::FilterLiteral("O'Brien")), Ids{2});
    EXPECT_EQ(t.Filtered("Name = " + DBCommon::FilterLiteral("O''Brien")), Ids{4});
    EXPECT_EQ(t.Filtered("Name = " + DBCommon::FilterLiteral("O'Brien"), {foCaseInsensitive}),
              (Ids{2, 3}));
    // A name that tries to close the literal stays a name.
    EXPECT_EQ(t.Filtered("Name = " + DBCommon::FilterLiteral("x' or '1'='1")), Ids{});
    EXPECT_EQ(t.Filtered("Name = " + DBCommon::FilterLiteral("Kugel*")), Ids{});
}

TEST(FilterExpression, BadExpressionsRaiseAClearErrorAndKeepThePreviousFilter) {
    FilterTable t;
    EXPECT_EQ(t.Filtered("SeriesID = 1"), Ids{4});
    const struct {
        const char* filter;
        const char* message;
    } cases[] = {
        {"Nope = 1", "unknown field 'Nope'"},
        {"(SeriesID = 1", "syntax error at position 14: ')' expected, the end found"},
        {"SeriesID = 1)", "syntax error at position 13: end of the expression expected, ')' found"},
        {"SeriesID 1", "syntax error at position 10: a comparison operator expected, '1' found"},
        {"SeriesID = and",
         "syntax error at position 12: a field name or a value expected, 'and' found"},
        {"Name = 'open", "the text starting at position 8 has no closing quote"},
        {"Name = 3", "3 cannot be compared with field 'Name'"},
        {"SeriesID = 'two'", "'two' cannot be compared with field 'SeriesID'"},
        {"SeriesID = Name", "fields 'SeriesID' and 'Name' cannot be compared"},
        {"V > Null", "Null can only be compared with = or <>"},
        {"SeriesID = 1 ; drop", "unexpected character ';' at position 14"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { t.ds.SetFilter(c.filter); }),
                  QString("Filter expression \"%1\": %2").arg(c.filter, c.message))
            << c.filter;
        EXPECT_EQ(t.ds.Filter(), "SeriesID = 1");
        EXPECT_EQ(t.Ids(), Ids{4});
    }
    // A filter set while switched off is checked when it is switched on.
    t.ds.SetFiltered(false);
    t.ds.SetFilter("Nope = 1");
    EXPECT_THROW(t.ds.SetFiltered(true), EDatabaseError);
    EXPECT_FALSE(t.ds.Filtered());
    EXPECT_EQ(t.ds.RecordCount(), 5);
}

TEST(FilterExpression, APostedRowThatNoLongerMatchesLeavesTheView) {
    FilterTable t;
    EXPECT_EQ(t.Filtered("SeriesID = 2"), (Ids{1, 2, 3, 5}));
    t.ds.Locate("Id", 2);
    t.ds.Edit();
    t.ds.FieldByName("SeriesID")->SetAsInteger(1);
    t.ds.Post();
    EXPECT_EQ(t.ds.FieldByName("Id")->AsInteger(), 3); // the next row became the current one
    EXPECT_EQ(t.Ids(), (Ids{1, 3, 5}));
    t.ds.Append();
    t.ds.FieldByName("Id")->SetAsInteger(6);
    t.ds.Post(); // not matching: appended but not visible
    EXPECT_EQ(t.Ids(), (Ids{1, 3, 5}));
    t.ds.SetFiltered(false);
    EXPECT_EQ(t.Ids(), (Ids{1, 2, 3, 4, 5, 6}));
}

TEST(FilterExpression, LikeMatchesPatternsOfTextFields) {
    const struct {
        const char* filter;
        TFilterOptions options;
        Ids ids;
    } cases[] = {
        {"Name like 'K%'", {}, {1, 5}},
        {"(Name) like ('k%')", {foCaseInsensitive}, {1, 5}},
        {"(Name) like ('k%')", {}, {}},
        {"((Name) like ('%a%')) and ((Name) like ('%e%'))", {}, {1, 5}},
        {"((Name) like ('%a%')) and ((Name) like ('%pp%'))", {}, {5}},
        {"Name like '%''%'", {}, {2, 3, 4}},
        {"Name like 'O''Brie_'", {}, {2}},
        {"Name like 'Klappe'", {}, {5}},
        {"not (Name like '%n')", {}, {5}},
    };
    FilterTable t;
    for (const auto& c : cases)
        EXPECT_EQ(t.Filtered(c.filter, c.options), c.ids) << c.filter;
    // Only a text field is matched, and only against a text.
    EXPECT_NE(ErrorOf([&] { t.Filtered("Id like '1%'"); }), QStringLiteral("<no error>"));
    EXPECT_NE(ErrorOf([&] { t.Filtered("Name like Name"); }), QStringLiteral("<no error>"));
    // A text with a lone apostrophe does not parse.
    EXPECT_NE(ErrorOf([&] { t.Filtered("(Name) like ('d'%')"); }), QStringLiteral("<no error>"));
}

} // namespace DBCommonTest
