/*
 * Keeps one pair of separators for all automation clients, apart from the program's own format
 * settings, and converts number texts between the two. The pair is taken from the program's start
 * settings on first use and changes afterwards only through the two setters, which write the
 * program's settings as well. ToClient and FromClient are the same conversion with source and
 * target exchanged.
 */
#include "automation/ComFormatSettings.h"

#include "core/framework/UFormatSettingsSwitcher.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace ComFormat {

namespace {

struct TSeparators {
    QChar Decimal;
    QChar Thousand;
};

// The initializer runs once, at the first call; later changes to the program's format do not reach
// this pair. The reference lets the setters write to it.
TSeparators& Separators() {
    static TSeparators separators = [] {
        const TFormatSettings& start = FormatSettingsSwitcher().StartFormatSettings();
        return TSeparators{start.DecimalSeparator, start.ThousandSeparator};
    }();
    return separators;
}

QChar Partner(QChar Separator) {
    return Separator == u'.' ? QChar(u',') : QChar(u'.');
}

// A number: sign, digits grouped by three with the thousands separator or
// not grouped, decimals, exponent. Made once for each pair of separators: a
// dump converts every parameter's text.
const QRegularExpression& NumberPattern(QChar Decimal, QChar Thousand) {
    // One cache per thread needs no lock. The returned reference points into the hash and is meant
    // for immediate use, as a later insertion may move the entries.
    thread_local QHash<QString, QRegularExpression> patterns;
    const QString key = QString(Decimal) + Thousand;
    auto at = patterns.find(key);
    if (at == patterns.end()) {
        // Escaped because a separator such as "." would otherwise match any character.
        const QString d = QRegularExpression::escape(QString(Decimal));
        const QString t = QRegularExpression::escape(QString(Thousand));
        at = patterns.insert(key, QRegularExpression(QStringLiteral(
                                      R"(^\s*[-+]?(\d{1,3}(%1\d{3})+|\d*)(%2\d*)?([eE][-+]?\d+)?\s*$)")
                                      .arg(t, d)));
    }
    return *at;
}

// Moves a number text from one pair of separators to another, character by
// character, so that its digits stay as they were written.
QString Convert(const QString& Text, QChar FromDecimal, QChar FromThousand, QChar ToDecimal,
                QChar ToThousand) {
    if (FromDecimal == ToDecimal && FromThousand == ToThousand) return Text;
    // The pattern makes its digits optional and would accept a lone separator or an empty text;
    // this test rules them out.
    if (std::none_of(Text.begin(), Text.end(), [](QChar c) { return c.isDigit(); })) return Text;
    if (!NumberPattern(FromDecimal, FromThousand).match(Text).hasMatch()) return Text;
    QString out = Text;
    // Each character is replaced at most once. Two replacements over the whole text would mix the
    // separators up when they trade places.
    for (QChar& c : out) {
        if (c == FromDecimal)
            c = ToDecimal;
        else if (c == FromThousand)
            c = ToThousand;
    }
    return out;
}

} // namespace

QChar DecimalSeparator() {
    return Separators().Decimal;
}

QChar ThousandSeparator() {
    return Separators().Thousand;
}

void SetDecimalSeparator(QChar Value) {
    TSeparators& s = Separators();
    s.Decimal = Value;
    // With "," and "." in use, setting the decimal separator to "." makes the thousands separator
    // ",".
    if (s.Decimal == s.Thousand) s.Thousand = Partner(s.Decimal);
    TFormatSettings& program = Rtl::FormatSettings();
    program.DecimalSeparator = Value;
    // Tested separately, since the program's thousands separator can differ from the clients'.
    if (program.DecimalSeparator == program.ThousandSeparator)
        program.ThousandSeparator = Partner(program.DecimalSeparator);
}

void SetThousandSeparator(QChar Value) {
    TSeparators& s = Separators();
    s.Thousand = Value;
    if (s.Thousand == s.Decimal) s.Decimal = Partner(s.Thousand);
    TFormatSettings& program = Rtl::FormatSettings();
    program.ThousandSeparator = Value;
    if (program.ThousandSeparator == program.DecimalSeparator)
        program.DecimalSeparator = Partner(program.ThousandSeparator);
}

// Works on a copy, so the program's own settings keep their separators.
TFormatSettings Settings() {
    TFormatSettings settings = Rtl::FormatSettings();
    settings.DecimalSeparator = DecimalSeparator();
    settings.ThousandSeparator = ThousandSeparator();
    return settings;
}

QString ToClient(const QString& ProgramText) {
    const TFormatSettings& program = Rtl::FormatSettings();
    return Convert(ProgramText, program.DecimalSeparator, program.ThousandSeparator,
                   DecimalSeparator(), ThousandSeparator());
}

QString FromClient(const QString& ClientText) {
    const TFormatSettings& program = Rtl::FormatSettings();
    return Convert(ClientText, DecimalSeparator(), ThousandSeparator(), program.DecimalSeparator,
                   program.ThousandSeparator);
}

} // namespace ComFormat
