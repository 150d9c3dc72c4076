#include "base/declarations/MathUtil.h"
#include "base/rtl/DBClient.h"
#include "base/rtl/FormatSettings.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// One row of every stored type, opened in edit state.
struct TypedTable {
    TClientDataSet ds;
    TypedTable() {
        ds.SetName("Typed");
        ds.FieldDefs().Add("Small", ftSmallint);
        ds.FieldDefs().Add("Int", ftInteger);
        ds.FieldDefs().Add("Value", ftFloat);
        ds.FieldDefs().Add("Flag", ftBoolean);
        ds.FieldDefs().Add("Day", ftDate);
        ds.FieldDefs().Add("Ansi", ftString, 5);
        ds.FieldDefs().Add("Wide", ftWideString, 5);
        ds.CreateDataSet();
        ds.Append();
    }
    TField* F(const char* name) { return ds.FieldByName(name); }
};

} // namespace

TEST(DBField, NullFieldsReadAsZeroEmptyAndFalse) {
    TypedTable t;
    for (TField* f : t.ds.AllFields()) {
        EXPECT_TRUE(f->IsNull()) << f->FieldName().toStdString();
        EXPECT_EQ(f->AsString(), "");
        EXPECT_EQ(f->AsInteger(), 0);
        EXPECT_FALSE(f->AsBoolean());
        EXPECT_FALSE(f->Value().isValid());
    }
    EXPECT_TRUE(MathUtil::IsNA(MathUtil::GetDBExtValue(*t.F("Value"))));
    EXPECT_EQ(MathUtil::GetDBExtValue(*t.F("Value"), true), 0);
}

TEST(DBField, ConversionsFollowTheFieldType) {
    Rtl::FormatSettings() = TFormatSettings::Invariant();
    TypedTable t;
    t.F("Small")->SetAsFloat(2.5); // halves to even
    EXPECT_EQ(t.F("Small")->AsInteger(), 2);
    t.F("Int")->SetAsString("42");
    EXPECT_EQ(t.F("Int")->Value(), QVariant(42));
    t.F("Value")->SetAsString("15.9");
    EXPECT_EQ(t.F("Value")->AsFloat(), 15.9);
    EXPECT_EQ(MathUtil::GetDBExtValue(*t.F("Value")), Extended(15.9));
    t.F("Flag")->SetAsInteger(1);
    EXPECT_EQ(t.F("Flag")->AsString(), "True");
    t.F("Day")->SetValue(QDate(2024, 2, 29));
    EXPECT_EQ(t.F("Day")->AsDateTime(), QDate(1899, 12, 30).daysTo(QDate(2024, 2, 29)));
    t.F("Day")->SetAsDateTime(45351.75); // the time is dropped
    EXPECT_EQ(t.F("Day")->Value(), QVariant(QDate(2024, 2, 29)));
    t.F("Ansi")->SetAsString("abcdefgh"); // cut to the size
    EXPECT_EQ(t.F("Ansi")->AsString(), "abcde");
    t.F("Ansi")->SetAsString(QString::fromUtf8("€Ωä")); // Ω is not in Windows-1252
    EXPECT_EQ(t.F("Ansi")->AsString(), QString::fromUtf8("€?ä"));
    t.F("Wide")->SetAsString(QString::fromUtf8("€Ωä"));
    EXPECT_EQ(t.F("Wide")->AsString(), QString::fromUtf8("€Ωä"));
    t.F("Ansi")->SetAsString("");
    t.F("Int")->SetAsString(""); // an empty text makes a number null
    EXPECT_TRUE(t.F("Int")->IsNull());
    EXPECT_FALSE(t.F("Ansi")->IsNull());
    Rtl::ResetFormatSettings();
}

TEST(DBField, BadValuesRaiseAndLeaveTheField) {
    TypedTable t;
    t.F("Small")->SetAsInteger(7);
    EXPECT_THROW(t.F("Small")->SetAsInteger(40000), EDatabaseError);
    EXPECT_THROW(t.F("Int")->SetAsString("12a"), EConvertError);
    EXPECT_THROW(t.F("Flag")->SetAsString("maybe"), EConvertError);
    EXPECT_THROW(t.F("Day")->SetAsFloat(1e9), EDatabaseError);
    EXPECT_EQ(t.F("Small")->AsInteger(), 7);
    t.F("Wide")->SetAsString("abc");
    EXPECT_THROW(t.F("Wide")->AsExtended(), EConvertError);
    EXPECT_TRUE(MathUtil::IsNA(MathUtil::GetDBExtValue(*t.F("Wide")))); // never raises
}

TEST(DBField, WritingNeedsEditStateAndReadingAnOpenDataSet) {
    TypedTable t;
    t.F("Int")->SetAsInteger(1);
    t.ds.Post();
    EXPECT_THROW(t.F("Int")->SetAsInteger(2), EDatabaseError);
    EXPECT_EQ(t.F("Int")->AsInteger(), 1);
    t.ds.Close();
    EXPECT_THROW(t.F("Int")->AsInteger(), EDatabaseError);
    EXPECT_TRUE(MathUtil::IsNA(MathUtil::GetDBExtValue(*t.F("Int"))));
}

TEST(DBField, FieldsAreFoundByNameIgnoringCase) {
    TypedTable t;
    EXPECT_EQ(t.ds.FindField("ansi"), t.ds.Fields(5));
    EXPECT_EQ(t.ds.FieldByName("VALUE")->Index(), 2);
    EXPECT_EQ(t.ds.FindField("nope"), nullptr);
    EXPECT_THROW(t.ds.FieldByName("nope"), EDatabaseError);
    EXPECT_THROW(t.ds.Fields(7), EDatabaseError);
    EXPECT_EQ(t.ds.GetFieldList("int; flag").size(), 2u);
}

TEST(DBFieldDefs, RefuseBadDefinitions) {
    TFieldDefs defs;
    defs.Add("A", ftInteger);
    EXPECT_THROW(defs.Add("a", ftFloat), EDatabaseError);
    EXPECT_THROW(defs.Add("", ftFloat), EDatabaseError);
    EXPECT_THROW(defs.Add("S", ftString), EDatabaseError);     // needs a size
    EXPECT_THROW(defs.Add("I", ftInteger, 4), EDatabaseError); // takes none
    EXPECT_THROW(defs.Add("U", ftUnknown), EDatabaseError);
    EXPECT_EQ(defs.Count(), 1);
}
