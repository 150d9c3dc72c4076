// The clients' number format beside the program's: texts of numbers move
// between the two separator pairs digit for digit, anything else stays.
#include "automation/ComFormatSettings.h"

#include "base/rtl/FormatSettings.h"
#include "core/framework/UFormatSettingsSwitcher.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace ComFormatSettingsTest {

namespace {

// The program in German while the clients keep the point; both put back.
class ClientFormat : public ::testing::Test {
protected:
    void SetUp() override {
        fProgram = Rtl::FormatSettings();
        fDecimal = ComFormat::DecimalSeparator();
        fThousand = ComFormat::ThousandSeparator();
        ComFormat::SetThousandSeparator(u',');
        ComFormat::SetDecimalSeparator(u'.');
        // Must come after the two setters, because they also write their separators into the
        // program's settings and would undo the German ones.
        Rtl::ResetFormatSettings(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        ComFormat::SetThousandSeparator(fThousand);
        ComFormat::SetDecimalSeparator(fDecimal);
        // Copied back last for the same reason: the setters above have just changed the program's
        // separators.
        Rtl::FormatSettings() = fProgram;
        FormatSettingsSwitcher().RefreshCurrentFormatSettings();
    }
    TFormatSettings fProgram;
    QChar fDecimal;
    QChar fThousand;
};

struct TCase {
    const char* From;
    const char* To;
};

TEST_F(ClientFormat, NumbersOfTheProgramReachTheClientsWithTheirSeparators) {
    // "36.000,5" swaps both separators, and the long fraction keeps its 13 decimals, which shows
    // that the text is not rounded through a number. "12.34" stays: the point groups thousands in
    // German, and two digits are no full group.
    const TCase cases[] = {{"18,0162219028568", "18.0162219028568"},
                           {"36.000,5", "36,000.5"},
                           {"-1,5E-7", "-1.5E-7"},
                           {"1.234.567", "1,234,567"},
                           {"20", "20"},
                           {"Wasser", "Wasser"},
                           {"1,5 bar", "1,5 bar"},
                           {"12.34", "12.34"},
                           {"", ""}};
    for (const TCase& c : cases)
        EXPECT_EQ(ComFormat::ToClient(QString::fromLatin1(c.From)), QString::fromLatin1(c.To))
            << c.From;
}

TEST_F(ClientFormat, NumbersOfTheClientsReachTheProgramInItsFormat) {
    // "12,5" stays because the clients' comma groups thousands and only one digit follows it;
    // "1.2.3" stays because a number has one decimal point.
    const TCase cases[] = {{"0.5", "0,5"},       {"1,000.5", "1.000,5"}, {"-2.5e3", "-2,5e3"},
                           {"36000", "36000"},   {"12,5", "12,5"},       {"Wasser", "Wasser"},
                           {"1.2.3", "1.2.3"}};
    for (const TCase& c : cases)
        EXPECT_EQ(ComFormat::FromClient(QString::fromLatin1(c.From)), QString::fromLatin1(c.To))
            << c.From;
    EXPECT_EQ(ComFormat::Settings().DecimalSeparator, u'.');
    // Apart from the separators, fields such as the date format are taken from the program.
    EXPECT_EQ(ComFormat::Settings().ShortDateFormat, Rtl::FormatSettings().ShortDateFormat);
}

TEST_F(ClientFormat, AClientsSeparatorIsTheProgramsTooAndKeepsThePairApart) {
    // The comma was the clients' thousand separator, so that one moves to the point, and the
    // program takes over both.
    ComFormat::SetDecimalSeparator(u',');
    EXPECT_EQ(ComFormat::DecimalSeparator(), u',');
    EXPECT_EQ(ComFormat::ThousandSeparator(), u'.');
    EXPECT_EQ(Rtl::FormatSettings().DecimalSeparator, u',');
    EXPECT_EQ(Rtl::FormatSettings().ThousandSeparator, u'.');
    // The same pair on both sides: every text as it stands.
    EXPECT_EQ(ComFormat::ToClient(QStringLiteral("1,000")), QStringLiteral("1,000"));
    // The same collision the other way round: the comma was the decimal separator by now, so that
    // one falls back to the point.
    ComFormat::SetThousandSeparator(u',');
    EXPECT_EQ(ComFormat::DecimalSeparator(), u'.');
    EXPECT_EQ(Rtl::FormatSettings().DecimalSeparator, u'.');
}

} // namespace

} // namespace ComFormatSettingsTest
