/*
 * Pins down the text made from a number by the digit rules of a format object, and how those rules
 * behave when they are set. The fixture fixes the process-wide separators and prepares a format
 * with six significant digits and an exponent step of three; its tests change single rules and
 * compare the text of FQFormatExt. The NumFormatObject tests build their own formats and look at
 * limits, change notifications, copying, published properties and the range check. They run with
 * the separators in force at the time, so an expected text with a decimal point has to ask for it.
 */
#include "base/controls/Fluvon.Controls.NumFormat.h"
#include "base/declarations/BasicDecl.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/FormatSettings.h"

#include <QMetaClassInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Fluvon::Controls::NumFormat;

namespace {

// Point as decimal and comma as thousands separator, whatever the machine's locale.
class NumFormat : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings are global to the process, so they are saved before the first change and
        // put back in TearDown, or later tests would inherit these separators.
        fSaved = Rtl::FormatSettings();
        Rtl::FormatSettings().DecimalSeparator = u'.';
        Rtl::FormatSettings().ThousandSeparator = u',';
        TNumFormatUtils::InitDisplayFormat(fFormat, 6, BasicDecl::CExpStep);
    }
    void TearDown() override { Rtl::FormatSettings() = fSaved; }

    TFormatSettings fSaved;
    TDisplayNumFormat fFormat;
};

TEST_F(NumFormat, InitDisplayFormatSetsTheStandardRules) {
    EXPECT_EQ(fFormat.MaxPosFloatDigits(), 6);
    EXPECT_EQ(fFormat.MaxNegFloatDigits(), 3);
    EXPECT_EQ(fFormat.MinDigits(), 1);
    EXPECT_EQ(fFormat.MaxDigits(), 9);
    EXPECT_EQ(fFormat.SignificantDigits(), 6);
    EXPECT_EQ(fFormat.ExpStep(), 3);
    EXPECT_TRUE(fFormat.ThousandSeparator());
    EXPECT_EQ(fFormat.NumberFormat(), nfScientific);
}

TEST_F(NumFormat, ScientificFormatShowsDecimalOrEngineeringText) {
    const struct {
        Extended value;
        const char* text;
    } cases[] = {
        {1234.5678L, "1,234.57"},
        {0.0123L, "0.0123"},
        {0.000123456L, "123.456 E-6"},
        {0.001L, "1.0 E-3"},
        {999999.9L, "1.0 E6"},
        {123456, "123,456.0"},
        {0, "0.0"},
        {-2.5E7L, "-25.0 E6"},
        {1000, "1,000.0"},
        {999999.4L, "999,999.0"},
        {1E6L, "1.0 E6"},
        {1.5E-7L, "150.0 E-9"},
        {-0.000123456L, "-123.456 E-6"},
        {1E99L, "1.0 E99"},
        {1E-99L, "1.0 E-99"},
        {1E-101L, "0.0"},
        {1E-98L, "10.0 E-99"},
    };
    // The value is rounded before the notation is chosen: 999999.9 at six digits becomes 1000000
    // and turns to 1.0 E6, while 999999.4 stays decimal. Engineering exponents are multiples of
    // the step, so 1E-98 goes down to -99 and reads 10.0 E-99.
    for (const auto& c : cases)
        EXPECT_EQ(FQFormatExt(fFormat, c.value), QString::fromUtf8(c.text))
            << static_cast<double>(c.value);
}

TEST_F(NumFormat, ExponentWindowBoundsAreExclusive) {
    // Exponents -2..5 stay decimal, -3 and 6 switch to engineering text.
    EXPECT_EQ(FQFormatExt(fFormat, 0.01L), "0.01");
    // 0.00999 is 9.99 times ten to the -3, just outside the window, while 0.01 with exponent -2 is
    // inside.
    EXPECT_EQ(FQFormatExt(fFormat, 0.00999L), "9.99 E-3");
    EXPECT_EQ(FQFormatExt(fFormat, 999999), "999,999.0");
    EXPECT_EQ(FQFormatExt(fFormat, 1000000), "1.0 E6");
    EXPECT_EQ(FQFormatExt(fFormat, 12345678), "12.3457 E6");
}

TEST_F(NumFormat, ExponentStepOneWritesEveryExponent) {
    fFormat.SetExpStep(1);
    EXPECT_EQ(FQFormatExt(fFormat, 0.000123456L), "1.23456 E-4");
    EXPECT_EQ(FQFormatExt(fFormat, -2.5E7L), "-2.5 E7");
}

TEST_F(NumFormat, UnavailableAndOutOfRangeValuesGiveEmptyText) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    for (Extended v : {MathUtil::NA(), inf, -inf, std::numeric_limits<Extended>::quiet_NaN()})
        EXPECT_EQ(FQFormatExt(fFormat, v), "");
    const Extended limit = 9.999999999999999E99L;
    // The limit itself still counts as in range. Six digits round it up to 1E100, and the step of
    // three writes that as 10.0 E99; the next larger Extended gives empty text.
    EXPECT_EQ(FQFormatExt(fFormat, limit), "10.0 E99");
    EXPECT_EQ(FQFormatExt(fFormat, std::nextafter(limit, inf)), "");
    EXPECT_EQ(FQFormatExt(fFormat, -std::nextafter(limit, inf)), "");
    fFormat.SetNumberFormat(nfInteger);
    EXPECT_EQ(FQFormatExt(fFormat, MathUtil::NA()), "");
}

TEST_F(NumFormat, FloatFormatAlwaysWritesDecimalText) {
    fFormat.SetNumberFormat(nfFloat);
    EXPECT_EQ(FQFormatExt(fFormat, 0.000123456L), "0.000123456");
    // Six significant digits turn 12345678 into 12345700, and the minimum of one digit adds the
    // final zero.
    EXPECT_EQ(FQFormatExt(fFormat, 12345678), "12,345,700.0");
    EXPECT_EQ(FQFormatExt(fFormat, 0), "0.0");
    EXPECT_EQ(FQFormatExt(fFormat, 1E-120L), "0.0");
}

TEST_F(NumFormat, IntegerFormatLimitsAndGroupsDigits) {
    fFormat.SetNumberFormat(nfInteger);
    // Zero switches the rounding to significant digits off; with six, 2147483647 would lose its
    // last digits.
    fFormat.SetSignificantDigits(0);
    const struct {
        Extended value;
        const char* text;
    } cases[] = {
        {3E9L, "2,147,483,647"},
        {-3E9L, "-2,147,483,647"},
        {2.5L, "2"},
        {3.5L, "4"},
        {1234, "1,234"},
        {-1234, "-1,234"},
        {-123, "-123"},
        {-123456, "-123,456"},
        {0, "0"},
        {999, "999"},
        {-0.4L, "0"},
    };
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4. Values beyond the range stop at plus
    // or minus 2147483647, and -0.4 becomes 0 without a sign.
    for (const auto& c : cases)
        EXPECT_EQ(FQFormatExt(fFormat, c.value), QString::fromUtf8(c.text))
            << static_cast<double>(c.value);
    fFormat.SetThousandSeparator(false);
    EXPECT_EQ(FQFormatExt(fFormat, -123456), "-123456");
    // Rounding to significant digits comes first.
    fFormat.SetSignificantDigits(2);
    // Here the half goes up, 1250 to 1300, unlike 2.5 above, because the significant-digit
    // rounding has its own rule.
    EXPECT_EQ(FQFormatExt(fFormat, 1250), "1300");
}

TEST_F(NumFormat, NoDecimalPartWhenMaxDigitsIsZero) {
    fFormat.SetSignificantDigits(0);
    // The maximum pulls the minimum down with it, from 1 to 0; otherwise a decimal digit would
    // still be written.
    fFormat.SetMaxDigits(0);
    EXPECT_EQ(fFormat.MinDigits(), 0);
    EXPECT_EQ(FQFormatExt(fFormat, 1234.5L), "1,235");
    EXPECT_EQ(FQFormatExt(fFormat, -1234.5L), "-1,235");
}

TEST_F(NumFormat, UsesTheSeparatorsOfTheCurrentLocale) {
    Rtl::FormatSettings().DecimalSeparator = u',';
    Rtl::FormatSettings().ThousandSeparator = u'.';
    EXPECT_EQ(FQFormatExt(fFormat, 1234.5678L), "1.234,57");
    EXPECT_EQ(FQFormatExt(fFormat, 0.000123456L), "123,456 E-6");
}

TEST(NumFormatObject, NewFormatNeedsInitialisation) {
    TDisplayNumFormat format;
    EXPECT_EQ(format.ExpStep(), 0);
    EXPECT_EQ(format.MaxSignificiantDigits(), 11);
    // Zero is written even without any rules, but another number gives the word NAN, not the empty
    // text of an unavailable value.
    EXPECT_EQ(FQFormatExt(format, 0), "0");
    EXPECT_EQ(FQFormatExt(format, 1.5L), "NAN");
    EXPECT_FALSE(TEditNumFormat().ThousandSeparator());
}

TEST(NumFormatObject, SettersLimitAndNotify) {
    TDisplayNumFormat format;
    int changes = 0;
    format.OnChange = [&] { ++changes; };

    // 25 is limited to 20 and lifts the maximum to 20 as well, with one notification for both.
    format.SetMinDigits(25);
    EXPECT_EQ(format.MinDigits(), 20);
    EXPECT_EQ(format.MaxDigits(), 20);
    EXPECT_EQ(changes, 1);
    // The raw argument is compared: the limited value is the same, yet it notifies.
    format.SetMinDigits(25);
    EXPECT_EQ(changes, 2);
    format.SetMinDigits(20);
    EXPECT_EQ(changes, 2);

    format.SetMaxDigits(5);
    EXPECT_EQ(format.MinDigits(), 5);
    // Eight significant digits do not fit a maximum of 5, so the maximum rises to 8.
    format.SetSignificantDigits(8);
    EXPECT_EQ(format.MaxDigits(), 8);
    format.SetMaxPosFloatDigits(-4);
    EXPECT_EQ(format.MaxPosFloatDigits(), 0);
    // Two notifications from before and one for each of the three setters above.
    EXPECT_EQ(changes, 5);

    // A step of 2 is refused outright: the old value stays and nobody is notified.
    format.SetExpStep(2);
    EXPECT_EQ(format.ExpStep(), 0);
    EXPECT_EQ(changes, 5);
    format.SetExpStep(3);
    EXPECT_EQ(format.ExpStep(), 3);
    EXPECT_EQ(changes, 6);

    // Unlike the minimum digits, this value is not held to 20.
    format.SetMaxSignificiantDigits(40);
    EXPECT_EQ(format.MaxSignificiantDigits(), 40);
}

TEST(NumFormatObject, MaxSignificiantDigitsCapsTheRounding) {
    TDisplayNumFormat format;
    TNumFormatUtils::InitDisplayFormat(format, 6, 3);
    format.SetMaxSignificiantDigits(3);
    const QChar point = Rtl::FormatSettings().DecimalSeparator;
    // Six digits would show 12.3456 in full; the cap of three leaves 12.3.
    EXPECT_EQ(FQFormatExt(format, 12.3456L), QStringLiteral("12%1").arg(point) + "3");
}

TEST(NumFormatObject, AssignCopiesTheDigitRules) {
    TDisplayNumFormat source;
    TNumFormatUtils::InitDisplayFormat(source, 4, 1);
    source.SetMaxSignificiantDigits(7);
    source.SetNumberFormat(nfFloat);

    TEditNumFormat target;
    int changes = 0;
    target.OnChange = [&] { ++changes; };
    target.Assign(&source);
    EXPECT_EQ(target.MaxSignificiantDigits(), 7);
    EXPECT_EQ(target.MinDigits(), 1);
    // Four significant digits plus the three negative float digits give 7, as six gave 9 in the
    // fixture.
    EXPECT_EQ(target.MaxDigits(), 7);
    EXPECT_EQ(target.SignificantDigits(), 4);
    EXPECT_EQ(target.MaxPosFloatDigits(), 6);
    EXPECT_EQ(target.MaxNegFloatDigits(), 3);
    EXPECT_EQ(target.NumberFormat(), nfFloat);
    EXPECT_EQ(target.ExpStep(), 1);
    EXPECT_TRUE(target.ThousandSeparator());
    // One Assign notifies more than once, so a handler must not count calls as assignments.
    EXPECT_GT(changes, 1);

    // Anything that is not a number format is ignored.
    QObject other;
    target.Assign(&other);
    target.Assign(nullptr);
    EXPECT_EQ(target.SignificantDigits(), 4);
}

TEST(NumFormatObject, PublishedPropertiesAndFormFileDefaults) {
    TDisplayNumFormat display;
    EXPECT_TRUE(display.setProperty("SignificantDigits", 5));
    EXPECT_EQ(display.SignificantDigits(), 5);
    EXPECT_TRUE(display.setProperty("NumberFormat", QVariant::fromValue(nfInteger)));
    EXPECT_EQ(display.NumberFormat(), nfInteger);
    const QMetaObject* meta = display.metaObject();
    const auto defaultOf = [](const QMetaObject* m, const char* key) {
        const int i = m->indexOfClassInfo(key);
        // A missing key yields an empty string, so the empty default expected below means that the
        // edit format declares none for ExpStep.
        return i < 0 ? QString() : QString::fromLatin1(m->classInfo(i).value());
    };
    EXPECT_EQ(defaultOf(meta, "default:ExpStep"), "3");
    EXPECT_EQ(defaultOf(meta, "default:MaxSignificiantDigits"), "11");

    TEditNumFormat edit;
    const QMetaObject* editMeta = edit.metaObject();
    EXPECT_GE(editMeta->indexOfProperty("ExpStep"), 0);
    EXPECT_EQ(defaultOf(editMeta, "default:ExpStep"), "");
    EXPECT_EQ(defaultOf(editMeta, "default:MaxSignificiantDigits"), "11");
    // Public, not published.
    EXPECT_LT(TCustomNumFormat().metaObject()->indexOfProperty("MinDigits"), 0);
}

TEST(NumFormatObject, TestRangeLimitsToTheKindsRange) {
    TDisplayNumFormat format;
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    EXPECT_EQ(TestRange(1E120L, format), 9.999999999999999E99L);
    // NaN is moved to the lower bound, whereas FQFormatExt turns it into empty text.
    EXPECT_EQ(TestRange(nan, format), -9.999999999999999E99L);
    EXPECT_EQ(TestRange(5, format), 5);
    format.SetNumberFormat(nfFloat);
    // The bounds depend on the number format: -1E17 fits the scientific range but is cut to
    // sixteen nines here.
    EXPECT_EQ(TestRange(-1E17L, format), -9999999999999999.0L);
    format.SetNumberFormat(nfInteger);
    EXPECT_EQ(TestRange(-3E9L, format), -2147483647.0L);
    EXPECT_EQ(TestRange(3E9L, format), 2147483647.0L);
    EXPECT_EQ(TestRange(nan, format), -2147483647.0L);
}

} // namespace
