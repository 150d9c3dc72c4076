/*
 * Checks a navigation bar that mirrors a page control, with one group per page and one entry per
 * group box that has a visible caption. The tests build pages with AddPage and Box, join bar and
 * page control from either side and read groups, links and items back, mostly after
 * RefreshStructure. Group boxes tell the bar about hiding, showing and focus through their top
 * box. Further tests send mouse and wheel events to the bar, run the structure check of the page
 * control, and type into a search combo whose text filters its list.
 */
#include "core/windows/YRKNavBar.h"

#include "base/forms/YRKComCtrls.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOptionViewItem>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace YRKNavBarTest {

namespace {

TAutoAlignGroupBox* Box(QWidget* Parent, const QString& Caption, int Top) {
    auto* box = new TAutoAlignGroupBox(Parent);
    // The name is Box plus the caption, or BoxX without one; the structure test looks for these
    // names in the reported problems.
    box->setObjectName(QStringLiteral("Box") + (Caption.isEmpty() ? QStringLiteral("X") : Caption));
    box->SetCaption(Caption);
    box->setGeometry(5, Top, 380, 100);
    return box;
}

// A page as module windows have them: sheet, scroll box, content and the top box.
struct TPage {
    // Plain pointers, as the tab widget owns the sheet, the sheet its scroll area and the scroll
    // area the content.
    QWidget* Sheet = nullptr;
    QScrollArea* Scroll = nullptr;
    QWidget* Content = nullptr;
};

TPage AddPage(QTabWidget& Pages, const QString& Name) {
    TPage page;
    page.Sheet = new QWidget;
    page.Sheet->setObjectName(QStringLiteral("Sheet") + Name);
    Pages.addTab(page.Sheet, Name);
    page.Scroll = new QScrollArea(page.Sheet);
    page.Scroll->setObjectName(QStringLiteral("Scroll") + Name);
    page.Content = new QWidget;
    // A scroll area does not resize its widget by default, so the content needs a size of its own.
    page.Content->resize(400, 900);
    page.Scroll->setWidget(page.Content);
    return page;
}

// The entries of a group by caption, in order.
QStringList Entries(const TYRKdxNavBar& /*Bar*/, const TNavBarGroup* Group) {
    // Goes by the links, not the items: a hidden box keeps its item but loses its link, and so
    // drops out of this list.
    QStringList captions;
    for (int i = 0; i < Group->LinkCount(); ++i)
        captions << Group->Link(i)->Item->Caption;
    return captions;
}

// Two pages: the first holds T1 > (A > B), (no caption > F), (hidden head line
// > H); the second only T2.
class NavBarPages : public ::testing::Test {
protected:
    void SetUp() override {
        TPage one = AddPage(pages, QStringLiteral("Eingabe"));
        t1 = Box(one.Content, QStringLiteral("T1"), 0);
        t1->setGeometry(0, 0, 400, 900);
        a = Box(t1, QStringLiteral("A"), 30);
        b = Box(a, QStringLiteral("B"), 30);
        TAutoAlignGroupBox* noCaption = Box(t1, QString(), 300);
        f = Box(noCaption, QStringLiteral("F"), 30);
        TAutoAlignGroupBox* noHead = Box(t1, QStringLiteral("G"), 600);
        // G does have a caption; it tests the other reason for getting no entry, a hidden head
        // line.
        noHead->HeadProps()->HeadLine()->SetVisible(false);
        Box(noHead, QStringLiteral("H"), 30);
        TPage two = AddPage(pages, QStringLiteral("Optionen"));
        t2 = Box(two.Content, QStringLiteral("T2"), 0);
        bar = std::make_unique<TYRKdxNavBar>();
        bar->SetPageControl(&pages);
        // Comes after the last box has been made, so that each test starts from the complete
        // structure.
        bar->RefreshStructure(nullptr, false);
    }

    TYRKcxPageControl pages;
    // Declared after pages and thus destroyed first, while the page control still exists.
    std::unique_ptr<TYRKdxNavBar> bar;
    TAutoAlignGroupBox* t1 = nullptr;
    TAutoAlignGroupBox* a = nullptr;
    TAutoAlignGroupBox* b = nullptr;
    TAutoAlignGroupBox* f = nullptr;
    TAutoAlignGroupBox* t2 = nullptr;
};

} // namespace

TEST_F(NavBarPages, OneGroupPerPageAndOneEntryPerBoxWithAHeadLine) {
    EXPECT_EQ(pages.NavBar(), bar.get());
    // Only the top box of each page is registered, in page order; nested boxes are reached through
    // it.
    EXPECT_EQ(bar->GroupBoxes(), (QList<TCustomAutoAlignGroupBox*>{t1, t2}));
    ASSERT_EQ(bar->GroupCount(), 2);
    EXPECT_EQ(bar->Group(0)->Caption, QStringLiteral("Eingabe"));
    EXPECT_EQ(bar->GroupTabSheet(1), pages.widget(1));
    EXPECT_TRUE(bar->Group(0)->Expanded) << "the active page's group";
    EXPECT_FALSE(bar->Group(1)->Expanded);
    // No entry for the box without caption nor for the one whose head line
    // is hidden, but for the boxes nested in them.
    EXPECT_EQ(Entries(*bar, bar->Group(0)), (QStringList{"T1", "A", "B", "F", "H"}));
    // B lies two boxes below the top one.
    EXPECT_EQ(bar->ItemOfGroupBox(b)->SmallImageIndex, 2);
    // From box to link and back must end at the same box.
    EXPECT_EQ(bar->BoxOfLink(bar->LinkOfGB(f)), f);
}

// A section that bears its page's caption, first or further down, has no
// entry: the page's own entry stands for it, and the tree names nothing twice.
TEST(NavBar, ASectionOfThePagesOwnCaptionHasNoEntry) {
    TYRKcxPageControl pages;
    TPage page = AddPage(pages, QStringLiteral("Ventil"));
    TAutoAlignGroupBox* top = Box(page.Content, QStringLiteral("Ventil"), 0);
    top->setGeometry(0, 0, 400, 900);
    Box(top, QStringLiteral("Konfiguration"), 30);
    Box(top, QStringLiteral("Ventil"), 300);
    Box(top, QStringLiteral("Anschluesse"), 600);
    TYRKdxNavBar bar;
    bar.SetPageControl(&pages);
    bar.RefreshStructure(nullptr, false);
    ASSERT_EQ(bar.GroupCount(), 1);
    // Ventil is both the top box and a nested one, and neither is listed. Leaving out the top box
    // must not take the boxes inside it along.
    EXPECT_EQ(Entries(bar, bar.Group(0)), (QStringList{"Konfiguration", "Anschluesse"}));
}

TEST_F(NavBarPages, AHiddenTopBoxHidesTheGroupAndAHiddenNestedBoxItsEntry) {
    // The page control is never shown here, so isVisible is false for all its boxes. The bar has
    // to go by whether a box itself was hidden.
    t2->hide();
    EXPECT_FALSE(bar->Group(1)->Visible);
    EXPECT_FALSE(bar->GroupVisible(1));
    EXPECT_TRUE(bar->GroupVisible(0));

    // Hiding refreshes the bar through the top box.
    b->hide();
    EXPECT_EQ(Entries(*bar, bar->Group(0)), (QStringList{"T1", "A", "F", "H"}));
    ASSERT_NE(bar->ItemOfGroupBox(b), nullptr) << "the item stays";
    EXPECT_EQ(bar->LinkOfGB(b), nullptr);
    b->show();
    EXPECT_EQ(Entries(*bar, bar->Group(0)), (QStringList{"T1", "A", "B", "F", "H"}));
    EXPECT_EQ(bar->ItemOfGroupBox(b)->SmallImageIndex, 2) << "its image index comes back";
    // T1, A, B, F, H and T2 make six: hiding and showing B must reuse its item and not add a
    // seventh.
    EXPECT_EQ(bar->ItemCount(), 6);
}

TEST_F(NavBarPages, TheSelectedEntrySurvivesARefreshAndFollowsTheFocus) {
    bar->SelectLink(bar->LinkOfGB(a));
    bar->RefreshStructure(nullptr, false);
    ASSERT_NE(bar->SelectedLink(), nullptr);
    // Compared by box, so the test does not rely on the link objects outliving a refresh.
    EXPECT_EQ(bar->BoxOfLink(bar->SelectedLink()), a);
    // A box tells its bars through the registered top box.
    f->InformNavBar(f);
    EXPECT_EQ(bar->BoxOfLink(bar->SelectedLink()), f);
}

TEST_F(NavBarPages, ClickingAnEntryShowsItsPageAndClickingAGroupExpandsIt) {
    QList<TNavBarGroup*> clicked;
    bar->OnGroupClick = [&](TNavBarGroup* G) { clicked << G; };
    bar->ItemClick(bar->ItemOfGroupBox(t2));
    EXPECT_EQ(pages.currentIndex(), 1);
    // Brings the expanded group in line with the page that ItemClick has just made active: group 1
    // opens and group 0 closes.
    bar->RefreshActiveGroup(nullptr);
    EXPECT_TRUE(bar->Group(1)->Expanded);
    EXPECT_FALSE(bar->Group(0)->Expanded);
    bar->GroupClick(bar->Group(0));
    EXPECT_TRUE(bar->Group(0)->Expanded);
    // Exactly one report: the ItemClick further up must not have called the handler.
    EXPECT_EQ(clicked, QList<TNavBarGroup*>{bar->Group(0)});
}

TEST_F(NavBarPages, ResetOrderGivesEveryGroupItsPagesIndex) {
    // Only the bar's order changes and the tabs stay put, so group 0 now belongs to page 1.
    // ResetOrder can therefore go by the tab indexes.
    bar->MoveGroup(bar->Group(0), 1);
    EXPECT_EQ(bar->GroupTabSheet(0), pages.widget(1));
    bar->ResetOrder();
    EXPECT_EQ(bar->GroupTabSheet(0), pages.widget(0));
    EXPECT_EQ(bar->GroupTabSheet(1), pages.widget(1));
}

TEST_F(NavBarPages, FreedBoxesAndPageControlLeaveTheBar) {
    // No call to the bar follows: the box has to sign off while it is being destroyed.
    delete t2;
    EXPECT_EQ(bar->GroupBoxes(), QList<TCustomAutoAlignGroupBox*>{t1});
    // The link is cut on every side: the bar loses its groups and boxes, t1 no longer knows the
    // bar, and neither does the page control.
    bar->SetPageControl(nullptr);
    EXPECT_EQ(bar->GroupCount(), 0);
    EXPECT_TRUE(bar->GroupBoxes().isEmpty());
    EXPECT_TRUE(t1->NavBars().isEmpty());
    EXPECT_EQ(pages.NavBar(), nullptr);
}

TEST(NavBar, AScrollBoxWithTwoTopBoxesRegistersBoth) {
    TYRKcxPageControl pages;
    TPage page = AddPage(pages, QStringLiteral("Zwei"));
    TAutoAlignGroupBox* first = Box(page.Content, QStringLiteral("Erste"), 0);
    TAutoAlignGroupBox* second = Box(page.Content, QStringLiteral("Zweite"), 200);
    TYRKdxNavBar bar;
    // Joined from the page control's side this time; the boxes are registered without a call to
    // RefreshStructure.
    pages.SetNavBar(&bar);
    EXPECT_EQ(bar.GroupBoxes(), (QList<TCustomAutoAlignGroupBox*>{first, second}));
    EXPECT_EQ(first->NavBars(), QList<IAAGBNavBar*>{&bar});
}

TEST(NavBar, DragStartsOnlyBeyondTheDistanceOnOneAxis) {
    TYRKdxNavBar bar;
    EXPECT_EQ(bar.DragStartDistance(), 10);
    const QPoint start(50, 50);
    // Each axis counts by itself and must exceed 10. A step of 10 on both covers about 14
    // diagonally and is still no drag, while 11 on one axis is, in either direction.
    EXPECT_FALSE(bar.PassesDragThreshold(start, start + QPoint(10, 10)));
    EXPECT_FALSE(bar.PassesDragThreshold(start, start - QPoint(10, 10)));
    EXPECT_TRUE(bar.PassesDragThreshold(start, start + QPoint(11, 0)));
    EXPECT_TRUE(bar.PassesDragThreshold(start, start + QPoint(0, -11)));
}

TEST(NavBar, TheBaseColourIsTheHighlightLessTenFifteenFifteenTakenAbsolute) {
    using GraphicProc::RGBToColor;
    EXPECT_EQ(TYRKdxNavBar::BaseColorOf(RGBToColor(0, 120, 215)), RGBToColor(10, 105, 200));
    // A result below zero loses its sign instead of stopping at 0: 4 - 10 gives 6, 10 - 15 gives 5
    // and 15 - 15 gives 0.
    EXPECT_EQ(TYRKdxNavBar::BaseColorOf(RGBToColor(4, 10, 15)), RGBToColor(6, 5, 0));
    TYRKdxNavBar bar;
    QPalette palette = bar.palette();
    palette.setColor(QPalette::Highlight, QColor(200, 100, 50));
    bar.setPalette(palette);
    // The colours must follow a palette set after construction: 200, 100, 50 becomes 190, 85, 35.
    EXPECT_EQ(bar.Colors().BaseColor, RGBToColor(190, 85, 35));
}

TEST(NavBar, DraggingAGroupCaptionReordersTheGroups) {
    TYRKcxPageControl pages;
    // Each page's section is captioned apart from its page, so that it has
    // an entry of its own.
    for (const char* name : {"Eins", "Zwei"}) {
        TPage page = AddPage(pages, QString::fromLatin1(name));
        Box(page.Content, QString::fromLatin1(name) + QStringLiteral(" Daten"), 0);
    }
    TYRKdxNavBar bar;
    bar.resize(180, 300);
    pages.SetNavBar(&bar);
    bar.RefreshStructure(nullptr, false);
    // Groups are 24 high; the first is expanded and shows one entry.
    auto send = [&](QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        // The last button argument names those still held, hence NoButton for the release.
        // sendEvent delivers at once, so the bar need not be shown and no event loop has to run.
        QMouseEvent event(Type, QPointF(At), bar.mapToGlobal(QPointF(At)), Qt::LeftButton, Buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
    };
    // The press at y 10 hits the first caption. The move to y 60 goes 50 further, well past the
    // drag distance of 10, and the release there drops the first group behind the second.
    send(QEvent::MouseButtonPress, {20, 10}, Qt::LeftButton);
    send(QEvent::MouseMove, {20, 60}, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, {20, 60}, Qt::NoButton);
    EXPECT_EQ(bar.GroupTabSheet(0), pages.widget(1));
}

TEST(NavBar, GroupsThatDoNotFitScrollWithTheWheel) {
    TYRKcxPageControl pages;
    for (int i = 0; i < 12; ++i) {
        TPage page = AddPage(pages, QStringLiteral("Seite %1").arg(i));
        Box(page.Content, QStringLiteral("Box %1").arg(i), 0);
    }
    TYRKdxNavBar bar;
    bar.resize(180, 100);
    pages.SetNavBar(&bar);
    bar.RefreshStructure(nullptr, false);
    // Twelve captions of 24 come to 288 at least, far above the bar's height of 100. If everything
    // fitted, there would be nothing to scroll.
    ASSERT_GT(bar.ContentHeight(), 100);
    // An angle delta of -120 is one wheel notch downwards; it scrolls by 24, the height of one
    // group caption.
    QWheelEvent down(QPointF(20, 20), bar.mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&bar, &down);
    EXPECT_EQ(bar.TopOffset(), 24);
    bar.SetTopOffset(100000);
    // The offset is limited to the content height less the visible 100, so the last group ends at
    // the lower edge; at the other end it stops at 0.
    EXPECT_EQ(bar.TopOffset(), bar.ContentHeight() - 100) << "no further than the last group";
    bar.SetTopOffset(-5);
    EXPECT_EQ(bar.TopOffset(), 0);
}

TEST(PageControlStructure, CollectsEveryProblemAndWarnsOnce) {
    TYRKcxPageControl pages;
    // The pages each bring one problem: no control at all, a label in place of a scroll box, two
    // boxes in one scroll box, a label inside a scroll box, and a captioned box nested in another.
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("SheetLeer"));
    pages.addTab(empty, QStringLiteral("Leer"));
    auto* noScroll = new QWidget;
    noScroll->setObjectName(QStringLiteral("SheetLabel"));
    new QLabel(noScroll);
    pages.addTab(noScroll, QStringLiteral("Label"));
    TPage two = AddPage(pages, QStringLiteral("Zwei"));
    Box(two.Content, QStringLiteral("Z1"), 0);
    Box(two.Content, QStringLiteral("Z2"), 200);
    TPage label = AddPage(pages, QStringLiteral("Text"));
    new QLabel(label.Content);
    TPage nested = AddPage(pages, QStringLiteral("Kopf"));
    TAutoAlignGroupBox* top = Box(nested.Content, QStringLiteral("Oben"), 0);
    Box(top, QStringLiteral("Innen"), 30);

    QStringList shown;
    QList<TMsgDlgType> types;
    // The hook holds references to the two lists and is taken out right after the check, before
    // they go out of scope.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        shown << Content.Text;
        types << Content.DlgType;
        return mrOk;
    });
    const QString problems = pages.CheckStructure();
    YRKComCtrls::SetMessageDlgHook({});
    // A page is named by tab caption and object name, a scroll box or group box by its object name
    // alone. Two carriage returns close each problem.
    EXPECT_TRUE(problems.contains(QStringLiteral(
        "Seite mit mehreren oder gar keinen Controls gefunden: [Leer, SheetLeer]\r\r")));
    EXPECT_TRUE(problems.contains(
        QStringLiteral("Seite ohne Scrollbox gefunden: [Label, SheetLabel]\r\r")));
    EXPECT_TRUE(problems.contains(QStringLiteral(
        "Scrollbox mit mehreren oder gar keinen Controls gefunden: [ScrollZwei]\r\r")));
    EXPECT_TRUE(
        problems.contains(QStringLiteral("Scrollbox ohne Groupbox gefunden: [ScrollText]\r\r")));
    EXPECT_TRUE(
        problems.contains(QStringLiteral("Uebergeordnete Group mit Ueberschrift gefunden! Das "
                                         "fuehrt zu Fehlern im Ausdruck etc.!\r[BoxInnen]\r\r")));
    EXPECT_FALSE(problems.contains(QStringLiteral("[BoxOben]")));
    // Five problems, but a single box: they are collected into one text, which is also the return
    // value.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(types.first(), mtWarning);
    EXPECT_EQ(shown.first(),
              QStringLiteral("Probleme mit der Struktur der Dialogelemente gefunden:\r\r") +
                  problems);

    // A sound page control shows nothing.
    TYRKcxPageControl sound;
    TPage page = AddPage(sound, QStringLiteral("Gut"));
    // The box bears the caption of its page. That costs it its entry in the bar but is no problem
    // to the structure check.
    Box(page.Content, QStringLiteral("Gut"), 0);
    shown.clear();
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        shown << Content.Text;
        return mrOk;
    });
    EXPECT_TRUE(sound.CheckStructure().isEmpty());
    YRKComCtrls::SetMessageDlgHook({});
    EXPECT_TRUE(shown.isEmpty());
}

namespace {

// A shown, active search combo whose list holds the entries matching its filter.
class SearchCombo : public ::testing::Test {
protected:
    void SetUp() override {
        combo = new TdxBarSearchCombo(&form);
        // The handler, not the combo, fills the list, going by the filter set at that moment. An
        // empty filter is contained in each entry and so lets all of them through.
        combo->OnRebuildItemList = [this](QObject*) {
            ++rebuilds;
            combo->clear();
            for (const QString& entry : all)
                if (entry.contains(combo->Filter(), Qt::CaseInsensitive)) combo->addItem(entry);
        };
        form.show();
        // A widget gets the keyboard focus only in the active window, so the form is shown and
        // activated before setFocus.
        QApplication::setActiveWindow(&form);
        combo->setFocus(Qt::OtherFocusReason);
    }
    // Closes the list while form and combo still exist; the combo itself is deleted by its parent
    // form.
    void TearDown() override { combo->hidePopup(); }

    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    QWidget form;
    TdxBarSearchCombo* combo = nullptr;
    QStringList all{"Eintrittsdruck", "Austrittsdruck", "Temperatur"};
    int rebuilds = 0;
};

} // namespace

TEST_F(SearchCombo, ATextThatIsNoEntryBecomesTheFilterAndRebuildsTheList) {
    ASSERT_TRUE(combo->hasFocus());
    combo->setEditText(QStringLiteral("druck"));
    EXPECT_EQ(combo->Filter(), QStringLiteral("druck"));
    EXPECT_EQ(Items(), (QStringList{"Eintrittsdruck", "Austrittsdruck"}));
    // Clearing and refilling a QComboBox changes its current entry and with it the edit text, so
    // the typed text has to be put back after the handler has run.
    EXPECT_EQ(combo->currentText(), QStringLiteral("druck")) << "the typed text stays";
    EXPECT_TRUE(combo->TypingList()->popup()->isVisible()) << "the list drops down";
    EXPECT_EQ(combo->TypingList()->popup()->model()->rowCount(), 2);
    EXPECT_TRUE(combo->lineEdit()->hasFocus()) << "typing goes on in the edit";
    const int before = rebuilds;
    // Choosing an entry puts its text in the edit: no new filter.
    combo->setEditText(QStringLiteral("Austrittsdruck"));
    EXPECT_EQ(combo->Filter(), QStringLiteral("druck"));
    EXPECT_EQ(rebuilds, before);
    // Temperatur contains Temp but is not equal to it, so this is a new filter. It replaces druck
    // and does not narrow the former result.
    combo->setEditText(QStringLiteral("Temp"));
    EXPECT_EQ(combo->Filter(), QStringLiteral("Temp"));
    EXPECT_EQ(Items(), QStringList{"Temperatur"});
    // Choosing from the list makes its entry current and reports it.
    QList<int> chosen;
    QObject::connect(combo, &QComboBox::activated, [&](int Index) { chosen << Index; });
    // Emitting the signal plays the choice of the first row in the dropped-down list. The combo
    // must report it once as its own index 0 and take over the text, leaving the filter as typed.
    emit combo->TypingList()->activated(combo->TypingList()->completionModel()->index(0, 0));
    EXPECT_EQ(chosen, QList<int>{0});
    EXPECT_EQ(combo->currentText(), QStringLiteral("Temperatur"));
    EXPECT_EQ(combo->Filter(), QStringLiteral("Temp"));
}

TEST_F(SearchCombo, EntriesAreMeasuredWithTheFilterInBold) {
    combo->setEditText(QStringLiteral("druck"));
    QStyleOptionViewItem option;
    option.font = combo->font();
    option.rect = QRect(0, 0, 200, 20);
    const QModelIndex index = combo->model()->index(0, 0);
    const QSize withBold = combo->itemDelegate()->sizeHint(option, index);
    EXPECT_EQ(withBold.height(), QFontMetrics(combo->font()).height() + 2);
    combo->SetFilter(QStringLiteral("xyz"));
    // No entry contains xyz, so a rebuild leaves the list empty. Adding the entry by hand gives
    // the same text without a match, and it is measured as the last row.
    combo->addItem(QStringLiteral("Eintrittsdruck"));
    const QSize plain =
        combo->itemDelegate()->sizeHint(option, combo->model()->index(combo->count() - 1, 0));
    // Text and base font are the same both times, so the extra width comes from druck being set in
    // bold.
    EXPECT_GT(withBold.width(), plain.width());
    // Drawing an entry paints its text.
    QImage image(200, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    option.palette = combo->palette();
    combo->itemDelegate()->paint(&painter, option, index);
    painter.end();
    // On the white ground a single pixel with a grey value below 128 is enough, and both loops
    // stop there. This shows that something was drawn, not which text.
    bool dark = false;
    for (int x = 0; x < image.width() && !dark; ++x)
        for (int y = 0; y < image.height() && !dark; ++y)
            dark = qGray(image.pixel(x, y)) < 128;
    EXPECT_TRUE(dark);
}

} // namespace YRKNavBarTest
