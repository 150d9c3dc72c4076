#include "base/text/StrFunc.h"

#include <QFontMetrics>
#include <QLabel>

#include <limits>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace StrFuncBasicTest {

using namespace StrFunc;

namespace {

struct TextCase {
    QString got;
    QString want;
};

void ExpectAll(std::initializer_list<TextCase> cases) {
    int row = 0;
    for (const TextCase& c : cases) {
        EXPECT_EQ(c.got, c.want) << "row " << row;
        ++row;
    }
}

} // namespace

TEST(StrFuncAscii, OnlyAsciiLettersChangeCase) {
    const struct {
        const char16_t* A;
        const char16_t* B;
        bool Same;
    } cases[] = {
        {u"Items", u"iTEMS", true},  {u"A.B_1", u"a.b_1", true}, {u"", u"", true},
        {u"Äpfel", u"äpfel", false}, {u"Item", u"Items", false}, {u"[", u"{", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameTextAscii(QString::fromUtf16(c.A), QString::fromUtf16(c.B)), c.Same)
            << QString::fromUtf16(c.A).toStdString();
    EXPECT_EQ(AsciiLower(QStringLiteral("ÄBC-Z")), QStringLiteral("Äbc-z"));
    static_assert(AsciiUpper(u'q') == u'Q' && AsciiLower(u'@') == u'@');
}

TEST(StrFuncCompose, ChoosesBetweenTexts) {
    EXPECT_EQ(IfStr(true, "a", "b"), "a");
    EXPECT_EQ(IfStr(false, "a", "b"), "b");
    EXPECT_EQ(IfStrEmpty("", "b"), "b");
    EXPECT_EQ(IfStrEmpty("a", "b"), "a");
    EXPECT_EQ(IfInt(false, 1, 2), 2);
    EXPECT_FALSE(IfBool(true, false, true));
    EXPECT_EQ(BoolToDlgTriState(true), dtYes);
    EXPECT_EQ(BoolToDlgTriState(false), dtNo);
    EXPECT_EQ(int(dtDlg), 2);
}

TEST(StrFuncCompose, ConcatStringsPutsSeparatorOnlyBetweenTwoTexts) {
    ExpectAll({
        {ConcatStrings("a", "", "; "), "a"},
        {ConcatStrings("", "b", "; "), "b"},
        {ConcatStrings("a", "b", "; "), "a; b"},
        {ConcatStrings("", "", "; "), ""},
    });
}

TEST(StrFuncCompose, AddToFilterBuildsExpressionStepByStep) {
    QString filter;
    AddToFilter(filter, "X=1", true);
    EXPECT_EQ(filter, "X=1");
    AddToFilter(filter, "Y=2", true);
    EXPECT_EQ(filter, "(X=1) and (Y=2)");
    AddToFilter(filter, "", false);
    EXPECT_EQ(filter, "(X=1) and (Y=2)");
    AddToFilter(filter, "Z=3", false);
    EXPECT_EQ(filter, "((X=1) and (Y=2)) or (Z=3)");
}

TEST(StrFuncCompose, AddPostFixStrAddsOnlyMissingPostfix) {
    ExpectAll({
        {AddPostFixStr("path", "\\"), "path\\"},
        {AddPostFixStr("path\\", "\\"), "path\\"},
        {AddPostFixStr("", "\\"), ""},
    });
}

TEST(StrFuncCompose, AddToIndexCountsBracketedNumberUp) {
    ExpectAll({
        {AddToIndex("Name [1]", 1), "Name [2]"},
        {AddToIndex("Name [9]", 5), "Name [14]"},
        {AddToIndex("Name", 7), "Name [1]"},
        {AddToIndex("Name [x]", 1), "Name [1]"},        // no number counts as 0
        {AddToIndex("Name [1] b", 1), "Name [1] b [1]"}, // not at the end
        {AddToIndex("x(3)", -1, {"(", ")"}), "x(2)"},
        {AddToIndex("x#4]", 1, {"#"}), "x#5]"},
        {AddToIndex("x", 1, {"#"}), "x#1]"},
    });
}

TEST(StrFuncCompose, FillWithBlanksPadsToWidth) {
    ExpectAll({
        {FillWithBlanks("Name  ", 8, true), "Name:   "},
        {FillWithBlanks("Name", 6, false), "Name  "},
        {FillWithBlanks("Name:", 2, true), "Name:"},
        {FillWithBlanks("", 3, true), "   "},
    });
}

TEST(StrFuncCompose, RepeatsCharactersAndTexts) {
    ExpectAll({
        {Chars(u'-', 3), "---"},
        {Chars(u'-', 0), ""},
        {Chars(u'-', -2), ""},
        {MultiStr("ab", 3), "ababab"},
        {IterateString("ab", -1), ""},
        {ASCIIUnderline("abc"), "abc\r\n---"},
    });
}

TEST(StrFuncCompose, IntToLetterWritesBase26) {
    ExpectAll({
        {IntToLetter(0), "A"},
        {IntToLetter(25), "Z"},
        {IntToLetter(26), "BA"},
        {IntToLetter(27), "BB"},
        {IntToLetter(675), "ZZ"},
        {IntToLetter(676), "BAA"},
        {IntToLetter(-1), ""},
    });
    EXPECT_EQ(IntToLetter(std::numeric_limits<int32_t>::max()).size(), 7);
}

TEST(StrFuncCompose, RectToStrListsLeftRightTopBottom) {
    TRect r;
    r.Left = 1;
    r.Top = 2;
    r.Right = 3;
    r.Bottom = 4;
    EXPECT_EQ(RectToStr(r), "1, 3, 2, 4");
}

TEST(StrFuncCompose, FirstUpperFoldsAsciiOnly) {
    ExpectAll({
        {FirstUpper("hELLO wORLD"), "Hello world"},
        {FirstUpper("\u00e4BC"), "\u00e4bc"},
        {FirstUpper("x\u00c4"), "X\u00c4"},
        {FirstUpper(""), ""},
    });
}

TEST(StrFuncCompose, StrQuoteAddsMissingQuotes) {
    ExpectAll({
        {StrQuote(""), "\"\""},
        {StrQuote("a"), "\"a\""},
        {StrQuote("\"a"), "\"a\""},
        {StrQuote("a\""), "\"a\""},
        {StrQuote("\"a\""), "\"a\""},
    });
}

TEST(StrFuncCompose, MenuCaptionsRoundTrip) {
    EXPECT_EQ(NameToMenuCaption("A&B&&C"), "A&&B&&&&C");
    EXPECT_EQ(MenuCaptionToName("A&&B&&&&C"), "A&B&&C");
    EXPECT_EQ(MenuCaptionToName("&File"), "&File");
}

TEST(StrFuncCompose, RandomStringDrawsFromAlphabet) {
    const QString s = RandomString(200, "xyz");
    ASSERT_EQ(s.size(), 200);
    for (QChar c : s)
        EXPECT_TRUE(c == u'x' || c == u'y' || c == u'z');
    EXPECT_TRUE(s.contains(u'x') && s.contains(u'y') && s.contains(u'z'));
    EXPECT_EQ(RandomString(5, ""), "");
    EXPECT_EQ(RandomString(0, "ab"), "");
}

TEST(StrFuncCompose, BreakLinesBreaksAfterBreakCharacters) {
    auto tenPerChar = [](const QString& t) { return int(t.size() * 10); };
    ExpectAll({
        {BreakLines("Hello world again", 50, tenPerChar), "Hello\r\nworld\r\nagain"},
        {BreakLines("a-b-c-d", 30, tenPerChar), "a-b-\r\nc-d"},
        // without a break character the line ends before the character that overflows
        {BreakLines("abcdefgh", 30, tenPerChar), "abc\r\ndef\r\ngh"},
        // a character wider than the label leaves no empty line
        {BreakLines("ab", 5, tenPerChar), "a\r\nb"},
        {BreakLines("  short  ", 500, tenPerChar), "short"},
        {BreakLines("", 50, tenPerChar), ""},
    });
}

TEST(StrFuncCompose, BreakLinesOnLabelFitsItsWidth) {
    QLabel label;
    label.setText("one two three four five six seven");
    label.resize(QFontMetrics(label.font()).horizontalAdvance("three four"), 20);
    BreakLines(&label);
    const QStringList lines = label.text().split("\r\n");
    EXPECT_GT(lines.size(), 2);
    EXPECT_EQ(lines.join(' '), "one two three four five six seven");
}

TEST(StrFuncFind, StrIsEqualFoldsEveryLanguage) {
    EXPECT_TRUE(StrIsEqual("\u00c4b", "\u00e4B", false));
    EXPECT_FALSE(StrIsEqual("\u00c4b", "\u00e4B", true));
    EXPECT_TRUE(StrIsEqual("ab", "ab", true));
    EXPECT_TRUE(StrIsIn("AB", {"x", "ab"}, false));
    EXPECT_FALSE(StrIsIn("AB", {"x", "ab"}, true));
    EXPECT_FALSE(StrIsIn("a", {}, false));
}

TEST(StrFuncFind, CompareLogicalOrdersDigitRunsByValueIgnoringCase) {
    struct Case {
        const char* a;
        const char* b;
        int32_t sign;
    };
    const Case cases[] = {
        {"Formel 9", "Formel 10", -1},
        {"formel 10", "FORMEL 9", 1},
        {"abc", "ABC", 0},
        {"x2y", "x10a", -1},
        {"x007", "x7", 0},
        {"x 1", "x 1a", -1},
        {"a", "b", -1},
        {"B", "a", 1},
        {"9", "a", -1},
        {"", "a", -1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const int32_t r = CompareLogical(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
}

TEST(StrFuncFind, StrIndexIgnoresAsciiCaseOnly) {
    EXPECT_EQ(StrIndex("abc", {"x", "ABC", "abc"}), 1);
    EXPECT_EQ(StrIndex("q", {"x"}), -1);
    EXPECT_EQ(StrIndex("\u00c4", {"\u00e4"}), -1);
    EXPECT_TRUE(IsInArray("b", QStringList{"a", "b"}));
    EXPECT_FALSE(IsInArray("B", QStringList{"a", "b"}));
    EXPECT_TRUE(IsInArray("b", u"abc"));
    EXPECT_FALSE(IsInArray("bc", u"abc"));
    EXPECT_FALSE(IsInArray("", u"abc"));
}

TEST(StrFuncFind, PositionsCountFromOne) {
    EXPECT_FALSE(Contains("", "abc"));
    EXPECT_TRUE(Contains("bc", "abc"));
    EXPECT_EQ(PosText("b", "ABC", false), 2);
    EXPECT_EQ(PosText("b", "ABC", true), 0);
    EXPECT_EQ(PosText("", "ABC", false), 0);
    EXPECT_EQ(PosText("\u00e4", "x\u00c4", false), 2);
    // positions stay those of S even where upper-casing would lengthen it
    EXPECT_EQ(AnsiTextPos("E", "Gr\u00f6\u00dfe"), 5);
    EXPECT_EQ(AnsiTextPos("x", "abc"), 0);
}

TEST(StrFuncFind, PosAfterStartsAtStart) {
    EXPECT_EQ(PosAfter("a", "abca", 2, true), 4);
    EXPECT_EQ(PosAfter("a", "abca", 4, true), 4);
    EXPECT_EQ(PosAfter("a", "abca", 0, true), 1);
    EXPECT_EQ(PosAfter("A", "abca", 2, false), 4);
    EXPECT_EQ(PosAfter("a", "abca", 9, true), 0);
    EXPECT_EQ(PosAfterL("a", "abca", 9, true), 5);
    EXPECT_EQ(PosAfterL("x", "abc", 1, true), 4);
    EXPECT_EQ(PosAfterL("b", "abc", 1, true), 2);
}

TEST(StrFuncFind, RPosFindsLastOccurrence) {
    EXPECT_EQ(RPos("a", "abca"), 4);
    EXPECT_EQ(PosRight("bc", "bcabc"), 4);
    EXPECT_EQ(RPos("x", "abc"), 0);
    EXPECT_EQ(RPos("", "abc"), 4);
}

TEST(StrFuncFind, WordPosNeedsBlanksAroundWholeWord) {
    EXPECT_EQ(WordPos("ab", "xab ab", false), 2);
    EXPECT_EQ(WordPos("ab", "xab ab", true), 5);
    EXPECT_EQ(WordPos("ab", "ab", true), 1);
    EXPECT_EQ(WordPos("ab", "abc ab,", true), 0);
    EXPECT_EQ(WordPos("ab", "a\tab", true), 0); // only the blank separates words
    EXPECT_EQ(WordPos("", "ab", true), 0);
}

TEST(StrFuncFind, CountStrCountsOverlapping) {
    EXPECT_EQ(CountStr("aa", "aaaa"), 3);
    EXPECT_EQ(CountStr("aa", "aaa"), 2);
    EXPECT_EQ(CountStr("x", "aaa"), 0);
    EXPECT_EQ(CountStr("", "aaa"), 0);
    EXPECT_EQ(CountStr(QStringList{"a", "b", "ab"}, "abab"), 6);
}

TEST(StrFuncFind, NumberAfterStrReadsFollowingDigits) {
    EXPECT_EQ(NumberAfterStr("pos12x", "pos", true), 12);
    EXPECT_EQ(NumberAfterStr("pos12x", "key", true), 0);
    EXPECT_EQ(NumberAfterStr("POS7", "pos", false), 7);
    EXPECT_EQ(NumberAfterStr("POS7", "pos", true), 0);
    EXPECT_EQ(NumberAfterStr("posx12", "pos", true), 0);
    EXPECT_EQ(NumberAfterStr("a pos-3", "pos", true), 0);
    EXPECT_EQ(NumberAfterStr("pos99999999999", "pos", true), 0);
}

TEST(StrFuncFind, DelIdenticalPartRemovesCommonStart) {
    EXPECT_EQ(DelIdenticalPart("abcd", "abxy"), "xy");
    EXPECT_EQ(DelIdenticalPart("abc", "ab"), "");
    EXPECT_EQ(DelIdenticalPart("", "ab"), "ab");
}

TEST(StrFuncCut, SlicesAreClippedToText) {
    ExpectAll({
        {LeftStr("abc", 2), "ab"},
        {LeftStr("abc", 5), "abc"},
        {LeftStr("abc", -1), ""},
        {RightStr("abc", 2), "bc"},
        {RightStr("abc", 0), ""},
        {StrSlice("abcdef", 2, 4), "bcd"},
        {StrSlice("abcdef", 0, 2), "ab"},
        {StrSlice("abcdef", 5, 10), "ef"},
        {StrSlice("abcdef", 4, 3), ""},
        {StrSlice("abcdef", 9, 12), ""},
        {TrimLeftCount("abc", 1), "bc"},
        {TrimLeftCount("abc", 5), ""},
        {TrimLeftCount("abc", -1), "abc"},
        {TrimRightCount("abc", 1), "ab"},
        {TrimRightCount("abc", 3), ""},
        {TrimRightCount("abc", 0), "abc"},
    });
}

TEST(StrFuncCut, BracketsAndSeparators) {
    ExpectAll({
        {StrBeforeBrackets("abc"), ""},
        {StrBeforeBrackets("ab [c]"), "ab "},
        {StrInBrackets("a(b(c)d)e", u'('), "b(c)d"},
        {StrInBrackets("x<y<z>>", u'<'), "y<z>"},
        {StrInBrackets("a{b}", u'{'), "b"},
        {StrInBrackets("a(b", u'('), ""},
        {StrInBrackets("ab)c", u'('), "ab"},
        {StrInBrackets("a(b)", u'x'), ""},
        {GetFirstStr(";", "abc"), "abc"},
        {GetFirstStr(";", "a;b;c"), "a"},
        {GetFirstStr("\"", "x\"ab\"c"), "ab"},
        {GetFirstStr("\"", "x\"ab"), "x\"ab"},
        {GetLastStr(";", "abc"), ""},
        {GetLastStr(";", "a;b;c"), "b;c"},
        {GetLastStr("::", "a::b"), "b"},
        {CutLastStringPart("a.b.c", u'.'), "a.b"},
        {CutLastStringPart("abc", u'.'), "abc"},
        {FirstStr("  \"ab\" c "), "ab"},
        {FirstStr(" \tx y\r\n"), "x y"},
        {FirstStr("\"ab"), ""},
    });
}

TEST(StrFuncCut, GetDelFirstStrCutsLeadingPart) {
    QString s = "a;b";
    EXPECT_EQ(GetDelFirstStr(";", s, false), "a");
    EXPECT_EQ(s, "b");
    EXPECT_EQ(GetDelFirstStr(";", s, false), "b");
    EXPECT_EQ(s, "");

    s = "a::b::c";
    EXPECT_EQ(GetDelFirstStr("::", s, false), "a");
    EXPECT_EQ(s, "b::c");

    s = "a;b";
    EXPECT_EQ(GetDelFirstStr("", s, false), "a;b");
    EXPECT_EQ(s, "");

    s = "\"a;b\";c";
    EXPECT_EQ(GetDelFirstStr(";", s, true), "\"a;b\"");
    EXPECT_EQ(s, "c");

    // a doubled quote collapses in S and keeps the quoting state
    s = "\"a\"\";b\";c";
    EXPECT_EQ(GetDelFirstStr(";", s, true), "\"a\";b\"");
    EXPECT_EQ(s, "c");
}

TEST(StrFuncCut, StringPartCountsFromEitherEnd) {
    ExpectAll({
        {StringPart("a;;b", 2, u";", false, false, true), ""},
        {StringPart("a;;b", 3, u";", false, false, true), "b"},
        {StringPart("a;;b", 2, u";", true, true, true), "b"},
        {StringPart(";;a;b", 1, u";", true, false, true), "a"},
        {StringPart("Excel.Application.16", 1, u".", false, false, false), "16"},
        {StringPart("Excel.Application.16", 2, u".", false, false, false), "Application"},
        {StringPart("Excel.Application.16", 3, u".", false, false, true), "16"},
        {StringPart("Excel.Application.16", 4, u".", false, false, true), ""},
        {StringPart("a,b;c", 3, u",;", false, false, true), "c"},
        {StringPart("abc", 0, u";", false, false, true), ""},
        {FirstStringPart("  a b", u" "), "a"},
        {FirstStringPart("\r\n\tword\tx", C_WhiteSpaceArray), "word"},
    });
}

TEST(StrFuncCut, TokensNeverTakeLastCharacter) {
    ExpectAll({
        {GetNextToken("abc", 1), "ab"},
        {GetNextToken("abc ", 1), "abc"},
        {GetNextToken("a_b c", 1), "a"},
        {GetNextToken("x+ab1 ", 3), "ab1"},
        {GetNextToken("x+ab1 ", 2), ""},
        {GetNextTokenUnCut("a_b c", 1), "a_b"},
        {GetNextTokenCut("ab_cd_ef x", 1), "ab_cd"},
        {GetNextTokenCut("abc x", 1), ""},
        {GetNextTokenCut("_ab x", 1), ""},
    });
}

TEST(StrFuncSplit, ExplodeKeepsQuotedSeparators) {
    QStringList list;
    Explode("a;\"b;c\";d", ";", list, true, false);
    EXPECT_EQ(list, QStringList({"a", "b;c", "d"}));
}

TEST(StrFuncSplit, ExplodeParts) {
    struct Case {
        QString s;
        QString sep;
        bool quotes;
        bool trim;
        QStringList want;
    };
    const Case cases[] = {
        {"a;b;", ";", false, false, {"a", "b"}},
        {";a", ";", false, false, {"", "a"}},
        {"", ";", false, false, {}},
        {" a ; b\t", ";", false, true, {"a", "b"}},
        {" a ; b", ";", false, false, {" a ", " b"}},
        {"a, b", ", ", false, false, {"a", "b"}},
        {"\"x\"\"y\";z", ";", true, false, {"xy", "z"}},
        {"a;b", "", false, false, {"a;b"}},
    };
    for (const Case& c : cases) {
        QStringList list;
        Explode(c.s, c.sep, list, c.quotes, c.trim);
        EXPECT_EQ(list, c.want) << c.s.toStdString();
    }
}

TEST(StrFuncSplit, ExplodeAppendsToList) {
    QStringList list{"old"};
    Explode("a;b", ";", list, false, false);
    EXPECT_EQ(list, QStringList({"old", "a", "b"}));
}

TEST(StrFuncSplit, ExplodeSpecialTakesBracketsWhole) {
    QStringList list;
    ExplodeSpecial("[a;\"b\"];c;[d", ";", list, true, false);
    EXPECT_EQ(list, QStringList({"a;\"b\"", "c", "d"}));
    list.clear();
    ExplodeSpecial("x; [y]", ";", list, false, true);
    EXPECT_EQ(list, QStringList({"x", "[y]"}));
}

TEST(StrFuncSplit, ImplodeJoinsItems) {
    const QStringList items{"a", "", "b"};
    EXPECT_EQ(Implode(", ", items, false, false, false), "a, b");
    EXPECT_EQ(Implode(", ", items, false, false, true), "a, , b");
    EXPECT_EQ(Implode(",", items, true, false, false), "\"a\",\"b\"");
    EXPECT_EQ(Implode(",", {" a ", "b "}, false, true, false), "a,b");
    // emptiness is tested before trimming
    EXPECT_EQ(Implode(",", {" ", "b"}, false, true, false), ",b");
    EXPECT_EQ(Implode(",", {"", "b"}, false, false, true), ",b");
    EXPECT_EQ(Implode(",", {}, false, false, true), "");
}

TEST(StrFuncCharSet, MembersAreCodesUpTo255) {
    EXPECT_TRUE(C_IdentFirstChar.Contains(u'_'));
    EXPECT_FALSE(C_IdentFirstChar.Contains(u'1'));
    EXPECT_TRUE(C_IdentChar.Contains(u'1'));
    EXPECT_TRUE(C_WhiteSpace.Contains(u'\t'));
    EXPECT_FALSE(C_WhiteSpace.Contains(u'\f'));
    const TSysCharSet all = TSysCharSet::Range(0, 0xFFFF);
    EXPECT_TRUE(all.Contains(QChar(0xFF)));
    EXPECT_FALSE(all.Contains(QChar(0x100)));
    EXPECT_FALSE(TSysCharSet{u'\u0141'}.Contains(QChar(0x141)));
    EXPECT_TRUE(TSysCharSet{u'\u0141'}.IsEmpty());
    EXPECT_EQ((C_IdentChar - C_IdentFirstChar), TSysCharSet::Range(u'0', u'9'));
    EXPECT_EQ(QStringView(C_WhiteSpaceArray), QStringView(u"\n\r \t"));
}

} // namespace StrFuncBasicTest
