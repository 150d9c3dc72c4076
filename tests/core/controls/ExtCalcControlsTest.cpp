/*
 * Drives calculator edit controls with synthetic Qt events and checks what they show, store and
 * announce. Page switching, the unit button, info icons and user buttons are tested on their own;
 * the numeric edit is tested while bound to the pressure of a test document. There, typing changes
 * only the edit, leaving the field commits to the parameter, and the number of calculations serves
 * as the count of writes. Message dialogs, the clock and the keyboard state are replaced through
 * static hooks that outlive a single test, so they have to be reset after use.
 */
#include "core/controls/ExtCalcControls.h"

#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QWidget>

TEST(ExtCalcControls, ReachableControlsAndTheirPages) {
    EXPECT_FALSE(ExtCalcControls::MakeControlVisible(nullptr, true, true));
    QStackedWidget stack;
    auto* first = new QWidget;
    auto* second = new QWidget;
    // The field is a child of the second page and not a page itself, so the call has to find the
    // page that holds it.
    auto* field = new QWidget(second);
    stack.addWidget(first);
    stack.addWidget(second);
    // Asked without flags nothing changes.
    ExtCalcControls::MakeControlVisible(field, false, false);
    EXPECT_EQ(stack.currentWidget(), first);
    EXPECT_TRUE(ExtCalcControls::MakeControlVisible(field, true, true));
    EXPECT_EQ(stack.currentWidget(), second);
    // The second page is already current here, so the false result comes from the disabled field
    // and not from a page that is out of sight.
    field->setEnabled(false);
    EXPECT_FALSE(ExtCalcControls::MakeControlVisible(field, false, false));
}

// ---- Unit button, info icons, user buttons and the numeric edit ----

#include "CalcControlsTestDocument.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/units/CalcUnit.h"
#include "core/controls/FormUnitList.h"
#include "core/controls/ItemControls.h"
#include "core/framework/CompCalcLinkParameters.h"
#include "core/windows/UMainOptions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace ExtCalcControlsTest {

namespace {

// The event is handled before this returns, so results can be read on the next line. The last but
// one argument is the set of buttons held after the event: the pressed one on a press, none on a
// release.
void SendMouse(QWidget* W, QEvent::Type Type, Qt::MouseButton Button) {
    const QPointF at(3, 3);
    QMouseEvent event(Type, at, W->mapToGlobal(at), Button,
                      Type == QEvent::MouseButtonRelease ? Qt::NoButton : Button, Qt::NoModifier);
    QApplication::sendEvent(W, &event);
}

void ClickOn(QWidget* W) {
    SendMouse(W, QEvent::MouseButtonPress, Qt::LeftButton);
    SendMouse(W, QEvent::MouseButtonRelease, Qt::LeftButton);
}

// Sends only the event and does not move the real focus, so it also works on a form that was never
// shown.
void EnterEdit(QWidget* W) {
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(W, &event);
}

void LeaveEdit(QWidget* W) {
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(W, &event);
}

// Sends a press without a release. Text is what a line edit inserts; with an empty Text only the
// key code and the modifiers can have an effect.
void Key(QWidget* W, int K, Qt::KeyboardModifiers M = Qt::NoModifier, const QString& Text = {}) {
    QKeyEvent event(QEvent::KeyPress, K, M, Text);
    QApplication::sendEvent(W, &event);
}

// Each character is a key press of its own, so the edit can accept or refuse it singly. Qt's key
// codes for letters are those of the capitals, hence toUpper: "e" is sent as Key_E with the text
// "e", while digits and the comma stay as they are.
void TypeText(QWidget* W, const QString& Text) {
    for (QChar c : Text)
        Key(W, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// The open unit lists below a widget.
int OpenUnitLists(const QWidget* W) {
    // A closed list can still exist as a child, so only the visible ones count. The search covers
    // all levels below W.
    int n = 0;
    for (TFormUnitList* list : W->findChildren<TFormUnitList*>())
        if (list->isVisible()) ++n;
    return n;
}

void CloseUnitLists(QWidget* W) {
    for (TFormUnitList* list : W->findChildren<TFormUnitList*>())
        list->close();
    // Runs what closing may have posted, so that the next step starts from a settled state.
    QApplication::processEvents();
}

} // namespace

TEST(CalcUnitButton, SingleUnitQuantityNeverPressesClicksOrOpens) {
    QWidget form;
    auto* button = new TCalcUnitButton(&form);
    button->SetQuantity(qInteger);
    ASSERT_EQ(button->UnitCount(), 1);
    int clicks = 0;
    button->OnClick = [&](QObject*) { ++clicks; };
    SendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    // Checked between press and release, because after the release the button would be up in
    // either case.
    EXPECT_FALSE(button->ButtonDown());
    SendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(OpenUnitLists(button), 0);
}

TEST(CalcUnitButton, ReadOnlyButtonOpensNothingAndStaysFlat) {
    QWidget form;
    auto* button = new TCalcUnitButton(&form);
    button->SetQuantity(qPressureBar);
    // With a single unit the list would stay shut anyway, and the read-only rule would not be
    // tested.
    ASSERT_GT(button->UnitCount(), 1);
    button->SetReadOnly(true);
    SendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(button->DrawState(), dbsFlat);
    SendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(OpenUnitLists(button), 0);
    // Writable, the press opens the list.
    button->SetReadOnly(false);
    // Only a press is sent, which shows that the list does not wait for the release.
    SendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_EQ(OpenUnitLists(button), 1);
    CloseUnitLists(button);
}

TEST(CalcUnitButton, InvalidUnitNumbersKeepTheUnit) {
    QWidget form;
    auto* button = new TCalcUnitButton(&form);
    button->SetQuantity(qPressureBar);
    const int count = button->UnitCount();
    // Units 0 to count - 1 have names, so count itself is the first number without one. It must
    // lie below 40, or the third case would fail the range check instead of reaching the name
    // check.
    ASSERT_LT(count, 40);
    // Starting from 1 makes a fall back to unit 0 visible in the cases below.
    button->SetCalcUnit(1);
    int changes = 0;
    button->OnChanged = [&](QObject*) { ++changes; };
    struct Case {
        int Unit;
        int Changes;
    };
    // Outside 0..39 nothing happens; a unit without a name is given up
    // again, and the change is still announced.
    for (const Case c : {Case{-1, 0}, Case{40, 0}, Case{count, 1}}) {
        changes = 0;
        button->SetCalcUnit(c.Unit);
        EXPECT_EQ(button->CalcUnit(), 1) << c.Unit;
        EXPECT_EQ(changes, c.Changes) << c.Unit;
    }
    button->SetCalcUnit(0);
    EXPECT_EQ(button->CalcUnit(), 0);
}

// The icon's visibility is coded in its position: y 9 counts as visible, y 10 does not. Code that
// moves an icon vertically therefore also shows or hides it.
TEST(InfoIcon, VisibleWhileItsTopIsAboveTen) {
    QWidget form;
    auto* icon = new TInfoIcon(&form);
    icon->move(0, 9);
    EXPECT_TRUE(icon->Visible());
    icon->move(0, 10);
    EXPECT_FALSE(icon->Visible());
    icon->SetVisible(true);
    EXPECT_EQ(icon->y(), 0);
    icon->SetVisible(false);
    // Hiding moves the icon down by its height plus 10, so a height of 16 gives y 26, which is
    // past the limit for any height. Qt's own hidden flag stays unset.
    EXPECT_EQ(icon->y(), icon->height() + 10);
    EXPECT_FALSE(icon->isHidden());
}

TEST(InfoIcon, StateMustFitTheKind) {
    QWidget form;
    auto* icon = new TInfoIcon(&form);
    icon->SetInfoIconType(iiTroubleMaker);
    EXPECT_EQ(icon->objectName(), QStringLiteral("TroubleMaker"));
    icon->SetState(5);
    // States are counted within a kind, picture numbers are not: state 5 of this kind is picture
    // 11.
    EXPECT_EQ(icon->ImageNumber(), 11);
    // Caught by hand rather than with EXPECT_THROW so that the message text can be checked too.
    try {
        icon->SetState(6);
        ADD_FAILURE() << "state 6 accepted";
    } catch (const EPropertyRange& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TInfoIcon.State invalid"));
    }
    // The refused value must not have been stored.
    EXPECT_EQ(icon->State(), 5);
    // The current state is accepted again, even for a kind with fewer pictures.
    icon->SetInfoIconType(iiNote);
    // Changing the kind keeps state 5. Setting 5 again is no change and passes, while 1 differs
    // from the current state, is checked against the new kind and throws.
    EXPECT_NO_THROW(icon->SetState(5));
    EXPECT_THROW(icon->SetState(1), EPropertyRange);
}

// Five message types have a state of their own and the other three share 0. As cmNoError is among
// those, state 0 alone does not say that there is an error. State 5 for a missing parameter is
// what the numeric edit shows later for an empty pressure.
TEST(InfoIcon, TroubleStateFollowsTheMessageType) {
    const std::pair<tCalcMessageType, int> cases[] = {
        {cmFatalWarning, 1},     {cmWarning, 2},          {cmHint, 3},        {cmCorrect, 4},
        {cmMissingParameter, 5}, {cmCalculationError, 0}, {cmOutOfBounds, 0}, {cmNoError, 0}};
    for (const auto& [type, state] : cases)
        EXPECT_EQ(ExtCalcControls::TroubleIconState(type), state) << int(type);
}

TEST(UserButtons, AssignCopiesEverythingButTheHandlers) {
    TUserButtons source;
    TUserButton* from = source.Add();
    from->SetImageIndex(4);
    from->SetHint(QStringLiteral("Hinweis"));
    from->SetVisible(true);
    from->SetPosition(ubpRight);
    int sourceClicks = 0;
    from->OnClick = [&](QObject*) { ++sourceClicks; };
    TUserButtons target;
    TUserButton* to = target.Add();
    int targetClicks = 0;
    to->OnClick = [&](QObject*) { ++targetClicks; };
    // The pointer "to" is used again afterwards, so Assign has to fill the existing entry in place
    // and not replace it.
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 1);
    EXPECT_EQ(to->ImageIndex(), 4);
    EXPECT_EQ(to->Hint(), QStringLiteral("Hinweis"));
    EXPECT_TRUE(to->Visible());
    EXPECT_EQ(to->Position(), ubpRight);
    to->OnClick(to);
    EXPECT_EQ(targetClicks, 1);
    EXPECT_EQ(sourceClicks, 0);
    // The display name is made from the number of the entry, not from the hint just copied.
    EXPECT_EQ(to->DisplayName(), QStringLiteral("UserButton 0"));
}

namespace {

// A numeric edit on the pressure of the test document.
class NumEditPage : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps a modal dialog from blocking the test. Answer is read when a message comes up, so
        // a test can change it halfway. The hook captures the fixture and must be gone before the
        // fixture is.
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return Answer;
        });
        Edit = new TCalcNumEdit(&form);
        Edit->resize(300, 24);
        // The source supplies the document and the item name picks the parameter in it; the edit
        // needs both to show and write the pressure.
        Edit->SetCalcSource(&binding.source);
        ItemControls::SetItemOfControl(Edit, QStringLiteral("Pressure"));
        form.resize(400, 100);
    }
    void TearDown() override {
        // These hooks are static, and tests put lambdas into them that may refer to local
        // variables. Left in place, they would be called after those variables are gone.
        TCalcNumEdit::TickCount() = [] { return qint64(0); };
        TCalcNumEdit::KeyboardState() = [] { return Qt::KeyboardModifiers(); };
        YRKComCtrls::SetMessageDlgHook({});
    }
    TInputParameter* Pressure() const { return binding.Main()->Pressure(); }
    // Setting a parameter directly may calculate as well, so tests take this count first and
    // compare against it.
    int Writes() const { return binding.Calculations(); }

    // Declared before the form, so it is destroyed after it: the edit on the form still has its
    // source while it is being deleted.
    TControlsTestBinding binding;
    QWidget form;
    TCalcNumEdit* Edit = nullptr;
    QStringList Messages;
    TModalResult Answer = mrYes;
};

} // namespace

TEST_F(NumEditPage, UndefinedValueShowsEmptyAndUntouchedFieldsAreNotWritten) {
    EXPECT_TRUE(MathUtil::IsNA(Pressure()->GetValue()));
    EXPECT_EQ(Edit->text(), QString());
    EnterEdit(Edit);
    LeaveEdit(Edit);
    EXPECT_EQ(Writes(), 0);

    // A value with more digits than either format shows.
    const Extended exact = 1.2345678901234L;
    Pressure()->SetValuesParallel(exact, isUser, Pressure()->GetCalcUnitNo(), false);
    const int before = Writes();
    EXPECT_FALSE(Edit->text().isEmpty());
    EnterEdit(Edit);
    LeaveEdit(Edit);
    EXPECT_EQ(Writes(), before);
    EXPECT_EQ(Pressure()->GetValue(), exact);
}

TEST_F(NumEditPage, FieldEnteredAndLeftEmptyWritesTheEmptyStateOnce) {
    // A looked-up value that is out of date shows as an empty field.
    Pressure()->SetCanBeModified(true);
    Pressure()->SetInputState(isDataBase);
    Pressure()->SetText(QStringLiteral("5"));
    Pressure()->SetOutDated(true);
    ASSERT_EQ(Pressure()->GetInputState(), isDataBase);
    ASSERT_TRUE(Pressure()->GetOutDated());
    ASSERT_EQ(int(Edit->ValueState()), int(vsOutdated));
    ASSERT_EQ(Edit->text(), QString());
    ASSERT_EQ(Edit->DisplayState(), dsNormal);
    const int before = Writes();
    EnterEdit(Edit);
    LeaveEdit(Edit);
    // The visit turns the outdated looked-up value into an empty user value, which is one write
    // although nothing was typed. On the second visit the parameter is already empty and the
    // user's, so nothing differs and nothing is written.
    EXPECT_EQ(Writes(), before + 1);
    EXPECT_EQ(Pressure()->GetInputState(), isUser);
    EXPECT_EQ(Pressure()->GetText(), QString());
    EnterEdit(Edit);
    LeaveEdit(Edit);
    EXPECT_EQ(Writes(), before + 1);
}

TEST_F(NumEditPage, ValueTypedOverALookedUpOneIsKeptOrTheFieldTakesNoTyping) {
    // A looked-up value the user may not change: the field is read only, so
    // nothing typed into it is dropped unseen.
    Pressure()->SetCanBeModified(false);
    Pressure()->SetInputState(isDataBase);
    Pressure()->SetValuesParallel(5.0L, isDataBase, Pressure()->GetCalcUnitNo(), false);
    EXPECT_EQ(Edit->DisplayState(), dsReadOnly);
    EXPECT_TRUE(Edit->isReadOnly());
    EnterEdit(Edit);
    Edit->selectAll();
    TypeText(Edit, QStringLiteral("7"));
    LeaveEdit(Edit);
    EXPECT_NEAR(double(Pressure()->GetDisplayValue()), 5.0, 1E-12);
    EXPECT_EQ(Pressure()->GetInputState(), isDataBase);

    // One the user may change keeps what was typed, as the user's value.
    Pressure()->SetCanBeModified(true);
    // The edit becomes writable as soon as the parameter allows changes, without a refresh call.
    EXPECT_FALSE(Edit->isReadOnly());
    EnterEdit(Edit);
    // Makes the 7 replace the 5; otherwise it would be added to the digits already there.
    Edit->selectAll();
    TypeText(Edit, QStringLiteral("7"));
    LeaveEdit(Edit);
    EXPECT_NEAR(double(Pressure()->GetDisplayValue()), 7.0, 1E-12);
    EXPECT_EQ(Pressure()->GetInputState(), isUser);
    EXPECT_TRUE(Pressure()->GetModified());
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(NumEditPage, DecimalCommaAndPointAndExponentDigits) {
    struct Case {
        QString Typed;
        QString Shown;
    };
    // The exponent takes two digits. In "1E100" the last 0 is refused as it is typed, so "1E10"
    // stays in the field.
    for (const Case& c : {Case{QStringLiteral("1,5"), QStringLiteral("1,5")},
                          Case{QStringLiteral("1.5"), QStringLiteral("1.5")},
                          Case{QStringLiteral("1E99"), QStringLiteral("1E99")},
                          Case{QStringLiteral("1E100"), QStringLiteral("1E10")}}) {
        SCOPED_TRACE(c.Typed.toStdString());
        EnterEdit(Edit);
        Edit->selectAll();
        TypeText(Edit, c.Typed);
        // Read before leaving, so this is the typed text and not the value formatted again.
        EXPECT_EQ(Edit->text(), c.Shown);
        EXPECT_TRUE(Edit->EditKeyPressed());
        LeaveEdit(Edit);
    }
    // The last number left in the field went to the parameter.
    EXPECT_NEAR(double(Pressure()->GetDisplayValue()), 1E10, 1);
    EnterEdit(Edit);
    Edit->selectAll();
    TypeText(Edit, QStringLiteral("1,5"));
    LeaveEdit(Edit);
    EXPECT_NEAR(double(Pressure()->GetDisplayValue()), 1.5, 1E-12);
}

TEST_F(NumEditPage, CommitComparesAtNineDigits) {
    Pressure()->SetValuesParallel(2.0L, isUser, 0, false);
    const int before = Writes();
    struct Case {
        Extended Factor;
        bool Written;
    };
    // At nine digits 2 * (1 + 1E-11) is still 2.00000000 and counts as unchanged, while 2 * (1 +
    // 1E-7) gives 2.00000020 and is written.
    for (const Case c : {Case{1 + 1E-11L, false}, Case{1 + 1E-7L, true}}) {
        Edit->SetValue(Pressure()->GetValue() * c.Factor);
        // Counted after SetValue, so only what UpdateData does is measured.
        const int writes = Writes();
        Edit->UpdateData();
        EXPECT_EQ(Writes() > writes, c.Written) << double(c.Factor);
    }
    EXPECT_GT(Writes(), before);
}

TEST_F(NumEditPage, UnitChangeKeepsTheValueOrWithCtrlTheNumber) {
    Pressure()->SetValuesParallel(2.0L, isUser, 0, false);
    const int other = 1;
    // A unit without a name would be given up again and the test would compare a unit with itself.
    ASSERT_FALSE(TQuantityArray::GetUnitName(qPressureBar, other).isEmpty());
    const QString shownBefore = Edit->text();
    Edit->SetCalcUnit(other);
    EXPECT_EQ(Pressure()->GetCalcUnitNo(), other);
    EXPECT_NEAR(double(Pressure()->GetValue()), 2.0, 1E-12);
    EXPECT_NE(Edit->text(), shownBefore);

    const QString shown = Edit->text();
    const double number = double(Pressure()->GetDisplayValue());
    // From here on a unit change sees Ctrl held: the shown number stays, now counts in the new
    // unit, and so the value behind it changes.
    TCalcNumEdit::KeyboardState() = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    Edit->SetCalcUnit(0);
    EXPECT_EQ(Pressure()->GetCalcUnitNo(), 0);
    EXPECT_EQ(Edit->text(), shown);
    // The tolerance is relative because the size of the number depends on the unit.
    EXPECT_NEAR(double(Pressure()->GetDisplayValue()), number, 1E-9 * std::fabs(number));
    EXPECT_NEAR(double(Edit->Value()), double(Pressure()->GetValue()), 1E-12);
    EXPECT_NE(double(Pressure()->GetValue()), 2.0);
}

TEST_F(NumEditPage, FailingUnitChangeHandlerLeavesLaterUnitChangesWorking) {
    Pressure()->SetValuesParallel(2.0L, isUser, 0, false);
    bool fail = true;
    int calls = 0;
    Edit->OnUnitChange = [&](QObject*) {
        ++calls;
        if (fail) throw Exception(QStringLiteral("kaputt"));
    };
    EXPECT_THROW(Edit->SetCalcUnit(1), Exception);
    // The parameter already has the new unit when the handler throws, so the failure does not undo
    // the change.
    EXPECT_EQ(Pressure()->GetCalcUnitNo(), 1);
    fail = false;
    Edit->SetCalcUnit(2);
    // Anything left set by the throw, such as a mark that a change is running, could swallow this
    // second change; the count would then stay at 1.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Edit->CalcUnit(), 2);
    EXPECT_EQ(Pressure()->GetCalcUnitNo(), 2);
    // The handler refers to locals of this test, while the edit lives until the fixture is
    // destroyed.
    Edit->OnUnitChange = nullptr;
}

TEST_F(NumEditPage, RestoreBringsBackValueAndUnitOfEntry) {
    Pressure()->SetValuesParallel(3.0L, isUser, 0, false);
    const QString shown = Edit->text();
    struct Case {
        int Key;
        Qt::KeyboardModifiers Modifiers;
    };
    for (const Case c :
         {Case{Qt::Key_Escape, Qt::NoModifier}, Case{Qt::Key_Z, Qt::ControlModifier}}) {
        // Entering records the value and unit to go back to, here 3.0 in unit 0. Typing 7 and
        // switching to unit 1 changes both, and one key press has to restore both.
        EnterEdit(Edit);
        Edit->selectAll();
        TypeText(Edit, QStringLiteral("7"));
        Edit->SetCalcUnit(1);
        Key(Edit, c.Key, c.Modifiers, c.Key == Qt::Key_Escape ? QStringLiteral("\x1b") : QString());
        EXPECT_EQ(Edit->CalcUnit(), 0);
        EXPECT_NEAR(double(Edit->Value()), 3.0, 1E-12);
        // Leaving after the restore must not bring the 7 or the other unit back into the
        // parameter.
        LeaveEdit(Edit);
        EXPECT_EQ(Edit->text(), shown);
        EXPECT_NEAR(double(Pressure()->GetValue()), 3.0, 1E-12);
    }
    // Through the menu entry; a field empty on entry becomes undefined again.
    Pressure()->SetValuesParallel(MathUtil::NA(), isUser, 0, true);
    EnterEdit(Edit);
    TypeText(Edit, QStringLiteral("5"));
    // Brings the enabled state of the entries up to date; it is needed again after each change
    // before they are read.
    Edit->UpdatePopup();
    QAction* undo = Edit->GeneratedPopupMenu()->findChild<QAction*>(QStringLiteral("PopupESC"));
    ASSERT_TRUE(undo);
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_TRUE(MathUtil::IsNA(Edit->Value()));
    EXPECT_EQ(Edit->text(), QString());
}

TEST_F(NumEditPage, UnitButtonClickRightAfterTheListClosedDoesNotReopenIt) {
    qint64 now = 1000;
    // The lambda reads "now" by reference, so assigning to the variable moves the edit's clock.
    TCalcNumEdit::TickCount() = [&now] { return now; };
    ClickOn(Edit->CalcUnitButton());
    ASSERT_EQ(OpenUnitLists(Edit), 1);
    CloseUnitLists(Edit);
    EXPECT_EQ(Edit->FormUnitListCloseTime(), 1000);
    struct Case {
        qint64 After;
        int Lists;
    };
    // The list closed at 1000. A click at 1100 is still ignored and one at 1101 opens it, so the
    // waiting time includes its last millisecond.
    for (const Case c : {Case{100, 0}, Case{101, 1}}) {
        now = 1000 + c.After;
        ClickOn(Edit->CalcUnitButton());
        EXPECT_EQ(OpenUnitLists(Edit), c.Lists) << c.After;
        CloseUnitLists(Edit);
        now = 1000;
        CloseUnitLists(Edit);
    }
}

TEST(CalcNumEdit, F3WithoutFurtherUnitsNamesTheQuantity) {
    QStringList messages;
    YRKComCtrls::SetMessageDlgHook([&](YRKComCtrls::TMessageDlgContent& Content) {
        messages << Content.Text;
        return mrOk;
    });
    QWidget form;
    auto* edit = new TCalcNumEdit(&form);
    // Unbound, the edit is disabled by state; the keys need it enabled.
    edit->setEnabled(true);
    edit->SetQuantity(qInteger);
    Key(edit, Qt::Key_F3);
    TQuantity other = CalcUnit::cNoQuantity;
    for (int q = 0; q < TQuantityArray::GetQuantityCount(); ++q) {
        const auto quantity = static_cast<TQuantity>(q);
        // qInteger has just produced the message without a name. It and the four others named here
        // are passed over, and the first remaining quantity with at most one unit is taken.
        if (TQuantityArray::GetCount(quantity) <= 1 && quantity != qNoUnit &&
            quantity != qNoUnitPositive && quantity != qInteger && quantity != qDateTime &&
            quantity != qFixedPortion) {
            other = quantity;
            break;
        }
    }
    // Fails if the quantity table has no such entry, since the named message could not be provoked
    // then.
    ASSERT_NE(other, CalcUnit::cNoQuantity);
    edit->SetQuantity(other);
    Key(edit, Qt::Key_F3);
    YRKComCtrls::SetMessageDlgHook({});
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], QStringLiteral("Es sind keine weiteren Einheiten verfuegbar."));
    EXPECT_EQ(messages[1], QStringLiteral("Fuer die Groesse %1 sind keine weiteren Einheiten "
                                          "verfuegbar.")
                               .arg(TQuantityArray::GetQuantityName(other)));
}

TEST_F(NumEditPage, IconsFollowTheItemAndNoteTakesTheTroubleMakersPlace) {
    // The missing pressure is reported by the calculation.
    binding.document.Calculate();
    ASSERT_TRUE(Pressure()->GetTroubleMaker());
    Edit->RefreshInfoIcons();
    EXPECT_TRUE(Edit->ShownInfoIcons().Contains(iiTroubleMaker));
    // State 5 is the one TroubleIconState gives for a missing parameter.
    EXPECT_EQ(Edit->InfoIcon(iiTroubleMaker)->State(), 5);

    Pressure()->SetValuesParallel(2.0L, isUser, 0, false);
    binding.document.Calculate();
    TStringList note(QStringList{QStringLiteral("Notiz")});
    Pressure()->AssignNotes(note);
    // Only the trouble maker is allowed, yet the note shows: with a valid pressure that place is
    // free and the note takes it.
    Edit->SetCalcInfoIcons({iiTroubleMaker});
    Edit->RefreshInfoIcons();
    EXPECT_FALSE(Edit->VisibleInfoIcons().Contains(iiTroubleMaker));
    EXPECT_EQ(Edit->ShownInfoIcons(), (TCalcInfoIcons{iiNote}));
    EXPECT_TRUE(Edit->InfoIcon(iiNote)->Visible());
    // The note icon sits at the left, the text starts right of it.
    EXPECT_EQ(Edit->InfoIcon(iiNote)->x(), 0);
    EXPECT_GE(Edit->LeftMargin(), Edit->InfoIcon(iiNote)->width());
    // Not allowed at all, nothing shows.
    Edit->SetCalcInfoIcons({});
    // The new set takes effect without a refresh, and although the parameter still has its note.
    EXPECT_TRUE(Edit->ShownInfoIcons().IsEmpty());
    EXPECT_FALSE(Edit->InfoIcon(iiNote)->Visible());
}

TEST_F(NumEditPage, ContextMenuEntriesByRule) {
    Pressure()->SetValuesParallel(2.0L, isUser, 0, false);
    EnterEdit(Edit);
    Edit->UpdatePopup();
    auto names = [this] {
        QStringList list;
        // Separators are left out, but the order of the entries is part of the comparison.
        for (QAction* a : Edit->GeneratedPopupMenu()->actions())
            if (!a->isSeparator()) list << a->objectName();
        return list;
    };
    auto action = [this](const QString& Name) {
        return Edit->GeneratedPopupMenu()->findChild<QAction*>(Name);
    };
    EXPECT_EQ(names(),
              (QStringList{"PopupUnit", "PopupCalculator", "PopupNote", "PopupESC", "PopupCut",
                           "PopupCopy", "PopupPaste", "PopupClear", "PopupSelectAll"}));
    // Nothing has changed since entry, so there is nothing to restore; typing the 4 below enables
    // it.
    EXPECT_FALSE(action(QStringLiteral("PopupESC"))->isEnabled());
    EXPECT_TRUE(action(QStringLiteral("PopupCopy"))->isEnabled());
    // Copy is on and select all is off, as in a field whose text is wholly selected. After typing
    // there is text without a selection, and select all becomes available.
    EXPECT_FALSE(action(QStringLiteral("PopupSelectAll"))->isEnabled());
    TypeText(Edit, QStringLiteral("4"));
    Edit->UpdatePopup();
    EXPECT_TRUE(action(QStringLiteral("PopupESC"))->isEnabled());
    EXPECT_TRUE(action(QStringLiteral("PopupSelectAll"))->isEnabled());
    LeaveEdit(Edit);
}

TEST_F(NumEditPage, DeletingALongNoteAsksFirst) {
    struct Case {
        QStringList Lines;
        bool Asked;
    };
    // Two lines are deleted without a question, three lines ask first. The fixture answers yes, so
    // the note is gone in both cases.
    for (const Case& c : {Case{{"eins", "zwei"}, false}, Case{{"eins", "zwei", "drei"}, true}}) {
        Messages.clear();
        TStringList note(c.Lines);
        Pressure()->AssignNotes(note);
        Edit->DeleteNote();
        EXPECT_EQ(!Messages.isEmpty(), c.Asked);
        if (c.Asked) {
            EXPECT_EQ(Messages.constFirst(),
                      QStringLiteral("Moechten Sie die Notiz wirklich loeschen?"));
        }
        EXPECT_FALSE(Pressure()->GetHasNotes());
    }
    // No: the note stays.
    Answer = mrNo;
    TStringList note(QStringList{"a", "b", "c"});
    Pressure()->AssignNotes(note);
    Edit->DeleteNote();
    EXPECT_TRUE(Pressure()->GetHasNotes());
}

TEST_F(NumEditPage, OutOfRangeValueIsNotWritten) {
    Pressure()->SetValuesParallel(2.0L, isUser, 0, false);
    Edit->SetMaxValue(10);
    const int before = Writes();
    EnterEdit(Edit);
    Edit->selectAll();
    TypeText(Edit, QStringLiteral("20"));
    LeaveEdit(Edit);
    // The 20 is above the maximum of 10: the parameter keeps 2.0, a message appears and the edit
    // stays active instead of being left.
    EXPECT_EQ(Writes(), before);
    EXPECT_NEAR(double(Pressure()->GetValue()), 2.0, 1E-12);
    EXPECT_TRUE(Edit->Active());
    EXPECT_FALSE(Messages.isEmpty());
}

TEST_F(NumEditPage, ScreenshotWithUnitButtonAndIcons) {
    Pressure()->SetValuesParallel(12.5L, isUser, 1, false);
    binding.document.Calculate();
    TStringList note(QStringList{QStringLiteral("Notiz")});
    Pressure()->AssignNotes(note);
    Pressure()->SetInputState(isDataBase);
    Edit->SetShowInfoIcons(TCalcInfoIcons::Range(iiNote, iiValue));
    Edit->SetCalcInfoIcons(TCalcInfoIcons::Range(iiNote, iiValue));
    // The value is in unit 1 and the standard unit is 0. Together with the note and the looked-up
    // state this gives at least three icons to show.
    Edit->SetStdUnit(0);
    Edit->RefreshInfoIcons();
    form.show();
    int shown = 0;
    for (std::size_t i = 0; i < BasicDecl::cEnumCount<TCalcInfoIcon>; ++i)
        if (Edit->ShownInfoIcons().Contains(static_cast<TCalcInfoIcon>(i))) ++shown;
    EXPECT_GE(shown, 3);
    const QString folder = QDir::temp().filePath(QStringLiteral("fluvon-artefacts"));
    // Saving does not create folders, so this comes first; an existing folder is fine.
    QDir().mkpath(folder);
    // Only the success of saving is checked. The picture is meant for looking at and is compared
    // with nothing.
    EXPECT_TRUE(Edit->grab().save(folder + QStringLiteral("/CalcNumEdit.png")));
}

} // namespace ExtCalcControlsTest
