#include "core/document/FCalculator.h"

#include "base/declarations/FQConst.h"
#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/rtl/FormatSettings.h"
#include "base/settings/RegistryStore.h"
#include "tests/TestWait.h"
#include "tests/XvfbDisplay.h"
#include "tests/base/settings/SettingsTestFolders.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

TFormatSettings Separators(QChar Decimal, QChar Thousands) {
    TFormatSettings settings = TFormatSettings::Invariant();
    settings.DecimalSeparator = Decimal;
    settings.ThousandSeparator = Thousands;
    return settings;
}

QString CalculatorKey(const TFormCalculator& Form) {
    return u'\\' + Form.GetInternalRegPath() + QStringLiteral("\\Calculator");
}

// A calculator on a settings folder of its own, with "." as decimal and ","
// as thousands separator unless a test changes them before Create.
class CalculatorTest : public testing::Test {
protected:
    void SetUp() override {
        Rtl::FormatSettings() = Separators(u'.', u',');
        // Keys typed here go to the calculator: no control of a window that
        // an earlier test left open holds the focus.
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    }
    void TearDown() override {
        delete Form;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        YRKComCtrls::SetMessageDlgHook({});
        Rtl::FormatSettings() = fSaved;
    }

    TFormCalculator& Create() {
        delete Form;
        Form = new TFormCalculator;
        return *Form;
    }
    TFormCalculator& Calculator() {
        if (!Form) Create();
        return *Form;
    }
    // Key names separated by blanks.
    void Keys(const QString& Sequence) {
        for (const QString& key : Sequence.split(u' ', Qt::SkipEmptyParts))
            Calculator().Command(key);
    }
    QString Display() { return Calculator().LabelDisplay()->text(); }
    QString Exponent() { return Calculator().LabelExponent()->text(); }
    QColor DisplayColour() {
        return Calculator().LabelDisplay()->palette().color(QPalette::WindowText);
    }
    // Closes the window as the user does and lets it free itself.
    void CloseWindow() {
        Calculator().reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Form.isNull()) << "the closed window is not freed";
    }
    void WriteStored(const QString& Name, const QString& Value) {
        TRegistry registry(BasicDecl::TRootKey::CurrentUser);
        ASSERT_TRUE(registry.OpenKey(StoredKey(), true));
        registry.WriteString(Name, Value);
    }
    QString ReadStored(const QString& Name) {
        TRegistry registry(BasicDecl::TRootKey::CurrentUser);
        if (!registry.OpenKeyReadOnly(StoredKey()) || !registry.ValueExists(Name))
            return QStringLiteral("<missing>");
        return registry.ReadAsText(Name);
    }
    QString StoredKey() {
        if (fKey.isEmpty()) fKey = CalculatorKey(Calculator());
        return fKey;
    }

    TSettingsTestFolders Folders;
    QPointer<TFormCalculator> Form;

private:
    TFormatSettings fSaved = Rtl::FormatSettings();
    QString fKey;
};

// ---- Pending operators and parentheses ----

TEST_F(CalculatorTest, PendingOperatorsFollowTheirPriorities) {
    struct TCase {
        const char16_t* Keys;
        Extended Value;
        int32_t PendingNumbers;
    };
    const TCase cases[] = {
        {u"2 + 3 * 4 =", 14, 0},
        {u"( 2 + 3 ) * 4 =", 20, 0},
        {u"2 * ( 3 + 4 ) =", 14, 0},
        // The operator pushes a copy of the current number.
        {u"2 + =", 4, 0},
        // The second operator replaces the first; its number stays below.
        {u"5 + * 3 =", 15, 1},
        // Equal priorities associate to the left.
        {u"2 x^y 3 x^y 2 =", 64, 0},
        {u"1 0 - 4 - 3 =", 3, 0},
        {u"8 root 3 =", 2, 0},
        {u"2 + 3 x^y 2 * 2 =", 20, 0},
        // ")" without "(" evaluates what lies above a parenthesis.
        {u"2 + 3 )", 5, 0},
    };
    for (const TCase& c : cases) {
        Create();
        Keys(QString::fromUtf16(c.Keys));
        const QString keys = QString::fromUtf16(c.Keys);
        EXPECT_NEAR(double(Calculator().GetValue()), double(c.Value), 1E-12) << keys.toStdString();
        EXPECT_EQ(Calculator().PendingNumbers(), c.PendingNumbers) << keys.toStdString();
        EXPECT_EQ(Calculator().ChainLevel(), 0) << keys.toStdString();
        EXPECT_EQ(Calculator().InputMode(), imNewNumber) << keys.toStdString();
    }
}

TEST_F(CalculatorTest, ParenthesesCountTheirLevelAndNeverGoBelowZero) {
    Keys(QStringLiteral("( ( 2"));
    EXPECT_EQ(Calculator().ChainLevel(), 2);
    EXPECT_EQ(Calculator().LabelChainLevel()->text(), QStringLiteral("(2)"));
    Keys(QStringLiteral(") ) ) )"));
    EXPECT_EQ(Calculator().ChainLevel(), 0);
    EXPECT_EQ(Calculator().LabelChainLevel()->text(), QStringLiteral("(0)"));
    Keys(QStringLiteral("( 1 CA"));
    EXPECT_EQ(Calculator().LabelChainLevel()->text(), QStringLiteral("(0)"));
    EXPECT_EQ(Calculator().PendingOperators(), 0);
}

TEST_F(CalculatorTest, MoreThanTwoHundredPendingOperatorsOrNumbersEnterTheErrorState) {
    for (int i = 0; i < TFormCalculator::cMaxPending; ++i)
        Calculator().Command(QStringLiteral("("));
    EXPECT_EQ(Calculator().PendingOperators(), 200);
    EXPECT_NE(Calculator().InputMode(), imError);
    Calculator().Command(QStringLiteral("("));
    EXPECT_EQ(Calculator().InputMode(), imError);
    EXPECT_EQ(Display(), QStringLiteral("ERROR"));

    // Replaced operators leave their numbers pending.
    Create();
    Keys(QStringLiteral("5"));
    for (int i = 0; i < TFormCalculator::cMaxPending; ++i)
        Calculator().Command(QStringLiteral("+"));
    EXPECT_EQ(Calculator().PendingNumbers(), 200);
    EXPECT_NE(Calculator().InputMode(), imError);
    Calculator().Command(QStringLiteral("*"));
    EXPECT_EQ(Calculator().InputMode(), imError);
    Keys(QStringLiteral("CA 2 + 3 ="));
    EXPECT_EQ(Calculator().GetValue(), 5);
}

// ---- Functions and angle units ----

TEST_F(CalculatorTest, TrigonometricKeysFollowTheAngleUnit) {
    EXPECT_EQ(Calculator().DEGMode(), dmRAD);
    Keys(QStringLiteral("Pi / 2 = sin"));
    EXPECT_NEAR(double(Calculator().GetValue()), 1, 1E-15);
    struct TCase {
        TEDEGMode Mode;
        const char16_t* Keys;
        Extended Value;
    };
    const TCase cases[] = {
        {dmDEG, u"9 0 sin", 1},       {dmGRAD, u"1 0 0 sin", 1},   {dmDEG, u"1 8 0 cos", -1},
        {dmDEG, u"1 asn", 90},        {dmGRAD, u"1 acs", 0},       {dmGRAD, u"1 atn", 50},
        {dmRAD, u"0 csh", 1},         {dmDEG, u"1 ath", INFINITY}, {dmRAD, u"1 0 0 log", 2},
        {dmRAD, u"2 10^", 100},       {dmRAD, u"1 exp ln", 1},     {dmRAD, u"4 1/x", 0.25},
        {dmRAD, u"3 x² x³", 729},     {dmRAD, u"2 7 crt", 3},      {dmRAD, u"1 6 √", 4},
        {dmRAD, u"2 . 5 ± abs", 2.5}, {dmRAD, u"2 ± sgn", -1},     {dmRAD, u"2 . 7 ± int", -2},
        {dmRAD, u"2 . 5 round", 2},   {dmRAD, u"3 . 5 round", 4},
    };
    for (const TCase& c : cases) {
        Create();
        Calculator().SetDEGMode(c.Mode);
        const QString keys = QString::fromUtf16(c.Keys);
        Keys(keys);
        if (std::isinf(c.Value)) {
            EXPECT_EQ(Calculator().InputMode(), imError) << keys.toStdString();
        } else {
            EXPECT_NEAR(double(Calculator().GetValue()), double(c.Value), 1E-12)
                << keys.toStdString();
        }
    }
}

TEST_F(CalculatorTest, SecondAndHypRelabelTheKeysTheySend) {
    QPushButton* sine = Calculator().KeyButton(kSin);
    QPushButton* power = Calculator().KeyButton(kPower);
    EXPECT_EQ(sine->text(), QStringLiteral("sin"));
    Calculator().ButtonHyp()->click();
    EXPECT_EQ(sine->text(), QStringLiteral("snh"));
    Calculator().ButtonShift()->click();
    EXPECT_EQ(sine->text(), QStringLiteral("ash"));
    EXPECT_EQ(power->text(), QStringLiteral("root"));
    EXPECT_EQ(Calculator().KeyButton(kExponent)->text(), QStringLiteral("Pi"));
    Calculator().ButtonHyp()->click();
    EXPECT_EQ(sine->text(), QStringLiteral("asn"));
    Keys(QStringLiteral("1"));
    sine->click();
    EXPECT_NEAR(double(Calculator().GetValue()), std::numbers::pi / 2, 1E-15);
}

// ---- Errors ----

TEST_F(CalculatorTest, ArithmeticFaultsShowErrorInRedUntilClearAll) {
    const char16_t* faults[] = {u"8 ± crt", u"1 / 0 =", u"1 EXP 9 9 * 1 0 0 =", u"0 ln", u"1 ± √",
                                u"2 ± asn", u"0 1/x",   u"2 ± x^y . 5 ="};
    for (const char16_t* fault : faults) {
        Create();
        const QString keys = QString::fromUtf16(fault);
        Keys(keys);
        EXPECT_EQ(Calculator().InputMode(), imError) << keys.toStdString();
        EXPECT_EQ(Display(), QStringLiteral("ERROR")) << keys.toStdString();
        EXPECT_EQ(Exponent(), QString()) << keys.toStdString();
        EXPECT_EQ(DisplayColour(), QColor(Qt::red)) << keys.toStdString();
        // Nothing but "CA" changes anything now.
        Keys(QStringLiteral("5 C = ( MR sin Neu"));
        EXPECT_EQ(Calculator().InputMode(), imError) << keys.toStdString();
        EXPECT_EQ(Calculator().MemCount(), 0);
        Keys(QStringLiteral("CA"));
        EXPECT_EQ(Calculator().InputMode(), imNewNumber) << keys.toStdString();
        EXPECT_EQ(Display(), QStringLiteral("0")) << keys.toStdString();
        EXPECT_EQ(DisplayColour(), QColor(Qt::black)) << keys.toStdString();
    }
}

TEST_F(CalculatorTest, TinyMagnitudesBecomeZeroAndTheLargestAreShownUpToTheLimit) {
    Keys(QStringLiteral("1 EXP 9 9 ± / 1 0 ="));
    EXPECT_EQ(Calculator().GetValue(), 0);
    EXPECT_EQ(Display(), QStringLiteral("0"));
    Keys(QStringLiteral("CA 9 . 9 9 EXP 9 9 ="));
    EXPECT_NE(Calculator().InputMode(), imError);
    EXPECT_EQ(Display(), QStringLiteral("9.99"));
    EXPECT_EQ(Exponent(), QStringLiteral("+99"));
    Keys(QStringLiteral("* 1 0 ="));
    EXPECT_EQ(Calculator().InputMode(), imError);
}

// ---- Number entry and display ----

TEST_F(CalculatorTest, DigitsBeyondFourteenCharactersAreIgnored) {
    Keys(QStringLiteral("1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7"));
    EXPECT_EQ(Display(), QStringLiteral("12345678901234"));
    EXPECT_EQ(Calculator().GetValue(), 12345678901234.0L);
    Keys(QStringLiteral("Del Del"));
    EXPECT_EQ(Display(), QStringLiteral("123456789012"));
    Keys(QStringLiteral("CA 7 Del Del"));
    EXPECT_EQ(Display(), QStringLiteral("0"));
    Keys(QStringLiteral("± 5"));
    EXPECT_EQ(Display(), QStringLiteral("-5"));
    EXPECT_EQ(Calculator().GetValue(), -5);
}

TEST_F(CalculatorTest, TheExponentTakesTwoDigitsAndItsOwnSign) {
    Keys(QStringLiteral("1 EXP 5 ± ="));
    EXPECT_NEAR(double(Calculator().GetValue()), 1E-5, 1E-20);
    EXPECT_EQ(Display(), QStringLiteral("1"));
    EXPECT_EQ(Exponent(), QStringLiteral("-5"));

    Keys(QStringLiteral("CA 2 EXP 1 2 3"));
    EXPECT_EQ(Exponent(), QStringLiteral("23"));
    Keys(QStringLiteral("± Del"));
    EXPECT_EQ(Exponent(), QStringLiteral("-02"));
    EXPECT_NEAR(double(Calculator().GetValue()), 0.02, 1E-17);

    // EXP outside number entry does nothing, not even re-read the display.
    Keys(QStringLiteral("CA 2 / 3 ="));
    const Extended third = Calculator().GetValue();
    const QString shown = Display();
    Keys(QStringLiteral("EXP Del"));
    EXPECT_EQ(Calculator().GetValue(), third);
    EXPECT_EQ(Display(), shown);
    EXPECT_EQ(Exponent(), QString());
    EXPECT_EQ(Calculator().InputMode(), imNewNumber);
}

TEST_F(CalculatorTest, FixedFormatSignChangeTakesTheShownValue) {
    Calculator().SpinEditPrecesion()->setValue(2);
    Calculator().SetNumberFormat(nfFixed);
    Keys(QStringLiteral("2 / 3 ="));
    EXPECT_EQ(Display(), QStringLiteral("0.67"));
    Keys(QStringLiteral("±"));
    EXPECT_EQ(Display(), QStringLiteral("-0.67"));
    EXPECT_EQ(Calculator().GetValue(), -0.67L);
}

TEST_F(CalculatorTest, LabelsNameTheAngleUnitTheFormatAndTheLevel) {
    EXPECT_EQ(Calculator().LabelDEG()->text(), QStringLiteral("RAD"));
    EXPECT_EQ(Calculator().LabelNumberFormat()->text(), QStringLiteral("NORM"));
    EXPECT_EQ(Calculator().LabelChainLevel()->text(), QStringLiteral("(0)"));
    const char16_t* angles[] = {u"GRAD", u"DEG", u"RAD"};
    for (const char16_t* angle : angles) {
        Calculator().ButtonDEG()->click();
        EXPECT_EQ(Calculator().LabelDEG()->text(), QString::fromUtf16(angle));
    }
    Keys(QStringLiteral("1 2"));
    const char16_t* formats[] = {u"FIX", u"SCI", u"NORM"};
    for (const char16_t* format : formats) {
        Calculator().ButtonNumberFormat()->click();
        EXPECT_EQ(Calculator().LabelNumberFormat()->text(), QString::fromUtf16(format));
        // A format change starts a new number.
        EXPECT_EQ(Calculator().InputMode(), imNewNumber);
    }
    Calculator().SpinEditPrecesion()->setValue(3);
    Calculator().SetNumberFormat(nfScience);
    EXPECT_EQ(Display(), QStringLiteral("1.20"));
    EXPECT_EQ(Exponent(), QStringLiteral("+01"));
    Calculator().SetNumberFormat(nfFixed);
    EXPECT_EQ(Display(), QStringLiteral("12.000"));
}

TEST_F(CalculatorTest, TheMantissaCarriesTheLocalesSeparatorsAndTheExponentASign) {
    struct TCase {
        QChar Decimal;
        QChar Thousands;
        const char16_t* Keys;
        const char16_t* Mantissa;
        const char16_t* Exponent;
    };
    const TCase cases[] = {
        {u'.', u',', u"1 2 3 4 5 6 7 * 1 0 =", u"12,345,670", u""},
        {u',', u'.', u"1 2 3 4 5 6 7 * 1 0 =", u"12.345.670", u""},
        {u',', u'.', u"1 2 3 4 , 5 ± =", u"-1.234,5", u""},
        {u'.', u',', u"1 EXP 2 0 * 1 5 =", u"1.5", u"+21"},
        {u'.', u',', u"1 / 3 =", u"0.33333333333", u""},
        {u',', u'.', u"1 2 3 4 5 6 7 8 9 0 1 2 3 / 1 0 =", u"123.456.789.012", u""},
    };
    for (const TCase& c : cases) {
        Rtl::FormatSettings() = Separators(c.Decimal, c.Thousands);
        Create();
        const QString keys = QString::fromUtf16(c.Keys);
        Keys(keys);
        EXPECT_EQ(Display(), QString::fromUtf16(c.Mantissa)) << keys.toStdString();
        EXPECT_EQ(Exponent(), QString::fromUtf16(c.Exponent)) << keys.toStdString();
    }

    // Editing a shown result reads its separators back as they were meant.
    Rtl::FormatSettings() = Separators(u',', u'.');
    Create();
    EXPECT_EQ(Calculator().KeyName(kPoint), QStringLiteral(","));
    Keys(QStringLiteral("1 2 3 4 , 5 = ± 6"));
    EXPECT_EQ(Display(), QStringLiteral("-1.234,56"));
    EXPECT_NEAR(double(Calculator().GetValue()), -1234.56, 1E-12);
    // A decimal point after a result with an exponent starts a plain number.
    Keys(QStringLiteral("CA 1 EXP 2 0 = , 5"));
    EXPECT_EQ(Exponent(), QString());
    EXPECT_EQ(Calculator().GetValue(), 0.5L);
}

// ---- Simple memory ----

TEST_F(CalculatorTest, SimpleMemoryKeysAndTheIndicator) {
    EXPECT_FALSE(Calculator().LabelMem()->isVisibleTo(&Calculator()));
    Keys(QStringLiteral("4 M+ 1 M+ 2 M-"));
    EXPECT_EQ(Calculator().Memory(), 3);
    EXPECT_TRUE(Calculator().LabelMem()->isVisibleTo(&Calculator()));
    Keys(QStringLiteral("CA MR"));
    EXPECT_EQ(Calculator().GetValue(), 3);
    Keys(QStringLiteral("7 Min"));
    EXPECT_EQ(Calculator().Memory(), 7);
    Keys(QStringLiteral("MC"));
    EXPECT_EQ(Calculator().Memory(), 0);
    EXPECT_FALSE(Calculator().LabelMem()->isVisibleTo(&Calculator()));
    // The unknown name does nothing.
    Keys(QStringLiteral("2 bogus"));
    EXPECT_EQ(Calculator().GetValue(), 2);
    EXPECT_EQ(Calculator().InputMode(), imNumber);
}

// ---- Formulas ----

TEST_F(CalculatorTest, FormulasReadMemoryValuesAndTheAngleUnit) {
    Calculator().NewMem(QStringLiteral("mem"), 0, 21);
    Calculator().SetDEGMode(dmDEG);
    struct TCase {
        const char16_t* Formula;
        Extended Value;
    };
    const TCase cases[] = {
        {u"MEM*2+sin 90", 43},
        {u"mem * 2 + sin(90)", 43},
        {u"", 0},
        {u".5*2", 1},
        {u"+3-1", 2},
        {u"-2^2", 4},
        {u"2^3^2", 64},
        {u"10-4-3", 3},
        {u"1,5e1+1E-1", 15.1},
        {u"sqrt 16 + cub 2 + ten 2 + arcsin 1", 202},
        {u"2*3; anything", 6},
    };
    for (const TCase& c : cases) {
        int32_t errorPos = -1;
        const QString formula = QString::fromUtf16(c.Formula);
        EXPECT_NEAR(double(Calculator().CalcTerm(formula, errorPos)), double(c.Value), 1E-12)
            << formula.toStdString();
        EXPECT_EQ(errorPos, 0) << formula.toStdString();
    }
}

TEST_F(CalculatorTest, AFormulaThatCannotBeReadGivesItsErrorPosition) {
    Calculator().NewMem(QStringLiteral("mem"), 0, 2);
    struct TCase {
        const char16_t* Formula;
        int32_t ErrorPos;
    };
    const TCase cases[] = {
        {u"(2+3", 5}, {u"2*(mem+1", 9}, {u"2 3", 3},      {u"2*nothing", 3},
        {u"+2*x", 4}, {u"1/0", 4},      {u"2*", 3},       {u"(1E99*1E99)", 12},
        {u"sin", 4},  {u"3*#", 3},      {u"sqrt(-1)", 9},
    };
    for (const TCase& c : cases) {
        int32_t errorPos = 0;
        const QString formula = QString::fromUtf16(c.Formula);
        EXPECT_TRUE(MathUtil::IsNA(Calculator().CalcTerm(formula, errorPos)))
            << formula.toStdString();
        EXPECT_EQ(errorPos, c.ErrorPos) << formula.toStdString();
    }

    // In the window: "ERROR", and the cursor waits at the place.
    Calculator().show();
    Calculator().ShowMemoryPanel(true);
    Calculator().AddFormula(QString(), QStringLiteral("(2+3"));
    Calculator().ListViewFormula()->setCurrentItem(Calculator().ListViewFormula()->topLevelItem(0));
    Calculator().ButtonFormulaCalc()->click();
    EXPECT_EQ(Display(), QStringLiteral("ERROR"));
    EXPECT_EQ(Calculator().EditFormula()->text(), QStringLiteral("(2 + 3"));
    EXPECT_EQ(Calculator().EditFormula()->cursorPosition(), 6);
    Keys(QStringLiteral("CA"));
    Calculator().EditFormula()->setText(QStringLiteral("(2+3)*mem"));
    Calculator().ButtonFormulaCalc()->click();
    EXPECT_EQ(Calculator().GetValue(), 10);
    EXPECT_EQ(Calculator().FormulaText(0), QStringLiteral("(2+3)*mem"));
}

TEST_F(CalculatorTest, ReformattingSpacesTheOperatorsButNotTheSigns) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"2*3+-1", u"2 * 3 + -1"},
        {u" 2 *  3 ", u"2 * 3"},
        {u"-1-(-2)", u"-1 - (-2)"},
        {u"a^-b/c", u"a ^ -b / c"},
        {u"1E-5+2.5e+3", u"1E-5 + 2.5e+3"},
        {u"x1e-1", u"x1e - 1"},
        // Blanks that keep two names or numbers apart stay, one of them.
        {u"sin 90", u"sin 90"},
        {u"2 *  sin   30", u"2 * sin 30"},
    };
    for (const auto& [formula, expected] : cases)
        EXPECT_EQ(TFormCalculator::ReFormatFormula(QString::fromUtf16(formula)),
                  QString::fromUtf16(expected));
    // Reformatting keeps the value.
    int32_t errorPos = 0;
    EXPECT_NEAR(double(Calculator().CalcTerm(
                    TFormCalculator::ReFormatFormula(QStringLiteral("1E-5*2")), errorPos)),
                2E-5, 1E-20);
    EXPECT_EQ(errorPos, 0);
}

TEST_F(CalculatorTest, FormulaNamesAreNumberedAndEditingFollowsTheSelection) {
    TFormCalculator& calculator = Calculator();
    QTreeWidget* list = calculator.ListViewFormula();
    QLineEdit* edit = calculator.EditFormula();
    EXPECT_TRUE(edit->isReadOnly());
    calculator.ButtonFormulaNew()->click();
    calculator.ButtonFormulaNew()->click();
    EXPECT_EQ(calculator.FormulaName(0), QStringLiteral("Formula0"));
    EXPECT_EQ(calculator.FormulaName(1), QStringLiteral("Formula1"));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(calculator.AddFormula(QStringLiteral("formula1"), QStringLiteral("1")), 2);
    EXPECT_EQ(calculator.FormulaName(2), QStringLiteral("formula10"));
    EXPECT_EQ(calculator.NewFormulaName(QStringLiteral("Kv")), QStringLiteral("Kv"));

    // Every change of the edit goes into the selected formula; Enter reformats it.
    edit->setText(QStringLiteral("2*3+-1"));
    EXPECT_EQ(calculator.FormulaText(1), QStringLiteral("2*3+-1"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(calculator.FormulaText(1), QStringLiteral("2 * 3 + -1"));
    EXPECT_EQ(edit->text(), QStringLiteral("2 * 3 + -1"));
    // Selecting a formula shows it reformatted.
    list->setCurrentItem(list->topLevelItem(2));
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    // Renaming makes the name unique.
    list->topLevelItem(2)->setText(0, QStringLiteral("FORMULA0"));
    EXPECT_EQ(calculator.FormulaName(2), QStringLiteral("FORMULA00"));
    // Enter on an emptied edit deletes the formula; its neighbour is selected.
    edit->clear();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(calculator.FormulaCount(), 2);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
    calculator.ButtonFormulaDel()->click();
    calculator.ButtonFormulaDel()->click();
    EXPECT_EQ(calculator.FormulaCount(), 0);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), QString());
}

// ---- Memory values ----

TEST_F(CalculatorTest, MemoryNamesAreMadeValid) {
    TFormCalculator& calculator = Calculator();
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"", u"mem"},        {u"", u"mem0"},   {u"MEM", u"MEM1"},       {u"12 Druck-1", u"Druck1"},
        {u"_p<2>", u"_p<2>"}, {u"99", u"mem2"}, {u"Druck1", u"Druck10"},
    };
    for (const auto& [name, expected] : cases) {
        const int32_t index = calculator.NewMem(QString::fromUtf16(name), 0, 1);
        EXPECT_EQ(calculator.MemCaptionByIndex(index), QString::fromUtf16(expected));
    }
    EXPECT_TRUE(calculator.IsValidMemName(QStringLiteral("x")));
    EXPECT_FALSE(calculator.IsValidMemName(QStringLiteral("druck1")));
    EXPECT_FALSE(calculator.IsValidMemName(QStringLiteral("1x")));
    EXPECT_FALSE(calculator.IsValidMemName(QStringLiteral("a b")));
    // Look-ups of what does not exist.
    EXPECT_EQ(calculator.MemIndex(QStringLiteral("nothing")), -1);
    EXPECT_EQ(calculator.MemValueByCaption(QStringLiteral("nothing")), 0);
    EXPECT_EQ(calculator.MemCaptionByIndex(99), QString());
    EXPECT_EQ(calculator.MemValueByIndex(-1), 0);
    EXPECT_EQ(calculator.MemGroupIdByIndex(99), -1);
}

TEST_F(CalculatorTest, RenamingToAnInvalidNameIsRefused) {
    QStringList boxes;
    YRKComCtrls::SetMessageDlgHook([&boxes](YRKComCtrls::TMessageDlgContent& Content) {
        boxes << Content.Text;
        return TModalResult(mrOk);
    });
    TFormCalculator& calculator = Calculator();
    calculator.NewMem(QStringLiteral("a"), 0, 1);
    calculator.NewMem(QStringLiteral("b"), 0, 2);
    QTreeWidgetItem* item = calculator.ListViewMem()->topLevelItem(1);
    for (const char16_t* invalid : {u"A", u"2b", u"b c", u""}) {
        item->setText(0, QString::fromUtf16(invalid));
        EXPECT_EQ(item->text(0), QStringLiteral("b"));
        EXPECT_EQ(calculator.MemCaptionByIndex(1), QStringLiteral("b"));
    }
    EXPECT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes.value(0), QStringLiteral("Ungueltiger Variablenname"));
    item->setText(0, QStringLiteral("Druck"));
    EXPECT_EQ(calculator.MemCaptionByIndex(1), QStringLiteral("Druck"));
    EXPECT_FALSE(calculator.MemChangeCaption(QStringLiteral("druck"), QStringLiteral("a")));
    EXPECT_TRUE(calculator.MemChangeCaption(QStringLiteral("druck"), QStringLiteral("p1")));
    EXPECT_EQ(calculator.ListViewMem()->topLevelItem(1)->text(0), QStringLiteral("p1"));
    EXPECT_EQ(boxes.size(), 4);
}

TEST_F(CalculatorTest, TheMemoryListShowsTheShownGroups) {
    TFormCalculator& calculator = Calculator();
    QTreeWidget* list = calculator.ListViewMem();
    calculator.NewMem(QStringLiteral("own"), 0, 1.5);
    calculator.NewMem(QStringLiteral("p1"), 1, MathUtil::NA());
    calculator.NewMem(QStringLiteral("p2"), 2, 2);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    calculator.MemBeginUpdate();
    calculator.AddMemGroupId(1);
    calculator.AddMemGroupId(2);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    calculator.MemEndUpdate();
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("1.5"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("<n.a.>"));
    EXPECT_EQ(list->topLevelItem(2)->data(0, Qt::UserRole).toInt(), 2);
    calculator.DelMemGroupId(0);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(calculator.MemValueByCaption(QStringLiteral("OWN")), 1.5L);
    calculator.DelMemsOfGroup(1);
    EXPECT_EQ(calculator.MemCount(), 2);
    calculator.MemChangeGroupId(QStringLiteral("own"), 2);
    EXPECT_EQ(list->topLevelItemCount(), 2);

    calculator.SetMem(QStringLiteral("p2"), 10);
    calculator.MemAdd(QStringLiteral("p2"), 5);
    calculator.MemSub(QStringLiteral("P2"), 1);
    EXPECT_EQ(calculator.MemValueByCaption(QStringLiteral("p2")), 14);
    calculator.DelMem(calculator.MemIndex(QStringLiteral("p2")));
    EXPECT_EQ(calculator.MemCount(), 1);
}

TEST_F(CalculatorTest, MemoryKeysActOnTheSelectedValue) {
    TFormCalculator& calculator = Calculator();
    Keys(QStringLiteral("6 Neu"));
    Keys(QStringLiteral("7 Neu"));
    EXPECT_EQ(calculator.MemCaptionByIndex(0), QStringLiteral("mem"));
    EXPECT_EQ(calculator.MemCaptionByIndex(1), QStringLiteral("mem0"));
    EXPECT_EQ(calculator.MemValueByIndex(1), 7);
    calculator.ListViewMem()->setCurrentItem(calculator.ListViewMem()->topLevelItem(0));
    Keys(QStringLiteral("CA <"));
    EXPECT_EQ(calculator.GetValue(), 6);
    Keys(QStringLiteral("2 V+"));
    EXPECT_EQ(calculator.MemValueByIndex(0), 8);
    Keys(QStringLiteral("3 V-"));
    EXPECT_EQ(calculator.MemValueByIndex(0), 5);
    Keys(QStringLiteral("9 >"));
    EXPECT_EQ(calculator.MemValueByIndex(0), 9);
    EXPECT_EQ(calculator.ListViewMem()->topLevelItem(0)->text(1), QStringLiteral("9"));
    Keys(QStringLiteral("Loeschen"));
    EXPECT_EQ(calculator.MemCount(), 1);
    EXPECT_EQ(calculator.MemCaptionByIndex(0), QStringLiteral("mem0"));
    // Without a selection they do nothing.
    calculator.ListViewMem()->clearSelection();
    Keys(QStringLiteral("1 V+ Loeschen"));
    EXPECT_EQ(calculator.MemValueByIndex(0), 7);
    EXPECT_EQ(calculator.MemCount(), 1);
}

// ---- Unit converter ----

TEST_F(CalculatorTest, TheConverterListsTheUnitsAndConvertsThroughTheBasicValue) {
    TFormCalculator& calculator = Calculator();
    QTableWidget* grid = calculator.sgUnits();
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Wert"));
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Einheit"));
    for (int i = 0; i < calculator.ComboBoxQuantity()->count(); ++i)
        EXPECT_GT(TQuantityArray::GetCount(
                      static_cast<TQuantity>(calculator.ComboBoxQuantity()->itemData(i).toInt())),
                  1);
    EXPECT_EQ(calculator.ComboBoxQuantity()->findData(int(qNoUnit)), -1);

    const tPreferredStandard standard = FQConst::cPreferredStandard;
    FQConst::cPreferredStandard = psISO;
    calculator.SetQuantity(qTemperature);
    EXPECT_EQ(calculator.ComboBoxQuantity()->currentData().toInt(), int(qTemperature));
    ASSERT_EQ(grid->rowCount(), 4);
    const QStringList units{QStringLiteral("°C"), QStringLiteral("K"), QStringLiteral("°F"),
                            QStringLiteral("°R")};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(grid->item(row, 1)->text(), units.at(row));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("274.15"));
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("33.8"));

    // Editing a row converts every other one; what is no number is refused.
    grid->item(1, 0)->setText(QStringLiteral("0"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("-273.15"));
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("-459.67"));
    EXPECT_EQ(grid->item(3, 0)->text(), QStringLiteral("0"));
    grid->item(2, 0)->setText(QStringLiteral("warm"));
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("-459.67"));

    calculator.SetUnitValue(2, 212);
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("212"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("100"));
    calculator.SetUnitValue(39, 5);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("100"));

    // The preferred standard orders the units.
    FQConst::cPreferredStandard = psASME;
    calculator.SetQuantity(qTemperature);
    FQConst::cPreferredStandard = standard;
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("°F"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
}

// ---- Keyboard and window ----

TEST_F(CalculatorTest, TypedCharactersReachTheKeyPadOnItsPageOnly) {
    TFormCalculator& calculator = Calculator();
    QTest::keyClicks(&calculator, QStringLiteral("12+3*4="));
    EXPECT_EQ(calculator.GetValue(), 24);
    QTest::keyClicks(&calculator, QStringLiteral("2^10="));
    EXPECT_EQ(calculator.GetValue(), 1024);
    QTest::keyClicks(&calculator, QStringLiteral("1,5e2="));
    EXPECT_EQ(calculator.GetValue(), 150);
    calculator.SetDEGMode(dmDEG);
    QTest::keyClicks(&calculator, QStringLiteral("30s"));
    EXPECT_NEAR(double(calculator.GetValue()), 0.5, 1E-15);
    QTest::keyClicks(&calculator, QStringLiteral("1T"));
    EXPECT_NEAR(double(calculator.GetValue()), 45, 1E-13);
    QTest::keyClick(&calculator, Qt::Key_Backspace);
    QTest::keyClicks(&calculator, QStringLiteral("7/2="));
    EXPECT_EQ(calculator.GetValue(), 3.5);

    calculator.PageControl()->setCurrentIndex(1);
    QTest::keyClicks(&calculator, QStringLiteral("9"));
    EXPECT_EQ(calculator.GetValue(), 3.5);
    calculator.PageControl()->setCurrentIndex(0);

    // Typing into the formula edit stays there.
    calculator.show();
    calculator.ShowMemoryPanel(true);
    calculator.ButtonFormulaNew()->click();
    // A window an earlier test left behind may take the activation back
    // while events are processed: activate again until the edit has the focus.
    ASSERT_TRUE(TestWait::Until([&calculator] {
        if (!calculator.isActiveWindow()) calculator.activateWindow();
        calculator.EditFormula()->setFocus();
        return QApplication::focusWidget() == calculator.EditFormula();
    }));
    QTest::keyClicks(calculator.EditFormula(), QStringLiteral("2*3"));
    EXPECT_EQ(calculator.EditFormula()->text(), QStringLiteral("2*3"));
    EXPECT_EQ(calculator.GetValue(), 3.5);
    QTest::keyClick(calculator.EditFormula(), Qt::Key_Escape);
    EXPECT_TRUE(calculator.isVisible());
}

TEST_F(CalculatorTest, ShiftAloneTogglesTheSecondFunctions) {
    TFormCalculator& calculator = Calculator();
    auto press = [&calculator](int Key, Qt::KeyboardModifiers Modifiers, const QString& Text,
                               bool Repeat = false) {
        QKeyEvent event(QEvent::KeyPress, Key, Modifiers, Text, Repeat);
        QApplication::sendEvent(&calculator, &event);
    };
    press(Qt::Key_Shift, Qt::ShiftModifier, QString());
    EXPECT_EQ(calculator.ShiftMode(), TEShiftMode::smShift);
    EXPECT_TRUE(calculator.ButtonShift()->isChecked());
    EXPECT_EQ(calculator.KeyButton(kCube)->text(), QStringLiteral("crt"));
    press(Qt::Key_Shift, Qt::ShiftModifier, QString(), true);
    EXPECT_EQ(calculator.ShiftMode(), TEShiftMode::smShift) << "a held key repeats";
    // A shifted character toggles back: typing it leaves the keys as they were.
    press(Qt::Key_Shift, Qt::NoModifier, QString());
    EXPECT_EQ(calculator.ShiftMode(), TEShiftMode::smNormal);
    press(Qt::Key_S, Qt::ShiftModifier, QStringLiteral("S"));
    EXPECT_EQ(calculator.ShiftMode(), TEShiftMode::smShift);
    press(Qt::Key_Shift, Qt::ShiftModifier, QString());
    press(Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    press(Qt::Key_S, Qt::ShiftModifier, QStringLiteral("S"));
    EXPECT_EQ(calculator.ShiftMode(), TEShiftMode::smShift);
    EXPECT_NEAR(double(calculator.GetValue()), std::numbers::pi / 2, 1E-15);
}

TEST_F(CalculatorTest, EnterAndEscapeCloseOnlyWhenNothingIsPending) {
    TFormCalculator& calculator = Calculator();
    calculator.show();
    QTest::keyClicks(&calculator, QStringLiteral("2+3"));
    QTest::keyClick(&calculator, Qt::Key_Return);
    EXPECT_TRUE(calculator.isVisible());
    EXPECT_EQ(calculator.GetValue(), 5);
    // A replaced operator leaves its number pending: Enter calculates.
    QTest::keyClicks(&calculator, QStringLiteral("5+*3="));
    QTest::keyClick(&calculator, Qt::Key_Return);
    EXPECT_TRUE(calculator.isVisible());
    EXPECT_EQ(calculator.GetValue(), 15);
    EXPECT_EQ(calculator.PendingNumbers(), 1) << "until CA";
    QTest::keyClicks(&calculator, QStringLiteral("1/0="));
    QTest::keyClick(&calculator, Qt::Key_Enter);
    EXPECT_TRUE(calculator.isVisible()) << "an error is no result";
    QTest::keyClick(&calculator, Qt::Key_Escape);
    EXPECT_EQ(calculator.InputMode(), imError);
    QTest::keyClick(&calculator, Qt::Key_Escape);
    EXPECT_EQ(calculator.InputMode(), imNewNumber);
    EXPECT_TRUE(calculator.isVisible());
    QTest::keyClick(&calculator, Qt::Key_Escape);
    EXPECT_FALSE(calculator.isVisible());
    EXPECT_EQ(calculator.result(), int(QDialog::Rejected));

    TFormCalculator& second = Create();
    second.show();
    QTest::keyClicks(&second, QStringLiteral("12"));
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_EQ(second.GetValue(), 0);
    // A key in between starts the count again.
    QTest::keyClicks(&second, QStringLiteral("4"));
    QTest::keyClick(&second, Qt::Key_Escape);
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_TRUE(second.isVisible());
    QTest::keyClicks(&second, QStringLiteral("8"));
    QTest::keyClick(&second, Qt::Key_Return);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(second.result(), int(QDialog::Accepted));
    EXPECT_EQ(second.GetValue(), 8);
}

TEST_F(CalculatorTest, ApplyEvaluatesAndClosesWithOk) {
    TFormCalculator& calculator = Calculator();
    EXPECT_FALSE(calculator.GetWantApplyButton());
    calculator.SetWantApplyButton(true);
    EXPECT_TRUE(calculator.GetWantApplyButton());
    calculator.show();
    QTest::keyClicks(&calculator, QStringLiteral("(2+3*4"));
    calculator.ButtonApply()->click();
    EXPECT_FALSE(calculator.isVisible());
    EXPECT_EQ(calculator.result(), int(QDialog::Accepted));
    EXPECT_EQ(calculator.GetValue(), 14);
    EXPECT_EQ(calculator.ChainLevel(), 0);

    TFormCalculator& failing = Create();
    failing.SetWantApplyButton(true);
    failing.show();
    QTest::keyClicks(&failing, QStringLiteral("1/0"));
    failing.ButtonApply()->click();
    EXPECT_TRUE(failing.isVisible());
    EXPECT_EQ(failing.InputMode(), imError);
    failing.ButtonClose()->click();
    EXPECT_EQ(failing.result(), int(QDialog::Rejected));
}

TEST_F(CalculatorTest, TheClipboardTakesAndGivesNumbers) {
    TFormCalculator& calculator = Calculator();
    QClipboard* clipboard = QGuiApplication::clipboard();
    QTest::keyClicks(&calculator, QStringLiteral("1/8="));
    QTest::keyClick(&calculator, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("0.125"));
    clipboard->clear();
    QTest::keyClick(&calculator, Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("0.125"));
    QTest::keyClick(&calculator, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(calculator.GetValue(), 0);

    for (const char16_t* text : {u"1,234.5", u" 42 "}) {
        clipboard->setText(QString::fromUtf16(text));
        QTest::keyClick(&calculator, Qt::Key_V, Qt::ControlModifier);
    }
    EXPECT_EQ(calculator.GetValue(), 42);
    EXPECT_EQ(calculator.InputMode(), imNewNumber);
    QTest::keyClicks(&calculator, QStringLiteral("1"));
    EXPECT_EQ(calculator.GetValue(), 1) << "the pasted number ends entry";
    clipboard->setText(QStringLiteral("zwei"));
    QTest::keyClick(&calculator, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(calculator.GetValue(), 1);
    clipboard->setText(QStringLiteral("7"));
    QTest::keyClicks(&calculator, QStringLiteral("1/0="));
    calculator.ClipPaste();
    EXPECT_EQ(calculator.InputMode(), imError);
}

TEST_F(CalculatorTest, TheFocusedListsTakeDeleteAndTheIndicatorRecalls) {
    TFormCalculator& calculator = Calculator();
    calculator.show();
    calculator.activateWindow();
    ASSERT_TRUE(TestWait::Active(&calculator));
    calculator.ShowMemoryPanel(true);
    calculator.NewMem(QStringLiteral("a"), 0, 1);
    calculator.NewMem(QStringLiteral("b"), 0, 2);
    calculator.ListViewMem()->setFocus();
    calculator.ListViewMem()->setCurrentItem(calculator.ListViewMem()->topLevelItem(0));
    QTest::keyClick(calculator.ListViewMem(), Qt::Key_Delete);
    EXPECT_EQ(calculator.MemCount(), 1);
    EXPECT_EQ(calculator.MemCaptionByIndex(0), QStringLiteral("b"));
    calculator.AddFormula(QStringLiteral("f"), QStringLiteral("1"));
    calculator.ListViewFormula()->setFocus();
    calculator.ListViewFormula()->setCurrentItem(calculator.ListViewFormula()->topLevelItem(0));
    QTest::keyClick(calculator.ListViewFormula(), Qt::Key_Delete);
    EXPECT_EQ(calculator.FormulaCount(), 0);

    Keys(QStringLiteral("5 Min CA"));
    QTest::mouseClick(calculator.LabelMem(), Qt::LeftButton);
    EXPECT_EQ(calculator.GetValue(), 5);
    QTest::mouseClick(calculator.LabelDEG(), Qt::LeftButton);
    EXPECT_EQ(calculator.DEGMode(), dmGRAD);
}

// ---- Panel and stored values ----

TEST_F(CalculatorTest, ThePanelButtonShowsAndHidesTheMemoryAndFormulas) {
    TFormCalculator& calculator = Calculator();
    calculator.show();
    const int narrow = calculator.width();
    EXPECT_FALSE(calculator.MemoryPanelShown());
    EXPECT_EQ(calculator.ButtonPanel()->text(), QStringLiteral(">>"));
    calculator.ButtonPanel()->click();
    EXPECT_TRUE(calculator.MemoryPanelShown());
    EXPECT_EQ(calculator.ButtonPanel()->text(), QStringLiteral("<<"));
    EXPECT_GE(calculator.width(), narrow + calculator.PanelMemory()->minimumWidth());
    calculator.ButtonPanel()->click();
    EXPECT_FALSE(calculator.MemoryPanelShown());
    EXPECT_EQ(calculator.width(), narrow);
}

TEST_F(CalculatorTest, ClosingStoresMemoryAndFormulasWithPointDecimals) {
    Rtl::FormatSettings() = Separators(u',', u'.');
    TFormCalculator& calculator = Calculator();
    StoredKey();
    WriteStored(QStringLiteral("Mem5"), QStringLiteral("stale|1"));
    WriteStored(QStringLiteral("Formula3"), QStringLiteral("stale|1"));
    calculator.NewMem(QStringLiteral("a"), 0, 1.5);
    calculator.NewMem(QStringLiteral("page"), 1, 3);
    calculator.NewMem(QStringLiteral("b"), 0, MathUtil::NA());
    calculator.AddFormula(QStringLiteral("f"), QStringLiteral("a*2,5"));
    Keys(QStringLiteral("2 , 2 5 Min"));
    calculator.ShowMemoryPanel(true);
    CloseWindow();

    EXPECT_EQ(ReadStored(QStringLiteral("Memory and Formulas")), QStringLiteral("1"));
    EXPECT_EQ(ReadStored(QStringLiteral("M")), QStringLiteral("2.25"));
    EXPECT_EQ(ReadStored(QStringLiteral("Mem0")), QStringLiteral("a|1.5"));
    EXPECT_EQ(ReadStored(QStringLiteral("Mem1")).section(u'|', 0, 0), QStringLiteral("b"));
    EXPECT_EQ(ReadStored(QStringLiteral("Mem2")), QStringLiteral("<missing>"));
    EXPECT_EQ(ReadStored(QStringLiteral("Mem5")), QStringLiteral("<missing>"));
    EXPECT_EQ(ReadStored(QStringLiteral("Formula0")), QStringLiteral("f|a*2,5"));
    EXPECT_EQ(ReadStored(QStringLiteral("Formula1")), QStringLiteral("<missing>"));
    EXPECT_EQ(ReadStored(QStringLiteral("Formula3")), QStringLiteral("<missing>"));

    // Another locale reads them back.
    Rtl::FormatSettings() = Separators(u'.', u',');
    TFormCalculator& again = Create();
    EXPECT_TRUE(again.MemoryPanelShown());
    EXPECT_EQ(again.Memory(), 2.25L);
    ASSERT_EQ(again.MemCount(), 2);
    EXPECT_EQ(again.MemCaptionByIndex(0), QStringLiteral("a"));
    EXPECT_EQ(again.MemValueByIndex(0), 1.5L);
    EXPECT_TRUE(MathUtil::IsNA(again.MemValueByIndex(1)));
    EXPECT_EQ(again.FormulaText(0), QStringLiteral("a*2,5"));
}

TEST_F(CalculatorTest, LoadingStopsAtTheFirstMissingOrEmptyEntry) {
    StoredKey();
    WriteStored(QStringLiteral("Mem0"), QStringLiteral("x|2"));
    WriteStored(QStringLiteral("Mem1"), QStringLiteral("1 bad name|3,5"));
    WriteStored(QStringLiteral("Mem2"), QString());
    WriteStored(QStringLiteral("Mem3"), QStringLiteral("late|4"));
    WriteStored(QStringLiteral("Formula0"), QStringLiteral("double|x*2"));
    WriteStored(QStringLiteral("Formula2"), QStringLiteral("late|1"));
    TFormCalculator& calculator = Create();
    EXPECT_EQ(calculator.Memory(), 0);
    EXPECT_FALSE(calculator.MemoryPanelShown());
    ASSERT_EQ(calculator.MemCount(), 2);
    EXPECT_EQ(calculator.MemCaptionByIndex(1), QStringLiteral("badname"));
    EXPECT_EQ(calculator.MemValueByIndex(1), 3.5L);
    ASSERT_EQ(calculator.FormulaCount(), 1);
    calculator.CalcFormula(calculator.FormulaText(0));
    EXPECT_EQ(calculator.GetValue(), 4);
}

TEST_F(CalculatorTest, PictureWithTheMemoryPanel) {
    TFormCalculator& calculator = Calculator();
    calculator.NewMem(QStringLiteral("Druck"), 0, 12.5);
    calculator.NewMem(QStringLiteral("Temperatur"), 0, -40);
    calculator.AddFormula(QStringLiteral("Leistung"), QStringLiteral("Druck * 2 + sin 90"));
    calculator.ShowMemoryPanel(true);
    calculator.show();
    Keys(QStringLiteral("1 2 3 4 5 6 7 . 8 9 ±"));
    const QString file = QDir(XvfbDisplay::ArtefactFolder())
                             .absoluteFilePath(QStringLiteral("calculator-offscreen.png"));
    EXPECT_TRUE(calculator.grab().save(file)) << file.toStdString();
}

} // namespace
