// The options dialog base: which pages are offered, in the tree and as tabs,
// that a page list built anew keeps what was hidden, the start page, OK and
// help, and where the window appears.
#include "core/print/FOptionsDlg.h"

#include "base/help/UHtmlHelp.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FOptionsDlgPagesTest {

namespace {

// A dialog with the empty pages A, B and C. Tree() and Tabs() read the names back from the widgets
// and not from the page list, so a test compares what a user would be offered.
struct TThreePages : TFormOptionsDlg {
    TThreePages() {
        for (const char* name : {"A", "B", "C"}) {
            auto* page = new QWidget;
            page->setObjectName(QLatin1String(name));
            AddPage(page, QLatin1String(name));
            // Kept in the order of AddPage, so a position in Pages is also the page's index in the
            // page control and in the list. Tests that mix both, such as hiding index 2 and asking
            // for Pages[2], rely on it.
            Pages << page;
        }
    }
    QStringList Tree() const {
        QStringList nodes;
        for (int i = 0; i < TreeViewMain()->topLevelItemCount(); ++i)
            nodes << TreeViewMain()->topLevelItem(i)->text(0);
        return nodes;
    }
    QStringList Tabs() const {
        QStringList tabs;
        // The loop runs over hidden tabs too, as they keep their index and still count.
        // isTabVisible tells the tab's own state, so this also works on a form that was never
        // shown.
        for (int i = 0; i < PageControlMain()->count(); ++i)
            if (PageControlMain()->isTabVisible(i)) tabs << PageControlMain()->tabText(i);
        return tabs;
    }
    QList<QWidget*> Pages;
};

TEST(OptionsDialogPages, MakeVisibleWithAndWithoutResettingTheOthers) {
    TThreePages form;
    form.SetWantTree(true);
    EXPECT_EQ(form.Tree(), QStringList({"A", "B", "C"}));
    // The arguments after the pages are reset and visible. With reset the pages not named get the
    // opposite state: naming A as visible turns ABC into A.
    form.PageList().MakeVisible({form.Pages[0]}, true, true);
    EXPECT_EQ(form.Tree(), QStringList({"A"}));
    form.PageList().MakeVisibleBut({form.Pages[0]}, true);
    // Without reset only the named page changes. B and C stay offered from the call before, and A
    // alone is taken away.
    form.PageList().MakeVisible({form.Pages[0]}, false, false);
    EXPECT_EQ(form.Tree(), QStringList({"B", "C"}));
    // Without the tree the tabs follow the same visibility.
    form.SetWantTree(false);
    EXPECT_TRUE(form.Tree().isEmpty());
    EXPECT_EQ(form.Tabs(), QStringList({"B", "C"}));
    // A page that is no longer offered must not stay the current one, or its content would show
    // without a tab of its own.
    EXPECT_NE(form.PageControlMain()->currentWidget(), form.Pages[0]);
}

TEST(OptionsDialogPages, HidingTheShownPageFocusesTheFirstNode) {
    TThreePages form;
    form.SetWantTree(true);
    // The tree drives the page control: making B's node current brings up B, which the next call
    // then hides while it is shown.
    form.TreeViewMain()->setCurrentItem(form.TreeViewMain()->topLevelItem(1));
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.Pages[1]);
    form.PageList().MakeVisible(form.Pages[1], false);
    EXPECT_EQ(form.Tree(), QStringList({"A", "C"}));
    // The choice falls back to the first node, A, and not to C, which has moved into B's place.
    EXPECT_EQ(form.TreeViewMain()->currentItem(), form.TreeViewMain()->topLevelItem(0));
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.Pages[0]);
}

TEST(OptionsDialogPages, ANewListKeepsTheVisibilityOfThePages) {
    TThreePages form;
    form.PageList().MakeVisible(2, false);
    // Built from the page control alone, with no link to the form's own list. The hidden state of
    // page 2 can only arrive by way of the pages themselves.
    TOptionsDlgPageList fresh(form.PageControlMain());
    ASSERT_EQ(fresh.Count(), 3);
    EXPECT_TRUE(fresh.Visible(0));
    EXPECT_TRUE(fresh.Visible(1));
    EXPECT_FALSE(fresh.Visible(2));
    EXPECT_EQ(fresh.IndexOf(form.Pages[2]), 2);
}

} // namespace

namespace {

// Three pages on a bare page control, all offered.
struct TBarePages {
    TBarePages() {
        for (const char* name : {"A", "B", "C"}) {
            auto* page = new QWidget;
            page->setObjectName(QLatin1String(name));
            // The list reads this mark when it takes up a page: 1 means offered, while 0 or no
            // mark means not offered. It has to be set before a list is built on the control.
            page->setProperty("Tag", 1);
            Control.addTab(page, QLatin1String(name));
            Pages << page;
        }
    }
    // Joins the names of the offered pages, so A and C give "AC". Entry i is compared with
    // Pages[i], so the list must be in the order of the tabs. After Delete and Add it is not,
    // until RefreshList builds it anew.
    QString Offered(const TOptionsDlgPageList& List) const {
        QString offered;
        for (int i = 0; i < List.Count(); ++i) {
            const bool tag = Pages[i]->property("Tag").toInt() == 1;
            // The page's mark always tells the same as the entry.
            EXPECT_EQ(tag, List.Visible(i)) << i;
            if (List.Visible(i)) offered += Pages[i]->objectName();
        }
        return offered;
    }
    QTabWidget Control;
    // Only pointers: addTab makes the pages children of the tab widget, which deletes them.
    QList<QWidget*> Pages;
};

TEST(OptionsDialogPages, EveryFormOfMakeVisibleNotifiesOnceAtTheEnd) {
    // Each case starts from the pages' offered state in Before.
    struct TCase {
        const char* Name;
        // Read letter by letter: "AC" offers A and C and hides B, and an empty text hides all
        // three.
        QString Before;
        std::function<void(TOptionsDlgPageList&, const QList<QWidget*>&)> Change;
        QString After;
    } cases[] = {
        {"A, reset all, visible", "ABC",
         [](TOptionsDlgPageList& l, const QList<QWidget*>& p) {
             l.MakeVisible({p[0]}, true, true);
         },
         "A"},
        {"A, reset all, hidden", "A",
         [](TOptionsDlgPageList& l, const QList<QWidget*>& p) {
             l.MakeVisible({p[0]}, true, false);
         },
         "BC"},
        {"A, alone, hidden", "ABC",
         [](TOptionsDlgPageList& l, const QList<QWidget*>& p) {
             l.MakeVisible({p[0]}, false, false);
         },
         "BC"},
        {"A and C, alone, visible", "B",
         [](TOptionsDlgPageList& l, const QList<QWidget*>& p) {
             l.MakeVisible({p[0], p[2]}, false, true);
         },
         "ABC"},
        {"all but none, visible", "",
         [](TOptionsDlgPageList& l, const QList<QWidget*>&) { l.MakeVisibleBut({}, true); }, "ABC"},
        {"all but B, hidden", "ABC",
         [](TOptionsDlgPageList& l, const QList<QWidget*>& p) { l.MakeVisibleBut({p[1]}, false); },
         "B"},
        {"index 2, hidden", "ABC",
         [](TOptionsDlgPageList& l, const QList<QWidget*>&) { l.MakeVisible(2, false); }, "AB"},
        {"page B, visible", "A",
         [](TOptionsDlgPageList& l, const QList<QWidget*>& p) { l.MakeVisible(p[1], true); }, "AB"},
        {"a page not listed", "AC",
         [](TOptionsDlgPageList& l, const QList<QWidget*>&) {
             // A widget without an entry changes no page, but the call still notifies, so this
             // case also expects a count of one.
             QWidget stranger;
             l.MakeVisible(&stranger, true);
         },
         "AC"},
    };
    for (const TCase& c : cases) {
        TBarePages pages;
        TOptionsDlgPageList list(&pages.Control);
        // The starting state is set through the list itself, one page at a time, and checked
        // before the case runs. A broken setup then stops the test instead of looking like a wrong
        // result.
        for (int i = 0; i < 3; ++i)
            list.MakeVisible(i, c.Before.contains(pages.Pages[i]->objectName()));
        ASSERT_EQ(pages.Offered(list), c.Before) << c.Name;
        int notified = 0;
        // Connected only now, so that the three calls of the setup are not counted.
        list.OnVisibleChange = [&](QObject*) { ++notified; };
        c.Change(list, pages.Pages);
        EXPECT_EQ(pages.Offered(list), c.After) << c.Name;
        // One call, one notice, however many pages it changes: "all but none" turns on three pages
        // and still counts one.
        EXPECT_EQ(notified, 1) << c.Name;
    }
}

TEST(OptionsDialogPages, EntriesCopyAddDeleteAndWriteBackTheirState) {
    TBarePages pages;
    // The marks are changed before the list is built, because the list takes its first state from
    // them.
    pages.Pages[1]->setProperty("Tag", 0);
    // A page without a mark is not offered.
    pages.Pages[2]->setProperty("Tag", QVariant());
    TOptionsDlgPageList list(&pages.Control);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.PageControl(), &pages.Control);
    EXPECT_TRUE(list.Items(0)->Visible());
    EXPECT_FALSE(list.Items(1)->Visible());
    EXPECT_FALSE(list.Items(2)->Visible());
    EXPECT_EQ(list.Items(0)->List(), &list);
    // An index outside the list, at either end, gives null and no failure, so callers have to
    // check the result.
    EXPECT_EQ(list.Items(3), nullptr);
    EXPECT_EQ(list.Items(-1), nullptr);
    EXPECT_EQ(list.IndexOf(list.Items(2)), 2);
    QWidget stranger;
    EXPECT_EQ(list.IndexOf(&stranger), -1);
    // IndexOf takes a page or an entry, and a bare nullptr would fit both. The cast picks the form
    // for entries.
    EXPECT_EQ(list.IndexOf(static_cast<const TOptionsDlgPage*>(nullptr)), -1);

    TOptionsDlgPage copy;
    // Assign takes over the page and its visibility but not the list the source belongs to, so the
    // copy has no position there.
    copy.Assign(*list.Items(0));
    EXPECT_EQ(copy.Page(), pages.Pages[0]);
    EXPECT_TRUE(copy.Visible());
    EXPECT_EQ(copy.List(), nullptr) << "a copy stays out of the list";
    EXPECT_EQ(list.IndexOf(&copy), -1);

    // An entry changed on its own reaches the page with RefreshPageControl.
    list.Items(2)->SetVisible(true);
    // SetVisible on an entry changes the entry alone. The page still has no mark until
    // RefreshPageControl writes the state back.
    EXPECT_FALSE(pages.Pages[2]->property("Tag").isValid());
    list.RefreshPageControl();
    EXPECT_EQ(pages.Offered(list), QStringLiteral("AC"));

    list.Delete(0);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(pages.Pages[0]), -1);
    // Later entries move up after a delete: C goes from index 2 to 1.
    EXPECT_EQ(list.IndexOf(pages.Pages[2]), 1);
    // Deleting an index that is not there is ignored.
    list.Delete(5);
    EXPECT_EQ(list.Count(), 2);
    // A page taken up again goes to the end, whatever its tab position. The list is now B, C, A,
    // and Add returns the new index 2.
    EXPECT_EQ(list.Add(pages.Pages[0]), 2);
    EXPECT_TRUE(list.Visible(2));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Asking an empty list for a page's visibility answers false.
    EXPECT_FALSE(list.Visible(0));
    // Clear left the pages' marks alone, so the rebuilt list finds A and C offered and B hidden, C
    // by the mark RefreshPageControl wrote earlier. The entries are back in tab order as well.
    list.RefreshList();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(pages.Offered(list), QStringLiteral("AC"));

    pages.Control.setCurrentIndex(2);
    // With A hidden now and B not offered, the first offered page is C at index 2. Going to index
    // 0 blindly would show.
    list.MakeVisible(0, false);
    list.ActivateFirstPage();
    EXPECT_EQ(pages.Control.currentIndex(), 2) << "C is the first page offered";
}

TEST(OptionsDialogPages, TheTreeListsOfferedPagesWithTheirIndexAndTakesTheTabs) {
    TThreePages form;
    form.PageList().MakeVisible(form.Pages[1], false);
    form.SetWantTree(true);
    // isHidden and not isVisible, because the form is never shown here: isVisible would be false
    // for every child of it, whatever the form had set.
    EXPECT_FALSE(form.PanelTree()->isHidden());
    EXPECT_TRUE(form.PageControlMain()->tabBar()->isHidden()) << "no tab is shown";
    ASSERT_EQ(form.TreeViewMain()->topLevelItemCount(), 2);
    EXPECT_EQ(form.TreeViewMain()->topLevelItem(0)->text(0), QStringLiteral("A"));
    EXPECT_EQ(form.TreeViewMain()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), 0);
    EXPECT_EQ(form.TreeViewMain()->topLevelItem(1)->text(0), QStringLiteral("C"));
    // The node carries the page's index in the page control, not its own row. C is the second
    // node, row 1, but page 2, since the hidden B still has its index.
    EXPECT_EQ(form.TreeViewMain()->topLevelItem(1)->data(0, Qt::UserRole).toInt(), 2);
    EXPECT_EQ(form.TreeViewMain()->topLevelItem(1)->childCount(), 0);
    EXPECT_TRUE(form.TreeViewMain()->isHeaderHidden());
    EXPECT_FALSE(form.TreeViewMain()->rootIsDecorated());

    form.SetWantTree(false);
    EXPECT_TRUE(form.PanelTree()->isHidden());
    EXPECT_FALSE(form.PageControlMain()->tabBar()->isHidden());
    EXPECT_EQ(form.Tabs(), QStringList({"A", "C"}));
    form.PageList().MakeVisible(form.Pages[1], true);
    // B comes back between A and C, as hiding a tab does not change its position.
    EXPECT_EQ(form.Tabs(), QStringList({"A", "B", "C"}));
}

TEST(OptionsDialogPages, TheFormGivesUpTheTreesWidthOnlyOnce) {
    TThreePages form;
    form.SetWantTree(true);
    form.resize(800, 500);
    ASSERT_EQ(form.width(), 800);
    const int tree = form.PanelTree()->width();
    // With a width of 0 the comparisons below would hold without showing anything.
    ASSERT_GT(tree, 0);
    form.SetWantTree(false);
    // The form shrinks by the width of the tree panel: a panel of 150 would leave 650.
    EXPECT_EQ(form.width(), 800 - tree);
    form.SetWantTree(false);
    EXPECT_EQ(form.width(), 800 - tree);
    form.SetWantTree(true);
    form.SetWantTree(false);
    // Another round of on and off ends at the same width, so repeated switching does not eat the
    // form away step by step.
    EXPECT_EQ(form.width(), 800 - tree);
    EXPECT_EQ(form.height(), 500);
}

TEST(OptionsDialogPages, AFormThatNeverHadTheTreeKeepsItsWidth) {
    TThreePages form;
    form.resize(700, 400);
    form.SetWantTree(false);
    EXPECT_EQ(form.width(), 700);
}

TEST(OptionsDialogPages, WithTheTreePagesChangeOnlyThroughIt) {
    TThreePages form;
    form.SetWantTree(true);
    form.show();
    ASSERT_TRUE(TestWait::Exposed(&form));
    // A focused node shows its page.
    form.TreeViewMain()->setCurrentItem(form.TreeViewMain()->topLevelItem(2));
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.Pages[2]);
    EXPECT_TRUE(form.Pages[2]->isVisible());
    // The keys of the hidden tabs do nothing.
    QTest::keyClick(form.PageControlMain(), Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(form.PageControlMain(), Qt::Key_PageUp, Qt::ControlModifier);
    // C is the last page, and Ctrl+Tab on a tab widget that takes it would wrap round to A.
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.Pages[2]);
    // A page shown by the program takes the tree along; a page the tree
    // does not offer stays hidden.
    form.PageControlMain()->setCurrentWidget(form.Pages[1]);
    // The other direction: a page change made on the control moves the current node, so both keep
    // naming the same page.
    EXPECT_EQ(form.TreeViewMain()->currentItem(), form.TreeViewMain()->topLevelItem(1));
    form.PageList().MakeVisible(form.Pages[2], false);
    // B was shown and is still offered, yet hiding C leads back to A: the change of visibility
    // puts the tree on its first node again.
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.Pages[0]);
    form.PageControlMain()->setCurrentWidget(form.Pages[2]);
    // The request for C is undone and the control returns to A, the page of the current node.
    // Otherwise the tree would name one page while another is shown.
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.Pages[0]);
    EXPECT_EQ(form.TreeViewMain()->currentItem(), form.TreeViewMain()->topLevelItem(0));
    EXPECT_TRUE(form.Pages[0]->isVisible());

    // Without the tree the tabs take the keys again.
    form.SetWantTree(false);
    QTest::keyClick(form.PageControlMain(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.Pages[1]);
    EXPECT_TRUE(form.Pages[1]->isVisible());
}

// Shows the form and hands back the page shown then.
QWidget* ShownPage(TThreePages& Form) {
    Form.show();
    // EXPECT and not ASSERT, because ASSERT leaves with a plain return and this function has to
    // hand back a page.
    EXPECT_TRUE(TestWait::Exposed(&Form));
    QWidget* page = Form.PageControlMain()->currentWidget();
    // The start page is applied on showing, so the form is hidden again to make the next call a
    // new opening.
    Form.hide();
    return page;
}

TEST(OptionsDialogPages, TheStartPageIsShownThroughTheTreeWhenItIsOffered) {
    TThreePages form;
    form.SetWantTree(true);
    EXPECT_EQ(form.StartPage(), nullptr);
    form.SetStartPage(form.Pages[2]);
    EXPECT_EQ(form.StartPage(), form.Pages[2]);
    // Whatever was picked last, the window opens on the start page.
    form.TreeViewMain()->setCurrentItem(form.TreeViewMain()->topLevelItem(1));
    EXPECT_EQ(ShownPage(form), form.Pages[2]);
    EXPECT_EQ(form.TreeViewMain()->currentItem()->text(0), QStringLiteral("C"));
    // Hidden, it gives way to the first node.
    form.PageList().MakeVisible(form.Pages[2], false);
    // With C gone the second node is B. Choosing it first makes the step back to A on opening
    // noticeable.
    form.TreeViewMain()->setCurrentItem(form.TreeViewMain()->topLevelItem(1));
    EXPECT_EQ(ShownPage(form), form.Pages[0]);
    EXPECT_EQ(form.TreeViewMain()->currentItem(), form.TreeViewMain()->topLevelItem(0));
    // Without a start page the first node.
    form.SetStartPage(nullptr);
    form.TreeViewMain()->setCurrentItem(form.TreeViewMain()->topLevelItem(1));
    EXPECT_EQ(ShownPage(form), form.Pages[0]);
    // A widget that is no page is no start page.
    QWidget stranger;
    form.SetStartPage(&stranger);
    // The foreign widget is not kept, so callers get either a page of this form or null.
    EXPECT_EQ(form.StartPage(), nullptr);
}

TEST(OptionsDialogPages, WithoutTheTreeTheStartPageHasNoEffect) {
    TThreePages form;
    form.SetStartPage(form.Pages[2]);
    form.PageControlMain()->setCurrentWidget(form.Pages[1]);
    // The start page C was set but the form opens on B, the page chosen before showing: only the
    // tree brings the start page up.
    EXPECT_EQ(ShownPage(form), form.Pages[1]);
}

TEST(OptionsDialogPages, OkRunsOkProcessThenOnOkAndCloses) {
    struct TRecording : TThreePages {
        // A pointer, because a local class cannot use the variables of the function around it. It
        // must be set before OK is clicked, as OkProcess writes through it unchecked.
        QStringList* Calls = nullptr;
        void OkProcess() override { *Calls << QStringLiteral("OkProcess"); }
    } form;
    QStringList calls;
    form.Calls = &calls;
    form.OnOk = [&](QObject* Sender) {
        // The sender is the form, not the button that was clicked.
        EXPECT_EQ(Sender, &form);
        calls << QStringLiteral("OnOk");
    };
    form.show();
    form.ButtonOK()->click();
    EXPECT_EQ(calls, QStringList({"OkProcess", "OnOk"}));
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_FALSE(form.isVisible());
    // Emptied so that Cancel can be seen to run neither OkProcess nor OnOk.
    calls.clear();
    form.show();
    form.ButtonCancel()->click();
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(form.result(), int(QDialog::Rejected));
    EXPECT_TRUE(form.ButtonOK()->isDefault());
}

// The help object with its requests recorded instead of shown.
class TRecordingHelp : public THtmlHelp {
public:
    int32_t HelpContext(uint32_t AContextId, bool, bool) override {
        Contexts.push_back(AContextId);
        return 1;
    }
    std::vector<uint32_t> Contexts;
};

TEST(OptionsDialogPages, HelpOpensTheFormsHelpContext) {
    TThreePages form;
    EXPECT_TRUE(form.ButtonHelp()->isHidden()) << "hidden unless a descendant shows it";
    EXPECT_EQ(form.HelpContext(), 1);
    // The click below needs the state without a help object, and the guard further down puts back
    // null and not an earlier value. Both hold only if the pointer is null at this point.
    ASSERT_EQ(UHtmlHelp::FQHtmlHelp, nullptr);
    form.ButtonHelp()->click(); // no help object: nothing happens
    TRecordingHelp help;
    UHtmlHelp::FQHtmlHelp = &help;
    // The help object lives on the stack. The guard is declared after it and so runs first, also
    // when the test is left early, and the global pointer never outlives its target.
    const auto restore = qScopeGuard([] { UHtmlHelp::FQHtmlHelp = nullptr; });
    form.ButtonHelp()->click();
    form.SetHelpContext(4711);
    form.ButtonHelp()->click();
    // Two entries for three clicks: the one without a help object left no trace, the next asked
    // for the default 1 and the last for the context set by then.
    EXPECT_EQ(help.Contexts, std::vector<uint32_t>({1, 4711}));
    // F1 finds the same context on any control of the form.
    EXPECT_EQ(THookHelpSystem::WidgetHelpContext(form.Pages[1]), 4711);
}

TEST(OptionsDialogPages, TheWindowOpensCentredAndStoresNoPlace) {
    TThreePages form;
    EXPECT_EQ(form.SavePos(), spNever);
    EXPECT_EQ(form.SaveSize(), ssNever);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    form.resize(400, 300);
    form.show();
    // The position is measured only once the window is on the display, since the frame added
    // around it counts in frameGeometry.
    ASSERT_TRUE(TestWait::Exposed(&form));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint offset = form.frameGeometry().center() - area.center();
    // The distances across and down are added: 15 and 20 make 35 and pass, 30 and 11 make 41 and
    // fail. The margin leaves room for rounding and for the window's placement.
    EXPECT_LE(offset.manhattanLength(), 40) << offset.x() << "," << offset.y();
}

TEST(OptionsDialogPages, PictureOfThreePagesWithTheTree) {
    TThreePages form;
    form.setWindowTitle(QStringLiteral("Optionen"));
    for (QWidget* page : form.Pages) {
        auto* layout = new QVBoxLayout(page);
        layout->addWidget(new QLabel(QStringLiteral("Seite ") + page->objectName(), page));
        layout->addWidget(new QLineEdit(page));
        layout->addStretch();
    }
    form.SetWantTree(true);
    form.resize(520, 320);
    form.show();
    ASSERT_TRUE(TestWait::Exposed(&form));
    // Checks only that the picture could be written. What it shows is for a person to look at.
    EXPECT_TRUE(form.grab().save(
        QDir(XvfbDisplay::ArtefactFolder()).filePath(QStringLiteral("FormOptionsDlg-tree.png"))));
}

} // namespace

} // namespace FOptionsDlgPagesTest
