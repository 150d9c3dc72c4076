/*
 * Runs a pocket calculator dialog with key pad, named memory values, formulas and a unit
 * converter. Clicks and keystrokes reach Command as key names; it lets Execute change the current
 * operand or the stacks Number and FOperator, which Calculate reduces by priority, and then shows
 * the result. Formulas are read by a recursive-descent reader that takes memory values and the
 * angle mode from the dialog. MemList holds the memory values and its tree is a view of it, while
 * the formulas live in their tree alone. The settings are read at creation and written when the
 * dialog is done.
 */
#include "core/document/FCalculator.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/qor/MiscFunc.h"
#include "base/rtl/Classes.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"
#include "base/rtl/Translate.h"
#include "base/settings/RegistryStore.h"
#include "base/text/StrFuncConvert.h"
#include "core/document/UParser.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

QString Tr(const char16_t* Text) {
    return Rtl::Translate(QString::fromUtf16(Text));
}

// clang-format off
constexpr std::array<const char16_t*, kNone + 1> CKeyNames{
    u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9",
    u"±", u",", u"EXP", u"Pi",
    u"C", u"CA", u"Del",
    u"M+", u"M-", u"MC", u"MR", u"Min",
    u"=", u"+", u"-", u"*", u"/", u"x^y", u"root",
    u"(", u")",
    u"sin", u"cos", u"tan", u"asn", u"acs", u"atn",
    u"snh", u"csh", u"tnh", u"ash", u"ach", u"ath",
    u"log", u"10^", u"ln", u"exp",
    u"1/x", u"x²", u"x³", u"√", u"crt",
    u"abs", u"sgn", u"int", u"round",
    u"Neu", u"Loeschen", u"<", u">", u"V+", u"V-",
    u""
};
// clang-format on

// The function keys kSin ... kRound follow the parser's functions fkSin ... fkRound.
static_assert(kRound - kSin == fkRound - fkSin);

// Relies on the enum order from kAdd to kRoot. The keys in this range take two operands: after
// them Command moves on to a new number and operator slot, which it does not do for the
// parentheses.
bool IsOperatorKey(TEKey Key) {
    return Key >= kAdd && Key <= kRoot;
}
// The values up to kExponent are the digits, the sign, the point and EXP. After these keys and
// Del, Command reads the operand back from the display text instead of formatting it, because
// formatting would turn a half-typed "1,0" into "1".
bool IsNumberEntryKey(TEKey Key) {
    return Key <= kExponent || Key == kDel;
}
// Keys that replace the operand at once. Command ends number entry after them, so the next digit
// starts a new number instead of being appended to the result.
bool IsFunctionKey(TEKey Key) {
    return Key == kPi || Key == kClear || (Key >= kSin && Key <= kRound);
}
bool IsMemoryKey(TEKey Key) {
    return Key == kMAdd || Key == kMSub || Key == kMR || Key == kMin ||
           (Key >= kMemNew && Key <= kMemSub);
}

// The functions of the formulas by lower-case name.
struct TFormulaFunction {
    const char16_t* Name;
    TEFnKind Kind;
};
// Names are compared whole and without regard to case, so the order is free. They may contain only
// characters that IsMemNameChar accepts, because Factor collects a name with that test before it
// looks here.
constexpr TFormulaFunction CFormulaFunctions[] = {
    {u"sin", fkSin},       {u"cos", fkCos},       {u"tan", fkTan},       {u"arcsin", fkArcSin},
    {u"arccos", fkArcCos}, {u"arctan", fkArcTan}, {u"sinh", fkSinh},     {u"cosh", fkCosh},
    {u"tanh", fkTanh},     {u"arsinh", fkArSinh}, {u"arcosh", fkArCosh}, {u"artanh", fkArTanh},
    {u"log", fkLog},       {u"ten", fkTen},       {u"ln", fkLn},         {u"exp", fkExp},
    {u"rcp", fkRcp},       {u"sqr", fkSqr},       {u"cub", fkCube},      {u"sqrt", fkSqrt},
    {u"crt", fkCubeRoot},  {u"abs", fkAbs},       {u"sgn", fkSgn},       {u"int", fkInt},
    {u"round", fkRound}};

// A built-in function of X, the angles of the trigonometric ones in Mode.
Extended AngleFunction(TEFnKind Kind, Extended X, TEDEGMode Mode) {
    // Half a turn is pi radians, 180 degrees or 200 gon. Arguments of the direct functions are
    // multiplied by the factor and results of the inverse ones divided by it: in DEG, sin of 30
    // takes 30 * pi / 180 = pi / 6 and gives 0.5, and arcsin of 0.5 leads from pi / 6 back to 30.
    // The hyperbolic functions reach the default branch unscaled.
    constexpr Extended pi = std::numbers::pi_v<Extended>;
    const Extended toRadians = Mode == dmDEG ? pi / 180 : Mode == dmGRAD ? pi / 200 : 1;
    switch (Kind) {
    case fkSin:
    case fkCos:
    case fkTan:
        return UParser::OneArgument(Kind, X * toRadians);
    case fkArcSin:
    case fkArcCos:
    case fkArcTan:
        return UParser::OneArgument(Kind, X) / toRadians;
    default:
        return UParser::OneArgument(Kind, X);
    }
}

// NaN needs its own test because a comparison with it is false; the infinities are caught by the
// limit.
bool OutOfRange(Extended X) {
    return std::isnan(X) || std::fabs(X) > TFormCalculator::cMaxValue;
}

// A number as a user writes it: "." or "," as decimal separator, the other
// as thousands separator; false when the text is none.
bool ReadNumber(const QString& Text, Extended& Value) {
    // NaN is handed in as the fallback, so a text that is no number can be told from one that
    // reads as 0.
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    Value = MiscFunc::InputToFloat(Text.trimmed(), nan);
    return !std::isnan(Value);
}

// Numbers in the settings carry a point, whatever the locale.
QString FloatToStored(Extended Value) {
    // With a decimal comma, 1,5 is stored as "1.5". StoredToFloat turns the point into the
    // separator in force when it reads, so the settings survive a change of locale.
    return Rtl::FloatToStr(Value).replace(Rtl::FormatSettings().DecimalSeparator, u'.');
}

Extended StoredToFloat(const QString& Text) {
    const QChar decimal = Rtl::FormatSettings().DecimalSeparator;
    const QString text =
        Text.contains(u'.') ? QString(Text).replace(u'.', decimal) : StrFunc::MakeValidFloat(Text);
    Extended value = 0;
    return Rtl::TryStrToFloat(text, value) ? value : 0;
}

// Separates "name|rest" at the first "|".
std::pair<QString, QString> SplitEntry(const QString& Entry) {
    // The first bar divides: "a|b|c" gives "a" and "b|c". Without a bar the whole text is the name
    // and the rest is empty.
    const qsizetype bar = Entry.indexOf(u'|');
    if (bar < 0) return {Entry, QString()};
    return {Entry.left(bar), Entry.mid(bar + 1)};
}

const QString& SectionName() {
    static const QString name = QStringLiteral("Calculator");
    return name;
}
const QString& PanelValueName() {
    static const QString name = QStringLiteral("Memory and Formulas");
    return name;
}

// Deletes the values Prefix + n with n >= From, whatever gaps lie between.
void DeleteNumberedValues(TRegistry& Registry, const QString& Prefix, int32_t From) {
    // The names are collected before anything is deleted, so deleting does not disturb the loop.
    // The pattern demands digits up to the end of the name: with the prefix "Mem" and From 2 it
    // takes "Mem2" and "Mem7" but leaves "Mem1" and "Memory and Formulas" alone.
    TStringList names;
    Registry.GetValueNames(names);
    const QRegularExpression pattern(
        QStringLiteral("^%1(\\d+)$").arg(QRegularExpression::escape(Prefix)),
        QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < names.Count(); ++i) {
        const QRegularExpressionMatch match = pattern.match(names.Strings(i));
        if (match.hasMatch() && match.captured(1).toLongLong() >= From)
            Registry.DeleteValue(names.Strings(i));
    }
}

// Reads one formula: expression := term {("+" | "-") term}; term := power
// {("*" | "/") power}; power := signed {"^" signed}; signed := ["-"] factor;
// factor := number | "(" expression ")" | function factor | memory name.
class TTermReader {
public:
    // Keeps a reference to the calculator, which must outlive the reader, and its own copy of the
    // text. The position is not rewound, so one reader serves one call of Read.
    TTermReader(const TFormCalculator& Calculator, const QString& Text)
        : fCalculator(Calculator), fText(Text) {}

    // The value; ErrorPos (from 1) is 0, or where reading failed.
    Extended Read(int32_t& ErrorPos) {
        ErrorPos = 0;
        // Two kinds of failure end here: TFailed from Fail, which has already noted its position,
        // and an Exception from the arithmetic, for which the place reached so far is taken. In
        // both cases the result is the undefined value, and ErrorPos tells the caller.
        try {
            const Extended value = Expression();
            SkipBlanks();
            // Text left over after a complete expression is an error, as in "2 3". A semicolon
            // ends the formula, and what stands behind it is not read.
            if (fPos < fText.size() && fText.at(fPos) != u';') Fail();
            return value;
        } catch (const TFailed&) {
        } catch (const Exception&) {
            fErrorPos = static_cast<int32_t>(fPos) + 1;
        }
        ErrorPos = fErrorPos;
        return MathUtil::NA();
    }

private:
    struct TFailed {};

    [[noreturn]] void Fail() {
        // fPos counts from 0 and the reported position from 1, which leaves 0 free to mean no
        // error.
        fErrorPos = static_cast<int32_t>(fPos) + 1;
        throw TFailed();
    }
    void SkipBlanks() {
        while (fPos < fText.size() && fText.at(fPos).isSpace())
            ++fPos;
    }
    QChar Next() {
        // At the end of the text the result is a null character. It matches no operator, digit or
        // name, so the loops stop and Factor fails without tests of their own for the end.
        SkipBlanks();
        return fPos < fText.size() ? fText.at(fPos) : QChar();
    }
    static bool IsDigit(QChar C) { return C >= u'0' && C <= u'9'; }
    void SkipDigits() {
        while (fPos < fText.size() && IsDigit(fText.at(fPos)))
            ++fPos;
    }

    Extended Expression() {
        // Looping over the right operands makes the operators left-associative: "8-3-2" is (8-3)-2
        // = 3. Term takes up products before a sum is formed, so "2+3*4" adds 12 to 2.
        Extended value = Term();
        for (QChar c = Next(); c == u'+' || c == u'-'; c = Next()) {
            ++fPos;
            const Extended right = Term();
            value = UParser::Checked(c == u'+' ? value + right : value - right);
        }
        return value;
    }
    Extended Term() {
        Extended value = Power();
        for (QChar c = Next(); c == u'*' || c == u'/'; c = Next()) {
            ++fPos;
            const Extended right = Power();
            value = UParser::Checked(c == u'*' ? value * right : MathUtil::Quot(value, right));
        }
        return value;
    }
    Extended Power() {
        // Powers group from the left as well: "2^3^2" is (2^3)^2 = 64. Both sides are read by
        // Signed, so a minus sign binds tighter than the power: "-2^2" is (-2)^2 = 4, and "2^-1"
        // needs no parentheses.
        Extended value = Signed();
        while (Next() == u'^') {
            ++fPos;
            value = UParser::Power(value, Signed());
        }
        return value;
    }
    Extended Signed() {
        // One minus is taken. A second one, or a plus, reaches Factor and fails there.
        if (Next() == u'-') {
            ++fPos;
            return -Factor();
        }
        return Factor();
    }
    Extended Factor() {
        // The first character decides: a digit starts a number, a parenthesis a whole expression,
        // and a letter, underscore or angle bracket a name. Anything else fails at its own
        // position, among it a decimal point without a digit before it.
        const QChar c = Next();
        Extended value = 0;
        if (IsDigit(c)) {
            value = Number();
        } else if (c == u'(') {
            ++fPos;
            value = Expression();
            if (Next() != u')') Fail();
            ++fPos;
        } else if (TFormCalculator::IsMemNameChar(c, true)) {
            const qsizetype start = fPos;
            while (fPos < fText.size() && TFormCalculator::IsMemNameChar(fText.at(fPos), false))
                ++fPos;
            // A function applies to just the factor behind it: "sin 30^2" squares the sine of 30.
            // "sin -30" fails because a factor has no sign, while "sin(-30)" can be read.
            const QString name = fText.mid(start, fPos - start);
            // A function name is a function, even where a memory value has that name.
            for (const TFormulaFunction& function : CFormulaFunctions)
                if (name.compare(QStringView(function.Name), Qt::CaseInsensitive) == 0)
                    return Checked(AngleFunction(function.Kind, Factor(), fCalculator.DEGMode()));
            // Finds the values of all groups, also those the list does not show. For an unknown
            // name the position goes back to its first character, so that the error points at the
            // name and not behind it.
            const int32_t index = fCalculator.MemIndex(name);
            if (index < 0) {
                fPos = start;
                Fail();
            }
            value = fCalculator.MemValueByIndex(index);
        } else {
            Fail();
        }
        return Checked(value);
    }
    // A factor's value, which may not exceed the display's range.
    Extended Checked(Extended Value) {
        if (OutOfRange(Value)) Fail();
        return Value;
    }
    // digits ["," | "." digits] ["E" | "e" (sign | digit) digits]
    Extended Number() {
        const qsizetype start = fPos;
        SkipDigits();
        // Either character may separate the decimals, but thousands separators are no part of a
        // number: "1.234,5" ends after "1.234", and the rest makes the formula fail.
        if (fPos < fText.size() && (fText.at(fPos) == u'.' || fText.at(fPos) == u',')) {
            ++fPos;
            SkipDigits();
        }
        // The E belongs to the number if a sign or a digit follows; both characters are then
        // skipped together. Otherwise it stays unread, as in "2E", where Read finds it left over
        // and fails.
        if (fPos + 1 < fText.size() && (fText.at(fPos) == u'E' || fText.at(fPos) == u'e')) {
            const QChar sign = fText.at(fPos + 1);
            if (sign == u'+' || sign == u'-' || IsDigit(sign)) {
                fPos += 2;
                SkipDigits();
            }
        }
        // The comma becomes the point that the invariant settings expect, whatever the locale:
        // "1,5E-3" is converted as "1.5E-3".
        const QString text = fText.mid(start, fPos - start).replace(u',', u'.');
        Extended value = 0;
        if (!Rtl::TryStrToFloat(text, value, TFormatSettings::Invariant())) {
            // Back to the start, so that the error position names the number that could not be
            // converted.
            fPos = start;
            Fail();
        }
        return value;
    }

    const TFormCalculator& fCalculator;
    QString fText;
    qsizetype fPos = 0;
    int32_t fErrorPos = 0;
};

} // namespace

// ---- Creation ----

TFormCalculator::TFormCalculator(QWidget* AOwner) : TFormCalculator(AOwner, true) {}

// An owner that is a window becomes the parent; otherwise the general dialog owner is taken. The
// controls have to exist before the refresh calls in the body, which write to them.
TFormCalculator::TFormCalculator(QWidget* AOwner, bool Load)
    : TFormMinMax(AOwner && AOwner->isWindow() ? AOwner : YRKComCtrls::DialogOwner()),
      fUnitList(std::make_unique<TStringList>(true)) {
    // The dialog is deleted once it is closed or done, so a pointer to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Tr(u"Taschenrechner"));
    // The names are copied because RefreshPointKey replaces the one of the point key while the
    // program runs.
    for (int k = 0; k <= kNone; ++k)
        FKeyNames[static_cast<std::size_t>(k)] = QString::fromUtf16(CKeyNames[k]);
    // Group 0 holds the values the user creates by key and those kept in the settings.
    // RebuildMemList shows a value only if its group is in this list.
    MemGroupList.append(0);
    BuildWindow();
    RefreshPointKey();
    RefreshKeyCaptions();
    SetKeyPreview(true);
    RefreshDisplay();
    // The quantities first: their names decide the width the panel adds to.
    FillQuantities();
    SetQuantity(FQuantity);
    if (Load) LoadEnviroment();
}

TFormCalculator::~TFormCalculator() {
    // The controls outlive this class's members: an open cell editor that
    // commits while the window goes must not reach them.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

void TFormCalculator::BuildWindow() {
    FPageControl = new QTabWidget(this);
    FPageControl->setObjectName(QStringLiteral("PageControl"));
    FPageCalculator = new QWidget(FPageControl);
    FPanelMain = FPageCalculator;
    FPanelMain->setObjectName(QStringLiteral("PanelMain"));
    // The key pad comes before the memory panel: BuildMemoryPanel creates its keys through AddKey,
    // which first gives them FPanelKeys as their parent.
    BuildKeyPad();
    FPageControl->addTab(FPageCalculator, Tr(u"Taschenrechner"));
    BuildConverter();
    BuildMemoryPanel();

    FButtonPanel = new QPushButton(QStringLiteral(">>"), this);
    FButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    FButtonPanel->setToolTip(Tr(u"Speicher und Formeln"));
    FButtonApply = new QPushButton(Tr(u"Uebernehmen"), this);
    FButtonApply->setObjectName(QStringLiteral("ButtonApply"));
    FButtonClose = new QPushButton(Tr(u"Schliessen"), this);
    FButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    // As auto-default buttons of a dialog they could be triggered by Enter, which HandleKey uses
    // for the calculation.
    for (QPushButton* button : {FButtonPanel, FButtonApply, FButtonClose})
        button->setAutoDefault(false);
    FButtonApply->hide();
    connect(FButtonPanel, &QPushButton::clicked, this,
            [this] { ShowMemoryPanel(!MemoryPanelShown()); });
    // A pending calculation is finished before the result is handed on: with 2 + 3 entered, the
    // value is 5 when the dialog is accepted. An error keeps the dialog open, whether it was there
    // before or came from this calculation.
    connect(FButtonApply, &QPushButton::clicked, this, [this] {
        if (FInputMode == imError) return;
        Command(KeyName(kEqual));
        // An error is no result to hand on.
        if (FInputMode != imError) accept();
    });
    connect(FButtonClose, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FButtonPanel);
    buttons->addStretch();
    buttons->addWidget(FButtonApply);
    buttons->addWidget(FButtonClose);
    auto* panes = new QHBoxLayout;
    panes->addWidget(FPageControl);
    panes->addWidget(FPanelMemory, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);
    FPanelMemory->hide();
    setTabOrder(FPageControl, FListViewMem);
    setTabOrder(FListViewMem, FListViewFormula);
    setTabOrder(FListViewFormula, FEditFormula);
    setTabOrder(FEditFormula, FButtonFormulaNew);
    setTabOrder(FButtonFormulaNew, FButtonFormulaDel);
    setTabOrder(FButtonFormulaDel, FButtonFormulaCalc);
    setTabOrder(FButtonFormulaCalc, FButtonPanel);
    setTabOrder(FButtonPanel, FButtonApply);
    setTabOrder(FButtonApply, FButtonClose);
}

QPushButton* TFormCalculator::AddKey(QGridLayout* Grid, int Row, int Column, TEKey Normal,
                                     TEKey Shifted, TEKey Hyp, TEKey HypShifted) {
    auto* button = new QPushButton(FPanelKeys);
    // A click must not take the focus, because TakesKeys and HandleKey look at the focused widget
    // to decide who gets a keystroke.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setMinimumSize(Scale(44), Scale(28));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // "hyp" changes only the keys that name a hyperbolic function.
    if (Shifted == kNone) Shifted = Normal;
    // Variants that are not given fall back to the simpler ones. The button for sin names four
    // keys; the one for x³ names two, so hyp leaves it at x³ and hyp together with 2nd gives crt.
    FKeys.push_back({button, Normal, Shifted, Hyp == kNone ? Normal : Hyp,
                     HypShifted == kNone ? Shifted : HypShifted});
    // The lambda keeps the position and not a pointer to the entry, since FKeys may move its
    // elements when it grows. Which of the button's keys is meant is decided at the click, from
    // the modes in force then.
    const std::size_t index = FKeys.size() - 1;
    connect(button, &QPushButton::clicked, this,
            [this, index] { Command(KeyName(KeyOf(FKeys[index]))); });
    // Without a grid the caller puts the button into a layout itself, as BuildMemoryPanel does.
    if (Grid) Grid->addWidget(button, Row, Column);
    return button;
}

void TFormCalculator::BuildKeyPad() {
    // Mantissa and exponent share one sunken white field.
    auto* field = new QFrame(FPanelMain);
    field->setObjectName(QStringLiteral("PanelDisplay"));
    field->setFrameShape(QFrame::StyledPanel);
    field->setFrameShadow(QFrame::Sunken);
    field->setAutoFillBackground(true);
    QPalette white = field->palette();
    white.setColor(QPalette::Window, Qt::white);
    field->setPalette(white);
    FLabelDisplay = new QLabel(field);
    FLabelDisplay->setObjectName(QStringLiteral("LabelDisplay"));
    FLabelDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = FLabelDisplay->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    FLabelDisplay->setFont(big);
    // Room for 13 characters with their sign and thousands separators.
    FLabelDisplay->setMinimumWidth(QFontMetrics(big).horizontalAdvance(u'8') * 17);
    FLabelExponent = new QLabel(field);
    FLabelExponent->setObjectName(QStringLiteral("LabelExponent"));
    FLabelExponent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FLabelExponent->setMinimumWidth(
        FLabelExponent->fontMetrics().horizontalAdvance(QStringLiteral("-000")));
    auto* display = new QHBoxLayout(field);
    display->setContentsMargins(Scale(4), Scale(2), Scale(4), Scale(2));
    display->setSpacing(Scale(2));
    display->addWidget(FLabelDisplay, 1);
    display->addWidget(FLabelExponent);

    // A label has no click signal, so eventFilter acts on the release of the left mouse button
    // over it. The widest caption sets the minimum width, which keeps the row steady when the text
    // changes.
    auto clickable = [this](QLabel* label, const QString& name, const QString& widest) {
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        label->setFrameShape(QFrame::StyledPanel);
        label->setCursor(Qt::PointingHandCursor);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + Scale(10));
    };
    FButtonDEG = new QPushButton(Tr(u"DRG"), FPanelMain);
    FButtonDEG->setObjectName(QStringLiteral("ButtonDEG"));
    FLabelDEG = new QLabel(FPanelMain);
    clickable(FLabelDEG, QStringLiteral("LabelDEG"), QStringLiteral("GRAD"));
    FButtonNumberFormat = new QPushButton(Tr(u"Format"), FPanelMain);
    FButtonNumberFormat->setObjectName(QStringLiteral("ButtonNumberFormat"));
    FLabelNumberFormat = new QLabel(FPanelMain);
    clickable(FLabelNumberFormat, QStringLiteral("LabelNumberFormat"), QStringLiteral("NORM"));
    FSpinEditPrecesion = new QSpinBox(FPanelMain);
    FSpinEditPrecesion->setObjectName(QStringLiteral("SpinEditPrecesion"));
    FSpinEditPrecesion->setRange(0, 10);
    FSpinEditPrecesion->setValue(4);
    FSpinEditPrecesion->setToolTip(Tr(u"Stellen fuer FIX und SCI"));
    // Its digits come from the arrows: typed keys belong to the key pad.
    FSpinEditPrecesion->setFocusPolicy(Qt::NoFocus);
    FLabelChainLevel = new QLabel(FPanelMain);
    clickable(FLabelChainLevel, QStringLiteral("LabelChainLevel"), QStringLiteral("(000)"));
    // The level is shown but cannot be clicked: eventFilter has no action for this label, so the
    // hand cursor set by the helper is taken back.
    FLabelChainLevel->setCursor(Qt::ArrowCursor);
    FLabelMem = new QLabel(QStringLiteral("M"), FPanelMain);
    clickable(FLabelMem, QStringLiteral("LabelMem"), QStringLiteral("MM"));
    for (QPushButton* button : {FButtonDEG, FButtonNumberFormat}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    connect(FButtonDEG, &QPushButton::clicked, this,
            [this] { SetDEGMode(static_cast<TEDEGMode>((FDEGMode + 1) % 3)); });
    connect(FButtonNumberFormat, &QPushButton::clicked, this,
            [this] { SetNumberFormat(static_cast<TENumberFormat>((FNumberFormat + 1) % 3)); });
    // During number entry the display is left alone, because a refresh would replace the typed
    // text by the formatted value. The new count of digits then applies from the next refresh on.
    connect(FSpinEditPrecesion, &QSpinBox::valueChanged, this, [this] {
        if (FInputMode != imNumber && FInputMode != imExponent) RefreshDisplay();
    });
    auto* status = new QHBoxLayout;
    status->addWidget(FButtonDEG);
    status->addWidget(FLabelDEG);
    status->addWidget(FButtonNumberFormat);
    status->addWidget(FLabelNumberFormat);
    status->addWidget(FSpinEditPrecesion);
    status->addStretch();
    status->addWidget(FLabelChainLevel);
    status->addWidget(FLabelMem);

    FPanelKeys = new QWidget(FPanelMain);
    FPanelKeys->setObjectName(QStringLiteral("PanelKeys"));
    auto* grid = new QGridLayout(FPanelKeys);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(Scale(3));
    FButtonShift = new QPushButton(QStringLiteral("2nd"), FPanelKeys);
    FButtonHyp = new QPushButton(QStringLiteral("hyp"), FPanelKeys);
    for (QPushButton* toggle : {FButtonShift, FButtonHyp}) {
        toggle->setCheckable(true);
        toggle->setFocusPolicy(Qt::NoFocus);
        toggle->setAutoDefault(false);
        toggle->setMinimumSize(Scale(44), Scale(28));
        toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    FButtonShift->setObjectName(QStringLiteral("ButtonShift"));
    FButtonHyp->setObjectName(QStringLiteral("ButtonHyp"));
    connect(FButtonShift, &QPushButton::toggled, this, [this](bool Down) {
        SetShiftMode(Down ? TEShiftMode::smShift : TEShiftMode::smNormal);
    });
    connect(FButtonHyp, &QPushButton::toggled, this,
            [this](bool Down) { SetHypMode(Down ? hmHyp : hmNormal); });
    grid->addWidget(FButtonShift, 0, 0);
    grid->addWidget(FButtonHyp, 0, 1);
    AddKey(grid, 0, 2, kChainOpen);
    AddKey(grid, 0, 3, kChainClose);
    AddKey(grid, 0, 4, kAbs);
    AddKey(grid, 0, 5, kSgn);
    AddKey(grid, 1, 0, kSin, kArcSin, kSinh, kArSinh);
    AddKey(grid, 1, 1, kCos, kArcCos, kCosh, kArCosh);
    AddKey(grid, 1, 2, kTan, kArcTan, kTanh, kArTanh);
    AddKey(grid, 1, 3, kPower, kRoot);
    AddKey(grid, 1, 4, kLog, kTen);
    AddKey(grid, 1, 5, kLn, kExp);
    AddKey(grid, 2, 0, kSqr);
    AddKey(grid, 2, 1, kCube, kCubeRoot);
    AddKey(grid, 2, 2, kSqrt);
    AddKey(grid, 2, 3, kRcp);
    AddKey(grid, 2, 4, kInt);
    AddKey(grid, 2, 5, kRound);
    const TEKey digits[3][3] = {{k7, k8, k9}, {k4, k5, k6}, {k1, k2, k3}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            AddKey(grid, row + 3, column, digits[row][column]);
    AddKey(grid, 3, 3, kDel);
    AddKey(grid, 3, 4, kClear);
    AddKey(grid, 3, 5, kClearAll);
    AddKey(grid, 4, 3, kMul);
    AddKey(grid, 4, 4, kDiv);
    AddKey(grid, 4, 5, kMC);
    AddKey(grid, 5, 3, kAdd);
    AddKey(grid, 5, 4, kSub);
    AddKey(grid, 5, 5, kMR, kMin);
    AddKey(grid, 6, 0, k0);
    AddKey(grid, 6, 1, kPoint);
    AddKey(grid, 6, 2, kPlusMinus);
    AddKey(grid, 6, 3, kExponent, kPi);
    AddKey(grid, 6, 4, kEqual);
    AddKey(grid, 6, 5, kMAdd, kMSub);

    auto* layout = new QVBoxLayout(FPanelMain);
    layout->addWidget(field);
    layout->addLayout(status);
    layout->addWidget(FPanelKeys, 1);
}

void TFormCalculator::BuildMemoryPanel() {
    FPanelMemory = new QWidget(this);
    FPanelMemory->setObjectName(QStringLiteral("PanelMemory"));
    auto* memory = new QGroupBox(Tr(u"Speicher"), FPanelMemory);
    FListViewMem = new QTreeWidget(memory);
    FListViewMem->setObjectName(QStringLiteral("ListViewMem"));
    FListViewMem->setRootIsDecorated(false);
    FListViewMem->setHeaderLabels({Tr(u"Name"), Tr(u"Wert")});
    // Renaming starts with F2 in HandleKey, since a double click already fetches the value into
    // the display.
    FListViewMem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FListViewMem->setDragEnabled(true);
    FListViewMem->setDragDropMode(QAbstractItemView::DragOnly);
    FListViewMem->header()->setStretchLastSection(true);
    FListViewMem->setColumnWidth(0, Scale(90));
    FMemButtons = new QHBoxLayout;
    FMemButtons->setSpacing(Scale(3));
    for (TEKey key : {kMemNew, kMemCl, kMemR, kMemIn, kMemAdd, kMemSub}) {
        // AddKey registers the button like one of the pad, so its clicks go through Command as
        // well; just the parent and the place differ.
        QPushButton* button = AddKey(nullptr, 0, 0, key);
        button->setParent(memory);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        button->setMinimumHeight(Scale(24));
        FMemButtons->addWidget(button);
    }
    KeyButton(kMemR)->setToolTip(Tr(u"Wert in die Anzeige holen"));
    KeyButton(kMemIn)->setToolTip(Tr(u"Anzeige in den Wert schreiben"));
    KeyButton(kMemAdd)->setToolTip(Tr(u"Anzeige zum Wert addieren"));
    KeyButton(kMemSub)->setToolTip(Tr(u"Anzeige vom Wert abziehen"));
    auto* memoryLayout = new QVBoxLayout(memory);
    memoryLayout->addWidget(FListViewMem, 1);
    memoryLayout->addLayout(FMemButtons);
    connect(FListViewMem, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* Item, int Column) { MemItemChanged(Item, Column); });
    connect(FListViewMem, &QTreeWidget::itemDoubleClicked, this,
            [this] { Command(KeyName(kMemR)); });

    auto* formulas = new QGroupBox(Tr(u"Formeln"), FPanelMemory);
    FListViewFormula = new QTreeWidget(formulas);
    FListViewFormula->setObjectName(QStringLiteral("ListViewFormula"));
    FListViewFormula->setRootIsDecorated(false);
    FListViewFormula->setHeaderLabels({Tr(u"Name"), Tr(u"Formel")});
    FListViewFormula->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FListViewFormula->header()->setStretchLastSection(true);
    FListViewFormula->setColumnWidth(0, Scale(90));
    FEditFormula = new QLineEdit(formulas);
    FEditFormula->setObjectName(QStringLiteral("EditFormula"));
    // The line can be written while a formula is selected; FormulaSelected switches this.
    FEditFormula->setReadOnly(true);
    FEditFormula->setAcceptDrops(true);
    FButtonFormulaNew = new QPushButton(Tr(u"Neu"), formulas);
    FButtonFormulaNew->setObjectName(QStringLiteral("ButtonFormulaNew"));
    FButtonFormulaDel = new QPushButton(Tr(u"Loeschen"), formulas);
    FButtonFormulaDel->setObjectName(QStringLiteral("ButtonFormulaDel"));
    FButtonFormulaCalc = new QPushButton(Tr(u"Rechnen"), formulas);
    FButtonFormulaCalc->setObjectName(QStringLiteral("ButtonFormulaCalc"));
    auto* formulaButtons = new QHBoxLayout;
    for (QPushButton* button : {FButtonFormulaNew, FButtonFormulaDel, FButtonFormulaCalc}) {
        button->setAutoDefault(false);
        formulaButtons->addWidget(button);
    }
    formulaButtons->addStretch();
    auto* formulaLayout = new QVBoxLayout(formulas);
    formulaLayout->addWidget(FListViewFormula, 1);
    formulaLayout->addWidget(FEditFormula);
    formulaLayout->addLayout(formulaButtons);
    // The focus alone makes an item current without selecting it.
    connect(FListViewFormula, &QTreeWidget::itemSelectionChanged, this,
            [this] { FormulaSelected(); });
    connect(FListViewFormula, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* Item, int Column) { FormulaItemChanged(Item, Column); });
    connect(FListViewFormula, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* Item) { CalcFormula(Item->text(1)); });
    // The signal is textChanged and not textEdited, because text set by the program, after a drop
    // or by reformatting, has to reach the selected formula too.
    connect(FEditFormula, &QLineEdit::textChanged, this,
            [this](const QString& Text) { FormulaEdited(Text); });
    connect(FEditFormula, &QLineEdit::returnPressed, this, [this] { FormulaReturn(); });
    connect(FButtonFormulaNew, &QPushButton::clicked, this, [this] { NewFormula(); });
    connect(FButtonFormulaDel, &QPushButton::clicked, this, [this] { DeleteFormula(); });
    connect(FButtonFormulaCalc, &QPushButton::clicked, this,
            [this] { CalcFormula(FEditFormula->text()); });

    auto* layout = new QVBoxLayout(FPanelMemory);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memory, 1);
    layout->addWidget(formulas, 1);
    FPanelMemory->setMinimumWidth(Scale(300));
}

void TFormCalculator::BuildConverter() {
    auto* page = new QWidget(FPageControl);
    page->setObjectName(QStringLiteral("PageUnits"));
    FComboBoxQuantity = new QComboBox(page);
    FComboBoxQuantity->setObjectName(QStringLiteral("ComboBoxQuantity"));
    FComboBoxQuantity->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* label = new QLabel(Tr(u"&Groesse:"), page);
    label->setBuddy(FComboBoxQuantity);
    FsgUnits = new QTableWidget(0, 2, page);
    FsgUnits->setObjectName(QStringLiteral("sgUnits"));
    FsgUnits->setHorizontalHeaderLabels({Tr(u"Wert"), Tr(u"Einheit")});
    FsgUnits->verticalHeader()->hide();
    FsgUnits->setSelectionMode(QAbstractItemView::SingleSelection);
    FsgUnits->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    FsgUnits->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    FsgUnits->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    // The signal activated comes from a choice of the user, so filling the box or setting its
    // index converts nothing. The quantity is taken from the item's data, because the position in
    // the sorted box is not the quantity's number.
    connect(FComboBoxQuantity, &QComboBox::activated, this, [this](int Index) {
        SetQuantity(static_cast<TQuantity>(FComboBoxQuantity->itemData(Index).toInt()));
    });
    connect(FsgUnits, &QTableWidget::itemChanged, this,
            [this](QTableWidgetItem* Item) { UnitCellChanged(Item); });
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(FComboBoxQuantity, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addWidget(FsgUnits, 1);
    FPageControl->addTab(page, Tr(u"Einheitenrechner"));
}

// ---- Keys ----

QString TFormCalculator::KeyName(TEKey Key) const {
    return FKeyNames[Key];
}

TEKey TFormCalculator::KeyOf(const TKeyButton& Button) const {
    const bool shift = FShiftMode == TEShiftMode::smShift;
    if (FHypMode == hmHyp) return shift ? Button.HypShifted : Button.Hyp;
    return shift ? Button.Shifted : Button.Normal;
}

QPushButton* TFormCalculator::KeyButton(TEKey Key) const {
    // Finds the first button that stands for the key in some mode, even if it shows another of its
    // keys at the moment. Without such a button the result is null.
    for (const TKeyButton& key : FKeys)
        if (key.Normal == Key || key.Shifted == Key || key.Hyp == Key || key.HypShifted == Key)
            return key.Button;
    return nullptr;
}

QList<QPushButton*> TFormCalculator::KeyButtons() const {
    QList<QPushButton*> buttons;
    for (const TKeyButton& key : FKeys)
        buttons.append(key.Button);
    return buttons;
}

void TFormCalculator::RefreshKeyCaptions() {
    for (const TKeyButton& key : FKeys) {
        const TEKey current = KeyOf(key);
        // Memory-list keys carry German words.
        key.Button->setText(current >= kMemNew ? Rtl::Translate(KeyName(current))
                                               : KeyName(current));
        // The memory-list keys sit in a row of their own: each as wide as its word.
        if (current >= kMemNew)
            key.Button->setMinimumWidth(
                key.Button->fontMetrics().horizontalAdvance(key.Button->text()) + Scale(16));
    }
}

void TFormCalculator::RefreshPointKey() {
    // The name of the point key is the separator in force, which Command and HandleKey compare and
    // Execute appends to the display. A changed separator therefore has to arrive here before the
    // next keystroke; event sees to that whenever the window becomes active.
    FKeyNames[kPoint] = QString(Rtl::FormatSettings().DecimalSeparator);
    if (QPushButton* button = KeyButton(kPoint)) button->setText(FKeyNames[kPoint]);
}

void TFormCalculator::SetShiftMode(TEShiftMode Value) {
    FShiftMode = Value;
    const bool down = Value == TEShiftMode::smShift;
    // The button calls this method again through toggled when its state changes. Setting it just
    // on a difference ends that circle after one round, whether the change came from the button or
    // from the Shift key.
    if (FButtonShift->isChecked() != down) FButtonShift->setChecked(down);
    RefreshKeyCaptions();
}

void TFormCalculator::SetHypMode(TEHypMode Value) {
    FHypMode = Value;
    if (FButtonHyp->isChecked() != (Value == hmHyp)) FButtonHyp->setChecked(Value == hmHyp);
    RefreshKeyCaptions();
}

void TFormCalculator::SetDEGMode(TEDEGMode Value) {
    FDEGMode = Value;
    RefreshLabels();
}

void TFormCalculator::SetNumberFormat(TENumberFormat Value) {
    FNumberFormat = Value;
    // The text is about to be formatted, so number entry ends and further digits cannot be
    // appended to the formatted text. An error stays an error.
    if (FInputMode != imError) FInputMode = imNewNumber;
    RefreshDisplay();
}

// Gives the ranks that Calculate compares. Sum and difference share one rank, as do product and
// quotient, so they are worked off from left to right among themselves. The open parenthesis has a
// rank of its own, at which the calculation can stop.
TEPriority TFormCalculator::Priority(TEOperator Operator) {
    switch (Operator) {
    case kAdd:
    case kSub:
        return pAdd;
    case kMul:
    case kDiv:
        return pMul;
    case kPower:
    case kRoot:
        return pPower;
    case kChainOpen:
        return pChain;
    default:
        return pEqual;
    }
}

void TFormCalculator::Command(const QString& Name) {
    // A command breaks the series of Escape presses; HandleKey sets the count again after its own
    // call.
    ESCPressed = 0;
    TEKey key = kNone;
    // The search is for the exact name, so the names must differ at least in case: "EXP" starts
    // the exponent of a number, and "exp" is the function. The loop ends before kNone, whose empty
    // name is therefore no key, and an unknown name is ignored.
    for (int k = 0; k < kNone; ++k)
        if (FKeyNames[static_cast<std::size_t>(k)] == Name) {
            key = static_cast<TEKey>(k);
            break;
        }
    if (key == kNone) return;
    // Empties both stacks but leaves the memory M as it is. It is handled before the error test
    // because it is the one key that leads out of the error state.
    if (key == kClearAll) {
        iNumber = 0;
        Number[0] = 0;
        iOperator = -1;
        // No parenthesis is open any more.
        FChainLevel = 0;
        LastWasOp = false;
        FInputMode = imNewNumber;
        RefreshDisplay();
        return;
    }
    if (FInputMode == imError) return;
    try {
        if (IsOperatorKey(key) && LastWasOp) --iOperator;
        Execute(key);
        if (IsOperatorKey(key)) {
            // Execute has written the operator one place above the top, and here that place
            // becomes the top. The new operand starts as a copy of the last one, so the display
            // stays as it is and "5 * =" gives 25.
            ++iOperator;
            ++iNumber;
            Current() = Number[static_cast<std::size_t>(iNumber - 1)];
            LastWasOp = true;
        } else {
            LastWasOp = false;
        }
        if (IsOperatorKey(key) || IsFunctionKey(key) || IsMemoryKey(key) || key == kEqual ||
            key == kChainOpen || key == kChainClose)
            FInputMode = imNewNumber;
        if (IsNumberEntryKey(key)) {
            // A key that changed nothing (EXP or Del outside number entry) keeps the value.
            if (FInputMode == imNumber || FInputMode == imExponent) {
                // During entry the text leads: the operand is read back from it, and the labels
                // show it as typed. RefreshDisplay would drop a separator or zero at its end.
                Current() = DisplayValue();
                FLabelDisplay->setText(FDisplay);
                FLabelExponent->setText(FExponent);
            }
        } else {
            RefreshDisplay();
        }
    } catch (const Exception&) {
        // A failed calculation or a full stack ends here. The stacks keep what they held, and
        // other keys are ignored until kClearAll.
        FInputMode = imError;
        RefreshDisplay();
    }
}

void TFormCalculator::EnterDigit(TEKey Key) {
    // Needs the enum values of k0 to k9 to be 0 to 9.
    const QChar digit(u'0' + Key);
    switch (FInputMode) {
    case imNewNumber:
        FDisplay = digit;
        FExponent.clear();
        FInputMode = imNumber;
        break;
    case imNumber:
        // A leading zero is replaced and a sign before it kept: "0" and 5 give "5", "-0" and 5
        // give "-5". Once the text has 14 characters, sign and separator included, further digits
        // are ignored.
        if (FDisplay == QLatin1StringView("0"))
            FDisplay = digit;
        else if (FDisplay == QLatin1StringView("-0"))
            FDisplay = QStringLiteral("-") + digit;
        else if (FDisplay.size() <= 13)
            FDisplay += digit;
        break;
    case imExponent: {
        const bool negative = FExponent.startsWith(u'-');
        // The exponent works like a shift register of two digits: from "00" the keys 1, 5 and 3
        // lead to "01", "15" and "53". A minus sign is taken off before and put back afterwards.
        const QString digits = ((negative ? FExponent.mid(1) : FExponent) + digit).right(2);
        FExponent = (negative ? QStringLiteral("-") : QString()) + digits;
        break;
    }
    case imError:
        break;
    }
}

void TFormCalculator::Execute(TEKey Key) {
    // Numbers and operators beyond the stacks enter the error state.
    auto pushOperator = [this](TEKey Operator) {
        // The operator is written one place above the top and the index left alone, so the caller
        // has to raise it: Command does this for operators, the case kChainOpen for itself. The
        // limit on numbers is tested for operators alone, because a parenthesis takes no new
        // number slot.
        if (iOperator + 1 >= cMaxPending || (IsOperatorKey(Operator) && iNumber + 1 >= cStackSize))
            throw EOverflow(QStringLiteral("Too many pending operations"));
        FOperator[static_cast<std::size_t>(iOperator + 1)] = Operator;
    };
    auto toggleSign = [](QString& Text) {
        if (Text.startsWith(u'-'))
            Text.remove(0, 1);
        else
            Text.prepend(u'-');
    };
    const QString point = KeyName(kPoint);
    // Refers to the operand that is current at the start. Calculate can lower iNumber, after which
    // x no longer names the current operand; the cases that calculate must not use x afterwards.
    Extended& x = Current();
    switch (Key) {
    case k0:
    case k1:
    case k2:
    case k3:
    case k4:
    case k5:
    case k6:
    case k7:
    case k8:
    case k9:
        EnterDigit(Key);
        break;
    case kPlusMinus:
        if (FInputMode == imExponent) {
            toggleSign(FExponent);
        } else {
            toggleSign(FDisplay);
            FInputMode = imNumber;
        }
        break;
    case kPoint:
        if (FInputMode == imNewNumber) {
            FDisplay = QStringLiteral("0") + point;
            // A new number: the exponent of the last result is no part of it.
            FExponent.clear();
            FInputMode = imNumber;
        } else if (FInputMode == imNumber && !FDisplay.contains(point)) {
            FDisplay += point;
        }
        break;
    case kExponent:
        if (FInputMode == imNumber) {
            FExponent = QStringLiteral("00");
            FInputMode = imExponent;
        }
        break;
    case kDel:
        if (FInputMode == imNumber) {
            // What remains has to be a readable number: "7" becomes "0", and "-7" becomes "-0",
            // which still takes a digit behind its sign.
            FDisplay.chop(1);
            if (FDisplay.isEmpty() || FDisplay == QLatin1StringView("-")) FDisplay += u'0';
        } else if (FInputMode == imExponent) {
            const bool negative = FExponent.startsWith(u'-');
            const QString digits = negative ? FExponent.mid(1) : FExponent;
            // Shifts back by one digit: "12" becomes "01" and "-12" becomes "-01".
            FExponent = (negative ? QStringLiteral("-") : QString()) + u'0' + digits.left(1);
        }
        break;
    case kPi:
        x = std::numbers::pi_v<Extended>;
        break;
    case kClear:
        x = 0;
        break;
    case kMAdd:
        FMemory = UParser::Checked(FMemory + x);
        break;
    case kMSub:
        FMemory = UParser::Checked(FMemory - x);
        break;
    case kMC:
        FMemory = 0;
        break;
    case kMR:
        x = FMemory;
        break;
    case kMin:
        FMemory = x;
        break;
    case kEqual:
        Calculate(pEqual);
        FChainLevel = 0;
        break;
    case kAdd:
    case kSub:
        // Waiting operators of the same or a higher rank are calculated before the new one is
        // pushed: in "2 * 3 + 4" the 6 is formed and shown at the plus sign.
        Calculate(pAdd);
        pushOperator(Key);
        break;
    case kMul:
    case kDiv:
        Calculate(pMul);
        pushOperator(Key);
        break;
    case kPower:
    case kRoot:
        Calculate(pPower);
        pushOperator(Key);
        break;
    case kChainOpen:
        pushOperator(Key);
        // A parenthesis takes one operator slot and uses the operand slot that is already open,
        // set to 0. In "2 * ( 3 + 4 )" the 3 replaces this 0 in Number[1], and the 7 stands there
        // when the parenthesis is closed.
        ++iOperator;
        ++FChainLevel;
        x = 0;
        break;
    case kChainClose:
        Calculate(pChain);
        // A closing parenthesis without an open one calculates the pending operators and leaves
        // the level at 0.
        FChainLevel = std::max(0, FChainLevel - 1);
        break;
    case kMemNew:
        // The empty name makes NewMem choose a free one. Selecting the new value lets the other
        // keys of the memory row work on it right away.
        SelectMem(NewMem(QString(), 0, x));
        break;
    case kMemCl:
    case kMemR:
    case kMemIn:
    case kMemAdd:
    case kMemSub: {
        const int32_t index = SelectedMem();
        if (index < 0) break;
        // Refers into MemList. DelMem removes that element, so the branch for kMemCl must not
        // touch the reference afterwards.
        Extended& value = MemList[static_cast<std::size_t>(index)].Value;
        if (Key == kMemCl)
            DelMem(index);
        else if (Key == kMemR)
            x = value;
        else {
            value = Key == kMemIn ? x : Key == kMemAdd ? value + x : value - x;
            RebuildMemList();
        }
        break;
    }
    // The remaining function keys are turned into the parser's functions by their distance from
    // kSin, so both enums must list them in the same order; the static_assert at the top compares
    // the ends of the two ranges.
    default:
        if (Key >= kSin && Key <= kRound)
            x = AngleFunction(static_cast<TEFnKind>(fkSin + (Key - kSin)), x, FDEGMode);
        break;
    }
}

void TFormCalculator::Calculate(TEPriority P) {
    // Works the stacks down from the top until a weaker operator, or for pChain the open
    // parenthesis, stops it. For "2 + 3 * 4 =" Number holds 2, 3 and 4 and FOperator + and *: the
    // product puts 12 into Number[1], the sum puts 14 into Number[0], and iNumber ends at 0.
    while (iOperator >= 0) {
        const TEOperator op = FOperator[static_cast<std::size_t>(iOperator)];
        const TEPriority priority = Priority(op);
        // An equal rank does not stop the loop, which makes "8 - 3 - 2" come out as (8 - 3) - 2 =
        // 3. The stop at a parenthesis depends on pChain being smaller than the ranks of the
        // operators.
        if (P == pChain ? priority <= pChain : priority < P) break;
        if (op != kChainOpen) {
            if (iNumber < 1) throw EInvalidOp(QStringLiteral("No operand pending"));
            const Extended x = Number[static_cast<std::size_t>(iNumber)];
            // The result takes the place of the left operand, and lowering iNumber then gives up
            // the slot of the right one. An exception in between leaves both indices as they were
            // for this step.
            Extended& y = Number[static_cast<std::size_t>(iNumber - 1)];
            switch (op) {
            case kAdd:
                y = UParser::Checked(y + x);
                break;
            case kSub:
                y = UParser::Checked(y - x);
                break;
            case kMul:
                y = UParser::Checked(y * x);
                break;
            case kDiv:
                y = UParser::Checked(MathUtil::Quot(y, x));
                break;
            case kPower:
                y = UParser::Power(y, x);
                break;
            default:
                // A root is the power with the reciprocal, the radicand being entered first: 8
                // root 3 is 8^(1/3) = 2.
                y = UParser::Power(y, MathUtil::Quot(1, x));
                break;
            }
            --iNumber;
        }
        --iOperator;
    }
    // The closing parenthesis removes its partner, so the bracketed value becomes an ordinary
    // operand of the operator before it.
    if (P == pChain && iOperator >= 0 &&
        FOperator[static_cast<std::size_t>(iOperator)] == kChainOpen)
        --iOperator;
}

Extended TFormCalculator::DisplayValue() const {
    const TFormatSettings& settings = Rtl::FormatSettings();
    QString mantissa = FDisplay;
    // The display carries thousands separators, which no number reading expects.
    if (settings.ThousandSeparator != settings.DecimalSeparator)
        mantissa.remove(settings.ThousandSeparator);
    Extended value = Rtl::StrToFloat(StrFunc::MakeValidFloat(mantissa));
    // The exponent acts as a power of ten: "1,5" with the exponent "03" gives 1.5 * 10^3 = 1500.
    if (!FExponent.isEmpty())
        value = UParser::Checked(
            value * UParser::Power(10, Rtl::StrToFloat(StrFunc::MakeValidFloat(FExponent))));
    return value;
}

// ---- Display ----

void TFormCalculator::RefreshLabels() {
    // The modes serve as indices, so the order of the texts has to follow the enum values.
    static const char16_t* const angles[] = {u"DEG", u"RAD", u"GRAD"};
    static const char16_t* const formats[] = {u"NORM", u"FIX", u"SCI"};
    FLabelDEG->setText(QString::fromUtf16(angles[FDEGMode]));
    FLabelNumberFormat->setText(QString::fromUtf16(formats[FNumberFormat]));
    FLabelChainLevel->setText(QStringLiteral("(%1)").arg(FChainLevel));
    FLabelMem->setVisible(FMemory != 0);
}

void TFormCalculator::RefreshDisplay() {
    // A reference, because the operand itself is corrected: a value smaller in magnitude than
    // cMinValue becomes 0 for the further calculation too, not just on the display. NaN or a value
    // beyond the range starts the error state.
    Extended& x = Current();
    if (FInputMode != imError) {
        if (OutOfRange(x))
            FInputMode = imError;
        else if (std::fabs(x) < cMinValue)
            x = 0;
    }
    RefreshLabels();
    QPalette palette = FLabelDisplay->palette();
    palette.setColor(QPalette::WindowText, FInputMode == imError ? Qt::red : Qt::black);
    FLabelDisplay->setPalette(palette);
    if (FInputMode == imError) {
        FLabelDisplay->setText(QStringLiteral("ERROR"));
        FLabelExponent->clear();
        return;
    }
    const TFormatSettings& settings = Rtl::FormatSettings();
    const int32_t digits = FSpinEditPrecesion->value();
    QString text;
    switch (FNumberFormat) {
    case nfFixed:
        text = Rtl::FloatToStrF(x, ffFixed, 10, digits, settings);
        break;
    case nfScience:
        text = Rtl::FloatToStrF(x, ffExponent, std::max(1, digits), 2, settings);
        break;
    default:
        text = Rtl::FloatToStrF(x, ffGeneral, 12, 0, settings);
        break;
    }
    // The formatted text is divided at the E, since mantissa and exponent have labels of their
    // own.
    const qsizetype e = text.indexOf(u'E');
    QString mantissa = (e < 0 ? text : text.left(e)).left(13);
    QString exponent = e < 0 ? QString() : text.mid(e + 1);
    if (!settings.ThousandSeparator.isNull()) {
        qsizetype end = mantissa.indexOf(settings.DecimalSeparator);
        if (end < 0) end = mantissa.size();
        // Separators go in from the right, so positions further left stay valid: in "1234567,89"
        // the whole part ends at 7, and insertions at 4 and 1 give "1.234.567,89". The variable
        // start marks the first digit behind a sign, so "-123456" becomes "-123.456" with no
        // separator after the minus.
        qsizetype start = end;
        while (start > 0 && mantissa.at(start - 1).isDigit())
            --start;
        for (qsizetype i = end - 3; i > start; i -= 3)
            mantissa.insert(i, settings.ThousandSeparator);
    }
    if (!exponent.isEmpty() && !exponent.startsWith(u'-') && !exponent.startsWith(u'+'))
        exponent.prepend(u'+');
    // Both texts are kept apart from the labels because DisplayValue, the sign key and Del work on
    // them.
    FDisplay = mantissa;
    FExponent = exponent;
    FLabelDisplay->setText(FDisplay);
    FLabelExponent->setText(FExponent);
}

Extended TFormCalculator::GetValue() const {
    return Current();
}

void TFormCalculator::SetValue(Extended Value) {
    Current() = Value;
    RefreshDisplay();
}

bool TFormCalculator::GetWantApplyButton() const {
    // isHidden asks for the state of the button itself; isVisible would also be false while the
    // window is not shown yet.
    return !FButtonApply->isHidden();
}

void TFormCalculator::SetWantApplyButton(bool Value) {
    FButtonApply->setVisible(Value);
}

// ---- Formulas ----

Extended TFormCalculator::CalcTerm(const QString& Formula, int32_t& ErrorPos) const {
    ErrorPos = 0;
    // An empty formula is worth 0 and counts as no error.
    if (Formula.trimmed().isEmpty()) return 0;
    QString text = Formula;
    int32_t shift = 0;
    // The reader takes neither a leading point nor a leading plus, so the point gets a 0 before it
    // and the plus is removed. The shift moves an error position back to the caller's text: in
    // "+2*x" with x unknown the reader reports 3, and 3 + 1 is the place of the x.
    if (text.startsWith(u'.')) {
        text.prepend(u'0');
        shift = -1;
    } else if (text.startsWith(u'+')) {
        text.remove(0, 1);
        shift = 1;
    }
    TTermReader reader(*this, text);
    const Extended value = reader.Read(ErrorPos);
    if (ErrorPos != 0) ErrorPos = std::max(1, ErrorPos + shift);
    return value;
}

QString TFormCalculator::ReFormatFormula(const QString& Formula) {
    // Blanks go, except one where two names or numbers would run together
    // ("sin 90" is no name "sin90").
    auto word = [](QChar C) { return IsMemNameChar(C, false) || C == u'.' || C == u','; };
    QString text;
    for (qsizetype i = 0; i < Formula.size(); ++i) {
        if (!Formula.at(i).isSpace()) {
            text += Formula.at(i);
            continue;
        }
        qsizetype next = i;
        while (next < Formula.size() && Formula.at(next).isSpace())
            ++next;
        if (!text.isEmpty() && next < Formula.size() && word(text.back()) && word(Formula.at(next)))
            text += u' ';
        // The loop's own step then lands on the first character behind the blanks.
        i = next - 1;
    }
    // The sign of a number's exponent ("1E-5") is part of the number.
    auto exponentSign = [&text](qsizetype i) {
        // The characters before the E have to be a number and not the tail of a name, so the check
        // walks back over them: in "1E-5" the minus is a sign, while in "a1E-5" it subtracts 5
        // from the value named a1E.
        if (i < 2 || (text.at(i - 1) != u'E' && text.at(i - 1) != u'e')) return false;
        qsizetype k = i - 2;
        if (!text.at(k).isDigit() && text.at(k) != u'.' && text.at(k) != u',') return false;
        while (k >= 0 && (text.at(k).isDigit() || text.at(k) == u'.' || text.at(k) == u','))
            --k;
        return k < 0 || !IsMemNameChar(text.at(k), false);
    };
    // The second pass puts blanks around operators between two operands and leaves a sign
    // attached: "2*( a-1E-5 )" becomes "2 * (a - 1E-5)". Applied to its own result the method
    // gives the same text, since the first pass removes the blanks set here.
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'*' || c == u'/' || c == u'^') {
            result += u' ';
            result += c;
            result += u' ';
        } else if (c == u'+' || c == u'-') {
            const QChar before = i > 0 ? text.at(i - 1) : QChar();
            const bool sign = i == 0 || QStringView(u"(+-*/^").contains(before) || exponentSign(i);
            if (sign) {
                result += c;
            } else {
                result += u' ';
                result += c;
                result += u' ';
            }
        } else {
            result += c;
        }
    }
    return result;
}

void TFormCalculator::CalcFormula(const QString& Formula) {
    int32_t errorPos = 0;
    const Extended value = CalcTerm(Formula, errorPos);
    if (errorPos == 0) {
        // The value takes the place of the current operand and leaves the operator stack alone. A
        // success also ends an earlier error state.
        Current() = value;
        FInputMode = imNewNumber;
        RefreshDisplay();
        return;
    }
    FInputMode = imError;
    RefreshDisplay();
    // The cursor goes to the character where reading stopped; errorPos counts from 1, the cursor
    // position from 0.
    FEditFormula->setFocus(Qt::OtherFocusReason);
    FEditFormula->setCursorPosition(errorPos - 1);
}

QString TFormCalculator::NewFormulaName(const QString& Name, int32_t Except) const {
    // Except is the position of the formula being renamed, which must not collide with itself.
    auto taken = [this, Except](const QString& Candidate) {
        for (int32_t i = 0; i < FormulaCount(); ++i)
            if (i != Except && FormulaName(i).compare(Candidate, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // A free name is kept. A taken one gets the first free number, so a second "area" becomes
    // "area0"; an empty one becomes "Formula0" or the next free number.
    const QString stem = Name.isEmpty() ? QStringLiteral("Formula") : Name;
    if (!Name.isEmpty() && !taken(Name)) return Name;
    for (int32_t n = 0;; ++n)
        if (const QString candidate = stem + QString::number(n); !taken(candidate))
            return candidate;
}

int32_t TFormCalculator::AddFormula(const QString& Name, const QString& Text) {
    const QString name = NewFormulaName(Name);
    // Changing an item raises itemChanged. The flag keeps FormulaItemChanged from treating this as
    // a renaming by the user.
    FFillingFormulas = true;
    auto* item = new QTreeWidgetItem(FListViewFormula, {name, Text});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    FFillingFormulas = false;
    return FListViewFormula->indexOfTopLevelItem(item);
}

int32_t TFormCalculator::FormulaCount() const {
    return FListViewFormula->topLevelItemCount();
}

QString TFormCalculator::FormulaName(int32_t Index) const {
    // A position outside the list gives no item, and thus an empty text.
    const QTreeWidgetItem* item = FListViewFormula->topLevelItem(Index);
    return item ? item->text(0) : QString();
}

QString TFormCalculator::FormulaText(int32_t Index) const {
    const QTreeWidgetItem* item = FListViewFormula->topLevelItem(Index);
    return item ? item->text(1) : QString();
}

QTreeWidgetItem* TFormCalculator::SelectedFormula() const {
    // An item can be current without being selected, so both are tested: editing and deleting must
    // not hit a formula that is not highlighted.
    QTreeWidgetItem* item = FListViewFormula->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

void TFormCalculator::FormulaSelected() {
    QTreeWidgetItem* item = SelectedFormula();
    FEditFormula->setReadOnly(!item);
    // This raises textChanged, and FormulaEdited writes the text to the formula now selected,
    // which is thereby stored in its reformatted form as soon as it is selected. Without a
    // selection nothing is written.
    FEditFormula->setText(item ? ReFormatFormula(item->text(1)) : QString());
}

void TFormCalculator::FormulaEdited(const QString& Text) {
    if (FFillingFormulas) return;
    if (QTreeWidgetItem* item = SelectedFormula()) {
        FFillingFormulas = true;
        item->setText(1, Text);
        FFillingFormulas = false;
    }
}

void TFormCalculator::FormulaReturn() {
    const QString text = ReFormatFormula(FEditFormula->text());
    if (SelectedFormula()) {
        if (text.isEmpty()) {
            DeleteFormula();
            return;
        }
        FEditFormula->setText(text);
    } else if (!text.isEmpty()) {
        const int32_t index = AddFormula(QString(), text);
        FListViewFormula->setCurrentItem(FListViewFormula->topLevelItem(index));
    }
}

void TFormCalculator::NewFormula() {
    const int32_t index = AddFormula(QString(), QString());
    // Selecting the new item runs FormulaSelected, which makes the edit line writable; the focus
    // can then go there for typing.
    FListViewFormula->setCurrentItem(FListViewFormula->topLevelItem(index));
    FEditFormula->setFocus(Qt::OtherFocusReason);
}

void TFormCalculator::DeleteFormula() {
    QTreeWidgetItem* item = SelectedFormula();
    if (!item) return;
    const int index = FListViewFormula->indexOfTopLevelItem(item);
    // Deleting the item also takes it out of the tree. The selection then goes to the formula that
    // moved into its place, or to the new last one: after the last of three is deleted, that is
    // position 1.
    delete item;
    const int count = FListViewFormula->topLevelItemCount();
    if (count == 0) {
        // Nothing is left to select, so the edit line is emptied and locked directly.
        FormulaSelected();
        return;
    }
    FListViewFormula->setCurrentItem(FListViewFormula->topLevelItem(std::min(index, count - 1)));
}

void TFormCalculator::FormulaItemChanged(QTreeWidgetItem* Item, int Column) {
    // The formula text in column 1 comes from FormulaEdited and needs no check. In column 0 a
    // blank or taken name is replaced by a free one.
    if (FFillingFormulas || Column != 0) return;
    const QString name =
        NewFormulaName(Item->text(0).trimmed(), FListViewFormula->indexOfTopLevelItem(Item));
    if (name == Item->text(0)) return;
    FFillingFormulas = true;
    Item->setText(0, name);
    FFillingFormulas = false;
}

// ---- Memory values ----

bool TFormCalculator::IsMemNameChar(QChar C, bool First) {
    // The formula reader collects names with this same test, so a name that passes is read as one
    // word in a formula. Letters outside A to Z are excluded, and digits are allowed from the
    // second place on.
    const char16_t c = C.unicode();
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c == u'<' || c == u'>')
        return true;
    return !First && c >= u'0' && c <= u'9';
}

bool TFormCalculator::IsValidMemName(const QString& Name, int32_t Except) const {
    if (Name.isEmpty()) return false;
    for (qsizetype i = 0; i < Name.size(); ++i)
        if (!IsMemNameChar(Name.at(i), i == 0)) return false;
    // Names that differ just in case count as equal, because MemIndex compares them that way.
    // Except leaves out the value being renamed, so "len" may become "Len".
    for (int32_t i = 0; i < MemCount(); ++i)
        if (i != Except &&
            MemList[static_cast<std::size_t>(i)].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

QString TFormCalculator::MakeValidMemName(const QString& Name, int32_t Except) const {
    // Characters that cannot begin a name are skipped at the start, and unsuitable ones further on
    // are dropped: "3 d-max" becomes "dmax", or "dmax0" if that is taken. If nothing remains, the
    // name is "mem".
    qsizetype first = 0;
    while (first < Name.size() && !IsMemNameChar(Name.at(first), true))
        ++first;
    QString name;
    for (qsizetype i = first; i < Name.size(); ++i)
        if (IsMemNameChar(Name.at(i), i == first)) name += Name.at(i);
    if (name.isEmpty()) name = QStringLiteral("mem");
    if (IsValidMemName(name, Except)) return name;
    for (int32_t n = 0;; ++n)
        if (const QString candidate = name + QString::number(n); IsValidMemName(candidate, Except))
            return candidate;
}

int32_t TFormCalculator::NewMem(const QString& Name, int32_t GroupId, Extended Value) {
    // The name may be altered to make it valid and unique, so a caller that needs it has to ask by
    // the returned index. That index shifts when a value before it is deleted.
    MemList.push_back({MakeValidMemName(Name), Value, GroupId});
    RebuildMemList();
    return MemCount() - 1;
}

void TFormCalculator::DelMem(int32_t Index) {
    if (Index < 0 || Index >= MemCount()) return;
    MemList.erase(MemList.begin() + Index);
    RebuildMemList();
}

void TFormCalculator::DelMemsOfGroup(int32_t GroupId) {
    std::erase_if(MemList, [GroupId](const TMemValue& Mem) { return Mem.GroupId == GroupId; });
    RebuildMemList();
}

void TFormCalculator::MemAdd(const QString& Name, Extended Value) {
    // An unknown name changes nothing. The sum is not limited here: MemValueText replaces a value
    // beyond the display's range by a note, and a formula that uses it fails in Factor.
    const int32_t index = MemIndex(Name);
    if (index < 0) return;
    MemList[static_cast<std::size_t>(index)].Value += Value;
    RebuildMemList();
}

void TFormCalculator::MemSub(const QString& Name, Extended Value) {
    const int32_t index = MemIndex(Name);
    if (index < 0) return;
    MemList[static_cast<std::size_t>(index)].Value -= Value;
    RebuildMemList();
}

void TFormCalculator::SetMem(const QString& Name, Extended Value) {
    const int32_t index = MemIndex(Name);
    if (index < 0) return;
    MemList[static_cast<std::size_t>(index)].Value = Value;
    RebuildMemList();
}

bool TFormCalculator::MemChangeCaption(const QString& OldName, const QString& NewName) {
    const int32_t index = MemIndex(OldName);
    if (index < 0 || !IsValidMemName(NewName, index)) return false;
    MemList[static_cast<std::size_t>(index)].Name = NewName;
    RebuildMemList();
    return true;
}

void TFormCalculator::MemChangeGroupId(const QString& Name, int32_t GroupId) {
    const int32_t index = MemIndex(Name);
    if (index < 0) return;
    MemList[static_cast<std::size_t>(index)].GroupId = GroupId;
    RebuildMemList();
}

void TFormCalculator::AddMemGroupId(int32_t GroupId) {
    // A group decides just about what the list shows. Values of a group that is not entered here
    // stay in MemList and can still be used in formulas.
    if (!MemGroupList.contains(GroupId)) MemGroupList.append(GroupId);
    RebuildMemList();
}

void TFormCalculator::DelMemGroupId(int32_t GroupId) {
    MemGroupList.removeAll(GroupId);
    RebuildMemList();
}

void TFormCalculator::DelAllMemGroupId() {
    MemGroupList.clear();
}

void TFormCalculator::MemBeginUpdate() {
    // Calls may be nested. Until the last MemEndUpdate the tree keeps its old rows with their old
    // indices, so the selection must not be used in between.
    ++MemUpdate;
}

void TFormCalculator::MemEndUpdate() {
    // A surplus call must not bring the count below 0, because the next MemBeginUpdate would then
    // fail to hold back the rebuilding.
    if (MemUpdate > 0) --MemUpdate;
    if (MemUpdate == 0) RebuildMemList();
}

int32_t TFormCalculator::MemIndex(const QString& Name) const {
    for (int32_t i = MemCount() - 1; i >= 0; --i)
        if (MemList[static_cast<std::size_t>(i)].Name.compare(Name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Extended TFormCalculator::MemValueByCaption(const QString& Name) const {
    // For an unknown name MemIndex gives -1, which MemValueByIndex answers with 0.
    return MemValueByIndex(MemIndex(Name));
}

QString TFormCalculator::MemCaptionByIndex(int32_t Index) const {
    return Index >= 0 && Index < MemCount() ? MemList[static_cast<std::size_t>(Index)].Name
                                            : QString();
}

Extended TFormCalculator::MemValueByIndex(int32_t Index) const {
    return Index >= 0 && Index < MemCount() ? MemList[static_cast<std::size_t>(Index)].Value : 0;
}

int32_t TFormCalculator::MemGroupIdByIndex(int32_t Index) const {
    return Index >= 0 && Index < MemCount() ? MemList[static_cast<std::size_t>(Index)].GroupId : -1;
}

QString TFormCalculator::MemValueText(Extended Value) const {
    return OutOfRange(Value) ? Tr(u"<n.a.>") : Rtl::FloatToStr(Value);
}

int32_t TFormCalculator::SelectedMem() const {
    const QTreeWidgetItem* item = FListViewMem->currentItem();
    if (!item || !item->isSelected()) return -1;
    // The index comes from the item's data and not from its row, since values of hidden groups
    // have no row: if value 0 is hidden, row 0 stands for value 1.
    return item->data(0, Qt::UserRole + 1).toInt();
}

void TFormCalculator::SelectMem(int32_t Index) {
    for (int i = 0; i < FListViewMem->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = FListViewMem->topLevelItem(i);
        if (item->data(0, Qt::UserRole + 1).toInt() == Index) {
            FListViewMem->setCurrentItem(item);
            return;
        }
    }
}

void TFormCalculator::RebuildMemList() {
    if (MemUpdate > 0) return;
    // The selection is remembered as an index before the rows go and is restored at the end,
    // limited to the last value. After value 1 of three is deleted, the former value 2 is
    // selected, now with index 1.
    const int32_t selected = SelectedMem();
    // The new items raise itemChanged before their index is stored. Without the flag
    // MemItemChanged would take them for value 0 and could rename it.
    FFillingMem = true;
    FListViewMem->clear();
    for (int32_t i = 0; i < MemCount(); ++i) {
        const TMemValue& mem = MemList[static_cast<std::size_t>(i)];
        if (!MemGroupList.contains(mem.GroupId)) continue;
        auto* item = new QTreeWidgetItem(FListViewMem, {mem.Name, MemValueText(mem.Value)});
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
        item->setData(0, Qt::UserRole, mem.GroupId);
        item->setData(0, Qt::UserRole + 1, i);
    }
    FFillingMem = false;
    // Names taken from a window's parameters can be long: the name column
    // grows to show them whole.
    FListViewMem->resizeColumnToContents(0);
    FListViewMem->setColumnWidth(0, std::max(Scale(90), FListViewMem->columnWidth(0)));
    if (selected >= 0) SelectMem(std::min(selected, MemCount() - 1));
}

void TFormCalculator::MemItemChanged(QTreeWidgetItem* Item, int Column) {
    if (FFillingMem || Column != 0) return;
    const int32_t index = Item->data(0, Qt::UserRole + 1).toInt();
    const QString oldName = MemCaptionByIndex(index);
    const QString newName = Item->text(0);
    if (newName == oldName) return;
    if (!IsValidMemName(newName, index)) {
        FFillingMem = true;
        // The refused name is replaced by the one in MemList, with the flag set so that this
        // change is not checked in its turn.
        Item->setText(0, oldName);
        FFillingMem = false;
        YRKComCtrls::YRKMessageDlg(QStringLiteral("Ungueltiger Variablenname"), mtError, {mbOK}, 0);
        return;
    }
    // The row already shows the new name, so MemList is updated without RebuildMemList, which
    // would delete the item while its own signal is being handled.
    MemList[static_cast<std::size_t>(index)].Name = newName;
}

// ---- Clipboard ----

void TFormCalculator::ClipCopy() {
    if (FInputMode == imError) return;
    // Copies the operand itself and not the display text, which may be rounded and carries
    // thousands separators.
    QGuiApplication::clipboard()->setText(Rtl::FloatToStr(Current()));
}

void TFormCalculator::ClipCut() {
    ClipCopy();
    Command(KeyName(kClear));
}

void TFormCalculator::ClipPaste() {
    if (FInputMode == imError) return;
    Extended value = 0;
    // Text that is no number leaves the calculator as it was.
    if (!ReadNumber(QGuiApplication::clipboard()->text(), value)) return;
    Current() = value;
    FInputMode = imNewNumber;
    RefreshDisplay();
}

// ---- Keyboard ----

bool TFormCalculator::TakesKeys() const {
    const QWidget* focus = QApplication::focusWidget();
    // Texts being edited (formula, list captions, converter cells) keep their keys.
    return !qobject_cast<const QLineEdit*>(focus) && !qobject_cast<const QAbstractSpinBox*>(focus);
}

bool TFormCalculator::HandleKey(QKeyEvent* Event) {
    if (!TakesKeys()) return false;
    const int key = Event->key();
    const Qt::KeyboardModifiers modifiers = Event->modifiers() & ~Qt::KeypadModifier;
    // Shift alone switches the second key level. Another key pressed with Shift switches it back,
    // so Shift with one letter ends where it began. For the Shift key itself the event may already
    // carry the Shift modifier, which is masked out, and repeats from a held key do not count.
    if (!Event->isAutoRepeat() &&
        (key == Qt::Key_Shift ? (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier
                              : modifiers == Qt::ShiftModifier))
        SetShiftMode(FShiftMode == TEShiftMode::smShift ? TEShiftMode::smNormal
                                                        : TEShiftMode::smShift);
    if (key == Qt::Key_Shift) return true;
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    if ((ctrl && (key == Qt::Key_Insert || key == Qt::Key_C))) {
        ClipCopy();
        return true;
    }
    if ((shift && key == Qt::Key_Delete) || (ctrl && key == Qt::Key_X)) {
        ClipCut();
        return true;
    }
    if ((shift && key == Qt::Key_Insert) || (ctrl && key == Qt::Key_V)) {
        ClipPaste();
        return true;
    }
    QWidget* focus = QApplication::focusWidget();
    // In the lists these keys work on rows. While a name is being edited the focus is in a line
    // edit, and TakesKeys has already turned the key down.
    if (modifiers == Qt::NoModifier && (key == Qt::Key_Delete || key == Qt::Key_F2)) {
        if (focus == FListViewMem || focus == FListViewFormula) {
            auto* list = static_cast<QTreeWidget*>(focus);
            if (key == Qt::Key_F2) {
                if (QTreeWidgetItem* item = list->currentItem()) list->editItem(item, 0);
            } else if (list == FListViewMem) {
                DelMem(SelectedMem());
            } else {
                DeleteFormula();
            }
            return true;
        }
    }
    switch (key) {
    case Qt::Key_Backspace:
        Command(KeyName(kDel));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A result of "ERROR" is not handed on.
        if (FInputMode == imError) return true;
        // The first Enter calculates; with no operand pending, Enter closes the dialog with the
        // result.
        if (iNumber >= 1)
            Command(KeyName(kEqual));
        else
            accept();
        return true;
    case Qt::Key_Escape: {
        // Read before Command is called, which sets the count to 0. Three presses in a row clear
        // the operand, clear the whole calculation and close the dialog; another command in
        // between starts the series anew.
        const int32_t pressed = ESCPressed;
        if (pressed == 0) {
            Command(KeyName(kClear));
            ESCPressed = 1;
        } else if (pressed == 1) {
            Command(KeyName(kClearAll));
            ESCPressed = 2;
        } else {
            reject();
        }
        return true;
    }
    default:
        break;
    }
    // On the converter page, characters go to the table, where typing opens a cell. The keys
    // handled above work on both pages.
    if (FPageControl->currentWidget() != FPageCalculator) return false;
    if (modifiers & ~Qt::ShiftModifier) return false;
    const QString text = Event->text();
    if (text.size() != 1) return false;
    const QChar c = text.at(0);
    QString name;
    // isDigit also accepts digits of other scripts, for which there is no key name. Capital
    // letters further down stand for the inverse functions, so "s" is sin and "S" is asn whatever
    // the state of the 2nd button.
    if (c.isDigit() && c.unicode() < 128)
        name = c;
    else if (QStringView(u"*+-/=").contains(c))
        name = c;
    else if (c == u'^')
        name = KeyName(kPower);
    else if (c == u',' || c == u'.')
        name = KeyName(kPoint);
    else if (c == u'E' || c == u'e')
        name = KeyName(kExponent);
    else if (c == u's')
        name = KeyName(kSin);
    else if (c == u'c')
        name = KeyName(kCos);
    else if (c == u't')
        name = KeyName(kTan);
    else if (c == u'S')
        name = KeyName(kArcSin);
    else if (c == u'C')
        name = KeyName(kArcCos);
    else if (c == u'T')
        name = KeyName(kArcTan);
    else
        return false;
    Command(name);
    return true;
}

bool TFormCalculator::event(QEvent* Event) {
    if (Event->type() == QEvent::WindowActivate) RefreshPointKey();
    return TFormMinMax::event(Event);
}

bool TFormCalculator::eventFilter(QObject* Watched, QEvent* Event) {
    switch (Event->type()) {
    case QEvent::KeyPress:
        if (Watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(Watched);
            QWidget* focus = QApplication::focusWidget();
            // Once per key: at the focused control, or at the window without one.
            if (widget->window() == this && (widget == focus || (!focus && widget == this)) &&
                HandleKey(static_cast<QKeyEvent*>(Event)))
                return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // The two mode labels click their buttons instead of setting the mode, so there is one
        // path for the change. M acts like the key MR.
        if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
            if (Watched == FLabelMem) {
                Command(KeyName(kMR));
                return true;
            }
            if (Watched == FLabelDEG) {
                FButtonDEG->click();
                return true;
            }
            if (Watched == FLabelNumberFormat) {
                FButtonNumberFormat->click();
                return true;
            }
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
        if (Watched == FEditFormula) {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events. Drags
            // from elsewhere, or onto the locked line, go on to the default handling.
            auto* drag = static_cast<QDragMoveEvent*>(Event);
            if (drag->source() == FListViewMem && !FEditFormula->isReadOnly()) {
                drag->acceptProposedAction();
                return true;
            }
        }
        break;
    case QEvent::Drop:
        if (Watched == FEditFormula) {
            auto* drop = static_cast<QDropEvent*>(Event);
            const int32_t index = SelectedMem();
            if (drop->source() == FListViewMem && index >= 0 && !FEditFormula->isReadOnly()) {
                const QString name = MemCaptionByIndex(index);
                // The position is read first because setText moves the cursor to the end. The name
                // goes in at the text cursor, not at the mouse, and is then selected; the change
                // reaches the formula through textChanged.
                const int position = FEditFormula->cursorPosition();
                FEditFormula->setText(FEditFormula->text().insert(position, name));
                FEditFormula->setSelection(position, static_cast<int>(name.size()));
                drop->acceptProposedAction();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return TFormMinMax::eventFilter(Watched, Event);
}

void TFormCalculator::keyPressEvent(QKeyEvent* Event) {
    // Enter and Escape belong to the calculator, never to the dialog's buttons.
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        Event->accept();
        return;
    default:
        TFormMinMax::keyPressEvent(Event);
    }
}

void TFormCalculator::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::LanguageChange) {
        FillQuantities();
        FsgUnits->setHorizontalHeaderLabels({Tr(u"Wert"), Tr(u"Einheit")});
        FFillingUnits = true;
        // Row and list entry belong together by position, so the unit's number yields its name in
        // the new language while values and order stay.
        for (int row = 0; row < FsgUnits->rowCount() && row < fUnitList->Count(); ++row) {
            const auto* unit = static_cast<const TRefUnit*>(fUnitList->Objects(row));
            if (QTableWidgetItem* item = FsgUnits->item(row, 1))
                item->setText(TQuantityArray::GetUnitName(FQuantity, unit->Number()));
        }
        FFillingUnits = false;
    }
    TFormMinMax::changeEvent(Event);
}

// ---- Unit converter ----

void TFormCalculator::FillQuantities() {
    // A quantity with a single unit offers nothing to convert and is left out. The number travels
    // with the name and becomes the item's data, because sorting by name changes the positions.
    std::vector<std::pair<QString, int>> quantities;
    for (int q = 0; q < TQuantityArray::GetQuantityCount(); ++q)
        if (TQuantityArray::GetCount(static_cast<TQuantity>(q)) > 1)
            quantities.emplace_back(TQuantityArray::GetQuantityName(static_cast<TQuantity>(q)), q);
    std::sort(quantities.begin(), quantities.end(), [](const auto& A, const auto& B) {
        return QString::localeAwareCompare(A.first, B.first) < 0;
    });
    const QSignalBlocker blocker(FComboBoxQuantity);
    FComboBoxQuantity->clear();
    for (const auto& [name, q] : quantities)
        FComboBoxQuantity->addItem(name, q);
    // If the current quantity was left out above, findData gives -1 and the box shows no choice.
    FComboBoxQuantity->setCurrentIndex(FComboBoxQuantity->findData(static_cast<int>(FQuantity)));
}

void TFormCalculator::SetQuantity(TQuantity Quantity) {
    FQuantity = Quantity;
    {
        const QSignalBlocker blocker(FComboBoxQuantity);
        FComboBoxQuantity->setCurrentIndex(FComboBoxQuantity->findData(static_cast<int>(Quantity)));
    }
    FillUnits();
    // The first unit starts with 1, and the other rows are converted from it.
    if (fUnitList->Count() > 0)
        SetUnitValue(static_cast<const TRefUnit*>(fUnitList->Objects(0))->Number(), 1);
}

void TFormCalculator::FillUnits() {
    // Row n of the table and entry n of fUnitList stand for the same unit; the conversion and the
    // change of language depend on that. The object of an entry carries the unit's number.
    TQuantityArray::UnitStrings(FQuantity, *fUnitList, smIndex, psDefault);
    FFillingUnits = true;
    FsgUnits->setRowCount(fUnitList->Count());
    for (int row = 0; row < fUnitList->Count(); ++row) {
        auto* value = new QTableWidgetItem;
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FsgUnits->setItem(row, 0, value);
        auto* unit = new QTableWidgetItem(fUnitList->Strings(row));
        // Leaves out ItemIsEditable, so that typing can change values but not unit names.
        unit->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        FsgUnits->setItem(row, 1, unit);
    }
    FFillingUnits = false;
}

void TFormCalculator::SetUnitValue(int32_t Unit, Extended Value) {
    for (int row = 0; row < fUnitList->Count(); ++row) {
        if (static_cast<const TRefUnit*>(fUnitList->Objects(row))->Number() != Unit) continue;
        const QString text = OutOfRange(Value) ? QString() : Rtl::FloatToStr(Value);
        FFillingUnits = true;
        FsgUnits->item(row, 0)->setText(text);
        // The accepted text is stored as the item's data as well, and UnitCellChanged restores the
        // cell from it after an input that is no number.
        FsgUnits->item(row, 0)->setData(Qt::UserRole, text);
        FFillingUnits = false;
        FsgUnits->setCurrentCell(row, 0);
        ConvertFromRow(row);
        return;
    }
}

void TFormCalculator::UnitCellChanged(QTableWidgetItem* Item) {
    // Setting a text or its data raises itemChanged again. The program's own changes therefore run
    // with FFillingUnits set and stop here.
    if (FFillingUnits || Item->column() != 0) return;
    Extended value = 0;
    if (!ReadNumber(Item->text(), value)) {
        // Not a number: the cell keeps what it held.
        FFillingUnits = true;
        Item->setText(Item->data(Qt::UserRole).toString());
        FFillingUnits = false;
        return;
    }
    FFillingUnits = true;
    Item->setData(Qt::UserRole, Item->text());
    FFillingUnits = false;
    ConvertFromRow(Item->row());
}

void TFormCalculator::ConvertFromRow(int32_t Row) {
    Extended value = 0;
    if (!ReadNumber(FsgUnits->item(Row, 0)->text(), value)) return;
    TCalcUnits units(FQuantity);
    units.SetCalcUnit(static_cast<const TRefUnit*>(fUnitList->Objects(Row))->Number());
    // The targets are reached through one basic value: with the source unit set, ConvertToUnit
    // yields it, and with a target unit set, ConvertToBasic leads from it to that unit's value.
    const Extended basic = units.ConvertToUnit(value);
    FFillingUnits = true;
    for (int row = 0; row < fUnitList->Count(); ++row) {
        // The source row keeps its text as typed; writing it back would reformat it.
        if (row == Row) continue;
        units.SetCalcUnit(static_cast<const TRefUnit*>(fUnitList->Objects(row))->Number());
        const Extended converted = units.ConvertToBasic(basic);
        const QString text = OutOfRange(converted) ? QString() : Rtl::FloatToStr(converted);
        FsgUnits->item(row, 0)->setText(text);
        FsgUnits->item(row, 0)->setData(Qt::UserRole, text);
    }
    FFillingUnits = false;
}

// ---- Panel and persistence ----

bool TFormCalculator::MemoryPanelShown() const {
    return !FPanelMemory->isHidden();
}

void TFormCalculator::ShowMemoryPanel(bool Value) {
    FPanelMemory->setVisible(Value);
    FButtonPanel->setText(Value ? QStringLiteral("<<") : QStringLiteral(">>"));
    // The controls know their sizes once the window is shown.
    if (isVisible())
        FitWidth();
    else
        FFitWidthOnShow = true;
}

void TFormCalculator::FitWidth() {
    FFitWidthOnShow = false;
    // The panel may just have appeared or gone, so the layout is worked out anew before its
    // measures are used.
    layout()->invalidate();
    layout()->activate();
    const QMargins margins = layout()->contentsMargins();
    int width = margins.left() + margins.right() + FPageControl->sizeHint().width();
    if (MemoryPanelShown())
        width += layout()->spacing() +
                 std::max(FPanelMemory->minimumWidth(), FPanelMemory->minimumSizeHint().width());
    // The height stays. The width follows from the pages and, if shown, the panel, so the window
    // also gets narrower when the panel closes.
    resize(std::max(width, minimumSizeHint().width()), height());
}

void TFormCalculator::showEvent(QShowEvent* Event) {
    TFormMinMax::showEvent(Event);
    if (FFitWidthOnShow) FitWidth();
}

void TFormCalculator::LoadEnviroment() {
    try {
        TRegistry registry(BasicDecl::TRootKey::CurrentUser);
        registry.SetAccess(raRead);
        // Without stored settings the values stay as created, and the panel starts closed.
        if (!registry.OpenKeyReadOnly(u'\\' + GetInternalRegPath() + u'\\' + SectionName())) {
            ShowMemoryPanel(false);
            return;
        }
        const bool panel = registry.ValueExists(PanelValueName()) &&
                           registry.ReadAsText(PanelValueName()).trimmed().toInt() != 0;
        FMemory = registry.ValueExists(QStringLiteral("M"))
                      ? StoredToFloat(registry.ReadAsText(QStringLiteral("M")))
                      : 0;
        // The values of group 0 are replaced and those of other groups kept. The update bracket
        // spares a rebuilding of the list for every value read.
        MemBeginUpdate();
        DelMemsOfGroup(0);
        // The numbers run from 0, and the first missing or empty entry ends the reading, so
        // SaveEnviroment has to write them without gaps.
        for (int32_t i = 0;; ++i) {
            const QString name = QStringLiteral("Mem%1").arg(i);
            if (!registry.ValueExists(name)) break;
            const QString entry = registry.ReadAsText(name);
            if (entry.isEmpty()) break;
            const auto [caption, value] = SplitEntry(entry);
            NewMem(caption, 0, StoredToFloat(value));
        }
        MemEndUpdate();
        FFillingFormulas = true;
        FListViewFormula->clear();
        FFillingFormulas = false;
        for (int32_t i = 0;; ++i) {
            const QString name = QStringLiteral("Formula%1").arg(i);
            if (!registry.ValueExists(name)) break;
            const QString entry = registry.ReadAsText(name);
            if (entry.isEmpty()) break;
            const auto [caption, text] = SplitEntry(entry);
            AddFormula(caption, text);
        }
        // Clearing the list has dropped the selection, so the edit line is emptied and locked to
        // match.
        FormulaSelected();
        RefreshLabels();
        ShowMemoryPanel(panel);
    } catch (const Exception& E) {
        // After an exception between MemBeginUpdate and MemEndUpdate the count would stay raised,
        // and RebuildMemList would return at once from then on.
        MemUpdate = 0;
        qWarning("Calculator settings not read: %s", qPrintable(E.Message()));
    }
}

void TFormCalculator::SaveEnviroment() {
    try {
        TRegistry registry(BasicDecl::TRootKey::CurrentUser);
        registry.SetAccess(raAllAccess);
        registry.SetLazyWrite(true);
        const QString key = GetInternalRegPath() + u'\\' + SectionName();
        if (!registry.OpenKey(u'\\' + key, true))
            throw ERegistryException(QStringLiteral("Cannot open key %1").arg(key));
        registry.WriteBool(PanelValueName(), MemoryPanelShown());
        registry.WriteString(QStringLiteral("M"), FloatToStored(FMemory));
        int32_t mems = 0;
        // Values of other groups are not stored. The counter rises just for those written, so the
        // numbers have no gaps even where other groups lie between them in MemList.
        for (const TMemValue& mem : MemList)
            if (mem.GroupId == 0)
                registry.WriteString(QStringLiteral("Mem%1").arg(mems++),
                                     mem.Name + u'|' + FloatToStored(mem.Value));
        // Removes what a longer list left behind: when two values are saved where three were
        // before, "Mem2" goes. Otherwise the next loading would bring the deleted value back.
        DeleteNumberedValues(registry, QStringLiteral("Mem"), mems);
        for (int32_t i = 0; i < FormulaCount(); ++i)
            registry.WriteString(QStringLiteral("Formula%1").arg(i),
                                 FormulaName(i) + u'|' + FormulaText(i));
        DeleteNumberedValues(registry, QStringLiteral("Formula"), FormulaCount());
        if (!registry.Flush())
            throw ERegistryException(QStringLiteral("Cannot write the key store"));
    } catch (const Exception& E) {
        qWarning("Calculator settings not stored: %s", qPrintable(E.Message()));
    }
}

void TFormCalculator::done(int Result) {
    // accept and reject both end in done, so memory, formulas and panel state are stored even when
    // the dialog is cancelled. Errors while saving end in a warning there and do not keep the
    // dialog open.
    SaveEnviroment();
    TFormMinMax::done(Result);
}
