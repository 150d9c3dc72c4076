#include "base/rtl/Exceptions.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/ResourceString.h"

#include <gtest/gtest.h>

namespace {

// The literal text around, between and next to the placeholders must come
// over whole: text cut short or doubled at a '%' shows in every message.
TEST(ResourceStringFormat, LiteralTextAndPlaceholdersComeOverWhole) {
    const TFormatSettings settings = TFormatSettings::Invariant();
    // Integer arguments read A, 7, B; text arguments read A, "7", B.
    struct Case {
        QString pattern;
        QString expected;
        bool textArguments = false;
    };
    const QString ae = QString::fromUtf8("\xC3\xA4");         // one UTF-16 unit
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // a surrogate pair
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("no placeholder"), QStringLiteral("no placeholder")},
        {QStringLiteral("%s"), QStringLiteral("A")},
        {QStringLiteral("%s at the front"), QStringLiteral("A at the front")},
        {QStringLiteral("at the end %s"), QStringLiteral("at the end A")},
        {QStringLiteral("%s%d%s"), QStringLiteral("A7B")},
        {QStringLiteral("x%sy%dz%s."), QStringLiteral("xAy7zB.")},
        {QStringLiteral("%%"), QStringLiteral("%")},
        {QStringLiteral("%%%%"), QStringLiteral("%%")},
        {QStringLiteral("100%% of %s"), QStringLiteral("100% of A")},
        {QStringLiteral("%s%%"), QStringLiteral("A%")},
        {QStringLiteral("a%%b%%c"), QStringLiteral("a%b%c")},
        {QStringLiteral("[%3s|%-3s]"), QStringLiteral("[  A|7  ]"), true},
        {QStringLiteral("%2:s %0:s %s"), QStringLiteral("B A 7"), true},
        {QStringLiteral("%.1s-%5.1s"), QStringLiteral("A-    7"), true},
        {QStringLiteral("Punkt %s: ") + ae + clef + QStringLiteral(" %d ") + clef,
         QStringLiteral("Punkt A: ") + ae + clef + QStringLiteral(" 7 ") + clef},
    };
    for (const Case& c : cases) {
        const QString result =
            c.textArguments
                ? Rtl::Format(c.pattern, {QStringLiteral("A"), QStringLiteral("7"), QStringLiteral("B")},
                              settings)
                : Rtl::Format(c.pattern, {QStringLiteral("A"), 7, QStringLiteral("B")}, settings);
        EXPECT_EQ(result, c.expected) << c.pattern.toStdString();
    }
}

TEST(ResourceStringFormat, MalformedPlaceholdersRaiseWithThePattern) {
    const TFormatSettings settings = TFormatSettings::Invariant();
    const QString patterns[] = {
        QStringLiteral("text %"),       // nothing after the sign
        QStringLiteral("%s and %s"),    // one argument too few
        QStringLiteral("%d"),           // a text for an integer
        QStringLiteral("%.s"),          // a point without precision
        QStringLiteral("%q"),           // no such type
        QStringLiteral("ok %% then %"), // the sign last after a doubled one
    };
    for (const QString& pattern : patterns) {
        try {
            Rtl::Format(pattern, {QStringLiteral("A")}, settings);
            ADD_FAILURE() << "no error for " << pattern.toStdString();
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().contains(pattern)) << pattern.toStdString();
        }
    }
}

} // namespace
