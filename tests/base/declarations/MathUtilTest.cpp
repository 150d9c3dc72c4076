#include "base/declarations/BasicDecl.h"
#include "base/declarations/FQExceptions.h"
#include "base/declarations/MathUtil.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

using namespace MathUtil;

namespace {

const Extended kInf = std::numeric_limits<Extended>::infinity();
const Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

TEST(MathUtil, UndefinedValueHasItsTenStoredBytes) {
    const Extended na = NA();
    const uint8_t expected[10] = {0x62, 0x8C, 0x55, 0xFE, 0x23, 0x83, 0xBA, 0xD1, 0xE6, 0x73};
    EXPECT_EQ(std::memcmp(&na, expected, 10), 0);
    // The compiler's literal is one bit off: the marker is never written as one.
    const Extended literal = 1E4000L;
    EXPECT_NE(std::memcmp(&literal, expected, 10), 0);
}

TEST(MathUtil, IsNAHoldsForTheUndefinedRange) {
    for (Extended x : {NA(), -NA(), NA() * 10, kInf, -kInf, kNaN})
        EXPECT_TRUE(IsNA(x)) << static_cast<double>(x);
    for (Extended x : {0.0L, 9.99E3999L, -9.99E3999L, 1E300L})
        EXPECT_FALSE(IsNA(x)) << static_cast<double>(x);
    EXPECT_TRUE(IsAvail(5));
}

TEST(MathUtil, AreAvailSkipsIntegersAndRejectsOtherKinds) {
    EXPECT_TRUE(AreAvail(std::initializer_list<TAvailItem>{}));
    EXPECT_FALSE(AreAvail({1.0L, NA()}));
    EXPECT_TRUE(AreAvail({int32_t(7)}));
    EXPECT_TRUE(AreAvail({1.0L, int32_t(3), 2.0}));
    try {
        AreAvail({1.0L, QString("x")});
        FAIL() << "expected EFQInternal";
    } catch (const EFQInternal& e) {
        EXPECT_EQ(e.Message(), "Interner Fehler: #MU001");
    }
}

TEST(MathUtil, SmallPredicates) {
    EXPECT_TRUE(EnumAvail(0, 3));
    EXPECT_FALSE(EnumAvail(4, 3));
    EXPECT_FALSE(EnumAvail(-1, 3));
    EXPECT_TRUE(IsNA(PositivOrNA(0)));
    EXPECT_EQ(PositivOrNA(2), 2);
    EXPECT_FALSE(AreNotNull({1, 0, 2}));
    EXPECT_TRUE(AreNotNull({1, -1}));
    EXPECT_FALSE(ArePositive({1, kNaN}));
    EXPECT_FALSE(ArePositive({1, 0}));
    EXPECT_TRUE(ArePositive({1, 2}));
}

struct EqualCase {
    Extended a, b, digits;
    bool expected;
};

TEST(MathUtil, EqualComparesWithDecimalPrecision) {
    const EqualCase cases[] = {
        {NA(), NA(), 11, true},
        {NA(), 5, 11, false},
        {5, NA(), 3, false},
        {0, 1E-12L, 11, true},
        {0, 1E-10L, 11, false},
        {1E-10L, 0, 11, false},
        {-1, 1, 11, false},
        {1, 1 + 1E-12L, 11, true},
        {1, 1.0001L, 3, true},
        {1, 1.01L, 3, false},
        {100, 100.0000000001L, 11, true},
        {100, 100.00000001L, 11, false},
        {2, 2.0001L, 1.5L, true},
        // A NaN is never equal to a number.
        {kNaN, 1, 11, false},
        {1, kNaN, 11, false},
        {0, kNaN, 11, false},
        {kNaN, kNaN, 11, false},
        // Beyond the table of whole digits.
        {1, 1 + 1E-18L, 45, false},
        {0, 1E-46L, 45, true},
    };
    for (const EqualCase& c : cases) {
        EXPECT_EQ(Equal(c.a, c.b, c.digits), c.expected)
            << static_cast<double>(c.a) << " " << static_cast<double>(c.b) << " " << static_cast<double>(c.digits);
        // A whole number of digits (a precision setting) compares alike.
        if (c.digits == std::trunc(c.digits))
            EXPECT_EQ(EqualWhole(c.a, c.b, int32_t(c.digits)), c.expected)
                << static_cast<double>(c.a) << " " << static_cast<double>(c.b) << " " << static_cast<double>(c.digits);
    }
}

TEST(MathUtil, OrderingWithTolerance) {
    EXPECT_TRUE(GT(2, 1, 11));
    EXPECT_FALSE(GT(1 + 1E-13L, 1, 11));
    EXPECT_TRUE(GE(1, 1 + 1E-13L, 11));
    EXPECT_TRUE(LT(1, 2, 11));
    EXPECT_TRUE(LE(1 + 1E-13L, 1, 11));
    EXPECT_TRUE(NE(1, 2, 11));
}

TEST(MathUtil, EqualTempComparesOnTheAbsoluteScale) {
    EXPECT_TRUE(EqualTemp(0, 1E-9L, 11));
    EXPECT_FALSE(Equal(0, 1E-9L, 11));
    EXPECT_TRUE(EqualTemp(100, 100.000000001L, 11));
}

TEST(MathUtil, EqualStringLists) {
    const QStringList a{"x", "y"};
    const QStringList b{"x", "y"};
    const QStringList c{"x", "Y"};
    EXPECT_TRUE(EqualStringLists(&a, &b));
    EXPECT_FALSE(EqualStringLists(&a, &c));
    EXPECT_FALSE(EqualStringLists(&a, nullptr));
}

TEST(MathUtil, ArithmeticPassesTheUndefinedValueOn) {
    EXPECT_TRUE(IsNA(Quot(NA(), 0)));
    EXPECT_TRUE(IsNA(Summe(1, NA())));
    EXPECT_EQ(Summe(1, 2), 3);
    EXPECT_TRUE(IsNA(Radi(NA())));
    EXPECT_EQ(Radi(9), 3);
    EXPECT_NEAR(static_cast<double>(lnb(8, 2)), 3.0, 1e-15);
    EXPECT_TRUE(IsNA(lne(NA())));

    struct Raise {
        std::function<void()> call;
        const char* message;
    };
    const Raise raises[] = {
        {[] { Quot(1, 0); }, "Division by Zero"},
        {[] { Radi(-1); }, "Negative square root"},
        {[] { lne(0); }, "Negative logarithm"},
        {[] { lnb(8, 1); }, "Negative logarithm"},
        {[] { lnb(-8, 2); }, "Negative logarithm"},
    };
    for (const Raise& r : raises) {
        try {
            r.call();
            ADD_FAILURE() << "expected EMathError " << r.message;
        } catch (const EMathError& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(r.message));
        }
    }
}

TEST(MathUtil, ListsOfExtendedValues) {
    EXPECT_EQ(MinExtValue({NA(), 3, 2}), 2);
    EXPECT_TRUE(IsNA(MaxExtValue({1, NA()})));
    EXPECT_EQ(MaxExtAvail({NA(), 2, 7}), 7);
    EXPECT_TRUE(IsNA(MaxExtAvail({NA(), NA()})));
    const Extended v[] = {1, 2, 4};
    EXPECT_EQ(SumExtValue(v), 7);
    EXPECT_EQ(ProdExtValue(v), 8);
    EXPECT_NEAR(static_cast<double>(AverageArith(v)), 7.0 / 3, 1e-15);
    EXPECT_NEAR(static_cast<double>(AverageGeo(v)), 2.0, 1e-15);
    const int32_t ints[] = {3, 9, -2};
    EXPECT_EQ(MaxIntValue(ints), 9);
}

TEST(MathUtil, Rounding) {
    Rtl::FormatSettings().DecimalSeparator = u'.';
    EXPECT_EQ(RoundSignificant(1234.5L, 3), 1230);
    EXPECT_NEAR(static_cast<double>(RoundSignificant(0.000123456L, 2)), 0.00012, 1e-18);
    EXPECT_TRUE(IsNAExact(RoundSignificant(NA(), 3)));
    Rtl::FormatSettings().DecimalSeparator = u',';
    EXPECT_EQ(RoundSignificant(2.25L, 2), 2.3L);
    Rtl::ResetFormatSettings();

    // Rounded again and again, interleaved, under either separator and in
    // another rounding mode, each value gives the bytes of its own text
    // round trip; minus zero stays minus zero.
    const struct {
        Extended Value;
        uint8_t Digits;
    } cases[] = {{2.25L, 2}, {-0.0L, 2}, {0.0L, 2}, {8.45L, 2}, {8.45L, 3},
                 {1e-300L, 2}, {123456789.123L, 10}, {-7.65L, 2}, {2.35L, 2}};
    const auto textRoundTrip = [](Extended x, uint8_t digits) {
        QString pattern = QStringLiteral("0.");
        if (digits > 1) pattern += QString(digits - 1, u'0');
        pattern += QStringLiteral("E+0000");
        const TFormatSettings& fs = Rtl::FormatSettings();
        return Rtl::StrToFloat(Rtl::FormatFloat(pattern, x, fs), fs);
    };
    for (const int mode : {FE_TONEAREST, FE_UPWARD})
        for (const QChar separator : {QChar(u'.'), QChar(u',')})
            for (int pass = 0; pass < 3; ++pass)
                for (const auto& c : cases) {
                    Rtl::FormatSettings().DecimalSeparator = separator;
                    Rtl::FormatSettings().ThousandSeparator = separator == u'.' ? u',' : u'.';
                    std::fesetround(mode);
                    const Extended rounded = RoundSignificant(c.Value, c.Digits);
                    const Extended expected = textRoundTrip(c.Value, c.Digits);
                    std::fesetround(FE_TONEAREST);
                    EXPECT_EQ(std::memcmp(&rounded, &expected, sizeof MathUtil::cNABytes), 0)
                        << double(c.Value) << " to " << int(c.Digits) << " digits, mode " << mode;
                }
    Rtl::ResetFormatSettings();

    EXPECT_EQ(RoundDigits(-2.5L, 0), -3);
    EXPECT_EQ(RoundDigits(2.5L, 0), 3);
    EXPECT_EQ(RoundDigits(1.2345L, 2), 1.23L);
    EXPECT_TRUE(IsNAExact(RoundDigits(NA(), 2)));
}

TEST(MathUtil, RoundDigitsLeavesAValueAtItsDigitsUnchanged) {
    // A scale of 10^-digits in single precision turned 50 into 50.0000007
    // and 0.1 into 0.100000001: the value must come back as it went in.
    struct Case {
        Extended X;
        uint8_t Digits;
        Extended Expected;
    };
    const Case cases[] = {
        {50, 1, 50},          {0.1L, 1, 0.1L},        {-0.1L, 1, -0.1L},     {123.45L, 2, 123.45L},
        {0.125L, 2, 0.13L},    {-0.125L, 2, -0.13L},   {1E-7L, 6, 0},
        {12.3456789L, 6, 12.345679L}, {99.99L, 0, 100},    {1E17L, 1, 1E17L},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundDigits(c.X, c.Digits), c.Expected)
            << static_cast<double>(c.X) << " to " << int(c.Digits);
    // Beyond the 64-bit range the value stays as it is.
    EXPECT_EQ(RoundDigits(1E30L, 2), 1E30L);
}

TEST(MathUtil, IntegerHelpers) {
    EXPECT_EQ(IncMod(4, 5, 1), 0);
    EXPECT_EQ(DecMod(0, 5), 4);
    EXPECT_EQ(IncMod(2, 5, -13), 4);
    EXPECT_THROW(IncMod(std::numeric_limits<int32_t>::max(), 5, 1), EIntOverflow);
    EXPECT_EQ(Sgn(-0.1L), -1);
    EXPECT_EQ(Sgn(0), 0);
    EXPECT_EQ(Sgn(3), 1);
    int32_t a = 1, b = 2;
    SwapInt(a, b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(Min(3, 3), 3);
    const TRect r = MultiplyRect({1, 3, 5, 7}, 0.5L);
    EXPECT_EQ(r, (TRect{0, 2, 2, 4})); // halves to even
}

TEST(MathUtil, SingleValueConversions) {
    EXPECT_TRUE(IsNAExact(AbsolutePressure(NA())));
    EXPECT_EQ(AbsolutePressure(0), 1.01325L);
    EXPECT_EQ(GaugePressure(1.01325L), 0);
    EXPECT_TRUE(IsNAExact(Kelvin(NA())));
    EXPECT_EQ(Kelvin(0), 273.15L);
    EXPECT_NEAR(static_cast<double>(Fahrenheit(100)), 212.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(DegFToDegC(212)), 100.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(Rankine(0)), 491.67, 1e-12);
    EXPECT_NEAR(static_cast<double>(PsiToBar(APIPressure(7))), 7.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(InchTomm(1)), 25.4, 1e-15);
    EXPECT_NEAR(static_cast<double>(CorrectedT(0)), 273.15 * 1e-7, 1e-12);
}

struct FakeField {
    bool null = false;
    bool raises = false;
    Extended value = 0;
    bool IsNull() const { return null; }
    Extended AsExtended() const {
        if (raises)
            throw std::runtime_error("bad");
        return value;
    }
};

TEST(MathUtil, DatabaseFieldValues) {
    EXPECT_EQ(GetDBExtValue(FakeField{false, false, 4}), 4);
    EXPECT_TRUE(IsNA(GetDBExtValue(FakeField{true})));
    EXPECT_EQ(GetDBExtValue(FakeField{true}, true), 0);
    EXPECT_TRUE(IsNA(GetDBExtValue(FakeField{false, true})));
}

TEST(BasicDecl, SetCDigitsKeepsTheLowByte) {
    const uint8_t old = BasicDecl::cDigits();
    EXPECT_EQ(old, 11);
    BasicDecl::SetCDigits(267);
    EXPECT_EQ(BasicDecl::cDigits(), 11);
    BasicDecl::SetCDigits(5);
    EXPECT_EQ(BasicDecl::cDigits(), 5);
    BasicDecl::SetCDigits(old);
}

TEST(BasicDecl, CDigitsOfOneThreadLeaveOtherThreadsAlone) {
    BasicDecl::SetCDigits(5);
    uint8_t seen = 0;
    std::thread worker([&] {
        seen = BasicDecl::cDigits();
        BasicDecl::SetCDigits(3);
    });
    worker.join();
    EXPECT_EQ(seen, 11);
    EXPECT_EQ(BasicDecl::cDigits(), 5);
    BasicDecl::SetCDigits(11);
}

TEST(FQExceptions, Messages) {
    EXPECT_EQ(ESingletonException("TFoo").Message(), "TFoo cannot be created more than once!");
    EXPECT_EQ(EFQInternal("x").Message(), "Interner Fehler: x");
    QObject module;
    module.setObjectName("Module1");
    EXPECT_EQ(EFQInternal(&module, "x").Message(), "Interner Fehler: x in Module1");
}

} // namespace
