// A snapshot of the process-wide format settings, so that code which changes
// them can put them back and can tell whether they changed since.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>

class tLocaleSettings {
public:
    // Takes the snapshot at once.
    tLocaleSettings() { Store(); }

    // Copies the process-wide settings into the snapshot.
    void Store();
    // Writes the snapshot back into the process-wide settings, names included.
    void Restore() const;
    // The process-wide settings still equal the snapshot in everything but
    // the month and day names (texts compared exactly).
    bool Compare() const;

private:
    int16_t fTwoDigitYearCenturyWindow = 0;
    QString fCurrencyString;
    QChar fThousandSeparator;
    QChar fDecimalSeparator;
    QChar fDateSeparator;
    QString fShortDateFormat;
    QString fLongDateFormat;
    QChar fTimeSeparator;
    QString fTimeAMString;
    QString fTimePMString;
    QString fShortTimeFormat;
    QString fLongTimeFormat;
    QStringList fShortMonthNames;
    QStringList fLongMonthNames;
    QStringList fShortDayNames;
    QStringList fLongDayNames;
    QChar fListSeparator;
};
