#include "core/print/NormPrintOptions.h"

#include "base/rtl/Classes.h"
#include "base/settings/uRegisterOptions.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

namespace {

const QString cKey = QStringLiteral("PrintOptionsTest");

// Each test stores under a key of its own and leaves nothing behind.
class PrintOptionsStore : public ::testing::Test {
protected:
    void TearDown() override {
        TNormPrintOptions defaults(nullptr, QString(), cKey);
        defaults.SaveToReg();
    }
};

TEST(NormPrintOptions, DefaultsAreThoseOfAFreshOptionSet) {
    const TNormPrintOptions options;
    EXPECT_EQ(options.PageFormat(), pfUpright);
    EXPECT_EQ(options.PageFormatName(), QStringLiteral("DIN A4"));
    EXPECT_EQ(options.LeftMargin(), 15000);
    EXPECT_EQ(options.RightMargin(), 10000);
    EXPECT_EQ(options.TopMargin(), 10000);
    EXPECT_EQ(options.BottomMargin(), 15000);
    EXPECT_EQ(options.HeadHeight2(), 10000);
    EXPECT_DOUBLE_EQ(options.AfterHeadSpc(), 0.2);
    EXPECT_EQ(options.SaftyPt(), 8);
    EXPECT_EQ(options.AddDataPos(), ppMask);
    EXPECT_EQ(options.MessagesPos(), ppEnd);
    EXPECT_EQ(options.NotesPoss(), TNormPrintOptions::TPrintPoss(TNormPrintOptions::ppEnd));
    EXPECT_EQ(options.FootScheme1(), QStringLiteral("Standard:public"));
    EXPECT_EQ(options.NoteFrameColor(), 0xC0C0C0);
    EXPECT_EQ(options.NoteFrameFillColor(), 0xF0F0F0);
    EXPECT_EQ(options.CommentFrameFillColor(), 0xF0FFFF);
    EXPECT_TRUE(options.HeadFont1().bold() && options.HeadFont1().italic());
    EXPECT_EQ(options.HeadFont1().pointSize(), 16);
    EXPECT_TRUE(options.FontValue().italic());
    EXPECT_FALSE(options.FontValue().bold());
    EXPECT_EQ(
        options.MessageClasses1()->ToQStringList(),
        QStringList({QStringLiteral("Fehler"), QStringLiteral("Alarm"), QStringLiteral("Warnung"),
                     QStringLiteral("Hinweis"), QStringLiteral("Korrekt")}));
}

TEST(NormPrintOptions, PageSizesComeFromTheProgramsPageFormatsWhenTheNameIsListed) {
    TNormPrintOptions options;
    options.SetPageWidth(100000);
    options.SetPageHeight(200000);
    options.SetPageFormatName(QStringLiteral("Letter"));
    EXPECT_EQ(options.GetPageWidth(), 215900);
    EXPECT_EQ(options.GetPageHeight(), 279400);
    // Exact names only.
    options.SetPageFormatName(QStringLiteral("letter"));
    EXPECT_EQ(options.GetPageWidth(), 100000);
    EXPECT_EQ(options.GetPageHeight(), 200000);
}

TEST_F(PrintOptionsStore, StoredValuesComeBackAndPagesStartAtAllPages) {
    {
        TNormPrintOptions options(nullptr, QString(), cKey);
        options.SetLeftMargin(12000);
        options.SetAfterLineSpc(0.5);
        options.SetCommentsPoss(TNormPrintOptions::ppBegin | TNormPrintOptions::ppMask);
        options.SetMessagesPos(ppPageFoot);
        options.SetPages(pUser);
        options.SetUserPages(QStringLiteral("1;3-"));
        options.SetWantNoteFrame(false);
        options.SaveToReg();
    }
    TNormPrintOptions loaded(nullptr, QString(), cKey);
    loaded.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(loaded.LeftMargin(), 12000);
    EXPECT_DOUBLE_EQ(loaded.AfterLineSpc(), 0.5);
    EXPECT_EQ(loaded.CommentsPoss(), TNormPrintOptions::ppBegin | TNormPrintOptions::ppMask);
    EXPECT_EQ(loaded.MessagesPos(), ppPageFoot);
    EXPECT_FALSE(loaded.WantNoteFrame());
    EXPECT_EQ(loaded.Pages(), pAll);
    EXPECT_EQ(loaded.UserPages(), QStringLiteral("1;3-"));
    // Another key keeps its own set.
    TNormPrintOptions other(nullptr, QString(), cKey + QStringLiteral("Other"));
    other.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(other.LeftMargin(), 15000);
}

TEST_F(PrintOptionsStore, MessageCategoriesAreStoredByClassNameAndShownByTheirTexts) {
    TNormPrintOptions options(nullptr, QString(), cKey);
    options.MessageClasses1()->Delete(2);
    options.SaveToReg();
    EXPECT_EQ(uRegisterOptions::RegReadStr(options.Section(),
                                           cKey + QStringLiteral("MessageClasses1"), QString()),
              QStringLiteral("tCalcError|tCalcFatalWarning|tCalcHint|tCalcCorrect|"));
    EXPECT_EQ(options.MessageClasses1()->Strings(0), QStringLiteral("Fehler"));
    TNormPrintOptions loaded(nullptr, QString(), cKey);
    loaded.LoadFromReg(rrmUserAndLM);
    EXPECT_EQ(loaded.MessageClasses1()->ToQStringList(),
              QStringList({QStringLiteral("Fehler"), QStringLiteral("Alarm"),
                           QStringLiteral("Hinweis"), QStringLiteral("Korrekt")}));
}

} // namespace
