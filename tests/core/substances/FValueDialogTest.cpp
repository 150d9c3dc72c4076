/*
 * Runs the value window on a live valve document and checks what it leaves behind.
 * InitCalcComponents binds the window through its own clone of the caller's source, and for a
 * whole document opens an update bracket and switches the undo history off. Edits then reach the
 * document at once. Restore takes them back, ApplyValues turns them into one undo step, and
 * destroying the window ends the bracket. The last tests cover the Escape key and the height of
 * the alias box.
 */
#include "core/substances/FValueDialog.h"

#include "core/framework/CalcActiveDocument.h"
#include "core/framework/CalcFileTestDocument.h"

#include "core/controls/ExtCalcControlsField.h"
#include "core/framework/CompCalcLinkSources.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// The valve document behind a window's source, with its undo history on.
struct ValveBehindSource {
    // The undo count belongs to the shared main options, so the old value is read in the
    // initialiser, before the body overwrites it, and the destructor puts it back for later tests.
    ValveBehindSource() : savedUndo(UMainOptions::MainOptions()->UndoCount()) {
        UMainOptions::MainOptions()->SetUndoCount(20);
        valve = std::make_unique<TActiveDocument<TValveDocument>>();
        valve->document.InitHistory();
        source.SetLinkedCalcModule(&valve->document);
        // This is the starting value that Restore and UnDo must bring back in the tests below.
        Document().Inlet()->SetText(QStringLiteral("5"));
    }
    ~ValveBehindSource() {
        // Unlinked first, so that the source never points to a document that valve.reset() has
        // already destroyed.
        source.SetLinkedCalcModule(nullptr);
        valve.reset();
        UMainOptions::MainOptions()->SetUndoCount(savedUndo);
    }
    TValveDocument& Document() { return valve->document; }

    int32_t savedUndo;
    std::unique_ptr<TActiveDocument<TValveDocument>> valve;
    TCalcSource source;
};

} // namespace

TEST(ValueDialogWindow, CancelledChangesLeaveNoTraceAndNoUndoStep) {
    ValveBehindSource caller;
    TValveDocument& d = caller.Document();
    const int32_t steps = d.HistoryCount();
    TCalcMessageContainer* messages = d.GetCalcMessages();
    {
        // The inner scope destroys the window before the final checks, because closing the bracket
        // is part of what is tested.
        TFormValueDialog form;
        ASSERT_TRUE(form.InitCalcComponents(&caller.source, true));
        EXPECT_EQ(form.SuperCalcModule(), &d);
        EXPECT_EQ(form.CalcSourceClone()->objectName(), QStringLiteral("CalcSourceClone"));
        EXPECT_EQ(form.CalcSourceClone()->GetLinkedCalcModule(), &d);
        EXPECT_TRUE(caller.source.GetIsUpdating());
        EXPECT_FALSE(d.GetUseHistory());
        d.Inlet()->SetText(QStringLiteral("7"));
        d.Throttled()->SetChecked(true);
        // Shows that the document still calculates while the window is open: the throttled valve
        // halves 7 to 3.5. After Restore the unthrottled 5 passes through as 5.
        EXPECT_EQ(d.Outlet()->GetValue(), 3.5L);
        EXPECT_EQ(d.HistoryCount(), steps);
        form.Restore();
        EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("5"));
        EXPECT_FALSE(d.Throttled()->GetChecked());
        EXPECT_EQ(d.Outlet()->GetValue(), 5);
        // Compares pointers: Restore must keep the same message container, not put a new one in
        // its place.
        EXPECT_EQ(d.GetCalcMessages(), messages);
        EXPECT_EQ(d.HistoryCount(), steps);
    }
    // The window gone: bracket closed, history back on.
    EXPECT_FALSE(caller.source.GetIsUpdating());
    EXPECT_TRUE(d.GetUseHistory());
    EXPECT_EQ(d.HistoryCount(), steps);
}

TEST(ValueDialogWindow, AppliedChangesAreOneUndoStep) {
    ValveBehindSource caller;
    TValveDocument& d = caller.Document();
    const int32_t steps = d.HistoryCount();
    {
        TFormValueDialog form;
        ASSERT_TRUE(form.InitCalcComponents(&caller.source, true));
        d.Inlet()->SetText(QStringLiteral("7"));
        // Two edits, 5 to 7 to 8, must become a single step, so the one UnDo below lands on 5 and
        // not on 7.
        d.Inlet()->SetText(QStringLiteral("8"));
        form.ApplyValues();
        EXPECT_EQ(d.HistoryCount(), steps + 1);
        EXPECT_FALSE(d.GetUseHistory());
    }
    // Closing after ApplyValues must not add a second step.
    EXPECT_EQ(d.HistoryCount(), steps + 1);
    ASSERT_TRUE(d.UnDo());
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("5"));
}

TEST(ValueDialogWindow, AStepModuleIsBoundWithoutSnapshotOrHistory) {
    ValveBehindSource caller;
    TValveDocument& d = caller.Document();
    TCalcSource step;
    // The source links to the document's main step instead of the document itself, so there is no
    // super module and the history stays on.
    step.SetLinkedCalcModule(d.Main());
    TFormValueDialog form;
    ASSERT_TRUE(form.InitCalcComponents(&step, true));
    EXPECT_EQ(form.SuperCalcModule(), nullptr);
    EXPECT_EQ(form.CalcModuleOriginal(), d.Main());
    EXPECT_TRUE(d.GetUseHistory());
    d.Inlet()->SetText(QStringLiteral("7"));
    form.Restore();
    // Restore has no snapshot to go back to here, so the edit stays.
    EXPECT_EQ(d.Inlet()->GetText(), QStringLiteral("7"));
    // Without a source nothing is bound.
    TFormValueDialog unbound;
    EXPECT_FALSE(unbound.InitCalcComponents(nullptr, true));
}

TEST(ValueDialogWindow, ControlsWithASourceOfTheirOwnKeepIt) {
    ValveBehindSource caller;
    TCalcSource own;
    // Declared before the form, so this source outlives the control that uses it.
    own.SetLinkedCalcModule(&caller.Document());
    TFormValueDialog form;
    auto* free = new TCalcNumContainer(&form);
    free->SetCalcItemName(QStringLiteral("Inlet"));
    auto* bound = new TCalcNumContainer(&form);
    bound->SetCalcSource(&own);
    bound->SetCalcItemName(QStringLiteral("Outlet"));
    ASSERT_TRUE(form.InitCalcComponents(&caller.source, true));
    EXPECT_EQ(free->CalcSource(), form.CalcSourceClone());
    EXPECT_EQ(bound->CalcSource(), &own);
    // The free control finds its item by name through the clone it was given.
    EXPECT_EQ(free->CalcItem(), caller.Document().Inlet());
}

TEST(ValueDialogWindow, EscapeClosesUnlessSwitchedOff) {
    for (const bool closeOnEsc : {true, false}) {
        TFormValueDialog form;
        form.SetCloseOnEsc(closeOnEsc);
        // The window has to be visible first, or the check after Escape would hold without any
        // closing.
        form.show();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&form, &escape);
        EXPECT_EQ(form.isVisible(), !closeOnEsc);
        if (closeOnEsc) {
            EXPECT_EQ(form.result(), QDialog::Rejected);
        }
    }
}

TEST(ValueDialogWindow, TheAliasBoxTakesAtMostHalfItsParent) {
    QWidget parent;
    parent.resize(200, 300);
    auto* panel = new QWidget(&parent);
    panel->setGeometry(0, 100, 200, 200);
    auto* splitter = new QWidget(&parent);
    splitter->setGeometry(0, 0, 200, 3);
    // isVisible() is true only when the parent is shown as well.
    parent.show();
    TFormValueDialog::ShowAliasBox(panel, &parent, true, splitter);
    // Half of the parent's 300 is 150, which cuts the panel down from 200. The 80 set further down
    // is below that limit and stays.
    EXPECT_EQ(panel->height(), 150);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(splitter->isVisible());
    EXPECT_EQ(splitter->y(), panel->y() - 1);
    // A small panel keeps its height.
    panel->resize(200, 80);
    TFormValueDialog::ShowAliasBox(panel, &parent, true, splitter);
    EXPECT_EQ(panel->height(), 80);
    TFormValueDialog::ShowAliasBox(panel, &parent, false, splitter);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(splitter->isVisible());
}
