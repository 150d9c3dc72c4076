/*
 * Tests how a module window moves the focus between controls and pages, and the page list behind
 * it. Small helpers build tab sheets with a scroll box and a main group box, the structure the
 * page list reads back from a tab widget or a navigation bar. The navigation fixtures own one
 * form: a test adds its controls, shows the form, focuses a start control and calls Navigate,
 * whose result is the control reached or null. The page fixture adds three pages with the middle
 * one hidden. It registers the tab widget as the main navigation page control before showing the
 * form. The page list tests need no such form and work on plain widgets.
 */
#include "core/windows/FFluvon.h"
#include "core/windows/UFQMainFormPageList.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/framework/CompCalcLinkMessages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <gtest/gtest.h>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace FFluvonNavigationTest {

namespace {

// A page as module windows build them: sheet, scroll box, main group box.
struct TTestPage {
    // Belongs to the tab widget once addTab has taken it. Box stays null for a page built without
    // a scroll box, so such a page offers nothing but its sheet.
    QWidget* Sheet = nullptr;
    TAutoAlignGroupBox* Box = nullptr;
};

// The content is 800 pixels high inside a scroll box of 300, so a control placed at 700 is out of
// view until something scrolls to it. Without a scroll box the page has no main group box either,
// which the page list reports as null.
TTestPage AddPage(QTabWidget* Pages, const QString& Name, bool WithScrollBox = true) {
    TTestPage page;
    page.Sheet = new QWidget;
    page.Sheet->setObjectName(Name);
    Pages->addTab(page.Sheet, Name);
    if (!WithScrollBox) return page;
    auto* scroll = new QScrollArea(page.Sheet);
    auto* content = new QWidget;
    content->resize(400, 800);
    // The scroll area takes over the content and puts it under its viewport. From the main box the
    // way up is therefore content, viewport, scroll area, which the scrolling test walks with
    // three parentWidget calls.
    scroll->setWidget(content);
    scroll->resize(400, 300);
    page.Box = new TAutoAlignGroupBox(content);
    page.Box->setObjectName(Name + QStringLiteral("Box"));
    page.Box->setGeometry(0, 0, 400, 800);
    return page;
}

// Top counts from the parent, so an edit inside a nested box is placed relative to that box and
// not to the page.
QLineEdit* Edit(QWidget* Parent, const QString& Name, int Top) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(Name);
    e->setGeometry(5, Top, 150, 20);
    return e;
}

TAutoAlignGroupBox* NestedBox(QWidget* Parent, const QString& Name, int Top) {
    auto* box = new TAutoAlignGroupBox(Parent);
    box->setObjectName(Name);
    box->setGeometry(5, Top, 380, 100);
    return box;
}

// The groups of a navigation bar in an order of their own.
struct TFakeNavBar : QObject, IFQNavBarGroups {
    // Sheet and visible flag of each group. The accessors index the list directly, so callers must
    // stay between 0 and GroupCount() - 1. As the bar is a QObject too, it can show up as the
    // sender of a change.
    QList<QPair<QWidget*, bool>> Groups;
    int32_t GroupCount() const override { return static_cast<int32_t>(Groups.size()); }
    bool GroupVisible(int32_t Index) const override { return Groups[Index].second; }
    QWidget* GroupTabSheet(int32_t Index) const override { return Groups[Index].first; }
};

// An edit that opens a list below itself, as the text edit of a switch does.
class TFakeDropDownEdit : public QLineEdit, public IFQDropDownControl {
public:
    using QLineEdit::QLineEdit;
    bool CanDropDown() const override { return true; }
    bool DroppedDown() const override { return Open; }
    void DropDown() override {
        // Open stays set until a test clears it by hand, while Opened keeps the total, so a
        // second, unwanted opening would show in the count.
        Open = true;
        ++Opened;
    }
    bool ValueChanged() const override { return false; }
    bool Open = false;
    int Opened = 0;
};

// A shown, active window; navigation starts at the focused control.
class NavigationWindow : public ::testing::Test {
protected:
    void SetUp() override { form.resize(500, 400); }
    // Call this after the controls are added: a child created in a window that is already shown
    // stays hidden until it is shown itself, and would then not count as a target.
    void Show() {
        form.show();
        QApplication::setActiveWindow(&form);
    }
    void Focus(QWidget* W) {
        W->setFocus(Qt::OtherFocusReason);
        // Asks the form for its focus widget instead of the application, so the check depends on
        // this window alone. A failed ASSERT in a helper leaves the helper, not the test that
        // called it.
        ASSERT_EQ(form.focusWidget(), W);
    }
    QString Focused() const {
        return form.focusWidget() ? form.focusWidget()->objectName() : QString();
    }

    TFormFluvon form;
};

} // namespace

// ---- Page list ----

TEST(ModuleWindowPageList, PagesFollowThePageControlOrTheNavigationBar) {
    QWidget window;
    auto* pages = new QTabWidget(&window);
    TTestPage a = AddPage(pages, QStringLiteral("A"));
    TTestPage b = AddPage(pages, QStringLiteral("B"), false);
    TTestPage c = AddPage(pages, QStringLiteral("C"));
    TAutoAlignGroupBox* outer = NestedBox(a.Box, QStringLiteral("Outer"), 10);
    TAutoAlignGroupBox* inner = NestedBox(outer, QStringLiteral("Inner"), 20);
    TAutoAlignGroupBox* second = NestedBox(a.Box, QStringLiteral("Second"), 200);
    QLineEdit* deep = Edit(inner, QStringLiteral("Deep"), 30);

    TFQMainFormPageList list;
    QList<QObject*> changes;
    // Records the sender of each change, which tells whether the list was filled from the page
    // control or from a bar.
    list.OnChange = [&](QObject* Sender) { changes << Sender; };
    // With neither a control nor a bar there is nothing to find pages in: Refresh returns false
    // and the list stays empty.
    EXPECT_FALSE(list.Refresh(nullptr, nullptr));
    EXPECT_EQ(list.GetCount(), 0);
    // Found from a control inside the page control too.
    ASSERT_TRUE(list.Refresh(deep, nullptr));
    EXPECT_EQ(list.PageControl(), pages);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(changes, QList<QObject*>{pages});
    const TFQMainFormPage* first = list.GetPage(0);
    EXPECT_EQ(first->TabSheet(), a.Sheet);
    EXPECT_EQ(first->MainAAGB(), a.Box);
    ASSERT_EQ(first->GetCount(), 3) << "nested boxes, depth first, the main box not among them";
    EXPECT_EQ(first->GetAAGB(0), outer);
    EXPECT_EQ(first->GetAAGB(1), inner);
    EXPECT_EQ(first->GetAAGB(2), second);
    EXPECT_EQ(list.GetPage(1)->ScrollBox(), nullptr);
    EXPECT_EQ(list.GetPage(1)->MainAAGB(), nullptr);
    EXPECT_FALSE(list.GetPage(1)->GetPageVisible());
    // IndexOf takes a control at any depth: Deep sits in Inner, Outer and the main box of A, which
    // gives 0. The window holds the page control but lies on no page, which gives -1.
    EXPECT_EQ(list.IndexOf(deep), 0);
    EXPECT_EQ(list.IndexOf(b.Sheet), 1);
    EXPECT_EQ(list.IndexOf(c.Box), 2);
    EXPECT_EQ(list.IndexOf(&window), -1);
    EXPECT_EQ(list.GetPage(3), nullptr);

    TFakeNavBar bar;
    // The bar runs C, B, A against the tab order A, B, C. With roVisibleOnly the hidden B drops
    // out and C, A remain, so the order comes from the bar.
    bar.Groups = {{c.Sheet, true}, {b.Sheet, false}, {a.Sheet, true}};
    changes.clear();
    ASSERT_TRUE(list.Refresh(pages, &bar, {roVisibleOnly}));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetPage(0)->TabSheet(), c.Sheet);
    EXPECT_EQ(list.GetPage(1)->TabSheet(), a.Sheet);
    EXPECT_EQ(changes.size(), 3) << "once per group, taken or not";
    EXPECT_EQ(changes[0], &bar);
    list.Refresh(pages, &bar);
    EXPECT_EQ(list.GetCount(), 3);

    // Hiding a page hides its main box.
    list.Refresh(pages, nullptr);
    // The refresh without a bar restored the tab order, so index 2 is page C again; under the bar
    // C stood at 0.
    list.GetPage(2)->SetPageVisible(false);
    EXPECT_TRUE(c.Box->Invisible());
    EXPECT_FALSE(list.GetPageVisible(c.Box));
    list.GetPage(2)->SetPageVisible(true);
    EXPECT_TRUE(list.GetPageVisible(c.Box));
}

TEST(ModuleWindowPageList, DefaultAlignAlignsTheMainBoxOfEveryPageAndAsksBeforeAPageChange) {
    QWidget window;
    auto* pages = new QTabWidget(&window);
    TTestPage a = AddPage(pages, QStringLiteral("A"));
    // This page has no main box, so the alignment has to pass over a null between A and C.
    AddPage(pages, QStringLiteral("B"), false);
    TTestPage c = AddPage(pages, QStringLiteral("C"));
    int alignsA = 0, alignsC = 0;
    a.Box->OnAfterAlign = [&](QObject*) { ++alignsA; };
    c.Box->OnAfterAlign = [&](QObject*) { ++alignsC; };
    TFQMainFormPageList list;
    list.Refresh(pages, nullptr);
    list.DefaultAlignAAGBs();
    EXPECT_EQ(alignsA, 1);
    EXPECT_EQ(alignsC, 1);
    list.BeginUpdateAAGBs();
    list.DefaultAlignAAGBs();
    EXPECT_EQ(alignsA, 1) << "an update bracket defers the alignment";
    // Closing the bracket makes up for the one deferred call, which takes the count from 1 to 2.
    list.EndUpdateAAGBs();
    EXPECT_EQ(alignsA, 2);

    EXPECT_TRUE(list.WantChangePage(jaReturn, 0, 2)) << "without a handler";
    // Refuses Return from page 0 and lets the rest through, so the same pages 0 and 2 give false
    // for Return and true for Tab.
    list.OnWantChangePage = [](TEJumpAction Action, int32_t Source, int32_t) {
        return !(Action == jaReturn && Source == 0);
    };
    EXPECT_FALSE(list.WantChangePage(jaReturn, 0, 2));
    EXPECT_TRUE(list.WantChangePage(jaTab, 0, 2));
}

// ---- Navigation over a form without pages ----

TEST_F(NavigationWindow, TabWrapsOverTheFormAndSkipsWhatCannotTakeInput) {
    QLineEdit* first = Edit(&form, QStringLiteral("First"), 10);
    auto* label = new QLabel(QStringLiteral("Beschriftung"), &form);
    // A label takes no focus by default. With this policy Qt would accept it as a target, so its
    // being skipped has to come from Navigate itself.
    label->setFocusPolicy(Qt::StrongFocus);
    QLineEdit* disabled = Edit(&form, QStringLiteral("Disabled"), 40);
    disabled->setEnabled(false);
    QLineEdit* hidden = Edit(&form, QStringLiteral("Hidden"), 70);
    hidden->hide();
    // The button is given no geometry and sits at the top left, yet it is expected after First.
    // The order checked here is thus the order of creation, not of position.
    auto* button = new QPushButton(QStringLiteral("OK"), &form);
    button->setObjectName(QStringLiteral("Button"));
    QLineEdit* last = Edit(&form, QStringLiteral("Last"), 100);
    Show();

    Focus(first);
    EXPECT_EQ(form.Navigate(jaTab, true), button) << "Tab takes buttons";
    EXPECT_EQ(form.Navigate(jaTab, true), last);
    EXPECT_EQ(form.Navigate(jaTab, true), first) << "from the last control to the first";
    EXPECT_EQ(form.Navigate(jaTab, false), last);
    Focus(first);
    EXPECT_EQ(form.Navigate(jaReturn, true), last) << "Return passes buttons";
    EXPECT_EQ(Focused(), QStringLiteral("Last"));

    // Nothing else to go to: the focus stays.
    last->setEnabled(false);
    button->setEnabled(false);
    Focus(first);
    EXPECT_EQ(form.Navigate(jaTab, true), nullptr);
    EXPECT_EQ(form.focusWidget(), first);
}

TEST_F(NavigationWindow, TabEntersThePagesBehindButNotAPageWhoseTabIsHidden) {
    auto* pages = new QTabWidget(&form);
    pages->resize(450, 300);
    QLineEdit* a = Edit(AddPage(pages, QStringLiteral("A"), false).Sheet, QStringLiteral("A"), 10);
    QWidget* hiddenSheet = AddPage(pages, QStringLiteral("B"), false).Sheet;
    Edit(hiddenSheet, QStringLiteral("B"), 10);
    QLineEdit* c = Edit(AddPage(pages, QStringLiteral("C"), false).Sheet, QStringLiteral("C"), 10);
    // A hidden tab keeps its place in the tab widget, so C stays at index 2, which the check of
    // the current page relies on.
    pages->setTabVisible(1, false);
    QLineEdit* after = Edit(&form, QStringLiteral("After"), 320);
    Show();
    Focus(a);
    EXPECT_EQ(form.Navigate(jaTab, true), c);
    EXPECT_EQ(pages->currentIndex(), 2) << "the page of the target is selected";
    EXPECT_EQ(form.Navigate(jaTab, true), after);
    EXPECT_EQ(form.Navigate(jaTab, false), c);
    EXPECT_EQ(form.Navigate(jaTab, false), a) << "backwards past the hidden page";
    EXPECT_EQ(pages->currentIndex(), 0);
    pages->setTabVisible(1, true);
    EXPECT_EQ(Focused(), QStringLiteral("A"));
    EXPECT_EQ(form.Navigate(jaTab, true)->objectName(), QStringLiteral("B"));
}

TEST_F(NavigationWindow, ReturnOpensAnEmptyDropDownControlFirst) {
    auto* list = new TFakeDropDownEdit(&form);
    list->setObjectName(QStringLiteral("List"));
    QLineEdit* next = Edit(&form, QStringLiteral("Next"), 40);
    Show();
    Focus(list);
    // Null also comes back when the key was used up by opening the list, so the caller can't read
    // it as "nothing happened". The third argument is what permits the opening.
    EXPECT_EQ(form.Navigate(jaReturn, true, true), nullptr);
    EXPECT_EQ(list->Opened, 1);
    EXPECT_EQ(form.focusWidget(), list) << "the list opens instead of moving on";
    EXPECT_EQ(form.Navigate(jaReturn, true, true), next) << "the open list lets Return move on";
    EXPECT_EQ(list->Opened, 1);

    // Closes the list again, so that only the missing flag can explain why Return moves on in the
    // next call.
    list->Open = false;
    Focus(list);
    EXPECT_EQ(form.Navigate(jaReturn, true, false), next) << "without the flag no list opens";
    list->setText(QStringLiteral("Wert"));
    Focus(list);
    EXPECT_EQ(form.Navigate(jaReturn, true, true), next) << "a control with text moves on";
    EXPECT_EQ(list->Opened, 1);
}

// ---- Navigation by item state ----

TEST_F(NavigationWindow, ReturnTakesInputFieldsAndShiftReturnTheMissingOrEmptyOnes) {
    TControlsTestBinding binding;
    // Works on the concrete control type, because SetCalcSource is called on it directly and the
    // same pointer type is handed back.
    auto bound = [&](auto* Control, const QString& Item, const QString& Name, int Top) {
        Control->setObjectName(Name);
        Control->setGeometry(5, Top, 150, 20);
        Control->SetCalcSource(&binding.source);
        ItemControls::SetItemOfControl(Control, Item);
        return Control;
    };
    QLineEdit* start = Edit(&form, QStringLiteral("Start"), 10);
    auto* locked =
        bound(new TCalcCheckBox(&form), QStringLiteral("Heating"), QStringLiteral("Locked"), 40);
    auto* remark =
        bound(new TFQCalcEdit(&form), QStringLiteral("Remark"), QStringLiteral("Remark"), 70);
    auto* pressure =
        bound(new TCalcNumEdit(&form), QStringLiteral("Pressure"), QStringLiteral("Pressure"), 100);
    binding.Main()->Heating()->SetReadOnly(true);
    // A calculation reports the pressure missing.
    binding.document.Calculate();
    ASSERT_TRUE(binding.Main()->Pressure()->GetTroubleMaker());
    Show();

    Focus(start);
    EXPECT_EQ(form.Navigate(jaReturn, true), remark) << "a read-only field is passed";
    EXPECT_FALSE(binding.Main()->Heating()->GetCanModify()) << locked->objectName().toStdString();
    Focus(start);
    // Remark is nearer and empty, but Pressure is reported missing, and a missing value goes
    // before an empty one.
    EXPECT_EQ(form.Navigate(jaNextImportant, true), pressure) << "the missing value first";

    // Takes the mark off by hand, so no missing value is left. The search then wraps from Pressure
    // past Start, which is empty too but has no item, and past the read-only Heating to Remark.
    binding.Main()->Pressure()->SetXTroublemaker(0);
    ASSERT_FALSE(binding.Main()->Pressure()->GetTroubleMaker());
    Focus(pressure);
    EXPECT_EQ(form.Navigate(jaNextImportant, true), remark)
        << "without a missing value the next empty one";
}

// ---- Navigation over pages ----

namespace {

// Three pages A, B, C; the main box of B is hidden.
class NavigationPages : public NavigationWindow {
protected:
    void SetUp() override {
        NavigationWindow::SetUp();
        pages = new QTabWidget(&form);
        pages->resize(450, 350);
        a = AddPage(pages, QStringLiteral("A"));
        b = AddPage(pages, QStringLiteral("B"));
        c = AddPage(pages, QStringLiteral("C"));
        groupA = NestedBox(a.Box, QStringLiteral("GroupA"), 10);
        groupA->SetCaption(QStringLiteral("Gruppe A"));
        a1 = Edit(groupA, QStringLiteral("A1"), 25);
        a2 = Edit(groupA, QStringLiteral("A2"), 50);
        groupA2 = NestedBox(a.Box, QStringLiteral("GroupA2"), 150);
        groupA2->SetCaption(QStringLiteral("Gruppe A2"));
        a3 = Edit(groupA2, QStringLiteral("A3"), 25);
        b1 = Edit(b.Box, QStringLiteral("B1"), 10);
        c1 = Edit(c.Box, QStringLiteral("C1"), 10);
        c2 = Edit(c.Box, QStringLiteral("C2"), 40);
        // Hides page B through its main box while its tab stays in place, so C keeps index 2.
        b.Box->SetInvisible(true);
        form.SetMainNavigationPageControl(pages);
        Show();
    }

    QTabWidget* pages = nullptr;
    TTestPage a, b, c;
    TAutoAlignGroupBox *groupA = nullptr, *groupA2 = nullptr;
    QLineEdit *a1 = nullptr, *a2 = nullptr, *a3 = nullptr, *b1 = nullptr, *c1 = nullptr,
              *c2 = nullptr;
};

} // namespace

TEST_F(NavigationPages, ReturnOnTheLastFieldCyclesToTheFirstVisiblePage) {
    pages->setCurrentIndex(2);
    Focus(c2);
    EXPECT_EQ(form.Navigate(jaReturn, true), a1);
    EXPECT_EQ(pages->currentIndex(), 0) << "the page of the target is selected";
    EXPECT_EQ(form.Navigate(jaReturn, false), c2) << "backwards past the hidden page";
    // Without cycling the last field of the last page has no successor and the focus stays. The
    // step from A to C is still taken, as it is a move onward and not a wrap.
    form.SetCycleNavigation(false);
    EXPECT_EQ(form.Navigate(jaReturn, true), nullptr);
    EXPECT_EQ(form.focusWidget(), c2);
    Focus(a3);
    EXPECT_EQ(form.Navigate(jaReturn, true), c1) << "across pages without cycling";
}

TEST_F(NavigationPages, PageAndGroupJumpsLandOnTheFirstControl) {
    Focus(a2);
    EXPECT_EQ(form.Navigate(jaNextPage, true), c1) << "the hidden page B is skipped";
    Focus(c2);
    // Going back a page lands on A1, not on A3, the last field there: a page jump aims at the
    // start of the page in both directions.
    EXPECT_EQ(form.Navigate(jaNextPage, false), a1) << "the first control of the page before";
    Focus(a1);
    // A2 is the next field but lies in the same group as A1, so the jump passes it and stops at
    // the first field of the second group.
    EXPECT_EQ(form.Navigate(jaNextGroup, true), a3) << "out of the group with a head line";
}

TEST_F(NavigationPages, ARefusedPageChangeKeepsTheFocus) {
    std::vector<std::pair<int32_t, int32_t>> asked;
    // Refuses each change it is asked about and notes the two page indexes, so the test sees both
    // the refusal and how often the question came.
    form.PageList()->OnWantChangePage = [&](TEJumpAction, int32_t Source, int32_t Dest) {
        asked.emplace_back(Source, Dest);
        return false;
    };
    Focus(a3);
    // A3 is the last field of page A, so Tab aims at C1. The hidden B is not offered first: there
    // is one question, from 0 to 2.
    EXPECT_EQ(form.Navigate(jaTab, true), nullptr);
    EXPECT_EQ(form.focusWidget(), a3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(0, 2)) << "indexes into the page list";
    Focus(a1);
    EXPECT_EQ(form.Navigate(jaTab, true), a2) << "within the page nothing is asked";
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(NavigationWindow, TheReachedControlIsScrolledIntoViewWithItsMargins) {
    auto* pages = new QTabWidget(&form);
    pages->resize(450, 350);
    TTestPage page = AddPage(pages, QStringLiteral("A"));
    QLineEdit* top = Edit(page.Box, QStringLiteral("Top"), 10);
    QLineEdit* far = Edit(page.Box, QStringLiteral("Far"), 700);
    form.SetMainNavigationPageControl(pages);
    Show();
    auto* scroll =
        qobject_cast<QScrollArea*>(page.Box->parentWidget()->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    Focus(top);
    EXPECT_EQ(form.Navigate(jaTab, true), far);
    // The visible part in content coordinates: the scroll value is its top edge. The main box
    // starts at 0, 0 of the content, so positions inside the box can be compared with it directly.
    const QRect inView(QPoint(0, scroll->verticalScrollBar()->value()), scroll->viewport()->size());
    // Far reaches from 700 to 720, so with its margins the strip from 695 to 750 has to be inside
    // the view.
    EXPECT_TRUE(inView.contains(QRect(far->pos(), far->size()).adjusted(0, -5, 0, 30)))
        << "the field and 30 pixels below it are in view";
    EXPECT_EQ(form.Navigate(jaTab, true), top);
    // Top lies at 10, which makes the expected value 5. Scrolling back to 0 would show the field
    // as well but would fail here.
    EXPECT_EQ(scroll->verticalScrollBar()->value(), top->y() - 5)
        << "the field and 5 pixels above it come into view, no more";
}

} // namespace FFluvonNavigationTest
