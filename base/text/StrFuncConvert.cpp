// Text toolkit, conversions of numbers, dates, fonts, arrays, versions and GUIDs.
#include "base/text/StrFuncConvert.h"

#include "base/rtl/IntConvert.h"

#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/text/StrFuncBasic.h"
#include "base/text/StrFuncTrim.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QUuid>

#include <cstdlib>
#include <limits>
#include <optional>

namespace StrFunc {

namespace {

// ---- integers as the run-time reads them ----


// ---- number texts ----

QString makeValidMantissa(const QString& m, QChar decimal) {
    // The dot is looked for before the comma, and either one is replaced by the wanted decimal
    // character. Empty sides are filled by MakeValidInt: with a comma as decimal, "-.5" becomes
    // "-0,5" and "5." becomes "5,0".
    qsizetype i = m.indexOf(u'.');
    if (i < 0) i = m.indexOf(u',');
    if (i < 0) return MakeValidInt(m);
    return MakeValidInt(m.left(i)) + decimal + MakeValidInt(m.mid(i + 1));
}

// Completes a half-typed number rather than checking it; letters pass through unchanged. Blanks go
// first, then mantissa and exponent are completed separately: with a dot as decimal, "1,5e-" gives
// "1.5E-0" and "e5" gives "0E5".
QString makeValidFloat(const QString& s, QChar decimal) {
    QString t = s;
    t.remove(u' ');
    const qsizetype e = t.indexOf(u'e', 0, Qt::CaseInsensitive);
    if (e < 0) return makeValidMantissa(t, decimal);
    return makeValidMantissa(t.left(e), decimal) + u'E' + MakeValidInt(t.mid(e + 1));
}

// Digits are required on both sides of the decimal character, so ".5" and "5." fail. A second
// decimal character ends up in the right part and fails there as a non-digit.
bool isValidUFloat(const QString& s, QChar decimal) {
    const qsizetype i = s.indexOf(decimal);
    if (i < 0) return IsValidUInt(s);
    return IsValidUInt(s.left(i)) && IsValidUInt(s.mid(i + 1));
}

bool isValidExponent(const QString& e) {
    if (!IsValidInt(e)) return false;
    // One or two characters, a sign included, cannot exceed 99. Longer texts are judged by value,
    // so "+099" passes and "-100" fails; a number too long for 64 bits clears ok and fails as
    // well.
    if (e.size() < 3) return true;
    bool ok = false;
    const qlonglong v = e.toLongLong(&ok);
    return ok && std::llabs(v) < 100;
}

qsizetype exponentIndex(const QString& s) {
    return s.indexOf(u'e', 0, Qt::CaseInsensitive);
}

// ---- colours ----

// A colour as the stored texts write it: $00BBGGRR, or a system colour
// (high byte FF, index in the low byte), or "none".
using TColorValue = int32_t;
// None and Default lie outside the 24-bit colour range and do not have the high byte FF, so they
// collide with neither plain nor system colours.
constexpr TColorValue cColorNone = 0x1FFFFFFF;
constexpr TColorValue cColorDefault = 0x20000000;
constexpr TColorValue cSystemColorFlag = static_cast<TColorValue>(0xFF000000u);

struct TNamedColor {
    const char* Name;
    TColorValue Value;
};

// Values hold blue in the high byte and red in the low one, so Red is 0x0000FF. Names are stored
// without the "cl" prefix, which stringToColor strips before it compares.
constexpr TNamedColor cNamedColors[] = {
    {"Black", 0x000000},        {"Maroon", 0x000080},     {"Green", 0x008000},
    {"Olive", 0x008080},        {"Navy", 0x800000},       {"Purple", 0x800080},
    {"Teal", 0x808000},         {"Gray", 0x808080},       {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},          {"Lime", 0x00FF00},       {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},         {"Fuchsia", 0xFF00FF},    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},        {"MoneyGreen", 0xC0DCC0}, {"SkyBlue", 0xF0CAA6},
    {"Cream", 0xF0FBFF},        {"MedGray", 0xA4A0A0},    {"None", cColorNone},
    {"Default", cColorDefault},
};

// System colours by their index, with the palette role that stands for them.
struct TSystemColor {
    const char* Name;
    int Index;
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
};

// Index 25 has no entry, so from HotLight on the position in the table differs from the index.
// Look entries up by Index, as SystemColor does, not by position.
constexpr TSystemColor cSystemColors[] = {
    {"ScrollBar", 0, QPalette::Active, QPalette::Button},
    {"Background", 1, QPalette::Active, QPalette::Window},
    {"ActiveCaption", 2, QPalette::Active, QPalette::Highlight},
    {"InactiveCaption", 3, QPalette::Inactive, QPalette::Highlight},
    {"Menu", 4, QPalette::Active, QPalette::Window},
    {"Window", 5, QPalette::Active, QPalette::Base},
    {"WindowFrame", 6, QPalette::Active, QPalette::Shadow},
    {"MenuText", 7, QPalette::Active, QPalette::WindowText},
    {"WindowText", 8, QPalette::Active, QPalette::Text},
    {"CaptionText", 9, QPalette::Active, QPalette::HighlightedText},
    {"ActiveBorder", 10, QPalette::Active, QPalette::Window},
    {"InactiveBorder", 11, QPalette::Inactive, QPalette::Window},
    {"AppWorkSpace", 12, QPalette::Active, QPalette::Dark},
    {"Highlight", 13, QPalette::Active, QPalette::Highlight},
    {"HighlightText", 14, QPalette::Active, QPalette::HighlightedText},
    {"BtnFace", 15, QPalette::Active, QPalette::Button},
    {"BtnShadow", 16, QPalette::Active, QPalette::Dark},
    {"GrayText", 17, QPalette::Disabled, QPalette::Text},
    {"BtnText", 18, QPalette::Active, QPalette::ButtonText},
    {"InactiveCaptionText", 19, QPalette::Inactive, QPalette::HighlightedText},
    {"BtnHighlight", 20, QPalette::Active, QPalette::Light},
    {"3DDkShadow", 21, QPalette::Active, QPalette::Shadow},
    {"3DLight", 22, QPalette::Active, QPalette::Midlight},
    {"InfoText", 23, QPalette::Active, QPalette::ToolTipText},
    {"InfoBk", 24, QPalette::Active, QPalette::ToolTipBase},
    {"HotLight", 26, QPalette::Active, QPalette::Link},
    {"GradientActiveCaption", 27, QPalette::Active, QPalette::Highlight},
    {"GradientInactiveCaption", 28, QPalette::Inactive, QPalette::Highlight},
    {"MenuHighlight", 29, QPalette::Active, QPalette::Highlight},
    {"MenuBar", 30, QPalette::Active, QPalette::Window},
};

// The alpha value is dropped. The result is cColorNone or a plain 24-bit value, never a system
// colour, so a colour that came from a system name is written back as its concrete RGB value.
TColorValue toColorValue(const QColor& c) {
    if (!c.isValid()) return cColorNone;
    return c.red() | c.green() << 8 | c.blue() << 16;
}

QColor toQColor(TColorValue v) {
    // This test has to come before the byte split: the last line reads only the low three bytes
    // and would turn None into white and Default into black. Both give an invalid QColor, which
    // toColorValue writes back as None.
    if (v == cColorNone || v == cColorDefault) return QColor();
    if ((static_cast<uint32_t>(v) & 0xFF000000u) == static_cast<uint32_t>(cSystemColorFlag)) {
        return StrFunc::SystemColor(QPalette(), v & 0xFF);
    }
    return QColor(v & 0xFF, v >> 8 & 0xFF, v >> 16 & 0xFF);
}

QString colorToString(const QColor& c) {
    const TColorValue v = toColorValue(c);
    for (const TNamedColor& n : cNamedColors)
        if (n.Value == v) return QString::fromLatin1(n.Name);
    // Eight hexadecimal digits padded with zeros: red 1, green 2, blue 3 gives "$00030201".
    return u'$' + QStringLiteral("%1").arg(static_cast<uint32_t>(v), 8, 16, QChar(u'0')).toUpper();
}

// Names are given with their "cl" prefix, compared ignoring case; anything
// else must be a number.
QColor stringToColor(const QString& s) {
    if (s.startsWith(QStringLiteral("cl"), Qt::CaseInsensitive)) {
        const QStringView name = QStringView(s).mid(2);
        for (const TNamedColor& n : cNamedColors)
            if (name.compare(QLatin1StringView(n.Name), Qt::CaseInsensitive) == 0)
                return toQColor(n.Value);
        // The flag and the index form one value that toQColor takes apart again: "clWindow"
        // becomes 0xFF000005 and ends in SystemColor with index 5. A "cl" name found in neither
        // table falls through to the number conversion below.
        for (const TSystemColor& n : cSystemColors)
            if (name.compare(QLatin1StringView(n.Name), Qt::CaseInsensitive) == 0)
                return toQColor(cSystemColorFlag | n.Index);
    }
    return toQColor(Rtl::StrToInt(s));
}

// Qt reports -1 for the point size of a font set in pixels, hence the chain of sources. A pixel
// size of 16 gives 12 points.
int fontPointSize(const QFont& f) {
    if (f.pointSize() > 0) return f.pointSize();
    if (f.pointSizeF() > 0) return qRound(f.pointSizeF());
    // Pixel sizes count at 96 dots per inch.
    if (f.pixelSize() > 0) return qRound(f.pixelSize() * 72.0 / 96.0);
    // StrToFont skips a size of 0, so a font written without a known size leaves the reading
    // font's size alone.
    return 0;
}

// Explode appends to its list, so each call starts with a fresh one. Parts come back trimmed, and
// double quotes have no special meaning.
QStringList splitParts(const QString& s, const QString& sep) {
    QStringList parts;
    Explode(s, sep, parts, false, true);
    return parts;
}

} // namespace

// ---- Locale-independent numbers and dates ----

const TFormatSettings& USFormatSettings() {
    // Built once on the first call and shared afterwards, so the returned reference stays valid
    // and later changes to the current settings do not reach it.
    static const TFormatSettings settings = [] {
        TFormatSettings s =
            TFormatSettings::Create(QLocale(QLocale::English, QLocale::UnitedStates));
        // The fields that shape numbers and dates are set explicitly, so the texts do not depend
        // on what QLocale supplies for them.
        s.DecimalSeparator = u'.';
        s.ThousandSeparator = u',';
        s.DateSeparator = u'/';
        s.TimeSeparator = u':';
        s.ListSeparator = u',';
        s.ShortDateFormat = QStringLiteral("M/d/yyyy");
        s.LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
        s.ShortTimeFormat = QStringLiteral("h:mm AMPM");
        s.LongTimeFormat = QStringLiteral("h:mm:ss AMPM");
        s.TimeAMString = QStringLiteral("AM");
        s.TimePMString = QStringLiteral("PM");
        return s;
    }();
    return settings;
}

// Starts from a copy of the current settings on each call. Only the fields set here are fixed; the
// decimal separator, for one, still follows the current settings.
TFormatSettings GermanFormatSettings() {
    TFormatSettings s = Rtl::FormatSettings();
    s.ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    s.DateSeparator = u'.';
    s.LongTimeFormat = QStringLiteral("hh:nn:ss");
    s.TimeSeparator = u':';
    return s;
}

QString FloatToStrUS(Extended X) {
    return Rtl::FloatToStr(X, USFormatSettings());
}

Extended StrToFloatUS(const QString& S) {
    QString t = S;
    // The earliest comma is taken as a decimal comma, not as a thousands separator: "1,5" reads as
    // 1.5.
    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0) t[comma] = u'.';
    return Rtl::StrToFloat(t, USFormatSettings());
}

QString DateTimeToStrUS(TDateTime D) {
    return Rtl::DateTimeToStr(D, USFormatSettings());
}

QString DateToStrUS(TDateTime D) {
    return Rtl::DateToStr(D, USFormatSettings());
}

TDateTime StrToDateTimeUS(const QString& S) {
    return Rtl::StrToDateTime(S, USFormatSettings());
}

TDateTime StrToDateUS(const QString& S) {
    return Rtl::StrToDateTime(S, USFormatSettings());
}

QString DateTimeToStrGerman(TDateTime D) {
    return Rtl::DateTimeToStr(D, GermanFormatSettings());
}

QString DateToStrGerman(TDateTime D) {
    return Rtl::DateToStr(D, GermanFormatSettings());
}

TDateTime StrToDateTimeGerman(const QString& S) {
    return Rtl::StrToDateTime(S, GermanFormatSettings());
}

TDateTime StrToDateGerman(const QString& S) {
    return Rtl::StrToDate(S, GermanFormatSettings());
}

// Reads day, month and year from fixed positions as in "31.12.2024"; the characters between them
// are not checked, and anything after the tenth is dropped on success. The result uses the current
// date format. If any step fails, S comes back unchanged.
QString TranslateDate(const QString& S) {
    int32_t day = 0, month = 0, year = 0;
    TDateTime date = 0;
    if (Rtl::TryStrToInt(S.mid(0, 2), day) && Rtl::TryStrToInt(S.mid(3, 2), month) &&
        Rtl::TryStrToInt(S.mid(6, 4), year) && Rtl::TryEncodeDate(year, month, day, date))
        return Rtl::DateToStr(date);
    return S;
}

// ---- Cleaning and testing number texts ----

QString MakeValidInt(const QString& S) {
    // Only an empty text or a lone sign is completed; any other text is returned as it is, valid
    // or not.
    if (S.isEmpty()) return QStringLiteral("0");
    if (S == u"+" || S == u"-") return S + u'0';
    return S;
}

QString MakeValidFloat(const QString& S) {
    return makeValidFloat(S, Rtl::FormatSettings().DecimalSeparator);
}

QString MakeValidFloat(const QString& S, const TFormatSettings& Settings) {
    return makeValidFloat(S, Settings.DecimalSeparator);
}

QString MakeValidFloatForSQL(const QString& S) {
    return makeValidFloat(S, u'.');
}

int32_t MyStrToInt(const QString& S, int32_t Default) {
    int32_t v = 0;
    return Rtl::TryStrToInt(S, v) ? v : Default;
}

// Reads with the US settings whatever the user's locale is. Unlike StrToFloatUS it does not turn a
// comma into a dot first.
Extended MyStrToFloat(const QString& S, Extended Default) {
    Extended v = 0;
    return Rtl::TryStrToFloat(S, v, USFormatSettings()) ? v : Default;
}

// Only the leading character decides: "0", "F", "f", "N" and "n" mean false, as does an empty
// text. Everything else is true, so "-1" and "yes" are true.
bool MyStrToBool(const QString& S) {
    if (S.isEmpty()) return false;
    return !QStringView(u"0FfNn").contains(S.at(0));
}

// Gathers the ASCII digits from anywhere in S, so "a1b2" gives 12. A sign is lost, and a text
// without digits gives 0.
int32_t MakeNumber(const QString& S) {
    QString digits;
    for (QChar c : S)
        if (c >= u'0' && c <= u'9') digits += c;
    return digits.isEmpty() ? 0 : Rtl::StrToInt(digits);
}

// Pads on the left, so "7" with N = 3 gives "007"; a text already longer than N is not cut.
QString Nullen(const QString& S, int32_t N) {
    return S.rightJustified(N, u'0');
}

QString Nullen(int32_t I, int32_t N) {
    return Nullen(QString::number(I), N);
}

// Tests the form only, not the range: a long run of digits passes even if it does not fit an
// int32_t. IsValidInt and the float tests build on this one, so digits of other scripts fail there
// too.
bool IsValidUInt(const QString& S) {
    if (S.isEmpty()) return false;
    for (QChar c : S)
        if (c < u'0' || c > u'9') return false;
    return true;
}

bool IsValidInt(const QString& S) {
    if (S.startsWith(u'+') || S.startsWith(u'-')) return IsValidUInt(S.mid(1));
    return IsValidUInt(S);
}

bool IsValidUFloat(const QString& S) {
    return isValidUFloat(S, Rtl::FormatSettings().DecimalSeparator);
}

bool IsValidFloat(const QString& S, bool US) {
    const TFormatSettings& fs = Rtl::FormatSettings();
    const QChar thousand = US ? QChar(u',') : fs.ThousandSeparator;
    const QChar decimal = US ? QChar(u'.') : fs.DecimalSeparator;
    QString t = S;
    // Thousands separators are dropped wherever they stand, so in US form "1,234.5" is tested as
    // "1234.5". If both separators are the same character nothing is removed, since that would
    // delete the decimal separator too.
    if (!thousand.isNull() && thousand != decimal) t.remove(thousand);
    const qsizetype i = t.indexOf(decimal);
    if (i < 0) return IsValidInt(t);
    // A sign is allowed only in front of the whole part, and both parts need at least one digit.
    return IsValidInt(t.left(i)) && IsValidUInt(t.mid(i + 1));
}

// US affects the mantissa only; the exponent must be a signed or unsigned whole number below 100
// in magnitude. Blanks are ignored anywhere, whereas IsValidUEFloat rejects them.
bool IsValidEFloat(const QString& S, bool US) {
    QString t = S;
    t.remove(u' ');
    const qsizetype e = exponentIndex(t);
    if (e < 0) return IsValidFloat(t, US);
    return IsValidFloat(t.left(e), US) && isValidExponent(t.mid(e + 1));
}

// Only the mantissa must be unsigned; the exponent may carry a sign, as in "5e-3".
bool IsValidUEFloat(const QString& S) {
    const qsizetype e = exponentIndex(S);
    if (e < 0) return IsValidUFloat(S);
    return IsValidUFloat(S.left(e)) && isValidExponent(S.mid(e + 1));
}

// ---- Other conversions ----

QColor SystemColor(const QPalette& Palette, int Index) {
    for (const TSystemColor& s : cSystemColors)
        if (s.Index == Index) return Palette.color(s.Group, s.Role);
    return QColor();
}

// Writes for example "Arial (10) [Red], Stil: fett, kursiv". StrToFont searches for these exact
// German words, so they must not be translated or changed on one side alone. "Stil:" is written
// even without styles, which lets StrToFont switch all four off.
QString FontToStr(const QFont& Font, const QColor& Color) {
    QStringList styles;
    if (Font.bold()) styles << QStringLiteral("fett");
    if (Font.italic()) styles << QStringLiteral("kursiv");
    if (Font.underline()) styles << QStringLiteral("unterstrichen");
    if (Font.strikeOut()) styles << QStringLiteral("durchgestrichen");
    // The multi-argument arg fills all places in one pass, so a "%1" inside a family name is not
    // replaced again.
    return QStringLiteral("%1 (%2) [%3], Stil: %4")
        .arg(Font.family(), QString::number(fontPointSize(Font)), colorToString(Color),
             styles.join(QStringLiteral(", ")));
}

// Each part of the text is optional, and a missing part leaves that property as it was. The text
// is parsed completely before Font or Color is touched, so an exception from a number conversion
// leaves both unchanged.
void StrToFont(QFont* Font, const QString& S, QColor* Color) {
    qsizetype nameEnd = -1;
    std::optional<int32_t> size;
    // An optional is needed because an invalid QColor is a proper result, the one for "[None]",
    // and must differ from a text without a colour.
    std::optional<QColor> color;
    const qsizetype open = S.indexOf(u'(');
    if (open >= 0) {
        const qsizetype close = S.indexOf(u')');
        const QString sizeText =
            close > open ? TrimSpc(S.mid(open + 1, close - open - 1)) : QString();
        if (!sizeText.isEmpty()) size = Rtl::StrToInt(sizeText);
        nameEnd = open;
    }
    const qsizetype colorOpen = S.indexOf(u'[');
    const qsizetype colorClose = S.indexOf(u']');
    if (colorOpen >= 0 && colorClose > colorOpen + 1) {
        const QString c = S.mid(colorOpen + 1, colorClose - colorOpen - 1);
        const QChar first = c.at(0);
        // A "$", a minus sign or a digit marks a number; anything else is a name as colorToString
        // writes it and gets the "cl" prefix that stringToColor expects.
        color = first == u'$' || first == u'-' || (first >= u'0' && first <= u'9')
                    ? stringToColor(c)
                    : stringToColor(QStringLiteral("cl") + c);
        if (open < 0) nameEnd = colorOpen;
    }
    const qsizetype style = S.indexOf(QStringLiteral("Stil"));
    // Steps back over the ", " before "Stil": in "Arial, Stil: fett" it stands at index 7, so the
    // name is the leading 5 characters. A text that begins with "Stil" yields an empty name, and
    // the family is kept.
    if (style >= 0 && nameEnd < 0) nameEnd = std::max<qsizetype>(0, style - 2);
    const QString name = TrimSpc(nameEnd < 0 ? S : S.left(nameEnd));

    // Without a Font nothing is stored, not even Color.
    if (!Font) return;
    // Qt does not accept a point size of 0, so it is skipped; a negative size counts by its
    // magnitude.
    if (size && *size != 0) Font->setPointSize(std::abs(*size));
    // When "Stil" is present all four styles are set or cleared by whether their word occurs;
    // without it they stay as they are.
    if (style >= 0) {
        Font->setBold(S.contains(QStringLiteral("fett")));
        Font->setItalic(S.contains(QStringLiteral("kursiv")));
        Font->setUnderline(S.contains(QStringLiteral("unterstrichen")));
        Font->setStrikeOut(S.contains(QStringLiteral("durchgestrichen")));
    }
    if (!name.isEmpty()) Font->setFamily(name);
    if (color && Color) *Color = *color;
}

// FloatToStr is called without explicit settings, as StrToFloat is in StrToDoubleArray, so change
// the two only together. The "|" cannot be mistaken for a decimal comma.
QString DoubleArrayToStr(std::span<const double> Values) {
    QStringList parts;
    for (double v : Values)
        parts << Rtl::FloatToStr(v);
    return parts.join(u'|');
}

void StrToDoubleArray(const QString& S, std::span<double> Values) {
    const QStringList parts = splitParts(S, QStringLiteral("|"));
    // Surplus parts are ignored, and elements of Values beyond the last part keep their old
    // content.
    const qsizetype n = std::min<qsizetype>(parts.size(), static_cast<qsizetype>(Values.size()));
    for (qsizetype i = 0; i < n; ++i)
        Values[static_cast<size_t>(i)] = static_cast<double>(Rtl::StrToFloat(parts.at(i)));
}

int32_t CompareVersion(const QString& A, const QString& B) {
    if (A == B) return 0;
    const QStringList a = splitParts(A, QStringLiteral("."));
    const QStringList b = splitParts(B, QStringLiteral("."));
    // Only the parts both versions have are compared, so "1.2" and "1.2.5" count as equal.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        int32_t x = 0, y = 0;
        int c = 0;
        // Numeric parts compare by value, so "1.10" is above "1.9". If either part is not a
        // number, both compare as text by character code.
        if (Rtl::TryStrToInt(a.at(i), x) && Rtl::TryStrToInt(b.at(i), y))
            c = x < y ? -1 : x > y ? 1 : 0;
        else
            c = a.at(i).compare(b.at(i));
        // A text comparison may return any magnitude, so the result is reduced to -1 or 1.
        if (c != 0) return c < 0 ? -1 : 1;
    }
    return 0;
}

void ResetGUID(QUuid& G) {
    G = QUuid();
}

bool EqualGUID(const QUuid& G1, const QUuid& G2) {
    return G1 == G2;
}

// Compares the texts without braces and hyphens, so a bare and a braced spelling match. Letter
// case counts, and the texts are not checked to be GUIDs.
bool EqualGUID(const QString& S1, const QString& S2) {
    auto bare = [](QString s) {
        s.remove(u'-');
        s.remove(u'{');
        s.remove(u'}');
        return s;
    };
    return bare(S1) == bare(S2);
}

} // namespace StrFunc
