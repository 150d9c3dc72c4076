// Graph settings shared by several lists: membership, the master list and
// the end of an object with its last list, sub-lists, change reports under
// the update and lock counters, copies, the graph window and printing.
#include "core/graphs/UStdGraphSettings.h"

#include "base/declarations/BasicClasses.h"
#include "base/forms/UPrintables.h"
#include "base/rtl/Dialogs.h"
#include "core/document/QorBinaryStreamData.h"
#include "core/document/UFQFile.h"
#include "core/graphs/FShowGraphics.h"

#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

// Counts the change reports of a settings object or a list.
struct TChangeCounter {
    int Count = 0;
    QObject* Last = nullptr;
    void Changed(QObject* Sender) {
        ++Count;
        Last = Sender;
    }
};

// A window class that is not a graph window.
class TOtherWindow : public QWidget {
    Q_OBJECT
};

// An open calculation file whose saved items give the axes short captions.
TFQFile* FileWithItems() {
    TFQFile* file = UFQFile::FQFileList()->Add();
    TQorBinaryTag* items = file->ItemsTag();
    for (const auto& [name, shortCaption] : {std::pair{"Outlet", "p2"}, std::pair{"Inlet", "p1"},
                                             std::pair{"Stroke", "H"}}) {
        TQorBinaryTag* tag = items->AddTag(QString::fromLatin1(name), nullptr, false, false);
        file->AddStrAttr(tag, QStringLiteral("ShortCaption"), QString::fromLatin1(shortCaption));
    }
    return file;
}

} // namespace

TEST(StdGraphLists, ASettingsObjectLivesWhileSomeListHoldsIt) {
    TStdGraphSettingsList first;
    auto second = std::make_unique<TStdGraphSettingsList>();
    TStdGraphSettings* settings = first.Add();
    QPointer<TStdGraphSettings> alive(settings);
    ASSERT_EQ(second->Add(settings), settings);
    EXPECT_EQ(settings->MasterList(), &first);
    EXPECT_EQ(settings->Lists(), (QList<TStdGraphSettingsList*>{&first, second.get()}));
    EXPECT_EQ(second->Add(settings), nullptr) << "an item once";
    EXPECT_EQ(second->Count(), 1);

    // The master leaves: the next list takes over; the last one frees it.
    first.Remove(settings);
    ASSERT_TRUE(alive);
    EXPECT_EQ(settings->MasterList(), second.get());
    EXPECT_EQ(first.Count(), 0);
    second->Remove(settings);
    EXPECT_FALSE(alive) << "freed with its last list";

    // Freed directly, it leaves every list; a freed list frees what only it held.
    TStdGraphSettings* shared = first.Add();
    second->Add(shared);
    TStdGraphSettings* own = second->Add();
    QPointer<TStdGraphSettings> sharedAlive(shared), ownAlive(own);
    int freed = 0;
    struct TFreeCounter {
        int* Freed;
        void Free(QObject*) { ++*Freed; }
    } counter{&freed};
    second->OnFree()->Add(&counter, &TFreeCounter::Free);
    second.reset();
    EXPECT_EQ(freed, 1);
    EXPECT_FALSE(ownAlive);
    ASSERT_TRUE(sharedAlive);
    EXPECT_EQ(shared->Lists(), QList<TStdGraphSettingsList*>{&first});
    delete shared;
    EXPECT_EQ(first.Count(), 0);
}

TEST(StdGraphLists, AnEqualObjectIsRefusedUnlessTheListHasSubLists) {
    TStdGraphSettingsList list;
    list.Add()->SetCaption(QStringLiteral("A"));
    auto twin = std::make_unique<TStdGraphSettings>();
    twin->SetCaption(QStringLiteral("A"));
    EXPECT_EQ(list.Add(twin.get()), nullptr) << "the same template is there";
    EXPECT_TRUE(twin->Lists().isEmpty()) << "the caller keeps what was refused";
    // New objects always join, even blank ones beside blank ones: a file's
    // graphs are read into them.
    list.Add();
    list.Add();
    EXPECT_EQ(list.Count(), 3);

    TStdGraphSettingsList window;
    TStdGraphSettingsList file;
    window.AddList(&file);
    window.Add()->SetCaption(QStringLiteral("A"));
    TStdGraphSettings* added = window.Add(twin.release());
    ASSERT_EQ(window.Count(), 2) << "an aggregate takes all";
    EXPECT_EQ(added, window.Item(1));
}

TEST(StdGraphLists, AFileWithTwoEqualGraphsReadsBoth) {
    TFQFile file;
    TStdGraphSettingsList list;
    for (int i = 0; i < 2; ++i) {
        TStdGraphSettings* graph = list.Add();
        graph->SetYParameterName(QStringLiteral("Outlet"));
        graph->SetXLog(true);
    }
    list.SaveToTag(&file, nullptr);
    TStdGraphSettingsList read;
    read.LoadFromTag(&file, nullptr);
    ASSERT_EQ(read.Count(), 2) << "the second is not lost on the next save";
    EXPECT_TRUE(read.Item(1)->XLog);
    EXPECT_TRUE(read.Item(0)->IsEqual(*read.Item(1)));
}

TEST(StdGraphLists, SubListsLendTheirItemsWhileTheyLive) {
    TStdGraphSettingsList window;
    TStdGraphSettingsList templates;
    auto file = std::make_unique<TStdGraphSettingsList>();
    TStdGraphSettings* before = file->Add();
    const TStdGraphSettings* templ = window.Add();
    TChangeCounter changes;
    window.ChangeEvent()->Add(&changes, &TChangeCounter::Changed);
    window.AddList(file.get());
    window.AddList(file.get());
    EXPECT_EQ(window.SubLists().size(), 1);
    EXPECT_EQ(window.Count(), 2);
    EXPECT_EQ(window.IndexOf(before), 1);
    EXPECT_EQ(changes.Count, 1) << "one report for the whole sub-list";

    // A graph made in the file's list shows in the window's list as well.
    TStdGraphSettings* later = file->Add();
    EXPECT_EQ(window.IndexOf(later), 2);
    EXPECT_EQ(later->MasterList(), file.get());
    // A change of an item is a change of every list that holds it.
    changes.Count = 0;
    later->SetXLog(true);
    EXPECT_GE(changes.Count, 1);
    EXPECT_EQ(changes.Last, later);

    // A freed sub-list takes its items along; the window keeps its own.
    QPointer<TStdGraphSettings> laterAlive(later);
    file.reset();
    EXPECT_FALSE(laterAlive);
    EXPECT_TRUE(window.SubLists().isEmpty());
    ASSERT_EQ(window.Count(), 1);
    EXPECT_EQ(window.Item(0), templ);

    // Leaving a sub-list on purpose removes its items from the aggregate only.
    TStdGraphSettingsList other;
    TStdGraphSettings* kept = other.Add();
    window.AddList(&other);
    window.RemoveList(&other);
    EXPECT_EQ(window.Count(), 1);
    EXPECT_EQ(other.Item(0), kept);
}

TEST(StdGraphLists, ItemsAreFoundMovedAndCountedByFile) {
    TFQFile* file = UFQFile::FQFileList()->Add();
    const auto cleanup = qScopeGuard([&] { UFQFile::FQFileList()->Delete(file, true); });
    TStdGraphSettingsList list;
    TStdGraphSettings* a = list.Add();
    TStdGraphSettings* b = list.Add();
    TStdGraphSettings* c = list.Add();
    a->SetCaption(QStringLiteral("A"));
    b->SetCaption(QStringLiteral("B"));
    c->SetCaption(QStringLiteral("C"));
    b->SetFQFile(file);
    c->GUID = a->GUID;
    EXPECT_EQ(list.IndexOfGUID(a->GUID), 2) << "the last match counts";
    EXPECT_EQ(list.IndexOfGUID(QUuid::createUuid()), -1);
    EXPECT_EQ(list.CountOfFile(file), 1);
    EXPECT_EQ(list.CountOfFile(nullptr), 0);
    list.Move(0, 2);
    EXPECT_EQ(list.Item(2), a);
    list.Move(0, 5);
    EXPECT_EQ(list.Item(0), b) << "an index out of range moves nothing";
    TStdGraphSettingsList copy;
    copy.Assign(list);
    EXPECT_EQ(copy.Count(), 3);
    EXPECT_EQ(b->Lists().size(), 2);
    // Equal items are one for a list without sub-lists.
    c->SetCaption(QStringLiteral("A"));
    TStdGraphSettingsList fewer;
    fewer.Assign(list);
    EXPECT_EQ(fewer.Count(), 2);
    EXPECT_EQ(list.GetName(), QStringLiteral("[TStdGraphSettingsList]"));
}

TEST(StdGraphSettingsChanges, SettersReportChangesUnlessLockedOrInsideAnUpdate) {
    TStdGraphSettings settings;
    TChangeCounter changes;
    settings.ChangeEvent()->Add(&changes, &TChangeCounter::Changed);
    settings.SetXMin(1.5);
    settings.SetXMin(1.5);
    EXPECT_EQ(changes.Count, 1) << "an unchanged value is no change";
    settings.SetXMin(std::numeric_limits<Extended>::quiet_NaN());
    settings.SetXMin(std::numeric_limits<Extended>::quiet_NaN());
    EXPECT_EQ(changes.Count, 3) << "a NaN is never equal";

    // Updates nest; the outermost end reports once.
    changes.Count = 0;
    settings.BeginUpdate();
    settings.BeginUpdate();
    settings.SetXLog(true);
    settings.SetDescription(QStringLiteral("Notiz"));
    settings.EndUpdate();
    EXPECT_EQ(changes.Count, 0);
    settings.EndUpdate();
    EXPECT_EQ(changes.Count, 1);
    settings.EndUpdate();
    EXPECT_EQ(changes.Count, 2) << "the counter stays at 0 and still reports";

    // While locked every setter but the check's is ignored.
    changes.Count = 0;
    settings.Lock();
    settings.Lock();
    settings.SetXLog(false);
    settings.SetCaption(QStringLiteral("neu"));
    settings.SetYParameterName(QStringLiteral("Outlet"));
    settings.SetWantCheckValid(false);
    settings.Unlock();
    EXPECT_TRUE(settings.IsLocked());
    settings.Unlock();
    EXPECT_FALSE(settings.IsLocked());
    EXPECT_TRUE(settings.XLog);
    EXPECT_TRUE(settings.Title.isEmpty());
    EXPECT_TRUE(settings.YParameter.isEmpty());
    EXPECT_FALSE(settings.WantCheckValid);
    EXPECT_EQ(changes.Count, 1);
    settings.Unlock();
    EXPECT_FALSE(settings.IsLocked()) << "unlocking too often does no harm";
}

TEST(StdGraphSettingsChanges, TheLastUnlockLetsTheCaptionFollowTheAxes) {
    TFQFile* file = FileWithItems();
    const auto cleanup = qScopeGuard([&] { UFQFile::FQFileList()->Delete(file, true); });
    TStdGraphSettingsList list;
    TStdGraphSettings* graph = list.Add();
    graph->SetFQFile(file);
    graph->SetYParameterName(QStringLiteral("Outlet"));
    graph->SetXParameterName(QStringLiteral("Inlet"));
    graph->RefreshCaption();
    EXPECT_EQ(graph->Title, QStringLiteral("p2 = f(p1)"));
    graph->SetCaption(QStringLiteral("Mein P2 = F(P1)"));
    // The saved item gets another short caption while the graph is locked.
    graph->Lock();
    file->AddStrAttr(file->ItemsTag()->FindFirstTag(QStringLiteral("Inlet")),
                     QStringLiteral("ShortCaption"), QStringLiteral("pe"));
    graph->Unlock();
    EXPECT_EQ(graph->Title, QStringLiteral("Mein p2 = f(pe)")) << "found ignoring case";
    graph->RefreshCaption();
    EXPECT_EQ(graph->Title, QStringLiteral("Mein p2 = f(pe)")) << "a caption stays";
}

TEST(StdGraphSettingsChanges, AssignCopiesTheGraphButNotItsIdentity) {
    TStdGraphSettings source;
    source.SetYParameterName(QStringLiteral("Outlet"));
    source.SetXParameterName(QStringLiteral("Inlet"));
    source.SetUseZAxis(true);
    source.SetZParameterName(QStringLiteral("Stroke"));
    source.SetXMin(1);
    source.SetXMax(9);
    source.SetZMinStr(QStringLiteral("Normal"));
    source.SetYInv(true);
    source.SetShowLegend(true);
    source.SetActiveCurveIndex(3);
    source.SetMaxNoOfCurves(7);
    source.SetCaption(QStringLiteral("Kopie"));
    source.SetDescription(QStringLiteral("Notiz"));
    source.SetWantPrint(false);
    source.SetFormClassName(QStringLiteral("TFormOther"));
    source.SetSubDiagram1(4);
    source.SetUseIsoLines(true);
    source.AddIsoLine(2.5);
    source.FileGUID = QUuid::createUuid();

    TStdGraphSettings copy;
    TChangeCounter changes;
    copy.ChangeEvent()->Add(&changes, &TChangeCounter::Changed);
    copy.Assign(source);
    EXPECT_EQ(changes.Count, 1) << "one report for the whole copy";
    EXPECT_TRUE(source.IsEqual(copy)) << "every value a graph compares is copied";
    EXPECT_NE(copy.GUID, source.GUID);
    EXPECT_TRUE(copy.IsTemplate());
    EXPECT_EQ(copy.FormClassName, QStringLiteral("TFormShowGraphics"));
    EXPECT_EQ(copy.SubDiagram1, 0);
    EXPECT_FALSE(copy.UseIsoLines);
    EXPECT_EQ(copy.IsoLineCount(), 0);
    // The whole copy takes those too.
    copy.AssignAll(source);
    EXPECT_EQ(copy.FormClassName, QStringLiteral("TFormOther"));
    EXPECT_EQ(copy.SubDiagram1, 4);
    EXPECT_EQ(copy.IsoLines, QList<double>{2.5});
    EXPECT_TRUE(copy.IsTemplate());
}

TEST(StdGraphSettingsChanges, EqualityIsJudgedByTheReceiver) {
    TStdGraphSettings templ;
    TStdGraphSettings graph;
    graph.FileGUID = QUuid::createUuid();
    for (TStdGraphSettings* s : {&templ, &graph}) {
        s->SetYParameterName(QStringLiteral("Outlet"));
        s->SetCaption(QStringLiteral("A"));
    }
    graph.SetXLog(true);
    EXPECT_TRUE(templ.IsEqual(graph)) << "a template compares names, legend, curve and texts";
    EXPECT_FALSE(graph.IsEqual(templ)) << "a graph compares every value";
    graph.SetXLog(false);
    EXPECT_TRUE(graph.IsEqual(templ));
    graph.SetXMin(std::numeric_limits<Extended>::quiet_NaN());
    EXPECT_FALSE(graph.IsEqual(graph)) << "a NaN is never equal";

    // Uniqueness, among all items or among the templates only.
    TStdGraphSettingsList list;
    TStdGraphSettingsList window;
    window.AddList(&list);
    TStdGraphSettings* a = window.Add();
    a->SetCaption(QStringLiteral("A"));
    TStdGraphSettings* b = list.Add();
    b->SetCaption(QStringLiteral("A"));
    b->FileGUID = QUuid::createUuid();
    EXPECT_FALSE(window.IsUnique(a));
    EXPECT_TRUE(window.IsUnique(a, true)) << "the other one is no template";
    EXPECT_TRUE(window.IsAlreadyInList(a));
    EXPECT_TRUE(window.DelIfNotIsUnique(a, true));
    EXPECT_FALSE(window.DelIfNotIsUnique(a, false));
    EXPECT_EQ(window.IndexOf(a), -1);
}

TEST(StdGraphSettingsFile, SettingsFollowTheirFileAndBecomeTemplatesWhenItGoes) {
    TFQFile* file = UFQFile::FQFileList()->Add();
    TStdGraphSettingsList fileList;
    fileList.SetFQFile(file);
    TStdGraphSettings* graph = fileList.Add();
    EXPECT_EQ(graph->FQFile(), file) << "joining the first list takes its file";
    EXPECT_EQ(graph->FileGUID, file->GUID());
    // Another list's file does not change it.
    TStdGraphSettingsList window;
    window.Add(graph);
    EXPECT_EQ(graph->FQFile(), file);
    // A lock keeps the file; freeing the file makes the graph a template.
    graph->Lock();
    graph->SetFQFile(nullptr);
    graph->Unlock();
    UFQFile::FQFileList()->Delete(file, true);
    EXPECT_TRUE(graph->IsTemplate());
    EXPECT_EQ(graph->FQFile(), nullptr);
}

TEST(StdGraphSettingsWindow, TheGraphWindowOpensClosesShowsAndHides) {
    TStdGraphSettingsList list;
    TStdGraphSettings* graph = list.Add();
    graph->SetYParameterName(QStringLiteral("Outlet"));
    graph->SetXParameterName(QStringLiteral("Inlet"));
    TFormShowGraphics form;
    form.show();
    ASSERT_TRUE(graph->SetGraphForm(&form));
    EXPECT_TRUE(graph->IsOpen());
    EXPECT_EQ(graph->GraphForm(), &form);
    EXPECT_TRUE(graph->IsPersistent);
    EXPECT_EQ(graph->FormClassName, QStringLiteral("TFormShowGraphics"));

    // The window shows while its calculation is current, and stays when pinned.
    graph->SetIsCurrentCalc(true);
    EXPECT_TRUE(form.isVisible());
    graph->SetIsCurrentCalc(false);
    EXPECT_FALSE(form.isVisible());
    graph->SetIsCurrentCalc(true);
    EXPECT_TRUE(form.isVisible());
    graph->WantPin = true;
    graph->SetIsCurrentCalc(false);
    EXPECT_TRUE(form.isVisible());
    graph->WantPin = false;
    graph->Lock();
    graph->SetIsCurrentCalc(true);
    graph->Unlock();
    EXPECT_FALSE(graph->IsCurrentCalc()) << "ignored while locked";

    // Closing it through the settings closes the window; a new graph is then kept.
    graph->IsNew = true;
    graph->CloseForm();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(graph->IsNew);
    ASSERT_TRUE(graph->SetGraphForm(nullptr));
    EXPECT_FALSE(graph->IsOpen());
    EXPECT_EQ(graph->GraphForm(), nullptr);

    // Another kind of window keeps the graph out of the file.
    TOtherWindow other;
    ASSERT_TRUE(graph->SetGraphForm(&other));
    EXPECT_FALSE(graph->IsPersistent);
    EXPECT_NE(graph->FormClassName, QStringLiteral("TFormShowGraphics"));

    // Closing a new graph that cannot be kept frees it without a question.
    TStdGraphSettings* fresh = list.Add();
    QPointer<TStdGraphSettings> alive(fresh);
    fresh->IsNew = true;
    ASSERT_TRUE(fresh->SetGraphForm(&form));
    bool asked = false;
    EXPECT_FALSE(fresh->SetGraphForm(nullptr, [&asked] { return asked = true; }));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(alive);
}

TEST(StdGraphSettingsWindow, TheWindowAsksOnClosingWhetherANewGraphStays) {
    struct TCase {
        bool IsNew;
        const char* X;
        bool Persistent;
        int32_t Answer;
        int32_t Result;
        bool Asked, WantRelease, IsNewAfter;
    };
    for (const TCase& c : {
             TCase{false, "Inlet", true, mrYes, mrNo, false, false, false},
             TCase{true, "", true, mrYes, mrNo, false, true, true},
             TCase{true, "Inlet", false, mrYes, mrNo, false, true, true},
             TCase{true, "Inlet", true, mrYes, mrYes, true, false, false},
             TCase{true, "Inlet", true, mrNo, mrNo, true, true, false},
             TCase{true, "Inlet", true, mrCancel, mrCancel, true, false, true},
         }) {
        TStdGraphSettings graph;
        graph.SetYParameterName(QStringLiteral("Outlet"));
        graph.SetXParameterName(QString::fromLatin1(c.X));
        graph.SetIsPersistent(c.Persistent);
        graph.IsNew = c.IsNew;
        bool asked = false;
        const int32_t result = graph.SaveWithFileQuery([&] {
            asked = true;
            return c.Answer;
        });
        const auto where = testing::Message() << c.IsNew << c.X << c.Persistent << c.Answer;
        EXPECT_EQ(result, c.Result) << where;
        EXPECT_EQ(asked, c.Asked) << where;
        EXPECT_EQ(graph.WantRelease, c.WantRelease) << where;
        EXPECT_EQ(graph.IsNew, c.IsNewAfter) << where;
    }
}

TEST(StdGraphSettingsPrint, GraphsOfACalculationAreAmongItsPrintables) {
    TPrintableComponentList* components = UPrintables::PrintableComponents();
    const QUuid calc = QUuid::createUuid();
    auto* graph = new TStdGraphSettings;
    QPointer<TStdGraphSettings> alive(graph);
    const auto indexOf = [components](const QObject* Object) {
        for (int32_t i = 0; i < components->Count(); ++i)
            if (components->Items(i) == Object) return i;
        return -1;
    };
    EXPECT_GE(indexOf(graph), 0) << "every settings object is registered";
    graph->FileGUID = calc;
    graph->SetCaption(QStringLiteral("Austritt"));
    graph->SetWantCheckValid(false);
    auto* templ = new TStdGraphSettings;
    templ->SetWantCheckValid(false);

    TPrintableList printables;
    printables.RefreshObjects(calc);
    ASSERT_EQ(printables.Count(), 1) << "the graph of the calculation, not the template";
    EXPECT_EQ(printables.Items(0)->PrintableIntf(), static_cast<IFQPrintable*>(graph));
    EXPECT_EQ(printables.Items(0)->Ident(), graph->GUID.toString());
    // An invalid graph that must be valid to print is left out.
    graph->SetWantCheckValid(true);
    printables.RefreshObjects(calc);
    EXPECT_EQ(printables.Count(), 0);

    delete graph;
    delete templ;
    EXPECT_EQ(indexOf(alive.data()), -1);
    for (int32_t i = 0; i < components->Count(); ++i)
        EXPECT_FALSE(qobject_cast<TStdGraphSettings*>(components->Items(i)))
            << "freed settings leave the list";
}

#include "UStdGraphSettingsListsTest.moc"
