// The LCID table: culture names, primary languages, default locales and
// ANSI code pages.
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

TEST(WinLCID, EveryLocaleHasTheAnsiCodePageOfItsScript) {
    struct TCase {
        uint32_t LCID;
        uint32_t CodePage;
    } cases[] = {{0x0407, 1252}, {0x0C07, 1252}, {0x0415, 1250}, {0x0405, 1250}, {0x0419, 1251},
                 {0x0408, 1253}, {0x041F, 1254}, {0x040D, 1255}, {0x0401, 1256}, {0x0426, 1257},
                 {0x041E, 874},  {0x0411, 932},  {0x0804, 936},  {0x0412, 949},  {0x0404, 950}};
    for (const TCase& c : cases)
        EXPECT_EQ(WinLCID::AnsiCodePage(c.LCID), c.CodePage) << std::hex << c.LCID;
    EXPECT_EQ(WinLCID::AnsiCodePage(0x7777), 0u);
    for (const WinLCID::TLCIDEntry& e : WinLCID::LCIDTable())
        EXPECT_NE(e.AnsiCodePage, 0) << e.Name;
}

} // namespace
