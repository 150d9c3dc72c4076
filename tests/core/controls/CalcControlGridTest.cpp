/*
 * Builds calculation item tables and control grids in memory and checks names, layout, visibility,
 * units, focus order, printing and drawing. The plain tests use a bare table or grid. The GridForm
 * tests add controls with AddRow, Radio or Label, pass the table rows to Start, then change items,
 * options or the form's size and read the result from grid->Rows(). That order matters, because
 * the rows look up existing controls by their generated names. Global hooks and options (clock,
 * keyboard, message dialog, drawing style, main options) are shared by the whole process, so a
 * test that changes one puts it back or clears it.
 */
#include "core/controls/CalcControlGrid.h"

#include "CalcControlGridForm.h"

#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "core/controls/AAGroupBox.h"
#include "core/controls/ExtCalcControlsField.h"
#include "core/controls/ExtCalcControlsIconEdit.h"
#include "core/controls/ExtCalcControlsSchemes.h"
#include "core/controls/FormUnitList.h"
#include "core/controls/StdCalcControls.h"
#include "core/windows/UMainOptions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace CalcControlGridTest {

using YRKProcs::Scale;

namespace {

// The clock of the unit-list click check, set by the test.
struct TFakeClock {
    // TickCount() hands out the stored function itself, so the old one is copied before it is
    // overwritten. The lambda captures this and reads now at every call. A test can therefore move
    // the time by changing the field, but the object must stay where it is while the hook is set.
    TFakeClock() : Saved(TCalcNumEdit::TickCount()) {
        TCalcNumEdit::TickCount() = [this] { return now; };
    }
    // Puts the former clock back, since the lambda would otherwise refer to a destroyed object in
    // the tests that follow.
    ~TFakeClock() { TCalcNumEdit::TickCount() = Saved; }
    std::function<qint64()> Saved;
    qint64 now = 5000;
};

// The keys held while a unit changes, set by the test.
struct TFakeKeys {
    // Held is captured by value, so the modifiers stay fixed for the lifetime of the object. A
    // test limits the pressed key to one call by putting the object in a block of its own.
    explicit TFakeKeys(Qt::KeyboardModifiers Held) : Saved(TCalcNumEdit::KeyboardState()) {
        TCalcNumEdit::KeyboardState() = [Held] { return Held; };
    }
    ~TFakeKeys() { TCalcNumEdit::KeyboardState() = Saved; }
    std::function<Qt::KeyboardModifiers()> Saved;
};

// Sends press and release straight to the control with sendEvent, so both are handled before the
// function returns. The point (5, 5) is in the control's own coordinates and has to lie inside it.
// The release reports no button as still held, as Qt does for the last button let go.
void Click(QWidget* Control) {
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, Control->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Control->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Control, &release);
}

// Answers every message box with Yes and remembers the texts.
struct TAnswerYes {
    // The hook captures this to collect the texts, so it must not outlive the object. Passing mrNo
    // turns the same helper into one that declines.
    explicit TAnswerYes(TModalResult Answer = mrYes) {
        YRKComCtrls::SetMessageDlgHook([this, Answer](YRKComCtrls::TMessageDlgContent& Content) {
            Texts << Content.Text;
            return Answer;
        });
    }
    // Clears the hook instead of restoring an earlier one, so two of these objects must not
    // overlap: the first to go would remove the hook of the other.
    ~TAnswerYes() { YRKComCtrls::SetMessageDlgHook({}); }
    QStringList Texts;
};

// An item name with commas is a list with one entry per column. Column 3 lies past the three
// entries, so the template applies to the whole text and appends the column index: with the first
// index 1, column 3 has index 4, which gives L1,L2,L3 followed by 4. That text does not count as a
// column, and the count stays 3.
TEST(CalcItemTable, ListOfItemNamesGivesOneColumnPerName) {
    TGridTestBinding binding;
    TCalcItemTable table;
    table.SetFirstColIndex(1);
    table.SetRows({Row(QStringLiteral("L"), QStringLiteral("L1,L2,L3"))});
    table.SetCalcSource(&binding.source);
    EXPECT_EQ(table.GetCalcItemNames(0, 0), QStringLiteral("L1"));
    EXPECT_EQ(table.GetCalcItemNames(1, 0), QStringLiteral("L2"));
    EXPECT_EQ(table.GetCalcItemNames(2, 0), QStringLiteral("L3"));
    // Beyond the list the template takes the whole list.
    EXPECT_EQ(table.GetCalcItemNames(3, 0), QStringLiteral("L1,L2,L34"));
    EXPECT_EQ(table.GetColCount(), 3);
}

// The first column uses its own template without an index. Later columns append the index, which
// is the column plus the first index 1, so column 1 gives t1AP2. Control root names come from a
// separate template without the AP, so the same column's controls are looked up under t12.
TEST(CalcItemTable, TemplatesNameItemsAndControlRoots) {
    TGridTestBinding binding;
    TCalcItemTable table;
    table.SetFirstColIndex(1);
    table.SetCalcItemNameTemplate(QStringLiteral("%CalcItemNameAP%ColIndex"));
    table.SetRows({Row(QStringLiteral("t1"), QStringLiteral("t1"))});
    table.SetCalcSource(&binding.source);
    const QStringList items{QStringLiteral("t1"), QStringLiteral("t1AP2"), QStringLiteral("t1AP3")};
    const QStringList roots{QStringLiteral("t1"), QStringLiteral("t12"), QStringLiteral("t13")};
    for (int32_t c = 0; c < 3; ++c) {
        EXPECT_EQ(table.GetCalcItemNames(c, 0), items[c]);
        EXPECT_EQ(table.GetCalcControlRootNames(c, 0), roots[c]);
        ASSERT_NE(table.GetCalcItems(c, 0), nullptr);
    }
    EXPECT_EQ(table.GetColCount(), 3);
    // A row or column beyond the lists reads as empty.
    EXPECT_EQ(table.GetCalcItemNames(0, 5), QString());
    EXPECT_EQ(table.GetCalcItems(0, 5), nullptr);
}

// Setting the general template also moves the first column's template if the two were equal before
// the call. A first-column template that was set to something else is kept.
TEST(CalcItemTable, GeneralTemplateCarriesTheFirstColumnOnlyWhileEqual) {
    TCalcItemTable table;
    table.SetCalcItemNameTemplate(QStringLiteral("%CalcItemNameX%ColIndex"));
    // The first column had its own default, different from the general one, so the new general
    // template leaves it alone.
    EXPECT_EQ(table.CalcItemNameFirstColTemplate(), QStringLiteral("%CalcItemName"));
    table.SetCalcItemNameFirstColTemplate(QStringLiteral("A"));
    table.SetCalcItemNameTemplate(QStringLiteral("A"));
    // Both templates are A at this point, so B reaches both. After the first column is set to C
    // the two differ, and D below changes the general template only.
    table.SetCalcItemNameTemplate(QStringLiteral("B"));
    EXPECT_EQ(table.CalcItemNameTemplate(), QStringLiteral("B"));
    EXPECT_EQ(table.CalcItemNameFirstColTemplate(), QStringLiteral("B"));
    table.SetCalcItemNameFirstColTemplate(QStringLiteral("C"));
    table.SetCalcItemNameTemplate(QStringLiteral("D"));
    EXPECT_EQ(table.CalcItemNameFirstColTemplate(), QStringLiteral("C"));

    table.SetControlNameFirstColTemplate(QStringLiteral("E"));
    table.SetControlNameTemplate(QStringLiteral("F"));
    EXPECT_EQ(table.ControlNameFirstColTemplate(), QStringLiteral("E"));
    // Writing E makes the general template equal to the first column's, which restores the
    // coupling. The G that follows is therefore carried over to the first column, while the F
    // above was not.
    table.SetControlNameTemplate(QStringLiteral("E"));
    table.SetControlNameFirstColTemplate(QStringLiteral("E"));
    table.SetControlNameTemplate(QStringLiteral("G"));
    EXPECT_EQ(table.ControlNameFirstColTemplate(), QStringLiteral("G"));
}

// A row caption holding separators is split at semicolons and commas alike, and the parts are
// trimmed, so " Mitte " yields Mitte for column 1. A column past the last part gets an empty text.
// A caption without a separator is no list, so even column 0 gets nothing from it.
TEST(CalcItemTable, RowCaptionListGivesPerColumnTexts) {
    TCalcItemTable table;
    TCitRow row = Row(QStringLiteral("h"));
    row.Caption = QStringLiteral("Min; Mitte ,Max");
    TCitRow plain = Row(QStringLiteral("k"));
    plain.Caption = QStringLiteral("Nur Text");
    table.SetRows({row, plain});
    EXPECT_EQ(table.GetRowUserCaption(1, 0), QStringLiteral("Mitte"));
    EXPECT_EQ(table.GetRowUserCaption(3, 0), QString());
    EXPECT_EQ(table.GetRowUserCaption(0, 1), QString());
}

// The question is asked for 5 and for 6 rows, but a Yes takes effect only from 6 on. The
// conversion copies each row name into the item name and replaces RowName by CalcItemName in the
// item templates. The control templates keep the old RowName wording, so existing controls are
// still found by their names.
TEST(CalcItemTable, LoadedOldTableIsConvertedOnlyWithMoreThanFiveRows) {
    for (const int rows : {5, 6}) {
        TAnswerYes answer;
        TCalcItemTable table;
        table.setObjectName(QStringLiteral("CalcItemTable1"));
        table.SetCalcItemNameTemplate(QStringLiteral("%RowName%ColIndex"));
        table.SetCalcItemNameFirstColTemplate(QStringLiteral("%RowName"));
        std::vector<TCitRow> list;
        for (int i = 0; i < rows; ++i)
            list.push_back(Row(QStringLiteral("r%1").arg(i)));
        table.SetRows(list);
        table.Loaded();
        ASSERT_EQ(answer.Texts,
                  QStringList{QStringLiteral("Daten von CalcItemTable1 Konvertieren?")});
        // ControlNameTemplate reads the same after both runs and so cannot tell whether a
        // conversion took place. The empty item name and the unchanged item template are what show
        // that 5 rows were left as they were.
        if (rows == 5) {
            EXPECT_TRUE(table.Rows()[0].CalcItemName.isEmpty());
            EXPECT_EQ(table.ControlNameTemplate(), QStringLiteral("%RowName%ColIndex"));
            EXPECT_EQ(table.CalcItemNameTemplate(), QStringLiteral("%RowName%ColIndex"));
            continue;
        }
        for (const TCitRow& row : table.Rows())
            EXPECT_EQ(row.CalcItemName, row.RowName);
        EXPECT_EQ(table.ControlNameTemplate(), QStringLiteral("%RowName%ColIndex"));
        EXPECT_EQ(table.ControlNameFirstColTemplate(), QStringLiteral("%RowName"));
        EXPECT_EQ(table.CalcItemNameTemplate(), QStringLiteral("%CalcItemName%ColIndex"));
        EXPECT_EQ(table.CalcItemNameFirstColTemplate(), QStringLiteral("%CalcItemName"));
    }
}

// The six unnamed rows bring up the question once, and No leaves the item names empty. As soon as
// one row has an item name the table counts as converted already: the second Loaded asks nothing,
// so the number of texts stays 1.
TEST(CalcItemTable, ConversionAnsweredNoOrWithNamedRowsChangesNothing) {
    TAnswerYes answer(mrNo);
    TCalcItemTable table;
    std::vector<TCitRow> list(6, Row(QStringLiteral("r")));
    table.SetRows(list);
    table.Loaded();
    EXPECT_EQ(answer.Texts.size(), 1);
    EXPECT_TRUE(table.Rows()[0].CalcItemName.isEmpty());
    list[2].CalcItemName = QStringLiteral("x");
    table.SetRows(list);
    table.Loaded();
    EXPECT_EQ(answer.Texts.size(), 1);
}

// The main name is Ccg plus the object name, with a leading CalcControlGrid cut off. A control
// name is that main name, then the class name without its leading T, then the root name. An empty
// root adds nothing, which is how the single scroll box of a grid gets its name.
TEST(CalcControlGrid, MainNameDropsTheClassNameAndPrefixesCcg) {
    TCalcControlGrid grid;
    EXPECT_EQ(grid.MainName(QStringLiteral("CalcControlGridVDMA89")), QStringLiteral("CcgVDMA89"));
    EXPECT_EQ(grid.MainName(QStringLiteral("GridOperatingData")),
              QStringLiteral("CcgGridOperatingData"));
    grid.setObjectName(QStringLiteral("GridOperatingData"));
    EXPECT_EQ(grid.GenControlName(QStringLiteral("ShortLabel"), QStringLiteral("t1")),
              QStringLiteral("CcgGridOperatingDataShortLabelt1"));
    EXPECT_EQ(grid.GenControlName(QStringLiteral("TCalcUnitButton"), QStringLiteral("t1")),
              QStringLiteral("CcgGridOperatingDataCalcUnitButtont1"));
    EXPECT_EQ(grid.GenControlName(QStringLiteral("ScrollBox"), QString()),
              QStringLiteral("CcgGridOperatingDataScrollBox"));
}

// A rename replaces the old main name at the front of a control's name by the new one. Controls
// whose names do not start with the old main name are left alone, so a label that missed one
// rename is not picked up by the next.
TEST(CalcControlGrid, RenamingRenamesControlsOnlyWithAutoRename) {
    TCalcControlGrid grid;
    grid.setObjectName(QStringLiteral("CalcControlGridA"));
    auto* label = new TFQCalcLabel(&grid);
    label->setObjectName(QStringLiteral("CcgAShortLabelt1"));
    auto* other = new TFQCalcLabel(&grid);
    other->setObjectName(QStringLiteral("Label7"));
    grid.SetName(QStringLiteral("CalcControlGridB"));
    EXPECT_EQ(label->objectName(), QStringLiteral("CcgAShortLabelt1"));
    grid.SetAutoRenameControls(true);
    grid.SetName(QStringLiteral("GridC"));
    EXPECT_EQ(grid.objectName(), QStringLiteral("GridC"));
    // The old main name was CcgB: the label, still named after A, stays.
    EXPECT_EQ(label->objectName(), QStringLiteral("CcgAShortLabelt1"));
    // The label now carries the grid's current main name CcgGridC, so the next rename matches it
    // and changes just that prefix; ShortLabelt1 stays. Label7 never matched and keeps its name
    // throughout.
    label->setObjectName(QStringLiteral("CcgGridCShortLabelt1"));
    grid.SetName(QStringLiteral("CalcControlGridVDMA89"));
    EXPECT_EQ(label->objectName(), QStringLiteral("CcgVDMA89ShortLabelt1"));
    EXPECT_EQ(other->objectName(), QStringLiteral("Label7"));
}

// Lays out two rows and checks the geometry in scaled design pixels: an 80 pixel label area plus a
// gap of 2, then three columns of 120. A cell is 119 wide, which leaves one pixel between
// neighbours, and the unit button starts directly at the right edge of the cell box.
TEST_F(GridForm, RowsFindTheirControlsAndLayOutOneRowPerQuantity) {
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("t1"),
           {QStringLiteral("t1"), QStringLiteral("t1AP2"), QStringLiteral("t1AP3")});
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
           Row(QStringLiteral("t1"), QStringLiteral("t1,t1AP2,t1AP3"))});
    ASSERT_EQ(grid->Rows().Count(), 2);
    const TCcgRow* p1 = grid->Rows().Items(0);
    ASSERT_EQ(p1->GetControlCount(), 3);
    for (int c = 0; c < 3; ++c)
        ASSERT_NE(p1->GetCalcControls(c), nullptr) << c;
    EXPECT_NE(p1->ShortLabel, nullptr);
    EXPECT_NE(p1->UnitButton, nullptr);
    EXPECT_EQ(p1->LongLabel, nullptr);

    QScrollArea* box = grid->ScrollBox();
    EXPECT_EQ(box->x(), Scale(80 + 2));
    EXPECT_EQ(box->width(), Scale(120) * 3);
    EXPECT_EQ(p1->GetCalcControls(1)->x(), Scale(120));
    EXPECT_EQ(p1->GetCalcControls(1)->width(), Scale(119));
    EXPECT_EQ(p1->UnitButton->x(), box->x() + box->width());
    const TCcgRow* t1 = grid->Rows().Items(1);
    ASSERT_EQ(t1->GetControlCount(), 3);
    // The control is named after the row and the column index, t1 and 3, although the item shown
    // in it is t1AP3. Item names and control names must not be mixed up when a control is looked
    // up.
    EXPECT_EQ(t1->GetCalcControls(2)->objectName(), QStringLiteral("CcgGridCalcNumContainert13"));
    EXPECT_GT(t1->GetCalcControls(0)->y(), p1->GetCalcControls(0)->y());
    EXPECT_EQ(grid->height(), box->height());
    EXPECT_TRUE(grid->isVisibleTo(&form));
}

// A radio button belongs to the row whose alternative name and state form its name: P2OrDp and 1
// give P2OrDp1. While there is a choice, the buttons stand at x = 0 and the labels move right by
// 16 to make room.
TEST_F(GridForm, AlternativeRowsPlaceTheirRadioButtonsAndIndent) {
    auto* radioP2 = Radio(QStringLiteral("P2OrDp0"));
    auto* radioDp = Radio(QStringLiteral("P2OrDp1"));
    AddRow(QStringLiteral("p2"));
    AddRow(QStringLiteral("dpin"));
    Start({Row(QStringLiteral("p2"), QStringLiteral("p2"), QStringLiteral("P2OrDp"), 0),
           Row(QStringLiteral("dpin"), QStringLiteral("dpin"), QStringLiteral("P2OrDp"), 1)});
    const TCcgRow* p2 = grid->Rows().Items(0);
    const TCcgRow* dp = grid->Rows().Items(1);
    ASSERT_EQ(p2->RadioButton, radioP2);
    ASSERT_EQ(dp->RadioButton, radioDp);
    EXPECT_FALSE(radioP2->GetInvisible());
    EXPECT_FALSE(radioDp->GetInvisible());
    EXPECT_EQ(radioP2->x(), 0);
    EXPECT_EQ(radioDp->x(), 0);
    EXPECT_EQ(p2->ShortLabel->x(), Scale(16));
    EXPECT_EQ(dp->ShortLabel->x(), Scale(16));
    EXPECT_EQ(radioDp->CalcItemNameForCaption(), QStringLiteral("dpin"));

    // Without the pressure drop the outlet pressure is no alternative any more.
    for (TInputParameter* p :
         {binding.Main()->dpin(), binding.Main()->dpin2(), binding.Main()->dpin3()})
        p->SetUtilized(false);
    // With the dpin row hidden, p2 has no alternative left. Its button disappears and the label
    // returns to x = 0, so the indent has to be worked out anew from the rows that are still
    // visible.
    grid->RefreshVisible();
    EXPECT_FALSE(dp->Visible);
    EXPECT_TRUE(p2->Visible);
    EXPECT_TRUE(radioP2->GetInvisible());
    EXPECT_EQ(p2->ShortLabel->x(), 0);
}

// Two consecutive rows with the same alternative and state point to one button, so its visibility
// depends on the run as a whole. Hiding p2 alone must not hide it, because dpin still needs it. As
// the run ends the grid, this also covers a run that no further row closes.
TEST_F(GridForm, SharedRadioButtonHidesWhenEveryRowOfItsRunIsHidden) {
    auto* shared = Radio(QStringLiteral("P2OrDp0"));
    Radio(QStringLiteral("P2OrDp1"));
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("p2"));
    AddRow(QStringLiteral("dpin"));
    // p2 and dpin share the button of state 0; their run is the last of the grid.
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"), QStringLiteral("P2OrDp"), 1),
           Row(QStringLiteral("p2"), QStringLiteral("p2"), QStringLiteral("P2OrDp"), 0),
           Row(QStringLiteral("dpin"), QStringLiteral("dpin"), QStringLiteral("P2OrDp"), 0)});
    ASSERT_EQ(grid->Rows().Items(1)->RadioButton, shared);
    ASSERT_EQ(grid->Rows().Items(2)->RadioButton, shared);
    EXPECT_FALSE(shared->GetInvisible());
    TGridTestModule* m = binding.Main();
    for (TInputParameter* p : {m->p2(), m->p22(), m->p23()})
        p->SetUtilized(false);
    grid->RefreshVisible();
    EXPECT_FALSE(grid->Rows().Items(1)->Visible);
    EXPECT_FALSE(shared->GetInvisible());
    for (TInputParameter* p : {m->dpin(), m->dpin2(), m->dpin3()})
        p->SetUtilized(false);
    grid->RefreshVisible();
    EXPECT_TRUE(shared->GetInvisible());
}

// A row is hidden when none of its items is utilized. With no row left, the cell box shrinks to
// height 0 and the grid hides itself, yet the row object remains and row 0 can still be asked
// about printing.
TEST_F(GridForm, NoVisibleRowLeavesAnEmptyInvisibleGrid) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    for (TInputParameter* p : {binding.Main()->p1(), binding.Main()->p12(), binding.Main()->p13()})
        p->SetUtilized(false);
    grid->RefreshVisible();
    EXPECT_EQ(grid->ScrollBox()->height(), 0);
    EXPECT_FALSE(grid->isVisibleTo(&form));
    EXPECT_EQ(grid->Rows().GetVisibleCount(), 0);
    EXPECT_FALSE(grid->WantPrintRow(0));
}

// RefreshVisible inside the bracket is only noted, so the row still reads as visible although its
// three items are already out of use. The closing EndUpdate carries the refresh out.
TEST_F(GridForm, UpdateBracketDefersTheRefreshToItsEnd) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    grid->BeginUpdate();
    binding.Main()->p1()->SetUtilized(false);
    binding.Main()->p12()->SetUtilized(false);
    binding.Main()->p13()->SetUtilized(false);
    grid->RefreshVisible();
    EXPECT_TRUE(grid->Rows().Items(0)->Visible);
    grid->EndUpdate();
    EXPECT_FALSE(grid->Rows().Items(0)->Visible);
    grid->EndUpdate(); // never below 0
    grid->BeginUpdate();
    grid->RefreshVisible();
    EXPECT_FALSE(grid->Rows().Items(0)->Visible);
    grid->EndUpdate();
}

// Controls are matched by name and by class. Plain widgets under the names of a long label, a
// check box and a cell must be passed over without an exception, and the row's pointers stay null
// instead of referring to an object of the wrong type.
TEST_F(GridForm, ControlOfAnotherClassUnderARowNameCountsAsMissing) {
    AddRow(QStringLiteral("p1"));
    auto* wrong = new QWidget(grid);
    wrong->setObjectName(grid->GenControlName(QStringLiteral("LongLabel"), QStringLiteral("p1")));
    auto* wrongButton = new QWidget(grid);
    wrongButton->setObjectName(
        grid->GenControlName(QStringLiteral("CheckBox"), QStringLiteral("p1")));
    // The name p14 is that of column 3, the root p1 with index 4. If this widget were taken for a
    // cell, the row would have four controls; the count of 3 below shows that it is not. Cells are
    // searched in CellParent, so the widget has to be created there.
    auto* wrongCell = new QWidget(grid->CellParent());
    wrongCell->setObjectName(
        grid->GenControlName(QStringLiteral("CalcNumContainer"), QStringLiteral("p14")));
    EXPECT_NO_THROW(Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))}));
    const TCcgRow* row = grid->Rows().Items(0);
    EXPECT_EQ(row->LongLabel, nullptr);
    EXPECT_EQ(row->CheckBox, nullptr);
    EXPECT_NE(row->ShortLabel, nullptr);
    EXPECT_EQ(row->GetControlCount(), 3);
}

// Clicking the button while its unit list is open first closes the list and then reaches the
// button. Without a pause after closing, that same click would open the list again at once, so the
// grid compares the clock with the time of the last close.
TEST_F(GridForm, UnitButtonClickRightAfterTheListClosedIsRefused) {
    TFakeClock clock;
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("t1"),
           {QStringLiteral("t1"), QStringLiteral("t1AP2"), QStringLiteral("t1AP3")});
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
           Row(QStringLiteral("t1"), QStringLiteral("t1,t1AP2,t1AP3"))});
    TCcgRow* row = grid->Rows().Items(0);
    TCalcUnitButton* button = row->UnitButton;
    ASSERT_GT(button->UnitCount(), 1);
    EXPECT_EQ(button->Quantity(), qPressureBar);
    form.show();

    Click(button);
    TFormUnitList* list = grid->UnitList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(grid->UnitListRow(), row);
    EXPECT_EQ(list->parent(), button);
    EXPECT_EQ(list->GetQuantity(), qPressureBar);
    EXPECT_EQ(list->GetCalcUnit(), button->CalcUnit());
    // Placed below the button as wide as it; a list too narrow for its
    // names grows to the left.
    EXPECT_EQ(list->y(), button->mapToGlobal(QPoint(0, button->height())).y());
    EXPECT_EQ(list->geometry().right(), button->mapToGlobal(QPoint(button->width() - 1, 0)).x());
    EXPECT_GE(list->width(), button->width());
    EXPECT_EQ(list->FUnitSort, smAlphabet);
    EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint);
    // Picks a unit that differs from the current one, as choosing the same unit again would not
    // show whether closing the list passes the choice on to the row and its items.
    const int32_t other = button->CalcUnit() == 1 ? 2 : 1;
    list->SetCalcUnit(other);
    list->close();
    EXPECT_EQ(grid->UnitList(), nullptr);
    EXPECT_EQ(row->CalcUnit(), other);
    EXPECT_EQ(binding.Main()->p13()->GetCalcUnitNo(), other);
    // Objects released with deleteLater go only when their deferred delete event is handled.
    // Handling it here gets rid of the closed list before the next click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The click that closed the list arrives right after it: refused.
    clock.now += 100;
    Click(button);
    EXPECT_FALSE(grid->NextClickAccepted());
    EXPECT_EQ(grid->UnitList(), nullptr);
    // The list closed at 5000. At 5100 the click is refused, at 5101 it is accepted, so the pause
    // includes the full 100 ticks. The refused click does not restart it, or the one a single tick
    // later would be refused as well.
    clock.now += 1;
    Click(button);
    EXPECT_TRUE(grid->NextClickAccepted());
    ASSERT_NE(grid->UnitList(), nullptr);
    grid->UnitList()->close();

    // A read-only button opens nothing.
    clock.now += 500;
    button->SetReadOnly(true);
    grid->ChooseUnit(button, true);
    EXPECT_EQ(grid->UnitList(), nullptr);
}

// Calls UnitListClosed directly, as if the list had returned a choice. The three items start from
// the same unit 0, so a cell that was left out would show up with its old unit number.
TEST_F(GridForm, ChosenUnitMovesEveryParameterCellOfTheRow) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    TCcgRow* row = grid->Rows().Items(0);
    TGridTestModule* m = binding.Main();
    m->p1()->SetCalcUnitNo(0);
    m->p12()->SetCalcUnitNo(0);
    m->p13()->SetCalcUnitNo(0);
    m->p12()->SetValue(2.0L);
    const Extended before = m->p12()->GetValue();
    const int32_t other = row->CalcUnit() == 1 ? 2 : 1;
    // The chosen unit must reach the row, its button and every item of the row together, since the
    // row has one unit button for its three columns.
    grid->UnitListClosed(row, other);
    EXPECT_EQ(row->CalcUnit(), other);
    EXPECT_EQ(row->UnitButton->CalcUnit(), other);
    EXPECT_EQ(m->p1()->GetCalcUnitNo(), other);
    EXPECT_EQ(m->p12()->GetCalcUnitNo(), other);
    EXPECT_EQ(m->p13()->GetCalcUnitNo(), other);
    // Without Ctrl the value stays and is shown in the new unit.
    EXPECT_EQ(m->p12()->GetValue(), before);
}

// With Ctrl held, a unit change keeps the displayed number and adapts the stored value, the
// reverse of the plain change. The items get equal units and equal values first, so the number
// read from p12 can stand for the other two as well.
TEST_F(GridForm, CtrlKeepsTheShownNumbersWhileTheRowChangesItsUnit) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    TCcgRow* row = grid->Rows().Items(0);
    TGridTestModule* m = binding.Main();
    // A cell that changes its unit takes the whole row along.
    m->p13()->SetCalcUnitNo(2);
    EXPECT_EQ(row->CalcUnit(), 2);
    EXPECT_EQ(m->p1()->GetCalcUnitNo(), 2);
    EXPECT_EQ(m->p12()->GetCalcUnitNo(), 2);
    for (TInputParameter* p : {m->p1(), m->p12(), m->p13()})
        p->SetValue(2.0L);
    const Extended shown = m->p12()->GetDisplayValue();
    {
        // The faked key lasts for this block only, so the former keyboard function is back before
        // the results are read.
        TFakeKeys ctrl(Qt::ControlModifier);
        grid->ChangeUnit(row, 1);
    }
    for (TInputParameter* p : {m->p1(), m->p12(), m->p13()}) {
        EXPECT_EQ(p->GetCalcUnitNo(), 1);
        EXPECT_DOUBLE_EQ(double(p->GetDisplayValue()), double(shown));
        // The stored value was 2.0 in each item. The same number in another unit means another
        // quantity, so the stored value has to move away from 2.0; if it did not, only the display
        // would have been kept.
        EXPECT_NE(double(p->GetValue()), 2.0);
    }
}

// The grid listens to the shared quantity settings. SetBasicUnit stores the new standard unit and
// BasicUnitChange announces it. Only a row whose own standard unit changed takes the new one, so a
// unit chosen by hand in another row is not lost.
TEST_F(GridForm, UnitSchemeChangeMovesARowWhoseStandardUnitChanged) {
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("t1"),
           {QStringLiteral("t1"), QStringLiteral("t1AP2"), QStringLiteral("t1AP3")});
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
           Row(QStringLiteral("t1"), QStringLiteral("t1,t1AP2,t1AP3"))});
    TCcgRow* p1 = grid->Rows().Items(0);
    TCcgRow* t1 = grid->Rows().Items(1);
    const int32_t t1Unit = t1->CalcUnit();
    auto params = std::make_unique<TGlobalQuantityParams>();
    grid->SetGlobalQuantityParams(params.get());
    params->GetUnitProp()->SetBasicUnit(qPressureBar, 2);
    params->BasicUnitChange();
    EXPECT_EQ(p1->UnitButton->StdUnit(), 2);
    EXPECT_EQ(p1->CalcUnit(), 2);
    EXPECT_EQ(binding.Main()->p12()->GetCalcUnitNo(), 2);
    // The temperature's standard unit stayed: its row keeps its unit.
    EXPECT_EQ(t1->CalcUnit(), t1Unit);

    // The list marks the scheme's standard unit.
    form.show();
    grid->ChooseUnit(p1->UnitButton, true);
    ASSERT_NE(grid->UnitList(), nullptr);
    EXPECT_EQ(grid->UnitList()->GetStdUnit(), 2);
    grid->UnitList()->close();

    // The grid does not own the settings object. When it is destroyed, the grid's pointer has to
    // become null, because the grid lives on and would otherwise use it in later refreshes.
    params.reset();
    EXPECT_EQ(grid->GlobalQuantityParams(), nullptr);
}

// The button follows the style at once, with no refresh call in between. The style object is
// shared by the whole process, so the value found at the start is written back at the end.
TEST_F(GridForm, UnitButtonsAreFlatUnlessTheClassicStyleIsWanted) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    TFqStyle* style = GraphicProc::FqStyle();
    const bool classic = style->WantFluvon6Style();
    style->SetWantFluvon6Style(false);
    EXPECT_TRUE(grid->Rows().Items(0)->UnitButton->Flat());
    style->SetWantFluvon6Style(true);
    EXPECT_FALSE(grid->Rows().Items(0)->UnitButton->Flat());
    style->SetWantFluvon6Style(classic);
}

// While loading, the grid accepts properties but builds no rows, since the controls and the table
// may not be complete yet. Loaded makes up for it and also applies flat style and quantity to the
// unit buttons.
TEST_F(GridForm, LoadingDefersTheRowsAndKeepsTheReadVersion) {
    AddRow(QStringLiteral("p1"));
    grid->SetLoading(true);
    grid->SetVersion(3);
    table.SetAutoRow(false);
    table.SetRows({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    table.SetCalcSource(&binding.source);
    grid->RefreshRows();
    EXPECT_EQ(grid->Rows().Count(), 0);
    // A version set during loading is remembered as the loaded one, while Version itself stays 0.
    // After Loaded, a further SetVersion no longer touches the remembered number, which is why it
    // is still 3 after the 5 below.
    EXPECT_EQ(grid->LoadedVersion(), 3);
    EXPECT_EQ(grid->Version(), 0);
    TFqStyle* style = GraphicProc::FqStyle();
    const bool classic = style->WantFluvon6Style();
    style->SetWantFluvon6Style(false);
    grid->Loaded();
    ASSERT_EQ(grid->Rows().Count(), 1);
    EXPECT_TRUE(grid->Rows().Items(0)->UnitButton->Flat());
    EXPECT_EQ(grid->Rows().Items(0)->UnitButton->Quantity(), qPressureBar);
    grid->SetVersion(5);
    EXPECT_EQ(grid->LoadedVersion(), 3);
    style->SetWantFluvon6Style(classic);
}

// Setting the level that is already in force fires no event, so the counter stays 0 until dlLow
// arrives. A real change is handed on to cells and labels.
TEST_F(GridForm, DetailLevelReachesEveryControlAndMostDetailsReadsTheCells) {
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("t1"),
           {QStringLiteral("t1"), QStringLiteral("t1AP2"), QStringLiteral("t1AP3")});
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
           Row(QStringLiteral("t1"), QStringLiteral("t1,t1AP2,t1AP3"))});
    int changes = 0;
    grid->OnDetailLevelChange = [&changes](QObject*) { ++changes; };
    EXPECT_EQ(int(grid->GetDetailLevel()), int(dlHigh));
    grid->SetDetailLevel(dlHigh);
    EXPECT_EQ(changes, 0);
    grid->SetDetailLevel(dlLow);
    EXPECT_EQ(changes, 1);
    const TCcgRow* t1 = grid->Rows().Items(1);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(int(ItemControls::DetailLevelOfControl(t1->GetCalcControls(c))), int(dlLow)) << c;
    EXPECT_EQ(int(ItemControls::DetailLevelOfControl(t1->ShortLabel)), int(dlLow));

    TGridTestModule* m = binding.Main();
    for (TInputParameter* p : {m->p1(), m->p12(), m->p13(), m->t1(), m->t1AP2(), m->t1AP3()})
        p->SetDetailLevel(dlLow);
    // GetMostDetails works in the other direction and gives the highest level found among the
    // items of the cells: a single item at dlHigh is enough. In design mode, and for a grid
    // without cells, the answer is dlHigh, so that nothing is held back.
    EXPECT_EQ(int(grid->GetMostDetails()), int(dlLow));
    m->t1AP3()->SetDetailLevel(dlHigh);
    EXPECT_EQ(int(grid->GetMostDetails()), int(dlHigh));
    m->t1AP3()->SetDetailLevel(dlLow);
    grid->SetDesigning(true);
    EXPECT_EQ(int(grid->GetMostDetails()), int(dlHigh));
    grid->SetDesigning(false);
    TCalcControlGrid empty;
    EXPECT_EQ(int(empty.GetMostDetails()), int(dlHigh));
}

// The grid is put into the box before its rows are built. From then on the box decides: its level
// is passed down, and a level written to the grid directly has no lasting effect.
TEST_F(GridForm, InsideAGroupBoxTheBoxOwnsTheDetailLevel) {
    auto* box = new TAutoAlignGroupBox(&form);
    box->setGeometry(0, 0, 700, 300);
    grid->setParent(box);
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    // The box hands its level down to the grid ...
    box->SetDetailLevel(dlLow);
    EXPECT_EQ(int(grid->GetDetailLevel()), int(dlLow));
    // ... and a level written to the grid gives way to the box's.
    grid->SetDetailLevel(dlHigh);
    EXPECT_EQ(int(grid->GetDetailLevel()), int(dlLow));
    box->SetDetailLevel(dlHigh);
    EXPECT_EQ(int(grid->GetDetailLevel()), int(dlHigh));
}

// Goes through the grid row by row, giving the radio button first and then the cells from left to
// right. Two rows with one button and three cells each make 8 calls: row p2 fills places 0 to 3
// and row dpin places 4 to 7.
TEST_F(GridForm, IterationVisitsRadioButtonsCheckBoxesAndCells) {
    auto* radioP2 = Radio(QStringLiteral("P2OrDp0"));
    auto* radioDp = Radio(QStringLiteral("P2OrDp1"));
    AddRow(QStringLiteral("p2"));
    AddRow(QStringLiteral("dpin"));
    Start({Row(QStringLiteral("p2"), QStringLiteral("p2"), QStringLiteral("P2OrDp"), 0),
           Row(QStringLiteral("dpin"), QStringLiteral("dpin"), QStringLiteral("P2OrDp"), 1)});
    std::vector<std::pair<QWidget*, TCalcItem*>> seen;
    grid->IterateAllCalcItemControls([&](QObject* Sender, QWidget* Control, TCalcItem* Item) {
        EXPECT_EQ(Sender, grid);
        seen.emplace_back(Control, Item);
    });
    TGridTestModule* m = binding.Main();
    ASSERT_EQ(seen.size(), 8u);
    // The button is reported with the switch item it sets, not with the quantity of its row. The
    // casts bring both pointers to the types of the stored pair, as make_pair would otherwise form
    // a pair of the derived types.
    EXPECT_EQ(seen[0],
              std::make_pair(static_cast<QWidget*>(radioP2), static_cast<TCalcItem*>(m->P2OrDp())));
    EXPECT_EQ(seen[1].first, grid->Rows().Items(0)->GetCalcControls(0));
    EXPECT_EQ(seen[3].second, m->p23());
    EXPECT_EQ(seen[4].first, radioDp);
    EXPECT_EQ(seen[7].second, m->dpin3());
}

// By columns, the order is the p2 button, p2 in column 0, the dpin button, dpin in column 0, then
// p2 in column 1. With horizontal order, the three cells of p2 come before the dpin button.
TEST_F(GridForm, FocusRunsByColumnsWithEachRowsRadioButtonFirst) {
    auto* radioP2 = Radio(QStringLiteral("P2OrDp0"));
    auto* radioDp = Radio(QStringLiteral("P2OrDp1"));
    AddRow(QStringLiteral("p2"));
    AddRow(QStringLiteral("dpin"));
    Start({Row(QStringLiteral("p2"), QStringLiteral("p2"), QStringLiteral("P2OrDp"), 0),
           Row(QStringLiteral("dpin"), QStringLiteral("dpin"), QStringLiteral("P2OrDp"), 1)});
    const TCcgRow* p2 = grid->Rows().Items(0);
    const TCcgRow* dp = grid->Rows().Items(1);
    // The place of a control, or of the first focusable control inside it.
    auto place = [this](QWidget* Control) -> int {
        const std::vector<QWidget*> list = grid->GetTabOrderList();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == Control || Control->isAncestorOf(list[i])) return int(i);
        return -1;
    };
    ASSERT_GE(place(radioP2), 0);
    EXPECT_LT(place(radioP2), place(p2->GetCalcControls(0)));
    EXPECT_LT(place(p2->GetCalcControls(0)), place(radioDp));
    EXPECT_LT(place(radioDp), place(dp->GetCalcControls(0)));
    EXPECT_LT(place(dp->GetCalcControls(0)), place(p2->GetCalcControls(1)));
    grid->SetWantHorzTabOrder(true);
    EXPECT_LT(place(p2->GetCalcControls(2)), place(radioDp));
    EXPECT_LT(place(radioDp), place(dp->GetCalcControls(0)));
}

// The table has two notices. OnChange leaves the set of rows as it is, so the grid still has one
// row although the table already holds two. OnStructureChange makes the grid read the rows again.
TEST_F(GridForm, TableNoticesRebuildTheRowsOrPlanNothing) {
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("p2"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    ASSERT_EQ(grid->Rows().Count(), 1);
    table.SetRows({Row(QStringLiteral("p1"), QStringLiteral("p1")),
                   Row(QStringLiteral("p2"), QStringLiteral("p2"))});
    table.OnChange()->Fire(&table);
    EXPECT_EQ(grid->Rows().Count(), 1);
    table.OnStructureChange()->Fire(&table);
    EXPECT_EQ(grid->Rows().Count(), 2);
}

// The controls are deleted at once, not later through the event loop: the guarded pointer is null
// right after the call. Realigning and refreshing the arrow buttons afterwards must cope with a
// grid that has neither rows nor a cell box.
TEST_F(GridForm, FreeAllControlsLeavesAnEmptyGrid) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    QPointer<QWidget> cell = grid->Rows().Items(0)->GetCalcControls(0);
    grid->FreeAllControls();
    EXPECT_TRUE(grid->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(cell, nullptr);
    EXPECT_EQ(grid->Rows().Count(), 0);
    EXPECT_NO_THROW(grid->RealignControls(true));
    EXPECT_NO_THROW(grid->RefreshScrollButtons());
}

TEST_F(GridForm, ArrowButtonsShowWhereColumnsAreHiddenAndScrollByAColumn) {
    AddRow(QStringLiteral("p1"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    form.show();
    QScrollArea* box = grid->ScrollBox();
    // The grid never hides columns itself; here the cell area is made wider
    // than the box.
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Three times the box width is nine columns, of which about three are visible. This leaves a
    // scroll range of about six columns, enough for the two steps below not to be cut off at the
    // end.
    box->widget()->resize(box->width() * 3, box->widget()->height());
    QScrollBar* bar = box->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    grid->RefreshScrollButtons();
    TCcgScrollButton* left = grid->LeftScrollButton();
    TCcgScrollButton* right = grid->RightScrollButton();
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->isHidden());
    EXPECT_TRUE(right->isHidden()); // svNever
    // Even with svAlways an arrow appears only on a side where something is hidden. At scroll
    // position 0 nothing lies to the left, so only the right one shows. It sits at the right edge
    // of the viewport, 12 pixels wide and as high as the viewport, not the box.
    grid->SetScrollerVisibility(svAlways);
    EXPECT_TRUE(left->isHidden());
    ASSERT_FALSE(right->isHidden());
    EXPECT_EQ(right->parentWidget(), box);
    EXPECT_FALSE(right->IsLeft());
    EXPECT_EQ(right->width(), 12);
    EXPECT_EQ(right->height(), box->viewport()->height());
    EXPECT_EQ(right->x(), box->viewport()->x() + box->viewport()->width() - 12);

    EXPECT_EQ(bar->singleStep(), Scale(120));
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, right->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The press scrolls by one column at once and starts the timer with a longer first interval of
    // 250. The first tick scrolls again and shortens the interval to 100, so a short click moves
    // one column and holding the button repeats quickly.
    QApplication::sendEvent(right, &press);
    EXPECT_EQ(bar->value(), Scale(120));
    EXPECT_TRUE(right->Timer()->isActive());
    EXPECT_EQ(right->Timer()->interval(), 250);
    right->TimerTick();
    EXPECT_EQ(right->Timer()->interval(), 100);
    EXPECT_EQ(bar->value(), 2 * Scale(120));
    QMouseEvent release(QEvent::MouseButtonRelease, at, right->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // Letting go stops the timer; otherwise the grid would keep scrolling. As the position is now
    // above 0, the left arrow has appeared as well.
    QApplication::sendEvent(right, &release);
    EXPECT_FALSE(right->Timer()->isActive());
    ASSERT_FALSE(left->isHidden());
    EXPECT_TRUE(left->IsLeft());
    EXPECT_EQ(left->x(), 0);
    // At the right end only the left button is left.
    bar->setValue(bar->maximum());
    grid->RefreshScrollButtons();
    EXPECT_TRUE(right->isHidden());
    EXPECT_FALSE(left->isHidden());
}

TEST(CcgScrollButton, DrawsOutlineArrowsWithATwoPixelPenAndSolidOnesFilled) {
    TCcgScrollButton button;
    button.resize(12, 100);
    button.SetBgColor(GraphicProc::clWhite);
    button.SetArrowColor(GraphicProc::clRed);
    button.SetIsLeft(true);
    // A new QImage has undefined content, so the pixels compared below have to come from PaintTo.
    auto draw = [&button] {
        QImage image(button.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        button.PaintTo(painter);
        return image;
    };
    const QColor red = GraphicProc::ToQColor(GraphicProc::clRed);
    const QColor frame = GraphicProc::ToQColor(GraphicProc::ColDarken(GraphicProc::clWhite, 0.3));
    const QColor rightHalf =
        GraphicProc::ToQColor(GraphicProc::ColDarken(GraphicProc::clWhite, 0.06));
    // The background has three shades: the frame darkened by 0.3, the left part in the plain
    // colour and the right part darkened by 0.06. One pixel of each is checked, away from the
    // arrows.
    QImage image = draw();
    EXPECT_EQ(image.pixelColor(0, 0), frame);
    EXPECT_EQ(image.pixelColor(2, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(8, 5), rightHalf);
    // s = 4, two arrows of height 7 from y = 33 and y = 60: the tips at
    // x = 4, the ends at x = 8; the 2-pixel pen covers the neighbours.
    for (const int tipY : {37, 64}) {
        EXPECT_EQ(image.pixelColor(4, tipY), red) << tipY;
        // The arrow's arm rises at 45 degrees from its tip. From the tip (4, 37) it passes (7,
        // 34), three pixels to the right and three up, and the second arrow does the same from (4,
        // 64).
        EXPECT_EQ(image.pixelColor(7, tipY - 3), red) << tipY;
    }
    EXPECT_NE(image.pixelColor(4, 20), red);
    // Solid: s = 6, a = 11, one arrow from y = (100 + 20 - 31) / 2 = 44.
    button.SetWantSolidArrow(true);
    image = draw();
    // The solid arrow is 11 high and begins at y = 44, so y = 49 is its middle row. Red at x = 4
    // and at x = 7 in the same row shows that the inside is filled, where an outline would leave a
    // gap.
    EXPECT_EQ(image.pixelColor(4, 49), red);
    EXPECT_EQ(image.pixelColor(7, 49), red);
    EXPECT_NE(image.pixelColor(4, 20), red);
}

// The colour depends on both the item's important flag and the global option. Switching the option
// off takes effect in the grid with the next RealignControls, and the option is restored at the
// end because other tests share it.
TEST_F(GridForm, RadioButtonOfAnImportantItemTakesTheImportantColour) {
    TMainOptions* options = UMainOptions::MainOptions();
    const bool oldWantImportant = options->WantImportant();
    auto* radioP2 = Radio(QStringLiteral("P2OrDp0"));
    Radio(QStringLiteral("P2OrDp1"));
    AddRow(QStringLiteral("p2"));
    AddRow(QStringLiteral("dpin"));
    binding.Main()->p2()->SetImportant(true);
    options->SetWantImportant(true);
    Start({Row(QStringLiteral("p2"), QStringLiteral("p2"), QStringLiteral("P2OrDp"), 0),
           Row(QStringLiteral("dpin"), QStringLiteral("dpin"), QStringLiteral("P2OrDp"), 1)});
    EXPECT_EQ(radioP2->palette().color(QPalette::WindowText),
              GraphicProc::ToQColor(options->EditTxColorImportant()));
    options->SetWantImportant(false);
    grid->RealignControls(false);
    EXPECT_EQ(radioP2->palette().color(QPalette::WindowText), QColor(Qt::black));
    options->SetWantImportant(oldWantImportant);
}

// A print caption comes first from the table's column, and a column without one gives an empty
// text. The event may then replace it: the handler gets the text by reference and fills in column
// 2 alone.
TEST_F(GridForm, PrintingAnswersCaptionsColumnsAndRows) {
    AddRow(QStringLiteral("p1"));
    TCitColumn column;
    column.Caption = QStringLiteral("Min");
    table.SetColumns({column});
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    EXPECT_EQ(grid->GetPrintCaption(0), QStringLiteral("Min"));
    EXPECT_EQ(grid->GetPrintCaption(1), QString());
    grid->OnGetColPrintCaption = [](QObject*, int32_t Col, QString& Caption) {
        if (Col == 2) Caption = QStringLiteral("Max");
    };
    EXPECT_EQ(grid->GetPrintCaption(2), QStringLiteral("Max"));
    EXPECT_TRUE(grid->WantPrintCol(1));
    // p12 is the item of column 1 in the only row. Once it is out of use the column has nothing to
    // print and is left out.
    binding.Main()->p12()->SetUtilized(false);
    EXPECT_FALSE(grid->WantPrintCol(1));
    // A column in which a visible row has no item (a row of panels) is printed.
    EXPECT_TRUE(grid->WantPrintCol(7));
    // The handlers receive the grid's own answer by reference and have the last word: here they
    // turn a Yes into a No for a column and for a row.
    grid->OnWantPrintCol = [](QObject*, int32_t, bool& Want) { Want = false; };
    EXPECT_FALSE(grid->WantPrintCol(7));
    EXPECT_TRUE(grid->WantPrintRow(0));
    grid->OnWantPrintRow = [](QObject*, int32_t, bool& Want) { Want = false; };
    EXPECT_FALSE(grid->WantPrintRow(0));
}

// The label takes its own print style until it is set to inherit; then the grid's style counts,
// and plsNone empties the caption. A caption entered by the user is printed all the same, whatever
// the inherited style says.
TEST_F(GridForm, PrintCaptionsFollowLabelStyles) {
    AddRow(QStringLiteral("p1"));
    auto* longLabel =
        Label(QStringLiteral("LongLabel"), QStringLiteral("p1"), QStringLiteral("p1"));
    grid->DesignProperties().WantLongLabel = true;
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    const TCcgRow* row = grid->Rows().Items(0);
    EXPECT_EQ(row->GetLongPrintCaption(), QStringLiteral("Groesse p1"));
    EXPECT_EQ(row->GetShortPrintCaption(), QStringLiteral("p1"));
    longLabel->PrintOptions()->SetPrintLabelStyle(plsInherited);
    grid->PrintOptions().PrintLabelStyle = plsNone;
    EXPECT_EQ(row->GetLongPrintCaption(), QString());
    longLabel->SetUserCaption(QStringLiteral("Eigener Text"));
    EXPECT_EQ(row->GetLongPrintCaption(), QStringLiteral("Eigener Text"));
}

// The caption of a radio button is taken from the labels of its row. With neither a short nor a
// long label wanted the button stays visible but has no text, and RealignControls fills it in
// again once the short label is switched on.
TEST_F(GridForm, RadioButtonCaptionIsEmptyWithoutAnyLabel) {
    auto* radioP2 = Radio(QStringLiteral("P2OrDp0"));
    Radio(QStringLiteral("P2OrDp1"));
    AddRow(QStringLiteral("p2"));
    AddRow(QStringLiteral("dpin"));
    grid->DesignProperties().WantShortLabel = false;
    Start({Row(QStringLiteral("p2"), QStringLiteral("p2"), QStringLiteral("P2OrDp"), 0),
           Row(QStringLiteral("dpin"), QStringLiteral("dpin"), QStringLiteral("P2OrDp"), 1)});
    EXPECT_FALSE(radioP2->GetInvisible());
    EXPECT_EQ(radioP2->UserCaption(), QString());
    grid->DesignProperties().WantShortLabel = true;
    grid->RealignControls(false);
    EXPECT_EQ(radioP2->UserCaption(), QStringLiteral("p2"));
}

// Checks the real focus chain of Qt, not the planned list. ReorderTabs applies the order by
// columns, and switching to horizontal order applies the new order itself, with no second call.
// The variable t1 holds the second row, which is the one of p2.
TEST_F(GridForm, TabOrderRunsByColumnsOrByRows) {
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("p2"));
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
           Row(QStringLiteral("p2"), QStringLiteral("p2"))});
    const TCcgRow* p1 = grid->Rows().Items(0);
    const TCcgRow* t1 = grid->Rows().Items(1);
    // Whether the edit of A comes before the edit of B in the focus chain
    // after the edit of From.
    auto edit = [](QWidget* Cell) {
        for (QWidget* c : Cell->findChildren<QWidget*>())
            if (c->focusPolicy() & Qt::TabFocus) return c;
        return Cell;
    };
    auto before = [&edit](QWidget* FromCell, QWidget* ACell, QWidget* BCell) {
        QWidget* From = edit(FromCell);
        QWidget* A = edit(ACell);
        QWidget* B = edit(BCell);
        // The focus chain is a ring, so the walk starts after From and stops when it is back
        // there. Whichever of the two edits is met first decides. If neither is met the result is
        // false, which makes the expectations fail instead of passing unnoticed.
        for (QWidget* w = From->nextInFocusChain(); w != From; w = w->nextInFocusChain()) {
            if (w == A) return true;
            if (w == B) return false;
        }
        return false;
    };
    grid->ReorderTabs();
    EXPECT_TRUE(before(p1->GetCalcControls(0), t1->GetCalcControls(0), p1->GetCalcControls(1)));
    grid->SetWantHorzTabOrder(true);
    EXPECT_TRUE(before(p1->GetCalcControls(0), p1->GetCalcControls(1), t1->GetCalcControls(0)));
}

// Fills 15 cells with values from 1.5 to 5.0 in steps of 0.25, so that every cell differs and a
// mixed-up cell can be seen in the picture. The test itself checks the row and cell counts and
// that the picture was saved; it does not compare the image.
TEST_F(GridForm, ScreenshotOfThreeColumnsAndFiveRows) {
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("t1"),
           {QStringLiteral("t1"), QStringLiteral("t1AP2"), QStringLiteral("t1AP3")});
    AddRow(QStringLiteral("p2"));
    AddRow(QStringLiteral("dpin"));
    AddRow(QStringLiteral("L"), {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")});
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
           Row(QStringLiteral("t1"), QStringLiteral("t1,t1AP2,t1AP3")),
           Row(QStringLiteral("p2"), QStringLiteral("p2")),
           Row(QStringLiteral("dpin"), QStringLiteral("dpin")),
           Row(QStringLiteral("L"), QStringLiteral("L1,L2,L3"))});
    TGridTestModule* m = binding.Main();
    Extended value = 1.5L;
    for (TInputParameter* p :
         {m->p1(), m->p12(), m->p13(), m->t1(), m->t1AP2(), m->t1AP3(), m->p2(), m->p22(), m->p23(),
          m->dpin(), m->dpin2(), m->dpin3(), m->L1(), m->L2(), m->L3()}) {
        p->SetValue(value);
        value += 0.25L;
    }
    form.show();
    grid->RealignControls(true);
    ASSERT_EQ(grid->Rows().Count(), 5);
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(grid->Rows().Items(r)->GetControlCount(), 3) << r;
    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    EXPECT_TRUE(
        form.grab().toImage().save(temp.absoluteFilePath(QStringLiteral("CalcControlGrid.png"))));
}

// The room beside the design pitch goes to the column lacking least first,
// each column getting at most an equal share of what is left.
TEST(CalcControlGridColumns, RoomGoesToTheColumnLackingLeastFirst) {
    struct TCase {
        std::vector<int32_t> Lacking;
        int32_t Room;
        std::vector<int32_t> Shares;
    };
    const TCase cases[] = {
        {{0, 0, 0}, 100, {0, 0, 0}},
        {{50, 0, 0}, 100, {50, 0, 0}},
        {{150, 0, 0}, 100, {100, 0, 0}},
        {{30, 200, 0}, 100, {30, 70, 0}},
        {{200, 200, 200}, 90, {30, 30, 30}},
        {{200, 10, 200}, 91, {40, 10, 41}},
        {{50, 0}, 0, {0, 0}},
        {{50, 0}, -5, {0, 0}},
        {{}, 100, {}},
    };
    // Traced for lacking 200, 10, 200 and room 91: the smallest is served first and takes 10 of
    // its share 91 / 3 = 30, which leaves 81. The next gets 81 / 2 = 40 and the last the remaining
    // 41, so no pixel is lost to rounding. A room of 0 or less gives nothing to anyone.
    for (const TCase& c : cases)
        EXPECT_EQ(CalcControlGrid::ShareColumnRoom(c.Lacking, c.Room), c.Shares)
            << ::testing::PrintToString(c.Lacking) << " " << c.Room;
}

// The state texts of a cell's item: its column is wide enough for the
// longest of them by the cell's font from the start, while the parent has
// room beside the grid's margins and the unit buttons, and another state
// moves nothing; a narrower parent cuts the text, a disabled cell (a point
// not in use) asks for no width. Without the option nothing moves.
TEST_F(GridForm, ColumnsWidenForTheStateTextsOfTheirCellsWithinTheParent) {
    const QString longText = QStringLiteral("Austrittsdruck aus der Anlagenkennlinie berechnet");
    // The two state texts are separated by a line break, the short one for state 0 and the long
    // one for state 1. State 0 is shown at first, so a wide column at the start can only come from
    // measuring the state that is not shown.
    binding.Main()->P2OrDp()->AssignValues(QStringLiteral("p2\n") + longText);
    AddRow(QStringLiteral("p1"));
    AddRow(QStringLiteral("s"),
           {QStringLiteral("P2OrDp"), QStringLiteral("p12"), QStringLiteral("p13")});
    grid->DesignProperties().FitColumnsToTexts = true;
    Start({Row(QStringLiteral("p1"), QStringLiteral("p1")),
           Row(QStringLiteral("s"), QStringLiteral("P2OrDp,p12,p13"))});
    form.show();
    QApplication::processEvents();
    const int pitch = Scale(120);
    const int width = grid->width();
    auto* cell = qobject_cast<TCalcNumContainer*>(grid->Rows().Items(1)->GetCalcControls(0));
    ASSERT_NE(cell, nullptr);
    TCalcTextEdit* edit = cell->CalcTextEdit();
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(edit->text(), QStringLiteral("p2"));
    // The width left for the text itself: the edit's content less its text margins and 2 further
    // pixels. It is worked out at every call, because the edit changes its width during the test.
    const auto room = [edit] {
        const QMargins m = edit->textMargins();
        return edit->contentsRect().width() - m.left() - m.right() - 2;
    };
    // Each cell must begin where the widths of the columns before it add up, and the box must end
    // with the last one. A column that widens without moving its neighbours would fail here.
    const auto expectPitches = [this](const std::vector<int>& Widths) {
        int left = 0;
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(grid->ColumnWidth(c), Widths[static_cast<std::size_t>(c)]) << c;
            EXPECT_EQ(grid->Rows().Items(0)->GetCalcControls(c)->x(), left) << c;
            left += Widths[static_cast<std::size_t>(c)];
        }
        EXPECT_EQ(grid->ScrollBox()->width(), left);
    };
    const int text = edit->fontMetrics().horizontalAdvance(longText);
    const int wide = grid->ColumnWidth(0);
    EXPECT_GT(wide, pitch);
    expectPitches({wide, pitch, pitch});
    EXPECT_GE(room(), text);
    const TCcgRow* p1 = grid->Rows().Items(0);
    EXPECT_EQ(p1->UnitButton->x(), grid->ScrollBox()->x() + grid->ScrollBox()->width());
    EXPECT_EQ(p1->UnitButton->width(), Scale(90) - 1);
    int resized = 0;
    grid->OnColumnsResize = [&resized](QObject*) { ++resized; };

    // The long state shows whole in the column it had, and back.
    binding.Main()->P2OrDp()->SetSwitchStatus(1);
    ASSERT_EQ(edit->text(), longText);
    EXPECT_GE(room(), text);
    expectPitches({wide, pitch, pitch});
    binding.Main()->P2OrDp()->SetSwitchStatus(0);
    expectPitches({wide, pitch, pitch});
    // The column was sized for the longest state from the start, so switching there and back must
    // raise no resize event and the layout does not jump while somebody works.
    EXPECT_EQ(resized, 0);

    // The parent narrower than the text needs: the grid ends at its margin.
    binding.Main()->P2OrDp()->SetSwitchStatus(1);
    // The design width is 82 for the label area, three columns of 120 and 91 for the unit button.
    // A third of the text width is added to it, so the first column can grow beyond its pitch but
    // not far enough for the whole text.
    const int narrow = Scale(82 + 3 * 120 + 91) + text / 3;
    form.resize(narrow, form.height());
    EXPECT_LT(room(), text);
    EXPECT_GT(grid->ColumnWidth(0), pitch);
    expectPitches({grid->ColumnWidth(0), pitch, pitch});
    EXPECT_LE(p1->UnitButton->geometry().right(), narrow - 1);
    EXPECT_EQ(p1->UnitButton->width(), Scale(90) - 1);
    // No room at all beside the design columns.
    form.resize(Scale(82 + 3 * 120), form.height());
    expectPitches({pitch, pitch, pitch});
    form.resize(800, form.height());
    expectPitches({wide, pitch, pitch});
    EXPECT_GE(room(), text);
    // Three changes of the column widths since the counter was set up: narrower, down to the
    // pitch, and back to full width.
    EXPECT_EQ(resized, 3);
    // The width a parent needs for every text whole, which a window sizes
    // its pages by: the column widens no further beyond it, and a pixel less
    // takes a pixel of the column.
    const int whole = grid->WholeTextsWidth();
    ASSERT_LT(whole, 800);
    form.resize(whole, form.height());
    expectPitches({wide, pitch, pitch});
    EXPECT_GE(room(), text);
    // One pixel below the reported width costs the column exactly one pixel, which proves that
    // WholeTextsWidth is the smallest sufficient width and contains no reserve.
    form.resize(whole - 1, form.height());
    expectPitches({wide - 1, pitch, pitch});
    form.resize(800, form.height());

    // A disabled cell shows no state: its column keeps the pitch until it is
    // enabled again.
    cell->setEnabled(false);
    expectPitches({pitch, pitch, pitch});
    // The columns became narrower, but the grid keeps its outer width.
    EXPECT_EQ(grid->width(), width);
    cell->setEnabled(true);
    expectPitches({wide, pitch, pitch});

    // Without the option the text is cut in the design pitch.
    grid->DesignProperties().FitColumnsToTexts = false;
    grid->RealignControls(false);
    expectPitches({pitch, pitch, pitch});
    EXPECT_LT(room(), text);
    // With the option off no text asks for room, and 0 tells the caller that the grid makes no
    // demand on the width.
    EXPECT_EQ(grid->WholeTextsWidth(), 0);
}

// A grid of the same points below another takes the column widths of its
// lead, whatever its own cells need, and follows them as they change; its
// cells stand under the lead's. Followed no more, or its lead gone, it lays
// its columns out at the design pitch again.
TEST_F(GridForm, AFollowerTakesTheColumnsOfItsLead) {
    const QString longText = QStringLiteral("Austrittsdruck aus der Anlagenkennlinie berechnet");
    binding.Main()->P2OrDp()->AssignValues(QStringLiteral("p2\n") + longText);
    AddRow(QStringLiteral("s"),
           {QStringLiteral("P2OrDp"), QStringLiteral("p12"), QStringLiteral("p13")});
    grid->DesignProperties().FitColumnsToTexts = true;
    grid->resize(800, 150);
    Start({Row(QStringLiteral("s"), QStringLiteral("P2OrDp,p12,p13"))});
    TCalcControlGrid* lead = grid;
    TCalcItemTable followerTable;
    followerTable.SetFirstColIndex(1);
    auto* follower = new TCalcControlGrid(&form);
    follower->setObjectName(QStringLiteral("Follower"));
    follower->setGeometry(0, 200, 800, 150);
    follower->SetCalcItemTable(&followerTable);
    // AddRow places its controls in whatever the member grid points to, so the pointer is switched
    // to the follower for this one call and set back directly afterwards.
    grid = follower;
    AddRow(QStringLiteral("p1"));
    grid = lead;
    followerTable.SetAutoRow(false);
    followerTable.SetRows({Row(QStringLiteral("p1"), QStringLiteral("p1"))});
    followerTable.SetCalcSource(&binding.source);
    follower->RefreshRows();
    follower->RefreshVisible();
    form.show();
    QApplication::processEvents();
    const int pitch = Scale(120);
    const auto widths = [](TCalcControlGrid* Grid) {
        return std::vector<int>{Grid->ColumnWidth(0), Grid->ColumnWidth(1), Grid->ColumnWidth(2)};
    };
    // Positions are compared in form coordinates, because the cells sit in the scroll boxes of two
    // different grids and their own x values are relative to those. The unit button is checked
    // too, as it has to move along with the box's right edge.
    const auto expectUnderLead = [&] {
        EXPECT_EQ(widths(follower), widths(lead));
        for (int c = 0; c < 3; ++c) {
            const QWidget* above = lead->Rows().Items(0)->GetCalcControls(c);
            const QWidget* below = follower->Rows().Items(0)->GetCalcControls(c);
            EXPECT_EQ(below->mapTo(&form, QPoint(0, 0)).x(), above->mapTo(&form, QPoint(0, 0)).x())
                << c;
            EXPECT_EQ(below->width(), above->width()) << c;
        }
        const TCcgRow* row = follower->Rows().Items(0);
        EXPECT_EQ(row->UnitButton->x(),
                  follower->ScrollBox()->x() + follower->ScrollBox()->width());
        EXPECT_EQ(row->UnitButton->width(), Scale(90) - 1);
    };
    const int wide = lead->ColumnWidth(0);
    ASSERT_GT(wide, pitch);
    // Before it follows the lead, the grid lays out its columns by its own needs, and its row p1
    // has no state texts that ask for more than the pitch.
    EXPECT_EQ(widths(follower), (std::vector<int>{pitch, pitch, pitch}));

    follower->FollowColumnsOf(lead);
    EXPECT_EQ(follower->ColumnLead(), lead);
    expectUnderLead();
    // The lead's columns narrow with the form, and widen again.
    form.resize(Scale(82 + 3 * 120 + 91) + 40, form.height());
    ASSERT_LT(lead->ColumnWidth(0), wide);
    expectUnderLead();
    form.resize(800, form.height());
    expectUnderLead();

    follower->FollowColumnsOf(nullptr);
    EXPECT_EQ(widths(follower), (std::vector<int>{pitch, pitch, pitch}));
    follower->FollowColumnsOf(lead);
    expectUnderLead();
    // Deleting the lead while it is followed must leave no dangling pointer in the follower:
    // ColumnLead becomes null and the next realignment returns to the design pitch. The member
    // grid is cleared as well, since it pointed to the deleted object.
    delete lead;
    grid = nullptr;
    follower->RealignControls(false);
    EXPECT_EQ(follower->ColumnLead(), nullptr);
    EXPECT_EQ(widths(follower), (std::vector<int>{pitch, pitch, pitch}));
}

} // namespace

} // namespace CalcControlGridTest
