/*
 * Drives numeric edits through synthetic keys, direct calls and real focus moves, then compares
 * their text with the value behind it. Typing is checked against rules that let half-finished
 * numbers pass, while leaving the edit runs the stricter check for zero, bounds and the owner's
 * handler. Most cases share a fixture that pins US number formats and catches message boxes in
 * lists, so the order of box and event can be compared. An edit shows its edit format between
 * DoEnter and an accepted DoExit, and its display format otherwise.
 */
#include "base/controls/NumEdit.h"

#include "base/forms/YRKComCtrls.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>

// Kept apart from the names of the test sources compiled with it in one unit.
namespace NumEditTest {

using namespace NumEdit;
using YRKComCtrls::TMessageDlgContent;

namespace {

// Makes the protected enter and exit handlers reachable, as the focus would.
class TTestNumEdit : public TFQNumEdit {
public:
    using TCustomFQNumEdit::DoEnter;
    using TCustomFQNumEdit::DoExit;
};

// sendEvent delivers synchronously, so the edit has handled both events when this returns and the
// caller can check text and value at once. The character to insert comes from Text; keys such as
// Backspace are recognised by their code and need none.
void Key(QWidget& W, int KeyCode, const QString& Text = QString(),
         Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, KeyCode, Modifiers, Text);
    QApplication::sendEvent(&W, &press);
    QKeyEvent release(QEvent::KeyRelease, KeyCode, Modifiers, Text);
    QApplication::sendEvent(&W, &release);
}

// Sends one press per character, so a refused character does not stop those after it. Letters are
// raised to upper case for the key code because Qt's codes for A to Z equal the capitals; the text
// itself keeps its case.
void Type(QWidget& W, const QString& Chars) {
    for (QChar c : Chars) {
        int code = c.toUpper().unicode();
        if (c == u'-') code = Qt::Key_Minus;
        Key(W, code, QString(c));
    }
}

class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        Rtl::ResetFormatSettings(QLocale(QLocale::English, QLocale::UnitedStates));
        // The hook answers mrOk at once, so a warning needs no user. It writes to fEvents, as the
        // OnWarning handlers of some tests do, which makes the order of box and event visible.
        YRKComCtrls::SetMessageDlgHook([this](TMessageDlgContent& c) {
            fMessages << c.Text;
            fTypes << c.DlgType;
            fEvents << QStringLiteral("dialog");
            return TModalResult(mrOk);
        });
    }
    void TearDown() override {
        // The hook captures this fixture and has to go before the fixture does.
        YRKComCtrls::SetMessageDlgHook({});
        // The format settings are global and would otherwise carry over into tests that run later
        // in the same process.
        Rtl::ResetFormatSettings();
    }
    // Entered with the text emptied, ready for typing.
    void EnterEmpty(TTestNumEdit& E) {
        // Entering comes first, since it may replace the text with the edit format. The text is
        // then removed by a key, so the edit sees it as a user's deletion. A failed ASSERT leaves
        // just this helper; the calling test goes on.
        E.DoEnter();
        E.selectAll();
        Key(E, Qt::Key_Backspace);
        ASSERT_EQ(E.text(), QString());
    }

    QStringList fMessages;
    QList<TMsgDlgType> fTypes;
    QStringList fEvents;
};

} // namespace

TEST(NumEditText, PartialNumbersAreValidWhileTyping) {
    Rtl::ResetFormatSettings(QLocale(QLocale::English, QLocale::UnitedStates));
    // A text passes if more typing or a filled-in zero can make it a number. The exponent is
    // judged by its amount, not its length: E099 has three digits but means 99, which is below
    // 100.
    for (const char* s : {"", "-", "+", "1.", "1,5", ".5", "1E", "1e-", "1E-5", "1 E-51", "+1E+99",
                          "-0.5E099", "12"})
        EXPECT_TRUE(IsValidEFloat(QString::fromLatin1(s))) << s;
    // Each text breaks a rule that further typing cannot mend: an exponent of 100 or more, a
    // letter, a second separator, a second sign, a separator in the exponent or a minus inside the
    // mantissa. In "1,000.5" the comma counts as a decimal separator too, so there are two.
    for (const char* s :
         {"1E100", "1E+100", "1E-510", "a", "1..2", "--1", "1E5.0", "1.5-3", "1E--2", "1,000.5"})
        EXPECT_FALSE(IsValidEFloat(QString::fromLatin1(s))) << s;
    // The narrower kinds take less: a lone sign may still become an integer, but a separator may
    // not, and the plain float kind refuses an exponent.
    EXPECT_TRUE(IsValidInt(QStringLiteral("-")));
    EXPECT_FALSE(IsValidInt(QStringLiteral("1.")));
    EXPECT_FALSE(IsValidFloat(QStringLiteral("1E5")));

    struct {
        const char* In;
        const char* Out;
    } completions[] = {{"", "0"},      {"-", "-0"},       {"5.", "5.0"}, {"1E-", "1E-0"},
                       {"1,5", "1.5"}, {" 1 E 5", "1E5"}, {".5", "0.5"}, {"2e", "2E0"}};
    // Completion puts a 0 where a digit is missing, drops blanks, raises the e and writes the
    // separator of the current locale. So "1E-" becomes "1E-0" and ".5" becomes "0.5".
    for (const auto& c : completions)
        EXPECT_EQ(MakeValidEFloat(QString::fromLatin1(c.In)), QString::fromLatin1(c.Out)) << c.In;

    // With a comma locale the point is read as the separator as well.
    Rtl::ResetFormatSettings(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(MakeValidEFloat(QStringLiteral("5.")), QStringLiteral("5,0"));
    EXPECT_TRUE(IsValidEFloat(QStringLiteral("1,5E3")));
    EXPECT_FALSE(IsValidEFloat(QStringLiteral("1.000,5")));
    // This test runs without the fixture, so it has to reset the global settings itself.
    Rtl::ResetFormatSettings();
}

TEST_F(NumEditTest, TypedKeysBuildTheValueAndBreakingKeysAreRefused) {
    TTestNumEdit e;
    EnterEmpty(e);
    Type(e, QStringLiteral("1E-5"));
    EXPECT_EQ(e.text(), QStringLiteral("1E-5"));
    // The literals carry an L because the comparison is exact: where long double is wider than
    // double, a plain 1E-5 differs from it in the low bits.
    EXPECT_EQ(e.Value(), 1E-5L);
    EXPECT_TRUE(e.HasExponent());
    // One more digit turns the exponent -5 into -51, still within two digits, so the key is taken.
    Type(e, QStringLiteral("1"));
    EXPECT_EQ(e.text(), QStringLiteral("1E-51"));
    // -510 has three characters and is not below 100.
    Type(e, QStringLiteral("0"));
    EXPECT_EQ(e.text(), QStringLiteral("1E-51"));
    // The x is no part of a number, and the point would put a separator into the exponent. Both
    // leave text and value as they were.
    Type(e, QStringLiteral("x."));
    EXPECT_EQ(e.text(), QStringLiteral("1E-51"));
    EXPECT_EQ(e.Value(), 1E-51L);
}

TEST_F(NumEditTest, RemovingTheExponentLetterTakesTheExponent) {
    TTestNumEdit e;
    e.DoEnter();
    // Delete in front of the E, Backspace behind it.
    for (int key : {int(Qt::Key_Delete), int(Qt::Key_Backspace)}) {
        e.setText(QStringLiteral("1.5E-3"));
        // setText moves the cursor to the end, so it is placed afterwards. In "1.5E-3" position 3
        // lies before the E and 4 behind it, so both keys hit the letter. Without it "1.5-3" would
        // remain, which is not valid, so the exponent goes as well.
        e.setCursorPosition(key == Qt::Key_Delete ? 3 : 4);
        Key(e, key);
        EXPECT_EQ(e.text(), QStringLiteral("1.5")) << key;
        EXPECT_EQ(e.cursorPosition(), 3);
        EXPECT_EQ(e.Value(), 1.5L);
    }
    // 1.53 stays valid: only the letter goes.
    e.setText(QStringLiteral("1.5E3"));
    e.setCursorPosition(3);
    Key(e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), QStringLiteral("1.53"));
    EXPECT_EQ(e.Value(), 1.53L);
    // A key that would break the mantissa is undone.
    e.setText(QStringLiteral("-1E5"));
    e.setCursorPosition(0);
    Key(e, Qt::Key_Delete);
    EXPECT_EQ(e.text(), QStringLiteral("1E5"));
}

TEST_F(NumEditTest, IntegerEditFormatRefusesSeparators) {
    TTestNumEdit e;
    // Setting the kind of the display format takes the edit format along, and that one decides
    // which keys are accepted.
    e.DisplayFormat()->SetNumberFormat(nfInteger);
    EXPECT_EQ(e.EditFormat()->NumberFormat(), nfInteger);
    EnterEmpty(e);
    // Three of the five keys are refused, and the 1 and the 2 join to "12".
    Type(e, QStringLiteral("1.,E2"));
    EXPECT_EQ(e.text(), QStringLiteral("12"));
    e.selectAll();
    Type(e, QStringLiteral("-"));
    EXPECT_EQ(e.text(), QStringLiteral("-"));
    // A lone sign is a valid stage of typing and counts as zero.
    EXPECT_EQ(e.Value(), 0);
}

TEST_F(NumEditTest, ZeroWithoutNullWarnsAndKeepsTheFocus) {
    TTestNumEdit e;
    e.SetNull(false);
    e.OnWarning = [this](TCustomFQNumEdit*, TNumEditWarning W) {
        fEvents << (W == nwNull ? QStringLiteral("null") : QStringLiteral("validate"));
    };
    int changes = 0;
    e.OnValueChange = [&](QObject*) { ++changes; };
    e.SetValue(5);
    // Setting 5 has fired the event already; counting starts again so that what follows is the
    // edit alone.
    changes = 0;
    EnterEmpty(e);
    Type(e, QStringLiteral("0"));
    e.DoExit();
    EXPECT_EQ(fMessages, QStringList({QStringLiteral("You must not enter \"0\"!")}));
    EXPECT_EQ(fTypes, QList<TMsgDlgType>({mtError}));
    // The owner hears of it before the box for zero.
    EXPECT_EQ(fEvents, QStringList({QStringLiteral("null"), QStringLiteral("dialog")}));
    EXPECT_TRUE(e.Active());
    EXPECT_EQ(e.Value(), 0);
    // The step from 5 to 0 is one change. Emptying, typing the 0 and the refused exit add no
    // other.
    EXPECT_EQ(changes, 1);

    // Esc gives back the value from before the edit began.
    Key(e, Qt::Key_Escape);
    EXPECT_EQ(e.Value(), 5);
    EXPECT_EQ(e.text(), QStringLiteral("5"));

    // With Null set, zero is checked against the bounds; the box comes first.
    fMessages.clear();
    fEvents.clear();
    // The edit is still active after the refused exit and Esc, so no new DoEnter is needed. With a
    // lower bound of 1 the same 0 now fails as out of range instead of as null.
    e.SetNull(true);
    e.SetMinValue(1);
    e.setText(QStringLiteral("0"));
    e.DoExit();
    EXPECT_EQ(fMessages, QStringList({QStringLiteral("Invalid value!")}));
    EXPECT_EQ(fEvents, QStringList({QStringLiteral("dialog"), QStringLiteral("validate")}));
    EXPECT_TRUE(e.Active());

    // A valid value leaves the edit and shows the display format.
    fMessages.clear();
    e.setText(QStringLiteral("1234.5"));
    e.DoExit();
    EXPECT_TRUE(fMessages.isEmpty());
    EXPECT_FALSE(e.Active());
    EXPECT_EQ(e.text(), QStringLiteral("1,234.50"));
    EXPECT_EQ(e.Value(), 1234.5L);
}

TEST_F(NumEditTest, ValidateEventAndWarnSwitchDecide) {
    TTestNumEdit e;
    // Switching the warning off silences the box but not the check: 12 fails the handler's limit
    // of 10 and the edit stays active, without a message.
    e.SetWarn(false);
    e.OnValidate = [](TCustomFQNumEdit*, Extended V, bool& Valid) { Valid = V < 10; };
    e.DoEnter();
    e.setText(QStringLiteral("12"));
    e.DoExit();
    EXPECT_TRUE(e.Active());
    EXPECT_TRUE(fMessages.isEmpty());
    // The refused exit left the edit active, so a new text and a second DoExit are enough.
    e.setText(QStringLiteral("3"));
    e.DoExit();
    EXPECT_FALSE(e.Active());
    // A read-only edit counts as valid although the handler would turn 99 down.
    e.SetReadOnly(true);
    e.SetValue(99);
    EXPECT_TRUE(e.Valid());
}

TEST_F(NumEditTest, ValueChangeFiresOnRealChangesAndOnEveryExit) {
    TTestNumEdit e;
    int changes = 0;
    e.OnValueChange = [&](QObject* Sender) {
        EXPECT_EQ(Sender, &e);
        ++changes;
    };
    e.SetValue(2.5);
    // Setting the value it already has fires nothing, so the count stays at 1.
    e.SetValue(2.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(e.text(), QStringLiteral("2.50"));
    // Entering and leaving without a change still adds one event, which takes the count to 2.
    e.DoEnter();
    e.DoExit();
    EXPECT_EQ(changes, 2);
    // Out-of-bounds values are taken as set.
    e.SetValue(1E150L);
    EXPECT_EQ(e.Value(), 1E150L);
    EXPECT_THROW(e.AsInteger(), EIntOverflow);
}

TEST_F(NumEditTest, BoundsAreLimitedToTheRangeOfTheEditFormat) {
    TTestNumEdit e;
    // The bound is cut to the largest amount that sixteen digits and a two-digit exponent can
    // hold, while the untouched maximum keeps its default of 9E99.
    e.SetMinValue(-1E200L);
    EXPECT_EQ(e.MinValue(), -9.999999999999999E99L);
    EXPECT_EQ(Rtl::FloatToStrF(e.MinValue(), ffGeneral, 16, 0),
              QStringLiteral("-9.999999999999999E99"));
    EXPECT_EQ(e.MaxValue(), 9E99L);

    // The limits of one kind become the limits of the next.
    e.DisplayFormat()->SetNumberFormat(nfFloat);
    EXPECT_EQ(e.EditFormat()->NumberFormat(), nfFloat);
    // The minimum stood at the limit of the scientific kind and so moves to that of the new kind,
    // sixteen nines, instead of merely being clipped.
    EXPECT_EQ(e.MinValue(), -9999999999999999.0L);
    e.DisplayFormat()->SetNumberFormat(nfInteger);
    EXPECT_EQ(e.EditFormat()->NumberFormat(), nfInteger);
    // The integer limits are symmetrical, so -2147483648 is out although 32 bits could hold it.
    EXPECT_EQ(e.MinValue(), -2147483647.0L);
    EXPECT_EQ(e.MaxValue(), 2147483647.0L);
    e.DisplayFormat()->SetNumberFormat(nfScientific);
    e.EditFormat()->SetNumberFormat(nfScientific);
    EXPECT_EQ(e.MinValue(), -9.999999999999999E99L);
}

TEST_F(NumEditTest, PastedTextThatIsNoNumberIsRefused) {
    TTestNumEdit e;
    EnterEmpty(e);
    Type(e, QStringLiteral("12"));
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    // Makes sure the platform's clipboard took the text. Otherwise nothing would be pasted and the
    // checks below would pass for the wrong reason.
    ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    // A real Ctrl+V carries the control character 0x16 as its text, so the event does too.
    Key(e, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(e.text(), QStringLiteral("12"));
    EXPECT_EQ(e.Value(), 12);
    // The menu's paste and dropped text take the same way.
    e.paste();
    // Inserted behind "12" this would give "121E-510", whose exponent is too large. The insertion
    // is refused as a whole, not cut down to a part that fits.
    e.insert(QStringLiteral("1E-510"));
    EXPECT_EQ(e.text(), QStringLiteral("12"));

    QGuiApplication::clipboard()->setText(QStringLiteral("3.5E2"));
    e.selectAll();
    Key(e, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    EXPECT_EQ(e.text(), QStringLiteral("3.5E2"));
    EXPECT_EQ(e.Value(), 350);
    // Beyond MaxLength nothing is pasted.
    QGuiApplication::clipboard()->setText(QString(30, u'1'));
    e.selectAll();
    e.paste();
    EXPECT_EQ(e.text(), QStringLiteral("3.5E2"));
}

TEST_F(NumEditTest, TextSetByAProgramThatIsNoNumberKeepsTheValue) {
    TTestNumEdit e;
    e.SetValue(7);
    e.DoEnter();
    // setText does not go through the refusal of typed keys. The harmless cursor key then gives
    // the edit a reason to look at its text, and the unreadable "abc" must not overwrite the 7.
    e.setText(QStringLiteral("abc"));
    Key(e, Qt::Key_Right);
    EXPECT_EQ(e.Value(), 7);
    // Asked directly, the conversion raises an error where the edit quietly keeps its value.
    EXPECT_THROW(e.UnFormatString(QStringLiteral("abc")), EConvertError);
}

TEST_F(NumEditTest, EnterIsSwallowedAndEscRestores) {
    TTestNumEdit e;
    e.SetValue(3);
    e.DoEnter();
    e.setText(QStringLiteral("4"));
    // Return takes over the value of the text but does not end the edit, so Esc still goes back to
    // 3, not 4.
    Key(e, Qt::Key_Return);
    EXPECT_EQ(e.text(), QStringLiteral("4"));
    EXPECT_EQ(e.Value(), 4);
    Key(e, Qt::Key_Escape);
    EXPECT_EQ(e.Value(), 3);
    // The restored text is selected, so the next key typed replaces it.
    EXPECT_EQ(e.selectedText(), QStringLiteral("3"));

    e.SetRestoreOnESC(false);
    e.setText(QStringLiteral("8"));
    Key(e, Qt::Key_Escape);
    EXPECT_EQ(e.text(), QStringLiteral("8"));

    // The owner may change or swallow a key.
    e.OnKeyPress = [](QObject*, QChar& K) {
        K = K == u',' ? QChar(u'.') : K == u'9' ? QChar() : K;
    };
    e.setText(QString());
    Type(e, QStringLiteral("1,95"));
    EXPECT_EQ(e.text(), QStringLiteral("1.5"));
}

TEST_F(NumEditTest, TextFollowsTheFocusFormatAndTheRegionalSettings) {
    TTestNumEdit e;
    // Five significant digits round 12345.678901 to 12346, and the two decimals are then filled
    // with zeros. The rounding is for show: entering the edit brings back the full number without
    // thousands separators.
    e.SetValue(12345.678901);
    // Five significant digits, at least two decimals, thousands separators.
    EXPECT_EQ(e.text(), QStringLiteral("12,346.00"));
    EXPECT_EQ(e.DisplayText(), e.text());
    e.DoEnter();
    EXPECT_EQ(e.text(), QStringLiteral("12345.678901"));
    e.DoExit();
    EXPECT_EQ(e.text(), QStringLiteral("12,346.00"));
    EXPECT_EQ(e.AsString(), QStringLiteral("12,346.00"));
    // The integer is rounded, not cut off, or it would be 12345.
    EXPECT_EQ(e.AsInteger(), 12346);

    Rtl::ResetFormatSettings(QLocale(QLocale::German, QLocale::Germany));
    // New regional settings alone do not change the shown text; the edit reformats itself on the
    // notice named "intl" and ignores "windows".
    e.AppSettingChange(QStringLiteral("windows"));
    EXPECT_EQ(e.text(), QStringLiteral("12,346.00"));
    e.AppSettingChange(QStringLiteral("intl"));
    EXPECT_EQ(e.text(), QStringLiteral("12.346,00"));
    e.DoEnter();
    // A point still reads as the decimal separator under the German locale, and an empty text
    // reads as 0.
    EXPECT_EQ(e.UnFormatString(QStringLiteral("2.5")), 2.5L);
    EXPECT_EQ(e.UnFormatString(QString()), 0);
}

TEST_F(NumEditTest, ColoursFollowTheState) {
    TTestNumEdit e;
    e.Colors()->SetActiveBgColor(GraphicProc::RGBToColor(255, 255, 200));
    e.Colors()->SetFontColor(GraphicProc::RGBToColor(0, 0, 128));
    EXPECT_EQ(e.ColorOfElement(elFont), GraphicProc::RGBToColor(0, 0, 128));
    EXPECT_EQ(e.ColorOfElement(elBg), GraphicProc::clWindow);
    EXPECT_EQ(e.palette().color(QPalette::Text), QColor(0, 0, 128));
    e.DoEnter();
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(255, 255, 200));
    // Changing the inactive colour while editing leaves the shown one alone.
    e.Colors()->SetBgColor(GraphicProc::RGBToColor(1, 2, 3));
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(255, 255, 200));
    EXPECT_EQ(e.Colors()->ActiveBgColor(), GraphicProc::RGBToColor(255, 255, 200));
    // Leaving brings up the inactive background that was changed during the edit.
    e.DoExit();
    EXPECT_EQ(e.palette().color(QPalette::Base), QColor(1, 2, 3));

    TEditColors copy;
    int changes = 0;
    copy.OnChange = [&](TEditElementColor) { ++changes; };
    copy.Assign(e.Colors());
    EXPECT_EQ(copy.BgColor(), GraphicProc::RGBToColor(1, 2, 3));
    // Three events, matching the active background, font and background colours set above.
    EXPECT_EQ(changes, 3);
    // Assigning between unrelated settings classes raises an error instead of being ignored.
    EXPECT_THROW(copy.Assign(e.Warnings()), EConvertError);
}

TEST_F(NumEditTest, WarningsTurnAtSignsIntoLineBreaks) {
    TTestNumEdit e;
    EXPECT_EQ(e.Warnings()->NullWarning(), QStringLiteral("You must not enter \"0\"!"));
    EXPECT_EQ(e.Warnings()->ValidateWarning(), QStringLiteral("Invalid value!"));
    TEditWarnings w;
    w.SetValidateWarning(QStringLiteral("Zu gross!@Bitte kleiner"));
    // The at sign becomes a carriage return, not a line feed.
    EXPECT_EQ(w.ValidateWarning(), QStringLiteral("Zu gross!\rBitte kleiner"));
    e.SetWarnings(&w);
    EXPECT_EQ(e.Warnings()->ValidateWarning(), w.ValidateWarning());
    EXPECT_THROW(w.Assign(e.Colors()), EConvertError);
}

TEST_F(NumEditTest, WidthRulesKeepTheDisplayFormatReadable) {
    TTestNumEdit e;
    const int32_t min = e.MinWidth();
    // The minimum is reproduced from font, margins of 0, display format and border, so a change to
    // one of these inputs can change it.
    EXPECT_EQ(min, TCustomFQNumEdit::CalcMinWidth(e.font(), 0, 0, *e.DisplayFormat(), bsSingle));
    EXPECT_GE(e.width(), min);
    EXPECT_EQ(e.minimumWidth(), min);
    e.SetMaxLeftMargin(10);
    e.DisplayFormat()->SetNumberFormat(nfFloat);
    // Margin and number kind were changed together, so this checks their joint effect on the
    // width.
    EXPECT_GT(e.MinWidth(), min);
    // Forcing the minimum also sets the maximum to it, which leaves the edit one fixed width.
    e.SetForceMinWidth(true);
    EXPECT_EQ(e.width(), e.MinWidth());
    EXPECT_EQ(e.maximumWidth(), e.MinWidth());
    // The largest left margin cannot be below the current one: a margin of 20 lifts it from 10 to
    // 20, and the later attempt at 5 leaves it at 20.
    e.SetLeftMargin(20);
    EXPECT_EQ(e.MaxLeftMargin(), 20);
    e.SetMaxLeftMargin(5);
    EXPECT_EQ(e.MaxLeftMargin(), 20);
}

TEST_F(NumEditTest, ScienceEditDefaults) {
    TScienceNumEdit e;
    EXPECT_EQ(e.Alignment(), eaDecimalJustify);
    EXPECT_EQ(e.DisplayFormat()->MinDigits(), 1);
    EXPECT_EQ(e.DisplayFormat()->MaxDigits(), 8);
    EXPECT_EQ(e.EditFormat()->MaxDigits(), 16);
    e.SetSignificantDigits(7);
    EXPECT_EQ(e.SignificantDigits(), 7);
    // The display format gets three digits more than the significant digits asked for, here 7 + 3
    // = 10.
    EXPECT_EQ(e.DisplayFormat()->MaxDigits(), 10);
    e.SetValue(0.000123456);
    // The exponent moves in steps of three, so 0.000123456 reads as 123.456 times 10 to the -6.
    EXPECT_EQ(e.text(), QStringLiteral("123.456 E-6"));
}

namespace {

// Global because Qt's message handler is a plain function pointer and cannot capture a test's
// variable.
QStringList gQtWarnings;

void RecordWarnings(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type != QtDebugMsg && Type != QtInfoMsg) gQtWarnings << Message;
}

} // namespace

TEST_F(NumEditTest, WidgetWithEditRendersWithoutQtWarnings) {
    gQtWarnings.clear();
    // The handler counts for the whole process, so the old one is kept and put back below.
    const QtMessageHandler old = qInstallMessageHandler(RecordWarnings);
    QImage shot;
    {
        // The panel lives in an inner block so that its destruction, and that of its children,
        // still runs under the recording handler. The picture is declared outside to outlast it.
        QWidget panel;
        auto* layout = new QHBoxLayout(&panel);
        auto* label = new QLabel(QStringLiteral("Druck:"), &panel);
        auto* edit = new TFQNumEdit(&panel);
        auto* science = new TScienceNumEdit(&panel);
        auto* progress = new QProgressBar(&panel);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addWidget(science);
        layout->addWidget(progress);
        edit->SetValue(1234.5);
        science->SetValue(-1.25E-7L);
        progress->setValue(40);
        panel.resize(520, 40);
        // grab lays out and paints the panel without it being shown.
        shot = panel.grab().toImage();
    }
    qInstallMessageHandler(old);
    EXPECT_TRUE(gQtWarnings.isEmpty()) << gQtWarnings.join(u'\n').toStdString();
    ASSERT_FALSE(shot.isNull());
    // Not an exact match, since a scaled screen gives a picture with more pixels than the widget's
    // size.
    EXPECT_GE(shot.width(), 520);

    // A test artefact of the build, not of the source tree.
    QDir temp(QCoreApplication::applicationDirPath() + QStringLiteral("/../temp"));
    // mkpath with "." creates the folder itself and also succeeds when it is already there.
    ASSERT_TRUE(temp.mkpath(QStringLiteral(".")));
    const QString file = temp.absoluteFilePath(QStringLiteral("NumEditWidget.png"));
    EXPECT_TRUE(shot.save(file));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(NumEditTest, RealFocusChangesEnterAndLeave) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* first = new TFQNumEdit(&window);
    auto* second = new TFQNumEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    // Qt gives keyboard focus to a widget of the active window, so the window is activated before
    // setFocus.
    QApplication::setActiveWindow(&window);
    first->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(first->Active());
    EXPECT_FALSE(second->Active());

    // An invalid value keeps the focus, and the other edit is not checked.
    first->SetNull(false);
    // Zero is forbidden in the second edit as well, so a check run there by mistake could show up
    // as another box.
    second->SetNull(false);
    first->setText(QStringLiteral("0"));
    second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_TRUE(first->Active());
    EXPECT_FALSE(second->Active());
    // Exactly one box: sending the focus back must not set off another check in either edit.
    EXPECT_EQ(fMessages.size(), 1);

    first->setText(QStringLiteral("2"));
    second->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_FALSE(first->Active());
    EXPECT_TRUE(second->Active());
    EXPECT_EQ(first->Value(), 2);
    EXPECT_EQ(first->text(), QStringLiteral("2.00"));
}

} // namespace NumEditTest
