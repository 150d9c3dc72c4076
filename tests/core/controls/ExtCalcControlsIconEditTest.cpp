/*
 * Drives the icon edit, the text edit, the drop-down list and the edit list against a live
 * calculation document, mostly by sending key, focus and mouse events straight to the widgets.
 * Each test gets its own fixture with a bound source, a parent form and a hook that collects
 * message texts; the Edit template creates a control and binds it to a named item. Many checks
 * separate what an edit shows (text, selection, SwitchIndex) from what the item holds
 * (GetSwitchStatus): typing and stepping change only the former, while a choice from the list
 * writes the item. Lists close through deferred deletion, so Flush has to run before a test checks
 * that one is gone.
 */
#include "core/controls/ExtCalcControlsIconEdit.h"

#include "CalcControlHostFakes.h"
#include "SwitchControlsTestDocument.h"

#include "base/forms/YRKComCtrls.h"
#include "core/controls/CalcValueDialog.h"
#include "core/controls/ExtCalcControlsEditList.h"
#include "core/controls/FDropDownList.h"
#include "core/windows/FFluvon.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QSet>
#include <QTimer>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ExtCalcControlsIconEditTest {

namespace {

// Sends one key as the keyboard would, with the text it types.
bool Key(QWidget* W, int K, Qt::KeyboardModifiers Mods = Qt::NoModifier, const QString& Text = {}) {
    // The event is delivered at once and needs no real keyboard focus. The result is false when no
    // receiver accepted the key, which shows that a control left it alone.
    QKeyEvent event(QEvent::KeyPress, K, Mods, Text);
    QApplication::sendEvent(W, &event);
    return event.isAccepted();
}

void Type(QWidget* W, QChar C) {
    // Qt numbers the letter keys by their capitals, so 'k' gives Key_A + 10, which is Key_K. Other
    // characters use their own code, as '.' does for Key_Period.
    const int key = C.isLetter() ? Qt::Key_A + (C.toUpper().unicode() - u'A') : int(C.unicode());
    Key(W, key, C.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(C));
}

void Focus(QWidget* W) {
    // Only the event is sent; the widget does not become the focus widget. Tests that depend on
    // the real focus call setFocus instead. On focus by Tab a QLineEdit selects its whole text, so
    // the first typed letter replaces it.
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(W, &event);
}

// processEvents alone does not carry out a deleteLater issued outside a running event loop, so the
// deferred deletions are sent explicitly. Without that a closed list would still exist.
void Flush() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Stands in for a value dialog: it counts its runs instead of opening a window, so no test blocks.
// The caption is what the context menu shows for it.
class TNamedDialog : public TCalcValueDialog {
public:
    using TCalcValueDialog::TCalcValueDialog;
    QString GetCaption() override { return QStringLiteral("Werkstoffauswahl"); }
    void Execute(QObject*) override { ++Executions; }
    int Executions = 0;
};

// A window that records how the focus was to move on.
class TNavigatingForm : public TFormFluvon {
public:
    QWidget* Navigate(TEJumpAction Action, bool Forwards, bool OpenDropDown) override {
        // The null result reports no target widget, and the focus is not moved, so a test can
        // check the request by itself.
        Jumps.push_back({Action, Forwards, OpenDropDown});
        return nullptr;
    }
    struct TJump {
        TEJumpAction Action;
        bool Forwards;
        bool OpenDropDown;
    };
    std::vector<TJump> Jumps;
};

// Counts the windows made for a form while watching: a click that opens
// the graph makes one (freed again while the graph has no data).
class TGraphSpy : public QObject {
public:
    // A window that sets its own window flags is added to its owner twice.
    bool eventFilter(QObject*, QEvent* Event) override {
        // The child is still under construction when this event arrives. Only its widget flag is
        // read, and afterwards its address serves as a mere key.
        if (Watching && Event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(Event)->child();
            if (child->isWidgetType() && !fSeen.contains(child)) {
                fSeen.insert(child);
                ++Graphs;
            }
        }
        // False lets the event go on to the form; the spy only looks.
        return false;
    }
    // Watching is on only while the handler runs. Edits created on the same form between two
    // clicks raise ChildAdded as well and must not be counted.
    void Click(TInfoIcon* Icon) {
        Watching = true;
        Icon->OnClick(Icon);
        Watching = false;
    }
    bool Watching = false;
    int Graphs = 0;

private:
    QSet<QObject*> fSeen;
};

// Common ground of all tests here: one bound document, one parent form that stays hidden unless a
// test shows it, and the texts of the messages raised.
class SwitchControls : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook answers every message with Yes, so no dialog waits for a user and a question
        // counts as confirmed. It captures the fixture, which is why TearDown has to remove it
        // before the fixture dies.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return mrYes;
        });
        form.resize(500, 300);
    }
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }

    // Creates a control of type T on the given parent, or on the fixture's form, and binds it:
    // first the source, then the item name. The parent owns the result. All edits start at the
    // same place, so tests that show several of them move the others.
    template <class T = TCalcIconEdit> T* Edit(const QString& Item, QWidget* Parent = nullptr) {
        auto* e = new T(Parent ? Parent : &form);
        e->setGeometry(10, 10, 200, 22);
        e->SetCalcSource(&binding.source);
        e->SetCalcItemName(Item);
        return e;
    }
    TSwitchControlsModule* Main() const { return binding.Main(); }

    // Declared before the form, so it is destroyed after it: the edits on the form go while their
    // source still exists.
    TSwitchControlsBinding binding;
    QWidget form;
    QStringList Messages;
};

} // namespace

// ---- icon edit: completion ----

TEST_F(SwitchControls, FreeTypingCompletesFromTheStates) {
    // Shape has the states Kugel (0) and Klappe (1). 'k' fits both and the first is taken; the
    // completed tail is selected, so that the next letter overwrites it. EditText gives only the
    // part typed.
    TCalcIconEdit* e = Edit(QStringLiteral("Shape"));
    ASSERT_EQ(e->Style(), esDropDown);
    Focus(e);
    Type(e, u'k');
    EXPECT_EQ(e->text(), QStringLiteral("Kugel"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("ugel"));
    EXPECT_EQ(e->EditText(), QStringLiteral("k"));
    EXPECT_EQ(e->SwitchIndex(), 0);
    // The next letter drops the tail and completes to the other state.
    Type(e, u'l');
    EXPECT_EQ(e->text(), QStringLiteral("Klappe"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("appe"));
    EXPECT_EQ(e->SwitchIndex(), 1);
    // Delete removes the selected tail. What stays is in the spelling of the state: "kl" was
    // typed, "Kl" remains.
    Key(e, Qt::Key_Delete);
    EXPECT_EQ(e->text(), QStringLiteral("Kl"));
    EXPECT_EQ(e->EditText(), QStringLiteral("Kl"));
    // Punctuation is typed, and completes nothing.
    TCalcIconEdit* other = Edit(QStringLiteral("Shape"));
    Focus(other);
    Type(other, u'.');
    EXPECT_EQ(other->text(), QStringLiteral("."));
    EXPECT_EQ(other->EditText(), QStringLiteral("."));
    EXPECT_FALSE(other->hasSelectedText());
}

// A state typed in full is taken even where a longer one beginning so
// stands before it ("Wasser" after "Wasserstoff").
TEST_F(SwitchControls, AStateTypedInFullIsTakenBeforeALongerOne) {
    // The indexes are Wasserstoff 0, Zink 1 and Wasser 2. Up to "Wasse" the first match wins; with
    // the "r" the exact match at 2 goes before the earlier but longer entry at 0.
    Main()->Shape()->AssignValues(QStringLiteral("Wasserstoff\nZink\nWasser"));
    TCalcIconEdit* e = Edit(QStringLiteral("Shape"));
    Focus(e);
    for (const QChar c : QStringLiteral("Wasse")) Type(e, c);
    EXPECT_EQ(e->text(), QStringLiteral("Wasserstoff"));
    Type(e, u'r');
    EXPECT_EQ(e->text(), QStringLiteral("Wasser"));
    EXPECT_FALSE(e->hasSelectedText());
    EXPECT_EQ(e->SwitchIndex(), 2);
    // Typed on, the longer one is completed again.
    Type(e, u's');
    EXPECT_EQ(e->text(), QStringLiteral("Wasserstoff"));
    EXPECT_EQ(e->SwitchIndex(), 0);
}

// In this style a letter does not extend a prefix but looks for the next state that begins with
// it, starting after the current one and ignoring case. From Kugel (0) 'k' leads to Klappe (1),
// and the next 'K' wraps round to Kugel.
TEST_F(SwitchControls, PickOnlyStyleCyclesByFirstLetterAndWalksTheTail) {
    TCalcIconEdit* e = Edit(QStringLiteral("Shape"));
    e->SetStyle(esDropDownList);
    EXPECT_TRUE(e->UseFormattedText());
    Focus(e);
    ASSERT_EQ(e->SwitchIndex(), 0);
    Type(e, u'k');
    EXPECT_EQ(e->text(), QStringLiteral("Klappe"));
    EXPECT_EQ(e->SwitchIndex(), 1);
    // After the last state of that letter the first one comes again.
    Type(e, u'K');
    EXPECT_EQ(e->text(), QStringLiteral("Kugel"));
    // No state begins with x, so text and index stay as they were.
    Type(e, u'x');
    EXPECT_EQ(e->text(), QStringLiteral("Kugel"));
    EXPECT_EQ(e->SwitchIndex(), 0);
    // Right takes the entry's next character into the prefix, Left drops one.
    Type(e, u'k');
    ASSERT_EQ(e->selectedText(), QStringLiteral("lappe"));
    // The prefix grows from "K" to "Kl", which still fits Klappe. Left cuts it back to "K", and
    // the search from the top then finds Kugel.
    Key(e, Qt::Key_Right);
    EXPECT_EQ(e->text(), QStringLiteral("Klappe"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("appe"));
    Key(e, Qt::Key_Left);
    EXPECT_EQ(e->text(), QStringLiteral("Kugel"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("ugel"));
    // Nothing of it reached the item.
    EXPECT_EQ(Main()->Shape()->GetSwitchStatus(), 0);
    // Ctrl+Shift+C copies the states, not the edit's text.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(Key(e, Qt::Key_C, Qt::ShiftModifier | Qt::ControlModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Kugel\nKlappe\n"));
}

// Here letters add to the prefix, unlike in the pick-only style: "k" gives Kugel and "kl" gives
// Klappe. Backspace takes the "l" off again and the match returns to Kugel, instead of just
// deleting the selected tail.
TEST_F(SwitchControls, SeparateTailStyleKeepsTheTypedPrefix) {
    TCalcIconEdit* e = Edit(QStringLiteral("Shape"));
    e->SetStyle(esDropDownListEdit);
    Focus(e);
    Type(e, u'k');
    EXPECT_EQ(e->text(), QStringLiteral("Kugel"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("ugel"));
    Type(e, u'l');
    EXPECT_EQ(e->text(), QStringLiteral("Klappe"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("appe"));
    Key(e, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    EXPECT_EQ(e->text(), QStringLiteral("Kugel"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("ugel"));
    // A letter that starts no state leaves the text.
    Type(e, u'x');
    EXPECT_EQ(e->text(), QStringLiteral("Kugel"));
}

TEST_F(SwitchControls, PastedTextBecomesOneLine) {
    TCalcIconEdit* e = Edit(QStringLiteral("Remark"));
    Focus(e);
    e->setText(QString());
    // Both two-character line ends become one blank, not two; a lone line feed, a lone carriage
    // return and a tab become one blank each. The control character 0x01 is dropped without a
    // blank, hence "fg".
    QGuiApplication::clipboard()->setText(QStringLiteral("a\n\rb\r\nc\nd\re\tf\x01g"));
    Key(e, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(e->text(), QStringLiteral("a b c d e fg"));
    // The handler works together with the built-in clean-up: the tab has become a blank and the
    // letters are capitals.
    e->OnNormalizeText = [](QObject*, const QString& Text) { return Text.toUpper(); };
    EXPECT_EQ(e->NormalizeText(QStringLiteral("x\ty")), QStringLiteral("X Y"));
}

// ---- icon edit: icons and menu ----

TEST_F(SwitchControls, IconsFollowTheItemAndTheEnabledState) {
    TCalcIconEdit* e = Edit(QStringLiteral("Shape"));
    TStringList note(QStringList{QStringLiteral("Hinweis")});
    Main()->Shape()->AssignNotes(note);
    // The edit is told explicitly that the notes have changed before its icons are checked.
    e->NotesChange();
    ASSERT_TRUE(e->VisibleInfoIcons().Contains(iiNote));
    ASSERT_NE(e->GetInfoIcon(iiNote), nullptr);
    EXPECT_TRUE(e->GetInfoIcon(iiNote)->Visible());
    // The visible icon takes its room from the text margins. Disabling the edit hides the icon and
    // gives that room back, so the margins are zero again.
    EXPECT_GT(e->textMargins().left() + e->textMargins().right(), 0);
    e->setEnabled(false);
    EXPECT_TRUE(e->VisibleInfoIcons().IsEmpty());
    EXPECT_FALSE(e->GetInfoIcon(iiNote)->Visible());
    EXPECT_EQ(e->textMargins(), QMargins());
}

TEST_F(SwitchControls, ValueKindWithoutIconStillOffersTheDialogInTheMenu) {
    TCalcIconEdit* e = Edit(QStringLiteral("Shape"));
    TNamedDialog dialog;
    e->SetDialog(&dialog);
    // The kind counts as visible although no icon object exists for it. That is why the margins
    // stay empty while the menu still has its entry.
    ASSERT_TRUE(e->VisibleInfoIcons().Contains(iiValue));
    EXPECT_EQ(e->GetInfoIcon(iiValue), nullptr);
    EXPECT_EQ(e->textMargins(), QMargins());
    e->UpdatePopup();
    auto* entry = e->GeneratedPopupMenu()->findChild<QAction*>(QStringLiteral("PopupDialog"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Werkstoffauswahl"));
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F2));
    // The icon edit itself has no value command.
    EXPECT_THROW(e->TCalcIconEdit::ValueButtonClick(e), Exception);
}

TEST_F(SwitchControls, ContextMenuIsBuiltForTheMomentItOpens) {
    TCalcIconEdit* e = Edit(QStringLiteral("Shape"));
    // Entries are looked up by object name at every use, since UpdatePopup may have made other
    // actions in the meantime. A null result means that the menu lacks the entry.
    auto entry = [e](const char* Name) {
        return e->GeneratedPopupMenu()->findChild<QAction*>(QLatin1String(Name));
    };
    e->UpdatePopup();
    EXPECT_NE(entry("PopupNote"), nullptr);
    EXPECT_EQ(entry("PopupNoteClear"), nullptr);
    // The edit still shows the item's text, so there is nothing to undo.
    EXPECT_FALSE(entry("PopupESC")->isEnabled());
    EXPECT_EQ(entry("PopupDialog"), nullptr);
    TStringList note(QStringList{QStringLiteral("Hinweis")});
    Main()->Shape()->AssignNotes(note);
    e->NotesChange();
    // "Kl" differs from the item's Kugel, which enables undo. One selected character of two
    // enables copying and leaves something for Select All.
    e->setText(QStringLiteral("Kl"));
    e->setSelection(0, 1);
    e->UpdatePopup();
    EXPECT_NE(entry("PopupNoteClear"), nullptr);
    EXPECT_TRUE(entry("PopupESC")->isEnabled());
    EXPECT_TRUE(entry("PopupCopy")->isEnabled());
    EXPECT_TRUE(entry("PopupSelectAll")->isEnabled());
    // Undo brings the item's text back, wholly selected.
    entry("PopupESC")->trigger();
    EXPECT_EQ(e->text(), QStringLiteral("Kugel"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("Kugel"));
}

TEST_F(SwitchControls, LookedUpIconIsInertAndGraphNeedsParameterAndEarlyPermission) {
    TGraphSpy spy;
    // New windows on the form show up as ChildAdded events of the form, so the filter has to sit
    // there and not on the edits.
    form.installEventFilter(&spy);
    Main()->Shape()->SetInputState(isDataBase);
    ASSERT_EQ(Main()->Shape()->GetInputState(), isDataBase);
    TCalcIconEdit* looked = Edit(QStringLiteral("Shape"));
    ASSERT_NE(looked->GetInfoIcon(iiLookedUp), nullptr);
    EXPECT_FALSE(looked->GetInfoIcon(iiLookedUp)->OnClick);

    // The value is set together with the state isCalculated, which makes the edit show the
    // calculated icon.
    Main()->Pressure()->SetValuesParallel(3.0L, isCalculated, 0, false);
    ASSERT_EQ(Main()->Pressure()->GetInputState(), isCalculated);
    TCalcIconEdit* late = Edit(QStringLiteral("Pressure"));
    ASSERT_NE(late->GetInfoIcon(iiCalculated), nullptr);
    late->SetGraphicEnabled(true);
    // Allowed after the icon existed: the icon keeps doing nothing.
    EXPECT_FALSE(late->GetInfoIcon(iiCalculated)->OnClick);

    // Built by hand because Edit() binds at once, and the icon gets its click handler at binding
    // only if the graph is already allowed by then.
    auto* early = new TCalcIconEdit(&form);
    early->SetGraphicEnabled(true);
    early->SetCalcSource(&binding.source);
    early->SetCalcItemName(QStringLiteral("Pressure"));
    ASSERT_TRUE(early->GetInfoIcon(iiCalculated)->OnClick);
    spy.Click(early->GetInfoIcon(iiCalculated));
    EXPECT_EQ(spy.Graphs, 1);

    // A calculated switch is no parameter: no graph.
    Main()->Shape()->SetInputState(isCalculated);
    auto* onSwitch = new TCalcIconEdit(&form);
    onSwitch->SetGraphicEnabled(true);
    onSwitch->SetCalcSource(&binding.source);
    onSwitch->SetCalcItemName(QStringLiteral("Shape"));
    ASSERT_NE(onSwitch->GetInfoIcon(iiCalculated), nullptr);
    spy.Click(onSwitch->GetInfoIcon(iiCalculated));
    // The count still stands at 1 from the pressure edit, so this click made no window.
    EXPECT_EQ(spy.Graphs, 1);
}

TEST_F(SwitchControls, NoteOfMoreThanTwoLinesAsksBeforeDeleting) {
    TCalcIconEdit* e = Edit(QStringLiteral("Shape"));
    Focus(e);
    TStringList two(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    Main()->Shape()->AssignNotes(two);
    e->NotesChange();
    // Two lines are deleted without a question. The third line in the next note brings up the
    // message, which the hook answers with Yes.
    e->ClearNote();
    EXPECT_TRUE(Messages.isEmpty());
    EXPECT_FALSE(Main()->Shape()->GetHasNotes());
    TStringList three(QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    Main()->Shape()->AssignNotes(three);
    e->NotesChange();
    e->ClearNote();
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Moechten Sie die Notiz wirklich loeschen?")});
}

// ---- text edit ----

TEST_F(SwitchControls, TextEditStepsThroughTheStatesWithoutWriting) {
    auto* e = Edit<TCalcTextEdit>(QStringLiteral("Size"));
    Focus(e);
    struct {
        int Key;
        const char* Shown;
    } const fromEmpty[] = {{Qt::Key_Down, "DN10"},
                           {Qt::Key_PageDown, "DN10"},
                           {Qt::Key_Up, "DN50"},
                           {Qt::Key_PageUp, "DN50"}};
    for (const auto& c : fromEmpty) {
        e->setText(QString());
        EXPECT_TRUE(Key(e, c.Key));
        EXPECT_EQ(e->text(), QLatin1String(c.Shown)) << c.Key;
    }
    e->setText(QString());
    Key(e, Qt::Key_Down);
    ASSERT_EQ(e->SwitchIndex(), 0);
    ASSERT_EQ(e->DropDownCount(), 20);
    // With a drop-down count of 20 and only five states, a page from index 0 would go far past the
    // end; it stops at DN50. A further Down stays there and selects the text.
    Key(e, Qt::Key_PageDown);
    EXPECT_EQ(e->text(), QStringLiteral("DN50"));
    Key(e, Qt::Key_Down);
    EXPECT_EQ(e->text(), QStringLiteral("DN50"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("DN50"));
    // All the stepping so far changed only the edit; the item still has state 0.
    EXPECT_EQ(Main()->Size()->GetSwitchStatus(), 0);
    // Shift+Up is left alone.
    EXPECT_FALSE(Key(e, Qt::Key_Up, Qt::ShiftModifier));
    EXPECT_EQ(e->text(), QStringLiteral("DN50"));
    // The count has a lower limit of 1, so 0 is raised to it.
    e->SetDropDownCount(0);
    EXPECT_EQ(e->DropDownCount(), 1);
}

TEST_F(SwitchControls, TextEditDropsDownOnlyWhereTheListCanOpen) {
    auto* open = Edit<TCalcTextEdit>(QStringLiteral("Shape"));
    EXPECT_TRUE(open->CanDropDown());
    // F4 opens the list as Alt+Down does.
    EXPECT_TRUE(Key(open, Qt::Key_F4));
    ASSERT_TRUE(open->DroppedDown());
    // The list is closed and its deletion carried out before the other edits are tried.
    open->DropDownForm()->DoClose();
    Flush();
    auto* readOnly = Edit<TCalcTextEdit>(QStringLiteral("Shape"));
    readOnly->SetReadOnly(true);
    auto* noStates = Edit<TCalcTextEdit>(QStringLiteral("Nine"));
    Main()->Nine()->RemoveAllValues();
    auto* unwanted = Edit<TCalcTextEdit>(QStringLiteral("Shape"));
    unwanted->SetWantDropDown(false);
    // Without link the edit is disabled and takes no keys at all.
    auto* unbound = new TCalcTextEdit(&form);
    EXPECT_FALSE(unbound->CanDropDown());
    auto* text = Edit<TCalcTextEdit>(QStringLiteral("Remark"));
    // Four separate reasons keep the list shut: read-only, no states left, drop-down not wanted,
    // and an item that is not a switch. Alt+Down is accepted all the same, so the key does not
    // travel on to the parent.
    for (TCalcTextEdit* e : {readOnly, noStates, unwanted, text}) {
        EXPECT_FALSE(e->CanDropDown()) << e->GetCalcItemName().toStdString();
        EXPECT_TRUE(Key(e, Qt::Key_Down, Qt::AltModifier)) << e->GetCalcItemName().toStdString();
        Key(e, Qt::Key_F4);
        EXPECT_FALSE(e->DroppedDown());
    }
}

TEST_F(SwitchControls, DropDownListLiesOverTheEditAndIsCutAtTheScreen) {
    TNavigatingForm window;
    window.setGeometry(20, 20, 400, 200);
    window.show();
    auto* e = Edit<TCalcTextEdit>(QStringLiteral("Seat"), &window);
    e->DropDown();
    TFormDropDownList* drop = e->DropDownForm();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(e->DroppedDown());
    QListWidget* box = drop->CalcEditList()->ListBox();
    ASSERT_EQ(box->count(), 3);
    // The list window starts at the edit's own top left corner and has its width, so its inner
    // edit, of equal height, covers the original. The box is exactly three rows high for the three
    // states of Seat.
    EXPECT_EQ(drop->geometry().topLeft(), e->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(drop->width(), e->width());
    EXPECT_EQ(box->viewport()->height(), 3 * box->sizeHintForRow(0));
    EXPECT_EQ(drop->CalcEditList()->Edit()->height(), e->height());
    drop->DoClose();
    Flush();

    const QRect area = window.screen()->availableGeometry();
    // The edit lies 10 pixels below the window's top, so about 30 pixels remain down to the end of
    // the usable screen. That is too little for the list, whose bottom edge must then meet the
    // limit exactly.
    window.move(20, area.bottom() - 40);
    e->DropDown();
    drop = e->DropDownForm();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->geometry().bottom(), area.bottom());
    drop->DoClose();
    Flush();
}

TEST_F(SwitchControls, CompletingAStateInTheActiveEditRefreshesTheHelp) {
    TFormFluvonMain window;
    window.setGeometry(20, 20, 400, 200);
    window.show();
    TCalcIconEdit* e = Edit(QStringLiteral("Shape"), &window);
    auto* other = Edit(QStringLiteral("Seat"), &window);
    other->move(10, 50);
    Flush();
    // Showing the window or moving the focus may already have started the timer. It is stopped
    // before each step, so that a running timer can only come from that step.
    window.TimerHelpBrowser->stop();
    // Only the edit that has the focus asks for the help of its state.
    other->SetSwitchIndex(1);
    EXPECT_FALSE(window.TimerHelpBrowser->isActive());
    e->setFocus();
    Flush();
    window.TimerHelpBrowser->stop();
    Type(e, u'k');
    EXPECT_EQ(e->SwitchIndex(), 0);
    EXPECT_TRUE(window.TimerHelpBrowser->isActive());
    window.TimerHelpBrowser->stop();
}

TEST_F(SwitchControls, ReturnOnAnEmptySwitchEditOpensItsList) {
    // A real TFormFluvon, not the recording one, because its own Navigate has to run. The extra
    // line edit gives the focus somewhere else to go; otherwise staying on the edit would prove
    // little.
    TFormFluvon window;
    window.setGeometry(20, 20, 400, 200);
    window.show();
    auto* after = new QLineEdit(&window);
    after->setGeometry(10, 80, 100, 22);
    // Seat normally shows a state, so its text is emptied before the edit is bound to it.
    Main()->Seat()->SetText(QString());
    auto* e = Edit<TCalcTextEdit>(QStringLiteral("Seat"), &window);
    e->move(10, 50);
    Flush();
    ASSERT_TRUE(e->text().isEmpty());
    e->setFocus();
    // The window finds the edit through the drop-down interface, not its class.
    window.Navigate(jaReturn, true, true);
    Flush();
    EXPECT_TRUE(e->DroppedDown());
    EXPECT_EQ(window.focusWidget(), e);
    ASSERT_NE(e->DropDownForm(), nullptr);
    Key(e->DropDownForm()->CalcEditList()->Edit(), Qt::Key_Escape);
    Flush();
}

TEST_F(SwitchControls, DropDownChoiceByClickReturnEscapeAndLeaving) {
    TNavigatingForm window;
    window.setGeometry(20, 20, 400, 200);
    window.show();
    auto* e = Edit<TCalcTextEdit>(QStringLiteral("Seat"), &window);
    // A click writes the entry and the focus stays.
    e->DropDown();
    QListWidget* box = e->DropDownForm()->CalcEditList()->ListBox();
    // Mouse events of an item view go to its viewport, so the point is in viewport coordinates. A
    // click needs press and release; on release no button is held any more.
    const QPoint at = box->visualItemRect(box->item(2)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, box->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &event);
    }
    Flush();
    EXPECT_EQ(Main()->Seat()->GetSwitchStatus(), 2);
    EXPECT_FALSE(e->DroppedDown());
    EXPECT_TRUE(window.Jumps.empty());
    // Once closed, the form pointer is null again. Box and list pointers from an earlier opening
    // are therefore not reused but fetched anew after each DropDown.
    EXPECT_EQ(e->DropDownForm(), nullptr);
    // Return writes the marked entry and moves the focus on.
    e->DropDown();
    TFQCalcEditList* list = e->DropDownForm()->CalcEditList();
    list->SetItemIndex(1);
    Key(list->Edit(), Qt::Key_Return);
    Flush();
    EXPECT_EQ(Main()->Seat()->GetSwitchStatus(), 1);
    // The count must be asserted before the first entry is read. Exactly one jump also shows that
    // the click before it asked for none.
    ASSERT_EQ(window.Jumps.size(), 1u);
    EXPECT_EQ(window.Jumps[0].Action, jaReturn);
    EXPECT_TRUE(window.Jumps[0].Forwards);
    EXPECT_TRUE(window.Jumps[0].OpenDropDown);
    EXPECT_EQ(e->text(), QStringLiteral("kegelig"));
    // Escape and leaving the window close the list.
    e->DropDown();
    Key(e->DropDownForm()->CalcEditList()->Edit(), Qt::Key_Escape);
    Flush();
    EXPECT_EQ(e->DropDownForm(), nullptr);
    e->DropDown();
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(e->DropDownForm(), &deactivate);
    Flush();
    EXPECT_EQ(e->DropDownForm(), nullptr);
    EXPECT_FALSE(e->DroppedDown());
    // Still the state that Return wrote: closing by Escape or by leaving the window writes
    // nothing.
    EXPECT_EQ(Main()->Seat()->GetSwitchStatus(), 1);
}

TEST_F(SwitchControls, ValueDialogWithoutSourceIsReported) {
    auto* e = Edit<TCalcTextEdit>(QStringLiteral("Shape"));
    TNamedDialog dialog;
    e->SetDialog(&dialog);
    // Without a source the dialog is not run and a message appears instead. Once the source is
    // set, the same call runs it once and leaves the edit enabled.
    e->ValueButtonClick(e);
    EXPECT_EQ(Messages, QStringList{QStringLiteral(
                            "Schwerwiegender Fehler: Der Auswahldialog ist nicht verfuegbar")});
    EXPECT_EQ(dialog.Executions, 0);
    dialog.SetCalcSource(&binding.source);
    e->ValueButtonClick(e);
    EXPECT_EQ(dialog.Executions, 1);
    EXPECT_TRUE(e->isEnabled());
}

// The edit that opened a value dialog has the focus again once it closes:
// Tab and Return go on from the field, not from wherever the focus went
// while the field was disabled.
TEST_F(SwitchControls, TheFocusComesBackToTheEditThatOpenedTheDialog) {
    TNavigatingForm window;
    window.setGeometry(20, 20, 400, 200);
    auto* e = Edit<TCalcTextEdit>(QStringLiteral("Shape"), &window);
    // Gives the focus another field to move to, since Qt passes it on when the focused widget is
    // disabled.
    auto* other = Edit<TCalcTextEdit>(QStringLiteral("Seat"), &window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    e->setFocus();
    Flush();
    TNamedDialog dialog;
    dialog.SetCalcSource(&binding.source);
    e->SetDialog(&dialog);
    e->ValueButtonClick(e);
    Flush();
    EXPECT_EQ(dialog.Executions, 1);
    EXPECT_TRUE(e->isEnabled());
    // focusWidget() names the window's own focus child, so the check does not depend on the window
    // being the active one on the desktop.
    EXPECT_EQ(window.focusWidget(), e);
}

// ---- edit list ----

TEST_F(SwitchControls, EditListShowsTheVisibleStates) {
    auto* list = new TFQCalcEditList(&form);
    list->SetCalcSource(&binding.source);
    list->SetCalcMultiSwitchName(QStringLiteral("Size"));
    EXPECT_EQ(list->Items().size(), 5);
    // The indexes count from 0, so {1, 3} leaves DN20 and DN40. An empty set lifts the restriction
    // and brings back all five.
    Main()->Size()->SetVisibleIndexes({1, 3});
    list->DataChange();
    EXPECT_EQ(list->Items(), (QStringList{QStringLiteral("DN20"), QStringLiteral("DN40")}));
    Main()->Size()->SetVisibleIndexes({});
    list->DataChange();
    EXPECT_EQ(list->Items().size(), 5);
    // The same entries stay the same objects: mark and scroll position survive.
    list->SetItemIndex(3);
    QListWidgetItem* kept = list->ListBox()->item(0);
    list->DataChange();
    EXPECT_EQ(list->ListBox()->item(0), kept);
}

// The list shows the states in their shown order; a click takes the state
// of the row clicked, under its own index.
TEST_F(SwitchControls, EditListShowsTheStatesInTheirShownOrder) {
    TNavigatingForm window;
    window.setGeometry(20, 20, 400, 200);
    window.show();
    // Row and state index now differ: row 3 shows state 4, DN50. The click below on row 3 must
    // therefore store 4.
    Main()->Size()->SetShownOrder({0, 1, 2, 4, 3});
    auto* e = Edit<TCalcTextEdit>(QStringLiteral("Size"), &window);
    e->DropDown();
    TFQCalcEditList* list = e->DropDownForm()->CalcEditList();
    EXPECT_EQ(list->Items(), (QStringList{QStringLiteral("DN10"), QStringLiteral("DN20"),
                                          QStringLiteral("DN30"), QStringLiteral("DN50"),
                                          QStringLiteral("DN40")}));
    QListWidget* box = list->ListBox();
    const QPoint at = box->visualItemRect(box->item(3)).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, box->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &event);
    }
    Flush();
    EXPECT_EQ(Main()->Size()->GetSwitchStatus(), 4);
    EXPECT_EQ(e->text(), QStringLiteral("DN50"));
    // The visible states keep the shown order: of 0, 1, 2, 4, 3 there remain 0, 4, 3, and so DN50
    // stands before DN40.
    Main()->Size()->SetVisibleIndexes({0, 3, 4});
    e->DropDown();
    EXPECT_EQ(e->DropDownForm()->CalcEditList()->Items(),
              (QStringList{QStringLiteral("DN10"), QStringLiteral("DN50"), QStringLiteral("DN40")}));
    Key(e->DropDownForm()->CalcEditList()->Edit(), Qt::Key_Escape);
    Flush();
}

TEST_F(SwitchControls, EditListTakesTheBoxLevelAndAsksBeforeWriting) {
    TFakeAutoAlignGroupBox box(&form);
    box.Level = dlLow;
    auto* list = new TFQCalcEditList(&box);
    list->SetCalcSource(&binding.source);
    list->SetCalcMultiSwitchName(QStringLiteral("Size"));
    // The level of the surrounding box wins over the one set on the list itself.
    list->SetDetailLevel(dlInvisible);
    EXPECT_EQ(list->GetDetailLevel(), dlLow);

    int updates = 0;
    list->OnUpdate = [&updates](QObject*) { ++updates; };
    // The handler refuses one value. DN40 at index 3 is neither written nor reported through
    // OnUpdate; DN30 at index 2 passes, with one update.
    list->OnWantUpdateData = [](QObject*, const QString& Value, bool& Want) {
        Want = Value != QLatin1String("DN40");
    };
    list->SetItemIndex(3);
    list->SelectItem();
    EXPECT_EQ(Main()->Size()->GetSwitchStatus(), 0);
    EXPECT_EQ(updates, 0);
    list->SetItemIndex(2);
    list->SelectItem();
    EXPECT_EQ(Main()->Size()->GetSwitchStatus(), 2);
    EXPECT_EQ(updates, 1);
}

TEST_F(SwitchControls, AFocusedEditListCanBeDestroyed) {
    // The form has to be shown and active, or the inner edit would not get the real focus and the
    // test would miss its case.
    form.show();
    form.activateWindow();
    QCoreApplication::processEvents();
    auto* list = new TFQCalcEditList(&form);
    list->SetCalcSource(&binding.source);
    list->SetCalcMultiSwitchName(QStringLiteral("Size"));
    list->show();
    list->Edit()->setFocus();
    ASSERT_TRUE(list->Edit()->hasFocus());
    // The inner edit loses the focus while the list is being destroyed. This must neither crash
    // nor write a state to the item.
    delete list;
    EXPECT_EQ(Main()->Size()->GetSwitchStatus(), 0);
}

TEST_F(SwitchControls, EditListOnAPlainItemBehavesAsUnbound) {
    auto* list = new TFQCalcEditList(&form);
    list->SetCalcSource(&binding.source);
    // Remark holds text and has no states. The name is accepted, but the list has no switch and no
    // entries, and a later change of the item must not disturb it either.
    EXPECT_NO_THROW(list->SetCalcMultiSwitchName(QStringLiteral("Remark")));
    EXPECT_NO_THROW(Main()->Remark()->SetValuesParallel(QStringLiteral("neu"), isUser));
    EXPECT_EQ(list->CalcMultiSwitch(), nullptr);
    EXPECT_TRUE(list->Items().isEmpty());
}

TEST_F(SwitchControls, DropEditListIsATopLevelWindow) {
    form.show();
    // It has a parent and is still a window of its own, so the form's area does not clip it. As a
    // local object it is destroyed before the form, which then no longer lists it as a child.
    TDropCalcEditList list(&form);
    EXPECT_TRUE(list.isWindow());
    EXPECT_EQ(list.parentWidget(), &form);
}

} // namespace ExtCalcControlsIconEditTest
