#include "core/framework/CompCalcLinkConnectors.h"

#include "CalcLinkTestModules.h"
#include "CalcTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// Two modules, each behind its own source.
struct TTwoModules {
    TLinkTestModule M1, M2;
    TCalcSource S1, S2;
    TTwoModules() {
        S1.SetLinkedCalcModule(&M1);
        S2.SetLinkedCalcModule(&M2);
    }
};

} // namespace

TEST(ConnectionItem, NamesSplitAtTheBar) {
    TConnectionItem item;
    item.SetConnection(QStringLiteral("Flow"));
    EXPECT_TRUE(item.GetSourceName().isEmpty());
    EXPECT_TRUE(item.GetTargetName().isEmpty());
    item.SetConnection(QStringLiteral("Flow|Q"));
    EXPECT_EQ(item.GetSourceName(), QStringLiteral("Flow"));
    EXPECT_EQ(item.GetTargetName(), QStringLiteral("Q"));
    item.SetTargetName(QStringLiteral("P"));
    EXPECT_EQ(item.Connection(), QStringLiteral("Flow|P"));
    item.SetSourceName(QStringLiteral("X"));
    EXPECT_EQ(item.Connection(), QStringLiteral("X|P"));
}

TEST(Connections, EntriesAreFoundIgnoringCaseOnly) {
    TCalcConnector c;
    TConnections* list = c.InConnections();
    for (const char16_t* entry :
         {u"Flow|Q", u"p1|P1Ap2", u"\u00C4u\u00DFeres|t", u"Key|T", u"[x]|@"})
        list->AddConnection(QString::fromUtf16(entry));
    // The Kelvin sign folds to "k"; brackets and "@" are no letters, though
    // they differ from "{", "}" and "`" in the letter-case bit alone.
    const struct {
        const char16_t* Asked;
        int32_t Index;
    } cases[] = {{u"Flow|Q", 0}, {u"flow|q", 0},   {u"FLOW|Q", 0},   {u"Flow|Q ", -1},
                 {u"Flow|", -1}, {u"P1|p1ap2", 1}, {u"p1|P1Ap", -1}, {u"\u00E4U\u00DFERES|T", 2},
                 {u"", -1},      {u"\u212Aey|t", 3}, {u"{x]|@", -1}, {u"[x]|`", -1},
                 {u"[X]|@", 4}};
    for (const auto& row : cases)
        EXPECT_EQ(list->IndexOf(QString::fromUtf16(row.Asked)), row.Index)
            << QString::fromUtf16(row.Asked).toStdString();
}

TEST(CalcConnector, InConnectionMakesTheTargetShowTheSourceUntilDisabled) {
    TTwoModules t;
    TCalcConnector c;
    c.SetCalcSource(&t.S1);
    c.SetCalcTarget(&t.S2);
    EXPECT_TRUE(c.GetActive());
    EXPECT_EQ(c.InConnections()->AddConnection(QStringLiteral("A|B")), 0);
    EXPECT_EQ(c.InConnections()->AddConnection(QStringLiteral("a|b")), -1);
    EXPECT_EQ(c.InConnections()->AddConnection(QStringLiteral("NoBar")), 1);
    c.SetEnabled(true);
    EXPECT_EQ(t.M2.B()->GetSourceCalcItem(), t.M1.A());
    t.M1.A()->SetText(QStringLiteral("7"));
    EXPECT_EQ(t.M2.B()->GetText(), QStringLiteral("7"));
    EXPECT_TRUE(c.IsAttached(t.M1.A()));
    EXPECT_TRUE(c.IsAttached(t.M2.B()));
    c.SetEnabled(false);
    EXPECT_EQ(t.M2.B()->GetSourceCalcItem(), nullptr);
}

namespace {

// A target module that, once its item B is linked, registers an item "Late"
// or takes its item C out of its name list: a receiver changing the names
// while a connector makes its links.
class TRenamingModule : public TLinkTestModule {
public:
    using TLinkTestModule::TLinkTestModule;
    void CalcEvent(tCalcEvent Event, TCalcItem* Info) override {
        if (Event == ceUpdateState && Info == B() && B()->GetSourceCalcItem() && !Done) {
            Done = true;
            if (AddLate) {
                Late = new TInputParameter(this, qNoUnit);
                Late->SetName(QStringLiteral("Late"));
                AddCalcItem(Late);
            } else {
                RemoveCalcItem(C());
            }
        }
        TLinkTestModule::CalcEvent(Event, Info);
    }
    bool AddLate = true;
    bool Done = false;
    TInputParameter* Late = nullptr;
};

} // namespace

// The entries after one whose link made a receiver change the names of a
// side are looked up by the names as they are then.
TEST(CalcConnector, EntriesAfterALinkThatChangedTheNamesFindTheItemsByTheNewNames) {
    for (const bool addLate : {true, false}) {
        TLinkTestModule source;
        TRenamingModule target;
        target.AddLate = addLate;
        TCalcSource s1, s2;
        s1.SetLinkedCalcModule(&source);
        s2.SetLinkedCalcModule(&target);
        TCalcConnector c;
        c.SetCalcSource(&s1);
        c.SetCalcTarget(&s2);
        for (const char* entry : {"A|B", "C|Late", "B|C"})
            c.InConnections()->AddConnection(QLatin1String(entry));
        c.SetEnabled(true);
        ASSERT_TRUE(target.Done);
        EXPECT_EQ(target.B()->GetSourceCalcItem(), source.A());
        if (addLate) {
            ASSERT_NE(target.Late, nullptr);
            EXPECT_EQ(target.Late->GetSourceCalcItem(), source.C());
            EXPECT_EQ(target.C()->GetSourceCalcItem(), source.B());
        } else {
            // C left the list before its entry came: no link.
            EXPECT_EQ(target.C()->GetSourceCalcItem(), nullptr);
        }
    }
}

TEST(CalcConnector, ChangingAListOfAnEnabledConnectorRebuildsTheLinks) {
    TTwoModules t;
    TCalcConnector c;
    c.SetCalcSource(&t.S1);
    c.SetCalcTarget(&t.S2);
    c.InConnections()->AddConnection(QStringLiteral("A|B"));
    c.SetEnabled(true);
    c.InConnections()->DeleteConnection(QStringLiteral("a|B"));
    EXPECT_EQ(t.M2.B()->GetSourceCalcItem(), nullptr);
    EXPECT_TRUE(c.GetEnabled());
    c.OutConnections()->AddConnection(QStringLiteral("C|C"));
    EXPECT_EQ(t.M1.C()->GetSourceCalcItem(), t.M2.C());
}

TEST(CalcConnector, DisablingClearsOutConnectionsOnlyWhenStillTheirs) {
    TTwoModules t;
    TCalcConnector c;
    c.SetCalcSource(&t.S1);
    c.SetCalcTarget(&t.S2);
    c.OutConnections()->AddConnection(QStringLiteral("A|A"));
    c.InConnections()->AddConnection(QStringLiteral("C|C"));
    c.SetEnabled(true);
    EXPECT_EQ(t.M1.A()->GetSourceCalcItem(), t.M2.A());
    // Someone else relinks both targets meanwhile.
    t.M1.A()->SetSourceCalcItem(t.M2.B());
    t.M2.C()->SetSourceCalcItem(t.M1.B());
    c.SetEnabled(false);
    EXPECT_EQ(t.M1.A()->GetSourceCalcItem(), t.M2.B());
    EXPECT_EQ(t.M2.C()->GetSourceCalcItem(), nullptr);
}

TEST(CalcConnector, CircleOfConnectorsRaisesAndLeavesTheSecondDisabled) {
    TTwoModules t;
    TCalcConnector c1, c2;
    c1.setObjectName(QStringLiteral("C1"));
    c2.setObjectName(QStringLiteral("C2"));
    c1.SetCalcSource(&t.S1);
    c1.SetCalcTarget(&t.S2);
    c1.InConnections()->AddConnection(QStringLiteral("B|A"));
    c1.SetEnabled(true);
    c2.SetCalcSource(&t.S2);
    c2.SetCalcTarget(&t.S1);
    c2.InConnections()->AddConnection(QStringLiteral("A|B"));
    try {
        c2.SetEnabled(true);
        FAIL() << "no circle found";
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(), CompCalcLink::rsFatalError() +
                                   QStringLiteral("CalcConnector C2 hat zirkulaere Verweise: (A)"));
    }
    EXPECT_FALSE(c2.GetEnabled());
    EXPECT_EQ(t.M1.B()->GetSourceCalcItem(), nullptr);
    c2.NoCircleCheck = true;
    EXPECT_TRUE(c2.CheckCircles());
}

TEST(CalcConnector, CircleCheckSeesItemsAndEntriesAddedAfterTheLastCheck) {
    TTwoModules t;
    TCalcConnector c1, c2;
    c1.SetCalcSource(&t.S1);
    c1.SetCalcTarget(&t.S2);
    c1.InConnections()->AddConnection(QStringLiteral("B|A"));
    c1.SetEnabled(true);
    c2.SetCalcSource(&t.S2);
    c2.SetCalcTarget(&t.S1);
    c2.InConnections()->AddConnection(QStringLiteral("A|B"));
    // Without B in its module's name list the entry leads nowhere.
    t.M1.RemoveCalcItem(t.M1.B());
    EXPECT_TRUE(c2.CheckCircles());
    t.M1.AddCalcItem(t.M1.B());
    EXPECT_THROW(c2.CheckCircles(), ECompCalcLink);
    // A list replaced as a whole is looked up again as well.
    c2.InConnections()->SetConnectionList({QStringLiteral("A|C")});
    EXPECT_TRUE(c2.CheckCircles());
    c2.InConnections()->SetConnectionList({QStringLiteral("A|B")});
    EXPECT_THROW(c2.CheckCircles(), ECompCalcLink);
}

TEST(CalcConnector, CircleCheckSeesItemLinksMadeAfterTheLastCheck) {
    TTwoModules t;
    TCalcConnector c;
    c.SetCalcSource(&t.S2);
    c.SetCalcTarget(&t.S1);
    c.InConnections()->AddConnection(QStringLiteral("A|B"));
    EXPECT_TRUE(c.CheckCircles());
    // Linked by hand, not through a connector: the entry now closes a circle.
    t.M2.A()->SetSourceCalcItem(t.M1.B());
    EXPECT_THROW(c.CheckCircles(), ECompCalcLink);
    t.M2.A()->SetSourceCalcItem(nullptr);
    EXPECT_TRUE(c.CheckCircles());
    // A target added further down counts as well.
    t.M1.C()->SetSourceCalcItem(t.M1.B());
    EXPECT_TRUE(c.CheckCircles());
    t.M2.A()->SetSourceCalcItem(t.M1.C());
    EXPECT_THROW(c.CheckCircles(), ECompCalcLink);
}

TEST(CalcConnector, DataPumpCopiesTheSourceTextIntoTheTarget) {
    TTwoModules t;
    TCalcConnector c;
    c.SetCalcSource(&t.S1);
    c.SetCalcTarget(&t.S2);
    c.InDataPump()->AddConnection(QStringLiteral("A|C"));
    c.SetEnabled(true);
    EXPECT_EQ(t.M2.C()->GetDataSourceCalcItem(), t.M1.A());
    c.SetEnabled(false);
    EXPECT_EQ(t.M2.C()->GetDataSourceCalcItem(), nullptr);
}

TEST(CalcConnector, ReportsOnlyTheItemsItJoins) {
    TTwoModules t;
    TCalcConnector c;
    c.SetCalcSource(&t.S1);
    c.SetCalcTarget(&t.S2);
    c.InConnections()->AddConnection(QStringLiteral("A|B"));
    c.SetEnabled(true);
    std::vector<TCalcItem*> data, notes;
    c.OnDataChange = [&](QObject*, TCalcItem* Item) { data.push_back(Item); };
    c.OnNotesChange = [&](QObject*, TCalcItem* Item) { notes.push_back(Item); };
    c.CalcEvent(ceNotesChange, t.M1.C());
    c.CalcEvent(ceNotesChange, t.M1.A());
    c.CalcEvent(ceValueFieldChange, t.M2.B());
    c.CalcEvent(ceParametersChange, nullptr);
    EXPECT_EQ(notes, std::vector<TCalcItem*>{t.M1.A()});
    EXPECT_EQ(data, (std::vector<TCalcItem*>{t.M2.B(), nullptr}));
}

TEST(CalcConnector, ModuleLeavingDeactivatesAndRemovesTheLinks) {
    TTwoModules t;
    TCalcConnector c;
    c.SetCalcSource(&t.S1);
    c.SetCalcTarget(&t.S2);
    c.InConnections()->AddConnection(QStringLiteral("A|B"));
    c.SetEnabled(true);
    t.S1.SetLinkedCalcModule(nullptr);
    EXPECT_FALSE(c.GetActive());
    EXPECT_TRUE(c.GetEnabled());
    EXPECT_EQ(t.M2.B()->GetSourceCalcItem(), nullptr);
    t.S1.SetLinkedCalcModule(&t.M1);
    EXPECT_TRUE(c.GetActive());
    EXPECT_EQ(t.M2.B()->GetSourceCalcItem(), t.M1.A());
}

TEST(CalcConnector, AssigningAnythingButAConnectionListRaises) {
    TCalcConnector c;
    TConnections other(&c);
    other.AddConnection(QStringLiteral("X|Y"));
    c.SetInConnections(&other);
    EXPECT_EQ(c.InConnections()->ConnectionList(), QStringList{QStringLiteral("X|Y")});
    try {
        c.InConnections()->Assign(&c);
        FAIL();
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(e.Message(), CompCalcLink::rsFatalError() +
                                   QStringLiteral("Falscher Typ: TConnection.Assign"));
    }
}

TEST(CalcConnector, AuthorsConnectorFeedsTheMainModule) {
    TPumpDocument document;
    TMainCalcModule* main = document.GetMainCalcModule();
    TCMAuthors* authors = document.CMAuthors();
    EXPECT_EQ(document.CalcConnectorAuthors()->objectName(),
              QStringLiteral("FCalcConnectorAuthors"));
    EXPECT_EQ(main->ConnectorByName(QStringLiteral("fcalcconnectorauthors")),
              document.CalcConnectorAuthors());
    EXPECT_EQ(authors->Author()->GetSourceCalcItem(), main->Author());
    EXPECT_EQ(authors->Revisor()->GetSourceCalcItem(), main->Revisor());
    EXPECT_EQ(authors->PEnv()->GetSourceCalcItem(), main->PEnv());
    document.SetOriginalAuthor(QStringLiteral("Meier"));
    // Only an author the user has not typed follows the stored one.
    main->Author()->SetInputState(isDataBase);
    authors->Calculate();
    EXPECT_EQ(main->Author()->GetText(), QStringLiteral("Meier"));
    authors->Revisor()->SetText(QStringLiteral("Schulz"));
    EXPECT_EQ(main->Revisor()->GetText(), QStringLiteral("Schulz"));
}

TEST(CalcConnector, UnknownConnectorNameRaises) {
    TPumpDocument document;
    document.GetMainCalcModule()->setObjectName(QStringLiteral("MainModule"));
    try {
        document.GetMainCalcModule()->ConnectorByName(QStringLiteral("Nix"));
        FAIL();
    } catch (const EParameterNotFound& e) {
        EXPECT_EQ(
            e.Message(),
            CompCalcLink::rsFatalError() +
                QStringLiteral("Das CalcModule MainModule hat keinen Konnektor mit dem Namen Nix"));
    }
}

// A link within one module has the same source on both sides; when that
// source goes first, the link lets go of it on both sides and unlinks its
// items, so that destroying the link later touches no freed source.
TEST(CalcConnector, ALinkWithinOneModuleForgetsBothSidesWhenItsSourceGoes) {
    TLinkTestModule m;
    auto* source = new TCalcSource;
    source->SetLinkedCalcModule(&m);
    TCalcConnector c;
    c.SetCalcSource(source);
    c.SetCalcTarget(source);
    c.InConnections()->AddConnection(QStringLiteral("A|B"));
    c.SetEnabled(true);
    ASSERT_TRUE(c.GetActive());
    ASSERT_EQ(m.B()->GetSourceCalcItem(), m.A());
    delete source;
    EXPECT_EQ(c.GetCalcSource(), nullptr);
    EXPECT_EQ(c.GetCalcTarget(), nullptr);
    EXPECT_FALSE(c.GetActive());
    EXPECT_EQ(m.B()->GetSourceCalcItem(), nullptr);
}

TEST(CalcConnector, ASourceTellsTheConnectorsHoldingAnItemInTheirOrderAlsoWhileTheyChange) {
    TTwoModules t;
    TCalcConnector first, second, third;
    std::vector<std::pair<TCalcConnector*, TCalcItem*>> told;
    for (TCalcConnector* c : {&first, &second, &third}) {
        c->SetCalcSource(&t.S1);
        c->SetCalcTarget(&t.S2);
        c->OnNotesChange = [&told, c](QObject*, TCalcItem* Item) { told.emplace_back(c, Item); };
    }
    first.InConnections()->AddConnection(QStringLiteral("A|B"));
    second.InConnections()->AddConnection(QStringLiteral("C|C"));
    third.InConnections()->AddConnection(QStringLiteral("A|A"));
    for (TCalcConnector* c : {&first, &second, &third})
        c->SetEnabled(true);
    using TTold = std::vector<std::pair<TCalcConnector*, TCalcItem*>>;
    // Many times over, as a calculation tells its items.
    for (int round = 0; round < 20; ++round) {
        told.clear();
        t.S1.NotifyCalcLinks(ceNotesChange, t.M1.A());
        t.S1.NotifyCalcLinks(ceNotesChange, t.M1.B());
        t.S1.NotifyCalcLinks(ceNotesChange, t.M2.C());
        ASSERT_EQ(told, (TTold{{&first, t.M1.A()}, {&third, t.M1.A()}, {&second, t.M2.C()}}))
            << round;
    }
    // A connector told first makes the second hold the item and the third
    // let it go: the same event reaches the second and not the third.
    first.OnNotesChange = [&](QObject*, TCalcItem* Item) {
        told.emplace_back(&first, Item);
        second.AddCalcItem(Item);
        third.RemoveCalcItem(Item);
    };
    told.clear();
    t.S1.NotifyCalcLinks(ceNotesChange, t.M1.A());
    EXPECT_EQ(told, (TTold{{&first, t.M1.A()}, {&second, t.M1.A()}}));
    // And later events follow the changed items.
    first.OnNotesChange = [&](QObject*, TCalcItem* Item) { told.emplace_back(&first, Item); };
    for (int round = 0; round < 20; ++round) {
        told.clear();
        t.S1.NotifyCalcLinks(ceNotesChange, t.M1.A());
        ASSERT_EQ(told, (TTold{{&first, t.M1.A()}, {&second, t.M1.A()}})) << round;
    }
    // A connector that leaves is told no more.
    second.SetCalcSource(nullptr);
    second.SetCalcTarget(nullptr);
    for (int round = 0; round < 20; ++round) {
        told.clear();
        t.S1.NotifyCalcLinks(ceNotesChange, t.M1.A());
        ASSERT_EQ(told, (TTold{{&first, t.M1.A()}})) << round;
    }
}

TEST(CalcConnector, ASourceTellsExactlyTheConnectorsHoldingAnItemThroughEveryChangeOfThem) {
    // Connectors take and drop items, come at the end and go from the end
    // or from between, in a fixed random order; after each change every
    // item reaches the connectors that hold it, in their order, each once.
    TTwoModules t;
    const std::vector<TCalcItem*> items{t.M1.A(), t.M1.B(), t.M1.C(), t.M2.A(), t.M2.B(), t.M2.C()};
    std::vector<std::unique_ptr<TCalcConnector>> connectors;
    std::vector<std::pair<TCalcConnector*, TCalcItem*>> told;
    const auto addConnector = [&] {
        auto c = std::make_unique<TCalcConnector>();
        c->SetCalcSource(&t.S1);
        c->SetCalcTarget(&t.S2);
        c->SetEnabled(true);
        TCalcConnector* raw = c.get();
        c->OnNotesChange = [&told, raw](QObject*, TCalcItem* Item) {
            told.emplace_back(raw, Item);
        };
        connectors.push_back(std::move(c));
    };
    for (int i = 0; i < 4; ++i)
        addConnector();
    std::mt19937 random(20261220);
    for (int step = 0; step < 600; ++step) {
        const unsigned kind = random() % 10;
        if (kind == 0 && connectors.size() < 12) {
            addConnector();
        } else if (kind == 1 && connectors.size() > 1) {
            // Any connector may go; the order of those left stays.
            connectors.erase(connectors.begin() + random() % connectors.size());
        } else if (!connectors.empty()) {
            TCalcConnector* c = connectors[random() % connectors.size()].get();
            TCalcItem* item = items[random() % items.size()];
            if (kind < 6)
                c->AddCalcItem(item); // may hold an item twice
            else
                c->RemoveCalcItem(item);
        }
        for (TCalcItem* item : items) {
            std::vector<std::pair<TCalcConnector*, TCalcItem*>> expected;
            for (TCalcConnector* c : t.S1.Connectors()) {
                const auto& held = c->CalcItemList();
                if (std::find(held.begin(), held.end(), item) != held.end())
                    expected.emplace_back(c, item);
            }
            told.clear();
            t.S1.NotifyCalcLinks(ceNotesChange, item);
            ASSERT_EQ(told, expected) << "step " << step;
        }
    }
}

TEST(CalcConnector, EachKindOfEventReachesTheSameHandlerThroughTheSourceAsDirectly) {
    // The source passes over a connector without a handler for the event;
    // every kind of event must still reach the handler it reaches directly.
    TTwoModules t;
    TCalcConnector c;
    c.SetCalcSource(&t.S1);
    c.SetCalcTarget(&t.S2);
    c.InConnections()->AddConnection(QStringLiteral("A|B"));
    c.SetEnabled(true);
    enum TWhich { wNone, wData, wNotes, wComments };
    std::vector<std::pair<TWhich, TCalcItem*>> told;
    c.OnDataChange = [&](QObject*, TCalcItem* Item) { told.emplace_back(wData, Item); };
    c.OnNotesChange = [&](QObject*, TCalcItem* Item) { told.emplace_back(wNotes, Item); };
    c.OnCommentsChange = [&](QObject*, TCalcItem* Item) { told.emplace_back(wComments, Item); };
    struct TCase {
        tCalcEvent Event;
        TWhich Which;
        bool WithItem; // the handler is given the item
    };
    const TCase cases[] = {
        {ceBeforeFieldChange, wNone, false}, {ceFieldChange, wData, true},
        {ceNotesChange, wNotes, true},       {ceCommentsChange, wComments, true},
        {ceValueFieldChange, wData, true},   {ceInputStateChange, wData, true},
        {ceParametersChange, wData, false},  {ceUpdateParameters, wNone, false},
        {ceFieldListChange, wNone, false},   {ceBeforeCalculate, wNone, false},
        {ceAfterCalculate, wNone, false},
    };
    for (const TCase& k : cases)
        for (TCalcItem* item : {static_cast<TCalcItem*>(t.M1.A()), static_cast<TCalcItem*>(nullptr)}) {
            std::vector<std::pair<TWhich, TCalcItem*>> expected;
            if (k.Which != wNone) expected.emplace_back(k.Which, k.WithItem ? item : nullptr);
            told.clear();
            c.CalcEvent(k.Event, item);
            EXPECT_EQ(told, expected) << "directly, event " << int(k.Event) << (item ? " A" : "");
            told.clear();
            t.S1.NotifyCalcLinks(k.Event, item);
            EXPECT_EQ(told, expected) << "by the source, event " << int(k.Event) << (item ? " A" : "");
        }
    // An item the connector does not hold reaches no handler either way.
    for (const TCase& k : cases) {
        told.clear();
        c.CalcEvent(k.Event, t.M1.C());
        t.S1.NotifyCalcLinks(k.Event, t.M1.C());
        EXPECT_TRUE(told.empty()) << int(k.Event);
    }
}

TEST(CalcConnector, AHandlerSetAfterTheSourceFoundNoneIsReachedByTheNextEvent) {
    // The source passes every event of a kind over its connectors while none
    // has a handler of that kind; a handler set, copied or cleared later on
    // (without any change of the wiring) decides the very next event.
    TTwoModules t;
    TCalcConnector c, other;
    for (TCalcConnector* k : {&c, &other}) {
        k->SetCalcSource(&t.S1);
        k->SetCalcTarget(&t.S2);
        k->InConnections()->AddConnection(QStringLiteral("A|B"));
        k->SetEnabled(true);
    }
    std::vector<std::pair<TCalcConnector*, tCalcEvent>> told;
    auto handlerOf = [&told](TCalcConnector* Connector, tCalcEvent Event) {
        return [&told, Connector, Event](QObject*, TCalcItem*) {
            told.emplace_back(Connector, Event);
        };
    };
    struct TCase {
        tCalcEvent Event;
        TConnectorHandler TCalcConnector::*Handler;
    };
    const TCase cases[] = {{ceFieldChange, &TCalcConnector::OnDataChange},
                           {ceInputStateChange, &TCalcConnector::OnDataChange},
                           {ceNotesChange, &TCalcConnector::OnNotesChange},
                           {ceCommentsChange, &TCalcConnector::OnCommentsChange}};
    using TTold = std::vector<std::pair<TCalcConnector*, tCalcEvent>>;
    for (const TCase& k : cases)
        for (TCalcItem* item :
             {static_cast<TCalcItem*>(t.M1.A()), static_cast<TCalcItem*>(nullptr)}) {
            const int event = int(k.Event);
            told.clear();
            t.S1.NotifyCalcLinks(k.Event, item);
            EXPECT_TRUE(told.empty()) << "none set, event " << event;
            other.*k.Handler = handlerOf(&other, k.Event);
            t.S1.NotifyCalcLinks(k.Event, item);
            EXPECT_EQ(told, (TTold{{&other, k.Event}})) << "set, event " << event;
            // Copied from the other connector's handler: both are told, in list order.
            told.clear();
            c.*k.Handler = other.*k.Handler;
            t.S1.NotifyCalcLinks(k.Event, item);
            EXPECT_EQ(told, (TTold{{&other, k.Event}, {&other, k.Event}}))
                << "copied, event " << event;
            told.clear();
            other.*k.Handler = nullptr;
            c.*k.Handler = tCalcChangeEvent();
            t.S1.NotifyCalcLinks(k.Event, item);
            EXPECT_TRUE(told.empty()) << "cleared, event " << event;
        }
}

TEST(CalcConnector, TheItemListFollowsEveryChangeOfTheListsAndOfTheModulesNames) {
    // Entries come into and leave the four lists of an enabled connector,
    // and items leave and rejoin the name lists of both modules, in a fixed
    // random order; after each change the item list is the one the entries
    // give when every name is looked up anew. Inward entries link M1's A
    // and B to M2's, outward ones M2's C to M1's, so no circle arises.
    TTwoModules t;
    TCalcConnector c;
    c.SetCalcSource(&t.S1);
    c.SetCalcTarget(&t.S2);
    c.SetEnabled(true);
    TConnections* lists[] = {c.InDataPump(), c.InConnections(), c.OutDataPump(),
                             c.OutConnections()};
    const QString inward[] = {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("X")};
    const QString outward[] = {QStringLiteral("C"), QStringLiteral("X")};
    TCalcItem* const named[] = {t.M1.A(), t.M1.B(), t.M1.C(), t.M2.A(), t.M2.B(), t.M2.C()};
    std::mt19937 random(20261228);
    for (int step = 0; step < 400; ++step) {
        const unsigned what = random() % 10;
        if (what < 7) {
            const int kind = int(random() % 4);
            const bool in = kind < 2;
            const QString entry =
                in ? inward[random() % 3] + u'|' + inward[random() % 3]
                   : outward[random() % 2] + u'|' + outward[random() % 2];
            if (what < 5)
                lists[kind]->AddConnection(entry);
            else
                lists[kind]->DeleteConnection(entry);
        } else {
            const unsigned which = random() % 6;
            TCalcItem* item = named[which];
            TLinkTestModule& owner = which < 3 ? t.M1 : t.M2;
            if (what < 9)
                owner.RemoveCalcItem(item);
            else
                owner.AddCalcItem(item);
            c.UpdateFields();
        }
        std::vector<TCalcItem*> expected;
        for (int kind = 0; kind < 4; ++kind) {
            const bool in = kind < 2;
            const TCalcModule& from = in ? static_cast<TCalcModule&>(t.M1) : t.M2;
            const TCalcModule& to = in ? static_cast<TCalcModule&>(t.M2) : t.M1;
            for (const QString& entry : lists[kind]->ConnectionList()) {
                const QStringList names = entry.split(u'|');
                TCalcItem* source = from.CalcItemByName(names[0]);
                TCalcItem* target = to.CalcItemByName(names[1]);
                if (source && (kind != 1 || target)) expected.push_back(source);
                if (target) expected.push_back(target);
            }
        }
        ASSERT_EQ(c.CalcItemList(), expected) << "step " << step;
    }
}

TEST(CalcConnector, ConnectorsFilledEntryByEntryAreToldOfExactlyTheItemsTheirEntriesGive) {
    // Two enabled connectors between the same modules gain and lose entries
    // one at a time in a fixed random order, so that each is switched off
    // and on around every change and its items are made again. After each
    // change the item list is the one a look-up of every entry gives, and
    // an event of any item reaches the connectors holding it, in their order.
    TTwoModules t;
    TCalcConnector c1, c2;
    TCalcConnector* const connectors[] = {&c1, &c2};
    std::vector<std::pair<TCalcConnector*, TCalcItem*>> told;
    for (TCalcConnector* c : connectors) {
        c->SetCalcSource(&t.S1);
        c->SetCalcTarget(&t.S2);
        c->SetEnabled(true);
        c->OnNotesChange = [&told, c](QObject*, TCalcItem* Item) { told.emplace_back(c, Item); };
    }
    const QString inward[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("X")};
    const QString outward[] = {QStringLiteral("C"), QStringLiteral("X")};
    TCalcItem* const items[] = {t.M1.A(), t.M1.B(), t.M1.C(), t.M2.A(), t.M2.B(), t.M2.C()};
    std::mt19937 random(20261229);
    for (int step = 0; step < 300; ++step) {
        TCalcConnector* c = connectors[random() % 2];
        TConnections* lists[] = {c->InDataPump(), c->InConnections(), c->OutDataPump(),
                                 c->OutConnections()};
        const int kind = int(random() % 4);
        const QString entry = kind < 2 ? inward[random() % 3] + u'|' + inward[random() % 3]
                                       : outward[random() % 2] + u'|' + outward[random() % 2];
        if (random() % 4 != 0)
            lists[kind]->AddConnection(entry);
        else
            lists[kind]->DeleteConnection(entry);
        for (TCalcConnector* k : connectors) {
            TConnections* own[] = {k->InDataPump(), k->InConnections(), k->OutDataPump(),
                                   k->OutConnections()};
            std::vector<TCalcItem*> expected;
            for (int n = 0; n < 4; ++n) {
                const TCalcModule& from = n < 2 ? static_cast<TCalcModule&>(t.M1) : t.M2;
                const TCalcModule& to = n < 2 ? static_cast<TCalcModule&>(t.M2) : t.M1;
                for (const QString& e : own[n]->ConnectionList()) {
                    TCalcItem* source = from.CalcItemByName(e.section(u'|', 0, 0));
                    TCalcItem* target = to.CalcItemByName(e.section(u'|', 1, 1));
                    if (source && (n != 1 || target)) expected.push_back(source);
                    if (target) expected.push_back(target);
                }
            }
            ASSERT_EQ(k->CalcItemList(), expected) << "step " << step;
        }
        for (TCalcItem* item : items) {
            std::vector<std::pair<TCalcConnector*, TCalcItem*>> expected;
            for (TCalcConnector* k : t.S1.Connectors()) {
                const auto& held = k->CalcItemList();
                if (std::find(held.begin(), held.end(), item) != held.end())
                    expected.emplace_back(k, item);
            }
            told.clear();
            t.S1.NotifyCalcLinks(ceNotesChange, item);
            ASSERT_EQ(told, expected) << "step " << step;
        }
    }
}
