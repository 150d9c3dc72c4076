/*
 * Composes pages without a printer and inspects the elements that end up on them. TLabelPrint
 * prints each component's object name as a line, so a list of names describes a whole document,
 * with two names reserved for a page break and a stop. Tests either run MakePageList over such
 * components or set Page, call DoBeforePage and then move Y by hand to reach an exact spot on the
 * page. Lengths are in micrometres, and the room left is measured from Y to the bottom of Rect,
 * less FooterHeight. The last part checks the walk over components beneath this, using a recorder
 * in place of the printing.
 */
#include "core/print/Fluvon.Print.Main.h"

#include "tests/core/print/PrintTestSupport.h"

#include "base/declarations/FQExceptions.h"
#include "base/forms/YRKComCtrls.h"
#include "base/qor/MiscFunc.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/print/Fluvon.Print.Elements.h"
#include "core/print/Fluvon.Print.TextBlock.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FluvonPrintMainComposeTest {

namespace {

using TPoss = TNormPrintOptions::TPrintPoss;

// Prints the name of every component as one line; "break" breaks the page,
// "cancel" stops the composition.
class TLabelPrint : public TCalcPrint {
public:
    // The options are filled in a local object and handed over at the end; tests change settings
    // afterwards through Options(). The long-caption, value, unit and short-caption fonts are the
    // same plain one, while the four head fonts are bold, which lets a test recognise a caption by
    // its weight.
    TLabelPrint() {
        TNormPrintOptions options;
        QFont font(QStringLiteral("DejaVu Sans"), 10);
        for (auto set : {&TNormPrintOptions::SetFontLongCaption, &TNormPrintOptions::SetFontValue,
                         &TNormPrintOptions::SetFontUnit, &TNormPrintOptions::SetFontShortCaption})
            (options.*set)(font);
        font.setBold(true);
        for (auto set : {&TNormPrintOptions::SetHeadFont1, &TNormPrintOptions::SetHeadFont2,
                         &TNormPrintOptions::SetHeadFont3, &TNormPrintOptions::SetHeadFont4})
            (options.*set)(font);
        // The figures below are those of pages without header and footer.
        options.SetHeadFoot(false);
        SetOptions(options);
    }
    bool DoBeforeComponent(QObject* Component, QObject*) override {
        const QString name = Component->objectName();
        // The result false ends the whole composition, not just this component.
        if (name == u"cancel") return false;
        if (name == u"break") {
            // A break prints no label itself, so the reserved name does not turn up among the
            // texts of a page.
            NextPage();
            return true;
        }
        SetFont(Options()->FontLongCaption());
        SimplePrint(name);
        // The height -1 stands for the height of the line just printed, which is kept in
        // CurrentLineHeight.
        NewLine(-1, false);
        return true;
    }
    void DoBeforePage() override {
        // The base call comes first because it sets up Rect for the page, including swapped
        // margins; recording before it would store the rectangle of the page before.
        TCalcPrint::DoBeforePage();
        PageRects.push_back(Rect);
    }
    // Heights measured as a print run measures them.
    void Measure() {
        HeadFont3Height = FontHeight(Options()->HeadFont3());
        FontLongCaptionHeight = FontHeight(Options()->FontLongCaption());
    }
    std::vector<TRect> PageRects;
};

// Components named after the texts they print, owned by the test.
struct TComponents {
    // The printer gets bare pointers, so the objects have to stay alive until its last run.
    // Keeping each in a unique_ptr leaves their addresses unchanged when the vector grows.
    void Add(TCalcPrint& Print, const QStringList& Names) {
        for (const QString& name : Names) {
            Objects.push_back(std::make_unique<QObject>());
            Objects.back()->setObjectName(name);
            Print.AddCalcElement(Objects.back().get());
        }
    }
    std::vector<std::unique_ptr<QObject>> Objects;
};

// Texts come in the order in which the elements were added, with other kinds of element skipped.
// The fixed header line is a label too and comes first.
QStringList Labels(const TPageElements& Page) {
    QStringList texts;
    for (int32_t i = 0; i < Page.ElementCount(); ++i)
        if (auto* label = dynamic_cast<const TLabelElement*>(Page.Elements(i)))
            texts << label->Text;
    return texts;
}

int32_t Count(const TPageElements& Page, bool (*Is)(const TPrintElement*)) {
    int32_t n = 0;
    for (int32_t i = 0; i < Page.ElementCount(); ++i)
        n += Is(Page.Elements(i)) ? 1 : 0;
    return n;
}

bool IsFrame(const TPrintElement* E) {
    return dynamic_cast<const TRectangleElement*>(E) != nullptr;
}

bool IsLabel(const TPrintElement* E) {
    return dynamic_cast<const TLabelElement*>(E) != nullptr;
}

TEST(CalcPrint, PageSelectionCreatesElementsOnlyForSelectedPagesAndCountsAll) {
    TLabelPrint print;
    TComponents components;
    components.Add(print, {QStringLiteral("A"), QStringLiteral("break"), QStringLiteral("B"),
                           QStringLiteral("break"), QStringLiteral("C")});
    // Three pages are composed, but only the second is even. PageCount still counts all three,
    // while PageList holds just the one that was kept.
    print.Options()->SetPages(pEven);
    ASSERT_TRUE(print.MakePageList());
    EXPECT_EQ(print.PageCount, 3);
    ASSERT_EQ(print.PageList().size(), 1u);
    EXPECT_TRUE(Labels(*print.PageList()[0]).contains(QStringLiteral("B")));
    EXPECT_FALSE(Labels(*print.PageList()[0]).contains(QStringLiteral("A")));

    print.Options()->SetPages(pAll);
    // A second run builds the list anew: 3 pages, not 4.
    ASSERT_TRUE(print.MakePageList());
    EXPECT_EQ(print.PageList().size(), 3u);
}

TEST(CalcPrint, UserPagesListNumbersAndRanges) {
    struct TCase {
        QString UserPages;
        std::vector<int32_t> Pages;
    };
    // Tried against pages 1 to 5. An open end runs to the last page and an open start from the
    // first, so 2- gives 2 to 5 and -2 gives 1 and 2. Semicolon and comma both separate, and
    // blanks are ignored. A start that is no number counts as open, as in x-3, but a lone word or
    // an empty text selects nothing.
    const TCase cases[] = {
        {QStringLiteral("2-"), {2, 3, 4, 5}}, {QStringLiteral("-2;4"), {1, 2, 4}},
        {QStringLiteral(" 3 , 5"), {3, 5}},   {QStringLiteral("x-3"), {1, 2, 3}},
        {QStringLiteral("zwei"), {}},         {QString(), {}},
    };
    for (const TCase& c : cases) {
        std::vector<int32_t> pages;
        for (int32_t page = 1; page <= 5; ++page)
            if (TCalcPrint::IsUserPage(c.UserPages, page)) pages.push_back(page);
        EXPECT_EQ(pages, c.Pages) << c.UserPages.toStdString();
    }
    TLabelPrint print;
    TComponents components;
    components.Add(print, {QStringLiteral("A"), QStringLiteral("break"), QStringLiteral("B"),
                           QStringLiteral("break"), QStringLiteral("C")});
    print.Options()->SetPages(pUser);
    print.Options()->SetUserPages(QStringLiteral("-1;3"));
    ASSERT_TRUE(print.MakePageList());
    ASSERT_EQ(print.PageList().size(), 2u);
    // The list is indexed by kept pages, so entry 1 is page 3; page 2 was left out.
    EXPECT_TRUE(Labels(*print.PageList()[1]).contains(QStringLiteral("C")));
}

TEST(CalcPrint, OppositePagesSwapTheMarginsOfEvenPagesAndLandscapeTurnsThePaper) {
    TLabelPrint print;
    TComponents components;
    components.Add(print, {QStringLiteral("A"), QStringLiteral("break"), QStringLiteral("B")});
    print.Options()->SetLeftMargin(25000);
    print.Options()->SetRightMargin(15000);
    print.Options()->SetOppositePages(true);
    ASSERT_TRUE(print.MakePageList());
    ASSERT_GE(print.PageRects.size(), 2u);
    // PageRects grows with every page begun and is not cleared between passes, so the last two
    // entries are taken instead of the first two.
    const TRect page1 = print.PageRects[print.PageRects.size() - 2];
    const TRect page2 = print.PageRects.back();
    EXPECT_EQ(page1.Left, 25000);
    EXPECT_EQ(page1.Right, print.GetW() - 15000);
    // Page 2 has 15000 on the left and 25000 on the right, the margins of page 1 exchanged.
    EXPECT_EQ(page2.Left, 15000);
    EXPECT_EQ(page2.Right, print.GetW() - 25000);

    print.Options()->SetPageFormat(pfHorizontal);
    // GetW and GetH follow the format at once, without another run of MakePageList.
    EXPECT_EQ(print.GetW(), print.Options()->GetPageHeight());
    EXPECT_EQ(print.GetH(), print.Options()->GetPageWidth());
    EXPECT_GT(print.GetW(), print.GetH());
}

TEST(CalcPrint, FixedHeaderLineNamesTheProgramAndItsVersion) {
    TLabelPrint print;
    TComponents components;
    components.Add(print, {QStringLiteral("A")});
    ASSERT_TRUE(print.MakePageList());
    const QStringList labels = Labels(*print.PageList()[0]);
    ASSERT_FALSE(labels.isEmpty());
    // The line is expected although the constructor switched header and footer off.
    const QString head = labels.front();
    EXPECT_TRUE(head.startsWith(QStringLiteral("FLUVON"))) << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral(" Version "))) << head.toStdString();
    EXPECT_TRUE(head.contains(QStringLiteral(" (Build "))) << head.toStdString();
    EXPECT_TRUE(head.endsWith(u')'));
    // The header line sits at the top margin and the page content below it.
    const auto* label = dynamic_cast<const TLabelElement*>(print.PageList()[0]->Elements(0));
    // Element 0 of the page is the header label, the first thing DoBeforePage puts there.
    EXPECT_EQ(label->PaintRect.Top, print.Options()->TopMargin());
    EXPECT_EQ(label->Font().pointSize(), 8);
    EXPECT_GT(print.PageRects.back().Top,
              print.Options()->TopMargin() + print.FontLongCaptionHeight * 3 / 2);
}

TEST(CalcPrint, RoomCheckBreaksThePageWhenTheLinesDoNotFit) {
    TLabelPrint print;
    print.Measure();
    print.Page = 1;
    print.DoBeforePage();
    struct TCase {
        int32_t Footer, Remaining;
        bool Breaks;
    };
    // A request needs its own height plus a fixed 2000: 50000 + 2000 = 52000 still fits and 51999
    // does not. A footer of 10000 raises the need to 62000. The limit itself counts as fitting.
    const TCase cases[] = {
        {0, 52000, false}, {0, 51999, true}, {10000, 52000, true}, {10000, 62000, false}};
    for (const TCase& c : cases) {
        // A case that breaks leaves Page at 2 and Y on the new page, so both are set up again for
        // each case.
        print.Page = 1;
        print.DoBeforePage();
        print.FooterHeight = c.Footer;
        // Leaves exactly the given room between Y and the bottom edge.
        print.Y = print.Rect.Bottom - c.Remaining;
        print.NextPage({{QStringLiteral("Units"), 50000}});
        EXPECT_EQ(print.Page == 2, c.Breaks) << c.Footer << ' ' << c.Remaining;
    }
    // An unknown kind is reported and adds nothing.
    TBoxTexts boxes;
    print.Page = 1;
    print.DoBeforePage();
    // Just the fixed 2000 remain, so any height counted for the unknown kind would cause a break
    // and move Page to 2.
    print.Y = print.Rect.Bottom - 2000;
    print.NextPage({{QStringLiteral("Foo"), 3}});
    EXPECT_EQ(print.Page, 1);
    EXPECT_EQ(boxes.Texts, QStringList{QStringLiteral("Internal Error: Unknown LineKind \"Foo\"")});
}

TEST(CalcPrint, BreakInsideASectionRepeatsItsCaption) {
    TLabelPrint print;
    print.Measure();
    print.Page = 1;
    print.DoBeforePage();
    // A section counts as open while this text is not empty; the break then prints it again at the
    // top of the new page.
    print.LastSectionHeader = QStringLiteral("Eintritt");
    print.NextPage();
    EXPECT_EQ(print.Page, 2);
    const TPageElements* page = print.GetCurrentPage();
    ASSERT_NE(page, nullptr);
    // The caption is printed after the page's header line, so it is the last element at this
    // point.
    const auto* label =
        dynamic_cast<const TLabelElement*>(page->Elements(page->ElementCount() - 1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, QStringLiteral("Eintritt (Fortsetzung)"));
    EXPECT_TRUE(label->Font().bold());
    // The caption has moved Y down, so the following content starts below it.
    EXPECT_GT(print.Y, print.Rect.Top);
}

TEST(CalcPrint, LinesAdvanceByTheirSpacingAndIconsFollowTheCaptionHeight) {
    TLabelPrint print;
    print.Options()->SetAfterHeadSpc(0.2);
    print.Options()->SetBeforeHeadSpc(1.0);
    print.Options()->SetAfterLineSpc(0.1);
    print.Rect = {20000, 20000, 190000, 280000};
    struct TCase {
        bool Headline, SpaceBefore;
        int32_t Advance;
    };
    // With a height of 5000, a headline advances by 5000 * (1 + 0.2) = 6000, or by 5000 * 1.0 when
    // the space before it is asked for. A normal line takes 5000 * (1 + 0.1) = 5500 and has no
    // space before, hence 0.
    const TCase cases[] = {
        {true, false, 6000}, {true, true, 5000}, {false, false, 5500}, {false, true, 0}};
    for (const TCase& c : cases) {
        print.Y = 1000;
        // An arbitrary column away from the margin; NewLine has to bring X back to Rect.Left.
        print.X = 77;
        print.NewLine(5000, c.Headline, c.SpaceBefore, true);
        EXPECT_EQ(print.Y - 1000, c.Advance) << c.Headline << c.SpaceBefore;
        EXPECT_EQ(print.X, 20000);
    }
    print.Y = 0;
    print.CurrentLineHeight = 4000;
    // Takes the stored height: 4000 * 1.1 = 4400. The height is then cleared so that it does not
    // carry over to the next line.
    print.NewLine(-1, false);
    EXPECT_EQ(print.Y, 4400);
    EXPECT_EQ(print.CurrentLineHeight, 0);
    print.FontLongCaptionHeight = 4937;
    // 4937 * 0.8 = 3949.6, rounded to 3950; ShapeHeight gives the same value.
    EXPECT_EQ(print.IconHeight(), 3950);
    EXPECT_EQ(print.IconWidth(), 3342);
    EXPECT_EQ(print.IconSpc(), 740);
    EXPECT_EQ(print.ShapeHeight(), 3950);
}

TEST(CalcPrint, TextIsMeasuredAtTenfoldSizeWithAnAllowance) {
    TLabelPrint print;
    const QFont font(QStringLiteral("DejaVu Sans"), 10);
    // The ten-fold font (plus 8 tenths) on a 96-dpi surface, in micrometres.
    QImage image(8, 8, QImage::Format_RGB32);
    // 3780 dots per metre are 96 per inch: 3780 * 0.0254 = 96.01.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QFont tenfold = font;
    // Ten times 10 points plus 8, so 108. Measuring large and dividing by ten afterwards reduces
    // the influence of whole-pixel rounding.
    tenfold.setPointSizeF(108);
    const double pixels = QFontMetricsF(tenfold, &image).height();
    const int32_t height = print.FontHeight(font);
    // Pixels become micrometres by 25400 / 96, then a tenth of that is taken and the allowance of
    // 500 added. The tolerance of 30 covers rounding.
    EXPECT_NEAR(height, pixels * 25400 / 96 / 10 + 500, 30);
    // About 4.4 mm of a 10.8 pt line, and the 0.5 mm allowance.
    EXPECT_GT(height, 4500);
    EXPECT_LT(height, 5400);
    // An empty text has no width of its own, so only the allowance is left.
    EXPECT_EQ(print.CalcTextWidth(QString(), font), 500);
    EXPECT_LT(print.CalcTextWidth(QStringLiteral("Ventil"), font),
              print.CalcTextWidth(QStringLiteral("Ventilstellung"), font));
    // The last argument asks for the widest word instead of the whole text. Blank and hyphen both
    // separate words, so Ab- and x are measured apart and Ventilstellung decides.
    EXPECT_EQ(print.CalcTextWidth(QStringLiteral("Ab-Ventilstellung x"), font, true),
              print.CalcTextWidth(QStringLiteral("Ventilstellung"), font));
}

TEST(CalcPrint, LongWordsAreCutCharacterWiseIntoLinesThatFit) {
    TLabelPrint print;
    print.SetFont(print.Options()->FontLongCaption());
    const QString word = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitaen");
    const int32_t width = 20000;
    // PrepareStringList changes the list in place. It gets a word without any place to break, an
    // empty line and a sentence, so the cutting of words and the wrapping at blanks are both used.
    QStringList lines{word, QString(),
                      QStringLiteral("kurz und gut, aber nicht zu kurz fuer diese Zeile")};
    print.PrepareStringList(lines, width);
    ASSERT_GT(lines.size(), 3);
    QString joined;
    for (const QString& line : lines) {
        // Collects pieces until they are as long as the word. They must be its letters unchanged,
        // since no hyphen is put in at a cut.
        if (joined.size() < word.size()) {
            EXPECT_FALSE(line.isEmpty());
            joined += line;
        }
        // Single characters are left out of the width check: a line keeps at least one character
        // even if that is too wide, or the cutting could not end.
        if (line.size() > 1) {
            EXPECT_LT(print.CalcTextWidth(line, print.Font()), width) << line.toStdString();
        }
    }
    EXPECT_EQ(joined, word);
    // Blank lines at the top go.
    QStringList blank{QString(), QStringLiteral(" "), QStringLiteral("Text")};
    // A line of blanks counts as empty too, so both leading entries go.
    print.PrepareStringList(blank, width);
    EXPECT_EQ(blank, QStringList{QStringLiteral("Text")});
    // A width narrower than any character still ends, one character a line.
    QStringList narrow{QStringLiteral("Wand")};
    print.PrepareStringList(narrow, 1);
    EXPECT_EQ(narrow, (QStringList{QStringLiteral("W"), QStringLiteral("a"), QStringLiteral("n"),
                                   QStringLiteral("d")}));
}

// A cell is as wide as its widest word, which must stand whole in it; a
// word of its own is cut only where it holds letters on both sides.
TEST(CalcPrint, AWordAsWideAsTheRoomStaysWholeAndNoLineIsPunctuationOnly) {
    TLabelPrint print;
    print.SetFont(print.Options()->FontLongCaption());
    const QFont font = print.Font();
    // Works on a copy of the text and returns the lines it was broken into.
    const auto broken = [&](const QString& Text, int32_t Width) {
        QStringList lines{Text};
        print.PrepareStringList(lines, Width);
        return lines;
    };
    const QString caption = QStringLiteral("Volumendurchfluss (Betriebsbedingungen)");
    // The width of the widest word, allowance included. At exactly this width the word has to stay
    // in one piece, because a column is sized with the same measurement.
    const int32_t widest = print.CalcTextWidth(caption, font, true);
    EXPECT_EQ(broken(caption, widest),
              (QStringList{QStringLiteral("Volumendurchfluss"), QStringLiteral("(Betriebsbedingungen)")}));
    // A hyphen breaks as the column is measured.
    const QString hyphened = QStringLiteral("Hub-/Drehwinkelverhaeltnis");
    // The hyphen stays at the end of the first part and the slash starts the second.
    EXPECT_EQ(broken(hyphened, print.CalcTextWidth(hyphened, font, true)),
              (QStringList{QStringLiteral("Hub-"), QStringLiteral("/Drehwinkelverhaeltnis")}));
    // Narrower than the word: cut, with a letter beside the bracket.
    const QStringList cut = broken(caption, widest - 300);
    ASSERT_GT(cut.size(), 2);
    for (const QString& line : cut)
        EXPECT_TRUE(std::any_of(line.begin(), line.end(), [](QChar c) { return c.isLetter(); }))
            << '"' << line.toStdString() << "\" of " << cut.join(u'|').toStdString();
    // Blanks are removed from both sides, since a break at a blank drops it; every other character
    // must still be there in order.
    EXPECT_EQ(cut.join(QString()).remove(u' '), QString(caption).remove(u' '));
}

TEST(CalcPrint, MultiLineTextBreaksForTheRoomRightOfX) {
    TLabelPrint print;
    print.SetFont(print.Options()->FontLongCaption());
    // 60000 wide, and X starts at the left edge, so the full width is available.
    print.Rect = {20000, 20000, 80000, 280000};
    print.X = 20000;
    const QString text =
        QStringLiteral("Der Druckverlust der Rohrleitung ist groesser als erlaubt");
    QStringList lines;
    print.MultiLineTextToStrList(text, QStringLiteral("- "), lines);
    ASSERT_GT(lines.size(), 1);
    // The lead text is not put into the lines; it only takes up room, which is why the width check
    // adds it to each of them.
    EXPECT_EQ(lines.join(u' '), text);
    for (const QString& line : lines)
        EXPECT_LT(print.CalcTextWidth(line + QStringLiteral("- "), print.Font()), 60000);
    // Now 30000 remain to the right of X. That takes more lines than before, although the lead
    // text is gone.
    print.X = 50000;
    EXPECT_GT(print.CalcMultiLineText(text, QString()), int32_t(lines.size()));
}

TEST(CalcPrint, BlockHeightCountsAtMostTwoLines) {
    TLabelPrint print;
    print.Measure();
    print.Rect = {20000, 20000, 190000, 280000};
    // The height of one text line with its spacing, rounded as a whole; computing it the same way
    // allows an exact comparison below.
    const int32_t line =
        int32_t(std::lround((1 + print.Options()->AfterLineSpc()) * print.FontLongCaptionHeight));
    TTextBlock block;
    block.Font = print.Options()->FontLongCaption();
    // No block takes no room, while an existing one without text still takes 3000.
    EXPECT_EQ(print.GetTextBlockHeight(nullptr), 0);
    EXPECT_EQ(print.GetTextBlockHeight(&block), 3000);
    block.Text = {QStringLiteral("eins")};
    EXPECT_EQ(print.GetTextBlockHeight(&block), line + 3000);
    for (int i = 0; i < 28; ++i)
        block.Text << QStringLiteral("Zeile");
    // The block now has 29 lines but only two count. The value is an estimate of what must fit
    // before the block may begin; the remaining lines can go on to the next page.
    EXPECT_EQ(print.GetTextBlockHeight(&block), 2 * line + 3000);
    block.WantFrame = true;
    // The frame adds another 3000 to the fixed part.
    EXPECT_EQ(print.GetTextBlockHeight(&block), 2 * line + 6000);
}

TEST(CalcPrint, LongFramedBlockStartsNearThePageEndAndGoesOnWithItsOwnFrame) {
    TLabelPrint print;
    print.Measure();
    print.Page = 1;
    print.DoBeforePage();
    const int32_t line =
        int32_t(std::lround((1 + print.Options()->AfterLineSpc()) * print.FontLongCaptionHeight));
    TTextBlock block;
    block.Font = print.Options()->FontLongCaption();
    block.WantFrame = true;
    // Numbered lines let the last one be looked up on the second page.
    for (int i = 1; i <= 30; ++i)
        block.Text << QStringLiteral("Zeile %1").arg(i);
    // Room for the estimate (two lines and the frame) and two caption lines.
    const int32_t needed = 2 * line + 6000 +
                           int32_t(std::lround((1 + print.Options()->AfterHeadSpc()) *
                                               print.FontLongCaptionHeight * 2));
    // Leaves 10 micrometres more than needed, so the block must begin on this page, yet its 30
    // lines cannot all fit there.
    print.Y = print.Rect.Bottom - needed - 10;
    print.PrintTextBlock(&block, false, false);
    ASSERT_EQ(print.PageList().size(), 2u);
    const TPageElements& first = *print.PageList()[0];
    const TPageElements& second = *print.PageList()[1];
    EXPECT_EQ(Count(first, IsFrame), 1);
    EXPECT_EQ(Count(second, IsFrame), 1);
    // The fixed header line of each page, and the thirty lines between the pages.
    EXPECT_GE(Count(first, IsLabel) - 1, 1);
    // The sum shows that no line was lost or printed twice at the break.
    EXPECT_EQ(Count(first, IsLabel) - 1 + Count(second, IsLabel) - 1, 30);
    EXPECT_TRUE(Labels(second).contains(QStringLiteral("Zeile 30")));
    // Each frame piece stays on its page.
    for (const TPageElements* page : {&first, &second})
        for (int32_t i = 0; i < page->ElementCount(); ++i)
            if (IsFrame(page->Elements(i))) {
                EXPECT_LE(page->Elements(i)->PaintRect.Bottom, print.Rect.Bottom);
                // A piece without height would be a frame around nothing.
                EXPECT_LT(page->Elements(i)->PaintRect.Top, page->Elements(i)->PaintRect.Bottom);
            }
}

TEST(CalcPrint, PageFootNotesReserveTheirRoomAndPrintAtTheBreak) {
    TLabelPrint print;
    print.Measure();
    print.Page = 1;
    print.DoBeforePage();
    const int32_t before = print.FooterHeight;
    // The text is not printed yet. It is kept for the foot of the page, and FooterHeight grows by
    // the room it will need.
    print.AddExtraInfo(eikNote, QStringLiteral("p1"), QStringLiteral("geprueft\nam Montag"), true,
                       TPoss(TNormPrintOptions::ppPageFoot));
    EXPECT_GT(print.FooterHeight, before);
    const int32_t reserved = print.FooterHeight;
    print.AddExtraInfo(eikNote, QStringLiteral("p2"), QString(), true,
                       TPoss(TNormPrintOptions::ppPageFoot));
    // An empty note reserves nothing.
    EXPECT_EQ(print.FooterHeight, reserved);
    // The room that was enough without the note is not any more.
    print.Y = print.Rect.Bottom - 52000;
    print.NextPage({{QStringLiteral("Units"), 50000}});
    EXPECT_EQ(print.Page, 2);
    const QStringList first = Labels(*print.PageList()[0]);
    // The break prints the collected notes under a headline before it leaves page 1, and the line
    // break in the text makes two labels of it.
    EXPECT_TRUE(first.contains(QStringLiteral("Notizen:")));
    EXPECT_TRUE(first.contains(QStringLiteral("geprueft")));
    EXPECT_TRUE(first.contains(QStringLiteral("am Montag")));
    // The notes belong to the page that was left. Without the reset the new page would keep room
    // for them, and keeping the texts would print them again.
    EXPECT_EQ(print.FooterHeight, 0);
    EXPECT_FALSE(Labels(*print.PageList()[1]).contains(QStringLiteral("geprueft")));
}

TEST(CalcPrint, PageFootNotesOfTheLastPagePrintAtItsFoot) {
    struct TFootPrint : TLabelPrint {
        bool DoBeforeComponent(QObject* C, QObject* N) override {
            // Registered before the component's line is printed, so the room at the foot is
            // already reserved when that line looks for space.
            AddExtraInfo(eikComment, QStringLiteral("p1"), QStringLiteral("Fusskommentar"), true,
                         TPoss(TNormPrintOptions::ppPageFoot));
            return TLabelPrint::DoBeforeComponent(C, N);
        }
    } print;
    TComponents components;
    components.Add(print, {QStringLiteral("A")});
    ASSERT_TRUE(print.MakePageList());
    // A single page means that no break took place, so the end of the composition has to print
    // what was collected.
    ASSERT_EQ(print.PageCount, 1);
    const TPageElements& page = *print.PageList()[0];
    const QStringList labels = Labels(page);
    ASSERT_TRUE(labels.contains(QStringLiteral("Fusskommentar")));
    // It stands in the reserved area at the foot, below the component's line.
    for (int32_t i = 0; i < page.ElementCount(); ++i) {
        auto* label = dynamic_cast<const TLabelElement*>(page.Elements(i));
        if (label && label->Text == u"Fusskommentar") {
            // A coarse check: the component's line is near the top, so anything in the lower half
            // belongs to the foot.
            EXPECT_GT(label->PaintRect.Top, print.Rect.Bottom / 2);
        }
    }
}

TEST(CalcPrint, NotesSwitchedOffPrintNeitherBlocksNorHeadlineWhileCommentsDo) {
    TComponents components;
    // The items are registered while the controls print.
    struct TNotingPrint : TLabelPrint {
        bool DoBeforeComponent(QObject* C, QObject* N) override {
            // Each control registers one note and two equal comments for the end of the print.
            // With notes switched off the note has to vanish together with its headline.
            AddExtraInfo(eikNote, QStringLiteral("p1"), QStringLiteral("Notiztext"), true,
                         TPoss(TNormPrintOptions::ppEnd));
            for (int i = 0; i < 2; ++i)
                AddExtraInfo(eikComment, QStringLiteral("p1"), QStringLiteral("Kommentartext"),
                             true, TPoss(TNormPrintOptions::ppEnd));
            return TLabelPrint::DoBeforeComponent(C, N);
        }
    } noting;
    noting.Options()->SetNotes(false);
    components.Add(noting, {QStringLiteral("A")});
    ASSERT_TRUE(noting.MakePageList());
    const QStringList labels = Labels(*noting.PageList()[0]);
    EXPECT_FALSE(labels.contains(QStringLiteral("Notiztext")));
    EXPECT_FALSE(labels.contains(QStringLiteral("Notizen:")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Kommentartext")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Kommentare:")));
    // Equal items print once.
    EXPECT_EQ(labels.count(QStringLiteral("Kommentartext")), 1);
}

TEST(CalcPrint, CancelledStepMakesTheCompositionFail) {
    TLabelPrint print;
    TComponents components;
    components.Add(print, {QStringLiteral("A"), QStringLiteral("cancel"), QStringLiteral("B")});
    // A was composed before the stop, but a partly built list is reported as a failure.
    EXPECT_FALSE(print.MakePageList());
}

// Records what the walk hands on.
class TRecordingOutput : public TCalcOutput {
public:
    bool DoBeforeComponent(QObject* Component, QObject* Next) override {
        // Writes the component, the one that follows it or a dash, and then the two flags as L and
        // V, with a dot for a flag not set.
        Steps << QStringLiteral("%1>%2 %3%4")
                     .arg(Component->objectName(), Next ? Next->objectName() : QStringLiteral("-"))
                     .arg(IsLonely ? QStringLiteral("L") : QStringLiteral("."))
                     .arg(IsVerticalAligned ? QStringLiteral("V") : QStringLiteral("."));
        // Gives the walk a section caption to clear; without it the empty text checked at the end
        // would prove nothing.
        if (qobject_cast<TCustomAutoAlignGroupBox*>(Component))
            LastSectionHeader = QStringLiteral("x");
        return Component->objectName() != u"stop";
    }
    void DoAfterComponent(QObject*) override {}
    // Marks a walk that got to its end; a stopped one lacks this step.
    void DoAfterIterate() override { Steps << QStringLiteral("end"); }
    QStringList Steps;
};

TEST(CalcOutput, GroupBoxesHandOnTheirControlsRowByRow) {
    QWidget form;
    // The form is the parent and frees the box, and the box frees the controls created below.
    auto* box = new TAutoAlignGroupBox(&form);
    box->setObjectName(QStringLiteral("Box"));
    box->SetCaption(QStringLiteral("Eintritt"));
    box->setGeometry(0, 0, 400, 120);
    auto child = [box](const char* Name, int X, int Y) {
        auto* w = new QWidget(box);
        w->setObjectName(QString::fromLatin1(Name));
        w->setGeometry(X, Y, 80, 20);
    };
    child("a", 10, 25);
    child("b", 100, 25);
    child("c", 10, 60);
    // Called once the children have their positions, since the order of the walk comes from these
    // rows: a and b at 25, c at 60.
    box->BuildSortedControls(false);
    QObject after;
    after.setObjectName(QStringLiteral("after"));
    TRecordingOutput output;
    output.AddCalcElement(box);
    output.AddCalcElement(&after);
    ASSERT_TRUE(output.IterateAll());
    // The box comes before its controls, and each control is told the next one in the box, even
    // across rows. V is set for b and c, which have no neighbour to their right, and L for c,
    // which is alone in its row. The box gets no next component although another was registered
    // after it.
    EXPECT_EQ(output.Steps, (QStringList{QStringLiteral("Box>- .."), QStringLiteral("a>b .."),
                                         QStringLiteral("b>c .V"), QStringLiteral("c>- LV"),
                                         QStringLiteral("after>- LV"), QStringLiteral("end")}));
    // The section's caption ends with the section.
    EXPECT_EQ(output.LastSectionHeader, QString());

    // A step that stops ends the walk; a component freed meanwhile is a fault.
    QObject stop;
    stop.setObjectName(QStringLiteral("stop"));
    TRecordingOutput stopped;
    stopped.AddCalcElement(&stop);
    stopped.AddCalcElement(&after);
    EXPECT_FALSE(stopped.IterateAll());
    // The second component is not reached, and the end step is missing as well.
    EXPECT_EQ(stopped.Steps, QStringList{QStringLiteral("stop>- ..")});
    TRecordingOutput freed;
    auto gone = std::make_unique<QObject>();
    freed.AddCalcElement(gone.get());
    // Only the registration is left now. The walk must notice that the object is gone and throw
    // instead of skipping it.
    gone.reset();
    EXPECT_THROW(freed.IterateAll(), EFQInternal);
    TCalcOutput plain;
    // The base class has no Run of its own to offer, so a class that is to be run has to supply
    // one.
    EXPECT_THROW(plain.Run(), EAbstractError);
}

} // namespace

} // namespace FluvonPrintMainComposeTest
