/*
 * Drives label, edit, check box, list and radio controls bound to items of a test document, and
 * checks what they show and what they write back. The fixture holds the binding to that document,
 * a parent form and the texts of caught message dialogs. A typical test sets an item through
 * Main(), binds a control by item name, sends focus, key or mouse events straight to it, and then
 * compares the control, the item and the count of calculations. Input is often written only when
 * the focus leaves, so many checks need Leave before they read the document. The colour sets are
 * also tested alone, without fixture or document.
 */
#include "core/controls/StdCalcControls.h"

#include "CalcControlHostFakes.h"
#include "CalcControlsTestDocument.h"

#include "base/declarations/FQExceptions.h"
#include "base/declarations/UsefulClasses.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "core/controls/Fluvon.Style.Decl.h"
#include "core/windows/UMainOptions.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace StdCalcControlsTest {

using namespace ItemControls;

namespace {

// sendEvent delivers at once, so the control has handled the focus change when this returns. The
// event goes straight to the widget, which is why the form need not be shown or active.
void Enter(QWidget* Control) {
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(Control, &event);
}

// The counterpart of Enter, and the moment at which an edit hands its text to the item. Tests that
// type must call it before they look at the item.
void Leave(QWidget* Control) {
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Control, &event);
}

// Sends the press without a release. A line edit inserts the event's text and not its key code, so
// a printable key needs Text as well.
void Press(QWidget* Control, int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
           const QString& Text = QString()) {
    QKeyEvent event(QEvent::KeyPress, Key, Modifiers, Text);
    QApplication::sendEvent(Control, &event);
}

// One press per character. The key code comes from the upper-case letter because Qt numbers its
// letter keys that way, while the text keeps its case: "a" goes out as key 65 (Qt::Key_A) with the
// text "a".
void Type(QWidget* Control, const QString& Text) {
    for (QChar c : Text)
        Press(Control, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

// Press and release share one point, since a Qt button counts a click only if the release also
// lies on it. The held buttons differ: the left one during the press, none after the release.
void Click(QWidget* Control, Qt::KeyboardModifiers Modifiers) {
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, Control->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Modifiers);
    QApplication::sendEvent(Control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, Control->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Modifiers);
    QApplication::sendEvent(Control, &release);
}

// Counts the key presses that reach a watched widget.
struct TKeyCounter : QObject {
    // Returning false lets the event go on, so counting changes nothing. Installed on a parent,
    // the filter sees the presses that a child ignored, because Qt passes an ignored key on to the
    // parent widget.
    bool eventFilter(QObject*, QEvent* Event) override {
        if (Event->type() == QEvent::KeyPress) ++Count;
        return false;
    }
    int Count = 0;
};

// A page of the test document; its controls go before the document.
class CalcControlsPage : public ::testing::Test {
protected:
    // Dialogs are answered with mrOk and their text is kept, so a test runs on without a user and
    // can compare Messages afterwards.
    void SetUp() override {
        YRKComCtrls::SetMessageDlgHook([this](YRKComCtrls::TMessageDlgContent& Content) {
            Messages << Content.Text;
            return mrOk;
        });
    }
    // The hook captures the fixture's this pointer and has to go before the fixture does;
    // otherwise a later dialog would append to a destroyed Messages.
    void TearDown() override { YRKComCtrls::SetMessageDlgHook({}); }

    // Sets the source first and the item name second, so the control finds its item as soon as it
    // is named. The parent, form by default, owns the result; a test deletes it only if it must go
    // earlier.
    template <class T> T* Bound(const QString& ItemName, QWidget* Parent = nullptr) {
        auto* control = new T(Parent ? Parent : &form);
        control->SetCalcSource(&binding.source);
        SetItemOfControl(control, ItemName);
        return control;
    }
    TControlsMainModule* Main() const { return binding.Main(); }

    // Must stay declared above form. Members are destroyed in reverse order, so form deletes its
    // child controls while the source and the document they are bound to still exist.
    TControlsTestBinding binding;
    QWidget form;
    QStringList Messages;
};

} // namespace

// ---- Visibility, reasons and activation ----

TEST_F(CalcControlsPage, DetailLevelOfThePageShowsOrHidesTheControl) {
    Main()->Remark()->SetDetailLevel(dlHigh);
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Remark"));
    // The control shows when the page's level reaches the item's: dlHigh against dlHigh is enough,
    // dlLow below is not.
    edit->SetDetailLevel(dlHigh);
    EXPECT_TRUE(edit->GetVisible());
    EXPECT_TRUE(edit->GetInvisibleReason().IsEmpty());
    edit->SetDetailLevel(dlLow);
    EXPECT_FALSE(edit->GetVisible());
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(edit->GetInvisibleReason(), TInvisibleReason{irDetailLevel});
    // The level alone stands in the way here, and raising it would bring the control back, so it
    // can still be activated.
    EXPECT_TRUE(edit->GetCanActivate());
    // Hidden for good: no longer a matter of the page's level.
    edit->SetInvisible(true);
    // Reasons form a set: the new one joins irDetailLevel and does not replace it. With
    // irInvisible in the set, activation is no longer possible.
    EXPECT_EQ(edit->GetInvisibleReason(), (TInvisibleReason{irInvisible, irDetailLevel}));
    EXPECT_FALSE(edit->GetCanActivate());
}

TEST_F(CalcControlsPage, HiddenItemHidesTheControlUnlessItKeepsShowing) {
    auto* label = Bound<TFQCalcLabel>(QStringLiteral("Remark"));
    EXPECT_TRUE(label->GetVisible());
    Main()->Remark()->SetUtilized(false);
    EXPECT_FALSE(label->GetVisible());
    EXPECT_EQ(label->GetInvisibleReason(), TInvisibleReason{irDisplayState});
    // Only the effect on visibility is switched off. The reason stays in the set, so a shown
    // control can still report irDisplayState until the item is utilized again.
    label->SetHideOnItemHide(false);
    EXPECT_TRUE(label->GetVisible());
    EXPECT_TRUE(label->GetInvisibleReason().Contains(irDisplayState));
    Main()->Remark()->SetUtilized(true);
    EXPECT_TRUE(label->GetInvisibleReason().IsEmpty());
}

TEST_F(CalcControlsPage, NeverShownItemIsNoMatterOfThePageLevel) {
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Remark"));
    Main()->Remark()->SetDetailLevel(dlInvisible);
    EXPECT_FALSE(edit->GetVisible());
    EXPECT_TRUE(edit->GetInvisibleReason().Contains(irDetailLevel));
    // The two queries differ on purpose in this case: the control itself reports the level, while
    // InvisibleReasonOfControl leaves it out because no page level could show a dlInvisible item.
    EXPECT_FALSE(InvisibleReasonOfControl(edit).Contains(irDetailLevel));
}

TEST_F(CalcControlsPage, UnboundControlShowsUnlessInvisible) {
    TFQCalcEdit edit(&form);
    // Name before source, the reverse of Bound. The edit stays disabled until both are there and
    // the item can be found.
    edit.SetCalcItemName(QStringLiteral("Remark"));
    EXPECT_TRUE(edit.GetVisible());
    EXPECT_FALSE(edit.isEnabled());
    edit.SetCalcSource(&binding.source);
    EXPECT_TRUE(edit.isEnabled());
    // A name the document does not know leaves the edit visible, but disabled and empty, just as
    // if it were unbound.
    edit.SetCalcItemName(QStringLiteral("NoSuchItem"));
    EXPECT_TRUE(edit.GetVisible());
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_TRUE(edit.text().isEmpty());
    edit.SetInvisible(true);
    EXPECT_FALSE(edit.GetVisible());
    EXPECT_EQ(edit.GetInvisibleReason(), TInvisibleReason{irInvisible});
}

TEST_F(CalcControlsPage, GroupBoxOwnsTheLevelAndShowsAControlOnRequest) {
    auto* box = new TFakeAutoAlignGroupBox(&form);
    box->Level = dlLow;
    Main()->Remark()->SetDetailLevel(dlHigh);
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Remark"), box);
    // Whatever is given, the box's level.
    edit->SetDetailLevel(dlInvisible);
    // The dlInvisible given above is not taken over. The box's dlLow counts, and it lies below the
    // item's dlHigh, so the edit is hidden.
    EXPECT_EQ(edit->GetDetailLevel(), dlLow);
    EXPECT_FALSE(edit->GetVisible());
    // Binding has already caused some invalidations, and their number is left open. Later checks
    // compare with this value.
    const int invalidations = box->Invalidations;
    EXPECT_GT(invalidations, 0);
    EXPECT_GT(box->DetailRefreshes, 0);
    EXPECT_GT(box->VisibleRefreshes, 0);

    // The request raises the level of the whole box to the one the item needs, from dlLow to
    // dlHigh, which brings the edit into view.
    edit->SetActivate(true);
    EXPECT_EQ(box->Level, dlHigh);
    EXPECT_EQ(edit->GetDetailLevel(), dlHigh);
    EXPECT_TRUE(edit->GetVisible());
    // A changed reason marks the box's detail bounds out of date once.
    EXPECT_EQ(box->Invalidations, invalidations + 1);
    const int refreshes = box->VisibleRefreshes;
    // A refresh without a changed reason still reaches the box, but must not mark its bounds
    // again: one more visible refresh, the same number of invalidations.
    edit->RefreshVisible();
    EXPECT_EQ(box->Invalidations, invalidations + 1);
    EXPECT_EQ(box->VisibleRefreshes, refreshes + 1);

    // Hidden for another reason: the request is refused.
    edit->SetInvisible(true);
    // Written straight into the fake's field, so that a granted request would show as a change
    // back to dlHigh.
    box->Level = dlLow;
    edit->SetActivate(true);
    EXPECT_EQ(box->Level, dlLow);
}

TEST_F(CalcControlsPage, GridFollowsVisibilityAndHover) {
    auto* grid = new TFakeCalcControlGrid(&form);
    auto* label = Bound<TFQCalcLabel>(QStringLiteral("Remark"), grid);
    // Taken after binding, because binding may refresh the grid too; only the refresh caused by
    // SetInvisible is to be counted.
    const int refreshes = grid->VisibleRefreshes;
    label->SetInvisible(true);
    EXPECT_EQ(grid->VisibleRefreshes, refreshes + 1);
    // Sent by hand, so the test does not depend on where the mouse pointer really is.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(label, &enter);
    EXPECT_EQ(grid->HooverControl, label);
    // back() on an empty vector is undefined, hence ASSERT, which ends the test here.
    ASSERT_FALSE(grid->Colors.empty());
    EXPECT_EQ(grid->Colors.back(), Fluvon::Style::Decl::C_ColorCNCHoover);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(label, &leave);
    EXPECT_EQ(grid->Colors.back(), GraphicProc::clBtnFace);
}

// ---- Colours ----

TEST(FQCalcEditColors, DisplayStatesTakeTheirPair) {
    TFQCalcEditColors colors;
    // Six different numbers, so a swapped pair or a mix of background and font shows up in the
    // comparison.
    colors.SetNormBgColor(1);
    colors.SetNormFontColor(2);
    colors.SetCalcBgColor(3);
    colors.SetCalcFontColor(4);
    colors.SetDisBgColor(5);
    colors.SetDisFontColor(6);
    struct Case {
        tDisplayState State;
        TColor Bg;
        TColor Font;
    };
    // Five states share three pairs: dsInvisible looks like dsNormal (1, 2), dsReadOnly takes the
    // calculated pair (3, 4), and dsCutOff looks like dsDisabled (5, 6).
    for (const Case& c : {Case{dsNormal, 1, 2}, Case{dsInvisible, 1, 2}, Case{dsReadOnly, 3, 4},
                          Case{dsDisabled, 5, 6}, Case{dsCutOff, 5, 6}}) {
        TColor bg = 0;
        TColor font = 0;
        colors.GetColorsOfState(c.State, bg, font);
        EXPECT_EQ(bg, c.Bg) << int(c.State);
        EXPECT_EQ(font, c.Font) << int(c.State);
    }
    TColor bg = 0;
    TColor font = 0;
    try {
        // One past dsCutOff matches no state. The colours must not be left silently unset, so an
        // internal error with a fixed text is expected.
        colors.GetColorsOfState(static_cast<tDisplayState>(dsCutOff + 1), bg, font);
        FAIL() << "no exception";
    } catch (const EFQInternal& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Interner Fehler: #SC001"));
    }
}

TEST(FQCalcEditColors, ChangesReportTheirElementAndAssignCopiesAll) {
    TFQCalcEditColors colors;
    EXPECT_EQ(colors.NormBgColor(), GraphicProc::clWindow);
    EXPECT_EQ(colors.DisFontColor(), GraphicProc::clGrayText);
    std::vector<TFQCalcEditElement> changes;
    colors.OnChange = [&](TFQCalcEditElement Element) { changes.push_back(Element); };
    colors.SetCalcBgColor(0x123456);
    // The same value again is no change and reports nothing: three setter calls give two entries,
    // elBg for the background and elFont for the font.
    colors.SetCalcBgColor(0x123456);
    colors.SetDisFontColor(0x654321);
    EXPECT_EQ(changes, (std::vector<TFQCalcEditElement>{elBg, elFont}));

    TFQCalcEditColors other;
    EXPECT_FALSE(other.EqualsTo(colors));
    other.Assign(&colors);
    EXPECT_TRUE(other.EqualsTo(colors));
    // Emptied so that only the reports of the next Assign are compared.
    changes.clear();
    // Both sets are already equal, yet Assign reports once, as elFont. It gives one notice for the
    // whole set and not one for each colour.
    colors.Assign(&other);
    EXPECT_EQ(changes, std::vector<TFQCalcEditElement>{elFont});
    QObject stranger;
    EXPECT_THROW(colors.Assign(&stranger), EConvertError);
}

TEST_F(CalcControlsPage, FocusColoursAreLightYellowAndStatesChooseThePair) {
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Pressure"));
    // A TColor holds red in its lowest byte: 0xE1FFFF has red 0xFF, green 0xFF and blue 0xE1,
    // which is 225. Read as RGB it would be a light cyan.
    EXPECT_EQ(edit->FocusColors()->NormBgColor(), 0xE1FFFF);
    EXPECT_EQ(GraphicProc::ToQColor(edit->FocusColors()->NormBgColor()), QColor(255, 255, 225));
    EXPECT_EQ(edit->NormColors()->NormBgColor(), GraphicProc::clWindow);
    EXPECT_EQ(edit->Color(), edit->NormColors()->NormBgColor());

    Main()->Pressure()->SetReadOnly(true);
    EXPECT_EQ(edit->GetDisplayState(), dsReadOnly);
    EXPECT_EQ(edit->Color(), edit->NormColors()->CalcBgColor());
    EXPECT_EQ(edit->FontColor(), edit->NormColors()->CalcFontColor());
    // Read-only is taken back before the item is disabled, so that the next check sees the
    // disabled state alone.
    Main()->Pressure()->SetReadOnly(false);
    Main()->Pressure()->SetEnabled(false);
    EXPECT_EQ(edit->Color(), edit->NormColors()->DisBgColor());
    Main()->Pressure()->SetEnabled(true);
    EXPECT_EQ(edit->Color(), edit->NormColors()->NormBgColor());
    // Focused: the focus set; a page may hand in a set of its own.
    Enter(edit);
    EXPECT_EQ(edit->Color(), 0xE1FFFF);
    Leave(edit);
    TFQCalcEditColors page;
    page.SetNormBgColor(0x00FF00);
    // The callback gets the pointer by reference and can redirect it to another colour set. The
    // explicit ColorChange makes the edit ask for its colours again.
    edit->OnGetColors = [&](TFQCalcEditColors*& Colors) { Colors = &page; };
    edit->ColorChange();
    EXPECT_EQ(edit->Color(), 0x00FF00);

    // Without an item the disabled look.
    TFQCalcEdit unbound(&form);
    EXPECT_EQ(unbound.Color(), unbound.NormColors()->DisBgColor());
}

// ---- The edit ----

TEST_F(CalcControlsPage, FocusedEditShowsTheEditableTextExceptForADate) {
    // Needs more digits than the display shows, so that display text and editable text differ.
    Main()->Pressure()->SetValuesParallel(QStringLiteral("1234.5678"), isUser);
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Pressure"));
    const QString display = Main()->Pressure()->GetDisplayText();
    // Guards the test's own premise. With equal texts, the comparisons after Enter and Leave would
    // pass whatever the edit did.
    ASSERT_NE(display, Main()->Pressure()->GetText());
    EXPECT_EQ(edit->text(), display);
    Enter(edit);
    EXPECT_TRUE(edit->Focused());
    EXPECT_EQ(edit->text(), Main()->Pressure()->GetText());
    Leave(edit);
    EXPECT_EQ(edit->text(), display);

    Main()->Date()->SetValuesParallel(QStringLiteral("45000.5"), isUser);
    auto* date = Bound<TFQCalcEdit>(QStringLiteral("Date"));
    Enter(date);
    // A date keeps its display text under focus, where a number would switch to the raw text.
    EXPECT_EQ(date->text(), Main()->Date()->GetDisplayText());
}

TEST_F(CalcControlsPage, LeavingUnchangedWritesNothing) {
    Main()->Pressure()->SetValuesParallel(QStringLiteral("3.5"), isUser);
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Pressure"));
    // Reset after binding, so only the focus changes below can add to the count.
    Main()->Calculations = 0;
    Enter(edit);
    Leave(edit);
    // The same number in another spelling is no change either.
    Enter(edit);
    // The comparison goes by value: "3.50" and "3.5" are the same number, so neither a calculation
    // nor a new spelling may reach the item.
    edit->setText(QStringLiteral("3.50"));
    Leave(edit);
    EXPECT_EQ(binding.Calculations(), 0);
    EXPECT_EQ(Main()->Pressure()->GetText(), QStringLiteral("3.5"));
}

TEST_F(CalcControlsPage, TypedNumberIsReadInTheUnitOfTheFocusedText) {
    Main()->Pressure()->SetValuesParallel(QStringLiteral("3.5"), isUser);
    Main()->Pressure()->ChangeUnit(1, false);
    const double shown = double(Main()->Pressure()->GetDisplayValue());
    // If unit 1 showed the same number as the base unit, the test could not tell in which unit the
    // text is read.
    ASSERT_NE(shown, 3.5);
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Pressure"));
    EXPECT_EQ(edit->text(), Main()->Pressure()->GetDisplayText());
    // Focused, the edit shows the parameter's text: the base unit's number.
    Enter(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("3.5"));
    Leave(edit);
    // Entering and leaving must not convert. Taking the focused 3.5 for a number in the shown unit
    // would change the value on each visit.
    EXPECT_DOUBLE_EQ(double(Main()->Pressure()->GetValue()), 3.5);

    // A number typed over it is read in that unit; the shown unit stays.
    Enter(edit);
    edit->setText(QStringLiteral("7"));
    Leave(edit);
    EXPECT_DOUBLE_EQ(double(Main()->Pressure()->GetValue()), 7.0);
    EXPECT_EQ(Main()->Pressure()->GetCalcUnitNo(), 1);
    // 7.0 is twice 3.5, so the shown number doubles as well. This holds for units that differ by a
    // factor without an offset.
    EXPECT_DOUBLE_EQ(double(Main()->Pressure()->GetDisplayValue()), shown * 2);
}

TEST_F(CalcControlsPage, LettersTypedIntoAParameterReachItAsText) {
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Pressure"));
    Enter(edit);
    // With everything selected, the first typed letter replaces the old text instead of being
    // added to it.
    edit->selectAll();
    Type(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    Leave(edit);
    EXPECT_EQ(Main()->Pressure()->GetText(), QStringLiteral("abc"));
    // Text that is no number is not thrown away: the item keeps "abc", marks its value as faulty
    // and still counts it as user input.
    EXPECT_EQ(Main()->Pressure()->GetValueState(), vsFaulty);
    EXPECT_EQ(Main()->Pressure()->GetInputState(), isUser);

    Enter(edit);
    edit->selectAll();
    Type(edit, QStringLiteral("4"));
    Leave(edit);
    // A readable number clears the faulty state without any reset in between.
    EXPECT_EQ(Main()->Pressure()->GetValueState(), vsNormal);
    EXPECT_DOUBLE_EQ(double(Main()->Pressure()->GetValue()), 4.0);
}

TEST_F(CalcControlsPage, EnterStaysInTheEditAltEnterPassesAndEscapeRestores) {
    Main()->Remark()->SetValuesParallel(QStringLiteral("alt"), isUser);
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Remark"));
    TKeyCounter reached;
    // The form is the edit's parent, so the count rises only for keys the edit lets through.
    form.installEventFilter(&reached);
    Enter(edit);
    Press(edit, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    // Shift makes no difference and the edit keeps the key; only Alt, below, sends it on to the
    // form.
    Press(edit, Qt::Key_Enter, Qt::ShiftModifier, QStringLiteral("\r"));
    EXPECT_EQ(reached.Count, 0);
    Press(edit, Qt::Key_Return, Qt::AltModifier, QStringLiteral("\r"));
    EXPECT_EQ(reached.Count, 1);

    edit->selectAll();
    Type(edit, QStringLiteral("neu"));
    // Escape brings back the text from before the typing and selects it all. The count stays at 1,
    // so neither the letters nor Escape reach the form.
    Press(edit, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    EXPECT_EQ(edit->text(), QStringLiteral("alt"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("alt"));
    EXPECT_EQ(reached.Count, 1);
    // The text is the old one again, so leaving has no change to write.
    Leave(edit);
    EXPECT_EQ(Main()->Remark()->GetText(), QStringLiteral("alt"));
}

TEST_F(CalcControlsPage, TypingIntoAnUnconnectedSourceShowsTheFrameworksError) {
    TCalcSource idle;
    // The error text quotes this name, so the expected message below depends on it.
    idle.setObjectName(QStringLiteral("CalcSourceIdle"));
    TFQCalcEdit edit(&form);
    edit.SetCalcSource(&idle);
    edit.SetCalcItemName(QStringLiteral("Remark"));
    // Without a module there is no item: the edit takes no keys.
    EXPECT_FALSE(edit.isEnabled());
    // Qt delivers no key input to a disabled widget, so the source is not asked and no message
    // appears.
    Type(&edit, QStringLiteral("x"));
    EXPECT_TRUE(Messages.empty());
    // Enabled by the page, its first key asks the source, which refuses.
    edit.setEnabled(true);
    Type(&edit, QStringLiteral("x"));
    // Exactly one message for one key; ASSERT also keeps front() from being called on an empty
    // list.
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages.front(), QStringLiteral("Schwerwiegender Fehler: CalcSource CalcSourceIdle "
                                               "ist nicht mit einem Calcmodule verbunden (Edit)"));
}

TEST_F(CalcControlsPage, ControlsFollowTheOptionsFont) {
    TMainOptions* options = UMainOptions::MainOptions();
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Remark"));
    EXPECT_EQ(edit->font().pointSize(), options->FontSize());
    options->SetFontSize(12);
    // Asking for 12 points gives 10, while the 9 below arrives unchanged: large sizes are capped
    // on the way from the option to the control.
    EXPECT_EQ(edit->font().pointSize(), 10);
    options->SetFontSize(9);
    EXPECT_EQ(edit->font().pointSize(), 9);
}

// ---- The label ----

TEST_F(CalcControlsPage, LabelShowsCaptionsAndPrintsByItsStyle) {
    auto* label = Bound<TFQCalcLabel>(QStringLiteral("Pressure"));
    EXPECT_EQ(label->text(), QStringLiteral("Eintrittsdruck"));
    label->SetUseShortCaption(true);
    EXPECT_EQ(label->text(), QStringLiteral("p1"));
    label->SetUserCaption(QStringLiteral("Druck & Temperatur"));
    EXPECT_EQ(label->GetCaption(), QStringLiteral("Druck & Temperatur"));
    // On a bound label this has no effect. The caption comes from the item or from the user
    // caption.
    label->SetCaption(QStringLiteral("ignoriert"));
    EXPECT_EQ(label->GetCaption(), QStringLiteral("Druck & Temperatur"));

    label->PrintOptions()->SetPrintLabelStyle(plsBoth);
    // Built from the item's long and short captions, joined by " - "; the user caption does not
    // count here.
    EXPECT_EQ(label->PrintCaption(), QStringLiteral("Eintrittsdruck - p1"));
    label->PrintOptions()->SetPrintLabelStyle(plsNone);
    EXPECT_EQ(label->PrintCaption(), QString());
    label->PrintOptions()->SetPrintLabelStyle(plsShort);
    EXPECT_EQ(label->PrintCaption(), QStringLiteral("p1"));
    label->PrintOptions()->SetPrintLabelStyle(plsInherited);
    // The inherited style prints what the label shows, which is the user caption. The styles
    // before it take the item's captions.
    EXPECT_EQ(label->PrintCaption(), QStringLiteral("Druck & Temperatur"));

    TFQCalcLabelPrintOptions options;
    options.SetPrintLabelStyle(plsLong);
    options.Margins()->SetLeft(4);
    label->SetPrintOptions(&options);
    EXPECT_EQ(label->PrintOptions()->PrintLabelStyle(), plsLong);
    EXPECT_EQ(label->PrintOptions()->Margins()->Left(), 4);
    // A margin that differs from its default makes the margins worth storing; the 4 on the left is
    // enough.
    EXPECT_TRUE(label->PrintOptions()->IsMarginsStored());
    QObject stranger;
    EXPECT_THROW(label->PrintOptions()->Assign(&stranger), EConvertError);
}

TEST_F(CalcControlsPage, LabelMarksMissingAndImportantValues) {
    TMainOptions* options = UMainOptions::MainOptions();
    // The options are shared beyond this test, so the values changed here are kept and put back at
    // the end.
    const TColor oldMissing = options->EditTxColorMissing();
    const bool oldWantImportant = options->WantImportant();
    const TColor missing = GraphicProc::RGBToColor(200, 0, 0);
    options->SetEditTxColorMissing(missing);
    auto* label = Bound<TFQCalcLabel>(QStringLiteral("Pressure"));
    Main()->Pressure()->SetValuesParallel(QString(), isUser);
    // The empty text has to count as a missing parameter first; otherwise the colour check would
    // test something else.
    ASSERT_EQ(Main()->Pressure()->GetTroubleType(), cmMissingParameter);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), GraphicProc::ToQColor(missing));
    Main()->Pressure()->SetValuesParallel(QStringLiteral("2"), isUser);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));

    Main()->Pressure()->SetImportant(true);
    // Two conditions are needed for the important colour: the item is marked and the option wants
    // it shown. Turning off the option alone brings back black, without any call on the label.
    options->SetWantImportant(true);
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              GraphicProc::ToQColor(options->EditTxColorImportant()));
    options->SetWantImportant(false);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    options->SetEditTxColorMissing(oldMissing);
    options->SetWantImportant(oldWantImportant);
}

TEST_F(CalcControlsPage, ShiftOrCtrlClickOnALabelAsksForTheItemInformation) {
    TRecordingFormFluvon window;
    auto* label = Bound<TFQCalcLabel>(QStringLiteral("Pressure"), &window);
    auto* check = Bound<TCalcCheckBox>(QStringLiteral("Heating"), &window);
    Click(label, Qt::NoModifier);
    EXPECT_TRUE(window.Shown.empty());
    Click(label, Qt::ShiftModifier);
    Click(label, Qt::ControlModifier);
    // One entry for each click with a modifier, in order. The plain click before them has left no
    // trace.
    EXPECT_EQ(window.Shown, (std::vector<QWidget*>{label, label}));

    // On a check box only both keys, and the box is not switched.
    const TCheckBoxState before = check->State();
    // A click with both keys is used up by the request for information, so it must not switch the
    // box as a normal click would.
    Click(check, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(window.Shown.back(), check);
    EXPECT_EQ(check->State(), before);
    // Deleted while window is still complete. As its children they would otherwise go in the
    // QWidget base destructor, after window's own members are gone.
    delete label;
    delete check;
}

// ---- The check box ----

TEST_F(CalcControlsPage, CheckBoxShowsGrayedForAnItemThatIsNoSwitch) {
    auto* check = Bound<TCalcCheckBox>(QStringLiteral("Remark"));
    EXPECT_EQ(check->State(), cbGrayed);
    EXPECT_EQ(check->CalcSwitch(), nullptr);
    TCalcCheckBox unbound(&form);
    // A new box starts unchecked; only DataChange looks for the switch, finds none and turns it
    // grayed.
    EXPECT_EQ(unbound.State(), cbUnchecked);
    unbound.DataChange();
    EXPECT_EQ(unbound.State(), cbGrayed);
}

TEST_F(CalcControlsPage, CheckBoxOnAReadOnlySwitchStaysDisabled) {
    auto* check = Bound<TCalcCheckBox>(QStringLiteral("Heating"));
    EXPECT_TRUE(check->isEnabled());
    EXPECT_EQ(check->text(), QStringLiteral("Beheizung"));
    check->SetUseShortCaption(true);
    EXPECT_EQ(check->text(), QStringLiteral("Heizung"));
    Main()->Heating()->SetReadOnly(true);
    EXPECT_FALSE(check->isEnabled());
    // The item has the last word: while the switch is read-only, enabling the control does not
    // take effect. Once the item is writable again, the box enables itself.
    check->SetEnabled(true);
    EXPECT_FALSE(check->isEnabled());
    Main()->Heating()->SetReadOnly(false);
    EXPECT_TRUE(check->isEnabled());
}

TEST_F(CalcControlsPage, CheckBoxTogglesOnlyWhileItMayChangeTheSwitch) {
    // A known start, so that the first click must lead to cbChecked.
    Main()->Heating()->SetValuesParallel(cbUnchecked, isUser);
    auto* check = Bound<TCalcCheckBox>(QStringLiteral("Heating"));
    int switched = 0;
    check->OnSwitchChanged = [&](QObject*) { ++switched; };
    Main()->Calculations = 0;
    check->click();
    EXPECT_EQ(Main()->Heating()->GetSwitchStatus(), cbChecked);
    EXPECT_EQ(check->State(), cbChecked);
    EXPECT_EQ(binding.Calculations(), 1);
    // Only that the callback ran matters, not how often.
    EXPECT_GT(switched, 0);
    // This is the control's own read-only flag; the switch itself stays writable and must still
    // keep its state.
    check->SetReadOnly(true);
    check->click();
    EXPECT_EQ(Main()->Heating()->GetSwitchStatus(), cbChecked);
    check->SetReadOnly(false);
    // Grayed joins the round after unchecked: from cbChecked the first click gives cbUnchecked,
    // the second cbGrayed.
    check->SetAllowGrayed(true);
    check->click();
    EXPECT_EQ(Main()->Heating()->GetSwitchStatus(), cbUnchecked);
    check->click();
    EXPECT_EQ(Main()->Heating()->GetSwitchStatus(), cbGrayed);
}

TEST_F(CalcControlsPage, ControlsLetGoOfASourceThatIsDestroyed) {
    // On the heap, because it has to die before the controls that point to it.
    auto* source = new TCalcSource;
    source->SetLinkedCalcModule(&binding.document);
    TCalcCheckBox check(&form);
    check.SetCalcSource(source);
    check.SetCalcItemName(QStringLiteral("Heating"));
    TCalcRadioButton button(&form);
    button.SetCalcSource(source);
    int switched = 0;
    check.OnSwitchChanged = [&](QObject*) { ++switched; };
    delete source;
    EXPECT_EQ(check.GetCalcSource(), nullptr);
    EXPECT_EQ(button.GetCalcSource(), nullptr);
    // The radio button has a second link, for its caption, and that one has to let go of the
    // source as well.
    EXPECT_EQ(button.CalcLinkForCaption()->GetCalcSource(), nullptr);
    // Losing the source means losing the switch, which is reported like any other switch change.
    EXPECT_GT(switched, 0);
    EXPECT_EQ(check.State(), cbGrayed);
}

// ---- Radio group, combo box and list box ----

TEST_F(CalcControlsPage, MultiSwitchOwnsTheEntriesOfTheListControls) {
    auto* group = Bound<TCalcRadioGroup>(QStringLiteral("Mode"));
    auto* combo = Bound<TCalcComboBox>(QStringLiteral("Mode"));
    auto* list = Bound<TCalcListBox>(QStringLiteral("Mode"));
    const QStringList values{QStringLiteral("A"), QStringLiteral("B")};
    EXPECT_EQ(group->Items(), values);
    EXPECT_EQ(combo->Items(), values);
    EXPECT_EQ(list->Items(), values);
    EXPECT_EQ(group->title(), QStringLiteral("Betriebsart"));

    const QStringList other{QStringLiteral("X")};
    // With a MultiSwitch the entries belong to the item. Each attempt is turned down with a
    // message and changes nothing, so Messages has three texts in the order of the calls.
    group->SetItems(other);
    combo->SetItems(other);
    list->SetItems(other);
    EXPECT_EQ(group->Items(), values);
    EXPECT_EQ(combo->Items(), values);
    EXPECT_EQ(list->Items(), values);
    EXPECT_EQ(Messages,
              (QStringList{
                  QStringLiteral("The RadioGroup is connected to a MultiSwitch. Therefore Items "
                                 "is readonly!"),
                  QStringLiteral("The Combobox is connected to a MultiSwitch. Therefore Items is "
                                 "readonly!"),
                  QStringLiteral("The ListBox is connected to a MultiSwitch. Therefore Items is "
                                 "readonly!")}));
}

TEST_F(CalcControlsPage, RadioGroupValuesFallBackToItems) {
    Main()->Remark()->SetValuesParallel(QStringLiteral("v2"), isUser);
    auto* group = Bound<TCalcRadioGroup>(QStringLiteral("Remark"));
    group->SetItems({QStringLiteral("Eins"), QStringLiteral("Zwei"), QStringLiteral("Drei")});
    // Values pair with Items by index and may be shorter. An empty value falls back to the item
    // ("Eins"), a given one wins ("v2"), an index past Values falls back too ("Drei"), and one
    // past Items gives an empty string.
    group->SetValues({QString(), QStringLiteral("v2")});
    EXPECT_EQ(group->GetButtonValue(0), QStringLiteral("Eins"));
    EXPECT_EQ(group->GetButtonValue(1), QStringLiteral("v2"));
    EXPECT_EQ(group->GetButtonValue(2), QStringLiteral("Drei"));
    EXPECT_EQ(group->GetButtonValue(3), QString());
    // Found by value, not by caption: the item holds "v2", which belongs to the button "Zwei".
    EXPECT_EQ(group->ItemIndex(), 1);
    Main()->Calculations = 0;
    group->Buttons(0)->click();
    EXPECT_EQ(Main()->Remark()->GetText(), QStringLiteral("Eins"));
    EXPECT_EQ(binding.Calculations(), 1);
}

TEST_F(CalcControlsPage, RadioGroupKeepsItsChoiceThroughEditingChanges) {
    Main()->Mode()->SetValuesParallel(QStringLiteral("B"), isUser);
    auto* group = Bound<TCalcRadioGroup>(QStringLiteral("Mode"));
    EXPECT_EQ(group->ItemIndex(), 1);
    // A change of the switch's state rebuilds the buttons.
    Main()->Mode()->SetReadOnly(true);
    Main()->Mode()->SetReadOnly(false);
    // The rebuild has to replace the old buttons, not add to them, and then find "B" at index 1
    // again.
    EXPECT_EQ(group->Items().size(), 2);
    EXPECT_EQ(group->ItemIndex(), 1);
}

TEST_F(CalcControlsPage, DropDownOnAListSwitchBecomesADropDownList) {
    auto* medium = Bound<TCalcComboBox>(QStringLiteral("Medium"));
    EXPECT_EQ(medium->Style(), csOwnerDrawVariable);
    // An editable drop-down would let the user type text that is not in the switch's list, so the
    // style is changed to the one without free text.
    medium->SetStyle(csDropDown);
    EXPECT_EQ(medium->Style(), csDropDownList);
    EXPECT_FALSE(medium->isEditable());
    // A plain text item has no fixed list, so here the editable style is kept.
    auto* remark = Bound<TCalcComboBox>(QStringLiteral("Remark"));
    remark->SetStyle(csDropDown);
    EXPECT_EQ(remark->Style(), csDropDown);
    EXPECT_TRUE(remark->isEditable());
    EXPECT_EQ(HiddenProperties::StyleOfCombobox(remark), int(csDropDown));
}

TEST_F(CalcControlsPage, ListWithoutTheItemsTextLeavesItAlone) {
    Main()->Remark()->SetValuesParallel(QStringLiteral("frei"), isUser);
    auto* combo = Bound<TCalcComboBox>(QStringLiteral("Remark"));
    combo->SetItems({QStringLiteral("eins"), QStringLiteral("zwei")});
    // "frei" is not among the entries, so no entry is selected.
    EXPECT_EQ(combo->currentIndex(), -1);
    Enter(combo);
    Leave(combo);
    // Leaving with no selection must not be taken for an empty choice, or a mere visit would erase
    // the text.
    EXPECT_EQ(Main()->Remark()->GetText(), QStringLiteral("frei"));
}

// ---- The radio button ----

TEST_F(CalcControlsPage, RadioButtonFindsItsStateOnceTheSwitchIsBound) {
    Main()->Mode()->SetValuesParallel(QStringLiteral("B"), isUser);
    TCalcRadioButton button(&form);
    button.SetCalcMultiSwitchState(QStringLiteral("B"));
    // No switch is bound yet, so the text "B" cannot be turned into an index; -2 stands for that.
    // Once source and name are set, it becomes 1, the place of "B" after "A".
    EXPECT_EQ(button.CalcMultiSwitchStateI(), -2);
    button.SetCalcSource(&binding.source);
    button.SetCalcItemName(QStringLiteral("Mode"));
    EXPECT_EQ(button.CalcMultiSwitchStateI(), 1);
    EXPECT_EQ(button.CalcMultiSwitchState(), QStringLiteral("B"));
    EXPECT_TRUE(button.Checked());
    EXPECT_EQ(button.Caption(), QStringLiteral("B"));
    // Values below -1 are ignored.
    button.SetCalcMultiSwitchStateI(-5);
    EXPECT_EQ(button.CalcMultiSwitchStateI(), 1);
}

TEST_F(CalcControlsPage, RadioButtonWithoutStateIsNeverChecked) {
    auto* button = Bound<TCalcRadioButton>(QStringLiteral("Mode"));
    button->SetCalcMultiSwitchStateI(-1);
    // Button and switch are now both at -1. A bare comparison of the two numbers would check the
    // button, though neither names a real state.
    Main()->Mode()->SetSwitchStatus(-1);
    ASSERT_EQ(Main()->Mode()->GetSwitchStatus(), -1);
    button->DataChange();
    EXPECT_FALSE(button->Checked());
    EXPECT_FALSE(button->GetSwitchState());
}

TEST_F(CalcControlsPage, RadioButtonsOfOneSwitchFormAGroupAndTakeCaptions) {
    auto* a = Bound<TCalcRadioButton>(QStringLiteral("Mode"));
    a->SetCalcMultiSwitchStateI(0);
    auto* b = Bound<TCalcRadioButton>(QStringLiteral("Mode"));
    b->SetCalcMultiSwitchStateI(1);
    // A sibling on the same form but without a switch. Qt groups radio buttons by parent, so if
    // that rule applied, clicking b would uncheck it.
    auto* alien = new TCalcRadioButton(&form);
    alien->SetChecked(true);
    Main()->Calculations = 0;
    Click(b, Qt::NoModifier);
    EXPECT_EQ(Main()->Mode()->GetText(), QStringLiteral("B"));
    EXPECT_EQ(binding.Calculations(), 1);
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(alien->Checked());

    // A read-only button puts the group back and writes nothing.
    a->SetReadOnly(true);
    // The click must not leave a checked: its state has to follow the switch, which still says
    // "B".
    Click(a, Qt::NoModifier);
    EXPECT_EQ(Main()->Mode()->GetText(), QStringLiteral("B"));
    EXPECT_FALSE(a->Checked());
    EXPECT_TRUE(b->Checked());

    // Captions: the caption item, an attached label, a caption of its own.
    a->SetCalcItemNameForCaption(QStringLiteral("Pressure"));
    EXPECT_EQ(a->Caption(), QStringLiteral("Eintrittsdruck"));
    auto* label = Bound<TFQCalcLabel>(QStringLiteral("Remark"));
    // The attached label takes precedence over the caption item, and the user caption set below
    // takes precedence over both.
    a->SetControl(label);
    EXPECT_EQ(RadioButtonOfControl(label), a);
    EXPECT_EQ(a->Caption(), QStringLiteral("Bemerkung"));
    a->SetUserCaption(QStringLiteral("Erste Art"));
    EXPECT_EQ(a->Caption(), QStringLiteral("Erste Art"));
}

// ---- One typed value, one calculation ----

TEST_F(CalcControlsPage, EveryInputControlRecalculatesTheDocumentOnce) {
    struct Step {
        const char* Name;
        // Binds a control, makes one input and returns the control, so that the loop can take the
        // focus away and delete it.
        std::function<QWidget*()> Act;
    };
    const Step steps[] = {
        {"edit",
         [&]() -> QWidget* {
             auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Pressure"));
             Enter(edit);
             edit->selectAll();
             Type(edit, QStringLiteral("7"));
             return edit;
         }},
        {"check box",
         [&]() -> QWidget* {
             auto* check = Bound<TCalcCheckBox>(QStringLiteral("Heating"));
             Enter(check);
             check->click();
             return check;
         }},
        {"radio group",
         [&]() -> QWidget* {
             auto* group = Bound<TCalcRadioGroup>(QStringLiteral("Mode"));
             // Picks the button that is not chosen. A click on the current one would change
             // nothing and count no calculation.
             group->Buttons(group->ItemIndex() == 0 ? 1 : 0)->click();
             return group;
         }},
        {"combo box",
         [&]() -> QWidget* {
             auto* combo = Bound<TCalcComboBox>(QStringLiteral("Medium"));
             Enter(combo);
             combo->setCurrentIndex(2);
             // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
             // signal is sent by hand.
             emit combo->activated(2);
             return combo;
         }},
        {"list box",
         [&]() -> QWidget* {
             auto* list = Bound<TCalcListBox>(QStringLiteral("Medium"));
             Enter(list);
             list->setCurrentRow(1);
             return list;
         }},
        {"radio button",
         [&]() -> QWidget* {
             auto* button = Bound<TCalcRadioButton>(QStringLiteral("Mode"));
             // The radio group step has already switched this item, so the target is worked out
             // from the present state to be sure of a change.
             button->SetCalcMultiSwitchStateI(Main()->Mode()->GetSwitchStatus() == 0 ? 1 : 0);
             Enter(button);
             Click(button, Qt::NoModifier);
             return button;
         }},
    };
    for (const Step& step : steps) {
        Main()->Calculations = 0;
        QWidget* control = step.Act();
        // For the edit this is what writes the value. For controls that wrote on the click or
        // choice, it must not cause a second calculation.
        Leave(control);
        EXPECT_EQ(binding.Calculations(), 1) << step.Name;
        // Gone before the next step, so that two controls on the same item, as with "Mode" or
        // "Medium", do not react to each other.
        delete control;
    }
    // A count of one does not tell what was written, so the results are checked too: 7 from the
    // edit, and "Luft" from row 1 of the list box, which ran after the combo box.
    EXPECT_DOUBLE_EQ(double(Main()->Pressure()->GetValue()), 7.0);
    EXPECT_EQ(Main()->Medium()->GetText(), QStringLiteral("Luft"));

    // The label only shows.
    Main()->Calculations = 0;
    auto* label = Bound<TFQCalcLabel>(QStringLiteral("Pressure"));
    Enter(label);
    Leave(label);
    EXPECT_EQ(binding.Calculations(), 0);
}

TEST_F(CalcControlsPage, ControlsAreCreatedByClassName) {
    for (const char* name : {"TFQCalcLabel", "TFQCalcEdit", "TCalcCheckBox", "TCalcRadioGroup",
                             "TCalcComboBox", "TCalcListBox", "TCalcRadioButton"}) {
        QWidget* control = CreateControlOfClass(QLatin1String(name), &form);
        ASSERT_NE(control, nullptr) << name;
        // inherits compares the class names in Qt's meta-object, so each class must be known there
        // under the very name it is created by.
        EXPECT_TRUE(control->inherits(name));
        EXPECT_EQ(control->parentWidget(), &form);
        EXPECT_NE(CalcLinkOfControl(control), nullptr);
        delete control;
    }
    // An unknown name gives a null pointer and no exception, so callers have to check the result.
    EXPECT_EQ(CreateControlOfClass(QStringLiteral("TNoSuchControl"), &form), nullptr);
}

// ---- A page with the seven controls ----

TEST_F(CalcControlsPage, PageWithTheSevenControlsRendersOffscreen) {
    Main()->Pressure()->SetValuesParallel(QStringLiteral("2.5"), isUser);
    Main()->Heating()->SetValuesParallel(cbChecked, isUser);
    Main()->Mode()->SetValuesParallel(QStringLiteral("B"), isUser);
    Main()->Remark()->SetValuesParallel(QStringLiteral("Anlage 3"), isUser);
    auto* grid = new QGridLayout(&form);
    auto* label = Bound<TFQCalcLabel>(QStringLiteral("Pressure"));
    auto* edit = Bound<TFQCalcEdit>(QStringLiteral("Pressure"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(edit, 0, 1);
    grid->addWidget(Bound<TCalcCheckBox>(QStringLiteral("Heating")), 1, 0, 1, 2);
    grid->addWidget(Bound<TCalcRadioGroup>(QStringLiteral("Mode")), 2, 0, 1, 2);
    auto* combo = Bound<TCalcComboBox>(QStringLiteral("Medium"));
    grid->addWidget(combo, 3, 0, 1, 2);
    auto* list = Bound<TCalcListBox>(QStringLiteral("Medium"));
    list->setMaximumHeight(70);
    grid->addWidget(list, 4, 0, 1, 2);
    for (int32_t i = 0; i < 2; ++i) {
        auto* button = Bound<TCalcRadioButton>(QStringLiteral("Mode"));
        button->SetCalcMultiSwitchStateI(i);
        // The buttons for states 0 and 1 go into rows 5 and 6, below the list in row 4.
        grid->addWidget(button, 5 + i, 0, 1, 2);
    }
    // Made read-only before the edit is bound, so it appears in the calculated colours from the
    // start.
    Main()->Remark()->SetReadOnly(true);
    auto* calculated = Bound<TFQCalcEdit>(QStringLiteral("Remark"));
    grid->addWidget(calculated, 7, 1);
    grid->addWidget(Bound<TFQCalcLabel>(QStringLiteral("Remark")), 7, 0);
    form.resize(440, 420);
    form.show();
    // Lets the layout and the pending paint events run before the picture is taken.
    QApplication::processEvents();
    const QImage shot = form.grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(calculated->Color(), calculated->NormColors()->CalcBgColor());

    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    // mkpath(".") creates the folder itself with any missing parents and also succeeds if it is
    // already there.
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    const QString file = temp.absoluteFilePath(QStringLiteral("StdCalcControls.png"));
    EXPECT_TRUE(shot.save(file));
    EXPECT_TRUE(QFileInfo::exists(file));
}

} // namespace StdCalcControlsTest
