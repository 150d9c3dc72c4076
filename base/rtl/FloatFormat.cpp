#include "base/rtl/FloatFormat.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/Exceptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Rtl {

namespace {

constexpr int cMaxPrecision = 18;
constexpr int cInfExponent = 0x7FFF;
constexpr int cNanExponent = 0x8000;

// Exact decimal digits of |v| rounded to 18 significant digits.
void decimalDigits18(Extended v, QByteArray& digits, int& exponent) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", v);
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    exponent = (*p == 'e') ? std::atoi(p + 1) + 1 : 1;
}

void trimTrailingZeros(QByteArray& digits) {
    int n = digits.size();
    while (n > 0 && digits.at(n - 1) == '0')
        --n;
    digits.truncate(n);
}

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

} // namespace

TFloatRec FloatToDecimal(Extended value, int precision, int decimals) {
    TFloatRec rec;
    rec.Negative = std::signbit(value);
    if (std::isnan(value)) {
        rec.Exponent = cNanExponent;
        return rec;
    }
    if (std::isinf(value)) {
        rec.Exponent = cInfExponent;
        return rec;
    }
    if (value == 0) {
        rec.Exponent = 0;
        return rec;
    }
    precision = std::clamp(precision, 1, cMaxPrecision);
    QByteArray digits;
    int exponent = 0;
    decimalDigits18(std::fabs(value), digits, exponent);

    const long long keepLL = std::min<long long>(precision, static_cast<long long>(exponent) + decimals);
    if (keepLL < 0) {
        rec.Exponent = 0;
        return rec;
    }
    const int keep = static_cast<int>(keepLL);
    const bool roundUp = keep < digits.size() && digits.at(keep) >= '5';
    digits.truncate(keep);
    if (roundUp) {
        int i = keep - 1;
        while (i >= 0 && digits.at(i) == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            digits[i] = static_cast<char>(digits.at(i) + 1);
        } else {
            digits.prepend('1');
            ++exponent;
            digits.truncate(std::max(keep, 1));
        }
    }
    trimTrailingZeros(digits);
    if (digits.isEmpty()) {
        rec.Exponent = 0;
        return rec;
    }
    rec.Digits = digits;
    rec.Exponent = exponent;
    return rec;
}

QString FloatToStrF(Extended value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings) {
    precision = std::clamp(precision, 1, cMaxPrecision);
    switch (format) {
    case ffGeneral: {
        const TFloatRec rec = FloatToDecimal(value, precision, 9999);
        if (isSpecial(rec))
            return specialText(rec);
        if (rec.Digits.isEmpty())
            return QStringLiteral("0");
        QString out = rec.Negative ? QStringLiteral("-") : QString();
        if (rec.Exponent > precision || rec.Exponent < -3) {
            out.append(QChar(rec.Digits.at(0)));
            if (rec.Digits.size() > 1) {
                out.append(settings.DecimalSeparator);
                out.append(QString::fromLatin1(rec.Digits.mid(1)));
            }
            out.append(u'E');
            out.append(exponentText(rec.Exponent - 1, false, std::clamp(digits, 0, 4)));
            return out;
        }
        if (rec.Exponent <= 0) {
            out.append(u'0');
            out.append(settings.DecimalSeparator);
            out.append(QString(-rec.Exponent, u'0'));
            out.append(QString::fromLatin1(rec.Digits));
            return out;
        }
        out.append(digitsOrZeros(rec.Digits, 0, rec.Exponent));
        if (rec.Digits.size() > rec.Exponent) {
            out.append(settings.DecimalSeparator);
            out.append(QString::fromLatin1(rec.Digits.mid(rec.Exponent)));
        }
        return out;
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
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    std::string c;
    c.reserve(t.size());
    int i = 0;
    const int n = t.size();
    if (t.at(i) == u'+' || t.at(i) == u'-')
        c.push_back(static_cast<char>(t.at(i++).unicode()));
    int mantissaDigits = 0;
    while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
        c.push_back(static_cast<char>(t.at(i++).unicode()));
        ++mantissaDigits;
    }
    if (i < n && t.at(i) == settings.DecimalSeparator) {
        c.push_back('.');
        ++i;
        while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
            c.push_back(static_cast<char>(t.at(i++).unicode()));
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (t.at(i) == u'e' || t.at(i) == u'E')) {
        c.push_back('e');
        ++i;
        if (i < n && (t.at(i) == u'+' || t.at(i) == u'-'))
            c.push_back(static_cast<char>(t.at(i++).unicode()));
        int expDigits = 0;
        while (i < n && t.at(i).isDigit() && t.at(i).unicode() < 128) {
            c.push_back(static_cast<char>(t.at(i++).unicode()));
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    char* end = nullptr;
    Extended v = std::strtold(c.c_str(), &end);
    if (end == c.c_str() || std::isinf(v))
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
