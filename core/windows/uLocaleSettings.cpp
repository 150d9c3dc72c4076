#include "core/windows/uLocaleSettings.h"

#include "base/rtl/FormatSettings.h"

void tLocaleSettings::Store() {
    const TFormatSettings& s = Rtl::FormatSettings();
    fTwoDigitYearCenturyWindow = int16_t(s.TwoDigitYearCenturyWindow);
    fCurrencyString = s.CurrencyString;
    fThousandSeparator = s.ThousandSeparator;
    fDecimalSeparator = s.DecimalSeparator;
    fDateSeparator = s.DateSeparator;
    fShortDateFormat = s.ShortDateFormat;
    fLongDateFormat = s.LongDateFormat;
    fTimeSeparator = s.TimeSeparator;
    fTimeAMString = s.TimeAMString;
    fTimePMString = s.TimePMString;
    fShortTimeFormat = s.ShortTimeFormat;
    fLongTimeFormat = s.LongTimeFormat;
    fShortMonthNames = s.ShortMonthNames;
    fLongMonthNames = s.LongMonthNames;
    fShortDayNames = s.ShortDayNames;
    fLongDayNames = s.LongDayNames;
    fListSeparator = s.ListSeparator;
}

void tLocaleSettings::Restore() const {
    TFormatSettings& s = Rtl::FormatSettings();
    s.TwoDigitYearCenturyWindow = fTwoDigitYearCenturyWindow;
    s.CurrencyString = fCurrencyString;
    s.ThousandSeparator = fThousandSeparator;
    s.DecimalSeparator = fDecimalSeparator;
    s.DateSeparator = fDateSeparator;
    s.ShortDateFormat = fShortDateFormat;
    s.LongDateFormat = fLongDateFormat;
    s.TimeSeparator = fTimeSeparator;
    s.TimeAMString = fTimeAMString;
    s.TimePMString = fTimePMString;
    s.ShortTimeFormat = fShortTimeFormat;
    s.LongTimeFormat = fLongTimeFormat;
    s.ShortMonthNames = fShortMonthNames;
    s.LongMonthNames = fLongMonthNames;
    s.ShortDayNames = fShortDayNames;
    s.LongDayNames = fLongDayNames;
    s.ListSeparator = fListSeparator;
}

bool tLocaleSettings::Compare() const {
    const TFormatSettings& s = Rtl::FormatSettings();
    return s.TwoDigitYearCenturyWindow == fTwoDigitYearCenturyWindow &&
           s.CurrencyString == fCurrencyString && s.ThousandSeparator == fThousandSeparator &&
           s.DecimalSeparator == fDecimalSeparator && s.DateSeparator == fDateSeparator &&
           s.ShortDateFormat == fShortDateFormat && s.LongDateFormat == fLongDateFormat &&
           s.TimeSeparator == fTimeSeparator && s.TimeAMString == fTimeAMString &&
           s.TimePMString == fTimePMString && s.ShortTimeFormat == fShortTimeFormat &&
           s.LongTimeFormat == fLongTimeFormat && s.ListSeparator == fListSeparator;
}
