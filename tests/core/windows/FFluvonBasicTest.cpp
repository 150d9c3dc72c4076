// The base windows under real key events: navigation between fields, groups
// and pages, the detail keys, posting before a page is left, edit colours,
// dropped files, the page list's visibility and stored order, help ids and
// the abstract hooks of a module window.
#include "core/windows/FFluvon.h"
#include "core/windows/UFQMainFormPageList.h"

#include "tests/core/controls/CalcControlsTestDocument.h"

#include "base/declarations/BasicDecl.h"
#include "base/forms/GraphicProc.h"
#include "base/forms/YRKComCtrls.h"
#include "base/help/UHelpContextIDs.h"
#include "base/rtl/Exceptions.h"
#include "base/settings/uRegisterOptions.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControls.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/controls/ItemControls.h"
#include "core/controls/StdCalcControls.h"
#include "core/print/FQPrintManager.h"
#include "core/windows/FItemInfo.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// A page as module windows build them: sheet, scroll box, main group box.
TAutoAlignGroupBox* AddPage(QTabWidget* Pages, const QString& Name) {
    // The tab widget takes over the sheet and the scroll area takes over the content, so nothing
    // here has to be deleted by the caller. The content is 600 high in a scroll box of 300, which
    // leaves the lower half out of view at first. The returned box carries the plain name, the
    // sheet the same name with "Sheet" in front.
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("Sheet") + Name);
    Pages->addTab(sheet, Name);
    auto* scroll = new QScrollArea(sheet);
    scroll->resize(420, 300);
    auto* content = new QWidget;
    content->resize(400, 600);
    scroll->setWidget(content);
    auto* box = new TAutoAlignGroupBox(content);
    box->setObjectName(Name);
    box->setGeometry(0, 0, 400, 600);
    return box;
}

// Top is relative to the parent. With a height of 110, a group at 10 ends at 120 and leaves room
// for the next one at 150.
TAutoAlignGroupBox* Group(QWidget* Parent, const QString& Name, int Top) {
    auto* box = new TAutoAlignGroupBox(Parent);
    box->setObjectName(Name);
    box->SetCaption(Name);
    box->setGeometry(5, Top, 380, 110);
    return box;
}

// The fixed size of 150 by 20 matters to the scroll test, which works out its expected bar
// positions from it. The parent owns the edit.
QLineEdit* Edit(QWidget* Parent, const QString& Name, int Top) {
    auto* e = new QLineEdit(Parent);
    e->setObjectName(Name);
    e->setGeometry(5, Top, 150, 20);
    return e;
}

// An edit that opens a list below itself, as the text edit of a switch does.
class TListEdit : public QLineEdit, public IFQDropDownControl {
public:
    using QLineEdit::QLineEdit;
    bool CanDropDown() const override { return true; }
    bool DroppedDown() const override { return Open; }
    // Opens the list and counts the call. Nothing here closes it again, so DroppedDown stays true
    // from then on, and Opened tells whether the window asked a second time.
    void DropDown() override {
        Open = true;
        ++Opened;
    }
    bool ValueChanged() const override { return false; }
    bool Open = false;
    int Opened = 0;
};

// Sends press and release straight to the given widget, so a test must name the widget that is
// meant to have the focus.
void Key(QWidget* W, Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) {
    QTest::keyClick(W, K, M);
}

// Two pages of three bound fields: page A holds two groups with a headline
// (remark and pressure, then the date), page B the medium, the mode and a
// text field; the pressure reports itself missing.
class KeyWindow : public ::testing::Test {
protected:
    // Builds the pages and fields first, hands the page control to the window next, and then
    // calculates and shows it. The order in which the pages are added gives A the index 0 and B
    // the index 1, which the tests rely on.
    void SetUp() override {
        form.resize(500, 420);
        pages = new QTabWidget(&form);
        pages->setGeometry(0, 0, 480, 400);
        boxA = AddPage(pages, QStringLiteral("A"));
        boxB = AddPage(pages, QStringLiteral("B"));
        groupA1 = Group(boxA, QStringLiteral("GroupA1"), 10);
        groupA2 = Group(boxA, QStringLiteral("GroupA2"), 150);
        remark = Bound(new TFQCalcEdit(groupA1), QStringLiteral("Remark"), 25);
        pressure = Bound(new TCalcNumEdit(groupA1), QStringLiteral("Pressure"), 55);
        date = Bound(new TCalcNumEdit(groupA2), QStringLiteral("Date"), 25);
        medium = Bound(new TFQCalcEdit(boxB), QStringLiteral("Medium"), 10);
        mode = Bound(new TFQCalcEdit(boxB), QStringLiteral("Mode"), 40);
        note = Bound(new TFQCalcEdit(boxB), QStringLiteral("Remark"), 70);
        // This field is bound to the same item as the first field of page A. Bound names a control
        // after its item, so without the new name Focused() could not tell the two apart.
        note->setObjectName(QStringLiteral("Note"));
        form.SetMainNavigationPageControl(pages);
        // The pressure reports itself missing after a calculation, and several tests need that
        // state; the assertion stops the setup if it is not reached.
        binding.document.Calculate();
        ASSERT_TRUE(binding.Main()->Pressure()->GetTroubleMaker());
        form.show();
        // Qt gives the keyboard focus to widgets of the active window, and showing a window alone
        // does not guarantee that it is active.
        QApplication::setActiveWindow(&form);
    }
    // Connects a control to the test document: the source says where values come from, the item
    // name which value it shows. The control comes back with its own type, so that a call can wrap
    // the constructor.
    template <class T> T* Bound(T* Control, const QString& Item, int Top) {
        Control->setObjectName(Item);
        Control->setGeometry(5, Top, 150, 20);
        Control->SetCalcSource(&binding.source);
        ItemControls::SetItemOfControl(Control, Item);
        return Control;
    }
    // Compares with the focus widget of the form and not with that of the application, so the
    // check concerns this window alone. A failure ends the helper, not the test.
    void Focus(QWidget* W) {
        W->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(form.focusWidget(), W);
    }
    // Gives the object name of the focused field, or an empty string when the window has none, so
    // that a failed check prints a readable name.
    QString Focused() const {
        return form.focusWidget() ? form.focusWidget()->objectName() : QString();
    }

    // Stands before the form on purpose: members are destroyed in reverse order, so the controls
    // in the form go before the source they point to.
    TControlsTestBinding binding;
    TFormFluvon form;
    QTabWidget* pages = nullptr;
    TAutoAlignGroupBox *boxA = nullptr, *boxB = nullptr, *groupA1 = nullptr, *groupA2 = nullptr;
    QWidget *remark = nullptr, *pressure = nullptr, *date = nullptr, *medium = nullptr,
            *mode = nullptr, *note = nullptr;
};

} // namespace

// Walks through the navigation keys in one go, with each step starting from the focus the last one
// left unless Focus sets it anew. Tab moves by field, Page Down and Page Up by group, Ctrl+Tab by
// page, and Shift+Enter looks for a field that still needs a value.
TEST_F(KeyWindow, TabPageDownShiftEnterAndCtrlTabMoveTheFocus) {
    Focus(remark);
    Key(remark, Qt::Key_Tab);
    EXPECT_EQ(Focused(), QStringLiteral("Pressure"));
    Key(pressure, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("Remark"));
    Key(remark, Qt::Key_PageDown);
    EXPECT_EQ(Focused(), QStringLiteral("Date")) << "into the next group";
    // Going back lands on the last field of the group before, not on its first: Pressure, not
    // Remark.
    Key(date, Qt::Key_PageUp);
    EXPECT_EQ(Focused(), QStringLiteral("Pressure")) << "back out of the group";
    Focus(date);
    // Pressure stands before Date, so the search has to run past the end and start again from the
    // front to find it.
    Key(date, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("Pressure")) << "the missing value, cycling";

    // Takes away the missing mark, so that the next Shift+Enter has no missing value to go to and
    // must fall back to an empty field.
    binding.Main()->Pressure()->SetXTroublemaker(0);
    ASSERT_FALSE(binding.Main()->Pressure()->GetTroubleMaker());
    Focus(pressure);
    Key(pressure, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("Date")) << "without a missing value the next empty one";

    Focus(remark);
    Key(remark, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), QStringLiteral("Medium")) << "the first field of the next page";
    EXPECT_EQ(pages->currentIndex(), 1);
    // Shift turns the direction round: from page B at index 1 back to page A at index 0.
    Key(medium, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Focused(), QStringLiteral("Remark"));
    EXPECT_EQ(pages->currentIndex(), 0);

    // With navigation switched off the window no longer treats Enter as a step to the next field,
    // so the focus stays where it is.
    form.SetKeyNavigate(false);
    Key(remark, Qt::Key_Return);
    EXPECT_EQ(Focused(), QStringLiteral("Remark")) << "the keys reach the fields unchanged";
}

TEST_F(KeyWindow, CtrlPlusGivesDetailsOnTheActivePageAndCtrlShiftPlusOnAll) {
    // Both boxes start at the low level, so a box that rises shows which pages a key has reached.
    boxA->SetDetailLevel(dlLow);
    boxB->SetDetailLevel(dlLow);
    Focus(remark);
    Key(remark, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(boxA->GetDetailLevel(), dlHigh);
    EXPECT_EQ(boxB->GetDetailLevel(), dlLow);
    // Only the active page was raised before, so lowering it brings both pages back to the same
    // level for the next step.
    Key(remark, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(boxA->GetDetailLevel(), dlLow);
    Key(remark, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(boxA->GetDetailLevel(), dlHigh);
    EXPECT_EQ(boxB->GetDetailLevel(), dlHigh);
    Key(remark, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    // The counterpart for all pages: both boxes come in at dlHigh and must leave at dlLow.
    Key(remark, Qt::Key_Minus, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(boxA->GetDetailLevel(), dlLow);
    EXPECT_EQ(boxB->GetDetailLevel(), dlLow);
}

TEST_F(KeyWindow, EnterOpensAnEmptyListFirstAndCyclesFromTheLastPage) {
    // Added after the window was shown, and Qt keeps such a child hidden until show is called on
    // it. Its top of 100 puts it below the note at 70, which makes it the last field of the last
    // page.
    auto* list = new TListEdit(boxB);
    list->setObjectName(QStringLiteral("List"));
    list->setGeometry(5, 100, 150, 20);
    list->show();
    Focus(mode);
    // Two steps lead from Mode over Note to the list; both are plain edits, where Enter simply
    // moves on.
    Key(mode, Qt::Key_Return);
    Key(note, Qt::Key_Return);
    ASSERT_EQ(Focused(), QStringLiteral("List"));
    // The edit can drop down and is still closed, so this Enter is spent on opening it and the
    // focus does not move.
    Key(list, Qt::Key_Return);
    EXPECT_EQ(list->Opened, 1);
    EXPECT_EQ(Focused(), QStringLiteral("List")) << "the list opens instead";
    Key(list, Qt::Key_Return);
    EXPECT_EQ(Focused(), QStringLiteral("Remark"))
        << "with the list open Enter goes on, past the last page to the first";
    EXPECT_EQ(pages->currentIndex(), 0);
    // Still 1, so the second Enter moved the focus without opening the list once more.
    EXPECT_EQ(list->Opened, 1);
}

TEST(BaseWindowKeys, TabOnAWindowWithoutPagesWrapsToTheFirstControl) {
    TFormFluvon form;
    QLineEdit* first = Edit(&form, QStringLiteral("First"), 10);
    // A field in the middle keeps the first and last from being neighbours, so wrapping round
    // cannot be mistaken for a step to the next field.
    Edit(&form, QStringLiteral("Second"), 40);
    QLineEdit* last = Edit(&form, QStringLiteral("Last"), 70);
    form.show();
    QApplication::setActiveWindow(&form);
    last->setFocus();
    Key(last, Qt::Key_Tab);
    EXPECT_EQ(form.focusWidget(), first);
    // The way back wraps as well, from the first control to the last.
    Key(first, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(form.focusWidget(), last);
}

TEST(BaseWindowKeys, EnterInAGridMovesToTheNextCellAsTabDoes) {
    TFormFluvon form;
    // Gives the focus somewhere else to go, so that leaving the grid would be noticed.
    QLineEdit* before = Edit(&form, QStringLiteral("Before"), 10);
    auto* grid = new QTableWidget(2, 2, &form);
    grid->setGeometry(5, 40, 300, 100);
    form.show();
    QApplication::setActiveWindow(&form);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    // Starts in cell 0,0. Enter has to act inside the grid and reach column 1 while the grid keeps
    // the focus.
    Key(grid, Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), grid);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_NE(form.focusWidget(), before);
}

TEST_F(KeyWindow, LeavingThePageWithAnUnpostedValueOnlyPostsIt) {
    // The container binds itself by item name and creates its own inner edit, and that edit is the
    // widget which takes the focus and the typed text.
    auto* field = new TCalcNumContainer(groupA2);
    field->setObjectName(QStringLiteral("FieldPressure"));
    field->setGeometry(5, 60, 380, 24);
    field->SetCalcSource(&binding.source);
    field->SetCalcItemName(QStringLiteral("Pressure"));
    field->show();
    TCalcNumEdit* edit = field->CalcNumEdit();
    ASSERT_NE(edit, nullptr);
    Focus(edit);
    QTest::keyClicks(edit, QStringLiteral("5"));
    // The typed 5 so far exists in the edit alone. The test is meaningless if it has already been
    // posted, hence the assertion.
    ASSERT_FALSE(form.ChangesPosted());
    // Remembered because the number of calculations so far depends on the setup; the check further
    // down asks for an increase, not for a fixed count.
    const int before = binding.Calculations();
    // The first of three identical key presses. It is used up by posting: the item takes the value
    // 5, the document calculates again, and page and focus stay as they were.
    Key(edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(form.focusWidget(), edit) << "the focus stays";
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_TRUE(form.ChangesPosted());
    EXPECT_EQ(binding.Main()->Pressure()->GetValue(), 5.0L);
    EXPECT_GT(binding.Calculations(), before);

    // A page-change handler that refuses keeps the focus too.
    int asked = 0;
    // The handler is told the direction and both page indexes, here from 0 to 1, and its return
    // value decides whether the page may change.
    form.PageList()->OnWantChangePage = [&](TEJumpAction Action, int32_t Source, int32_t Dest) {
        ++asked;
        EXPECT_EQ(Action, jaNextPage);
        EXPECT_EQ(Source, 0);
        EXPECT_EQ(Dest, 1);
        return false;
    };
    // Everything is posted by now, so the second press gets as far as the handler and is refused
    // there.
    Key(edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(form.focusWidget(), edit);
    EXPECT_EQ(pages->currentIndex(), 0);
    // The handler refers to the local counter while the window outlives this test body, so it must
    // be removed before the body ends. A page change without a handler is allowed.
    form.PageList()->OnWantChangePage = nullptr;
    EXPECT_TRUE(form.PageList()->WantChangePage(jaNextPage, 0, 1)) << "without a handler";
    // Nothing is left to post and nobody refuses, so the third press finally reaches page B.
    Key(edit, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Focused(), QStringLiteral("Medium"));
}

// ---- Edit colours ----

namespace {

class EditColours : public ::testing::Test {
protected:
    // The colours belong to the options of the whole process. They are remembered here and put
    // back in TearDown, so that tests running later see them unchanged.
    void SetUp() override {
        options = UMainOptions::MainOptions();
        normal = options->EditBgColorNormal();
        focus = options->EditBgColorFocus();
        missing = options->EditBgColorMissing();
        // Three different values, so that a field's colour tells which of the options it came
        // from.
        options->SetEditBgColorNormal(0x00FFFFFF);
        options->SetEditBgColorFocus(0x0000FFFF);
        options->SetEditBgColorMissing(0x00C0C0FF);
    }
    void TearDown() override {
        options->SetEditBgColorNormal(normal);
        options->SetEditBgColorFocus(focus);
        options->SetEditBgColorMissing(missing);
    }
    // Base is the palette role with which Qt paints the background of an edit.
    static QColor Bg(const QWidget* W) { return W->palette().color(QPalette::Base); }
    static QColor C(TColor Colour) { return GraphicProc::ToQColor(Colour); }

    TMainOptions* options = nullptr;
    TColor normal = 0, focus = 0, missing = 0;
};

} // namespace

TEST_F(EditColours, FieldsTakeTheNormalFocusAndMissingColoursOfTheOptions) {
    TControlsTestBinding binding;
    TFormFluvon form;
    QLineEdit* first = Edit(&form, QStringLiteral("First"), 10);
    QLineEdit* second = Edit(&form, QStringLiteral("Second"), 40);
    auto* field = new TCalcNumContainer(&form);
    field->setGeometry(5, 70, 380, 24);
    field->SetCalcSource(&binding.source);
    field->SetCalcItemName(QStringLiteral("Pressure"));
    binding.document.Calculate();
    // Without a missing value the field would have no reason to show the third colour, and the
    // check on it below would mean nothing.
    ASSERT_TRUE(binding.Main()->Pressure()->GetTroubleMaker());
    form.show();
    QApplication::setActiveWindow(&form);

    first->setFocus();
    EXPECT_EQ(Bg(first), C(0x0000FFFF)) << "the focused field";
    EXPECT_EQ(Bg(second), C(0x00FFFFFF));
    // The container keeps one set of colours for the resting state and one for the focused state.
    // The missing colour belongs to the first; with the focus the field looks like any other.
    EXPECT_EQ(field->NormColors()->NormBgColor(), 0x00C0C0FF) << "a missing value";
    EXPECT_EQ(field->FocusColors()->NormBgColor(), 0x0000FFFF);
    second->setFocus();
    EXPECT_EQ(Bg(first), C(0x00FFFFFF));
    EXPECT_EQ(Bg(second), C(0x0000FFFF));

    // A change of the options recolours the open window.
    options->SetEditBgColorFocus(0x00FF00FF);
    EXPECT_EQ(Bg(second), C(0x00FF00FF));
    options->SetWantMissing(false);
    EXPECT_EQ(field->NormColors()->NormBgColor(), 0x00FFFFFF);
    // TearDown puts back the three colours but not this switch, so it is reset here.
    options->SetWantMissing(true);

    // From here on, moving the focus leaves the colours alone: the first field stays normal
    // although it has the focus, and the second keeps the focus colour it had.
    form.SetColorizeControls(false);
    first->setFocus();
    EXPECT_EQ(Bg(first), C(0x00FFFFFF)) << "no field changes colour";
    EXPECT_EQ(Bg(second), C(0x00FF00FF));
}

// ---- Dropped files ----

TEST(BaseWindowDrop, SixtyDroppedFilesWarnOnceAndHandOnTheFirstFifty) {
    TFormFluvon form;
    EXPECT_FALSE(form.acceptDrops());
    QStringList received;
    // Setting a handler is what makes the window accept drops, and removing it at the end turns
    // that off again. The handler is called once per file.
    form.SetOnFileDrop([&](QObject* Sender, const QString& Name) {
        EXPECT_EQ(Sender, &form);
        received << Name;
    });
    EXPECT_TRUE(form.acceptDrops()) << "files are accepted while a handler is set";
    EXPECT_EQ(form.NoOfDroppedFiles(), 50);

    QStringList warnings;
    // The hook answers in place of the message box, which would otherwise wait for a user and hold
    // up the test. Other kinds of message are answered too but not collected.
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        if (Content.DlgType == mtWarning) warnings << Content.Text;
        return mrOk;
    });
    QList<QUrl> urls;
    QStringList names;
    // Far beyond the old 255-character buffer.
    const QString folder = QDir::tempPath() + u'/' + QString(300, u'x');
    for (int i = 0; i < 60; ++i) {
        // The handler is expected to receive names with the separators of the platform, while the
        // URLs are built from forward slashes.
        names << QDir::toNativeSeparators(folder + QStringLiteral("/Berechnung%1.fqx").arg(i));
        urls << QUrl::fromLocalFile(folder + QStringLiteral("/Berechnung%1.fqx").arg(i));
    }
    QMimeData data;
    data.setUrls(urls);
    ASSERT_TRUE(data.hasFormat(QStringLiteral("text/uri-list")));
    // Both events are made by hand and sent directly, so no mouse or real drag is involved. As in
    // a real drag, the window must accept the entering data before the drop follows.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    // The hook is global and refers to the local list of warnings, so it has to go before that
    // list does.
    YRKComCtrls::SetMessageDlgHook(nullptr);

    // Ten files are too many, yet there must be a single warning and not one for each of them.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0],
              QStringLiteral("Fluvon liest nur die ersten 50 der 60 gewaehlten Berechnungen ein."));
    ASSERT_EQ(received.size(), 50);
    EXPECT_EQ(received, names.mid(0, 50)) << "full names in drop order";

    received.clear();
    form.SetNoOfDroppedFiles(3);
    // Calls the handling without an event. Two names stay below the new limit of 3, so both are
    // passed on and the number of warnings remains 1.
    form.DropFiles(names.mid(0, 2));
    EXPECT_EQ(received, names.mid(0, 2)) << "fewer dropped than allowed, no warning";
    EXPECT_EQ(warnings.size(), 1);
    form.SetOnFileDrop(nullptr);
    EXPECT_FALSE(form.acceptDrops());
}

// ---- Page list: visibility and stored order ----

namespace {

// A window of five pages P1..P5 with a field on each.
class PageOrderForm : public TFormFluvon {
    Q_OBJECT

public:
    PageOrderForm() {
        pages = new QTabWidget(this);
        // Page and field at the same position belong together: boxes[3] is page D, and fields[3]
        // is the edit FieldD on it.
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            TAutoAlignGroupBox* box = AddPage(pages, QString::fromLatin1(name));
            boxes << box;
            fields << Edit(box, QStringLiteral("Field") + QString::fromLatin1(name), 10);
        }
        SetMainNavigationPageControl(pages);
    }
    QTabWidget* pages = nullptr;
    QList<TAutoAlignGroupBox*> boxes;
    QList<QLineEdit*> fields;
};

// The page order is stored under the class name of the window, so this text has to change if
// PageOrderForm is renamed.
QString Section() {
    return QStringLiteral("Windows\\PageOrderForm");
}

// Reads the order from the page list, not from the tab control; the two may differ, and the tests
// depend on telling them apart.
QStringList Order(const TFQMainFormPageList& List) {
    QStringList names;
    for (int32_t i = 0; i < List.GetCount(); ++i)
        names << List.GetPage(i)->MainAAGB()->objectName();
    return names;
}

// The groups of a navigation bar, all shown.
struct TThreeGroups : QObject, IFQNavBarGroups {
    // Filled by the test. The position in this list is the group index, and GroupTabSheet expects
    // an index below GroupCount.
    QList<QWidget*> Sheets;
    int32_t GroupCount() const override { return static_cast<int32_t>(Sheets.size()); }
    bool GroupVisible(int32_t) const override { return true; }
    QWidget* GroupTabSheet(int32_t Index) const override { return Sheets[Index]; }
};

} // namespace

TEST(ModuleWindowPageOrder, AStoredOrderMovesTheNamedPagesToTheFront) {
    // Removes a value that an earlier, interrupted run may have left behind.
    uRegisterOptions::RegDelAllValues(Section());
    PageOrderForm form;
    // Three pages A, B, C.
    delete form.pages->widget(4);
    delete form.pages->widget(3);
    TFQMainFormPageList& list = *form.PageList();
    // Named pages come first in the stored order and the others follow in their designed order, so
    // "B|A" gives B, A and then C. Unknown names such as X or the deleted D are skipped, and
    // blanks around a name do not count. The empty text stands for no stored value at all.
    const struct {
        const char* Stored;
        const char* Expected;
    } cases[] = {{"B|A", "B|A|C"}, {"X|C", "C|A|B"}, {" C | B | A | D", "C|B|A"}, {"", "A|B|C"}};
    for (const auto& c : cases) {
        if (*c.Stored)
            uRegisterOptions::RegWriteStr(Section(), QStringLiteral("PageOrder"),
                                          QString::fromLatin1(c.Stored));
        else
            uRegisterOptions::RegDelAllValues(Section());
        // Brings back the designed order before loading; otherwise the result of one case would be
        // the starting point of the next.
        list.Refresh(form.pages, nullptr);
        list.LoadPageOrderFromReg();
        EXPECT_EQ(Order(list).join(u'|'), QString::fromLatin1(c.Expected)) << c.Stored;
        // Reordering concerns the page list alone, so the first sheet of the tab control is still
        // that of page A.
        EXPECT_EQ(form.pages->widget(0)->objectName(), QStringLiteral("SheetA"))
            << "the page control keeps its order";
    }

    // A reordered list is stored under the window's key; its designed order
    // deletes the value.
    list.Refresh(form.pages, nullptr);
    // Takes the page at index 2, which is C, to the front: A, B, C becomes C, A, B.
    list.MovePage(2, 0);
    list.SavePageOrderToReg();
    EXPECT_EQ(uRegisterOptions::RegReadStr(Section(), QStringLiteral("PageOrder"), QString()),
              QStringLiteral("C|A|B"));
    EXPECT_EQ(list.AsList(), (QList<QWidget*>{form.pages->widget(2), form.pages->widget(0),
                                              form.pages->widget(1)}));
    list.Refresh(form.pages, nullptr);
    list.SavePageOrderToReg();
    // The default "none" comes back, which shows that the value was deleted and not written as
    // "A|B|C".
    EXPECT_EQ(uRegisterOptions::RegReadStr(Section(), QStringLiteral("PageOrder"),
                                           QStringLiteral("none")),
              QStringLiteral("none"));
    uRegisterOptions::RegDelAllValues(Section());
}

TEST(ModuleWindowPageOrder, ShowAllButAndHideAllButAndTheVisiblePages) {
    PageOrderForm form;
    TFQMainFormPageList& list = *form.PageList();
    list.Refresh(form.pages, nullptr);
    ASSERT_EQ(list.GetCount(), 5);
    // A page can be named by any control on it: here an edit stands for page B and a group box for
    // page D.
    const QList<const QWidget*> twoAndFour{form.fields[1], form.boxes[3]};
    // Writes one digit per page, 1 for visible, so that "10101" reads as A, C and E shown.
    auto visible = [&] {
        QString shown;
        for (int32_t i = 0; i < list.GetCount(); ++i)
            shown += list.GetPage(i)->GetPageVisible() ? u'1' : u'0';
        return shown;
    };
    // Sets all five pages, not just the ones named: B and D are hidden, the rest shown. HideAllBut
    // below does the exact reverse.
    list.ShowAllBut(twoAndFour);
    EXPECT_EQ(visible(), QStringLiteral("10101"));
    EXPECT_EQ(list.GetVisiblePageCount(), 3);
    // Counts visible pages alone. With A, C and E shown, index 1 is C, though C has the index 2 in
    // the full list, and index 3 lies past the end.
    EXPECT_EQ(list.GetVisiblePage(1)->MainAAGB(), form.boxes[2]);
    EXPECT_EQ(list.GetVisiblePage(3), nullptr);
    list.HideAllBut(twoAndFour);
    EXPECT_EQ(visible(), QStringLiteral("01010"));
    EXPECT_EQ(list.FirstVisiblePage()->MainAAGB(), form.boxes[1]);
    EXPECT_EQ(list.LastVisiblePage()->MainAAGB(), form.boxes[3]);

    // Lies on no page, so the lookups must answer with -1, nullptr or false and ShowPage must do
    // nothing.
    QLineEdit outside;
    EXPECT_EQ(list.IndexOf(&outside), -1);
    EXPECT_EQ(list.PageOfControl(&outside), nullptr);
    EXPECT_FALSE(list.GetPageVisible(&outside));
    list.ShowPage(&outside);
    EXPECT_EQ(visible(), QStringLiteral("01010")) << "a control on no page changes nothing";
    // No page is named by this control, so there is no exception to keep and all five are hidden.
    list.HideAllBut({&outside});
    EXPECT_EQ(visible(), QStringLiteral("00000"));
    list.ShowPage(form.fields[4]);
    EXPECT_TRUE(list.GetPageVisible(form.fields[4]));

    EXPECT_EQ(list.IndexOfGroup(QStringLiteral("C")), 2);
    EXPECT_EQ(list.IndexOfGroup(QStringLiteral("c")), -1) << "names are case-sensitive";
    EXPECT_EQ(list.IndexOfGroup(form.boxes[4]), 4);
    // The current page is that of the tab control, and it can be hidden in the list at the same
    // time, as D is here.
    form.pages->setCurrentIndex(3);
    EXPECT_EQ(list.GetCurrentPage()->MainAAGB(), form.boxes[3]);

    TThreeGroups bar;
    bar.Sheets = {form.pages->widget(2), form.pages->widget(0), form.pages->widget(1)};
    int changes = 0;
    list.OnChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &bar);
        ++changes;
    };
    // With a bar the list follows the groups of the bar, in their order. OnChange is reported for
    // each group on every refresh, even if nothing has changed, hence 3 and then 6.
    list.Refresh(form.pages, &bar);
    EXPECT_EQ(changes, 3) << "once per group of the bar";
    list.Refresh(form.pages, &bar);
    EXPECT_EQ(changes, 6);
    // Pages D and E have no group in the bar and so do not appear in the list.
    EXPECT_EQ(Order(list),
              (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
}

// ---- Help ids, print manager, abstract hooks ----

TEST(BaseWindowHelp, TheHelpIdOfAComponentFallsBackToTheWindowsOwn) {
    PageOrderForm form;
    // The ids are kept per project name. Counting up gives each repetition within one process a
    // new name, so that the first check still finds no ids.
    static int run = 0;
    const QString project = QStringLiteral("BaseWindowHelp%1").arg(++run);
    THelpContextIDs& ids = UHelpContextIDs::ActHelpContextIDs(project);
    EXPECT_EQ(form.GetComponentHelpID(QStringLiteral("FieldA"), project), 0);
    // The window's own id is stored under a dot followed by its class name, that of a component
    // under class name, dot and component name.
    ids.IdentToList(QStringLiteral(".PageOrderForm"), 40);
    EXPECT_EQ(form.GetComponentHelpID(QStringLiteral("FieldA"), project), 40)
        << "the window's own id";
    ids.IdentToList(QStringLiteral("PageOrderForm.FieldA"), 41);
    // The component can be given as an object as well as by name, and its own id 41 now goes
    // before the 40 of the window.
    EXPECT_EQ(form.GetComponentHelpID(form.fields[0], project), 41);
    // Without a component the answer is 0; the window's id is not used instead.
    EXPECT_EQ(form.GetComponentHelpID(nullptr, project), 0);
    EXPECT_EQ(form.PrintManager()->FormClassName(), QStringLiteral("PageOrderForm"));
}

namespace {

// Adds nothing but the constructors, so calls to the hooks end up in the base class.
class TAbstractModuleWindow : public TFormFluvonMainAbstract {
public:
    using TFormFluvonMainAbstract::TFormFluvonMainAbstract;
};

} // namespace

TEST(BaseWindowHelp, TheAbstractHooksOfAModuleWindowRaise) {
    TAbstractModuleWindow window;
    window.setWindowTitle(QStringLiteral("Blende"));
    EXPECT_EQ(window.GetTitle(), QStringLiteral("Blende"));
    // Written out instead of using EXPECT_THROW, because the message is checked too: it must name
    // the class and the hook.
    try {
        (void)window.GetModuleName();
        FAIL() << "no error";
    } catch (const EAbstractError& E) {
        EXPECT_EQ(E.Message(),
                  QStringLiteral("Abstract Error: TFormFluvonMainAbstract.GetModuleName"));
    }
    EXPECT_THROW((void)window.GetHelpFileName(), EAbstractError);
    EXPECT_THROW(window.AddToCalcWindowsList(nullptr), EAbstractError);
    QPrinter printer;
    EXPECT_THROW(window.PrintAsPDF(printer), EAbstractError);
    // The editor keys reach no editor here and leave the window alone.
    window.show();
    QLineEdit* edit = Edit(&window, QStringLiteral("Edit"), 10);
    edit->show();
    edit->setFocus();
    Key(edit, Qt::Key_Q, Qt::ControlModifier);
    Key(edit, Qt::Key_F2, Qt::ControlModifier);
    // An empty text shows that neither key combination has left a character in the edit.
    EXPECT_EQ(edit->text(), QString());
}

TEST(BaseWindowHelp, TheItemInformationShowsTheItemsNameAndCaptions) {
    TControlsTestBinding binding;
    QLineEdit control;
    control.setObjectName(QStringLiteral("EditPressure"));
    // Until an item is set and RefreshInfos has run, the name field shows a dash.
    TFormItemInfo info;
    EXPECT_EQ(info.EditName->text(), QStringLiteral("-"));
    info.SetCalcItem(binding.Main()->Pressure());
    info.SetCalcControl(&control);
    // The two setters above come first; this call fills the fields from the item and the control.
    info.RefreshInfos();
    EXPECT_EQ(info.EditName->text(), QStringLiteral("Pressure"));
    EXPECT_EQ(info.EditCaption->text(), QStringLiteral("Eintrittsdruck"));
    EXPECT_EQ(info.EditShortCaption->text(), QStringLiteral("p1"));
    // The control has no parent, so the hierarchy consists of its own name alone.
    EXPECT_EQ(info.MemoHierarchy->toPlainText(), QStringLiteral("EditPressure"));
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Information ueber den Parameter"));
    // A user-defined field shows its own name, not its placeholder item's.
    info.SetItemName(QStringLiteral("Betreiber"));
    info.RefreshInfos();
    EXPECT_EQ(info.EditName->text(), QStringLiteral("Betreiber"));
}

TEST_F(KeyWindow, AWindowPartlyOffTheWorkAreaIsMovedBackAndAGroupIsCopiedAsAPicture) {
    const QRect area = form.screen()->availableGeometry();
    // Sticks out to the left and at the top, so both coordinates have to be corrected, each to the
    // edge of the work area.
    form.move(area.left() - 40, area.top() - 30);
    form.PosInScreen();
    EXPECT_EQ(form.frameGeometry().topLeft(), area.topLeft());
    form.move(area.right() - 100, area.top() + 10);
    form.PosInScreen();
    // On a work area narrower than the window the right edge cannot fit, and the window is
    // expected to start at the left instead. With a frame 500 wide on an area 400 wide the right
    // edge then lies at 499, not at 399.
    EXPECT_EQ(form.frameGeometry().right(), qMax(area.right(), form.frameGeometry().width() - 1));

    Focus(date);
    // Emptied first, so that a picture copied earlier cannot satisfy the check.
    QGuiApplication::clipboard()->clear();
    form.CopyAAGBToClipBoard();
    EXPECT_EQ(QGuiApplication::clipboard()->pixmap().size(), groupA2->grab().size())
        << "the group around the active field";
}

namespace {

// Makes the protected ScrollToVisible callable from the test.
class TScrollWindow : public TFormFluvon {
public:
    using TFormFluvon::ScrollToVisible;
};

} // namespace

TEST(BaseWindowScroll, ABracketMovesTheScrollBarsOnceWithTheFrameInView) {
    TScrollWindow form;
    form.resize(300, 300);
    auto* area = new QScrollArea(&form);
    area->setGeometry(0, 0, 250, 200);
    auto* content = new QWidget;
    // Much larger than the area in both directions, so both scroll bars have room to move.
    content->resize(1000, 1000);
    area->setWidget(content);
    QLineEdit* far = Edit(content, QStringLiteral("Far"), 700);
    QLineEdit* right = Edit(content, QStringLiteral("Right"), 10);
    right->move(500, 10);
    form.show();
    QScrollBar* v = area->verticalScrollBar();
    QScrollBar* h = area->horizontalScrollBar();
    // Read from the viewport, because frame and scroll bars take their share of the 200 pixels and
    // that share depends on the style.
    const int client = area->viewport()->height();

    // Between BeginScroll and EndScroll the requests are gathered, and the bars move when the
    // bracket is closed.
    form.BeginScroll();
    form.ScrollToVisible(far);
    EXPECT_EQ(v->value(), 0) << "inside the bracket nothing moves yet";
    form.EndScroll();
    // The field ends at 700 + 20, and the frame adds 30 below it. With a viewport 180 high, for
    // instance, the bar would stand at 570.
    EXPECT_EQ(v->value(), 700 + 20 + 30 - client) << "30 pixels below the field stay in view";
    // The field reaches from 5 to 155 and is already in view across, so the horizontal bar has no
    // reason to move.
    EXPECT_EQ(h->value(), 0);

    // The margins are left, top, right and bottom: this sets 10 on the left and none on the other
    // sides.
    form.SetScrollFrame(QMargins(10, 0, 0, 0));
    form.ScrollToVisible(right);
    // The field reaches from 500 to 650, and with no margin on the right its edge lines up with
    // that of the viewport.
    EXPECT_EQ(h->value(), 500 + 150 - area->viewport()->width()) << "both directions";
    // The view stood far below the field, so it moves up just until the top edge at 10 is in
    // sight.
    EXPECT_EQ(v->value(), 10) << "back up to the field's top edge, no frame above now";
}

TEST(BaseWindowScroll, RestoreBringsBackTheOwningWindowsFirst) {
    TFormFluvon owner;
    owner.show();
    auto* tool = new TFormFluvon(&owner);
    // A widget with a parent is normally embedded in it. The flag makes it a window of its own,
    // while the owner still deletes it.
    tool->setWindowFlag(Qt::Window);
    tool->show();
    owner.showMinimized();
    tool->showMinimized();
    ASSERT_TRUE(owner.isMinimized());
    // Called on the tool window alone, yet it has to bring up the minimized owner too.
    tool->Restore();
    EXPECT_FALSE(owner.isMinimized());
    EXPECT_FALSE(tool->isMinimized());
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(owner.HelpFile(), QStringLiteral("Fluvon.CHM"));
}

// ---- Screenshot ----

TEST_F(KeyWindow, AScreenshotOfTheWindowWithItsPages) {
    // Gives the picture a defined state, with the focus on page A.
    Focus(pressure);
    // Lets pending layout and paint events run before the window is grabbed.
    QCoreApplication::processEvents();
    const QString folder = QDir::tempPath() + QStringLiteral("/fluvon-artefacts");
    // Succeeds as well when the folder is already there, so the test can be repeated; the picture
    // of the last run is then replaced.
    QDir().mkpath(folder);
    const QImage image = form.grab().toImage();
    EXPECT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(folder + QStringLiteral("/base-window-pages.png")));
}

#include "FFluvonBasicTest.moc"
