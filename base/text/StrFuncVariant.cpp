#include "base/text/StrFuncVariant.h"

#include "base/declarations/MathUtil.h"
#include "base/rtl/DateUtils.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace StrFunc {

namespace {

// ---- Nominal sizes ----

constexpr Extended cInch = 25.4L;
constexpr int cFirstSize = 1;
constexpr int cLastSize = 38;

// Entry 0 and 39 are sentinels below and above the real sizes; the upper one
// holds the undefined value, so it is filled in at first use.
const std::array<tDNArrayItem, 40>& DNArray() {
    static const std::array<tDNArrayItem, 40> table = {{
        {5, 5 / cInch, u"?", u"?\""},  {6, 0.25L, u"6", u"1/4\""},
        {8, 0.3125L, u"8", u"5/16\""}, {10, 0.375L, u"10", u"3/8\""},
        {15, 0.5L, u"15", u"1/2\""},   {20, 0.75L, u"20", u"3/4\""},
        {25, 1, u"25", u"1\""},        {32, 1.25L, u"32", u"1 1/4\""},
        {40, 1.5L, u"40", u"1 1/2\""}, {50, 2, u"50", u"2\""},
        {65, 2.5L, u"65", u"2 1/2\""}, {80, 3, u"80", u"3\""},
        {100, 4, u"100", u"4\""},      {125, 5, u"125", u"5\""},
        {150, 6, u"150", u"6\""},      {200, 8, u"200", u"8\""},
        {250, 10, u"250", u"10\""},    {300, 12, u"300", u"12\""},
        {350, 14, u"350", u"14\""},    {400, 16, u"400", u"16\""},
        {450, 18, u"450", u"18\""},    {500, 20, u"500", u"20\""},
        {550, 22, u"550", u"22\""},    {600, 24, u"600", u"24\""},
        {650, 26, u"650", u"26\""},    {700, 28, u"700", u"28\""},
        {750, 30, u"750", u"30\""},    {800, 32, u"800", u"32\""},
        {900, 36, u"900", u"36\""},    {1000, 40, u"1000", u"40\""},
        {1050, 42, u"1050", u"42\""},  {1100, 44, u"1100", u"44\""},
        {1200, 48, u"1200", u"48\""},  {1300, 52, u"1300", u"52\""},
        {1400, 56, u"1400", u"56\""},  {1500, 60, u"1500", u"60\""},
        {1600, 64, u"1600", u"64\""},  {1800, 72, u"1800", u"72\""},
        {2000, 80, u"2000", u"80\""},  {MathUtil::NA(), MathUtil::NA(), u"?", u"?\""},
    }};
    return table;
}

QString SizeName(const QString& number, bool Metric, bool Prefix) {
    if (Metric && Prefix) return QStringLiteral("DN ") + number;
    if (Metric) return number + QStringLiteral("mm");
    return number + u'"';
}

// ---- Variant texts ----

const QString cInvalidXML = QStringLiteral("Invalid XML!");

QString Element(const QString& tag, const QString& content) {
    return u'<' + tag + u'>' + content + QStringLiteral("</") + tag + u'>';
}

QString EscapeText(const QString& s) {
    QString r = s;
    r.replace(u'&', QStringLiteral("&amp;"));
    r.replace(u'<', QStringLiteral("&lt;"));
    r.replace(u'>', QStringLiteral("&gt;"));
    return r;
}

QString UnescapeText(const QString& s) {
    QString r = s;
    r.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    r.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    r.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return r;
}

QString ListToXML(const QVariantList& items) {
    QString r = Element(QStringLiteral("lwrBound"), QStringLiteral("0")) +
                Element(QStringLiteral("uprBound"), QString::number(items.size() - 1));
    for (const QVariant& item : items)
        r += VarToXML(item);
    return r;
}

// One element of a variant text: its tag, where its content lies and where
// it ends. Nested elements are skipped; crossed tags raise "Invalid XML!".
struct TXMLElement {
    QString Tag;
    qsizetype ContentStart = 0;
    qsizetype ContentEnd = 0;
    qsizetype Start = -1; // -1: no element
    qsizetype End = 0;    // after the closing tag
    QString Content(const QString& s) const {
        return s.mid(ContentStart, ContentEnd - ContentStart);
    }
};

TXMLElement FindElement(const QString& s, qsizetype from) {
    TXMLElement e;
    const qsizetype open = s.indexOf(u'<', from);
    if (open < 0) return e;
    const qsizetype close = s.indexOf(u'>', open);
    if (close < 0 || s.mid(open + 1, 1) == u"/") throw Exception(cInvalidXML);
    e.Start = open;
    e.Tag = s.mid(open + 1, close - open - 1);
    e.ContentStart = close + 1;
    QStringList openTags;
    qsizetype pos = close + 1;
    for (;;) {
        const qsizetype a = s.indexOf(u'<', pos);
        const qsizetype b = a < 0 ? -1 : s.indexOf(u'>', a);
        if (b < 0) throw Exception(cInvalidXML);
        const QString tag = s.mid(a + 1, b - a - 1);
        pos = b + 1;
        if (!tag.startsWith(u'/')) {
            openTags.append(tag);
            continue;
        }
        const QString name = tag.mid(1);
        if (openTags.isEmpty()) {
            if (name != e.Tag) throw Exception(cInvalidXML);
            e.ContentEnd = a;
            e.End = pos;
            return e;
        }
        if (openTags.last() != name) throw Exception(cInvalidXML);
        openTags.removeLast();
    }
}

int32_t ReadInteger(const QString& s, int64_t low, int64_t high) {
    bool ok = false;
    const qlonglong v = s.trimmed().toLongLong(&ok);
    if (!ok || v < low || v > high)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return static_cast<int32_t>(v);
}

QVariant ReadDate(const QString& s) {
    static const QRegularExpression separators(QStringLiteral("[/: ]"));
    const QStringList parts = s.split(separators, Qt::SkipEmptyParts);
    const QString invalid = QStringLiteral("'%1' is not a valid date and time").arg(s);
    if (parts.size() != 7) throw EConvertError(invalid);
    int n[7];
    for (int i = 0; i < 7; ++i) {
        bool ok = false;
        n[i] = parts.at(i).toInt(&ok);
        if (!ok) throw EConvertError(invalid);
    }
    // The run-time encoders check the ranges and raise the conversion error.
    Rtl::EncodeDate(n[0], n[1], n[2]);
    Rtl::EncodeTime(n[3], n[4], n[5], n[6]);
    return QDateTime(QDate(n[0], n[1], n[2]), QTime(n[3], n[4], n[5], n[6]));
}

// Variant arrays nest at most this deep; reading recurses per level.
constexpr int cMaxArrayDepth = 64;

QVariant ReadVariant(const QString& S, int depth);

QVariant ReadArray(const QString& content, int depth) {
    if (depth >= cMaxArrayDepth) throw Exception(cInvalidXML);
    const TXMLElement low = FindElement(content, 0);
    if (low.Start < 0 || low.Tag != u"lwrBound") throw Exception(cInvalidXML);
    const TXMLElement high = FindElement(content, low.End);
    if (high.Start < 0 || high.Tag != u"uprBound") throw Exception(cInvalidXML);
    const int64_t lwr = ReadInteger(low.Content(content), std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max());
    const int64_t upr = ReadInteger(high.Content(content), std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max());
    if (upr < lwr - 1) throw Exception(cInvalidXML);
    QVariantList items;
    qsizetype pos = high.End;
    // Each index needs its element: a bound beyond the elements written is no
    // reason to reserve memory for it.
    for (int64_t i = lwr; i <= upr; ++i) {
        const TXMLElement item = FindElement(content, pos);
        if (item.Start < 0) throw Exception(cInvalidXML);
        items.append(ReadVariant(content.mid(item.Start, item.End - item.Start), depth + 1));
        pos = item.End;
    }
    return items;
}

// ---- Masking ----

constexpr int32_t cMaxMaskLen = 254;
constexpr QChar cMaskSubstitute = u'~';

bool IsMaskControl(uint16_t v) {
    return v <= 0x20 || (v >= 0x7F && v <= 0x9F);
}

// The key lifts every character below U+FE80 above the control characters;
// copies differ by 0x40 in their key, so that of any two consecutive copies
// at least one is no control character even where the sum wraps round.
uint16_t MaskKey(QChar check, int copy) {
    return static_cast<uint16_t>(0x100 + check.unicode() + 0x40 * copy);
}

QChar MaskCheck(const QString& info) {
    uint16_t x = 0;
    for (QChar c : info)
        x ^= c.unicode();
    return QChar(char16_t(0x21 + x % 94));
}

int MaskCopies(qsizetype length, int32_t len) {
    return length == 0 ? 0 : static_cast<int>(std::min<qsizetype>(3, (len - 3) / length));
}

// Positions of the copies of one character: drawn from 3 on by the generator
// seeded with the previous character, the next free one taken on a collision.
std::vector<qsizetype> MaskPositions(char16_t seed, int copies, std::vector<bool>& used) {
    QRandomGenerator gen(seed);
    const auto len = static_cast<quint32>(used.size());
    std::vector<qsizetype> positions;
    for (int j = 0; j < copies; ++j) {
        qsizetype pos = 2 + gen.bounded(len - 2);
        while (used[pos])
            pos = pos + 1 == qsizetype(len) ? 2 : pos + 1;
        used[pos] = true;
        positions.push_back(pos);
    }
    return positions;
}

} // namespace

// ---- Nominal sizes ----

QString GetDNName(Extended D, bool Metric, bool Prefix) {
    if (MathUtil::IsNA(D)) return QString();
    const auto& table = DNArray();
    int i = 0;
    while (i <= cLastSize &&
           !(D <= table[i].Value / 0.99L || D <= table[i].ANSIValue * cInch / 0.99L))
        ++i;
    if (i >= cFirstSize && i <= cLastSize) {
        const tDNArrayItem& item = table[i];
        if (!Metric) return QString::fromUtf16(item.ANSIText);
        return SizeName(QString::fromUtf16(item.DNText), Metric, Prefix);
    }
    const Extended x = MathUtil::RoundSignificant(Metric ? D : D / cInch, 2);
    return SizeName(Rtl::FloatToStrF(x, ffGeneral, 5, 0), Metric, Prefix);
}

Extended GetDNValue(Extended Inch) {
    if (!(Inch >= 0.24L && Inch <= 81)) return Inch * cInch;
    const auto& table = DNArray();
    for (int i = 0; i <= cLastSize; ++i)
        if (table[i].ANSIValue >= 0.99L * Inch) return table[i].Value;
    // Just above the largest size: no nominal size, the plain conversion as
    // beyond the range.
    return Inch * cInch;
}

Extended GetDNValue(const QString& Name) {
    if (Name.isEmpty()) return MathUtil::NA();
    const auto& table = DNArray();
    for (int i = 0; i <= cLastSize; ++i) {
        const Extended v = table[i].Value;
        if (GetDNName(v, true, true) == Name || GetDNName(v, false, true) == Name) return v;
    }
    return MathUtil::NA();
}

// ---- Addresses ----

namespace {

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsHexLetter(QChar c) {
    return (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// Appends the group in upper-case hexadecimal without leading zeros and ":".
bool AppendHexGroup(QStringView group, QString& out) {
    if (group.isEmpty() || group.size() > 4) return false;
    bool ok = false;
    const uint v = group.toUInt(&ok, 16);
    if (!ok || v > 0xFFFF) return false;
    out += QString::number(v, 16).toUpper() + u':';
    return true;
}

bool ReadIPv4Number(QStringView part, uint& value) {
    if (part.isEmpty() || part.size() > 3) return false;
    for (QChar c : part)
        if (!IsAsciiDigit(c)) return false;
    value = part.toUInt();
    return value <= 255;
}

} // namespace

QString MakeCanonicalIPv6Address(const QString& S) {
    if (S.isEmpty()) return QString();
    QString s = S;
    if (s.startsWith(u':')) s.prepend(u'0');
    if (s.endsWith(u':')) s.append(u'0');

    QList<qsizetype> colons;
    QList<qsizetype> points;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (IsAsciiDigit(c) || c == u'%') continue;
        if (IsHexLetter(c)) {
            if (!points.isEmpty()) return QString();
        } else if (c == u':') {
            if (colons.size() == 7) return QString();
            colons.append(i);
        } else if (c == u'.') {
            if (points.size() == 3) return QString();
            points.append(i);
        } else {
            return QString();
        }
    }

    bool ipv4 = false;
    if (points.isEmpty()) {
        if (colons.size() < 2) return QString();
    } else if (points.size() == 3 && colons.size() >= 2 && colons.size() <= 6 &&
               points.first() > colons.last()) {
        ipv4 = true;
    } else {
        return QString();
    }

    QString result;
    bool emptyGroup = false;
    qsizetype start = 0;
    for (qsizetype colon : colons) {
        const QStringView group = QStringView(s).mid(start, colon - start);
        if (group.isEmpty()) {
            if (emptyGroup) return QString();
            emptyGroup = true;
            const qsizetype zeros = (ipv4 ? 7 : 8) - colons.size();
            for (qsizetype z = 0; z < zeros; ++z)
                result += QStringLiteral("0:");
        } else if (!AppendHexGroup(group, result)) {
            return QString();
        }
        start = colon + 1;
    }

    QStringView last = QStringView(s).mid(start);
    if (!ipv4) {
        const qsizetype zone = last.indexOf(u'%');
        if (zone >= 0) last = last.left(zone);
        if (!AppendHexGroup(last, result)) return QString();
        result.chop(1);
        return result;
    }

    const QList<QStringView> parts = last.split(u'.');
    uint n[4];
    for (int i = 0; i < 4; ++i)
        if (!ReadIPv4Number(parts.at(i), n[i])) return QString();
    const auto hex2 = [](uint v) {
        return QStringLiteral("%1").arg(v, 2, 16, QChar(u'0')).toUpper();
    };
    return result + hex2(n[0]) + hex2(n[1]) + u':' + hex2(n[2]) + hex2(n[3]);
}

bool IsValidIp(const QString& S) {
    const QList<QStringView> parts = QStringView(S).split(u'.');
    if (parts.size() == 4) {
        uint n = 0;
        if (std::all_of(parts.begin(), parts.end(),
                        [&](QStringView p) { return ReadIPv4Number(p, n); }))
            return true;
    }
    return !MakeCanonicalIPv6Address(S).isEmpty();
}

// ---- Variant texts ----

QString VarToXML(const QVariant& V) {
    if (!V.isValid()) return Element(QStringLiteral("varEmpty"), QString());
    switch (V.typeId()) {
    case QMetaType::Nullptr:
        return Element(QStringLiteral("varNull"), QString());
    case QMetaType::Short:
        return Element(QStringLiteral("varSmallInt"), QString::number(V.value<short>()));
    case QMetaType::Int:
        return Element(QStringLiteral("varInteger"), QString::number(V.toInt()));
    case QMetaType::Float:
        return Element(QStringLiteral("varSingle"), Rtl::FloatToStr(V.value<float>()));
    case QMetaType::Double:
        return Element(QStringLiteral("varDouble"), Rtl::FloatToStr(V.toDouble()));
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Element(QStringLiteral("varDate"),
                       V.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss:zzz")));
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return Element(QStringLiteral("varString"), EscapeText(V.toString()));
    case QMetaType::UChar:
        return Element(QStringLiteral("varByte"), QString::number(V.value<uchar>()));
    case QMetaType::QVariantList:
        return Element(QStringLiteral("varArray"), ListToXML(V.toList()));
    case QMetaType::QStringList: {
        QVariantList items;
        for (const QString& s : V.toStringList())
            items.append(s);
        return Element(QStringLiteral("varArray"), ListToXML(items));
    }
    default:
        return QString();
    }
}

QVariant XMLToVar(const QString& S) {
    // Checked in one pass before reading, which scans each level's text again.
    int depth = 0;
    for (qsizetype i = S.indexOf(u'<'); i >= 0; i = S.indexOf(u'<', i + 1)) {
        const QStringView tag = QStringView(S).sliced(i + 1);
        if (tag.startsWith(u"varArray>") && ++depth > cMaxArrayDepth)
            throw Exception(cInvalidXML + QStringLiteral(" (arrays nested too deeply)"));
        if (tag.startsWith(u"/varArray>")) --depth;
    }
    return ReadVariant(S, 0);
}

namespace {

QVariant ReadVariant(const QString& S, int depth) {
    const TXMLElement e = FindElement(S, 0);
    if (e.Start < 0) return QVariant();
    const QString content = e.Content(S);
    const QString& tag = e.Tag;
    if (tag == u"varArray") return ReadArray(content, depth);
    if (tag == u"varNull") return QVariant::fromValue(nullptr);
    if (tag == u"varSmallInt")
        return QVariant::fromValue(static_cast<short>(ReadInteger(content, -32768, 32767)));
    if (tag == u"varInteger" || tag == u"varError")
        return ReadInteger(content, std::numeric_limits<int32_t>::min(),
                           std::numeric_limits<int32_t>::max());
    if (tag == u"varByte")
        return QVariant::fromValue(static_cast<uchar>(ReadInteger(content, 0, 255)));
    if (tag == u"varSingle")
        return QVariant::fromValue(static_cast<float>(Rtl::StrToFloat(content)));
    if (tag == u"varDouble" || tag == u"varCurrency")
        return static_cast<double>(Rtl::StrToFloat(content));
    if (tag == u"varDate") return ReadDate(content);
    if (tag == u"varString") return UnescapeText(content);
    return QVariant();
}

} // namespace

// ---- Masking ----

QString MaskInfo(const QString& Info, int32_t Len) {
    // The two leading positions hold the check and the length.
    if (Len >= cMaxMaskLen || Len < 2 || Info.size() >= Len) return QString();
    const qsizetype n = Info.size();
    const int copies = MaskCopies(n, Len);
    if (n > 0 && copies < 1) return QString();

    QString r(Len, Qt::Uninitialized);
    QRandomGenerator* filler = QRandomGenerator::global();
    for (qsizetype i = 0; i < Len; ++i)
        r[i] = QChar(char16_t(0x21 + filler->bounded(94)));
    const QChar check = MaskCheck(Info);
    r[0] = check;
    r[1] = QChar(char16_t(0x100 + ((n + check.unicode()) & 0xFF)));

    std::vector<bool> used(Len, false);
    used[0] = used[1] = true;
    char16_t seed = check.unicode();
    for (QChar c : Info) {
        bool readable = false;
        int j = 0;
        for (qsizetype pos : MaskPositions(seed, copies, used)) {
            const auto v = static_cast<uint16_t>(c.unicode() + MaskKey(check, j++));
            readable = readable || !IsMaskControl(v);
            r[pos] = IsMaskControl(v) ? cMaskSubstitute : QChar(char16_t(v));
        }
        // A single copy that had to be substituted could not be read back.
        if (!readable) return QString();
        seed = c.unicode();
    }
    return r;
}

QString UnMaskInfo(const QString& S) {
    const qsizetype len = S.size();
    if (len < 2 || len >= cMaxMaskLen) return QString();
    const QChar check = S.at(0);
    const char16_t lengthCode = S.at(1).unicode();
    if (check.unicode() < 0x21 || check.unicode() > 0x7E || lengthCode < 0x100 ||
        lengthCode > 0x1FF)
        return QString();
    const qsizetype n = (lengthCode - 0x100 - check.unicode()) & 0xFF;
    if (n >= len) return QString();
    const int copies = MaskCopies(n, static_cast<int32_t>(len));
    if (n > 0 && copies < 1) return QString();

    std::vector<bool> used(len, false);
    used[0] = used[1] = true;
    QString info;
    char16_t seed = check.unicode();
    for (qsizetype k = 0; k < n; ++k) {
        const std::vector<qsizetype> positions = MaskPositions(seed, copies, used);
        // A copy showing the substitute may be genuine or substituted; any
        // other copy is certain, and the certain copies must agree.
        int found = -1;
        for (int j = 0; j < copies; ++j) {
            const QChar copy = S.at(positions[j]);
            if (copy == cMaskSubstitute) continue;
            const auto c = static_cast<char16_t>(copy.unicode() - MaskKey(check, j));
            if (found >= 0 && found != c) return QString();
            found = c;
        }
        if (found < 0) found = static_cast<char16_t>(cMaskSubstitute.unicode() - MaskKey(check, 0));
        info += QChar(char16_t(found));
        seed = char16_t(found);
    }
    return MaskCheck(info) == check ? info : QString();
}

} // namespace StrFunc
