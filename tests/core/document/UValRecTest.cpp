#include "core/document/UValRec.h"

#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace {

// Point as decimal separator, comma for thousands, for every test of this file.
class ValRecTest : public ::testing::Test {
protected:
    void SetUp() override {
        fSaved = Rtl::FormatSettings();
        Rtl::FormatSettings().DecimalSeparator = u'.';
        Rtl::FormatSettings().ThousandSeparator = u',';
    }
    void TearDown() override { Rtl::FormatSettings() = fSaved; }

    TFormatSettings fSaved;
};

TEST_F(ValRecTest, SetValStrReadsNumberAndTruthFromTheText) {
    struct Case {
        const char* text;
        Extended number; // NA() marks "not available"
        bool truth;
    };
    const Extended na = MathUtil::NA();
    const Case cases[] = {
        {"1,234.5", 1234.5L, true}, {"1,5", 15, true},    {"abc", na, true},
        {"no", na, false},          {"", na, false},      {"0", 0, false},
        {"-2.5", -2.5L, true},      {"False", na, false}, {" 7 ", 7, true},
        {"1e3", 1000, true},        {"1e", na, true},
        // The undefined value written out is the undefined value, not the float below it.
        {"1E4000", na, true},       {"-1e4000", na, true},
    };
    for (const Case& c : cases) {
        const TValRec r = TValRec::CreateStr(QString::fromLatin1(c.text));
        SCOPED_TRACE(c.text);
        EXPECT_EQ(r.FKind, eprkString);
        EXPECT_EQ(r.FValStr, QString::fromLatin1(c.text));
        if (MathUtil::IsNA(c.number))
            EXPECT_TRUE(MathUtil::IsNAExact(r.FValFloat));
        else
            EXPECT_EQ(r.FValFloat, c.number);
        EXPECT_EQ(r.FValBool, c.truth);
    }
}

TEST_F(ValRecTest, BooleanAndNumberViewsStayInStep) {
    const TValRec t = TValRec::CreateBool(true);
    EXPECT_EQ(t.FValStr, QStringLiteral("-1"));
    EXPECT_EQ(t.FValFloat, 1);
    EXPECT_EQ(TValRec::CreateBool(false).FValStr, QStringLiteral("0"));

    const TValRec na = TValRec::CreateNum(MathUtil::NA());
    EXPECT_TRUE(na.FValStr.isEmpty());
    EXPECT_TRUE(na.FValBool); // the undefined value differs from 0

    EXPECT_FALSE(TValRec::CreateNum(1e-11L).FValBool);
    EXPECT_TRUE(TValRec::CreateNum(1e-9L).FValBool);
    EXPECT_EQ(TValRec::CreateNum(2.5L).FValStr, QStringLiteral("2.5"));
    EXPECT_EQ(TValRec::CreateNum(1.0L / 3).FValStr, QStringLiteral("0.333333333333333"));
}

TEST_F(ValRecTest, NumberTextIsTheGeneralFormatWithFifteenDigits) {
    Rtl::FormatSettings().DecimalSeparator = u',';
    for (Extended x : {0.0L, -0.0L, 1.0L, -7.0L, 123456789012345.0L, -999999999999999.0L, 1e15L,
                       1e16L, 2.5L, -0.001L, 1e-5L, 1234567.125L, 1e300L}) {
        EXPECT_EQ(TValRec::CreateNum(x).FValStr, Rtl::FloatToStr(x)) << static_cast<double>(x);
    }
    EXPECT_EQ(TValRec::CreateNum(2.5L).FValStr, QStringLiteral("2,5"));
    EXPECT_EQ(TValRec::CreateNum(-0.0L).FValStr, QStringLiteral("0"));
}

TEST_F(ValRecTest, MixedRecordKeepsItsKindAndOtherViews) {
    TValRec r;
    r.FKind = eprkMix;
    r.FValBool = true;
    r.FValFloat = 5;
    r.SetValStr(QStringLiteral("shown"));
    EXPECT_EQ(r.FKind, eprkMix);
    EXPECT_EQ(r.FValFloat, 5);
    EXPECT_TRUE(r.FValBool);
    r.SetValFloat(0);
    EXPECT_EQ(r.FValStr, QStringLiteral("shown"));
    EXPECT_TRUE(r.FValBool);
    r.SetValBool(false);
    EXPECT_EQ(r.FValFloat, 0);
    EXPECT_EQ(r.FValStr, QStringLiteral("shown"));
    EXPECT_EQ(r.FKind, eprkMix);
}

TEST_F(ValRecTest, NamesOfFunctionsOperatorsAndVariables) {
    const TValRec f = TValRec::CreateFunc(QStringLiteral("max"), 2);
    EXPECT_EQ(f.FKind, eprkFunction);
    EXPECT_EQ(f.FParamCount, 2);
    EXPECT_EQ(f.GetValFunc(), QStringLiteral("max"));
    EXPECT_TRUE(f.GetValOp().isEmpty());
    EXPECT_EQ(TValRec::CreateOp(QStringLiteral("+"), 2).GetValOp(), QStringLiteral("+"));
    EXPECT_EQ(TValRec::CreateVar(QStringLiteral("x")).GetValVar(), QStringLiteral("x"));
}

TEST_F(ValRecTest, MessagesAreReadOnlyByTheirOwnKind) {
    TValRec r = TValRec::CreateNum(1);
    r.SetWarningStr(QStringLiteral("w"));
    EXPECT_EQ(r.GetWarningStr(), QStringLiteral("w"));
    EXPECT_TRUE(r.GetErrorStr().isEmpty());
    EXPECT_TRUE(r.GetHintStr().isEmpty());
    r.SetErrorStr(QStringLiteral("e"));
    EXPECT_EQ(r.GetErrorStr(), QStringLiteral("e"));
    EXPECT_TRUE(r.GetWarningStr().isEmpty());

    const TValRec error = TValRec::CreateError(QStringLiteral("bad"));
    EXPECT_EQ(error.GetErrorStr(), QStringLiteral("bad"));
    EXPECT_TRUE(MathUtil::IsNA(error.FValFloat));
    EXPECT_TRUE(error.FValStr.isEmpty());
}

TEST_F(ValRecTest, GetValIntRoundsHalfToEvenAndRefusesTheUndefinedValue) {
    EXPECT_EQ(TValRec::CreateNum(2.5L).GetValInt(), 2);
    EXPECT_EQ(TValRec::CreateNum(3.5L).GetValInt(), 4);
    EXPECT_EQ(TValRec::CreateNum(-2.5L).GetValInt(), -2);
    EXPECT_EQ(TValRec::CreateNum(1e15L).GetValInt(), 1000000000000000LL);
    EXPECT_THROW(TValRec::CreateNum(MathUtil::NA()).GetValInt(), EInvalidOp);
    EXPECT_THROW(TValRec::CreateNum(1e19L).GetValInt(), EInvalidOp);
}

TEST_F(ValRecTest, VariantByKind) {
    EXPECT_EQ(TValRec::CreateStr(QStringLiteral("a")).GetValVariant(),
              QVariant(QStringLiteral("a")));
    EXPECT_EQ(TValRec::CreateNum(2.5L).GetValVariant(), QVariant(2.5));
    EXPECT_EQ(TValRec::CreateBool(true).GetValVariant(), QVariant(true));
    EXPECT_FALSE(TValRec::CreateDateTime(45000).GetValVariant().isValid());
}

TEST_F(ValRecTest, ComparisonsFollowTheKindsOfBothSides) {
    const TValRec text5 = TValRec::CreateStr(QStringLiteral("5.0"));
    const TValRec num5 = TValRec::CreateNum(5);
    // Numbers decide EQ, but NE of a text compares the texts.
    EXPECT_TRUE(text5.EQ(num5));
    EXPECT_TRUE(text5.NE(num5));
    EXPECT_FALSE(num5.NE(TValRec::CreateNum(5 + 1e-12L)));
    EXPECT_TRUE(num5.EQ(TValRec::CreateNum(5 + 1e-12L)));
    EXPECT_TRUE(num5.LT(TValRec::CreateNum(6)));
    EXPECT_TRUE(num5.LTE(TValRec::CreateNum(5)));
    EXPECT_TRUE(num5.GTE(TValRec::CreateNum(5)));
    EXPECT_FALSE(num5.GT(TValRec::CreateNum(5)));
    // The undefined value equals only itself.
    const TValRec na = TValRec::CreateNum(MathUtil::NA());
    EXPECT_TRUE(na.EQ(TValRec::CreateNum(MathUtil::NA())));
    EXPECT_FALSE(na.EQ(num5));
    // Truth views when either side is Boolean: false < true.
    EXPECT_TRUE(TValRec::CreateBool(false).LT(TValRec::CreateBool(true)));
    EXPECT_TRUE(TValRec::CreateBool(true).EQ(TValRec::CreateStr(QStringLiteral("yes"))));
    // Texts exactly, letter case counting.
    EXPECT_FALSE(
        TValRec::CreateStr(QStringLiteral("a")).EQ(TValRec::CreateStr(QStringLiteral("A"))));
    EXPECT_TRUE(
        TValRec::CreateStr(QStringLiteral("B")).LT(TValRec::CreateStr(QStringLiteral("a"))));
}

TEST_F(ValRecTest, DateTimesCompareByTheirTexts) {
    TValRec a;
    a.SetValDateTime(Rtl::EncodeDate(2024, 1, 10));
    TValRec b;
    b.SetValDateTime(Rtl::EncodeDate(2024, 1, 10));
    EXPECT_EQ(a.FKind, eprkDateTime);
    EXPECT_EQ(a.FValStr, Rtl::DateToStr(Rtl::EncodeDate(2024, 1, 10)));
    EXPECT_TRUE(a.EQ(b));
    TValRec withTime;
    withTime.SetValDateTime(Rtl::EncodeDate(2024, 1, 10) + 0.5);
    EXPECT_EQ(withTime.FValStr, Rtl::DateTimeToStr(Rtl::EncodeDate(2024, 1, 10) + 0.5));
    EXPECT_FALSE(a.EQ(withTime));
}

TEST_F(ValRecTest, FormatUsesDisplayDigitsOrPatterns) {
    TValRec r = TValRec::CreateNum(1234.567L);
    EXPECT_EQ(r.Format(QStringLiteral("0.00")), QStringLiteral("1234.57"));
    const QString fq3 = r.Format(QStringLiteral("FQ3"));
    EXPECT_EQ(fq3, r.Format(QStringLiteral("fq3")));
    EXPECT_NE(fq3, r.Format(QStringLiteral("fq5")));
    r.FormatValStr(QStringLiteral("fq3"));
    EXPECT_EQ(r.FValStr, fq3);
    EXPECT_EQ(r.FValFloat, 1230);
    // "fq" without a digit count means 5 digits.
    EXPECT_EQ(TValRec::CreateNum(1234.567L).Format(QStringLiteral("fqx")),
              TValRec::CreateNum(1234.567L).Format(QStringLiteral("fq5")));
    // A text keeps its text.
    EXPECT_EQ(TValRec::CreateStr(QStringLiteral("abc")).Format(QStringLiteral("0.00")),
              QStringLiteral("abc"));
    // The undefined value is never written out as a number.
    EXPECT_TRUE(TValRec::CreateNum(MathUtil::NA()).Format(QStringLiteral("0.00")).isEmpty());
    EXPECT_TRUE(TValRec::CreateNum(MathUtil::NA()).Format(QStringLiteral("fq3")).isEmpty());
}

TEST_F(ValRecTest, DateTimeRecordsFormatTheirDate) {
    const TDateTime day = Rtl::EncodeDate(2023, 5, 17);
    EXPECT_EQ(TValRec::CreateDateTime(day).Format(QStringLiteral("yyyy-mm-dd")),
              QStringLiteral("2023-05-17"));
    TValRec r;
    r.SetValDateTime(day);
    EXPECT_EQ(r.Format(QStringLiteral("dd.mm.yyyy")), QStringLiteral("17.05.2023"));
}

} // namespace
