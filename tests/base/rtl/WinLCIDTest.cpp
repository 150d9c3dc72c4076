// The LCID table: culture names, primary languages and default locales.
#include "base/rtl/WinLCID.h"

#include <gtest/gtest.h>

namespace {

TEST(WinLCID, NamesAndIdentifiersMapBothWays) {
    struct TCase {
        uint32_t LCID;
        const char* Name;
    } cases[] = {{0x0407, "de-DE"}, {0x0C07, "de-AT"}, {0x0809, "en-GB"},
                 {0x0415, "pl-PL"}, {0x0C0A, "es-ES"}, {0x0804, "zh-CN"}};
    for (const TCase& c : cases) {
        EXPECT_EQ(WinLCID::LCIDToName(c.LCID), QString::fromLatin1(c.Name));
        EXPECT_EQ(WinLCID::NameToLCID(QString::fromLatin1(c.Name)), c.LCID);
    }
    EXPECT_EQ(WinLCID::NameToLCID(QStringLiteral("DE_at")), 0x0C07u);
    EXPECT_EQ(WinLCID::NameToLCID(QStringLiteral("xx-YY")), 0u);
    EXPECT_TRUE(WinLCID::LCIDToName(0x7777).isEmpty());
    EXPECT_EQ(WinLCID::ToQLocale(0x0C07).name(), QStringLiteral("de_AT"));
}

TEST(WinLCID, ALanguageListsItsDefaultLocaleFirst) {
    EXPECT_EQ(WinLCID::PrimaryOfLanguageCode(QStringLiteral("de")), 0x07u);
    EXPECT_EQ(WinLCID::DefaultLocaleOf(0x07), 0x0407u);
    EXPECT_EQ(WinLCID::DefaultLocaleOf(0x09), 0x0409u);
    const QList<uint32_t> german = WinLCID::LocalesOf(0x07);
    ASSERT_FALSE(german.isEmpty());
    EXPECT_EQ(german.first(), 0x0407u);
    EXPECT_TRUE(german.contains(0x0C07u));
    for (const WinLCID::TLCIDEntry& e : WinLCID::LCIDTable())
        EXPECT_EQ(WinLCID::PrimaryLangID(WinLCID::DefaultLocaleOf(WinLCID::PrimaryLangID(e.LCID))),
                  WinLCID::PrimaryLangID(e.LCID));
    EXPECT_EQ(WinLCID::PrimaryOfLanguageCode(QStringLiteral("zz")), 0u);
}

} // namespace
