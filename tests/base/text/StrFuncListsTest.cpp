#include "base/text/StrFuncLists.h"

#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Translate.h"

// Kept apart from the names of the test sources compiled with it in one unit.
namespace StrFuncListsTest {

using namespace StrFunc;

namespace {

struct Tracked : TObject {
    explicit Tracked(int* deaths) : fDeaths(deaths) {}
    ~Tracked() override { ++*fDeaths; }
    int* fDeaths;
};

QStringList Lines(const TStringList& list) { return list.ToQStringList(); }

} // namespace

TEST(StrFuncLists, SettingsStringParts) {
    EXPECT_FALSE(IsValidIniStr("abc"));
    EXPECT_TRUE(IsValidIniStr("a=b"));
    EXPECT_EQ(GetIniStrName("abc"), "");
    EXPECT_EQ(GetIniStrStrValue("abc"), "abc");
    EXPECT_EQ(GetIniStrName("k=v=w"), "k");
    EXPECT_EQ(GetIniStrStrValue("k=v=w"), "v=w");
    EXPECT_EQ(GetIniStrStrValue("k="), "");
}

TEST(StrFuncLists, StrValueSkipsEmptyValuesAndIgnoresCase) {
    const TStringList list(QStringList{"a=1", "b=", "B=2", "b=3"});
    EXPECT_EQ(GetIniStrStrValue("B", list, "x"), "2");
    EXPECT_EQ(GetIniStrStrValue("c", list, "x"), "x");
    EXPECT_EQ(GetIniStrStrValue("", TStringList(QStringList{"plain"}), "x"), "plain");
}

TEST(StrFuncLists, IntAndBoolValuesTakeTheEarliestLine) {
    const TStringList list(QStringList{"Auto TOC=1", "auto toc=2", "Flag=no", "Bad=x1", "Empty="});
    EXPECT_EQ(GetIniStrIntValue("Auto TOC", list, 0), 1);
    EXPECT_EQ(GetIniStrIntValue("missing", list, 7), 7);
    EXPECT_EQ(GetIniStrIntValue("n=-12"), -12);
    EXPECT_EQ(GetIniStrIntValue("n=0"), 0);
    EXPECT_EQ(GetIniStrIntValue("n=1"), 1);
    EXPECT_THROW(GetIniStrIntValue("Bad", list, 0), EConvertError);
    EXPECT_THROW(GetIniStrIntValue("Empty", list, 0), EConvertError);

    EXPECT_FALSE(GetIniStrBoolValue("flag", list, true));
    EXPECT_TRUE(GetIniStrBoolValue("Auto TOC", list, false));
    EXPECT_FALSE(GetIniStrBoolValue("Empty", list, true)); // the empty value is false
    EXPECT_TRUE(GetIniStrBoolValue("missing", list, true));
    EXPECT_TRUE(GetIniStrBoolValue("yes"));
}

TEST(StrFuncLists, ReverseLookupFindsTheNameOfAValue) {
    const TStringList list(QStringList{"first=Alpha", "second=beta", "third=ALPHA"});
    EXPECT_EQ(GetIniStrName("alpha", list, "-"), "first");
    EXPECT_EQ(GetIniStrName("gamma", list, "-"), "-");
}

TEST(StrFuncLists, IndexOfIniStrIsExactAndFindsTheLast) {
    const TStringList list(QStringList{"k=1", "K=2", "k=3", "x=3"});
    EXPECT_EQ(IndexOfIniStr("k", list), 2);
    EXPECT_EQ(IndexOfIniStr("K", list), 1);
    EXPECT_EQ(IndexOfIniStr("y", list), -1);
    EXPECT_EQ(IndexOfValue("3", list), 2);
    EXPECT_EQ(IndexOfValue("4", list), -1);
}

TEST(StrFuncLists, AddIniStrStoresOnlyValuesDifferentFromTheDefault) {
    TStringList list(QStringList{"k=1", "other=2"});
    AddIniStr("k", "5", list, "5");
    EXPECT_EQ(Lines(list), QStringList({"other=2"}));
    AddIniStr("k", "7", list, "5");
    AddIniStr("other", "3", list, "");
    EXPECT_EQ(Lines(list), QStringList({"k=7", "other=3"}));
}

TEST(StrFuncLists, ScopedNames) {
    EXPECT_TRUE(IniStrIsPrivate("Mine:private"));
    EXPECT_EQ(IniStrIdent("Mine:private"), "Mine");
    EXPECT_FALSE(IniStrIsPrivate("Mine:Private"));
    EXPECT_FALSE(IniStrIsPrivate("Mine:public"));
    EXPECT_TRUE(IniStrIsPrivate("private")); // a text without ":" is taken whole
    EXPECT_EQ(IniStrIdent("Plain"), "Plain");

    EXPECT_EQ(IniStrReadable("Mine:private", false), "Mine [Privat]");
    EXPECT_EQ(IniStrReadable("Std", true), "Std [Oeffentlich] - Schema nicht gefunden!");
}

TEST(StrFuncLists, ReadableScopeIsTranslated) {
    Rtl::SetTranslator([](const QString& s) { return s == "Privat" ? QString("Private") : s; });
    const QString readable = IniStrReadable("Mine:private", false);
    Rtl::SetTranslator(nullptr);
    EXPECT_EQ(readable, "Mine [Private]");
}

TEST(StrFuncLists, AddNoDubsByLineOrByKey) {
    TStringList list(QStringList{"Alpha=1", "beta"});
    EXPECT_EQ(AddNoDubs(list, "ALPHA=1", ""), 0);
    EXPECT_EQ(AddNoDubs(list, "alpha=2", ""), 2);
    EXPECT_EQ(AddNoDubs(list, "ALPHA=9", "="), 0);
    EXPECT_EQ(AddNoDubs(list, "gamma=1", "="), 3);
    EXPECT_EQ(AddNoDubs(list, "delta", "="), 1); // both keys empty: "beta" has no "="
    EXPECT_EQ(list.Count(), 4);
}

TEST(StrFuncLists, DelDubsKeepsTheEarliestExactCopy) {
    TStringList list(QStringList{"a", "b", "A", "a", "b", "c"});
    DelDubs(list);
    EXPECT_EQ(Lines(list), QStringList({"a", "b", "A", "c"}));
    EXPECT_EQ(DelDubsStr("x\r\ny\nx\r\n\r\n"), "x\r\ny");
    EXPECT_EQ(DelDubsStr(""), "");
}

TEST(StrFuncLists, DelDubsDeletesOwnedObjectsOfRemovedLines) {
    int deaths = 0;
    TStringList list(true);
    list.AddObject("a", new Tracked(&deaths));
    list.AddObject("a", new Tracked(&deaths));
    DelDubs(list);
    EXPECT_EQ(deaths, 1);
}

TEST(StrFuncLists, ListsToOneLineAndBack) {
    const TStringList list(QStringList{"a", "", "b"});
    EXPECT_EQ(StringsToStr(list, u'|'), "a||b|");
    EXPECT_EQ(StringsToStr(TStringList(), u'|'), "");
    TStringList back(QStringList{"old"});
    StrToStrings(back, "a||b|", u'|');
    EXPECT_EQ(Lines(back), QStringList({"a", "", "b"}));
    StrToStrings(back, "x^y", u'^');
    EXPECT_EQ(Lines(back), QStringList({"x", "y"}));
}

TEST(StrFuncLists, FindSectionCollectsTrimmedNonEmptyLines) {
    const TStringList list(
        QStringList{"top", "[OPTIONS]", "  a=1 ", "", "b=2", "  [MAP]", "m", "[FILES]", "f.htm"});
    TStringList target(QStringList{"stale"});
    EXPECT_TRUE(FindSection("options", list, target));
    EXPECT_EQ(Lines(target), QStringList({"a=1", "b=2"}));
    EXPECT_TRUE(FindSection("FILES", list, target));
    EXPECT_EQ(Lines(target), QStringList({"f.htm"}));
    EXPECT_FALSE(FindSection("MISSING", list, target));
    EXPECT_EQ(target.Count(), 0);
}

TEST(StrFuncLists, ReplaceSectionSwapsTheLinesAfterTheHeader) {
    TStringList list(QStringList{"[A]", "1", "", "[B]", "2", "[C]"});
    const TStringList fresh(QStringList{"x", "y"});
    EXPECT_TRUE(ReplaceSection("a", list, fresh));
    EXPECT_EQ(Lines(list), QStringList({"[A]", "x", "y", "[B]", "2", "[C]"}));
    EXPECT_TRUE(ReplaceSection("C", list, fresh));
    EXPECT_EQ(Lines(list), QStringList({"[A]", "x", "y", "[B]", "2", "[C]", "x", "y"}));
    EXPECT_TRUE(ReplaceSection("B", list, TStringList()));
    EXPECT_EQ(Lines(list), QStringList({"[A]", "x", "y", "[B]", "[C]", "x", "y"}));

    // Without the header the lines before the leading header are replaced.
    TStringList withTop(QStringList{"t1", "t2", "[A]", "1"});
    EXPECT_FALSE(ReplaceSection("Z", withTop, fresh));
    EXPECT_EQ(Lines(withTop), QStringList({"x", "y", "[A]", "1"}));
}

TEST(StrFuncLists, SLIncludeInsertsLinesWithObjects) {
    int deaths = 0;
    Tracked one(&deaths), two(&deaths);
    TStringList source;
    source.AddObject("s1", &one);
    source.AddObject("s2", &two);
    TStringList target(QStringList{"t1", "t2"});
    int changes = 0;
    target.OnChange = [&](TStringList&) { ++changes; };
    SLInclude(target, source, 1);
    EXPECT_EQ(Lines(target), QStringList({"t1", "s1", "s2", "t2"}));
    EXPECT_EQ(target.Objects(1), &one);
    EXPECT_EQ(target.Objects(2), &two);
    EXPECT_EQ(changes, 1); // one update bracket
    EXPECT_THROW(SLInclude(target, source, 9), EListError);
}

TEST(StrFuncLists, ExtractSLMovesLinesAndKeepsOwnedObjectsAlive) {
    int deaths = 0;
    TStringList source(true);
    for (const char* s : {"a", "b", "c", "d"})
        source.AddObject(s, new Tracked(&deaths));
    TStringList target(true);
    ExtractSL(source, target, 1, 2, true);
    EXPECT_EQ(Lines(source), QStringList({"a", "d"}));
    EXPECT_EQ(Lines(target), QStringList({"b", "c"}));
    EXPECT_EQ(deaths, 0);
    target.Clear();
    EXPECT_EQ(deaths, 2);

    TStringList copy;
    ExtractSL(source, copy, 0, 1, false);
    EXPECT_EQ(Lines(copy), QStringList({"a", "d"}));
    EXPECT_EQ(source.Count(), 2);
}

TEST(StrFuncLists, SearchMatchUnsortedIsAPrefixTest) {
    const TStringList list(QStringList{"Abc", "abd", "x"});
    EXPECT_EQ(SearchMatch("ab", list, false, -1, soExact, nullptr, false), 0);
    EXPECT_EQ(SearchMatch("ab", list, false, 0, soExact, nullptr, false), 1); // from Start + 1
    EXPECT_EQ(SearchMatch("ab", list, false, -1, soExact, nullptr, true), 1);
    EXPECT_EQ(SearchMatch("", list, false, -1, soNext, nullptr, false), -1);
    EXPECT_EQ(SearchMatch("q", list, false, -1, soExact, nullptr, false), -1);
}

TEST(StrFuncLists, SearchMatchUnsortedNextAndPrevPickTheNeighbours) {
    const TStringList list(QStringList{"pear", "apple", "melon", "kiwi", "zucchini"});
    EXPECT_EQ(SearchMatch("l", list, false, -1, soNext, nullptr, false), 2);  // melon
    EXPECT_EQ(SearchMatch("l", list, false, -1, soPrev, nullptr, false), 3);  // kiwi
    EXPECT_EQ(SearchMatch("0", list, false, -1, soPrev, nullptr, false), -1); // nothing smaller
    EXPECT_EQ(SearchMatch("zz", list, false, -1, soNext, nullptr, false), -1);
}

TEST(StrFuncLists, SearchMatchSortedUsesBinarySearch) {
    const TStringList one(QStringList{"abc"});
    EXPECT_EQ(SearchMatch("ab", one, true, -1, soExact, nullptr, false), 0);
    EXPECT_EQ(SearchMatch("b", one, true, -1, soExact, nullptr, false), -1);
    EXPECT_EQ(SearchMatch("ab", TStringList(), true, -1, soNext, nullptr, false), -1);

    const TStringList list(QStringList{"a", "ba", "bb", "bc", "d", "f"});
    struct Case {
        const char* text;
        TESearchOptions option;
        int expected;
    } cases[] = {
        {"b", soExact, 1},  // the earliest of the entries beginning with "b"
        {"BC", soExact, 3}, {"f", soExact, 5}, {"a", soExact, 0},
        {"c", soExact, -1}, {"c", soNext, 4},  {"c", soPrev, 3},
        {"e", soNext, 5},   {"e", soPrev, 4},  {"0", soNext, 0},
        {"z", soNext, 5},   {"z", soPrev, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchMatch(c.text, list, true, -1, c.option, nullptr, false), c.expected)
            << c.text << " " << int(c.option);
}

TEST(StrFuncLists, SearchMatchSubstitutionClasses) {
    // Line 0: characters to ignore; line 1: "ä" and "á" compare as "a".
    const TStringList subst(QStringList{QStringLiteral("-."), QStringLiteral("aäá")});
    const TStringList list(QStringList{QStringLiteral("x"), QStringLiteral("Mä-rz")});
    EXPECT_EQ(SearchMatch("mar", list, false, -1, soExact, &subst, false), 1);
    EXPECT_EQ(SearchMatch(QStringLiteral("m.á"), list, false, -1, soExact, &subst, false), 1);
    EXPECT_EQ(SearchMatch("mar", list, false, -1, soExact, nullptr, false), -1);
}

TEST(StrFuncLists, FilterMatchOptions) {
    const TEFilterOptions none;
    TEFilterOptions begin;
    begin.BeginOfWord = true;
    TEFilterOptions whole;
    whole.WholeWordsOnly = true;
    TEFilterOptions exact;
    exact.CaseSensitive = true;

    EXPECT_TRUE(FilterMatch("B", "ab", none));
    EXPECT_FALSE(FilterMatch("B", "ab", begin));
    EXPECT_TRUE(FilterMatch("a", "a", none));
    EXPECT_FALSE(FilterMatch("B", "ab", exact));
    EXPECT_FALSE(FilterMatch("", "ab", none));
    // A later occurrence may pass where the first does not.
    EXPECT_TRUE(FilterMatch("pipe", "steelpipe pipe-2", whole));
    EXPECT_TRUE(FilterMatch("pipe", "steelpipe pipes", begin));
    // WholeWordsOnly alone tests only the end of the occurrence.
    EXPECT_TRUE(FilterMatch("pipe", "steelpipe pipes", whole));
    TEFilterOptions word = whole;
    word.BeginOfWord = true;
    EXPECT_FALSE(FilterMatch("pipe", "steelpipe pipes", word));
    EXPECT_TRUE(FilterMatch("pipe", "steelpipe pipe", word));
    EXPECT_TRUE(FilterMatch(QStringLiteral("ä"), QStringLiteral("MÄRZ"), none));
}

} // namespace StrFuncListsTest
