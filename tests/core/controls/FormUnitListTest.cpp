#include "core/controls/FormUnitList.h"

#include "base/units/CalcUnit.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The first quantity with exactly Count units.
TQuantity QuantityWithUnits(int Count) {
    for (int q = 0; q < TQuantityArray::GetQuantityCount(); ++q)
        if (TQuantityArray::GetCount(static_cast<TQuantity>(q)) == Count)
            return static_cast<TQuantity>(q);
    return CalcUnit::cNoQuantity;
}

// A quantity with at least Count units.
TQuantity QuantityWithAtLeast(int Count) {
    for (int q = 0; q < TQuantityArray::GetQuantityCount(); ++q)
        if (TQuantityArray::GetCount(static_cast<TQuantity>(q)) >= Count)
            return static_cast<TQuantity>(q);
    return CalcUnit::cNoQuantity;
}

void PressKey(QWidget* Window, int Key) {
    QKeyEvent event(QEvent::KeyPress, Key, Qt::NoModifier);
    QApplication::sendEvent(Window, &event);
}

class UnitList : public ::testing::Test {
protected:
    void SetUp() override {
        fOldCount = UMainOptions::MainOptions()->RecentUnitCount();
        UMainOptions::MainOptions()->SetRecentUnitCount(6);
    }
    void TearDown() override {
        if (List) List->close();
        QApplication::processEvents();
        UMainOptions::MainOptions()->SetRecentUnitCount(fOldCount);
    }

    // A list of quantity Q with unit Unit in force and the first Recent units
    // used last, shown at (X, Y) with the given width.
    TFormUnitList* Open(TQuantity Q, int Unit, int Recent, bool TwoLists = false, int X = 100,
                        int Y = 100, int Width = 214) {
        for (int u = Recent - 1; u >= 0; --u)
            TQuantityArray::AddToTop5(Q, u);
        List = new TFormUnitList(nullptr);
        List->SetTwoListBoxes(TwoLists);
        List->SetQuantity(Q);
        List->SetCalcUnit(Unit);
        List->setGeometry(X, Y, Width, List->height());
        List->OnClose = [this](TFormUnitList* Sender) {
            ++Closes;
            ClosedUnit = Sender->GetCalcUnit();
        };
        List->show();
        return List;
    }

    QPointer<TFormUnitList> List;
    int Closes = 0;
    int ClosedUnit = -2;

private:
    int fOldCount = 7;
};

} // namespace

TEST_F(UnitList, RecentPartOnlyWhenTwoMoreUnitsThanRecentOnes) {
    struct Case {
        int Units;
        bool RecentShown;
    };
    for (const Case c : {Case{7, false}, Case{9, true}}) {
        SCOPED_TRACE(c.Units);
        const TQuantity q = QuantityWithUnits(c.Units);
        ASSERT_NE(q, CalcUnit::cNoQuantity);
        Open(q, 0, 6);
        EXPECT_EQ(List->LinePos() >= 0, c.RecentShown);
        EXPECT_EQ(List->ListBoxUnits()->count(), c.Units + (c.RecentShown ? 6 : 0));
        List->close();
        QApplication::processEvents();

        Open(q, 0, 6, true);
        EXPECT_EQ(List->ListBoxTop5()->count(), c.RecentShown ? 6 : 0);
        EXPECT_EQ(List->ListBoxTop5()->isVisible(), c.RecentShown);
        EXPECT_EQ(List->ListBoxUnits()->count(), c.Units);
        List->close();
        QApplication::processEvents();
    }
}

TEST_F(UnitList, OneListModeMarksRecentRowsAndRepeatsTheirUnits) {
    const TQuantity q = QuantityWithUnits(9);
    ASSERT_NE(q, CalcUnit::cNoQuantity);
    Open(q, 3, 6);
    QListWidget* units = List->ListBoxUnits();
    ASSERT_EQ(List->LinePos(), 5);
    for (int row = 0; row < units->count(); ++row) {
        const bool recent = row <= List->LinePos();
        const bool selected = units->item(row)->isSelected();
        EXPECT_EQ(List->RowBackground(units, row) == QColor(255, 255, 217), recent && !selected)
            << row;
    }
    EXPECT_EQ(TFormUnitList::RecentRowColor(), QColor(255, 255, 217));
    // Every recent unit also stands in the full part.
    int repeated = 0;
    for (int row = 0; row <= List->LinePos(); ++row)
        for (int other = List->LinePos() + 1; other < units->count(); ++other)
            if (TFormUnitList::UnitOfRow(units, row) == TFormUnitList::UnitOfRow(units, other))
                ++repeated;
    EXPECT_EQ(repeated, 6);
}

TEST_F(UnitList, MarksOfTheUnitInForceAndTheStandardUnit) {
    const TQuantity q = QuantityWithUnits(9);
    Open(q, 2, 0);
    QListWidget* units = List->ListBoxUnits();
    auto rowOf = [units](int Unit) {
        for (int row = 0; row < units->count(); ++row)
            if (TFormUnitList::UnitOfRow(units, row) == Unit) return row;
        return -1;
    };
    struct Case {
        int Std;
        int Unit;
        TFormUnitList::TUnitMark Mark;
    };
    for (const Case c :
         {Case{2, 2, TFormUnitList::umKeyPointer}, Case{0, 2, TFormUnitList::umPointer},
          Case{0, 0, TFormUnitList::umKey}, Case{0, 5, TFormUnitList::umNone}}) {
        List->SetStdUnit(c.Std);
        EXPECT_EQ(List->RowMark(units, rowOf(c.Unit)), c.Mark) << c.Std << " " << c.Unit;
        EXPECT_EQ(List->RowBold(units, rowOf(c.Unit)), c.Mark != TFormUnitList::umNone);
    }
}

TEST_F(UnitList, ShowsAtMostTwentyRowsAndScrolls) {
    const TQuantity q = QuantityWithAtLeast(25);
    ASSERT_NE(q, CalcUnit::cNoQuantity);
    Open(q, 0, 0);
    QListWidget* units = List->ListBoxUnits();
    EXPECT_GE(units->count(), 25);
    EXPECT_EQ(units->height(), 20 * List->RowHeight());
    EXPECT_GT(units->verticalScrollBar()->maximum(), 0);
}

TEST_F(UnitList, NarrowWindowGrowsToTheLeft) {
    const TQuantity q = QuantityWithUnits(9);
    Open(q, 0, 0, false, 400, 100, 20);
    const QRect g = List->geometry();
    EXPECT_GT(g.width(), 20);
    EXPECT_EQ(g.right(), 400 + 20 - 1);
}

TEST_F(UnitList, EscapeLeavesTheUnitEnterPicksTheSelection) {
    const TQuantity q = QuantityWithUnits(9);
    Open(q, 2, 0);
    PressKey(List, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(ClosedUnit, 2);
    EXPECT_TRUE(List.isNull());

    Open(q, 2, 0);
    QListWidget* units = List->ListBoxUnits();
    const int row = units->currentRow() == 0 ? 1 : 0;
    units->setCurrentRow(row);
    const int chosen = TFormUnitList::UnitOfRow(units, row);
    PressKey(List, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Closes, 2);
    EXPECT_EQ(ClosedUnit, chosen);
}
