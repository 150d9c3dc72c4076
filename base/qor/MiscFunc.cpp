/*
 * A toolbox of free functions for rounding, text and delimited lists, number input, plane
 * geometry, painting, printer metrics and file queries. Small private helpers do the shared work:
 * narrowing to 32 or 64 bits goes through checked conversions that throw EIntOverflow, the list
 * editors rely on one element locator, and the rectangle code normalizes swapped edges before
 * comparing or aligning. Text positions are 1-based with 0 for "not found", while list elements
 * count from 0. Comparisons of Extended coordinates mostly go through a tolerance instead of exact
 * equality. Apart from one lazily created printer object, the functions keep no state between
 * calls, so order matters only around that printer and the application's lifetime.
 */
#include "base/qor/MiscFunc.h"

#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "base/text/StrFuncBasic.h"

#include <QAbstractEventDispatcher>
#include <QBrush>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QPen>
#include <QPicture>
#include <QPolygon>
#include <QPrinter>
#include <QRegion>
#include <QThread>

#include <sys/statvfs.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace MiscFunc {

namespace {

constexpr Extended cPi = std::numbers::pi_v<Extended>;

// 2^63 is exact in the extended type, so both bounds compare without rounding.
int64_t ToInt64(Extended integral) {
    constexpr Extended limit = 9223372036854775808.0L;
    // Written as a negated range test so that NaN, which fails every comparison, also ends in the
    // exception. The upper bound is exclusive because 2^63 itself does not fit, while -2^63 does.
    if (!(integral >= -limit && integral < limit)) throw EIntOverflow();
    return static_cast<int64_t>(integral);
}

// Takes 64 bits so that callers can add or subtract 32-bit coordinates first and have the true
// result tested here, instead of overflowing before the test.
int32_t ToInt32(int64_t v) {
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw EIntOverflow();
    return static_cast<int32_t>(v);
}

// Nearest integer, halves to even, independent of the FPU rounding mode.
int64_t RoundEven64(Extended x) {
    if (std::isnan(x)) throw EIntOverflow();
    Extended r = std::floor(x);
    const Extended diff = x - r;
    // With floor as the base, diff lies between 0 and 1 for negative input too. 2.5 gives r = 2,
    // which is even and stays 2; 3.5 gives r = 3 and becomes 4; -2.5 gives r = -3 and becomes -2.
    if (diff > 0.5L || (diff == 0.5L && std::fmod(r, 2.0L) != 0)) r += 1;
    return ToInt64(r);
}

int32_t RoundEven32(Extended x) {
    return ToInt32(RoundEven64(x));
}

// Changes only a to z, so the result does not depend on Unicode case rules; other characters come
// back unchanged.
QChar AsciiUpper(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

template <class T> void SwapValues(T& a, T& b) {
    T t = std::move(a);
    a = std::move(b);
    b = std::move(t);
}

// Swaps only when b is strictly smaller, so equal values stay put. The clamping and range helpers
// use it to accept their bounds in either order.
template <class T> void OrderValues(T& a, T& b) {
    if (b < a) SwapValues(a, b);
}

// lo and hi are local copies, so ordering them does not disturb the caller. The result tells which
// side was corrected: -1 raised to the lower bound, 1 lowered to the upper one, 0 unchanged. With
// bounds 10 and 0, a value of 12 becomes 10 and returns 1.
template <class T> int8_t Clamp(T& v, T lo, T hi) {
    OrderValues(lo, hi);
    if (v < lo) {
        v = lo;
        return -1;
    }
    if (v > hi) {
        v = hi;
        return 1;
    }
    return 0;
}

// Both ends belong to the range, and a and b may come in either order.
template <class T> bool Between(T x, T a, T b) {
    OrderValues(a, b);
    return a <= x && x <= b;
}

// Left/Right on 64-bit counts, so that sums of positions cannot overflow.
QString LeftN(const QString& s, int64_t count) {
    // The count is capped at the text length before it is narrowed to qsizetype, so a large 64-bit
    // count simply yields the whole text.
    return count <= 0 ? QString()
                      : s.left(static_cast<qsizetype>(std::min<int64_t>(count, s.size())));
}

QString RightN(const QString& s, int64_t count) {
    return count <= 0 ? QString()
                      : s.right(static_cast<qsizetype>(std::min<int64_t>(count, s.size())));
}

bool IsAsciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// ---- delimited lists ----

bool IsDelimiter(QChar c, const QString& delimiters) {
    return delimiters.contains(c);
}

// Bounds of element n as 1-based positions: p the delimiter before it (0 for
// element 0), q the delimiter after it (length + 1 when none).
bool LocateElement(const QString& list, int32_t n, const QString& delimiters, qsizetype& p,
                   qsizetype& q) {
    // For "a,b,c" and n = 1 the result is p = 2 and q = 4, so the element is the q - p - 1 = 1
    // character that starts at 0-based index p. On false, p and q must not be used; p may already
    // have been set to 0.
    if (n < 0) return false;
    p = 0;
    if (n > 0) {
        int32_t found = 0;
        for (qsizetype i = 0; i < list.size(); ++i) {
            // The count goes up only on a delimiter, because the right side of && is skipped
            // otherwise. The n-th delimiter is the one directly before element n.
            if (IsDelimiter(list[i], delimiters) && ++found == n) {
                p = i + 1;
                break;
            }
        }
        if (found < n) return false;
    }
    q = list.size() + 1;
    // The search can start at p because the 1-based position of the delimiter equals the 0-based
    // index of the first character after it. If that character is itself a delimiter, the element
    // is empty.
    for (qsizetype i = p; i < list.size(); ++i) {
        if (IsDelimiter(list[i], delimiters)) {
            q = i + 1;
            break;
        }
    }
    return true;
}

// All ListLen elements, empty ones included.
QStringList SplitElements(const QString& list, const QString& delimiters) {
    QStringList result;
    qsizetype start = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (IsDelimiter(list[i], delimiters)) {
            result.append(list.mid(start, i - start));
            start = i + 1;
        }
    }
    // The rest after the last delimiter is always added, even when empty, so an empty list gives
    // one empty element and "a," gives two.
    result.append(list.mid(start));
    return result;
}

// ---- number input ----

// Every group after the leading one must be three digits.
bool ValidGroups(const QString& intPart, QChar grouping) {
    const QStringList groups = SplitElements(intPart, QString(grouping));
    // Starts at 1 because the leading group may have another length and is not checked here, not
    // even for digits; the later conversion to a number has to judge it.
    for (qsizetype i = 1; i < groups.size(); ++i) {
        const QString& g = groups[i];
        if (g.size() != 3 || !std::all_of(g.begin(), g.end(), IsAsciiDigit)) return false;
    }
    return true;
}

// Input with "," or "." as decimal separator, possibly grouped, as a text
// with "." as decimal separator; empty when the grouping is inconsistent.
QString NormalizeInput(const QString& s) {
    const qsizetype d = s.count(u'.');
    const qsizetype c = s.count(u',');
    // More than one separator means that grouping is involved. A lone comma or point skips this
    // block and counts as the decimal separator, so "1,234" becomes "1.234" and not 1234.
    if (d >= 2 || c >= 2 || (d == 1 && c == 1)) {
        const qsizetype lastComma = s.lastIndexOf(u',');
        const qsizetype lastPoint = s.lastIndexOf(u'.');
        // The separator that stands last is the decimal one and may occur only once.
        // "1.234.567,89" therefore becomes "1234567.89", while "1,234,567" is rejected because its
        // last separator repeats.
        if (lastComma > lastPoint) {
            if (c >= 2) return QString();
            const QString intPart = s.left(lastComma);
            if (!ValidGroups(intPart, u'.')) return QString();
            return QString(intPart).remove(u'.') + u'.' + s.mid(lastComma + 1);
        }
        if (d >= 2) return QString();
        const QString intPart = s.left(lastPoint);
        if (!ValidGroups(intPart, u',')) return QString();
        // Element 0 of the point-delimited text is the integer part. For "1,234.5" it is replaced
        // by "1234", and the point and the decimals are kept.
        return ListSetAt(s, QString(intPart).remove(u','), 0, QStringLiteral("."));
    }
    if (c == 1 && d == 0) return QString(s).replace(u',', u'.');
    return s;
}

// ---- geometry ----

Extended Distance(Extended x1, Extended y1, Extended x2, Extended y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

// Direction of a vector; a vertical vector within the tolerance points
// straight up or down.
Extended VectorAngle(Extended x, Extended y) {
    // Near-vertical vectors are settled first, so an x within the tolerance cannot tilt the angle.
    // The zero vector gets angle 0 by definition.
    if (FloatEqual(x, 0)) {
        if (FloatEqual(y, 0)) return 0;
        return y > 0 ? cPi / 2 : -cPi / 2;
    }
    return std::atan2(y, x);
}

// Tests each axis against the tolerance, so a very short line also counts as a point.
bool IsPointLike(const TExtLine& l) {
    return FloatEqual(l.X2 - l.X1, 0) && FloatEqual(l.Y2 - l.Y1, 0);
}

TQorLineCutPointState CutStateOf(TAnalizeLinePointResultState s) {
    switch (s) {
    case alprsTouchOut:
        return lcpsOut;
    case alprsPointTouch:
        return lcpsPoint;
    case alprsStart:
        return lcpsLineStart;
    case alprsEnd:
        return lcpsLineEnd;
    // Covers alprsTouchIn, the cut strictly between the two ends of the line.
    default:
        return lcpsIn;
    }
}

// One axis of FitRect around a fixed point.
void FitAxisAround(Extended pos, Extended lo, Extended hi, Extended newSize, Extended& newLo,
                   Extended& newHi) {
    // Callers must make sure that hi and lo differ, since oldSize is a divisor. The FitRect
    // versions that take a fixed point throw EZeroDivide before they get here.
    const Extended oldSize = hi - lo;
    // Scaling starts from the edge nearer to pos, and the other edge follows from the new size.
    // With pos 25 in 0..100 and newSize 200, newLo is 25 - 0.25 * 200 = -25 and newHi is 175, so
    // pos still sits at a quarter of the range.
    if (std::fabs(pos - lo) < std::fabs(pos - hi)) {
        newLo = pos - (pos - lo) / oldSize * newSize;
        newHi = newLo + newSize;
    } else {
        newHi = pos - (pos - hi) / oldSize * newSize;
        newLo = newHi - newSize;
    }
}

void FitAxisAround(int32_t pos, int32_t lo, int32_t hi, int32_t newSize, int32_t& newLo,
                   int32_t& newHi) {
    const Extended oldSize = static_cast<Extended>(hi) - lo;
    if (std::llabs(int64_t(pos) - lo) < std::llabs(int64_t(pos) - hi)) {
        // Only one edge is rounded; the other is that edge plus or minus newSize. Rounding both on
        // their own could make the result one pixel too wide or too narrow.
        newLo = ToInt32(pos - RoundEven64((static_cast<Extended>(pos) - lo) / oldSize * newSize));
        newHi = ToInt32(int64_t(newLo) + newSize);
    } else {
        newHi = ToInt32(pos - RoundEven64((static_cast<Extended>(pos) - hi) / oldSize * newSize));
        newLo = ToInt32(int64_t(newHi) - newSize);
    }
}

const QString cFitRectNoArea =
    QStringLiteral("FitRect: Das Rechteck OrgRect muss eine Flaeche haben");

} // namespace

// ===========================================================================
// Tolerance, choice, Boolean text

bool FloatEqual(Extended a, Extended b) {
    // A difference of exactly cFloatTolerance counts as unequal. Because the test is negated, a
    // NaN operand makes the two values count as equal.
    return !(std::fabs(a - b) >= cFloatTolerance);
}

int32_t SignToInt(Extended x) {
    // Values within the tolerance around 0 have no sign, so tiny rounding residues do not turn
    // into 1 or -1.
    if (FloatEqual(0, x)) return 0;
    return x > 0 ? 1 : -1;
}

QString QorBoolToStr(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Accepts a fixed list of English, German and numeric texts without regard to case. The text is
// not trimmed, and anything else, the empty text included, throws.
bool QorStrToBool(const QString& s) {
    static const char* const trueTexts[] = {"1", "-1", "true", "wahr", "ja", "yes"};
    static const char* const falseTexts[] = {"0", "false", "falsch", "nein", "no"};
    for (const char* t : trueTexts)
        if (s.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    for (const char* t : falseTexts)
        if (s.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return false;
    throw Exception(
        QStringLiteral("String \"%1\" kann nicht nach boolean konvertiert werden").arg(s));
}

// Relies on the exception of QorStrToBool, so the list of accepted texts is kept in one place
// only.
bool QorStrToBoolDef(const QString& s, bool fallback) {
    try {
        return QorStrToBool(s);
    } catch (const Exception&) {
        return fallback;
    }
}

// ===========================================================================
// Exchanging and ordering

void Tausche(uint8_t& a, uint8_t& b) {
    SwapValues(a, b);
}
void Tausche(int32_t& a, int32_t& b) {
    SwapValues(a, b);
}
void Tausche(Extended& a, Extended& b) {
    SwapValues(a, b);
}
void Tausche(QString& a, QString& b) {
    SwapValues(a, b);
}

void KleinerGroesser(uint8_t& a, uint8_t& b) {
    OrderValues(a, b);
}
void KleinerGroesser(int32_t& a, int32_t& b) {
    OrderValues(a, b);
}
void KleinerGroesser(Extended& a, Extended& b) {
    OrderValues(a, b);
}

int8_t CheckMinMax(uint8_t& v, uint8_t lo, uint8_t hi) {
    return Clamp(v, lo, hi);
}
int8_t CheckMinMax(int32_t& v, int32_t lo, int32_t hi) {
    return Clamp(v, lo, hi);
}
int8_t CheckMinMax(Extended& v, Extended lo, Extended hi) {
    return Clamp(v, lo, hi);
}

bool IsBetween(int32_t x, int32_t a, int32_t b) {
    return Between(x, a, b);
}
bool IsBetween(Extended x, Extended a, Extended b) {
    return Between(x, a, b);
}

// Moves v to the nearest point of the grid origin + n * step. The fraction is measured from the
// lower grid index, so halves go up: with origin 0 and step 5, 7.5 gives x = 1.5 and becomes 10,
// while -7.5 gives x = -1.5 and becomes -5.
void ToRaster(Extended& v, Extended origin, Extended step) {
    // Exact comparison on purpose of the division below: only a step of exactly 0 is refused,
    // while small and negative steps are used as they are.
    if (step == 0) throw EZeroDivide();
    const Extended x = (v - origin) / step;
    int64_t n = LowerInt(x);
    if (x - static_cast<Extended>(n) >= 0.5L) {
        if (n == std::numeric_limits<int64_t>::max()) throw EIntOverflow();
        ++n;
    }
    v = origin + step * static_cast<Extended>(n);
}

void Drehe(int32_t& x, int32_t& y, int32_t angle) {
    Drehe(x, y, 0, 0, angle);
}

void Drehe(int32_t& x, int32_t& y, int32_t cx, int32_t cy, int32_t angle) {
    // The angle is in tenths of a degree: 900 / 1800 * pi is a quarter turn, which takes (10, 0)
    // around the origin to (0, 10).
    const Extended a = static_cast<Extended>(angle) / 1800 * cPi;
    const Extended c = std::cos(a);
    const Extended s = std::sin(a);
    const Extended dx = static_cast<Extended>(x) - cx;
    const Extended dy = static_cast<Extended>(y) - cy;
    // Both new coordinates are computed before either is stored, so an EIntOverflow leaves the
    // caller's point unchanged.
    const int32_t nx = ToInt32(cx + RoundEven64(c * dx - s * dy));
    const int32_t ny = ToInt32(cy + RoundEven64(c * dy + s * dx));
    x = nx;
    y = ny;
}

// ===========================================================================
// Texts

QString LabelCaption(const QString& s) {
    // Qt reads a single ampersand in a label as the mark of a shortcut key and shows a doubled one
    // as a plain character.
    return ReplaceSubStr(s, QStringLiteral("&"), QStringLiteral("&&"));
}

QString ReplaceSubStr(const QString& s, const QString& oldText, const QString& newText) {
    // An empty search text would match at every position without moving i forward, and the loop
    // below would never end.
    if (oldText.isEmpty()) return s;
    QString result;
    result.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        // One pass from left to right. Inserted text is not searched again, which lets a
        // replacement contain the searched text, as when "&" becomes "&&". Matches do not overlap:
        // replacing "aa" by "b" in "aaa" gives "ba".
        if (QStringView(s).sliced(i).startsWith(oldText)) {
            result.append(newText);
            i += oldText.size();
        } else {
            result.append(s[i]);
            ++i;
        }
    }
    return result;
}

QString StrToSQL(const QString& s) {
    // Doubles the quotes inside the text only; the enclosing quotes of an SQL literal are not
    // added.
    return ReplaceSubStr(s, QStringLiteral("'"), QStringLiteral("''"));
}

// Reads "m:ss" or a plain number. "2:30" gives 150, but "90" without a colon is returned as 90 and
// not multiplied by 60. Malformed text gives 0, which cannot be told apart from a real zero.
uint16_t StrToSek(const QString& s) {
    qsizetype pos = 0;
    // Advances the shared pos and stops after three digits, so a fourth digit is left over and
    // makes the whole text malformed. The returned count separates "no digits" from the value 0.
    auto readDigits = [&](int& value) {
        int count = 0;
        value = 0;
        while (pos < s.size() && count < 3 && IsAsciiDigit(s[pos])) {
            value = value * 10 + (s[pos].unicode() - u'0');
            ++pos;
            ++count;
        }
        return count;
    };
    int minutes = 0;
    const int minuteDigits = readDigits(minutes);
    // Also handles the empty text, where no digit was read and minutes is 0.
    if (pos == s.size()) return static_cast<uint16_t>(minutes);
    if (minuteDigits == 0 || s[pos] != u':') return 0;
    ++pos;
    int seconds = 0;
    if (readDigits(seconds) == 0 || pos != s.size()) return 0;
    // Fits into 16 bits: with three digits on each side the largest result is 999 * 60 + 999 =
    // 60939. Seconds above 59 are accepted, so "1:90" gives 150.
    return static_cast<uint16_t>(minutes * 60 + seconds);
}

QString Left(const QString& s, int32_t count) {
    return LeftN(s, count);
}
QString Right(const QString& s, int32_t count) {
    return RightN(s, count);
}

// Removes characters where Left keeps them; a count of 0 or less leaves the text whole, and a
// count beyond its length leaves nothing.
QString CutLeft(const QString& s, int32_t count) {
    if (count <= 0) return s;
    return count >= s.size() ? QString() : s.mid(count);
}

QString CutRight(const QString& s, int32_t count) {
    if (count <= 0) return s;
    return count >= s.size() ? QString() : s.left(s.size() - count);
}

int32_t PosRight(const QString& subStr, const QString& s, int32_t start) {
    if (subStr.isEmpty()) return 0;
    // The last 1-based position at which subStr still fits: for "bc" in "abcabc" it is 6 - 2 + 1 =
    // 5, which is also where the search finds it.
    const qsizetype lastPossible = s.size() - subStr.size() + 1;
    if (lastPossible < 1) return 0;
    qsizetype from = start;
    // A start outside the possible range, 0 included, means a search from the end. Otherwise start
    // is the rightmost position at which a match may begin.
    if (from < 1 || from > lastPossible) from = lastPossible;
    // Qt returns -1 for no match, so adding 1 yields both the 1-based position and the 0 for "not
    // found".
    return static_cast<int32_t>(s.lastIndexOf(subStr, from - 1) + 1);
}

int32_t PosRight(const TZeichenmenge& chars, const QString& s, int32_t start) {
    qsizetype i = start;
    // For an empty text this sets i to 0, so the loop does not run and the result is 0.
    if (i < 1 || i > s.size()) i = s.size();
    for (; i >= 1; --i)
        if (chars.Contains(s[i - 1])) return static_cast<int32_t>(i);
    return 0;
}

int32_t PosLeft(const TZeichenmenge& chars, const QString& s, int32_t start) {
    qsizetype i = start;
    // An invalid start falls back to the first character here, whereas the search from the right
    // falls back to the last one.
    if (i < 1 || i > s.size()) i = 1;
    for (; i <= s.size(); ++i)
        if (chars.Contains(s[i - 1])) return static_cast<int32_t>(i);
    return 0;
}

int32_t PosLeft(const QString& chars, const QString& s, int32_t start) {
    return PosLeft(TZeichenmenge::FromText(chars), s, start);
}

int32_t CountEqualChars(const QString& a, const QString& b, bool caseSensitive) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    // Character by character, so that no upper-case mapping changes the length.
    if (caseSensitive)
        while (i < n && a[i] == b[i])
            ++i;
    else
        while (i < n && a[i].toUpper() == b[i].toUpper())
            ++i;
    return static_cast<int32_t>(i);
}

// Replaces count characters from the 1-based index by newText. For "abcdef", index 2 and count 3,
// one character is kept on the left and 6 - 2 - 3 + 1 = 2 on the right, which gives "a" + newText
// + "ef". The 64-bit arithmetic keeps extreme index and count values from overflowing.
QString Exchange(const QString& s, int32_t index, int32_t count, const QString& newText) {
    return LeftN(s, int64_t(index) - 1) + newText +
           RightN(s, int64_t(s.size()) - index - count + 1);
}

QString InsertString(const QString& s, const QString& sub, int32_t index) {
    int32_t i = index;
    // Limits the position to 1 up to one past the end, so an index that is too small inserts at
    // the front and one that is too large appends.
    CheckMinMax(i, 1, static_cast<int32_t>(s.size()) + 1);
    return s.left(i - 1) + sub + s.mid(i - 1);
}

// Strips one enclosing element and returns its inner text, or the trimmed input when the tags do
// not enclose it. For "<b>x</b>" the first ">" is at index 2, so the content runs from 3 to 8 - 4
// = 4 and "x" is returned.
QString DeleteXMLTag(const QString& s, const QString& tag) {
    const QString t = s.trimmed();
    const QString closing = QStringLiteral("</") + tag + u'>';
    // The opening test leaves out the ">" so that attributes may follow the tag name; the end of
    // the opening tag is searched for separately.
    if (t.startsWith(u'<' + tag) && t.endsWith(closing)) {
        const qsizetype gt = t.indexOf(u'>');
        if (gt >= 0 && gt != t.size() - 1) {
            const qsizetype from = gt + 1;
            const qsizetype to = t.size() - closing.size();
            // Covers an element without content, where both limits meet.
            return to > from ? t.mid(from, to - from) : QString();
        }
    }
    return t;
}

QString GetHomoString(QChar c, int32_t count) {
    return count <= 0 ? QString() : QString(count, c);
}

// ===========================================================================
// Objects, classes and input

QString ClassHierarchyAsList(const QMetaObject* cls, const QMetaObject* stop, QChar separator) {
    QStringList names;
    // Goes from the class itself up to its ancestors. stop is excluded; if it is null or not an
    // ancestor, the walk ends after the root class.
    for (const QMetaObject* m = cls; m && m != stop; m = m->superClass())
        names.append(QString::fromLatin1(m->className()));
    return names.join(separator);
}

// Looks at the direct children only, not deeper in the tree, and returns the first one whose
// object name matches without regard to ASCII case.
QObject* ComponentByName(const QObject* owner, const QString& name) {
    if (!owner) return nullptr;
    for (QObject* child : owner->children())
        if (StrFunc::SameTextAscii(child->objectName(), name)) return child;
    return nullptr;
}

TShiftState GetKeyboardShiftState() {
    TShiftState state;
    // Keyboard and mouse state exist only with a GUI application; without one the result is the
    // empty set.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return state;
    // Asks for the current state of the keys instead of the state at the last event, so the answer
    // also holds outside an event handler.
    const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    if (keys & Qt::ShiftModifier) state.Include(ssShift);
    if (keys & Qt::AltModifier) state.Include(ssAlt);
    if (keys & Qt::ControlModifier) state.Include(ssCtrl);
    if (buttons & Qt::LeftButton) state.Include(ssLeft);
    if (buttons & Qt::RightButton) state.Include(ssRight);
    if (buttons & Qt::MiddleButton) state.Include(ssMiddle);
    return state;
}

namespace {
// Counts the events of one type (0: all) delivered while it is installed.
class TEventCounter : public QObject {
public:
    explicit TEventCounter(uint32_t type) : fType(type) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (fType == 0 || static_cast<uint32_t>(e->type()) == fType) ++fCount;
        // Returning false passes the event on to its receiver, so counting does not alter the
        // delivery.
        return false;
    }
    int Count() const { return fCount; }

private:
    uint32_t fType;
    int fCount = 0;
};
} // namespace

// Type 0 lets the current thread's dispatcher run one round of pending events, while another type
// delivers only posted events of that type. The result reports whether anything was handled.
// Called from an event handler, it can re-enter that handler, so callers must be prepared for
// state that changes during the call.
bool ProcessMessages(uint32_t eventType) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    // Application-wide filters only see the events of the main thread.
    const bool onMainThread = QThread::currentThread() == app->thread();
    TEventCounter counter(eventType);
    if (onMainThread) app->installEventFilter(&counter);
    bool dispatched = false;
    if (eventType == 0) {
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            dispatched = dispatcher->processEvents(QEventLoop::AllEvents);
    } else {
        // The null receiver stands for every receiver with posted events of this type in the
        // current thread.
        QCoreApplication::sendPostedEvents(nullptr, static_cast<int>(eventType));
    }
    if (onMainThread) app->removeEventFilter(&counter);
    // Off the main thread the counter is not installed and stays at 0, so only the dispatcher's
    // answer counts there.
    return dispatched || counter.Count() > 0;
}

// ===========================================================================
// Delimited lists

int32_t ListLen(const QString& list, const QString& delimiters) {
    // Counting starts at 1 because there is one element more than delimiters; an empty list
    // therefore has length 1, not 0.
    int32_t n = 1;
    for (QChar c : list)
        if (IsDelimiter(c, delimiters)) ++n;
    return n;
}

QString ListGetAt(const QString& list, int32_t n, const QString& delimiters) {
    qsizetype p = 0, q = 0;
    // An element that does not exist gives the same empty text as an existing empty one; callers
    // who need the difference must compare n with ListLen.
    if (!LocateElement(list, n, delimiters, p, q)) return QString();
    return list.mid(p, q - p - 1);
}

QString ListSetAt(const QString& list, const QString& value, int32_t n, const QString& delimiters) {
    qsizetype p = 0, q = 0;
    if (!LocateElement(list, n, delimiters, p, q)) return QString();
    QString result = list.left(p) + value;
    // Copying from q - 1 keeps the delimiter after the element. With "a,b,c" and n = 1, "a," +
    // value is followed by ",c".
    if (q <= list.size()) result.append(list.mid(q - 1));
    return result;
}

QString ListDeleteAt(const QString& list, int32_t n, const QString& delimiters) {
    qsizetype p = 0, q = 0;
    // An unknown index returns the list unchanged, unlike ListSetAt, which returns an empty text.
    if (!LocateElement(list, n, delimiters, p, q)) return list;
    // The last element has no delimiter after it, so the one before it is removed instead: "a,b,c"
    // without element 2 is "a,b". If it was also the first element, nothing remains.
    if (q > list.size()) return p == 0 ? QString() : list.left(p - 1);
    // Otherwise the delimiter before the element stays and the one after it goes: "a,b,c" without
    // element 1 is "a," + "c".
    return list.left(p) + list.mid(q);
}

// Returns the 0-based index of the first match or -1. Whole elements are compared, blanks
// included, and only ASCII letters ignore case.
int32_t ListFindNoCase(const QString& list, const QString& value, const QString& delimiters) {
    const QStringList elements = SplitElements(list, delimiters);
    for (qsizetype i = 0; i < elements.size(); ++i)
        if (StrFunc::SameTextAscii(elements[i], value)) return static_cast<int32_t>(i);
    return -1;
}

QString ListSchnittmenge(const QString& list1, const QString& list2, const QString& delimiters) {
    QStringList common;
    for (const QString& e : SplitElements(list1, delimiters))
        if (ListFindNoCase(list2, e, QStringLiteral(",")) >= 0) common.append(e);
    return common.join(u',');
}

QString ListAppend(const QString& list, const QString& value, QChar delimiter) {
    // An empty list takes the value without a delimiter. Appending an empty value to an empty list
    // therefore leaves it empty, and that element is not recorded.
    return list.isEmpty() ? value : list + delimiter + value;
}

QString ListAppend(const QString& list, int32_t value, QChar delimiter) {
    return ListAppend(list, QString::number(value), delimiter);
}

void ListToTStrings(const QString& list, TStringList& strings, const QString& delimiters) {
    strings.BeginUpdate();
    strings.Clear();
    // An empty text clears the target and adds nothing, although ListLen counts one element in it.
    if (!list.isEmpty()) {
        QStringList elements = SplitElements(list, delimiters);
        // One trailing delimiter is taken as a terminator and not as the start of an empty
        // element: "a,b," gives two strings, and "a,b,," gives three.
        if (IsDelimiter(list.back(), delimiters)) elements.removeLast();
        strings.AddStrings(elements);
    }
    strings.EndUpdate();
}

std::unique_ptr<TStringList> ListToNewTStringList(const QString& list, const QString& delimiters) {
    auto strings = std::make_unique<TStringList>();
    ListToTStrings(list, *strings, delimiters);
    return strings;
}

QString ListFromTStrings(const TStringList& strings, QChar delimiter) {
    QString result;
    for (int i = 0; i < strings.Count(); ++i) {
        if (i > 0) result.append(delimiter);
        result.append(strings.Strings(i));
    }
    return result;
}

// ===========================================================================
// Integer approximation

int64_t BigInt(Extended x) {
    const Extended t = std::trunc(x);
    if (t == x) return ToInt64(x);
    return ToInt64(x > 0 ? t + 1 : t - 1);
}

int64_t HigherInt(Extended x) {
    return ToInt64(std::ceil(x));
}
int64_t LowerInt(Extended x) {
    return ToInt64(std::floor(x));
}

// limit is the smallest fraction that is rounded up. With limit 0.25, 2.25 gives floor(2.0) + 1 =
// 3 and 2.2 gives floor(1.95) + 1 = 2. A limit of 1 or more always rounds down, and one of 0 or
// less always rounds up.
int64_t RoundInt(Extended x, Extended limit) {
    if (limit >= 1) return LowerInt(x);
    if (limit > 0) {
        const int64_t n = LowerInt(x - limit);
        if (n == std::numeric_limits<int64_t>::max()) throw EIntOverflow();
        return n + 1;
    }
    return HigherInt(x);
}

// The fraction keeps the sign of x, so -2.25 gives -0.25. Passing through ToInt64 limits the input
// to the 64-bit range and rejects NaN.
Extended Rest(Extended x) {
    return x - static_cast<Extended>(ToInt64(std::trunc(x)));
}

int32_t BigDiv(int32_t a, int32_t b) {
    if (b == 0) throw EDivByZero();
    // This quotient would be 2^31, one more than int32_t can hold, and the division itself would
    // be undefined.
    if (a == std::numeric_limits<int32_t>::min() && b == -1) throw EIntOverflow();
    return a / b + (a % b > 0 ? 1 : 0);
}

// Blanks around the digits are ignored, but prefixes are not understood: "0x1F" returns the
// fallback because of the x.
int32_t HexToInt(const QString& s, int32_t fallback) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return fallback;
    int64_t result = 0;
    for (QChar ch : t) {
        const char16_t c = AsciiUpper(ch).unicode();
        int digit = 0;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return fallback;
        result = result * 16 + digit;
        // Testing after every digit keeps result below 2^31, so the next multiplication by 16
        // cannot overflow 64 bits. "7FFFFFFF" is accepted and "80000000" throws instead of turning
        // negative; the fallback is for malformed text only.
        if (result > std::numeric_limits<int32_t>::max()) throw EIntOverflow();
    }
    return static_cast<int32_t>(result);
}

// ===========================================================================
// Number texts

QString FloatToNormStr(Extended x, int32_t decimals) {
    const TFormatSettings invariant = TFormatSettings::Invariant();
    // A negative count of decimals selects the general number format; 0 or more gives exactly that
    // many places.
    if (decimals < 0) return Rtl::FloatToStr(x, invariant);
    return Rtl::FloatToStrF(x, ffFixed, 18, decimals, invariant);
}

Extended NormStrToFloat(const QString& s) {
    // The text always uses a point, so it is changed to the separator of the current settings
    // before StrToFloat reads it.
    const QChar separator = Rtl::FormatSettings().DecimalSeparator;
    return Rtl::StrToFloat(QString(s).replace(u'.', separator));
}

Extended NormStrToFloat(const QString& s, Extended fallback) {
    try {
        return NormStrToFloat(s);
    } catch (const EConvertError&) {
        return fallback;
    }
}

QString InputToNormStr(const QString& s, const QString& fallback) {
    const QString norm = NormalizeInput(s);
    // Empty stands both for empty input and for a grouping that NormalizeInput rejected.
    if (norm.isEmpty()) return fallback;
    try {
        // Converted only to test the text. The number is dropped, and the text is returned with
        // the digits as they were entered.
        NormStrToFloat(norm);
        return norm;
    } catch (const EConvertError&) {
        return fallback;
    }
}

Extended InputToFloat(const QString& s, Extended fallback) {
    return NormStrToFloat(NormalizeInput(s), fallback);
}

// ===========================================================================
// Geometry: construction and rectangles

TRect RoundRect(const TExtRect& r) {
    // Each edge is rounded by itself, so rectangles that share an edge still share it afterwards,
    // while the width may differ by a pixel from the rounded original width.
    return TRect{RoundEven32(r.Left), RoundEven32(r.Top), RoundEven32(r.Right),
                 RoundEven32(r.Bottom)};
}

TExtPoint CenterPoint(const TExtPoint& p1, const TExtPoint& p2) {
    return ExtPoint((p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2);
}

TPoint CenterPoint(const TPoint& p1, const TPoint& p2) {
    // The sum needs 64 bits, but the mean lies between the two inputs and fits again. The division
    // cuts toward zero, so -1 and -2 give -1.
    return TPoint{static_cast<int>((int64_t(p1.X) + p2.X) / 2),
                  static_cast<int>((int64_t(p1.Y) + p2.Y) / 2)};
}

bool ExtPointsEqual(const TExtPoint& p1, const TExtPoint& p2) {
    return FloatEqual(p1.X, p2.X) && FloatEqual(p1.Y, p2.Y);
}

void OffsetExtRect(TExtRect& r, Extended dx, Extended dy) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

// Expects Left <= Right and Top <= Bottom; with swapped edges a positive d would shrink the
// rectangle. A negative d shrinks a normalized one.
void GrowExtRect(TExtRect& r, Extended d) {
    r.Left -= d;
    r.Top -= d;
    r.Right += d;
    r.Bottom += d;
}

TRect NormalizeRect(const TRect& r) {
    TRect n = r;
    if (n.Right < n.Left) std::swap(n.Left, n.Right);
    if (n.Bottom < n.Top) std::swap(n.Top, n.Bottom);
    return n;
}

TExtRect NormalizeRect(const TExtRect& r) {
    TExtRect n = r;
    if (n.Right < n.Left) std::swap(n.Left, n.Right);
    if (n.Bottom < n.Top) std::swap(n.Top, n.Bottom);
    return n;
}

void CheckPaintRect(TRect& r) {
    r = NormalizeRect(r);
    if (r.Right == r.Left) r.Right = ToInt32(int64_t(r.Right) + 1);
    if (r.Bottom == r.Top) r.Bottom = ToInt32(int64_t(r.Bottom) + 1);
}

// Moves r within bounds without changing its size; haNone and vaNone leave their axis where it is.
// The shifts are formed in 64 bits, and an edge that no longer fits into 32 bits throws.
TRect AlignRect(const TRect& r, const TRect& bounds, THorzAlign horz, TVertAlign vert) {
    TRect a = NormalizeRect(r);
    const TRect b = NormalizeRect(bounds);
    int64_t dx = 0;
    int64_t dy = 0;
    switch (horz) {
    case haLeft:
        dx = int64_t(b.Left) - a.Left;
        break;
    case haRight:
        dx = int64_t(b.Right) - a.Right;
        break;
    case haCenter:
        // Twice the distance between the centres is halved only once, at the end, so just one
        // division cuts off a fraction. For 0..25 in 0..100 the shift is 75 / 2 = 37.
        dx = ((int64_t(b.Left) + b.Right) - (int64_t(a.Left) + a.Right)) / 2;
        break;
    case haNone:
        break;
    }
    switch (vert) {
    case vaTop:
        dy = int64_t(b.Top) - a.Top;
        break;
    case vaBottom:
        dy = int64_t(b.Bottom) - a.Bottom;
        break;
    case vaCenter:
        dy = ((int64_t(b.Top) + b.Bottom) - (int64_t(a.Top) + a.Bottom)) / 2;
        break;
    case vaNone:
        break;
    }
    a.Left = ToInt32(a.Left + dx);
    a.Right = ToInt32(a.Right + dx);
    a.Top = ToInt32(a.Top + dy);
    a.Bottom = ToInt32(a.Bottom + dy);
    return a;
}

TExtRect AlignRect(const TExtRect& r, const TExtRect& bounds, THorzAlign horz, TVertAlign vert) {
    TExtRect a = NormalizeRect(r);
    const TExtRect b = NormalizeRect(bounds);
    Extended dx = 0;
    Extended dy = 0;
    switch (horz) {
    case haLeft:
        dx = b.Left - a.Left;
        break;
    case haRight:
        dx = b.Right - a.Right;
        break;
    case haCenter:
        dx = ((b.Left + b.Right) - (a.Left + a.Right)) / 2;
        break;
    case haNone:
        break;
    }
    switch (vert) {
    case vaTop:
        dy = b.Top - a.Top;
        break;
    case vaBottom:
        dy = b.Bottom - a.Bottom;
        break;
    case vaCenter:
        dy = ((b.Top + b.Bottom) - (a.Top + a.Bottom)) / 2;
        break;
    case vaNone:
        break;
    }
    OffsetExtRect(a, dx, dy);
    return a;
}

// Scales w and h to the largest size that fits into maxW by maxH with the same proportions,
// enlarging as well as shrinking. A side of 0 has no proportion: it stays 0 while the other takes
// its full limit, and if both are 0 the limits themselves are used.
void FitRect(int32_t& w, int32_t& h, int32_t maxW, int32_t maxH) {
    if (w == 0 && h == 0) {
        w = maxW;
        h = maxH;
    } else if (w == 0) {
        h = maxH;
    } else if (h == 0) {
        w = maxW;
    } else if (maxW == 0 || maxH == 0) {
        w = 0;
        h = 0;
    } else if (static_cast<Extended>(maxW) / maxH >= static_cast<Extended>(w) / h) {
        const int32_t oldH = h;
        h = maxH;
        w = RoundEven32(static_cast<Extended>(w) * maxH / oldH);
    } else {
        const int32_t oldW = w;
        w = maxW;
        h = RoundEven32(static_cast<Extended>(h) * maxW / oldW);
    }
}

void FitRect(Extended& w, Extended& h, Extended maxW, Extended maxH) {
    const bool noW = FloatEqual(w, 0);
    const bool noH = FloatEqual(h, 0);
    if (noW && noH) {
        w = maxW;
        h = maxH;
    } else if (noW) {
        h = maxH;
    } else if (noH) {
        w = maxW;
    } else if (FloatEqual(maxW, 0) || FloatEqual(maxH, 0)) {
        w = 0;
        h = 0;
    } else if (std::fabs(maxW / maxH) >= std::fabs(w / h)) {
        const Extended oldH = h;
        h = maxH;
        w = std::copysign(std::fabs(w * maxH / oldH), maxW);
    } else {
        const Extended oldW = w;
        w = maxW;
        h = std::copysign(std::fabs(h * maxW / oldW), maxH);
    }
}

TRect FitRect(const TRect& r, const TRect& bounds, THorzAlign horz, TVertAlign vert) {
    // Edge distances are taken in 64 bits, since two 32-bit edges can lie further apart than an
    // int32_t can express; such a size throws.
    int32_t w = ToInt32(std::llabs(int64_t(r.Right) - r.Left));
    int32_t h = ToInt32(std::llabs(int64_t(r.Bottom) - r.Top));
    const int32_t maxW = ToInt32(std::llabs(int64_t(bounds.Right) - bounds.Left));
    const int32_t maxH = ToInt32(std::llabs(int64_t(bounds.Bottom) - bounds.Top));
    FitRect(w, h, maxW, maxH);
    const TRect fitted{r.Left, r.Top, ToInt32(int64_t(r.Left) + w), ToInt32(int64_t(r.Top) + h)};
    const TRect box{bounds.Left, bounds.Top, ToInt32(int64_t(bounds.Left) + maxW),
                    ToInt32(int64_t(bounds.Top) + maxH)};
    // The size is already final at this point, so alignment only shifts it. Fitting 0,0,400,300
    // centred into 0,0,200,200 gives 200 x 150, moved down by (200 - 150) / 2 = 25.
    return AlignRect(fitted, box, horz, vert);
}

TExtRect FitRect(const TExtRect& r, const TExtRect& bounds, THorzAlign horz, TVertAlign vert) {
    Extended w = std::fabs(r.Right - r.Left);
    Extended h = std::fabs(r.Bottom - r.Top);
    const Extended maxW = std::fabs(bounds.Right - bounds.Left);
    const Extended maxH = std::fabs(bounds.Bottom - bounds.Top);
    FitRect(w, h, maxW, maxH);
    return AlignRect(ExtBounds(r.Left, r.Top, w, h), ExtBounds(bounds.Left, bounds.Top, maxW, maxH),
                     horz, vert);
}

// Only the size of bounds matters in this version, not its position. The point (x, y) keeps its
// relative place inside the rectangle, as when zooming around the mouse pointer.
TRect FitRect(const TRect& r, const TRect& bounds, int32_t x, int32_t y) {
    if (r.Right == r.Left || r.Bottom == r.Top) throw EZeroDivide(cFitRectNoArea);
    int32_t w = ToInt32(int64_t(r.Right) - r.Left);
    int32_t h = ToInt32(int64_t(r.Bottom) - r.Top);
    FitRect(w, h, ToInt32(int64_t(bounds.Right) - bounds.Left),
            ToInt32(int64_t(bounds.Bottom) - bounds.Top));
    TRect result;
    FitAxisAround(x, r.Left, r.Right, w, result.Left, result.Right);
    FitAxisAround(y, r.Top, r.Bottom, h, result.Top, result.Bottom);
    return NormalizeRect(result);
}

TExtRect FitRect(const TExtRect& r, const TExtRect& bounds, Extended x, Extended y) {
    if (FloatEqual(r.Right, r.Left) || FloatEqual(r.Bottom, r.Top))
        throw EZeroDivide(cFitRectNoArea);
    Extended w = r.Right - r.Left;
    Extended h = r.Bottom - r.Top;
    FitRect(w, h, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    TExtRect result;
    FitAxisAround(x, r.Left, r.Right, w, result.Left, result.Right);
    FitAxisAround(y, r.Top, r.Bottom, h, result.Top, result.Bottom);
    return NormalizeRect(result);
}

// Scales r while the named corner keeps its place; only the two edges that do not meet in that
// corner move.
TExtRect FitRect(TCorner corner, const TExtRect& r, Extended maxW, Extended maxH) {
    Extended w = r.Right - r.Left;
    Extended h = r.Bottom - r.Top;
    FitRect(w, h, maxW, maxH);
    TExtRect result = r;
    switch (corner) {
    case cTopLeft:
        result.Right = r.Left + w;
        result.Bottom = r.Top + h;
        break;
    case cTopRight:
        result.Left = r.Right - w;
        result.Bottom = r.Top + h;
        break;
    case cBottomRight:
        result.Left = r.Right - w;
        result.Top = r.Bottom - h;
        break;
    case cBottomLeft:
        result.Right = r.Left + w;
        result.Top = r.Bottom - h;
        break;
    }
    return result;
}

// Includes all four edges, in contrast to InGraphicRect, which leaves out the right and bottom
// ones: for 0..10 the coordinate 10 is inside here and outside there.
bool InRect(int32_t x, int32_t y, const TRect& r) {
    const TRect n = NormalizeRect(r);
    return n.Left <= x && x <= n.Right && n.Top <= y && y <= n.Bottom;
}

bool InGraphicRect(int32_t x, int32_t y, const TRect& r) {
    const TRect n = NormalizeRect(r);
    return n.Left <= x && x < n.Right && n.Top <= y && y < n.Bottom;
}

bool InGraphicRect(Extended x, Extended y, const TExtRect& r) {
    const TExtRect n = NormalizeRect(r);
    return FloatLessEqual(n.Left, x) && FloatLess(x, n.Right) && FloatLessEqual(n.Top, y) &&
           FloatLess(y, n.Bottom);
}

bool InGraphicRect(const TExtPoint& p, const TExtRect& r) {
    return InGraphicRect(p.X, p.Y, r);
}

bool InGraphicRect(const TRect& inner, const TRect& outer) {
    const TRect i = NormalizeRect(inner);
    const TRect o = NormalizeRect(outer);
    // Shared edges are allowed on every side, so a rectangle lies inside itself, although its
    // bottom-right corner does not count as a point inside it.
    return o.Left <= i.Left && i.Right <= o.Right && o.Top <= i.Top && i.Bottom <= o.Bottom;
}

bool InGraphicRect(const TExtRect& inner, const TExtRect& outer) {
    const TExtRect i = NormalizeRect(inner);
    const TExtRect o = NormalizeRect(outer);
    return FloatLessEqual(o.Left, i.Left) && FloatLessEqual(i.Right, o.Right) &&
           FloatLessEqual(o.Top, i.Top) && FloatLessEqual(i.Bottom, o.Bottom);
}

// The ranges must overlap on both axes. Because right and bottom edges are exclusive, 0..10 and
// 10..20 only adjoin and do not touch.
bool TouchGraphicRects(const TRect& a, const TRect& b) {
    const TRect p = NormalizeRect(a);
    const TRect q = NormalizeRect(b);
    const bool horz =
        (p.Left <= q.Left && q.Left < p.Right) || (q.Left <= p.Left && p.Left < q.Right);
    const bool vert = (p.Top <= q.Top && q.Top < p.Bottom) || (q.Top <= p.Top && p.Top < q.Bottom);
    return horz && vert;
}

// ===========================================================================
// Geometry: polygons

std::unique_ptr<QRegion> CreatePolyRgn(const TPolygon& polygon) {
    // No points means no region, so callers have to expect a null pointer.
    if (polygon.empty()) return nullptr;
    QPolygon qp;
    qp.reserve(static_cast<qsizetype>(polygon.size()));
    for (const TPoint& p : polygon)
        qp.append(QPoint(p.X, p.Y));
    return std::make_unique<QRegion>(qp, Qt::OddEvenFill);
}

// Starts with the first point instead of zeros, which would wrongly pull the origin into the
// result. Right and Bottom are the largest coordinates themselves, so those extreme points are
// outside for InGraphicRect. An empty polygon gives a default rectangle.
TRect GetPolygonRect(const TPolygon& polygon) {
    if (polygon.empty()) return TRect{};
    TRect r{polygon.front().X, polygon.front().Y, polygon.front().X, polygon.front().Y};
    for (const TPoint& p : polygon) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

TExtRect GetPolygonRect(const TExtPointArr& points) {
    if (points.empty()) return TExtRect{};
    TExtRect r = ExtRect(points.front().X, points.front().Y, points.front().X, points.front().Y);
    for (const TExtPoint& p : points) {
        r.Left = std::min(r.Left, p.X);
        r.Top = std::min(r.Top, p.Y);
        r.Right = std::max(r.Right, p.X);
        r.Bottom = std::max(r.Bottom, p.Y);
    }
    return r;
}

TExtPointArr MovePolygon(const TExtPointArr& points, Extended dx, Extended dy) {
    TExtPointArr moved;
    moved.reserve(points.size());
    for (const TExtPoint& p : points)
        moved.push_back(ExtPoint(p.X + dx, p.Y + dy));
    return moved;
}

// ===========================================================================
// Geometry: analysis

void AnalizeLinePoint(const TExtLine& line, const TExtPoint& p, TAnalizeLinePointResult& result) {
    result = TAnalizeLinePointResult{};
    const Extended dx = line.X2 - line.X1;
    const Extended dy = line.Y2 - line.Y1;
    const Extended s = Distance(line.X1, line.Y1, p.X, p.Y);

    // The line equation multiplied by dx, which avoids a division and so also works for vertical
    // lines. For a line of zero length both sides are 0, so that case always lands in this branch
    // and never reaches the division by the length below.
    if (FloatEqual(dy * (p.X - line.X1) + line.Y1 * dx, p.Y * dx)) {
        if (FloatEqual(dx, 0) && FloatEqual(dy, 0)) {
            result.Abstand = s;
            result.Faktor = 0;
            result.Winkel = cPi;
            result.State = FloatEqual(s, 0) ? alprsPointTouch : alprsPointNoTouch;
        } else {
            // The position along the line is 0 at the start and 1 at the end. It is taken from x
            // unless the line is vertical, where dx cannot be a divisor.
            Extended f = FloatEqual(dx, 0) ? (p.Y - line.Y1) / dy : (p.X - line.X1) / dx;
            // Values close to an end are set exactly to 0 or 1 before the range test, so rounding
            // cannot push an end point outside.
            if (FloatEqual(f, 0)) {
                f = 0;
                result.State = alprsStart;
            } else if (FloatEqual(f, 1)) {
                f = 1;
                result.State = alprsEnd;
            } else if (f > 1 || f < 0) {
                result.State = alprsTouchOut;
            } else {
                result.State = alprsTouchIn;
            }
            result.Faktor = f;
            result.Winkel = f >= 0 ? cPi : -cPi;
        }
    } else {
        result.State = alprsNoTouch;
        // The angle between the line and the ray from its start to the point. A difference of two
        // directions can exceed half a turn, so it is brought back into -pi..pi.
        Extended w = VectorAngle(dx, dy) - VectorAngle(p.X - line.X1, p.Y - line.Y1);
        if (w > cPi)
            w -= 2 * cPi;
        else if (w < -cPi)
            w += 2 * cPi;
        result.Winkel = w;
        if (FloatEqual(std::fabs(w), cPi / 2)) {
            result.Faktor = 0;
            result.Abstand = s;
        } else {
            // Height and base of the right triangle with hypotenuse s. For the line (0,0)-(10,0)
            // and the point (5,3) this gives Abstand 3, along 5 and Faktor 0.5.
            result.Abstand = std::fabs(std::sin(w) * s);
            // Rounding may leave the square slightly below zero.
            const Extended along =
                std::sqrt(std::max<Extended>(0, s * s - result.Abstand * result.Abstand));
            result.Faktor = along / std::hypot(dx, dy);
            // An angle beyond a quarter turn means that the foot of the perpendicular lies before
            // the start of the line.
            if (std::fabs(w) > cPi / 2) result.Faktor = -result.Faktor;
        }
    }

    // IsTouching refers to the infinite line, IsTouchingInside only to the stretch between the
    // ends: for (0,0)-(10,0) the point (15,0) sets the first but not the second.
    result.IsTouching = result.State != alprsPointNoTouch && result.State != alprsNoTouch;
    result.IsTouchingInside = result.State == alprsPointTouch || result.State == alprsStart ||
                              result.State == alprsEnd || result.State == alprsTouchIn;
    if (result.IsTouching) result.Abstand = 0;
}

void AnalizeLineLine(const TExtLine& line1, const TExtLine& line2, TAnalizeLineLineResult& result) {
    result = TAnalizeLineLineResult{};

    // A line of zero length is analysed as a point against the other line.
    const bool point1 = IsPointLike(line1);
    if (point1 || IsPointLike(line2)) {
        result.Point = point1 ? ExtPoint(line1.X1, line1.Y1) : ExtPoint(line2.X1, line2.Y1);
        AnalizeLinePoint(point1 ? line2 : line1, result.Point, result.Line1Data);
        // Both records hold the same data here, so a caller may read either one without knowing
        // which line was the point.
        result.Line2Data = result.Line1Data;
        result.IsTouching = result.Line1Data.IsTouching;
        result.Abstand = result.Line1Data.Abstand;
        return;
    }

    const Extended dx1 = line1.X2 - line1.X1;
    const Extended dy1 = line1.Y2 - line1.Y1;
    const Extended dx2 = line2.X2 - line2.X1;
    const Extended dy2 = line2.Y2 - line2.Y1;

    bool parallel = false;
    const bool vert1 = FloatEqual(dx1, 0);
    const bool vert2 = FloatEqual(dx2, 0);
    if (vert1 || vert2) {
        parallel = vert1 && vert2;
    } else {
        // Horizontal lines are settled before the slopes are compared, so the tolerance on the
        // slopes decides only between two slanted lines.
        const bool horz1 = FloatEqual(dy1, 0);
        const bool horz2 = FloatEqual(dy2, 0);
        if (horz1 || horz2)
            parallel = horz1 && horz2;
        else
            parallel = FloatEqual(dy1 / dx1, dy2 / dx2);
    }
    const Extended denom = dx1 * dy2 - dy1 * dx2;
    // The exact zero test also catches pairs that the tolerance tests let through and protects the
    // division below.
    if (parallel || denom == 0) {
        result.LinesAreParallel = true;
        result.IsTouching = false;
        TAnalizeLinePointResult start;
        AnalizeLinePoint(line1, ExtPoint(line2.X1, line2.Y1), start);
        // The distance is measured from the start of line2 to the infinite line1. For lines on top
        // of each other it is 0, although IsTouching stays false.
        result.Abstand = start.Abstand;
        return;
    }

    // t is the position of the cut along line1. For (0,0)-(10,0) and (4,-2)-(4,2), denom is 40 and
    // t is 16 / 40 = 0.4, so the cut is at (4,0). Values outside 0..1 mean a cut on the extension
    // of the line.
    const Extended t = ((line2.X1 - line1.X1) * dy2 - (line2.Y1 - line1.Y1) * dx2) / denom;
    TExtPoint cut = ExtPoint(line1.X1 + t * dx1, line1.Y1 + t * dy1);
    // Exact axis-parallel lines give the exact coordinate, so that points on
    // rectangle sides keep their place on the side.
    if (dx2 == 0)
        cut.X = line2.X1;
    else if (dx1 == 0)
        cut.X = line1.X1;
    if (dy2 == 0)
        cut.Y = line2.Y1;
    else if (dy1 == 0)
        cut.Y = line1.Y1;
    result.Point = cut;
    AnalizeLinePoint(line1, cut, result.Line1Data);
    AnalizeLinePoint(line2, cut, result.Line2Data);
    // The cut is computed on the infinite lines, so this can be true when the stretches do not
    // meet; IsTouchingInside of both records answers that.
    result.IsTouching = result.Line1Data.IsTouching;
    result.Abstand = result.Line1Data.Abstand;
}

void AnalizeLineRect(const TExtLine& line, const TExtRect& rect, TAnalizeLineRectResult& result) {
    result = TAnalizeLineRectResult{};
    const TExtRect q = NormalizeRect(rect);

    enum { sTop, sRight, sBottom, sLeft };
    // The corner rules in the loop depend on these directions: horizontal sides run from left to
    // right, vertical ones from top to bottom.
    const TExtLine sides[4] = {
        ExtLine(q.Left, q.Top, q.Right, q.Top),
        ExtLine(q.Right, q.Top, q.Right, q.Bottom),
        ExtLine(q.Left, q.Bottom, q.Right, q.Bottom),
        ExtLine(q.Left, q.Top, q.Left, q.Bottom),
    };
    bool skip[4] = {false, false, false, false};
    int found = 0;
    // A straight line crosses the outline in at most two places, so the search stops after the
    // second one.
    for (int side = sTop; side <= sLeft && found < 2; ++side) {
        if (skip[side]) continue;
        TAnalizeLineLineResult cut;
        AnalizeLineLine(line, sides[side], cut);
        // The cut must lie on the side itself but may lie on the extension of the line; CutStateOf
        // then marks it as lcpsOut, and the final state depends on that mark.
        if (cut.LinesAreParallel || !cut.Line2Data.IsTouchingInside) continue;
        TQorLineCutPoint& target = found == 0 ? result.CutPoint1 : result.CutPoint2;
        target.Point = cut.Point;
        target.State = CutStateOf(cut.Line1Data.State);
        ++found;
        // A corner belongs to two sides: count it once.
        const TAnalizeLinePointResultState at = cut.Line2Data.State;
        if (side == sTop && at == alprsEnd) skip[sRight] = true;
        if (side == sTop && at == alprsStart) skip[sLeft] = true;
        if (side == sRight && at == alprsEnd) skip[sBottom] = true;
        if (side == sBottom && at == alprsStart) skip[sLeft] = true;
    }

    if (found == 0) {
        result.State = alrrsOut;
    } else if (InGraphicRect(line.X1, line.Y1, q) && InGraphicRect(line.X2, line.Y2, q)) {
        result.State = alrrsIn;
    } else if (found == 2) {
        // With the rectangle 0..10, the line (5,5)-(15,5) cuts the right side within its length
        // and the left side on its extension, which gives alrrsCut. Two cuts on the extension mean
        // that the line stops before the rectangle.
        result.State = result.CutPoint1.State == lcpsOut && result.CutPoint2.State == lcpsOut
                           ? alrrsOut
                           : alrrsCut;
    } else {
        // A single cut is a line that only grazes a corner.
        result.State = result.CutPoint1.State == lcpsOut ? alrrsOut : alrrsTouch;
    }
}

// ---------------------------------------------------------------------------
// Canvas

void InitCanvas(QPainter& canvas) {
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // In Qt a pen of width 0 draws one device pixel wide whatever the scaling of the painter.
    canvas.setPen(QPen(QBrush(Qt::black), 0, Qt::SolidLine));
    canvas.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    QFont font(QStringLiteral("Arial"), 10);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    canvas.setFont(font);
}

// Sets every second pixel along the longer axis with the current pen. For (0,0)-(10,4) the dot at
// t = 4 has the offset 4 * 4 / 10 = 1.6, rounded to 2, so it is drawn at (4,2). The end point gets
// a dot only if the length is even, and a line of zero length gives a single dot.
void DotLine(QPainter& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int64_t dx = int64_t(x2) - x1;
    const int64_t dy = int64_t(y2) - y1;
    const bool alongY = std::llabs(dy) > std::llabs(dx);
    const int64_t length = alongY ? std::llabs(dy) : std::llabs(dx);
    const int64_t step = (alongY ? dy : dx) < 0 ? -1 : 1;
    const int64_t minorTotal = alongY ? dx : dy;
    for (int64_t t = 0; t <= length; t += 2) {
        // The shorter axis follows the straight line to the nearest pixel.
        const int64_t minor =
            length == 0 ? 0 : std::llroundl(static_cast<Extended>(minorTotal) * t / length);
        const int64_t x = alongY ? x1 + minor : x1 + step * t;
        const int64_t y = alongY ? y1 + step * t : y1 + minor;
        canvas.drawPoint(static_cast<int>(x), static_cast<int>(y));
    }
}

// True for on-screen and in-memory raster targets; other devices, printers and picture recorders
// among them, give false, as does null.
bool IsItADisplayHandle(const QPaintDevice* device) {
    if (!device) return false;
    switch (device->devType()) {
    case QInternal::Widget:
    case QInternal::Pixmap:
    case QInternal::Image:
    case QInternal::Pbuffer:
    case QInternal::FramebufferObject:
    case QInternal::CustomRaster:
    case QInternal::PaintBuffer:
    case QInternal::OpenGL:
        return true;
    default:
        return false;
    }
}

void DrawTGraphic(QPainter& canvas, const QImage& graphic, const TRect& rect) {
    if (graphic.isNull() || !canvas.isActive()) return;
    if (IsItADisplayHandle(canvas.device())) {
        canvas.drawImage(rect.ToQRect(), graphic);
        return;
    }
    // Printers get the plain pixels, not a smoothed copy.
    canvas.save();
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // RGB32 has no alpha channel, so transparency is lost on this path, while the display path
    // above keeps it.
    canvas.drawImage(rect.ToQRect(), graphic.convertToFormat(QImage::Format_RGB32));
    canvas.restore();
}

void DrawTGraphic(QPainter& canvas, const QPicture& graphic, const TRect& rect) {
    const QRect bounds = graphic.boundingRect();
    // The test for empty bounds must come before the scaling, which divides by their width and
    // height.
    if (graphic.isNull() || bounds.isEmpty() || !canvas.isActive()) return;
    canvas.save();
    // Painter transformations act on the picture in reverse order: its own top-left corner moves
    // to the origin first, then it is scaled to the size of rect, and last it is shifted to its
    // place.
    canvas.translate(rect.Left, rect.Top);
    canvas.scale(qreal(rect.Width()) / bounds.width(), qreal(rect.Height()) / bounds.height());
    canvas.translate(-bounds.left(), -bounds.top());
    canvas.drawPicture(0, 0, graphic);
    canvas.restore();
}

// ---------------------------------------------------------------------------
// Printer metrics

namespace {

// A function-local static, so the holder is created on first use and does not depend on the
// initialization order of other globals.
std::unique_ptr<QPrinter>& PrinterHolder() {
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// The print engine must go before the application object does.
void ReleasePrinter() {
    PrinterHolder().reset();
}

QRectF PaperPixels() {
    return Printer().paperRect(QPrinter::DevicePixel);
}

// Relative to the paper's top-left corner.
QRectF PrintablePixels() {
    return Printer().pageRect(QPrinter::DevicePixel);
}

} // namespace

// Creates the printer on first use and shares it among the metrics functions. The reference is
// valid only until the application object is destroyed, so callers should not store it beyond
// that.
QPrinter& Printer() {
    std::unique_ptr<QPrinter>& printer = PrinterHolder();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Without an application object no clean-up is registered, and the printer lives until the
        // static holder is destroyed.
        if (QCoreApplication::instance()) qAddPostRoutine(ReleasePrinter);
    }
    return *printer;
}

int32_t GetPrinterPaperWidthInPixel() {
    return qRound(PaperPixels().width());
}

int32_t GetPrinterPaperHeightInPixel() {
    return qRound(PaperPixels().height());
}

int32_t GetPrintableWidthInPixel() {
    return qRound(PrintablePixels().width());
}

int32_t GetPrintableHeightInPixel() {
    return qRound(PrintablePixels().height());
}

int32_t GetPrintableLeftBorderInPixel() {
    return qRound(PrintablePixels().left());
}

int32_t GetPrintableTopBorderInPixel() {
    return qRound(PrintablePixels().top());
}

int32_t GetPrinterHorzPixelPerInch() {
    return Printer().logicalDpiX();
}

int32_t GetPrinterVertPixelPerInch() {
    return Printer().logicalDpiY();
}

Extended GetPrinterHorzPixelPerMm() {
    // An inch has 25.4 mm, so 600 pixels per inch are about 23.62 pixels per mm.
    return GetPrinterHorzPixelPerInch() / 25.4L;
}

Extended GetPrinterVertPixelPerMm() {
    return GetPrinterVertPixelPerInch() / 25.4L;
}

Extended GetPrinterPaperWidthInMm() {
    // Starts from the rounded pixel count, so the result follows the pixel grid: 4961 pixels at
    // 600 per inch give about 210.02 mm. The other metric sizes work the same way.
    return GetPrinterPaperWidthInPixel() / GetPrinterHorzPixelPerMm();
}

Extended GetPrinterPaperHeightInMm() {
    return GetPrinterPaperHeightInPixel() / GetPrinterVertPixelPerMm();
}

Extended GetPrintableWidthInMm() {
    return GetPrintableWidthInPixel() / GetPrinterHorzPixelPerMm();
}

Extended GetPrintableHeightInMm() {
    return GetPrintableHeightInPixel() / GetPrinterVertPixelPerMm();
}

Extended GetPrintableLeftBorderInMm() {
    return GetPrintableLeftBorderInPixel() / GetPrinterHorzPixelPerMm();
}

Extended GetPrintableTopBorderInMm() {
    return GetPrintableTopBorderInPixel() / GetPrinterVertPixelPerMm();
}

TExtRect GetPrintableRect() {
    return ExtBounds(GetPrintableLeftBorderInMm(), GetPrintableTopBorderInMm(),
                     GetPrintableWidthInMm(), GetPrintableHeightInMm());
}

TRect GetPrintableRectInPixel() {
    const int32_t left = GetPrintableLeftBorderInPixel();
    const int32_t top = GetPrintableTopBorderInPixel();
    // Right and bottom are sums of values that were rounded separately, so the width and height of
    // the result equal those of the single functions.
    return TRect{left, top, left + GetPrintableWidthInPixel(), top + GetPrintableHeightInPixel()};
}

// ---------------------------------------------------------------------------
// Folders and files

namespace {

constexpr QDir::Filters cAnyEntry =
    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

bool HasWildcard(const QString& name) {
    return name.contains(u'*') || name.contains(u'?');
}

// A mask of "*" and "?" as a name filter: brackets stand for themselves, and
// "*.*" also matches names without an extension.
QString NameFilter(const QString& pattern) {
    // As a Qt filter "*.*" would demand a point in the name, hence the special case.
    if (pattern == QLatin1StringView("*.*")) return QStringLiteral("*");
    QString filter;
    for (QChar c : pattern) {
        if (c == u'[')
            filter += QLatin1StringView("[[]");
        else if (c == u']')
            filter += QLatin1StringView("[]]");
        else
            filter += c;
    }
    return filter;
}

// The folder of a mask ("." when it names none) and the entries of that
// folder matching the mask's last part, in file-system order.
QStringList MatchingEntries(const QString& mask, QDir& dir) {
    const qsizetype slash = mask.lastIndexOf(u'/');
    const QString folder = slash < 0    ? QStringLiteral(".")
                           : slash == 0 ? QStringLiteral("/")
                                        : mask.left(slash);
    const QString pattern = mask.mid(slash + 1);
    // A mask that ends in "/" names no entry. It gives no matches and leaves dir as it was.
    if (pattern.isEmpty()) return {};
    dir.setPath(folder);
    // The names come back without their folder, so callers who open them need dir to build the
    // path. Without QDir::CaseSensitive the filter ignores case.
    return dir.entryList(QStringList{NameFilter(pattern)}, cAnyEntry, QDir::Unsorted);
}

} // namespace

bool GetFileDate(const QString& fileName, TDateTime& date, bool creation) {
    QFileInfo info;
    // A plain existing name is used directly. Everything else is looked up as a mask, so a name in
    // different letter case can still be found; of several matches the first in file-system order
    // counts.
    if (!HasWildcard(fileName) && !fileName.endsWith(u'/') && QFileInfo::exists(fileName)) {
        info.setFile(fileName);
    } else {
        QDir dir;
        const QStringList found = MatchingEntries(fileName, dir);
        if (found.isEmpty()) return false;
        info.setFile(dir.filePath(found.first()));
    }
    QDateTime stamp = creation ? info.birthTime() : info.lastModified();
    // Some file systems record no creation time; the modification time then takes its place.
    if (!stamp.isValid()) stamp = info.lastModified();
    stamp = stamp.toLocalTime();
    // File dates are kept to two seconds.
    const QTime t = stamp.time();
    // Rounds down to the even second and drops the milliseconds: 12:30:37.8 becomes 12:30:36.
    stamp.setTime(QTime(t.hour(), t.minute(), t.second() - t.second() % 2));
    date = Rtl::QDateTimeToDateTime(stamp);
    return true;
}

// Adds to the list without clearing it. Entries carry the full path and a closing "/", so they can
// be passed back in to descend further. A missing folder adds nothing.
void GetSubFolders(const QString& folder, TStringList& list) {
    const QString path = folder.endsWith(u'/') ? folder : folder + u'/';
    const QDir dir(path);
    if (!dir.exists()) return;
    const QDir::Filters filter = QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& name : dir.entryList(filter, QDir::Unsorted))
        list.Add(path + name + u'/');
}

// Adds bare names to what the list already holds. The shared filter also admits folders and hidden
// entries.
void GetFiles(const QString& mask, TStringList& list) {
    QDir dir;
    for (const QString& name : MatchingEntries(mask, dir))
        list.Add(name);
}

// Also answers for a path that does not exist yet, by climbing to its nearest existing parent. For
// "/data/new/x.txt" with only "/data" present, the last part is removed twice and "/data" is
// judged.
bool IsFileReadOnly(const QString& path) {
    static const QString delimiters = QStringLiteral("/\\");
    const auto exists = [](const QString& p) { return !p.isEmpty() && QFileInfo::exists(p); };
    QString p = path;
    while (!exists(p) && ListLen(p, delimiters) > 1) {
        const bool absolute = p.startsWith(u'/');
        // The last element has the index ListLen - 1. Each round drops one part, so the loop ends
        // at an existing path or at a single remaining element.
        p = ListDeleteAt(p, ListLen(p, delimiters) - 1, delimiters);
        // An absolute path ends at the root folder, which always exists.
        if (p.isEmpty() && absolute) p = QStringLiteral("/");
    }
    // Reached with a relative path of which not even the first part exists, or with an empty path.
    if (!exists(p)) throw Exception(QStringLiteral("File not found"));
    if (!(QFileInfo(p).permissions() & QFileDevice::WriteOwner)) return true;
    // The permission bits say nothing about the mount, so a file with write permission on a
    // read-only file system is caught here. A failing query counts as not read-only. The word
    // struct is needed because the function has the same name.
    struct statvfs fs {};
    return statvfs(QFile::encodeName(p).constData(), &fs) == 0 && (fs.f_flag & ST_RDONLY) != 0;
}

} // namespace MiscFunc
