#include "base/rtl/IntConvert.h"

#include "base/rtl/Exceptions.h"

#include <limits>

namespace Rtl {

namespace {
int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

} // namespace

// Leading blanks, an optional sign, then decimal digits or "$" and up to
// eight hexadecimal digits (which may set the sign bit).
bool TryStrToInt(const QString& s, int32_t& value) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s.at(i) == u'+' || s.at(i) == u'-')) negative = s.at(i++) == u'-';
    if (i >= n) return false;
    int64_t v = 0;
    if (s.at(i) == u'$') {
        if (++i >= n) return false;
        for (; i < n; ++i) {
            const int h = hexValue(s.at(i));
            if (h < 0) return false;
            v = v * 16 + h;
            if (v > 0xFFFFFFFFLL) return false;
        }
        const int32_t bits = static_cast<int32_t>(static_cast<uint32_t>(v));
        value = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(bits)) : bits;
        return true;
    }
    for (; i < n; ++i) {
        const char16_t u = s.at(i).unicode();
        if (u < u'0' || u > u'9') return false;
        v = v * 10 + (u - u'0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(v);
    return true;
}

int32_t StrToInt(const QString& s) {
    int32_t v = 0;
    if (!TryStrToInt(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
}

int32_t StrToIntDef(const QString& s, int32_t fallback) {
    int32_t v = 0;
    return TryStrToInt(s, v) ? v : fallback;
}

bool TryStrToInt64(const QString& s, int64_t& value) {
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s.at(i) == u'+' || s.at(i) == u'-')) negative = s.at(i++) == u'-';
    if (i >= n) return false;
    uint64_t v = 0;
    if (s.at(i) == u'$') {
        if (++i >= n || n - i > 16) return false;
        for (; i < n; ++i) {
            const int h = hexValue(s.at(i));
            if (h < 0) return false;
            v = v * 16 + static_cast<uint64_t>(h);
        }
        value = static_cast<int64_t>(negative ? 0 - v : v);
        return true;
    }
    const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    for (; i < n; ++i) {
        const char16_t u = s.at(i).unicode();
        if (u < u'0' || u > u'9') return false;
        const uint64_t digit = u - u'0';
        if (v > (limit - digit) / 10) return false;
        v = v * 10 + digit;
    }
    value = negative ? static_cast<int64_t>(0 - v) : static_cast<int64_t>(v);
    return true;
}

int64_t StrToInt64(const QString& s) {
    int64_t v = 0;
    if (!TryStrToInt64(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
}

} // namespace Rtl
