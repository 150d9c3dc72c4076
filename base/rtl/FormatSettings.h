// The format-settings record: separators, date and time patterns and names
// that number and date conversions use. One global record follows the user's
// locale; routines that must not depend on the locale take their own record.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

class QLocale;

struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    QString ShortDateFormat = QStringLiteral("M/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, MMMM d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:mm");
    QString LongTimeFormat = QStringLiteral("h:mm:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QString CurrencyString = QStringLiteral("$");
    QStringList ShortMonthNames;
    QStringList LongMonthNames;
    QStringList ShortDayNames;
    QStringList LongDayNames;
    int TwoDigitYearCenturyWindow = 50;

    // Settings of a Qt locale (separators, patterns and names).
    static TFormatSettings Create(const QLocale& locale);
    // Locale-independent settings: point as decimal separator, English names.
    static TFormatSettings Invariant();
};

namespace Rtl {

// The process-wide settings, initialised from the user's locale.
TFormatSettings& FormatSettings();
// Re-reads the global settings from a locale (the system locale by default).
// The settings of the process locale (the invariant ones for the C locale).
TFormatSettings SystemFormatSettings();
void ResetFormatSettings();
void ResetFormatSettings(const QLocale& locale);

} // namespace Rtl
