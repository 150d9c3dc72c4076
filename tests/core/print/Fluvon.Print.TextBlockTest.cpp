/*
 * Tests the geometry of a text block, the notes and comments built on it, and the list that hands
 * them out for printing. The list gives its options to the blocks it creates: frame settings are
 * taken once on Add, while fonts follow a later SetOptions. For output the list keeps one read
 * position per kind and print position, which GetNextItem and IncCurrentPos advance and
 * ResetCurPos sets back.
 */
#include "core/print/Fluvon.Print.TextBlock.h"

#include "base/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <limits>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonPrintTextBlockTest {

namespace {

using TPoss = TNormPrintOptions::TPrintPoss;

TEST(TextBlock, FrameKeepsThreeMillimetresInsideOnEverySide) {
    TTextBlock block;
    block.Left = 20000;
    block.Top = 1000;
    block.Width = 50000;
    EXPECT_EQ(block.Right(), 70000);
    EXPECT_EQ(block.InnerLeft(), 20000);
    EXPECT_EQ(block.InnerTop(), 1000);
    EXPECT_EQ(block.InnerWidth(), 50000);
    EXPECT_EQ(block.InnerRight(), 70000);
    block.WantFrame = true;
    // The frame takes 3000 units off each side: 20000 + 3000 on the left, 50000 - 2 * 3000 = 44000
    // in width and 70000 - 3000 = 67000 on the right. The outer measures stay as they were.
    EXPECT_EQ(block.InnerLeft(), 23000);
    EXPECT_EQ(block.InnerTop(), 4000);
    EXPECT_EQ(block.InnerWidth(), 44000);
    EXPECT_EQ(block.InnerRight(), 67000);
    block.Left = std::numeric_limits<int32_t>::max() - 10;
    // Adding the width of 50000 passes the int32_t range; the sum must throw and not wrap round to
    // a negative edge.
    EXPECT_THROW(block.Right(), EIntOverflow);
}

TEST(ExtraInfo, KindTakesItsFrameOnceAndOptionsOnlyTheFont) {
    TNormPrintOptions options;
    // The frame options have to be set before Add, which is the moment a block reads those of its
    // kind.
    options.SetWantNoteFrame(false);
    options.SetWantCommentFrame(true);
    options.SetCommentFrameColor(0x0000FF);
    options.SetCommentFrameFillColor(0x00FFFF);
    QFont caption(QStringLiteral("DejaVu Serif"), 11);
    // Bold on purpose: the block takes over the family but prints in italics and without bold.
    caption.setBold(true);
    options.SetFontLongCaption(caption);

    TExtraInfoList list;
    list.SetOptions(&options);
    TExtraInfo* comment = list.Add(QStringLiteral("p1"), QStringLiteral("geprueft"), eikComment,
                                   TPoss(TNormPrintOptions::ppEnd));
    TExtraInfo* note = list.Add(eikNote);
    EXPECT_TRUE(comment->WantFrame);
    EXPECT_EQ(comment->FrameColor, 0x0000FF);
    EXPECT_EQ(comment->FrameFillColor, 0x00FFFF);
    EXPECT_FALSE(note->WantFrame);
    EXPECT_EQ(comment->Font.family(), caption.family());
    EXPECT_TRUE(comment->Font.italic());
    EXPECT_FALSE(comment->Font.bold());

    // Later options reach the fonts, not the frames.
    TNormPrintOptions other;
    other.SetWantCommentFrame(false);
    other.SetCommentFrameColor(0x00FF00);
    QFont value(QStringLiteral("DejaVu Sans Mono"), 9);
    other.SetFontLongCaption(value);
    // The call also reaches blocks already in the list. They take the new font and options
    // pointer, but the frame and its colour stay those of the first options.
    list.SetOptions(&other);
    EXPECT_TRUE(comment->WantFrame);
    EXPECT_EQ(comment->FrameColor, 0x0000FF);
    EXPECT_EQ(comment->Font.family(), value.family());
    EXPECT_EQ(comment->Options(), &other);
}

TEST(ExtraInfo, CategoryHeadersAndComparison) {
    TNormPrintOptions options;
    TExtraInfoList list;
    list.SetOptions(&options);
    const TPoss end(TNormPrintOptions::ppEnd);
    TExtraInfo* note =
        list.Add(QStringLiteral("p1"), QStringLiteral("Zeile 1\r\nZeile 2"), eikNote, end);
    TExtraInfo* same =
        list.Add(QStringLiteral("p1"), QStringLiteral("Zeile 1\nZeile 2"), eikNote, end);
    TExtraInfo* comment =
        list.Add(QStringLiteral("p1"), QStringLiteral("Zeile 1\nZeile 2"), eikComment, end);
    // Both "\r\n" and "\n" end a line, so the two notes hold equal lines and compare as equal
    // below.
    EXPECT_EQ(note->Text, (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));
    EXPECT_EQ(note->CategoryHeader(false), QStringLiteral("Notizen:"));
    EXPECT_EQ(note->CategoryHeader(true), QStringLiteral("Notizen - Fortsetzung:"));
    EXPECT_EQ(comment->CategoryHeader(false), QStringLiteral("Kommentare:"));
    // A value outside the known kinds gives an empty text, not an error.
    EXPECT_EQ(TExtraInfo::KindAsString(TEExtraInfoKind(7)), QString());
    EXPECT_TRUE(note->CompareWith(*same));
    // Text and headline are the same; the kind alone makes them differ.
    EXPECT_FALSE(note->CompareWith(*comment));
    // The notes at 0 and 1 have the same headline and text and are passed over because of their
    // kind.
    EXPECT_EQ(list.IndexOf(QStringLiteral("p1"), QStringLiteral("Zeile 1\nZeile 2"), eikComment),
              2);
    EXPECT_EQ(list.IndexOfHeadline(QStringLiteral("p1")), 0);
    EXPECT_EQ(list.IndexOfHeadline(QStringLiteral("p2")), -1);
    EXPECT_EQ(list.KindIndexOf(eikNote, same), 1);
    // The block is in the list, but as a note, so a search among the comments does not find it.
    EXPECT_EQ(list.KindIndexOf(eikComment, same), -1);
    list.Delete(same);
    EXPECT_EQ(list.Count(), 2);
    // The comment moves up from 2 to 1. Its pointer stays good, so blocks may be held by pointer
    // while others are deleted.
    EXPECT_EQ(list.IndexOf(comment), 1);
}

TEST(ExtraInfoList, ReadPositionsAdvancePerKindAndPosition) {
    TNormPrintOptions options;
    TExtraInfoList list;
    list.SetOptions(&options);
    EXPECT_EQ(list.GetNextItem(eikNote, ppPageFoot), nullptr);

    TExtraInfo* note = list.Add(QStringLiteral("p1"), QStringLiteral("a"), eikNote,
                                TPoss(TNormPrintOptions::ppPageFoot));
    EXPECT_EQ(list.GetNextItem(eikNote, ppPageFoot), note);
    // Reading past the end returns nullptr and leaves the position at 1, which is why a block
    // added later is still handed out.
    EXPECT_EQ(list.GetNextItem(eikNote, ppPageFoot), nullptr);
    // Reading notes for the page foot moves neither the other positions of notes nor the page foot
    // position of comments.
    for (TEPrintPos pos : {ppBegin, ppParameter, ppEnd, ppMask})
        EXPECT_EQ(list.CurrentPos(eikNote, pos), 0) << int(pos);
    EXPECT_EQ(list.CurrentPos(eikComment, ppPageFoot), 0);

    // Blocks that may print in two places count in both.
    TExtraInfo* both = list.Add(QStringLiteral("p2"), QStringLiteral("b"), eikNote,
                                TNormPrintOptions::ppPageFoot | TNormPrintOptions::ppEnd);
    list.Add(QStringLiteral("p3"), QStringLiteral("c"), eikComment,
             TPoss(TNormPrintOptions::ppEnd));
    EXPECT_EQ(list.GetKindCount(eikNote, ppEnd), 1);
    EXPECT_EQ(list.GetKindCount(eikNote, ppPageFoot), 2);
    EXPECT_EQ(list.GetKindItems(eikNote, ppEnd, 0), both);
    EXPECT_EQ(list.GetKindItems(eikNote, ppEnd, 1), nullptr);
    // The first note was read before this one was added, so the position is 1 and points to the
    // new block.
    EXPECT_EQ(list.CurrentItem(eikNote, ppPageFoot), both);
    // Count less position: 2 - 1 = 1 still to print, and 0 after the step below.
    EXPECT_EQ(list.CurrentMissing(eikNote, ppPageFoot), 1);
    list.IncCurrentPos(eikNote, ppPageFoot);
    EXPECT_EQ(list.CurrentMissing(eikNote, ppPageFoot), 0);
    list.ResetCurPos();
    EXPECT_EQ(list.CurrentPos(eikNote, ppPageFoot), 0);
    EXPECT_EQ(list.GetNextItem(eikNote, ppPageFoot), note);
    EXPECT_EQ(list.GetNextItem(eikNote, ppPageFoot), both);
}

} // namespace

} // namespace FluvonPrintTextBlockTest
