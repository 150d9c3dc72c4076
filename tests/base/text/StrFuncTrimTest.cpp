#include "base/text/StrFunc.h"

#include "base/rtl/FormatSettings.h"

// Kept apart from the names of the test sources compiled with it in one unit.
namespace StrFuncTrimTest {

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

TEST(StrFuncTrim, TrimWithoutSideRemovesEveryOccurrence) {
    const TSysCharSet digits = TSysCharSet::Range(u'0', u'9');
    ExpectAll({
        {TrimChar("a-b-c", u'-'), "abc"},
        {TrimChar("abc", u'-'), "abc"},
        {TrimCharSet("1a2b3", digits), "ab"},
        {TrimCharSet("\u01411", digits), "\u0141"},
        {TrimAllWhiteSpc("a \tb\r\nc\f"), "abc\f"},
        {TrimStr("aabb", "ab"), "ab"},
        {TrimStr("xabyab", "ab"), "xy"},
        {TrimStr("abcab", QStringList{"a", "b"}), "c"},
        {TrimStr("aabb", QStringList{"ab", "ab"}), ""},
    });
}

TEST(StrFuncTrim, TrimAtEnds) {
    const TSysCharSet signs{u'+', u'-'};
    ExpectAll({
        {TrimCharLR("--a-", u'-'), "a"},
        {TrimCharLeft("--a-", u'-'), "a-"},
        {TrimCharRight("--a-", u'-'), "--a"},
        {TrimCharLR("---", u'-'), ""},
        {TrimCharSetLR("+-a+b-", signs), "a+b"},
        {TrimStrLeft("ababx", "ab"), "x"},
        {TrimStrRight("xabab", "ab"), "x"},
        {TrimStrRight("xABab", "ab"), "xAB"},
        {TrimTextRight("xABab", "ab"), "x"},
        {TrimTextLeft("\u00c4\u00e4X", "\u00e4"), "X"},
        {TrimSpc(" \ta  "), "\ta"},
        {DelLastCR("ab\r\n\b\r"), "ab"},
        {DelLastCR("ab\t"), "ab\t"},
    });
}

TEST(StrFuncTrim, EmptySubLeavesTextUnchanged) {
    EXPECT_EQ(TrimStr("abc", ""), "abc");
    EXPECT_EQ(TrimStrLeft("abc", ""), "abc");
    EXPECT_EQ(TrimStrRight("abc", ""), "abc");
    EXPECT_EQ(TrimTextLeft("abc", ""), "abc");
    EXPECT_EQ(TrimTextRight("abc", ""), "abc");
    EXPECT_EQ(Eleminate("", "abc"), "abc");
}

TEST(StrFuncTrim, BlanksQuotesAndClassNames) {
    ExpectAll({
        {Delete2Blanks("a    b  c "), "a b c "},
        {Delete2Blanks("  a"), " a"},
        {TrimQuotes("'ab\""), "ab"},
        {TrimQuotes("'ab"), "ab"},
        {TrimQuotes("''"), ""},
        {TrimQuotes("\""), "\""},
        {TrimQuotes("ab"), "ab"},
        {ElimT("TForm"), "Form"},
        {ElimT("tT"), "T"},
        {ElimT("Form"), "Form"},
    });
}

TEST(StrFuncTrim, EleminateRemovesFormedOccurrencesToo) {
    ExpectAll({
        {Eleminate("ab", "aabb"), ""},
        {Eleminate("ab", "xaabby"), "xy"},
        {Eleminate("aba", "ababa"), "ba"},
        {Eleminate("ab", "ba"), "ba"},
    });
}

TEST(StrFuncReplace, StrReplaceOrdinal) {
    ExpectAll({
        {StrReplace("a", "b", "aaa", false), "bbb"},
        {StrReplace("a", "aa", "a", true), "a"},
        {StrReplace("  ", " ", "a    b", true), "a b"},
        {StrReplace("  ", " ", "a    b", false), "a  b"},
        {StrReplace("a", "aa", "aba", false), "aabaa"},
        {StrReplace("A", "b", "aaa", false), "aaa"},
        {StrReplace("", "b", "aaa", true), "aaa"},
        // the search never goes back before the occurrence
        {StrReplace("ab", "b", "aab", true), "ab"},
        {StrReplace("ab", "b", "abbab", true), "bbb"},
    });
}

TEST(StrFuncReplace, AnsiReplaceFoldsAsciiOnly) {
    ExpectAll({
        {AnsiReplace("ab", "X", "aAbAB"), "aXX"},
        {AnsiReplace("\u00e4", "X", "\u00c4"), "\u00c4"},
        {AnsiReplace("a", "aa", "aA"), "aaaa"},
        {AnsiReplace("", "x", "abc"), "abc"},
    });
}

TEST(StrFuncReplace, ReplaceAllExactOrIgnoringCase) {
    ExpectAll({
        {ReplaceAll("aXbx", "x", "-", false), "a-b-"},
        {ReplaceAll("aXbx", "x", "-", true), "aXb-"},
        {ReplaceAll("x\u00c4", "\u00e4", "-", false), "x-"},
        {ReplaceAll("aa", "a", "ba", false), "baba"},
        {ReplaceAll("abc", "", "-", false), "abc"},
    });
}

TEST(StrFuncReplace, ReplaceAllOnListWorksOnWholeText) {
    QStringList list{"ab", "cb"};
    ReplaceAll(list, "B", "x", false);
    EXPECT_EQ(list, QStringList({"ax", "cx"}));

    list = {"ab", "cd"};
    ReplaceAll(list, "b\r\nc", "-", true);
    EXPECT_EQ(list, QStringList({"a-d"}));

    list = {"a", "b"};
    ReplaceAll(list, "a", "1\n2", true);
    EXPECT_EQ(list, QStringList({"1", "2", "b"}));

    list = {"a", ""};
    ReplaceAll(list, "x", "y", true);
    EXPECT_EQ(list, QStringList({"a", ""}));
}

TEST(StrFuncReplace, ReplaceByPosition) {
    ExpectAll({
        {Replace("abcdef", "XY", 2, 3), "aXYef"},
        {Replace("abc", "X", 0, 1), "Xbc"},
        {Replace("abc", "X", 10, 2), "abcX"},
        {Replace("abc", "X", 2, 10), "aX"},
        {Replace("abc", "X", 2, 0), "aXbc"},
        {Replace("abc", "X", 2, -3), "aXbc"},
        {ReplaceSlice("abcdef", "X", 2, 4), "aXef"},
        {ReplaceSlice("abcdef", "X", 3, 2), "abXcdef"},
        {ReplaceSlice("abc", "X", 0, 1), "Xbc"},
        {ReplaceSlice("abc", "X", 2, 9), "aX"},
    });
}

TEST(StrFuncReplace, SpecialCharactersAndBackslashes) {
    ExpectAll({
        {ReplaceSpecChars("\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df!"), "AeOeUeaeoeuess!"},
        {ReplaceSpecChars("abc"), "abc"},
        {DoubleBS("a\\b\\"), "a\\\\b\\"},
        {DoubleBS("\\\\"), "\\\\\\"},
        {DoubleBS(""), ""},
    });
}

TEST(StrFuncReplace, ReplaceDigitsKeepsNumberFrame) {
    TFormatSettings& fs = Rtl::FormatSettings();
    const QChar saved = fs.DecimalSeparator;
    fs.DecimalSeparator = u'.';
    EXPECT_EQ(ReplaceDigits("-0.0123E-4", u'#', true), "-0.0###E-4");
    EXPECT_EQ(ReplaceDigits(" +0012", u'#', true), " +00##");
    EXPECT_EQ(ReplaceDigits("-0.0123E-4", u'#', false), "-#.####E-#");
    EXPECT_EQ(ReplaceDigits("a1e2", u'9', false), "a9e9");
    fs.DecimalSeparator = u',';
    EXPECT_EQ(ReplaceDigits("-0,05", u'#', true), "-0,0#");
    EXPECT_EQ(ReplaceDigits("-0.05", u'#', true), "-0.##");
    fs.DecimalSeparator = saved;
}

TEST(StrFuncIdent, MakeValidIdent) {
    ExpectAll({
        {MakeValidIdent("1a-b", "_", ""), "_a_b"},
        {MakeValidIdent("1a-b", "", "-"), "a-b"},
        {MakeValidIdent("12", "", ""), ""},
        {MakeValidIdent("-a", "", "-"), "-a"},
        {MakeValidIdent("a b", "__", ""), "a__b"},
    });
}

TEST(StrFuncIdent, IsIdent) {
    EXPECT_TRUE(IsIdent("a1"));
    EXPECT_TRUE(IsIdent("_"));
    EXPECT_TRUE(IsIdent(""));
    EXPECT_FALSE(IsIdent("a$"));
    EXPECT_FALSE(IsIdent("1a"));
    EXPECT_FALSE(IsIdent("\u00e4"));
}

TEST(StrFuncIdent, ConvertToIdentKeepsLengthAfterSpellingOut) {
    ExpectAll({
        {ConvertToIdent("Gr\u00f6\u00dfe 1"), "Groesse_1"},
        {ConvertToIdent("1ab"), "_ab"},
        {ConvertToIdent("\u00c4-x"), "Ae_x"},
        {ConvertToIdent("\u0141"), "_"},
        {ConvertToIdent(""), ""},
    });
}

} // namespace StrFuncTrimTest
