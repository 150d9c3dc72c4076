// The options dialog base: which pages are offered, in the tree and as tabs,
// and that a page list built anew keeps what was hidden.
#include "core/print/FOptionsDlg.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QTreeWidget>

namespace {

struct TThreePages : TFormOptionsDlg {
    TThreePages() {
        for (const char* name : {"A", "B", "C"}) {
            auto* page = new QWidget;
            page->setObjectName(QLatin1String(name));
            AddPage(page, QLatin1String(name));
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
    form.PageList().MakeVisible({form.Pages[0]}, true, true);
    EXPECT_EQ(form.Tree(), QStringList({"A"}));
    form.PageList().MakeVisibleBut({form.Pages[0]}, true);
    form.PageList().MakeVisible({form.Pages[0]}, false, false);
    EXPECT_EQ(form.Tree(), QStringList({"B", "C"}));
    // Without the tree the tabs follow the same visibility.
    form.SetWantTree(false);
    EXPECT_TRUE(form.Tree().isEmpty());
    EXPECT_EQ(form.Tabs(), QStringList({"B", "C"}));
    EXPECT_NE(form.PageControlMain()->currentWidget(), form.Pages[0]);
}

TEST(OptionsDialogPages, HidingTheShownPageFocusesTheFirstNode) {
    TThreePages form;
    form.SetWantTree(true);
    form.TreeViewMain()->setCurrentItem(form.TreeViewMain()->topLevelItem(1));
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.Pages[1]);
    form.PageList().MakeVisible(form.Pages[1], false);
    EXPECT_EQ(form.Tree(), QStringList({"A", "C"}));
    EXPECT_EQ(form.TreeViewMain()->currentItem(), form.TreeViewMain()->topLevelItem(0));
    EXPECT_EQ(form.PageControlMain()->currentWidget(), form.Pages[0]);
}

TEST(OptionsDialogPages, ANewListKeepsTheVisibilityOfThePages) {
    TThreePages form;
    form.PageList().MakeVisible(2, false);
    TOptionsDlgPageList fresh(form.PageControlMain());
    ASSERT_EQ(fresh.Count(), 3);
    EXPECT_TRUE(fresh.Visible(0));
    EXPECT_TRUE(fresh.Visible(1));
    EXPECT_FALSE(fresh.Visible(2));
    EXPECT_EQ(fresh.IndexOf(form.Pages[2]), 2);
}

} // namespace
