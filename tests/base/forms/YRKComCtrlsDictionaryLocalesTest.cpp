// The dictionary's language data for the languages module: ISO codes,
// Windows language identifiers, the regional format and the change event.
#include "base/forms/YRKComCtrls.h"

#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The sample file gives three languages by position: 0 is de, 1 is en-GB and 2 is qq, a code with
// no known locale. The indexes in the tests rest on that order.
class DictionaryLocales : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        const QString file = Dir.filePath(QStringLiteral("locales.MLD"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("FLUVON-MLD\t1\nLANG\tde\tGerman\tDeutsch\nLANG\ten-GB\tEnglish\tEnglish\n"
                "LANG\tqq\tUnknown\n");
        f.close();
        Dict.SetFileName(file);
        Dict.Open();
    }
    QTemporaryDir Dir;
    tYRKDictionary Dict;
};

TEST_F(DictionaryLocales, EachLanguageKnowsItsCodesAndWindowsIdentifiers) {
    EXPECT_EQ(Dict.LanguageISOLanguage(0), QStringLiteral("de"));
    EXPECT_EQ(Dict.LanguageISOLocale(0), QStringLiteral("de-DE"));
    EXPECT_EQ(Dict.LanguagePrimary(0), 0x07u);
    // A Windows identifier holds the primary language in its low ten bits: 0x0407 & 0x3FF is 0x07,
    // and the sublanguage above them is 1.
    EXPECT_EQ(Dict.LanguageDefaultLocale(0), 0x0407u);
    // A code with a region keeps it as its locale.
    EXPECT_EQ(Dict.LanguageISOLanguage(1), QStringLiteral("en"));
    EXPECT_EQ(Dict.LanguageISOLocale(1), QStringLiteral("en-GB"));
    EXPECT_EQ(Dict.LanguageDefaultLocale(1), 0x0409u);
    EXPECT_EQ(Dict.LanguagePrimary(2), 0u);
    EXPECT_TRUE(Dict.LanguageISOLocale(2).isEmpty());
    // Index 7 lies past the three languages and reads as empty text instead of throwing.
    EXPECT_TRUE(Dict.LanguageISOLanguage(7).isEmpty());
}

TEST_F(DictionaryLocales, ALanguageChangeRaisesTheEventOnce) {
    int changes = 0;
    Dict.OnLanguageChanged = [&] { ++changes; };
    Dict.SetLanguage(1);
    // Choosing the language already in use raises no event.
    Dict.SetLanguage(1);
    EXPECT_EQ(changes, 1);
    // The index is refused without an event, so the count stays at 1.
    EXPECT_THROW(Dict.SetLanguage(5), EListError);
    EXPECT_EQ(changes, 1);
    Dict.SetLanguage(tYRKDictionary::cNoLanguage);
    EXPECT_EQ(changes, 2);
}

TEST_F(DictionaryLocales, AnUnknownLocaleIsRefusedAndTheOldOneKept) {
    // 0x0C07 is German for Austria: primary 0x07 with sublanguage 3, as 3 << 10 is 0x0C00.
    Dict.SetLocale(0x0C07);
    EXPECT_EQ(Dict.Locale(), 0x0C07u);
    EXPECT_THROW(Dict.SetLocale(0x7777), EListError);
    EXPECT_EQ(Dict.Locale(), 0x0C07u);
}

} // namespace
