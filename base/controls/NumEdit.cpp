/*
 * A line edit that holds a number in FValue and derives its text from it, with one format while it
 * is being edited and another at rest. A typed character runs through keyPressEvent, CharKeys
 * (which tests the text it would give) and EditKey (which lets QLineEdit do the work), and
 * ParseText reads the result back into FValue; other edits meet the validator. DoEnter and DoExit
 * switch FActive, which decides format, colours, margins and who paints. DoExit also validates and
 * takes the focus back on a refused value. The format and colour objects report changes through
 * OnChange, upon which text, bounds, width or palette are brought up to date.
 */
#include "base/controls/NumEdit.h"

#include "base/declarations/MathUtil.h"
#include "base/forms/YRKComCtrls.h"
#include "base/forms/YRKProcs.h"
#include "base/rtl/AssignError.h"
#include "base/rtl/Exceptions.h"
#include "base/rtl/FloatFormat.h"
#include "base/rtl/FormatSettings.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace Fluvon::Controls::NumFormat;
using GraphicProc::FromQColor;
using GraphicProc::ToQColor;

namespace {

// Lower and upper limits of the kinds of number format, as TestRange gives them.
constexpr Extended cScientificLimit = 9.999999999999999E99L;
// FormatChange recognises an unset bound by equality with these two, so they must match the limits
// TestRange applies.
constexpr Extended cFloatLimit = 9999999999999999.0L;
constexpr Extended cIntegerLimit = 2147483647.0L;

// Asked for anew on each call, so a changed locale takes effect without any stored copy to update.
QChar DecimalSeparator() {
    return Rtl::FormatSettings().DecimalSeparator;
}

qsizetype ExponentIndex(const QString& S) {
    return S.indexOf(u'E', 0, Qt::CaseInsensitive);
}

} // namespace

// Edits that do not come through the key handlers (paste from the menu or
// the mouse, drag and drop, input methods) must leave a valid partial number;
// anything else is refused and the text stays as it was.
class TNumEditValidator : public QValidator {
public:
    explicit TNumEditValidator(TCustomFQNumEdit* Edit) : QValidator(Edit), fEdit(Edit) {}

    State validate(QString& Input, int& /*Pos*/) const override {
        // While EditKey passes a key on, a text that is no number has to get through: EditKey
        // looks at it afterwards and either restores the old text or drops the whole exponent. A
        // refusal here would leave it nothing to repair.
        if (fEdit->FInKey) return Acceptable;
        if (fEdit->FMaxLength > 0 && Input.size() > fEdit->FMaxLength) return Invalid;
        return fEdit->IsValidForKind(Input) ? Acceptable : Invalid;
    }

private:
    TCustomFQNumEdit* fEdit;
};

// ---- validity and completion of partial numbers ----

namespace NumEdit {

// The empty text counts as valid, since it is a stage on the way to a number. The comparison takes
// the ASCII digits alone, not those of other scripts.
bool IsValidUInt(const QString& S) {
    for (QChar c : S)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A sign by itself passes, because what follows it is an empty digit string; otherwise "-5" could
// not be typed.
bool IsValidInt(const QString& S) {
    if (S.startsWith(u'+') || S.startsWith(u'-')) return IsValidUInt(S.mid(1));
    return IsValidUInt(S);
}

// Splits at the first separator found, the locale's own before '.' and ','. Whatever else is left
// in either half must be digits, so "1,234.5" is refused in a locale with a decimal point: "1,234"
// is no integer.
bool IsValidFloat(const QString& S) {
    qsizetype p = S.indexOf(DecimalSeparator());
    if (p < 0) p = S.indexOf(u'.');
    if (p < 0) p = S.indexOf(u',');
    if (p < 0) return IsValidInt(S);
    return IsValidInt(S.left(p)) && IsValidUInt(S.mid(p + 1));
}

bool IsValidEFloat(const QString& S) {
    QString t = S;
    t.remove(u' ');
    const qsizetype e = ExponentIndex(t);
    if (e < 0) return IsValidFloat(t);
    const QString exponent = t.mid(e + 1);
    if (!IsValidFloat(t.left(e)) || !IsValidInt(exponent)) return false;
    // Up to two characters cannot reach 100, and "", "-" and "+" must pass here as stages of
    // typing, which the conversion below would reject. Longer ones are judged by value: "-12" and
    // "005" pass, "100" does not.
    if (exponent.size() < 3) return true;
    bool ok = false;
    const qlonglong v = exponent.toLongLong(&ok);
    return ok && std::llabs(v) < 100;
}

// Completes what IsValidInt lets through unfinished: "" becomes "0" and "-" becomes "-0".
QString MakeValidInt(const QString& S) {
    if (S.isEmpty()) return QStringLiteral("0");
    if ((S.contains(u'-') || S.contains(u'+')) && S.size() == 1) return S + u'0';
    return S;
}

// Completes both halves and joins them with the locale's separator, which StrToFloat expects. In a
// locale with a decimal comma ".5" becomes "0,5" and "12." becomes "12,0".
QString MakeValidFloat(const QString& S) {
    qsizetype p = S.indexOf(u'.');
    if (p < 0) p = S.indexOf(u',');
    if (p < 0) return MakeValidInt(S);
    return MakeValidInt(S.left(p)) + DecimalSeparator() + MakeValidInt(S.mid(p + 1));
}

// "5E-" becomes "5E-0" and "E3" becomes "0E3", so that a number can be read after each key.
QString MakeValidEFloat(const QString& S) {
    QString t = S;
    t.remove(u' ');
    const qsizetype e = ExponentIndex(t);
    if (e < 0) return MakeValidFloat(t);
    return MakeValidFloat(t.left(e)) + u'E' + MakeValidInt(t.mid(e + 1));
}

} // namespace NumEdit

using namespace NumEdit;

// ---- TEditColors ----

TEditColors::TEditColors(QObject* Owner) : QObject(Owner) {}

// Reports the element alone, the same for its active and its resting colour; the receiver looks up
// which of the two applies.
void TEditColors::Changed(TEditElementColor Element) {
    if (OnChange) OnChange(Element);
}

void TEditColors::SetFontColor(TColor Value) {
    if (Value == FFontColor) return;
    FFontColor = Value;
    Changed(elFont);
}

void TEditColors::SetBgColor(TColor Value) {
    if (Value == FBgColor) return;
    FBgColor = Value;
    Changed(elBg);
}

void TEditColors::SetActiveFontColor(TColor Value) {
    if (Value == FActiveFontColor) return;
    FActiveFontColor = Value;
    Changed(elFont);
}

void TEditColors::SetActiveBgColor(TColor Value) {
    if (Value == FActiveBgColor) return;
    FActiveBgColor = Value;
    Changed(elBg);
}

// A source of another class, or none, goes to RaiseAssignError before a colour is touched. Each
// colour that differs is reported on its own.
void TEditColors::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const TEditColors*>(Source);
    if (!source) Rtl::RaiseAssignError(Source, "TEditColors");
    SetFontColor(source->FontColor());
    SetBgColor(source->BgColor());
    SetActiveFontColor(source->ActiveFontColor());
    SetActiveBgColor(source->ActiveBgColor());
}

// ---- TEditWarnings ----

TEditWarnings::TEditWarnings(QObject* Owner) : QObject(Owner) {
    SetNullWarning(DefaultNullWarning());
    SetValidateWarning(DefaultValidateWarning());
}

QString TEditWarnings::DefaultNullWarning() {
    return QStringLiteral("You must not enter \"0\"!");
}

QString TEditWarnings::DefaultValidateWarning() {
    return QStringLiteral("Invalid value!");
}

// An '@' in the text stands for a line break. The stored text holds the break itself, so passing
// it through again in Assign changes nothing.
void TEditWarnings::SetNullWarning(const QString& Value) {
    FNullWarning = QString(Value).replace(u'@', u'\r');
}

void TEditWarnings::SetValidateWarning(const QString& Value) {
    FValidateWarning = QString(Value).replace(u'@', u'\r');
}

void TEditWarnings::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const TEditWarnings*>(Source);
    if (!source) Rtl::RaiseAssignError(Source, "TEditWarnings");
    SetNullWarning(source->NullWarning());
    SetValidateWarning(source->ValidateWarning());
}

// ---- TCustomFQNumEdit ----

TCustomFQNumEdit::TCustomFQNumEdit(QWidget* Owner) : QLineEdit(Owner) {
    FAlignment = eaLeftJustify;
    // The edit's own colours: window background and window text.
    FColors = new TEditColors(this);
    // From here on a colour setter reaches ColorChange at once.
    FColors->OnChange = [this](TEditElementColor Element) { ColorChange(Element); };

    FDisplayFormat = new TDisplayNumFormat(this);
    // The formats are filled before their OnChange is set: FormatChange uses both formats, and the
    // second does not exist yet.
    FDisplayFormat->SetExpStep(3);
    FDisplayFormat->SetMaxDigits(10);
    FDisplayFormat->SetMaxNegFloatDigits(3);
    FDisplayFormat->SetMaxPosFloatDigits(6);
    FDisplayFormat->SetMinDigits(2);
    FDisplayFormat->SetNumberFormat(nfScientific);
    FDisplayFormat->SetSignificantDigits(5);
    FDisplayFormat->SetThousandSeparator(true);
    FDisplayFormat->OnChange = [this] { FormatChange(); };
    FEditAlign = false;
    FEditFormat = new TEditNumFormat(this);
    FEditFormat->SetExpStep(3);
    FEditFormat->SetMaxDigits(20);
    FEditFormat->SetMaxNegFloatDigits(3);
    FEditFormat->SetMaxPosFloatDigits(6);
    FEditFormat->SetMinDigits(0);
    FEditFormat->SetNumberFormat(nfScientific);
    FEditFormat->SetSignificantDigits(11);
    FEditFormat->SetThousandSeparator(false);
    FEditFormat->OnChange = [this] { FormatChange(); };

    // The bounds pass through TestRange with the edit format, which therefore has to be filled by
    // now.
    SetMaxValue(9E99L);
    SetMinValue(-9E99L);
    FWarnings = new TEditWarnings(this);
    // The edit's own limit, tested by CharKeys and the validator, so text set by a program is not
    // cut to it. 0 means no limit.
    FMaxLength = 26;

    FValidator = new TNumEditValidator(this);
    setValidator(FValidator);
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Any text ends the "no value" state, whether it was typed or set by a program.
        if (!text().isEmpty()) FNoValue = false;
        if (OnChange) OnChange(this);
    });
    ApplyFrame();
    ApplyColors();
    setText(QStringLiteral("0,00"));
    // Nothing is read from a form description here: the window counts as
    // created and loaded from now on.
    FCreated = true;
    Loaded();
    // Has to follow the two flags, as it does nothing until both are set.
    ApplyWidthRules();
}

TCustomFQNumEdit::~TCustomFQNumEdit() {
    // The formats and colours must not call back into a half-destroyed edit.
    FColors->OnChange = nullptr;
    FDisplayFormat->OnChange = nullptr;
    FEditFormat->OnChange = nullptr;
}

// Opens the way for ApplyWidthRules, SetEditRect and the unforced RefreshText, which hold back
// until this flag is set.
void TCustomFQNumEdit::Loaded() {
    FIsLoaded = true;
}

// ---- value and bounds ----

void TCustomFQNumEdit::SetValue(Extended Value) {
    // Without a value the text is empty while FValue may already equal the new number: after
    // SetNoValue it is 0, and SetValue(0) must still show a zero. So this branch skips the
    // comparison below. The flag is cleared first, because RefreshText leaves an empty text alone
    // while it is set.
    if (FNoValue) {
        FNoValue = false;
        FValue = Value;
        RefreshText(true);
        if (OnValueChange) OnValueChange(this);
        return;
    }
    if (Value == FValue) return;
    FValue = Value;
    RefreshText(true);
    if (OnValueChange) OnValueChange(this);
}

int32_t TCustomFQNumEdit::AsInteger() const {
    const Extended r = std::nearbyint(FValue);
    // Written as a negated range test so that a NaN, which fails both comparisons, raises too.
    // Halves went to the even neighbour before: 2.5 gives 2.
    if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
        throw EIntOverflow();
    return static_cast<int32_t>(r);
}

// Formats the stored value itself; DisplayText sends it through CalcShowValue first. Both use the
// display format even while the edit is active.
QString TCustomFQNumEdit::AsString() const {
    return FormatString(FValue, *FDisplayFormat);
}

QString TCustomFQNumEdit::DisplayText() const {
    return FormatString(CalcShowValue(FValue), *FDisplayFormat);
}

// The bound is cut to what the edit format's kind can hold: 9E99 becomes 2147483647 under
// nfInteger. The current value is not checked against it here; that waits for Validate.
void TCustomFQNumEdit::SetMaxValue(Extended Value) {
    FMaxValue = TestRange(Value, *FEditFormat);
}

void TCustomFQNumEdit::SetMinValue(Extended Value) {
    FMinValue = TestRange(Value, *FEditFormat);
}

// Applied on the way from FValue to the text, with CalcValue on the way back. The two have to undo
// each other, as the text is parsed after each key and a mismatch would shift the value each time.
Extended TCustomFQNumEdit::CalcShowValue(Extended Value) const {
    return Value;
}

Extended TCustomFQNumEdit::CalcValue(Extended Value) const {
    return Value;
}

QString TCustomFQNumEdit::FormatString(Extended Value, const TCustomNumFormat& AFormat) const {
    return FQFormatExt(AFormat, Value);
}

// The empty text reads as 0. The result is rounded to the edit format's digits: with 11 of them,
// 123456789012 becomes 123456789010. Callers must expect an EConvertError for text that is no
// number, as ParseText and DoExit do.
Extended TCustomFQNumEdit::UnFormatString(const QString& S) const {
    const QString text = MakeValidEFloat(S.isEmpty() ? QStringLiteral("0") : S);
    const Extended value = Rtl::StrToFloat(text, Rtl::FormatSettings());
    return Fluvon::Controls::NumFormat::Rounded(*FEditFormat, value);
}

// ---- formats and colours ----

void TCustomFQNumEdit::SetDisplayFormat(const TDisplayNumFormat* Value) {
    // Copies the rules into the edit's own format object; the caller keeps Value. Rules that
    // change also run FormatChange through OnChange.
    FDisplayFormat->Assign(Value);
    if (!FActive) RefreshText(false);
}

void TCustomFQNumEdit::SetEditFormat(const TEditNumFormat* Value) {
    FEditFormat->Assign(Value);
}

void TCustomFQNumEdit::SetColors(const TEditColors* Value) {
    FColors->Assign(Value);
}

void TCustomFQNumEdit::SetWarnings(const TEditWarnings* Value) {
    FWarnings->Assign(Value);
}

TColor TCustomFQNumEdit::ColorOfElement(TEditElementColor Element) const {
    if (Element == elFont) return FActive ? FColors->ActiveFontColor() : FColors->FontColor();
    return FActive ? FColors->ActiveBgColor() : FColors->BgColor();
}

void TCustomFQNumEdit::ApplyColors() {
    QPalette p = palette();
    const QColor bg = ToQColor(ColorOfElement(elBg));
    const QColor font = ToQColor(ColorOfElement(elFont));
    // Setting a palette sends a change event to the widget, so an unchanged pair of colours stops
    // here.
    if (p.color(QPalette::Base) == bg && p.color(QPalette::Text) == font) return;
    p.setColor(QPalette::Base, bg);
    p.setColor(QPalette::Text, font);
    setPalette(p);
}

void TCustomFQNumEdit::ColorChange(TEditElementColor /*EditElement*/) {
    // The shown colours follow the colours of the current state; the other
    // state's colours stay as they were set.
    ApplyColors();
    update();
}

// The edit format's kind follows the display format towards the narrower kind, from scientific to
// float to integer, but not back. Its setter calls this method again through OnChange; the inner
// call finds the kinds in agreement, so it goes no deeper, and the outer one then repeats the rest
// with the same result.
void TCustomFQNumEdit::FormatChange() {
    if (FDisplayFormat->NumberFormat() == nfFloat && FEditFormat->NumberFormat() == nfScientific)
        FEditFormat->SetNumberFormat(nfFloat);
    else if (FDisplayFormat->NumberFormat() == nfInteger &&
             (FEditFormat->NumberFormat() == nfScientific ||
              FEditFormat->NumberFormat() == nfFloat))
        FEditFormat->SetNumberFormat(nfInteger);

    // A bound at the limit of another kind stands for "no bound".
    if (FMinValue == -cFloatLimit || FMinValue == -cIntegerLimit) FMinValue = -cScientificLimit;
    // Shows why the reset above is needed: under nfInteger a bound of -9E99 was cut to
    // -2147483647. When the kind becomes nfFloat it is widened to the scientific limit first and
    // then cut to -9999999999999999, instead of staying at the integer limit.
    FMinValue = TestRange(FMinValue, *FEditFormat);
    if (FMaxValue == cFloatLimit || FMaxValue == cIntegerLimit) FMaxValue = cScientificLimit;
    FMaxValue = TestRange(FMaxValue, *FEditFormat);

    RefreshText(false);
    ApplyWidthRules();
    update();
}

// The separators are part of the text and of the measured width, so a change of locale settings
// takes the same path as a change of format.
void TCustomFQNumEdit::AppSettingChange(const QString& Section) {
    if (Section == u"intl") FormatChange();
}

// ---- margins, width and window ----

void TCustomFQNumEdit::SetLeftMargin(int32_t Value) {
    if (Value == FLeftMargin) return;
    FLeftMargin = Value;
    // The resting margin is never less than the editing margin: the setters of the margins here
    // raise the maximum, those of the maxima refuse to go below.
    if (FMaxLeftMargin < Value) FMaxLeftMargin = Value;
    SetEditRect();
}

void TCustomFQNumEdit::SetRightMargin(int32_t Value) {
    if (Value == FRightMargin) return;
    FRightMargin = Value;
    if (FMaxRightMargin < Value) FMaxRightMargin = Value;
    SetEditRect();
}

// Values under the current margin are lifted to it: with a left margin of 6, a maximum of 4 is
// taken as 6.
void TCustomFQNumEdit::SetMaxLeftMargin(int32_t Value) {
    const int32_t v = std::max(Value, FLeftMargin);
    if (v == FMaxLeftMargin) return;
    FMaxLeftMargin = v;
    update();
}

void TCustomFQNumEdit::SetMaxRightMargin(int32_t Value) {
    const int32_t v = std::max(Value, FRightMargin);
    if (v == FMaxRightMargin) return;
    FMaxRightMargin = v;
    update();
}

void TCustomFQNumEdit::SetUseMinWidth(bool Value) {
    if (Value == FUseMinWidth) return;
    FUseMinWidth = Value;
    ApplyWidthRules();
}

// Stronger than FUseMinWidth, which sets a lower limit: this one holds the width at exactly
// MinWidth.
void TCustomFQNumEdit::SetForceMinWidth(bool Value) {
    if (Value == FForceMinWidth) return;
    FForceMinWidth = Value;
    ApplyWidthRules();
}

int32_t TCustomFQNumEdit::CalcMinWidth(const QFont& Font, int32_t MaxLeftMargin,
                                       int32_t MaxRightMargin,
                                       const TDisplayNumFormat& DisplayFormat,
                                       TBorderStyle BorderStyle) {
    // The text's width depends on the font, the kind of number and its
    // digits alone: measured once for each, not again for every edit of a
    // window (the edits of a window share one font and a few formats, and
    // a text's width takes the whole shaping of its glyphs).
    // What of the font a width depends on: what the font's key (its
    // toString) is made of, read without building that text, which took
    // longer than the rest of a window's look-ups here.
    struct TFontKey {
        QString Family;
        QString StyleName;
        qreal PointSize;
        int32_t PixelSize;
        int32_t StyleHint;
        int32_t Weight;
        int32_t Style;
        int32_t Capitalization;
        int32_t SpacingType;
        qreal LetterSpacing;
        qreal WordSpacing;
        int32_t Stretch;
        int32_t Strategy;
        bool Underline;
        bool StrikeOut;
        bool FixedPitch;
        bool operator==(const TFontKey&) const = default;
    };
    struct TMeasured {
        TFontKey Font;
        TNumberFormat Format;
        int32_t Digits;
        QChar Separator;
        qreal Dpi;
        int32_t Width;
    };
    // One list per thread, so no lock is needed.
    thread_local std::vector<TMeasured> measured;
    const TNumberFormat format = DisplayFormat.NumberFormat();
    // Float and integer widths do not depend on this count; setting it to 0 lets formats that
    // differ in nothing else share one entry.
    const int32_t digits = format == nfFloat || format == nfInteger
                               ? 0
                               : DisplayFormat.MaxPosFloatDigits();
    const QChar separator = DecimalSeparator();
    const QFontMetrics fm(Font);
    // Part of the key because the same font measures differently at another resolution.
    const qreal dpi = fm.fontDpi();
    // Not the font itself: a font is not kept past the application's font cache.
    const TFontKey key{Font.family(),
                       Font.styleName(),
                       Font.pointSizeF(),
                       Font.pixelSize(),
                       int32_t(Font.styleHint()),
                       int32_t(Font.weight()),
                       int32_t(Font.style()),
                       int32_t(Font.capitalization()),
                       int32_t(Font.letterSpacingType()),
                       Font.letterSpacing(),
                       Font.wordSpacing(),
                       Font.stretch(),
                       int32_t(Font.styleStrategy()),
                       Font.underline(),
                       Font.strikeOut(),
                       Font.fixedPitch()};
    // -1 marks "not found", as a measured width is not negative.
    int32_t w = -1;
    for (const TMeasured& m : measured)
        if (m.Format == format && m.Digits == digits && m.Separator == separator &&
            m.Dpi == dpi && m.Font == key) {
            w = m.Width;
            break;
        }
    if (w < 0) {
        switch (format) {
        case nfFloat:
            // Room for a sign and the sixteen digits of the largest float value, each measured as
            // an eight.
            w = fm.horizontalAdvance(u'+' + QString(16, u'8'));
            break;
        case nfInteger: {
            // Digits of the largest integer: round(log10(2^31) + 1.5).
            const int count = int(std::lround(std::log10(2147483648.0) + 1.5));
            // The logarithm is about 9.33, plus 1.5 makes 10.83, so count is 11: the ten digits of
            // 2147483647 and one to spare.
            w = fm.horizontalAdvance(u'+' + QString(count, u'8'));
            break;
        }
        case nfScientific:
        default:
            // For MaxPosFloatDigits 6 this is the width of "+E+88888888" plus that of the
            // separator with five eights.
            w = fm.horizontalAdvance(QStringLiteral("+E+88") + QString(digits, u'8')) +
                fm.horizontalAdvance(separator + QString(5, u'8'));
            break;
        }
        // A handful of fonts and formats at most; a long list is started anew.
        if (measured.size() >= 64) measured.clear();
        measured.push_back({key, format, digits, separator, dpi, w});
    }
    // Margins and border differ from edit to edit and are added outside the stored width: 60 with
    // margins of 2 and 2 and a single border gives 70.
    return w + MaxLeftMargin + MaxRightMargin + (BorderStyle == bsSingle ? 6 : 2);
}

int32_t TCustomFQNumEdit::MinWidth() const {
    return CalcMinWidth(font(), FMaxLeftMargin, FMaxRightMargin, *FDisplayFormat, FBorderStyle);
}

void TCustomFQNumEdit::ApplyWidthRules() {
    // Setters can run before the edit is complete; the constructor calls this once more at its
    // end.
    if (!FCreated || !FIsLoaded) return;
    const int32_t w = MinWidth();
    // Layouts size widgets themselves: the rules become size constraints.
    setMinimumWidth(FUseMinWidth || FForceMinWidth ? w : 0);
    // With FForceMinWidth the lower and upper limits are equal, which fixes the width; otherwise
    // the upper one is lifted again.
    setMaximumWidth(FForceMinWidth ? w : QWIDGETSIZE_MAX);
    // The resize brings resizeEvent back to this method, where the width then fits and the round
    // ends.
    if ((FUseMinWidth && width() < w) || (FForceMinWidth && width() != w)) {
        resize(w, height());
        SetEditRect();
    }
}

// A flat single border is a line drawn by Paint inside the widget, so one pixel is kept from the
// text area.
int32_t TCustomFQNumEdit::ClientWidth() const {
    return FBorderStyle == bsSingle && !FCtl3D ? width() - 1 : width();
}

int32_t TCustomFQNumEdit::ClientHeight() const {
    return FBorderStyle == bsSingle && !FCtl3D ? height() - 1 : height();
}

// While editing the text uses the plain margins, at rest the maximum ones. Paint asks for the
// resting rectangle, SetEditRect for the one of the current state.
TRect TCustomFQNumEdit::EditRect(bool Focused) const {
    TRect r{0, 0, ClientWidth(), ClientHeight()};
    if (FBorderStyle == bsNone) r.Top = YRKProcs::Scale(2);
    if (Focused) {
        r.Left = YRKProcs::Scale(2) + FLeftMargin;
        r.Right = ClientWidth() - FRightMargin;
    } else {
        r.Left = FMaxLeftMargin;
        r.Right = ClientWidth() - FMaxRightMargin;
    }
    return r;
}

void TCustomFQNumEdit::SetEditRect() {
    if (!FCreated || !FIsLoaded) return;
    const TRect r = EditRect(FActive);
    // QLineEdit wants distances from the edges, not a rectangle: at a client width of 100 and a
    // right margin of 4 the rectangle ends at 96 and the margin passed is 4. A negative distance
    // is cut to 0.
    setTextMargins(r.Left, r.Top, std::max(0, ClientWidth() - r.Right), 0);
}

// The alignment reaches QLineEdit under FEditAlign alone; without it the text is edited on the
// left and the alignment shows in Paint.
void TCustomFQNumEdit::SetAlignment(TEditAlignment Value) {
    if (Value == FAlignment) return;
    FAlignment = Value;
    if (FEditAlign) ApplyFrame();
    update();
}

void TCustomFQNumEdit::SetEditAlign(bool Value) {
    if (Value == FEditAlign) return;
    FEditAlign = Value;
    ApplyFrame();
}

void TCustomFQNumEdit::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    ApplyFrame();
    ApplyWidthRules();
    SetEditRect();
}

void TCustomFQNumEdit::SetCtl3D(bool Value) {
    if (Value == FCtl3D) return;
    FCtl3D = Value;
    ApplyFrame();
    SetEditRect();
}

void TCustomFQNumEdit::ApplyFrame() {
    // QLineEdit draws the three-dimensional frame alone; a flat border is left to Paint.
    setFrame(FBorderStyle == bsSingle && FCtl3D);
    Qt::Alignment a = Qt::AlignLeft;
    if (FEditAlign) {
        // QLineEdit cannot align at a decimal separator, so decimal alignment becomes right
        // alignment while editing.
        if (FAlignment == eaRightJustify || FAlignment == eaDecimalJustify)
            a = Qt::AlignRight;
        else if (FAlignment == eaCenterJustify)
            a = Qt::AlignHCenter;
    }
    setAlignment(a | Qt::AlignVCenter);
}

void TCustomFQNumEdit::resizeEvent(QResizeEvent* Event) {
    QLineEdit::resizeEvent(Event);
    if (FCreated && FIsLoaded) {
        ApplyWidthRules();
        SetEditRect();
    }
}

void TCustomFQNumEdit::changeEvent(QEvent* Event) {
    QLineEdit::changeEvent(Event);
    switch (Event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // The rectangle is worked out again because the text margins passed earlier belong to the
        // former font or style.
        SetEditRect();
        break;
    case QEvent::LocaleChange:
        if (!YRKProcs::RunningInVCL()) AppSettingChange(QStringLiteral("intl"));
        break;
    default:
        break;
    }
}

// ---- focus ----

void TCustomFQNumEdit::focusInEvent(QFocusEvent* Event) {
    QLineEdit::focusInEvent(Event);
    // Back from a menu or another window: the edit was never left.
    const bool returning =
        Event->reason() == Qt::PopupFocusReason || Event->reason() == Qt::ActiveWindowFocusReason;
    // Entering a second time would overwrite FOldValue, the value Esc goes back to, and lose the
    // selection.
    if (!(returning && FActive)) DoEnter();
}

void TCustomFQNumEdit::focusOutEvent(QFocusEvent* Event) {
    QLineEdit::focusOutEvent(Event);
    // FActive stays set, so opening a menu or switching windows neither validates nor shows a
    // message.
    if (Event->reason() == Qt::PopupFocusReason || Event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Only an edit that was entered is checked; this also keeps two invalid
    // edits from handing the focus back and forth.
    if (FActive) DoExit();
}

void TCustomFQNumEdit::DoEnter() {
    if (OnEnter) OnEnter(this);
    // Set before the next two calls, as both choose by it: the colours, and the format of the
    // text.
    FActive = true;
    ApplyColors();
    RefreshText(false);
    if (FAutoSelect)
        selectAll();
    else
        deselect();
    // Taken after OnEnter has run, so a value set by that handler is the one Esc returns to.
    FOldValue = FValue;
    SetEditRect();
}

void TCustomFQNumEdit::DoExit() {
    QString compact = text();
    compact.remove(u' ');
    FEmpty = compact.isEmpty();
    // Text of spaces counts as empty too. FNoValue then makes RefreshText keep the field blank,
    // while the value itself is read as 0 below.
    if (FEmpty && FNoValueAllowed) {
        setText(QString());
        FNoValue = true;
    }
    // Runs before the text is read, so a handler can still change what will be parsed.
    if (OnExit) OnExit(this);
    try {
        FValue = TestRange(CalcValue(UnFormatString(text())), *FEditFormat);
    } catch (const EConvertError&) {
        // Text that is no number (set by a program) keeps the value.
    }
    // Called on each exit, changed or not, and before validation; a handler may see a value that
    // is refused a moment later.
    if (OnValueChange) OnValueChange(this);
    // Taking the focus back runs DoEnter, which sets FOldValue to the refused value. Saved here
    // and put back, it keeps Esc working: with 5 on entry, a maximum of 100 and 500 typed, Esc
    // still gives 5.
    const Extended oldValue = FOldValue;
    if (Validate()) {
        FActive = false;
        RefreshText(false);
    } else {
        // This reason is neither a popup nor a window change, so focusInEvent runs DoEnter
        // although FActive is still set.
        setFocus(Qt::OtherFocusReason);
        FOldValue = oldValue;
    }
    ApplyColors();
    SetEditRect();
}

bool TCustomFQNumEdit::Validate() {
    using YRKComCtrls::YRKMessageDlg;
    if (isReadOnly()) return true;
    // Zero has its own rule: unless FNull allows it, it is refused with its own warning, and
    // neither OnValidate nor the bounds are asked.
    if (FValue == 0 && !FNull) {
        if (OnWarning) OnWarning(this, nwNull);
        if (FWarn) YRKMessageDlg(FWarnings->NullWarning(), mtError, {mbOK}, 0);
        return false;
    }
    bool valid = true;
    if (OnValidate) OnValidate(this, FValue, valid);
    // The handler can refuse a value but not let one through that lies outside the bounds, since
    // these are tested after it. Both bounds belong to the range.
    if (valid) valid = FMinValue <= FValue && FValue <= FMaxValue;
    if (!valid) {
        if (FWarn) YRKMessageDlg(FWarnings->ValidateWarning(), mtError, {mbOK}, 0);
        if (OnWarning) OnWarning(this, nwValidate);
    }
    return valid;
}

// ---- text refresh and Esc ----

void TCustomFQNumEdit::SetNoValue() {
    FValue = 0;
    setText(QString());
    FNoValue = true;
    // Also lets the user leave the edit blank from now on, as DoExit accepts an empty text under
    // this flag.
    FNoValueAllowed = true;
    update();
}

void TCustomFQNumEdit::RefreshText(bool Force) {
    // A blank edit without a value must stay blank and not turn into a formatted zero.
    if (FNoValue && text().isEmpty()) return;
    // Before loading, a forced refresh alone goes ahead, and not from within another one;
    // FRefreshing marks that a refresh is running.
    if (!FIsLoaded && !(Force && !FRefreshing)) return;
    const QScopedValueRollback<bool> refreshing(FRefreshing, true);
    const TCustomNumFormat& format = FActive && ShowsEditDigits()
                                         ? static_cast<const TCustomNumFormat&>(*FEditFormat)
                                         : *FDisplayFormat;
    const QString s = FormatString(CalcShowValue(FValue), format);
    // Setting the same text again would move the caret to the end, so equal text is left alone.
    if (text() != s) setText(s);
    update();
}

void TCustomFQNumEdit::DoRestoreOnESC() {
    RestoreValue(this);
}

// SetValue returns at once when the number did not change, though the text may have: with 5 on
// entry and "5," typed, RefreshText is what puts the "5" back.
void TCustomFQNumEdit::RestoreValue(QObject* /*Sender*/) {
    SetValue(FOldValue);
    RefreshText(false);
    update();
    selectAll();
}

// ---- keys ----

bool TCustomFQNumEdit::IsValidForKind(const QString& S) const {
    // The edit format's kind decides what may be typed, not the display format's: "1E3" is refused
    // under nfFloat and taken under nfScientific.
    switch (FEditFormat->NumberFormat()) {
    case nfFloat:
        return IsValidFloat(S);
    case nfInteger:
        return IsValidInt(S);
    case nfScientific:
    default:
        return IsValidEFloat(S);
    }
}

// Tells whether the key may go on to EditKey. False means it was refused or already dealt with
// here, as for Esc and for a removed exponent. The control codes in the first test put no
// character into the text and pass unchecked.
bool TCustomFQNumEdit::CharKeys(QChar& Key) {
    const char16_t code = Key.unicode();
    if (code == 0 || code == 3 || code == 13 || code == 22 || code == 24) return true;
    if (isReadOnly()) return false;
    if (code == 27 && FRestoreOnESC) {
        DoRestoreOnESC();
        return false;
    }
    const QString current = text();
    // Without a selection both ends are the caret, so one expression covers inserting and
    // replacing: '5' at position 2 of "1234" gives "12534".
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const int selEnd = hasSelectedText() ? selectionEnd() : cursorPosition();
    QString candidate;
    if (code == 8)
        // A selection is deleted by itself, else the character before the caret.
        candidate = current.left(hasSelectedText() ? selStart : std::max(0, selStart - 1)) +
                    current.mid(selEnd);
    else
        candidate = current.left(selStart) + Key + current.mid(selEnd);

    // Backspace is exempt, so a text longer than the limit, set by a program, can still be
    // shortened.
    if (code != 8 && FMaxLength > 0 && candidate.size() > FMaxLength) return false;
    if (!IsValidForKind(candidate)) {
        // Example: in "12E-5" with the caret behind the E, Backspace would leave "12-5", which is
        // no number. "E-5" is not found in that, so the text is cut at the E and "12" remains. The
        // key counts as handled, and FValue follows when it is released.
        const qsizetype e = ExponentIndex(current);
        if (code == 8 && e >= 0) {
            // Backspace over the E takes the whole exponent with it.
            const QString exponent = current.mid(e);
            const qsizetype found = candidate.indexOf(exponent);
            setText(found >= 0 ? candidate.left(found) : current.left(e));
            setCursorPosition(int(text().size()));
        }
        return false;
    }
    FHasExponent = ExponentIndex(candidate) >= 0;
    return true;
}

void TCustomFQNumEdit::EditKey(QKeyEvent* Event) {
    const QString oldText = text();
    const int oldCursor = cursorPosition();
    const int oldSelStart = selectionStart();
    const int oldSelLength = int(selectedText().size());
    FHasExponent = ExponentIndex(oldText) >= 0;
    {
        // Turns the validator off for this one call; the flag falls back when the block ends, even
        // on an exception.
        const QScopedValueRollback<bool> inKey(FInKey, true);
        QLineEdit::keyPressEvent(Event);
    }
    const QString newText = text();
    // Steps in when this key spoiled a valid text. One that was no number before, set by a
    // program, is left to the user to mend.
    if (!IsValidEFloat(newText) && IsValidEFloat(oldText)) {
        const qsizetype oldE = ExponentIndex(oldText);
        // If an E is still there, or there was none, the key is simply undone. Otherwise it
        // removed the E: Delete on the E of "12E-5" leaves "12-5", and the text becomes "12".
        if (ExponentIndex(newText) >= 0 || oldE < 0) {
            setText(oldText);
            if (oldSelStart >= 0 && oldSelLength > 0) {
                // The caret stays at the end of the selection it was at.
                if (oldCursor == oldSelStart)
                    setSelection(oldSelStart + oldSelLength, -oldSelLength);
                else
                    setSelection(oldSelStart, oldSelLength);
            } else {
                // setText puts the caret at the end, so it is returned to where the key found it.
                setCursorPosition(oldCursor);
            }
        } else {
            // The key removed the E: the exponent goes with it.
            const QString exponent = oldText.mid(oldE);
            const qsizetype found = newText.indexOf(exponent);
            setText(found >= 0 ? newText.left(found) : oldText.left(oldE));
            setCursorPosition(int(text().size()));
        }
    }
    if (FActive) ParseText();
}

// Brings FValue up to the text after an edit. The value is limited to the format's kind but not to
// FMinValue and FMaxValue, because a number being typed may pass through values outside them;
// DoExit checks those. OnValueChange is not called here.
void TCustomFQNumEdit::ParseText() {
    try {
        FValue = TestRange(CalcValue(UnFormatString(text())), *FEditFormat);
    } catch (const EConvertError&) {
        // Only text set by a program can be no number; the value stays.
    }
}

void TCustomFQNumEdit::keyPressEvent(QKeyEvent* Event) {
    const int key = Event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Event->accept();
        // Queued, so that the focus moves after this event is finished: leaving the edit runs
        // DoExit, which may open a message box. Without FTabOnReturn the key is still accepted and
        // does not reach the parent window.
        if (FTabOnReturn)
            QMetaObject::invokeMethod(
                this, [this] { focusNextChild(); }, Qt::QueuedConnection);
        return;
    }
    if (Event->matches(QKeySequence::Paste)) {
        // Pasted text passes the validator: what is no number is refused.
        QLineEdit::keyPressEvent(Event);
        if (FActive) ParseText();
        return;
    }

    QChar ch;
    // ch stays null for keys that bring no single character, such as arrows and Delete, and for
    // Backspace with Ctrl or Alt; QLineEdit then handles them by its own rules.
    if (key == Qt::Key_Backspace && !(Event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        ch = QChar(8);
    else if (key == Qt::Key_Escape)
        ch = QChar(27);
    else if (Event->text().size() == 1 && Event->text().at(0) >= u' ' &&
             Event->text().at(0) != QChar(0x7F) &&
             !(Event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        ch = Event->text().at(0);

    // These keys skip OnKeyPress and CharKeys; what they do to the text is examined afterwards in
    // EditKey.
    if (ch.isNull()) {
        EditKey(Event);
        return;
    }
    // Kept for comparison, as OnKeyPress may exchange the character, or set it to null to swallow
    // the key.
    const QChar typed = ch;
    if (OnKeyPress) OnKeyPress(this, ch);
    if (ch.isNull()) {
        Event->accept();
        return;
    }
    if (!CharKeys(ch)) {
        // Esc without restoring belongs to the window (a dialog's cancel).
        if (ch.unicode() == 27 && !FRestoreOnESC)
            Event->ignore();
        else
            Event->accept();
        return;
    }
    if (ch == typed) {
        EditKey(Event);
    } else {
        // The original event still carries the old character, so a new one takes the exchanged
        // character to QLineEdit, for instance when a handler turns '.' into ','.
        QKeyEvent changed(QEvent::KeyPress, 0, Event->modifiers(), QString(ch));
        EditKey(&changed);
    }
}

void TCustomFQNumEdit::keyReleaseEvent(QKeyEvent* Event) {
    QLineEdit::keyReleaseEvent(Event);
    // Picks up what CharKeys changed without going through EditKey, such as an exponent removed by
    // Backspace.
    if (FActive) ParseText();
    // Called for each released key, even when the text stayed the same.
    if (OnChange) OnChange(this);
}

// ---- painting ----

void TCustomFQNumEdit::paintEvent(QPaintEvent* Event) {
    // While active QLineEdit paints, with caret and selection. At rest Paint does, since alignment
    // at the decimal separator is beyond QLineEdit.
    if (FActive) {
        QLineEdit::paintEvent(Event);
        return;
    }
    QPainter canvas(this);
    Paint(canvas);
}

void TCustomFQNumEdit::Paint(QPainter& Canvas) {
    Canvas.setFont(font());
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &Canvas, this);

    if (FBorderStyle == bsSingle) {
        const TEFQStyle look = GraphicProc::FqStyle()->FluvonStyle();
        if (look == fqs9 && !FCtl3D) {
            Canvas.setPen(QPen(Qt::black, 0));
            Canvas.setBrush(Qt::NoBrush);
            // An outline drawn with a pen covers one pixel more than the rectangle's size, hence
            // the 1 taken off both sides.
            Canvas.drawRect(QRect(0, 0, width() - 1, height() - 1));
        } else if (look == fqsHtml) {
            Canvas.setPen(QPen(ToQColor(GraphicProc::GetFQColor(cciFrame, -1)), 0));
            Canvas.drawLine(0, ClientHeight() - 1, width(), ClientHeight() - 1);
        }
    }

    TRect r = EditRect(false);
    // The rectangle grows by one pixel on each side, and the offsets below allow for it:
    // left-aligned text starts at Left + 1, which is the resting margin again.
    r = {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
    const QString s = text();
    const QFontMetrics fm(font(), this);
    Canvas.setPen(ToQColor(ColorOfElement(elFont)));
    if (FAlignment == eaDecimalJustify) {
        PaintDecimal(Canvas, r, s);
        return;
    }
    const int w = fm.horizontalAdvance(s);
    int x = r.Left + 1;
    if (FAlignment == eaRightJustify) {
        // For a client width of 100, a right margin of 4 and a text 30 wide, Right is 97 and x is
        // 65, so the text ends at 95.
        x = r.Right - w - 2;
    } else if (FAlignment == eaCenterJustify) {
        // Centred between the margins of the full width, without the enlargement above: width 100,
        // margins of 4 and a text of 30 give x = 35.
        r.Left = FMaxLeftMargin;
        r.Right = width() - FMaxRightMargin;
        x = (r.Left + r.Right - w) / 2;
    }
    // Centred vertically like the text while editing, so it does not jump.
    const int top = r.Top + std::max(1, (r.Height() - fm.height()) / 2);
    // The point given to drawText is the baseline, so the ascent is added to the top.
    Canvas.drawText(QPoint(x, top + fm.ascent()), s);
}

// Lines up the numbers of edits that stand one above another: the mantissa is placed by its
// decimal separator, the exponent in a column of its own at the right. Widths are those of rows of
// eights, so the position does not depend on which digits are shown.
void TCustomFQNumEdit::PaintDecimal(QPainter& Canvas, const TRect& R, const QString& S) {
    const QFontMetrics fm(font(), this);
    auto tw = [&fm](const QString& t) { return fm.horizontalAdvance(t); };
    auto eights = [](int n) { return QString(std::max(0, n), u'8'); };
    const int top = R.Top + std::max(1, (R.Height() - fm.height()) / 2);
    auto draw = [&](int x, const QString& t) { Canvas.drawText(QPoint(x, top + fm.ascent()), t); };

    const TDisplayNumFormat& f = *FDisplayFormat;
    const TNumberFormat kind = f.NumberFormat();
    const QChar sep = DecimalSeparator();
    const qsizetype dp = S.indexOf(sep) + 1; // 1-based, 0 when absent

    const qsizetype e = ExponentIndex(S);
    // The mantissa part keeps the blank that FQFormatExt writes before the E: "12.346 E6" gives
    // "12.346 " and "6".
    const QString m = e >= 0 ? S.left(e) : S;
    const QString xText = e >= 0 ? S.mid(e + 1) : QString();

    const int d = Fluvon::Controls::NumFormat::EffectiveDigits(f);
    int a = f.MaxDigits();
    int b = f.MaxDigits();
    // With 5 significant digits, MinDigits 1, MaxDigits 8 and MaxNegFloatDigits 3, a is min(8, 4)
    // + 1 = 5 and b is min(8, 7) = 7: the places kept for a mantissa and for plain decimal text.
    // Without rounding both stay at MaxDigits.
    if (d != 0) {
        a = std::max(f.MinDigits(), std::min(f.MaxDigits(), d - 1)) + 1;
        b = std::max(f.MinDigits(), std::min(f.MaxDigits(), d + f.MaxNegFloatDigits() - 1));
    }
    // Right end of the exponent column. Plain decimal text may have b - a more places than a
    // mantissa and runs into that column; if those are wider than "E+88", the column moves left so
    // that they still end at Right - 2.
    const int q =
        std::min(R.Right - 2, R.Right - 2 + tw(QStringLiteral("E+88")) - tw(eights(b - a)));
    int xx = 0;
    int xe = -2;
    if (kind == nfScientific) {
        // The exponent is right-aligned at q, while the E has a fixed place at the left of the
        // column.
        xx = std::min(q - tw(xText), width() - FRightMargin);
        xe = q - tw(QStringLiteral("E+88"));
    }
    // Every digit is measured as an eight, so the separators share one column.
    const QString grouped =
        QStringLiteral("-888") + Rtl::FormatSettings().ThousandSeparator + QStringLiteral("888");
    int x0 = 0;
    if (dp > 0) {
        // Three ways to find the start: other kinds leave room for MaxDigits places before the
        // right edge; engineering text leaves at least five before the E; scientific text without
        // exponent counts from the left. For "12.50" dp is 3, so the width of "-888,8" goes before
        // it and the separator comes ninth.
        if (kind != nfScientific)
            x0 = R.Right - tw(m.left(dp) + eights(f.MaxDigits())) - 2;
        else if (!xText.isEmpty())
            x0 = xe - tw(m.left(dp) + eights(std::max(a, 5)));
        else
            x0 = R.Left + tw(grouped.left(std::max<qsizetype>(0, 9 - dp)));
    } else if (kind == nfScientific) {
        // Without a separator in the text, one is measured behind the last digit, so whole numbers
        // line up with the integer part of the others.
        x0 = xe - tw(m + u',' + eights(a));
    } else if (kind == nfFloat) {
        x0 = R.Right - tw(m + u',' + eights(f.MaxDigits())) - 2;
    } else {
        // Whole numbers end at the eighth character: "123" gets the width of "-888," before it.
        x0 = R.Left + tw(grouped.left(std::max<qsizetype>(0, 8 - S.size())));
    }

    // The right limit wins over the left margin: a number too wide for the edit starts further
    // left, so that its last digits stay inside.
    const int x = std::min(ClientWidth() - FRightMargin - tw(m), std::max(x0, FLeftMargin));
    draw(x, m);
    // A long mantissa pushes the E to the right, and the E in turn the exponent's digits, so the
    // parts do not overlap.
    xe = std::max(xe, x + tw(m));
    if (kind == nfScientific && !xText.isEmpty()) {
        draw(xe, QStringLiteral("E"));
        xx = std::max(xx, xe + tw(QStringLiteral("E")));
        draw(xx, xText);
    }
}

// ---- TFQNumEdit, TScienceNumEdit ----

TFQNumEdit::TFQNumEdit(QWidget* Owner) : TCustomFQNumEdit(Owner) {}

// An ordinal outside the range takes the nearest end: a negative one becomes 0, one too large
// eaDecimalJustify.
void TFQNumEdit::SetAlignmentOrdinal(int Value) {
    SetAlignment(static_cast<TEditAlignment>(std::clamp(Value, 0, int(eaDecimalJustify))));
}

TScienceNumEdit::TScienceNumEdit(QWidget* Owner) : TCustomFQNumEdit(Owner) {
    SetMaxLength(26);
    SetEditAlign(false);
    SetAlignment(eaDecimalJustify);
    // Zero is a proper value here and passes Validate.
    SetNull(true);
    SetWarn(true);
    SetRestoreOnESC(true);
    // The hooks set by the base constructor are active already, so each setter that changes
    // something runs FormatChange.
    FDisplayFormat->SetSignificantDigits(5);
    FDisplayFormat->SetMaxPosFloatDigits(6);
    FDisplayFormat->SetMaxNegFloatDigits(3);
    FDisplayFormat->SetMinDigits(1);
    // Comes after the two counts it adds up: 5 + 3 = 8 places.
    FDisplayFormat->SetMaxDigits(FDisplayFormat->SignificantDigits() +
                                 FDisplayFormat->MaxNegFloatDigits());
    FDisplayFormat->SetThousandSeparator(true);
    FDisplayFormat->SetNumberFormat(nfScientific);
    FDisplayFormat->SetExpStep(3);
    FEditFormat->SetMinDigits(0);
    FEditFormat->SetSignificantDigits(11);
    FEditFormat->SetThousandSeparator(false);
    FEditFormat->SetMaxPosFloatDigits(6);
    FEditFormat->SetMaxNegFloatDigits(3);
    // 11 + 3 + 2 = 16 places, within the limit of 20 that SetMaxDigits applies.
    FEditFormat->SetMaxDigits(FEditFormat->SignificantDigits() + FEditFormat->MaxNegFloatDigits() +
                              2);
    FEditFormat->SetNumberFormat(nfScientific);
    FEditFormat->SetExpStep(3);
}

TScienceNumEdit::~TScienceNumEdit() = default;

int32_t TScienceNumEdit::SignificantDigits() const {
    return FDisplayFormat->SignificantDigits();
}

// MaxDigits is set again because the first setter can raise it but not lower it: going from 7 to 3
// digits would leave 10 places, where 3 + 3 = 6 are wanted.
void TScienceNumEdit::SetSignificantDigits(int32_t Value) {
    FDisplayFormat->SetSignificantDigits(Value);
    FDisplayFormat->SetMaxDigits(FDisplayFormat->SignificantDigits() +
                                 FDisplayFormat->MaxNegFloatDigits());
}
