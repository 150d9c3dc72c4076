#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"

#include "base/declarations/MathUtil.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TFormatSettings pointSettings() { return TFormatSettings::Invariant(); }

TFormatSettings germanSettings() {
    TFormatSettings s = TFormatSettings::Invariant();
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    return s;
}

struct FormatCase {
    const char* pattern;
    long double value;
    const char* expected;
};

TEST(FloatFormat, PatternFormatsRoundHalvesAwayFromZero) {
    const FormatCase cases[] = {
        {"0.00E+0000", 1234.5L, "1.23E+0003"},
        {"0.00E+0000", 0.000123456L, "1.23E-0004"},
        {"0.00E+0000", 0.0L, "0.00E+0000"},
        {"0.0E+0000", -2.25L, "-2.3E+0000"},
        {"0.E+0000", 1234.5L, "1E+0003"},
        {"0.00", 2.675L, "2.68"},
        {"0.00", 1.005L, "1.01"},
        {"0", 2.5L, "3"},
        {"0", -2.5L, "-3"},
        {"0", 0.5L, "1"},
        {"0.##", 1.0L, "1"},
        {"0.##", 1.5L, "1.5"},
        {"#.##", 0.25L, ".25"},
        {"#,##0.00", 1234567.891L, "1,234,567.89"},
        {"#,##0", 999.5L, "1,000"},
        {"000", 7.0L, "007"},
        {"0.00", -0.001L, "0.00"},
        {"0.00;(0.00)", -1.5L, "(1.50)"},
        {"0.00;-0.00;'zero'", 0.0L, "zero"},
        {"0.0 'bar'", 3.14159L, "3.1 bar"},
        {"0.00E-00", 1234.5L, "1.23E03"},
        {"00.0E+0", 12345.0L, "12.3E+3"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Rtl::FormatFloat(QString::fromLatin1(c.pattern), c.value, pointSettings()),
                  QString::fromLatin1(c.expected))
            << c.pattern << " " << static_cast<double>(c.value);
}

TEST(FloatFormat, PatternUsesSettingsSeparators) {
    EXPECT_EQ(Rtl::FormatFloat("#,##0.00", 1234.5L, germanSettings()), "1.234,50");
    EXPECT_EQ(Rtl::FormatFloat("0.00E+0000", 1234.5L, germanSettings()), "1,23E+0003");
}

TEST(FloatFormat, SpecialValues) {
    EXPECT_EQ(Rtl::FormatFloat("0.00", std::numeric_limits<long double>::infinity(), pointSettings()), "INF");
    EXPECT_EQ(Rtl::FormatFloat("0.00", -std::numeric_limits<long double>::infinity(), pointSettings()), "-INF");
    EXPECT_EQ(Rtl::FormatFloat("0.00", std::numeric_limits<long double>::quiet_NaN(), pointSettings()), "NAN");
    // Beyond 18 integer digits a fixed pattern gives the general format.
    EXPECT_EQ(Rtl::FormatFloat("0.00", 1E25L, pointSettings()), "1E25");
}

TEST(FloatFormat, GeneralFormat) {
    const FormatCase cases[] = {
        {"", 0.0L, "0"},
        {"", 1.5L, "1.5"},
        {"", -1.5L, "-1.5"},
        {"", 100.0L, "100"},
        {"", 0.0001L, "0.0001"},
        {"", 0.00001L, "1E-5"},
        {"", 1E14L, "100000000000000"},
        {"", 1E15L, "1E15"},
        {"", 123.456L, "123.456"},
        {"", 1.0L / 3.0L, "0.333333333333333"},
        {"", 123456789012345678.0L, "1.23456789012346E17"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(Rtl::FloatToStr(c.value, pointSettings()), QString::fromLatin1(c.expected))
            << static_cast<double>(c.value);
}

TEST(FloatFormat, FixedExponentAndNumberFormats) {
    const TFormatSettings s = pointSettings();
    EXPECT_EQ(Rtl::FloatToStrF(1234.5L, ffExponent, 4, 2, s), "1.235E+03");
    EXPECT_EQ(Rtl::FloatToStrF(-0.5L, ffExponent, 3, 0, s), "-5.00E-1");
    EXPECT_EQ(Rtl::FloatToStrF(2.345L, ffFixed, 15, 2, s), "2.35");
    EXPECT_EQ(Rtl::FloatToStrF(0.25L, ffFixed, 15, 0, s), "0");
    EXPECT_EQ(Rtl::FloatToStrF(1234567.0L, ffNumber, 15, 1, s), "1,234,567.0");
}

TEST(FloatFormat, ParsingFollowsTheDecimalSeparator) {
    long double v = 0;
    EXPECT_TRUE(Rtl::TryStrToFloat(" 1.5E3 ", v, pointSettings()));
    EXPECT_EQ(v, 1500.0L);
    EXPECT_TRUE(Rtl::TryStrToFloat("-,5", v, germanSettings()));
    EXPECT_EQ(v, -0.5L);
    // A written undefined value reads as the stored undefined value itself.
    EXPECT_TRUE(Rtl::TryStrToFloat("1E4000", v, pointSettings()));
    EXPECT_TRUE(MathUtil::IsNAExact(v));
    EXPECT_TRUE(Rtl::TryStrToFloat("-1E4000", v, pointSettings()));
    EXPECT_TRUE(MathUtil::IsNAExact(-v));
    EXPECT_TRUE(Rtl::TryStrToFloat("9.999E3999", v, pointSettings()));
    EXPECT_FALSE(MathUtil::IsNA(v));
    for (const char* bad : {"", "1,5", "1.5.", "E5", "1e", "abc", "1 000", "--1"})
        EXPECT_FALSE(Rtl::TryStrToFloat(QString::fromLatin1(bad), v, pointSettings())) << bad;
    EXPECT_THROW(Rtl::StrToFloat("x", pointSettings()), EConvertError);
    try {
        Rtl::StrToFloat("x", pointSettings());
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'x' is not a valid floating point value");
    }
}

TEST(FloatFormat, EitherDecimalSeparatorReadsAsTheSameNumber) {
    long double v = 0;
    EXPECT_TRUE(Rtl::TryStrToFloatAnySeparator("1.5", v));
    EXPECT_EQ(v, 1.5L);
    EXPECT_TRUE(Rtl::TryStrToFloatAnySeparator(" -2,25E-3 ", v));
    EXPECT_EQ(v, Rtl::StrToFloat("-2.25E-3", pointSettings()));
    EXPECT_TRUE(Rtl::TryStrToFloatAnySeparator(",5", v));
    EXPECT_EQ(v, 0.5L);
    v = 7;
    for (const char* bad : {"", "1,5.0", "1.000,5", "1e", "x1", "1 5"}) {
        EXPECT_FALSE(Rtl::TryStrToFloatAnySeparator(QString::fromLatin1(bad), v)) << bad;
        EXPECT_EQ(v, 7.0L) << bad;
    }
}

TEST(FloatFormat, DecimalRecordRoundsAtGivenDecimals) {
    const TFloatRec r = Rtl::FloatToDecimal(9.995L, 18, 2);
    EXPECT_EQ(r.Digits, QByteArray("1"));
    EXPECT_EQ(r.Exponent, 2);
    EXPECT_TRUE(Rtl::FloatToDecimal(0.004L, 18, 2).Digits.isEmpty());
}

} // namespace

namespace {
TEST(FormatSettings, LocalePatternsDropTheTimeZone) {
    const TFormatSettings us = TFormatSettings::Create(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_FALSE(us.LongTimeFormat.contains(u't')) << us.LongTimeFormat.toStdString();
    EXPECT_TRUE(us.LongTimeFormat.contains(QStringLiteral("AMPM"))) << us.LongTimeFormat.toStdString();
    const TFormatSettings de = TFormatSettings::Create(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(de.DecimalSeparator, u',');
    EXPECT_EQ(de.DateSeparator, u'.');
    EXPECT_EQ(de.LongTimeFormat.trimmed(), de.LongTimeFormat);
}
} // namespace
