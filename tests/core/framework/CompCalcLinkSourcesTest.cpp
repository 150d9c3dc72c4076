#include "core/framework/CompCalcLinkSources.h"

#include "CalcLinkTestModules.h"
#include "CalcTestDocument.h"
#include "base/declarations/BasicClasses.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <vector>

namespace {

// A source on a module with one field link per item, recording what reaches the links.
struct TLinkedModule {
    TLinkTestModule Module;
    TCalcSource Source;
    TFieldCalcLink LinkA, LinkB, LinkC;
    std::vector<QString> Changes;

    TLinkedModule() {
        Source.SetLinkedCalcModule(&Module);
        Bind(LinkA, "A");
        Bind(LinkB, "B");
        Bind(LinkC, "C");
        Changes.clear();
    }
    void Bind(TFieldCalcLink& Link, const char* Name) {
        Link.SetCalcSource(&Source);
        Link.SetCalcItemName(QString::fromLatin1(Name));
        Link.OnDataChange = [this, Name](QObject*) {
            Changes.push_back(QStringLiteral("data ") + QLatin1String(Name));
        };
        Link.OnEditingChange = [this, Name](QObject*) {
            Changes.push_back(QStringLiteral("state ") + QLatin1String(Name));
        };
    }
};

} // namespace

TEST(CalcSource, TwentyChangesInsideOneBracketReachTheLinkOnceAsFieldChange) {
    TLinkedModule m;
    std::vector<tCalcEvent> seen;
    TCalcItem* const a = m.Module.A();
    m.Module.BeginUpdate();
    for (int i = 1; i <= 20; ++i)
        m.Module.A()->SetText(QString::number(i));
    EXPECT_TRUE(m.Changes.empty());
    // Record what the replay hands to the link.
    struct TSpy : TFieldCalcLink {
        std::vector<tCalcEvent>* Seen;
        void CalcEvent(tCalcEvent Event, TCalcItem* Item) override {
            Seen->push_back(Event);
            TFieldCalcLink::CalcEvent(Event, Item);
        }
    } spy;
    spy.Seen = &seen;
    spy.SetCalcSource(&m.Source);
    spy.SetCalcItemName(QStringLiteral("A"));
    m.Module.EndUpdate(true);
    EXPECT_EQ(std::count(m.Changes.begin(), m.Changes.end(), QStringLiteral("data A")), 1);
    ASSERT_EQ(std::count(seen.begin(), seen.end(), ceFieldChange), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), ceValueFieldChange), 0);
    EXPECT_EQ(a->GetText(), QStringLiteral("20"));
}

TEST(CalcSource, ReplayRunsStatesFirstThenNewestChangeFirst) {
    TLinkedModule m;
    m.Module.BeginUpdate();
    m.Module.A()->SetText(QStringLiteral("1"));
    m.Module.B()->SetText(QStringLiteral("2"));
    m.Module.C()->SetText(QStringLiteral("3"));
    m.Module.A()->SetText(QStringLiteral("4"));
    m.Source.UpdateState(m.Module.B());
    m.Module.EndUpdate(true);
    const std::vector<QString> expected = {QStringLiteral("state B"), QStringLiteral("data C"),
                                           QStringLiteral("data B"), QStringLiteral("data A")};
    EXPECT_EQ(m.Changes, expected);
}

TEST(CalcSource, CalculationNotificationIsPooledOnlyWhenAssigned) {
    TLinkedModule m;
    m.Source.BeginUpdate();
    m.Source.DoBeforeCalculate();
    int before = 0;
    m.Source.OnBeforeCalculate = [&](QObject*) { ++before; };
    m.Source.DoBeforeCalculate();
    m.Source.DoBeforeCalculate();
    EXPECT_EQ(before, 0);
    m.Source.EndUpdate(true);
    EXPECT_EQ(before, 1);
    m.Source.DoBeforeCalculate();
    EXPECT_EQ(before, 2);
}

TEST(CalcSource, InactiveSourceIgnoresModuleEventsButReplaysWhatItKept) {
    TLinkedModule m;
    m.Source.BeginUpdate();
    m.Module.A()->SetText(QStringLiteral("1"));
    m.Source.EndUpdate(false);
    m.Source.SetActive(false);
    m.Module.B()->SetText(QStringLiteral("2"));
    m.Source.UpdateState(m.Module.C());
    EXPECT_TRUE(m.Changes.empty() || m.Changes == std::vector<QString>{QStringLiteral("state C")});
    m.Changes.clear();
    m.Source.SetActive(true);
    const std::vector<QString> expected = {QStringLiteral("data A")};
    EXPECT_EQ(m.Changes, expected);
}

TEST(CalcSource, LinkWithoutMatchingItemIsCutOffAndReadOnly) {
    TLinkedModule m;
    TFieldCalcLink link;
    link.SetCalcSource(&m.Source);
    link.SetCalcItemName(QStringLiteral("Nowhere"));
    EXPECT_EQ(link.GetCalcItem(), nullptr);
    EXPECT_EQ(link.GetDisplayState(), dsCutOff);
    EXPECT_TRUE(link.GetReadOnly());
    EXPECT_FALSE(link.GetCanModify());
    EXPECT_EQ(m.LinkA.GetCalcItem(), m.Module.A());
    EXPECT_EQ(m.Module.A()->GetXTimesInUse(), 1);
    m.LinkA.SetCalcSource(nullptr);
    EXPECT_EQ(m.LinkA.GetCalcItem(), nullptr);
    EXPECT_EQ(m.Module.A()->GetXTimesInUse(), 0);
}

TEST(CalcSource, EditWithoutModuleRaises) {
    TCalcSource source;
    source.setObjectName(QStringLiteral("S1"));
    try {
        source.Edit();
        FAIL();
    } catch (const ECompCalcLink& e) {
        EXPECT_EQ(
            e.Message(),
            CompCalcLink::rsFatalError() +
                QStringLiteral("CalcSource S1 ist nicht mit einem Calcmodule verbunden (Edit)"));
    }
}

TEST(CalcSource, RelinkingFromOneDocumentToAnotherLeavesTheFirst) {
    TPumpDocument a;
    TPumpDocument b;
    TCalcSource source;
    source.SetLinkedCalcModule(&a);
    EXPECT_EQ(source.GetCalcModule(), a.GetMainCalcModule());
    EXPECT_TRUE(a.GetMainCalcModule()->HasCalcSource(&source));
    source.SetLinkedCalcModule(&b);
    EXPECT_FALSE(a.GetMainCalcModule()->HasCalcSource(&source));
    EXPECT_TRUE(b.GetMainCalcModule()->HasCalcSource(&source));
    EXPECT_EQ(source.GetLinkedCalcModule(), &b);
    EXPECT_EQ(source.GetCalcModule(), b.GetMainCalcModule());
}

TEST(CalcSource, ModuleGoingFirstLeavesTheSourceWithoutModule) {
    TCalcSource source;
    TFieldCalcLink link;
    {
        TLinkTestModule module;
        source.SetLinkedCalcModule(&module);
        link.SetCalcSource(&source);
        link.SetCalcItemName(QStringLiteral("A"));
        EXPECT_NE(link.GetCalcItem(), nullptr);
    }
    EXPECT_EQ(source.GetCalcModule(), nullptr);
    EXPECT_EQ(source.GetLinkedCalcModule(), nullptr);
    EXPECT_EQ(link.GetCalcItem(), nullptr);
}

TEST(CalcSource, SaveAndOpenAreAnnouncedThroughTheSources) {
    TLinkedModule m;
    m.Source.OnBeforeSave = [](QObject*, bool& CanDo, QString& FileName) {
        FileName += QStringLiteral(".FPU");
        CanDo = false;
    };
    QString seen;
    m.Source.OnAfterOpen = [&](QObject*, const QString& FileName) { seen = FileName; };
    QString name = QStringLiteral("pump");
    bool canDo = true;
    m.Module.DoBeforeSave(name, canDo);
    EXPECT_EQ(name, QStringLiteral("pump.FPU"));
    EXPECT_FALSE(canDo);
    m.Module.DoAfterOpen(QStringLiteral("x.FPU"), true);
    EXPECT_EQ(seen, QStringLiteral("x.FPU"));
}

TEST(CalcSource, ControlsOfAnItemSkipInvisibleAndDoubles) {
    TLinkedModule m;
    QWidget shown, hidden;
    hidden.setProperty("Invisible", true);
    m.LinkA.SetWinControl(&shown);
    m.LinkB.SetWinControl(&hidden);
    TFieldCalcLink twin;
    twin.SetCalcSource(&m.Source);
    twin.SetCalcItemName(QStringLiteral("a"));
    twin.SetWinControl(&shown);
    TCalcSource::TControlList list;
    m.Source.GetAnyConnectedWinControls(list, m.Module.A());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].second, &shown);
    list.clear();
    m.Source.GetAnyConnectedWinControls(list, m.Module.B());
    EXPECT_TRUE(list.empty());
}
