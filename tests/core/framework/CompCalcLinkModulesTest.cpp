/*
 * Exercises calculation modules, the watch dog that lowers the global precision, and the scope
 * that brackets module updates. The tests build small modules, hang items on them, change texts or
 * flags, and then read back look-ups, counters, messages and detail levels. Messages go into a
 * container set through SetCalcMessages, and dialogs are caught by a hook that is installed just
 * while modules are constructed. Global state such as the digits or CheckOutputParameter is put
 * back by the test that changes it, because later tests run in the same process. One long
 * randomised test compares the name list with a simple model kept beside it.
 */
#include "CalcItemClassModule.h"
#include "CalcRegistrationModule.h"
#include "CalcTestDocument.h"
#include "CalcTestModules.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/YRKComCtrls.h"
#include "core/framework/CompCalcLink.h"
#include "tests/ReferenceResults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QFile>
#include <QSaveFile>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CompCalcLinkModulesTest {

namespace {

using CompCalcLink::cNormal;

// Restores the global digits after a test changed them.
struct DigitsGuard {
    // The digits are read at construction, so the guard has to be declared before the first
    // SetCDigits of a test. Declared first, it is also destroyed last, after any watch dog of the
    // same test.
    DigitsGuard() : Saved(BasicDecl::cDigits()) {}
    ~DigitsGuard() { BasicDecl::SetCDigits(Saved); }
    uint8_t Saved;
};

TEST(CalcModule, PublishedItemsAreRegisteredUnderTheirPropertyNames) {
    QStringList dialogs;
    // The hook has to be in place before the module is constructed, because the refusals are
    // raised by its constructor. It holds a reference to the local list, so it is taken out again
    // right afterwards.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        dialogs << Content.Text;
        return TModalResult(mrOk);
    });
    TRegistrationModule module;
    YRKComCtrls::SetMessageDlgHook({});

    EXPECT_EQ(module.CalcItemByName(QStringLiteral("LENGTH")), module.Length());
    EXPECT_EQ(module.Length()->Name(), QStringLiteral("Length"));
    EXPECT_EQ(module.Length()->GetCaption(), QStringLiteral("Laenge"));
    // The caption defaults to the name; without setter the item is read-only.
    EXPECT_EQ(module.Area()->GetCaption(), QStringLiteral("Area"));
    EXPECT_TRUE(module.Area()->GetReadOnly());
    EXPECT_FALSE(module.Length()->GetReadOnly());
    // An abstract item class is no item.
    EXPECT_FALSE(module.HasCalcItem(QStringLiteral("Abstract")));
    // One object under two properties: both names, the later one its own.
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("Width")), module.Width());
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("Breadth")), module.Width());
    EXPECT_EQ(module.Width()->Name(), QStringLiteral("Breadth"));
    // The four are Area, Breadth, Length and Width: the object published under two properties
    // counts once for each name.
    EXPECT_EQ(module.GetParameterCount(), 4);
    // Index 0 follows from the order by name, in which Area comes before Breadth, Length and
    // Width; an unknown name gives -1 instead of an index.
    EXPECT_EQ(module.CalcItemIndexByName(QStringLiteral("Area")), 0);
    EXPECT_EQ(module.CalcItemIndexByName(QStringLiteral("Nichts")), -1);
    EXPECT_FALSE(module.GetCreating());

    // Comparing the whole list also catches a surplus dialog, for instance one raised for the
    // abstract or the doubly published item.
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("Schwerwiegender Fehler: Calcitems vom Typ "
                                                   "[TCalcParameter] nicht verwenden!"),
                                    QStringLiteral("Schwerwiegender Fehler: Das CalcItem [Missing] "
                                                   "wurde nicht kreiert.")}));

    QStringList names;
    module.GetParameterNames(names, &TInputParameter::staticMetaObject, true,
                             CompCalcLink::qsComplete);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Breadth"), QStringLiteral("Length"),
                                  QStringLiteral("Width")}));
    // The list still holds the three names of the call before; that Area alone is expected shows
    // that the call replaces the contents instead of appending.
    module.GetParameterNames(names, &TCalcParameter::staticMetaObject, true, tQuantitySet{qNoUnit});
    EXPECT_EQ(names, QStringList{QStringLiteral("Area")});
}

// Two modules of the same class are constructed under one hook, which shows that a refusal is
// repeated for the second object and not remembered per class.
TEST(CalcModule, APublishedItemBecomesAnItemOrIsRefusedAloudAtEveryRegistration) {
    QStringList dialogs;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        dialogs << Content.Text;
        return TModalResult(mrOk);
    });
    TItemClassModule first;
    TItemClassModule second;
    YRKComCtrls::SetMessageDlgHook({});

    const auto refused = [](const char* Class) {
        return QStringLiteral("Schwerwiegender Fehler: Calcitems vom Typ [%1] nicht verwenden!")
            .arg(QLatin1String(Class));
    };
    // The rows stand in the order of the properties, because the expected dialogs are built by
    // walking this table.
    const struct {
        const char* Property;
        // Empty: the property becomes an item; else the class it is refused for.
        const char* RefusedClass;
    } cases[] = {
        {"Medium", ""},
        {"Heated", ""},
        // A list switch declared as the rupture-disc modules first did.
        {"Standard", "TXCalcListSwitch"},
        {"Width", "TCalcParameter"},
        {"Kind", "TCustomCalcMultiSwitch"},
        // An item class the rule does not name.
        {"Length", "TLengthInputParameter"},
    };
    QStringList expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Property);
        const QString name = QLatin1String(c.Property);
        // Reads the first character of the class name: a terminator there means an empty text, and
        // so a property that becomes an item.
        const bool item = !*c.RefusedClass;
        for (const TItemClassModule* module : {&first, &second})
            EXPECT_EQ(module->HasCalcItem(name), item);
        // Four of the six rows name a refused class, so one registration gives four dialogs and
        // the two modules together eight, the first module's four before the second's.
        if (!item) expected << refused(c.RefusedClass);
    }
    // Each registration tells of each refused property once, in property
    // order; an object that is no item is left alone without a word.
    EXPECT_EQ(dialogs, expected + expected);
    EXPECT_FALSE(first.HasCalcItem(QStringLiteral("Engine")));
    EXPECT_EQ(first.GetParameterCount(), 2);
    EXPECT_FALSE(first.GetCreating());
}

TEST(CalcModule, NamesAreFoundIgnoringCaseAfterEveryChangeOfTheList) {
    TCalcModule module;
    // The name is set before the item is added, since the list files an item under the name it has
    // at that moment.
    auto add = [&module](const QString& Name) {
        auto* item = new TCalcParameter(&module, qNoUnit);
        item->SetName(Name);
        module.AddCalcItem(item);
        return item;
    };
    TCalcParameter* first = add(QStringLiteral("Flow"));
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("fLOW")), first);
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("Flo")), nullptr);
    // Added and removed after a look-up: the next look-up sees it.
    TCalcParameter* second = add(QStringLiteral("Pressure"));
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("PRESSURE")), second);
    // Of two items under one name the later registered one sits first.
    TCalcParameter* again = add(QStringLiteral("flow"));
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("Flow")), again);
    // Asked by an item's own name (the very text the list holds): the same
    // first of the equal names answers, for the item behind it too.
    EXPECT_EQ(module.CalcItemByName(again->Name()), again);
    EXPECT_EQ(module.CalcItemByName(first->Name()), again);
    EXPECT_EQ(module.CalcItemByName(second->Name()), second);
    // The start of a listed name, in the same characters, names nothing.
    EXPECT_EQ(module.CalcItemByNameView(QStringView(second->Name()).first(4)), nullptr);
    module.RemoveCalcItem(again);
    // Removing the later "flow" uncovers the earlier "Flow", which had stayed in the list behind
    // it.
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("Flow")), first);
    // Two entries are left, "Flow" at 0 and "Pressure" at 1; the index search ignores case just as
    // the search for the item does.
    EXPECT_EQ(module.CalcItemIndexByName(QStringLiteral("pressure")), 1);
    module.RemoveCalcItem(second);
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("Pressure")), nullptr);
    // A name beyond ASCII that equals an ASCII one ignoring case: the Kelvin sign.
    TCalcParameter* kelvin = add(QStringLiteral("T\u212A"));
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("tk")), kelvin);
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("Flow")), first);
}

// Characters that are not letters but differ by the letter-case bit alone
// ("@" and "`", "[" and "{", ...) name different items, at every place of
// names short and long; letters of either case name the same one.
TEST(CalcModule, NamesDifferingByCaseOfAnythingButLettersNameDifferentItems) {
    TCalcModule module;
    // The characters of a pair are 0x20 apart, the distance between "A" and "a": "[" is 0x5B and
    // "{" is 0x7B. A comparison that simply masks this bit would take them for equal.
    const QString pairs[][2] = {{"@", "`"}, {"[", "{"}, {"\\", "|"}, {"]", "}"}, {"^", "~"}};
    // The stems are 0, 1, 3, 4, 7 and 8 characters long, which puts the deciding character at
    // those positions. A comparison that handles several characters at a time is thus tested
    // inside a block, at its edge and past it.
    const QString stems[] = {"", "a", "Abc", "AbcD", "AbcDefg", "AbcDefgh"};
    std::vector<std::pair<QString, TCalcParameter*>> added;
    // All 30 items are added before the first look-up, so every search runs with the near misses
    // of the other stems and pairs in the list.
    for (const auto& pair : pairs)
        for (const QString& stem : stems) {
            auto* item = new TCalcParameter(&module, qNoUnit);
            item->SetName(stem + pair[0] + u'x');
            module.AddCalcItem(item);
            added.emplace_back(item->Name(), item);
        }
    for (const auto& pair : pairs)
        for (const QString& stem : stems) {
            const QString name = stem + pair[0] + u'x';
            // This search compares exactly and independently of the module, and so supplies the
            // item the module has to find.
            const auto it = std::find_if(added.begin(), added.end(),
                                         [&](const auto& a) { return a.first == name; });
            ASSERT_NE(it, added.end());
            EXPECT_EQ(module.CalcItemByName(name), it->second) << name.toStdString();
            // Upper case changes the letters and leaves the sign alone: "Abc[x" becomes "ABC[X"
            // and must still lead to the same item.
            EXPECT_EQ(module.CalcItemByName(name.toUpper()), it->second) << name.toStdString();
            // With the partner sign the name was never added, so "Abc{x" must give null, with the
            // last letter in either case.
            EXPECT_EQ(module.CalcItemByName(stem + pair[1] + u'x'), nullptr) << name.toStdString();
            EXPECT_EQ(module.CalcItemByName(stem + pair[1] + u'X'), nullptr) << name.toStdString();
        }
}

// The name list is the one that inserting every item in its turn at the
// earliest place not before its name gives, whether items come one by one
// between look-ups or by the hundred (as a module registers its published
// items), under names equal but for case, beyond ASCII, twice under one name
// or under two names, and removed again. The second pool is ASCII alone,
// with names that agree in their first characters and part later, and
// names that end within them.
TEST(CalcModule, TheNameListIsTheOneOfInsertingEachItemInItsTurn) {
    // "_" and "[" lie between the upper-case and the lower-case letters, so their order depends on
    // the case a comparison folds to: "_" (0x5F) comes before "b" (0x62) but after "B" (0x42). A
    // list folding the other way than QString::compare would put "a_b" and "ab" in the wrong
    // order.
    const std::vector<std::vector<QString>> pools = {
        {QStringLiteral("Flow"), QStringLiteral("flow"), QStringLiteral("FLOW"),
         QStringLiteral("p2"), QStringLiteral("P2"), QStringLiteral("Tk"),
         QStringLiteral("T\u212A"), QStringLiteral("caf\u00e9"), QStringLiteral("CAF\u00c9"),
         QStringLiteral("a_b"), QStringLiteral("A_B"), QStringLiteral("a[b"), QStringLiteral("ab"),
         QStringLiteral("Ab1")},
        {QStringLiteral("Flow"), QStringLiteral("FlowAp2"), QStringLiteral("flowap2"),
         QStringLiteral("FLOWApX"), QStringLiteral("Flo"), QStringLiteral("Flo_"),
         QStringLiteral("Flow1"), QStringLiteral("FlowA"), QStringLiteral("FlowZ"),
         QStringLiteral("Flow["), QStringLiteral("fl"), QStringLiteral("F"), QStringLiteral("Kv"),
         QStringLiteral("kvs"), QStringLiteral("KvsSugg"), QStringLiteral("kV"),
         QStringLiteral("KvsSuggMax"), QStringLiteral("kvsSuggMin")}};
    // The seed is fixed so that a failing round and step, which the messages print, can be reached
    // again.
    ReferenceResults::TRandom<double> random(20261220);
    for (int round = 0; round < 80; ++round) {
        const std::vector<QString>& pool = pools[std::size_t(round % 2)];
        const int cPool = int(pool.size());
        TCalcModule module;
        // The reference for the name list: pairs of name and item, sorted ignoring case. The name
        // is a copy, so an entry keeps the name it was filed under when its item is renamed.
        std::vector<std::pair<QString, TCalcItem*>> model;
        // The first vector holds each registered item once, in order of registration; the second
        // keeps every item made, including removed ones, so that these can be added or removed
        // again.
        std::vector<TCalcItem*> unsorted, made;
        const auto modelAdd = [&](TCalcItem* Item) {
            const QString& name = Item->Name();
            // The lower bound is the place before all equal names, so a later item goes to the
            // front of them: "Flow" and then "flow" are listed as "flow", "Flow".
            auto at = std::lower_bound(model.begin(), model.end(), name,
                                       [](const auto& e, const QString& n) {
                                           return QString::compare(e.first, n,
                                                                   Qt::CaseInsensitive) < 0;
                                       });
            // Walks through the entries of equal name. If the item is already among them,
            // registering it again changes nothing, not even its place.
            for (auto it = at; it != model.end() &&
                               QString::compare(it->first, name, Qt::CaseInsensitive) == 0;
                 ++it)
                if (it->second == Item) return;
            model.insert(at, {name, Item});
            // An item added again under a second name gets a second entry in the sorted model but
            // stays a single entry here.
            if (std::find(unsorted.begin(), unsorted.end(), Item) == unsorted.end())
                unsorted.push_back(Item);
        };
        // Long runs without a look-up in some rounds, a look-up after nearly
        // every step in others.
        const double lookUps = round / 2 % 3 == 0 ? 0.02 : round / 2 % 3 == 1 ? 0.3 : 0.9;
        for (int step = 0; step < 300; ++step) {
            const int kind = random.Pick(10);
            // Values below 6 add a new item, 6 and 7 register an old one again, the rest remove
            // one. While nothing has been made there is nothing to pick from, so the first step
            // adds in any case.
            if (kind < 6 || made.empty()) {
                auto* item = new TCalcParameter(&module, qNoUnit);
                item->SetName(pool[random.Pick(cPool)]);
                made.push_back(item);
                module.AddCalcItem(item);
                modelAdd(item);
            } else if (kind < 8) {
                // Again, now and then under another name.
                TCalcItem* item = made[std::size_t(random.Pick(int(made.size())))];
                // The old entry is not withdrawn on renaming: an item filed as "Flow", renamed to
                // "p2" and added again is expected under both names.
                if (random.Chance(0.5)) item->SetName(pool[random.Pick(cPool)]);
                module.AddCalcItem(item);
                modelAdd(item);
            } else {
                TCalcItem* item = made[std::size_t(random.Pick(int(made.size())))];
                // The item may have been removed before, in which case the call must leave both
                // lists as they are. The object has to outlive its removal, because later steps
                // may rename it and add it again.
                module.RemoveCalcItem(item);
                // Drops every entry of the item, whatever names it was filed under.
                std::erase_if(model, [item](const auto& e) { return e.second == item; });
                std::erase(unsorted, item);
            }
            if (random.Chance(lookUps)) {
                const QString& name = pool[random.Pick(cPool)];
                // The first equal entry is the answer, which among equal names is the one inserted
                // last.
                const auto found = std::find_if(model.begin(), model.end(), [&](const auto& e) {
                    return QString::compare(e.first, name, Qt::CaseInsensitive) == 0;
                });
                ASSERT_EQ(module.CalcItemByName(name),
                          found == model.end() ? nullptr : found->second)
                    << "round " << round << " step " << step;
            }
            // Checked after every step, even without a look-up, so the order of registration must
            // not depend on when the name list is brought up to date.
            EXPECT_EQ(module.GetCalcItemsUnsorted(), unsorted)
                << "round " << round << " step " << step;
        }
        // The names are compared exactly here, so the order among "Flow", "flow" and "FLOW"
        // counts, as does the old name of a renamed item.
        const std::vector<TCalcItemEntry>& listed = module.GetCalcItems();
        ASSERT_EQ(listed.size(), model.size()) << "round " << round;
        for (std::size_t i = 0; i < model.size(); ++i) {
            EXPECT_EQ(listed[i].Name, model[i].first) << "round " << round << " entry " << i;
            EXPECT_EQ(listed[i].Item, model[i].second) << "round " << round << " entry " << i;
        }
    }
}

TEST(CalcModule, ParameterByNameIsOnlyEverAParameter) {
    TCalcModule module;
    auto* flow = new TCalcParameter(&module, qNoUnit);
    flow->SetName(QStringLiteral("Flow"));
    module.AddCalcItem(flow);
    // A switch is a calc item but no parameter, so the general look-up must find it while the one
    // for parameters answers null instead of returning it under a wrong type.
    auto* check = new TCalcSwitch(&module);
    check->SetName(QStringLiteral("Check"));
    module.AddCalcItem(check);

    EXPECT_EQ(module.CalcParameterByName(QStringLiteral("fLOW")), flow);
    // An item of that name that is no parameter, and no item at all.
    EXPECT_EQ(module.CalcItemByName(QStringLiteral("Check")), check);
    EXPECT_EQ(module.CalcParameterByName(QStringLiteral("Check")), nullptr);
    EXPECT_EQ(module.CalcParameterByName(QStringLiteral("Nichts")), nullptr);
}

TEST(CalcModule, ValueChangeCalculatesAnActiveModuleOnly) {
    TTestModule module;
    TInputParameter input(&module, qNoUnit);
    // The flag is written directly instead of through SetActive, so nothing but the change of text
    // can raise the counter.
    module.fActive = false;
    input.SetText(QStringLiteral("1"));
    EXPECT_EQ(module.Calculations, 0);
    module.fActive = true;
    input.SetText(QStringLiteral("2"));
    EXPECT_EQ(module.Calculations, 1);
}

// The real event dispatch of a step module, counting its calculations.
class TCountingModule : public TCalcModule {
public:
    using TCalcModule::TCalcModule;
    // Replaces the calculation by a counter, while the path from an item's change to this call
    // stays that of TCalcModule.
    void Calculate() override { ++Calculations; }
    int Calculations = 0;
};

TEST(CalcModule, OutputChangeRecalculatesOnlyWhileOutputsAreChecked) {
    TCountingModule module;
    TOutputParameter output(&module, qNoUnit);
    TInputParameter input(&module, qNoUnit);
    module.SetActive(true);
    // Starts the count anew, so that a calculation caused by the activation itself is not taken
    // for one caused by an item.
    module.Calculations = 0;
    // The switch is global to the process. It is off just for one change and set to true before
    // the first expectation, so a failing expectation cannot leave it off for later tests.
    CompCalcLink::CheckOutputParameter = false;
    output.SetText(QStringLiteral("1"));
    CompCalcLink::CheckOutputParameter = true;
    EXPECT_EQ(module.Calculations, 0);
    output.SetText(QStringLiteral("2"));
    EXPECT_EQ(module.Calculations, 1);
    // A read-only item does not calculate either.
    input.SetReadOnly(true);
    input.SetText(QStringLiteral("3"));
    EXPECT_EQ(module.Calculations, 1);
}

TEST(CalcModule, SourceEventsReachTheModulesOfItsTargets) {
    TCountingModule source;
    TCountingModule target;
    TInputParameter value(&source, qNoUnit);
    TInputParameter shown(&target, qNoUnit);
    // From here on a change of the source item also concerns the module that owns the target item,
    // although nothing is set on that module directly.
    shown.SetSourceCalcItem(&value);
    source.SetActive(true);
    target.SetActive(true);
    source.Calculations = target.Calculations = 0;
    value.SetText(QStringLiteral("5"));
    EXPECT_EQ(source.Calculations, 1);
    // Exactly one calculation is expected: the target is reached, but not calculated twice for one
    // change.
    EXPECT_EQ(target.Calculations, 1);
}

TEST(CalcModule, SwitchingOffRemovesTheModulesMessages) {
    // The container is declared before the module and so destroyed after it, which keeps the
    // module's pointer to it valid to the end.
    TCalcMessageContainer container;
    TCalcModule module;
    tCalcString item(&module);
    module.SetCalcMessages(&container);
    module.SetActive(true);
    TCalcItem* const items[] = {&item};
    module.CreateMessage(tCalcWarning::ClassType(), 1, QStringLiteral("w"), items, cNormal);
    EXPECT_EQ(module.GetMessageCount(), 1);
    EXPECT_EQ(module.GetWarningCount(), 1);
    EXPECT_EQ(module.GetErrorCount(), 0);
    std::vector<TCalcItem*> makers;
    module.GetTroubleMakers(makers);
    EXPECT_EQ(makers, std::vector<TCalcItem*>{&item});
    module.SetActive(false);
    // The container is asked, not the module: switching off must take the messages out of the
    // shared store and not merely hide them from the module's own counts.
    EXPECT_EQ(container.GetMessageCount(), 0);
}

TEST(CalcModule, RemovingMessagesOnlyOfEmptyItems) {
    TCalcMessageContainer container;
    TCalcModule module;
    tCalcString empty(&module);
    tCalcString filled(&module);
    filled.SetText(QStringLiteral("x"));
    module.SetCalcMessages(&container);
    TCalcItem* const items[] = {&empty, &filled};
    // Each item gets a message of its own, so that the removal can take one and leave the other.
    for (TCalcItem* item : items) {
        TCalcItem* const one[] = {item};
        module.CreateMessage(tCalcHint::ClassType(), 1, QStringLiteral("h"), one, cNormal);
    }
    // Both items are passed, but the flag limits the removal to those without a text. The messages
    // carry number 1 and the -1 does not keep the empty item's from going.
    module.RemoveMessagesOf(items, true, -1);
    ASSERT_EQ(container.GetMessageCount(), 1);
    EXPECT_EQ(container.GetMessageItem(0)->GetCalcItem(), &filled);
}

TEST(CalcModule, WarningBoundsAreInclusive) {
    TCalcMessageContainer container;
    TCalcModule module;
    TInputParameter p(&module, qNoUnit);
    module.SetCalcMessages(&container);
    TCalcItem* const items[] = {&p};
    // Tries both limits and a value between them; none of 1, 2 and 3 may leave a message, while 4
    // below is the first value outside.
    for (const char* text : {"1", "2", "3"}) {
        p.SetText(QLatin1String(text));
        module.CheckWarningBounds(items, 1, 3);
    }
    EXPECT_EQ(container.GetMessageCount(), 0);
    p.SetText(QStringLiteral("4"));
    module.CheckWarningBounds(items, 1, 3);
    ASSERT_EQ(container.GetMessageCount(), 1);
    EXPECT_EQ(container.GetMessageItem(0)->GetNo(), 119);
    EXPECT_EQ(container.GetMessageItem(0)->GetMessageType(), cmWarning);
}

TEST(CalcModule, CheckParametersReportsMissingAndFailedValues) {
    TCalcMessageContainer container;
    TCalcModule module;
    TInputParameter input(&module, qNoUnit);
    TOutputParameter result(&module, qNoUnit);
    input.SetIsUsed(true);
    result.SetIsUsed(true);
    // Both items are empty; the input state decides how that is reported. A result that should
    // have been calculated counts as a calculation error, an empty input as a missing parameter.
    result.SetInputState(isCalculated);
    module.SetCalcMessages(&container);
    TCalcItem* const items[] = {&input, &result};
    module.CheckParameters(items, true);
    EXPECT_EQ(container.GetMessageTypeOf(&input), cmMissingParameter);
    EXPECT_EQ(container.GetMessageTypeOf(&result), cmCalculationError);

    // An unused input of the user is nobody's business.
    input.SetIsUsed(false);
    // Without this the message of the first check would still be found for the input and hide the
    // effect of the changed use flag.
    container.RemoveAllMessages();
    module.CheckParameters(items, false);
    EXPECT_EQ(container.GetMessageTypeOf(&input), cmNoError);
}

TEST(CalcModule, DetailsFileOfOneLineChangesNothing) {
    TRegistrationModule module;
    const QString fileName = module.DetailsFileName();
    EXPECT_TRUE(fileName.endsWith(QStringLiteral("TRegistrationModule.FQDetails")));
    // A file left by an earlier run would make the load below succeed, so it is removed first.
    module.DeleteDetailsFile();
    EXPECT_FALSE(module.LoadDetailsFromFile());

    module.Length()->SetDetailLevel(dlHigh);
    {
        // QSaveFile puts the file in place at commit; the block ends before the load, so the
        // module reads the finished file.
        QSaveFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Width\n");
        ASSERT_TRUE(file.commit());
    }
    // The file was found and read, hence true, yet its one name is not applied. Applied, it would
    // have moved Area, which it does not list, to dlHigh.
    EXPECT_TRUE(module.LoadDetailsFromFile());
    EXPECT_EQ(module.Length()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(module.Area()->GetDetailLevel(), dlLow);

    // Two names or more: the listed items are shown in the reduced view, the others not.
    module.Length()->SetDetailLevel(dlLow);
    module.Width()->SetDetailLevel(dlHigh);
    // Length and Area are at dlLow and are therefore the listed names, which makes two and so
    // enough for the file to take effect.
    module.SaveDetailsInFile();
    // A fresh module is used, so the dlHigh of its Width can come from nowhere but the file.
    TRegistrationModule other;
    EXPECT_TRUE(other.LoadDetailsFromFile());
    EXPECT_EQ(other.Length()->GetDetailLevel(), dlLow);
    EXPECT_EQ(other.Area()->GetDetailLevel(), dlLow);
    EXPECT_EQ(other.Width()->GetDetailLevel(), dlHigh);
    module.DeleteDetailsFile();
    EXPECT_FALSE(QFile::exists(fileName));
}

TEST(CalcModule, AssignCopiesValuesOfItemsOfTheSameNames) {
    TRegistrationModule source;
    TRegistrationModule target;
    source.Length()->SetText(QStringLiteral("2"));
    source.Width()->SetText(QStringLiteral("3"));
    // The exclusion names items of the target, not of the source, although the values travel the
    // other way.
    TCalcItem* const excluded[] = {target.Width()};
    target.Assign(&source, excluded);
    EXPECT_EQ(target.Length()->GetText(), QStringLiteral("2"));
    EXPECT_EQ(target.Width()->GetText(), QString());
    // The cast selects the overload for a plain QObject, which has to recognise the module behind
    // the pointer. Nothing is excluded this time, so Width now receives its 3.
    target.Assign(static_cast<const QObject*>(&source));
    EXPECT_EQ(target.Width()->GetText(), QStringLiteral("3"));
    QObject notAModule;
    EXPECT_THROW(target.Assign(&notAModule), EConvertError);
}

TEST(CalcModule, CloneCopiesTheItemsAndTheirUse) {
    TRegistrationModule original;
    original.Length()->SetText(QStringLiteral("7"));
    original.Length()->SetXTimesInUse(2);
    TCalcMessageContainer container;
    TAncestorCalcModule* clone = nullptr;
    original.Clone(nullptr, clone, &container);
    // Clone was given no owner, so the test takes the object over at once, before the assertion
    // below can leave the function.
    std::unique_ptr<TAncestorCalcModule> owned(clone);
    auto* copy = qobject_cast<TRegistrationModule*>(clone);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Length()->GetText(), QStringLiteral("7"));
    EXPECT_EQ(copy->Length()->GetXTimesInUse(), 2);
    EXPECT_EQ(copy->GetCalcMessages(), &container);
    // The marks of the copying must be gone on return: a cloning flag left set or an update
    // bracket left open would show here.
    EXPECT_FALSE(copy->GetIsCloning());
    EXPECT_EQ(copy->OwnUpdateCounter(), 0);
}

TEST(CalcModule, AuthorsModuleMarksADeviatingAmbientPressure) {
    TCalcMessageContainer container;
    TCMAuthors authors;
    authors.SetCalcMessages(&container);
    authors.SetOriginalAuthor(QStringLiteral("Anna"));
    authors.Author()->SetInputState(isDataBase);
    authors.Calculate();
    EXPECT_EQ(authors.Author()->GetText(), QStringLiteral("Anna"));
    EXPECT_EQ(authors.PEnv()->GetDetailLevel(), dlHigh);
    EXPECT_EQ(container.GetMessageCount(), 0);

    // The first calculation ran with the pressure untouched and gave no message; 2 deviates, so
    // the detail level drops to dlLow and message 139 appears.
    authors.PEnv()->SetValue(2);
    authors.Calculate();
    EXPECT_EQ(authors.PEnv()->GetDetailLevel(), dlLow);
    ASSERT_EQ(container.GetMessageCount(), 1);
    EXPECT_EQ(container.GetMessageItem(0)->GetNo(), 139);
}

TEST(WatchDog, IntervalShrinksWithTheDigits) {
    DigitsGuard guard;
    tWatchDog watchDog;
    const struct {
        int Digits;
        int32_t Interval;
    } cases[] = {{1, 10000}, {10, 1562}, {11, 1250}, {3, 7250}};
    for (const auto& c : cases) {
        // The digits are set before the interval, which is expected to be adapted to them.
        BasicDecl::SetCDigits(c.Digits);
        watchDog.SetIntervall(5000);
        EXPECT_EQ(watchDog.GetModIntervall(), c.Interval) << c.Digits;
    }
}

TEST(WatchDog, LowersThePrecisionOfLongIterationsAndSaysSo) {
    DigitsGuard guard;
    BasicDecl::SetCDigits(11);
    TCalcMessageContainer container;
    TCalcModule module;
    module.SetCalcMessages(&container);
    int64_t now = 0;
    tWatchDog watchDog;
    // The watch dog reads this variable instead of a real clock, so the test moves time by
    // assignment and does not wait.
    watchDog.SetClock([&] { return now; });
    // The 9 is the lowest number of digits the watch dog may go down to; the module is the one
    // that receives the hint.
    watchDog.Start(9, &module);
    EXPECT_FALSE(watchDog.Check());
    now = 1250;
    EXPECT_FALSE(watchDog.Check());
    // The limit itself is still within the interval: at 1250 nothing happens, at 1251 the digits
    // go from 11 to 10.
    now = 1251;
    EXPECT_TRUE(watchDog.Check());
    EXPECT_EQ(BasicDecl::cDigits(), 10);
    ASSERT_EQ(container.GetMessageCount(), 1);
    const TCalcMessage* hint = container.GetMessageItem(0);
    EXPECT_EQ(hint->GetMessageType(), cmHint);
    EXPECT_EQ(hint->GetNo(), tWatchDog::cPrecisionHintNo);
    EXPECT_TRUE(hint->GetMessageText().contains(QStringLiteral("mit 10 statt 11")));

    now += 100000;
    EXPECT_TRUE(watchDog.Check());
    EXPECT_EQ(BasicDecl::cDigits(), 9);
    // The count stays at one although the digits were lowered twice: the new hint takes the place
    // of the old one and tells the current number.
    ASSERT_EQ(container.GetMessageCount(), 1);
    EXPECT_TRUE(container.GetMessageItem(0)->GetMessageText().contains(QStringLiteral("mit 9 ")));
    // At the minimum the digits stay.
    now += 100000;
    EXPECT_FALSE(watchDog.Check());
    EXPECT_EQ(BasicDecl::cDigits(), 9);

    // Reset brings back the digits from before the first lowering, 11, not the last value of 9.
    // Stopp then leaves them alone, and a stopped watch dog no longer reacts to a check.
    watchDog.Reset();
    EXPECT_EQ(BasicDecl::cDigits(), 11);
    watchDog.Stopp();
    EXPECT_EQ(BasicDecl::cDigits(), 11);
    EXPECT_FALSE(watchDog.Check());
}

TEST(WatchDog, MinAndMaxDigitsMoveTheGlobalDigits) {
    DigitsGuard guard;
    BasicDecl::SetCDigits(5);
    tWatchDog watchDog;
    // Both setters act on the global digits at once: 5 is raised to the minimum 7, and the later
    // maximum 6 pulls it down to 6, even below the minimum just set.
    watchDog.SetMinDigits(7);
    EXPECT_EQ(BasicDecl::cDigits(), 7);
    watchDog.SetMaxDigits(6);
    EXPECT_EQ(BasicDecl::cDigits(), 6);
    // Two calls must give the same address, so all users share one watch dog.
    EXPECT_EQ(&CompCalcLink::WatchDog(), &CompCalcLink::WatchDog());
}

TEST(CompoundCalcModule, CalculatesItsModulesOnlyWhileActive) {
    TTestCompoundModule compound;
    auto* module = new TCountingModule(&compound);
    compound.Calculate();
    EXPECT_EQ(module->Calculations, 0);
    compound.SetActive(true);
    EXPECT_TRUE(module->GetActive());
    // Takes the calculations of the activation out of the count, so that the 1 below belongs to
    // the one call of Calculate.
    module->Calculations = 0;
    compound.Calculate();
    EXPECT_EQ(module->Calculations, 1);
    compound.SetReadOnly(true);
    EXPECT_TRUE(module->GetReadOnly());
    compound.BeforeTranslate();
    EXPECT_TRUE(module->GetTranslating());
    compound.AfterTranslate();
    EXPECT_FALSE(module->GetTranslating());
}

} // namespace

// A module loads while a document it belongs to loads, also when objects that
// are no modules stand between them.
TEST(CalcModule, LoadingIsAskedOfTheOwnersPastOtherObjects) {
    TSuperCalcModule document;
    // A plain QObject cannot answer whether it is loading, so the search must go on to its parent
    // instead of ending here.
    auto* between = new QObject(&document);
    auto* module = new TTestModule(between);
    auto* direct = new TTestModule(&document);
    EXPECT_FALSE(module->GetIsLoading());
    // The flag is set on the document alone; the modules are expected to find it through their
    // owners each time they are asked, in both directions.
    document.SetIsFileLoading(true);
    EXPECT_TRUE(module->GetIsLoading());
    EXPECT_TRUE(direct->GetIsLoading());
    document.SetIsFileLoading(false);
    EXPECT_FALSE(module->GetIsLoading());
    EXPECT_FALSE(direct->GetIsLoading());
    TTestModule alone;
    EXPECT_FALSE(alone.GetIsLoading());
}

namespace {

// A module whose closing of a bracket fails once armed (after closing it).
struct TFailingEndModule : TTestModule {
    void EndUpdate(bool WithRefresh, bool Initializing) override {
        // The base closes the bracket before anything is thrown, so the update counter is back to
        // 0 even when this call fails.
        TTestModule::EndUpdate(WithRefresh, Initializing);
        if (FailEnd) throw std::runtime_error("end");
    }
    bool FailEnd = false;
};

// Opens and leaves a bracket while it is destroyed, as a failure unwinds.
struct TBracketWhileUnwinding {
    // The catch has to be inside the destructor: an exception leaving it while another one unwinds
    // would end the program. At that moment one failure is already under way before the bracket
    // opens, so the scope cannot simply ask whether any exception is in flight; it must tell
    // whether one began inside it.
    ~TBracketWhileUnwinding() {
        try {
            TModuleUpdateScope bracket(Module, true);
        } catch (const std::runtime_error&) {
            *ClosingFailureSeen = true;
        }
    }
    TFailingEndModule* Module;
    bool* ClosingFailureSeen;
};

} // namespace

// A bracket whose closing fails reports that failure when it is left normally,
// also when it was opened while another failure unwound; left by a failure, it
// reports that one and closes all the same.
TEST(ModuleUpdateScope, ReportsTheFailureThatLeavesTheScope) {
    TFailingEndModule module;
    module.FailEnd = true;
    // The scope is opened and left at once, so the exception can come from nowhere but its
    // closing.
    EXPECT_THROW({ TModuleUpdateScope bracket(&module, true); }, std::runtime_error);
    EXPECT_EQ(module.GetUpdateCounter(), 0);

    // Here closing fails while the body's exception is passing. The second failure has to be held
    // back, or the program would end; the body's logic_error is what arrives.
    EXPECT_THROW(
        {
            TModuleUpdateScope bracket(&module, true);
            throw std::logic_error("body");
        },
        std::logic_error);
    EXPECT_EQ(module.GetUpdateCounter(), 0);

    bool closingFailureSeen = false;
    const auto failWithBracketWhileUnwinding = [&] {
        // Destroyed by the throw on the next line, so its bracket opens and closes in the middle
        // of the unwinding.
        TBracketWhileUnwinding inner{&module, &closingFailureSeen};
        throw std::logic_error("body");
    };
    EXPECT_THROW(failWithBracketWhileUnwinding(), std::logic_error);
    // Shows that the inner failure was really thrown and caught, while the outer logic_error went
    // on to the caller unchanged.
    EXPECT_TRUE(closingFailureSeen);
    EXPECT_EQ(module.GetUpdateCounter(), 0);
}

} // namespace CompCalcLinkModulesTest
