// The decimal digits of a value and the value read back from a text are
// worked out by exact integer and single-rounding arithmetic where they can
// be; they must equal what the C library's printf ("%.17Le") and strtold give
// to the bit, for every value, since each calculation item keeps the value
// read back from its 15-digit text. The routines below are the library-based
// ones the system used before, kept here as the measure.
#include "base/declarations/MathUtil.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FloatReadBack.h"
#include "base/rtl/FormatSettings.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FloatExactTest {

namespace {

using Ld = long double;

// ---- the library-based routines ----------------------------------------------------

TFloatRec LibraryFloatToDecimal(Ld value, int precision, int decimals) {
    TFloatRec rec;
    rec.Negative = std::signbit(value);
    if (std::isnan(value)) {
        rec.Exponent = 0x8000;
        return rec;
    }
    if (std::isinf(value)) {
        rec.Exponent = 0x7FFF;
        return rec;
    }
    if (value == 0) return rec;
    precision = std::clamp(precision, 1, 18);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    QByteArray digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.append(*p);
    int exponent = *p == 'e' ? std::atoi(p + 1) + 1 : 1;
    const long long keepLL = std::min<long long>(precision, (long long)exponent + decimals);
    if (keepLL < 0) return rec;
    const int keep = int(keepLL);
    const bool roundUp = keep < digits.size() && digits.at(keep) >= '5';
    digits.truncate(keep);
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && digits.at(i) == '9')
            digits[i--] = '0';
        if (i >= 0) {
            digits[i] = char(digits.at(i) + 1);
        } else {
            digits.prepend('1');
            ++exponent;
            digits.truncate(std::max(keep, 1));
        }
    }
    while (!digits.isEmpty() && digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty()) return rec;
    rec.Digits = digits;
    rec.Exponent = exponent;
    return rec;
}

QString LibraryGeneral(Ld value, int precision, int expDigits, QChar point) {
    const TFloatRec rec = LibraryFloatToDecimal(value, precision, 9999);
    if (rec.Exponent == 0x8000) return QStringLiteral("NAN");
    if (rec.Exponent == 0x7FFF) return rec.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (rec.Digits.isEmpty()) return QStringLiteral("0");
    QString out = rec.Negative ? QStringLiteral("-") : QString();
    if (rec.Exponent > precision || rec.Exponent < -3) {
        out.append(QChar(rec.Digits.at(0)));
        if (rec.Digits.size() > 1) {
            out.append(point);
            out.append(QString::fromLatin1(rec.Digits.mid(1)));
        }
        out.append(u'E');
        const int e = rec.Exponent - 1;
        QString s = QString::number(std::abs(e));
        while (s.size() < std::clamp(expDigits, 0, 4))
            s.prepend(u'0');
        if (e < 0) s.prepend(u'-');
        return out + s;
    }
    if (rec.Exponent <= 0)
        return out + u'0' + point + QString(-rec.Exponent, u'0') + QString::fromLatin1(rec.Digits);
    for (int i = 0; i < rec.Exponent; ++i)
        out.append(i < rec.Digits.size() ? QChar(rec.Digits.at(i)) : QChar(u'0'));
    if (rec.Digits.size() > rec.Exponent)
        out.append(point + QString::fromLatin1(rec.Digits.mid(rec.Exponent)));
    return out;
}

// What the parser gave: the text checked as before, then strtold.
bool LibraryParse(const QString& text, Ld& value, QChar point) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    std::string c;
    int i = 0;
    const int n = t.size();
    const auto isDigit = [&t](int k) { return t.at(k).isDigit() && t.at(k).unicode() < 128; };
    if (t.at(i) == u'+' || t.at(i) == u'-') c.push_back(char(t.at(i++).unicode()));
    int mantissaDigits = 0;
    while (i < n && isDigit(i)) {
        c.push_back(char(t.at(i++).unicode()));
        ++mantissaDigits;
    }
    if (i < n && t.at(i) == point) {
        c.push_back('.');
        ++i;
        while (i < n && isDigit(i)) {
            c.push_back(char(t.at(i++).unicode()));
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        c.push_back('e');
        ++i;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-')) c.push_back(char(t.at(i++).unicode()));
        int expDigits = 0;
        while (i < n && isDigit(i)) {
            c.push_back(char(t.at(i++).unicode()));
            ++expDigits;
        }
        if (expDigits == 0) return false;
    }
    if (i != n) return false;
    char* end = nullptr;
    Ld v = std::strtold(c.c_str(), &end);
    if (end == c.c_str() || std::isinf(v)) return false;
    if (std::fabs(v) >= MathUtil::NA() * (1 - 1e-17L)) v = std::copysign(MathUtil::NA(), v);
    value = v;
    return true;
}

// ---- comparison ------------------------------------------------------------------------

bool SameBits(Ld a, Ld b) {
    return std::memcmp(&a, &b, 10) == 0;
}

std::string Hex(Ld v) {
    unsigned char b[16] = {};
    std::memcpy(b, &v, 10);
    char out[64];
    std::snprintf(out, sizeof out, "%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x (%.21Lg)", b[9], b[8],
                  b[7], b[6], b[5], b[4], b[3], b[2], b[1], b[0], v);
    return out;
}

TFormatSettings Settings(QChar point) {
    TFormatSettings s = TFormatSettings::Invariant();
    s.DecimalSeparator = point;
    s.ThousandSeparator = point == u',' ? u'.' : u',';
    return s;
}

// Counts the values where a routine differs from the library; the first
// few are reported.
struct TDifferences {
    int Count = 0;
    void Add(const std::string& What) {
        if (++Count <= 10) ADD_FAILURE() << What;
    }
};

// Every way a value is turned into digits and read back.
void Compare(Ld v, TDifferences& d, std::mt19937_64& r) {
    const TFormatSettings point = Settings(u'.'), comma = Settings(u',');
    // The text of each written value and the value kept from it.
    const QString text = Rtl::FloatToStr(v, point);
    const QString expected = LibraryGeneral(v, 15, 0, u'.');
    if (text != expected)
        d.Add("FloatToStr " + Hex(v) + ": " + text.toStdString() + " instead of " +
              expected.toStdString());
    Ld read = 0, libraryRead = 0;
    const bool ok = Rtl::TryStrToFloat(expected, read, point);
    const bool libraryOk = LibraryParse(expected, libraryRead, u'.');
    if (ok != libraryOk || (ok && !SameBits(read, libraryRead)))
        d.Add("read back " + expected.toStdString() + ": " + Hex(read) + " instead of " +
              Hex(libraryRead));
    // The same with a comma, and other precisions and exponent widths.
    const int precision = 1 + int(r() % 18), width = int(r() % 5);
    const QString other = Rtl::FloatToStrF(v, ffGeneral, precision, width, comma);
    const QString otherExpected = LibraryGeneral(v, precision, width, u',');
    if (other != otherExpected)
        d.Add("FloatToStrF " + Hex(v) + " precision " + std::to_string(precision) + ": " +
              other.toStdString() + " instead of " + otherExpected.toStdString());
    // The decimal record with a limit of decimals, as fixed formats ask it.
    const int decimals = int(r() % 25) - 4;
    const TFloatRec rec = Rtl::FloatToDecimal(v, precision, decimals);
    const TFloatRec libraryRec = LibraryFloatToDecimal(v, precision, decimals);
    if (rec.Digits != libraryRec.Digits || rec.Exponent != libraryRec.Exponent ||
        rec.Negative != libraryRec.Negative)
        d.Add("FloatToDecimal " + Hex(v) + " precision " + std::to_string(precision) +
              " decimals " + std::to_string(decimals) + ": " + rec.Digits.toStdString() + "E" +
              std::to_string(rec.Exponent) + " instead of " + libraryRec.Digits.toStdString() +
              "E" + std::to_string(libraryRec.Exponent));
}

Ld FromBits(uint64_t Mantissa, uint16_t SignAndExponent) {
    Ld v = 0;
    std::memcpy(&v, &Mantissa, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &SignAndExponent, 2);
    return v;
}

// A normal value with a random 64-bit mantissa and the binary exponent given.
Ld RandomNormal(std::mt19937_64& r, int BinaryExponent, bool Negative) {
    return FromBits(r() | (uint64_t(1) << 63),
                    uint16_t((BinaryExponent + 16383) | (Negative ? 0x8000 : 0)));
}

TEST(FloatExact, DigitsAndTextEqualTheLibraryOverTheWholeRange) {
    std::mt19937_64 r(20261220);
    TDifferences d;
    // Every binary exponent of the type, subnormals included.
    for (int i = 0; i < 20000; ++i) {
        const uint16_t e = uint16_t(r() % 0x7FFF);
        Compare(FromBits(e == 0 ? r() >> (r() % 64) : r() | (uint64_t(1) << 63),
                         uint16_t(e | (r() & 1 ? 0x8000 : 0))),
                d, r);
    }
    // The range of calculation values, where the exact paths work, and a
    // margin beyond it on both sides.
    for (int i = 0; i < 120000; ++i)
        Compare(RandomNormal(r, int(r() % 200) - 100, r() & 1), d, r);
    EXPECT_EQ(d.Count, 0);
}

TEST(FloatExact, ValuesReadFromShortTextsAndTheirNeighboursEqualTheLibrary) {
    // Values as they arrive from input and from earlier round trips: a few
    // significant digits, then the nearest stored values on either side,
    // whose 15-digit rounding falls right at a digit's half.
    std::mt19937_64 r(1512);
    TDifferences d;
    const TFormatSettings point = Settings(u'.');
    for (int i = 0; i < 30000; ++i) {
        const int digits = 1 + int(r() % 19);
        std::string text = std::to_string(r() % 10000000000000000000ULL).substr(0, digits);
        text += "e" + std::to_string(int(r() % 56) - 36);
        Ld v = 0;
        ASSERT_TRUE(Rtl::TryStrToFloat(QString::fromStdString(text), v, point));
        Ld step = v;
        for (int k = 0; k < 3; ++k) {
            Compare(step, d, r);
            step = std::nextafter(step, Ld(0));
        }
        Compare(std::nextafter(v, std::numeric_limits<Ld>::infinity()), d, r);
        Compare(-v, d, r);
    }
    EXPECT_EQ(d.Count, 0);
}

TEST(FloatExact, TiesAndEdgesEqualTheLibrary) {
    std::mt19937_64 r(7);
    TDifferences d;
    std::vector<Ld> values = {0.0L,
                              -0.0L,
                              LDBL_MIN,
                              std::nextafter(LDBL_MIN, Ld(0)),
                              std::nextafter(LDBL_MIN, Ld(1)),
                              LDBL_TRUE_MIN,
                              LDBL_MAX,
                              -LDBL_MAX,
                              std::numeric_limits<Ld>::infinity(),
                              -std::numeric_limits<Ld>::infinity(),
                              std::numeric_limits<Ld>::quiet_NaN(),
                              MathUtil::NA(),
                              -MathUtil::NA(),
                              1e-21L,
                              1e18L,
                              9.999999999999999995e17L,
                              0.5L,
                              0.05L,
                              1e15L,
                              1e14L,
                              0.0001L,
                              0.00001L};
    // Powers of ten and of two with their neighbours.
    for (int e = -4950; e <= 4932; e += (e > -60 && e < 60) ? 1 : 37) {
        const Ld p = std::pow(Ld(10), Ld(e));
        for (Ld x : {p, std::nextafter(p, Ld(0)), std::nextafter(p, LDBL_MAX), 9.5L * p, 4.99999L * p})
            values.push_back(x);
    }
    for (int e = -16440; e <= 16383; e += (e > -200 && e < 200) ? 1 : 13)
        values.push_back(std::ldexp(Ld(1), e));
    // Exact halves at the 18th digit: v · 10^k = t + 1/2 with t of 18 digits,
    // which the library rounds to the even t; v = c · 2^-(k+1) with 5^k | c.
    for (int k = 0; k <= 27; ++k) {
        unsigned __int128 five = 1;
        for (int j = 0; j < k; ++j)
            five *= 5;
        for (int i = 0; i < 400; ++i) {
            // 2t + 1 = c · 5^k, odd, with t in [1e17, 1e18).
            const unsigned __int128 low = (unsigned __int128)200000000000000000ULL / five + 1;
            const unsigned __int128 high = (unsigned __int128)2000000000000000000ULL / five;
            if (high <= low) break;
            unsigned __int128 c = low + (unsigned __int128)(r() % uint64_t(high - low));
            c |= 1;
            if (c >> 64) continue;
            values.push_back(std::ldexp(Ld(uint64_t(c)), -(k + 1)));
        }
    }
    // Texts whose 18-digit rounding ends in 500, 499|5 or 999 at the 15th
    // digit, where rounding twice and rounding once differ.
    for (int i = 0; i < 20000; ++i) {
        std::string mantissa = std::to_string(100000000000000ULL + r() % 900000000000000ULL);
        static const char* const tails[] = {"500", "4995", "49950001", "499", "5", "49999999",
                                            "999", "9995", "0005", "50000001"};
        mantissa += tails[r() % 10];
        const std::string text = mantissa.substr(0, 1) + "." + mantissa.substr(1) + "e" +
                                 std::to_string(int(r() % 50) - 30);
        values.push_back(std::strtold(text.c_str(), nullptr));
    }
    for (Ld v : values) {
        Compare(v, d, r);
        Compare(-v, d, r);
    }
    EXPECT_EQ(d.Count, 0);
}

// Rounding to significant digits gives the value its exponent-pattern text
// reads back as.
TEST(FloatExact, RoundingToSignificantDigitsEqualsTheTextRoundTrip) {
    std::mt19937_64 r(42);
    TDifferences d;
    const TFormatSettings& settings = Rtl::FormatSettings();
    const auto check = [&](Ld v, int digits) {
        QString pattern = QStringLiteral("0.");
        if (digits > 1) pattern += QString(digits - 1, u'0');
        pattern += QStringLiteral("E+0000");
        const Ld expected = MathUtil::IsNA(v)
                                ? v
                                : Rtl::StrToFloat(Rtl::FormatFloat(pattern, v, settings), settings);
        const Ld rounded = MathUtil::RoundSignificant(v, uint8_t(digits));
        if (!SameBits(rounded, expected) && !(std::isnan(v) && std::isnan(rounded)))
            d.Add("RoundSignificant(" + Hex(v) + ", " + std::to_string(digits) + "): " + Hex(rounded) +
                  " instead of " + Hex(expected));
    };
    for (int i = 0; i < 200000; ++i) {
        const int digits = int(r() % 21);
        Ld v = RandomNormal(r, int(r() % 240) - 120, r() & 1);
        if (i % 4 == 1) {
            // Near a half of the last kept digit.
            const std::string text = std::to_string(r() % 100000000ULL).substr(0, 1 + r() % 8) +
                                     "5e" + std::to_string(int(r() % 40) - 20);
            v = std::nextafter(std::strtold(text.c_str(), nullptr), r() & 1 ? Ld(0) : LDBL_MAX);
        }
        check(v, digits);
    }
    for (Ld v : {0.0L, -0.0L, 0.5L, 9.9995L, 99.95L, 1e-30L, 1e30L, 9.99999999999999999e26L,
                 LDBL_MIN, LDBL_TRUE_MIN, LDBL_MAX, MathUtil::NA(), -MathUtil::NA(),
                 std::numeric_limits<Ld>::infinity(), std::numeric_limits<Ld>::quiet_NaN()})
        for (int digits = 0; digits <= 20; ++digits) {
            check(v, digits);
            check(-v, digits);
        }
    EXPECT_EQ(d.Count, 0);
}

TEST(FloatExact, ParsedTextsEqualTheLibrary) {
    std::mt19937_64 r(4000);
    TDifferences d;
    const auto check = [&d](const QString& text, QChar point) {
        Ld v = 0, libraryV = 0;
        const bool ok = Rtl::TryStrToFloat(text, v, Settings(point));
        const bool libraryOk = LibraryParse(text, libraryV, point);
        if (ok != libraryOk || (ok && !SameBits(v, libraryV)))
            d.Add("\"" + text.toStdString() + "\": " + (ok ? Hex(v) : "no number") + " instead of " +
                  (libraryOk ? Hex(libraryV) : "no number"));
    };
    for (int i = 0; i < 200000; ++i) {
        const QChar point = r() & 1 ? u'.' : u',';
        std::string text;
        switch (r() % 4) {
        case 0: text = "-"; break;
        case 1: text = "+"; break;
        default: break;
        }
        const int leadingZeros = r() % 4 == 0 ? int(r() % 25) : 0;
        text += std::string(leadingZeros, '0');
        const int digits = int(r() % 28);
        std::string mantissa;
        for (int k = 0; k < digits; ++k)
            mantissa += char('0' + (k == 0 ? 1 + r() % 9 : r() % 10));
        if (r() % 3 == 0 && !mantissa.empty()) mantissa.append(r() % 8, '0');
        const int pointAt = r() % 3 == 0 ? -1 : int(r() % (mantissa.size() + 1));
        if (pointAt >= 0) mantissa.insert(std::size_t(pointAt), 1, char(point.unicode()));
        text += mantissa;
        if (r() % 2) {
            text += r() & 1 ? 'E' : 'e';
            const int sign = int(r() % 3);
            if (sign == 1) text += '-';
            if (sign == 2) text += '+';
            switch (r() % 6) {
            case 0: text += std::to_string(r() % 5000); break;
            case 1: text += std::to_string(r() % 100000000); break;
            case 2: text += std::string(r() % 5, '0') + std::to_string(r() % 40); break;
            default: text += std::to_string(r() % 45); break;
            }
        }
        if (r() % 50 == 0) text = " " + text + " ";
        if (r() % 100 == 0) text += "x";
        check(QString::fromStdString(text), point);
    }
    for (const char* text : {"0", "-0", "+0", "0.0", "-0.0e5", "0e99999999999", "-0e-99999",
                             "1e27", "1e-27", "1e28", "1e-28", "18446744073709551615",
                             "18446744073709551616", "9999999999999999999e27",
                             "9999999999999999999e-27", "1e4000", "-1e4000", "1e4933", "1e-4951",
                             "1e-5000", ".5", "5.", ".", "-", "e5", "1e", "1e+", "00000000000000000000001"})
        check(QString::fromLatin1(text), u'.');
    EXPECT_EQ(d.Count, 0);
}

// The round trip every calculation item makes, text and value read back,
// over a few million values as calculations give them: doubles of every
// exponent, extended values in the range of calculation values, and values
// just off a 15-digit text.
TEST(FloatExact, TheTextRoundTripOfMillionsOfValuesEqualsTheLibrary) {
    std::mt19937_64 r(31415);
    TDifferences d;
    const TFormatSettings point = Settings(u'.'), comma = Settings(u',');
    int knownCount = 0;
    const auto check = [&](Ld v) {
        const bool useComma = (r() & 7) == 0;
        const QChar p = useComma ? u',' : u'.';
        const QString text = Rtl::FloatToStr(v, useComma ? comma : point);
        const QString expected = LibraryGeneral(v, 15, 0, p);
        if (text != expected) {
            d.Add("FloatToStr " + Hex(v) + ": " + text.toStdString() + " instead of " +
                  expected.toStdString());
            return;
        }
        Ld read = 0, libraryRead = 0;
        const bool ok = Rtl::TryStrToFloat(text, read, useComma ? comma : point);
        const bool libraryOk = LibraryParse(text, libraryRead, p);
        if (ok != libraryOk || (ok && !SameBits(read, libraryRead)))
            d.Add("read back " + text.toStdString() + ": " + Hex(read) + " instead of " +
                  Hex(libraryRead));
        // The text with the value it reads back as, without the reading.
        Ld readBack = 0;
        bool known = false;
        const QString sameText =
            Rtl::FloatToStrReadBack(v, useComma ? comma : point, readBack, known);
        if (sameText != text)
            d.Add("FloatToStrReadBack " + Hex(v) + ": " + sameText.toStdString() +
                  " instead of " + text.toStdString());
        knownCount += known;
        if (known && (!ok || !SameBits(readBack, read)))
            d.Add("known read-back of " + text.toStdString() + ": " + Hex(readBack) +
                  " instead of " + Hex(read));
    };
    for (int i = 0; i < 2000000; ++i) {
        Ld v = 0;
        switch (i % 4) {
        case 0: {
            double x = 0;
            const uint64_t bits = r();
            std::memcpy(&x, &bits, 8);
            v = x;
            break;
        }
        case 1:
        case 2: v = RandomNormal(r, int(r() % 140) - 70, r() & 1); break;
        default: {
            Ld x = 0;
            Rtl::TryStrToFloat(Rtl::FloatToStr(RandomNormal(r, int(r() % 140) - 70, r() & 1), point),
                               x, point);
            v = r() & 1 ? std::nextafter(x, Ld(0)) : std::nextafter(x, LDBL_MAX);
            break;
        }
        }
        check(v);
    }
    for (Ld v : {0.0L, -0.0L, 1.0L, -1.0L, 0.1L, 1e15L, 1e-4L, 9.99999999999999999e14L,
                 LDBL_MIN, LDBL_TRUE_MIN, LDBL_MAX, -LDBL_MAX, MathUtil::NA(), -MathUtil::NA(),
                 std::numeric_limits<Ld>::infinity(), -std::numeric_limits<Ld>::infinity(),
                 std::numeric_limits<Ld>::quiet_NaN()})
        check(v);
    EXPECT_EQ(d.Count, 0);
    // Most values of a calculation's range have their read-back worked out.
    EXPECT_GT(knownCount, 500000);
}

} // namespace

} // namespace FloatExactTest
