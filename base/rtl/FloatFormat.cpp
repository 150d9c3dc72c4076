#include "base/rtl/FloatFormat.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/FloatReadBack.h"
#include "base/rtl/Exceptions.h"

#include <QVarLengthArray>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Rtl {

namespace {

constexpr int cMaxPrecision = 18;
constexpr int cInfExponent = 0x7FFF;
constexpr int cNanExponent = 0x8000;

constexpr uint64_t cE17 = 100000000000000000ULL;
constexpr uint64_t cE18 = 1000000000000000000ULL;

// 10^0 .. 10^38, every one exact in 128 bits.
struct TPowersOfTen {
    unsigned __int128 Value[39];
    constexpr TPowersOfTen() : Value{} {
        unsigned __int128 p = 1;
        for (unsigned __int128& v : Value) {
            v = p;
            p *= 10;
        }
    }
};
constexpr TPowersOfTen cPowersOfTen;

// |v| = Mantissa · 2^Exponent with the top bit of the mantissa set; false
// for zero, subnormal, infinite and NaN values (and unnormal encodings).
bool splitNormal(Extended v, uint64_t& mantissa, int& exponent) {
    static_assert(sizeof(Extended) >= 10);
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &v, sizeof bytes);
    uint16_t signAndExponent = 0;
    std::memcpy(&mantissa, bytes, 8);
    std::memcpy(&signAndExponent, bytes + 8, 2);
    const int biased = signAndExponent & 0x7FFF;
    if (biased == 0 || biased == 0x7FFF || (mantissa >> 63) == 0) return false;
    exponent = biased - 16383 - 63;
    return true;
}

// m · 10^k / 2^s for 0 <= k <= 38 and 0 <= s < 192, exactly: the whole part
// (false when it takes more than 64 bits), whether the rest is at least one
// half, and whether anything is left beyond that half.
bool scaledWhole(uint64_t m, int k, int s, uint64_t& whole, bool& half, bool& beyondHalf) {
    const unsigned __int128 p = cPowersOfTen.Value[k];
    const unsigned __int128 low = static_cast<unsigned __int128>(m) * static_cast<uint64_t>(p);
    const unsigned __int128 high = static_cast<unsigned __int128>(m) * static_cast<uint64_t>(p >> 64);
    const unsigned __int128 middle = (low >> 64) + static_cast<uint64_t>(high);
    const uint64_t limb[4] = {static_cast<uint64_t>(low), static_cast<uint64_t>(middle),
                              static_cast<uint64_t>(high >> 64) + static_cast<uint64_t>(middle >> 64),
                              0};
    const auto at = [&limb](int i) { return i < 4 ? limb[i] : uint64_t(0); };
    const int word = s >> 6, bit = s & 63;
    if (bit == 0) {
        if (at(word + 1) || at(word + 2)) return false;
        whole = at(word);
    } else {
        if ((at(word + 1) >> bit) || at(word + 2)) return false;
        whole = (at(word) >> bit) | (at(word + 1) << (64 - bit));
    }
    if (s == 0) {
        half = beyondHalf = false;
        return true;
    }
    const int h = s - 1, hWord = h >> 6, hBit = h & 63;
    half = (limb[hWord] >> hBit) & 1;
    beyondHalf = hBit != 0 && (limb[hWord] & ((uint64_t(1) << hBit) - 1)) != 0;
    for (int i = 0; i < hWord && !beyondHalf; ++i)
        beyondHalf = limb[i] != 0;
    return true;
}

// The 18 significant digits of v > 0 correctly rounded (halves to even), as
// the C library prints them, by exact integer arithmetic: v · 10^k rounded
// to a whole number of 18 digits, for normal values from 10^-21 up to 10^18.
// False outside that range.
bool exactDigits18(Extended v, uint64_t& digits, int& exponent) {
    uint64_t m = 0;
    int q = 0;
    if (!splitNormal(v, m, q)) return false;
    const int binary = q + 63; // 2^binary <= v < 2^(binary+1)
    if (binary < -80 || binary > 64) return false;
    // floor(binary · log10 2) for |binary| below 1,000.
    int k = 17 - ((binary * 78913) >> 18);
    for (int pass = 0; pass < 2; ++pass) {
        if (k < 0 || k > 38 || q > 0 || -q >= 192) return false;
        uint64_t whole = 0;
        bool half = false, beyondHalf = false;
        if (!scaledWhole(m, k, -q, whole, half, beyondHalf) || whole >= cE18) {
            --k;
            continue;
        }
        if (whole < cE17) {
            ++k;
            continue;
        }
        if (half && (beyondHalf || (whole & 1))) ++whole;
        exponent = 18 - k;
        if (whole == cE18) {
            whole = cE17;
            ++exponent;
        }
        digits = whole;
        return true;
    }
    return false;
}

// The decimal digits of |v| rounded to 18 significant digits as a whole
// number of [10^17, 10^18), with the exponent of 0.d1d2... × 10^exponent.
uint64_t decimalDigits18(Extended v, int& exponent) {
    uint64_t whole = 0;
    if (exactDigits18(v, whole, exponent)) return whole;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", v);
    int n = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < 18) {
            whole = whole * 10 + uint64_t(*p - '0');
            ++n;
        }
    for (; n < 18; ++n)
        whole *= 10;
    exponent = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
    return whole;
}

// Whether the x87 unit rounds to nearest with the full 64-bit mantissa, the
// state every calculation runs in; the exact short cuts of the parser rely on it.
bool extendedNearest() {
    uint16_t control = 0;
    asm volatile("fnstcw %0" : "=m"(control));
    return (control & 0x0F00) == 0x0300;
}

// 10^0 .. 10^27, each exact in the 64-bit mantissa.
constexpr Extended cTenPowers[28] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                     1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                     1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L,
                                     1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

// A value's decimal record in a fixed buffer: the digits of TFloatRec.
struct TDigits {
    int Exponent = 0;
    bool Negative = false;
    int Count = 0;
    char Digit[20];
};

QString exponentText(int exp, bool alwaysSign, int minDigits) {
    QString s = QString::number(std::abs(exp));
    while (s.size() < minDigits)
        s.prepend(u'0');
    if (exp < 0)
        s.prepend(u'-');
    else if (alwaysSign)
        s.prepend(u'+');
    return s;
}

QString specialText(const TFloatRec& rec) {
    if (rec.Exponent == cNanExponent)
        return QStringLiteral("NAN");
    return rec.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
}

bool isSpecial(const TFloatRec& rec) {
    return rec.Exponent == cInfExponent || rec.Exponent == cNanExponent;
}

QString digitsOrZeros(const QByteArray& digits, int from, int count) {
    QString s;
    s.reserve(count);
    for (int i = from; i < from + count; ++i)
        s.append(i >= 0 && i < digits.size() ? QChar(digits.at(i)) : QChar(u'0'));
    return s;
}

QString groupThousands(const QString& intPart, QChar sep) {
    QString out;
    const int n = intPart.size();
    for (int i = 0; i < n; ++i) {
        out.append(intPart.at(i));
        const int rest = n - 1 - i;
        if (rest > 0 && rest % 3 == 0)
            out.append(sep);
    }
    return out;
}

// One section of a pattern format, analysed.
struct Section {
    QString text;
    int digitCount = 0;    // all digit placeholders outside the exponent
    int decimalIndex = -1; // placeholders before the decimal point
    int firstZero = -1;    // placeholder index of the first '0'
    int lastZero = -1;     // placeholder count up to and including the last '0'
    bool thousands = false;
    bool scientific = false;
};

Section analyse(const QString& text) {
    Section s;
    s.text = text;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            const int close = text.indexOf(c, i + 1);
            i = close < 0 ? n : close;
        } else if (c == u'#') {
            ++s.digitCount;
        } else if (c == u'0') {
            if (s.firstZero < 0)
                s.firstZero = s.digitCount;
            ++s.digitCount;
            s.lastZero = s.digitCount;
        } else if (c == u'.') {
            if (s.decimalIndex < 0)
                s.decimalIndex = s.digitCount;
        } else if (c == u',') {
            s.thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < n &&
                   (text.at(i + 1) == u'+' || text.at(i + 1) == u'-')) {
            s.scientific = true;
            i += 1;
            while (i + 1 < n && text.at(i + 1) == u'0')
                ++i;
        }
    }
    if (s.decimalIndex < 0)
        s.decimalIndex = s.digitCount;
    return s;
}

QStringList splitSections(const QString& format) {
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current.append(c);
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            current.append(c);
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current.append(c);
        }
    }
    sections << current;
    return sections;
}

// Fills a section with the digits of a non-negative value's decimal record.
QString applySection(const Section& s, const TFloatRec& rec, bool minus,
                     const TFormatSettings& settings) {
    const int minInt = s.firstZero < 0 || s.firstZero >= s.decimalIndex ? 0 : s.decimalIndex - s.firstZero;
    const int maxFrac = s.digitCount - s.decimalIndex;
    const int minFrac = s.lastZero > s.decimalIndex ? s.lastZero - s.decimalIndex : 0;

    QString intPart;
    QString fracPart;
    int exponent = 0;
    if (s.scientific) {
        intPart = digitsOrZeros(rec.Digits, 0, s.decimalIndex);
        fracPart = digitsOrZeros(rec.Digits, s.decimalIndex, maxFrac);
        exponent = rec.Digits.isEmpty() ? 0 : rec.Exponent - s.decimalIndex;
        // Leading '#' placeholders of a zero integer part stay empty.
        if (rec.Digits.isEmpty() && minInt < intPart.size())
            intPart = intPart.right(minInt);
    } else {
        const int intDigits = std::max(rec.Exponent, 0);
        intPart = digitsOrZeros(rec.Digits, 0, intDigits);
        if (rec.Digits.isEmpty())
            intPart.clear();
        while (intPart.size() < minInt)
            intPart.prepend(u'0');
        fracPart = digitsOrZeros(rec.Digits, rec.Exponent, maxFrac);
    }
    int fracLen = fracPart.size();
    while (fracLen > minFrac && fracPart.at(fracLen - 1) == u'0')
        --fracLen;
    fracPart.truncate(fracLen);

    if (s.thousands)
        intPart = groupThousands(intPart, settings.ThousandSeparator);

    // Walk the section: literals as written, the integer part at the first
    // placeholder, fraction digits one per fraction placeholder.
    QString out;
    if (minus)
        out.append(u'-');
    bool intDone = false;
    bool pointDone = false;
    int fracIndex = 0;
    int placeholder = 0;
    const QString& t = s.text;
    const int n = t.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = t.at(i);
        if (c == u'"' || c == u'\'') {
            const int close = t.indexOf(c, i + 1);
            const int end = close < 0 ? n : close;
            out.append(t.mid(i + 1, end - i - 1));
            i = end;
        } else if (c == u'#' || c == u'0') {
            if (placeholder < s.decimalIndex) {
                if (!intDone) {
                    out.append(intPart);
                    intDone = true;
                }
            } else {
                if (!intDone) {
                    out.append(intPart);
                    intDone = true;
                }
                if (!pointDone) {
                    // A fraction placeholder before any point (no point in the
                    // pattern cannot happen here, decimalIndex covers that).
                    pointDone = true;
                }
                if (fracIndex < fracPart.size())
                    out.append(fracPart.at(fracIndex));
                ++fracIndex;
            }
            ++placeholder;
        } else if (c == u'.') {
            if (!pointDone) {
                if (!intDone) {
                    out.append(intPart);
                    intDone = true;
                }
                if (!fracPart.isEmpty())
                    out.append(settings.DecimalSeparator);
                pointDone = true;
            }
        } else if (c == u',') {
            // thousand separator flag: placed by groupThousands
        } else if ((c == u'E' || c == u'e') && i + 1 < n && (t.at(i + 1) == u'+' || t.at(i + 1) == u'-')) {
            if (!intDone) {
                out.append(intPart);
                intDone = true;
            }
            const bool alwaysSign = t.at(i + 1) == u'+';
            i += 1;
            int zeros = 0;
            while (i + 1 < n && t.at(i + 1) == u'0') {
                ++i;
                ++zeros;
            }
            out.append(c);
            out.append(exponentText(exponent, alwaysSign, std::min(zeros, 4)));
        } else {
            out.append(c);
        }
    }
    return out;
}

// FloatToDecimal into a fixed buffer.
void floatToDigits(Extended value, int precision, int decimals, TDigits& rec) {
    rec.Negative = std::signbit(value);
    rec.Count = 0;
    if (std::isnan(value)) {
        rec.Exponent = cNanExponent;
        return;
    }
    if (std::isinf(value)) {
        rec.Exponent = cInfExponent;
        return;
    }
    if (value == 0) {
        rec.Exponent = 0;
        return;
    }
    precision = std::clamp(precision, 1, cMaxPrecision);
    int exponent = 0;
    const uint64_t whole = decimalDigits18(std::fabs(value), exponent);
    // The 18 digits as a whole number of [10^17, 10^18): the kept digits are
    // its leading ones and the first dropped digit rounds, halves up.
    const long long keepLL = std::min<long long>(precision, static_cast<long long>(exponent) + decimals);
    if (keepLL < 0) {
        rec.Exponent = 0;
        return;
    }
    const int keep = static_cast<int>(keepLL);
    uint64_t kept = whole;
    int count = 18;
    if (keep < 18) {
        const uint64_t dropped = static_cast<uint64_t>(cPowersOfTen.Value[18 - keep]);
        kept = whole / dropped;
        count = keep;
        if (whole % dropped >= dropped / 10 * 5) {
            ++kept;
            if (kept == static_cast<uint64_t>(cPowersOfTen.Value[keep])) {
                // Every kept digit was a nine: one digit "1" (then zeros, trimmed).
                kept = 1;
                ++exponent;
                count = 1;
            }
        }
    }
    if (kept == 0) {
        rec.Exponent = 0;
        return;
    }
    while (kept % 10 == 0) {
        kept /= 10;
        --count;
    }
    // Two digits a step.
    static constexpr char cPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";
    int at = count;
    while (at >= 2) {
        const unsigned pair = static_cast<unsigned>(kept % 100);
        kept /= 100;
        at -= 2;
        rec.Digit[at] = cPairs[2 * pair];
        rec.Digit[at + 1] = cPairs[2 * pair + 1];
    }
    if (at == 1) rec.Digit[0] = static_cast<char>('0' + kept);
    rec.Count = count;
    rec.Exponent = exponent;
}

// The general format of the digits of floatToDigits(value, precision, 9999).
QString generalText(const TDigits& rec, int precision, int digits, const TFormatSettings& settings) {
    if (rec.Exponent == cInfExponent || rec.Exponent == cNanExponent)
        return rec.Exponent == cNanExponent ? QStringLiteral("NAN")
               : rec.Negative               ? QStringLiteral("-INF")
                                            : QStringLiteral("INF");
    if (rec.Count == 0)
        return QStringLiteral("0");
    // At most a sign, 18 digits, a point, three leading zeros or an
    // exponent of five characters: written in one go.
    char16_t out[40];
    int n = 0;
    if (rec.Negative) out[n++] = u'-';
    const char16_t point = settings.DecimalSeparator.unicode();
    if (rec.Exponent > precision || rec.Exponent < -3) {
        out[n++] = rec.Digit[0];
        if (rec.Count > 1) {
            out[n++] = point;
            for (int i = 1; i < rec.Count; ++i)
                out[n++] = rec.Digit[i];
        }
        out[n++] = u'E';
        const int e = rec.Exponent - 1;
        char exponentDigits[8];
        int m = 0;
        for (int a = std::abs(e); a > 0 || m == 0; a /= 10)
            exponentDigits[m++] = static_cast<char>('0' + a % 10);
        for (int minimum = std::clamp(digits, 0, 4); m < minimum;)
            exponentDigits[m++] = '0';
        if (e < 0) out[n++] = u'-';
        while (m > 0)
            out[n++] = exponentDigits[--m];
    } else if (rec.Exponent <= 0) {
        out[n++] = u'0';
        out[n++] = point;
        for (int i = rec.Exponent; i < 0; ++i)
            out[n++] = u'0';
        for (int i = 0; i < rec.Count; ++i)
            out[n++] = rec.Digit[i];
    } else {
        for (int i = 0; i < rec.Exponent; ++i)
            out[n++] = i < rec.Count ? char16_t(rec.Digit[i]) : u'0';
        if (rec.Count > rec.Exponent) {
            out[n++] = point;
            for (int i = rec.Exponent; i < rec.Count; ++i)
                out[n++] = rec.Digit[i];
        }
    }
    return QString(reinterpret_cast<const QChar*>(out), n);
}

} // namespace

TFloatRec FloatToDecimal(Extended value, int precision, int decimals) {
    TDigits d;
    floatToDigits(value, precision, decimals, d);
    TFloatRec rec;
    rec.Negative = d.Negative;
    rec.Exponent = d.Exponent;
    rec.Digits = QByteArray(d.Digit, d.Count);
    return rec;
}

bool TryReadBackSignificant(Extended value, int precision, Extended& result) {
    TDigits rec;
    floatToDigits(value, std::max(precision, 1), 9999, rec);
    if (rec.Exponent == cInfExponent || rec.Exponent == cNanExponent) return false;
    if (rec.Count == 0) {
        // Written as a zero without a sign.
        result = 0;
        return true;
    }
    uint64_t whole = 0;
    for (int i = 0; i < rec.Count; ++i)
        whole = whole * 10 + uint64_t(rec.Digit[i] - '0');
    const int scale = rec.Exponent - rec.Count;
    if (scale < -27 || scale > 27 || !extendedNearest()) return false;
    const Extended w = static_cast<Extended>(whole);
    const Extended v = scale >= 0 ? w * cTenPowers[scale] : w / cTenPowers[-scale];
    result = rec.Negative ? -v : v;
    return true;
}

QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings) {
    precision = std::clamp(precision, 1, cMaxPrecision);
    switch (format) {
    case ffGeneral: {
        TDigits rec;
        floatToDigits(value, precision, 9999, rec);
        return generalText(rec, precision, digits, settings);
    }
    case ffExponent: {
        const TFloatRec rec = FloatToDecimal(value, precision, 9999);
        if (isSpecial(rec))
            return specialText(rec);
        QString out = rec.Negative && !rec.Digits.isEmpty() ? QStringLiteral("-") : QString();
        out.append(digitsOrZeros(rec.Digits, 0, 1));
        if (precision > 1) {
            out.append(settings.DecimalSeparator);
            out.append(digitsOrZeros(rec.Digits, 1, precision - 1));
        }
        out.append(u'E');
        out.append(exponentText(rec.Digits.isEmpty() ? 0 : rec.Exponent - 1, true, std::clamp(digits, 0, 4)));
        return out;
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
        digits = std::clamp(digits, 0, cMaxPrecision);
        const TFloatRec rec = FloatToDecimal(value, cMaxPrecision, digits);
        if (isSpecial(rec))
            return specialText(rec);
        if (rec.Exponent > precision)
            return FloatToStrF(value, ffGeneral, precision, 0, settings);
        QString intPart = rec.Exponent > 0 ? digitsOrZeros(rec.Digits, 0, rec.Exponent) : QStringLiteral("0");
        if (format != ffFixed)
            intPart = groupThousands(intPart, settings.ThousandSeparator);
        QString out = rec.Negative && !rec.Digits.isEmpty() ? QStringLiteral("-") : QString();
        out.append(intPart);
        if (digits > 0) {
            out.append(settings.DecimalSeparator);
            out.append(digitsOrZeros(rec.Digits, rec.Exponent, digits));
        }
        return out;
    }
    }
    return QString();
}

QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStr(Extended value, const TFormatSettings& settings) {
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

QString FloatToStr(Extended value) { return FloatToStr(value, FormatSettings()); }

QString FloatToStrReadBack(Extended value, const TFormatSettings& settings, Extended& readBack,
                           bool& readBackKnown) {
    constexpr int precision = 15;
    TDigits rec;
    floatToDigits(value, precision, 9999, rec);
    readBackKnown = false;
    const char16_t point = settings.DecimalSeparator.unicode();
    if (rec.Exponent != cInfExponent && rec.Exponent != cNanExponent &&
        (point == u'.' || point == u',')) {
        if (rec.Count == 0) {
            // Written as a zero without a sign.
            readBack = 0;
            readBackKnown = true;
        } else {
            uint64_t whole = 0;
            for (int i = 0; i < rec.Count; ++i)
                whole = whole * 10 + uint64_t(rec.Digit[i] - '0');
            const int scale = rec.Exponent - rec.Count;
            if (scale >= -27 && scale <= 27 && extendedNearest()) {
                // The reader takes the same digits and power of ten (trailing
                // zeros of a whole number aside, which change no exact value)
                // and rounds one multiplication or division to the nearest.
                const Extended w = static_cast<Extended>(whole);
                const Extended v = scale >= 0 ? w * cTenPowers[scale] : w / cTenPowers[-scale];
                readBack = rec.Negative ? -v : v;
                readBackKnown = true;
            }
        }
    }
    return generalText(rec, precision, 0, settings);
}

QString FormatFloat(const QString& format, Extended value, const TFormatSettings& settings) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const QStringList sections = splitSections(format);
    int index = 0;
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        index = 1;
    if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty())
        index = 2;
    if (sections.at(index).isEmpty())
        return FloatToStrF(value, ffGeneral, 15, 0, settings);

    Section s = analyse(sections.at(index));
    TFloatRec rec;
    if (s.scientific)
        rec = FloatToDecimal(value, std::max(s.digitCount, 1), 9999);
    else {
        rec = FloatToDecimal(value, cMaxPrecision, s.digitCount - s.decimalIndex);
        if (rec.Exponent > cMaxPrecision)
            return FloatToStrF(value, ffGeneral, 15, 0, settings);
    }
    // A value that rounds to zero takes the zero section.
    if (rec.Digits.isEmpty() && index != 2 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        s = analyse(sections.at(2));
        index = 2;
    }
    const bool minus = value < 0 && index == 0 && !rec.Digits.isEmpty();
    return applySection(s, rec, minus, settings);
}

QString FormatFloat(const QString& format, Extended value) {
    return FormatFloat(format, value, FormatSettings());
}

bool TryStrToFloat(const QString& text, Extended& value, const TFormatSettings& settings) {
    // A view trims as the string does, without a copy (and without a call
    // when neither end is a space).
    QStringView t(text);
    if (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()))
        t = t.trimmed();
    if (t.isEmpty())
        return false;
    // On the way its significant digits as a whole number with the power of
    // ten they take; the text in C syntax is written only for the library's
    // parser. Leading zeros are no significant digits, and digits beyond
    // the 19th leave the value to the library.
    const char16_t* const s = t.utf16();
    const int n = int(t.size());
    const char16_t point = settings.DecimalSeparator.unicode();
    uint64_t whole = 0;
    int significant = 0, scale = 0;
    bool exact = true;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    int i = 0;
    bool negative = false;
    if (s[i] == u'+' || s[i] == u'-')
        negative = s[i++] == u'-';
    const int mantissaFrom = i;
    while (i < n && s[i] == u'0')
        ++i;
    for (; i < n && isDigit(s[i]); ++i) {
        if (significant < 19) {
            whole = whole * 10 + uint64_t(s[i] - u'0');
            ++significant;
        } else {
            exact = false;
        }
    }
    int mantissaDigits = i - mantissaFrom;
    int pointAt = -1;
    if (i < n && s[i] == point) {
        pointAt = i++;
        const int fractionFrom = i;
        if (whole == 0)
            while (i < n && s[i] == u'0')
                ++i;
        for (; i < n && isDigit(s[i]) && significant < 19; ++i) {
            whole = whole * 10 + uint64_t(s[i] - u'0');
            ++significant;
        }
        scale = fractionFrom - i;
        if (i < n && isDigit(s[i])) {
            exact = false;
            while (i < n && isDigit(s[i]))
                ++i;
        }
        mantissaDigits += i - fractionFrom;
    }
    if (mantissaDigits == 0)
        return false;
    int exponentAt = -1;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        exponentAt = i++;
        bool negativeExponent = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-'))
            negativeExponent = s[i++] == u'-';
        int expDigits = 0, written = 0;
        while (i < n && isDigit(s[i])) {
            const int d = s[i++] - u'0';
            if (written < 100000) written = written * 10 + d;
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
        if (written >= 100000) exact = false;
        scale += negativeExponent ? -written : written;
    }
    if (i != n)
        return false;
    Extended v = 0;
    if (exact && (whole == 0 || (scale >= -27 && scale <= 27)) && extendedNearest()) {
        // Whole numbers below 2^64 and the powers of ten up to 10^27 are
        // exact in the 64-bit mantissa, so one multiplication or division
        // rounds once, to the nearest value, as the library's parser does.
        const Extended w = static_cast<Extended>(whole);
        v = whole == 0 ? 0 : scale >= 0 ? w * cTenPowers[scale] : w / cTenPowers[-scale];
        if (negative) v = -v;
    } else {
        // Every character is ASCII now but the point, which C writes as '.'.
        QVarLengthArray<char, 64> c(n + 1);
        for (int k = 0; k < n; ++k)
            c[k] = k == pointAt ? '.' : k == exponentAt ? 'e' : static_cast<char>(s[k]);
        c[n] = '\0';
        char* end = nullptr;
        v = std::strtold(c.data(), &end);
        if (end == c.data())
            return false;
    }
    if (std::isinf(v))
        return false;
    // The undefined value is the stored neighbour just above the correctly
    // rounded 1E4000; a written "1E4000" must read as that value.
    if (std::fabs(v) >= MathUtil::NA() * (1 - 1e-17L))
        v = std::copysign(MathUtil::NA(), v);
    value = v;
    return true;
}

bool TryStrToFloat(const QString& text, Extended& value) {
    return TryStrToFloat(text, value, FormatSettings());
}

bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& settings) {
    Extended v = 0;
    if (!TryStrToFloat(text, v, settings))
        return false;
    value = static_cast<double>(v);
    return true;
}

bool TryStrToFloatAnySeparator(const QString& text, Extended& value) {
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = u'.';
    QString t = text;
    t.replace(u',', u'.');
    return TryStrToFloat(t, value, settings);
}

Extended StrToFloat(const QString& text, const TFormatSettings& settings) {
    Extended v = 0;
    if (!TryStrToFloat(text, v, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

Extended StrToFloat(const QString& text) { return StrToFloat(text, FormatSettings()); }

Extended StrToFloatDef(const QString& text, Extended fallback, const TFormatSettings& settings) {
    Extended v = 0;
    return TryStrToFloat(text, v, settings) ? v : fallback;
}

Extended StrToFloatDef(const QString& text, Extended fallback) {
    return StrToFloatDef(text, fallback, FormatSettings());
}

} // namespace Rtl
