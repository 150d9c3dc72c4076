/*
 * Covers page format entries of the form "name;width;height" at three levels: splitting one entry,
 * finding a paper code by name, and searching the list kept by TMainOptions.
 */
#include "core/print/PageFormats.h"

#include "base/rtl/Classes.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

using namespace PageFormats;

TEST(PageFormats, EntriesGiveNameWidthAndHeightWithTheirFallbacks) {
    struct TCase {
        const char* Entry;
        const char* Name;
        int32_t Width;
        int32_t Height;
    };
    // A part that is missing, empty or not a number gives the fallback, 210224 wide or 297302
    // high. A surplus part spoils the height: "Eigen;1000;2000;3000" yields 297302, not 2000.
    const TCase cases[] = {
        {"DIN A4;210200;297300", "DIN A4", 210200, 297300},
        {"Eigen;x;1000", "Eigen", 210224, 1000},
        {"Eigen;1000;", "Eigen", 1000, 297302},
        {"Eigen;1000;2000;3000", "Eigen", 1000, 297302},
        {"Eigen;;2000", "Eigen", 210224, 2000},
        {"Ohne Trenner", "", 210224, 297302},
        {";5;6", "", 5, 6},
    };
    for (const TCase& c : cases) {
        const QString entry = QString::fromUtf8(c.Entry);
        EXPECT_EQ(PFGetName(entry), QString::fromUtf8(c.Name)) << c.Entry;
        EXPECT_EQ(PFGetWidth(entry), c.Width) << c.Entry;
        EXPECT_EQ(PFGetHeight(entry), c.Height) << c.Entry;
    }
}

// Names must match exactly. Anything without a code of its own gives 256, be it the empty name,
// "din a4" in small letters or the built-in DIN A0.
TEST(PageFormats, PaperCodesOfTheFormatNames) {
    const std::pair<const char*, int32_t> cases[] = {
        {"DIN A2", 66},  {"DIN A3", 8},  {"DIN A4", 9},     {"DIN A5", 11},  {"DIN A6", 70},
        {"Letter", 1},   {"Tabloid", 3}, {"Ledger", 4},     {"Legal", 5},    {"Executive", 7},
        {"11 x 17", 17}, {"DIN A0", 256}, {"DIN A1", 256}, {"Screen", 256}, {"din a4", 256},
        {"", 256},       {"Eigen", 256}};
    for (const auto& [name, code] : cases)
        EXPECT_EQ(TPageFormats::PageFormatOfStr(QString::fromUtf8(name)), code) << name;
}

TEST(PageFormats, TheProgramOptionsListTheFourteenBuiltInFormatsInOrder) {
    TMainOptions options;
    options.ResetPageFormatList();
    // This is a reference to the object's own list, so the entry added below is seen by
    // PFGetIndex.
    TStringList& list = *options.PageFormatList();
    ASSERT_EQ(list.Count(), 14);
    EXPECT_EQ(list[0], QStringLiteral("DIN A0;840900;1189200"));
    EXPECT_EQ(list[4], QStringLiteral("DIN A4;210200;297300"));
    EXPECT_EQ(list[12], QStringLiteral("11 x 17;279400;431700"));
    EXPECT_EQ(list[13], QStringLiteral("Screen;165100;131500"));
    // An entry without ";" has no name and is never found by one.
    list.Add(QStringLiteral("Kaputt"));
    // The entry does sit at index 14, yet the search reports -1.
    EXPECT_EQ(options.PFGetIndex(QStringLiteral("Kaputt")), -1);
    EXPECT_EQ(options.PFGetIndex(QStringLiteral("Screen")), 13);
}
