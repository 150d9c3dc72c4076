#include "core/windows/dmMessages.h"

#include "base/declarations/BasicDecl.h"
#include "base/rtl/ResourceString.h"
#include "core/framework/CompCalcLink.h"
#include "base/rtl/Translate.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QReadWriteLock>
#include <QRegularExpression>
#include <QScopeGuard>
#include <map>
#include <set>
#include <vector>

namespace {

using CompCalcLink::cNormal;

// The catalogue's record of No, or nullptr.
const TMessageRecord* Lookup(int32_t No) {
    QWriteLocker lock(&dmMessages::ThreadSyncMessages());
    return dmMessages::DataModuleMessages()->Locate(No);
}

// Every number each module posts, also those its code picks at run time
// (flow states, reliability classes, point numbers), which a look at the
// posting calls alone does not find.
struct TModuleNumbers {
    const char* Module;
    std::vector<int32_t> Numbers;
};

const TModuleNumbers cPosted[] = {
    {"framework", {101, 102, 103, 104, 118, 119, 120, 139, 925}},
    {"medium step", {99,  100, 110, 111, 112, 113, 114, 115, 116, 117, 122, 124, 125,
                     126, 127, 128, 129, 131, 136, 137, 140, 146, 147, 148, 149}},
    {"material data", {103, 105, 106, 107, 903, 904}},
    {"pipe wall thickness", {108, 121}},
    {"noise", {122, 123, 967, 9963, 9980}},
    {"characteristics fit", {2201, 2202}},
    {"orifice plates",
     {102, 104, 121, 805, 903, 904, 911, 912, 913, 914, 941, 1004, 1005, 1006, 1008, 1009, 1178,
      1179, 1188}},
    {"restriction-orifice main module", {102, 1004, 1006, 1007, 1305, 1306, 9965, 9979}},
    {"resistors",
     {104, 121, 903, 921, 922, 9865, 9866, 9867, 9868, 9960, 9961, 9962, 9965, 9979, 9981}},
    {"water injection", {-10024, 100, 101, 102, 923, 924, 940, 941, 942, 943, 946, 947}},
    {"thermowells", {101,  134,  903,  904,  905,  906,  934,  943,  1106, 1107, 1147,
                     2701, 2702, 2703, 2704, 2705, 2706, 2707, 2708, 2709, 2710, 2711,
                     2712, 2713, 2714, 2715, 2716, 2717, 2718, 2719}},
    {"safety valves",
     {101,  102,  134,  904,  1107, 1156, 1801, 1803, 1804, 1805, 1813, 1820, 1821, 1824, 1825,
      1826, 1828, 1829, 1836, 1837, 1838, 1848, 1856, 1858, 1859, 1860, 1861, 1862, 1863, 1865}},
    {"safety-valve main module",
     {104,  109,  111,  117,  141,  142,  143,  904,  905,  932,  1107, 1201, 1801, 1802, 1803,
      1806, 1807, 1808, 1809, 1810, 1814, 1815, 1816, 1818, 1822, 1827, 1833, 1834, 1835, 1839,
      1840, 1841, 1842, 1843, 1844, 1847, 1851, 1854, 1855, 1857, 1860, 1864, 2610, 2611}},
    {"pipe compensation", {1201, 1202}},
    {"heat exchanger",
     {2001, 2002, 2003, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016}},
    {"condenser", {108,  2301, 2303, 2304, 2305, 2306, 2307, 2308, 2309, 2310, 2311,
                   2312, 2313, 2314, 2315, 2316, 2317, 2318, 2319, 2320}},
    {"actuator forces", {101, 2501, 2502, 2503, 2504, 2505}},
    {"rupture-disc main module",
     {111,  117,  142,  143,  144,  903,  904,  1107, 1801, 1803, 1808, 1809, 1827,
      1834, 1835, 2601, 2603, 2604, 2606, 2607, 2608, 2609, 2610, 2611, 2612}},
    {"characteristic curves",
     {138, 945, 949, 950, 951, 956, 989, 990, 991, 992, 993, 995, 9965, 9979, 9994}},
    {"pressure-curves control evaluation", {952, 953, 954, 957, 958, 959, 985}},
    {"control valves",
     {101,  102,  110,  116,  127,  130,  132,  134,  138,  141,  142,  143,  901,  902,  903,
      904,  905,  910,  911,  912,  913,  914,  915,  916,  917,  918,  919,  920,  922,  926,
      927,  928,  929,  930,  931,  932,  933,  934,  935,  936,  937,  938,  939,  941,  944,
      945,  949,  960,  961,  962,  964,  966,  969,  971,  972,  973,  974,  976,  977,  980,
      981,  982,  983,  984,  990,  991,  992,  993,  994,  995,  997,  1188, 1301, 1846, 9869,
      9871, 9950, 9959, 9964, 9966, 9969, 9970, 9971, 9972, 9973, 9974, 9981, 9982, 9983, 9984,
      9985, 9986, 9987, 9988, 9989, 9990, 9991, 9992, 9993, 9994, 9995, 9996, 9997, 9998, 9999}},
};

TEST(MessageCatalogue, EveryNumberTheModulesPostHasATextAndAKind) {
    for (const TModuleNumbers& m : cPosted) {
        for (int32_t no : m.Numbers) {
            const TMessageRecord* record = Lookup(no);
            ASSERT_NE(record, nullptr) << m.Module << " posts " << no;
            EXPECT_FALSE(record->Text.trimmed().isEmpty()) << no;
            EXPECT_GE(record->TypeNo, int32_t(cmCalculationError)) << no;
            EXPECT_LT(record->TypeNo, int32_t(cmNoError)) << no;
        }
    }
}

// The posting calls with a number written out in the sources of the
// framework, the modules and the windows, and the named message numbers (a
// constant or an enumerator), each with the first file that names it.
std::map<int32_t, QString> NumbersPostedInTheSources() {
    const QRegularExpression call(QStringLiteral(
        R"(\b(?:CreateMessage|CreateCatalogueMessage|Post|post)\s*\(\s*(?:[A-Za-z_]\w*\s*,\s*)?(\d{2,5})\b)"));
    const QRegularExpression named(
        QStringLiteral(R"(\bconstexpr\s+int32_t\s+c(?:Message|Msg)\w*\s*=\s*(\d{2,5})\s*;)"));
    const QRegularExpression enumerator(
        QStringLiteral(R"(^\s*c(?:Message|Msg)\w*\s*=\s*(\d{2,5})\s*,?\s*$)"),
        QRegularExpression::MultilineOption);
    std::map<int32_t, QString> found;
    for (const char* folder :
         {"core", "modulebase", "modules", "windows", "editors", "shared", "automation", "tools"}) {
        QDirIterator it(QStringLiteral(FLUVON_SOURCE_DIR "/") + QLatin1String(folder),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << path.toStdString();
                continue;
            }
            const QString text = QString::fromUtf8(file.readAll());
            // The core's windows name other things cMessage... (list limits, roles).
            const bool calcModule = QLatin1String(folder) != QLatin1String("core");
            for (const QRegularExpression* re : {&call, &named, &enumerator}) {
                if (re != &call && !calcModule) continue;
                auto matches = re->globalMatch(text);
                while (matches.hasNext())
                    found.try_emplace(matches.next().captured(1).toInt(), path);
            }
        }
    }
    return found;
}

// A new call with a number the catalogue lacks fails here.
TEST(MessageCatalogue, NoPostingCallInTheSourcesNamesAnUnknownNumber) {
    const std::map<int32_t, QString> found = NumbersPostedInTheSources();
    // The scan sees the calls at all: a few numbers it must meet.
    for (int32_t no : {101, 903, 904, 107, 2201, 9999, 950, 952, 985})
        EXPECT_TRUE(found.count(no)) << no;
    for (const auto& [no, path] : found)
        EXPECT_NE(Lookup(no), nullptr) << path.toStdString() << " posts " << no;
}

// Every number the code raises shows its own text, in German as written and
// in the dictionary's language through the translation of that text: none
// shows the unknown-message text in either.
TEST(MessageCatalogue, EveryRaisedNumberShowsItsTextInBothLanguages) {
    std::set<int32_t> numbers;
    for (const auto& [no, path] : NumbersPostedInTheSources())
        numbers.insert(no);
    for (const TModuleNumbers& m : cPosted)
        numbers.insert(m.Numbers.begin(), m.Numbers.end());
    ASSERT_GT(numbers.size(), 300u);
    TCalcMessageContainer container;
    TCalcModule module;
    module.SetCalcMessages(&container);
    TCalcParameter items[3] = {{&module, qNoUnit}, {&module, qNoUnit}, {&module, qNoUnit}};
    for (int i = 0; i < 3; ++i)
        items[i].SetShortCaption(QStringLiteral("X%1").arg(i));
    const std::vector<TCalcItem*> list{&items[0], &items[1], &items[2]};
    const auto shown = [&](int32_t No) {
        container.RemoveAllMessages();
        module.CreateMessage(No, list, cNormal);
        return container.GetMessageCount() == 1 ? container.GetMessageItem(0)->GetMessageText()
                                                : QString();
    };
    // The text of a number the catalogue does not know.
    const QString unknown = QStringLiteral("ist unbekannt");
    for (int32_t no : numbers) {
        const TMessageRecord* record = Lookup(no);
        ASSERT_NE(record, nullptr) << no;
        const QString german = shown(no);
        EXPECT_FALSE(german.isEmpty()) << no;
        EXPECT_FALSE(german.contains(unknown)) << no << ": " << german.toStdString();
    }
    // The dictionary's language: every text passes the translation.
    QStringList asked;
    Rtl::SetTranslator([&asked](const QString& Text) {
        asked << Text;
        return QStringLiteral("[en] ") + Text;
    });
    const auto restore = qScopeGuard([] { Rtl::SetTranslator(nullptr); });
    for (int32_t no : numbers) {
        const QString english = shown(no);
        EXPECT_TRUE(english.startsWith(QStringLiteral("[en] "))) << no << ": "
                                                                 << english.toStdString();
        EXPECT_FALSE(english.contains(unknown)) << no;
        EXPECT_TRUE(asked.contains(Lookup(no)->Text)) << no;
    }
}

// The texts of the messages that are posted with format arguments take
// exactly those arguments, so none stays unformatted.
TEST(MessageCatalogue, TextsTakeTheArgumentsTheirMessagesCarry) {
    const QString point = QStringLiteral("2");
    const QString causes = QStringLiteral("Kavitation");
    const QString low = QStringLiteral("1 bar");
    const QString high = QStringLiteral("2 bar");
    struct TCase {
        std::vector<int32_t> Numbers;
        QString (*Fill)(const QString& Text, const QString& A, const QString& B);
        QString A, B, Expected;
    };
    const auto one = [](const QString& Text, const QString& A, const QString&) {
        return Rtl::Format(Text, {A});
    };
    const auto two = [](const QString& Text, const QString& A, const QString& B) {
        return Rtl::Format(Text, {A, B});
    };
    const auto numbers = [](const QString& Text, const QString&, const QString&) {
        return Rtl::Format(Text, {Extended(0.3L), Extended(1)});
    };
    // The thermowell limits: a ratio and its limit; a name, a limit and its unit.
    const auto ratio = [](const QString& Text, const QString&, const QString&) {
        return Rtl::Format(Text, {QStringLiteral("B/A"), Extended(0.58L)});
    };
    const auto length = [](const QString& Text, const QString&, const QString&) {
        return Rtl::Format(Text, {QStringLiteral("L"), Extended(2.5L), QStringLiteral("inch")});
    };
    const TCase cases[] = {
        {{2701, 2702}, ratio, {}, {}, QStringLiteral("B/A")},
        {{2701, 2702}, ratio, {}, {}, QStringLiteral("0.58")},
        {{2703, 2704, 2714, 2715, 2718}, length, {}, {}, QStringLiteral("L ")},
        {{2703, 2704, 2714, 2715, 2718}, length, {}, {}, QStringLiteral("2.5 inch")},
        {{9990}, one, point, {}, QStringLiteral("Betriebspunkt 2")},
        {{9991, 9992, 9993, 9972, 9974}, two, point, causes, QStringLiteral("2: ")},
        {{9991, 9992, 9993, 9972, 9974}, two, point, causes, causes},
        {{991, 992, 993, 995, 9982, 9996, 9997, 9999}, one, causes, {}, causes},
        {{119, 120, 967}, two, low, high, high},
        {{1178}, numbers, {}, {}, QStringLiteral("zwischen 0.3 und 1")},
        {{1843, 1844}, one, QStringLiteral("API 526"), {}, QStringLiteral("API 526")},
        {{105}, one, QStringLiteral("200 °C"), {}, QStringLiteral("bei 200 °C ist fuer den Werkstoff")},
        {{106}, two, QStringLiteral("200000 h"), QStringLiteral("500 °C"),
         QStringLiteral("fuer 200000 h bei 500 °C")},
    };
    for (const TCase& c : cases) {
        for (int32_t no : c.Numbers) {
            const TMessageRecord* record = Lookup(no);
            ASSERT_NE(record, nullptr) << no;
            QString text;
            EXPECT_NO_THROW(text = c.Fill(record->Text, c.A, c.B)) << no;
            EXPECT_TRUE(text.contains(c.Expected)) << no << ": " << text.toStdString();
        }
    }
}

TEST(MessageCatalogue, HoldsEachNumberOnceForAllModulesAndOnceMoreForAKindOfItsOwn) {
    TDataModuleMessages catalogue;
    catalogue.AppendFrameworkMessages();
    std::set<int32_t> numbers;
    for (const TModuleNumbers& m : cPosted)
        numbers.insert(m.Numbers.begin(), m.Numbers.end());
    std::set<int32_t> seen;
    for (int32_t no = -20000; no <= 20000; ++no)
        if (const TMessageRecord* r = catalogue.Locate(no)) {
            EXPECT_EQ(r->ModulNo, -1) << no;
            seen.insert(no);
        }
    for (int32_t no : numbers)
        EXPECT_TRUE(seen.count(no)) << no;
    // Every further record belongs to one kind, a number once per kind, and
    // the kind finds it in place of the shared one.
    std::set<std::pair<int32_t, int32_t>> own;
    int32_t keyed = 0;
    for (int32_t no : seen)
        for (int32_t kind = 0; kind < cCalcKindCount; ++kind) {
            const TMessageRecord* r = catalogue.Locate(no, kind);
            ASSERT_NE(r, nullptr);
            if (r->ModulNo == -1) continue;
            EXPECT_EQ(r->ModulNo, kind) << no;
            EXPECT_TRUE(own.insert({no, kind}).second) << no;
            EXPECT_NE(r->Text, catalogue.Locate(no)->Text) << no << " of kind " << kind;
            ++keyed;
        }
    EXPECT_EQ(static_cast<int32_t>(seen.size()) + keyed, catalogue.RecordCount());
}

namespace {

// A module of a given calculation kind with items of the captions given.
class TKindModule : public TCalcModule {
public:
    explicit TKindModule(int32_t Kind) : fKind(Kind) {}
    int32_t MessageCalcKind() const override { return fKind; }

private:
    int32_t fKind;
};

struct TWordingBench {
    explicit TWordingBench(int32_t Kind) : module(Kind) {
        module.SetCalcMessages(&container);
        for (int i = 0; i < 3; ++i)
            items[i].SetShortCaption(QStringLiteral("X%1").arg(i));
    }
    // The text of message No about X0, then the items listed (X0 … X2).
    QString TextOf(int32_t No, std::initializer_list<int> Listed) {
        container.RemoveAllMessages();
        std::vector<TCalcItem*> list;
        for (int i : Listed)
            list.push_back(&items[i]);
        module.CreateMessage(No, list, cNormal);
        if (container.GetMessageCount() != 1) return QStringLiteral("<none>");
        return container.GetMessageItem(0)->GetMessageText();
    }
    TCalcMessageContainer container;
    TKindModule module;
    TCalcParameter items[3] = {{&module, qNoUnit}, {&module, qNoUnit}, {&module, qNoUnit}};
};

} // namespace

// Each module shows its own wording of a number that modules of another
// kind post as well; the items are those the modules list.
TEST(MessageCatalogue, EachKindOfModuleShowsItsOwnWordingOfASharedNumber) {
    const struct {
        int32_t Kind, No;
        std::initializer_list<int> Items;
        const char* Text;
    } cases[] = {
        // The control valve: a velocity above its limit (all other modules).
        {ckControlValves, 932, {0, 0, 1}, "X0 liegt ueber der zulaessigen Geschwindigkeit X1."},
        {ckActValve, 932, {0, 1}, "X0 passt nicht zu X1: die Grenze wird ueberschritten."},
        {ckSafetyValves, 932, {0, 1, 2}, "X2 ist kleiner als X1: die Abblaseleitung verengt sich."},
        {ckThermowells, 934, {0, 0, 1}, "X0 ist groesser als X1."},
        {ckActValve, 934, {0, 1}, "X0 passt nicht zu X1: die Hoechstgrenze wird ueberschritten."},
        {ckPressureLoss,
         934,
         {0, 0, 1},
         "X0 liegt ueber der groessten theoretischen Saughoehe X1."},
        {ckControlValves, 935, {0, 0, 1}, "X1 darf nicht groesser sein als X0."},
        {ckActValve, 935, {0, 1}, "X0 passt nicht zu X1: die Mindestgrenze wird unterschritten."},
        // The orifice's bore against the pipe and the restriction orifice's
        // loss against its inlet pressure read alike.
        {ckOrificePlates, 1004, {0, 0, 1}, "X0 ist nicht kleiner als X1."},
        {ckOrificePlates, 1004, {1, 0, 1}, "X0 ist nicht kleiner als X1."},
        {ckActValve,
         1004,
         {0, 1},
         "X0 passt nicht zu X1: der Bereich ist vertauscht oder die Grenze weit ueberschritten."},
        {ckControlValves, 1846, {0, 1, 0}, "X0 ist ein typischer Wert fuer X1."},
        {ckActValve, 1846, {0}, "X0 ist ein Schaetzwert, kein Wert des Herstellers."},
        {ckControlValves, 969, {0, 1}, "Der Korrekturwert X1 ist vom Benutzer eingegeben."},
        {ckFlowMeters,
         969,
         {0, 1},
         "Die Korrektur der Abflussbohrung ist fuer X0 nur ein Naeherungswert."},
        {ckOrificePlates,
         1306,
         {0},
         "Der bleibende Druckverlust kann mit diesem Durchfluss X0 nicht erreicht werden."},
        {ckPressureLoss,
         1306,
         {0},
         "X0 ist zu gross: der Eintrittsdruck reicht fuer diesen Durchfluss nicht aus."},
        {ckSafetyValves, 1801, {0, 0, 1}, "X0 ist groesser als X1."},
        {ckRuptureDisc, 1801, {0, 1, 0}, "X1 ist groesser als X0."},
        {ckFlowMeters, 1102, {0, 0, 1}, "X0 ist nicht groesser als X1."},
        {ckActValve, 1102, {0, 1, 2}, "X1 reicht fuer X2 nicht aus."},
        {ckRuptureDisc,
         2607,
         {0},
         "Die Datenbank nennt fuer die Berstscheibe keine Stroemungsflaeche X0."},
        {ckActValve, 2607, {0}, "Die Datenbank nennt fuer den Antrieb keinen Wert von X0."},
        {ckWallThickness, 1106, {0, 0}, "X0 liegt ausserhalb des Geltungsbereichs der Norm."},
        {ckThermowells, 1106, {0, 0}, "X0 ist fuer die Sensorgroesse zu gross."},
        {ckFlowMeters, 1106, {0, 0}, "X0 ist fuer dieses Drosselgeraet zu gross."},
        {ckSafetyValves, 1107, {0, 0}, "X0 ist fuer die gewaehlte Norm zu klein."},
        {ckRuptureDisc, 1107, {0, 0}, "X0 ist fuer die gewaehlte Norm zu klein."},
        {ckThermowells, 1107, {0, 0}, "X0 ist fuer die Sensorgroesse zu klein."},
        {ckWallThickness, 1107, {0, 0}, "X0 liegt unter 0,9 bar: die Norm gilt dafuer nicht."},
    };
    for (const auto& c : cases) {
        TWordingBench b(c.Kind);
        EXPECT_EQ(b.TextOf(c.No, c.Items), QString::fromUtf8(c.Text)) << c.No << " of " << c.Kind;
    }
    // A module of no kind of its own shows the wording of all modules.
    TWordingBench neutral(-1);
    EXPECT_EQ(neutral.TextOf(1107, {0, 0}),
              QStringLiteral("X0 ist fuer die gewaehlte Norm zu klein."));
}

// The limit pair 903/904 means the same in every module: the tested item
// (the second of the list) lies below or above the limit item (the third).
// The material data and the control valve read right with the one text.
struct LimitBench {
    LimitBench() {
        module.SetCalcMessages(&container);
        T1.SetShortCaption(QStringLiteral("T1"));
        tMatMin.SetShortCaption(QStringLiteral("tMatMin"));
        P1.SetShortCaption(QStringLiteral("P1"));
        pMaxPN.SetShortCaption(QStringLiteral("pMaxPN"));
        p2.SetShortCaption(QStringLiteral("p2"));
    }
    QString TextOf(int32_t No, std::initializer_list<TCalcItem*> Items) {
        container.RemoveAllMessages();
        const std::vector<TCalcItem*> items(Items);
        module.CreateMessage(No, items, cNormal);
        if (container.GetMessageCount() != 1) return QStringLiteral("<none>");
        return container.GetMessageItem(0)->GetMessageText();
    }

    TCalcMessageContainer container;
    TCalcModule module;
    TCalcParameter T1{&module, qTemperature};
    TCalcParameter tMatMin{&module, qTemperature};
    TCalcParameter P1{&module, qPressureBar};
    TCalcParameter pMaxPN{&module, qPressureBar};
    TCalcParameter p2{&module, qPressureBar};
};

TEST(MessageCatalogue, LimitPairNamesTheTestedItemAndItsLimit) {
    LimitBench b;
    // Material data: the temperature below the material's minimum, shown on
    // the temperature and on the minimum.
    EXPECT_EQ(b.TextOf(903, {&b.T1, &b.T1, &b.tMatMin}), QStringLiteral("T1 liegt unter tMatMin."));
    EXPECT_EQ(b.TextOf(903, {&b.tMatMin, &b.T1, &b.tMatMin}),
              QStringLiteral("T1 liegt unter tMatMin."));
    // Material data: the operating pressure above the permitted pressure.
    EXPECT_EQ(b.TextOf(904, {&b.pMaxPN, &b.P1, &b.pMaxPN}),
              QStringLiteral("P1 liegt ueber pMaxPN."));
    // Control valve: the inlet pressure not above the outlet pressure.
    EXPECT_EQ(b.TextOf(903, {&b.p2, &b.P1, &b.p2}), QStringLiteral("P1 liegt unter p2."));
    EXPECT_EQ(b.TextOf(904, {&b.p2, &b.p2, &b.P1}), QStringLiteral("p2 liegt ueber P1."));
    for (int32_t no : {903, 904}) {
        b.TextOf(no, {&b.P1, &b.P1, &b.p2});
        EXPECT_EQ(b.container.GetMessageItem(0)->GetMessageType(), cmWarning) << no;
    }
}

} // namespace
