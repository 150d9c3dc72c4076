#include "base/rtl/FormatSettings.h"

#include <QLocale>

namespace {

// Qt date patterns use the same letters as the settings record for the parts
// that matter here (d, M, y, h, m, s). The AM/PM marker is spelled
// differently, and Qt's time-zone letter "t" would read as a time here, so
// it is dropped with the blank before it.
QString datePattern(const QString& p) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            out.append(c);
        } else if (!quoted && (c == u't' || c == u'T')) {
            while (!out.isEmpty() && out.back() == u' ')
                out.chop(1);
        } else if (!quoted && (c == u'A' || c == u'a') && i + 1 < p.size() &&
                   (p.at(i + 1) == u'P' || p.at(i + 1) == u'p')) {
            out.append(c == u'A' ? QStringLiteral("AMPM") : QStringLiteral("ampm"));
            ++i;
        } else {
            out.append(c);
        }
    }
    return out;
}

QChar firstSeparator(const QString& pattern, const QString& letters, QChar fallback) {
    for (QChar c : pattern) {
        if (!c.isLetterOrNumber() && !letters.contains(c) && c != u' ' && c != u'\'')
            return c;
    }
    return fallback;
}

} // namespace

TFormatSettings TFormatSettings::Create(const QLocale& locale) {
    TFormatSettings s;
    const QString dec = locale.decimalPoint();
    const QString grp = locale.groupSeparator();
    s.DecimalSeparator = dec.isEmpty() ? QChar(u'.') : dec.at(0);
    s.ThousandSeparator = grp.isEmpty() ? QChar(u',') : grp.at(0);
    s.ShortDateFormat = datePattern(locale.dateFormat(QLocale::ShortFormat));
    s.LongDateFormat = datePattern(locale.dateFormat(QLocale::LongFormat));
    s.ShortTimeFormat = datePattern(locale.timeFormat(QLocale::ShortFormat));
    s.LongTimeFormat = datePattern(locale.timeFormat(QLocale::LongFormat));
    s.DateSeparator = firstSeparator(s.ShortDateFormat, QString(), u'/');
    s.TimeSeparator = firstSeparator(s.ShortTimeFormat, QString(), u':');
    s.ListSeparator = s.DecimalSeparator == u',' ? QChar(u';') : QChar(u',');
    s.TimeAMString = locale.amText();
    s.TimePMString = locale.pmText();
    s.CurrencyString = locale.currencySymbol();
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames << locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames << locale.monthName(m, QLocale::LongFormat);
    }
    // Sunday first, as the settings record orders the days.
    for (int d : {7, 1, 2, 3, 4, 5, 6}) {
        s.ShortDayNames << locale.dayName(d, QLocale::ShortFormat);
        s.LongDayNames << locale.dayName(d, QLocale::LongFormat);
    }
    return s;
}

namespace {
TFormatSettings MakeInvariant() {
    TFormatSettings s = TFormatSettings::Create(QLocale::c());
    s.DecimalSeparator = u'.';
    s.ThousandSeparator = u',';
    s.DateSeparator = u'/';
    s.TimeSeparator = u':';
    s.ListSeparator = u',';
    s.ShortDateFormat = QStringLiteral("MM/dd/yyyy");
    s.LongDateFormat = QStringLiteral("dddd, dd MMMMM yyyy HH:mm:ss");
    s.ShortTimeFormat = QStringLiteral("hh:mm");
    s.LongTimeFormat = QStringLiteral("hh:mm:ss");
    s.CurrencyString = QStringLiteral("\u00A4");
    return s;
}
} // namespace

TFormatSettings TFormatSettings::Invariant() {
    // Made once: the C locale's names never change, and building them for
    // every number read as text was a good part of a bulk set of values.
    static const TFormatSettings invariant = MakeInvariant();
    return invariant;
}

namespace Rtl {

namespace {
// Without a configured locale (the C locale) the invariant settings apply, so
// dates written with them read back.
TFormatSettings systemSettings() {
    const QLocale l = QLocale::system();
    return l.language() == QLocale::C ? TFormatSettings::Invariant() : TFormatSettings::Create(l);
}
} // namespace

TFormatSettings& FormatSettings() {
    static TFormatSettings settings = systemSettings();
    return settings;
}

TFormatSettings SystemFormatSettings() { return systemSettings(); }

void ResetFormatSettings() { FormatSettings() = systemSettings(); }

void ResetFormatSettings(const QLocale& locale) { FormatSettings() = TFormatSettings::Create(locale); }

} // namespace Rtl
