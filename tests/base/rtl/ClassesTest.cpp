#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/Streams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ClassesTest {

namespace {

// Counts its own destructions so tests can see which objects a list deleted.
struct Tracked : TObject {
    explicit Tracked(int* deaths) : fDeaths(deaths) {}
    ~Tracked() override { ++*fDeaths; }
    int* fDeaths;
};

QStringList Lines(const TStringList& list) { return list.ToQStringList(); }

QString ListErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EListError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

} // namespace

TEST(StringList, IndexErrorsNameTheIndex) {
    TStringList list(QStringList{"a", "b"});
    EXPECT_EQ(ListErrorOf([&] { list.Strings(2); }), "List index out of bounds (2)");
    EXPECT_EQ(ListErrorOf([&] { list.Delete(-1); }), "List index out of bounds (-1)");
    EXPECT_EQ(ListErrorOf([&] { list.Insert(3, "x"); }), "List index out of bounds (3)");
    EXPECT_EQ(ListErrorOf([&] { list.Objects(5); }), "List index out of bounds (5)");
    EXPECT_EQ(ListErrorOf([&] { list.Exchange(0, 2); }), "List index out of bounds (2)");
    list.Insert(2, "c"); // Count itself is a valid insert position
    EXPECT_EQ(Lines(list), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list.ValueFromIndex(-1), "");
}

TEST(StringList, SortedListKeepsOrderAndHandlesDuplicates) {
    TStringList list;
    list.SetSorted(true);
    for (const char* s : {"delta", "Alpha", "charlie", "bravo"})
        list.Add(s);
    EXPECT_EQ(Lines(list), QStringList({"Alpha", "bravo", "charlie", "delta"}));

    // Case is ignored by default, so "ALPHA" is a duplicate.
    EXPECT_EQ(list.Add("ALPHA"), 0);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.IndexOf("CHARLIE"), 2);
    EXPECT_EQ(list.IndexOf("echo"), -1);

    list.SetDuplicates(dupError);
    EXPECT_EQ(ListErrorOf([&] { list.Add("bravo"); }), "String list does not allow duplicates");
    EXPECT_EQ(list.Count(), 4);

    list.SetDuplicates(dupAccept);
    EXPECT_EQ(list.Add("BRAVO"), 2); // after the equal line
    EXPECT_EQ(Lines(list), QStringList({"Alpha", "bravo", "BRAVO", "charlie", "delta"}));
    EXPECT_EQ(list.IndexOf("Bravo"), 1); // the earliest of equal lines

    int index = -1;
    EXPECT_FALSE(list.Find("c", index));
    EXPECT_EQ(index, 3);

    EXPECT_EQ(ListErrorOf([&] { list.Insert(0, "x"); }), "Operation not allowed on sorted list");
    EXPECT_EQ(ListErrorOf([&] { list.Put(0, "x"); }), "Operation not allowed on sorted list");
}

TEST(StringList, CaseSensitiveListsTellCasesApart) {
    TStringList list(QStringList{"b", "a", "B"});
    EXPECT_EQ(list.IndexOf("A"), 1);
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("A"), -1);
    EXPECT_EQ(list.IndexOf("B"), 2);
    // Umlauts fold like ASCII letters when case is ignored.
    list.SetCaseSensitive(false);
    list.Add(QStringLiteral("Ärger"));
    EXPECT_EQ(list.IndexOf(QStringLiteral("äRGER")), 3);
}

// An unsorted list finds the first line that the comparison of its case
// sensitivity calls equal, also where case folding is not ASCII's: the
// Kelvin sign is a "k" ignoring case, a sharp s is not "ss", an ASCII dotted
// I not its Turkish capital.
TEST(StringList, IndexOfFindsTheFirstLineTheComparisonCallsEqual) {
    const QStringList lines{QStringLiteral("Wasser"),  QStringLiteral("kg"),
                            QStringLiteral(u"\u212Ag"), QStringLiteral("KG "),
                            QStringLiteral("Strasse"), QStringLiteral(u"Stra\u00DFe"),
                            QStringLiteral(u"\u0130"),  QStringLiteral("i"),
                            QString(),                 QStringLiteral("WASSER")};
    const QStringList probes{QStringLiteral("wasser"),  QStringLiteral("KG"),
                             QStringLiteral(u"\u212AG"), QStringLiteral("kg "),
                             QStringLiteral(u"STRA\u00DFE"), QStringLiteral("STRASSE"),
                             QStringLiteral("I"),       QStringLiteral(u"\u0130"),
                             QString(),                 QStringLiteral("Wass"),
                             QStringLiteral("Wasserx")};
    for (const bool caseSensitive : {false, true}) {
        TStringList list(lines);
        list.SetCaseSensitive(caseSensitive);
        const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (const QString& probe : probes) {
            int expected = -1;
            for (int i = 0; i < lines.size() && expected < 0; ++i)
                if (QString::compare(lines[i], probe, cs) == 0) expected = i;
            EXPECT_EQ(list.IndexOf(probe), expected)
                << probe.toStdString() << (caseSensitive ? " case-sensitive" : "");
        }
    }
}

// IndexOf answers what a search of the list as it is now finds, however
// often the same text was asked before and whatever changed in between:
// the lines, their order, the sorting, the case sensitivity, a whole list
// taken over inside an update bracket, and a look-up from OnChanging, made
// before the change.
TEST(StringList, IndexOfFollowsEveryChangeOfTheList) {
    const auto search = [](const TStringList& list, const QString& text) {
        if (list.Sorted()) {
            int index = -1;
            return list.Find(text, index) ? index : -1;
        }
        const Qt::CaseSensitivity cs = list.CaseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive;
        for (int i = 0; i < list.Count(); ++i)
            if (QString::compare(list.Strings(i), text, cs) == 0) return i;
        return -1;
    };
    const QStringList probes{"DN 50", "dn 50", "DN 65", "DN 80", "DN 25", ""};
    const struct {
        const char* Name;
        std::function<void(TStringList&)> Change;
    } changes[] = {
        {"put", [](TStringList& l) { l.Put(1, "DN 25"); }},
        {"insert", [](TStringList& l) { l.Insert(0, "DN 80"); }},
        {"delete", [](TStringList& l) { l.Delete(0); }},
        {"exchange", [](TStringList& l) { l.Exchange(0, 2); }},
        {"move", [](TStringList& l) { l.Move(2, 0); }},
        {"clear and add", [](TStringList& l) { l.Clear(); l.Add("DN 65"); }},
        {"text", [](TStringList& l) { l.SetText("DN 80\r\ndn 50\r\n"); }},
        {"case sensitive", [](TStringList& l) { l.SetCaseSensitive(true); }},
        {"sorted", [](TStringList& l) { l.SetSorted(true); }},
        {"custom sort", [](TStringList& l) {
             l.CustomSort([](const TStringList& s, int i, int j) {
                 return QString::compare(s.Strings(j), s.Strings(i));
             });
         }},
        {"assign in a bracket", [](TStringList& l) {
             TStringList other(QStringList{"DN 65", "DN 50"});
             l.BeginUpdate();
             l.Assign(other);
             l.EndUpdate();
         }},
        {"asked while changing", [](TStringList& l) {
             l.OnChanging = [](TStringList& s) { s.IndexOf("DN 80"); };
             l.Put(0, "DN 80");
             l.OnChanging = nullptr;
         }},
        {"asked while changing and by the object deleted with its line", [](TStringList& l) {
             struct TAsking : TObject {
                 TStringList* List;
                 explicit TAsking(TStringList* list) : List(list) {}
                 ~TAsking() override { EXPECT_EQ(List->IndexOf("DN 65"), -1); }
             };
             l.SetOwnsObjects(true);
             l.PutObject(1, new TAsking(&l));
             l.OnChanging = [](TStringList& s) { s.IndexOf("DN 65"); };
             l.Delete(1);
             l.OnChanging = nullptr;
             l.SetOwnsObjects(false);
         }},
    };
    for (const auto& c : changes) {
        TStringList list(QStringList{"DN 50", "DN 65", "dn 50"});
        for (const QString& probe : probes)
            EXPECT_EQ(list.IndexOf(probe), search(list, probe)) << c.Name;
        c.Change(list);
        for (const QString& probe : probes)
            EXPECT_EQ(list.IndexOf(probe), search(list, probe))
                << c.Name << ": " << probe.toStdString();
    }
    // Many lists asked in turn, alike and not, each find their own lines.
    std::vector<std::unique_ptr<TStringList>> lists;
    for (int i = 0; i < 300; ++i)
        lists.push_back(std::make_unique<TStringList>(
            QStringList{QStringLiteral("DN %1").arg(i % 7), QStringLiteral("DN 50")}));
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; ++i)
            for (const QString& probe : {QStringLiteral("DN 50"), QStringLiteral("dn 3")})
                ASSERT_EQ(lists[i]->IndexOf(probe), search(*lists[i], probe)) << i;
}

TEST(StringList, SortIsStableAndCustomSortUsesTheCompare) {
    TStringList list(QStringList{"b", "A", "a", "B", "c"});
    list.Sort();
    EXPECT_EQ(Lines(list), QStringList({"A", "a", "b", "B", "c"}));
    list.CustomSort([](const TStringList& l, int i, int j) {
        return QString::compare(l.Strings(j), l.Strings(i)); // reverse, ordinal
    });
    EXPECT_EQ(Lines(list), QStringList({"c", "b", "a", "B", "A"}));
}

TEST(StringList, NamesAndValues) {
    TStringList list(QStringList{"Width=10", "plain", "Name=a=b", "=empty"});
    EXPECT_EQ(list.Names(0), "Width");
    EXPECT_EQ(list.Names(1), "");
    EXPECT_EQ(list.ValueFromIndex(1), "");
    EXPECT_EQ(list.Values("name"), "a=b");
    EXPECT_EQ(list.Values(""), "empty");
    EXPECT_EQ(list.Values("plain"), "");
    EXPECT_EQ(list.IndexOfName("WIDTH"), 0);

    list.SetValue("width", "12"); // keeps its place
    EXPECT_EQ(list.Strings(0), "width=12");
    list.SetValue("Height", "3"); // appended
    EXPECT_EQ(list.Strings(4), "Height=3");
    list.SetValue("Width", ""); // an empty value deletes the line
    EXPECT_EQ(list.IndexOfName("Width"), -1);
    EXPECT_EQ(list.Count(), 4);

    list.SetNameValueSeparator(u':');
    list.Add("k:v");
    EXPECT_EQ(list.Values("K"), "v");
}

TEST(StringList, SetValueOnASortedListMovesTheLineWithItsObject) {
    int deaths = 0;
    TStringList list(true);
    list.SetSorted(true);
    auto* obj = new Tracked(&deaths);
    list.AddObject("b=1", obj);
    list.Add("c=1");
    list.SetValue("b", "9");
    EXPECT_EQ(Lines(list), QStringList({"b=9", "c=1"}));
    EXPECT_EQ(list.Objects(0), obj);
    EXPECT_EQ(deaths, 0);
}

TEST(StringList, CommaTextQuotesAndRoundTrips) {
    TStringList list(QStringList{"plain", "with blank", "a,b", "say \"hi\"", "", "x"});
    const QString text = list.CommaText();
    EXPECT_EQ(text, "plain,\"with blank\",\"a,b\",\"say \"\"hi\"\"\",,x");
    TStringList back;
    back.SetCommaText(text);
    EXPECT_EQ(Lines(back), Lines(list));

    TStringList single(QStringList{""});
    EXPECT_EQ(single.CommaText(), "\"\"");
    back.SetCommaText("\"\"");
    EXPECT_EQ(Lines(back), QStringList({""}));
}

TEST(StringList, CommaTextReadingRules) {
    struct Case {
        const char* text;
        QStringList items;
    } cases[] = {
        {"a b,c", {"a", "b", "c"}},       // unquoted blanks separate
        {"  a , b  ", {"a", "b"}},        // blanks around items are dropped
        {"a,", {"a", ""}},                // a trailing delimiter adds an empty item
        {"a,,b", {"a", "", "b"}},         // empty item between delimiters
        {"\"a b\",\"c\"\"d\"", {"a b", "c\"d"}},
        {"\"open", {"open"}},             // an unterminated quote runs to the end
        {"", {}},
    };
    for (const Case& c : cases) {
        TStringList list;
        list.SetCommaText(c.text);
        EXPECT_EQ(Lines(list), c.items) << c.text;
    }
}

TEST(StringList, StrictDelimiterKeepsBlanks) {
    TStringList list;
    list.SetDelimiter(u';');
    list.SetStrictDelimiter(true);
    list.SetDelimitedText(" a b ;c");
    EXPECT_EQ(Lines(list), QStringList({" a b ", "c"}));
    EXPECT_EQ(list.DelimitedText(), " a b ;c");
    list.Add("d;e");
    EXPECT_EQ(list.DelimitedText(), " a b ;c;\"d;e\"");
    // CommaText ignores the list's own delimiter settings.
    EXPECT_EQ(list.CommaText(), "\" a b \",c,d;e");
}

TEST(StringList, TextSplitsAtAnyLineBreakAndJoinsWithCrLf) {
    TStringList list;
    list.SetText("a\r\nb\nc\rd\r\n\r\n");
    EXPECT_EQ(Lines(list), QStringList({"a", "b", "c", "d", ""}));
    EXPECT_EQ(list.Text(), "a\r\nb\r\nc\r\nd\r\n\r\n");
    list.SetText("");
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Text(), "");

    list.SetLineBreak("|");
    list.SetText("x|y|");
    EXPECT_EQ(Lines(list), QStringList({"x", "y"}));
    EXPECT_EQ(list.Text(), "x|y|");
}

TEST(StringList, OwnedObjectsAreDeleted) {
    int deaths = 0;
    {
        TStringList list(true);
        list.AddObject("a", new Tracked(&deaths));
        list.AddObject("b", new Tracked(&deaths));
        list.AddObject("c", new Tracked(&deaths));
        list.AddObject("d", new Tracked(&deaths));
        list.Delete(0);
        EXPECT_EQ(deaths, 1);
        list.PutObject(0, new Tracked(&deaths)); // replaces and deletes b's object
        EXPECT_EQ(deaths, 2);
        list.Move(0, 2);
        list.Exchange(0, 1);
        EXPECT_EQ(deaths, 2);
        std::unique_ptr<TObject> taken(list.Extract(0));
        EXPECT_EQ(deaths, 2);
        taken.reset();
        EXPECT_EQ(deaths, 3);
        list.Clear();
        EXPECT_EQ(deaths, 5);
        list.AddObject("e", new Tracked(&deaths));
    }
    EXPECT_EQ(deaths, 6);

    Tracked kept(&deaths);
    {
        TStringList notOwning;
        notOwning.AddObject("k", &kept);
        EXPECT_EQ(notOwning.IndexOfObject(&kept), 0);
    }
    EXPECT_EQ(deaths, 6);
}

TEST(StringList, ChangeEventsAreHeldBackInsideAnUpdateBracket) {
    TStringList list;
    int changing = 0, changed = 0;
    list.OnChanging = [&](TStringList&) { ++changing; };
    list.OnChange = [&](TStringList&) { ++changed; };
    list.Add("a");
    EXPECT_EQ(changing, 1);
    EXPECT_EQ(changed, 1);
    list.BeginUpdate();
    list.Add("b");
    list.BeginUpdate();
    list.Delete(0);
    list.EndUpdate();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(list.UpdateCount(), 1);
    list.EndUpdate();
    EXPECT_EQ(changing, 2);
    EXPECT_EQ(changed, 2);
    list.SetText("x\ny"); // one change for the whole text
    EXPECT_EQ(changed, 3);
}

// Lines are moved by their bytes when the list grows, inserts or deletes:
// every line must keep its text, its object and the texts it shares with
// other lists, through each of the operations that move lines.
TEST(StringList, LinesKeepTextsAndObjectsWhileTheListMovesThem) {
    TObject objects[3];
    struct Step {
        const char* what;
        std::function<void(TStringList&, std::vector<std::pair<QString, TObject*>>&)> run;
    };
    const QString shared = QStringLiteral("shared with the model");
    const std::vector<Step> steps = {
        {"grow past several capacities",
         [&](TStringList& l, auto& m) {
             for (int i = 0; i < 100; ++i) {
                 const QString s = i % 7 == 0 ? shared : QString::number(i) + QStringLiteral(" line");
                 TObject* o = &objects[i % 3];
                 l.AddObject(s, o);
                 m.emplace_back(s, o);
             }
         }},
        {"insert at the front and in the middle",
         [&](TStringList& l, auto& m) {
             l.InsertObject(0, "front", &objects[1]);
             m.insert(m.begin(), {"front", &objects[1]});
             l.InsertObject(37, shared, nullptr);
             m.insert(m.begin() + 37, {shared, nullptr});
         }},
        {"delete at the front, in the middle and at the end",
         [&](TStringList& l, auto& m) {
             l.Delete(0);
             m.erase(m.begin());
             l.Delete(50);
             m.erase(m.begin() + 50);
             l.Delete(l.Count() - 1);
             m.pop_back();
         }},
        {"move down and up, exchange",
         [&](TStringList& l, auto& m) {
             l.Move(3, 80);
             auto moved = m[3];
             m.erase(m.begin() + 3);
             m.insert(m.begin() + 80, moved);
             l.Move(90, 1);
             moved = m[90];
             m.erase(m.begin() + 90);
             m.insert(m.begin() + 1, moved);
             l.Exchange(2, 60);
             std::swap(m[2], m[60]);
         }},
        {"extract from the middle",
         [&](TStringList& l, auto& m) {
             EXPECT_EQ(l.Extract(10), m[10].second);
             m.erase(m.begin() + 10);
         }},
        {"reserve more and fewer than there are",
         [&](TStringList& l, auto&) {
             l.Reserve(1000);
             l.Reserve(5);
             l.Reserve(0);
         }},
    };
    TStringList list;
    std::vector<std::pair<QString, TObject*>> model;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run(list, model);
        ASSERT_EQ(list.Count(), int(model.size()));
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list[i], model[std::size_t(i)].first) << i;
            EXPECT_EQ(list.Objects(i), model[std::size_t(i)].second) << i;
        }
        EXPECT_EQ(list.IndexOf(model.back().first), [&] {
            for (std::size_t i = 0; i < model.size(); ++i)
                if (model[i].first == model.back().first) return int(i);
            return -1;
        }());
    }
    EXPECT_EQ(shared, QStringLiteral("shared with the model"));
}

// Reserving is no change: no events, and what IndexOf found stands.
TEST(StringList, ReserveChangesNeitherLinesNorEvents) {
    TStringList list(QStringList{"DN 50", "DN 65", "DN 80"});
    int changing = 0, changed = 0;
    list.OnChanging = [&](TStringList&) { ++changing; };
    list.OnChange = [&](TStringList&) { ++changed; };
    EXPECT_EQ(list.IndexOf("DN 80"), 2);
    list.Reserve(64);
    EXPECT_EQ(changing, 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(Lines(list), QStringList({"DN 50", "DN 65", "DN 80"}));
    EXPECT_EQ(list.IndexOf("DN 80"), 2);
    list.Insert(0, "DN 40"); // after reserving, a change still renews the answers
    EXPECT_EQ(list.IndexOf("DN 80"), 3);
    EXPECT_EQ(changed, 1);
}

TEST(StringList, AssignAndAddStringsCopyLinesAndSettings) {
    TStringList source(QStringList{"b", "a"});
    source.SetSorted(true);
    source.SetDelimiter(u';');
    TStringList target(QStringList{"old"});
    target.Assign(source);
    EXPECT_EQ(Lines(target), QStringList({"a", "b"}));
    EXPECT_TRUE(target.Sorted());
    EXPECT_EQ(target.Delimiter(), u';');

    target.AddStrings(target); // adding a list to itself must not run away
    EXPECT_EQ(target.Count(), 2); // sorted with dupIgnore
}

TEST(StringList, FilesKeepTheirEncoding) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ansiFile = dir.filePath("ansi.txt");
    const QString utf8File = dir.filePath("utf8.txt");
    {
        QFile f(ansiFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Gr\xFC\xDF" "e\r\n\x80 5\n"); // "Grüße", "€ 5" in windows-1252
    }
    TStringList list;
    list.LoadFromFile(ansiFile);
    EXPECT_EQ(Lines(list), QStringList({QStringLiteral("Grüße"), QStringLiteral("€ 5")}));
    EXPECT_EQ(list.Encoding(), teANSI);

    list.SaveToFile(utf8File, teUTF8);
    {
        QFile f(utf8File);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e\r\n\xE2\x82\xAC 5\r\n"));
    }
    TStringList back;
    back.LoadFromFile(utf8File);
    EXPECT_EQ(Lines(back), Lines(list));
    EXPECT_EQ(back.Encoding(), teUTF8);

    // Saving without an encoding keeps the one read.
    back.Add("more");
    back.SaveToFile(utf8File);
    TStringList again;
    again.LoadFromFile(utf8File);
    EXPECT_EQ(again.Encoding(), teUTF8);
    EXPECT_EQ(again.Count(), 3);

    // Characters outside windows-1252 are written as "?".
    TStringList greek(QStringList{QStringLiteral("\u03b1=\u20ac\U0001F600")});
    TMemoryStream ansi;
    greek.SaveToStream(ansi);
    EXPECT_EQ(ansi.Bytes(), QByteArray("?=\x80?\r\n"));

    EXPECT_THROW(list.LoadFromFile(dir.filePath("missing.txt")), EFOpenError);
}

TEST(StringList, StreamsReadFromTheCurrentPosition) {
    TMemoryStream stream;
    stream.WriteBytes("head");
    TStringList list(QStringList{"x", "y"});
    list.SaveToStream(stream, teUTF16LE);
    stream.SetPosition(4);
    TStringList back;
    back.LoadFromStream(stream);
    EXPECT_EQ(Lines(back), QStringList({"x", "y"}));
    EXPECT_EQ(back.Encoding(), teUTF16LE);
}

TEST(ObjectList, OwnsAndDeletesItsObjects) {
    int deaths = 0;
    {
        TObjectList list;
        auto* a = new Tracked(&deaths);
        auto* b = new Tracked(&deaths);
        list.Add(a);
        list.Add(b);
        list.Add(new Tracked(&deaths));
        EXPECT_EQ(list.IndexOf(b), 1);
        EXPECT_EQ(list.Extract(a), a);
        delete a;
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(list.Remove(b), 0);
        EXPECT_EQ(deaths, 2);
        EXPECT_EQ(list.Remove(b), -1);
        list.SetItem(0, new Tracked(&deaths));
        EXPECT_EQ(deaths, 3);
        EXPECT_EQ(ListErrorOf([&] { list.Items(1); }), "List index out of bounds (1)");
    }
    EXPECT_EQ(deaths, 4);
}

TEST(AnsiCodec, TextsConvertWithAndWithoutTheCodePageSpecialCharacters) {
    EXPECT_EQ(Rtl::AnsiDecode("A\xFC\xE4"), QString::fromUtf8("Aüä")); // the Latin-1 part
    EXPECT_EQ(Rtl::AnsiDecode("\x80\x9F\xE4"), QString::fromUtf8("€Ÿä"));
    EXPECT_EQ(Rtl::AnsiEncode(QString::fromUtf8("Aüä")), QByteArray("A\xFC\xE4"));
    EXPECT_EQ(Rtl::AnsiEncode(QString::fromUtf8("€Ÿä")), QByteArray("\x80\x9F\xE4"));
    EXPECT_EQ(Rtl::AnsiEncode(QString::fromUtf8("Ω\u0080😀")), QByteArray("???"));
}

} // namespace ClassesTest
